// Hover texts over the charts: the values of every active series at the category under the mouse, or at the
// county under it on the map, shown in a floating panel inside the chart area.
#include "framework/utils/grafic.h"

#include "platform/rtl/Numbers.h"
#include "platform/vcl/Chart.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// A run of n macrons, drawn as a thin rule under the heading of a hover text.
String Macrons(int n) { return String(n, QChar(0x00AF)); }
}

void Tgraf::CreateHoverControls()
{
    WTXT = new TPanel(this);
    WTXT->SetName("WTXT");
    WTXT->SetParent(PChart);
    WTXT->SetBorderWidth(10);
    WTXT->SetColor(clWhite);
    WTXT->SetVisible(false);
    MsgLabel = new TLabel(this);
    MsgLabel->SetName("MsgLabel");
    MsgLabel->SetParent(WTXT);
    MsgLabel->SetAutoSize(true);
    MsgLabel->SetLeft(16);
    MsgLabel->SetTop(15);
    Chart1->OnMouseMove = [this](TObject*, TShiftState, int X, int Y) { Chart1MouseMove(X, Y); };
    Chart1->OnMouseLeave = [this](TObject*) { HideText(); };
    Chart2->OnMouseMove = [this](TObject*, TShiftState, int X, int Y) { Chart2MouseMove(X, Y); };
    Chart2->OnMouseLeave = [this](TObject*) { HideText(); };
    WTXT->OnClick = [this](TObject*) { HideText(); };
    MsgLabel->OnClick = [this](TObject*) { HideText(); };
    // Moving onto the panel hides it, so it does not stay between the mouse and the chart it
    // covers.
    WTXT->OnMouseMove = [this](TObject*, TShiftState, int, int) { HideText(); };
    MsgLabel->OnMouseMove = [this](TObject*, TShiftState, int, int) { HideText(); };
}

// Builds the text with # as line separator, which ShowTextExtension turns into line breaks. It
// starts with the level's name, the category's label and a rule, followed by the values. Of the
// pies, just the one whose slot name equals the hovered title gives its value.
String Tgraf::HoverText(TChartSeries* hovered, int index) const
{
    const String level = CurrentGroup < Grupuri->Items()->Count() ? Grupuri->Items()->Strings(CurrentGroup) : String();
    String t = level + ":#" + hovered->Label(index) + ":#" + Macrons(16) + "#";
    for (int n = 1; n <= NrSerii; ++n) {
        TChartSeries* s = Serii[std::size_t(n)].series;
        if (!s || !s->Active())
            continue;
        const bool pie = s->Kind() == ckPie;
        if (!pie || Serii[std::size_t(n)].name == hovered->Title()) {
            // Series may differ in length; one with no point at this index adds no value.
            // Horizontal bars keep their value on the X axis, the other kinds on Y.
            if (index < s->Count()) {
                const double v = s->Kind() == ckHorizBar ? s->XValue(index) : s->YValue(index);
                t += Serii[std::size_t(n)].name + " = " + FormatFloat("#,##0", v);
            }
        }
        if (n < NrSerii)
            t += "#";
    }
    return t;
}

String Tgraf::MapHoverText(const String& code) const
{
    String t = "Judet " + code + "#" + Macrons(12) + "#";
    for (int n = 1; n <= NrSerii; ++n) {
        const TSerie& slot = MSerii[std::size_t(n)];
        if (!slot.active || !slot.series)
            continue;
        // The first polygon carrying the county's code gives the value; a series without that
        // county shows 0.
        double z = 0;
        for (int p = 0; p < slot.series->PolygonCount(); ++p)
            if (slot.series->Polygon(p).Text == code) {
                z = slot.series->Polygon(p).Z;
                break;
            }
        t += slot.name + " = " + FormatFloat("#,##0", z);
        if (n < NrSerii)
            t += "#";
    }
    return t;
}

void Tgraf::Chart1MouseMove(int X, int Y)
{
    if (Drawing)
        return;
    // Showing the panel can bring further mouse moves before this one ends. The flag turns them
    // away, and the local struct lowers it on each way out, exceptions included.
    Drawing = true;
    struct Clear
    {
        bool& b;
        ~Clear() { b = false; }
    } clear {Drawing};
    int index = -1;
    TChartSeries* s = Chart1->SeriesAt(X, Y, index);
    if (!s || index < 0 || !s->Active()) {
        HideText();
        return;
    }
    // Still over the same category: the panel stays where it was first shown instead of following
    // the mouse.
    if (s->Label(index) == LastCaption)
        return;
    ShowFullText(HoverText(s, index), clBlack, TPoint(X, Y), Chart1);
    // HideText clears this caption, so returning to the same category after leaving it shows the
    // text again.
    LastCaption = s->Label(index);
}

void Tgraf::Chart2MouseMove(int X, int Y)
{
    if (Drawing)
        return;
    Drawing = true;
    struct Clear
    {
        bool& b;
        ~Clear() { b = false; }
    } clear {Drawing};
    int index = -1;
    TChartSeries* s = Chart2->SeriesAt(X, Y, index);
    if (!s || index < 0 || !s->Active()) {
        HideText();
        return;
    }
    // The map has no category labels to compare, so the polygon's text serves both as the key of
    // the values and as the remembered caption.
    const String code = s->Polygon(index).Text;
    if (code == LastCaption)
        return;
    ShowFullText(MapHoverText(code), clBlack, TPoint(X, Y), Chart2);
    LastCaption = code;
}

void Tgraf::ShowFullText(const String& text, TColor fontColor, TPoint pt, TControl* panel)
{
    String t = text;
    if (WherePath->Count() > 0) {
        String path;
        for (int i = 0; i < WherePath->Count(); ++i)
            path += WherePath->Strings(i) + "#";
        // The drill path goes above the values, with a blank line between: steps A and B give
        // "A#B##" before the text.
        t = path + "#" + t;
    }
    ShowTextExtension(t, fontColor, pt, panel);
}

void Tgraf::ShowTextExtension(const String& text, TColor fontColor, TPoint pt, TControl* panel)
{
    String t = text;
    t.replace(u'#', u'\n');
    if (t.trimmed().isEmpty()) {
        HideText();
        return;
    }
    // the point in the chart area's coordinates
    const TPoint at = panel && panel != PChart ? PChart->ScreenToClient(panel->ClientToScreen(pt)) : pt;
    const int x = at.X, y = at.Y;
    if (WTXT->Visible())
        WTXT->SetVisible(false);
    MsgLabel->SetCaption(t);
    WTXT->SetColor(clWhite);
    MsgLabel->Font()->SetColor(fontColor);
    // The panel goes 25 pixels right of the mouse, or left of it if it would cross the edge. In an
    // area 600 wide, x = 500 and w = 150 give 525, which ends at 675, so left becomes 325.
    int left = x + 25;
    // The label sits 16 pixels in, and 32 leaves the same margin on both sides.
    const int w = MsgLabel->Width() + 32;
    int h = MsgLabel->Height() + 31;
    if (left + w > PChart->Width())
        left = x - w - 25;
    int width = w;
    if (left < 0) {
        left = 0;
        // Neither side has room, so the label is wrapped to the chart area. Wrapping changes its
        // height, which is why width and h are taken again afterwards.
        MsgLabel->SetWordWrap(true);
        MsgLabel->SetWidth(std::max(10, PChart->Width() - 50));
        width = MsgLabel->Width() + 32;
        h = MsgLabel->Height() + 31;
    }
    int top = std::max(0, y + 25);
    if (top + h > PChart->Height())
        top = std::max(0, PChart->Height() - h);
    WTXT->SetBounds(left, top, width, h);
    WTXT->SetVisible(true);
    WTXT->BringToFront();
}

void Tgraf::HideText()
{
    // Cleared even when the panel is already hidden, so the next move over a category is not taken
    // for a repeat.
    LastCaption.clear();
    if (WTXT && WTXT->Visible()) {
        WTXT->SetVisible(false);
        // Wrapping is undone here, so that the next text is measured at its natural width.
        MsgLabel->SetWordWrap(false);
    }
}
