// The sales window's command frame over the sandbox: blocking a printed document by kind and constant, editing a
// document not yet operated by working month, the lines grid's menu captions by line kind, the destination
// subunit check, the shared form information per kind, the caption among documents open side by side and the
// intermediate save outside edit mode.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"

#include "platform/db/MemTable.h"
#include "platform/vcl/Menus.h"

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

class IesiriComenziDb : public iesiritests::IesiriDb
{
protected:
    void SetUp() override
    {
        IesiriDb::SetUp();
        Holder();
        Carnet(1915, "MS", {15, 16, 21, 22, 23, 24});
        InstallQlvMultiLangDlgHooks();
        oldAsk = QlvDBTablesHooks().AskForData;
        QlvDBTablesHooks().AskForData = [](TObject *, const String &) {};
    }
    void TearDown() override
    {
        Inchide();
        QlvDBTablesHooks().AskForData = oldAsk;
        IesiriDb::TearDown();
    }
    void Seteaza(const String &Simbol, const String &Valoare)
    {
        const String sel = "SELECT l.codconstluna FROM constluna l JOIN const1 c ON c.codconst1 = l.codconst1 "
                           "WHERE upper(c.simbol) = upper('" + Simbol + "')";
        if (Val("SELECT count(*) FROM (" + sel + ") x") == "0")
            Constant(++codConst, Simbol, Valoare);
        else
            Exec("UPDATE constval SET valoare = '" + Valoare + "' WHERE codconstluna IN (" + sel + ")");
        KConst->ResetOne(Simbol);
    }
    TFrmIesiri *Fereastra(int32_t Tip, const std::function<void(TIesiriDB *)> &Inainte = {})
    {
        Inchide();
        Modul(Tip);
        T()->SkipCancelMess = true;
        T()->NetAppend();
        T()->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 15));
        if (Inainte)
            Inainte(IesiriDB);
        f = std::make_unique<TFrmIesiri>(nullptr);
        f->Show();
        h.ProcessMessages();
        return f.get();
    }
    void Inchide()
    {
        f.reset();
        while (IesiriDB)
        {
            if (T()->Active())
            {
                T()->NetCancel();
                T()->Close();
            }
            TQlvDBModule::ReleaseModule(IesiriDB);
        }
    }
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    void Rand(const char *TipLinie, int64_t Gest)
    {
        L()->Append();
        L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
        L()->Fields(fIESIRI1_Tiplinie)->SetAsString(TipLinie);
        L()->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        L()->Fields(fIESIRI1_Gestact)->SetAsLargeInt(Gest);
        L()->Fields(fIESIRI1_Denobiect)->SetAsString("Articol");
        L()->Post();
    }
    static std::unique_ptr<TMemTable> Subunitate(int64_t Cod)
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("CodSubunit", ftFloat, 0);
        t->CreateDataSet();
        t->Open();
        t->Append();
        t->Fields(0)->SetAsFloat(double(Cod));
        t->Post();
        return t;
    }

    std::unique_ptr<TFrmIesiri> f;
    std::function<void(TObject *, const String &)> oldAsk;
    int codConst = 94800;
};

TEST_F(IesiriComenziDb, PrintedDocumentIsBlockedByConstantAndKind)
{
    struct Caz
    {
        const char *constanta;
        int32_t tip;
        bool blocat;
    };
    const Caz cazuri[] = {
        {"1", 19, true}, {"1", 20, true},  {"1", 26, true},  {"2", 19, false}, {"2", 20, false}, {"2", 26, false},
        {"3", 19, true}, {"3", 20, false}, {"3", 26, true},  {"4", 19, false}, {"4", 20, true},  {"4", 26, false},
        {"1", 14, false}, {"1", 21, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.constanta) + " / " + std::to_string(c.tip));
        Seteaza("IesListatBlocat", c.constanta);
        Fereastra(c.tip);
        f->Nav->BtnEdit()->SetEnabled(true);
        f->ChkBlocat->SetChecked(false);
        f->CheckDocBlocat();
        EXPECT_EQ(f->ChkBlocat->Checked(), c.blocat);
        EXPECT_EQ(f->Nav->BtnEdit()->Enabled(), !c.blocat);
    }
}

TEST_F(IesiriComenziDb, NotOperatedDocumentIsEditableOnlyInTheCurrentMonth)
{
    ASSERT_NE(g_AnLuna, nullptr);
    const TAnLuna lucru = g_AnLuna->Lucru();
    const bool skip = g_AnLuna->SkipPropagarePeServer, mute = g_AnLuna->Mute;
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->Mute = true;
    struct Caz
    {
        const char *nume;
        int32_t tip;
        int operat, anulat, luniInUrma;
        bool canEdit, editabil;
    };
    const Caz cazuri[] = {
        {"current month", 19, 0, 0, 0, true, true},
        {"operated", 19, 1, 0, 0, true, false},
        {"cancelled", 19, 0, 1, 0, true, false},
        {"past working month", 19, 0, 0, 1, true, false},
        {"constant off", 19, 0, 0, 0, false, false},
        {"delivery note", 20, 0, 0, 0, true, true},
        {"receipt kind", 21, 0, 0, 0, true, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        TAnLuna l = g_AnLuna->Curent();
        l.Luna -= c.luniInUrma;
        if (l.Luna < 1)
        {
            l.Luna += 12;
            --l.An;
        }
        g_AnLuna->SetLucru(l);
        T()->Fields(fIESIRI_Operat)->SetAsInteger(c.operat);
        T()->Fields(fIESIRI_Anulat)->SetAsInteger(c.anulat);
        f->CanEditNeOperate = c.canEdit;
        f->Nav->BtnEdit()->SetEnabled(false);
        f->CheckCanEditNeoperate();
        EXPECT_EQ(f->Nav->BtnEdit()->Enabled(), c.editabil);
        g_AnLuna->SetLucru(lucru);
    }
    g_AnLuna->SkipPropagarePeServer = skip;
    g_AnLuna->Mute = mute;
}

TEST_F(IesiriComenziDb, LinesMenuDescribesServiceLinesOnly)
{
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (94801, 'Depozit central') ON CONFLICT DO NOTHING");
    Fereastra(19);
    Rand("=", 94801);
    f->PopupGrila->OnPopup(f->PopupGrila);
    EXPECT_EQ(f->xGestiune->Caption(), "Gestiune: -");
    EXPECT_EQ(f->xCont->Caption(), "Cont: -");
    EXPECT_EQ(f->xArt->Caption(), "Articol asociat: -");
    Rand("S", 94801);
    f->PopupGrila->OnPopup(f->PopupGrila);
    EXPECT_EQ(f->xGestiune->Caption(), "Gestiune: Depozit central");
    EXPECT_EQ(Copy(f->xCont->Caption(), 1, 5), "Cont:");
    EXPECT_EQ(f->xArt->Caption(), "Articol asociat: ..?..");
    EXPECT_EQ(f->LArtDoc->PopupMenu(), f->PopupGrila);
    EXPECT_EQ(f->LLivrTot->PopupMenu(), f->PopUpLivr);
}

TEST_F(IesiriComenziDb, OutputToSubunitsRefusesTheIssuingSubunit)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        int64_t subunitate;
        const char *same;
        bool poate;
    };
    const Caz cazuri[] = {
        {"own subunit", 23, 1793, "0", false},
        {"another subunit", 23, 1794, "0", true},
        {"same subunit allowed", 23, 1793, "1", true},
        {"invoice", 19, 1793, "0", true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("SameSubunit", c.same);
        Fereastra(c.tip, [](TIesiriDB *) { T()->Fields(fIESIRI_Subunitatea)->SetAsLargeInt(1793); });
        auto s = Subunitate(c.subunitate);
        Mesaj m;
        if (!c.poate)
            ExpectMessage(m);
        bool poate = !c.poate;
        f->SubunitValid(s.get(), poate);
        EXPECT_EQ(poate, c.poate);
        if (!c.poate)
        {
            EXPECT_EQ(Shown(m.text), Shown("``Nu poti selecta subunitatea pe care lucrezi"));
        }
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}

TEST_F(IesiriComenziDb, CommonInformationFollowsTheKind)
{
    auto antet = [](TIesiriDB *)
    {
        T()->Fields(fIESIRI_Partener)->SetAsLargeInt(7001);
        T()->Fields(fIESIRI_Codlocatie)->SetAsLargeInt(7002);
        T()->Fields(fIESIRI_Codsubunit)->SetAsLargeInt(1794);
        T()->Fields(fIESIRI_Codgestprod)->SetAsLargeInt(5);
        T()->Fields(fIESIRI_Subunitatea)->SetAsLargeInt(1793);
    };
    struct Caz
    {
        int32_t tip;
        int64_t part, agenda, subunit, gest;
    };
    const Caz cazuri[] = {{19, 7001, 7002, -1, -1}, {26, 7001, 7002, -1, -1}, {23, -1, -1, 1794, -1},
                          {24, -1, -1, -1, 5},       {14, -1, -1, -1, -1}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.tip);
        Fereastra(c.tip, antet);
        Qlv_Part = Qlv_AGENDA = Qlv_Subunit = Qlv_Gest = -1;
        f->SetCommonInfo();
        if (c.part >= 0)
        {
            EXPECT_EQ(Qlv_Part, c.part);
        }
        EXPECT_EQ(Qlv_AGENDA, c.agenda < 0 ? Qlv_AGENDA : c.agenda);
        EXPECT_EQ(Qlv_Subunit, c.subunit < 0 ? Qlv_Subunit : c.subunit);
        EXPECT_EQ(Qlv_Gest, c.gest < 0 ? Qlv_Gest : c.gest);
        EXPECT_EQ(Qlv_TipDoc, c.tip);
        EXPECT_EQ(Qlv_ObiecteTbl, "Iesiri1");
        EXPECT_EQ(Qlv_ObiecteFDoc, "CodObiect");
        EXPECT_EQ(Qlv_CodObiecteTbl, "CODIES");
        EXPECT_EQ(Qlv_SubunitateDoc, 1793);
    }
}

TEST_F(IesiriComenziDb, CaptionAmongOpenDocumentsAndIntermediateSave)
{
    Fereastra(19, [](TIesiriDB *) { T()->Fields(fIESIRI_Seriadoc)->SetAsString("FF"); });
    // not registered: nothing to caption, nothing fails
    f->MultiFormCaption();
    TMultiFormsItem item(nullptr);
    item.Caption = "vechi";
    f->SetMultiFormItem(&item);
    T()->Fields(fIESIRI_Nrdoc)->SetAsInteger(12);
    f->MultiFormCaption();
    EXPECT_EQ(Copy(item.Caption, 1, 5), "FF12#");
    f->SetMultiFormItem(nullptr);

    // browsing: the intermediate save leaves the document as it is
    T()->NetCancel();
    ASSERT_EQ(T()->State(), dsBrowse);
    const bool test = Qlv_Testare;
    Qlv_Testare = false;
    f->Salvareintermediara1Click(nullptr);
    Qlv_Testare = test;
    EXPECT_EQ(T()->State(), dsBrowse);
}

TEST_F(IesiriComenziDb, KindsWithoutPayment)
{
    for (int32_t t : {14, 15, 16, 19, 20, 21, 22, 23, 24, 26})
    {
        SCOPED_TRACE(t);
        Fereastra(t);
        EXPECT_EQ(f->DocumentFaraPlataIncasare(), t == 14 || t == 15 || t == 20 || t == 23 || t == 24);
    }
}
} // namespace
