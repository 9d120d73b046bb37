// The icon in a real notification area: an X server with a tray host (TEST_TRAY_DISPLAY), a click by the
// X test extension, and the callback message at the form.
#include "platform/os/NotifyIcon.h"
#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {
// Collects the LParam of each callback message, which carries the mouse message. The number in the
// message map must equal the uCallbackMessage given with the icon, or the clicks never reach
// TrayMessage.
class TTrayForm : public TForm
{
public:
    using TForm::TForm;
    std::vector<LPARAM> clicks;
    void TrayMessage(TMessage& m) { clicks.push_back(m.LParam); }
    VCL_MESSAGE_MAP(TTrayForm, TForm, {WM_USER + 1, &TTrayForm::TrayMessage})
};

// Keeps the application's messages flowing while it waits, since the awaited events arrive through
// them. The condition is tested once more on return, so one met in the last round still counts.
// With a condition that is never true it serves as a plain delay.
template <class Pred>
bool WaitFor(Pred p, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!p() && t.elapsed() < ms)
        Application->ProcessMessages();
    return p();
}
}

TEST(TrayIcon, AClickOnTheIconReachesTheForm)
{
    if (qEnvironmentVariableIsEmpty("TEST_TRAY_DISPLAY"))
        GTEST_SKIP() << "TEST_TRAY_DISPLAY is not set: no X server with a tray host";
    ASSERT_TRUE(WaitFor([] { return platform::NotifyAreaAvailable(); }, 5000)) << "no notification area on the display";
    std::unique_ptr<TTrayForm> f(NewForm<TTrayForm>(nullptr));
    TNotifyIconData d;
    d.Wnd = f->Handle();
    d.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    d.uCallbackMessage = WM_USER + 1;
    SetNotifyIconTip(d, "Tarvolin");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    ASSERT_TRUE(WaitFor([&] { return platform::NotifyIconGeometry(d.Wnd, 0).w > 0; }, 5000)) << "the icon got no place";
    EXPECT_TRUE(platform::IsNotifyIconShown(d.Wnd, 0));
    WaitFor([] { return false; }, 500); // let the tray host embed and map the icon
    const auto g = platform::NotifyIconGeometry(d.Wnd, 0);
    std::printf("icon at %d,%d %dx%d\n", g.x, g.y, g.w, g.h);
    // Aims at the middle of the icon: one at x = 100 and 22 wide is clicked at 111.
    const QString x = QString::number(g.x + g.w / 2), y = QString::number(g.y + g.h / 2);
    auto click = [&](const char* button) {
        QProcess p;
        // The short sleep lets the pointer's arrival be handled before the button is pressed.
        p.start("xdotool", {"mousemove", x, y, "sleep", "0.2", "click", button});
        return p.waitForFinished(5000) && p.exitCode() == 0;
    };
    ASSERT_TRUE(click("1")) << "xdotool failed";
    EXPECT_TRUE(WaitFor([&] { return f->clicks.size() >= 1; }, 5000));
    ASSERT_TRUE(click("3"));
    EXPECT_TRUE(WaitFor([&] { return f->clicks.size() >= 2; }, 5000));
    // Exactly two: a click must give one message, with none extra for the release. The assertion
    // also guards the indexes below.
    ASSERT_EQ(f->clicks.size(), 2u);
    EXPECT_EQ(f->clicks[0], LPARAM(WM_LBUTTONDOWN));
    EXPECT_EQ(f->clicks[1], LPARAM(WM_RBUTTONDOWN));
    // a double click: one press first, then the double click, so a toggle on 513 runs once
    {
        QProcess p;
        // The pointer is still on the icon, so no move is needed. Two presses 80 ms apart count as
        // a double click and bring the total from 2 to 4.
        p.start("xdotool", {"click", "--repeat", "2", "--delay", "80", "1"});
        ASSERT_TRUE(p.waitForFinished(5000));
    }
    EXPECT_TRUE(WaitFor([&] { return f->clicks.size() >= 4; }, 5000));
    ASSERT_EQ(f->clicks.size(), 4u);
    EXPECT_EQ(f->clicks[2], LPARAM(WM_LBUTTONDOWN));
    EXPECT_EQ(f->clicks[3], LPARAM(WM_LBUTTONDBLCLK));
    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &d));
}

int main(int argc, char** argv)
{
    // The display and the Qt platform must be set before QApplication is constructed, because it
    // reads them then. Without a test display the offscreen platform lets the program start and
    // the test report itself as skipped.
    const QByteArray display = qgetenv("TEST_TRAY_DISPLAY");
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application->Initialize();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
