// The notification-area icon: the shell record, the callback message 1025 with the mouse message, and the
// behaviour without a notification area (offscreen).
#include "platform/os/NotifyIcon.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
class TTrayForm : public TForm
{
public:
    using TForm::TForm;
    std::vector<LPARAM> clicks;
    void TrayMessage(TMessage& m) { clicks.push_back(m.LParam); }
    VCL_MESSAGE_MAP(TTrayForm, TForm, {WM_USER + 1, &TTrayForm::TrayMessage})
};
}

TEST(NotifyIcon, WithoutANotificationAreaTheIconIsNotShownButClicksCanBeSimulated)
{
    platform::testing::Harness h;
    std::unique_ptr<TTrayForm> f(NewForm<TTrayForm>(nullptr));
    TNotifyIconData d;
    d.Wnd = f->Handle();
    d.uID = 0;
    d.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    d.uCallbackMessage = WM_USER + 1;
    d.hIcon = Application->Icon();
    SetNotifyIconTip(d, String(300, u'T'));
    EXPECT_EQ(d.szTip[126], u'T');
    EXPECT_EQ(d.szTip[127], 0); // 127 characters and the terminating zero

    EXPECT_FALSE(platform::NotifyAreaAvailable());
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &d)); // nothing shown: the program keeps its window reachable
    EXPECT_FALSE(platform::IsNotifyIconShown(d.Wnd, 0));
    EXPECT_TRUE(platform::NotifyIconExists(d.Wnd, 0));
    EXPECT_TRUE(platform::SimulateNotifyIconClick(d.Wnd, 0, false));
    EXPECT_TRUE(platform::SimulateNotifyIconClick(d.Wnd, 0, true));
    h.ProcessMessages();
    EXPECT_EQ(f->clicks, (std::vector<LPARAM>{WM_LBUTTONDOWN, WM_RBUTTONDOWN}));
    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &d));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &d));
    EXPECT_FALSE(platform::SimulateNotifyIconClick(d.Wnd, 0, false));
}
