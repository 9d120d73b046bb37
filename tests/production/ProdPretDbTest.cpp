// Hand-over prices of production order lines over the sandbox's server functions: consumption with and without
// supplements, net labour, products and residues already handed over, the recipe's coefficient and labour.
#include "production/costing/ProdPret.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvMent32Global.h"
#include "session/cContCon.h"

#include <functional>
#include <memory>

namespace
{
// Order line 601 orders 10 of product line 6011 by recipe 70 (coefficient 0.1, labour 1 priced into the product,
// 5 in all); its consumption notes delivered 20 of the recipe's material at 2.5 and 4 more as a supplement at 2.5
// (60 with supplements, 50 without); 2 products and 1 residue (line 6013) were handed over; its operations'
// labour is 100. Order line 603 of the same recipe has nothing consumed nor handed over.
class ProdPretDb : public DataFixture
{
protected:
    // The connection is opened and published before the data goes in, because the price functions
    // called by the tests take no connection argument.
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        for (const char *s : {
                 "INSERT INTO prodcomp (codprodcomp, codobiect, tipreteta, coefindirecte, codmoneda) VALUES "
                 "(70, 1, 1, 0.1, 0)",
                 "INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip, valman) VALUES (93, 70, 4, 1, 1)",
                 "INSERT INTO prodgest (codprodgest, codprodcomp, codgest, indexlocal) VALUES (71, 70, 1, 1)",
                 "INSERT INTO prodman (codman, codprodcomp, codprodgest, valoare) VALUES (71, 70, 71, 2), "
                 "(72, 70, 71, 3)",
                 "INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, nrdoc, datadoc) VALUES (60, 53, 0, 1, "
                 "601, '2024-03-05')",
                 "INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, restacceptat, "
                 "codreteta) VALUES (601, 60, 1, 1, 10, 10, 70), (603, 60, 3, 1, 10, 10, 70), "
                 "(604, 60, 4, 1, 1, 1, NULL)",
                 "INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, cant, rest, codprodmat) VALUES "
                 "(6011, 601, 1, 0, 10, 8, NULL), (6012, 601, 4, 1, 20, 0, 93), (6015, 601, 4, 1, 4, 0, NULL), "
                 "(6013, 601, 5, 2, 2, 1, NULL), (6031, 603, 1, 0, 10, 10, NULL), (6041, 604, 1, 0, 1, 1, NULL)",
                 "INSERT INTO iesiri (codies, tipdoc, operat, anulat, nrdoc, datadoc) VALUES (700, 24, 1, 0, 1, "
                 "'2024-03-06')",
                 "INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (7001, 700, 4, 20), (7002, 700, 4, 4)",
                 "INSERT INTO livr (codlivr) VALUES (1)",
                 "INSERT INTO livr1 (codlivr1, codlivr, cant, codies1, pret, pretachiz) VALUES (1, 1, 20, 7001, 2.5, "
                 "2), (2, 1, 4, 7002, 2.5, 2)",
                 "INSERT INTO iesprodlink (codiesprodlink, codies1, codcmdprodmat, cant) VALUES (1, 7001, 6012, 20), "
                 "(2, 7002, 6015, 4)",
                 "INSERT INTO intrari (codintr, tipdoc, operat, anulat, nrdoc, datadoc) VALUES (800, 7, 1, 0, 1, "
                 "'2024-03-07')",
                 "INSERT INTO intrari1 (codintr1, codintr, codobiect, cant) VALUES (8001, 800, 1, 2), (8002, 800, 5, 1)",
                 "INSERT INTO intrprodlink (codintrprodlink, codintr1, codliniecomanda, cant) VALUES (1, 8001, 6011, "
                 "2), (2, 8002, 6013, 1)",
                 "INSERT INTO cmdprodman (codcmdprodman, codcomanda1, valman, cantrealizata, datastart) VALUES "
                 "(1, 601, 100, 5, '2024-03-01')",
             })
            conn->ExecSQL(s);
        // The global only borrows the object; k owns it for the length of one test.
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
    }
    // The global is cleared before its object is destroyed, and the constants go before the base
    // fixture is torn down, as they were built on its connection.
    void TearDown() override
    {
        KConst = nullptr;
        k.reset();
        DataFixture::TearDown();
    }
    // Sets one of the firm's constants for the code under test. A missing symbol fails the test
    // and returns from this helper before the pointer is used.
    void Constanta(const char *Simbol, int Valoare)
    {
        TConstObj *o = k->GetConstObj(Simbol, true);
        ASSERT_NE(o, nullptr) << Simbol;
        o->Valoare = IntToStr(Valoare);
        o->Virgina = false;
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
};

// Later than every document in the fixture, the last of which is dated 7 March.
const String Data = "15.03.2024";
// A number that no recipe or order line of the fixture has, so it also serves as an unknown line
// in the second test.
constexpr int64_t FaraReteta = 999999;

// Kind 1 multiplies by 1 + 0.1 (40 becomes 44), kind 3 adds 0.1 (40.1), kinds 0 and 2 leave the
// price alone. In the total-consumption cases the labour carries the 10% even at kind 0: 5 x 1.1 =
// 5.5, or 1 x 1.1 = 1.1 when priced in. An order counts as completing when 2 handed over plus 8
// now reach the ordered 10. The supplements then fall on the 8 alone: 5 + 10 / 8 = 6.25. Kind 3
// adds to both parts there: 5.1 + 1.35 = 6.45.
TEST_F(ProdPretDb, PricesByTheirBranchesCoefficientAndLabour)
{
    using namespace ProdPret;
    const struct
    {
        const char *Caz;
        int TipCoef, ValManInPret;
        String Sql; // what the case changes in the fixture
        // A function and not a number, so the price is computed only after the case's SQL and
        // constants are in place, not while the table is being built. The arguments are the
        // product or residue line, the order line, the recipe and the quantity of products now.
        // The net labour and real prices then take the residues now, and the real price ends with
        // whether the coefficient also applies to the labour.
        std::function<double()> Pret;
        // Sums are left unreduced to show the material part first and the labour second, as in
        // 16.5 + 5.
        double Asteptat;
    } cazuri[] = {
        // (60 consumed + 100 net labour) over (2 handed over + 2 now)
        {"net labour", 0, 0, "", [] { return GetPretProductieManNet(6011, 601, 70, 2, 0, Data); }, 40},
        {"net labour, coefficient multiplied", 1, 0, "",
         [] { return GetPretProductieManNet(6011, 601, 70, 2, 0, Data); }, 44},
        {"net labour, coefficient added", 3, 0, "", [] { return GetPretProductieManNet(6011, 601, 70, 2, 0, Data); },
         40.1},
        {"net labour, coefficient kind 2 not applied", 2, 0, "",
         [] { return GetPretProductieManNet(6011, 601, 70, 2, 0, Data); }, 40},
        {"net labour, without a recipe", 1, 0, "",
         [] { return GetPretProductieManNet(6011, 601, FaraReteta, 2, 0, Data); }, 40},
        // a residue divides by the residues: 1 handed over and 1 now
        {"net labour of a residue", 0, 0, "", [] { return GetPretProductieManNet(6013, 601, 70, 2, 1, Data); }, 80},
        {"net labour of a residue with no residue at all", 0, 0, "DELETE FROM intrprodlink WHERE codintrprodlink = 2",
         [] { return GetPretProductieManNet(6013, 601, 70, 2, 0, Data); }, 0},
        // 60 over 4, plus the recipe's labour: all of it (5), or what is priced into the product (1)
        {"real", 0, 0, "", [] { return GetPretProductieReal(6011, 601, 70, 2, 0, Data, false); }, 20},
        {"real, labour priced in", 0, 1, "", [] { return GetPretProductieReal(6011, 601, 70, 2, 0, Data, false); },
         16},
        {"real, coefficient multiplied", 1, 0, "",
         [] { return GetPretProductieReal(6011, 601, 70, 2, 0, Data, false); }, 16.5 + 5},
        {"real, coefficient on the labour too", 1, 0, "",
         [] { return GetPretProductieReal(6011, 601, 70, 2, 0, Data, true); }, 16.5 + 5.5},
        {"real, without a recipe", 1, 0, "",
         [] { return GetPretProductieReal(6011, 601, FaraReteta, 2, 0, Data, true); }, 15},
        {"real of a residue", 0, 0, "", [] { return GetPretProductieReal(6013, 601, 70, 2, 1, Data, false); }, 35},
        // nothing handed over and nothing now: 0 before the coefficient
        {"net labour, nothing handed over", 0, 0, "", [] { return GetPretProductieManNet(6031, 603, 70, 0, 0, Data); },
         0},
        {"net labour, nothing handed over, coefficient added", 3, 0, "",
         [] { return GetPretProductieManNet(6031, 603, 70, 0, 0, Data); }, 0.1},
        {"real, nothing handed over, coefficient added", 3, 0, "",
         [] { return GetPretProductieReal(6031, 603, 70, 0, 0, Data, false); }, 0.1 + 5},
        // the order's total consumption: below the ordered 10 the 50 without supplements over 10
        {"total consumption below the order", 0, 0, "",
         [] { return GetPretProdRealConsTot(6011, 601, 70, 2, Data); }, 5 + 5.5},
        {"total consumption below the order, labour priced in", 0, 1, "",
         [] { return GetPretProdRealConsTot(6011, 601, 70, 2, Data); }, 5 + 1.1},
        {"total consumption, nothing handed over", 0, 0, "",
         [] { return GetPretProdRealConsTot(6031, 603, 70, 0, Data); }, 0},
        // completing: 5 a unit plus the supplements 10 over the 8 now
        {"total consumption completing", 0, 0, "", [] { return GetPretProdRealConsTot(6011, 601, 70, 8, Data); },
         6.25 + 5.5},
        {"total consumption completing, coefficient multiplied", 1, 0, "",
         [] { return GetPretProdRealConsTot(6011, 601, 70, 8, Data); }, 6.875 + 5.5},
        {"total consumption completing, coefficient added to both", 3, 0, "",
         [] { return GetPretProdRealConsTot(6011, 601, 70, 8, Data); }, 6.45 + 5.5},
        {"total consumption completing, without a recipe", 1, 0, "",
         [] { return GetPretProdRealConsTot(6011, 601, FaraReteta, 8, Data); }, 6.25},
        // 2 ordered, both already handed over: nothing now, no supplements
        {"total consumption completed with nothing now", 0, 0, "UPDATE cmdprodmat SET cant = 2 WHERE codcmdprodmat = 6011",
         [] { return GetPretProdRealConsTot(6011, 601, 70, 0, Data); }, 25 + 5.5},
        {"total consumption, nothing ordered", 0, 0, "UPDATE cmdprodmat SET cant = 0 WHERE codcmdprodmat = 6011",
         [] { return GetPretProdRealConsTot(6011, 601, 70, 2, Data); }, 5 + 5.5},
    };
    for (const auto &c : cazuri)
    {
        // All cases fail on the same line below, so the trace is what tells which one it was.
        SCOPED_TRACE(c.Caz);
        conn->StartTransaction();
        if (!c.Sql.isEmpty())
            conn->ExecSQL(c.Sql);
        // Both constants are set for every case, because k lives through the whole loop and a
        // rollback does not reach objects in memory.
        Constanta("TipCoefIndirecte", c.TipCoef);
        Constanta("ValManInPret", c.ValManInPret);
        // The tolerance covers decimals such as 40.1 that have no exact binary form. A failed
        // expectation does not leave the loop, so the rollback still follows.
        EXPECT_NEAR(c.Pret(), c.Asteptat, 1e-9);
        conn->Rollback();
    }
}

TEST_F(ProdPretDb, KindsOfLinesAndRecipesUnknownAsMinusOne)
{
    // The argument is a codcmdprodmat. A known line gives its tip, where 0 is a real kind, so an
    // unknown line has to answer -1 instead.
    EXPECT_EQ(ProdPret::TipCodLinieStinsa(6011), 0);
    EXPECT_EQ(ProdPret::TipCodLinieStinsa(6013), 2);
    EXPECT_EQ(ProdPret::TipCodLinieStinsa(FaraReteta), -1);
    EXPECT_EQ(ProdPret::TipReteta(6013), 1);
    EXPECT_EQ(ProdPret::TipReteta(6041), -1) << "an order line without a recipe";
    EXPECT_EQ(ProdPret::TipReteta(FaraReteta), -1);
}
} // namespace
