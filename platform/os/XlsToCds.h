#pragma once
// The first sheet of a workbook (.xls or .xlsx) converted into a memory table of text cells: field 0 "RowIndex"
// (integer, indexed) holds the sheet's row index from 0, then one text field "Col_<n>" for every column n from the
// first used column to the last; one record per sheet row from the first used row to the last.

#include "platform/rtl/Strings.h"

#include <memory>
#include <vector>

class TMemTable;

class TXLS_TO_CDS final
{
public:
    TXLS_TO_CDS();
    ~TXLS_TO_CDS();
    TXLS_TO_CDS(const TXLS_TO_CDS &) = delete;
    TXLS_TO_CDS &operator=(const TXLS_TO_CDS &) = delete;

    // False, with Error set, when the file cannot be read as a workbook.
    bool Convert(const String &FileName);
    TMemTable *Table() const { return FTable.get(); }
    // Every sheet of the workbook, in workbook order, each as Table() holds the first; Table() is the first.
    bool ConvertAll(const String &FileName);
    int SheetCount() const { return int(FSheets.size()); }
    const String &SheetName(int Index) const { return FNames[size_t(Index)]; }
    TMemTable *Sheet(int Index) const { return FSheets[size_t(Index)].get(); }
    String Error;

private:
    bool Read(const String &FileName, bool All);
    std::unique_ptr<TMemTable> FTable;
    std::vector<std::unique_ptr<TMemTable>> FSheets;
    std::vector<String> FNames;
};
