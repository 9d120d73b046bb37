// The navigator's operations on an order: a supervisor's approval before a client or internal order is changed,
// retail prices turned back and the current line posted before a save; after it, the supervisor recorded, the
// automatic export and the disposition's labels, the print button, the task of launched lines, the logistics export
// confirmed, and the document subunit and stock locks of the connection reset.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "nomenclatures/FrmPassPers.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

using iesirifrm::In;
using comandfrm::Pune;


void TFrmComenzi::LeagaNavigator()
{
    Nav->BeforeOperation = [this](TComponent *o, TQlvDBNavigatorOperation op) { NavToolBeforeOperation(o, op); };
    Nav->AfterOperation = [this](TComponent *o, TQlvDBNavigatorOperation op) { NavToolAfterOperation(o, op); };
    AprobareSupervizor = [](const String &Actiune)
    {
        TFrmPassPers f(nullptr);
        if (!f.ExistaPrivilegiati("COMANDA", "DOC", String(), String(), Actiune, true))
            return int64_t(0);
        return f.ShowModal() == mrOk ? f.CodPers : int64_t(0);
    };
}

void TFrmComenzi::NavToolBeforeOperation(TComponent *, TQlvDBNavigatorOperation op)
{
    TDataSet *h = Antet();
    const int32_t t = TipDoc();
    if (op == nopAppend)
        SetTipComanda(t);
    if (op == nopEdit && (t == 18 || t == 53) && Constanta("ModiCMDCliSuperV") == 1)
    {
        CodPersDeblocare = 0;
        if (AprobareSupervizor)
            CodPersDeblocare = AprobareSupervizor("Editare " + h->FieldByName("PrefixDoc")->AsString() +
                                                  h->FieldByName("NrDoc")->AsString());
        if (CodPersDeblocare == 0)
            Abort();
    }
    if (op == nopPost && (t == 18 || t == 92))
    {
        if (Constanta("ImplicitPretAmanunt") == 3 && HI("PretAmanunt") == 1)
            Pune(h, "PretAmanunt", Variant(0));
        TDataSet *l = Linii();
        if (l && (l->State() == dsEdit || l->State() == dsInsert))
            l->Post();
        PromotiiInainteDeSalvare();
    }
    if (op == nopPost && (t == 8 || t == 18) && Constanta("RepTermeneCmd") == 1)
        DoRepartizarepetermene();
    if (op == nopPost && t == 8 && HI("CodComanda") < 1)
        NewCmd = true;
    OldOperat = 1;
    if (op == nopPost && t == 18 && HI("DispLivrare") == 1 && Constanta("ListAutDL") == 1)
        OldOperat = HI("CodComanda") > 0
                        ? int32_t(GetValInt(HI("CodComanda"), "CODCOMANDA", "OPERAT", "COMANDA"))
                        : 0;
}

void TFrmComenzi::NavToolAfterOperation(TComponent *, TQlvDBNavigatorOperation op)
{
    TComandDB *m = Modul();
    TDataSet *h = Antet();
    const int32_t t = TipDoc();
    if (PC)
        PC->SetEnabled(true);
    if (op == nopEdit)
    {
        if ((t == 18 || t == 53) && Constanta("ModiCMDCliSuperV") == 1)
            Pune(h, "CODSUPERVISOR", Variant(CodPersDeblocare));
        OperatorAtentionat = false;
    }
    else if (op == nopPost)
    {
        NewCmd = false;
        if (t == 18)
            TryAutoPrintDoc();
        CheckTask();
    }
    else if (In(int32_t(op), {nopCancel, nopAppend, nopNext, nopPrev}))
    {
        AfterMasterTableRecordChanged();
        OperatorAtentionat = false;
    }
    if (op == nopAppend || op == nopEdit)
        m->ValoareInitiala = m->GetValoareComanda();
    const int64_t doc = t == 44 && HI("SubunitSursa") == g_SubunitateDoc ? g_Subunitate() : HI("Subunitatea");
    SetSubunitDocOnServer(doc);
    ReleaseAllStocLock();
    SetAccesNivelAprobare();
    if (op == nopPost && In(t, {8, 18, 44}) && Constanta("InterfataVUZ") == 1 && HI("ExportVUZ") == 1 &&
        ConfirmareExportVUZ() && DoExportVUZ)
        DoExportVUZ();
}

bool TFrmComenzi::ConfirmareExportVUZ()
{
    TField *f = H("ExportatVUZ");
    if (!f || f->AsString().isEmpty())
        return true;
    return MultiLangMsgDlg("``Aceasta comanda a mai fost exportata catre VUZ.\r\rO exporti din nou ?", String(),
                           mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
}

void TFrmComenzi::TryAutoPrintDoc()
{
    const int64_t listat = HI("Listat");
    Listeaza(int32_t(Constanta("AutoExportCMD")));
    if ((listat & 1) == 0 && OldOperat == 0 && HI("Operat") == 1 && Constanta("ListAutDL") == 1 && ListeazaEticheteDL)
        ListeazaEticheteDL();
}

void TFrmComenzi::Listeaza(int32_t AutoExportCMD)
{
    if (AutoExportCMD <= 1)
        return;
    String fisier;
    if (!VerListaImplicitaPePartener(HI("Partener"), 189, BPrint, true))
    {
        MultiLangMsgDlg("Nu gasesc configurare implicita pentru aceasta lista#" + fisier, String(), mtError, taCenter,
                        {mbOK}, mbOK, 0);
        return;
    }
    // Stand-in: lists, pro-forma confirmation list: the export file of list 189 and its opening or mailing
}

void TFrmComenzi::CheckTask()
{
    const int32_t t = TipDoc();
    if (HI("Operat") != 1 || (t != 18 && t != 53))
        return;
    String masca = ConstantaText(t == 18 ? "MascaTaskCC" : "MascaTaskCI");
    if (Trim(masca).isEmpty())
        return;
    String linii;
    bool lansate = false;
    TMemTable *c = Modul()->Comand1->Clone();
    for (c->First(); !c->Eof(); c->Next())
        if (t == 53 || (c->FindField("CuLansare") && c->FieldByName("CuLansare")->AsInteger() == 1))
        {
            linii += "[ " + c->FieldByName("CodComanda1")->AsString() + " ]+";
            lansate = true;
        }
    if (t == 18 && !lansate)
        return;
    if (MultiLangMsgDlg("Task?", String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    TDataSet *h = Antet();
    masca = StringReplace(masca, "<&_NrDoc>",
                          h->FieldByName("PrefixDoc")->AsString() + h->FieldByName("SeriaDoc")->AsString() +
                              h->FieldByName("NrDoc")->AsString(),
                          {rfReplaceAll, rfIgnoreCase});
    masca = StringReplace(masca, "<&_DataDoc>", DateToStr(h->FieldByName("DataDoc")->AsDateTime()),
                          {rfReplaceAll, rfIgnoreCase});
    masca = StringReplace(masca, "<&_CodComanda1>", linii, {rfReplaceAll, rfIgnoreCase});
    if (TrimiteTask)
        TrimiteTask(masca);
}
