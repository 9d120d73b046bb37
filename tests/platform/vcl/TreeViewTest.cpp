// The tree view: node structure and order, expanding and collapsing with their events, the selection after
// deletes and folds, keys, mouse, scrolling through the scroll messages, and the custom-draw path.
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ImgList.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

namespace {
using platform::testing::Harness;

// Records the scroll messages the view gets, whoever sends them.
class TProbeTree : public TTreeView
{
public:
    using TTreeView::TTreeView;
    std::vector<std::pair<UINT, int>> scrolls;
    void WndProc(TMessage& m) override
    {
        if (m.Msg == WM_VSCROLL || m.Msg == WM_HSCROLL)
            scrolls.emplace_back(m.Msg, m.WParamLo());
        TTreeView::WndProc(m);
    }
};

struct TreeTest : ::testing::Test
{
    void SetUp() override
    {
        form.reset(NewForm<TForm>(nullptr));
        form->SetBounds(0, 0, 320, 260);
        t = new TProbeTree(form.get());
        t->SetParent(form.get());
        t->SetBounds(0, 0, 200, 200);
        // a            (0)
        //   a1         (1)
        //     a1x      (2)
        //   a2         (1)
        // b            (0)
        a = t->Items()->Add(nullptr, "a");
        a1 = t->Items()->AddChild(a, "a1");
        a1x = t->Items()->AddChild(a1, "a1x");
        a2 = t->Items()->AddChild(a, "a2");
        b = t->Items()->Add(a, "b");
        form->Show();
    }
    // The texts of the rows shown, top to bottom
    String Rows() const
    {
        QStringList r;
        for (TTreeNode* n = t->Items()->GetFirstNode(); n; n = n->GetNextVisible())
            r << n->Text();
        return r.join(",");
    }
    TPoint RowPoint(TTreeNode* n, int dx = 0) const
    {
        const TRect r = n->DisplayRect(true);
        return TPoint(r.Left + 3 + dx, (r.Top + r.Bottom) / 2);
    }
    Harness h;
    std::unique_ptr<TForm> form;
    TProbeTree* t = nullptr;
    TTreeNode *a = nullptr, *a1 = nullptr, *a1x = nullptr, *a2 = nullptr, *b = nullptr;
};

TEST_F(TreeTest, StructureAndOrders)
{
    EXPECT_EQ(t->Items()->Count(), 5);
    EXPECT_EQ(t->Items()->Item(2), a1x);
    EXPECT_THROW(t->Items()->Item(5), EListError);
    struct Case { TTreeNode* node; int level; TTreeNode* parent; int index; int absolute; };
    for (const Case& c : {Case{a, 0, nullptr, 0, 0}, Case{a1, 1, a, 0, 1}, Case{a1x, 2, a1, 0, 2},
                          Case{a2, 1, a, 1, 3}, Case{b, 0, nullptr, 1, 4}}) {
        SCOPED_TRACE(c.node->Text().toStdString());
        EXPECT_EQ(c.node->Level(), c.level);
        EXPECT_EQ(c.node->Parent(), c.parent);
        EXPECT_EQ(c.node->Index(), c.index);
        EXPECT_EQ(c.node->AbsoluteIndex(), c.absolute);
    }
    // document order both ways, through every level
    std::vector<TTreeNode*> fwd, back;
    for (TTreeNode* n = t->Items()->GetFirstNode(); n; n = n->GetNext())
        fwd.push_back(n);
    for (TTreeNode* n = b; n; n = n->GetPrev())
        back.insert(back.begin(), n);
    EXPECT_EQ(fwd, (std::vector<TTreeNode*>{a, a1, a1x, a2, b}));
    EXPECT_EQ(back, fwd);
    EXPECT_EQ(a1->getNextSibling(), a2);
    EXPECT_EQ(a2->getPrevSibling(), a1);
    EXPECT_EQ(a2->getNextSibling(), nullptr);
    EXPECT_TRUE(a1x->HasAsParent(a));
    EXPECT_FALSE(a->HasAsParent(a1x));
    // new nodes go where asked
    TTreeNode* first = t->Items()->AddChildFirst(a, "a0");
    TTreeNode* before = t->Items()->Insert(b, "ab");
    TTreeNode* top = t->Items()->AddFirst(b, "top");
    EXPECT_EQ(a->getFirstChild(), first);
    EXPECT_EQ(before->getNextSibling(), b);
    EXPECT_EQ(t->Items()->GetFirstNode(), top);
}

TEST_F(TreeTest, VisibleOrderFollowsTheExpandedNodes)
{
    EXPECT_EQ(Rows(), "a,b");
    EXPECT_EQ(a->GetNextVisible(), b);
    EXPECT_EQ(a1->GetNextVisible(), nullptr); // not shown
    a->Expand(false);
    EXPECT_EQ(Rows(), "a,a1,a2,b");
    EXPECT_EQ(b->GetPrevVisible(), a2);
    a1->Expand(false);
    EXPECT_EQ(b->GetPrevVisible(), a2);
    EXPECT_EQ(a2->GetPrevVisible(), a1x);
    a->Collapse(false);
    EXPECT_EQ(Rows(), "a,b");
    EXPECT_TRUE(a1->Expanded()); // folded inside, kept for the next expand
    t->FullExpand();
    EXPECT_EQ(Rows(), "a,a1,a1x,a2,b");
    // a leaf does not expand
    b->Expand(false);
    EXPECT_FALSE(b->Expanded());
}

TEST_F(TreeTest, ExpandAndCollapseEventsMayRefuse)
{
    std::vector<String> log;
    bool allow = false;
    t->OnExpanding = [&](TObject*, TTreeNode* n, bool& ok) { log.push_back("expanding " + n->Text()); ok = allow; };
    t->OnExpanded = [&](TObject*, TTreeNode* n) { log.push_back("expanded " + n->Text()); };
    t->OnCollapsing = [&](TObject*, TTreeNode* n, bool& ok) { log.push_back("collapsing " + n->Text()); ok = allow; };
    t->OnCollapsed = [&](TObject*, TTreeNode* n) { log.push_back("collapsed " + n->Text()); };
    a->Expand(false);
    EXPECT_FALSE(a->Expanded());
    allow = true;
    a->SetExpanded(true);
    allow = false;
    a->Collapse(false);
    EXPECT_TRUE(a->Expanded());
    allow = true;
    a->Collapse(false);
    EXPECT_EQ(log, (std::vector<String>{"expanding a", "expanding a", "expanded a", "collapsing a", "collapsing a",
                                        "collapsed a"}));
    // a node that only promises children asks before it opens, so the owner can fill it
    b->SetHasChildren(true);
    t->OnExpanding = [&](TObject*, TTreeNode* n, bool&) { t->Items()->AddChild(n, "lazy"); };
    b->Expand(false);
    EXPECT_EQ(Rows(), "a,b,lazy");
}

TEST_F(TreeTest, SelectionFollowsFoldsAndDeletes)
{
    std::vector<TTreeNode*> changes;
    t->OnChange = [&](TObject*, TTreeNode* n) { changes.push_back(n); };
    a1x->SetSelected(true); // shows its branch
    EXPECT_EQ(Rows(), "a,a1,a1x,a2,b");
    EXPECT_TRUE(a1x->Selected());
    a->Collapse(false);
    EXPECT_EQ(t->Selected(), a);
    a1x->SetSelected(true);
    t->Items()->Delete(a); // the whole branch; the next sibling takes the selection, in one change
    EXPECT_EQ(t->Selected(), b);
    EXPECT_EQ(t->Items()->Count(), 1);
    b->Delete();
    EXPECT_EQ(t->Selected(), nullptr);
    EXPECT_EQ(changes, (std::vector<TTreeNode*>{a1x, a, a1x, b, nullptr}));
    // refused by OnChanging: nothing moves
    TTreeNode* c = t->Items()->Add(nullptr, "c");
    t->OnChanging = [](TObject*, TTreeNode*, bool& ok) { ok = false; };
    t->SetSelected(c);
    EXPECT_EQ(t->Selected(), nullptr);
}

TEST_F(TreeTest, ClearInsideAnUpdateTellsTheLostSelectionOnce)
{
    a1x->SetSelected(true);
    std::vector<TTreeNode*> changes;
    std::vector<String> deleted;
    t->OnChange = [&](TObject*, TTreeNode* n) { changes.push_back(n); };
    t->OnDeletion = [&](TObject*, TTreeNode* n) { deleted.push_back(n->Text()); };
    t->Items()->BeginUpdate();
    t->Items()->Clear();
    EXPECT_TRUE(changes.empty());
    t->Items()->EndUpdate();
    EXPECT_EQ(t->Items()->Count(), 0);
    EXPECT_EQ(t->Selected(), nullptr);
    EXPECT_EQ(t->TopItem(), nullptr);
    // told once, at the end, that nothing is selected any more
    EXPECT_EQ(changes, (std::vector<TTreeNode*>{nullptr}));
    // every node is announced, children before their parent
    EXPECT_EQ(deleted, (std::vector<String>{"b", "a1x", "a1", "a2", "a"}));
    h.Grab(form.get()); // paints an empty tree
}

TEST_F(TreeTest, KeysMoveExpandAndCollapse)
{
    t->SetFocus();
    struct Step { std::uint16_t key; TTreeNode* selected; const char* rows; };
    const Step steps[] = {
        {VK_DOWN, a, "a,b"},             // nothing selected: the first row
        {VK_RIGHT, a, "a,a1,a2,b"},      // expands
        {VK_RIGHT, a1, "a,a1,a2,b"},     // into the first child
        {VK_ADD, a1, "a,a1,a1x,a2,b"},   // keypad
        {VK_SUBTRACT, a1, "a,a1,a2,b"},
        {u'+', a1, "a,a1,a1x,a2,b"},     // typed on the main keyboard
        {VK_DOWN, a1x, "a,a1,a1x,a2,b"},
        {VK_LEFT, a1, "a,a1,a1x,a2,b"},  // a leaf: to the parent
        {VK_SUBTRACT, a1, "a,a1,a2,b"},
        {VK_END, b, "a,a1,a2,b"},
        {VK_UP, a2, "a,a1,a2,b"},
        {VK_HOME, a, "a,a1,a2,b"},
        {VK_LEFT, a, "a,b"},             // expanded: folds
        {VK_LEFT, a, "a,b"},             // top level: stays
        {VK_UP, a, "a,b"},
    };
    for (const Step& s : steps) {
        // the keypad keys and the typed character straight to the view
        if (s.key == VK_ADD || s.key == VK_SUBTRACT)
            t->Perform(WM_KEYDOWN, s.key, 0);
        else if (s.key == u'+')
            t->Perform(WM_CHAR, s.key, 0);
        else
            h.Key(t, s.key);
        SCOPED_TRACE(s.key);
        EXPECT_EQ(t->Selected(), s.selected);
        EXPECT_EQ(Rows(), s.rows);
    }
}

TEST_F(TreeTest, MouseSelectsAndTogglesOnTheButton)
{
    int dbl = 0;
    t->OnDblClick = [&](TObject*) { ++dbl; };
    const TPoint pb = RowPoint(b);
    EXPECT_EQ(t->GetNodeAt(pb.X, pb.Y), b);
    EXPECT_EQ(t->GetNodeAt(150, pb.Y), b); // anywhere on the row
    EXPECT_EQ(t->GetNodeAt(pb.X, 190), nullptr);
    h.Click(t, pb.X, pb.Y);
    EXPECT_EQ(t->Selected(), b);
    // the button square toggles without selecting
    const TRect btn = a->DisplayRect(false);
    const TPoint pa = RowPoint(a);
    const int bx = a->DisplayRect(true).Left - t->Indent() / 2 - 1;
    ASSERT_FALSE(btn.IsEmpty());
    h.Click(t, bx, pa.Y);
    EXPECT_TRUE(a->Expanded());
    EXPECT_EQ(t->Selected(), b);
    h.Click(t, bx, pa.Y);
    EXPECT_FALSE(a->Expanded());
    // a double click on the text toggles too
    h.DblClick(t, pa.X, pa.Y);
    EXPECT_TRUE(a->Expanded());
    EXPECT_EQ(dbl, 1);
}

TEST_F(TreeTest, ScrollMessagesMoveTheRowsAndStayInRange)
{
    t->Items()->BeginUpdate();
    for (int i = 0; i < 40; ++i)
        t->Items()->Add(nullptr, "node " + String::number(i) + String(60, QChar('w')));
    t->Items()->EndUpdate();
    ASSERT_TRUE(t->ScrollBarShown(SB_VERT));
    ASSERT_TRUE(t->ScrollBarShown(SB_HORZ));
    const int page = t->VisibleRowCount();
    const int vmax = t->ScrollMax(SB_VERT);
    EXPECT_EQ(vmax, 42 - page);
    struct Case { std::uint16_t code; int thumb; int expected; };
    for (const Case& c : {Case{SB_LINEDOWN, 0, 1}, Case{SB_PAGEDOWN, 0, 1 + page}, Case{SB_LINEUP, 0, page},
                          Case{SB_THUMBTRACK, 5, 5}, Case{SB_BOTTOM, 0, vmax}, Case{SB_LINEDOWN, 0, vmax},
                          Case{SB_TOP, 0, 0}, Case{SB_LINEUP, 0, 0}, Case{SB_THUMBPOSITION, 9999, vmax}}) {
        t->Perform(WM_VSCROLL, WPARAM(c.code) | (WPARAM(c.thumb) << 16), 0);
        EXPECT_EQ(t->ScrollPos(SB_VERT), c.expected) << c.code;
    }
    t->Perform(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(t->TopItem(), a);
    // the text cells move with the horizontal position, the rows do not
    TTreeNode* last = t->Items()->Item(t->Items()->Count() - 1);
    last->MakeVisible();
    EXPECT_EQ(t->ScrollPos(SB_VERT), vmax);
    const TRect row0 = last->DisplayRect(false), text0 = last->DisplayRect(true);
    t->Perform(WM_HSCROLL, SB_LINERIGHT, 0);
    const int dx = t->ScrollPos(SB_HORZ);
    EXPECT_GT(dx, 0);
    EXPECT_EQ(last->DisplayRect(false), row0);
    EXPECT_EQ(last->DisplayRect(true).Left, text0.Left - dx);
    // collapsing everything shrinks the range; the position follows
    t->Items()->BeginUpdate();
    while (t->Items()->Count() > 2)
        t->Items()->Delete(t->Items()->Item(t->Items()->Count() - 1));
    t->Items()->EndUpdate();
    EXPECT_EQ(t->ScrollPos(SB_VERT), 0);
    EXPECT_EQ(t->ScrollPos(SB_HORZ), 0);
    EXPECT_FALSE(t->ScrollBarShown(SB_VERT));
}

TEST_F(TreeTest, ScrollBarClicksAndWheelGoThroughTheMessages)
{
    for (int i = 0; i < 40; ++i)
        t->Items()->Add(nullptr, "n" + String::number(i));
    const TRect items = t->ItemsRect();
    // the arrow below, then the track below the thumb
    h.Click(t, items.Right + 8, items.Bottom - 4);
    EXPECT_EQ(t->ScrollPos(SB_VERT), 1);
    h.Click(t, items.Right + 8, items.Bottom - 30);
    EXPECT_EQ(t->ScrollPos(SB_VERT), 1 + t->VisibleRowCount());
    // dragging the thumb tracks, then ends
    t->scrolls.clear();
    t->Perform(WM_VSCROLL, SB_TOP, 0);
    h.MouseDown(t, mbLeft, items.Right + 8, items.Top + 20);
    h.MouseMove(t, items.Right + 8, items.Top + 60, {ssLeft});
    h.MouseUp(t, mbLeft, items.Right + 8, items.Top + 60);
    EXPECT_GT(t->ScrollPos(SB_VERT), 0);
    ASSERT_GE(t->scrolls.size(), 4u);
    EXPECT_EQ(t->scrolls[1], (std::pair<UINT, int>(WM_VSCROLL, SB_THUMBTRACK)));
    EXPECT_EQ(t->scrolls.back(), (std::pair<UINT, int>(WM_VSCROLL, SB_ENDSCROLL)));
    // the wheel scrolls three rows a notch unless a handler takes it
    t->Perform(WM_VSCROLL, SB_TOP, 0);
    t->Perform(WM_MOUSEWHEEL, WPARAM(std::uint16_t(-120)) << 16, MakeLParam(10, 10));
    EXPECT_EQ(t->ScrollPos(SB_VERT), 3);
    int downs = 0;
    t->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) { ++downs; handled = true; };
    t->Perform(WM_MOUSEWHEEL, WPARAM(std::uint16_t(-120)) << 16, MakeLParam(10, 10));
    EXPECT_EQ(t->ScrollPos(SB_VERT), 3);
    EXPECT_EQ(downs, 1);
}

TEST_F(TreeTest, CustomDrawGetsEachShownRowWithItsState)
{
    a->Expand(false);
    a2->SetSelected(true);
    t->SetFocus();
    std::vector<String> drawn, images;
    bool background = false;
    t->OnCustomDraw = [&](TCustomTreeView*, const TRect&, bool&) {
        background = true;
        drawn.clear();
        images.clear();
    };
    t->OnGetImageIndex = [&](TObject*, TTreeNode* n) { images.push_back(n->Text()); };
    t->OnGetSelectedIndex = [&](TObject*, TTreeNode* n) { images.push_back("*" + n->Text()); };
    t->OnCustomDrawItem = [&](TCustomTreeView* s, TTreeNode* n, TCustomDrawState st, bool& def) {
        drawn.push_back(n->Text() + (st.Contains(cdsSelected) ? "+" : ""));
        if (n == a1) {
            // the owner draws this row alone, with the canvas the view prepared
            def = false;
            TRect r = n->DisplayRect(false);
            s->Canvas()->Brush()->SetColor(clRed);
            s->Canvas()->FillRect(r);
        }
    };
    const QImage img = h.Grab(form.get());
    EXPECT_TRUE(background);
    EXPECT_EQ(drawn, (std::vector<String>{"a", "a1", "a2+", "b"}));
    EXPECT_EQ(images, (std::vector<String>{"a", "a1", "*a2", "b"}));
    const TRect r1 = a1->DisplayRect(false);
    EXPECT_EQ(h.Pixel(img, r1.Right - 2, r1.Top + 1), clRed);
    const TRect r2 = a2->DisplayRect(true);
    EXPECT_EQ(h.Pixel(img, r2.Right - 1, r2.Top + 1), ColorToRGB(clHighlight));
}

TEST_F(TreeTest, ImagesWidenTheRowsAndAreForgottenWhenFreed)
{
    const int plain = a->DisplayRect(true).Left;
    auto* il = new TImageList(form.get());
    il->SetWidth(16);
    il->SetHeight(24);
    t->SetImages(il);
    EXPECT_EQ(a->DisplayRect(true).Left, plain + 18);
    EXPECT_GE(t->ItemHeight(), 25);
    delete il;
    EXPECT_EQ(t->Images(), nullptr);
    EXPECT_EQ(a->DisplayRect(true).Left, plain);
}
} // namespace

namespace {
// Sorting by caption: the siblings of every level at once, then each node added or renamed in its place.
TEST_F(TreeTest, SortByTextOrdersEveryLevelAndKeepsItOrdered)
{
    a->SetText("m");
    t->FullExpand();
    t->SetSortType(stText);
    EXPECT_EQ(Rows(), "b,m,a1,a1x,a2");
    t->Items()->AddChild(a, "a0");
    t->Items()->Add(nullptr, "c");
    a2->SetText("A");
    EXPECT_EQ(Rows(), "b,c,m,A,a0,a1,a1x");
}
}
