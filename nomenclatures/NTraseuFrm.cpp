// The route editor.
#include "nomenclatures/NTraseuFrm.h"

#include "nomenclatures/GoogleMaps.h"
#include "nomenclatures/NAgendaDB.h"
#include "nomenclatures/NLocalitDB.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

namespace
{
// Edits one route: its data on top, its stops in a grid, and a map tab with a check list of the
// same stops. The grid rows hold the stored positions and the check list holds the working order:
// GetTraseuItems builds the list from the rows, and SetPozTraseu writes the order back before a
// post and when the map tab is left. Marker clicks come through the message server and a worker
// thread to ProceseazaMesaj. SkipAgenda is shared by these paths and stops the grid's change event
// from rebuilding the list during their own row moves. TraseeDB must exist before the form is
// shown.
TButton *Buton(TComponent *o, TWinControl *p, const char *name, const String &caption, const String &hint, int x,
               int w = 70)
{
    auto *b = new TButton(o);
    b->SetName(name);
    b->SetParent(p);
    b->SetCaption(caption);
    b->SetHint(hint);
    b->SetBounds(x, 4, w, 24);
    return b;
}

TQlvDBActiveEdit *Edit(TComponent *o, TWinControl *p, TDataSource *ds, const char *name, const char *field, int x,
                       int w)
{
    auto *e = new TQlvDBActiveEdit(o);
    e->SetName(name);
    e->SetParent(p);
    e->SetBounds(x, 8, w, 22);
    e->SetDataSource(ds);
    e->SetDataField(field);
    return e;
}
} // namespace

TTraseeLivrForm::TTraseeLivrForm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("TraseeLivrForm");
    SetCaption("Nomenclator trasee livrare");
    SetClientSize(820, 560);
    DSTraseu = new TDataSource(this);
    // The module may be absent while the form is built, but the show handler uses it without a
    // check.
    DSTraseu->SetDataSet(TraseeDB ? TraseeDB->TraseuLivr : nullptr);
    DSAgenda = new TDataSource(this);
    PHeader = new TPanel(this);
    PHeader->SetName("PHeader");
    PHeader->SetParent(this);
    PHeader->SetAlign(alTop);
    PHeader->SetHeight(64);
    PHeader->SetCaption(String());
    ESimbol = Edit(this, PHeader, DSTraseu, "ESimbol", "SimbolTraseu", 8, 80);
    EDenumire = Edit(this, PHeader, DSTraseu, "EDenumire", "DenTraseu", 96, 260);
    EOpriri = Edit(this, PHeader, DSTraseu, "EOpriri", "Opriri", 364, 50);
    EOre = Edit(this, PHeader, DSTraseu, "EOre", "Ore", 422, 40);
    EMinute = Edit(this, PHeader, DSTraseu, "EMinute", "Minute", 470, 40);
    RGTip = new TQlvDBActiveRadioGroup(this);
    RGTip->SetName("RGTip");
    RGTip->SetParent(PHeader);
    RGTip->SetCaption("Tip");
    RGTip->SetBounds(520, 2, 190, 58);
    {
        // The two lists run in parallel: the first text stores 0 in Tip and the second stores 1.
        TStringList texte, valori;
        texte.Add("traseu de livrare");
        texte.Add("traseu de vizitare");
        valori.Add("0");
        valori.Add("1");
        RGTip->SetItems(&texte);
        RGTip->SetValues(&valori);
    }
    RGTip->SetDataSource(DSTraseu);
    RGTip->SetDataField("Tip");
    TraseeLivrNav = new TQlvDBDefNavigatorToolbar(this);
    TraseeLivrNav->SetName("TraseeLivrNav");
    TraseeLivrNav->SetParent(PHeader);
    TraseeLivrNav->SetBounds(716, 2, 100, 58);
    TraseeLivrNav->SetNavigateOptions({noEdit, noNavigate, noInsert});
    TraseeLivrNav->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op) {
        TraseeLivrNavBeforeOperation(op);
    };
    TraseeLivrNav->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) {
        TraseeLivrNavAfterOperation(op);
    };
    TraseeLivrNav->SetDataSource(DSTraseu);

    LGraficDoc = new TPageControl(this);
    LGraficDoc->SetName("LGraficDoc");
    LGraficDoc->SetParent(this);
    LGraficDoc->SetAlign(alClient);
    TSStructura = new TTabSheet(this);
    TSStructura->SetName("TSStructura");
    TSStructura->SetPageControl(LGraficDoc);
    TSStructura->SetCaption("&1. Structura");
    TSMap = new TTabSheet(this);
    TSMap->SetName("TSMap");
    TSMap->SetPageControl(LGraficDoc);
    TSMap->SetCaption("&2.GoogleMaps");

    PStructura = new TPanel(this);
    PStructura->SetName("PStructura");
    PStructura->SetParent(TSStructura);
    PStructura->SetAlign(alTop);
    PStructura->SetHeight(32);
    PStructura->SetCaption(String());
    PreluareComenziB = Buton(this, PStructura, "PreluareComenziB", "Preluare din comenzi clienti", String(), 4, 180);
    bAddAgenda = Buton(this, PStructura, "bAddAgenda", "+", String(), 190, 32);
    bDelAgenda = Buton(this, PStructura, "bDelAgenda", "-", String(), 226, 32);
    bDelAgenda->OnClick = [this](TObject *s) { bDelAgendaClick(s); };
    bAddAgenda->OnClick = [this](TObject *s) { bAddAgendaClick(s); };
    PreluareComenziB->OnClick = [this](TObject *s) { PreluareComenziBClick(s); };
    DCAgenda = new TQlvDBDataConnection(this);
    DCAgenda->SetName("DCAgenda");
    // Connected on first use: the click handlers call the connect method when the connection has
    // no view properties yet.
    DCAgenda->AutoConnect = false;
    DCAgenda->OnConnect = [this](TObject *s) { DCAgendaConnect(s); };
    DCLocalit = new TQlvDBDataConnection(this);
    DCLocalit->SetName("DCLocalit");
    DCLocalit->AutoConnect = false;
    DCLocalit->OnConnect = [this](TObject *s) { DCLocalitConnect(s); };
    grdAgenda = new TQlvDBGrid(this);
    grdAgenda->SetName("grdAgenda");
    grdAgenda->SetParent(TSStructura);
    grdAgenda->SetAlign(alClient);
    grdAgenda->SetDataSource(DSAgenda);
    const struct
    {
        const char *f, *t;
        int w;
    } coloane[] = {{"Firma", "Partener", 140}, {"Sediu", "Sediu", 90},         {"SSoc", "Soc.", 36},
                   {"PozTraseu", "Pozitie traseu", 80}, {"Lat", "Latitudine", 70}, {"Lng", "Longitudine", 70},
                   {"Zona", "Zona", 60},            {"Judet", "Jud.", 36},       {"Localitate", "Localitate", 80},
                   {"Adresa", "Adresa", 140}};
    for (const auto &k : coloane)
    {
        TQlvDBColumn *c = static_cast<TQlvDBColumn *>(grdAgenda->Columns()->Add());
        c->SetFieldName(k.f);
        c->Title()->SetCaption(k.t);
        c->SetWidth(k.w);
        if (String(k.f) == "Lat" || String(k.f) == "Lng")
        {
            // the cell's button geocodes the row, the title's every row without a position
            c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
            TQlvDBColumnTitleCtrlProps &b = static_cast<TQlvDBColumnTitle *>(c->Title())->ButtonProps();
            b.SetLeft(0);
            b.SetTop(0);
            b.SetWidth(14);
            b.SetHeight(10);
            b.SetActive(true);
            c->OnTitleButtonClick = [this](TObject *s) { grdAgendaColumns4TitleButtonClick(s); };
        }
    }
    grdAgenda->OnEditButtonClick = [this](TObject *s) { grdAgendaEditButtonClick(s); };

    PMapButtons = new TPanel(this);
    PMapButtons->SetName("PMapButtons");
    PMapButtons->SetParent(TSMap);
    PMapButtons->SetAlign(alTop);
    PMapButtons->SetHeight(32);
    PMapButtons->SetCaption(String());
    BMap = Buton(this, PMapButtons, "BMap", "Marker", "Populeaza harta", 4);
    BClearMap = Buton(this, PMapButtons, "BClearMap", "Marker", "Sterge markeri", 78);
    QlvDBTouchButton1 = Buton(this, PMapButtons, "QlvDBTouchButton1", "Ruta", "Sterge ruta", 152);
    BRuta = Buton(this, PMapButtons, "BRuta", "Ruta", "Deseneaza ruta", 226);
    BMap->OnClick = [this](TObject *s) { BMapClick(s); };
    BClearMap->OnClick = [this](TObject *s) { BClearMapClick(s); };
    QlvDBTouchButton1->OnClick = [this](TObject *) {
        AfisatT = false;
        GoogleMap->DeleteRoute(String());
    };
    BRuta->OnClick = [this](TObject *s) { BRutaClick(s); };
    LTraseu = new TCheckListBox(this);
    LTraseu->SetName("LTraseu");
    LTraseu->SetParent(TSMap);
    LTraseu->SetAlign(alLeft);
    LTraseu->SetWidth(220);
    LTraseu->OnClickCheck = [this](TObject *s) { LTraseuClickCheck(s); };
    LTraseu->SetDragMode(dmAutomatic);
    LTraseu->OnStartDrag = [this](TObject *s, TDragObject *&) { LTraseuStartDrag(s); };
    LTraseu->OnDragOver = [this](TObject *s, TObject *, int X, int Y, TDragState, bool &a) { LTraseuDragOver(s, X, Y, a); };
    LTraseu->OnDragDrop = [this](TObject *s, TObject *, int X, int Y) { LTraseuDragDrop(s, X, Y); };
    Memo1 = new TMemo(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(TSMap);
    Memo1->SetVisible(false);
    PMap = new TPanel(this);
    PMap->SetName("PMap");
    PMap->SetParent(TSMap);
    PMap->SetAlign(alClient);
    PMap->SetCaption(String());

    // the map window lives inside the editor: its client panel moves into the map tab
    GoogleMap = new TGoogleMap(nullptr);
    GoogleMap->AfterConstruction();
    // The panel now sits in this form while GoogleMap remains a separate object without an owner.
    // The destructor has to put the panel back and delete the object.
    GoogleMap->Panel1->SetParent(PMap);
    GoogleMap->Panel2->SetVisible(false);
    GoogleMap->Splitter1->SetVisible(false);
    GoogleMap->Memo = Memo1;
    GoogleMap->PauzaAdresaMs = 0;
    IdHTTPServer = std::make_unique<TMapMessageServer>(
        [this](const String &op, const String &id) {
            // This runs on the server's thread, so it touches no control and only hands the
            // message to the worker.
            if (ExecThread)
                ExecThread->Post(op, id);
        },
        MapMessagePort);
    // The map must carry this token, because the server refuses messages without it.
    GoogleMap->SetPostToken(IdHTTPServer->Token());
    ExecThread = std::make_unique<TExecutionThread>([this](const String &op, const String &id) { ProceseazaMesaj(op, id); });
    ExecThread->Start();

    LGraficDoc->OnChange = [this](TObject *s) { LGraficDocChange(s); };
    LGraficDoc->OnChanging = [this](TObject *s, bool &a) { LGraficDocChanging(s, a); };
    // the stops' columns fill the grid's width
    OnResize = [this](TObject *) { grdAgenda->ExpandToGridWidth(); };
    PMap->OnResize = [this](TObject *) { grdAgenda->ExpandToGridWidth(); };
    // Connected before DSAgenda gets its dataset, which happens when the form is shown.
    DSAgenda->OnDataChange = [this](TObject *s, TField *f) { DSAgendaDataChange(s, f); };
    DSAgenda->OnStateChange = [](TObject *) { MessageBeep(0); };
    OnShow = [this](TObject *s) { QlvDBEditFormShow(s); };
    OnClose = [this](TObject *s, TCloseAction &) { QlvDBEditFormClose(s); };
}

TTraseeLivrForm::~TTraseeLivrForm()
{
    // The order matters. The server goes first so that no new message is posted, then the worker
    // is stopped, and the map goes last because the message processing uses it.
    IdHTTPServer.reset();
    ExecThread.reset();
    if (GoogleMap)
    {
        // The panel returns to its own window before that window is deleted, so it is not left in
        // this form's PMap.
        GoogleMap->Panel1->SetParent(GoogleMap);
        delete GoogleMap;
    }
}

bool TTraseeLivrForm::Editare() const
{
    // True while the route record is being edited or inserted. The list, the marker actions and
    // the geocoding of the start depend on it.
    return TraseeDB && (TraseeDB->TraseuLivr->NetState() == dsNetEdit ||
                        TraseeDB->TraseuLivr->NetState() == dsNetInsert);
}

// Copies the check list into plain entries for the list rules. The stop's code is kept in the
// item's object slot as a number, so that slot must not be used as an object pointer.
TTraseuItems TTraseeLivrForm::Items() const
{
    TTraseuItems L;
    for (int i = 0; i < LTraseu->Items()->Count(); ++i)
        L.push_back({LTraseu->Items()->Strings(i),
                     int64_t(reinterpret_cast<intptr_t>(LTraseu->Items()->Objects(i))), LTraseu->Checked(i)});
    return L;
}

void TTraseeLivrForm::SetItems(const TTraseuItems &L)
{
    // Clearing the list loses the selection and the scroll position, so both are read first.
    const int sel = LTraseu->ItemIndex();
    const int top = LTraseu->TopIndex();
    LTraseu->Items()->Clear();
    for (std::size_t i = 0; i < L.size(); ++i)
    {
        LTraseu->Items()->AddObject(L[i].Text, reinterpret_cast<TObject *>(intptr_t(L[i].Value)));
        LTraseu->SetChecked(int(i), L[i].Checked);
    }
    // the list keeps its scroll position, within its new length
    LTraseu->SetTopIndex(std::clamp(top, 0, std::max(LTraseu->Items()->Count() - 1, 0)));
    // A selection past the new end moves to the last entry: 5 with four entries left becomes 3. No
    // selection, -1, stays -1.
    LTraseu->SetItemIndex(std::min(sel, LTraseu->Items()->Count() - 1));
}

void TTraseeLivrForm::QlvDBEditFormShow(TObject *)
{
    // below the form's title bar, which the form adds once it is built
    PHeader->SetTop(LGraficDoc->Top());
    // The stops are attached only now, so the change events of the grid start with the form on
    // screen.
    DSAgenda->SetDataSet(TraseeDB->Agenda);
    // the user's layout of the stops grid for this form
    grdAgenda->InitConfig(Name(), "0", "?");
    // The endpoint listens only between showing and closing the form.
    IdHTTPServer->Start();
    GetTraseuItems();
    // The order can be changed in the list only while the route is edited.
    LTraseu->SetEnabled(Editare());
    if (LTraseu->Items()->Count() > 0)
        LTraseu->SetItemIndex(0);
}

void TTraseeLivrForm::QlvDBEditFormClose(TObject *) { IdHTTPServer->Stop(); }

void TTraseeLivrForm::GetTraseuItems()
{
    TDataSet *a = TraseeDB->Agenda;
    if (!a->Active())
        return;
    // An open row is saved first, so its values count in the new list and the walk below starts
    // from a settled row.
    if (a->State() == dsEdit || a->State() == dsInsert)
        a->Post();
    // the start, the stops in route order, then the listed stops off the route
    TTraseuItems start, pe, rest;
    std::vector<std::pair<int64_t, TTraseuItem>> poz;
    const bool gol = a->IsEmpty();
    // The walk moves the cursor, so the current stop is remembered by its code. An empty dataset
    // has no row to return to.
    const int64_t curent = gol ? 0 : a->FieldByName("CodAgenda")->AsLargeInt();
    // The old value is kept because the method can be called with the flag already set. Without
    // the flag each row move would reach DSAgendaDataChange, which may call this method again.
    const bool skip = SkipAgenda;
    SkipAgenda = true;
    for (a->First(); !a->Eof(); a->Next())
    {
        const int64_t cod = a->FieldByName("CodAgenda")->AsLargeInt();
        const int64_t p = a->FieldByName("PozTraseu")->AsLargeInt();
        // The start is checked whatever its position; a stop is checked when its position is above
        // 0.
        TTraseuItem e{a->FieldByName("Firma")->AsString(), cod, cod == 0 || p > 0};
        if (cod == 0)
            start.push_back(e);
        else if (p > 0)
            poz.emplace_back(p, e);
        else
            rest.push_back(e);
    }
    // Stops with equal positions keep the dataset's order. With stop 12 at position 2, stop 7 at 1
    // and stop 9 without one, the list becomes start, 7, 12, 9.
    std::stable_sort(poz.begin(), poz.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    TTraseuItems L = start;
    for (auto &[p, e] : poz)
        L.push_back(e);
    L.insert(L.end(), rest.begin(), rest.end());
    // the grid stays on its row
    if (!gol)
        a->Locate("CodAgenda", Variant(static_cast<long long>(curent)));
    SkipAgenda = skip;
    // The list now shows the saved positions, so a pending rebuild is no longer needed.
    PozModificata = false;
    SetItems(L);
}

// Writes the order of the check list into the stops' PozTraseu. It is the reverse of
// GetTraseuItems and runs before a post and when the map tab is left during an edit.
void TTraseeLivrForm::SetPozTraseu()
{
    TDataSet *a = TraseeDB->Agenda;
    if (a->State() == dsEdit || a->State() == dsInsert)
        a->Post();
    const TTraseuItems L = Items();
    const bool skip = SkipAgenda;
    SkipAgenda = true;
    // The start stands at index 0, so the list index is itself the route position. With 12 and 7
    // checked and 9 unchecked, 12 gets 1, 7 gets 2 and the position of 9 is cleared. Gaps are
    // avoided because the list rules keep checked entries first.
    for (std::size_t i = 1; i < L.size(); ++i)
        if (a->Locate("CodAgenda", Variant(static_cast<long long>(L[i].Value))))
        {
            a->Edit();
            if (L[i].Checked)
                a->FieldByName("PozTraseu")->SetAsInteger(int(i));
            else
                a->FieldByName("PozTraseu")->Clear();
            a->Post();
        }
    SkipAgenda = skip;
}

// Renumbers the stops through the free function of the same name, with the grid's change event
// held back. The flag is put back on failure too, otherwise later edits in the grid would no
// longer rebuild the list.
void TTraseeLivrForm::DoRenumber()
{
    const bool skip = SkipAgenda;
    SkipAgenda = true;
    try
    {
        ::DoRenumber(TraseeDB->Agenda);
    }
    catch (...)
    {
        SkipAgenda = skip;
        throw;
    }
    SkipAgenda = skip;
}

// Queues the removal of a marker. The command object is handed to the map and is not deleted here.
// With CuExecutie false the caller has to clear ComandaProcesata itself, as InitMap does after
// queuing its other commands.
void TTraseeLivrForm::deleteMarkerByID(const String &aID, bool CuExecutie)
{
    auto *c = new TGoogleMapCommand;
    c->FCommandType = gp_DelMarker;
    c->Cod = aID;
    GoogleMap->AddCommand(c);
    if (CuExecutie)
        GoogleMap->ComandaProcesata = false;
}

// Queues the markers of the route: the old ones are removed, then the start and the stops are
// added. Stops that cannot be found or have no position are left out.
void TTraseeLivrForm::InitMap()
{
    TDataSet *a = TraseeDB->Agenda;
    TDataSet *t = TraseeDB->TraseuLivr;
    if (a->State() == dsEdit || a->State() == dsInsert)
        a->Post();
    // Held at true while the commands are queued and cleared at the end, so the group is complete
    // first. The failure path clears it as well.
    GoogleMap->ComandaProcesata = true;
    try
    {
        deleteMarkerByID(String(), false);
        const double lat = t->FieldByName("Lat")->AsFloat(), lng = t->FieldByName("Lng")->AsFloat();
        // A 0 in either coordinate counts as no position, so the start gets neither a marker nor a
        // zoom.
        if (lat != 0 && lng != 0)
        {
            auto *s = new TGoogleMapCommand;
            s->FCommandType = gp_MarkCoord;
            s->Name = "START " + t->FieldByName("DenTraseu")->AsString();
            s->MarkerName = "image2";
            s->Info = t->FieldByName("DenTraseu")->AsString();
            // The map page sends this id back, and CodMarker turns it into 0, the value of the
            // start entry.
            s->Cod = "START";
            s->Traseu = -1;
            s->Latitudine = lat;
            s->Longitudine = lng;
            GoogleMap->AddCommand(s);
            auto *z = new TGoogleMapCommand;
            z->FCommandType = gp_ZoomMap;
            z->Zoom = 10;
            z->Latitudine = lat;
            z->Longitudine = lng;
            GoogleMap->AddCommand(z);
        }
        const TTraseuItems L = Items();
        // Begins at 1 because the start was handled above from the route record.
        for (std::size_t i = 1; i < L.size(); ++i)
        {
            if (!a->Locate("CodAgenda", Variant(static_cast<long long>(L[i].Value))))
                continue;
            const double la = a->FieldByName("Lat")->AsFloat(), lo = a->FieldByName("Lng")->AsFloat();
            if (la == 0 || lo == 0)
                continue;
            const String adresa = a->FieldByName("Adresa")->AsString(), loc = a->FieldByName("Localitate")->AsString();
            auto *m = new TGoogleMapCommand;
            m->FCommandType = gp_MarkCoord;
            // The number comes from the saved PozTraseu and not from the place in the check list.
            // A stop saved at 3 is labelled with "3: ", then the partner, address and locality.
            m->Name = IntToStr(a->FieldByName("PozTraseu")->AsLargeInt()) + ": " + a->FieldByName("Firma")->AsString() +
                      " / " + adresa + " / " + loc;
            m->MarkerName = "image3";
            m->Info = adresa + " / " + loc;
            // The code is sent as digits, which CodMarker reads back when the marker is clicked.
            m->Cod = IntToStr(L[i].Value);
            m->Traseu = a->FieldByName("PozTraseu")->AsInteger();
            m->Latitudine = la;
            m->Longitudine = lo;
            GoogleMap->AddCommand(m);
        }
    }
    catch (...)
    {
        GoogleMap->ComandaProcesata = false;
        throw;
    }
    GoogleMap->ComandaProcesata = false;
}

void TTraseeLivrForm::ProceseazaMesaj(const String &Op, const String &ID)
{
    // Deleting a stop below raises change events, and the list is already updated by hand here.
    // The guard object clears the flag on each way out, including an exception from CodMarker.
    SkipAgenda = true;
    struct Reset
    {
        bool &b;
        ~Reset() { b = false; }
    } reset{SkipAgenda};
    // An id that is neither START nor a number throws. TExecutionThread catches it and keeps the
    // text in ErrorMessage.
    const int64_t cod = CodMarker(ID);
    TTraseuItems L = Items();
    auto index = [&] {
        // Finds the marker's entry by code; -1 means the list does not hold it.
        for (std::size_t i = 0; i < L.size(); ++i)
            if (L[i].Value == cod)
                return int(i);
        return -1;
    };
    if (Op == "CLICK")
    {
        // A single click works also while the route is only viewed. An unknown marker gives -1 and
        // clears the selection.
        LTraseu->SetItemIndex(index());
        return;
    }
    if (!Editare())
        return;
    if (Op == "DBLCLICK")
    {
        // Works on the selected row, which a CLICK message for the same marker sets. Only the list
        // changes here; the stored positions follow when SetPozTraseu runs.
        TraseuDblClick(L, LTraseu->ItemIndex(), cod);
        SetItems(L);
    }
    else if (Op == "DEL")
    {
        if (MultiLangMsgDlg("Stergi clientul de pe acest traseu?``", "Atentie", mtWarning, taCenter, {mbYes, mbNo}, mbNo,
                            0) != qmrYes)
            return;
        // The entry, the stop's row and the marker are removed one after the other. The positions
        // of the remaining stops are not touched here; SetPozTraseu rewrites them from the list.
        const int i = index();
        if (i >= 0)
        {
            L.erase(L.begin() + i);
            SetItems(L);
        }
        TDataSet *a = TraseeDB->Agenda;
        if (a->Locate("CodAgenda", Variant(static_cast<long long>(cod))))
            a->Delete();
        deleteMarkerByID(ID, true);
    }
}

void TTraseeLivrForm::OnChooseAgenda(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    // Answered false on each path, also after a location was added, because this method does the
    // adding itself.
    CanChoose = false;
    TDataSet *a = TraseeDB->Agenda;
    // The code is read from the first column, so a source dataset must have it there.
    const int64_t cod = DataSet->Fields(0)->AsLargeInt();
    // A location already among the stops is not added twice.
    if (a->Locate("CodAgenda", Variant(static_cast<long long>(cod))))
        return;
    // A column the source lacks gives an empty text, so the search view and the order query can
    // both feed this method.
    auto text = [&](const char *f) { return DataSet->FindField(f) ? DataSet->FieldByName(f)->AsString() : String(); };
    // No position is set, so the new stop appears unchecked behind the route. The new-record
    // handler also sets its Nou mark.
    a->Append();
    a->FieldByName("CodAgenda")->SetAsLargeInt(cod);
    for (const char *f : {"FIRMA", "SEDIU", "ZONA", "JUDET", "LOCALITATE", "ADRESA"})
        a->FieldByName(f)->SetAsString(text(f));
    if (TField *p = DataSet->FindField("CodPart"))
        a->FieldByName("CodPart")->SetAsLargeInt(p->AsLargeInt());
    const int64_t ss = DataSet->FindField("SEDIUSOCIAL") ? DataSet->FieldByName("SEDIUSOCIAL")->AsLargeInt() : 0;
    // Values from 4 to 7 give 1 and others give 0: 5 gives 1, while 3 and 8 give 0. A missing
    // column counts as 0.
    a->FieldByName("SSoc")->SetAsInteger(ss >= 4 && ss <= 7 ? 1 : 0);
    for (const auto &[from, to] : {std::pair<const char *, const char *>{"LATITUDINE", "Lat"}, {"LONGITUDINE", "Lng"}})
    {
        String v = text(from);
        // The coordinates come as text with a point, but the conversion expects the local
        // separator, so 45.65 becomes 45,65 where a comma is used. Pos counts from 1, hence the -
        // 1. A text that cannot be read gives 0, which the map treats as no position.
        const int punct = Pos(".", v);
        if (punct > 0)
            v[punct - 1] = FormatSettings().DecimalSeparator;
        a->FieldByName(to)->SetAsFloat(StrToFloatDef(v, 0));
    }
    a->Post();
}

void TTraseeLivrForm::bDelAgendaClick(TObject *)
{
    TDataSet *a = TraseeDB->Agenda;
    if (a->State() == dsEdit || a->State() == dsInsert)
        a->Post();
    // The start row cannot be removed with this button.
    if (a->IsEmpty() || a->FieldByName("CodAgenda")->AsLargeInt() == 0)
        return;
    deleteMarkerByID(a->FieldByName("CodAgenda")->AsString(), true);
    // Read before the deletion, while the row still exists. Only a stop on the route leaves a gap:
    // removing 2 from 1, 2, 3 leaves 1, 3, renumbered to 1, 2.
    const bool avea = a->FieldByName("PozTraseu")->AsLargeInt() > 0;
    a->Delete();
    if (avea)
        DoRenumber();
    GetTraseuItems();
}

void TTraseeLivrForm::LTraseuClickCheck(TObject *)
{
    TTraseuItems L = Items();
    // The list has already changed the box when this runs, which is the state TraseuClickCheck
    // expects.
    TraseuClickCheck(L, LTraseu->ItemIndex());
    SetItems(L);
}

void TTraseeLivrForm::BMapClick(TObject *)
{
    Afisat = true;
    // The map gets the form's edit state at this moment; a later change reaches it with the next
    // click on this button.
    GoogleMap->SetEditable(Editare());
    GoogleMap->AfiseazaAutostrazi(true);
    GoogleMap->AfiseazaStrazi(true);
    InitMap();
}

void TTraseeLivrForm::BClearMapClick(TObject *)
{
    Afisat = false;
    deleteMarkerByID(String(), true);
}

void TTraseeLivrForm::BRutaClick(TObject *)
{
    AfisatT = true;
    const TTraseuItems L = Items();
    // A list with just the start has no route to draw.
    if (L.size() != 1)
        GoogleMap->DoRoute(TraseuWay(L));
}

void TTraseeLivrForm::LGraficDocChange(TObject *)
{
    // The map is set up once, the first time its tab is opened. Later visits keep what it shows.
    if (LGraficDoc->ActivePage() == TSMap && !GoogleMapActive)
    {
        GoogleMapActive = true;
        GoogleMap->InitMap(45.65040137, 25.59620878);
    }
}

int TTraseeLivrForm::RowAt(int Y) const
{
    // With the top row 3, a height of 16 and Y 40 the result is 3 + 2 = 5. The height is taken as
    // at least 1 to avoid dividing by zero. The result can lie past the last row, so callers clamp
    // it before using it as an index.
    return LTraseu->TopIndex() + Y / std::max(LTraseu->ItemHeight(), 1);
}

void TTraseeLivrForm::LTraseuStartDrag(TObject *)
{
    // The source row is stored because dragging over the list changes the selection. -1 marks a
    // drag that began on the start or on no row.
    DragIndex = TraseuCanDrag(LTraseu->ItemIndex()) ? LTraseu->ItemIndex() : -1;
}

void TTraseeLivrForm::LTraseuDragOver(TObject *, int, int Y, bool &Accept)
{
    const int r = std::min(RowAt(Y), LTraseu->Items()->Count() - 1);
    if (r >= 0)
        LTraseu->SetItemIndex(r);
    // Uses the row before clamping, so the empty space below the last entry is accepted and means
    // the end of the list.
    Accept = DragIndex > 0 && TraseuCanDrop(RowAt(Y));
}

void TTraseeLivrForm::LTraseuDragDrop(TObject *, int, int Y)
{
    // Without a valid source row the drop is ignored.
    if (DragIndex <= 0)
        return;
    TTraseuItems L = Items();
    // A drop below the last entry lands on the last place. TraseuDrop then decides from the
    // neighbours whether the entry is checked.
    const int to = std::min(RowAt(Y), int(L.size()) - 1);
    TraseuDrop(L, DragIndex, to);
    SetItems(L);
    LTraseu->SetItemIndex(to);
    DragIndex = -1;
}

// Finds the position of the current stop from its address, locality and county, and saves it in
// the row. Returns false for an empty dataset or when no position was found, and then the row
// stays as it was.
bool TTraseeLivrForm::GeocodeazaRand()
{
    TDataSet *a = TraseeDB->Agenda;
    TDataSet *t = TraseeDB->TraseuLivr;
    if (a->IsEmpty())
        return false;
    double lat = 0, lng = 0;
    bool limita = false;
    String mesaj;
    if (!GoogleMap->GetPositionByAddress(a->FieldByName("Adresa")->AsString(), String(), String(),
                                         a->FieldByName("Localitate")->AsString(), a->FieldByName("Judet")->AsString(),
                                         "RO", lat, lng, limita, mesaj))
    {
        // The reason is shown except in test runs, where a dialog would wait for an answer.
        if (!Qlv_Testare)
            qlvdata::ShowMessage(mesaj, "Atentie", qlvdata::TMsgDlgKind::Warning);
        return false;
    }
    a->Edit();
    a->FieldByName("Lat")->SetAsFloat(lat);
    a->FieldByName("Lng")->SetAsFloat(lng);
    a->Post();
    // only the start row moves the route's own position
    if (a->FieldByName("CodAgenda")->AsLargeInt() == 0 && Editare())
    {
        t->FieldByName("Lat")->SetAsFloat(lat);
        t->FieldByName("Lng")->SetAsFloat(lng);
    }
    return true;
}

void TTraseeLivrForm::GeocodeazaToate()
{
    if (!Editare())
        return;
    TDataSet *a = TraseeDB->Agenda;
    // The codes are collected first because geocoding edits and posts rows, which must not happen
    // in the middle of the walk. A row that fails does not stop the ones after it.
    std::vector<int64_t> coduri;
    for (a->First(); !a->Eof(); a->Next())
        if (a->FieldByName("Lat")->AsFloat() + a->FieldByName("Lng")->AsFloat() == 0)
            coduri.push_back(a->FieldByName("CodAgenda")->AsLargeInt());
    for (int64_t c : coduri)
        if (a->Locate("CodAgenda", Variant(static_cast<long long>(c))))
            GeocodeazaRand();
}

void TTraseeLivrForm::DCAgendaConnect(TObject *)
{
    TQlvDBModule::AllocModule(DBAgenda, &TDBAgenda::Make, Qlv32_MainSQLConnection);
    TQlvDBDataViewInfo *v = DBAgenda->ViewMicLocatiiTraseu;
    v->UseSelectAll = true;
    DCAgenda->SetDataSet(v->GetView(0));
    // Choosing a row in the search goes through OnChooseAgenda, which checks for duplicates and
    // adds the stop.
    if (TQlvDBDataViewProps *p = DCAgenda->Props())
        p->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { OnChooseAgenda(k, d, c); };
}

void TTraseeLivrForm::DCLocalitConnect(TObject *)
{
    TQlvDBModule::AllocModule(DBLocalit, &TDBLocalit::Make, Qlv32_MainSQLConnection);
    TQlvDBDataViewInfo *v = DBLocalit->DBVLocalit1;
    v->UseSelectAll = true;
    DCLocalit->SetDataSet(v->GetView(0));
}

void TTraseeLivrForm::bAddAgendaClick(TObject *)
{
    // The search view is connected on the first click and kept for the next ones.
    if (!DCAgenda->Props())
        DCAgendaConnect(DCAgenda);
    TQlvDBDataViewProps *p = DCAgenda->Props();
    if (!p)
        return;
    TDataSet *a = TraseeDB->Agenda;
    // A row still being edited is saved before the search starts adding others.
    if (a->State() == dsEdit || a->State() == dsInsert)
        a->Post();
    p->CreateSearch();
    QChar k(13);
    p->ShowSearch(k, bAddAgenda, -1, -1, 0);
    // The check list is rebuilt once after the search, not after each added location.
    GetTraseuItems();
}

void TTraseeLivrForm::PreluareComenziBClick(TObject *)
{
    // the delivery locations of the open client orders with lines still to deliver
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // DISTINCT gives a location with several orders one row. The aliases are the names
    // OnChooseAgenda looks up, and CODAGENDA must stay first because it is read by position. An
    // order counts when at least one line has a remaining quantity and no row in IESLINK.
    q.SetSQLText(GetSqlWithOwner(
        "SELECT DISTINCT A.CODAGENDA, P.DEN_PART FIRMA, A.OBS SEDIU, A.CODPART, " +
            SQL_ToChar("A.LATITUDINE") + " LATITUDINE, " + SQL_ToChar("A.LONGITUDINE") +
            " LONGITUDINE, A.SEDIUSOCIAL, Z.DEN_ZONA ZONA, J.SIMBAUTO JUDET, L.DEN_LOCALIT LOCALITATE, " +
            SQL_GetAdresa("A.SECTOR,A.STRADA,A.NR1,A.NR2,A.BLOC,A.SCARA,A.ETAJ,A.APART,A.CODPOSTAL") +
            " ADRESA FROM <OWNER>.COMANDA C JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = C.CODLOCATIE "
            "LEFT JOIN <OWNER>.NPART P ON P.CODPART = A.CODPART "
            "LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT "
            "LEFT JOIN <OWNER>.NJUDET J ON J.CODJUDET = L.CODJUDET LEFT JOIN <OWNER>.NZONE Z ON Z.CODZONA = L.CODZONA "
            "WHERE C.TIPDOC = 18 AND COALESCE(C.PARTENER,0) <> 0 AND COALESCE(C.INCHISA,0) = 0 AND EXISTS (SELECT 1 "
            "FROM <OWNER>.COMANDA1 C1 WHERE C1.CODCOMANDA = C.CODCOMANDA AND COALESCE(C1.RESTACCEPTAT,0) <> 0 AND "
            "NOT EXISTS (SELECT 1 FROM <OWNER>.IESLINK IL WHERE IL.CODLINIECOMANDA = C1.CODCOMANDA1)) "
            "ORDER BY 1",
        false, String()));
    q.Open();
    QChar k(13);
    // The rows take the same path as a manual choice, so locations already on the list are skipped
    // and a second click adds just the new ones.
    for (q.First(); !q.Eof(); q.Next())
    {
        bool c = false;
        OnChooseAgenda(k, &q, c);
    }
    GetTraseuItems();
}

void TTraseeLivrForm::TraseeLivrNavBeforeOperation(int Op)
{
    // The order of the check list must be in the rows before the route is posted. Otherwise
    // changes made on the map tab would be missing from the saved positions.
    if (Op == nopPost)
        SetPozTraseu();
    try
    {
        if (EDenumire->CanFocus())
            EDenumire->SetFocus();
        EDenumire->SetSelStart(0);
    }
    catch (...)
    {
        // the form is not on screen
    }
}

void TTraseeLivrForm::TraseeLivrNavAfterOperation(int Op)
{
    // The list opens after Append and Edit and closes after the other operations, such as a post.
    LTraseu->SetEnabled(Op == nopAppend || Op == nopEdit);
    // Another route is now current, so the old markers are cleared and the list is built from its
    // stops.
    if (Op == nopNext || Op == nopPrev)
    {
        BClearMapClick(nullptr);
        GetTraseuItems();
    }
}

void TTraseeLivrForm::LGraficDocChanging(TObject *, bool &)
{
    TDataSet *a = TraseeDB->Agenda;
    // Leaving the grid builds the list from the rows; leaving the map writes the list back into
    // the rows. Each tab therefore opens with the changes made on the other.
    if (LGraficDoc->ActivePage() == TSStructura)
    {
        // Tested before GetTraseuItems, because that posts the row and ends the edit state.
        // Markers drawn from the old values are cleared.
        if ((a->State() == dsEdit || a->State() == dsInsert) && a->Modified())
            BClearMapClick(nullptr);
        GetTraseuItems();
    }
    else if (LGraficDoc->ActivePage() == TSMap && Editare())
        SetPozTraseu();
}

void TTraseeLivrForm::DSAgendaDataChange(TObject *, TField *Field)
{
    // The form's own walks and writes are ignored; only changes from outside them should lead to a
    // rebuild.
    if (SkipAgenda)
        return;
    TDataSet *a = TraseeDB ? TraseeDB->Agenda : nullptr;
    if (!a)
        return;
    // A change in a single field only notes that a position was typed. Typing 3 in PozTraseu sets
    // the mark, and the event without a field that follows the save does the rebuild.
    if (Field)
    {
        if (Field->FieldName().toUpper() == "POZTRASEU")
            PozModificata = true;
        return;
    }
    // rebuilt once the typed position is saved, not while the row is being written
    if (PozModificata && a->State() == dsBrowse)
        GetTraseuItems();
}

void TTraseeLivrForm::grdAgendaEditButtonClick(TObject *)
{
    TDataSet *a = TraseeDB->Agenda;
    TDataSet *t = TraseeDB->TraseuLivr;
    if (a->IsEmpty())
        return;
    // The start can be given a new locality and address here before it is geocoded. Other stops
    // use the address they already have.
    if (a->FieldByName("CodAgenda")->AsLargeInt() == 0)
    {
        if (!DCLocalit->Props())
            DCLocalitConnect(DCLocalit);
        if (TQlvDBDataViewProps *p = DCLocalit->Props())
        {
            bool ales = false;
            String loc, jud, zona;
            int64_t cod = 0;
            // The handler fills local variables of this method by reference, so it is valid only
            // during this search.
            p->OnChoose = [&](QChar &, TDataSet *d, bool &c) {
                c = true;
                ales = true;
                cod = d->Fields(0)->AsLargeInt();
                auto text = [d](const char *f) { return d->FindField(f) ? d->FieldByName(f)->AsString() : String(); };
                loc = text("Den_Localit");
                jud = text("SIMBAUTO");
                zona = text("Den_Zona");
            };
            p->CreateSearch();
            QChar k(13);
            p->ShowSearch(k, grdAgenda, -1, t->FieldByName("CodLocalit")->AsLargeInt(), 0);
            // Removed before the captured variables go out of scope; a later call would otherwise
            // write to dead variables.
            p->OnChoose = nullptr;
            // When nothing was chosen, the locality of the route and of the row stays unchanged.
            if (ales)
            {
                // The route stores the locality's code, while the row stores its texts, which
                // GeocodeazaRand reads.
                t->FieldByName("CodLocalit")->SetAsLargeInt(cod);
                a->Edit();
                a->FieldByName("Localitate")->SetAsString(loc);
                a->FieldByName("Judet")->SetAsString(jud);
                a->FieldByName("Zona")->SetAsString(zona);
                a->Post();
            }
        }
        String adresa = a->FieldByName("Adresa")->AsString();
        // A cancelled input keeps the old address. Geocoding still follows below with whatever the
        // row then holds.
        if (InputStringValue("Start", "Adresa", adresa, false, false))
        {
            a->Edit();
            a->FieldByName("Adresa")->SetAsString(adresa);
            a->Post();
            // The address is kept in the route as well as in the start row.
            t->FieldByName("Adresa")->SetAsString(adresa);
        }
    }
    GeocodeazaRand();
}

void TTraseeLivrForm::grdAgendaColumns4TitleButtonClick(TObject *Sender)
{
    // The title button works on the stops without a position, and only while the route is edited.
    if (Editare())
    {
        GeocodeazaToate();
        return;
    }
    // not editing: a stop mark for a moment, pointing at the navigator's Edit button
    auto *c = dynamic_cast<TControl *>(Sender);
    // The mark is placed at the lower left corner of the clicked title button. A sender that is
    // not a control gives the screen's corner.
    const TPoint p = c ? c->ClientToScreen(TPoint(0, c->Height())) : TPoint(0, 0);
    ShowTimeMessage(1, dynamic_cast<TButton *>(TraseeLivrNav->BtnEdit()), p.X, p.Y, 140, 70, faceStopMark);
}
