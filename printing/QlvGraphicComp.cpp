/*
 * Draws a box with text or a picture that the user can drag and resize. Without word wrap, SetText
 * and FontChanged fit the box to its text. Paint draws plain text directly, but text with style
 * markers goes through FormateazaText into a hidden rich edit and from there, character by
 * character, into FBMP. The mouse methods share FDown, FX, FY and Moved for dragging, while
 * WndProc lets the system do the resizing. Changes are reported by raising the owner's Tag.
 */
#include "printing/QlvGraphicComp.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/RichEdit.h"

#include <cmath>
#include <vector>

namespace
{
constexpr unsigned DT_EDITCONTROL_ = 0x2000;
constexpr TColor clNavy_ = 0x800000, clWhite_ = 0xFFFFFF, clGray_ = 0x808080;

// The opening markers in the order they are replaced, and the style each code sets
struct Marker
{
    const char *Text;
    // Must stay the entry's index plus one, because FormateazaText finds the style as Markers[c -
    // 1].
    char16_t Code;
    TFontStyles Style;
};
const Marker Markers[] = {
    {"<B>", 1, {fsBold}},
    {"<I>", 2, {fsItalic}},
    {"<U>", 3, {fsUnderline}},
    {"<BI>", 4, {fsBold, fsItalic}},
    {"<BU>", 5, {fsBold, fsUnderline}},
    {"<IU>", 6, {fsItalic, fsUnderline}},
    {"<BIU>", 7, {fsBold, fsItalic, fsUnderline}},
};
// Must differ from the codes 1 to 7 and from CR (13), which stays in the text.
constexpr char16_t EndCode = 17;

String ReplaceAllNoCase(String s, const String &what, const String &with)
{
    return s.replace(what, with, Qt::CaseInsensitive);
}
} // namespace

void SetCanvasZoomAndRotation(TCanvas *ACanvas, double Zoom, int X, int Y)
{
    (void)X;
    (void)Y; // the elements draw at offset (0, 0)
    // Paint uses this case after its scaled text, so that later drawing is not scaled too.
    if (Zoom == 1.0)
    {
        ACanvas->ResetMapping();
        return;
    }
    const float z = float(Zoom); // single-precision matrix elements
    // The zoom is given as a ratio of two sizes: 1.5 gives 10000 to 15000, so 100 units are drawn
    // as 150.
    ACanvas->SetMapping(TSize(10000, 10000), TSize(int(std::lround(z * 10000)), int(std::lround(z * 10000))));
}

TGrComp::TGrComp(TComponent *AOwner)
    : TCustomControl(AOwner), FBMP(std::make_unique<TBitmap>()), FFont(std::make_unique<TFont>())
{
    SetParentFont(false);
    FInvisibleFrame = false;
    Scara = 1.0;
    // Set before IncContainerChanges, which does nothing without a container.
    FContainer = AOwner;
    IncContainerChanges();
}

TGrComp::~TGrComp()
{
    FBMP.reset();
    FFont.reset();
    IncContainerChanges();
}

void TGrComp::IncContainerChanges()
{
    if (FContainer)
        FContainer->SetTag(FContainer->Tag() + 1);
}

void TGrComp::SetText(const String &Value)
{
    FText = Value;
    if (!FWordWrap && !Trim(FText).isEmpty() && Parent())
    {
        Canvas()->Font()->Assign(*FFont);
        int w = Canvas()->TextWidth(FText);
        // Text that would pass the parent's right edge is held 10 pixels short of it: parent width
        // 300, left 200 and text width 150 give 300 - 200 - 10 = 90.
        if (Parent()->Width() < Left() + w)
            w = Parent()->Width() - Left() - 10;
        SetBounds(Left(), Top(), w, Canvas()->TextHeight(FText));
    }
    Invalidate();
    IncContainerChanges();
}

void TGrComp::FontChanged()
{
    // The flag stops a nested call while the box is being fitted; the null test covers a call
    // after the destructor has dropped FFont.
    if (!FFont || FFontChanging)
        return;
    FFontChanging = true;
    Canvas()->Font()->Assign(*FFont);
    if (!FWordWrap)
        SetBounds(Left(), Top(), Canvas()->TextWidth(FText), Canvas()->TextHeight(FText));
    Invalidate();
    IncContainerChanges();
    FFontChanging = false;
}

void TGrComp::SetWordWrap(bool Value)
{
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    Invalidate();
    IncContainerChanges();
    // Passing the same text again fits the box to it, which SetText skips while wrapping is on.
    if (!FWordWrap && !FText.isEmpty())
        SetText(FText);
}

void TGrComp::SetInvisibleFrame(bool Value)
{
    if (Value == FInvisibleFrame)
        return;
    FInvisibleFrame = Value;
    Invalidate();
}

void TGrComp::SetFDown(bool Value)
{
    if (Value == FDown)
        return;
    FDown = Value;
    Invalidate();
    BringToFront();
    if (CanFocus())
        SetFocus();
}

// One opening marker in either case is enough. Text with only the closing "</>" counts as plain
// and is drawn as it stands.
bool TGrComp::IsTextFormatat(const String &aText)
{
    const String u = aText.toUpper();
    for (const Marker &m : Markers)
        if (u.contains(QLatin1String(m.Text)))
            return true;
    return false;
}

void TGrComp::FormateazaText(const String &aText, int aWidth, int aHeight, const TFont *aFont, TWinControl *aParent,
                             TCustomRichEdit *&RE)
{
    std::vector<TFmtRec> runs;
    auto *re = new TRichEdit(Application);
    // Handed out before the formatting starts, so that the caller, who must delete the box, can do
    // so even if a later step throws.
    RE = re;
    re->SetVisible(false);
    re->SetBorderStyle(bsNone);
    re->SetBounds(0, 0, aWidth, aHeight);
    re->SetWordWrap(true);
    if (aParent)
        re->SetParent(aParent);
    re->Font()->Assign(aFont);

    // longest first would change the meaning: the markers go in their fixed order, each everywhere
    String s = aText;
    for (const Marker &m : Markers)
        s = ReplaceAllNoCase(s, QLatin1String(m.Text), String(QChar(m.Code)));
    // Counted as two characters, each line break would push the later runs one place too far.
    s.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    s = ReplaceAllNoCase(s, QLatin1String("</>"), String(QChar(EndCode)));

    String out;
    int pos = 0;
    // Splits the text into plain characters and runs: "<B>ab</>c" gives "abc" with a bold run from
    // 0 to 2.
    for (QChar ch : s)
    {
        const char16_t c = ch.unicode();
        if (c >= 1 && c <= 7)
        {
            TFmtRec r;
            r.Start = pos;
            r.Font = std::make_unique<TFont>();
            r.Font->Assign(re->Font());
            r.Font->SetStyle(Markers[c - 1].Style);
            runs.push_back(std::move(r));
        }
        else if (c == EndCode)
        {
            // Runs do not nest: an end marker closes the run opened last, and one with no run
            // before it is dropped.
            if (!runs.empty())
                runs.back().Stop = pos;
        }
        else
        {
            out += ch;
            ++pos;
        }
    }
    // A run that was never closed still has Stop at 0 and is extended to the end of the text.
    for (TFmtRec &r : runs)
        if (r.Stop == 0)
            r.Stop = int(out.size());

    re->Clear();
    // a single CR is the paragraph break: positions counted above are the box's positions
    re->SetSelStart(0);
    re->SetSelText(out);
    // Applied in the order of opening, so where runs overlap the later style replaces the earlier
    // one instead of adding to it.
    for (const TFmtRec &r : runs)
    {
        re->SetSelStart(r.Start);
        re->SetSelLength(r.Stop - r.Start);
        re->SelAttributes()->SetName(r.Font->Name());
        re->SelAttributes()->SetSize(r.Font->Size());
        re->SelAttributes()->SetColor(r.Font->Color());
        re->SelAttributes()->SetStyle(r.Font->Style());
    }
    re->SetSelLength(0);
}

void TGrComp::DrawRichLines(TCustomRichEdit *RE, TCanvas *Canvas, int x0, int y0)
{
    int x = x0, y = y0;
    const String face = Canvas->Font()->Name();
    // In each entry X is the position of the line's first character and Y the number of its
    // characters.
    for (const TPoint &line : RE->DisplayLines())
    {
        int lineHeight = 0;
        for (int i = 0; i < line.Y; ++i)
        {
            // The attributes can be read only for the selection, so each character is selected in
            // turn.
            RE->SetSelStart(line.X + i);
            RE->SetSelLength(1);
            const String ch = RE->SelText();
            Canvas->Brush()->SetStyle(bsClear);
            Canvas->Font()->SetName(face);
            Canvas->Font()->SetColor(RE->SelAttributes()->Color());
            Canvas->Font()->SetSize(RE->SelAttributes()->Size());
            Canvas->Font()->SetStyle(RE->SelAttributes()->Style());
            Canvas->TextOut(x, y, ch);
            x += Canvas->TextWidth(ch);
            lineHeight = Canvas->TextHeight(ch);
        }
        // An empty line has no character to measure, so a "W" in the box's base size gives its
        // height.
        if (line.Y == 0)
        {
            Canvas->Font()->SetSize(RE->Font()->Size());
            lineHeight = Canvas->TextHeight("W");
        }
        x = x0;
        y += lineHeight;
    }
    RE->SetSelLength(0);
}

void TGrComp::CopyRichEditToBMP(TCustomRichEdit *RE)
{
    FBMP->SetSize(Width(), Height());
    TCanvas *c = FBMP->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clWhite_);
    c->FillRect(TRect(0, 0, Width(), Height()));
    c->Font()->Assign(*FFont);
    DrawRichLines(RE, c, 0, 0);
}

void TGrComp::Paint()
{
    TCanvas *c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clWhite_);
    c->FillRect(TRect(0, 0, Width(), Height()));
    c->Brush()->SetStyle(bsClear);
    // Marked text is rendered into FBMP again at every paint, so it follows the current size and
    // font.
    if (IsTextFormatat(FText))
    {
        TCustomRichEdit *re = nullptr;
        try
        {
            FormateazaText(FText, Width(), Height(), FFont.get(), Parent(), re);
            CopyRichEditToBMP(re);
        }
        catch (...)
        {
            // Still null if the rich edit could not be created, which delete accepts.
            delete re;
            throw;
        }
        delete re;
    }
    if (!FBMP->Empty())
    {
        if (FForceStretch || Scara != 1.0)
            c->StretchDraw(TRect(0, 0, Width(), Height()), FBMP.get());
        else
            c->Draw(0, 0, FBMP.get());
    }
    if (Focused() || Activ)
    {
        c->Pen()->SetColor(clNavy_);
        c->Pen()->SetWidth(3);
    }
    else
    {
        c->Pen()->SetWidth(1);
        c->Pen()->SetColor(FInvisibleFrame ? clWhite_ : clGray_);
    }
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(0, 0, Width(), Height());
    // Marked text has already been drawn from FBMP; drawing it here too would show the raw markers
    // on top.
    if (!FText.isEmpty() && !FaraAfisareText && !IsTextFormatat(FText))
    {
        c->Font()->Assign(*FFont);
        unsigned flags = FTextAlign == taCenter ? DT_CENTER : FTextAlign == taRightJustify ? DT_RIGHT : DT_LEFT;
        if (FWordWrap)
            flags |= DT_WORDBREAK | DT_EDITCONTROL_;
        SetCanvasZoomAndRotation(c, Scara, 0, 0);
        // The mapping enlarges the width again, so it is divided first: 200 pixels at scale 2 give
        // 100 units.
        TRect r(0, 0, int(Width() / Scara), Height());
        c->DrawText(FText, r, flags);
        SetCanvasZoomAndRotation(c, 1.0, 0, 0);
    }
}

void TGrComp::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // On a double click, DblClick runs before this method, and the flag keeps that second press
    // from starting a drag. FX and FY hold the grabbed point for MouseMove.
    if (!FDblClick)
    {
        SetFDown(true);
        FX = X;
        FY = Y;
        TCustomControl::MouseDown(Button, Shift, X, Y);
    }
    FDblClick = false;
}

void TGrComp::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FDown && !ResizeForbidden)
    {
        // X and Y are relative to the box, so the distance from the grabbed point is the step:
        // grabbed at 5 with the pointer at 12 moves it 7 to the right.
        const int l = Left() + X - FX, t = Top() + Y - FY;
        if (l != Left() || t != Top())
        {
            SetBounds(l, t, Width(), Height());
            // A whole drag counts as one change; MouseUp clears the flag for the next one.
            if (!Moved)
            {
                Moved = true;
                IncContainerChanges();
            }
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TGrComp::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    SetFDown(false);
    Moved = false;
}

void TGrComp::DblClick()
{
    FDblClick = true;
    TCustomControl::DblClick();
}

void TGrComp::WndProc(TMessage &Message)
{
    if (Message.Msg == WM_NCHITTEST && AllowResize)
    {
        const TPoint o = ClientToScreen(TPoint(0, 0));
        // The message carries screen coordinates as 16-bit halves; the signed cast keeps positions
        // left of or above the main monitor negative.
        const int px = int16_t(Message.LParamLo()), py = int16_t(Message.LParamHi());
        const int W = Width(), H = Height();
        struct Zone
        {
            int l, t, w, h;
            int code;
        };
        // Corners are 10-pixel squares with the edges between them. In a box of 100 by 60 the
        // right edge covers x 90 to 99 and y 10 to 49. Answering with these codes makes the system
        // resize the box as it would a window frame.
        const Zone zones[] = {
            {o.X, o.Y, 10, 10, HTTOPLEFT},
            {o.X + W - 10, o.Y, 10, 10, HTTOPRIGHT},
            {o.X, o.Y + H - 10, 10, 10, HTBOTTOMLEFT},
            {o.X + W - 10, o.Y + H - 10, 10, 10, HTBOTTOMRIGHT},
            {o.X + 10, o.Y + H - 10, W - 20, 10, HTBOTTOM},
            {o.X + W - 10, o.Y + 10, 10, H - 20, HTRIGHT},
            {o.X + 10, o.Y, W - 20, 10, HTTOP},
            {o.X, o.Y + 10, 10, H - 20, HTLEFT},
        };
        bool hit = false;
        for (const Zone &z : zones)
            if (px >= z.l && px < z.l + z.w && py >= z.t && py < z.t + z.h)
            {
                Message.Result = z.code;
                hit = true;
                break;
            }
        if (!hit)
            TCustomControl::WndProc(Message);
        // The sizing codes are consecutive, from HTLEFT (10) to HTBOTTOMRIGHT (17), so one range
        // test covers all eight.
        FResize = Message.Result >= HTLEFT && Message.Result <= HTBOTTOMRIGHT;
        return;
    }
    if (Message.Msg == WM_SETFOCUS)
    {
        // Paint draws a thick navy frame for the focused box, so a change of focus needs a
        // repaint; the callback comes after the base class has handled the message.
        Invalidate();
        TCustomControl::WndProc(Message);
        if (OnFocusReceived)
            OnFocusReceived(this);
        return;
    }
    TCustomControl::WndProc(Message);
}

void TGrComp::DoEnter()
{
    Invalidate();
    TCustomControl::DoEnter();
}

void TGrComp::DoExit()
{
    Invalidate();
    TCustomControl::DoExit();
}
