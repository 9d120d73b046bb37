/*
 * Draws and drives a track bar and an edit field for whole numbers with an up/down button. In the
 * track bar, position and limit changes from mouse, keys and program meet in SetParams, which
 * clamps, repaints and reports a change. ChannelRect and ThumbRect give the geometry that painting
 * and hit testing share, and PositionAt reverses it for dragging. The spin edit holds its number
 * only as text: Value parses and clamps it, SetValue writes it back, and the button and arrow keys
 * step through that pair.
 */
#include "platform/vcl/NumCtrls.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------------
// Track bar

namespace {
constexpr int ThumbLong = 20, ThumbShort = 10, Margin = 8;
}

TTrackBar::TTrackBar(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetControlStyle({csCaptureMouse, csClickEvents, csOpaque});
    SetTabStop(true);
    takesFocusOnClick_ = true;
    SetColor(clBtnFace);
    SetBounds(0, 0, 150, 45);
}

void TTrackBar::Changed()
{
    if (OnChange)
        OnChange(this);
}

// Stores limits and position before Changed runs, so a handler that reads the bar or sets it again
// finds consistent values. The repaint is unconditional because new limits move the thumb even at
// an unchanged position. With 0..10 and position 10, a new maximum of 5 clamps the position to 5
// and reports it.
void TTrackBar::SetParams(int position, int min, int max)
{
    if (max < min)
        max = min;
    min_ = min;
    max_ = max;
    const int p = std::clamp(position, min_, max_);
    Invalidate();
    if (p != position_) {
        position_ = p;
        Changed();
    }
}

// A limit that crosses the other one takes it along: SetMin(20) on 0..10 gives 20..20 and position
// 20.
void TTrackBar::SetMin(int v) { SetParams(position_, v, std::max(v, max_)); }
void TTrackBar::SetMax(int v) { SetParams(position_, std::min(v, min_), v); }
void TTrackBar::SetPosition(int v) { SetParams(v, min_, max_); }

void TTrackBar::SetOrientation(TTrackBarOrientation v)
{
    if (v == orientation_)
        return;
    // Set before SetBounds, so whatever the resizing triggers already sees the new direction; the
    // initial 150 x 45 becomes 45 x 150.
    orientation_ = v;
    // turning the bar swaps its sides, as the window does
    SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

// The channel is 4 pixels thick and centred on the thumb's long side: 8 + 20 / 2 - 2 = 16 to 20.
// The std::max keeps it at least one pixel long in a control smaller than its margins.
TRect TTrackBar::ChannelRect() const
{
    if (orientation_ == trHorizontal)
        return TRect(Margin, 8 + ThumbLong / 2 - 2, std::max(Margin + 1, ClientWidth() - Margin), 8 + ThumbLong / 2 + 2);
    return TRect(8 + ThumbLong / 2 - 2, Margin, 8 + ThumbLong / 2 + 2, std::max(Margin + 1, ClientHeight() - Margin));
}

// The thumb's near edge travels the channel length less the thumb's own width. At 150 pixels wide
// the channel runs from 8 to 142, leaving 124 pixels of travel; position 5 of 0..10 puts the thumb
// at 8 + 62 = 70. An empty range leaves it at the start.
TRect TTrackBar::ThumbRect() const
{
    const TRect ch = ChannelRect();
    const int span = max_ - min_;
    if (orientation_ == trHorizontal) {
        const int len = ch.Width() - ThumbShort;
        const int x = ch.Left + (span > 0 ? int(std::lround(double(position_ - min_) * len / span)) : 0);
        return TRect(x, 8, x + ThumbShort, 8 + ThumbLong);
    }
    const int len = ch.Height() - ThumbShort;
    const int y = ch.Top + (span > 0 ? int(std::lround(double(position_ - min_) * len / span)) : 0);
    return TRect(8, y, 8 + ThumbLong, y + ThumbShort);
}

// Inverse of ThumbRect, taking the point as the thumb's centre: in that same bar X = 75 gives 75 -
// 8 - 5 = 62, and 62 * 10 / 124 = 5. Points beyond the ends clamp to the limits.
int TTrackBar::PositionAt(int X, int Y) const
{
    const TRect ch = ChannelRect();
    const int span = max_ - min_;
    const double len = orientation_ == trHorizontal ? ch.Width() - ThumbShort : ch.Height() - ThumbShort;
    const double at = orientation_ == trHorizontal ? X - ch.Left - ThumbShort / 2.0 : Y - ch.Top - ThumbShort / 2.0;
    if (len <= 0 || span <= 0)
        return min_;
    return std::clamp(min_ + int(std::lround(at * span / len)), min_, max_);
}

void TTrackBar::Paint()
{
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    TRect ch = ChannelRect();
    DrawEdge(c, ch, EDGE_SUNKEN, BF_RECT);
    // ticks every Frequency, the ends always
    if (tickStyle_ == tsAuto && max_ > min_) {
        c->Pen()->SetColor(clBtnText);
        const TRect ch2 = ChannelRect();
        // The step past the end is pulled back to max_ and ends the loop: 0..10 with frequency 4
        // marks 0, 4, 8 and 10. SetFrequency keeps the step at 1 or more, without which the loop
        // would not advance.
        for (int v = min_;; v += frequency_) {
            if (v > max_) v = max_;
            const int span = max_ - min_;
            if (orientation_ == trHorizontal) {
                const int x = ch2.Left + ThumbShort / 2 + int(std::lround(double(v - min_) * (ch2.Width() - ThumbShort) / span));
                if (tickMarks_ != tmTopLeft) { c->MoveTo(x, 8 + ThumbLong + 2); c->LineTo(x, 8 + ThumbLong + 6); }
                if (tickMarks_ != tmBottomRight) { c->MoveTo(x, 2); c->LineTo(x, 6); }
            } else {
                const int y = ch2.Top + ThumbShort / 2 + int(std::lround(double(v - min_) * (ch2.Height() - ThumbShort) / span));
                if (tickMarks_ != tmTopLeft) { c->MoveTo(8 + ThumbLong + 2, y); c->LineTo(8 + ThumbLong + 6, y); }
                if (tickMarks_ != tmBottomRight) { c->MoveTo(2, y); c->LineTo(6, y); }
            }
            if (v == max_)
                break;
        }
    }
    // Drawn after the channel, so that the thumb covers it.
    TRect th = ThumbRect();
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(th);
    DrawEdge(c, th, EDGE_RAISED, BF_RECT);
    if (Focused()) {
        TRect f = ClientRect();
        c->DrawFocusRect(f);
    }
}

void TTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        if (CanFocus())
            SetFocus();
        if (ThumbRect().Contains(TPoint(X, Y)))
            dragging_ = true;
        else {
            // a press beside the thumb moves it one page towards the press
            const TRect th = ThumbRect();
            const bool before = orientation_ == trHorizontal ? X < th.Left : Y < th.Top;
            SetPosition(position_ + (before ? -pageSize_ : pageSize_));
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TTrackBar::MouseMove(TShiftState Shift, int X, int Y)
{
    if (dragging_)
        SetPosition(PositionAt(X, Y));
    TCustomControl::MouseMove(Shift, X, Y);
}

void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (dragging_ && Button == mbLeft) {
        dragging_ = false;
        // The release point counts too, in case no move was reported there; an unchanged position
        // raises no second OnChange.
        SetPosition(PositionAt(X, Y));
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TTrackBar::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    // The base class goes first, so a key it sets to 0 falls to the default branch and moves
    // nothing.
    TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
    case VK_LEFT: case VK_UP: SetPosition(position_ - lineSize_); break;
    case VK_RIGHT: case VK_DOWN: SetPosition(position_ + lineSize_); break;
    case VK_PRIOR: SetPosition(position_ - pageSize_); break;
    case VK_NEXT: SetPosition(position_ + pageSize_); break;
    case VK_HOME: SetPosition(min_); break;
    case VK_END: SetPosition(max_); break;
    default: return;
    }
    Key = 0;
}

void TTrackBar::DefaultHandler(TMessage& m)
{
    // Claims the arrow keys, which dialog navigation would otherwise use to move the focus.
    if (m.Msg == WM_GETDLGCODE) {
        m.Result = DLGC_WANTARROWS;
        return;
    }
    TCustomControl::DefaultHandler(m);
}

// ---------------------------------------------------------------------------------------------------------
// Spin edit

TSpinButton::TSpinButton(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetControlStyle({csCaptureMouse, csClickEvents, csOpaque});
    SetColor(clBtnFace);
    SetBounds(0, 0, 15, 20);
}

void TSpinButton::Paint()
{
    TCanvas* c = Canvas();
    // MouseDown splits at the same half, so the picture and the clickable areas agree; with an odd
    // height the lower button gets the extra pixel.
    const int h = ClientHeight() / 2;
    TRect up(0, 0, ClientWidth(), h), down(0, h, ClientWidth(), ClientHeight());
    for (TRect* r : {&up, &down}) {
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(*r);
        TRect e = *r;
        DrawEdge(c, e, EDGE_RAISED, BF_RECT);
    }
    c->Brush()->SetColor(clBtnText);
    c->Pen()->SetColor(clBtnText);
    const int cx = ClientWidth() / 2;
    c->Polygon({TPoint(cx - 3, h / 2 + 2), TPoint(cx + 3, h / 2 + 2), TPoint(cx, h / 2 - 1)});
    const int dy = h + (ClientHeight() - h) / 2;
    c->Polygon({TPoint(cx - 3, dy - 1), TPoint(cx + 3, dy - 1), TPoint(cx, dy + 2)});
}

void TSpinButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    if (Y < ClientHeight() / 2) {
        if (OnUpClick) OnUpClick(this);
    } else if (OnDownClick)
        OnDownClick(this);
}

TSpinEdit::TSpinEdit(TComponent* AOwner) : TCustomEdit(AOwner)
{
    button_ = new TSpinButton(this);
    button_->SetParent(this);
    button_->OnUpClick = [this](TObject*) { if (!ReadOnly()) Up(); };
    button_->OnDownClick = [this](TObject*) { if (!ReadOnly()) Down(); };
    SetAutoSelect(true);
    SetText(QStringLiteral("0"));
    SetBounds(0, 0, 121, 22);
}

// Equal limits, as at the start (0 and 0), switch the check off instead of pinning the value.
int TSpinEdit::CheckValue(int v) const
{
    if (maxValue_ != minValue_)
        v = std::clamp(v, minValue_, maxValue_);
    return v;
}

// Clamps what is returned but leaves the text alone: with limits 1..100 a typed 500 reads as 100
// while 500 still shows. Empty text and numbers too large for int fail to parse and give
// minValue_.
int TSpinEdit::Value() const
{
    bool ok = false;
    const int v = Text().trimmed().toInt(&ok);
    return ok ? CheckValue(v) : minValue_;
}

// Compares text, not numbers, so "007" is rewritten as "7" while an identical text is not set
// again.
void TSpinEdit::SetValue(int v)
{
    const String t = QString::number(CheckValue(v));
    if (t != Text())
        SetText(t);
}

void TSpinEdit::Up() { SetValue(Value() + increment_); }
void TSpinEdit::Down() { SetValue(Value() - increment_); }

void TSpinEdit::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    // Taken even when read-only, so the base class gets key 0 instead of an arrow that would move
    // the caret.
    if (Key == VK_UP) {
        if (!ReadOnly()) Up();
        Key = 0;
    } else if (Key == VK_DOWN) {
        if (!ReadOnly()) Down();
        Key = 0;
    }
    TCustomEdit::KeyDown(Key, Shift);
}

// Control characters such as Backspace (8) pass whatever editorEnabled_ says. Signs are accepted
// at any caret position; whether the text is a number is decided in Value.
void TSpinEdit::KeyPress(char16_t& Key)
{
    const bool control = Key < 32;
    const bool digit = Key >= u'0' && Key <= u'9';
    if (!control && (!editorEnabled_ || !(digit || Key == u'-' || Key == u'+')))
        Key = 0;
    TCustomEdit::KeyPress(Key);
}

void TSpinEdit::DoExit()
{
    // leaving the box puts a number within the limits into it
    SetValue(Value());
    TCustomEdit::DoExit();
}

void TSpinEdit::BoundsChanged()
{
    // button_ is null until the constructor creates it. In a 121 x 22 box with a single border the
    // button lands at 104, 2 and is 15 x 18.
    TCustomEdit::BoundsChanged();
    if (button_) {
        const int b = BorderStyle() == bsSingle ? 2 : 0;
        button_->SetBounds(Width() - b - 15, b, 15, std::max(0, Height() - 2 * b));
    }
}
