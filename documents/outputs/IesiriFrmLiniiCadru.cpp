// The sales window's lines: their handlers bound to the lines grid, its title and cell buttons, and the header's
// tax-declaration button.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "accounting/notes/TaxDecl.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NMonedeDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Menus.h"

// Adds the missing columns before binding anything, since the handlers are attached to columns
// found by name. The closures keep a pointer to this window, so the controls that hold them must
// not call them after it is destroyed.
void TFrmIesiri::CreeazaCadruLinii()
{
    // the delivery kind of a stock line and the client account of a line are chosen through their cell buttons
    if (!Coloana(LArtDoc, "TipLivrare"))
        iesirifrm::Coloane(LArtDoc, {{"TipLivrare", "Tip livrare"}});
    if (!Coloana(LArtDoc, "SimbolIoPart"))
        iesirifrm::Coloane(LArtDoc, {{"SimbolIoPart", "Cont client"}});
    LArtDoc->OnEditButtonClick = [this](TObject *s) { LArtDocEditButtonClick(s); };
    LArtDoc->OnCheckAutoCompleteCol = [this](TObject *s, bool &m) { CheckCanAutoCompleteCol(s, m); };
    LArtDoc->CanStartAutocomplete = [this](TObject *s, bool &m) { StartAutocomplete(s, m); };
    LArtDoc->AfterLineCompleted = [this](TQlvDBColumn *c) { AfterLineCompleted(c); };
    const std::pair<const char *, std::function<void(TObject *)>> titluri[] = {
        {"PU", [this](TObject *s) { LArtDoc_PU_TitleButtonClick(s); }},
        {"TVA", [this](TObject *s) { LArtDoc_TVA_TitleButtonClick(s); }},
        {"ProcDisc", [this](TObject *s) { LArtDoc_PROCDISC_TitleButtonClick(s); }},
        {"AdDim", [this](TObject *s) { LArtDoc_ADDDIM_TitleButtonClick(s); }},
        {"Cont", [this](TObject *s) { LArtDoc_CONT_TitleButtonClick(s); }},
        {"DenUM", [this](TObject *s) { LArtDoc_DENUM_TitleButtonClick(s); }},
        {"CantCorelat", [this](TObject *s) { LArtDoc_CANTCOREL_TitleButtonClick(s); }},
        {"PUCorelat", [this](TObject *s) { LArtDoc_PUCOREL_TitleButtonClick(s); }},
    };
    // A title whose column is not in the grid is passed over without an error. Where the column
    // exists, this handler replaces one set earlier, unlike the menu items at the end of the
    // method, which keep theirs.
    for (const auto &[camp, f] : titluri)
        if (TQlvDBColumn *c = Coloana(LArtDoc, camp))
            c->OnTitleButtonClick = f;
    bTaxDecl->OnClick = [this](TObject *s) { bTaxDeclClick(s); };
    LLivrTot->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &r, int, TColumn *col, uint32_t, bool &)
    { LLivrTotDrawACell(c, r, dynamic_cast<TQlvDBColumn *>(col)); };
    LLivrTot->OnDrawColumnCell = [this](TObject *, const TRect &r, int, TColumn *col, TGridDrawState)
    { LLivrTotDrawColumnCell(LLivrTot->Canvas(), r, dynamic_cast<TQlvDBColumn *>(col)); };
    // KConstBlind is read once, when the window is built. If it is set later, the hiding check is
    // still not bound.
    if (IesiriDB && IesiriDB->KConstBlind)
        LLivrTot->OnCheckColumnIsHidden = [this](TQlvDBColumn *c, bool &h) { CheckColumnLivrTotHidden(c, h); };
    // the currencies: the module allocated on the main connection at the lookups' first use
    DCMonede = new TCardLookup<TDBMonede>(
        this, "DCMonede", DBMonede, &TDBMonede::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBMonede *m) { return m->ViewMic; }, FindEditFormClass("TFrmMonede"));
    // Both currency lookups share one source and the same two handlers. A choice in either
    // therefore runs BMonedaComeback, which does not look at the sender.
    for (TQlvDBLookup *b : {BMoneda, BMonedaTransf})
    {
        b->SetLookupSource(DCMonede);
        b->SetLookupField("CODMONEDA");
        b->SetLookupDisplay("DEN_MONEDA");
        b->OnTextChange = [this](TObject *s) { BMonedaTextChange(s); };
        b->OnComeback = [this](TObject *s) { BMonedaComeback(s); };
    }
    const std::pair<const char *, std::function<void(TObject *)>> meniuri[] = {
        {"Actualizaredatedinoferte1", [this](TObject *s) { Actualizaredatedinoferte1Click(s); }},
        {"Anularetaxe1", [this](TObject *s) { Anularetaxe1Click(s); }},
        {"Transformareprincurs1", [this](TObject *s) { Transformareprincurs1Click(s); }},
        {"Anularetrecereprincurs1", [this](TObject *s) { Anularetrecereprincurs1Click(s); }},
        {"BCorelatie", [this](TObject *s) { BCorelatieClick(s); }},
    };
    // An item that already has a click handler keeps it, and a name not found in the menus is
    // skipped, so binding here cannot displace an earlier assignment.
    for (const auto &[nume, f] : meniuri)
        if (TMenuItem *i = Meniu(nume); i && !i->OnClick)
            i->OnClick = f;
}

void TFrmIesiri::BMonedaComeback(TObject *)
{
    // On kind 26 with a partner chosen, the currency is followed directly by the selection of
    // notices and orders. In all other cases, including kind 26 without a partner, the input goes
    // on to the bank by clicking its lookup.
    if (TipDoc() == 26 && Antet()->Fields(fIESIRI_Partener)->AsLargeInt() > 0)
    {
        SelecteazaAvizeComenzi();
        return;
    }
    if (BBanca)
        BBanca->Click();
}

void TFrmIesiri::bTaxDeclClick(TObject *)
{
    TQlvDBMasterTable *h = Modul()->IesTable;
    // The header is read again only when the declaration reports success, so that the window shows
    // what was stored for this document; otherwise the loaded row stays.
    if (DoTaxDecl(TipDoc(), h->Fields(fIESIRI_Codies)->AsLargeInt()))
        h->NetRefresh();
}
