// A process's window comes to the front through the platform: this program's own window here; another
// program's needs a window manager, which the offscreen platform does not have.
#include "platform/os/Process.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(FrontWindow, OwnMinimisedWindowIsRestoredAndRaised)
{
    QWidget main;
    main.setWindowTitle("Tarvolin test");
    main.show();
    main.showMinimized();
    EXPECT_TRUE(platform::BringProcessToFront(::getpid()));
    EXPECT_FALSE(main.isMinimized());
    // a process with no window of ours and no window manager: nothing to raise, and no error
    auto p = platform::Process::Start("sleep", {"5"});
    EXPECT_FALSE(platform::BringProcessToFront(p->Pid()));
    p->Kill(1000);
}
