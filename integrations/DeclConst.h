#pragma once
// The files of one electronic declaration in its document folder: the folder itself, the status file the
// declarations program leaves there ("STATUS.FDS": one "column=value" line per column of the status table) and the
// access value written into it before the program starts.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TMemTable;

// The columns of a declaration's status table, in order; the server's session copy of a status row has them in
// the same order.
inline constexpr int StatusDeclColoaneCount = 17;
extern const char *const StatusDeclColoane[StatusDeclColoaneCount];

// Base folder + firm short name + "/" + year + "_" + month in two digits + "/" + document number (the base folder
// given with its trailing delimiter).
String DosarDeclaratie(const String &Baza, const String &Firma, int64_t An, int64_t Luna, const String &NrDoc);
// A new table of the status columns loaded from the folder's status file; one default row (row id 0) when the file
// is missing or unreadable. DinFisier (optional) tells whether the row came from the file.
std::unique_ptr<TMemTable> LoadStatusTBL(const String &Dosar, bool *DinFisier = nullptr);
// When the folder's status file exists and holds another SERIE_CERTIF, that value is written into it.
void ReloadToken(const String &Dosar, const String &Valoare);
