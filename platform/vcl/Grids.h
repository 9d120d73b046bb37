#pragma once
// Grids: a rectangle of cells in columns and rows, the first FixedCols / FixedRows of them fixed (titles that
// do not scroll). The layer draws the grid itself; cells are painted through DrawCell / OnDrawCell.

#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <memory>
#include <vector>

enum TGridOption
{
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking
};
using TGridOptions = TSet<TGridOption>;
enum TGridDrawStateElement
{
    gdSelected,
    gdFocused,
    gdFixed
};
using TGridDrawState = TSet<TGridDrawStateElement>;

struct TGridCoord
{
    int X = 0;
    int Y = 0;
};

using TDrawCellEvent = std::function<void(TObject *Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject *Sender, int ACol, int ARow, bool &CanSelect)>;

class TCustomGrid : public TCustomControl
{
public:
    explicit TCustomGrid(TComponent *AOwner);
    ~TCustomGrid() override;

    int ColCount() const { return int(colWidths_.size()); }
    void SetColCount(int v);
    int RowCount() const { return int(rowHeights_.size()); }
    void SetRowCount(int v);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int v);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int v);
    // Setting a default size resets every column (row) to it
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int v);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int v);
    int ColWidths(int i) const;
    void SetColWidths(int i, int w);
    int RowHeights(int i) const;
    void SetRowHeights(int i, int h);
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int v);

    // The current cell; moving it asks SelectCell, scrolls it into view and runs Click
    int Col() const { return col_; }
    void SetCol(int v);
    int Row() const { return row_; }
    void SetRow(int v);
    void FocusCell(int ACol, int ARow);
    // First scrolling column and row shown
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int v);
    int TopRow() const { return topRow_; }
    void SetTopRow(int v);
    // Scrolling columns and rows fully visible
    int VisibleColCount() const;
    int VisibleRowCount() const;

    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions v)
    {
        options_ = v;
        Invalidate();
    }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle v);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v)
    {
        borderStyle_ = v;
        Invalidate();
    }
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor v)
    {
        fixedColor_ = v;
        Invalidate();
    }
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool v)
    {
        defaultDrawing_ = v;
        Invalidate();
    }

    // The cell's rectangle in client coordinates; empty when the cell is scrolled out of view
    TRect CellRect(int ACol, int ARow) const;
    // The cell under a client point; -1, -1 outside the cells
    void MouseToCell(int X, int Y, int &ACol, int &ARow) const;
    TGridCoord MouseCoord(int X, int Y) const;

    TNotifyEvent OnTopLeftChanged;

protected:
    // Paints one cell; the canvas comes with the cell's brush and font set
    virtual void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) {}
    // Whether the current cell may move there
    virtual bool SelectCell(int ACol, int ARow) { return true; }
    virtual void TopLeftChanged();
    virtual void SizeChanged(int OldColCount, int OldRowCount) {}
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void DefaultHandler(TMessage &Message) override;
    void Resize() override;
    // "Color" and "FixedColor" by name, for settings that store colours of any grid
    void DefineProperties(std::vector<TPropInfo> &list) const override;
    // The cells' area (client area less the border and the scroll bars)
    TRect GridRect() const;

    // Moves the current cell as FocusCell does; without runClick no Click follows (to follow the data)
    void MoveCurrent(int ACol, int ARow, bool runClick);

private:
    void ClampTopLeft();
    void ScrollIntoView(int ACol, int ARow);
    int MaxLeftCol() const;
    int MaxTopRow() const;
    bool HorzBarShown() const;
    bool VertBarShown() const;
    TRect HorzBarRect() const;
    TRect VertBarRect() const;
    TScrollBarParts BarParts(bool horizontal) const;
    bool BarClick(int X, int Y);
    int ColLeft(int ACol) const;
    int RowTop(int ARow) const;

    std::vector<int> colWidths_, rowHeights_;
    int fixedCols_ = 1, fixedRows_ = 1;
    int defaultColWidth_ = 64, defaultRowHeight_ = 24;
    int gridLineWidth_ = 1;
    int col_ = 1, row_ = 1;
    int leftCol_ = 1, topRow_ = 1;
    TGridOptions options_ = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TScrollStyle scrollBars_ = ssBoth;
    TBorderStyle borderStyle_ = bsSingle;
    TColor fixedColor_ = clBtnFace;
    bool defaultDrawing_ = true;
};

// A grid whose cells the application paints
class TDrawGrid : public TCustomGrid
{
public:
    using TCustomGrid::TCustomGrid;
    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;

protected:
    void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
};

// A grid of texts; DefaultDrawing writes each cell's text before OnDrawCell runs
class TStringGrid : public TDrawGrid
{
public:
    explicit TStringGrid(TComponent *AOwner);
    ~TStringGrid() override;
    // Outside the grid: an empty text (reading) or ignored (writing)
    String Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const String &v);

protected:
    void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;
    void SizeChanged(int OldColCount, int OldRowCount) override;

private:
    std::vector<std::vector<String>> cells_; // [row][col]
};
