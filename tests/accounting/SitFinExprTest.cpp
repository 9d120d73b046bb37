// The accounting expressions of statements: tokens, the three kinds of operand, the normalised form and the
// operand lists of totals, rows and columns.
#include "accounting/charts/SitFinExpr.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sitfin;

// The operators are + - * / and the two parentheses. Whatever stands between them stays in one
// token, spaces, commas and points included, so "1,5 . 2" is not split.
TEST(SitFinExpr, TokensGiveBackTheTextAndSplitAtTheSixOperatorsOnly)
{
    const std::vector<String> t = Tokeni("<4111>D+<401>C-[F.10R.5C.1]*2");
    const std::vector<String> asteptat{"<4111>D", "+", "<401>C", "-", "[F.10R.5C.1]", "*", "2"};
    EXPECT_EQ(t, asteptat);
    EXPECT_EQ(Tokeni("(1,5 . 2)/3"), (std::vector<String>{"(", "1,5 . 2", ")", "/", "3"}));
    EXPECT_TRUE(Tokeni("").empty());
}

TEST(SitFinExpr, OperandKindsAreTestedAccountFirstThenReference)
{
    // One row per operand with the answer of each test. A side letter at the end, in either case,
    // makes an account even after a reference in brackets. A reference needs F first, then one R
    // and one C in either order, with numbers and both brackets.
    struct Case
    {
        const char *op;
        bool cont, indicator;
    } cases[] = {
        {"<4111>D", true, false}, {"<4111>d", true, false}, {"<4111>c", true, false}, {"<4111>C", true, false},
        {"[F.10R.5C.1]", false, true},  {"[F.10R.5C.A]", false, false}, {"[R.5F.10C.1]", false, false},
        {"[F.10R.5]", false, false},    {"[F.10C.1R.5]", false, true},  {"[F.10R.5C.1", false, false},
        {"F.10R.5C.1]", false, false},  {"[F.10R.5C.1R.2]", false, false}, {"2", false, false}, {"", false, false},
        {"[F.10R.5C.1]d", true, false},
    };
    for (const Case &c : cases)
    {
        EXPECT_EQ(EsteCont(c.op), c.cont) << c.op;
        EXPECT_EQ(EsteIndicator(c.op), c.indicator) << c.op;
    }
}

TEST(SitFinExpr, AReferenceIsReadInTheOrderItsPiecesStand)
{
    int64_t f = 0, r = 0, c = 0;
    // Numbers are assigned by position, not by letter: the second one, 1, lands in r although C
    // stands before it.
    ASSERT_TRUE(CitesteIndicator("[F.10C.1R.5]", f, r, c));
    EXPECT_EQ(f, 10);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(c, 5);
}

// The cut goes by position without looking at the characters, so "4111 D" loses its first digit
// and gives "111", and a blank inside the marks is kept.
TEST(SitFinExpr, TheSymbolDropsTheFirstAndTheLastTwoCharacters)
{
    EXPECT_EQ(SimbolCont("<4111>D"), "4111");
    EXPECT_EQ(SimbolCont("<4111 >D"), "4111 ");
    EXPECT_EQ(SimbolCont("4111 D"), "111");
}

TEST(SitFinExpr, OnlyALoneSideLetterIsMarkedInTheNormalisedForm)
{
    EXPECT_EQ(GetExpresieProcesata("D+<5121>C"), "???D+<5121>C");
    EXPECT_EQ(GetExpresieProcesata("<401>C-c"), "<401>C-???c");
    EXPECT_EQ(GetExpresieProcesata("<4111>D+<401>C-[F.10R.5C.1]*2"), "<4111>D+<401>C-[F.10R.5C.1]*2");
}

TEST(SitFinExpr, OperandListsTrimPiecesAndKeepABlankOneEmpty)
{
    // Parentheses separate operands but are not listed themselves.
    EXPECT_EQ(Operanzi("(1 + 2)*3"), (std::vector<String>{"1", "2", "3"}));
    // The blank between the two plus signs is a token, trimmed to an empty operand rather than
    // dropped, so a caller can notice the gap.
    EXPECT_EQ(Operanzi("1+ +2"), (std::vector<String>{"1", "", "2"}));
    EXPECT_EQ(Operanzi("1+2-[100]"), (std::vector<String>{"1", "2", "[100]"}));
}

TEST(SitFinExpr, TheDisplayFormListsTheAccountsOfEachSymbol)
{
    // Stands in for the chart lookup: b1 is known in either case, B2 only in capitals, and other
    // symbols have no accounts.
    const auto conturi = [](const String &s) -> std::vector<String>
    {
        if (s.compare("b1", Qt::CaseInsensitive) == 0)
            return {"5311", "5314"};
        if (s == "B2")
            return {"401"};
        return {};
    };
    // The side letter after the symbol is repeated on each account, and the parentheses keep the
    // sum together under the operator around it.
    EXPECT_EQ(Transforma("<B1>D-<B2>C", conturi), "(5311D+5314D)-(401C)");
    EXPECT_EQ(Transforma("<b1>d*2+[F.1R.1C.1]", conturi), "(5311d+5314d)*2+[F.1R.1C.1]");
    // A symbol without accounts leaves an empty pair of parentheses in the text.
    EXPECT_EQ(Transforma("<X>D+1", conturi), "()+1");
}
