/*
 * Runs the press, group and drawing logic of a button that either springs back or, with a nonzero
 * group index, latches among its siblings. down_ is the lasting latch, state_ the look to draw
 * now, and dragging_ marks a left press in progress. MouseDown starts a press, MouseMove follows
 * the pointer, and MouseUp settles the result, through SetDown for grouped buttons, before it
 * calls Click. A group has no list of its own: it is found by walking the parent's controls. Paint
 * then turns state_ and the layout settings into pixels.
 */
#include "platform/vcl/Buttons.h"

#include <algorithm>

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), glyph_(std::make_unique<TBitmap>())
{
    // csCaptureMouse keeps mouse messages coming while the pointer is dragged off the button,
    // which MouseMove and MouseUp need to tell inside from outside.
    SetControlStyle({csCaptureMouse, csDoubleClicks, csSetCaption});
    SetBounds(0, 0, 23, 22);
    SetParentColor(false);
    SetColor(clBtnFace);
    // This repaints the button when the bitmap is edited in place through Glyph().
    glyph_->OnChange = [this](TObject*) { Invalidate(); };
}

TSpeedButton::~TSpeedButton() = default;

// The contents change but the bitmap object stays, so its OnChange handler and pointers got from
// Glyph() remain valid. Null shrinks it to 0 x 0, and Paint then draws no picture.
void TSpeedButton::SetGlyph(const TBitmap* b)
{
    if (b)
        glyph_->Assign(*b);
    else
        glyph_->SetSize(0, 0);
    Invalidate();
}

// Without a group the button cannot latch, so v is forced to false. When B is set down while A is
// down, B latches first and UpdateExclusive then releases A.
void TSpeedButton::SetDown(bool v)
{
    if (groupIndex_ == 0)
        v = false;
    if (v == down_)
        return;
    if (down_ && !allowAllUp_) {
        // the last down button of a group stays down unless all may be up
        bool another = false;
        if (Parent())
            for (int i = 0; i < Parent()->ControlCount(); ++i)
                if (auto sb = dynamic_cast<TSpeedButton*>(Parent()->Controls(i)); sb && sb != this && sb->groupIndex_ == groupIndex_ && sb->down_)
                    another = true;
        if (!another)
            return;
    }
    down_ = v;
    state_ = v ? bsExclusive : bsUp;
    Invalidate();
    if (v)
        UpdateExclusive();
}

// Call this after the own down_ is set. It writes the siblings' fields directly, so the rule that
// keeps the last button down is not applied to them and no Click runs.
void TSpeedButton::UpdateExclusive()
{
    if (groupIndex_ == 0 || !Parent())
        return;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto sb = dynamic_cast<TSpeedButton*>(Parent()->Controls(i)); sb && sb != this && sb->groupIndex_ == groupIndex_ && sb->down_) {
            sb->down_ = false;
            sb->state_ = bsUp;
            sb->Invalidate();
        }
}

void TSpeedButton::Click()
{
    TGraphicControl::Click();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && Enabled()) {
        // A latched button already looks pressed, so only an unlatched one changes its look here.
        if (!down_) {
            state_ = bsDown;
            Invalidate();
        }
        dragging_ = true;
    }
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!dragging_)
        return;
    const bool inside = ClientRect().Contains(TPoint(X, Y));
    // An unlatched button pops up when the pointer leaves and sinks again when it returns; a
    // latched one keeps its look throughout.
    const TButtonState want = inside ? (down_ ? bsExclusive : bsDown) : (down_ ? bsExclusive : bsUp);
    if (want != state_) {
        state_ = want;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!dragging_ || Button != mbLeft)
        return;
    dragging_ = false;
    const bool inside = ClientRect().Contains(TPoint(X, Y));
    if (groupIndex_ == 0) {
        state_ = bsUp;
        Invalidate();
    } else if (inside)
        SetDown(!down_);
    else {
        state_ = down_ ? bsExclusive : bsUp;
        Invalidate();
    }
    // Click comes last, so a click handler already sees the settled Down() and State(). A release
    // outside the button cancels the press.
    if (inside)
        Click();
}

void TSpeedButton::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case CM_MOUSEENTER:
        mouseInControl_ = true;
        // Only a flat button's edge depends on the pointer, so others need no repaint.
        if (flat_) Invalidate();
        break;
    case CM_MOUSELEAVE:
        mouseInControl_ = false;
        if (flat_) Invalidate();
        break;
    case CM_ENABLEDCHANGED:
        state_ = Enabled() ? (down_ ? bsExclusive : bsUp) : bsDisabled;
        Invalidate();
        break;
    case CM_DIALOGCHAR:
        // The accelerator key runs Click alone and leaves down_ as it was. Result = 1 reports the
        // key as handled, and this message never reaches the base handler.
        if (IsAccel(char16_t(m.WParam), Caption()) && Enabled() && Visible() && Parent() && Parent()->Showing()) {
            Click();
            m.Result = 1;
        }
        return;
    default:
        break;
    }
    TGraphicControl::DefaultHandler(m);
}

void TSpeedButton::Paint()
{
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    c->Brush()->SetColor(Color());
    c->FillRect(r);
    const bool pressed = state_ == bsDown || state_ == bsExclusive;
    if (!flat_ || mouseInControl_ || pressed) {
        TRect e = r;
        DrawEdge(c, e, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }
    const int off = pressed ? 1 : 0;
    // glyph: one of NumGlyphs pictures side by side (up, disabled, down, exclusive)
    int gw = 0, gh = 0;
    if (!glyph_->Empty()) {
        gw = glyph_->Width() / numGlyphs_;
        gh = glyph_->Height();
    }
    TRect tr(0, 0, r.Width(), 0);
    c->Font()->Assign(Font());
    if (!Enabled())
        c->Font()->SetColor(clGrayText);
    const String cap = Caption();
    if (!cap.isEmpty())
        c->DrawText(cap, tr, DT_CALCRECT | DT_SINGLELINE);
    const int tw = cap.isEmpty() ? 0 : tr.Width(), th = cap.isEmpty() ? 0 : tr.Height();
    // The gap counts only when there is both a glyph and a caption.
    const int gap = gw && tw ? spacing_ : 0;
    const bool horizontal = layout_ == blGlyphLeft || layout_ == blGlyphRight;
    const int total = horizontal ? gw + gap + tw : gh + gap + th;
    // A negative margin centres glyph and caption as one block. In a width of 100, a 16-pixel
    // glyph, gap 4 and 40 of text make 60, so the glyph starts at 20 and the text at 40.
    const int start = margin_ >= 0 ? margin_ : ((horizontal ? r.Width() : r.Height()) - total) / 2;
    TPoint gp, tp;
    switch (layout_) {
    case blGlyphLeft: gp = {start, (r.Height() - gh) / 2}; tp = {start + gw + gap, (r.Height() - th) / 2}; break;
    case blGlyphRight: tp = {start, (r.Height() - th) / 2}; gp = {start + tw + gap, (r.Height() - gh) / 2}; break;
    case blGlyphTop: gp = {(r.Width() - gw) / 2, start}; tp = {(r.Width() - tw) / 2, start + gh + gap}; break;
    case blGlyphBottom: tp = {(r.Width() - tw) / 2, start}; gp = {(r.Width() - gw) / 2, start + th + gap}; break;
    }
    if (gw > 0) {
        // Picture 0 stands in for any state the strip has no picture for, such as a pressed button
        // with only two pictures.
        int index = 0;
        if (state_ == bsDisabled && numGlyphs_ > 1) index = 1;
        else if (state_ == bsDown && numGlyphs_ > 2) index = 2;
        else if (state_ == bsExclusive && numGlyphs_ > 3) index = 3;
        TBitmap piece(gw, gh);
        piece.Canvas()->CopyRect(TRect(0, 0, gw, gh), glyph_->Canvas(), Bounds(index * gw, 0, gw, gh));
        piece.SetTransparent(true);
        // The key comes from the whole strip, not from the cut piece, whose own corner pixel may
        // differ.
        piece.SetTransparentColor(glyph_->TransparentColor());
        c->Draw(gp.X + off, gp.Y + off, &piece);
    }
    if (!cap.isEmpty()) {
        // A clear brush lets the text go over the face without a filled box behind it.
        c->Brush()->SetStyle(bsClear);
        TRect where = Bounds(tp.X + off, tp.Y + off, tw, th);
        c->DrawText(cap, where, DT_SINGLELINE);
    }
}
