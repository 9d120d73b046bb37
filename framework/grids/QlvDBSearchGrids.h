#pragma once
// The read-only grid of the search windows: a search text typed while the grid has the focus positions the
// dataset on the nearest record of the searched column's index and is painted in that column's title, greyish
// blue while the current record begins with it, red when it does not.

#include "framework/grids/QlvDBGrids.h"

class TQlvDBSearchGrid : public TQlvDBGrid
{
public:
    explicit TQlvDBSearchGrid(TComponent *AOwner);

    bool SearchAlways = false;
    bool ChangeCase() const { return FChangeCase; }
    void SetChangeCase(bool v) { FChangeCase = v; }
    const String &SearchText() const { return FSearch; }
    virtual void SetSearch(const String &Value);
    const String &LastSearchText() const { return FLastSearch; }
    void SetLastSearchText(const String &v) { FLastSearch = v; }
    bool OkToChoose() const { return FOkToChoose; }
    bool ExactMatch() const { return FExactMatch; }
    // Grid column number (the indicator counted) of the searched column
    int SearchColumn() const { return FSearchColumn; }
    TNotifyEvent BeforeRefreshView;

    int FixedDataCols() const { return FFixedCols; }
    void SetFixedCols(int Value);
    void RefreshRecords();
    virtual void DoRefreshButtonClick();
    virtual TDataSet *GetTable();
    int GetSearchTextPoz(const String &Value) const;
    // Public for the search forms: the typed-key path of the grid
    void DoKeyPress(char16_t &Key) { KeyPress(Key); }

protected:
    virtual void InternalLinkActive(bool Value);
    virtual void InternalColumnMoved(int FromIndex, int ToIndex);
    virtual bool InternalValidateColMoving(int FromIndex, int ToIndex) { return true; }

    void LinkActive(bool Value) override;
    void EditingChanged() override;
    void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;
    void DrawColumnCell(const TRect &Rect, int DataCol, TColumn *Column, TGridDrawState State) override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void KeyPress(char16_t &Key) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    bool CheckColumnDrag(int &Origin, int &Destination, const TPoint &MousePt) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

private:
    TField *SearchFieldOf();
    String CurrentValue();
    void RepaintSearchCell();
    void ClearOnUserMove();
    void RecomputeSearchColumn();

    bool FCaseInsensitive = true;
    String FSearch, FLastSearch;
    bool FExactMatch = false, FOkToChoose = false;
    int FSearchColumn = 0;
    bool FAlreadyInInternalLinkActive = false;
    int FFixedCols = 0;
};
