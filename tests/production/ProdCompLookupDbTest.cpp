// The recipe look-ups against the sandbox and independent SQL: a free material line, a recipe's figures left alone
// when it is missing, and the information record with its labour valued at the month's tariffs and the day's rate.
#include "production/data/NProdCompDB.h"
#include "production/recipes/NInterventiiAutoDB.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "session/cContCon.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <memory>

namespace
{
// Checks recipe look-ups and calculations by inserting rows with known codes and comparing the
// answers with figures worked out by hand or by separate SQL. The tests share one article with two
// objects and recipe 543101, whose lot of 4 and price of 12.5 come back in the expected values. A
// test adds its own materials, operations, tariffs or projects before it calls the function under
// test. A derived fixture adds project nodes for the operations that write to the database.
class RecipeLookups : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        // The functions under test are called without a connection, so the fixture's own is made
        // the main one before any of them runs.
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
    // Three lines are alike and the fourth differs by 0.0000001 in quantity, so a wrong answer
    // shows whether the taken codes or the quantity was misjudged.
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (5431011, 543101, 543012, 2), "
         "(5431012, 543101, 543012, 2), (5431013, 543101, 543012, 2), (5431014, 543101, 543012, 2.0000001)");
    struct Caz
    {
        std::vector<const char *> luate;
        double cant;
        int64_t asteptat;
    };
    // luate lists the lines already matched. With the first two taken the third is answered. With
    // all three taken the answer is 0, although 5431014 is free, because 2 and 2.0000001 count as
    // different. A difference of 0.00000001, as in the last case, is refused as well.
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

TEST_F(RecipeLookups, TheReferencePriceIsTheObjectsOfTheWorkingMonth)
{
    // The price of 7.25 starts in January 2024 and that of 9 in June. The working month set below
    // is March, so the later row must not be taken yet.
    Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart, pretreferinta) VALUES (5430121, 543012, "
         "2024, 1, 7.25), (5430122, 543012, 2024, 6, 9)");
    conn->VS.AnLucru = 2024;
    conn->VS.LunaLucru = 3;
    const bool vechi = Qlv_TestViews;
    // The flag is raised just for the construction of the constants and put back at once, so the
    // look-ups below run under its former value.
    Qlv_TestViews = true;
    auto k = std::make_unique<TKConst>(nullptr, conn);
    Qlv_TestViews = vechi;
    TKConst *anterior = KConst;
    EXPECT_EQ(NProdCompDB::GetPretReferinta(543012), 0) << "no constants, no cache";
    KConst = k.get();
    EXPECT_DOUBLE_EQ(NProdCompDB::GetPretReferinta(543012), 7.25);
    EXPECT_EQ(NProdCompDB::GetPretReferinta(543099), 0) << "unknown object";
    // k is destroyed at the end of the test, so the global pointer must leave it before that.
    KConst = anterior;
}

TEST_F(RecipeLookups, AMissingRecipeLeavesTheCallersFigures)
{
    // The three starting values differ from one another and from the recipe's 4 and 12.5, so an
    // overwritten or swapped figure shows.
    double cant = 7, cantUM1 = 8, pret = 9;
    NProdCompDB::GetCantPretReteta(543199, cant, cantUM1, pret, TDateTime(), nullptr);
    EXPECT_EQ(std::vector<double>({cant, cantUM1, pret}), std::vector<double>({7, 8, 9}));
    NProdCompDB::GetCantPretReteta(543101, cant, cantUM1, pret, TDateTime(), nullptr);
    // cantUM1 is left out of the comparison because the stored recipe was given no value for it.
    EXPECT_EQ(std::vector<double>({cant, pret}), std::vector<double>({4, 12.5}));
}

TEST_F(RecipeLookups, TheInformationRecordValuesLabourAtTheMonthsTariffsAndTheDaysRate)
{
    Exec("INSERT INTO prodgest (codprodgest, codprodcomp, codgest, indexlocal) VALUES (5431021, 543101, 1, 1)");
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, valman) VALUES "
         "(5431031, 543101, 543012, 2, 1.25), (5431032, 543101, 543012, 1, 0.333)");
    // Months 24289 to 24300 are January to December 2024, so 33.33 is the tariff for March. The
    // row of 99 ends in 24288, December 2023, and taking it would triple the labour. The second
    // tariff begins in 24301, January 2025, so its operation adds nothing to VALMAN.
    Exec("INSERT INTO tarifeman (codtarif, denumire) VALUES (543201, 'T1'), (543202, 'T2')");
    // March 2024 is month 2024 x 12 + 3; the second tariff has no period over it
    Exec("INSERT INTO tarifeman1 (codtarif1, codtarif, tarif, alstart, alstop) VALUES "
         "(5432011, 543201, 33.33, 24289, 24300), (5432012, 543201, 99, 24250, 24288), "
         "(5432021, 543202, 50, 24301, 24310)");
    // an operation of 7 minutes for 3 pieces, one of 5 minutes with BPS 0 (undivided), one without period
    Exec("INSERT INTO prodman (codman, codprodcomp, codprodgest, codtarif, tu, bps, valoare) VALUES "
         "(5431041, 543101, 5431021, 543201, 7, 3, 1.11), (5431042, 543101, 5431021, 543201, 5, 0, 2.22), "
         "(5431043, 543101, 5431021, 543202, 9, 1, 3.33)");
    // The materials give 1.25 + 0.333 = 1.583, without multiplying by their quantities. The
    // operations give 33.33 x 7 / 60 / 3 = 1.2962 and 33.33 x 5 / 60 = 2.7775. The total of 5.6567
    // is rounded to 5.66.
    const String sumaSql =
        "SELECT round((SELECT sum(valman) FROM prodmat WHERE codprodcomp = 543101) + 33.33::numeric * 7 / 60 / 3 + "
        "33.33::numeric * 5 / 60, 2)";
    struct Caz
    {
        int64_t moneda;
        double curs;
    };
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (543301, 'EUR')");
    // The rate stands under 1 March, the date of the recipe, while the record is asked for 15
    // March, a day with no rate row of its own.
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (543301, 0, " +
         IntToStr(int64_t(EncodeDate(2024, 3, 1).Value())) + ", 4.9731)");
    // Currency 0 leaves the amounts as they are. With 543301 they are multiplied by the rate, so
    // the operations' 6.66 becomes 33.1208.
    for (const Caz &c : {Caz{0, 1}, Caz{543301, 4.9731}})
    {
        Exec("UPDATE prodcomp SET codmoneda = " + IntToStr(c.moneda) + " WHERE codprodcomp = 543101");
        TQlvDBSQLTable *t = nullptr;
        ASSERT_TRUE(NProdCompDB::GetInfoReteta(543101, t, "15.03.2024"));
        // The call creates the table and hands it over through t, so each round has to free its
        // own.
        std::unique_ptr<TQlvDBSQLTable> tine(t);
        const double asteptat = conn->ExecSQLScalar(sumaSql).AsFloat() * c.curs;
        // The expected sum is rounded to two decimals before the conversion, so the tolerance is
        // half a hundredth times the rate. At 4.9731 that is about 0.025.
        EXPECT_NEAR(t->FieldByName("VALMAN")->AsFloat(), asteptat, 0.005 * c.curs) << c.moneda;
        // TOTALMAN adds the stored values of all three operations, including the one whose tariff
        // has no period in March.
        EXPECT_NEAR(t->FieldByName("TOTALMAN")->AsFloat(), (1.11 + 2.22 + 3.33) * c.curs, 1e-9) << c.moneda;
        EXPECT_DOUBLE_EQ(t->FieldByName("CANT")->AsFloat(), 4);
    }
    TQlvDBSQLTable *lipsa = nullptr;
    EXPECT_FALSE(NProdCompDB::GetInfoReteta(543199, lipsa, "15.03.2024"));
    EXPECT_NE(lipsa, nullptr) << "the caller owns the record even when there is none";
    delete lipsa;
}

#include "production/data/NProiectDB.h"

namespace
{
// Adds a project over the common recipe for operations that write recipes and projects. Val reads
// the result back as text on the same connection.
class RecipeServerOps : public RecipeLookups
{
protected:
    String Val(const String &sql) { return Scalar(conn, sql); }
    void Noduri()
    {
        // a project of the table: the root on recipe 543101, a component with its own part, two material nodes of
        // one article (3 and 1) and a complex node
        Exec("INSERT INTO proiect (codproiect, activ) VALUES (543401, 1)");
        // The root has quantity 2, yet the summary expects 3 + 1 = 4 for article 543012. Node
        // quantities are therefore summed as they stand, not multiplied by their parents', and the
        // two nodes of kind 1 give no line.
        Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, codreteta) VALUES "
             "(5434011, 543401, 543011, 1, 0, 2, 543101), (5434012, 543401, 543012, 3, 5434011, 3, 0), "
             "(5434013, 543401, 543011, 1, 5434011, 1, 0), (5434014, 543401, 543012, 3, 5434013, 1, 0)");
    }
};
} // namespace

TEST_F(RecipeServerOps, ASummaryRecipeSumsTheProjectsMaterialsAndIsRefreshedInPlace)
{
    Noduri();
    const int64_t r = NProdCompDB::GenAndUpdateRetetaCentralizatoare(543401);
    ASSERT_GT(r, 0);
    EXPECT_EQ(NProdCompDB::GetRetetaCorespondenta(543401), r);
    EXPECT_EQ(Val("SELECT string_agg(codobiect || ':' || cant::float8, ',') FROM prodmat WHERE codprodcomp = " +
                  IntToStr(r)),
              "543012:4");
    // 5 + 1 = 6 in a single line. A refresh that added lines without removing the old ones would
    // show two entries or a larger sum.
    Exec("UPDATE proiectnod SET cant = 5 WHERE codproiectnod = 5434012");
    EXPECT_EQ(NProdCompDB::GenAndUpdateRetetaCentralizatoare(543401), r);
    EXPECT_EQ(Val("SELECT string_agg(codobiect || ':' || cant::float8, ',') FROM prodmat WHERE codprodcomp = " +
                  IntToStr(r)),
              "543012:6");
    EXPECT_EQ(NProdCompDB::GenAndUpdateRetetaCentralizatoare(543499), 0) << "a project without nodes";
}

TEST_F(RecipeServerOps, AProjectFromARecipeItsHiddenCopyAndItsDeletionWithTheRecipe)
{
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, tip, indexlocal) VALUES "
         "(5431051, 543101, 543012, 2, 3, 1), (5431052, 543101, 543012, 1, 3, 2)");
    const int64_t p = NProiectDB::GenPrjFromReteta(543101);
    ASSERT_GT(p, 0);
    // The project has three nodes, but its material nodes must not count as recipe nodes, or it
    // would not be simple.
    EXPECT_TRUE(NProiectDB::ProiectSimplu(p));
    EXPECT_EQ(NProiectDB::GetCodRetetaDinProiect(p), 543101);
    // The root has the path ".00" and each material line hangs below it under its own number, in
    // the order of indexlocal.
    EXPECT_EQ(Val("SELECT string_agg(indexparinte, ',' ORDER BY indexparinte) FROM proiectnod WHERE codproiect = " +
                  IntToStr(p)),
              ".00,.00.01,.00.02");
    const int64_t h = NProiectDB::GetCodPrjAscuns(p);
    ASSERT_GT(h, 0);
    EXPECT_NE(h, p);
    EXPECT_EQ(NProiectDB::GetCodPrjAscuns(p), h) << "made once";
    EXPECT_EQ(NProiectDB::GetCodPrjAscuns(h), h) << "a hidden project is its own";
    EXPECT_EQ(Val("SELECT count(*) FROM proiectnod WHERE codproiect = " + IntToStr(h)), "3");
    // Both ends of the link must lie in the copy. If the copied nodes still pointed to the root of
    // the first project, the count would be 0.
    EXPECT_EQ(Val("SELECT count(*) FROM proiectnod n JOIN proiectnod r ON r.codproiectnod = n.nodoriginal WHERE "
                  "n.codproiect = " +
                  IntToStr(h) + " AND r.codproiect = " + IntToStr(h)),
              "2")
        << "the copy's nodes hang on the copy's root";

    // The recipe must take along its materials, the project made from it and the hidden copy of
    // that project.
    NProdCompDB::StergeRetetaSiProiect(543101);
    EXPECT_EQ(Val("SELECT count(*) FROM prodcomp WHERE codprodcomp = 543101"), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM prodmat WHERE codprodcomp = 543101"), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM proiect WHERE codproiect IN (" + IntToStr(p) + ", " + IntToStr(h) + ")"),
              "0");
}

TEST_F(RecipeServerOps, AGenericProjectIsMadeOnceFromTheGenericObjectsRecipeElseTheVariantsOwn)
{
    // This is the one recipe with the generic mark. Recipe 543101 of object 543011 has none, so
    // the calls below that find a recipe can find only this one.
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, obs, cant, operat, anulat, generic) VALUES "
         "(543111, 543012, 'G', 1, 1, 0, 1)");
    // the generic object has no generic recipe: the variant's own is taken
    EXPECT_TRUE(NProiectDB::GenereazaProiectGeneric(543011, 543012));
    EXPECT_EQ(Val("SELECT count(*) FROM proiect p JOIN proiectnod n ON n.codproiect = p.codproiect WHERE p.generic = 1 "
                  "AND n.codreteta = 543111"),
              "1");
    EXPECT_FALSE(NProiectDB::GenereazaProiectGeneric(543011, 543012)) << "the recipe has its generic project";
    EXPECT_FALSE(NProiectDB::GenereazaProiectGeneric(543011, 543011)) << "no generic recipe at all";
}

TEST_F(RecipeServerOps, TheReferencePriceIsStoredAndAnswered)
{
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, pret) VALUES (5431061, 543101, 543012, 2, "
         "5.55555)");
    Exec("INSERT INTO prodman (codman, codprodcomp, valoare) VALUES (5431062, 543101, 0.4)");
    // 2 x 5.55555 for a lot of 4, plus the operations' 0.4
    EXPECT_DOUBLE_EQ(NProdCompDB::CalcAndGetPretRef(543101), 3.1778);
    // The answer also replaces the recipe's stored price, which was 12.5.
    EXPECT_DOUBLE_EQ(conn->ExecSQLScalar("SELECT pret FROM prodcomp WHERE codprodcomp = 543101").AsFloat(), 3.1778);
}

// An intervention is accidental only when marked so; one not marked, or unknown, is not.
TEST_F(RecipeLookups, OnlyAnInterventionMarkedSoIsAccidental)
{
    // The mark can be 1, 0 or NULL. The NULL row makes sure that a missing value is read as not
    // accidental.
    Exec("INSERT INTO ninterventiiauto (codinterventiiauto, denumire, accidentala) VALUES (543091, 'Avarie', 1), "
         "(543092, 'Revizie', 0), (543093, 'Schimb ulei', NULL)");
    EXPECT_TRUE(IsAccidentala(543091));
    EXPECT_FALSE(IsAccidentala(543092));
    EXPECT_FALSE(IsAccidentala(543093));
    EXPECT_FALSE(IsAccidentala(543099)) << "unknown";
}
