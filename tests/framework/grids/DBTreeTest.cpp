// The dataset tree builder over a memory table: the hierarchy of one record in symbol or index order, the fast
// build with filtered rows and parents from the owner, moving past the last node, node data handed back, the
// cursors rebuilt after the source reopens, and the source's own handlers given back.
#include "framework/grids/QlvTreeView.h"

#include "framework/controls/QlvTreeList.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"

#include <QStringList>

#include <memory>
#include <set>

FORMS_TEST_ENVIRONMENT;

namespace
{
struct TNodeRec
{
    int Cod, Parinte;
};

struct DBTreeTest : ::testing::Test
{
    void SetUp() override
    {
        t.FieldDefs().Add("COD", ftInteger);
        t.FieldDefs().Add("PARINTE", ftInteger);
        t.FieldDefs().Add("SIMBOL", ftString, 20);
        t.FieldDefs().Add("INACTIV", ftInteger);
        t.CreateDataSet();
        Rows({{1, 0, "A", 0}, {2, 1, "B", 0}, {3, 1, "AA", 0}, {4, 0, "C", 0}});
        form.reset(NewForm<TForm>(nullptr));
        form->SetBounds(0, 0, 300, 300);
        tree = new TQlvTreeView(form.get());
        tree->SetParent(form.get());
        tree->SetBounds(0, 0, 280, 280);
        form->Show();
    }
    void TearDown() override
    {
        builder.reset();
        form.reset();
    }
    struct Row
    {
        int cod, parinte;
        const char *simbol;
        int inactiv;
    };
    void Rows(std::initializer_list<Row> rows)
    {
        for (const Row &r : rows)
            t.AppendRecord({r.cod, r.parinte, String(r.simbol), r.inactiv});
    }
    TDBTree &Make(const String &SortFields = "?")
    {
        builder = std::make_unique<TDBTree>(&t, tree, "COD", "PARINTE", "SIMBOL", SortFields);
        builder->SetOnAllocItemData(
            [this](TDataSet *ds, void *&p, String &)
            {
                p = new TNodeRec{ds->FieldByName("COD")->AsInteger(), ds->FieldByName("PARINTE")->AsInteger()};
                live.insert(p);
            });
        builder->SetOnReleaseItemData(
            [this](void *p)
            {
                if (live.erase(p))
                    delete static_cast<TNodeRec *>(p);
            });
        return *builder;
    }
    // The tree as text: children in brackets, the selected node starred, a folded node with children marked +.
    String Outline(TTreeNode *n = nullptr) const
    {
        QStringList parts;
        for (TTreeNode *c = n ? n->getFirstChild() : tree->Items()->GetFirstNode(); c; c = c->getNextSibling())
        {
            String s = c->Text() + (c->Selected() ? "*" : "");
            if (c->Count() > 0)
                s += (c->Expanded() ? "(" : "+(") + Outline(c) + ")";
            parts << s;
        }
        return parts.join(",");
    }

    TMemTable t;
    std::unique_ptr<TForm> form;
    TQlvTreeView *tree = nullptr;
    std::unique_ptr<TDBTree> builder;
    std::set<void *> live;
    platform::testing::Harness h;
};

TEST_F(DBTreeTest, MakeTreeBuildsTheHierarchyOfOneRecord)
{
    struct Case
    {
        const char *name;
        const char *sortFields;
        int code;
        const char *outline;
    };
    const Case cases[] = {
        {"children in symbol order, the record selected, the other root absent", "?", 2, "A(AA,B*)"},
        {"a sort index over parent and code", "PARINTE;COD", 2, "A(B*,AA)"},
        {"the root itself", "?", 1, "A*(AA,B)"},
        {"a root without children", "?", 4, "C*"},
        {"a code that is not there builds nothing", "?", 77, ""},
    };
    for (const Case &c : cases)
    {
        Make(c.sortFields).MakeTree(c.code);
        EXPECT_EQ(Outline(), c.outline) << c.name;
    }
}

TEST_F(DBTreeTest, CaptionsComeFromTheCallbackOrTheSymbol)
{
    TDBTree &b = Make();
    b.SetOnAllocItemData([](TDataSet *, void *&, String &den) { den = "Clasa"; });
    b.MakeTree(3);
    EXPECT_EQ(Outline(), "Clasa(Clasa*,Clasa)");
    b.SetOnAllocItemData(nullptr);
    b.MakeTree(3);
    EXPECT_EQ(Outline(), "A(AA*,B)");
}

TEST_F(DBTreeTest, DefaultNodeIsTheNodeOfDefaultCode)
{
    TDBTree &b = Make();
    b.DefaultCode = 3;
    b.MakeTree(2);
    ASSERT_NE(b.DefaultNode, nullptr);
    EXPECT_EQ(b.DefaultNode->Text(), "AA");
    b.DefaultCode = 9;
    b.MakeTree(2);
    EXPECT_EQ(b.DefaultNode, nullptr);
}

TEST_F(DBTreeTest, ACycleOfParentsEndsTheClimb)
{
    Rows({{5, 6, "X", 0}, {6, 5, "Y", 0}});
    Make().MakeTree(5);
    EXPECT_EQ(Outline(), "Y(X*)");
}

TEST_F(DBTreeTest, FastBuildLeavesOutFilteredRowsAndHangsTheOthersUnderTheReportedParents)
{
    t.First();
    t.Locate("COD", 3, {});
    t.Edit();
    t.FieldByName("INACTIV")->SetAsInteger(1);
    t.Post();
    Rows({{5, 4, "D", 0}, {6, 3, "E", 0}});
    TDBTree &b = Make();
    b.fFilter = "INACTIV";
    b.OnlyFirstExpand = true;
    int asked = 0;
    b.SetOnGetCodParinte(
        [&](void *p, int &parinte)
        {
            ++asked;
            parinte = static_cast<TNodeRec *>(p)->Parinte;
        });
    b.MakeTreeFast(0);
    // E's parent is filtered out: it stays at the top; only the first root is unfolded; nothing selected
    EXPECT_EQ(Outline(), "A(B),C+(D),E");
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(b.StartNode(), nullptr);
    EXPECT_TRUE(tree->Visible());

    b.OnlyFirstExpand = false;
    b.MakeTreeFast(4);
    EXPECT_EQ(Outline(), "A(B),C*(D),E");
    ASSERT_NE(b.StartNode(), nullptr);
}

TEST_F(DBTreeTest, FastBuildHangsUnsavedRowsUnderTheirUnsavedParents)
{
    // rows not saved yet carry negative codes, their children point at them
    Rows({{-1, 4, "N", 0}, {-2, -1, "M", 0}});
    TDBTree &b = Make();
    b.SetOnGetCodParinte([](void *p, int &parinte) { parinte = static_cast<TNodeRec *>(p)->Parinte; });
    b.MakeTreeFast(-2);
    EXPECT_EQ(Outline(), "A(AA,B),C(N(M*))");
}

TEST_F(DBTreeTest, FastBuildWithAMissingFilterFieldShowsTheTreeAgain)
{
    TDBTree &b = Make();
    b.fFilter = "NUEXISTA";
    EXPECT_ANY_THROW(b.MakeTreeFast(0));
    EXPECT_TRUE(tree->Visible());
}

TEST_F(DBTreeTest, SkipOneNodeMovesTheSelectionAndRebuildsPastTheEnd)
{
    TDBTree &b = Make();
    b.MakeTree(3);
    b.SkipOneNode(tvSkipNext, 3);
    EXPECT_EQ(Outline(), "A(AA,B*)");
    b.SkipOneNode(tvSkipNext, 4); // B is the last node
    EXPECT_EQ(Outline(), "C*");
    b.SkipOneNode(tvSkipPrev, 1); // C is the first node
    EXPECT_EQ(Outline(), "A*(AA,B)");
}

TEST_F(DBTreeTest, NodeDataIsHandedBackOnEveryClearAndAtTheEnd)
{
    TDBTree &b = Make();
    b.MakeTree(2);
    EXPECT_EQ(live.size(), 3u);
    b.MakeTree(4);
    EXPECT_EQ(live.size(), 1u);
    builder.reset();
    EXPECT_TRUE(live.empty());
    EXPECT_EQ(tree->Items()->Count(), 1); // the nodes stay with the control
}

TEST_F(DBTreeTest, ASecondBuildAfterReopeningSeesTheNewRows)
{
    TDBTree &b = Make();
    b.MakeTree(2);
    // a copy of the rows with one more, loaded while the builder lives
    TMemTable copy;
    copy.SetData(t);
    copy.AppendRecord({8, 1, String("AB"), 0});
    t.Close();
    EXPECT_EQ(tree->Items()->Count(), 3); // the tree keeps what it showed
    t.SetData(copy);
    t.Open();
    b.MakeTree(2);
    EXPECT_EQ(Outline(), "A(AA,AB,B*)");
}

TEST_F(DBTreeTest, DestroyingTheBuilderGivesTheSourceItsHandlersBack)
{
    int closes = 0, opens = 0;
    t.BeforeClose = [&](TDataSet *) { ++closes; };
    t.AfterOpen = [&](TDataSet *) { ++opens; };
    Make().MakeTree(1);
    t.Close();
    t.Open();
    EXPECT_EQ(closes + opens, 0); // replaced while the builder lives
    builder.reset();
    t.Close();
    t.Open();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(opens, 1);
}
} // namespace
