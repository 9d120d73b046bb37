#pragma once
// The monthly records of one owner in a detail table (columns AnStart, LunaStart, AnSfarsit, LunaSfarsit): which
// record is valid in the working month, the derived end months, and a new record put between its neighbours.
// Works on the rows the table shows (its filter narrows them to one owner).

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TDataSet;

class TDetailAnLuna
{
public:
    explicit TDetailAnLuna(TDataSet *aTable);

    // Start and end of the record valid in the working month; all 0 when none.
    int32_t AnStartCurent = 0, LunaStartCurenta = 0, AnSfarsitCurent = 0, LunaSfarsitCurenta = 0;
    bool SkipPrelValEditata = false;
    // Prior: the newest record starting before the working month; Next: the first one after it (one row or none).
    std::function<void(TDataSet *Prior, TDataSet *Next)> OnAddNewMonthRecord;
    std::function<void(TDataSet *DataSet, bool &Afectare)> OnCheckAfectareContabilitate;
    std::function<void(TDataSet *DataSet)> OnFilterTemporaryCursor;

    // Each record's end is the next record's start less one month (empty for the newest); finds the current one.
    void CompleteazaCampuriAdaugate();
    // A record starting in the working month, unless one already does; false when none was added.
    bool AddNewRecord();
    // Deletes the current row of the table (the caller has asked); the accounting callback is told.
    void DeleteRecord();

    TDataSet *Table() const { return FTable; }

private:
    TDataSet *FTable;
};
