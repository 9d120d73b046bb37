#pragma once
// The picker of the billing periods one invoice covers ("Facturare multipla"): it works on the caller's dataset of
// periods (a key, Data, Suma and the tick Sel, in this order) and changes nothing else; OK keeps the ticks.

#include "framework/controls/QlvForms.h"

class TDataSet;
class TDataSource;
class TQlvDBGrid;
class TQlvTouchButton;

class TSelContrTermeneFrm : public TQlvTitleForm
{
public:
    explicit TSelContrTermeneFrm(TDataSet *ds);
    String ClassName() const override { return "TSelContrTermeneFrm"; }

    TDataSet *dsContrTerm = nullptr;
    TDataSource *DSSursa = nullptr;
    TQlvDBGrid *grdSelectie = nullptr;
    TQlvTouchButton *btnOK = nullptr, *btCancel = nullptr;

    // The lookup button of a cell: toggles the row's tick when the cell is in the tick column.
    void grdSelectieEditButtonClick(TObject *Sender);
    // The tick column's title: ticks every row, or clears them all when every row is ticked.
    void grdSelectieColumns2TitleButtonClick(TObject *Sender);

private:
    void QlvTitleFormCreate();
};
