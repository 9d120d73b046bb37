/*
 * Draws a scrolling grid of cells with fixed leading rows and columns and lets the user select,
 * edit, resize and drag in it. Positions come from one small calculator used for either direction,
 * which painting, hit testing, scrolling and editor placement share. Mouse and key input ends in
 * one routine that moves the current cell, where a subclass may refuse the move, open text is
 * written back, and the view scrolls to follow. Text editing goes through a single child editor
 * that is loaded from the current cell and reports every change back to the cell it was loaded
 * from. Further classes supply cell content through events or stored strings, and a variant of the
 * editor adds a button and a drop-down list.
 */
#include "platform/vcl/Grids.h"

#include "platform/rtl/Variant.h"
#include "platform/vcl/backend/Backend.h"

#include <algorithm>
#include <numeric>

namespace
{
constexpr int kBar = 16; // scroll bar thickness

// One direction of the grid (columns or rows): sizes, fixed count, first scrolling index, the line width.
struct Axis
{
    // Held by reference: an Axis is built on the spot for one calculation over the grid's own
    // width or height vector and must not outlive it or a resize of it.
    const std::vector<int> &sizes;
    // The setters keep fixed <= first and fixed < sizes.size(). At and VisibleCount rely on it,
    // since they start the scrolling part directly at first.
    int fixed, first, line;

    // Start of a cell from the cells' origin; -1 when it is scrolled out before the first shown
    int Offset(int index) const
    {
        if (index >= fixed && index < first)
            return -1;
        int x = 0;
        for (int i = 0; i < std::min(index, fixed); ++i)
            x += sizes[std::size_t(i)] + line;
        for (int i = std::max(first, fixed); i < index; ++i)
            x += sizes[std::size_t(i)] + line;
        return x;
    }
    int FixedExtent() const
    {
        int x = 0;
        for (int i = 0; i < fixed; ++i)
            x += sizes[std::size_t(i)] + line;
        return x;
    }
    // Cell under a position from the cells' origin, -1 past the last one
    int At(int p) const
    {
        int x = 0;
        for (int i = 0; i < fixed; ++i)
            if (p < (x += sizes[std::size_t(i)] + line))
                return i;
        for (int i = first; i < int(sizes.size()); ++i)
            if (p < (x += sizes[std::size_t(i)] + line))
                return i;
        return -1;
    }
    // Scrolling cells from the first shown that fit whole into the room
    int VisibleCount(int room) const
    {
        int x = FixedExtent(), n = 0;
        for (int i = first; i < int(sizes.size()); ++i)
        {
            x += sizes[std::size_t(i)];
            if (x > room)
                break;
            x += line;
            ++n;
        }
        return n;
    }
    // The largest first index that still fills the room
    int MaxFirst(int room) const
    {
        room -= FixedExtent();
        int c = int(sizes.size());
        while (c > fixed && room >= sizes[std::size_t(c - 1)])
        {
            room -= sizes[std::size_t(c - 1)] + line;
            --c;
        }
        // When not even the last cell fits, c is still one past the end, and the clamp brings it
        // back to the last cell. The upper bound is never below fixed, which std::clamp requires.
        return std::clamp(c, fixed, std::max(fixed, int(sizes.size()) - 1));
    }
};

// Top to bottom, one line of colour at a time
void FillGradient(TCanvas *c, const TRect &r, TColor from, TColor to)
{
    const TColor a = ColorToRGB(from), b = ColorToRGB(to);
    const int h = std::max(1, r.Height());
    for (int y = 0; y < r.Height(); ++y)
    {
        auto mix = [&](int shift)
        {
            const int x = int((a >> shift) & 0xFF), z = int((b >> shift) & 0xFF);
            // Interpolates one colour channel so that the first line is exactly from and the last
            // exactly to: 0 to 200 over five lines gives 0, 50, 100, 150, 200. The divisor of at
            // least 1 covers a rectangle one line high.
            return TColor((x + (z - x) * y / std::max(1, h - 1)) & 0xFF) << shift;
        };
        c->Brush()->SetColor(mix(0) | mix(8) | mix(16));
        c->FillRect(TRect(r.Left, r.Top + y, r.Right, r.Top + y + 1));
    }
}

// Guards the accessors that index the size vectors directly; a bad index becomes an EListError
// instead of an out-of-bounds access.
void CheckIndex(int i, int count)
{
    if (i < 0 || i >= count)
        throw EListError(QStringLiteral("Grid index out of range (%1)").arg(i));
}
} // namespace

TCustomGrid::TCustomGrid(TComponent *AOwner) : TCustomControl(AOwner)
{
    // Clicks come from moving the current cell, not from every mouse release
    SetControlStyle({csCaptureMouse, csOpaque, csDoubleClicks});
    takesFocusOnClick_ = true;
    Host()->setFocusPolicy(Qt::ClickFocus);
    SetTabStop(true);
    SetColor(clWindow);
    // The vectors are filled directly and not through SetColCount and SetRowCount, so SizeChanged
    // does not run here. A subclass that keeps data per cell has to size it in its own
    // constructor.
    colWidths_.assign(5, defaultColWidth_);
    rowHeights_.assign(5, defaultRowHeight_);
    SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    // The editor can be destroyed by someone else; ShowEditor registers for this notice with
    // FreeNotification. Without the reset, later calls would use a dangling pointer. The next
    // ShowEditor creates a new editor.
    if (Operation == opRemove && AComponent == inplace_)
    {
        inplace_ = nullptr;
        editorMode_ = false;
    }
}

// ---- size

void TCustomGrid::SetColCount(int v)
{
    // The grid keeps at least one column, and new columns get the default width. The fixed count
    // is lowered before col_ is clamped, because std::clamp needs fixedCols_ <= v - 1. Going from
    // 5 columns with 2 fixed to 2 columns leaves 1 fixed and the current column at 1.
    v = std::max(1, v);
    const int oldC = ColCount(), oldR = RowCount();
    if (v == oldC)
        return;
    colWidths_.resize(std::size_t(v), defaultColWidth_);
    if (fixedCols_ >= v)
        fixedCols_ = v - 1;
    col_ = std::clamp(col_, fixedCols_, v - 1);
    ClampTopLeft();
    SizeChanged(oldC, oldR);
    Invalidate();
}

void TCustomGrid::SetRowCount(int v)
{
    v = std::max(1, v);
    const int oldC = ColCount(), oldR = RowCount();
    if (v == oldR)
        return;
    rowHeights_.resize(std::size_t(v), defaultRowHeight_);
    if (fixedRows_ >= v)
        fixedRows_ = v - 1;
    row_ = std::clamp(row_, fixedRows_, v - 1);
    ClampTopLeft();
    // Subclasses resize their cell storage here, before the repaint that will read it.
    SizeChanged(oldC, oldR);
    Invalidate();
}

void TCustomGrid::SetFixedCols(int v)
{
    // At least one column must stay scrollable; the clamps of col_ and leftCol_ depend on that.
    // The current cell and the first scrolling column are pushed right when the fixed part grows
    // over them.
    if (v < 0 || v >= ColCount())
        throw EListError(QStringLiteral("Fixed column count must be less than column count"));
    const int oldF = fixedCols_, oldC = col_, oldL = leftCol_, oldT = topRow_;
    fixedCols_ = v;
    col_ = std::max(col_, v);
    leftCol_ = std::max(leftCol_, v);
    ClampTopLeft();
    // the same count again (a data grid's every layout) changes nothing painted
    if (oldF != fixedCols_ || oldC != col_ || oldL != leftCol_ || oldT != topRow_)
        Invalidate();
}

void TCustomGrid::SetFixedRows(int v)
{
    if (v < 0 || v >= RowCount())
        throw EListError(QStringLiteral("Fixed row count must be less than row count"));
    const int oldF = fixedRows_, oldR = row_, oldL = leftCol_, oldT = topRow_;
    fixedRows_ = v;
    row_ = std::max(row_, v);
    topRow_ = std::max(topRow_, v);
    ClampTopLeft();
    if (oldF != fixedRows_ || oldR != row_ || oldL != leftCol_ || oldT != topRow_)
        Invalidate();
}

void TCustomGrid::SetDefaultColWidth(int v)
{
    // Overwrites the width of every column, including those set one by one with SetColWidths.
    defaultColWidth_ = std::max(0, v);
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    ClampTopLeft();
    Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int v)
{
    defaultRowHeight_ = std::max(0, v);
    std::fill(rowHeights_.begin(), rowHeights_.end(), defaultRowHeight_);
    ClampTopLeft();
    Invalidate();
}

int TCustomGrid::ColWidths(int i) const
{
    CheckIndex(i, ColCount());
    return colWidths_[std::size_t(i)];
}

void TCustomGrid::SetColWidths(int i, int w)
{
    CheckIndex(i, ColCount());
    // An unchanged width returns early, so ColWidthsChanged reports real changes only. Negative
    // widths become 0, and a column of width 0 is skipped by Paint, though its line width still
    // counts in the positions of the columns after it.
    if (colWidths_[std::size_t(i)] == std::max(0, w))
        return;
    colWidths_[std::size_t(i)] = std::max(0, w);
    ClampTopLeft();
    PlaceEditor();
    Invalidate();
    ColWidthsChanged();
}

int TCustomGrid::RowHeights(int i) const
{
    CheckIndex(i, RowCount());
    return rowHeights_[std::size_t(i)];
}

void TCustomGrid::SetRowHeights(int i, int h)
{
    CheckIndex(i, RowCount());
    rowHeights_[std::size_t(i)] = std::max(0, h);
    ClampTopLeft();
    Invalidate();
}

void TCustomGrid::SetGridLineWidth(int v)
{
    gridLineWidth_ = std::max(0, v);
    Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions v)
{
    // Row selection and a permanently open editor exclude each other, and row selection wins. The
    // new set is stored before the editor is touched because CanEditShow reads options_.
    if (v.Contains(goRowSelect))
        v.Exclude(goAlwaysShowEditor);
    options_ = v;
    if (!v.Contains(goEditing))
        HideEditor();
    else if (!editorMode_ && v.Contains(goAlwaysShowEditor))
        ShowEditor();
    Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle v)
{
    scrollBars_ = v;
    ClampTopLeft();
    Invalidate();
}

// ---- geometry

bool TCustomGrid::VertBarShown() const
{
    return VertBarNeeded();
}

// Range is the number of scroll steps, not the number of rows. With 101 rows, 1 fixed and 10
// fitting, Range is 90 and Pos runs from 0 to 90, which matches topRow_ from 1 to 91.
void TCustomGrid::VertScrollInfo(int &Range, int &Page, int &Pos) const
{
    Page = VisibleRowCount();
    Range = RowCount() - fixedRows_ - Page;
    Pos = topRow_ - fixedRows_;
}

void TCustomGrid::VertScrollBy(int Code)
{
    // A page is at least one row, so paging still moves when the top row is taller than the grid.
    // An unknown code gives step 0, which SetTopRow ignores.
    const int page = std::max(1, VisibleRowCount());
    const int step = Code == SB_LINEUP     ? -1
                     : Code == SB_LINEDOWN ? 1
                     : Code == SB_PAGEUP   ? -page
                     : Code == SB_PAGEDOWN ? page
                                           : 0;
    SetTopRow(topRow_ + step);
}

void TCustomGrid::VertScrollTo(int Pos)
{
    SetTopRow(fixedRows_ + Pos);
}

bool TCustomGrid::VertBarNeeded() const
{
    if (scrollBars_ != ssVertical && scrollBars_ != ssBoth)
        return false;
    const int b = borderStyle_ == bsSingle ? 2 : 0;
    int h = ClientHeight() - 2 * b;
    // All rows are summed, including those scrolled out, so the bar does not come and go while
    // scrolling.
    int total = 0;
    for (int v : rowHeights_)
        total += v + gridLineWidth_;
    if (total > h)
        return true;
    // a horizontal bar may take the room the rows needed
    if (scrollBars_ == ssBoth)
    {
        // Rows that just fit may stop fitting once the horizontal bar takes its 16 pixels. With a
        // client height of 120 and a border, h is 116: rows totalling 110 need no bar by
        // themselves, but do when the columns overflow, as only 100 remain. The width test is
        // repeated here because HorzBarShown calls VertBarShown, and calling it back would recurse
        // without end.
        int totalW = 0;
        for (int v : colWidths_)
            totalW += v + gridLineWidth_;
        if (totalW > ClientWidth() - 2 * b)
            return total > h - kBar;
    }
    return false;
}

bool TCustomGrid::HorzBarShown() const
{
    if (scrollBars_ != ssHorizontal && scrollBars_ != ssBoth)
        return false;
    const int b = borderStyle_ == bsSingle ? 2 : 0;
    // The vertical bar is decided first and its width taken off, so columns that fitted exactly
    // may now need a bar of their own.
    int w = ClientWidth() - 2 * b - (VertBarShown() ? kBar : 0);
    int total = 0;
    for (int v : colWidths_)
        total += v + gridLineWidth_;
    return total > w;
}

// The area left for cells inside the border and the bars. Cell positions are measured from its
// top-left corner, and both bar rectangles are laid against its edges, leaving the corner between
// them to neither.
TRect TCustomGrid::GridRect() const
{
    const int b = borderStyle_ == bsSingle ? 2 : 0;
    TRect r(b, b, ClientWidth() - b, ClientHeight() - b);
    if (VertBarShown())
        r.Right -= kBar;
    if (HorzBarShown())
        r.Bottom -= kBar;
    return r;
}

TRect TCustomGrid::VertBarRect() const
{
    const TRect g = GridRect();
    return TRect(g.Right, g.Top, g.Right + kBar, g.Bottom);
}

TRect TCustomGrid::HorzBarRect() const
{
    const TRect g = GridRect();
    return TRect(g.Left, g.Bottom, g.Right, g.Bottom + kBar);
}

int TCustomGrid::ColLeft(int ACol) const
{
    const int x = Axis{colWidths_, fixedCols_, leftCol_, gridLineWidth_}.Offset(ACol);
    // -1 can mark a scrolled-out column because a real position is never negative. A column beyond
    // the right edge still returns its position, and loops use that to stop.
    return x < 0 ? -1 : GridRect().Left + x;
}

int TCustomGrid::RowTop(int ARow) const
{
    const int y = Axis{rowHeights_, fixedRows_, topRow_, gridLineWidth_}.Offset(ARow);
    return y < 0 ? -1 : GridRect().Top + y;
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        return TRect();
    const TRect g = GridRect();
    const int x = ColLeft(ACol), y = RowTop(ARow);
    // An empty rectangle stands for every cell that cannot be seen: bad index, scrolled out, or
    // starting past the edge. Callers test the width and height instead of checking the index. A
    // cell that is partly in view is cut at the grid's edge, and its lines are not included.
    if (x < 0 || y < 0 || x >= g.Right || y >= g.Bottom)
        return TRect();
    return TRect(x, y, std::min(g.Right, x + colWidths_[std::size_t(ACol)]),
                 std::min(g.Bottom, y + rowHeights_[std::size_t(ARow)]));
}

void TCustomGrid::MouseToCell(int X, int Y, int &ACol, int &ARow) const
{
    const TGridCoord c = MouseCoord(X, Y);
    ACol = c.X;
    ARow = c.Y;
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const
{
    TGridCoord out{-1, -1};
    const TRect g = GridRect();
    if (X < g.Left || Y < g.Top || X >= g.Right || Y >= g.Bottom)
        return out;
    const int c = Axis{colWidths_, fixedCols_, leftCol_, gridLineWidth_}.At(X - g.Left);
    const int r = Axis{rowHeights_, fixedRows_, topRow_, gridLineWidth_}.At(Y - g.Top);
    // A point must hit both a column and a row. Beside the last column the result is (-1, -1) even
    // if the row would match, so callers can test either part against the fixed counts.
    if (c >= 0 && r >= 0)
        out = {c, r};
    return out;
}

int TCustomGrid::VisibleColCount() const
{
    return Axis{colWidths_, fixedCols_, leftCol_, gridLineWidth_}.VisibleCount(GridRect().Width());
}

int TCustomGrid::VisibleRowCount() const
{
    return Axis{rowHeights_, fixedRows_, topRow_, gridLineWidth_}.VisibleCount(GridRect().Height());
}

int TCustomGrid::MaxLeftCol() const
{
    return Axis{colWidths_, fixedCols_, leftCol_, gridLineWidth_}.MaxFirst(GridRect().Width());
}

int TCustomGrid::MaxTopRow() const
{
    return Axis{rowHeights_, fixedRows_, topRow_, gridLineWidth_}.MaxFirst(GridRect().Height());
}

// Brings the scroll position back into range after a change of counts, sizes or client area. The
// event fires once even when both directions move. Repainting and moving the editor are left to
// the caller.
void TCustomGrid::ClampTopLeft()
{
    const int l = std::clamp(leftCol_, fixedCols_, MaxLeftCol());
    const int t = std::clamp(topRow_, fixedRows_, MaxTopRow());
    if (l != leftCol_ || t != topRow_)
    {
        leftCol_ = l;
        topRow_ = t;
        TopLeftChanged();
    }
}

void TCustomGrid::SetLeftCol(int v)
{
    // Limited so that the last columns fill the view and no needless empty space follows them. The
    // editor is placed after leftCol_ has changed, since its rectangle derives from it.
    v = std::clamp(v, fixedCols_, MaxLeftCol());
    if (v == leftCol_)
        return;
    leftCol_ = v;
    TopLeftChanged();
    PlaceEditor();
    Invalidate();
}

void TCustomGrid::SetTopRow(int v)
{
    v = std::clamp(v, fixedRows_, MaxTopRow());
    if (v == topRow_)
        return;
    topRow_ = v;
    TopLeftChanged();
    PlaceEditor();
    Invalidate();
}

void TCustomGrid::TopLeftChanged()
{
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

void TCustomGrid::ClampInView(int ACol, int ARow) { ScrollIntoView(ACol, ARow); }

// Changes only leftCol_ and topRow_. MoveCurrent compares them with the old values and then raises
// the event and repaints, so another caller would have to do the same.
void TCustomGrid::ScrollIntoView(int ACol, int ARow)
{
    if (ACol >= fixedCols_)
    {
        if (ACol < leftCol_)
            leftCol_ = ACol;
        else
            while (leftCol_ < ACol && ACol >= leftCol_ + VisibleColCount())
                ++leftCol_;
    }
    if (ARow >= fixedRows_)
    {
        if (ARow < topRow_)
            topRow_ = ARow;
        else
            while (topRow_ < ARow && ARow >= topRow_ + VisibleRowCount())
                ++topRow_;
    }
}

// ---- the current cell

void TCustomGrid::MoveCurrent(int ACol, int ARow, bool runClick)
{
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        throw EListError(QStringLiteral("Grid index out of range (%1, %2)").arg(ACol).arg(ARow));
    // SelectCell may veto the move; then nothing changes, yet Click still runs when runClick is
    // set.
    if (SelectCell(ACol, ARow))
    {
        const int oldL = leftCol_, oldT = topRow_, oldRow = row_;
        const bool moved = ACol != col_ || ARow != row_;
        // The open text is written back before the current cell changes. With goAlwaysShowEditor
        // the editor stays up and ShowEditor below reloads it from the new cell; otherwise it is
        // closed here.
        if (moved && editorMode_)
        {
            if (options_.Contains(goAlwaysShowEditor))
                UpdateText();
            else
                HideEditor();
        }
        col_ = ACol;
        row_ = ARow;
        ClampInView(ACol, ARow);
        if (oldL != leftCol_ || oldT != topRow_)
            TopLeftChanged();
        if (moved && options_.Contains(goAlwaysShowEditor) && options_.Contains(goEditing))
            ShowEditor();
        else
            PlaceEditor();
        // scrolled: every cell moved; else only the rows the current cell left and took look otherwise
        if (oldL != leftCol_ || oldT != topRow_)
            Invalidate();
        else
        {
            InvalidateRow(oldRow);
            if (row_ != oldRow)
                InvalidateRow(row_);
        }
    }
    if (runClick)
        Click();
}

void TCustomGrid::InvalidateClient(const TRect &R)
{
    // Asks for a repaint of part of the client area, and does nothing while the grid is hidden or
    // has no host.
    if (platform::WinHost *h = Host(); h && Visible())
        h->UpdateClient(R);
}

void TCustomGrid::InvalidateRow(int ARow)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    const TRect g = GridRect();
    const int top = RowTop(ARow);
    if (top < 0 || top >= g.Bottom)
        return;
    // with the lines above and below: a cell's drawing may touch them
    const int line = std::max(1, gridLineWidth_);
    InvalidateClient(TRect(g.Left, top - line, g.Right, std::min(g.Bottom, top + rowHeights_[std::size_t(ARow)] + line)));
}

void TCustomGrid::InvalidateCell(int ACol, int ARow)
{
    const TRect r = CellRect(ACol, ARow);
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    const int line = std::max(1, gridLineWidth_);
    InvalidateClient(TRect(r.Left - line, r.Top - line, r.Right + line, r.Bottom + line));
}

void TCustomGrid::FocusCell(int ACol, int ARow)
{
    MoveCurrent(ACol, ARow, true);
}

void TCustomGrid::SetCol(int v)
{
    // Setting the same column does nothing, so no Click is raised for it.
    if (v != col_)
        FocusCell(v, row_);
}

void TCustomGrid::SetRow(int v)
{
    if (v != row_)
        FocusCell(col_, v);
}

// ---- painting

TScrollBarParts TCustomGrid::BarParts(bool horizontal) const
{
    if (horizontal)
        return ScrollBarParts(HorzBarRect(), false, ColCount() - fixedCols_ - VisibleColCount(), VisibleColCount(),
                              leftCol_ - fixedCols_);
    int range = 0, page = 0, pos = 0;
    VertScrollInfo(range, page, pos);
    return ScrollBarParts(VertBarRect(), true, range, page, pos);
}

void TCustomGrid::Paint()
{
    TCanvas *c = Canvas();
    const TRect g = GridRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    const bool focused = Focused();
    // Lists the visible indices first: the fixed ones, then those from the first scrolling one up
    // to the grid's edge. Scrolled-out cells between the two groups are left out.
    std::vector<int> cols, rows;
    for (int i = 0; i < fixedCols_; ++i)
        cols.push_back(i);
    for (int i = leftCol_; i < ColCount() && ColLeft(i) < g.Right; ++i)
        cols.push_back(i);
    for (int i = 0; i < fixedRows_; ++i)
        rows.push_back(i);
    for (int i = topRow_; i < RowCount() && RowTop(i) < g.Bottom; ++i)
        rows.push_back(i);
    // bars and border first: the cells' clip cannot be widened again
    if (VertBarShown())
        PaintScrollBar(c, BarParts(false), true);
    if (HorzBarShown())
        PaintScrollBar(c, BarParts(true), false);
    if (borderStyle_ == bsSingle)
    {
        TRect b = ClientRect();
        DrawEdge(c, b, EDGE_SUNKEN, BF_RECT);
    }
    c->IntersectClip(g);
    // only the cells the part being painted touches; a cell's drawing may reach its lines around it
    platform::WinHost *host = Host();
    // Wide enough to include the cell's own lines and one pixel more, so a cell is redrawn when
    // only its line lies in the part being refreshed.
    const int margin = std::max(1, gridLineWidth_) + 1;
    for (int r : rows)
    {
        for (int col : cols)
        {
            const TRect cell = CellRect(col, r);
            if (cell.Width() <= 0 || cell.Height() <= 0)
                continue;
            if (host && !host->Painting(TRect(cell.Left - margin, cell.Top - margin, cell.Right + margin,
                                              cell.Bottom + margin)))
                continue;
            const bool fixed = col < fixedCols_ || r < fixedRows_;
            TGridDrawState st;
            // With goRowSelect every scrolling cell of the current row counts as selected, but
            // only the one in col_ can get gdFocused.
            const bool current = !fixed && r == row_ && (col == col_ || options_.Contains(goRowSelect));
            if (fixed)
                st.Include(gdFixed);
            if (current)
                st.Include(gdSelected);
            if (current && focused && col == col_)
                st.Include(gdFocused);
            // Set anew for each cell, since the highlight below or a handler in DrawCell may have
            // changed the font or brush for the previous one.
            c->Font()->Assign(Font());
            c->Brush()->SetStyle(bsSolid);
            // The focused current cell keeps its normal background and is marked by the focus
            // rectangle alone, unless goDrawFocusSelected or goRowSelect asks for the highlight.
            // Without focus the current cell is highlighted.
            const bool highlight = current && (!focused || options_.Contains(goDrawFocusSelected) ||
                                               options_.Contains(goRowSelect) || col != col_);
            if (fixed)
                c->Brush()->SetColor(fixedColor_);
            else if (highlight)
            {
                c->Brush()->SetColor(clHighlight);
                c->Font()->SetColor(clHighlightText);
            }
            else
                c->Brush()->SetColor(Color());
            // With default drawing off, the brush and font are still prepared, but the background
            // is left for DrawCell to fill.
            if (defaultDrawing_ && fixed && drawingStyle_ == gdsGradient)
                FillGradient(c, cell, gradientStart_, gradientEnd_);
            else if (defaultDrawing_)
                c->FillRect(cell);
            DrawCell(col, r, cell, st);
            // Drawn after DrawCell so that the raised edge lies on top of the cell's content.
            // Gradient cells go without it.
            if (defaultDrawing_ && fixed && drawingStyle_ != gdsGradient)
            {
                TRect e = cell;
                DrawEdge(c, e, BDR_RAISEDINNER, BF_RECT);
            }
            if (defaultDrawing_ && st.Contains(gdFocused) && !options_.Contains(goRowSelect))
                c->DrawFocusRect(cell);
            // grid lines right of and below the cell
            if (gridLineWidth_ > 0)
            {
                const bool vert = options_.Contains(fixed ? goFixedVertLine : goVertLine);
                const bool horz = options_.Contains(fixed ? goFixedHorzLine : goHorzLine);
                c->Brush()->SetColor(fixed ? clBlack : clSilver);
                // The vertical line also covers the corner below the cell, so crossing lines leave
                // no gap when only one direction is switched on.
                if (vert)
                    c->FillRect(TRect(cell.Right, cell.Top, cell.Right + gridLineWidth_, cell.Bottom + gridLineWidth_));
                if (horz)
                    c->FillRect(
                        TRect(cell.Left, cell.Bottom, cell.Right + gridLineWidth_, cell.Bottom + gridLineWidth_));
            }
        }
    }
}

// ---- mouse and keys

bool TCustomGrid::BarClick(int X, int Y)
{
    for (bool horizontal : {false, true})
    {
        if (!(horizontal ? HorzBarShown() : VertBarShown()))
            continue;
        const TScrollBarParts parts = BarParts(horizontal);
        // The hit test returns a negative value off the bar and otherwise a scroll code. The
        // caller uses the result to decide whether the press is still free for a cell.
        const int hit = ScrollBarHit(parts, !horizontal, TPoint(X, Y));
        if (hit < 0)
            continue;
        if (hit == SB_THUMBTRACK)
        {
            thumbBar_ = horizontal ? 2 : 1;
            // Remembers where inside the thumb it was grabbed; MouseMove subtracts this, so the
            // thumb does not jump to put its edge under the pointer.
            thumbGrab_ = horizontal ? X - parts.Thumb.Left : Y - parts.Thumb.Top;
            return true;
        }
        const int page = std::max(1, horizontal ? VisibleColCount() : VisibleRowCount());
        const int step = hit == SB_LINEUP     ? -1
                         : hit == SB_LINEDOWN ? 1
                         : hit == SB_PAGEUP   ? -page
                         : hit == SB_PAGEDOWN ? page
                                              : 0;
        if (horizontal)
            SetLeftCol(leftCol_ + step);
        else
            VertScrollBy(hit);
        return true;
    }
    return false;
}

int TCustomGrid::SizingColumnAt(int X, int Y) const
{
    if (!options_.Contains(goColSizing))
        return -1;
    const TRect g = GridRect();
    // Only the fixed rows offer resizing. Without fixed rows this equals g.Top and the test below
    // rejects every point.
    const int fixedBottom = g.Top + Axis{rowHeights_, fixedRows_, topRow_, gridLineWidth_}.FixedExtent();
    if (Y < g.Top || Y >= fixedBottom)
        return -1;
    // a column's right line, within 3 pixels either side
    for (int i = 0; i < ColCount(); ++i)
    {
        const int left = ColLeft(i);
        if (left < 0)
            continue;
        if (left >= g.Right)
            break;
        // A column at 2 with width 64 has its line at 66 and reacts from 63 to 69. When columns
        // are so narrow that two lines are in reach, the lower index wins.
        const int line = left + colWidths_[std::size_t(i)];
        if (std::abs(X - line) <= 3)
            return i;
    }
    return -1;
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && !Shift.Contains(ssDouble))
    {
        // The grid does not take the focus from its own editor, since that would run the editor's
        // exit handling on a press meant for the grid.
        if (CanFocus() && !Focused() && !(inplace_ && inplace_->Focused()))
            SetFocus();
        // Tested before the bars and the cells because the resize zone overlaps the titles, where
        // the press would otherwise start a column drag.
        const int sizing = SizingColumnAt(X, Y);
        if (sizing >= 0)
        {
            if (editorMode_)
                HideEditor();
            sizeCol_ = sizing;
            sizeStartX_ = X;
            sizeStartW_ = colWidths_[std::size_t(sizing)];
        }
        else if (!BarClick(X, Y))
        {
            const TGridCoord cell = MouseCoord(X, Y);
            if (cell.X >= fixedCols_ && cell.Y >= 0 && cell.Y < fixedRows_ && options_.Contains(goColMoving))
            {
                // a press on a title: a drag once the mouse moves, else a plain press
                titlePressed_ = true;
                moveFrom_ = moveTo_ = cell.X;
                pressX_ = X;
                pressY_ = Y;
            }
            else if (cell.X >= fixedCols_ && cell.Y >= fixedRows_)
            {
                // Read before FocusCell, which makes the pressed cell the current one; afterwards
                // the comparison would be true whenever the move was accepted.
                const bool same = cell.X == col_ && cell.Y == row_;
                FocusCell(cell.X, cell.Y);
                // a second press on the current cell opens its editor
                if (same && options_.Contains(goEditing) && !editorMode_)
                    ShowEditor();
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

// The modes set by MouseDown are checked in order: bar thumb, column resize, title drag, then
// plain selection by dragging. The first three return early so that the current cell does not move
// with them.
void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    if (thumbBar_ != 0)
    {
        // the position follows the thumb's place in the track
        const bool horizontal = thumbBar_ == 2;
        const TScrollBarParts parts = BarParts(horizontal);
        int range = 0, page = 0, pos = 0;
        if (horizontal)
            range = ColCount() - fixedCols_ - VisibleColCount();
        else
            VertScrollInfo(range, page, pos);
        const int start = horizontal ? parts.Less.Right : parts.Less.Bottom;
        // The pixels the thumb can travel, which is the track length less the thumb's own size.
        const int free =
            (horizontal ? parts.More.Left - parts.Thumb.Width() : parts.More.Top - parts.Thumb.Height()) - start;
        const int at = (horizontal ? X : Y) - thumbGrab_ - start;
        // Maps the thumb's place to a scroll position, rounded to the nearest. With range 90, free
        // 180 and at 45, (4050 + 90) / 180 gives 23. The product is taken in 64 bits so that a
        // large row count cannot overflow it, and a pointer beyond the track is clamped to an end.
        const int to =
            range > 0 && free > 0 ? std::clamp(int((std::int64_t(at) * range + free / 2) / free), 0, range) : 0;
        if (horizontal)
            SetLeftCol(fixedCols_ + to);
        else
            VertScrollTo(to);
        TCustomControl::MouseMove(Shift, X, Y);
        return;
    }
    if (sizeCol_ >= 0)
    {
        // Computed from the width and pointer at the press, so rounding or clamping never adds up:
        // 64 pressed at 100 and dragged to 130 gives 94. The minimum of 1 keeps the column from
        // vanishing under the pointer.
        SetColWidths(sizeCol_, std::max(1, sizeStartW_ + X - sizeStartX_));
        TCustomControl::MouseMove(Shift, X, Y);
        return;
    }
    // The press becomes a drag after more than 3 pixels of movement. BeginColumnDrag may refuse or
    // change both indices through its references. It is asked once per press, as titlePressed_ is
    // cleared either way.
    if (titlePressed_ && !moving_ && (std::abs(X - pressX_) > 3 || std::abs(Y - pressY_) > 3))
    {
        int origin = moveFrom_, dest = moveFrom_;
        if (BeginColumnDrag(origin, dest, TPoint(pressX_, pressY_)))
        {
            moving_ = true;
            moveFrom_ = origin;
            moveTo_ = dest;
            cursorBeforeMove_ = Cursor();
            SetCursor(crDrag);
        }
        titlePressed_ = false;
    }
    if (moving_)
    {
        const TRect g = GridRect();
        // A pointer outside the grid counts as being on its nearest edge, and one past the last
        // column as on the last column. Fixed columns cannot be a target.
        int c = Axis{colWidths_, fixedCols_, leftCol_, gridLineWidth_}.At(std::clamp(X, g.Left, g.Right - 1) - g.Left);
        if (c < 0)
            c = ColCount() - 1;
        c = std::max(c, fixedCols_);
        int origin = moveFrom_;
        // On refusal the previous target stays in moveTo_. The hook may also change c to steer the
        // drop elsewhere.
        if (CheckColumnDrag(origin, c, TPoint(X, Y)))
            moveTo_ = c;
        TCustomControl::MouseMove(Shift, X, Y);
        return;
    }
    // dragging with the left button moves the current cell along
    if (Shift.Contains(ssLeft) && !titlePressed_)
    {
        const TGridCoord cell = MouseCoord(X, Y);
        // Passes false so that a drag across cells does not raise Click for each of them. A point
        // outside the cells gives -1 and fails these tests.
        if (cell.X >= fixedCols_ && cell.Y >= fixedRows_ && (cell.X != col_ || cell.Y != row_))
            MoveCurrent(cell.X, cell.Y, false);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft)
    {
        thumbBar_ = 0;
        if (sizeCol_ >= 0)
            sizeCol_ = -1;
        titlePressed_ = false;
        if (moving_)
        {
            moving_ = false;
            SetCursor(cursorBeforeMove_);
            int origin = moveFrom_, dest = moveTo_;
            // The indices are checked again because the hook receives them by reference and may
            // have changed them.
            if (EndColumnDrag(origin, dest, TPoint(X, Y)) && origin != dest && origin >= fixedCols_ &&
                dest >= fixedCols_)
                MoveColumn(origin, dest);
        }
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

bool TCustomGrid::BeginColumnDrag(int &, int &, const TPoint &)
{
    return true;
}

bool TCustomGrid::CheckColumnDrag(int &, int &, const TPoint &)
{
    return true;
}

bool TCustomGrid::EndColumnDrag(int &, int &, const TPoint &)
{
    return true;
}

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex)
{
    CheckIndex(FromIndex, ColCount());
    CheckIndex(ToIndex, ColCount());
    if (FromIndex == ToIndex)
        return;
    // Closing the editor writes its text to the old column index, so it has to happen before the
    // columns shift.
    if (editorMode_)
        HideEditor();
    const int w = colWidths_[std::size_t(FromIndex)];
    colWidths_.erase(colWidths_.begin() + FromIndex);
    // ToIndex is the column's final place, since it is inserted after the removal. Moving 1 to 3
    // in A B C D gives A C D B.
    colWidths_.insert(colWidths_.begin() + ToIndex, w);
    // the current column moves with its data
    if (col_ == FromIndex)
        col_ = ToIndex;
    else if (FromIndex < col_ && ToIndex >= col_)
        --col_;
    else if (FromIndex > col_ && ToIndex <= col_)
        ++col_;
    // Lets a subclass reorder its own data the same way, before the grid is repainted.
    ColumnMoved(FromIndex, ToIndex);
    Invalidate();
}

// ---- the in-place editor

TInplaceEdit *TCustomGrid::CreateEditor()
{
    return new TInplaceEdit(this);
}

void TCustomGrid::EditorStyle(TInplaceEdit *Editor)
{
    Editor->SetFont(Font());
    Editor->SetColor(Color());
}

bool TCustomGrid::CanEditShow()
{
    return options_.Contains(goEditing) && !options_.Contains(goRowSelect) && col_ >= fixedCols_ && row_ >= fixedRows_;
}

void TCustomGrid::PlaceEditor()
{
    if (!inplace_ || !editorMode_)
        return;
    const TRect r = CellRect(col_, row_);
    // The editor is only hidden when its cell is scrolled out. editorMode_ stays set, so it
    // reappears with its text once the cell is back in view.
    if (r.Width() <= 0 || r.Height() <= 0)
        inplace_->SetVisible(false);
    else
    {
        inplace_->Move(r);
        inplace_->SetVisible(true);
    }
}

void TCustomGrid::ShowEditor()
{
    if (!CanEditShow())
        return;
    if (!inplace_)
    {
        // Created on first use and then reused for all cells. It is made invisible before it gets
        // its parent, so it does not show up at a stale place before PlaceEditor has run.
        inplace_ = CreateEditor();
        inplace_->grid_ = this;
        inplace_->SetVisible(false);
        inplace_->SetParent(this);
        inplace_->FreeNotification(this);
    }
    // Sampled before anything changes. The editor takes the focus only if the grid or the editor
    // had it, so opening it from code does not pull the focus away from another control.
    const bool hadFocus = Focused() || inplace_->Focused();
    editorMode_ = true;
    inplaceCol_ = col_;
    inplaceRow_ = row_;
    inplace_->UpdateContents();
    PlaceEditor();
    if (hadFocus && inplace_->CanFocus())
        inplace_->SetFocus();
    inplace_->SelectAll();
}

void TCustomGrid::ShowEditorChar(char16_t Ch)
{
    ShowEditor();
    if (!editorMode_ || !inplace_)
        return;
    // the typed character replaces the text, as a typed key over a selection does
    inplace_->SelectAll();
    inplace_->Perform(WM_CHAR, Ch, 0);
}

void TCustomGrid::HideEditor()
{
    if (!editorMode_)
        return;
    const bool hadFocus = inplace_ && inplace_->Focused();
    // Needs inplaceCol_ and inplaceRow_, so it comes before they are set to -1. The focus state is
    // likewise read before the editor is hidden, and the focus then returns to the grid.
    UpdateText();
    editorMode_ = false;
    inplaceCol_ = inplaceRow_ = -1;
    if (inplace_)
        inplace_->SetVisible(false);
    if (hadFocus && CanFocus())
        SetFocus();
}

void TCustomGrid::SetEditorMode(bool v)
{
    if (v)
        ShowEditor();
    else if (!options_.Contains(goAlwaysShowEditor))
        HideEditor();
}

void TCustomGrid::UpdateText()
{
    // Writes to the cell the editor was loaded from, which can differ from col_ and row_ during a
    // move. An index of -1 blocks the write; TInplaceEdit::UpdateContents uses that while it
    // loads.
    if (inplace_ && inplaceCol_ >= 0 && inplaceRow_ >= 0)
        SetEditText(inplaceCol_, inplaceRow_, inplace_->Text());
}

// Reloads the open editor from the current cell without writing its text back first, for use after
// the cell's content has changed underneath it.
void TCustomGrid::InvalidateEditor()
{
    if (inplace_ && editorMode_)
    {
        inplaceCol_ = col_;
        inplaceRow_ = row_;
        inplace_->UpdateContents();
        PlaceEditor();
    }
}

void TCustomGrid::KeyPress(char16_t &Key)
{
    TCustomControl::KeyPress(Key);
    // typed while the editor shows (its focus came late): the character is the editor's
    if (editorMode_ && !editorKey_ && inplace_ && inplace_->Visible() && (Key >= 32 || Key == 8))
    {
        const char16_t ch = Key;
        Key = 0;
        inplace_->Perform(WM_CHAR, ch, 0);
        return;
    }
    // Enter toggles the editor and is consumed. With goAlwaysShowEditor it passes on unchanged,
    // and TInplaceEdit::KeyPress uses it to toggle the selection.
    if (Key == u'\r' && !options_.Contains(goAlwaysShowEditor))
    {
        if (editorMode_)
            HideEditor();
        else if (options_.Contains(goEditing))
            ShowEditor();
        Key = 0;
        return;
    }
    // Typing a printable character on a cell opens the editor and starts the new text with that
    // character. A key the base handler has set to 0 fails this test.
    if (Key >= 32 && options_.Contains(goEditing) && !editorMode_ && CanEditShow())
    {
        const char16_t ch = Key;
        Key = 0;
        ShowEditorChar(ch);
    }
}

void TCustomGrid::DoExit()
{
    TCustomControl::DoExit();
}

void TCustomGrid::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    if (ColCount() <= fixedCols_ || RowCount() <= fixedRows_)
        return;
    const int lastC = ColCount() - 1, lastR = RowCount() - 1;
    int c = col_, r = row_;
    const bool ctrl = Shift.Contains(ssCtrl);
    switch (Key)
    {
    case VK_LEFT:
        c = std::max(fixedCols_, c - 1);
        break;
    case VK_RIGHT:
        c = std::min(lastC, c + 1);
        break;
    case VK_UP:
        r = std::max(fixedRows_, r - 1);
        break;
    case VK_DOWN:
        r = std::min(lastR, r + 1);
        break;
    case VK_PRIOR:
        // Moves by the number of whole rows in view, at least one, and stops at the first
        // scrolling row.
        r = std::max(fixedRows_, r - std::max(1, VisibleRowCount()));
        break;
    case VK_NEXT:
        r = std::min(lastR, r + std::max(1, VisibleRowCount()));
        break;
    case VK_HOME:
        if (ctrl)
            r = fixedRows_;
        c = fixedCols_;
        break;
    case VK_END:
        if (ctrl)
            r = lastR;
        c = lastC;
        break;
    case VK_F2:
        if (options_.Contains(goEditing))
            ShowEditor();
        Key = 0;
        return;
    case VK_ESCAPE:
        if (editorMode_ && !options_.Contains(goAlwaysShowEditor))
        {
            // the typed text is dropped
            editorMode_ = false;
            inplaceCol_ = inplaceRow_ = -1;
            if (inplace_)
                inplace_->SetVisible(false);
            if (CanFocus())
                SetFocus();
            Key = 0;
        }
        return;
    case VK_TAB:
        if (!options_.Contains(goTabs))
            return;
        if (Shift.Contains(ssShift))
        {
            // Tab runs through the scrolling cells row by row and wraps at both ends. In a 5 by 5
            // grid with one fixed row and column, Tab at (4, 4) goes to (1, 1) and Shift+Tab goes
            // back.
            if (--c < fixedCols_)
            {
                c = lastC;
                r = r > fixedRows_ ? r - 1 : lastR;
            }
        }
        else if (++c > lastC)
        {
            c = fixedCols_;
            r = r < lastR ? r + 1 : fixedRows_;
        }
        break;
    default:
        return;
    }
    if (c != col_ || r != row_)
        FocusCell(c, r);
    // A navigation key is consumed even when the cell is already at the edge and nothing moved.
    // Keys not handled above leave through the default case untouched.
    Key = 0;
}

void TCustomGrid::Resize()
{
    // The scroll position is corrected first, because the editor's rectangle depends on it.
    ClampTopLeft();
    PlaceEditor();
    TCustomControl::Resize();
}

void TCustomGrid::DefaultHandler(TMessage &m)
{
    if (m.Msg == WM_GETDLGCODE)
    {
        // Claims arrows and characters for the grid. Tab is claimed only with goTabs; otherwise it
        // stays available for moving between controls.
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (options_.Contains(goTabs) ? DLGC_WANTTAB : 0);
        return;
    }
    if (m.Msg == WM_MOUSEWHEEL)
    {
        // the wheel moves the current row, as the arrow keys do
        const int steps = std::int16_t(m.WParamHi()) / 120;
        if (steps != 0 && RowCount() > fixedRows_)
            FocusCell(col_, std::clamp(row_ - steps, fixedRows_, RowCount() - 1));
        m.Result = 1;
        return;
    }
    // The current cell looks different with and without focus, so it needs repainting on both
    // messages.
    if (m.Msg == CM_ENTER || m.Msg == CM_EXIT)
        InvalidateFocus();
    TCustomControl::DefaultHandler(m);
}

void TCustomGrid::DefineProperties(std::vector<TPropInfo> &list) const
{
    TCustomControl::DefineProperties(list);
    // Colours travel as 64-bit integers. A system colour such as clWindow is negative as a TColor
    // (-16777211), and the cast back restores the same value.
    list.push_back({QStringLiteral("Color"),
                    [](const TComponent *c)
                    { return Variant(static_cast<long long>(static_cast<const TCustomGrid *>(c)->Color())); },
                    [](TComponent *c, const Variant &v)
                    { static_cast<TCustomGrid *>(c)->SetColor(TColor(v.AsInt64())); }});
    list.push_back({QStringLiteral("FixedColor"),
                    [](const TComponent *c)
                    { return Variant(static_cast<long long>(static_cast<const TCustomGrid *>(c)->FixedColor())); },
                    [](TComponent *c, const Variant &v)
                    { static_cast<TCustomGrid *>(c)->SetFixedColor(TColor(v.AsInt64())); }});
}

// ---- draw grid

void TDrawGrid::DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    if (OnDrawCell)
        OnDrawCell(this, ACol, ARow, ARect, AState);
}

bool TDrawGrid::SelectCell(int ACol, int ARow)
{
    // Without a handler every cell may be selected; a handler refuses by clearing the flag.
    bool can = true;
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, can);
    return can;
}

void TDrawGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    if (OnColumnMoved)
        OnColumnMoved(this, FromIndex, ToIndex);
}

String TDrawGrid::GetEditText(int ACol, int ARow)
{
    String v;
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, v);
    return v;
}

String TDrawGrid::GetEditMask(int ACol, int ARow)
{
    String v;
    if (OnGetEditMask)
        OnGetEditMask(this, ACol, ARow, v);
    return v;
}

void TDrawGrid::SetEditText(int ACol, int ARow, const String &Value)
{
    if (OnSetEditText)
        OnSetEditText(this, ACol, ARow, Value);
}

// ---- string grid

TStringGrid::TStringGrid(TComponent *AOwner) : TDrawGrid(AOwner)
{
    // The base constructor cannot reach this class's SizeChanged, so the storage is sized here to
    // match the initial columns and rows. The arguments are not used.
    SizeChanged(0, 0);
}

TStringGrid::~TStringGrid() = default;

void TStringGrid::SizeChanged(int, int)
{
    // Stored by row, then column. Shrinking discards the text that falls outside, and growing
    // again brings back empty cells.
    cells_.resize(std::size_t(RowCount()));
    for (auto &row : cells_)
        row.resize(std::size_t(ColCount()));
}

String TStringGrid::Cells(int ACol, int ARow) const
{
    // Unlike ColWidths and RowHeights, a bad index here does not throw: reading gives an empty
    // string and SetCells ignores the write.
    if (ARow < 0 || ARow >= int(cells_.size()) || ACol < 0 || ACol >= int(cells_[std::size_t(ARow)].size()))
        return String();
    return cells_[std::size_t(ARow)][std::size_t(ACol)];
}

void TStringGrid::SetCells(int ACol, int ARow, const String &v)
{
    if (ARow < 0 || ARow >= int(cells_.size()) || ACol < 0 || ACol >= int(cells_[std::size_t(ARow)].size()))
        return;
    cells_[std::size_t(ARow)][std::size_t(ACol)] = v;
    const TRect r = CellRect(ACol, ARow);
    if (r.Width() > 0)
        Invalidate();
}

void TStringGrid::DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    if (DefaultDrawing())
    {
        TCanvas *c = Canvas();
        // The brush and font were prepared by Paint for the cell's state. The event handler runs
        // afterwards, so it can draw over the text.
        c->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Cells(ACol, ARow));
    }
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

void TStringGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    for (auto &row : cells_)
    {
        // Copied before the erase, which would otherwise destroy it. The steps mirror MoveColumn,
        // so each text stays with its column's width.
        String v = row[std::size_t(FromIndex)];
        row.erase(row.begin() + FromIndex);
        row.insert(row.begin() + ToIndex, v);
    }
    TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

String TStringGrid::GetEditText(int ACol, int ARow)
{
    // The stored text is the starting value, which a handler may replace for editing.
    String v = Cells(ACol, ARow);
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, v);
    return v;
}

void TStringGrid::SetEditText(int ACol, int ARow, const String &Value)
{
    // Stored before the event, so a handler that reads Cells already sees the new value.
    SetCells(ACol, ARow, Value);
    TDrawGrid::SetEditText(ACol, ARow, Value);
}

// ---- in-place editors

TInplaceEdit::TInplaceEdit(TComponent *AOwner) : TCustomMaskEdit(AOwner)
{
    // Null when the owner is not a grid; the methods below then fall back to plain edit behaviour
    // or do nothing.
    grid_ = dynamic_cast<TCustomGrid *>(AOwner);
    SetBorderStyle(bsNone);
    SetTabStop(false);
    SetAutoSelect(false);
    SetParentColor(false);
}

void TInplaceEdit::UpdateContents()
{
    if (!grid_)
        return;
    const int c = grid_->Col(), r = grid_->Row();
    grid_->inplaceCol_ = -1; // no write-back while the text is set from the grid
    SetEditMask(grid_->GetEditMask(c, r));
    SetMaxLength(grid_->GetEditLimit());
    SetText(grid_->GetEditText(c, r));
    // Loading a cell is not an edit by the user. The cell indices are restored only after this,
    // which makes later changes write back again.
    SetModified(false);
    grid_->inplaceCol_ = c;
    grid_->inplaceRow_ = r;
    grid_->EditorStyle(this);
}

void TInplaceEdit::Move(const TRect &Loc)
{
    SetBounds(Loc.Left, Loc.Top, Loc.Width(), Loc.Height());
    BringToFront();
}

void TInplaceEdit::Deselect()
{
    SetSelStart(Text().size());
    SetSelLength(0);
}

void TInplaceEdit::SendToParent(std::uint16_t &Key, TShiftState Shift)
{
    if (grid_)
        grid_->KeyDown(Key, Shift);
    // Cleared whatever the grid did with the key, so that the editor does not act on it as well.
    Key = 0;
}

void TInplaceEdit::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    if (!grid_)
    {
        TCustomMaskEdit::KeyDown(Key, Shift);
        return;
    }
    const bool forward = grid_->Options().Contains(goAlwaysShowEditor);
    const int len = Text().size();
    // The caret counts as at the left edge when nothing or the whole text is selected. With "abc"
    // fully selected both sides are true, so under goAlwaysShowEditor either arrow leaves the
    // cell, while a caret in the middle keeps the arrows in the text.
    const bool leftSide = SelStart() == 0 && (SelLength() == 0 || SelLength() == len);
    const bool rightSide = SelStart() + SelLength() >= len;
    switch (Key)
    {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_ESCAPE:
        SendToParent(Key, Shift);
        return;
    case VK_INSERT:
        if (Shift.Empty())
        {
            SendToParent(Key, Shift);
            return;
        }
        break;
    case VK_LEFT:
    case VK_HOME:
        if (forward && leftSide)
        {
            SendToParent(Key, Shift);
            return;
        }
        break;
    case VK_RIGHT:
    case VK_END:
        if (forward && rightSide)
        {
            SendToParent(Key, Shift);
            return;
        }
        break;
    case VK_TAB:
        if (!Shift.Contains(ssAlt) && grid_->Options().Contains(goTabs))
        {
            SendToParent(Key, Shift);
            return;
        }
        break;
    case VK_DELETE:
        if (Shift.Contains(ssCtrl))
        {
            SendToParent(Key, Shift);
            return;
        }
        // Delete changes the text without passing through KeyPress, so the permission to modify
        // has to be checked here too.
        if (!grid_->CanEditModify())
        {
            Key = 0;
            return;
        }
        break;
    default:
        break;
    }
    // keys the editor keeps: the grid's handler sees them first (the others reached it through the grid)
    if (grid_->OnKeyDown)
    {
        grid_->OnKeyDown(grid_, Key, Shift);
        if (Key == 0)
            return;
    }
    TCustomMaskEdit::KeyDown(Key, Shift);
}

void TInplaceEdit::KeyPress(char16_t &Key)
{
    if (!grid_)
    {
        TCustomMaskEdit::KeyPress(Key);
        return;
    }
    // Tells the grid that the key came from the editor, so it does not send it back. The flag must
    // be reset even if a handler throws, or the grid would stop forwarding typed keys; hence the
    // catch and rethrow.
    grid_->editorKey_ = true;
    try
    {
        grid_->KeyPress(Key);
    }
    catch (...)
    {
        grid_->editorKey_ = false;
        throw;
    }
    grid_->editorKey_ = false;
    if (Key >= 32 && !grid_->CanEditAcceptKey(Key))
        Key = 0;
    switch (Key)
    {
    case 9:
    case 27:
        Key = 0;
        break;
    // Enter arrives here when the grid did not consume it, as under goAlwaysShowEditor. It
    // switches between everything selected and a caret at the end.
    case 13:
        if (SelStart() == 0 && SelLength() == Text().size())
            Deselect();
        else
            SelectAll();
        Key = 0;
        break;
    // Backspace, Ctrl+V and Ctrl+X arrive as control characters below 32, so they need their own
    // check for a cell that may not be modified.
    case 8:
    case 22:
    case 24:
        if (!grid_->CanEditModify())
            Key = 0;
        break;
    default:
        if (Key >= 32 && !grid_->CanEditModify())
            Key = 0;
        break;
    }
    if (Key != 0)
        TCustomMaskEdit::KeyPress(Key);
}

void TInplaceEdit::Change()
{
    TCustomMaskEdit::Change();
    // the grid follows every change of the text
    if (grid_ && grid_->inplace_ == this)
        grid_->UpdateText();
}

void TInplaceEdit::DoExit()
{
    TCustomMaskEdit::DoExit();
    if (grid_)
        grid_->EditorExit(this);
}

void TInplaceEdit::DefaultHandler(TMessage &Message)
{
    if (Message.Msg == WM_GETDLGCODE)
    {
        Message.Result =
            DLGC_WANTARROWS | DLGC_WANTCHARS | (grid_ && grid_->Options().Contains(goTabs) ? DLGC_WANTTAB : 0);
        return;
    }
    TCustomMaskEdit::DefaultHandler(Message);
}

namespace
{
// The drop-down list of a pick-list editor: it never takes the focus; a click on an item chooses it
class PickListBox : public TCustomListBox
{
public:
    PickListBox(TInplaceEditList *editor) : TCustomListBox(editor), editor_(editor)
    {
        // Taking the focus would make the editor exit, and TInplaceEditList::DoExit closes the
        // list without accepting the choice.
        takesFocusOnClick_ = false;
        SetTabStop(false);
        SetVisible(false);
    }

protected:
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        TCustomListBox::MouseUp(Button, Shift, X, Y);
        // A release outside the items closes the list without a choice. The base handler runs
        // first, as CloseUp reads the list's ItemIndex and not the mouse position.
        if (Button == mbLeft)
            editor_->CloseUp(ItemAtPos(TPoint(X, Y), true) >= 0);
    }

private:
    TInplaceEditList *editor_;
};
} // namespace

TInplaceEditList::TInplaceEditList(TComponent *AOwner) : TInplaceEdit(AOwner) {}

TInplaceEditList::~TInplaceEditList() = default;

void TInplaceEditList::SetEditStyle(TEditStyle v)
{
    if (v == editStyle_)
        return;
    // A list opened under the old style is closed without accepting. The edit area depends on the
    // style, hence the bounds update.
    if (listVisible_)
        CloseUp(false);
    editStyle_ = v;
    BoundsChanged();
    Invalidate();
}

void TInplaceEditList::SetButtonWidth(int v)
{
    buttonWidth_ = std::max(0, v);
    BoundsChanged();
    Invalidate();
}

TRect TInplaceEditList::ButtonRect() const
{
    if (editStyle_ == esSimple)
        return TRect();
    return TRect(Width() - buttonWidth_, 0, Width(), Height());
}

TRect TInplaceEditList::EditRect() const
{
    TRect r = TInplaceEdit::EditRect();
    // Keeps text out from under the button, and never lets the right edge fall left of the left
    // one when the control is narrower than the button.
    if (editStyle_ != esSimple)
        r.Right = std::max(r.Left, std::min(r.Right, Width() - buttonWidth_));
    return r;
}

void TInplaceEditList::Notification(TComponent *AComponent, TOperation Operation)
{
    TInplaceEdit::Notification(AComponent, Operation);
    // The list is parented to the form while in use and may be destroyed with it, so the pointer
    // and the open state are dropped here.
    if (Operation == opRemove && AComponent == pickList_)
    {
        pickList_ = nullptr;
        listVisible_ = false;
    }
}

TCustomListBox *TInplaceEditList::PickList()
{
    if (!pickList_)
        pickList_ = new PickListBox(this);
    return pickList_;
}

void TInplaceEditList::UpdateContents()
{
    if (listVisible_)
        CloseUp(false);
    // The list is reused for all cells, so its items have to be asked for again after each load.
    // The cell's style is applied before its text is loaded.
    pickListLoaded_ = false;
    if (Grid())
        SetEditStyle(Grid()->GetEditStyle(Grid()->Col(), Grid()->Row()));
    TInplaceEdit::UpdateContents();
}

void TInplaceEditList::DoGetPickListItems()
{
    if (pickListLoaded_)
        return;
    if (OnGetPickListItems && Grid())
        OnGetPickListItems(Grid()->Col(), Grid()->Row(), PickList()->Items());
    // An empty result does not count as loaded, so the handler is asked again on the next
    // drop-down.
    pickListLoaded_ = PickList()->Items()->Count() > 0;
}

void TInplaceEditList::DropDown()
{
    if (listVisible_ || editStyle_ != esPickList)
        return;
    DoGetPickListItems();
    TCustomListBox *list = PickList();
    TCustomForm *form = GetParentForm();
    if (!form)
        return;
    // The form is the parent so that the list can extend past the edges of the cell and the grid;
    // its position is therefore converted through screen coordinates.
    list->SetParent(form);
    list->SetFont(Font());
    // Shows at least one row and at most dropDownRows_. With a limit of 8, 20 items of height 16
    // give a list 8 * 16 + 4 = 132 pixels high.
    const int n = std::clamp(list->Items()->Count(), 1, dropDownRows_);
    const TPoint below = form->ScreenToClient(ClientToScreen(TPoint(0, Height())));
    list->SetBounds(below.X, below.Y, Width(), n * list->ItemHeight() + 4);
    // Preselects the item equal to the current text, or none when the text is not in the list.
    list->SetItemIndex(list->Items()->IndexOf(Text()));
    list->SetVisible(true);
    list->BringToFront();
    listVisible_ = true;
    Invalidate();
}

void TInplaceEditList::CloseUp(bool Accept)
{
    if (!listVisible_)
        return;
    // Cleared first, so a nested call that arrives while the list is being hidden returns at once.
    listVisible_ = false;
    pressed_ = false;
    TCustomListBox *list = PickList();
    const int i = list->ItemIndex();
    list->SetVisible(false);
    Invalidate();
    if (Accept && i >= 0 && i < list->Items()->Count() && Grid() && Grid()->CanEditModify())
    {
        const String v = list->Items()->Strings(i);
        // Choosing the item that is already shown does not mark the text as modified. A new text
        // reaches the grid through Change.
        if (v != Text())
        {
            SetText(v);
            SetModified(true);
        }
        SelectAll();
    }
}

void TInplaceEditList::DoEditButtonClick()
{
    if (OnEditButtonClick)
        OnEditButtonClick(Grid());
}

void TInplaceEditList::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    // Only the exact combination Ctrl+Enter counts; any further modifier leaves the key to the
    // normal handling.
    if (editStyle_ == esEllipsis && Key == VK_RETURN && Shift == TShiftState{ssCtrl})
    {
        DoEditButtonClick();
        Key = 0;
        return;
    }
    if (editStyle_ == esPickList)
    {
        // Alt with an arrow opens the list or closes it accepting the marked item. It is tested
        // first so that, with the list open, the same arrows without Alt move the mark.
        if ((Key == VK_DOWN || Key == VK_UP) && Shift.Contains(ssAlt))
        {
            if (listVisible_)
                CloseUp(true);
            else
                DropDown();
            Key = 0;
            return;
        }
        if (listVisible_)
        {
            TCustomListBox *list = PickList();
            const int n = list->Items()->Count();
            switch (Key)
            {
            case VK_DOWN:
                list->SetItemIndex(std::min(n - 1, list->ItemIndex() + 1));
                Key = 0;
                return;
            case VK_UP:
                list->SetItemIndex(std::max(0, list->ItemIndex() - 1));
                Key = 0;
                return;
            case VK_RETURN:
                CloseUp(true);
                Key = 0;
                return;
            case VK_ESCAPE:
                CloseUp(false);
                Key = 0;
                return;
            default:
                break;
            }
        }
    }
    TInplaceEdit::KeyDown(Key, Shift);
}

void TInplaceEditList::KeyPress(char16_t &Key)
{
    // Enter and Escape close an open list (their key-down did it)
    if (listVisible_ && (Key == 13 || Key == 27))
    {
        Key = 0;
        return;
    }
    TInplaceEdit::KeyPress(Key);
}

void TInplaceEditList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && editStyle_ != esSimple && ButtonRect().Contains(TPoint(X, Y)))
    {
        if (listVisible_)
            CloseUp(false);
        else
        {
            pressed_ = true;
            Invalidate();
            if (editStyle_ == esPickList)
                DropDown();
        }
    }
    TInplaceEdit::MouseDown(Button, Shift, X, Y);
}

void TInplaceEditList::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // While a list is open pressed_ stays set, and CloseUp clears it. For the ellipsis style the
    // click counts only if both press and release are on the button. The flag is cleared before
    // the handler runs.
    const bool wasPressed = pressed_ && !listVisible_;
    if (!listVisible_)
        pressed_ = false;
    Invalidate();
    if (Button == mbLeft && wasPressed && editStyle_ == esEllipsis && ButtonRect().Contains(TPoint(X, Y)))
        DoEditButtonClick();
    TInplaceEdit::MouseUp(Button, Shift, X, Y);
}

void TInplaceEditList::DoExit()
{
    if (listVisible_)
        CloseUp(false);
    TInplaceEdit::DoExit();
}

void TInplaceEditList::PaintButton(TCanvas *C, const TRect &R, bool Down)
{
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(R);
    TRect e = R;
    DrawEdge(C, e, Down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    C->Brush()->SetColor(clBlack);
    C->Pen()->SetColor(clBlack);
    // A pressed button shifts its symbol one pixel right and down. The symbol is a small triangle
    // for a pick list, otherwise three dots of 2 by 2 pixels spaced 4 apart.
    const int cx = (R.Left + R.Right) / 2 + (Down ? 1 : 0);
    const int cy = (R.Top + R.Bottom) / 2 + (Down ? 1 : 0);
    if (editStyle_ == esPickList)
        C->Polygon({TPoint(cx - 3, cy - 1), TPoint(cx + 3, cy - 1), TPoint(cx, cy + 2)});
    else
        for (int dx : {-4, 0, 4})
            C->FillRect(TRect(cx + dx - 1, cy, cx + dx + 1, cy + 2));
}

void TInplaceEditList::DefaultHandler(TMessage &Message)
{
    // The base class paints the text first and the button goes over it. WParam carries the canvas
    // of this paint; without an active painter there is nothing to draw on.
    TInplaceEdit::DefaultHandler(Message);
    if (Message.Msg == WM_PAINT && editStyle_ != esSimple)
    {
        auto *canvas = reinterpret_cast<TCanvas *>(Message.WParam);
        if (canvas && platform::GraphicsAccess::Painter(*canvas))
        {
            canvas->BeginPaint(platform::GraphicsAccess::Painter(*canvas), TRect(0, 0, Width(), Height()));
            PaintButton(canvas, ButtonRect(), pressed_ || listVisible_);
        }
    }
}
