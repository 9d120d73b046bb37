// The selling-price resolver and its chooser, the reception chooser, markup bands, rental tariffs, typed
// arithmetic and the date type-ahead over the sandbox; pick lists answered through the headless driver.
#include "tools/Preturi.h"

#include "DocTestsFixture.h"

#include "framework/controls/QlvListDlg.h"

#include "platform/vcl/Grids.h"
#include "platform/vcl/Mask.h"

#include <gtest/gtest.h>

#include <memory>

using namespace doctests;

namespace
{
class Preturi : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Exec("SELECT pkg_globals_setsubunitate(1)");
        Exec("INSERT INTO nmonede (codmoneda, simbol) SELECT 7301, 'EUR' WHERE NOT EXISTS "
             "(SELECT 1 FROM nmonede WHERE codmoneda = 7301)");
        Exec("INSERT INTO nmonede (codmoneda, simbol) SELECT 7302, 'USD' WHERE NOT EXISTS "
             "(SELECT 1 FROM nmonede WHERE codmoneda = 7302)");
        Exec("INSERT INTO nart (codarticol, den_articol, codintern, codum, codtva, codtaxa, casademarcat, tipart) "
             "VALUES (7301, 'Pret test', 'T7301', 1, 2, 1, 0, 0)");
        // lei prices keep 2 decimals, currency prices 4
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, rotunjire, rotvaluta) VALUES "
             "(7301, 7301, 'Pret test', 5, 3)");
        for (int tip = 1; tip <= 11; ++tip)
            Exec(QString("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (%1, 'Cat %2', %2)")
                     .arg(7300 + tip)
                     .arg(tip));
        Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (7312, 'Cat bax', 1), (7313, 'Cat EUR', 1), "
             "(7314, 'Cat USD', 2)");
        struct Rand
        {
            int cat;
            double lei;
            const char *subunit;
            int implicit;
        } randuri[] = {{7301, 119, "2", 0}, {7302, 100.555, "2", 1}, {7303, 20, "2", 0}, {7304, 25, "2", 0},
                       {7305, -10, "2", 1}, {7306, 0, "2", 0},       {7307, 0, "2", 0},  {7308, 5, "2", 0},
                       {7309, 5, "2", 0},   {7310, 10, "2", 0},      {7311, 10, "2", 0}, {7312, 100, "NULL", 0}};
        int i = 0;
        for (const Rand &r : randuri)
            Exec(QString("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, subunitatea, implicit, indexlocal) "
                         "VALUES (%1, 7301, %2, %3, %4, %5, %6)")
                     .arg(73000 + r.cat)
                     .arg(r.cat)
                     .arg(r.lei)
                     .arg(r.subunit)
                     .arg(r.implicit)
                     .arg(++i));
        // the session subunit 1 never reads its own rows: this one must stay unseen
        Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, subunitatea, indexlocal) VALUES "
             "(79301, 7301, 7301, 999, 1, 0)");
        Exec(
            "INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, valuta, moneda, subunitatea, indexlocal) VALUES "
            "(77313, 7301, 7313, 0, 50, 7301, 2, 20), (77314, 7301, 7314, 0, 40, 7302, 2, 21)");
        // the package unit "bax 6 buc" has its own price in the category without subunit
        Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec) VALUES (7301, 7301, 4)");
        Exec("INSERT INTO pretmamb (codpretmamb, codobiect, codcatpret, codpretm, codamb, lei) VALUES "
             "(7301, 7301, 7312, 80312, 7301, 600)");
    }

    void Resolver(TPretVanzare &p, int64_t &evenimente)
    {
        p.CodObiect = 7301;
        p.ProcTVA = 0.19;
        p.Paritate = 2;
        p.OnGetPretInreg = [&](TObject *s) { ++evenimente, static_cast<TPretVanzare *>(s)->PretInreg = 10; };
        p.OnGetPretAchiz = [&](TObject *s) { ++evenimente, static_cast<TPretVanzare *>(s)->PretAchiz = 8; };
        p.OnGetPretMaximal = [&](TObject *s) { ++evenimente, static_cast<TPretVanzare *>(s)->PretMaximal = 119; };
        p.OnGetPretInregProcStoc = [&](TObject *s)
        { ++evenimente, static_cast<TPretVanzare *>(s)->PretInregProcStoc = 5; };
        p.OnGetPretAchizProcStoc = [&](TObject *s)
        { ++evenimente, static_cast<TPretVanzare *>(s)->PretAchizProcStoc = 4; };
    }

    // Answers the next pick list: its items, the preselected row and the visible count are kept; Enter picks
    // the preselected row, or Escape cancels.
    struct Lista
    {
        std::vector<String> items;
        int rand = -1, vizibile = 0;
        String caption;
    };
    void Raspunde(Lista &l, bool alege = true, int rand = -1)
    {
        h.ExpectModal(
            [&l, alege, rand, this](TCustomForm &m)
            {
                auto &f = dynamic_cast<TQlvListDialogFrm &>(m);
                h.ProcessMessages();
                for (int i = 0; i < f.Dlg->Count(); ++i)
                    l.items.push_back(f.Dlg->GetItem(i)->Display);
                l.rand = f.Grid->Row();
                l.vizibile = f.Dlg->VisibleItems();
                l.caption = f.Dlg->Caption();
                if (rand >= 0)
                    f.Grid->SetRow(rand);
                h.Key(f.Grid, alege ? VK_RETURN : VK_ESCAPE);
            });
    }
};

TEST_F(Preturi, EveryCategoryKindPricesItsRowForLeiAndCurrencyDocuments)
{
    struct Caz
    {
        const char *nume;
        int cat;
        int64_t moneda;
        int tipDoc;
        double pret;
        int evenimente;
    } cazuri[] = {
        // 2 x 119 / 1.19, the lei rounding code (2 decimals)
        {"kind 1 without VAT", 7301, 0, 1, 200, 0},
        {"kind 1 on a VAT document", 7301, 0, 16, 238, 0},
        {"kind 2 rounds the stored value first", 7302, 0, 1, 201.12, 0},
        {"kind 2 on a VAT document", 7302, 0, 21, 239.33, 0},
        {"kind 3 on the registration price", 7303, 0, 1, 24, 1},
        {"kind 3 in lei on a currency document", 7303, 7301, 1, 24, 1},
        {"kind 4 on the purchase price", 7304, 0, 1, 20, 1},
        {"kind 4 with VAT", 7304, 0, 16, 23.8, 1},
        {"kind 4 in lei on a currency document", 7304, 7301, 1, 20, 1},
        {"kind 5 below the maximal price", 7305, 0, 1, 180, 1},
        {"kind 6 stock registration price", 7306, 0, 1, 10, 1},
        {"kind 7 stock purchase price", 7307, 0, 1, 8, 1},
        {"kind 8 asks and gives 0", 7308, 0, 1, 0, 1},
        {"kind 9 asks and gives 0", 7309, 0, 1, 0, 1},
        // nothing received yet: the purchase price of the form, 2 x 8 x 1.1
        {"kind 10 falls back to the form's purchase price", 7310, 0, 1, 17.6, 1},
        // 2 x 50 / 1.19 = 84.03361..., the currency rounding code (4 decimals)
        {"a currency row in its currency", 7313, 7301, 1, 84.0336, 0},
        {"a row in another currency gives 0", 7313, 7302, 1, 0, 0},
        {"no row in the category", 7314, 0, 1, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        TPretVanzare p;
        int64_t evenimente = 0;
        Resolver(p, evenimente);
        p.CatPret = c.cat;
        p.Moneda = c.moneda;
        EXPECT_DOUBLE_EQ(p.GetPretVanzare(c.tipDoc), c.pret);
        EXPECT_EQ(evenimente, c.evenimente);
    }
}

TEST_F(Preturi, ASecondaryUnitRowWinsWithoutParityAndSubunitOneReadsTwo)
{
    TPretVanzare p;
    int64_t evenimente = 0;
    Resolver(p, evenimente);
    p.CatPret = 7312;
    EXPECT_DOUBLE_EQ(p.GetPretVanzare(1), 168.07) << "main row: 2 x 100 / 1.19";
    p.SetUmSec(4);
    EXPECT_FALSE(p.EsteUMPrincipala());
    EXPECT_EQ(p.DenUMSec(), "bax 6 buc");
    EXPECT_EQ(p.DenUMPrincipala(), "bucata");
    // the package row has no subunit and is still found; its price is per package
    EXPECT_DOUBLE_EQ(p.GetPretVanzare(1), 504.2);
    EXPECT_DOUBLE_EQ(p.GetPretVanzare(16), 600);

    TMemTable lista(nullptr);
    p.GetListaCatPreturi(lista);
    EXPECT_EQ(lista.RecordCount(), 14);
    EXPECT_TRUE(lista.Locate("CODCATPRET", Variant(7301.0)));
    EXPECT_DOUBLE_EQ(lista.FieldByName("LEI")->AsFloat(), 119) << "the subunit 1 row is not read";
}

TEST_F(Preturi, TheDefaultCategoryComesFromThePartnerOrAsksTheUser)
{
    Exec("UPDATE npart SET codcatpret = 7303 WHERE codpart = 1");
    Exec("UPDATE npart SET codcatpret = 7399 WHERE codpart = 2");
    TPretVanzare p;
    p.CodObiect = 7301;
    bool manual = true;
    p.CodPart = 1;
    EXPECT_EQ(p.GetCatPretVanzare(manual), 7303);
    EXPECT_FALSE(manual);
    p.CodPart = 2; // a category without a price for the object: the last one marked implicit, chosen by hand
    EXPECT_EQ(p.GetCatPretVanzare(manual), 7305);
    EXPECT_TRUE(manual);
    Exec("UPDATE nsubunit SET codcatpret = 7304 WHERE codsubunit = 3");
    p.CodSubunit = 3;
    EXPECT_EQ(p.GetCatPretVanzareSubunit(manual), 7304);
    EXPECT_FALSE(manual);
}

TEST_F(Preturi, TheChooserShowsTenAtATimeAndPreselectsTheLastImplicit)
{
    TPretVanzare p;
    p.CodObiect = 7301;
    p.SetUmSec(1);
    Lista l;
    Raspunde(l);
    EXPECT_EQ(p.SelecteazaCatPret(nullptr, ""), 7305);
    ASSERT_EQ(l.items.size(), 14u);
    EXPECT_EQ(l.vizibile, 10);
    EXPECT_EQ(l.caption, "Alege o categorie pret");
    EXPECT_EQ(l.rand, 4);
    EXPECT_EQ(l.items[0], "Cat 1............  119 lei/buc");
    EXPECT_EQ(l.items[2], "Cat 3............  120 % PU inregistrare");
    EXPECT_EQ(l.items[4], "Cat 5............  90 % PU Maximal");
    EXPECT_EQ(l.items[8], "Cat 9............  105 % ?");

    // a currency document: its own currency's prices and the markups over lei
    p.Moneda = 7301;
    p.SetUmSec(4);
    Lista e;
    Raspunde(e, false);
    EXPECT_EQ(p.SelecteazaCatPret(nullptr, "Pret test"), 0);
    EXPECT_EQ(e.caption, "Pret test");
    EXPECT_EQ(e.vizibile, 4);
    EXPECT_EQ(e.items,
              (std::vector<String>{"Cat 3............  120 % PU inregistrare", "Cat 4............  125 % PU achizitie",
                                   "Cat EUR............  50 EUR/bucata"}));
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(Preturi, TheReceptionChooserPrefersTheUnitsCategoryAndHidesStockKinds)
{
    Exec("UPDATE ngest SET codcatpret = 7303 WHERE codgest = 1");
    int tip = 0;
    double lei = 0;
    Lista l;
    Raspunde(l);
    EXPECT_TRUE(SelecteazaTipPretLaReceptie("Pret test", 7301, 1, nullptr, tip, lei, false));
    EXPECT_EQ(tip, 3);
    EXPECT_DOUBLE_EQ(lei, 20);
    EXPECT_EQ(l.caption, "Pret test");
    ASSERT_EQ(l.items.size(), 8u) << "kinds 1 to 5; 6 and 7 only for internal moves";
    EXPECT_EQ(l.rand, 2);
    EXPECT_EQ(l.items[0], "Cat 1............  119 lei / bucata");
    EXPECT_EQ(l.items[2], "Cat 3............  120 % PU inregistrare");

    Lista interne;
    Raspunde(interne, true, 6);
    EXPECT_TRUE(SelecteazaTipPretLaReceptie("", 7301, 2, nullptr, tip, lei, true));
    EXPECT_EQ(interne.items.size(), 10u);
    EXPECT_EQ(interne.caption, "Alege pretul");
    EXPECT_EQ(interne.rand, 4) << "without a unit category the last row marked implicit";
    EXPECT_EQ(tip, 7);

    Lista renunta;
    Raspunde(renunta, false);
    EXPECT_FALSE(SelecteazaTipPretLaReceptie("", 7301, 2, nullptr, tip, lei, false));
    EXPECT_EQ(tip, -1);
    EXPECT_TRUE(SelecteazaTipPretLaReceptie("", 7399, 2, nullptr, tip, lei, false)) << "no price: nothing to choose";
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(Preturi, MarkupBandsAndReceptionPricesComeFromTheServer)
{
    Exec("INSERT INTO adaosm (codadaosm, datastart, pretmin, pretmax, cotaadaos) VALUES "
         "(1, DATE '2024-01-01', 0, 100, 30), (2, DATE '2024-01-01', 100, NULL, 20), (3, DATE '2024-06-01', 0, NULL, "
         "5)");
    double cota = -1;
    EXPECT_TRUE(GetIncadrareAdaosM("15.03.2024", 150, cota));
    EXPECT_DOUBLE_EQ(cota, 20);
    EXPECT_TRUE(GetIncadrareAdaosM("15.03.2024", 99.5, cota));
    EXPECT_DOUBLE_EQ(cota, 30);
    EXPECT_FALSE(GetIncadrareAdaosM("15.03.2023", 99.5, cota));
    EXPECT_DOUBLE_EQ(cota, 0);
    // a markup of 25 % on a purchase price of 8 in a currency of parity 2: 16 x 1.25
    EXPECT_DOUBLE_EQ(CalculeazaPretReceptie(7301, 4, 25, 8, 19, 2, false, true, 0, 0, 0), 20);
    Exec("UPDATE ngest SET codcatpret = 7303 WHERE codgest = 1");
    EXPECT_DOUBLE_EQ(GetPretReceptieFromPretM(7301, 1, 8, 19, 1, true, true, 0, 0, 10.005), 12.01);
}

TEST_F(Preturi, ArithmeticIsEvaluatedByTheServerAndNothingElse)
{
    struct Caz
    {
        const char *expr;
        bool ok;
        double valoare;
    } cazuri[] = {
        {"2--3", true, 5},          {"2*(3+4)/7", true, 2},     {"-2.5*2", true, -5}, {"2,5 + 1", true, 3.5},
        {"1/0", false, -1},         {"(1+2", false, -1},        {"1+", false, -1},    {"", false, -1},
        {"1; select 1", false, -1}, {"pg_sleep(1)", false, -1}, {"2 3", false, -1},
    };
    for (const Caz &c : cazuri)
    {
        double v = 0;
        EXPECT_EQ(EvalMathExpr(c.expr, v), c.ok) << c.expr;
        EXPECT_DOUBLE_EQ(v, c.valoare) << c.expr;
    }
}

TEST_F(Preturi, AListNameIsTakenOnlyInItsOwnSet)
{
    Superuser("UPDATE qlvadmin.lists SET name = NULL");
    Superuser("INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name) VALUES "
              "(7301, 0, 7301, 'Vanzari', 'Vanzari'), (7302, 0, 7302, 'Stocuri', 'Stocuri')");
    const int64_t vechi = g_SetDefID;
    g_SetDefID = 7301;
    EXPECT_TRUE(DenumireDuplicat("  Vanzari "));
    EXPECT_FALSE(DenumireDuplicat("Stocuri")) << "another set";
    EXPECT_FALSE(DenumireDuplicat("Vanzari' OR '1'='1"));
    g_SetDefID = vechi;
}

TEST_F(Preturi, OnlyOneUnitFixedAssetsOfTheWorkingMonthAreDepreciated)
{
    Exec("INSERT INTO mifix (codmifix, nrinventar) VALUES (7301, 'MF7301')");
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, cantnir) VALUES (7301, 7301, 1), (7302, 7301, 3)");
    Exec("INSERT INTO nirser (codnirser, codnirstoc, cantnir) VALUES (7303, 7302, 1)");
    Exec("INSERT INTO mifix1 (codmifix1, codmifix, codnirstoc, codnirser, amo, anstart, lunastart) VALUES "
         "(1, 7301, 7301, NULL, 120, 2024, 1), (2, 7301, 7301, NULL, 999, 2023, 12), "
         "(3, 7301, 7302, NULL, 50, 2024, 1), (4, 7301, 7302, 7303, 30, 2024, 1)");
    EXPECT_DOUBLE_EQ(GetAmortizarecu_Nir1MF1(7301, 0), 120);
    EXPECT_DOUBLE_EQ(GetAmortizarecu_Nir1MF1(7302, 0), 0) << "three units, no serial";
    EXPECT_DOUBLE_EQ(GetAmortizarecu_Nir1MF1(7302, 7303), 30) << "one serial of one unit";
}

TEST_F(Preturi, APriceChangeWithoutMarkupAddsTheArticlesTaxByParity)
{
    Exec("UPDATE ntaxe SET valoare = 0.5 WHERE codtaxa = 1");
    TMemTable t(nullptr);
    for (const char *c : {"PretAchiz", "Pret", "Adaos", "TVA", "Paritate", "PUMAximal", "CodObiect"})
        t.FieldDefs().Add(c, ftFloat);
    t.CreateDataSet();
    t.AppendRecord({0, 0, 0, 0, 2, 0, 7301});
    TCalcPUDest b;
    b.NIRStocTbl = &t;
    b.PretFaraAdaos = true;
    b.TipModifPret = 5;
    b.LIVR_PretAchiz = 10;
    b.Rotunjire = 5;
    b.sPretAchizDest = "PretAchiz";
    b.sPretInregDest = "Pret";
    b.sAdaosDest = "Adaos";
    b.sTVANeex = "TVA";
    b.sParitateDest = "Paritate";
    b.sPretMaxDest = "PUMAximal";
    DoCalcPUDest(b);
    EXPECT_DOUBLE_EQ(t.FieldByName("PretAchiz")->AsFloat(), 11);
    EXPECT_DOUBLE_EQ(t.FieldByName("Pret")->AsFloat(), 11);
    EXPECT_DOUBLE_EQ(t.FieldByName("Adaos")->AsFloat(), 0);
}

TEST_F(Preturi, RentalTariffsByRankGraceAndSubscription)
{
    Exec("INSERT INTO nechiv (codgrupa, codobiect) VALUES (73, 7301)");
    Exec("INSERT INTO rac_p (codrac_p, i1, i2, i3, i4, i5, i6, liniar, obs, tip, moneda) VALUES "
         "(1, 1, 3, 7, 0, 0, 0, 0, 'Zile', 0, 0), (2, 1, 20, 0, 0, 0, 0, 1, 'Liniar', 0, 0), "
         "(3, 1, 3, 7, 0, 0, 0, 0, 'Abonament', 0, 0)");
    Exec("INSERT INTO rac_p0 (codrac_p0, codrac_p, datastart) VALUES (1, 1, '2024-01-01'), (2, 1, '2024-03-01'), "
         "(3, 2, '2024-01-01'), (4, 3, '2024-01-01')");
    Exec("INSERT INTO rac_p1 (codrac_p0, codgrupa, p1, p2, p3, p4, p5, p6, fix, garantie) VALUES "
         "(1, 73, 100, 90, 80, 0, 0, 0, 10, 500), (2, 73, 200, 190, 180, 0, 0, 0, 10, 500), "
         "(3, 73, 100, 70, 0, 0, 0, 0, 0, 300), (4, 73, 50, 40, 30, 0, 0, 0, 0, 0)");
    // a general offer with two categories, the partner's offer with one, and a subscription offer
    Exec("INSERT INTO rac_catp (codrac_catp, obs, abonament, codpartener, codsediu, datastart, datastop) VALUES "
         "(1, 'General', 0, 0, 0, '2024-01-01', '2024-12-31'), (2, 'Client', 0, 1, 0, '2024-01-01', '2024-12-31'), "
         "(3, 'Abonati', 1, 0, 0, '2024-01-01', '2024-12-31')");
    Exec("INSERT INTO rac_catp1 (codrac_catp, codrac_p) VALUES (1, 1), (1, 2), (2, 1), (3, 3)");
    Exec("INSERT INTO rac_catp2 (codrac_catp, codgest, codsubunitate) VALUES (1, 0, 0), (2, 0, 0), (3, 0, 0)");
    const double start = EncodeDate(2024, 2, 10).Value(), pret = EncodeDate(2024, 2, 10).Value();
    double zile = 5, cantUM1 = 0, pretUM1 = 0, garantie = 0;
    String obs;
    // the partner's own offer ranks first: 5 days in limits 1, 3, 7 take the second price
    EXPECT_DOUBLE_EQ(
        GetPretRac(1, 7301, 1, 0, 0, start, pret, nullptr, false, 1, 2, zile, false, cantUM1, pretUM1, garantie, obs),
        90 + 10);
    EXPECT_DOUBLE_EQ(zile, 5);
    EXPECT_DOUBLE_EQ(pretUM1, 90);
    EXPECT_DOUBLE_EQ(cantUM1, 5);
    EXPECT_DOUBLE_EQ(garantie, 500);
    EXPECT_EQ(obs, "Zile din Client");
    // the version in force at the price date
    zile = 5;
    EXPECT_DOUBLE_EQ(GetPretRac(1, 7301, 1, 0, 0, start, EncodeDate(2024, 3, 5).Value(), nullptr, false, 1, 2, zile,
                                false, cantUM1, pretUM1, garantie, obs),
                     190 + 10);
    // subscriptions see only the subscription offer
    zile = 10;
    EXPECT_DOUBLE_EQ(
        GetPretRac(1, 7301, 3, 0, 0, start, pret, nullptr, true, 1, 2, zile, false, cantUM1, pretUM1, garantie, obs),
        30);
    // another partner: the general offer's two categories tie; the list picks the linear one, cancel gives 0
    Holder();
    Constant(7301, "BonusPartener", "3");
    TForm *anchor = NewForm<TForm>(nullptr);
    std::unique_ptr<TForm> f(anchor);
    Lista l;
    Raspunde(l, true, 1);
    zile = 11 + 2.0 / 24;
    EXPECT_DOUBLE_EQ(
        GetPretRac(1, 7301, 3, 0, 0, start, pret, anchor, false, 1, 2, zile, false, cantUM1, pretUM1, garantie, obs),
        90.3);
    EXPECT_DOUBLE_EQ(zile, 11) << "two hours within the three of grace";
    EXPECT_DOUBLE_EQ(garantie, 300);
    ASSERT_EQ(l.items.size(), 2u);
    EXPECT_TRUE(l.items[0].startsWith("General nr: 1-"));
    Lista r;
    Raspunde(r, false);
    zile = 2 + 4.0 / 24;
    EXPECT_DOUBLE_EQ(
        GetPretRac(1, 7301, 3, 0, 0, start, pret, anchor, false, 1, 2, zile, false, cantUM1, pretUM1, garantie, obs),
        0);
    EXPECT_DOUBLE_EQ(zile, 3);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

} // namespace

namespace
{
class Oferte : public Preturi
{
protected:
    void SetUp() override
    {
        Preturi::SetUp();
        Holder();
        Exec("INSERT INTO nmonede (codmoneda, simbol) SELECT 0, 'LEI' WHERE NOT EXISTS "
             "(SELECT 1 FROM nmonede WHERE codmoneda = 0)");
        Exec("UPDATE nart SET clasa = 73 WHERE codarticol = 7301");
        Exec("INSERT INTO oferta (codoferta, tipdoc, ofertat, moneda, datastart, dataend, operat, anulat, partener, "
             "codlocatie, codclasep, nrdoc) VALUES "
             "(7301, 50, 1, 0, '2024-01-01', '2024-12-31', 1, 0, 0, 0, 0, 'G1'), "
             "(7302, 50, 1, 0, '2024-01-01', '2024-12-31', 1, 0, 1, 0, 0, 'P1'), "
             "(7303, 50, 1, 7301, '2024-01-01', '2024-12-31', 1, 0, 0, 0, 0, 'E1'), "
             "(7304, 50, 1, 0, '2024-01-01', '2024-12-31', 1, 1, 0, 0, 0, 'ANULATA')");
        Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, cantmin, procdiscount, procadaos) VALUES "
             "(1, 7301, 7301, 10, 0, 0, 0), (2, 7301, 7301, 9, 10, 5, 0), (3, 7302, 7301, 8.5, 10, 7, 3), "
             "(4, 7303, 7301, 2, 0, 0, 0), (5, 7304, 7301, 1, 0, 0, 0)");
        // the partner's contract by article class, and a frame contract with a derived contract
        Exec("INSERT INTO contract (codcontract, tipdoc, activ, nrdoc, datastart, datastop, partener, codlocatie, "
             "moneda, codgeneric) VALUES (7301, 27, 3, 11, '2024-01-01', '2024-12-31', 1, 0, 0, 0), "
             "(7302, 27, 1, 12, '2024-01-01', '2024-12-31', 0, 0, 0, 0), "
             "(7303, 27, 3, 13, '2024-01-01', '2024-12-31', 2, 0, 0, 7302)");
        Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, codclasa, pret, sumafixa, addim, procdisc) "
             "VALUES (71, 7301, NULL, 73, 9.5, 0.5, 2, 1), (72, 7302, 7301, 0, 7, 0, 0, 0), "
             "(73, 7303, 7301, 0, 6.5, 0, 0, 0)");
        Exec("UPDATE npart SET codcontractcadru = 7302 WHERE codpart = 2");
        anchor.reset(NewForm<TForm>(nullptr));
    }
    double Pret(double cant, int64_t part, TWinControl *ctl, RecOferta *rec = nullptr, int64_t moneda = 0)
    {
        procDisc = adDim = -1;
        obs = "x";
        return GetPretDinOferte(cant, 7301, part, 0, moneda, EncodeDate(2024, 2, 10).Value(), ctl, 50, procDisc, adDim,
                                obs, -1, rec);
    }
    std::unique_ptr<TForm> anchor;
    double procDisc = 0, adDim = 0;
    String obs;
};

TEST_F(Oferte, TheListShowsReachedOffersAndContractsAndPreselectsTheLastReached)
{
    Lista l;
    Raspunde(l);
    RecOferta rec;
    EXPECT_DOUBLE_EQ(Pret(12, 1, anchor.get(), &rec), 8.5);
    ASSERT_EQ(l.items.size(), 4u);
    EXPECT_EQ(l.caption, "Alege pretul din oferte/contracte");
    EXPECT_EQ(l.items[0], "Pret 9,00\\bucata LEI Contr.11/(01.01.2024 - 31.12.2024)")
        << "a class line, less its fixed sum";
    EXPECT_EQ(l.items[1], "Pret 10,00\\bucata LEI Of.STANDARD G1/(01.01.2024 - 31.12.2024) Cant.min: 0,00");
    EXPECT_EQ(l.items[3], "Pret 8,50\\bucata LEI Of.P1/(01.01.2024 - 31.12.2024) Cant.min: 10,00");
    EXPECT_EQ(l.rand, 3);
    EXPECT_DOUBLE_EQ(procDisc, 7);
    EXPECT_DOUBLE_EQ(adDim, 3);
    EXPECT_EQ(obs, "");
    EXPECT_EQ(rec.CodLinie, 3);
    EXPECT_EQ(anchor->Tag(), 3);

    // below every minimum only the general line without one and the contract stay; the contract back negative
    Lista mic;
    Raspunde(mic, true, 0);
    EXPECT_DOUBLE_EQ(Pret(5, 1, anchor.get(), &rec), 9);
    EXPECT_EQ(mic.items.size(), 2u);
    EXPECT_EQ(rec.CodLinie, -71);
    EXPECT_EQ(anchor->Tag(), -71);
    EXPECT_DOUBLE_EQ(procDisc, 1);

    Lista renunta;
    Raspunde(renunta, false);
    EXPECT_DOUBLE_EQ(Pret(5, 1, anchor.get()), 0);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(Oferte, WithoutAControlTheLastReachedLineIsTaken)
{
    EXPECT_DOUBLE_EQ(Pret(12, 1, nullptr), 8.5);
    EXPECT_DOUBLE_EQ(procDisc, 7);
    EXPECT_DOUBLE_EQ(Pret(5, 1, nullptr), 10) << "the general offer without minimum, after the contract";
    EXPECT_DOUBLE_EQ(Pret(12, 0, nullptr), 0) << "no partner";
    // the frame contract is hidden only when the firm says so and a derived contract lists the object
    EXPECT_DOUBLE_EQ(Pret(0.5, 2, nullptr), 10);
    Lista cadru;
    Raspunde(cadru);
    Pret(0.5, 2, anchor.get());
    EXPECT_EQ(cadru.items.size(), 3u) << "the frame contract, the partner's derived one and the general offer";
    Constant(7302, "ContrCadru", "1");
    Lista fara;
    Raspunde(fara);
    Pret(0.5, 2, anchor.get());
    EXPECT_EQ(fara.items.size(), 2u) << "the derived contract lists the object: the frame line is hidden";
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(Oferte, ALeiDocumentTakesCurrencyOffersConvertedWhenTheFirmAllowsIt)
{
    Constant(7303, "OfertaInValuta", "1");
    Constant(7304, "MonedaFactInValuta", "7301");
    Constant(7305, "BancaCursPUV", "1");
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (7301, 1, 45000, 5)");
    Exec("UPDATE npart SET proccurstransf = 2 WHERE codpart = 1");
    Lista l;
    Raspunde(l, true, 2);
    EXPECT_DOUBLE_EQ(Pret(1, 1, anchor.get()), 10.2) << "2 EUR at 5 lei and 2 % more";
    ASSERT_EQ(l.items.size(), 3u);
    EXPECT_EQ(l.items[2], "Pret 10,20\\bucata Lei (2,00 EUR)  Of.STANDARD E1/(01.01.2024 - 31.12.2024) Cant.min: 0,00");
    // a currency document sees only its currency's offers, unconverted
    Lista eur;
    Raspunde(eur);
    EXPECT_DOUBLE_EQ(Pret(1, 1, anchor.get(), nullptr, 7301), 2);
    EXPECT_EQ(eur.items.size(), 1u);
    EXPECT_EQ(h.PendingExpectations(), 0);
}
TEST_F(Oferte, OfferLinesByArticleServeAnObjectWithoutLinesOfItsOwn)
{
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (7302, 7301, 'Pret test 2')");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, codarticol, pret, cantmin) VALUES "
         "(6, 7301, 0, 7301, 11, 0)");
    double disc = 0, ad = 0;
    String o;
    // the object's own lines come first; the article's line is read only for an object without any
    EXPECT_DOUBLE_EQ(GetPretDinOferte(1, 7301, 3, 0, 0, EncodeDate(2024, 2, 10).Value(), nullptr, 50, disc, ad, o, -1),
                     10);
    EXPECT_DOUBLE_EQ(GetPretDinOferte(1, 7302, 3, 0, 0, EncodeDate(2024, 2, 10).Value(), nullptr, 50, disc, ad, o, -1),
                     11);
}
} // namespace
