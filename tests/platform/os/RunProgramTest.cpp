// Starting a program and waiting for it: arguments reach it as they are, never through a shell.
#include "platform/os/RunProgram.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(RunProgram, ExitCodesAndProgramsThatCannotStart)
{
    EXPECT_EQ(platform::RunProgramAndWait("/bin/sh", {"-c", "exit 3"}), 3);
    EXPECT_EQ(platform::RunProgramAndWait("/bin/true", {}), 0);
    EXPECT_EQ(platform::RunProgramAndWait("/no/such/program", {}), -1);
    EXPECT_EQ(platform::RunProgramAndWait("/bin/sh", {"-c", "kill -9 $$"}), -1); // did not end normally
}

TEST(RunProgram, ArgumentsAreNotInterpreted)
{
    QTemporaryDir tmp;
    const String marker = tmp.path() + "/made";
    // one argument holding shell syntax is handed over as it is
    EXPECT_EQ(platform::RunProgramAndWait("/bin/echo", {"x; touch " + marker}), 0);
    EXPECT_FALSE(QFile::exists(marker));
}
