// The transfer window's lookups over the nomenclatures and the commands that choose from them: the header's delegate,
// vehicle and analysis, the receiving unit and accounting type of the receipts, the lines' account and cost centre.
#include "documents/transfers/TransferFrm.h"
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"
#include "documents/transfers/TransferFrmTools.h"

#include "assets/ParcAutoDB.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/DelegatiFrm.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NContFrm.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/Validatori.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Dialogs.h"

using namespace transfdb;

namespace
{
// Reads the global main connection at each call. The lookups receive this function rather than its
// result, so the connection is looked up when they need it, not when they are built.
TConnection *Principala() { return static_cast<TConnection *>(Qlv32_MainSQLConnection); }

// Binds an edit box to its list: Cheie names the key field of the source and Afisat the field
// whose text is shown.
void Leaga(TQlvDBLookup *b, TDataSource *Sursa, const char *Cheie, const char *Afisat)
{
    b->SetLookupSource(Sursa);
    b->SetLookupField(Cheie);
    b->SetLookupDisplay(Afisat);
}
} // namespace

// Builds the card lookups with the form as owner, then ties the header's boxes to them. The
// sources must exist before the Leaga calls that hand them over.
void TFrmTransf::CreeazaLookupurile()
{
    DCGestHolding = new TCardLookup<TDBGest>(
        this, "DCGestHolding", DBGest, &TDBGest::Make, Principala, [](TDBGest *g) { return g->ViewMicHolding; },
        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    // The concrete type is kept in a local because DupaConectare is set through it; the DCTipCont
    // member is of a more general type, which is why the handlers below cast it back.
    auto *tipCont = new TCardLookup<TDBIOArt>(
        this, "DCTipCont", DBIOArt, &TDBIOArt::Make, Principala, [](TDBIOArt *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmIOArt(o); });
    tipCont->DupaConectare = [this](TDataSet *v) { DCTipContConnect(v); };
    DCTipCont = tipCont;
    auto *delegati = new TCardLookup<TDelegatiDB>(
        this, "DCDelegati", DelegatiDB, &TDelegatiDB::Make, Principala, [](TDelegatiDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmDelegati(o); });
    // The search hook belongs to the view, so it is attached once the view is connected. It then
    // runs before each search is shown, and a view without props simply gets no hook.
    delegati->DupaConectare = [this](TDataSet *v)
    {
        if (TQlvDBDataViewProps *p = GetDataViewProps(v))
            p->BeforeShowSearch = [this](TObject *, TDataSet *) { BDelegatPrepareView(); };
    };
    DCDelegati = delegati;
    // Stand-in: TParcAutoFrm (vehicle card): the vehicles are chosen, their card does not open
    DCParcAuto = new TCardLookup<TParcAutoDB>(this, "DCParcAuto", ParcAutoDB, &TParcAutoDB::Make, Principala,
                                              [](TParcAutoDB *m) { return m->ViewMic; });
    DCCentreCost = new TCardLookup<TCentreCostDB>(
        this, "DCCentreCost", CentreCostDB, &TCentreCostDB::Make, Principala,
        [](TCentreCostDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmCentreCost(o); });
    DCAnaliza = new TCardLookup<TAnalizaDB>(
        this, "DCAnaliza", AnalizaDB, &TAnalizaDB::Make, Principala, [](TAnalizaDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmAnaliza(o); });
    auto *cont = new TCardLookup<TDBNCont>(
        this, "DCCont", DBNCont, &TDBNCont::Make, Principala, [](TDBNCont *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmNCont(o); });
    cont->DupaConectare = [this](TDataSet *v) { DCContConnect(v); };
    DCCont = cont;

    Leaga(LkDelegat, DCDelegati, "CODPARTTR", "DELEGAT");
    Leaga(LkAuto, DCParcAuto, "CODNPARCAUT", "NRINREG");
    Leaga(LkAnaliza, DCAnaliza, "CODANALIZA", "DEN_ANALIZA");
    CreeazaLookupurileLinii();
}

// Builds a fresh validator over the connected view; assigning the unique_ptr frees the previous
// one. Without a data module, TipDoc keeps the value the validator was constructed with.
void TFrmTransf::DCTipContConnect(TDataSet *View)
{
    ValidareIoArt = std::make_unique<TIoArtLuna>(View);
    if (TTransfDB *m = M())
        ValidareIoArt->TipDoc = m->TipDocument();
}

// Replaces the account validator for the newly connected view and routes its extra check to
// ValidSuplimCont, which receives the flag by reference and can change the verdict.
void TFrmTransf::DCContConnect(TDataSet *View)
{
    ValidareCont = std::make_unique<TValidareCont>(View);
    ValidareCont->ValidareSuplimentara = [this](TDataSet *d, bool &c) { ValidSuplimCont(d, c); };
}

void TFrmTransf::BDelegatPrepareView()
{
    // every delegate is offered, not only the partner's
    if (!DelegatiDB)
        return;
    // Both values are set again on every search, so a partner left in the shared module by other
    // code does not narrow the list.
    DelegatiDB->CodPart = 0;
    DelegatiDB->NeedFilterView = false;
}

// Chooses the cost centre of the current line only. The line's present centre is passed to the
// search, and field 0 of the chosen row is what gets stored.
void TFrmTransf::CereCentruCost(TControl *Ancora)
{
    TDataSet *l = M()->Transf1;
    auto *cc = static_cast<TCardLookup<TCentreCostDB> *>(DCCentreCost);
    cc->Conecteaza();
    TQlvDBDataViewProps *p = cc->Props();
    // With no line there is nothing to write to, so the search is not opened.
    if (!p || l->IsEmpty())
        return;
    QChar k(13);
    if (p->ShowSearch(k, Ancora, -1, I(l, fTRANSF1_CodCentru), -1) == mrOk)
    {
        InEditare(l);
        l->Fields(fTRANSF1_CodCentru)->SetAsLargeInt(p->View()->Fields(0)->AsLargeInt());
    }
    // Reached on cancel too, so edits already pending on the line are posted whatever the answer.
    TryToPost(l);
}

// "C&ont": one account for every line, chosen over the title button.
void TFrmTransf::LArtDocColumns6TitleButtonClick()
{
    if (!EditareAntet())
        return;
    TDataSet *l = M()->Transf1;
    // Posts the line being edited before the search opens and the loop below moves the cursor.
    TryToPost(l);
    auto *c = static_cast<TCardLookup<TDBNCont> *>(DCCont);
    c->Conecteaza();
    TQlvDBDataViewProps *p = c->Props();
    if (!p)
        return;
    QChar k(13);
    if (p->ShowSearch(k, LArtDoc, -1, 0, -1) != mrOk)
        return;
    // Read once, before the loop, so every line receives the same account. Cancelling has already
    // returned, leaving the lines' accounts untouched.
    const int64_t cont = p->View()->Fields(0)->AsLargeInt();
    for (l->First(); !l->Eof(); l->Next())
    {
        // Each line goes through its own edit and post, overwriting whatever account it had.
        InEditare(l);
        l->Fields(fTRANSF1_Cont)->SetAsLargeInt(cont);
        l->Post();
    }
}

// "&Gestiune, TipContabil": one source unit and accounting type for every delivery line.
void TFrmTransf::LLivrTotColumns3TitleButtonClick()
{
    if (!EditareSauOprire(LLivrTot) || !Livrari)
        return;
    // Connecting comes first because the props passed below belong to the connected views, and
    // ValidareIoArt is created by the connect hook of DCTipCont. If it is still null, the
    // selection gets nullptr for the accounting type.
    static_cast<TCardLookup<TDBGest> *>(DCGest)->Conecteaza();
    static_cast<TCardLookup<TDBIOArt> *>(DCTipCont)->Conecteaza();
    Livrari->SelectAll_Gest_CodIoArt(DCGest->Props(), ValidareIoArt ? ValidareIoArt->IoArtProps : nullptr, LLivrTot,
                                     false);
}

// "Tip Contabil": one accounting type for every receipt line, where the note may change types.
void TFrmTransf::LNirStocColumns6TitleButtonClick()
{
    const int64_t tip = I(M()->TransfTable, fTRANSF_TipModifPret);
    // Any one condition refuses: with type 5 the command stops even for a user holding the right,
    // while with type 2 the right alone decides. The beep comes before any attempt to enter
    // editing.
    if (tip == 1 || tip == 5 || !AccesGranted("MODIRECEPTTR"))
    {
        MessageBeep(0);
        return;
    }
    if (!EditareSauOprire(LNirStoc) || !NIR_Obj)
        return;
    static_cast<TCardLookup<TDBIOArt> *>(DCTipCont)->Conecteaza();
    // Here the validator is required: without it no selection is offered, unlike the delivery
    // command, which goes on with a null.
    if (ValidareIoArt)
        NIR_Obj->SelectAllCodIoArt(ValidareIoArt->IoArtProps, LNirStoc);
}
