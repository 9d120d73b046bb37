// The transfer window over the sandbox through the headless driver: what each kind shows (with pictures), the
// delivery tab refused without a date, what cancelling and operating do to the order links, the document date
// carried into receipts and deliveries by kind, the integer kept at 0 or 1, and the revaluation note kept from edits.
#include "documents/transfers/TransferFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"
#include "tests/documents/transfers/TransferFrmFixture.h"

#include "documents/transfers/NTransfDB.h"
#include "nomenclatures/NAnalizaDB.h"
#include "documents/QlvDBDocObj.h"
#include "documents/linesources/CPacheteRecept.h"
#include "documents/linesources/ScanareCodBare.h"
#include "documents/linesources/SelAvizCmd.h"
#include "framework/utils/QlvHolder.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;
using doctests::Shown;

using transfertests::TransferFrmDb;

TEST_F(TransferFrmDb, EachKindShowsItsCaptionAndItsControls)
{
    struct Caz
    {
        int32_t tip;
        bool ajustare;
        const char *titlu;
        bool modiPret, pretM, reevaluare, receptie, storno, wms, gestCmd;
        const char *poza;
    } cazuri[] = {
        {12, false, "Transfer intre gestiuni", true, false, false, true, true, true, true, "TransferDoc.png"},
        {12, true, "Ajustari depreciere stocuri", false, false, false, true, true, true, true, "AjustareDoc.png"},
        {13, false, "Modificari de pret", true, true, true, false, false, false, false, "ModifPretDoc.png"},
    };
    for (const Caz &c : cazuri)
    {
        Fereastra(c.tip, c.ajustare);
        EXPECT_EQ(f->Caption().toStdString(), c.titlu);
        EXPECT_EQ(f->BModiPret->Visible(), c.modiPret) << c.titlu;
        EXPECT_EQ(f->BPretM->Visible(), c.pretM) << c.titlu;
        EXPECT_EQ(f->PReevaluare->Visible(), c.reevaluare) << c.titlu;
        EXPECT_EQ(f->tbReceptie->TabVisible(), c.receptie) << c.titlu;
        EXPECT_EQ(f->PStorno->Visible(), c.storno) << c.titlu;
        EXPECT_EQ(f->PanelWMS->Visible(), c.wms) << c.titlu;
        EXPECT_EQ(f->LkGestCmd->Visible(), c.gestCmd) << c.titlu;
        EXPECT_EQ(f->LkSubunitDest->Visible(), c.gestCmd) << c.titlu;
        EXPECT_EQ(TransfDB->TransfEditForm, f.get());
        // the first page control a process makes draws its tabs otherwise than the later ones: the picture is of
        // a second window
        f.reset();
        Arata();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/" + c.poza, &why)) << why.toStdString();
        f.reset();
        EXPECT_EQ(TransfDB->TransfEditForm, nullptr);
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

TEST_F(TransferFrmDb, TheDeliveryTabWithoutADateSendsBackToTheTabLeft)
{
    Fereastra(12);
    T()->Fields(fTRANSF_DataDoc)->Clear();
    Mesaj m;
    Mesajul(m);
    ClickTab(f->tbLivrare);
    EXPECT_EQ(Shown(m.text).toStdString(), "Introdu data document !!");
    EXPECT_EQ(f->PCTransf->ActivePage(), f->tbDoc);
    // with a date the tab opens
    T()->Fields(fTRANSF_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    ClickTab(f->tbLivrare);
    EXPECT_EQ(f->PCTransf->ActivePage(), f->tbLivrare);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(TransferFrmDb, CancellingAndOperatingSetTheOrderLinkQuantities)
{
    Fereastra(12);
    Linie(3, 2);
    TDataSet *l = TransfDB->TransfLink;
    l->Append();
    l->Fields(fTRANSFLINK_CodLinieComanda)->SetAsInteger(71);
    l->Fields(fTRANSFLINK_Cant)->SetAsFloat(6);
    l->Fields(fTRANSFLINK_CodTransf1)->SetValue(TransfDB->Transf1->Fields(fTRANSF1_CodTransf1)->Value());
    l->Post();
    struct Pas
    {
        int camp, valoare;
        double cant;
    } pasi[] = {{fTRANSF_Anulat, 1, 0}, {fTRANSF_Anulat, 0, 6}, {fTRANSF_Operat, 0, 0}, {fTRANSF_Operat, 1, 6}};
    for (const Pas &p : pasi)
    {
        T()->Fields(p.camp)->SetAsInteger(p.valoare);
        l->First();
        EXPECT_EQ(l->Fields(fTRANSFLINK_Cant)->AsFloat(), p.cant) << p.camp << "=" << p.valoare;
    }
}

TEST_F(TransferFrmDb, TheDocumentDateFillsEmptyDatesOfATransferAndEveryDateOfAPriceChange)
{
    for (int32_t tip : {12, 13})
    {
        Fereastra(tip);
        for (TQlvDBDetailTable *t : {TransfDB->NIR, TransfDB->Livr})
            for (bool cuData : {true, false})
            {
                t->Append();
                if (cuData)
                    t->Fields(6)->SetAsDateTime(EncodeDate(2024, 1, 3));
                else
                    t->Fields(6)->Clear();
                t->Post();
            }
        T()->Fields(fTRANSF_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 20));
        for (TQlvDBDetailTable *t : {TransfDB->NIR, TransfDB->Livr})
        {
            String date;
            TMemTable *c = t->Clone();
            for (c->First(); !c->Eof(); c->Next())
                date += FormatDateTime("dd", c->Fields(6)->AsDateTime()) + " ";
            EXPECT_EQ(date.toStdString(), tip == 13 ? "20 20 " : "03 20 ") << tip << " " << t->Name().toStdString();
        }
        EXPECT_EQ(double(TransfDB->LastDate), double(EncodeDate(2024, 1, 20)));
        f.reset();
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

TEST_F(TransferFrmDb, TheIntegerKeptAtZeroOrOneTakesOneForAnyHigherValue)
{
    Fereastra(12);
    // the header's analysis becomes the one the lines' analysis nodes are chosen in
    const int64_t analiza = EXPERT_CodAnaliza;
    T()->Fields(fTRANSF_CodAnaliza)->SetAsInteger(17);
    EXPECT_EQ(EXPERT_CodAnaliza, 17);
    EXPERT_CodAnaliza = analiza;
    for (const auto &[scris, ramas] : {std::pair{5, 1}, std::pair{2, 1}, std::pair{1, 1}, std::pair{0, 0}})
    {
        T()->Fields(fTRANSF_Marcaj)->SetAsInteger(scris);
        EXPECT_EQ(T()->Fields(fTRANSF_Marcaj)->AsInteger(), ramas) << scris;
    }
}

TEST_F(TransferFrmDb, ARevaluationPriceChangeIsNotEdited)
{
    Exec("INSERT INTO transf (codtransf, tipdoc, an, luna, subunitatea, operat, anulat, reevmifix, datadoc, nrdoc) "
         "VALUES (7701, 13, 2024, 1, 2, 1, 0, 1, '2024-01-05', 1), (7702, 13, 2024, 1, 2, 1, 0, 0, '2024-01-05', 2)");
    for (int64_t cod : {7701, 7702})
    {
        Modul(13, false, "select * from <owner>.v_MISCARI_INTERNE where codtransf = " + IntToStr(cod));
        Arata();
        Mesaj m;
        if (cod == 7701)
        {
            Mesajul(m);
            EXPECT_THROW(f->NavigatorBeforeOperation(nopEdit), EAbort);
            EXPECT_EQ(Shown(m.text).toStdString(), "Nu poti edita \"Reevaluare Mifix\"!");
            EXPECT_TRUE(f->LReevaluare->Visible());
        }
        else
        {
            f->NavigatorBeforeOperation(nopEdit);
            EXPECT_EQ(double(TransfDB->DataInitiala), double(EncodeDate(2024, 1, 5)));
            EXPECT_FALSE(f->LReevaluare->Visible());
        }
        f.reset();
        T()->Close();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}
// ---- the line engines --------------------------------------------------------------------------------------------

TEST_F(TransferFrmDb, TheWindowsEnginesAreBoundToTheNotesTables)
{
    Fereastra(12);
    ASSERT_TRUE(f->DocArtObj && f->LIVR_Obj && f->NIR_Obj && f->Livrari);
    EXPECT_EQ(f->DocArtObj->DocTable, TransfDB->Transf1);
    EXPECT_EQ(f->LIVR_Obj->KSTOC, TransfDB->Transf1);
    EXPECT_EQ(f->LIVR_Obj->KNIRLIVR, TransfDB->LivrTot);
    EXPECT_EQ(f->NIR_Obj->KSTOC, TransfDB->Livr1);
    EXPECT_EQ(f->NIR_Obj->KNIRLIVR, TransfDB->NirStoc);
    EXPECT_EQ(f->MotorReceptie(), f->NIR_Obj->DocArtObj.get());
    // the engines are editable exactly while the note is
    EXPECT_TRUE(f->DocArtObj->FEditabil && f->NIR_Obj->DocArtObj->FEditabil);
    T()->NetCancel();
    EXPECT_FALSE(f->DocArtObj->FEditabil || f->LIVR_Obj->DocArtObj->FEditabil || f->NIR_Obj->DocArtObj->FEditabil);
}

// A delivery position deleted in the window: its delivery lines go through the delivery engine, which gives back
// the session's stock lock, and their receipt lines through the receipt engine, which takes their value off the
// receipt's total.
TEST_F(TransferFrmDb, ADeletedDeliveryPositionGoesThroughTheEngines)
{
    Exec("INSERT INTO nir (codnir, gest, datanir, operat, tipnir) VALUES (7301, 1, '2024-01-03', 1, 1)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, cantnir, cantitate, rest, pret) "
         "VALUES (7302, 7301, 1, 1, 1, 10, 10, 10, 12)");
    Fereastra(12);
    TTransfDB *m = TransfDB;
    Linie(3, 1);
    m->Livr->Append();
    m->Livr->Post();
    m->LivrTot->Append();
    m->LivrTot->Fields(fLIVRTOT_CodLivr)->SetValue(m->Livr->Fields(fLIVR_CodLivr)->Value());
    m->LivrTot->Fields(fLIVRTOT_CodIesInt1)->SetValue(m->Transf1->Fields(fTRANSF1_CodTransf1)->Value());
    m->LivrTot->Fields(fLIVRTOT_CodObiect)->SetAsInteger(1);
    m->LivrTot->Fields(fLIVRTOT_Cant)->SetAsFloat(3);
    m->LivrTot->Post();
    const Variant pozitie = m->LivrTot->Fields(fLIVRTOT_CodLivrTot)->Value();
    std::vector<Variant> livrari;
    for (double c : {1.0, 2.0})
    {
        m->Livr1->Append();
        m->Livr1->Fields(fLIVR1_CodLivr)->SetValue(m->Livr->Fields(fLIVR_CodLivr)->Value());
        m->Livr1->Fields(fLIVR1_CodNirStoc)->SetAsInteger(7302);
        m->Livr1->Fields(fLIVR1_Cant)->SetAsFloat(c);
        m->Livr1->Fields(fLIVR1_Paritate)->SetAsInteger(1);
        m->Livr1->Fields(fLIVR1_CodLivrTot)->SetValue(pozitie);
        m->Livr1->Post();
        livrari.push_back(m->Livr1->Fields(fLIVR1_CodLivr1)->Value());
    }
    // a second receipt mirrors the first delivery line; the first receipt keeps a line of another delivery
    Receptie(3);
    LinieReceptie(1, livrari[0]);
    LinieReceptie(2, livrari[1]);
    LinieReceptie(4, Variant(-77));
    Receptie(4);
    LinieReceptie(1, livrari[0]);
    for (TDataSet *n = m->NIR; const auto &[gest, valoare] : {std::pair{3, 84.0}, std::pair{4, 12.0}})
    {
        ASSERT_TRUE(n->Locate("Gest", Variant(gest), {}));
        n->Edit();
        n->Fields(fNIR_Valoare)->SetAsFloat(valoare);
        n->Post();
    }
    m->NIR->First();
    // the delivery lines locked what they take, each its own
    EXPECT_EQ(Val("SELECT sum(cant)::int || '/' || count(*) FROM stoclock WHERE codnirstoc = 7302"), "3/2");

    ASSERT_TRUE(m->LivrTot->Locate("CodLivrTot", pozitie, {}));
    m->LivrTot->Delete();

    EXPECT_EQ(Val("SELECT count(*) FROM stoclock WHERE codnirstoc = 7302"), "0");
    TMemTable *l1 = m->Livr1->Clone();
    l1->SetFiltered(false);
    EXPECT_EQ(l1->RecordCount(), 0);
    TMemTable *s = m->NirStoc->Clone();
    s->SetFiltered(false);
    ASSERT_EQ(s->RecordCount(), 1);
    EXPECT_EQ(s->Fields(fNIRSTOC_CodLivr1)->AsInteger(), -77);
    for (const auto &[gest, valoare] : {std::pair{3, 48.0}, std::pair{4, 0.0}})
    {
        TMemTable *n = m->NIR->Clone();
        ASSERT_TRUE(n->Locate("Gest", Variant(gest), {}));
        EXPECT_DOUBLE_EQ(n->Fields(fNIR_Valoare)->AsFloat(), valoare) << gest;
    }
    T()->NetCancel();
}

// Entering the reception tab splits the receipt lines over their default units by "AutoGestNIR": 3 always, 2 only
// while the first receipt has no unit, any other value never. A receipt left empty by the split goes.
TEST_F(TransferFrmDb, TheReceptionTabSplitsOverTheDefaultUnitsByTheFirmsChoice)
{
    struct Caz
    {
        const char *autoGest;
        int64_t gest;
        const char *gestiuni;
    } cazuri[] = {{"2", 0, "5 "}, {"2", 3, "3 "}, {"3", 3, "5 "}, {"1", 0, "0 "}};
    for (const Caz &c : cazuri)
    {
        Constanta(77201, "AutoGestNIR", c.autoGest);
        Fereastra(12);
        TTransfDB *m = TransfDB;
        Linie(1, 1);
        m->Livr1->Append();
        m->Livr1->Fields(fLIVR1_TipLinie)->SetAsString("=");
        m->Livr1->Fields(fLIVR1_CodObiect)->SetAsInteger(1);
        m->Livr1->Fields(fLIVR1_Cant)->SetAsFloat(1);
        m->Livr1->Fields(fLIVR1_GestImplicita)->SetAsInteger(5);
        m->Livr1->Post();
        Receptie(c.gest);
        LinieReceptie(1, m->Livr1->Fields(fLIVR1_CodLivr1)->Value());
        m->NIR->Edit();
        m->NIR->Fields(fNIR_Valoare)->SetAsFloat(12);
        m->NIR->Post();
        ClickTab(f->tbReceptie);
        String gestiuni;
        TMemTable *n = m->NIR->Clone();
        for (n->First(); !n->Eof(); n->Next())
            gestiuni += n->Fields(fNIR_Gest)->AsString() + " ";
        EXPECT_EQ(gestiuni.toStdString(), c.gestiuni) << c.autoGest << " " << c.gest;
        f.reset();
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

// Price mode 5: each line's unit price is what its receipt lines register over its quantity; a line of quantity 0
// keeps its price and the pass goes on to the next line.
TEST_F(TransferFrmDb, PriceMode5TakesTheLinesPricesFromTheirReceipts)
{
    for (int32_t tip : {12, 13})
    {
        Fereastra(tip);
        TTransfDB *m = TransfDB;
        Receptie(3);
        const double pret[] = {3, 7};
        for (const auto &[cant, receptii] : {std::pair{0.0, 1}, std::pair{4.0, 2}})
        {
            Linie(cant, 1);
            m->Transf1->Edit();
            m->Transf1->Fields(fTRANSF1_Pret)->SetAsFloat(pret[receptii - 1]);
            m->Transf1->Post();
            for (int i = 0; i < receptii; ++i)
                LinieReceptie(2, Variant(-1), 10 + 5 * i);
        }
        T()->Fields(fTRANSF_TipModifPret)->SetAsInteger(5);
        std::vector<double> preturi;
        TMemTable *l = m->Transf1->Clone();
        for (l->First(); !l->Eof(); l->Next())
            preturi.push_back(l->Fields(fTRANSF1_Pret)->AsFloat());
        // 2 x 10 + 2 x 15 over 4
        EXPECT_EQ(preturi, (std::vector<double>{3, 12.5})) << tip;
        f.reset();
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}
// The wizard learns of a refused save from the accelerator's flag 10, also when the check aborts.
TEST_F(TransferFrmDb, ARefusedSaveIsLeftForTheWizard)
{
    Fereastra(12);
    ASSERT_TRUE(TransfDB->Accelerator);
    EXPECT_FALSE(TransfDB->Accelerator->UserFlag[10]);
    T()->Fields(fTRANSF_CarnetDoc)->SetAsInteger(7712);
    T()->Fields(fTRANSF_NrDoc)->SetAsInteger(1);
    Mesaj m;
    Mesajul(m);
    EXPECT_THROW(T()->NetPost(), EAbort);
    EXPECT_EQ(Shown(m.text).toStdString(), "Nu ai introdus linii pe document!");
    EXPECT_TRUE(TransfDB->Accelerator->UserFlag[10]);
    T()->NetCancel();
}
// A note generated from a delivery request opens with its remainders on a new delivery, once: a second activation
// does nothing, and the flag is cleared.
TEST_F(TransferFrmDb, ANoteFromADeliveryRequestOpensWithItsRemaindersDeliveredOnce)
{
    Modul(12, false);
    T()->NetAppend();
    T()->Fields(fTRANSF_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    Linie(3, 1);
    TransfDB->GeneratDinBCAR = true;
    Arata();
    TTransfDB *m = TransfDB;
    EXPECT_FALSE(m->GeneratDinBCAR);
    EXPECT_TRUE(f->Activated);
    TMemTable *livrari = m->Livr->Clone();
    EXPECT_EQ(livrari->RecordCount(), 1);
    TMemTable *p = m->LivrTot->Clone();
    p->SetFiltered(false);
    ASSERT_EQ(p->RecordCount(), 1);
    p->First();
    EXPECT_EQ(p->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt(), m->Transf1->Fields(fTRANSF1_CodTransf1)->AsLargeInt());
    EXPECT_EQ(p->Fields(fLIVRTOT_CodLivr)->AsLargeInt(), livrari->Fields(fLIVR_CodLivr)->AsLargeInt());
    EXPECT_DOUBLE_EQ(p->Fields(fLIVRTOT_Cant)->AsFloat(), 3);
    m->GeneratDinBCAR = true;
    f->QlvDBEditFormActivate();
    EXPECT_EQ(m->Livr->Clone()->RecordCount(), 1);
    T()->NetCancel();
}

// After an edit of a note that delivers from a unit not dedicated to the user, the delivery and document tabs and
// the state boxes stay disabled until the next operation; other operations and dedicated units leave them enabled.
TEST_F(TransferFrmDb, DeliveriesFromAnotherUsersUnitLockTheTabsAfterAnEdit)
{
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (1)");
    KConst->ResetGestiuniDedicate();
    struct Caz
    {
        TQlvDBNavigatorOperation op;
        int64_t gest;
        bool activ;
    } cazuri[] = {{nopEdit, 2, false}, {nopEdit, 1, true}, {nopEdit, 0, true}, {nopPost, 2, true}};
    for (const Caz &c : cazuri)
    {
        Fereastra(12);
        Linie(1, 1);
        TDataSet *l = TransfDB->LivrTot;
        for (int64_t g : {int64_t(1), c.gest})
        {
            l->Append();
            l->Fields(fLIVRTOT_Gest)->SetAsLargeInt(g);
            l->Post();
        }
        f->NavigatorAfterOperation(c.op);
        EXPECT_EQ(f->tbLivrare->Enabled(), c.activ) << c.op << " " << c.gest;
        EXPECT_EQ(f->tbDoc->Enabled(), c.activ) << c.op << " " << c.gest;
        EXPECT_EQ(f->ChkOperat->Enabled(), c.activ) << c.op << " " << c.gest;
        EXPECT_EQ(f->ChkAnulat->Enabled(), c.activ) << c.op << " " << c.gest;
        f.reset();
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
    Exec("DELETE FROM tmp_gestdedicate");
    KConst->ResetGestiuniDedicate();
}

// The diagnostic of the fixed-asset improvements chooser opens its view over the lines and says it finished.
TEST_F(TransferFrmDb, TheImprovementsChoosersDiagnosticOpensItsView)
{
    Fereastra(13);
    const bool liniste = MsgHolderQuiet;
    MsgHolderQuiet = true;
    Mesaj m;
    Mesajul(m);
    f->TestSelAviz();
    MsgHolderQuiet = liniste;
    EXPECT_EQ(Shown(m.text).toStdString(), "Finish");
    EXPECT_FALSE(Qlv_FromTestAvizeSQL);
    T()->NetCancel();
}
// The e-Transport panel is shown for a transfer note when the firm uses e-Transport, not for a price change; the
// declaration it shows is read from the header whenever the record changes.
TEST_F(TransferFrmDb, TheETransportPanelReadsTheDeclarationFromTheHeader)
{
    Constanta(77202, "UseETransport", "1");
    for (int32_t tip : {12, 13})
    {
        Fereastra(tip);
        EXPECT_EQ(f->PETransp->Visible(), tip == 12) << tip;
        T()->Fields(fTRANSF_UIT)->SetAsString("UIT77");
        T()->Fields(fTRANSF_IdIncarcare)->SetAsString("I1");
        T()->Fields(fTRANSF_IdDescarcare)->SetAsString("D1");
        T()->Fields(fTRANSF_Status)->SetAsInteger(3);
        T()->Fields(fTRANSF_TipMediu)->SetAsInteger(2);
        f->BaseDSRecordChanged();
        const TVarEDecl &d = f->vETransp;
        if (tip == 12)
        {
            EXPECT_EQ(d.UIT.toStdString(), "UIT77");
            EXPECT_EQ(d.IDINCARCARE.toStdString(), "I1");
            EXPECT_EQ(d.IDDESCARCARE.toStdString(), "D1");
            EXPECT_EQ(d.STATUS.toStdString(), "3");
            EXPECT_EQ(d.TIPMEDIU, 2);
        }
        else
        {
            EXPECT_TRUE(d.UIT.isEmpty());
        }
        f.reset();
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}
// Package mode: a transfer note's window carries the package number book over its one-row table, which takes the
// default book of packages; the book is chosen only outside an edit. A price change has none.
TEST_F(TransferFrmDb, PackageModeGivesTransferNotesTheirPackageBook)
{
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES "
         "(7742, 'C42', 'Colete', 'C42', 1, 900, 0, 2)");
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (7742, 7742, 42)");
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 7742, 1, 900)");
    Constanta(77203, "UtilizareColete", "1");
    for (int32_t tip : {12, 13})
    {
        Fereastra(tip);
        EXPECT_EQ(f->UtilizareColete, tip == 12) << tip;
        EXPECT_EQ(f->PColete->Visible(), tip == 12) << tip;
        if (tip == 12)
        {
            ASSERT_TRUE(f->ManCarnet && f->CarnetLivrariC);
            EXPECT_EQ(f->ManCarnet->RecordCount(), 1);
            EXPECT_EQ(f->ManCarnet->FieldByName("CarnetLivrC")->AsInteger(), 7742);
            EXPECT_FALSE(f->btnDocLivrC->Enabled());
            T()->NetCancel();
            EXPECT_TRUE(f->btnDocLivrC->Enabled());
        }
        else
        {
            EXPECT_FALSE(f->ManCarnet);
            T()->NetCancel();
        }
        f.reset();
        T()->Close();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}
// With the scale panel shown, an edit holds the weighings of the note's lines for the user, a cancelled edit lets
// them go idle and a cancelled new note frees them.
TEST_F(TransferFrmDb, AnEditHoldsTheWeighingsOfTheLines)
{
    Exec("INSERT INTO transf (codtransf, tipdoc, an, luna, subunitatea, operat, anulat, datadoc, nrdoc) VALUES "
         "(7703, 12, 2024, 1, 2, 0, 0, '2024-01-05', 3)");
    Exec("INSERT INTO transf1 (codtransf1, codtransf, codobiect, cant) VALUES (7713, 7703, 1, 2)");
    Exec("INSERT INTO cantar (codcantar, coddoc1, tipdoc) VALUES (7723, 7713, 12), (7724, 7999, 12)");
    Modul(12, false, "select * from <owner>.v_MISCARI_INTERNE where codtransf = 7703");
    Arata();
    ASSERT_TRUE(f->PCantar->Visible());
    T()->NetEdit();
    f->NavigatorAfterOperation(nopEdit);
    EXPECT_EQ(Val("SELECT string_agg(codcantar || ':' || activ, ' ') FROM cantarlock WHERE userid = 1"), "7723:1");
    f->NavigatorAfterOperation(nopCancel);
    EXPECT_EQ(Val("SELECT string_agg(codcantar || ':' || activ, ' ') FROM cantarlock WHERE userid = 1"), "7723:0");
    f->NavigatorAfterOperation(nopCancelAppend);
    EXPECT_EQ(Val("SELECT count(*) FROM cantarlock WHERE userid = 1"), "0");
    T()->NetCancel();
}
// A note opened from a receipt takes its remainders on a delivery and each line's price from what its receipt lines
// register; the note's value is the lines' value.
TEST_F(TransferFrmDb, ANoteFromAReceiptTakesItsPricesFromTheReceipt)
{
    Modul(12, false);
    T()->NetAppend();
    T()->Fields(fTRANSF_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    TTransfDB *m = TransfDB;
    Linie(2, 1);
    Receptie(3);
    LinieReceptie(1, Variant(-1), 10);
    LinieReceptie(1, Variant(-2), 14);
    m->FromNIR = true;
    Arata();
    EXPECT_DOUBLE_EQ(m->Transf1->Fields(fTRANSF1_Pret)->AsFloat(), 12);
    EXPECT_DOUBLE_EQ(m->Transf1->Fields(fTRANSF1_Valoare)->AsFloat(), 24);
    EXPECT_DOUBLE_EQ(T()->Fields(fTRANSF_ValDoc)->AsFloat(), 24);
    EXPECT_DOUBLE_EQ(f->DocArtObj->ValTot(), 24);
    TMemTable *p = m->LivrTot->Clone();
    p->SetFiltered(false);
    EXPECT_EQ(p->RecordCount(), 1);
    T()->NetCancel();
}
// A line deleted from the lines grid goes through the lines engine: the note's value loses the line's value.
TEST_F(TransferFrmDb, ALineDeletedFromTheGridLeavesTheNotesValue)
{
    Fereastra(12);
    TTransfDB *m = TransfDB;
    for (double v : {24.0, 6.0})
    {
        Linie(1, 1);
        m->Transf1->Edit();
        m->Transf1->Fields(fTRANSF1_Valoare)->SetAsFloat(v);
        m->Transf1->Post();
    }
    T()->Fields(fTRANSF_ValDoc)->SetAsFloat(30);
    f->DocArtObj->MasterRecordChange();
    m->Transf1->First();
    f->LArtDoc->TryDeleteSelected(nullptr);
    EXPECT_EQ(m->Transf1->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(T()->Fields(fTRANSF_ValDoc)->AsFloat(), 6);
    T()->NetCancel();
}
// The user-defined columns: a transfer note binds its header and line extensions, declares them the extensions of
// its header and lines and offers them to the run-time designer; a price-change note opened next in the same
// module has none, not even the transfer's.
TEST_F(TransferFrmDb, ATransferNoteOffersItsExtensionsToTheDesigner)
{
    for (int32_t tip : {12, 13})
    {
        Fereastra(tip);
        const bool transfer = tip == 12;
        TQlvDBTable *antet = transfer ? TransfDB->TRANSFEXT : nullptr, *linii = transfer ? TransfDB->Transf1Ext : nullptr;
        EXPECT_EQ(f->DSExtMaster->DataSet(), antet) << tip;
        EXPECT_EQ(f->DSExtDetail->DataSet(), linii) << tip;
        EXPECT_EQ(T()->TblExtensie(), antet) << tip;
        EXPECT_EQ(TransfDB->Transf1->TblExtensie(), linii) << tip;
        const std::vector<TDataSource *> lista =
            transfer ? std::vector<TDataSource *>{f->DSExtMaster, f->DSExtDetail} : std::vector<TDataSource *>{};
        EXPECT_EQ(f->DSDesignList, lista) << tip;
        if (transfer)
        {
            EXPECT_TRUE(TransfDB->TRANSFEXT->isCustomTable && TransfDB->Transf1Ext->isCustomTable);
        }
        f.reset();
        T()->NetCancel();
        T()->Close();
    }
}

// A deleted line takes its own row of user-defined columns along and leaves the other lines' rows.
TEST_F(TransferFrmDb, ADeletedLineTakesItsExtensionRowAlong)
{
    Fereastra(12);
    TTransfDB *m = TransfDB;
    std::vector<Variant> coduri;
    for (int i = 0; i < 2; ++i)
    {
        // the window gives each line of an edited note its row as the line becomes current
        Linie(1, 1);
        coduri.push_back(m->Transf1->Fields(fTRANSF1_CodTransf1)->Value());
        TryToPost(m->Transf1Ext);
    }
    ASSERT_EQ(m->Transf1Ext->RecordCount(), 2);
    m->Transf1->Locate(m->Transf1->Fields(fTRANSF1_CodTransf1)->FieldName(), coduri[1]);
    m->Transf1->Delete();
    ASSERT_EQ(m->Transf1Ext->RecordCount(), 1);
    m->Transf1Ext->First();
    EXPECT_EQ(m->Transf1Ext->Fields(1)->Value(), coduri[0]);
    T()->NetCancel();
}

// "Gestiunea care comanda": hidden in a holding; in a transfer note it offers the subunit's units unless the
// firm's receipts of transfers stay unoperated; elsewhere all units.
TEST_F(TransferFrmDb, TheOrderingUnitsLookupFollowsTheFirm)
{
    struct Caz
    {
        int32_t tip;
        const char *neoperat, *holding;
        bool vizibil, subunitate;
    } cazuri[] = {
        {12, "0", "0", true, true},
        {12, "1", "0", true, false},
        {13, "0", "0", false, false},
        {12, "0", "1", false, true},
    };
    for (const Caz &c : cazuri)
    {
        Constanta(77204, "NIRTRANSFNEOPERAT", c.neoperat);
        Constanta(77205, "HOLDING", c.holding);
        Fereastra(c.tip);
        const String caz = IntToStr(c.tip) + " neoperat " + c.neoperat + " holding " + c.holding;
        EXPECT_EQ(f->LkGestCmd->Visible(), c.vizibil) << caz.toStdString();
        EXPECT_EQ(f->LkGestCmd->LookupSource(), static_cast<TDataSource *>(c.subunitate ? f->DCGest : f->DCAllGest))
            << caz.toStdString();
        f.reset();
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

// F3 on the reception tab switches the column set of the receipt lines, once, wherever the focus is there; on
// the document tab it leaves them alone.
TEST_F(TransferFrmDb, F3OnTheReceptionTabSwitchesTheReceiptLinesColumns)
{
    Fereastra(12);
    TQlvDBGrid *g = f->LNirStoc;
    auto *sel = static_cast<TQlvDBColumn *>(g->Columns()->Add());
    sel->SetIndex(1);
    sel->SetFieldName("SEL");
    sel->SetIsSelector(true);
    g->GetColumnByFieldName("Valoare")->SetIsSecondary(true);
    g->InitForLoaded();
    g->ResetVisibleColls();
    auto secundare = [g] { return g->GetColumnByFieldName("Valoare")->Visible(); };
    ASSERT_FALSE(secundare());
    struct Caz
    {
        const char *nume;
        TQlvTabSheet *pagina;
        TWinControl *tinta;
        bool dupa;
    } cazuri[] = {
        {"document tab", f->tbDoc, f->LArtDoc, false},
        {"reception tab, focus on the receipts", f->tbReceptie, f->LNir, true},
        {"reception tab, focus on the receipt lines", f->tbReceptie, g, true},
    };
    for (const Caz &c : cazuri)
    {
        g->HideSecondaryColls();
        f->PCTransf->SetActivePage(c.pagina);
        h.ProcessMessages();
        c.tinta->SetFocus();
        h.Key(c.tinta, VK_F3);
        EXPECT_EQ(secundare(), c.dupa) << c.nume;
    }
    T()->NetCancel();
}

// A resized window keeps the number, date and book centred on the top band with the state panel right after them,
// and the three line grids fill their width.
TEST_F(TransferFrmDb, AResizedWindowCentresTheHeaderAndWidensTheGrids)
{
    Fereastra(12);
    // what the visible columns leave of the grid's width
    auto rest = [](TQlvDBGrid *g)
    {
        int w = g->Width() - g->FFixDim;
        for (int i = 0; i < g->Columns()->Count(); ++i)
            if (g->Column(i)->Visible())
                w -= g->Column(i)->Width() + g->ColLineWidth;
        return w;
    };
    const std::pair<TQlvTabSheet *, TQlvDBGrid *> grile[] = {
        {f->tbLivrare, f->LLivrTot}, {f->tbReceptie, f->LNirStoc}, {f->tbDoc, f->LArtDoc}};
    for (const auto &[pagina, g] : grile)
    {
        f->PCTransf->SetActivePage(pagina);
        h.ProcessMessages();
        f->SetWidth(f->Width() + 100);
        h.ProcessMessages();
        EXPECT_EQ(rest(g), 0) << g->Name().toStdString();
    }
    EXPECT_EQ(f->PCenter->Left(), (f->PTop->Width() - f->PCenter->Width()) / 2);
    EXPECT_EQ(f->POpBloc->Left(), f->PCenter->Left() + f->PCenter->Width());
    T()->NetCancel();
}
} // namespace

// "Adaug" drops the add menu; its "Scanner cod bare" opens the scanning window over the note's lines, told the
// lines' column of each role, its import bracket raising and lowering the window's import flag.
TEST_F(TransferFrmDb, TheAddMenusScannerScansIntoTheNotesLines)
{
    Fereastra(12);
    String meniu;
    h.ExpectPopup(
        [&](TPopupMenu &m) -> TMenuItem *
        {
            meniu = m.Name();
            return f->Scannercodbare1;
        });
    std::vector<int> sloturi;
    bool inImport = false, dupaImport = true, dinTabelaNotei = false, laArticol = false;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &s = dynamic_cast<TEScanCodBare &>(w);
            dinTabelaNotei = s.FDocTbl == TransfDB->Transf1;
            sloturi = {s.fld_TipLinie, s.fld_CodObiect, s.fld_Cant,  s.fld_DenObiect,
                       s.fld_ProcTVA,  s.fld_UmSec,     s.fld_DenUM, s.fld_CodTVA};
            laArticol = static_cast<bool>(s.AfterArtSelected);
            s.BeforeImportStart(&s);
            inImport = f->flgFromImport;
            s.AfterImportDone(&s);
            dupaImport = f->flgFromImport;
            w.SetModalResult(mrCancel);
        });
    h.Click(f->BAddSpec);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(meniu, "PopUpAdd");
    EXPECT_TRUE(dinTabelaNotei);
    EXPECT_EQ(sloturi, (std::vector<int>{3, 5, 7, 29, 33, 4, 30, 37}));
    EXPECT_TRUE(laArticol);
    EXPECT_TRUE(inImport);
    EXPECT_FALSE(dupaImport);
    T()->NetCancel();
}

TEST_F(TransferFrmDb, ParcelButtonOpensTheInternalParcelsWindowWhileTheBookHasNumbers)
{
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES "
         "(7742, 'C42', 'Colete', 'C42', 1, 900, 0, 2)");
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (7742, 7742, 42)");
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 7742, 1, 900)");
    Constanta(77203, "UtilizareColete", "1");
    Fereastra(12);
    String clasa, titlu;
    TDateTime data = 0;
    int64_t sub = 0;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            clasa = w.ClassName();
            titlu = w.Caption();
            if (auto *p = dynamic_cast<TEPacheteRecept *>(&w))
            {
                data = p->FDataDoc;
                sub = p->FSubunitatea;
            }
            w.SetModalResult(mrCancel);
        });
    h.Click(f->btnPachete);
    EXPECT_EQ(clasa, "TEPacheteRecept");
    EXPECT_EQ(titlu, "Colete interne");
    EXPECT_EQ(data, EncodeDate(2024, 1, 12));
    EXPECT_EQ(sub, 2);

    // an open package of the destination: the list is offered first, "Colet nou ..." opens the window
    Exec("INSERT INTO pachete (codpachete, codpart, tippart, sediu, nrdoc, carnetdoc, datap, operat, subunitate, "
         "tiplivrare) VALUES (7743, " + IntToStr(T()->Fields(fTRANSF_CodGestCmd)->AsLargeInt()) +
         ", 'GESTIUNE', 0, 5, 7742, DATE '2024-01-02', 0, 2, 4)");
    int randuri = 0;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &d = dynamic_cast<TQlvListDialogFrm &>(w);
            randuri = d.Dlg->Count();
            d.Grid->SetRow(0);
            d.GridDblClick(nullptr);
            if (d.ModalResult() == mrNone)
                d.SetModalResult(mrOk);
        });
    clasa.clear();
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            clasa = w.ClassName();
            w.SetModalResult(mrCancel);
        });
    h.Click(f->btnPachete);
    EXPECT_EQ(randuri, 2) << "Colet nou and the open package";
    EXPECT_EQ(clasa, "TEPacheteRecept");
    EXPECT_EQ(Val("SELECT count(*) FROM pachete1"), "0");
    Exec("DELETE FROM pachete WHERE codpachete = 7743");

    // a book without free numbers: the warning, no window
    Exec("DELETE FROM docfree WHERE codcarnet = 7742");
    Mesaj m;
    ExpectMessage(m);
    h.Click(f->btnPachete);
    EXPECT_EQ(m.text, "Carnetul de colete nu mai are numere disponibile !!");
    EXPECT_EQ(h.PendingExpectations(), 0);
}

namespace
{
// A terminal file waiting in the transfers' folder is listed in the add menu, taken into the note's lines with the
// article's codes, and marked processed once the note is saved.
TEST_F(TransferFrmDb, ATerminalFileTakenFromTheAddMenuIsMarkedProcessedOnSave)
{
    const String dir = IncludeTrailingPathDelimiter(ProgramFolder()) + "transf_bcs/";
    ForceDirectories(dir);
    TStringList fisier;
    fisier.Add("5940000000011,0,3,2.5");
    fisier.SaveToFile(dir + "TR_5.txt");
    Constanta(97901, "InterfataBCS", "1");
    Constanta(97902, "DirImpTransfBCS", dir);
    Fereastra(12);
    f->PopUpAdd->OnPopup(f->PopUpAdd);
    ASSERT_TRUE(f->ImportdelainterfataBCS1->Visible());
    TMenuItem *fis = nullptr;
    for (int i = 0; i < f->ImportdelainterfataBCS1->Count(); ++i)
        if (f->ImportdelainterfataBCS1->Items(i)->Caption() == "TR_5.txt")
            fis = f->ImportdelainterfataBCS1->Items(i);
    ASSERT_NE(fis, nullptr);
    MsgDlgUnattended = true;
    fis->OnClick(fis);
    MsgDlgUnattended = false;
    TDataSet *l = TransfDB->Transf1;
    ASSERT_EQ(l->RecordCount(), 1);
    l->First();
    EXPECT_EQ(l->Fields(fTRANSF1_CodObiect)->AsLargeInt(), 1);
    EXPECT_DOUBLE_EQ(l->Fields(fTRANSF1_Cant)->AsFloat(), 3);
    EXPECT_EQ(l->Fields(fTRANSF1_CodIntern)->AsString(), "P001") << "the line takes the article's codes";
    EXPECT_FALSE(f->flgFromImport);
    f->NavigatorAfterOperation(nopPost);
    EXPECT_TRUE(FileExists(dir + "TR_5.TX~"));
    EXPECT_FALSE(FileExists(dir + "TR_5.txt"));
}
} // namespace
