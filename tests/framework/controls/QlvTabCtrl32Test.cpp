#include "framework/controls/QlvTabCtrl32.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvImageSource.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <memory>

#include <QImage>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

class TTabProba : public TQlvTabCtrl32
{
public:
    using TQlvTabCtrl32::TQlvTabCtrl32;
    void Designing(bool on) { SetComponentState(csDesigning, on); }
};

struct TabsTest : ::testing::Test
{
    void SetUp() override
    {
        form = NewForm<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        tabs = new TTabProba(form);
        tabs->SetName("PagDoc");
        tabs->SetParent(form);
        tabs->SetBounds(0, 0, 300, 200);
        for (const char* cap : {"&General", "Linii", "Note"})
        {
            auto* s = new TQlvTabSheet(form);
            s->SetPageControl(tabs);
            s->SetCaption(cap);
            sheets.push_back(s);
        }
        tabs->SetActivePageIndex(0);
        form->Show();
    }
    void TearDown() override { delete form; }
    TForm* form = nullptr;
    TTabProba* tabs = nullptr;
    std::vector<TQlvTabSheet*> sheets;
    Harness h;
};

TEST_F(TabsTest, DisabledTabRefusedByClickAndCodeButNotAtDesignTime)
{
    sheets[1]->SetTabEnabled(false);
    tabs->SetActivePageIndex(1);
    EXPECT_EQ(tabs->ActivePageIndex(), 0);
    const TRect r = tabs->TabRect(sheets[1]->TabIndex());
    h.Click(tabs, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_EQ(tabs->ActivePageIndex(), 0);
    tabs->SetActivePageIndex(2);
    EXPECT_EQ(tabs->ActivePageIndex(), 2);
    tabs->Designing(true);
    tabs->SetActivePageIndex(1);
    EXPECT_EQ(tabs->ActivePageIndex(), 1);
    tabs->Designing(false);
}

TEST_F(TabsTest, TabsShareTheWidthAndHaveTheirHeight)
{
    tabs->RecalcTabLayout(-1);
    EXPECT_EQ(tabs->TabWidth(), 98); // 300 / 3 - 2
    EXPECT_EQ(tabs->TabHeight(), 34);
    EXPECT_EQ(tabs->Prefix, "Quelvar_Tab");
    EXPECT_EQ(tabs->ShortcutColor(), TColor(0x0000FF));
    EXPECT_EQ(tabs->MiddleColor(), TColor(0xD6D6D6));
}

TEST_F(TabsTest, EqualMiddleAndOuterColourMakesTheMiddleLighter)
{
    tabs->SetColor(TColor(0x404040));
    tabs->SetMisterColor(TColor(0x123456));
    tabs->SetMiddleColor(TColor(0x123456));
    tabs->RecalcTabLayout(-1);
    EXPECT_EQ(tabs->MiddleColor(), GetLighter(TColor(0x404040), 30));
    EXPECT_EQ(sheets[0]->Color(), tabs->MiddleColor());
}

TEST_F(TabsTest, CaptionFollowsTheActivePage)
{
    EXPECT_EQ(tabs->Caption(), "&General");
    tabs->SetCaption("Antet");
    EXPECT_EQ(sheets[0]->Caption(), "Antet");
}

TEST(MenuTabs, FaceHeightSheetIndexAndPanel)
{
    TForm* form = NewForm<TForm>(nullptr);
    auto* m = new TQlvMenuTabCtrl32(form);
    m->SetParent(form);
    EXPECT_TRUE(m->IsMenuTab);
    EXPECT_EQ(m->Align(), alTop);
    auto* s = new TQlvMenuTabSheet(form);
    s->SetPageControl(m);
    m->TabCtlFace()->SetSize(90, 60);
    struct { int hsize; int expected; } cases[] = {{10, 48}, {50, 50}, {0, 60}};
    for (const auto& c : cases)
    {
        m->SetTabHSize(c.hsize);
        m->RecalcTabLayout(-1);
        EXPECT_EQ(m->TabHeight(), c.expected) << c.hsize;
    }
    EXPECT_EQ(s->MenuTabIndex(), -1);
    s->SetMenuTabIndex(6);
    EXPECT_EQ(s->MenuTabIndex(), 6);
    s->SetMenuTabIndex(7);
    EXPECT_EQ(s->MenuTabIndex(), 6);
    EXPECT_EQ(s->PanelHeight(), 0);
    EXPECT_EQ(s->PanelColor(), MenuPanelColor[0]);
    m->SetTipTab(1);
    EXPECT_EQ(s->PanelColor(), MenuPanelColor[1]);
    auto* p = new TPanel(form);
    p->SetParent(s);
    p->SetHeight(40);
    p->SetColor(TColor(0x112233));
    EXPECT_EQ(s->PanelHeight(), 40);
    EXPECT_EQ(p->Left(), 14);
    EXPECT_EQ(s->PanelColor(), TColor(0x112233));
    delete form;
}

// A main window of the retail kind; any other owner leaves the first kind.
class TMainProba : public TForm, public IQlvMainWnd
{
public:
    using TForm::TForm;
    TQlvModuleKind ModuleKind() const override { return mRetail; }
};

TEST(MenuTabs, KindComesFromTheMainWindowOwner)
{
    TForm* plain = NewForm<TForm>(nullptr);
    auto* main = NewForm<TMainProba>(nullptr);
    EXPECT_EQ((new TQlvMenuTabCtrl32(plain))->TipTab(), int(mDate));
    EXPECT_EQ((new TQlvMenuTabCtrl32(main))->TipTab(), int(mRetail));
    EXPECT_EQ(std::make_unique<TQlvMenuTabCtrl32>(nullptr)->TipTab(), int(mDate));
    delete main;
    delete plain;
}
} // namespace

namespace {
// The painted tabs: a plain control with a disabled tab under a panel, and the menu variant of a retail window.
TEST(TabPictures, PlainAndMenuTabs)
{
    InitQlvImageSource();
    Harness h;
    TForm* form = NewForm<TForm>(nullptr);
    form->SetBounds(0, 0, 360, 300);
    form->SetColor(TColor(0xC0C0C0));
    auto* tabs = new TQlvTabCtrl32(form);
    tabs->SetName("PagDoc");
    tabs->SetParent(form);
    tabs->SetBounds(0, 100, 360, 200);
    int i = 0;
    for (const char* cap : {"&General", "Linii", "Note"})
    {
        auto* s = new TQlvTabSheet(form);
        s->SetPageControl(tabs);
        s->SetCaption(cap);
        s->SetTabEnabled(i++ != 2);
    }
    tabs->SetActivePageIndex(1);
    auto* menu = new TQlvMenuTabCtrl32(form);
    menu->SetParent(form);
    menu->SetHeight(90);
    menu->SetTipTab(mRetail);
    for (const char* cap : {"Documente", "Liste"})
    {
        auto* s = new TQlvMenuTabSheet(form);
        s->SetPageControl(menu);
        s->SetCaption(cap);
        s->SetMenuTabIndex(0);
    }
    menu->SetActivePageIndex(0);
    form->Show();
    h.ProcessMessages();
    String msg;
    EXPECT_TRUE(h.MatchGolden(h.Grab(form), String(TESTS_FIXTURES) + "/tabcontrols.png", &msg)) << msg.toStdString();
    delete form;
}
} // namespace
