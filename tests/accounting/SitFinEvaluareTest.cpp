// A statement cell from its expression against the sandbox: account operands by side and column setting,
// references to cells of stored statements (their totals included), and references that come back into a cell
// being computed.
#include "accounting/charts/SitFinEvaluare.h"

#include "tests/framework/data/DataFixture.h"

#include <vector>

using namespace sitfin;

namespace
{
// Holds four small stored statements. Their keys are ten times their codes, 120 for '12', so a
// result shows whether a code or a key was used: expressions name the code, while the circular
// reference note names the key.
class SitFinEvaluareDb : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        conn->ExecSQL("INSERT INTO sitfin (codsitfin, codf, denumire) VALUES (120, '12', 'a'), (130, '13', 'b'), "
                      "(140, '14', 'c'), (150, '15', 'd')");
        // Columns '4' and '5' of statement 120 differ in CONTA, 0 against 2, which lets the same
        // line give two values.
        conn->ExecSQL("INSERT INTO sitfincol (codcoloana, codsitfin, nrcol, tipcol, identificatorcol, conta) VALUES "
                      "(121, 120, 4, 3, '4', 0), (122, 120, 5, 3, '5', 2), (131, 130, 1, 3, '1', 0), "
                      "(141, 140, 1, 3, '1', 0), (151, 150, 1, 3, '1', 0)");
        // Row 6 of statement 120 is a total of row 3 taken twice; 130 refers to its own cell, and
        // 140 and 150 refer to each other.
        conn->ExecSQL("INSERT INTO sitfinlin (codsitfinlin, codsitfin, rnd, total, corelatie) VALUES "
                      "(123, 120, 3, 0, '<401>D*2'), (124, 120, 6, 1, '3+3'), "
                      "(132, 130, 1, 0, '[F.13R.1C.1]+5'), "
                      "(142, 140, 1, 0, '[F.15R.1C.1]+1'), (152, 150, 1, 0, '[F.14R.1C.1]+2')");
    }
    // The account source is replaced by fixed amounts: 401 gives 10.5 on side D and -4.25
    // otherwise, other symbols 0. The callback keeps this, so the evaluator must not outlive the
    // fixture.
    TEvaluator Evaluator()
    {
        return TEvaluator(conn, [this](const String &s, int32_t tip, int32_t, QChar latura, int32_t, bool)
                          {
                              cerute.push_back(s + "|" + IntToStr(tip) + "|" + String(latura));
                              if (s == "401")
                                  return latura == QChar('D') ? 10.5 : -4.25;
                              return 0.0;
                          });
    }
    TQlvSQLConnection *conn = nullptr;
    std::vector<String> cerute;
};
} // namespace

TEST_F(SitFinEvaluareDb, AccountsTakeTheirSideOrTheColumnsAndNegativesMergeWithTheSign)
{
    TEvaluator ev = Evaluator();
    String e = "<401>C-<401>D";
    EXPECT_NEAR(ev.ExprProcesata(e, 3, 0, 0, 0, false), -14.75, 1e-9);
    // The expression is passed by reference and comes back with amounts in place of operands.
    EXPECT_EQ(e, "-4.25-10.5");
    e = "<401>D-<401>c";
    // The 2 overrides the letters written in the text, so both operands give -4.25; the minus
    // before a negative amount is merged into a plus.
    EXPECT_NEAR(ev.ExprProcesata(e, 3, 0, 0, 2, false), 0, 1e-9);
    EXPECT_EQ(e, "-4.25+4.25");
    // With a letter for its column the second operand is no reference: it stays as text and adds
    // nothing.
    e = "<999>D+[F.10R.5C.A]";
    EXPECT_EQ(ev.ExprProcesata(e, 3, 0, 0, 0, false), 0);
    EXPECT_EQ(e, "0+[F.10R.5C.A]");
}

TEST_F(SitFinEvaluareDb, AReferenceIsComputedFromTheStoredStatementsDefinition)
{
    TEvaluator ev = Evaluator();
    String e = "[F.12R.3C.4]+1";
    // Row 3 is <401>D*2, so 10.5 * 2 = 21, and 21 + 1 = 22.
    EXPECT_NEAR(ev.ExprProcesata(e, 3, 0, 0, 0, false), 22, 1e-9);
    EXPECT_EQ(e, "21+1");
    EXPECT_NEAR(ev.GetValFromRndCol("5", 3, 120), -8.5, 1e-9); // the column's credit setting
    // Row 6 is 3+3, thus 21 + 21.
    EXPECT_NEAR(ev.GetValFromRndCol("4", 6, 120), 42, 1e-9);
    EXPECT_EQ(ev.GetCodSitFinByCodF(" 12 "), 120);
    // An unknown code gives 0, while blanks around a known one are ignored.
    EXPECT_EQ(ev.GetCodSitFinByCodF("99"), 0);
}

TEST_F(SitFinEvaluareDb, AReferenceBackIntoACellBeingComputedCountsZeroAndIsNamed)
{
    TEvaluator ev = Evaluator();
    String e = "[F.13R.1C.1]";
    // The inner reference to the same cell counts 0, leaving 0 + 5.
    EXPECT_NEAR(ev.ExprProcesata(e, 3, 0, 0, 0, false), 5, 1e-9);
    EXPECT_TRUE(e.contains("referinta circulara")) << e.toStdString();
    EXPECT_TRUE(e.contains("[F.130R.1C.1]")) << e.toStdString();
    e = "[F.14R.1C.1]";
    // 14 asks for 15, which asks for 14 again: that one counts 0, so 15 gives 2 and 14 gives 3.
    EXPECT_NEAR(ev.ExprProcesata(e, 3, 0, 0, 0, false), 3, 1e-9);
    EXPECT_TRUE(e.contains("[F.140R.1C.1]")) << e.toStdString();
    // The same evaluator is used again after two circles: a plain reference gives 21 with no note,
    // so no cell is still taken as being computed.
    e = "[F.12R.3C.4]";
    EXPECT_NEAR(ev.ExprProcesata(e, 3, 0, 0, 0, false), 21, 1e-9);
    EXPECT_EQ(e, "21");
}
