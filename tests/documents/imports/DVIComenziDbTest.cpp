// The customs import window's commands over the sandbox, headless: the checks and prompts of an article choice,
// the supplier's take-over, the reception and delivery pages, the stock lines' units, the choice of receptions
// to print, and the serials of imported lines.
#include "tests/documents/imports/DVIFrmFixture.h"

#include "documents/imports/NTransportDB.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "retail/bcs/InterfataBCS.h"
#include "assets/MifixDB.h"
#include "nomenclatures/NAnalizaDB.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvDataPanel.h"
#include "platform/vcl/Menus.h"
#include "sales/offers/SelArtOferta.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

FORMS_TEST_ENVIRONMENT;

namespace
{
using dvifrmtest::DVIFrmDb;

// The tests call the window's handlers directly and read the outcome from the document's data sets
// through DVIDB. A dialog or message runs inside the call that raises it, so its answer has to be
// queued before that call. The helpers below follow this order.
class DVIComenziDb : public DVIFrmDb
{
protected:
    static double N(TDataSet *d, int c) { return d->Fields(c)->AsFloat(); }
    // A row of the article view as the selector hands it over.
    static std::unique_ptr<TMemTable> Vedere(const char *TipArticol, int64_t CodObiect, int64_t ContServiciu = 0)
    {
        // The row is posted, so the view stands on its only record in browse state when the window
        // reads it. The caller owns the table and passes v.get(), so v must live until the
        // selection call has returned.
        auto v = std::make_unique<TMemTable>();
        v->FieldDefs().Add("TipArticol", ftString, 2);
        v->FieldDefs().Add("CodObiect", ftLargeint);
        v->FieldDefs().Add("ContServiciu", ftLargeint);
        v->CreateDataSet();
        v->Append();
        v->FieldByName("TipArticol")->SetAsString(TipArticol);
        v->FieldByName("CodObiect")->SetAsLargeInt(CodObiect);
        v->FieldByName("ContServiciu")->SetAsLargeInt(ContServiciu);
        v->Post();
        return v;
    }
    // The next prompt's label recorded; the prompt left without a value.
    void Panou(std::vector<String> &Etichete)
    {
        // Each call queues one prompt, so a test that expects two prompts calls this twice. The
        // vector is held by reference and must outlive the action. The cast is to a reference and
        // throws if another form opens instead, so a wrong dialog cannot pass as a prompt.
        h.ExpectModal(
            [&Etichete](TCustomForm &f)
            {
                auto &p = dynamic_cast<TQlvDataPanelFrm &>(f);
                Etichete.push_back(p.DataTextLabel->Caption());
                p.SetModalResult(mrCancel);
            });
    }
    // The only message of an action.
    String UnMesaj(const std::function<void()> &Actiune)
    {
        // The answer is queued first and the pending count is checked afterwards. An action that
        // shows no message therefore fails here, instead of handing back an empty text that the
        // caller would have to interpret.
        Mesaj m;
        Raspunde(m);
        Actiune();
        EXPECT_EQ(h.PendingExpectations(), 0);
        return m.text;
    }
};

TEST_F(DVIComenziDb, AnArticleIsRefusedWithTheMessageOfTheFirstRuleItBreaks)
{
    // The account's symbol starts with 7, the value written to "ClasaVenit" below, and that is
    // what makes it a revenue account for the check. Its second row is valid from January 2000,
    // well before the 2024 dates used in these tests. The conflict clause tolerates rows that are
    // already there.
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (97071, '7071', 1) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (97071, 97071, 2000, 1) ON CONFLICT DO "
         "NOTHING");
    Holder();
    const String cont7 = "97071";
    Seteaza(9201, "ClasaVenit", "7");
    // A null mesaj means that the article must be accepted. justCmd and venit go into the two
    // settings as they stand, faraNir picks the view the window opens on, and cont is the service
    // account carried by the article row.
    struct Caz
    {
        const char *ce;
        bool faraNir;
        int64_t justCmd, venit;
        const char *tip;
        int64_t cont;
        const char *mesaj;
    };
    // The third and fourth cases differ only in the "ValidCheltVenitDoc" setting: the same service
    // on the same account is refused with 1 and taken with 0. The first and last show the same for
    // a stock article, refused while "IntrJustCziFurn" is 1 and accepted at 0.
    const Caz cazuri[] = {
        {"a stock article when only the supplier's orders may bring lines", false, 1, 0, "0", 0,
         "Documentul trebuie sa contina doar articole provenite din comenzile furnizorului"},
        {"a stock article in the customs over delivery notes", true, 0, 0, "0", 0,
         "Trebuie sa selectezi un serviciu ...."},
        {"a service with a revenue account", false, 0, 1, "1", cont7.toLongLong(),
         "Nu poti selecta un serviciu cu cont de venit !"},
        {"the same service without the revenue check", false, 0, 0, "1", cont7.toLongLong(), nullptr},
        {"a stock article without order restriction", false, 0, 1, "0", 0, nullptr},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        // Both settings are written before the window is opened, and each case opens a window of
        // its own, so no case depends on a value read for the one before it.
        Seteaza(9202, "IntrJustCziFurn", IntToStr(c.justCmd));
        Seteaza(9203, "ValidCheltVenitDoc", IntToStr(c.venit));
        TFrmDVI *w = Fereastra(c.faraNir ? &TDVIDB::ViewMareFaraNIR : &TDVIDB::V_LISTA_DVI,
                               [&](TDVIDB *m)
                               {
                                   Document(m);
                                   if (c.faraNir)
                                       T()->Fields(fINTRARI_TipFactura)->SetAsLargeInt(10);
                               });
        auto v = Vedere(c.tip, 1, c.cont);
        // It starts as true, so a refusal is seen only if the window itself clears it. In the
        // accepted cases the test shows that nothing clears it on the way.
        bool poate = true;
        if (c.mesaj)
        {
            const String text = UnMesaj([&] { w->BeforeArticolSelectat(v.get(), poate); });
            // Pos gives the 1-based place of the first text inside the second and 0 when it is
            // absent. The check thus asks that the message contains the expected words, and leaves
            // room for other text around them.
            EXPECT_GT(Pos(c.mesaj, text), 0) << text.toStdString();
            EXPECT_FALSE(poate);
        }
        else
        {
            w->BeforeArticolSelectat(v.get(), poate);
            EXPECT_TRUE(poate);
        }
        Inchide();
    }
}

TEST_F(DVIComenziDb, ReplacingAnArticleIsRefusedWhileItsReceptionWasDeliveredFromOrReserved)
{
    struct Caz
    {
        const char *ce;
        bool livrat, rezervat;
        const char *mesaj;
    };
    // The second case has both obstacles at once and expects the delivery message, which fixes the
    // order of the two checks. The last case has neither, so the replacement goes through and the
    // line loses its order link.
    const Caz cazuri[] = {
        {"delivered", true, false, "deoarece exista deja livrari de la aceasta pozitie"},
        {"delivered and reserved: the delivery speaks", true, true, "deoarece exista deja livrari de la aceasta pozitie"},
        {"reserved only", false, true, "deoarece exista rezervari de stoc pentru el"},
        {"neither: the links go", false, false, nullptr},
    };
    int64_t cod = 96100;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        // Every case gets a stock line key of its own, 96101 to 96104. The rows inserted for an
        // earlier case stay tied to the earlier key and cannot make a later case look delivered or
        // reserved.
        ++cod;
        TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
        TDataSet *s = DVIDB->NirStoc, *l = DVIDB->Intrari1;
        s->First();
        // The stock line takes the case's key before the rows below are inserted, because they are
        // tied to it through codsursa. With the key left as it was, the window would find neither
        // deliveries nor reservations for this line.
        Scrie(s, {{fNIRSTOC_CodNirStoc, Variant(static_cast<long long>(cod))}});
        Scrie(l, {{fINTRARI1_NrDocLink, Variant(String("CMD 7"))}});
        if (c.livrat)
            Exec(QString("INSERT INTO docurmasi (tip, codsursa) VALUES ('PKG_INTRARI_NR_LIVRARI_DIN_NIR', %1)").arg(cod));
        if (c.rezervat)
            Exec(QString("INSERT INTO docurmasi (tip, codsursa) VALUES ('PKG_INTRARI_NR_REZERVARI_DIN_NIR', %1)")
                     .arg(cod));
        auto v = Vedere("0", 2);
        bool poate = true;
        if (c.mesaj)
        {
            const String text = UnMesaj([&] { w->BeforeArticolSelectat(v.get(), poate); });
            EXPECT_GT(Pos(c.mesaj, text), 0) << text.toStdString();
            EXPECT_FALSE(poate);
            // A refusal must leave the line as it was, so the order text is still there. In the
            // accepted case below the same column has to be empty, because the new article no
            // longer comes from that order.
            EXPECT_EQ(l->Fields(fINTRARI1_NrDocLink)->AsString(), "CMD 7");
        }
        else
        {
            w->BeforeArticolSelectat(v.get(), poate);
            EXPECT_TRUE(poate);
            EXPECT_EQ(l->Fields(fINTRARI1_NrDocLink)->AsString(), "");
        }
        Inchide();
    }
}

TEST_F(DVIComenziDb, TheDefaultQuantityIsWrittenAndStillAskedWhileAnAdvanceGetsOneWithoutTheQuestion)
{
    Seteaza(9204, "IntIesCantImpl", "1");
    Seteaza(9205, "CereCantitate", "1");
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    TDataSet *l = DVIDB->Intrari1;
    l->First();
    // The quantity is cleared first, so the 1 read at the end can only have been written by the
    // selection.
    Scrie(l, {{fINTRARI1_Cant, Variant(0.0)}});
    auto v = Vedere("0", 1);
    std::vector<String> etichete;
    // Two prompts are queued, for the quantity and then for the price, and both are cancelled. The
    // quantity of 1 checked below therefore comes from the default setting and not from an answer.
    Panou(etichete);
    Panou(etichete);
    w->AfterArticolSelectat(v.get());
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(N(l, fINTRARI1_Cant), 1);
    ASSERT_EQ(etichete.size(), 2u);
    EXPECT_EQ(etichete[0], "Cantitate");
    EXPECT_EQ(etichete[1], "Pret");

    // an advance: one, its text, and only the price asked
    Rand(l, -5, {{fINTRARI1_TipLinie, Variant(String("V"))}, {fINTRARI1_Cant, Variant(0.0)},
                 {fINTRARI1_DenObiect, Variant(String("Avans"))}});
    etichete.clear();
    // Only one prompt is queued for the advance, and the loop below checks that whatever was asked
    // was not the quantity. The line still goes from 0 to 1, so the quantity is filled in without
    // the user.
    Panou(etichete);
    w->AfterArticolSelectat(v.get());
    EXPECT_EQ(N(l, fINTRARI1_Cant), 1);
    // The expected text is the line's own name followed by a blank. The blank is part of the
    // stored value, so a comparison without it would fail.
    EXPECT_EQ(l->Fields(fINTRARI1_NrDocLink)->AsString(), "Avans ");
    for (const String &e : etichete)
        EXPECT_NE(e, "Cantitate");
    Inchide();
}

TEST_F(DVIComenziDb, TheValueButtonAndTheWholesaleMarkupGiveTheirPrices)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    TDataSet *l = DVIDB->Intrari1;
    l->First();
    Scrie(l, {{fINTRARI1_Cant, Variant(3.0)}});
    w->PUDinValoare(10);
    // A value of 10 over a quantity of 3 is 3.3333..., stored as 3.33333. The comparison allows
    // only a few units in the last binary place, so a price that was not rounded to five decimals
    // would fail it.
    EXPECT_DOUBLE_EQ(N(l, fINTRARI1_PU), 3.33333);
    // no quantity: the price stays
    Scrie(l, {{fINTRARI1_Cant, Variant(0.0)}});
    // With quantity 0 there is nothing to divide the value by. The command must leave the price
    // alone, so the 3.33333 of the step before is still expected after asking for 50.
    w->PUDinValoare(50);
    EXPECT_DOUBLE_EQ(N(l, fINTRARI1_PU), 3.33333);
    EXPECT_NEAR(TFrmDVI::AdaosCedat(119, 19, 80, 5), 20, 1e-9);
    Inchide();
}

TEST_F(DVIComenziDb, TheTakeOverJoinsRemarksAndCopiesOrderRemarksOnlyIntoItsOwnNewLines)
{
    // Both line endings, CR LF and a bare LF, separate entries. The parts are joined with a
    // semicolon, with no separator after the last one and no carriage return left in the text.
    EXPECT_EQ(TFrmDVI::ObsDinLista("CMD 1\r\nCMD 2\nCMD 3"), "CMD 1;CMD 2;CMD 3");
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    TDVIDB *m = DVIDB;
    // a stored line (positive key) and the new one, both linked to order lines
    Rand(m->Intrari1, 5, {{fINTRARI1_TipLinie, Variant(String("="))}, {fINTRARI1_CodObiect, Variant(1LL)}});
    Rand(m->DVI1, 6, {{fDVI1_CodIntr1, Variant(5LL)}, {fDVI1_TipLinie, Variant(String("="))}});
    Rand(m->NirStoc, 7, {{fNIRSTOC_CodDVI1, Variant(6LL)}, {fNIRSTOC_CodObiect, Variant(1LL)}});
    Rand(m->IntrLink, -1, {{fINTRLINK_CodLinieComanda, Variant(801LL)}});
    Rand(m->IntrLink, 5, {{fINTRLINK_CodLinieComanda, Variant(802LL)}});
    TMemTable cmd;
    cmd.FieldDefs().Add("CodComanda1", ftLargeint);
    cmd.FieldDefs().Add("ObsArticol", ftString, 50);
    cmd.CreateDataSet();
    for (auto [c, o] : {std::pair{801LL, "LOT-A"}, std::pair{802LL, "LOT-B"}})
    {
        cmd.Append();
        cmd.Fields(0)->SetAsLargeInt(c);
        cmd.Fields(1)->SetAsString(o);
        cmd.Post();
    }
    w->ObsComenziPeLot(&cmd);
    TMemTable s;
    // The clone reads the same records with its own position and with the filter off. Lines hidden
    // by the window's current parent are found too, and the window's own cursor does not move. The
    // later tests read the detail tables in the same way.
    s.CloneCursor(*m->NirStoc, true);
    s.SetFiltered(false);
    ASSERT_TRUE(s.Locate("CodNirStoc", Variant(-1LL), {}));
    EXPECT_EQ(s.Fields(fNIRSTOC_SerieLot)->AsString(), "LOT-A");
    ASSERT_TRUE(s.Locate("CodNirStoc", Variant(7LL), {}));
    EXPECT_EQ(s.Fields(fNIRSTOC_SerieLot)->AsString(), "");
    // breaking the links leaves the lines without their order text
    Scrie(m->Intrari1, {{fINTRARI1_NrDocLink, Variant(String("CMD"))}});
    // Only the link rows go. Both invoice lines, the new one and the stored one, must still be
    // there afterwards, which the record count of 2 confirms.
    w->RupeLegaturiIntrLink();
    TMemTable k;
    k.CloneCursor(*m->IntrLink, true);
    k.SetFiltered(false);
    EXPECT_EQ(k.RecordCount(), 0);
    EXPECT_EQ(m->Intrari1->RecordCount(), 2);
    Inchide();
}

TEST_F(DVIComenziDb, InTheCustomsOverDeliveryNotesASupplierChangeRemovesEveryLineWithItsCustomsLines)
{
    TFrmDVI *w = Fereastra(&TDVIDB::ViewMareFaraNIR,
                           [this](TDVIDB *m)
                           {
                               // The invoice kind is set before the document's lines are added,
                               // and the assertion on DVIFaraNir below makes sure that the module
                               // really works without receptions. Otherwise the test would
                               // exercise the ordinary clearing path.
                               T()->Fields(fINTRARI_TipFactura)->SetAsLargeInt(10);
                               Document(m);
                           });
    TDVIDB *m = DVIDB;
    ASSERT_TRUE(m->DVIFaraNir);
    Rand(m->IntrLink, -1, {{fINTRLINK_CodLinieComanda, Variant(801LL)}});
    m->IntrTable->NetEdit();
    w->CurataLiniiDocument();
    TMemTable v;
    v.CloneCursor(*m->DVI1, true);
    v.SetFiltered(false);
    EXPECT_EQ(m->Intrari1->RecordCount(), 0);
    EXPECT_EQ(v.RecordCount(), 0);
    Inchide();
}

TEST_F(DVIComenziDb, TheReceptionAndDeliveryPagesOpenOnlyForStockLinesOfTheirSign)
{
    struct Caz
    {
        const char *ce;
        double cant;
        bool receptie, livrare;
    };
    const Caz cazuri[] = {{"positive only", 2, true, false}, {"negative only", -2, false, true}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI,
                               [&](TDVIDB *m)
                               {
                                   Document(m);
                                   m->Intrari1->First();
                                   Scrie(m->Intrari1, {{fINTRARI1_Cant, Variant(c.cant)}});
                               });
        // OldTab holds the page being left, and PaginaPermisa answers for the page asked for. A
        // quantity of 2 opens the reception page and keeps the delivery page shut, and -2 gives
        // the reverse.
        w->OldTab = w->TbDoc;
        EXPECT_EQ(w->PaginaPermisa(w->TbReceptie), c.receptie);
        EXPECT_EQ(w->PaginaPermisa(w->tbLivrare), c.livrare);
        Inchide();
    }
}

TEST_F(DVIComenziDb, LeavingTheCustomsPageWithoutItsDateIsRefusedWhereverItGoes)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    w->PCImport->SetActivePage(w->TbDVI);
    // An empty Variant writes null to the date, which is the state the check on leaving the page
    // looks for.
    Scrie(DVIDB->DVI, {{fDVI_DataDoc, Variant()}});
    bool poate = true;
    EXPECT_EQ(UnMesaj([&] { w->PCImportChanging(w, poate); }), "Introdu data DVI");
    EXPECT_FALSE(poate);
    Scrie(DVIDB->DVI, {{fDVI_DataDoc, Variant(EncodeDate(2024, 1, 10))}});
    // The flag is still false from the refusal above and is not reset here. The handler must
    // therefore write true itself when the date is present. Leaving the parameter untouched would
    // not be enough.
    w->PCImportChanging(w, poate);
    EXPECT_TRUE(poate);
    Inchide();
}

TEST_F(DVIComenziDb, AStoredReceptionsWarehouseChangeFollowsItsDeliveries)
{
    // Three stored receptions are needed: 96201 is drawn on by a delivery of kind 13, which is a
    // price modification, 96202 by one of kind 1, and 96203 by none. The keys of the stock lines
    // and deliveries repeat the reception's key, so each chain can be followed by its number.
    Exec("INSERT INTO nir (codnir) VALUES (96201), (96202), (96203)");
    for (int i : {1, 2})
        Exec(QString("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, rest, tipserie) VALUES "
                     "(9620%1, 9620%1, 1, 10, 8, 0)")
                 .arg(i));
    Exec("INSERT INTO livr (codlivr, operat, anulat, tiplivr) VALUES (96201, 1, 0, 13), (96202, 1, 0, 1)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codnirstoc, cant, paritate) VALUES (96201, 96201, 96201, 2, 1), "
         "(96202, 96202, 96202, 2, 1)");
    struct Caz
    {
        const char *ce;
        int64_t nir, gestNoua;
        const char *mesaj;
        int raspuns;
        bool poate;
    };
    // A price modification blocks the change outright. Other deliveries only raise a question, and
    // the answer decides. The fourth case uses the same reception as the first but keeps warehouse
    // 1, so nothing changes and no message comes, although the modification exists.
    const Caz cazuri[] = {
        {"after a price modification", 96201, 2, "Acest NIR este deja implicat in modificari de pret", mbOK, false},
        {"after other deliveries, answered No", 96202, 2, "au fost facute deja livrari din acest NIR", mbNo, false},
        {"after other deliveries, answered Yes", 96202, 2, "au fost facute deja livrari din acest NIR", mbYes, true},
        {"to the same warehouse", 96201, 1, nullptr, 0, true},
        {"without deliveries", 96203, 2, nullptr, 0, true},
    };
    TMemTable gest;
    gest.FieldDefs().Add("CodGest", ftLargeint);
    gest.CreateDataSet();
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
        DVIDB->NIR->First();
        // The document's reception takes the key of a stored one, so that the window finds the
        // deliveries inserted above. With its own temporary key it would look like a reception
        // without deliveries in every case.
        Scrie(DVIDB->NIR, {{fNIR_CodNir, Variant(static_cast<long long>(c.nir))}});
        gest.Append();
        gest.Fields(0)->SetAsLargeInt(c.gestNoua);
        gest.Post();
        // The flag starts as the opposite of the expected result. Each case passes only if the
        // window writes the parameter, even where it simply allows the change.
        bool poate = !c.poate;
        Mesaj m;
        if (c.mesaj)
            Raspunde(m, c.raspuns);
        w->BeforeSelectareGestiune(&gest, poate);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(poate, c.poate);
        if (c.mesaj)
        {
            EXPECT_GT(Pos(c.mesaj, m.text), 0) << m.text.toStdString();
        }
        // The row is removed so that the next case's warehouse is again the only one in the table.
        gest.Delete();
        Inchide();
    }
}

TEST_F(DVIComenziDb, AReceptionsOperatedMarkFollowsItsDeliveriesAndTheDocuments)
{
    Exec("INSERT INTO nir (codnir) VALUES (96301)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, rest, tipserie) VALUES (96301, 96301, 1, 10, "
         "8, 0)");
    Livrat1(96301, 96301, 2);
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    TDataSet *nir = DVIDB->NIR;
    nir->First();
    // The reception is stored, marked as operated and already delivered from. Taking the mark off
    // would pull the goods from under those deliveries, so the click is refused and the mark stays
    // at 1.
    Scrie(nir, {{fNIR_CodNir, Variant(96301LL)}, {fNIR_Operat, Variant(1LL)}});
    EXPECT_GT(Pos("Exista livrari din aceasta receptie.", UnMesaj([&] { w->LNirEditButtonClick("Operat"); })), 0);
    EXPECT_EQ(nir->Fields(fNIR_Operat)->AsLargeInt(), 1);
    // The reception goes back to a temporary key, which no delivery can refer to. The only
    // obstacle left is the document, which is not operated itself, and the mark stays at 0.
    Scrie(nir, {{fNIR_CodNir, Variant(-1LL)}, {fNIR_Operat, Variant(0LL)}});
    Scrie(T(), {{fINTRARI_Operat, Variant(0LL)}});
    EXPECT_GT(Pos("Nu poti seta ca OPERAT NIR-ul unui document NEOPERAT",
                  UnMesaj([&] { w->LNirEditButtonClick("Operat"); })),
              0);
    EXPECT_EQ(nir->Fields(fNIR_Operat)->AsLargeInt(), 0);
    // Once the document is operated, the same click sets the mark without a message. None is
    // queued here, in contrast to the two refusals above.
    Scrie(T(), {{fINTRARI_Operat, Variant(1LL)}});
    w->LNirEditButtonClick("Operat");
    EXPECT_EQ(nir->Fields(fNIR_Operat)->AsLargeInt(), 1);
    Inchide();
}

TEST_F(DVIComenziDb, AStockLinesExpiryGoesToItsOnlySerialLineNotToTwo)
{
    for (int serii : {1, 2})
    {
        SCOPED_TRACE(serii);
        TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
        // The serials add up to 2 in both passes, once as a single line and once as two lines of
        // 1. Only the number of serial lines differs, and that is what decides whether the expiry
        // is passed on.
        if (serii == 1)
            Serii(DVIDB, {{"S1", 2}});
        else
            Serii(DVIDB, {{"S1", 1}, {"S2", 1}});
        TDataSet *s = DVIDB->NirStoc;
        s->First();
        Scrie(s, {{fNIRSTOC_TG, Variant(EncodeDate(2026, 5, 1))}});
        w->TGInSerieUnica();
        TMemTable c;
        c.CloneCursor(*DVIDB->NirSer, true);
        c.SetFiltered(false);
        // The loop asks for a null expiry exactly when there are two serials. With one, the stock
        // line's date can belong only to it. With two, copying it would claim a date for both, so
        // both stay empty.
        for (c.First(); !c.Eof(); c.Next())
            EXPECT_EQ(c.Fields(fNIRSER_TG)->IsNull(), serii == 2);
        Inchide();
    }
}

TEST_F(DVIComenziDb, TheSecondUnitsQuantityIsTheStockLinesShareOfTheInvoiceLines)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    TDataSet *l = DVIDB->Intrari1, *s = DVIDB->NirStoc;
    l->First();
    // 4 supplier units of parity 2 hold 7 in the second unit; the stock line takes 3 of parity 2
    Scrie(l, {{fINTRARI1_Cant, Variant(8.0)}, {fINTRARI1_Paritate, Variant(2.0)}, {fINTRARI1_CantUM2, Variant(7.0)}});
    // The quantity of 8 at parity 2 gives 4 supplier units on the invoice line. If the stock line
    // keeps the values written here, p is 2, r is 1.5 and q is 4, so its share is 2 x 1.5 x 7 / 4
    // = 5.25. The -1 is a marker that no valid share can equal.
    s->First();
    Scrie(s, {{fNIRSTOC_CantFurn, Variant(3.0)}, {fNIRSTOC_Paritate, Variant(2.0)}, {fNIRSTOC_CantUM2, Variant(-1.0)}});
    // the engines keep the three levels in step: the share is read from what they left
    const double p = N(s, fNIRSTOC_Paritate), r = N(s, fNIRSTOC_CantFurn) / p,
                 q = N(l, fINTRARI1_Cant) / N(l, fINTRARI1_Paritate);
    // The expected share divides by q, so a zero here would make the rest of the test meaningless.
    // The assertion stops it at once.
    ASSERT_NE(q, 0);
    w->CalculeazaCantUM2NIRSTOC();
    // The calculation may leave the stock line in edit state. It is posted so that the later reads
    // and writes start from a settled record.
    if (s->State() == dsEdit)
        s->Post();
    // The expected value is rounded to five decimals in the same way as the window's result. The
    // next check rules out that the marker was simply left in place.
    EXPECT_DOUBLE_EQ(N(s, fNIRSTOC_CantUM2), std::round(p * r * 7 / q * 1e5) / 1e5);
    EXPECT_NE(N(s, fNIRSTOC_CantUM2), -1);
    // an invoice quantity 0 leaves it
    Scrie(l, {{fINTRARI1_Cant, Variant(0.0)}});
    Scrie(s, {{fNIRSTOC_CantUM2, Variant(-1.0)}});
    // With an invoice quantity of 0 the share would need a division by zero. The window must keep
    // the stored value, so the -1 written again just above has to survive.
    w->CalculeazaCantUM2NIRSTOC();
    EXPECT_EQ(N(s, fNIRSTOC_CantUM2), -1);
    Inchide();
}

TEST_F(DVIComenziDb, ANewParityRescalesOnlyTheCurrentSerialLine)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    Serii(DVIDB, {{"S1", 4}, {"S2", 6}});
    TDataSet *ser = DVIDB->NirSer, *s = DVIDB->NirStoc;
    // Both serial lines start from parity 1, so a change in either of them can come only from the
    // call below. The cursor then goes back to the first line, which is the one to be rescaled.
    for (ser->First(); !ser->Eof(); ser->Next())
        Scrie(ser, {{fNIRSER_Paritate, Variant(1.0)}});
    ser->First();
    s->First();
    Scrie(s, {{fNIRSTOC_Paritate, Variant(2.0)}});
    w->PropagaParitateInNirSer();
    TMemTable c;
    c.CloneCursor(*ser, true);
    c.SetFiltered(false);
    ASSERT_TRUE(c.Locate("Serie", Variant(String("S1")), {}));
    // The serial line held 4 at parity 1. At parity 2 the same goods are 4 x 1 / 2 = 2. The other
    // line keeps its 6 because only the current one is recalculated.
    EXPECT_EQ(N(&c, fNIRSER_CantNir), 2);
    EXPECT_EQ(N(&c, fNIRSER_Paritate), 2);
    ASSERT_TRUE(c.Locate("Serie", Variant(String("S2")), {}));
    EXPECT_EQ(N(&c, fNIRSER_CantNir), 6);
    // The flag must be down again when the call returns. If it stayed raised, later serial changes
    // would still run under it.
    EXPECT_FALSE(flgSkipValidSerii);
    Inchide();
}

TEST_F(DVIComenziDb, TheUnitRelationDialogOpensFromTheStockGridOnlyForTheRelationsItComputes)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    TDataSet *s = DVIDB->NirStoc;
    s->First();
    // Relations 0 and 13 are two values for which the click reports that it did nothing. No dialog
    // is queued, so the false result and the absence of a window go together.
    for (int64_t rel : {0, 13})
    {
        SCOPED_TRACE(rel);
        Scrie(s, {{fNIRSTOC_UM1, Variant(1LL)}, {fNIRSTOC_RelatieUM1, Variant(static_cast<long long>(rel))}});
        EXPECT_FALSE(w->LNirStocUMSpecClick(w));
    }
    Inchide();
}

TEST_F(DVIComenziDb, TheReceptionDialogShowsOneRowMoreUpToFiveAndTakesALoneReceptionAtOnce)
{
    // Up to five receptions the dialog gets one row more than there are entries, so 5 gives 6.
    // From six on the height stays at 5 rows and the list scrolls, which is why 6 gives fewer rows
    // than 5 does.
    EXPECT_EQ(TFrmDVI::RanduriReceptii(5), 6);
    EXPECT_EQ(TFrmDVI::RanduriReceptii(6), 5);
    EXPECT_EQ(TFrmDVI::RanduriReceptii(9), 5);
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    // The entry holds the key, the number, the date, the warehouse and the printed mark, in this
    // order. With one unprinted reception the key 11 comes back directly and gest becomes 4,
    // without a dialog to answer.
    std::vector<TFrmDVI::TReceptieDeListat> r = {{11, 1, "12.01.2024", 4, false}};
    bool prima = true;
    int64_t gest = 0;
    EXPECT_EQ(w->ChooseRecept(r, w->BPrint, 1, prima, gest), 11);
    EXPECT_EQ(gest, 4);
    EXPECT_EQ(h.ModalHistory().size(), 0u);
    // printed: nothing is left to choose
    r[0].Listat = true;
    // A result of -1 means that there is nothing to print. The caller must test for it before
    // using the value as a reception key.
    EXPECT_EQ(w->ChooseRecept(r, w->BPrint, 1, prima, gest), -1);
    Inchide();
}

TEST_F(DVIComenziDb, ATerminalSerialIsTakenOnlyWhereItsSerialKindFitsTheQuantity)
{
    struct Caz
    {
        const char *ce;
        int64_t tipSerie;
        double cant;
        bool luat;
    };
    // Kind 1 gives each piece its own serial, so one serial can cover a quantity of 1 but not of
    // 2. Kind 2 names a lot, and one serial line may carry the whole quantity. Kind 0 keeps no
    // serials, so the terminal's text is ignored.
    const Caz cazuri[] = {{"one per piece, one piece", 1, 1, true},
                          {"one per piece, two pieces", 1, 2, false},
                          {"per lot, two", 2, 2, true},
                          {"no serials", 0, 1, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
        TDataSet *s = DVIDB->NirStoc;
        s->First();
        Scrie(s, {{fNIRSTOC_TipSerie, Variant(static_cast<long long>(c.tipSerie))},
                  {fNIRSTOC_CantNir, Variant(c.cant)}});
        EXPECT_EQ(w->PreiaSerieImportata(-1, "SN-77", "cutie"), c.luat);
        TMemTable ser;
        ser.CloneCursor(*DVIDB->NirSer, true);
        ser.SetFiltered(false);
        // A refused serial must leave no record behind, not even an empty one. An accepted one
        // gives a single line that carries the full quantity of the stock line, 1 or 2 depending
        // on the case.
        EXPECT_EQ(ser.RecordCount(), c.luat ? 1 : 0);
        if (c.luat)
        {
            ser.First();
            EXPECT_EQ(ser.Fields(fNIRSER_Serie)->AsString(), "SN-77");
            EXPECT_EQ(ser.Fields(fNIRSER_CodSerie)->AsLargeInt(), -1);
            EXPECT_EQ(N(&ser, fNIRSER_CantNir), c.cant);
        }
        Inchide();
    }
}

TEST_F(DVIComenziDb, ARestoredCopySetsTheLocalCountersToTheLargestIndexes)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    TDVIDB *m = DVIDB;
    // The two added lines carry the highest local indexes, 9 on the invoice and 4 on the customs
    // side. Different numbers show that each counter is taken from its own table.
    Rand(m->Intrari1, -7, {{fINTRARI1_IndexLocal, Variant(9LL)}, {fINTRARI1_TipLinie, Variant(String("S"))}});
    Rand(m->DVI1, -7, {{fDVI1_IndexLocal, Variant(4LL)}, {fDVI1_CodIntr1, Variant(-7LL)}});
    // The counters are set below the indexes already in the lines, as they may be after a copy is
    // read back. If they were not raised, the next new line would get an index that is already in
    // use.
    m->LastIntr1IndexLocal = 1;
    m->LastDVI1IndexLocal = 1;
    w->DupaRestaurare();
    EXPECT_EQ(m->LastIntr1IndexLocal, 9);
    EXPECT_EQ(m->LastDVI1IndexLocal, 4);
    Inchide();
}

TEST_F(DVIComenziDb, SmallCommandsOfTheInvoiceGrid)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    EXPECT_EQ(UnMesaj([&] { w->LArtDocErrorUpdateData("TG"); }), "Data expirarii este eronata");
    // No message is queued for this column, in contrast to "TG" just above, so the error on a
    // quantity has to pass without one.
    w->LArtDocErrorUpdateData("Cant");
    // a line linked to an order keeps its quantity while the orders bind it
    TDataSet *l = DVIDB->Intrari1;
    l->First();
    Scrie(l, {{fINTRARI1_NrDocLink, Variant(String("CMD 4"))}});
    // The line keeps its order text in both passes and only LegaturaCmdF changes. The column must
    // also become writable when the flag is off, so the handler has to set the property both ways
    // and not just lock it.
    for (bool legat : {false, true})
    {
        SCOPED_TRACE(legat);
        w->LegaturaCmdF = legat;
        w->DsIntrari1RecordChanged(w);
        EXPECT_EQ(w->Coloana(w->LArtDoc, "Cant")->ReadOnly(), legat);
    }
    // without the right to see prices the journal stays shut
    DVIDB->KConstBlind = true;
    w->BJurnalClick(w);
    w->Pretintrare1Click(w);
    EXPECT_EQ(DVIDB->JurnTool, nullptr);
    // The single entry is the expiry message from the start of the test. Both price commands
    // therefore opened nothing while the prices were hidden.
    EXPECT_EQ(h.ModalHistory().size(), 1u);
    DVIDB->KConstBlind = false;
    Inchide();
}
} // namespace

namespace
{
using dvifrmtest::DVIFrmDb;

class DVILivrareDb : public DVIFrmDb
{
};

// The session's stock pickers of later documents must see this document's stock again after a double click.
TEST_F(DVILivrareDb, PickingStockForADeliveryLineLeavesTheSessionsExclusionCleared)
{
    // The delivery line draws on stock of another reception, 96401, so the line has something to
    // pick from that does not belong to this document.
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI,
                           [this](TDVIDB *m)
                           {
                               Document(m);
                               StocAltaReceptie(96401, 0);
                               Livrare(m, 96401, 1);
                           });
    // A recognisable document key is set so that the value read while the picker is open can come
    // only from this document.
    T()->Fields(fINTRARI_CodIntr)->SetAsLargeInt(4242);
    DVIDB->LivrTot->First();
    // The double click and the button of the "StocRezolvat" column are two ways into the same
    // picker. Both have to set the exclusion and clear it, so both are run in turn.
    for (auto pas : {0, 1})
    {
        SCOPED_TRACE(pas);
        String inTimp;
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                // while the picker is open the document's own stock is left out
                inTimp = Val("SELECT qlv_get_pkg('PKG_SELECTARTICOLE.CODINTREXCLUS')");
                // The picker is cancelled, which is the way out on which the clearing is easiest
                // to lose. The exclusion must be gone afterwards even though nothing was chosen.
                f.SetModalResult(mrCancel);
            });
        if (pas == 0)
            w->LLivrTotDataDblClick(w);
        else
            w->LLivrTotEditButtonClick("StocRezolvat");
        EXPECT_EQ(inTimp, "4242");
        // A missing value and '0' both count as cleared, hence the COALESCE. If 4242 stayed
        // behind, later pickers in this session would go on leaving out that document's stock.
        EXPECT_EQ(Val("SELECT COALESCE(qlv_get_pkg('PKG_SELECTARTICOLE.CODINTREXCLUS'), '0')"), "0");
    }
    Inchide();
}
} // namespace

namespace
{
using dvifrmtest::DVIFrmDb;

class DVIFurnizorDb : public DVIFrmDb
{
protected:
};

TEST_F(DVIFurnizorDb, TheSameSupplierKeepsTheLinkedLinesAndAnotherOneBreaksTheirLinks)
{
    for (int64_t vechi : {1, 2})
    {
        SCOPED_TRACE(vechi);
        TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
        TDVIDB *m = DVIDB;
        m->Intrari1->First();
        Scrie(m->Intrari1, {{fINTRARI1_NrDocLink, Variant(String("CMD 9"))}});
        Rand(m->IntrLink, -1, {{fINTRLINK_CodLinieComanda, Variant(801LL)}});
        // OldPart is the supplier before the choice, while the document itself has supplier 1.
        // With 1 nothing has changed and the link stays. With 2 the orders belong to somebody
        // else, so the link row and the order text both go.
        w->OldPart = vechi;
        w->BPartComeback(w);
        TMemTable k;
        k.CloneCursor(*m->IntrLink, true);
        k.SetFiltered(false);
        EXPECT_EQ(k.RecordCount(), vechi == 1 ? 1 : 0);
        m->Intrari1->First();
        EXPECT_EQ(m->Intrari1->Fields(fINTRARI1_NrDocLink)->AsString(), vechi == 1 ? "CMD 9" : "");
        // Breaking the links does not remove the goods. The invoice line is still there in both
        // passes.
        EXPECT_EQ(m->Intrari1->RecordCount(), 1);
        Inchide();
    }
}

TEST_F(DVIFurnizorDb, NegativePositionsWaitForTheSupplierAndTheDocumentDate)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    Scrie(T(), {{fINTRARI_Partener, Variant(0LL)}});
    Mesaj m;
    Raspunde(m);
    EXPECT_FALSE(w->PoateGeneraRosu());
    EXPECT_EQ(m.text, "Selecteaza mai intai partenerul!!");
    // The supplier is put back in the same step that empties the date, so the second refusal can
    // be due only to the date. The order also shows that the supplier is checked first.
    Scrie(T(), {{fINTRARI_Partener, Variant(1LL)}, {fINTRARI_DataDoc, Variant()}});
    Raspunde(m);
    EXPECT_FALSE(w->PoateGeneraRosu());
    EXPECT_EQ(m.text, "Introdu mai intai data documentului");
    Scrie(T(), {{fINTRARI_DataDoc, Variant(EncodeDate(2024, 1, 12))}});
    // No answer is queued for this call. With both values present the check has to pass without a
    // message.
    EXPECT_TRUE(w->PoateGeneraRosu());
    EXPECT_EQ(h.PendingExpectations(), 0);
    Inchide();
}
} // namespace

namespace
{
using dvifrmtest::DVIFrmDb;

class DVITransportDb : public DVIFrmDb
{
};

// A document the transport distribution opened: the window edits it, distributes, saves, closes and marks it done.
TEST_F(DVITransportDb, TheDistributionsDocumentRunsItselfOnceAndLeavesTheStateDone)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    // The document is saved first because the automatic run starts from a stored document in
    // browse state. Its key is read only after the save, so the count at the end looks for the
    // stored record.
    T()->NetPost();
    ASSERT_EQ(T()->NetState(), dsNetBrowse);
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    // The state is shared with the caller outside the window: -1 asks for the run and 1 reports it
    // as done. Activated is lowered next, so that the handler takes this activation for the first
    // one.
    SetStareRep(-1);
    w->Activated = false;
    w->QlvDBEditFormActivate(w);
    // Messages are pumped before the state is read, so that work the activation posted for later
    // has finished. Checking straight after the handler could come too early.
    h.ProcessMessages();
    EXPECT_EQ(GetStareRep(), 1);
    EXPECT_EQ(T()->NetState(), dsNetBrowse);
    EXPECT_FALSE(w->Visible());
    EXPECT_EQ(Val("SELECT count(*) FROM intrari WHERE codintr = " + cod), "1");
    // a second activation does nothing more
    SetStareRep(-1);
    // The request is set again, but this time Activated is not lowered. The state has to stay at
    // -1, which proves that a later activation of the same window does not save and close a second
    // time.
    w->QlvDBEditFormActivate(w);
    h.ProcessMessages();
    EXPECT_EQ(GetStareRep(), -1);
    // The state does not belong to the window and would outlive it. It is put back to 0 so that
    // the next document opened does not take itself for one of the distribution's.
    SetStareRep(0);
    Inchide();
}
} // namespace

namespace
{
using dvifrmtest::DVIFrmDb;

class DVIListareDb : public DVIFrmDb
{
};

TEST_F(DVIListareDb, TheReceptionDialogListsTheUnprintedOnesAndGivesTheChosenOnesWarehouse)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    struct Caz
    {
        const char *ce;
        int receptii, listate, randuri;
    };
    // One reception is printed in each case. Six leave five entries, which get 5 + 1 = 6 visible
    // rows, while seven leave six entries and the height falls to 5.
    const Caz cazuri[] = {{"five left of six", 6, 1, 6}, {"six left of seven", 7, 1, 5}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        // Keys run from 100, numbers from 1 and warehouses from 10, so each value shows which
        // reception it came from. Only the first, key 100, is marked as printed, so the list
        // begins with 101.
        std::vector<TFrmDVI::TReceptieDeListat> r;
        for (int i = 0; i < c.receptii; ++i)
            r.push_back({100 + i, i + 1, "12.01.2024", 10 + i, i < c.listate});
        std::vector<String> texte;
        int randuri = 0;
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                auto &d = dynamic_cast<TQlvListDialogFrm &>(f);
                randuri = d.Dlg->VisibleItems();
                for (int i = 0; i < d.Dlg->Count(); ++i)
                    texte.push_back(d.Dlg->GetItem(i)->Display);
                h.ProcessMessages();
                // Rows count from 0, so row 1 is the second entry shown. As 100 is left out, that
                // is reception 102 with warehouse 12. A choice that indexed the full list by row
                // number would wrongly return 101.
                d.Grid->SetRow(1);
                h.Key(d.Grid, VK_RETURN);
            });
        bool prima = false;
        int64_t gest = 0;
        const int64_t ales = w->ChooseRecept(r, w->BPrint, 0, prima, gest);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(randuri, c.randuri);
        ASSERT_EQ(texte.size(), size_t(c.receptii - c.listate));
        EXPECT_EQ(texte[0], "2/12.01.2024");
        // the second unprinted reception, with its own warehouse
        EXPECT_EQ(ales, 102);
        EXPECT_EQ(gest, 12);
    }
    // a cancel chooses nothing
    std::vector<TFrmDVI::TReceptieDeListat> r = {{100, 1, "x", 1, false}, {101, 2, "x", 2, false}};
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); });
    bool prima = true;
    int64_t gest = 0;
    EXPECT_EQ(w->ChooseRecept(r, w->BPrint, 2, prima, gest), -1);
    // A cancel also sets the warehouse to -1 instead of leaving the 0 it came in with. A caller
    // can therefore tell "nothing chosen" from a reception without a warehouse.
    EXPECT_EQ(gest, -1);
    Inchide();
}
} // namespace

namespace
{
using dvifrmtest::DVIFrmDb;

class DVISediiDb : public DVIFrmDb
{
protected:
    static std::unique_ptr<TMemTable> Furnizor(int64_t Cod)
    {
        // Only the three columns added here are supplied. The fiscal code key is 0, meaning none,
        // and the payment term is 30, which the first part of the test expects to find on the
        // document.
        auto t = std::make_unique<TMemTable>();
        for (const char *c : {"CodPart", "Cod_CodFiscal", "ScadentaC"})
            t->FieldDefs().Add(c, ftLargeint);
        t->CreateDataSet();
        t->Append();
        t->Fields(0)->SetAsLargeInt(Cod);
        t->Fields(1)->SetAsLargeInt(0);
        t->Fields(2)->SetAsLargeInt(30);
        t->Post();
        return t;
    }
};

TEST_F(DVISediiDb, ASupplierWithOneLocationGetsItAndOneWithSeveralLeavesTheChoiceOpen)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97201, 'Furnizor unu'), (97202, 'Furnizor doi') "
         "ON CONFLICT DO NOTHING");
    // Supplier 97201 has a single address and 97202 has two with the same type and the same mark.
    // Nothing in the data prefers one of the two, so the window has no ground to choose by itself.
    Exec("INSERT INTO nagenda (codagenda, tip, codpart, sediusocial, obs) VALUES (97211, 0, 97201, 1, 'Depozit'), "
         "(97212, 0, 97202, 1, 'Nord'), (97213, 0, 97202, 1, 'Sud')");
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    auto unu = Furnizor(97201);
    w->DoAfterFurnSelectat(unu.get());
    EXPECT_EQ(T()->Fields(fINTRARI_CodLocatie)->AsLargeInt(), 97211);
    EXPECT_EQ(T()->Fields(fINTRARI_ScadentaC)->AsLargeInt(), 30);

    // The location found for the first supplier is cleared. The 0 expected at the end then means
    // that no location was picked, and not that an old one was missed.
    T()->Fields(fINTRARI_CodLocatie)->SetAsLargeInt(0);
    bool deschis = false;
    // The button's handler is replaced by one that only records the click, so the address dialog
    // does not open. The flag is a local captured by reference, and the window is closed before it
    // goes out of scope.
    w->BLocatie->OnClick = [&deschis](TObject *) { deschis = true; };
    auto doi = Furnizor(97202);
    w->DoAfterFurnSelectat(doi.get());
    EXPECT_EQ(T()->Fields(fINTRARI_CodLocatie)->AsLargeInt(), 0);
    EXPECT_TRUE(deschis);
    Inchide();
}
} // namespace

namespace
{
using dvifrmtest::DVIFrmDb;

class DVIXmlDb : public DVIFrmDb
{
protected:
    QTemporaryDir dir;
    // Writes an invoice with one line of 12 pieces at 2.5 and returns its path. Number, unit and
    // article are the only parts that vary. The file name is built from number and unit, with
    // slashes replaced, so the cases do not overwrite each other. Quantity and price are fixed
    // here, and the expected figures of the test depend on them.
    String Factura(const std::string &Nr, const std::string &Unitate, const std::string &Articol)
    {
        const String f = dir.path() + "/f" + QString::fromStdString(Nr).replace("/", "_") + Unitate.c_str() + ".xml";
        QFile o(f);
        if (o.open(QIODevice::WriteOnly))
            o.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<eb:Invoice xmlns:eb=\"http://www.ebinterface.at/schema/4p1/\"><eb:InvoiceNumber>" +
                     Nr + "</eb:InvoiceNumber><eb:Biller><eb:VATIdentificationNumber>ATU97301</eb:VATIdentificationNumber>"
                          "</eb:Biller><eb:Details><eb:ItemList><eb:ListLineItem><eb:PositionNumber>1</eb:PositionNumber>"
                          "<eb:InvoiceRecipientsArticleNumber>" +
                     Articol + "</eb:InvoiceRecipientsArticleNumber><eb:Quantity eb:Unit=\"" + Unitate +
                     "\">12</eb:Quantity><eb:UnitPrice>2.5</eb:UnitPrice></eb:ListLineItem></eb:ItemList>"
                     "</eb:Details></eb:Invoice>")
                        .c_str());
        return f;
    }
};

TEST_F(DVIXmlDb, AnInvoiceFilesNumberUnitAndQuantityBecomeTheDocumentsLines)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97301, 'Furnizor XML') ON CONFLICT DO NOTHING");
    // The supplier is recognised by the fiscal code, which has to equal the VAT number written in
    // the file. The document's partner is later expected to be the one this row points to.
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal) VALUES (97301, 97301, 'ATU97301')");
    // The file's article number is filled with the article's name as stored, so the import can
    // find article 1 by it. Its unit is read from the database too, because the conversion row
    // below must belong to that same unit.
    const String articol = Val("SELECT denumire FROM nartobj WHERE codobiect = 1");
    const String um = Val("SELECT a.codum FROM nart a JOIN nartobj o ON o.codarticol = a.codarticol WHERE "
                          "o.codobiect = 1");
    Exec("INSERT INTO num1 (codum1, codum, den_um1, codextern, paritate) VALUES (97301, " + um +
         ", 'carton', 'KAR', 6)");
    struct Caz
    {
        std::string nr, unitate;
        int64_t nrDoc;
        double cant, pu;
    };
    // KAR is the external code of a carton of 6. The 12 become 12 / 6 = 2 cartons at 2.5 x 6 = 15,
    // and the line's value stays 30. STK has no conversion, so 12 at 2.5 are kept. The number
    // "INV-12" is not numeric and gives document number 0, while "4712" is taken over.
    const Caz cazuri[] = {{"INV-12", "KAR", 0, 2, 15}, {"4712", "STK", 4712, 12, 2.5}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nr + " " + c.unitate);
        // The window opens without a prepared document. The single line counted below is therefore
        // the imported one.
        TFrmDVI *w = Fereastra();
        ASSERT_TRUE(w->ImportaFacturaXML(Factura(c.nr, c.unitate, articol.toStdString())));
        EXPECT_EQ(T()->Fields(fINTRARI_NrDoc)->AsLargeInt(), c.nrDoc);
        EXPECT_EQ(T()->Fields(fINTRARI_Partener)->AsLargeInt(), 97301);
        TDataSet *l = DVIDB->Intrari1;
        ASSERT_EQ(l->RecordCount(), 1);
        l->First();
        EXPECT_DOUBLE_EQ(l->Fields(fINTRARI1_Cant)->AsFloat(), c.cant);
        EXPECT_DOUBLE_EQ(l->Fields(fINTRARI1_PU)->AsFloat(), c.pu);
        EXPECT_DOUBLE_EQ(l->Fields(fINTRARI1_Paritate)->AsFloat(), c.cant == 2 ? 6 : 1);
        // The import flag has to be down once the file is read, so that lines the user adds later
        // are treated as typed in and not as imported.
        EXPECT_FALSE(w->flgFromImport);
        Inchide();
    }
}
} // namespace


// ---- the commands left after the first share ----
namespace
{
using dvifrmtest::DVIFrmDb;

class DVIComenziRestDb : public DVIFrmDb
{
protected:
    // A second stock article on its three levels, of Cant x Pret, on the document's reception.
    static void AltaLinie(TDVIDB *m, int64_t Cod, double Cant, double Pret)
    {
        // The three rows share the key Cod: the customs line points to the invoice line, and the
        // stock line points to both. All three also need the same quantity, or the levels would
        // disagree when the document is saved. Tax is 19 percent of the value, for example 190 on
        // 2 x 500.
        Rand(m->Intrari1, Cod,
             {{fINTRARI1_TipLinie, Variant(String("="))}, {fINTRARI1_CodObiect, Variant(1LL)},
              {fINTRARI1_Cant, Variant(Cant)}, {fINTRARI1_PU, Variant(Pret)}, {fINTRARI1_Valoare, Variant(Cant * Pret)},
              {fINTRARI1_TVA, Variant(Cant * Pret * 0.19)}, {fINTRARI1_Paritate, Variant(1.0)},
              {fINTRARI1_DenObiect, Variant(String("Strung"))}});
        Rand(m->DVI1, Cod,
             {{fDVI1_CodIntr1, Variant(static_cast<long long>(Cod))}, {fDVI1_TipLinie, Variant(String("="))},
              {fDVI1_CodObiect, Variant(1LL)}, {fDVI1_Cant, Variant(Cant)}, {fDVI1_PretValuta, Variant(Pret)},
              {fDVI1_PretImport, Variant(Pret)}, {fDVI1_Paritate, Variant(1.0)},
              {fDVI1_DenObiect, Variant(String("Strung"))}});
        Rand(m->NirStoc, Cod,
             {{fNIRSTOC_CodNir, Variant(-1LL)}, {fNIRSTOC_CodIntr1, Variant(static_cast<long long>(Cod))},
              {fNIRSTOC_CodDVI1, Variant(static_cast<long long>(Cod))}, {fNIRSTOC_CodObiect, Variant(1LL)},
              {fNIRSTOC_CantFurn, Variant(Cant)}, {fNIRSTOC_CantNir, Variant(Cant)}, {fNIRSTOC_Paritate, Variant(1.0)},
              {fNIRSTOC_CodIoArt, Variant(1LL)}, {fNIRSTOC_Pret, Variant(Pret)}, {fNIRSTOC_Rest, Variant(Cant)},
              {fNIRSTOC_Denobiect, Variant(String("Strung"))}});
    }
    static std::unique_ptr<TMemTable> Nesosite(const char *NrDoc, const char *NrI, double Preluat)
    {
        // The row carries two different order texts and the quantity taken over. Because the texts
        // differ, the serial found later shows which of the two columns it was copied from.
        auto t = std::make_unique<TMemTable>();
        t->FieldDefs().Add("NrDoc", ftString, 20);
        t->FieldDefs().Add("NrI", ftString, 20);
        t->FieldDefs().Add("Preluat", ftFloat);
        t->CreateDataSet();
        t->Append();
        t->Fields(0)->SetAsString(NrDoc);
        t->Fields(1)->SetAsString(NrI);
        t->Fields(2)->SetAsFloat(Preluat);
        t->Post();
        return t;
    }
    static int Serii(TDVIDB *m, String *Serie = nullptr, double *Cant = nullptr)
    {
        // Counts the serials of the whole document, with the filter off. The first serial is
        // handed out only on request, and the two output pointers go together: whoever passes
        // Serie must pass Cant as well.
        TMemTable c;
        c.CloneCursor(*m->NirSer, true);
        c.SetFiltered(false);
        if (!c.IsEmpty() && Serie)
        {
            c.First();
            *Serie = c.Fields(fNIRSER_Serie)->AsString();
            *Cant = c.Fields(fNIRSER_CantNir)->AsFloat();
        }
        return c.RecordCount();
    }
};

TEST_F(DVIComenziRestDb, AnOrderLineNamesALotOnlyByItsConstantAndOnlyForLots)
{
    struct Caz
    {
        const char *ce, *constanta;
        int64_t tipSerie;
        const char *serie;
    };
    // Setting 1 takes the order's number and 3 its internal number, while 2 takes neither. The
    // last case uses 3 again, but with one serial per piece, where an order number cannot stand
    // for several pieces.
    const Caz cazuri[] = {{"the order's number", "1", 2, "CMD-7"},
                          {"the order's internal number", "3", 2, "NI-9"},
                          {"no serial from orders", "2", 2, nullptr},
                          {"one per piece", "3", 1, nullptr}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        Seteaza(9301, "SerieNrCmd", c.constanta);
        TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
        DVIDB->DVI1->First();
        auto v = Nesosite("CMD-7", "NI-9", 4);
        EXPECT_EQ(w->SerieDinNesosite(c.tipSerie, v.get()), c.serie != nullptr);
        String serie;
        double cant = 0;
        // The count is asserted before the text is compared. In the cases without a serial the
        // table must be empty, so a false result together with a record left behind would be
        // caught.
        ASSERT_EQ(Serii(DVIDB, &serie, &cant), c.serie ? 1 : 0);
        if (c.serie)
        {
            EXPECT_EQ(serie, c.serie);
            // The lot line takes the 4 from the order row's "Preluat" column and not the quantity
            // of the document's line.
            EXPECT_EQ(cant, 4);
        }
        Inchide();
    }
}

// The cost-centre title: kind 4 takes a goods line's centre from the current stock line's "Diverse" account and the
// reception's warehouse; a line the rules do not reach keeps the centre it had.
TEST_F(DVIComenziRestDb, CostCentresOfAllLinesFollowTheButtonsKind)
{
    // the month's accounting type 1 with its "Diverse" account, and a centre for that account at warehouse 1
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (1, 'Marfuri') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO ioart1 (codioart1, codioart, diverse, anstart, lunastart) VALUES (97604, 1, 97602, 2024, 1)");
    CopiiLuna();
    // Accounts are kept in memory after the first read. Without this reset the rows just inserted
    // might not be seen. The assertion after it stops the test if the setup did not take hold,
    // before any window is opened.
    KConst->ResetNIOArtLuna();
    ASSERT_EQ(KConst->GetContIOArt(1, "Diverse"), 97602);
    Exec("INSERT INTO splitchelt (codsplitchelt, tipdoc, codcont) VALUES (97601, 2, 97602)");
    Exec("INSERT INTO splitchelt1 (codsplitchelt1, codsplitchelt, codgest, codcentru, procent) VALUES "
         "(97601, 97601, 1, 97603, 0)");
    // The centre rules are cached in the same way. The lookup that follows is the one the title
    // button should arrive at: account 97602 at warehouse 1 gives centre 97603.
    KConst->ResetCentreDef();
    ASSERT_EQ(KConst->GetCodCentru(97602, 1, 0, 0), 97603);
    struct Caz
    {
        const char *ce, *tip;
        int64_t inainte, dupa;
    };
    // In the second case the centre starts at 0 and must stay 0. The third starts from 555, so a
    // button that wrote 0 when it found no rule would be noticed.
    const Caz cazuri[] = {{"kind 4: the Diverse account at the reception's warehouse", "4", 0, 97603},
                          {"another kind: goods lines are left", "1", 0, 0},
                          {"kind 2, no rule for the article: the centre stays", "2", 555, 555}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        Seteaza(9302, "TipButonCC", c.tip);
        TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
        TDataSet *l = DVIDB->Intrari1;
        l->First();
        Scrie(l, {{fINTRARI1_CodCentru, Variant(static_cast<long long>(c.inainte))}});
        // Kind 4 reads the account from the current stock line and the warehouse from the current
        // reception, so both cursors are placed before the button is pressed.
        DVIDB->NirStoc->First();
        DVIDB->NIR->First();
        w->LArtDocColumns13TitleButtonClick(w);
        l->First();
        EXPECT_EQ(l->Fields(fINTRARI1_CodCentru)->AsLargeInt(), c.dupa);
        Inchide();
    }
}

TEST_F(DVIComenziRestDb, ASavedDocumentWithSettledObligationsKeepsItsSupplierAndItsLinks)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    T()->NetPost();
    ASSERT_EQ(T()->NetState(), dsNetBrowse);
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    // Saving may already have created an accounting record for the document. One is inserted only
    // if it is missing, and the next statement takes the smallest key found, so the obligation
    // hangs on a real record in either case.
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) SELECT 97701, 5, " + cod +
         " WHERE NOT EXISTS (SELECT 1 FROM general WHERE tipdoc = 5 AND coddoc = " + cod + ")");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral) SELECT 97701, min(codgeneral) FROM general WHERE tipdoc = 5 "
         "AND coddoc = " + cod);
    // A settlement of 10 against that obligation is what ties the supplier down. From here on,
    // changing the supplier would leave a payment attached to the wrong partner.
    Exec("INSERT INTO stingere (codstingere, codstinspif, valoare) VALUES (97701, 97701, 10)");
    T()->NetEdit();
    TDVIDB *m = DVIDB;
    m->Intrari1->First();
    Scrie(m->Intrari1, {{fINTRARI1_NrDocLink, Variant(String("CMD 9"))}});
    Rand(m->IntrLink, -1, {{fINTRLINK_CodIntr1, m->Intrari1->Fields(fINTRARI1_CodIntr1)->Value()},
                           {fINTRLINK_CodLinieComanda, Variant(801LL)}});
    w->OldPart = 1;
    // The new supplier is already on the document when the handler runs, with the former one in
    // OldPart. A refusal therefore has to write the old value back and not merely stop.
    Scrie(T(), {{fINTRARI_Partener, Variant(2LL)}});
    Mesaj msg;
    Raspunde(msg);
    // EAbort is the VCL's silent exception. The user sees only the message queued above, and the
    // exception keeps the rest of the action from running. The link and the order text checked
    // below must come through untouched.
    EXPECT_THROW(w->BPartComeback(w), EAbort);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_GT(Pos("Document implicat in tranzactii", msg.text), 0) << msg.text.toStdString();
    EXPECT_EQ(T()->Fields(fINTRARI_Partener)->AsLargeInt(), 1);
    TMemTable k;
    k.CloneCursor(*m->IntrLink, true);
    k.SetFiltered(false);
    EXPECT_EQ(k.RecordCount(), 1);
    m->Intrari1->First();
    EXPECT_EQ(m->Intrari1->Fields(fINTRARI1_NrDocLink)->AsString(), "CMD 9");
    // The edit is dropped before the window closes, so that the changes made for the test do not
    // stand in the way of closing.
    T()->NetCancel();
    Inchide();
}

TEST_F(DVIComenziRestDb, EnteringTheReceptionsSpreadsThemByTheConstantAndTheFirstsWarehouse)
{
    struct Caz
    {
        const char *ce, *constanta;
        int64_t gest;
        bool repartizat;
    };
    // With 2 the spread runs only while the first reception has no warehouse, so a choice already
    // made is not overwritten. With 3 it runs in any case, and with 0 never.
    const Caz cazuri[] = {{"2, the first reception without a warehouse", "2", 0, true},
                          {"2, the first reception with one", "2", 1, false},
                          {"3, whatever the warehouse", "3", 1, true},
                          {"0", "0", 0, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        Seteaza(9303, "AutoGestNIR", c.constanta);
        TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
        DVIDB->NIR->First();
        Scrie(DVIDB->NIR, {{fNIR_Gest, Variant(static_cast<long long>(c.gest))}});
        // The page change is played by hand: the page left is noted, the new one is made active,
        // and then the handler is called. The handler needs both to see that the receptions are
        // being entered.
        w->OldTab = w->TbDoc;
        w->PCImport->SetActivePage(w->TbReceptie);
        // the article has no default warehouse: a spread that runs says so
        Mesaj msg;
        // The message serves as the sign that the spread ran. In the other cases nothing is queued
        // and the page has to open without it.
        if (c.repartizat)
            Raspunde(msg);
        w->PCImportChange(w);
        EXPECT_EQ(h.PendingExpectations(), 0);
        if (c.repartizat)
        {
            EXPECT_EQ(msg.text, "Nu toate articolele au definite gestiuni implicite");
        }
        Inchide();
    }
}

// The supplement spread over three equal stock lines reaches the cent the save checks, and what is stored sums to
// it in the column's own type.
TEST_F(DVIComenziRestDb, TheSpreadSupplementSumsToItsValueToTheCentAsStored)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI,
                           [this](TDVIDB *m)
                           {
                               Document(m);
                               AltaLinie(m, -2, 2, 500);
                               AltaLinie(m, -3, 2, 500);
                           });
    // Distribution kind 0 spreads by value. Each stock line has the same purchase price and
    // quantity, so the 100 falls into three equal parts that cannot be written exactly in
    // decimals. That makes it a good test of the rounding.
    Scrie(T(), {{fINTRARI_ValSuplim, Variant(100.0)}, {fINTRARI_ContSuplim, Variant(1LL)},
                {fINTRARI_TipRepSuplim, Variant(0LL)}});
    // spread by value: three equal purchase values
    for (DVIDB->NirStoc->First(); !DVIDB->NirStoc->Eof(); DVIDB->NirStoc->Next())
        Scrie(DVIDB->NirStoc, {{fNIRSTOC_PretAchiz, Variant(500.0)}});
    w->BRepartizClick(w);
    TMemTable s;
    s.CloneCursor(*DVIDB->NirStoc, true);
    s.SetFiltered(false);
    ASSERT_EQ(s.RecordCount(), 3);
    // the shares are finer than the cent; their sum reaches it, as the save's check asks
    double suma = 0, sumaColoana = 0;
    for (s.First(); !s.Eof(); s.Next())
    {
        const double v = s.Fields(fNIRSTOC_Supliment)->AsFloat();
        suma += v;
        // Each share is rounded to the four decimals of the database column before it is added.
        // Three shares of 33.3333 would give 99.9999, which is what the stored sum has to show,
        // while the sum rounded to the cent is 100.00.
        sumaColoana += std::round(v * 1e4) / 1e4;
    }
    EXPECT_NEAR(std::round(suma * 100) / 100, 100, 1e-9);
    // The save runs its own check on the supplement, so reaching browse state is part of the
    // result. The sums are then read from the database and not from the window.
    T()->NetPost();
    ASSERT_EQ(T()->NetState(), dsNetBrowse);
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    const String stoc = "FROM nirstoc ns JOIN nir n ON n.codnir = ns.codnir WHERE n.codintr = " + cod;
    // what was stored, at the column's scale, is what the window held, and it is the supplement to the cent
    EXPECT_EQ(Val("SELECT sum(ns.supliment)::text " + stoc), QString::number(sumaColoana, 'f', 4));
    EXPECT_EQ(Val("SELECT round(sum(ns.supliment), 2)::text " + stoc), "100.00");
    Inchide();
}

class DVIListareLoopDb : public DVIFrmDb
{
protected:
    QTemporaryDir dir;
    String oldFolder;
    int tiparite = 0;
    bool listeaza = true;
    void SetUp() override
    {
        // The base setup runs first, then the program folder is moved to a temporary one, so the
        // Defaults.Ini written by printing neither touches nor reads a real one. The former folder
        // is kept for the teardown.
        DVIFrmDb::SetUp();
        oldFolder = ProgramFolder();
        platform::SetProgramFolder(dir.path() + "/");
        // Takes the place of the real printing. It counts the attempts, and its result tells the
        // window whether anything was printed, which a test can change through listeaza.
        TMPrintDialog::OnPrint = [this](TMPrintDialog &, bool)
        {
            ++tiparite;
            return listeaza;
        };
    }
    void TearDown() override
    {
        // The hook is static and holds this fixture's address, so it must be cleared before the
        // object goes. The folder is put back next, and the base teardown comes last, in the
        // reverse order of the setup.
        TMPrintDialog::OnPrint = nullptr;
        platform::SetProgramFolder(oldFolder);
        DVIFrmDb::TearDown();
    }
    // A saved document with that many receptions.
    TFrmDVI *Receptii(int Numar)
    {
        TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI,
                               [this, Numar](TDVIDB *m)
                               {
                                   Document(m);
                                   // The document comes with its first reception, so only numbers
                                   // 2 to Numar are added, under the keys -2, -3 and so on. With
                                   // Numar at 1 the loop does nothing.
                                   for (int i = 2; i <= Numar; ++i)
                                       Rand(m->NIR, -i,
                                            {{fNIR_CarnetNir, Variant(1741LL)}, {fNIR_NrNir, Variant(int64_t(i))},
                                             {fNIR_DataNir, Variant(EncodeDate(2024, 1, 12))},
                                             {fNIR_Gest, Variant(1LL)}});
                               });
        T()->NetPost();
        EXPECT_EQ(T()->NetState(), dsNetBrowse);
        return w;
    }
    // The next reception dialog: its rows recorded, the first chosen (or cancelled).
    void Alege(std::vector<int> &Randuri, bool Renunta = false)
    {
        h.ExpectModal(
            [&Randuri, Renunta, this](TCustomForm &f)
            {
                auto &d = dynamic_cast<TQlvListDialogFrm &>(f);
                EXPECT_EQ(f.Caption(), "Receptii de listat");
                // The rows are counted before anything is chosen, so even a cancelled dialog
                // leaves its count. The tests read from these counts how many receptions were
                // still unprinted.
                Randuri.push_back(d.Dlg->Count());
                if (Renunta)
                {
                    f.SetModalResult(mrCancel);
                    return;
                }
                // Messages are pumped first so that the grid has taken its rows. The choice is
                // then made with the Enter key, as a user would make it, and not by setting the
                // dialog's result.
                h.ProcessMessages();
                d.Grid->SetRow(0);
                h.Key(d.Grid, VK_RETURN);
            });
    }
    // The next print dialog, confirmed.
    void Tipar()
    {
        h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrOk); });
    }
    String Ini()
    {
        // A missing file gives an empty text, so a check that something must be present fails
        // clearly.
        QFile fi(dir.path() + "/Defaults.Ini");
        return fi.open(QIODevice::ReadOnly) ? String::fromUtf8(fi.readAll()) : String();
    }
};

TEST_F(DVIListareLoopDb, OneReceptionPrintsAtOnceAndSeveralComeBackUntilAllArePrinted)
{
    TFrmDVI *w = Receptii(1);
    Tipar();
    w->BPrintClick(w->BPrint);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(tiparite, 1);
    // no reception dialog: only the print dialog came
    EXPECT_EQ(h.ModalHistory().size(), 1u);
    Inchide();

    tiparite = 0;
    w = Receptii(2);
    std::vector<int> randuri;
    // The expectations are used up in the order in which they were queued: list, print, list,
    // print. Any other order of the loop would meet the wrong form.
    Alege(randuri);
    Tipar();
    Alege(randuri);
    Tipar();
    w->BPrintClick(w->BPrint);
    EXPECT_EQ(h.PendingExpectations(), 0);
    // Two prints are counted, one for each reception. The second list still comes up with a single
    // entry, so a lone reception is taken without asking only when the document has just one to
    // begin with.
    EXPECT_EQ(tiparite, 2);
    // the printed reception is gone from the second dialog
    EXPECT_EQ(randuri, (std::vector<int>{2, 1}));
    Inchide();
}

TEST_F(DVIListareLoopDb, TheLoopEndsOnACancelOrOnAPrintThatDidNotPrint)
{
    TFrmDVI *w = Receptii(2);
    std::vector<int> randuri;
    // The list is cancelled, so no print dialog is queued and the print count has to stay at 0.
    Alege(randuri, true);
    w->BPrintClick(w->BPrint);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(tiparite, 0);
    // Now the print dialog is confirmed but the printing reports that nothing was printed. The
    // loop must stop there, because coming back would offer the same reception without end.
    listeaza = false;
    Alege(randuri);
    Tipar();
    w->BPrintClick(w->BPrint);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(tiparite, 1);
    // Both runs list 2 receptions. Neither the cancel nor the failed print has marked one as
    // printed.
    EXPECT_EQ(randuri, (std::vector<int>{2, 2}));
    Inchide();
}

TEST_F(DVIListareLoopDb, ACancelledLabelKindStoresTheListButNoKind)
{
    TFrmDVI *w = Receptii(1);
    // The label kind is asked before the print dialog, and the cancel applies to that question
    // alone. Printing still goes on with the ordinary dialog.
    h.ExpectModal(
        [](TCustomForm &f)
        {
            EXPECT_EQ(f.Caption(), "Listare etichete");
            f.SetModalResult(mrCancel);
        });
    // no label kind: the ordinary print dialog
    Tipar();
    w->BPrintClick(w->BEtichete);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(tiparite, 1);
    const String ini = Ini();
    // Pos returning 0 means that the key was not written, so a cancelled kind does not replace a
    // remembered one. The list's number and version are stored all the same.
    EXPECT_EQ(Pos("TipEticheta", ini), 0) << ini.toStdString();
    EXPECT_GT(Pos("ListID=100", ini), 0) << ini.toStdString();
    EXPECT_GT(Pos("ListVer=", ini), 0) << ini.toStdString();
    Inchide();
}
} // namespace

namespace
{
using dvifrmtest::DVIFrmDb;

class DVIMarunteDb : public DVIFrmDb
{
};

TEST_F(DVIMarunteDb, TheStockLinesMenuNamesTheLineAndTheSerialMarkStaysOnTheFirstColumnOfSerialLines)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    TDataSet *s = DVIDB->NirStoc;
    s->First();
    // The menu's first entry is filled in by the popup handler, so the handler is called before
    // the caption is read. The -1 is the temporary key of the unsaved stock line.
    w->PopUpNirstocPopup(w);
    EXPECT_EQ(w->PopUpNirstoc->Items()->Items(0), w->CodNirStoc1);
    EXPECT_EQ(w->CodNirStoc1->Caption(), "CodNirstoc = -1");
    for (int64_t tip : {0, 1})
    {
        SCOPED_TRACE(tip);
        Scrie(s, {{fNIRSTOC_TipSerie, Variant(static_cast<long long>(tip))}});
        // The mark needs two things at once: the grid's first column and a serial kind other than
        // 0. The second column never gets it, whatever the line's kind.
        EXPECT_EQ(TFrmDVI::AreMarcaSerii(w->LNirStoc->Columns()->Items(0), s, fNIRSTOC_TipSerie), tip != 0);
        EXPECT_FALSE(TFrmDVI::AreMarcaSerii(w->LNirStoc->Columns()->Items(1), s, fNIRSTOC_TipSerie));
    }
    // the price modifications' two kinds
    ASSERT_EQ(w->PopUpTipModiPret->Items()->Count(), 2);
    EXPECT_EQ(w->PopUpTipModiPret->Items()->Items(0)->Caption(), "afectez preturile gestiunile ...");
    EXPECT_EQ(w->PopUpTipModiPret->Items()->Items(1)->Caption(),
              "afectez  doar preturile gestiunilor de pe NIR-ul curent ");
    // the alternative units' lookup: the units module's view
    EXPECT_TRUE(w->DCNUMAlter->EnsureConnected());
    EXPECT_NE(w->DCNUMAlter->DataSet(), nullptr);
    Inchide();
}

TEST_F(DVIMarunteDb, OffersAndContractsWaitForTheDateAndTheSupplierAndTakeLinesAsImported)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    struct Caz
    {
        const char *ce;
        bool data;
        int64_t part;
        const char *mesaj;
    };
    // Each case breaks one rule and keeps the other, so the message can come only from the missing
    // value.
    const Caz cazuri[] = {{"no date", false, 1, "Introdu data document !!"},
                          {"no supplier", true, 0, "Nu ai selectat partenerul ..."}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        Scrie(T(), {{fINTRARI_DataDoc, c.data ? Variant(EncodeDate(2024, 1, 12)) : Variant()},
                    {fINTRARI_Partener, Variant(static_cast<long long>(c.part))}});
        // Both commands are run through a pointer to member, which holds offers and contracts to
        // the same checks and the same messages.
        for (void (TFrmDVI::*comanda)(TObject *) : {&TFrmDVI::ImportOferteClick, &TFrmDVI::ImportContracteClick})
        {
            Mesaj m;
            Raspunde(m);
            (w->*comanda)(w);
            EXPECT_EQ(h.PendingExpectations(), 0);
            EXPECT_EQ(m.text, c.mesaj);
        }
    }
    Scrie(T(), {{fINTRARI_DataDoc, Variant(EncodeDate(2024, 1, 12))}, {fINTRARI_Partener, Variant(1LL)}});
    bool importat = false;
    int64_t part = 0;
    // The hook looks at the selector at the moment it would be used. The import flag must be up
    // and both callbacks set by then, and the flag must be down again once the command has
    // returned.
    TESelArtOferta::DupaSelectie() = [&](TESelArtOferta &s)
    {
        importat = w->flgFromImport;
        part = s.FPart;
        EXPECT_TRUE(bool(s.FAfterLineImported));
        EXPECT_TRUE(bool(s.FDoDeleteDocRecord));
    };
    w->ImportOferteClick(w);
    // The lambda refers to locals of this test through a static hook, so it is removed as soon as
    // the command is done.
    TESelArtOferta::DupaSelectie() = nullptr;
    EXPECT_TRUE(importat);
    EXPECT_EQ(part, 1);
    EXPECT_FALSE(w->flgFromImport);
    Inchide();
}

// A terminal file's line: its serial (entry 6, with a remark in 7) on the stock line, its alternative code (entry 32)
// on the article only with "UpdateCodAlt".
TEST_F(DVIMarunteDb, ATerminalLinesSerialAndAlternativeCodeReachTheStockLineAndTheArticle)
{
    // The pass with "0" comes first for a reason: a code stored by the pass with "1" could still
    // be counted in a later one, and the expected 0 would then be wrong.
    for (const char *actualizez : {"0", "1"})
    {
        SCOPED_TRACE(actualizez);
        Seteaza(9401, "UpdateCodAlt", actualizez);
        TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
        ASSERT_NE(w->BCS, nullptr);
        // the exchange objects write the invoice lines' columns and call the window back
        EXPECT_EQ(w->BCS->fld_Pret, fINTRARI1_PU);
        EXPECT_EQ(w->BCS_XLS->fld_ObsLinie, fINTRARI1_Obs);
        ASSERT_TRUE(bool(w->BCS->FAfterLinieImportata));
        // The start and end callbacks are called by hand as a pair, since the flag they raise and
        // lower must never stay up after an import.
        w->BCS->FBeforeImportStart(w->BCS);
        EXPECT_TRUE(w->flgFromImport);
        w->BCS->FAfterImportDone(w->BCS);
        EXPECT_FALSE(w->flgFromImport);
        TDataSet *s = DVIDB->NirStoc;
        s->First();
        Scrie(s, {{fNIRSTOC_TipSerie, Variant(2LL)}});
        DVIDB->Intrari1->First();
        TStringList linie;
        // The line is read by position, so it needs 33 entries for number 32 to exist. Only three
        // are filled in below and the rest stay empty.
        for (int i = 0; i < 33; ++i)
            linie.Add(String());
        linie.Put(6, "SN-5");
        linie.Put(7, "palet");
        linie.Put(32, "ALT-97");
        w->BCS->DateLinie = &linie;
        w->BCS->FAfterLinieImportata(DVIDB->Intrari1);
        // The exchange object holds only a pointer to the local list. It is cleared before the
        // list goes out of scope, as the window lives on until the end of the pass.
        w->BCS->DateLinie = nullptr;
        TMemTable ser;
        ser.CloneCursor(*DVIDB->NirSer, true);
        ser.SetFiltered(false);
        ASSERT_EQ(ser.RecordCount(), 1);
        ser.First();
        EXPECT_EQ(ser.Fields(fNIRSER_Serie)->AsString(), "SN-5");
        EXPECT_EQ(ser.Fields(fNIRSER_Obs)->AsString(), "palet");
        EXPECT_EQ(Val("SELECT count(*) FROM nartobjcodalt WHERE codobiect = 1 AND codextalt = 'ALT-97'"),
                  String(actualizez));
        Inchide();
    }
}

TEST_F(DVIMarunteDb, AnImprovementLinesAssetIsChosenAmongTheAssetsWithItsInventoryNumber)
{
    QlvSearchFormsInstall();
    // The asset is tied to article 1, whose name is read next, because the text expected on the
    // line combines the inventory number with that name.
    Exec("INSERT INTO mifix (codmifix, nrinventar, tip, codobiect, restimbmf) VALUES (97801, 'INV978', 1, 1, 100)");
    const String den = Val("SELECT denumire FROM nartobj WHERE codobiect = 1");
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    TDataSet *l = DVIDB->Intrari1;
    l->First();
    // The order of the passes matters. The first chooses the asset, and the second cancels and has
    // to find the same key and text still on the line.
    for (bool alege : {true, false})
    {
        SCOPED_TRACE(alege);
        bool gasit = false;
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                h.ProcessMessages();
                // Each step yields null if the form, its grid or its data source is not what is
                // expected. The test then fails on gasit and does not crash inside the dialog.
                // Locate also moves the grid's cursor, and mrOk takes the row it stands on.
                auto *sf = dynamic_cast<IQlvDBSearchForm *>(&form);
                auto *g = sf ? dynamic_cast<TQlvDBCustomGrid *>(sf->SearchGrid()) : nullptr;
                TDataSet *v = g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
                gasit = v && v->Locate("CodMifix", Variant(97801LL), {});
                form.SetModalResult(alege ? mrOk : mrCancel);
            });
        w->SelectMF();
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_TRUE(gasit);
        // a cancelled search leaves the asset chosen before
        EXPECT_EQ(l->Fields(fINTRARI1_CodMifix)->AsLargeInt(), 97801);
        // The text is the inventory number, a slash and the article's name. It is checked after
        // the cancelled pass too, so key and text have to stay together.
        EXPECT_EQ(l->Fields(fINTRARI1_InfoMF)->AsString(), "INV978/" + den);
    }
    EXPECT_EQ(MifixDB ? MifixDB->CodObiect : 0, 0);
    Inchide();
}

// Adding with fixed-asset improvements: a cancelled choice leaves no new line behind.
TEST_F(DVIMarunteDb, AddingAnImprovementThatIsCancelledLeavesNoNewLine)
{
    QlvSearchFormsInstall();
    // With this setting the add button goes through the search for an asset. That is why a dialog
    // is queued for a click that would otherwise just start a line.
    Seteaza(9402, "MifixExtins", "1");
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    const int inainte = DVIDB->Intrari1->RecordCount();
    int cautari = 0;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            ++cautari;
            form.SetModalResult(mrCancel);
        });
    w->bAddArtClick(w->bAddArt);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(cautari, 1);
    // The new line must be gone after the cancel, and the two members checked next must be back at
    // 0 and false. Otherwise the next line added would be taken for an improvement of the asset.
    EXPECT_EQ(DVIDB->Intrari1->RecordCount(), inainte);
    EXPECT_EQ(w->CodMifix, 0);
    EXPECT_FALSE(w->MifixWay);
    Inchide();
}

TEST_F(DVIMarunteDb, TheLookupsOpenTheirModulesViewsWithTheirValidators)
{
    for (const char *completa : {"0", "1"})
    {
        SCOPED_TRACE(completa);
        // The setting decides which of the two node views the lookup opens on, so it is written
        // before the window exists.
        Seteaza(9403, "DenNodCompleta", completa);
        TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
        // The lookups are connected on demand, so each is asked to connect before its data set or
        // its validator is looked at. The assertion keeps a failed connection from turning into a
        // null access.
        ASSERT_TRUE(w->DCAnalizaNod->EnsureConnected());
        TQlvDBDataViewProps *p = GetDataViewProps(w->DCAnalizaNod->DataSet());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Info(), String(completa) == "1" ? AnalizaDB->ViewAnalizaNodExt : AnalizaDB->ViewAnalizaNod);
        EXPECT_TRUE(bool(p->AfterChoose));
        ASSERT_TRUE(w->DcContract->EnsureConnected());
        EXPECT_EQ(GetDataViewProps(w->DcContract->DataSet())->Info()->Caption(), "Contracte");
        ASSERT_TRUE(w->DCVama->EnsureConnected());
        ASSERT_NE(w->ValidareVama, nullptr);
        ASSERT_TRUE(w->DCTipCont->EnsureConnected());
        EXPECT_NE(w->ValidareIoArt, nullptr);
        Inchide();
    }
}

// The stock grid's first cell button opens the serial entry of the current line.
TEST_F(DVIMarunteDb, TheStockLinesFirstCellButtonOpensItsSerials)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    DVIDB->NirStoc->First();
    Scrie(DVIDB->NirStoc, {{fNIRSTOC_TipSerie, Variant(2LL)}});
    String clasa;
    // Two windows follow each other here: first the serial entry, which is cancelled, then the
    // message about the missing serials. They are queued in that order.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            clasa = f.ClassName();
            f.SetModalResult(mrCancel);
        });
    // the window's own check on closing: the serials do not cover the line
    Mesaj m;
    Raspunde(m);
    w->LNirStocEditButtonClick(w->LNirStoc->Column(0)->FieldName());
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(clasa, "TENirSerii");
    Inchide();
}

TEST_F(DVIMarunteDb, TheExtensionEditorDoesNotOpenWithoutConfiguredTables)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    // The click reports false and the modal history stays empty, so the refusal comes without any
    // message to the user.
    EXPECT_FALSE(w->BExtIntrClick(w));
    EXPECT_EQ(h.ModalHistory().size(), 0u);
    Inchide();
}

// Lines of a supplier's offers taken into a customs import next to a line of its own, the document saved and read
// back in another session: the customs declaration and the receipt note kept, each offer line at its price with its
// quantity and received, the document's value the server's sum of its lines.
TEST_F(DVIMarunteDb, AnImportFromOffersKeepsItsDeclarationAndIsSavedWithTheOfferLines)
{
    // The offer is valid for the whole of 2024 and belongs to supplier 1, the document's own. Its
    // two lines have different articles and prices, 12.5 and 3.35, so each can be told apart in
    // the saved document.
    Exec("INSERT INTO oferta (codoferta, tipdoc, ofertat, operat, anulat, partener, datastart, dataend, moneda, nrdoc, "
         "toatesubunit) VALUES (71791, 51, 1, 1, 0, 1, '2024-01-01', '2024-12-31', 0, '1', 1)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, procadaos, cantmin) VALUES "
         "(717911, 71791, 1, 12.5, 0, 0, 0), (717912, 71791, 2, 3.35, 0, 0, 0)");
    // the receipt lines' account kind
    Seteaza(97901, "CodIoArtIntrari", "1");
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    TDVIDB *m = DVIDB;
    ASSERT_EQ(m->DVI->RecordCount(), 1);
    const String nrVama = m->DVI->Fields(fDVI_NrDoc)->AsString();
    // The hook removes itself first, so it acts for this one opening only. It has no captures on
    // purpose: its own function object is released on that line, and captured values could not be
    // read after it.
    TESelArtOferta::DupaSelectie() = [](TESelArtOferta &s)
    {
        TESelArtOferta::DupaSelectie() = nullptr;
        // Stands in for the user at the dialog. Every offer line gets quantity 3, and the true
        // result confirms the choice, so the real take-over code runs on from there.
        s.ArataDialog = [](TESelArtOferta &o)
        {
            for (o.Oferte->First(); !o.Oferte->Eof(); o.Oferte->Next())
            {
                o.Oferte->Edit();
                o.Oferte->FieldByName("CANT")->SetAsFloat(3);
                o.Oferte->Post();
            }
            return true;
        };
        s.DoSelectArtOfe();
    };
    w->ImportOferteClick(w);
    TESelArtOferta::DupaSelectie() = nullptr;
    EXPECT_EQ(h.PendingExpectations(), 0);
    // One line was in the document and two come from the offer, so invoice, customs and stock each
    // hold 3. The declaration and the receipt note stay at one each, because the lines join the
    // existing ones.
    ASSERT_EQ(m->Intrari1->RecordCount(), 3);
    ASSERT_EQ(m->DVI->RecordCount(), 1) << "the declaration outlives the lines taken";
    EXPECT_EQ(m->DVI1->RecordCount(), 3);
    ASSERT_EQ(m->NIR->RecordCount(), 1) << "the receipt note outlives the lines taken";
    EXPECT_EQ(m->NirStoc->RecordCount(), 3);
    EXPECT_EQ(m->DVI->Fields(fDVI_NrDoc)->AsString(), nrVama);
    ASSERT_NO_THROW(T()->NetPost());
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    ASSERT_FALSE(cod.isEmpty());
    // The saved document is read through a second session, which sees only what has been
    // committed. Values that exist just in the window's session could not satisfy these checks.
    TQlvSQLConnection *alta = NewConnection("DEMO", "admin");
    alta->Open();
    // Lines are ordered by their offer key, with 0 for the line that has none. The document's own
    // 2 at 500 comes first, and each offer line follows with its article, the quantity 3 and its
    // offer price.
    EXPECT_EQ(
        Scalar(alta, "SELECT string_agg(concat_ws(':', coalesce(codoferta1, 0), codobiect, cant::float8, "
                     "pu::float8), ',' ORDER BY coalesce(codoferta1, 0), codobiect) FROM intrari1 WHERE codintr = " +
                         cod)
            .toStdString(),
        "0:1:2:500,717911:1:3:12.5,717912:2:3:3.35");
    EXPECT_EQ(Scalar(alta, "SELECT count(*) || ':' || min(nrdoc) FROM dvi WHERE codintr = " + cod), "1:" + nrVama);
    // each line received once, at its quantity
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(s.codobiect || ':' || s.cantnir::float8, ',' ORDER BY s.codobiect, "
                           "s.cantnir) FROM nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE n.codintr = " +
                               cod)
                  .toStdString(),
              "1:2,1:3,2:3");
    // The amount is turned into whole cents inside the query, so the comparison does not depend on
    // how decimals are printed. The header's value less its tax must give the same figure as the
    // sum over the lines.
    const String centi =
        Scalar(alta, "SELECT (round(sum(cant * pu), 2) * 100)::bigint FROM intrari1 WHERE codintr = " + cod);
    EXPECT_EQ(Scalar(alta, "SELECT (round(valdoc - tvadoc, 2) * 100)::bigint FROM intrari WHERE codintr = " + cod),
              centi);
    // The three values are 1000, 37.5 and 10.05, together 1047.55, or 104755 cents. The fixed
    // figure guards against header and lines agreeing on the same wrong sum.
    EXPECT_EQ(centi, "104755") << "2 x 500 + 3 x 12.5 + 3 x 3.35";
    alta->Close();
    Inchide();
}
} // namespace
