/*
 * Feeds marked-up captions to two label classes and checks the words, fonts, shortcuts, sizes and
 * blinking that result. TQlvActiveLabel parses into rows of words, which Layout flattens into one
 * string for comparison; TQlvFmtLabel has its own dialect and is mostly tested through the static
 * ParseCaption, which needs a font but no form. LabelTest::Parsed stores a new form in the fixture
 * on each call, so a test that parses twice must delete the first form in between. Tests of size,
 * place and blinking also show the form and grab it so that it paints.
 */
#include "framework/controls/QlvLabels.h"

#include "framework/controls/QlvColorsShared.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QImage>
#include <QStringList>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

// Row texts of a parsed layout, words joined with "|", rows with "/"
String Layout(const TQlv_MultiLine* t)
{
    QStringList rows;
    // A null layout has no rows and gives an empty string.
    for (int i = 0; t && i < t->Count(); ++i) {
        QStringList w;
        for (int j = 0; j < t->GetRow(i)->Count(); ++j)
            w << t->GetRow(i)->GetWord(j)->Word();
        rows << w.join("|");
    }
    return rows.join("/");
}

struct LabelTest : ::testing::Test
{
    // The form owns the label, so deleting the form also ends the label and its parsed words. The
    // caller must not use pointers from an earlier call after that.
    TQlvActiveLabel* Parsed(const String& caption)
    {
        form = NewForm<TForm>(nullptr);
        auto* l = new TQlvActiveLabel(form);
        l->SetParent(form);
        l->SetIsFormated(true);
        l->SetCaption(caption);
        l->ParseLabel();
        return l;
    }
    void TearDown() override { delete form; }
    TForm* form = nullptr;
};

TEST_F(LabelTest, CaptionMarkupSplitsIntoWordsAndRows)
{
    struct Case { const char* caption; const char* layout; };
    // A markup character that closes the caption is plain text, and a backslash makes the next "$"
    // or backslash literal. A carriage return opens a row that begins with a word holding one
    // space, so "a\rb" reads "a/ |b"; a line feed after it stays in the text.
    const Case cases[] = {
        {"plain", "plain"},
        {"a&", "a&"}, {"a$", "a$"}, {"a%", "a%"}, {"a@", "a@"}, {"a^", "a^"}, {"a~", "a~"}, {"a\r", "a\r"},
        {"one$1two", "one|two"},
        {"x\\$1y", "x$1y"},
        {"x\\\\y", "x\\y"},
        {"end\\", "end"},
        {"a\rb", "a/ |b"},
        {"\rb", " / |b"},
        {"a\r\nb", "a/ |\nb"},
        {"@49red", "red"},
        {"^xbig", "xbig"},
        {"%sh%no", "sh|no"},
    };
    for (const Case& c : cases) {
        TQlvActiveLabel* l = Parsed(QString::fromUtf8(c.caption));
        EXPECT_EQ(Layout(l->Text()), QString::fromUtf8(c.layout)) << c.caption;
        delete form;
        // Cleared so that TearDown does not delete the same form again.
        form = nullptr;
    }
}

TEST_F(LabelTest, StylesColoursAndSizes)
{
    // Seven codes split the caption into eight words, since even "^" before a letter opens a new
    // one. "$1" gives bold, "$2" after it bold and italic, and "$5" goes back to plain.
    TQlvActiveLabel* l = Parsed("a$1b$2c$5d@2e@xf^12g^h");
    const TQlv_Row* r = l->Text()->GetRow(0);
    ASSERT_EQ(r->Count(), 8);
    EXPECT_EQ(r->GetWord(1)->Font().Style(), TFontStyles{fsBold});
    EXPECT_EQ(r->GetWord(2)->Font().Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(r->GetWord(3)->Font().Style(), TFontStyles{});
    EXPECT_EQ(r->GetWord(4)->Font().Color(), TColor(MColors[2].Value));
    EXPECT_EQ(r->GetWord(5)->Font().Color(), TColor(MColors[0].Value)); // "@" without digits = entry 0
    EXPECT_EQ(r->GetWord(6)->Font().Size(), 12);
    EXPECT_EQ(r->GetWord(7)->Word(), "h"); // "^" before a letter is dropped and changes nothing
    EXPECT_EQ(r->GetWord(7)->Font().Size(), 12);

    // Ends l and r too, so both are out of use until l is set again.
    delete form;
    l = Parsed("@2a@49b"); // past the colour table: the colour stays
    EXPECT_EQ(l->Text()->GetRow(0)->GetWord(1)->Font().Color(), TColor(MColors[2].Value));
}

TEST_F(LabelTest, AcceleratorMarksTheWordAfterTheAmpersandOnAnyRow)
{
    TQlvActiveLabel* l = Parsed("x &File");
    EXPECT_EQ(l->ShortcutLine(), 0);
    // The ampersand opens a new word and is not part of its text: "x &File" has "File" as word 1
    // of row 0.
    EXPECT_EQ(l->ShortcutColumn(), 1);
    EXPECT_EQ(l->Text()->GetRow(0)->GetWord(1)->Word(), "File");
    delete form;
    l = Parsed("first\r&Second");
    EXPECT_EQ(l->ShortcutLine(), 1);
    // Rows after the first begin with a space word, so the column is taken from the label and not
    // assumed to be 0.
    EXPECT_EQ(l->Text()->GetRow(1)->GetWord(l->ShortcutColumn())->Word(), "Second");
}

TEST_F(LabelTest, AcceleratorKeyFocusesTheFocusControl)
{
    TQlvActiveLabel* l = Parsed("$1x\r&Nume");
    auto* e = new TEdit(form);
    e->SetParent(form);
    e->SetTop(40);
    auto* other = new TEdit(form);
    other->SetParent(form);
    other->SetTop(80);
    l->SetFocusControl(e);
    form->Show();
    // The focus is moved away from e, so that e can gain it only through the label.
    other->SetFocus();
    EXPECT_EQ(l->Perform(CM_DIALOGCHAR, WPARAM(u'x'), 0), 0); // not the accelerator
    EXPECT_FALSE(e->Focused());
    // The key matches "N" whatever its case, and a result other than 0 says that the label used
    // it.
    EXPECT_NE(l->Perform(CM_DIALOGCHAR, WPARAM(u'n'), 0), 0);
    EXPECT_TRUE(e->Focused());
}

TEST_F(LabelTest, RowsAfterTheFirstStartWithASpaceInTheCurrentFont)
{
    TQlvActiveLabel* l = Parsed("$1a\rb");
    const TQlv_Word* lead = l->Text()->GetRow(1)->GetWord(0);
    EXPECT_EQ(lead->Word(), " ");
    // The style set by "$1" in the first row carries over the row break, even to the added space.
    EXPECT_TRUE(lead->Font().Style().Contains(fsBold));
    EXPECT_FALSE(lead->IsShadow());
}

TEST_F(LabelTest, MeasuresAndNeverShrinks)
{
    TQlvActiveLabel* l = Parsed("a much longer caption\rsecond row");
    const TQlv_MultiLine* t = l->Text();
    EXPECT_GT(t->Width(), 0);
    EXPECT_EQ(t->GetRow(0)->GetWord(0)->PozX(), 0);
    form->Show();
    Harness h;
    h.ProcessMessages();
    h.Grab(form);
    // The size is noted after painting; the one-letter caption set next must not make the label
    // smaller.
    const int w = l->Width(), ht = l->Height();
    EXPECT_GE(w, t->Width());
    l->SetCaption("a");
    h.Grab(form);
    EXPECT_EQ(l->Width(), w);
    EXPECT_EQ(l->Height(), ht);
}

TEST_F(LabelTest, BlinkingWordsVanishAndReturn)
{
    TQlvActiveLabel* l = Parsed("~blink~ steady");
    l->SetColor(clWhite);
    l->Font()->SetColor(clBlack);
    form->Show();
    Harness h;
    h.Grab(form);
    ASSERT_EQ(l->BlinkingList().size(), 1u);
    // Before this call the word is listed but does not blink.
    l->SetBlinkingEnabled(true);
    h.Grab(form);
    EXPECT_EQ(l->BlinkingList().size(), 1u); // each once, however often it repaints
    EXPECT_TRUE(l->BlinkingState());
    h.Advance(400);
    EXPECT_FALSE(l->BlinkingState());
    h.Advance(400);
    EXPECT_TRUE(l->BlinkingState());

    // Repaints more often than the interval must not hold the blink back
    for (int i = 0; i < 4; ++i) {
        h.Advance(150);
        l->Repaint();
        h.Grab(form);
    }
    // The state was true before the loop. Four steps of 150 ms make 600, enough for one tick at
    // 400. If each repaint restarted the timer, no tick would come and the state would still be
    // true.
    EXPECT_FALSE(l->BlinkingState()) << "one tick in 600 ms";
}

TEST(FmtLabelTest, StreamableByClassName)
{
    // Form streaming creates components by class name, so an unregistered class could not be
    // loaded from a form file.
    EXPECT_TRUE(IsClassRegistered("TQlvFmtLabel"));
}

TEST(FmtLabelTest, OwnDialect)
{
    TFont f;
    struct Case { const char* caption; const char* text; };
    const Case cases[] = {
        {"ab@1", "ab1"},      // an at sign and one final digit: the digit is text
        {"\\a", "\\a"},       // backslash before a letter shows both
        {"\\$x", "$x"},
        {"a\\", "a"},
        {"a$b", "ab"},        // no digits: nothing changes
    };
    for (const Case& c : cases) {
        // The texts are joined, so these cases check what remains of the caption and not where it
        // is split.
        auto rows = TQlvFmtLabel::ParseCaption(c.caption, f);
        QString all;
        for (auto& r : rows)
            for (auto& w : r)
                all += w.Text;
        EXPECT_EQ(all, QString(c.text)) << c.caption;
    }
    // Here "&14" sets the size, where the active label uses "^" for sizes and "&" for the
    // accelerator.
    auto rows = TQlvFmtLabel::ParseCaption("a$2b@9c&14d\re", f);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 4u);
    EXPECT_EQ(rows[0][1].Font.Style(), TFontStyles{fsBold});
    EXPECT_EQ(rows[0][2].Font.Color(), clRed);
    EXPECT_EQ(rows[0][3].Font.Size(), 14);
    // Unlike the active label, this dialect adds no space at the start of a later row.
    EXPECT_EQ(rows[1][0].Text, "e");
    auto same = TQlvFmtLabel::ParseCaption("@99x", f);
    // A colour number past the table leaves the colour of the font passed in.
    EXPECT_EQ(same[0].back().Font.Color(), f.Color());
}

TEST(FmtLabelTest, RightAlignedSitsTwoPixelsInside)
{
    auto* form = NewForm<TForm>(nullptr);
    form->SetBounds(0, 0, 300, 100);
    auto* l = new TQlvFmtLabel(form);
    l->SetParent(form);
    l->SetAlign(alMRight);
    l->SetCaption("info");
    form->Show();
    Harness h;
    h.Grab(form);
    // With a right alignment, the label's right edge stops 2 pixels short of the client area.
    EXPECT_EQ(l->Left() + l->Width(), form->ClientWidth() - 2);
    EXPECT_EQ(l->ShadowColor(), clBtnShadow);
    delete form;
}
} // namespace
