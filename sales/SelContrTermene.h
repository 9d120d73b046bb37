#pragma once
// The picker of a contract's billing terms that one invoice covers ("Facturare multipla"): the caller's dataset
// holds the terms (Data, Suma) and the tick column Sel; OK keeps the ticks.

#include "platform/vcl/Forms.h"

class TDataSet;

// Stand-in: Contracts: the picker shows no grid of its own; the ticks in the caller's dataset are those of who
// answers the modal form
class TSelContrTermeneFrm : public TForm
{
public:
    explicit TSelContrTermeneFrm(TDataSet *aDataSet);
    String ClassName() const override { return "TSelContrTermeneFrm"; }

    TDataSet *DataSet = nullptr;
};
