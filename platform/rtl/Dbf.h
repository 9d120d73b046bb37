#pragma once
// dBASE table files (".dbf", version III and later without memo fields): their field list and rows as text.
// Texts are in the Romanian ANSI code page; deleted rows are left out.

#include "platform/rtl/Strings.h"

#include <vector>

namespace platform {

struct DbfField
{
    String Name;       // upper case as stored, at most 10 characters
    char Type = 'C';   // C text, N/F number, D date (YYYYMMDD), L logical
    int Length = 0;
    int Decimals = 0;
};

struct DbfTable
{
    std::vector<DbfField> Fields;
    std::vector<std::vector<String>> Rows; // one value per field, trailing blanks removed (numbers trimmed)

    // The position of a field by name, any case; -1 when absent.
    int FieldIndex(const String& Name) const;
};

// Reads a whole file; false with the reason in Error when it cannot be read or is not a dBASE table.
bool ReadDbfFile(const String& FileName, DbfTable& Table, String* Error = nullptr);
// Writes a table (values cut or padded to each field's length); false with the reason in Error.
bool WriteDbfFile(const String& FileName, const DbfTable& Table, String* Error = nullptr);

} // namespace platform
