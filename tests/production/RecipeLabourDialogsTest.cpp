// The two dialogs of recipe labour data: the number of operations turned into an operation's time written into a
// grid field, and the selection of the recipes whose labour values are recomputed, handed to the server session.
#include "production/recipes/SelNrOper.h"
#include "production/recipes/listSelProdCompFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"

#include <functional>

// Drives two labour dialogs through a test harness and checks what they leave behind. The first
// turns a rate of operations into the time of one operation, written to a grid field and its
// editor. The second turns a choice of recipes into a kind and a date interval, kept in the dialog
// and in settings of the database session. Both read their context from the main connection: shift
// data of a section for the first, the working month for the second. That connection has to be set
// up before either dialog is created.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class RecipeLabourDialogs : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        Qlv32_MainSQLConnection = conn;
        // The first section works two shifts of 8 hours. The second has no usable shift data,
        // which exercises the fallback.
        conn->ExecSQL("INSERT INTO ngest (codgest, den_gest, nrschimburi, oreschimb) VALUES (97301, 'Croitorie', 2, 8), "
                      "(97302, 'Montaj', 0, NULL)");
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
        linie.FieldDefs().Add("TU", ftFloat, 0);
        linie.FieldDefs().Add("TUH", ftFloat, 0);
        linie.CreateDataSet();
        linie.Open();
        linie.Append();
        // Both fields start from 7, a value no rate in the cases produces, so an untouched field
        // is easy to tell from a written one.
        linie.FieldByName("TU")->SetAsFloat(7);
        linie.FieldByName("TUH")->SetAsFloat(7);
        linie.Post();
        editor = new TMaskEdit(main);
        editor->SetParent(main);
        editor->SetBounds(100, 100, 80, 22);
    }
    void TearDown() override
    {
        // The application must let go of the form before it is deleted, or it would keep a
        // dangling pointer. The editor is owned by the form and goes with it.
        Application->SetMainForm(nullptr);
        delete main;
        DataFixture::TearDown();
    }
    // The dialog answered with a rate (Tip, Val), OK or cancelled; the field's value afterwards.
    double Timp(const char *Camp, int64_t Gest, int Tip, int Val, bool Ok = true)
    {
        // A confirmed dialog leaves the row in edit state. Cancelling that edit restores the
        // posted 7, so no case sees the result of the one before.
        if (linie.State() != dsBrowse)
            linie.Cancel();
        // The answer is registered beforehand because SetTimpOper does not return until its modal
        // dialog closes.
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                auto *d = dynamic_cast<TESelNrOper *>(&f);
                ASSERT_NE(d, nullptr);
                // The caption is copied out here, since the dialog is open only while this handler
                // runs.
                titlu = d->Caption();
                d->Man->Edit();
                d->Man->FieldByName("Tip")->SetAsInteger(Tip);
                d->Man->FieldByName("Val")->SetAsInteger(Val);
                d->Man->Post();
                h.Click(Ok ? d->BOk : d->BClose);
            });
        SetTimpOper(editor, linie.FieldByName(Camp), Gest, "Timp operatie");
        return linie.FieldByName(Camp)->AsFloat();
    }
    TQlvSQLConnection *conn = nullptr;
    TForm *main = nullptr;
    TMaskEdit *editor = nullptr;
    TMemTable linie{nullptr};
    Harness h;
    String titlu;
};
} // namespace

TEST_F(RecipeLabourDialogs, ARateBecomesTheTimeOfOneOperation)
{
    struct Caz
    {
        const char *nume, *camp;
        int64_t gest;
        int tip, val;
        double timp;
    };
    // The target field decides the unit: 120 per hour is 60 / 120 = 0.5 in TU but 1 / 120 in TUH,
    // rounded to six decimals. A shift rate gives 8 / 40 = 0.2 hours, or 12 minutes. A day has 2 x
    // 8 hours, so 16 / 80 = 0.2; without shift data it counts as one shift of 8 hours, 8 / 80 =
    // 0.1. A count of 0 gives 0 instead of a division by zero.
    const Caz cazuri[] = {
        {"120 per hour, minutes", "TU", 97301, 1, 120, 0.5},
        {"120 per hour, hours", "TUH", 97301, 1, 120, 0.008333},
        {"40 per 8-hour shift, hours", "TUH", 97301, 2, 40, 0.2},
        {"40 per 8-hour shift, minutes", "TU", 97301, 2, 40, 12},
        {"80 per day of 2 shifts", "TUH", 97301, 3, 80, 0.2},
        {"80 per day, a section without shift data", "TUH", 97302, 3, 80, 0.1},
        {"a count of 0", "TU", 97301, 2, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        EXPECT_DOUBLE_EQ(Timp(c.camp, c.gest, c.tip, c.val), c.timp) << c.nume;
        // The time is written but not posted, which leaves the row for the user to save or cancel.
        EXPECT_EQ(linie.State(), dsEdit) << c.nume;
        EXPECT_EQ(editor->Text(), linie.FieldByName(c.camp)->Text()) << c.nume;
    }
    EXPECT_EQ(titlu, "Timp operatie");
    // cancelled: nothing written
    linie.Cancel();
    EXPECT_DOUBLE_EQ(Timp("TU", 97301, 1, 120, false), 7);
    // Browse state shows that a cancelled dialog never put the row into edit, beyond leaving its
    // value alone.
    EXPECT_EQ(linie.State(), dsBrowse);
}

TEST_F(RecipeLabourDialogs, TheRecipeSelectionGoesToTheSession)
{
    // The working month supplies the default dates of the dialog, and a leap February tests the
    // computed last day.
    conn->VS.AnLucru = 2024;
    conn->VS.LunaLucru = 2;
    struct Caz
    {
        const char *nume;
        int tip;
        const char *dupa, *start, *stop;
        const char *rezultat; // kind, start, stop after the server
    };
    // A side without a limit is sent as 01.01.1900 or 31.12.9999, so the server always receives a
    // full interval. The typed dates differ from the defaults, which proves that the edits are
    // read.
    const Caz cazuri[] = {
        {"all", 0, "", "", "", "0 01.01.1900 31.12.9999"},
        {"the working month", 1, "", "", "", "1 01.02.2024 29.02.2024"},
        {"after a date", 2, "15.01.2024", "", "", "2 15.01.2024 31.12.9999"},
        {"an interval", 3, "", "03.01.2024", "20.01.2024", "3 03.01.2024 20.01.2024"},
    };
    for (const Caz &c : cazuri)
    {
        TFrmListSelProdComp f(nullptr);
        // Shown without a modal loop, the dialog lets the test go on and press its buttons
        // directly.
        f.Show();
        EXPECT_EQ(f.edDataStart->Text(), "01.02.2024") << c.nume;
        EXPECT_EQ(f.edData->Text(), "01.02.2024") << c.nume;
        EXPECT_EQ(f.edDataStop->Text(), "29.02.2024") << "a leap February ends on the 29th";
        f.rgRetete->SetItemIndex(c.tip);
        // The handler is called by hand so that the enabled state of the date edits matches the
        // choice just set.
        f.rgReteteClick();
        EXPECT_EQ(f.edData->Enabled(), c.tip == 2) << c.nume;
        EXPECT_EQ(f.edDataStart->Enabled(), c.tip == 3) << c.nume;
        EXPECT_EQ(f.edDataStop->Enabled(), c.tip == 3) << c.nume;
        // An empty text in a case means the default date stays in that edit.
        if (*c.dupa)
            f.edData->SetText(c.dupa);
        if (*c.start)
            f.edDataStart->SetText(c.start);
        if (*c.stop)
            f.edDataStop->SetText(c.stop);
        h.Click(f.BOk);
        EXPECT_EQ(f.ModalResult(), mrOk) << c.nume;
        EXPECT_EQ(IntToStr(f.TipFiltru) + " " + f.sDataStart + " " + f.sDataStop, String(c.rezultat)) << c.nume;
        // The settings live in the session, so they are read on the connection the dialog used;
        // another one would not see them. They outlast each dialog, so every case has to overwrite
        // all three.
        EXPECT_EQ(Scalar(conn, "SELECT current_setting('PKG_PRODCOMP.TIPFILTRU') || ' ' || "
                               "current_setting('PKG_PRODCOMP.DATASTART') || ' ' || "
                               "current_setting('PKG_PRODCOMP.DATASTOP')"),
                  String(c.rezultat))
            << c.nume;
    }
}
