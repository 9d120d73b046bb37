/*
 * Checks how TOptObj reads a user's options from QlvOption.ini in the program folder, hands some
 * of them to global variables and writes them back. A test writes the ini text it needs, creates
 * the object, and then compares its fields, the globals and the file. Sections are named by user
 * and kind together, as in ionD. Initializare has to come before Salvare, which otherwise writes
 * nothing and which keeps the kind given at reading. The language needs neither call, as creating
 * the object is enough to load it.
 */
#include "framework/utils/OptiuniVizualizare.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/utils/QlvHolder.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/rtl/IniFiles.h"

#include <QFile>

FORMS_TEST_ENVIRONMENT;

namespace {

struct OptionsTest : ::testing::Test
{
    void SetUp() override
    {
        // The files and the module number outlive a single test, so leftovers from the one before
        // are cleared here.
        QFile::remove(ProgramFolder() + "QlvOption.ini");
        QFile::remove(ProgramFolder() + "Defaults.Ini");
        Qlv_ModuleID = 0;
    }
    void Write(const char* name, const QByteArray& text)
    {
        QFile f(ProgramFolder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    String Read(const String& section, const String& key)
    {
        TMemIniFile ini(ProgramFolder() + "QlvOption.ini");
        return ini.ReadString(section, key, "<none>");
    }
};

TEST_F(OptionsTest, NewUserGetsTheDefaults)
{
    TOptObj o;
    o.Initializare("ion", "D");
    EXPECT_TRUE(o.InitializareOk);
    EXPECT_TRUE(o.UsersOn);
    EXPECT_TRUE(o.SmartOn);
    EXPECT_TRUE(o.ShowAction);
    EXPECT_TRUE(o.Shadows);
    for (int n = 1; n <= 21; ++n)
        EXPECT_EQ(o.BtnSenderTags[n], -1) << n;
    EXPECT_EQ(o.CodCasaMarcat, -1);
    EXPECT_EQ(o.CodCasaMarcatCashCarry, -1);
    EXPECT_EQ(o.TipCasaEURO, -1);
    EXPECT_EQ(o.TipMenuD, 1);
    EXPECT_EQ(o.TipMenuL, 1);
    for (int k = 0; k <= 10; ++k)
        EXPECT_EQ(o.vectRecentActionD[k], "?");
    EXPECT_EQ(MsgHolderW, 600);
    // The message window is centred: on a screen 1280 wide, (1280 - 600) / 2 = 340.
    EXPECT_EQ(MsgHolderL, (Screen->Width() - 600) / 2);
    EXPECT_EQ(MsgHolderT, Screen->Height() - 200);
    EXPECT_TRUE(MsgHolderTraceM);
}

TEST_F(OptionsTest, ReadAndWrittenPerUserAndKind)
{
    Write("QlvOption.ini", "[ionD]\r\nShadows=1\r\nCodCasaMarcat=7\r\nMsgHolderW=800\r\nActionDate0=a0\r\n"
                           "ActionDate1=a1\r\nActionDate2=USRMENUSEP1\r\nActionDate3=a3\r\n[mariaD]\r\nCodCasaMarcat=9\r\n");
    Qlv_ModuleID = 3;
    TOptObj o;
    o.Initializare("ion", "D");
    EXPECT_FALSE(o.Shadows); // module 2 and 3 never show shadows
    EXPECT_EQ(o.CodCasaMarcat, 7);
    EXPECT_EQ(MsgHolderW, 800);
    EXPECT_EQ(o.vectRecentActionD[2], "a3"); // the separator leaves no gap
    o.CodCasaMarcat = 12;
    o.Salvare("ion", "y"); // the kind of the reading is used
    EXPECT_EQ(Read("ionD", "CodCasaMarcat"), "12");
    // The value forced off at reading is the one saved, so it replaces the 1 in the file.
    EXPECT_EQ(Read("ionD", "Shadows"), "0");
    EXPECT_EQ(Read("iony", "CodCasaMarcat"), "<none>");
    EXPECT_EQ(Read("mariaD", "CodCasaMarcat"), "9");
    TOptObj m;
    m.Initializare("maria", "D");
    EXPECT_EQ(m.CodCasaMarcat, 9);
}

TEST_F(OptionsTest, SalvareBeforeInitializareWritesNothing)
{
    TOptObj o;
    o.Salvare("ion", "D");
    EXPECT_FALSE(QFile::exists(ProgramFolder() + "QlvOption.ini"));
}

TEST_F(OptionsTest, LanguageReadUpperCasedAndWrittenBack)
{
    Write("Defaults.Ini", "[Quelvar]\r\nLANG=en\r\n");
    {
        TOptObj o;
        EXPECT_EQ(Qlv_Lang, "EN");
        EXPECT_TRUE(Qlv_AltaLimba);
        EXPECT_FALSE(Qlv_TradControls); // needs the marker file besides
    }
    // The file said "en"; the upper-cased form has replaced it there too.
    EXPECT_EQ(ReadValueWithDefault("Quelvar", "LANG", "?", "Defaults.Ini"), "EN");
    // An empty file will do, because its presence alone switches the translation of controls on.
    Write("Traducere.dat", "");
    {
        TOptObj o;
        EXPECT_TRUE(Qlv_TradControls);
    }
    // SetUp does not remove this file, so it must go here or it would affect later tests.
    QFile::remove(ProgramFolder() + "Traducere.dat");
    QFile::remove(ProgramFolder() + "Defaults.Ini");
    {
        TOptObj o;
        EXPECT_EQ(Qlv_Lang, "RO");
        EXPECT_FALSE(Qlv_AltaLimba);
    }
}

} // namespace
