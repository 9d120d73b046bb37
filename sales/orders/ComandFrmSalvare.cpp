// The navigator's operations on an order: a supervisor's approval before a client or internal order is changed,
// retail prices turned back and the current line posted before a save; after it, the supervisor recorded, the
// automatic export and the disposition's labels, the print button, the task of launched lines, the logistics export
// confirmed, and the document subunit and stock locks of the connection reset.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/FakeCmd.h"
#include "retail/bcs/InterfataBCS.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "documents/linesources/ListComand.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "printing/MPrintDialog.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "nomenclatures/FrmPassPers.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "documents/QlvDBDocObj.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/rtl/Exceptions.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

using iesirifrm::In;
using iesirifrm::Urma;
using comandfrm::Pune;


// Hooks the order form into its navigator: one handler runs before each operation and may stop it,
// the other runs after it. State passes between the two in members: CodPersDeblocare, NewCmd and
// OldOperat are set before the operation because their values can't be recovered once the record
// is saved, and the after handler consumes them. OperatorAtentionat outlives a save and is cleared
// on edit, cancel, append, next and prev. The default AprobareSupervizor returns 0 when
// ExistaPrivilegiati reports false or the password dialog is not confirmed, and the before handler
// treats 0 as a refusal.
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
        // Cleared first so that an approval given for an earlier edit can't count for this one;
        // with no AprobareSupervizor assigned it stays 0 and the edit is refused.
        CodPersDeblocare = 0;
        if (AprobareSupervizor)
            CodPersDeblocare = AprobareSupervizor("Editare " + h->FieldByName("PrefixDoc")->AsString() +
                                                  h->FieldByName("NrDoc")->AsString());
        // Abort raises the silent exception, so the edit stops without an error message and the
        // after handler has no refused approval to record.
        if (CodPersDeblocare == 0)
            Abort();
    }
    if (op == nopPost && (t == 18 || t == 92))
    {
        if (Constanta("ImplicitPretAmanunt") == 3 && HI("PretAmanunt") == 1)
            Pune(h, "PretAmanunt", Variant(0));
        // A line still being edited lives only in its dataset buffer, so it is posted before the
        // promotion and discount steps, which would otherwise work without its latest values.
        TDataSet *l = Linii();
        if (l && (l->State() == dsEdit || l->State() == dsInsert))
            l->Post();
        PromotiiInainteDeSalvare();
        AtentionareDiscount();
    }
    if (op == nopPost && (t == 8 || t == 18) && Constanta("RepTermeneCmd") == 1)
        DoRepartizarepetermene();
    if (In(int32_t(op), {nopCancel, nopAppend, nopNext, nopPrev}))
        CheckCmdLansRezStoc();
    // Has to be decided before the save: a code below 1 marks an order not yet stored, and
    // afterwards the order has its code. NavToolAfterOperation uses the flag to force archiving.
    if (op == nopPost && t == 8 && HI("CodComanda") < 1)
        NewCmd = true;
    if (op == nopPost && t == 18 && HI("DispLivrare") == 0 && Constanta("TotalizArtCom") == 1)
        DoTotalizareArticole();
    // 1 is the neutral value that keeps TryAutoPrintDoc from printing labels. Only the post of a
    // type 18 order with DispLivrare 1 and ListAutDL on replaces it, with the OPERAT stored in
    // COMANDA before this save, or 0 for a new order. Stored 0 and Operat 1 on the form therefore
    // means that this very save makes the change.
    OldOperat = 1;
    if (op == nopPost && t == 18 && HI("DispLivrare") == 1 && Constanta("ListAutDL") == 1)
        OldOperat = HI("CodComanda") > 0
                        ? int32_t(GetValInt(HI("CodComanda"), "CODCOMANDA", "OPERAT", "COMANDA"))
                        : 0;
    if (op == nopPost && t == 18 && HI("DispLivrare") == 0 &&
        (Constanta("AutoRezCmdCliU") == 1 || Constanta("AutoRezCmdCli") == 1) && RezervaAutomat)
        RezervaAutomat();
}

// Runs the command with the lines grid hidden and shows it again on both exits; the exception is
// rethrown, so a failing command still stops the caller's save.
void TFrmComenzi::CuGrilaAscunsa(const std::function<void()> &Comanda)
{
    LArtDoc->SetVisible(false);
    try
    {
        Comanda();
    }
    catch (...)
    {
        LArtDoc->SetVisible(true);
        throw;
    }
    LArtDoc->SetVisible(true);
}

// Decides whether the discount procedures run before a save. Mode 3 applies them without asking, 1
// always asks, and 4 asks only when the partner has discount criteria. Answering no leaves
// OperatorAtentionat unset, so the next save asks again.
void TFrmComenzi::AtentionareDiscount()
{
    // WarnDiscountCmd wins only when it holds a known mode. For example, with WarnDiscountCmd 2
    // and AtentionareDiscCmd 3, the second constant is read and the discount is applied without a
    // question.
    int64_t d = Constanta("WarnDiscountCmd");
    if (d != 1 && d != 3 && d != 4)
        d = Constanta("AtentionareDiscCmd");
    if ((d != 1 && d != 3 && d != 4) || !DiscObj || OperatorAtentionat)
        return;
    bool aplica = d == 3;
    if (d == 4)
        aplica = PartAreCriteriiDisc(HI("Partener")) &&
                 MultiLangMsgDlg("``Clientul are asignate criterii de discount.\r\rAplici aceste criterii ?", String(),
                                 mtWarning, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
    else if (d == 1)
        aplica = MultiLangMsgDlg("Nu ai aplicat discount/majorare la aceasta factura  ! ## Lansez automat procedurile "
                                 "de calcul  ?",
                                 String(), mtWarning, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
    if (!aplica)
        return;
    // The destructor sets the flag even when applying the discount throws, so the procedures are
    // not run a second time on a retry of the same save.
    struct Atentionat
    {
        bool &f;
        ~Atentionat() { f = true; }
    } atentionat{OperatorAtentionat};
    if (AplicaDiscount)
        CuGrilaAscunsa(AplicaDiscount);
    else
        CuGrilaAscunsa([this] { BDiscountClick(BDiscount); });
}

void TFrmComenzi::BagaInregistrareUtilaje2C(int64_t Interventie, int64_t CodObiect, int64_t CodReteta)
{
    String sql = "SELECT codcomanda1 FROM comanda1 \r\nWHERE codcomanda = " + IntToStr(HI("CodComanda")) +
                 "\r\n      and codobiect = " + IntToStr(CodObiect);
    if (CodReteta > 0)
        sql += "\r\n      and codreteta = " + IntToStr(CodReteta);
    sql += "\r\nORDER BY codcomanda1";
    auto q = qlvtools::OpenSql(sql, Qlv32_MainSQLConnection);
    for (q->First(); !q->Eof(); q->Next())
    {
        try
        {
            // The autonomous transaction commits this update alone, leaving the connection's open
            // transaction neither committed nor rolled back; the link therefore stays even if that
            // transaction is later undone.
            Qlv32_MainSQLConnection->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\rUPDATE UTILAJE2C SET "
                                                   "CODCOMANDA1 = " +
                                                   q->Fields(0)->AsString() + " WHERE CODUTILAJE2C = " +
                                                   IntToStr(Interventie) + ";\rCOMMIT;\rEND;");
        }
        catch (const Exception &e)
        {
            // one line's link failing leaves the intervention on the one before
            Urma("Utilaje2c " + IntToStr(Interventie) + ": " + e.Message());
        }
    }
}

// Shows the print button, then hides it for an order with Operat 1 whose type uses approvals while
// Facturabil is still 0, unless PrintNeaprobat allows it. Other document types leave the button as
// it was.
void TFrmComenzi::CheckPrint()
{
    const int32_t t = TipDoc();
    if (!In(t, {8, 18, 44}) || !BPrint)
        return;
    BPrint->SetVisible(true);
    const bool aprobari = (t == 8 && AprobariCmdFurn) || (t == 18 && AprobariCmdCl) || (t == 44 && AprobariCmdSub);
    if (HI("Operat") == 1 && aprobari && HI("Facturabil") == 0 && Constanta("PrintNeaprobat") != 1)
        BPrint->SetVisible(false);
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
        // Recorded here rather than at approval time, because the order's fields can be written
        // only once the dataset is in edit mode.
        if ((t == 18 || t == 53) && Constanta("ModiCMDCliSuperV") == 1)
            Pune(h, "CODSUPERVISOR", Variant(CodPersDeblocare));
        if (t == 18 && m->DispozitieLivrare())
            ConfigDL();
        OperatorAtentionat = false;
    }
    else if (op == nopPost)
    {
        // ForceArhiva is raised only around this call. Both flags are cleared on the failure path
        // too, otherwise the next save of an existing order would be taken for a new one.
        if (t == 8 && NewCmd && Constanta("ForceArhivaCmdF") == 1 && m->DocStatus())
        {
            m->ForceArhiva = true;
            try
            {
                m->DocStatus()->BArhivaClick(BArhiva);
            }
            catch (...)
            {
                m->ForceArhiva = false;
                NewCmd = false;
                throw;
            }
        }
        m->ForceArhiva = false;
        NewCmd = false;
        for (TBCS *b : {BCS_Comandat, BCS_Cert, BCS_Estimat, BCS_XLS_Comandat, BCS_XLS_Cert, BCS_XLS_Estimat})
            if (b)
                b->RenameFisiereImportate();
        if (EFakeCmd)
        {
            m->ValoareInitiala = m->GetValoareComanda();
            GetCreditClient();
            ProformaPreiaComanda(true);
        }
        // Stand-in: assets, equipment module: the current intervention (Utilaje2c) linked through
        // BagaInregistrareUtilaje2C on a repair order
        if (t == 18)
            TryAutoPrintDoc();
        CheckPrint();
        CheckTask();
    }
    else if (In(int32_t(op), {nopCancel, nopAppend, nopNext, nopPrev}))
    {
        if (m->DocStatus())
            m->DocStatus()->ReflectActualState(HI("Subunitatea"), HI("CodComanda"));
        LArtDoc->HideSecondaryColls();
        AfterMasterTableRecordChanged();
        OperatorAtentionat = false;
        if (op == nopAppend && t == 18 && h->State() == dsInsert && CerePartFirst)
        {
            Urma("NavAfterOperation");
            // the partner search opens once the navigator's operation returned, as on the first showing
            if (PosteazaClick)
                PosteazaClick(BPart);
            Urma("Bpart.Click");
        }
    }
    // Taken as the starting value of the order for the edit that begins now; a save with EFakeCmd
    // refreshes it as well, so later comparisons start from what was saved.
    if (op == nopAppend || op == nopEdit)
        m->ValoareInitiala = m->GetValoareComanda();
    // A type 44 order whose source subunit equals g_SubunitateDoc puts the connection on
    // g_Subunitate(); any other order uses its own Subunitatea. This and the lock release run
    // after every operation that reaches this handler, not only after saves.
    const int64_t doc = t == 44 && HI("SubunitSursa") == g_SubunitateDoc ? g_Subunitate() : HI("Subunitatea");
    SetSubunitDocOnServer(doc);
    ReleaseAllStocLock();
    SetAccesNivelAprobare();
    // The confirmation stands last in the condition, so the operator is asked only for a saved
    // order that is really due for export.
    if (op == nopPost && In(t, {8, 18, 44}) && Constanta("InterfataVUZ") == 1 && HI("ExportVUZ") == 1 &&
        ConfirmareExportVUZ())
        DoExportVUZ();
}

// Lets a first export through without a question: a missing or empty ExportatVUZ counts as never
// exported.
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
    // Read before Listeaza, which marks the order as listed through SetDocListat and could change
    // the value tested below.
    const int64_t listat = HI("Listat");
    Listeaza(int32_t(Constanta("AutoExportCMD")));
    // Only the lowest bit of Listat counts: 2 still allows the labels, while 1 or 3 blocks them.
    if ((listat & 1) == 0 && OldOperat == 0 && HI("Operat") == 1 && Constanta("ListAutDL") == 1 && ListeazaEticheteDL)
        ListeazaEticheteDL();
}

// Exports the order's default print to a file and delivers it by mode: up to 1 does nothing, 2
// opens the file, 4 and 5 mail it, and any other value, such as 3, only reports the path.
void TFrmComenzi::Listeaza(int32_t AutoExportCMD)
{
    if (AutoExportCMD <= 1)
        return;
    String fisier;
    // Captures fisier by reference, so each call uses the path known at that moment, with every
    // backslash doubled for the message text.
    auto cale = [&] { return StringReplace(fisier, "\\", "\\\\", {rfReplaceAll}); };
    if (!VerListaImplicitaPePartener(HI("Partener"), 189, BPrint, true))
    {
        comandfrm::Eroare("Nu gasesc configurare implicita pentru aceasta lista#" + cale());
        return;
    }
    // Starts as true, so an ExportaLista that leaves it untouched is judged only by the returned
    // path and by whether the file exists.
    bool structura = true;
    fisier = ExportaLista ? ExportaLista(structura) : ExportaListaProforma(structura);
    if (!structura || fisier.isEmpty() || !FileExists(fisier))
    {
        comandfrm::Eroare("Eroare la export#" + cale());
        return;
    }
    // The order is marked as listed as soon as the file exists, before it is opened or mailed, so
    // a failed delivery does not take the mark back.
    SetDocListat(TipDoc(), HI("CodComanda"), "LISTAT", 1);
    if (AutoExportCMD == 2)
    {
        if (DeschideFisier)
            DeschideFisier(fisier);
        else
            ExecuteCommand(this, String(), fisier, nullptr, String(), 1);
    }
    else if (AutoExportCMD == 4 || AutoExportCMD == 5)
    {
        TrimiteExportMail(fisier);
        // Stand-in: CRM and attachments (SMSMes): for 5 the SMS form of the print is not built
    }
    else
        comandfrm::Informare(StringReplace("Export realizat in fisierul ## %s", "%s", cale(), {}));
}

String TFrmComenzi::ExportaListaProforma(bool &Structura)
{
    TDataSet *h = Antet();
    // Restores the previous cursor from its destructor, which covers the early return and
    // exceptions as well.
    struct Asteptare
    {
        TCursor vechi = Screen->Cursor();
        Asteptare() { Screen->SetCursor(crHourGlass); }
        ~Asteptare() { Screen->SetCursor(vechi); }
    } asteptare;
    TListProforma lista(HI("CodComanda"), Linii(), BPrint, 189);
    Structura = lista.Lista && lista.MakeStructure();
    if (!Structura)
        return String();
    TextMailLista(lista.Lista, SubiectExport, MesajExport);
    TMPrintDialog d(nullptr);
    d.SetLista(lista.Lista);
    // Dots become underscores, so the date's separators can't be taken for a file extension:
    // prefix C, series A, number 12 and date 05.03.2024 give CA12_05_03_2024.
    const String nume = StringReplace(h->FieldByName("PrefixDoc")->AsString() + h->FieldByName("SeriaDoc")->AsString() +
                                          h->FieldByName("NrDoc")->AsString() + "_" +
                                          DateToStr(h->FieldByName("DataDoc")->AsDateTime()),
                                      ".", "_", {rfReplaceAll});
    const String f = d.ExportLista(nume);
    // Detaches the list before the locals are destroyed; d goes first, being declared after lista,
    // and by then holds no list.
    d.SetLista(nullptr);
    // The dialog's "?" result becomes an empty string, which Listeaza reports as a failed export.
    return f == "?" ? String() : f;
}

// Offers a task for a saved order with Operat 1, built from a text mask; an empty mask constant
// turns the feature off for that document type.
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
    // Walks a clone so that the current line in the form's own dataset does not move.
    TMemTable *c = Modul()->Comand1->Clone();
    for (c->First(); !c->Eof(); c->Next())
        if (t == 53 || (c->FindField("CuLansare") && c->FieldByName("CuLansare")->AsInteger() == 1))
        {
            linii += "[ " + c->FieldByName("CodComanda1")->AsString() + " ]+";
            lansate = true;
        }
    // A type 18 order with no launched line ends here without a question, while type 53 goes on
    // even with an empty line list.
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
