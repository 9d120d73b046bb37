/*
 * Implements the standard controls in two ways. Edit, memo and combo box wrap a native Qt widget
 * in a peer, while labels, buttons, check and radio boxes, list box and group box paint themselves
 * on a canvas. For the wrapped ones NativeFilter turns Qt events into control messages; a
 * character the control accepts comes back through DefaultKeyChar and SendChar into the widget,
 * whose change signal then calls Change. The peer's pushing flag is up while code writes to the
 * widget, which keeps such writes from being reported as typing. Destructors of wrapped controls
 * clear the filter's control pointer before the peer goes.
 */
#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/backend/Backend.h"
#include "platform/vcl/backend/NativeInput.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace platform {

// Routes the native editor's keys and mouse through the layer's messages.
class NativeFilter : public QObject
{
public:
    NativeFilter(TWinControl* c) : control_(c) {}
    // Returning true keeps the event from the native widget, false lets it through.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Set to null by the control's destructor; events that arrive later are left to Qt.
        if (!control_)
            return false;
        // a character the control's window message let through reaches the editor even under a modal window
        // (an on-screen keyboard types into the form below it)
        if (forwarding_ && e->type() == QEvent::KeyPress)
            return false;
        if (InputBlocked(control_, e))
            return true;
        switch (e->type()) {
        case QEvent::KeyPress:
            if (forwarding_)
                return false;
            // The native widget does not see the key at this point. If the control accepts the
            // character, its DefaultKeyChar sends it back with SendChar.
            return DeliverKeyPress(control_, static_cast<QKeyEvent*>(e));
        case QEvent::KeyRelease:
            if (forwarding_)
                return false;
            return DeliverKeyRelease(control_, static_cast<QKeyEvent*>(e));
        case QEvent::FocusIn:
            ControlAccess::FocusIn(control_);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(e);
            // The event counts from the widget it hit, which may be a viewport or an inner line
            // edit, so the point is mapped to the host and then to the client area.
            const QPoint p = static_cast<QWidget*>(o)->mapTo(control_->Host(), me->position().toPoint());
            const TPoint off = ControlAccess::ClientOffset(control_);
            UINT msg = 0;
            const bool right = me->button() == Qt::RightButton;
            if (e->type() == QEvent::MouseButtonPress) msg = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
            else if (e->type() == QEvent::MouseButtonRelease) msg = right ? WM_RBUTTONUP : WM_LBUTTONUP;
            else msg = right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
            const bool press = e->type() != QEvent::MouseButtonRelease;
            // Lowered before the message goes out and raised again by the control's standard
            // MouseDown. If it is still down afterwards, the press is kept from the widget.
            if (nativeGate && press)
                *nativeGate = false;
            ControlAccess::MouseMessage(control_, msg, ShiftOf(me->modifiers(), me->buttons()), p.x() - off.X, p.y() - off.Y);
            // a press the control kept to itself never reaches the native widget
            return nativeGate && press && !*nativeGate;
        }
        default:
            return false;
        }
    }
    // Lets a character through to the native editor
    void SendChar(QWidget* w, char16_t ch)
    {
        // While this is set, eventFilter passes the made-up key press straight on; otherwise it
        // would be delivered to the control again and never reach the editor. sendEvent returns
        // after the event is handled, so the flag covers just this one press.
        forwarding_ = true;
        // Qt wants a key code beside the text: 'a' is sent as key 'A' with the text "a". Backspace
        // is a command and carries no text.
        int key = 0;
        String text = QString(QChar(ch));
        if (ch == 8) { key = Qt::Key_Backspace; text.clear(); }
        else if (ch == 13) { key = Qt::Key_Return; text = QStringLiteral("\r"); }
        else if (ch == 9) { key = Qt::Key_Tab; text = QStringLiteral("\t"); }
        else key = QChar(ch).toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
        forwarding_ = false;
    }
    // Not owned; the control's destructor resets it.
    TWinControl* control_;
    bool forwarding_ = false;
    // Set by the control's standard press; null: every press goes on to the native widget.
    bool* nativeGate = nullptr;
};

// The Qt side of a single-line edit. The widget is a child of the control's host and is left to
// Qt's parent ownership, while the filter lives in the peer.
class EditPeer
{
public:
    explicit EditPeer(TCustomEdit* c) : filter(c)
    {
        edit = new QLineEdit(c->Host());
        edit->setFrame(false);
        edit->installEventFilter(&filter);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        // Fires for typing and for setText alike; pushing tells them apart. Only a change that was
        // not pushed marks the control as modified.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [c, this](const QString&) {
            if (!pushing)
                Guarded([&] { c->modified_ = true; c->Change(); });
        });
    }
    QLineEdit* edit;
    NativeFilter filter;
    bool pushing = false;
};

// The Qt side of a memo, built like EditPeer around a multi-line widget.
class MemoPeer
{
public:
    explicit MemoPeer(TCustomMemo* c) : filter(c)
    {
        edit = new QPlainTextEdit(c->Host());
        edit->setFrameShape(QFrame::NoFrame);
        edit->installEventFilter(&filter);
        // A scrolling text widget gets its mouse events at the viewport, so the filter has to sit
        // there too.
        edit->viewport()->installEventFilter(&filter);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        // Both bars start hidden, until SetScrollBars chooses.
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [c, this] {
            if (!pushing)
                Guarded([&] { c->modified_ = true; c->Change(); });
        });
    }
    QPlainTextEdit* edit;
    NativeFilter filter;
    bool pushing = false;
};

// The Qt side of a combo box. The native widget supplies the drop-down list and, in the editable
// styles, a line edit inside.
class ComboPeer
{
public:
    explicit ComboPeer(TCustomComboBox* c) : filter(c)
    {
        combo = new QComboBox(c->Host());
        combo->setEditable(true);
        // Enter in the edit line must not add the typed text to the native list, which mirrors the
        // control's items.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->installEventFilter(&filter);
        // Lets the control decide whether a mouse press may open the native list.
        filter.nativeGate = &c->nativePress_;
        // connected once: a style change only replaces the line edit
        QObject::connect(combo, &QComboBox::activated, combo, [c, this](int) {
            // Picking "B" in an editable combo first rewrites the edit line, which reports the
            // change and stores "B" in editChanged. When this signal follows, the texts agree, so
            // Select runs without a second Change. In the list style the edit signal is ignored,
            // so Change comes from here.
            if (pushing)
                return;
            // choosing an item of the list also rewrites the edit text: one change, not two
            const bool changed = c->Style() == csDropDownList || combo->currentText() != editChanged;
            editChanged.clear();
            Guarded([&] {
                c->Select();
                if (changed)
                    c->Change();
            });
        });
        QObject::connect(combo, &QComboBox::editTextChanged, combo, [c, this](const QString& t) {
            if (pushing || c->Style() == csDropDownList)
                return;
            editChanged = t;
            Guarded([&] { c->Change(); });
        });
        Attach(c);
    }
    // The line edit inside the combo receives the typed keys, and switching the editable state
    // replaces it. The filter must therefore be attached again after each style change; without a
    // line edit there is nothing to do.
    void Attach(TCustomComboBox*)
    {
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(&filter);
    }
    QComboBox* combo;
    NativeFilter filter;
    bool pushing = false;
    QString editChanged; // the text the last edit change reported
};

}

using platform::ToQColor;

namespace {
// Sets both pairs of palette roles, so the colours hold whichever pair the widget paints with.
void StyleEditor(QWidget* w, const TFont* font, TColor color, TColor textColor)
{
    w->setFont(platform::MakeQFont(*font));
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ToQColor(color));
    pal.setColor(QPalette::Window, ToQColor(color));
    pal.setColor(QPalette::Text, ToQColor(textColor));
    pal.setColor(QPalette::WindowText, ToQColor(textColor));
    w->setPalette(pal);
}

// The border of an edit: its bevels when it has a bevel kind, else sunken (flat without the 3-D look).
void DrawEditBorder(TWinControl* w, TCanvas* c, const TRect& r)
{
    TRect rr = r;
    if (w->BevelKind() == bkFlat) {
        c->Brush()->SetColor(clBtnShadow);
        c->FrameRect(rr);
        return;
    }
    if (w->BevelKind() != bkNone) {
        auto edge = [](TBevelCut cut, unsigned raised, unsigned sunken) {
            return cut == bvRaised ? raised : cut == bvLowered ? sunken : 0u;
        };
        // Combines one flag for each cut: a raised outer and a lowered inner bevel give
        // BDR_RAISEDOUTER with BDR_SUNKENINNER. A cut of neither kind adds 0, and with no flag at
        // all nothing is drawn.
        const unsigned e = edge(w->BevelOuter(), BDR_RAISEDOUTER, BDR_SUNKENOUTER)
                         | edge(w->BevelInner(), BDR_RAISEDINNER, BDR_SUNKENINNER);
        if (e)
            DrawEdge(c, rr, e, BF_RECT);
        return;
    }
    if (!w->Ctl3D()) {
        c->Brush()->SetColor(clWindowFrame);
        c->FrameRect(rr);
        return;
    }
    DrawEdge(c, rr, EDGE_SUNKEN, BF_RECT);
}
}

// ---------------------------------------------------------------------------------------------------------
// Labels

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetControlStyle({csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable});
    SetBounds(0, 0, 65, 17);
    SetAutoSize(true);
}

// Asks to be told when the control is freed, so that Notification can clear the pointer.
void TCustomLabel::SetFocusControl(TWinControl* c)
{
    focusControl_ = c;
    if (c)
        c->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation)
{
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == focusControl_)
        focusControl_ = nullptr;
}

// Draws or, with DT_CALCRECT, measures the caption. Paint and CanAutoSize both go through it,
// which keeps the measured size and the drawn text in agreement.
void TCustomLabel::DoDrawText(TRect& r, unsigned flags)
{
    String text = GetLabelText();
    // An empty caption, or a lone accelerator mark that would draw nothing, is measured with a
    // space so that the label keeps the height of a line.
    if ((flags & DT_CALCRECT) && (text.isEmpty() || (showAccelChar_ && text.size() >= 1 && text == QLatin1String("&"))))
        text += u' ';
    if (!showAccelChar_)
        flags |= DT_NOPREFIX;
    Canvas()->Font()->Assign(Font());
    // Disabled text looks engraved: a light copy one pixel down and right, then the dark one over
    // it. Measuring skips this, as the offset must not affect the size.
    if (!Enabled() && !(flags & DT_CALCRECT)) {
        TRect shifted = r;
        OffsetRect(shifted, 1, 1);
        Canvas()->Font()->SetColor(clBtnHighlight);
        Canvas()->DrawText(text, shifted, flags);
        Canvas()->Font()->SetColor(clBtnShadow);
        Canvas()->DrawText(text, r, flags);
    } else
        Canvas()->DrawText(text, r, flags);
}

void TCustomLabel::Paint()
{
    TCanvas* c = Canvas();
    if (!transparent_) {
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(ClientRect());
    }
    // The background is done, so the text is drawn with a clear brush that leaves it, or the
    // parent behind a transparent label, visible.
    c->Brush()->SetStyle(bsClear);
    TRect r = ClientRect();
    unsigned flags = DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0u);
    if (alignment_ == taRightJustify) flags |= DT_RIGHT;
    else if (alignment_ == taCenter) flags |= DT_CENTER;
    // Text not at the top has to be measured first. In a label 40 high with 16 pixels of text, the
    // bottom layout shifts it by 24 and the centred one by 12.
    if (layout_ != tlTop) {
        TRect calc = r;
        DoDrawText(calc, flags | DT_CALCRECT);
        if (layout_ == tlBottom) OffsetRect(r, 0, Height() - calc.Bottom);
        else OffsetRect(r, 0, (Height() - calc.Bottom) / 2);
    }
    DoDrawText(r, flags);
}

// With word wrap the width is given and the height follows from the broken lines. Without it the
// rectangle starts 16383 wide, so that the text's own width comes back.
bool TCustomLabel::CanAutoSize(int& NewWidth, int& NewHeight)
{
    TRect r(0, 0, wordWrap_ ? Width() : 0x3FFF, 0);
    DoDrawText(r, DT_CALCRECT | DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0u));
    NewWidth = r.Width();
    NewHeight = r.Height();
    return true;
}

void TCustomLabel::TextChanged()
{
    TGraphicControl::TextChanged();
}

void TCustomLabel::FontChanged()
{
    TGraphicControl::FontChanged();
}

void TCustomLabel::DefaultHandler(TMessage& m)
{
    // A label cannot take the focus itself, so its accelerator goes to the linked control. Result
    // 1 reports the character as used; it stays untouched when the key does not match or the
    // control cannot take the focus.
    if (m.Msg == CM_DIALOGCHAR) {
        if (focusControl_ && Enabled() && showAccelChar_ && IsAccel(char16_t(m.WParam), Caption()) &&
            focusControl_->CanFocus()) {
            focusControl_->SetFocus();
            m.Result = 1;
        }
        return;
    }
    TGraphicControl::DefaultHandler(m);
}

// ---------------------------------------------------------------------------------------------------------
// Buttons

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner)
{
    takesFocusOnClick_ = true;
    Host()->setFocusPolicy(Qt::ClickFocus);
    SetTabStop(true);
}

// Tracks the press for the derived classes, which use pressed_ and mouseInside_ for painting. What
// a release means is left to them: a click, a toggle or a check.
void TButtonControl::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        TWinControl::DefaultHandler(m);
        pressed_ = true;
        mouseInside_ = true;
        Invalidate();
        return;
    case WM_MOUSEMOVE:
        // Dragging off the pressed button shows it raised and coming back shows it down again; it
        // is repainted only when that changes.
        if (pressed_) {
            const bool inside = ClientRect().Contains(TPoint(SmallLo(m.LParam), SmallHi(m.LParam)));
            if (inside != mouseInside_) {
                mouseInside_ = inside;
                Invalidate();
            }
        }
        break;
    case CM_MOUSELEAVE:
    case WM_CANCELMODE:
        // A cancelled press is forgotten, so a later release does not count as a click.
        if (m.Msg == WM_CANCELMODE && pressed_) {
            pressed_ = false;
            Invalidate();
        }
        break;
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
    case CM_FOCUSCHANGED:
        Invalidate();
        break;
    default:
        break;
    }
    TWinControl::DefaultHandler(m);
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner), canvas_(std::make_unique<TCanvas>())
{
    // csClickEvents is left out because DefaultHandler calls Click itself; with it a mouse click
    // could count twice.
    SetControlStyle({csSetCaption, csDoubleClicks, csCaptureMouse});
    SetBounds(0, 0, 75, 25);
    SetColor(clBtnFace);
}

// The form's modal result is set before the inherited Click, so code that runs there can still
// change it, for example to keep a dialog open.
void TButton::Click()
{
    TCustomForm* f = ::GetParentForm(this);
    if (f && modalResult_ != mrNone)
        f->SetModalResult(modalResult_);
    TButtonControl::Click();
}

// Works from the outside in: a dark frame for the focused or default button takes one pixel, then
// comes the pressed frame or the raised edge, and the caption gets what is left.
void TButton::DrawItem(const TDrawItemStruct& d)
{
    TCanvas* c = d.canvas;
    TRect r = d.rcItem;
    const bool down = d.itemState & ODS_SELECTED;
    c->Brush()->SetColor(Color());
    c->FillRect(r);
    if ((d.itemState & ODS_FOCUS) || default_) {
        c->Brush()->SetColor(clWindowFrame);
        c->FrameRect(r);
        InflateRect(r, -1, -1);
    }
    if (down) {
        c->Brush()->SetColor(clBtnShadow);
        c->FrameRect(r);
        InflateRect(r, -1, -1);
    } else
        DrawEdge(c, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    c->Brush()->SetStyle(bsClear);
    c->Font()->Assign(Font());
    if (d.itemState & ODS_DISABLED)
        c->Font()->SetColor(clGrayText);
    // A pressed button moves its caption one pixel right and down.
    TRect tr = r;
    if (down)
        OffsetRect(tr, 1, 1);
    c->DrawText(Caption(), tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (d.itemState & ODS_FOCUS) {
        // Measured from the full rectangle, so the focus mark stays in place whether the button is
        // up or down.
        TRect fr = d.rcItem;
        InflateRect(fr, -4, -4);
        c->DrawFocusRect(fr);
    }
}

// Fills in the state that any control can report by itself. The caller adds what only it knows,
// such as ODS_SELECTED for a pressed button.
TDrawItemStruct OwnerDrawItem(TWinControl* Control, TCanvas* Canvas)
{
    TDrawItemStruct d;
    d.canvas = Canvas;
    d.rcItem = Control->ClientRect();
    if (Control->Focused()) d.itemState |= ODS_FOCUS;
    if (!Control->EffectivelyEnabled()) d.itemState |= ODS_DISABLED;
    return d;
}

// Paints by sending itself CN_DRAWITEM, so a handler of that message can replace the drawing. The
// structure lives on the stack and must not be kept beyond the call.
void TButton::PaintWindow(TCanvas* canvas)
{
    TDrawItemStruct d = OwnerDrawItem(this, canvas);
    if (pressed_ && mouseInside_) d.itemState |= ODS_SELECTED;
    Perform(CN_DRAWITEM, 0, LPARAM(&d));
}

void TButton::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case CN_DRAWITEM:
        DrawItem(*reinterpret_cast<TDrawItemStruct*>(m.LParam));
        m.Result = 1;
        return;
    case WM_LBUTTONUP: {
        // Remembered and cleared before the inherited handler runs, so nested messages already
        // find the button released.
        const bool wasPressed = pressed_;
        pressed_ = false;
        Invalidate();
        // Handlers run by the inherited call may destroy this button. The handle is kept in a
        // local and looked up afterwards; if it is gone, no member may be touched.
        const HWND h = Handle();
        TButtonControl::DefaultHandler(m);
        if (!platform::ControlOfHandle(h))
            return;
        // Both halves are needed: the press began on this button and the release is still over it.
        if (wasPressed && ClientRect().Contains(TPoint(SmallLo(m.LParam), SmallHi(m.LParam))))
            Click();
        return;
    }
    case BM_CLICK:
        Click();
        return;
    case WM_KEYUP:
        if (m.WParam == VK_SPACE) {
            const HWND h = Handle();
            TButtonControl::DefaultHandler(m);
            // A result other than 0 means that the key was already used, so no click follows.
            if (platform::ControlOfHandle(h) && m.Result == 0)
                Click();
            return;
        }
        break;
    // Enter clicks the focused button, or the default button while no other TButton has the focus:
    // from an edit field the default button answers, from another button that one does. Escape
    // clicks the cancel button wherever the focus is. Modifiers, or a button that cannot take the
    // focus, rule out both.
    case CM_DIALOGKEY: {
        const auto key = m.WParam;
        // The message carries the shift state as the bits of the set.
        const TShiftState shift = TShiftState::FromBits(std::uint64_t(m.LParam));
        TCustomForm* f = ::GetParentForm(this);
        TWinControl* focused = f ? f->ActiveControl() : nullptr;
        const bool active = Focused() || (default_ && !dynamic_cast<TButton*>(focused));
        if (((key == VK_RETURN && active) || (key == VK_ESCAPE && cancel_)) && shift.Empty() && CanFocus()) {
            Click();
            m.Result = 1;
        }
        return;
    }
    case CM_DIALOGCHAR:
        if (IsAccel(char16_t(m.WParam), Caption()) && CanFocus()) {
            Click();
            m.Result = 1;
        }
        return;
    case CM_ENTER:
    case CM_EXIT:
        Invalidate();
        break;
    default:
        break;
    }
    TButtonControl::DefaultHandler(m);
}

// ---- check box and radio button

namespace {
// Shared box drawing; a grayed state shows the same tick as a checked one, in grey. The face
// colour behind it marks a pressed or disabled box.
void DrawCheckMark(TCanvas* c, const TRect& box, TCheckBoxState state, bool enabled, bool down)
{
    c->Brush()->SetColor(down || !enabled ? clBtnFace : clWindow);
    c->FillRect(box);
    TRect r = box;
    DrawEdge(c, r, EDGE_SUNKEN, BF_RECT);
    if (state == cbUnchecked)
        return;
    c->Pen()->SetColor(state == cbGrayed || !enabled ? clGrayText : clWindowText);
    // The tick is drawn three times, each one pixel lower, to make it thick. For a box at 0,0 the
    // first stroke runs from 3,5 over 5,7 to 10,2.
    const int x = box.Left + 3, y = box.Top + 5;
    for (int i = 0; i < 3; ++i) {
        c->MoveTo(x, y + i);
        c->LineTo(x + 2, y + 2 + i);
        c->LineTo(x + 7, y - 3 + i);
    }
}

// Shared by check box and radio button. The focus mark surrounds the text and not the whole area,
// so the caption is measured first and the mark centred like it.
void DrawCaption(TCanvas* c, TControl* self, const TRect& r, bool focused)
{
    c->Brush()->SetStyle(bsClear);
    c->Font()->Assign(self->Font());
    if (!self->EffectivelyEnabled())
        c->Font()->SetColor(clGrayText);
    TRect tr = r;
    c->DrawText(self->Caption(), tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (focused) {
        TRect calc = r;
        c->DrawText(self->Caption(), calc, DT_CALCRECT | DT_SINGLELINE);
        const int h = calc.Height();
        TRect fr(r.Left - 1, r.Top + (r.Height() - h) / 2 - 1, r.Left + calc.Width() + 1, r.Top + (r.Height() - h) / 2 + h + 1);
        c->DrawFocusRect(fr);
    }
}
}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner), canvas_(std::make_unique<TCanvas>())
{
    SetControlStyle({csSetCaption, csDoubleClicks, csCaptureMouse});
    SetBounds(0, 0, 97, 17);
}

// Setting the state from code runs Click just as a user's click does, except while loading or with
// clicks disabled. The new state is stored first, so the handler reads it; setting the same state
// does nothing.
void TCustomCheckBox::SetState(TCheckBoxState v)
{
    if (v == state_)
        return;
    state_ = v;
    Invalidate();
    if (!clicksDisabled_ && !ComponentState().Contains(csLoading))
        Click();
}

// With grey allowed the order is unchecked, grey, checked, unchecked. Without it the box
// alternates between two states, and a grey state set by code goes on to checked.
void TCustomCheckBox::Toggle()
{
    switch (state_) {
    case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

void TCustomCheckBox::PaintWindow(TCanvas* c)
{
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    const int box = 13;
    const int top = (Height() - box) / 2;
    // taRightJustify refers to the caption, so the box stands on the left. At a width of 97 the
    // text runs from 17 to 97; in the other case it runs from 0 to 80 and the box from 84.
    TRect boxR = alignment_ == taRightJustify ? Bounds(0, top, box, box) : Bounds(Width() - box, top, box, box);
    DrawCheckMark(c, boxR, state_, EffectivelyEnabled(), pressed_ && mouseInside_);
    TRect tr = alignment_ == taRightJustify ? TRect(box + 4, 0, Width(), Height()) : TRect(0, 0, Width() - box - 4, Height());
    DrawCaption(c, this, tr, Focused());
}

void TCustomCheckBox::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case WM_LBUTTONUP: {
        const bool wasPressed = pressed_;
        pressed_ = false;
        Invalidate();
        // As in TButton, the handle shows whether the box outlived the inherited handler. Toggle
        // changes the state, and SetState then runs Click.
        const HWND h = Handle();
        TButtonControl::DefaultHandler(m);
        if (platform::ControlOfHandle(h) && wasPressed && ClientRect().Contains(TPoint(SmallLo(m.LParam), SmallHi(m.LParam))))
            Toggle();
        return;
    }
    case WM_KEYUP:
        if (m.WParam == VK_SPACE) {
            const HWND h = Handle();
            TButtonControl::DefaultHandler(m);
            if (platform::ControlOfHandle(h) && m.Result == 0)
                Toggle();
            return;
        }
        break;
    case BM_CLICK:
        Toggle();
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(char16_t(m.WParam), Caption()) && CanFocus()) {
            // Unlike a push button, the box also takes the focus when its accelerator is pressed.
            SetFocus();
            Toggle();
            m.Result = 1;
        }
        return;
    case CM_ENTER:
    case CM_EXIT:
        Invalidate();
        break;
    default:
        break;
    }
    TButtonControl::DefaultHandler(m);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner), canvas_(std::make_unique<TCanvas>())
{
    SetControlStyle({csSetCaption, csDoubleClicks, csCaptureMouse});
    SetBounds(0, 0, 113, 17);
}

// Checking one button unchecks its siblings, so the direct children of one parent form a group.
// The inner calls pass false and therefore neither spread further nor click. Checking a button
// that is already checked returns early without a click.
void TRadioButton::SetChecked(bool v)
{
    if (v == checked_)
        return;
    checked_ = v;
    // The tab stop follows the check, so Tab enters a group at its checked button.
    SetTabStop(v);
    Invalidate();
    if (v) {
        if (TWinControl* p = Parent())
            for (int i = 0; i < p->ControlCount(); ++i)
                if (auto rb = dynamic_cast<TRadioButton*>(p->Controls(i)); rb && rb != this)
                    rb->SetChecked(false);
        // The siblings are already cleared here, so the click handler sees a consistent group.
        if (!ComponentState().Contains(csLoading))
            Click();
    }
}

void TRadioButton::PaintWindow(TCanvas* c)
{
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    const int box = 12;
    const int top = (Height() - box) / 2;
    TRect b = alignment_ == taRightJustify ? Bounds(0, top, box, box) : Bounds(Width() - box, top, box, box);
    c->Pen()->SetColor(clBtnShadow);
    c->Brush()->SetColor(EffectivelyEnabled() ? clWindow : clBtnFace);
    c->Ellipse(b);
    if (checked_) {
        c->Pen()->SetColor(clWindowText);
        c->Brush()->SetColor(EffectivelyEnabled() ? clWindowText : clGrayText);
        // The dot sits inside the 12 pixel circle, from 4 to 9 in both directions.
        c->Ellipse(b.Left + 4, b.Top + 4, b.Right - 3, b.Bottom - 3);
    }
    TRect tr = alignment_ == taRightJustify ? TRect(box + 4, 0, Width(), Height()) : TRect(0, 0, Width() - box - 4, Height());
    DrawCaption(c, this, tr, Focused());
}

void TRadioButton::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case WM_LBUTTONUP: {
        const bool wasPressed = pressed_;
        pressed_ = false;
        const HWND h = Handle();
        TButtonControl::DefaultHandler(m);
        if (platform::ControlOfHandle(h) && wasPressed && ClientRect().Contains(TPoint(SmallLo(m.LParam), SmallHi(m.LParam))))
            SetChecked(true);
        return;
    }
    case BM_CLICK:
        SetChecked(true);
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(char16_t(m.WParam), Caption()) && CanFocus()) {
            SetFocus();
            SetChecked(true);
            m.Result = 1;
        }
        return;
    case CM_ENTER:
        Invalidate();
        break;
    default:
        break;
    }
    TButtonControl::DefaultHandler(m);
}

// ---------------------------------------------------------------------------------------------------------
// Edit

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner), peer_(std::make_unique<platform::EditPeer>(this))
{
    SetControlStyle({csClickEvents, csSetCaption, csDoubleClicks, csCaptureMouse});
    takesFocusOnClick_ = true;
    Host()->setFocusPolicy(Qt::ClickFocus);
    // The host passes its focus to the native line edit, where typing takes place.
    Host()->setFocusProxy(peer_->edit);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 21);
    // Gives the native editor the control's font and colours, which it does not know on its own.
    FontChanged();
}

// Events that still reach the native widget during destruction find no control and are not routed.
TCustomEdit::~TCustomEdit()
{
    peer_->filter.control_ = nullptr;
}

void TCustomEdit::SetMaxLength(int v)
{
    maxLength_ = v;
    // Zero or less means no limit of its own and restores QLineEdit's default of 32767.
    peer_->edit->setMaxLength(v > 0 ? v : 32767);
}

void TCustomEdit::SetReadOnly(bool v)
{
    readOnly_ = v;
    peer_->edit->setReadOnly(v);
}

void TCustomEdit::SetPasswordChar(char16_t c)
{
    passwordChar_ = c;
    // Any character other than 0 hides the text; the native editor shows its own mask and not this
    // character.
    peer_->edit->setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal);
}

void TCustomEdit::SetBorderStyle(TBorderStyle v)
{
    borderStyle_ = v;
    BoundsChanged();
    Invalidate();
}

int TCustomEdit::SelStart() const
{
    // QLineEdit reports -1 as the selection start when nothing is selected, so the caret position
    // stands in.
    return peer_->edit->hasSelectedText() ? peer_->edit->selectionStart() : peer_->edit->cursorPosition();
}

void TCustomEdit::SetSelStart(int v)
{
    // Moving the caret also drops the selection, so SetSelLength has to be called after this.
    peer_->edit->setCursorPosition(std::clamp(v, 0, int(peer_->edit->text().size())));
}

int TCustomEdit::SelLength() const { return int(peer_->edit->selectedText().size()); }

void TCustomEdit::SetSelLength(int v)
{
    const int start = SelStart();
    peer_->edit->setSelection(start, std::max(0, v));
}

String TCustomEdit::SelText() const { return peer_->edit->selectedText(); }

void TCustomEdit::SetSelText(const String& v)
{
    // Replaces the selection, if there is one. pushing stays down, so the insertion counts as a
    // change by the user.
    peer_->edit->insert(v);
}

void TCustomEdit::SelectAll() { peer_->edit->selectAll(); }
void TCustomEdit::CopyToClipboard() { Clipboard()->SetAsText(SelText()); }
void TCustomEdit::CutToClipboard() { Clipboard()->SetAsText(SelText()); SetSelText(String()); }
void TCustomEdit::PasteFromClipboard() { SetSelText(Clipboard()->AsText()); }

void TCustomEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

String TCustomEdit::GetText() const { return peer_->edit->text(); }

void TCustomEdit::TextChanged()
{
    // SetText: the editor takes the new text and OnChange runs, as for typed text
    peer_->pushing = true;
    // The signal is held back, so Change runs exactly once below, even when the new text equals
    // the old and Qt would report nothing. modified_ keeps its value.
    peer_->edit->setText(text_);
    peer_->pushing = false;
    // The native editor holds the text from here on and GetText reads it there.
    text_.clear();
    TWinControl::TextChanged();
    if (!ComponentState().Contains(csLoading))
        Change();
}

// Writes the text without OnChange and without touching modified_, for callers that only bring the
// display up to date.
void TCustomEdit::SetNativeText(const String& v)
{
    peer_->pushing = true;
    peer_->edit->setText(v);
    peer_->pushing = false;
    Invalidate();
}

void TCustomEdit::DefaultKeyChar(char16_t ch)
{
    if (readOnly_ && ch != 3)
        return;
    // Enter, Escape and Tab are commands to a single-line edit and never become text.
    if (ch == 13 || ch == 27 || ch == 9)
        return;
    // The case is changed on the way in, so it applies to typed characters and not to text set by
    // code.
    if (charCase_ == ecUpperCase) ch = char16_t(QChar(ch).toUpper().unicode());
    else if (charCase_ == ecLowerCase) ch = char16_t(QChar(ch).toLower().unicode());
    peer_->filter.SendChar(peer_->edit, ch);
}

void TCustomEdit::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE:
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_PAINT: {
        TWinControl::DefaultHandler(m);
        // The canvas comes with the message and may be absent or have no active painter; then no
        // border is drawn.
        auto* canvas = reinterpret_cast<TCanvas*>(m.WParam);
        if (canvas && platform::GraphicsAccess::Painter(*canvas) && borderStyle_ == bsSingle) {
            // The canvas is started again over the whole control, so the border is drawn last and
            // at its outer edge.
            canvas->BeginPaint(platform::GraphicsAccess::Painter(*canvas), TRect(0, 0, Width(), Height()));
            DrawEditBorder(this, canvas, TRect(0, 0, Width(), Height()));
        }
        return;
    }
    case EM_SETSEL:
        peer_->edit->setSelection(int(m.WParam), int(m.LParam) - int(m.WParam));
        return;
    default:
        break;
    }
    TWinControl::DefaultHandler(m);
}

void TCustomEdit::FontChanged()
{
    TWinControl::FontChanged();
    // The test covers calls that arrive before the peer exists.
    if (peer_)
        StyleEditor(peer_->edit, Font(), Color(), Font()->Color());
}

void TCustomEdit::ColorChanged()
{
    TWinControl::ColorChanged();
    if (peer_)
        StyleEditor(peer_->edit, Font(), Color(), Font()->Color());
}

void TCustomEdit::EnabledChanged()
{
    TWinControl::EnabledChanged();
    peer_->edit->setEnabled(Enabled());
}

void TCustomEdit::BoundsChanged()
{
    TWinControl::BoundsChanged();
    if (!peer_)
        return;
    const TRect r = EditRect();
    peer_->edit->setGeometry(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
}

// Leaves two pixels for a border and one more at the left as a margin. The default 121 by 21 gives
// 3,2 to 119,19; in a tiny control width and height stop at 0.
TRect TCustomEdit::EditRect() const
{
    const int b = borderStyle_ == bsSingle ? 2 : 0;
    return TRect(b + 1, b, b + 1 + std::max(0, Width() - 2 * b - 1), b + std::max(0, Height() - 2 * b));
}

// Selects before the inherited call, so an enter handler can still set another selection.
void TCustomEdit::DoEnter()
{
    if (autoSelect_)
        SelectAll();
    TWinControl::DoEnter();
}

// ---------------------------------------------------------------------------------------------------------
// Memo

class TCustomMemo::Strings : public TStrings
{
public:
    // Keeps its own copy of the lines beside the native text. Push carries the lines to the
    // widget, Pull carries typed text back.
    explicit Strings(TCustomMemo* m) : memo_(m) {}
    int Count() const override { return int(lines_.size()); }
    String Get(int index) const override
    {
        Check(index);
        return lines_[index];
    }
    void Put(int index, const String& s) override
    {
        Check(index);
        lines_[index] = s;
        Push();
    }
    void Insert(int index, const String& s) override
    {
        if (index < 0 || index > lines_.size())
            throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
        // Adding at the end outside an update block appends to the widget alone, which spares it a
        // new layout of the whole text. The signal is muted because Changed reports the change
        // itself.
        if (index == lines_.size() && UpdateCount() == 0) {
            lines_.insert(index, s);
            memo_->peer_->pushing = true;
            memo_->peer_->edit->appendPlainText(s);
            memo_->peer_->pushing = false;
            Changed();
            return;
        }
        lines_.insert(index, s);
        Push();
    }
    void Delete(int index) override
    {
        Check(index);
        lines_.removeAt(index);
        Push();
    }
    void Clear() override
    {
        // Clearing an empty memo does nothing and raises no OnChange.
        if (lines_.isEmpty() && memo_->peer_->edit->document()->isEmpty())
            return;
        lines_.clear();
        Push();
    }
    // The user edited the text: the lines follow it
    void Pull()
    {
        const String t = memo_->peer_->edit->toPlainText();
        lines_ = t.isEmpty() ? QStringList() : t.split(u'\n');
    }
    void Push()
    {
        // Inside an update block the widget is left alone and only marked as outdated, so a
        // hundred insertions end in one setPlainText and one Change.
        if (UpdateCount() > 0) {
            dirty_ = true;
            return;
        }
        memo_->peer_->pushing = true;
        memo_->peer_->edit->setPlainText(lines_.join(u'\n'));
        memo_->peer_->pushing = false;
        Changed();
    }
    // Tells the memo first, then whoever listens to the list. modified_ stays as it is, since
    // these changes come from code.
    void Changed()
    {
        memo_->Change();
        if (OnChange)
            OnChange(this);
    }

protected:
    void SetUpdateState(bool updating) override
    {
        // Catches up on the postponed Push. The mark is cleared first; were the update count still
        // above 0, Push would simply set it again.
        if (!updating && dirty_) {
            dirty_ = false;
            Push();
        }
    }

private:
    void Check(int index) const
    {
        if (index < 0 || index >= lines_.size())
            throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    }
    TCustomMemo* memo_;
    QStringList lines_;
    bool dirty_ = false;
};

TCustomMemo::TCustomMemo(TComponent* AOwner) : TWinControl(AOwner), peer_(std::make_unique<platform::MemoPeer>(this))
{
    auto strings = std::make_unique<Strings>(this);
    // lines_ owns the object through its base type; this second pointer gives access to Pull,
    // which the base does not have.
    strings_ = strings.get();
    lines_ = std::move(strings);
    SetControlStyle({csClickEvents, csSetCaption, csDoubleClicks, csCaptureMouse});
    takesFocusOnClick_ = true;
    Host()->setFocusPolicy(Qt::ClickFocus);
    Host()->setFocusProxy(peer_->edit);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 185, 89);
    FontChanged();
}

TCustomMemo::~TCustomMemo()
{
    peer_->filter.control_ = nullptr;
}

void TCustomMemo::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomMemo::SetReadOnly(bool v)
{
    readOnly_ = v;
    peer_->edit->setReadOnly(v);
}

void TCustomMemo::SetWordWrap(bool v)
{
    wordWrap_ = v;
    peer_->edit->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TCustomMemo::SetScrollBars(TScrollStyle v)
{
    scrollBars_ = v;
    // The style is stored for the getter and applied to the native widget, whose bars were
    // switched off at the start.
    platform::SetNativeScrollBars(peer_->edit, v);
}

void TCustomMemo::SetBorderStyle(TBorderStyle v)
{
    borderStyle_ = v;
    BoundsChanged();
    Invalidate();
}

int TCustomMemo::SelStart() const { return peer_->edit->textCursor().selectionStart(); }
void TCustomMemo::SetSelStart(int v)
{
    QTextCursor c = peer_->edit->textCursor();
    // The character count includes the closing paragraph mark, so the caret's last place is one
    // less.
    c.setPosition(std::clamp(v, 0, int(peer_->edit->document()->characterCount()) - 1));
    peer_->edit->setTextCursor(c);
}
int TCustomMemo::SelLength() const
{
    const QTextCursor c = peer_->edit->textCursor();
    return c.selectionEnd() - c.selectionStart();
}
void TCustomMemo::SetSelLength(int v)
{
    QTextCursor c = peer_->edit->textCursor();
    const int start = c.selectionStart();
    // Sets the anchor at the start before the caret moves on. In a text of 9 characters, start 4
    // and length 10 end at 9.
    c.setPosition(start);
    c.setPosition(std::min(start + std::max(0, v), int(peer_->edit->document()->characterCount()) - 1), QTextCursor::KeepAnchor);
    peer_->edit->setTextCursor(c);
}
void TCustomMemo::SelectAll() { peer_->edit->selectAll(); }

String TCustomMemo::GetText() const
{
    return lines_->Text();
}

void TCustomMemo::TextChanged()
{
    // Goes through the line list and not straight to the widget, so that both copies change
    // together.
    lines_->SetText(text_);
    text_.clear();
    TWinControl::TextChanged();
}

void TCustomMemo::DefaultKeyChar(char16_t ch)
{
    if (readOnly_)
        return;
    // Enter and Tab become text only when the memo wants them; Escape never does.
    if (ch == 27 || (ch == 13 && !wantReturns_) || (ch == 9 && !wantTabs_))
        return;
    peer_->filter.SendChar(peer_->edit, ch);
    strings_->Pull();
}

void TCustomMemo::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE:
        // Must agree with DefaultKeyChar: keys claimed here are withheld from dialog navigation,
        // so the two options decide in both places.
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (wantReturns_ ? DLGC_WANTALLKEYS : 0) | (wantTabs_ ? DLGC_WANTTAB : 0);
        return;
    case WM_PAINT: {
        TWinControl::DefaultHandler(m);
        auto* canvas = reinterpret_cast<TCanvas*>(m.WParam);
        if (canvas && platform::GraphicsAccess::Painter(*canvas) && borderStyle_ == bsSingle) {
            canvas->BeginPaint(platform::GraphicsAccess::Painter(*canvas), TRect(0, 0, Width(), Height()));
            DrawEditBorder(this, canvas, TRect(0, 0, Width(), Height()));
        }
        return;
    }
    case EM_SCROLLCARET:
        peer_->edit->ensureCursorVisible();
        return;
    default:
        break;
    }
    TWinControl::DefaultHandler(m);
}

void TCustomMemo::FontChanged()
{
    TWinControl::FontChanged();
    if (peer_)
        StyleEditor(peer_->edit, Font(), Color(), Font()->Color());
}

void TCustomMemo::ColorChanged()
{
    TWinControl::ColorChanged();
    if (peer_)
        StyleEditor(peer_->edit, Font(), Color(), Font()->Color());
}

void TCustomMemo::BoundsChanged()
{
    TWinControl::BoundsChanged();
    if (!peer_)
        return;
    platform::PlaceNative(peer_->edit, Width(), Height(), borderStyle_ == bsSingle);
}

// ---------------------------------------------------------------------------------------------------------
// Combo box

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner), peer_(std::make_unique<platform::ComboPeer>(this)), items_(std::make_unique<TStringList>())
{
    SetControlStyle({csClickEvents, csSetCaption, csDoubleClicks, csCaptureMouse});
    takesFocusOnClick_ = true;
    Host()->setFocusPolicy(Qt::ClickFocus);
    Host()->setFocusProxy(peer_->combo);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 145, 21);
    items_->OnChange = [this](TObject*) {
        // Any change of the items rebuilds the native list. Clearing it also clears the edit line,
        // so the typed text is saved and put back; the chosen item is not.
        const String current = peer_->combo->currentText();
        const int index = peer_->combo->currentIndex();
        peer_->pushing = true;
        peer_->combo->clear();
        for (int i = 0; i < items_->Count(); ++i)
            peer_->combo->addItem(items_->Get(i));
        if (style_ == csDropDownList)
            peer_->combo->setCurrentIndex(-1);
        else {
            // Qt makes the first item added to an empty combo current and copies its text into the
            // line, so the index is reset before the old text returns.
            peer_->combo->setCurrentIndex(-1);
            peer_->combo->setEditText(current);
        }
        (void)index;
        peer_->pushing = false;
    };
    FontChanged();
}

TCustomComboBox::~TCustomComboBox()
{
    peer_->filter.control_ = nullptr;
}

int TCustomComboBox::ItemIndex() const { return peer_->combo->currentIndex(); }

// An index out of range means no choice. Nothing is reported, so callers acting for the user run
// Select and Change themselves.
void TCustomComboBox::SetItemIndex(int v)
{
    peer_->pushing = true;
    peer_->combo->setCurrentIndex(v >= 0 && v < items_->Count() ? v : -1);
    // In the editable styles, asking for no choice also empties the edit line.
    if (v < 0 && style_ != csDropDownList)
        peer_->combo->setEditText(String());
    peer_->pushing = false;
}

void TCustomComboBox::SetStyle(TComboBoxStyle v)
{
    style_ = v;
    peer_->pushing = true;
    peer_->combo->setEditable(v == csDropDown || v == csSimple);
    peer_->pushing = false;
    // Becoming editable creates a new line edit, which does not have the key filter yet.
    peer_->Attach(this);
}

bool TCustomComboBox::DroppedDown() const { return peer_->combo->view()->isVisible(); }

void TCustomComboBox::SetDroppedDown(bool v)
{
    if (v == DroppedDown())
        return;
    if (v) {
        // Runs before the list is shown, so a handler can still fill the items.
        DropDown();
        peer_->combo->setMaxVisibleItems(dropDownCount_);
        peer_->combo->showPopup();
    } else {
        peer_->combo->hidePopup();
        CloseUp();
    }
}

// The list style has no line edit; these methods then return 0 or do nothing.
int TCustomComboBox::SelStart() const { return peer_->combo->lineEdit() ? peer_->combo->lineEdit()->cursorPosition() : 0; }
void TCustomComboBox::SetSelStart(int v) { if (peer_->combo->lineEdit()) peer_->combo->lineEdit()->setCursorPosition(v); }
void TCustomComboBox::SelectAll() { if (peer_->combo->lineEdit()) peer_->combo->lineEdit()->selectAll(); }

void TCustomComboBox::Change() { if (OnChange) OnChange(this); }
void TCustomComboBox::Select() { if (OnSelect) OnSelect(this); }
void TCustomComboBox::DropDown() { if (OnDropDown) OnDropDown(this); }
void TCustomComboBox::CloseUp() { if (OnCloseUp) OnCloseUp(this); }

String TCustomComboBox::GetText() const { return peer_->combo->currentText(); }

void TCustomComboBox::TextChanged()
{
    peer_->pushing = true;
    // In the list style only a text that is one of the items can be shown; any other gives index
    // -1 and clears the choice.
    if (style_ == csDropDownList)
        peer_->combo->setCurrentIndex(items_->IndexOf(text_));
    else {
        const int i = items_->IndexOf(text_);
        if (i >= 0)
            peer_->combo->setCurrentIndex(i);
        // Has to come last, because choosing an index writes the item's text into the line.
        peer_->combo->setEditText(text_);
    }
    peer_->pushing = false;
    text_.clear();
    TWinControl::TextChanged();
}

void TCustomComboBox::DefaultKeyChar(char16_t ch)
{
    if (ch == 13 || ch == 27 || ch == 9)
        return;
    if (style_ == csDropDownList) {
        // a letter selects the next item that starts with it
        const int n = items_->Count();
        // The search begins behind the current item, wraps around and tries the current one last.
        // With three items and index 2 the first tried is (2 + 1 + 3) % 3 = 0; with no choice,
        // index -1, it is 0 as well.
        const int start = ItemIndex();
        for (int k = 1; k <= n; ++k) {
            const int i = (start + k + n) % n;
            if (items_->Get(i).startsWith(QChar(ch), Qt::CaseInsensitive)) {
                SetItemIndex(i);
                // SetItemIndex is silent, so both events are raised here, in the same order as for
                // a choice from the open list.
                Select();
                Change();
                break;
            }
        }
        return;
    }
    if (QWidget* le = peer_->combo->lineEdit())
        peer_->filter.SendChar(le, ch);
}

// Tells NativeFilter that the press may go on to the native combo, which opens its list. If this
// method is not reached, the list stays closed.
void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    nativePress_ = true;
    TWinControl::MouseDown(Button, Shift, X, Y);
}

void TCustomComboBox::DefaultHandler(TMessage& m)
{
    if (m.Msg == WM_GETDLGCODE) {
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    }
    TWinControl::DefaultHandler(m);
}

void TCustomComboBox::FontChanged()
{
    TWinControl::FontChanged();
    if (peer_)
        StyleEditor(peer_->combo, Font(), Color(), Font()->Color());
}

void TCustomComboBox::BoundsChanged()
{
    TWinControl::BoundsChanged();
    if (peer_)
        peer_->combo->setGeometry(0, 0, Width(), Height());
}

// ---------------------------------------------------------------------------------------------------------
// List box

TCustomListBox::TCustomListBox(TComponent* AOwner) : TCustomControl(AOwner), items_(std::make_unique<TStringList>())
{
    SetControlStyle({csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    takesFocusOnClick_ = true;
    Host()->setFocusPolicy(Qt::ClickFocus);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
    // Every change of the items runs ItemsChanged, which the other methods rely on for valid
    // indexes.
    items_->OnChange = [this](TObject*) { ItemsChanged(); };
}

TCustomListBox::~TCustomListBox() = default;

// Keeps selected_ as long as the item list and pulls both indexes back into range: with item 4
// chosen, shrinking to three items chooses item 2, and an empty list gives -1.
void TCustomListBox::ItemsChanged()
{
    selected_.resize(std::size_t(items_->Count()), false);
    if (itemIndex_ >= items_->Count())
        itemIndex_ = items_->Count() - 1;
    if (topIndex_ > std::max(0, items_->Count() - 1))
        topIndex_ = std::max(0, items_->Count() - 1);
    Invalidate();
}

// Counts whole rows within the border, but at least one, which keeps the scrolling sums valid in a
// tiny box. With a client height of 97, a border and rows of 16 it is 93 / 16 = 5.
int TCustomListBox::VisibleRows() const
{
    const int inner = ClientHeight() - (borderStyle_ == bsSingle ? 4 : 0);
    return std::max(1, inner / itemHeight_);
}

// Takes -1 or any invalid index as no choice. It raises no event, and with multiple selection it
// moves only the current item and leaves the selected flags alone.
void TCustomListBox::SetItemIndex(int v)
{
    if (v < -1 || v >= items_->Count())
        v = -1;
    itemIndex_ = v;
    if (!multiSelect_) {
        std::fill(selected_.begin(), selected_.end(), false);
        if (v >= 0)
            selected_[std::size_t(v)] = true;
    }
    // Scrolls just far enough: with five visible rows from 0, item 7 makes the top 7 - 5 + 1 = 3.
    if (v >= 0) {
        if (v < topIndex_) topIndex_ = v;
        else if (v >= topIndex_ + VisibleRows()) topIndex_ = v - VisibleRows() + 1;
    }
    Invalidate();
}

bool TCustomListBox::Selected(int i) const
{
    if (i < 0 || i >= items_->Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
    return multiSelect_ ? selected_[std::size_t(i)] : i == itemIndex_;
}

void TCustomListBox::SetSelected(int i, bool v)
{
    if (i < 0 || i >= items_->Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
    if (multiSelect_)
        selected_[std::size_t(i)] = v;
    else
        SetItemIndex(v ? i : (itemIndex_ == i ? -1 : itemIndex_));
    Invalidate();
}

int TCustomListBox::SelCount() const
{
    // A count has no meaning with single selection, and -1 says so.
    if (!multiSelect_)
        return -1;
    return int(std::count(selected_.begin(), selected_.end(), true));
}

void TCustomListBox::SetTopIndex(int v)
{
    topIndex_ = std::clamp(v, 0, std::max(0, items_->Count() - 1));
    Invalidate();
}

// With a border of 2, rows of 16 and top item 3, a Y of 40 gives 3 + 38 / 16 = 5. Outside the
// items, existing decides between -1 and the nearest end.
int TCustomListBox::ItemAtPos(const TPoint& p, bool existing) const
{
    const int b = borderStyle_ == bsSingle ? 2 : 0;
    if (p.Y < b)
        return existing ? -1 : topIndex_;
    const int i = topIndex_ + (p.Y - b) / itemHeight_;
    if (i >= items_->Count())
        return existing ? -1 : items_->Count();
    return i;
}

// The counterpart of ItemAtPos. Items scrolled off above get negative coordinates.
TRect TCustomListBox::ItemRect(int index) const
{
    const int b = borderStyle_ == bsSingle ? 2 : 0;
    const int y = b + (index - topIndex_) * itemHeight_;
    return TRect(b, y, ClientWidth() - b, y + itemHeight_);
}

// Expects Paint to have set font and brush for the item's state. The event replaces the drawing
// only in the styles other than the standard one.
void TCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State)
{
    if (OnDrawItem && style_ != lbStandard) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    TCanvas* c = Canvas();
    c->FillRect(Rect);
    c->Brush()->SetStyle(bsClear);
    TRect tr = Rect;
    tr.Left += 2;
    c->DrawText(items_->Get(Index), tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TCustomListBox::Paint()
{
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    // One more than the whole rows, so that a partly visible last row is drawn as well.
    const int rows = VisibleRows() + 1;
    for (int i = topIndex_; i < items_->Count() && i < topIndex_ + rows; ++i) {
        TOwnerDrawState st;
        const bool sel = multiSelect_ ? selected_[std::size_t(i)] : i == itemIndex_;
        if (sel) st.Include(odSelected);
        if (i == itemIndex_ && Focused()) st.Include(odFocused);
        // Set afresh for each item, since the selected state or a draw handler may have changed
        // the canvas for the one before.
        c->Font()->Assign(Font());
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(sel ? clHighlight : Color());
        if (sel)
            c->Font()->SetColor(clHighlightText);
        DrawItem(i, ItemRect(i), st);
        if (st.Contains(odFocused)) {
            c->DrawFocusRect(ItemRect(i));
        }
    }
    // Drawn last, so it covers a bottom row that reaches into the frame.
    if (borderStyle_ == bsSingle)
        DrawEditBorder(this, c, ClientRect());
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        // A click below the last item gives -1 and leaves the selection alone.
        const int i = ItemAtPos(TPoint(X, Y), true);
        if (i >= 0) {
            // Ctrl flips one item and keeps the others.
            if (multiSelect_ && Shift.Contains(ssCtrl)) {
                selected_[std::size_t(i)] = !selected_[std::size_t(i)];
                itemIndex_ = i;
                Invalidate();
            } else {
                // A plain click selects one item alone. The flag is set by hand because
                // SetItemIndex leaves the flags untouched under multiple selection.
                if (multiSelect_)
                    std::fill(selected_.begin(), selected_.end(), false);
                SetItemIndex(i);
                if (multiSelect_)
                    selected_[std::size_t(i)] = true;
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    // Inherited handling comes first, so a key handler can change Key or set it to 0, which ends
    // in the default branch below.
    TCustomControl::KeyDown(Key, Shift);
    const int n = items_->Count();
    if (n == 0)
        return;
    int i = itemIndex_;
    switch (Key) {
    case VK_UP: i = std::max(0, i - 1); break;
    case VK_DOWN: i = std::min(n - 1, i + 1); break;
    case VK_HOME: i = 0; break;
    case VK_END: i = n - 1; break;
    case VK_PRIOR: i = std::max(0, i - VisibleRows()); break;
    case VK_NEXT: i = std::min(n - 1, i + VisibleRows()); break;
    default: return;
    }
    // Click runs only when the choice moved, so holding Down at the last item raises nothing. With
    // no choice yet, Down goes from -1 to 0.
    if (i != itemIndex_) {
        SetItemIndex(i);
        Click();
    }
}

void TCustomListBox::DefaultHandler(TMessage& m)
{
    if (m.Msg == WM_GETDLGCODE) {
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    }
    if (m.Msg == WM_MOUSEWHEEL) {
        // The high word is signed, and a full wheel step is 120. A delta of 240 scrolls six rows
        // up; SetTopIndex keeps the result within the list.
        const int delta = std::int16_t(m.WParamHi());
        SetTopIndex(topIndex_ - delta / 120 * 3);
        m.Result = 1;
        return;
    }
    // The focus mark depends on Focused, so both events need a repaint.
    if (m.Msg == CM_ENTER || m.Msg == CM_EXIT)
        Invalidate();
    TCustomControl::DefaultHandler(m);
}

// ---------------------------------------------------------------------------------------------------------

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner)
{
    SetColor(clBtnFace);
}

// Child controls start below the caption line. The height of a "0" is used and not that of the
// caption, so an empty caption takes the same room.
void TGroupBox::AdjustClientRect(TRect& r)
{
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    const int h = c->TextHeight(QStringLiteral("0"));
    r.Top += h;
    InflateRect(r, -1, -1);
}

void TGroupBox::Paint()
{
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    const int h = c->TextHeight(QStringLiteral("0"));
    // The frame starts at half the text height, so its top line runs through the middle of the
    // caption.
    TRect r(0, h / 2, Width(), Height());
    c->Brush()->SetColor(clBtnHighlight);
    // A light frame shifted by one pixel, with the dark one drawn over it, makes the line look
    // engraved.
    TRect r2 = r;
    OffsetRect(r2, 1, 1);
    c->FrameRect(r2);
    c->Brush()->SetColor(clBtnShadow);
    TRect r1(r.Left, r.Top, r.Right - 1, r.Bottom - 1);
    c->FrameRect(r1);
    if (!Caption().isEmpty()) {
        c->Brush()->SetColor(Color());
        // The caption starts 8 pixels in. The first call measures its width, so the second draws
        // in a rectangle that just fits it.
        TRect tr(8, 0, 0, h);
        c->DrawText(Caption(), tr, DT_CALCRECT | DT_SINGLELINE);
        c->DrawText(Caption(), tr, DT_SINGLELINE);
    }
}
