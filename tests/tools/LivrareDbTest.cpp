// The delivery-from-stock engine over the delivery working tables of the sandbox: the automatic take-over against
// stock positions (order, partial lines, shared stock, reservations, integral discharge), the bulk stock locks with
// two sessions, the line changes (quantity, parity, accounting type), value-only lines and the names of a line.
#include "tools/QlvToolsLivrare.h"

#include "tests/documents/stockpicking/StocFixture.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMessage.h"
#include "documents/stockpicking/StocLinkFrm.h"
#include "framework/data/QlvDBDataSource.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

#include "platform/db/Connection.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
using platform::testing::Harness;

// A test seeds stock with the base fixture, inserts delivery lines with Linie, then builds the
// engine with Motor and runs it. Results are read back through Randuri (rows taken), Col (one
// column of a line) and Blocari (stock locks). Lines go in before Motor, because Motor opens the
// working tables that the engine and the read-back helpers share.
class LivrareTest : public StocFixture
{
protected:
    // The counters are cleared here as well as in their declarations because several tests call
    // TearDown and SetUp by hand for every case on the same object. LivrAutUlterioare is in the
    // list of zeros too, but the last call leaves it at 1, the starting value for the tests.
    void SetUp() override
    {
        StocFixture::SetUp();
        resturi = 0;
        mesaje.clear();
        for (const char *c : {"KlaSold", "TGPrioritar", "PrelAutomataRetur", "TipPMPDOC", "DoarCmdCuRezervare",
                              "DoarCmdSCuRezervare", "MarirePrelAuto", "LivrAutUlterioare", "RezAutLoc"})
            Constanta(c, "0");
        Constanta("LivrAutUlterioare", "1");
    }
    // The order matters: the engine holds raw pointers to the view and to the tables, so it goes
    // first, and the tables go before the base fixture takes down what they are connected to.
    // livrTot, livr1, initial and livrVal keep their old addresses afterwards and may not be used
    // again until Motor sets them.
    void TearDown() override
    {
        e.reset();
        vedere.reset();
        tabele.clear();
        StocFixture::TearDown();
    }

    // The table object goes into tabele, which owns it, and the caller gets a plain pointer that
    // is valid until tabele is cleared. Later calls may grow the vector without moving the tables,
    // since it holds unique_ptrs. Nume serves both as component name and as server table.
    TQlvDBDetailTable *Tabela(const char *Nume, const char *Cheie)
    {
        auto t = std::make_unique<TQlvDBDetailTable>(nullptr);
        t->SetName(Nume);
        t->SetTableName(Nume);
        t->UpdateOptions().KeyFields = Cheie;
        t->SetConnection(conn);
        t->Open();
        tabele.push_back(std::move(t));
        return tabele.back().get();
    }

    // A delivery line of object 1 (its unit 1, accounting type as given).
    void Linie(int64_t Cod, double Cant, int64_t Gest = 1, int64_t CodIoArt = 11, const String &Extra = String())
    {
        Exec("INSERT INTO TMP_LIVRTOT (CODLIVRTOT, CODLIVR, CODIESINT1, CODOBIECT, UMSEC, CANT, GEST, CODIOART, "
             "PARITATE, STOCREZOLVAT, MG, PROCTVA, DENGESTIOART, CODCOMANDA1, CODLINIECOMANDA, ARETG, PRETINREG, "
             "PRETACHIZ) VALUES (" +
             IntToStr(Cod) + ", 1, " + IntToStr(100 + Cod) + ", 1, 1, " + FloatToStr(Cant).replace(',', '.') + ", " +
             IntToStr(Gest) + ", " + IntToStr(CodIoArt) + ", 1, 0, 0, 19, 'Gest' || chr(13) || 'Tip', 0, 0, 0, 0, 0)");
        // Extra runs after the insert, so it can update the new line. An update without WHERE
        // reaches the lines inserted earlier as well; tests with differing lines add a condition
        // on CODLIVRTOT.
        if (!Extra.isEmpty())
            Exec(Extra);
    }

    // Opens the four working tables, then builds a new engine over them. The reference returned is
    // the one held in e, so it ends with e.reset() or with the next call. Switches such as
    // ManScanari or IndiferentGestCodIoArt are set on it between this call and the run.
    TLivrare &Motor(int32_t TipDoc = 19)
    {
        conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
        livrTot = Tabela("TMP_LIVRTOT", "CODLIVRTOT");
        livr1 = Tabela("TMP_LIVR1", "CODLIVR1");
        initial = Tabela("TMP_LIVR1_INITIAL", "CODLIVR1");
        livrVal = Tabela("TMP_LIVRVAL", "CODLIVR1");
        // The lambda is the engine's callback for a quantity that could not be covered. Counting
        // its calls in resturi lets a test tell a partly served line (1) from one served in full
        // or not at all (0).
        e = std::make_unique<TLivrare>(livrTot, livr1, initial, livrVal, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       String(), [this] { ++resturi; }, false, TipDoc);
        vedere = std::make_unique<TIoArt1LunaView>();
        e->ViewIoArt1 = vedere.get();
        return *e;
    }

    // Delivery rows on the server: position -> quantity, of one line (0: all).
    std::map<int64_t, double> Randuri(int64_t Linie = 0)
    {
        // Quantities of one position are summed over the rows, so two lines that took 7 and 3 from
        // 1001 read as 1001 -> 10 when no line is given. The loop walks a cloned cursor, which
        // leaves the current record of livr1 where the engine or the test put it.
        std::map<int64_t, double> r;
        TMemTable c;
        c.CloneCursor(*livr1, true);
        for (c.First(); !c.Eof(); c.Next())
            if (Linie == 0 || c.FieldByName("CODLIVRTOT")->AsLargeInt() == Linie)
                r[c.FieldByName("CODNIRSTOC")->AsLargeInt()] += c.FieldByName("CANT")->AsFloat();
        return r;
    }
    // Gives -1 when the line does not exist, so a missing line does not pass for a column holding
    // 0. The search runs on a clone: moving livrTot itself would change the current line, on which
    // CurataLivr1 and SolvePretAchizVal work.
    double Col(int64_t Linie, const char *Nume)
    {
        TMemTable c;
        c.CloneCursor(*livrTot, true);
        return c.Locate("CODLIVRTOT", Variant(Linie)) ? c.FieldByName(Nume)->AsFloat() : -1;
    }
    // The session user's locks: position -> quantity.
    std::map<int64_t, double> Blocari(int64_t User = 1)
    {
        // The query goes through conn, so the answer is what the session behind conn can see at
        // that moment. The two-session test relies on this when it switches conn before asking for
        // a user's locks. Several lock rows on one position are added together.
        std::map<int64_t, double> r;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT codnirstoc, cant FROM stoclock WHERE userid = " + IntToStr(User));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            r[q.Fields(0)->AsLargeInt()] += q.Fields(1)->AsFloat();
        return r;
    }
    // Has to be called before the step that shows the message, because the modal window blocks
    // until it is answered. The handler keeps the text for later checks and closes with OK. The
    // cast to a reference throws if some other form opens instead of a message.
    void Mesaj()
    {
        h.ExpectModal(
            [this](TCustomForm &q)
            {
                mesaje.push_back(dynamic_cast<TMessageForm &>(q).MsgLAbel->Caption());
                q.SetModalResult(mrOk);
            });
    }

    Harness h;
    // Declared before the view and the tables it points to, so plain member destruction would
    // remove those first. TearDown therefore resets the engine explicitly before them.
    std::unique_ptr<TLivrare> e;
    std::unique_ptr<TIoArt1LunaView> vedere;
    // Borrowed pointers into tabele, filled by Motor. They are null until its first call.
    TQlvDBDetailTable *livrTot = nullptr, *livr1 = nullptr, *initial = nullptr, *livrVal = nullptr;
    std::vector<std::unique_ptr<TQlvDBDetailTable>> tabele;
    std::vector<String> mesaje;
    int resturi = 0;
};

using TR = std::map<int64_t, double>;

// Stock of object 1 in unit 1, type 11: 1001 (10 at 10, received 1 March) and 1004 (6 at 11, received 2 March, a
// later receipt of the same unit); every case varies one condition.
TEST_F(LivrareTest, AutomaticTakeOverCases)
{
    // pregatire is SQL run after the stock and the line exist, and constanta is a blank-separated
    // list of settings. The other fields are the expected outcome: rows by position, the line's
    // final quantity, its resolved mark and the number of calls to the remainder callback.
    struct Caz
    {
        const char *nume;
        double cant;
        const char *pregatire;
        const char *constanta;
        TR randuri;
        double cantLinie;
        int rezolvat;
        int resturi;
    };
    // Worked through: 12 in arrival order is all 10 of 1001 and 2 of 1004; newest first, it is all
    // 6 of 1004 and 6 of 1001. Asking 20 finds 16, so the line drops to 16 and the remaining 4
    // trigger one callback. When nothing is found the line keeps its quantity, stays unresolved
    // and no remainder is reported.
    const std::vector<Caz> cazuri = {
        {"first in, first out", 12, "", "", {{1001, 10}, {1004, 2}}, 12, 1, 0},
        {"last in, first out", 12, "UPDATE TMP_LIVRTOT SET MG = 2", "", {{1004, 6}, {1001, 6}}, 12, 1, 0},
        {"a negative line takes the newest first", -3, "", "MarirePrelAuto PrelAutomataRetur", {{1004, -3}}, -3, 1, 0},
        {"expiry first (TGPrioritar 1)",
         12,
         "UPDATE TMP_LIVRTOT SET ARETG = 1",
         "TGPrioritar",
         {{1004, 6}, {1001, 6}},
         12,
         1,
         0},
        {"expiry first (TGPrioritar 3)",
         12,
         "UPDATE TMP_LIVRTOT SET ARETG = 1",
         "TGPrioritar=3",
         {{1004, 6}, {1001, 6}},
         12,
         1,
         0},
        {"TGPrioritar 2 keeps the arrival order",
         12,
         "UPDATE TMP_LIVRTOT SET ARETG = 1",
         "TGPrioritar=2",
         {{1001, 10}, {1004, 2}},
         12,
         1,
         0},
        {"partial: lowered, resolved, remains once", 20, "", "", {{1001, 10}, {1004, 6}}, 16, 1, 1},
        {"nothing found in another unit", 5, "UPDATE TMP_LIVRTOT SET GEST = 3", "", {}, 5, 0, 0},
        {"RezAutLoc 3: only the object's default location",
         12,
         "WITH l AS (UPDATE nirstoc SET codlocatie = 77 WHERE codnirstoc = 1004) INSERT INTO nartobjimp (codobiect, "
         "codsubunit, locatieimplicita) VALUES (1, 2, 77)",
         "RezAutLoc=3",
         {{1004, 6}},
         6,
         1,
         1},
        {"RezAutLoc 3: the article's default location when the object has none",
         12,
         "WITH l AS (UPDATE nirstoc SET codlocatie = 77 WHERE codnirstoc = 1004) INSERT INTO nartimplicite "
         "(codarticol, codsubunit, locatieimplicita) SELECT codarticol, 2, 77 FROM nartobj WHERE codobiect = 1",
         "RezAutLoc=3",
         {{1004, 6}},
         6,
         1,
         1},
        {"RezAutLoc 3: a default location of another subunit takes nothing",
         12,
         "WITH l AS (UPDATE nirstoc SET codlocatie = 77 WHERE codnirstoc = 1004) INSERT INTO nartobjimp (codobiect, "
         "codsubunit, locatieimplicita) VALUES (1, 3, 77)",
         "RezAutLoc=3",
         {},
         12,
         0,
         0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The test framework has already run SetUp once, so a case starts by undoing the previous
        // state and building a new one. The last SetUp is matched by the framework's own TearDown.
        // Without this, rows, locks and constants of one case would leak into the next.
        TearDown();
        SetUp();
        // The qualified name is needed because LivrareTest declares its own Linie, which hides the
        // base one. The base version adds a stock position; the local one adds a delivery line.
        StocFixture::Linie(1001, 101, 10);
        // Position 1004 is booked on receipt 106, so this header is inserted first. Its date, one
        // day after that of 1001, is what makes 1004 the newer position in the cases on arrival
        // order.
        Exec("INSERT INTO nir (codnir, gest, operat, anulat, datanir, tipnir) VALUES (106, 1, 1, 0, '2024-03-02', 1)");
        StocFixture::Linie(1004, 106, 6, 11, 11, 2);
        // the later receipt expires first
        Exec("UPDATE nirstoc SET tg = CASE codnirstoc WHEN 1001 THEN DATE '2024-09-01' ELSE DATE '2024-05-01' END");
        Linie(1, c.cant);
        if (*c.pregatire)
            Exec(c.pregatire);
        // "Simbol" sets 1, "Simbol=v" sets v
        for (const QString &k : platform::SplitString(c.constanta, " "))
            if (!k.isEmpty())
            {
                // Pos counts from 1 and gives 0 when there is no equals sign. For "RezAutLoc=3" it
                // gives 10, so the name is the first 9 characters and the value starts at 11. A
                // bare name such as "TGPrioritar" falls to the default value "1".
                const int p = Pos("=", k);
                // The character pointers come from temporary byte arrays, which live until the end
                // of this whole statement. Keeping such a pointer in a variable before the call
                // would leave it dangling.
                Constanta(p ? Copy(k, 1, p - 1).toLatin1().constData() : k.toLatin1().constData(),
                          p ? Copy(k, p + 1, k.length()).toLatin1().constData() : "1");
            }
        // the session's subunit, as the login sets it on the server
        Exec("SELECT pkg_globals_setsubunitate(2)");
        Motor().PreluareAutomata();
        EXPECT_EQ(Randuri(), c.randuri);
        EXPECT_DOUBLE_EQ(Col(1, "CANT"), c.cantLinie);
        EXPECT_EQ(int(Col(1, "STOCREZOLVAT")), c.rezolvat);
        EXPECT_EQ(resturi, c.resturi);
        // The comparison covers the signs and the empty result too: the negative line leaves a
        // lock of -3 on 1004, and a line that found nothing leaves no lock.
        EXPECT_EQ(Blocari(), c.randuri) << "the locks are the rows' quantities";
    }
}

// A position discharged whole (rest 5.0004) goes only to a line asking the same rest to three decimals.
TEST_F(LivrareTest, IntegralDischargeMatchesTheRestToThreeDecimals)
{
    // At three decimals 5.0003 and the rest 5.0004 are both 5.000, so the position is taken; 4.9
    // differs and the line gets no row, although the stock would cover it.
    for (const double cant : {5.0003, 4.9})
    {
        SCOPED_TRACE(cant);
        TearDown();
        SetUp();
        StocFixture::Linie(1001, 101, 5.0004);
        Exec("UPDATE nartobj SET descarcareintegrala = 1 WHERE codobiect = 1");
        Linie(1, cant);
        Motor().PreluareAutomata();
        // Comparing doubles with == works here because cant is an unchanged copy of the same
        // literal.
        const bool luat = cant == 5.0003;
        EXPECT_EQ(Randuri().size(), luat ? 1u : 0u);
        EXPECT_DOUBLE_EQ(Col(1, "STOCREZOLVAT"), luat ? 1 : 0);
    }
}

// Of the 8 asked and the 10 in stock only 3 were scanned, so 3 is the limit. The run writes the
// taken quantity back to Preluat in the scan table and lowers the line from 8 to 3.
TEST_F(LivrareTest, ScannedQuantitiesBoundTheTake)
{
    StocFixture::Linie(1001, 101, 10);
    Linie(1, 8);
    TMemTable scan;
    scan.FieldDefs().Add("CodObiect", ftLargeint);
    scan.FieldDefs().Add("Serie", ftString, 50);
    scan.FieldDefs().Add("Cant", ftFloat);
    scan.FieldDefs().Add("Preluat", ftFloat);
    scan.CreateDataSet();
    scan.AppendRecord({Variant(int64_t(1)), Variant(String()), Variant(3.0), Variant(0.0)});
    // The engine borrows the scan table and does not get it through its constructor, so the
    // pointer must be set before the run. The table is a local of this test and has to outlive
    // that run.
    Motor().ManScanari = &scan;
    e->PreluareAutomata();
    EXPECT_EQ(Randuri(), (TR{{1001, 3}}));
    EXPECT_DOUBLE_EQ(scan.FieldByName("Preluat")->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(Col(1, "CANT"), 3);
}

// Relation 4: the first alternative unit holds quantity x D1 of the position, capped at what it still has.
TEST_F(LivrareTest, TheAlternativeUnitFollowsTheDimensionRelation)
{
    // The line takes 3 and D1 is 2, so 6 is wanted in the alternative unit. With 100 left there
    // the row gets 6; with 4 left it is capped at 4.
    for (const double restUM1 : {100.0, 4.0})
    {
        SCOPED_TRACE(restUM1);
        TearDown();
        SetUp();
        StocFixture::Linie(1001, 101, 10);
        // The rest goes through the same comma replacement as in Linie, since it is pasted into
        // SQL text.
        Exec("UPDATE nirstoc SET d1 = 2, restum1 = " + FloatToStr(restUM1).replace(',', '.') + " WHERE codnirstoc = 1001");
        Exec("UPDATE nart SET um1 = 1 WHERE codarticol = (SELECT codarticol FROM nartobj WHERE codobiect = 1)");
        Linie(1, 3, 1, 11, "UPDATE TMP_LIVRTOT SET RELATIEUM1 = 4");
        Motor().PreluareAutomata();
        TMemTable c;
        c.CloneCursor(*livr1, true);
        // Stops the test before the quantity is read if the line was split or nothing was taken.
        ASSERT_EQ(c.RecordCount(), 1);
        EXPECT_DOUBLE_EQ(c.FieldByName("CANTUM1")->AsFloat(), restUM1 == 100 ? 6 : 4);
    }
}

// The lines are served in turn from the same 10: the first gets its 7, the second finds 3 and is
// lowered from 7 to 3. Only the second leaves a remainder, hence a single callback.
TEST_F(LivrareTest, TwoLinesOfOneArticleShareTheStock)
{
    StocFixture::Linie(1001, 101, 10);
    Linie(1, 7);
    Linie(2, 7);
    Motor().PreluareAutomata();
    EXPECT_EQ(Randuri(1), (TR{{1001, 7}}));
    EXPECT_EQ(Randuri(2), (TR{{1001, 3}}));
    EXPECT_DOUBLE_EQ(Col(2, "CANT"), 3);
    EXPECT_EQ(resturi, 1);
    EXPECT_EQ(Blocari(), (TR{{1001, 10}})) << "two batches on one position add up";
}

// The line asks 9 for order 700. The 2 reserved for that order come first, then 10 - 4 = 6 from
// the line's own unit, which makes 8, and the line is lowered to that. The 4 unreserved pieces of
// 1003 stay, because they lie in another unit.
TEST_F(LivrareTest, ReservationsOfTheLinesOrderAndOfOthers)
{
    StocFixture::Linie(1001, 101, 10);
    StocFixture::Linie(1003, 102, 6, 11, 11, 2);
    // another order line holds 4 of 1001; the line's own order holds 2 of 1003 in unit 3
    Exec("INSERT INTO rezervats (codrezervare, codnirstoc, codnirser, codcomanda1, rest) VALUES "
         "(1, 1001, 0, 900, 4), (2, 1003, 0, 700, 2)");
    Linie(1, 9, 1, 11, "UPDATE TMP_LIVRTOT SET CODCOMANDA1 = 700");
    Motor().PreluareAutomata();
    EXPECT_EQ(Randuri(1), (TR{{1003, 2}, {1001, 6}}))
        << "pass 1: the reserved 2 in any unit; pass 2: 6 of 10, 4 being another order's";
    EXPECT_DOUBLE_EQ(Col(1, "CANT"), 8);
    TMemTable c;
    c.CloneCursor(*livr1, true);
    ASSERT_TRUE(c.Locate("CODNIRSTOC", Variant(int64_t(1003))));
    // The row remembers how much of it came from the reservation, here its whole quantity of 2.
    EXPECT_DOUBLE_EQ(c.FieldByName("CANTREZERVAT")->AsFloat(), 2);
}

// Regardless of the line's unit: pass 1 took 2 in unit 3, pass 2 took 6 in unit 1; the line follows its first row
// and a new line carries the second.
TEST_F(LivrareTest, LinesFollowRowsOfOtherUnits)
{
    StocFixture::Linie(1001, 101, 10);
    StocFixture::Linie(1003, 102, 6, 11, 11, 2);
    Exec("INSERT INTO rezervats (codrezervare, codnirstoc, codnirser, codcomanda1, rest) VALUES (2, 1003, 0, 700, 2)");
    Linie(1, 8, 1, 11, "UPDATE TMP_LIVRTOT SET CODCOMANDA1 = 700");
    // This switch changes what happens to the rows after they are found: with it, a line may not
    // keep rows of a unit other than its own. It has to be set after Motor has created the engine
    // and before the run.
    Motor().IndiferentGestCodIoArt = true;
    e->PreluareAutomata();
    EXPECT_DOUBLE_EQ(Col(1, "GEST"), 3);
    EXPECT_DOUBLE_EQ(Col(1, "CANT"), 2);
    EXPECT_EQ(Randuri(1), (TR{{1003, 2}}));
    TMemTable c;
    c.CloneCursor(*livrTot, true);
    ASSERT_EQ(c.RecordCount(), 2);
    ASSERT_TRUE(c.Locate("GEST", Variant(int64_t(1))));
    const int64_t noua = c.FieldByName("CODLIVRTOT")->AsLargeInt();
    EXPECT_DOUBLE_EQ(Col(noua, "CANT"), 6);
    EXPECT_DOUBLE_EQ(Col(noua, "STOCREZOLVAT"), 1);
    EXPECT_DOUBLE_EQ(Col(noua, "CODOBIECT"), 1) << "the rest copied from the line";
    EXPECT_EQ(Randuri(noua), (TR{{1001, 6}}));
}

// The unit is 0 here while the type is valid, and that is enough to refuse the take-over. Mesaj is
// armed between building the engine and the run, so a message shown at any earlier point would not
// be answered by it.
TEST_F(LivrareTest, MissingUnitOrTypeIsReportedAndNothingTaken)
{
    StocFixture::Linie(1001, 101, 10);
    Linie(1, 5, 0, 11);
    Motor();
    Mesaj();
    e->PreluareAutomata();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Descrie mai intai gestiune-tip contabil stoc !");
    EXPECT_TRUE(Randuri().empty());
}

// Clearing has to undo both sides of a take-over, the rows and the locks, and may be repeated on a
// line that is already empty. The run that follows then finds the same 4 pieces again.
TEST_F(LivrareTest, ClearingReleasesTheLocksAndARunTakesTheStockAgain)
{
    StocFixture::Linie(1001, 101, 10);
    Linie(1, 4);
    Motor().PreluareAutomata();
    ASSERT_EQ(Blocari(), (TR{{1001, 4}}));
    // CurataLivr1 takes no line argument; it works on the current record of livrTot, so the test
    // moves there first.
    livrTot->Locate("CODLIVRTOT", Variant(int64_t(1)));
    e->CurataLivr1();
    EXPECT_TRUE(Blocari().empty());
    EXPECT_TRUE(Randuri().empty());
    e->CurataLivr1();
    EXPECT_TRUE(Blocari().empty()) << "a line without rows still runs the release";
    livrTot->Edit();
    // The first run left the line resolved, so the mark is put back to 0 before asking for stock
    // again.
    livrTot->FieldByName("STOCREZOLVAT")->SetAsInteger(0);
    livrTot->Post();
    e->PreluareAutomata();
    EXPECT_EQ(Randuri(), (TR{{1001, 4}})) << "the old quantities were given back";
    EXPECT_EQ(Blocari(), (TR{{1001, 4}}));
}

// The document was loaded with 4 taken from 1001 (the server's rest already 6); the line cleared since.
TEST_F(LivrareTest, TheSavedDeliveriesAreGivenBackToTheStock)
{
    StocFixture::Linie(1001, 101, 6);
    // The saved row must be there before Motor opens TMP_LIVR1_INITIAL. The server shows 6 left,
    // the 4 of the saved delivery are added, and the line asking 10 is served in full. Without
    // that addition it would stop at 6 and report a remainder.
    Exec("INSERT INTO TMP_LIVR1_INITIAL (CODLIVR1, CODLIVRTOT, CODNIRSTOC, CODNIRSER, CANT, PARITATE, CANTUM1) VALUES "
         "(50, 1, 1001, 0, 4, 1, 0)");
    Linie(1, 10);
    Motor().PreluareAutomata();
    EXPECT_EQ(Randuri(), (TR{{1001, 10}}));
    EXPECT_DOUBLE_EQ(Col(1, "STOCREZOLVAT"), 1);
    EXPECT_EQ(resturi, 0);
}

// Session A locks 7 of 10. Session B asks for 7 as well, gets 3 and locks 3 under its own user.
// The test plays both sides in one process by swapping the connection and rebuilding the engine.
TEST_F(LivrareTest, ASecondSessionTakesOnlyWhatTheFirstLeft)
{
    StocFixture::Linie(1001, 101, 10);
    Linie(1, 7);
    Motor().PreluareAutomata();
    ASSERT_EQ(Blocari(1), (TR{{1001, 7}}));
    // session B: its own working tables, the same positions
    TQlvSQLConnection *b = NewConnection("DEMO", "ana");
    b->Open();
    // The session values are copied from A whole, then the user is changed, so B differs from A in
    // its user code and not in its working context. The order matters: copying afterwards would
    // bring back user 1.
    b->VS = conn->VS;
    b->VS.g_UserID = 2;
    // With false as third argument the PostgreSQL setting lasts for the session and not just for
    // the current transaction, so it is still in place when the engine runs its own statements.
    b->ExecuteDirect("SELECT set_config('PKG_GLOBALS.ANLUCRU', '2024', false), set_config('PKG_GLOBALS.LUNALUCRU', "
                     "'3', false)");
    b->ExecuteDirect("SELECT set_config('PKG_GLOBALS.USERID', '2', false)");
    TQlvSQLConnection *a = conn;
    // Both are switched: the helpers of this fixture, such as Tabela and Blocari, go through conn,
    // while the global names the application's main connection.
    Qlv32_MainSQLConnection = b;
    conn = b;
    // Drops the objects working on A's connection, in the same order as TearDown, before new ones
    // are opened on B's. The locks of A are rows on the server and remain, as the last check
    // shows.
    e.reset();
    vedere.reset();
    tabele.clear();
    Linie(1, 7);
    Motor().PreluareAutomata();
    EXPECT_EQ(Randuri(), (TR{{1001, 3}})) << "A's locked 7 are not offered";
    EXPECT_DOUBLE_EQ(Col(1, "CANT"), 3);
    EXPECT_EQ(Blocari(2), (TR{{1001, 3}}));
    // The objects of B are released while its connection is still the current one. Only then are
    // both pointers returned to A, so that the base fixture finds in TearDown the connection it
    // started with.
    e.reset();
    vedere.reset();
    tabele.clear();
    conn = a;
    Qlv32_MainSQLConnection = a;
    EXPECT_EQ(Blocari(1), (TR{{1001, 7}})) << "A's locks untouched";
}

// One resolved line goes through three edits in a row, and each step starts from the state the
// previous one left. LivrTotDataChange is called by hand with the changed field, in the place of
// the event of a data-bound control.
TEST_F(LivrareTest, LineChanges)
{
    StocFixture::Linie(1001, 101, 30, 11, 3, 1);
    Linie(1, 20);
    Motor().PreluareAutomata();
    livrTot->Locate("CODLIVRTOT", Variant(int64_t(1)));
    ASSERT_EQ(Randuri(), (TR{{1001, 20}}));

    // parity 1 -> 10: quantities divided, prices multiplied; the line stays resolved
    livrTot->Edit();
    livrTot->FieldByName("PARITATE")->SetAsFloat(10);
    livrTot->Post();
    // With parity going from 1 to 10 the row's 20 pieces become 20 / 10 = 2 and its price 3
    // becomes 3 * 10 = 30, so quantity times price stays 60.
    e->LivrTotDataChange(livrTot->FieldByName("PARITATE"));
    TMemTable c;
    c.CloneCursor(*livr1, true);
    c.First();
    EXPECT_DOUBLE_EQ(c.FieldByName("CANT")->AsFloat(), 2);
    EXPECT_DOUBLE_EQ(c.FieldByName("PRETINREG")->AsFloat(), 30);
    EXPECT_DOUBLE_EQ(Col(1, "STOCREZOLVAT"), 1);

    // a parity of 0 is refused before any row is rescaled
    livrTot->Edit();
    livrTot->FieldByName("PARITATE")->SetAsFloat(0);
    livrTot->Post();
    Mesaj();
    // The refusal comes as EAbort after a message, so Mesaj has to be armed first. The quantity
    // checked next is still the 2 of the previous step.
    EXPECT_THROW(e->LivrTotDataChange(livrTot->FieldByName("PARITATE")), EAbort);
    c.First();
    EXPECT_DOUBLE_EQ(c.FieldByName("CANT")->AsFloat(), 2);

    // a quantity edit unresolves the line and clears its rows and locks
    livrTot->Edit();
    livrTot->FieldByName("CANT")->SetAsFloat(3);
    // Here the handler runs while the line is still being edited, before Post. The resolved mark
    // and the price read back as 0 once the line is posted.
    e->LivrTotDataChange(livrTot->FieldByName("CANT"));
    livrTot->Post();
    EXPECT_TRUE(Randuri().empty());
    EXPECT_TRUE(Blocari().empty());
    EXPECT_DOUBLE_EQ(Col(1, "STOCREZOLVAT"), 0);
    EXPECT_DOUBLE_EQ(Col(1, "PRETINREG"), 0);
}

// Going from type 11 to 15 makes the stock already taken unusable for the line, so its rows are
// dropped and it becomes unresolved. The method in MG is replaced with the one that belongs to the
// new type.
TEST_F(LivrareTest, AChangedAccountingTypeTakesItsMethod)
{
    StocFixture::Linie(1001, 101, 10);
    Linie(1, 2);
    Motor().PreluareAutomata();
    livrTot->Locate("CODLIVRTOT", Variant(int64_t(1)));
    livrTot->Edit();
    livrTot->FieldByName("CODIOART")->SetAsInteger(15);
    e->LivrTotDataChange(livrTot->FieldByName("CODIOART"));
    livrTot->Post();
    EXPECT_TRUE(Randuri().empty());
    EXPECT_DOUBLE_EQ(Col(1, "MG"), 5) << "the value-only type's method";
    EXPECT_DOUBLE_EQ(Col(1, "STOCREZOLVAT"), 0);
}

// Manual picking: the picker creates the rows through the engine and AfterStocSelection follows an OK.
TEST_F(LivrareTest, ManualPickingCreatesTheRowsThroughTheEngine)
{
    StocFixture::Linie(1001, 101, 10);
    Linie(1, 5);
    Motor();
    int dupa = 0;
    e->AfterStocSelection = [&dupa](TObject *) { ++dupa; };
    // A small dataset left in insert state by Append, used only to give the picker call a data
    // source.
    TMemTable stare;
    stare.FieldDefs().Add("X", ftInteger);
    stare.CreateDataSet();
    stare.Append();
    TDataSource sursa;
    sursa.SetDataSet(&stare);
    livrTot->Locate("CODLIVRTOT", Variant(int64_t(1)));
    // Plays the user inside the picker. It must be registered before Selecteaza_din_Stoc, which
    // does not return until the window closes. An ASSERT in here leaves just the lambda and not
    // the test.
    h.ExpectModal(
        [this](TCustomForm &)
        {
            h.ProcessMessages();
            ASSERT_TRUE(StocLink);
            TQlvDBSQLTable *v = StocLink->ViewSToc;
            ASSERT_TRUE(v->Locate("CODNIRSTOC", Variant(int64_t(1001))));
            // After moving to position 1001 the record-change handler is called directly, so the
            // window follows the new row before the quantity is typed into it.
            StocLink->DSStocRecordChanged();
            v->Edit();
            v->FieldByName("PRELUAT")->SetAsFloat(5);
            v->Post();
            StocLink->SetModalResult(mrOk);
        });
    e->Selecteaza_din_Stoc(&sursa, 2);
    EXPECT_EQ(StocLink, nullptr);
    EXPECT_FALSE(e->InStocSelection);
    // AfterStocSelection has to fire exactly once for a confirmed selection, and by then the
    // window and the InStocSelection mark must be gone.
    EXPECT_EQ(dupa, 1);
    EXPECT_EQ(Randuri(), (TR{{1001, 5}}));
    TMemTable c;
    c.CloneCursor(*livr1, true);
    c.First();
    EXPECT_DOUBLE_EQ(c.FieldByName("PRETINREG")->AsFloat(), 10);
    EXPECT_DOUBLE_EQ(c.FieldByName("PRETACHIZ")->AsFloat(), 8);
    EXPECT_EQ(c.FieldByName("TIPLINIE")->AsString(), "=");
}

// Type 99 has no description, so AddLivr1Rec shows a message and adds nothing. The stock row here
// carries just the type and the quantity, which is enough to reach the refusal.
TEST_F(LivrareTest, AStockRowOfAnUndescribedTypeIsRefused)
{
    Linie(1, 2);
    Motor();
    TMemTable s;
    s.FieldDefs().Add("CODIOART", ftLargeint);
    s.FieldDefs().Add("PRELUAT", ftFloat);
    s.CreateDataSet();
    s.AppendRecord({Variant(int64_t(99)), Variant(2.0)});
    livrTot->Locate("CODLIVRTOT", Variant(int64_t(1)));
    Mesaj();
    e->AddLivr1Rec(livrTot, &s);
    ASSERT_EQ(mesaje.size(), 1u);
    // the two halves of the message, around its line break
    EXPECT_EQ(Pos("Nu poti prelua de la un tip contabil", mesaje[0]), 1) << mesaje[0].toStdString();
    EXPECT_GT(Pos("care nu are nici o descriere la nivelul lunii de lucru !", mesaje[0]), 0);
    EXPECT_TRUE(Randuri().empty());
}

// Coefficient K on a value-only line of price 100: (V - A) / V.
TEST_F(LivrareTest, ValueOnlyPrices)
{
    struct Caz
    {
        const char *nume;
        int klaSold;
        double sold, adaos, soldIntr, adaosIntr, pretAchiz, pretInreg;
        double asteptatAchiz, asteptatInreg;
    };
    // With a balance of 1000 and a markup of 250, K is 750 / 1000 = 0.75 and 100 gives a purchase
    // price of 75. With KlaSold at 2 the inputs count: 400 / 500 = 0.8, hence 80. A purchase price
    // of 60 already set gives the registration price 60 / 0.75 = 80. V = 0 would divide by zero
    // and V = A would make K zero, so both leave the prices alone.
    const std::vector<Caz> cazuri = {
        {"from the balance", 0, 1000, 250, 0, 0, 0, 100, 75, 100},
        {"from the month's inputs", 2, 1000, 250, 500, 100, 0, 100, 80, 100},
        {"V = 0 changes nothing", 0, 0, 0, 0, 0, 0, 100, 0, 100},
        {"V = A changes nothing", 0, 500, 500, 0, 0, 0, 100, 0, 100},
        {"purchase set: only registration", 0, 1000, 250, 0, 0, 60, 0, 60, 80},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        TearDown();
        SetUp();
        Constanta("KlaSold", c.klaSold == 2 ? "2" : "0");
        Linie(1, 1, 1, 15);
        Motor();
        livrTot->Locate("CODLIVRTOT", Variant(int64_t(1)));
        livrTot->Edit();
        livrTot->FieldByName("PRETACHIZ")->SetAsFloat(c.pretAchiz);
        livrTot->FieldByName("PRETINREG")->SetAsFloat(c.pretInreg);
        livrTot->Post();
        TMemTable v;
        for (const char *n : {"SOLD", "ADAOS", "SOLDINTR", "ADAOSINTR"})
            v.FieldDefs().Add(n, ftFloat);
        v.CreateDataSet();
        v.AppendRecord({Variant(c.sold), Variant(c.adaos), Variant(c.soldIntr), Variant(c.adaosIntr)});
        // The value stock is handed over directly, so this checks the price calculation without
        // the query behind it. The line priced is the current one of livrTot.
        e->DoSolveStocValoricLinie(&v, false);
        EXPECT_DOUBLE_EQ(Col(1, "PRETACHIZ"), c.asteptatAchiz);
        EXPECT_DOUBLE_EQ(Col(1, "PRETINREG"), c.asteptatInreg);
    }
}

TEST_F(LivrareTest, TheTakeOverPricesValueOnlyLinesFromTheValueStock)
{
    Exec("INSERT INTO stocvalluna (an, luna, gest, codioart, tva, sold, adaos, soldintr, adaosintr) VALUES "
         "(2024, 2, 1, 15, 0.19, 1000, 250, 0, 0)");
    Linie(1, 2, 1, 15, "UPDATE TMP_LIVRTOT SET MG = 5, STOCREZOLVAT = 1, PRETINREG = 100");
    Linie(2, 2, 3, 15, "UPDATE TMP_LIVRTOT SET MG = 5, STOCREZOLVAT = 1, PRETINREG = 100");
    Motor().PreluareAutomata();
    EXPECT_DOUBLE_EQ(Col(1, "PRETACHIZ"), 75) << "K = (1000 - 250) / 1000";
    EXPECT_DOUBLE_EQ(Col(2, "PRETACHIZ"), 0) << "no value stock in unit 3";

    // on demand, for the current line alone
    livrTot->Locate("CODLIVRTOT", Variant(int64_t(1)));
    livrTot->Edit();
    livrTot->FieldByName("PRETACHIZ")->SetAsFloat(0);
    livrTot->Post();
    // The price was set back to 0 just before, so the 75 read here can come only from this call
    // and not from the run above.
    e->SolvePretAchizVal();
    EXPECT_DOUBLE_EQ(Col(1, "PRETACHIZ"), 75);
    livrTot->Locate("CODLIVRTOT", Variant(int64_t(2)));
    e->SolvePretAchizVal();
    EXPECT_DOUBLE_EQ(Col(2, "PRETACHIZ"), 0) << "an empty value stock changes nothing";
}

// The handler runs twice on purpose: the second pass has to reuse the delivery row and the value
// row instead of adding another pair. The value row is tied to its delivery row through CODLIVR1.
TEST_F(LivrareTest, AValueOnlyLineGetsOneRowAndOneValueRow)
{
    Linie(1, 3, 1, 15, "UPDATE TMP_LIVRTOT SET MG = 5, STOCREZOLVAT = 1, PRETINREG = 10, PRETACHIZ = 8");
    Motor();
    livrTot->Locate("CODLIVRTOT", Variant(int64_t(1)));
    for (int i = 0; i < 2; ++i)
        e->LivrTotDataChange(livrTot->FieldByName("CANT"));
    TMemTable r, v;
    r.CloneCursor(*livr1, true);
    v.CloneCursor(*livrVal, true);
    ASSERT_EQ(r.RecordCount(), 1);
    ASSERT_EQ(v.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(r.FieldByName("CANT")->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(r.FieldByName("PRETINREG")->AsFloat(), 10);
    EXPECT_DOUBLE_EQ(v.FieldByName("PRETACHIZ")->AsFloat(), 8);
    EXPECT_EQ(v.FieldByName("CODLIVR1")->AsLargeInt(), r.FieldByName("CODLIVR1")->AsLargeInt());
}

// Both functions are static and work on the text alone, so this test uses no fixture and no
// database. The first gives the part before character 13, the second the part after it.
TEST(LivrareNume, NamePartsAroundTheLineBreak)
{
    const String cr(QChar(13));
    EXPECT_EQ(TLivrare::GetDenGestX("Depozit" + cr + "Marfuri"), "Depozit");
    EXPECT_EQ(TLivrare::GetDenIoArtX("Depozit" + cr + "Marfuri"), "Marfuri");
    EXPECT_EQ(TLivrare::GetDenGestX("Depozit"), "") << "without the break both names are empty";
    EXPECT_EQ(TLivrare::GetDenIoArtX("Depozit"), "");
}

// A search window answered by the test: it sees the view and returns what the user would (1 = a row chosen).
class TCautare : public TComponent, public IQlvDBSearchForm
{
public:
    using TRaspuns = std::function<int(TQlvDBDataViewProps *)>;
    // Keeps pointers to the test's answer function and caption list instead of copies. Raspunde
    // can therefore change the answer for windows that were created earlier, and both objects must
    // outlive the window.
    TCautare(TRaspuns *r, std::vector<String> *c) : TComponent(nullptr), raspuns(r), captiuni(c) {}
    void SetView(TQlvDBDataViewProps *p) override { props = p; }
    // Needs SetView first, since props is used without a check. The view is opened before the
    // answer function runs, because that function looks up its record there. With no answer set
    // the search counts as closed without a choice; calling an empty std::function would throw.
    int ShowForm(TComponent *, int, int) override
    {
        captiuni->push_back(props->Info() ? props->Info()->Caption() : String());
        if (!props->View()->Active())
            props->View()->Open();
        return *raspuns ? (*raspuns)(props) : 0;
    }
    void SetSearchStart(QChar) override {}
    QChar SearchStart() const override { return QChar(13); }
    void SetHiddenColl(int) override {}
    void SetSearchInitCode(int64_t) override {}
    int64_t SearchInitCode() const override { return -1; }
    int HelpContext() const override { return 0; }
    void SetHelpContext(int) override {}
    void SetCaption(const String &) override {}
    bool Visible() const override { return false; }
    String GetTextFromGrid() override { return String(); }
    TQlvDBDataViewProps *props = nullptr;

private:
    TRaspuns *raspuns;
    std::vector<String> *captiuni;
};

class TModulAlegeri : public TQlvDBModule
{
public:
    explicit TModulAlegeri(TConnection *c) : TQlvDBModule(nullptr, c)
    {
        SetName("ModulAlegeriLivrare");
        auto vedere = [&](const char *nume, const char *sql)
        {
            // Created with the module as owner, so the views are freed together with it and need
            // no delete of their own.
            auto *v = new TQlvDBDataViewInfo(this);
            v->SetName(nume);
            v->PermissionName = "VIEW_DOCGEN";
            v->ViewMode = vmQuery;
            v->SQL()->SetText(sql);
            v->SetSQLConnection(c);
            return v;
        };
        // The key columns CODGEST and CODIOART are the names by which Raspunde finds the chosen
        // record, so they must stay in these queries.
        Gest = vedere("ViewGestLivrare", "SELECT CODGEST, DEN_GEST FROM <OWNER>.NGEST ORDER BY CODGEST");
        IoArt = vedere("ViewIoArtLivrare", "SELECT CODIOART, DEN_IOART FROM <OWNER>.IOART ORDER BY CODIOART");
    }
    TQlvDBDataViewInfo *Gest, *IoArt;
};

// The unit and accounting type chosen for the lines: searches answered by the test, the type only with the right.
class LivrareAlegeri : public LivrareTest
{
protected:
    void SetUp() override
    {
        LivrareTest::SetUp();
        // The hook is global and captures this test object, which is why TearDown has to clear it.
        // It hands out a plain pointer while cautari keeps ownership, so a window stays alive
        // until the end of the test even if it is used again.
        qlvdata::ViewHooks().CreateSearchForm = [this](const String &, bool, bool, const String &) -> TComponent *
        {
            cautari.push_back(std::make_unique<TCautare>(&raspuns, &captiuni));
            return cautari.back().get();
        };
    }
    // User code and rights are global too and are put back first, so a test that limited them does
    // not affect the next one. The module goes before the base TearDown because its views use the
    // connection. The search windows are released last, after the engine that used them.
    void TearDown() override
    {
        QLVDB_UserCode = 0;
        CloseDrepturiUser();
        m.reset();
        LivrareTest::TearDown();
        qlvdata::ViewHooks().CreateSearchForm = nullptr;
        cautari.clear();
    }
    // The two view pointers belong to the module in m and are valid as long as it lives. Lines
    // must be inserted before this call, since it starts with Motor.
    void Pregateste()
    {
        Motor();
        m = std::make_unique<TModulAlegeri>(conn);
        gest = GetDataViewProps(m->Gest->GetView(0));
        ioart = GetDataViewProps(m->IoArt->GetView(0));
    }
    // Answers a unit search with gest and a type search with tip (0: closed without a choice).
    void Raspunde(int64_t gestAles, int64_t tipAles)
    {
        // The view itself tells which search is being answered. Locate makes the chosen record
        // current, which is where the caller reads code and name; a code that is 0 or not found
        // counts as no choice. The codes are captured by value, so the function may be called
        // after Raspunde has returned.
        raspuns = [this, gestAles, tipAles](TQlvDBDataViewProps *p)
        {
            const bool eGest = p == gest;
            const int64_t cod = eGest ? gestAles : tipAles;
            return cod != 0 && p->View()->Locate(eGest ? "CODGEST" : "CODIOART", Variant(cod)) ? 1 : 0;
        };
    }
    // Gives "-" for a line that does not exist, so that it cannot be mistaken for a line with an
    // empty name.
    String Den(int64_t Linie)
    {
        TMemTable c;
        c.CloneCursor(*livrTot, true);
        return c.Locate("CODLIVRTOT", Variant(Linie)) ? c.FieldByName("DENGESTIOART")->AsString() : String("-");
    }
    std::unique_ptr<TModulAlegeri> m;
    TQlvDBDataViewProps *gest = nullptr, *ioart = nullptr;
    TCautare::TRaspuns raspuns;
    std::vector<String> captiuni;
    std::vector<std::unique_ptr<TCautare>> cautari;
};

TEST_F(LivrareAlegeri, AllLinesAtOnce)
{
    const String cr(QChar(13));
    Linie(1, 1, 3, 12, "UPDATE TMP_LIVRTOT SET DENGESTIOART = 'neatins', PRETINREG = 5 WHERE CODLIVRTOT = 1");
    Linie(2, 1, 1, 11, "UPDATE TMP_LIVRTOT SET CODLINIECOMANDA = 77, PRETINREG = 5 WHERE CODLIVRTOT = 2");
    Linie(3, 1, 1, 11, "UPDATE TMP_LIVRTOT SET PRETINREG = 5 WHERE CODLIVRTOT = 3");
    Linie(4, 1, 1, 11, "UPDATE TMP_LIVRTOT SET MG = 5, DENGESTIOART = 'fara' WHERE CODLIVRTOT = 4");
    Pregateste();
    Raspunde(3, 12);
    e->SelectAll_Gest_CodIoArt(gest, ioart, nullptr, true);
    // Two captions for four lines: the unit is asked first, then the type, and the answers serve
    // the whole batch.
    EXPECT_EQ(captiuni, (std::vector<String>{"Selecteaza gestiunea !!", "Selecteaza tip contabil"}));
    EXPECT_EQ(Den(1), "neatins") << "a line already in that unit and type is untouched";
    EXPECT_DOUBLE_EQ(Col(1, "PRETINREG"), 5);
    EXPECT_DOUBLE_EQ(Col(2, "GEST"), 1) << "an order line is skipped";
    EXPECT_DOUBLE_EQ(Col(3, "GEST"), 3);
    EXPECT_DOUBLE_EQ(Col(3, "CODIOART"), 12);
    EXPECT_EQ(Den(3), "Magazin - rezerva" + cr + "Custodie");
    EXPECT_DOUBLE_EQ(Col(3, "PRETINREG"), 0);
    EXPECT_DOUBLE_EQ(Col(3, "STOCREZOLVAT"), 0);
    EXPECT_DOUBLE_EQ(Col(4, "STOCREZOLVAT"), 1) << "a value-only line is resolved on its type";
}

// User 2 lacks the right to choose the type, so just the unit is searched and the type comes back
// as -1. The batch reads this as no change and the line keeps type 11.
TEST_F(LivrareAlegeri, WithoutTheRightOnlyTheUnit)
{
    const String cr(QChar(13));
    Linie(1, 1, 1, 11, "UPDATE TMP_LIVRTOT SET DENGESTIOART = 'fara rand nou'");
    Pregateste();
    Raspunde(3, 12);
    QLVDB_UserCode = 2;
    GetDrepturiUser(2);
    int64_t g = 0, t = 0;
    String dg, dt;
    livrTot->First();
    EXPECT_TRUE(e->Cere_Gest_CodIoArt(gest, ioart, nullptr, g, t, dg, dt));
    EXPECT_EQ(g, 3);
    EXPECT_EQ(t, -1);
    EXPECT_EQ(captiuni.size(), 1u) << "no type search";
    e->SelectAll_Gest_CodIoArt(gest, ioart, nullptr, false);
    EXPECT_DOUBLE_EQ(Col(1, "CODIOART"), 11);
    // The new name joins the chosen unit, character 13 and the old name's type part. The old text
    // had no break, so GetDenIoArtX gives nothing for that part.
    EXPECT_EQ(Den(1), "Magazin - rezerva" + cr) << "the name without a break reads as empty";
    // Closing the search without a choice makes the request return false, which differs from a
    // unit chosen without a type.
    Raspunde(0, 0);
    EXPECT_FALSE(e->Cere_Gest_CodIoArt(gest, ioart, nullptr, g, t, dg, dt));
}

TEST_F(LivrareAlegeri, UnresolvedOnlyAndARefusedGuardStopsTheBatch)
{
    Linie(1, 1, 1, 11, "UPDATE TMP_LIVRTOT SET STOCREZOLVAT = 1 WHERE CODLIVRTOT = 1");
    Linie(2, 1, 1, 11);
    Linie(3, 1, 1, 11);
    Pregateste();
    Raspunde(2, 0);
    e->Select_Gest_Nerezolvate(gest, nullptr);
    EXPECT_DOUBLE_EQ(Col(1, "GEST"), 1);
    EXPECT_DOUBLE_EQ(Col(2, "GEST"), 2);
    EXPECT_DOUBLE_EQ(Col(3, "GEST"), 2);
    e->AfectareCoerentaStoc = [](TDataSet *L, bool &Afectare)
    { Afectare = L->FieldByName("CODLIVRTOT")->AsInteger() == 3; };
    Raspunde(3, 0);
    EXPECT_THROW(e->Select_Gest_Nerezolvate(gest, nullptr), EAbort);
    EXPECT_DOUBLE_EQ(Col(2, "GEST"), 3) << "lines before the refusal keep their change";
    EXPECT_DOUBLE_EQ(Col(3, "GEST"), 2);
}

} // namespace
