// The list grid as a control: its columns built from the list's shown columns, its row heights and the
// drawing of every cell (titles, data rows, group header and footer bands, the grand total).

#include "lists/ListaWnd.h"

#include "platform/vcl/StdCtrls.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/Rotunjiri.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"
#include "framework/data/QlvDataEnv.h"

#include <cmath>

namespace
{
// Back colours that override a cell's own: selected columns and titles, the current cell, the rest
// of the current row, highlighted group bands or a found column, and the group header that flashes
// once.
constexpr TColor SelectedBack = RGB(60, 84, 121), CurrentBack = RGB(45, 118, 162), RowBack = RGB(250, 221, 133),
                 BandBack = RGB(251, 96, 96), FlashBack = RGB(255, 0, 0);
const String NoValue = "9999999999999999999";

// Counts the characters after the dot, 0 without one: "#,##0.00" has its dot at place 6 of 8 and
// gives 2, the precision GetValue rounds to.
int Decimals(const String &Format)
{
    const int dot = Pos(".", Format);
    return dot == 0 ? 0 : Length(Format) - dot;
}

// Restores the link's active record and the canvas font, also when drawing raises.
struct TDrawGuard
{
    TGridDataLink *Link;
    int Active;
    TCanvas *Canvas;
    TFont Font;
    // Takes the active record at construction, so it must be created before the first
    // SetActiveRecord of a drawing.
    TDrawGuard(TGridDataLink *L, TCanvas *C) : Link(L), Active(L->ActiveRecord()), Canvas(C)
    {
        // A copy is needed because drawing changes the canvas font in place.
        Font.Assign(*C->Font());
    }
    ~TDrawGuard()
    {
        Link->SetActiveRecord(Active);
        Canvas->Font()->Assign(Font);
    }
};
} // namespace

// Working state of one cell. The caller sets the styles, the back colour and the row's place;
// DrawLines then settles the final lines and computes Rect, so text can be written only after it.
struct TQlvLGrid::TCellPaint
{
    TRect Cell, Rect; // the whole cell, and what is left inside its lines
    TLineStyle RightStyle = lsNone, BottomStyle = lsNone;
    TColor RightLine = clBlack, BottomLine = clBlack;
    int Col = 0, Row = 0;
    TQlvListColumn *Column = nullptr;
    TField *Field = nullptr;
    // Group is the band this row belongs to; Next is the band on the following row, whose style
    // gives the line between them.
    TQlvLGroupItem *Group = nullptr, *Next = nullptr;
    bool IsTotal = false, NextIsTotal = false, LastRow = false;
    String Text;
    TColor Back = clWhite;
};

TQlvLGrid::TQlvLGrid(TComponent *AOwner) : TQlvDBCustomGrid(AOwner), FSource(std::make_unique<TDataSource>(nullptr))
{
    UseFilter = true;
    LastVisibleHeaderStart = HeaderStart;
    LastVisibleFooterStart = FooterStart;
    FTotalGeneral.FFooter = "TOTAL GENERAL:";
    // DrawRow leaves a band blank when its FGrup is false, so the grand total needs it on.
    FTotalGeneral.FGrup = true;
    UsesBitmap();
    SetOptions(TDBGridOptions{dgTitles, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgTitleClick,
                              dgTitleHotTrack});
    SetAllowedOps({});
    // The lines are drawn inside the cells by DrawLines, each with its own style and colour, so
    // the grid keeps no room for its own.
    SetGridLineWidth(0);
    SetDataSource(FSource.get());
}

TQlvLGrid::~TQlvLGrid()
{
    // FSource is destroyed before the base class destructor runs, so the grid has to let go of it
    // here.
    SetDataSource(nullptr);
    ReleaseBitmap();
}

void TQlvLGrid::SetLargeTableMode(bool v)
{
    // Besides the repaint, the mode makes KeyDown ignore Ctrl+End.
    if (v == LargeTableMode)
        return;
    LargeTableMode = v;
    Invalidate();
}

void TQlvLGrid::SetDataSet(TDataSet *DataSet)
{
    FDataSet = DataSet;
    FSource->SetDataSet(DataSet);
    // The fields belong to the previous data set, so each column is bound again by name, or to
    // null when there is no data set or no such field.
    for (auto &c : FVisibleCols)
        c->SetField(FDataSet ? FDataSet->FindField(c->FieldName()) : nullptr);
}

TDBGridColumns *TQlvLGrid::CreateColumns()
{
    // Every column made through this factory is a TQlvListColumn, which the static_cast in
    // InitColumns3 relies on.
    return new TMyDBGridColumns(this, [](TDBGridColumns *c) -> TColumn * { return new TQlvListColumn(c); });
}

TQlvListColumn *TQlvLGrid::GetColumn()
{
    const int i = SelectedIndex();
    return i >= 0 && i < Columns()->Count() ? dynamic_cast<TQlvListColumn *>(Columns()->Items(i)) : nullptr;
}

// Brings the displayed columns in line with FVisibleCols. They are rebuilt when asked or when the
// counts differ; otherwise only the widths are carried over. A change of order or of fields with
// the same count therefore needs ResetVisible.
void TQlvLGrid::InitColumns3(bool ResetVisible)
{
    // While this is false, ColWidthsChanged does not copy widths back into FVisibleCols and
    // DrawCell paints only the background, so half-built columns are neither saved nor drawn.
    FInitColumnsDone = false;
    Columns()->BeginUpdate();
    try
    {
        if (ResetVisible || Columns()->Count() != int(FVisibleCols.size()))
        {
            Columns()->Clear();
            for (auto &v : FVisibleCols)
            {
                // A column without a width gets the last one it had when shown, and the default
                // when that is missing too.
                if (v->GetWidth() < 1)
                    v->SetWidth(v->InvisibleWidth);
                if (v->GetWidth() < 1)
                {
                    v->SetWidth(QlvListDefaultWidth);
                    v->InvisibleWidth = QlvListDefaultWidth;
                }
                auto *c = static_cast<TQlvListColumn *>(Columns()->Add());
                c->Assign(*v);
                c->SetNumberFormat();
                c->SetVisible(true);
            }
        }
        else
            for (int i = 0; i < int(FVisibleCols.size()); ++i)
            {
                TQlvListColumn *v = FVisibleCols[size_t(i)].get();
                // InvisibleWidth still at the default means no other width was remembered, so the
                // column goes back to the default.
                if (v->GetWidth() != v->InvisibleWidth && v->InvisibleWidth == QlvListDefaultWidth)
                    v->SetWidth(QlvListDefaultWidth);
                // A width of 1200 with 150 remembered in InvisibleWidth becomes 150.
                if (v->GetWidth() > 1000)
                    v->SetWidth(v->InvisibleWidth);
                Column(i)->SetWidth(v->GetWidth());
            }
        for (auto &v : FVisibleCols)
            v->SetField(FDataSet ? FDataSet->FindField(v->FieldName()) : nullptr);
    }
    catch (...)
    {
        // The same closing steps as on success, then the error goes on; without them the columns
        // would stay locked in their update and the grid would stay blank.
        Columns()->EndUpdate();
        ComputeRowHeights();
        FInitColumnsDone = true;
        throw;
    }
    Columns()->EndUpdate();
    ComputeRowHeights();
    // Set last, so that width changes reported by the two calls above are still ignored.
    FInitColumnsDone = true;
    Invalidate();
}

void TQlvLGrid::LayoutChanged()
{
    TQlvDBCustomGrid::LayoutChanged();
    // Fonts and line styles may have changed with the layout. While loading or being destroyed the
    // grid is not in a state to be measured.
    if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying))
        ComputeRowHeights();
}

// Copies the displayed widths back to the list's own columns, which is how a resize by mouse
// outlives the next InitColumns3.
void TQlvLGrid::ColWidthsChanged()
{
    // The title editor was placed by the old widths and would no longer lie over its title.
    HideTitleEditor();
    TQlvDBCustomGrid::ColWidthsChanged();
    if (!FInitColumnsDone)
        return;
    // The two collections can differ in length for a while, so only the common part is walked.
    const int n = std::min(int(FVisibleCols.size()), Columns()->Count());
    // A width set by the mouse stays within the grid, less 100 px; it is the column's width when shown.
    const int cap = std::max(1, ClientWidth() - 100);
    // With a client width of 800 the limit is 700, and a column dragged to 950 is set back to 700.
    // The limit is skipped while the grid has no client width.
    for (int i = 0; i < n; ++i)
    {
        TQlvListColumn *c = FVisibleCols[size_t(i)].get();
        int w = Column(i)->Width();
        if (w > cap && ClientWidth() > 0)
        {
            w = cap;
            Column(i)->SetWidth(cap);
        }
        // A width of 0 or 1 is not remembered, so a collapsed column can later return to its last
        // real width.
        if (w != c->GetWidth() && w > 1)
            c->InvisibleWidth = w;
        c->SetWidth(w);
    }
    // The handler runs only with an inspector attached. Its errors are traced and dropped, since
    // the widths are already stored at this point.
    if (Inspector && OnColWidthsChanged)
    {
        try
        {
            OnColWidthsChanged();
        }
        catch (...)
        {
            qlvdata::TraceIgnoredError("OnColWidthsChanged");
        }
    }
}

// Finds one height that fits every shown column font, every active group font and the grand total
// font, each with 3 px of room and its bottom line. All rows share it, and the title row is a
// multiple of it.
void TQlvLGrid::ComputeRowHeights()
{
    TCanvas *c = Canvas();
    TFont keep;
    keep.Assign(*c->Font());
    // Measuring needs the font on the canvas, so the original is kept above and put back once all
    // heights are known.
    auto h = [c](const TFont &f)
    {
        c->Font()->Assign(f);
        return c->TextHeight("Wg");
    };
    int H = 0;
    for (int i = 0; i < ShownCount(); ++i)
        H = std::max(H, h(*ListColumn(i)->Font()) + 3 + LineWidth(ListColumn(i)->FBottomStyle));
    for (const TQlvLGroupItem &g : FGroups)
        if (g.FGrup)
            H = std::max(H, h(g.FFont) + 3 + LineWidth(g.FBottomStyle));
    // The grand total ends with the outer border, so the border's width counts here and not the
    // total's own bottom line.
    const int T = h(FTotalGeneral.FFont) + 3 + LineWidth(FBorderStyle);
    H = std::max(H, T);
    c->Font()->Assign(keep);
    // From 2 up, MaxRowHeight asks for that many text lines: with T = 20, H = 22 and MaxRowHeight
    // = 3 the height is max(22, 15 * 3) = 45.
    SetDefaultRowHeight(MaxRowHeight >= 2 ? std::max(H, (T - 5) * MaxRowHeight) : H);
    // Row 0 holds all title levels stacked, so three levels at a height of 22 make it 66.
    if (RowCount() > 0)
        SetRowHeights(0, DefaultRowHeight() * std::max(1, int(FNewFixedRows)));
}

// Turns the distance of a record code from HeaderStart or FooterStart into a group index. The
// distances have the form 2^k - 1, and k counts back from the last group. With two groups, 0 gives
// group 1, 1 gives group 0 and 3 gives -1, the grand total. A negative distance gives 0.
int TQlvLGrid::GroupIdCodeToGroupCode(int64_t Id) const
{
    if (Id < 0)
        return 0;
    const int k = int(std::lround(std::log2(double(Id) + 1)));
    return FGroupCount() - k - 1;
}

// Index -1 is the grand total; any other index outside the groups gives null, which callers must
// check.
TQlvLGroupItem *TQlvLGrid::GroupAt(int Index)
{
    if (Index == -1)
        return &FTotalGeneral;
    return Index >= 0 && Index < FGroupCount() ? &FGroups[size_t(Index)] : nullptr;
}

bool TQlvLGrid::IsHighlightCell(TGridDrawState State)
{
    return State.Contains(gdSelected) && (Options().Contains(dgAlwaysShowSelection) || Focused()) &&
           !(FInUpdate || UpdateLock() > 0 || Options().Contains(dgRowSelect));
}

// Width of the columns left of Col, less 2. Band texts are written in each cell at the negated
// value, so every cell shows its own slice of one long text. With widths 100 and 80, column 2
// gives 178 and the text starts 178 px to its left; column 0 gives -2, a margin of 2.
int TQlvLGrid::TextOffset(int Col) const
{
    int offset = -2;
    for (int i = 0; i < Col; ++i)
        offset += ColWidths(i);
    return offset;
}

// Settles the cell's lines, fills it, draws the lines and leaves in P.Rect the room for the text.
// Later rules win: the last column takes the outer border, a row above the grand total takes the
// total's top line, and the total or the last row takes the outer border at the bottom.
void TQlvLGrid::DrawLines(TCellPaint &P)
{
    TCanvas *c = Canvas();
    P.RightLine = P.BottomLine = Zebra ? clWhite : clBlack;
    if (P.Col == ShownCount() - 1)
    {
        P.RightStyle = FBorderStyle;
        P.RightLine = FBorderColor;
    }
    if (P.NextIsTotal)
    {
        P.BottomStyle = FTotalGeneral.FTopStyle;
        P.BottomLine = FTotalGeneral.FTopLine;
    }
    if (P.IsTotal || P.LastRow)
    {
        P.BottomStyle = FBorderStyle;
        P.BottomLine = FBorderColor;
    }
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(P.Back);
    // The whole cell is filled first, since the lines are drawn over the fill at its right and
    // bottom edges.
    c->FillRect(P.Cell);
    P.Rect = P.Cell;
    P.Rect.Right -= LineWidth(P.RightStyle);
    P.Rect.Bottom -= LineWidth(P.BottomStyle);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    if (P.RightStyle != lsNone)
    {
        c->Pen()->SetColor(P.RightLine);
        c->MoveTo(P.Cell.Right - 1, P.Cell.Top);
        c->LineTo(P.Cell.Right - 1, P.Cell.Bottom);
        // A double line has its outer stroke on the last pixel of the cell and its inner one at
        // Rect.Right, the first pixel taken from the content.
        if (P.RightStyle == lsDouble)
        {
            c->MoveTo(P.Rect.Right, P.Cell.Top);
            c->LineTo(P.Rect.Right, P.Cell.Bottom);
        }
    }
    if (P.BottomStyle != lsNone)
    {
        c->Pen()->SetColor(P.BottomLine);
        c->MoveTo(P.Cell.Left, P.Cell.Bottom - 1);
        c->LineTo(P.Cell.Right, P.Cell.Bottom - 1);
        if (P.BottomStyle == lsDouble)
        {
            c->MoveTo(P.Cell.Left, P.Rect.Bottom);
            c->LineTo(P.Cell.Right, P.Rect.Bottom);
        }
    }
    c->Brush()->SetColor(P.Back);
}

void TQlvLGrid::AdjustRectForHF(TCellPaint &P) const
{
    // Widens the text area over the right line, so that a band text running across cells is not
    // cut at each edge. The last column keeps its border clear.
    if (P.Col != ShownCount() - 1)
        P.Rect.Right += LineWidth(P.RightStyle) + 1;
}

// Gives the text shown for a field. Values of plus or minus 1e19 come out blank, and so do zeros
// when the column hides them.
String TQlvLGrid::GetValue(TQlvListColumn *Column, TField *Field) const
{
    String t;
    if (Field->DataType() == ftFMTBcd && !Field->DisplayFormat().isEmpty())
    {
        // A null in a formatted decimal field counts as 0 and is shown as a formatted zero, unless
        // the zero check below blanks it.
        const double v = Field->IsNull() ? 0 : Field->AsFloat();
        if (v == -1e19 || v == 1e19)
            return {};
        // Rounded by QlvRound first, so that its rule decides the last digit and not
        // FormatFloat's.
        t = FormatFloat(Field->DisplayFormat(), QlvRound(v, Decimals(Field->DisplayFormat())));
    }
    else
        t = Field->DisplayText();
    if (t == "1E19" || t == "-1E19")
        return {};
    // The comparison is on the finished text, so a small value whose text rounds to sZero is
    // blanked as well.
    if (!Column->FAfisareZerouri && t == Column->sZero)
        return {};
    return t;
}

// Writes P.Text into the area left by DrawLines, with the column's alignment and the canvas font
// of the moment. The caller sets the font and colour beforehand.
void TQlvLGrid::ListDrawColumnCell(TCellPaint &P)
{
    TCanvas *c = Canvas();
    const bool masked = P.Column->Hidden();
    const bool dateField = P.Field && (P.Field->DataType() == ftDate || P.Field->DataType() == ftDateTime);
    // A date stored as 0 is an empty date, which would otherwise show as a day in 1899.
    if (dateField && !P.Field->IsNull() && P.Field->AsFloat() == 0)
        P.Text.clear();
    TRect r = P.Rect;
    r.Right -= 2;
    const bool numeric = P.Field ? P.Column->FNumericField || P.Field->DataType() == ftFMTBcd ||
                                       P.Field->DataType() == ftFloat || P.Field->DataType() == ftInteger ||
                                       P.Field->DataType() == ftLargeint
                                 : P.Column->FNumericField;
    if (numeric)
    {
        // A number is shown whole or not at all, because a cut one would read as another value.
        // With P.Rect 60 px wide, r is 58 and the text must be under 56; beyond that a red "?"
        // takes its place, and nothing when even that does not fit.
        if (c->TextWidth(P.Text) < r.Width() - 2)
            WriteText(c, r, 2, 2, P.Text, P.Column->Alignment(), masked);
        else if (c->TextWidth("?") < r.Width() - 2)
        {
            const TColor keep = c->Font()->Color();
            c->Font()->SetColor(clRed);
            WriteText(c, r, 2, 2, "?", P.Column->Alignment(), masked);
            c->Font()->SetColor(keep);
        }
        else
            WriteText(c, r, 2, 2, "", P.Column->Alignment(), masked);
    }
    else
        WriteText(c, r, 2, 2, P.Text, P.Column->Alignment(), masked);
}

void TQlvLGrid::DrawTitles(int Col, const TRect &Rect)
{
    TCanvas *c = Canvas();
    TQlvListColumn *col = ListColumn(Col);
    const int levels = std::max(1, int(FNewFixedRows));
    bool empty = true;
    // Only when all levels lack a caption does the first one fall back to the column's display
    // name.
    for (int i = 0; i < levels; ++i)
        empty = empty && col->GetTitle(i)->FCaption.isEmpty();
    const int rh = DefaultRowHeight();
    TCellPaint p;
    p.Col = Col;
    // Each level is one default row height, the same split ComputeRowHeights uses for row 0 and
    // the mouse code uses to find the clicked level.
    for (int i = 0; i < levels; ++i)
    {
        TQlvLTitle *t = col->GetTitle(i);
        p.Cell = TRect(Rect.Left, Rect.Top + i * rh, Rect.Right, Rect.Top + (i + 1) * rh);
        p.Text = i == 0 && empty ? col->FDisplayName : t->FCaption;
        p.RightStyle = t->FRightStyle;
        p.BottomStyle = t->FBottomStyle;
        p.Back = t->FSelectat ? SelectedBack : t->FColor;
        c->Font()->Assign(t->FFont);
        if (t->FSelectat)
            c->Font()->SetColor(clWhite);
        DrawLines(p);
        TRect r = p.Rect;
        r.Right -= 2;
        WriteText(c, r, 2, 2, p.Text, t->FAlignment, false);
        if (i == 0 && !col->Observatii().isEmpty())
        {
            // the remark mark at the top right of the first level
            const int x = p.Rect.Right - 3, y = p.Rect.Top + 3;
            c->Pen()->SetColor(clRed);
            c->Brush()->SetColor(clRed);
            c->Polygon({TPoint(x - 6, y), TPoint(x, y), TPoint(x, y + 6)});
        }
    }
    // After the loop p.Rect is that of the lowest level, so the frame goes round all levels of the
    // column being edited.
    if (FTitleEditCol == col)
    {
        c->Pen()->SetColor(clRed);
        c->Pen()->SetStyle(psDash);
        // A clear brush keeps Rectangle from painting over the titles just drawn.
        c->Brush()->SetStyle(bsClear);
        c->Rectangle(Rect.Left + 1, Rect.Top + 1, p.Rect.Right - 2 + 1, p.Rect.Bottom - 2 + 1);
        c->Pen()->SetStyle(psSolid);
        c->Brush()->SetStyle(bsSolid);
    }
}

void TQlvLGrid::DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    TCanvas *c = Canvas();
    if (ComponentState().Contains(csLoading))
    {
        c->Brush()->SetColor(Color());
        c->FillRect(ARect);
        return;
    }
    // Outside the shown columns, during a column rebuild or without open data there is nothing to
    // read, so only the background is painted.
    if (ACol < 0 || ACol >= ShownCount() || !FInitColumnsDone || !FDataSet || !DataLink()->Active())
    {
        c->Brush()->SetColor(Color());
        c->FillRect(ARect);
        return;
    }
    if (ARow == 0)
    {
        TDrawGuard g(DataLink(), c);
        DrawTitles(ACol, ARect);
        return;
    }
    DrawRow(ACol, ARow, ARect, AState);
}

// Draws one cell below the titles. It looks at the next record to choose the line between the
// rows, returns to its own record, and sorts it by its NrCrt code into a data row, a group footer
// or grand total, or a group header. Each kind picks its colours, calls DrawLines and then writes
// the text.
void TQlvLGrid::DrawRow(int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    TCanvas *c = Canvas();
    TGridDataLink *link = DataLink();
    // Row 0 is the title row, so grid row 1 shows record 0 of the link's buffer.
    const int r = ARow - 1;
    if (r >= link->RecordCount())
    {
        c->Brush()->SetColor(Color());
        c->FillRect(ARect);
        return;
    }
    TDrawGuard guard(link, c);
    // The record active before drawing is the grid's current one; the link itself is moved from
    // here on.
    const int current = guard.Active;
    TField *codField = FDataSet->FindField("NrCrt"), *colorField = FDataSet->FindField("Color"),
           *idField = FDataSet->FindField("GlobalID");
    // A missing or null code counts as 1, so it is not mistaken for the 0 that marks the total of
    // a list without groups. The lambda reads the record active when it is called.
    auto code = [codField] { return codField && !codField->IsNull() ? codField->AsLargeInt() : 1; };
    const bool noGroups = FGroupCount() == 0;

    TCellPaint p;
    p.Cell = ARect;
    p.Col = ACol;
    p.Row = ARow;
    p.Column = ListColumn(ACol);
    if (r + 1 < link->RecordCount() && ARow < RowCount() - 1)
    {
        // The fields follow the active record, so the link has to be moved before the code is
        // read.
        link->SetActiveRecord(r + 1);
        const int64_t n = code();
        if (noGroups && n == 0)
            p.NextIsTotal = true;
        else if (n <= HeaderStart)
            p.Next = GroupAt(GroupIdCodeToGroupCode(HeaderStart - n));
        else if (n >= FooterStart)
        {
            const int g = GroupIdCodeToGroupCode(n - FooterStart);
            p.Next = GroupAt(g);
            p.NextIsTotal = g == -1;
        }
    }
    // Back to this cell's own record; every field read below depends on it.
    link->SetActiveRecord(r);
    // The last row in the buffer is the last of the list only if the data set stands on its final
    // record; otherwise more rows can be scrolled in and the closing border would be wrong. A row
    // that is alone in the buffer counts as last.
    p.LastRow = r == link->RecordCount() - 1 && (r == 0 || FDataSet->RecNo() == FDataSet->RecordCount());
    const int64_t cod = code();
    const String recordColor = colorField ? colorField->AsString() : String();
    p.Field = FDataSet->FindField(p.Column->FieldName());
    p.Text = p.Field ? GetValue(p.Column, p.Field) : String();

    const bool highlighted = IsHighlightCell(AState);
    const bool currentRow = r == current;
    const bool currentCell = currentRow && ACol == SelectedIndex();
    // Marks the cell of a found column and then forgets it, so the mark is applied in a single
    // drawing. It runs after the other colour choices in order to override them.
    auto foundColumn = [&]
    {
        if (AState.Contains(gdSelected) && FFindedColumn >= 0 && FFindedColumn == ACol)
        {
            p.Back = BandBack;
            c->Font()->SetColor(clWhite);
            FFindedColumn = -1;
        }
    };

    // Codes from FooterStart up are footers, codes up to HeaderStart are headers and those between
    // are data rows. In a list without groups, 0 is the grand total.
    const bool footer = (noGroups && cod == 0) || cod >= FooterStart;
    if (!footer && cod > HeaderStart)
    {
        // a data row
        c->Font()->Assign(*p.Column->Font());
        p.Back = GetProperColor(r, p.Column->Color(), recordColor, false, p.Column);
        p.RightStyle = p.Column->FRightStyle;
        // Above a band the line is the band's, so that a group is closed in its own style.
        p.BottomStyle = p.Next ? p.Next->FBottomStyle : p.Column->FBottomStyle;
        // Selected columns are marked on the current row only. The cell's own state comes before
        // that of its row, which gets the weaker colour below.
        if (highlighted || (p.Column->Selectata && currentRow) || currentCell)
        {
            p.Back = p.Column->Selectata ? SelectedBack : CurrentBack;
            c->Font()->SetColor(clWhite);
        }
        else if (currentRow)
        {
            p.Back = RowBack;
            c->Font()->SetColor(clBlack);
        }
        foundColumn();
        DrawLines(p);
        ListDrawColumnCell(p);
        if (highlighted)
            c->DrawFocusRect(ARect);
        return;
    }
    if (footer)
    {
        // Index -1 stands for the grand total, both for code 0 without groups and for the
        // outermost distance with them.
        const int gi = noGroups && cod == 0 ? -1 : GroupIdCodeToGroupCode(cod - FooterStart);
        p.Group = GroupAt(gi);
        p.IsTotal = gi == -1;
        if (!p.Group || !p.Group->FGrup)
        {
            c->Brush()->SetColor(Color());
            c->FillRect(ARect);
            return;
        }
        p.Back = GetProperColor(r, p.Group->FColor, recordColor, true, p.Column);
        c->Font()->Assign(p.Group->FFont);
        const bool last = ACol == ShownCount() - 1;
        // Inner cells of a footer have no right line, so its text can run on across the columns.
        p.RightStyle = last ? p.Column->FRightStyle : lsNone;
        p.BottomStyle = p.Group->FBottomStyle;
        if (highlighted)
        {
            p.Back = BandBack;
            c->Font()->SetColor(clWhite);
        }
        else if (currentRow)
        {
            p.Back = RowBack;
            c->Font()->SetColor(clBlack);
        }
        foundColumn();
        DrawLines(p);
        const bool masked = p.Column->Hidden();
        if (p.Column->FHasTotal)
        {
            // The column's line is not drawn in the inner cells of a band, but its width is still
            // taken off so that totals line up with the numbers above.
            p.Rect.Right -= LineWidth(p.Column->FRightStyle);
            ListDrawColumnCell(p);
        }
        else
        {
            String text = p.Group->FFooter;
            if (p.IsTotal && text.isEmpty())
                text = "TOTAL GENERAL:";
            // Columns without a total carry the band's text. With no text at all, a column that is
            // not numeric shows the record's own value instead.
            if (!text.isEmpty() || p.Column->FNumericField)
            {
                text = GroupBandText(gi, text, true);
                AdjustRectForHF(p);
                // The whole text is written in every such cell, shifted left by the columns before
                // it, and the cell shows only its part.
                WriteText(c, p.Rect, -TextOffset(ACol), 2, ReplaceMacros(text, gi), taLeftJustify, masked);
            }
            else
                ListDrawColumnCell(p);
        }
        if (highlighted)
            c->DrawFocusRect(ARect);
        return;
    }
    // a group header row
    const int gi = GroupIdCodeToGroupCode(HeaderStart - cod);
    p.Group = gi >= 0 ? GroupAt(gi) : nullptr;
    const bool grouped = p.Group && p.Group->FGrup;
    p.Back = grouped ? GetProperColor(r, p.Group->FColor, recordColor, true, p.Column)
                     : GetProperColor(r, p.Column->Color(), recordColor, true, p.Column);
    if (!grouped)
    {
        c->Brush()->SetColor(p.Back);
        c->FillRect(ARect);
        return;
    }
    c->Font()->Assign(p.Group->FFont);
    const bool last = ACol == ShownCount() - 1;
    // Without a header text nothing runs across the cells, so the columns keep their own right
    // lines.
    p.RightStyle = last || p.Group->FHeader.isEmpty() ? p.Column->FRightStyle : lsNone;
    p.BottomStyle = p.Group->FBottomStyle;
    // The band whose id was asked for flashes in its first cell. Clearing GlobalID makes it happen
    // once; the next drawing gives the cell its usual colour.
    if (idField && idField->AsInteger() == GlobalID && GlobalID != 0 && ACol == 0)
    {
        GlobalID = 0;
        p.Back = FlashBack;
        c->Font()->SetColor(clWhite);
    }
    else if (highlighted || currentCell)
    {
        p.Back = BandBack;
        c->Font()->SetColor(clWhite);
    }
    else if (currentRow)
    {
        p.Back = RowBack;
        c->Font()->SetColor(clBlack);
    }
    foundColumn();
    // Assigning the group's font again below also resets its colour, so the one chosen for this
    // state is kept and put back over the special back colours.
    const TColor textColour = c->Font()->Color();
    DrawLines(p);
    if (!highlighted)
    {
        c->Font()->Assign(p.Group->FFont);
        if (p.Back == FlashBack || p.Back == BandBack || p.Back == RowBack)
            c->Font()->SetColor(textColour);
    }
    String text = p.Group->FHeader;
    if (!text.isEmpty())
    {
        text = GroupBandText(gi, text, false);
        AdjustRectForHF(p);
        WriteText(c, p.Rect, -TextOffset(ACol), 2, ReplaceMacros(text, gi), taLeftJustify, p.Column->Hidden());
    }
    if (highlighted)
        c->DrawFocusRect(ARect);
}

// Handles column selection first, then moves among frozen and unfrozen columns, then jumps to the
// first or last record; what remains goes to the base grid. Key is set to 0 where the press is
// used up.
void TQlvLGrid::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    const int n = ShownCount();
    const int cur = SelectedIndex();
    // Changes FSelectii only when the state really changes, so it stays equal to the number of
    // selected columns.
    auto select = [this](int i, bool on)
    {
        if (ListColumn(i)->Selectata == on)
            return;
        SetSelectata(i, on);
        FSelectii += on ? 1 : -1;
    };
    const bool onColumn = cur >= 0 && cur < n;
    if (Key == VK_RETURN && onColumn && (Shift.Contains(ssShift) || Shift.Contains(ssCtrl)))
    {
        select(cur, !ListColumn(cur)->Selectata);
        Invalidate();
        Key = 0;
        return;
    }
    if (onColumn && Shift == TShiftState{ssShift})
    {
        if (Key == VK_END || Key == VK_HOME)
        {
            // With 6 columns and column 2 current, Shift+End selects columns 2 to 5 and Shift+Home
            // columns 0 to 2.
            const int from = Key == VK_END ? cur : 0, to = Key == VK_END ? n - 1 : cur;
            for (int i = from; i <= to; ++i)
                select(i, true);
            Invalidate();
        }
        else if (Key == VK_LEFT || Key == VK_RIGHT)
        {
            // Right adds the current column to the selection and Left removes it; the key then
            // goes on below, so the move itself still takes place.
            select(cur, Key == VK_RIGHT);
            Invalidate();
        }
    }
    // A move to another row ends the selection, as a mouse press on another row does in MouseDown.
    if ((Key == VK_UP || Key == VK_DOWN) && FSelectii >= 1)
    {
        for (int i = 0; i < n; ++i)
            select(i, false);
        FSelectii = 0;
        Invalidate();
    }
    if (LargeTableMode && Key == VK_END && Shift == TShiftState{ssCtrl})
        return;
    // The frozen columns are never current: Home and Right stop at the first unfrozen one, Left at it.
    const int frozen = FixedCols();
    if (Key == VK_HOME && !Shift.Contains(ssCtrl) && n > frozen)
    {
        SetSelectedIndex(frozen);
        Key = 0;
        return;
    }
    // At the first unfrozen column Left is used up here, so it cannot step into the frozen ones.
    if (Key == VK_LEFT && cur <= frozen)
    {
        Key = 0;
        return;
    }
    if (Key == VK_RIGHT && cur < frozen && n > frozen)
    {
        SetSelectedIndex(frozen);
        Key = 0;
        return;
    }
    // Ctrl alone with End or Home: the last or first record.
    if (Shift == TShiftState{ssCtrl} && (Key == VK_END || Key == VK_HOME) && FDataSet && FDataSet->Active())
    {
        if (Key == VK_END)
            FDataSet->Last();
        else
            FDataSet->First();
        Key = 0;
        return;
    }
    TQlvDBCustomGrid::KeyDown(Key, Shift);
}

// The list window is EditForm when that is one, else the owner; null when neither is, so callers
// test it.
TListaForm *TQlvLGrid::Window() const
{
    if (auto *f = dynamic_cast<TListaForm *>(EditForm))
        return f;
    return dynamic_cast<TListaForm *>(Owner());
}

void TQlvLGrid::HideTitleEditor()
{
    if (TListaForm *f = Window(); f && f->Editor && f->Editor->Visible())
        f->Editor->SetVisible(false);
}

// Places the window's edit box over the title level last clicked. The column goes into EditorCol
// and the level into the box's Tag, which together identify the caption being edited.
void TQlvLGrid::EditeazaTitluri(TQlvListColumn *Column)
{
    TListaForm *f = Window();
    if (!f || !f->Editor || !Column)
        return;
    int index = -1;
    // The column may come from either collection, so its displayed index is found by field name.
    for (int i = 0; i < ShownCount() && index < 0; ++i)
        if (ListColumn(i)->FieldName().compare(Column->FieldName(), Qt::CaseInsensitive) == 0)
            index = i;
    if (index < 0)
        return;
    f->EditorCol = index;
    const int rh = DefaultRowHeight();
    // With a row height of 20, a click at y = 45 gives 45 / 21 = level 2.
    const int level = ClickYCoord >= 1 ? ClickYCoord / (rh + 1) : 0;
    if (level >= FNewFixedRows)
        return;
    const TRect cell = CellRect(index, 0);
    TEdit *e = f->Editor;
    // Left and Top are added because the box is placed in the coordinates of the grid's parent,
    // while CellRect is relative to the grid.
    e->SetBounds(Left() + cell.Left + 1, Top() + 1 + rh * level, ColWidths(index) - 2, rh - 2);
    e->SetText(Column->GetTitle(level)->FCaption);
    e->SetTag(level);
    e->SetVisible(true);
    e->BringToFront();
    if (e->CanFocus())
        e->SetFocus();
}

void TQlvLGrid::Sincronizeaza(TQlvListColumn *Column)
{
    if (Column && Inspector && Inspector->Visible)
        Inspector->Engage();
    // The editor stays only while its column is the current one, so SelectedIndex must be up to
    // date before this is called.
    if (TListaForm *f = Window(); f && f->EditorCol != SelectedIndex())
        HideTitleEditor();
    if (SincronizeazaInspector)
        SincronizeazaInspector(Column);
}

void TQlvLGrid::TopLeftChanged()
{
    // Scrolling moves the titles away from under the editor.
    HideTitleEditor();
    TQlvDBCustomGrid::TopLeftChanged();
}

// Tells whether X is on a column edge and, if so, starts a resize by filling the FSizing fields.
// MouseMove then moves the line and MouseUp applies the width.
bool TQlvLGrid::CalcSizingState(int X, int)
{
    if (!Options().Contains(dgColumnResize))
        return false;
    const TRect g = GridRect();
    const int P = X - g.Left, lw = GridLineWidth();
    int range = lw, back = 0;
    // Thin lines get a 7 px zone to grab. With a line width of 0, back is 3, so an edge at 100
    // answers from 97 to 104.
    if (lw < 7)
    {
        range = 7;
        back = (7 - lw) / 2;
    }
    int total = 0;
    for (int i = 0; i < ColCount(); ++i)
        total += ColWidths(i) + lw;
    const int extent = g.Width(), boundary = std::min(total, extent);
    // the edge of a column is where its cells end, before the grid line
    int L = 0;
    for (int i = 0; i < ColCount(); ++i)
    {
        L += ColWidths(i);
        if (L > boundary)
            break;
        if (L - back <= P && P <= L - back + range)
        {
            FSizing = true;
            FSizingPos = L;
            // The distance from the mouse to the edge is kept and added again in MouseMove, so the
            // line does not jump when the drag starts.
            FSizingOfs = L - P;
            FSizingIndex = i;
            return true;
        }
        L += lw;
    }
    // When the columns reach or pass the grid's right side, that side acts as the edge of the
    // column after the fully visible ones. The index may lie past the last column, and MouseUp
    // limits it.
    if (boundary == extent && extent - back <= P && P <= extent)
    {
        FSizing = true;
        FSizingPos = extent;
        FSizingOfs = extent - P;
        FSizingIndex = LeftCol() + VisibleColCount();
        return true;
    }
    return false;
}

void TQlvLGrid::DrawSizingLine()
{
    TCanvas *c = Canvas();
    const TRect g = GridRect();
    const TPenStyle style = c->Pen()->Style();
    const int width = c->Pen()->Width();
    const TPenMode mode = c->Pen()->Mode();
    const TColor colour = c->Pen()->Color();
    // An inverting dotted pen shows on any background. The pen is shared with the cell drawing, so
    // all four settings are put back.
    c->Pen()->SetStyle(psDot);
    c->Pen()->SetWidth(1);
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetColor(clWhite);
    c->MoveTo(g.Left + FSizingPos, g.Top);
    c->LineTo(g.Left + FSizingPos, g.Bottom);
    c->Pen()->SetStyle(style);
    c->Pen()->SetWidth(width);
    c->Pen()->SetMode(mode);
    c->Pen()->SetColor(colour);
}

void TQlvLGrid::Paint()
{
    TQlvDBCustomGrid::Paint();
    // Drawn after the cells, which would otherwise cover it.
    if (FSizing)
        DrawSizingLine();
}

void TQlvLGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FSizing)
    {
        // Kept relative to the grid's left side, as CalcSizingState and DrawSizingLine use it. The
        // repaint draws the line in its new place.
        FSizingPos = X - GridRect().Left + FSizingOfs;
        Invalidate();
        return;
    }
    TQlvDBCustomGrid::MouseMove(Shift, X, Y);
}

// Tries a column resize first, then Ctrl selection, then lets the base grid move the current cell
// and afterwards handles Shift selection or clears the old one.
void TQlvLGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && !Shift.Contains(ssDouble) && CalcSizingState(X, Y))
    {
        if (CanFocus() && !Focused())
            SetFocus();
        HideEditor();
        // A press on the title row makes the column under the mouse current: the one before it when the
        // press is nearer its left edge, the last one past the columns.
        int col = -1, row = -1;
        MouseToCell(X, Y, col, row);
        if (row == 0 && ShownCount() > 0)
        {
            if (col < 0 || col >= ShownCount())
                col = ShownCount() - 1;
            else
            {
                const TRect r = CellRect(col, 0);
                // For a column from 100 to 200, a press at 120 is 20 from the left and 80 from the
                // right, so the edge meant is that of the column before.
                if (X - r.Left < r.Right - X && col > 0)
                    --col;
            }
            SetSelectedIndex(col);
        }
        Invalidate();
        return;
    }
    if (Button == mbLeft && Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && FInitColumnsDone)
    {
        int col = -1, row = -1;
        MouseToCell(X, Y, col, row);
        if (col >= 0 && col < ShownCount())
        {
            TQlvListColumn *c = ListColumn(col);
            const bool was = c->Selectata;
            if (row == 0)
            {
                const TRect r = CellRect(col, 0);
                const int levels = std::max(1, int(FNewFixedRows));
                // With rows of 20 and 3 levels, a press 45 below the top gives level 2; the limits
                // keep a press at the border within the levels.
                const int level = std::clamp((Y - r.Top) / std::max(1, DefaultRowHeight()), 0, levels - 1);
                SetTitleSelectat(col, level, !c->GetTitle(level)->FSelectat);
                bool any = false;
                for (int i = 0; i < levels; ++i)
                    any = any || c->GetTitle(i)->FSelectat;
                // A column counts as selected as long as one of its title levels is.
                SetSelectata(col, any);
            }
            else
                SetSelectata(col, !c->Selectata);
            // Switching a second level of the same column leaves the column selected, so the count
            // must not change then.
            if (c->Selectata != was)
                FSelectii += c->Selectata ? 1 : -1;
            Invalidate();
        }
        TQlvDBCustomGrid::MouseDown(Button, Shift, X, Y);
        return;
    }
    // Taken before the base call, which moves the current column and record; the range and the row
    // comparison below need the old ones.
    const int prevCol = SelectedIndex();
    const int prevRow = DataSet() && DataSet()->Active() ? DataSet()->RecNo() : -1;
    TQlvDBCustomGrid::MouseDown(Button, Shift, X, Y);
    if (!FInitColumnsDone)
        return;
    const int n = ShownCount();
    if (Button == mbLeft && Shift.Contains(ssShift) && !Shift.Contains(ssCtrl))
    {
        // Every column from the previous current one to the clicked one toggles; a clicked title level takes
        // its column's new state.
        int col = -1, row = -1;
        MouseToCell(X, Y, col, row);
        if (col < 0 || col >= n || prevCol < 0 || prevCol >= n)
            return;
        int level = -1;
        if (row == 0)
        {
            const TRect r = CellRect(col, 0);
            level = std::clamp((Y - r.Top) / std::max(1, DefaultRowHeight()), 0, std::max(1, int(FNewFixedRows)) - 1);
        }
        // Both ends are included and work in either direction: from column 4 to column 2 the
        // columns 2, 3 and 4 toggle.
        for (int i = std::min(prevCol, col); i <= std::max(prevCol, col); ++i)
        {
            const bool on = !ListColumn(i)->Selectata;
            SetSelectata(i, on);
            FSelectii += on ? 1 : -1;
            if (level >= 0)
                SetTitleSelectat(i, level, on);
        }
        Invalidate();
        return;
    }
    // Any other press that moves to another row clears the selections.
    if (FSelectii > 0 && DataSet() && DataSet()->Active() && DataSet()->RecNo() != prevRow)
    {
        for (int k = 0; k < n; ++k)
        {
            SetSelectata(k, false);
            // Goes through all possible levels and not only those shown, so a hidden level does
            // not stay selected.
            for (int i = 0; i < QlvListTitleLevels; ++i)
                SetTitleSelectat(k, i, false);
        }
        FSelectii = 0;
        Invalidate();
    }
}

void TQlvLGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FSizing)
    {
        // With the click position at 0, a title edit that follows falls on the first level.
        ClickXCoord = ClickYCoord = 0;
        FSizing = false;
        Invalidate();
        const int n = ShownCount();
        if (n == 0)
            return;
        const int index = std::min(int(FSizingIndex), n - 1);
        const TRect cell = CellRect(index, 0);
        const int left = std::max(0, int(cell.Left - GridRect().Left));
        // The line's position less the column's left edge: a line at 350 and a column starting at
        // 200 give 150. Widths of 1 or less are dropped, and the upper limit is the one
        // ColWidthsChanged uses.
        const int w = FSizingPos - left;
        if (w > 1)
            SetColWidths(index, std::min(w, std::max(1, ClientWidth() - 100)));
        return;
    }
    // Stored before the base call, so that a click handled from there finds the level through
    // ClickYCoord.
    ClickXCoord = X;
    ClickYCoord = Y;
    const int level = Y <= 0 ? Y : Y / (DefaultRowHeight() + 1);
    // Only a release below the title levels opens something: Shift the navigator, Ctrl the
    // document.
    if (level >= std::max(1, int(FNewFixedRows)))
    {
        TShiftState keys = Shift;
        // The button flags are removed so that the comparison sees the modifier keys alone; Shift
        // together with Ctrl matches neither.
        keys.Exclude(ssLeft);
        keys.Exclude(ssRight);
        keys.Exclude(ssMiddle);
        if (keys == TShiftState{ssShift} && OpenNavigator)
            OpenNavigator();
        else if (keys == TShiftState{ssCtrl} && OpenDocument)
            OpenDocument();
    }
    TQlvDBCustomGrid::MouseUp(Button, Shift, X, Y);
}

// The grid's own editor is meant for titles only, so it is refused on data rows.
bool TQlvLGrid::CanEditShow() { return FInitColumnsDone && Row() == 0 && EditorMode(); }

bool TQlvLGrid::CanEditAcceptKey(char16_t) { return FInitColumnsDone && Row() == 0; }

String TQlvLGrid::GetEditText(int ACol, int ARow)
{
    if (ARow != 0 || ACol < 0 || ACol >= ShownCount())
        return {};
    return ListColumn(ACol)->GetTitle(0)->FCaption;
}

void TQlvLGrid::SetEditText(int ACol, int ARow, const String &Value)
{
    if (ARow != 0 || ACol < 0 || ACol >= ShownCount())
        return;
    // Written to the displayed column and to its source, because InitColumns3 rebuilds the first
    // from the second and would lose the new caption.
    ListColumn(ACol)->GetTitle(0)->FCaption = Value;
    if (TQlvListColumn *v = SourceColumn(ACol))
        v->GetTitle(0)->FCaption = Value;
}

void TQlvLGrid::CellClick(TColumn *Column)
{
    // Setting the frozen columns again can move the current cell and the scroll position, so they
    // are noted first and put back afterwards.
    const int left = LeftCol(), col = Col(), row = Row();
    TQlvDBCustomGrid::CellClick(Column);
    // At least one column has to stay unfrozen, so the setting is applied only when it is below
    // the number of shown columns.
    if (FListFixedCols < int(FVisibleCols.size()) && FixedCols() != FListFixedCols)
        SetFixedCols(FListFixedCols);
    if (Col() != col)
        SetCol(col);
    if (Row() != row)
        SetRow(row);
    if (LeftCol() != left)
        SetLeftCol(left);
    if (Column)
    {
        const int i = Column->Index();
        Sincronizeaza(i >= 0 && i < ShownCount() ? ListColumn(i) : nullptr);
    }
}

void TQlvLGrid::TitleClick(TColumn *Column)
{
    TQlvDBCustomGrid::TitleClick(Column);
    if (!Column)
        return;
    const int i = Column->Index();
    // Must come before Sincronizeaza, which compares the selected column with the one being
    // edited.
    SetSelectedIndex(i);
    TQlvListColumn *c = i >= 0 && i < ShownCount() ? ListColumn(i) : nullptr;
    Sincronizeaza(c);
    // Opened after Sincronizeaza, which may hide the editor. Titles are edited only while that
    // mode is on and the inspector is visible.
    if (EditareCapTabel && Inspector && Inspector->Visible)
        EditeazaTitluri(c);
}

TQlvListColumn *TQlvLGrid::SourceColumn(int i) const
{
    // the list's column i is the source of displayed column i while both have it
    return i >= 0 && i < int(FVisibleCols.size()) && i < ShownCount() ? FVisibleCols[size_t(i)].get() : nullptr;
}

// Sets both the displayed column, which drawing reads, and its source, which a rebuild copies
// from. FSelectii is left to the caller.
void TQlvLGrid::SetSelectata(int i, bool On)
{
    ListColumn(i)->Selectata = On;
    if (TQlvListColumn *v = SourceColumn(i))
        v->Selectata = On;
}

// Keeps the two copies of a title level alike, as SetSelectata does for columns; it does not
// change the column's own selection.
void TQlvLGrid::SetTitleSelectat(int i, int Level, bool On)
{
    ListColumn(i)->GetTitle(Level)->SetSelectat(On);
    if (TQlvListColumn *v = SourceColumn(i))
        v->GetTitle(Level)->SetSelectat(On);
}
