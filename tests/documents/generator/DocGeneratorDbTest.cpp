// Documents made by program code over the sandbox: orders, outputs and inputs written through their packages and
// read back, a refused row that fails the post, parity one, obligation values and imported due terms, the
// spreading of supplementary costs with the receptions' totals checked against SQL sums.
#include "documents/generator/DocGenerator.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

// These tests have program code build documents in the generators' Tmp datasets and post them,
// then compare the saved rows with plain SQL. A test appends a header and its lines under negative
// placeholder keys, may then take stock for an output or spread supplementary costs over an input,
// and calls DoPostRecord. RecID then holds the saved document's id, which the queries use; a
// refused post leaves it at 0. The generators and the checks share the fixture's connection and
// its session temp tables, so the order of calls matters within a test.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;

// Only writes the field. The caller must already have the row in Append or Edit, and the value is
// kept once the caller posts the row.
void Pune(TDataSet *t, const char *Camp, double v) { t->FieldByName(Camp)->SetAsFloat(v); }

class GeneratorDb : public DocTests
{
protected:
    // Counts, sums and ids all come back as a double, so the exact comparisons below rely on small
    // whole numbers, and fractional amounts are compared with a tolerance.
    double Num(const String &sql) { return a->ExecSQLScalar(sql).AsFloat(); }
};

// ---- orders ----

void AntetComanda(TGenerareComenzi &g, const String &Obs)
{
    // The key -1 is a placeholder that ties the lines to this header: LinieComanda writes the same
    // -1 in codcomanda. After the post both are found under the real id in RecID.
    g.TmpComanda->Append();
    g.TmpComanda->FieldByName("codcomanda")->SetAsLargeInt(-1);
    g.TmpComanda->FieldByName("tipdoc")->SetAsInteger(18);
    g.TmpComanda->FieldByName("obs")->SetAsString(Obs);
    g.TmpComanda->Post();
}

// Cheie must differ between the lines of one order, so callers pass -1, -2 and so on. The refusal
// test repeats -1 on purpose.
void LinieComanda(TGenerareComenzi &g, int64_t Cheie, double Cant)
{
    g.TmpComanda1->Append();
    g.TmpComanda1->FieldByName("codcomanda1")->SetAsLargeInt(Cheie);
    g.TmpComanda1->FieldByName("codcomanda")->SetAsLargeInt(-1);
    g.TmpComanda1->FieldByName("cant")->SetAsFloat(Cant);
    g.TmpComanda1->Post();
}

// The first order's lines add up to 3 + 4 = 7 and the second's to 5. The first is summed again at
// the end, to show that the second post neither moved nor rewrote its lines.
TEST_F(GeneratorDb, ANewOrderIsPostedAndASecondAfterEmptyDataSetsHoldsNothingOfTheFirst)
{
    TGenerareComenzi g(false, 0, a);
    EXPECT_EQ(g.RecID, 0);
    AntetComanda(g, "prima");
    LinieComanda(g, -1, 3);
    LinieComanda(g, -2, 4);
    ASSERT_TRUE(g.DoPostRecord());
    const int64_t prima = g.RecID;
    ASSERT_GT(prima, 0);
    EXPECT_EQ(Val("SELECT obs FROM comanda WHERE codcomanda = " + IntToStr(prima)), "prima");
    EXPECT_EQ(Num("SELECT sum(cant) FROM comanda1 WHERE codcomanda = " + IntToStr(prima)), 7);

    // The second order uses the key -1 again, so the generator's own datasets and the session's
    // two temp tables are both emptied first. Lines carried over from the first order would push
    // the second sum above 5.
    g.EmptyDataSets();
    Clear_Table_And_NoCommit("TMP_COMANDA", a);
    Clear_Table_And_NoCommit("TMP_COMANDA1", a);
    AntetComanda(g, "a doua");
    LinieComanda(g, -1, 5);
    ASSERT_TRUE(g.DoPostRecord());
    ASSERT_NE(g.RecID, prima);
    EXPECT_EQ(Num("SELECT sum(cant) FROM comanda1 WHERE codcomanda = " + IntToStr(g.RecID)), 5);
    EXPECT_EQ(Num("SELECT sum(cant) FROM comanda1 WHERE codcomanda = " + IntToStr(prima)), 7);
}

// The inner block destroys the first generator before the second one loads the order, so what is
// edited comes from the database and not from a dataset left over from the first post.
TEST_F(GeneratorDb, AnOrderLoadedByIdIsRewrittenUnderItsOwnId)
{
    int64_t cod = 0;
    {
        TGenerareComenzi g(false, 0, a);
        AntetComanda(g, "inainte");
        ASSERT_TRUE(g.DoPostRecord());
        cod = g.RecID;
    }
    // With true and an id the constructor loads the saved order. The row then carries its real key
    // instead of -1, which is why the post rewrites that order and RecID stays the same.
    TGenerareComenzi g(true, cod, a);
    EXPECT_EQ(g.RecID, cod);
    ASSERT_EQ(g.TmpComanda->RecordCount(), 1);
    EXPECT_EQ(g.TmpComanda->FieldByName("codcomanda")->AsLargeInt(), cod);
    g.TmpComanda->Edit();
    g.TmpComanda->FieldByName("obs")->SetAsString("dupa");
    g.TmpComanda->Post();
    ASSERT_TRUE(g.DoPostRecord());
    EXPECT_EQ(g.RecID, cod);
    EXPECT_EQ(Val("SELECT obs FROM comanda WHERE codcomanda = " + IntToStr(cod)), "dupa");
    EXPECT_TRUE(g.AreExtComandaL);
    EXPECT_NE(g.TmpComandaL, nullptr);
}

// A line the working table refuses must not vanish from a posted order: nothing is posted.
TEST_F(GeneratorDb, ARowTheServerRefusesFailsThePostAndPostsNothing)
{
    const double inainte = Num("SELECT count(*) FROM comanda");
    TGenerareComenzi g(false, 0, a);
    AntetComanda(g, "refuzata");
    LinieComanda(g, -1, 1);
    LinieComanda(g, -1, 2); // the same key twice in the cache
    // The index can be built at this point only because the two rows with key -1 are still in the
    // generator's cache and not yet in the temp table. The server therefore meets the duplicate
    // during DoPostRecord, which is the failure wanted here.
    Exec("CREATE UNIQUE INDEX ON pg_temp.tmp_comanda1 (codcomanda1)");
    // A row refused on its way to the temp table raises, unlike the refused offer and output posts
    // below, which answer false. RecID stays 0 and the order count stays as it was.
    EXPECT_THROW(g.DoPostRecord(), Exception);
    EXPECT_EQ(g.RecID, 0);
    EXPECT_EQ(Num("SELECT count(*) FROM comanda"), inainte);
}

// ---- offers, production reports, contracts ----

TEST_F(GeneratorDb, ARefusedOfferAnswersFalseWithRecIdZeroAndTheLinesSeparatedByTwoCarriageReturns)
{
    // The doubled backslash reaches the server as \n inside an E'' string, so the raised message
    // really has two lines. That line break is what the check on EroareOracle needs.
    Superuser("CREATE FUNCTION demo.refuza_oferta() RETURNS trigger LANGUAGE plpgsql AS "
              "$$ BEGIN RAISE EXCEPTION E'Oferta refuzata\\nPartenerul este blocat'; END $$");
    Superuser("CREATE TRIGGER refuza BEFORE INSERT ON demo.oferta FOR EACH ROW EXECUTE FUNCTION demo.refuza_oferta()");
    TGenerareOferte g(false, a);
    g.TmpOferta->Append();
    g.TmpOferta->FieldByName("codoferta")->SetAsLargeInt(-1);
    g.TmpOferta->FieldByName("codpart")->SetAsLargeInt(7001);
    g.TmpOferta->FieldByName("tipdoc")->SetAsInteger(50);
    g.TmpOferta->Post();
    // A made-up id is set beforehand so that the 0 expected after the refused post proves a reset,
    // and not just a value that was never touched.
    g.RecID = 77;
    EXPECT_FALSE(g.DoPostRecord());
    EXPECT_EQ(g.RecID, 0);
    // The line break of the server's message arrives as two carriage returns. The test looks for
    // the text inside EroareOracle, which allows for other text around it.
    EXPECT_TRUE(g.EroareOracle.contains("Oferta refuzata\r\rPartenerul este blocat")) << g.EroareOracle.toStdString();
}

// Two lines are keyed -1 and -2 under the header -1, with prices 10 and 20, so the price sum read
// back under the new id must be 30.
TEST_F(GeneratorDb, AnOfferWithItsLinesIsPostedAndReadBack)
{
    TGenerareOferte g(false, a);
    g.TmpOferta->Append();
    g.TmpOferta->FieldByName("codoferta")->SetAsLargeInt(-1);
    g.TmpOferta->FieldByName("codpart")->SetAsLargeInt(7001);
    g.TmpOferta->FieldByName("tipdoc")->SetAsInteger(50);
    g.TmpOferta->Post();
    for (int i = 1; i <= 2; ++i)
    {
        g.TmpOferta1->Append();
        g.TmpOferta1->FieldByName("codoferta1")->SetAsLargeInt(-i);
        g.TmpOferta1->FieldByName("codoferta")->SetAsLargeInt(-1);
        g.TmpOferta1->FieldByName("codobiect")->SetAsLargeInt(9000 + i);
        g.TmpOferta1->FieldByName("pret")->SetAsFloat(10 * i);
        g.TmpOferta1->Post();
    }
    ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
    EXPECT_EQ(Num("SELECT sum(pret) FROM oferta1 WHERE codoferta = " + IntToStr(g.RecID)), 30);
    EXPECT_EQ(Num("SELECT codpart FROM oferta WHERE codoferta = " + IntToStr(g.RecID)), 7001);
}

TEST_F(GeneratorDb, AProductionReportIsPostedAsProgramMadeWhateverTheOperationAsked)
{
    TGenerareRaportP g(0);
    g.TmpRaportP->Append();
    g.TmpRaportP->FieldByName("codraportp")->SetAsLargeInt(-1);
    g.TmpRaportP->FieldByName("datadoc")->SetAsDateTime(EncodeDate(2024, 1, 20));
    g.TmpRaportP->Post();
    ASSERT_TRUE(g.DoPostRecord(5));
    EXPECT_GT(g.RecID, 0);
    // The post was asked for operation 5, but the package setting must read -1. Such a setting
    // belongs to one session, so this check holds only when it is read on the session that posted.
    EXPECT_EQ(Val("SELECT current_setting('PKG_RAPORTP.OPERATIE')"), "-1");
    EXPECT_EQ(Val("SELECT to_char(datadoc, 'YYYY-MM-DD') FROM raportp WHERE codraportp = " + IntToStr(g.RecID)),
              "2024-01-20");
}

// The first block saves a contract with one line of quantity 4. The second generator loads both by
// id, changes only the header and posts, so the sum of 4 afterwards shows that a loaded line
// survives a rewrite in which it was not edited.
TEST_F(GeneratorDb, AContractIsKeyedByItsCodeAndALoadedOneIsRewrittenUnderIt)
{
    int64_t cod = 0;
    {
        TGenerareContracte g(0, a);
        EXPECT_EQ(g.TmpContract->UpdateOptions().KeyFields, String("codcontract"));
        g.TmpContract->Append();
        g.TmpContract->FieldByName("codcontract")->SetAsLargeInt(-1);
        g.TmpContract->FieldByName("obs")->SetAsString("initial");
        g.TmpContract->Post();
        g.TmpContract1->Append();
        g.TmpContract1->FieldByName("codcontract1")->SetAsLargeInt(-1);
        g.TmpContract1->FieldByName("codcontract")->SetAsLargeInt(-1);
        g.TmpContract1->FieldByName("cant")->SetAsFloat(4);
        g.TmpContract1->Post();
        ASSERT_TRUE(g.DoPostRecord());
        cod = g.RecID;
        ASSERT_GT(cod, 0);
    }
    TGenerareContracte g(cod, a);
    ASSERT_EQ(g.TmpContract->RecordCount(), 1);
    ASSERT_EQ(g.TmpContract1->RecordCount(), 1);
    g.TmpContract->Edit();
    g.TmpContract->FieldByName("obs")->SetAsString("prelungit");
    g.TmpContract->Post();
    ASSERT_TRUE(g.DoPostRecord());
    EXPECT_EQ(g.RecID, cod);
    EXPECT_EQ(Val("SELECT obs FROM contract WHERE codcontract = " + IntToStr(cod)), "prelungit");
    EXPECT_EQ(Num("SELECT sum(cant) FROM contract1 WHERE codcontract = " + IntToStr(cod)), 4);
    g.DeleteRecord(cod);
    g.DeleteRecord(cod); // gone already: nothing is reported
    EXPECT_EQ(Num("SELECT count(*) FROM contract WHERE codcontract = " + IntToStr(cod)), 0);
}

// ---- outputs ----

TEST_F(GeneratorDb, ObligationObjectsByOutputType)
{
    // The two answers are independent of each other: type 19 has due dates only, 20 has delivery
    // note obligations only, 26 has both, and the other four have neither.
    struct Caz
    {
        int tip;
        bool scadente, avize;
    } cazuri[] = {{14, false, false}, {15, false, false}, {16, false, false}, {23, false, false},
                  {20, false, true},  {26, true, true},   {19, true, false}};
    for (const Caz &c : cazuri)
    {
        EXPECT_EQ(TGenerareIesiri::AreScadente(c.tip), c.scadente) << c.tip;
        EXPECT_EQ(TGenerareIesiri::AreObligAvize(c.tip), c.avize) << c.tip;
    }
}

// The type is fixed at 19, so a test that needs another one edits the header afterwards, as the
// consumption notes do. The totals are fixed too and do not follow from the lines: a document
// whose lines come to 130 is still saved with 1190.
void AntetIesire(TGenerareIesiri &g, int Operat)
{
    TDataSet *h = g.TmpIesiri;
    h->Append();
    h->FieldByName("CODIES")->SetAsLargeInt(-1);
    h->FieldByName("TIPDOC")->SetAsInteger(19);
    h->FieldByName("OPERAT")->SetAsInteger(Operat);
    h->FieldByName("DATADOC")->SetAsDateTime(EncodeDate(2024, 1, 15));
    h->FieldByName("AN")->SetAsInteger(2024);
    h->FieldByName("LUNA")->SetAsInteger(1);
    Pune(h, "VALDOC", 1190);
    Pune(h, "TVADOC", 190);
    h->Post();
}

void LinieIesire(TGenerareIesiri &g, double Cant, double Pu, double Paritate)
{
    TDataSet *l = g.TmpIesiri1;
    l->Append();
    // Counting down the generator's own CodIes1 gives each line a new negative key, so several
    // lines can be added to one document without a clash.
    l->FieldByName("CODIES1")->SetAsLargeInt(--g.CodIes1);
    l->FieldByName("CODIES")->SetAsLargeInt(-1);
    Pune(l, "PRETORIG", Pu);
    Pune(l, "PU", Pu);
    Pune(l, "CANT", Cant);
    l->FieldByName("Paritate")->SetAsFloat(Paritate);
    l->Post();
}

// The lines are worth 2 * 50 + 3 * 10 = 130, while the header keeps its own 1190. With OPERAT 0
// the posting engine has nothing to write, so the temp journal must be empty.
TEST_F(GeneratorDb, AnUnoperatedOutputIsPostedAsANewDocumentAndReadBack)
{
    TGenerareIesiri g(0, 19, 0, a);
    AntetIesire(g, 0);
    LinieIesire(g, 2, 50, 1);
    LinieIesire(g, 3, 10, 1);
    bool inainte = false, dupa = false;
    // The two flags prove the order of the events. BeforePostDocument sets its flag only while the
    // other is still false, and BeforePostOracleDoc only copies the first one. Run the other way
    // round, dupa would stay false and the check would fail.
    g.BeforePostDocument = [&](TObject *) { inainte = !dupa; };
    g.BeforePostOracleDoc = [&](TObject *) { dupa = inainte; };
    ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
    EXPECT_TRUE(inainte && dupa);
    ASSERT_GT(g.RecID, 0);
    const String id = IntToStr(g.RecID);
    EXPECT_EQ(Num("SELECT valdoc FROM iesiri WHERE codies = " + id), 1190);
    EXPECT_EQ(Num("SELECT sum(cant * pu) FROM iesiri1 WHERE codies = " + id), 130);
    EXPECT_EQ(Num("SELECT count(*) FROM pg_temp.tmp_jurnal"), 0);
}

// An operated document runs the posting engine over the generator's tables before it is posted.
TEST_F(GeneratorDb, AnOperatedOutputRunsItsJournalEngineAndIsPosted)
{
    // The documents with OPERAT 1 in these tests are made with Holder() as the last argument, and
    // the unoperated ones without it. JurnalOK is then checked after the post, next to the saved
    // operat flag.
    TGenerareIesiri g(7001, 19, 0, a, Holder());
    AntetIesire(g, 1);
    LinieIesire(g, 2, 50, 1);
    ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
    EXPECT_TRUE(g.JurnalOK);
    EXPECT_EQ(Num("SELECT operat FROM iesiri WHERE codies = " + IntToStr(g.RecID)), 1);
}

TEST_F(GeneratorDb, ARefusedOutputPostAnswersFalseWithTheMessageLinesSeparatedByTwoCarriageReturns)
{
    TGenerareIesiri g(0, 19, 0, a);
    AntetIesire(g, 0);
    AntetIesire(g, 0); // two headers: the package refuses
    // A refusal by the package is answered with false and a text in EroareOracle, so a caller must
    // look at the result and cannot wait for an exception.
    EXPECT_FALSE(g.DoPostRecord());
    EXPECT_EQ(g.RecID, 0);
    EXPECT_TRUE(g.EroareOracle.contains("TMP_IESIRI")) << g.EroareOracle.toStdString();
    EXPECT_FALSE(g.EroareOracle.contains("\n"));
    // Each line feed becomes two carriage returns, so no \n is left in the text. The posted error
    // above went through the same change.
    EXPECT_EQ(docgen::TextEroare("unu\ndoi"), String("unu\r\rdoi"));
}

// The first line is 2 units of 12 at 24 each and becomes 24 pieces at 2. Its value stays 48,
// because the quantity is multiplied by the same factor that divides the price.
TEST_F(GeneratorDb, ParityOneMultipliesQuantitiesAndDividesPrices)
{
    TGenerareIesiri g(0, 19, 0, a);
    AntetIesire(g, 0);
    LinieIesire(g, 2, 24, 12);
    // A parity of 0 counts as 1: quantity 5 and price 7 stay as they are and only the parity is
    // rewritten. Dividing by it would ruin the price.
    LinieIesire(g, 5, 7, 0);
    g.ADuDocLaParitateUnu();
    TDataSet *l = g.TmpIesiri1;
    l->First();
    EXPECT_DOUBLE_EQ(l->FieldByName("CANT")->AsFloat(), 24);
    EXPECT_DOUBLE_EQ(l->FieldByName("PU")->AsFloat(), 2);
    EXPECT_DOUBLE_EQ(l->FieldByName("PRETORIG")->AsFloat(), 2);
    EXPECT_DOUBLE_EQ(l->FieldByName("Paritate")->AsFloat(), 1);
    l->Next();
    EXPECT_DOUBLE_EQ(l->FieldByName("CANT")->AsFloat(), 5);
    EXPECT_DOUBLE_EQ(l->FieldByName("PU")->AsFloat(), 7);
    EXPECT_DOUBLE_EQ(l->FieldByName("Paritate")->AsFloat(), 1);
}

// ---- automatic delivery from stock ----

class TakeOverDb : public GeneratorDb
{
protected:
    void SetUp() override
    {
        GeneratorDb::SetUp();
        Exec("INSERT INTO ngest (codgest, den_gest, codcont) VALUES (5, 'Depozit', 371)");
        Exec("INSERT INTO ngest (codgest, den_gest, codcont) VALUES (6, 'Valoric', 372)");
        // The types 371 and 372 match the codcont of units 5 and 6. Apart from their keys the two
        // rows differ only in mg, 1 against 5, so a change of mg here changes how the units are
        // discharged.
        Exec("INSERT INTO ioart1 (codioart1, codioart, mg, anstart, lunastart, difpret, aretvaneex) VALUES "
             "(90371, 371, 1, 2000, 1, 0, 0), (90372, 372, 5, 2000, 1, 0, 0)");
        // two positions of article 9001: 5 bought first, 4 later
        Exec("INSERT INTO nirstoc (codnirstoc, codobiect, codioart, rest, pretachiz, pret, adaos, tipserie, furn, "
             "dataachiz) VALUES (80001, 9001, 371, 5, 10, 12, 2, 0, 7001, DATE '2024-01-02'), "
             "(80002, 9001, 371, 4, 11, 13, 2, 0, 7001, DATE '2024-01-09')");
    }
    // The stock set of the discharge, oldest purchase first, with the management method given.
    std::unique_ptr<TMemTable> Stoc(int MG)
    {
        // The query lives only inside this method, so its rows are copied into a memory table that
        // the caller owns. The copy is a snapshot: a later post changes nirstoc but not this set,
        // and a new document needs a new call.
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(a);
        // The unit, the VAT rate and the management method are constants here and not read from
        // the tables. The test can thus choose the method while the rows keep the order of
        // purchase dates.
        q.SetSQLText("SELECT codnirstoc, codobiect, 5 AS gest, codioart, rest, pretachiz, pret, adaos, 19 AS proctva, "
                     "0 AS difpret, 0 AS aretvaneex, 0 AS codnirser, 0 AS codserie, tipserie, furn, dataachiz, " +
                     IntToStr(MG) + " AS mg FROM nirstoc WHERE codobiect = 9001 ORDER BY dataachiz");
        q.Open();
        auto m = std::make_unique<TMemTable>(nullptr);
        m->CopyDataSet(q, true);
        return m;
    }
    // Tip "=" marks a line that is delivered from stock. The VAT rate is given as the fraction
    // 0.19, while the stock set above gives it as 19.
    void Linie(TGenerareIesiri &g, const char *Tip, double Cant)
    {
        TDataSet *l = g.TmpIesiri1;
        l->Append();
        l->FieldByName("CODIES1")->SetAsLargeInt(--g.CodIes1);
        l->FieldByName("CODIES")->SetAsLargeInt(-1);
        l->FieldByName("TIPLINIE")->SetAsString(Tip);
        l->FieldByName("CODOBIECT")->SetAsLargeInt(9001);
        Pune(l, "CANT", Cant);
        Pune(l, "PARITATE", 1);
        Pune(l, "PROCTVA", 0.19);
        l->Post();
    }
    // (stock position or 0, quantity, value rest) of every delivery line, in order
    std::vector<std::tuple<int64_t, double, double>> Livrari(TGenerareIesiri &g)
    {
        // A value-only delivery has no stock position, so its CODNIRSTOC reads as 0 in the tuple.
        // The walk leaves the dataset at its end, so a caller must move to a row before reading
        // one.
        std::vector<std::tuple<int64_t, double, double>> r;
        for (g.TmpLivr1->First(); !g.TmpLivr1->Eof(); g.TmpLivr1->Next())
            r.emplace_back(g.TmpLivr1->FieldByName("CODNIRSTOC")->AsLargeInt(), g.TmpLivr1->FieldByName("CANT")->AsFloat(),
                           g.TmpLivr1->FieldByName("RESTIESVAL")->AsFloat());
        return r;
    }
};

using L = std::vector<std::tuple<int64_t, double, double>>;

TEST_F(TakeOverDb, OldestPositionFirstOrNewestFirstUnderMethodTwo)
{
    struct Caz
    {
        // Of the 9 in stock 7 are wanted. Method 1 takes all 5 of position 80001 and 2 of 80002;
        // method 2 takes all 4 of 80002 and then 3 of 80001. The set itself is sorted oldest first
        // in both cases, so the reversal happens inside DoPreluareAutomataStoc.
        int mg;
        L asteptat;
    } cazuri[] = {{1, {{80001, 5, 0}, {80002, 2, 0}}}, {2, {{80002, 4, 0}, {80001, 3, 0}}}};
    for (const Caz &c : cazuri)
    {
        TGenerareIesiri g(7001, 19, 0, a);
        AntetIesire(g, 0);
        Linie(g, "=", 7);
        Linie(g, "S", 3); // not a stock line: no delivery
        auto stoc = Stoc(c.mg);
        bool rezolvat = false;
        g.DoPreluareAutomataStoc(5, stoc.get(), rezolvat, nullptr);
        EXPECT_TRUE(rezolvat) << c.mg;
        EXPECT_EQ(Livrari(g), c.asteptat) << c.mg;
        // All deliveries share one header row, and each of the two positions used has its own row
        // of totals. The "S" line adds to neither.
        EXPECT_EQ(g.TmpLivr->RecordCount(), 1);
        EXPECT_EQ(g.TmpLivrTot->RecordCount(), 2);
    }
}

TEST_F(TakeOverDb, ShortStockBecomesOneValueOnlyDeliveryOnlyWhenAValueAccountingTypeIsNamed)
{
    {
        TGenerareIesiri g(7001, 19, 0, a);
        AntetIesire(g, 0);
        Linie(g, "=", 12);
        auto stoc = Stoc(1);
        // Starting from true shows that the call itself writes false when stock runs short. The 9
        // pieces found are still delivered, and the missing 3 get no row.
        bool rezolvat = true;
        g.DoPreluareAutomataStoc(5, stoc.get(), rezolvat, nullptr);
        EXPECT_FALSE(rezolvat);
        EXPECT_EQ(Livrari(g), (L{{80001, 5, 0}, {80002, 4, 0}}));
    }
    TGenerareIesiri g(7001, 19, 0, a);
    // The value accounting type must be named before stock is taken. The call then covers the
    // shortage of 12 - 9 = 3 with a row that has no position and has 3 both as quantity and as
    // value rest, and it reports the document as solved.
    g.CodIoArtVal = 372;
    AntetIesire(g, 0);
    Linie(g, "=", 12);
    auto stoc = Stoc(1);
    bool rezolvat = false;
    g.DoPreluareAutomataStoc(5, stoc.get(), rezolvat, nullptr);
    EXPECT_TRUE(rezolvat);
    EXPECT_EQ(Livrari(g), (L{{80001, 5, 0}, {80002, 4, 0}, {0, 3, 3}}));
    EXPECT_EQ(g.TmpLivrVal->RecordCount(), 1);
}

TEST_F(TakeOverDb, AValueOnlySourceGivesOneValueRowAndASecondRunKeepsStockRowsAndReplacesValueRows)
{
    TGenerareIesiri g(7001, 19, 0, a);
    g.CodIoArtVal = 372;
    AntetIesire(g, 0);
    Linie(g, "=", 3);
    bool rezolvat = false;
    // management unit 6 keeps its stock by value only: nothing is taken from positions
    g.DoPreluareAutomataStoc(6, nullptr, rezolvat, nullptr);
    EXPECT_TRUE(rezolvat);
    ASSERT_EQ(Livrari(g), (L{{0, 3, 3}}));
    // No stock position stands behind the row, so there is no purchase or booking price to copy
    // and both are 0.
    g.TmpLivrTot->First();
    EXPECT_DOUBLE_EQ(g.TmpLivrTot->FieldByName("PRETACHIZ")->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(g.TmpLivrTot->FieldByName("PRETINREG")->AsFloat(), 0);
    // With no stock set passed, the rate can come only from the line, where it is 0.19. The row of
    // totals must hold it as a percentage, 19.
    EXPECT_NEAR(g.TmpLivrTot->FieldByName("PROCTVA")->AsFloat(), 19, 1e-9);

    // from stock: the first line's value delivery is rebuilt from positions, the second line (7 of the 6 left)
    // ends with a value rest of 1; a second run keeps the stock rows and replaces the value row
    Linie(g, "=", 7);
    auto stoc = Stoc(1);
    // The first line takes 3 of the 5 in position 80001. The second wants 7 and gets the 2 left
    // there, the 4 of 80002 and 1 by value. The old value row of 3 is gone, otherwise the first
    // line would be delivered twice.
    const L asteptat{{80001, 3, 0}, {80001, 2, 0}, {80002, 4, 0}, {0, 1, 1}};
    g.DoPreluareAutomataStoc(5, stoc.get(), rezolvat, nullptr);
    EXPECT_EQ(Livrari(g), asteptat);
    g.DoPreluareAutomataStoc(5, stoc.get(), rezolvat, nullptr);
    EXPECT_TRUE(rezolvat);
    EXPECT_EQ(Livrari(g), asteptat);
    EXPECT_EQ(g.TmpLivrVal->RecordCount(), 1);
    EXPECT_EQ(g.TmpLivrTot->RecordCount(), 4);
}

// The lines want 7 + 4 = 11 and the stock holds 9. The first takes 5 + 2, the second the last 2
// and then 2 by value. The posted deliveries must therefore add up to 11, with exactly one of them
// lacking a stock position.
TEST_F(TakeOverDb, DeliveredQuantitiesPostedEqualTheLineQuantityTimesItsFactor)
{
    TGenerareIesiri g(7001, 19, 0, a);
    g.CodIoArtVal = 372;
    AntetIesire(g, 0);
    Linie(g, "=", 7);
    Linie(g, "=", 4);
    auto stoc = Stoc(1);
    bool rezolvat = false;
    g.DoPreluareAutomataStoc(5, stoc.get(), rezolvat, nullptr);
    ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
    const String id = IntToStr(g.RecID);
    EXPECT_EQ(Num("SELECT sum(l.cant) FROM livr1 l JOIN iesiri1 i ON i.codies1 = l.codies1 WHERE i.codies = " + id),
              Num("SELECT sum(cant * paritate) FROM iesiri1 WHERE codies = " + id));
    EXPECT_EQ(Num("SELECT count(*) FROM livr1 l JOIN iesiri1 i ON i.codies1 = l.codies1 WHERE i.codies = " + id +
                  " AND l.codnirstoc IS NULL"),
              1);
}

// A posted consumption note takes from its positions what it delivered (each rest the fixture's less an SQL sum of
// its deliveries), so the next note sees only what is left; posting it again as loaded takes nothing more, and
// deleting it gives the stock back.
TEST_F(TakeOverDb, APostedOutputTakesItsDeliveriesFromStockAndItsDeleteGivesThemBack)
{
    // The cast to three decimals gives the quantities a fixed text form, so the remaining stock of
    // both positions can be compared as one string.
    const String resturi = "SELECT string_agg(codnirstoc || ':' || rest::numeric(10, 3), ',' ORDER BY codnirstoc) "
                           "FROM nirstoc WHERE codobiect = 9001";
    // Stock is read anew on each call, so a note built after another was posted sees only what is
    // left. The stock set is freed on return while the generator lives on, ready to be posted by
    // the caller.
    auto consum = [this](double Cant)
    {
        auto g = std::make_unique<TGenerareIesiri>(7001, 24, 0, a);
        AntetIesire(*g, 0);
        g->TmpIesiri->Edit();
        g->TmpIesiri->FieldByName("TIPDOC")->SetAsInteger(24);
        g->TmpIesiri->Post();
        Linie(*g, "=", Cant);
        auto stoc = Stoc(1);
        bool rezolvat = false;
        g->DoPreluareAutomataStoc(5, stoc.get(), rezolvat, nullptr);
        return g;
    };
    auto prima = consum(7);
    ASSERT_TRUE(prima->DoPostRecord()) << prima->EroareOracle.toStdString();
    const String id = IntToStr(prima->RecID);
    EXPECT_EQ(Val(resturi), "80001:0.000,80002:2.000");
    // The same result is worked out from the posted deliveries: 5 - 5 = 0 for position 80001 and 4
    // - 2 = 2 for 80002. This ties each rest to this note's own rows, not just to the expected
    // text.
    for (const char *poz : {"80001", "80002"})
    {
        EXPECT_EQ(Num(String("SELECT rest FROM nirstoc WHERE codnirstoc = ") + poz),
                  Num(String("SELECT CASE WHEN ") + poz + " = 80001 THEN 5 ELSE 4 END - sum(l1.cant) FROM livr1 l1 "
                      "JOIN livr l ON l.codlivr = l1.codlivr WHERE l.codies = " + id + " AND l1.codnirstoc = " + poz))
            << poz;
    }
    // This note wants 4 but only 2 are left, and with no value accounting type named the shortage
    // gets no row. It is never posted, so it takes nothing from the stock checked below.
    auto a2 = consum(4);
    double luat = 0;
    for (a2->TmpLivr1->First(); !a2->TmpLivr1->Eof(); a2->TmpLivr1->Next())
        luat += a2->TmpLivr1->FieldByName("CANT")->AsFloat();
    EXPECT_EQ(luat, 2) << "only what the first note left";
    {
        // The saved note is loaded by its id and posted unchanged. The rests must stay at 0 and 2,
        // so the post must not take the note's 7 pieces a second time.
        TGenerareIesiri g(7001, 24, prima->RecID, a);
        ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
    }
    EXPECT_EQ(Val(resturi), "80001:0.000,80002:2.000") << "posted again";
    prima->DeleteRecord(prima->RecID);
    EXPECT_EQ(Val("SELECT count(*) FROM iesiri WHERE codies = " + id), "0");
    EXPECT_EQ(Val(resturi), "80001:5.000,80002:4.000");
}

// ---- the journal of generated outputs ----

// Outputs made by program code post through the posting engine on the shared chart: an invoice puts the sale and its
// VAT on the client's account and the goods taken from stock on the cost of goods, a consumption note the goods
// alone. Read by plain SQL in a new session.
class GeneratorJurnal : public GeneratorDb
{
protected:
    void SetUp() override
    {
        GeneratorDb::SetUp();
        PlanConturi();
        ContabilPartener(1);
        // the shop's shelf keeps its goods on accounting type 1; an earlier receipt's position there of 10 of the
        // seed's bread, bought at 30
        Exec("UPDATE ngest SET codcont = 1 WHERE codgest = 1");
        Exec("INSERT INTO nir (codnir, gest, operat, datanir) VALUES (80100, 1, 1, '2024-01-02')");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, cantnir, rest, pretachiz, pret, "
             "adaos, tipserie, dataachiz) VALUES (80101, 80100, 1, 1, 1, 10, 10, 30, 30, 0, 0, DATE '2024-01-02')");
    }
    // Only the position made in SetUp is offered, so the cost comes from its purchase price of 30.
    // The rest is read on every call, which lets the second case start from what the first has
    // left.
    std::unique_ptr<TMemTable> Stoc()
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(a);
        q.SetSQLText("SELECT codnirstoc, codobiect, 1 AS gest, codioart, rest, pretachiz, pret, adaos, 19 AS proctva, "
                     "0 AS difpret, 0 AS aretvaneex, 0 AS codnirser, 0 AS codserie, tipserie, 0 AS furn, dataachiz, "
                     "0 AS mg FROM nirstoc WHERE codnirstoc = 80101");
        q.Open();
        auto m = std::make_unique<TMemTable>(nullptr);
        m->CopyDataSet(q, true);
        return m;
    }
};

TEST_F(GeneratorJurnal, AnOperatedOutputsJournalIsWrittenByThePostingEngine)
{
    struct Caz
    {
        const char *nume;
        int tip;
        int64_t partener;
        // The invoice sells 2 pieces at 50, which gives 100 of sales and 19 of VAT on the client's
        // account, and their cost is 2 * 30 = 60. The consumption note has the same totals in its
        // header, but only the cost of 60 may be journalled.
        const char *jurnal;
    } cazuri[] = {
        {"an invoice", 19, 1, "4111/4427=19 4111/707=100 607/371=60"},
        {"a consumption note", 24, 0, "607/371=60"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        TGenerareIesiri g(c.partener, c.tip, 0, a, Holder());
        TDataSet *h = g.TmpIesiri;
        h->Append();
        h->FieldByName("CODIES")->SetAsLargeInt(-1);
        h->FieldByName("TIPDOC")->SetAsInteger(c.tip);
        h->FieldByName("OPERAT")->SetAsInteger(1);
        h->FieldByName("DATADOC")->SetAsDateTime(EncodeDate(2024, 1, 15));
        h->FieldByName("AN")->SetAsInteger(2024);
        h->FieldByName("LUNA")->SetAsInteger(1);
        if (c.partener)
            h->FieldByName("PARTENER")->SetAsLargeInt(c.partener);
        h->FieldByName("VALDOC")->SetAsFloat(119);
        h->FieldByName("TVADOC")->SetAsFloat(19);
        h->Post();
        TDataSet *l = g.TmpIesiri1;
        l->Append();
        l->FieldByName("CODIES1")->SetAsLargeInt(--g.CodIes1);
        l->FieldByName("CODIES")->SetAsLargeInt(-1);
        l->FieldByName("TIPLINIE")->SetAsString("=");
        l->FieldByName("CODOBIECT")->SetAsLargeInt(1);
        l->FieldByName("CANT")->SetAsFloat(2);
        l->FieldByName("PU")->SetAsFloat(50);
        l->FieldByName("PRETORIG")->SetAsFloat(50);
        l->FieldByName("TVA")->SetAsFloat(19);
        l->FieldByName("CODTVA")->SetAsInteger(1);
        l->FieldByName("PROCTVA")->SetAsFloat(19);
        l->FieldByName("PARITATE")->SetAsFloat(1);
        l->Post();
        auto stoc = Stoc();
        bool rezolvat = false;
        // Stock has to be taken before the post, because the 607/371 entry is the cost of the
        // goods delivered here. A line left without stock would show up as a wrong journal text
        // below.
        g.DoPreluareAutomataStoc(1, stoc.get(), rezolvat, nullptr);
        ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
        EXPECT_TRUE(g.JurnalOK);
        ASSERT_GT(g.RecID, 0);
        EXPECT_EQ(Jurnal(c.tip, g.RecID), c.jurnal);
        JurnalEchilibrat(c.tip, g.RecID);
    }
}

// ---- due dates ----

TEST(DueDates, ObligationValueAndImportedTerms)
{
    // Only mode 2 takes the VAT off, 1190 - 190 = 1000. Modes 1 and 0 both leave the full 1190.
    EXPECT_DOUBLE_EQ(docgen::ValoareObligatie(1190, 190, 2), 1000);
    EXPECT_DOUBLE_EQ(docgen::ValoareObligatie(1190, 190, 1), 1190);
    EXPECT_DOUBLE_EQ(docgen::ValoareObligatie(1190, 190, 0), 1190);

    const TDateTime d = EncodeDate(2024, 3, 1);
    // The terms are given with the later one first and must come back in order of date. From 1
    // March, 31 March is 30 days away and 30 April 60 days. The shares are 600 of 1000, or 60
    // percent, and 400 of 1000, or 40 percent.
    auto doua = docgen::TermeneDinImport({{400, 1, 0, EncodeDate(2024, 4, 30)}, {600, 1, 0, EncodeDate(2024, 3, 31)}},
                                         d, 1000);
    ASSERT_EQ(doua.size(), 2u);
    EXPECT_EQ(doua[0].Text, String("30|1|0|0"));
    EXPECT_DOUBLE_EQ(doua[0].Procent, 60);
    EXPECT_EQ(doua[1].Text, String("60|1|0|0"));
    EXPECT_DOUBLE_EQ(doua[1].Procent, 40);
    // A single term takes the whole obligation: although it names only 600 of 1000, its share is
    // 100 percent and not 60.
    auto unul = docgen::TermeneDinImport({{600, 2, 0, EncodeDate(2024, 3, 11)}}, d, 1000);
    ASSERT_EQ(unul.size(), 1u);
    EXPECT_DOUBLE_EQ(unul[0].Procent, 100);
}

// ---- inputs ----

void AntetIntrare(TGenerareIntrari &g, int Tip, int Operat, int Zile)
{
    // Zile is the number of days until payment. From the fixed date of 1 March 2024, 30 days lead
    // to 31 March; 0 gives an unoperated document no obligation row.
    TDataSet *h = g.TmpIntrari;
    h->Append();
    h->FieldByName("CODINTR")->SetAsLargeInt(-1);
    h->FieldByName("TIPDOC")->SetAsInteger(Tip);
    h->FieldByName("OPERAT")->SetAsInteger(Operat);
    h->FieldByName("DATADOC")->SetAsDateTime(EncodeDate(2024, 3, 1));
    h->FieldByName("PARTENER")->SetAsLargeInt(7001);
    h->FieldByName("AN")->SetAsInteger(2024);
    h->FieldByName("LUNA")->SetAsInteger(3);
    h->FieldByName("CURS")->SetAsFloat(1);
    h->FieldByName("SCADENTAC")->SetAsInteger(Zile);
    h->Post();
}

// A receipt position of quantity Cant at purchase price Pret (in the line's unit), under reception -1.
void Pozitie(TGenerareIntrari &g, double Cant, double Pret, double Paritate, int Rotunjire, double Pondere1)
{
    // The position hangs on the reception with the key -1, the one Receptie makes. VALOARE is
    // written here as Cant * Pret, so a test that wants matching totals gives the reception the
    // sum of its positions.
    TDataSet *s = g.TmpNirStoc;
    s->Append();
    s->FieldByName("CODNIRSTOC")->SetAsLargeInt(--g._CodNirStoc);
    s->FieldByName("CODNIR")->SetAsLargeInt(-1);
    s->FieldByName("CODINTR1")->SetAsLargeInt(-99); // no document line: no non-deductible VAT
    s->FieldByName("CODOBIECT")->SetAsLargeInt(1); // a saved position holds an article
    Pune(s, "CANTNIR", Cant);
    Pune(s, "PRET", Pret);
    Pune(s, "ROTLEI", Rotunjire);
    Pune(s, "PARITATE", Paritate);
    Pune(s, "VALOARE", Cant * Pret);
    Pune(s, "PRETACHIZ", Pret);
    Pune(s, "MASA", Pondere1);
    s->Post();
}

void Receptie(TGenerareIntrari &g, double Valoare)
{
    g.TmpNir->Append();
    g.TmpNir->FieldByName("CODNIR")->SetAsLargeInt(-1);
    Pune(g.TmpNir, "VALOARE", Valoare);
    g.TmpNir->Post();
}

// The two amounts go into separate header fields but are spread as one sum, and Cheie chooses how.
// The header must exist already, since its first row is edited.
void Supliment(TGenerareIntrari &g, double S1, double S2, int Cheie)
{
    TDataSet *h = g.TmpIntrari;
    h->First();
    h->Edit();
    Pune(h, "VALSUPLIM", S1);
    Pune(h, "VALTRANSPORT", S2);
    h->FieldByName("TIPREPSUPLIM")->SetAsInteger(Cheie);
    h->Post();
}

std::vector<double> Suplimente(TGenerareIntrari &g)
{
    std::vector<double> r;
    for (g.TmpNirStoc->First(); !g.TmpNirStoc->Eof(); g.TmpNirStoc->Next())
        r.push_back(g.TmpNirStoc->FieldByName("SUPLIMENT")->AsFloat());
    return r;
}

TEST_F(GeneratorDb, SupplementsSpreadByValueOrByWeightAndASecondRunReplaces)
{
    struct Caz
    {
        const char *nume;
        int cheie;
        double p1, p2; // weights of key 1
        std::vector<double> asteptat;
    } cazuri[] = {{"by value", 0, 0, 0, {30, 70}}, {"by weight", 1, 2, 0, {100, 0}}, {"unknown key", 7, 2, 1, {0, 0}}};
    for (const Caz &c : cazuri)
    {
        TGenerareIntrari g(7001, 1, 0, 0, a);
        AntetIntrare(g, 1, 0, 0);
        Receptie(g, 1000);
        Pozitie(g, 3, 100, 1, 0, c.p1);
        Pozitie(g, 7, 100, 1, 0, c.p2);
        Supliment(g, 50, 50, c.cheie);
        g.DistribuieSupliment();
        // The second run must replace the shares of the first. If it added to them, the case by
        // value would end at 60 and 140 and the total at 1200 instead of 1100.
        g.DistribuieSupliment();
        EXPECT_EQ(Suplimente(g), c.asteptat) << c.nume;
        // the reception's total follows its positions' values
        double suma = 0;
        for (g.TmpNirStoc->First(); !g.TmpNirStoc->Eof(); g.TmpNirStoc->Next())
            suma += g.TmpNirStoc->FieldByName("VALOARE")->AsFloat();
        g.TmpNir->First();
        EXPECT_NEAR(g.TmpNir->FieldByName("VALOARE")->AsFloat(), suma, 0.005) << c.nume;
        // Positions worth 1000 grow by the 100 spread over them, except under the unknown key,
        // where the total stays 1000. The tolerance leaves room for rounding.
        EXPECT_NEAR(suma, 1100 - (c.cheie > 2 ? 100 : 0), 0.02) << c.nume;
    }
}

TEST_F(GeneratorDb, APositionAtParityTwelveIsRoundedPerBaseUnit)
{
    TGenerareIntrari g(7001, 1, 0, 0, a);
    AntetIntrare(g, 1, 0, 0);
    Receptie(g, 0);
    // 1 box of 12 at 100: 8.333... per piece, plus 10 of supplement
    Pozitie(g, 1, 100, 12, 7, 0);
    Supliment(g, 10, 0, 0);
    g.DistribuieSupliment();
    g.TmpNirStoc->First();
    const double pret = g.TmpNirStoc->FieldByName("PRET")->AsFloat();
    // The price is kept per box, but the rounding must apply per piece. Box and supplement cost
    // 110, or 9.1666 per piece, so an unrounded price would fail here; the stored one must be a
    // whole amount times 12.
    const double pePiesa = pret / 12;
    EXPECT_NEAR(pePiesa, std::round(pePiesa), 1e-6) << pret;
}

TEST_F(GeneratorDb, AnInputPostsThroughPkgIntrariAndReceptionTotalsEqualTheSqlSumOfPositions)
{
    TGenerareIntrari g(7001, 1, 0, 0, a);
    EXPECT_EQ(g.Pachet(), String("PKG_INTRARI"));
    AntetIntrare(g, 1, 0, 0);
    Receptie(g, 1000);
    Pozitie(g, 3, 100, 1, 0, 0);
    Pozitie(g, 7, 100, 1, 0, 0);
    // Shared 3 to 7, 33.33 gives 9.999 and 23.331, which do not end on whole cents. The
    // reception's total must still agree with the rounded sum of its positions.
    Supliment(g, 33.33, 0, 0);
    g.DistribuieSupliment();
    ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
    ASSERT_GT(g.RecID, 0);
    EXPECT_EQ(Num("SELECT tipdoc FROM intrari WHERE codintr = " + IntToStr(g.RecID)), 1);
    EXPECT_NEAR(Num("SELECT valoare FROM pg_temp.tmp_nir"),
                Num("SELECT round(sum(valoare), 2) FROM pg_temp.tmp_nirstoc"), 0.005);
    EXPECT_EQ(Num("SELECT count(*) FROM pg_temp.tmp_obligpif"), 0);
}

// The obligation objects give the operated document its row (of no value: this firm's journal gives none), not the
// default rows of an unoperated one.
TEST_F(GeneratorDb, AnOperatedInputRunsItsJournalEngineAndTakesItsObligationFromItsObligationObjects)
{
    TGenerareIntrari g(7001, 1, 0, 0, a, Holder());
    AntetIntrare(g, 1, 1, 30);
    ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
    EXPECT_EQ(Num("SELECT operat FROM intrari WHERE codintr = " + IntToStr(g.RecID)), 1);
    // Joining all rows into one text also proves that there is exactly one: a second obligation
    // would add a comma and its own values. The date is 1 March plus 30 days.
    EXPECT_EQ(Val("SELECT string_agg(to_char(termen, 'YYYY-MM-DD') || '/' || valoare || '/' || semnificatie, ',') "
                  "FROM pg_temp.tmp_obligpif"),
              "2024-03-31/0/100");
}

TEST_F(GeneratorDb, AnUnoperatedInputWithDefaultDaysGetsOneObligationDueThatManyDaysLater)
{
    TGenerareIntrari g(7001, 1, 0, 0, a);
    AntetIntrare(g, 1, 0, 30);
    ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
    // The document is not operated, so this row comes from the header's 30 days alone. Any further
    // row would show as a second date in the joined text.
    EXPECT_EQ(Val("SELECT string_agg(to_char(termen, 'YYYY-MM-DD'), ',') FROM pg_temp.tmp_obligpif"), "2024-03-31");
    EXPECT_EQ(Num("SELECT semnificatie FROM pg_temp.tmp_obligpif"), 100);
}

TEST_F(GeneratorDb, ACustomsDeclarationGoesThroughItsOwnPackage)
{
    int64_t intrare = 0;
    {
        TGenerareIntrari g(7001, 1, 0, 0, a);
        AntetIntrare(g, 1, 0, 0);
        ASSERT_TRUE(g.DoPostRecord());
        intrare = g.RecID;
    }
    // Document type 5 is what makes the generator choose PKG_DVI; type 1 went through PKG_INTRARI.
    // One generator then shows both sides: a refused delete answers false with a text, and the
    // same object can still post and delete a declaration of its own.
    TGenerareIntrari g(7001, 5, 0, 0, a);
    EXPECT_EQ(g.Pachet(), String("PKG_DVI"));
    // an ordinary input is no customs declaration: the customs package refuses to delete it
    EXPECT_FALSE(g.DeleteRecord(intrare));
    EXPECT_TRUE(g.EroareOracle.contains("vamala"));
    EXPECT_EQ(Num("SELECT count(*) FROM intrari WHERE codintr = " + IntToStr(intrare)), 1);
    AntetIntrare(g, 5, 0, 0);
    ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
    EXPECT_EQ(Num("SELECT tipdoc FROM intrari WHERE codintr = " + IntToStr(g.RecID)), 5);
    EXPECT_TRUE(g.DeleteRecord(g.RecID));
    EXPECT_EQ(Num("SELECT count(*) FROM intrari WHERE codintr = " + IntToStr(g.RecID)), 0);
}
} // namespace
