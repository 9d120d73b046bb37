#pragma once
// The edit box the data grid places over its current cell: pick-only cells whose value is chosen from the pick
// list or the lookup behind the button, typed arithmetic in numeric cells, dates completed with the default
// month and year, and the grid's keys passed on.

#include "framework/data/QlvDBSQLProperty.h"
#include "platform/vcl/Grids.h"

class TQlvDBCustomGrid;
class TQlvDBColumn;

class TQlvDBGridInplaceEdit : public TInplaceEditList
{
public:
    explicit TQlvDBGridInplaceEdit(TQlvDBCustomGrid *AGrid);
    void UpdateContents() override;
    void DropDown() override;
    void CloseUp(bool Accept) override;
    TQlvDBPaintInplaceEvent OnPaintInplaceEdit;
    // the editor's own keys of a test recording; emptied when it gets the focus
    String EKeysBuffer;

protected:
    void DoEditButtonClick() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void KeyPress(char16_t &Key) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoEnter() override;

private:
    TQlvDBCustomGrid *FGrid;
    bool FInUpdateContents = false;
    int FPickIndex = -1;
    TQlvDBColumn *SelectedColumn() const;
    bool ControlsOff() const;
    void PassToGrid(std::uint16_t &Key, TShiftState Shift);
    // Chooses pick-list entry Index as the cell's value (its code when the column translates its values)
    void Choose(int Index);
};
