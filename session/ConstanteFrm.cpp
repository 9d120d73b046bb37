// The constants editor window: layout, the section's and the constant's state, clearing a value, the
// operation log of a saved constant and the lookups of the value editors.
#include "session/ConstanteFrm.h"

#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"

#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/FindText.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte3.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Compared with TipValoare(). For this kind DsConst1RecordChanged hides Panel3 and with it BDel,
// so BDelClick cannot be started from the form.
constexpr int KindListaConturi = 20;
// The one kind for which the Delete key in grdConstObj clears the value; see grdConstObjKeyDown.
constexpr int KindFolder = 17;
// For this kind the value column of grdConstObj is hidden through ConstDB->ShowValAfis; the
// caption of BValAfis is not affected.
constexpr int KindAscuns = 73;

// The lookups of the value editors: the data connection, the module (by class name, as its subsystem
// registered it), its view and the view's edit form class.
struct TLookupSpec
{
    // Dc is compared without regard to case. EditForm may be an empty string but not null:
    // ConnectLookup tests its first character and then leaves the view's edit class alone.
    const char *Dc, *Modul, *View, *EditForm;
};
// Each row becomes one data connection in the constructor, and FLookups is keyed by the
// upper-cased Dc. Two names that differ only in case would therefore collide, and the later row
// would take the entry. ConnectLookup gives DCont, dcCriteriiDisc and DCPostRetail extra treatment
// by name, so renaming one of these rows means changing it there too.
const TLookupSpec Lookups[] = {
    {"DCBank", "TDBNBanci", "ViewMicBanci", "TFrmNBanci"},
    {"DCBankCont", "TDBNBankCont", "ViewMicConturiBanka", "TFrmBankCont"},
    {"DCont", "TDBNCont", "ViewMic", "TFrmNCont"},
    {"DCTva", "TDBTva", "ViewMic", "TFrmNTva"},
    {"DCCatPret", "TNCategPretDB", "ViewMicCatPret", "TFrmCategPret"},
    {"DCMonede", "TDBMonede", "ViewMic", "TFrmMonede"},
    {"DcIOArt", "TDBIOArt", "ViewMic", "TFrmIOArt"},
    {"dcCriteriiDisc", "TProiectSecDB", "ViewMicDiscount", ""},
    {"dcSubunitati", "TDBSubunit", "ViewMic", "TFrmSubunit"},
    {"DCGest", "TDBGest", "ViewMic", "TFrmGest"},
    {"DCRestaurante", "TRestaurantDB", "ViewMic", "TERestauranteFrm"},
    {"DCCaseM", "TCaseMarcatDB", "ViewMic", "TCaseMarcatFrm"},
    {"DCPostRetail", "TPostRetailDB", "ViewMic", "TEpostRetail"},
    {"DCUM", "TDBUm", "DBVUm1", "TFrmUm"},
    {"DCProducatori", "TDBPart", "ViewMicProducatori", "TFrmPart"},
    {"DCArtAtr", "TDBAtribute", "DVAtrib1", "TFrmAtrib"},
    {"DCIOPart", "TDBIOPart", "ViewMic", "TFrmIOPart"},
    {"DcLimba", "TDBLimba", "ViewMic", "TFrmLimba"},
    {"DCClasif", "TMFClasifDB", "ViewMic", "TFrmMFClasif"},
    {"DcUsers", "TProiectSecDB", "ViewMicUsers", ""},
    {"DCClaseP", "TDBNClasePart", "ViewMic", "TFrmClasePart"},
    {"DCLocatiiGest", "TDBLocatii", "ViewMicLocatii", "TFrmLocatii"},
    {"DCTaxe", "TDBTaxe", "ViewMic", "TFrmNTaxe"},
    {"DCOperatii", "TOperatiiDB", "ViewMicQuelvar", "TFrmOperatii"},
    {"DCTarife", "TTarifeManDB", "ViewMic", "TFrmTarifeMan"},
    {"DCClaseA", "TClaseArtDB", "ViewMicClase", "TFrmClaseArt"},
    {"DCTipChelt", "TDBTipChelt", "ViewMIC", "TFrmTipChelt"},
    {"DCAnaliza", "TAnalizaDB", "ViewMic", "TFrmAnaliza"},
    {"DCCaract", "TCarSupArtDB", "ViewMic", "TCarSupArtFrm"},
    {"DcPers", "TDBPers", "ViewMic", "TFrmPers"},
};

// Linear search without regard to case. The result points into the static table, so it stays valid
// and must not be freed; an unknown name gives nullptr.
const TLookupSpec *Spec(const String &Dc)
{
    for (const TLookupSpec &s : Lookups)
        if (Dc.compare(s.Dc, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// Size is read as the width for alLeft and alRight and as the height for every other alignment.
// Callers pass 0 for alClient, where the parent decides, and for alNone, where they call SetBounds
// afterwards or place the panel themselves.
TPanel *NewPanel(TComponent *Owner, TWinControl *Parent, const char *Name, TAlign Align, int Size)
{
    auto *p = new TPanel(Owner);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetAlign(Align);
    if (Align == alLeft || Align == alRight)
        p->SetWidth(Size);
    else
        p->SetHeight(Size);
    // Cleared after SetName, so that no text taken over from the name can show on the panel.
    p->SetCaption(String());
    p->SetBevelOuter(bvNone);
    return p;
}

// Like NewPanel, except that Size is always a height and 0 leaves the height as it is, which suits
// an alClient panel. Callers that want a title set the caption afterwards.
TQlvPaintedPanel *NewPainted(TComponent *Owner, TWinControl *Parent, const char *Name, TAlign Align, int Size)
{
    auto *p = new TQlvPaintedPanel(Owner);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetAlign(Align);
    if (Size)
        p->SetHeight(Size);
    p->SetCaption(String());
    return p;
}

TButton *NewButton(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption, int L, int T,
                   int W, int H)
{
    auto *b = new TButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, H);
    return b;
}

TLabel *NewLabel(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption, int L, int T)
{
    auto *l = new TLabel(Owner);
    l->SetName(Name);
    l->SetParent(Parent);
    l->SetCaption(Caption);
    l->SetLeft(L);
    l->SetTop(T);
    return l;
}

// The cast is unchecked: it relies on the grid's column collection creating TQlvDBColumn objects.
// The column is returned so that the caller can refine it, as the constructor does with the
// ellipsis button of ValAfis.
TQlvDBColumn *Column(TQlvDBGrid *g, const char *Field, const String &Title, int Width, bool ReadOnly)
{
    auto *c = static_cast<TQlvDBColumn *>(g->Columns()->Add());
    c->SetFieldName(Field);
    c->Title()->SetCaption(Title);
    c->SetWidth(Width);
    c->SetReadOnly(ReadOnly);
    return c;
}

// True only when there is a current row to read. The tests run in this order so that a null
// pointer is never followed and a closed dataset is never asked whether it is empty.
bool Deschis(TDataSet *d)
{
    return d && d->Active() && !d->IsEmpty();
}

// A month outside 1..12 gives entry 0 of ctTabLuni instead of reading past the table. PostLog
// depends on this: it passes 0 for an interval without an end month.
String MonthName(int Luna)
{
    return Luna >= 1 && Luna <= 12 ? ctTabLuni[Luna] : ctTabLuni[0];
}
} // namespace

TComponent *CreateFrmConstante(TComponent *Owner)
{
    return new TFrmConstante(Owner);
}

// Makes the form reachable in two ways, through the ConstanteEditClass hook and by class name, and
// both lead to the same factory. It has to run before either of them is used.
void InstallConstanteFrm()
{
    ConstanteEditClass = &CreateFrmConstante;
    RegisterEditFormClass("TFrmConstante", &CreateFrmConstante);
}

// Returns the names in table order and with the table's own casing; Lookup accepts them as they
// are because it ignores case.
std::vector<String> TFrmConstante::LookupNames()
{
    std::vector<String> r;
    for (const TLookupSpec &s : Lookups)
        r.push_back(s.Dc);
    return r;
}

// Builds controls first, then lookups, then event handlers, and attaches the datasets of ConstDB
// last. A record change raised by that attachment thus finds every control and handler in place.
// Without a ConstDB the window is still built, only with no data behind it.
TFrmConstante::TFrmConstante(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmConstante");
    SetCaption("Constante ");
    SetBounds(60, 40, 760, 620);
    SetTag(-555);

    Panel1 = NewPanel(this, this, "Panel1", alTop, 64);
    Label1 = NewLabel(this, Panel1, "Label1", "Sectiunea de constante", 8, 6);
    Sectiune = NewLabel(this, Panel1, "Sectiune", String(), 8, 24);
    Sectiune->Font()->SetStyle({fsBold});
    BFindText = NewButton(this, Panel1, "BFindText", "?", 260, 4, 26, 24);
    BFindTextNext = NewButton(this, Panel1, "BFindTextNext", ">>", 288, 4, 26, 24);
    ViewTables = NewButton(this, Panel1, "ViewTables", "T", 316, 4, 26, 24);
    QlvDBDefNavigatorToolbar1 = new TQlvDBDefNavigatorToolbar(this);
    QlvDBDefNavigatorToolbar1->SetName("QlvDBDefNavigatorToolbar1");
    QlvDBDefNavigatorToolbar1->SetParent(Panel1);
    QlvDBDefNavigatorToolbar1->SetAlign(alRight);
    QlvDBDefNavigatorToolbar1->SetWidth(400);
    QlvDBDefNavigatorToolbar1->SetNavigateOptions({noEdit, noNavigate, noInsert});
    QlvDBDefNavigatorToolbar1->SetDataSource(MainSource());

    PDate = NewPanel(this, this, "PDate", alTop, 210);
    // Hidden here and shown in place of GridConst1 when the view lists single constants;
    // QlvDBEditFormShow switches between the two.
    PGramada = NewPanel(this, PDate, "PGramada", alTop, 30);
    PGramada->SetVisible(false);
    LConstanta = NewLabel(this, PGramada, "LConstanta", "Constanta : ", 8, 8);
    LConstanta->Font()->SetStyle({fsBold});
    RDescriere = new TMemo(this);
    RDescriere->SetName("RDescriere");
    RDescriere->SetParent(PDate);
    RDescriere->SetAlign(alBottom);
    RDescriere->SetHeight(56);
    RDescriere->SetReadOnly(true);
    DsConst1 = new TQlvDBDataSource(this);
    DsConst1->SetName("DsConst1");
    GridConst1 = new TQlvDBGrid(this);
    GridConst1->SetName("GridConst1");
    GridConst1->SetParent(PDate);
    GridConst1->SetAlign(alClient);
    GridConst1->UseFilter = false;
    GridConst1->SetOptions({dgTitles, dgIndicator, dgColLines, dgRowLines, dgRowSelect, dgAlwaysShowSelection});
    GridConst1->SetDataSource(DsConst1);
    Column(GridConst1, "IndexLocal", "Nr.Crt.", 60, true);
    Column(GridConst1, "Denumire", "Denumire", 560, true);

    PLuna = NewPanel(this, this, "PLuna", alClient, 0);
    PDet = NewPanel(this, PLuna, "PDet", alNone, 0);
    // A fixed 700 pixels wide with no alignment, because Resize keeps it centred inside PLuna.
    PDet->SetBounds(20, 0, 700, 310);
    PTitluDetalii = NewPainted(this, PDet, "PTitluDetalii", alTop, 26);
    PTitluDetalii->SetCaption("Intervale de valabilitate a descrierii");
    BViewInterval = NewButton(this, PTitluDetalii, "BViewInterval", "&Detalii", 600, 1, 90, 24);
    PInterval = NewPainted(this, PDet, "PInterval", alTop, 110);
    DSConstLuna = new TQlvDBDataSource(this);
    DSConstLuna->SetName("DSConstLuna");
    grdAtrObj = new TQlvDBGrid(this);
    grdAtrObj->SetName("grdAtrObj");
    grdAtrObj->SetParent(PInterval);
    grdAtrObj->SetBounds(4, 4, 560, 100);
    grdAtrObj->UseFilter = false;
    grdAtrObj->SetDataSource(DSConstLuna);
    // Only the start month and year can be typed; the two end columns are read-only.
    Column(grdAtrObj, "LunaStart", "Interval =", 110, false);
    Column(grdAtrObj, "AnStart", "De la:", 80, false);
    Column(grdAtrObj, "LunaSfarsit", "Pana la", 110, true);
    Column(grdAtrObj, "AnSfarsit", ":", 80, true);
    QlvDBButton1 = NewButton(this, PInterval, "QlvDBButton1", "&+", 580, 8, 40, 26);
    QlvDBButton2 = NewButton(this, PInterval, "QlvDBButton2", "&-", 580, 40, 40, 26);
    PDetalii = NewPainted(this, PDet, "PDetalii", alClient, 0);
    LPerioada = NewLabel(this, PDetalii, "LPerioada", String(), 8, 6);
    Info = NewLabel(this, PDetalii, "Info",
                    "CCCCC = cod articol; DDAALL = termen garantie; KK,KKK = cantitate ; LLLLLLLLL = lot", 8, 24);
    // Shown only for constant 4779 while its current value is the text "2". The same test is
    // repeated wherever the constant, its interval or its value can change.
    Info->SetVisible(false);
    grdConstObj = new TQlvDBGrid(this);
    grdConstObj->SetName("grdConstObj");
    grdConstObj->SetParent(PDetalii);
    grdConstObj->SetBounds(8, 44, 560, 40);
    grdConstObj->UseFilter = false;
    grdConstObj->SetOptions({dgEditing, dgColLines, dgRowLines, dgAlwaysShowEditor});
    grdConstObj->SetDataSource(DSConstLuna);
    // Read-only with an ellipsis button: the text cannot be typed over, so a change has to pass
    // through grdConstObjEditButtonClick and its checks.
    TQlvDBColumn *val = Column(grdConstObj, "ValAfis", "Valoare", 540, true);
    val->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    grdConstObj->SetVisible(false);
    Panel3 = NewPanel(this, PDetalii, "Panel3", alNone, 0);
    Panel3->SetBounds(576, 44, 40, 40);
    BDel = NewButton(this, Panel3, "BDel", "X", 4, 4, 32, 32);
    BMultiplicare = NewButton(this, PDetalii, "BMultiplicare", "Propagare la grupul:", 8, 100, 180, 26);
    // Lies over the same spot as grdConstObj (left 8, top 44, width 560). Qlv_Testare decides in
    // QlvDBEditFormShow which of the two is visible.
    BValAfis = NewButton(this, PDetalii, "BValAfis", "?", 8, 44, 560, 44);
    BValAfis->Font()->SetStyle({fsBold});

    for (const TLookupSpec &s : Lookups)
    {
        auto *dc = new TQlvDBDataConnection(this);
        dc->SetName(s.Dc);
        // connected when an editor first needs it: a module its subsystem has not registered is reported then
        dc->AutoConnect = false;
        dc->OnConnect = [this](TObject *Sender) { ConnectLookup(static_cast<TQlvDBDataConnection *>(Sender)); };
        // The form owns the connection as its component; the map holds a plain pointer under the
        // upper-case name, for example "DCIOART" for DcIOArt.
        FLookups[String(s.Dc).toUpper()] = dc;
    }

    // events
    DsConst1->SetOnRecordChanged([this](TObject *) { DsConst1RecordChanged(); });
    DSConstLuna->SetOnRecordChanged([this](TObject *) { DSConstLunaRecordChanged(); });
    // A null field means that no single field changed, as on a move to another record, and that
    // case belongs to the record-changed handler. An edit of one field refreshes the displayed
    // value at once.
    DSConstLuna->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            RefreshValAfis();
    };
    OnRecordChanged = [this](TObject *) { BaseDSRecordChanged(); };
    GridConst1->OnDrawACell = [this](TObject *s, TCanvas *c, const TRect &r, int dc, TColumn *col, uint32_t st,
                                     bool &p) { DrawConstCell(s, c, r, dc, col, st, p); };
    grdConstObj->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t st, bool &)
    {
        if (ConstDB && ConstDB->ConstLuna_DetailObj())
            ConstDB->ConstLuna_DetailObj()->GetGridSettings(c, st != 0);
    };
    grdConstObj->OnEditButtonClick = [this](TObject *s) { grdConstObjEditButtonClick(s); };
    grdConstObj->OnKeyDown = [this](TObject *s, std::uint16_t &k, TShiftState sh) { grdConstObjKeyDown(s, k, sh); };
    BValAfis->OnClick = [this](TObject *s) { BValAfisClick(s); };
    BDel->OnClick = [this](TObject *s) { BDelClick(s); };
    BMultiplicare->OnClick = [this](TObject *s) { BMultiplicareClick(s); };
    // This handler and the two interval buttons below work only on the global ConstDB, so they
    // test it at each click instead of capturing the form.
    BViewInterval->OnClick = [](TObject *)
    {
        if (ConstDB && ConstDB->ConstLuna_DetailObj())
            ConstDB->ConstLuna_DetailObj()->ShowHideInterval();
    };
    QlvDBButton1->OnClick = [](TObject *)
    {
        if (ConstDB && ConstDB->ConstLuna_DetailObj())
            ConstDB->ConstLuna_DetailObj()->AddNewRecord();
    };
    QlvDBButton2->OnClick = [](TObject *)
    {
        if (ConstDB && ConstDB->ConstLuna_DetailObj())
            ConstDB->ConstLuna_DetailObj()->DeleteRecord();
    };
    BFindText->OnClick = [this](TObject *) { TFrmFindText::Execute(this, GridConst1, String()); };
    BFindTextNext->OnClick = [this](TObject *) { TFrmFindText::FindNext(this, GridConst1); };
    ViewTables->OnClick = [](TObject *)
    {
        // The unique_ptr frees the window as soon as ShowModal returns or throws, without waiting
        // for its owner Application.
        std::unique_ptr<TFormViewTables> f(new TFormViewTables(Application));
        f->InitTables(ConstDB);
        f->ShowModal();
    };
    // Cancel and the two moves reload the state for the current master record. A post realigns the
    // view first and writes the log second. Other operations need nothing here.
    QlvDBDefNavigatorToolbar1->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        if (op == nopCancel || op == nopNext || op == nopPrev)
            AfterMasterRecordChanged();
        else if (op == nopPost)
        {
            CheckResyncView();
            PostLog();
        }
    };

    // creation: the server session learns the kind of constants edited; the module knows its editor
    if (ConstDB)
    {
        SetTipConstante(ConstDB->Tip_Const());
        DsConst1->SetDataSet(ConstDB->CONST1);
        DSConstLuna->SetDataSet(ConstDB->CONSTLUNA);
        // Lets the detail object narrow its temporary cursor to the constant selected in this
        // form.
        if (TDetailAnLuna *d = ConstDB->ConstLuna_DetailObj())
            d->OnFilterTemporaryCursor = [this](TDataSet *ds) { FilterBeforePrel(ds); };
        // From here on the module holds a pointer to this form and callbacks that capture it. The
        // destructor has to take back all of them, or the module would call into a destroyed
        // window.
        ConstDB->EditForm = this;
        ConstDB->ShowValAfis = [this](bool v)
        {
            if (grdConstObj && grdConstObj->Columns()->Count() > 0)
                grdConstObj->Column(0)->SetVisible(v);
        };
    }
}

// Undoes the links made in the constructor. The account validator goes first because it was built
// on the dataset of the DCont lookup, which the loop then releases.
TFrmConstante::~TFrmConstante()
{
    ValidareCont.reset();
    for (auto &l : FLookups)
        l.second->ReleaseDataConnection();
    // The hooks are cleared only while they still belong to this form; if another editor has
    // registered itself in the meantime, its hooks stay untouched.
    if (ConstDB && ConstDB->EditForm == this)
    {
        ConstDB->EditForm = nullptr;
        ConstDB->ShowValAfis = nullptr;
        if (TDetailAnLuna *d = ConstDB->ConstLuna_DetailObj())
            d->OnFilterTemporaryCursor = nullptr;
    }
    if (DsConst1)
        DsConst1->SetDataSet(nullptr);
    if (DSConstLuna)
        DSConstLuna->SetDataSet(nullptr);
}

// ---- the current constant ----

String TFrmConstante::Simbol() const
{
    // Columns of CONST1 are read by position here and in the accessors below (0 code, 3 symbol, 5
    // kind), so their order in the dataset must not change. An empty symbol marks a heading row,
    // which DrawConstCell highlights and which cannot be edited.
    return ConstDB && Deschis(ConstDB->CONST1) ? ConstDB->CONST1->Fields(3)->AsString() : String();
}

// Gives 0 when no constant is current, a value that matches none of the Kind constants above.
int TFrmConstante::TipValoare() const
{
    return ConstDB && Deschis(ConstDB->CONST1) ? ConstDB->CONST1->Fields(5)->AsInteger() : 0;
}

// Gives 0 when no constant is current, and the filters built from it then read "CodConst1 = 0".
int64_t TFrmConstante::CodConst1() const
{
    return ConstDB && Deschis(ConstDB->CONST1) ? ConstDB->CONST1->Fields(0)->AsLargeInt() : 0;
}

// Reads the current row of CONSTVAL only. The answer therefore depends on FilterDetail having been
// applied and on where that cursor stands; a constant with several value rows yields just one of
// them.
String TFrmConstante::ValoareCurenta() const
{
    return ConstDB && Deschis(ConstDB->CONSTVAL) ? ConstDB->CONSTVAL->Fields(0)->AsString() : String();
}

// Returns the whole dataset of the current view, positioned on its row. It can be null or closed,
// so callers test both before reading a field.
TDataSet *TFrmConstante::ViewRow() const
{
    return ConstDB ? ConstDB->ConstCategTable->CurrentViewDataset() : nullptr;
}

// Called by the detail object for its temporary cursor. The filter is switched off before its text
// changes and on again afterwards, so the rows are selected once with the new condition.
void TFrmConstante::FilterBeforePrel(TDataSet *DataSet)
{
    DataSet->SetFiltered(false);
    DataSet->SetFilter("CodConst1 = " + IntToStr(CodConst1()));
    DataSet->SetFiltered(true);
}

// ---- showing and moving ----

void TFrmConstante::DoShow()
{
    // The form prepares its own state before the inherited show runs.
    QlvDBEditFormShow();
    TQlvDBEditForm::DoShow();
}

void TFrmConstante::QlvDBEditFormShow()
{
    SetTag(-555);
    // Must come first: it stores the EsteGramada flag that the next line reads to choose between
    // the grid and PGramada.
    AfterMasterRecordChanged();
    const bool gramada = ConstDB && ConstDB->EsteGramada();
    PGramada->SetVisible(gramada);
    BFindText->SetVisible(!gramada);
    BFindTextNext->SetVisible(!gramada);
    GridConst1->SetVisible(!gramada);
    StretchGrids();
    if (ConstDB && ConstDB->ConstLuna_DetailObj())
        ConstDB->ConstLuna_DetailObj()->InitPanels(PTitluDetalii, PDetalii, PInterval);
    // AfterMasterRecordChanged has already done this refresh, but before InitPanels handed the
    // three panels to the detail object; it is repeated now that they are known.
    DsConst1RecordChanged();
    grdConstObj->SetVisible(Qlv_Testare);
    BValAfis->SetVisible(!Qlv_Testare);
    BaseDSRecordChanged();
}

// Brings the form in line with the current row of the view, which comes in two shapes. A view with
// a GRAMADA column lists single constants, so CONST1 is filtered down to the one in the row; any
// other view lists sections, so CONST1 is left unfiltered here and the section name is shown. Both
// ways end in DsConst1RecordChanged, which loads the intervals and values.
void TFrmConstante::AfterMasterRecordChanged()
{
    if (!ConstDB)
        return;
    TDataSet *v = ViewRow();
    // The type comes from the base table by default, and the view's own TIPCATEG replaces it when
    // present. "G" selects the title for general constants; everything else, an empty type
    // included, selects the one for user constants.
    String tip = ConstDB->ConstCategTable->Active() ? ConstDB->ConstCategTable->Fields(3)->AsString() : String();
    if (v && v->Active() && v->FindField("TIPCATEG"))
        tip = v->FieldByName("TIPCATEG")->AsString();
    SetCaption(tip == "G" ? Ml1->mlConstanteGenerale->Text() : Ml1->mlConstanteUtilizator->Text());
    // The presence of the column decides, not its value.
    const bool gramada = v && v->Active() && v->FindField("GRAMADA");
    ConstDB->SetEsteGramada(gramada);
    TDataSet *c1 = ConstDB->CONST1;
    if (gramada)
    {
        Sectiune->SetCaption(v->FieldByName("Sectiune")->AsString());
        c1->SetFiltered(false);
        c1->SetFilter("CODCONST1=" + IntToStr(v->FieldByName("CodConst1")->AsLargeInt()));
        c1->SetFiltered(true);
        if (Deschis(c1))
            LConstanta->SetCaption("Constanta : " + c1->FieldByName("denumire")->AsString() + "  [" +
                                   c1->FieldByName("simbol")->AsString() + "]");
    }
    else
    {
        // Removes the single-constant filter that the other kind of view may have left; with it
        // still on, the grid would list one constant instead of the section's.
        if (c1->Filtered())
            c1->SetFiltered(false);
        Sectiune->SetCaption(v && v->Active() && v->FindField("Denumire") ? v->FieldByName("Denumire")->AsString()
                                                                          : String());
    }
    if (ConstDB->ConstLuna_DetailObj())
        ConstDB->ConstLuna_DetailObj()->HideInterval();
    DsConst1RecordChanged();
}

// Reloads all that depends on the selected constant: its intervals, then its values, then the
// controls that vary with its code or kind. Filtering and moving the datasets may raise record
// changes again, so a nested call returns at once.
void TFrmConstante::DsConst1RecordChanged()
{
    if (!ConstDB || FInRecordChanged)
        return;
    FInRecordChanged = true;
    // Resets the flag on every way out, exceptions included. If it stayed set, each later call
    // would return early and the form would stop following the selection.
    struct Guard
    {
        bool &f;
        ~Guard() { f = false; }
    } guard{FInRecordChanged};
    TConstDB &m = *ConstDB;
    const String filter = "CodConst1 = " + IntToStr(CodConst1());
    if (m.CONSTLUNA->Active())
    {
        m.CONSTLUNA->SetFiltered(false);
        m.CONSTLUNA->SetFilter(filter);
        m.CONSTLUNA->SetFiltered(true);
        // The clone is a cursor with a filter of its own, so it needs the same condition;
        // otherwise it would still range over the intervals of other constants.
        if (TMemTable *c = m.CONSTLUNA->Clone())
        {
            c->SetFiltered(false);
            c->SetFilter(filter);
            c->SetFiltered(true);
        }
        if (TDetailAnLuna *d = m.ConstLuna_DetailObj())
        {
            // The order counts: the added fields are completed before the current month's record
            // is looked up, and the value tables are filtered only once that record is settled.
            // ValoareCurenta below then reads the filtered rows.
            d->CompleteazaCampuriAdaugate();
            d->GoToCurrentMonthlyRecord();
        }
        m.FilterDetail(m.CONSTVAL);
        m.FilterDetail(m.CONSTVALPOS);
    }
    if (grdConstObj->Columns()->Count() > 0)
        grdConstObj->SetSelectedIndex(0);
    if (m.CONST1->Active())
    {
        Info->SetVisible(CodConst1() == 4779 && ValoareCurenta() == "2");
        RDescriere->SetText(Deschis(m.CONST1) && m.CONST1->FindField("Descriere")
                                ? m.CONST1->FieldByName("Descriere")->AsString()
                                : String());
    }
    Panel3->SetVisible(TipValoare() != KindListaConturi);
    // The callback is installed by the constructor and removed by the destructor, hence the test.
    if (m.ShowValAfis)
        m.ShowValAfis(TipValoare() != KindAscuns);
    RefreshValAfis();
}

// Lighter than DsConst1RecordChanged: the constant is the same and only the interval moved, so the
// period label, the hint and the displayed value are renewed and no filter is touched.
void TFrmConstante::DSConstLunaRecordChanged()
{
    if (!ConstDB)
        return;
    if (TDetailAnLuna *d = ConstDB->ConstLuna_DetailObj())
        LPerioada->SetCaption(d->LabelInterval());
    Info->SetVisible(CodConst1() == 4779 && ValoareCurenta() == "2");
    RefreshValAfis();
}

// Offers propagation only to a master user and only for a category of type "U". The type is read
// from the base table here, not from the view.
void TFrmConstante::BaseDSRecordChanged()
{
    RefreshValAfis();
    const bool user = ConstDB && ConstDB->ConstCategTable->Active() &&
                      ConstDB->ConstCategTable->FieldByName("TIPCATEG")->AsString() == "U";
    BMultiplicare->SetVisible(user && g_IsMaster);
}

// Copies field 7 of CONSTLUNA, the display text, to the button. With no interval row the caption
// becomes blank, so the previous constant's value does not linger.
void TFrmConstante::RefreshValAfis()
{
    if (!BValAfis)
        return;
    BValAfis->SetCaption(ConstDB && Deschis(ConstDB->CONSTLUNA) ? ConstDB->CONSTLUNA->Fields(7)->AsString()
                                                                : String());
}

void TFrmConstante::StretchGrids()
{
    GridConst1->ExpandToGridWidth();
    grdConstObj->ExpandToGridWidth();
}

void TFrmConstante::Resize()
{
    TQlvDBEditForm::Resize();
    // A resize can arrive before the panels exist, since the constructor sets the form's bounds
    // before creating them.
    if (!PLuna || !PDet)
        return;
    StretchGrids();
    PLuna->SetTop(0);
    // With PLuna 760 wide and PDet 700, the left edge is (760 - 700) / 2 = 30. In a window
    // narrower than PDet the result is negative and both sides are cut about equally.
    PDet->SetLeft((PLuna->Width() - PDet->Width()) / 2);
}

void TFrmConstante::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    // Key code 114 does the same as BViewInterval. Key is left unchanged, so the inherited handler
    // still receives it.
    if (Key == 114 && ConstDB && ConstDB->ConstLuna_DetailObj())
        ConstDB->ConstLuna_DetailObj()->ShowHideInterval();
    TQlvDBEditForm::KeyDown(Key, Shift);
}

// Styles heading rows only, that is rows with an empty symbol; constants keep the grid's default
// look. A dot in IndexLocal tells the levels apart: "2" is a main heading, "2.1" a subheading. The
// row is read from the current record of CONST1, so this relies on the grid standing on the row it
// draws.
void TFrmConstante::DrawConstCell(TObject *, TCanvas *Canvas, const TRect &, int, TColumn *Column, uint32_t State,
                                  bool &)
{
    TDataSet *d = ConstDB ? ConstDB->CONST1 : nullptr;
    if (!Deschis(d) || !d->Fields(3)->AsString().isEmpty())
        return;
    const bool sub = d->FieldByName("IndexLocal")->AsString().contains('.');
    const bool selected = GridConst1->Focused() && (State & 1);
    // A selected row in the focused grid keeps the selection colours, and only the weight shows
    // the level: bold for a main heading, plain for a subheading.
    if (selected)
    {
        Canvas->Font()->SetStyle(sub ? TFontStyles{} : TFontStyles{fsBold});
        return;
    }
    Canvas->Font()->SetStyle({fsBold});
    Canvas->Brush()->SetColor(TColor(12632256));
    Canvas->Font()->SetColor(clBlack);
    if (Column && Column->FieldName().compare("Denumire", Qt::CaseInsensitive) == 0 && sub)
        Canvas->Font()->SetStyle({});
    // Runs last because it overrides the common heading colours for the number cell: white on red
    // for a main heading, black on white for a subheading.
    if (Column && Column->FieldName().compare("IndexLocal", Qt::CaseInsensitive) == 0)
    {
        Canvas->Brush()->SetColor(sub ? clWhite : clRed);
        Canvas->Font()->SetColor(sub ? clBlack : clWhite);
    }
}

// ---- changing and clearing a value ----

void TFrmConstante::grdConstObjEditButtonClick(TObject *)
{
    // Heading rows and an empty list have no symbol, so there is nothing to edit.
    if (Simbol().isEmpty())
        return;
    // Constant 3004 may be changed by a master user only. BValAfisClick comes through here as
    // well, so one test covers both the grid and the button.
    if (CodConst1() == 3004 && !g_IsMaster)
    {
        MultiLangMsgDlg(Ml3->mlValoareaPoateFiModificataDoarDeUtilizatorulMaster->Text(), String(), mtInformation,
                        taCenter, {mbOK}, mbOK, 0);
        return;
    }
    SchimbaValoareConstanta();
}

// Opens the value editor only while the category record is being edited or inserted. In any other
// state it changes nothing and shows a short message tied to the Edit button. A missing ConstDB
// counts as browsing.
void TFrmConstante::BValAfisClick(TObject *Sender)
{
    const TQlvDBNetState st = ConstDB ? ConstDB->ConstCategTable->NetState() : dsNetBrowse;
    if (st == dsNetEdit || st == dsNetInsert)
    {
        grdConstObjEditButtonClick(Sender);
        return;
    }
    const TPoint o = BValAfis->ClientToScreen(TPoint(0, 0));
    // Places the message over the middle of the value: for a button of 560 by 44 it starts 140 to
    // the right and 11 above the corner, and is 280 wide and 44 high.
    ShowTimeMessage(1, QlvDBDefNavigatorToolbar1->BtnEdit(), o.X + BValAfis->Width() / 4,
                    o.Y - BValAfis->Height() / 4, BValAfis->Width() / 2, BValAfis->Height(), faceStopMark);
}

// Runs the editor that fits the constant's kind, inside an edit of the interval record. The value
// tables are filtered first so that ValoareCurenta and the editor see the rows of this record.
void TFrmConstante::SchimbaValoareConstanta()
{
    if (!ConstDB)
        return;
    TConstDB &m = *ConstDB;
    TryToEdit(m.CONSTLUNA);
    m.FilterDetail(m.CONSTVAL);
    m.FilterDetail(m.CONSTVALPOS);
    // Taken before the editor runs, while the former value can still be read.
    m.OldConstValValue = ValoareCurenta();
    // Writes back the same text on purpose: assigning a field marks the record as modified, so the
    // post below counts even when the editor changed only the value rows.
    m.CONSTLUNA->Fields(7)->SetAsString(m.CONSTLUNA->Fields(7)->AsString());
    EditeazaDupaTip(TipValoare());
    // The editor may already have posted or cancelled the record, so only an edit still open is
    // posted.
    if (m.CONSTLUNA->State() == dsEdit || m.CONSTLUNA->State() == dsInsert)
        TryToPost(m.CONSTLUNA);
    // Done after the post, and for this symbol alone, so that KConst does not go on with the value
    // from before the edit.
    if (KConst)
        KConst->ResetOne(Simbol());
    RefreshValAfis();
    Info->SetVisible(CodConst1() == 4779 && ValoareCurenta() == "2");
}

// Clears the display text and deletes all value rows of the current interval. The two tables are
// changed in separate steps, so both are copied first and put back by hand if one step fails.
void TFrmConstante::BDelClick(TObject *)
{
    if (!ConstDB || !Deschis(ConstDB->CONSTLUNA))
        return;
    TConstDB &m = *ConstDB;
    // Must precede the delete loop, which runs until CONSTVAL looks empty: the filter is what
    // confines it to the rows of this record.
    m.FilterDetail(m.CONSTVAL);
    // what to put back when the clearing fails half way
    const String oldAfis = m.CONSTLUNA->Fields(7)->AsString();
    std::vector<String> oldValues;
    for (m.CONSTVAL->First(); !m.CONSTVAL->Eof(); m.CONSTVAL->Next())
        oldValues.push_back(m.CONSTVAL->Fields(0)->AsString());
    try
    {
        TryToEdit(m.CONSTLUNA);
        m.CONSTLUNA->Fields(7)->SetAsString(String());
        TryToPost(m.CONSTLUNA);
        // Finishes a value row still being edited before the deletions start.
        TryToPost(m.CONSTVAL);
        m.CONSTVAL->Last();
        while (!m.CONSTVAL->IsEmpty())
            m.CONSTVAL->Delete();
    }
    catch (const Exception &e)
    {
        // Pending edits are dropped first, because the restore below needs both datasets in browse
        // state. Cancel undoes only what was not yet posted; posted changes are handled by the
        // steps after it.
        if (m.CONSTVAL->State() != dsBrowse)
            m.CONSTVAL->Cancel();
        if (m.CONSTLUNA->State() != dsBrowse)
        {
            m.OldConstValValue = oldValues.empty() ? String() : oldValues.front();
            m.CONSTLUNA->Cancel();
        }
        // the record keeps its display value and all its value rows: the rows already deleted come back
        m.FilterDetail(m.CONSTVAL);
        // Starts as the full list and loses one entry for each row still present, so equal values
        // are counted properly. With old values A, A, B and one A left in the table, the result is
        // A, B, and exactly these two are appended again.
        std::vector<String> lipsa = oldValues;
        for (m.CONSTVAL->First(); !m.CONSTVAL->Eof(); m.CONSTVAL->Next())
        {
            auto it = std::find(lipsa.begin(), lipsa.end(), m.CONSTVAL->Fields(0)->AsString());
            if (it != lipsa.end())
                lipsa.erase(it);
        }
        for (const String &v : lipsa)
        {
            m.CONSTVAL->Append();
            m.CONSTVAL->Fields(0)->SetAsString(v);
            m.CONSTVAL->Post();
        }
        // Needed when the emptied text had already been posted before a deletion failed, since
        // Cancel can no longer bring it back.
        if (m.CONSTLUNA->Fields(7)->AsString() != oldAfis)
        {
            TryToEdit(m.CONSTLUNA);
            m.CONSTLUNA->Fields(7)->SetAsString(oldAfis);
            TryToPost(m.CONSTLUNA);
        }
        RefreshValAfis();
        MultiLangMsgDlg(e.Message(), Ml->mlEroare->Text(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    RefreshValAfis();
}

// Delete clears a value of KindFolder, and only while the category is being edited or inserted.
// Unlike BDelClick it keeps the CONSTVAL row and empties its field; the display text in CONSTLUNA
// is emptied as well, so that the two agree.
void TFrmConstante::grdConstObjKeyDown(TObject *, std::uint16_t &Key, TShiftState)
{
    if (Key != VK_DELETE || !ConstDB)
        return;
    const TQlvDBNetState st = ConstDB->ConstCategTable->NetState();
    if ((st != dsNetEdit && st != dsNetInsert) || TipValoare() != KindFolder)
        return;
    TConstDB &m = *ConstDB;
    m.FilterDetail(m.CONSTVAL);
    if (!m.CONSTVAL->IsEmpty())
    {
        TryToEdit(m.CONSTVAL);
        m.CONSTVAL->Fields(0)->SetAsString(String());
        TryToPost(m.CONSTVAL);
    }
    TryToEdit(m.CONSTLUNA);
    m.CONSTLUNA->Fields(7)->SetAsString(String());
    TryToPost(m.CONSTLUNA);
    RefreshValAfis();
}

// ---- after a save ----

void TFrmConstante::CheckResyncView()
{
    TDataSet *v = ViewRow();
    if (!ConstDB || !v || !v->Active() || !v->FindField("GRAMADA"))
        return;
    const int64_t cod = ConstDB->CodConst1Gramada;
    if (cod > 0 && cod != v->FieldByName("CodConst1")->AsLargeInt())
    {
        v->Locate("CodConst1", Variant(static_cast<long long>(cod)));
        ConstDB->CodConst1Gramada = 0;
    }
}

// Writes one log entry for each validity interval of the current constant, not just for a changed
// one. ValidPostLog decides whether this operation is logged at all.
void TFrmConstante::PostLog()
{
    if (!ConstDB || !ValidPostLog("MON_48"))
        return;
    const String data = FormatDateTime("dd.mm.yyyy", Date());
    const String versiune = FormatFloat("0.###", 23.091);
    const String den = Deschis(ConstDB->CONST1) ? ConstDB->CONST1->Fields(4)->AsString() : String();
    if (!ConstDB->CONSTLUNA->Active())
        return;
    // Works on a cursor of its own, so the loop, the filter and the sorting by year and month
    // leave the position and filter of the visible grid alone.
    TMemTable l;
    l.CloneCursor(*ConstDB->CONSTLUNA, true);
    l.IndexDefs().Add("AnLuna", "AnStart;LunaStart");
    l.SetIndexName("AnLuna");
    l.SetFilter("CodConst1 = " + IntToStr(CodConst1()));
    l.SetFiltered(true);
    for (l.First(); !l.Eof(); l.Next())
    {
        // An open interval has null end fields, which become 0. For start month 3 of 2020, no end
        // and the value 5, the text is ctTabLuni[3], "2020 - ", ctTabLuni[0], then "0 : 5".
        const int lunaSf = l.Fields(9)->IsNull() ? 0 : l.Fields(9)->AsInteger();
        const int anSf = l.Fields(8)->IsNull() ? 0 : l.Fields(8)->AsInteger();
        const String obs = MonthName(l.Fields(3)->AsInteger()) + " " + IntToStr(l.Fields(2)->AsInteger()) + " - " +
                           MonthName(lunaSf) + " " + IntToStr(anSf) + " : " + l.Fields(7)->AsString();
        PostLogCuCommit("CONSTLUNA", g_sUser(), "M", l.Fields(0)->AsLargeInt(), g_DenFirmaPresc(), g_Subunitate(),
                        data, den, obs, versiune);
    }
}

// ---- lookups ----

TQlvDBDataConnection *TFrmConstante::Lookup(const String &Name)
{
    auto it = FLookups.find(Name.toUpper());
    if (it == FLookups.end())
        return nullptr;
    TQlvDBDataConnection *dc = it->second;
    // AutoConnect is off, so the handler is called directly here; once a dataset is set this step
    // is skipped.
    if (!dc->GetDataSet() && dc->OnConnect)
        dc->OnConnect(dc);
    return dc->GetDataSet() ? dc : nullptr;
}

// Allocates the module named in the table, takes a dataset from its view and gives it to the
// connection. On success the module stays allocated while the lookup lives, and the destructor
// calls ReleaseDataConnection. Both failure paths release the module themselves and leave the
// connection without a dataset, which is how Lookup notices them.
void TFrmConstante::ConnectLookup(TQlvDBDataConnection *Dc)
{
    const TLookupSpec *s = Spec(Dc->Name());
    if (!s)
        return;
    TQlvDBModule *m = AllocModuleByName(s->Modul, Qlv32_MainSQLConnection);
    // One null covers three cases: no module, no component of that name, or a component that is
    // not a view.
    auto *view = m ? dynamic_cast<TQlvDBDataViewInfo *>(m->FindComponent(s->View)) : nullptr;
    if (!view)
    {
        if (m)
            TQlvDBModule::ReleaseModule(m);
        MultiLangMsgDlg(String("``Modulul %1 nu este disponibil (cautarea %2)").arg(s->Modul, s->Dc),
                        Ml->mlEroare->Text(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    TDataSet *ds = view->GetView(0);
    Dc->SetDataSet(ds);
    // The connection signals a refusal by not holding the dataset it was given. Nobody else has
    // taken it then, so it is deleted here, before the module it came from is released.
    if (Dc->GetDataSet() != ds)
    {
        // a detailed view cannot be shared by a lookup
        delete ds;
        TQlvDBModule::ReleaseModule(m);
        MultiLangMsgDlg(String("``Cautarea %1 nu poate folosi lista %2").arg(s->Dc, s->View), Ml->mlEroare->Text(),
                        mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // With no form named in the table, or none registered under that name, the view keeps the edit
    // class it already has.
    if (*s->EditForm)
        if (auto cls = FindEditFormClass(s->EditForm))
            view->SetEditClass(cls);
    // Three lookups need more. DCont gets the account validator, so ValidareCont exists only after
    // that lookup has connected. The discount criteria lose all edit modes. DCPostRetail is opened
    // at once if it is still closed; the other datasets are not opened here.
    const String name = String(s->Dc).toUpper();
    if (name == "DCONT")
        ValidareCont = std::make_unique<TValidareCont>(ds);
    else if (name == "DCCRITERIIDISC")
        view->SetEditMode({});
    else if (name == "DCPOSTRETAIL" && !ds->Active())
        ds->Open();
}
