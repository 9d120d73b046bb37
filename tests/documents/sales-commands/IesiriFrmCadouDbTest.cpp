// The sales window's gifts and promotional prices over the sandbox (the window's answers to the engines: gift
// prices, gift lines that may not go, lines kept out of promotional prices; documents the command leaves alone),
// and the commands that copy a value to many places: registration prices into the article prices, a price to the
// same articles, an internal order down the lines, an intermediate account down the deliveries, a remark to the
// lines of the same source.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Menus.h"

#include <memory>

namespace
{
class IesiriCadouDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriCadouDb() : IesiriFrmDbBase(95800) {}
    void AntetNou() override
    {
        T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
        T()->Fields(fIESIRI_Codlocatie)->SetAsInteger(7002);
    }
    // A line of an article at a price, the rest of it set by the caller.
    static int64_t Linie(int64_t Obiect, double Cant, double Pret, const std::function<void(TDataSet *)> &Rest = {})
    {
        TDataSet *l = IesiriDB->Iesiri1;
        l->Append();
        l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(l->RecordCount() + 1);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(Obiect);
        l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(Pret);
        l->Fields(fIESIRI1_Pretorig)->SetAsFloat(Pret);
        if (Rest)
            Rest(l);
        l->Post();
        return l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    }
    static double Pret(int64_t CodIes1)
    {
        TDataSet *l = IesiriDB->Iesiri1;
        EXPECT_TRUE(l->Locate("CodIes1", Variant(CodIes1)));
        return l->Fields(fIESIRI1_Pu)->AsFloat();
    }
    // A promotion of price 8 for article 2 in January.
    void PromotiePret()
    {
        Exec("INSERT INTO promo (codpromo, denumire, datastart, dataend, operat, anulat, tippromotie, demana, "
             "tipconditie, praguri, tipservire, moneda) VALUES (95801, 'P', DATE '2024-01-01', DATE '2024-12-31', 1, "
             "0, 1, 0, 1, 0, 0, 0)");
        Exec("INSERT INTO promo1 (codpromo1, codpromo, codobiect, cant, cant_max, pret) VALUES "
             "(95811, 95801, 2, 1, 0, 8)");
    }
};

TEST_F(IesiriCadouDb, BothCommandsRefuseADocumentWithoutLines)
{
    for (int buton = 0; buton < 2; ++buton)
    {
        SCOPED_TRACE(buton);
        TFrmIesiri *f = Fereastra(19);
        Mesaj m;
        ExpectMessage(m);
        if (buton == 0)
            f->BCadouClick(nullptr);
        else
            f->BPretPromoClick(nullptr);
        EXPECT_EQ(m.text.toStdString(), "Nu ai nici un articol pe document !!");
        EXPECT_FALSE(f->flgFromImport);
        EXPECT_TRUE(f->LArtDoc->Visible());
    }
}

TEST_F(IesiriCadouDb, AGiftLineIsPricedByTheFirmsRuleAndALinkedOneNeverGoes)
{
    TFrmIesiri *f = Fereastra(19);
    // 3: a token price on both prices
    Seteaza("PretCadouZero", "3");
    const int64_t a = Linie(1, 1, 4.5);
    f->GetPretArtCadou(nullptr);
    EXPECT_DOUBLE_EQ(IesiriDB->Iesiri1->Fields(fIESIRI1_Pu)->AsFloat(), 0.01);
    EXPECT_DOUBLE_EQ(IesiriDB->Iesiri1->Fields(fIESIRI1_Pretorig)->AsFloat(), 0.01);
    // 2: the bread has two categories and the client none, a choice would be needed: the price stays
    Seteaza("PretCadouZero", "2");
    Linie(1, 1, 4.5);
    f->GetPretArtCadou(nullptr);
    EXPECT_DOUBLE_EQ(IesiriDB->Iesiri1->Fields(fIESIRI1_Pu)->AsFloat(), 4.5);
    // a gift line linked to an order or a delivery note stays; another may go
    TDataSet *link = IesiriDB->IesLink;
    link->Append();
    link->FieldByName("CodIesLink")->SetAsLargeInt(-1);
    link->FieldByName("CodIes1")->SetAsLargeInt(a);
    link->Post();
    bool poate = true;
    f->BeforeDeleteCadou(a, poate);
    EXPECT_FALSE(poate);
    f->BeforeDeleteCadou(a - 1000, poate);
    EXPECT_TRUE(poate);
}

TEST_F(IesiriCadouDb, AGiftLineAddedByTheEngineTakesTheTokenPriceAndTheFullDiscount)
{
    // six milks earn one bread
    Exec("INSERT INTO promo (codpromo, denumire, datastart, dataend, operat, anulat, tippromotie, demana, "
         "tipconditie, praguri, tipservire, moneda, subunitatea) VALUES (95802, 'C', DATE '2024-01-01', "
         "DATE '2024-12-31', 1, 0, 3, 0, 1, 0, 0, 0, 1793)");
    Exec("INSERT INTO promo1 (codpromo1, codpromo, codobiect, cant) VALUES (95812, 95802, 2, 6)");
    Exec("INSERT INTO promo1cadou (codcadou, codpromo, codpromo1, codobiect, cant, umsec) VALUES (95822, 95802, 95812, 1, 1, 1)");
    Seteaza("PretCadouZero", "3");
    TFrmIesiri *f = Fereastra(19);
    Linie(2, 6, 7.2);
    f->BCadouClick(nullptr);
    TDataSet *l = IesiriDB->Iesiri1;
    ASSERT_EQ(l->RecordCount(), 2);
    ASSERT_TRUE(l->Locate("CodObiect", Variant(int64_t(1))));
    EXPECT_EQ(l->Fields(fIESIRI1_Cadou)->AsInteger(), 1);
    EXPECT_EQ(l->Fields(fIESIRI1_Codpromocadou)->AsLargeInt(), 95822);
    EXPECT_DOUBLE_EQ(l->Fields(fIESIRI1_Pu)->AsFloat(), 0.01);
    EXPECT_DOUBLE_EQ(l->Fields(fIESIRI1_Procdisc)->AsFloat(), -100);
    EXPECT_FALSE(f->flgFromImport);
    EXPECT_TRUE(f->LArtDoc->Visible());
}

TEST_F(IesiriCadouDb, LinesKeptOutOfPromotionalPrices)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        bool faraCmd, exclAvize;
        const char *link;
        int64_t cmdInt;
        double cant;
        int64_t docImp;
        bool acordat, resetat;
    };
    const Caz cazuri[] = {
        {"plain line", 19, true, true, "", 0, 1, 0, true, true},
        {"order line while orders keep prices", 19, true, false, "Cc12", 0, 1, 0, false, false},
        {"order line, lowercase cc", 19, true, false, "cc12", 0, 1, 0, true, true},
        {"order line while orders take prices", 19, false, false, "Cc12", 0, 1, 0, true, true},
        {"invoice of notes: internal order line", 26, true, false, "", 5, 1, 0, false, false},
        {"invoice of notes: Cc is not the sign", 26, true, false, "Cc12", 0, 1, 0, true, true},
        {"invoice of notes: delivery note line", 26, false, true, "ae7", 0, 1, 0, false, true},
        {"invoice of notes: notes take prices", 26, false, false, "ae7", 0, 1, 0, true, true},
        {"invoice: ae is not excluded", 19, false, true, "ae7", 0, 1, 0, true, true},
        {"negative line of a source line", 19, false, false, "", 0, -1, 9, false, true},
        {"negative line without a source", 19, false, false, "", 0, -1, 0, true, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        TFrmIesiri *f = Fereastra(c.tip);
        f->PretPromoFaraCmd = c.faraCmd;
        f->ExcludAvizePretPromo = c.exclAvize;
        Linie(2, c.cant, 10,
              [&](TDataSet *l)
              {
                  l->Fields(fIESIRI1_Nrdoclink)->SetAsString(c.link);
                  l->Fields(fIESIRI1_Codcmdint1)->SetAsLargeInt(c.cmdInt);
                  l->Fields(fIESIRI1_Codliniedocimp)->SetAsLargeInt(c.docImp);
              });
        bool acordat = false, resetat = false;
        f->TestAcordarePretPromo(IesiriDB->Iesiri1, acordat);
        f->TestResetarePretPromo(IesiriDB->Iesiri1, resetat);
        EXPECT_EQ(acordat, c.acordat);
        EXPECT_EQ(resetat, c.resetat);
    }
}

TEST_F(IesiriCadouDb, PromotionalPricesReachTheLinesExceptOnATillInvoiceAndAnInvoicedNote)
{
    PromotiePret();
    TFrmIesiri *f = Fereastra(19);
    const int64_t l = Linie(2, 1, 10);
    const int64_t pastrat = Linie(2, 1, 10, [](TDataSet *x) { x->Fields(fIESIRI1_Nrdoclink)->SetAsString("Cc3"); });
    f->PretPromoFaraCmd = true;
    f->BPretPromoClick(nullptr);
    EXPECT_DOUBLE_EQ(Pret(l), 8);
    EXPECT_DOUBLE_EQ(Pret(pastrat), 10);
    EXPECT_TRUE(f->LArtDoc->Visible());

    // an invoice the touch-screen till made keeps its prices
    Exec("INSERT INTO emulare (codemulare, facturare, codies) VALUES (95820, 1, 95830)");
    f = Fereastra(19);
    T()->Fields(fIESIRI_Codies)->SetAsLargeInt(95830);
    const int64_t t = Linie(2, 1, 10);
    f->BPretPromoClick(nullptr);
    EXPECT_DOUBLE_EQ(Pret(t), 10);

    // a delivery note already on an operated invoice of notes keeps its prices; a cancelled invoice does not count
    Exec("INSERT INTO iesiri (codies, tipdoc, operat, anulat, datadoc) VALUES (95831, 20, 1, 0, DATE '2024-01-10'), "
         "(95832, 26, 1, 0, DATE '2024-01-11')");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu) VALUES (95841, 95831, 2, 1, 10), "
         "(95842, 95832, 2, 1, 10)");
    Exec("INSERT INTO ieslink (codieslink, codies1, codlinieaviz) VALUES (95851, 95842, 95841)");
    for (int anulat = 0; anulat < 2; ++anulat)
    {
        SCOPED_TRACE(anulat);
        Exec("UPDATE iesiri SET anulat = " + IntToStr(anulat) + " WHERE codies = 95832");
        f = Fereastra(20);
        T()->Fields(fIESIRI_Codies)->SetAsLargeInt(95831);
        const int64_t n = Linie(2, 1, 10);
        f->BPretPromoClick(nullptr);
        EXPECT_DOUBLE_EQ(Pret(n), anulat == 0 ? 10 : 8);
    }
}

TEST_F(IesiriCadouDb, RegistrationPricesFillTheCategoriesCommittedArticleByArticle)
{
    // the document made receptions in warehouse 1 (category 1, with VAT) and warehouse 3 (no category)
    Exec("UPDATE ngest SET codcatpret = 1 WHERE codgest = 1");
    Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (95861, 'Fara TVA', 2)");
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, subunitatea, implicit, lei) VALUES "
         "(95871, 1, 1, 1, 1793, 0, 1), (95872, 2, 1, 1, 1793, 0, 1), (95873, 2, 95861, 1, 1793, 1, 1), "
         "(95876, 2, 1, 1, 1793, 1, 1), (95874, 2, 1, 1, 7, 1, 1), (95875, 4, 95861, 1, 1793, 1, 1)");
    Exec("INSERT INTO nir (codnir, gest, operat, datanir, codies) VALUES (95881, 1, 1, '2024-01-15', 95890), "
         "(95882, 3, 1, '2024-01-15', 95890)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret, tva) VALUES "
         "(95891, 95881, 1, 95899, 1, 1, 10.9, 0.9), (95892, 95882, 2, 95899, 1, 1, 10, 0), "
         "(95893, 95882, 4, 95898, 1, 1, 10, 0)");
    // the sale-price kinds and the articles' VAT of the month (bread and milk 9 %, the firm's code 2), in the month's
    // copies the server makes
    Exec("INSERT INTO ioart1 (codioart1, codioart, anstart, lunastart, difpret) VALUES (95899, 95899, 2024, 1, 1), "
         "(95898, 95898, 2024, 1, 0)");
    Exec("DELETE FROM nart1 WHERE codarticol IN (1, 2, 4)");
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (95801, 1, 2, 2024, 1), "
         "(95802, 2, 2, 2024, 1), (95804, 4, 1, 2024, 1)");
    CopiiLuna();
    Exec("UPDATE nartobj SET rotunjire = 0 WHERE codobiect IN (1, 2, 4)");
    TFrmIesiri *f = Fereastra(14);
    T()->Fields(fIESIRI_Codies)->SetAsLargeInt(95890);
    T()->Fields(fIESIRI_Subunitatea)->SetAsLargeInt(1793);
    f->DoPretNouInNart();
    auto lei = [this](int64_t Cod) { return Val("SELECT lei::varchar FROM pretm WHERE codpretm = " + IntToStr(Cod)); };
    // a price with VAT goes itself into the warehouse's category with VAT
    EXPECT_EQ(lei(95871), "10.9000");
    // no warehouse category: the subunit's default rows, with VAT from P, without VAT P itself; the others stay
    EXPECT_EQ(lei(95876), "10.9000");
    EXPECT_EQ(lei(95873), "10.0000");
    EXPECT_EQ(lei(95872), "1.0000");
    // another subunit's row stays
    EXPECT_EQ(lei(95874), "1.0000");
    // a kind not valued at sale price gives nothing
    EXPECT_EQ(lei(95875), "1.0000");
    // committed: another session sees them
    TQlvSQLConnection *b = Sesiune();
    EXPECT_EQ(Scalar(b, "SELECT lei::varchar FROM pretm WHERE codpretm = 95871"), "10.9000");
    // nothing to propagate
    Exec("DELETE FROM nirstoc WHERE codnir IN (95881, 95882)");
    Exec("DELETE FROM nir WHERE codies = 95890");
    Mesaj m;
    ExpectMessage(m);
    f->DoPretNouInNart();
    // the box shows the text without its opening backquotes
    EXPECT_EQ(m.text.toStdString(), "Nu exista pozitii noi de stoc pe acest document");
}

TEST_F(IesiriCadouDb, PriceToIdenticalArticlesChangesTheOtherLinesOfTheArticle)
{
    TFrmIesiri *f = Fereastra(19);
    const int64_t a = Linie(1, 1, 4), b = Linie(2, 1, 7), c = Linie(1, 2, 5);
    ASSERT_TRUE(IesiriDB->Iesiri1->Locate("CodIes1", Variant(a)));
    f->Propagarepretlaarticolelesimilare1Click(nullptr);
    EXPECT_EQ(IesiriDB->Iesiri1->RecNo(), 1);
    EXPECT_DOUBLE_EQ(Pret(c), 4);
    EXPECT_DOUBLE_EQ(Pret(b), 7);

    // the item sits in the lines grid's menu under its own caption
    TMenuItem *i = f->Meniu("Propagarepretlaarticolelesimilare1");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->Parent(), f->PopupGrila->Items());
    EXPECT_EQ(i->Caption().toStdString(), "Propagare pret la articolele identice");
}

TEST_F(IesiriCadouDb, InternalOrderDownTheLines)
{
    TFrmIesiri *f = Fereastra(19);
    const int64_t a = Linie(1, 1, 4), b = Linie(2, 1, 7, [](TDataSet *l) { l->Fields(fIESIRI1_Codcmdint1)->SetAsLargeInt(77); });
    TDataSet *l = IesiriDB->Iesiri1;
    auto cmd = [&](int64_t Cod)
    {
        EXPECT_TRUE(l->Locate("CodIes1", Variant(Cod)));
        return l->Fields(fIESIRI1_Codcmdint1)->AsLargeInt();
    };
    // with "CmdIntAllBC" 2 a line that has an order keeps it
    Seteaza("CmdIntAllBC", "2");
    f->AlegeComandaInterna = [](int64_t &Cod1, int64_t &Cod, String &Nr)
    {
        Cod1 = 55;
        Cod = 5;
        Nr = "12";
        return true;
    };
    h.ExpectModalResult("TMessageForm", mrYes);
    f->LArtDocColumns26TitleButtonClick(nullptr);
    EXPECT_EQ(cmd(a), 55);
    EXPECT_EQ(l->FieldByName("CmdInt")->AsString().toStdString(), "12");
    EXPECT_EQ(cmd(b), 77);
    // no order chosen: cleared only on lines without a link
    TDataSet *link = IesiriDB->IesLink;
    link->Append();
    link->FieldByName("CodIesLink")->SetAsLargeInt(-1);
    link->FieldByName("CodIes1")->SetAsLargeInt(b);
    link->Post();
    f->AlegeComandaInterna = [](int64_t &Cod1, int64_t &, String &)
    {
        Cod1 = 0;
        return true;
    };
    f->LArtDocColumns26TitleButtonClick(nullptr);
    EXPECT_EQ(cmd(a), 0);
    EXPECT_EQ(cmd(b), 77);
}

TEST_F(IesiriCadouDb, IntermediateAccountDownTheComponentRowsWhoseGoodsArrived)
{
    TFrmIesiri *f = Fereastra(19);
    const int64_t sosit = Linie(1, 1, 4), nesosit = Linie(2, 1, 4, [](TDataSet *l) {
        l->Fields(fIESIRI1_Staresosire)->SetAsInteger(3);
    });
    TDataSet *g = IesiriDB->LivrTot, *d = IesiriDB->Livr1;
    // rows in order: before, the current one, a component that arrived, one that did not, a row of no component
    struct Rand
    {
        int64_t linie, comp;
        double cant;
    };
    const Rand randuri[] = {{sosit, 1, 1}, {sosit, 1, 1}, {sosit, 1, 1}, {nesosit, 1, 1}, {sosit, 0, 1}};
    int64_t cod = 0;
    for (const Rand &r : randuri)
    {
        ++cod;
        g->Append();
        g->Fields(fLIVRTOT_CodLivrTot)->SetAsLargeInt(-cod);
        g->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(r.linie);
        g->Fields(fLIVRTOT_CodObiect)->SetAsLargeInt(1);
        g->Fields(fLIVRTOT_Cant)->SetAsFloat(r.cant);
        g->Fields(fLIVRTOT_CodProdComp)->SetAsLargeInt(r.comp);
        g->Fields(fLIVRTOT_ContIntermed)->SetAsLargeInt(cod == 2 ? 5 : 0);
        g->Post();
    }
    d->Append();
    d->Fields(fLIVR1_CodLivr1)->SetAsLargeInt(-1);
    d->Fields(fLIVR1_CodLivrTot)->SetAsLargeInt(-3);
    d->Fields(fLIVR1_CodIes1)->SetAsLargeInt(sosit);
    d->Fields(fLIVR1_Cant)->SetAsFloat(1);
    d->Post();
    ASSERT_TRUE(g->Locate("CodLivrTot", Variant(int64_t(-2))));
    f->LLivrTotColumns8TitleButtonClick(nullptr);
    auto cont = [g](int64_t Cod)
    {
        EXPECT_TRUE(g->Locate("CodLivrTot", Variant(Cod)));
        return g->Fields(fLIVRTOT_ContIntermed)->AsLargeInt();
    };
    EXPECT_EQ(cont(-1), 0);
    EXPECT_EQ(cont(-3), 5);
    EXPECT_EQ(cont(-4), 0);
    EXPECT_EQ(cont(-5), 0);
    // the detail keeps the filter it had (the current delivery row's)
    const String filtru = d->Filter();
    EXPECT_GT(Pos("CodLivrTot", filtru), 0) << filtru.toStdString();
    d->SetFiltered(false);
    ASSERT_TRUE(d->Locate("CodLivr1", Variant(int64_t(-1))));
    EXPECT_EQ(d->Fields(fLIVR1_ContIntermed)->AsLargeInt(), 5);
}

TEST_F(IesiriCadouDb, AGeneratedValueDeliveryTakesItsLinesFirstUnitQuantityAndTheGridHidesDuringBatches)
{
    TFrmIesiri *f = Fereastra(19);
    const int64_t linie = Linie(1, 2, 4, [](TDataSet *l) { l->Fields(fIESIRI1_Cantum1)->SetAsFloat(5); });
    TDataSet *d = IesiriDB->Livr1;
    d->Append();
    d->Fields(fLIVR1_CodLivr1)->SetAsLargeInt(-1);
    d->Fields(fLIVR1_CodIes1)->SetAsLargeInt(linie);
    d->Fields(fLIVR1_Cant)->SetAsFloat(2);
    d->Post();
    f->Livrare1ValoricaGenerata(nullptr);
    EXPECT_DOUBLE_EQ(d->Fields(fLIVR1_CantUM1)->AsFloat(), 5);
    // a row of no line stays as it is
    d->Edit();
    d->Fields(fLIVR1_CodIes1)->SetAsLargeInt(linie + 1000);
    d->Fields(fLIVR1_CantUM1)->SetAsFloat(1);
    d->Post();
    f->Livrare1ValoricaGenerata(nullptr);
    EXPECT_DOUBLE_EQ(d->Fields(fLIVR1_CantUM1)->AsFloat(), 1);
    // the engines' batches hide the deliveries grid and show it again; the engines carry the window's events
    f->BeforeLivrStartOperation(nullptr);
    EXPECT_FALSE(f->LLivrTot->Visible());
    f->AfterLivrStopOperation(nullptr);
    EXPECT_TRUE(f->LLivrTot->Visible());
    f->BeforeStartInsertResturi(nullptr);
    EXPECT_FALSE(f->LLivrTot->Visible());
    f->AfterInsertResturi(nullptr);
    EXPECT_TRUE(f->LLivrTot->Visible());
    ASSERT_NE(f->Livrari, nullptr);
    ASSERT_NE(f->LIVR_Obj, nullptr);
    EXPECT_TRUE(f->Livrari->OnLivr1ValoricGenerat && f->Livrari->BeforeStartOperation &&
                f->Livrari->AfterStopOperation);
    EXPECT_TRUE(f->LIVR_Obj->BeforeStartInsertResturi && f->LIVR_Obj->AfterInsertResturi);
}

TEST_F(IesiriCadouDb, RemarkToTheLinesOfTheSameSource)
{
    TFrmIesiri *f = Fereastra(19);
    auto sursa = [](const char *s) { return [s](TDataSet *l) { l->Fields(fIESIRI1_Nrdoclink)->SetAsString(s); }; };
    const int64_t a = Linie(1, 1, 4, sursa("AE5")), b = Linie(2, 1, 7, sursa("AE5")), c = Linie(2, 1, 7, sursa("AE6"));
    ASSERT_TRUE(IesiriDB->Iesiri1->Locate("CodIes1", Variant(a)));
    String titlu;
    f->EditeazaObservatii = [&](const String &t, TField *Camp)
    {
        titlu = t;
        Camp->SetAsString("livrat");
        return true;
    };
    f->LArtDocOBSERVATIITitleButtonClick(nullptr);
    EXPECT_EQ(titlu.toStdString(), "Pentru toate \"AE5\"");
    auto obs = [](int64_t Cod)
    {
        EXPECT_TRUE(IesiriDB->Iesiri1->Locate("CodIes1", Variant(Cod)));
        return IesiriDB->Iesiri1->Fields(fIESIRI1_Obs)->AsString().toStdString();
    };
    EXPECT_EQ(obs(b), "livrat");
    EXPECT_EQ(obs(c), "");
    // cancelled: only the current line had it edited, nothing copied
    ASSERT_TRUE(IesiriDB->Iesiri1->Locate("CodIes1", Variant(c)));
    f->EditeazaObservatii = [&](const String &, TField *Camp)
    {
        Camp->SetAsString("x");
        return false;
    };
    f->LArtDocOBSERVATIITitleButtonClick(nullptr);
    EXPECT_EQ(obs(a), "livrat");
}
} // namespace
