// Text and number tests, splitting, months and the month-flag names of the shared tools.
#include "tools/QlvTools.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/FormatSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Calls the shared helpers directly with fixed inputs and compares their answers, mostly through
// tables of input and expected result whose failure text names the offending input. No test needs
// a database or a form: the query test only looks for fragments in the text it gets back, and the
// rename test works in a temporary folder. The tests don't build on each other's results.
TEST(QlvTools, IsNumericFollowsTheDecimalSeparator)
{
    // IsNumeric reads this global setting, so it is set before the first call: with a comma,
    // "12,5" passes and "12.5" does not.
    FormatSettings().DecimalSeparator = u',';
    struct Caz
    {
        const char *text;
        bool ok;
    };
    const Caz cazuri[] = {{"12,5", true}, {"12.5", false}, {"-1-2", true}, {"1-2", false}, {"+", true},
                          {"-", true},    {"", false},     {"1+", false},  {"12a", false}};
    for (const Caz &c : cazuri)
        EXPECT_EQ(IsNumeric(c.text), c.ok) << c.text;
    // A long text must be checked to its end: the letter placed at index 279 of 300 has to be
    // noticed.
    String longDigits(300, u'7');
    EXPECT_TRUE(IsNumeric(longDigits));
    longDigits[279] = u'x';
    EXPECT_FALSE(IsNumeric(longDigits));
}

TEST(QlvTools, TextTests)
{
    EXPECT_TRUE(IsAlpha("ab cd EF"));
    EXPECT_FALSE(IsAlpha(QString::fromUtf8("mâine")));
    EXPECT_FALSE(IsAlpha("   "));
    EXPECT_EQ(ExtractNumeric("RO 123-45"), "12345");
    EXPECT_EQ(ZString64(5, 3, u'0'), "005");
    // Padding goes in front of the finished text, sign included: "-5" has two characters, so width
    // 4 puts two zeros before the minus.
    EXPECT_EQ(ZString64(-5, 4, u'0'), "00-5");
    EXPECT_EQ(ZString64(12345, 3, u'0'), "12345");
    EXPECT_EQ(NvlStr("", "d"), "d");
    EXPECT_EQ(NvlStr(" ", "d"), " ");
    EXPECT_TRUE(IsInt64("-9223372036854775808"));
    EXPECT_FALSE(IsInt64("9223372036854775808"));
}

TEST(QlvTools, SpargeLinie)
{
    struct Caz
    {
        const char *text;
        QStringList pieces;
    };
    // A separator at the end adds no empty piece, while one at the start or in the middle does;
    // blanks around a piece are kept.
    const Caz cazuri[] = {
        {"a,,b", {"a", "", "b"}}, {"a,b,", {"a", "b"}}, {",a", {"", "a"}}, {"", {}}, {" a , b", {" a ", " b"}}};
    for (const Caz &c : cazuri)
    {
        TStringList l;
        // The item already in the list shows that pieces are appended and the list is not cleared
        // first.
        l.Add("kept");
        SpargeLinie(c.text, u',', &l);
        EXPECT_EQ(l.ToStringList(), QStringList{"kept"} + c.pieces) << c.text;
    }
}

TEST(QlvTools, MonthsAndBlocks)
{
    int32_t a = 0, l = 0;
    GetPriorAnLuna(2024, 1, a, l);
    // Year and month are checked as one number: 2023 * 100 + 12 = 202312.
    EXPECT_EQ(a * 100 + l, 202312);
    GetNextAnLuna(2024, 12, a, l);
    EXPECT_EQ(a * 100 + l, 202501);
    GetNextAnLuna(2024, 5, a, l);
    EXPECT_EQ(a * 100 + l, 202406);
    TList empty;
    const char block[] = "abc";
    EXPECT_EQ(FindBlock(&empty, block, 3), -1);
    char other[] = "xbc";
    TList list;
    list.Add(other);
    list.Add(const_cast<char *>(block));
    // The literal and the local array are different objects, so a match at index 1 comes from
    // comparing the bytes, not the addresses.
    EXPECT_EQ(FindBlock(&list, "abc", 3), 1);
}

TEST(QlvTools, MonthFlagTwins)
{
    EXPECT_EQ(TwinLunaFlag("NART_FLG"), "NART_FLG_CONTA");
    EXPECT_EQ(TwinLunaFlag("nart_flg"), "nart_flg_CONTA");
    EXPECT_EQ(TwinLunaFlag("PRETM_FLG"), "");
    EXPECT_TRUE(IsValidFlagName("PRETM_FLG"));
    EXPECT_FALSE(IsValidFlagName("PRETM_FLG = 1, NART_FLG"));
    EXPECT_FALSE(IsValidFlagName(""));
}

TEST(QlvTools, RenamedImportedFile)
{
    QTemporaryDir d;
    const QString f = d.filePath("a.txt");
    QFile(f).open(QIODevice::WriteOnly);
    RedenumesteFisierImportat(f);
    EXPECT_TRUE(QFile::exists(f + "~"));
    EXPECT_FALSE(QFile::exists(f));
}

TEST(QlvTools, DefaultPaymentModeIndex)
{
    // A single bit gives its position plus one, so 16 = 2^4 gives 5; 0 counts as the first mode,
    // and a mix of bits such as 3, or a value outside the five bits, gives 0.
    const int in[] = {0, 1, 2, 4, 8, 16, 3, 32, -1};
    const int out[] = {1, 1, 2, 3, 4, 5, 0, 0, 0};
    for (size_t i = 0; i < sizeof in / sizeof in[0]; ++i)
        EXPECT_EQ(ModPlataImplicit(in[i]), out[i]) << in[i];
}

TEST(QlvTools, ExchangeDifferenceQueryText)
{
    const String all = V_DifCurs_REG(0, 3, 2024, 5);
    const String one = V_DifCurs_REG(17, 3, 2024, 5);
    EXPECT_FALSE(all.contains("CODPART ="));
    EXPECT_TRUE(one.contains("AND O.CODPART = 17"));
    EXPECT_TRUE(all.contains("OL.AN = 2024 AND OL.LUNA = 5"));
    EXPECT_TRUE(all.contains("G.MONEDA = 3"));
    // The month limit is year * 12 + month: 2024 * 12 + 5 = 24293.
    EXPECT_TRUE(all.contains("<= 24293"));
    EXPECT_TRUE(all.contains("1351, 1303)"));
}
