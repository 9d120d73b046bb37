// The input document window around its navigator's operations: the checks and preparations before a save, an
// edit or an add, the refresh and follow-up after them, and the commands of the same life cycle: intermediate
// save, crash backup and restore, the journal, the module's tables, the block after the reception was printed
// and the export of an input from a subunit to the logistics operator.
#include "documents/inputs/IntrariFrm.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/obligations/Scadente.h"
#include "documents/posting/cbaseInt.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "integrations/KLG.h"
#include "nomenclatures/NCarneteDB.h"
#include "retail/bcs/InterfataBCS.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"

#include <memory>

using namespace intrarifrm;

// ---- before ----

void TFrmIntrari::CheckNIR()
{
    TIntrariDB *m = Modul();
    TDataSet *n = m->NIR;
    // Looks for a reception row without a management unit. The first one found starts the default
    // distribution once for the whole document and ends the scan; if each row has its unit,
    // nothing is touched.
    if (!n->Active() || !NIR_Negru)
        return;
    // Posting first lets the clone see a unit the user has just chosen, which would otherwise
    // count as missing.
    Post(n);
    TMemTable c(nullptr);
    c.CloneCursor(*n);
    for (c.First(); !c.Eof(); c.Next())
        if (c.Fields(fNIR_Gest)->AsLargeInt() == 0)
        {
            NIR_Negru->DoRepartizareGestImplicite();
            return;
        }
}

// True as soon as one line with a CodIntr1 below 0 and type "S" names a fixed asset, is marked as
// an improvement and has an improvement account. The account check is the last condition, so it is
// called only for lines that pass the field tests.
bool TFrmIntrari::ExistaImbMifix()
{
    TDataSet *l = Modul()->Intrari1;
    if (!l->Active())
        return false;
    TMemTable c(nullptr);
    c.CloneCursor(*l);
    for (c.First(); !c.Eof(); c.Next())
        if (c.Fields(fINTRARI1_CodIntr1)->AsLargeInt() < 0 && c.Fields(fINTRARI1_TipLinie)->AsString() == "S" &&
            c.Fields(fINTRARI1_CodMifix)->AsLargeInt() >= 1 && c.Fields(fINTRARI1_EsteImbMF)->AsLargeInt() == 1 &&
            EsteImbunatatireMF(c.Fields(fINTRARI1_ContServ)->AsLargeInt()))
            return true;
    return false;
}

void TFrmIntrari::CreazaTmpCarnete()
{
    intrarifrm::CarneteModificarePretImbunatatire();
}

// Runs before the navigator acts, so an Abort here stops the operation. This is the last point
// where header values can still be corrected before a save.
void TFrmIntrari::QlvDBDefNavigatorToolbar1BeforeOperation(TComponent *, TQlvDBNavigatorOperation op)
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    const int32_t t = TipDoc();
    switch (op)
    {
    case nopAppend:
        SetTipIntrare(t);
        break;
    case nopPost:
    {
        const int64_t tf = h->Fields(fINTRARI_TipFactura)->AsLargeInt();
        // Invoice types 8 and 11 hold only if PreluateCantarBCAR confirms them; otherwise the type
        // falls back to 0 before the record is saved.
        if ((tf == 8 || tf == 11) && !PreluateCantarBCAR())
        {
            Edit(h);
            h->Fields(fINTRARI_TipFactura)->SetAsInteger(0);
        }
        // The units are completed before the save, so the distribution is stored together with the
        // document.
        CheckNIR();
        if (Constanta("MifixExtins") == 1 && ExistaImbMifix())
            CreazaTmpCarnete();
        break;
    }
    case nopEdit:
    {
        TMemTable c(nullptr);
        if (m->NirStoc->Active())
        {
            c.CloneCursor(*m->NirStoc);
            // The clone's filter is switched off so that the check covers all of the document's
            // stock rows, not just those of the reception on screen.
            c.SetFiltered(false);
            if (StocuriBlocate(&c))
            {
                MultiLangMsgDlg("In acest moment alti utilizatori fac livrari din receptiile acestui document.## Nu "
                                "poti sa-l modifici !",
                                String(), mtError, taCenter, {mbOK}, mbOK, 0);
                // Abort raises a silent exception: the user sees only the message above, the edit
                // does not start and the due dates below are not refreshed.
                Abort();
            }
        }
        if (Scadente)
            Scadente->RefreshClone();
        break;
    }
    default:
        break;
    }
    if (t == 1 && WarnIntrExt && (op == nopAppend || op == nopNext || op == nopPrev))
        CheckExtensiiIntrare();
}

// ---- after ----

void TFrmIntrari::QlvDBDefNavigatorToolbar1AfterOperation(TComponent *, TQlvDBNavigatorOperation op)
{
    // The switch holds what belongs to single operations. The blocks after it are reached by every
    // operation, so each one tests op or the document's state for itself.
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    const int32_t t = TipDoc();
    switch (op)
    {
    case nopEdit:
        // Only the current line is tested for a link to an import declaration; if it has one, the
        // document page is locked and the label tells why.
        if (t == 2 && m->Intrari1->Active() && !m->Intrari1->IsEmpty() &&
            ExistaLinkDVI(m->Intrari1->Fields(fINTRARI1_CodIntr1)->AsLargeInt()))
        {
            TbDoc->SetEnabled(false);
            LPreluatDVI->SetVisible(true);
        }
        // The weighing records used by the lines are locked for the length of the edit. The
        // matching release is further down, in the cancel branches.
        if (PCantar->Visible())
        {
            ExecStoredProc("PKG_CANTAR.LOCK_RECORDS_TMPINTRARI1");
            ExecStoredProc("PKG_BCAR.LOCK_RECORDS_TMPINTRARI1");
        }
        if (ScadentaElemFurn)
            ScadentaElemFurn->LoadTermene(true);
        break;
    case nopPost:
        AfterMasterTableRecordChanged();
        // the terminal files taken into the saved document are marked as processed
        if (BCS)
            BCS->RenameFisiereImportate();
        // The question about a repeated export stands last in the condition, so the user is asked
        // only when the document is of type 6, the interface is on and the export is requested.
        if (t == 6 && Constanta("InterfataVUZ") == 1 && h->Fields(fINTRARI_ExportVUZ)->AsLargeInt() == 1 &&
            ConfirmareExportVUZ())
            DoExportVUZ();
        break;
    case nopCancel:
    case nopAppend:
    case nopNext:
    case nopPrev:
        if (m->DocStatus)
            m->DocStatus->ReflectActualState(h->Fields(fINTRARI_Subunitate)->AsLargeInt(),
                                             h->Fields(fINTRARI_CodIntr)->AsLargeInt());
        for (TQlvDBGrid *g : {LArtDoc, LNirStoc, LLivrTot})
            g->HideSecondaryColls();
        AfterMasterTableRecordChanged();
        // Due dates are reloaded only when moving to another document; a cancel or an append
        // leaves them to the other steps.
        if ((op == nopNext || op == nopPrev) && ScadentaElemFurn)
            ScadentaElemFurn->LoadTermene(false);
        EvalueazaTransportDistribuit();
        break;
    default:
        break;
    }

    if (op == nopPost && m->AutoColetare)
        bColeteClick(this);
    // Offers to compensate a reversed document. A value of -100 with -40 still to pay qualifies;
    // with nothing left to pay, only negative obligations do. The question is left out while the
    // wizard runs, and for documents opened from the treasury.
    if (op == nopPost && TbPlata->TabVisible() && !m->DinTrezorerie)
    {
        const bool negativ = (h->Fields(fINTRARI_ValDoc)->AsFloat() < 0 && FRestPlataDoc < 0) ||
                             (ScadentaElemFurn && ScadentaElemFurn->ObligatiiNegative());
        if (negativ && !m->WizRunning() &&
            MultiLangMsgDlg("Document storno !  ## Compensezi valoarea ?", String(), mtConfirmation, taCenter,
                            {mbYes, mbNo}, mbYes, 0) == mrYes)
        {
            // The flag restricts the payment to negative obligations. It must be down again after
            // any exit, or the next ordinary payment would still be restricted.
            DoarObligatiiNegative = true;
            try
            {
                PlataCompensare();
            }
            catch (...)
            {
                DoarObligatiiNegative = false;
                throw;
            }
            DoarObligatiiNegative = false;
        }
    }
    if (PCantar->Visible())
    {
        // A cancelled edit unlocks the weighing records, while a cancelled append calls the
        // separate release procedures. A save calls neither here.
        if (op == nopCancel)
        {
            ExecStoredProc("PKG_CANTAR.UNLOCK_ALL_USER_RECORDS");
            ExecStoredProc("PKG_BCAR.UNLOCK_ALL_USER_RECORDS");
        }
        else if (op == nopCancelAppend)
        {
            ExecStoredProc("PKG_CANTAR.ELIBEREAZA_ALL_USER_RECORDS");
            ExecStoredProc("PKG_BCAR.ELIBEREAZA_ALL_USER_RECORDS");
        }
    }
    // Repeated after each operation, so that adding stays disabled in a window opened from a
    // contract whatever the navigator did to its buttons.
    if (m->FromContract && QlvDBDefNavigatorToolbar1->BtnAdd())
        QlvDBDefNavigatorToolbar1->BtnAdd()->SetEnabled(false);
    if (h->Active())
        SetSubunitDocOnServer(h->Fields(fINTRARI_Subunitate)->AsLargeInt(),
                              DCAllGest ? DCAllGest->DataSet() : nullptr);
    if (op == nopEdit || op == nopAppend)
        TVAOn = true;
    PCursNIR->SetEnabled(h->Active() && h->Fields(fINTRARI_Moneda)->AsLargeInt() > 0);
    // A new document starts on its main page, not on the payments page left open by the previous
    // one.
    if (op == nopAppend && PCIntrari->ActivePage() == TbPlata)
        PCIntrari->SetActivePage(TbDoc);
    // Done after every operation on type 9, not only after a save, unless the invoice is still
    // waiting.
    if (t == 9 && !m->FactInAsteptare())
        Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_GLOBALS.RELEASE_ALL_AVIZCANTLOCK(2); END;");
}

// ---- the logistics operator ----

bool TFrmIntrari::ConfirmareExportVUZ()
{
    // A blank export mark, spaces included, means a first export and needs no question; otherwise
    // the answer decides.
    if (Trim(Modul()->IntrTable->Fields(fINTRARI_ExportatVUZ)->AsString()).isEmpty())
        return true;
    return MultiLangMsgDlg("``Acest  aviz a mai fost exportat catre VUZ.##Il exporti din nou ?", String(),
                           mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
}

void TFrmIntrari::DoExportVUZ()
{
    // Only the value 1 selects the test environment; every other value of the constant exports to
    // production.
    std::unique_ptr<TKLG> k = TKLG::Create(Constanta("TipMediuVUZ") == 1 ? tmTest : tmProductie);
    k->CreateXMLFile(TKLGInbound, Modul()->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt(), TipDoc());
}

// ---- block after printing ----

void TFrmIntrari::CheckDocBlocat()
{
    const int32_t t = TipDoc();
    TDataSet *h = Modul()->IntrTable;
    // Blocks only types 1 to 5, only when the constant asks for it, and not a second time when the
    // header is already blocked.
    if (t < 1 || t > 5 || h->Fields(fINTRARI_Blocat)->AsLargeInt() != 0 || Constanta("NirListatIntrBlocat") != 1)
        return;
    // The block is set first. The edit button and the check box are then adjusted by hand, so the
    // window shows it without reading the document again.
    SetDocBlocat(t, h->Fields(fINTRARI_CodIntr)->AsLargeInt());
    if (QlvDBDefNavigatorToolbar1->BtnEdit())
        QlvDBDefNavigatorToolbar1->BtnEdit()->SetEnabled(false);
    ChkBlocat->SetEnabled(false);
    ChkBlocat->SetChecked(true);
}

// ---- lines ----

void TFrmIntrari::GetLastIntr1IndexLocal()
{
    // Takes the local index of the last line into the module, so that numbering follows the lines
    // present. It leaves the cursor on the last line; an empty table keeps the old index.
    TDataSet *l = Modul()->Intrari1;
    if (!l->Active() || l->IsEmpty())
        return;
    l->Last();
    Modul()->LastIntr1IndexLocal = l->Fields(fINTRARI1_IndexLocal)->AsInteger();
}

void TFrmIntrari::DsDVIDataChange(TObject *, TField *Field)
{
    // the declaration's flag leaves the VAT of the taken-over goods out of the calculation: the lines follow it
    if (Field && Field->Index() == fDVI_TipImport)
        ChangeTVA(ExclusCalculTVAAviz());
}

// ---- journal, tables, backups ----

void TFrmIntrari::BJurnalClick(TObject *)
{
    TIntrariDB *m = Modul();
    if (m->KConstBlind)
        return;
    // The engine lives only while the journal is shown and the module just borrows the pointer.
    // The guard is declared after the engine, so the pointer is cleared before the engine is
    // deleted, also on an exception.
    std::unique_ptr<TToolsIntr> motor(new TToolsIntr(0, m, nullptr, KConst));
    m->JurnTool = motor.get();
    struct Final
    {
        TIntrariDB *M;
        ~Final() { M->JurnTool = nullptr; }
    } final{m};
    motor->ShowJurnal(this, false);
}

void TFrmIntrari::ViewTablesClick(TObject *)
{
    ViewModuleTables(Modul());
}

// Saves and reopens the document by clicking the navigator's own buttons, so all checks and
// follow-ups of a normal save and edit run too.
void TFrmIntrari::Salvareintermediara1Click(TObject *)
{
    if (Qlv_Testare || !InEditare())
        return;
    QlvDBDefNavigatorToolbar1->BtnSave()->Click();
    QlvDBDefNavigatorToolbar1->BtnEdit()->Click();
}

void TFrmIntrari::SalvareDateClick(TObject *)
{
    if (!InEditare())
        return;
    TDataSet *h = Modul()->IntrTable;
    // RestaurareClick builds its backup object with the same type, code and flags and uses the
    // same table name; the two must be changed together.
    TDocBackUp b(Modul(), TipDoc(), h->Fields(fINTRARI_CodIntr)->AsLargeInt(), String(), true);
    b.SaveToBackUp("IntrTable");
}

void TFrmIntrari::RestaurareClick(TObject *)
{
    if (!InEditare())
        return;
    TDataSet *h = Modul()->IntrTable;
    {
        TDocBackUp b(Modul(), TipDoc(), h->Fields(fINTRARI_CodIntr)->AsLargeInt(), String(), true);
        b.LoadFromBackUp("IntrTable");
    }
    // The restored data did not come through the navigator, so the refresh it would have triggered
    // is called here, followed by the line index. The backup object is already destroyed by then.
    AfterMasterTableRecordChanged();
    GetLastIntr1IndexLocal();
}
