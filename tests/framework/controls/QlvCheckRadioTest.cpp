#include "framework/controls/QlvCheckRadio.h"

#include "framework/controls/QlvImageSource.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QImage>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

struct CheckRadioTest : ::testing::Test
{
    void SetUp() override
    {
        InitQlvImageSource();
        form = NewForm<TForm>(nullptr);
        form->SetName("FTest");
        form->SetBounds(0, 0, 400, 300);
    }
    void TearDown() override { delete form; }
    TForm* form = nullptr;
    Harness h;
};

TEST_F(CheckRadioTest, ClicksWalkTheStates)
{
    auto* c = new TQlvActiveCheckBox(form);
    c->SetParent(form);
    c->SetCaption("Activ");
    form->Show();
    int clicks = 0, after = 0;
    c->OnClick = [&](TObject*) { ++clicks; };
    c->AfterChange = [&](TObject*) { ++after; };
    std::vector<TCheckBoxState> seen;
    for (int i = 0; i < 3; ++i) {
        h.Click(c);
        seen.push_back(c->State());
    }
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked}));
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(after, 3);
    c->SetState(cbUnchecked);
    c->SetAllowGrayed(true);
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        h.Click(c);
        seen.push_back(c->State());
    }
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
}

TEST_F(CheckRadioTest, RefusedChangeKeepsTheStateButStillReportsAfterChange)
{
    auto* c = new TQlvActiveCheckBox(form);
    c->SetParent(form);
    c->OnChanging = [](TObject*, TCheckBoxState, TCheckBoxState, bool& allow) { allow = false; };
    int after = 0, clicks = 0;
    c->AfterChange = [&](TObject*) { ++after; };
    c->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    h.Click(c);
    EXPECT_EQ(c->State(), cbUnchecked);
    EXPECT_EQ(after, 1);
    c->SetChecked(true); // from code: click event, no AfterChange
    EXPECT_EQ(after, 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(CheckRadioTest, GroupIndexColumnsAndItems)
{
    auto* g = new TQlvRadioGroup(form);
    g->SetName("Grup");
    g->SetParent(form);
    g->SetBounds(0, 0, 200, 90);
    g->Items()->Add("Unu");
    g->Items()->Add("Doi");
    g->Items()->Add("Trei");
    ASSERT_EQ(g->Buttons().size(), 3u);
    EXPECT_EQ(g->Buttons()[0]->Name(), "Grup1");
    EXPECT_EQ(g->Buttons()[2]->Caption(), "Trei");
    EXPECT_EQ(g->Buttons()[1]->Top(), 30);
    int after = 0;
    g->AfterChange = [&](TObject*) { ++after; };
    g->SetItemIndex(10);
    EXPECT_EQ(g->ItemIndex(), 2);
    EXPECT_TRUE(g->Buttons()[2]->Checked());
    g->SetItemIndex(-5);
    EXPECT_EQ(g->ItemIndex(), -1);
    EXPECT_FALSE(g->Buttons()[2]->Checked());
    EXPECT_EQ(after, 2);
    g->SetColumns(0);
    EXPECT_EQ(g->Columns(), 1);
    g->SetColumns(20);
    EXPECT_EQ(g->Columns(), 16);
    g->SetColumns(2);
    EXPECT_EQ(g->Buttons()[2]->Left(), 100); // two rows: the third button opens the second column
    g->SetItemIndex(2);
    g->Items()->Delete(2);
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(g->Buttons().size(), 2u);
}

TEST_F(CheckRadioTest, ClickOnAButtonChoosesUnlessTheGroupRefuses)
{
    auto* g = new TQlvRadioGroup(form);
    g->SetParent(form);
    g->SetBounds(0, 0, 200, 60);
    g->Items()->Add("A");
    g->Items()->Add("B");
    form->Show();
    int clicks = 0;
    g->OnClick = [&](TObject*) { ++clicks; };
    h.Click(g->Buttons()[1]);
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    g->OnModify = [](TObject*, bool& can) { can = false; };
    h.Click(g->Buttons()[0]);
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_FALSE(g->Buttons()[0]->Checked());
}

TEST_F(CheckRadioTest, FreeRadioButtonsUncheckTheirSiblings)
{
    auto* a = new TQlvRadioButton(form);
    auto* b = new TQlvRadioButton(form);
    a->SetParent(form);
    b->SetParent(form);
    b->SetTop(30);
    a->SetChecked(true);
    EXPECT_TRUE(a->TabStop());
    form->Show();
    h.Click(b);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_FALSE(a->TabStop());
    h.Grab(form); // paints both without a fault
}
} // namespace
