// Currency with four decimals and exact decimals for NUMERIC values.
#include "Printing.h"
#include "AgentSettings.h"

#include "platform/rtl/Bcd.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

using Money = AgentSettings;

TEST_F(Money, CurrencyRoundsToFourDecimalsHalvesToEven)
{
    struct Case { double v; int64_t units; };
    const Case cases[] = {
        {2.50005, 25000}, {2.50015, 25002}, {-2.50005, -25000}, {0.1, 1000}, {1.23456, 12346}, {19.99, 199900},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency(c.v).Units(), c.units) << c.v;
    const Currency a = Currency(10.5), b = Currency(3);
    // 105000 times 30000 units must be scaled back by 10000 once to give 315000.
    EXPECT_EQ((a * b).Units(), 315000);
    EXPECT_EQ((Currency(10) / Currency(3)).Units(), 33333);
    EXPECT_EQ((Currency(0.0001) * Currency(0.5)).Units(), 0); // 0.00005 to even
    EXPECT_THROW(Currency(1) / Currency(0), EZeroDivide);
    EXPECT_EQ(CurrToStr(Currency(1234.5)), "1234,5");
    EXPECT_EQ(CurrToStr(Currency(-0.0001)), "-0,0001");
    EXPECT_EQ(CurrToStrF(Currency(1234.5), ffNumber, 2), "1.234,50");
    // Formatting rounds differently from the type itself: the half in ,125 goes away from zero to
    // ,13, where half to even would give ,12.
    EXPECT_EQ(FormatCurr("#,##0.00", Currency(9876543210.125)), "9.876.543.210,13");
    EXPECT_EQ(StrToCurr("12,3456").Units(), 123456);
    EXPECT_THROW(StrToCurr("12.3"), EConvertError);
}

// Text for TBcd uses a point whatever the settings, and the scale is kept, so "12.50" does not
// shrink to "12.5".
TEST(Bcd, TextArithmeticAndScale)
{
    EXPECT_EQ(TBcd::FromText("12.50").ToText(), "12.50");
    EXPECT_EQ(TBcd::FromText("-0.05").ToText(), "-0.05");
    EXPECT_EQ(TBcd::FromText("1e3").ToText(), "1000");
    EXPECT_EQ(TBcd(int64_t(9007199254740993LL)).ToText(), "9007199254740993");
    // Twenty-nine digits, far more than a double holds, so a detour through double would show.
    EXPECT_EQ(TBcd::FromText("12345678901234567890.123456789").ToText(), "12345678901234567890.123456789");
    EXPECT_EQ((TBcd::FromText("0.1") + TBcd::FromText("0.2")).ToText(), "0.3");
    EXPECT_EQ((TBcd::FromText("1.5") - TBcd::FromText("2.25")).ToText(), "-0.75");
    EXPECT_EQ((TBcd::FromText("1.5") * TBcd::FromText("-2.25")).ToText(), "-3.375");
    // The second argument is the number of decimals of the quotient. The last one is rounded, not
    // cut: 2/3 becomes 0.67.
    EXPECT_EQ(TBcd(10).Divide(TBcd(3), 4).ToText(), "3.3333");
    EXPECT_EQ(TBcd(2).Divide(TBcd(3), 2).ToText(), "0.67");
    EXPECT_THROW(TBcd(1).Divide(TBcd(0), 2), EZeroDivide);
    // Equality goes by value and ignores the scale.
    EXPECT_EQ(TBcd::FromText("1.50"), TBcd::FromText("1.5"));
    EXPECT_LT(TBcd::FromText("-2"), TBcd::FromText("1.5"));
    EXPECT_EQ(TBcd::FromText("2.675").Rounded(2).ToText(), "2.68");
    EXPECT_EQ(TBcd::FromText("-2.675").Rounded(2).ToText(), "-2.68");
    EXPECT_EQ(TBcd::FromText("2.5").Rounded(3).ToText(), "2.500");
    EXPECT_EQ(TBcd::FromDouble(0.1).ToText(), "0.1");
    EXPECT_EQ(TBcd::FromText("123.4567").ToCurrency().Units(), 1234567);
    // Going to Currency rounds halves to even: 0.5 units become 0 and 1.5 units become 2. ToInt64
    // below cuts the fraction instead.
    EXPECT_EQ(TBcd::FromText("0.00005").ToCurrency().Units(), 0);
    EXPECT_EQ(TBcd::FromText("0.00015").ToCurrency().Units(), 2);
    EXPECT_EQ(TBcd::FromText("123.99").ToInt64(), 123);
    EXPECT_THROW(TBcd::FromText("1,2.3"), EConvertError);
    EXPECT_THROW(TBcd::FromText(""), EConvertError);
}

// Precision counts all digits and scale those after the point, so (5, 2) leaves three before it.
// The value is judged after rounding to the scale: 999.995 becomes 1000.00 and no longer fits,
// while 0.001 becomes 0.00 and does.
TEST(Bcd, FitsInPrecisionAndScale)
{
    struct Case { const char* v; int p, s; bool fits; };
    const Case cases[] = {
        {"999.99", 5, 2, true}, {"999.995", 5, 2, false}, {"-999.99", 5, 2, true}, {"1000", 5, 2, false},
        {"0.001", 5, 2, true}, {"12345", 5, 0, true}, {"123456", 5, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TBcd::FromText(c.v).FitsIn(c.p, c.s), c.fits) << c.v;
    EXPECT_EQ(TBcd::FromText("123.45").Precision(), 5);
    // The zero before the point is not counted, the one after it is.
    EXPECT_EQ(TBcd::FromText("0.05").Precision(), 2);
}
