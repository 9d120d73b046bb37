// The search grid over a memory table: the typed search text positions the dataset on the nearest row of the
// searched column and is drawn in that column's title, greyish blue on a match and red on a miss; arrows
// shorten and extend it; navigation and the mouse end it.
#include "framework/grids/QlvDBSearchGrids.h"

#include "framework/controls/QlvConst.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include <QImage>

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

struct SearchGridTest : ::testing::Test
{
    void SetUp() override
    {
        platform::SetSilentBeep(true);
        t.FieldDefs().Add("DENNOM", ftString, 30);
        t.FieldDefs().Add("CODNOM", ftInteger);
        t.FieldDefs().Add("DATA", ftDateTime);
        t.CreateDataSet();
        const char *names[] = {"gama", "Abcd", "beta", "Abur", "alfa unu doi"};
        for (int i = 0; i < 5; ++i)
            t.AppendRecord({String(names[i]), i + 101, Variant()});
        t.First();
        ds.SetDataSet(&t);
        form.reset(NewForm<TForm>(nullptr));
        form->SetBounds(0, 0, 420, 220);
        g = new TQlvDBSearchGrid(form.get());
        g->SetName("Grid");
        g->SetParent(form.get());
        g->SetBounds(0, 0, 400, 200);
        g->SetOptions(
            TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines, dgRowSelect, dgAlwaysShowSelection});
        for (const char *f : {"DENNOM", "CODNOM", "DATA"})
        {
            auto *c = static_cast<TQlvDBColumn *>(g->Columns()->Add());
            c->SetFieldName(f);
            c->SetWidth(100);
        }
        g->SetDataSource(&ds);
        form->Show();
        g->SetFocus();
        h.ProcessMessages();
    }
    void TearDown() override { form.reset(); }
    String Current() { return t.FieldByName("DENNOM")->AsString(); }
    // The colour in the middle of the search column's title cell
    TColor TitleColour()
    {
        const QImage img = h.Grab(g);
        const TRect r = g->CellRect(g->SearchColumn(), 0);
        return h.Pixel(img, r.Left + 3, r.Top + 3);
    }

    TMemTable t;
    TDataSource ds;
    std::unique_ptr<TForm> form;
    TQlvDBSearchGrid *g = nullptr;
    Harness h;
};

TEST_F(SearchGridTest, TypedTextFindsTheRowAndIsDrawnOnTheMatchColour)
{
    EXPECT_EQ(g->SearchColumn(), 1); // the first column after the indicator
    h.Type(g, "abc");
    EXPECT_EQ(g->SearchText(), "Abc"); // the first letter capitalised
    EXPECT_EQ(Current(), "Abcd");
    EXPECT_TRUE(g->ExactMatch());
    EXPECT_TRUE(g->OkToChoose());
    EXPECT_EQ(TitleColour(), TColor(0x00827C68)); // RGB #687C82
}

TEST_F(SearchGridTest, AMissBeepsDrawsRedAndKeepsTheChoiceRefusedThroughEnter)
{
    const int beeps = platform::BeepCount();
    h.Type(g, "abx");
    EXPECT_EQ(g->SearchText(), "Abx");
    EXPECT_FALSE(g->ExactMatch());
    EXPECT_FALSE(g->OkToChoose());
    EXPECT_GT(platform::BeepCount(), beeps);
    EXPECT_EQ(TitleColour(), clRed);
    h.Key(g, VK_RETURN);
    EXPECT_FALSE(g->OkToChoose());
    // Backspace goes back to a match
    h.Key(g, VK_BACK);
    EXPECT_EQ(g->SearchText(), "Ab");
    EXPECT_TRUE(g->ExactMatch());
}

TEST_F(SearchGridTest, ArrowsShortenAndExtendTheTextFromTheCurrentValue)
{
    h.Type(g, "alf");
    EXPECT_EQ(Current(), "alfa unu doi");
    h.Key(g, VK_RIGHT);
    EXPECT_EQ(g->SearchText(), "Alfa");
    h.Key(g, VK_RIGHT, TShiftState{ssCtrl});
    EXPECT_EQ(g->SearchText(), "Alfa ");
    h.Key(g, VK_RIGHT, TShiftState{ssCtrl});
    EXPECT_EQ(g->SearchText(), "Alfa unu ");
    h.Key(g, VK_LEFT, TShiftState{ssCtrl});
    EXPECT_EQ(g->SearchText(), "Alfa ");
    h.Key(g, VK_LEFT);
    EXPECT_EQ(g->SearchText(), "Alfa");
}

TEST_F(SearchGridTest, NavigationAndTheMouseEndTheSearch)
{
    // without a text the arrows do not move between columns
    const int col = g->Col();
    h.Key(g, VK_RIGHT);
    EXPECT_EQ(g->Col(), col);
    h.Key(g, VK_BACK); // nothing to shorten
    EXPECT_EQ(g->SearchText(), "");

    h.Type(g, "be");
    h.Key(g, VK_DOWN);
    EXPECT_EQ(g->SearchText(), "");
    h.Type(g, "g");
    ASSERT_EQ(g->SearchText(), "G");
    h.Click(g, 50, 60);
    EXPECT_EQ(g->SearchText(), "");

    // with SearchAlways a move shows the new row's whole value
    g->SearchAlways = true;
    h.Type(g, "abu");
    h.Key(g, VK_DOWN);
    EXPECT_EQ(g->SearchText(), Current());
    EXPECT_TRUE(g->ExactMatch());
}

TEST_F(SearchGridTest, ADateTimeSearchColumnTakesNoSearch)
{
    g->Column(2)->SetIndex(0); // DATA first
    ASSERT_EQ(g->Column(0)->FieldName(), "DATA");
    h.Type(g, "1");
    EXPECT_EQ(g->SearchText(), "");
}
} // namespace
