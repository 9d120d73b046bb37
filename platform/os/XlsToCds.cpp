/*
 * Reads a workbook and turns its sheets into memory tables of text. Both public conversions run
 * through Read, which drops the previous result, loads the workbook and has ToTable build the
 * tables. ToTable first finds the used area of a sheet, then defines the fields, and then adds the
 * records row by row.
 */
#include "platform/os/XlsToCds.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Spreadsheet.h"

#include <algorithm>
#include <climits>

TXLS_TO_CDS::TXLS_TO_CDS() = default;
// Defined here because the header just forward-declares TMemTable, and unique_ptr needs the
// complete type to delete it.
TXLS_TO_CDS::~TXLS_TO_CDS() = default;

namespace
{
std::unique_ptr<TMemTable> ToTable(const platform::SpreadsheetSheet &s);
}

bool TXLS_TO_CDS::Convert(const String &FileName) { return Read(FileName, false); }

bool TXLS_TO_CDS::ConvertAll(const String &FileName) { return Read(FileName, true); }

bool TXLS_TO_CDS::Read(const String &FileName, bool All)
{
    // Cleared before reading, so after a failure Table() is null and SheetCount() is 0.
    FTable.reset();
    FSheets.clear();
    FNames.clear();
    Error.clear();
    std::vector<platform::SpreadsheetSheet> foi;
    try
    {
        foi = platform::ReadSpreadsheet(FileName);
    }
    catch (const platform::ESpreadsheetError &e)
    {
        Error = e.Message();
        return false;
    }
    if (foi.empty())
    {
        Error = FileName + ": no sheet";
        return false;
    }
    for (size_t i = 0; i < (All ? foi.size() : 1); ++i)
    {
        FSheets.push_back(ToTable(foi[i]));
        FNames.push_back(foi[i].Name);
    }
    // The first sheet is converted once more, so Table() and Sheet(0) are separate tables and an
    // edit in one does not show in the other.
    FTable = ToTable(foi.front());
    return true;
}

namespace
{
std::unique_ptr<TMemTable> ToTable(const platform::SpreadsheetSheet &s)
{
    // the used area: rows and columns that hold a non-empty cell
    int primaRand = INT_MAX, ultimulRand = -1, primaCol = INT_MAX, ultimaCol = -1;
    for (size_t r = 0; r < s.Rows.size(); ++r)
        for (size_t c = 0; c < s.Rows[r].size(); ++c)
            if (!s.Rows[r][c].isEmpty())
            {
                const int idx = r < s.RowIndex.size() ? s.RowIndex[r] : int(r);
                primaRand = std::min(primaRand, idx);
                ultimulRand = std::max(ultimulRand, idx);
                primaCol = std::min(primaCol, int(c));
                ultimaCol = std::max(ultimaCol, int(c));
            }
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add("RowIndex", ftInteger);
    for (int c = primaCol; c <= ultimaCol; ++c)
        t->FieldDefs().Add("Col_" + String::number(c), ftString, 4000);
    t->CreateDataSet();
    // A sheet without text leaves the limits at INT_MAX and -1, so the table gets RowIndex alone
    // and no records. A row missing between used rows still gets a record, with its text fields
    // unset.
    for (int idx = primaRand; idx <= ultimulRand; ++idx)
    {
        t->Append();
        t->Fields(0)->SetAsInteger(idx);
        for (size_t r = 0; r < s.Rows.size(); ++r)
            if ((r < s.RowIndex.size() ? s.RowIndex[r] : int(r)) == idx)
                for (int c = primaCol; c <= ultimaCol; ++c)
                    if (size_t(c) < s.Rows[r].size())
                        t->Fields(c - primaCol + 1)->SetAsString(s.Rows[r][size_t(c)]);
        t->Post();
    }
    t->SetIndexFieldNames("RowIndex");
    t->First();
    return t;
}
} // namespace
