// The batch generator's stock line picker.
#include "sales/invoicing/CSelFromStoc.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/NCertifDB.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NGestDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include <initializer_list>

// Lists the rows of a stock dataset it does not own and passes the chosen row, or all the rows in
// turn, to a callback supplied by the caller. Two datasets are at work: the one behind DsLocal
// feeds both grids and the information panel, while StocReal is closed and reopened when the
// server has to filter again. One filter row serves both ways of filtering, and UseFilter tells
// which is in force. Picked filters go to the session and the header dataset, and their texts
// build the caption. Scrolling just marks the information text as stale, and a timer refills it.
TESelFromStoc *ESelFromStoc = nullptr;

namespace
{
// Reads a number without raising an error: a null dataset, a missing field and a NULL value all
// come back as 0. An unknown stock is therefore painted by CuloriCelula like a stock of zero.
double Real(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The integer twin of Real, with the same 0 for anything absent. A certificate code of 0 thus
// means there is none to open.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// Writes one filter code into the header row and posts it at once; without a header or without the
// field nothing happens. If the row is already being edited that edit is joined, so Post also
// commits whatever else was pending in it.
void ScrieFiltru(TDataSet *Man, const char *Camp, int64_t Cod)
{
    if (!Man || !Man->FindField(Camp))
        return;
    if (Man->State() != dsEdit && Man->State() != dsInsert)
        Man->Edit();
    Man->FieldByName(Camp)->SetAsLargeInt(Cod);
    Man->Post();
}

// The stock grid's columns: field and title.
const std::pair<const char *, const char *> ColoaneStoc[] = {
    {"DenObiect", "Articol"},
    {"Stoc", "Stoc"},
    {"Supliment", "Supliment"},
    {"DenUM", "UM"},
    {"TG", "Expira la.."},
    {"Serie", "Serie"},
    {"Producator", "Producator"},
    {"Pret", "PU inreg"},
    {"PUMAXIMAL", "PUMax"},
    {"TIPCOMPENSARE", "   Compens"},
    {"DEN_CARSUPART", "  Caract.suplim."},
    {"DiscLikiStoc", "%Liki"},
    {"CodIntern", "CodIntern"},
    {"CodExtern", "CodExtern"},
    {"DEN_GEST", "Gestiune"},
    {"Locatie", "Locatie"},
    {"DEN_IOART", "Tip contabil"},
    {"PROCENTADAOS", "%Adaos"},
    {"DataAchiz", "Data achiz"},
    {"ProcTVA", "%TVA"},
    {"Provizion", "Ajustare"},
    {"D1", "D1"},
    {"D2", "D2"},
    {"D3", "D3"},
    {"DCI", "Denumire internationala"},
    {"DENGESTPROD", "Gest.produc."},
    {"DEN_SUBUNIT", "Subunitate"},
};

// The information grid's columns.
const std::pair<const char *, const char *> ColoaneInfo[] = {
    {"DEN_GEST", "DEN_GEST"},   {"DEN_IOART", "DEN_IOART"},
    {"Grupa", "Gr. pret"},      {"DenUmStocare", "Depozitare"},
    {"Den_ClaseA", "Clasa de incadrare"}, {"PretAchiz", "Pret Achiz"},
    {"ProcTVA", "TVA"},         {"DenFurn", "Furnizor"},
    {"DataAchiz", "DataAchiz"}, {"DataProd", "DataProd"},
    {"NrCertif", "Certif.Calitate"}, {"Stare", "Stare"},
    {"OBS", "OBS"},
};

// the filter row's colours: the grid's own filtering, and the server's
const TColor FiltruLocal = TColor(0xF8F2DE); // $DEF2F8
const TColor FiltruServer = TColor(0x99B5B9); // $B9B599

TConnection *Principala() { return Qlv32_MainSQLConnection; }
} // namespace

// Builds the whole window in code, with the form as owner of its controls. The handlers capture
// this, so the one hung on the outside dataset has to be taken off again, which DoClose and the
// destructor both do. aDataSet may be null: the scroll hook is then skipped, and the handlers that
// use the dataset test for it.
TESelFromStoc::TESelFromStoc(TComponent *AOwner, TDataSet *aDataSet, TDataSetEvent SelArtHandle,
                             TNotify RefreshHandle, TDataSet *aManFiltreDataSet)
    : TQlvTitleForm(AOwner), FSelectArticol(std::move(SelArtHandle)), FOnRefresh(std::move(RefreshHandle)),
      ManFiltre(aManFiltreDataSet)
{
    SetName("ESelFromStoc");
    SetCaption("Articole din stoc");
    SetBounds(40, 40, 980, 560);
    // the title bar above the panels
    if (!TitleBar())
        CreateTitleBar();
    DsLocal = new TDataSource(this);
    DsLocal->SetName("DsLocal");
    DsLocal->SetDataSet(aDataSet);
    DsFiltre = new TDataSource(this);
    DsFiltre->SetName("DsFiltre");
    DsFiltre->SetDataSet(ManFiltre);

    // the filters and the row count
    PTop = CardPanel(this, this, "PTop", 0, 0, 980, 62);
    PTop->SetAlign(alTop);
    DCGest = new TCardLookup<TDBGest>(this, "DCGest", DBGest, &TDBGest::Make, Principala,
                                      [](TDBGest *m) { return m->ViewMic; }, FindEditFormClass("TFrmGest"));
    DCIoArt = new TCardLookup<TDBIOArt>(this, "DCIoArt", DBIOArt, &TDBIOArt::Make, Principala,
                                        [](TDBIOArt *m) { return m->ViewMic; }, FindEditFormClass("TFrmIOArt"));
    DCClasa = new TCardLookup<TClaseArtDB>(this, "DCClasa", ClaseArtDB, &TClaseArtDB::Make, Principala,
                                           [](TClaseArtDB *m) { return m->ViewMicClase; },
                                           FindEditFormClass("TFrmClaseArt"));
    BGest = CardLookupButton(this, PTop, DsFiltre, "BGest", "Gestiune", "CodGest", DCGest, "CODGEST", "DEN_GEST", 8,
                             4, 220);
    BIoArt = CardLookupButton(this, PTop, DsFiltre, "BIoArt", "Tip contabil", "CodCont", DCIoArt, "CODIOART",
                              "DEN_IOART", 232, 4, 220);
    BClasa = CardLookupButton(this, PTop, DsFiltre, "BClasa", "Clasa ", "CodClasa", DCClasa, "CODCLASEA",
                              "DEN_CLASEA", 456, 4, 220);
    BGest->OnComeback = [this](TObject *) { BGestComeback(BGest->KeyValue(), BGest->Text()); };
    BIoArt->OnComeback = [this](TObject *) { BIoArtComeback(BIoArt->KeyValue(), BIoArt->Text()); };
    BClasa->OnComeback = [this](TObject *) { BClasaComeback(BClasa->KeyValue(), BClasa->Text()); };
    LAll = new TLabel(this);
    LAll->SetName("LAll");
    LAll->SetParent(PTop);
    LAll->SetBounds(8, 40, 900, 16);
    PFilter = CardPanel(this, this, "PFilter", 0, 62, 980, 22);
    PFilter->SetAlign(alTop);
    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(PFilter);
    GFilter->SetFixedCols(1);
    GFilter->SetFixedRows(0);
    GFilter->SetRowCount(1);
    GFilter->SetColCount(2);
    GFilter->SetDefaultRowHeight(20);
    GFilter->SetOptions(TGridOptions{goEditing, goAlwaysShowEditor, goColSizing});
    GFilter->SetAlign(alClient);
    BFilter = CardButton(this, PFilter, "BFilter", "&F", 0, 0, 24, 20);
    BFilter->SetVisible(false);
    BFilter->OnClick = [this](TObject *) { BFilterClick(); };

    PButoane = CardPanel(this, this, "PButoane", 0, 0, 980, 40);
    PButoane->SetAlign(alBottom);
    BSearch = CardButton(this, PButoane, "BSearch", "Cauta", 8, 8, 90);
    BSearch->OnClick = [this](TObject *) { BSearchClick(); };
    BInfo = CardButton(this, PButoane, "BInfo", "&Info", 104, 8, 90);
    BInfo->OnClick = [this](TObject *) { InfoArt(); };
    BFindText = CardButton(this, PButoane, "BFindText", "Gaseste", 200, 8, 90);
    BFindText->OnClick = [this](TObject *) { GridStocLocal->FindText(); };
    BFindTextNext = CardButton(this, PButoane, "BFindTextNext", "Urmatorul", 296, 8, 90);
    BFindTextNext->OnClick = [this](TObject *) { GridStocLocal->FindNext(); };
    // a double click on the filter row, the top panel, the buttons panel or the count filters the grid
    for (TControl *c : std::initializer_list<TControl *>{GFilter, PTop, PButoane, LAll})
        c->OnDblClick = [this](TObject *) { GridStocLocal->DoFiltrate(); };

    // the information grid over the same rows, without keyboard input
    GridInfo = new TQlvDBGrid(this);
    GridInfo->SetName("GridInfo");
    GridInfo->SetParent(this);
    GridInfo->SetAlign(alBottom);
    GridInfo->SetHeight(70);
    GridInfo->SetReadOnly(true);
    GridInfo->SetDataSource(DsLocal);
    GridInfo->Columns()->SetState(csCustomized);
    GridInfo->Columns()->Clear();
    for (const auto &[camp, titlu] : ColoaneInfo)
    {
        TColumn *c = GridInfo->Columns()->Add();
        c->SetFieldName(camp);
        c->Title()->SetCaption(titlu);
    }
    // Index 10, counted from 0, is NrCertif in ColoaneInfo. A column inserted before it in that
    // table moves the certificate button elsewhere unless this number follows.
    if (TQlvDBColumn *c = GridInfo->Column(10))
    {
        c->ButtonNotReadOnly = true;
        c->OnTitleButtonClick = [this](TObject *) { QlvDBGrid1Columns9TitleButtonClick(); };
    }
    GridInfo->OnKeyDown = [](TObject *, uint16_t &k, TShiftState) { k = 0; };
    GridInfo->OnKeyPress = [](TObject *, char16_t &k) { k = 0; };

    PInfo = CardPanel(this, this, "PInfo", 680, 84, 300, 300);
    PInfo->SetAlign(alRight);
    InfoText = new TRichEdit(this);
    InfoText->SetName("InfoText");
    InfoText->SetParent(PInfo);
    InfoText->SetAlign(alClient);
    InfoText->SetReadOnly(true);
    SplitInfo = new TSplitter(this);
    SplitInfo->SetName("SplitInfo");
    SplitInfo->SetParent(this);
    SplitInfo->SetAlign(alRight);
    PInfo->SetVisible(false);
    SplitInfo->SetVisible(false);
    ShowInfoTimer = new TTimer(this);
    ShowInfoTimer->SetInterval(500);
    ShowInfoTimer->OnTimer = [this](TObject *) { ShowInfoTimerTimer(Now()); };

    PopupArt = new TPopupMenu(this);
    PopupArt->SetName("PopupArt");
    PretArt = new TMenuItem(this);
    PretArt->SetName("PretArt");
    PopupArt->Items()->Add(PretArt);
    PopupArt->OnPopup = [this](TObject *) { PretArt->SetCaption(PopupArtText()); };

    GridStocLocal = new TQlvDBGrid(this);
    GridStocLocal->SetName("GridStocLocal");
    GridStocLocal->SetParent(this);
    GridStocLocal->SetAlign(alClient);
    GridStocLocal->SetReadOnly(true);
    GridStocLocal->SetDataSource(DsLocal);
    GridStocLocal->Columns()->SetState(csCustomized);
    GridStocLocal->Columns()->Clear();
    GridStocLocal->SetPopupMenu(PopupArt);
    GridStocLocal->OnDoFiltrare = [this](bool &SQLFiltering) { SQLFiltering = GridStocLocalDoFiltrare(); };
    GridStocLocal->OnDoToate = [this](bool &SQLFiltering, bool) { SQLFiltering = GridStocLocalDoFiltrare(); };
    for (const auto &[camp, titlu] : ColoaneStoc)
    {
        TColumn *c = GridStocLocal->Columns()->Add();
        c->SetFieldName(camp);
        c->Title()->SetCaption(titlu);
    }
    GridStocLocal->SetFilterGrid(GFilter);
    // the filter row starts as the server view's filter
    GridStocLocal->UseFilter = false;
    GFilter->SetColor(FiltruServer);
    GFilter->SetFixedColor(FiltruServer);
    // the stock column's title takes every row, although the grid is read-only
    GridStocLocal->Column(1)->ButtonNotReadOnly = true;
    GridStocLocal->Column(1)->OnTitleButtonClick = [this](TObject *) { GridStocLocalColumns1TitleButtonClick(); };
    GridStocLocal->OnDblClick = [this](TObject *) { GridStocLocalDblClick(); };
    GridStocLocal->OnKeyDown = [this](TObject *, uint16_t &k, TShiftState) { GridStocLocalKeyDown(k); };
    GridStocLocal->OnRefreshButtonClick = [this](TObject *) { GridStocLocalRefreshButtonClick(); };
    GridStocLocal->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int col, TColumn *column, uint32_t,
                                        bool &)
    {
        if (DsLocal->DataSet() && column)
            CuloriCelula(DsLocal->DataSet(), col, column->FieldName(), VanzIndirecta, c);
    };
    GridStocLocal->OnCheckColumnIsHidden = [this](TQlvDBColumn *c, bool &ascuns)
    {
        if (c && c->FieldName().compare("Pret", Qt::CaseInsensitive) == 0)
            ascuns = CheckColumnPretIsHidden(DsLocal->DataSet());
    };
    // With the preview on, the form sees a key before the focused control does, so F6 also works
    // from the information grid, which swallows its keys.
    SetKeyPreview(true);
    OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState) { FormKeyDown(Key); };
    OnResize = [this](TObject *) { FormResize(); };
    if (aDataSet)
        aDataSet->AfterScroll = [this](TDataSet *) { StocAfterScroll(); };
    ESelFromStoc = this;
}

TESelFromStoc::~TESelFromStoc()
{
    // The handler captures this form while the dataset can live on after it; a later scroll would
    // then call into a destroyed object.
    if (TDataSet *d = DsLocal->DataSet())
        d->AfterScroll = nullptr;
    for (TQlvDBDataConnection *c : {DCGest, DCIoArt, DCClasa})
        c->SetDataSet(nullptr);
    // Another picker may have registered itself meanwhile, and its pointer is then kept.
    if (ESelFromStoc == this)
        ESelFromStoc = nullptr;
}

void TESelFromStoc::DoShow()
{
    TQlvTitleForm::DoShow();
    SpeedButton = true;
    for (TQlvDBGrid *g : {GridStocLocal, GridInfo})
        g->InitConfig(Name(), "0", "?");
    SetFilterCaption();
    GridStocLocal->ShowFilterColumns();
    BFilter->SetBounds(0, 0, BFilter->Width(), GFilter->Height());
    if (GFilter->CanFocus())
        GFilter->SetFocus();
}

void TESelFromStoc::DoClose(TCloseAction &Action)
{
    // hiding drops the grid's local filter of the shared stock copy
    if (TDataSet *d = DsLocal->DataSet())
    {
        d->SetFiltered(false);
        d->AfterScroll = nullptr;
    }
    ShowInfoTimer->SetEnabled(false);
    for (TQlvDBGrid *g : {GridStocLocal, GridInfo})
        g->SaveConfig();
    TQlvTitleForm::DoClose(Action);
}

void TESelFromStoc::FormKeyDown(uint16_t &Key)
{
    if (Key == VK_F6)
    {
        Key = 0;
        InfoArt();
    }
}

void TESelFromStoc::FormResize()
{
    for (TQlvDBGrid *g : {GridStocLocal, GridInfo})
        g->ExpandToGridWidth();
}

// Switches between the two meanings of the filter row. The cells are emptied in both directions,
// since text typed for one kind of filtering must not act as the other's. Going local opens the
// row's editor; going back also removes the dataset's filter, so that the rows it hid return, and
// hands the focus to the grid.
void TESelFromStoc::BSearchClick()
{
    GridStocLocal->SetSearchText(String());
    GridStocLocal->UseFilter = !GridStocLocal->UseFilter;
    GridStocLocal->ClearFilterCells(0);
    if (GridStocLocal->UseFilter)
    {
        GFilter->SetColor(FiltruLocal);
        GFilter->SetFixedColor(FiltruLocal);
        if (GFilter->CanFocus())
            GFilter->SetFocus();
        GFilter->SetEditorMode(true);
        return;
    }
    if (TDataSet *d = DsLocal->DataSet())
        d->SetFiltered(false);
    GFilter->SetColor(FiltruServer);
    GFilter->SetFixedColor(FiltruServer);
    if (GridStocLocal->CanFocus())
        GridStocLocal->SetFocus();
}

// Unlike BSearchClick this is no switch, and it ends in server mode from either state. The cells
// are cleared if server mode was already on; coming from local filtering the typed text stays and
// can serve as the server's filter.
void TESelFromStoc::BFilterClick()
{
    GridStocLocal->SetSearchText(String());
    if (!GridStocLocal->UseFilter)
        GridStocLocal->ClearFilterCells(0);
    GridStocLocal->UseFilter = false;
    if (TDataSet *d = DsLocal->DataSet())
        d->SetFiltered(false);
    if (!GFilter->Enabled())
        return;
    GFilter->SetColor(FiltruServer);
    GFilter->SetFixedColor(FiltruServer);
    if (GFilter->CanFocus())
        GFilter->SetFocus();
    // Column 0 is the fixed one, so the cursor goes to the first editable column. With the two
    // columns set at construction that is index 1.
    if (GFilter->Col() < 1 || GFilter->Col() >= GFilter->ColCount())
        GFilter->SetCol(GFilter->ColCount() > 1 ? 1 : 0);
    GFilter->SetEditorMode(true);
}

bool TESelFromStoc::GridStocLocalDoFiltrare()
{
    // the grid's own filtering filters the rows it holds
    if (GridStocLocal->UseFilter)
        return false;
    // the server's view again, with the filter cells as its filter (the stock view's preparation reads them)
    GridStocLocalDoToate();
    // The cells go after the reopening, which has read them by now; emptied earlier, the view
    // would come back unfiltered.
    GridStocLocal->ClearFilterCells(0);
    if (GridStocLocal->CanFocus())
        GridStocLocal->SetFocus();
    return true;
}

// A toggle that needs a row to describe: with a closed or empty dataset even an open panel stays
// as it is. Panel, splitter and timer change together, and on opening the text is filled at once
// instead of waiting for the timer.
void TESelFromStoc::InfoArt()
{
    TDataSet *d = DsLocal->DataSet();
    if (!d || !d->Active() || d->IsEmpty())
        return;
    const bool arata = !PInfo->Visible();
    PInfo->SetVisible(arata);
    SplitInfo->SetVisible(arata);
    ShowInfoTimer->SetEnabled(arata);
    if (arata)
        DoShowInfoArt();
}

void TESelFromStoc::DoShowInfoArt()
{
    // Cleared before the checks, so a request against an empty list is used up and the timer does
    // not repeat it at each tick. A fill that throws is likewise not tried again until the cursor
    // moves or the panel is reopened.
    NeedShowInfo = false;
    TDataSet *d = DsLocal->DataSet();
    if (!d || !d->Active() || d->IsEmpty())
        return;
    if (UmpleInfo)
    {
        UmpleInfo(d, InfoText);
        return;
    }
    // the article's stock now, in the name of its secondary unit
    const int64_t obiect = Cod(d, "CodObiect");
    String denUM = d->FindField("DenUM") ? d->FieldByName("DenUM")->AsString() : String();
    String denEchiv;
    double paritEchiv = 1;
    GetInfoStoc(Now(), obiect, 0, 1, denUM, InfoText, denEchiv, paritEchiv, true, true, false, false, 0, 0);
}

// Notes the moment and leaves the filling to the timer, so that moving quickly through the list
// does not fetch the text for each row passed. Every new move pushes LastAfterScroll forward and
// the wait starts over.
void TESelFromStoc::StocAfterScroll()
{
    if (!PInfo->Visible())
        return;
    NeedShowInfo = true;
    LastAfterScroll = Now();
}

void TESelFromStoc::ShowInfoTimerTimer(double Acum)
{
    // once the cursor rested half a second
    if (NeedShowInfo && PInfo->Visible() && (Acum - LastAfterScroll) * 86400000.0 > 499)
        DoShowInfoArt();
}

// Works on the current row, which both grids share through DsLocal; a row without a certificate
// code does nothing. DeschideCertificat, when set, takes over completely and the certificate
// module is not touched.
void TESelFromStoc::QlvDBGrid1Columns9TitleButtonClick()
{
    const int64_t cert = Cod(DsLocal->DataSet(), "CodCertif");
    if (cert == 0)
        return;
    if (DeschideCertificat)
    {
        DeschideCertificat(cert);
        return;
    }
    TQlvDBModule::AllocModule(CertifDB, &TCertifDB::Make, Qlv32_MainSQLConnection);
    CertifDB->DoarCertificatul = cert;
    // Cleans up on each way out, also when opening or editing throws. DoarCertificatul sits on a
    // module reached through a global pointer, so it goes back to 0 before the release; left set,
    // it would still be there for the next holder.
    struct Garda
    {
        ~Garda()
        {
            if (CertifDB)
                CertifDB->DoarCertificatul = 0;
            TQlvDBModule::ReleaseModule(CertifDB);
        }
    } garda;
    TQlvDBDataViewInfo *v = CertifDB->ViewMic;
    v->SetEditClass(FindEditFormClass("TFrmCertif"));
    TDataSet *d = v->GetView(0);
    // A view already open would keep the rows it read before DoarCertificatul was set, so it is
    // closed to make Open read again.
    if (d->Active())
        d->Close();
    d->Open();
    v->EditOneRecord(0, this, 0, cert, true, false, nullptr);
}

void TESelFromStoc::GridStocLocalDblClick()
{
    TDataSet *d = DsLocal->DataSet();
    if (d && d->Active() && FSelectArticol)
        FSelectArticol(d);
}

void TESelFromStoc::GridStocLocalKeyDown(uint16_t &Key)
{
    if (Key == 13)
        GridStocLocalDblClick();
}

void TESelFromStoc::GridStocLocalRefreshButtonClick()
{
    if (FOnRefresh)
        FOnRefresh();
}

// Walks the stock from first row to last, NumarParcurgeri times, handing each row to the selection
// callback. Parcurgere is a member, so the callback can read which pass it is in. ProcessLines is
// tested before each pass and each row: clearing it inside the callback ends the run once that row
// is done.
void TESelFromStoc::GridStocLocalColumns1TitleButtonClick()
{
    TDataSet *d = DsLocal->DataSet();
    if (!d || !d->Active() || d->IsEmpty() || !SpeedButton || !FSelectArticol)
        return;
    fromSpeedButton = true;
    // Puts the state back even if the callback throws. Without it fromSpeedButton would stay set,
    // and a later double click would look like part of a full run.
    struct Sfarsit
    {
        TESelFromStoc *S;
        ~Sfarsit()
        {
            if (S->ShowProgres)
                CloseProgress();
            S->fromSpeedButton = false;
        }
    } sfarsit{this};
    for (Parcurgere = 1; Parcurgere <= NumarParcurgeri && ProcessLines; ++Parcurgere)
    {
        if (ShowProgres)
        {
            InitProgress(nullptr, nullptr, nullptr, "Preluare linii de stoc ...", false);
            SetProgressMsg("Preluare linii de stoc ...", 0, d->RecordCount(), "Preluare linii de stoc ...");
        }
        int n = 0;
        for (d->First(); !d->Eof() && ProcessLines; d->Next())
        {
            FSelectArticol(d);
            if (ShowProgres)
                ProgressTo(++n, String());
        }
    }
}

// The first matching test wins, so their order is a ranking. In column 0 a DiscLikiStoc other than
// 0 hides the promotion colour. In column 1 a stock of -2 is red and 0 is black whatever the
// state; a stock of 5 with Stare 2, not blocked, gets the restricted colours if VanzIndirecta is
// set and otherwise the grid's own. TG is matched by field name, and a NULL there is passed on as
// 0.
bool TESelFromStoc::CuloriCelula(TDataSet *Rand, int DataCol, const String &Camp, bool VanzIndirecta,
                                 TCanvas *Canvas)
{
    if (!Rand || !Canvas)
        return false;
    if (DataCol == 0)
    {
        if (Real(Rand, "DiscLikiStoc") != 0)
        {
            Canvas->Brush()->SetColor(TColor(0xD2A2D7)); // $D7A2D2
            Canvas->Font()->SetColor(clBlack);
            return true;
        }
        if (Cod(Rand, "Promotie") == 1)
        {
            Canvas->Brush()->SetColor(TColor(0x7CC280)); // $80C27C
            Canvas->Font()->SetColor(clBlack);
            return true;
        }
        return false;
    }
    if (DataCol == 1)
    {
        const double stoc = Real(Rand, "Stoc");
        if (stoc < 0)
        {
            Canvas->Brush()->SetColor(clRed);
            Canvas->Font()->SetColor(clWhite);
            return true;
        }
        if (stoc == 0)
        {
            Canvas->Brush()->SetColor(clBlack);
            Canvas->Font()->SetColor(clWhite);
            return true;
        }
        const int64_t stare = Cod(Rand, "Stare");
        if (Cod(Rand, "Blocat") == 1 || stare == 4)
        {
            SetBlocatColors(Canvas, true);
            return true;
        }
        if (stare == 3 || (stare == 2 && VanzIndirecta))
        {
            SetRestrictColors(Canvas, true);
            return true;
        }
        return false;
    }
    if (Camp.compare("TG", Qt::CaseInsensitive) == 0)
    {
        SetTGColors(Canvas, Real(Rand, "TG"));
        return true;
    }
    return false;
}

// Decided by the row, not for the column as a whole. With Blind off nothing is hidden; with it on,
// a DifPret that is 0, NULL or missing hides the price.
bool TESelFromStoc::CheckColumnPretIsHidden(TDataSet *Rand) const
{
    return Blind && Cod(Rand, "DifPret") == 0;
}

// The parameter Cod hides the helper of the same name inside this method. Code 0 means no filter:
// it is still written to session and header, while the text is emptied so that SetFilterCaption
// leaves this part out. The view is not reopened here; GridStocLocalDoToate does that and renews
// the caption.
void TESelFromStoc::BGestComeback(int64_t Cod, const String &Text)
{
    SetGestFiltruGenerator(Cod);
    ScrieFiltru(ManFiltre, "CodGest", Cod);
    TextGest = Cod != 0 ? Text : String();
}

void TESelFromStoc::BIoArtComeback(int64_t Cod, const String &Text)
{
    SetCodIoArtFiltruGenerator(Cod);
    ScrieFiltru(ManFiltre, "CodCont", Cod);
    TextCont = Cod != 0 ? Text : String();
}

void TESelFromStoc::BClasaComeback(int64_t Cod, const String &Text)
{
    SetCodClasaFiltruGenerator(Cod);
    ScrieFiltru(ManFiltre, "CodClasa", Cod);
    TextClasa = Cod != 0 ? Text : String();
}

String TESelFromStoc::TextLinii(int n)
{
    return "@20 ( " + (n == 1 ? String("o linie") : IntToStr(n) + " linii") + " ) @11";
}

// Builds from the last part to the first. With TextGest A and TextClasa B, c is first ", [Clasa :
// B] " and then ", [Gest : A] , [Clasa : B] ". The count comes from StocReal, so rows hidden by
// the grid's local filter are still counted. While StocReal is closed the former caption stays.
void TESelFromStoc::SetFilterCaption()
{
    if (!StocReal || !StocReal->Active())
        return;
    // each filter wraps what is written so far: the caption reads unit, type, class
    String c;
    if (!TextClasa.isEmpty())
        c = Format(", [Clasa : %s] %s", {TextClasa, c});
    if (!TextCont.isEmpty())
        c = Format(", [Cont : %s] %s", {TextCont, c});
    if (!TextGest.isEmpty())
        c = Format(", [Gest : %s] %s", {TextGest, c});
    FilterCaption = c;
    GridStocLocal->FilterCaption = c;
    LAll->SetCaption(TextLinii(StocReal->RecordCount()) + c);
}

// Closing first forces a new read, as opening an open dataset does nothing. The caption comes last
// because it needs the new row count.
void TESelFromStoc::GridStocLocalDoToate()
{
    if (StocReal)
    {
        StocReal->Close();
        StocReal->Open();
    }
    SetFilterCaption();
}

// The price comes back through the member PretVanzare, since FGetPretVanzare returns nothing. It
// is zeroed first, so a price left from another row cannot show. At 0 the text is the article's
// name alone; at 12.5 the price is added with two decimals.
String TESelFromStoc::PopupArtText()
{
    TDataSet *d = DsLocal->DataSet();
    if (!d || !d->Active())
        return "?";
    PretVanzare = 0;
    if (FGetPretVanzare)
        FGetPretVanzare(d);
    const String den = d->FindField("DenObiect") ? d->FieldByName("DenObiect")->AsString() : String();
    if (PretVanzare == 0)
        return den;
    return den + " ... Pret : " + FormatFloat("0.00", PretVanzare);
}
