#pragma once
// The local copy of the tax office's register of VAT on collection: archives named by the server are
// downloaded once, unpacked into the program's "RTVAI" folder and their history loaded in batches.

#include "platform/rtl/Strings.h"

#include <vector>

// Brings the copy up to date; full empties the register before each archive, quiet leaves out the closing
// message (the "another user" information is shown anyway).
void SincronizareRTVAI(bool Full, bool Quiet);

// A plain archive name: no folder separator, no "..", nothing but letters, digits, "_", "-" and "."
bool NumeArhivaRTVAIValid(const String &Nume);
// One history line split at "#", blanks and control characters outside double quotes
std::vector<String> ElementeLinieRTVAI(const String &Linie);
// Fetches the archive into Folder unless it is there already; false with Mesaj on a failure. Only the two
// files of the register are unpacked.
bool DescarcaRTVAI(const String &Folder, const String &Nume, String &Mesaj);

// Installation settings: the address of the register's archives (name + ".zip" follows) and the local folder
// (empty: "RTVAI" beside the program)
extern String RTVAIArhiveUrl;
extern String RTVAIFolderLocal;
// Rows applied to the server at once
extern int RTVAIBulkSize;
