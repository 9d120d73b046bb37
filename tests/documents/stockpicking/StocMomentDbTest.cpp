// The stock-at-a-moment query on the sandbox: other users' locks, parity, serials, the document's own consumed
// positions, reservations of the line's orders and of others, custody stock, and the constants that narrow it.
#include "documents/stockpicking/V_STOCMOMENT.h"

#include "StocFixture.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/data/QlvDBSQLTable.h"

#include "platform/db/Connection.h"
#include "platform/db/Fields.h"

#include <map>
#include <utility>

// Runs TStocMoment against the test database and checks the rows or the SQL text it produces. A
// test typically adds stock with Linie, puts locks, reservations or constants around it, builds a
// TStocMoment with a parity and sets its fields. Randuri then opens the SQL from
// MakeViewStocMoment and returns a map keyed by stock line and serial, where serial 0 stands for a
// line without serials. Tests about wording search the result of TextSelect or TextReimprospatare
// without opening it. Settings must be in place before the SQL is asked for, and one object can be
// queried again after the data or a setting changes.
FORMS_TEST_ENVIRONMENT;

namespace
{
class StocMomentTest : public StocFixture
{
protected:
    void SetUp() override
    {
        StocFixture::SetUp();
        // The wanted object has to be listed here before any query: with TMP_MANEVRA empty the
        // selection returns no rows at all.
        Exec("INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (1)");
        conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    }

    using TRanduri = std::map<std::pair<int64_t, int64_t>, std::map<String, double>>;
    // Takes the map by value because operator[] inserts what it does not find. A missing row or
    // column therefore reads as 0, so presence has to be checked with Are or size(), not through a
    // zero value.
    static double At(TRanduri r, int64_t Ns, int64_t Ser, const char *Col) { return r[{Ns, Ser}][Col]; }
    static size_t Are(const TRanduri &r, int64_t Ns, int64_t Ser) { return r.count({Ns, Ser}); }

    // (stock line, serial) -> the opened row's values of the named columns
    std::map<std::pair<int64_t, int64_t>, std::map<String, double>> Randuri(TStocMoment &m)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        // The SQL is requested again on each call, so a test can change tables or settings and
        // pass the same object a second time.
        q.SetSQLText(m.MakeViewStocMoment());
        q.Open();
        std::map<std::pair<int64_t, int64_t>, std::map<String, double>> r;
        for (q.First(); !q.Eof(); q.Next())
        {
            // Two rows with the same stock line and serial would share one entry, the later
            // overwriting the earlier, so size() counts distinct pairs.
            auto &v = r[{q.FieldByName("CODNIRSTOC")->AsLargeInt(), q.FieldByName("CODNIRSER")->AsLargeInt()}];
            for (const char *c : {"REST", "STOC", "PRET", "PRETACHIZ", "ADAOS", "STOCREZERVAT", "STOCREZERVATINI",
                                  "STOCREZERVATALTII", "CODCERTIF", "GEST"})
                v[c] = q.FieldByName(c)->AsFloat();
            // A missing expiry date is stored as 0, which keeps the column comparable as a plain
            // double.
            v["TG"] = q.FieldByName("TG")->IsNull() ? 0 : double(q.FieldByName("TG")->AsDateTime());
        }
        return r;
    }
};

TEST_F(StocMomentTest, OtherUsersLocksLowerTheFreeStockAndTheOwnDoNot)
{
    Linie(1001, 101, 10);
    TQlvSQLConnection *b = NewConnection("DEMO", "ana");
    b->Open();
    {
        // the second session's lock is committed, as an open document of another user keeps it
        TTransactionGuard tx(*b);
        b->ExecSQL("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (1001, 0, 5, 2)");
        tx.Commit();
    }
    // User 1 is the session's own user. Of the 10 in stock only the other user's 5 are taken off,
    // leaving 5; subtracting this lock too would give 2.
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (1001, 0, 3, 1)");
    TStocMoment m(1);
    auto r = Randuri(m);
    ASSERT_EQ(Are(r, 1001, 0), 1u);
    EXPECT_DOUBLE_EQ(At(r, 1001, 0, "REST"), 5);
    EXPECT_DOUBLE_EQ(At(r, 1001, 0, "STOC"), 5);
    EXPECT_EQ(Scalar(b, "SELECT 1"), "1") << "the other session still works";
}

TEST_F(StocMomentTest, ParityDividesQuantitiesMultipliesPricesAndIsWrittenWithAPoint)
{
    Linie(1001, 101, 10);
    // With parity 2, the 10 base units become 10 / 2 = 5, while the price goes from 10 to 20, the
    // purchase price from 8 to 16 and the markup from 2 to 4.
    TStocMoment doi(2);
    auto r = Randuri(doi);
    EXPECT_DOUBLE_EQ(At(r, 1001, 0, "REST"), 5);
    EXPECT_DOUBLE_EQ(At(r, 1001, 0, "STOC"), 5);
    EXPECT_DOUBLE_EQ(At(r, 1001, 0, "PRET"), 20);
    EXPECT_DOUBLE_EQ(At(r, 1001, 0, "PRETACHIZ"), 16);
    EXPECT_DOUBLE_EQ(At(r, 1001, 0, "ADAOS"), 4);
    // A fractional parity shows how the number is written into the SQL: a decimal comma would
    // split it into two expressions. Dividing by 0.5 also doubles the quantity, 10 / 0.5 = 20.
    TStocMoment jumatate(0.5);
    const String s = jumatate.TextSelect();
    EXPECT_GT(Pos("/ 0.5", s), 0);
    EXPECT_EQ(Pos("0,5", s), 0);
    EXPECT_DOUBLE_EQ(At(Randuri(jumatate), 1001, 0, "REST"), 20);
}

TEST_F(StocMomentTest, EachSerialIsARowWithItsOwnRestExpiryAndCertificate)
{
    // The line's 6 units are spread over three serials holding 1, 2 and 3, so returning the line's
    // total instead of the serial's own rest would be noticed.
    Linie(1002, 101, 6, 11, 10, 2, 1);
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, rest, restum1, tg, codcertif) VALUES "
         "(1, 1002, 1, 1, 0, '2025-01-01', 71), (2, 1002, 2, 2, 0, '2025-02-01', 72), "
         "(3, 1002, 3, 3, 0, '2025-03-01', 73)");
    TStocMoment m(1);
    auto r = Randuri(m);
    ASSERT_EQ(r.size(), 3u);
    // The serial number doubles as the expected rest, the expiry month and the last digit of the
    // certificate: serial 2 has rest 2, 1 February and certificate 72.
    for (int s = 1; s <= 3; ++s)
    {
        EXPECT_DOUBLE_EQ(At(r, 1002, s, "REST"), s);
        EXPECT_DOUBLE_EQ(At(r, 1002, s, "CODCERTIF"), 70 + s);
        EXPECT_DOUBLE_EQ(At(r, 1002, s, "TG"), double(EncodeDate(2025, s, 1)));
    }
}

TEST_F(StocMomentTest, WhichStockLinesAreOffered)
{
    Linie(1001, 101, 10);
    Linie(1002, 101, 0);     // consumed by the document being edited
    Linie(1003, 101, 0);     // consumed by others
    Linie(1004, 104, 5);     // reception not posted
    Linie(1005, 103, 5);     // warehouse of another subunit
    Linie(1006, 101, 5, 15); // kept by value
    // This row is all that separates 1002 from 1003: both have nothing left, but the document's
    // initial positions include 4 from 1002, so it stays on offer.
    Exec("INSERT INTO TMP_LIVR1_INITIAL (CODLIVR1, CODNIRSTOC, CANT) VALUES (1, 1002, 4)");
    TStocMoment m(1);
    auto r = Randuri(m);
    EXPECT_EQ(Are(r, 1001, 0), 1u);
    EXPECT_EQ(Are(r, 1002, 0), 1u) << "the document's own choice can be changed";
    for (int64_t ns : {1003, 1004, 1005, 1006})
    {
        EXPECT_EQ(Are(r, ns, 0), 0u) << ns;
    }
    Exec("DELETE FROM TMP_MANEVRA");
    EXPECT_TRUE(Randuri(m).empty()) << "no wanted object, no rows";
}

TEST_F(StocMomentTest, OneWarehouseForEverySelectionOrTheUsersDedicatedOnes)
{
    Linie(1001, 101, 5); // warehouse 1
    Linie(1002, 102, 5); // warehouse 3
    // A non-zero value limits the selection to that one warehouse, with no entry needed in
    // TMP_GESTDEDICATE.
    g_DoarStocDinGestiunea = 3;
    TStocMoment m(1);
    auto r = Randuri(m);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.begin()->first.first, 1002);
    // Zero lifts the single-warehouse limit and lets TMP_GESTDEDICATE decide. The same object sees
    // the change, so the global is read when the SQL is built, not at construction.
    g_DoarStocDinGestiunea = 0;
    EXPECT_EQ(Randuri(m).size(), 2u) << "no dedicated warehouses: all";
    Exec("INSERT INTO TMP_GESTDEDICATE (CODGEST) VALUES (1)");
    r = Randuri(m);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.begin()->first.first, 1001);
}

TEST_F(StocMomentTest, InventoryNumbersOnlyWhenTheFirmAsksForThem)
{
    Linie(1001, 101, 2);
    Exec("INSERT INTO mifix (codmifix, nrinventar, tip) VALUES (1, 'INV-7', 1), (2, 'INV-8', 1)");
    Exec("INSERT INTO mifix1 (codmifix1, codmifix, codnirstoc, codnirser) VALUES (1, 1, 1001, 0), (2, 2, 1001, 0)");
    // Builds a fresh object per call, so the constant changed between the two calls takes effect,
    // and reads the first row only, which is enough for a single stock line.
    auto nr = [this]
    {
        TStocMoment m(1);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(m.MakeViewStocMoment());
        q.Open();
        return q.FieldByName("NRINVENTAR")->AsString();
    };
    // Without the constant the column holds a single space, not an empty string.
    EXPECT_EQ(nr(), " ");
    Constanta("NrInvPeLivr", "1");
    // Both fixed assets point to the same stock line, and their numbers are joined with a comma in
    // one row.
    EXPECT_EQ(nr(), "INV-7,INV-8");
}

TEST_F(StocMomentTest, TheRefreshCommitsOnItsOwnOnlyOnOracle)
{
    TStocMoment m(1);
    const String pg = m.TextReimprospatare();
    EXPECT_EQ(Pos("AUTONOMOUS_TRANSACTION", pg), 0);
    EXPECT_EQ(Pos("COMMIT", pg), 0);
    EXPECT_EQ(Pos("<OWNER>.TMP_", pg), 0) << "working tables unqualified";
    // The flag selects the SQL dialect for the whole program, so it is switched only around this
    // call and put back before the checks. The Oracle text is just inspected, never run on this
    // connection.
    Quelvar_POSTGRES = false;
    const String ora = m.TextReimprospatare();
    Quelvar_POSTGRES = true;
    // Pos counts from 1 and gives 0 when nothing is found, so 1 means the declaration opens the
    // block.
    EXPECT_EQ(Pos("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;", ora), 1);
    EXPECT_GT(Pos("COMMIT;\nEND;", ora), 0);
    EXPECT_GT(Pos("<OWNER>.TMP_NIRSTOC_MAN", ora), 0);
}

TEST_F(StocMomentTest, ReservationsOfTheLinesOrdersAndOfOthers)
{
    Linie(1001, 101, 10);
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codnirser, codcomanda1, codinventar1, rest) VALUES "
         "(1, 1001, 0, 501, 0, 2), (2, 1001, 0, 0, 601, 1), (3, 1001, 0, 502, 0, 3), (4, 1001, 0, 503, 0, 0)");
    struct Caz
    {
        const char *Nume;
        int64_t Linie;
        int32_t TipDoc;
        double Rezervat, Altii;
    };
    for (const Caz &c :
         {Caz{"no order link: every reservation is another's", 0, 19, 0, 6}, Caz{"own order line", 501, 19, 2, 4},
          Caz{"an inventory document never shows others' reservations", 501, 13, 2, 0}})
    {
        TStocMoment m(1);
        m.aCodLinieComanda = c.Linie;
        m.TipDoc = c.TipDoc;
        auto r = Randuri(m)[{1001, 0}];
        EXPECT_DOUBLE_EQ(r["STOCREZERVAT"], c.Rezervat) << c.Nume;
        EXPECT_DOUBLE_EQ(r["STOCREZERVATINI"], c.Rezervat) << c.Nume;
        EXPECT_DOUBLE_EQ(r["STOCREZERVATALTII"], c.Altii) << c.Nume;
        EXPECT_DOUBLE_EQ(r["STOC"], 10) << c.Nume << ": an output does not subtract reservations";
    }
    TStocMoment comanda(1);
    // Taking stock for an order changes the free quantity: 10 - 6 = 4, where the outputs above
    // kept the full 10.
    comanda.LivrareDinComenzi = true;
    comanda.TipDoc = 18;
    EXPECT_DOUBLE_EQ(At(Randuri(comanda), 1001, 0, "STOC"), 4) << "an order takes only what nobody reserved";
}

TEST_F(StocMomentTest, ACustodyPartnerSeesOnlyItsCustodyReceiptsOnClassEightAccounts)
{
    Linie(1001, 101, 5, 12, 10, 2, 0, "9501");
    Linie(1002, 101, 5, 11, 10, 2, 0, "9501"); // account 371
    Linie(1003, 101, 5, 12, 10, 2, 0, "9502"); // another partner
    Linie(1004, 101, 5, 12, 10, 2, 0, "4294967297");
    Linie(1005, 101, 5, 12, 10, 2, 0, "1");
    // All five lines get the same receipt type, leaving account and partner as the only
    // differences that can exclude a line.
    Exec("UPDATE nirstoc SET tipdocachiz = 2 WHERE codnirstoc BETWEEN 1001 AND 1005");
    TStocMoment m(1);
    m.CodPartCustIntrare = 9501;
    auto r = Randuri(m);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.begin()->first.first, 1001);
    m.CodPartCustIntrare = 4294967297LL;
    r = Randuri(m);
    ASSERT_EQ(r.size(), 1u) << "a partner code above 2^31 is not cut to 32 bits (it would be partner 1)";
    EXPECT_EQ(r.begin()->first.first, 1004);
}

TEST_F(StocMomentTest, ConstantListsBecomeIntegerCodesOrAreRefused)
{
    Linie(1001, 101, 5, 11);
    Linie(1002, 101, 5, 12);
    // Codes separated by a space come out as a comma list; blanks around a single code and a space
    // after a comma are accepted too, as the later values show.
    Constanta("IOARezCmdCli", "3 4");
    TStocMoment m(1);
    m.TipDoc = 18;
    m.LivrareDinComenzi = true;
    EXPECT_GT(Pos("NS.CODIOART IN (3,4)", m.TextSelect()), 0);
    Constanta("IOARezCmdCli", " 12 ");
    auto r = Randuri(m);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.begin()->first.first, 1002);
    struct Caz
    {
        const char *Simbol, *Valoare;
        int32_t TipDoc;
        bool Comanda;
    };
    // Each value holds something besides integers and accepted separators: a bracket that would
    // close the IN list early, a letter, a semicolon, a quote. TipDoc is chosen so that the
    // constant under test is consulted.
    for (const Caz &c : {Caz{"IOARezCmdCli", "1) OR (1=1", 18, true}, Caz{"IOARezCmdCli", "3 x", 18, true},
                         Caz{"GestRezCmdProdMat", "1;2", 53, true}, Caz{"SubunitatiRezervari", "2'", 18, true}})
    {
        // Clears the list left by the previous step, so that the error can come only from the
        // constant set next.
        Constanta("IOARezCmdCli", "");
        Constanta(c.Simbol, c.Valoare);
        TStocMoment x(1);
        x.TipDoc = c.TipDoc;
        x.LivrareDinComenzi = c.Comanda;
        String mesaj;
        try
        {
            x.TextSelect();
        }
        catch (const Exception &e)
        {
            mesaj = e.Message();
        }
        // The message must name the offending constant in quotes. If TextSelect does not throw,
        // mesaj stays empty, Pos returns 0 and the case fails.
        EXPECT_GT(Pos(String("\"") + c.Simbol + "\"", mesaj), 0) << c.Valoare << ": " << mesaj.toStdString();
        Constanta(c.Simbol, "");
    }
    Constanta("SubunitatiRezervari", "2, 3");
    TStocMoment s(1);
    s.LivrareDinComenzi = true;
    EXPECT_GT(Pos("G.CODSUBUNIT IN (2,3)", s.TextSelect()), 0);
}
} // namespace
