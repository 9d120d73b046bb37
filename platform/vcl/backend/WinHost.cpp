/*
 * Turns the Qt events of a host widget into messages performed on its TWinControl, and lets the
 * control paint through Qt's painter. Mouse events pass InputBlocked, the non-client frame and a
 * hit test before Mouse picks a target and ControlAccess::MouseMessage performs the message. Keys
 * go through DeliverKeyPress and DeliverKeyRelease, whose results tell a caller whether the key is
 * used up. Handlers can free the very control being served, so the longer paths take its HWND
 * beforehand and ask ControlOfHandle afterwards whether it still exists.
 */
#include "platform/vcl/backend/Backend.h"

#include "platform/vcl/KeyboardHook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

namespace platform {

namespace {
// When set, it replaces the family name of every font MakeQFont builds, not only of fonts that are
// missing.
String fontFallback;
bool textAntialiasing = true;
}

// The answer is taken once, at the first call, and kept; the Qt application must therefore exist
// by then.
bool Offscreen()
{
    static const bool off = QGuiApplication::platformName() == QLatin1String("offscreen");
    return off;
}

void SetFontFallback(const String& family) { fontFallback = family; }
bool TextAntialiasing() { return textAntialiasing; }
void SetTextAntialiasing(bool on) { textAntialiasing = on; }

// The size is set in pixels: a height of -13 gives 13, a height of 20 gives (80 + 2) / 5 = 16, and
// 0 is raised to 1 because Qt refuses a pixel size of 0.
QFont MakeQFont(const TFont& f)
{
    QFont q(fontFallback.isEmpty() ? f.Name() : fontFallback);
    const int h = f.Height();
    // negative: character height (the em), positive: cell height including the internal leading
    q.setPixelSize(std::max(1, h < 0 ? -h : (h * 4 + 2) / 5));
    q.setBold(f.Style().Contains(fsBold));
    q.setItalic(f.Style().Contains(fsItalic));
    q.setUnderline(f.Style().Contains(fsUnderline));
    q.setStrikeOut(f.Style().Contains(fsStrikeOut));
    q.setStyleStrategy(textAntialiasing ? QFont::PreferDefault : QFont::NoAntialias);
    q.setHintingPreference(QFont::PreferFullHinting);
    return q;
}

void SetLastCursor(TPoint p);

TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b)
{
    TShiftState s;
    if (m & Qt::ShiftModifier) s.Include(ssShift);
    if (m & Qt::ControlModifier) s.Include(ssCtrl);
    if (m & Qt::AltModifier) s.Include(ssAlt);
    if (b & Qt::LeftButton) s.Include(ssLeft);
    if (b & Qt::RightButton) s.Include(ssRight);
    if (b & Qt::MiddleButton) s.Include(ssMiddle);
    return s;
}

// Returns 0 for a key with no counterpart here. The keypad flag decides between twins: 7 on the
// main row gives '7', on the keypad VK_NUMPAD0 + 7. Letters give the capital's code whatever the
// shift state.
std::uint16_t VirtualKeyOf(const QKeyEvent* e)
{
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return std::uint16_t('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return keypad ? std::uint16_t(VK_NUMPAD0 + (k - Qt::Key_0)) : std::uint16_t('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return std::uint16_t(VK_F1 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : 0x6A;
    case Qt::Key_Plus: return keypad ? VK_ADD : 0xBB;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : 0xBD;
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : 0xBF;
    case Qt::Key_Period: return keypad ? VK_DECIMAL : 0xBE;
    case Qt::Key_Comma: return 0xBC;
    default: return 0;
    }
}

// The character a key makes, as the message loop translates it
static char16_t CharOf(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    // Dead keys and bare modifiers have no text, and a character outside the basic plane takes two
    // units; both give 0, so no character message follows.
    const String t = e->text();
    if (t.size() != 1)
        return 0;
    return char16_t(t[0].unicode());
}

// Returns true when the key is used up, false when a native editor may still handle it. Keyboard
// hooks come first, then a running drag, then the control's key-down message. The character is
// posted, not performed, so it arrives only after the key-down handling has finished.
bool DeliverKeyPress(TWinControl* c, const QKeyEvent* e)
{
    const std::uint16_t vk = VirtualKeyOf(e);
    NotifyUserInput();
    if (RunKeyboardHooks(vk, false))
        return true;
    const TShiftState shift = ShiftOf(e->modifiers());
    SetCurrentShift(shift);
    if (DragKey(vk))
        return true;
    LRESULT r = 0;
    // Taken before the message, since c may be a dangling pointer afterwards.
    const HWND h = c->Handle();
    // Starts as true and is cleared only after Perform returned, so an exception caught by Guarded
    // leaves it set.
    bool failed = true;
    Guarded([&] {
        r = c->Perform(shift.Contains(ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, 1);
        failed = false;
    });
    // a key whose handler failed is spent: neither the native editor nor a parent gets it again
    if (!ControlOfHandle(h) || failed)
        return true;
    if (r == 2)
        return true; // a dialog key: no character follows
    const char16_t ch = CharOf(e);
    // Arrows, function keys and the like end here: they count as used only when the control
    // answered non-zero.
    if (ch == 0)
        return r != 0;
    // Alt with a letter becomes a menu character. Ctrl and Alt together are let past, because that
    // is how AltGr characters can arrive, and those must be typed as WM_CHAR.
    if (shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
        PostMessage(h, WM_SYSCHAR, ch, 1);
        return true;
    }
    // Ctrl+C, for instance, gives character 3. Backspace, Tab, Return and Escape are also below 32
    // but are still posted as characters.
    if (shift.Contains(ssCtrl) && ch < 32 && ch != 8 && ch != 13 && ch != 27 && ch != 9)
        return r != 0; // clipboard and editing shortcuts stay with the native editor
    PostMessage(h, WM_CHAR, ch, 1);
    return true;
}

bool DeliverKeyRelease(TWinControl* c, const QKeyEvent* e)
{
    const std::uint16_t vk = VirtualKeyOf(e);
    if (RunKeyboardHooks(vk, true))
        return true;
    const TShiftState shift = ShiftOf(e->modifiers());
    SetCurrentShift(shift);
    LRESULT r = 0;
    Guarded([&] { r = c->Perform(shift.Contains(ssAlt) ? WM_SYSKEYUP : WM_KEYUP, vk, 1); });
    return r != 0;
}

// Returns true when the event must be dropped because the control's form is disabled. For a mouse
// press it also sends messages, so call it just once per press. A control without a form is never
// blocked.
bool InputBlocked(TWinControl* c, const QEvent* e)
{
    TCustomForm* f = GetParentForm(c);
    if (!f)
        return false;
    // Read before any message goes out, so a handler that enables or disables the form does not
    // change the fate of this press.
    const bool blocked = !f->Enabled();
    if (e->type() == QEvent::MouseButtonPress)
        NotifyUserInput();
    // every press tells the form first, as the system's set-cursor message does (HTERROR: the form is
    // disabled and the press goes no further)
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<const QMouseEvent*>(e);
        const UINT mouseMsg = me->button() == Qt::RightButton ? WM_RBUTTONDOWN
                            : me->button() == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
        const QPoint gp = me->globalPosition().toPoint();
        SetLastCursor(TPoint(gp.x(), gp.y()));
        const HWND h = c->Handle();
        Guarded([&] { f->Perform(WM_SETCURSOR, h, MakeLParam(blocked ? HTERROR : HTCLIENT, int(mouseMsg))); });
        if (!ControlOfHandle(h))
            return true; // the form's answer freed the control: the press has nowhere to go
        // and every window that holds the pressed one, innermost first, as the system's parent
        // notification does
        if (!blocked) {
            // Handles are gathered before the first notification because a handler may free or
            // move any of the parents. Each is looked up again before use, and a parent that has
            // gone is skipped.
            std::vector<HWND> holders;
            for (TWinControl* p = c->Parent(); p; p = p->Parent())
                holders.push_back(p->Handle());
            for (HWND ph : holders) {
                TWinControl* p = dynamic_cast<TWinControl*>(ControlOfHandle(ph));
                if (!p)
                    continue;
                const TPoint cp = p->ScreenToClient(TPoint(gp.x(), gp.y()));
                Guarded([&] { p->Perform(WM_PARENTNOTIFY, WPARAM(mouseMsg), MakeLParam(cp.X, cp.Y)); });
                if (!ControlOfHandle(h))
                    return true;
            }
        }
    }
    if (!blocked)
        return false;
    // Only input is held back. Painting, focus, resize and other events still reach a disabled
    // form's controls.
    switch (e->type()) {
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::Wheel:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

// ---- ControlAccess

TPoint ControlAccess::ClientOffset(const TWinControl* c)
{
    // Where the client area starts inside the host widget: a border width of 1 with margins of 4
    // and 30 gives (5,31). Subtract it from host coordinates to get client ones, add it for the
    // way back.
    const TRect m = Margins(c);
    return TPoint(c->borderWidth_ + m.Left, c->borderWidth_ + m.Top);
}

// x and y are relative to c. A drag in progress takes the message instead of the control.
// Otherwise AutoDragPressed runs before the handler and AutoDragStart after it; an exception in
// the handler skips the latter.
void ControlAccess::MouseMessage(TControl* c, UINT msg, TShiftState shift, int x, int y)
{
    WPARAM w = 0;
    if (shift.Contains(ssLeft)) w |= MK_LBUTTON;
    if (shift.Contains(ssRight)) w |= MK_RBUTTON;
    if (shift.Contains(ssMiddle)) w |= MK_MBUTTON;
    if (shift.Contains(ssShift)) w |= MK_SHIFT;
    if (shift.Contains(ssCtrl)) w |= MK_CONTROL;
    SetCurrentShift(shift);
    Guarded([&] {
        if (DragMouse(c, msg, x, y))
            return;
        AutoDragPressed(c, msg);
        c->Perform(msg, w, MakeLParam(x, y));
        AutoDragStart();
    });
}

TControl* ControlAccess::MouseTarget(TWinControl* c, const TPoint& p)
{
    // Disabled graphic children are found too, and their clicks go to c. Were they left out of the
    // search, a control lying beneath one could receive the click.
    if (TControl* g = c->ControlAtPos(p, true, false))
        return g->Enabled() ? g : c;
    return c;
}

void ControlAccess::HostResized(TWinControl* c, int w, int h)
{
    // Skipping equal sizes ends the echo when the resize came from the control's own SetBounds.
    if (c->Width() != w || c->Height() != h)
        Guarded([&] { c->SetBounds(c->Left(), c->Top(), w, h); });
}

void ControlAccess::HostMoved(TWinControl* c, int x, int y)
{
    // Only for controls without a parent: a child's Left and Top count from its parent, not from
    // the screen.
    if (!c->Parent() && (c->Left() != x || c->Top() != y))
        Guarded([&] { c->SetBounds(x, y, c->Width(), c->Height()); });
}

// The canvas travels in WParam, where a paint handler such as PaintSunkenFrame picks it up. Custom
// controls and forms use their own canvas, others a temporary one that lives for this call.
void ControlAccess::Paint(TWinControl* c, QPainter& p)
{
    TCanvas temp;
    TCanvas* canvas = &temp;
    if (auto cc = dynamic_cast<TCustomControl*>(c))
        canvas = cc->Canvas();
    else if (auto f = dynamic_cast<TCustomForm*>(c))
        canvas = f->Canvas();
    p.setRenderHint(QPainter::Antialiasing, false);
    canvas->BeginPaint(&p, TRect(0, 0, c->Width(), c->Height()));
    // Font, brush and pen start afresh from the control at every paint, so settings left on a
    // lasting canvas by the previous one do not carry over.
    canvas->Font()->Assign(c->Font());
    canvas->Brush()->SetColor(c->Color());
    canvas->Pen()->SetColor(clBlack);
    // The background comes first, or it would cover the drawing. Guarded keeps an exception
    // inside, so EndPaint still runs before Qt's painter goes away.
    Guarded([&] {
        c->Perform(WM_ERASEBKGND, WPARAM(canvas), 0);
        c->Perform(WM_PAINT, WPARAM(canvas), 0);
    });
    canvas->EndPaint();
}

void ControlAccess::FocusIn(TWinControl* c)
{
    TCustomForm* f = GetParentForm(c);
    // The test against ActiveControl stops a loop, as setting the focused control can bring the Qt
    // focus here again.
    if (f && f->ActiveControl() != c && c != f && c->CanFocus())
        Guarded([&] { f->SetFocusedControl(c); });
}

void ControlAccess::CloseRequested(TCustomForm* f)
{
    Guarded([&] { f->Close(); });
}

void ControlAccess::WindowActivated(TCustomForm* f)
{
    if (Screen && Screen->ActiveForm() != f && f->Visible() && f->Enabled())
        Guarded([&] { f->ActivateForm(true); });
}

// ---- WinHost

WinHost::WinHost(TWinControl* owner, QWidget* parent, bool) : QWidget(parent), control_(owner)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // With these two attributes Qt does not clear the widget before painting, which avoids flicker
    // but obliges the control to fill its whole area.
    setAttribute(Qt::WA_NoSystemBackground, true);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

WinHost::~WinHost() = default;

void WinHost::paintEvent(QPaintEvent* e)
{
    if (!control_)
        return;
    QPainter p(this);
    const QRegion region = e->region();
    // Points to a local of this call, so Reset clears it on every way out; Painting would
    // otherwise read a dead region later.
    paintRegion_ = &region;
    struct Reset
    {
        const QRegion*& r;
        ~Reset() { r = nullptr; }
    } reset{paintRegion_};
    ControlAccess::Paint(control_, p);
    // Drawn last, so the frame covers anything the client painting left on the margins.
    PaintNonClient(control_, p);
}

// Lets drawing code skip parts that need no repaint. Outside a paint event there is no region to
// test, and the answer is true so that nothing is left out.
bool WinHost::Painting(const TRect& r) const
{
    if (!paintRegion_ || !control_)
        return true;
    const TPoint o = ControlAccess::ClientOffset(control_);
    return paintRegion_->intersects(QRect(r.Left + o.X, r.Top + o.Y, r.Width(), r.Height()));
}

void WinHost::UpdateClient(const TRect& r)
{
    if (!control_ || r.Width() <= 0 || r.Height() <= 0)
        return;
    const TPoint o = ControlAccess::ClientOffset(control_);
    update(QRect(r.Left + o.X, r.Top + o.Y, r.Width(), r.Height()));
}

// The order matters: a disabled form drops the event, the non-client frame may use it up, a left
// press may become a caption or border action, and only then is it delivered to the control or one
// of its graphic children.
void WinHost::Mouse(QMouseEvent* e, UINT msg)
{
    if (!control_)
        return;
    if (InputBlocked(control_, e))
        return;
    if (!control_->Parent() && NonClientMouse(control_, e, msg))
        return;
    const TPoint o = ControlAccess::ClientOffset(control_);
    const QPoint pos = e->position().toPoint();
    TPoint cp(pos.x() - o.X, pos.y() - o.Y);
    SetLastCursor(control_->ClientToScreen(cp));
    TShiftState shift = ShiftOf(e->modifiers(), e->buttons());
    // a press asks the window under it where it was hit (HTTRANSPARENT passes the question to the parent);
    // caption and border codes of a form move or size the window instead of clicking
    if ((msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) && !GetCaptureControl()) {
        const TPoint sp = control_->ClientToScreen(cp);
        TWinControl* w = control_;
        LRESULT ht = HTCLIENT;
        // Climbs while the answer is HTTRANSPARENT and a parent exists. Each window is checked
        // after its answer, since that handler may have freed it.
        while (w) {
            const HWND wh = w->Handle();
            Guarded([&] { ht = w->Perform(WM_NCHITTEST, 0, MakeLParam(sp.X, sp.Y)); });
            if (!ControlOfHandle(wh))
                return;
            if (ht != HTTRANSPARENT || !w->Parent())
                break;
            w = w->Parent();
        }
        auto* f = dynamic_cast<TCustomForm*>(w);
        if (f && ht != HTCLIENT && ht != HTNOWHERE && ht != HTERROR && ht != HTTRANSPARENT) {
            Guarded([&] { f->Perform(msg == WM_LBUTTONDOWN ? WM_NCLBUTTONDOWN : WM_NCLBUTTONDBLCLK, WPARAM(ht), MakeLParam(sp.X, sp.Y)); });
            return;
        }
    }
    TControl* target = nullptr;
    TControl* cap = GetCaptureControl();
    // A captured graphic child of this control keeps getting the mouse outside its own bounds, as
    // dragging needs. A captured windowed control is not redirected here.
    if (cap && cap->Parent() == control_ && !dynamic_cast<TWinControl*>(cap))
        target = cap;
    else
        target = ControlAccess::MouseTarget(control_, cp);
    // Graphic children expect their own coordinates: a click at (50,20) on a child placed at
    // (40,10) reaches it as (10,10).
    if (target != control_)
        cp = TPoint(cp.X - target->Left(), cp.Y - target->Top());
    // enter and leave of the graphic children
    if (msg == WM_MOUSEMOVE && target != hover_) {
        TControl* old = hover_;
        // Changed before either message goes out, so an event nested in a handler already sees the
        // new child. It stays null over the control itself, whose enter and leave come from
        // enterEvent and leaveEvent.
        hover_ = target != control_ ? target : nullptr;
        if (old)
            Guarded([&] { old->Perform(CM_MOUSELEAVE, 0, 0); });
        if (hover_)
            Guarded([&] { hover_->Perform(CM_MOUSEENTER, 0, 0); });
    }
    const bool press = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
                       msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
    if (press && target != control_ && target->ControlStyle().Contains(csCaptureMouse))
        SetCaptureControl(target);
    const HWND h = control_->Handle();
    ControlAccess::MouseMessage(target, msg, shift, cp.X, cp.Y);
    if (!ControlOfHandle(h))
        return;
    // The capture ends when the last button comes up, and only if it still belongs to the target;
    // a handler may have given it to another control meanwhile.
    if ((msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP) && e->buttons() == Qt::NoButton &&
        GetCaptureControl() == target)
        SetCaptureControl(nullptr);
}

static UINT DownMsg(Qt::MouseButton b, bool dbl)
{
    switch (b) {
    case Qt::RightButton: return dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    case Qt::MiddleButton: return dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
    default: return dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    }
}

void WinHost::mousePressEvent(QMouseEvent* e) { Mouse(e, DownMsg(e->button(), false)); }
void WinHost::mouseDoubleClickEvent(QMouseEvent* e) { Mouse(e, DownMsg(e->button(), true)); }
void WinHost::mouseReleaseEvent(QMouseEvent* e)
{
    Mouse(e, e->button() == Qt::RightButton ? WM_RBUTTONUP : e->button() == Qt::MiddleButton ? WM_MBUTTONUP : WM_LBUTTONUP);
}
void WinHost::mouseMoveEvent(QMouseEvent* e) { Mouse(e, WM_MOUSEMOVE); }

void WinHost::wheelEvent(QWheelEvent* e)
{
    if (!control_ || InputBlocked(control_, e))
        return;
    const QPoint p = e->position().toPoint();
    const TPoint sp = control_->ClientToScreen(TPoint(p.x(), p.y()));
    const int delta = e->angleDelta().y();
    SetCurrentShift(ShiftOf(e->modifiers(), e->buttons()));
    // The wheel step sits in the high word: -120 becomes 0xFF88 and then 0xFF880000. Going through
    // unsigned 16 and 32 bit types keeps the sign from spreading into the upper half of a 64-bit
    // WPARAM.
    Guarded([&] { control_->Perform(WM_MOUSEWHEEL, WPARAM(std::uint32_t(std::uint16_t(std::int16_t(delta))) << 16), MakeLParam(sp.X, sp.Y)); });
}

// The result is not needed, as no native editor stands behind this widget. QWidget's handler is
// not called, so the event stays accepted and Qt does not offer the key to the parent widget as
// well.
void WinHost::keyPressEvent(QKeyEvent* e)
{
    if (!control_ || InputBlocked(control_, e))
        return;
    DeliverKeyPress(control_, e);
}

void WinHost::keyReleaseEvent(QKeyEvent* e)
{
    if (!control_ || InputBlocked(control_, e))
        return;
    DeliverKeyRelease(control_, e);
}

// A move of the focus inside the window is repainted by the layer (the control marks what shows the focus, a
// grid only its current row); Qt's repaint of the whole control is kept for the window's activation.
static bool QtRepaintsFocus(const QFocusEvent* e)
{
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

void WinHost::focusInEvent(QFocusEvent* e)
{
    if (QtRepaintsFocus(e))
        QWidget::focusInEvent(e);
    if (control_)
        ControlAccess::FocusIn(control_);
}

// Skipping QWidget's handler also skips its closing of the on-screen keyboard, so the other branch
// does that itself.
void WinHost::focusOutEvent(QFocusEvent* e)
{
    if (QtRepaintsFocus(e))
        QWidget::focusOutEvent(e);
    else if (qApp->autoSipEnabled() && testAttribute(Qt::WA_InputMethodEnabled))
        QGuiApplication::inputMethod()->hide();
}

void WinHost::enterEvent(QEnterEvent*)
{
    if (control_)
        Guarded([&] { control_->Perform(CM_MOUSEENTER, 0, 0); });
}

void WinHost::leaveEvent(QEvent*)
{
    if (!control_)
        return;
    if (hover_) {
        // Cleared before the message so that a nested event does not send the child a second
        // leave. The child leaves first, then the control around it.
        TControl* old = hover_;
        hover_ = nullptr;
        Guarded([&] { old->Perform(CM_MOUSELEAVE, 0, 0); });
    }
    Guarded([&] { control_->Perform(CM_MOUSELEAVE, 0, 0); });
}

void WinHost::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Only a top-level host passes its size on. The flag is up during the call, so a resize caused
    // by SetBounds does not come back in here.
    if (control_ && !settingGeometry && isWindow()) {
        settingGeometry = true;
        ControlAccess::HostResized(control_, width(), height());
        settingGeometry = false;
    }
}

void WinHost::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    if (control_ && !settingGeometry && isWindow()) {
        settingGeometry = true;
        ControlAccess::HostMoved(control_, x(), y());
        settingGeometry = false;
    }
}

void WinHost::closeEvent(QCloseEvent* e)
{
    // Qt must not close the window itself: the form's Close decides, and it may refuse.
    e->ignore();
    if (auto f = dynamic_cast<TCustomForm*>(control_))
        ControlAccess::CloseRequested(f);
}

void WinHost::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // ActivationChange comes for losing activation too; isActiveWindow leaves only the gain.
    if (e->type() == QEvent::ActivationChange && control_ && isWindow() && isActiveWindow())
        if (auto f = dynamic_cast<TCustomForm*>(control_))
            ControlAccess::WindowActivated(f);
}

}
