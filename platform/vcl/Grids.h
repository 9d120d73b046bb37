#pragma once
// Grids: a rectangle of cells in columns and rows, the first FixedCols / FixedRows of them fixed (titles that
// do not scroll). The layer draws the grid itself; cells are painted through DrawCell / OnDrawCell.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Mask.h"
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

// Classic and themed: fixed cells are raised faces; gradient: fixed cells are filled from GradientStartColor
// at the top to GradientEndColor at the bottom, without a frame
enum TGridDrawingStyle
{
    gdsClassic,
    gdsThemed,
    gdsGradient
};

struct TGridCoord
{
    int X = 0;
    int Y = 0;
};

using TDrawCellEvent = std::function<void(TObject *Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject *Sender, int ACol, int ARow, bool &CanSelect)>;
using TMovedEvent = std::function<void(TObject *Sender, int FromIndex, int ToIndex)>;

enum TEditStyle
{
    esSimple,
    esEllipsis,
    esPickList
};

class TInplaceEdit;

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
    // goAlwaysShowEditor shows the editor at once; without goEditing it goes
    void SetOptions(TGridOptions v);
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
    TGridDrawingStyle DrawingStyle() const { return drawingStyle_; }
    void SetDrawingStyle(TGridDrawingStyle v)
    {
        drawingStyle_ = v;
        Invalidate();
    }
    TColor GradientStartColor() const { return gradientStart_; }
    void SetGradientStartColor(TColor v)
    {
        gradientStart_ = v;
        Invalidate();
    }
    TColor GradientEndColor() const { return gradientEnd_; }
    void SetGradientEndColor(TColor v)
    {
        gradientEnd_ = v;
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

    // The in-place editor (goEditing): shown over the current cell, its text from GetEditText, written back
    // through SetEditText when it hides. Created on first use.
    bool EditorMode() const { return editorMode_; }
    void SetEditorMode(bool v);
    TInplaceEdit *InplaceEditor() const { return inplace_; }
    // Moves a column with its width (goColMoving does it by mouse); ColumnMoved follows
    void MoveColumn(int FromIndex, int ToIndex);

protected:
    friend class TInplaceEdit;
    friend class TInplaceEditList;
    virtual TInplaceEdit *CreateEditor();
    // The editor lost the focus (to the grid or elsewhere)
    virtual void EditorExit(TInplaceEdit *Editor) {}
    // The editor's font and colour when it takes a cell; the base: the grid's
    virtual void EditorStyle(TInplaceEdit *Editor);
    virtual bool CanEditShow();
    virtual bool CanEditModify() { return true; }
    virtual bool CanEditAcceptKey(char16_t Key) { return true; }
    virtual String GetEditText(int ACol, int ARow) { return String(); }
    virtual void SetEditText(int ACol, int ARow, const String &Value) {}
    virtual String GetEditMask(int ACol, int ARow) { return String(); }
    virtual int GetEditLimit() { return 0; }
    virtual TEditStyle GetEditStyle(int ACol, int ARow) { return esSimple; }
    void ShowEditor();
    void HideEditor();
    // The editor shows with this character as its whole text (typing into the grid starts editing)
    void ShowEditorChar(char16_t Ch);
    // The editor takes its text again from GetEditText
    void InvalidateEditor();
    // The editor's text goes to SetEditText
    void UpdateText();
    // Column dragging by the title row: begin (false refuses), each move (Destination may be changed),
    // the release (false cancels the move)
    virtual bool BeginColumnDrag(int &Origin, int &Destination, const TPoint &MousePt);
    virtual bool CheckColumnDrag(int &Origin, int &Destination, const TPoint &MousePt);
    virtual bool EndColumnDrag(int &Origin, int &Destination, const TPoint &MousePt);
    virtual void ColumnMoved(int FromIndex, int ToIndex) {}
    // A column width changed by the mouse (goColSizing) or by SetColWidths
    virtual void ColWidthsChanged() {}
    // The vertical scroll bar: whether it shows, and its range, page and position. The base scrolls rows.
    virtual bool VertBarNeeded() const;
    virtual void VertScrollInfo(int &Range, int &Page, int &Pos) const;
    // A press on the vertical bar: SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN
    virtual void VertScrollBy(int Code);
    // The vertical thumb dragged to Pos (0 to the range of VertScrollInfo)
    virtual void VertScrollTo(int Pos);
    // Where a press lands: sizing a column (its index), or -1
    int SizingColumnAt(int X, int Y) const;
    bool ColumnDragging() const { return moving_; }
    void KeyPress(char16_t &Key) override;
    void DoExit() override;

    // Paints one cell; the canvas comes with the cell's brush and font set
    virtual void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) {}
    // Whether the current cell may move there
    virtual bool SelectCell(int ACol, int ARow) { return true; }
    virtual void TopLeftChanged();
    virtual void SizeChanged(int OldColCount, int OldRowCount) {}
    // The current cell moved: the base scrolls it into view
    virtual void ClampInView(int ACol, int ARow);
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void DefaultHandler(TMessage &Message) override;
    void Resize() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    // "Color" and "FixedColor" by name, for settings that store colours of any grid
    void DefineProperties(std::vector<TPropInfo> &list) const override;
    // The cells' area (client area less the border and the scroll bars)
    TRect GridRect() const;

    // Moves the current cell as FocusCell does; without runClick no Click follows (to follow the data)
    void MoveCurrent(int ACol, int ARow, bool runClick);
    // Marks for the next paint one row across the grid's width (with its lines), or one cell; nothing when
    // it is out of view. A descendant whose other cells show something of a row widens InvalidateRow.
    virtual void InvalidateRow(int ARow);
    void InvalidateCell(int ACol, int ARow);
    // only the current cell shows the focus
    void InvalidateFocus() override { InvalidateRow(row_); }

private:
    void ClampTopLeft();
    void ScrollIntoView(int ACol, int ARow);
    void InvalidateClient(const TRect &R);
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
    void PlaceEditor();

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
    TGridDrawingStyle drawingStyle_ = gdsThemed;
    TColor gradientStart_ = clWindow, gradientEnd_ = clBtnFace;
    TCursor cursorBeforeMove_ = crDefault;
    TInplaceEdit *inplace_ = nullptr;
    bool editorMode_ = false;
    bool editorKey_ = false; // a key of the editor passing through the grid's handlers
    int inplaceCol_ = -1, inplaceRow_ = -1;
    // mouse: a column being sized, a title press that may become a column drag, a column drag
    int sizeCol_ = -1, sizeStartX_ = 0, sizeStartW_ = 0;
    bool titlePressed_ = false, moving_ = false;
    int thumbBar_ = 0, thumbGrab_ = 0; // a thumb being dragged: 1 vertical, 2 horizontal; the press in it
    int moveFrom_ = -1, moveTo_ = -1, pressX_ = 0, pressY_ = 0;
};

// The editor of a grid's cells: a masked edit over the current cell. Keys that move the current cell go to
// the grid; typed characters must pass the grid's CanEditAcceptKey and CanEditModify.
class TInplaceEdit : public TCustomMaskEdit
{
public:
    explicit TInplaceEdit(TComponent *AOwner);
    TCustomGrid *Grid() const { return grid_; }
    // Text, mask and limit from the grid
    virtual void UpdateContents();
    void Move(const TRect &Loc);
    void Deselect();

protected:
    friend class TCustomGrid;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void KeyPress(char16_t &Key) override;
    void Change() override;
    void DoExit() override;
    void DefaultHandler(TMessage &Message) override;
    // Keys handed to the grid: its KeyDown, then nothing more for the editor
    void SendToParent(std::uint16_t &Key, TShiftState Shift);
    TCustomGrid *grid_ = nullptr;
};

using TOnGetPickListItems = std::function<void(int ACol, int ARow, TStrings *Items)>;

// The editor with a button: an ellipsis (OnEditButtonClick) or a pick list dropping under the cell
class TInplaceEditList : public TInplaceEdit
{
public:
    explicit TInplaceEditList(TComponent *AOwner);
    ~TInplaceEditList() override;
    TEditStyle EditStyle() const { return editStyle_; }
    void SetEditStyle(TEditStyle v);
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int v);
    int DropDownRows() const { return dropDownRows_; }
    void SetDropDownRows(int v) { dropDownRows_ = std::max(1, v); }
    // The list under the cell, created with the first drop-down
    TCustomListBox *PickList();
    TCustomListBox *ActiveList() { return PickList(); }
    bool ListVisible() const { return listVisible_; }
    bool Pressed() const { return pressed_; }
    virtual void DropDown();
    virtual void CloseUp(bool Accept);
    void UpdateContents() override;
    // The button's rectangle in client coordinates (empty for esSimple)
    TRect ButtonRect() const;

    TNotifyEvent OnEditButtonClick;
    TOnGetPickListItems OnGetPickListItems;

protected:
    virtual void DoEditButtonClick();
    virtual void DoGetPickListItems();
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void KeyPress(char16_t &Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoExit() override;
    void DefaultHandler(TMessage &Message) override;
    TRect EditRect() const override;
    // The list lives on the form: it may go first when the form goes
    void Notification(TComponent *AComponent, TOperation Operation) override;
    // Paints the button face; descendants paint their own
    virtual void PaintButton(TCanvas *C, const TRect &R, bool Down);

private:
    TEditStyle editStyle_ = esSimple;
    int buttonWidth_ = 17;
    int dropDownRows_ = 7;
    TCustomListBox *pickList_ = nullptr;
    bool listVisible_ = false;
    bool pressed_ = false;
    bool pickListLoaded_ = false;
};

// A grid whose cells the application paints
class TDrawGrid : public TCustomGrid
{
public:
    using TCustomGrid::TCustomGrid;
    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TMovedEvent OnColumnMoved;
    using TGetEditEvent = std::function<void(TObject *Sender, int ACol, int ARow, String &Value)>;
    using TSetEditEvent = std::function<void(TObject *Sender, int ACol, int ARow, const String &Value)>;
    TGetEditEvent OnGetEditText, OnGetEditMask;
    TSetEditEvent OnSetEditText;

protected:
    void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    String GetEditText(int ACol, int ARow) override;
    String GetEditMask(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const String &Value) override;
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
    void ColumnMoved(int FromIndex, int ToIndex) override;
    String GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const String &Value) override;

private:
    std::vector<std::vector<String>> cells_; // [row][col]
};
