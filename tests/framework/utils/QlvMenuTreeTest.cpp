/*
 * Drives the menu tree that a data window can dock in place of its menu tabs, from building it out
 * of the menu bar to running actions, saving its state and translating its captions. TMenuWnd
 * supplies a small menu and records the actions that run, and the fixture shows a new window
 * before a test starts. Dock() presses the window's menu button and returns the tree, whose panel,
 * buttons and tooltip are then reached through w->MenuTreeHolder. That holder goes away when the
 * button is released, so tree and node pointers must be fetched again after a second Dock(). The
 * choice between tree and tabs lives in the global KOptiuni, which outlasts a window.
 */
#include "framework/utils/QlvTreeHolder.h"

#include "framework/controls/QlvActionMainMenu.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/ToolTip.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/translation/QlvPersistentTrad.h"
#include "framework/translation/QlvTranslate.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/utils/MainWndFixture.h"

#include "platform/rtl/IniFiles.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/ComCtrls.h"

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

// A data window whose menu has one bar: "&Documente" with an action, a hidden item, a separator and a group
class TMenuWnd : public TDataWnd
{
public:
    explicit TMenuWnd(TComponent* o) : TDataWnd(o)
    {
        // The action manager comes first because NewAction attaches the new actions to it.
        am = new TActionManager(this);
        tabs = new TQlvMenuTabCtrl32(this);
        tabs->SetParent(this);
        tabs->SetBounds(0, 80, 900, 80);
        auto* page = new TQlvMenuTabSheet(this);
        page->SetPageControl(tabs);
        page->SetCaption("Documente principale");
        facturi = NewAction("ActFacturi", "&Facturi");
        avize = NewAction("ActAvize", "A&vize & note"); // only the first "&" goes
        ascuns = NewAction("ActAscuns", "Ascuns");
        bar = new TActionMainMenuBar(this);
        bar->SetName("Meniu");
        bar->SetParent(page);
        bar->SetActionManager(am);
        TActionClientItem* top = bar->Items()->Add();
        top->SetCaption("&Documente");
        Sub(top, facturi);
        // The item is hidden on the menu entry, not on its action, so the tree has to look at the
        // entry's own visibility to leave it out.
        TActionClientItem* hidden = Sub(top, ascuns);
        hidden->SetVisible(false);
        Sub(top, nullptr)->SetCaption("-");
        TActionClientItem* group = Sub(top, nullptr);
        group->SetCaption("&Iesiri");
        Sub(group, avize);
        // A grouped speed button normally refuses to come up by itself. AllowAllUp lets this one,
        // alone in group 1, be released, which is how the tests undock the tree.
        menu = new TQlvNiceSpeedButton(this);
        menu->SetParent(speed);
        menu->SetAllowAllUp(true);
        menu->SetGroupIndex(1);
    }
    TAction* NewAction(const char* name, const char* caption)
    {
        auto* a = new TAction(this);
        a->SetName(name);
        a->SetCaption(caption);
        a->SetActionList(am);
        // The lambda keeps raw pointers to the window and the action. This holds because the
        // window owns the action, so neither is used after the other is gone.
        a->OnExecute = [this, a](TObject*) { ran.push_back(a->Name()); };
        return a;
    }
    // With a null action the entry is a plain one for the caller to caption, which serves both the
    // separator and the group.
    static TActionClientItem* Sub(TActionClientItem* parent, TAction* a)
    {
        TActionClientItem* it = parent->Items()->Add();
        if (a)
            it->SetAction(a);
        return it;
    }
    TActionManager* am = nullptr;
    TQlvMenuTabCtrl32* tabs = nullptr;
    TAction *facturi = nullptr, *avize = nullptr, *ascuns = nullptr;
    TActionMainMenuBar* bar = nullptr;
    TQlvNiceSpeedButton* menu = nullptr;
    // Names of the executed actions in the order they ran, so a test can check both what ran and
    // how often.
    std::vector<String> ran;

protected:
    void InitVariables() override
    {
        // The base goes first, so that whatever it assigns to these two fields does not replace
        // the button and tabs built here.
        TDataWnd::InitVariables();
        FBMenu = menu;
        FMenuTabCtrl = tabs;
    }
};

// Lists the nodes in tree order with one leading space per level: a root has none, and "  Facturi"
// with two spaces is at level 2. One comparison thus checks captions, order and nesting.
std::vector<String> Captions(TTreeView* t)
{
    std::vector<String> out;
    for (int i = 0; i < t->Items()->Count(); ++i)
        out.push_back(QString(t->Items()->Item(i)->Level(), ' ') + t->Items()->Item(i)->Text());
    return out;
}

// Returns the first node with exactly this text, or null. The text must be the one the tree shows,
// so the "&" of a menu caption is normally left out.
TTreeNode* NodeOf(TTreeView* t, const String& text)
{
    for (int i = 0; i < t->Items()->Count(); ++i)
        if (t->Items()->Item(i)->Text() == text)
            return t->Items()->Item(i);
    return nullptr;
}

// the row of a visible node, by asking the tree which node lies under each y
int RowOf(TTreeView* t, TTreeNode* n)
{
    // Collects the first and last y at which the node answers and returns their middle: a row
    // covering 40 to 55 gives (40 + 55) / 2 = 47. A node that is scrolled away or inside a closed
    // branch is not found and gives -1, which must not be used as a click position.
    int first = -1, last = -1;
    for (int y = 0; y < t->Height(); ++y)
        if (t->GetNodeAt(10, y) == n) {
            if (first < 0)
                first = y;
            last = y;
        }
    return first < 0 ? -1 : (first + last) / 2;
}

struct MenuTreeTest : ::testing::Test
{
    void SetUp() override
    {
        InitQlvImageSource();
        ResetMainWndLayout();
        // The state test reads a file whose name ends in _4, matching this module number.
        ModuleID = 4;
        // Created once and kept for the following tests, so a TipMenuD left by one test is what
        // the next window finds.
        if (!KOptiuni)
            KOptiuni = new TOptObj();
        w.reset(NewForm<TMenuWnd>(nullptr));
        w->Show();
        w->SetFocus();
        w->GetButtons();
    }
    TTreeView* Dock()
    {
        // The handler is called directly, so nothing flips the button as a mouse click would. It
        // follows the Down state it finds: down docks the tree, up closes it.
        w->menu->SetDown(true);
        w->BMenuClick(w->menu);
        return w->MenuTreeHolder ? w->MenuTreeHolder->MenuTree : nullptr;
    }
    Harness h;
    // Declared after the harness, so it is destroyed before it and the window does not outlive the
    // harness.
    std::unique_ptr<TMenuWnd> w;
};

TEST_F(MenuTreeTest, TheTreeIsBuiltFromTheBarsWithoutHiddenItemsAndSeparators)
{
    TTreeView* t = Dock();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Parent()->Parent(), w.get()); // docked: the tree panel lives in the window
    // The page caption becomes the root in capitals, "Ascuns" and the "-" entry are missing, and
    // "A&vize & note" loses its accelerator mark but keeps the "&" that stands between spaces.
    EXPECT_EQ(Captions(t), (std::vector<String>{"DOCUMENTE PRINCIPALE", " Documente", "  Facturi", "  Iesiri", "   Avize & note"}));
    // A node carries its action in Data. A group has null there, which tells the two apart.
    EXPECT_EQ(NodeOf(t, "Facturi")->Data(), w->facturi);
    EXPECT_EQ(NodeOf(t, "Iesiri")->Data(), nullptr);
    // 2 stands for the tree and 1 for the tabs, as the value after undocking shows.
    EXPECT_EQ(KOptiuni->TipMenuD, 2);
    EXPECT_FALSE(w->tabs->Visible()); // the tree takes the tabs' place
    EXPECT_GT(w->GetChildrenLeft(), w->MenuTreeHolder->PMenuTree->Width());
}

TEST_F(MenuTreeTest, EnterDoubleClickAndRightClickRunTheBoundAction)
{
    TTreeView* t = Dock();
    ASSERT_TRUE(t);
    // Opens the whole branch, so that the rows below have a position on the screen.
    t->Items()->Item(0)->Expand(true);
    t->SetSelected(NodeOf(t, "Facturi"));
    h.Key(t, VK_RETURN);
    EXPECT_EQ(w->ran, std::vector<String>{"ActFacturi"});
    // Enter on a group opens or closes it and runs nothing
    TTreeNode* group = NodeOf(t, "Iesiri");
    // Closed first, so that the Enter below has something to open.
    group->Collapse(false);
    t->SetSelected(group);
    h.Key(t, VK_RETURN);
    EXPECT_TRUE(group->Expanded());
    EXPECT_EQ(w->ran.size(), 1u);
    TTreeNode* avize = NodeOf(t, "Avize & note");
    // This row exists only because Enter has just opened its group; in a closed group RowOf would
    // give -1.
    const int y = RowOf(t, avize);
    ASSERT_GE(y, 0);
    h.DblClick(t, 10, y);
    EXPECT_EQ(w->ran.back(), "ActAvize");
    // The selection is still elsewhere, so this proves that a right click acts on the row under
    // the mouse.
    h.RightClick(t, 10, RowOf(t, NodeOf(t, "Facturi")));
    EXPECT_EQ(w->ran, (std::vector<String>{"ActFacturi", "ActAvize", "ActFacturi"}));
    // on the empty area below the rows nothing is selected or run
    h.RightClick(t, 10, t->Height() - 2);
    EXPECT_EQ(w->ran.size(), 3u);
}

TEST_F(MenuTreeTest, TheStateFileKeepsSelectionWidthAndOpenGroups)
{
    TTreeView* t = Dock();
    ASSERT_TRUE(t);
    // Expand(false) opens a single level, so the path down to "Avize & note" is opened node by
    // node.
    t->Items()->Item(0)->Expand(false);
    NodeOf(t, "Documente")->Expand(false);
    NodeOf(t, "Iesiri")->Expand(false);
    t->SetSelected(NodeOf(t, "Avize & note"));
    w->MenuTreeHolder->PMenuTree->SetWidth(250);
    // the tree's scroll bar lies beyond the panel's right edge
    EXPECT_EQ(t->Width(), 250 + w->MenuTreeHolder->WScroll + 1);
    // Releasing the button closes the holder, and the checks below rely on the state having been
    // written by then.
    w->menu->SetDown(false);
    w->BMenuClick(w->menu);
    EXPECT_EQ(w->MenuTreeHolder, nullptr);
    EXPECT_TRUE(w->tabs->Visible());
    EXPECT_EQ(KOptiuni->TipMenuD, 1);
    {
        // The ini object loads the file when it is constructed, so it is created after undocking.
        // Open nodes are stored by caption with the value "1".
        TMemIniFile ini(ProgramFolder() + "QuelvarMenuDate_4.ini");
        EXPECT_EQ(ini.ReadString("MenuTree", "Selected", ""), "Avize & note");
        EXPECT_EQ(ini.ReadInteger("MenuTree", "Width", 0), 250);
        EXPECT_EQ(ini.ReadString("VisibleNodes", "Iesiri", ""), "1");
        EXPECT_EQ(ini.ReadString("VisibleNodes", "DOCUMENTE PRINCIPALE", ""), "1");
    }
    // The earlier t belonged to the closed holder. This is a new tree, and its selection, open
    // groups and width have to come from the file.
    t = Dock();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Selected(), NodeOf(t, "Avize & note"));
    EXPECT_TRUE(NodeOf(t, "Iesiri")->Expanded());
    EXPECT_EQ(w->MenuTreeHolder->PMenuTree->Width(), 250);
}

TEST_F(MenuTreeTest, TheTooltipPassesArrowsToTheTreeAndClosesAfterTwoSeconds)
{
    TTreeView* t = Dock();
    ASSERT_TRUE(t);
    t->Items()->Item(0)->Expand(true);
    t->SetSelected(NodeOf(t, "Documente"));
    TToolTipFrm* tip = w->MenuTreeHolder->WTXT;
    ASSERT_EQ(tip->Master, t);
    tip->MsgLabel->SetCaption("Documente");
    tip->Show();
    EXPECT_TRUE(tip->TClose->Enabled());
    // The key goes to the tooltip, yet the selection in the tree moves from "Documente" to the
    // next visible node. That is why the branch was opened above.
    h.Key(tip, VK_DOWN);
    EXPECT_EQ(t->Selected(), NodeOf(t, "Facturi"));
    // Stopping one millisecond short and then adding it pins the limit at exactly 2000 ms.
    h.Advance(1999);
    EXPECT_TRUE(tip->Visible());
    h.Advance(1);
    EXPECT_FALSE(tip->Visible());
    EXPECT_TRUE(t->Focused());
    // closing it while hidden does not move the focus
    auto* other = new TEdit(w.get());
    other->SetParent(w->speed);
    other->SetFocus();
    tip->Close();
    EXPECT_TRUE(other->Focused());
}

// In translation mode a right press on the window's menu bar opens the menu tree for translation, modally,
// instead of the bar's own press.
TEST_F(MenuTreeTest, InTranslationModeARightPressOnTheMenuBarOpensTheTreeForTranslation)
{
    // The window expected below is the holder, so the tree has to be docked beforehand.
    ASSERT_TRUE(Dock());
    auto* bar = new TQlvActionMainMenuBar(w.get());
    bar->SetParent(w.get());
    bar->SetBounds(0, 0, 300, 24);
    int presses = 0;
    bar->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
    // Queued before the press, because the press does not return until the modal window is closed.
    h.ExpectModal([&](TCustomForm& f) {
        EXPECT_EQ(&f, w->MenuTreeHolder);
        f.SetModalResult(mrCancel);
    });
    // A global switch, so it is turned off again right after the click.
    Qlv_TradControls = true;
    h.MouseDown(bar, mbRight, 290, 5);
    h.MouseUp(bar, mbRight, 290, 5);
    Qlv_TradControls = false;
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(presses, 0);
}

} // namespace

TEST_F(MenuTreeTest, ATallScreenStartsWithTheTabsWhateverTheStoredChoice)
{
    struct Case
    {
        int width, height;
        bool tree;
    };
    for (const Case& c : {Case{1280, 1024, false}, Case{1920, 1080, true}}) {
        // Asks for the tree in both rounds. It is set again each time because the previous window
        // may have changed it.
        KOptiuni->TipMenuD = 2;
        // Must precede the window's creation, since the window takes its size from the screen.
        // 1280 by 1024 is a ratio of 1.25 and starts with tabs; 1920 by 1080, about 1.78, keeps
        // the stored tree.
        platform::SetScreenSizeOverride(c.width, c.height);
        w.reset(NewForm<TMenuWnd>(nullptr));
        w->Show();
        w->GetButtons();
        w->ApplyDesign(false);
        EXPECT_EQ(w->Width(), c.width);
        EXPECT_EQ(w->menu->Down(), c.tree) << c.width;
        EXPECT_EQ(w->MenuTreeHolder != nullptr, c.tree) << c.width;
    }
    platform::SetScreenSizeOverride(0, 0);
}

TEST_F(MenuTreeTest, TheTitleStripButtonsOpenOrCloseTheWholeBranchAndItsDoubleClickStepsTheTransparency)
{
    TTreeView* t = Dock();
    ASSERT_TRUE(t);
    TTreeHolder* holder = w->MenuTreeHolder;
    TTreeNode* top = t->Items()->Item(0);
    top->Collapse(true);
    // The strip buttons work on the selected node, so selecting the root makes them act on the
    // entire menu.
    t->SetSelected(top);
    holder->BCollapseClick(holder->BCollapse); // the button hinted "Collapse" opens the branch
    EXPECT_TRUE(NodeOf(t, "Iesiri")->Expanded());
    // One handler serves both buttons and tells them apart by the sender passed in.
    holder->BCollapseClick(holder->BExpand);
    EXPECT_FALSE(top->Expanded());
    EXPECT_FALSE(NodeOf(t, "Iesiri")->Expanded());
    struct Case
    {
        int from, to;
    };
    // 150 rises by 50 to 200. From 230 another 50 would pass the maximum of 255, so it starts over
    // at 50, and 0 also goes to 50.
    for (const Case& c : {Case{150, 200}, Case{230, 50}, Case{0, 50}}) {
        holder->SetAlphaBlendValue(c.from);
        holder->PTitluDblClick(nullptr);
        EXPECT_EQ(holder->AlphaBlendValue(), c.to) << c.from;
    }
}

TEST_F(MenuTreeTest, TheLexiconTreeTakesTheLexiconsTextsAndOkWritesThemAsTheWindowsMenuTranslations)
{
    Qlv_Lang = "EN";
    TQlvPersistenceTrad::ReleaseWriter();
    // This local h hides the fixture's harness of the same name, so harness calls are not
    // available by that name in this test.
    std::unique_ptr<TTreeHolder> h(NewForm<TTreeHolder>(w.get()));
    w->MakeMenuTreeLexicon(h->MenuTree);
    ASSERT_NE(NodeOf(h->MenuTree, "Documente"), nullptr);
    TMemTable lex;
    lex.FieldDefs().Add("Key", ftString, 100);
    lex.FieldDefs().Add("Text", ftString, 100);
    lex.CreateDataSet();
    lex.Append();
    // Keys are stored in the form PrepareTradKey gives, so the lookup matches only if the row is
    // written the same way.
    lex.Fields(0)->SetAsString(PrepareTradKey("Documente"));
    lex.Fields(1)->SetAsString("&Documents");
    lex.Post();
    h->TryToTranslate(&lex);
    EXPECT_EQ(NodeOf(h->MenuTree, "Documente"), nullptr);
    ASSERT_NE(NodeOf(h->MenuTree, "&Documents"), nullptr) << "the lexicon's text replaces the caption";
    EXPECT_NE(NodeOf(h->MenuTree, "Iesiri"), nullptr) << "a caption the lexicon lacks stays";

    h->BOkClick(h->BOk);
    // The path is derived from the window's name, so it has to be set before GetPersistencePath is
    // asked for the file.
    TQlvPersistenceTrad::SetPersistencePath(w->Name());
    TQlvXMLControlReaderT r;
    r.SetFileName(TQlvPersistenceTrad::GetPersistencePath());
    EXPECT_EQ(r.ReadValue("Item.Documente", 1, "?"), "Documents") << "stored under the designed caption, without \"&\"";
    // The holder goes first, then the files it wrote, and last the language, so the next test
    // finds neither translations nor a foreign language.
    h.reset();
    RemoveFolderTree(ProgramFolder() + "Multilang/");
    Qlv_Lang = "RO";
}
