#pragma once
// A small pop-up that shows any open dataset in a read-only grid and lets the user pick one record: a double
// click or Enter picks, Escape cancels. The caller adds the grid's columns and reads the chosen record at the
// dataset's position.

#include "framework/controls/QlvForms.h"

#include <functional>

class TControl;
class TDataSet;
class TQlvDBDataSource;
class TQlvDBSearchGrid;
class TQlvNiceButton;
class TQlvPaintedPanel;
class TQlvStringGrid;
class TQlvTitleMovePanel;
class TQlvTouchButton;

using TSelFromGridDataSetEvent = std::function<void(TDataSet *DataSet)>;

class TESelFromGrid : public TQlvTitleForm
{
public:
    // Drops under Sender; without one the pop-up is centred on the screen.
    explicit TESelFromGrid(TControl *Sender);
    String ClassName() const override { return "TESelFromGrid"; }

    TQlvTitleMovePanel *PTit = nullptr;
    TQlvTouchButton *BSearch = nullptr, *BSearchNext = nullptr, *BExit = nullptr;
    TQlvNiceButton *BClose = nullptr;
    TQlvPaintedPanel *Panel1 = nullptr;
    TQlvStringGrid *GFilter = nullptr;
    TQlvDBSearchGrid *Grid = nullptr;
    TQlvDBDataSource *DsSelect = nullptr;

    // Positions the grid's dataset when the pop-up shows.
    const TSelFromGridDataSetEvent &GoToCurrent() const { return FGoToCurrent; }
    void SetGoToCurrent(TSelFromGridDataSetEvent Value) { FGoToCurrent = std::move(Value); }
    TControl *AlignControl = nullptr;

    void GridDblClick(TObject *Sender);
    void GridKeyDown(TObject *Sender, std::uint16_t &Key, TShiftState Shift);
    void BSearchClick(TObject *Sender);
    void BSearchNextClick(TObject *Sender);
    void MButton1Click(TObject *Sender);
    void iCLoseClick(TObject *Sender);

protected:
    void DoShow() override;
    void Resize() override;

private:
    TSelFromGridDataSetEvent FGoToCurrent;
};

// The pop-up while Execute shows it; none outside.
extern TESelFromGrid *ESelFromGrid;

// Shows DataSet in the pop-up under Sender: OnAddColumns adds the grid's columns (through ESelFromGrid), and
// OnGotoCurrentRec positions the dataset when the pop-up shows. True when a record was picked: the dataset
// stands on it.
bool Execute(TControl *Sender, TDataSet *DataSet, const TSelFromGridDataSetEvent &OnAddColumns,
             const TSelFromGridDataSetEvent &OnGotoCurrentRec);
