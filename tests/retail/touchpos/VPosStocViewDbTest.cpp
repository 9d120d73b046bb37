// The touch point of sale's article and stock view over the sandbox: the services priced from the price list, the
// goods of the register's warehouses with their free stock, the goods without stock, and the register's only
// warehouse.
#include "tests/retail/touchpos/VPosFixture.h"

#include "retail/touchpos/VPosStocView.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"

#include <map>

namespace
{
// Opens the query that TVPosStocView builds from a set of settings and compares its rows with
// known prices and stocks. SetUp first prepares the configuration and chooses register 3, on which
// the warehouses shown depend. Each call of Randuri builds and opens the query anew, so a test
// changes data or a setting and reads again. Goods with stock come as kind 0 under their
// warehouse, services as kind 1 and goods without stock as kind 2, both under warehouse 0. The
// last tests check the generated text and the register's single warehouse.
class StocView : public VPosFixture
{
protected:
    void SetUp() override
    {
        VPosFixture::SetUp();
        a->ExecSQL("SELECT pkg_stoc_generare_facturi_make_config_luna()");
        qlvtools::CallProc("PKG_EMULARE.SETGESTIUNICASA", {int64_t(3)});
    }
    // The view's rows as "kind object warehouse price stock", keyed by kind, object and warehouse.
    std::map<std::string, std::string> Randuri(const TVPosStocSetari &s, const String &Filtru = " WHERE 1=1")
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(a);
        q.SetSQLText(TVPosStocView(s).Text(Filtru));
        q.Open();
        std::map<std::string, std::string> r;
        for (q.First(); !q.Eof(); q.Next())
        {
            // The map holds one row for a key, so a later row with the same kind, object and
            // warehouse replaces the earlier one.
            const std::string cheie = (q.FieldByName("TIPARTICOL")->AsString() + " " +
                                       q.FieldByName("CODOBIECT")->AsString() + " " +
                                       q.FieldByName("CODGEST")->AsString())
                                          .toStdString();
            // QString::number writes a decimal point whatever the locale, so the expected texts
            // hold everywhere. The stock is rounded to whole units.
            r[cheie] = (String(QString::number(q.FieldByName("PRET")->AsFloat(), 'f', 2)) + " " +
                        String(QString::number(q.FieldByName("STOC")->AsFloat(), 'f', 0)))
                           .toStdString();
        }
        return r;
    }
    static std::string Rand(const std::map<std::string, std::string> &r, const std::string &k)
    {
        // A missing row reads as "-", which lets a test expect absence with the same comparison as
        // a price and stock.
        const auto i = r.find(k);
        return i == r.end() ? "-" : i->second;
    }
};

TEST_F(StocView, ServicesAndGoodsOfTheRegistersWarehousesWithTheirFreeStock)
{
    TVPosStocSetari s;
    auto r = Randuri(s);
    EXPECT_EQ(Rand(r, "1 91021 0"), "50.00 0") << "the service at its list price";
    EXPECT_EQ(Rand(r, "0 91011 1"), "7.50 3");
    EXPECT_EQ(Rand(r, "0 91011 3"), "7.50 4");
    EXPECT_EQ(Rand(r, "0 91011 2"), "-") << "a warehouse of another register";
    EXPECT_EQ(Rand(r, "0 91041 1"), "9.00 10");

    // A category without prices does not drop the service from the list; it stays with the price
    // 0.00.
    s.CodCatPret = 9;
    EXPECT_EQ(Rand(Randuri(s), "1 91021 0"), "0.00 0") << "no price in the category";
    // Category 9 is still set here, so 6.50 can only come from the stock's own record and not from
    // the price list.
    s.PretVanzarePretInreg = true;
    EXPECT_EQ(Rand(Randuri(s), "0 91011 1"), "6.50 3") << "the recorded price of goods kept at sale price";

    // a list without VAT: 100 at the article's rate
    a->ExecSQL("UPDATE pretm SET lei = 100 WHERE codpretm = 93021");
    // The rate falls back to 0 when the article has none, and the assertion then stops the test
    // before the price is judged. With 19 the price is 100 + 19 = 119.00.
    const String rata = Val("SELECT COALESCE((SELECT t.procent FROM tmp_nart_luna n JOIN tmp_ntva_luna t ON "
                            "t.codtva = n.codtva WHERE n.codarticol = 9102), 0)");
    TVPosStocSetari fara;
    fara.TipPret = 2;
    ASSERT_EQ(rata.toStdString(), "19,00");
    EXPECT_EQ(Rand(Randuri(fara), "1 91021 0"), "119.00 0");
}

TEST_F(StocView, APositionFullyReservedLockedOrOnOpenReceiptsIsAbsent)
{
    TVPosStocSetari s;
    // Reserves all 3 units of the position. Nothing free means no row at all, not a row with stock
    // 0.
    a->ExecSQL("INSERT INTO rezervats (codrezervare, codnirstoc, rest) VALUES (99001, 92011, 3)");
    EXPECT_EQ(Rand(Randuri(s), "0 91011 1"), "-");
    a->ExecSQL("DELETE FROM rezervats WHERE codrezervare = 99001");
    TQlvSQLConnection *b = Sesiune("admin", 1);
    As(b);
    LockStocCantEmul(-1, 91011, 1, 901, 6.5, 3);
    As(a);
    EXPECT_EQ(Rand(Randuri(s), "0 91011 1"), "-") << "another session's lock";
    // Read through b before it closes, because the wait below looks for this very process from the
    // session that stays open.
    const String pid = Val("SELECT pg_backend_pid()", b);
    b->Close();
    // the server ends the closed session's process on its own time: wait for it to be gone
    for (int i = 0; i < 2000 && Val("SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid) != "0"; ++i)
        a->ExecSQL("SELECT pg_sleep(0.005)");
    EXPECT_EQ(Rand(Randuri(s), "0 91011 1"), "7.50 3") << "the lock of a closed session holds nothing";
    a->ExecSQL("INSERT INTO emulare (codemulare, nrbon, databon, codcasamarcat, preluat) VALUES (97900, 90, "
               "current_date, 3, 0)");
    // The insert gives no value for the invoice or for sale without stock, and the line still
    // counts: 3 - 2 = 1.
    a->ExecSQL("INSERT INTO emulare1 (codemulare1, codemulare, codobiect, codgest, codioart, pretnirstoc, cant, "
               "tiplinie) VALUES (9790001, 97900, 91011, 1, 901, 6.5, 2, '=')");
    EXPECT_EQ(Rand(Randuri(s), "0 91011 1"), "7.50 1");
    a->ExecSQL("UPDATE emulare SET preluat = 1");
    EXPECT_EQ(Rand(Randuri(s), "0 91011 1"), "7.50 3") << "taken over";
}

TEST_F(StocView, GoodsKeptAtCostOnlyWithEveryAccountingType)
{
    a->ExecSQL("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, pret, rest) VALUES (92016, "
               "9201, 1, 91031, 902, 2, 6)");
    // SetUp ran this before the flour's stock row existed, so it is run again to take the new row
    // into account.
    a->ExecSQL("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    TVPosStocSetari s;
    EXPECT_EQ(Rand(Randuri(s), "0 91031 1"), "-");
    // The flour is recorded at 2 on account 902; once admitted it shows the list price 3.20, not
    // its cost.
    s.IndiferentTipContabil = true;
    EXPECT_EQ(Rand(Randuri(s), "0 91031 1"), "3.20 6") << "priced from the list";
}

TEST_F(StocView, AnObjectWithStockIsNeverListedWithoutStock)
{
    TVPosStocSetari s;
    s.AduArticoleFaraStoc = true;
    auto r = Randuri(s);
    EXPECT_EQ(Rand(r, "2 91031 0"), "3.20 0") << "flour has no stock";
    EXPECT_EQ(Rand(r, "2 91011 0"), "-");
    EXPECT_EQ(Rand(r, "2 91041 0"), "-");
    EXPECT_EQ(Rand(r, "2 91021 0"), "-") << "a service is no good";

    // a filter that leaves no stock: the objects with stock of an earlier opening are forgotten
    r = Randuri(s, " WHERE CODOBIECT = 91011");
    EXPECT_EQ(Rand(r, "0 91011 1"), "7.50 3");
    r = Randuri(s, " WHERE CODOBIECT = 91031");
    EXPECT_EQ(Rand(r, "2 91031 0"), "3.20 0");
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_manevra").toStdString(), "0");
}

TEST_F(StocView, DedicatedClassesAndTheOracleText)
{
    TVPosStocSetari s;
    EXPECT_EQ(TVPosStocView(s).FiltruClaseDedicate().toStdString(), "");
    EXPECT_FALSE(ExistaClaseDedicate());
    a->ExecSQL("INSERT INTO tmp_claseadedicate (codclasea) VALUES (77)");
    EXPECT_TRUE(ExistaClaseDedicate());
    // The filter follows this setting; rows in the table alone do not switch it on.
    s.TratezClaseDedicate = true;
    EXPECT_EQ(TVPosStocView(s).FiltruClaseDedicate().toStdString(),
              " AND A.CLASA IN (SELECT CODCLASEA FROM <OWNER>.TMP_CLASEADEDICATE)\r");
    EXPECT_TRUE(Randuri(s).empty()) << "no article of class 77";

    const bool pg = Quelvar_POSTGRES;
    // The flag is global, so it is put back before the checks and before any further query. The
    // Oracle text is only built, never opened, as the connection here is a PostgreSQL one.
    Quelvar_POSTGRES = false;
    const std::string oracle = TVPosStocView(TVPosStocSetari{}).V_Servicii(" WHERE 1=1").toStdString() +
                               TVPosStocView(TVPosStocSetari{}).V_STOCLOCK_EMUL().toStdString();
    Quelvar_POSTGRES = pg;
    EXPECT_NE(oracle.find("NULL AS DEN_GEST"), std::string::npos);
    EXPECT_EQ(oracle.find("QLV_SESIUNE_VIE"), std::string::npos);
    const std::string postgres = TVPosStocView(TVPosStocSetari{}).V_Servicii(" WHERE 1=1").toStdString();
    EXPECT_NE(postgres.find("NULL::varchar AS DEN_GEST"), std::string::npos);
}

TEST_F(StocView, TheRegistersOnlyWarehouse)
{
    EXPECT_EQ(GetGestineImplicitaPOS(), 0) << "register 3 has two";
    // Choosing register 6 replaces the warehouses of register 3 instead of adding to them. A
    // single warehouse is returned as the default, while several give 0.
    qlvtools::CallProc("PKG_EMULARE.SETGESTIUNICASA", {int64_t(6)});
    EXPECT_EQ(GetGestineImplicitaPOS(), 1);
}
} // namespace
