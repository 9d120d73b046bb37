/*
 * Drives a user interface from a test by sending synthetic mouse and key events straight to Qt
 * widgets and then pumping the message queues. Windows that would wait for a user are answered
 * from first-in, first-out queues, so an answer must be queued before the action that opens its
 * window. The constructor installs the hooks that consume those queues, and the destructor removes
 * them and reports leftover answers as test failures. The clock is manual and moves through
 * Advance. The image functions capture controls and compare the result with stored pictures.
 */
#include "platform/testing/Harness.h"

#include "platform/vcl/backend/Backend.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <gtest/gtest.h>

namespace platform::testing {

// The hooks capture this, so they must not outlive the harness; the destructor clears them.
Harness::Harness()
{
    TimerService::SetManual(true);
    SetModalHook([this](TCustomForm* f) { OnModal(f); });
    SetPopupHook([this](TPopupMenu* m) -> TMenuItem* {
        if (popups_.empty()) {
            ADD_FAILURE() << "unexpected pop-up menu " << m->Name().toStdString();
            // An unplanned menu fails the test without throwing, and the null item tells the
            // caller that nothing was chosen.
            return nullptr;
        }
        // The answer is taken off the queue before it runs, so a second menu opened from inside it
        // receives the next answer and not the same one.
        auto answer = std::move(popups_.front());
        popups_.pop_front();
        return answer(*m);
    });
    SetCommonDialogHook([this](TCommonDialog* d) {
        if (dialogs_.empty()) {
            ADD_FAILURE() << "unexpected dialog " << d->ClassName().toStdString();
            return false;
        }
        auto answer = std::move(dialogs_.front());
        dialogs_.pop_front();
        return answer(*d);
    });
}

void Harness::ExpectCommonDialog(std::function<bool(TCommonDialog&)> answer) { dialogs_.push_back(std::move(answer)); }

void Harness::ExpectPopup(std::function<TMenuItem*(TPopupMenu&)> answer) { popups_.push_back(std::move(answer)); }

// Detaches the hooks first, then turns each non-empty queue into a failure. A test that expected a
// window which did not open therefore fails even if its own checks passed.
Harness::~Harness()
{
    SetModalHook(nullptr);
    SetPopupHook(nullptr);
    SetCommonDialogHook(nullptr);
    if (!dialogs_.empty())
        ADD_FAILURE() << dialogs_.size() << " dialog(s) expected but never opened";
    if (!popups_.empty())
        ADD_FAILURE() << popups_.size() << " pop-up menu(s) expected but never opened";
    if (!expectations_.empty())
        ADD_FAILURE() << expectations_.size() << " modal form(s) expected but never shown";
}

// Visits the controls below root depth first, each parent before its children; root itself is not
// passed to f. The callback must not free the control it receives, because that control is
// inspected again right after the call.
void Harness::Walk(TWinControl* root, const std::function<void(TControl*)>& f)
{
    if (!root)
        return;
    for (int i = 0; i < root->ControlCount(); ++i) {
        TControl* c = root->Controls(i);
        f(c);
        if (auto w = dynamic_cast<TWinControl*>(c))
            Walk(w, f);
    }
}

TComponent* Harness::FindComponent(TComponent* root, const String& path) const
{
    TComponent* cur = root;
    // Each part of a dotted path is looked up inside the component found for the part before it.
    // Empty parts are skipped, so an empty path returns root.
    for (const String& part : path.split(u'.', Qt::SkipEmptyParts)) {
        if (!cur)
            return nullptr;
        TComponent* next = cur->FindComponent(part);
        // A control can sit inside cur while being owned by another component, and the lookup by
        // owner then misses it. The child tree is searched by name instead, ignoring case.
        if (!next)
            if (auto w = dynamic_cast<TWinControl*>(cur))
                Walk(w, [&](TControl* c) {
                    // Walk cannot stop early, so the test on next keeps the first match.
                    if (!next && c->Name().compare(part, Qt::CaseInsensitive) == 0)
                        next = c;
                });
        cur = next;
    }
    return cur;
}

namespace {
// The widget that receives input for c, and the point in it
QWidget* TargetOf(TControl* c, int& x, int& y)
{
    // Integer division: the centre of a control 75 wide is 37.
    if (x == Harness::Center) x = c->Width() / 2;
    if (y == Harness::Center) y = c->Height() / 2;
    if (auto w = dynamic_cast<TWinControl*>(c)) {
        QWidget* host = w->Host();
        const TPoint o = ControlAccess::ClientOffset(w);
        QPoint p(x + o.X, y + o.Y);
        // An event sent directly goes to exactly the widget named, so the child under the point
        // has to be found here, as Qt would do for real input. With no child there, the host
        // itself is the target.
        QWidget* child = host->childAt(p);
        if (child) {
            const QPoint cp = child->mapFrom(host, p);
            x = cp.x();
            y = cp.y();
            return child;
        }
        x = p.x();
        y = p.y();
        return host;
    }
    TWinControl* parent = c->Parent();
    if (!parent)
        return nullptr;
    const TPoint o = ControlAccess::ClientOffset(parent);
    // A control without its own window is drawn and clicked through its parent. With Left 10, an
    // offset of 2 and x 20, the parent receives x 32.
    x += c->Left() + o.X;
    y += c->Top() + o.Y;
    return parent->Host();
}

Qt::MouseButton QtButton(TMouseButton b)
{
    return b == mbRight ? Qt::RightButton : b == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}

// Carries over the keyboard part of the shift state; MouseMove reads the held mouse buttons from
// it separately.
Qt::KeyboardModifiers QtMods(TShiftState s)
{
    Qt::KeyboardModifiers m;
    if (s.Contains(ssShift)) m |= Qt::ShiftModifier;
    if (s.Contains(ssCtrl)) m |= Qt::ControlModifier;
    if (s.Contains(ssAlt)) m |= Qt::AltModifier;
    return m;
}

// The buttons argument is the state after the event, as Qt defines it: a press includes its own
// button and a release leaves it out. Delivery is synchronous, so the event can live on the stack.
// A null widget is skipped, which covers targets freed by an earlier step.
void SendMouse(QWidget* w, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods)
{
    if (!w)
        return;
    const QPointF local(x, y);
    const QPointF global = w->mapToGlobal(local.toPoint());
    QMouseEvent e(type, local, global, button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

// Maps a virtual key code to a Qt key and the text it would type. Letters come out in lower case,
// and Key applies Shift and Ctrl afterwards. Navigation and function keys have no text, and an
// unlisted code gives 0.
int QtKeyOf(std::uint16_t vk, String& text)
{
    text.clear();
    if (vk >= 'A' && vk <= 'Z') { text = QChar(char16_t(vk - 'A' + 'a')); return Qt::Key_A + (vk - 'A'); }
    if (vk >= '0' && vk <= '9') { text = QChar(char16_t(vk)); return Qt::Key_0 + (vk - '0'); }
    if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + (vk - VK_F1);
    switch (vk) {
    case VK_RETURN: text = QStringLiteral("\r"); return Qt::Key_Return;
    case VK_ESCAPE: text = QString(QChar(27)); return Qt::Key_Escape;
    case VK_TAB: text = QStringLiteral("\t"); return Qt::Key_Tab;
    case VK_BACK: text = QString(QChar(8)); return Qt::Key_Backspace;
    case VK_SPACE: text = QStringLiteral(" "); return Qt::Key_Space;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_UP: return Qt::Key_Up;
    case VK_DOWN: return Qt::Key_Down;
    default: return 0;
    }
}

QWidget* KeyTarget(TWinControl* c)
{
    QWidget* host = c->Host();
    // A composite widget may pass its focus to an inner one, which is then the one that handles
    // keys. The event is sent there whether or not it has the focus.
    return host->focusProxy() ? host->focusProxy() : host;
}
}

// Leaves the button down, so a drag is built from this, MouseMove and MouseUp.
void Harness::MouseDown(TControl* c, TMouseButton b, int x, int y, TShiftState shift)
{
    QWidget* w = TargetOf(c, x, y);
    SendMouse(w, QEvent::MouseButtonPress, x, y, QtButton(b), QtButton(b), QtMods(shift));
    ProcessMessages();
}

void Harness::MouseUp(TControl* c, TMouseButton b, int x, int y, TShiftState shift)
{
    QPointer<QWidget> w = TargetOf(c, x, y);
    SendMouse(w, QEvent::MouseButtonRelease, x, y, QtButton(b), Qt::NoButton, QtMods(shift));
    ProcessMessages();
}

void Harness::MouseMove(TControl* c, int x, int y, TShiftState shift)
{
    QWidget* w = TargetOf(c, x, y);
    Qt::MouseButtons buttons;
    if (shift.Contains(ssLeft)) buttons |= Qt::LeftButton;
    if (shift.Contains(ssRight)) buttons |= Qt::RightButton;
    SendMouse(w, QEvent::MouseMove, x, y, Qt::NoButton, buttons, QtMods(shift));
    ProcessMessages();
}

// Each step checks that the widget still exists: a press may close and free the form
void Harness::Click(TControl* c, int x, int y, TShiftState shift)
{
    // QPointer turns null when the widget is destroyed, so the release is dropped if the press
    // freed it. The position is worked out once, and the release uses it even if the press moved
    // the control.
    QPointer<QWidget> w = TargetOf(c, x, y);
    const Qt::KeyboardModifiers m = QtMods(shift);
    SendMouse(w, QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton, m);
    ProcessMessages();
    SendMouse(w, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton, m);
    ProcessMessages();
}

void Harness::RightClick(TControl* c, int x, int y)
{
    QPointer<QWidget> w = TargetOf(c, x, y);
    SendMouse(w, QEvent::MouseButtonPress, x, y, Qt::RightButton, Qt::RightButton, {});
    ProcessMessages();
    SendMouse(w, QEvent::MouseButtonRelease, x, y, Qt::RightButton, Qt::NoButton, {});
    ProcessMessages();
}

// Follows Qt's own sequence, in which the double-click event stands in for the second press.
// Messages are not pumped between the steps, so work posted by the first click runs after the
// whole sequence.
void Harness::DblClick(TControl* c, int x, int y)
{
    QPointer<QWidget> w = TargetOf(c, x, y);
    SendMouse(w, QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton, {});
    SendMouse(w, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton, {});
    SendMouse(w, QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, Qt::LeftButton, {});
    SendMouse(w, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton, {});
    ProcessMessages();
}

void Harness::Key(TWinControl* c, std::uint16_t vk, TShiftState shift)
{
    String text;
    const int key = QtKeyOf(vk, text);
    if (shift.Contains(ssShift) && text.size() == 1 && text[0].isLetter())
        text = text.toUpper();
    // Ctrl with a letter types a control character: C is 67, and 67 - 65 + 1 gives 3.
    if (shift.Contains(ssCtrl) && text.size() == 1 && text[0].isLetter())
        text = QString(QChar(char16_t(text[0].toUpper().unicode() - 'A' + 1)));
    // The handle is taken while the control surely exists. After the press, looking it up tells
    // whether the control is still there without touching a pointer that may dangle.
    const HWND h = c->Handle();
    QKeyEvent press(QEvent::KeyPress, key, QtMods(shift), text);
    QApplication::sendEvent(KeyTarget(c), &press);
    ProcessMessages();
    if (TWinControl::FindControl(h)) {
        QKeyEvent release(QEvent::KeyRelease, key, QtMods(shift), text);
        QApplication::sendEvent(KeyTarget(c), &release);
    }
    ProcessMessages();
}

// Sends a press and a release per character and stops quietly once the control is gone, for
// example when a typed Enter closes its form.
void Harness::Type(TWinControl* c, const String& text)
{
    const HWND h = c->Handle();
    for (QChar ch : text) {
        if (!TWinControl::FindControl(h))
            return;
        // Qt's key codes for Latin letters and digits equal their upper-case character codes, so
        // 'a' gives 65, which is Key_A.
        int key = ch.toUpper().unicode();
        Qt::KeyboardModifiers mods;
        if (ch == u'\r' || ch == u'\n') key = Qt::Key_Return;
        else if (ch == u'\t') key = Qt::Key_Tab;
        else if (ch.isUpper()) mods = Qt::ShiftModifier;
        // The Enter key's text is a carriage return, so a newline is sent as one. Each character
        // is a key of its own, and "\r\n" presses Enter twice.
        const String t = ch == u'\n' ? QStringLiteral("\r") : String(ch);
        QKeyEvent press(QEvent::KeyPress, key, mods, t);
        QApplication::sendEvent(KeyTarget(c), &press);
        ProcessMessages();
        if (!TWinControl::FindControl(h))
            return;
        QKeyEvent release(QEvent::KeyRelease, key, mods, t);
        QApplication::sendEvent(KeyTarget(c), &release);
        ProcessMessages();
    }
}

void Harness::SetText(TControl* c, const String& text) { c->SetText(text); }

void Harness::ExpectModal(std::function<void(TCustomForm&)> answer) { expectations_.push_back(std::move(answer)); }

void Harness::ExpectModalResult(const String& className, TModalResult result)
{
    expectations_.push_back([className, result](TCustomForm& f) {
        // EXPECT_EQ does not abort, so the result below is set even for the wrong class and the
        // form can still close.
        EXPECT_EQ(f.ClassName().toStdString(), className.toStdString());
        f.SetModalResult(result);
    });
}

void Harness::OnModal(TCustomForm* f)
{
    // Recorded before any check, so unexpected forms appear in the history too.
    history_.push_back(f->ClassName());
    ProcessMessages();
    if (expectations_.empty()) {
        ADD_FAILURE() << "unexpected modal form " << f->ClassName().toStdString() << " \"" << f->Caption().toStdString() << "\"";
        // Without a result the modal form would wait for a user and the test would hang.
        f->SetModalResult(mrCancel);
        return;
    }
    // Removed from the queue before it runs, so a modal form opened by the answer takes the next
    // expectation.
    auto answer = std::move(expectations_.front());
    expectations_.pop_front();
    const HWND h = f->Handle();
    try {
        answer(*f);
    } catch (const std::exception& e) {
        // A standard exception becomes a test failure here; the check below then cancels the form
        // if it is still open.
        ADD_FAILURE() << "the answer to " << f->ClassName().toStdString() << " threw: " << e.what();
    }
    // The handle is tested first because the answer may have freed the form; f is read only if the
    // handle still resolves.
    if (TWinControl::FindControl(h) && f->ModalResult() == mrNone) {
        ADD_FAILURE() << "the answer left " << f->ClassName().toStdString() << " open";
        f->SetModalResult(mrCancel);
    }
}

void Harness::ProcessMessages()
{
    // Handlers may post further messages, so delivery repeats until none are left. The limit of
    // three rounds keeps a handler that reposts itself from looping forever.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        DeliverPostedMessages();
        if (!HasPostedMessages())
            break;
    }
}

void Harness::Advance(unsigned ms)
{
    // Pending work is finished at the old time before the clock moves, and whatever the timers
    // posted is delivered afterwards.
    ProcessMessages();
    TimerService::Advance(ms);
    ProcessMessages();
}

unsigned Harness::WindowFlags(TCustomForm* f) { return unsigned(f->Host()->windowFlags()); }

unsigned Harness::Now() const { return TimerService::Now(); }

QImage Harness::Grab(TControl* c)
{
    ProcessMessages();
    if (auto w = dynamic_cast<TWinControl*>(c))
        return w->Host()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (c->Parent()) {
        const TPoint o = ControlAccess::ClientOffset(c->Parent());
        // A control without a window has no picture of its own, so its rectangle is cut from the
        // parent's rendering, including the background and whatever overlaps it.
        return c->Parent()->Host()->grab(QRect(c->Left() + o.X, c->Top() + o.Y, c->Width(), c->Height()))
            .toImage().convertToFormat(QImage::Format_RGB32);
    }
    return QImage();
}

// Reads the pixels from the screen, whereas Grab asks the widget to paint itself. Gives a null
// image when there is no widget, window or screen.
QImage Harness::Shown(TWinControl* c)
{
    ProcessMessages();
    QWidget* w = c->Host();
    QWidget* top = w ? w->window() : nullptr;
    if (!top || !top->screen())
        return QImage();
    const QPoint at = w->mapTo(top, QPoint(0, 0));
    return top->screen()->grabWindow(top->winId(), at.x(), at.y(), w->width(), w->height()).toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TColor Harness::Pixel(const QImage& img, int x, int y) const
{
    // Also covers a null image, whose rectangle contains no point.
    if (!img.rect().contains(x, y))
        return clNone;
    return FromQColor(QColor(img.pixel(x, y)));
}

bool Harness::SavePng(const QImage& img, const String& fileName) const { return img.save(fileName, "PNG"); }

// Returns true when sizes and colours are identical, with no tolerance. On a mismatch or an
// unreadable file it describes the reason in message, which may be null.
bool Harness::MatchGolden(const QImage& img, const String& fileName, String* message) const
{
    // The variable needs only to be set, whatever its value. The picture is then stored as the new
    // reference without comparison, and the result tells whether saving worked.
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN"))
        return SavePng(img, fileName);
    QImage golden;
    if (!golden.load(fileName)) {
        if (message) *message = QStringLiteral("cannot read %1").arg(fileName);
        return false;
    }
    golden = golden.convertToFormat(QImage::Format_RGB32);
    const QImage got = img.convertToFormat(QImage::Format_RGB32);
    if (golden.size() != got.size()) {
        if (message)
            *message = QStringLiteral("size %1x%2, stored %3x%4").arg(got.width()).arg(got.height()).arg(golden.width()).arg(golden.height());
        return false;
    }
    // Scans row by row, so the reported point is the leftmost difference in the topmost differing
    // row. The mask drops the unused top byte and leaves the colour as rrggbb.
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if ((got.pixel(x, y) & 0xFFFFFF) != (golden.pixel(x, y) & 0xFFFFFF)) {
                if (message)
                    *message = QStringLiteral("first difference at %1,%2: %3, stored %4").arg(x).arg(y)
                                   .arg(got.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                   .arg(golden.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
                return false;
            }
    return true;
}

}
