#pragma once
// The spreadsheet converters' shared helpers.

#include "platform/rtl/Strings.h"

class TField;

class TEDocImp
{
public:
    // A cell's date as "dd.mm.yyyy": its text read as a date in the session's format, else as a spreadsheet day
    // number (days since 30 December 1899); empty when the cell is empty or neither reading succeeds.
    static String ExcelDateToStrDateTime(TField *DateField);
};
