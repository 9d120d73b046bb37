// The screen captured on a real X display (TEST_TRAY_DISPLAY): a shown window's pixels are in the picture.
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Pictures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <memory>

TEST(ScreenCapture, TheDesktopPictureHoldsAShownWindow)
{
    if (qEnvironmentVariableIsEmpty("TEST_TRAY_DISPLAY"))
        GTEST_SKIP() << "TEST_TRAY_DISPLAY is not set: no X server";
    ASSERT_TRUE(CanCaptureScreen());
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    f->SetBorderStyle(bsNone);
    f->SetBounds(300, 200, 120, 90);
    f->SetColor(clLime);
    f->Show();
    // wait until the window is mapped and painted, then look for its colour where it stands
    QElapsedTimer t;
    t.start();
    bool found = false;
    std::unique_ptr<TBitmap> shot;
    while (!found && t.elapsed() < 5000) {
        Application->ProcessMessages();
        shot = CaptureScreen();
        found = shot->Canvas()->Pixels(f->Left() + 60, f->Top() + 45) == clLime;
    }
    EXPECT_TRUE(found);
    EXPECT_GE(shot->Width(), 1280);
}

int main(int argc, char** argv)
{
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
