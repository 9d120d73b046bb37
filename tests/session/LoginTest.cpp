// Without a server: the workstation's separators, the document-type descriptors and the extension tables they
// describe, the postal-code suffix and the statements that delete or mark messages.
#include "session/ConstGlobals.h"
#include "session/LoginFrm.h"
#include "session/MesajePrimite.h"
#include "session/QlvMainTest.h"
#include "session/RegionalSettings.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/os/Shell.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace
{
using platform::testing::Harness;

// The workstation's locale (the environment the process was started in) switched for one test.
struct Locale
{
    // Remembers the current LC_ALL before replacing it, so the destructor can put it back. The
    // change lasts as long as the object, so whatever reads the setting must run inside the same
    // scope.
    explicit Locale(const char *name)
    {
        const char *o = std::getenv("LC_ALL");
        had = o != nullptr;
        // The value is copied into a String-independent buffer because the pointer from getenv may
        // stop being valid once setenv changes the variable. An unset variable is stored as empty
        // text, and had tells it apart from one that was set to empty.
        old = o ? o : "";
        setenv("LC_ALL", name, 1);
        // Only a probe: newlocale returns null when the system lacks the named locale, which
        // leaves ok false. The handle is never installed with uselocale or setlocale, so the
        // process's own C locale stays as it was.
        locale_t l = newlocale(LC_ALL_MASK, name, locale_t(0));
        ok = l != locale_t(0);
        if (l)
            freelocale(l);
    }
    ~Locale()
    {
        if (had)
            setenv("LC_ALL", old.c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    std::string old;
    bool had = false, ok = false;
};

TEST(RegionalSettings, SeparatorsAreAPointAndACommaEitherWayRound)
{
    InitTextModules();
    const String cap = "Valori gresite pentru parametrii regional settings ! #";
    // Each row is thousand separator, decimal separator, expected message. The order of the checks
    // shows in the last pairs: two empty separators give the equality message, not the thousand
    // one, so equality is tested first.
    const struct
    {
        const char *T, *D, *expected;
    } cazuri[] = {
        {".", ",", ""},
        {",", ".", ""},
        {"", ",", "ThousandSeparator poate fi doar .(punct) sau ,(virgula)"},
        {" ", ",", "ThousandSeparator poate fi doar .(punct) sau ,(virgula)"},
        {",", ",", "[DecimalSeparator=ThousandSeparator]"},
        {"", "", "[DecimalSeparator=ThousandSeparator]"},
        {".", ";", "DecimalSeparator poate fi doar .(punct) sau ,(virgula)"},
    };
    for (const auto &c : cazuri)
    {
        const String err = RegionalSettingsError(c.T, c.D);
        // An empty expectation means the pair is accepted and no text at all may come back. A
        // rejected pair must give the common heading followed directly by its own message.
        if (String(c.expected).isEmpty())
            EXPECT_TRUE(err.isEmpty()) << c.T << "|" << c.D;
        else
            EXPECT_EQ(err, cap + c.expected) << c.T << "|" << c.D;
    }
}

TEST(RegionalSettings, TheProcessLocaleDecides)
{
    InitTextModules();
    Harness h;
    // Both flags are globals shared with the other tests, so their values are kept here and
    // written back at the end.
    const bool oldUnattended = MsgDlgUnattended, oldDesk = Quelvar_DeskTopApp;
    MsgDlgUnattended = false;
    Quelvar_DeskTopApp = true;
    {
        // The block ends the Romanian setting before the next one begins; each Locale restores the
        // environment when its scope closes.
        Locale ro("ro_RO.utf8");
        ASSERT_TRUE(ro.ok) << "the Romanian locale is installed";
        TRegionalSettings rs(nullptr);
        EXPECT_EQ(rs.SysThousandSeparator(), ".");
        EXPECT_EQ(rs.SysDecimalSeparator(), ",");
        EXPECT_TRUE(ValideazaRegionalSettings());
        EXPECT_EQ(rs.SysMonthNames()->Strings(0).toLower(), "ianuarie");
        // Although LC_ALL now names a locale with a decimal comma, number conversion must still
        // write a point.
        EXPECT_EQ(String::number(2.5), "2.5") << "the program's own conversions keep the point";
        EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    }
    {
        Locale c("C");
        TRegionalSettings rs(nullptr);
        EXPECT_EQ(rs.SysThousandSeparator(), "");
        // C starts the week on Sunday; the list still starts on Monday.
        ASSERT_EQ(rs.SysDayNames()->Count(), 7);
        EXPECT_EQ(rs.SysDayNames()->Strings(0), "Monday");
        EXPECT_EQ(rs.SysDayNames()->Strings(6), "Sunday");
        String shown;
        // The handler has to be registered before the validation call, because it answers the
        // dialog that opens during that call. It reads the caption first, while the form still
        // exists, then presses OK.
        h.ExpectModal([&](TCustomForm &f)
                      {
                          shown = dynamic_cast<TMessageForm &>(f).MsgLAbel->Caption();
                          h.Click(dynamic_cast<TMessageForm &>(f).BtnOk);
                      });
        // In the C locale the thousand separator is empty, which is neither a point nor a comma,
        // so validation fails with the thousand separator message.
        EXPECT_FALSE(ValideazaRegionalSettings());
        EXPECT_TRUE(shown.contains("ThousandSeparator poate fi doar")) << shown.toStdString();
        // The marker file skips the check: nothing is read, nothing shown.
        const String flag = ProgramFolder() + "SkipRegional.dat";
        // Saving an empty list is enough to create the file. The locale is still the one just
        // rejected, so a true result can only come from the marker.
        TStringList().SaveToFile(flag);
        EXPECT_TRUE(ValideazaRegionalSettings());
        DeleteFile(flag);
    }
    MsgDlgUnattended = oldUnattended;
    Quelvar_DeskTopApp = oldDesk;
}

TEST(Machete, DescriptorsComeFromTheTemplatesAndDescribeTheExtensionTables)
{
    InitTextModules();
    // The text modules are shared within the process, so they are created only if an earlier test
    // has not done so.
    if (!FindTextModule("Ml0"))
        CreateMainTextModules(Application);
    ResetConfigTable();
    EXPECT_EQ(QlvMachete[18].Acces, "CMDCLI") << "rights codes before any template";
    EXPECT_TRUE(QlvMachete[18].NumeExt.isEmpty());
    EXPECT_EQ(ConfigTable[1].Descriere, "Extensie \"Comanda client\"");
    // Taken before SetMachete so the later comparison can show that this row was left alone.
    const String stocata71 = ConfigTable[71].Descriere;
    SetMachete();
    const TQlvMachetaRec &m = QlvMachete[18];
    EXPECT_EQ(QStringList({m.CodMacheta, m.Prefix, m.NumePresc, m.NumeExt, m.Acces}),
              QStringList({"18", "Cc", "Cm", "Comenzi clienti", "CMDCLI"}));
    EXPECT_EQ(ConfigTable[1].NumeTabela, "COMANDC");
    EXPECT_EQ(ConfigTable[1].Descriere, "Extensie \"Comenzi clienti\"");
    EXPECT_EQ(ConfigTable[2].Descriere, "Extensie linii \"Comenzi clienti\"");
    // Nomenclature rows keep their stored description; pending invoices take theirs from type 101, not 9.
    EXPECT_EQ(ConfigTable[71].Descriere, stocata71);
    EXPECT_EQ(ConfigTable[71].State, cfgMasterDetail);
    EXPECT_EQ(ConfigTable[35].Descriere, "Extensie \"" + QlvMachete[101].NumeExt + "\"");
    EXPECT_EQ(ConfigTable[36].Descriere, "Extensie linii \"" + QlvMachete[101].NumeExt + "\"");
    // Guards the two checks on rows 35 and 36: if types 9 and 101 had the same name, those checks
    // could not tell which one was used.
    EXPECT_NE(QlvMachete[101].NumeExt, QlvMachete[9].NumeExt);
    EXPECT_EQ(ConfigTable[35].TipDocExt, 9);
    for (int i = 0; i < NrMachete; ++i)
    {
        EXPECT_LE(QlvMachete[i].Prefix.size(), 3);
        EXPECT_LE(QlvMachete[i].NumePresc.size(), 15);
        EXPECT_LE(QlvMachete[i].NumeExt.size(), 30);
    }
    ResetConfigTable();
}

TEST(Machete, ANameWithoutANumberIsReportedAndTheOthersStillTaken)
{
    InitTextModules();
    if (!FindTextModule("Ml0"))
        CreateMainTextModules(Application);
    Harness h;
    const bool oldUnattended = MsgDlgUnattended, oldDesk = Quelvar_DeskTopApp;
    MsgDlgUnattended = false;
    Quelvar_DeskTopApp = true;
    TTextModule *ml0 = FindTextModule("Ml0");
    TmlText *t = ml0->FindTemplate("mlM017");
    ASSERT_TRUE(t);
    // The template is renamed so that the part after mlM, normally 017, is no longer a number.
    t->SetName("mlMxyz");
    String shown;
    h.ExpectModal([&](TCustomForm &f)
                  {
                      shown = dynamic_cast<TMessageForm &>(f).MsgLAbel->Caption();
                      h.Click(dynamic_cast<TMessageForm &>(f).BtnOk);
                  });
    // Clears the descriptors first, so that entry 17 is empty because its template was refused and
    // does not hold a name from an earlier run.
    ResetConfigTable();
    SetMachete();
    // The template belongs to the shared module, so its name is put back before the results are
    // checked.
    t->SetName("mlM017");
    EXPECT_TRUE(shown.startsWith("Descriere machete eronata")) << shown.toStdString();
    EXPECT_TRUE(QlvMachete[17].NumeExt.isEmpty());
    EXPECT_EQ(QlvMachete[18].NumeExt, "Comenzi clienti");
    ResetConfigTable();
    MsgDlgUnattended = oldUnattended;
    Quelvar_DeskTopApp = oldDesk;
}

// Blanks are trimmed before padding, so " 42 " becomes 000042. The padded code comes back through
// the second argument, and an empty code leaves both it and the suffix empty.
TEST(Login, PostalCodeSuffixPadsShortCodesToSixDigits)
{
    const struct
    {
        const char *cod, *padded, *sufix;
    } cazuri[] = {{"1234", "001234", " CP.001234"}, {"123", "000123", " CP.000123"},
                  {"123456", "123456", " CP.123456"}, {"", "", ""}, {" 42 ", "000042", " CP.000042"}};
    for (const auto &c : cazuri)
    {
        String padded;
        EXPECT_EQ(SufixCodPostal(c.cod, padded), c.sufix) << c.cod;
        EXPECT_EQ(padded, c.padded) << c.cod;
    }
    EXPECT_EQ(LiteraModul(2), "x");
    EXPECT_EQ(LiteraModul(15), "s");
    EXPECT_EQ(LiteraModul(1), "");
}

TEST(Help, TheHelpFileGoesToTheDesktopsViewer)
{
    const String fisier = ProgramFolder() + "Quelvar_test_help.chm";
    TStringList().SaveToFile(fisier);
    String deschis;
    bool viewer = true;
    // The handler holds references to deschis and viewer, so changing viewer later changes its
    // answer, and it must be removed before the test returns.
    platform::SetShellOpenHandler([&](const String &url) { deschis = url; return viewer; });
    // The topic part after the file name is dropped before the viewer is called, which is why the
    // received text ends in .chm.
    EXPECT_EQ(HtmlHelp(nullptr, fisier + "::/Topic.htm", 0, 0), 1);
    EXPECT_TRUE(deschis.endsWith("Quelvar_test_help.chm")) << deschis.toStdString();
    viewer = false;
    EXPECT_EQ(HtmlHelp(nullptr, fisier, 0, 0), 0) << "no viewer";
    platform::SetShellOpenHandler({});
    DeleteFile(fisier);
}

TEST(MesajePrimite, CodesGoInStatementsOfAtMost500)
{
    std::vector<int64_t> coduri;
    for (int i = 1; i <= 1200; ++i)
        coduri.push_back(i);
    // With 1200 codes the batches hold 1 to 500, 501 to 1000 and 1001 to 1200.
    const std::vector<String> s = StatementsMesaje(coduri, true);
    ASSERT_EQ(s.size(), 3u);
    const int sizes[] = {500, 500, 200};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(s[i].startsWith("Begin DELETE FROM QLVADMIN.MESAJE WHERE CODMESAJ in ("));
        // Codes are counted by their separators: 499 commas mean 500 codes. This works only while
        // the rest of the statement contains no comma.
        EXPECT_EQ(s[i].count(',') + 1, sizes[i]);
    }
    EXPECT_TRUE(s[2].contains("(1001,")) << "the third starts after the first thousand";
    // With false the codes go to MESAJE1 and are marked as read instead of deleted. Each statement
    // carries its own Commit, so batches are committed one by one.
    const std::vector<String> r = StatementsMesaje({7}, false);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], "Begin UPDATE  QLVADMIN.MESAJE1 SET CITIT = 1 WHERE CODMESAJ1 in (7); Commit; end;");
    // No codes must give no statement, since an empty "in ()" list is not valid SQL.
    EXPECT_TRUE(StatementsMesaje({}, true).empty());
}
} // namespace
