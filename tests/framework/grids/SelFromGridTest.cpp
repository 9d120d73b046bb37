// The select-from-grid pop-up over a memory table: Enter and a double click pick the row the dataset stands
// on, Escape and both close buttons cancel where the user left it, the caller's callbacks add the columns and
// position the dataset, and the pop-up drops under its control or is centred without one.
#include "framework/grids/SelFromGrid.h"

#include "framework/controls/QlvButtons.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <stdexcept>

// Plays a user against the modal pop-up and checks what Execute returns and where the dataset is
// left. Wherever a pop-up is to appear, the test first queues a script with Expect and then calls
// Execute, which runs the script inside its modal loop and returns once the script or its fallback
// has closed the form. ESelFromGrid points to the pop-up while the column callback and the script
// run, and is null again afterwards. The table, the main window and the anchor button are rebuilt
// for each test.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

struct SelFromGridTest : ::testing::Test
{
    void SetUp() override
    {
        t.FieldDefs().Add("SIMBOL", ftString, 20);
        t.FieldDefs().Add("STARE", ftString, 10);
        t.CreateDataSet();
        t.AppendRecord({String("411"), String("Nou")});
        t.AppendRecord({String("4111"), String("Importat")});
        t.AppendRecord({String("401"), String("Nou")});
        t.First();
        main.reset(new TForm(nullptr));
        main->SetBounds(0, 0, 800, 600);
        anchor = new TButton(main.get());
        anchor->SetParent(main.get());
        anchor->SetBounds(100, 80, 120, 24);
        main->Show();
    }
    void TearDown() override { main.reset(); }

    // The caller's column set-up: both fields, through the pop-up's global.
    TSelFromGridDataSetEvent AddColumns()
    {
        // Just the field names are set here, so column 0 is SIMBOL and column 1 is STARE, with
        // their other properties left as the framework made them.
        return [this](TDataSet *ds)
        {
            ASSERT_EQ(ds, &t);
            ASSERT_NE(ESelFromGrid, nullptr);
            for (const char *f : {"SIMBOL", "STARE"})
                static_cast<TQlvDBColumn *>(ESelFromGrid->Grid->Columns()->Add())->SetFieldName(f);
        };
    }
    // Answer runs while the pop-up is shown; one left open is cancelled.
    void Expect(std::function<void(TESelFromGrid &)> Answer)
    {
        // Answer is captured by value, since the modal handler runs after Expect has returned.
        h.ExpectModal(
            [this, Answer](TCustomForm &m)
            {
                auto *f = dynamic_cast<TESelFromGrid *>(&m);
                ASSERT_NE(f, nullptr);
                ASSERT_EQ(f, ESelFromGrid);
                h.ProcessMessages();
                Answer(*f);
                // A script that only inspects the form leaves mrNone, and without this Execute
                // would stay in its modal loop.
                if (f->ModalResult() == mrNone)
                    f->SetModalResult(mrCancel);
            });
    }
    String Current() { return t.FieldByName("SIMBOL")->AsString(); }

    TMemTable t;
    std::unique_ptr<TForm> main;
    TButton *anchor = nullptr;
    Harness h;
};

TEST_F(SelFromGridTest, EnterAndDoubleClickPickTheCurrentRow)
{
    // the search grid orders the rows by its searched column: 401 is the first row shown
    Expect([this](TESelFromGrid &f) { h.Key(f.Grid, VK_RETURN); });
    EXPECT_TRUE(Execute(anchor, &t, AddColumns(), nullptr));
    EXPECT_EQ(Current(), "401");
    EXPECT_EQ(ESelFromGrid, nullptr);

    // In the order shown, 401, 411, 4111, one step down from the first row reaches 411, which the
    // double click then picks.
    Expect(
        [this](TESelFromGrid &f)
        {
            h.Key(f.Grid, VK_DOWN);
            h.DblClick(f.Grid);
        });
    t.First();
    EXPECT_TRUE(Execute(anchor, &t, AddColumns(), nullptr));
    EXPECT_EQ(Current(), "411");
}

TEST_F(SelFromGridTest, EscapeAndBothCloseButtonsCancelWhereTheUserLeftIt)
{
    struct Case
    {
        const char *how;
        std::function<void(Harness &, TESelFromGrid &)> close;
    };
    const Case cases[] = {
        {"Escape in the grid", [](Harness &h, TESelFromGrid &f) { h.Key(f.Grid, VK_ESCAPE); }},
        {"exit button", [](Harness &h, TESelFromGrid &f) { h.Click(f.BExit); }},
        {"small close button", [](Harness &h, TESelFromGrid &f) { h.Click(f.BClose); }},
    };
    for (const Case &c : cases)
    {
        t.First();
        Expect(
            [this, &c](TESelFromGrid &f)
            {
                h.Key(f.Grid, VK_DOWN);
                c.close(h, f);
                EXPECT_EQ(f.ModalResult(), mrCancel) << c.how;
            });
        // Cancelling does not restore the old position: the step down from 401 to 411 stays, so
        // the false result is what tells the caller that nothing was picked.
        EXPECT_FALSE(Execute(anchor, &t, AddColumns(), nullptr)) << c.how;
        EXPECT_EQ(Current(), "411") << c.how;
    }
}

TEST_F(SelFromGridTest, GoToCurrentPositionsTheDatasetWhenShown)
{
    bool positioned = false;
    Expect(
        [&](TESelFromGrid &f)
        {
            EXPECT_TRUE(positioned);
            EXPECT_EQ(f.Grid->Columns()->Count(), 2);
            // AddColumns sets neither property, so both have to come from the framework.
            EXPECT_TRUE(f.Grid->Column(0)->DynamicWidth());
            EXPECT_TRUE(f.Grid->Column(1)->Sortable());
            h.Key(f.Grid, VK_RETURN);
        });
    EXPECT_TRUE(Execute(anchor, &t, AddColumns(),
                        [&](TDataSet *ds)
                        {
                            positioned = true;
                            ds->Locate("SIMBOL", String("401"), {});
                        }));
    EXPECT_EQ(Current(), "401");
}

TEST_F(SelFromGridTest, DropsUnderItsControlOrIsCentredWithoutOne)
{
    Expect(
        [this](TESelFromGrid &f)
        {
            const TPoint o = anchor->ClientToScreen(TPoint(0, 0));
            // Both sides are in screen coordinates: the left edges meet, and the form's top lies
            // 24 pixels, the button's height, below the button's top.
            EXPECT_EQ(f.Left(), o.X);
            EXPECT_EQ(f.Top(), o.Y + anchor->Height());
            EXPECT_EQ(f.BClose->Height(), 24);
        });
    Execute(anchor, &t, AddColumns(), nullptr);

    Expect(
        [](TESelFromGrid &f)
        {
            EXPECT_EQ(f.Left(), (Screen->Width() - f.Width()) / 2);
            EXPECT_EQ(f.Top(), (Screen->Height() - f.Height()) / 2);
        });
    Execute(nullptr, &t, AddColumns(), nullptr);
}

TEST_F(SelFromGridTest, AFailingCallbackStillFreesThePopup)
{
    // The main window is already counted, so an equal count afterwards shows that the pop-up
    // object itself is gone and not just its global pointer.
    const int forms = Screen->FormCount();
    // No Expect is queued, because the column callback throws before the form would be shown.
    EXPECT_THROW(Execute(anchor, &t, [](TDataSet *) { throw std::runtime_error("columns"); }, nullptr),
                 std::runtime_error);
    EXPECT_EQ(ESelFromGrid, nullptr);
    EXPECT_EQ(Screen->FormCount(), forms);
}
} // namespace
