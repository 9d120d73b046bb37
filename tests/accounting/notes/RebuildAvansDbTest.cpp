// The month's journal rebuild of leasing contracts, prepaid expenses and deferred income, and production price
// differences over a sandbox firm: each case stores the documents, rebuilds their kind and compares the compacted
// journal, its balance and, where the lines carry the amounts, the server's own NUMERIC sum of them.
#include "accounting/notes/CBaseRegL.h"
#include "documents/posting/JurnRefac.h"
#include "documents/posting/RefacJurnCursors.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Format.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using platform::testing::Harness;

// Accounts: 404 the leasing partner, 665 an expense, 765 an income account (a credit account), 471 and 472 the
// prepaid and deferred amounts, 628 and 704 where they are released, 348 and 711 price differences and their
// counterpart, 921 the class-9 expenses of unit 1, 901 the class-9 settlement.
const std::pair<int64_t, const char *> Conturi[] = {{94040, "404"}, {96650, "665"}, {97650, "765"}, {94710, "471"},
                                                    {94720, "472"}, {96280, "628"}, {97040, "704"}, {93480, "348"},
                                                    {97110, "711"}, {99210, "921"}, {99010, "901"}};

// The common ground of the three document kinds: the accounts, constants and configurations they
// share, and a Reface() that runs one kind of rebuild and checks its messages. The derived
// fixtures add only the way their documents are stored and the rebuild method to call.
class RefacereAvans : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        int cod = 98301;
        for (const auto &[s, v] :
             std::initializer_list<std::pair<const char *, const char *>>{{"ArtDifCursLA", "8011"},
                                                                          {"ArtDifCursLANeg", "0"},
                                                                          {"SitValuta", "0"},
                                                                          {"DoClasa9Prod", "0"},
                                                                          {"SplitJurnal", "0"},
                                                                          {"C9Chelt", "99010"},
                                                                          {"CPartidaSimpla", "0"},
                                                                          {"TIPTVAImplicit", "1"},
                                                                          {"ClasaChelt", "6"},
                                                                          {"ClasaVenit", "7"},
                                                                          {"IFRS", "0"},
                                                                          {"CViramenteInterne", "0"},
                                                                          {"CIntermedCM", "0"},
                                                                          {"CCheltTVADed", "0"}})
        {
            // Kept by name so that Constanta() can find the row again; a constant missing from
            // this list cannot be changed by a test.
            coduri_[s] = cod;
            ConstantaNoua(cod++, s, v);
        }
        for (const auto &[c, s] : Conturi)
        {
            // Type 1 is given to 765 and 704, the income accounts, and 0 to the rest. The leasing
            // cases depend on it: a difference on a credit account is posted with the partner on
            // the debit side and its sign turned.
            Exec(Format("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (%d, '%s', %d)",
                        {c, s, c == 97650 || c == 97040 ? 1 : 0}));
            Exec(
                Format("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (%d, %d, 2024, 1)", {c, c}));
        }
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, codiofilial, anstart, lunastart, codtva) VALUES "
             "(902, 2, 20, 2024, 1, 0)");
        // partner 1 keeps its leasing debts on 404 (index 16 of its configuration)
        Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (901, 1, 5, 2024, 1)");
        // The key 5 is the codiopart stored for partner 1, which is how the partner leads to
        // account 404.
        TipParteneri(5, {{"contfurnleas", 94040}});
        // services 801 (on 765) and 802 (on 665), a stock article 803; their objects 8011, 8021, 8031
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, contserviciu) VALUES (801, 'Dif curs venit', '1', "
             "97650), (802, 'Dif curs chelt', '1', 96650), (803, 'Marfa', '0', 96650)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (8011, 801, 'V'), (8021, 802, 'C'), "
             "(8031, 803, 'M')");
        // accounting types: 71 a prepaid expense (471 released to 628), 72 deferred income (472 to 704),
        // 73 a product (price differences 348, counterpart 711)
        // (stock position 2, price differences 3, the release or counterpart account 10 of their records)
        Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (71, 'Avans'), (72, 'Venit avans'), (73, 'Produs')");
        // One layout serves three purposes. For types 71 and 72 contstoc holds the amount still to
        // be released and cheltprovizion the account it is released to; for type 73 diferente
        // holds the price differences and cheltprovizion their counterpart.
        Exec("INSERT INTO ioart1 (codioart1, codioart, contstoc, diferente, cheltprovizion, anstart, lunastart) "
             "VALUES (71, 71, 94710, 0, 96280, 2024, 1), (72, 72, 94720, 0, 97040, 2024, 1), "
             "(73, 73, 0, 93480, 97110, 2024, 1)");
        CopiiLuna();
        // Account 921 on unit 1 is the debit side of the class-9 entries; the credit side is 901,
        // from the constant C9Chelt.
        Exec("INSERT INTO ngest1 (codngest1, codgest, cheltuieli, anstart, lunastart) VALUES (98001, 1, 99210, 2024, "
             "1)");
        Exec(
            "INSERT INTO centrecost (codcentru, denumire, tipchelt) VALUES (601, 'Sectia 1', 1), (602, 'Sectia 2', 1)");
        // These flags are global to the process, so the desktop flag is saved here and put back in
        // TearDown. Unattended mode is turned off because the tests want the messages to appear as
        // real forms, which the harness then answers.
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        MsgDlgUnattended = false;
        InitProgress(nullptr, nullptr, nullptr, "Refacere", false);
    }
    void TearDown() override
    {
        // The progress opened in SetUp is closed and the global flags are restored before the base
        // fixture is taken down, so that the next fixture does not inherit attended messages.
        CloseProgress();
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }
    void Constanta(const char *s, const char *v)
    {
        Exec(Format("UPDATE constval SET valoare = '%s' WHERE codconstluna = %d", {v, coduri_.at(s)}));
    }
    std::string Val(const String &sql) { return Scalar(conn, sql).toStdString(); }
    // The kind rebuilt; answers the documents found in error. Mesaje messages are expected and answered.
    int Reface(const std::function<void(TRefacereJurnal &)> &Fel, int Mesaje = 0)
    {
        // Only the journal and the turnovers are emptied; the stored documents stay. A test may
        // therefore rebuild twice, even another kind, and each time read only the last run's
        // entries.
        for (const char *t : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj"})
            Exec(String("DELETE FROM ") + t);
        // The constants a test has just changed are brought in before the rebuild starts; the
        // settings on k follow, since they belong to the state used by this run.
        Constante();
        k->QuietMode = true;
        k->SetNPartArray("*");
        k->ResetNCENTRE();
        // The answers are queued before the run because a modal form stops the code that opens it
        // until somebody closes it. Each one keeps the caption for the test to check and presses
        // OK. A form of another class makes the dynamic_cast throw, so an unexpected dialog is not
        // taken for a message.
        for (int i = 0; i < Mesaje; ++i)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    auto &m = dynamic_cast<TMessageForm &>(f);
                    shown.push_back(m.MsgLAbel->Caption());
                    h.Click(m.BtnOk);
                });
        TRefacereJurnal r(trjAll);
        r.InitErrJurn();
        Fel(r);
        // An expectation still pending means that a message was never shown, which the error count
        // alone would not reveal.
        EXPECT_EQ(h.PendingExpectations(), 0) << "fewer messages were shown";
        return r.JurnErr->RecordCount();
    }
    // The whole journal as text, such as 665/404=100.00;921/901=100.00, in the order of the entry
    // codes. It is an empty string when nothing was posted. An entry on an account without a row
    // in ncont would be left out by the joins.
    std::string Jurnal()
    {
        return Val("SELECT COALESCE(string_agg(d.simbol || '/' || c.simbol || '=' || j.valoare, ';' ORDER BY "
                   "abs(j.codjurnal)), '') FROM tmp_jurnal j JOIN ncont d ON d.codcont = j.contd JOIN ncont c ON "
                   "c.codcont = j.contc");
    }
    // Debit turnovers minus credit turnovers: 0.00 for a balanced journal and also for an empty
    // one, so it says nothing about whether anything was posted. The tests compare Jurnal() as
    // well.
    std::string Sold()
    {
        return Val("SELECT COALESCE(sum(CASE dc WHEN 'D' THEN valoare ELSE -valoare END), 0.00)::text FROM tmp_rulaj");
    }
    bool oldDesk_ = false;
    Harness h;
    std::map<std::string, int> coduri_;
    // Captions in the order shown. They add up over all the Reface() calls of one test.
    std::vector<String> shown;
};

// ---- leasing contracts ----

struct Linie
{
    // In these tests kind 2 is the exchange difference, the one that gets posted; kind 1 stands
    // for any other line of the contract.
    int Tip;
    const char *Data;
    double Suma;
};

class Leasing : public RefacereAvans
{
protected:
    // Replaces contract 501 as a whole, so the cases of a loop do not add up. By default it is
    // valid and operated, dated in January, with its lines dated one by one: it is the date of the
    // line, not of the contract, that decides the month of posting. Its one contract1 row is on
    // unit 1 without a centre.
    void Contract(std::vector<Linie> Linii, int Anulat = 0, int Operat = 1)
    {
        Exec("DELETE FROM contract0");
        Exec("DELETE FROM contract1 WHERE codcontract = 501");
        Exec("DELETE FROM contract WHERE codcontract = 501");
        Exec(Format("INSERT INTO contract (codcontract, tipdoc, anulat, operat, datadoc, seriadoc, nrdoc, partener, "
                    "subunitatea, an, luna) VALUES (501, 25, %d, %d, '2024-01-10', 'LS', 7, 1, 2, 2024, 1)",
                    {Anulat, Operat}));
        Exec("INSERT INTO contract1 (codcontract1, codcontract, gestact, codcentru) VALUES (5011, 501, 1, 0)");
        int n = 0;
        for (const Linie &l : Linii)
            Exec(Format("INSERT INTO contract0 (codcontract0, codcontract, tiplinie, data, suma) VALUES "
                        "(%d, 501, %d, '%s', %s)",
                        {++n, l.Tip, l.Data, String::number(l.Suma)}));
    }
    // This hides the method of the same name in the base class, so the call inside must name
    // RefacereAvans explicitly.
    int Reface(int Mesaje = 0)
    {
        return RefacereAvans::Reface([](TRefacereJurnal &r) { r.RefacereContract(); }, Mesaje);
    }
};

TEST_F(Leasing, EachDifferenceLineOfTheMonthIsPostedOnTheAccountOfItsArticle)
{
    // The constants hold object codes: 8011 leads to service 801 and its account 765, 8021 to
    // service 802 and 665, while 8031 belongs to 803, which is stock and so not accepted. A
    // difference of -50 with 8011 as the negative article gives 404/765=50.00, the sign turned;
    // with 8031 it falls back on 8021 and gives 665/404=-50.00, the sign kept.
    struct Caz
    {
        const char *Nume;
        const char *LA, *LANeg;
        std::vector<Linie> Linii;
        const char *Jurnal;
    } const cazuri[] = {
        {"an income account: debit partner, credit the difference account, the difference turned",
         "8011",
         "0",
         {{2, "2024-06-30", 100}},
         "404/765=-100.00"},
        {"an expense account: debit the difference account, credit partner",
         "8021",
         "0",
         {{2, "2024-06-30", 100}},
         "665/404=100.00"},
        {"a negative difference takes the article for negative differences when it is a service",
         "8021",
         "8011",
         {{2, "2024-06-30", -50}},
         "404/765=50.00"},
        {"a negative one falls back on the general article when the other is not a service",
         "8021",
         "8031",
         {{2, "2024-06-30", -50}},
         "665/404=-50.00"},
        {"a positive difference never takes the article for negative ones",
         "8021",
         "8011",
         {{2, "2024-06-30", 50}},
         "665/404=50.00"},
        {"a line of the previous month and a line of another kind are not posted",
         "8021",
         "0",
         {{2, "2024-05-31", 100}, {1, "2024-06-30", 100}},
         ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Both constants are set in every case, so the negative article of one case does not carry
        // over into the next.
        Constanta("ArtDifCursLA", c.LA);
        Constanta("ArtDifCursLANeg", c.LANeg);
        Contract(c.Linii);
        EXPECT_EQ(Reface(), 0);
        EXPECT_EQ(Jurnal(), c.Jurnal);
        EXPECT_EQ(Sold(), "0.00");
    }
}

TEST_F(Leasing, TheJournalEqualsTheServersSumOfTheMonthsDifferences)
{
    Constanta("ArtDifCursLA", "8021");
    // The three June lines give 10.25 + 7.5 - 3.1 = 14.65; the one of 1 July lies just outside the
    // month. No article for negative differences is set, so the -3.1 stays on the same pair of
    // accounts and the filter on 665/404 catches all three.
    Contract({{2, "2024-06-05", 10.25}, {2, "2024-06-20", 7.5}, {2, "2024-06-28", -3.1}, {2, "2024-07-01", 99}});
    EXPECT_EQ(Reface(), 0);
    // Both sums are compared as text, so they must agree in their number of decimals as well as in
    // value.
    EXPECT_EQ(Val("SELECT sum(valoare)::text FROM tmp_jurnal WHERE contd = 96650 AND contc = 94040"),
              Val("SELECT sum(suma)::text FROM contract0 WHERE tiplinie = 2 AND data BETWEEN '2024-06-01' AND "
                  "'2024-06-30'"));
    EXPECT_EQ(Val("SELECT DISTINCT coddoc || ':' || tipdoc FROM tmp_jurnal"), "501:25");
}

TEST_F(Leasing, ACancelledOrUnoperatedContractPostsNothing)
{
    // Each pair breaks one condition alone: the first contract is operated but cancelled, the
    // second is not cancelled but was never operated.
    for (const auto &[anulat, operat] : {std::pair{1, 1}, std::pair{0, 0}})
    {
        SCOPED_TRACE(anulat);
        Contract({{2, "2024-06-30", 100}}, anulat, operat);
        EXPECT_EQ(Reface(), 0);
        EXPECT_EQ(Jurnal(), "");
    }
}

TEST_F(Leasing, AnExpenseDifferenceIsMirroredInManagementAccountingOnTheContractsCentre)
{
    Constanta("ArtDifCursLA", "8021");
    Constanta("DoClasa9Prod", "1");
    Contract({{2, "2024-06-30", 100}});
    // Contract() stores centre 0, so the centre is set afterwards, before the rebuild reads the
    // contract.
    Exec("UPDATE contract1 SET codcentru = 601 WHERE codcontract = 501");
    EXPECT_EQ(Reface(), 0);
    EXPECT_EQ(Jurnal(), "665/404=100.00;921/901=100.00");
    EXPECT_EQ(Sold(), "0.00");
}

// A contract cancelled after it was posted: its engine, over its own tables, empties the journal it had.
TEST_F(Leasing, ACancelledContractClearsTheJournalItHad)
{
    Constanta("ArtDifCursLA", "8021");
    Contract({{2, "2024-06-30", 100}}, 1);
    // This test drives the engine directly instead of going through Reface(), so it must empty the
    // contract's working tables itself.
    for (const char *t : {"tmp_contract", "tmp_contract0", "tmp_contract1", "tmp_jurnal", "tmp_jurnal1", "tmp_rulaj"})
        Exec(String("DELETE FROM ") + t);
    Exec("SELECT pkg_service_get_contract_for_jurnal(1, 100)");
    // A precondition: with no contract loaded, the engine would have nothing to clear and the
    // checks at the end would not test a cancellation.
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_contract"), "1");
    // The old journal is put on the server before the datasets open, so they load it as existing
    // records that the engine has to remove.
    Exec("INSERT INTO tmp_jurnal (codjurnal, coddoc, tipdoc, contd, contc, valoare, an, luna, subunitatea) VALUES "
         "(1, 501, 25, 96650, 94040, 100, 2024, 6, 2)");
    Exec("INSERT INTO tmp_jurnal1 (codjurnal1, coddoc, tipdoc, valoare, an, luna) VALUES (1, 501, 25, 100, 2024, 6)");
    Constante();
    k->QuietMode = true;
    // Owns the datasets for the length of the test. The vector may move its pointers when it
    // grows, but the datasets stay where they are, so the plain pointers handed to the cursors
    // remain valid.
    std::vector<std::unique_ptr<TQlvDBSQLTable>> q;
    auto tabel = [&](const char *t)
    {
        q.push_back(std::make_unique<TQlvDBSQLTable>(nullptr));
        q.back()->SetConnection(conn);
        q.back()->SetSQLText(String("SELECT * FROM ") + t);
        q.back()->SetCachedUpdates(true);
        q.back()->Open();
        return q.back().get();
    };
    TRefacContractCursors c(true);
    c.Contract = tabel("tmp_contract");
    c.Contract0 = tabel("tmp_contract0");
    c.Contract1 = tabel("tmp_contract1");
    c.JurnalDoc = tabel("tmp_jurnal");
    c.Jurnal1Doc = tabel("tmp_jurnal1");
    c.RulajDoc = tabel("tmp_rulaj");
    // The same type as the stored contract and the old journal entries, 25.
    c.TipDoc = 25;
    {
        TToolsRegL motor(0, nullptr, &c, nullptr);
        EXPECT_TRUE(motor.MakeJurnRecs(nullptr, false));
    }
    // The counts come from the cached datasets. The removals are not sent to the server here, so
    // an SQL count on tmp_jurnal would still find the old entry.
    EXPECT_EQ(c.JurnalDoc->RecordCount(), 0);
    EXPECT_EQ(c.Jurnal1Doc->RecordCount(), 0);
}

TEST_F(Leasing, WithoutAServiceArticleTheLineIsWarnedAndTheRunGoesOn)
{
    // 8031 belongs to a stock article, and no second article is set, so neither line finds an
    // account. Two lines give two messages, which also shows that the first does not stop the run.
    Constanta("ArtDifCursLA", "8031");
    Contract({{2, "2024-06-10", 100}, {2, "2024-06-20", 30}});
    EXPECT_EQ(Reface(2), 0) << "a warning is not an error of the document";
    // An ASSERT, because the next check reads shown[0], which does not exist if no message came.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].startsWith("Articol pentru facturare diferente de curs incorect !")) << shown[0].toStdString();
    EXPECT_EQ(Jurnal(), "");
}

// ---- prepaid expenses and deferred income ----

class Avansuri : public RefacereAvans
{
protected:
    // An item of 1200 over 12 months from January, one line; Gest 0 on the line takes the item's unit 1.
    void Element(int64_t Cod, int IsVenit, int TipIOArt, double Amo = 0, int64_t GestLinie = 0, int64_t Centru = 0,
                 const String &Explicatii = "Chirie")
    {
        // The two kinds differ in document type as well as in the flag: 106 for deferred income,
        // 52 for a prepaid expense. The cases look for 52 in the journal.
        Exec(Format("INSERT INTO cheltavans (codcheltavans, tipdoc, isvenit, anintrare, lunaintrare, tipioart, "
                    "valoare, datastart, dataend, nrdoc, codgest, subunitatea, den_articol, explicatii, den_part) "
                    "VALUES (%d, %d, %d, 2024, 1, %d, 1200, '2024-01-01', '2024-12-31', 'F%d', 1, 2, 'Chirie', '%s', "
                    "'Furnizor')",
                    {Cod, IsVenit ? 106 : 52, IsVenit, TipIOArt, Cod, Explicatii}));
        Exec(
            Format("INSERT INTO cheltavans1 (codcheltavans1, codcheltavans, valoare, duratan, durataf, amo, codcentru, "
                   "codgest) VALUES (%d, %d, 1200, 5, 12, %s, %d, %d)",
                   {Cod * 10, Cod, String::number(Amo), Centru, GestLinie}));
    }
    int Reface(int IsVenit)
    {
        return RefacereAvans::Reface([IsVenit](TRefacereJurnal &r) { r.RefacereCheltAvans(IsVenit); });
    }
};

TEST_F(Avansuri, TheMonthsShareMovesBetweenTheItemsTwoAccountsByKind)
{
    struct Caz
    {
        const char *Nume;
        int IsVenit, TipIOArt;
        bool Clasa9;
        const char *Jurnal;
    } const cazuri[] = {
        {"deferred income: debit the deferred amount, credit the release account", 1, 72, false, "472/704=100.00"},
        {"a prepaid expense: the reverse", 0, 71, false, "628/471=100.00"},
        {"a prepaid expense with management accounting: the class-9 entry too", 0, 71, true,
         "628/471=100.00;921/901=100.00"},
        {"an item without accounting type is not posted", 0, 0, false, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Every case uses item code 601 again, so the previous item goes first, its lines before
        // it.
        Exec("DELETE FROM cheltavans1");
        Exec("DELETE FROM cheltavans");
        Constanta("DoClasa9Prod", c.Clasa9 ? "1" : "0");
        // The first 601 is the item and the last the cost centre, two separate codes that happen
        // to be equal. The zeros between them mean nothing released yet and no unit on the line,
        // so unit 1 of the item applies, whose class-9 account is 921.
        Element(601, c.IsVenit, c.TipIOArt, 0, 0, 601);
        EXPECT_EQ(Reface(c.IsVenit), 0);
        EXPECT_EQ(Jurnal(), c.Jurnal);
        EXPECT_EQ(Sold(), "0.00");
    }
}

TEST_F(Avansuri, EachKindRebuildsOnlyItsItemsAndTheJournalEqualsTheServersShares)
{
    Element(601, 0, 71);
    // Only 50 of the 1200 is left on this item. Its share is not written down by hand; it comes
    // from the server's function in the comparison below.
    Element(602, 0, 71, 1150);
    Element(603, 1, 72);
    // nothing is left of this one: a zero share, no entry and no error
    Element(604, 0, 71, 1200);
    EXPECT_EQ(Reface(0), 0);
    // Item 603 is missing because it is income, and 604 because its share is zero.
    EXPECT_EQ(Val("SELECT string_agg(DISTINCT coddoc || ':' || tipdoc, ',') FROM tmp_jurnal"), "601:52,602:52");
    EXPECT_EQ(Val("SELECT sum(valoare)::text FROM tmp_jurnal"),
              Val("SELECT sum((pkg_inchideri_getcheltluna(0, 2024, 6, l.amo, l.durataf, l.valoare, c.anintrare, "
                  "c.lunaintrare, l.duratan)).quelvar_result)::text FROM cheltavans1 l JOIN cheltavans c ON "
                  "c.codcheltavans = l.codcheltavans WHERE c.isvenit = 0"));
    // The second run empties the journal before it starts, so the expenses of the first run are
    // gone and the single income entry stands alone.
    EXPECT_EQ(Reface(1), 0);
    EXPECT_EQ(Jurnal(), "472/704=100.00");
}

TEST_F(Avansuri, ALineWithoutUnitTakesTheItemsAndTheRemarkIsCutTo100)
{
    // The remark alone has 120 characters, more than the 100 allowed, so the cut is certain
    // whatever is appended to it.
    Element(601, 0, 71, 0, 0, 0, String(120, QChar('x')));
    Element(602, 0, 71, 0, 3);
    EXPECT_EQ(Reface(0), 0);
    EXPECT_EQ(Val("SELECT string_agg(coddoc || ':' || gest, ',' ORDER BY coddoc) FROM tmp_jurnal"), "601:1,602:3");
    EXPECT_EQ(Val("SELECT length(obs) FROM tmp_jurnal1 WHERE coddoc = 601"), "100");
    // How a remark is put together when it fits: the text, the partner's name in brackets, then
    // the document number after a slash.
    EXPECT_EQ(Val("SELECT obs FROM tmp_jurnal1 WHERE coddoc = 602"), "Chirie-(Furnizor)/F602");
}

// ---- production price differences ----

struct LiniePret
{
    // Filled by position: recorded and actual price, quantities in and out, then the price and the
    // two quantities of the correction. A line can give up to four entries, two from the
    // difference of the prices and two from the correction.
    double PretInreg, PretReal, CantIn, CantOut, PretStorno, CantInStorno, CantOutStorno;
    int64_t Gest = 1;
};

class DifPret : public RefacereAvans
{
protected:
    // Replaces the only document, 801. A header unit of 0 leaves each line its own unit; any other
    // value, as in the last test, applies to all lines.
    void Document(const std::vector<LiniePret> &Linii, int64_t GestAntet = 0)
    {
        Exec("DELETE FROM difpretprod1");
        Exec("DELETE FROM difpretprod");
        Exec(Format("INSERT INTO difpretprod (coddifpretprod, tipdoc, nrdoc, obs, datadoc, subunitatea, codgest, an, "
                    "luna) VALUES (801, 80, 'DP1', 'Iunie', '2024-06-30', 2, %d, 2024, 6)",
                    {GestAntet}));
        int n = 0;
        for (const LiniePret &l : Linii)
        {
            ++n;
            // Each line has two centres, 601 for its differences and 602 for its corrections, so
            // the centre of an entry tells which part of the line it came from.
            Exec(Format("INSERT INTO difpretprod1 (coddifpretprod1, coddifpretprod, codcentru, codcentrustorno, "
                        "pretinreg, pretreal, cantin, cantout, pretstorno, cantinstorno, cantoutstorno, codgest, "
                        "tipioart) VALUES (%d, 801, 601, 602, %s, %s, %s, %s, %s, %s, %s, %d, 73)",
                        {8010 + n, String::number(l.PretInreg), String::number(l.PretReal), String::number(l.CantIn),
                         String::number(l.CantOut), String::number(l.PretStorno), String::number(l.CantInStorno),
                         String::number(l.CantOutStorno), l.Gest}));
        }
    }
    int Reface()
    {
        return RefacereAvans::Reface([](TRefacereJurnal &r) { r.RefacereDifPretProd(); });
    }
};

TEST_F(DifPret, TheDifferencesOfEntriesAndExitsAndTheirCorrectionsArePostedByLine)
{
    // In the first case the price is 2 higher: 2 x 5 = 10.00 on entries and 2 x 3 = 6.00 on exits,
    // with the accounts reversed. In the second the prices are equal, so only the correction price
    // of 2 counts: 2 x 1 and 2 x 0.5, each with a minus on the same account pairs.
    struct Caz
    {
        const char *Nume;
        LiniePret L;
        const char *Jurnal;
    } const cazuri[] = {
        {"a higher actual price: entries debit the difference, exits credit it",
         {10, 12, 5, 3, 0, 0, 0},
         "348/711=10.00;711/348=6.00"},
        {"equal prices post only the corrections, turned", {10, 10, 5, 3, 2, 1, 0.5}, "348/711=-2.00;711/348=-1.00"},
        {"nothing to post", {10, 10, 5, 3, 0, 0, 0}, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Document({c.L});
        EXPECT_EQ(Reface(), 0);
        EXPECT_EQ(Jurnal(), c.Jurnal);
        EXPECT_EQ(Sold(), "0.00");
    }
}

TEST_F(DifPret, CorrectionsCarryTheirOwnCentreAndAHeaderUnitOverridesTheLines)
{
    // The first line gives 2 x 5 = 10 on centre 601 and -(2 x 1) = -2 on 602; the second gives 1 x
    // 4 = 4 on 601 and -(3 x 2) = -6 on 602. The lines carry units 1 and 3, but the header's 3
    // must appear on every entry. The net movement of 348 is 8 on the debit side less -2 on the
    // credit side, so 10, which is also what the lines sum to.
    Document({{10, 12, 5, 0, 2, 1, 0, 1}, {10, 11, 0, 4, 3, 0, 2, 3}}, 3);
    EXPECT_EQ(Reface(), 0);
    EXPECT_EQ(Val("SELECT string_agg(DISTINCT gest::text, ',') FROM tmp_jurnal1"), "3");
    EXPECT_EQ(Val("SELECT string_agg(valoare || '@' || codcentru, ',' ORDER BY valoare) FROM tmp_jurnal1"),
              "-6.000000@602,-2.000000@602,4.000000@601,10.000000@601");
    // the difference account's net movement against the server's sum of the lines
    EXPECT_EQ(Val("SELECT sum(CASE WHEN contd = 93480 THEN valoare ELSE -valoare END)::text FROM tmp_jurnal"),
              Val("SELECT sum(round((pretreal - pretinreg) * (cantin - cantout), 2) - round(pretstorno * (cantinstorno "
                  "- cantoutstorno), 2))::text FROM difpretprod1"));
}
} // namespace
