// The cumulated balance over firms over the sandbox: the current firm's balance file (its name, folder and rows by
// position and by name), and the cumulation of two firms' files into TMP_LIST_BALCUMUL by chart, balance kind,
// currency and class prefix, with the refused rows reported and logged while the accepted ones are stored.
#include "accounting/charts/ListBalFirmeFrm.h"

#include "accounting/charts/AddContComun.h"
#include "accounting/charts/PlanContComun.h"
#include "accounting/charts/SelContEkiv.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// Drives the export, the cumulation and the chart coupling forms by calling their handlers, then
// checks the result through SQL, the files written and the messages caught. In the balance tests
// an exported .fds file feeds the cumulation, whose rows are read back from the database and whose
// refusals are read from the form's list. The coupling tests write small hand-made balance files
// instead, load them as firms, generate or edit the common chart, save, and query the saved
// tables. Both fixtures work in a temporary program folder for May 2024 and keep one current form,
// which is destroyed when the next is made. A message or dialog has to be announced before the
// call that raises it.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;

// Gives each test five accounts with opening balances, a working month and a folder of its own.
// The helpers share w: Form, Export and Cumul replace it, so a pointer taken from an earlier form
// is dead after any of them, while the error list of the last run stays readable until the next
// one.
class ListBalFirmeDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        main = NewForm<TForm>(nullptr);
        Application->SetMainForm(main);
        // The working month lives in three places that have to agree: the server session, the
        // connection's VS and g_AnLuna. File names, the log name and the month check on loaded
        // files are all expected to say 202405.
        Exec("SELECT pkg_globals_setlunalucru(2024, 5, 0)");
        a->VS.AnLucru = 2024;
        a->VS.LunaLucru = 5;
        a->VS.g_DenFirmaPresc = "FIRMA";
        // The server was given the month by the statement above, so the flag is up just for this
        // assignment and goes down again at once.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 5});
        g_AnLuna->SkipPropagarePeServer = false;
        // Kept before the folder is redirected, because TearDown has to put the old one back: the
        // setting belongs to the process, not to the fixture.
        savedFolder = ProgramFolder();
        platform::SetProgramFolder(dir.path());
        // 401 with two analytics, 5311 and 4111 of their own, 4426 kept in currency only
        Exec("INSERT INTO ncont (codcont, simbol, denumire, clasa, tipcont, nivel, balantasintetica, vizibilbalanta, "
             "codparinte) VALUES (9501, '401', 'Furnizori', 4, 1, 1, 1, 1, 0), "
             "(9502, '401.01', 'Furnizor A', 4, 1, 2, 0, 1, 9501), (9503, '401.02', 'Furnizor B', 4, 1, 2, 0, 1, 9501), "
             "(9504, '5311', 'Casa', 5, 0, 1, 1, 1, 0), (9505, '4111', 'Clienti', 4, 0, 1, 1, 1, 0), "
             "(9506, '4426', 'TVA', 4, 0, 1, 1, 1, 0)");
        // the balances they opened the year with: the export computes the month's balance from them
        Exec("INSERT INTO ncontsold (codcontsold, codcont, an, luna, soldid, soldic, soldvid, soldvic) VALUES "
             "(9502, 9502, 2024, 1, 0, 100.10, 0, 0), (9503, 9503, 2024, 1, 0, 0.35, 0, 0), "
             "(9504, 9504, 2024, 1, 250.55, 0, 0, 0), (9505, 9505, 2024, 1, 30, 0, 0, 0), "
             "(9506, 9506, 2024, 1, 0, 0, 12, 0)");
    }
    void TearDown() override
    {
        // The form goes first, while the main form and the connection it was given still exist;
        // the base TearDown comes last for the same reason.
        delete w;
        w = nullptr;
        platform::SetProgramFolder(savedFolder);
        // Detached before the delete, so that Application does not keep a pointer to a destroyed
        // form.
        Application->SetMainForm(nullptr);
        delete main;
        DocTests::TearDown();
    }
    // Hands out a fresh form on the test connection, still owned by the fixture. Deleting the
    // former one first means no selection, file list or error survives from one run to the next.
    TFrmLstBalFirme *Form()
    {
        delete w;
        w = new TFrmLstBalFirme(nullptr);
        w->_Connection = a;
        return w;
    }
    // The current firm's file, exported at firm level.
    String Export()
    {
        Form();
        // Index 1 is the export choice, the same one FormPictures uses for the export picture.
        w->radOperatie->SetItemIndex(1);
        Mesaj m;
        // Announced before SaveTmp because the export ends with a message; m is filled during that
        // call and its text is not needed here.
        ExpectMessage(m);
        return w->SaveTmp();
    }
    // Firm B's file: FIRMA's with 5311 of class 4 and 4111 excluded by its marker.
    String FirmaB(const String &Fisier)
    {
        TMemTable b;
        b.LoadFromFile(Fisier);
        // Columns are reached by position: 1 is the class and 42 the exclusion marker. 5311 goes
        // from class 5 to 4, which no longer agrees with the firm's own chart, and 4111 gets
        // marker 1; the two 401 analytics and 4426 stay as exported.
        for (b.First(); !b.Eof(); b.Next())
        {
            const String s = b.Fields(0)->AsString();
            if (s == "5311" || s == "4111")
            {
                b.Edit();
                if (s == "5311")
                    b.Fields(1)->SetAsInteger(4);
                else
                    b.Fields(42)->SetAsInteger(1);
                b.Post();
            }
        }
        // The part after the month names the firm: cumulating this file on the common chart
        // reports firm B, although its rows came from FIRMA.
        const String fb = TFrmLstBalFirme::FolderBalanta() + "Bal202405_B.fds";
        b.SaveToFile(fb);
        return fb;
    }
    // Runs the cumulation as OK does; true when the form would close.
    bool Cumul(const std::vector<String> &Fisiere, int Plan, int Tip, int Valuta = 0, const String &Clasa = String())
    {
        // A new form per run, so the files of the previous run are not added up again.
        Form();
        for (const String &f : Fisiere)
            w->lstSelTmpFiles->Items()->Add(f);
        // Plan 1 matches rows to the current firm's own chart and 0 to the common chart. Tip 0
        // keeps each row on its own account and 1 moves it to its synthetic account. Valuta 0
        // takes the lei amounts and 1 the currency ones.
        w->rgPlanConturi->SetItemIndex(Plan);
        w->rgTipBal->SetItemIndex(Tip);
        w->rgValuta->SetItemIndex(Valuta);
        w->edClasa->SetText(Clasa);
        // The result is set beforehand, as pressing the button would do. The handler leaves it at
        // mrOk when the form may close and changes it when rows were refused or the input was
        // rejected, so comparing it afterwards tells the two outcomes apart.
        w->SetModalResult(mrOk);
        w->bOkClick(nullptr);
        return w->ModalResult() == mrOk;
    }
    // Lists the stored rows as symbol=account code, for example 401.01=9502. The symbol is the
    // file's and the code is the account the row was matched to, so 401.01=9501 means it was
    // counted for the synthetic account. Sorting makes the text independent of the order of
    // storing.
    String Stocat() { return Val("SELECT string_agg(simbol || '=' || codcont, ',' ORDER BY simbol, codcont) FROM tmp_list_balcumul"); }
    String Erori() { return w->Erori->Text(); }

    // Removes itself with its files when the fixture is destroyed, which is after TearDown has
    // restored the program folder.
    QTemporaryDir dir;
    String savedFolder;
    TForm *main = nullptr;
    TFrmLstBalFirme *w = nullptr;
};

TEST_F(ListBalFirmeDb, ExportNamesTheFileByMonthFirmAndSubunitAndKeepsRowsByPositionAndName)
{
    Form();
    Mesaj m;
    ExpectMessage(m);
    const String f = w->SaveTmp();
    EXPECT_EQ(f, String(dir.path()) + "/Balanta/Bal202405_FIRMA.fds");
    EXPECT_TRUE(FileExists(f));
    EXPECT_EQ(m.title, "Atentie");
    EXPECT_EQ(m.text, "A fost salvat fisierul Bal202405_FIRMA.fds in dosarul " + String(dir.path()) + "/Balanta/ !");

    TMemTable b;
    b.LoadFromFile(f);
    // Six accounts are inserted but five have opening balances. The synthetic 401 has none and
    // gets no row of its own; it appears as the parent symbol in column 37 of its analytics.
    EXPECT_EQ(b.RecordCount(), 5);
    ASSERT_TRUE(b.Locate("Simbol", Variant("401.01")));
    EXPECT_EQ(b.Fields(0)->AsString(), "401.01");
    EXPECT_EQ(b.Fields(1)->AsString(), "4");
    EXPECT_EQ(b.Fields(4)->AsString(), "2");
    EXPECT_DOUBLE_EQ(b.Fields(27)->AsFloat(), 100.10); // soldfc in lei
    EXPECT_EQ(b.Fields(37)->AsString(), "401");   // its synthetic account
    EXPECT_EQ(b.Fields(38)->AsString(), "9502");
    EXPECT_EQ(b.FieldByName("CodCont")->AsString(), "9502");
    EXPECT_EQ(b.FieldByName("DEN_CONT")->AsString(), "Furnizor A");
    EXPECT_EQ(b.FieldByName("TipCont")->AsString(), "1");
    EXPECT_EQ(b.FieldByName("Nivel")->AsString(), "2");
    EXPECT_EQ(b.FieldByName("VizibilBalanta")->AsString(), "1");
    EXPECT_EQ(b.FieldByName("NrAnalitice")->AsString(), "0");
    EXPECT_EQ(b.FieldByName("CodParinte")->AsString(), "9501");
    ASSERT_TRUE(b.Locate("Simbol", Variant("4426")));
    EXPECT_DOUBLE_EQ(b.Fields(26)->AsFloat(), 12.0); // soldfd in currency

    // at subunit level, subunit 2 named DEP
    a->VS.g_Subunitate = 2;
    a->VS.g_denSubunitate = "DEP";
    w->BSubunit->SetItemIndex(1);
    ExpectMessage(m);
    EXPECT_EQ(w->SaveTmp(), String(dir.path()) + "/Balanta/Bal202405_FIRMA_DEP.fds");
    EXPECT_EQ(m.text, "A fost salvat fisierul Bal202405_FIRMA_DEP.fds in dosarul " + String(dir.path()) + "/Balanta/ !");
}

TEST_F(ListBalFirmeDb, CumulationMatchesEachFileRowToTheChosenChart)
{
    const String fa = Export();
    const String fb = FirmaB(fa);
    // FIRMA coupled with its 401.01 and 5311 on the common chart, B never coupled
    Exec("INSERT INTO firmecuplate (cod, id, cuplata) VALUES (7, 'FIRMA', 1)");
    Exec("INSERT INTO ncontcomun (codcont, simbol, den_cont, nivel, nranalitice, codparinte) VALUES "
         "(70, '401', 'Furnizori', 1, 1, 0), (71, '401.01', 'Furnizor', 2, 0, 70), (72, '531', 'Casa', 1, 0, 0)");
    // Of the three links, 9502 to 71 and 9504 to 72 are usable. 9503 fails twice: it is marked
    // invalid, and its target 70 has an analytic. 9505 has no link at all, which gives the
    // separate "Nu echivalent" message.
    Exec("INSERT INTO ncontfirmecupl (codunic, codfirmacupl, codcont, codcontcomun, simbol, nranalitice, "
         "legaturainvalida) VALUES (1, 7, 9502, 71, '401.01', 0, 0), (2, 7, 9504, 72, '5311', 0, 0), "
         "(3, 7, 9503, 70, '401.02', 0, 1)");

    // One run of the cumulation and what it must leave behind: whether the form closes, the stored
    // rows, a line of the error list and the class filter passed to the server.
    struct TCaz
    {
        const char *nume;
        std::vector<String> fisiere;
        int plan, tip, valuta;
        const char *clasa;
        bool inchide;
        const char *stocat;
        const char *eroare; // a line the error list must hold
        const char *filtruServer;
    };
    // Never created, so the case using it shows that a file that is gone neither stops the run nor
    // keeps the form open.
    const String lipsa = String(dir.path()) + "/Bal202405_X.fds";
    // Refusals and storing are independent: a case that expects an error line expects the form to
    // stay open, yet its good rows are stored. The order matters for the class filter: "4" sets
    // BAL_CLASE on the server, and the next case, "4 0 1", expects it empty again. That prefix
    // acts as 401 once the blanks are gone, so it keeps 401.01 and 401.02 and drops 4111, which
    // "4" alone had let in.
    const std::vector<TCaz> cazuri = {
        {"lei: the row without lei amounts is dropped", {fa}, 1, 0, 0, "", true,
         "401.01=9502,401.02=9503,4111=9505,5311=9504", "", ""},
        {"currency: the row with a currency amount is kept", {fa}, 1, 0, 1, "", true, "4426=9506", "", ""},
        {"a marked row is never stored; class 4 against the firm's 5 is refused", {fb}, 1, 0, 0, "", false,
         "401.01=9502,401.02=9503", "    5311  : Clasa (5 <> 4)", ""},
        {"a missing file is skipped", {lipsa, fa}, 1, 0, 0, "", true, "401.01=9502,401.02=9503,4111=9505,5311=9504",
         "", ""},
        {"one class digit goes to the server too", {fa}, 1, 0, 0, "4", true, "401.01=9502,401.02=9503,4111=9505",
         "", "4"},
        {"a prefix with blanks filters here only", {fa}, 1, 0, 0, "4 0 1", true, "401.01=9502,401.02=9503", "", ""},
        {"synthetic: rows counted for their synthetic account", {fa}, 1, 1, 0, "", true,
         "401.01=9501,401.02=9501,4111=9505,5311=9504", "", ""},
        {"common chart: the uncoupled firm is reported, the coupled one matched", {fb, fa}, 0, 0, 0, "", false,
         "401.01=71,5311=72", "Firma - B - nu este in planuri de conturi comun", ""},
        {"common chart: an invalid link and an account not equated are refused", {fa}, 0, 0, 0, "", false,
         "401.01=71,5311=72", "    401.02(9503)  : Contul are subanalitice; Legatura intre conturi este invalida", ""},
        {"common chart: an account not equated is refused", {fa}, 0, 0, 0, "", false, "401.01=71,5311=72",
         "    9505 Nu echivalent in planul de conturi comun", ""},
    };
    for (const TCaz &c : cazuri)
    {
        // Names the case in a failure, since the checks below are the same lines for the whole
        // table.
        SCOPED_TRACE(c.nume);
        EXPECT_EQ(Cumul(c.fisiere, c.plan, c.tip, c.valuta, c.clasa), c.inchide);
        EXPECT_EQ(Stocat(), c.stocat);
        // An empty text means the list is not looked at, not that it has to be empty; the form
        // closing already covers those cases.
        if (*c.eroare)
        {
            EXPECT_TRUE(w->Erori->IndexOf(c.eroare) >= 0) << Erori().toStdString();
        }
        EXPECT_EQ(Val("SELECT COALESCE(qlv_get_global('BAL_CLASE'), '')"), c.filtruServer);
    }
}

TEST_F(ListBalFirmeDb, RefusedRowsAreLoggedAndTheAcceptedOnesStored)
{
    const String fa = Export();
    // stored amounts are the file's, to the cent
    EXPECT_TRUE(Cumul({fa, fa}, 1, 0));
    EXPECT_EQ(Val("SELECT sum(soldfc)::text || '/' || sum(soldfd)::text FROM tmp_list_balcumul"), "200.90/561.10");
    // the statements read it totalled by account
    Exec("SELECT pkg_list_base_balanta_balcumul_in_sec()");
    // Two stored rows per account become one: 401.01 gives -100.10 x 2 = -200.20 and 5311 gives
    // 250.55 x 2 = 501.10. Credit balances come out negative because the credit is subtracted from
    // the debit.
    EXPECT_EQ(Val("SELECT string_agg(simbol || '=' || (soldfd - soldfc)::text, ',' ORDER BY simbol) FROM "
                  "tmp_list_balanta_sec"),
              "401.01=-200.20,401.02=-0.70,4111=60.00,5311=501.10");

    // the current firm's 401 left out of the synthetic balance, 4111 with an analytic shown in it
    Exec("UPDATE ncont SET balantasintetica = 0 WHERE codcont = 9501");
    Exec("INSERT INTO ncont (codcont, simbol, denumire, clasa, nivel, balantasintetica, codparinte) VALUES "
         "(9507, '4111.01', 'Client A', 4, 2, 1, 9505)");
    // On synthetic accounts 401 is now refused for not being shown itself and 4111 for having a
    // shown analytic, which leaves 5311. The eight rows of the run above are gone as well, so each
    // run starts from an empty table.
    EXPECT_FALSE(Cumul({fa}, 1, 1));
    EXPECT_EQ(Stocat(), "5311=9504");
    const String nuVizibil = "Nu e setat vizibil in balanta sintetica pe firma curenta (e suficient sa bifati vizibil "
                             "in balanta sintetica pt. sincronizare);";
    const String areFii = "Are fii setati vizibil in balanta sintetica pe firma curenta (rezolvarea probleme poate fi "
                          "posibila prin identificarea acestora si debifarea optiunii vizibil in balanta sintetica);";
    // 401.01 and 401.02 share the synthetic 401: judged once
    ASSERT_EQ(w->Erori->Count(), 3) << Erori().toStdString();
    // A heading line for the file comes before its refusals, with the file's firm on the left and
    // the current firm on the right. It counts as one of the three entries.
    EXPECT_EQ(w->Erori->Strings(0), "Firma - FIRMA <> FIRMA");
    EXPECT_EQ(w->Erori->Strings(1), "    401  : " + nuVizibil);
    EXPECT_EQ(w->Erori->Strings(2), "    4111  : " + areFii);
    // The log lies beside the balance files and carries the working month in its name. Checking
    // that it contains a line, not that it equals the list, leaves room for other text in it.
    const String log = String(dir.path()) + "/Balanta/ErrBal_202405.txt";
    ASSERT_TRUE(FileExists(log));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(String::fromUtf8(f.readAll()).contains("    4111  : " + areFii));
}

TEST_F(ListBalFirmeDb, AManualRateOfZeroKeepsTheFormOpen)
{
    Form();
    w->rgValuta->SetItemIndex(1);
    // The rate is edited in the form's own data buffer and has to be posted before the handler
    // reads it.
    w->Buffer->Edit();
    w->Buffer->FieldByName("Curs")->SetAsInteger(0);
    w->Buffer->Post();
    Mesaj m;
    ExpectMessage(m);
    w->SetModalResult(mrOk);
    w->bOkClick(nullptr);
    EXPECT_EQ(m.text, "Cursul selectat manual nu poate fi 0!!!");
    // mrOk was set just before the click, so mrNone proves that the handler itself took it back.
    EXPECT_EQ(w->ModalResult(), mrNone);
}
} // namespace

namespace
{
// Two sessions saving the coupling: the saves are serialised, new codes become permanent, and afterwards no reference
// names a code that does not exist.
TEST_F(ListBalFirmeDb, TwoSessionsSavingTheCouplingLeaveNoDanglingReference)
{
    // A second session beside the fixture's own, with its own working tables: both can hold the
    // codes -1 and -2 at once without clashing until they save.
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // Prepares the tmp_ working tables in each session, so it comes before the inserts.
    for (TQlvSQLConnection *c : {a, b})
        c->ExecSQL("SELECT pkg_cuplare_firme_sp_getdata()");
    // both add firm FIRMA with a common 401 and its analytic; the second also firm B
    for (TQlvSQLConnection *c : {a, b})
    {
        // Negative codes stand for rows not saved yet and tie the three tables together: link -1
        // points to firm -1 and to common account -2. The lower-case firma has to end up as the
        // one firm FIRMA, not as a second one.
        c->ExecSQL("INSERT INTO tmp_firmecuplate (cod, id, cuplata) VALUES (-1, 'firma', 1)");
        c->ExecSQL("INSERT INTO tmp_ncontcomun (codcont, simbol, den_cont, nivel, nranalitice, codparinte) VALUES "
                   "(-1, '401', 'Furnizori', 1, 1, 0), (-2, '401.01', 'Furnizor', 2, 0, -1)");
        c->ExecSQL("INSERT INTO tmp_ncontfirmecupl (codunic, codfirmacupl, codcont, codcontcomun, simbol, "
                   "simbolcontcomun, nranalitice) VALUES (-1, -1, 9502, -2, '401.01', '401.01', 0), "
                   "(-2, -1, 9501, -1, '401', '401', 1)");
    }
    b->ExecSQL("INSERT INTO tmp_firmecuplate (cod, id, cuplata) VALUES (-2, 'B', 1)");
    b->ExecSQL("INSERT INTO tmp_ncontfirmecupl (codunic, codfirmacupl, codcont, codcontcomun, simbol, nranalitice) "
               "VALUES (-3, -2, 20, -2, '401.01', 0)");
    a->ExecSQL("SELECT pkg_cuplare_firme_sp_postdata()");
    // This save finds the firm and both common accounts already stored by the first session. It
    // has to reuse them and turn its own -1 and -2 into their permanent codes, or the accounts
    // would appear twice.
    b->ExecSQL("SELECT pkg_cuplare_firme_sp_postdata()");

    EXPECT_EQ(Val("SELECT string_agg(id, ',' ORDER BY id) FROM firmecuplate"), "B,FIRMA");
    EXPECT_EQ(Val("SELECT count(*) FROM firmecuplate WHERE cod <= 0"), "0");
    // A link needs an existing firm and, unless its common code is 0, an existing common account;
    // 0 means not linked and is no dangling reference.
    EXPECT_EQ(Val("SELECT count(*) FROM ncontfirmecupl a WHERE NOT EXISTS (SELECT 1 FROM firmecuplate f WHERE "
                  "f.cod = a.codfirmacupl) OR (a.codcontcomun <> 0 AND NOT EXISTS (SELECT 1 FROM ncontcomun c "
                  "WHERE c.codcont = a.codcontcomun))"),
              "0");
    // The same rule for the chart itself: parent code 0 marks a top-level account and is left out.
    EXPECT_EQ(Val("SELECT count(*) FROM ncontcomun c WHERE c.codparinte <> 0 AND NOT EXISTS (SELECT 1 FROM "
                  "ncontcomun p WHERE p.codcont = c.codparinte)"),
              "0");
    EXPECT_EQ(Val("SELECT string_agg(simbol, ',' ORDER BY simbol) FROM ncontcomun"), "401,401.01");
    // the session's working tables now hold the permanent codes
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM tmp_ncontfirmecupl WHERE codunic < 0 OR codfirmacupl < 0 OR "
                        "codcontcomun < 0"),
              "0");
    // a firm removed from the coupling keeps its accounts and links
    b->ExecSQL("UPDATE tmp_firmecuplate SET cuplata = 0 WHERE id = 'B'");
    b->ExecSQL("SELECT pkg_cuplare_firme_sp_postdata()");
    // 0/1 reads as: the firm is no longer coupled, but its one link to a common account is still
    // there.
    EXPECT_EQ(Val("SELECT f.cuplata || '/' || count(a.*) FROM firmecuplate f JOIN ncontfirmecupl a ON "
                  "a.codfirmacupl = f.cod AND a.codcontcomun <> 0 WHERE f.id = 'B' GROUP BY f.cuplata"),
              "0/1");
}
} // namespace

namespace
{
// One account of a hand-made balance file. parinte holds the cod of another row of the same file,
// or 0 at the top level, and analitice is written as given, so a test has to keep it in step with
// the rows it lists.
struct TCont
{
    int cod;
    const char *simbol, *den;
    int nivel, analitice, parinte;
};

// Adds the coupling window and small balance files to the month, accounts and folder set up by the
// base fixture. The codes in these files, such as 10 or 20, belong to the file alone and need no
// account in ncont.
class PlanContComunDb : public ListBalFirmeDb
{
protected:
    void SetUp() override
    {
        ListBalFirmeDb::SetUp();
        // the program's faces, as at start-up: the tab control takes its face when it is made
        InitQlvImageSource();
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture takes down the main form and the
        // connection.
        delete p;
        p = nullptr;
        ListBalFirmeDb::TearDown();
    }
    // A firm's balance file with only the account columns the coupling reads.
    String Fisier(const String &Nume, const std::vector<TCont> &Conturi)
    {
        TMemTable m;
        m.FieldDefs().Add("CodCont", ftBCD, 0);
        m.FieldDefs().Add("Simbol", ftString, 30);
        m.FieldDefs().Add("DEN_CONT", ftString, 200);
        for (const char *c : {"Nivel", "TipCont", "VizibilBalanta", "NrAnalitice", "CodParinte"})
            m.FieldDefs().Add(c, ftBCD, 0);
        m.CreateDataSet();
        // Values go in by position, so they have to follow the order of the field definitions
        // above: the constant 0 is TipCont and the constant 1 is VizibilBalanta.
        for (const TCont &c : Conturi)
            m.AppendRecord({Variant(static_cast<long long>(c.cod)), Variant(String(c.simbol)), Variant(String(c.den)),
                            Variant(static_cast<long long>(c.nivel)), Variant(0LL), Variant(1LL),
                            Variant(static_cast<long long>(c.analitice)), Variant(static_cast<long long>(c.parinte))});
        // No export has run in these tests, so the folder may not exist yet.
        ForceDirectories(TFrmLstBalFirme::FolderBalanta());
        const String f = TFrmLstBalFirme::FolderBalanta() + Nume;
        // A second call with the same name replaces the file, which the generation test uses to
        // give firm A a newer balance.
        m.SaveToFile(f);
        return f;
    }
    // Opens a new window in place of the old one, so what was not saved is lost and pointers into
    // the old ListaFirme are dead.
    TEPlanContComun *Fereastra()
    {
        delete p;
        p = new TEPlanContComun(nullptr);
        return p;
    }
    // For files that have to be turned down: checks that the firm was not added and returns the
    // message, so the caller compares just the reason.
    String Warning(const String &Fisier)
    {
        Mesaj m;
        ExpectMessage(m);
        EXPECT_FALSE(p->CheckAndAddFirma(Fisier));
        return m.text;
    }
    // The common chart as symbol:analytics:parent symbol.
    String Comun()
    {
        // The left join keeps the top-level accounts, which have no parent row; they end in an
        // empty parent, as in 401:1: while an analytic reads 401.01:2:401.
        return Val("SELECT string_agg(c.simbol || ':' || c.nranalitice || ':' || COALESCE(p.simbol, ''), ',' "
                   "ORDER BY c.simbol) FROM ncontcomun c LEFT JOIN ncontcomun p ON p.codcont = c.codparinte");
    }
    // Shows a firm's accounts as symbol>common symbol:invalid flag. 401>401:1 is an invalid link
    // and 401>:0 an account with no common counterpart.
    String Legaturi(const char *Firma)
    {
        return Val(QString("SELECT string_agg(a.simbol || '>' || COALESCE(a.simbolcontcomun, '') || ':' || "
                           "a.legaturainvalida, ',' ORDER BY a.simbol) FROM ncontfirmecupl a JOIN firmecuplate f ON "
                           "f.cod = a.codfirmacupl WHERE f.id = '%1'")
                       .arg(Firma));
    }
    TEPlanContComun *p = nullptr;
};

TEST_F(PlanContComunDb, BalanceFilesAddFirmsByNameAndMonthOnce)
{
    const String fa = Fisier("Bal202405_FIRMA.fds", {{10, "401", "Furnizori A", 1, 0, 0}});
    const String fb = Fisier("Bal202405_B.fds", {{20, "401", "Furnizori B", 1, 0, 0}});
    // The content is that of a good file; the seven digits before the underscore are what make it
    // unacceptable, so the name is judged too.
    const String rau = Fisier("Bal2024051_FIRMA.fds", {{10, "401", "Furnizori A", 1, 0, 0}});
    Fereastra();
    EXPECT_EQ(Warning(rau), "Fisierul selectat nu pare a contine balanta unei firme");
    ASSERT_TRUE(p->CheckAndAddFirma(fa));
    EXPECT_EQ(Warning(fa), "Ai selectat deja balanta acestei firme");
    ASSERT_TRUE(p->CheckAndAddFirma(fb));
    ASSERT_EQ(p->ListaFirme.size(), 2u);
    EXPECT_EQ(p->ListaFirme[0]->FIDFirma, "FIRMA");
    // Firms not saved yet get -1, -2 and so on in the order of adding. Saving swaps these for the
    // database codes, and the firm's tab has to follow, because its Tag carries the same code.
    EXPECT_EQ(p->ListaFirme[0]->FCodFirma, -1);
    EXPECT_EQ(p->ListaFirme[1]->FCodFirma, -2);
    EXPECT_EQ(p->ListaFirme[1]->FNCont->RecordCount(), 1);
    EXPECT_EQ(p->PC->PageCount(), 2);

    p->BsaveClick(nullptr);
    const String cod = Val("SELECT cod FROM firmecuplate WHERE id = 'FIRMA'");
    EXPECT_EQ(IntToStr(p->ListaFirme[0]->FCodFirma), cod);
    EXPECT_EQ(IntToStr(p->ListaFirme[0]->FTab->Tag()), cod);
    EXPECT_EQ(p->ListaFirme[0]->FNCont->RecordCount(), 1);

    // a removed firm keeps its accounts on the server, uncoupled
    p->PC->SetActivePage(p->ListaFirme[1]->FTab);
    p->StergeFirmaCurenta();
    p->BsaveClick(nullptr);
    EXPECT_EQ(Val("SELECT cuplata FROM firmecuplate WHERE id = 'B'"), "0");
    EXPECT_EQ(Legaturi("B"), "401>:0");

    // another working month
    Exec("SELECT pkg_globals_setlunalucru(2024, 6, 0)");
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 6});
    g_AnLuna->SkipPropagarePeServer = false;
    Fereastra();
    EXPECT_EQ(Warning(fa), "Fisierul selectat contine date pentru o alta luna de lucru");
}

TEST_F(PlanContComunDb, GenerationMergesTheFirmsChartsAndMarksInvalidLinks)
{
    // In A 401 is a leaf while in B it has analytics three levels deep. Merged, the common chart
    // has six accounts: 401 and 5311 shared by symbol or taken from A, and the four analytics from
    // B.
    const String fa = Fisier("Bal202405_A.fds", {{10, "401", "Furnizori A", 1, 0, 0}, {11, "5311", "Casa", 1, 0, 0}});
    const String fb = Fisier("Bal202405_B.fds", {{20, "401", "Furnizori B", 1, 1, 0},
                                                 {21, "401.01", "Furnizor X", 2, 2, 20},
                                                 {22, "401.01.1", "X1", 3, 1, 21},
                                                 {23, "401.01.2", "X2", 3, 0, 21},
                                                 {24, "401.01.1.9", "X19", 4, 0, 22}});
    Fereastra();
    ASSERT_TRUE(p->CheckAndAddFirma(fa));
    ASSERT_TRUE(p->CheckAndAddFirma(fb));
    p->BGenerareplanClick(nullptr);
    ASSERT_TRUE(p->NContComun->Locate("Simbol", Variant("401")));
    // Both firms bring a 401 under different names; the name of the firm added first is kept.
    EXPECT_EQ(p->NContComun->FieldByName("DEN_CONT")->AsString(), "Furnizori A");
    p->BsaveClick(nullptr);
    EXPECT_EQ(Comun(), "401:1:,401.01:2:401,401.01.1:1:401.01,401.01.1.9:0:401.01.1,401.01.2:0:401.01,5311:0:");
    // The common 401 received an analytic from B, so A's leaf 401 points to an account that has
    // analytics and is flagged 1; 5311 is a leaf on both sides and stays 0.
    EXPECT_EQ(Legaturi("A"), "401>401:1,5311>5311:0");

    // regenerating asks first; No keeps the chart
    h.ExpectModalResult("TMessageForm", mrNo);
    p->BGenerareplanClick(nullptr);
    EXPECT_EQ(p->NContComun->RecordCount(), 6);

    // an analytic under the common 5311 makes A's leaf linked to it invalid; a typed symbol composing an existing
    // one is refused
    ASSERT_TRUE(p->NContComun->Locate("Simbol", Variant("5311")));
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &d = dynamic_cast<TEAddContComun &>(form);
            d.edSimbol->SetText(".01");
            d.edDen->SetText("Casa lei");
            h.Click(d.bOk);
        });
    p->btAnaliticClick(nullptr);
    {
        // Tried without being shown: validation works from the parent fields and the two edits.
        // 401 with .01 gives 401.01, which the chart already has, while 02 gives a symbol it does
        // not have.
        TEAddContComun d(nullptr);
        d.CodParinte = 1;
        d.SimbolParinte = "401";
        d.edSimbol->SetText(".01");
        d.edDen->SetText("Dublura");
        Mesaj m;
        ExpectMessage(m);
        EXPECT_FALSE(d.DateValide());
        EXPECT_EQ(m.text, "Exista deja un cont cu acest simbol");
        d.edSimbol->SetText("02");
        EXPECT_TRUE(d.DateValide());
        d.edDen->SetText("");
        ExpectMessage(m);
        EXPECT_FALSE(d.DateValide());
        EXPECT_EQ(m.text, "Introdu denumire cont");
        // The name is still empty from the step above, yet the message is about the symbol, so the
        // symbol is checked first.
        d.edSimbol->SetText("");
        ExpectMessage(m);
        EXPECT_FALSE(d.DateValide());
        EXPECT_EQ(m.text, "Introdu simbol cont");
    }
    // deleting the common 401.01 removes it with its analytics (theirs too) and every link to them
    ASSERT_TRUE(p->NContComun->Locate("Simbol", Variant("401.01")));
    p->BDelContcomunClick(nullptr);
    p->BsaveClick(nullptr);
    EXPECT_EQ(Comun(), "401:0:,5311:1:,5311.01:0:5311");
    EXPECT_EQ(Legaturi("A"), "401>401:0,5311>5311:1");
    // B's accounts remain; just their links to the deleted common accounts are emptied.
    EXPECT_EQ(Legaturi("B"), "401>401:0,401.01>:0,401.01.1>:0,401.01.1.9>:0,401.01.2>:0");

    // a newer file of A without 5311 drops that account and its link
    Fisier("Bal202405_A.fds", {{10, "401", "Furnizori A", 1, 0, 0}});
    Fereastra();
    ASSERT_TRUE(p->CheckAndAddFirma(fa));
    p->BsaveClick(nullptr);
    EXPECT_EQ(Legaturi("A"), "401>401:0");
}
} // namespace

namespace
{
// Compares a form with its stored picture. A difference is recorded without stopping the handler,
// so the caller still goes on to set the modal result and the dialog can close.
void Poza(platform::testing::Harness &h, TCustomForm &f, const char *Fisier)
{
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/" + Fisier, &why)) << Fisier << ": " << why.toStdString();
}

TEST_F(PlanContComunDb, PickerCouplingCheckAndPictures)
{
    const String fa = Fisier("Bal202405_A.fds", {{10, "401", "Furnizori A", 1, 0, 0}, {11, "5311", "Casa", 1, 0, 0}});
    const String fb = Fisier("Bal202405_B.fds", {{20, "401", "Furnizori B", 1, 1, 0},
                                                 {21, "401.01", "Furnizor X", 2, 0, 20}});
    Fereastra();
    ASSERT_TRUE(p->CheckAndAddFirma(fa));
    ASSERT_TRUE(p->CheckAndAddFirma(fb));
    p->BGenerareplanClick(nullptr);
    p->PC->SetActivePage(p->ListaFirme[0]->FTab);
    p->PCChange(nullptr);
    p->BsaveClick(nullptr);

    // A's leaf 401 equated to the common 401, which has an analytic: the check stops there
    Mesaj m;
    ExpectMessage(m);
    // Besides its fixed beginning, the message is checked for the account it stops at, ( 401 );
    // the text between is left open.
    p->QlvNiceButton1Click(nullptr);
    EXPECT_TRUE(m.text.startsWith("Nu poti echivala un cont fara analitice si unul cu analitice") &&
                m.text.endsWith("( 401 )"))
        << m.text.toStdString();
    // The handler waits for the next modal form and runs while ShowModal is blocking, so it has to
    // be registered first. Setting a modal result is what lets ShowModal return.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            Poza(h, f, "PlanContComun.png");
            f.SetModalResult(mrCancel);
        });
    p->ShowModal();

    // the picker offers the common leaves, on the one nearest to 401
    TMemTable *a = p->ListaFirme[0]->FNCont;
    ASSERT_TRUE(a->Locate("Simbol", Variant("401")));
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &s = dynamic_cast<TESelContEkiv &>(f);
            // The common chart holds 401, 401.01 and 5311. 401 has an analytic and is not offered,
            // which leaves two rows, with 401.01 already selected.
            EXPECT_EQ(s.Man->RecordCount(), 2);
            EXPECT_EQ(s.Man->FieldByName("Simbol")->AsString(), "401.01");
            Poza(h, f, "SelContEkiv.png");
            f.SetModalResult(mrOk);
        });
    p->GridFirmaEditButtonClick(nullptr);
    // Positions on 401 again before reading, so the checks do not depend on where the handler left
    // the table.
    ASSERT_TRUE(a->Locate("Simbol", Variant("401")));
    EXPECT_EQ(a->FieldByName("SimbolContComun")->AsString(), "401.01");
    EXPECT_EQ(a->FieldByName("LegaturaInvalida")->AsInteger(), 0);
    // With 401 now linked leaf to leaf, the condition that stopped the check above is gone.
    EXPECT_TRUE(p->DateValide());

    h.ExpectModal(
        [&](TCustomForm &f)
        {
            Poza(h, f, "AddContComun.png");
            f.SetModalResult(mrCancel);
        });
    p->bAddContClick(nullptr);
}

TEST_F(ListBalFirmeDb, FormPictures)
{
    // Shows the current w and compares it while open. Capturing by reference works because
    // ShowModal returns, with the handler done, before poza does.
    const auto poza = [&](const char *Fisier)
    {
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                Poza(h, f, Fisier);
                f.SetModalResult(mrCancel);
            });
        w->ShowModal();
    };
    Form();
    poza("ListBalFirme.png");
    Form();
    w->radOperatie->SetItemIndex(1);
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            // Called while the form is on screen, so the picture shows the layout after the switch
            // to export, not the one it opened with.
            w->radOperatieClick(nullptr);
            Poza(h, f, "ListBalFirmeExport.png");
            f.SetModalResult(mrCancel);
        });
    w->ShowModal();
    Form();
    // Set before the form is shown, since the height and the picture are checked as soon as it
    // opens.
    w->PentruBilant = true;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            EXPECT_EQ(f.Height(), 405);
            Poza(h, f, "ListBalFirmeBilant.png");
            f.SetModalResult(mrCancel);
        });
    w->ShowModal();
}
} // namespace
