/*
 * Brings up a Qt process whose pictures do not depend on the machine it runs on. The work is split
 * around the construction of QApplication: the variables that choose the platform plugin and the
 * scaling are read while it is built, so they are set before it, whereas the fonts, the style and
 * the layer's Application need it to exist. HeadlessMain keeps that order and then runs the tests.
 */
#include "platform/testing/Headless.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/backend/Backend.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace platform::testing {

void PrepareEnvironment()
{
    // one screen of 1280x1024 at 96 dpi, whatever the machine has
    const QString dir = QDir::tempPath() + QStringLiteral("/tarvolin-offscreen-%1").arg(::getpid());
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/screen.json");
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": false,
 "screens": [{"name": "Screen0", "x": 0, "y": 0, "width": 1280, "height": 1024,
 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
    }
    // the folder is this process's alone: gone when it exits, so test runs leave nothing behind
    static QString ownDir;
    // A second call keeps the first folder and registers no second removal; the path is static
    // because the exit handler captures nothing.
    if (ownDir.isEmpty()) {
        ownDir = dir;
        std::atexit([] { QDir(ownDir).removeRecursively(); });
    }
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + file.toLocal8Bit());
    // A scale factor inherited from the user's session would change the pixel size of the
    // pictures.
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

void InitHeadless()
{
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(name));
    platform::SetFontFallback(QStringLiteral("DejaVu Sans"));
    platform::SetTextAntialiasing(false);
    QFont f(QStringLiteral("DejaVu Sans"));
    // Given in pixels, the size does not depend on the screen's dpi.
    f.setPixelSize(11);
    f.setStyleStrategy(QFont::NoAntialias);
    QApplication::setFont(f);
    if (auto* s = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(s);
    platform::TimerService::SetManual(true);
    platform::SetSilentBeep(true);
    Application->Initialize();
}

int HeadlessMain(int argc, char** argv)
{
    PrepareEnvironment();
    QApplication app(argc, argv);
    InitHeadless();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}
