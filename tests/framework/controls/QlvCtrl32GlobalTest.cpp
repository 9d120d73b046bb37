/*
 * Checks the helpers shared by the controls: the button list, text tokens, settings files, serial
 * port names, date completion, hit codes, recorded keys, lock files and action marks. Tests that
 * touch files run in the ProgramFolder fixture, which makes a temporary directory the program
 * folder, so bare file names resolve there. Message dialogs are answered by a hook. Several tests
 * change globals such as ComputerName or the hook and put them back at their end.
 */
#include "framework/controls/QlvCtrl32Global.h"

#include "framework/controls/QlvConst.h"

#include "platform/os/ComPort.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/IniFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProgramFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The slash belongs to the folder because file names are simply appended to it.
        folder = dir.path() + "/";
        platform::SetProgramFolder(folder);
    }
    void WriteFile(const String& name, const QByteArray& bytes)
    {
        QFile f(folder + name);
        // Opened without text translation, so the \r\n line ends in the tests reach the disk as
        // written.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadFile(const String& name)
    {
        QFile f(folder + name);
        // A missing file reads as empty, so tests that need to tell the two apart ask
        // QFile::exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Removes the directory when the fixture is destroyed, which happens after each test.
    QTemporaryDir dir;
    String folder;
};

TEST(QlvButtonList, GrowsPast16And32AndKeepsEveryFlag)
{
    TQlvButtonList list;
    std::vector<TControl*> fake;
    for (int i = 0; i < 40; ++i) {
        // The pointers are made-up addresses that are only stored and compared; the list must not
        // look behind them.
        list.Add(reinterpret_cast<TControl*>(intptr_t(0x1000 + i)), i % 3 == 0);
    }
    EXPECT_EQ(list.Count(), 40);
    // Room grows sixteen at a time, so 40 entries need 48.
    EXPECT_EQ(list.Capacity(), 48);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(list.GetButton(i), reinterpret_cast<TControl*>(intptr_t(0x1000 + i)));
        EXPECT_EQ(list.GetEnabled(i), i % 3 == 0);
    }
    // An index equal to the count is already past the end: reading gives false and null.
    EXPECT_FALSE(list.GetEnabled(list.Count()));
    EXPECT_EQ(list.GetButton(list.Count()), nullptr);
    list.SetEnabled(40, true); // past the end: ignored
    list.SetEnabled(1, true);
    EXPECT_TRUE(list.GetEnabled(1));
}

TEST(TCstParsingTokens, AddMarkedReplaceAndDuplicate)
{
    TCstParsingTokens t;
    t.Add("Firma", "ACME", true);
    t.Add("an", "2026", false);
    // A marked token is stored inside << >>, and lookups ignore case, which is why adding "firma"
    // again throws.
    EXPECT_EQ(t.GetItems(0), "<<Firma>>");
    EXPECT_EQ(t.GetItemValue("<<FIRMA>>"), "ACME");
    EXPECT_THROW(t.Add("firma", "x", true), Exception);
    // Setting a value under an unknown name adds it, so the count goes from 2 to 3.
    t.SetItemValue("luna", "3");
    EXPECT_EQ(t.GetCount(), 3);
    t.Del("Firma", true);
    EXPECT_EQ(t.GetCount(), 2);
    EXPECT_EQ(t.GetItems(5), "");

    // ReplaceTokens is static and reads this global list, not the local one above. It is emptied
    // before and after, so no other test's tokens take part.
    CstParsingTokens->Clear();
    CstParsingTokens->Add("Firma", "ACME", true);
    CstParsingTokens->Add("an", "2026", false);
    String text = "<<firma>> in AN <<Firma>>";
    TCstParsingTokens::ReplaceTokens(text);
    EXPECT_EQ(text, "ACME in 2026 ACME");
    CstParsingTokens->Clear();
}

TEST_F(ProgramFolder, ReadValueWithDefaultWhenFileMissingOrFullPath)
{
    EXPECT_EQ(ReadValueWithDefault("S", "K", "d", "X.ini"), "d");
    WriteFile("X.ini", "[s]\r\nk = v1 \r\n");
    // Section and key match in any case, and the blanks round the value are trimmed.
    EXPECT_EQ(ReadValueWithDefault("S", "K", "d", "X.ini"), "v1");
    // A name with a folder is used as given, not under the program folder.
    QTemporaryDir other;
    const String full = other.path() + "/X.ini";
    EXPECT_EQ(ReadValueWithDefault("S", "K", "d", full), "d");
    WriteDefaultValue("S", "K", "v2", full);
    EXPECT_EQ(ReadValueWithDefault("S", "K", "d", full), "v2");
    // The file of the same name in the program folder kept its own value.
    EXPECT_EQ(ReadValueWithDefault("S", "K", "d", "X.ini"), "v1");
}

TEST_F(ProgramFolder, ReadDefaultValueAlwaysUsesTheProgramFolder)
{
    WriteFile("Defaults.Ini", "[Quelvar]\r\nLANG=en\r\n");
    EXPECT_EQ(ReadDefaultValue("Quelvar", "LANG", "Defaults.Ini"), "en");
    // This reader takes no default: a missing key gives an empty string.
    EXPECT_EQ(ReadDefaultValue("Quelvar", "Missing", "Defaults.Ini"), "");
}

TEST_F(ProgramFolder, SerialPortNamesOpenTheDevicesTheSettingsName)
{
    WriteFile("Defaults.Ini", "[PorturiSeriale]\r\nCOM2= /dev/ttyUSB1 \r\n");
    InstallQlvCtrl32GlobalHooks();
    EXPECT_EQ(platform::ComPortDeviceOf("com2"), "/dev/ttyUSB1");
    EXPECT_EQ(platform::ComPortDeviceOf("COM3"), "/dev/ttyS2") << "no setting: the platform's default";
    // The device lookup is global, so it is removed for the tests that follow.
    platform::SetComPortDevices(nullptr);
}

TEST_F(ProgramFolder, WritesKeepTheRestOfTheFile)
{
    WriteFile("Defaults.Ini", "; comment\r\n[LogOn]\r\nUser=ion\r\n[Quelvar]\r\nLANG=RO\r\n");
    WriteDefaultValue("Quelvar", "LANG", "EN", "Defaults.Ini");
    WriteDefaultInt("LogOn", "Count", 7, "Defaults.Ini");
    const QByteArray after = ReadFile("Defaults.Ini");
    // The comment and the section before the changed key must survive byte for byte; a new key is
    // added to its section.
    EXPECT_TRUE(after.startsWith("; comment\r\n[LogOn]\r\nUser=ion\r\n"));
    EXPECT_EQ(ReadIntWithDefault("logon", "count", 0, "Defaults.Ini"), 7);
    EXPECT_EQ(ReadValueWithDefault("QUELVAR", "lang", "", "Defaults.Ini"), "EN");
    EXPECT_EQ(ReadIntWithDefault("LogOn", "User", -5, "Defaults.Ini"), -5); // not a number
}

TEST_F(ProgramFolder, DbParamsFileIsReadFromTheProgramFolder)
{
    EXPECT_EQ(DBParamsFile, "DBParams.ini");
    WriteFile("Tarvolin.ini", "[POSTGRESQL]\r\nQUELVARBAZA=db.local:5433\r\n");
    const String saved = DBParamsFile;
    DBParamsFile = "Tarvolin.ini";
    EXPECT_EQ(ReadValueWithDefault("PostgreSQL", "QuelvarBaza", "?", DBParamsFile), "db.local:5433");
    DBParamsFile = saved;
}

TEST_F(ProgramFolder, WriteToAMissingFolderIsSwallowed)
{
    const String bad = folder + "no/such/dir/x.ini";
    // The failed write raises nothing, and the read that follows falls back to its default.
    EXPECT_NO_THROW(WriteDefaultValue("S", "K", "v", bad));
    EXPECT_EQ(ReadValueWithDefault("S", "K", "d", bad), "d");
}

TEST(CompleteazaData, Cases)
{
    // The expected texts are built with this separator.
    FormatSettings().DateSeparator = '.';
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"  .  .    ", ""},
        {".05.2026", ".05.2026"},
        {"15.  .    ", "15.03.2026"},
        {"5.7.", "5.07.2026"},
        {"12.11.2024", "12.11.2024"},
        {"01.02.20 5", "01.02.2026"},
        {"01.02.2024 10:30", "01.02.2024 10:30"},
    };
    for (const auto& c : cases) {
        String t = c.in;
        // With year 2026 and month 3 as the working ones, "15.  .    " becomes 15.03.2026 and
        // "5.7." becomes 5.07.2026, the day not padded. A date without a day stays as it is, a
        // year with a gap in it is replaced, and a text with a time after the date is left alone.
        CompleteazaData(t, 2026, 3);
        EXPECT_EQ(t, String(c.out)) << c.in;
    }
}

// Corners come before edges: (0, 0) lies in both the left and the top band and gives 13, not 10 or
// 12. A point in no band gives 2.
TEST(HitTest, CornersBandsAndCaption)
{
    // 90 x 60: W = 10 (capped), H = 10 (capped)
    struct Case
    {
        int x, y, code;
    } cases[] = {{0, 0, 13},   {89, 0, 14},  {0, 59, 16},  {89, 59, 17}, {45, 55, 15},
                 {85, 30, 11}, {45, 5, 12},  {5, 30, 10},  {45, 30, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(Qlv_HitTestCode(90, 60, c.x, c.y), c.code) << c.x << "," << c.y;
    // small control: W = 12 div 3 = 4
    EXPECT_EQ(Qlv_HitTestCode(12, 12, 5, 5), 2);
    // With a band of 4, x = 3 is still inside it while x = 5 above is past it.
    EXPECT_EQ(Qlv_HitTestCode(12, 12, 3, 5), 10);
}

TEST(WizBuffer, TokensOnlyWhileRecording)
{
    String buf;
    Qlv_WizzStarted = false;
    AddVKToWizBuffer(13, ssQlvAlt | ssQlvShift | ssQlvCtrl, buf);
    EXPECT_EQ(buf, "");
    Qlv_WizzStarted = true;
    AddVKToWizBuffer(13, ssQlvAlt | ssQlvShift | ssQlvCtrl, buf);
    // Modifiers come first, in the order ~ for Alt, ! for Shift and ^ for Ctrl, followed by the
    // key in brackets.
    EXPECT_EQ(buf, "~!^[Enter]");
    buf.clear();
    AddVKToWizBuffer(112, 0, buf);
    AddVKToWizBuffer(121, 0, buf);
    AddVKToWizBuffer(122, 0, buf); // F11: no token
    AddVKToWizBuffer(27, ssQlvShift, buf);
    AddCHARToWizBuffer('a', ssQlvCtrl, buf);
    EXPECT_EQ(buf, "[F1][F10]![Esc]^a");
    Qlv_WizzStarted = false;
}

TEST_F(ProgramFolder, LockFileOwnedHereOrAskedAboutElsewhere)
{
    const String saved = ComputerName;
    ComputerName = "WS1";
    WriteFile("PGActions.txt", "");
    // The lock is a second file, named with $$$ at the end, whose text starts with the owner's
    // name. The same computer may lock again without a question.
    EXPECT_TRUE(File_Lock("PGActions.txt"));
    EXPECT_TRUE(QFile::exists(folder + "PGActions.txt$$$"));
    EXPECT_TRUE(ReadFile("PGActions.txt$$$").startsWith("WS1"));
    EXPECT_TRUE(File_Lock("PGActions.txt")); // ours already

    ComputerName = "WS2";
    int asked = 0;
    Qlv_MsgDlgHook() = [&](const String& text, const String& caption, int, uint32_t, int def, int) {
        ++asked;
        EXPECT_EQ(text, "PGActions.txt figureaza blocat de WS1.# Fortzez actualizarea?");
        EXPECT_EQ(caption, "Lock PGActions.txt");
        EXPECT_EQ(def, 3); // Cancel is the default
        // The first answer leads to a second question, so two are counted before the lock changes
        // hands.
        return asked == 1 ? 7 : 6; // No: ask again; then Yes: take it over
    };
    EXPECT_TRUE(File_Lock("PGActions.txt"));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(ReadFile("PGActions.txt$$$").startsWith("WS2"));

    ComputerName = "WS3";
    Qlv_MsgDlgHook() = [](const String&, const String&, int, uint32_t, int, int) { return 2; };
    // Cancelling leaves the lock with its owner and reports failure.
    EXPECT_FALSE(File_Lock("PGActions.txt"));
    Qlv_MsgDlgHook() = nullptr;
    EXPECT_FALSE(File_Lock("PGActions.txt")); // nobody to ask: give up
    File_UnLock("PGActions.txt");
    EXPECT_FALSE(QFile::exists(folder + "PGActions.txt$$$"));
    ComputerName = saved;
}

TEST(ActionMarking, MarkCurata)
{
    // Only the text between the brackets is kept; without brackets the whole text is returned.
    EXPECT_EQ(Mark_Curata("Meniu [Facturi] x"), "Facturi");
    EXPECT_EQ(Mark_Curata("Fara"), "Fara");
}

} // namespace

namespace {
class TAction : public TComponent
{
public:
    using TComponent::TComponent;
};

TEST_F(ProgramFolder, MarkActionTakesFreesAndAsksBeforeTakingOver)
{
    const String savedPath = Qlv_PGActionsPath, savedName = ComputerName;
    // The action list is looked for here, so it is pointed at the temporary folder for the length
    // of the test.
    Qlv_PGActionsPath = folder;
    TAction act(nullptr);
    act.SetName("ActFacturi");
    std::vector<String> asked;
    // Captured by reference below, so each step can choose its own answer to the next question.
    int answer = 6;
    Qlv_MsgDlgHook() = [&](const String& text, const String&, int, uint32_t, int, int) {
        asked.push_back(text);
        return answer;
    };
    ComputerName = "WS1";
    MarkAction(mDate, &act, false);
    EXPECT_EQ(ReadFile("PGActions.txt").trimmed(), QByteArray("WS1.[ActFacturi]"));
    EXPECT_EQ(asked.back(), "Optiunea va deveni:# WS1.[ActFacturi]!#OK?");
    EXPECT_FALSE(QFile::exists(folder + "PGActions.txt$$$")); // unlocked afterwards

    ComputerName = "WS2";
    answer = 2; // Cancel: the line stays as it was
    MarkAction(mDate, &act, false);
    EXPECT_EQ(asked.back(), "ActFacturi luata de WS1.# Preiei tu?");
    EXPECT_EQ(ReadFile("PGActions.txt").trimmed(), QByteArray("WS1.[ActFacturi]"));

    ComputerName = "WS1";
    answer = 6;
    // Marking toggles: a line that already carries this computer's name loses it.
    MarkAction(mDate, &act, false); // the own mark becomes free
    EXPECT_EQ(ReadFile("PGActions.txt").trimmed(), QByteArray("[ActFacturi]"));
    ComputerName = "QA1";
    // With the last argument true the mark goes behind the name and moves on with each call, first
    // to this computer and then to Done.
    MarkAction(mDate, &act, true);
    EXPECT_EQ(ReadFile("PGActions.txt").trimmed(), QByteArray("[ActFacturi]...QA1"));
    MarkAction(mDate, &act, true);
    EXPECT_EQ(ReadFile("PGActions.txt").trimmed(), QByteArray("[ActFacturi]...Done"));
    answer = 7; // a question answered No leaves the file unsaved
    UnmarkAction(mDate, &act, true);
    EXPECT_EQ(ReadFile("PGActions.txt").trimmed(), QByteArray("[ActFacturi]...Done"));

    TAction lst(nullptr);
    // This action is given a tag and no name.
    lst.SetTag(495);
    UnmarkAction(mListe, &lst, false); // no list file: nothing
    EXPECT_FALSE(QFile::exists(folder + "PGActionsLST.txt"));
    Qlv_MsgDlgHook() = nullptr;
    Qlv_PGActionsPath = savedPath;
    ComputerName = savedName;
}
} // namespace
