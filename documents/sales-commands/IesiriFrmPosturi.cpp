// The sales window's keyboard-emulation, retail-workstation and document-weight commands: the receipts takeover of
// the counter or of the retail workstations onto a cash-register summary, the invoicing of workstation receipts and
// returns, the return of articles sold by keyboard emulation, and the document's weight.
#include "documents/outputs/IesiriFrm.h"

#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"

#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/CMasaDoc.h"
#include "documents/linesources/NIesRosuDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "pricing/DiscUnit.h"
#include "retail/takeover/CPrelBonuri.h"
#include "retail/takeover/FactBonRetail.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/Menus.h"

#include <memory>

// Connects menu items to their handlers by name and adds the button for BMasaClick. The lambdas
// capture this, so the menu items must not outlive the window.
void TFrmIesiri::CreeazaComenziPosturi()
{
    const std::pair<const char *, std::function<void(TObject *)>> meniuri[] = {
        {"importvanzariprinemularetastaturadelaposturidelucruQlvRetail1",
         [this](TObject *s) { importvanzariprinemularetastaturadelaposturidelucruQlvRetail1Click(s); }},
        {"FacturarebonuriemiselaposturidelucruQlvRetail1",
         [this](TObject *s) { FacturarebonuriemiselaposturidelucruQlvRetail1Click(s); }},
        {"FacturareretururilaarticolevandutepeposuriQlvRetail1",
         [this](TObject *s) { FacturareretururilaarticolevandutepeposuriQlvRetail1Click(s); }},
        {"Stornarearticolevanduteprinemularetastatura1",
         [this](TObject *s) { Stornarearticolevanduteprinemularetastatura1Click(s); }},
        {"FacturareIntarzieri1", [this](TObject *s) { FacturareIntarzieri1Click(s); }},
    };
    // the add menu holds its items already; the summary's add menu gets its own
    for (const auto &[nume, fn] : meniuri)
        MeniuComanda(nullptr, nume, String(), 0, fn);
    // The summary's add menu exists only in some windows. Its item runs the same handler as the
    // one in the ordinary add menu.
    if (PopupAddBO)
        MeniuComanda(PopupAddBO, "MenuItem10", "import vanzari prin emulare tastatura de la posturi de lucru QlvRetail",
                     0, [this](TObject *s) { importvanzariprinemularetastaturadelaposturidelucruQlvRetail1Click(s); });
    BMasa = intrarifrm::Buton(this, PBottDoc1, "BMasa", "Masa", 4, 60, 40);
    BMasa->OnClick = [this](TObject *s) { BMasaClick(s); };
}

void TFrmIesiri::importvanzariprinemularetastaturadelaposturidelucruQlvRetail1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    PreluareBonuriEmulare(true);
}

// Runs the receipts form modally, with this window's article reactions attached to it.
// FromQlvRetail tells the form which source to read; the rest of the setup is the same for both.
void TFrmIesiri::PreluareBonuriEmulare(bool FromQlvRetail)
{
    struct TCurata
    {
        TFrmIesiri *F;
        // The guard is declared before the form, so it runs after the form is destroyed:
        // EPrelBonuri stays valid while the form closes and is cleared afterwards. An exception
        // takes the same path, so flgFromImport cannot stay on.
        ~TCurata()
        {
            F->flgFromImport = false;
            EPrelBonuri = nullptr;
        }
    } curata{this};
    auto f = std::make_unique<TEPrelBonuri>(Application);
    EPrelBonuri = f.get();
    flgFromImport = true;
    f->FromQlvRetail = FromQlvRetail;
    // Only the value 1 turns this on; other values count as off.
    f->DinComenzirestaurant = Constanta("BonDinRestaurant") == 1;
    f->FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    f->ShowModal();
}

void TFrmIesiri::FacturarebonuriemiselaposturidelucruQlvRetail1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    TDataSet *l = Linii();
    // Receipts are invoiced only onto a document without lines. Active is tested first because a
    // closed dataset cannot be asked for its rows.
    if (l->Active() && !l->IsEmpty())
    {
        Info("Exista deja linii pe factura");
        return;
    }
    struct TGlobal
    {
        TDiscountIesObj *D;
        // Global discount processing is switched off again however the take-over ends. D is null
        // when the window has no discount object.
        ~TGlobal()
        {
            if (D)
                D->SetPrelucrareGlobala(false);
        }
    } global{DiscObj};
    if (DiscObj)
        DiscObj->SetPrelucrareGlobala(true);
    factbonretail::GetFactRetail(false);
}

// Runs the same routine as the sales receipts with the flag for returns, but accepts a document
// that already has lines and leaves discount processing alone.
void TFrmIesiri::FacturareretururilaarticolevandutepeposuriQlvRetail1Click(TObject *)
{
    factbonretail::GetFactRetail(true);
}

// Follows the same steps as PreluareLinii but reads the VEmulare view and works with type -16,
// both as the imported type and as the engine's source type.
void TFrmIesiri::Stornarearticolevanduteprinemularetastatura1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    TIesiriDB *m = Modul();
    TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, Qlv32_MainSQLConnection);
    struct TCurata
    {
        TFrmIesiri *F;
        TDataSet *Vedere = nullptr;
        // The module is allocated before this guard exists, so each release matches a completed
        // allocation. The view is closed first because it comes from the module. The engine is
        // declared later and therefore is gone before its view closes.
        ~TCurata()
        {
            F->flgFromImport = false;
            if (Vedere && Vedere->Active())
                Vedere->Close();
            TQlvDBModule::ReleaseModule(IesRosuDB);
        }
    } curata{this};
    SetTipDocImportat(-16);
    IesRosuDB->Retur = true;
    TDataSet *v = IesRosuDB->VEmulare->GetView(intptr_t(this) & 0x3FFFFFFF);
    // Handed over as soon as it is known, so that the view is closed even if the engine's setup
    // fails.
    curata.Vedere = v;
    TImportLiniiDoc imp(m->Iesiri1, -16, TipDoc(), v, BAddSpec, true);
    imp.DocRosu = true;
    imp.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    imp.DataModule = m;
    // Raised just before the run, so the flag covers the lines the engine adds and not the
    // preparation.
    flgFromImport = true;
    if (RuleazaImportLinii)
        RuleazaImportLinii(imp);
    else
        imp.Execute(false);
}

void TFrmIesiri::BMasaClick(TObject *)
{
    // The column positions are passed along with the live line dataset, so a change in the order
    // of the line fields must go through the fIESIRI1 constants.
    TEMasaDoc f(Linii(), fIESIRI1_Tiplinie, fIESIRI1_Codobiect, fIESIRI1_Denobiect, fIESIRI1_Denum, fIESIRI1_Cant,
                fIESIRI1_Paritate, -1, fIESIRI1_Umsec);
    f.DoMasaDoc();
}
