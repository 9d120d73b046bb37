// Over the sandbox: units of measure, document and obligation lookups, next codes and partner locations, article
// objects and average prices, document blocking, turnovers, order deletion and production dates.
#include "tests/tools/DocTestsFixture.h"

#include "documents/linesources/InfoFact.h"
#include "framework/data/QlvDBSQLTable.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
using namespace doctests;

// ---- units of measure ----

TEST_F(DocTests, PreferredUnitsFallBackToThePartnersClassAndTheCorrelatedUnitToThePreferredOne)
{
    // Partner 2 gets class 7 and no row of its own, which forces the fallback to the class. The
    // rows below hold a set, a null and a zero correlated unit, to show that the last two are both
    // replaced with the preferred unit.
    Exec("UPDATE npart SET codclasa = 7 WHERE codpart = 2");
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, codclasep, umsec, umcorelat) VALUES "
         "(1, 1, 1, NULL, 4, 1), (2, 1, NULL, 7, 4, NULL), (3, 2, NULL, 7, 3, 0)");
    struct Caz
    {
        const char *nume;
        int64_t obiect, part, umsec, umcorelat;
    };
    const Caz cazuri[] = {
        {"the partner's own row", 1, 1, 4, 1},
        {"no own row: the class's, null correlated -> preferred", 1, 2, 4, 4},
        {"class row with correlated 0", 2, 2, 3, 3},
        {"neither own nor class row", 4, 2, 0, 0},
        {"partner 0: nothing asked", 1, 0, 0, 0},
        {"object 0", 0, 1, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        // Both results start at 9, a value used by no row, so an expected 0 proves that the
        // function wrote it and did not leave the variable alone.
        int64_t u = 9, k = 9;
        GetUMPreferata(c.obiect, c.part, u, k);
        EXPECT_EQ(u, c.umsec) << c.nume;
        EXPECT_EQ(k, c.umcorelat) << c.nume;
    }
    int64_t u = 9, k = 9;
    // Asking by class skips the partner. Object 1 in class 7 has preferred unit 4 and a null
    // correlated one, so both come back as 4.
    GetUMPreferataClasa(1, 7, u, k);
    EXPECT_EQ(u, 4);
    EXPECT_EQ(k, 4);
}

// These lookups answer 0 for an unknown code, and also for an empty name or object 0. The
// exception is a name that the object does not have: that one throws. The variables start at 9 so
// that a written zero can be told from an untouched value.
TEST_F(DocTests, UnitEntriesKindsAndRelationsGiveZerosForWhatIsMissing)
{
    Exec("UPDATE num SET tipum = 1, coef = 0.5 WHERE codum = 2");
    // The relation is stored on article 4 while the function below is asked about object 6, so it
    // has to go from object to article.
    Exec("UPDATE nart SET relatieum1 = 3, d1 = 1.5, d2 = 2, d3 = 0.25 WHERE codarticol = 4");
    EXPECT_EQ(GetUMSecDinUMP(1), 1) << "the main unit's own entry, not the box";
    EXPECT_EQ(GetUMSecDinUMP(99), 0);
    EXPECT_EQ(GetUMSecDupaDEN(1, "BAX 6 buc"), 4);
    EXPECT_EQ(GetUMSecDupaDEN(1, ""), 0);
    EXPECT_EQ(GetUMSecDupaDEN(0, "buc"), 0);
    EXPECT_ANY_THROW(GetUMSecDupaDEN(1, "nu exista")) << "a null answer is no code";
    int32_t tip = 9;
    double coef = 9;
    GetTipUM(2, tip, coef);
    EXPECT_EQ(tip, 1);
    EXPECT_DOUBLE_EQ(coef, 0.5);
    GetTipUM(99, tip, coef);
    EXPECT_EQ(tip, 0);
    EXPECT_DOUBLE_EQ(coef, 0);
    double d1 = 9, d2 = 9, d3 = 9;
    EXPECT_EQ(GetInfoRelatieUM(6, d1, d2, d3), 3);
    // The sum checks the three dimensions at once: 1.5 + 2 + 0.25 = 3.75.
    EXPECT_DOUBLE_EQ(d1 + d2 + d3, 3.75);
    EXPECT_EQ(GetInfoRelatieUM(999, d1, d2, d3), 0);
    EXPECT_DOUBLE_EQ(d1 + d2 + d3, 0);
}

// ---- documents and obligations ----

TEST_F(DocTests, DueDaysComeFromTheMonthlyRecordInForceElseFromThePartner)
{
    Exec("UPDATE npart SET scadentav = 15 WHERE codpart IN (1, 2)");
    // Partner 1 has records starting in January and June, partner 2 only one from June. In April
    // partner 1 therefore gets 30 days, while partner 2 has no record in force yet and falls back
    // to the 15 on the partner itself.
    Exec("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, scadentav) VALUES "
         "(901, 1, 2024, 1, 30), (902, 1, 2024, 6, 60), (903, 2, 2024, 6, 45)");
    struct Caz
    {
        const char *nume;
        int32_t an, luna;
        int64_t part;
        int32_t zile;
    };
    const Caz cazuri[] = {
        {"2024/04 between 2024/01 and 2024/06", 2024, 4, 1, 30},
        {"from 2024/06", 2024, 6, 1, 60},
        {"no record up to the month: the partner's value", 2024, 4, 2, 15},
        {"no partner", 2024, 4, 99, 0},
    };
    for (const Caz &c : cazuri)
    {
        g_AnLuna->SkipPropagarePeServer = true;
        // GetScadentaV receives only the partner; the year and month it compares with come from
        // this global, so they have to be set before the call.
        g_AnLuna->SetLucru({c.an, c.luna});
        EXPECT_EQ(GetScadentaV(c.part), c.zile) << c.nume;
    }
}

// Pure arithmetic without a database. Setting 1 takes 30 ahead of 45 and setting 2 the reverse;
// setting 3 takes 30 although k holds 10. Under setting 4 two zeros are passed over to reach 10.
// Setting 5 gives 0 even though all three terms are filled in.
TEST(PaymentTerm, FirstNonZeroTermInTheOrderOfTheSetting)
{
    struct Caz
    {
        int32_t k, p, a, setare, termen;
    };
    const Caz cazuri[] = {{0, 30, 45, 1, 30}, {0, 30, 45, 2, 45}, {10, 30, 45, 3, 30},
                          {10, 0, 0, 4, 10},  {10, 30, 45, 5, 0}, {0, 0, 0, 1, 0}};
    for (const Caz &c : cazuri)
        EXPECT_EQ(AnalizaTermenPlata(c.k, c.p, c.a, c.setare), c.termen) << "setting " << c.setare;
}

// The open amounts of a partner are added up and compared with 1. Partner 1 has 0.6 + 0.4, exactly
// 1, which is not enough; partner 2 has 0.5 + 0.75 = 1.25. Meanings 210 and 410 count for clients,
// 110 and 310 for suppliers, so the amounts of partner 2 do not show up as client advances.
TEST_F(DocTests, AdvancesCountOnlyAboveOneAndOnlyOfTheirMeanings)
{
    Exec("INSERT INTO obligpif (codobligpif, codpart, rest, semnificatie) VALUES "
         "(701, 1, 0.6, 210), (702, 1, 0.4, 410), (703, 2, 0.5, 110), (704, 2, 0.75, 310), (705, 3, 500, 410)");
    EXPECT_FALSE(ExistaAvansClient(1)) << "exactly 1 does not count";
    EXPECT_TRUE(ExistaAvansFurn(2));
    EXPECT_FALSE(ExistaAvansClient(2)) << "supplier advances are not client ones";
    EXPECT_TRUE(ExistaAvansClient(3));
}

// An obligation leads to its document in two steps: its CODGENERAL picks a row in general, which
// holds document type and code. 811 reaches sales document 801, 812 reaches treasury row 802, and
// 813 a type that gives no text.
TEST_F(DocTests, ObligationsNameTheirDocumentAndOnlyInvoicesGiveACode)
{
    Exec("INSERT INTO iesiri (codies, nrdoc, datadoc, prefixdoc, tipdoc) VALUES (801, '17', '2024-01-05', 'FCT', 19)");
    Exec("INSERT INTO trezor1 (codtrezor1, codies, doc, nrdoc, datadoc) VALUES (802, 801, 'CHIT', 3, '2024-01-06')");
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (1, 19, 801), (2, 30, 802), (3, 40, 5)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral) VALUES (811, 1), (812, 2), (813, 3)");
    EXPECT_EQ(GetInfoDocObligStins(811), "FCT17(05.01.2024)");
    EXPECT_EQ(GetInfoDocObligStins(812), "CHIT3(06.01.2024)");
    EXPECT_EQ(GetInfoDocObligStins(813), "") << "another kind of document";
    int64_t cod = 9;
    int32_t tip = 0;
    GetInfoFactura(811, cod, tip);
    EXPECT_EQ(cod, 801);
    EXPECT_EQ(tip, 19);
    GetInfoFactura(812, cod, tip);
    // The code is reset to 0 while the type is still reported, so a caller has to look at the code
    // to know whether there is an invoice to open.
    EXPECT_EQ(cod, 0) << "a treasury document gives no code";
    EXPECT_EQ(tip, 30);
}

// Object 1 weighs 0.5 and has volume 2. Of document 821 the stock line of 4 pieces gives 2 and 8;
// the line of type S is left out, and object 2 adds nothing. Order 841 uses its accepted quantity
// instead: 6 * 0.5 = 3.
TEST_F(DocTests, MassVolumeOrdersAndParcelsOfASalesDocument)
{
    Exec("UPDATE nartobj SET masa = 0.5, volum = 2 WHERE codobiect = 1");
    Exec("INSERT INTO iesiri (codies, nrdoc, tipdoc) VALUES (821, '1', 26), (822, '2', 19)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, tiplinie) VALUES "
         "(831, 821, 1, 4, '='), (832, 821, 1, 10, 'S'), (833, 821, 2, 3, '='), (834, 822, 1, 1, '=')");
    double m = 9, v = 9;
    GetMasaVolumFactIes(821, m, v);
    EXPECT_DOUBLE_EQ(m, 2) << "stock lines only; an object without mass adds 0";
    EXPECT_DOUBLE_EQ(v, 8);
    GetMasaVolumFactIes(999, m, v);
    EXPECT_DOUBLE_EQ(m + v, 0);

    Exec("INSERT INTO comanda (codcomanda, tipdoc, prefixdoc, nrdoc, datadoc) VALUES "
         "(841, 18, 'CMD', 5, '2024-01-03'), (842, 18, 'CMD', 4, '2024-01-02')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat) VALUES (851, 841, 1, 6), (852, 842, "
         "1, 1)");
    // The delivery-note invoice 821 reaches order 841 through note line 834; invoice 822 links straight to 842.
    Exec("INSERT INTO ieslink (codieslink, codies1, codlinieaviz, codliniecomanda) VALUES "
         "(1, 831, 834, NULL), (2, 834, NULL, 841), (3, 834, NULL, 851), (4, 834, NULL, 852)");
    GetMasaVolumComanda(841, m, v);
    EXPECT_DOUBLE_EQ(m, 3);
    TQlvDBSQLTable q(nullptr);
    ASSERT_TRUE(GetInfoComenziIes(26, 821, q));
    // The function leaves the query open on its first record, so the loop starts without a call to
    // First.
    std::vector<int64_t> comenzi;
    for (; !q.Eof(); q.Next())
        comenzi.push_back(q.Fields(0)->AsLargeInt());
    EXPECT_EQ(comenzi, (std::vector<int64_t>{842, 841})) << "by order date";
    EXPECT_TRUE(GetInfoComenziIes(19, 822, q));
    EXPECT_FALSE(GetInfoComenziIes(19, 821, q)) << "type 19 does not go through the note";

    Exec("INSERT INTO doccarnete (codcarnet, serie) VALUES (861, 'PK')");
    Exec("INSERT INTO pachete (codpachete, nrdoc, carnetdoc, gestiune, tiplivrare) VALUES (871, 12, 861, 1, 2)");
    Exec("INSERT INTO pachete1 (codpachete1, codpachete, tipdoc, coddoc) VALUES (881, 871, 19, 822)");
    int32_t nr = -1;
    String serie = "?";
    // The parcel is stored with delivery type 2, so asking for type 1 finds nothing and must leave
    // number and series as they were. The callers' values -1 and "?" make that visible.
    EXPECT_FALSE(PaketGeneratPentru(19, 822, nr, serie, 1));
    EXPECT_EQ(nr, -1) << "untouched without a parcel";
    EXPECT_TRUE(PaketGeneratPentru(19, 822, nr, serie, 2));
    EXPECT_EQ(nr, 12);
    EXPECT_EQ(serie, "PK");
}

// ---- codes, partners and locations ----

TEST_F(DocTests, NextCodesAreWhatTheServerGives)
{
    // The highest numeric code is made 41, so the next one offered is 42.
    Exec("UPDATE npart SET codintern = '41' WHERE codpart = 1");
    EXPECT_EQ(GetNextCodIntPart(), "42");
    EXPECT_EQ(GetNextCodExternArt(), "5940000000067");
    EXPECT_EQ(GetNextCodInternArt(), "1") << "no numeric code yet";
}

// SEDIUSOCIAL is read as bits: 1 marks the default location and 4 the registered office, so 5 is
// both. Location 901 has the right bit but is inactive. Location 904 has bit 1 too, yet 903 is
// chosen for partner 3, since 904 has TIP 1.
TEST_F(DocTests, DefaultAndRegisteredOfficeLocationsAreActiveOnesOfTheirBit)
{
    Exec("INSERT INTO nagenda (codagenda, codpart, tip, inactiv, sediusocial) VALUES "
         "(901, 2, 0, 1, 1), (902, 2, 0, 0, 4), (903, 3, 0, 0, 5), (904, 3, 1, 0, 1)");
    struct Caz
    {
        const char *nume;
        int64_t cod, asteptat;
    };
    // The lookups run while this array is being filled, before the loop. The loop then just
    // compares, and a failure is reported under the name of its case.
    const Caz cazuri[] = {
        {"only default location inactive", GetSediuImplicit(2), 0},
        {"registered office", GetSediuSocial(2), 902},
        {"both bits: default", GetSediuImplicit(3), 903},
        {"both bits: registered office", GetSediuSocial(3), 903},
        {"main fiscal code key", GetCodFiscalPrincipal(2), 2},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(c.cod, c.asteptat) << c.nume;
    EXPECT_EQ(GetCUIPrincipal(2), "RO7654321");
    EXPECT_EQ(GetCUIPrincipal(99), "");
}

// Location 911 is of kind 1, restricted to contracts and with class 5 listed; 912 is of kind 2,
// where the restriction is null and reads as false. Most checks come in pairs, one code that fits
// and one that does not, so that a function answering the same for everything would fail.
TEST_F(DocTests, LocationKindsStorageLocationsTeamsAndBanks)
{
    Exec("INSERT INTO ntipsedii (codtipsediu, contronly) VALUES (1, 1), (2, NULL)");
    Exec("INSERT INTO ntipsedii1 (codtipsediu1, codtipsediu, codclasa) VALUES (1, 1, 5)");
    Exec("INSERT INTO nagenda (codagenda, codpart, tip, codtipsediu) VALUES (911, 1, 0, 1), (912, 1, 0, 2)");
    Exec("INSERT INTO nlocatii (codlocatie, codgest) VALUES (921, 2)");
    Exec("INSERT INTO formatii (codformatie, codgest) VALUES (931, 2)");
    Exec("UPDATE npart SET modpromofactcom = 1 WHERE codpart = 1");
    EXPECT_TRUE(TipSediuContrOnly(911));
    EXPECT_FALSE(TipSediuContrOnly(912)) << "null CONTRONLY";
    EXPECT_TRUE(SediuCuConditiiLivrare(912));
    EXPECT_FALSE(SediuCuConditiiLivrare(999));
    EXPECT_TRUE(Clasa_Obiect_Valid_Pe_Locatie(911, 5, 1));
    EXPECT_FALSE(Clasa_Obiect_Valid_Pe_Locatie(911, 6, 1));
    EXPECT_TRUE(Locatia_Apartine_Gestiunii(921, 2));
    EXPECT_FALSE(Locatia_Apartine_Gestiunii(921, 1));
    EXPECT_TRUE(FormatieInSectie(931, 2));
    EXPECT_FALSE(FormatieInSectie(931, 1));
    // Team 0 means no team chosen and is accepted for any section, unlike team 931, which passes
    // only for its own unit 2.
    EXPECT_TRUE(FormatieInSectie(0, 1));
    EXPECT_TRUE(ExclusPromoAutFactCom(1));
    EXPECT_FALSE(ExclusPromoAutFactCom(2));
    EXPECT_EQ(GetCodBanca(1), 1);
    EXPECT_EQ(GetCodBanca(99), 0);
}

// ---- article objects ----

TEST_F(DocTests, PriceGroupIsTheHighestPositiveRankNamesComparedWithoutCase)
{
    Holder();
    // Object 4 has values in the groups A and b. The ranks are 1 and 3, so b wins; it matches B
    // regardless of case and of the blank after the semicolon, and comes back in the spelling of
    // the attribute table.
    Constant(811, "OrdineGrupePret", "A=1; B=3");
    Exec("INSERT INTO natrib1 (codvalatr, grupa) VALUES (1, 'b'), (2, 'A'), (3, 'C'), (4, NULL), (5, 'D')");
    Exec("INSERT INTO natrobj (codnatrobj, codobiect, codvalatr) VALUES "
         "(1, 4, 2), (2, 4, 1), (3, 6, 3), (4, 6, 4), (5, 2, 2)");
    EXPECT_EQ(GetGrupaPret(4), "b");
    EXPECT_EQ(GetGrupaPret(6), "") << "groups missing from the constant";
    EXPECT_EQ(GetGrupaPret(2), "A");
    // Now A has a rank that is not a number and B is not listed at all, so object 4 has no group
    // with a positive rank and the answer is empty.
    SetConstant(811, "OrdineGrupePret", "A=x;C=2");
    EXPECT_EQ(GetGrupaPret(4), "") << "a non-numeric rank counts 0";

    EXPECT_TRUE(ArticolCuAtribute(4));
    EXPECT_FALSE(ArticolCuAtribute(1)) << "exactly one object";
    EXPECT_FALSE(ObiectFaraAtribute(4));
    EXPECT_EQ(GetCodObiectGeneric(4), 0) << "both objects of the article have values";
    // Objects 4 and 6 belong to the same article. Once 6 has lost its attribute values it is the
    // one without any, and so becomes the generic object of that article.
    Exec("DELETE FROM natrobj WHERE codobiect = 6");
    EXPECT_EQ(GetCodObiectGeneric(4), 6);
    // The link between article and attribute has an active mark: article 4 has a row, but an
    // inactive one, and counts as not meant for attributes.
    Exec("INSERT INTO nartatr (codnartatr, codarticol, activ) VALUES (1, 4, 0), (2, 1, 1)");
    EXPECT_FALSE(ArticolPentruAtribute(4));
    EXPECT_TRUE(ArticolPentruAtribute(1));
}

// With setting 1 the requested subunit 3 is ignored and the price kept under subunit 1 comes back,
// 10 and 2. With setting 2 the row of subunit 3 is used, 12 and 2.5. The price is returned and the
// second value comes through the last parameter.
TEST_F(DocTests, AveragePriceTakesTheSubunitOnlyWhenKeptPerSubunit)
{
    Holder();
    Constant(812, "TipPMP", "1");
    Exec("INSERT INTO pmp (codobiect, codsubunit, pret, pretval) VALUES (1, 1, 10, 2), (1, 3, 12, 2.5)");
    double val = 0;
    EXPECT_DOUBLE_EQ(GetPMP(0, 0, 0, 0, 1, 3, val), 10) << "one average for the firm";
    EXPECT_DOUBLE_EQ(val, 2);
    SetConstant(812, "TipPMP", "2");
    EXPECT_DOUBLE_EQ(GetPMP(1, 5, 6, 7, 1, 3, val), 12);
    EXPECT_DOUBLE_EQ(val, 2.5);
}

TEST_F(DocTests, UseInTransactionsLaunchesAndFlags)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (941, 18)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (942, 941, 2)");
    Exec("INSERT INTO lansare (codlansare, codcmd1) VALUES (1, 942)");
    Exec("UPDATE nartobj SET nefacturabil = 1 WHERE codobiect = 3");
    EXPECT_TRUE(Obiect_Implicat_In_Tranzactii(2));
    EXPECT_FALSE(Obiect_Implicat_In_Tranzactii(4));
    EXPECT_FALSE(Auto_Implicat_In_Tranzactii(1));
    EXPECT_TRUE(ExistaLansariComCli(942));
    EXPECT_FALSE(ExistaLansariComCli(943));
    EXPECT_TRUE(Nefacturabil(3));
    EXPECT_FALSE(Nefacturabil(1));
}

// A slot number picks its constants by name, so slot 2 reads CantarArtAmb2 and CantarMasaAmb2. The
// first names an object, the second may give a mass that replaces the object's own; "1,5" with a
// decimal comma is read as 1.5.
TEST_F(DocTests, WeighingSlotsNameTheirPackagingAndTransportArticles)
{
    Holder();
    Exec("UPDATE nartobj SET masa = 0.25, returnabil = 1, tipserie = 2 WHERE codobiect = 4");
    Constant(841, "CantarArtAmb1", "4");
    Constant(842, "CantarMasaAmb1", "");
    Constant(843, "CantarArtAmb2", "4");
    Constant(844, "CantarMasaAmb2", "1,5");
    Constant(845, "CantarArtAmb3", "x");
    Constant(846, "CantarArtTransp1", "99");
    struct Caz
    {
        int16_t slot;
        int64_t obiect;
        const char *den;
        double masa;
        int16_t returnabil;
    };
    const Caz cazuri[] = {
        {1, 4, "Cafea 250g", 0.25, 1}, // no mass of its own: the object's
        {2, 4, "Cafea 250g", 1.5, 1},
        {3, 0, "neatins", 0, 7}, // not a number: nothing else is touched
    };
    for (const Caz &c : cazuri)
    {
        // Starting values that no case expects from the data, so slot 3 can show that only the
        // object code is written when the constant is not a number.
        int64_t o = -1;
        String den = "neatins";
        double masa = -1;
        int16_t ret = 7;
        DetaliiAmbalaj(c.slot, o, den, masa, ret);
        EXPECT_EQ(o, c.obiect) << c.slot;
        EXPECT_EQ(den, c.den) << c.slot;
        EXPECT_DOUBLE_EQ(masa, c.masa) << c.slot;
        EXPECT_EQ(ret, c.returnabil) << c.slot;
    }
    int64_t o = -1;
    String den = "neatins";
    double masa = -1;
    DetaliiTransp(1, o, den, masa);
    // The code from the constant is returned even when no such object is found; only the name
    // stays as the caller had it. A caller cannot take a non-zero code as proof that the object
    // exists.
    EXPECT_EQ(o, 99) << "an object the cache does not know";
    EXPECT_EQ(den, "neatins");
    EXPECT_EQ(GetTipSerie(4), 2);
    // Changed directly in the database, behind the cache that the previous call has filled. The
    // answer 3 shows that the function does not rely on the cached value.
    Exec("UPDATE nartobj SET tipserie = 3 WHERE codobiect = 4");
    EXPECT_EQ(GetTipSerie(4), 3) << "the cached object is refreshed first";
    EXPECT_EQ(GetTipSerie(999), 0);
}

// ---- blocking, orders, the log, production dates ----

TEST_F(DocTests, BlockingMarksTheDocumentAndItsWorkingTableByFamilyAndKeepsTheCallersWorkOpen)
{
    Exec("INSERT INTO intrari (codintr, tipdoc) VALUES (951, 2)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (952, 18)");
    Exec("INSERT INTO transf (codtransf, tipdoc) VALUES (953, 12)");
    // Code 953 exists both as a transfer and as a sales document of the same type 12, to catch a
    // block written to the wrong table.
    Exec("INSERT INTO iesiri (codies, tipdoc) VALUES (954, 19), (953, 12)");
    Exec("INSERT INTO tmp_intrari (codintr, tipdoc) VALUES (951, 2)");
    Exec("INSERT INTO tmp_comanda (codcomanda, tipdoc) VALUES (952, 18)");
    Exec("INSERT INTO tmp_transf (codtransf, tipdoc) VALUES (953, 12)");
    Exec("INSERT INTO tmp_iesiri (codies, tipdoc) VALUES (954, 19)");
    // A sales document with the transfer's code must not be taken for it.
    Exec("UPDATE iesiri SET blocat = 0");
    struct Caz
    {
        int32_t tip;
        int64_t cod;
        const char *tabela, *cheie;
    };
    const Caz cazuri[] = {{2, 951, "intrari", "codintr"},
                          {18, 952, "comanda", "codcomanda"},
                          {12, 953, "transf", "codtransf"},
                          {19, 954, "iesiri", "codies"}};
    for (const Caz &c : cazuri)
    {
        // The caller's pending work stays the caller's.
        a->StartTransaction();
        Exec("INSERT INTO npart (codpart, den_part) VALUES (990, 'IN LUCRU')");
        // The mark has to reach two places: the working table, seen inside the caller's open
        // transaction, and the permanent table, which is committed apart from it.
        SetDocBlocat(c.tip, c.cod);
        const String where = QString(" WHERE %1 = %2").arg(c.cheie).arg(c.cod);
        EXPECT_EQ(Val(QString("SELECT blocat FROM tmp_") + c.tabela + where), "1") << c.tabela;
        // Rolling back separates the two. The block on the permanent table survives, so it was
        // committed on its own, and partner 990 is gone, so the call did not commit the caller's
        // pending insert along with it.
        a->Rollback();
        EXPECT_EQ(Val(QString("SELECT blocat FROM ") + c.tabela + where), "1") << c.tabela << ": committed alone";
        EXPECT_EQ(Val("SELECT count(*) FROM npart WHERE codpart = 990"), "0") << c.tabela;
    }
    EXPECT_EQ(Val("SELECT blocat FROM iesiri WHERE codies = 953"), "0") << "transfers are keyed by CODTRANSF";
    // Type 30 belongs to none of the four families, so the code 954 is not looked up in the sales
    // table. The count stays at the one document blocked in the loop.
    SetDocBlocat(30, 954);
    EXPECT_EQ(Val("SELECT count(*) FROM iesiri WHERE blocat = 1"), "1") << "a treasury type changes nothing";
}

// Order 961 has a task and no launch and can go; order 962 has a line with a launch, and the
// server refuses. The tasks are deleted in the same transaction as the order, so a refusal brings
// them back.
TEST_F(DocTests, DeletingAnOrderTakesItsTasksAndAFailureIsReported)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (961, 18), (962, 18)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (963, 962, 1)");
    Exec("INSERT INTO lansare (codlansare, codcmd1) VALUES (2, 963)");
    Exec("INSERT INTO settask (codsettask, codcomanda) VALUES (1, 961), (2, 962)");
    EXPECT_TRUE(StergeComanda(961));
    EXPECT_EQ(Val("SELECT count(*) FROM comanda WHERE codcomanda = 961"), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM settask WHERE codcomanda = 961"), "0");
    // The server package has a switch that makes it commit by itself. It is off during the
    // deletion, so that tasks and order stand or fall together, and must be on again after success
    // and after failure alike.
    EXPECT_EQ(Val("SELECT current_setting('PKG_COMANDA.DO_COMMIT')"), "true") << "switched back on";

    Mesaj m;
    // Has to be set up before the call, because the failure is shown in a modal message that waits
    // for an answer.
    ExpectMessage(m);
    EXPECT_FALSE(StergeComanda(962)) << "an order with launches stays";
    EXPECT_TRUE(m.text.contains("lansari")) << m.text.toStdString();
    EXPECT_EQ(Val("SELECT count(*) FROM settask WHERE codcomanda = 962"), "1") << "rolled back";
    EXPECT_EQ(Val("SELECT current_setting('PKG_COMANDA.DO_COMMIT')"), "true");
}

// Three kinds of server work are checked by the rows they leave. The three turnover calls are
// logged as requests in order; nulls are turned to "-" because concatenating a null would drop the
// whole entry from the aggregated text.
TEST_F(DocTests, TurnoversWorkTableAndOperationLogReachTheServer)
{
    Make_Rulaje_Subunitate(a, false, 2024, 3, 2, 1);
    Make_Rulaje_Subunitate(a, true, 2024, 4, 2, 1);
    Make_Rulaje_Pana_La_Data(a, "31.03.2024", 3);
    EXPECT_EQ(Val("SELECT string_agg(fel || ':' || COALESCE(lunainit::text, '-') || ':' || COALESCE(data, '-'), ' ' "
                  "ORDER BY codcerere) FROM rulaje_cereri"),
              "SELECTIV:1:- SELECTIV_EXT:-:- PANA_LA_DATA:-:31.03.2024");

    UpdateTmpCmd1(0, 5, 1, 0, 2, 0, 3, 1, "01.02.2024", 7.5, 0);
    // The same key as in the call before with another quantity. One row with 8 is expected, so the
    // second call replaces 7.5 and neither adds to it nor inserts a second row.
    UpdateTmpCmd1(0, 5, 1, 0, 2, 0, 3, 1, "01.02.2024", 8, 0);
    EXPECT_EQ(Val("SELECT userid || ':' || cant FROM tmp_gennp_cmd1"), "1:8.000");
    // another user's rows, and this user's operations, beside it: only this user's rows go
    Exec("INSERT INTO tmp_gennp_cmd1 (userid, codcomanda1, cant) VALUES (2, 5, 3)");
    Exec("INSERT INTO tmp_gennp_cmdman (userid, codcmdprodman, cant) VALUES (1, 7, 1), (2, 7, 2)");
    // The working tables are shared among users and told apart by USERID, so the clearing must be
    // limited to user 1 in both of them. The rows of user 2 were added to prove it.
    ClearMan();
    EXPECT_EQ(Val("SELECT string_agg(userid || ':' || codcomanda1, ',') FROM tmp_gennp_cmd1"), "2:5");
    EXPECT_EQ(Val("SELECT string_agg(userid || ':' || codcmdprodman, ',') FROM tmp_gennp_cmdman"), "2:7");

    Superuser("INSERT INTO qlvadmin.logmodule (codmodul, codutilizator) VALUES ('MON_48', 1)");
    EXPECT_TRUE(ValidPostLog("MON_48"));
    EXPECT_FALSE(ValidPostLog("MON_49"));
    PostLogCuCommit("CONSTLUNA", "admin", "M", 12, "DEMO", 2, "19.12.2026", "Den", "01.2024: 5", "1.0");
    EXPECT_EQ(Val("SELECT count(*) FROM qlvadmin.logoperatii WHERE tabela = 'CONSTLUNA' AND coddoc = 12"), "1");
    // Without the function on the server the query itself fails. ValidPostLog turns that into
    // false, although the module is still listed for the user.
    Superuser("DROP FUNCTION qlvadmin.pkg_userfirme_validpostlog");
    EXPECT_FALSE(ValidPostLog("MON_48")) << "a missing package answers false";
    Superuser("DELETE FROM qlvadmin.logoperatii; DELETE FROM qlvadmin.logmodule");
}

// The serial starts with a year and a three-digit day of the year: 2024032 is day 32 of 2024, 1
// February. Object 1 is valid 30 days, which leads to 2 March in that leap year. Object 2 has no
// validity, so its expiry date is left as it was.
TEST_F(DocTests, ProductionDateComesFromTheSerialTextAndExpiryFromTheValidity)
{
    Holder();
    Exec("UPDATE nartobj SET zilevalabil = 30 WHERE codobiect = 1");
    TMemTable t(nullptr);
    // The fields have no telling names because they are addressed by position: 11 is the
    // production date, 13 the expiry and 18 the serial text. The table needs at least 19 columns
    // for those positions to exist.
    for (int i = 0; i < 19; ++i)
        t.FieldDefs().Add("F" + IntToStr(i), i == 11 || i == 13 ? ftDateTime : ftString, 30);
    t.CreateDataSet();
    const TDateTime vechi = EncodeDate(2020, 1, 1);
    struct Caz
    {
        const char *serie;
        int64_t obiect;
        double productie, expirare; // 0: empty
    };
    const Caz cazuri[] = {
        {"2024032LOT", 1, EncodeDate(2024, 2, 1), EncodeDate(2024, 3, 2)},
        {"2024032", 2, EncodeDate(2024, 2, 1), vechi},
        {"2024", 1, 0, vechi},
        {"ABCD032", 1, 0, vechi},
        {"2024X", 1, 0, vechi},
    };
    for (const Caz &c : cazuri)
    {
        t.Append();
        // Both dates start with an old value, so a cleared date can be told from an untouched one.
        // With an unreadable serial the production date is emptied, while the expiry keeps the old
        // value.
        t.Fields(11)->SetAsDateTime(vechi);
        t.Fields(13)->SetAsDateTime(vechi);
        t.Fields(18)->SetAsString(c.serie);
        t.Post();
        SetDataProductie(c.obiect, &t);
        // The record was posted before the call, so the function has to open it for editing and
        // post it again itself.
        EXPECT_EQ(t.State(), dsBrowse) << c.serie;
        if (c.productie == 0)
            EXPECT_TRUE(t.Fields(11)->IsNull()) << c.serie;
        else
            EXPECT_DOUBLE_EQ(double(t.Fields(11)->AsDateTime()), c.productie) << c.serie;
        EXPECT_DOUBLE_EQ(double(t.Fields(13)->AsDateTime()), c.expirare) << c.serie;
    }
}

} // namespace

namespace
{
using namespace doctests;

// Obligation 974 leads through general to invoice 971, whose contents are shown; 975 leads to a
// treasury document. Of the two invoice lines the one of type X is filtered out, leaving 2 pieces
// at 50.
TEST_F(DocTests, AnInvoicesContentsAreShownInTheContentsWindowAndOtherDocumentsNot)
{
    Exec("INSERT INTO iesiri (codies, nrdoc, tipdoc, valdoc, tvadoc) VALUES (971, '9', 19, 119, 19)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu, tva, tiplinie, indexlocal, umsec, gestact) VALUES "
         "(972, 971, 1, 2, 50, 19, '=', 1, 1, 1), (973, 971, 2, 1, 1, 0, 'X', 2, NULL, NULL)");
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (11, 19, 971), (12, 30, 5)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral) VALUES (974, 11), (975, 12)");
    int randuri = -1;
    String den, total;
    // The window exists only while it is modal, so the handler copies what is to be checked into
    // locals and then closes it. The comparisons that follow the call work on those copies.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &e = dynamic_cast<TEInfoFact &>(f);
            EXPECT_EQ(e.Caption(), "Continut document");
            TDataSet *d = e.DataSource1->DataSet();
            randuri = d->RecordCount();
            den = d->FieldByName("DENUMIRE")->AsString() + "/" + d->FieldByName("DEN_GEST")->AsString();
            total = d->FieldByName("Valoare")->DisplayText() + "/" + d->FieldByName("TOTVAL")->AsString();
            f.SetModalResult(mrOk);
        });
    ShowInfoFactura(974, true);
    EXPECT_EQ(randuri, 1) << "stock, service and value lines only";
    EXPECT_EQ(den, "Paine 500g/Magazin - raft");
    // Line value and document total are both 2 * 50 = 100, without the 19 of tax that the
    // document's 119 includes.
    EXPECT_EQ(total, "100/100");
    // The global window pointer must be null again after closing, as it must be when nothing was
    // shown at all.
    EXPECT_EQ(EInfoFact, nullptr);
    ShowInfoFactura(975, true); // a treasury document: nothing is shown
    // without the contents window the invoice goes to its family's opener, which has no form to show yet
    EXPECT_NO_THROW(ShowInfoFactura(974, false));
    EXPECT_EQ(EInfoFact, nullptr);
}

} // namespace
