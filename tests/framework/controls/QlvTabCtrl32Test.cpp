/*
 * Tests the tab control and its menu variant: which page may become active, how widths, heights
 * and colours are worked out, what is recorded in a memo, and how designer and translation modes
 * change the behaviour. TabsTest shows a form with three sheets before each test and resets the
 * global mode flags afterwards, while the menu tests build and delete their own forms. Where a
 * test depends on a fresh layout it calls RecalcTabLayout(-1) before reading sizes or colours.
 * Painting is checked once against the face bitmap and once against a stored picture.
 */
#include "framework/controls/QlvTabCtrl32.h"

#include "framework/controls/QlvActionMainMenu.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/translation/QlvTradDialogs.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <memory>

#include <QImage>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

// Makes csDesigning switchable from a test, so that one control can be tried both as at run time
// and as in the designer.
class TTabProba : public TQlvTabCtrl32
{
public:
    using TQlvTabCtrl32::TQlvTabCtrl32;
    void Designing(bool on) { SetComponentState(csDesigning, on); }
};

// The sheets are pushed in the order they are added, so an index into sheets is also the page
// index. They belong to the form and are not deleted here.
struct TabsTest : ::testing::Test
{
    void SetUp() override
    {
        InitQlvImageSource();
        form = NewForm<TForm>(nullptr);
        form->SetName("FTest");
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
    void TearDown() override
    {
        Qlv_WizzStarted = Qlv_TradControls = Qlv_DesignStarted = Qlv_DesignSingleSelect = false;
        // Cleared before the form is deleted, so that nothing raised while it goes down can still
        // write to the memo. The memo has no owner and is deleted last; for tests that made none
        // this deletes a null pointer, which does nothing.
        Qlv_Memo = nullptr;
        delete form;
        delete memo;
    }
    TForm* form = nullptr;
    TMemo* memo = nullptr;
    TTabProba* tabs = nullptr;
    std::vector<TQlvTabSheet*> sheets;
    Harness h;
};

TEST_F(TabsTest, DisabledTabRefusedByClickAndCodeButNotAtDesignTime)
{
    sheets[1]->SetTabEnabled(false);
    tabs->SetActivePageIndex(1);
    EXPECT_EQ(tabs->ActivePageIndex(), 0);
    // TabRect takes a tab index, so the sheet is asked for its own instead of assuming that it
    // equals the page index.
    const TRect r = tabs->TabRect(sheets[1]->TabIndex());
    h.Click(tabs, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_EQ(tabs->ActivePageIndex(), 0);
    // An enabled page can still be chosen, which shows that the refusals above came from the
    // disabled tab and not from a stuck control.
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
    // A TColor holds blue, green and red from the high byte down, so 0x0000FF is pure red.
    EXPECT_EQ(tabs->ShortcutColor(), TColor(0x0000FF));
    EXPECT_EQ(tabs->MiddleColor(), TColor(0xD6D6D6));
}

TEST_F(TabsTest, EqualMiddleAndOuterColourMakesTheMiddleLighter)
{
    tabs->SetColor(TColor(0x404040));
    // The two colours have to be equal for the fallback. The 0x123456 just set is then not what
    // MiddleColor() returns: it is worked out from the control's own colour, 0x404040, and the
    // sheets take the same result.
    tabs->SetMisterColor(TColor(0x123456));
    tabs->SetMiddleColor(TColor(0x123456));
    tabs->RecalcTabLayout(-1);
    EXPECT_EQ(tabs->MiddleColor(), GetLighter(TColor(0x404040), 30));
    EXPECT_EQ(sheets[0]->Color(), tabs->MiddleColor());
}

TEST_F(TabsTest, CaptionFollowsTheActivePage)
{
    // The control shows the active sheet's caption as its own, with the & kept, and writing it
    // renames that sheet.
    EXPECT_EQ(tabs->Caption(), "&General");
    tabs->SetCaption("Antet");
    EXPECT_EQ(sheets[0]->Caption(), "Antet");
}

TEST_F(TabsTest, ProgrammaticSelectionRefusesWhatCannotBeShownAndRecordsTheRest)
{
    memo = new TMemo(nullptr);
    Qlv_Memo = memo;
    Qlv_WizzStarted = true;
    sheets[1]->SetTabEnabled(false);
    // No page, a disabled page and an index beyond the three sheets. Each is refused quietly: the
    // active page stays, and the count of 0 below shows that nothing was recorded.
    for (int refused : {-1, 1, 7})
    {
        tabs->SetActivePageIndex(refused);
        EXPECT_EQ(tabs->ActivePageIndex(), 0) << refused;
    }
    tabs->SetTabIndex(-1);
    EXPECT_EQ(tabs->ActivePageIndex(), 0);
    EXPECT_EQ(memo->Lines()->Count(), 0);
    // One change by code and one by a click, and each is expected to add exactly one line.
    tabs->SetActivePageIndex(2);
    const TRect r = tabs->TabRect(sheets[0]->TabIndex());
    h.Click(tabs, r.Left + 5, r.Top + 5);
    ASSERT_EQ(memo->Lines()->Count(), 2);
    // The end of the line holds the control's name, the page index and the caption. In the second
    // line "&General" is recorded as "General", without its shortcut mark.
    EXPECT_TRUE(memo->Lines()->Strings(0).endsWith("PagDoc', '2', 'Note'); //ActivePageIndex"))
        << memo->Lines()->Strings(0).toStdString();
    EXPECT_TRUE(memo->Lines()->Strings(1).endsWith("PagDoc', '0', 'General'); //ActivePageIndex"))
        << memo->Lines()->Strings(1).toStdString();
    // With FaraAddWiz set a page change adds no line, so the count stays at 2 although recording
    // is still on.
    tabs->FaraAddWiz = true;
    tabs->SetActivePageIndex(2);
    EXPECT_EQ(memo->Lines()->Count(), 2);
}

TEST_F(TabsTest, HoveredTabIsTrackedUntilTheMouseLeaves)
{
    // -1 stands for no hovered tab. Hovering is separate from selecting: the tab at index 2 is
    // tracked while page 0 stays active.
    EXPECT_EQ(tabs->LastFocused, -1);
    const TRect r = tabs->TabRect(sheets[2]->TabIndex());
    h.MouseMove(tabs, r.Left + 5, r.Top + 5);
    EXPECT_EQ(tabs->LastFocused, 2);
    tabs->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(tabs->LastFocused, -1);
}

TEST_F(TabsTest, DesignTimeInsertShowsTheNewPage)
{
    tabs->Designing(true);
    auto* s = new TQlvTabSheet(form);
    s->SetPageControl(tabs);
    EXPECT_EQ(tabs->ActivePage(), s);
    tabs->Designing(false);
    // The same insertion at run time leaves the active page as it was.
    auto* later = new TQlvTabSheet(form);
    later->SetPageControl(tabs);
    EXPECT_EQ(tabs->ActivePage(), s);
}

TEST_F(TabsTest, DesignerMarkersAndTranslationOfTheActivePage)
{
    const int before = form->ControlCount();
    Qlv_DesignStarted = Qlv_DesignSingleSelect = true;
    // The eight markers are children of the form, next to the control and not inside it. Moving
    // the control must keep the same eight, and deselecting it removes them.
    tabs->SetSelectat(true);
    EXPECT_EQ(form->ControlCount(), before + 8);
    tabs->SetLeft(10);
    EXPECT_EQ(form->ControlCount(), before + 8);
    tabs->SetSelectat(false);
    EXPECT_EQ(form->ControlCount(), before);
    // The translation key is built from the sheet's name, so the sheet needs one before the click.
    sheets[0]->SetName("TsGeneral");
    String opened;
    h.ExpectModal([&](TCustomForm& f) {
        auto* t = dynamic_cast<TFrmQlvTrad*>(&f);
        ASSERT_NE(t, nullptr) << f.ClassName().toStdString();
        opened = t->PName->Caption();
        f.SetModalResult(mrCancel);
    });
    Qlv_TradControls = true;
    // The point (20, 10) lies in the first tab, which belongs to the active page.
    h.RightClick(tabs, 20, 10);
    // Zero means that the dialog really opened and used up the expectation.
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(opened, "TsGeneral.Caption");
}

// Every column of a painted tab comes from the face: the left edge, the tiled middle and the right edge.
TEST_F(TabsTest, TabsAreFilledFromEdgeToEdge)
{
    h.ProcessMessages();
    const QImage img = h.Grab(tabs);
    TBitmap* face = tabs->TabCtlFace();
    // Nine columns are the least that give each strip a width of 1; with S = 0 the remainder below
    // would divide by zero.
    ASSERT_TRUE(face && face->Width() >= 9);
    // The face holds three states side by side, each P wide, and each state has a left, middle and
    // right strip of S. A width of 90 gives P = 30 and S = 10.
    const int P = face->Width() / 3, S = face->Width() / 9;
    for (int i = 0; i < 3; ++i)
    {
        const TRect r = tabs->TabRect(i);
        const int hgt = std::min(r.Height(), face->Height());
        // A tab shows the bottom hgt rows of the face, and the 1 matches r.Top + 1 in the picture:
        // a face of 60 and a tab of 34 give row 27. The active tab takes the third state, the
        // others the first.
        const int row = face->Height() - hgt + 1, sx = i == 0 ? 2 * P : 0;
        int wrong = 0;
        for (int x = r.Left; x < r.Right; ++x)
        {
            // With S = 10 and a tab from 0 to 98, x = 5 reads column 5, x = 25 reads 10 + 15 % 10
            // = 15 in the repeated middle, and x = 97 reads 20 + 9 = 29.
            const int fx = x < r.Left + S ? x - r.Left : x >= r.Right - S ? 2 * S + x - (r.Right - S)
                                                                           : S + (x - r.Left - S) % S;
            if (h.Pixel(img, x, r.Top + 1) != face->Canvas()->Pixels(sx + fx, row))
                ++wrong;
        }
        // Mismatches are counted first, so a bad tab gives one message instead of one for each
        // column.
        EXPECT_EQ(wrong, 0) << "tab " << i;
    }
}

TEST(MenuTabs, FaceOfTheFirstKindAndTabWidths)
{
    InitQlvImageSource();
    TForm* form = NewForm<TForm>(nullptr);
    form->SetBounds(0, 0, 600, 200);
    auto* m = new TQlvMenuTabCtrl32(form);
    m->SetParent(form);
    EXPECT_GT(m->TabCtlFace()->Width(), 0); // the first kind has a face too
    for (const char* cap : {"Documente si liste", "Nom"})
    {
        auto* s = new TQlvMenuTabSheet(form);
        s->SetPageControl(m);
        s->SetCaption(cap);
    }
    m->RecalcTabLayout(-1);
    // Menu tabs do not share the width: each keeps its own.
    EXPECT_NE(m->TabRect(0).Width(), m->TabRect(1).Width());
    // A custom width replaces the widths taken from the captions and is in force without another
    // RecalcTabLayout.
    m->SetCustomTabWidth(120);
    EXPECT_EQ(m->TabRect(0).Width(), 120);
    EXPECT_EQ(m->TabRect(1).Width(), 120);
    delete form;
}

TEST(MenuTabs, MenuHeightIsTheFirstMenuBarsElseTheSheets)
{
    TForm* form = NewForm<TForm>(nullptr);
    form->SetBounds(0, 0, 600, 300);
    auto* m = new TQlvMenuTabCtrl32(form);
    m->SetParent(form);
    m->SetHeight(200);
    auto* s = new TQlvMenuTabSheet(form);
    s->SetPageControl(m);
    m->SetActivePageIndex(0);
    EXPECT_EQ(s->MenuHeight(), s->Height());
    // The bar counts because it is a child of the sheet. It is added after the first reading, so
    // MenuHeight has to look again at each call.
    auto* bar = new TQlvActionMainMenuBar(form);
    bar->SetParent(s);
    bar->SetHeight(26);
    EXPECT_EQ(s->MenuHeight(), 26);
    delete form;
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
    // With the face 60 high, a size of 10 comes out as 48, 50 is kept as given, and 0 means the
    // height of the face.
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
    // 7 is out of range and is ignored, so the earlier 6 stays.
    s->SetMenuTabIndex(7);
    EXPECT_EQ(s->MenuTabIndex(), 6);
    // Without a panel on the sheet the height is 0 and the colour comes from MenuPanelColor for
    // the control's kind. A panel placed on the sheet takes over both, and is itself moved to 14
    // from the left.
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
    // Without an owner nobody else frees the control, so a unique_ptr does; the two above go with
    // their forms.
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
        // The counter runs 0, 1, 2, so the third tab alone is disabled.
        s->SetTabEnabled(i++ != 2);
    }
    tabs->SetActivePageIndex(1);
    auto* menu = new TQlvMenuTabCtrl32(form);
    menu->SetParent(form);
    menu->SetHeight(90);
    // Set by hand, because a plain form as owner would leave the kind at mDate.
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
