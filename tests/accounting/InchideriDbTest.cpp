// The month-end closing over a sandbox firm: the session months on the server, the closing run's steps in order
// with the month moved on and its turnovers equal to the journal, the fixed-asset journal kept on a failed save,
// and the automatic closing of accounts as a table of cases checked against the server's own sums.
#include "accounting/closing/Inchideri.h"

#include "accounting/closing/CBaseInk.h"
#include "accounting/closing/CBaseInkS.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "platform/rtl/Format.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// The firm works in June 2024 unless a test moves the month. Tests write accounts and journal rows
// straight into the tables, call the closing code, and read back one text per query through Val(),
// so a difference shows the whole state at once. In the journal, tipdoc 35 is an accounting note
// and tipdoc 32 a closing entry.
class Inchidere : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        ScrieConstanta(conn, 97519, "SitValuta", "1");
        ScrieConstanta(conn, 97520, "MonedaSitV", "2");
        ScrieConstanta(conn, 97521, "BancaSitV", "0");
        Constante();
        k->QuietMode = true;
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        // Boxes have to open as real modal forms here, since the tests answer them through
        // ExpectModal; TearDown turns the unattended mode on again before the base class cleans
        // up.
        MsgDlgUnattended = false;
    }
    void TearDown() override
    {
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }
    // Comparison is on text, so the number of decimals counts: 300.00 is not 300.
    std::string Val(const String &sql) { return Scalar(conn, sql).toStdString(); }
    void Superuser(const std::string &sql) { testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), sql); }
    // Accounts (code, symbol, type) with a description valid from January.
    void Conturi(std::initializer_list<std::tuple<int, const char *, int>> c)
    {
        // One code serves both as codcont and as codncont1, so an account and its description row
        // are found by the same number. The types used are 0 for active, 1 for passive and 2 for
        // bifunctional.
        for (const auto &[cod, simbol, tip] : c)
        {
            Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (" + IntToStr(cod) + ", '" + simbol + "', " +
                 IntToStr(tip) + ")");
            Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (" + IntToStr(cod) + ", " +
                 IntToStr(cod) + ", 2024, 1)");
        }
    }
    // A journal row of an accounting note: debit, credit, value, currency, month.
    void Jurnal(int d, int c, const char *v, const char *vv = "0", int luna = 6)
    {
        Exec(String("INSERT INTO jurnal (codjurnal, coddoc, tipdoc, contd, contc, valoare, valoarev, an, luna, "
                    "subunitatea) VALUES (nextval('seq_jurnal_codjurnal'), 1, 35, ") +
             IntToStr(d) + ", " + IntToStr(c) + ", " + v + ", " + vv + ", 2024, " + IntToStr(luna) + ", 1)");
    }
    // The month's closing entries as "debit>credit=value/currency;..." in symbols.
    std::string Inchideri(int luna = 6)
    {
        // No entries give an empty string through COALESCE, which is what the cases without a
        // closing expect. An entry of 200 from debit 378 to credit 371 reads
        // '378>371=200.00/0.00'. Sorting by symbols and value keeps the text the same whatever
        // order the rows were written in.
        return Val("SELECT COALESCE(string_agg(d.simbol || '>' || c.simbol || '=' || j.valoare || '/' || j.valoarev, "
                   "';' ORDER BY d.simbol, c.simbol, j.valoare), '') FROM jurnal j JOIN ncont d ON d.codcont = "
                   "j.contd JOIN ncont c ON c.codcont = j.contc WHERE j.tipdoc = 32 AND j.an = 2024 AND j.luna = " +
                   IntToStr(luna));
    }
    // The closing pass of the working month, as the journal rebuild runs it.
    void Inchide()
    {
        const TAnLuna l = g_AnLuna->Lucru();
        TInchideri i;
        // The session months are set before the turnovers are built, and the turnovers before the
        // accounts are closed, so that each step works for the month in l.
        i.SetLuniOnServer(l.An, l.Luna);
        i.Make_Rulaje_NCont();
        k->ResetValues();
        InitProgress(nullptr, nullptr, nullptr, "Refacere", false);
        i.Make_Inchidere_Conturi(nullptr, nullptr, nullptr, nullptr);
        // An exception from the closing skips this call, so a test that expects one has to call
        // CloseProgress() itself.
        CloseProgress();
    }
    // The next message box is answered with its default button; shown gets its text.
    void Raspunde(String &shown)
    {
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                shown = m.MsgLAbel->Caption();
                f.SetModalResult(mrOk);
            });
    }

    bool oldDesk_ = false;
    Harness h;
};

TEST_F(Inchidere, TheSessionMonthsOnTheServerAreTheMonthAndTheOneBefore)
{
    TInchideri i;
    // January is the case where the previous month crosses into the year before: 2024/1 gives
    // 2023/12. July below stays within the year and gives 6.
    i.SetLuniOnServer(2024, 1);
    EXPECT_EQ(i.FAnPrec, 2023);
    EXPECT_EQ(i.FLunaPrec, 12);
    EXPECT_EQ(Val("SELECT qlv_get_global('ANTEMP') || '/' || qlv_get_global('LUNATEMP') || ' ' || "
                  "qlv_get_global('ANPRECEDENT') || '/' || qlv_get_global('LUNAPRECEDENTA')"),
              "2024/1 2023/12");
    i.SetLuniOnServer(2024, 7);
    EXPECT_EQ(Val("SELECT qlv_get_global('ANPRECEDENT') || '/' || qlv_get_global('LUNAPRECEDENTA')"), "2024/6");
}

TEST_F(Inchidere, TheRunStepsInOrderMovesTheMonthOnAndItsTurnoversEqualTheJournal)
{
    // Both months go back to May, so the run closes May and opens June.
    g_AnLuna->SetCurent({2024, 5});
    g_AnLuna->SetLucru({2024, 5});
    Conturi({{97601, "6588", 0}, {94011, "4011", 1}});
    Jurnal(97601, 94011, "10.25", "0", 5);
    Jurnal(97601, 94011, "7.10", "0", 6);
    Jurnal(94011, 97601, "1.05", "0", 6);
    // the closing of the old month must not touch the new month's fixed-asset rows other than by rebuilding them
    TInchideri i;
    // its last step, the contracts' extension, has nothing to extend and says it is done
    String gata;
    Raspunde(gata);
    i.DoInchidere();
    EXPECT_EQ(gata.toStdString(), "Procedura s-a incheiat cu succes");
    EXPECT_EQ(g_AnLuna->Curent().Luna, 6);
    EXPECT_EQ(g_AnLuna->Lucru().Luna, 6);
    // The step table shows where the month changes: the balances and stocks are made for 5, then
    // the steps from MAKE_RULAJE_NCONT on run for 6. Sorting by codpas gives the order in which
    // they ran.
    EXPECT_EQ(Val("SELECT string_agg(procedura || ':' || luna, ',' ORDER BY codpas) FROM inchideri_pasi"),
              "MAKE_SOLD_BANK:5,MAKE_SOLD_PERS:5,MAKE_SOLD_PERS_SUB:5,MAKE_SOLD_PART_EXT:5,MAKE_SOLD_PART_SUB_EXT:5,"
              "MAKE_STOC_LUNA_EXT:5,MAKE_STOCVAL_LUNA:5,MAKE_PMP_LUNA:5,MAKE_REST_OBLIGPIF_LUNA:5,"
              "MAKE_AVIZINT_LUNA:5,MAKE_AVIZIES_LUNA:5,MAKE_RULAJE_NCONT:6,MAKE_MIFIX:6,MAKE_CHELTAVANS:6,"
              "REMAKE_RULAJE_LUNA_FROMJURNAL:6");
    EXPECT_EQ(Val("SELECT count(*) FROM inchideri_pasi WHERE luna = 6 AND (anprec <> 2024 OR lunaprec <> 5)"), "0")
        << "the new month's steps see May as the previous month";
    // an independent sum of the journal per account and side
    EXPECT_EQ(Val("SELECT string_agg(codcont || ':' || rulajpd || '/' || rulajpc || '/' || rulajd || '/' || rulajc, "
                  "',' ORDER BY codcont) FROM ncontrul WHERE an = 2024 AND luna = 6"),
              Val("SELECT string_agg(cont || ':' || pd || '/' || pc || '/' || d || '/' || c, ',' ORDER BY cont) FROM "
                  "(SELECT cont, sum(CASE WHEN dc = 'D' AND luna < 6 THEN v ELSE 0 END)::numeric(17, 2) AS pd, "
                  "sum(CASE WHEN dc = 'C' AND luna < 6 THEN v ELSE 0 END)::numeric(17, 2) AS pc, "
                  "sum(CASE WHEN dc = 'D' AND luna = 6 THEN v ELSE 0 END) AS d, "
                  "sum(CASE WHEN dc = 'C' AND luna = 6 THEN v ELSE 0 END) AS c FROM "
                  "(SELECT contd AS cont, 'D' AS dc, luna, valoare AS v FROM jurnal WHERE an = 2024 AND luna <= 6 "
                  "UNION ALL SELECT contc, 'C', luna, valoare FROM jurnal WHERE an = 2024 AND luna <= 6) x "
                  "GROUP BY cont) s"));
    // Fixed figures as well, since two empty results would also be equal. Account 97601 was
    // debited 10.25 in May and 7.10 in June and credited 1.05 in June, hence 10.25/7.10/1.05;
    // 94011 has the other side.
    EXPECT_EQ(Val("SELECT string_agg(codcont || ':' || rulajpd || '/' || rulajd || '/' || rulajc, ',' ORDER BY "
                  "codcont) FROM ncontrul WHERE an = 2024 AND luna = 6"),
              "94011:0.00/1.05/7.10,97601:10.25/7.10/1.05");
}

TEST_F(Inchidere, AFailedFixedAssetSaveKeepsTheMonthsRowsWarnsAndTheAdvancesFollow)
{
    // Document 5 has a row in both journals, so a delete that stops halfway would leave them
    // different; the advance of tipdoc 52 is in JURNAL alone.
    Exec("INSERT INTO jurnal (codjurnal, coddoc, tipdoc, an, luna, valoare) VALUES (1, 5, 36, 2024, 6, 12.5)");
    Exec("INSERT INTO jurnal1 (coddoc, tipdoc, an, luna, valoare) VALUES (5, 36, 2024, 6, 12.5)");
    Exec("INSERT INTO jurnal (codjurnal, coddoc, tipdoc, an, luna, valoare) VALUES (2, 6, 52, 2024, 6, 3)");
    Superuser("CREATE FUNCTION demo.test_refuza() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
              "IF OLD.tipdoc = 36 THEN RAISE EXCEPTION 'refuzat'; END IF; RETURN OLD; END $$");
    Superuser("CREATE TRIGGER test_refuza BEFORE DELETE ON demo.jurnal1 FOR EACH ROW EXECUTE FUNCTION "
              "demo.test_refuza()");
    String mesaj;
    Raspunde(mesaj);
    TInchideri i;
    i.RefacereJurnalMifix();
    EXPECT_TRUE(Pos("Eroare la salvare jurnale pe server !!", mesaj) > 0) << mesaj.toStdString();
    EXPECT_EQ(Val("SELECT (SELECT count(*) FROM jurnal WHERE tipdoc = 36) || '/' || (SELECT count(*) FROM jurnal1 "
                  "WHERE tipdoc = 36)"),
              "1/1")
        << "the delete of JURNAL that ran before the failure is undone";
    // Called after the failed save to show that the advances do not depend on it. The old row is
    // deleted and nothing takes its place.
    i.RefacereJurnalCheltAvans(0);
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal WHERE tipdoc = 52"), "0") << "the advances are rebuilt after it";
    // A registered answer that no box has taken stays pending, so zero proves the warning was
    // really shown.
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(Inchidere, EachUnresolvedFixedAssetSaleGivesOneBoxWithItsName)
{
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (7001, 'Strung')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (7001, 7001, 'Strung'), "
         "(7002, 7001, 'Freza')");
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect) VALUES (8001, 7001), (8002, 7002)");
    Exec("INSERT INTO mifix (codmifix, tip) VALUES (1, 'MF'), (2, 'MF')");
    // Asset 1 stands at quantity 2 while its receipt line has 1 left, so the sale of 1 was not
    // taken off the asset; asset 2 stands at 1 with 1 left.
    Exec("INSERT INTO mifix1 (codmifix1, codmifix, codnirstoc, anstart, lunastart, cant, stare) VALUES "
         "(1, 1, 8001, 2024, 6, 2, 1), (2, 2, 8002, 2024, 6, 1, 1)");
    // the second receipt line still holds the asset's quantity: resolved
    Exec("INSERT INTO nirluna (codnirstoc, an, luna, rest) VALUES (8001, 2024, 6, 1), (8002, 2024, 6, 1)");
    Exec("INSERT INTO iesiri (codies, tipdoc, operat, anulat, an, luna) VALUES (1, 14, 1, 0, 2024, 6)");
    Exec("INSERT INTO livr (codlivr, codies) VALUES (1, 1)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codnirstoc, cant) VALUES (1, 1, 8001, 1), (2, 1, 8002, 1)");
    String mesaj;
    Raspunde(mesaj);
    TInchideri i;
    i.CheckVanzariMijloaceFixe();
    EXPECT_TRUE(Pos("Nu ai rezolvat vanzare/diminuare mijloc fix", mesaj) > 0) << mesaj.toStdString();
    EXPECT_TRUE(Pos("Strung", mesaj) > 0) << mesaj.toStdString();
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(Inchidere, TheRefreshOfOpenMonthsRunsFromTheCurrentMonthUpToTheOneBeforeTheWorkingMonth)
{
    g_AnLuna->SetCurent({2024, 6});
    ActualizPrecedenteTrezor(nullptr);
    ActualizPrecedentePart(nullptr);
    EXPECT_EQ(Val("SELECT count(*) FROM inchideri_pasi"), "0") << "no open month: nothing asked, nothing run";

    g_AnLuna->SetCurent({2024, 3});
    for (int n = 0; n < 2; ++n)
        h.ExpectModal([&](TCustomForm &f) { f.SetModalResult(mrYes); });
    ActualizPrecedenteTrezor(nullptr);
    ActualizPrecedentePart(nullptr);
    // Current month 3 and working month 6 give 3, 4 and 5. The treasury refresh finishes its
    // months before the partner one starts, and the partner one runs two steps for each month
    // before going to the next.
    EXPECT_EQ(Val("SELECT string_agg(procedura || ':' || luna, ',' ORDER BY codpas) FROM inchideri_pasi"),
              "MAKE_SOLD_BANK:3,MAKE_SOLD_BANK:4,MAKE_SOLD_BANK:5,MAKE_SOLD_PART_EXT:3,MAKE_SOLD_PART_SUB_EXT:3,"
              "MAKE_SOLD_PART_EXT:4,MAKE_SOLD_PART_SUB_EXT:4,MAKE_SOLD_PART_EXT:5,MAKE_SOLD_PART_SUB_EXT:5");
    EXPECT_EQ(g_AnLuna->Lucru().Luna, 6) << "the working month comes back";

    // a failing month still gives the working month back
    Superuser("CREATE OR REPLACE FUNCTION demo.pkg_inchideri_make_sold_bank() RETURNS void LANGUAGE plpgsql AS $$ "
              "BEGIN RAISE EXCEPTION 'oprit'; END $$");
    h.ExpectModal([&](TCustomForm &f) { f.SetModalResult(mrYes); });
    // The procedure now raises in the first month, 3; the exception has to reach the caller, and
    // the working month still has to be put back to 6.
    EXPECT_ANY_THROW(ActualizPrecedenteTrezor(nullptr));
    EXPECT_EQ(g_AnLuna->Lucru().Luna, 6);
}

TEST_F(Inchidere, ReconcilingAccountsOnTheInitialMonthOnlySetsTheMonths)
{
    g_AnLuna->SetInitial({2024, 6});
    TInchideri i;
    // The month asked for is the initial one, so no step runs, yet the session months are still
    // set: 6 gives 5 as the previous one.
    i.DoRefacereConturi(2024, 6);
    EXPECT_EQ(Val("SELECT count(*) FROM inchideri_pasi"), "0");
    EXPECT_EQ(Val("SELECT qlv_get_global('LUNAPRECEDENTA')"), "5");
}

// ---- the automatic closing of accounts ----

struct Caz
{
    const char *Nume;
    int Luna;
    // Run in order before the notes are moved to the journal. Without a column list the values go
    // to jurnal_t as debit, credit, value and month, the month being 6 if left out; a currency
    // amount needs the columns named, as it comes last.
    std::vector<const char *> Sql;          // the closing columns and the month's journal
    const char *Asteptat;                   // the closing entries of the month
    const char *Mesaj;                      // a fragment of the one box shown, or nothing
};

// Accounts: 371 base (active), 378 closed (active), 607 correction, 401 other (passive), 121 result (passive),
// 381 diminution (passive), 409 analytic-holding account, 473 bifunctional.
const Caz Cazuri[] = {
    {"no closing columns, no entry", 6, {"INSERT INTO jurnal_t VALUES (378, 401, 50)"}, "", nullptr},
    {"base set and correction zero: no K closing",
     6,
     {"UPDATE ncont1 SET conttransfd = 371 WHERE codcont = 378", "INSERT INTO jurnal_t VALUES (371, 378, 500)",
      "INSERT INTO jurnal_t VALUES (371, 401, 500)"},
     "",
     nullptr},
    {"base debit equal to the diminution's credit: no K entries",
     6,
     {"UPDATE ncont1 SET conttransfd = 371, conttransfc = 607, conttransfcdim = 381 WHERE codcont = 378",
      "INSERT INTO jurnal_t VALUES (371, 381, 1000)", "INSERT INTO jurnal_t VALUES (401, 378, 500)"},
     "",
     nullptr},
    {"K 0.5 and correction 200",
     6,
     {"UPDATE ncont1 SET conttransfd = 371, conttransfc = 607 WHERE codcont = 378",
      "INSERT INTO jurnal_t VALUES (371, 378, 500)", "INSERT INTO jurnal_t VALUES (378, 401, 200)",
      "INSERT INTO jurnal_t VALUES (371, 401, 500)", "INSERT INTO jurnal_t VALUES (401, 371, 800)"},
     "378>371=200.00/0.00;607>371=-200.00/0.00",
     nullptr},
    {"a quarterly account outside the quarter's last month is left",
     5,
     {"UPDATE ncont1 SET sincronizare = 401, continkidsold = 121, tipinchidere = 1 WHERE codcont = 378",
      "INSERT INTO jurnal_t VALUES (378, 607, 100, 4)", "INSERT INTO jurnal_t VALUES (607, 401, 80, 4)",
      "INSERT INTO jurnal_t VALUES (378, 607, 30, 5)"},
     "",
     nullptr},
    {"a quarterly account in the quarter's last month synchronises the carried-in amounts and closes its balance",
     6,
     {"UPDATE ncont1 SET sincronizare = 401, continkidsold = 121, tipinchidere = 1 WHERE codcont = 378",
      "INSERT INTO jurnal_t VALUES (378, 607, 100, 4)", "INSERT INTO jurnal_t VALUES (607, 401, 80, 4)",
      "INSERT INTO jurnal_t VALUES (378, 607, 30, 6)"},
     "121>378=50.00/0.00;401>378=80.00/0.00",
     nullptr},
    {"a monthly account synchronises the month's turnovers only",
     6,
     {"UPDATE ncont1 SET sincronizare = 401 WHERE codcont = 378", "INSERT INTO jurnal_t VALUES (378, 607, 100, 4)",
      "INSERT INTO jurnal_t VALUES (607, 401, 80, 4)", "INSERT INTO jurnal_t VALUES (378, 607, 30, 6)",
      "INSERT INTO jurnal_t VALUES (607, 401, 20, 6)"},
     "401>378=20.00/0.00",
     nullptr},
    {"a passive account's balance is debited to it",
     6,
     {"UPDATE ncont1 SET continkidsold = 121 WHERE codcont = 401", "INSERT INTO jurnal_t VALUES (607, 401, 45.5)"},
     "401>121=45.50/0.00",
     nullptr},
    {"a bifunctional account with a debit balance is closed as an active one",
     6,
     {"UPDATE ncont1 SET continkidsold = 121 WHERE codcont = 473",
      "INSERT INTO jurnal_t (d, c, v, vv) VALUES (473, 607, 30, 6)",
      "INSERT INTO jurnal_t (d, c, v, vv) VALUES (401, 473, 10, 2)"},
     "121>473=20.00/4.00",
     nullptr},
    {"a bifunctional account with a credit balance is closed as a passive one",
     6,
     {"UPDATE ncont1 SET continkidsold = 121 WHERE codcont = 473", "INSERT INTO jurnal_t VALUES (473, 607, 10)",
      "INSERT INTO jurnal_t VALUES (401, 473, 30)"},
     "473>121=20.00/0.00",
     nullptr},
    {"a cent fraction is rounded and a currency of the other sign dropped",
     6,
     {"UPDATE ncont1 SET conttransfd = 371, conttransfc = 607 WHERE codcont = 378",
      "INSERT INTO jurnal_t VALUES (371, 378, 1)", "INSERT INTO jurnal_t VALUES (371, 401, 2)",
      "INSERT INTO jurnal_t VALUES (401, 371, 3.01)", "INSERT INTO jurnal_t VALUES (378, 401, -99)",
      "INSERT INTO jurnal_t (d, c, v, vv) VALUES (378, 401, 0, 20)"},
     "378>371=100.00/0.00;607>371=-100.00/0.00",
     nullptr},
    {"a counterpart with analytics is refused with a message and its closing skipped",
     6,
     {"UPDATE ncont1 SET continkidsold = 409 WHERE codcont = 378", "UPDATE ncont1 SET analitice = 1 WHERE "
                                                                  "codcont = 409",
      "INSERT INTO jurnal_t VALUES (378, 401, 50)"},
     "",
     "La inchiderea contului 378"},
};

void PrintTo(const Caz &c, std::ostream *os)
{
    *os << c.Nume;
}

// Serves the table of cases and also plain TEST_F tests, which must not call GetParam(). Test rows
// go into jurnal_t first and Muta() turns them into accounting notes of 2024 on subunit 1.
class InchidereConturi : public Inchidere, public ::testing::WithParamInterface<Caz>
{
protected:
    void SetUp() override
    {
        Inchidere::SetUp();
        Conturi({{371, "371", 0}, {378, "378", 0}, {607, "607", 0}, {401, "401", 1}, {121, "121", 1},
                 {381, "381", 1}, {409, "409", 0}, {473, "473", 2}});
        Exec("CREATE TEMP TABLE jurnal_t (d numeric, c numeric, v numeric, luna numeric DEFAULT 6, vv numeric "
             "DEFAULT 0)");
    }
    void Muta()
    {
        // Copies without emptying jurnal_t, so a second call would double the first rows unless
        // the notes in the journal are deleted in between.
        Exec("INSERT INTO jurnal (codjurnal, coddoc, tipdoc, contd, contc, valoare, valoarev, an, luna, subunitatea) "
             "SELECT nextval('seq_jurnal_codjurnal'), 1, 35, d, c, v, vv, 2024, luna, 1 FROM jurnal_t");
    }
};

// For a K closing, K is the credit turnover of the closed account over the debit turnover of the
// base. In the case 'K 0.5 and correction 200', 378 has credit 500 and debit 200, and 371 has
// debit 1000 and credit 800. K is 500 / 1000 = 0.5, the balance of 371 is 200, the credit balance
// of 378 is 300, and 300 - 0.5 * 200 = 200 goes to 378>371, with -200 on 607>371.
TEST_P(InchidereConturi, TheMonthsClosingEntries)
{
    const Caz &c = GetParam();
    for (const char *s : c.Sql)
        Exec(s);
    Muta();
    if (c.Luna != 6)
        g_AnLuna->SetLucru({2024, c.Luna});
    String mesaj;
    if (c.Mesaj)
        Raspunde(mesaj);
    Inchide();
    // In the quarterly case for June, April's 80 on 401 is synchronised to 378 as 401>378, then
    // the debit balance 100 + 30 - 80 = 50 is closed as 121>378. In the monthly case April's
    // amounts are left out and June's 20 alone is taken. For a bifunctional account the side of
    // the balance decides: debit 30 less credit 10 gives 121>473=20, the reverse 473>121=20.
    EXPECT_EQ(Inchideri(c.Luna), c.Asteptat) << c.Nume;
    if (c.Mesaj)
    {
        EXPECT_TRUE(Pos(c.Mesaj, mesaj) > 0) << mesaj.toStdString();
        EXPECT_TRUE(Pos("Cont cu analitice", mesaj) > 0) << mesaj.toStdString();
    }
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// The names of the cases hold blanks and punctuation, which GoogleTest does not accept in a test
// name, so the index is used: Caz0, Caz1 and on. A case added in the middle renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(Cazuri, InchidereConturi, ::testing::ValuesIn(Cazuri),
                         [](const ::testing::TestParamInfo<Caz> &i) { return "Caz" + std::to_string(i.index); });

TEST_F(InchidereConturi, ASecondPassReplacesTheFirstInsteadOfAddingToIt)
{
    Exec("UPDATE ncont1 SET continkidsold = 121 WHERE codcont = 378");
    Exec("INSERT INTO jurnal_t VALUES (378, 401, 300)");
    Muta();
    Inchide();
    ASSERT_EQ(Inchideri(), "121>378=300.00/0.00");
    // The note only debits 378, so its credit of 300.00 can come from the closing entry alone.
    EXPECT_EQ(Val("SELECT rulajc::text FROM ncontrul WHERE codcont = 378 AND an = 2024 AND luna = 6"), "300.00")
        << "the closing reaches the month's turnovers";
    Exec("INSERT INTO jurnal_t VALUES (378, 401, 12.34)");
    // The notes are deleted, but the closing entry of the first pass stays for the second to
    // replace. Muta() then copies both rows again, 300 and 12.34, which gives the 312.34 expected
    // below.
    Exec("DELETE FROM jurnal WHERE tipdoc = 35");
    Muta();
    Inchide();
    EXPECT_EQ(Inchideri(), "121>378=312.34/0.00");
    Inchide();
    EXPECT_EQ(Inchideri(), "121>378=312.34/0.00");
}

TEST_F(InchidereConturi, TheKClosingEqualsAnIndependentRecomputationAtTwoDecimals)
{
    Exec("UPDATE ncont1 SET conttransfd = 371, conttransfc = 607 WHERE codcont = 378");
    // TCA 100, TDB 300, SB 250, SCA 70: K = 1/3
    Exec("INSERT INTO jurnal_t VALUES (371, 378, 100)");
    Exec("INSERT INTO jurnal_t VALUES (378, 401, 30)");
    Exec("INSERT INTO jurnal_t VALUES (371, 401, 200)");
    // Account 378 is credited 100 and debited 30, leaving a credit balance of 70; 371 is debited
    // 100 + 200 and credited 50, leaving 250.
    Exec("INSERT INTO jurnal_t VALUES (401, 371, 50)");
    Muta();
    Inchide();
    // The expected value is rounded only at the end: 70 - 83.333 = -13.33. Rounding K first, to
    // 0.33, would give 70 - 82.50 = -12.50 and fail.
    EXPECT_EQ(Val("SELECT ((SELECT valoare FROM jurnal WHERE tipdoc = 32 AND contd = 378) = "
                  "round(70 - (100::numeric / 300) * 250, 2))::text"),
              "true");
    EXPECT_EQ(Inchideri(), "378>371=-13.33/0.00;607>371=13.33/0.00");
    EXPECT_EQ(Val("SELECT string_agg(DISTINCT subunitatea::text, ',') FROM jurnal WHERE tipdoc = 32"), "1")
        << "the whole-firm entries are made on the firm's own subunit";
}
} // namespace

namespace
{
TEST_F(InchidereConturi, AClosingTheServerRefusesLeavesTheMonthsPreviousClosing)
{
    Exec("UPDATE ncont1 SET continkidsold = 121 WHERE codcont = 378");
    Exec("INSERT INTO jurnal_t VALUES (378, 401, 300)");
    Muta();
    Inchide();
    ASSERT_EQ(Inchideri(), "121>378=300.00/0.00");
    // a K closing whose correction is too large for the journal's amounts
    Exec("UPDATE ncont1 SET conttransfd = 371, conttransfc = 607 WHERE codcont = 378");
    // The base gets a debit of 0.01 against a credit of about 10^12 on 378, so K comes to about
    // 10^14. With a base balance of 0.01 + 1000 = 1000.01 the correction is about 10^17.
    Exec("INSERT INTO jurnal_t VALUES (371, 401, 0.01)");
    Exec("INSERT INTO jurnal_t VALUES (401, 378, 1000000000000)");
    Exec("INSERT INTO jurnal_t VALUES (401, 371, -1000)");
    // Leaves the entry of tipdoc 32 in place, as that is the closing which must survive the
    // failure.
    Exec("DELETE FROM jurnal WHERE tipdoc = 35");
    Muta();
    Exec("DELETE FROM inchideri_pasi");
    EXPECT_ANY_THROW(Inchide()) << "the failure reaches the caller";
    CloseProgress();
    EXPECT_EQ(Inchideri(), "121>378=300.00/0.00") << "the month keeps its previous closing";
    EXPECT_EQ(Val("SELECT count(*) FROM inchideri_pasi WHERE procedura = 'MAKE_INCHIDERE_CONTURI'"), "0");
    // The turnovers were built before the closing failed and are kept: a credit of 1000000000000
    // from the new note plus 300 from the previous closing.
    EXPECT_EQ(Val("SELECT count(*) FROM ncontrul WHERE codcont = 378 AND an = 2024 AND luna = 6 AND rulajc = "
                  "1000000000300"),
              "1")
        << "the turnovers are the journal's, with the previous closing";
}
} // namespace

// ---- the closing of one subunit, as turnovers ----
namespace
{
// Works on subunit 2, with 378 and 401 both closing into 121. The closing of a subunit writes to
// the temporary tables tmp_rulaj_prec and tmp_rulaj, read here with Strat(), and leaves the
// journal as it was.
class InchidereSubunitate : public InchidereConturi
{
protected:
    void SetUp() override
    {
        InchidereConturi::SetUp();
        conn->VS.g_Subunitate = 2;
        Exec("UPDATE ncont1 SET continkidsold = 121 WHERE codcont IN (378, 401)");
        // subunit 2: 378 carried-in debit 300 and month debit 50; 401 a carried-in credit only; subunit 3 apart
        Exec("INSERT INTO jurnal (codjurnal, coddoc, tipdoc, contd, contc, valoare, an, luna, subunitatea) VALUES "
             "(1, 1, 35, 378, 607, 300, 2024, 4, 2), (2, 1, 35, 378, 607, 50, 2024, 6, 2), "
             "(3, 1, 35, 607, 401, 40, 2024, 4, 2), (4, 1, 35, 378, 607, 1000, 2024, 6, 3)");
    }
    std::string Strat(const char *Tabela)
    {
        return Val(String("SELECT COALESCE(string_agg(cont || dc || valoare, ';' ORDER BY cont, dc), '') FROM ") +
                   Tabela);
    }
};

TEST_F(InchidereSubunitate, TheCarriedInAndTheMonthLayersAreClosedApartAndNothingReachesTheJournal)
{
    TInchideri i;
    i.SetLuniOnServer(2024, 6);
    // In these tests -1 stands for the session's subunit, and the final 0 has the turnovers built
    // by the call, where 1 uses those already there.
    Make_Inchidere_Conturi_Subunit(conn, true, nullptr, nullptr, nullptr, nullptr, "30.06.2024", -1, 0);
    // April's debit of 300 on 378 gives 378C and 121D of 300; April's credit of 40 on 401 gives
    // 401D and 121C of 40. The two amounts on 121 stay on their own sides, they are not netted to
    // 260. The 1000 of subunit 3 appears nowhere.
    EXPECT_EQ(Strat("tmp_rulaj_prec"), "121C40.00;121D300.00;378C300.00;401D40.00") << "the carried-in layer";
    EXPECT_EQ(Strat("tmp_rulaj"), "121D50.00;378C50.00") << "the month layer; 401's nothing left is not written";
    EXPECT_EQ(Val("SELECT rulajpd || '/' || rulajpc || '/' || rulajd || '/' || rulajc FROM tmp_ncontrul WHERE "
                  "codcont = 378"),
              "300.00/300.00/50.00/50.00")
        << "the subunit's turnovers take the closing in";
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal WHERE tipdoc = 32"), "0");
    EXPECT_EQ(Val("SELECT string_agg(fel || ':' || subunit, ',') FROM rulaje_cereri"), "SELECTIV_EXT:2");
}

TEST_F(InchidereSubunitate, AnotherSubunitIsClosedOverTheSessionSubunitsTurnovers)
{
    TInchideri i;
    i.SetLuniOnServer(2024, 6);
    Make_Inchidere_Conturi_Subunit(conn, true, nullptr, nullptr, nullptr, nullptr, "30.06.2024", 3, 0);
    EXPECT_EQ(Val("SELECT string_agg(fel || ':' || subunit, ',') FROM rulaje_cereri"), "SELECTIV_EXT:2")
        << "the turnover build always takes the session's subunit";
    EXPECT_EQ(Strat("tmp_rulaj"), "121D50.00;378C50.00");
}

TEST_F(InchidereSubunitate, TurnoversAlreadyBuiltAreUsedAsTheCallerLeftThem)
{
    TInchideri i;
    i.SetLuniOnServer(2024, 6);
    // The row says 20 where the journal would give 50, so the 20 in the result can only come from
    // the caller's table.
    Exec("INSERT INTO tmp_ncontrul (codcontrul, codcont, an, luna, rulajd) VALUES (1, 378, 2024, 6, 20)");
    Make_Inchidere_Conturi_Subunit(conn, true, nullptr, nullptr, nullptr, nullptr, "30.06.2024", -1, 1);
    EXPECT_EQ(Val("SELECT count(*) FROM rulaje_cereri"), "0");
    EXPECT_EQ(Strat("tmp_rulaj"), "121D20.00;378C20.00");
}

TEST_F(InchidereSubunitate, AnUnreadableLimitDateDoesNothing)
{
    String mesaj;
    Raspunde(mesaj);
    // Month 13 does not exist, so the date is refused before any turnovers are requested.
    Make_Inchidere_Conturi_Subunit(conn, true, nullptr, nullptr, nullptr, nullptr, "31.13.2024", -1, 0);
    EXPECT_TRUE(Pos("Data invalida ...", mesaj) > 0) << mesaj.toStdString();
    EXPECT_EQ(Val("SELECT count(*) FROM rulaje_cereri"), "0");
}
} // namespace

namespace
{
TEST_F(InchidereConturi, EachSubunitsBalanceIsClosedOnItsOwnSubunitAndTheFirmEntryOnlyTakesTheRest)
{
    Exec("UPDATE ncont1 SET continkidsold = 121 WHERE codcont = 378");
    Exec("INSERT INTO jurnal (codjurnal, coddoc, tipdoc, contd, contc, valoare, an, luna, subunitatea) VALUES "
         "(1, 1, 35, 378, 401, 100, 2024, 6, 2), (2, 1, 35, 378, 401, 50, 2024, 6, 3), "
         "(3, 1, 35, 378, 401, 7, 2024, 6, 1)");
    Inchide();
    // Of the firm's total of 157, subunits 2 and 3 close their own 100 and 50; the remaining 157 -
    // 150 = 7 goes on subunit 1.
    EXPECT_EQ(Val("SELECT string_agg(valoare || '@' || subunitatea, ';' ORDER BY subunitatea) FROM jurnal WHERE "
                  "tipdoc = 32 AND contd = 121 AND contc = 378"),
              "7.00@1;100.00@2;50.00@3");
}

TEST_F(Inchidere, TheShareOfOpeningBalancesIsCheckedOnJanuaryRowsOnly)
{
    Conturi({{97601, "6588", 0}, {97602, "6589", 0}, {97603, "6590", 0}});
    Exec("INSERT INTO ncontsold (codcontsold, codcont, an, luna, soldid) VALUES (1, 97601, 2024, 1, 100), "
         "(2, 97601, 2024, 2, 100)");
    // January shares the balance whole; a February row that does not add up is not looked at
    Exec("INSERT INTO ncontechiv (codncontechiv, an, luna, contvechi, contnou, soldid) VALUES "
         "(1, 2024, 1, 97601, 97602, 60), (2, 2024, 1, 97601, 97603, 40), (3, 2024, 2, 97603, 97602, 10)");
    Exec("INSERT INTO ncontsold (codcontsold, codcont, an, luna, soldid) VALUES (3, 97603, 2024, 2, 50)");
    TInchideri i;
    i.Check_Coerenta_Repartiz_sold();
    EXPECT_EQ(h.PendingExpectations(), 0) << "nothing asked while the shares add up";

    // January now adds up to 60 + 39.99 = 99.99 against 100, so one cent is enough to raise the
    // question.
    Exec("UPDATE ncontechiv SET soldid = 39.99 WHERE codncontechiv = 2");
    String mesaj;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            mesaj = dynamic_cast<TMessageForm &>(f).MsgLAbel->Caption();
            f.SetModalResult(mrNo);
        });
    i.Check_Coerenta_Repartiz_sold();
    EXPECT_TRUE(Pos("Exista incoerente in repartizarile de solduri in noul plan de conturi !", mesaj) > 0)
        << mesaj.toStdString();
}
} // namespace

namespace
{
TEST_F(Inchidere, TheBalanceCheckDropsTheListTableFirstAndClearsTheClosingFlag)
{
    // A temporary j130 already exists when the check starts; the check has to remove it, and none
    // may be left at the end.
    Exec("CREATE TEMP TABLE j130 (x numeric)");
    TInchideri i;
    EXPECT_TRUE(i.BalantaOk("2024/06"));
    EXPECT_EQ(Val("SELECT count(*) FROM pg_class WHERE relname = 'j130' AND relpersistence = 't'"), "0");
    EXPECT_FALSE(Quelvar_InInchideri);
}
} // namespace
