// The transfer window's add menu and its barcode scanner: the scanned lines arrive in the note's lines.
#include "documents/transfers/TransferFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/ScanareCodBare.h"
#include "documents/transfers/NTransfDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvCtrl32Tools.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include <memory>

void TFrmTransf::CreeazaMeniulAdaug()
{
    PopUpAdd = new TPopupMenu(this);
    PopUpAdd->SetName("PopUpAdd");
    Scannercodbare1 = intrarifrm::Meniu(this, PopUpAdd, "Scannercodbare1", "Scanner cod bare");
    Scannercodbare1->OnClick = [this](TObject *s) { Scannercodbare1Click(s); };
    BAddSpec->OnClick = [this](TObject *s) { DoPopUpFromButton(s, PopUpAdd); };
}

void TFrmTransf::Scannercodbare1Click(TObject *)
{
    std::unique_ptr<TEScanCodBare> s(NewForm<TEScanCodBare>(Application));
    s->FDocTbl = M()->Transf1;
    s->fld_TipLinie = fTRANSF1_TipLinie;
    s->fld_CodObiect = fTRANSF1_CodObiect;
    s->fld_Cant = fTRANSF1_Cant;
    s->fld_DenObiect = fTRANSF1_DenObiect;
    s->fld_ProcTVA = fTRANSF1_ProcTVA;
    s->fld_UmSec = fTRANSF1_UMSec;
    s->fld_DenUM = fTRANSF1_DenUM;
    s->fld_CodTVA = fTRANSF1_CodTVA;
    s->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    // the scanned lines are an import: the line reactions that an import skips are skipped
    s->BeforeImportStart = [this](TObject *) { flgFromImport = true; };
    s->AfterImportDone = [this](TObject *) { flgFromImport = false; };
    s->ShowModal();
}
