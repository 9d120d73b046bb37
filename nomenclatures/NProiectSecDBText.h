#pragma once
// Pieces shared by the text handlers of the shared lookup-view module.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TQlvDBDataViewInfo;

namespace proiectsecdb
{
// The working month as year * 12 + month, a decimal literal.
String Luna();
// The current subunit of the main connection.
int64_t Subunitate();
// " AND Col IN (the dedicated subunits)" for a session on all subunits, else " AND Col = s". Tmp: an alias of
// the working table.
String CondSubunitate(const String &Col, const String &Tmp = String());
// The view's text: Stmt + Placeholder; the by-key text Stmt + KeyClause when KeyClause is given.
void PutText(TQlvDBDataViewInfo *V, const String &Stmt, const String &KeyClause, const String &Placeholder);
String Nr(int64_t v);
// "DD.MM.YYYY".
String Data(TDateTime d);
// The server's monthly working tables for the working month (main connection).
void MakeConfigLuna();
// A firm constant by symbol (0 or empty text without constants).
int64_t Constanta(const String &Simbol);
String ConstantaText(const String &Simbol);
// A text as an SQL literal, quotes doubled, with the dialect's text cast.
String Lit(const String &Text);
} // namespace proiectsecdb
