#pragma once
// Inside of the control layer: the Qt widget behind every windowed control, the message queue, the timer
// service with its manual clock, font and colour conversion. Included by the layer's .cpp files and by the
// test driver only.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QMouseEvent;

namespace platform {

// The pixels of a bitmap and the painter of a drawing canvas: the layer's own code only.
class GraphicsAccess
{
public:
    static QImage& Image(TBitmap& b) { return b.Image(); }
    static const QImage& Image(const TBitmap& b) { return b.Image(); }
    static QPainter* Painter(const TCanvas& c) { return c.Painter(); }
};

QColor ToQColor(TColor c);
TColor FromQColor(const QColor& q);
QFont MakeQFont(const TFont& f);
// Headless tests draw every family as one fixed font without antialiasing
void SetFontFallback(const String& family);
bool TextAntialiasing();
void SetTextAntialiasing(bool on);

// The offscreen platform (tests): no window stacking
bool Offscreen();

// Handles of windowed controls
HWND RegisterHandle(TWinControl* c);
void UnregisterHandle(HWND h);
TWinControl* ControlOfHandle(HWND h);

// The posted-message queue in front of Qt's
void EnsureDispatcher();
void DeliverPostedMessages();
bool HasPostedMessages();

// Timers: with the manual clock they run only from AdvanceClock
class TimerService
{
public:
    static int Start(unsigned intervalMs, std::function<void()> tick);
    static void Stop(int id);
    static void SetManual(bool manual);
    static bool Manual();
    static std::uint32_t Now();
    // Runs every tick due up to now + ms in time order; between ticks: posted messages
    static void Advance(unsigned ms);
};

// Calls the layer's protected members for the backend
class ControlAccess
{
public:
    static void MouseMessage(TControl* c, UINT msg, TShiftState shift, int x, int y);
    static void HostResized(TWinControl* c, int w, int h);
    static void HostMoved(TWinControl* c, int x, int y);
    static void Paint(TWinControl* c, QPainter& p);
    static void FocusIn(TWinControl* c);
    static void CloseRequested(TCustomForm* f);
    static void WindowActivated(TCustomForm* f);
    static TControl* MouseTarget(TWinControl* c, const TPoint& clientPos);
    static TPoint ClientOffset(const TWinControl* c);
};

// Virtual key of a Qt key event, and the shift state
std::uint16_t VirtualKeyOf(const QKeyEvent* e);
TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b = Qt::NoButton);
void SetCurrentShift(TShiftState s);

// A key pressed in a control, through the layer: WM_KEYDOWN (KeyPreview, OnKeyDown, dialog keys), then the
// typed character as a posted WM_CHAR. Returns true when the native editor must not see the key.
bool DeliverKeyPress(TWinControl* c, const QKeyEvent* e);
bool DeliverKeyRelease(TWinControl* c, const QKeyEvent* e);
// Every press first tells the control's form through WM_SETCURSOR (HTCLIENT, or HTERROR while the form is
// disabled). True while the form is disabled by a modal form (input is swallowed), or when the form's answer
// freed the control.
bool InputBlocked(TWinControl* c, const QEvent* e);

// The widget of a windowed control
class WinHost : public QWidget
{
public:
    WinHost(TWinControl* owner, QWidget* parent, bool topLevel);
    ~WinHost() override;
    TWinControl* Control() const { return control_; }
    void Detach() { control_ = nullptr; }
    bool settingGeometry = false;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void Mouse(QMouseEvent* e, UINT msg);
    TWinControl* control_;
    TControl* hover_ = nullptr;
};

// The mouse entered or left a control: its hint shows after Application->HintPause
void HintEnter(TControl* c);
void HintLeave(TControl* c);

// Runs f; an escaping exception goes to Application->HandleException
void Guarded(const std::function<void()>& f);

}
