// Total lines of a statement: numbers as the evaluator's text, the rewritten expression and its value through
// the server's evaluator, nested and circular totals, and the emptying of circular totals at load.
#include "accounting/charts/SitFinTotaluri.h"

#include "tests/framework/data/DataFixture.h"

#include <map>
#include <optional>

using namespace sitfin;

// The expected texts are full decimal numbers. 1e20 is larger than a 64-bit integer can hold, so
// the digits cannot come from an integer conversion, and 0.00001 must not turn into 1e-05.
TEST(SitFinNumere, NumbersNeverTakeAnExponentAndUseAPoint)
{
    struct Case
    {
        double v;
        const char *text;
    } cases[] = {{0, "0"},           {250, "250"},         {-50, "-50"},
                 {1234.5, "1234.5"}, {1e20, "100000000000000000000"}, {0.00001, "0.00001"},
                 {-0.1, "-0.1"},     {12345678.91, "12345678.91"}};
    for (const Case &c : cases)
        EXPECT_EQ(NumarText(c.v), c.text) << c.text;
}

TEST(SitFinNumere, SignPairsAreMergedAfterCommasBecomePoints)
{
    // A plus next to a minus leaves a minus and two minuses make a plus. Such pairs appear when a
    // negative row value is put after an operator.
    EXPECT_EQ(NormalizeazaSemne("100+200+-50"), "100+200-50");
    EXPECT_EQ(NormalizeazaSemne("1--2"), "1+2");
    EXPECT_EQ(NormalizeazaSemne("1-+2,5"), "1-2.5");
}

TEST(SitFinCirculare, CircularTotalsAreEmptiedInRowOrderAndNamedInTheWarning)
{
    // Row 5 names itself, while 10 and 20 name each other. Going by row number, 10 is emptied
    // first, which breaks the loop, so 20 keeps its text. In row 30 the 1 is a plain row and
    // [1000] is a constant.
    std::vector<TLinieDef> l{{20, 1, "10"}, {5, 1, "5"}, {10, 1, "20"}, {1, 0, "<401>D"}, {30, 1, "1+[1000]"}};
    const std::vector<TTotalCircular> c = GolesteTotaluriCirculare(l);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].Rnd, 5);
    EXPECT_EQ(c[1].Rnd, 10);
    EXPECT_EQ(l[1].Corelatie, "");
    EXPECT_EQ(l[2].Corelatie, "");
    EXPECT_EQ(l[0].Corelatie, "10");
    EXPECT_EQ(l[4].Corelatie, "1+[1000]");
    EXPECT_EQ(MesajTotaluriCirculare(c), "Urmatoare linii de totaluri au circularitati in calcul:\r\r5 : 5\r10 : 20\r"
                                         "\rExpresiile vor fi anulate");
    // A second pass finds nothing, because the emptied expressions no longer close a loop.
    EXPECT_TRUE(GolesteTotaluriCirculare(l).empty());
}

namespace
{
class SitFinTotaluriDb : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        // GetTotal receives only the expression and the row lookup, so the open connection is put
        // in the global before a test asks for a total.
        Qlv32_MainSQLConnection = conn;
    }
    // The expression is taken by reference because GetTotal rewrites it. A row not in the map
    // gives nullopt, which is different from a row worth 0.
    double Total(String &e)
    {
        return GetTotal(e, [this](int64_t rnd) -> std::optional<TRandTotal>
                        {
                            const auto i = randuri.find(rnd);
                            if (i == randuri.end())
                                return std::nullopt;
                            return i->second;
                        });
    }
    TQlvSQLConnection *conn = nullptr;
    std::map<int64_t, TRandTotal> randuri;
};
} // namespace

TEST_F(SitFinTotaluriDb, ATotalSumsItsRowsAndShowsTheTextTheEvaluatorGot)
{
    randuri = {{1, {false, "", 100}}, {2, {false, "", 200}}, {3, {false, "", -50}}, {4, {false, "", 0.1}}};
    String e = "1+2+3";
    EXPECT_NEAR(Total(e), 250, 1e-9);
    EXPECT_EQ(e, "100+200-50");
    // Row 99 does not exist, so its place stays empty; "100+" cannot be evaluated and the total is
    // 0.
    e = "1+99";
    EXPECT_EQ(Total(e), 0);
    EXPECT_EQ(e, "100+");
    // 100*(200-1000)/0.1 gives -800000. The 0.1 of row 4 also shows that fractions reach the
    // evaluator with a point.
    e = "1*(2-[1000])/4";
    EXPECT_NEAR(Total(e), -800000, 1e-6);
    // An operand that is not a number leaves the text as it was, so even row 1 is not replaced.
    e = "1+x";
    EXPECT_EQ(Total(e), 0);
    EXPECT_EQ(e, "1+x");
}

TEST_F(SitFinTotaluriDb, ANestedTotalIsComputedFromItsExpressionAndACycleCountsZero)
{
    // Row 10 is a total, so its stored 999 is ignored and 1+2 is computed again: 300-1000 is -700.
    randuri = {{1, {false, "", 100}}, {2, {false, "", 200}}, {10, {true, "1+2", 999}}, {20, {true, "10-[1000]", 0}}};
    String e = "10-[1000]";
    EXPECT_NEAR(Total(e), -700, 1e-9);
    EXPECT_EQ(e, "300-1000");
    // Rows 30 and 40 lead to each other. Going 30, 40 and back to 30, the repeated row counts 0,
    // so only the 100 of row 1 remains.
    randuri[30] = {true, "1+40", 0};
    randuri[40] = {true, "30", 0};
    e = "30";
    EXPECT_NEAR(Total(e), 100, 1e-9);
}
