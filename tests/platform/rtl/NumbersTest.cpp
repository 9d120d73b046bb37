// Numbers to and from text under the agent's settings (decimal comma, thousand point).
#include "Printing.h"
#include "AgentSettings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <cmath>

using NumberText = AgentSettings;

// Blanks are dropped at the ends but not accepted inside, and a thousand point is refused rather
// than skipped. "1.5" therefore fails and is not read as 15.
TEST_F(NumberText, StrToFloatAcceptsOnlyTheDecimalSeparator)
{
    struct Case { const char* text; bool ok; double value; };
    const Case cases[] = {
        {"1,5", true, 1.5}, {" 2,25 ", true, 2.25}, {"-0,5", true, -0.5}, {"+3", true, 3}, {"1,5E3", true, 1500},
        {"1e-2", true, 0.01}, {",5", true, 0.5}, {"5,", true, 5},
        {"1.5", false, 0}, {"1.234,5", false, 0}, {"", false, 0}, {"   ", false, 0}, {"abc", false, 0},
        {"1,5,5", false, 0}, {"1E", false, 0}, {"--1", false, 0}, {",", false, 0}, {"1 000", false, 0},
    };
    for (const Case& c : cases) {
        // A value none of the cases expects, so a call that reports success without storing a
        // result is noticed. After a failure v is not checked.
        double v = -99;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    // The separator comes from the settings passed in; with the invariant ones the point is valid.
    EXPECT_DOUBLE_EQ(StrToFloat("1.5", InvariantFormatSettings()), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloatDef("x", 7.0), 7.0);
    try {
        StrToFloat("1.234,5");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1.234,5' is not a valid floating point value");
    }
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0,3. The exponent form starts
// where plain digits would exceed fifteen, so 123456789012345 stays plain and 1e15 does not; on
// the small side 0,00001 is still plain and 1E-6 is not.
TEST_F(NumberText, FloatToStrIsShortestWithFifteenDigits)
{
    struct Case { double v; const char* expected; };
    const Case cases[] = {
        {0.1, "0,1"}, {0.1 + 0.2, "0,3"}, {1234.5, "1234,5"}, {-2.5, "-2,5"}, {0, "0"}, {100, "100"},
        {1e20, "1E20"}, {123456789012345.0, "123456789012345"}, {1e15, "1E15"}, {0.00001, "0,00001"},
        {1e-6, "1E-6"}, {1.0 / 3, "0,333333333333333"}, {2.675, "2,675"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.v), String(c.expected)) << c.v;
    // SQL needs a point, so this function ignores the decimal comma of the settings.
    EXPECT_EQ(platform::FloatToSqlText(1234.5), "1234.5");
}

TEST_F(NumberText, FormatFloatMasks)
{
    struct Case { const char* mask; double v; const char* expected; };
    // A 0 forces a digit and a # shows one only if needed. Sections are for positive, negative and
    // zero values; the negative one brings its own sign marks, so -5 gives "(5)". The zero section
    // is chosen after rounding: 0.2 has no decimals under "0" and becomes "zero". An empty mask
    // falls back to the general form.
    const Case cases[] = {
        {"#,##0.##", 1234567.891, "1.234.567,89"},
        {"#,##0.##", 1000, "1.000"},
        {"#,##0.##", 0.5, "0,5"},
        {"#,##0.##", -1234.5, "-1.234,5"},
        {"#,##0", 999999.5, "1.000.000"},
        {"0", 2.5, "3"},   // halves away from zero on the decimal form
        {"0", -2.5, "-3"},
        {"0", -0.4, "0"},  // no "-0"
        {"0.00", 2.675, "2,68"},
        {"0.00", 1.005, "1,01"},
        {"0.00", 2.5, "2,50"},
        {"0.##########", 2.5, "2,5"},
        {"0.##########", 3.0, "3"},
        {"0.##########", 1.0 / 3, "0,3333333333"},
        {"0.00##", 1.5, "1,50"},
        {"0.00##", 1.23456, "1,2346"},
        {"0.000", 0, "0,000"},
        {"0.#######", 12.3, "12,3"},
        {"#.##", 0.25, ",25"},
        {"000", 7, "007"},
        {"0;(0)", -5, "(5)"},
        {"#,##0.00;(#,##0.00)", -1234.5, "(1.234,50)"},
        {"00-00", 1234, "12-34"},
        {"#,##0", 1e20, "100.000.000.000.000.000.000"},
        {"0;(0);zero", 0.2, "zero"},
        {"0.0;-0.0;'nimic'", 0, "nimic"},
        {"#,##0.00 'lei'", 1234.5, "1.234,50 lei"},
        {"0.00E+00", 12345, "1,23E+04"},
        {"", 1.5, "1,5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.mask, c.v), String(c.expected)) << c.mask << " " << c.v;
    // Comma and point in a mask are fixed symbols; which characters come out depends on the
    // settings.
    EXPECT_EQ(FormatFloat("#,##0.##", 1234.5, InvariantFormatSettings()), "1,234.5");
}

TEST_F(NumberText, FloatToStrFFormats)
{
    EXPECT_EQ(FloatToStrF(1234.567, ffFixed, 15, 2), "1234,57");
    EXPECT_EQ(FloatToStrF(1234.567, ffNumber, 15, 2), "1.234,57");
    EXPECT_EQ(FloatToStrF(-0.005, ffFixed, 15, 2), "-0,01");
    // For ffExponent the 4 is the count of significant digits and the 2 the least number of
    // exponent digits: 1234.5 becomes 1,235 with E+03.
    EXPECT_EQ(FloatToStrF(1234.5, ffExponent, 4, 2), "1,235E+03");
    EXPECT_EQ(FloatToStrF(12.5, ffCurrency, 15, 2), "12,50 RON");
}

// Round sends halves to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Trunc and Int cut
// towards zero, Frac keeps the sign, and Floor goes down: -1.1 gives -2.
TEST(Rounding, RoundHalvesToEvenAndTruncationRules)
{
    struct Case { double v; int64_t expected; };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {0.5, 0}, {1.5, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(Round(c.v), c.expected) << c.v;
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_EQ(Trunc(2.9999), 2);
    EXPECT_DOUBLE_EQ(Frac(-2.25), -0.25);
    EXPECT_DOUBLE_EQ(Int(-2.25), -2.0);
    EXPECT_EQ(Ceil(1.1), 2);
    EXPECT_EQ(Floor(-1.1), -2);
    // The second argument is a power of ten: -2 rounds to hundredths, 0 to whole numbers and 3 to
    // thousands.
    EXPECT_DOUBLE_EQ(SimpleRoundTo(1.235, -2), 1.24);
    EXPECT_DOUBLE_EQ(SimpleRoundTo(-1.5, 0), -2.0);
    EXPECT_DOUBLE_EQ(RoundTo(1234567, 3), 1235000);
    // The result is an integer, and a value beyond its range raises instead of wrapping.
    EXPECT_THROW(Round(1e300), EInvalidOp);
    // Compares with a tolerance, since 0.1 + 0.2 and 0.3 differ as doubles.
    EXPECT_TRUE(SameValue(0.1 + 0.2, 0.3));
    EXPECT_FALSE(SameValue(0.3, 0.31));
}
