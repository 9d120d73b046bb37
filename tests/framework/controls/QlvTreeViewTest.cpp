// The framework's tree: bullets and its own drawing of lines and expand buttons, horizontal scrolling, the
// wheel, the search keys, key recording, the in-place button and the colour and enabled changes.
#include "framework/controls/QlvTreeList.h"
#include "framework/controls/QlvForms.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvImageSource.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <memory>
#include <set>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

constexpr TColor Gray = 0x808080;

struct QlvTreeTest : ::testing::Test
{
    void SetUp() override
    {
        form.reset(NewForm<TForm>(nullptr));
        form->SetName("FArbore");
        form->SetBounds(0, 0, 260, 200);
        t = new TQlvTreeView(form.get());
        t->SetName("Tree1");
        t->SetParent(form.get());
        t->SetBounds(0, 0, 220, 160);
        t->SetColor(clWhite);
        // Articole        expanded
        //   Materiale     collapsed, one child
        //   Servicii      leaf, last child
        // Produse         collapsed, one child
        root = t->Items()->Add(nullptr, "Articole");
        mat = t->Items()->AddChild(root, "Materiale");
        t->Items()->AddChild(mat, "Lemn");
        serv = t->Items()->AddChild(root, "Servicii");
        prod = t->Items()->Add(root, "Produse");
        t->Items()->AddChild(prod, "Mese");
        root->Expand(false);
        other = new TEdit(form.get());
        other->SetParent(form.get());
        other->SetTop(170);
    }
    void TearDown() override
    {
        Qlv_WizzStarted = false;
        Qlv_Memo = nullptr;
        SkipColors = true;
        QlvTreeSearchHooks() = {};
        form.reset();
        memo.reset();
    }
    // Where the tree centres the lines and the expand button of a node
    TPoint LineCentre(TTreeNode* n) const
    {
        const TRect r = n->DisplayRect(false);
        const int left = r.Left - t->Ox() + t->LeftMargin() + (n->Level() - 1) * t->Indent();
        return TPoint(left + t->Indent() / 2 + 5, (r.Top + r.Bottom) / 2);
    }
    void Wheel(int delta) { t->Perform(WM_MOUSEWHEEL, WPARAM(std::uint16_t(delta)) << 16, MakeLParam(5, 5)); }
    Harness h;
    std::unique_ptr<TForm> form;
    std::unique_ptr<TMemo> memo;
    TQlvTreeView* t = nullptr;
    TEdit* other = nullptr;
    TTreeNode *root = nullptr, *mat = nullptr, *serv = nullptr, *prod = nullptr;
};

TEST_F(QlvTreeTest, NewTreeShowsTheThemeBulletsAndNoButtons)
{
    auto* fresh = new TQlvTreeView(form.get());
    EXPECT_TRUE(fresh->ReadOnly());
    EXPECT_EQ(fresh->ExpandButtonSize(), 1);
    EXPECT_EQ(fresh->ExpandButtonStyle(), ebsNormal);
    EXPECT_EQ(fresh->Ox(), 0);
    EXPECT_FALSE(fresh->ShowButtons());
    EXPECT_FALSE(fresh->HasButton());
    EXPECT_EQ(fresh->ImplaceButton(), nullptr);
    EXPECT_EQ(fresh->Images(), GetImageSource()->AnimatedGetImage(animBuline));
    // the images the rows get when drawn
    serv->SetSelected(true);
    form->Show();
    h.Grab(form.get());
    EXPECT_EQ(root->ImageIndex(), 0);
    EXPECT_EQ(mat->ImageIndex(), 0);
    EXPECT_EQ(prod->ImageIndex(), 0);
    EXPECT_EQ(serv->SelectedIndex(), 2);
    serv->getPrevSibling()->SetSelected(true); // Materiale
    h.Grab(form.get());
    EXPECT_EQ(serv->ImageIndex(), 1);
}

TEST_F(QlvTreeTest, LinesPlusMinusAndButtonsAsDrawn)
{
    t->SetLeftMargin(16);
    t->SetExpandButtonSize(5);
    t->SetShowButtons(true);
    t->SetBounds(0, 0, 130, 76);
    form->Show();
    const QImage img = h.Grab(t);
    String msg;
    EXPECT_TRUE(h.MatchGolden(img, String(TESTS_FIXTURES) + "/treeview.png", &msg)) << msg.toStdString();

    // downward line: Materiale has a next sibling, Servicii (the last child) none
    struct Down { TTreeNode* node; bool line; };
    for (const Down& d : {Down{mat, true}, Down{serv, false}, Down{root, true}, Down{prod, false}}) {
        const TPoint c = LineCentre(d.node);
        const int below = d.node->DisplayRect(false).Bottom - 2;
        EXPECT_EQ(h.Pixel(img, c.X, below), d.line ? Gray : clWhite) << d.node->Text().toStdString();
    }
    // the button square is 11 pixels (10 made odd), framed gray, centred on the line
    const TPoint c = LineCentre(mat);
    EXPECT_EQ(h.Pixel(img, c.X - 5, c.Y), Gray);
    EXPECT_EQ(h.Pixel(img, c.X + 5, c.Y), Gray);
    EXPECT_EQ(h.Pixel(img, c.X + 6, c.Y - 1), clWhite);
    EXPECT_EQ(h.Pixel(img, c.X - 4, c.Y - 4), clWhite);
    // collapsed: a plus, expanded: only the minus
    EXPECT_EQ(h.Pixel(img, c.X, c.Y - 2), Gray);
    EXPECT_EQ(h.Pixel(img, c.X - 2, c.Y), Gray);
    const TPoint e = LineCentre(root);
    EXPECT_EQ(h.Pixel(img, e.X - 2, e.Y), Gray);
    EXPECT_EQ(h.Pixel(img, e.X, e.Y - 2), clWhite);
    // a leaf has no button
    const TPoint l = LineCentre(serv);
    EXPECT_EQ(h.Pixel(img, l.X - 3, l.Y - 3), clWhite);
}

TEST_F(QlvTreeTest, ButtonStylesAndTheirEvents)
{
    t->SetExpandButtonSize(6);
    t->SetShowButtons(true);
    t->SetLeftMargin(16);
    // a grab may paint more than once: the nodes asked, each once
    std::set<String> custom, asked;
    t->OnGetExpandBtnImageIndex = [&](TTreeNode* n, int& index) { asked.insert(n->Text()); index = 99; };
    form->Show();
    t->SetExpandButtonStyle(ebsBitmap);
    h.Grab(form.get());
    EXPECT_EQ(asked, (std::set<String>{"Articole", "Materiale", "Produse"})); // an index outside: nothing drawn
    t->SetExpandButtonStyle(ebsBtnFace);
    const QImage face = h.Grab(form.get());
    const TPoint c = LineCentre(mat);
    EXPECT_EQ(h.Pixel(face, c.X, c.Y), ColorToRGB(clBtnFace));
    TRect seen;
    t->OnCustomDrawExpandButton = [&](const TRect& r, TTreeNode* n) { custom.insert(n->Text()); if (n == mat) seen = r; };
    h.Grab(form.get());
    EXPECT_EQ(custom, (std::set<String>{"Articole", "Materiale", "Produse"}));
    EXPECT_EQ(seen, TRect(c.X - 6, c.Y - 6, c.X + 6, c.Y + 6));
}

TEST_F(QlvTreeTest, ClickOnTheDrawnButtonToggles)
{
    t->SetLeftMargin(16);
    t->SetExpandButtonSize(5);
    t->SetShowButtons(true);
    form->Show();
    const TPoint c = LineCentre(mat);
    h.Click(t, c.X, c.Y);
    EXPECT_TRUE(mat->Expanded());
    EXPECT_EQ(t->Selected(), nullptr);
    h.Click(t, c.X, c.Y);
    EXPECT_FALSE(mat->Expanded());
}

TEST_F(QlvTreeTest, HorizontalScrollKeepsLinesAndTextTogether)
{
    t->Items()->AddChild(serv, String(80, QChar('x')));
    serv->Expand(false);
    form->Show();
    ASSERT_TRUE(t->ScrollBarShown(SB_HORZ));
    std::vector<int> lefts;
    int left = 0;
    t->AfterNodeDrawn = [&](TTreeNode* n, const TRect& r) { if (n == mat) left = r.Left; };
    h.Grab(form.get());
    lefts.push_back(left);
    t->Perform(WM_HSCROLL, SB_LINERIGHT, 0);
    const int dx = t->Ox();
    EXPECT_GT(dx, 0);
    EXPECT_EQ(dx, t->ScrollPos(SB_HORZ));
    const QImage img = h.Grab(form.get());
    lefts.push_back(left);
    // the line below Materiale moved with its text
    const TPoint c = LineCentre(mat);
    EXPECT_EQ(h.Pixel(img, c.X, mat->DisplayRect(false).Bottom - 2), Gray);
    EXPECT_EQ(h.Pixel(img, c.X + dx, mat->DisplayRect(false).Bottom - 2), clWhite);
    t->Perform(WM_HSCROLL, WPARAM(SB_THUMBTRACK) | (WPARAM(30) << 16), 0);
    EXPECT_EQ(t->Ox(), 30);
    h.Grab(form.get());
    lefts.push_back(left);
    ASSERT_EQ(lefts.size(), 3u);
    EXPECT_EQ(lefts[1], lefts[0] - dx);
    EXPECT_EQ(lefts[2], lefts[0] - 30);
    // back at the left edge, an expand puts the drawing back too
    t->Perform(WM_HSCROLL, SB_LEFT, 0);
    EXPECT_EQ(t->ScrollPos(SB_HORZ), 0);
    t->SetOx(12);
    prod->Expand(false);
    EXPECT_EQ(t->Ox(), 0);
}

TEST_F(QlvTreeTest, CollapsingAWideBranchBringsTheDrawingBack)
{
    t->Items()->AddChild(serv, String(80, QChar('x')));
    serv->Expand(false);
    form->Show();
    t->Perform(WM_HSCROLL, WPARAM(SB_THUMBTRACK) | (WPARAM(40) << 16), 0);
    ASSERT_EQ(t->Ox(), 40);
    int left = 0;
    t->AfterNodeDrawn = [&](TTreeNode* n, const TRect& r) { if (n == mat) left = r.Left; };
    h.Grab(form.get());
    const int scrolled = left;
    // the wide row goes: the bar goes with it and the rows must not stay shifted
    serv->Collapse(false);
    ASSERT_FALSE(t->ScrollBarShown(SB_HORZ));
    EXPECT_EQ(t->Ox(), 0);
    h.Grab(form.get());
    EXPECT_EQ(left, scrolled + 40);
}

TEST_F(QlvTreeTest, WheelMovesTheSelectionOneVisibleNode)
{
    form->Show();
    Wheel(-120); // no selection: nothing selected
    EXPECT_EQ(t->Selected(), nullptr);
    root->SetSelected(true);
    Wheel(120); // the first row: stays
    EXPECT_EQ(t->Selected(), root);
    Wheel(-120);
    EXPECT_EQ(t->Selected(), mat);
    Wheel(-120);
    Wheel(-120);
    EXPECT_EQ(t->Selected(), prod);
    Wheel(-120); // the last row: stays
    EXPECT_EQ(t->Selected(), prod);
    Wheel(120);
    EXPECT_EQ(t->Selected(), serv);
    EXPECT_TRUE(serv->Focused());
}

TEST_F(QlvTreeTest, SearchKeysGoToTheHooksAndNeverToTheForm)
{
    std::vector<std::uint16_t> formKeys;
    form->SetKeyPreview(true);
    form->OnKeyDown = [&](TObject*, std::uint16_t& k, TShiftState) { formKeys.push_back(k); };
    form->Show();
    t->SetFocus();
    // without the search forms the keys are still taken
    h.Key(t, VK_F4);
    std::vector<String> calls;
    QlvTreeSearchHooks().ExecuteTree = [&](TComponent* p, TQlvTreeView* tree) {
        calls.push_back("find " + p->Name() + " " + tree->Name());
    };
    QlvTreeSearchHooks().FindTreeNext = [&](TComponent* p, TQlvTreeView* tree) {
        calls.push_back("next " + p->Name() + " " + tree->Name());
    };
    h.Key(t, VK_F4);
    h.Key(t, VK_F5);
    h.Key(t, VK_DOWN);
    EXPECT_EQ(calls, (std::vector<String>{"find FArbore Tree1", "next FArbore Tree1"}));
    EXPECT_EQ(formKeys, (std::vector<std::uint16_t>{VK_DOWN}));
}

TEST_F(QlvTreeTest, KeysAreRecordedAsOneLineOnLeaving)
{
    memo = std::make_unique<TMemo>(nullptr);
    Qlv_Memo = memo.get();
    Qlv_WizzStarted = true;
    t->SetHint("&Arbore #1");
    form->Show();
    t->SetFocus();
    h.ProcessMessages();
    h.Key(t, VK_DOWN);
    h.Key(t, VK_F5);
    h.Type(t, "m");
    EXPECT_EQ(t->KeysBuffer, "[Down][F5]m");
    other->SetFocus();
    h.ProcessMessages();
    ASSERT_EQ(memo->Lines()->Count(), 1);
    EXPECT_TRUE(memo->Lines()->Strings(0).endsWith("Tree1', '[Down][F5]m', 'Arbore 1');"))
        << memo->Lines()->Strings(0).toStdString();
    EXPECT_TRUE(t->KeysBuffer.isEmpty());
    // on a form that is not a registered edit form: the keys are dropped
    form->SetName("");
    t->SetFocus();
    h.ProcessMessages();
    h.Key(t, VK_UP);
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(memo->Lines()->Count(), 1);
    EXPECT_TRUE(t->KeysBuffer.isEmpty());
}

TEST_F(QlvTreeTest, InplaceButtonFollowsTheSelectedNode)
{
    t->SetHasButton(true);
    TQlvGlassButton* b = t->ImplaceButton();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Name(), "Tree1_Btn");
    EXPECT_EQ(b->Owner(), t);
    EXPECT_EQ(b->Parent(), t);
    EXPECT_FALSE(b->Visible());
    EXPECT_EQ(b->Width(), 15);
    EXPECT_EQ(b->Height(), 15);
    bool enabled = false;
    t->OnGetImplaceButtonState = [&](TTreeNode*, bool& e) { e = enabled; };
    int clicks = 0;
    t->OnImplaceBtnClick = [&](TObject* s) { EXPECT_EQ(s, t); ++clicks; };
    TRect text;
    int drawn = 0;
    t->AfterNodeDrawn = [&](TTreeNode* n, const TRect& r) { ++drawn; if (n == serv) text = r; };
    serv->SetSelected(true);
    form->Show();
    h.Grab(form.get());
    // placing the button and the bullets during the paint settle: no endless repainting
    for (int i = 0; i < 3; ++i)
        h.ProcessMessages();
    drawn = 0;
    h.ProcessMessages();
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(b->Visible());
    EXPECT_FALSE(b->Enabled());
    EXPECT_EQ(b->Caption(), "Servicii");
    EXPECT_EQ(b->Font()->Color(), 255);
    EXPECT_EQ(b->Left(), text.Left - 2);
    EXPECT_EQ(b->Top(), serv->DisplayRect(false).Top);
    EXPECT_EQ(b->Width(), text.Width() + 15);
    EXPECT_EQ(b->Height(), serv->DisplayRect(false).Height());
    enabled = true;
    h.Grab(form.get());
    EXPECT_TRUE(b->Enabled());
    h.Click(b);
    EXPECT_EQ(clicks, 1);
    // scrolling and expanding hide it until the selected node is drawn again
    t->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_FALSE(b->Visible());
    h.Grab(form.get());
    EXPECT_TRUE(b->Visible());
    prod->Expand(false);
    EXPECT_FALSE(b->Visible());
    // deleting the selected node: the button moves to the new selection, and goes when none is left
    serv->Delete();
    h.Grab(form.get());
    ASSERT_NE(t->Selected(), nullptr);
    EXPECT_TRUE(b->Visible());
    EXPECT_EQ(b->Caption(), t->Selected()->Text());
    t->Items()->Clear();
    h.Grab(form.get());
    EXPECT_FALSE(b->Visible());
    t->SetHasButton(false);
    EXPECT_EQ(t->ImplaceButton(), nullptr);
    EXPECT_EQ(t->FindComponent("Tree1_Btn"), nullptr);
    h.Grab(form.get());
}

TEST_F(QlvTreeTest, EnabledColoursTheFontAndRightClickOffersTheColour)
{
    t->SetEnabled(false);
    EXPECT_EQ(t->Font()->Color(), Gray);
    t->SetEnabled(true);
    EXPECT_EQ(t->Font()->Color(), clBlack);
    form->Show();
    SkipColors = true;
    h.RightClick(t);
    EXPECT_EQ(t->Color(), clWhite);
    SkipColors = false;
    h.ExpectModal([](TCustomForm& f) { f.SetModalResult(mrCancel); });
    h.RightClick(t);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(t->Color(), clWhite);

    // translation mode: the right press goes to the translation (which has no text of a tree to offer), the
    // release opens no chooser
    const size_t shown = h.ModalHistory().size();
    Qlv_TradControls = true;
    h.RightClick(t);
    Qlv_TradControls = false;
    SkipColors = true;
    EXPECT_EQ(h.ModalHistory().size(), shown);
    EXPECT_EQ(t->Color(), clWhite);
}
} // namespace
