// The input document window over hand-over notes of production reporting (receptions rebuilt from the consumption
// table, measurement sheets, the producing unit), its printed receptions and labels, and the prices taken from
// supplier orders, offers and the supplying subunit's output, over the sandbox, headless.
#include "documents/inputs/IntrariFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"
#include "tests/documents/inputs/IntrariFrmTestBase.h"

#include "documents/inputs/NIntrariDB.h"
#include "framework/data/QlvDBTables.h"
#include "session/ConstGlobals.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <map>
#include <memory>
#include <set>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

class IntrariFrmProductieDb : public intrarifrmtest::IntrariFrmFaraTestare
{
protected:
    void SetUp() override
    {
        IntrariFrmFaraTestare::SetUp();
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1793, 'Alta') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (17921, 'Sectia A', 1792), "
             "(17922, 'Sectia B', 1792), (17923, 'Predari', 1792), (17924, 'Rebut', 1792), (17925, 'Sectia D', 1792), "
             "(17931, 'Straina', 1793)");
        // the book of receptions (template 41): receptions get their numbers without asking
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (1741, 'NIR', 'Receptii', 'NR', 1, 500, 0, 1792)");
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (1741, 1741, 41), (1742, 1741, 100)");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 1741, 1, "
             "500)");
        for (auto [cod, simbol] : {std::pair{93001, "GestNP"}, std::pair{93002, "GenNPPeSectie"},
                                   std::pair{93003, "GestRebut"}, std::pair{93004, "GestRebutUsr"},
                                   std::pair{93005, "IOArtRebut"}, std::pair{93006, "LocatieNP"}})
            Seteaza(cod, simbol, "0");
    }
    void TearDown() override
    {
        if (IntrariDB)
            IntrariDB->TablaConsum = IntrariDB->TablaConsumSuplim = IntrariDB->TablaFisa = IntrariDB->TablaFisa1 =
                nullptr;
        IntrariFrmFaraTestare::TearDown();
    }
    std::unique_ptr<TMemTable> consum;

    // A produced line: its article line, stock line of that value and production link to the material line Mat.
    void Produs(int64_t Mat, double Valoare)
    {
        Linie("=", 1, Valoare);
        const int64_t linie = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
        TDataSet *s = IntrariDB->NirStoc;
        f->SkipNirStocDataChange = true;
        s->Append();
        s->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(linie);
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(1);
        s->Fields(fNIRSTOC_Pret)->SetAsFloat(Valoare);
        s->Fields(fNIRSTOC_Valoare)->SetAsFloat(Valoare);
        s->Fields(fNIRSTOC_CodIoArt)->SetAsLargeInt(5);
        s->Post();
        f->SkipNirStocDataChange = false;
        TDataSet *l = IntrariDB->IntrProdLink;
        l->Append();
        l->Fields(fINTRPRODLINK_CODINTR1)->SetAsLargeInt(linie);
        l->Fields(fINTRPRODLINK_CODLINIECOMANDA)->SetAsLargeInt(Mat);
        l->Post();
    }
    void Rand(int64_t Mat, int Tip, int64_t Gest, int64_t IoArt)
    {
        consum->Append();
        consum->FieldByName("CodCmdProdMat")->SetAsLargeInt(Mat);
        consum->FieldByName("TipArticol")->SetAsInteger(Tip);
        consum->FieldByName("CodGestNir")->SetAsLargeInt(Gest);
        consum->FieldByName("CodIOARTNir")->SetAsLargeInt(IoArt);
        consum->FieldByName("CodLocNir")->SetAsLargeInt(0);
        consum->Post();
    }
    // The hand-over note of three produced lines (units A, A, B), a row whose line is missing (unit D) and an
    // old reception of another unit.
    void Nota(int64_t TipTranzactie)
    {
        Fereastra(7);
        T()->Fields(fINTRARI_TipTranzactie)->SetAsLargeInt(TipTranzactie);
        T()->Fields(fINTRARI_An)->SetAsLargeInt(2024);
        T()->Fields(fINTRARI_Luna)->SetAsLargeInt(1);
        Produs(501, 10);
        Produs(502, 20);
        Produs(503, 30);
        IntrariDB->NIR->Append();
        IntrariDB->NIR->Fields(fNIR_Gest)->SetAsLargeInt(17922);
        IntrariDB->NIR->Post();
        consum = std::make_unique<TMemTable>(nullptr);
        for (const char *c : {"CodCmdProdMat", "CodGestNir", "CodIOARTNir", "CodLocNir", "CarnetNir"})
            consum->FieldDefs().Add(c, ftLargeint);
        consum->FieldDefs().Add("TipArticol", ftInteger);
        consum->CreateDataSet();
        Rand(501, 0, 17921, 11);
        Rand(502, 2, 17921, 12);
        Rand(503, 0, 17922, 13);
        Rand(599, 0, 17925, 14);
        Rand(504, 1, 17931, 15);
        IntrariDB->TablaConsum = consum.get();
    }
    // Reception units and their values.
    std::map<int64_t, double> Receptii()
    {
        std::map<int64_t, double> r;
        TDataSet *n = IntrariDB->NIR;
        for (n->First(); !n->Eof(); n->Next())
            r[n->Fields(fNIR_Gest)->AsLargeInt()] += n->Fields(fNIR_Valoare)->AsFloat();
        return r;
    }
    std::map<int64_t, int64_t> IoArtPeValoare()
    {
        std::map<int64_t, int64_t> r;
        TDataSet *s = IntrariDB->NirStoc;
        s->SetFiltered(false);
        for (s->First(); !s->Eof(); s->Next())
            r[int64_t(s->Fields(fNIRSTOC_Valoare)->AsFloat())] = s->Fields(fNIRSTOC_CodIoArt)->AsLargeInt();
        return r;
    }
};
} // namespace

// ---- receptions from the consumption table ----

TEST_F(IntrariFrmProductieDb, ReceptionsFollowTheHandOverUnitOrEachRowsOwnUnit)
{
    using M = std::map<int64_t, double>;
    struct Caz
    {
        const char *nume, *gestNP, *peSectie;
        bool mesaj;
        M receptii;
    } cazuri[] = {
        {"no hand-over unit", "0", "0", false, M{{17921, 30}, {17922, 30}, {17925, 0}}},
        {"valid hand-over unit", "17923", "0", false, M{{17923, 60}}},
        {"valid unit, receptions per section", "17923", "2", false, M{{17921, 30}, {17922, 30}, {17925, 0}}},
        {"unit of another subunit", "17931", "0", true, M{{17921, 30}, {17922, 30}, {17925, 0}}},
        {"unit that does not exist", "99999", "0", true, M{{17921, 30}, {17922, 30}, {17925, 0}}},
    };
    for (const Caz &c : cazuri)
    {
        Seteaza(93001, "GestNP", c.gestNP);
        Seteaza(93002, "GenNPPeSectie", c.peSectie);
        Nota(0);
        Mesaj m;
        if (c.mesaj)
            ExpectMessage(m);
        f->CorelareNirCuTablaConsum();
        EXPECT_EQ(Receptii(), c.receptii) << c.nume;
        if (c.mesaj)
        {
            EXPECT_EQ(Shown(m.text), Shown("Constanta:# Gestiune implicita la note de predare #invalida !")) << c.nume;
        }
        IntrariDB->TablaConsum = nullptr;
        Inchide();
    }
}

TEST_F(IntrariFrmProductieDb, ScrapNoteGoesToTheScrapUnitWithTheScrapTypeWhenSet)
{
    Seteaza(93003, "GestRebut", "17924");
    Seteaza(93005, "IOArtRebut", "77");
    Nota(9);
    f->CorelareNirCuTablaConsum();
    EXPECT_EQ(Receptii(), (std::map<int64_t, double>{{17924, 60}}));
    EXPECT_EQ(IoArtPeValoare(), (std::map<int64_t, int64_t>{{10, 77}, {20, 77}, {30, 77}}));
    IntrariDB->TablaConsum = nullptr;
    Inchide();

    // without a scrap type the rows keep theirs; the user's scrap unit wins over the firm's
    Seteaza(93005, "IOArtRebut", "0");
    Seteaza(93004, "GestRebutUsr", "17925");
    Nota(9);
    f->CorelareNirCuTablaConsum();
    EXPECT_EQ(Receptii(), (std::map<int64_t, double>{{17925, 60}}));
    EXPECT_EQ(IoArtPeValoare(), (std::map<int64_t, int64_t>{{10, 11}, {20, 12}, {30, 13}}));
}

TEST_F(IntrariFrmProductieDb, TouchReportingIsNotToldOfAnInvalidHandOverUnit)
{
    Seteaza(93001, "GestNP", "17931");
    Nota(0);
    IntrariDB->FromRaportareTouch = true;
    f->CorelareNirCuTablaConsum();
    IntrariDB->FromRaportareTouch = false;
    EXPECT_EQ(Receptii(), (std::map<int64_t, double>{{17921, 30}, {17922, 30}, {17925, 0}}));
}

TEST_F(IntrariFrmProductieDb, MeasurementSheetsAreCopiedToTheLinesOfTheirOrder)
{
    Fereastra(7);
    Linie("=", 1, 5, [](TDataSet *l) { l->Fields(fINTRARI1_CodCmdInt1)->SetAsLargeInt(801); });
    Linie("=", 1, 5, [](TDataSet *l) { l->Fields(fINTRARI1_CodCmdInt1)->SetAsLargeInt(802); });
    consum = std::make_unique<TMemTable>(nullptr);
    for (const char *c : {"CodComanda1", "CodIntr1"})
        consum->FieldDefs().Add(c, ftLargeint);
    consum->CreateDataSet();
    for (auto [cmd, intr] : {std::pair{801, 9001}, std::pair{802, 9002}})
    {
        consum->Append();
        consum->FieldByName("CodComanda1")->SetAsLargeInt(cmd);
        consum->FieldByName("CodIntr1")->SetAsLargeInt(intr);
        consum->Post();
    }
    TMemTable fise(nullptr), fise1(nullptr);
    for (const char *c : {"CodIntr1", "CodFisaMas", "NRDOC", "CODOBIECT"})
        fise.FieldDefs().Add(c, ftLargeint);
    fise.FieldDefs().Add("DATADOC", ftDateTime);
    fise.FieldDefs().Add("OBS", ftString, 50);
    fise.CreateDataSet();
    fise.Append();
    fise.FieldByName("CodIntr1")->SetAsLargeInt(9001);
    fise.FieldByName("CodFisaMas")->SetAsLargeInt(61);
    fise.FieldByName("NRDOC")->SetAsLargeInt(14);
    fise.FieldByName("DATADOC")->SetAsDateTime(EncodeDate(2024, 1, 12));
    fise.FieldByName("OBS")->SetAsString("lot 3");
    fise.Post();
    for (const char *c : {"CodFisaMas", "CODPRODMAS"})
        fise1.FieldDefs().Add(c, ftLargeint);
    fise1.FieldDefs().Add("VALOARE", ftFloat);
    fise1.CreateDataSet();
    for (auto [fisa, val] : {std::pair{61, 12.5}, std::pair{61, 13.0}, std::pair{62, 99.0}})
    {
        fise1.Append();
        fise1.FieldByName("CodFisaMas")->SetAsLargeInt(fisa);
        fise1.FieldByName("CODPRODMAS")->SetAsLargeInt(4);
        fise1.FieldByName("VALOARE")->SetAsFloat(val);
        fise1.Post();
    }
    IntrariDB->TablaConsum = consum.get();
    IntrariDB->TablaFisa = &fise;
    IntrariDB->TablaFisa1 = &fise1;
    f->CompletareFiseMasuratori();
    IntrariDB->TablaFisa = IntrariDB->TablaFisa1 = nullptr;

    TDataSet *fm = IntrariDB->FisaMas, *fm1 = IntrariDB->FisaMas1;
    ASSERT_EQ(fm->RecordCount(), 1);
    EXPECT_EQ(fm->Fields(fFISAMAS_OBS)->AsString(), "lot 3");
    fm1->SetFiltered(false);
    std::multiset<double> valori;
    for (fm1->First(); !fm1->Eof(); fm1->Next())
    {
        EXPECT_EQ(fm1->Fields(fFISAMAS1_CODFISAMAS)->AsLargeInt(), fm->Fields(fFISAMAS_CODFISAMAS)->AsLargeInt());
        valori.insert(fm1->Fields(fFISAMAS1_VALOARE)->AsFloat());
    }
    EXPECT_EQ(valori, (std::multiset<double>{12.5, 13}));
    L()->First();
    EXPECT_EQ(L()->Fields(fINTRARI1_FisaMasuratori)->AsString(),
              "14/" + fm->Fields(fFISAMAS_DATADOC)->AsString());
    L()->Next();
    EXPECT_TRUE(L()->Fields(fINTRARI1_FisaMasuratori)->AsString().isEmpty());
}

TEST_F(IntrariFrmProductieDb, ChangingTheProducingUnitBreaksTheLinksOfAHandOverNoteOnly)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        int64_t noua;
        bool rupte;
    } cazuri[] = {
        {"other unit on a hand-over note", 7, 17922, true},
        {"same unit on a hand-over note", 7, 17921, false},
        {"other unit on an inter-subunit input", 6, 17922, false},
    };
    for (const Caz &c : cazuri)
    {
        Fereastra(c.tip);
        T()->Fields(fINTRARI_CodGestProd)->SetAsLargeInt(17921);
        T()->Fields(fINTRARI_TipTranzactie)->SetAsLargeInt(9); // no source selection afterwards
        Produs(501, 10);
        L()->Edit();
        L()->Fields(fINTRARI1_CmdInt)->SetAsString("Ci 12");
        L()->Post();
        f->BGestProdClick(nullptr);
        T()->Fields(fINTRARI_CodGestProd)->SetAsLargeInt(c.noua);
        f->BGestProdComeback(nullptr);
        IntrariDB->IntrProdLink->SetFiltered(false);
        EXPECT_EQ(IntrariDB->IntrProdLink->IsEmpty(), c.rupte) << c.nume;
        EXPECT_EQ(L()->Fields(fINTRARI1_CmdInt)->AsString().isEmpty(), c.rupte) << c.nume;
        Inchide();
    }

    // the producing unit is chosen only once the document has a date
    Fereastra(7);
    T()->Fields(fINTRARI_DataDoc)->Clear();
    Mesaj m;
    ExpectMessage(m);
    EXPECT_THROW(f->BGestProdClick(nullptr), EAbort);
    EXPECT_EQ(Shown(m.text), Shown("Introdu data document !!"));
}
