// The parcels window's controls: the source, totals, open-parcel and parcel grids, the delivery-kind box, the
// number-book, partner and location lookups, the take-all title buttons and opening a parcel's document.
#include "documents/linesources/CPacheteRecept.h"
#include "documents/linesources/GrilaControale.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmAgenda.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/NPartDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <tuple>
#include <vector>

namespace
{
// Missing column and null both give 0, which the code below treats as nothing chosen.
int64_t Int64Camp(TDataSet *D, const char *Camp)
{
    TField *f = D->FindField(Camp);
    return !f || f->IsNull() ? 0 : f->AsLargeInt();
}

// Handed to the card lookups as a function and not as a value, so they can ask for the connection
// when they need it.
TConnection *Principala()
{
    return static_cast<TConnection *>(Qlv32_MainSQLConnection);
}

// The form is the owner and frees the button, so the raw pointers kept in the window need no
// delete.
TButton *Buton(TEPacheteRecept *F, TWinControl *Parinte, const char *Nume, const char *Text, int L, int T, int W)
{
    auto *b = new TButton(F);
    b->SetName(Nume);
    b->SetParent(Parinte);
    b->SetCaption(Text);
    b->SetBounds(L, T, W, 26);
    return b;
}

using TColoane = std::vector<std::tuple<const char *, const char *, int>>;

// Makes a grid owned by the form, with each column read-only; the few columns the user may edit
// are opened afterwards by the caller.
TQlvDBGrid *Grila(TEPacheteRecept *F, TWinControl *Parinte, const char *Nume, TAlign Align, TDataSource *Sursa,
                  const TColoane &Coloane)
{
    auto *g = new TQlvDBGrid(F);
    g->SetName(Nume);
    g->SetParent(Parinte);
    g->SetAlign(Align);
    g->SetAllowedOps({});
    for (const auto &[camp, titlu, w] : Coloane)
    {
        auto *c = static_cast<TQlvDBColumn *>(g->Columns()->Add());
        c->SetFieldName(camp);
        c->Title()->SetCaption(titlu);
        c->SetWidth(w);
        c->SetReadOnly(true);
    }
    // bound after its columns, so that the grid does not make its own from the fields
    g->SetDataSource(Sursa);
    return g;
}

// Binds the lookup to DSMan, which must therefore exist before the first call. Top 34 and height
// 28 end at 62, inside the 66 high button panel and below its button row.
TQlvDBLookup *Lookup(TEPacheteRecept *F, TWinControl *Parinte, const char *Nume, const char *Titlu, const char *Camp,
                     TQlvDBDataConnection *Sursa, const char *Cheie, const char *Afisat, int L, int W)
{
    auto *b = new TQlvDBLookup(F);
    b->SetName(Nume);
    b->SetParent(Parinte);
    b->SetCaption(Titlu);
    b->SetBounds(L, 34, W, 28);
    b->SetDataSource(F->DSMan);
    b->SetDataField(Camp);
    b->SetLookupSource(Sursa);
    b->SetLookupField(Cheie);
    b->SetLookupDisplay(Afisat);
    return b;
}

// The source columns whose titles act as buttons. Their captions replace the ones given when the
// grids are built.
const char *const kTitluri[][2] = {
    {"REST", "  Rest "}, {"PRELUAT", " Preluat  "}, {"RESTUM1", "  CantUMs "}, {"PRELUATUM1", " PreluatUMS "}};
} // namespace

// Runs from the constructor, before the mode is known and before any query is open, so it builds
// the controls of both modes and leaves the choice between them to AfisareControale.
void TEPacheteRecept::CreeazaControale()
{
    // Comes first because the lookups and the totals grid bind to it. DS is never replaced, so
    // unlike the other sources this one is attached once.
    DSMan = new TDataSource(this);
    DSMan->SetDataSet(DS.get());
    // the handler writes the row's other quantities itself: those writes must not start it again
    auto inCurs = std::make_shared<bool>(false);
    // The flag is held by a shared pointer captured in the handler, so it outlives this method and
    // keeps its value between calls.
    DSPrel->OnDataChange = [this, inCurs](TObject *, TField *Camp)
    {
        // A null field means that the change is not tied to one column, as when another row
        // becomes current, and there is no quantity to convert.
        if (!Camp || *inCurs)
            return;
        *inCurs = true;
        // Clears the flag even when the handler throws; otherwise later edits would no longer be
        // converted.
        struct Gata
        {
            bool &b;
            ~Gata() { b = false; }
        } gata{*inCurs};
        DSPrelDataChange(Camp->FieldName());
    };

    auto *sus = PanouAliniat(this, this, "PSus", alTop, 34);
    PTipLivrare = PanouAliniat(this, sus, "PTipLivrare", alLeft, 34);
    PTipLivrare->SetWidth(260);
    auto *lt = new TLabel(this);
    lt->SetName("lTipLivrare");
    lt->SetParent(PTipLivrare);
    lt->SetCaption("Tip livrare");
    lt->SetBounds(6, 8, 70, 18);
    cbTipLivrare = new TComboBox(this);
    cbTipLivrare->SetName("cbTipLivrare");
    cbTipLivrare->SetParent(PTipLivrare);
    cbTipLivrare->SetBounds(80, 5, 160, 22);
    cbTipLivrare->Items()->Add("Custodie");
    cbTipLivrare->Items()->Add("De ridicat");
    // Selected before OnChange is assigned, so building the window does not start a reload on
    // tables that do not exist yet. Item 1 matches the kind 4 that DoShow stores.
    cbTipLivrare->SetItemIndex(1);
    cbTipLivrare->OnChange = [this](TObject *) { cbTipLivrareChange(); };
    BCancel = Buton(this, sus, "BCancel", "Iesire", 800, 4, 90);
    BCancel->SetModalResult(mrCancel);
    BCancel->SetCancel(true);

    auto *jos = PanouAliniat(this, this, "PColete", alBottom, 170);
    auto *bara = PanouAliniat(this, jos, "PBaraColete", alTop, 32);
    bDelLinieColet = Buton(this, bara, "bDelLinieColet", "Scoate din colet", 4, 3, 130);
    bDelLinieColet->OnClick = [this](TObject *) { bDelLinieColetClick(); };
    gColete = Grila(this, jos, "gColete", alClient, DSColete,
                    {{"SERIEDOC", "Serie", 50}, {"NRDOC", "Numar", 60}, {"DATADOC", "Data", 75},
                     {"DEN_PART", "Client", 160}, {"OBS", "Sediu", 120}, {"CANT", "Cant.coletata", 80},
                     {"IDENTIFICATORP", "Identificator", 90}, {"DELEGAT", "Delegat", 120}, {"OPERAT", "Operat", 50},
                     {"BLOCAT", "Livrat", 50}});
    // The table is looked up at the moment of the click, because Reincarca replaces it; a pointer
    // captured here would go stale.
    gColete->OnDblClick = [this](TObject *) { DeschideColet(TColete.get()); };

    auto *alegere = PanouAliniat(this, this, "PColeteL", alBottom, 190);
    auto *butoane = PanouAliniat(this, alegere, "PButoaneColet", alBottom, 66);
    btnPachete = Buton(this, butoane, "btnPachete", "Colet nou", 4, 4, 100);
    btnPachete->OnClick = [this](TObject *) { btnPacheteClick(); };
    DCCarnetLivrC = new TQlvDBDataConnection(this);
    DCCarnetLivrC->SetName("DCCarnetLivrC");
    // The view comes from the number-book object, which the constructor creates before calling
    // this method.
    DCCarnetLivrC->SetDataSet(CarnetLivrariC->ViewCarnet());
    bCarnetDoc = Lookup(this, butoane, "bCarnetDoc", "Ca&rnet", "CarnetLivrC", DCCarnetLivrC, "CODCARNET",
                        "DENUMIRE", 4, 250);
    // Both card lookups use the shared DBPart object and differ in the view they show and the form
    // they open.
    DCPart = new TCardLookup<TDBPart>(
        this, "DCPart", DBPart, &TDBPart::Make, Principala, [](TDBPart *p) { return p->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmPart(o); });
    DCLocatii = new TCardLookup<TDBPart>(
        this, "DCLocatii", DBPart, &TDBPart::Make, Principala, [](TDBPart *p) { return p->ViewMicLocatiiPart; },
        [](TComponent *o) -> TComponent * { return new TFrmAgenda(o); });
    BPart = Lookup(this, butoane, "BPart", "&Client", "CodPart", DCPart, "CODPART", "DEN_PART", 260, 300);
    // Only the client needs this: choosing another one changes the list of locations and may clear
    // the chosen location.
    BPart->OnComeback = [this](TObject *) { DoAfterPartSelectat(); };
    BSediu = Lookup(this, butoane, "BSediu", "&Sediul", "CodLocatie", DCLocatii, "CODAGENDA", "OBS", 566, 300);
    // Shares its source with gColeteL, so it shows the forecast mass and volume of the parcel
    // selected there, the one bAdd would complete.
    gPrevizionat = Grila(this, alegere, "gPrevizionat", alTop, DSColeteL,
                         {{"MASAP", "Masa previzionata", 120}, {"VOLUMP", "Volum previzionat", 120}});
    gPrevizionat->SetHeight(50);
    gColeteL = Grila(this, alegere, "gColeteL", alClient, DSColeteL,
                     {{"SERIEDOC", "Serie", 50}, {"NRDOC", "Numar", 60}, {"DATADOC", "Data", 75},
                      {"DEN_PART", "Client", 160}, {"OBS", "Sediu", 120}, {"MASA", "Masa", 70},
                      {"VOLUM", "Volum", 70}, {"IDENTIFICATORP", "Identificator", 90}, {"DELEGAT", "Delegat", 120},
                      {"OPERAT", "Operat", 50}, {"BLOCAT", "Livrat", 50}});
    gColeteL->OnDblClick = [this](TObject *) { DeschideColet(TColeteL.get()); };

    auto *mijloc = PanouAliniat(this, this, "PGrile", alClient, 200);
    mijloc->OnResize = [this](TObject *)
    {
        // The three grids are created at different points of this method and a resize can come
        // before they exist, hence the null test.
        for (TQlvDBGrid *g : {gInt, gLivr, gColeteL})
            if (g)
                LatimeColoane(g, g->ClientWidth());
    };
    auto *dreapta = PanouAliniat(this, mijloc, "PTotal", alRight, 200);
    dreapta->SetWidth(200);
    bAdd = Buton(this, dreapta, "bAdd", ">>", 4, 60, 40);
    bAdd->SetHint("Completare colet existent");
    bAdd->OnClick = [this](TObject *) { bAddClick(); };
    // Shows the single row of DS, where UpdateMasaVolPrel writes the mass and volume taken so far.
    gTotal = Grila(this, dreapta, "gTotal", alTop, DSMan, {{"Masa", "Masa preluata", 90}, {"Volum", "Volum preluat", 90}});
    gTotal->SetHeight(50);
    gInt = Grila(this, mijloc, "gInt", alClient, DSPrel,
                 {{"DENUMIRE", "Articol", 200}, {"DEN_PART", "Client", 140}, {"DEN_UM1", "UM", 45},
                  {"SERIE", "Serie", 90}, {"CANT", "Receptie", 70}, {"CANTCOLETE", "Cant.coletata", 80},
                  {"REST", "Rest", 70}, {"PRELUAT", "Preluat", 70}, {"RESTUM1", "CantUMs", 70},
                  {"PRELUATUM1", "PreluatUMS", 70}, {"DEN_UM", "UMS", 45}, {"D1", "D1", 45}, {"D2", "D2", 45},
                  {"D3", "D3", 45}});
    gLivr = Grila(this, mijloc, "gLivr", alClient, DSPrel,
                  {{"DENUMIRE", "Articol", 200}, {"DEN_PART", "Client", 140}, {"SERIE", "Serie", 90},
                   {"CANT", "Livrare", 70}, {"CANTCOLETE", "Cant.coletata", 80}, {"DEN_UM", "UMS", 45},
                   {"REST", "Rest", 70}, {"PRELUAT", "Preluat", 70}, {"D1", "D1", 45}, {"DEN_UM1", "UM", 45},
                   {"RESTUM1", "CantUMs", 70}, {"PRELUATUM1", "PreluatUMS", 70}, {"D2", "D2", 45},
                   {"D3", "D3", 45}});
    // The two source grids share DSPrel and are set up alike: the taken quantities become
    // editable, and both have the title buttons and the double click.
    for (TQlvDBGrid *g : {gInt, gLivr})
    {
        for (const char *c : {"PRELUAT", "PRELUATUM1"})
            g->GetColumnByFieldName(c)->SetReadOnly(false);
        for (const auto &t : kTitluri)
        {
            TQlvDBColumn *c = g->GetColumnByFieldName(t[0]);
            c->Title()->SetCaption(t[1]);
            // A copy for the handler to keep, as the handler runs long after this loop has ended.
            const String camp = t[0];
            c->OnTitleButtonClick = [this, camp](TObject *) { TitluColoana(camp); };
        }
        g->OnDblClick = [this, g](TObject *) { SursaDblClick(g); };
    }
}

// Applies the mode once the caller has set it; DoShow calls it after the first load.
void TEPacheteRecept::AfisareControale()
{
    gInt->SetVisible(!ColetDeLivrat);
    gLivr->SetVisible(ColetDeLivrat);
    // Passed with the form name to InitConfig, so the settings of the parcel grids, used in both
    // modes, are told apart by mode.
    const String tag = ColetDeLivrat ? "0" : "1";
    for (TQlvDBGrid *g : {GridSursa(), gColete, gColeteL})
        g->InitConfig(Name(), tag, "?");
    PTipLivrare->SetVisible(ColetDeLivrat);
    if (ColetDeLivrat)
    {
        for (const auto &t : kTitluri)
            gLivr->GetColumnByFieldName(t[0])->ButtonNotReadOnly = true;
        // In delivery mode the partner and location come from the output through SetPartener, so
        // the user may not change them.
        BPart->SetEnabled(false);
        BSediu->SetEnabled(false);
        // Reads the setting of the preselected kind, item 1, just as cbTipLivrareChange does.
        // Without KConst the taking of quantities stays off.
        SetVisualOnConst(KConst && KConst->GetConstObj("AutoColetNerid", true)->AsInteger() == 1);
    }
}

// May run while the window is still being built, so grids not yet created are skipped.
void TEPacheteRecept::Resize()
{
    TQlvDBEditForm::Resize();
    for (TQlvDBGrid *g : {gInt, gLivr, gColete, gColeteL})
        if (g)
            LatimeColoane(g, g->ClientWidth());
}

// Touches only the delivery grid. TitluColoana looks at the read-only state of PRELUAT, so the
// title buttons follow this setting too. Taking a line out of a parcel stays possible.
void TEPacheteRecept::SetVisualOnConst(bool isEnabled)
{
    for (const char *c : {"PRELUAT", "PRELUATUM1"})
        gLivr->GetColumnByFieldName(c)->SetReadOnly(!isEnabled);
    for (TControl *c : {static_cast<TControl *>(bAdd), static_cast<TControl *>(btnPachete),
                        static_cast<TControl *>(bCarnetDoc)})
        c->SetEnabled(isEnabled);
}

// Item 0 gives kind 2 and the setting AutoColetCust, item 1 gives kind 4 and AutoColetNerid; with
// no item selected the kind is 0.
void TEPacheteRecept::cbTipLivrareChange()
{
    auto konst = [](const char *s) { return KConst && KConst->GetConstObj(s, true)->AsInteger() == 1; };
    int tip = 0;
    if (cbTipLivrare->ItemIndex() == 0)
    {
        tip = 2;
        SetVisualOnConst(konst("AutoColetCust"));
    }
    else if (cbTipLivrare->ItemIndex() == 1)
    {
        tip = 4;
        SetVisualOnConst(konst("AutoColetNerid"));
    }
    DS->Edit();
    DS->FieldByName("TipLivrare")->SetAsInteger(tip);
    // Posted before the reload, because the delivery queries take the kind from DS. The reload
    // also drops quantities taken but not yet packed.
    DS->Post();
    Reincarca();
}

void TEPacheteRecept::DoAfterPartSelectat()
{
    // Must come before the view is reopened, so that the locations read are those of the new
    // client.
    SetPartenerCurent_Locatii(Int64Camp(DS.get(), "CodPart"));
    // the locations are read also when their lookup was never opened: a location of the former client goes
    DCLocatii->EnsureConnected();
    if (TDataSet *v = DCLocatii->DataSet())
    {
        v->Close();
        v->Open();
        const int64_t loc = Int64Camp(DS.get(), "CodLocatie");
        // Location 0 means none and needs no search. If location 40 belonged to the former client,
        // it is not found in the reopened view and the header goes back to 0.
        if (loc != 0 && !v->Locate("CodAgenda", Variant(static_cast<long long>(loc)), {}))
        {
            DS->Edit();
            DS->FieldByName("CodLocatie")->SetAsInteger(0);
            DS->Post();
        }
    }
}

void TEPacheteRecept::TitluColoana(const String &Camp)
{
    TQlvDBGrid *g = GridSursa();
    // When quantities may not be typed, the title buttons do nothing either.
    if (g->GetColumnByFieldName("PRELUAT")->ReadOnly())
        return;
    // The column name decides both unit and action: RESTUM1 takes all through PrelUMS, while
    // PRELUAT clears all through PrelObj. The test below needs position 1, so that only names
    // beginning with PRELUAT clear.
    TPrelCantObj *p = Pos("UM1", Camp) > 0 ? PrelUMS.get() : PrelObj.get();
    if (!p)
        return;
    if (Pos("PRELUAT", Camp) == 1)
        p->UnSelectAll(tTopBottom);
    else
        p->SelectAll(tTopBottom);
    UpdateMasaVolPrel();
}

// Other columns than the four quantity ones are ignored, so a double click on the article or
// series does nothing.
void TEPacheteRecept::SursaDblClick(TQlvDBGrid *G)
{
    TField *f = G->SelectedField();
    if (!f || TSursa->IsEmpty())
        return;
    const String c = UpperCase(f->FieldName());
    TPrelCantObj *p = c == "REST" || c == "PRELUAT" ? PrelObj.get() : c == "RESTUM1" || c == "PRELUATUM1" ? PrelUMS.get() : nullptr;
    if (!p)
        return;
    // On a taken column the double click releases, and with 0 there is nothing to release.
    if (Pos("PRELUAT", c) == 1 && f->AsFloat() == 0)
        return;
    p->SelectValColoana(f->Index(), -9999999);
    // The totals and parcel forecasts are computed again here, so they are right whatever change
    // events the helper raised.
    UpdateMasaVolPrel();
}

// Item 1 gives 78; the other item, or no selection, gives 77. Internal parcels do not look at the
// box, which is hidden for them.
int32_t TEPacheteRecept::TipDocColet() const
{
    if (!ColetDeLivrat)
        return 86;
    return cbTipLivrare->ItemIndex() == 1 ? 78 : 77;
}

void TEPacheteRecept::DeschideColet(TDataSet *Colete)
{
    if (!Colete || Colete->IsEmpty())
        return;
    // The first column is CODPACHETE in both parcel queries, so this serves the two grids alike.
    DeschideEditForm(this, Colete->Fields(0)->AsLargeInt(), TipDocColet());
}
