// Production from the recipe lines of a retail report over the sandbox: per producing unit an internal order, a
// consumption note taking its materials from stock and a hand-over note, their values against SQL sums, the
// order and hand-over prices by the firm's constants, and the sale tied to the produced stock afterwards.
#include "documents/generator/ProdMonetar.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvProgres.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/rtl/SysUtils.h"

namespace
{
using doctests::DocTests;

class ProdMonetarDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        Constant(88901, "AutoProdContInt", "1");
        Constant(88902, "PretCmdInt", "1");
        Constant(88903, "PretNPGenerata", "0");
        um = Val("SELECT min(codum) FROM nart WHERE codum IS NOT NULL");
        Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (8901, 'Bucatarie', 2), (8902, 'Patiserie', 2), "
             "(8903, 'Depozit', 2)");
        Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (8901, 'Materii prime'), (8902, 'Produse')");
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (8901, '301', 0), (8902, '345', 0)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (8901, 8901, 2020, 1), "
             "(8902, 8902, 2020, 1)");
        Exec("INSERT INTO ioart1 (codioart1, codioart, cont, mg, anstart, lunastart) VALUES (8901, 8901, 8901, 0, "
             "2020, 1), (8902, 8902, 8902, 0, 2020, 1)");
        // products P and Q, a stock material M and a service S (article type other than "0")
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codum) VALUES (89001, 'P', '0', " + um +
             "), (89002, 'Q', '0', " + um + "), (89011, 'M', '0', " + um + "), (89012, 'S', '2', " + um + ")");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (89001, 89001, 'P'), (89002, 89002, 'Q'), "
             "(89011, 89011, 'M'), (89012, 89012, 'S')");
        Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart, pretreferinta) VALUES "
             "(89001, 89001, 2020, 1, 12)");
        // P: a recipe for 3 without price, 2 M and 1 S; Q: a recipe for 1 at 7, 1 M
        Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant, pret) VALUES (89101, 89001, 3, NULL), "
             "(89102, 89002, 1, 7)");
        Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, tip, indexlocal) VALUES "
             "(89111, 89101, 89011, 2, 3, 1), (89112, 89101, 89012, 1, 3, 2), (89113, 89102, 89011, 1, 3, 1)");
        // M in the depot: the older position at 5 holds what both recipes take, the newer at 6
        Exec("INSERT INTO nir (codnir, gest, datanir, operat) VALUES (89301, 8903, '2024-01-02', 1), "
             "(89302, 8903, '2024-01-05', 1)");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret, adaos, dataachiz, "
             "umsec) VALUES (89311, 89301, 89011, 8901, 3, 3, 5, 0, '2024-01-02', " + um +
             "), (89312, 89302, 89011, 8901, 100, 100, 6, 0, '2024-01-05', " + um + ")");
        MsgDlgUnattended = true;
    }
    void TearDown() override
    {
        MsgDlgUnattended = false;
        DocTests::TearDown();
    }
    // A retail report: Q sold by value in unit 8902, then P (3) in 8901, then an article without recipe.
    int64_t Raport(int64_t b)
    {
        const String s = IntToStr(b);
        auto k = [&](int d) { return IntToStr(b + d); };
        Exec("INSERT INTO iesiri (codies, tipdoc, datadoc, subunitatea, operat) VALUES (" + s +
             ", 16, '2024-01-15 10:30', 2, 1)");
        Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, pu, cant, indexlocal) VALUES (" + k(1) + ", " + s +
             ", 89002, 20, 1, 1), (" + k(2) + ", " + s + ", 89001, 9, 3, 2), (" + k(3) + ", " + s +
             ", 89011, 4, 1, 3)");
        Exec("INSERT INTO livr (codlivr, codies) VALUES (" + s + ", " + s + ")");
        Exec("INSERT INTO livr1 (codlivr1, codlivr, codies1, cant, codprodcomp, contintermed) VALUES (" + k(1) + ", " +
             s + ", " + k(1) + ", 1, 89102, 8902), (" + k(2) + ", " + s + ", " + k(2) + ", 3, 89101, 8902), (" +
             k(3) + ", " + s + ", " + k(3) + ", 1, NULL, NULL)");
        Exec("INSERT INTO livrval (codlivrval, codlivr1, codgestval, codioartval) VALUES (" + k(1) + ", " + k(1) +
             ", 8902, 8902), (" + k(2) + ", " + k(2) + ", 8901, 8902), (" + k(3) + ", " + k(3) + ", 8903, 8901)");
        return b;
    }
    std::vector<TGenerareProdMonetar::TLant> Genereaza(int64_t Raport, int32_t ContIntermed = 8902,
                                                       bool FaraProgres = true, int32_t PostRetail = 0)
    {
        TGenerareProdMonetar g(Raport);
        g.CodContIntermed = ContIntermed;
        // the depot supplies the materials, or the units of a retail workstation
        g.CodGestDescProd = PostRetail ? 0 : 8903;
        g.CodPostRetail = PostRetail;
        g.FaraProgres = FaraProgres;
        g.DoGenerareProductie();
        return g.Lanturi;
    }
    double Num(const String &sql) { return a->ExecSQLScalar(sql).AsFloat(); }
    String um;
};

// Two producing units give two chains in the order the units first appear; each document's value is the SQL sum
// of its lines; the service is written "S" and not taken from stock; the consumption takes the oldest positions.
TEST_F(ProdMonetarDb, EachUnitGetsAnOrderAConsumptionNoteAndAHandOverNote)
{
    const auto lanturi = Genereaza(Raport(89400));
    ASSERT_EQ(lanturi.size(), 2u);
    EXPECT_EQ(lanturi[0].Gest, 8902);
    EXPECT_EQ(lanturi[1].Gest, 8901);
    for (const auto &l : lanturi)
    {
        ASSERT_GT(l.Comanda, 0) << l.Gest;
        ASSERT_GT(l.BonConsum, 0) << l.Gest;
        ASSERT_GT(l.PredareProd, 0) << l.Gest;
        const String c = IntToStr(l.Comanda), bc = IntToStr(l.BonConsum), np = IntToStr(l.PredareProd);
        EXPECT_EQ(Val("SELECT tipdoc || ':' || codgest FROM comanda WHERE codcomanda = " + c),
                  "53:" + IntToStr(l.Gest));
        EXPECT_EQ(Num("SELECT valoare FROM comanda WHERE codcomanda = " + c),
                  Num("SELECT sum(pu * cantacceptat) FROM comanda1 WHERE codcomanda = " + c));
        EXPECT_EQ(Val("SELECT tipdoc || ':' || prefixdoc || ':' || codgestprod FROM iesiri WHERE codies = " + bc),
                  "24:BC:" + IntToStr(l.Gest));
        EXPECT_NEAR(Num("SELECT valdoc FROM iesiri WHERE codies = " + bc),
                    Num("SELECT sum(pu * cant) FROM iesiri1 WHERE codies = " + bc), 1e-9);
        EXPECT_EQ(Val("SELECT tipdoc || ':' || prefixdoc FROM intrari WHERE codintr = " + np), "7:NP");
        EXPECT_NEAR(Num("SELECT valdoc FROM intrari WHERE codintr = " + np),
                    Num("SELECT sum(pu * cant) FROM intrari1 WHERE codintr = " + np), 1e-9);
        const String dinCmd = Val("SELECT prefixdoc || nrdoc FROM comanda WHERE codcomanda = " + c) +
                              ",raportare automata";
        EXPECT_EQ(Val("SELECT obs FROM iesiri WHERE codies = " + bc), dinCmd);
        EXPECT_EQ(Val("SELECT obs FROM intrari WHERE codintr = " + np), dinCmd);
        // every document is dated with the report's day, its time cut off
        EXPECT_EQ(Val("SELECT to_char(datadoc, 'YYYY-MM-DD HH24:MI') FROM comanda WHERE codcomanda = " + c) + "|" +
                      Val("SELECT to_char(datadoc, 'YYYY-MM-DD HH24:MI') FROM iesiri WHERE codies = " + bc) + "|" +
                      Val("SELECT to_char(datadoc, 'YYYY-MM-DD HH24:MI') FROM intrari WHERE codintr = " + np),
                  "2024-01-15 00:00|2024-01-15 00:00|2024-01-15 00:00");
        EXPECT_EQ(Val("SELECT string_agg(DISTINCT codioart::text, ',') FROM nirstoc s JOIN nir n ON n.codnir = "
                      "s.codnir WHERE n.codintr = " + np),
                  "8902")
            << "the produced positions take the intermediate type";
    }
    // P's chain: 2 M from the older position and the service
    const String bc = IntToStr(lanturi[1].BonConsum);
    EXPECT_EQ(Val("SELECT string_agg(i1.codobiect || ':' || i1.tiplinie || ':' || i1.cant::numeric(10, 3), ',' "
                  "ORDER BY i1.indexlocal) FROM iesiri1 i1 WHERE i1.codies = " + bc),
              "89011:=:2.000,89012:S:1.000");
    EXPECT_EQ(Val("SELECT string_agg(l1.codnirstoc || ':' || l1.cant::numeric(10, 3), ',' ORDER BY l1.codnirstoc) "
                  "FROM livr1 l1 JOIN iesiri1 i1 ON i1.codies1 = l1.codies1 WHERE i1.codies = " + bc),
              "89311:2.000");
    EXPECT_NEAR(Num("SELECT pu FROM iesiri1 WHERE tiplinie = '=' AND codies = " + bc), 5, 1e-9);
    EXPECT_EQ(Num("SELECT count(*) FROM livr1 l1 JOIN iesiri1 i1 ON i1.codies1 = l1.codies1 WHERE i1.tiplinie = 'S' "
                  "AND i1.codies = " + bc),
              0);
    EXPECT_EQ(Val("SELECT string_agg(l1.codnirstoc || ':' || l1.cant::numeric(10, 3), ',') FROM livr1 l1 JOIN "
                  "iesiri1 i1 ON i1.codies1 = l1.codies1 WHERE i1.codies = " + IntToStr(lanturi[0].BonConsum)),
              "89311:1.000");
}

// The order's price by "PretCmdInt" (a recipe without price, reference 12) and the hand-over's by "PretNPGenerata"
// (a consumption of 10 over a quantity of 3).
TEST_F(ProdMonetarDb, TheOrderAndHandOverPricesFollowTheFirmsConstants)
{
    struct Caz
    {
        const char *pretCmd, *pretNP;
        double comanda, predare;
    } cazuri[] = {{"1", "0", 12, 12}, {"2", "0", 0, 0}, {"1", "1", 12, 3.33}};
    int64_t b = 89500;
    for (const Caz &c : cazuri)
    {
        SetConstant(88902, "PretCmdInt", c.pretCmd);
        SetConstant(88903, "PretNPGenerata", c.pretNP);
        // the older position holds both recipes' M at 5 each run
        Exec("UPDATE nirstoc SET rest = 3 WHERE codnirstoc = 89311");
        const auto lanturi = Genereaza(Raport(b += 10));
        ASSERT_EQ(lanturi.size(), 2u) << c.pretCmd << c.pretNP;
        const auto &p = lanturi[1];
        ASSERT_GT(p.PredareProd, 0) << c.pretCmd << c.pretNP;
        EXPECT_NEAR(Num("SELECT pu FROM comanda1 WHERE codcomanda = " + IntToStr(p.Comanda)), c.comanda, 1e-9)
            << c.pretCmd << c.pretNP;
        EXPECT_NEAR(Num("SELECT pu FROM intrari1 WHERE codintr = " + IntToStr(p.PredareProd)), c.predare, 1e-9)
            << c.pretCmd << c.pretNP;
        // Q's recipe has its price: 7 under either setting
        EXPECT_NEAR(Num("SELECT pu FROM comanda1 WHERE codcomanda = " + IntToStr(lanturi[0].Comanda)), 7, 1e-9)
            << c.pretCmd << c.pretNP;
    }
}

// Afterwards the sale's recipe rows point to the hand-over's positions and have no value rows; the row without
// recipe keeps its value row.
TEST_F(ProdMonetarDb, TheSaleIsTiedToTheProducedStock)
{
    const auto lanturi = Genereaza(Raport(89600));
    ASSERT_EQ(lanturi.size(), 2u);
    for (const auto &[livr1, l] : {std::pair{89601, lanturi[0]}, std::pair{89602, lanturi[1]}})
    {
        EXPECT_EQ(Val("SELECT codnirstoc FROM livr1 WHERE codlivr1 = " + IntToStr(livr1)),
                  Val("SELECT s.codnirstoc FROM nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE n.codintr = " +
                      IntToStr(l.PredareProd)));
        EXPECT_EQ(Num("SELECT count(*) FROM livrval WHERE codlivr1 = " + IntToStr(livr1)), 0);
        EXPECT_EQ(Num("SELECT count(*) FROM intrari1 WHERE codmifix IS NOT NULL AND codintr = " +
                      IntToStr(l.PredareProd)),
                  0);
        EXPECT_EQ(Num("SELECT count(*) FROM comanda1 WHERE codmifix IS NOT NULL AND codcomanda = " +
                      IntToStr(l.Comanda)),
                  0);
    }
    EXPECT_EQ(Num("SELECT count(*) FROM livrval WHERE codlivr1 = 89603"), 1);
}

// The generated order's operations are scheduled back from the line's day, not from the batch multiple: of P's
// two operations (3 and 30 hours for the 3 ordered, a day of 24 hours) the later starts a day before, the earlier
// two days before, both counted from the deadline.
TEST_F(ProdMonetarDb, TheOrdersOperationsStartBeforeItsDeadline)
{
    Exec("INSERT INTO prodman (codman, codprodcomp, nrop, tu, bps, indexlocal) VALUES (89121, 89101, 10, 600, 1, 1), "
         "(89122, 89101, 20, 60, 1, 2)");
    const auto lanturi = Genereaza(Raport(89700));
    ASSERT_EQ(lanturi.size(), 2u);
    const String c = IntToStr(lanturi[1].Comanda);
    EXPECT_EQ(Val("SELECT string_agg(m.nrop || ':' || to_char(m.datastart, 'YYYY-MM-DD') || ':' || m.orastart, ',' "
                  "ORDER BY m.nrop DESC) FROM cmdprodman m JOIN comanda1 c1 ON c1.codcomanda1 = m.codcomanda1 "
                  "WHERE c1.codcomanda = " + c),
              "20:2024-01-14:00:00,10:2024-01-13:00:00");
    EXPECT_EQ(Num("SELECT count(*) FROM cmdprodman m JOIN comanda1 c1 ON c1.codcomanda1 = m.codcomanda1 JOIN "
                  "comanda c ON c.codcomanda = c1.codcomanda WHERE m.datastart > c.datadoc AND c.codcomanda = " + c),
              0);
}

// The consumption takes only positions of the material's default accounting type; what stock cannot give keeps
// price 0 and the chain goes on.
TEST_F(ProdMonetarDb, TheDefaultTypeChoosesThePositionsAndMissingStockLeavesPriceZero)
{
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (8903, 'Ambalaje')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, cont, mg, anstart, lunastart) VALUES (8903, 8903, 8901, 0, 2020, "
         "1)");
    Exec("INSERT INTO nir (codnir, gest, datanir, operat) VALUES (89303, 8903, '2024-01-07', 1)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret, adaos, dataachiz, umsec) "
         "VALUES (89313, 89303, 89011, 8903, 10, 10, 8, 0, '2024-01-07', " + um + ")");
    Exec("INSERT INTO nartimplicite (codnartimplicite, codarticol, codsubunit, contimplicit) VALUES (89001, 89011, 2, "
         "8903)");
    auto l = Genereaza(Raport(89800));
    ASSERT_EQ(l.size(), 2u);
    ASSERT_GT(l[1].PredareProd, 0);
    const String bc = IntToStr(l[1].BonConsum);
    EXPECT_EQ(Val("SELECT string_agg(l1.codnirstoc || ':' || l1.cant::numeric(10, 3), ',') FROM livr1 l1 JOIN "
                  "iesiri1 i1 ON i1.codies1 = l1.codies1 WHERE i1.codies = " + bc),
              "89313:2.000");
    EXPECT_NEAR(Num("SELECT valdoc FROM iesiri WHERE codies = " + bc), 16, 1e-9);
    // the session's tables the stock query of automatic deliveries reads, as the last unit left them
    EXPECT_EQ(Val("SELECT string_agg(codunic::text, ',' ORDER BY codunic) FROM tmp_manevra"), "89011,89012");
    EXPECT_EQ(Val("SELECT string_agg(codioart::text, ',') FROM tmp_prelautomat_codioart"), "8903");
    EXPECT_EQ(Val("SELECT string_agg(codgest::text, ',') FROM tmp_prelautomat_codgest"), "8903");

    Exec("UPDATE nirstoc SET rest = 0 WHERE codobiect = 89011");
    l = Genereaza(Raport(89900));
    ASSERT_EQ(l.size(), 2u);
    ASSERT_GT(l[1].PredareProd, 0) << "the chain goes on";
    EXPECT_EQ(Num("SELECT count(*) FROM iesiri1 WHERE pu <> 0 AND codies = " + IntToStr(l[1].BonConsum)), 0);
    EXPECT_EQ(Num("SELECT valdoc FROM iesiri WHERE codies = " + IntToStr(l[1].BonConsum)), 0);
}

// Without a supplying unit the units of the retail workstation supply the materials.
TEST_F(ProdMonetarDb, TheRetailWorkstationsUnitsSupplyWithoutAGivenUnit)
{
    Exec("INSERT INTO postretail (cod, id, denumire) VALUES (8905, 8905, 'Casa 5')");
    Exec("UPDATE ngest SET codpostretail = 8905 WHERE codgest = 8903");
    const auto l = Genereaza(Raport(89850), 8902, true, 8905);
    ASSERT_EQ(l.size(), 2u);
    ASSERT_GT(l[1].BonConsum, 0);
    EXPECT_EQ(Val("SELECT string_agg(l1.codnirstoc || ':' || l1.cant::numeric(10, 3), ',') FROM livr1 l1 JOIN "
                  "iesiri1 i1 ON i1.codies1 = l1.codies1 WHERE i1.codies = " + IntToStr(l[1].BonConsum)),
              "89311:2.000");
    EXPECT_EQ(Val("SELECT string_agg(codgest::text, ',') FROM tmp_prelautomat_codgest"), "8903");
}

// A refused order stops its unit's chain, with the server's text; the next unit still gets its chain. The progress
// windows are closed afterwards.
TEST_F(ProdMonetarDb, ARefusedOrderStopsOnlyItsUnitsChain)
{
    Superuser("CREATE OR REPLACE FUNCTION demo.refuza_comanda() RETURNS trigger LANGUAGE plpgsql AS "
              "$$ BEGIN IF NEW.codgest = 8902 THEN RAISE EXCEPTION 'Comanda refuzata'; END IF; RETURN NEW; END $$");
    Superuser("CREATE TRIGGER refuza_comanda BEFORE INSERT ON demo.comanda FOR EACH ROW EXECUTE FUNCTION "
              "demo.refuza_comanda()");
    const auto l = Genereaza(Raport(89950), 8902, false);
    EXPECT_FALSE(AllreadyProgress());
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].Comanda, 0);
    EXPECT_EQ(l[0].BonConsum, 0);
    EXPECT_TRUE(l[0].Eroare.contains("Comanda refuzata")) << l[0].Eroare.toStdString();
    EXPECT_GT(l[1].PredareProd, 0);
    EXPECT_EQ(Num("SELECT count(*) FROM livrval WHERE codlivr1 = 89951"), 1) << "the refused unit's sale is kept";
}

// Without the constant "AutoProdContInt" 1 or without an intermediate type nothing is generated.
TEST_F(ProdMonetarDb, NothingHappensWithoutTheConstantOrTheIntermediateType)
{
    const double inainte = Num("SELECT count(*) FROM comanda");
    EXPECT_TRUE(Genereaza(Raport(89700), 0).empty());
    SetConstant(88901, "AutoProdContInt", "0");
    EXPECT_TRUE(Genereaza(89700).empty());
    EXPECT_EQ(Num("SELECT count(*) FROM comanda"), inainte);
    EXPECT_EQ(Num("SELECT count(*) FROM livrval WHERE codlivr1 BETWEEN 89701 AND 89703"), 3);
}
} // namespace
