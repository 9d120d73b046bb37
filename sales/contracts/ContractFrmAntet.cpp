// The contract window's header guards and small commands: the partner and the location kept on an invoiced
// contract, the contact and fiscal-code lists refreshed, the discount grids' delete buttons, the service menus and
// the crash save and restore of a new contract.

#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "crm/NMesajeDB.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "sales/LookupConexiuni.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace antetcontract
{
// Closing and opening again makes the query run afresh, so rows added elsewhere show up. The
// connection is tried before the dataset is asked for; with no connection component, no link or no
// dataset the list is left as it is.
void Redeschide(TQlvDBDataConnection *c)
{
    if (!c || !c->EnsureConnected() || !c->DataSet())
        return;
    c->DataSet()->Close();
    c->DataSet()->Open();
}

// An edit in progress is posted before the emptiness test, so the test and the delete both work on
// a settled row. A closed or missing table, or one without rows, is left alone.
void StergeRand(TDataSet *t)
{
    if (!t || !t->Active())
        return;
    intrarifrm::Post(t);
    if (!t->IsEmpty())
        t->Delete();
}
} // namespace antetcontract

namespace ac = antetcontract;

// Each setup function allocates the shared module before reading a view from it, because the
// global pointer is used on the very next statement. The order inside every function is therefore
// module, view, edit form where there is one, then dataset.
void TFrmContract::CreeazaConexiuniAntet()
{
    lookupconexiuni::Conexiune(this, DCAllGest, "DCAllGest",
                               [this](TQlvDBDataConnection *c)
                               {
                                   TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Qlv32_MainSQLConnection);
                                   // Only the value 2 selects ViewMic. Any other value, or no
                                   // Constanta function being set, falls to ViewMicAllGest; the
                                   // function is tested first because calling an empty one would
                                   // throw.
                                   TQlvDBDataViewInfo *v =
                                       Constanta && Constanta("AllGest") == 2 ? DBGest->ViewMic : DBGest->ViewMicAllGest;
                                   v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmGest(o); });
                                   c->SetDataSet(v->GetView(0));
                               });
    lookupconexiuni::Conexiune(this, DCAnaliza, "DCAnaliza",
                               [](TQlvDBDataConnection *c)
                               {
                                   TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Qlv32_MainSQLConnection);
                                   AnalizaDB->ViewMic->SetEditClass([](TComponent *o) -> TComponent *
                                                                    { return new TFrmAnaliza(o); });
                                   c->SetDataSet(AnalizaDB->ViewMic->GetView(0));
                               });
    lookupconexiuni::Conexiune(this, DCAnalizaNod, "DCAnalizaNod",
                               [this](TQlvDBDataConnection *c)
                               {
                                   TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Qlv32_MainSQLConnection);
                                   c->SetDataSet(AnalizaDB->ViewAnalizaNod->GetView(0));
                                   if (TQlvDBDataViewProps *p = c->Props())
                                       p->AfterChoose = [this](TObject *s) { AfterNodSelectat(s); };
                               });
    lookupconexiuni::Conexiune(this, DCTipCont, "DCTipCont",
                               [this](TQlvDBDataConnection *c)
                               {
                                   TQlvDBModule::AllocModule(DBIOArt, &TDBIOArt::Make, Qlv32_MainSQLConnection);
                                   DBIOArt->ViewMic->SetEditClass([](TComponent *o) -> TComponent *
                                                                  { return new TFrmIOArt(o); });
                                   // The dataset must be set before the validator below is built,
                                   // since the validator takes it from the connection. Assigning
                                   // the pointer also drops a validator left from an earlier
                                   // setup.
                                   c->SetDataSet(DBIOArt->ViewMic->GetView(0));
                                   // the accounting types valid in the working month for the contract's kind
                                   ValidareIoArt = std::make_unique<TIoArtLuna>(c->DataSet());
                               });
    lookupconexiuni::Leaga(bAnaliza, DCAnaliza, "CODANALIZA", "DENUMIRE");
}

// Passes the chosen node on to the module together with the contract's schedule table. It does
// nothing until the module is allocated and the node view has a dataset.
void TFrmContract::AfterNodSelectat(TObject *)
{
    if (AnalizaDB && DCAnalizaNod->DataSet())
        AnalizaDB->DoAfterNodSelectat(DCAnalizaNod->DataSet(), Modul()->Contract1);
}

// Both conditions are needed: a contract whose code is still 0 does not count as invoiced,
// whatever its flag holds, so the header guards leave its partner and location free.
bool TFrmContract::ContractFacturat()
{
    return HI(hc::CodContract) > 0 && HI(hc::Facturat) == 1;
}

// The value is kept before the user picks another one. BPartComeback compares the header with it
// and restores it, so this handler has to run first.
void TFrmContract::BPartClick(TObject *)
{
    OldPart = BPart->KeyValue();
}

// The checks go from the absolute to the optional: an invoiced contract refuses the change, then
// comes the credit check, then the question about the lines, and the dependent data is reloaded
// last. With 15 remembered and 22 picked on an invoiced contract, header and control both return
// to 15.
void TFrmContract::BPartComeback(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *h = Antet();
    const int64_t part = HI(hc::Partener);
    const bool schimbat = part != OldPart;
    // The header field and the control are both set back, otherwise the screen and the record
    // would disagree. Abort leaves by an exception, so nothing after a call to this function runs.
    auto inapoi = [&]
    {
        intrarifrm::Edit(h);
        h->Fields(hc::Partener)->SetAsLargeInt(OldPart);
        BPart->SetKeyValue(OldPart);
        Abort();
    };
    // 1
    if (schimbat && ContractFacturat())
    {
        Mesaj("Document implicat in tranzactii.## Nu poti schimba partenerul", 1, false);
        inapoi();
    }
    // 2: a subscription's partner passes the customers' credit check when the firm limits overdue invoices
    if (m->TipDocument() == tipcontr::Abonament && Constanta("ZileDepasireAccept") + Constanta("NRMAXFACT") > 0 &&
        Constanta("SoldPeSediu") != 1)
    {
        // A failed test ends the handler here, before the question about the lines and before the
        // reload.
        if (!TestAsDateTime(h->FieldByName("DataDoc"), 0, "Introdu data documentului", RData) ||
            !TestAsInteger(h->FieldByName("Partener"), 0, "Introdu partenerul", BPart))
            return;
        // This check does not depend on the partner having changed: picking the same partner again
        // repeats it.
        if (m->ValidareCredit)
            m->ValidareCredit(h, true);
    }
    // 3
    const TDataSet *l = m->ContractL;
    // The question is asked only when there are lines to reload. A refusal takes the same way back
    // as the invoiced case.
    if (schimbat && l->Active() && !l->IsEmpty() &&
        !Mesaj("La schimbarea partenerului se vor reincarca detaliile articolelor deja introduse! Continuati?", 3,
               true))
        inapoi();
    // 4
    if (schimbat)
        DoAfterPartSelectat(DCPart ? DCPart->DataSet() : nullptr);
}

void TFrmContract::BSediuClick(TObject *)
{
    // Kept for BSediuComeback, which needs the value from before the choice. The locations are
    // then read again on every click.
    OldSediu = BSediu->KeyValue();
    ac::Redeschide(DsLocatii);
}

void TFrmContract::BSediuComeback(TObject *)
{
    TDataSet *h = Antet();
    if (HI(hc::CodLocatie) != OldSediu && ContractFacturat())
    {
        Mesaj("``Sediu folosit in tranzactii asociate contractului, nu poate fi schimbat!!!", 1, false);
        intrarifrm::Edit(h);
        h->Fields(hc::CodLocatie)->SetAsLargeInt(OldSediu);
        BSediu->SetKeyValue(OldSediu);
        // Leaving by exception keeps AfterLocatieChoosen from running for a location that was
        // refused.
        Abort();
    }
    // Runs for an unchanged location too, since only the refusal above depends on a difference.
    AfterLocatieChoosen();
}

void TFrmContract::BContactClick(TObject *)
{
    ac::Redeschide(DSPersC);
}

void TFrmContract::BCodFiscalClick(TObject *)
{
    ac::Redeschide(DSCodFiscal);
}

void TFrmContract::OnSaveExtensii(TObject *)
{
    if (Modul()->TipDocument() == tipcontr::Abonament && Constanta("Trace2") == 1)
        DoExportTrace2(true);
}

// ---- the condition grids' delete buttons

void TFrmContract::QlvDBButton6Click(TObject *)
{
    ac::StergeRand(Modul()->ContractC0);
}

void TFrmContract::bDelDiscZPClick(TObject *)
{
    ac::StergeRand(Modul()->ContractT);
}

void TFrmContract::bDelDiscCantClick(TObject *)
{
    ac::StergeRand(Modul()->ContractC);
}

void TFrmContract::QlvDBButton10Click(TObject *)
{
    ac::StergeRand(Modul()->ContractRAC);
}

// ---- the service menus

void TFrmContract::bAddSpecClick(TObject *Sender)
{
    DoPopUpFromButton(Sender, PopUpAdd);
}

void TFrmContract::BMaketaClick(TObject *Sender)
{
    DoPopUpFromButton(Sender, PopupLink);
}

void TFrmContract::BQuelvarClick(TObject *)
{
    // The menu is tied to BQuelvar itself and not to the sender, so it opens at that button
    // whoever calls the handler.
    DoPopUpFromButton(BQuelvar, PopupQuelvar);
}

void TFrmContract::TabeleQuelvar1Click(TObject *)
{
    // The pointer destroys the form on return, although Application is named as its owner. When
    // ArataTabele is set it takes the place of the modal display.
    std::unique_ptr<TFormViewTables> t = std::make_unique<TFormViewTables>(Application);
    t->InitTables(Modul());
    if (ArataTabele)
        ArataTabele(*t);
    else
        t->ShowModal();
}

void TFrmContract::Mesagerie1Click(TObject *)
{
    MessageFrm.MesajModal(String());
}

// ---- crash save and restore of a new contract

bool TFrmContract::ContractNou()
{
    // Both backup commands ask this first; on a contract that is not a new insert the user gets
    // the message and nothing is saved or loaded.
    if (Modul()->Contract->NetState() == dsNetInsert)
        return true;
    Informeaza("Optiune valabila numai pe documente noi");
    return false;
}

void TFrmContract::SalvareDateClick(TObject *)
{
    if (!ContractNou())
        return;
    TContractDB *m = Modul();
    // RestaurareClick builds its object with the same arguments and passes the same table name. A
    // change here has to be made there too, or the two would no longer speak of the same copy.
    TDocBackUp b(m, m->TipDocument(), HI(hc::CodContract), String(), true);
    b.SaveToBackUp(m->Contract->Name());
}

void TFrmContract::RestaurareClick(TObject *)
{
    if (!ContractNou())
        return;
    TContractDB *m = Modul();
    TDocBackUp b(m, m->TipDocument(), HI(hc::CodContract), String(), true);
    b.LoadFromBackUp(m->Contract->Name());
    // the reload drops the lines' filter: a land lease shows its harvest again, as when its header came up
    DoArendaContext();
    AfterMasterTableRecordChanged();
    // new lines continue the restored numbering
    int64_t ultima = 0;
    TMemTable c(nullptr);
    c.CloneCursor(*m->ContractL, true);
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next())
        ultima = std::max(ultima, c.Fields(lc::IndexLocal)->AsLargeInt());
    m->LastContrLIdx = int32_t(ultima);
}
