// Price rounding, the destination prices of a stock move, reception category texts, rental counts and interval
// prices, and the personal-code and operator checks: computations without the server (ro_RO settings).
#include "tools/Preturi.h"

#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(RoundPret, EveryCodeKeepsItsDecimalsAndTinyValuesVanish)
{
    struct Caz
    {
        double pret;
        int rot;
        double rezultat;
    } cazuri[] = {
        {1.23456789, 1, 1.234568},
        {1.23456789, 2, 1.23457},
        {1.23456789, 3, 1.2346},
        {1.23456789, 4, 1.235},
        {2.345, 5, 2.35},
        {-2.345, 5, -2.35},
        {1.25, 6, 1.3},
        {2.5, 7, 3},
        {-2.5, 7, -3},
        {1.23456789, 8, 1.2345679},
        {1.235, 0, 1.24},
        {1.235, 9, 1.24},
        {1.235, -3, 1.24},
        {5e-11, 1, 0},
        {5e-11, 7, 0},
        {-5e-11, 8, 0},
    };
    for (const Caz &c : cazuri)
        EXPECT_DOUBLE_EQ(RoundPret(c.pret, c.rot), c.rezultat) << c.pret << " code " << c.rot;
    EXPECT_DOUBLE_EQ(GetUnitar(19), 1.19);
    EXPECT_DOUBLE_EQ(GetUnitar(0), 1);
    EXPECT_DOUBLE_EQ(GetUnitar(-100), 0);
}

TEST(TextCategorieReceptie, PricesShowTheUnitAndMarkupsTheirBase)
{
    ASSERT_EQ(FormatSettings().DecimalSeparator, u',');
    EXPECT_EQ(TextCategorieReceptie(3, 20, "buc"), "120 % PU inregistrare");
    EXPECT_EQ(TextCategorieReceptie(4, 25.5, "buc"), "125,5 % PU achizitie");
    EXPECT_EQ(TextCategorieReceptie(5, -10, "buc"), "90 % PU Maximal");
    EXPECT_EQ(TextCategorieReceptie(11, 5, "buc"), "105 % ultimul PU achiz.in valuta");
    EXPECT_EQ(TextCategorieReceptie(9, 5, "buc"), "105 % ?");
    EXPECT_EQ(TextCategorieReceptie(1, 12, "buc"), "12 lei / buc");
    EXPECT_EQ(TextCategorieReceptie(2, 12.5, "kg"), "12,5 lei / kg");
    EXPECT_EQ(TextCategorieReceptie(6, 12, "buc"), "");
}

// A destination row with the columns the routines write, and the row's VAT flag.
class Destinatie : public ::testing::Test
{
protected:
    void SetUp() override { Fill(); }
    void Fill()
    {
        t.Close();
        t.FieldDefs().Clear();
        for (const char *c : {"PretAchiz", "Pret", "Adaos", "TVA", "Paritate", "PUMAximal", "AreTVANeex"})
            t.FieldDefs().Add(c, ftFloat);
        t.CreateDataSet();
        t.Append();
        for (const char *c : {"PretAchiz", "Pret", "Adaos", "TVA", "PUMAximal"})
            t.FieldByName(c)->SetAsFloat(-7);
        t.FieldByName("Paritate")->SetAsFloat(0);
        t.FieldByName("AreTVANeex")->SetAsFloat(1);
        t.Post();
    }
    TCalcPUDest Buf(int tipModif, int tipTVANeex, double pretDoc, double livrAchiz)
    {
        TCalcPUDest b;
        b.NIRStocTbl = &t;
        b.ProcTVA = 19;
        b.PretPeDocument = pretDoc;
        b.LIVR_PretAchiz = livrAchiz;
        b.LIVR_PretInreg = 150;
        b.LIVR_PUMaximal = 170;
        b.TipModifPret = tipModif;
        b.TipTVANeex = tipTVANeex;
        b.Rotunjire = 5;
        b.sPretAchizDest = "PretAchiz";
        b.sPretInregDest = "Pret";
        b.sAdaosDest = "Adaos";
        b.sTVANeex = "TVA";
        b.sParitateDest = "Paritate";
        b.sPretMaxDest = "PUMAximal";
        return b;
    }
    double V(const char *c) { return t.FieldByName(c)->AsFloat(); }
    TMemTable t{nullptr};
};

TEST_F(Destinatie, PriceChangeKindsWriteTheirPricesMarkupAndVatRate)
{
    struct Caz
    {
        const char *nume;
        int tipModif, tipTVA;
        double pretDoc, livrAchiz, pret, achiz, max, tva;
    } cazuri[] = {
        // 100 x 19/119 = 15.966...; 100 - V - 90 < 0: the purchase price follows the document
        {"kind 2 below the delivery", 2, 1, 100, 90, 100, 84.03, -7, 0.19},
        {"kind 2 above the delivery", 2, 1, 100, 80, 100, 80, -7, 0.19},
        {"kind 1 on the markup only", 1, 2, 100, 80, 100, 96.81, -7, 0.19},
        {"kind 0 keeps the delivery purchase", 0, 1, 100.004, 80, 100, 80, -7, 0.19},
        {"kind 3 copies the delivery", 3, 1, 95.555, 80, 150, 95.56, 170, 0.19},
        {"no non-exigible VAT", 1, 0, 100, 80, 100, 100, -7, 0},
        {"an unknown VAT kind takes none", 1, 7, 100, 80, 100, 100, -7, 0.19},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fill();
        DoCalcPUDest(Buf(c.tipModif, c.tipTVA, c.pretDoc, c.livrAchiz));
        EXPECT_EQ(t.State(), dsBrowse);
        EXPECT_DOUBLE_EQ(V("Pret"), c.pret);
        EXPECT_DOUBLE_EQ(V("PretAchiz"), c.achiz);
        EXPECT_DOUBLE_EQ(V("PUMAximal"), c.max);
        EXPECT_NEAR(V("Adaos"), c.pret - c.achiz, 1e-9);
        EXPECT_DOUBLE_EQ(V("TVA"), c.tva);
    }
}

TEST_F(Destinatie, WithoutMarkupOnlyKindOneWritesPrices)
{
    for (int kind : {0, 2, 3, 4})
    {
        SCOPED_TRACE(kind);
        TCalcPUDest b = Buf(kind, 1, 100, 80);
        b.PretFaraAdaos = true;
        DoCalcPUDest(b);
        EXPECT_DOUBLE_EQ(V("Pret"), -7);
        EXPECT_DOUBLE_EQ(V("PretAchiz"), -7);
        EXPECT_DOUBLE_EQ(V("Adaos"), 0);
        EXPECT_DOUBLE_EQ(V("TVA"), 0.19);
    }
    TCalcPUDest b = Buf(1, 1, 12.3456, 80);
    b.PretFaraAdaos = true;
    DoCalcPUDest(b);
    EXPECT_DOUBLE_EQ(V("Pret"), 12.35);
    EXPECT_DOUBLE_EQ(V("PretAchiz"), 12.35);
}

TEST(DestinatieFaraIndicator, ARowWithoutTheVatFlagGetsNoRate)
{
    TMemTable t(nullptr);
    for (const char *c : {"PretAchiz", "Pret", "Adaos", "TVA", "Paritate", "PUMAximal"})
        t.FieldDefs().Add(c, ftFloat);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("Paritate")->SetAsFloat(2);
    t.Post();
    TCalcPUDest b;
    b.NIRStocTbl = &t;
    b.ProcTVA = 19;
    b.PretPeDocument = 100;
    b.LIVR_PretAchiz = 60;
    b.TipModifPret = 0;
    b.TipTVANeex = 1;
    b.Rotunjire = 5;
    b.sPretAchizDest = "PretAchiz";
    b.sPretInregDest = "Pret";
    b.sAdaosDest = "Adaos";
    b.sTVANeex = "TVA";
    b.sParitateDest = "Paritate";
    b.sPretMaxDest = "PUMAximal";
    DoCalcPUDest(b);
    EXPECT_DOUBLE_EQ(t.FieldByName("TVA")->AsFloat(), 0);
    // into another fixed-asset account nothing is depreciated: the delivery's purchase price, markup by parity
    DoCalcPUDestMF_Marfa(b, true);
    EXPECT_DOUBLE_EQ(t.FieldByName("Pret")->AsFloat(), 100);
    EXPECT_DOUBLE_EQ(t.FieldByName("PretAchiz")->AsFloat(), 60);
    EXPECT_DOUBLE_EQ(t.FieldByName("Adaos")->AsFloat(), 2 * (100.0 / 2 - 60));
}

TEST(Rac, GraceHoursAndIntervalPrices)
{
    struct Zi
    {
        double zile, ore;
        int64_t n;
    } zile[] = {{2 + 2.0 / 24, 3, 2}, {2 + 4.0 / 24, 3, 3}, {2 + 3.0 / 24, 3, 2}, {2 + 1.0 / 24, 0, 3}, {2, 0, 2}};
    for (const Zi &z : zile)
        EXPECT_EQ(ZileRac(z.zile, z.ore), z.n) << z.zile << " days, grace " << z.ore;

    const double I[6] = {1, 3, 7, 0, 0, 0}, P[6] = {100, 90, 80, 70, 60, 50};
    struct Treapta
    {
        int64_t n;
        double p;
    } trepte[] = {{1, 100}, {2, 100}, {3, 90}, {5, 90}, {7, 80}, {10, 80}, {0, 100}};
    for (const Treapta &t : trepte)
        EXPECT_DOUBLE_EQ(PretIntervalRac(t.n, I, P, false), t.p) << "N " << t.n;
    const double toate[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_DOUBLE_EQ(PretIntervalRac(9, toate, P, false), 50);

    const double IL[6] = {1, 20, 0, 0, 0, 0}, PL[6] = {100, 70, 0, 0, 0, 0};
    EXPECT_DOUBLE_EQ(PretIntervalRac(11, IL, PL, true), 90.3);
    EXPECT_DOUBLE_EQ(PretIntervalRac(1, IL, PL, true), 100);
    EXPECT_DOUBLE_EQ(PretIntervalRac(21, IL, PL, true), 70);
}

TEST(DecodeCNP, CenturyDigitAndShortCodes)
{
    struct Caz
    {
        const char *cnp;
        uint16_t an, luna, zi;
    } cazuri[] = {{"1850315123456", 1985, 3, 15},
                  {"5040229123456", 2004, 2, 29},
                  {"3901231123456", 1890, 12, 31},
                  {"7850315123456", 85, 3, 15},
                  {"18503", 0, 0, 0},
                  {"185031", 1985, 3, 1},
                  {"1x50315", 1900, 3, 15}};
    for (const Caz &c : cazuri)
    {
        uint16_t a = 9, l = 9, z = 9;
        DecodeCNP(c.cnp, a, l, z);
        EXPECT_EQ(a, c.an) << c.cnp;
        EXPECT_EQ(l, c.luna) << c.cnp;
        EXPECT_EQ(z, c.zi) << c.cnp;
    }
}

TEST(MiciVerificari, BlindTextAndComparisonOperators)
{
    EXPECT_EQ(MakeBlind(""), "");
    EXPECT_EQ(MakeBlind("125,50"), "******");
    for (const char *o : {"=", "<", ">", "<>", "<=", ">="})
        EXPECT_TRUE(OperatorCompValid(o)) << o;
    for (const char *o : {"", " =", "=<", "==", "!="})
        EXPECT_FALSE(OperatorCompValid(o)) << o;
}
} // namespace
