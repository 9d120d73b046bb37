// The SQL editor and its completion list, driven by keys as a user types.
#include "platform/testing/Harness.h"
#include "platform/vcl/SqlEdit.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {
// Types into an SQL editor and checks when its completion list opens, what it offers and what it
// writes back. SetUp joins the two with SetEditor and gives the list an OnExecute handler that
// chooses items from the text before the word being typed. The list opens by Ctrl+Space or, after
// a delay, by a trigger character; typing then narrows it, and Enter or Tab puts in the chosen
// item. Both controls belong to the form, and inputs and keys record what the handlers received.
struct SqlFixture : ::testing::Test
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f{NewForm<TForm>(nullptr)};
    TSqlEdit* e = nullptr;
    TCompletionProposal* p = nullptr;
    std::vector<String> inputs;   // CurrentInput of every OnExecute
    std::vector<String> keys;     // OnKeyDown of the editor
    void SetUp() override
    {
        f->SetBounds(0, 0, 500, 300);
        e = new TSqlEdit(f.get());
        e->SetParent(f.get());
        e->SetBounds(0, 0, 400, 200);
        e->OnKeyDown = [this](TObject*, std::uint16_t& k, TShiftState) { keys.push_back(QString::number(k)); };
        p = new TCompletionProposal(f.get());
        p->SetEditor(e);
        p->SetTriggerChars(QStringLiteral("/?."));
        p->InsertList()->SetCommaText(QStringLiteral("SELECT,FROM,WHERE,ORDER,GROUP"));
        // tables after FROM, columns after a dot, else the SQL words
        p->OnExecute = [this](TCompletionKind, TObject*, String& input, int&, int&, bool&) {
            inputs.push_back(input);
            // The word being typed is cut off before looking back. In "select a.de" with the
            // cursor at 11 and the input "de", the first 9 characters remain, "select a.", and the
            // dot selects the columns. Trimming lets "from " with its blank still end in FROM.
            const String before = e->Text().left(e->SelStart() - int(input.size())).trimmed().toUpper();
            if (before.endsWith(QLatin1String("FROM")))
                p->ItemList()->SetCommaText(QStringLiteral("ARTICOLE,ARHIVA,CLIENTI"));
            else if (before.endsWith(u'.'))
                p->ItemList()->SetCommaText(QStringLiteral("CODOBIECT,DENUMIRE,PRET"));
            else
                p->ItemList()->Assign(p->InsertList());
        };
        f->Show();
        e->SetFocus();
    }
};
}

TEST_F(SqlFixture, ShortCutOffersTablesNarrowsAsYouTypeAndEnterCompletes)
{
    h.Type(e, QStringLiteral("select * from "));
    // The cursor stands after a blank, so there is no word yet and the handler receives an empty
    // input.
    h.Key(e, VK_SPACE, {ssCtrl});
    ASSERT_TRUE(p->Active());
    EXPECT_EQ(inputs, (std::vector<String>{""}));
    EXPECT_EQ(p->Shown(), (std::vector<String>{"ARTICOLE", "ARHIVA", "CLIENTI"}));
    EXPECT_TRUE(p->Popup()->Visible());
    EXPECT_EQ(e->Text(), QStringLiteral("select * from "));   // the short cut typed nothing
    h.Type(e, QStringLiteral("ar"));
    // Matching is by the start of the name and ignores case: "ar" keeps two tables and drops
    // CLIENTI.
    EXPECT_EQ(p->Shown(), (std::vector<String>{"ARTICOLE", "ARHIVA"}));
    // Typing has filled the record, so it is emptied to show that Down and Enter do not reach the
    // editor's handler while the list is open.
    keys.clear();
    h.Key(e, VK_DOWN);
    EXPECT_EQ(p->ItemIndex(), 1);
    h.Key(e, VK_RETURN);
    EXPECT_FALSE(p->Active());
    EXPECT_FALSE(p->Popup()->Visible());
    // The chosen name replaces the typed "ar" instead of being added after it.
    EXPECT_EQ(e->Text(), QStringLiteral("select * from ARHIVA"));
    EXPECT_TRUE(keys.empty());   // the list kept the keys it used
    h.Key(e, VK_RETURN);         // closed: Enter is the editor's again
    EXPECT_EQ(e->Lines()->Count(), 2);
    EXPECT_EQ(keys, (std::vector<String>{"13"}));
}

TEST_F(SqlFixture, TriggerCharacterOpensAfterTheDelayAndEscapeOrAnEndCharacterCloses)
{
    h.Type(e, QStringLiteral("select a."));
    // The two steps pin the delay down: still closed at 99, open at 100.
    h.Advance(99);
    EXPECT_FALSE(p->Active());
    h.Advance(1);
    ASSERT_TRUE(p->Active());
    EXPECT_EQ(p->Shown(), (std::vector<String>{"CODOBIECT", "DENUMIRE", "PRET"}));
    h.Type(e, QStringLiteral("de"));
    EXPECT_EQ(p->Shown(), (std::vector<String>{"DENUMIRE"}));
    h.Key(e, VK_ESCAPE);
    EXPECT_FALSE(p->Active());
    // Escape gives up the list but keeps what was typed while it was open.
    EXPECT_EQ(e->Text(), QStringLiteral("select a.de"));

    // a blank ends the word and closes the list; Tab also completes
    h.Key(e, VK_SPACE, {ssCtrl});
    ASSERT_TRUE(p->Active());
    h.Type(e, QStringLiteral(" "));
    EXPECT_FALSE(p->Active());
    h.Key(e, VK_SPACE, {ssCtrl});
    // After the blank the text before the cursor ends in neither FROM nor a dot, so the SQL words
    // are offered.
    EXPECT_EQ(p->Shown(), (std::vector<String>{"SELECT", "FROM", "WHERE", "ORDER", "GROUP"}));
    h.Type(e, QStringLiteral("wh"));
    h.Key(e, VK_TAB);
    EXPECT_EQ(e->Text(), QStringLiteral("select a.de WHERE"));
}

TEST_F(SqlFixture, DetachedOrRefusedCompletionNeverOpens)
{
    // Clearing the last argument refuses the list, for the trigger character as well as for the
    // short cut.
    p->OnExecute = [](TCompletionKind, TObject*, String&, int&, int&, bool& can) { can = false; };
    h.Type(e, QStringLiteral("x."));
    h.Advance(200);
    EXPECT_FALSE(p->Active());
    h.Key(e, VK_SPACE, {ssCtrl});
    EXPECT_FALSE(p->Active());

    int runs = 0;
    p->OnExecute = [&](TCompletionKind, TObject*, String&, int&, int&, bool&) { ++runs; };
    // Once detached, neither way of opening may even run the handler, so the count stays at 0.
    p->SetEditor(nullptr);
    h.Key(e, VK_SPACE, {ssCtrl});
    h.Type(e, QStringLiteral("."));
    h.Advance(200);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(p->Execute());
    // an editor freed before its list leaves the list detached
    p->SetEditor(e);
    // The editor is deleted here ahead of its form. The list has to drop its pointer to it, so
    // that the later Execute returns false and does not touch a freed editor.
    delete e;
    EXPECT_EQ(p->Editor(), nullptr);
    EXPECT_FALSE(p->Execute());
}

TEST_F(SqlFixture, KeyWordsAreHighlightedUnlessHighlightingIsOff)
{
    e->SetText(QStringLiteral("SELECT 1"));
    e->SetSelStart(0);
    auto blue = [&] {
        const QImage img = h.Grab(e);
        int n = 0;
        // Counts pixels of exactly the key word colour in the area of the first line. TColor holds
        // blue in its high byte, so 0xA00000 is a dark blue; blended edge pixels of other shades
        // are not counted.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 200; ++x)
                n += h.Pixel(img, x, y) == TColor(0xA00000);
        return n;
    };
    EXPECT_GT(blue(), 0);
    e->SetHighlight(false);
    // The text is unchanged, so the blue seen before came from highlighting and not from the frame
    // or the cursor.
    EXPECT_EQ(blue(), 0);
    // a word is a key word in any case; a quoted one is a text
    e->SetHighlight(true);
    e->SetText(QStringLiteral("'select'"));
    EXPECT_EQ(blue(), 0);
    e->SetText(QStringLiteral("from"));
    EXPECT_GT(blue(), 0);
}
