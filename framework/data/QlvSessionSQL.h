#pragma once
// The statements and text rules of the connection's open sequence, apart from the connection.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <vector>

struct TQlvSessionStatement
{
    String Text;
    bool SkipTranslation = false;
};

// The locale statements of a session, then (Oracle) the SQL trace when TraceLevel is not "?".
std::vector<TQlvSessionStatement> QlvSessionSettingsSQL(bool Postgres, const String &TraceLevel, const String &TraceExt);
// The firm's row in the administration schema.
String QlvFirmDataSQL(const String &Admin, bool Postgres);
// One subunit's letterhead data (dialect from Quelvar_POSTGRES).
String QlvSubunitDataSQL(int64_t aSubunit);
// The registered office of the fiscal representative (dialect from Quelvar_POSTGRES).
String QlvRepresentativeSQL(int64_t aCodPart);
// A postal code padded with zeros to 6 characters; Suffix gets " CP." + code, or nothing for an empty code.
String QlvPostalCode(const String &Code, String &Suffix);
// Bucharest localities carry their sector.
String QlvOrasCuSector(const String &Oras, const String &Sector);
