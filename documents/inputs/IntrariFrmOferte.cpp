// The input document window's lines and prices from offers, and its top bar: the links menu (constants of the
// suite, instant and off-line messages), the intermediate-save menu and the recorded wizard; the attached files;
// the line importers' files waiting in their folders and the window's hooks around an import; the analysis nodes
// of the lines; a delivery note's price grid in its dialog; the supplying subunit of an inter-subunit input.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "crm/NDocumenteDB.h"
#include "crm/NMesajeDB.h"
#include "documents/QlvDBDocObj.h"
#include "documents/obligations/RegFrm.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "tools/Validatori.h"
#include "retail/bcs/InterfataBCS.h"
#include "sales/offers/NOfertaDB.h"
#include "sales/offers/SelArtOferta.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include <algorithm>

using namespace intrarifrm;

// Creates the menus, lookups and buttons of this part and ties them to their handlers. Views that
// need hooks of their own receive them in DupaConectare, because the view is known only after its
// module is connected.
void TFrmIntrari::CreeazaComenziOferte()
{
    Preluarepreturidinoferte1->OnClick = [this](TObject *s) { ActualizarePreturiDinOfertaClick(s); };
    PopUpAdd->OnPopup = [this](TObject *s) { PopUpAddPopup(s); };

    DCConst = new TQlvDBDataConnection(this);
    DCConst->SetName("DCConst");
    // With automatic connection off, the constants are reached only through the handler set below,
    // when somebody asks for them.
    DCConst->AutoConnect = false;
    DCConst->OnConnect = [this](TObject *) { DocConstConnect(this, DCConst); };
    Constante1 = Meniu(this, PopupLink, "Constante1", "Constante  QUELVAR");
    Constante1->OnClick = [this](TObject *s) { Constante1Click(s); };
    Mesagerie1 = Meniu(this, PopupLink, "Mesagerie1", "Mesaje instant");
    Mesagerie1->OnClick = [this](TObject *s) { Mesagerie1Click(s); };
    Mesajeoffline1 = Meniu(this, PopupLink, "Mesajeoffline1", "Mesaje off line");
    Mesajeoffline1->OnClick = [this](TObject *s) { Mesajeoffline1Click(s); };

    auto *noduri = new TCardLookup<TAnalizaDB>(
        this, "DCAnalizaNod", AnalizaDB, &TAnalizaDB::Make,
        [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
        [this](TAnalizaDB *m)
        {
            m->TipPentruFereastra(this, "(0,1)");
            // the nodes of the project the supplier-order payments are kept on
            if (Constanta("PlatiOrdFurn") == 1)
                EXPERT_CodAnaliza = Constanta("ProiectAnaliza");
            // The constant decides between the extended node view and the plain one; any value but
            // 1 gives the plain one.
            return Constanta("DenNodCompleta") == 1 ? m->ViewAnalizaNodExt : m->ViewAnalizaNod;
        });
    // The hook sits on the view, not on the lookup, so it has to be set each time a view is
    // connected.
    noduri->DupaConectare = [this](TDataSet *v)
    {
        if (TQlvDBDataViewProps *p = GetDataViewProps(v))
            p->AfterChoose = [this](TObject *s) { AfterNodSelectat(s); };
    };
    DCAnalizaNod = noduri;
    // The column can be missing from the grid, in which case the nodes simply have no lookup
    // there.
    if (TQlvDBColumn *c = Coloana(LArtDoc, "CodAnalizaNod"))
    {
        c->SetLookupSource(DCAnalizaNod);
        c->SetLookupField("CODANALIZANOD");
        c->SetLookupDisplay("DENUMIRE");
    }

    auto *subunitati = new TCardLookup<TDBSubunit>(
        this, "DCSubunit", DBSubunit, &TDBSubunit::Make,
        [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); }, [](TDBSubunit *m) { return m->ViewMic; },
        FindEditFormClass("TFrmSubunit"));
    // only an inter-subunit input names a supplying subunit
    subunitati->OnConnect = [this, subunitati](TObject *)
    {
        // For other document types the lookup stays unconnected, so neither the subunit module nor
        // the validator below is created.
        if (TipDoc() == 6)
            subunitati->Conecteaza();
    };
    subunitati->DupaConectare = [this](TDataSet *v)
    {
        // The validator is tied to the view it was made with, so a new connection replaces it. On
        // the first one the pointer is null and the delete does nothing.
        delete ValidareSubunit;
        ValidareSubunit = new TValidareSubunit(v);
        ValidareSubunit->ValidareSuplimentara = [this](TDataSet *d, bool &CanSelect) { SubunitValid(d, CanSelect); };
    };
    DCSubunit = subunitati;
    BSubunit->SetLookupSource(DCSubunit);
    BSubunit->SetLookupField("CODSUBUNIT");
    BSubunit->SetLookupDisplay("DEN_SUBUNIT");

    // the top bar's "Legaturi" button stands where the links menu drops down
    BLink->OnClick = [this](TObject *s) { BMaketaClick(s); };
    BQuelvar->OnClick = [this](TObject *s) { BQuelvarClick(s); };
    BWiz->OnClick = [this](TObject *s) { BWizClick(s); };
}

// ---- offers ----

void TFrmIntrari::RuleazaSelectieOferte(TESelArtOferta &Sel)
{
    Sel.DoSelectArtOfe();
}

// Brings lines from the partner's offers into the document, using the header's date and currency.
// The selector calls back into the window for deleting a line and for the follow-up of each
// article and line, so offer lines pass through the same handlers as order lines.
void TFrmIntrari::SelecteazaArtOferte()
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    // Both flags are held for the whole selection, so handlers called from it can tell that the
    // lines come from an import and, more exactly, from an offer.
    TGarda import(flgFromImport);
    TGarda oferta(PrelDinOferta);
    TESelArtOferta sel(TipDoc(), h->Fields(fINTRARI_Partener)->AsLargeInt(), h->Fields(fINTRARI_DataDoc)->AsDateTime(),
                       h, m->Intrari1, 0, h->Fields(fINTRARI_Moneda)->AsLargeInt());
    sel.FDoDeleteDocRecord = [this](TObject *s) { BDelArtClick(s); };
    sel.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    sel.FAfterLineImported = [this](TDataSet *d) { AfterLinieComandaImportata(d); };
    // Publishes a pointer to a local object, valid only during the selection. The guard is
    // declared after sel, so it sets the pointer back to null before sel is destroyed, even if the
    // selection throws.
    SelOferta = &sel;
    struct Sfarsit
    {
        TESelArtOferta *&s;
        ~Sfarsit() { s = nullptr; }
    } sfarsit{SelOferta};
    RuleazaSelectieOferte(sel);
}

void TFrmIntrari::RuleazaActualizareOferte(TActualizareFromOferta &Act)
{
    Act.Execute();
}

// Updates the prices of lines already in the document, where SelecteazaArtOferte adds new ones.
// Both the header and the lines must be open.
void TFrmIntrari::ActualizarePreturiDinOfertaClick(TObject *Sender)
{
    if (auto *mi = dynamic_cast<TMenuItem *>(Sender); mi && SpeedBtnObj)
        SpeedBtnObj->SpeedBTN_LastMenuItem = mi;
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    if (!h->Active() || !m->Intrari1->Active())
        return;
    TActualizareFromOferta a(TipDoc(), m->Intrari1);
    // The codes are narrowed from 64 to 32 bits for the updater, so they must fit in an int32_t.
    a.Moneda = int32_t(h->Fields(fINTRARI_Moneda)->AsLargeInt());
    a.CodPart = int32_t(h->Fields(fINTRARI_Partener)->AsLargeInt());
    a.CodLocatie = int32_t(h->Fields(fINTRARI_CodLocatie)->AsLargeInt());
    a.DataDoc = h->Fields(fINTRARI_DataDoc)->AsDateTime();
    // Keeps the grid from redrawing at each changed line; the display returns when the guard goes
    // out of scope, also after an exception.
    TFaraAfisare f(m->Intrari1);
    RuleazaActualizareOferte(a);
}

// ---- the top bar ----

void TFrmIntrari::BMaketaClick(TObject *Sender)
{
    DoPopUpFromButton(Sender, PopupLink);
}

void TFrmIntrari::BQuelvarClick(TObject *Sender)
{
    DoPopUpFromButton(Sender, PopupQuelvar);
}

void TFrmIntrari::BWizClick(TObject *)
{
    TIntrariDB *m = Modul();
    if (!m->Accelerator)
        return;
    // The message hook is installed before the wizard starts, so that no input at its beginning is
    // missed.
    if (Application)
        Application->OnMessage = m->Accelerator->MessageHook();
    m->Accelerator->StartWizard();
}

void TFrmIntrari::Constante1Click(TObject *)
{
    ArataConstanteLa(DCConst, BLink);
}

void TFrmIntrari::Mesagerie1Click(TObject *)
{
    MessageFrm.MesajModal(String());
}

void TFrmIntrari::Mesajeoffline1Click(TObject *)
{
    // The auxiliary connection is preferred; the main one is used only when there is no auxiliary
    // one.
    AddMesajOracle(Qlv32_AuxSQLConnection ? Qlv32_AuxSQLConnection : Qlv32_MainSQLConnection, false, String(),
                   String());
}

// ---- attached files ----

void TFrmIntrari::bDocumenteClick(TObject *)
{
    TDataSet *h = Modul()->IntrTable;
    if (!h->Active())
        return;
    const int64_t cod = h->Fields(fINTRARI_CodIntr)->AsLargeInt();
    const int32_t tip = int32_t(h->Fields(fINTRARI_TipDoc)->AsLargeInt());
    // The document's code and type are set before the module is allocated and then given to the
    // module itself, so both are in place before the form opens.
    SetVarForDocumente(cod, tip);
    TQlvDBModule::AllocModule(DBDocumente, &TDBDocumente::Make, Qlv32_MainSQLConnection);
    struct Elibereaza
    {
        // Declared before the form, so it runs after the form is destroyed: the form must not
        // outlive the module whose data it shows.
        ~Elibereaza() { TQlvDBModule::ReleaseModule(DBDocumente); }
    } elibereaza;
    DBDocumente->aCod = cod;
    DBDocumente->aTip = tip;
    TFrmDocumente f(this);
    f.SetCaption(Format("Fisiere externe atasate documentului %s %s/%s",
                        {h->Fields(fINTRARI_PrefixDoc)->AsString(), h->Fields(fINTRARI_NrDoc)->AsString(),
                         h->Fields(fINTRARI_DataDoc)->AsString()}));
    f.ShowModal();
}

// ---- line importers ----

void TFrmIntrari::InitBCSContexte()
{
    // Describes one importer: its object, the window's own list for the current record and whether
    // it follows the OMV path. All three share the same field map and hooks.
    struct TImportator
    {
        TBCS *B;
        TStringList *Linie;
        bool OMV;
    };
    for (const TImportator &i : {TImportator{BCS, DateLinieBCS.get(), false},
                                 TImportator{BCS_OMV, DateLinieBCS_OMV.get(), true},
                                 TImportator{BCS_XLS, DateLinieBCS_XLS.get(), false}})
    {
        TBCS *b = i.B;
        // An importer that was not created is passed over, and the others are still set up.
        if (!b)
            continue;
        // The importers write to the lines by field position, so these indexes must belong to
        // Intrari1. A field moved in that table has to be reflected in the constants.
        b->fld_TipLinie = fINTRARI1_TipLinie;
        b->fld_CodObiect = fINTRARI1_CodObiect;
        b->fld_Cant = fINTRARI1_Cant;
        b->fld_Pret = fINTRARI1_PU;
        b->fld_Paritate = fINTRARI1_Paritate;
        b->fld_AdDim = fINTRARI1_AdDim;
        b->fld_DenObiect = fINTRARI1_DenObiect;
        b->fld_CodTVA = fINTRARI1_CodTVA;
        b->fld_ProcTVA = fINTRARI1_ProcTVA;
        b->fld_UmSec = fINTRARI1_UMSec;
        b->fld_DenUM = fINTRARI1_DenUM;
        b->fld_ObsLinie = fINTRARI1_Obs;
        b->fld_D1 = fINTRARI1_D1;
        b->fld_D2 = fINTRARI1_D2;
        b->fld_D3 = fINTRARI1_D3;
        b->fld_CodLinieDocimp = fINTRARI1_CodLinieDocImp;
        b->fld_TipDocImp = fINTRARI1_TipDocImp;
        b->FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
        b->FBeforeImportStart = [this](TObject *s) { BeforeBCSImpStart(s); };
        b->FAfterImportDone = [this](TObject *s) { AfterBCSImpStop(s); };
        // the line's record reaches the window's handler through the importer's own list, kept only for the line
        b->FAfterLinieImportata = [this, b, lista = i.Linie, omv = i.OMV](TDataSet *d)
        {
            // The record is copied because the line handlers read the window's list, not the
            // importer's. The guard empties it after each line, even if the handler throws, so no
            // line sees the values of the one before. The list is captured by value, since i ends
            // with each turn of the loop.
            lista->Assign(b->DateLinie);
            struct Goleste
            {
                TStringList *L;
                ~Goleste() { L->Clear(); }
            } goleste{lista};
            if (omv)
            {
                // the fuel supplier's statement gives each line its delivery country
                TaraBCS_OMV = PozitieBCS(lista, 31);
                AfterLinieBCS_OMV_Importata(d);
            }
            else
                AfterLinieBCSImportata(d);
        };
    }
}

// Looks for waiting files each time the add menu opens, so its items reflect the folders at that
// moment. Importers that are absent, have no menu item or are not activated are skipped.
void TFrmIntrari::PopUpAddPopup(TObject *)
{
    for (auto [b, item] : {std::pair{BCS, ImportdelainterfataBCS1}, std::pair{BCS_OMV, ImportfacturiOMV1},
                           std::pair{BCS_XLS, ImportdinformatXLS1}})
        if (b && item && b->InterfataActivata)
            b->CheckFilesToImport(item);
}

// ---- analysis nodes ----

void TFrmIntrari::AfterNodSelectat(TObject *)
{
    // The choice is passed on only when the lookup exists, has a connected view and the analysis
    // module is still loaded.
    if (!DCAnalizaNod || !DCAnalizaNod->DataSet() || !AnalizaDB)
        return;
    AnalizaDB->DoAfterNodSelectat(DCAnalizaNod->DataSet(), Modul()->Intrari1);
}

// ---- a delivery note's prices ----

void TFrmIntrari::BeforeShowPreturiAviz()
{
    // The grid's configuration is requested by window name and document type, so each type can
    // have its own layout.
    LPUAviz->InitConfig(Name(), IntToStr(TipDoc()), "?");
}

void TFrmIntrari::RuleazaDialogPreturi(TForm &Dialog)
{
    Dialog.ShowModal();
}

// Shows the window's own price grid in a temporary dialog instead of a second grid, so the same
// columns and handlers work in both places. The current line is posted first, so that no
// half-finished edit is carried into the dialog.
void TFrmIntrari::ModificarePreturi()
{
    Post(Modul()->Intrari1);
    BeforeShowPreturiAviz();
    TQlvTitleForm dialog(this);
    dialog.SetName("DlgPreturiAviz");
    dialog.CreateTitleBar();
    dialog.SetCaption("Modificare preturi aviz");
    dialog.SetPosition(poMainFormCenter);
    // The dialog takes the grid's size but at least 640 by 320: a grid of 500 by 400 gives 640 by
    // 400.
    dialog.SetClientSize(std::max(LPUAviz->Width(), 640), std::max(LPUAviz->Height(), 320));
    // the grid goes back to its page and is hidden on every exit, before the dialog is freed
    struct Inapoi
    {
        // Keeps the grid's former parent and alignment, read before they change below. The return
        // must come before the dialog's end because a VCL parent destroys the controls it still
        // holds, and the grid would go with it.
        TQlvDBGrid *G;
        TWinControl *Parinte;
        TAlign Aliniere;
        ~Inapoi()
        {
            G->SetVisible(false);
            G->SetParent(Parinte);
            G->SetAlign(Aliniere);
        }
    } inapoi{LPUAviz, LPUAviz->Parent(), LPUAviz->Align()};
    LPUAviz->SetParent(&dialog);
    LPUAviz->SetAlign(alClient);
    LPUAviz->SetVisible(true);
    RuleazaDialogPreturi(dialog);
}
