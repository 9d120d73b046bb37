// The transfer window over the sandbox through the headless driver: what each kind shows (with pictures), the
// delivery tab refused without a date, what cancelling and operating do to the order links, the document date
// carried into receipts and deliveries by kind, the integer kept at 0 or 1, and the revaluation note kept from edits.
#include "documents/transfers/TransferFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/transfers/NTransfDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"

#include <QImage>

#include <functional>
#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;
using doctests::Shown;

class TransferFrmDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        SetMachete();
        Holder();
        oldSub = g_SubunitateDoc;
        g_SubunitateDoc = 2;
        a->VS.g_Subunitate = 2;
        Exec("SELECT pkg_globals_setsubunitate(2)");
        InstallQlvMultiLangDlgHooks();
        for (int m : {12, 13, 40, 41})
        {
            const String c = IntToStr(7700 + m);
            Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
                 "VALUES (" + c + ", 'T" + IntToStr(m) + "', 'Carnet " + IntToStr(m) + "', 'T" + IntToStr(m) +
                 "', 1, 900, 0, 2)");
            Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (" + c + ", " + c + ", " +
                 IntToStr(m) + ")");
            Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), " + c +
                 ", 1, 900)");
        }
    }
    void TearDown() override
    {
        f.reset();
        while (TransfDB)
        {
            if (TransfDB->TransfTable->Active())
                TransfDB->TransfTable->Close();
            TQlvDBModule::ReleaseModule(TransfDB);
        }
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    int64_t oldSub = 0;
    std::unique_ptr<TFrmTransf> f;
    static TQlvDBMasterTable *T() { return TransfDB->TransfTable; }

    void Modul(int32_t Tip, bool Ajustare, const String &Sql = String())
    {
        TQlvDBModule::AllocModule(TransfDB, &TTransfDB::Make, a);
        TransfDB->AjustValStoc = Ajustare;
        TQlvDBDataViewInfo *v = TransfDB->V_TRANSF_EDIT_ONE_RECORD;
        if (!Sql.isEmpty())
            v->SQL()->SetText(Sql);
        TDataSet *lista = v->GetView(Tip);
        if (lista->Active())
            lista->Close();
        lista->Open();
        T()->Open();
        T()->SkipCancelMess = true;
    }
    // A new note of the kind in its window, dated in the working month.
    TFrmTransf *Fereastra(int32_t Tip, bool Ajustare = false)
    {
        Modul(Tip, Ajustare);
        T()->NetAppend();
        T()->Fields(fTRANSF_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
        Arata();
        return f.get();
    }
    void Arata()
    {
        f = std::make_unique<TFrmTransf>(nullptr);
        f->Show();
        h.ProcessMessages();
    }
    void Linie(double Cant, double Paritate)
    {
        TDataSet *l = TransfDB->Transf1;
        l->Append();
        l->Fields(fTRANSF1_CodObiect)->SetAsInteger(1);
        l->Fields(fTRANSF1_Cant)->SetAsFloat(Cant);
        l->Fields(fTRANSF1_Paritate)->SetAsFloat(Paritate);
        l->Post();
    }
    void ClickTab(TTabSheet *t)
    {
        const TRect r = f->PCTransf->TabRect(t->TabIndex());
        h.Click(f->PCTransf, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        h.ProcessMessages();
    }
    void Mesajul(Mesaj &m)
    {
        h.ExpectModal(
            [&m, this](TCustomForm &form)
            {
                auto &d = dynamic_cast<TMessageForm &>(form);
                m.text = d.MsgLAbel->Caption();
                h.Click(d.BtnOk);
            });
    }
};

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
} // namespace
