// The balance differences window over the sandbox: the balance page merged from reference and current rows, the
// journal page compared on the server, what a refused comparison leaves, the print tables and their lists, the
// note files and the window's two exits.
#include "accounting/charts/DifBala.h"
#include "accounting/charts/ListDifBalanta.h"
#include "documents/DeschideDoc.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"
#include "tests/support/ListHeaderText.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvListeDoc.h"
#include "framework/utils/WinOpenDlg.h"
#include "lists/ListaColumns.h"
#include "printing/MPrintDialog.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

// Checks the balance differences window against a live server session. Rows go into the reference
// and current side, the window folds them into one row per account, or per document and pair of
// accounts, and the tests read back its two in-memory tables, its note files and its print tables.
// Balance tests hand their rows straight to InitCDif, while journal tests start with
// CompareJurnal, which has the server do the comparing. In both, NOU is 0 for a reference row and
// 1 for a current one, and the results come in D_, V_ and N_ columns: difference, old value and
// new value.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;

// Holds the one window under test: a test assigns w and TearDown deletes it, so a test that needs
// a second window must delete the first itself. The access rights are a global raw pointer, which
// Drepturi aims at the table owned by this fixture.
class DifBalaDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        main = NewForm<TForm>(nullptr);
        Application->SetMainForm(main);
        // the working month March 2024, here and in the server session
        Exec("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        a->VS.AnLucru = 2024;
        a->VS.LunaLucru = 3;
        // The server session already has its month from the statement above, so the flag is raised
        // just around this one SetLucru call and dropped straight after it.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SkipPropagarePeServer = false;
        Exec(
            "INSERT INTO ncont (codcont, simbol, denumire) VALUES (9501, '401', 'Furnizori'), (9502, '5121', 'Banca'), "
            "(9503, '371', 'Marfuri')");
        oldRights = DrepturiAccess;
        oldUser = QLVDB_UserCode;
    }
    void TearDown() override
    {
        // The global pointer goes back to the saved table first, because the table that Drepturi
        // built dies with the fixture and must not stay reachable through DrepturiAccess. The
        // reset follows once both globals hold their old values.
        DrepturiAccess = oldRights;
        QLVDB_UserCode = oldUser;
        ResetStandardOrBlind();
        TMPrintDialog::OnPrint = nullptr;
        delete w;
        w = nullptr;
        Application->SetMainForm(nullptr);
        delete main;
        DocTests::TearDown();
    }
    // A journal line of March 2024, in the journal or in its reference copy.
    void Linie(const char *Tabela, int CodDoc, int Index, int ContD, int ContC, const char *Valoare,
               const char *Doc = "F 10", const char *Obs = "plata")
    {
        // The document type is fixed at 5 and the date at 15 March 2024, so tests that need
        // another type or month write their own SQL. Obs and Doc are pasted between quotes as they
        // are, so they must not hold an apostrophe or a percent sign followed by a digit.
        Exec(QString("INSERT INTO %1 (an, luna, contd, contc, coddoc, tipdoc, indexlocal, valoare, valoarev, obs, "
                     "datadoc, document, valoaregrup) VALUES (2024, 3, %2, %3, %4, 5, %5, %6, 0, '%7', '2024-03-15', "
                     "'%8', 0)")
                 .arg(Tabela)
                 .arg(ContD)
                 .arg(ContC)
                 .arg(CodDoc)
                 .arg(Index)
                 .arg(Valoare)
                 .arg(Obs)
                 .arg(Doc));
    }
    TFrmDifBala *Fereastra()
    {
        w = new TFrmDifBala(nullptr);
        w->CompareJurnal();
        return w;
    }
    // The rows of a note file: debit, credit, value, management unit and remarks.
    QStringList Nota(const String &Fisier)
    {
        TMemTable t(nullptr);
        t.LoadFromFile(Fisier);
        QStringList r;
        // The value takes a trip through the server so that its text has a dot and exactly two
        // decimals whatever decimal separator the client uses: both "20" and "20,0" come back as
        // "20.00".
        for (t.First(); !t.Eof(); t.Next())
            r << t.FieldByName("Debit")->AsString() + ";" + t.FieldByName("Credit")->AsString() + ";" +
                     Val("SELECT (" + ReplaceStr(t.FieldByName("Val")->AsString(), ",", ".") +
                         ")::numeric(15,2)::text") +
                     ";" + t.FieldByName("Obs")->AsString();
        return r;
    }
    // The comparison rows' layout of the balance page.
    static void RanduriBalanta(TMemTable &rows)
    {
        // AppendRecord fills fields by position, so this order is the one the tests' literal rows
        // rely on: account, the eight amounts from opening debit to final credit, then NOU in the
        // tenth place.
        rows.FieldDefs().Add("SIMBOL", ftString, 30);
        for (const char *c : {"SOLDID", "SOLDIC", "RULAJPD", "RULAJPC", "RULAJCD", "RULAJCC", "SOLDFD", "SOLDFC"})
            rows.FieldDefs().Add(c, ftFloat);
        rows.FieldDefs().Add("NOU", ftInteger);
        rows.CreateDataSet();
    }
    void Drepturi(bool Liste)
    {
        // The rights table is built in memory with one row per function code and indexed on that
        // code. Liste decides the access of both lists together, the balance one (265) and the
        // journal one (266), and the reset at the end comes after the new table and user are in
        // place.
        rights = std::make_unique<TMemTable>();
        rights->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        rights->FieldDefs().Add("ACCES", ftInteger);
        rights->CreateDataSet();
        for (const char *l : {"LISTE_265", "LISTE_266"})
            rights->AppendRecord({String(l), Liste ? 63 : 0});
        rights->AppendRecord({String("BLIND"), 1});
        rights->SetIndexFieldNames("CODEXTERNFUNCTIE");
        DrepturiAccess = rights.get();
        QLVDB_UserCode = 1;
        ResetStandardOrBlind();
    }

    TForm *main = nullptr;
    TFrmDifBala *w = nullptr;
    TMemTable *oldRights = nullptr;
    int64_t oldUser = 0;
    std::unique_ptr<TMemTable> rights;
};
} // namespace

// The expected figures are computed by the server in numeric from the same two tables, so the
// window's floating-point work is checked against exact decimals. The three accounts cover the
// three cases: 401 on both sides, 5121 only in the reference, 371 only in the current balance.
TEST_F(DifBalaDb, BalancePageMergesReferenceAndCurrentRowsToTheCent)
{
    // the reference and the current balance of the month, then the comparison rows of both
    Exec("CREATE TEMP TABLE bal_ref (simbol varchar(30), soldid numeric(18,2), soldic numeric(18,2), rulajpd "
         "numeric(18,2), rulajpc numeric(18,2), rulajcd numeric(18,2), rulajcc numeric(18,2), soldfd numeric(18,2), "
         "soldfc numeric(18,2))");
    Exec("CREATE TEMP TABLE bal_cur (LIKE bal_ref)");
    Exec("INSERT INTO bal_ref VALUES ('401', 1.11, 2.22, 3.33, 4.44, 5.55, 6.66, 7.77, 8.88), "
         "('5121', 10.01, 0, 0, 0, 20.02, 0, 30.03, 0)");
    Exec("INSERT INTO bal_cur VALUES ('401', 1.11, 2.22, 3.33, 4.44, 5.55, 6.66, 9.99, 8.88), "
         "('371', 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8)");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(a);
    // Column 10 is nou, so for an account present on both sides the reference row reaches InitCDif
    // just before the current one. UNION ALL keeps every row, even where two are alike.
    q.SetSQLText("SELECT r.*, 0 AS nou FROM bal_ref r UNION ALL SELECT c.*, 1 FROM bal_cur c ORDER BY 1, 10");
    q.Open();
    TMemTable rows(nullptr);
    rows.CopyDataSet(q);
    w = new TFrmDifBala(nullptr);
    w->InitCDif(&rows);
    TMemTable *d = w->CDDif;
    EXPECT_EQ(d->RecordCount(), 3);
    // The two arrays run in parallel: c[k] is the column in the database and s[k] the ending of
    // the window's field for the same amount, so soldfd is checked against D_SF_D, V_SF_D and
    // N_SF_D.
    static const char *const c[] = {"soldid", "soldic", "rulajpd", "rulajpc", "rulajcd", "rulajcc", "soldfd", "soldfc"};
    static const char *const s[] = {"SI_D", "SI_C", "RP_D", "RP_C", "RC_D", "RC_C", "SF_D", "SF_C"};
    for (const char *simbol : {"401", "5121", "371"})
    {
        ASSERT_TRUE(d->Locate("Simbol", Variant(String(simbol))));
        for (int k = 0; k < 8; ++k)
        {
            const auto sql = [&](const String &e)
            {
                // The one-row subquery on the left guarantees a result even when the account is
                // missing from one side, where COALESCE then counts it as 0. NULLIF turns a zero
                // into null, the counterpart of the window's empty cell. For 401 the final debit
                // gives 9.99 - 7.77 = 2.22, for 5121 the opening debit gives 0 - 10.01 = -10.01.
                return Val("SELECT NULLIF(" + e + ", 0)::text FROM (SELECT 1) x LEFT JOIN bal_ref r ON r.simbol = '" +
                           simbol + "' LEFT JOIN bal_cur c ON c.simbol = '" + simbol + "'");
            };
            const auto cell = [&](const String &b)
            {
                TField *f = d->FieldByName(b + s[k]);
                return f->IsNull() ? String()
                                   : Val("SELECT round(" + ReplaceStr(f->AsString(), ",", ".") + ", 2)::text");
            };
            const String col = c[k];
            const String prefix = String(simbol) + " " + s[k];
            EXPECT_EQ(cell("D_"), sql("COALESCE(c." + col + ", 0) - COALESCE(r." + col + ", 0)"))
                << prefix.toStdString();
            EXPECT_EQ(cell("V_"), sql("COALESCE(r." + col + ", 0)")) << prefix.toStdString();
            EXPECT_EQ(cell("N_"), sql("COALESCE(c." + col + ", 0)")) << prefix.toStdString();
        }
    }
    // only the final debit changed: one difference, the other cells empty rather than 0
    ASSERT_TRUE(d->Locate("Simbol", Variant(String("401"))));
    int goale = 0;
    for (const char *k : s)
        goale += d->FieldByName(String("D_") + k)->IsNull() ? 1 : 0;
    EXPECT_EQ(goale, 7);
}

// Follows the same three differences through the page, the two note files and the print table.
// Lines of one document on the same pair of accounts are added up: document 2 goes from 10 + 5 =
// 15 to 11 + 7 = 18, a difference of 3, and shows as one row.
TEST_F(DifBalaDb, JournalPageFoldsChangedLinesAndSavesNoteFiles)
{
    // a value 100 -> 120; two lines of document 2 on one pair of accounts both changed; one of 0.004
    Linie("jurnetalon", 1, 1, 9501, 9502, "100");
    Linie("jurnal", 1, 1, 9501, 9502, "120");
    Linie("jurnetalon", 2, 1, 9503, 9501, "10", "F 20", "prima");
    Linie("jurnetalon", 2, 2, 9503, 9501, "5", "F 20", "a doua");
    Linie("jurnal", 2, 1, 9503, 9501, "11", "F 20", "prima");
    Linie("jurnal", 2, 2, 9503, 9501, "7", "F 20", "a doua");
    Fereastra();
    // a difference below a cent (the journal keeps cents, a comparison row of the other dialect need not)
    TMemTable extra(nullptr);
    for (const char *c : {"SIMBOLD", "SIMBOLC"})
        extra.FieldDefs().Add(c, ftString, 30);
    for (const char *c : {"CODDOC", "TIPDOC", "INDEXLOCAL"})
        extra.FieldDefs().Add(c, ftFloat);
    extra.FieldDefs().Add("GEST", ftString, 30);
    extra.FieldDefs().Add("VALOARE", ftFloat);
    extra.FieldDefs().Add("VALOAREV", ftFloat);
    for (const char *c : {"OBS", "SUBUNITATEA"})
        extra.FieldDefs().Add(c, ftString, 30);
    extra.FieldDefs().Add("DATADOC", ftDate);
    extra.FieldDefs().Add("DOCUMENT", ftString, 30);
    extra.FieldDefs().Add("NOU", ftInteger);
    extra.CreateDataSet();
    extra.Append();
    extra.FieldByName("SIMBOLD")->SetAsString("5121");
    extra.FieldByName("SIMBOLC")->SetAsString("371");
    extra.FieldByName("CODDOC")->SetAsFloat(3);
    extra.FieldByName("TIPDOC")->SetAsFloat(5);
    extra.FieldByName("VALOARE")->SetAsFloat(0.004);
    extra.FieldByName("NOU")->SetAsInteger(1);
    extra.Post();
    // The rows are added to those the comparison already loaded, which is why the count below is
    // 3: documents 1 and 2 from the server and document 3 from here. With NOU at 1 and no
    // reference row beside it, the whole 0.004 is a difference.
    w->InitCDifJ(&extra);
    TMemTable *j = w->CDDifJ;
    EXPECT_EQ(j->RecordCount(), 3);
    ASSERT_TRUE(j->Locate("CODDOC", Variant(1LL)));
    EXPECT_NEAR(j->FieldByName("D_VALOARE")->AsFloat(), 20, 1e-9);
    EXPECT_NEAR(j->FieldByName("V_VALOARE")->AsFloat(), 100, 1e-9);
    EXPECT_NEAR(j->FieldByName("N_VALOARE")->AsFloat(), 120, 1e-9);
    ASSERT_TRUE(j->Locate("CODDOC", Variant(2LL)));
    EXPECT_EQ(j->FieldByName("SimbolD")->AsString(), "371");
    EXPECT_NEAR(j->FieldByName("D_VALOARE")->AsFloat(), 3, 1e-9);
    EXPECT_NEAR(j->FieldByName("V_VALOARE")->AsFloat(), 15, 1e-9);
    EXPECT_NEAR(j->FieldByName("N_VALOARE")->AsFloat(), 18, 1e-9);
    EXPECT_EQ(j->FieldByName("D_OBS")->AsString(), "a doua"); // the last line's texts

    QTemporaryDir dir;
    const String rosu = w->SalveazaNotaContabila(dir.path(), -1);
    EXPECT_EQ(ExtractFileName(rosu), "DifJ_Mar2024_ROSU.CDS");
    // The second argument multiplies the differences, so -1 gives the 3 and 20 as negative
    // amounts. The remarks are joined from document, date and text, and the row of document 2
    // comes before that of document 1.
    EXPECT_EQ(Nota(rosu).join("|"), "371;401;-3.00;F 20/15.03.2024/a doua|401;5121;-20.00;F 10/15.03.2024/plata")
        << Nota(rosu).join("|").toStdString();
    const String negru = w->SalveazaNotaContabila(dir.path(), 1);
    EXPECT_EQ(ExtractFileName(negru), "DifJ_Mar2024_NEGRU.CDS");
    EXPECT_EQ(Nota(negru).last(), "401;5121;20.00;F 10/15.03.2024/plata");

    // the print table holds the 0.004 line (not 0 at 7 decimals), the note file does not (0 at 2)
    Drepturi(true);
    int tiparite = 0;
    String linii, an, luna, antet;
    // The handler takes the place of the printing and is the point where the list, its parameters
    // and its temporary table can be read. The locals are captured by reference, so they are
    // checked after the click returns.
    TMPrintDialog::OnPrint = [&](TMPrintDialog &d, bool)
    {
        ++tiparite;
        an = d.Lista()->ParamValue("An").AsString();
        luna = d.Lista()->ParamValue("Luna").AsString();
        antet = ListHeaderText(*d.Lista(), Val("SELECT listheader FROM qlvadmin.lists WHERE listid = 266"));
        linii = Val("SELECT string_agg(simbold || '>' || simbolc || ':' || d_valoare::text, '|' ORDER BY nav_coddoc) "
                    "FROM pg_temp." +
                    d.Lista()->Internal_FTmpTable);
        return true;
    };
    // The answer to the dialog has to be queued before the click, because the click does not
    // return until the modal form is closed.
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrOk); });
    w->BPrintJClick(w->BPrintJ);
    EXPECT_EQ(tiparite, 1);
    EXPECT_EQ(an + "/" + luna, "2024/3");
    EXPECT_TRUE(antet.contains("|2024|/|3|")) << antet.toStdString();
    EXPECT_EQ(linii, "401>5121:20.0000000|371>401:3.0000000|5121>371:0.0040000") << linii.toStdString();
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_difbj"), "3");
}

// A line equal on both sides must leave no row at all rather than one with a zero difference.
// Saving is still allowed then and writes a readable file with no rows in it.
TEST_F(DifBalaDb, NoDifferencesGiveAnEmptyPageAndANoteFileWithoutRows)
{
    Linie("jurnetalon", 1, 1, 9501, 9502, "100");
    Linie("jurnal", 1, 1, 9501, 9502, "100");
    Fereastra();
    EXPECT_EQ(w->CDDifJ->RecordCount(), 0);
    QTemporaryDir dir;
    EXPECT_TRUE(Nota(w->SalveazaNotaContabila(dir.path(), -1)).isEmpty());
}

TEST_F(DifBalaDb, ARefusedJournalComparisonShowsTheServersMessageAndOffersNothingToSave)
{
    // an earlier comparison of the session, of another month
    Exec("INSERT INTO diferente_jurnal (simbold, simbolc, coddoc, tipdoc, valoare, nou) VALUES ('401', '5121', 9, 5, "
         "55, 1)");
    // Renaming the reference table makes the server's comparison fail. The row inserted above must
    // then stay out of the page: a failed run may not show what an earlier one left in
    // diferente_jurnal.
    Superuser("ALTER TABLE demo.jurnetalon RENAME TO jurnetalon_x");
    Mesaj m;
    ExpectMessage(m);
    Fereastra();
    EXPECT_TRUE(m.text.contains("jurnetalon")) << m.text.toStdString();
    EXPECT_EQ(w->CDDifJ->RecordCount(), 0);
    EXPECT_FALSE(w->BSaveRed->Enabled());
    EXPECT_FALSE(w->BSaveBlack->Enabled());
    // In PostgreSQL an error inside a transaction makes every later statement fail until a
    // rollback, so this plain query also proves that no broken transaction was left open.
    EXPECT_EQ(Val("SELECT 1"), "1"); // the connection still works
    // The checks above are EXPECT and not ASSERT, so a failed one does not skip this line and
    // leave the table under its other name.
    Superuser("ALTER TABLE demo.jurnetalon_x RENAME TO jurnetalon");
}

TEST_F(DifBalaDb, BalancePrintTableAndListsWithAndWithoutTheirRight)
{
    TMemTable rows(nullptr);
    RanduriBalanta(rows);
    // Only a current row is given, so the final debit has an old value of 0 and a difference of
    // 7.5, while the other seven amounts are 0 on both sides.
    rows.AppendRecord({String("401"), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 7.5, 0.0, 1});
    w = new TFrmDifBala(nullptr);
    w->InitCDif(&rows);
    Drepturi(true);
    String linii, antet;
    TMPrintDialog::OnPrint = [&](TMPrintDialog &d, bool)
    {
        linii = Val("SELECT string_agg(simbol || ':' || d_sf_d::text || ':' || v_sf_d::text, '|') FROM pg_temp." +
                    d.Lista()->Internal_FTmpTable);
        antet = ListHeaderText(*d.Lista(), Val("SELECT listheader FROM qlvadmin.lists WHERE listid = 265"));
        return true;
    };
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrOk); });
    w->BPrintClick(w->BPrint);
    EXPECT_EQ(linii, "401:7.5000000:0.0000000") << linii.toStdString(); // an empty number is written as 0
    // the stored header prints the working month the list was given
    EXPECT_TRUE(antet.contains("|2024|/|3|")) << antet.toStdString();
    EXPECT_EQ(Val("SELECT d_si_d::text FROM tmp_difb"), "0");
    // a quiet run prints without the dialog
    bool aratat = true;
    TMPrintDialog::OnPrint = [&](TMPrintDialog &, bool shown)
    {
        aratat = shown;
        return true;
    };
    {
        // The list is built directly instead of through the button, and no modal answer is queued,
        // as none should be asked for. The inner block destroys this list before the rights change
        // below.
        TListDifB l(w->BPrint, 265, true, nullptr);
        EXPECT_TRUE(l.DoListare());
    }
    EXPECT_FALSE(aratat);
    // without the list's right nothing runs
    Drepturi(false);
    TMPrintDialog::OnPrint = [&](TMPrintDialog &, bool)
    {
        ADD_FAILURE() << "printed without the list's right";
        return true;
    };
    // The same arguments as in the quiet run above, so the missing right is the one thing that can
    // turn the result to false. The handler fails the test if printing is reached all the same.
    TListDifB l(w->BPrint, 265, true, nullptr);
    EXPECT_FALSE(l.DoListare());
    EXPECT_EQ(MPrintDialog, nullptr);
}

// The two exits exclude each other: one pass shows PExit and hides BExit, the other the reverse,
// each with its own picture. The same two rows feed both windows, with the final debit going from
// 3.0 to 4.5.
TEST_F(DifBalaDb, WindowPictures)
{
    TMemTable rows(nullptr);
    RanduriBalanta(rows);
    rows.AppendRecord({String("401"), 1.0, 0.0, 0.0, 0.0, 2.0, 0.0, 3.0, 0.0, 0});
    rows.AppendRecord({String("401"), 1.0, 0.0, 0.0, 0.0, 2.0, 0.0, 4.5, 0.0, 1});
    for (const bool automat : {true, false})
    {
        w = new TFrmDifBala(nullptr);
        w->PExit->SetVisible(automat);
        w->BExit->SetVisible(!automat);
        w->InitCDif(&rows);
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                // The size is fixed before the grab, as the picture is compared with a stored one.
                // Setting the modal result afterwards is what lets ShowModal return.
                f.SetBounds(0, 0, 900, 520);
                String why;
                EXPECT_TRUE(h.MatchGolden(
                    h.Grab(&f), String(TESTS_FIXTURES) + (automat ? "/DifBalaPExit.png" : "/DifBalaBExit.png"), &why))
                    << why.toStdString();
                f.SetModalResult(mrCancel);
            });
        EXPECT_EQ(w->ShowModal(), mrCancel);
        EXPECT_EQ(w->Caption(), "   Atentie !");
        // Deleted on every pass so that the next one can assign w, and set to null so that
        // TearDown does not delete it a second time.
        delete w;
        w = nullptr;
    }
}

TEST_F(DifBalaDb, TheReferenceJournalIsTheMonthsJournalWhenTheBalanceIsFixed)
{
    Linie("jurnal", 1, 1, 9501, 9502, "100");
    Linie("jurnal", 2, 1, 9503, 9501, "7.25");
    // Written by hand because Linie knows only March. This April line must not be copied, which
    // the count of 2 below confirms.
    Exec("INSERT INTO jurnal (an, luna, contd, contc, coddoc, tipdoc, indexlocal, valoare) VALUES "
         "(2024, 4, 9501, 9502, 3, 5, 1, 9)");
    Linie("jurnetalon", 9, 1, 9501, 9502, "1"); // an earlier reference of the month goes
    Exec("SELECT pkg_jurnal_saveetalon(2024, 3)");
    const String proiectie =
        "SELECT string_agg(concat_ws(';', contd, contc, coddoc, tipdoc, indexlocal, valoare::text, "
        "obs, datadoc, document), '|' ORDER BY coddoc) FROM ";
    // Both sides run the same query, so any column changed in the copy shows up as different text.
    // Two empty results would match as well, and the count that follows rules that out.
    EXPECT_EQ(Val(proiectie + "jurnetalon WHERE an = 2024 AND luna = 3"),
              Val(proiectie + "jurnal WHERE an = 2024 AND luna = 3"));
    EXPECT_EQ(Val("SELECT count(*) FROM jurnetalon"), "2");
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal_etalon WHERE an = 2024 AND luna = 3"), "1");
    // compared right after, nothing differs
    Fereastra();
    EXPECT_EQ(w->CDDifJ->RecordCount(), 0);
}

TEST_F(DifBalaDb, ADoubleClickOpensTheDocumentOfTheCurrentJournalRow)
{
    Linie("jurnal", 77, 1, 9501, 9502, "100");
    // Linie gives every line type 5, so the type is changed to one that the test registers for
    // itself. The line has no reference, which makes it the single difference row that the double
    // click acts on.
    Exec("UPDATE jurnal SET tipdoc = 9876 WHERE coddoc = 77");
    int64_t deschis = 0;
    InregistreazaEditForm(9876, [&](const TDeschideEditFormArgs &a) { deschis = a.CodDoc; });
    Fereastra();
    ASSERT_EQ(w->CDDifJ->RecordCount(), 1);
    w->GDifJDblClick();
    EXPECT_EQ(deschis, 77);
    // The registered handler holds a reference to a local variable, so it has to be removed before
    // the test ends.
    StergeRandEditForm(9876);
}
