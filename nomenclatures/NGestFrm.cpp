// The management unit card.
#include "nomenclatures/NGestFrm.h"

#include "crm/NMesajeDB.h"
#include "documents/QlvDBDocObj.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmAdresa.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NCategPretDB.h"
#include "nomenclatures/NClaseGestDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NomPartMici.h"
#include "nomenclatures/PanouLunar.h"
#include "nomenclatures/PostRetailFrm.h"
#include "documents/CfgTableEdit.h"
#include "lists/ListUtils.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/DocsBackUp.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DateCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Handed to the lookups as a function, not as a value, so Qlv32_MainSQLConnection is read when a
// lookup asks for its connection and not while the card is being built.
TConnection *Main()
{
    return Qlv32_MainSQLConnection;
}

void Eroare(const String &Msg)
{
    qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error);
}

// The component o owns the button and frees it, while p only hosts it on screen. The height is
// fixed at 26, so callers give just the position and the width.
TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const String &Name, const String &Caption, int L, int T, int W)
{
    auto *b = new TQlvGlassButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 26);
    return b;
}
} // namespace

// Builds the card in code. The data sources come before the controls bound to them, and the record
// handlers are attached at the end, when the controls they refresh exist. The module pointer
// DBGest may be null: the data sources then stay without a dataset, and the handlers that need the
// module test it when they run.
TFrmGest::TFrmGest(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmGest");
    CreateTitleBar();
    SetCaption("Fisa Gestiune");
    SetBounds(40, 30, 820, 680);
    SetKeyPreview(true);
    TDataSource *m = MainSource();
    DSAgenda = new TQlvDBDataSource(this);
    DSAgenda->SetName("DSAgenda");
    DSLocatii = new TQlvDBDataSource(this);
    DSLocatii->SetName("DSLocatii");

    auto *sus = CardPanel(this, this, "PIdentitate", 0, 0, 820, 200);
    sus->SetAlign(alTop);
    edDen = CardEdit(this, sus, m, "edDen", "&Denumire", "DEN_GEST", 10, 8, 330, 90);
    edSimbol = CardEdit(this, sus, m, "edSimbol", "Simb&ol", "SIMBOL", 440, 8, 120, 60);
    BMeniu = Buton(this, sus, "BMeniu", ".", 625, 6, 26);
    BInfoSup = Buton(this, sus, "BInfoSup", "Informatii suplimentare", 656, 6, 160);
    BInfoSup->OnClick = [this](TObject *) { InformatiiSuplimentare(); };
    BArhiva = Buton(this, sus, "BArhiva", "Arhiva", 656, 96, 100);
    BArhiva->SetHint("ARHIVA#Documente#atasate");
    LArhiva = new TLabel(this);
    LArhiva->SetName("LArhiva");
    LArhiva->SetParent(sus);
    LArhiva->SetBounds(762, 100, 50, 16);
    LArhiva->SetCaption(String());
    // DBGest is tested at click time because the module can be absent. The number 506 must stay
    // the same here, in ArataArhiva, which fills the LArhiva caption, and in
    // InformatiiSuplimentare.
    BArhiva->OnClick = [this](TObject *)
    {
        if (DBGest)
            ArhivaClick(this, LArhiva, DBGest->GestTable, 506);
    };
    PMGest = new TPopupMenu(this);
    PMGest->SetName("PMGest");
    // The action f is captured by value because the click handler outlives this call. PMGest owns
    // the items, so they are freed together with the menu.
    auto item = [this](const char *nume, const char *titlu, std::function<void()> f)
    {
        auto *i = new TMenuItem(PMGest);
        i->SetName(nume);
        i->SetCaption(titlu);
        i->OnClick = [f](TObject *) { f(); };
        PMGest->Items()->Add(i);
        return i;
    };
    // The two-line text is put in capitals before it is passed on, so its first part arrives as
    // GESTTABLE;M0; and the second stays NGEST1;U0;M1; after the line break.
    MISalvareSablon = item("MISalvareSablon", "Salvare SABLON",
                           [this]
                           {
                               if (DBGest)
                                   SalvareSABLONNou(DBGest, (String("GestTable;M0;") + "\n" + "NGEST1;U0;M1;").toUpper(),
                                                    BMeniu);
                           });
    MIImportSablon = item("MIImportSablon", "Import din SABLON", [this] { ImportSablon(); });
    MIImportClasa9 = item("MIImportClasa9", "Import conturi clasa 9 din sablon",
                          [this]
                          {
                              if (DBGest)
                                  UpdateDinSABLON(DBGest->NGest1, DBGest->GestTable, DBGest, BMeniu);
                          });
    MIMesajeInstant = item("MIMesajeInstant", "Mesaje instant", [] { MessageFrm.MesajModal(String(), String()); });
    MIMesajeOffLine = item("MIMesajeOffLine", "Mesaje off line",
                           [] { AddMesajOracle(Qlv32_AuxSQLConnection, false, String(), String()); });
    MITabele = item("MITabele", "Tabele Quelvar",
                    [this]
                    {
                        auto *f = new TFormViewTables(this);
                        f->InitTables(DBGest);
                        f->ShowModal();
                        delete f;
                    });
    // Opens the menu under the button: the point (0, Height) is the button's lower left corner,
    // (0, 26) at the height set by Buton, and it has to be turned into screen coordinates for
    // Popup.
    BMeniu->OnClick = [this](TObject *)
    {
        const TPoint p = BMeniu->ClientToScreen(TPoint(0, BMeniu->Height()));
        PMGest->Popup(p.X, p.Y);
    };
    LSubunit = new TLabel(this);
    LSubunit->SetName("LSubunit");
    LSubunit->SetParent(sus);
    LSubunit->SetBounds(410, 180, 340, 16);
    LSubunit->SetCaption(String());
    // The lookup gets the module pointer, the function that makes the module, the connection
    // function and a choice of the view to search. The button below writes the chosen CODPERS into
    // the unit's CODGESTIONAR and works with NUME and PRENUME.
    DCGestionar = new TCardLookup<TDBPers>(this, "DCGestionar", DBPers, &TDBPers::Make, Main,
                                           [](TDBPers *x) { return x->ViewMic; });
    dblkGestionar = CardLookupButton(this, sus, m, "dblkGestionar", "&Gestionar", "CODGESTIONAR", DCGestionar, "CODPERS",
                                     "NUME;PRENUME", 10, 36, 390);
    edAnalitic = CardEdit(this, sus, m, "edAnalitic", "Analitic cont ", "AnaliticCont", 410, 39, 120, 100);
    edAntrepozit = CardEdit(this, sus, m, "edAntrepozit", "Cod antrepozit", "CodAntrepozit", 410, 67, 120, 100);
    edObs = CardEdit(this, sus, m, "edObs", "Observatii", "OBS", 10, 70, 300, 90);
    chkInactiv = CardCheck(this, sus, m, "chkInactiv", "INACTIVA", "INACTIV", 660, 39, 120);
    // Unlike DCGestionar, this lookup also gets a function that creates a form, here TFrmLocalit,
    // owned by the component it receives.
    DCLocalit = new TCardLookup<TDBLocalit>(this, "DCLocalit", DBLocalit, &TDBLocalit::Make, Main,
                                            [](TDBLocalit *x) { return x->DBVLocalit1; },
                                            [](TComponent *o) -> TComponent * { return new TFrmLocalit(o); });
    // Bound to DSAgenda and not to the main source: the town, like the phone and the address text,
    // is stored in the unit's address row (NAgenda), not in the unit's own row.
    dblkLocalit = CardLookupButton(this, sus, DSAgenda, "dblkLocalit", "&Localitate", "CODLOCALIT", DCLocalit,
                                   "CODLOCALIT", "DEN_LOCALIT", 10, 98, 390);
    edTelefon = CardEdit(this, sus, DSAgenda, "edTelefon", "Tele&fon", "TELEFON", 410, 101, 150, 60);
    edAdresa = CardEdit(this, sus, DSAgenda, "edAdresa", String(), "ADRESA", 10, 132, 480, 0);
    // The address text cannot be typed here; it is changed through EditeazaAdresa. A click on the
    // text does the same as the BAdresa button, and it respects that button's enabled state.
    edAdresa->SetReadOnly(true);
    edAdresa->OnClick = [this](TObject *)
    {
        if (BAdresa->Enabled())
            EditeazaAdresa();
    };
    BAdresa = Buton(this, sus, "BAdresa", "Adre&sa", 500, 130, 80);
    BAdresa->OnClick = [this](TObject *) { EditeazaAdresa(); };
    chkGMaster = CardCheck(this, sus, m, "chkGMaster", "Gestiune principala a subunitatii", "GMaster", 10, 160, 300);
    DCPostRetail = new TCardLookup<TPostRetailDB>(this, "DCPostRetail", PostRetailDB, &TPostRetailDB::Make, Main,
                                                  [](TPostRetailDB *x) { return x->ViewMic; },
                                                  [](TComponent *o) -> TComponent * { return new TEpostRetail(o); });
    dblkPostRetail = CardLookupButton(this, sus, m, "dblkPostRetail", "Post &QlvRetail", "CODPOSTRETAIL", DCPostRetail,
                                      "COD", "DENUMIRE", 410, 130, 0);
    // The button was created with width 0; its real place and size, 210 by 28 to the right of
    // BAdresa, are set here.
    dblkPostRetail->SetBounds(590, 130, 210, 28);

    Pagini = new TPageControl(this);
    Pagini->SetName("Pagini");
    Pagini->SetParent(this);
    Pagini->SetAlign(alClient);
    TabGeneral = CardPage(this, Pagini, "TabGeneral", "Tip si caracterizare");
    TabClasa9 = CardPage(this, Pagini, "TabClasa9", "Clasa 9");
    TabVersiuni = CardPage(this, Pagini, "TabVersiuni", "Versiuni listare implicite");
    TabCarnete = CardPage(this, Pagini, "TabCarnete", "Carnete doc. implicite");

    TWinControl *g = TabGeneral;
    // The value stored in TIP is the position of the caption in the list, counted from 0. "Sectie
    // productie" is therefore 2, "Parcela agricola" 5 and "Camera" 6, the same numbers that
    // ArataPanouri and CampSchimbat test. New types belong at the end, with the loop bound raised;
    // inserting or reordering captions would change the meaning of the stored rows.
    rgTip = new TQlvDBActiveRadioGroup(this);
    rgTip->SetName("rgTip");
    rgTip->SetParent(g);
    rgTip->SetCaption("Tip gestiune");
    rgTip->SetBounds(10, 6, 200, 210);
    {
        TStringList items, values;
        const char *const tipuri[] = {"Depozit sau Auxiliare", "Magazin",           "Sectie productie",
                                      "Depozit de sectie",     "Stocuri neconforme", "Parcela agricola",
                                      "Camera",                "Parc auto"};
        for (int i = 0; i < 8; ++i)
        {
            items.Add(tipuri[i]);
            values.Add(IntToStr(int64_t(i)));
        }
        rgTip->SetItems(&items);
        rgTip->SetValues(&values);
    }
    rgTip->SetDataSource(m);
    rgTip->SetDataField("TIP");

    // PProductie, PCamera and PParcela share the same corner (220, 6) of the page. ArataPanouri
    // shows at most one of them, according to the unit type, so they do not cover one another.
    PProductie = CardPanel(this, g, "PProductie", 220, 6, 580, 150);
    edNrSchimburi = CardEdit(this, PProductie, m, "edNrSchimburi", "Nr.schimburi", "NrSchimburi", 0, 4, 50, 90);
    edOreSchimb = CardEdit(this, PProductie, m, "edOreSchimb", "Ore/schimb", "OreSchimb", 150, 4, 50, 80);
    auto *lo = new TLabel(this);
    lo->SetName("LOraStart");
    lo->SetParent(PProductie);
    lo->SetCaption("Incepere program");
    lo->SetBounds(290, 7, 110, 16);
    dtpOraStart = new TDateTimePicker(this);
    dtpOraStart->SetName("dtpOraStart");
    dtpOraStart->SetParent(PProductie);
    dtpOraStart->SetKind(dtkTime);
    dtpOraStart->SetFormat("HH:mm");
    dtpOraStart->SetBounds(400, 4, 80, 22);
    // The picker has no data field of its own: CitesteOra fills it from the record and OnChange
    // writes it back. It starts disabled and is enabled once the unit is being edited.
    dtpOraStart->SetEnabled(false);
    // Writes the chosen hour into ORASTART on the fixed day 1900-01-01, keeping just the fraction
    // of the picker's value: 06:30 is 6.5 / 24 = 0.2708, whatever date the picker holds. The
    // FIntern test ignores changes made by CitesteOra, which would otherwise write the value just
    // read back into the record.
    dtpOraStart->OnChange = [this](TObject *)
    {
        if (!FIntern && Editare())
            DBGest->GestTable->FieldByName("ORASTART")->SetAsDateTime(EncodeDate(1900, 1, 1) +
                                                                   (dtpOraStart->Time() - int(dtpOraStart->Time())));
    };
    edCoefMat = CardEdit(this, PProductie, m, "edCoefMat", "Coef.chelt.mat.", "CoefCheltMat", 0, 34, 70, 100);
    edCoefMan = CardEdit(this, PProductie, m, "edCoefMan", "Coef.chelt.man.", "coefcheltman", 190, 34, 70, 100);
    BCoeficienti = Buton(this, PProductie, "BCoeficienti", "...", 370, 32, 30);
    BCoeficienti->SetHint("Actualizare coeficienti in retete");
    BCoeficienti->SetShowHint(true);
    BCoeficienti->OnClick = [this](TObject *) { ActualizeazaCoeficienti(); };
    edZileTermen = CardEdit(this, PProductie, m, "edZileTermen", "Zile decalaj termen", "ZileTermen", 0, 64, 50, 120);
    edZileLucr = CardEdit(this, PProductie, m, "edZileLucr", "Zile lucr. pe sapt.", "ZileLucr", 190, 64, 50, 120);
    edCapProd = CardEdit(this, PProductie, m, "edCapProd", "Capacitate maxima de productie (kg)", "CapProd", 0, 94,
                         100, 220, &LCapProd);
    DCGestTr = new TCardLookup<TProiectSecDB>(this, "DCGestTr", ProiectSecDB, &TProiectSecDB::Make, Main,
                                              [](TProiectSecDB *x) { return x->ViewMicGest; });
    dblkGestTr = CardLookupButton(this, PProductie, m, "dblkGestTr", "Gest.dest. produse", "CODGESTTR", DCGestTr,
                                  "CODGEST", "DEN_GEST", 0, 120, 400);
    PCamera = CardPanel(this, g, "PCamera", 220, 6, 300, 30);
    edLocuri = CardEdit(this, PCamera, m, "edLocuri", "Locuri", "Cantitate", 0, 4, 80, 60);
    PParcela = CardPanel(this, g, "PParcela", 220, 6, 300, 30);
    // Created without a data source because the hectares belong to the monthly description, and
    // the panel that supplies that source, Lunar, is created further down. The field is bound as
    // soon as Lunar exists.
    edHectare = CardEdit(this, PParcela, nullptr, "edHectare", "Nr. hectare", "Suprafata", 0, 4, 80, 80);

    DCClasa = new TCardLookup<TClaseGestDB>(this, "DCClasa", ClaseGestDB, &TClaseGestDB::Make, Main,
                                            [](TClaseGestDB *x) { return x->ViewMic; });
    dblkClasa = CardLookupButton(this, g, m, "dblkClasa", "&Clasa de caracterizare", "CODCLASA", DCClasa, "CODCLASEG",
                                 "DEN_CLASEG", 10, 226, 390);
    // Accepts just the lowest classes of the tree: a class whose NRANALITICE is not 0 has
    // subclasses and is refused with a message. The test reads the current row of the lookup's
    // view; when the view is closed or empty, or has no such column, the choice is let through.
    dblkClasa->OnValidate = [this](TObject *, bool &CanPost)
    {
        TDataSet *v = DCClasa->DataSet();
        TField *n = v && v->Active() && !v->IsEmpty() ? v->FindField("NRANALITICE") : nullptr;
        if (n && n->AsInteger() != 0)
        {
            Eroare("Nu poti selecta o clasa care are subclase !");
            CanPost = false;
        }
    };
    DCIoArt = new TCardLookup<TDBIOArt>(this, "DCIoArt", DBIOArt, &TDBIOArt::Make, Main,
                                        [](TDBIOArt *x) { return x->ViewMic; });
    dblkIoArt = CardLookupButton(this, g, m, "dblkIoArt", "Tip Co&ntabil implicit", "CODCONT", DCIoArt, "CODIOART",
                                 "DEN_IOART", 410, 226, 390);
    DCCatPret = new TCardLookup<TNCategPretDB>(this, "DCCatPret", NCategPretDB, &TNCategPretDB::Make, Main,
                                               [](TNCategPretDB *x) { return x->ViewMicCatPret; });
    dblkCatPret = CardLookupButton(this, g, m, "dblkCatPret", "Ca&tegoria de pret", "CODCATPRET", DCCatPret, "CODCATPRET",
                                   "DEN_CATPRET", 10, 260, 390);
    DCActivit = new TCardLookup<TDBActivit>(this, "DCActivit", DBActivit, &TDBActivit::Make, Main,
                                            [](TDBActivit *x) { return x->DBVActivit1; },
                                            [](TComponent *o) -> TComponent * { return new TFrmActivit(o); });
    dblkActivit = CardLookupButton(this, g, m, "dblkActivit", "Acti&vitatea", "CODACTIVIT", DCActivit, "CODACTIVIT",
                                   "DEN_ACTIVIT", 10, 294, 390);
    DCCaenSec = new TCardLookup<TDBCaenSec>(this, "DCCaenSec", DBCaenSec, &TDBCaenSec::Make, Main,
                                            [](TDBCaenSec *x) { return x->ViewMic; });
    dblkCaenSec = CardLookupButton(this, g, m, "dblkCaenSec", "CAEN activ.sec.D394", "CODCAENSEC", DCCaenSec,
                                   "CODCAENSEC", "DENUMIRE", 10, 328, 390);
    auto *ll = new TLabel(this);
    ll->SetName("LLocatii");
    ll->SetParent(g);
    ll->SetCaption("Locatii pentru gestiunea curenta");
    ll->SetBounds(410, 262, 300, 16);
    GLocatii = new TQlvDBGrid(this);
    GLocatii->SetName("GLocatii");
    GLocatii->SetParent(g);
    GLocatii->SetBounds(410, 280, 330, 110);
    GLocatii->SetReadOnly(true);
    GLocatii->SetDataSource(DSLocatii);
    for (auto [f, t, w] : {std::tuple<const char *, const char *, int>{"INDEXLOCAL", "Nr.", 40}, {"DENUMIRE", "Locatie", 260}})
    {
        TColumn *c = GLocatii->Columns()->Add();
        c->SetFieldName(f);
        c->Title()->SetCaption(t);
        c->SetWidth(w);
    }
    BLocAdd = Buton(this, g, "BLocAdd", "&+", 750, 280, 40);
    BLocDel = Buton(this, g, "BLocDel", "&-", 750, 312, 40);
    BLocDel->OnClick = [this](TObject *) { StergeLocatie(); };
    // Opens a search over the fixed locations and adds the chosen ones to the unit's list through
    // AdaugaLocatie.
    BLocAdd->OnClick = [this](TObject *)
    {
        if (!DBGest)
            return;
        TDataSet *l = DBGest->NLocatii;
        // A row still being edited is posted first. Without this, AdaugaLocatie would find the
        // table outside browse state and write the chosen location over that row instead of
        // appending a new one.
        if (l->State() == dsEdit || l->State() == dsInsert)
            l->Post();
        // Holds the module for as long as the search runs; this must be paired with the
        // ReleaseModule call at the end of the handler.
        TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, DBGest->SQLConnection());
        // The low 30 bits of the card's address make a nonnegative number that fits an int and
        // tells this card's view apart from those of other cards open at the same time.
        std::unique_ptr<TDataSet> v(DBGest->ViewMicLocatiiFixe->GetView(int(intptr_t(this) & 0x3FFFFFFF)));
        TQlvDBDataViewProps *p = GetDataViewProps(v.get());
        if (p)
        {
            // The location is added here, so CanChoose is set to false and the search does not go
            // on to make the choice itself. A location already in the list is reported by
            // AdaugaLocatie and not added again.
            p->OnChoose = [this](QChar &, TDataSet *d, bool &CanChoose)
            {
                CanChoose = false;
                AdaugaLocatie(d->FieldByName("CODLOCATIE")->AsLargeInt(), d->FieldByName("DENUMIRE")->AsString());
            };
            QChar k(13);
            p->ShowSearch(k, BLocAdd, -1, -1, -1);
        }
        // The view is destroyed before the module it came from is released; the unique_ptr alone
        // would free it at the end of the handler, after the release.
        v.reset();
        TQlvDBModule::ReleaseModule(DBGest);
    };

    // The panel receives a function and not the object itself, so it asks DBGest for the current
    // NGest_DetailObj at each call and gets null when there is no module.
    Lunar = std::make_unique<TPanouLunar>(this, TabClasa9, 800,
                                          [] { return DBGest ? DBGest->NGest_DetailObj.get() : nullptr; });
    Lunar->PTitlu->SetCaption("CLASA 9 : Intervale de valabilitate a descrierii");
    edHectare->SetDataSource(Lunar->Sursa);
    // The accounts are read over the connection of the unit module when there is one, and over the
    // main connection otherwise. The seven account buttons below share this one lookup.
    DCConturi = new TCardLookup<TDBNCont>(this, "DCConturi", DBNCont, &TDBNCont::Make,
                                          [] { return DBGest ? DBGest->SQLConnection() : Main(); },
                                          [](TDBNCont *x) { return x->ViewMic; }, FindEditFormClass("TFrmNCont"));
    // synthetic accounts cannot be chosen; the module reads the same rows to tell an active account
    DCConturi->DupaConectare = [this](TDataSet *d)
    {
        ValidareCont = std::make_unique<TValidareCont>(d);
        if (DBGest)
            DBGest->ConturiCard = d;
    };
    const struct
    {
        const char *nume, *camp, *titlu;
    } conturi[] = {{"dblkCheltuieli", "CHELTUIELI", "Activit de baza"},
                   {"dblkVenituri", "VENITURI", "Productia obtinuta"},
                   {"dblkVeniturik", "VENITURIK", "Prod. neterminata"},
                   {"dblkCheltuieliAux", "CHELTUIELIAUX", "Auxiliare"},
                   {"dblkCheltuieliInd", "CHELTUIELIIND", "Indirecte"},
                   {"dblkCheltuieliAdmin", "CHELTUIELIADMIN", "Administratie"},
                   {"dblkCheltuieliDesf", "CHELTUIELIDESF", "Desfacere"}};
    // Lays the accounts out in two columns, filled row by row. For i = 3 (Auxiliare) the button
    // goes to x = 10 + 1 * 390 = 400 and y = 28 + 1 * 34 = 62. The table above is indexed up to
    // Conturi.size(), so it must have at least as many rows as that array.
    for (size_t i = 0; i < Conturi.size(); ++i)
        Conturi[i] = CardLookupButton(this, Lunar->PDetalii, Lunar->Sursa, conturi[i].nume, conturi[i].titlu,
                                      conturi[i].camp, DCConturi, "CODCONT", "SIMBOL", 10 + int(i % 2) * 390,
                                      28 + int(i / 2) * 34, 380);

    // Makes two buttons for each version slot, one to choose and one to clear. Pozitie is the
    // index of the slot's field in GestTable and also goes into the button names, so no two slots
    // may share it.
    for (size_t i = 0; i < Versiuni.size(); ++i)
    {
        TVersiune &v = Versiuni[i];
        const int t = 10 + int(i) * 34;
        v.Buton = Buton(this, TabVersiuni, "BVer" + IntToStr(int64_t(v.Pozitie)), v.Titlu, 10, t, 500);
        // Capturing &v is correct after the loop ends, because v refers to the element of Versiuni
        // and not to a local copy. The array has to stay in place for as long as the buttons can
        // be clicked.
        v.Buton->OnClick = [this, &v](TObject *) { AlegeVersiune(v); };
        v.Minus = Buton(this, TabVersiuni, "BMinus" + IntToStr(int64_t(v.Pozitie)), "-", 520, t, 30);
        v.Minus->OnClick = [this, &v](TObject *) { StergeVersiune(v); };
    }

    // Each row names a button, its title, the unit's field and, as a pointer to member, the
    // TProiectSecDB view that lists that kind of book. The rows must be at least as many as the
    // elements of Carnete, which the loop below runs through.
    const struct
    {
        const char *nume, *titlu, *camp;
        TQlvDBDataViewInfo *TProiectSecDB::*view;
    } carnete[] = {
        {"dblkCarnetRP", "Carnet implicit pentru raport de productie - manopera", "CARNETRP",
         &TProiectSecDB::ViewMicCarneteRP},
        {"dblkCarnetCmdInt", "Carnet implicit pentru comanda interna", "CARNETCMDINT",
         &TProiectSecDB::ViewMicCarneteCmdInt},
        {"dblkCarnetBC", "Carnet implicit pentru bon de consum", "CARNETBC", &TProiectSecDB::ViewMicCarneteBC},
        {"dblkCarnetNP", "Carnet implicit pentru nota de predare", "CARNETNP", &TProiectSecDB::ViewMicCarneteNP},
    };
    for (size_t i = 0; i < Carnete.size(); ++i)
    {
        auto view = carnete[i].view;
        // The lookup's name is the button's name with the prefix dblk replaced by DC: Copy counts
        // from 1, so position 5 of dblkCarnetRP gives CarnetRP and the result is DCCarnetRP.
        DCCarnete[i] = new TCardLookup<TProiectSecDB>(this, String("DC") + Copy(carnete[i].nume, 5), ProiectSecDB,
                                                      &TProiectSecDB::Make, Main,
                                                      [view](TProiectSecDB *x) { return x->*view; });
        Carnete[i] = CardLookupButton(this, TabCarnete, m, carnete[i].nume, carnete[i].titlu, carnete[i].camp,
                                      DCCarnete[i], "CODCARNET", "SIMBOL", 10, 10 + int(i) * 40, 500);
        TCardLookup<TProiectSecDB> *dc = DCCarnete[i];
        // the book views list the books of the unit's subunit while the search is open
        Carnete[i]->OnPrepareView = [this, dc](TObject *, QChar &, TQlvDBDataConnection *&)
        {
            if (ProiectSecDB && DBGest)
                ProiectSecDB->SetSubunitatea(DBGest->GestTable->FieldByName("CODSUBUNIT")->AsLargeInt());
            // A dataset opened earlier still holds the rows of the previous subunit; closing and
            // opening it makes it read the list again after the subunit was set.
            if (TDataSet *d = dc->DataSet())
            {
                d->Close();
                d->Open();
            }
        };
        // ProiectSecDB is shared with other users of the module, so the subunit goes back to 0
        // when the search returns; otherwise the restriction would stay on for them.
        Carnete[i]->OnComeback = [](TObject *)
        {
            if (ProiectSecDB)
                ProiectSecDB->SetSubunitatea(0);
        };
    }

    // A separate data source on GestTable that serves as a listener: no control is bound to it,
    // and its two events let the card follow field changes and the start of editing.
    DSUrmarire = new TQlvDBDataSource(this);
    DSUrmarire->SetName("DSUrmarire");
    if (DBGest)
    {
        DSAgenda->SetDataSet(DBGest->NAgenda);
        DSLocatii->SetDataSet(DBGest->NLocatii);
        Lunar->Leaga(DBGest->NGest1);
        DSUrmarire->SetDataSet(DBGest->GestTable);
    }
    // The field is null when the whole record changes, as on moving to another unit, and
    // OnRecordChanged deals with that case. Just the change of a single field reaches
    // CampSchimbat, so browsing does not trigger its resets. FIntern shuts out the changes the
    // card makes itself.
    DSUrmarire->SetOnDataChange(
        [this](TObject *, TField *f)
        {
            if (!FIntern && f)
                CampSchimbat(f);
        });
    DSUrmarire->SetOnStateChange(
        [this](TObject *)
        {
            if (Editare())
                dtpOraStart->SetEnabled(true);
        });
    // Refreshes what no data field keeps up to date by itself: the monthly panel, the version
    // captions, the start hour, the type panels, the subunit and the archive caption.
    OnRecordChanged = [this](TObject *)
    {
        Lunar->RecordNou();
        ArataVersiuni();
        CitesteOra();
        ArataPanouri();
        ArataSubunit();
        ArataArhiva();
    };
}

// The child controls and data sources are destroyed by the base class, after this form's own
// members are gone. Whatever could still call back into the form is therefore cut off here first.
TFrmGest::~TFrmGest()
{
    // Clears the module's pointer just when it still refers to this card's accounts; if another
    // card has set its own since, that one must stay.
    if (DBGest && DCConturi->DataSet() && DBGest->ConturiCard == DCConturi->DataSet())
        DBGest->ConturiCard = nullptr;
    // The validator reads the dataset of DCConturi, so it goes while that dataset still exists.
    ValidareCont.reset();
    DSUrmarire->SetOnDataChange(nullptr);
    DSUrmarire->SetOnStateChange(nullptr);
    DSUrmarire->SetDataSet(nullptr);
    OnRecordChanged = nullptr;
    // These handlers hold references to elements of Versiuni, which is destroyed before the
    // buttons are.
    for (TVersiune &v : Versiuni)
        v.Buton->OnClick = v.Minus->OnClick = nullptr;
}

// Tells whether the unit is being edited or added, going by the table's NetState and not by its
// State. Without the module the answer is false, so callers that got true may use DBGest without
// testing it again.
bool TFrmGest::Editare() const
{
    TQlvDBMasterTable *t = DBGest ? DBGest->GestTable : nullptr;
    return t && (t->NetState() == dsNetEdit || t->NetState() == dsNetInsert);
}

// Fills the card for the record that is current when the form appears, with the same steps as
// OnRecordChanged. InitPanels runs before the monthly panel is given its record, and the card
// opens on the general page.
void TFrmGest::DoShow()
{
    TQlvDBEditForm::DoShow();
    Lunar->InitPanels();
    Lunar->RecordNou();
    ArataSubunit();
    ArataPanouri();
    ArataVersiuni();
    CitesteOra();
    ArataArhiva();
    dtpOraStart->SetEnabled(Editare());
    Pagini->SetActivePage(TabGeneral);
}

void TFrmGest::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    // F3 shows or hides the interval part of the class 9 panel. The key is not consumed: it still
    // goes on to the base form.
    if (Key == 114) // F3
        Lunar->ArataAscundeInterval();
    TQlvDBEditForm::KeyDown(Key, Shift);
}

void TFrmGest::ArataArhiva()
{
    TDataSet *t = DBGest ? DBGest->GestTable : nullptr;
    if (t && t->Active())
        DoCaptionArhiva(LArhiva, 506, t->FieldByName("CODGEST")->AsLargeInt());
}

// Shows the name of the unit's subunit. When the code is 0, the name of subunit 1 appears followed
// by a question mark, which tells an assumed subunit from a stored one.
void TFrmGest::ArataSubunit()
{
    TDataSet *t = DBGest ? DBGest->GestTable : nullptr;
    if (!t || !t->Active())
        return;
    // Fields are reached here by position, counted from 0, as in ArataPanouri, CitesteOra and
    // CampSchimbat. A change in the column order of GestTable has to be carried into all these
    // numbers.
    const int64_t s = t->Fields(9)->AsLargeInt();
    LSubunit->SetCaption("Subunitate: " + (s != 0 ? GetDenSubunit(s) : GetDenSubunit(1) + "?"));
}

// Position 16 holds the unit type. With a closed table the type counts as 0, which matches none of
// the three panels, so all of them are hidden.
void TFrmGest::ArataPanouri()
{
    TDataSet *t = DBGest ? DBGest->GestTable : nullptr;
    const int tip = t && t->Active() ? t->Fields(16)->AsInteger() : 0;
    PProductie->SetVisible(tip == 2);
    PCamera->SetVisible(tip == 6);
    PParcela->SetVisible(tip == 5);
    // the secondary activities are reported only by firms that declare them
    TConstObj *c = KConst ? KConst->GetConstObj("FirmaActivSecRap", true) : nullptr;
    // Without the constants object, or without the constant itself, the button is hidden; just the
    // value 1 shows it.
    dblkCaenSec->SetVisible(c && c->AsInteger() == 1);
}

void TFrmGest::CitesteOra()
{
    TDataSet *t = DBGest ? DBGest->GestTable : nullptr;
    if (!t || !t->Active())
        return;
    // SetTime may raise the picker's OnChange, which would write into the record; the raised
    // counter stops that. Being a counter and not a flag, it stays correct when such sections are
    // nested.
    ++FIntern;
    const TDateTime o = t->Fields(20)->AsDateTime();
    // Drops the day and keeps the hour: 1900-01-01 06:30 is stored as 2.2708, and taking away 2
    // leaves 0.2708. It is the reverse of what the picker's OnChange does.
    dtpOraStart->SetTime(o - int(o));
    --FIntern;
}

// Called by DSUrmarire after one field of the unit has changed. That source gets its dataset just
// when DBGest exists, so the module is not tested here.
void TFrmGest::CampSchimbat(TField *Camp)
{
    TDataSet *t = DBGest->GestTable;
    const int poz = Camp->Index();
    // Matches the changed field to a version slot by its position and shows the clearing button as
    // long as the field has a value. AlegeVersiune and StergeVersiune rely on this and update the
    // caption alone.
    for (TVersiune &v : Versiuni)
        if (v.Pozitie == poz)
            v.Minus->SetVisible(!Camp->IsNull());
    if (poz == 16)
    {
        ArataPanouri();
        // A unit that stops being a production section loses the values at positions 18 and 19: on
        // a change of type from 2 to 1, both become 0 and the production panel disappears. FIntern
        // is raised so that these two writes do not come back into this method.
        if (Camp->AsInteger() != 2)
        {
            ++FIntern;
            t->Fields(18)->SetAsInteger(0);
            t->Fields(19)->SetAsFloat(0);
            --FIntern;
        }
    }
}

void TFrmGest::ArataVersiuni()
{
    TDataSet *t = DBGest ? DBGest->GestTable : nullptr;
    for (TVersiune &v : Versiuni)
    {
        TField *f = t && t->Active() ? t->Fields(v.Pozitie) : nullptr;
        const bool are = f && !f->IsNull();
        // With a value present the caption is the title, a colon and the name of the list version;
        // a null field or a closed table leaves the title alone and hides the clearing button.
        v.Buton->SetCaption(String(v.Titlu) + (are ? ": " + GetListaName(v.Lista, f->AsLargeInt()) : String()));
        v.Minus->SetVisible(are);
    }
}

// Lets the user pick the default version of one list. Outside editing it shows the stop mark at
// the button, if that hook is set, and changes nothing.
void TFrmGest::AlegeVersiune(TVersiune &V)
{
    if (!Editare())
    {
        if (const auto &h = QlvDBTablesHooks().ShowStopMark)
            h(this, V.Buton);
        return;
    }
    if (!CereVerLista(V.Lista, V.Buton, true, "Versiuni posibile ", false))
        return;
    // After a successful choice the version number is read from the upper half of the button's
    // Tag, bits 16 to 31: a Tag of 0x00070003 gives version 7. The mask limits the number to
    // 65535.
    const int64_t ver = (int64_t(V.Buton->Tag()) >> 16) & 0xFFFF;
    DBGest->GestTable->Fields(V.Pozitie)->SetAsLargeInt(ver);
    V.Buton->SetCaption(String(V.Titlu) + ": " + GetListaName(V.Lista, ver));
}

void TFrmGest::StergeVersiune(TVersiune &V)
{
    if (!Editare())
        return;
    // The field becomes null and not 0, because ArataVersiuni and CampSchimbat take any value that
    // is not null for a chosen version.
    DBGest->GestTable->Fields(V.Pozitie)->Clear();
    V.Buton->SetCaption(V.Titlu);
}

// Adds a location to the unit's list and posts it. Returns false, after a message, when the
// location is already there.
bool TFrmGest::AdaugaLocatie(int64_t CodLocatie, const String &Denumire)
{
    TDataSet *l = DBGest->NLocatii;
    TMemTable k;
    // The search for a duplicate runs on a clone of the rows, so the current row of the table and
    // of the grid does not move. The filter is switched off on the clone so that rows hidden by a
    // filter are compared as well.
    k.CloneCursor(*l, true);
    k.SetFiltered(false);
    for (k.First(); !k.Eof(); k.Next())
        if (k.FieldByName("CODLOCATIE")->AsLargeInt() == CodLocatie)
        {
            qlvdata::ShowMessage("Ai mai selectat aceasta locatie.", "Informatie", qlvdata::TMsgDlgKind::Information);
            return false;
        }
    // A new row is started just from browse state; when the table is already in insert, the values
    // go into the row that is open.
    if (l->State() == dsBrowse)
        l->Append();
    l->FieldByName("CODLOCATIE")->SetAsLargeInt(CodLocatie);
    // The name is copied along with the code so that the grid, which shows DENUMIRE, has it at
    // once; a table without this column is accepted.
    if (TField *d = l->FindField("DENUMIRE"))
        d->SetAsString(Denumire);
    l->Post();
    return true;
}

void TFrmGest::StergeLocatie()
{
    TDataSet *l = DBGest ? DBGest->NLocatii : nullptr;
    // Delete needs a current row, so a closed or empty list is left alone.
    if (l && l->Active() && !l->IsEmpty())
        l->Delete();
}

void TFrmGest::EditeazaAdresa()
{
    // The editing state is tested here as well because the address box and the button both lead to
    // this method.
    if (!DBGest || !Editare())
        return;
    EditeazaAdresaCard(DBGest->NAgenda, BAdresa);
}

// Copies the unit's two cost coefficients into all PRODGEST rows of that unit. The values come
// from the record on the card, so figures typed but not yet saved are the ones used.
void TFrmGest::ActualizeazaCoeficienti()
{
    if (!DBGest)
        return;
    TDataSet *t = DBGest->GestTable;
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    auto gata = [] { qlvdata::ShowMessage("Gata!", "Informatie", qlvdata::TMsgDlgKind::Information); };
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText("UPDATE <OWNER>.PRODGEST SET COEFMAT = :mat, COEFMAN = :man WHERE CODGEST = :g");
        q.ParamByName("mat").SetAsFloat(t->FieldByName("COEFCHELTMAT")->AsFloat());
        q.ParamByName("man").SetAsFloat(t->FieldByName("COEFCHELTMAN")->AsFloat());
        q.ParamByName("g").SetAsLargeInt(t->FieldByName("CODGEST")->AsLargeInt());
        q.ExecSQL();
        // The commit ends whatever transaction is open on the main connection, not just this
        // update; with none open there is nothing to commit.
        if (c->InTransaction())
            c->Commit();
    }
    catch (...)
    {
        // the message comes first, the error is then reported as any other
        gata();
        throw;
    }
    gata();
}

void TFrmGest::InformatiiSuplimentare()
{
    TDataSet *t = DBGest ? DBGest->GestTable : nullptr;
    std::vector<TCFGObj *> obiecte;
    // The extension row is read by the unit's code, so it needs an open table with a current
    // record. Otherwise the list stays empty.
    if (t && t->Active() && !t->IsEmpty())
        obiecte.push_back(new TCFGObj("NGESTEXT", t,
                                      "SELECT * FROM <OWNER>.NGESTEXT E WHERE CODGEST = " +
                                          IntToStr(t->FieldByName("CODGEST")->AsLargeInt())));
    if (!ArataInformatiiSuplimentare(t ? t->FieldByName("DEN_GEST")->AsString() : String(), 506, obiecte))
        qlvdata::ShowMessage("Nu ai definit structura tabelelor configurabile pentru acest tip de document", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
}

// Fills the unit from a template and then puts back the subunit that applies to the session.
void TFrmGest::ImportSablon()
{
    if (!DBGest)
        return;
    TDataSet *t = DBGest->GestTable;
    ImportdinSABLON(t, DBGest, BMeniu);
    const int64_t sub = GetSubunitateDoc(-1, false);
    // The template may carry the subunit of the unit it was saved from: if it brings 3 and
    // GetSubunitateDoc gave 1, the record ends with 1. This has to follow the import, which would
    // overwrite it, and the record is put into edit just when the two differ.
    if (t->Active() && t->FieldByName("CODSUBUNIT")->AsLargeInt() != sub)
    {
        TryToEdit(t);
        t->FieldByName("CODSUBUNIT")->SetAsLargeInt(sub);
    }
}
