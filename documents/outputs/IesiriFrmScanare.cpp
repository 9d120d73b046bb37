// The sales window's barcode scanner ("Scaner cod bare"), the completion of a scanned line, and the parcels of the
// document to deliver ("Colete").
#include "documents/outputs/IesiriFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/CPacheteRecept.h"
#include "documents/linesources/ScanareCodBare.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include <memory>

namespace
{
// Adds the scanner command and the parcels button to the sales window and serves both. The
// scanning window is given the positions of the line fields and the handlers it calls back. While
// it takes lines over, flgFromImport stays raised from the start of the import to its end, and an
// imported line then gets a price and a discount where these are due. The parcels button opens its
// own window with the date, subunit and code of the current header.
int32_t Pozitia(TDataSet *t, const char *Camp)
{
    TField *f = t ? t->FindField(Camp) : nullptr;
    return f ? f->Index() : -1;
}
} // namespace

void TFrmIesiri::CreeazaScanareSiColete()
{
    Selectiearticoledincoduridebare1 =
        intrarifrm::Meniu(this, PopUpAdd, "Selectiearticoledincoduridebare1", "Scaner cod bare");
    Selectiearticoledincoduridebare1->OnClick = [this](TObject *s) { Selectiearticoledincoduridebare1Click(s); };
    btnPachete = intrarifrm::Buton(this, PColete, "btnPachete", "Colete", 2, 1, 70);
    btnPachete->OnClick = [this](TObject *s) { btnPacheteClick(s); };
}

// Every scanner of the window: the lines arrive through the scanning window's take-over, each scanned line
// completed by the window.
void TFrmIesiri::LeagaScanarea(TEScanCodBare &s)
{
    TDataSet *l = Linii();
    s.FDocTbl = Modul()->Iesiri1;
    s.fld_TipLinie = fIESIRI1_Tiplinie;
    s.fld_CodObiect = fIESIRI1_Codobiect;
    s.fld_Cant = fIESIRI1_Cant;
    s.fld_DenObiect = fIESIRI1_Denobiect;
    s.fld_CodTVA = fIESIRI1_Codtva;
    // Rotunjire is looked up by name; a line table without it gives -1 in place of a position.
    s.fld_Roto = Pozitia(l, "Rotunjire");
    s.fld_ProcTVA = fIESIRI1_Proctva;
    s.fld_UmSec = fIESIRI1_Umsec;
    s.fld_DenUM = fIESIRI1_Denum;
    s.AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    s.BeforeImportStart = [this](TObject *) { flgFromImport = true; };
    s.AfterImportDone = [this](TObject *) { flgFromImport = false; };
    s.AfterLinieImportata = [this](TDataSet *d) { AfterLinieScanataImportata(d); };
}

void TFrmIesiri::Selectiearticoledincoduridebare1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    std::unique_ptr<TEScanCodBare> s(NewForm<TEScanCodBare>(Application));
    LeagaScanarea(*s);
    s->ShowModal();
    // The scanning window is destroyed before the lines are looked at; for kind 24 the transaction
    // kind then stays open to change only while the document has no lines.
    s.reset();
    if (TipDoc() == 24 && cbTipTranzactie)
        cbTipTranzactie->SetEnabled(Linii()->IsEmpty());
}

void TFrmIesiri::AfterLinieScanataImportata(TDataSet *)
{
    TDataSet *l = Linii();
    if (!l || l->IsEmpty())
        return;
    // Only a line that came without a price is priced here, so a price already on it stays.
    if (l->Fields(fIESIRI1_Pu)->AsFloat() == 0)
        SolvePret(LArtDoc);
    TField *promotie = l->FindField("Promotie");
    // DiscountPart goes only on documents of kinds 19 and 20, and a line marked in Promotie does
    // not get it.
    if (!iesirifrm::In(TipDoc(), {19, 20}) || DiscountPart == 0 || (promotie && promotie->AsInteger() != 0))
        return;
    // left in edit: the take-over posts the line
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    // With ColDiscPart equal to 2 the discount is written to Procdisc; with another value the same
    // number goes to Addim.
    l->Fields(ColDiscPart == 2 ? fIESIRI1_Procdisc : fIESIRI1_Addim)->SetAsFloat(DiscountPart);
}

void TFrmIesiri::btnPacheteClick(TObject *)
{
    if (!UtilizareColete)
        return;
    TDataSet *h = Antet();
    std::unique_ptr<TEPacheteRecept> f(new TEPacheteRecept(h->Fields(fIESIRI_Datadoc)->AsDateTime(),
                                                           h->Fields(fIESIRI_Subunitatea)->AsLargeInt()));
    f->ColetDeLivrat = true;
    f->CodIes = h->Fields(fIESIRI_Codies)->AsLargeInt();
    f->ShowModal();
}
