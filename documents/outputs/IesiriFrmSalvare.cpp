// The sales window around its navigator: the checks and automatic steps before a document is appended, edited and
// saved, the follow-up after every operation, the blocked document's read-only state and the crash-save of a new
// document. A client order closed by the save is closed in the save's transaction: a refused or failed save
// leaves it open.
#include "documents/outputs/IesiriFrm.h"
#include "retail/bcs/InterfataBCS.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/obligations/Scadente.h"
#include "documents/outputs/IesiriCols.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NProiectSecDB.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"

#include <memory>

using namespace iesirifrm;
using intrarifrm::Post;
using qlvtools::OpenSql;

namespace
{
// Only an explicit Yes counts; any other way of leaving the dialog is taken as No.
bool Intreaba(const String &Text)
{
    return MultiLangMsgDlg(Text, String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
}
} // namespace

TNavIesiri::TNavIesiri(TComponent *AOwner) : TQlvDBDefNavigatorToolbar(AOwner) {}

// Wraps the inherited operation so that an exception on the way, Abort included, also gives back
// the order closed for the save. The exception is then passed on, and the caller still learns that
// the operation did not happen.
void TNavIesiri::DoOperation(TQlvDBNavigatorOperation op)
{
    try
    {
        TQlvDBDefNavigatorToolbar::DoOperation(op);
    }
    catch (...)
    {
        // the order closed for this save goes back with the refused or failed save
        if (auto *f = dynamic_cast<TFrmIesiri *>(Owner()))
            f->RenuntaInchidereComanda();
        throw;
    }
    // the Edit button follows the operated and cancelled flags of the document reached
    if (auto *f = dynamic_cast<TFrmIesiri *>(Owner()))
        f->CheckCanEditNeoperate();
}

// FInchidereInCurs marks a transaction opened by NavBeforeOperation and not yet settled. It is
// cleared before the rollback, so a repeated call does nothing.
void TFrmIesiri::RenuntaInchidereComanda()
{
    if (!FInchidereInCurs)
        return;
    FInchidereInCurs = false;
    // The flag alone is not enough: the failed save may have ended the transaction already, and
    // then there is nothing to roll back.
    if (Qlv32_MainSQLConnection && Qlv32_MainSQLConnection->InTransaction())
        Qlv32_MainSQLConnection->Rollback();
}

// True when no line of type "=" or "S" contradicts a return: each needs a quantity of at most 0
// and a source line code. Lines of -2 and -1 with source codes pass, but a single -1 without one
// makes the result false. A document with no such lines counts as a return too.
bool TFrmIesiri::FacturaRetur()
{
    bool articole = false, retur = true;
    PeClona(Linii(), String(),
            [&](TDataSet *l)
            {
                const String tl = l->Fields(fIESIRI1_Tiplinie)->AsString();
                if (tl != "=" && tl != "S")
                    return;
                articole = true;
                if (l->Fields(fIESIRI1_Cant)->AsFloat() > 0 || l->Fields(fIESIRI1_Codliniedocimp)->AsLargeInt() == 0)
                    retur = false;
            });
    return !articole || retur;
}

// Gives the code of the order to close, or 0 when there is none, the question is refused or
// nothing is picked. AlegeComandaDeInchis, when set, answers in place of the dialog.
int64_t TFrmIesiri::CodInchidereCmdCli()
{
    if (AlegeComandaDeInchis)
        return AlegeComandaDeInchis();
    DCCmdCliPtInchidereConnect(this);
    // The partner and document date are set before the view is closed and reopened, so the list is
    // read for this document and not for the one asked about earlier.
    ProiectSecDB->SetIntVar(6, Antet()->Fields(fIESIRI_Partener)->AsLargeInt());
    ProiectSecDB->SetDateVar(48, Antet()->Fields(fIESIRI_Datadoc)->AsDateTime());
    TDataSet *v = DCCmdCliPtInchidere->DataSet();
    if (!v)
        return 0;
    v->Close();
    v->Open();
    if (v->IsEmpty())
        return 0;
    // the question holds a lookup of the partner's open orders; the order chosen there is closed
    TMemTable alegere(nullptr);
    alegere.FieldDefs().Add("CodComanda", ftInteger, 0);
    alegere.CreateDataSet();
    alegere.Open();
    alegere.Append();
    // The lookup needs a field to write into, so a one-row memory table stands behind it. The
    // starting 0 is also what remains when the user confirms without choosing.
    alegere.FieldByName("CodComanda")->SetAsInteger(0);
    alegere.Post();
    TDataSource sursa(nullptr);
    sursa.SetDataSet(&alegere);
    auto *panou = new TPanel(nullptr);
    panou->SetBevelOuter(bvNone);
    panou->SetCaption(String());
    panou->SetBounds(0, 0, 316, 46);
    auto *comanda = new TQlvDBLookup(panou);
    comanda->SetName("BComandaDeInchis");
    comanda->SetParent(panou);
    comanda->SetCaption("Comanda");
    comanda->SetBounds(8, 8, 300, 30);
    comanda->SetTextToRightWidth(200);
    comanda->SetDataSource(&sursa);
    comanda->SetDataField("CodComanda");
    comanda->SetLookupSource(DCCmdCliPtInchidere);
    comanda->SetLookupField("CodComanda");
    comanda->SetLookupDisplay("NrDoc");
    // Declared after the memory table and the data source, so the dialog is destroyed before them.
    std::unique_ptr<TQlvMessageForm> dlg(GetMsgDlg("Inchid comanda ?", panou, 0));
    if (dlg->ShowModal() != mrOk)
        return 0;
    // Posts a choice still pending in the memory table, so that the next line reads the order
    // actually picked.
    alegere.CheckBrowseMode();
    const int64_t cod = alegere.FieldByName("CodComanda")->AsLargeInt();
    return cod > 0 ? cod : 0;
}

// Runs the checks and automatic steps that must precede the operation; an Abort here refuses it.
// The steps for saving are ordered: pending rows are posted, prices, gifts and discounts settled,
// and only then is an order closed, since later work on the lines could change what is saved.
void TFrmIesiri::NavBeforeOperation(TComponent *, TQlvDBNavigatorOperation op)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *l = m->Iesiri1;
    const int32_t t = TipDoc();
    // A closing left over from an earlier attempt is undone before anything else, so that it
    // cannot be committed along with a different operation.
    RenuntaInchidereComanda();
    // With a filter on, the loops below would skip the hidden lines.
    if (l->Filtered())
        l->SetFiltered(false);
    switch (op)
    {
    case nopAppend:
        Urma("Nav: BeforeAppend");
        SetTipIesire(t);
        m->DataInitiala = 0;
        break;
    case nopPost:
    {
        Urma("Nav: BeforePost");
        // Values still being typed in the grids are posted first, because the checks read the
        // tables. Tables that are absent or closed are passed over.
        for (TDataSet *d : {m->Iesiri1, m->Livr, m->LivrTot, m->Livr1})
            if (d && d->Active())
                Post(d);
        if (!m->FromEmulare && In(t, {19, 20, 26}))
        {
            // Worked out once, before the automatic steps: returns are spared both the price
            // analysis and the discount question.
            const bool retur = FacturaRetur();
            const int64_t part = h->Fields(fIESIRI_Partener)->AsLargeInt();
            auto an = OpenSql("SELECT COALESCE(TIPANALIZAPRET, 0) FROM <OWNER>.NPART WHERE CODPART = " + IntToStr(part));
            // SolvePret takes no argument, so the loop moves the real line table instead of a
            // clone.
            if (!an->IsEmpty() && an->Fields(0)->AsLargeInt() == 1 && !retur)
                for (l->First(); !l->Eof(); l->Next())
                {
                    // On type 20, a line for which the package function gives a positive result
                    // keeps its price.
                    if (t == 20 && qlvtools::AsInt0(qlvtools::CallFunc(
                                       "PKG_IESIRI.LINIEAVIZSTINSA", {l->Fields(fIESIRI1_Codies1)->AsLargeInt()})) > 0)
                        continue;
                    SolvePret();
                }
            const int64_t cadou = Constanta("CadouAutomatFact");
            // 1 asks before starting the gift analysis, 3 starts it unasked, and other values
            // switch it off.
            if (!OperatorAtentionatCadou && (cadou == 1 || cadou == 3))
            {
                // The flag is set on leaving the block, even if the click throws, so a second
                // attempt at the same save does not ask again. NavAfterOperation clears it for the
                // next document or edit.
                struct Marcat
                {
                    bool &F;
                    ~Marcat() { F = true; }
                } marcat{OperatorAtentionatCadou};
                if ((cadou == 3 || Intreaba("``Lansez analiza articole cadou ?")) && BCadou)
                    BCadou->Click();
            }
            const int64_t w = Constanta("WarnDiscountIes");
            // WarnDiscountIes decides when it is 1 or 3; otherwise AtentionareDiscount does. With
            // 0 and 3 the result is 3, and the calculation starts without a question.
            const int64_t avert = w == 1 || w == 3 ? w : Constanta("AtentionareDiscount");
            if ((avert == 1 || avert == 3) && In(t, {19, 26}) && DiscObj && !OperatorAtentionat && !retur &&
                !m->FromColete)
            {
                if (avert == 3 || Intreaba("Nu ai aplicat discount/majorare la aceasta factura  ! ## Lansez automat "
                                           "procedurile de calcul  ?"))
                    DoCalculAutomatDiscount();
                // Set after a No as well, so the question comes once. An exception in the
                // calculation skips this line and the next save asks again.
                OperatorAtentionat = true;
            }
            if (PPuncte->Visible())
                CalculPuncte();
            const int64_t tf = h->Fields(fIESIRI_Tipfactura)->AsLargeInt();
            // Invoice types 8 and 11 stand only if at least one line has Preluat above 0;
            // otherwise the type falls back to 0.
            if (tf == 8 || tf == 11)
            {
                bool cantarite = false;
                PeClona(l, String(), [&](TDataSet *d) { cantarite = cantarite || Nr(d, "Preluat") > 0; });
                if (!cantarite)
                {
                    intrarifrm::Edit(h);
                    h->Fields(fIESIRI_Tipfactura)->SetAsLargeInt(0);
                }
            }
        }
        // Outside the block above, so documents with FromEmulare set pass through here too.
        if (t == 20 && h->Fields(fIESIRI_Custodie)->AsLargeInt() == 1)
        {
            bool cuTVA = false;
            PeClona(l, "TVA <> 0", [&](TDataSet *) { cuTVA = true; });
            if (cuTVA)
                ChangeTVA(true, false);
        }
        // Only a document not yet saved, with a code below 1, offers to close an order; saving an
        // edited one does not ask.
        if (t == 19 && Constanta("InchideCmdCli") == 1 && h->Fields(fIESIRI_Codies)->AsLargeInt() < 1)
        {
            const int64_t cmd = CodInchidereCmdCli();
            if (cmd > 0)
            {
                TQlvSQLConnection *c = Qlv32_MainSQLConnection;
                // Tells the handler below whether this code opened the transaction, so that one
                // opened elsewhere is not rolled back when StartTransaction itself fails.
                bool pornit = false;
                try
                {
                    // closed before the checks (the order credit limit reads the open orders), kept only when
                    // the save happens
                    c->StartTransaction();
                    pornit = true;
                    qlvtools::CallProc("PKG_COMANDA.InchideComanda", {cmd});
                    // Set only once the procedure has succeeded. From here the transaction stays
                    // open across the save, to be committed by NavAfterOperation or rolled back by
                    // RenuntaInchidereComanda.
                    FInchidereInCurs = true;
                }
                catch (const Exception &e)
                {
                    if (pornit && c->InTransaction())
                        c->Rollback();
                    // A failed closing does not stop the save: the user is told to close the order
                    // by hand and the document goes on.
                    Urma("InchideComanda: " + e.Message());
                    MultiLangMsgDlg("Comanda nu a putut fi inchisa !#Va trebui inchisa manual !", String(), mtWarning,
                                    taCenter, {mbOK}, mbOK, 0);
                }
            }
        }
        if (In(t, {19, 26}) && m->IesDisc && m->IesDisc->Active())
        {
            // Shows the grid again on any exit, since it is hidden while
            // CompleteazaIesDisc_OFFINVOICE works.
            struct Arata
            {
                TControl *G;
                ~Arata() { G->SetVisible(true); }
            } arata{LArtDoc};
            LArtDoc->SetVisible(false);
            CompleteazaIesDisc_OFFINVOICE(h, l, m->IesDisc);
        }
        break;
    }
    case nopEdit:
    {
        Urma("Nav: BeforeEdit");
        if (In(t, {19, 26}))
        {
            // An empty status or "?" lets the edit through unasked. With any other status the user
            // must confirm, or the edit is aborted.
            const String st = iesirifrm::Text(h, "EF_Status");
            if (!st.isEmpty() && st != "?" &&
                MultiLangMsgDlg("A fost generat XML pentru eFactura.#E necesar ca dupa salvare sa refaci XML!##Sigur "
                                "modifici?",
                                "ATENTIE!", mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
                Abort();
        }
        // A type 24 document cannot be edited once a row of Dezasamblari is closed or partly used.
        // Use is the difference between Valoare and Rest rounded to 2 decimals: 100 against 99.996
        // rounds to 0 and passes, 100 against 99.99 gives 0.01 and refuses.
        if (t == 24 && m->Dezasamblari && m->Dezasamblari->Active())
        {
            bool folosita = false;
            PeClona(m->Dezasamblari, String(),
                    [&](TDataSet *d)
                    {
                        folosita = folosita || Intreg(d, "Inchisa") == 1 ||
                                   QlvRound(Nr(d, "Valoare") - Nr(d, "Rest"), 2) != 0;
                    });
            if (folosita)
            {
                Eroare("Dezagregare utilizata. Nu poti modifica.");
                Abort();
            }
        }
        // Keeps the date the document had before the edit; an append resets it to 0.
        m->DataInitiala = h->Fields(fIESIRI_Datadoc)->AsDateTime();
        break;
    }
    default:
        break;
    }
}

// Settles what NavBeforeOperation started and brings the window in line with the record reached.
// The steps belonging to one operation are in the switch; those after it, such as the release of
// stock locks, run whatever the operation was, unless a step before them throws.
void TFrmIesiri::NavAfterOperation(TComponent *, TQlvDBNavigatorOperation op)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    const int32_t t = TipDoc();
    TipListatINI = -1;
    switch (op)
    {
    case nopEdit:
        BlocajeCantar(op);
        if (ScadentaElemClient)
            ScadentaElemClient->LoadTermene(true);
        OperatorAtentionat = OperatorAtentionatCadou = false;
        AfterMasterTableRecordChanged();
        if (h->Fields(fIESIRI_Blocat)->AsLargeInt() == 1)
        {
            // Counts the packages, both operated and blocked, that contain this document. The
            // result only informs the user and does not stop the edit.
            auto q = OpenSql(" SELECT Count(*) \r from <OWNER>.pachete1 pk1 \r      inner join <OWNER>.pachete pk on "
                             "pk.codpachete = pk1.codpachete \r where pk.operat = 1 and pk.blocat = 1 and pk1.coddoc = " +
                             IntToStr(h->Fields(fIESIRI_Codies)->AsLargeInt()) + "\r" + "   and pk1.tipdoc = " +
                             IntToStr(h->Fields(fIESIRI_Tipdoc)->AsLargeInt()));
            if (!q->IsEmpty() && q->Fields(0)->AsLargeInt() > 0)
                Info("Documentul face parte dintr-un colet operat !``");
        }
        CheckOperareBlocata();
        break;
    case nopPost:
        // The save has succeeded, so the closed order is committed together with it. This comes
        // before the follow-up steps, and with the flag cleared a failure in one of them can no
        // longer undo the closing.
        if (FInchidereInCurs)
        {
            FInchidereInCurs = false;
            if (Qlv32_MainSQLConnection->InTransaction())
                Qlv32_MainSQLConnection->Commit();
        }
        Urma(" Start op.AfterMasterTableRecordChanged;");
        // what the save left to keep in custody or to move through an intermediate account
        if (m->ExistaCustodii)
            PastrareArtCustodieClick(nullptr);
        if (m->ExistaIntermed)
            TransferContIntermedClick(nullptr);
        if (m->ExistaIntermedProd && In(t, {14, 16, 19, 20, 23}))
            ProdContIntermedClick(nullptr);
        AfterMasterTableRecordChanged();
        if (Constanta("IESPRELATAS") == 1 && m->DocStatus)
            m->DocStatus->ReflectActualState(h->Fields(fIESIRI_Subunitatea)->AsLargeInt(),
                                             h->Fields(fIESIRI_Codies)->AsLargeInt());
        // Printing waits until the window has been refreshed with the saved record, and applies
        // only to operated documents.
        if (h->Fields(fIESIRI_Operat)->AsLargeInt() == 1)
            TryAutoPrintDoc();
        break;
    case nopCancel:
    case nopAppend:
    case nopNext:
    case nopPrev:
        Urma("NavAfterOperation nopAppend");
        SetPretPromoFaraCmd();
        AfterMasterTableRecordChanged();
        if ((op == nopNext || op == nopPrev) && ScadentaElemClient)
            ScadentaElemClient->LoadTermene(false);
        // The next save may ask about gifts and discounts again.
        OperatorAtentionat = OperatorAtentionatCadou = false;
        if (op == nopAppend)
        {
            // A new document does not start on the payment page left open by the previous one.
            if (PCIesiri->ActivePage() == TbPlata)
                PCIesiri->SetActivePage(TbDoc);
            if (In(t, {19, 20}) && m->IesTable->NetState() == dsNetInsert && CerePartFirst)
                BPart->Click();
        }
        break;
    default:
        break;
    }
    // Offered after saving a document with a negative value and a negative rest to pay. Passing
    // BPlataCompens as the sender makes the shared payment handler act as if that button had been
    // pressed.
    if (op == nopPost && TbPlata->TabVisible() && h->Fields(fIESIRI_Valdoc)->AsFloat() < 0 && FRestPlataDoc < 0 &&
        !m->DinTrezorerie && !m->WizRunning)
        if (Intreaba("Document storno !  ## Compensezi valoarea ?"))
            BPlataCasaClick(BPlataCompens);
    BlocheazaNavigareDinSurse();
    Urma(" Start op.ReleaseAllStocLock;");
    ReleaseAllStocLock();
    // the exchange files imported into the document: processed once it is saved, forgotten for a new one
    for (TBCS *b : {BCS, BCSIesSubXLS})
    {
        if (!b)
            continue;
        // An edit forgets the imported files just as an append does; the other operations leave
        // the list alone.
        if (op == nopPost)
            b->RenameFisiereImportate();
        else if (op == nopAppend || op == nopEdit)
            b->EmptyListaFisiereImportate();
    }
    if (op == nopCancel || op == nopCancelAppend)
        BlocajeCantar(op);
    CToateArt->SetEnabled(h->State() == dsBrowse);
    // Edit has made this check in the switch. On an append it enables again the panels that a
    // blocked document shown before may have left disabled.
    if (op == nopAppend)
        CheckOperareBlocata();
    // Type 26 also releases the quantity locks held in the database, after a cancel as well as
    // after a save.
    if (t == 26)
        Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_GLOBALS.RELEASE_ALL_AVIZCANTLOCK(20); END;");
}

void TFrmIesiri::CheckOperareBlocata()
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    const bool insert = m->IesTable->NetState() == dsNetInsert;
    // A new document is never blocked, nor is any document for a master user. For the rest, Blocat
    // equal to 1 or a finalised inventory as source is enough.
    OperareBlocata = !insert && !g_IsMaster && (h->Fields(fIESIRI_Blocat)->AsLargeInt() == 1 || m->DinInventarFinalizat());
    for (TControl *c : {static_cast<TControl *>(PTop), static_cast<TControl *>(PTopDoc1),
                        static_cast<TControl *>(PDiverse), static_cast<TControl *>(PMonetar)})
        if (c)
            c->SetEnabled(!OperareBlocata);
    LLivrTot->SetReadOnly(OperareBlocata);
    // the deliveries are changed only on a document being written that is not blocked
    const bool livrari = !OperareBlocata && (h->State() == dsEdit || h->State() == dsInsert);
    LLivr->SetEnabled(livrari);
    // The buttons are found by component name and a missing one is skipped silently, so a renamed
    // button would drop out of this rule without an error.
    for (const char *n : {"bAddLIVR", "BDelLivr", "bAddLivrTot", "bDelLivrTot", "BPrelAut"})
        if (auto *c = dynamic_cast<TControl *>(FindComponent(n)))
            c->SetEnabled(livrari);
    // Independent of the document's blocked state: client receipts follow only the right to work
    // in a blocked month.
    PIncasariClienti->SetEnabled(AmAccesLaLunaBlocata);
}

// Returns 0 for a closed or empty table. Otherwise the cursor is left on the last line, so a
// caller that needs another position has to move it back.
int64_t TFrmIesiri::GetLastIes1IndexLocal()
{
    TDataSet *l = Linii();
    if (!l->Active() || l->IsEmpty())
        return 0;
    l->Last();
    return l->Fields(fIESIRI1_Indexlocal)->AsLargeInt();
}

void TFrmIesiri::CopieAvarie(bool Salvare)
{
    TIesiriDB *m = Modul();
    // NetState is tested because State would also accept an existing document opened for editing.
    if (m->IesTable->NetState() != dsNetInsert)
    {
        Info("Optiune valabila numai pe documente noi");
        return;
    }
    TDocBackUp b(m, TipDoc(), m->IesTable->Fields(fIESIRI_Codies)->AsLargeInt(), String(), true);
    if (Salvare)
    {
        b.SaveToBackUp(m->IesTable->Name());
        return;
    }
    b.LoadFromBackUp(m->IesTable->Name());
    AfterMasterTableRecordChanged();
    // The restored lines bring their own local indexes, so the counter is set from the last of
    // them and numbering goes on from there.
    m->LastIes1IndexLocal = GetLastIes1IndexLocal();
}

void TFrmIesiri::SalvareDateClick(TObject *)
{
    CopieAvarie(true);
}

void TFrmIesiri::RestaurareClick(TObject *)
{
    CopieAvarie(false);
}

// A document opened from an order, contract, report, advance invoicing or emulation must stay the
// only one in the window, so adding and moving to a neighbour are disabled. NavAfterOperation
// calls this after each operation that reaches its end.
void TFrmIesiri::BlocheazaNavigareDinSurse()
{
    TIesiriDB *m = Modul();
    if (!(m->FromComanda || m->FromContract || m->FromRaportare || m->FromFacturareAvans || m->FromEmulare) ||
        !Nav->BtnAdd())
        return;
    for (TControl *b : {static_cast<TControl *>(Nav->BtnAdd()), static_cast<TControl *>(Nav->BtnPrev()),
                        static_cast<TControl *>(Nav->BtnNext())})
        if (b)
            b->SetEnabled(false);
}
