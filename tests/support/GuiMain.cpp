// main() of every widget test: offscreen windows, so the tests need no display.
#include <QApplication>
#include <clocale>
#include <gtest/gtest.h>

#ifdef TARVOLIN_HEADLESS_DRIVER
#include "platform/testing/Headless.h"
#endif

int main(int argc, char **argv)
{
#ifdef TARVOLIN_HEADLESS_DRIVER
    // fixed screen, dpi and fonts, so pictures of forms are the same on every machine
    platform::testing::PrepareEnvironment();
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication app(argc, argv);
    // as the programs do: the C decimal point for the C library's number routines
    std::setlocale(LC_NUMERIC, "C");
#ifdef TARVOLIN_HEADLESS_DRIVER
    platform::testing::InitHeadless();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
