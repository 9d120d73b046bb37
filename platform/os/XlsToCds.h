#pragma once
// The first sheet of a workbook (.xls or .xlsx) converted into a memory table of text cells: field 0 "RowIndex"
// (integer, indexed) holds the sheet's row index from 0, then one text field "Col_<n>" for every column n from the
// first used column to the last; one record per sheet row from the first used row to the last.

#include "platform/rtl/Strings.h"

#include <memory>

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
    String Error;

private:
    std::unique_ptr<TMemTable> FTable;
};
