/*
 * Draws and drives simple controls: panels, images, shapes, bevels, paint boxes, splitters, plus a
 * timer and a radio group. The drawing controls keep plain state, ask for a repaint when it
 * changes and turn it into canvas calls in Paint. The splitter carries a drag from MouseDown
 * through MouseMove to MouseUp and resizes a sibling in its parent. The timer holds one
 * registration in platform::TimerService, released before the object goes. The radio group follows
 * its string list: a change there updates the buttons, and updating_ keeps checks made by code
 * from being taken for clicks.
 */
#include "platform/vcl/ExtCtrls.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/backend/Backend.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

// ---- panel

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks,
                     csReplicatable});
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TCustomPanel::AdjustClientRect(TRect& r)
{
    // Sums the thickness that Paint gives to the frame on one side, so that aligned children do
    // not cover it. A single border with both bevels set and a bevel width of 2 gives 1 + 2 + 2 =
    // 5 pixels on all four sides. bvSpace counts too, because it takes room without being drawn.
    int w = 0;
    if (borderStyle_ == bsSingle) w += 1;
    if (bevelOuter_ != bvNone) w += bevelWidth_;
    if (bevelInner_ != bvNone) w += bevelWidth_;
    InflateRect(r, -w, -w);
}

void TCustomPanel::Paint()
{
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(r);
    if (borderStyle_ == bsSingle) {
        c->Brush()->SetColor(clWindowFrame);
        c->FrameRect(r);
        InflateRect(r, -1, -1);
    }
    // Works on the shared r from the outside in, so the outer bevel has to be handled before the
    // inner one. bvSpace draws nothing and just gives up its width; lowered and raised differ in
    // which side gets the shadow colour.
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone)
            return;
        if (cut == bvSpace) {
            InflateRect(r, -bevelWidth_, -bevelWidth_);
            return;
        }
        Frame3D(c, r, cut == bvLowered ? clBtnShadow : clBtnHighlight, cut == bvLowered ? clBtnHighlight : clBtnShadow,
                bevelWidth_);
    };
    bevel(bevelOuter_);
    bevel(bevelInner_);
    if (showCaption_ && !Caption().isEmpty()) {
        // With a clear brush the text goes straight onto the background filled above, without a
        // box behind the letters.
        c->Brush()->SetStyle(bsClear);
        c->Font()->Assign(Font());
        // Left and top alignment add no flag, since DT_LEFT and DT_TOP are zero in Win32. Vertical
        // centring and bottom alignment take effect together with DT_SINGLELINE, so that flag is
        // set in all cases.
        unsigned flags = DT_EXPANDTABS | DT_SINGLELINE;
        if (alignment_ == taCenter) flags |= DT_CENTER;
        else if (alignment_ == taRightJustify) flags |= DT_RIGHT;
        if (verticalAlignment_ == taVerticalCenter) flags |= DT_VCENTER;
        else if (verticalAlignment_ == taAlignBottom) flags |= DT_BOTTOM;
        c->DrawText(Caption(), r, flags);
    }
}

// ---- image

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), picture_(std::make_unique<TPicture>())
{
    SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csReplicatable});
    SetBounds(0, 0, 105, 105);
    // Changes reported by the picture come back through this handler, which is why SetPicture can
    // simply assign and needs no repaint of its own.
    picture_->OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() = default;

void TImage::SetPicture(const TPicture* p) { picture_->Assign(p); }

void TImage::SetTransparent(bool v)
{
    transparent_ = v;
    if (picture_->Graphic())
        picture_->Graphic()->SetTransparent(v);
    Invalidate();
}

void TImage::PictureChanged()
{
    // A new graphic may come with its own setting, so the control's transparency is applied again
    // here. When transparent_ is false the graphic is left as it came.
    if (picture_->Graphic() && transparent_)
        picture_->Graphic()->SetTransparent(true);
    AdjustSize();
    Invalidate();
}

TCanvas* TImage::Canvas()
{
    // An empty picture first gets a bitmap of the control's current size, so that there is a
    // surface to draw on. Resizing the control later does not resize that bitmap while the picture
    // is not empty.
    if (!picture_->Graphic() || picture_->Graphic()->Empty()) {
        TBitmap* b = picture_->Bitmap();
        b->SetSize(Width(), Height());
    }
    return picture_->Bitmap()->Canvas();
}

bool TImage::CanAutoSize(int& NewWidth, int& NewHeight)
{
    // Answering false without a picture keeps an auto-sized image from being given a size of 0 by
    // 0.
    if (!picture_->Graphic() || picture_->Graphic()->Empty())
        return false;
    NewWidth = picture_->Width();
    NewHeight = picture_->Height();
    return true;
}

TRect TImage::DestRect() const
{
    int w = picture_->Width(), h = picture_->Height();
    const int cw = Width(), ch = Height();
    // proportional_ alone shrinks a picture that is too big and leaves a small one at its own
    // size; together with stretch_ it enlarges as well. stretch_ alone fills the control and
    // ignores the ratio.
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        if (proportional_ && w > 0 && h > 0) {
            // Tries the full width first and uses the full height if the result would be too tall.
            // A 200 by 100 picture in a 105 by 105 control has xy = 2; 105 / 2 = 52.5 fits, so it
            // becomes 105 by 52, and center_ then moves it down by (105 - 52) / 2 = 26.
            const double xy = double(w) / h;
            if (cw / xy <= ch) { w = cw; h = int(cw / xy); }
            else { h = ch; w = int(ch * xy); }
        } else {
            w = cw;
            h = ch;
        }
    }
    TRect r(0, 0, w, h);
    if (center_)
        OffsetRect(r, (cw - w) / 2, (ch - h) / 2);
    return r;
}

void TImage::Paint()
{
    TGraphic* g = picture_->Graphic();
    // The base class is named on purpose: TImage::Canvas() returns the canvas of the picture's
    // bitmap, so an unqualified call would draw the picture into itself instead of onto the
    // control.
    TCanvas* c = TGraphicControl::Canvas();
    if (!g || g->Empty())
        return;
    c->StretchDraw(DestRect(), g);
}

// ---- shape, bevel, paint box

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csReplicatable});
    SetBounds(0, 0, 65, 65);
    // Callers change the pen and brush through the pointers from Pen() and Brush(), so these two
    // handlers are what turns a new colour or width into a repaint.
    pen_.OnChange = [this](TObject*) { Invalidate(); };
    brush_.OnChange = [this](TObject*) { Invalidate(); };
}

void TShape::Paint()
{
    TCanvas* c = Canvas();
    c->Pen()->Assign(pen_);
    c->Brush()->Assign(brush_);
    const int pw = pen_.Width();
    // A wide outline lies on both sides of its path, so the path is moved in by half the pen
    // width. In a 65 pixel wide control a pen of 1 gives 0 to 65, and a pen of 3 gives x = 1, w =
    // 63, so 1 to 64. A pen of 0 would give w = 66 and is corrected to 65.
    int x = pw / 2, y = pw / 2;
    int w = Width() - pw + 1, h = Height() - pw + 1;
    if (pw == 0) { --w; --h; }
    // The equal-sided shapes take the shorter side and are centred along the longer one: 100 by 60
    // with a pen of 1 becomes x = 20, w = 60.
    if (w < h && (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle)) { y += (h - w) / 2; h = w; }
    else if (h < w && (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle)) { x += (w - h) / 2; w = h; }
    switch (shape_) {
    case stRectangle:
    case stSquare: c->Rectangle(x, y, x + w, y + h); break;
    case stRoundRect:
    case stRoundSquare: c->RoundRect(x, y, x + w, y + h, std::min(w, h) / 4, std::min(w, h) / 4); break;
    case stEllipse:
    case stCircle: c->Ellipse(x, y, x + w, y + h); break;
    }
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetControlStyle({csReplicatable});
    SetBounds(0, 0, 50, 50);
}

void TBevel::Paint()
{
    TCanvas* c = Canvas();
    const TColor c1 = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor c2 = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
    auto line = [&](TColor col, int x1, int y1, int x2, int y2) {
        c->Pen()->SetColor(col);
        c->MoveTo(x1, y1);
        c->LineTo(x2, y2);
    };
    const int w = Width(), h = Height();
    switch (shape_) {
    case bsBox: {
        TRect r = ClientRect();
        Frame3D(c, r, c1, c2, 1);
        break;
    }
    case bsFrame: {
        // Two one-pixel frames shifted by one pixel make a groove or a ridge. In a 50 by 50 bevel
        // they span 1 to 50 and 0 to 49; the c1 frame is drawn last and wins where they cross.
        TRect r(1, 1, w, h);
        Frame3D(c, r, c2, c2, 1);
        TRect r2(0, 0, w - 1, h - 1);
        Frame3D(c, r2, c1, c1, 1);
        break;
    }
    case bsTopLine: line(c1, 0, 0, w, 0); line(c2, 0, 1, w, 1); break;
    case bsBottomLine: line(c1, 0, h - 2, w, h - 2); line(c2, 0, h - 1, w, h - 1); break;
    case bsLeftLine: line(c1, 0, 0, 0, h); line(c2, 1, 0, 1, h); break;
    case bsRightLine: line(c1, w - 2, 0, w - 2, h); line(c2, w - 1, 0, w - 1, h); break;
    case bsSpacer: break;
    }
}

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csReplicatable});
    SetBounds(0, 0, 105, 105);
}

void TPaintBox::Paint()
{
    if (OnPaint)
        OnPaint(this);
}

// ---- splitter

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetAlign(alLeft);
    SetBounds(0, 0, 3, 100);
    SetCursor(crHSplit);
}

TControl* TSplitter::FindResizeControl() const
{
    // The edges have to meet exactly: for an alLeft splitter at Left 200, a control at 0 with
    // width 200 matches and one that ends at 199 does not. The first match in child order is
    // taken. A null result makes the drag do nothing.
    TWinControl* p = Parent();
    if (!p)
        return nullptr;
    // the aligned control that touches the splitter on its aligned side
    for (int i = 0; i < p->ControlCount(); ++i) {
        TControl* c = p->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align())
            continue;
        switch (Align()) {
        case alLeft: if (c->Left() + c->Width() == Left()) return c; break;
        case alRight: if (c->Left() == Left() + Width()) return c; break;
        case alTop: if (c->Top() + c->Height() == Top()) return c; break;
        case alBottom: if (c->Top() == Top() + Height()) return c; break;
        default: break;
        }
    }
    return nullptr;
}

void TSplitter::Paint()
{
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    control_ = FindResizeControl();
    // Kept in screen coordinates because the splitter itself moves when its neighbour is resized,
    // and client coordinates would shift under the mouse during the drag.
    downPos_ = ClientToScreen(TPoint(X, Y));
    if (control_)
        startSize_ = (Align() == alLeft || Align() == alRight) ? control_->Width() : control_->Height();
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!control_ || !Shift.Contains(ssLeft))
        return;
    const TPoint p = ClientToScreen(TPoint(X, Y));
    int delta = 0;
    switch (Align()) {
    case alLeft: delta = p.X - downPos_.X; break;
    // Here the control lies beyond the splitter, so moving towards smaller coordinates makes it
    // larger and the operands are swapped. The same holds for alBottom.
    case alRight: delta = downPos_.X - p.X; break;
    case alTop: delta = p.Y - downPos_.Y; break;
    case alBottom: delta = downPos_.Y - p.Y; break;
    default: return;
    }
    // Computed from the start of the drag rather than from the last move, so hitting the limit
    // leaves no error behind. startSize_ 200 with delta -190 gives 10, which the default minimum
    // raises to 30.
    int size = std::max(minSize_, startSize_ + delta);
    bool accept = true;
    if (OnCanResize)
        OnCanResize(this, size, accept);
    if (!accept)
        return;
    if (Align() == alLeft || Align() == alRight)
        control_->SetWidth(size);
    else
        control_->SetHeight(size);
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (control_ && Button == mbLeft) {
        // Cleared before OnMoved runs, so the drag is already over for whatever the handler does.
        control_ = nullptr;
        if (OnMoved)
            OnMoved(this);
    }
}

// ---- timer

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner)
{
    // enabled_ starts as true, so Restart registers the timer right away; the dispatcher is
    // therefore set up first.
    platform::EnsureDispatcher();
    Restart();
}

TTimer::~TTimer()
{
    // The registered callback captures this, so it must be stopped before the object is gone.
    if (id_)
        platform::TimerService::Stop(id_);
}

void TTimer::Restart()
{
    // Stopping first keeps the object at one registration, and starting anew makes the interval
    // count from now. With an interval of 0 the timer stays idle although enabled_ is still true.
    if (id_) {
        platform::TimerService::Stop(id_);
        id_ = 0;
    }
    if (enabled_ && interval_ > 0)
        id_ = platform::TimerService::Start(interval_, [this] { Timer(); });
}

void TTimer::SetEnabled(bool v)
{
    // An unchanged value must not reach Restart, which would begin the current wait again.
    // SetInterval does the same.
    if (v == enabled_)
        return;
    enabled_ = v;
    Restart();
}

void TTimer::SetInterval(UINT v)
{
    if (v == interval_)
        return;
    interval_ = v;
    Restart();
}

void TTimer::Timer()
{
    if (OnTimer)
        OnTimer(this);
}

// ---- radio group

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner) : TGroupBox(AOwner), items_(std::make_unique<TStringList>())
{
    items_->OnChange = [this](TObject*) { UpdateButtons(); };
}

TCustomRadioGroup::~TCustomRadioGroup()
{
    // Cuts the link to UpdateButtons before the members are destroyed, so that a late change of
    // the list cannot reach a half-destroyed group.
    items_->OnChange = nullptr;
}

void TCustomRadioGroup::UpdateButtons()
{
    // Buttons are removed and added at the end, and the ones in between just get new captions, so
    // one call leaves the pointers of the remaining positions valid.
    while (int(buttons_.size()) > items_->Count()) {
        delete buttons_.back();
        buttons_.pop_back();
    }
    while (int(buttons_.size()) < items_->Count()) {
        auto* b = new TRadioButton(this);
        b->SetParent(this);
        b->OnClick = [this, b](TObject*) {
            // The button that loses its check is ignored here, and so are the checks made by this
            // class while updating_ is set. Clicking the button that is already selected does not
            // call Click() again, because itemIndex_ does not change.
            if (updating_ || !b->Checked())
                return;
            for (std::size_t i = 0; i < buttons_.size(); ++i)
                if (buttons_[i] == b && itemIndex_ != int(i)) {
                    itemIndex_ = int(i);
                    Click();
                }
        };
        buttons_.push_back(b);
    }
    updating_ = true;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->SetCaption(items_->Get(int(i)));
        buttons_[i]->SetChecked(int(i) == itemIndex_);
    }
    updating_ = false;
    // If the list became too short for the selection, the loop above has checked no button; the
    // index follows to -1 without a Click().
    if (itemIndex_ >= items_->Count())
        itemIndex_ = -1;
    ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons()
{
    if (buttons_.empty())
        return;
    TRect r = ClientRect();
    AdjustClientRect(r);
    const int cols = std::max(1, columns_);
    // Rounds the row count up and fills column by column. Five buttons in two columns give (5 + 1)
    // / 2 = 3 rows, so button 4 lands in column 4 / 3 = 1, row 4 % 3 = 1.
    const int rows = (int(buttons_.size()) + cols - 1) / cols;
    const int colW = (r.Width() - 10) / cols;
    const int rowH = std::max(1, r.Height() / std::max(1, rows));
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const int c = int(i) / rows, row = int(i) % rows;
        buttons_[i]->SetBounds(r.Left + 8 + c * colW, r.Top + row * rowH + (rowH - 17) / 2, colW, 17);
    }
}

void TCustomRadioGroup::SetItemIndex(int v)
{
    // An index outside the list clears the selection instead of failing: 5 with three items
    // becomes -1.
    if (v < -1 || v >= items_->Count())
        v = -1;
    if (v == itemIndex_)
        return;
    itemIndex_ = v;
    updating_ = true;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->SetChecked(int(i) == v);
    updating_ = false;
    // A change made by code calls Click() just as a user's choice does, except while the component
    // is loading.
    if (!ComponentState().Contains(csLoading))
        Click();
}

void TCustomRadioGroup::SetColumns(int v)
{
    // At least one column is kept, as ArrangeButtons divides by this number.
    columns_ = std::clamp(v, 1, 16);
    ArrangeButtons();
}

void TCustomRadioGroup::Resize()
{
    TGroupBox::Resize();
    ArrangeButtons();
}

void TCustomRadioGroup::Loaded()
{
    TGroupBox::Loaded();
    ArrangeButtons();
}

void TCustomRadioGroup::EnabledChanged()
{
    TGroupBox::EnabledChanged();
    // The buttons are controls of their own, so the group's state is passed on to them.
    for (TRadioButton* b : buttons_)
        b->SetEnabled(Enabled());
}
