#pragma once
// The dated validity periods of one master record (columns DATASTART, DATAEND): the periods are kept by date,
// not by month, so the monthly guard and the move to the working month's row do not apply.

#include "tools/DetailAnLuna.h"

class TDetailDate : public TDetailAnLuna
{
public:
    explicit TDetailDate(TDataSet *aDetaliu) : TDetailAnLuna(aDetaliu) {}

    // Stays on the row the table shows.
    bool GoToCurrentMonthlyRecord() override;
    // "01.02.2024 ... 31.03.2024", "Incepand cu 01.02.2024" for an open period, "?" without periods.
    String LabelInterval() override;
    // Any period may be edited.
    void CheckAbortEdit(TField *ChangedField) override;
};
