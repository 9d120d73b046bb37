#pragma once
// The pieces of SQL that the chooser's source views share.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

namespace selaviz
{
// A firm constant as a whole number; 0 when unset.
int64_t Constanta(const char *Simbol);
// A day as To_Date of "DD.MM.YYYY".
String DataSql(TDateTime d);
// "<field> >= day AND" when the analysis start is set; empty otherwise.
String CondDataStart(const String &Camp, TDateTime DataStart);
// "<field> <= reference day AND" when the term filter applies.
String CondTermen(const String &Camp, bool Aplica, TDateTime DataRef);
// A percentage with a point as decimal separator ("0.##").
String ProcentSql(double Procent);
// "<field> = VAT percentage AND" when the document filters on one.
String CondProcTVA(const String &Camp);
// The subunit condition: the user's dedicated subunits, or the session's subunit.
String CondSubunitate(const String &Camp, bool Dedicate);
// The line kind of an article type: "=" goods, "S" services.
String TipLinie(const String &TipArticol, bool Cast);
// The partner's own article row, chosen by the server.
String JoinCodArtCli(const String &Obiect, const String &Partener);
String DenAgent();
// A one-blank text column.
String Blanc();
// An order line open in the direction of its quantity, or linked to the document as loaded.
String RestDeschis(const String &Cant, const String &Rest, const String &Linie, const String &LinkInitial);
} // namespace selaviz

class TDataSet;
namespace selaviz
{
// The dataset's controls held off while it lives, given back also when a step fails.
class TInghetat
{
public:
    explicit TInghetat(TDataSet *Tabela);
    ~TInghetat();
    TInghetat(const TInghetat &) = delete;
    TInghetat &operator=(const TInghetat &) = delete;

private:
    TDataSet *FTabela;
};
} // namespace selaviz
