/*
 * Pins the results of the rounding helpers, the number formatting and the cell expression
 * evaluator. Most checks run through tables of inputs and expected values, chosen where binary
 * fractions, signs or malformed text make the result easy to get wrong. Formatting and parsing
 * depend on process-wide separators, so the fixture sets a decimal comma and a thousands dot for
 * each test and restores the old settings afterwards.
 */
#include "framework/data/Rotunjiri.h"

#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace
{
class RotunjiriTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = FormatSettings();
        FormatSettings().DecimalSeparator = u',';
        FormatSettings().ThousandSeparator = u'.';
    }
    void TearDown() override { FormatSettings() = saved_; }
    TFormatSettings saved_;
};

struct RoundCase
{
    double x;
    int n;
    double expected;
};

TEST_F(RotunjiriTest, QlvRoundHalvesAwayFromZeroDespiteBinaryFractions)
{
    // 2.675 is stored slightly below its decimal value, so rounding the bare binary number would
    // give 2.67; the helper must still see a half and return 2.68. Negative halves move away from
    // zero, -2.5 to -3.
    const RoundCase cases[] = {
        {2.675, 2, 2.68},      {-1.005, 2, -1.01}, {1.5, 0, 2},         {-2.5, 0, -3},
        {0.00000000005, 2, 0}, {1.005, 2, 1.01},   {0.285, 2, 0.29},    {123456.785, 2, 123456.79},
        {-0.5, 0, -1},         {2.4999, 0, 2},     {1.23456, 3, 1.235}, {10, 2, 10},
        {-1.2344, 3, -1.234},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(QlvRound(c.x, c.n), c.expected) << c.x << " to " << c.n;
}

TEST_F(RotunjiriTest, QlvRoundSuplRoundsUpAndKeepsValuesThatAlreadyFit)
{
    // Any real remainder goes up, so 1.231 becomes 1.24 and 4.35 to one decimal becomes 4.4. A
    // remainder as tiny as 0.00000000001 counts as noise and stays 0 instead of becoming 0.01.
    const RoundCase cases[] = {
        {1.231, 2, 1.24},
        {1.25, 2, 1.25},
        {-1.239, 2, -1.22},
        {0.00000000001, 2, 0},
        // 1.15 * 100 is 114.99999999999999 in binary: still two decimals, not 1.16
        {1.15, 2, 1.15},
        {2.01, 2, 2.01},
        {4.35, 1, 4.4},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(QlvRoundSupl(c.x, c.n), c.expected) << c.x << " to " << c.n;
}

TEST_F(RotunjiriTest, TrunckRumburakRotunjit)
{
    // Truncation is towards zero, but a value within a hair of the next integer counts as that
    // integer: 2.9999999999999 gives 3, while -2.7 gives -2.
    EXPECT_EQ(Trunck(2.9999999999999), 3);
    EXPECT_EQ(Trunck(-2.7), -2);
    EXPECT_EQ(Trunck(-2.99999999999999), -3);
    // 2 to the power 40 does not fit in 32 bits, so the result type must be wider.
    EXPECT_EQ(Trunck(int64_t(1) << 40), int64_t(1) << 40);
    EXPECT_DOUBLE_EQ(Rumburak(2.5), 3);
    EXPECT_DOUBLE_EQ(Rumburak(-2.5), -3);
    EXPECT_DOUBLE_EQ(Rumburak(2.49), 2);
    // The same tolerance applies at the half: a value 1e-13 short of 0.5 already rounds to 1.
    EXPECT_DOUBLE_EQ(Rotunjit(0.4999999999999), 1);
    EXPECT_DOUBLE_EQ(Rotunjit(-0.4999999999999), -1);
}

TEST_F(RotunjiriTest, SCGetStrUsesTheProcessSeparators)
{
    EXPECT_EQ(SCGetStr(3.0), "3");
    EXPECT_EQ(SCGetStr(2.5), "2,5");
    EXPECT_EQ(SCGetStr(-0.125), "-0,125");
    // Only the decimal separator is used; no thousands dot is inserted. Whole numbers get no
    // comma, and fractions stop at ten decimals.
    EXPECT_EQ(SCGetStr(1200.5), "1200,5");
    EXPECT_EQ(SCGetStr(1.0 / 3.0), "0,3333333333");
}

struct ExprCase
{
    const char *text;
    double value;
    bool err;
    bool operand;
};

TEST_F(RotunjiriTest, SCExpresieEvaluatesTheCellLanguage)
{
    // In "1.200,5*2" the dot is dropped as a thousands mark, giving 1200.5 * 2 = 2401. Products
    // bind before sums, so "2-3*-2" is 2 + 6 = 8. A trailing plus is tolerated, a trailing star is
    // an error. Among the cases without an error, operand is true exactly when the text holds * or
    // /.
    const ExprCase cases[] = {
        {"1.200,5*2", 2401, false, true},  {"(2+3)*4", 20, false, true},
        {"2*-3", -6, false, true},         {"10/0", 0, true, true},
        {"(2+3", 0, true, false},          {"2+3)", 0, true, false},
        {"5+", 5, false, false},           {"2x3", 0, true, false},
        {"12+3", 15, false, false},        {"12*3", 36, false, true},
        {"12*3+1,5", 37.5, false, true},   {"2+3*4-6/2", 11, false, true},
        {"8/2/2", 2, false, true},         {"2-3*-2", 8, false, true},
        {"((1+1)*(2+2))", 8, false, true}, {"", 0, false, false},
        {" 1 + 2 ", 3, false, false},      {"*3", 0, true, true},
        {"3**2", 0, true, true},           {"3*", 0, true, true},
        {"-5", -5, false, false},          {"--5", 5, false, false},
        {"+-5", -5, false, false},
    };
    for (const auto &c : cases)
    {
        // operand starts as true so that an expected false must really have been written by the
        // call.
        bool err = false, operand = true;
        const double v = SCExpresie(QString::fromUtf8(c.text), err, operand);
        EXPECT_EQ(err, c.err) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        // After an error operand is not compared; the value still is, and must be 0.
        if (!c.err)
        {
            EXPECT_EQ(operand, c.operand) << c.text;
        }
    }
}

TEST_F(RotunjiriTest, SCExpresieKeepsTheWholeRestOfALongExpression)
{
    // past 255 characters after a parenthesis or a product nothing may be cut off
    String s = "(2*3)";
    // Gives 605 characters, and 6 + 150 * 2 = 306, so any lost tail would lower the sum.
    for (int i = 0; i < 150; ++i)
        s += "+2*1";
    bool err = false, operand = false;
    EXPECT_DOUBLE_EQ(SCExpresie(s, err, operand), 306);
    EXPECT_FALSE(err);
}

TEST_F(RotunjiriTest, SCExpresieNeverClearsAnEarlierError)
{
    // An error already set makes the call return 0 without a result, so callers must clear err
    // before each new expression.
    bool err = true, operand = false;
    EXPECT_DOUBLE_EQ(SCExpresie("1+1", err, operand), 0);
    EXPECT_TRUE(err);
}
} // namespace
