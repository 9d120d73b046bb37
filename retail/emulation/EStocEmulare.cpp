// The stock picker: grid or tiles over a stock dataset, filtering, search, stock information and choosing.
#include "retail/emulation/EStocEmulare.h"

#include "documents/DeschideDoc.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvLabels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrlGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

// Shows a stock dataset given by the caller as a filterable grid or as touch tiles, and passes the
// chosen row to the caller's callback. Both views use DsStocEmul and so share one current row;
// DoShow picks the visible one from GrilaButoane. Filtering closes and reopens StocReal and ends
// in DupaFiltrare, while search toggles the grid's UseFilter. Between DoShow and DoClose the form
// owns the dataset's AfterScroll, which updates the packing line and schedules the delayed stock
// details. GrilaButoane and SingleSelection must be set before showing.
TEStocEmulare *EStocEmulare = nullptr;

namespace
{
TButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, const String &Hint, int L,
               int W)
{
    auto *b = new TButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetHint(Hint);
    b->SetShowHint(!Hint.isEmpty());
    b->SetBounds(L, 4, W, 24);
    return b;
}

// Gives an empty string for a null dataset or a missing field, so the drawing code works with
// datasets that lack some columns.
String TextCamp(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f ? f->AsString() : String();
}
} // namespace

TEStocEmulare::TEStocEmulare(TComponent *Owner, TDataSet *DataSet, TStocDataSetEvent SelectArticol)
    : TQlvDBEditForm(Owner), FSelectArticol(std::move(SelectArticol))
{
    SetName("EStocEmulare");
    SetCaption("Articole disponibile");
    SetKeyPreview(true);
    SetClientSize(1000, 560);
    if (!TitleBar())
        CreateTitleBar();
    // Creates DsStocEmul, so it has to run before the dataset is attached below.
    ConstruiesteEcran();
    DsStocEmul->SetDataSet(DataSet);
}

TEStocEmulare::~TEStocEmulare()
{
    // The global is cleared only if it points to this instance, so destroying another picker
    // leaves it intact.
    if (EStocEmulare == this)
        EStocEmulare = nullptr;
}

TDataSet *TEStocEmulare::DataSet() const
{
    return DsStocEmul->DataSet();
}

void TEStocEmulare::ConstruiesteEcran()
{
    auto *sus = new TPanel(this);
    sus->SetName("PCaption");
    sus->SetParent(this);
    sus->SetAlign(::alTop);
    sus->SetHeight(22);
    sus->SetCaption(String());
    LAll = new TQlvFmtLabel(this);
    LAll->SetName("LAll");
    LAll->SetParent(sus);
    LAll->SetBounds(4, 2, 900, 18);
    LAll->SetHeight(20);
    PButoane = new TPanel(this);
    PButoane->SetName("PButoane");
    PButoane->SetParent(this);
    PButoane->SetAlign(::alBottom);
    PButoane->SetHeight(32);
    PButoane->SetCaption(String());
    BSearch = Buton(this, PButoane, "BSearch", "&Cauta", "Cautare#<Alt C>", 4, 80);
    BSearch->OnClick = [this](TObject *) { BSearchClick(); };
    BPU = Buton(this, PButoane, "BPU", "&Urmarire", "Istoric preturi#<Alt U>", 88, 80);
    BPU->OnClick = [this](TObject *) { BPUClick(); };
    BConfig = Buton(this, PButoane, "BConfig", "Config", String(), 172, 60);
    BConfig->OnClick = [this](TObject *) { BConfigClick(); };
    BLeft = Buton(this, PButoane, "BLeft", "<", String(), 240, 30);
    BLeft->OnClick = [this](TObject *)
    {
        if (DataSet() && DataSet()->Active())
            DataSet()->Prior();
        // Focus goes back to the list after the button press, so the keyboard keeps working on the
        // tiles.
        FocusLista();
    };
    BRight = Buton(this, PButoane, "BRight", ">", String(), 274, 30);
    BRight->OnClick = [this](TObject *)
    {
        if (DataSet() && DataSet()->Active())
            DataSet()->Next();
        FocusLista();
    };
    BPgUpA = Buton(this, PButoane, "BPgUpA", "^", String(), 308, 30);
    BPgUpA->OnClick = [this](TObject *)
    {
        // The single arrows scroll the tiles by one line, the double ones further on by a whole
        // page.
        GClaseObiecte->ScrollLines(-1);
        FocusLista();
    };
    BPgDownA = Buton(this, PButoane, "BPgDownA", "v", String(), 342, 30);
    BPgDownA->OnClick = [this](TObject *)
    {
        GClaseObiecte->ScrollLines(1);
        FocusLista();
    };
    BSCrollUp = Buton(this, PButoane, "BSCrollUp", "^^", String(), 376, 34);
    BSCrollUp->OnClick = [this](TObject *)
    {
        GClaseObiecte->ScrollPages(-1);
        FocusLista();
    };
    PScrollDown = Buton(this, PButoane, "PScrollDown", "vv", String(), 414, 34);
    PScrollDown->OnClick = [this](TObject *)
    {
        GClaseObiecte->ScrollPages(1);
        FocusLista();
    };
    BClose = Buton(this, PButoane, "BClose", "Esc", String(), 916, 80);
    BClose->SetModalResult(mrCancel);
    BClose->SetCancel(true);

    PConfig = new TPanel(this);
    PConfig->SetName("PConfig");
    PConfig->SetParent(PButoane);
    PConfig->SetBounds(456, 2, 300, 28);
    PConfig->SetCaption(String());
    PConfig->SetVisible(false);
    // Makes a labelled spin box in PConfig; the lower limit is passed in (2 rows, 3 columns) and
    // the upper one is 100 for both.
    auto spin = [this](const char *Name, const String &Eticheta, int L, int Min)
    {
        auto *l = new TLabel(this);
        l->SetParent(PConfig);
        l->SetCaption(Eticheta);
        l->SetBounds(L, 6, 60, 16);
        auto *s = new TSpinEdit(this);
        s->SetName(Name);
        s->SetParent(PConfig);
        s->SetBounds(L + 62, 2, 70, 24);
        s->SetMinValue(Min);
        s->SetMaxValue(100);
        return s;
    };
    SRow = spin("SRow", "Randuri", 4, 2);
    SCol = spin("SCol", "Coloane", 150, 3);
    // GClaseObiecte is created further down, so the spin values must not change before then: these
    // handlers use it without a check.
    SRow->OnChange = [this](TObject *) { GClaseObiecte->SetRowCount(SRow->Value()); };
    SCol->OnChange = [this](TObject *) { GClaseObiecte->SetColCount(SCol->Value()); };

    PInfoart = new TPanel(this);
    PInfoart->SetName("PInfoart");
    PInfoart->SetParent(this);
    PInfoart->SetAlign(::alBottom);
    PInfoart->SetHeight(22);
    PInfoart->SetCaption(String());
    RE = new TRichEdit(this);
    RE->SetName("RE");
    RE->SetParent(this);
    RE->SetAlign(::alBottom);
    RE->SetHeight(140);
    RE->SetReadOnly(true);
    RE->SetVisible(false);
    SplitRE = new TSplitter(this);
    SplitRE->SetName("SplitRE");
    SplitRE->SetParent(this);
    SplitRE->SetAlign(::alBottom);
    SplitRE->SetVisible(false);

    DsStocEmul = new TQlvDBDataSource(this);
    DsStocEmul->SetName("DsStocEmul");
    PGrila = new TPanel(this);
    PGrila->SetName("PGrila");
    PGrila->SetParent(this);
    PGrila->SetAlign(::alClient);
    PGrila->SetCaption(String());
    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(PGrila);
    GFilter->SetAlign(::alTop);
    GFilter->SetHeight(22);
    GFilter->SetScrollBars(ssNone);
    // The single fixed column is the space that BFilter covers once DoShow has positioned it.
    GFilter->SetFixedCols(1);
    GFilter->SetFixedRows(0);
    GFilter->SetRowCount(1);
    GFilter->SetColCount(16);
    GFilter->OnDblClick = [this](TObject *) { GFilterDblClick(); };
    BFilter = Buton(this, PGrila, "BFilter", "&F", String(), 0, 20);
    BFilter->OnClick = [this](TObject *) { BFilterClick(); };
    GridStocEmul = new TQlvDBGrid(this);
    GridStocEmul->SetName("GridStocEmul");
    GridStocEmul->SetParent(PGrila);
    GridStocEmul->SetAlign(::alClient);
    GridStocEmul->SetDataSource(DsStocEmul);
    GridStocEmul->SetReadOnly(true);
    struct TColoana
    {
        const char *Camp, *Titlu;
        int Latime;
        bool Vizibil;
    };
    // Field, title, width and initial visibility of each grid column, in display order;
    // PretNirStoc starts hidden.
    for (const TColoana &k : {TColoana{"DenObiect", "Articol", 260, true}, TColoana{"CodExtern", "Cod extern", 100, true},
                              TColoana{"CodIntern", "Cod intern", 90, true},
                              TColoana{"CodExternArt", "Cod Catalog", 90, true},
                              TColoana{"CodVamal", "Cod vamal", 80, true}, TColoana{"Pret", "Pret Vanzare", 80, true},
                              TColoana{"Stoc", "Stoc", 70, true}, TColoana{"Supliment", ">>", 24, true},
                              TColoana{"Producator", "Producator", 120, true},
                              TColoana{"ClasaS", "Clasif.statistica", 120, true},
                              TColoana{"Den_IoArt", "Tip contabil", 100, true}, TColoana{"Den_Gest", "Gestiune", 100, true},
                              TColoana{"Den_UM", "UM", 50, true}, TColoana{"PretNirStoc", "Pret inreg.", 80, false}})
    {
        auto *c = dynamic_cast<TQlvDBColumn *>(GridStocEmul->Columns()->Add());
        c->SetFieldName(k.Camp);
        c->Title()->SetCaption(k.Titlu);
        c->SetWidth(k.Latime);
        c->SetVisible(k.Vizibil);
        if (String(k.Camp) == "Stoc")
            c->Font()->SetStyle({fsBold});
    }
    // Ties the filter row to the grid, which then reads its cells in ComposeFilter and empties
    // them in ClearFilterCells.
    GridStocEmul->SetFilterGrid(GFilter);
    GridStocEmul->OnDblClick = [this](TObject *) { DoSelectArt(); };
    GridStocEmul->OnKeyDown = [this](TObject *, std::uint16_t &Key, TShiftState)
    {
        if (Key == VK_RETURN)
        {
            Key = 0;
            DoSelectArt();
        }
    };
    GridStocEmul->OnDoFiltrare = [this](bool &SQLFiltering) { GridStocEmulDoFiltrare(SQLFiltering); };
    // Showing all rows goes through a reopening of StocReal, just as filtering does.
    GridStocEmul->OnDoToate = [this](bool &SQLFiltering, bool)
    {
        SQLFiltering = true;
        GridStocEmulDoToate();
    };
    GridStocEmul->OnDrawColumnCell = [this](TObject *, const TRect &Rect, int, TColumn *Column, TGridDrawState)
    {
        TDataSet *d = DataSet();
        TField *c = d ? d->FindField("Culoare") : nullptr;
        // A missing, null or below 1 Culoare leaves the cell as the grid drew it, so black (0)
        // cannot be asked for as a row colour.
        if (!c || c->IsNull() || c->AsLargeInt() < 1)
            return;
        TCanvas *cv = GridStocEmul->Canvas();
        cv->Brush()->SetColor(TColor(c->AsLargeInt()));
        // The fill covers the text already in the cell, which is why the text is written again
        // afterwards.
        cv->FillRect(Rect);
        if (Column && Column->Field())
            cv->TextOut(Rect.Left + 2, Rect.Top + 2, Column->Field()->DisplayText());
    };

    PTiles = new TPanel(this);
    PTiles->SetName("PTiles");
    PTiles->SetParent(this);
    PTiles->SetAlign(::alClient);
    PTiles->SetCaption(String());
    PTiles->SetVisible(false);
    GClaseObiecte = new TDBCtrlGrid(this);
    GClaseObiecte->SetName("GClaseObiecte");
    GClaseObiecte->SetParent(PTiles);
    GClaseObiecte->SetBounds(0, 0, 950, 402);
    GClaseObiecte->SetColCount(10);
    GClaseObiecte->SetRowCount(6);
    GClaseObiecte->SetDataSource(DsStocEmul);
    GClaseObiecte->OnPaintPanel = [this](TDBCtrlGrid *, int i) { GClaseObiectePaintPanel(i); };
    GClaseObiecte->OnKeyDown = [this](TObject *, std::uint16_t &Key, TShiftState)
    {
        TDataSet *d = DataSet();
        // Enter chooses the current tile. The right arrow is swallowed on the last record, for
        // instance RecNo 12 of 12, so the tile grid does not act on it there.
        if (Key == VK_RETURN)
        {
            Key = 0;
            DoSelectArt();
        }
        else if (Key == VK_RIGHT && d && d->Active() && d->RecNo() == d->RecordCount())
            Key = 0;
    };
    GClaseObiecte->OnMouseDown = [this](TObject *, TMouseButton, TShiftState, int X, int Y)
    {
        // A negative index means the press fell outside the tiles; a press on a tile chooses at
        // once, without a double click.
        if (GClaseObiecte->PanelAt(X, Y) >= 0)
            DoSelectArt();
    };

    ShowInfoTimer = new TTimer(this);
    ShowInfoTimer->SetName("ShowInfoTimer");
    ShowInfoTimer->SetInterval(500);
    ShowInfoTimer->OnTimer = [this](TObject *) { ShowInfoTimerTimer(); };

    auto *meniu = new TPopupMenu(this);
    meniu->SetName("PopupStoc");
    auto *i = new TMenuItem(this);
    i->SetName("Recalculstocrealarticol1");
    i->SetCaption("Recalcul stoc real articol");
    i->OnClick = [this](TObject *) { Recalculstocrealarticol1Click(); };
    meniu->Items()->Add(i);
    GridStocEmul->SetPopupMenu(meniu);
}

String TEStocEmulare::SectiuneIni() const
{
    // The user code is part of the section name, so each user keeps a separate tile layout.
    return "RETAIL_SELSTOC_" + IntToStr(QLVDB_UserCode);
}

void TEStocEmulare::DoShow()
{
    TQlvDBEditForm::DoShow();
    BClose->SetHeight(24);
    BSearch->SetHeight(24);
    TDataSet *d = DataSet();
    if (d)
    {
        // The earlier handler is kept for DoClose to put back; StocAfterScroll does not call it,
        // so it stays silent while the picker is open.
        FOldAfterScroll = d->AfterScroll;
        FAfterScrollPreluat = true;
        d->AfterScroll = [this](TDataSet *) { StocAfterScroll(); };
        // Moving to the first row after the handler is attached lets the packing line be filled
        // for that row.
        if (d->Active())
            d->First();
    }
    GridStocEmul->InitConfig(Name(), "0", String());
    GridStocEmul->InitFilterGrid();
    // Laid over the fixed first cell of the filter row, whose position is known only once the grid
    // is configured.
    BFilter->SetBounds(GridStocEmul->Left(), GFilter->Top(), 20, GFilter->Height() - 2);
    GFilter->SetEnabled(!SingleSelection);
    BSearch->SetVisible(!SingleSelection);
    GFilter->SetColor(RGB(153, 181, 185));
    GFilter->SetFixedColor(RGB(153, 181, 185));
    GFilter->SetColWidths(0, 11);
    // Bit 32 of the ARTICOLE rights permits running an empty filter: rights of 33 include it,
    // rights of 31 do not.
    AllowFiltruVid = (GetDrepturiCodExtern("ARTICOLE") & 32) != 0;
    if (GFilter->Enabled() && GFilter->CanFocus())
        GFilter->SetFocus();
    PTiles->SetVisible(GrilaButoane);
    PGrila->SetVisible(!GrilaButoane);
    BConfig->SetVisible(GrilaButoane);
    for (TButton *b : {BLeft, BRight, BPgUpA, BPgDownA, BSCrollUp, PScrollDown})
        b->SetVisible(GrilaButoane);
    const auto citeste = [this](const char *Cheie, int Implicit)
    {
        int v = 0;
        // A missing or non-numeric setting falls back to the given default.
        return TryStrToInt(ReadDefaultValue(SectiuneIni(), Cheie, "Defaults.Ini"), v) ? v : Implicit;
    };
    GClaseObiecte->SetColCount(citeste("ColCount", 10));
    GClaseObiecte->SetRowCount(citeste("RowCount", 6));
    // The spin boxes are filled from the grid, so they show the counts it actually took.
    SCol->SetValue(GClaseObiecte->ColCount());
    SRow->SetValue(GClaseObiecte->RowCount());
    // A tile takes 95 by 67 pixels, so the default 10 by 6 layout measures 950 by 402.
    GClaseObiecte->SetBounds(0, 0, GClaseObiecte->ColCount() * 95, GClaseObiecte->RowCount() * 67);
    if (!GrilaButoane)
        GridStocEmul->InitConfig(Name(), "16", String());
    GFilter->SetEnabled(!SingleSelection);
    // SetFilterCaption does nothing on a form that is not visible, which may still be the case
    // here; the flag lets this one call through.
    FInShow = true;
    SetFilterCaption();
    FInShow = false;
    FocusLista();
}

void TEStocEmulare::DoClose(TCloseAction &Action)
{
    // The installed handler captures this form, so it must be detached before the form goes away
    // while the dataset lives on.
    if (FAfterScrollPreluat && DataSet())
        DataSet()->AfterScroll = FOldAfterScroll;
    FAfterScrollPreluat = false;
    WriteDefaultValue(SectiuneIni(), "ColCount", IntToStr(int64_t(GClaseObiecte->ColCount())), "Defaults.Ini");
    WriteDefaultValue(SectiuneIni(), "RowCount", IntToStr(int64_t(GClaseObiecte->RowCount())), "Defaults.Ini");
    TQlvDBEditForm::DoClose(Action);
}

void TEStocEmulare::Resize()
{
    TQlvDBEditForm::Resize();
    // A resize may arrive before ConstruiesteEcran has created the grid.
    if (GridStocEmul)
        GridStocEmul->UpdateGridWidth();
}

void TEStocEmulare::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    if (Key == VK_F3)
    {
        Key = 0;
        if (GridStocEmul->CanFocus())
            GridStocEmul->SetFocus();
        // F3 flips the grid's secondary display and repaints it; the key is zeroed and does not
        // reach the base class.
        GridStocEmul->FShowSecundary = !GridStocEmul->FShowSecundary;
        GridStocEmul->Invalidate();
        return;
    }
    if (Key == VK_F6)
    {
        Key = 0;
        InfoArt();
        return;
    }
    TQlvDBEditForm::KeyDown(Key, Shift);
}

void TEStocEmulare::FocusLista()
{
    // Tiles take the focus in tile mode. In grid mode it goes to the filter row, and with
    // SingleSelection that row is disabled, so the focus stays where it was.
    if (GrilaButoane)
    {
        if (GClaseObiecte->CanFocus())
            GClaseObiecte->SetFocus();
    }
    else if (GFilter->Enabled() && GFilter->CanFocus())
        GFilter->SetFocus();
}

void TEStocEmulare::SetFilterCaption()
{
    TDataSet *d = DataSet();
    // FInShow stands in for visibility during DoShow; without an open dataset the old caption
    // remains.
    if (!(Visible() || FInShow) || !d || !d->Active())
        return;
    const int n = d->RecordCount();
    // One record reads "o linie", twelve read "12 linii", followed by the grid's description of
    // the filter.
    LAll->SetCaption("@20 ( " + (n == 1 ? String("o linie") : IntToStr(int64_t(n)) + " linii") + " ) @11 " +
                     GridStocEmul->FilterCaption);
}

void TEStocEmulare::DoSelectArt()
{
    TDataSet *d = DataSet();
    if (!d || !d->Active() || !FSelectArticol)
        return;
    FSelectArticol(d);
    // Without SingleSelection the picker stays open, so several articles can be chosen one after
    // another.
    if (SingleSelection)
        SetModalResult(mrOk);
}

// Common ending of filtering and showing all: refreshes the count, empties the filter cells and
// moves the focus to the results. Unlike FocusLista, it goes to the grid itself and not to the
// filter row.
void TEStocEmulare::DupaFiltrare()
{
    SetFilterCaption();
    GridStocEmul->ClearFilterCells(0);
    if (GrilaButoane)
        FocusLista();
    else if (GridStocEmul->CanFocus())
        GridStocEmul->SetFocus();
}

void TEStocEmulare::GridStocEmulDoFiltrare(bool &SQLFiltering)
{
    // In search mode, or without StocReal, the query is not rerun and SQLFiltering keeps the value
    // the grid passed in.
    if (GridStocEmul->UseFilter || !StocReal)
        return;
    SQLFiltering = true;
    StocReal->Close();
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    if (c && Quelvar_POSTGRES)
        c->SetNestedLoop(false);
    // Turns nested loops back on for PostgreSQL when the function ends, even if Open throws. It
    // sets true whatever the setting was before, and DupaFiltrare still runs with them off.
    struct Revine
    {
        TQlvSQLConnection *c;
        ~Revine()
        {
            if (c && Quelvar_POSTGRES)
                c->SetNestedLoop(true);
        }
    } revine{c};
    StocReal->Open();
    DupaFiltrare();
}

// Reopens StocReal even in search mode, and leaves the connection's nested loop setting alone.
void TEStocEmulare::GridStocEmulDoToate()
{
    if (!StocReal)
        return;
    StocReal->Close();
    StocReal->Open();
    DupaFiltrare();
}

void TEStocEmulare::AvertizareFaraFiltru()
{
    MessageBeep(0);
    ShowTimeMessage(400, nullptr, GFilter->Left(), GFilter->Top(), 140, 30, faceNoFilter);
    if (GFilter->CanFocus())
        GFilter->SetFocus();
}

void TEStocEmulare::GFilterDblClick()
{
    // An empty filter row runs only for users with AllowFiltruVid; the others get a short message
    // and return to the row.
    if (!GridStocEmul->ComposeFilter().isEmpty() || AllowFiltruVid)
        GridStocEmul->DoFiltrate();
    else
        AvertizareFaraFiltru();
}

void TEStocEmulare::BSearchClick()
{
    GridStocEmul->SetSearchText(String());
    // The same button enters and leaves search. The first click turns UseFilter on and opens the
    // editor on a lighter filter row; the second turns it off, removes the dataset's filter and
    // restores the colour.
    GridStocEmul->UseFilter = !GridStocEmul->UseFilter;
    GridStocEmul->ClearFilterCells(0);
    FInCautare = GridStocEmul->UseFilter;
    if (FInCautare)
    {
        GFilter->SetColor(RGB(248, 242, 222));
        GFilter->SetEditorMode(true);
        if (GFilter->CanFocus())
            GFilter->SetFocus();
        return;
    }
    if (TDataSet *d = DataSet())
        d->SetFiltered(false);
    GFilter->SetColor(RGB(153, 181, 185));
    FocusLista();
}

void TEStocEmulare::BFilterClick()
{
    // Coming out of search keeps the typed cells, so the text can be reused as a filter; otherwise
    // the row is emptied.
    if (!FInCautare)
        GridStocEmul->ClearFilterCells(0);
    FInCautare = false;
    GridStocEmul->UseFilter = false;
    if (TDataSet *d = DataSet())
        d->SetFiltered(false);
    // With SingleSelection the filter row is disabled, so there is nothing to edit.
    if (!GFilter->Enabled())
        return;
    GFilter->SetColor(RGB(153, 181, 185));
    if (GFilter->CanFocus())
        GFilter->SetFocus();
    // Column 0 is the fixed one, so a position there or past the end moves to the first editable
    // cell before the editor opens.
    if (GFilter->Col() < 1 || GFilter->Col() >= GFilter->ColCount())
        GFilter->SetCol(1);
    GFilter->SetEditorMode(true);
}

void TEStocEmulare::BConfigClick()
{
    PConfig->SetVisible(!PConfig->Visible());
    // Tile borders are switched on together with the settings panel and off with it.
    GClaseObiecte->SetPanelBorder(PConfig->Visible());
}

void TEStocEmulare::BPUClick()
{
    TDataSet *d = DataSet();
    // Price history needs a current row and the BLIND right; otherwise the button does nothing.
    if (!d || !d->Active() || d->IsEmpty() || !AccesGranted("BLIND"))
        return;
    ViewPretIntrare(d->FieldByName("CodObiect")->AsLargeInt(), false);
}

void TEStocEmulare::Recalculstocrealarticol1Click()
{
    // The recalculation belongs to the caller: the dataset is handed over on its current row, and
    // without a handler the menu item has no effect.
    if (FOnRecalculStocReal)
        FOnRecalculStocReal(DataSet());
}

void TEStocEmulare::InfoArt()
{
    TDataSet *d = DataSet();
    if (!d || !d->Active())
        return;
    const bool arata = !RE->Visible();
    RE->SetVisible(arata);
    SplitRE->SetVisible(arata);
    // Both controls are aligned to the bottom, so the splitter is placed at the top of RE to end
    // up on its upper edge, where it can resize it.
    SplitRE->SetTop(RE->Top());
    // Runs on hiding too, but DoShowInfoArt returns at once when RE is not visible.
    DoShowInfoArt();
}

void TEStocEmulare::DoShowInfoArt()
{
    TDataSet *d = DataSet();
    if (!RE->Visible() || !d || !d->Active() || d->IsEmpty())
        return;
    const int64_t obiect = d->FieldByName("CodObiect")->AsLargeInt();
    String denUM;
    // If the article or its Den_UM1 field is not found, the unit stays empty and the details are
    // still requested.
    if (KConst && KConst->SetInfoObiectLuna(obiect))
        if (TField *f = KConst->GetNArtObjLuna()->FindField("Den_UM1"))
            denUM = f->AsString();
    String denEkiv;
    double paritEkiv = 1;
    GetInfoStoc(Now(), obiect, 0, 1, denUM, RE, denEkiv, paritEkiv, true, true, true, true, 0, 0);
}

void TEStocEmulare::StocAfterScroll()
{
    // The details are not loaded on each scroll; the time is noted and the timer loads them once
    // the cursor rests.
    if (Visible() && RE->Visible())
    {
        NeedShowInfo = true;
        LastAfterScroll = GetTickCount();
        ShowInfoTimer->SetEnabled(true);
    }
    // Cleared before the checks, so an early return cannot leave the previous row's packing unit
    // on screen.
    PInfoart->SetCaption(String());
    TDataSet *d = DataSet();
    if (!d || !d->Active() || d->IsEmpty() || !KConst)
        return;
    if (!KConst->SetInfoObiectLuna(d->FieldByName("CodObiect")->AsLargeInt()))
        return;
    TDataSet *l = KConst->GetNArtObjLuna();
    TField *um = l->FindField("UmAmbalare");
    // A null or zero UmAmbalare means no packing unit, and the line stays empty.
    if (!um || um->IsNull() || um->AsLargeInt() == 0)
        return;
    PInfoart->SetCaption(" UM depozitare implicita : " + TextCamp(l, "Den_UMAMB") + "  paritate " +
                         TextCamp(l, "ParitateAMB") + " " + TextCamp(l, "Den_UM1"));
}

void TEStocEmulare::ShowInfoTimerTimer()
{
    // A new scroll restarts the wait. With scrolls at 1000 and 1300, a tick at 1500 sees 200 ms
    // and leaves, while the tick at 2000 sees 700 and loads the details of the last row.
    if (!NeedShowInfo || GetTickCount() - LastAfterScroll <= 499)
        return;
    NeedShowInfo = false;
    ShowInfoTimer->SetEnabled(false);
    DoShowInfoArt();
}

void TEStocEmulare::GClaseObiectePaintPanel(int Index)
{
    TCanvas *cv = GClaseObiecte->Canvas();
    const TRect r = GClaseObiecte->PanelRect(Index);
    const bool curent = Index == GClaseObiecte->PanelIndex();
    // The current tile is built from three layers: black over the whole area, white that leaves a
    // 3 pixel black edge at the right and bottom, then a green box inside. The other tiles get one
    // grey-green rectangle.
    if (curent)
    {
        cv->Brush()->SetColor(clBlack);
        cv->FillRect(r);
        cv->Brush()->SetColor(clWhite);
        cv->FillRect(TRect(r.Left, r.Top, r.Right - 3, r.Bottom - 3));
        cv->Brush()->SetColor(RGB(126, 211, 126));
        cv->Pen()->SetColor(clBlack);
        cv->Rectangle(r.Left + 2, r.Top + 2, r.Right - 3, r.Bottom - 3);
    }
    else
    {
        cv->Brush()->SetColor(RGB(197, 209, 197));
        cv->Pen()->SetColor(RGB(128, 128, 128));
        cv->Rectangle(r);
    }
    // The fields are read from the shared dataset, so it has to stand on this tile's record while
    // the tile is painted.
    TDataSet *d = DataSet();
    // A clear brush lets the text go over the tile's colour without a box behind it.
    cv->Brush()->SetStyle(bsClear);
    cv->Font()->SetName("Tahoma");
    cv->Font()->SetColor(clBlack);
    cv->Font()->SetSize(8);
    // The name is clipped 10 pixels above the tile's bottom, so a long one is cut there instead of
    // running on below.
    cv->TextRect(TRect(r.Left + 4, r.Top + 4, r.Right - 4, r.Top + (r.Height() - 10)), r.Left + 4, r.Top + 4,
                 TextCamp(d, "Denumire"));
    TField *p = d ? d->FindField("Pret") : nullptr;
    // A missing or zero price is left out instead of being shown as 0.00 lei.
    if (p && p->AsFloat() != 0)
    {
        const String t = FormatFloat("0.00", p->AsFloat()) + " lei";
        cv->Font()->SetName("Verdana");
        cv->Font()->SetColor(RGB(128, 128, 128));
        cv->Font()->SetSize(7);
        const int w = cv->TextWidth(t);
        // Aligned to the right with a margin of 10: on a tile ending at 95, a text 40 wide starts
        // at 45.
        cv->TextOut(r.Right - 10 - w, r.Bottom - 3 - cv->TextHeight(t), t);
    }
    // The canvas is shared with the tiles drawn next, so the solid brush is put back.
    cv->Brush()->SetStyle(bsSolid);
}
