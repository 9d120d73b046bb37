// The tree search form over the sandbox's partner classes: every class under "Alege:" (tops with a NULL, 0 or
// missing parent directly below it), choosing a leaf through OnChoose, nodes with children only unfolding, Esc
// and a refused choice, the search bar, the size kept per table, its place at the asking control and its look.
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/grids/FindText.h"
#include "framework/grids/QlvTreeView.h"
#include "framework/utils/ToolTip.h"

#include "platform/db/Fields.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace
{
using platform::testing::Harness;

// Runs the tree form against the sandbox database and checks what it shows and what it hands back.
// The fixture publishes its connection as the framework's main one before it creates the form,
// since the form is given none of its own. A test queues its actions with Expect and then calls
// ShowSearch, which returns once the form is closed. The result is read from Cod, where -1 means
// that nothing was chosen. Node texts, selection and folding are inspected while the form is open.
class TreeSFormDbTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        // A folder made for this test alone, so kept settings cannot pass from one test to the
        // next.
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        main.reset(new TForm(nullptr));
        main->SetBounds(0, 0, Screen->Width(), Screen->Height());
        anchor = new TButton(main.get());
        anchor->SetParent(main.get());
        anchor->SetBounds(100, 80, 120, 24);
        main->Show();
        form = NewForm();
    }
    void TearDown() override
    {
        delete form;
        main.reset();
        DataFixture::TearDown();
    }
    TQlvTreeSForm *NewForm()
    {
        auto *f = new TQlvTreeSForm(nullptr);
        f->InitTree("Clase de parteneri", "NClaseP", "CODCLASEP", "CodParinte", "DEN_CLASEP", "DEN_CLASEP", "", "");
        return f;
    }
    // Children in brackets, the selected node starred.
    String Outline(TTreeNode *n = nullptr) const
    {
        QStringList parts;
        // Without an argument the walk starts at the top nodes, otherwise at the children of n. A
        // root R with a child A and a selected child B gives R(A,B*).
        for (TTreeNode *c = n ? n->getFirstChild() : form->ViewTree->Items()->GetFirstNode(); c;
             c = c->getNextSibling())
            parts << c->Text() + (c->Selected() ? "*" : "") + (c->Count() ? "(" + Outline(c) + ")" : String());
        return parts.join(",");
    }
    TTreeNode *Node(const String &Text) const
    {
        TTreeNodes *items = form->ViewTree->Items();
        for (int i = 0; i < items->Count(); ++i)
            if (items->Item(i)->Text() == Text)
                return items->Item(i);
        return nullptr;
    }
    void DblClickOn(const String &Text)
    {
        TTreeNode *n = Node(Text);
        ASSERT_NE(n, nullptr) << Text.toStdString();
        // Parents are unfolded and the row scrolled into view first, since a hidden node has no
        // row to click. False asks for the rectangle of the whole row, not just of the text.
        n->MakeVisible();
        const TRect r = n->DisplayRect(false);
        h.DblClick(form->ViewTree, r.Left + 40, (r.Top + r.Bottom) / 2);
    }
    // Answer runs while the form is shown; one left open is closed with Esc.
    void Expect(std::function<void()> Answer)
    {
        h.ExpectModal(
            [this, Answer](TCustomForm &m)
            {
                ASSERT_EQ(&m, form);
                h.ProcessMessages();
                Answer();
                // Leaving by key and not by a modal result sends an unanswered form through its
                // own cancel path, so Cod is reset as for a user.
                if (m.ModalResult() == mrNone)
                    h.Key(form->ViewTree, VK_ESCAPE);
            });
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TForm> main;
    TButton *anchor = nullptr;
    TQlvTreeSForm *form = nullptr;
    Harness h;
};

TEST_F(TreeSFormDbTest, EveryClassHangsUnderTheRootAndEscChoosesNothing)
{
    Expect(
        [this]
        {
            EXPECT_EQ(Outline(), "Alege:(Clienti(Clienti externi,Clienti interni(Magazine proprii*)),"
                                 "Furnizori(Furnizori de materii prime, ambalaje si materiale auxiliare pentru "
                                 "productie),Parteneri fara clasa parinte)");
            EXPECT_EQ(form->PTitlu->Caption(), "Clase de parteneri");
        });
    // Code 6 is Magazine proprii, which is therefore the starred node in the outline. Closing with
    // Esc must discard it and leave -1.
    form->ShowSearch(anchor, 6);
    EXPECT_EQ(form->Cod, -1);
    // the query's own rows are not written back: the root row exists only on the client
    EXPECT_EQ(Scalar(conn, "select count(*) from nclasep where codclasep = -1"), "0");
    EXPECT_EQ(Scalar(conn, "select codparinte from nclasep where codclasep = 3"), "99");
}

TEST_F(TreeSFormDbTest, ALeafIsChosenThroughOnChooseWithItsRow)
{
    String chosen;
    int after = 0;
    form->SetOnChoose(
        [&](QChar &Key, TDataSet *ds, bool &)
        {
            // A double click reports the same key, 13, as Enter.
            EXPECT_EQ(Key, QChar(13));
            chosen = ds->FieldByName("DEN_CLASEP")->AsString();
        });
    form->SetAfterChoose([&](TObject *) { ++after; });
    Expect(
        [this]
        {
            DblClickOn("Clienti"); // has children: nothing
            EXPECT_EQ(form->ModalResult(), mrNone);
            DblClickOn("Clienti externi");
            EXPECT_EQ(form->ModalResult(), mrOk);
        });
    form->ShowSearch(anchor, 0);
    EXPECT_EQ(chosen, "Clienti externi");
    EXPECT_EQ(after, 1);
    EXPECT_EQ(form->Cod, 5);
}

TEST_F(TreeSFormDbTest, EnterUnfoldsANodeWithChildrenAndChoosesALeaf)
{
    Expect(
        [this]
        {
            // Furnizori starts folded, so its unfolded state afterwards is the work of the Enter
            // key.
            form->ViewTree->FullCollapse();
            form->ViewTree->SetSelected(Node("Furnizori"));
            h.Key(form->ViewTree, VK_RETURN);
            EXPECT_TRUE(Node("Furnizori")->Expanded());
            EXPECT_EQ(form->ModalResult(), mrNone);
            form->ViewTree->SetSelected(Node("Parteneri fara clasa parinte"));
            // If this leaf were not chosen, Expect would send Esc and Cod would end as -1 instead
            // of 3.
            h.Key(form->ViewTree, VK_RETURN);
        });
    form->ShowSearch(anchor, 0);
    EXPECT_EQ(form->Cod, 3);
}

TEST_F(TreeSFormDbTest, ARefusedChoiceKeepsTheFormOpen)
{
    form->SetOnChoose([](QChar &, TDataSet *, bool &CanChoose) { CanChoose = false; });
    Expect(
        [this]
        {
            DblClickOn("Magazine proprii");
            EXPECT_EQ(form->ModalResult(), mrNone);
            // The refused row is already in Cod while the form is open; the Esc that Expect sends
            // afterwards puts it back to -1.
            EXPECT_EQ(form->Cod, 6);
            EXPECT_TRUE(form->Visible());
        });
    form->ShowSearch(anchor, 0);
    EXPECT_EQ(form->Cod, -1);
}

TEST_F(TreeSFormDbTest, TheSearchBarFindsANodeWithoutClosing)
{
    Expect(
        [this]
        {
            TFrmFindText *f = form->FindText;
            ASSERT_EQ(f->PAll->Parent(), form->PFind);
            EXPECT_TRUE(f->SearchTextMode);
            // The text is upper case and the caption is not, so the match ignores case. Neither
            // Enter in the search box nor the find button may be taken as a choice.
            h.SetText(f->Combo, "MAGAZ");
            h.Key(f->Combo, VK_RETURN);
            ASSERT_NE(form->ViewTree->Selected(), nullptr);
            EXPECT_EQ(form->ViewTree->Selected()->Text(), "Magazine proprii");
            h.Click(f->bFind);
            EXPECT_EQ(form->ModalResult(), mrNone);
            h.SetText(f->Combo, "NIMIC");
            h.Click(f->bFind);
            EXPECT_TRUE(f->PEOF->Visible());
        });
    form->ShowSearch(anchor, 0);
}

TEST_F(TreeSFormDbTest, ALongCaptionShowsTheTextExtensionWithinTheScreen)
{
    Expect(
        [this]
        {
            form->ViewTree->SetSelected(Node("Furnizori de materii prime, ambalaje si materiale auxiliare pentru "
                                             "productie"));
            ASSERT_TRUE(form->WTXT->Visible());
            EXPECT_TRUE(form->MsgLabel->Caption().endsWith("productie  "));
            EXPECT_LE(form->WTXT->Left() + form->WTXT->Width(), Screen->Width());
            form->ViewTree->SetSelected(Node("Clienti"));
            EXPECT_FALSE(form->WTXT->Visible());
        });
    form->ShowSearch(anchor, 0);
}

TEST_F(TreeSFormDbTest, TheSizeIsKeptPerTable)
{
    const int w0 = form->Width(), h0 = form->Height();
    Expect([this] { form->SetBounds(form->Left(), form->Top(), 350, 460); });
    form->ShowSearch(anchor, 0);
    // A new object has no memory of the old bounds, so 350 by 460 has to come from what was kept
    // for the table.
    delete form;
    form = NewForm();
    Expect(
        [this]
        {
            EXPECT_EQ(form->Width(), 350);
            EXPECT_EQ(form->Height(), 460);
        });
    form->ShowSearch(anchor, 0);

    delete form;
    form = NewForm();
    // No size was kept for the table text NClaseP P, so the bounds from the start return. The
    // condition leaves codes below 5, which drops Clienti externi (5) and Magazine proprii (6);
    // with code 0 asked for, the selection rests on the root.
    form->InitTree("Alta", "NClaseP P", "CODCLASEP", "CodParinte", "DEN_CLASEP", "?", "", "P.CODCLASEP < 5");
    Expect(
        [&]
        {
            EXPECT_EQ(form->Width(), w0);
            EXPECT_EQ(form->Height(), h0);
            EXPECT_EQ(Outline(), "Alege:*(Clienti(Clienti interni),Furnizori,Parteneri fara clasa parinte)");
        });
    form->ShowSearch(anchor, 0);
}

TEST_F(TreeSFormDbTest, OpensAboveAControlNearTheBottomAndRightAlignedNearTheRightEdge)
{
    const int W = Screen->Width(), H = Screen->Height();
    // The button ends 36 pixels above the bottom and 30 short of the right edge, too little room
    // for the form to drop below it with left edges aligned.
    anchor->SetBounds(W - 150, H - 60, 120, 24);
    Expect(
        [this]
        {
            const TPoint o = anchor->ClientToScreen(TPoint(0, 0));
            EXPECT_EQ(form->Top(), o.Y - form->Height());
            EXPECT_EQ(form->Left() + form->Width(), o.X + anchor->Width());
        });
    form->ShowSearch(anchor, 0);
    // The same form is shown a second time, now without a control, so its earlier place must not
    // stick.
    Expect(
        [this, W, H]
        {
            EXPECT_EQ(form->Left(), (W - form->Width()) / 2);
            EXPECT_EQ(form->Top(), (H - form->Height()) / 2);
        });
    form->ShowSearch(nullptr, 0);
}

TEST_F(TreeSFormDbTest, Look)
{
    Expect(
        [this]
        {
            String msg;
            EXPECT_TRUE(h.MatchGolden(h.Grab(form), String(TESTS_FIXTURES) + "/tree_search_form.png", &msg))
                << msg.toStdString();
        });
    form->ShowSearch(nullptr, 4);
}
} // namespace
