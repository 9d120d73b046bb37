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
    const std::vector<int> &sizes;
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
        return std::clamp(c, fixed, std::max(fixed, int(sizes.size()) - 1));
    }
};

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
    colWidths_.assign(5, defaultColWidth_);
    rowHeights_.assign(5, defaultRowHeight_);
    SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() = default;

// ---- size

void TCustomGrid::SetColCount(int v)
{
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
    SizeChanged(oldC, oldR);
    Invalidate();
}

void TCustomGrid::SetFixedCols(int v)
{
    if (v < 0 || v >= ColCount())
        throw EListError(QStringLiteral("Fixed column count must be less than column count"));
    fixedCols_ = v;
    col_ = std::max(col_, v);
    leftCol_ = std::max(leftCol_, v);
    ClampTopLeft();
    Invalidate();
}

void TCustomGrid::SetFixedRows(int v)
{
    if (v < 0 || v >= RowCount())
        throw EListError(QStringLiteral("Fixed row count must be less than row count"));
    fixedRows_ = v;
    row_ = std::max(row_, v);
    topRow_ = std::max(topRow_, v);
    ClampTopLeft();
    Invalidate();
}

void TCustomGrid::SetDefaultColWidth(int v)
{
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
    colWidths_[std::size_t(i)] = std::max(0, w);
    ClampTopLeft();
    Invalidate();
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

void TCustomGrid::SetScrollBars(TScrollStyle v)
{
    scrollBars_ = v;
    ClampTopLeft();
    Invalidate();
}

// ---- geometry

bool TCustomGrid::VertBarShown() const
{
    if (scrollBars_ != ssVertical && scrollBars_ != ssBoth)
        return false;
    const int b = borderStyle_ == bsSingle ? 2 : 0;
    int h = ClientHeight() - 2 * b;
    int total = 0;
    for (int v : rowHeights_)
        total += v + gridLineWidth_;
    if (total > h)
        return true;
    // a horizontal bar may take the room the rows needed
    if (scrollBars_ == ssBoth)
    {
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
    int w = ClientWidth() - 2 * b - (VertBarShown() ? kBar : 0);
    int total = 0;
    for (int v : colWidths_)
        total += v + gridLineWidth_;
    return total > w;
}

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
    v = std::clamp(v, fixedCols_, MaxLeftCol());
    if (v == leftCol_)
        return;
    leftCol_ = v;
    TopLeftChanged();
    Invalidate();
}

void TCustomGrid::SetTopRow(int v)
{
    v = std::clamp(v, fixedRows_, MaxTopRow());
    if (v == topRow_)
        return;
    topRow_ = v;
    TopLeftChanged();
    Invalidate();
}

void TCustomGrid::TopLeftChanged()
{
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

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
    if (SelectCell(ACol, ARow))
    {
        const int oldL = leftCol_, oldT = topRow_;
        col_ = ACol;
        row_ = ARow;
        ScrollIntoView(ACol, ARow);
        if (oldL != leftCol_ || oldT != topRow_)
            TopLeftChanged();
        Invalidate();
    }
    if (runClick)
        Click();
}

void TCustomGrid::FocusCell(int ACol, int ARow)
{
    MoveCurrent(ACol, ARow, true);
}

void TCustomGrid::SetCol(int v)
{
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
    return horizontal
        ? ScrollBarParts(HorzBarRect(), false, ColCount() - fixedCols_ - VisibleColCount(), VisibleColCount(),
                         leftCol_ - fixedCols_)
        : ScrollBarParts(VertBarRect(), true, RowCount() - fixedRows_ - VisibleRowCount(), VisibleRowCount(),
                         topRow_ - fixedRows_);
}

void TCustomGrid::Paint()
{
    TCanvas *c = Canvas();
    const TRect g = GridRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    const bool focused = Focused();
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
    for (int r : rows)
    {
        for (int col : cols)
        {
            const TRect cell = CellRect(col, r);
            if (cell.Width() <= 0 || cell.Height() <= 0)
                continue;
            const bool fixed = col < fixedCols_ || r < fixedRows_;
            TGridDrawState st;
            const bool current = !fixed && r == row_ && (col == col_ || options_.Contains(goRowSelect));
            if (fixed)
                st.Include(gdFixed);
            if (current)
                st.Include(gdSelected);
            if (current && focused && col == col_)
                st.Include(gdFocused);
            c->Font()->Assign(Font());
            c->Brush()->SetStyle(bsSolid);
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
            if (defaultDrawing_)
                c->FillRect(cell);
            DrawCell(col, r, cell, st);
            if (defaultDrawing_ && fixed)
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
        const int hit = ScrollBarHit(BarParts(horizontal), !horizontal, TPoint(X, Y));
        if (hit < 0)
            continue;
        const int page = std::max(1, horizontal ? VisibleColCount() : VisibleRowCount());
        const int step = hit == SB_LINEUP ? -1 : hit == SB_LINEDOWN ? 1 : hit == SB_PAGEUP ? -page
                       : hit == SB_PAGEDOWN ? page : 0;
        if (horizontal)
            SetLeftCol(leftCol_ + step);
        else
            SetTopRow(topRow_ + step);
        return true;
    }
    return false;
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && !Shift.Contains(ssDouble))
    {
        if (CanFocus() && !Focused())
            SetFocus();
        if (!BarClick(X, Y))
        {
            const TGridCoord cell = MouseCoord(X, Y);
            if (cell.X >= fixedCols_ && cell.Y >= fixedRows_)
                FocusCell(cell.X, cell.Y);
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    // dragging with the left button moves the current cell along
    if (Shift.Contains(ssLeft))
    {
        const TGridCoord cell = MouseCoord(X, Y);
        if (cell.X >= fixedCols_ && cell.Y >= fixedRows_ && (cell.X != col_ || cell.Y != row_))
            MoveCurrent(cell.X, cell.Y, false);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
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
    case VK_TAB:
        if (!options_.Contains(goTabs))
            return;
        if (Shift.Contains(ssShift))
        {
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
    Key = 0;
}

void TCustomGrid::Resize()
{
    ClampTopLeft();
    TCustomControl::Resize();
}

void TCustomGrid::DefaultHandler(TMessage &m)
{
    if (m.Msg == WM_GETDLGCODE)
    {
        m.Result = DLGC_WANTARROWS | (options_.Contains(goTabs) ? DLGC_WANTTAB : 0);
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
    if (m.Msg == CM_ENTER || m.Msg == CM_EXIT)
        Invalidate();
    TCustomControl::DefaultHandler(m);
}

void TCustomGrid::DefineProperties(std::vector<TPropInfo> &list) const
{
    TCustomControl::DefineProperties(list);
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
    bool can = true;
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, can);
    return can;
}

// ---- string grid

TStringGrid::TStringGrid(TComponent *AOwner) : TDrawGrid(AOwner)
{
    SizeChanged(0, 0);
}

TStringGrid::~TStringGrid() = default;

void TStringGrid::SizeChanged(int, int)
{
    cells_.resize(std::size_t(RowCount()));
    for (auto &row : cells_)
        row.resize(std::size_t(ColCount()));
}

String TStringGrid::Cells(int ACol, int ARow) const
{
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
        c->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Cells(ACol, ARow));
    }
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}
