// The one-query facts about an article object, and the column positions the articles module reads from its
// working tables, on a central sandbox database.
#include "nomenclatures/ArticoleDB.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include <gtest/gtest.h>

namespace
{
// Stores one article with two objects and a price category, and leaves prices, partners and
// settings to the tests. The lookups under test take no connection argument, so the global main
// connection must be set before they are called.
class ArticoleLookup : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        // The month matters to lookups by interval: with March 2024, a row starting in January
        // applies and one starting in June does not yet.
        Exec("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        // article 9100 with objects 9101 (lead time 10) and 9102; subunits 2 and 3
        Exec("INSERT INTO nart (codarticol, den_articol) VALUES (9100, 'Surub')");
        // Object 9102 has NULL for lead time and notes, which the lookups are expected to return
        // as 0 and an empty string.
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, durmaxaprov, obs) VALUES "
             "(9101, 9100, 'Surub M6', 10, 'la raft'), (9102, 9100, 'Surub M8', NULL, NULL)");
        Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (9100, 'Vanzare', 1)");
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }

    TQlvSQLConnection *conn = nullptr;
};

// The two kinds of setting treat zero differently. A subunit's lead time counts as soon as it is
// not NULL, so 0 beats the object's 10. An accounting type or unit counts when above 0, so a 0
// falls through to the article's default for that subunit.
TEST_F(ArticoleLookup, SubunitSettingsWinOverTheObjectsAndTheArticlesDefaultsStandIn)
{
    // In subunit 2 the zeros give lead time 0, then 7 and 8 from the article. In subunit 3 the
    // NULL gives the object's 10, while 5 and 6 win over the article's 70 and 80.
    Exec("INSERT INTO nartobjimp (codobiect, codsubunit, durmaxaprov, contimplicit, gestimplicita) VALUES "
         "(9101, 2, 0, 0, 0), (9101, 3, NULL, 5, 6)");
    Exec("INSERT INTO nartimplicite (codarticol, codsubunit, contimplicit, gestimplicita) VALUES (9100, 2, 7, 8), "
         "(9100, 3, 70, 80)");
    struct Caz
    {
        const char *nume;
        int64_t obiect, subunit;
        int32_t durata;
        int64_t tip, gest;
    } cazuri[] = {
        {"the subunit's lead time of 0 wins; its accounting type 0 gives the article's", 9101, 2, 0, 7, 8},
        {"no subunit lead time: the object's; the object's own defaults above 0 win", 9101, 3, 10, 5, 6},
        {"no subunit row at all", 9101, 4, 10, 0, 0},
        {"an object without a lead time; the article's defaults", 9102, 2, 0, 7, 8},
        {"no such object", 9999, 2, 0, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        EXPECT_EQ(GetDurMaxAprov(c.obiect, c.subunit), c.durata) << c.nume;
        EXPECT_EQ(GetTipContabilImplicit(c.obiect, c.subunit), c.tip) << c.nume;
        EXPECT_EQ(GetGestImplicita(c.obiect, c.subunit), c.gest) << c.nume;
    }
}

TEST_F(ArticoleLookup, ListPricesInTheirCurrencyAndNoneAsMinusOne)
{
    // The currency code picks the amount: code 2 returns valuta, 10.5, and code 0 returns lei,
    // 12.25. The third row is not a default price, so the default lookup misses it in subunit 3
    // while the lookup by user finds its 99.
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, moneda, lei, valuta) VALUES "
         "(9101, 9101, 9100, 0, 1, 2, 2, 0, 10.5), (9102, 9102, 9100, 0, 1, 2, 0, 12.25, 0), "
         "(9103, 9102, 9100, 0, 0, 3, 0, 99, 0)");
    // The logon name is text holding the user number, so user 41 finds this person and through it
    // price category 9100. User 42 has no such row.
    Exec("INSERT INTO npers (codpers, logonname, codcatpret) VALUES (9100, '41', 9100)");
    struct Caz
    {
        const char *nume;
        int64_t obiect, subunit;
        double pret;
        int64_t moneda;
    } cazuri[] = {
        {"a default price in euro: its amount and code", 9101, 2, 10.5, 2},
        {"a default price in lei", 9102, 2, 12.25, 0},
        {"no default price in the subunit", 9102, 3, 0, -1},
        {"no price at all", 9999, 2, 0, -1},
    };
    for (const Caz &c : cazuri)
    {
        // Seeded with a value no case expects, so the check shows that the currency is written
        // even when no price exists. A result of -1 tells that apart from a lei price, whose code
        // is 0.
        int64_t moneda = 77;
        EXPECT_DOUBLE_EQ(GetPretImplicitLei(c.obiect, c.subunit, moneda), c.pret) << c.nume;
        EXPECT_EQ(moneda, c.moneda) << c.nume;
    }
    int64_t moneda = 77;
    EXPECT_DOUBLE_EQ(GetPretMByUser(9102, 3, 41, moneda), 99) << "the user's category, default or not";
    EXPECT_EQ(moneda, 0);
    EXPECT_DOUBLE_EQ(GetPretMByUser(9102, 3, 42, moneda), 0) << "a user without a person";
    EXPECT_EQ(moneda, -1);
}

// A partner's own name wins if it is not empty, then the name given to its class, then an empty
// string. Partner 9102 does have a row, but its blank name counts as none, so it gets the class
// name like 9103, which has no row.
TEST_F(ArticoleLookup, NamesAtPartnersFallBackToTheClassAndTheDefaultSupplier)
{
    Exec("INSERT INTO nclasep (codclasep, den_clasep) VALUES (9100, 'Angro')");
    Exec("INSERT INTO npart (codpart, den_part, codclasa) VALUES (9101, 'Are nume', 9100), (9102, 'Nume gol', 9100), "
         "(9103, 'Fara nume', 9100), (9104, 'Fara clasa', NULL)");
    // The implicit flag on the second row makes 9102 the default supplier of object 9101, even
    // though the name there is blank. Object 9102 has no rows, so its supplier is 0.
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, codclasep, denumire, implicit) VALUES "
         "(9101, 9101, 9101, NULL, 'Surub la client', 0), (9102, 9101, 9102, NULL, '', 1), "
         "(9103, 9101, NULL, 9100, 'Surub angro', 0)");
    struct Caz
    {
        int64_t part;
        const char *den;
    } cazuri[] = {{9101, "Surub la client"}, {9102, "Surub angro"}, {9103, "Surub angro"}, {9104, ""}};
    for (const Caz &c : cazuri)
        EXPECT_EQ(GetDenLaPartener(9101, c.part), c.den) << c.part;
    EXPECT_EQ(GetPartImpObj(9101), 9102);
    EXPECT_EQ(GetPartImpObj(9102), 0);
    EXPECT_EQ(GetObsObiect(9101), "la raft");
    EXPECT_EQ(GetObsObiect(9102), "");
}

TEST_F(ArticoleLookup, TheMonthsReferencePriceInLeiAtTheFirmsBankAndNothingWithoutMonthlyData)
{
    // March falls after the January row and before the June one, so the price is 3 in currency 2,
    // not 100.
    Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart, codmoneda, pretreferinta) VALUES "
         "(9101, 9101, 2024, 1, 2, 3), (9102, 9101, 2024, 6, 2, 100)");
    Exec("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
         "(99100, 1, 99100, 'BancaSitV', 'Banca', 0)");
    Exec("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) VALUES (99100, 99100, 2020, 1, 0)");
    // The stored value selects bank 4, whose rate of 5 turns 3 into 15. Bank 9's rate of 7 would
    // give 21, so a wrong bank is noticed.
    Exec("INSERT INTO constval (valoare, codconstluna) VALUES ('4', 99100)");
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (2, 'EUR')");
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 4, 40000, 5), (2, 9, 40000, 7)");
    Exec("CALL create_qlv_temps()");
    Exec("SELECT pkg_stoc_generare_facturi_make_config_luna()");

    int64_t moneda = 55;
    double pretV = 66;
    EXPECT_DOUBLE_EQ(GetPretRefMon(9101, moneda, pretV), 15) << "March's price of 3 at bank 4's rate";
    EXPECT_EQ(moneda, 2);
    EXPECT_DOUBLE_EQ(pretV, 3);
    // Both outputs are seeded again because this lookup leaves them untouched when it finds
    // nothing, unlike GetPretImplicitLei, which writes -1. Callers have to initialise them.
    moneda = 55;
    pretV = 66;
    EXPECT_DOUBLE_EQ(GetPretRefMon(9999, moneda, pretV), 0);
    EXPECT_EQ(moneda, 55) << "no monthly data leaves the outputs alone";
    EXPECT_DOUBLE_EQ(pretV, 66);
}

TEST_F(ArticoleLookup, EstimatedPricesAndTheEquivalentsObjectGoToTheServer)
{
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, moneda, lei) VALUES "
         "(9101, 9101, 9100, 0, 1, 2, 0, 12.34567)");
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (9100, 'Depozit', 2)");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (9101, 'Furnizor'), (9102, 'Altul')");
    // On 10 March, partner 9101 has its receipt of 1 March at 8, while the one of 1 April at 11 is
    // too late. Partner 9103 has none, so the latest eligible receipt is used, 5 March at 9.
    Exec("INSERT INTO nir (codnir, datadoc, gest, codpart) VALUES (9101, DATE '2024-03-01', 9100, 9101), "
         "(9102, DATE '2024-03-05', 9100, 9102), (9103, DATE '2024-04-01', 9100, 9101)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, rest, pretachiz) VALUES (9101, 9101, 9101, 1, 8), "
         "(9102, 9102, 9101, 1, 9), (9103, 9103, 9101, 1, 11)");
    const TDateTime ziua = EncodeDate(2024, 3, 10);
    EXPECT_DOUBLE_EQ(PretEstimat(1, 9101, 9101, 0, 2, ziua), 12.3457);
    EXPECT_DOUBLE_EQ(PretEstimat(0, 9101, 9101, 0, 2, ziua), 8) << "the partner's receipt, none after the day";
    EXPECT_DOUBLE_EQ(PretEstimat(0, 9101, 9103, 0, 2, ziua), 9) << "anyone's latest for another partner";
    EXPECT_DOUBLE_EQ(PretEstimat(0, 9102, 9101, 0, 2, ziua), 0);

    // The value is kept on the server, so it is read back over the same connection the setter
    // uses.
    SetObiectEchivalat(9102);
    EXPECT_EQ(Scalar(conn, "SELECT quelvar_result FROM pkg_selectarticole_get_obiect_echivalat(NULL, NULL)"), "9102");
}

// The articles module reads these working-table columns by position; a table rebuilt by another file must
// keep them where they are.
TEST_F(ArticoleLookup, TheWorkingTablesKeepTheColumnsTheModuleReadsByPosition)
{
    // The working tables are temporary and belong to this session, so they must be created before
    // their columns can be looked up in pg_temp.
    Exec("CALL create_qlv_temps()");
    struct Caz
    {
        const char *tabela, *coloana;
        int pozitie;
    } cazuri[] = {
        {"tmp_nart", "tiparticol", 2},     {"tmp_nart", "codum", 4},          {"tmp_nart", "tipserie", 7},
        {"tmp_nart", "gestimplicita", 9}, {"tmp_nart", "relatieum1", 15},    {"tmp_nart", "d3", 20},
        {"tmp_nart", "nrzilestocmediu", 27}, {"tmp_nart", "clasaw", 34},
        {"tmp_nart1", "codtva", 2},       {"tmp_nart1", "anstart", 6},       {"tmp_nart1", "codtaxa2", 8},
        {"tmp_nartobj", "codextern", 3},  {"tmp_nartobj", "volum", 7},       {"tmp_nartobj", "rotunjire", 17},
        {"tmp_nartobj", "pretminim", 20}, {"tmp_nartobj", "blocat", 28},     {"tmp_nartobj", "cuzilevalabil", 33},
        {"tmp_nartobj", "cudenobiect", 63},
        {"tmp_nartobj1", "anstart", 5},   {"tmp_nartobj1", "pretreferinta", 7}, {"tmp_nartobj1", "pretmaximal", 31},
        {"tmp_pretm", "valuta", 4},       {"tmp_pretm", "implicit", 6},      {"tmp_pretm", "subunitatea", 9},
        {"tmp_pretm", "tip", 14},
    };
    // PostgreSQL numbers columns from 1 and the module from 0, hence the subtraction: codum in
    // tmp_nart has attnum 5 and position 4. A missing table or column yields no row and so fails
    // its case, which the message names.
    for (const Caz &c : cazuri)
        EXPECT_EQ(Scalar(conn, QString("SELECT attnum - 1 FROM pg_attribute WHERE attrelid = to_regclass('pg_temp.%1') "
                                       "AND attname = '%2' AND NOT attisdropped")
                                   .arg(c.tabela)
                                   .arg(c.coloana)),
                  QString::number(c.pozitie))
            << c.tabela << "." << c.coloana;
    // the rows and the shelf prices came through the rebuild
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM v_preturi_articole"), Scalar(conn, "SELECT count(*) FROM pretm"));
}
} // namespace
