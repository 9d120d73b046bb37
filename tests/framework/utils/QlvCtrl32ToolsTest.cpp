/*
 * Checks stand-alone helper routines against exact results: text cleaning, month arithmetic,
 * number formatting, line breaking, the password digest, marker files, folders and component
 * names. Many cases are plain calls, but the flag and folder tests create files under
 * ProgramFolder() and rely on the routines under test to remove them. The flag test also needs the
 * message window, because it reads the trace from there. Message switches and the line listener
 * are globals, so a test that changes them affects what runs after it.
 */
#include "framework/utils/QlvCtrl32Tools.h"

#include "framework/controls/QlvConst.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QFile>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

TEST(CleanFileName, Replacements)
{
    // The dot disappears, while the comma with its space and the slash leave one underscore each.
    EXPECT_EQ(CleanFileName("x, y.z/w"), "x_yz_w");
    EXPECT_EQ(CleanFileName("a   b"), "a__b"); // three underscores become two
    // Single and double quotes each become one backtick; the pair in the middle comes from two
    // neighbouring quotes.
    EXPECT_EQ(CleanFileName("\"q\"'r'"), "`q``r`");
    EXPECT_EQ(CleanFileName("C:\\dir"), "C:\\dir");
}

TEST(MonthArithmetic, CalculeazaDataAndLastDay)
{
    // Year and month are passed by reference and come back normalised. Month 14 of 2024 becomes
    // February 2025, and day 31 is lowered to that month's last day, 28.
    uint16_t an = 2024, luna = 14;
    EXPECT_EQ(double(CalculeazaData(an, luna, 31)), double(EncodeDate(2025, 2, 28)));
    EXPECT_EQ(an, 2025);
    EXPECT_EQ(luna, 2);
    an = 2024;
    // Month 0 counts as December of the year before.
    luna = 0;
    EXPECT_EQ(double(CalculeazaData(an, luna, 15)), double(EncodeDate(2023, 12, 15)));
    EXPECT_EQ(an, 2023);
    EXPECT_EQ(luna, 12);
    // 1900 is divisible by 100 but not by 400, so it is no leap year; 2000 is one. A month outside
    // 1 to 12 gives 0 days.
    EXPECT_EQ(LastDayOfMonth(2, 1900), 28);
    EXPECT_EQ(LastDayOfMonth(2, 2000), 29);
    EXPECT_EQ(LastDayOfMonth(13, 2024), 0);
    EXPECT_EQ(LastDayOfMonth(4, 2024), 30);
}

TEST(MonthArithmetic, DayZeroIsReportedAndGivesTheZeroDate)
{
    MsgDlgUnattended = true;
    String seen;
    MsgHolderLineListener = [&](const String& l) { seen = l; };
    uint16_t an = 2024, luna = 3;
    EXPECT_EQ(double(CalculeazaData(an, luna, 0)), 0.0);
    EXPECT_TRUE(seen.contains("Nu pot genera inregistrare cu data 00.03.2024")) << seen.toStdString();
    // The listener holds a reference to the local string, so it must be removed before the test
    // returns.
    MsgHolderLineListener = nullptr;
    MsgDlgUnattended = false;
}

TEST(SmallRoutines, ZStringEqualHexStrVal)
{
    EXPECT_EQ(ZString(7, 3, '0'), "007");
    EXPECT_EQ(ZString(1234, 2, '0'), "1234");
    // The sign counts towards the width: two fill characters and "-5" make four. A number longer
    // than the width is not cut.
    EXPECT_EQ(ZString(-5, 4, ' '), "  -5");
    EXPECT_EQ(HexVal("$1F"), 31);
    EXPECT_EQ(HexVal("0x10"), 16);
    EXPECT_THROW(HexVal("zz"), Exception);
    EXPECT_EQ(StrValStr("1234,5"), "1.234,50");
    EXPECT_EQ(StrValStr(""), "0,00");
    EXPECT_EQ(ClearString(' ', "a b c"), "abc");
    // The month tables are indexed by month number, so March is at 3.
    EXPECT_EQ(ctTabLuni[3], "Martie");
    EXPECT_EQ(ctTabLuniShort[11], "Noi");

    TStringList a, b;
    TObject x, y;
    a.AddObject("l1", &x);
    b.AddObject("l1", &y);
    // The third argument decides whether the attached objects must match as well as the strings.
    EXPECT_TRUE(Equal(&a, &b, false));
    EXPECT_FALSE(Equal(&a, &b, true));
}

TEST(BreakText, LinesNarrowerThanTheWidth)
{
    const QChar CR(13);
    auto width = [](const String& s) { return int(s.size()) * 10; }; // 10 px a character
    EXPECT_EQ(BreakText(width, "   ", 100), "");
    // Each line ends with a carriage return, the last one too, but blank text gives no line at
    // all.
    EXPECT_EQ(BreakText(width, "ab cd", 100), String("ab cd") + CR);
    // "abcdefghijkl" is 120 px: cut at the longest prefix narrower than 100 (9 characters)
    EXPECT_EQ(BreakText(width, "abcdefghijkl", 100), String("abcdefghi") + CR + "jkl" + CR);
    // exactly as wide as the width is cut as well
    EXPECT_EQ(BreakText(width, "abcdefghij", 100), String("abcdefghi") + CR + "j" + CR);
    EXPECT_EQ(BreakText(width, "aaaa bbbb cccc", 100), String("aaaa bbbb") + CR + "cccc" + CR);
    // nothing fits: one character per line, and it ends
    EXPECT_EQ(BreakText(width, "ab", 5), String("a") + CR + "b" + CR);
}

TEST(Password, DigestIsStableThirtyTwoCharacters)
{
    const String d = EncryptPassword("parola");
    EXPECT_EQ(d.size(), 32);
    EXPECT_EQ(d, EncryptPassword("parola"));
    EXPECT_NE(d, EncryptPassword("Parola"));
    for (QChar c : d)
        EXPECT_TRUE(c >= 'A' && c <= 'P');
}

struct FlagsTest : ::testing::Test
{
    Harness h;
};

TEST_F(FlagsTest, GetFlagOkTracesAndDrops)
{
    ShowMsgHolder();
    MsgHolderTraceM = true;
    const String marker = ProgramFolder() + "Testare.dat";
    QFile f(marker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Closed before the call, since Windows refuses to delete a file that is still open.
    f.close();
    EXPECT_TRUE(GetFlagOk("Testare.dat", true));
    EXPECT_FALSE(QFile::exists(marker));
    // The first call removed the marker, so the same question now gets False.
    EXPECT_FALSE(GetFlagOk("Testare.dat", true));
    EXPECT_TRUE(MsgHolder->KMemo->Text().contains("<FLAG:Testare.dat=True>"));
    EXPECT_TRUE(MsgHolder->KMemo->Text().contains("<FLAG:Testare.dat=False>"));
    MsgHolder->AutoSalvare->SetChecked(false);
    delete MsgHolder;
}

TEST(Folders, DropFolderRefusesParentReferences)
{
    const String base = ProgramFolder() + "Work";
    QDir().mkpath(base + "/sub/deep");
    QFile f(base + "/sub/deep/x.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The path climbs back out of "sub", so the call must leave the whole tree alone. Afterwards
    // ClearFolder empties a folder but keeps it, and DropFolder removes the folder itself.
    DropFolder(base + "/sub/\\..");
    EXPECT_TRUE(QFile::exists(base + "/sub/deep/x.txt"));
    ClearFolder(base);
    EXPECT_TRUE(QDir(base).exists());
    EXPECT_TRUE(QDir(base).isEmpty());
    DropFolder(base);
    EXPECT_FALSE(QDir(base).exists());
    EXPECT_FALSE(CanOpenOutPut(ProgramFolder() + "nu_exista.txt", 0));
}

} // namespace

namespace {
TEST_F(FlagsTest, BaptiseComponentFindsTheFirstFreeName)
{
    auto* a = NewForm<TForm>(Application);
    a->SetName("VArticole");
    auto* b = NewForm<TForm>(Application);
    b->SetName("VArticole_1");
    // Both the plain name and suffix _1 are taken by forms that Application owns, so _2 is the
    // first free one. A name nobody uses comes back unchanged.
    EXPECT_EQ(BaptiseComponent("VArticole"), "VArticole_2");
    EXPECT_EQ(BaptiseComponent("VParteneri"), "VParteneri");
    delete a;
    delete b;
}
} // namespace
