// Programs start without a shell, every wait ends by its time-out, and a kill really ends the child.
#include "platform/os/Process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

using platform::Process;

// Runs small Unix programs through Process and checks what they received, how they ended and what
// they left behind. Start returns an object that can be waited for and killed, Run waits and
// returns the output or throws EProcessError, and StartDetached gives back a bare process id. The
// helpers that work on ids, such as ProcessAlive and KillProcess, are checked against those same
// children. Long sleeps serve as children that would outlast the test, so a lost time-out or kill
// shows up as a failure or a long delay.
TEST(Process, ArgumentsReachTheProgramUnparsed)
{
    QTemporaryDir dir;
    const String marker = dir.filePath("injected");
    // each of these would run a second command if a shell ever saw it
    const std::vector<String> args{"a b", "; touch " + marker, "$(touch " + marker + ")", "`touch " + marker + "`", "*", ""};
    // With no argument left for %s, printf puts an empty text there, so the bar alone comes out.
    const std::string out = Process::Run("printf", std::vector<String>{"%s|"} , 5000);
    EXPECT_EQ(out, "|");
    // printf repeats its format while arguments remain, so a bar marks the end of each one; \"*\"
    // followed by the empty argument gives \"*||\", which proves that the empty one was not
    // dropped.
    std::vector<String> all{"%s|"};
    all.insert(all.end(), args.begin(), args.end());
    const std::string echoed = Process::Run("printf", all, 5000);
    EXPECT_EQ(echoed, ("a b|; touch " + marker + "|$(touch " + marker + ")|`touch " + marker + "`|*||").toStdString());
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(Process, WaitTimesOutThenKillEndsTheChild)
{
    auto p = Process::Start("sleep", {"30"});
    ASSERT_GT(p->Pid(), 0);
    // False means the 100 ms ran out; the child is left running, as the next checks confirm.
    EXPECT_FALSE(p->Wait(100));
    EXPECT_TRUE(p->Running());
    EXPECT_TRUE(platform::ProcessAlive(p->Pid()));
    bool listed = false;
    for (const auto& e : platform::ListProcesses())
        if (e.Pid == p->Pid())
            listed = e.Name == "sleep" && e.ExePath.endsWith("/sleep");
    EXPECT_TRUE(listed);
    EXPECT_TRUE(p->Kill(2000));
    EXPECT_FALSE(p->Running());
    // SIGTERM as the ending signal shows that Kill asks politely first and had no need of SIGKILL
    // within its 2000 ms.
    EXPECT_EQ(p->ExitSignal(), SIGTERM);
    // A child ended by a signal has no exit code; -1 keeps it apart from a normal end with 0 to
    // 255.
    EXPECT_EQ(p->ExitCode(), -1);
}

TEST(Process, ChildIgnoringTermIsKilled)
{
    // the shell here is the program under test, started directly; it ignores SIGTERM on purpose
    auto p = Process::Start("sh", {"-c", "trap '' TERM; exec sleep 30"});
    // The wait also gives the shell time to set its trap; a SIGTERM arriving earlier would end it
    // and the signal checked below would differ. An ignored signal stays ignored across exec, so
    // sleep ignores it too.
    EXPECT_FALSE(p->Wait(200));
    // SIGTERM has no effect for the 300 ms allowed, so Kill must go on to SIGKILL, which a process
    // cannot ignore.
    EXPECT_TRUE(p->Kill(300));
    EXPECT_EQ(p->ExitSignal(), SIGKILL);
}

TEST(Process, ExitCodeWorkFolderAndOutput)
{
    QTemporaryDir dir;
    // out.txt is a relative path, so finding it in dir already proves the work folder, and its
    // text confirms it.
    auto p = Process::Start("sh", {"-c", "pwd > out.txt; exit 7"}, dir.path());
    ASSERT_TRUE(p->Wait(5000));
    EXPECT_EQ(p->ExitCode(), 7);
    QFile f(dir.filePath("out.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link; trimmed drops the newline pwd adds.
    EXPECT_EQ(QDir(QString::fromLocal8Bit(f.readAll()).trimmed()).canonicalPath(), QDir(dir.path()).canonicalPath());
    // output larger than a pipe's buffer must not stall the child
    const std::string big = Process::Run("head", {"-c", "200000", "/dev/zero"}, 5000);
    // The output is zero bytes throughout, so the size also shows that it is not cut at the first
    // terminator.
    EXPECT_EQ(big.size(), 200000u);
}

TEST(Process, FailuresNameWhatFailed)
{
    struct Case { const char* name; std::function<void()> run; const char* expected; };
    QTemporaryDir dir;
    // A newly created file gets no execute permission, which is what this case needs.
    QFile plain(dir.filePath("not-executable"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Each expected text is a part of the message that tells the user what to mend. The exit code
    // case also wants what the program wrote to its error output, here \"broken\".
    const std::vector<Case> cases{
        {"missing program", [] { Process::Start("no-such-program-xyz", {}); }, "no-such-program-xyz"},
        {"not executable", [&] { Process::Start(dir.filePath("not-executable"), {}); }, "not-executable"},
        {"missing work folder", [] { Process::Start("true", {}, "/no/such/folder"); }, "/no/such/folder"},
        {"empty program", [] { Process::Start("", {}); }, "No program"},
        {"exit code", [] { Process::Run("sh", {"-c", "echo broken >&2; exit 3"}, 5000); }, "exit code 3: broken"},
        {"time-out", [] { Process::Run("sleep", {"30"}, 200); }, "did not finish within 200 ms"},
    };
    // An exception of another type is not caught here and fails the test, so the error class is
    // checked along with the text.
    for (const auto& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const platform::EProcessError& e) {
            EXPECT_TRUE(e.Message().contains(c.expected)) << c.name << ": " << e.Message().toStdString();
        }
    }
}

TEST(Process, ExecutableFileIsARunnableFileNotAFolder)
{
    QTemporaryDir dir;
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QFile script(dir.filePath("script"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder")); // folders carry the x bit too
    const struct { String path; bool runnable; } cases[] = {
        {dir.filePath("script"), true}, {dir.filePath("plain"), false}, {dir.filePath("folder"), false},
        {dir.filePath("missing"), false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::IsExecutableFile(c.path), c.runnable) << c.path.toStdString();
}

TEST(Process, DetachedProgramRunsOnAndLeavesNoZombie)
{
    QTemporaryDir dir;
    const String done = dir.filePath("done");
    // With sh -c, the first argument after the script becomes $0, so the path reaches touch
    // without being pasted into the script text.
    const auto pid = Process::StartDetached("sh", {"-c", "touch \"$0\"", done});
    ASSERT_GT(pid, 0);
    // Polls for up to 200 * 10 ms = 2 s, since a detached program offers no object to wait on.
    for (int i = 0; i < 200 && platform::ProcessAlive(pid); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(done));
    EXPECT_FALSE(platform::ProcessAlive(pid)); // reaped, not a zombie
}

TEST(Process, BringToFrontOfAnEndedProcessFails)
{
    auto p = Process::Start("true", {});
    ASSERT_TRUE(p->Wait(5000));
    // The id belongs to a process already waited for; the answer is false, not an exception.
    EXPECT_FALSE(platform::BringProcessToFront(p->Pid()));
}

TEST(Process, CommandLinesSplitWithoutExpansion)
{
    struct Case { const char* line; std::vector<String> parts; };
    // Unquoted blanks separate parts and backslashes stay as they are. Inside quotes a doubled
    // quote gives one quote, a lone \"\" gives an empty part, and quotes in mid-word join: ab\"c
    // d\"e becomes abc de. A blank line gives no parts.
    const std::vector<Case> cases{
        {R"(C:\Program Files\x.exe)", {R"(C:\Program)", "Files\\x.exe"}},
        {R"("C:\Program Files\x.exe" /p /h "a b.pdf")", {R"(C:\Program Files\x.exe)", "/p", "/h", "a b.pdf"}},
        {R"(prog "say ""hi""" $HOME * `id` ; rm)", {"prog", R"(say "hi")", "$HOME", "*", "`id`", ";", "rm"}},
        {R"(prog "" x)", {"prog", "", "x"}},
        {"   ", {}},
        {R"(ab"c d"e)", {"abc de"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::SplitCommandLine(c.line), c.parts) << c.line;
}

TEST(Process, KillByIdEndsAProgramNotStartedHere)
{
    const auto pid = Process::StartDetached("sleep", {"30"});
    ASSERT_TRUE(platform::ProcessAlive(pid));
    EXPECT_TRUE(platform::KillProcess(pid, 2000));
    EXPECT_FALSE(platform::ProcessAlive(pid));
    EXPECT_FALSE(platform::KillProcess(pid, 100)); // already gone
    // an ended child that nobody has reaped yet is not running
    auto p = Process::Start("true", {});
    // Polls without calling Wait, so the child's exit status is still uncollected when it is
    // reported as ended.
    for (int i = 0; i < 200 && platform::ProcessAlive(p->Pid()); ++i)
        QThread::msleep(10);
    EXPECT_FALSE(platform::ProcessAlive(p->Pid()));
    // ProcessAlive must not have used up the exit status, or Wait could not deliver the code 0
    // expected next.
    EXPECT_TRUE(p->Wait(1000));
    EXPECT_EQ(p->ExitCode(), 0);
}

TEST(Process, RunReturnsWhenAProgramLeftBehindKeepsTheOutputOpen)
{
    // the child ends at once but its own child keeps the output pipe for 8 s
    const auto started = std::chrono::steady_clock::now();
    // The background sleep inherits the output pipe, so reading until end of file would take 8 s.
    // The 5 s limit below tells that apart from returning when sh itself ends.
    const std::string out = Process::Run("sh", {"-c", "echo gata; sleep 8 & exit 0"}, 10000);
    EXPECT_EQ(out, "gata\n");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}
