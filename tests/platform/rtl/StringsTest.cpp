// 1-based text routines: positions out of range clamp, never raise.
#include "Printing.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <gtest/gtest.h>

TEST(Strings, PosAndPosExAreOneBasedAndZeroWhenAbsent)
{
    struct Case { const char* sub; const char* s; int offset; int expected; };
    // The result counts from the start of s, not from the offset: in "a|b|c" a search from 3 skips
    // the bar at 2 and returns 4. An empty sub, an offset of 0 and an offset past the end all give
    // 0.
    const Case cases[] = {
        {"|", "ORA-20999: a|b|c", 1, 13}, {"|", "abc", 1, 0}, {"", "abc", 1, 0}, {"abc", "abc", 1, 1},
        {"|", "a|b|c", 3, 4}, {"|", "a|b|c", 0, 0}, {"|", "a|b|c", 6, 0}, {"c", "abc", 3, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PosEx(c.sub, c.s, c.offset), c.expected) << c.sub << " in " << c.s << " from " << c.offset;
    // The first match wins: "TMP_" also occurs at 7, but 3 is returned.
    EXPECT_EQ(Pos("TMP_", "X_TMP_TMP_"), 3);
}

TEST(Strings, CopyClampsIndexAndCount)
{
    struct Case { int index; int count; const char* expected; };
    // An index below 1 becomes 1 while the count stays whole, so (-5, 2) still gives two
    // characters, "ab". The largest count must be limited by the length that remains: adding it to
    // the index in 32 bits would overflow.
    const Case cases[] = {
        {1, 3, "abc"}, {0, 3, "abc"}, {-5, 2, "ab"}, {4, 100, "def"}, {6, 1, "f"},
        {7, 1, ""}, {3, 0, ""}, {3, -1, ""}, {1, 0x7fffffff, "abcdef"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Copy("abcdef", c.index, c.count), String(c.expected)) << c.index << "," << c.count;
}

TEST(Strings, DeleteAndInsertClampLikeTheOriginal)
{
    struct Case { int index; int count; const char* expected; };
    // Delete does not move an index of 0 up to 1 as Copy does: (0, 2) leaves the text alone. An
    // index past the end also changes nothing, and a count that is too large cuts through to the
    // end.
    const Case cases[] = {
        {1, 2, "cdef"}, {5, 100, "abcd"}, {0, 2, "abcdef"}, {7, 1, "abcdef"}, {3, 0, "abcdef"}, {6, 1, "abcde"},
    };
    for (const Case& c : cases) {
        String s = "abcdef";
        Delete(s, c.index, c.count);
        EXPECT_EQ(s, String(c.expected)) << c.index << "," << c.count;
    }
    // the message clean-up idiom: delete through the bar and what follows the next one
    String msg = "ORA-20999: |Stoc insuficient|ORA-06512";
    // The first bar is at 12, so deleting 12 characters from 1 leaves "Stoc
    // insuficient|ORA-06512". The second search then finds the bar at 17, and Length(msg) is a
    // count large enough to remove everything from there on.
    int p = Pos("|", msg);
    Delete(msg, 1, p);
    p = Pos("|", msg);
    // Pos gives 0 when no second bar follows, and then there is no tail to cut.
    if (p)
        Delete(msg, p, Length(msg));
    EXPECT_EQ(msg, "Stoc insuficient");

    String s = "ace";
    Insert("b", s, 2);
    // Insert moves an index of 0 to the front and one past the end to the end, where Delete would
    // do nothing. The text grows from "ace" to "abce", "Xabce" and "XabceZ".
    Insert("X", s, 0);
    Insert("Z", s, 99);
    EXPECT_EQ(s, "XabceZ");
}

TEST(Strings, TrimRemovesControlCharactersButNotNonBreakingSpace)
{
    EXPECT_EQ(Trim(String("\x01\t  a b \r\n")), "a b");
    EXPECT_EQ(Trim(QStringLiteral("\u00A0a\u00A0")), QStringLiteral("\u00A0a\u00A0"));
    EXPECT_EQ(TrimLeft("  a  "), "a  ");
    EXPECT_EQ(TrimRight("  a  "), "  a");
    EXPECT_EQ(Trim("   "), "");
}

TEST(Strings, UpperCaseIsAsciiOnlyAnsiUpperCaseIsUnicode)
{
    const String s = QStringLiteral("ștefan țară abc");
    // Only a to z change here: ș, ț and ă pass through untouched, which gives mixed results such
    // as "șTEFAN". The Ansi variant below maps them too.
    EXPECT_EQ(UpperCase(s), QStringLiteral("șTEFAN țARă ABC"));
    EXPECT_EQ(AnsiUpperCase(s), QStringLiteral("ȘTEFAN ȚARĂ ABC"));
    EXPECT_EQ(LowerCase("QLVADMIN.Ș"), QStringLiteral("qlvadmin.Ș"));
    EXPECT_TRUE(SameText("QlvAdmin", "QLVADMIN"));
    EXPECT_FALSE(SameText("QlvAdmin", "QLVADMIN "));
    // Case is folded before ordering, so c against d decides. By raw character codes 'a' (97)
    // would sort after 'A' (65) and the sign would flip.
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_EQ(CompareText("abc", "ABC"), 0);
    EXPECT_TRUE(AnsiSameText(QStringLiteral("ștefan"), QStringLiteral("ȘTEFAN")));
}

TEST(Strings, StringReplaceFlags)
{
    struct Case { const char* s; const char* from; const char* to; TReplaceFlags flags; const char* expected; };
    // Without rfReplaceAll only the first match is replaced. rfIgnoreCase affects the matching
    // alone; the replacement goes in as written. An empty search text matches nowhere, so the
    // input comes back unchanged.
    const Case cases[] = {
        {"select * from <owner>.T join <OWNER>.U", "<owner>", "FIRMA", {rfReplaceAll, rfIgnoreCase},
         "select * from FIRMA.T join FIRMA.U"},
        {"a<owner>b<OWNER>", "<owner>", "X", {rfReplaceAll}, "aXb<OWNER>"},
        {"[Drv][Phys][Drv]x", "[Drv]", "", {}, "[Phys][Drv]x"},
        {"TMP_A TMP_B", "tmp_", "", {rfIgnoreCase}, "A TMP_B"},
        // the replacement is not scanned again
        {"aa", "a", "aa", {rfReplaceAll}, "aaaa"},
        {"abc", "", "x", {rfReplaceAll}, "abc"},
        {"", "a", "x", {rfReplaceAll}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringReplace(c.s, c.from, c.to, c.flags), String(c.expected)) << c.s;
}

TEST(Strings, QuotingAndDequoting)
{
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(QuotedStr(""), "''");
    EXPECT_EQ(AnsiDequotedStr("'it''s'", u'\''), "it's");
    EXPECT_EQ(AnsiDequotedStr("plain", u'\''), "plain");
    // The inner quote is not doubled, so this is not one quoted text and it comes back whole,
    // outer quotes included.
    EXPECT_EQ(AnsiDequotedStr("'a'b'", u'\''), "'a'b'");
}

TEST(Strings, IntegerTextConversions)
{
    struct Case { const char* text; bool ok; int64_t value; };
    // Leading blanks are accepted and trailing ones are not. Both ends of the 64-bit range parse,
    // and one above the maximum is refused instead of wrapping to a negative number.
    const Case cases[] = {
        {"42", true, 42}, {"  -17", true, -17}, {"+5", true, 5}, {"$FF", true, 255}, {"0x10", true, 16},
        {"12 ", false, 0}, {"", false, 0}, {"1.5", false, 0}, {"abc", false, 0}, {"-", false, 0},
        {"9223372036854775807", true, INT64_MAX}, {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0},
    };
    for (const Case& c : cases) {
        int64_t v = 0;
        EXPECT_EQ(TryStrToInt64(c.text, v), c.ok) << c.text;
        // The value is compared only after success, so the test promises nothing about v when
        // parsing fails.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_EQ(StrToIntDef("2147483648", -1), -1); // beyond 32 bits
    // The pattern 0xFF000005 reads as -16777211, although a decimal number above 2147483647 is
    // refused. The next case needs 33 bits, so even hex fails there and the default is returned.
    EXPECT_EQ(StrToInt("$FF000005"), int(0xFF000005u)); // hex names the 32-bit pattern
    EXPECT_EQ(StrToIntDef("$1FFFFFFFF", 0), 0);
    EXPECT_EQ(StrToInt64("2147483648"), 2147483648LL);
    try {
        StrToInt("12a");
        // Without this line a call that raises nothing would pass, since the message is checked
        // only in the handler.
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'12a' is not a valid integer value");
    }
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    // The second argument is a minimum width: 255 is padded to four digits, while eight digits are
    // kept whole when two are asked for.
    EXPECT_EQ(IntToHex(0x1234ABCD, 2), "1234ABCD");
}

TEST(Strings, BooleanTextAndDelimiters)
{
    EXPECT_EQ(BoolToStr(true), "-1");
    EXPECT_EQ(BoolToStr(false, true), "False");
    EXPECT_TRUE(StrToBool("true"));
    EXPECT_TRUE(StrToBool("2"));
    // "DA" is neither a number nor a known word. The Def form answers with its default, and the
    // plain form below raises.
    EXPECT_FALSE(StrToBoolDef("DA", false));
    EXPECT_THROW(StrToBool("DA"), EConvertError);
    // Each character of the first argument is a delimiter by itself. The text has separators at 3,
    // 5 and 7, and the last position is returned.
    EXPECT_EQ(LastDelimiter("\\/", "C:\\a/b\\c.txt"), 7);
    EXPECT_EQ(LastDelimiter(".", "abc"), 0);
    // A lone CR, a lone LF and a CR LF pair each become one CR LF, so the existing pair is not
    // doubled.
    EXPECT_EQ(AdjustLineBreaks("a\rb\nc\r\nd"), "a\r\nb\r\nc\r\nd");
}
