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
class QRegion;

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
    static void DragOver(TControl* c, TObject* source, int x, int y, TDragState state, bool& accept);
    static void DragDrop(TControl* c, TObject* source, int x, int y);
    static void StartDrag(TControl* c, TDragObject*& object);
    static void EndDrag(TControl* c, TObject* target, int x, int y);
};

// Mouse input while a drag runs (or waits for its threshold) goes to the drag; true when it took the message.
// A left press on a control in dmAutomatic mode starts a drag after the press.
bool DragMouse(TControl* c, UINT msg, int x, int y);
void AutoDragPressed(TControl* c, UINT msg);
void AutoDragStart();
// Escape while a drag runs cancels it; true when it did
bool DragKey(std::uint16_t vk);
// A control going away: a drag of it or over it ends
void DragControlDestroyed(TControl* c);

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
    // While a paint runs: whether a rectangle of the control's client area is in the part being painted
    // (outside a paint: always)
    bool Painting(const TRect& clientRect) const;
    // Marks a rectangle of the control's client area for the next paint
    void UpdateClient(const TRect& clientRect);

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
    void focusOutEvent(QFocusEvent* e) override;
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
    const QRegion* paintRegion_ = nullptr; // the paint event's, while it runs
};

// The mouse entered or left a control: its hint shows after Application->HintPause
void HintEnter(TControl* c);
void HintLeave(TControl* c);

// Runs f; an escaping exception goes to Application->HandleException
void Guarded(const std::function<void()>& f);

// Frames that frameless windows draw themselves (NonClient.h): the margins asked of the window, its painting,
// activation and the mouse over it. NonClientMouse is true when the frame took the mouse message.
bool UpdateNonClient(TWinControl* c);
void ForgetNonClient(const TWinControl* c);
void PaintNonClient(TWinControl* c, QPainter& p);
void NonClientActivate(TWinControl* c, bool active);
bool NonClientMouse(TWinControl* c, const QMouseEvent* e, UINT msg);
TRect Margins(const TWinControl* c);

}
