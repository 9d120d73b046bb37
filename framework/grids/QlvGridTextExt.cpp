// The mouse helpers of the grid: the text extension (a cell's whole text, or a column's remark, in a panel over
// the grid) and the auto-scroll while the left button is held above or below the rows.
#include "framework/grids/QlvDBGrids.h"

#include "framework/data/QlvDBCtrl32Tools.h"

#include "platform/vcl/Controls.h"

#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

// ACol counts the indicator column, so raw column 1 is Columns() index 0. With a Tag of -10000 the
// number is raised first: raw column 0 becomes 1 and ci 0. FromTitle picks the column's remark and
// accepts row 0 only; otherwise the field's text is used and rows start at 1. A position outside
// these ranges hides the panel.
void TQlvDBCustomGrid::ShowFullText(bool FromTitle, int X, int ACol, int ARow)
{
    if (Tag() == -10000)
        ++ACol;
    const int ci = ACol - 1;
    if (FromTitle)
    {
        if (ACol < 1 || ARow != 0 || ci >= Columns()->Count())
        {
            HideTextExtension(0, 0);
            return;
        }
        String text = Column(ci)->Observatii();
        // A '#' in the remark marks a line break: "a#b" shows as two lines.
        text.replace('#', '\r');
        if (text.isEmpty())
            HideTextExtension(0, 0);
        else
            ShowTextExtension(ACol, ARow, text, TPoint(X, CellRect(ACol, ARow).Top));
        return;
    }
    if (ACol < 1 || ARow < 1 || ci >= Columns()->Count())
    {
        HideTextExtension(0, 0);
        return;
    }
    TQlvDBColumn *c = Column(ci);
    TDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr;
    TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(c->FieldName()) : nullptr;
    // With no open, non-empty dataset or no such field, the panel is left as it stands.
    if (!f)
        return;
    String text = f->DisplayText();
    if (c->TranslateValue())
        DecodeField(f, text, c->PickList());
    // TextWidth measures with the canvas font, so the column's font must be in place before the
    // loop.
    Canvas()->Font()->Assign(c->Font());
    int widest = 0;
    // Each line is measured alone. Splitting "ab\r\ncdef" at '\r' leaves "\ncdef", so the '\n' is
    // dropped before measuring.
    for (const String &line : text.split('\r'))
        widest = std::max(widest, Canvas()->TextWidth(String(line).remove('\n')));
    // The panel appears only when the cell can't show everything: a line wider than the column, or
    // a "\r\n" break in the text.
    if (!text.isEmpty() && !c->Hidden() && (widest > c->Width() || text.contains("\r\n")))
        ShowTextExtension(ACol, ARow, text, TPoint(X, CellRect(ACol, ARow).Top));
    else
        HideTextExtension(0, 0);
}

void TQlvDBCustomGrid::ShowTextExtension(int ACol, int ARow, const String &Text, const TPoint &P)
{
    // On the row already shown this call keeps the panel, which is then refilled in place; on
    // another row it is hidden first, which also resets the word wrap.
    if (WTXT && WTXT->Visible())
        HideTextExtension(ACol, ARow);
    if (!WTXT)
    {
        // Built on first use and owned by the grid. The label covers part of the panel and takes
        // the clicks there, so both need the handler.
        WTXT = new TPanel(this);
        WTXT->SetParent(this);
        WTXT->SetVisible(false);
        WTXT->SetColor(clInfoBk);
        WTXT->SetCaption(String());
        WTXT->OnClick = [this](TObject *s) { WTXTClick(s); };
        MsgLabel = new TLabel(this);
        MsgLabel->SetParent(WTXT);
        MsgLabel->SetLeft(16);
        MsgLabel->SetTop(15);
        MsgLabel->OnClick = [this](TObject *s) { WTXTClick(s); };
    }
    MsgLabel->SetCaption(String(Text).remove('\n'));
    WTXTCol = ACol;
    WTXTRow = ARow;
    int left = P.X + 5, top = P.Y + 25;
    // The label's offsets of 16 and 15 plus 16 pixels on the far sides give 32 and 31.
    int w = MsgLabel->Width() + 32, h = MsgLabel->Height() + 31;
    // Too far right, the panel flips to the left of the pointer: in a grid 400 wide, left 305 and
    // w 120 reach 425, over 380, so left becomes 185.
    if (left + w > Width() - 20)
        left -= w;
    // When neither side has room, the panel starts at 0 and the text wraps; the height must be
    // read again after wrapping.
    if (left < 0)
    {
        left = 0;
        MsgLabel->SetWidth(Width() - 50);
        MsgLabel->SetWordWrap(true);
        w = MsgLabel->Width() + 32;
        h = MsgLabel->Height() + 31;
    }
    if (top < 0)
        top = 0;
    if (top + h > Height())
        top = std::max(Height() - h, 0);
    WTXT->SetBounds(left, top, w, h);
    WTXT->SetVisible(true);
    WTXT->BringToFront();
}

// A nonzero ACol on the row already shown keeps the panel, whichever column it is; (0, 0) hides it
// unconditionally.
void TQlvDBCustomGrid::HideTextExtension(int ACol, int ARow)
{
    if (!WTXT || !WTXT->Visible() || (ACol != 0 && ARow == WTXTRow))
        return;
    WTXT->SetVisible(false);
    MsgLabel->SetWordWrap(false);
    // Pending messages, repaints among them, are handled inside this call, so other handlers can
    // run before it returns.
    Application->ProcessMessages();
}

void TQlvDBCustomGrid::WTXTClick(TObject *)
{
    HideTextExtension(0, 0);
}

void TQlvDBCustomGrid::StartAutoScroll()
{
    // One timer is made on first use and reused. It is set up disabled and ticks every 50 ms,
    // about 20 times a second.
    if (!FScrollTimer)
    {
        auto *t = new TTimer(this);
        t->SetEnabled(false);
        t->SetInterval(50);
        t->OnTimer = [this](TObject *) { AutoScrollTick(); };
        FScrollTimer = t;
    }
    FStartScrolling = true;
    static_cast<TTimer *>(FScrollTimer)->SetEnabled(true);
}

void TQlvDBCustomGrid::StopAutoScroll()
{
    FStartScrolling = false;
    if (FScrollTimer)
        static_cast<TTimer *>(FScrollTimer)->SetEnabled(false);
}

void TQlvDBCustomGrid::AutoScrollTick()
{
    const TShiftState shift = KeyboardStateToShiftState();
    // The button is polled at each tick, so scrolling ends even if the release happened outside
    // the grid.
    if (!shift.Contains(ssLeft))
    {
        StopAutoScroll();
        return;
    }
    const TPoint p = ScreenToClient(Mouse_CursorPos());
    TDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr;
    // With Shift held or no open dataset this tick is skipped, but the timer keeps running.
    if (!ds || !ds->Active() || shift.Contains(ssShift))
        return;
    // the rows shown: from below the titles to the bottom of the last visible row
    const int top = CellRect(IndicatorOffset() > 0 ? 0 : LeftCol(), TopRow()).Top;
    const TRect last = CellRect(IndicatorOffset() > 0 ? 0 : LeftCol(), TopRow() + VisibleRowCount() - 1);
    // An empty rectangle means the last row has no visible cell; the client height then stands in
    // for its bottom.
    const int bottom = last.IsEmpty() ? ClientHeight() : last.Bottom;
    // Outside the client area a tick moves a whole page, inside it one record. With 12 visible
    // rows, Y = -5 moves back 12, while a pointer over the titles moves back 1.
    const int step = p.Y < 0 || p.Y > ClientHeight() ? std::max(VisibleRowCount(), 1) : 1;
    if (p.Y < top)
        ds->MoveBy(-step);
    else if (p.Y > bottom)
        ds->MoveBy(step);
}
