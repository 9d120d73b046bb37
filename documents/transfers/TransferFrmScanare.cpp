// The transfer window's add menu and its barcode scanner: the scanned lines arrive in the note's lines.
#include "documents/transfers/TransferFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/ScanareCodBare.h"
#include "documents/transfers/NTransfDB.h"
#include "retail/bcs/InterfataBCS.h"
#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvCtrl32Tools.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include <memory>
#include <vector>

void TFrmTransf::CreeazaMeniulAdaug()
{
    // Must run before CreeazaBCS, which reads the visibility of the menu items made here. The
    // window owns the menu and frees it.
    PopUpAdd = new TPopupMenu(this);
    PopUpAdd->SetName("PopUpAdd");
    Scannercodbare1 = intrarifrm::Meniu(this, PopUpAdd, "Scannercodbare1", "Scanner cod bare");
    Scannercodbare1->OnClick = [this](TObject *s) { Scannercodbare1Click(s); };
    ImportdelainterfataBCS1 =
        intrarifrm::Meniu(this, PopUpAdd, "ImportdelainterfataBCS1", "Import de la interfata BCS");
    ImportdinformatXLS1 = intrarifrm::Meniu(this, PopUpAdd, "ImportdinformatXLS1", "Import din format XLS");
    // Runs at each opening, so the import items can be brought up to date just before they are
    // seen.
    PopUpAdd->OnPopup = [this](TObject *s) { PopUpAddPopup(s); };
    BAddSpec->OnClick = [this](TObject *s) { DoPopUpFromButton(s, PopUpAdd); };
}

void TFrmTransf::CreeazaBCS()
{
    TTransfDB *m = M();
    const int32_t tip = m->TipDocument();
    // Both importers write into the same note lines and differ in the kind of source they read.
    BCS = new TBCS(tip, TImportBCS, m->Transf1, tBCSText);
    BCS_XLS = new TBCS(tip, TImportBCS, m->Transf1, tBCSXLSTransf);
    // An item can only be hidden here: one that is already invisible stays so even if its
    // interface is active.
    if (ImportdelainterfataBCS1->Visible())
        ImportdelainterfataBCS1->SetVisible(BCS->InterfataActivata);
    if (ImportdinformatXLS1->Visible())
        ImportdinformatXLS1->SetVisible(BCS_XLS->InterfataActivata);
    // The contexts come after both objects exist, since the handlers of each may read the line
    // held by the other.
    InitBCSContext();
    InitBCSXLSContext();
}

namespace
{
void LeagaLiniiBCS(TBCS *b)
{
    // The importer addresses columns by index, so each must be tied to its field in Transf1 before
    // an import starts.
    b->fld_TipLinie = fTRANSF1_TipLinie;
    b->fld_CodObiect = fTRANSF1_CodObiect;
    b->fld_Cant = fTRANSF1_Cant;
    b->fld_Pret = fTRANSF1_Pret;
    b->fld_Paritate = fTRANSF1_Paritate;
    b->fld_DenObiect = fTRANSF1_DenObiect;
    b->fld_CodTVA = fTRANSF1_CodTVA;
    b->fld_ProcTVA = fTRANSF1_ProcTVA;
    b->fld_UmSec = fTRANSF1_UMSec;
    b->fld_DenUM = fTRANSF1_DenUM;
}

std::vector<String> Date(TBCS *b)
{
    // Copies the texts of the imported line into a list of its own; a null object gives an empty
    // list.
    std::vector<String> r;
    for (int i = 0; b && i < b->DateLinie->Count(); ++i)
        r.push_back(b->DateLinie->Strings(i));
    return r;
}
} // namespace

void TFrmTransf::InitBCSContext()
{
    LeagaLiniiBCS(BCS);
    BCS->FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    // The flag brackets the whole import and is cleared only by the done event, so the two
    // handlers must stay paired.
    BCS->FBeforeImportStart = [this](TObject *) { flgFromImport = true; };
    BCS->FAfterImportDone = [this](TObject *) { flgFromImport = false; };
    // the spreadsheet's object when it holds the line, else the text one
    BCS->FAfterLinieImportata = [this](TDataSet *)
    { AfterLinieBCSImportata(Date(BCS_XLS && BCS_XLS->DateLinie->Count() ? BCS_XLS : BCS)); };
}

void TFrmTransf::InitBCSXLSContext()
{
    LeagaLiniiBCS(BCS_XLS);
    // Only the spreadsheet import carries a maximal price; the text one leaves this index unset.
    BCS_XLS->fld_PretMaximal = fTRANSF1_PUMaximal;
    BCS_XLS->FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    BCS_XLS->FBeforeImportStart = [this](TObject *) { flgFromImport = true; };
    BCS_XLS->FAfterImportDone = [this](TObject *) { flgFromImport = false; };
    // BCS_XLS needs no null test, as its own event is running; the text object's handler does test
    // it.
    BCS_XLS->FAfterLinieImportata = [this](TDataSet *)
    { AfterLinieBCSImportata(Date(BCS_XLS->DateLinie->Count() ? BCS_XLS : BCS)); };
}

void TFrmTransf::PopUpAddPopup(TObject *)
{
    // Each importer is paired with its menu item, and only an activated one is asked to look for
    // files.
    for (auto [b, item] : {std::pair{BCS, ImportdelainterfataBCS1}, std::pair{BCS_XLS, ImportdinformatXLS1}})
        if (b && item && b->InterfataActivata)
            b->CheckFilesToImport(item);
}

void TFrmTransf::Scannercodbare1Click(TObject *)
{
    // The form is freed on leaving, after the modal loop, so its handlers do not outlive this
    // call.
    std::unique_ptr<TEScanCodBare> s(NewForm<TEScanCodBare>(Application));
    s->FDocTbl = M()->Transf1;
    // The scanner is given no price or parity column, unlike the importers above.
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
    // Blocks until the form closes, so all columns and handlers must be set before it.
    s->ShowModal();
}
