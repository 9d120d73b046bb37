// The rich edit: formatting written line by line, the lines keeping it, search, typing through the layer.
#include "platform/testing/Harness.h"
#include "platform/vcl/RichEdit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Exercises a rich edit on a shown form: text is added and formatted through the selection,
// searched, scrolled by messages and typed into. SetUp builds the form and the edit for each test,
// and the form owns the edit. Formatting applies to the selected range, so Write adds a line,
// selects it and then sets its attributes. Positions are counted in characters with a line break
// as one, and the tests depend on that when they step from line to line.
struct RichFixture : ::testing::Test
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f{NewForm<TForm>(nullptr)};
    TRichEdit* r = nullptr;
    void SetUp() override
    {
        f->SetBounds(0, 0, 400, 300);
        r = new TRichEdit(f.get());
        r->SetName(QStringLiteral("InfoText"));
        r->SetParent(f.get());
        r->SetBounds(0, 0, 300, 120);
        f->Show();
    }
    // Appends a line and formats exactly its text, as a panel writer does; returns the next position
    int Write(int pos, const String& text, TColor color, int size, TFontStyles style, int indent, bool bullet)
    {
        // The line has to exist before it can be selected, and the selection must be in place
        // before the attributes are set, because they act on the selected text.
        r->Lines()->Add(text);
        r->SetSelStart(pos);
        r->SetSelLength(int(text.size()));
        r->SelAttributes()->SetColor(color);
        r->SelAttributes()->SetSize(size);
        r->SelAttributes()->SetStyle(style);
        r->Paragraph()->SetLeftIndent(indent);
        r->Paragraph()->SetNumbering(bullet ? nsBullet : nsNone);
        // The extra 1 is the line break: "Stoc curent" has 11 characters, so a line written at 0
        // is followed by one at 12.
        return pos + int(text.size()) + 1;
    }
};
}

TEST_F(RichFixture, LinesFormattedOneByOneKeepTheirOwnAttributes)
{
    r->SetReadOnly(true);
    r->SetWordWrap(false);
    r->SetScrollBars(ssBoth);
    r->Clear();
    // Set while the text is empty, the tab stop must carry over to the lines added later. The
    // indent and bullet set here are overridden line by line in Write.
    r->Paragraph()->SetTabCount(1);
    r->Paragraph()->SetTab(0, 100);
    r->Paragraph()->SetLeftIndent(10);
    r->Paragraph()->SetNumbering(nsBullet);
    int pos = 0;
    pos = Write(pos, QStringLiteral("Stoc curent"), clWhite, 8, {fsBold}, 0, false);
    pos = Write(pos, QStringLiteral("Gestiunea 1:\t  12,00 buc"), clNavy, 8, {fsBold}, 10, false);
    pos = Write(pos, QStringLiteral(" 1 kg Zahar <=> 2,00 buc"), clBlack, 9, {fsBold, fsUnderline}, 0, true);
    // The lines have 11, 24 and 24 characters. With two breaks the text is 61 long, while Write
    // has counted a break after the last line too and returns 62.
    EXPECT_EQ(pos, r->GetTextLen() + 1);
    ASSERT_EQ(r->Lines()->Count(), 3);
    EXPECT_EQ(r->Lines()->Get(1), QStringLiteral("Gestiunea 1:\t  12,00 buc"));

    struct Want { int line; TColor color; int size; TFontStyles style; int indent; TNumberingStyle bullet; };
    const Want wants[] = {
        {0, clWhite, 8, {fsBold}, 0, nsNone},
        {1, clNavy, 8, {fsBold}, 10, nsNone},
        {2, clBlack, 9, {fsBold, fsUnderline}, 0, nsBullet},
    };
    int start = 0;
    for (const Want& w : wants) {
        SCOPED_TRACE(w.line);
        const String line = r->Lines()->Get(w.line);
        // The lines are read back from the first after all three are written, so formatting that
        // spilled over from a later line would show here.
        r->SetSelStart(start);
        r->SetSelLength(int(line.size()));
        EXPECT_EQ(r->SelText(), line);
        EXPECT_EQ(r->SelAttributes()->Color(), w.color);
        EXPECT_EQ(r->SelAttributes()->Size(), w.size);
        EXPECT_EQ(r->SelAttributes()->Style(), w.style);
        EXPECT_EQ(r->Paragraph()->LeftIndent(), w.indent);
        EXPECT_EQ(r->Paragraph()->Numbering(), w.bullet);
        EXPECT_EQ(r->Paragraph()->TabCount(), 1);
        EXPECT_EQ(r->Paragraph()->Tab(0), 100);
        start += int(line.size()) + 1;
    }
    // With one tab stop, index 0 is the only valid one.
    EXPECT_THROW(r->Paragraph()->Tab(1), EListError);

    // adding and removing lines leaves the others as they were
    r->Lines()->Insert(0, QStringLiteral("Sus"));
    // After the insert there are four lines, so index 3 is the bulleted line. "Sus" and its break
    // take positions 0 to 3, which puts the old first line at 4, still in white.
    r->Lines()->Delete(3);
    ASSERT_EQ(r->Lines()->Count(), 3);
    r->SetSelStart(4);
    r->SetSelLength(3);
    EXPECT_EQ(r->SelText(), QStringLiteral("Sto"));
    EXPECT_EQ(r->SelAttributes()->Color(), clWhite);
    // Both ends of the range are checked: 3 is one past the last line and -1 lies before the
    // first.
    EXPECT_THROW(r->Lines()->Get(3), EStringListError);
    EXPECT_THROW(r->Lines()->Delete(-1), EStringListError);
}

TEST_F(RichFixture, ScrollCaretMessageBringsTheCaretIntoView)
{
    r->SetReadOnly(true);
    r->SetWordWrap(false);
    r->SetScrollBars(ssBoth);
    r->Lines()->BeginUpdate();
    for (int i = 0; i < 60; ++i)
        r->Lines()->Add(QStringLiteral("Linia %1").arg(i));
    r->Lines()->EndUpdate();
    r->SetSelStart(r->GetTextLen());
    r->Perform(EM_SCROLLCARET);
    h.ProcessMessages();
    EXPECT_GT(r->Perform(EM_GETFIRSTVISIBLELINE), 40);
    // posted, as the panel writer does after putting the caret back at the start
    r->SetSelStart(0);
    // The posted message waits in the queue until ProcessMessages delivers it, so the view is
    // checked after that call.
    PostMessage(r->Handle(), EM_SCROLLCARET, 0, 0);
    h.ProcessMessages();
    EXPECT_EQ(r->Perform(EM_GETFIRSTVISIBLELINE), 0);
    EXPECT_EQ(r->CaretPos(), TPoint(0, 0));
}

TEST_F(RichFixture, FindTextHonoursCaseWordsAndTheRange)
{
    // A line break counts as one position although it is written as two characters: the lines
    // start at 0, 11 and 28.
    r->SetText(QStringLiteral("Stoc total\r\nstocuri nesosite\r\nSTOC rezervat"));
    struct Case { const char* what; int start, length; TSearchTypes opt; int want; };
    // A length of -1 searches to the end. Starting at 1 skips the first "Stoc", and whole-word
    // search also passes over "stocuri" at 11 and finds 28. With a length of 20 the range ends at
    // 21, before that word, so the result is -1, as it is for an empty search text.
    const Case cases[] = {
        {"stoc", 0, -1, {}, 0},
        {"stoc", 1, -1, {}, 11},
        {"stoc", 1, -1, {stMatchCase}, 11},
        {"STOC", 0, -1, {stMatchCase}, 28},
        {"stoc", 1, -1, {stWholeWord}, 28},
        {"stoc", 1, 20, {stWholeWord}, -1},
        {"lipsa", 0, -1, {}, -1},
        {"", 0, -1, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(r->FindText(QString::fromLatin1(c.what), c.start, c.length, c.opt), c.want);
    }
    // a found position selects the text it found
    r->SetSelStart(28);
    r->SetSelLength(4);
    EXPECT_EQ(r->SelText(), QStringLiteral("STOC"));
}

TEST_F(RichFixture, TypingRunsTheKeyEventsInOrderAndReadOnlyKeepsTheText)
{
    std::vector<String> events;
    r->OnKeyDown = [&](TObject*, std::uint16_t& k, TShiftState) { events.push_back(QStringLiteral("down %1").arg(k)); };
    r->OnKeyPress = [&](TObject*, char16_t& k) {
        events.push_back(QStringLiteral("press %1").arg(QChar(k)));
        if (k == u'x') k = 0;   // a handler may swallow a character
    };
    r->OnChange = [&](TObject*) { events.push_back(QStringLiteral("change")); };
    r->OnKeyUp = [&](TObject*, std::uint16_t& k, TShiftState) { events.push_back(QStringLiteral("up %1").arg(k)); };
    r->SetFocus();
    h.Type(r, QStringLiteral("ax"));
    EXPECT_EQ(r->Text(), QStringLiteral("a"));
    // Key codes name the key and not the character, so "a" gives 65. The swallowed "x" still has
    // its down, press and up, but no change, since nothing was inserted.
    const std::vector<String> want = {"down 65", "press a", "change", "up 65", "down 88", "press x", "up 88"};
    EXPECT_EQ(events, want);
    EXPECT_TRUE(r->Modified());

    events.clear();
    r->SetReadOnly(true);
    h.Type(r, QStringLiteral("b"));
    EXPECT_EQ(r->Text(), QStringLiteral("a"));
    // Read-only blocks the edit and not the keys: the handlers run as before, without a change
    // event.
    EXPECT_EQ(events, (std::vector<String>{"down 66", "press b", "up 66"}));
}
