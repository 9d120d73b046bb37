// The automatic discounts of a sales document gathered over a sandbox firm: the partner's criteria in their
// order with the exclusions of the last one read, the fixed criteria, the exceptions of a discount, the old-style
// promotions and how "ExclusDiscountPromo" lets them stand together; the keys of the working lists.
#include "pricing/DiscUnit.h"

#include "session/ConstGlobals.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/ModuleFixture.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

#include <map>
#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
class Colectare : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 6});
        g_AnLuna->SetCurent({2024, 6});
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT qlv_set_global('SUBUNITATE', '2')");
        conn->ExecSQL("INSERT INTO nart (codarticol, den_articol, clasa) VALUES (97001, 'Vopsea', 0), "
                      "(97002, 'Pensula', 0)");
        conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (97011, 97001, 'Vopsea alba'), "
                      "(97012, 97002, 'Pensula lata')");
        conn->ExecSQL("INSERT INTO nagenda (codagenda, codsubunit, codpart, codtipsediu) VALUES (97101, 2, 1, 0)");
        // 31: every article -4, except the brush; 32: the paint by quantity invoiced, 1% up to 10, 2% from 10
        Criteriu(31, "Client fidel", 3, 0, "excludtermen = 1");
        Discount(3101, 31, {{0, -1, -4}});
        conn->ExecSQL("INSERT INTO discexceptii (coddiscexceptii, coddiscount, codobiect) VALUES (1, 3101, 97012)");
        Criteriu(32, "Cantitate vopsea", 0, 2, "excludcantfact = 1");
        Discount(3201, 32, {{0, 10, -1}, {10, -1, -2}});
        conn->ExecSQL("INSERT INTO discart (coddiscart, coddiscount, codobiect) VALUES (1, 3201, 97011)");
        conn->ExecSQL("INSERT INTO npartdisc (codpartdisc, codpart, codcategdisc, indexlocal) VALUES "
                      "(97201, 1, 31, 1), (97202, 1, 32, 2)");
        // the fixed criteria of quantity (excluded by 32) and payment term (its exclusion by 31 no longer counts)
        conn->ExecSQL("UPDATE criteriidisc SET peclase = 3 WHERE codcriteriu IN (4, 5)");
        Perioada(4);
        Discount(401, 4, {{0, -1, -3}});
        Perioada(5);
        Discount(501, 5, {{0, 60, -0.5}});

        lines.FieldDefs().Add("CodLinie", ftInteger);
        lines.FieldDefs().Add("TipLinie", ftString, 5);
        lines.FieldDefs().Add("CodObiect", ftInteger);
        lines.FieldDefs().Add("Cant", ftFloat);
        lines.FieldDefs().Add("PU", ftFloat);
        lines.FieldDefs().Add("Valoare", ftFloat);
        lines.CreateDataSet();
        Linie(1, 97011, 4, 10);
        Linie(2, 97011, 8, 10);
        Linie(3, 97012, 1, 5);
        src.SetDataSet(&lines);
    }
    void TearDown() override
    {
        eng.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        ModuleFixture::TearDown();
    }
    void Criteriu(int cod, const char *den, int peClase, int tipInterval, const char *extra)
    {
        conn->ExecSQL(QString("INSERT INTO criteriidisc (codcriteriu, dencriteriu, peclase, tipinterval) VALUES "
                              "(%1, '%2', %3, %4)")
                          .arg(cod)
                          .arg(den)
                          .arg(peClase)
                          .arg(tipInterval));
        conn->ExecSQL(QString("UPDATE criteriidisc SET %1 WHERE codcriteriu = %2").arg(extra).arg(cod));
        Perioada(cod);
    }
    void Perioada(int cod)
    {
        conn->ExecSQL(QString("INSERT INTO criteriidisc1 (codcriteriu1, codcriteriu, datastart, subunitatea) VALUES "
                              "(%1, %2, DATE '2024-01-01', 2)")
                          .arg(cod * 10)
                          .arg(cod));
    }
    void Discount(int cod, int criteriu, std::initializer_list<std::tuple<double, double, double>> intervale)
    {
        conn->ExecSQL(QString("INSERT INTO discount (coddiscount, codcriteriu, subunitatea, codcriteriu1, codtipsediu) "
                              "VALUES (%1, %2, 2, %3, 0)")
                          .arg(cod)
                          .arg(criteriu)
                          .arg(criteriu * 10));
        int i = 0;
        for (const auto &[inf, sup, p] : intervale)
            conn->ExecSQL(QString("INSERT INTO discinterval (coddiscinterval, coddiscount, liminf, limsup, procent) "
                                  "VALUES (%1, %2, %3, %4, %5)")
                              .arg(cod * 10 + i++)
                              .arg(cod)
                              .arg(inf)
                              .arg(sup < 0 ? QString("NULL") : QString::number(sup))
                              .arg(p));
    }
    void Linie(int cod, int obiect, double cant, double pu)
    {
        lines.Append();
        lines.FieldByName("CodLinie")->SetAsInteger(cod);
        lines.FieldByName("TipLinie")->SetAsString("=");
        lines.FieldByName("CodObiect")->SetAsInteger(obiect);
        lines.FieldByName("Cant")->SetAsFloat(cant);
        lines.FieldByName("PU")->SetAsFloat(pu);
        lines.FieldByName("Valoare")->SetAsFloat(cant * pu);
        lines.Post();
    }
    void Engine()
    {
        eng = std::make_unique<TDiscountIesObj>(&src, nullptr);
        eng->fld_CodLinie = 0;
        eng->fld_TipLinie = 1;
        eng->fld_Obiect = 2;
        eng->fld_Cant = 3;
        eng->fld_PU = 4;
        eng->fld_Valoare = 5;
        eng->FilterManDataSets();
        eng->FCodPart = 1;
        eng->FCodLocatie = 97101;
        eng->FZilePlata = 30;
        eng->FDataReferintaDoc = EncodeDate(2024, 6, 15);
    }
    // criterion -> percent of each line, line mode
    std::map<int64_t, std::map<int, double>> Linii()
    {
        std::map<int64_t, std::map<int, double>> r;
        for (const auto &l : eng->FLiniiDoc)
        {
            auto &m = r[l.Cheie.toLongLong()];
            for (const String &d : l.Disc)
                m[d.left(20).trimmed().toInt()] = d.mid(20).trimmed().toDouble();
        }
        return r;
    }
    void Promotie(double discount)
    {
        conn->ExecSQL("INSERT INTO promo (codpromo, denumire, activ) VALUES (97301, 'Vara', 1)");
        conn->ExecSQL(QString("INSERT INTO promo1 (codpromo1, codpromo, codobiect, discount) VALUES (97311, 97301, "
                              "97011, %1)")
                          .arg(discount));
    }

    TMemTable lines;
    TDataSource src;
    std::unique_ptr<TDiscountIesObj> eng;
};

TEST_F(Colectare, KeysOfTheWorkingLists)
{
    EXPECT_EQ(TDiscountIesObj::CodLinieStr(5), "00000000000000000005");
    EXPECT_EQ(TDiscountIesObj::CodLinieStr(-5), "-0000000000000000005");
    const String k = TDiscountIesObj::CheieDiscount(8, -10);
    EXPECT_EQ(k.size(), 27);
    EXPECT_EQ(k, String(19, ' ') + "8" + " -10.00");
}

TEST_F(Colectare, PartnerCriteriaThenTheFixedOnesWithTheLastExclusionsAndTheExceptions)
{
    Engine();
    eng->PreiaCoduriDiscPart();
    EXPECT_EQ(eng->FCategDiscPart, (std::vector<int32_t>{31, 32}));
    eng->PreiaDiscounturiAutomate(discLinie);
    const auto l = Linii();
    ASSERT_EQ(l.size(), 3u);
    // the two paint lines add up to 12 units: the quantity interval from 10; 32 read last stops criterion 4,
    // 31's stop of the payment term no longer counts
    const std::map<int, double> vopsea = {{31, -4}, {32, -2}, {5, -0.5}};
    EXPECT_EQ(l.at(1), vopsea);
    EXPECT_EQ(l.at(2), vopsea);
    // the brush is excepted from 31 and not covered by 32
    EXPECT_EQ(l.at(3), (std::map<int, double>{{5, -0.5}}));
    // the groups of one criterion and percent
    for (const auto &g : eng->FListaDisc)
        if (g.Cheie == TDiscountIesObj::CheieDiscount(5, -0.5))
            EXPECT_EQ(g.Linii.size(), 3u);
    EXPECT_EQ(eng->FListaDisc.size(), 3u);
}

TEST_F(Colectare, PromotionsAndCriteriaTogetherAsTheFirmSays)
{
    Promotie(-10);
    struct Caz
    {
        const char *valoare;
        TTipDiscount tip;
        std::map<int, double> vopsea; // criterion -> percent of line 1
    };
    const Caz cazuri[] = {
        {"0", discLinie, {{8, -10}}},                              // the promotion alone
        {"2", discLinie, {{8, -10}, {31, -4}, {32, -2}, {5, -0.5}}}, // both
        {"3", discColoana, {{8, -10}, {31, -4}, {32, -2}, {5, -0.5}}},
    };
    int cod = 98001;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.valoare);
        conn->ExecSQL("DELETE FROM constval WHERE codconstluna IN (SELECT codconstluna FROM constluna WHERE "
                      "codconst1 IN (SELECT codconst1 FROM const1 WHERE simbol = 'ExclusDiscountPromo'))");
        conn->ExecSQL("DELETE FROM constluna WHERE codconst1 IN (SELECT codconst1 FROM const1 WHERE simbol = "
                      "'ExclusDiscountPromo')");
        conn->ExecSQL("DELETE FROM const1 WHERE simbol = 'ExclusDiscountPromo'");
        ScrieConstanta(conn, cod++, "ExclusDiscountPromo", c.valoare);
        Engine();
        eng->PreiaDiscounturiAutomate(c.tip);
        if (c.tip == discLinie)
        {
            EXPECT_EQ(Linii().at(1), c.vopsea);
            continue;
        }
        // column mode keeps the larger of the promotion and each criterion: 10% beats them all
        double p = 0;
        EXPECT_TRUE(eng->CheckMaxDiscPromo);
        EXPECT_TRUE(eng->ProcentColoana(8, 1, p));
        EXPECT_EQ(p, -10);
        EXPECT_FALSE(eng->ProcentColoana(31, 1, p));
        EXPECT_TRUE(eng->ProcentColoana(31, 3, p) == false);
        EXPECT_TRUE(eng->ProcentColoana(5, 3, p));
        EXPECT_EQ(p, -0.5);
    }
}

TEST_F(Colectare, ColumnModeKeepsTheCriterionOnATieOrWhenLarger)
{
    Promotie(-4);
    ScrieConstanta(conn, 98101, "ExclusDiscountPromo", "3");
    Engine();
    eng->PreiaDiscounturiAutomate(discColoana);
    double p = 0;
    // 31's -4 ties the promotion and takes its place
    EXPECT_TRUE(eng->ProcentColoana(31, 1, p));
    EXPECT_EQ(p, -4);
    EXPECT_FALSE(eng->ProcentColoana(8, 1, p));
}
} // namespace
