/*
 * Implements the base visual controls on top of Qt widgets: geometry, alignment, inherited colours
 * and fonts, mouse and keyboard input, and painting. Many setters store a value and call a hook
 * such as ColorChanged, which sends a CM_ message through Perform, WndProc, Dispatch and
 * DefaultHandler. A TWinControl has its own host widget and handle, while a TGraphicControl is
 * drawn by its parent in PaintControls. A new size travels from SetBounds through BoundsChanged to
 * the children's anchors, then to alignment. The order of controls_ is the stacking order, with
 * the frontmost last. Capture, shift state and cursor position are shared by the controls through
 * variables at the top.
 */
#include "platform/vcl/Controls.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/backend/Backend.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace {
// Not owned. The control's destructor, RemoveControl and WM_CANCELMODE clear it, so that it does
// not keep pointing at a control that has gone.
TControl* captureControl = nullptr;
// Holds the last value given to SetCurrentShift. The input handlers start from it, and HandleMouse
// adds the mouse buttons found in WParam.
TShiftState currentShift;
TPoint lastCursor;
}

TControl* GetCaptureControl() { return captureControl; }
void SetCaptureControl(TControl* c) { captureControl = c; }
TShiftState KeyboardStateToShiftState() { return currentShift; }
TPoint Mouse_CursorPos() { return lastCursor; }

namespace platform {
void SetCurrentShift(TShiftState s) { currentShift = s; }
void SetLastCursor(TPoint p) { lastCursor = p; }
}

// A limit of 0 or less means no limit. The maximum is tested after the minimum and so wins a
// conflict: with minimum 100 and maximum 80, a width of 50 becomes 100 and then 80.
void TSizeConstraints::Apply(int& width, int& height) const
{
    if (minWidth_ > 0 && width < minWidth_) width = minWidth_;
    if (maxWidth_ > 0 && width > maxWidth_) width = maxWidth_;
    if (minHeight_ > 0 && height < minHeight_) height = minHeight_;
    if (maxHeight_ > 0 && height > maxHeight_) height = maxHeight_;
}

// ---------------------------------------------------------------------------------------------------------
// TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), font_(std::make_unique<TFont>())
{
    platform::EnsureDispatcher();
    font_->OnChange = [this](TObject*) { FontObjectChanged(); };
    // New limits take hold at once, because SetBounds runs the current size through Apply again
    // and returns early if nothing changes.
    constraints_.OnChange = [this](TObject*) { SetBounds(left_, top_, width_, height_); };
}

// Withdraws the control from the places that still refer to it: hints, dragging, capture and the
// parent's list. For a TWinControl the derived destructor has already left the parent, so parent_
// is null here.
TControl::~TControl()
{
    platform::HintLeave(this);
    platform::DragControlDestroyed(this);
    if (captureControl == this)
        captureControl = nullptr;
    if (parent_)
        parent_->RemoveControl(this);
}

// Leaves the old parent before joining the new one, since a control may stand in one controls_
// list at a time. A null parent just detaches the control.
void TControl::SetParent(TWinControl* p)
{
    if (p == parent_)
        return;
    if (p == this)
        throw EInvalidOperation(QStringLiteral("A control cannot have itself as its parent"));
    if (parent_)
        parent_->RemoveControl(this);
    // Moving anywhere but to the dock site ends the docking.
    if (hostDockSite_ && p != hostDockSite_)
        hostDockSite_ = nullptr;
    if (p)
        p->InsertControl(this);
}

TCustomForm* TControl::GetParentForm() const { return ::GetParentForm(this); }

bool TControl::ManualDock(TWinControl* site, TControl*, TAlign align)
{
    if (!site || site == this)
        return false;
    SetParent(site);
    // Recorded after SetParent, which forgets an earlier dock site when the new parent is a
    // different one.
    hostDockSite_ = site;
    if (align != alNone)
        SetAlign(align);
    SetVisible(true);
    return true;
}

// The common path for position and size: limit, clamp to zero, ask, store, then notify. The test
// for unchanged bounds also stops repeated layout passes from notifying again.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    constraints_.Apply(AWidth, AHeight);
    if (AWidth < 0) AWidth = 0;
    if (AHeight < 0) AHeight = 0;
    if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_)
        return;
    // Only a change of size asks CanResize, and a refusal drops the move along with it. The
    // arguments are references, so an OnCanResize handler may also substitute another size.
    if ((AWidth != width_ || AHeight != height_) && !CanResize(AWidth, AHeight))
        return;
    // Worked out after CanResize, which may have altered the size, and before the fields are
    // overwritten.
    const bool sized = AWidth != width_ || AHeight != height_;
    // A control without its own widget is drawn on the parent, so the old area must be marked
    // before the fields change and the new area afterwards. With only one of the calls, a move
    // would leave a stale image or an unpainted control.
    if (!dynamic_cast<TWinControl*>(this))
        Invalidate();
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
    BoundsChanged();
    if (!dynamic_cast<TWinControl*>(this))
        Invalidate();
    // The space left for the siblings depends on this control. When the call comes from the
    // parent's own AlignControls, its aligning_ flag turns this request into nothing.
    if (parent_ && align_ != alNone)
        RequestAlign();
    if (sized)
        Resize();
}

bool TControl::CanResize(int& NewWidth, int& NewHeight)
{
    bool ok = true;
    if (OnCanResize)
        OnCanResize(this, NewWidth, NewHeight, ok);
    return ok;
}

bool TControl::CanAutoSize(int&, int&) { return false; }

// Does nothing unless autoSize_ is on and CanAutoSize returns true; the version here returns
// false, so a derived class has to supply the measured size.
void TControl::AdjustSize()
{
    if (!autoSize_)
        return;
    int w = width_, h = height_;
    if (CanAutoSize(w, h))
        SetBounds(left_, top_, w, h);
}

void TControl::SetAutoSize(bool v)
{
    autoSize_ = v;
    AdjustSize();
}

void TControl::BoundsChanged() {}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

TRect TControl::ClientRect() const { return TRect(0, 0, width_, height_); }

void TControl::SetClientWidth(int v) { SetClientSize(v, ClientHeight()); }
void TControl::SetClientHeight(int v) { SetClientSize(ClientWidth(), v); }
// Adds the frame, the difference between outer and client size, to the wanted client size. With an
// outer width of 200 and a client width of 190, asking for 300 sets the outer width to 310.
void TControl::SetClientSize(int w, int h)
{
    const TRect c = ClientRect();
    SetBounds(left_, top_, width_ - c.Width() + w, height_ - c.Height() + h);
}

// Gives the client area's top left corner in the parent's client coordinates. A windowed control
// adds the offset of its client area within its own bounds.
TPoint TControl::ClientOriginInParent() const
{
    TPoint p(left_, top_);
    if (auto w = dynamic_cast<const TWinControl*>(this)) {
        const TPoint o = platform::ControlAccess::ClientOffset(w);
        p.X += o.X;
        p.Y += o.Y;
    }
    return p;
}

// Adds up the client origins along the parent chain until a control without a parent is reached,
// whose position counts as a screen position. A label at (10, 20) on a form at (100, 100) with
// client offset (4, 30) has its origin at (114, 150).
TPoint TControl::ClientToScreen(const TPoint& p) const
{
    TPoint r = p;
    const TControl* c = this;
    while (c) {
        if (!c->parent_) {
            // a top-level form: its position is the window's
            r.X += c->left_;
            r.Y += c->top_;
            if (auto w = dynamic_cast<const TWinControl*>(c)) {
                const TPoint o = platform::ControlAccess::ClientOffset(w);
                r.X += o.X;
                r.Y += o.Y;
            }
            break;
        }
        const TPoint o = c->ClientOriginInParent();
        r.X += o.X;
        r.Y += o.Y;
        c = c->parent_;
    }
    return r;
}

TPoint TControl::ScreenToClient(const TPoint& p) const
{
    // The mapping is a pure shift, so the screen position of the client origin is enough to undo
    // it.
    const TPoint o = ClientToScreen(TPoint(0, 0));
    return TPoint(p.X - o.X, p.Y - o.Y);
}

void TControl::SetAlign(TAlign v)
{
    if (v == align_)
        return;
    align_ = v;
    // Each alignment replaces the anchors with the edges it holds on to. Going back to alNone
    // leaves the last set in place, so a control that was alTop stays anchored left, top and
    // right.
    if (v == alLeft || v == alRight) anchors_ = v == alLeft ? TAnchors{akLeft, akTop, akBottom} : TAnchors{akRight, akTop, akBottom};
    else if (v == alTop || v == alBottom) anchors_ = v == alTop ? TAnchors{akLeft, akTop, akRight} : TAnchors{akLeft, akRight, akBottom};
    else if (v == alClient) anchors_ = {akLeft, akTop, akRight, akBottom};
    // Needed for alNone too, so that the remaining aligned siblings can take up the space.
    RequestAlign();
}

void TControl::SetAnchors(TAnchors v) { anchors_ = v; }

void TControl::RequestAlign()
{
    if (parent_)
        parent_->Realign();
}

// Carries a change of the parent's client size over to this control, each axis on its own. If the
// parent widens by 40, anchors on both sides add 40 to the width, right alone moves the control by
// 40, and neither side moves it by 20. Left alone changes nothing.
void TControl::AnchorsToParent(int oldW, int oldH, int newW, int newH)
{
    // Aligned controls are placed by the Realign that follows in the parent's BoundsChanged.
    if (align_ != alNone)
        return;
    const int dx = newW - oldW, dy = newH - oldH;
    int l = left_, t = top_, w = width_, h = height_;
    if (anchors_.Contains(akLeft) && anchors_.Contains(akRight)) w += dx;
    else if (anchors_.Contains(akRight)) l += dx;
    else if (!anchors_.Contains(akLeft)) l += dx / 2;
    if (anchors_.Contains(akTop) && anchors_.Contains(akBottom)) h += dy;
    else if (anchors_.Contains(akBottom)) t += dy;
    else if (!anchors_.Contains(akTop)) t += dy / 2;
    SetBounds(l, t, w, h);
}

// True when this control and its ancestors are visible and the widget of the topmost one is really
// shown. A control without parent and without widget is never showing.
bool TControl::Showing() const
{
    if (!visible_)
        return false;
    if (parent_)
        return parent_->Showing();
    if (auto w = dynamic_cast<const TWinControl*>(this))
        return w->Host() && w->Host()->isVisible();
    return false;
}

void TControl::SetVisible(bool v)
{
    if (v == visible_)
        return;
    // Must come before visible_ is cleared, because TControl::Invalidate ignores an invisible
    // control and the area would not be repainted.
    if (!v)
        Invalidate();
    visible_ = v;
    VisibleChanged();
    if (v)
        Invalidate();
    // AlignControls skips invisible controls, so showing or hiding one frees or takes space among
    // its siblings.
    if (parent_ && align_ != alNone)
        RequestAlign();
}

void TControl::VisibleChanged() { Perform(CM_VISIBLECHANGED, visible_ ? 1 : 0, 0); }

// A disabled ancestor disables the control in effect, while its own enabled_ flag keeps its value.
bool TControl::EffectivelyEnabled() const
{
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->enabled_)
            return false;
    return true;
}

void TControl::SetEnabled(bool v)
{
    if (v == enabled_)
        return;
    enabled_ = v;
    EnabledChanged();
}

void TControl::EnabledChanged()
{
    Perform(CM_ENABLEDCHANGED, 0, 0);
    Invalidate();
}

void TControl::SetColor(TColor v)
{
    // Setting the colour it already has still goes on if the control follows its parent, because
    // an explicit colour must end the following.
    if (v == color_ && !parentColor_)
        return;
    const bool changed = v != color_;
    color_ = v;
    parentColor_ = false;
    if (changed)
        ColorChanged();
}

void TControl::ColorChanged()
{
    Perform(CM_COLORCHANGED, 0, 0);
    Invalidate();
}

void TControl::SetParentColor(bool v)
{
    parentColor_ = v;
    if (v && parent_ && parent_->Color() != color_) {
        color_ = parent_->Color();
        ColorChanged();
    }
}

void TControl::FontObjectChanged()
{
    // A font change made while copyingFont_ is set comes from the parent. Any other change gives
    // the control a font of its own, so it stops following the parent's.
    if (!copyingFont_)
        parentFont_ = false;
    FontChanged();
}

void TControl::FontChanged()
{
    Perform(CM_FONTCHANGED, 0, 0);
    AdjustSize();
    Invalidate();
}

void TControl::SetParentFont(bool v)
{
    parentFont_ = v;
    if (v && parent_) {
        // Without this flag, the change notice raised by the copy would reach FontObjectChanged as
        // a change of the control's own and clear parentFont_.
        copyingFont_ = true;
        font_->Assign(parent_->Font());
        copyingFont_ = false;
        parentFont_ = true;
    }
}

void TControl::SetText(const String& v)
{
    if (v == GetText())
        return;
    text_ = v;
    TextChanged();
}

void TControl::TextChanged()
{
    Perform(CM_TEXTCHANGED, 0, 0);
    AdjustSize();
    Invalidate();
}

// An explicit choice ends the following of the parent's setting; SetParentShowHint turns it on
// again.
void TControl::SetShowHint(bool v)
{
    showHint_ = v;
    parentShowHint_ = false;
}

void TControl::SetParentShowHint(bool v)
{
    parentShowHint_ = v;
    if (v && parent_)
        showHint_ = parent_->ShowHint();
}

void TControl::SetPopupMenu(TPopupMenu* m)
{
    popupMenu_ = m;
    // Asks the menu to announce its destruction, which lets Notification clear popupMenu_ before
    // it dangles.
    if (m)
        m->FreeNotification(this);
}

void TControl::SetCursor(TCursor v)
{
    cursor_ = v;
    Perform(CM_CURSORCHANGED, 0, 0);
}

// Sends a message straight to the control without a queue, so its handlers have finished when this
// returns. The base WndProc and Dispatch only forward, and the message ends in DefaultHandler.
LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TMessage m;
    m.Msg = Msg;
    m.WParam = WParam;
    m.LParam = LParam;
    WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& Message) { Dispatch(Message); }
void TControl::Dispatch(TMessage& Message) { DefaultHandler(Message); }

// Turns button messages into events. A press arms csClicked, and the release clicks if it is still
// armed. A full double click runs MouseDown, Click, MouseUp, then DblClick, MouseDown with
// ssDouble, and MouseUp: one Click and one DblClick.
void TControl::HandleMouse(TMessage& m, bool down, TMouseButton b, bool dbl)
{
    const int x = SmallLo(m.LParam), y = SmallHi(m.LParam);
    TShiftState shift = currentShift;
    if (m.WParam & MK_LBUTTON) shift.Include(ssLeft);
    if (m.WParam & MK_RBUTTON) shift.Include(ssRight);
    if (m.WParam & MK_MBUTTON) shift.Include(ssMiddle);
    if (down) {
        if (b == mbLeft) {
            controlState_.Include(csLButtonDown);
            // the press of a double click makes no second click
            if (!dbl && controlStyle_.Contains(csClickEvents))
                controlState_.Include(csClicked);
        }
        if (dbl) {
            shift.Include(ssDouble);
            if (controlStyle_.Contains(csDoubleClicks) && b == mbLeft)
                DblClick();
        }
        MouseDown(b, shift, x, y);
    } else {
        if (b == mbLeft) {
            controlState_.Exclude(csLButtonDown);
            // The flag is cleared before Click runs, so a handler that processes further messages
            // does not find the click still armed.
            if (controlState_.Contains(csClicked)) {
                controlState_.Exclude(csClicked);
                // Releasing the button outside the client area cancels the click, but MouseUp is
                // still reported below.
                if (controlStyle_.Contains(csClickEvents) && ClientRect().Contains(TPoint(x, y)))
                    Click();
            }
        }
        MouseUp(b, shift, x, y);
    }
}

void TControl::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case WM_LBUTTONDOWN: HandleMouse(m, true, mbLeft, false); break;
    case WM_LBUTTONDBLCLK: HandleMouse(m, true, mbLeft, true); break;
    case WM_LBUTTONUP: HandleMouse(m, false, mbLeft, false); break;
    case WM_RBUTTONDOWN: HandleMouse(m, true, mbRight, false); break;
    case WM_RBUTTONDBLCLK: HandleMouse(m, true, mbRight, true); break;
    case WM_RBUTTONUP: {
        HandleMouse(m, false, mbRight, false);
        // the context menu opens at the release of the right button
        if (OnContextPopup) {
            bool handled = false;
            auto* wc = dynamic_cast<TWinControl*>(this);
            // Fetched before the handler runs, because the handler may destroy this control. The
            // destructor unregisters the handle, so a failed lookup afterwards means that no
            // member may be touched any more.
            const HWND self = wc ? wc->Handle() : 0;
            OnContextPopup(this, TPoint(SmallLo(m.LParam), SmallHi(m.LParam)), handled);
            if (handled || (self && !platform::ControlOfHandle(self)))
                break;
        }
        if (popupMenu_ && popupMenu_->AutoPopup()) {
            const TPoint p = ClientToScreen(TPoint(SmallLo(m.LParam), SmallHi(m.LParam)));
            // Set before the menu opens, so that its handlers can tell which control it was opened
            // for.
            popupMenu_->SetPopupComponent(this);
            popupMenu_->Popup(p.X, p.Y);
        }
        break;
    }
    case WM_MBUTTONDOWN: HandleMouse(m, true, mbMiddle, false); break;
    case WM_MBUTTONDBLCLK: HandleMouse(m, true, mbMiddle, true); break;
    case WM_MBUTTONUP: HandleMouse(m, false, mbMiddle, false); break;
    case WM_MOUSEMOVE: MouseMove(currentShift, SmallLo(m.LParam), SmallHi(m.LParam)); break;
    case WM_MOUSEWHEEL: {
        // The high word is signed: 0xFF88 means -120, which would read as 65416 without the cast.
        const int delta = std::int16_t(m.WParamHi());
        // An unhandled wheel message climbs the parent chain with its parameters unchanged until
        // some control handles it. The Result then comes back down to the first caller.
        if (DoMouseWheel(currentShift, delta, TPoint(SmallLo(m.LParam), SmallHi(m.LParam))))
            m.Result = 1;
        else if (parent_)
            m.Result = parent_->Perform(m.Msg, m.WParam, m.LParam);
        break;
    }
    case CM_MOUSEENTER:
        platform::HintEnter(this);
        if (OnMouseEnter) OnMouseEnter(this);
        break;
    case CM_MOUSELEAVE:
        platform::HintLeave(this);
        if (OnMouseLeave) OnMouseLeave(this);
        break;
    case CM_HITTEST: m.Result = HTCLIENT; break;
    case WM_NCHITTEST: m.Result = HTCLIENT; break;
    // Sent by TWinControl::ColorChanged to its children. A windowed child that takes the colour
    // passes it on in the same way, so it spreads down until it meets controls that have a colour
    // of their own.
    case CM_PARENTCOLORCHANGED:
        if (parentColor_ && parent_ && color_ != parent_->Color()) {
            color_ = parent_->Color();
            ColorChanged();
        }
        break;
    case CM_PARENTFONTCHANGED:
        if (parentFont_ && parent_) {
            copyingFont_ = true;
            font_->Assign(parent_->Font());
            copyingFont_ = false;
        }
        break;
    case CM_PARENTSHOWHINTCHANGED:
        if (parentShowHint_ && parent_)
            showHint_ = parent_->ShowHint();
        break;
    // Drops a press in progress, so that the release which may still follow makes no click.
    case WM_CANCELMODE:
        controlState_.Exclude(csClicked);
        controlState_.Exclude(csLButtonDown);
        if (captureControl == this)
            captureControl = nullptr;
        break;
    default: break;
    }
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    return handled;
}

// Marks the control's rectangle in the parent's widget. Its position counts from the parent's
// client area, so the client offset has to be added to get widget coordinates.
void TControl::Invalidate()
{
    if (parent_ && parent_->Host() && visible_) {
        const TPoint o = platform::ControlAccess::ClientOffset(parent_);
        parent_->Host()->update(QRect(left_ + o.X, top_ + o.Y, width_, height_));
    }
}

void TControl::Update()
{
    if (parent_)
        parent_->Update();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

// Moves the control to the end of the parent's list, where PaintControls draws it last and
// ControlAtPos finds it first. The same list breaks ties in AlignControls, so the order can matter
// to the layout as well.
void TControl::BringToFront()
{
    if (!parent_)
        return;
    auto& v = parent_->controls_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.push_back(this);
    Invalidate();
}

void TControl::SendToBack()
{
    if (!parent_)
        return;
    auto& v = parent_->controls_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.insert(v.begin(), this);
    Invalidate();
}

void TControl::Loaded()
{
    TComponent::Loaded();
    AdjustSize();
}

void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == popupMenu_)
        popupMenu_ = nullptr;
}

bool TControl::IsPainting() const { return false; }

// ---------------------------------------------------------------------------------------------------------
// TGraphicControl

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), canvas_(std::make_unique<TCanvas>()) {}
TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::DefaultHandler(TMessage& m)
{
    // PaintControls sends this once it has attached the canvas to the painter, so Paint can draw
    // straight away with (0, 0) as its top left corner.
    if (m.Msg == WM_PAINT) {
        Paint();
        return;
    }
    TControl::DefaultHandler(m);
}

// ---------------------------------------------------------------------------------------------------------
// TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner)
{
    handle_ = platform::RegisterHandle(this);
    // The widget starts out without a parent; InsertControl later moves it into the parent's
    // widget.
    host_ = new platform::WinHost(this, nullptr, true);
}

// Takes the subtree apart while this is still a TWinControl: first the form's reference to the
// active control, then the children, the parent link, and last the handle and the widget.
TWinControl::~TWinControl()
{
    if (TCustomForm* f = ::GetParentForm(this)) {
        if (f->activeControl_ == this || (f->activeControl_ && ContainsControl(f->activeControl_)))
            f->activeControl_ = nullptr;
    }
    // A parent deletes the children it still holds. Each one is removed first, so its destructor
    // finds no parent and does not reach back into this list.
    while (!controls_.empty()) {
        TControl* c = controls_.back();
        RemoveControl(c);
        delete c;
    }
    // Cannot be left to ~TControl: there the object is no longer a TWinControl, the cast in
    // RemoveControl fails, and its entry in tabList_ would remain.
    if (parent_)
        parent_->RemoveControl(this);
    platform::ForgetNonClient(this);
    platform::UnregisterHandle(handle_);
    handle_ = 0;
    host_->Detach();
    delete host_;
    host_ = nullptr;
}

TWinControl* TWinControl::FindControl(HWND h) { return platform::ControlOfHandle(h); }

void TWinControl::RecreateWnd()
{
    // Only repaints. The widget and the handle stay the same, so stored handles remain valid.
    Invalidate();
}

// Expects a control that has already left its former parent, as SetParent sees to. The parent link
// comes first, because BoundsChanged, Invalidate and the colour and font hooks read it.
void TWinControl::InsertControl(TControl* c)
{
    if (!c || c->parent_ == this)
        return;
    controls_.push_back(c);
    c->parent_ = this;
    if (auto w = dynamic_cast<TWinControl*>(c)) {
        const bool form = dynamic_cast<TCustomForm*>(w) != nullptr;
        // Qt hides a widget when its parent changes, hence the setVisible below. The Qt::Widget
        // flag makes an embedded form an ordinary child instead of a window.
        w->host_->setParent(host_, Qt::Widget);
        if (form)
            w->host_->setAutoFillBackground(false);
        tabList_.push_back(w);
        // The bounds have not changed, but the widget's place now depends on this parent's client
        // offset.
        w->BoundsChanged();
        w->host_->setVisible(w->Visible());
    }
    // Brings the attributes that the control inherits up to date with the new parent; those it has
    // set for itself are left alone.
    if (c->parentFont_) {
        c->copyingFont_ = true;
        c->font_->Assign(Font());
        c->copyingFont_ = false;
    }
    if (c->parentColor_ && c->color_ != Color()) {
        c->color_ = Color();
        c->ColorChanged();
    }
    if (c->parentShowHint_)
        c->showHint_ = ShowHint();
    // The last argument tells the two cases apart: 1 for an added control, 0 for a removed one in
    // RemoveControl.
    Perform(CM_CONTROLLISTCHANGE, WPARAM(c), 1);
    if (c->Align() != alNone)
        Realign();
    c->Invalidate();
}

// Unlinks a child without deleting it. A control that is not in the list is ignored.
void TWinControl::RemoveControl(TControl* c)
{
    auto it = std::find(controls_.begin(), controls_.end(), c);
    if (it == controls_.end())
        return;
    // Has to run while parent_ is still set, otherwise the area it covered would not be repainted.
    c->Invalidate();
    controls_.erase(it);
    if (auto w = dynamic_cast<TWinControl*>(c)) {
        tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), w), tabList_.end());
        if (w->host_ && !ComponentState().Contains(csDestroying)) {
            const bool form = dynamic_cast<TCustomForm*>(w) != nullptr;
            w->host_->hide();
            // A form taken out of its parent becomes a top-level window again; another control's
            // widget waits without a parent until it is inserted somewhere.
            w->host_->setParent(nullptr, form ? Qt::Window : Qt::Widget);
        }
        // The form must not keep an active control that lies in the removed branch.
        if (TCustomForm* f = ::GetParentForm(this))
            if (f->activeControl_ && (f->activeControl_ == w || w->ContainsControl(f->activeControl_)))
                f->activeControl_ = nullptr;
    }
    c->parent_ = nullptr;
    if (captureControl == c)
        captureControl = nullptr;
    if (!ComponentState().Contains(csDestroying)) {
        Perform(CM_CONTROLLISTCHANGE, WPARAM(c), 0);
        if (c->Align() != alNone)
            Realign();
    }
}

// Walks up from c, so a control counts as containing itself, and null gives false.
bool TWinControl::ContainsControl(const TControl* c) const
{
    for (const TControl* p = c; p; p = p->parent_)
        if (p == this)
            return true;
    return false;
}

// Takes p in client coordinates, like the children's bounds, and searches from the front
// backwards. Only direct children are examined, and a skipped control lets one lying behind it be
// found.
TControl* TWinControl::ControlAtPos(const TPoint& p, bool allowDisabled, bool allowWinControls) const
{
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        const bool win = dynamic_cast<TWinControl*>(c) != nullptr;
        if (win && !allowWinControls)
            continue;
        if (!c->Visible() || (!allowDisabled && !c->Enabled()))
            continue;
        if (c->BoundsRect().Contains(p))
            return c;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message)
{
    // Handlers may add or remove controls, so the loop runs over a copy. Looking each pointer up
    // in the live list skips controls that were removed, and perhaps deleted, in the meantime.
    const auto copy = controls_;
    for (TControl* c : copy) {
        if (std::find(controls_.begin(), controls_.end(), c) == controls_.end())
            continue;
        c->WndProc(Message);
        // The first control that sets a Result ends the round, so an accelerator key triggers only
        // one control.
        if (Message.Result != 0)
            return;
    }
}

// Uses the same copy and lookup as Broadcast but ignores Result, since a change in the parent
// concerns the children that come later too.
void TWinControl::NotifyControls(UINT msg)
{
    TMessage m;
    m.Msg = msg;
    const auto copy = controls_;
    for (TControl* c : copy)
        if (std::find(controls_.begin(), controls_.end(), c) != controls_.end())
            c->WndProc(m);
}

int TWinControl::TabOrder() const
{
    if (!parent_)
        return -1;
    auto& v = parent_->tabList_;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : int(it - v.begin());
}

// The index counts after the control has been taken out: in A, B, C, moving A to 2 gives B, C, A.
// A negative or too large value puts it at the end.
void TWinControl::SetTabOrder(int v)
{
    if (!parent_)
        return;
    auto& list = parent_->tabList_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (v < 0 || v > int(list.size()))
        v = int(list.size());
    list.insert(list.begin() + v, this);
}

void TWinControl::SetTabStop(bool v)
{
    tabStop_ = v;
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

// Requires a parent form, with the control and its ancestors visible and enabled.
bool TWinControl::CanFocus() const
{
    TCustomForm* f = ::GetParentForm(this);
    if (!f)
        return false;
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return f->Visible() && f->Enabled();
}

// Without a form the call is ignored, but a control that cannot take the focus raises an
// exception. Callers that are not sure test CanFocus first.
void TWinControl::SetFocus()
{
    TCustomForm* f = ::GetParentForm(this);
    if (!f)
        return;
    if (!CanFocus())
        throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
    f->SetFocusedControl(this);
}

bool TWinControl::Focused() const
{
    TCustomForm* f = ::GetParentForm(this);
    return f && f->activeControl_ == this && f->Active();
}

// Lists each control ahead of its own children. A panel P holding A and B, followed by C, gives P,
// A, B, C.
std::vector<TWinControl*> TWinControl::GetTabOrderList() const
{
    std::vector<TWinControl*> out;
    for (TWinControl* c : tabList_) {
        out.push_back(c);
        auto sub = c->GetTabOrderList();
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

// Goes round the tab order once, starting next to current, and returns null if no other control
// qualifies.
TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const
{
    auto list = GetTabOrderList();
    if (list.empty())
        return nullptr;
    // Stays at -1 if current is null or not in the list. Forward then begins at index 0, and
    // backward at the last one.
    int start = -1;
    for (int i = 0; i < int(list.size()); ++i)
        if (list[std::size_t(i)] == current)
            start = i;
    const int n = int(list.size());
    int i = start;
    for (int step = 0; step < n; ++step) {
        if (goForward)
            i = (i + 1) % n;
        else
            i = i <= 0 ? n - 1 : i - 1;
        TWinControl* c = list[std::size_t(i)];
        if (c == current)
            break;
        // Limits the search to direct children, leaving out controls nested deeper.
        if (checkParent && c->Parent() != this)
            continue;
        if ((!checkTabStop || c->TabStop()) && c->CanFocus())
            return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop)
{
    // When tab stops are ignored, the search keeps to direct children; when they count, it covers
    // nested controls too. FindNextControl has tested CanFocus, so SetFocus does not raise its
    // exception here.
    if (TWinControl* c = FindNextControl(current, goForward, checkTabStop, !checkTabStop))
        c->SetFocus();
}

void TWinControl::CreateParams(TCreateParams& Params)
{
    Params.Caption = Caption();
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (Visible()) Params.Style |= WS_VISIBLE;
    if (!Enabled()) Params.Style |= WS_DISABLED;
    if (TabStop()) Params.Style |= WS_TABSTOP;
    Params.X = Left();
    Params.Y = Top();
    Params.Width = Width();
    Params.Height = Height();
    Params.WndParent = Parent() ? Parent()->Handle() : 0;
}

void TWinControl::SetBorderWidth(int v)
{
    if (v == borderWidth_)
        return;
    borderWidth_ = v;
    // The children's own bounds stay as they are, but their widgets are placed relative to the
    // client offset and have to be positioned again.
    for (TControl* c : controls_)
        c->BoundsChanged();
    Realign();
    Invalidate();
}

// Starts at (0, 0) whatever the frame, and never has a negative size. A width of 200 with border 5
// and margins of 2 on each side leaves 186.
TRect TWinControl::ClientRect() const
{
    const TRect m = platform::Margins(this);
    return TRect(0, 0, std::max(0, Width() - 2 * borderWidth_ - m.Left - m.Right),
                 std::max(0, Height() - 2 * borderWidth_ - m.Top - m.Bottom));
}

void TWinControl::EnableAlign()
{
    // Blocks nest: only the call that brings the counter back to 0 realigns, and a surplus call is
    // ignored.
    if (alignDisabled_ > 0 && --alignDisabled_ == 0)
        Realign();
}

void TWinControl::Realign() { AlignChildren(); }

void TWinControl::AlignChildren()
{
    // Setting the bounds of an aligned child asks the parent to align again. The aligning_ flag
    // ends that recursion at its first step.
    if (alignDisabled_ > 0 || aligning_ || ComponentState().Contains(csDestroying))
        return;
    aligning_ = true;
    try {
        TRect r = ClientRect();
        AdjustClientRect(r);
        AlignControls(nullptr, r);
    } catch (...) {
        // An exception from a child's handler would otherwise leave the flag set and block
        // alignment from then on.
        aligning_ = false;
        throw;
    }
    aligning_ = false;
}

void TWinControl::AdjustClientRect(TRect&) {}

// Gives each visible aligned control a strip of r and shrinks r to what is left. In a 400 by 300
// area, a top control 30 high and a left one 100 wide leave the client control 300 by 270 at (100,
// 30).
void TWinControl::AlignControls(TControl*, TRect& r)
{
    // top and bottom first, then left and right, then the client; ties in the order of position
    static const TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
    for (TAlign a : order) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->Align() == a && c->Visible())
                list.push_back(c);
        // Puts the outermost control first. For bottom and right the far edge is negated, so a
        // control ending at 300 gets -300 and comes before one ending at 280.
        auto key = [a](TControl* c) {
            switch (a) {
            case alTop: return c->Top();
            case alBottom: return -(c->Top() + c->Height());
            case alLeft: return c->Left();
            case alRight: return -(c->Left() + c->Width());
            default: return 0;
            }
        };
        std::stable_sort(list.begin(), list.end(), [&](TControl* x, TControl* y) { return key(x) < key(y); });
        for (TControl* c : list) {
            switch (a) {
            case alTop:
                c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
                // The height is read back after SetBounds, because constraints or OnCanResize may
                // have given the control another size than it was offered.
                r.Top += c->Height();
                break;
            case alBottom:
                c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
                r.Bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(r.Left, r.Top, c->Width(), r.Height());
                r.Left += c->Width();
                break;
            case alRight:
                c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
                r.Right -= c->Width();
                break;
            case alClient:
                // r is not reduced here, so several alClient controls get the same rectangle and
                // lie on top of one another.
                c->SetBounds(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
                break;
            default: break;
            }
            // When the strips use up more than there is, the rest becomes empty and not negative,
            // so later controls get a size of 0.
            if (r.Bottom < r.Top) r.Bottom = r.Top;
            if (r.Right < r.Left) r.Right = r.Left;
        }
    }
}

void TWinControl::BoundsChanged()
{
    if (!parent_)
        platform::UpdateNonClient(this);
    // The flag is up while the widget is being moved, so a call that comes back here during
    // setGeometry does not set the geometry again.
    if (host_ && !host_->settingGeometry) {
        QRect g(Left(), Top(), Width(), Height());
        if (parent_) {
            const TPoint o = platform::ControlAccess::ClientOffset(parent_);
            g.translate(o.X, o.Y);
        }
        host_->settingGeometry = true;
        host_->setGeometry(g);
        host_->settingGeometry = false;
    }
    const int cw = ClientWidth(), ch = ClientHeight();
    // Children are laid out only when the client size has changed; a plain move skips this block.
    if (cw != lastClientW_ || ch != lastClientH_) {
        const int ow = lastClientW_, oh = lastClientH_;
        // Stored before the children move, so a nested call compares with the new size and does
        // not apply the same difference twice.
        lastClientW_ = cw;
        lastClientH_ = ch;
        // A negative old width means there is no earlier size to compare with. While loading, the
        // children's positions still belong to the size being loaded, so anchors must not shift
        // them.
        if (ow >= 0 && !ComponentState().Contains(csLoading)) {
            const auto copy = controls_;
            for (TControl* c : copy)
                c->AnchorsToParent(ow, oh, cw, ch);
        }
        // Comes after the anchors, which leave aligned controls alone, and before WM_SIZE, so that
        // size handlers find the children in place.
        Realign();
        Perform(WM_SIZE, 0, MakeLParam(cw, ch));
    }
    // a window's new place or size, after the size message
    if (!parent_ && !ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying))
        Perform(WM_WINDOWPOSCHANGED, 0, 0);
}

void TWinControl::SetParent(TWinControl* p) { TControl::SetParent(p); }

void TWinControl::SetVisible(bool v)
{
    TControl::SetVisible(v);
    // Only a child's widget is switched here; for a control without a parent just the flag and its
    // notices change.
    if (host_ && parent_)
        host_->setVisible(v);
}

void TWinControl::SetEnabled(bool v)
{
    TControl::SetEnabled(v);
    if (host_ && parent_)
        host_->setEnabled(v);
    // Moves the focus out of a branch that has just been disabled. Its controls now fail CanFocus,
    // so the search passes over them.
    if (!v) {
        if (TCustomForm* f = ::GetParentForm(this))
            if (f != this && f->activeControl_ && ContainsControl(f->activeControl_))
                f->SelectNext(f->activeControl_, true, true);
    }
}

void TWinControl::ColorChanged()
{
    TControl::ColorChanged();
    NotifyControls(CM_PARENTCOLORCHANGED);
    Invalidate();
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::TextChanged()
{
    TControl::TextChanged();
    if (host_ && !parent_)
        host_->setWindowTitle(GetText());
}

void TWinControl::Invalidate()
{
    // Qt only schedules this repaint and merges repeated requests; Update paints immediately.
    if (host_)
        host_->update();
}

void TWinControl::Update()
{
    if (host_ && host_->isVisible())
        host_->repaint();
}

void TWinControl::Repaint()
{
    Invalidate();
    Update();
}

void TWinControl::BringToFront()
{
    TControl::BringToFront();
    // When running offscreen, a top-level window is neither raised nor activated.
    if (host_ && !(platform::Offscreen() && !parent_)) {
        host_->raise();
        if (!parent_)
            host_->activateWindow();
    }
}

void TWinControl::SendToBack()
{
    TControl::SendToBack();
    if (host_ && !(platform::Offscreen() && !parent_))
        host_->lower();
}

void TWinControl::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(std::uint16_t& Key, TShiftState Shift)
{
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char16_t& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
}

// Returns true if the key is still to be processed. With KeyPreview on, the form sees it first,
// and a handler consumes it by setting Key to 0, which also keeps it from the control. DoKeyPress
// and DoKeyUp work the same way.
bool TWinControl::DoKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    TCustomForm* f = ::GetParentForm(this);
    if (f && f != this && f->KeyPreview()) {
        static_cast<TWinControl*>(f)->KeyDown(Key, Shift);
        if (Key == 0)
            return false;
    }
    KeyDown(Key, Shift);
    return Key != 0;
}

bool TWinControl::DoKeyPress(char16_t& Key)
{
    TCustomForm* f = ::GetParentForm(this);
    if (f && f != this && f->KeyPreview()) {
        static_cast<TWinControl*>(f)->KeyPress(Key);
        if (Key == 0)
            return false;
    }
    KeyPress(Key);
    return Key != 0;
}

bool TWinControl::DoKeyUp(std::uint16_t& Key, TShiftState Shift)
{
    TCustomForm* f = ::GetParentForm(this);
    if (f && f != this && f->KeyPreview()) {
        static_cast<TWinControl*>(f)->KeyUp(Key, Shift);
        if (Key == 0)
            return false;
    }
    KeyUp(Key, Shift);
    return Key != 0;
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

// Draws the graphic children into this control's painter, from back to front. Windowed children
// are passed over, since they have widgets of their own.
void TWinControl::PaintControls(TCanvas* canvas)
{
    QPainter* p = platform::GraphicsAccess::Painter(*canvas);
    if (!p)
        return;
    const auto copy = controls_;
    for (TControl* c : copy) {
        auto* g = dynamic_cast<TGraphicControl*>(c);
        if (!g || !g->Visible() || g->Width() <= 0 || g->Height() <= 0)
            continue;
        // Paired with the restore below, so one child's shift and clipping do not carry over to
        // the next. The clip is intersected, which keeps a child inside its parent's client area
        // too.
        p->save();
        p->translate(g->Left(), g->Top());
        p->setClipRect(QRect(0, 0, g->Width(), g->Height()), Qt::IntersectClip);
        TCanvas* gc = g->Canvas();
        gc->BeginPaint(p, TRect(0, 0, g->Width(), g->Height()));
        // Font, brush and pen are set again before each paint, so nothing left over from the last
        // drawing affects this one.
        gc->Font()->Assign(g->Font());
        gc->Brush()->SetColor(g->Color());
        gc->Pen()->SetColor(clBlack);
        gc->Pen()->SetWidth(1);
        gc->Pen()->SetStyle(psSolid);
        platform::Guarded([&] { g->Perform(WM_PAINT, WPARAM(gc), 0); });
        gc->EndPaint();
        p->restore();
    }
}

void TWinControl::PaintHandler(TMessage& m)
{
    auto* canvas = reinterpret_cast<TCanvas*>(m.WParam);
    if (!canvas || !platform::GraphicsAccess::Painter(*canvas))
        return;
    QPainter* p = platform::GraphicsAccess::Painter(*canvas);
    const TPoint o = platform::ControlAccess::ClientOffset(this);
    p->save();
    // Moves the origin to the client area, so PaintWindow and the children need not know about
    // borders or margins.
    p->translate(o.X, o.Y);
    const TRect cr = ClientRect();
    p->setClipRect(QRect(0, 0, cr.Width(), cr.Height()), Qt::IntersectClip);
    canvas->BeginPaint(p, cr);
    canvas->Font()->Assign(Font());
    canvas->Brush()->SetColor(Color());
    PaintWindow(canvas);
    // PaintControls takes its painter from this canvas, so the canvas is attached again after
    // PaintWindow has used it.
    canvas->BeginPaint(p, cr);
    PaintControls(canvas);
    p->restore();
}

void TWinControl::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case WM_ERASEBKGND: {
        auto* canvas = reinterpret_cast<TCanvas*>(m.WParam);
        // Covers the full control and not just the client area; a Result of 1 reports the
        // background as erased.
        if (canvas && platform::GraphicsAccess::Painter(*canvas))
            platform::GraphicsAccess::Painter(*canvas)->fillRect(QRect(0, 0, Width(), Height()), platform::ToQColor(Color()));
        m.Result = 1;
        return;
    }
    case WM_PAINT:
        PaintHandler(m);
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The focus moves before the message goes on to TControl, so OnMouseDown already runs with
        // the control focused.
        if (takesFocusOnClick_ && CanFocus() && !Focused())
            SetFocus();
        break;
    // Result tells the caller what became of the key: 0 if it is still open, 1 if a key handler
    // consumed it, 2 if the form used it as a dialog key.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        std::uint16_t key = std::uint16_t(m.WParam);
        const TShiftState shift = currentShift;
        if (!DoKeyDown(key, shift)) {
            m.Result = 1;
            return;
        }
        // dialog keys the control does not want go to the form
        const LRESULT code = Perform(WM_GETDLGCODE, 0, 0);
        bool dialogKey = false;
        // Tab, arrows, Enter, Escape and Cancel go to the form unless the control claims them in
        // its WM_GETDLGCODE answer. The default answer is 0, which claims nothing. The key tested
        // is the one the handlers left, which they may have replaced.
        switch (key) {
        case VK_TAB: dialogKey = !(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)); break;
        case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
            dialogKey = !(code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)); break;
        case VK_RETURN: case VK_ESCAPE: case VK_CANCEL:
            dialogKey = !(code & DLGC_WANTALLKEYS); break;
        default: break;
        }
        if (dialogKey) {
            if (TCustomForm* f = ::GetParentForm(this)) {
                TShiftState s = shift;
                if (f->Perform(CM_DIALOGKEY, key, LPARAM(s.Bits())) != 0) {
                    m.Result = 2;
                    return;
                }
            }
        }
        m.Result = 0;
        return;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        std::uint16_t key = std::uint16_t(m.WParam);
        m.Result = DoKeyUp(key, currentShift) ? 0 : 1;
        return;
    }
    // A character passes through the key handlers, then to the form as a possible accelerator
    // unless the control wants characters, and only then to DefaultKeyChar.
    case WM_CHAR: {
        char16_t ch = char16_t(m.WParam);
        if (!DoKeyPress(ch)) {
            m.Result = 1;
            return;
        }
        const LRESULT code = Perform(WM_GETDLGCODE, 0, 0);
        if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))) {
            if (TCustomForm* f = ::GetParentForm(this))
                if (f->Perform(CM_DIALOGCHAR, ch, 0) != 0) {
                    m.Result = 1;
                    return;
                }
        }
        DefaultKeyChar(ch);
        return;
    }
    // Goes straight to the form as an accelerator, without calling OnKeyPress.
    case WM_SYSCHAR: {
        if (TCustomForm* f = ::GetParentForm(this))
            m.Result = f->Perform(CM_DIALOGCHAR, m.WParam, 0);
        return;
    }
    // Passed down to the children, whose own handlers pass it further, until one of them returns a
    // nonzero Result.
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
        Broadcast(m);
        return;
    case CM_ENTER:
        DoEnter();
        return;
    case CM_EXIT:
        DoExit();
        return;
    case WM_GETDLGCODE:
        m.Result = 0;
        return;
    case WM_TIMER:
        return;
    default: break;
    }
    TControl::DefaultHandler(m);
}

// ---------------------------------------------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), canvas_(std::make_unique<TCanvas>()) {}
TCustomControl::~TCustomControl() = default;

// Paint draws on canvas_, so when another canvas is handed in, its painter and clip rectangle are
// borrowed for the time of the call and released afterwards.
void TCustomControl::PaintWindow(TCanvas* canvas)
{
    if (canvas != canvas_.get()) {
        canvas_->BeginPaint(platform::GraphicsAccess::Painter(*canvas), canvas->ClipRect());
        canvas_->Font()->Assign(Font());
        canvas_->Brush()->SetColor(Color());
    }
    Paint();
    if (canvas != canvas_.get())
        canvas_->EndPaint();
}

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    SetBounds(0, 0, 185, 105);
}

void TCustomGroupBox::Paint() {}

// ---- scroll bars of self-drawn controls

TScrollBarParts ScrollBarParts(const TRect& Bar, bool Vertical, int Range, int Page, int Pos)
{
    TScrollBarParts g;
    g.Bar = Bar;
    const int len = Vertical ? Bar.Height() : Bar.Width();
    const int thick = Vertical ? Bar.Width() : Bar.Height();
    // The arrow buttons are square, but on a bar shorter than two squares each takes half the
    // length and no track remains.
    const int arrow = std::min(thick, len / 2);
    g.Less = Vertical ? TRect(Bar.Left, Bar.Top, Bar.Right, Bar.Top + arrow)
                      : TRect(Bar.Left, Bar.Top, Bar.Left + arrow, Bar.Bottom);
    g.More = Vertical ? TRect(Bar.Left, Bar.Bottom - arrow, Bar.Right, Bar.Bottom)
                      : TRect(Bar.Right - arrow, Bar.Top, Bar.Right, Bar.Bottom);
    Range = std::max(0, Range);
    Page = std::max(1, Page);
    const int track = std::max(0, len - 2 * arrow);
    // Range is the highest position and Page the visible part. A vertical bar 16 by 200 with range
    // 100 and page 50 has a track of 168 and a thumb of 168 * 50 / 150 = 56. The thumb is at least
    // 8 long, or as long as a shorter track, which also keeps the clamp limits in order.
    const int thumb = std::clamp(int(int64_t(track) * Page / (Range + Page)), std::min(8, track), track);
    // The thumb travels over the track minus its own length. Position 50 in that example gives 112
    // * 50 / 100 = 56, so the thumb runs from 72 to 128. With range 0 it fills the track and stays
    // at 0.
    const int pos = Range > 0 ? int(int64_t(track - thumb) * std::clamp(Pos, 0, Range) / Range) : 0;
    g.Thumb = Vertical ? TRect(Bar.Left, g.Less.Bottom + pos, Bar.Right, g.Less.Bottom + pos + thumb)
                       : TRect(g.Less.Right + pos, Bar.Top, g.Less.Right + pos + thumb, Bar.Bottom);
    return g;
}

void PaintScrollBar(TCanvas* C, const TScrollBarParts& Parts, bool Vertical)
{
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clScrollBar);
    C->FillRect(Parts.Bar);
    for (const TRect& r0 : {Parts.Less, Parts.More, Parts.Thumb}) {
        TRect r = r0;
        C->Brush()->SetColor(clBtnFace);
        C->FillRect(r);
        DrawEdge(C, r, EDGE_RAISED, BF_RECT);
    }
    C->Brush()->SetColor(clBtnText);
    C->Pen()->SetColor(clBtnText);
    for (int k = 0; k < 2; ++k) {
        const TRect& r = k == 0 ? Parts.Less : Parts.More;
        // d turns the arrow: -1 points up or left, 1 points down or right. For an upper button
        // centred on (8, 8) the base runs from (5, 10) to (11, 10) and the tip is at (8, 7).
        const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2, d = k == 0 ? -1 : 1;
        const std::vector<TPoint> tri = Vertical
            ? std::vector<TPoint>{{cx - 3, cy - d * 2}, {cx + 3, cy - d * 2}, {cx, cy + d * 1}}
            : std::vector<TPoint>{{cx - d * 2, cy - 3}, {cx - d * 2, cy + 3}, {cx + d * 1, cy}};
        C->Polygon(tri);
    }
}

// Returns an SB_ code, or -1 outside the bar. The vertical names serve horizontal bars too, as the
// left and right codes have the same values.
int ScrollBarHit(const TScrollBarParts& Parts, bool Vertical, const TPoint& P)
{
    if (!Parts.Bar.Contains(P))
        return -1;
    if (Parts.Less.Contains(P))
        return SB_LINEUP;
    if (Parts.More.Contains(P))
        return SB_LINEDOWN;
    if (Parts.Thumb.Contains(P))
        return SB_THUMBTRACK;
    // What remains is bare track. With a thumb from 72 to 128, a click at 40 pages up and one at
    // 150 pages down.
    return (Vertical ? P.Y < Parts.Thumb.Top : P.X < Parts.Thumb.Left) ? SB_PAGEUP : SB_PAGEDOWN;
}
