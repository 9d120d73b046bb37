// The sales document window's lines over the sandbox: prices from offers and categories and the conversion into
// lei, VAT by VAT kind and month, margin VAT and the cash-register summary, discounts and points, the delivery's
// stock locks between two sessions and its take-over conditions, the reactions of line fields and the columns a
// line may edit.
#include "documents/outputs/IesiriFrm.h"

#include "documents/GridFormSelectie.h"
#include "documents/linesources/ScanareCodBare.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "tools/Preturi.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"

#include "platform/db/MemTable.h"
#include "platform/vcl/ExtCtrls.h"

#include <cmath>
#include <memory>
#include <set>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

class IesiriLiniiDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriLiniiDb() : IesiriFrmDbBase(94000) {}
    void AntetNou() override
    {
        T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
        T()->Fields(fIESIRI_Codlocatie)->SetAsInteger(7002);
    }
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    static double N(const char *Camp) { return L()->FieldByName(Camp)->AsFloat(); }
    // A line written as the database would hold it (the window's reactions stay out of it).
    void Rand(const char *TipLinie, double Cant, double PU, const std::function<void(TDataSet *)> &Altele = {})
    {
        const bool vechi = f->SkipDtCh;
        f->SkipDtCh = true;
        L()->Append();
        L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
        L()->Fields(fIESIRI1_Tiplinie)->SetAsString(TipLinie);
        L()->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        L()->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        L()->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
        L()->Fields(fIESIRI1_Pretorig)->SetAsFloat(PU);
        L()->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        L()->Fields(fIESIRI1_Valoare)->SetAsFloat(Cant * PU);
        L()->Fields(fIESIRI1_Denobiect)->SetAsString("Articol");
        if (Altele)
            Altele(L());
        L()->Post();
        f->SkipDtCh = vechi;
    }
    // A delivered article of the current line.
    static void Livrat(double Cant, double PretInreg, double PretAchiz, double Paritate = 1)
    {
        TDataSet *lt = IesiriDB->LivrTot;
        lt->Append();
        lt->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(L()->Fields(fIESIRI1_Codies1)->AsLargeInt());
        lt->Fields(fLIVRTOT_CodObiect)->SetAsLargeInt(1);
        lt->Fields(fLIVRTOT_Cant)->SetAsFloat(Cant);
        lt->Fields(fLIVRTOT_PretInreg)->SetAsFloat(PretInreg);
        lt->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(PretAchiz);
        lt->Fields(fLIVRTOT_Paritate)->SetAsFloat(Paritate);
        lt->Post();
    }
    // The next question is answered Yes or No; its text is kept.
    void Raspunde(bool Da, Mesaj &m)
    {
        h.ExpectModal(
            [&m, Da, this](TCustomForm &form)
            {
                auto &d = dynamic_cast<TMessageForm &>(form);
                m.text = d.MsgLAbel->Caption();
                h.Click(Da ? d.BtnDa : d.BtnNu);
            });
    }
    bool RO(const char *Camp) const { return f->Coloana(f->LArtDoc, Camp)->ReadOnly(); }
    void Scrie(const char *Camp, double V)
    {
        if (L()->State() != dsEdit && L()->State() != dsInsert)
            L()->Edit();
        L()->FieldByName(Camp)->SetAsFloat(V);
    }

};

// ---- prices ----

TEST_F(IesiriLiniiDb, PriceResolverAveragesTheGoodsDeliveredForTheLine)
{
    Fereastra(19);
    Rand("=", 4, 20);
    TPretVanzare p;
    f->GetPretInregDinLivrare(&p);
    EXPECT_EQ(p.PretInreg, 0) << "no delivered goods: no weight";
    Livrat(3, 10, 6);
    Livrat(1, 14, 8);
    f->GetPretInregDinLivrare(&p);
    EXPECT_DOUBLE_EQ(p.PretInreg, 11);
    f->GetPretAchizDinLivrare(&p);
    EXPECT_DOUBLE_EQ(p.PretAchiz, 6.5);
    // another line's goods do not count
    const int64_t prima = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    Rand("=", 1, 20);
    Livrat(1, 100, 100);
    L()->Locate("CodIes1", Variant(static_cast<long long>(prima)), {});
    f->GetPretInregDinLivrare(&p);
    EXPECT_DOUBLE_EQ(p.PretInreg, 11);
    // the stock-markup price walks the positions of both delivered articles of the line
    TDataSet *lt = IesiriDB->LivrTot, *p1 = IesiriDB->Livr1;
    int n = 0;
    for (lt->First(); !lt->Eof(); lt->Next())
    {
        if (lt->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt() != prima)
            continue;
        p1->Append();
        p1->Fields(fLIVR1_CodLivrTot)->SetAsLargeInt(lt->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt());
        p1->Fields(fLIVR1_CodIes1)->SetAsLargeInt(prima);
        p1->Fields(fLIVR1_Cant)->SetAsFloat(n == 0 ? 3 : 1);
        p1->Fields(fLIVR1_PretInreg)->SetAsFloat(n == 0 ? 10 : 20);
        p1->Fields(fLIVR1_ProcentAdaos)->SetAsFloat(10);
        p1->Post();
        ++n;
    }
    ASSERT_EQ(n, 2);
    L()->Locate("CodIes1", Variant(static_cast<long long>(prima)), {});
    f->GetPretInregProcStoc(&p);
    EXPECT_NEAR(p.PretInregProcStoc, (3 * 10 * 1.1 + 1 * 20 * 1.1) / 4, 1e-12);
}

TEST_F(IesiriLiniiDb, ConversionIntoLeiKeepsItsRatePerLineAndUndoesExactly)
{
    Fereastra(19,
              [](TIesiriDB *m)
              {
                  m->IesTable->Fields(fIESIRI_Monedatransf)->SetAsInteger(2);
                  m->IesTable->FieldByName("CursDoc")->SetAsFloat(5);
              });
    Rand("=", 1, 10);
    Rand("=", 1, 55, [](TDataSet *l) { l->Fields(fIESIRI1_Addim)->SetAsFloat(10); });
    Rand("S", 1, 7, [](TDataSet *l) { l->FieldByName("Taxa")->SetAsInteger(1); });
    f->Transformareprincurs1Click(nullptr);
    L()->First();
    EXPECT_DOUBLE_EQ(N("PU"), 50);
    EXPECT_DOUBLE_EQ(N("PretOrig"), 50);
    EXPECT_DOUBLE_EQ(N("CursFacturaAvans"), 5);
    L()->Next();
    EXPECT_DOUBLE_EQ(N("PU"), 250) << "55 / 1.1 * 5";
    L()->Next();
    EXPECT_DOUBLE_EQ(N("PU"), 7) << "a tax line keeps its price";
    f->Anularetrecereprincurs1Click(nullptr);
    L()->First();
    EXPECT_DOUBLE_EQ(N("PU"), 10);
    EXPECT_DOUBLE_EQ(N("CursFacturaAvans"), 0);
    // undoing a marked-up line divides by the markup as well
    L()->First();
    L()->Next();
    f->SkipDtCh = true;
    Scrie("PU", 55);
    Scrie("CursFacturaAvans", 5);
    L()->Post();
    f->SkipDtCh = false;
    f->Anularetrecereprincurs1Click(nullptr);
    L()->First();
    L()->Next();
    EXPECT_DOUBLE_EQ(N("PU"), 10) << "55 / 1.1 / 5";
    // a second conversion first undoes the first
    f->Transformareprincurs1Click(nullptr);
    T()->FieldByName("CursDoc")->SetAsFloat(4);
    f->Transformareprincurs1Click(nullptr);
    L()->First();
    EXPECT_DOUBLE_EQ(N("PU"), 40);
    EXPECT_DOUBLE_EQ(N("CursFacturaAvans"), 4);
    // without a date nothing changes
    T()->Fields(fIESIRI_Datadoc)->Clear();
    Mesaj m;
    ExpectMessage(m);
    f->Transformareprincurs1Click(nullptr);
    EXPECT_EQ(Shown(m.text), "Introdu mai intai data documentului");
    L()->First();
    EXPECT_DOUBLE_EQ(N("PU"), 40);
}

TEST_F(IesiriLiniiDb, LinePriceFromOffersThenFromTheCategory)
{
    Seteaza("PretOfertaFaraDialog", "1");
    Exec("INSERT INTO oferta (codoferta, tipdoc, ofertat, operat, anulat, partener, datastart, dataend, moneda, nrdoc) "
         "VALUES (7301, 50, 1, 1, 0, 7001, '2024-01-01', '2024-12-31', 0, '1')");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, procadaos, cantmin) VALUES "
         "(7302, 7301, 1, 0, -5, 0, 0)");
    struct Caz
    {
        const char *nume;
        int32_t tip;
        double pu, disc;
    };
    const Caz cazuri[] = {
        {"an invoice takes the discount-only offer", 19, 0, -5},
        {"cash-register receipts never consult offers", 16, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        Rand("=", 2, 9);
        // an earlier search's source left on the anchor does not reach this line
        f->RNrAviz->SetTag(7399);
        f->SolvePret(nullptr);
        EXPECT_DOUBLE_EQ(N("PU"), c.pu);
        EXPECT_DOUBLE_EQ(N("ProcDisc"), c.disc);
        EXPECT_EQ(L()->Fields(fIESIRI1_Codoferta1)->AsLargeInt(), 0);
        EXPECT_EQ(L()->FieldByName("CodCatPret")->AsLargeInt(), 0);
    }
}

TEST_F(IesiriLiniiDb, ArticleWithoutCategoryLosesItsPriceAskingOnlyWhenJustChosen)
{
    Fereastra(16);
    Rand("=", 1, 7);
    f->SolvePret(nullptr);
    EXPECT_DOUBLE_EQ(N("PU"), 0) << "silently";
    f->SkipDtCh = true;
    Scrie("PU", 7);
    L()->Post();
    f->SkipDtCh = false;
    f->DocArtObj->SchimbareCodObiect = true;
    Mesaj m;
    Raspunde(false, m);
    f->SolvePret(nullptr);
    EXPECT_EQ(Shown(m.text),
              Shown("Articolul selectat nu are pret la nivel de nomenclator ! ## Pun pe zero pretul deja introdus ?"));
    EXPECT_DOUBLE_EQ(N("PU"), 7);
    Raspunde(true, m);
    f->SolvePret(nullptr);
    EXPECT_DOUBLE_EQ(N("PU"), 0);
}

// ---- VAT ----

TEST_F(IesiriLiniiDb, VatAndMarginVatByMonthVatKindTransactionAndCustody)
{
    struct Caz
    {
        const char *nume;
        int32_t tip, an, luna, tipTVA, tranz, custodie;
        bool faraTVA, marja;
    };
    const Caz cazuri[] = {
        {"June 2016, special regime 7", 19, 2016, 6, 7, 0, 0, true, false},
        {"July 2016, special regime 7", 19, 2016, 7, 7, 0, 0, false, true},
        {"July 2016, special regime 8", 19, 2016, 7, 8, 0, 0, false, true},
        {"June 2016, special regime 8", 19, 2016, 6, 8, 0, 0, true, false},
        {"art. 2781 for export", 19, 2024, 1, 9, 2, 0, false, false},
        {"art. 2781 inside", 19, 2024, 1, 9, 0, 0, true, false},
        {"reverse charge", 19, 2024, 1, 2, 0, 0, true, false},
        {"self-invoice", 19, 2024, 1, 1, 3, 0, true, false},
        {"normal", 19, 2024, 1, 1, 0, 0, false, false},
        {"delivery note in custody", 20, 2024, 1, 1, 0, 2, true, false},
        {"invoice with a custody mark", 19, 2024, 1, 1, 0, 2, false, false},
        {"delivery note in custody before July 2016", 20, 2016, 6, 1, 0, 2, false, false},
    };
    int32_t curent = 19;
    Fereastra(curent);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        if (curent != c.tip)
        {
            curent = c.tip;
            Fereastra(curent);
        }
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({c.an, c.luna});
        g_AnLuna->SkipPropagarePeServer = false;
        T()->Fields(fIESIRI_Tiptva)->SetAsInteger(c.tipTVA);
        T()->Fields(fIESIRI_Tiptranzactie)->SetAsInteger(c.tranz);
        T()->Fields(fIESIRI_Custodie)->SetAsInteger(c.custodie);
        EXPECT_EQ(f->DocumentFaraTVA(), c.faraTVA);
        EXPECT_EQ(f->DocumentTVALaMarja(), c.marja);
    }
}

TEST_F(IesiriLiniiDb, MarginVatTakesRateZeroAsOneAndTheOssRateOverridesLineRates)
{
    Fereastra(19);
    Rand("=", 2, 10, [](TDataSet *l) { l->Fields(fIESIRI1_Proctva)->SetAsFloat(19); });
    Livrat(2, 6, 6);
    T()->Fields(fIESIRI_Curs)->SetAsFloat(0);
    double tva = 0;
    f->CalculeazaTVAMarja(tva);
    EXPECT_NEAR(tva, 2 * (10 - 6) * 0.19, 1e-12);
    T()->Fields(fIESIRI_Curs)->SetAsFloat(2);
    f->CalculeazaTVAMarja(tva);
    EXPECT_NEAR(tva, 2 * (10 - 3) * 0.19, 1e-12);
    // purchase above the price: negative margin VAT
    T()->Fields(fIESIRI_Curs)->SetAsFloat(0.5);
    f->CalculeazaTVAMarja(tva);
    EXPECT_LT(tva, 0);
    // every line at the OSS rate, whatever its own
    T()->Fields(fIESIRI_Proctvaoss)->SetAsFloat(20);
    Rand("=", 1, 50, [](TDataSet *l) { l->Fields(fIESIRI1_Proctva)->SetAsFloat(9); });
    f->ChangeTVA(false, false);
    L()->First();
    EXPECT_NEAR(N("TVA"), N("Valoare") * 0.2, 1e-9);
    L()->Next();
    EXPECT_NEAR(N("TVA"), N("Valoare") * 0.2, 1e-9);
    EXPECT_GT(N("Valoare"), 0);
    // clearing: prices too when asked
    f->ChangeTVA(true, true);
    L()->First();
    EXPECT_DOUBLE_EQ(N("TVA"), 0);
    EXPECT_DOUBLE_EQ(N("PU"), 0);
}

TEST_F(IesiriLiniiDb, VatKindsFollowTheCommunityPartnerAndAHiddenOssLookupClearsItsRate)
{
    Fereastra(19);
    f->PTipTVA->SetVisible(true);
    auto coduri = [this]
    {
        std::set<String> r;
        TStrings *o = f->cmbTipTVA->OrigItems();
        for (int i = 0; i < o->Count(); ++i)
            r.insert(Copy(o->Strings(i), 1, Pos("==", o->Strings(i)) - 1));
        return r;
    };
    T()->FieldByName("PartComunitar")->SetAsInteger(1);
    f->AdjustTipTVAItems();
    for (const char *c : {"5", "6", "9", "10", "11", "12"})
        EXPECT_EQ(coduri().count(c), 1u) << c;
    T()->FieldByName("PartComunitar")->SetAsInteger(0);
    f->AdjustTipTVAItems();
    for (const char *c : {"5", "6", "9", "10"})
        EXPECT_EQ(coduri().count(c), 0u) << c;
    EXPECT_EQ(coduri().count("12"), 1u);
    // OSS regime on a domestic partner: no lookup, no OSS rate
    T()->Fields(fIESIRI_Tiptva)->SetAsInteger(10);
    T()->FieldByName("CodTVAServ")->SetAsInteger(3);
    T()->Fields(fIESIRI_Proctvaoss)->SetAsFloat(20);
    f->SetTVAOSSIntf();
    EXPECT_FALSE(f->BTvaServ->Visible());
    EXPECT_EQ(T()->FieldByName("CodTVAServ")->AsLargeInt(), 0);
    EXPECT_EQ(T()->Fields(fIESIRI_Proctvaoss)->AsFloat(), 0);
    T()->FieldByName("PartComunitar")->SetAsInteger(1);
    f->SetTVAOSSIntf();
    EXPECT_TRUE(f->BTvaServ->Visible());
}

TEST_F(IesiriLiniiDb, CashRegisterVatSummaryReturnsToItsStartWhenAnInvoiceIsLinkedAndUnlinked)
{
    Exec("CALL create_qlv_temp('tmp_nart_luna')");
    Exec("CALL create_qlv_temp('tmp_ntva_luna')");
    Exec("INSERT INTO pg_temp.tmp_ntva_luna (codtva, procent) VALUES (7401, 19), (7402, 9)");
    Exec("INSERT INTO pg_temp.tmp_nart_luna (codarticol, codtva) SELECT codarticol, CASE WHEN codobiect = 1 THEN 7401 "
         "ELSE 7402 END FROM nartobj WHERE codobiect IN (1, 2)");
    Exec("INSERT INTO iesiri (codies, tipdoc, rivuvi, datadoc, an, luna) VALUES (7410, 19, 1, '2024-01-10', 2024, 1)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu, tva) VALUES (7411, 7410, 1, 2, 10.005, 3.8), "
         "(7412, 7410, 2, 1, 4.1, 0.37), (7413, 7410, 1, 1, 5, 0.95)");
    Fereastra(16);
    TDataSet *s = IesiriDB->TVAMonetar;
    s->Append();
    s->FieldByName("CodTVA")->SetAsInteger(7401);
    s->FieldByName("Procent")->SetAsFloat(19);
    s->FieldByName("Bonuri")->SetAsInteger(3);
    s->FieldByName("Valoare")->SetAsFloat(100);
    s->FieldByName("TVA")->SetAsFloat(15.97);
    s->Post();
    f->ActualizareCentrTVA(7410, 1);
    ASSERT_TRUE(s->Locate("CodTVA", Variant(7401), {}));
    EXPECT_EQ(s->FieldByName("Bonuri")->AsInteger(), 4);
    const double val = Val("SELECT sum(cant * pu + tva)::text FROM iesiri1 WHERE codies = 7410 AND codobiect = 1")
                           .replace(',', '.')
                           .toDouble();
    ASSERT_GT(val, 0);
    EXPECT_NEAR(s->FieldByName("Valoare")->AsFloat(), 100 + val, 1e-9);
    ASSERT_TRUE(s->Locate("CodTVA", Variant(7402), {}));
    EXPECT_NEAR(s->FieldByName("TVA")->AsFloat(), 0.37, 1e-9);
    f->ActualizareCentrTVA(7410, -1);
    ASSERT_TRUE(s->Locate("CodTVA", Variant(7401), {}));
    EXPECT_EQ(s->FieldByName("Bonuri")->AsInteger(), 3);
    EXPECT_NEAR(s->FieldByName("Valoare")->AsFloat(), 100, 1e-9);
    EXPECT_NEAR(s->FieldByName("TVA")->AsFloat(), 15.97, 1e-9);
    ASSERT_TRUE(s->Locate("CodTVA", Variant(7402), {}));
    EXPECT_EQ(s->FieldByName("Bonuri")->AsInteger(), 0);
    EXPECT_NEAR(s->FieldByName("Valoare")->AsFloat(), 0, 1e-9);
}

// ---- discounts and points ----

TEST_F(IesiriLiniiDb, DiscountsAreRefusedOnlyOnACashRegisterInvoiceOfAListedReceipt)
{
    struct Caz
    {
        const char *nume;
        int rivuvi;
        const char *obs;
        bool permis;
    };
    const Caz cazuri[] = {
        {"cash-register invoice of a receipt", 1, "Bon 12", false},
        {"the same remark elsewhere", 0, "Bon 12", true},
        {"cash-register invoice without receipt", 1, "Factura", true},
    };
    Fereastra(19);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        T()->Fields(fIESIRI_Rivuvi)->SetAsInteger(c.rivuvi);
        T()->Fields(fIESIRI_Obs)->SetAsString(c.obs);
        EXPECT_EQ(f->AplicareDiscPermisa(false), c.permis);
        if (!c.permis)
        {
            Mesaj m;
            ExpectMessage(m);
            EXPECT_FALSE(f->AplicareDiscPermisa(true));
            EXPECT_EQ(Shown(m.text),
                      "Nu poti aplica discount pe o factura emisa in baza unui bon listat la casa de marcat");
        }
    }
}

TEST_F(IesiriLiniiDb, PointsBalanceShowsWithoutNeedlessDecimalsAndLockedPointsStay)
{
    Fereastra(19);
    TDataSet *p = IesiriDB->IESPUNCTE;
    p->Append();
    p->FieldByName("PuncteDoc")->SetAsFloat(12.5);
    p->FieldByName("PuncteAnulate")->SetAsFloat(0);
    p->FieldByName("PuncteStinse")->SetAsFloat(2.5);
    p->FieldByName("Blocat")->SetAsInteger(1);
    p->Post();
    f->PTopPuncte->SetVisible(true);
    f->PPuncte->SetVisible(true);
    f->AfiseazaPuncte();
    EXPECT_EQ(f->PTopPuncte->Caption(), "10 puncte");
    p->Edit();
    p->FieldByName("PuncteStinse")->SetAsFloat(2.25);
    p->Post();
    f->AfiseazaPuncte();
    EXPECT_EQ(f->PTopPuncte->Caption(), FormatFloat("0.00", 10.25) + " puncte");
    f->CalculPuncte();
    p->First();
    EXPECT_DOUBLE_EQ(p->FieldByName("PuncteDoc")->AsFloat(), 12.5);
}

// ---- delivery ----

TEST_F(IesiriLiniiDb, StockPositionQuantityIsLockedForTheOtherSessionsAndReleasedOnDelete)
{
    Stoc(7501, 10);
    auto *b = Sesiune();
    auto blocat = [&]
    {
        return Scalar(b, "SELECT COALESCE(sum(cant), 0)::text FROM stoclock WHERE codnirstoc = 7501")
            .replace(',', '.')
            .toDouble();
    };
    for (int32_t tip : {19, 15})
    {
        SCOPED_TRACE(tip);
        Fereastra(tip);
        Rand("=", 3, 10);
        TDataSet *p = IesiriDB->Livr1;
        p->Append();
        p->Fields(fLIVR1_CodIes1)->SetAsLargeInt(L()->Fields(fIESIRI1_Codies1)->AsLargeInt());
        p->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(7501);
        p->Fields(fLIVR1_Paritate)->SetAsFloat(1.5);
        p->Fields(fLIVR1_Cant)->SetAsFloat(2);
        p->Post();
        EXPECT_DOUBLE_EQ(blocat(), tip == 15 ? -3 : 3);
        p->Delete();
        EXPECT_DOUBLE_EQ(blocat(), 0);
    }
}

TEST_F(IesiriLiniiDb, AutomaticTakeOverKeepsGiftExpiryAndLineSeries)
{
    Exec("INSERT INTO promo1cadou (codcadou, tiplimita, zile_exp) VALUES (7601, 2, 30)");
    Fereastra(19);
    f->BCadou = new TQlvGlassButton(f.get());
    f->BCadou->SetVisible(true);
    Rand("=", 1, 10,
         [](TDataSet *l)
         {
             l->Fields(fIESIRI1_Cadou)->SetAsInteger(1);
             l->FieldByName("CodCadou")->SetAsInteger(7601);
         });
    const int64_t cadou = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    Rand("=", 1, 10, [](TDataSet *l) { l->FieldByName("CodSerie")->SetAsInteger(7); });
    const int64_t cuSerie = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    TMemTable lt(nullptr), st(nullptr);
    lt.CopyFieldDefs(*IesiriDB->LivrTot);
    lt.CreateDataSet();
    lt.Open();
    st.FieldDefs().Add("TG", ftDateTime, 0);
    st.FieldDefs().Add("CODSERIE", ftFloat, 0);
    st.CreateDataSet();
    st.Open();
    struct Caz
    {
        const char *nume;
        int64_t linie;
        double zile;
        int64_t serie;
        bool poate;
    };
    const Caz cazuri[] = {
        {"gift batch expiring on day 30", cadou, 30, 0, true}, {"gift batch expiring on day 31", cadou, 31, 0, false},
        {"gift batch without expiry", cadou, -1, 0, true},     {"series 7 position", cuSerie, -1, 7, true},
        {"series 8 position", cuSerie, -1, 8, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        lt.EmptyDataSet();
        lt.Append();
        lt.Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(c.linie);
        lt.Post();
        st.EmptyDataSet();
        st.Append();
        if (c.zile >= 0)
            st.FieldByName("TG")->SetAsDateTime(EncodeDate(2024, 1, 15) + c.zile);
        st.FieldByName("CODSERIE")->SetAsFloat(double(c.serie));
        st.Post();
        bool poate = !c.poate;
        f->ConditiePreluareAutomata(&lt, &st, poate);
        EXPECT_EQ(poate, c.poate);
    }
}

TEST_F(IesiriLiniiDb, ManualDischargeSettingAndOrderReservationsHoldOnBothRoadsToTheStockChoice)
{
    Fereastra(19);
    Rand("=", 5, 10);
    Livrat(0, 10, 10);
    Seteaza("DescManStoc", "3");
    EXPECT_FALSE(f->CheckReadOnlyLivr()) << "quantity 0";
    Livrat(5, 10, 10);
    EXPECT_TRUE(f->CheckReadOnlyLivr()) << "quantity 5";
    const int n = IesiriDB->LivrTot->RecordCount();
    f->BDelLivrTotClick(nullptr);
    EXPECT_EQ(IesiriDB->LivrTot->RecordCount(), n);
    Seteaza("DescManStoc", "0");
    // an order line without reservation
    Seteaza("DoarCmdCuRezervare", "1");
    TDataSet *lt = IesiriDB->LivrTot;
    lt->Edit();
    lt->Fields(fLIVRTOT_CodLinieComanda)->SetAsLargeInt(7701);
    lt->Post();
    for (int drum = 0; drum < 2; ++drum)
    {
        SCOPED_TRACE(drum == 0 ? "cell button" : "double click");
        Mesaj m;
        ExpectMessage(m);
        if (drum == 0)
            f->LLivrTotSelectStoc();
        else
            f->LLivrTotDataDblClick();
        EXPECT_EQ(Shown(m.text), "Acest articol provine de pe o comanda pentru care nu ai facut rezervari");
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}

TEST_F(IesiriLiniiDb, ScannerRestsJoinAnArticlesUnresolvedDeliveriesAndValueArticlesTakeTheSellingPrice)
{
    Fereastra(19);
    Rand("=", 5, 10);
    Livrat(2, 0, 0);
    Livrat(3, 0, 0);
    TMemTable rest(nullptr);
    f->ResturiScanare(rest);
    ASSERT_EQ(rest.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(rest.FieldByName("Rest")->AsFloat(), 5);

    struct Caz
    {
        const char *nume;
        int32_t tip;
        double difPret, tvaNeex, inreg, achiz;
    };
    const Caz cazuri[] = {
        {"price difference", 19, 1, 0, 119, -1},
        {"no difference, no non-deductible VAT", 19, 0, 0, 100, 100},
        {"receipts document, no difference", 16, 0, 0, 100.0 * 100 / 119, 100.0 * 100 / 119},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        Rand("=", 1, 100, [](TDataSet *l) { l->Fields(fIESIRI1_Proctva)->SetAsFloat(19); });
        Livrat(1, 0, -1);
        TDataSet *lt = IesiriDB->LivrTot;
        for (auto [camp, v] : {std::pair{int(fLIVRTOT_MG), 5.0}, std::pair{int(fLIVRTOT_DifPret), c.difPret},
                               std::pair{int(fLIVRTOT_AreTVANeex), c.tvaNeex}})
        {
            if (lt->State() != dsEdit)
                lt->Edit();
            lt->Fields(camp)->SetAsFloat(v);
        }
        if (lt->State() == dsEdit)
            lt->Post();
        f->LivrariGlobalValoriceClick(nullptr);
        lt->First();
        EXPECT_NEAR(lt->Fields(fLIVRTOT_PretInreg)->AsFloat(), c.inreg, 1e-9);
        EXPECT_NEAR(lt->Fields(fLIVRTOT_PretAchiz)->AsFloat(), c.achiz, 1e-9);
    }
}

// ---- editing a line ----

TEST_F(IesiriLiniiDb, QuantitiesFollowTheFirstUnitsRelationBothWays)
{
    struct Caz
    {
        const char *nume;
        int rel;
        double d1, d2, d3;
        const char *camp;
        double valoare;
        const char *rezultat;
        double asteptat;
    };
    const Caz cazuri[] = {
        {"two dimensions, first unit to quantity", 2, 2, 3, 0, "CantUM1", 5, "Cant", 30},
        {"two dimensions, quantity to first unit", 2, 2, 3, 0, "Cant", 12, "CantUM1", 2},
        {"dividing, first unit to quantity", 4, 4, 0, 0, "CantUM1", 10, "Cant", 2.5},
        {"dividing, quantity to first unit", 4, 4, 0, 0, "Cant", 2.5, "CantUM1", 10},
        {"no dimensions: nothing", 2, 0, 0, 0, "CantUM1", 5, "Cant", 1},
        {"no relation: nothing", 0, 2, 3, 0, "CantUM1", 5, "Cant", 1},
    };
    Fereastra(19);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Rand("=", 1, 10,
             [&](TDataSet *l)
             {
                 l->FieldByName("RelatieUM1")->SetAsInteger(c.rel);
                 l->Fields(fIESIRI1_D1)->SetAsFloat(c.d1);
                 l->Fields(fIESIRI1_D2)->SetAsFloat(c.d2);
                 l->Fields(fIESIRI1_D3)->SetAsFloat(c.d3);
                 l->FieldByName("CantUM1")->SetAsFloat(1);
             });
        Scrie(c.camp, c.valoare);
        EXPECT_NEAR(N(c.rezultat), c.asteptat, 1e-9);
        L()->Post();
    }
}

TEST_F(IesiriLiniiDb, PriceInTheFirstUnitAndBackWithoutLoopingAndTheDiscountCoefficients)
{
    Fereastra(19);
    Rand("=", 6, 1, [](TDataSet *l) { l->FieldByName("CantUM1")->SetAsFloat(4); });
    Scrie("PU", 10);
    EXPECT_DOUBLE_EQ(N("PretUM1"), 15);
    Scrie("PretUM1", 15);
    EXPECT_DOUBLE_EQ(N("PU"), 10);
    EXPECT_FALSE(f->flgFromModiPU || f->flgFromModiPretUM1 || f->flgSkipModiPret) << "the guards are cleared";
    L()->Post();
    // markup and discount
    Rand("=", 1, 100, [](TDataSet *l) { l->Fields(fIESIRI1_Procdisc)->SetAsFloat(-5); });
    Scrie("AdDim", 10);
    EXPECT_NEAR(N("CoefDiscMaj"), 1.045, 1e-12);
    EXPECT_DOUBLE_EQ(N("PU"), 110);
    L()->Post();
    Rand("=", 1, 100);
    Scrie("PUReal", 90);
    EXPECT_NEAR(N("ProcDisc"), -10, 1e-9);
    L()->Post();
    // rounding code 7 keeps no decimals after a markup
    Rand("=", 1, 10.4, [](TDataSet *l) { l->FieldByName("Rotunjire")->SetAsInteger(7); });
    Scrie("AdDim", 10);
    EXPECT_DOUBLE_EQ(N("PU"), 11);
    L()->Post();
}

TEST_F(IesiriLiniiDb, SettledDeliveryNoteLineRefusesItsQuantityPriceVatAndDiscount)
{
    Fereastra(20);
    Rand("=", 4, 10,
         [](TDataSet *l)
         {
             l->Fields(fIESIRI1_Tva)->SetAsFloat(7.6);
             l->Fields(fIESIRI1_Procdisc)->SetAsFloat(-2);
         });
    const int64_t linie = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    Exec("INSERT INTO docurmasi (tip, codsursa) VALUES ('PKG_IESIRI_LINIEAVIZSTINSA_EXT', " + IntToStr(linie) + ")");
    // the delivery note as reopened for editing
    static_cast<TQlvDBTable *>(T())->SetNetState(dsNetEdit);
    L()->Locate("CodIes1", Variant(static_cast<long long>(linie)), {});
    f->Iesiri1AfterScroll(L());
    struct Caz
    {
        const char *camp;
        double nou, vechi;
        const char *mesaj;
    };
    const Caz cazuri[] = {
        {"Cant", 9, 4, "Sunt facturi la acest aviz care sting aceasta linie. Nu poti modifica cantitatea"},
        {"PU", 11, 10, "Sunt facturi la acest aviz care sting aceasta linie !## Nu poti modifica pretul !"},
        {"TVA", 1, 7.6, "Sunt facturi la acest aviz care sting aceasta linie. Nu poti modifica TVA-ul"},
        {"ProcDisc", -9, -2, "Sunt facturi la acest aviz care sting aceasta linie,##Nu poti schimba %Disc"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.camp);
        Mesaj m;
        ExpectMessage(m);
        Scrie(c.camp, c.nou);
        EXPECT_EQ(Shown(m.text), Shown(c.mesaj));
        EXPECT_DOUBLE_EQ(N(c.camp), c.vechi);
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}

TEST_F(IesiriLiniiDb, QuantitySignRulesOfTheKindAndItsConstants)
{
    struct Caz
    {
        const char *nume;
        bool minus, plus, bcMinus, doarRetur, retur;
        double cant, asteptat;
    };
    const Caz cazuri[] = {
        {"negative refused", true, false, false, false, false, -3, 3},
        {"negative allowed", false, false, false, false, false, -3, -3},
        {"negative only from returns, a return", true, false, false, true, true, -3, -3},
        {"negative only from returns, not a return", true, false, false, true, false, -3, 3},
        {"positive refused", false, true, false, false, false, 3, -3},
        {"internal consumption, negative refused", false, false, true, false, false, -3, 3},
    };
    Fereastra(19);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        f->MinusNotAllowed = c.minus;
        f->PlusNotAllowed = c.plus;
        f->BCMinusNotAllowed = c.bcMinus;
        f->DoarDinRetur = c.doarRetur;
        Rand("=", 1, 10, [&](TDataSet *l) { l->Fields(fIESIRI1_Codliniedocimp)->SetAsInteger(c.retur ? 7801 : 0); });
        Scrie("Cant", c.cant);
        EXPECT_DOUBLE_EQ(N("Cant"), c.asteptat);
        L()->Post();
    }
}

// ---- columns of the lines grid ----

TEST_F(IesiriLiniiDb, EditableColumnsOfDeliveryNoteCreditNoteCentralisedInvoiceAndDiscountRight)
{
    // an operated delivery note: part of the line already invoiced
    Fereastra(20, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Operat)->SetAsInteger(1); });
    Rand("=", 4, 10,
         [](TDataSet *l)
         {
             l->Fields(fIESIRI1_Codies1)->SetAsLargeInt(7901);
             l->FieldByName("RestFacturat")->SetAsFloat(2);
         });
    f->DsIesiri1RecordChanged(nullptr);
    for (const char *c : {"PU", "TVA", "AdDim"})
        EXPECT_TRUE(RO(c)) << c;
    f->SkipDtCh = true;
    Scrie("RestFacturat", 3.95);
    L()->Post();
    f->SkipDtCh = false;
    f->DsIesiri1RecordChanged(nullptr);
    for (const char *c : {"PU", "TVA", "AdDim"})
        EXPECT_FALSE(RO(c)) << c;

    // a credit note
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Tipfactura)->SetAsInteger(5); });
    Rand("=", 1, 10);
    f->DsIesiri1RecordChanged(nullptr);
    for (const char *c : {"Cant", "DenObiect", "DenUM"})
        EXPECT_TRUE(RO(c)) << c;

    // the discount columns lock for a user without the discount right, not for its holder
    Fereastra(19);
    Rand("T", 5, -10);
    f->DreptDiscIesiri = true;
    f->DsIesiri1RecordChanged(nullptr);
    EXPECT_FALSE(RO("ProcDisc"));
    f->DreptDiscIesiri = false;
    f->DsIesiri1RecordChanged(nullptr);
    EXPECT_TRUE(RO("ProcDisc"));

    // a centralised invoice's line
    Rand("=", 1, 10, [](TDataSet *l) { l->Fields(fIESIRI1_Codcentralizare)->SetAsInteger(3); });
    f->DsIesiri1RecordChanged(nullptr);
    for (int i = 0; i < f->LArtDoc->Columns()->Count(); ++i)
        if (auto *c = dynamic_cast<TQlvDBColumn *>(f->LArtDoc->Columns()->Items(i)))
            EXPECT_TRUE(c->ReadOnly()) << c->FieldName().toStdString();
}

TEST_F(IesiriLiniiDb, PartnerAccountKindsOfASalesLine)
{
    for (int32_t k = 0; k <= 40; ++k)
        EXPECT_EQ(TFrmIesiri::IContValid(k), k == 3 || (k >= 30 && k <= 34)) << k;
}

TEST_F(IesiriLiniiDb, RateOfADocumentWithSettledObligationsCannotChange)
{
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Codies)->SetAsLargeInt(7960); });
    EXPECT_FALSE(f->RCursKeyRefuzat());
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (7961, 19, 7960)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, tva) VALUES (7962, 7961, 100, 19)");
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (7963, 7962, 0, 50)");
    Mesaj m;
    ExpectMessage(m);
    EXPECT_TRUE(f->RCursKeyRefuzat());
    EXPECT_EQ(Shown(m.text), Shown("Document implicat in alte tranzactii.##Nu poti schimba cursul"));
}

TEST_F(IesiriLiniiDb, AutomaticDiscountsGoToTheColumnTheFirmChose)
{
    struct Caz
    {
        const char *valoare;
        TColoanaDisc coloana;
    };
    const Caz cazuri[] = {{"2", colAdDim}, {"3", colDiscount}, {"5", colAdDim}};
    // the run before saving is silent; the engine needs the firm's discount account
    Seteaza("MesajDiscInexistent", "2");
    Seteaza("CDiscountFact", "709");
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.valoare);
        Seteaza("TipDiscAutomat", c.valoare);
        Fereastra(19);
        Rand("=", 1, 10);
        f->DiscObj->ColoanaDisc = c.coloana == colAdDim ? colDiscount : colAdDim;
        f->DoCalculAutomatDiscount();
        EXPECT_EQ(f->DiscObj->ColoanaDisc, c.coloana);
        EXPECT_TRUE(f->LArtDoc->Visible()) << "the grid is shown again";
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}

TEST_F(IesiriLiniiDb, ForcingTheMainUnitGivesEveryLineItsUnitsPrincipalOneAndParity)
{
    Fereastra(19);
    Rand("=", 2, 60,
         [](TDataSet *l)
         {
             l->Fields(fIESIRI1_Umsec)->SetAsInteger(4);
             l->Fields(fIESIRI1_Denum)->SetAsString("bax 6 buc");
             l->Fields(fIESIRI1_Paritate)->SetAsFloat(6);
         });
    Rand("=", 1, 5, [](TDataSet *l) { l->Fields(fIESIRI1_Umsec)->SetAsInteger(0); });
    Mesaj m;
    Raspunde(true, m);
    f->LArtDoc_DENUM_TitleButtonClick(nullptr);
    EXPECT_EQ(Shown(m.text), "Fortez la toate liniile UM principala?");
    L()->First();
    EXPECT_EQ(L()->Fields(fIESIRI1_Umsec)->AsLargeInt(), 1);
    EXPECT_EQ(L()->Fields(fIESIRI1_Denum)->AsString(), "buc");
    EXPECT_DOUBLE_EQ(N("Paritate"), 1);
    L()->Next();
    EXPECT_EQ(L()->Fields(fIESIRI1_Umsec)->AsLargeInt(), 0) << "a line without a unit stays";
}

TEST_F(IesiriLiniiDb, LocationsOfAnAutomaticTakeOverAreAskedOncePerWarehouse)
{
    Seteaza("RezAutLoc", "1");
    Fereastra(19);
    Rand("=", 3, 10);
    for (int64_t g : {1, 1, 2})
    {
        Livrat(1, 10, 10);
        TDataSet *lt = IesiriDB->LivrTot;
        for (auto [c, v] : {std::pair{int(fLIVRTOT_Gest), g}, std::pair{int(fLIVRTOT_CodIoArt), int64_t(1)}})
        {
            if (lt->State() != dsEdit)
                lt->Edit();
            lt->Fields(c)->SetAsLargeInt(v);
        }
        if (lt->State() == dsEdit)
            lt->Post();
    }
    int randuri = 0;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &s = dynamic_cast<TGridFormSelectieFrm &>(form);
            EXPECT_EQ(s.Tip, TGridFormSelectieFrm::TipLocatii);
            randuri = s.GestLoc->RecordCount();
            s.GestLoc->First();
            s.GestLoc->Edit();
            s.GestLoc->FieldByName("CodLocatie")->SetAsLargeInt(55);
            s.GestLoc->Post();
            h.Click(s.btnOk);
        });
    // the header out of edit: the take-over itself does not run, and the list it would use stays to be seen
    T()->Cancel();
    f->BPrelAutClick(nullptr);
    EXPECT_EQ(randuri, 2);
    EXPECT_EQ(f->Livrari->LocatiiPrelAut, "55;");
}

TEST_F(IesiriLiniiDb, LineTitleCommandsOutsideEditChangeNothing)
{
    // in edit the price title would price the line again (no category: 0)
    Fereastra(19);
    Rand("=", 2, 10);
    T()->Cancel();
    ASSERT_FALSE(L()->IsEmpty());
    f->LArtDoc_PU_TitleButtonClick(nullptr);
    f->LArtDoc_TVA_TitleButtonClick(nullptr);
    f->LArtDoc_DENUM_TitleButtonClick(nullptr);
    EXPECT_DOUBLE_EQ(N("PU"), 10);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(IesiriLiniiDb, OutputToASubunitPricesALineAtTheRecordingValueOfItsDeliveredGoods)
{
    Fereastra(23);
    Rand("=", 2, 10);
    Livrat(1, 4, 4);
    Livrat(1, 7, 7);
    EXPECT_DOUBLE_EQ(N("PU"), 5.5);
}

TEST_F(IesiriLiniiDb, ValueArticlesTakeTheSellingPriceOfTheirWarehousesCategory)
{
    Exec("UPDATE ngest SET codcatpret = 2 WHERE codgest = 1");
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, subunitatea, lei, pret, valuta, moneda) VALUES "
         "(7971, 1, 2, 1793, 12, 12, 0, 0)");
    Fereastra(19);
    Rand("=", 2, 100);
    TDataSet *lt = IesiriDB->LivrTot;
    // the delivered articles as saved: the delivery reactions stay out of the fixture
    auto reactie = f->DsLivrTot->GetOnDataChange();
    f->DsLivrTot->SetOnDataChange(nullptr);
    for (int64_t gest : {1, 2})
    {
        Livrat(1, 5, 5);
        for (auto [c, v] : {std::pair{int(fLIVRTOT_MG), int64_t(5)}, std::pair{int(fLIVRTOT_Gest), gest}})
        {
            if (lt->State() != dsEdit)
                lt->Edit();
            lt->Fields(c)->SetAsLargeInt(v);
        }
        if (lt->State() == dsEdit)
            lt->Post();
    }
    f->DsLivrTot->SetOnDataChange(reactie);
    f->LivrariglobalvaloricePUinregPUcatepretgestiunelivrare1Click(nullptr);
    EXPECT_FALSE(f->inSetarePretInreg);
    lt->First();
    EXPECT_DOUBLE_EQ(lt->Fields(fLIVRTOT_PretInreg)->AsFloat(), 12);
    lt->Next();
    EXPECT_DOUBLE_EQ(lt->Fields(fLIVRTOT_PretInreg)->AsFloat(), 5) << "a warehouse without a category";
}

} // namespace

TEST_F(IesiriLiniiDb, StockPickByScanningOpensTheScanningWindowOverTheRests)
{
    Fereastra(19);
    Rand("=", 5, 10);
    Livrat(5, 0, 0);
    TDataSet *lt = IesiriDB->LivrTot;
    lt->Edit();
    lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(1);
    lt->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(1);
    lt->Post();
    bool deschisa = false;
    Mesaj m;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto *s = dynamic_cast<TEScanCodBare *>(&w);
            w.SetModalResult(mrCancel);
            ASSERT_NE(s, nullptr);
            deschisa = true;
            EXPECT_TRUE(s->ScanPrelDinStoc);
            EXPECT_EQ(s->Caption(), "Preluare automata din stoc prin scanare coduri de bare");
            ASSERT_EQ(s->ManRest->RecordCount(), 1);
            EXPECT_DOUBLE_EQ(s->ManRest->FieldByName("Rest")->AsFloat(), 5);
            // an article the document does not hold is refused
            TMemTable articol(nullptr);
            articol.FieldDefs().Add("CodObiect", ftLargeint, 0);
            articol.CreateDataSet();
            articol.Append();
            articol.FieldByName("CodObiect")->SetAsLargeInt(2);
            articol.Post();
            bool poate = true;
            ExpectMessage(m);
            s->OnArticolScanat(&articol, poate);
            EXPECT_FALSE(poate);
            articol.Edit();
            articol.FieldByName("CodObiect")->SetAsLargeInt(1);
            articol.Post();
            s->OnArticolScanat(&articol, poate);
            EXPECT_TRUE(poate);
        });
    f->BScanPrelStocClick(nullptr);
    EXPECT_TRUE(deschisa);
    EXPECT_EQ(Shown(m.text), "Documentul nu contine acest articol !");
}
