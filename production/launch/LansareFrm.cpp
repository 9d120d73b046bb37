// The production launch window: construction, display, lookups, number books, the project tree and the small
// handlers that keep the window in step with the launch module.
#include "production/launch/LansareFrm.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "documents/stockpicking/StocControale.h"
#include "nomenclatures/NFormatiiDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "production/data/NLansareDB.h"
#include "production/data/NProiectDB.h"
#include "production/data/RetetaCampuri.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvTitle.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvTreeView.h"
#include "framework/utils/ATableView.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

using NProiectDB::TItemData;
using reteta::Cod;
using stocctrl::TColoana;

namespace
{
// Gives null for a null node and for a node without data, so callers test the result once instead
// of testing both.
TItemData *Date(TTreeNode *n)
{
    return n ? static_cast<TItemData *>(n->Data()) : nullptr;
}

// Null, closed and empty datasets simply count as not found, so callers need no checks of their
// own. A hit moves the dataset's cursor, and several callers want just that effect and ignore the
// result.
bool Gaseste(TDataSet *t, const char *Camp, int64_t Valoare)
{
    return t && t->Active() && !t->IsEmpty() && t->Locate(Camp, Variant(static_cast<long long>(Valoare)));
}

// Owner answers for the grid's lifetime and Parinte for where it is shown. The grids here are
// owned by the window, so nothing deletes them by hand.
TQlvDBGrid *Grila(TComponent *Owner, const char *Nume, TWinControl *Parinte, TDataSource *Ds, TAlign Align)
{
    auto *g = new TQlvDBGrid(Owner);
    g->SetName(Nume);
    g->SetParent(Parinte);
    g->SetAlign(Align);
    g->SetDataSource(Ds);
    return g;
}

// The button follows the state of its data source. CandNuEditeaza reverses that, for buttons such
// as &Listare that must work while the launch is not being edited.
TQlvDBNiceButton *Buton(TComponent *Owner, const char *Nume, TWinControl *Parinte, const char *Titlu, int L, int T,
                        int W, TDataSource *Ds, bool CandNuEditeaza = false)
{
    auto *b = new TQlvDBNiceButton(Owner);
    b->SetName(Nume);
    b->SetParent(Parinte);
    b->SetCaption(Titlu);
    b->SetBounds(L, T, W, 30);
    b->SetDataSource(Ds);
    b->SetInvertDSState(CandNuEditeaza);
    return b;
}

// Puts the label in the first 16 pixels and the edit box below it, so T is the top of the pair.
// For RNrDoc at 28 the box starts at 44, and that is why BCarnetDoc, beside it, is placed at 44.
TQlvDBActiveEdit *Camp(TComponent *Owner, TWinControl *Parinte, TDataSource *Ds, const char *Nume, const char *Camp,
                       const char *Titlu, int L, int T, int W)
{
    auto *l = new TLabel(Owner);
    l->SetParent(Parinte);
    l->SetCaption(Titlu);
    l->SetBounds(L, T, W, 16);
    auto *e = new TQlvDBActiveEdit(Owner);
    e->SetName(Nume);
    e->SetParent(Parinte);
    e->SetBounds(L, T + 16, W, 22);
    e->SetDataSource(Ds);
    e->SetDataField(Camp);
    return e;
}

// Makes a lookup that obtains its view on the first connection, not when the window is built, so a
// module is not allocated for a list nobody opens. View must therefore be able to run at a later
// time and on its own.
TQlvDBDataConnection *Conexiune(TComponent *Owner, const char *Nume, std::function<TDataSet *()> View)
{
    auto *dc = new TQlvDBDataConnection(Owner);
    dc->SetName(Nume);
    dc->AutoConnect = false;
    dc->OnConnect = [dc, View](TObject *)
    {
        // A connection that already has a dataset keeps it, so connecting again neither fetches
        // the view a second time nor replaces one set from outside.
        if (!dc->DataSet())
            dc->SetDataSet(View());
    };
    return dc;
}
} // namespace

// A missing constant and a missing constants module both read as 0, so tests such as
// Constanta("CalculLansari") == 1 fall back to switched off.
int64_t TFrmLansare::Constanta(const char *Simbol)
{
    if (!KConst)
        return 0;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    return c ? c->AsInteger() : 0;
}

TFrmLansare::TFrmLansare(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmLansare");
    SetCaption("Lansare comenzi client in executie");
    // The controls come first because LeagaConexiuni attaches lookups to grids that must already
    // exist. The data is bound later, in LeagaDate, since the launch module may not be there yet.
    CreeazaFereastra();
    LeagaConexiuni();
}

TFrmLansare::~TFrmLansare()
{
    // Removing nodes can change the selection, and tvProdChange would then read node data and
    // cursors that are being taken down.
    if (tvProd)
        tvProd->OnChange = nullptr;
    // The nodes' TItemData objects are freed through the release callback that the tree holds, so
    // the tree is emptied before it is destroyed.
    if (DataTree)
        DataTree->ClearTree();
    DataTree.reset();
    // These datasets belong to the launch module, not to the window. The handlers go first, so
    // that detaching a dataset cannot call back into RefacArbore.
    for (TDataSource *d : {DSLansare0, DSLansare1, DSLansare2, DSLansare3, DSLansare4, DSProiectNod})
    {
        d->OnDataChange = nullptr;
        d->SetDataSet(nullptr);
    }
    // The tree was built over this copy by plain pointer, so the copy may go only after the tree.
    Clona.reset();
    LansCentr.reset();
}

// Builds the whole window in code: the header with the number and the commands, the launched
// lines, then three pages. The data sources are made first because the grids below take them as
// arguments; they stay empty until QlvDBEditFormCreate.
void TFrmLansare::CreeazaFereastra()
{
    SetClientSize(1100, 760);
    SetPosition(poMainFormCenter);
    TDataSource *b = MainSource();
    for (auto [ds, nume] : {std::pair{&DSLansare0, "DSLansare0"}, std::pair{&DSLansare1, "DSLansare1"},
                            std::pair{&DSLansare2, "DSLansare2"}, std::pair{&DSLansare3, "DSLansare3"},
                            std::pair{&DSLansare4, "DSLansare4"}, std::pair{&DSProiectNod, "DSProiectNod"}})
    {
        *ds = new TDataSource(this);
        (*ds)->SetName(nume);
    }

    TPanel *antet = stocctrl::Panou(this, "PAntet", this, alTop, 150);
    auto *titlu = new TLabel(this);
    titlu->SetParent(antet);
    titlu->SetCaption("Lansare comenzi");
    titlu->SetBounds(4, 4, 160, 20);
    QlvNiceButton1 = new TQlvNiceButton(this);
    QlvNiceButton1->SetName("QlvNiceButton1");
    QlvNiceButton1->SetParent(antet);
    QlvNiceButton1->SetBounds(170, 2, 24, 24);
    QlvNiceButton1->OnClick = [this](TObject *) { QlvNiceButton1Click(); };
    RNrDoc = Camp(this, antet, b, "RNrDoc", "NrDoc", "&Numar", 4, 28, 100);
    RData = Camp(this, antet, b, "RData", "DataDoc", "&din data", 110, 28, 100);
    RData->DefaultMonthYear = true;
    BCarnetDoc = new TQlvNiceButton(this);
    BCarnetDoc->SetName("BCarnetDoc");
    BCarnetDoc->SetParent(antet);
    BCarnetDoc->SetBounds(216, 44, 200, 22);
    BEtichete = new TQlvNiceButton(this);
    BEtichete->SetName("BEtichete");
    BEtichete->SetParent(antet);
    BEtichete->SetCaption("Etichetare#colete");
    BEtichete->SetHint("Listare eticheta#coduri bare");
    BEtichete->SetBounds(424, 28, 110, 38);
    RObs = new TQlvDBActiveMemo(this);
    RObs->SetName("RObs");
    RObs->SetParent(antet);
    RObs->SetBounds(540, 4, 550, 62);
    RObs->SetDataSource(b);
    RObs->SetDataField("Obs");
    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("QlvDBDefNavigatorToolbar1");
    Navigator->SetParent(antet);
    Navigator->SetBounds(4, 72, 560, 54);
    Navigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Navigator->SetDataSource(b);
    Navigator->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    { QlvDBDefNavigatorToolbar1AfterOperation(op); };
    BAddSpec = Buton(this, "BAddSpec", antet, "&Adaug", 580, 84, 90, b);
    bAddCmd = Buton(this, "bAddCmd", antet, "&+", 676, 84, 40, b);
    BDelCmd = Buton(this, "BDelCmd", antet, "&-", 722, 84, 40, b);
    BAddSpec->OnClick = [this](TObject *) { BAddSpecClick(); };
    bAddCmd->OnClick = [this](TObject *) { bAddCmdClick(); };
    BDelCmd->OnClick = [this](TObject *) { BDelCmdClick(); };

    grdComenzi = Grila(this, "grdComenzi", this, DSLansare0, alTop);
    grdComenzi->SetHeight(180);
    // The column order here is the order on screen. Each entry gives the field, the title and the
    // width, and a field name has to match the dataset of DSLansare0.
    static const TColoana linii[] = {
        {"Denumire", "Produs lansat", 200},     {"CodExtern", "Cod extern", 80},  {"CodIntern", "Cod intern", 80},
        {"CantComanda", "Cant acceptata", 80},  {"RestLansat", "Rest de lansat", 80},
        {"Termen", "Termen executie", 80},      {"Cant", "Cant. lansata", 80},    {"Versiune", "Proiect", 70},
        {"Den_Part", "Client", 140},            {"NrCom", "Nr. cmd", 50},         {"DataDoc", "Data cmd.", 70},
        {"TermenLivrare", "Termen livrare", 80}};
    stocctrl::Coloane(grdComenzi, linii, true);
    grdComenzi->OnDataDblClick = [this](TObject *, int, int) { grdComenziDblClick(); };
    grdComenzi->OnEditButtonClick = [this](TObject *) { grdComenziDblClick(true); };
    // the launched quantity is the only column typed into; the internal code stays hidden
    for (int i = 0; i < grdComenzi->Columns()->Count(); ++i)
    {
        TColumn *c = grdComenzi->Columns()->Items(i);
        if (SameText(c->FieldName(), "Cant"))
            c->SetReadOnly(false);
        if (SameText(c->FieldName(), "CodIntern"))
            c->SetVisible(false);
    }
    auto *splitter = new TSplitter(this);
    splitter->SetParent(this);
    splitter->SetAlign(alTop);
    splitter->SetHeight(4);
    // Controls aligned to the top are stacked by their Top value. Placing the splitter at the
    // grid's lower edge makes it resize the grid and not the header panel.
    splitter->SetTop(grdComenzi->Top() + grdComenzi->Height());

    Pagini = new TPageControl(this);
    Pagini->SetName("Pagini");
    Pagini->SetParent(this);
    Pagini->SetAlign(alClient);
    auto pagina = [this](const char *Nume, const char *Titlu)
    {
        auto *t = new TTabSheet(this);
        t->SetName(Nume);
        t->SetPageControl(Pagini);
        t->SetCaption(Titlu);
        return t;
    };
    // Tabs appear in the order in which they are created, so swapping these lines swaps the pages.
    TSInfo = pagina("TSInfo", "Info produs");
    TSGenerare = pagina("TSGenerare", "Generare comenzi interne");
    TSLansate = pagina("TSLansate", "Articole lansate in productie");

    // ---- 1: the tree and the need of the current node
    PNecesar = stocctrl::Panou(this, "PNecesar", TSInfo, alBottom, 110);
    grdCentr = Grila(this, "grdCentr", PNecesar, DSProiectNod, alClient);
    static const TColoana centr[] = {{"denumire", "Articol", 260},     {"denum", "UM", 50},
                                     {"necesar", "Necesar", 80},       {"totalrezervat", "Rezervari", 80},
                                     {"totalcomfurn", "Cmd.furn", 80}, {"totalcomint", "Cmd.int.", 80}};
    stocctrl::Coloane(grdCentr, centr, true);
    // Shows the same internal-order rows as grdComIntC on the third page, through the same source,
    // so both stand on the same row. It starts hidden.
    gLansari1 = Grila(this, "gLansari1", PNecesar, DSLansare1, alRight);
    gLansari1->SetVisible(false);
    tvProd = new TQlvTreeView(this);
    tvProd->SetName("tvProd");
    tvProd->SetParent(TSInfo);
    tvProd->SetAlign(alClient);
    tvProd->SetIndent(30);
    tvProd->SetReadOnly(true);
    tvProd->SetHideSelection(false);
    tvProd->OnChange = [this](TObject *, TTreeNode *n) { tvProdChange(n); };
    // Nodes with children take image 0 and leaves take image 1. The selected node takes image 2
    // whichever of the two it is.
    tvProd->OnGetImageIndex = [](TObject *, TTreeNode *n) { n->SetImageIndex(n->HasChildren() ? 0 : 1); };
    tvProd->OnGetSelectedIndex = [](TObject *, TTreeNode *n) { n->SetSelectedIndex(2); };
    // The button inside the row is active for nodes of Tip 1 and 2. A node without data gets none.
    tvProd->OnGetImplaceButtonState = [](TTreeNode *n, bool &activ)
    {
        const TItemData *d = Date(n);
        activ = d && (d->Tip == 1 || d->Tip == 2);
    };
    // Recomputes text, colour and weight each time a node is painted, so a change of selection
    // needs no separate update of the tree.
    tvProd->OnCustomDrawItem = [this](TCustomTreeView *, TTreeNode *n, TCustomDrawState s, bool &implicit)
    {
        if (const TItemData *d = Date(n))
        {
            TColor culoare = clBlack;
            bool gros = false;
            // The text is built from the stored Denumire and not from the node's present text,
            // otherwise each repaint would add one more suffix.
            n->SetText(TextNod(d->Tip, d->TipEchiv, d->Denumire, n->Selected(), n->HasChildren(), culoare, gros));
            TCanvas *c = tvProd->Canvas();
            TFontStyles stil;
            if (gros)
                stil.Include(fsBold);
            // The style is set even when it is empty; the canvas is shared, and bold from the
            // previous node would carry over to this one.
            c->Font()->SetStyle(stil);
            c->Font()->SetColor(culoare);
        }
        tvProd->MyCustomDrawItem(tvProd, n, s, implicit);
        // MyCustomDrawItem has already painted the node, so the default painting is switched off
        // to keep it from drawing over the result.
        implicit = false;
    };

    // ---- 2: the need rows and the forecast
    PLansare = stocctrl::Panou(this, "PLansare", TSGenerare, alTop, 44);
    BGenerare = Buton(this, "BGenerare", PLansare, "START generare", 4, 6, 130, b);
    auto *lc = new TLabel(this);
    lc->SetParent(PLansare);
    lc->SetCaption("Carnet cmd. interne folosit la generare");
    lc->SetBounds(140, 2, 240, 16);
    BCarnetCmfI = new TQlvDBActiveEdit(this);
    BCarnetCmfI->SetName("BCarnetCmfI");
    BCarnetCmfI->SetParent(PLansare);
    BCarnetCmfI->SetBounds(140, 18, 240, 22);
    BCarnetCmfI->SetDataSource(b);
    BCarnetCmfI->SetDataField("CarnetDocComInt");
    BPreluare = Buton(this, "BPreluare", PLansare, "Preluare necesar ", 390, 6, 140, b);
    BPreluare->OnClick = [this](TObject *) { bLansareComIntClick(); };
    PCalcul = stocctrl::Panou(this, "PCalcul", TSGenerare, alBottom, 130);
    grdCalcul = Grila(this, "grdCalcul", PCalcul, DSLansare4, alClient);
    static const TColoana calcul[] = {{"Denumire", "Articol", 220},        {"Stoc", "Stoc", 70},
                                      {"StocMin", "StocMin", 70},          {"RestCmdF", "Rest com.furn.", 90},
                                      {"RestCmdI", "Rest com.prod.", 90},  {"RestCmdC", "Rest com.cli.", 90},
                                      {"CantBC", "Cant.BC", 70},           {"Obs", "Calcul previzionat", 220}};
    stocctrl::Coloane(grdCalcul, calcul, true);
    // Uses the same source as grdCalcul below it, so choosing a need row also moves the forecast
    // to that row.
    grdLansaCom = Grila(this, "grdLansaCom", TSGenerare, DSLansare4, alClient);
    static const TColoana necesar[] = {
        {"Denumire", "Articol", 220},   {"CodExtern", "Cod extern", 90}, {"CodGest", "Sectia executanta", 130},
        {"CodFormatie", "Formatia executanta", 130}, {"Schimb", "Schimbul", 60}, {"Cant", "Necesar", 80},
        {"Teoretic", "Teoretic", 80},   {"DenUM", "UM", 40},             {"D1", "D1", 40},
        {"D2", "D2", 40},               {"D3", "D3", 40},                {"UMSpec", "UMSpec", 50},
        {"CantUM1", "CantUM1", 70}};
    stocctrl::Coloane(grdLansaCom, necesar);

    // ---- 3: the internal-order rows
    auto *jos = stocctrl::Panou(this, "PListare", TSLansate, alBottom, 40);
    BPrint = Buton(this, "BPrint", jos, "&Listare", 4, 4, 100, b, true);
    BPrint->OnClick = [this](TObject *) { BPrintClick(); };
    grdComIntC = Grila(this, "grdComIntC", TSLansate, DSLansare1, alClient);
    static const TColoana interne[] = {{"Denumire", "Denumire articol comandat", 220},
                                       {"CodGest", "Sectia executanta", 130},
                                       {"Cant", "Cant", 70},
                                       {"DenUM", "UM", 40},
                                       {"Comanda", "Comanda", 80},
                                       {"Selectie", "Selectie", 50},
                                       {"CodFormatie", "Formatia de lucru", 130},
                                       {"Schimb", "Schimbul", 60},
                                       {"Obs", "Observatii", 160}};
    stocctrl::Coloane(grdComIntC, interne);
    grdComIntC->OnDataDblClick = [this](TObject *, int, int) { grdComIntCDataDblClick(); };
    // the order column's button opens the generated order
    grdComIntC->OnEditButtonClick = [this](TObject *) { grdComIntCDataDblClick(); };
    // BEtichete follows the master like "&Listare": usable while the launch is not edited
    Pagini->SetActivePage(TSGenerare);
    OnResize = [this](TObject *)
    {
        for (TQlvDBGrid *g : {grdComenzi, grdComIntC, grdLansaCom, grdCalcul, gLansari1, grdCentr})
            g->ExpandToGridWidth();
    };
}

// Gives each lookup the way to obtain its view, then attaches the section and team lists to the
// two grids that store just their codes.
void TFrmLansare::LeagaConexiuni()
{
    DCProiect = Conexiune(this, "DCProiect",
                          []
                          {
                              TQlvDBModule::AllocModule(ProiectDB, &TProiectDB::Make, Qlv32_MainSQLConnection);
                              return ProiectDB->ViewMic->GetView(0);
                          });
    // Takes a pointer to member instead of the view itself, because ProiectSecDB may still be null
    // here. The member is read after AllocModule has made sure that the module exists.
    const auto sec = [](TQlvDBDataViewInfo *TProiectSecDB::*View)
    {
        return [View]
        {
            TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
            return (ProiectSecDB->*View)->GetView(0);
        };
    };
    // Wraps a view function so that choosing a row in that view calls back into this window. The
    // handler is attached when the view is fetched, before anyone can choose from it.
    const auto alegere = [](auto View, auto Handler)
    {
        return [View, Handler]
        {
            TDataSet *v = View();
            if (TQlvDBDataViewProps *p = GetDataViewProps(v))
                p->OnChoose = Handler;
            return v;
        };
    };
    DCLiniiComenzi = Conexiune(this, "DCLiniiComenzi",
                               alegere(sec(&TProiectSecDB::ViewMicCliLans), [this](QChar &k, TDataSet *d, bool &c)
                                       { OnChooseLiniiComCli(k, d, c); }));
    DCComenzi = Conexiune(this, "DCComenzi",
                          alegere(sec(&TProiectSecDB::ViewMicCliLansC),
                                  [this](QChar &k, TDataSet *d, bool &c) { OnChooseComCli(k, d, c); }));
    DCStoc = Conexiune(this, "DCStoc", sec(&TProiectSecDB::ViewMicStoc));
    DCFormatii = Conexiune(this, "DCFormatii",
                           []
                           {
                               TQlvDBModule::AllocModule(FormatiiDB, &TFormatiiDB::Make, Qlv32_MainSQLConnection);
                               return FormatiiDB->ViewMic->GetView(0);
                           });
    DCGest = Conexiune(this, "DCGest",
                       []
                       {
                           TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Qlv32_MainSQLConnection);
                           // Has to stand between the two calls: the module must exist before Tip
                           // can be set, and the view is asked for with Tip already in place.
                           DBGest->Tip = 2;
                           return DBGest->ViewMicProductie->GetView(0);
                       });
    DCPart = Conexiune(this, "DCPart",
                       []
                       {
                           TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
                           return DBPart->ViewMic->GetView(0);
                       });
    DCLocatii = Conexiune(this, "DCLocatii",
                          []
                          {
                              // Partners and locations come from the same module, so whichever
                              // list is opened first makes sure it exists and the other one finds
                              // it ready.
                              TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
                              return DBPart->ViewMicLocatiiPart->GetView(0);
                          });
    DCCarnetDoc = new TQlvDBDataConnection(this);
    DCCarnetDoc->SetName("DCCarnetDoc");
    DCCarnetDoc->AutoConnect = false;
    DCCarnetDoc->OnConnect = [this](TObject *) { DCCarnetDocConnect(); };
    // The two books of generated orders have no OnConnect handler because QlvDBEditFormCreate
    // gives them their datasets directly, when the launch module has them.
    DCCarnetComInt = new TQlvDBDataConnection(this);
    DCCarnetComInt->SetName("DCCarnetComInt");
    DCCarnetComFurn = new TQlvDBDataConnection(this);
    DCCarnetComFurn->SetName("DCCarnetComFurn");
    stocctrl::Lookup(grdLansaCom, "CodGest", DCGest, "CodGest", "Den_Gest");
    // Both grids use the one DCFormatii, so a filter by section set for one grid also applies in
    // the other until it is set again.
    stocctrl::Lookup(grdLansaCom, "CodFormatie", DCFormatii, "CodFormatie", "Denumire");
    stocctrl::Lookup(grdComIntC, "CodGest", DCGest, "CodGest", "Den_Gest");
    stocctrl::Lookup(grdComIntC, "CodFormatie", DCFormatii, "CodFormatie", "Denumire");
}

// ---- creation, display and the master's follow-ups

void TFrmLansare::LeagaDate()
{
    // Binding happens once. Without a launch module the method leaves FLegat down, so a later
    // showing of the window can still bind.
    if (FLegat || !LansareDB)
        return;
    FLegat = true;
    QlvDBEditFormCreate();
}

// Connects the window to the launch module. The datasets are attached first and the handlers last,
// so that attaching does not start a tree rebuild while the working copies are still missing.
void TFrmLansare::QlvDBEditFormCreate()
{
    TLansareDB *m = LansareDB;
    DataTree.reset();
    DSLansare0->SetDataSet(m->Lansare0);
    DSLansare1->SetDataSet(m->Lansare1);
    DSLansare2->SetDataSet(m->Lansare2);
    DSLansare3->SetDataSet(m->Lansare3);
    DSLansare4->SetDataSet(m->Lansare4);
    DSProiectNod->SetDataSet(m->ProiectNod);
    if (m->CarnetComInt)
        DCCarnetComInt->SetDataSet(m->CarnetComInt->ViewCarnet());
    if (m->CarnetComFurn)
        DCCarnetComFurn->SetDataSet(m->CarnetComFurn->ViewCarnet());
    BCarnetCmfI->OnExit = [this](TObject *) { AfterCarnetChoose(); };
    // Must exist before the handlers below are set, because RefacArbore copies the project nodes
    // into Clona without checking it.
    if (!Clona)
        Clona = std::make_unique<TMemTable>();
    if (!LansCentr)
        LansCentr = std::make_unique<TMemTable>();
    // With a field, a value of the launched line changed; without one, the cursor moved to another
    // line and the tree must show that line's project. FSkipChanges stops the moves that
    // RefacArbore itself causes.
    DSLansare0->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            DSLansare0DataChange(f);
        else if (!FSkipChanges)
            RefacArbore();
    };
    DSProiectNod->OnDataChange = [this](TObject *, TField *f)
    {
        if (!f)
            DSProiectNodRecordChanged();
    };
    DSLansare1->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            DSLansare1DataChange(f);
    };
    // Number checks and record follow-ups are attached just when the main source is of this kind.
    // With another type the window still works, but typing NrDoc does not reach the number book.
    if (auto *b = dynamic_cast<TQlvDBLocalNotPersistentDataSource *>(MainSource()))
    {
        b->SetOnDataChange(
            [this](TObject *, TField *f)
            {
                if (f)
                    BaseDSDataChange(f);
            });
        b->SetOnRecordChanged([this](TObject *) { BaseDSRecordChanged(); });
    }
}

void TFrmLansare::DoShow()
{
    // The data is bound before the base class shows the window, and the grids are configured after
    // it, when the window is up.
    LeagaDate();
    TQlvDBEditForm::DoShow();
    // the title bar comes after the window's own top panels: it goes above them
    if (TitleBar() && TitleBar()->Top() > 0)
        TitleBar()->SetTop(-1);
    QlvDBEditFormShow();
}

void TFrmLansare::QlvDBEditFormShow()
{
    // Pairs each grid with the page to be active while its settings are loaded. grdComenzi lies
    // outside the pages, so for it the page makes no difference.
    const struct
    {
        TQlvDBGrid *Grid;
        TTabSheet *Pagina;
    } grile[] = {{grdComIntC, TSLansate}, {gLansari1, TSInfo},      {grdCentr, TSInfo},
                 {grdLansaCom, TSGenerare}, {grdComenzi, TSGenerare}, {grdCalcul, TSGenerare}};
    for (const auto &g : grile)
    {
        Pagini->SetActivePage(g.Pagina);
        g.Grid->InitConfig(Name(), "0", "?");
    }
    // The loop leaves the page of its last grid in front, so the starting page is chosen again
    // explicitly, whatever the order of the list.
    Pagini->SetActivePage(TSGenerare);
    AfterMasterTableRecordChanged();
    // Comes after AfterMasterTableRecordChanged, which shows or hides the button by scenario. This
    // line can just narrow that result: with CalculLansari at 1 the button is hidden even for a
    // launch without a scenario.
    BAddSpec->SetVisible(BAddSpec->Visible() && Constanta("CalculLansari") != 1);
    // A launch that comes from scenarios takes over its need at once, as if BPreluare had been
    // pressed.
    if (LansareDB && LansareDB->FromScenarii)
        bLansareComIntClick();
}

// Brings the window in line with the current launch: buttons, number book, panels and tree. It
// runs on showing and after the navigator moves to, cancels or deletes a launch.
void TFrmLansare::AfterMasterTableRecordChanged()
{
    TLansareDB *m = LansareDB;
    if (!m || !m->Lansare->Active())
        return;
    TDataSet *h = m->Lansare;
    const int64_t scenariu = GetValInt(Cod(h, "CodScenariu"), "CodScenariu", "CodScenariu", "SCENARIILIVR");
    // The lines of a launch made from a scenario are not added or removed by hand, so a scenario
    // code of 1 or more hides the three buttons.
    for (TQlvDBNiceButton *b : {BAddSpec, bAddCmd, BDelCmd})
        b->SetVisible(scenariu < 1);
    if (m->CarnetLansari)
        m->CarnetLansari->SubunitateDocument = int32_t(Cod(h, "Subunitatea"));
    BCarnetDoc->SetCaption(Cod(h, "CarnetDoc") > 0 ? GetDenumire(Cod(h, "CarnetDoc"), "CodCarnet", "Denumire", "DOCCARNETE")
                                                   : String());
    ShowForComp();
    // Deletes from the end, and goes to the last row again after each deletion, so the loop does
    // not depend on where Delete leaves the cursor.
    if (LansCentr && LansCentr->Active())
        for (LansCentr->Last(); !LansCentr->IsEmpty(); LansCentr->Last())
            LansCentr->Delete();
    RefacArbore();
    // Generating is offered while the launch has no internal orders. Once Lansare1 has rows the
    // whole panel is disabled, which prevents a second set from being generated over the first.
    PLansare->SetEnabled(m->Lansare1->Active() && m->Lansare1->IsEmpty());
}

void TFrmLansare::ShowForComp()
{
    TDataSet *h = LansareDB ? LansareDB->Lansare : nullptr;
    // The need panel is hidden just for a launch marked with Calculat 1. Without a module or with
    // a closed table it stays visible.
    PNecesar->SetVisible(!(h && h->Active() && Cod(h, "Calculat") == 1));
    PCalcul->SetVisible(Constanta("CalculLansari") == 1);
}

// The master can be in edit in two ways, by its local dataset state or by its network state, and
// either is enough. Testing State alone would miss an edit known just to the network side.
bool TFrmLansare::InEditare() const
{
    TQlvDBMasterTable *h = LansareDB ? LansareDB->Lansare : nullptr;
    if (!h || !h->Active())
        return false;
    const TDataSetState s = h->State();
    const TQlvDBNetState n = h->NetState();
    return s == dsInsert || s == dsEdit || n == dsNetEdit || n == dsNetInsert;
}

void TFrmLansare::QlvDBDefNavigatorToolbar1AfterOperation(int Op)
{
    // Cancel, delete, next and previous can leave different data in the window, so everything is
    // refreshed. Edit and post keep the same launch, and there just the tree's buttons need to
    // follow the edit state.
    switch (Op)
    {
    case nopCancel:
    case nopDelete:
    case nopNext:
    case nopPrev:
        tvProd->SetHasButton(InEditare());
        AfterMasterTableRecordChanged();
        break;
    case nopEdit:
    case nopPost:
        tvProd->SetHasButton(InEditare());
        break;
    default:
        break;
    }
    if (LansareDB && LansareDB->Lansare->Active())
        SetSubunitDocOnServer(Cod(LansareDB->Lansare, "Subunitatea"), DCGest->DataSet());
}

void TFrmLansare::BaseDSRecordChanged()
{
    if (LansareDB && LansareDB->CarnetLansari)
        LansareDB->CarnetLansari->RecordChange();
}

void TFrmLansare::BaseDSDataChange(TField *Field)
{
    TLansareDB *m = LansareDB;
    // Reacts to the document number alone. SkipDataChange lets the module write a number itself
    // without having it checked as if the user had typed it.
    if (!m || !SameText(Field->FieldName(), "NrDoc") || m->SkipDataChange || !m->CarnetLansari)
        return;
    // Without a number book the typed number is free and is left as it stands.
    if (Cod(m->Lansare, "CarnetDoc") > 0)
        m->CarnetLansari->TryChangeNrDoc();
}

void TFrmLansare::DCCarnetDocConnect()
{
    if (LansareDB && LansareDB->CarnetLansari)
        DCCarnetDoc->SetDataSet(LansareDB->CarnetLansari->ViewCarnet());
}

void TFrmLansare::SetNrDocInitial(double NrDoc, int64_t CarnetDoc)
{
    TQlvDBStoredProc p(nullptr);
    p.SetSqlConnection(Qlv32_MainSQLConnection);
    p.SetProcName("PKG_COMANDA.SETNRDOC_I");
    // The parameters are filled by position: first the number, as a decimal, then the book. The
    // book's code travels as a double, which is exact for integers up to 2 to the power 53.
    p.Params()[0].SetAsFMTBCD(TBcd::FromDouble(NrDoc));
    p.Params()[1].SetAsFloat(double(CarnetDoc));
    p.ExecProc();
}

// Remembers the chosen book of internal orders as a default for this subunit and user. Subunit 3
// and user 17 give the key CarneteDoc_3_17, so users do not overwrite one another's choice.
void TFrmLansare::AfterCarnetChoose()
{
    TDataSet *h = LansareDB ? LansareDB->Lansare : nullptr;
    if (!h || !h->Active())
        return;
    WriteDefaultValue("CarneteDoc_" + IntToStr(Cod(h, "Subunitatea")) + "_" + IntToStr(g_UserID()),
                      "Macheta_53", h->FieldByName("CarnetDocComInt")->AsString(), "Defaults.Ini");
}

void TFrmLansare::Mesaj(const String &Msg)
{
    // A caller that sets Eroare receives the text itself and no box is shown, so the window can
    // run where nobody is there to close a dialog.
    if (Eroare)
        Eroare(Msg);
    else
        qlvdata::ShowMessage(Msg, String(), qlvdata::TMsgDlgKind::Error);
}

// Returns false to stop the team list from opening when the need row has no section yet, since the
// list is filtered by that section and would have nothing to go by.
bool TFrmLansare::BeforeOpenFormatii()
{
    TDataSet *n = LansareDB ? LansareDB->Lansare4 : nullptr;
    if (!n || !n->Active() || n->IsEmpty() || n->FieldByName("CodGest")->AsLargeInt() == 0)
    {
        Mesaj("Selecteaza sectia producatoare !!");
        return false;
    }
    FiltreazaFormatii(DCFormatii, Cod(n, "CodGest"));
    return true;
}

void TFrmLansare::BeforeShowViewLocatii()
{
    TDataSet *f = LansareDB ? LansareDB->Lansare2 : nullptr;
    if (!f || !f->Active() || f->IsEmpty() || !f->FindField("CodPart"))
        return;
    // The partner is set before the view is closed and opened again, because reopening is what
    // runs the query for the new partner. A view that is not connected yet has nothing to refresh.
    SetPartenerCurent_Locatii(Cod(f, "CodPart"));
    if (TDataSet *v = DCLocatii->DataSet())
    {
        v->Close();
        v->Open();
    }
}

// ---- the tree

void TFrmLansare::RefacArbore()
{
    TLansareDB *m = LansareDB;
    if (!m || !m->Lansare0->Active())
        return;
    // Keeps the launched quantity as it was on arriving at the line, with 0 for a launch without
    // lines.
    OldCant = m->Lansare0->IsEmpty() ? 0 : m->Lansare0->FieldByName("Cant")->AsFloat();
    // Filtering can raise record changes on DSLansare0, and its handler would call this method
    // again from inside itself.
    FSkipChanges = true;
    m->FiltreazaCursoare();
    FSkipChanges = false;
    // The tree object is emptied before the view's items are cleared, so the data hanging on the
    // nodes is freed while the nodes still lead to it.
    if (DataTree)
        DataTree->ClearTree();
    DataTree.reset();
    tvProd->Items()->Clear();
    // The tree is built over a copy, so walking it does not move ProiectNod, to which the need
    // grid is bound.
    Clona->CopyDataSet(*m->ProiectNod);
    const int64_t cmd1 = Cod(m->Lansare0, "CodCmd1");
    // CodProiectNod identifies a node and NodOriginal names its parent. Children of one parent
    // follow Pozitie, thanks to the sort on both columns.
    DataTree = std::make_unique<TDBTree>(Clona.get(), tvProd, "CodProiectNod", "NodOriginal", "Denumire",
                                         "NodOriginal;Pozitie");
    // Must be set before InitProiect, because MakeTree calls it while creating nodes. The order
    // code is captured by value, so the nodes keep the line they were built for even if Lansare0
    // moves on.
    DataTree->SetOnAllocItemData(
        [m, cmd1](TDataSet *d, void *&P, String &Den)
        {
            TItemData *x = nullptr;
            NProiectDB::DoAllocItemData(m->NodEchiv->Clone(), d, x, Den, cmd1);
            P = x;
        });
    // The other half of the allocation above: what DoAllocItemData creates is deleted here as
    // TItemData, so the two types must stay the same.
    DataTree->SetOnReleaseItemData([](void *P) { delete static_cast<TItemData *>(P); });
    InitProiect();
}

void TFrmLansare::InitProiect()
{
    TLansareDB *m = LansareDB;
    if (!m || !DataTree)
        return;
    if (ProiectDB && !m->TabNecesar)
        m->TabNecesar = ProiectDB->TabNecesar;
    int64_t start = 0;
    TDataSet *n = m->ProiectNod;
    // The project's root is the node with NodOriginal 0, and the tree starts from its code. If
    // there is none, the start remains 0.
    if (n->Active() && !n->IsEmpty() && Gaseste(n, "NodOriginal", 0))
        start = Cod(n, "CodProiectNod");
    DataTree->MakeTree(int(start));
    tvProd->FullExpand();
    // Selecting the first node fires tvProdChange, which places both cursors. The first node is
    // also put at the top, since a full expansion can leave a long tree scrolled down.
    if (tvProd->Items()->Count() > 0)
    {
        TTreeNode *r = tvProd->Items()->Item(0);
        tvProd->SetSelected(r);
        tvProd->SetTopItem(r);
    }
}

// Keeps two cursors in step with the selection: ProiectNod on the node itself and Clona on its
// parent. For node 12 with NodOriginal 5 they stand on 12 and 5. The root has no parent, so there
// Clona stands on the root.
void TFrmLansare::tvProdChange(TTreeNode *Node)
{
    const TItemData *d = Date(Node);
    if (!d || !LansareDB)
        return;
    // This move also raises the record change of DSProiectNod, and that is how the equivalents and
    // the current object get updated.
    Gaseste(LansareDB->ProiectNod, "CodProiectNod", d->CodProiectNod);
    if (d->NodOriginal != 0)
        Gaseste(Clona.get(), "CodProiectNod", d->NodOriginal);
    else
        Gaseste(Clona.get(), "NodOriginal", 0);
}

void TFrmLansare::DSProiectNodRecordChanged()
{
    TLansareDB *m = LansareDB;
    if (!m || !m->ProiectNod->Active())
        return;
    m->FiltreazaNodEchiv();
    m->CodObiect = Cod(m->ProiectNod, "CodObiect");
    // Passed on just if the module already exists; it is not allocated merely to receive the
    // object.
    if (ProiectSecDB)
        ProiectSecDB->SetIntVar(7, m->CodObiect);
}

// Follows edits in the internal-order rows: a new quantity refreshes the totals, and a new section
// refilters the teams and drops the chosen one.
void TFrmLansare::DSLansare1DataChange(TField *Field)
{
    TLansareDB *m = LansareDB;
    if (!m)
        return;
    if (SameText(Field->FieldName(), "Cant"))
    {
        m->SetTotalComInt();
        m->SetTotalRezolvat();
    }
    else if (SameText(Field->FieldName(), "CodGest"))
    {
        FiltreazaFormatii(DCFormatii, Field->AsLargeInt());
        TDataSet *t = m->Lansare1;
        // The old team may not belong to the new section, so it is cleared. When it is already 0
        // the method stops, which saves a needless edit and post.
        if (t->FieldByName("CodFormatie")->AsLargeInt() == 0)
            return;
        // The row is left in the state in which it was found. If the user is in the middle of
        // editing, posting here would close that edit early, so just an edit opened here is
        // posted.
        const bool editat = reteta::InEditare(t);
        if (!editat)
            t->Edit();
        t->FieldByName("CodFormatie")->SetAsLargeInt(0);
        if (!editat)
            t->Post();
    }
}

// Decides how a node looks. For a leaf named Ax that is not selected, Tip 3 gives "Ax |" in normal
// weight, Tip 2 gives "Ax +" and another type "Ax++", both bold. A node with children gets a
// suffix just for Tip 3.
String TFrmLansare::TextNod(int32_t Tip, int32_t TipEchiv, const String &Caption, bool Selectat, bool AreCopii,
                            TColor &Culoare, bool &Bold)
{
    // The selected node is white and bold, without a suffix, and this comes first so that red for
    // an equivalent does not end up on the selection's background.
    if (Selectat)
    {
        Culoare = clWhite;
        Bold = true;
        return Caption;
    }
    // Red marks nodes with TipEchiv 1 or 2; the colour does not depend on Tip.
    Culoare = TipEchiv == 1 || TipEchiv == 2 ? clRed : clBlack;
    if (Tip == 3)
    {
        Bold = false;
        return Caption + " |";
    }
    Bold = true;
    if (AreCopii)
        return Caption;
    return Caption + (Tip == 2 ? " +" : "++");
}

void TFrmLansare::QlvNiceButton1Click()
{
    if (!LansareDB)
        return;
    // A handler set from outside replaces the modal window and receives the same module.
    if (ArataTabele)
    {
        ArataTabele(LansareDB);
        return;
    }
    auto v = std::make_unique<TFormViewTables>(nullptr);
    v->InitTables(LansareDB);
    v->ShowModal();
}

void InregistreazaLansari()
{
    const auto fereastra = [](TComponent *o) -> TComponent * { return new TFrmLansare(o); };
    RegisterEditFormClass("TFrmLansare", fereastra);
    // An editor already registered for this document type is kept, so calling this again, or after
    // another registration, does not replace it. The deletion below is registered without such a
    // test.
    if (!AreEditForm(TLansareDB::TipDoc))
        InregistreazaEditForm(TLansareDB::TipDoc,
                              RandEditForm(LansareDB, &TLansareDB::Make, &TLansareDB::v_lansari, fereastra));
    InregistreazaStergere(TLansareDB::TipDoc, RandStergere(LansareDB, &TLansareDB::Make, &TLansareDB::v_lansari, false));
}
