#include "framework/utils/AutoClose.h"

#include "framework/controls/QlvConst.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/utils/MainWndFixture.h"

#include "platform/rtl/DateTime.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

const TDateTime T0 = EncodeDate(2024, 3, 15) + EncodeTime(10, 0, 0, 0);

TDateTime At(double seconds) { return TDateTime(T0.Value() + seconds / 86400.0); }

struct IdleTest : ::testing::Test
{
    void SetUp() override
    {
        InitQlvImageSource();
        ResetMainWndLayout();
        Qlv_Testare = false;
        Quelvar_AutoClose_Suspended = 0;
        ShutDown_InProgress = ShutDown_App = RestatNoWait_Quelvar = false;
        Quelvar_MinutesToClose = 5;
        AutoShutDownQuelvar = 0;
        platform::SetClockOverride(true, T0);
        w.reset(NewForm<TDataWnd>(nullptr, mDate));
        Application->SetMainForm(w.get());
        w->Show();
        Quelvar_Last_Action = T0;
    }
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        w.reset();
        QFile::remove(ProgramFolder() + "AutoShutDown.dat");
        platform::SetClockOverride(false);
        ShutDown_InProgress = ShutDown_App = RestatNoWait_Quelvar = false;
    }
    static void Marker()
    {
        QFile f(ProgramFolder() + "AutoShutDown.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Harness h;
    std::unique_ptr<TDataWnd> w;
};

TEST_F(IdleTest, MarkerFileShowsTheScreenAfterTenSecondsAndShutsDownAMinuteLater)
{
    Marker();
    platform::SetClockOverride(true, At(10));
    w->CheckIdle(); // ten seconds are not more than ten
    EXPECT_TRUE(h.ModalHistory().empty());
    platform::SetClockOverride(true, At(11));
    String stop;
    int ticks = 0;
    h.ExpectModal([&](TCustomForm& f) {
        auto& s = dynamic_cast<TAutoCloseFrm&>(f);
        stop = s.StopText;
        EXPECT_TRUE(s.L[0]->Caption().contains(QString::fromLatin1(TAutoCloseFrm::SC) + stop));
        EXPECT_TRUE(IsIdle);
        // the tiles slide while nothing happens
        h.Advance(50);
        EXPECT_EQ(s.ModalResult(), mrNone);
        platform::SetClockOverride(true, At(11 + 62));
        while (s.ModalResult() == mrNone && ticks++ < 10)
            h.Advance(1);
    });
    w->CheckIdle();
    EXPECT_EQ(stop, " Stop la " + DateTimeToStr(TDateTime(std::floor(At(12).Value() * 86400 + 60 + 1e-6) / 86400)));
    EXPECT_EQ(AutoShutDownQuelvar, 2);
    EXPECT_EQ(Quelvar_MinutesToClose, 1);
    EXPECT_TRUE(ShutDown_InProgress);
    EXPECT_TRUE(ShutDown_App);
    EXPECT_TRUE(RestatNoWait_Quelvar);
    EXPECT_EQ(ShutDown_Quelvar_Interval, 1);
    EXPECT_FALSE(IsIdle);
    // the main window carries the request out: a red panel, and its close button still works
    w->KillInterface();
    ASSERT_TRUE(w->KillPanel);
    EXPECT_TRUE(w->KillPanel->Visible());
    w->SetFocus();
    const TPoint close = ClientPointOf(w.get(), ibrExit);
    h.Click(w.get(), close.X, close.Y);
    EXPECT_FALSE(w->Visible());
}

TEST_F(IdleTest, AnInputClosesTheScreenOnTheNextTick)
{
    Marker();
    AutoShutDownQuelvar = 2; // as after a first screen: the threshold rises to three minutes
    platform::SetClockOverride(true, At(179));
    w->CheckIdle();
    EXPECT_EQ(Quelvar_MinutesToClose, 3);
    EXPECT_TRUE(h.ModalHistory().empty());
    platform::SetClockOverride(true, At(181));
    TModalResult result = mrNone;
    h.ExpectModal([&](TCustomForm& f) {
        platform::SetClockOverride(true, At(184));
        h.Key(dynamic_cast<TWinControl*>(&f), 'A');
        EXPECT_EQ(f.ModalResult(), mrNone);
        EXPECT_EQ(Quelvar_Last_Action.Value(), At(184).Value()); // the key was seen
        h.Advance(1);
        result = f.ModalResult();
        if (result == mrNone)
            f.SetModalResult(mrAbort);
    });
    w->CheckIdle();
    EXPECT_NE(result, mrNone); // closed by the tick
    EXPECT_NE(result, mrAbort);
    EXPECT_FALSE(ShutDown_InProgress);
    EXPECT_FALSE(IsIdle);
}

TEST_F(IdleTest, WholeDaysOfIdlenessCount)
{
    Quelvar_MinutesToClose = 10;
    struct Case
    {
        double idleSeconds;
        bool shown;
    };
    // a day and two minutes is past ten minutes, though its time of day is not
    for (const Case& c : {Case{599, false}, Case{601, true}, Case{86400 + 120, true}}) {
        platform::SetClockOverride(true, At(c.idleSeconds));
        bool shown = false;
        if (c.shown)
            h.ExpectModal([&](TCustomForm& f) {
                shown = true;
                f.SetModalResult(mrCancel);
            });
        w->CheckIdle();
        EXPECT_EQ(shown, c.shown) << c.idleSeconds;
    }
    // nothing configured, or a suspended check: nothing happens
    Quelvar_MinutesToClose = 0;
    AutoShutDownQuelvar = 0;
    w->CheckIdle();
    Quelvar_MinutesToClose = 10;
    Quelvar_AutoClose_Suspended = 1;
    w->CheckIdle();
    Quelvar_AutoClose_Suspended = 0;
    EXPECT_EQ(h.ModalHistory().size(), 2u);
}

TEST_F(IdleTest, TheDirectionNeverTurnsBackAndMirrorsAtTheBorder)
{
    std::unique_ptr<TAutoCloseFrm> s(NewForm<TAutoCloseFrm>(w.get()));
    // a stand-in for the random source: it proposes the opposite first, then the wanted direction
    std::vector<int> draws = {2, 0};
    std::size_t next = 0;
    s->Random = [&] { return draws[next++ % draws.size()]; };
    s->Directie = 0;
    s->iC = 0;
    s->jC = 4;
    s->di = 1;
    s->dj = 0;
    s->Start = s->wX + 1; // the moving tile has crossed its cell
    s->KeepAliveTimerTimer(nullptr);
    EXPECT_EQ(s->Directie, 0);
    EXPECT_EQ(s->iC, 1);
    EXPECT_EQ(s->di, -1); // hole in column 1: the tile comes from its left
    s->iC = 0;
    s->di = 0;
    s->dj = 1;
    s->Start = s->hX + 1;
    s->jC = 3;
    next = 1;
    s->KeepAliveTimerTimer(nullptr);
    EXPECT_EQ(s->jC, 4);
    EXPECT_EQ(s->di, 1); // hole in column 0: the tile comes from its right
}

} // namespace
