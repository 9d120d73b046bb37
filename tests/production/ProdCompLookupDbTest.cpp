// The recipe look-ups against the sandbox and independent SQL: a free material line, a recipe's figures left alone
// when it is missing, and the information record with its labour valued at the month's tariffs and the day's rate.
#include "production/data/NProdCompDB.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <memory>

namespace
{
class RecipeLookups : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (543001, 'Masa', '0')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (543011, 543001, 'Masa'), "
             "(543012, 543001, 'Picior')");
        Exec("INSERT INTO prodcomp (codprodcomp, codobiect, obs, data, cant, pret, operat, anulat, codmoneda) VALUES "
             "(543101, 543011, 'R', DATE '2024-03-01', 4, 12.5, 1, 0, 0)");
    }
    void Exec(const String &s) { conn->ExecSQL(s); }
    TQlvSQLConnection *conn = nullptr;
};
} // namespace

TEST_F(RecipeLookups, AFreeMaterialLineIsMatchedOneToOne)
{
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (5431011, 543101, 543012, 2), "
         "(5431012, 543101, 543012, 2), (5431013, 543101, 543012, 2), (5431014, 543101, 543012, 2.0000001)");
    struct Caz
    {
        std::vector<const char *> luate;
        double cant;
        int64_t asteptat;
    };
    const Caz cazuri[] = {{{}, 2, 5431011},
                          {{"5431011", "5431012"}, 2, 5431013},
                          {{"5431011", "5431012", "5431013"}, 2, 0},
                          {{}, 2.0000001, 5431014},
                          {{}, 2.00000011, 0}};
    for (const Caz &c : cazuri)
    {
        TStringList l;
        for (const char *x : c.luate)
            l.Add(x);
        EXPECT_EQ(NProdCompDB::GetCodProdMat(543012, 543101, c.cant, l), c.asteptat) << l.Count() << " " << c.cant;
    }
}

TEST_F(RecipeLookups, AMissingRecipeLeavesTheCallersFigures)
{
    double cant = 7, cantUM1 = 8, pret = 9;
    NProdCompDB::GetCantPretReteta(543199, cant, cantUM1, pret, TDateTime(), nullptr);
    EXPECT_EQ(std::vector<double>({cant, cantUM1, pret}), std::vector<double>({7, 8, 9}));
    NProdCompDB::GetCantPretReteta(543101, cant, cantUM1, pret, TDateTime(), nullptr);
    EXPECT_EQ(std::vector<double>({cant, pret}), std::vector<double>({4, 12.5}));
}

TEST_F(RecipeLookups, TheInformationRecordValuesLabourAtTheMonthsTariffsAndTheDaysRate)
{
    Exec("INSERT INTO prodgest (codprodgest, codprodcomp, codgest, indexlocal) VALUES (5431021, 543101, 1, 1)");
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, valman) VALUES "
         "(5431031, 543101, 543012, 2, 1.25), (5431032, 543101, 543012, 1, 0.333)");
    Exec("INSERT INTO tarifeman (codtarif, denumire) VALUES (543201, 'T1'), (543202, 'T2')");
    // March 2024 is month 2024 x 12 + 3; the second tariff has no period over it
    Exec("INSERT INTO tarifeman1 (codtarifeman1, codtarif, tarif, alstart, alstop) VALUES "
         "(5432011, 543201, 33.33, 24289, 24300), (5432012, 543201, 99, 24250, 24288), "
         "(5432021, 543202, 50, 24301, 24310)");
    // an operation of 7 minutes for 3 pieces, one of 5 minutes with BPS 0 (undivided), one without period
    Exec("INSERT INTO prodman (codman, codprodcomp, codprodgest, codtarif, tu, bps, valoare) VALUES "
         "(5431041, 543101, 5431021, 543201, 7, 3, 1.11), (5431042, 543101, 5431021, 543201, 5, 0, 2.22), "
         "(5431043, 543101, 5431021, 543202, 9, 1, 3.33)");
    const String sumaSql =
        "SELECT round((SELECT sum(valman) FROM prodmat WHERE codprodcomp = 543101) + 33.33::numeric * 7 / 60 / 3 + "
        "33.33::numeric * 5 / 60, 2)";
    struct Caz
    {
        int64_t moneda;
        double curs;
    };
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (543301, 'EUR')");
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (543301, 0, " +
         IntToStr(int64_t(EncodeDate(2024, 3, 1).Value())) + ", 4.9731)");
    for (const Caz &c : {Caz{0, 1}, Caz{543301, 4.9731}})
    {
        Exec("UPDATE prodcomp SET codmoneda = " + IntToStr(c.moneda) + " WHERE codprodcomp = 543101");
        TQlvDBSQLTable *t = nullptr;
        ASSERT_TRUE(NProdCompDB::GetInfoReteta(543101, t, "15.03.2024"));
        std::unique_ptr<TQlvDBSQLTable> tine(t);
        const double asteptat = conn->ExecSQLScalar(sumaSql).AsFloat() * c.curs;
        EXPECT_NEAR(t->FieldByName("VALMAN")->AsFloat(), asteptat, 0.005 * c.curs) << c.moneda;
        EXPECT_NEAR(t->FieldByName("TOTALMAN")->AsFloat(), (1.11 + 2.22 + 3.33) * c.curs, 1e-9) << c.moneda;
        EXPECT_DOUBLE_EQ(t->FieldByName("CANT")->AsFloat(), 4);
    }
    TQlvDBSQLTable *lipsa = nullptr;
    EXPECT_FALSE(NProdCompDB::GetInfoReteta(543199, lipsa, "15.03.2024"));
    EXPECT_NE(lipsa, nullptr) << "the caller owns the record even when there is none";
    delete lipsa;
}
