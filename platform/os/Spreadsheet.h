#pragma once
// The cells of a spreadsheet as text, sheet by sheet: an .xlsx workbook read as its zip of XML parts, a legacy .xls
// one through the BIFF reader. Columns are
// numbered from 1 (column A), rows in sheet order; a missing cell reads as an empty text.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <vector>

namespace platform {

class ESpreadsheetError : public Exception { public: using Exception::Exception; };

struct SpreadsheetSheet
{
    String Name;
    int Columns = 0;
    // every row as many cells as Columns
    std::vector<std::vector<String>> Rows;
    // the sheet's own index of each row, from 0 (rows the file leaves out are not in Rows)
    std::vector<int> RowIndex;
};

// ESpreadsheetError naming the file when it cannot be read as a workbook.
std::vector<SpreadsheetSheet> ReadSpreadsheet(const String& fileName);

} // namespace platform
