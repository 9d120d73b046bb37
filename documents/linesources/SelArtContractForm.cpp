// The contract-article chooser's window: layout, showing, the rate table of foreign-currency contracts, the total,
// taking quantities and fixed terms, the location and VAT filter and the stock information of the current line.
#include "documents/linesources/SelArtContract.h"
#include "documents/linesources/SelAvizCmdSql.h"

#include "documents/DeschideDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvDataPanel.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NClasePartFrm.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/DateCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <initializer_list>

namespace
{
// Linear search through a short literal list, used below to test a document kind against the kinds
// that share a behaviour.
bool In(int64_t v, std::initializer_list<int64_t> l)
{
    return std::find(l.begin(), l.end(), v) != l.end();
}

// For kinds 10, 27 and 34 the window takes lines by toggling SEL instead of asking for a quantity,
// and it hides the location filter. Show, Return, double-click and the take-all title button all
// branch on this test, so a kind added here changes all four.
bool TipContract(int64_t t)
{
    return In(t, {10, 27, 34});
}
} // namespace

// Answers null while the grid has not been built, so callers test the result before using it, as
// gContracteKeyDown does.
TQlvDBColumn *TESelArtContract::Coloana(const String &Camp) const
{
    return gContracte ? gContracte->GetColumnByFieldName(Camp) : nullptr;
}

// Builds the window in code. Each control gets this form as owner, which frees it together with
// the form, so the raw pointers kept in the fields must not be deleted separately. The handlers
// capture only this and read the member pointers when they fire, which is why some can refer to
// controls created further down.
void TESelArtContract::CreeazaControale()
{
    SetName("ESelArtContract");
    CreateTitleBar();
    SetCaption("Selectie articole din contracte");
    SetClientSize(1000, 600);
    SetPosition(poScreenCenter);
    auto panou = [this](const char *Nume, TWinControl *Parent, TAlign Align, int Inaltime)
    {
        auto *p = new TPanel(this);
        p->SetName(Nume);
        p->SetParent(Parent);
        p->SetAlign(Align);
        p->SetHeight(Inaltime);
        p->SetCaption(String());
        return p;
    };
    auto buton = [this](const char *Nume, TWinControl *Parent, const String &Caption, int Left, int Top, int Width)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Nume);
        b->SetParent(Parent);
        b->SetCaption(Caption);
        b->SetBounds(Left, Top, Width, 34);
        return b;
    };
    auto bifa = [this](const char *Nume, TWinControl *Parent, const char *Caption, int Left)
    {
        auto *c = new TCheckBox(this);
        c->SetName(Nume);
        c->SetParent(Parent);
        c->SetBounds(Left, 4, 110, 20);
        c->SetCaption(Caption);
        return c;
    };

    Contracte = new TQlvDBSQLTable(this);
    Contracte->SetName("Contracte");
    // With cached updates, the edits made here to SEL, PRELUAT, CodBanca and TERMENFIX stay in the
    // local cache; a Post alone does not send them to the server.
    Contracte->SetCachedUpdates(true);
    DSContracte = new TQlvDBDataSource(this);
    DSContracte->SetName("DSContracte");
    DSContracte->SetDataSet(Contracte);
    DsFiltru = new TQlvDBDataSource(this);
    DsFiltru->SetName("DsFiltru");
    DSManCurs = new TQlvDBDataSource(this);
    DSManCurs->SetName("DSManCurs");

    PSus = panou("PSus", this, alTop, 96);
    RLocatii = new TRadioGroup(this);
    RLocatii->SetName("RLocatii");
    RLocatii->SetParent(PSus);
    RLocatii->SetBounds(2, 2, 250, 52);
    RLocatii->SetCaption(String());
    RLocatii->Items()->Add("  indiferent de sediu");
    RLocatii->Items()->Add("  doar documentele provenite de la... ");
    RLocatii->SetItemIndex(0);
    RLocatii->OnClick = [this](TObject *) { RLocatiiClick(); };
    BSediu = new TQlvDBLookup(this);
    BSediu->SetName("BSediu");
    BSediu->SetParent(PSus);
    BSediu->SetBounds(256, 24, 150, 26);
    BSediu->SetCaption("&Sediu");
    BSediu->SetDataField("CODLOCATIE");
    BSediu->SetLookupField("CODAGENDA");
    BSediu->SetLookupDisplay("OBS");
    BSediu->SetVisible(false);
    GCursuri = new TQlvDBGrid(this);
    GCursuri->SetName("GCursuri");
    GCursuri->SetParent(PSus);
    GCursuri->SetBounds(412, 2, 370, 90);
    GCursuri->SetVisible(false);
    QlvTouchButton3 = buton("QlvTouchButton3", PSus, "OK", 790, 6, 100);
    QlvTouchButton3->SetModalResult(mrOk);
    // A row still being edited is posted here, so the last value typed is already in the dataset
    // when the window closes.
    QlvTouchButton3->OnClick = [this](TObject *)
    {
        if (Contracte->State() == dsEdit || Contracte->State() == dsInsert)
            Contracte->Post();
    };
    QlvTouchButton2 = buton("QlvTouchButton2", PSus, "Iesire", 894, 6, 100);
    QlvTouchButton2->SetModalResult(mrCancel);

    PJos = panou("PJos", this, alBottom, 42);
    SpeedB = buton("SpeedB", PJos, "Info", 4, 4, 50);
    SpeedB->SetHint("Informatii#<Alt i>");
    SpeedB->OnClick = [this](TObject *) { SpeedBClick(); };
    LTotal = new TLabel(this);
    LTotal->SetName("LTotal");
    LTotal->SetParent(PJos);
    LTotal->SetBounds(60, 12, 40, 18);
    LTotal->SetCaption("Total");
    PTotal = new TPanel(this);
    PTotal->SetName("PTotal");
    PTotal->SetParent(PJos);
    PTotal->SetBounds(104, 4, 160, 32);
    PTotal->SetCaption("0");

    PInfo = panou("PInfo", this, alBottom, 150);
    PInfo->SetVisible(false);
    auto *lDet = new TLabel(this);
    lDet->SetName("LDetaliere");
    lDet->SetParent(PInfo);
    lDet->SetBounds(4, 6, 70, 18);
    lDet->SetCaption("Detaliere: ");
    DetaliatStoc = bifa("DetaliatStoc", PInfo, "Stoc", 80);
    DetaliatRezervari = bifa("DetaliatRezervari", PInfo, "Rezervari", 190);
    AlteSubunitati = bifa("AlteSubunitati", PInfo, "Alte subunitati", 300);
    DetaliuPrevizionat = bifa("DetaliuPrevizionat", PInfo, "Previzionat la data", 410);
    XD = new TDateTimePicker(this);
    XD->SetName("XD");
    XD->SetParent(PInfo);
    XD->SetBounds(530, 2, 110, 24);
    XD->SetDate(EncodeDate(2009, 6, 13));
    Info = new TRichEdit(this);
    Info->SetName("Info");
    Info->SetParent(PInfo);
    Info->SetBounds(4, 30, 990, 116);
    Info->SetReadOnly(true);
    auto detalii = [this](TObject *) { RefreshInfo(); };
    // The four check boxes and the date share one handler: changing one of them rebuilds the stock
    // text with the current combination of options.
    for (TCheckBox *c : {DetaliatStoc, DetaliatRezervari, AlteSubunitati, DetaliuPrevizionat})
        c->OnClick = detalii;
    XD->OnChange = detalii;

    auto *pMijloc = panou("PMijloc", this, alTop, 24);
    // Controls aligned to the top are stacked by their Top value. 96, the height of PSus, puts
    // this strip under PSus, and the 200 given to GFilter puts the filter row under both (96 + 24
    // = 120).
    pMijloc->SetTop(PSus->Height());
    BSearch = buton("BSearch", pMijloc, "Cautare", 0, 0, 60);
    BSearch->SetHeight(24);
    BSearch->SetHint("Cautare#<Alt C>");
    BSearch->OnClick = [this](TObject *) { BSearchClick(); };
    LAll = new TLabel(this);
    LAll->SetName("LAll");
    LAll->SetParent(pMijloc);
    LAll->SetBounds(66, 4, 200, 18);
    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(this);
    GFilter->SetBounds(0, 200, 1000, 22);
    GFilter->SetAlign(alTop);
    GFilter->SetScrollBars(ssNone);
    GFilter->SetFixedCols(1);
    GFilter->SetFixedRows(0);
    GFilter->SetRowCount(1);
    GFilter->SetColCount(16);
    GFilter->SetDefaultRowHeight(20);
    GFilter->OnDblClick = [this](TObject *) { gContracte->DoFiltrate(); };

    gContracte = new TQlvDBGrid(this);
    gContracte->SetName("gContracte");
    gContracte->SetParent(this);
    gContracte->SetAlign(alClient);
    struct TCol
    {
        const char *Camp, *Titlu;
    };
    // Columns of the lines grid in display order. The names are compared in upper case below and
    // in the event handlers, so their letter case here does not matter, but a renamed field must
    // be changed in those comparisons too.
    static const TCol coloane[] = {
        {"NrDoc", "Contract"},
        {"NRI", "NRI"},
        {"DataStart", "De la"},
        {"DataStop", "Pana la"},
        {"C1DataStart", "Anexa - De la"},
        {"C1DataStop", "Anexa - Pana la"},
        {"Anexa", "Anexa"},
        {"DenObiect", "Articol"},
        {"DenClasa", "Clasa Articol"},
        {"DenUMSec", "UM"},
        {"CodIntern", "Cod Intern"},
        {"CodExtern", "Cod Extern"},
        {"Pret", "Pret"},
        {"Termenfix", "Termen fix"},
        {"Simbol", "Moneda"},
        {"Sel", "Select"},
        {"Cant", "Cant"},
        {"Preluat", "Preluat"},
        {"indexlocal", "indexlocal"},
        {"ZileC", "ZileC"},
        {"SumaFixa", "SumaFixa"},
        {"ProcDisc", "%Disc."},
        {"AdDim", "%Ad."},
        {"NrAuto", "Auto"},
        {"Obs", "Obs"},
        {"Rest", "Rest"},
        {"DataLivr", "Data livr."},
    };
    // The row selector column is added first, apart from the table, because it needs the selector
    // flag and an empty title.
    auto *sel = static_cast<TQlvDBColumn *>(gContracte->Columns()->Add());
    sel->SetFieldName("Selectie");
    sel->SetIsSelector(true);
    sel->Title()->SetCaption(String());
    for (const TCol &c : coloane)
    {
        auto *col = static_cast<TQlvDBColumn *>(gContracte->Columns()->Add());
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        const String n = UpperCase(c.Camp);
        // Only these four columns accept input in the grid; the others show contract data. PRELUAT
        // being editable or not also decides what Return does in gContracteKeyDown.
        col->SetReadOnly(n != "NRDOC" && n != "NRI" && n != "SEL" && n != "PRELUAT");
        if (n == "NRDOC" || n == "NRI" || n == "SEL" || n == "NRAUTO" || n == "REST")
            col->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        // Rest starts hidden because it has no computed value until CalculeazaRest runs;
        // OldVisible is cleared along with Visible so the two agree.
        if (n == "REST")
        {
            col->SetVisible(false);
            col->SetOldVisible(false);
        }
        if (n == "SEL")
            col->CheckMarkColor = clBlack;
        if (n == "CANT")
            col->OnTitleButtonClick = [this](TObject *) { gContracteColCantTitleButtonClick(); };
    }
    gContracte->SetFilterGrid(GFilter);
    gContracte->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState) { gContracteKeyDown(Key); };
    gContracte->OnDblClick = [this](TObject *)
    {
        TField *f = gContracte->SelectedField();
        gContracteDblClick(f ? f->FieldName() : String());
    };
    gContracte->OnEditButtonClick = [this](TObject *)
    {
        TField *f = gContracte->SelectedField();
        gContracteEditButtonClick(f ? f->FieldName() : String());
    };
    // Field is null when the event concerns the whole record, for example after a scroll. The test
    // therefore limits the new total to real changes of PRELUAT or SEL, the two fields that decide
    // what is taken.
    DSContracte->SetOnDataChange(
        [this](TObject *, TField *Field)
        {
            if (Field && (UpperCase(Field->FieldName()) == "PRELUAT" || UpperCase(Field->FieldName()) == "SEL"))
                SetTotal();
        });
    // The stock text follows the current line. RefreshInfo returns at once while the panel is
    // hidden, so scrolling costs no stock query then.
    Contracte->AfterScroll = [this](TDataSet *) { RefreshInfo(); };
    // Picking another location in BSediu changes the record behind DsFiltru, and this reapplies
    // the filter with the new value.
    DsFiltru->SetOnDataChange([this](TObject *, TField *) { FiltreazaDupaLocatii(); });
    OnResize = [this](TObject *)
    {
        if (gContracte)
            gContracte->ExpandToGridWidth();
    };
}

// Creates the in-memory rate table, one row for each currency and bank pair, and binds it to
// GCursuri. It needs the controls from CreeazaControale and must run before UmpleManCursuri, which
// fills the table.
void TESelArtContract::MakeManevraCursuri()
{
    ManCursuri = std::make_unique<TMemTable>();
    ManCursuri->FieldDefs().Add("CodMoneda", ftInteger);
    ManCursuri->FieldDefs().Add("CodBanca", ftInteger);
    ManCursuri->FieldDefs().Add("Moneda", ftString, 30);
    ManCursuri->FieldDefs().Add("Curs", ftFloat);
    ManCursuri->FieldDefs().Add("MajCurs", ftFloat);
    ManCursuri->CreateDataSet();
    // Shows two to four decimals: 5 appears as 5.00 and 4.9756 in full.
    ManCursuri->FieldByName("Curs")->SetDisplayFormat("#,##0.00##");
    ManCursuri->FieldByName("MajCurs")->SetDisplayFormat("#,##0.##");
    DSManCurs->SetDataSet(ManCursuri.get());
    GCursuri->SetDataSource(DSManCurs);
    auto adauga = [this](const char *Camp, const char *Titlu)
    {
        auto *c = static_cast<TQlvDBColumn *>(GCursuri->Columns()->Add());
        c->SetFieldName(Camp);
        c->Title()->SetCaption(Titlu);
        return c;
    };
    TQlvDBColumn *banca = adauga("CodBanca", "Banca");
    banca->SetQlvButtonStyle(cbsLookupOnly);
    banca->SetLookupField("CODBANK");
    banca->SetLookupDisplay("SIMBOL");
    DCBank = new TQlvDBDataConnection(this);
    DCBank->SetName("DCBank");
    // The bank list is attached only when the lookup connects, so the bank module is not loaded by
    // building the window.
    DCBank->OnConnect = [this](TObject *) { DCBankConnect(); };
    banca->SetLookupSource(DCBank);
    // The currency comes from the contract line and identifies the row together with the bank, so
    // the user may change the bank, the rate and the percentage but not the currency.
    adauga("Moneda", "Moneda")->SetReadOnly(true);
    adauga("Curs", "Curs")->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    adauga("MajCurs", "%maj");
    GCursuri->OnEditButtonClick = [this](TObject *) { GCursuriEditButtonClick(); };
    GCursuri->ExpandToGridWidth();
}

// Supplies the bank lookup. The module has to be allocated before DBNBanci is dereferenced on the
// next line.
void TESelArtContract::DCBankConnect()
{
    TQlvDBModule::AllocModule(DBNBanci, &TDBNBanci::Make, Qlv32_MainSQLConnection);
    DCBank->SetDataSet(DBNBanci->ViewMicBanci->GetView(0));
    DBNBanci->ViewMicBanci->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmNBanci(o); });
    // The search window opens on the bank named by the BancaCursPUV constant, the same one
    // UmpleManCursuri gives to lines without a bank.
    if (TQlvDBDataViewProps *p = GetDataViewProps(DCBank->GetDataSet()))
        p->BeforeShowSearch = [](TObject *, TDataSet *DataSet)
        {
            if (DataSet)
                DataSet->Locate("CODBANK", Variant(selaviz::Constanta("BancaCursPUV")), {});
        };
}

// Rate of the currency at the given bank on the reference date of the document, not on today's
// date. A rate of 0 becomes 1, so a missing rate never turns an amount into zero or causes a
// division by zero.
double TESelArtContract::GetCursZi(int32_t CodMoneda, int32_t CodBanca)
{
    const double curs = GetCursMoneda(CodMoneda, CodBanca, FormatDateTime("dd.mm.yyyy", FDataRef));
    return curs == 0 ? 1 : curs;
}

// Collects the distinct currency and bank pairs of the contract lines into ManCursuri. Lines
// without a currency are skipped, and lines without a bank are first given the firm's default
// bank. Two lines in currency 2 at bank 5 and one in currency 2 at bank 6 give two rows.
void TESelArtContract::UmpleManCursuri()
{
    const int32_t bancaFirma = int32_t(selaviz::Constanta("BancaCursPUV"));
    const auto scroll = Contracte->AfterScroll;
    // AfterScroll is unhooked during the walk, otherwise RefreshInfo could query the stock for
    // every row passed. It is put back only after the return to the first row.
    Contracte->AfterScroll = nullptr;
    Contracte->DisableControls();
    // The walk goes from the last line to the first, so where several lines share a pair, MajCurs
    // is the ProcMaj of the one nearest the end.
    for (Contracte->Last(); !Contracte->Bof(); Contracte->Prior())
    {
        const int32_t moneda = C("MONEDA")->AsInteger();
        if (moneda == 0)
            continue;
        if (C("CodBanca")->AsInteger() == 0)
        {
            // The default bank is written into the line itself, not only into the rate table, so
            // that the line and its rate row carry the same bank code and can be matched.
            Contracte->Edit();
            C("CodBanca")->SetAsInteger(bancaFirma);
            Contracte->Post();
        }
        const int32_t banca = C("CodBanca")->AsInteger();
        bool gasit = false;
        for (ManCursuri->First(); !ManCursuri->Eof() && !gasit; ManCursuri->Next())
            gasit = ManCursuri->FieldByName("CodBanca")->AsInteger() == banca &&
                    ManCursuri->FieldByName("CodMoneda")->AsInteger() == moneda;
        if (gasit)
            continue;
        ManCursuri->Append();
        ManCursuri->FieldByName("CodBanca")->SetAsInteger(banca);
        ManCursuri->FieldByName("MajCurs")->SetAsFloat(C("ProcMaj")->AsFloat());
        ManCursuri->FieldByName("Moneda")->SetAsString(C("Simbol")->AsString());
        ManCursuri->FieldByName("CodMoneda")->SetAsInteger(moneda);
        ManCursuri->FieldByName("Curs")->SetAsFloat(GetCursZi(moneda, banca));
        ManCursuri->Post();
    }
    Contracte->First();
    Contracte->EnableControls();
    Contracte->AfterScroll = scroll;
    // Without any line in a foreign currency the table stays empty and the rate grid stays hidden.
    GCursuri->SetVisible(!ManCursuri->IsEmpty());
}

// Reads again the rate of the current row only, for the bank it now holds; this is how a rate
// follows a bank changed by the user. MajCurs is left as it was.
void TESelArtContract::GCursuriEditButtonClick()
{
    if (ManCursuri->IsEmpty())
        return;
    ManCursuri->Edit();
    ManCursuri->FieldByName("Curs")->SetAsFloat(GetCursMoneda(ManCursuri->FieldByName("CodMoneda")->AsInteger(),
                                                              ManCursuri->FieldByName("CodBanca")->AsInteger(),
                                                              FormatDateTime("dd.mm.yyyy", FDataRef)));
    ManCursuri->Post();
}

// Adapts the window to the document kind, then opens the grid configuration, clears the search
// and, where needed, fills the rates. The field map must already be set, since fMaster_TipArticol
// and fMaster_Moneda are read here as positions in MasterTbl.
void TESelArtContract::QlvDBEditFormShow()
{
    // The suffix keeps separate grid layouts for articles and for classes: kind 27 is stored as
    // 27A or 27C, because the two cases show different columns.
    String sufix = "A";
    if (TipContract(FTipDoc))
    {
        RLocatii->SetVisible(false);
        BSediu->SetVisible(false);
        // A position of -1 means the header has no such field; the test comes first so that
        // Fields() is not indexed with it. The header then counts as listing articles.
        const bool peClase = fMaster_TipArticol >= 0 && MasterTbl->Fields()[fMaster_TipArticol]->AsInteger() != 0;
        sufix = peClase ? "C" : "A";
        gContracte->ShowHideColoana(peClase ? "DenObiect" : "DenClasa", false);
        // Only one way of taking stays visible: a framework contract (Cadru) takes quantities in
        // Preluat, the others tick Sel. gContracteColCantTitleButtonClick makes the same choice.
        gContracte->ShowHideColoana(Cadru ? "Sel" : "Preluat", false);
    }
    else
    {
        gContracte->ShowHideColoana("DenClasa", false);
        gContracte->ShowHideColoana("Sel", false);
        if (DsLocatiiPart)
        {
            BSediu->SetDataSource(DsFiltru);
            BSediu->SetLookupSource(DsLocatiiPart);
        }
        // A document with its own location starts filtered by it. Choice 1 makes the filter read
        // FiltruSediu, so that table must exist and hold the location before the window is shown.
        RLocatii->SetItemIndex(FLocatiaDoc != 0 ? 1 : 0);
        RLocatiiClick();
    }
    gContracte->SetDataSource(DSContracte);
    gContracte->InitConfig(Name(), IntToStr(FTipDoc) + sufix, "?");
    LAll->SetCaption("Toate inregistrarile.");
    GFilter->SetColWidths(0, 13);
    gContracte->InitFilterGrid();
    BSearchClick();
    if (gContracte->CanFocus())
        gContracte->SetFocus();
    // The rate table is needed only when the header names no currency, or has no currency field,
    // and the kind is one of those listed. Otherwise ManCursuri stays empty.
    FMoneda = fMaster_Moneda >= 0 ? MasterTbl->Fields()[fMaster_Moneda]->AsLargeInt() : 0;
    if (FMoneda == 0 && In(FTipDoc, {1, 2, 8, 18, 19, 20, 94}))
        UmpleManCursuri();
}

// Saves the grid layout on every close, then generates the destination lines if the user chose OK.
// With SkipGenerareLaIesire set, ArticoleGenerate still becomes true but nothing is generated
// here, which leaves the generation to the caller.
void TESelArtContract::QlvDBEditFormClose(TCloseAction &Action)
{
    gContracte->SaveConfig();
    ArticoleGenerate = false;
    if (ModalResult() == mrOk)
    {
        ArticoleGenerate = true;
        if (!SkipGenerareLaIesire)
            GenereazaInregistrari();
        // a refused generation (lines of another currency) keeps the window open for another choice
        if (ModalResult() == mrNone)
        {
            ArticoleGenerate = false;
            Action = caNone;
        }
    }
}

// Adds up the value of the taken lines and shows it in PTotal. A ticked line counts with its whole
// CANT, another with its PRELUAT. With PRET 100, AdDim 10 and PROCDISC 0 the unit value is 110, so
// PRELUAT 3 adds 330, while a ticked line with CANT 5 adds 550.
void TESelArtContract::SetTotal()
{
    // The Post below can raise data events that lead back here; the flag stops that recursion.
    if (inSetTotal)
        return;
    inSetTotal = true;
    // Clears the flag on every way out, including an exception from Post. A flag left set would
    // freeze the total for the life of the window.
    struct Iesire
    {
        bool &f;
        ~Iesire() { f = false; }
    } iesire{inSetTotal};
    if (Contracte->State() == dsEdit || Contracte->State() == dsInsert)
        Contracte->Post();
    // The sum walks a clone, so the current row of the grid does not move and AfterScroll of
    // Contracte does not fire.
    TMemTable *c = Contracte->Clone();
    double total = 0;
    for (c->First(); !c->Eof(); c->Next())
    {
        const double f = c->FieldByName("PRET")->AsFloat() * (1 + c->FieldByName("AdDim")->AsFloat() / 100) *
                         (1 + c->FieldByName("PROCDISC")->AsFloat() / 100);
        if (c->FieldByName("SEL")->AsInteger() >= 1)
            total += c->FieldByName("CANT")->AsFloat() * f;
        else if (c->FieldByName("PRELUAT")->AsFloat() != 0)
            total += c->FieldByName("PRELUAT")->AsFloat() * f;
    }
    if (PTotal)
        PTotal->SetCaption(FormatFloat("#,##0.##", total));
}

// Toggles SEL of the current line. Any value other than 0 goes back to 0, in agreement with
// SetTotal, which counts 1 or more as taken.
void TESelArtContract::SelectLinie()
{
    Contracte->Edit();
    C("SEL")->SetAsInteger(C("SEL")->AsInteger() == 0 ? 1 : 0);
    Contracte->Post();
}

// Takes all listed lines at once: ticks SEL where the window works by selection, otherwise copies
// CANT into PRELUAT.
void TESelArtContract::gContracteColCantTitleButtonClick()
{
    const int rec = Contracte->RecNo();
    // With the controls disabled the data change handler does not run for each row, so the total
    // is computed once by the explicit SetTotal at the end. The row number saved before the loop
    // brings the user back to the same line.
    Contracte->DisableControls();
    for (Contracte->First(); !Contracte->Eof(); Contracte->Next())
    {
        Contracte->Edit();
        if (!Cadru && TipContract(FTipDoc))
            C("SEL")->SetAsInteger(1);
        else
            C("PRELUAT")->SetAsFloat(C("CANT")->AsFloat());
        Contracte->Post();
    }
    Contracte->SetRecNo(rec);
    Contracte->EnableControls();
    SetTotal();
}

// Asks for the quantity of the current line, through OnCantitate when it is set and through the
// panel otherwise. The panel edits Preluat directly through DSContracte, so the answer 1 only has
// to post the row.
void TESelArtContract::PreiaCantitate()
{
    const int r =
        OnCantitate
            ? OnCantitate()
            : TQlvDataPanelFrm::Execute(this, DSContracte, "Preluat", "Cantitate|" + C("DenUmSec")->AsString(), nullptr,
                                        100, 100, "Cantitate", nullptr, false, false, false, String(), nullptr, false);
    if (r == 1 && (Contracte->State() == dsEdit || Contracte->State() == dsInsert))
        Contracte->Post();
}

// Return takes the current line. Selection kinds toggle SEL and stop there; for the others the
// panel opens only if the Preluat column is read-only, since an editable cell receives the
// quantity itself.
void TESelArtContract::gContracteKeyDown(uint16_t &Key)
{
    if (Key != VK_RETURN)
        return;
    if (TipContract(FTipDoc))
    {
        SelectLinie();
        return;
    }
    TQlvDBColumn *p = Coloana("Preluat");
    if (p && p->ReadOnly())
        PreiaCantitate();
    // Fixed terms are offered only when the source contracts are of kind 27, and after the
    // quantity.
    if (FTipContr == 27)
        CheckDetaliiTermenFix();
}

// A double-click on CANT takes the whole quantity and one on PRELUAT gives it up: with CANT 12,
// PRELUAT becomes 12, then 0. On the article or class name it behaves like taking the line with
// Return, except that the quantity panel opens whether or not Preluat is editable.
void TESelArtContract::gContracteDblClick(const String &Camp)
{
    const String n = UpperCase(Camp);
    if (n == "CANT" || n == "PRELUAT")
    {
        Contracte->Edit();
        C("PRELUAT")->SetAsFloat(n == "CANT" ? C("CANT")->AsFloat() : 0);
        Contracte->Post();
    }
    else if (n == "DENOBIECT" || n == "DENCLASA")
    {
        if (TipContract(FTipDoc))
            SelectLinie();
        else
        {
            PreiaCantitate();
            if (FTipContr == 27)
                CheckDetaliiTermenFix();
        }
    }
}

void TESelArtContract::gContracteEditButtonClick(const String &Camp)
{
    const String n = UpperCase(Camp);
    // Opens the contract behind the current line; the edit form is always asked for kind 27.
    if (n == "NRDOC")
        DeschideEditForm(this, C("CODCONTRACT")->AsLargeInt(), 27);
    else if (n == "SEL")
        SelectLinie();
}

// Offers the fixed terms recorded for the contract line and writes the chosen one into TERMENFIX.
// A line without such terms, or a cancelled list, leaves the row untouched.
void TESelArtContract::CheckDetaliiTermenFix()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SQL().SetText("SELECT TERMENFIX FROM <owner>.CONTRACTT WHERE CODCONTRACT1 = " + C("CodContract1")->AsString() +
                    " AND TERMENFIX IS NOT NULL ORDER BY TERMENFIX");
    q.Open();
    if (q.IsEmpty())
        return;
    TStringList termene;
    for (q.First(); !q.Eof(); q.Next())
        termene.Add(q.Fields()[0]->AsString());
    int ales = -1;
    if (OnTermenFix)
        ales = OnTermenFix(&termene);
    else
    {
        TQlvListDlg dlg(nullptr);
        dlg.SetCaption("Preia termen fix");
        // The answer is used as an index into termene, so the dialog must keep the order in which
        // the query delivered the terms.
        dlg.SetSorted(false);
        dlg.SetVisibleItems(10);
        for (int i = 0; i < termene.Count(); ++i)
            dlg.Add(termene[i], nullptr);
        ales = dlg.Execute(gContracte);
    }
    if (ales < 0 || ales >= termene.Count())
        return;
    Contracte->Edit();
    C("TERMENFIX")->SetAsString(termene[ales]);
    Contracte->Post();
}

// The location lookup appears only for the second choice, and only if the partner has a location
// list to choose from; the filter is rebuilt in either case.
void TESelArtContract::RLocatiiClick()
{
    BSediu->SetVisible(RLocatii->ItemIndex() == 1 && DsLocatiiPart != nullptr);
    FiltreazaDupaLocatii();
}

// Builds the local filter from the VAT rate of the document and the chosen location, then
// recomputes the total. Rate 19 and location 7 give "PROCTVA = 19 and (CodLocatie=0 or
// CodLocatie=7)"; lines with location 0 are kept for every location.
void TESelArtContract::FiltreazaDupaLocatii()
{
    // The location events can fire before the contracts query is open, when there is nothing to
    // filter yet.
    if (!Contracte || !Contracte->Active())
        return;
    String filtru;
    // A g_ProcTVADoc of -1 means no restriction by VAT rate. The decimal comma of the regional
    // settings is replaced because the filter expression needs a point: 9,5 becomes 9.5.
    if (g_ProcTVADoc != -1 && Contracte->FindField("ProcTVA"))
        filtru = "PROCTVA = " + ReplaceText(FormatFloat("0.##", g_ProcTVADoc), ",", ".");
    if (RLocatii->ItemIndex() == 1)
    {
        if (filtru != "")
            filtru += " and ";
        filtru += "(CodLocatie=0 or CodLocatie=" + FiltruSediu->FieldByName("CodLocatie")->AsString() + ")";
    }
    Contracte->SetFilter(filtru);
    Contracte->SetFiltered(true);
    SetTotal();
}

// Resets the search and the filter row; it also runs when the window is shown, so each opening
// starts with all lines listed.
void TESelArtContract::BSearchClick()
{
    gContracte->SetSearchText(String());
    gContracte->ClearFilterCells(-1);
    LAll->SetCaption("Toate inregistrarile.");
    GFilter->SetColor(TColor(14611192));
    GFilter->SetEnabled(true);
    // Column 0 of the filter row is fixed and cannot be typed in, so the cursor moves to the first
    // editable cell.
    if (GFilter->Col() < 1)
        GFilter->SetCol(1);
}

// The text is not kept up to date while the panel is hidden, so opening it has to refresh it for
// the current line.
void TESelArtContract::SpeedBClick()
{
    PInfo->SetVisible(!PInfo->Visible());
    if (PInfo->Visible())
        RefreshInfo();
}

// Does nothing without a visible panel or a current line, which DoOnInfo needs for the article,
// its unit and its Paritate.
void TESelArtContract::RefreshInfo()
{
    if (!PInfo->Visible() || Contracte->IsEmpty())
        return;
    try
    {
        DoOnInfo(DetaliatStoc->Checked(), DetaliatRezervari->Checked(), DetaliuPrevizionat->Checked(),
                 AlteSubunitati->Checked());
    }
    catch (const Exception &e)
    {
        // the panel keeps what it shows; the window stays usable
        Info->Lines()->Add(e.Message());
    }
}

// Writes the stock information of the current article into Info for the date in XD. The previous
// cursor is restored on both paths, and an error is passed on to RefreshInfo, which shows its
// message in the panel.
void TESelArtContract::DoOnInfo(bool Stoc, bool Rezervari, bool Previzionat, bool Alte)
{
    const TCursor cursor = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    String denEkiv;
    double paritEkiv = 0;
    try
    {
        GetInfoStoc(XD->Date(), C("CodObiect")->AsLargeInt(), 0, C("Paritate")->AsFloat(), C("DenUMSec")->AsString(),
                    Info, denEkiv, paritEkiv, Stoc, Rezervari, Previzionat, Alte, 0, 0);
    }
    catch (...)
    {
        Screen->SetCursor(cursor);
        throw;
    }
    Screen->SetCursor(cursor);
}
