#pragma once
// The pieces the two receipt modules (the keyboard emulation's and the touch point of sale's) build alike over the
// receipt tables: the header and its details, the list view of receipts, the display formats and indexes of their
// fields, and the small readers of constants, fields and messages their checks use.

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class TQlvDBModule;
class TDataSet;
class TEmulare;

namespace bonuri
{
// The receipt header over TMP_EMULARE, cached, every edit mode.
TQlvDBMasterTable *Antet(TQlvDBModule *Owner);
TQlvDBDetailTable *Detaliu(TQlvDBModule *Owner, TQlvDBMasterTable *Antet, const char *Name, const char *Tabela,
                           const char *Cheie, bool AutoNumerotare);
// The browse view of the receipts, its SQL made by the module when it opens.
TQlvDBDataViewInfo *Vedere(TQlvDBModule *Owner, TQlvDBMasterTable *Antet, const char *Name, const String &Caption,
                           const String &Permisiune, std::vector<TQlvDBViewColumnDef> Coloane);
// The receipts' short list over the server's v_lista_emulare.
TQlvDBDataViewInfo *ListaBonuri(TQlvDBModule *Owner, TQlvDBMasterTable *Antet, TQlvDBEditMode Moduri);

void Format(TDataSet *d, std::initializer_list<const char *> Campuri, const String &Masca = "#,##0.00");
// An index on one field, made current.
void IndexPe(TDataSet *d, const char *Nume);

int64_t Constanta(const String &Simbol);
String ConstantaText(const String &Simbol);
// The constant as a number, "," or "." as its separator; 0 when it is none.
double ConstantaReal(const String &Simbol);
void Mesaj(const String &Text, TMsgDlgType Tip, const String &Titlu = String());
String Ml(const char *Cheie, const char *Text);
inline double Real(TDataSet *d, int Camp)
{
    return d->Fields(Camp)->AsFloat();
}
inline int64_t Cod(TDataSet *d, int Camp)
{
    return d->Fields(Camp)->AsLargeInt();
}
// Posts pending edits of an open table.
void Posteaza(TDataSet *d);

// The receipt writer of a register model, local or through the remote print server.
TEmulare *CasaBon(int32_t TipCasa, bool Remote, const String &IP, int32_t Port, int32_t TimeOut);
// What the writer prints besides the lines, from the header and the firm's constants: the loyalty points earned,
// the receipt's identifier, the operator, the simplified invoice, the non-fiscal text and the remarks.
void OptiuniListare(TEmulare *Casa, TDataSet *Antet, int64_t Operator);
// The columns the two browse views of receipts share, the given ones after the first nine.
std::vector<TQlvDBViewColumnDef> ColoaneBonuri(std::initializer_list<TQlvDBViewColumnDef> Altele);
} // namespace bonuri
