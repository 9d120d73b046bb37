/*
 * Covers the windows shown during long work: the progress window, the clock laid over a form, and
 * the holder that collects waiting buttons. InitProgress opens the single global MProgres and
 * disables the caller's controls, SetProgressMsg sets text and range, and RunProgress counts a
 * step and returns false once the work should stop or no window is open. CloseProgress puts the
 * controls back as they were. The clock follows the same pattern with ShowClock and HideClock. The
 * fixture closes the progress window before it deletes the form with those controls.
 */
#include "framework/utils/QlvProgres.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/utils/QlvClock.h"
#include "framework/utils/QlvHolder.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

struct ProgressTest : ::testing::Test
{
    void SetUp() override
    {
        Quelvar_DeskTopApp = true;
        Qlv_Testare = false;
        caller = NewForm<TForm>(Application);
        b1 = new TButton(caller);
        b1->SetParent(caller);
        b2 = new TButton(caller);
        b2->SetParent(caller);
        // One button starts disabled, so the tests can tell restoring the earlier state from
        // simply enabling everything.
        b2->SetEnabled(false);
        caller->Show();
    }
    void TearDown() override
    {
        // Must come before the delete, because closing still touches the caller's controls. It
        // also runs after tests that have already closed the window.
        CloseProgress();
        delete caller;
    }
    Harness h;
    TForm* caller = nullptr;
    TButton* b1 = nullptr;
    TButton* b2 = nullptr;
};

TEST_F(ProgressTest, AdvancedInFivePixelStepsAndClosed)
{
    InitProgress(b1, b2, nullptr, "Inchidere luna", true);
    ASSERT_TRUE(AllreadyProgress());
    EXPECT_FALSE(b1->Enabled());
    EXPECT_EQ(MProgres->Caption(), "Inchidere luna");
    // A single space as title or message means "keep the present one", so the window caption stays
    // as it was.
    SetProgressMsg("Calcul", 0, 1000, " ");
    EXPECT_EQ(MProgres->Mesaj->Caption(), "Calcul(1000)");
    EXPECT_EQ(MProgres->Caption(), "Inchidere luna");
    // 1000 * 5 / 333 is about 15.02 counts for one five-pixel move. The gauge first moves at 16;
    // 16 + 15.02 = 31.02 makes the next move 32, and after that 48.
    EXPECT_NEAR(MProgres->ProgressStep, 1000 * 5.0 / 333, 1e-9);
    std::vector<int> moves;
    for (int i = 1; i <= 50; ++i) {
        const int before = MProgres->gauge->Progress();
        EXPECT_TRUE(RunProgress(" "));
        if (MProgres->gauge->Progress() != before)
            moves.push_back(MProgres->ProgressCounter);
    }
    EXPECT_EQ(moves, std::vector<int>({16, 32, 48}));
    // Fifty steps have run, but the text is refreshed together with the gauge, so it still shows
    // the last move at 48. A new message, as in the next call, is shown at once with the true
    // count of 51.
    EXPECT_EQ(MProgres->Mesaj->Caption(), "Calcul(48/1000)");
    RunProgress("Articol X");
    EXPECT_EQ(MProgres->Mesaj->Caption(), "Articol X(51/1000)");
    CloseProgress();
    EXPECT_FALSE(AllreadyProgress());
    EXPECT_TRUE(b1->Enabled());
    EXPECT_FALSE(b2->Enabled());
    EXPECT_FALSE(RunProgress(" "));
}

TEST_F(ProgressTest, SmallRangeAndNegativeBounds)
{
    InitProgress(nullptr, nullptr, nullptr, "T", false);
    SetProgressMsg("M", 0, 2, "Titlu nou");
    EXPECT_EQ(MProgres->Caption(), "Titlu nou");
    RunProgress("M");
    RunProgress("M");
    EXPECT_EQ(MProgres->Mesaj->Caption(), "M");
    // A negative lower bound changes the message and the number shown but leaves the gauge with
    // its earlier maximum of 2.
    SetProgressMsg("Alt", -1, 50, " ");
    EXPECT_EQ(MProgres->gauge->MaxValue(), 2);
    EXPECT_EQ(MProgres->Mesaj->Caption(), "Alt(50)");
    EXPECT_FALSE(MProgres->oBtCancel->Visible());
}

TEST_F(ProgressTest, SecondInitChangesNothingAndCancelGivesControlsBack)
{
    InitProgress(b1, nullptr, nullptr, "Primul", true);
    TButton* other = new TButton(caller);
    other->SetParent(caller);
    // Ignored as a whole while a window is open: neither the caption nor the new control is
    // touched.
    InitProgress(other, nullptr, nullptr, "Al doilea", true);
    EXPECT_EQ(MProgres->Caption(), "Primul");
    EXPECT_TRUE(other->Enabled());
    SetProgressMsg("M", 0, 10, " ");
    h.Click(MProgres->oBtCancel);
    EXPECT_TRUE(b1->Enabled()); // usable again at once
    // Cancel does not close the window. The working loop learns of it from this false and has to
    // call CloseProgress itself.
    EXPECT_FALSE(RunProgress(" "));
    EXPECT_TRUE(AllreadyProgress()); // stays until the caller closes it
    EXPECT_FALSE(ProgressTo(5, "?"));
}

TEST_F(ProgressTest, NothingInTestModeOrOutsideTheDesktop)
{
    Qlv_Testare = true;
    InitProgress(b1, nullptr, nullptr, "T", true);
    EXPECT_FALSE(AllreadyProgress());
    // When no window opens, the control must stay enabled, since nothing would give it back later.
    EXPECT_TRUE(b1->Enabled());
    EXPECT_FALSE(RunProgress(" "));
    Qlv_Testare = false;
    Quelvar_DeskTopApp = false;
    InitProgress(b1, nullptr, nullptr, "T", true);
    EXPECT_FALSE(AllreadyProgress());
    Quelvar_DeskTopApp = true;
}

TEST_F(ProgressTest, ControlReEnabledMeanwhileIsSetBack)
{
    InitProgress(b1, b2, nullptr, "T", false);
    b2->SetEnabled(true); // the operation enabled it itself
    CloseProgress();
    // Closing restores the state recorded by InitProgress, even over a change made in the
    // meantime.
    EXPECT_FALSE(b2->Enabled());
    EXPECT_TRUE(b1->Enabled());
}

TEST_F(ProgressTest, OwnerFreedWhileOpenLeavesNoDanglingWindow)
{
    auto* host = new TPanel(caller);
    host->SetParent(caller);
    InitProgress(host, nullptr, nullptr, "T", false);
    ASSERT_TRUE(AllreadyProgress());
    // The host is freed without CloseProgress. The global has to be cleared along with it, or the
    // next RunProgress would use a window that no longer exists.
    delete host;
    EXPECT_FALSE(AllreadyProgress());
    EXPECT_FALSE(RunProgress(" "));
}

TEST_F(ProgressTest, ClockCoversTheFormAndTracesItsTime)
{
    ShowMsgHolder();
    MsgHolderTraceM = true;
    ShowClock(b1, nullptr, nullptr, "Asteapta", caller);
    ASSERT_TRUE(AllreadyClock());
    // The form passed last is the one covered, so the clock takes over its exact bounds.
    EXPECT_EQ(MClock->BoundsRect(), caller->BoundsRect());
    EXPECT_FALSE(b1->Enabled());
    HideClock();
    EXPECT_FALSE(AllreadyClock());
    EXPECT_TRUE(b1->Enabled());
    EXPECT_TRUE(MsgHolder->MsgMemo->Lines()->Strings(MsgHolder->MsgMemo->Lines()->Count() - 1).startsWith(
        "HideClock - Elapsed time="));
    // With this flag set ShowClock does nothing at all, and the button therefore stays enabled.
    FaraIniClock = true;
    ShowClock(b1, nullptr, nullptr, "x", nullptr);
    EXPECT_FALSE(AllreadyClock());
    EXPECT_TRUE(b1->Enabled());
    FaraIniClock = false;
    MsgHolder->AutoSalvare->SetChecked(false);
    // This fixture's TearDown does not remove the message window, so the test does it itself.
    delete MsgHolder;
}

} // namespace

#include "framework/controls/QlvPanels.h"
#include "framework/utils/QlvWait.h"

namespace {
TEST_F(ProgressTest, WaitHolderGrowsSoButtonsKeep35Pixels)
{
    // The buttons start at 20 pixels, below the minimum. Seven of them at 35 need at least 245, so
    // the holder has to widen.
    for (int i = 0; i < 7; ++i) {
        auto* b = new TQlvTouchButton(nullptr);
        b->SetWidth(20);
        AddToWaitHolder(b);
    }
    ASSERT_TRUE(WaitHolder);
    EXPECT_EQ(WaitHolder->ButtonCount(), 7);
    ShowWaitHolder();
    EXPECT_TRUE(WaitHolder->Visible());
    for (int i = 0; i < 7; ++i)
        EXPECT_GE(WaitHolder->PDepozit->Controls(i)->Width(), 35) << i;
    EXPECT_EQ(WaitHolder->PDepozit->Controls(0)->Align(), alLeft);
    HideWaitHolder(); // buttons still parked: stays
    EXPECT_TRUE(WaitHolder->Visible());
    // dragged into a tall shape: a column with the handle at the top
    WaitHolder->SetBounds(WaitHolder->Left(), WaitHolder->Top(), 60, 400);
    EXPECT_EQ(WaitHolder->PDepozit->Controls(0)->Align(), alTop);
    EXPECT_EQ(WaitHolder->PTitlu->Align(), alTop);
    EXPECT_EQ(WaitHolder->PTitlu->Height(), 12);
    // The handle's double click steps the transparency, here arriving at 200.
    WaitHolder->PTitlu->OnDblClick(WaitHolder->PTitlu);
    EXPECT_EQ(WaitHolder->AlphaBlendValue(), 200);
    delete WaitHolder;
}
} // namespace

#include <QImage>

namespace {
TEST_F(ProgressTest, LooksAsDesigned)
{
    InitProgress(b1, nullptr, nullptr, "Import articole", true);
    SetProgressMsg("Citesc fisierul", 0, 100, " ");
    for (int i = 0; i < 50; ++i)
        RunProgress(" ");
    String msg;
    EXPECT_TRUE(h.MatchGolden(h.Grab(MProgres), String(TESTS_FIXTURES) + "/progress.png", &msg)) << msg.toStdString();
    // 100 * 5 / 333 is about 1.5, so the gauge moves on every second step. Step 50 is such a move,
    // and the picture shows exactly half.
    EXPECT_EQ(MProgres->gauge->Progress(), 50);
}
} // namespace
