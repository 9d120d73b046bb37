// The period picker: equal dates pass, an end before the start and an impossible date are refused.
#include "framework/utils/SelPerioada.h"

#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvMessage.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"

// Drives the modal period picker the way a user would. Each test queues its actions with
// ExpectModal and then calls ShowModal, which runs them while the window is open; the queueing has
// to come first. The fixture presets startDate and finishDate to the ends of March 2026, and the
// tests read ok, the modal result and those two strings back.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

struct PeriodTest : ::testing::Test
{
    void SetUp() override
    {
        f = NewForm<TSelPerioadaFrm>(nullptr);
        f->startDate = "01.03.2026";
        f->finishDate = "31.03.2026";
    }
    void TearDown() override { delete f; }
    // The next message must be an error with this text; it is answered.
    void ExpectError(const String& text)
    {
        // Captures text by value: callers pass a literal, so the String behind the reference is
        // gone by the time the message opens.
        h.ExpectModal([this, text](TCustomForm& m) {
            auto& msg = dynamic_cast<TMessageForm&>(m);
            EXPECT_EQ(msg.CurrentMess, text);
            EXPECT_EQ(msg.Tip, mtError);
            h.Click(msg.BtnOk);
        });
    }
    Harness h;
    TSelPerioadaFrm* f = nullptr;
};

TEST_F(PeriodTest, EqualDatesAreAcceptedAndReadBack)
{
    f->import = true;
    h.ExpectModal([&](TCustomForm&) {
        EXPECT_EQ(f->Caption(), "Import");
        EXPECT_EQ(f->dInceput->Text(), "01.03.2026");
        h.SetText(f->dSfarsit, "01.03.2026");
        h.Click(f->btOK);
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_TRUE(f->ok);
    EXPECT_EQ(f->startDate, "01.03.2026");
    EXPECT_EQ(f->finishDate, "01.03.2026");
}

TEST_F(PeriodTest, AnEndBeforeTheStartKeepsTheWindowOpen)
{
    h.ExpectModal([&](TCustomForm&) {
        EXPECT_EQ(f->Caption(), "Export");
        h.SetText(f->dSfarsit, "28.02.2026");
        // Queued before the click, because the message opens while the click on btOK is still
        // being handled.
        ExpectError("Perioada invalida ...");
        h.Click(f->btOK);
        EXPECT_EQ(f->ModalResult(), mrNone);
        EXPECT_FALSE(f->ok);
        EXPECT_EQ(f->ActiveControl(), f->dInceput);
        h.Click(f->btCancel);
    });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_FALSE(f->ok);
    // The typed 28.02.2026 never reaches finishDate, which keeps its preset.
    EXPECT_EQ(f->finishDate, "31.03.2026");
}

TEST_F(PeriodTest, AnImpossibleDayIsRefusedWhenLeavingTheEdit)
{
    h.ExpectModal([&](TCustomForm&) {
        // The check runs on leaving the edit, so the focus must be there first.
        f->dSfarsit->SetFocus();
        h.SetText(f->dSfarsit, "31.04.2026");
        ExpectError("Data invalida ...");
        f->dInceput->SetFocus();
        EXPECT_EQ(f->ActiveControl(), f->dSfarsit);
        // Zero pending shows that the focus change alone raised the error.
        EXPECT_EQ(h.PendingExpectations(), 0);
        h.SetText(f->dSfarsit, "30.04.2026");
        h.Click(f->btCancel);
    });
    f->ShowModal();
    EXPECT_FALSE(f->ok);
}
} // namespace
