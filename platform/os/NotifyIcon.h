#pragma once
// The notification-area icon, managed the way the shell record is filled: a window, an id, a callback message
// and a tip. A press on the icon posts the callback message to the window with LParam = the mouse message
// (WM_LBUTTONDOWN 513 for the left button, WM_RBUTTONDOWN 516 for the right one; a double click gives 513 for its
// first press, then WM_LBUTTONDBLCLK 515).
// The icon reacts on the platform's activation, which comes at the button's release.
//
// Where the desktop has no notification area, NIM_ADD answers false and IsNotifyIconShown is false: the
// program then keeps its window reachable instead of hiding it.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Messages.h"

#include <memory>

class TIcon;

inline constexpr DWORD NIM_ADD = 0, NIM_MODIFY = 1, NIM_DELETE = 2;
inline constexpr UINT NIF_MESSAGE = 0x1, NIF_ICON = 0x2, NIF_TIP = 0x4;

struct TNotifyIconData
{
    DWORD cbSize = sizeof(TNotifyIconData);
    HWND Wnd = 0;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    TIcon* hIcon = nullptr;  // not owned; copied when the icon is added or modified
    char16_t szTip[128] = {}; // zero-terminated, at most 127 characters
};

// Copies text into the tip field, cut to 127 characters
void SetNotifyIconTip(TNotifyIconData& data, const String& text);
bool Shell_NotifyIcon(DWORD message, TNotifyIconData* data);

namespace platform {
// A notification area exists on this desktop
bool NotifyAreaAvailable();
// The icon of (wnd, id) is added and shown in a notification area
bool IsNotifyIconShown(HWND wnd, UINT id);
bool NotifyIconExists(HWND wnd, UINT id);
// Screen rectangle of the shown icon (empty when it is not shown)
struct IconGeometry { int x = 0, y = 0, w = 0, h = 0; };
IconGeometry NotifyIconGeometry(HWND wnd, UINT id);
// What a click on the icon does, for tests without a notification area: posts the callback message
bool SimulateNotifyIconClick(HWND wnd, UINT id, bool rightButton);
}

// The notification-icon component: shows Icon with Hint while Visible (where a notification area exists)
class TTrayIcon : public TComponent
{
public:
    explicit TTrayIcon(TComponent* AOwner);
    ~TTrayIcon() override;
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    const String& Hint() const { return hint_; }
    void SetHint(const String& v);
    TIcon* Icon();
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool visible_ = false;
    String hint_;
};
