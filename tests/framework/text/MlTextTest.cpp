/*
 * Pins down how a text template stores its text, splits it into lines and quote-delimited cells,
 * fills its format places, and how a default text is spelled out from a component name. The tests
 * set a text and then read the same template through its line, cell and count accessors, since
 * those views have to stay consistent after a write. Templates are created locally with a null
 * owner, so no state passes from one test to another. Table-driven tests print the failing input,
 * because the loop alone would not show which row broke.
 */
#include "framework/text/MlText.h"
#include "framework/text/TextModule.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace
{
// A String rather than a plain literal, so that "abc" + CRLF concatenates; two literals cannot be
// joined with +.
const String CRLF = "\r\n";

String TextAfterSet(const String& v)
{
    TmlText t(nullptr);
    t.SetText(v);
    return t.Text();
}
} // namespace

TEST(MlTextSetText, DropsOneFinalLineBreakOnly)
{
    EXPECT_EQ(TextAfterSet("abc" + CRLF), "abc");
    // One break goes and the other stays, so a blank line at the end of a text survives being set.
    EXPECT_EQ(TextAfterSet("abc" + CRLF + CRLF), "abc" + CRLF);
    EXPECT_EQ(TextAfterSet(CRLF), "");
    EXPECT_EQ(TextAfterSet("a"), "a");
    EXPECT_EQ(TextAfterSet("\r"), "\r");
    EXPECT_EQ(TextAfterSet("abc\n"), "abc\n"); // only CR LF is the layouts' line end
}

TEST(MlTextLines, LinesRowCountAndRewrite)
{
    TmlText t(nullptr);
    t.SetText("A" + CRLF + "B");
    EXPECT_EQ(t.RowCount(), 2);
    EXPECT_EQ(t.Linie(1), "B");
    t.SetLinie(0, "X");
    // Writing a line rebuilds the text with CR LF after the last line too, though SetText had
    // stored none there. The row count is still 2, as a final break starts no line.
    EXPECT_EQ(t.Text(), "X" + CRLF + "B" + CRLF);
    EXPECT_EQ(t.RowCount(), 2);

    // RowCount trims the leading break; the line accessor does not.
    t.SetText(CRLF + "A" + CRLF + "B");
    // The two views differ here: RowCount gives 2, yet valid line indexes run from 0 to 2. A loop
    // bounded by RowCount would miss "B".
    EXPECT_EQ(t.RowCount(), 2);
    EXPECT_EQ(t.Linie(0), "");
    EXPECT_EQ(t.Linie(2), "B");

    // Lone CR and lone LF break lines too; a final break starts no line.
    t.SetText("a\rb\nc");
    EXPECT_EQ(t.RowCount(), 3);
    EXPECT_EQ(t.Linie(1), "b");
    t.SetText("");
    EXPECT_EQ(t.RowCount(), 0);
    t.SetText("  \t ");
    EXPECT_EQ(t.RowCount(), 0);
}

TEST(MlTextLines, BadLineIndexRaisesListErrorAndKeepsText)
{
    TmlText t(nullptr);
    t.SetText("A" + CRLF + "B");
    EXPECT_THROW(t.Linie(5), EStringListError);
    EXPECT_THROW(t.Linie(-1), EStringListError);
    // Index 2 is the first one past the end of a two-line text, so this shows that SetLinie does
    // not append.
    EXPECT_THROW(t.SetLinie(2, "Z"), EStringListError);
    EXPECT_THROW(t.Celula(2, 0), EStringListError);
    EXPECT_THROW(t.SetCelula(7, 0, "Z"), EStringListError);
    // The text still lacks a final CR LF, which a successful write would have added, so the failed
    // writes stored nothing.
    EXPECT_EQ(t.Text(), "A" + CRLF + "B");
    TmlText empty(nullptr);
    EXPECT_THROW(empty.Linie(0), EStringListError);
}

TEST(MlTextCells, QuoteDelimitedCells)
{
    TmlText t(nullptr);
    t.SetText("'a' 'b'");
    EXPECT_EQ(t.Celula(0, 0), "a");
    EXPECT_EQ(t.Celula(0, 1), "b");
    // A missing cell reads as empty, while a missing line raises an error.
    EXPECT_EQ(t.Celula(0, 2), "");
    EXPECT_EQ(t.ColCount(), 2);
    t.SetCelula(0, 1, "xyz");
    EXPECT_EQ(t.Text(), "'a' 'xyz'" + CRLF);

    t.SetText("''");
    EXPECT_EQ(t.Celula(0, 0), "");
    // An empty cell and a missing one both read as "", so only ColCount tells them apart: ''
    // counts as one cell.
    EXPECT_EQ(t.ColCount(), 1);
    t.SetCelula(0, 0, "v");
    EXPECT_EQ(t.Text(), "'v'" + CRLF);

    t.SetText("'a' 'b"); // the last quote opens a cell that never closes
    EXPECT_EQ(t.ColCount(), 1);
    EXPECT_EQ(t.Celula(0, 1), "");

    t.SetText("'a'" + CRLF + "'b' 'c'");
    EXPECT_EQ(t.ColCount(), 1); // first line only
    EXPECT_EQ(t.Celula(1, 1), "c");

    t.SetText(R"('Extensie "Oferte"' 'Extensie "Linii oferte"')");
    EXPECT_EQ(t.Celula(0, 0), R"(Extensie "Oferte")");
    EXPECT_EQ(t.Celula(0, 1), R"(Extensie "Linii oferte")");
}

TEST(MlTextCells, WritingACellTheLineLacksChangesNothing)
{
    TmlText t(nullptr);
    t.SetText("'a' 'b");
    // The line exists but has no closed cell 1, so the write is dropped silently, and not even the
    // final CR LF is added.
    t.SetCelula(0, 1, "zz");
    EXPECT_EQ(t.Text(), "'a' 'b");
    t.SetText("''");
    t.SetCelula(0, 1, "zz");
    EXPECT_EQ(t.Text(), "''");
}

TEST(MlTextCells, PosLenOfCells)
{
    // Positions count from 1 and point just after the opening quote: in 'ab' 'c' the second cell
    // starts at 7 with length 1. Asking for cell 2 leaves the position at 7 with length 0, a line
    // without quotes gives -1, and an unclosed cell has length 0. Length 0 therefore does not
    // prove that the cell exists.
    struct Case
    {
        const char* line;
        int index, pos, len;
    } cases[] = {
        {"'ab' 'c'", 0, 2, 2}, {"'ab' 'c'", 1, 7, 1}, {"'ab' 'c'", 2, 7, 0},
        {"no quotes", 0, -1, 0}, {"''", 0, 2, 0}, {"x'y", 0, 3, 0},
    };
    for (const Case& c : cases)
    {
        int pos = 0, len = 0;
        _GetPosLenCelula(c.line, c.index, pos, len);
        EXPECT_EQ(pos, c.pos) << c.line << " cell " << c.index;
        EXPECT_EQ(len, c.len) << c.line << " cell " << c.index;
    }
}

// "#" and "##" are line breaks only for the message dialog, backquotes vanish only there: the template
// keeps them as written, and its own lines are split at real line breaks only.
TEST(MlTextMarks, HashesAndBackquotesStayInTheTemplate)
{
    struct Case
    {
        const char* text;
        int rows, cols;
        const char* line0;
        const char* cell00;
    } cases[] = {
        {"Firma blocata ! # Nu poti lucra momentan !", 1, 0, "Firma blocata ! # Nu poti lucra momentan !", ""},
        {"Contul dumneavoastra este blocat ## Contactati administratorul", 1, 0,
         "Contul dumneavoastra este blocat ## Contactati administratorul", ""},
        {"Descriere machete eronata``", 1, 0, "Descriere machete eronata``", ""},
        {"'`a`#b' 'c'", 1, 2, "'`a`#b' 'c'", "`a`#b"},
        {"#\r\n##", 2, 0, "#", ""},
    };
    for (const Case& c : cases)
    {
        TmlText t(nullptr);
        t.SetText(c.text);
        EXPECT_EQ(t.Text(), c.text);
        EXPECT_EQ(t.RowCount(), c.rows) << c.text;
        EXPECT_EQ(t.ColCount(), c.cols) << c.text;
        EXPECT_EQ(t.Linie(0), c.line0) << c.text;
        EXPECT_EQ(t.Celula(0, 0), c.cell00) << c.text;
    }
}

// A number before the colon picks the argument, counted from 0, so "%1:s-%0:s" with a and b gives
// "b-a". A negative width pads on the right: "%-5s" turns b into b and four spaces.
TEST(MlFormat, PlacesFilledInOrder)
{
    struct Case
    {
        const char* tpl;
        std::vector<String> args;
        const char* expected;
    } cases[] = {
        {"Nu gasesc contul %s !", {"401"}, "Nu gasesc contul 401 !"},
        {"Exista deja un MASTER activ:##%s(%s)", {"ion", "3"}, "Exista deja un MASTER activ:##ion(3)"},
        {"Nu pot crea directorul # %s", {"/tmp/x"}, "Nu pot crea directorul # /tmp/x"},
        {"100%% gata", {}, "100% gata"},
        {"Refaci lexiconul?", {}, "Refaci lexiconul?"},
        {"`%s` %-5s|", {"a", "b"}, "`a` b    |"},
        {"%s%s", {"%s", "x"}, "%sx"}, // an argument is never scanned again
        {"%1:s-%0:s", {"a", "b"}, "b-a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MlFormat(c.tpl, c.args), c.expected) << c.tpl;
}

// A template and its caller that disagree still give a readable message: no exception, no stray "%s".
TEST(MlFormat, MismatchGivesAClearText)
{
    // A place without an argument becomes "?", and unused arguments follow in brackets, joined by
    // "; ". With "%5:s" and one argument both happen: place 5 has nothing to show and argument 0
    // was never used, hence "? (a)".
    struct Case
    {
        const char* tpl;
        std::vector<String> args;
        const char* expected;
    } cases[] = {
        {"Sunt %s utilizatori logati", {}, "Sunt ? utilizatori logati"},
        {"Nu poti adauga pe ##%s## subunitatea: ##%s##", {"X"}, "Nu poti adauga pe ##X## subunitatea: ##?##"},
        {"Eroare", {"disc plin"}, "Eroare (disc plin)"},
        {"Eroare: %s", {"a", "b", "c"}, "Eroare: a (b; c)"},
        {"", {"a"}, "(a)"},
        {"50% din total", {}, "50% din total"},   // a lone percent is text
        {"pana la 100%", {"x"}, "pana la 100% (x)"},
        {"Total %d lei", {"abc"}, "Total abc lei"}, // an argument that does not fit its place shows as text
        {"%99999999999s|", {"a"}, "%99999999999s| (a)"}, // an absurd width is text, not a huge padding
        {"%5:s", {"a"}, "? (a)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MlFormat(c.tpl, c.args), c.expected) << c.tpl;
}

TEST(MlFormat, NumbersThroughThePlatformFormat)
{
    EXPECT_EQ(MlFormat("Au fost generate %s carnete", {TVarRec(12)}), "Au fost generate 12 carnete");
    EXPECT_EQ(MlFormat("%d din %d", {TVarRec(3), TVarRec(7)}), "3 din 7");
    EXPECT_EQ(MlFormat("%d din %d", {TVarRec(3)}), "3 din ?");
    TmlText t(nullptr);
    t.SetText("Parola expira in %s zile#Schimbati parola!");
    EXPECT_EQ(t.Format({"5"}), "Parola expira in 5 zile#Schimbati parola!");
    EXPECT_EQ(t.Format({}), "Parola expira in ? zile#Schimbati parola!");
}

// The "ml" prefix is dropped, capitals start new words, runs of digits stand apart, and a run of
// underscores becomes one space. A capital S with no small letter after it becomes %s, so
// "mlSSScutitDeTva" yields two places and then "scutit". Without the prefix the result is empty.
// The two long names have 75 and 81 characters after "ml", one on each side of the limit of 80.
TEST(TextFromName, SpellsOutTheName)
{
    struct Case
    {
        const char* name;
        const char* expected;
    } cases[] = {
        {"mlNuGasescContulS", "Nu gasesc contul %s"},
        {"mlSSScutitDeTva", "%s %s scutit de tva"},
        {"mlAlegePartener0", "Alege partener 0"},
        {"mlAccesInterzis___nuAi", "Acces interzis nu ai"},
        {"mlPret2Vanzare12x", "Pret 2 vanzare 12 x"},
        {"ml_Sa", "Sa"},
        // a name of 80 or more after "ml" ending in "q" was cut; one shorter keeps its "q"
        {"mlA" "bcdefghij" "bcdefghij" "bcdefghij" "bcdefghij" "bcdefghij" "bcdefghij" "bcdefghij" "bcdefghij" "Xq",
         "Abcdefghijbcdefghijbcdefghijbcdefghijbcdefghijbcdefghijbcdefghijbcdefghij xq"},
        {"mlA" "bcdefghij" "bcdefghij" "bcdefghij" "bcdefghij" "bcdefghij" "bcdefghij" "bcdefghij" "bcdefghij" "bcdefgXq",
         "Abcdefghijbcdefghijbcdefghijbcdefghijbcdefghijbcdefghijbcdefghijbcdefghijbcdefg x..."},
        {"mlS", "%s"},
        {"qlvStructVariabile1", ""},
        {"BazaTitle", ""},
        {"s", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFromName(c.name), c.expected) << c.name;
}
