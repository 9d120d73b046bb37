// The geography cards.
#include "nomenclatures/GeografieFrm.h"

#include "nomenclatures/CardLookup.h"
#include "nomenclatures/GoogleMaps.h"
#include "nomenclatures/NLimbaDB.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/ZoneDB.h"
#include "tools/QlvTools.h"
#include "tools/SelectArtObj.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <memory>

namespace
{
// Builds the edit cards for zones, counties, countries, localities and languages entirely in code.
// Camp and Lookup place labelled controls bound to the form's MainSource, so values move between
// control and record through data binding. A TCardLookup feeds each lookup with rows, and the
// factory from Clasa lets it open the card of the looked-up record. The locality card also asks
// TGoogleMap for coordinates and writes them into the record being edited. The language card adds
// two grids over datasets of the DBLimba module. The data modules are global pointers that may be
// null, so code using them tests them first.
TConnection *Main()
{
    // Read at the moment of the call. The lookups receive Main itself, not its result, so they ask
    // for the connection when they need it.
    return Qlv32_MainSQLConnection;
}

// Places a label and a bound editor on one row and returns the editor. T is the top of the editor
// and L the left edge of the label; the editor starts 104 pixels further right, so the default 16
// puts it at 120.
TQlvDBActiveEdit *Camp(TQlvDBEditForm *f, const char *Name, const String &Caption, const char *Field, int T, int W,
                       int L = 16)
{
    auto *l = new TLabel(f);
    // The label takes the editor's name with its two-letter prefix replaced by L: edDen gets LDen.
    // Editors on one form therefore need different names after the prefix.
    l->SetName(String("L") + Copy(Name, 3));
    l->SetParent(f);
    l->SetCaption(Caption);
    l->SetBounds(L, T + 3, 100, 16);
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(f);
    e->SetBounds(L + 104, T, W, 22);
    e->SetDataSource(f->MainSource());
    e->SetDataField(Field);
    return e;
}

// Field is the column of the edited record that holds the key, Key the matching column in Src, and
// Display the column shown to the user. The caption is part of the control, so W is widened by 104
// pixels to line up with the rows made by Camp: 344 gives 448.
TQlvDBLookup *Lookup(TQlvDBEditForm *f, const char *Name, const String &Caption, const char *Field, TDataSource *Src,
                     const char *Key, const char *Display, int T, int W = 344)
{
    auto *b = new TQlvDBLookup(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetLookupShowOptions({lsoShowCaption, lsoShowText});
    b->SetBounds(16, T, W + 104, 28);
    b->SetEditMode({eoAdd, eoView, eoEdit});
    b->SetDataSource(f->MainSource());
    b->SetDataField(Field);
    b->SetLookupSource(Src);
    b->SetLookupField(Key);
    b->SetLookupDisplay(Display);
    return b;
}

// Wraps the construction of a card in a function, so that a lookup can open the card without
// knowing its type. Handing over the function builds nothing yet, so creating the locality card
// does not by itself create the county or country cards.
template <class F> TQlvDBEditFormClass Clasa()
{
    return [](TComponent *o) -> TComponent * { return new F(o); };
}
} // namespace

TfrmZone::TfrmZone(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("frmZone");
    CreateTitleBar();
    SetCaption("Nomenclator ZONE");
    SetBounds(80, 60, 500, 200);
    edDen = Camp(this, "edDen", "&Denumire", "DEN_ZONA", 44, 340);
    edSimbol = Camp(this, "edSimbol", "Sim&bol", "SIMBOL", 72, 120);
    edObs = Camp(this, "edObs", "&Observatii", "OBS", 100, 340);
}

TFrmJudete::TFrmJudete(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmJudete");
    CreateTitleBar();
    SetCaption("Nomenclator JUDETE");
    SetBounds(80, 60, 500, 230);
    edDen = Camp(this, "edDen", "Denumire", "DEN_JUDET", 44, 340);
    edSimbol = Camp(this, "edSimbol", "Simbol Auto", "SIMBAUTO", 72, 60);
    edJS = Camp(this, "edJS", "Cod ", "JS", 100, 60);
    edObs = Camp(this, "edObs", "Observatii", "OBS", 128, 340);
    // the country lookup works on the county module's connection
    DCTara = new TCardLookup<TDBTari>(
        this, "DCTara", DBTari, &TDBTari::Make, [] { return DBJudet ? DBJudet->SQLConnection() : Main(); },
        [](TDBTari *m) { return m->ViewMic; }, Clasa<TFrmTari>());
    // The binding to CODTARA exists although the lookup is hidden right after; code that shows it
    // again needs no further setup.
    dblkTara = Lookup(this, "dblkTara", "&Tara", "CODTARA", DCTara, "CODTARA", "DEN_TARA", 156);
    dblkTara->SetVisible(false);
}

TFrmTari::TFrmTari(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmTari");
    CreateTitleBar();
    SetCaption("TARI");
    SetBounds(80, 60, 500, 280);
    edDen = Camp(this, "edDen", "&Denumire", "DEN_TARA", 44, 340);
    edSimbol = Camp(this, "edSimbol", "Sim&bol Auto", "SIMBAUTO", 72, 60);
    chkComunitar = new TQlvDBActiveCheckBox(this);
    chkComunitar->SetName("chkComunitar");
    chkComunitar->SetParent(this);
    chkComunitar->SetCaption("&Stat comunitar European");
    chkComunitar->SetBounds(16, 100, 300, 22);
    // The column stores these two texts for ticked and unticked, so they must stay in step with
    // the data already saved in STATCOMUNITAR.
    chkComunitar->SetValueChecked("1");
    chkComunitar->SetValueUnchecked("0");
    chkComunitar->SetDataSource(MainSource());
    chkComunitar->SetDataField("STATCOMUNITAR");
    edObs = Camp(this, "edObs", "&Observatii", "OBS", 128, 340);
    DCMoneda = new TCardLookup<TDBMonede>(this, "DCMoneda", DBMonede, &TDBMonede::Make, Main,
                                          [](TDBMonede *m) { return m->ViewMic; }, Clasa<TFrmMonede>());
    dblkMoneda = Lookup(this, "dblkMoneda", "Mo&neda", "CODMONEDA", DCMoneda, "CODMONEDA", "SIMBOL", 156);
    DCLimba = new TCardLookup<TDBLimba>(this, "DCLimba", DBLimba, &TDBLimba::Make, Main,
                                        [](TDBLimba *m) { return m->ViewMic; }, Clasa<TFrmLimba>());
    dblkLimba = Lookup(this, "dblkLimba", "&Limba", "CODLIMBA", DCLimba, "CODLIMBA", "DENLIMBA", 190);
}

TFrmLocalit::TFrmLocalit(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmLocalit");
    CreateTitleBar();
    SetCaption("Nomenclator LOCALITATI");
    SetBounds(80, 60, 520, 420);
    edDen = Camp(this, "edDen", "&Denumire", "DEN_LOCALIT", 44, 340);
    auto *lt = new TLabel(this);
    lt->SetName("LTip");
    lt->SetParent(this);
    lt->SetCaption("&Tip");
    lt->SetBounds(16, 75, 100, 16);
    cbTip = new TQlvDBActiveCombo(this);
    cbTip->SetName("cbTip");
    cbTip->SetParent(this);
    cbTip->SetBounds(120, 72, 120, 22);
    cbTip->Items()->Add("Oras");
    cbTip->Items()->Add("Sat");
    // Chosen while the combo has no data source yet, so this selection cannot change a record.
    // Keep it ahead of the binding.
    cbTip->SetItemIndex(0);
    cbTip->SetDataSource(MainSource());
    cbTip->SetDataField("TIP");
    edSuperior = Camp(this, "edSuperior", "&Superior", "DENSUP", 100, 340);
    edSiruta = Camp(this, "edSiruta", "S&IRUTA", "SIRUTA", 128, 120);
    edLat = Camp(this, "edLat", "&Latitudine", "LATITUDINE", 156, 80);
    edLat->SetMaxLength(7);
    // Shares the row of the latitude: that editor ends at 200, this label starts at 220 and its
    // editor runs from 324 to 404, which leaves room for the button at 430.
    edLong = Camp(this, "edLong", "Lon&gitudine", "LONGITUDINE", 156, 80, 220);
    edLong->SetMaxLength(7);
    BCoordonate = new TQlvGlassButton(this);
    BCoordonate->SetName("BCoordonate");
    BCoordonate->SetParent(this);
    BCoordonate->SetCaption("...");
    BCoordonate->SetHint("Adu coordonate de pe Google Map");
    BCoordonate->SetShowHint(true);
    BCoordonate->SetBounds(430, 153, 40, 28);
    BCoordonate->OnClick = [this](TObject *) { AduCoordonate(); };
    edCodPostal = Camp(this, "edCodPostal", "Cod postal", "CODPOSTAL", 184, 120);
    edObs = Camp(this, "edObs", "&Observatii", "OBS", 212, 340);
    DCJudet = new TCardLookup<TDBJudet>(this, "DCJudet", DBJudet, &TDBJudet::Make, Main,
                                        [](TDBJudet *m) { return m->DBVJudet1; }, Clasa<TFrmJudete>());
    dblkJudet = Lookup(this, "dblkJudet", "&Judet", "CODJUDET", DCJudet, "CODJUDET", "DEN_JUDET", 244);
    DCTara = new TCardLookup<TDBTari>(this, "DCTara", DBTari, &TDBTari::Make, Main,
                                      [](TDBTari *m) { return m->ViewMic; }, Clasa<TFrmTari>());
    dblkTara = Lookup(this, "dblkTara", "Tara", "CODTARA", DCTara, "CODTARA", "DEN_TARA", 278);
    DCZona = new TCardLookup<TDBZone>(this, "DCZona", DBZone, &TDBZone::Make, Main,
                                      [](TDBZone *m) { return m->DBVMiZone; }, Clasa<TfrmZone>());
    dblkZona = Lookup(this, "dblkZona", "Zo&na", "CODZONA", DCZona, "CODZONA", "DEN_ZONA", 312);
}

// Works only on a locality record that is already in edit or insert state, because the result is
// written straight into its fields. The values are not posted here: the user still saves or
// cancels the card as usual.
void TFrmLocalit::AduCoordonate()
{
    TQlvDBMasterTable *t = DBLocalit ? DBLocalit->LocalitTable : nullptr;
    if (!t || !t->Active() || (t->State() != dsEdit && t->State() != dsInsert))
    {
        // The hook is optional. Without one the click simply has no effect.
        if (const auto &h = QlvDBTablesHooks().ShowStopMark)
            h(this, BCoordonate);
        return;
    }
    // The county and country are sent by their SimbAuto value, looked up from the codes in the
    // record, not by their full names.
    const String judet = GetDenumire(t->FieldByName("CODJUDET")->AsLargeInt(), "CodJudet", "SimbAuto", "NJudet");
    const String tara = GetDenumire(t->FieldByName("CODTARA")->AsLargeInt(), "CodTara", "SimbAuto", "NTari");
    // the map form lives for this one question only
    std::unique_ptr<TGoogleMap> harta(new TGoogleMap(this));
    double lat = 0, lng = 0;
    bool limita = false;
    String mesaj;
    // The locality name from the editor goes in as the first address part and the unused parts are
    // empty, which leaves them out of the request. Brasov with BV and RO is asked as Brasov,BV,RO.
    // The text comes from the editor, so a name not yet saved is used too.
    if (harta->GetPositionByAddress(edDen->Text(), String(), String(), String(), judet, tara, lat, lng, limita, mesaj))
    {
        // MapCoord writes a decimal point and at most eight decimals, without trailing zeros.
        t->FieldByName("LATITUDINE")->SetAsString(MapCoord(lat));
        t->FieldByName("LONGITUDINE")->SetAsString(MapCoord(lng));
    }
    else if (!Qlv_Testare)
        qlvdata::ShowMessage(mesaj, "Atentie", qlvdata::TMsgDlgKind::Warning);
}

namespace
{
// Makes a grid whose columns come from the list, in list order, as field, title and read-only
// flag. The order matters outside this function: the TFrmLimba constructor reaches the language
// column by its index.
TQlvDBGrid *Grila(TFrmLimba *f, TWinControl *p, const char *Name, TDataSource *ds,
                  std::initializer_list<std::tuple<const char *, const char *, bool>> Coloane)
{
    auto *g = new TQlvDBGrid(f);
    g->SetName(Name);
    g->SetParent(p);
    g->SetBounds(4, 4, 520, 260);
    g->SetDataSource(ds);
    for (const auto &[camp, titlu, ro] : Coloane)
    {
        TColumn *c = g->Columns()->Add();
        c->SetFieldName(camp);
        c->Title()->SetCaption(titlu);
        // A starting width only; TFrmLimba::Resize shares out the real width.
        c->SetWidth(160);
        c->SetReadOnly(ro);
    }
    return g;
}
} // namespace

// Builds the two translation tabs and connects them to DBLimba. Both memos use the same source as
// the article grid, so they follow its current row and edit the same record.
TFrmLimba::TFrmLimba(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmLimba");
    CreateTitleBar();
    SetCaption("Nomenclator LIMBI");
    SetBounds(80, 60, 870, 420);
    edDen = Camp(this, "edDen", "&Denumire", "DENLIMBA", 44, 340);
    Pagini = new TPageControl(this);
    Pagini->SetName("Pagini");
    Pagini->SetParent(this);
    Pagini->SetBounds(10, 76, 580, 330);
    TabArticole = new TTabSheet(this);
    TabArticole->SetName("TabArticole");
    TabArticole->SetPageControl(Pagini);
    TabArticole->SetCaption("Articole");
    TabAtribute = new TTabSheet(this);
    TabAtribute->SetName("TabAtribute");
    TabAtribute->SetPageControl(Pagini);
    TabAtribute->SetCaption("Atribute");
    DSArticole = new TQlvDBDataSource(this);
    DSArticole->SetName("DSArticole");
    DSAtribute = new TQlvDBDataSource(this);
    DSAtribute->SetName("DSAtribute");
    GArticole = Grila(this, TabArticole, "GArticole", DSArticole,
                      {{"DENOBIECT", "Articol", true}, {"CODLIMBA", "Limba", true}, {"DENUMIRE", "Traducere", false}});
    GAtribute = Grila(this, TabAtribute, "GAtribute", DSAtribute,
                      {{"DENATRIB", "Atribut", true}, {"VALATR", "Valoare", true}, {"VALOARE", "Traducere", false}});
    BAdd = new TQlvGlassButton(this);
    BAdd->SetName("BAdd");
    BAdd->SetParent(TabArticole);
    BAdd->SetCaption("&+");
    BAdd->SetBounds(530, 4, 40, 28);
    BAdd->OnClick = [this](TObject *)
    {
        // Created at the first click and kept for later ones, so the selector exists only for
        // users who add articles.
        if (!SelArt)
            SelArt = std::make_unique<TSelectArtObj>(tavJoined);
        SelArt->Execute(u'\r', BAdd, false, false,
                        [this](TDataSet *a)
                        {
                            // The callback can come without a dataset; then no row is added.
                            if (a)
                                AdaugaArticol(a->FieldByName("CodObiect")->AsLargeInt(),
                                              a->FieldByName("DenObiect")->AsString());
                        });
    };
    BDel = new TQlvGlassButton(this);
    BDel->SetName("BDel");
    BDel->SetParent(TabArticole);
    BDel->SetCaption("&-");
    BDel->SetBounds(530, 38, 40, 28);
    BDel->OnClick = [this](TObject *) { StergeArticol(); };
    auto memo = [this](const char *Nume, const char *Titlu, const char *Camp, int T)
    {
        auto *l = new TLabel(this);
        l->SetName(String("L") + Copy(Nume, 3));
        l->SetParent(this);
        l->SetCaption(Titlu);
        l->SetBounds(600, T, 250, 16);
        auto *m = new TQlvDBActiveMemo(this);
        m->SetName(Nume);
        m->SetParent(this);
        m->SetBounds(600, T + 18, 256, 130);
        m->SetDataSource(DSArticole);
        m->SetDataField(Camp);
        return m;
    };
    amDescriere = memo("amDescriere", "Descriere", "DESCRIERE", 76);
    amAvertizare = memo("amAvertizare", "Avertizare", "AVERTIZARE", 240);
    // No card factory is given here, unlike the other lookups, so this one serves only to turn a
    // row's language code into its name.
    DCLimbaRand = new TCardLookup<TDBLimba>(this, "DCLimbaRand", DBLimba, &TDBLimba::Make, Main,
                                            [](TDBLimba *m) { return m->ViewMic; });
    // Index 1 is CODLIMBA in the column list given to Grila above; reordering that list means
    // changing this index. If the column is not a TQlvDBColumn, the grid goes on showing the bare
    // code.
    if (auto *c = dynamic_cast<TQlvDBColumn *>(GArticole->Columns()->Items(1)))
    {
        c->SetQlvButtonStyle(cbsLookupOnly);
        c->SetLookupField("CODLIMBA");
        c->SetLookupDisplay("DENLIMBA");
        c->SetLookupSource(DCLimbaRand);
    }
    // Without the module both sources stay without a dataset, and AdaugaArticol and StergeArticol
    // return early.
    if (DBLimba)
    {
        DSArticole->SetDataSet(DBLimba->LangTrad);
        DSAtribute->SetDataSet(DBLimba->NAtrTRAD);
    }
}

void TFrmLimba::Resize()
{
    TQlvDBEditForm::Resize();
    for (TQlvDBGrid *g : {GArticole, GAtribute})
    {
        // A resize can arrive before the constructor has made the grids, when these pointers are
        // still null. The column test also prevents a division by zero below.
        if (!g || g->Columns()->Count() == 0)
            continue;
        const int n = g->Columns()->Count();
        // Shares the client width equally after keeping 40 pixels back, but gives no column less
        // than 40. Three columns in 516 pixels get 476 / 3 = 158 each; in 100 pixels they get 120
        // / 3 = 40 and the grid has to scroll.
        const int w = std::max(40 * n, g->ClientWidth() - 40) / n;
        for (int i = 0; i < n; ++i)
            g->Columns()->Items(i)->SetWidth(w);
    }
}

// Defined here because the header only declares TSelectArtObj, and the unique_ptr needs the
// complete type to delete it.
TFrmLimba::~TFrmLimba() = default;

void TFrmLimba::DoShow()
{
    TQlvDBEditForm::DoShow();
    // Connects the row lookup by hand when the card appears, before the grids are configured.
    DCLimbaRand->Conecteaza();
    // The form's name is passed along with the grid settings, so renaming the form affects which
    // settings its grids ask for.
    for (TQlvDBGrid *g : {GArticole, GAtribute})
        g->InitConfig(Name(), "0", "?");
}

// Looks for the article first and appends a row only when it has none yet. True means that a row
// was appended, not that it was saved: a failed Post still returns true with the row pending.
bool TFrmLimba::AdaugaArticol(int64_t CodObiect, const String &DenObiect)
{
    TDataSet *t = DBLimba ? DBLimba->LangTrad : nullptr;
    if (!t || !t->Active())
        return false;
    TMemTable k;
    // The search runs on a clone with its own position, so the grid and the memos stay on the
    // user's current row while the rows are walked.
    k.CloneCursor(*t, true);
    for (k.First(); !k.Eof(); k.Next())
        if (k.FieldByName("CODOBIECT")->AsLargeInt() == CodObiect)
        {
            qlvdata::ShowMessage("Articolul selectat se gaseste in lista!'", "Informatie",
                                 qlvdata::TMsgDlgKind::Information);
            return false;
        }
    t->Append();
    t->FieldByName("CODOBIECT")->SetAsLargeInt(CodObiect);
    // The name is only for display here, so a dataset without that column is accepted; CODOBIECT
    // is required.
    if (TField *d = t->FindField("DENOBIECT"))
        d->SetAsString(DenObiect);
    // Only Post is guarded. An error from Append or from setting the fields still reaches the
    // caller.
    try
    {
        t->Post();
    }
    catch (...)
    {
        // the row stays pending for the user to complete
    }
    return true;
}

// Removes the current translation row, and does nothing when the dataset is missing, closed or
// empty.
void TFrmLimba::StergeArticol()
{
    TDataSet *t = DBLimba ? DBLimba->LangTrad : nullptr;
    if (!t || !t->Active())
        return;
    // Pending changes are posted first, so Delete acts on a stored row in browse state. If Post
    // fails, its exception leaves the method and nothing is deleted.
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
    // Delete raises an error on an empty dataset, so the state is checked first.
    if (!t->IsEmpty())
        t->Delete();
}
