// The colour picker over a real X display (TEST_TRAY_DISPLAY): the whole screen is captured into the window
// and Ctrl + click on a shown window's pixel lists its colour.
#include "framework/utils/PozaFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Pictures.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <memory>

TEST(PickColors, TheScreenIsCapturedAndAShownWindowsColourIsPicked)
{
    // Checked before any window is made, since the capture below needs a real screen.
    if (qEnvironmentVariableIsEmpty("TEST_TRAY_DISPLAY"))
        GTEST_SKIP() << "TEST_TRAY_DISPLAY is not set: no X server";
    MsgDlgUnattended = false;
    Quelvar_DeskTopApp = true; // the question is shown, not answered for an unattended agent
    std::unique_ptr<TForm> lime(NewForm<TForm>(nullptr));
    lime->SetBorderStyle(bsNone);
    // The window covers x 300 to 420 and y 200 to 290, so the pixel (360, 245) used below is its
    // centre.
    lime->SetBounds(300, 200, 120, 90);
    lime->SetColor(clLime);
    lime->Show();
    QElapsedTimer t;
    t.start();
    bool painted = false;
    // An X server shows and paints a window some time after Show. The loop therefore handles
    // messages and captures again until the pixel is lime, giving up after five seconds.
    while (!painted && t.elapsed() < 5000) {
        Application->ProcessMessages();
        painted = CaptureScreen()->Canvas()->Pixels(360, 245) == clLime;
    }
    ASSERT_TRUE(painted);

    platform::testing::Harness h;
    // A known text, so that any change to the clipboard would show at the end.
    Clipboard()->SetAsText("altceva");
    String list, caption;
    int width = 0;
    bool printShown = true, pickShown = false;
    h.ExpectModal([&](TCustomForm& f) {
        auto& p = dynamic_cast<TFrmPoza&>(f);
        width = p.Poza->Width();
        caption = p.Caption();
        printShown = p.BPrint->Visible();
        pickShown = p.BPick->Visible() && p.BCopy->Visible() && p.BOpen->Visible() && p.MsgMemo->Visible();
        // The capture has the width of the screen, so the picture is clicked at the same
        // coordinates the window has on the screen.
        h.MouseUp(p.Poza, mbLeft, 360, 245, {ssCtrl});
        list = p.MsgMemo->Lines()->Text();
        // Closing with a colour in the list asks a question, so its answer is queued before Close.
        h.ExpectModal([&](TCustomForm& q) { h.Click(dynamic_cast<TMessageForm&>(q).BtnNu); });
        p.Close();
    });
    PickColorsToClipboard();
    EXPECT_EQ(width, Screen->Width());
    EXPECT_EQ(caption, "Pick color: Ctrl Mouse!");
    EXPECT_FALSE(printShown);
    EXPECT_TRUE(pickShown);
    // Lime has only its green byte set, the middle one of the three.
    EXPECT_EQ(list.trimmed().toStdString(), "$00FF00");
    EXPECT_EQ(Clipboard()->AsText().toStdString(), "altceva") << "No keeps the clipboard";
}

int main(int argc, char** argv)
{
    // Qt reads both variables while QApplication is being constructed, so they have to be set
    // before it.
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
