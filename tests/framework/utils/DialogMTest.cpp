// Outside programs started and waited for without a command interpreter, and the announcement that can end
// them by force.
#include "framework/utils/DialogM.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/os/Process.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <future>

// Runs WinExecAndWaitOnThread directly for its exit codes, and on a second thread while the
// announcement is on screen. The two sides meet in LastPIDExec, which holds the id while a program
// runs and is 0 again once it has ended. The modal handler polls that id, ends the program through
// the window, waits for the future and then calls HideMAnunt, which lets the blocked ShowMAnunt
// return.
FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

TEST(WinExecAndWaitOnThread, ExitCodesRefusalsAndNoCommandInterpreter)
{
    QTemporaryDir dir;
    const String marker = dir.filePath("made");
    // This comes to MaxCommandLine + 5 characters, because the prefix adds five of its own; the
    // longest accepted case subtracts those five.
    const String longLine = "true " + String(MaxCommandLine, u'x');
    struct Case { String line; int code; };
    // Code 2 is how test reports a malformed expression: without a shell, the words after the file
    // name, such as touch and the marker, reach it as extra arguments.
    const Case cases[] = {
        {"", -1},
        {"   ", -1},
        {"\"\"", -1},
        {dir.filePath("no-such-program"), -1},
        {dir.path(), -1},                         // a folder is no program
        {"true", 0},
        {"false", 1},
        {"test -e \"" + dir.path() + "\"", 0},   // a quoted argument
        {"true " + String(MaxCommandLine - 5, u'x'), 0}, // exactly the longest line
        {longLine, -1},                          // one character more: refused, not cut
        // none of these reach a shell: the marker is never created
        {"test -e x; touch " + marker, 2},
        {"test -e $(touch " + marker + ")", 2},
        {"test -e `touch " + marker + "`", 2},
        {"test -e x && touch " + marker, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WinExecAndWaitOnThread(c.line, 1), c.code) << c.line.left(60).toStdString();
        EXPECT_EQ(LastPIDExec.load(), 0u) << "cleared when the program ends: " << c.line.left(60).toStdString();
    }
    // A shell would have run touch in at least one of the last four cases and left this file
    // behind.
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_FALSE(KillLastOpenedApp()) << "nothing left to end once the program ended by itself";
}

TEST(WinExecAndWaitOnThread, AnEndedProgramsIdIsNotKilledLater)
{
    // a program that ended leaves no id behind, so a press afterwards cannot end the process that got it next
    ASSERT_EQ(WinExecAndWaitOnThread("true", 1), 0);
    auto other = platform::Process::Start("sleep", {"30"});
    EXPECT_FALSE(KillLastOpenedApp());
    EXPECT_TRUE(other->Running());
    other->Kill(100);
}

struct AnuntTest : ::testing::Test
{
    Harness h;
};

TEST_F(AnuntTest, ThirdPressOnThePictureEndsTheProgramAndTheAnnouncementCloses)
{
    // The program needs a thread of its own, because ShowMAnunt below holds this one until the
    // handler hides the window.
    std::future<int> run = std::async(std::launch::async, [] { return WinExecAndWaitOnThread("sleep 30", 0); });
    String caption, button;
    h.ExpectModal([&](TCustomForm& f) {
        auto& a = dynamic_cast<TMFormAnunt&>(f);
        caption = a.Caption();
        button = a.bKillOpenedApp->Caption();
        // Waits at most 500 times 10 ms, about 5 seconds, for the other thread to publish the id.
        for (int i = 0; i < 500 && LastPIDExec == 0; ++i)
            QThread::msleep(10);
        // Kept as a copy, since the shared id goes back to 0 when the program ends.
        const std::int64_t pid = LastPIDExec;
        ASSERT_NE(pid, 0);
        h.MouseDown(a.Neoperat, mbLeft, 5, 5);
        h.MouseDown(a.Neoperat, mbLeft, 5, 5);
        EXPECT_TRUE(platform::ProcessAlive(pid)) << "two presses are not enough";
        EXPECT_EQ(a.Contor, 2);
        h.MouseDown(a.Neoperat, mbLeft, 5, 5);
        // The third press starts the count over, so it runs 1, 2, 0.
        EXPECT_EQ(a.Contor, 0);
        // The limit of 10 seconds is well below the 30 of sleep, so a ready future means the
        // program was ended and did not run out by itself.
        ASSERT_EQ(run.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        HideMAnunt();
    });
    ShowMAnunt("Se asteapta raspunsul serviciului...", "");
    EXPECT_EQ(run.get(), 0) << "a program ended through the announcement reports 0";
    EXPECT_EQ(caption, "") << "no program named: no caption";
    EXPECT_FALSE(button.contains("$"));
    EXPECT_TRUE(button.startsWith("In caz de avarie, click aici pentru a reveni in "));
    EXPECT_FALSE(AnuntModal->Visible());
    EXPECT_EQ(LastPIDExec.load(), 0u);
}

TEST_F(AnuntTest, TheBarEndsTheProgramAndTheCaptionNamesIt)
{
    std::future<int> run = std::async(std::launch::async, [] { return WinExecAndWaitOnThread("sleep 30", 0); });
    h.ExpectModal([&](TCustomForm& f) {
        auto& a = dynamic_cast<TMFormAnunt&>(f);
        EXPECT_EQ(a.Caption(), "..aplicatia activa: Stare.exe!");
        // The click further down needs a running program, so the id must have been published
        // first.
        for (int i = 0; i < 500 && LastPIDExec == 0; ++i)
            QThread::msleep(10);
        String msg;
        EXPECT_TRUE(h.MatchGolden(h.Grab(&a), String(TESTS_FIXTURES) + "/anunt.png", &msg)) << msg.toStdString();
        h.Click(a.bKillOpenedApp);
        ASSERT_EQ(run.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        HideMAnunt();
    });
    ShowMAnunt("Se verifica starea facturii trimise; programul de stare poate dura cateva minute.", "Stare.exe");
    EXPECT_EQ(run.get(), 0);
}

}
