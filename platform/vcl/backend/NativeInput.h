#pragma once
// Input routing for the controls whose text lives in a native Qt editor (rich edit, SQL editor, date and
// number boxes): keys and presses go through the layer's messages first; a character reaches the editor only
// when every handler let it through (SendChar).

#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/backend/Backend.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

class QAbstractScrollArea;

namespace platform {

class NativeInput : public QObject
{
public:
    explicit NativeInput(TWinControl* c) : control(c) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!control)
            return false;
        if (InputBlocked(control, e))
            return true;
        switch (e->type()) {
        case QEvent::KeyPress:
            return !forwarding && DeliverKeyPress(control, static_cast<QKeyEvent*>(e));
        case QEvent::KeyRelease:
            // the editors need no releases; one not kept here would reach the control's window a second time
            if (!forwarding)
                DeliverKeyRelease(control, static_cast<QKeyEvent*>(e));
            return !forwarding;
        case QEvent::FocusIn:
            ControlAccess::FocusIn(control);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPoint p = static_cast<QWidget*>(o)->mapTo(control->Host(), me->position().toPoint());
            const TPoint off = ControlAccess::ClientOffset(control);
            const bool right = me->button() == Qt::RightButton;
            UINT msg = 0;
            if (e->type() == QEvent::MouseButtonPress) msg = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
            else if (e->type() == QEvent::MouseButtonRelease) msg = right ? WM_RBUTTONUP : WM_LBUTTONUP;
            else msg = right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
            const HWND h = control->Handle();
            ControlAccess::MouseMessage(control, msg, ShiftOf(me->modifiers(), me->buttons()), p.x() - off.X, p.y() - off.Y);
            return !ControlOfHandle(h);
        }
        default:
            return false;
        }
    }
    // Hands a character that the handlers let through to the native editor
    void SendChar(QWidget* w, char16_t ch)
    {
        forwarding = true;
        int key = 0;
        QString text(QChar{ch});
        if (ch == 8) { key = Qt::Key_Backspace; text.clear(); }
        else if (ch == 13) { key = Qt::Key_Return; text = QStringLiteral("\r"); }
        else if (ch == 9) { key = Qt::Key_Tab; text = QStringLiteral("\t"); }
        else key = QChar(ch).toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
        forwarding = false;
    }
    // A non-character key (arrows, page keys) that the handlers let through
    void SendKey(QWidget* w, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        forwarding = true;
        QKeyEvent press(QEvent::KeyPress, qtKey, mods);
        QCoreApplication::sendEvent(w, &press);
        forwarding = false;
    }
    TWinControl* control;
    bool forwarding = false;
};

// Font and colours of a native editor from the control's
void StyleNative(QWidget* w, const TFont* font, TColor color);

// A native editor placed inside its host, leaving room for the host's single border.
void PlaceNative(QWidget* w, int width, int height, bool border);
// Both scroll bars of a native editor after the control's setting (shown always or never).
void SetNativeScrollBars(QAbstractScrollArea* w, TScrollStyle style);

// The sunken frame a native editor's host draws round it while it paints (the canvas comes in WParam).
void PaintSunkenFrame(const TMessage& m, int width, int height);

}
