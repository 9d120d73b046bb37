/*
 * Implements a database grid and its columns: painting, search by typing in the sorted column,
 * multi-selection by key value, and the reading and writing of edited text. DrawCell moves the
 * data link's active record to the row it paints, takes the text from CellText and moves the
 * record back. A typed character goes from KeyPress through CharMessage, which sorts and opens the
 * search, to AddSearchChar, which moves the dataset; the title painting and KeyDown share that
 * search state. Edited text waits in FEditText_ until UpdateData has DoBeforeUpdateData evaluate,
 * encode and validate it, and then lets the base class write it. InitForLoaded has to run once the
 * columns exist, because it records their colours, widths and field names, and QlvDBGridsInstall
 * fills the hooks the grid calls.
 */
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/grids/QlvGridLookup.h"
#include "framework/grids/FindText.h"
#include "framework/grids/QlvGridInplaceEdit.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/data/QlvDBCtrl32Global.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/TexteCtrl32.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/translation/QlvTranslate.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

#include <exception>


namespace
{
// Black or white, whichever reads on the colour
TColor GetContrastColor(TColor c)
{
    const int v = int(c);
    // A negative value is a symbolic system colour in the VCL and carries no channels to weigh, so
    // black is taken outright.
    if (v < 0)
        return clBlack;
    // Red sits in the low byte and blue in the third, the VCL's colour order.
    const int r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF;
    // The weights add up to 1000, so the result is a brightness from 0 to 255. Pure red gives 255
    // * 299 / 1000 = 76 and gets white text; pure green gives 149 and gets black.
    return (r * 299 + g * 587 + b * 114) / 1000 >= 128 ? clBlack : clWhite;
}

// Decides which fields get the month and year completion before writing and the date message when
// writing fails.
bool IsDateType(TFieldType t)
{
    return t == ftDate || t == ftDateTime || t == ftTimeStamp;
}

bool EditState(TDataSet *ds)
{
    // A dataset setting up a search key counts as editing too, and a null dataset counts as not
    // editing, so callers can pass a data source's dataset unchecked.
    return ds && (ds->State() == dsEdit || ds->State() == dsInsert || ds->State() == dsSetKey);
}

String MlText(const char *fallback, String (*get)())
{
    // The getter runs only when MLCtrl32 exists, which is why the lambdas passed in can use it
    // without a test. They must capture nothing, since the parameter is a plain function pointer.
    return MLCtrl32 ? get() : String(fallback);
}

// The number of decimals of a display format: what follows its first "."
int Decimals(const String &Format)
{
    // Pos counts from 1 and gives 0 when there is no point. For "#,##0.00" the point is at 6 and
    // the length is 8, so the result is 2. Whatever follows the point is counted, not just digits.
    const int p = Pos(".", Format);
    return p == 0 ? 0 : Length(Format) - p;
}

// Indicator glyphs: current row, in edit, inserting, picked, picked current row
std::unique_ptr<TBitmap> IndicatorBitmap(int Kind)
{
    // White is the background on purpose: the grid's constructor adds these bitmaps to its image
    // list with white as the mask colour.
    auto b = std::make_unique<TBitmap>(10, 12);
    TCanvas *c = b->Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect(0, 0, 10, 12));
    c->Brush()->SetColor(clBlack);
    c->Pen()->SetColor(clBlack);
    // The numbers have to agree with the glyph index worked out in DrawCell, because the
    // constructor adds the bitmaps to the image list in this order.
    switch (Kind)
    {
    case 0:
        c->Polygon({TPoint(3, 2), TPoint(7, 6), TPoint(3, 10)});
        break;
    case 1:
        c->FillRect(TRect(4, 2, 6, 11));
        c->FillRect(TRect(2, 2, 8, 3));
        c->FillRect(TRect(2, 10, 8, 11));
        break;
    case 2:
        c->FillRect(TRect(4, 2, 6, 10));
        c->FillRect(TRect(1, 5, 9, 7));
        c->FillRect(TRect(2, 3, 8, 9));
        break;
    case 3:
        c->FillRect(TRect(3, 4, 7, 8));
        break;
    default:
        c->FillRect(TRect(1, 4, 4, 8));
        c->Polygon({TPoint(5, 2), TPoint(9, 6), TPoint(5, 10)});
        break;
    }
    return b;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Column

TQlvDBColumn::TQlvDBColumn(TDBGridColumns *Collection) : TColumn(Collection)
{
    Font()->SetHeight(-11);
    SetAlignment(taLeftJustify);
    FTranslateValue = DefaultTranslateValue();
    FHidden = DefaultHidden();
    FButtonStyle = DefaultButtonStyle();
    // Passing null creates the empty bitmap and sets the was-null flag, so later code finds a
    // bitmap object behind both icons.
    SetTreeIconLeaf(nullptr);
    SetTreeIconNode(nullptr);
}

TQlvDBColumn::~TQlvDBColumn() = default;

TColumnTitle *TQlvDBColumn::CreateTitle()
{
    FOddColor = TColor(-1);
    // The title is of the grid's own class, which is what allows the drawing code and
    // InitAutoComplete to static_cast Title() to it.
    return new TQlvDBColumnTitle(this);
}

TQlvDBCustomGrid *TQlvDBColumn::QlvGrid() const
{
    // Gives null for a column outside a grid or in a grid of another class, so callers have to
    // test the result.
    return dynamic_cast<TQlvDBCustomGrid *>(Grid());
}

void TQlvDBColumn::Assign(const TPersistent *Source)
{
    TColumn::Assign(Source);
    // A source of another column class contributes what the base class copies and nothing more.
    auto *s = dynamic_cast<const TQlvDBColumn *>(Source);
    if (!s)
        return;
    // A column outside a grid has no collection to hold back.
    TDBGridColumns *owner = Collection();
    if (owner)
        owner->BeginUpdate();
    // The collection stays locked until EndUpdate, so both the normal and the failing path have to
    // reach it; otherwise the grid would stop following its columns.
    try
    {
        // The fields are written directly rather than through their setters, so Changed does not
        // run once per property.
        FSortable = s->FSortable;
        FButtonStyle = s->FButtonStyle;
        FTranslateValue = s->FTranslateValue;
        FHidden = s->FHidden;
        DataType = s->DataType;
        CheckMarkColor = s->CheckMarkColor;
        EmptyValue = s->EmptyValue;
        ValueTexts = s->ValueTexts;
        FIsSelector = s->FIsSelector;
        FCanSelect = s->FCanSelect;
        IsFiltered = s->IsFiltered;
        FIsAutoComplete = s->FIsAutoComplete;
        FIsSecondary = s->FIsSecondary;
        FIsTertiary = s->FIsTertiary;
        FDynamicWidth = s->FDynamicWidth;
        InvisibleWidth = s->InvisibleWidth;
        // Texts cached so far were looked up with the settings being replaced here.
        ClearLookupCache();
        LookupStyle = s->LookupStyle;
        Separator = s->Separator;
        FLockable = s->FLockable;
        FLockableCheck = s->FLockableCheck;
        FTreeColumn = s->FTreeColumn;
        // A source icon that was set to null is passed on as null, not as its empty bitmap, so the
        // was-null flag survives the copy.
        SetTreeIconNode(s->FWasNullNode ? nullptr : s->FTreeIconNode.get());
        SetTreeIconLeaf(s->FWasNullLeaf ? nullptr : s->FTreeIconLeaf.get());
        // Copied after the icons, because assigning a null icon resets its point to (0, 0).
        FTreeIconLeafTransp = s->FTreeIconLeafTransp;
        FTreeIconNodeTransp = s->FTreeIconNodeTransp;
    }
    catch (...)
    {
        if (owner)
            owner->EndUpdate();
        throw;
    }
    if (owner)
        owner->EndUpdate();
}

// Generates a setter that ignores an unchanged value, so that setting a property again does not
// trigger Changed and with it a new layout. Type is used as written, which lets the String
// properties take a const reference.
#define QLV_SETTER(Name, Field, Type)                                                                                  \
    void TQlvDBColumn::Name(Type v)                                                                                    \
    {                                                                                                                  \
        if (Field == v)                                                                                                \
            return;                                                                                                    \
        Field = v;                                                                                                     \
        Changed();                                                                                                     \
    }
QLV_SETTER(SetTranslateValue, FTranslateValue, bool)
QLV_SETTER(SetHidden, FHidden, bool)
QLV_SETTER(SetUseZebraColor, FUseZebraColor, bool)
QLV_SETTER(SetObservatii, FObservatii, const String &)
QLV_SETTER(SetDisplayFormat, FDisplayFormat, const String &)
QLV_SETTER(SetIsSelector, FIsSelector, bool)
QLV_SETTER(SetIsAutonumbering, FIsAutonumbering, bool)
QLV_SETTER(SetDynamicWidth, FDynamicWidth, bool)
QLV_SETTER(SetIsSecondary, FIsSecondary, bool)
QLV_SETTER(SetIsTertiary, FIsTertiary, bool)
#undef QLV_SETTER

bool TQlvDBColumn::GetHidden() const
{
    // The event, when assigned, replaces the stored flag altogether: it starts from false, not
    // from FHidden, so a handler that leaves the argument alone shows the column.
    if (TQlvDBCustomGrid *g = QlvGrid(); g && g->OnCheckColumnIsHidden)
    {
        bool h = false;
        g->OnCheckColumnIsHidden(const_cast<TQlvDBColumn *>(this), h);
        return h;
    }
    return FHidden;
}

void TQlvDBColumn::SetTitlu(const String &v)
{
    if (FTitlu == v)
        return;
    FTitlu = v;
    // An empty title brings back the caption kept in FOldTitlu instead of blanking the heading.
    Title()->SetCaption(v.isEmpty() ? FOldTitlu : v);
    Changed();
}

void TQlvDBColumn::SetTitluLeft(int v)
{
    // While the field holds -100 the setter does nothing; EndLayoutRead turns -100 into -1 and so
    // opens it. After that 0 centres the title, 1 aligns it left, and another value is stored
    // without touching the alignment.
    if (FTitluLeft == -100 || FTitluLeft == v)
        return;
    FTitluLeft = v;
    if (v == 0)
        Title()->SetAlignment(taCenter);
    else if (v == 1)
        Title()->SetAlignment(taLeftJustify);
    Changed();
}

void TQlvDBColumn::SetTitluBold(int v)
{
    // The same gate as for the alignment: -100 blocks the setter until EndLayoutRead has run. Then
    // 0 removes bold, 1 adds it, and the other font styles are kept.
    if (FTitluBold == -100 || FTitluBold == v)
        return;
    FTitluBold = v;
    TFontStyles st = Title()->Font()->Style();
    if (v == 0)
        Title()->Font()->SetStyle(st.Exclude(fsBold));
    else if (v == 1)
        Title()->Font()->SetStyle(st.Include(fsBold));
    Changed();
}

void TQlvDBColumn::SetColBold(int v)
{
    if (FColBold == -100 || FColBold == v)
        return;
    // -1 asks for the earlier setting. With FOldColBold at 0 and the column now bold, passing -1
    // stores 0 and takes the bold away, so the field ends up holding the value in force and not
    // the request.
    FColBold = v == -1 ? FOldColBold : v;
    TFontStyles st = Font()->Style();
    if (FColBold == 0)
        Font()->SetStyle(st.Exclude(fsBold));
    else if (FColBold == 1)
        Font()->SetStyle(st.Include(fsBold));
    Changed();
}

void TQlvDBColumn::EndLayoutRead()
{
    // Replaces the blocking -100 by the neutral -1 in the fields themselves; the setters could not
    // do it, as they return at once on -100.
    if (FColBold == -100)
        FColBold = -1;
    if (FTitluBold == -100)
        FTitluBold = -1;
    if (FTitluLeft == -100)
        FTitluLeft = -1;
}

void TQlvDBColumn::SetQlvButtonStyle(TQlvDBColumnButtonStyle v)
{
    if (FButtonStyle == v)
        return;
    // the test scripts cannot drive the lookup button of an editable cell
    FButtonStyle = Qlv_Testare && v == cbsLookupEdit ? cbsNone : v;
    Changed();
}

void TQlvDBColumn::SetIsAutoComplete(bool v)
{
    if (FIsAutoComplete == v)
        return;
    FIsAutoComplete = v;
    // Turning the option on also sets up the title button and replaces OnTitleButtonClick, so a
    // handler of the caller's has to be assigned afterwards.
    if (v)
        InitAutoComplete();
    Changed();
}

void TQlvDBColumn::SetCanSelect(bool v)
{
    // The column that holds the cursor cannot be made unselectable, since the cursor would then
    // stand where SelectCell refuses it. The request is dropped without notice; move the cursor
    // first.
    if (!v)
        if (TCustomDBGrid *g = Grid(); g && g->SelectedIndex() == Index())
            return;
    FCanSelect = v;
}

void TQlvDBColumn::SetTreeIconLeaf(TBitmap *Bitmap)
{
    if (!FTreeIconLeaf)
        FTreeIconLeaf = std::make_unique<TBitmap>();
    // Remembers the difference between no icon and an empty one. The bitmap object itself stays in
    // place; with null it shrinks to 0 by 0, which DrawTreeCell reads as a request for the image
    // source's glyph.
    FWasNullLeaf = !Bitmap;
    if (Bitmap)
        FTreeIconLeaf->Assign(*Bitmap);
    else
    {
        FTreeIconLeaf->SetSize(0, 0);
        FTreeIconLeafTransp = TPoint(0, 0);
    }
    InvalidateGrid();
}

void TQlvDBColumn::SetTreeIconNode(TBitmap *Bitmap)
{
    if (!FTreeIconNode)
        FTreeIconNode = std::make_unique<TBitmap>();
    // Follows the same rule as the leaf icon: null empties the bitmap, sets the flag and resets
    // the transparent point.
    FWasNullNode = !Bitmap;
    if (Bitmap)
        FTreeIconNode->Assign(*Bitmap);
    else
    {
        FTreeIconNode->SetSize(0, 0);
        FTreeIconNodeTransp = TPoint(0, 0);
    }
    InvalidateGrid();
}

void TQlvDBColumn::SetTreeIconLeafTransp(TPoint p)
{
    FTreeIconLeafTransp = p;
    InvalidateGrid();
}

void TQlvDBColumn::SetTreeIconNodeTransp(TPoint p)
{
    FTreeIconNodeTransp = p;
    InvalidateGrid();
}

void TQlvDBColumn::SetTreeColumn(bool v)
{
    FTreeColumn = v;
    InvalidateGrid();
}

void TQlvDBColumn::InvalidateGrid()
{
    TCustomDBGrid *g = Grid();
    // Nothing is repainted while the grid is being loaded or is not visible.
    if (g && !g->ComponentState().Contains(csLoading) && g->Visible())
        g->Invalidate();
}

// Way is 0 for no mark, 2 for descending and another value for ascending. SetSortedColumn uses 1
// for the marked ascending order and passes 3 briefly on the way back to 0.
void TQlvDBColumn::SetSortedWay(uint8_t Way)
{
    if (FSortedWay == Way)
        return;
    TQlvDBCustomGrid *g = QlvGrid();
    // Dropping the search column clears the typed text, which belonged to the order now being
    // left.
    if (g)
        g->SetSearchColumn(-1);
    FSortedWay = Way;
    // Way 0 just removes the mark: the dataset stays on the index it has. Whoever wants another
    // order has to pass a non-zero way first.
    if (Way == 0 || !g || !g->DataSource() || !g->DataSource()->DataSet())
        return;
    TDataSet *ds = g->DataSource()->DataSet();
    const bool desc = Way == 2;
    // Without the field or an index on it in the wanted direction the dataset keeps its current
    // order; the new way is already stored by then.
    if (!ds->FindField(FieldName()) || !_HasIndex(ds, FieldName(), true, desc))
        return;
    SwitchToFieldIndex(ds, FieldName(), desc);
    // SetSortedColumn stores the new column before it calls this method, so the search is aimed at
    // the column just sorted.
    if (g->SortedColumn())
        g->SetSearchColumn(g->SortedColumn()->Index());
}

bool TQlvDBColumn::DoLockCheck(int ACol, int ARow)
{
    // A column that is not lockable is reported as unlocked without asking. For a lockable one the
    // answer starts as locked, and LockCheck may release the single cell when FLockableCheck is
    // on.
    bool lock = FLockable;
    if (FLockable && FLockableCheck && LockCheck)
        LockCheck(this, ACol, ARow, lock);
    return lock;
}

void TQlvDBColumn::InitAutoComplete()
{
    Title()->SetAlignment(taCenter);
    // The cast holds because CreateTitle makes titles of this class.
    auto *t = static_cast<TQlvDBColumnTitle *>(Title());
    TQlvDBColumnTitleCtrlProps &p = t->ButtonProps();
    p.SetLeft(0);
    p.SetTop(0);
    p.SetWidth(20);
    p.SetHeight(10);
    p.SetShowHint(true);
    p.SetActive(true);
    // The handler is stored in the column it captures, so it does not outlive its target.
    OnTitleButtonClick = [this](TObject *Sender) { AutoCompleteColls(Sender); };
}

// Writes the current record's value of this column into the picked records or, with nothing
// picked, into the whole dataset, after the user has agreed.
void TQlvDBColumn::AutoCompleteColls(TObject *)
{
    auto *g = dynamic_cast<TQlvDBGrid *>(Grid());
    TField *f = Field();
    if (!g || !f)
        return;
    // A state source with a dataset has to be in an edit state for this to go on; a grid without
    // one skips the check.
    TDataSource *st = g->StateDataSource();
    if (st && st->DataSet() && !EditState(st->DataSet()))
        return;
    bool can = true;
    if (g->CanStartAutocomplete)
        g->CanStartAutocomplete(this, can);
    if (!can)
        return;
    TDataSet *ds = g->DataSource()->DataSet();
    // A pending change is posted first, so that the value read next is the one the record really
    // holds.
    if (EditState(ds))
        ds->Post();
    // Taken as a copy before the dataset moves, because the field will then return the values of
    // the rows being overwritten.
    const String s = f->AsString();
    String shown;
    TQlvDBColumn *c = g->GetColumnByFieldName(f->FieldName());
    // The looked-up or decoded text serves the question to the user; what gets written is the raw
    // value in s.
    if (c && c->HasLookup())
        shown = c->GetLookupText(f->AsLargeInt());
    else
    {
        shown = s;
        if (TranslateValue())
            DecodeField(f, shown, PickList());
    }
    const String msg = String("<UNICAutocompleteUNIC>") +
                       MlText("Completez automat inregistrarile cu:#%s#Continui?",
                              [] { return MLCtrl32->mlCompletezAutomatInregistrarileCuscontinui->Text(); })
                           .replace("%s", shown);
    if (MultiLangMsgDlg(msg, String(), mtWarning, taCenter, {mbYes, mbNo}, mbYes, 0) != qmrYes)
        return;
    // Works on whichever record is current. OnCheckAutoCompleteCol can refuse a single row, and
    // refusing it does not end the walk.
    auto completeRow = [&]
    {
        bool modify = true;
        if (g->OnCheckAutoCompleteCol)
            g->OnCheckAutoCompleteCol(this, modify);
        if (!modify)
            return;
        ds->Edit();
        f->SetAsString(s);
        // Writing the field may run handlers that leave the edit state, so the state is tested
        // again before posting.
        if (EditState(ds))
            ds->Post();
        if (g->AfterLineCompleted)
            g->AfterLineCompleted(this);
    };
    // Picked rows are found again through their key values, and a key that can no longer be
    // located is passed over. The method returns afterwards, so picked rows are never followed by
    // a pass over the full dataset.
    if (g->MultiSelectField() >= 0 && !g->MultiSelectColl.empty())
    {
        TField *key = ds->Fields().Count() > g->MultiSelectField() ? ds->Fields()[g->MultiSelectField()] : nullptr;
        for (int64_t k : g->MultiSelectColl)
            if (key && ds->Locate(key->FieldName(), Variant(k)))
                completeRow();
        return;
    }
    ds->Last();
    while (true)
    {
        completeRow();
        // In the VCL Bof becomes true when a Prior fails on the first record, which would let that
        // record be completed twice. The test on RecNo ends the walk as soon as the first record
        // is done.
        if (ds->Bof() || ds->RecNo() <= 1)
            break;
        ds->Prior();
    }
}

void TMyDBGridColumns::Update(TColumn *Item)
{
    TCustomDBGrid *g = Grid();
    // Columns arrive one by one while the grid is loading, so updates are held back until it has
    // its full set.
    if (!g || g->ComponentState().Contains(csLoading))
        return;
    TDBGridColumns::Update(Item);
}

// ---------------------------------------------------------------------------------------------------------------
// Data link

void TQlvDBGridDataLink::ActiveChanged()
{
    TGridDataLink::ActiveChanged();
    // Runs after the base class, so the grid has already taken in the dataset's new state when the
    // read-only rule for empty datasets is applied.
    if (auto *g = dynamic_cast<TQlvDBCustomGrid *>(Grid()))
        g->SetGridToROOnEmptyDS();
}

void TQlvDBGridDataLink::LayoutChanged()
{
    TGridDataLink::LayoutChanged();
    if (auto *g = dynamic_cast<TQlvDBCustomGrid *>(Grid()))
        g->SetGridToROOnEmptyDS();
}

void TQlvDBGridDataLink::DataSetChanged()
{
    TGridDataLink::DataSetChanged();
    if (auto *g = dynamic_cast<TQlvDBCustomGrid *>(Grid()))
    {
        g->SetGridToROOnEmptyDS();
        // The width is checked here as well, since CalcGridWidth includes the difference between
        // the outer and the client width, and that can change when rows come or go and a scroll
        // bar appears or disappears.
        g->UpdateGridWidth();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Grid: life cycle

TQlvDBCustomGrid::THooks &TQlvDBCustomGrid::Hooks()
{
    // Made at first use and shared by all the grids; QlvDBGridsInstall fills some of the entries,
    // and callers test an entry before calling it.
    static THooks h;
    return h;
}

// Returns the arrow for 0 ascending, 1 descending or 2 sortable but unsorted, and null for another
// number. The bitmaps are drawn at first request and stay with this function, so a caller must not
// free them.
TBitmap *TQlvDBCustomGrid::SortArrow(int Which)
{
    static std::unique_ptr<TBitmap> arrows[3];
    if (Which < 0 || Which > 2)
        return nullptr;
    if (!arrows[Which])
    {
        auto b = std::make_unique<TBitmap>(9, 8);
        TCanvas *c = b->Canvas();
        c->Brush()->SetColor(clWhite);
        c->FillRect(TRect(0, 0, 9, 8));
        c->Brush()->SetColor(TColor(0x00404040));
        c->Pen()->SetColor(TColor(0x00404040));
        if (Which == 0) // ascending: pointing down
            c->Polygon({TPoint(0, 1), TPoint(8, 1), TPoint(4, 6)});
        else if (Which == 1)
            c->Polygon({TPoint(0, 6), TPoint(8, 6), TPoint(4, 1)});
        else
        {
            c->Polygon({TPoint(1, 3), TPoint(7, 3), TPoint(4, 0)});
            c->Polygon({TPoint(1, 4), TPoint(7, 4), TPoint(4, 7)});
        }
        // White is the background the arrows were drawn on, so the title's own colour shows
        // through around them.
        b->SetTransparent(true);
        b->SetTransparentColor(clWhite);
        arrows[Which] = std::move(b);
    }
    return arrows[Which].get();
}

TQlvDBCustomGrid::TQlvDBCustomGrid(TComponent *AOwner) : TCustomDBGrid(AOwner)
{
    // While the base constructor runs, a virtual call cannot reach this class's CreateDataLink.
    // Here it can, so the link made now can be the one that watches for empty datasets.
    RecreateDataLink();
    // Safe to repeat for each grid, as the function does its work on the first call and returns at
    // once later.
    QlvDBGridsInstall();
    SetDoubleBuffered(true);
    Font()->SetHeight(-11);
    FStateDataLink = std::make_unique<TQlvDBGridStateDataLink>(this);
    UsesBitmap();
    SetDefaultDrawing(true);
    // At design time there is no image list, which is why DrawCell tests FIndicators before
    // drawing a glyph.
    if (!ComponentState().Contains(csDesigning))
    {
        FIndicators = std::make_unique<TImageList>(nullptr);
        for (int i = 0; i < 5; ++i)
        {
            auto b = IndicatorBitmap(i);
            // The list takes its size from the first glyph, before an image is added; the five
            // glyphs are 10 by 12 alike.
            if (i == 0)
            {
                FIndicators->SetWidth(b->Width());
                FIndicators->SetHeight(b->Height());
            }
            FIndicators->AddMasked(b.get(), TColor(0x00FFFFFF));
        }
    }
    OldGridColor = Color();
    SetDrawingStyle(gdsGradient);
    BMPSiglaFirma = std::make_unique<TBitmap>();
    // In the VCL this option cancels an untouched new record when the focus leaves the grid.
    // InitForLoaded excludes it a second time, because loading can bring the option back.
    SetOptions(Options().Exclude(dgCancelOnExit));
    ColLineWidth = Options().Contains(dgColLines) ? GridLineWidth() : 0;
    // Sums the fixed part of the width. With column lines one pixel wide, the indicator and a
    // single border it comes to 17 + 4 + 11 + 2 = 34. InitForLoaded repeats the sum, since the
    // options may have changed by then.
    FFixDim = 17 + 4 * ColLineWidth;
    FFix0 = 0;
    if (Options().Contains(dgIndicator))
    {
        FFixDim += 11;
        FFix0 = 11;
    }
    if (BorderStyle() == bsSingle)
        FFixDim += 2;
}

TQlvDBCustomGrid::~TQlvDBCustomGrid()
{
    BMPSiglaFirma.reset();
    MultiSelectColl.clear();
    FTmpTreeIcon.reset();
    // The dataset can outlive the grid, so its filter event is cleared here and cannot call into a
    // destroyed grid.
    if (DataSource() && DataSource()->DataSet())
        DataSource()->DataSet()->OnFilterRecord = nullptr;
    FStateDataLink.reset();
    // Called while the object is still a complete TQlvDBCustomGrid, because the callback receives
    // the grid as its argument.
    if (ColumnEditorCallBack)
        ColumnEditorCallBack(this, cemFree);
    FIndicators.reset();
    // Pairs with UsesBitmap in the constructor.
    ReleaseBitmap();
}

TGridDataLink *TQlvDBCustomGrid::CreateDataLink()
{
    return new TQlvDBGridDataLink(this);
}

TDBGridColumns *TQlvDBCustomGrid::CreateColumns()
{
    // The factory makes the collection's columns TQlvDBColumn objects, and the static casts in
    // TitleClick and DrawTitleCell depend on that.
    return new TMyDBGridColumns(this, [](TDBGridColumns *c) -> TColumn * { return new TQlvDBColumn(c); });
}

void TQlvDBCustomGrid::Loaded()
{
    TCustomDBGrid::Loaded();
    // Has to follow the base call, as it reads the loaded fonts, colours and columns.
    InitForLoaded();
}

void TQlvDBCustomGrid::InitForLoaded()
{
    // The separator and the counters start afresh, so that a second call does not add to the
    // earlier counts.
    FSeparatorColumn = -1;
    SecondaryCount = TertiaryCount = PrincipalCount = 0;
    SeparatorMode = smsNone;
    // A font in the background's colour makes the text invisible. The flag makes DrawCell keep the
    // text in the brush's colour instead of choosing a contrasting one, and the grid's fonts are
    // then not scaled either.
    ForceSameColor = Font()->Color() == Color();
    if (!ForceSameColor)
    {
        PPI_FontSize(this, Font());
        PPI_FontSize(this, TitleFont());
    }
    SetOptions(Options().Exclude(dgCancelOnExit));
    ColLineWidth = Options().Contains(dgColLines) ? GridLineWidth() : 0;
    FFixDim = 17 + 4 * ColLineWidth + (Options().Contains(dgIndicator) ? 11 : 0) + (BorderStyle() == bsSingle ? 2 : 0);
    OldGridColor = Color();
    OldFixedColor = FixedColor();
    const bool designing = ComponentState().Contains(csDesigning);
    for (int i = 0; i < Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = Column(i);
        try
        {
            // A black column background is taken as not set, and the grid's colour is remembered
            // in its place.
            c->OldColColor = c->Color() == clBlack ? OldGridColor : c->Color();
            c->OldTitleColor = c->Title()->Color();
            PPI_FontSize(this, c->Font());
            PPI_FontSize(this, c->Title()->Font());
        }
        catch (const std::exception &)
        {
            // Fonts that cannot be scaled are logged and the loop goes on, so one bad column does
            // not stop the others from being set up.
            qlvdata::TraceIgnoredError("PPI_FontSize");
        }
        c->FOriginalFieldName = c->FieldName();
        if (!designing)
        {
            // Read before the column is hidden further down, because a hidden column no longer
            // reports its width; a width of 0 or less does not replace the remembered one.
            if (c->Width() > 0)
                c->InvisibleWidth = c->Width();
            // A column marked both secondary and tertiary counts as secondary. At design time this
            // block is skipped, so the columns stay visible there.
            if (c->IsSecondary())
            {
                ++SecondaryCount;
                c->SetVisible(false);
            }
            else if (c->IsTertiary())
            {
                ++TertiaryCount;
                c->SetVisible(false);
            }
            else
                ++PrincipalCount;
        }
        if (c->IsAutoComplete())
            c->InitAutoComplete();
        if (c->IsSelector())
        {
            SeparatorMode = smsPrincipale;
            // The field is written directly, not through SetSeparatorColumn, so the column's
            // dynamic width is left as it is. With several selectors the last one remains the
            // separator.
            FSeparatorColumn = i;
            if (Hooks().SelectorSetup)
                Hooks().SelectorSetup(this, c);
        }
    }
}

TQlvDBColumn *TQlvDBCustomGrid::GetColumnByFieldName(const String &FieldName)
{
    // Ignores case and returns the first match, so with two columns on one field the leftmost
    // wins; null means none was found.
    for (int i = 0; i < Columns()->Count(); ++i)
        if (Column(i)->FieldName().compare(FieldName, Qt::CaseInsensitive) == 0)
            return Column(i);
    return nullptr;
}

TDataSource *TQlvDBCustomGrid::StateDataSource() const
{
    return FStateDataLink->DataSource();
}
void TQlvDBCustomGrid::SetStateDataSource(TDataSource *v)
{
    FStateDataLink->SetDataSource(v);
}

void TQlvDBCustomGrid::SetOnPaintInplaceEdit(TQlvDBPaintInplaceEvent v)
{
    FOnPaintInplaceEdit = std::move(v);
}

int TQlvDBCustomGrid::CurCol() const
{
    return Col();
}

void TQlvDBCustomGrid::SetCurCol(int v)
{
    try
    {
        SetCol(v);
    }
    catch (const std::exception &)
    {
        // a column that cannot take the cursor leaves it where it was
    }
}

TBitmap *TQlvDBCustomGrid::GetTmpTreeIcon()
{
    // One scratch bitmap serves the tree cells in turn; DrawTreeCell resizes it to the icon at
    // hand, so its content holds for a single cell.
    if (!FTmpTreeIcon)
        FTmpTreeIcon = std::make_unique<TBitmap>(12, 12);
    return FTmpTreeIcon.get();
}

void TQlvDBCustomGrid::SetSeparatorColumn(int Index)
{
    if (FSeparatorColumn == Index)
        return;
    // An index outside the columns, such as -1, is stored and means there is no separator; nothing
    // is set up for it.
    FSeparatorColumn = Index;
    if (Index >= 0 && Index < Columns()->Count())
    {
        // The separator keeps a fixed width, so it is taken out of dynamic sizing before the
        // selector hook runs.
        Column(Index)->SetDynamicWidth(false);
        if (Hooks().SelectorSetup)
            Hooks().SelectorSetup(this, Column(Index));
    }
}

void TQlvDBCustomGrid::SetSiglaName(const String &Name)
{
    // The name is stored even if no picture follows. With an empty name, a missing file or an
    // unusable picture the logo bitmap keeps its former content.
    FSiglaName = Name;
    if (Name.isEmpty())
        return;
    try
    {
        const String file = IncludeTrailingPathDelimiter(ExtractFilePath(Application->ExeName())) + Name + ".png";
        if (!FileExists(file))
            return;
        TPicture pic;
        pic.LoadFromFile(file);
        if (!pic.Graphic() || pic.Width() <= 0)
            return;
        // Paint fills the area under the rows with this same colour, the parent's on a form or
        // panel and the grid's elsewhere, so the edges of the logo do not show.
        TColor bk = Color();
        if (dynamic_cast<TCustomForm *>(Parent()) || dynamic_cast<TPanel *>(Parent()))
            bk = Parent()->Color();
        // The 20 extra rows stay in the background colour. Paint sets the bitmap against the
        // bottom edge, so they become a margin under the logo.
        BMPSiglaFirma->SetSize(pic.Width(), pic.Height() + 20);
        BMPSiglaFirma->Canvas()->Brush()->SetColor(bk);
        BMPSiglaFirma->Canvas()->FillRect(TRect(0, 0, BMPSiglaFirma->Width(), BMPSiglaFirma->Height()));
        BMPSiglaFirma->Canvas()->Draw(0, 0, pic.Graphic());
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("BMPSiglaFirma");
    }
}

void TQlvDBCustomGrid::LinkActive(bool Value)
{
    TCustomDBGrid::LinkActive(Value);
    // With the data gone a typed search has nothing to look through, and its text would stay in
    // the title.
    if (!Value)
        StopSearch();
}

// ---------------------------------------------------------------------------------------------------------------
// Drawing

bool TQlvDBCustomGrid::RowIsMultiSelected()
{
    if (!DataLink()->Active() || MultiSelectField() < 0)
        return false;
    // Looks at the data link's active record, so while painting the caller has to move the link to
    // the row in question first.
    return FindRowSelected();
}

bool TQlvDBCustomGrid::FindRowSelected()
{
    // FSelDataSet is set while KeyDown has the grid detached from its source; at that time the
    // link has no dataset to offer.
    TDataSet *ds = FSelDataSet ? FSelDataSet : DataLink()->DataSet();
    if (!ds || FMultiSelectField < 0 || FMultiSelectField >= ds->Fields().Count())
        return false;
    const int64_t k = ds->Fields()[FMultiSelectField]->AsLargeInt();
    return std::find(MultiSelectColl.begin(), MultiSelectColl.end(), k) != MultiSelectColl.end();
}

void TQlvDBCustomGrid::InvertRowSelected()
{
    TDataSet *ds = FSelDataSet ? FSelDataSet : DataLink()->DataSet();
    if (!ds || FMultiSelectField < 0 || FMultiSelectField >= ds->Fields().Count())
        return;
    const int64_t k = ds->Fields()[FMultiSelectField]->AsLargeInt();
    // Toggles the current record's key: a first call adds it and a second removes it, so a key
    // stands in the list at most once through this method. The selection is kept by key and not by
    // row position, and therefore survives sorting and scrolling.
    auto it = std::find(MultiSelectColl.begin(), MultiSelectColl.end(), k);
    if (it == MultiSelectColl.end())
        MultiSelectColl.push_back(k);
    else
        MultiSelectColl.erase(it);
}

TRect TQlvDBCustomGrid::CalcTitleRectExt(TColumn *Column, int ARow, TColumn *&MasterCol)
{
    // In the VCL depth 0 is the outermost column of a nested title. A null result goes back to
    // DrawTitleCell, which then just fills the cell.
    MasterCol = ColumnAtDepth(Column, 0);
    if (!MasterCol)
        return TRect();
    // The row is capped at the master column's depth, so the lower title rows of a shallow column
    // all refer to its one title cell.
    TRect r = CellRect(DataToRawColumn(MasterCol->Index()), std::min(ARow, MasterCol->Depth()));
    return r;
}

void TQlvDBCustomGrid::DrawTitleCell(TQlvDBColumn *Column, int ARow, const TRect &ARect, int FrameOffset,
                                     TGridDrawState &State)
{
    TCanvas *c = Canvas();
    TColumn *masterC = nullptr;
    TRect tr = CalcTitleRectExt(Column, ARow, masterC);
    TitleHeight = tr.Height();
    auto *master = static_cast<TQlvDBColumn *>(masterC);
    if (!master)
    {
        c->FillRect(ARect);
        return;
    }
    c->Font()->Assign(*master->Title()->Font());
    // A sorted title takes the colour named clEdit in place of its own.
    const bool sorted = master->Sortable() && master->SortedWay() != 0;
    const TColor titleColor = sorted ? ColorByName("clEdit") : master->Title()->Color();
    c->Brush()->SetColor(titleColor);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(tr);
    c->Brush()->SetStyle(bsClear);
    TBitmap *arrow = nullptr;
    // An unsorted title offers the double arrow. A column that has a way but is not the grid's
    // sorted column gets none, so a leftover way does not look like the current order.
    if (master->SortedWay() == 0)
        arrow = SortArrow(2);
    else if (master == FSortedColumn)
        arrow = SortArrow(master->SortedWay() == 1 ? 0 : 1);
    TRect text = tr;
    text.Top += 2;
    // Room for the arrow: its 9 pixels plus 4 of spacing move the text 13 pixels to the right. The
    // arrow itself is drawn later, if the column is sortable.
    if (master->Sortable() && arrow)
        text.Left += arrow->Width() + 4;
    // While searching, the title shows the typed text in place of the caption: on blue when the
    // current record's full value equals it regardless of case, on red otherwise, so a partial
    // match is red too.
    if (FSearchMode && master->Index() == FSearchColumn)
    {
        c->Font()->SetColor(clWhite);
        const String value = SearchColumnValue();
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(!value.isEmpty() && !FSearchText.isEmpty() &&
                                     value.compare(FSearchText, Qt::CaseInsensitive) == 0
                                 ? TColor(0x00FF0000)
                                 : TColor(0x000000FF));
        WriteText(c, text, FrameOffset, FrameOffset, FSearchText, taLeftJustify, false);
        c->Brush()->SetStyle(bsClear);
    }
    else
    {
        text.Left += FrameOffset;
        text.Top += FrameOffset;
        text.Right -= FrameOffset;
        text.Bottom -= FrameOffset;
        c->Brush()->SetStyle(bsClear);
        const TAlignment a = master->Title()->Alignment();
        const unsigned fmt = 0x20 | (a == taRightJustify ? 2u : a == taCenter ? 1u : 0u);
        PaintLabelText(c, static_cast<TQlvDBColumnTitle *>(master->Title())->GetPatchCaption(), text, fmt,
                       TColor(0x000000FF), false);
    }
    auto *title = static_cast<TQlvDBColumnTitle *>(master->Title());
    if (title->ButtonProps().Active() && !ComponentState().Contains(csLoading))
    {
        c->Brush()->SetColor(master->Title()->Color());
        c->Brush()->SetStyle(bsSolid);
        if (TQlvDBColumnTitleCtrl *h = title->Ctrl())
            h->Draw(TRect(tr.Left, tr.Top + 1, tr.Right - 1, tr.Bottom - 1));
    }
    // Drawn after the caption and the title control, so that neither covers it.
    if (master->Sortable() && arrow)
    {
        c->Brush()->SetColor(titleColor);
        c->Draw(tr.Left + 2, tr.Top + 6, arrow);
    }
    if (!Column->Observatii().isEmpty())
    {
        // the remark marker: a small white triangle in the bottom-right corner
        c->Pen()->SetColor(clWhite);
        c->Brush()->SetColor(clWhite);
        c->Brush()->SetStyle(bsSolid);
        c->Polygon({TPoint(tr.Right - 8, tr.Bottom - 2), TPoint(tr.Right - 2, tr.Bottom - 2),
                    TPoint(tr.Right - 2, tr.Bottom - 8)});
    }
    State.Exclude(gdFixed);
}

void TQlvDBCustomGrid::DrawTreeCell(TQlvDBColumn *Column, const TRect &Rect, int DataCol, int DataRow,
                                    const String &Text, bool Highlighted)
{
    TCanvas *c = Canvas();
    if (Highlighted)
    {
        c->Font()->SetColor(clBlack);
        c->Brush()->SetColor(clSilver);
    }
    // Without an OnCheckNodeType handler the cell is drawn as a leaf at level 0.
    bool leaf = true;
    int level = 0;
    if (OnCheckNodeType)
        OnCheckNodeType(this, Column, DataCol, DataRow, leaf, level);
    TBitmap *icon = leaf ? Column->TreeIconLeaf() : Column->TreeIconNode();
    // A column without an icon of its own takes one from the image source. If there is none
    // either, the cell shows its text without an icon or an indent.
    if (!icon || icon->Width() == 0)
    {
        TQlvImageSource *src = GetImageSource();
        icon = src ? src->GlifeGetImage(leaf ? glInterzis : glPermis) : nullptr;
    }
    const TPoint tp = leaf ? Column->TreeIconLeafTransp() : Column->TreeIconNodeTransp();
    bool painted = false;
    // The handler gets the scratch bitmap and may draw the icon into it. Setting painted skips the
    // standard copy below, but the bitmap is still placed by the column icon's size, so without
    // such an icon it does not appear.
    TBitmap *tmp = GetTmpTreeIcon();
    if (OnDrawTreeIcon)
        OnDrawTreeIcon(this, c, tmp, Column, DataCol, DataRow, leaf, level, painted);
    TRect tr = Rect;
    if (icon && icon->Width() > 0)
    {
        const int w = icon->Width(), h = icon->Height();
        if (!painted)
        {
            tmp->SetSize(w, h);
            tmp->Canvas()->Brush()->SetColor(c->Brush()->Color());
            tmp->Canvas()->FillRect(TRect(0, 0, w, h));
            // The icon's pixel at the configured point names the transparent colour, which is
            // replaced by the cell's brush colour. This has to come after the fill, or the old
            // content of the scratch bitmap would show through.
            tmp->Canvas()->BrushCopy(TRect(0, 0, w, h), icon, TRect(0, 0, w, h), icon->Canvas()->Pixels(tp.X, tp.Y));
        }
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(Rect);
        // With an icon 12 pixels wide at level 2 the icon starts 2 * 12 + 2 = 26 pixels in, and
        // the text 12 + 2 further on, at 40.
        tr.Left += level * w + 2;
        c->Draw(tr.Left, tr.Top + (tr.Height() - h) / 2, tmp);
        tr.Left += w + 2;
    }
    WriteText(c, tr, 0, 2, Text, Column->Alignment(), Column->Hidden());
}

void TQlvDBCustomGrid::DrawAutonumbering(TQlvDBColumn *Column, const TRect &Rect)
{
    // Reads the row from the link's active record, which DrawCell has moved to the row being
    // painted. On an inactive or empty dataset nothing is painted over the cell.
    TDataSet *ds = DataLink()->DataSet();
    if (!ds || !ds->Active() || ds->RecordCount() < 1)
        return;
    // the number of the row drawn, not of the current record; the row being inserted has none yet
    const int index = DataLink()->FirstRecord() + DataLink()->ActiveRecord();
    const int cur = ds->State() == dsInsert ? ds->CurrentIndex() : -1;
    // With a record being inserted at index 3, the rows at 0 to 2 show 1 to 3, the new row stays
    // blank and the row at index 4 shows 4, the number it had before the insertion.
    const int n = cur < 0 || index < cur ? index + 1 : index == cur ? -1 : index;
    const String text = n < 0 ? String(" ") : String::number(n);
    TCanvas *c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(Rect);
    c->Font()->SetStyle({});
    TRect r = Rect;
    const unsigned fmt = Column->Alignment() == taRightJustify ? DT_RIGHT
                         : Column->Alignment() == taCenter     ? DT_CENTER
                                                               : DT_LEFT;
    c->DrawText(text, r, fmt | DT_SINGLELINE | DT_VCENTER);
}

// Works out the text for the link's active record. The first rule that applies wins: check mark,
// empty value, replacement text, and finally the looked-up or formatted text with its decoding.
String TQlvDBCustomGrid::CellText(TQlvDBColumn *Column)
{
    TField *f = Column ? Column->Field() : nullptr;
    if (!f)
        return String();
    // In a check mark column the trimmed value "1" gives the mark, and another value or null gives
    // a blank cell.
    if (Column->CheckMarkColor >= 0)
        return !f->IsNull() && Trim(f->AsString()) == "1" ? String(QChar(0x2714)) : String();
    // numbers compare by value, whatever the decimal separator
    auto holds = [f](const String &value)
    {
        bool num = false;
        const double v = value.toDouble(&num);
        const TFieldType t = f->DataType();
        // A number is compared as one only if the field is numeric too. "1.50" thus matches a BCD
        // field holding 1.5, while a text field holding "1.5" does not match it. The comparison is
        // exact, without a tolerance.
        num = num && (t == ftFloat || t == ftFMTBcd || t == ftBCD || t == ftCurrency || t == ftInteger ||
                      t == ftSmallint || t == ftLargeint);
        return num ? f->AsFloat() == v : Trim(f->AsString()) == value;
    };
    // Null is not compared with EmptyValue or the replacement texts; it goes on to the ordinary
    // display text.
    if (!Column->EmptyValue.isEmpty() && !f->IsNull() && holds(Column->EmptyValue))
        return String();
    if (!f->IsNull())
        for (const auto &[value, shown] : Column->ValueTexts)
            if (holds(value))
                return shown;
    String text;
    try
    {
        text = Column->IsLookupBtn() ? Column->GetCachedText() : f->DisplayText();
        // For these BCD fields the column's format wins over the field's. The column's format also
        // rounds first, to the decimals it shows: "0.00" rounds to 2. With neither format the
        // display text stands.
        if (f->DataType() == ftFMTBcd && !Column->IsLookupBtn() && !f->IsNull())
        {
            if (Column->DisplayFormat().isEmpty() && !f->DisplayFormat().isEmpty())
                text = FormatFloat(f->DisplayFormat(), f->AsFloat());
            else if (!Column->DisplayFormat().isEmpty())
                text = FormatFloat(Column->DisplayFormat(), QlvRound(f->AsFloat(), Decimals(Column->DisplayFormat())));
        }
    }
    catch (const std::exception &)
    {
        // The text is asked for while painting, so a value that cannot be formatted shows up as
        // this word in its cell and does not break off the painting.
        return "BCDErr";
    }
    // Comes last, so that the decoding starts from the finished text.
    if (Column->TranslateValue())
        DecodeField(f, text, Column->PickList());
    return text;
}

void TQlvDBCustomGrid::DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    TCanvas *c = Canvas();
    // The columns may be incomplete at this point, so just the background is painted.
    if (ComponentState().Contains(csLoading))
    {
        c->Brush()->SetColor(Color());
        c->FillRect(ARect);
        return;
    }
    TGridDataLink *link = DataLink();
    // A negative data row is a title row, and a negative data column is the indicator. With one
    // title row and the indicator shown, cell (1, 1) is the first field of the first visible
    // record.
    const int dataRow = ARow - TitleOffset();
    CurrentDrawingRow = dataRow;
    RowHeight = ARect.Height();
    const int dataCol = ACol - IndicatorOffset();
    const int frame =
        AState.Contains(gdFixed) && Options().Contains(dgColLines) && Options().Contains(dgRowLines) ? 1 : 2;
    bool multi = false;
    // The question reads the key field of the active record, so the link is moved to this row for
    // the answer and straight back. The indicator column needs the answer too, which is why it is
    // worked out before the branches.
    if (link->Active() && dataRow >= 0 && dataRow < link->RecordCount())
    {
        const int keep = link->ActiveRecord();
        link->SetActiveRecord(dataRow);
        multi = RowIsMultiSelected();
        link->SetActiveRecord(keep);
    }
    if (dataCol < 0)
    {
        c->Brush()->SetColor(FixedColor());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(ARect);
        if (dataRow < 0 && FHasRefreshButton)
        {
            const TFont keep = *c->Font();
            c->Font()->SetName("Arial");
            c->Font()->SetSize(8);
            c->Font()->SetStyle({});
            c->Font()->SetColor(TColor(0x000000FF));
            WriteText(c, ARect, 1, 2, "R", taLeftJustify, false);
            c->Font()->Assign(keep);
        }
        if (link->Active() && dataRow >= 0 && dataRow < link->RecordCount() &&
            (dataRow == link->ActiveRecord() || multi))
        {
            int glyph = 0;
            const TDataSetState st = link->DataSet()->State();
            // On the current row an edit or insert in progress takes precedence over the picked
            // mark, so 3 and 4 appear while that row is just being browsed.
            if (dataRow == link->ActiveRecord() && st == dsEdit)
                glyph = 1;
            else if (dataRow == link->ActiveRecord() && st == dsInsert)
                glyph = 2;
            else if (multi)
                glyph = dataRow == link->ActiveRecord() ? 4 : 3;
            if (FIndicators)
            {
                FIndicators->SetBkColor(FixedColor());
                FIndicators->Draw(c, ARect.Right - FIndicators->Width() - frame,
                                  (ARect.Top + ARect.Bottom - FIndicators->Height()) / 2, glyph, true);
            }
        }
        c->Font()->Assign(*Font());
        return;
    }
    if (dataCol >= Columns()->Count())
    {
        c->Brush()->SetColor(Color());
        c->FillRect(ARect);
        return;
    }
    TQlvDBColumn *col = Column(dataCol);
    // Equal text and background colours mean that the cell hides its text. The painting below then
    // sets the text to the brush's colour as it changes, so that no stripe or selection reveals
    // it.
    const bool same = ForceSameColor || col->Font()->Color() == col->Color();
    if (!col->Showing())
        return;
    if (!AState.Contains(gdFixed))
    {
        c->Font()->Assign(*col->Font());
        c->Brush()->SetColor(col->Color());
    }
    if (dataRow < 0)
    {
        DrawTitleCell(col, ARow, ARect, frame, AState);
        c->Font()->Assign(*Font());
        return;
    }
    // The first NewFixedCols data columns are painted like fixed ones although they hold data.
    const bool fixedCol = NewFixedCols > 0 && dataCol < NewFixedCols;
    // Covers a closed dataset and the rows below the last record; there is no record to read
    // there, so the cell is filled and left empty.
    if (!link->Active() || dataRow >= link->RecordCount())
    {
        if (fixedCol)
            c->Brush()->SetColor(col->Title()->Color());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(ARect);
        c->Font()->Assign(*Font());
        return;
    }
    // From here the fields deliver the record of the row being painted. The old position has to
    // come back on every way out, as the rest of the grid takes the active record for the current
    // row.
    const int keep = link->ActiveRecord();
    link->SetActiveRecord(dataRow);
    try
    {
        TField *f = col->Field();
        const String text = CellText(col);
        if (!Enabled())
            c->Font()->SetColor(clGrayText);
        if (fixedCol)
        {
            c->Brush()->SetColor(col->Title()->Color());
            c->FillRect(ARect);
        }
        const bool highlighted = HighlightCell(dataCol, dataRow, text, AState);
        // Compared with the saved position, since the link's own active record is this row for the
        // moment.
        const bool isCurrent = dataRow == keep;
        // stripes are fixed to screen rows: the top row is the grid's fixed-row count
        const bool striped = ((dataRow + TopRow()) & 1) != 0;
        if (col->TreeColumn())
            DrawTreeCell(col, ARect, dataCol, dataRow, text, highlighted);
        else
        {
            bool painted = false;
            if (!OnDrawACell)
            {
                if (col->UseZebraColor())
                {
                    try
                    {
                        // Zero stands for a shade not worked out yet. The darker tone is computed
                        // at the first painting and kept in the column.
                        if (col->FZebraColor == TColor(0))
                            col->FZebraColor = GetDarker(col->Color(), 15);
                        c->Brush()->SetColor(striped ? col->FZebraColor : col->Color());
                    }
                    catch (const std::exception &)
                    {
                        qlvdata::TraceIgnoredError("ZebraColor");
                    }
                }
                // The text colour follows from the final brush and replaces the column font's own,
                // so that it stays readable on a stripe.
                c->Font()->SetColor(same ? c->Brush()->Color() : GetContrastColor(c->Brush()->Color()));
            }
            else
            {
                // Remembered to find out whether the handler chose a text colour. If it did not,
                // and did not paint the cell itself, a contrasting colour is set after the stripe
                // is known.
                const TColor fontBefore = c->Font()->Color();
                OnDrawACell(this, c, ARect, dataCol, col, AState.Bits(), painted);
                try
                {
                    // With bar selection the row is not filled with a selection colour, so white
                    // text would be lost on the normal background; the column's own font colour
                    // comes back.
                    if (!same && BarSelect && (multi || highlighted) && c->Font()->Color() == clWhite &&
                        col->Font()->Color() != clWhite)
                        c->Font()->SetColor(col->Font()->Color());
                    if (striped && col->UseZebraColor())
                    {
                        // The stripe darkens whatever brush the handler left, so colours set by
                        // the handler keep their stripes.
                        col->FOddColor = GetDarker(c->Brush()->Color(), 15);
                        c->Brush()->SetColor(col->FOddColor);
                    }
                }
                catch (const std::exception &)
                {
                    qlvdata::TraceIgnoredError("OddColor");
                }
                if (!painted && c->Font()->Color() == fontBefore)
                    c->Font()->SetColor(same ? c->Brush()->Color() : GetContrastColor(c->Brush()->Color()));
            }
            // Marks the cell the text search stopped on. It comes after the stripes, though a
            // fixed column or a filled selection below still replaces it.
            if (AState.Contains(gdSelected) && FFindedColumn >= 0 && dataCol == FFindedColumn)
                c->Brush()->SetColor(TColor(0x006060FB));
            if (fixedCol)
                c->Brush()->SetColor(FixedColor());
            else if (!multi && !highlighted)
            {
                // The current row of a striped column is lightened by 10, which sets it apart even
                // when it is neither highlighted nor picked.
                if (isCurrent && !same && col->UseZebraColor())
                    c->Brush()->SetColor(GetLighter(c->Brush()->Color(), 10));
            }
            else if (!same)
            {
                // Without bar selection a picked or highlighted cell is filled with SelColor and
                // gets black text; with it, lines drawn above and below mark the current row
                // instead.
                if (!BarSelect)
                {
                    c->Brush()->SetColor(SelColor);
                    c->Font()->SetColor(clBlack);
                }
            }
            else
                c->Font()->SetColor(c->Brush()->Color());
            // A handler that set painted has drawn the content itself, and writing the text as
            // well would double it.
            if (!painted && DefaultDrawing())
            {
                c->Brush()->SetStyle(bsSolid);
                if (col->CheckMarkColor >= 0 && !same)
                    c->Font()->SetColor(TColor(col->CheckMarkColor));
                WriteText(c, ARect, 2, 2, text, col->Alignment(), col->Hidden());
            }
        }
        // In the VCL this state means that the columns were not customised; DrawDataCell is called
        // for that case alone.
        if (Columns()->State() == csDefault)
            DrawDataCell(ARect, f, AState);
        // Runs after the normal text and fills the cell again, so the row number replaces whatever
        // the field had put there. A column bound to this field name is numbered even without the
        // property.
        if (col->IsAutonumbering() || col->FieldName().toUpper() == "AUTONUMBERING")
            DrawAutonumbering(col, ARect);
        // Called after the text is down, so descendants and handlers can paint over it.
        DrawColumnCell(ARect, dataCol, col, AState);
        if (isCurrent && BarSelect)
        {
            c->Pen()->SetColor(TColor(0x00808080));
            c->MoveTo(ARect.Left, ARect.Bottom - 1);
            c->LineTo(ARect.Right + 1, ARect.Bottom - 1);
            c->MoveTo(ARect.Left, ARect.Top);
            c->LineTo(ARect.Right + 1, ARect.Top);
            c->Pen()->SetColor(clBlack);
            c->MoveTo(ARect.Left, ARect.Bottom);
            c->LineTo(ARect.Right + 1, ARect.Bottom);
            c->Pen()->SetColor(LinesColor);
            c->MoveTo(ARect.Right, ARect.Bottom - 2);
            c->LineTo(ARect.Right, ARect.Top + 1);
        }
        else
        {
            c->Pen()->SetColor(LinesColor);
            c->MoveTo(ARect.Left, ARect.Bottom);
            c->LineTo(ARect.Right, ARect.Bottom);
            c->LineTo(ARect.Right, ARect.Top - 1);
        }
        // The focus frame belongs to single-cell selection: it is left out with row selection, at
        // design time, during an update lock and for columns that turn it off.
        if (DefaultDrawing() && (AState.Contains(gdSelected) || AState.Contains(gdFocused)) &&
            (Options().Contains(dgAlwaysShowSelection) || Focused()) && !ComponentState().Contains(csDesigning) &&
            !Options().Contains(dgRowSelect) && UpdateLock() == 0 && col->WithDrawFocusRect)
            c->DrawFocusRect(ARect);
    }
    catch (...)
    {
        // Without this a failing handler would leave the link on the painted row, and the grid
        // would take that row for the current one.
        link->SetActiveRecord(keep);
        c->Font()->Assign(*Font());
        throw;
    }
    link->SetActiveRecord(keep);
    c->Font()->Assign(*Font());
}

void TQlvDBCustomGrid::Paint()
{
    QlvSyncTitleControls(this);
    TCustomDBGrid::Paint();
    // the area under the last row: the logo, centred under the columns
    const TRect g = GridRect();
    int bottom = g.Top;
    // Finds the lower edge of the last visible row. One pixel is added because DrawCell draws the
    // row's line at the rectangle's bottom.
    for (int r = 0; r < RowCount(); ++r)
    {
        const TRect cr = CellRect(0, r);
        if (cr.Bottom > bottom)
            bottom = cr.Bottom + 1;
    }
    if (bottom >= g.Bottom || !BMPSiglaFirma || BMPSiglaFirma->Width() == 0)
        return;
    TCanvas *c = Canvas();
    TColor bk = Color();
    if (dynamic_cast<TCustomForm *>(Parent()) || dynamic_cast<TPanel *>(Parent()))
        bk = Parent()->Color();
    c->Brush()->SetColor(bk);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(TRect(g.Left, bottom, g.Right, g.Bottom));
    int right = g.Left;
    for (int i = 0; i < ColCount(); ++i)
        right = std::max(right, CellRect(i, 0).Right);
    const int colsW = right - g.Left;
    const int lw = BMPSiglaFirma->Width(), lh = BMPSiglaFirma->Height();
    // With 300 pixels of columns a logo 100 wide starts at (300 - 100) / 2 = 100. One that is 400
    // wide starts at 0 and loses its right part, as the width is capped at 300.
    const int x = lw < colsW ? (colsW - lw) / 2 : 0, w = std::min(lw, colsW);
    const int empty = g.Bottom - bottom;
    // A logo that fits stands on the bottom edge; a taller one starts right under the rows and is
    // cut off below.
    const int y = lh <= empty ? g.Bottom - lh : bottom, h = std::min(lh, empty);
    c->BrushCopy(TRect(g.Left + x, y, g.Left + x + w, y + h), BMPSiglaFirma.get(), TRect(0, 0, w, h), TColor(-1));
}

void TQlvDBCustomGrid::InvalidateRow(int ARow)
{
    TCustomDBGrid::InvalidateRow(ARow);
    // while searching, the searched column's title shows whether the current record's value matches
    if (FSearchMode && ARow >= TitleOffset())
        for (int r = 0; r < TitleOffset(); ++r)
            TCustomDBGrid::InvalidateRow(r);
}

void TQlvDBCustomGrid::PaintBottomCell(TCanvas *Canvas, const TRect &Rect, int Face, const String &Text)
{
    if (!Text.isEmpty())
    {
        Canvas->Font()->SetStyle({});
        Canvas->TextOut(Rect.Left + 2, Rect.Bottom - 14, Text);
    }
    TQlvImageSource *src = GetImageSource();
    TBitmap *b = src ? src->FacesGetImage(TQlvFacesKindType(Face)) : nullptr;
    if (!b || b->Width() == 0)
        return;
    const int w = b->Width(), h = b->Height();
    // The image keeps two pixels from the right and bottom edges, and its top-left pixel names the
    // colour to leave out.
    Canvas->BrushCopy(TRect(Rect.Right - w - 2, Rect.Bottom - h - 2, Rect.Right - 2, Rect.Bottom - 2), b,
                      TRect(0, 0, w, h), b->Canvas()->Pixels(0, 0));
}

// ---------------------------------------------------------------------------------------------------------------
// Keyboard and incremental search

String TQlvDBCustomGrid::SearchColumnValue()
{
    // Takes the value from the dataset's current record, not from the row being painted, so the
    // title reports on the record the search has reached. A missing column, dataset or field gives
    // an empty text.
    if (FSearchColumn < 0 || FSearchColumn >= Columns()->Count() || !DataSource() || !DataSource()->DataSet())
        return String();
    const String name = Column(FSearchColumn)->FieldName();
    if (name.isEmpty())
        return String();
    TField *f = DataSource()->DataSet()->FindField(name);
    return f ? f->AsString() : String();
}

void TQlvDBCustomGrid::RepaintSearchTitle()
{
    Invalidate();
}

int TQlvDBCustomGrid::GetSearchTextPoz(const String &Text) const
{
    // an empty search is found at the start
    return FSearchText.isEmpty() ? 1 : Pos(AnsiUpperCase(FSearchText), AnsiUpperCase(Text));
}

void TQlvDBCustomGrid::SetSearchMode(bool On)
{
    if (FSearchMode == On)
        return;
    FSearchMode = On;
    if (On)
    {
        // Editing is switched off during a search so that typed characters do not open the cell
        // editor. The flag records that this was done here, and a grid that was not editable
        // before does not become so when the search ends.
        if (Options().Contains(dgEditing))
        {
            SetOptions(Options().Exclude(dgEditing));
            FgoEditingExcluded = true;
        }
    }
    else if (FgoEditingExcluded)
    {
        FgoEditingExcluded = false;
        SetOptions(Options().Include(dgEditing));
    }
}

void TQlvDBCustomGrid::SetSearchColumn(int Index)
{
    // The same index again keeps the typed text; a different one clears both the text and the mark
    // of the found cell.
    if (FSearchColumn == Index)
        return;
    FSearchColumn = Index;
    FSearchText.clear();
    FFindedColumn = -1;
}

void TQlvDBCustomGrid::SetFindedColumn(int Index)
{
    if (FFindedColumn == Index)
        return;
    // The found cell is coloured in DrawCell, so the change needs a repaint.
    FFindedColumn = Index;
    Invalidate();
}

void TQlvDBCustomGrid::StopSearch()
{
    // without a search under way nothing drawn changes (every exit of the focus stops it)
    const bool shown = FSearchMode || !FSearchText.isEmpty() || FFindedColumn != -1;
    FSearchText.clear();
    // Going through the setter gives the grid its editing option back if the search had taken it
    // away. The search column itself is not reset.
    SetSearchMode(false);
    FFindedColumn = -1;
    if (shown)
        Invalidate();
}

void TQlvDBCustomGrid::AddSearchChar(char16_t Key)
{
    // Characters count only once the search is open on an existing column; KeyPress has
    // CharMessage open it first.
    if (!FSearchMode || FSearchColumn < 0 || FSearchColumn >= Columns()->Count())
        return;
    TField *f = Column(FSearchColumn)->Field();
    if (!f)
        return;
    const String before = FSearchText;
    if (Key == 8)
    {
        // Backspace on an empty text changes nothing, and the comparison at the end then keeps the
        // dataset where it is.
        if (!FSearchText.isEmpty())
            FSearchText.chop(1);
    }
    else if (Key >= 32 && Key <= 255 && f->IsValidChar(QChar(Key)))
    {
        // The field has already judged the character as typed. With FChangeCase a leading a to z
        // becomes a capital; letters after the first stay as typed.
        QChar ch(Key);
        if (FSearchText.isEmpty() && FChangeCase && ch >= 'a' && ch <= 'z')
            ch = ch.toUpper();
        FSearchText += ch;
    }
    if (FSearchText != before)
    {
        // Moves the dataset to the record for the whole text typed so far, not just for the new
        // character.
        SearchField(DataSource()->DataSet(), FSearchText);
        RepaintSearchTitle();
    }
}

void TQlvDBCustomGrid::SetSortedColumn(TQlvDBColumn *Column)
{
    if (!Column || !Column->Sortable())
        return;
    // the previously sorted column may have gone with a rebuilt column set
    bool inGrid = false;
    // Compares pointers and does not look into FSortedColumn, which may already have been
    // destroyed together with the old columns.
    for (int i = 0; FSortedColumn && !inGrid && i < Columns()->Count(); ++i)
        inGrid = Columns()->Items(i) == FSortedColumn;
    if (!inGrid)
        FSortedColumn = nullptr;
    try
    {
        if (Column == FSortedColumn)
        {
            // With SkipSortedWay set a column can become the sorted one without a change of its
            // mark or of the index.
            if (!SkipSortedWay)
            {
                const uint8_t way = Column->SortedWay();
                // Repeated clicks go from ascending 1 to descending 2 to unmarked 0 and back to 1.
                // SetSortedWay(0) does not touch the index, so a non-zero step has to come before
                // it to leave the descending order.
                if (way == 2)
                {
                    // back to the ascending index, without a sort mark
                    Column->SetSortedWay(3);
                    Column->SetSortedWay(0);
                }
                else
                    Column->SetSortedWay(way + 1);
            }
        }
        else
        {
            // Takes the mark off the old column. No index changes here, as the way is 0.
            if (FSortedColumn)
                FSortedColumn->SetSortedWay(0);
            // Stored before the way is set, because SetSortedWay looks up the sorted column in
            // order to aim the search at it.
            FSortedColumn = Column;
            Column->SetSortedWay(SkipSortedWay ? 0 : 1);
        }
        Invalidate();
    }
    catch (...)
    {
        // Listeners are told even when switching the index failed, as the marks may already have
        // changed, and the error then goes on to the caller.
        if (OnSortedOrderChanged)
            OnSortedOrderChanged(this);
        throw;
    }
    if (OnSortedOrderChanged)
        OnSortedOrderChanged(this);
}

void TQlvDBCustomGrid::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    TDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr;
    // The key is dropped without reaching the base class, so a long operation that has disabled
    // the controls is not disturbed by navigation.
    if (!ds || !ds->Active() || ds->ControlsDisabled())
        return;
    // Keys are collected here and in KeyPress until AddWiz turns them into a script line or drops
    // them.
    AddVKToWizBuffer(Key, int(Shift.Bits()), KeysBuffer);
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift);
    // Up on the first record leaves the grid for the filter grid, if there is one that can take
    // the focus. The key is then zeroed so that it does not act a second time.
    if (Key == VK_UP && !shift && !ctrl && !Shift.Contains(ssAlt) && ds->RecNo() <= 1)
    {
        if (FSearchMode)
        {
            StopSearch();
            Invalidate();
        }
        if (FilterGrid && FilterGrid->CanFocus())
        {
            FilterGrid->SetFocus();
            Key = 0;
            return;
        }
    }
    if (FSearchMode)
    {
        // These keys end a search once text has been typed. Other keys are then swallowed further
        // down, so that they do not act on the grid in the middle of a search.
        const bool nav = Key == VK_RETURN || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME ||
                         Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN;
        if (FSearchText.isEmpty() && ctrl && Key == VK_RIGHT)
        {
            // Ctrl+Right with nothing typed yet starts the search with the first character of the
            // current value, sent through KeyPress as if it had been typed.
            const String v = SearchColumnValue();
            if (!v.isEmpty())
            {
                char16_t ch = v[0].unicode();
                KeyPress(ch);
            }
            return;
        }
        if (FSearchText.isEmpty() && !nav)
        {
            TCustomDBGrid::KeyDown(Key, Shift);
            return;
        }
        // Left and Right without Ctrl change the column, so the search is closed before the base
        // class moves the cursor.
        if ((Key == VK_LEFT || Key == VK_RIGHT) && !ctrl)
        {
            StopSearch();
            TCustomDBGrid::KeyDown(Key, Shift);
            return;
        }
        if (Key == VK_LEFT && ctrl)
        {
            // Ctrl+Left takes off the last word: "ION POP" becomes "ION ", and a second time the
            // trailing space goes first and then the word, leaving the text empty.
            String t = FSearchText;
            if (t.endsWith(' '))
                t.chop(1);
            while (!t.isEmpty() && t.back() != ' ')
                t.chop(1);
            // If the current record still begins with the shortened text, the dataset stays put.
            // An empty text is a beginning of every value and so ends up here as well.
            if (SearchColumnValue().startsWith(t))
                FSearchText = t;
            else
            {
                // typed again, so the dataset moves to it
                const char16_t last = t.isEmpty() ? 0 : t.back().unicode();
                t.chop(1);
                FSearchText = t;
                if (!t.isEmpty())
                {
                    char16_t ch = last;
                    KeyPress(ch);
                }
            }
            Invalidate();
            return;
        }
        if (Key == VK_RIGHT && ctrl)
        {
            const String s = SearchColumnValue();
            // Ctrl+Right extends the text while it is the beginning of the current value. With the
            // value "ION POP ANA", "ION" grows to "ION " and then to "ION POP ".
            if (GetSearchTextPoz(s) == 1)
            {
                int i = int(FSearchText.size());
                String add;
                while (i < int(s.size()) && s[i] != ' ')
                    add += s[i++];
                if (i < int(s.size()))
                    add += ' ';
                FSearchText += add;
            }
            Invalidate();
            return;
        }
        if (nav)
        {
            // The search is closed before the base class sees the key, so the movement happens in
            // a grid with its options restored. Up and Down also call Click, which may open the
            // editor on the new row.
            StopSearch();
            if (Key == VK_RETURN)
                AddWiz();
            TCustomDBGrid::KeyDown(Key, Shift);
            if (Key == VK_UP || Key == VK_DOWN)
                Click();
        }
        return;
    }
    bool roSet = false, roOld = ReadOnly();
    const bool multi = MultiSelectField() >= 0;
    const bool onlyShift = shift && !ctrl && !Shift.Contains(ssAlt);
    const bool onlyCtrl = ctrl && !shift && !Shift.Contains(ssAlt);
    if (Key == VK_DOWN && !ctrl && !AutoAppendOnMove)
    {
        // In the VCL, Down on the last row appends a record unless the grid is read-only, so it is
        // made read-only for the length of the base call. The old value is put back below, also
        // after an exception.
        roSet = true;
        SetReadOnly(true);
    }
    else if (ctrl && (Key == VK_INSERT || Key == 'C'))
    {
        // The raw column less one is the data column when the indicator is shown. A Tag of -10000
        // asks for the raw number as it is, and holds for one copy, since the tag is cleared.
        int col = Col() - 1;
        if (Tag() == -10000)
        {
            col = Col();
            SetTag(0);
        }
        TryCopyToClipboard(col);
    }
    else if ((Key == VK_INSERT || Key == 'C') && shift && !ctrl)
        Key = 0;
    else if (Key == VK_INSERT && !shift && !ctrl && !FAllowedOps.Contains(aoInsert))
        Key = 0;
    else if (Key == VK_DELETE && ctrl && !FAllowedOps.Contains(aoDelete))
        Key = 0;
    else if (Key == VK_F3 && SeparatorMode != smsNone)
    {
        // The keys recorded so far are written out before the columns change.
        AddWiz();
        if (Hooks().ShowHideSecundaryColls)
            Hooks().ShowHideSecundaryColls(this);
        Key = 0;
    }
    else if (Key == VK_F4)
    {
        FindText();
        Key = 0;
    }
    else if (Key == VK_F5)
    {
        FindNext();
        Key = 0;
    }
    else if (multi && Key == VK_RETURN && (onlyShift || onlyCtrl))
    {
        InvertRowSelected();
        Invalidate();
    }
    else if (multi && onlyShift && (Key == VK_END || Key == VK_HOME))
    {
        // detached while the dataset moves, so the grid does not follow every row
        TDataSource *src = DataSource();
        // Taken before the source is removed, because InvertRowSelected works on this dataset
        // while the link has none.
        FSelDataSet = src->DataSet();
        SetDataSource(nullptr);
        try
        {
            TDataSet *d = FSelDataSet;
            while (true)
            {
                InvertRowSelected();
                // Next fails on the last record and Prior on the first, and that ends the loop.
                // Each record from the current one up to the end has then been toggled once, both
                // ends included.
                if (Key == VK_END ? (d->Next(), d->Eof()) : (d->Prior(), d->Bof()))
                    break;
            }
        }
        catch (...)
        {
            FSelDataSet = nullptr;
            SetDataSource(src);
            throw;
        }
        // Cleared on both ways out, so that the selection methods read the grid's own link again.
        // The key is zeroed too, as the dataset has already moved.
        FSelDataSet = nullptr;
        SetDataSource(src);
        Key = 0;
    }
    else if (multi && onlyShift && (Key == VK_UP || Key == VK_DOWN))
    {
        const bool sel = FindRowSelected();
        // Shift+Down picks the current row before leaving it, and Shift+Up drops it if it was
        // picked. Rows picked going down are thus released again going up.
        if ((Key == VK_UP) == sel)
            InvertRowSelected();
        Invalidate();
    }
    else if (multi && onlyCtrl && (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN))
    {
        // Moving with Ctrl and an arrow gives up the whole selection.
        ClearSelection();
        Invalidate();
    }
    try
    {
        TCustomDBGrid::KeyDown(Key, Shift);
        if (Key == VK_UP || Key == VK_DOWN)
            Click();
    }
    catch (...)
    {
        // The temporary read-only state must not outlast the key, even if moving to the next
        // record fails.
        if (roSet)
            SetReadOnly(roOld);
        throw;
    }
    if (roSet)
        SetReadOnly(roOld);
}

void TQlvDBCustomGrid::CharMessage(char16_t Key)
{
    if (Key == 13 || SelectedIndex() < 0 || SelectedIndex() >= Columns()->Count())
        return;
    TQlvDBColumn *c = Column(SelectedIndex());
    // The first character typed on a sortable column makes it the sorted one, unless the cell
    // editor is open.
    if (!EditorMode() && c->Sortable() && c != FSortedColumn)
        SetSortedColumn(c);
    if (!FSearchMode && FSortedColumn == c)
    {
        // The mode goes on while the first character is still being handled, so KeyPress can pass
        // that very character to AddSearchChar.
        SetSearchMode(true);
        SetSearchColumn(c->Index());
    }
}

void TQlvDBCustomGrid::KeyPress(char16_t &Key)
{
    TGridDataLink *l = DataLink();
    const int sel = SelectedIndex();
    // Without active data there is nothing to search, so leftover text is dropped; the key still
    // goes to the base class.
    if (!l->Active() || !l->DataSet() || sel < 0)
        FSearchText.clear();
    else
    {
        TDataSet *ds = l->DataSet();
        if (!ds->ControlsDisabled())
        {
            CharMessage(Key);
            AddCHARToWizBuffer(QChar(Key), 0, KeysBuffer);
            // Backspace and the codes 32 to 127 are offered to the search; other characters reach
            // the base class alone.
            if ((Key == 8 || (Key >= 32 && Key <= 127)) && sel < Columns()->Count())
            {
                TQlvDBColumn *c = Column(sel);
                if (!EditorMode() && c->Sortable() && c != FSortedColumn)
                {
                    SetSortedColumn(c);
                    if (!c->Field() || !IsDateType(c->Field()->DataType()))
                    {
                        SetSearchMode(true);
                        SetSearchColumn(sel);
                    }
                }
                AddSearchChar(Key);
            }
        }
    }
    TCustomDBGrid::KeyPress(Key);
}

bool TQlvDBCustomGrid::SelectCell(int ACol, int ARow)
{
    // A raw index turned into a data one gives -1 for the indicator, which is refused because the
    // answer starts as false.
    const int i = Options().Contains(dgIndicator) ? ACol - 1 : ACol;
    bool ok = false;
    if (i >= 0 && i < Columns()->Count())
    {
        // The column's own setting is the starting answer, and the event may overrule it in both
        // directions.
        ok = Column(i)->CanSelect();
        if (OnSelectCell)
            OnSelectCell(this, i, ARow, ok);
    }
    // Moving to another column ends the search. Moving between rows does not, as the search itself
    // moves the dataset.
    if (ok && FSearchMode && i != FSearchColumn)
    {
        SetSearchMode(false);
        FSearchText.clear();
        Invalidate();
    }
    return ok && TCustomDBGrid::SelectCell(ACol, ARow);
}

void TQlvDBCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // a long operation walking the dataset ignores the mouse
    if (TDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr; ds && ds->ControlsDisabled())
        return;
    if (Qlv_TradControls && Button == mbRight)
    {
        QlvExecTraducere(this);
        TCustomDBGrid::MouseDown(Button, Shift, X, Y);
        return;
    }
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    // When the method returns true it has already run the base handler, so the rest must not run
    // it again. A false lets the click go on as usual.
    if ((Button == mbRight || Button == mbMiddle) && !ConfigState && ShowRecordOfCell(Button, Shift, X, Y, c))
        return;
    // Kept for DblClick, which receives no coordinates.
    FLastDownPt = TPoint(X, Y);
    FLastMouseDownColumn = nullptr;
    FLastMouseDownColumnIsObs = false;
    if (Button == mbLeft && r >= 0 && r < TitleOffset() && c >= IndicatorOffset() &&
        RawToDataColumn(c) < Columns()->Count())
    {
        // TitleClick acts on its column if it is the one recorded here; otherwise it just calls
        // the base class.
        FLastMouseDownColumn = Column(RawToDataColumn(c));
        FLastMouseDownX = X;
        const TRect cr = CellRect(c, r);
        // The bottom-right 10 by 10 pixels cover the remark marker that DrawTitleCell paints
        // there.
        FLastMouseDownColumnIsObs = X >= cr.Right - 10 && Y >= cr.Bottom - 10;
    }
    // The base class is about to move the current row, and selection with Shift needs the row from
    // which the click started.
    const int oldRow = Row();
    if (Button == mbLeft && !Shift.Contains(ssDouble) && r >= TitleOffset())
    {
        // A click on a data row ends a search; with row selection it also starts the scrolling
        // that follows the mouse until the button is released.
        StopSearch();
        if (Options().Contains(dgRowSelect))
            StartAutoScroll();
    }
    const TRect corner = CellRect(0, 0);
    if (FHasRefreshButton && Button == mbLeft && !Shift.Contains(ssDouble) && corner.Contains(TPoint(X, Y)))
    {
        // Pressing just changes the button's state; the click is reported by MouseUp if the
        // pointer is still on the corner.
        RefreshButtonState = rbsDown;
        Invalidate();
    }
    TCustomDBGrid::MouseDown(Button, Shift, X, Y);
    // Must follow the base call, since it works on the record the click has made current.
    MultiSelectByMouse(Button, Shift, oldRow);
    if (!Shift.Contains(ssDouble))
        ShowFullText(false, X, c, r);
}

// Opens the record behind a cell. True is returned for the article columns alone, where the base
// handler has already run; a record shown through a lookup module still returns false and the
// click continues.
bool TQlvDBCustomGrid::ShowRecordOfCell(TMouseButton Button, TShiftState Shift, int X, int Y, int RawCol)
{
    const int i = RawCol >= IndicatorOffset() ? RawToDataColumn(RawCol) : -1;
    if (i < 0 || i >= Columns()->Count())
        return false;
    TQlvDBColumn *col = Column(i);
    TDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr;
    if (!ds || !ds->Active())
        return false;
    auto *ownModule = dynamic_cast<TQlvDBModule *>(ds->Owner());
    // while the module's own record is being edited its form is not opened over it
    auto browsing = [](TQlvDBModule *m)
    {
        // A module without a master table counts as browsing, as there is no edit to protect.
        TDataSet *master = m ? m->MasterTable() : nullptr;
        return !master || master->State() == dsBrowse;
    };
    const String name = UpperCase(col->FieldName());
    if (name == "DENOBIECT" || name == "DEN_OBIECT")
    {
        TField *code = ds->FindField("CodObiect");
        if (!code)
            return false;
        // no menu over the article's card: it is put back after the button's release
        if (!FPopupHeldByRecord)
        {
            // Done while the flag is still off. A second press before the release would otherwise
            // save the removed menu, null, as the one to put back.
            OldPopup = PopupMenu();
            SetPopupMenu(nullptr);
            FPopupHeldByRecord = true;
        }
        try
        {
            // The base handler moves the grid to the clicked row first, so the code read next is
            // that row's and not the former one's.
            TCustomDBGrid::MouseDown(Button, Shift, X, Y);
            const int64_t cod = code->AsLargeInt();
            // Data of another module may open the article card at any time; the article module's
            // own grid may do so while its record is not being edited.
            if (Qlv_ArtModule && (ownModule != Qlv_ArtModule || browsing(ownModule)))
                Qlv_ArtModule->ShowRecord(cod, code->FieldName());
        }
        catch (...)
        {
            // The release that normally restores the menu can no longer be counted on, so it is
            // put back at once.
            FPopupHeldByRecord = false;
            SetPopupMenu(OldPopup);
            throw;
        }
        return true;
    }
    // The remaining columns qualify when their button is lookup-only and a source is set.
    if (col->QlvButtonStyle() != cbsLookupOnly || !col->LookupSource())
        return false;
    TField *f = col->Field();
    int64_t key = 0;
    String lookupField;
    const bool bcd = f && (f->DataType() == ftBCD || f->DataType() == ftFMTBcd);
    if (bcd && !f->IsNull())
        key = f->AsLargeInt();
    // Without a key the work can go on for an untranslated column with a pick list, because the
    // list may name another field to take the key from.
    if (key == 0 && (col->TranslateValue() || !col->HasPickList()))
        return false;
    auto *conn = dynamic_cast<TQlvDBDataConnection *>(col->LookupSource());
    TQlvDBModule *module = conn ? conn->Module() : nullptr;
    // Keeps a module's form from being opened over a record that the same module is editing.
    if (module && module == ownModule && !browsing(module))
        return false;
    if (!col->LookupField().isEmpty() && !col->LookupDisplay().isEmpty())
    {
        // The lookup field and its display are both set, so the cell's own value is the key in the
        // other table.
        key = f ? f->AsLargeInt() : 0;
        lookupField = col->LookupField();
    }
    else
    {
        // the pick list names the row's key field in an INI section
        TMemIniFile ini{String()};
        // The pick list's lines are read as INI text: section ShowRecord, with CodeField naming
        // the field here and LookupField the one in the target table. LookupField defaults to the
        // same name.
        ini.SetStrings(*col->PickList());
        const String codeField = ini.ReadString("ShowRecord", "CodeField", String());
        lookupField = ini.ReadString("ShowRecord", "LookupField", codeField);
        TField *k = codeField.isEmpty() ? nullptr : ds->FindField(codeField);
        // A key has to be a BCD field with a value other than null and zero; otherwise nothing is
        // opened.
        if (!k || (k->DataType() != ftBCD && k->DataType() != ftFMTBcd) || k->IsNull() || k->AsLargeInt() == 0)
            return false;
        key = k->AsLargeInt();
    }
    if (module)
        module->ShowRecord(key, lookupField);
    return false;
}

void TQlvDBCustomGrid::WndProc(TMessage &Message)
{
    // Both buttons can open a record, so the release of either one brings the menu back.
    const bool release = Message.Msg == WM_RBUTTONUP || Message.Msg == WM_MBUTTONUP;
    if (!release || !FPopupHeldByRecord)
    {
        TCustomDBGrid::WndProc(Message);
        return;
    }
    try
    {
        // The release is handled while the menu is still detached, so it brings up no menu; after
        // this the menu is put back.
        TCustomDBGrid::WndProc(Message);
    }
    catch (...)
    {
        FPopupHeldByRecord = false;
        SetPopupMenu(OldPopup);
        throw;
    }
    FPopupHeldByRecord = false;
    SetPopupMenu(OldPopup);
}

int TQlvDBCustomGrid::CalcGridWidth()
{
    int w = 0;
    for (int i = 0; i < ColCount(); ++i)
        if (ColWidths(i) >= 0)
            w += ColWidths(i) + ColLineWidth;
    // The difference between outer and client width adds borders and scroll bars. Columns of 11,
    // 100 and 80 with one-pixel lines make 194, and with a difference of 20 the grid becomes 214
    // wide.
    return w + Width() - ClientWidth();
}

void TQlvDBCustomGrid::UpdateGridWidth()
{
    if (!FGridWorkingMods.Contains(gwmAutoResizeOnColChange))
        return;
    const int w = CalcGridWidth();
    // An unchanged width is left alone, so the frequent calls from the data link cause no needless
    // resizing and repainting.
    if (w > 0 && w != Width())
    {
        SetWidth(w);
        Invalidate();
    }
}

void TQlvDBCustomGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomDBGrid::MouseMove(Shift, X, Y);
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    // The extended text belongs to the current cell and is taken away as soon as the pointer is
    // over another one.
    if (c != Col() || r != Row())
        HideTextExtension(c, r);
    TDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr;
    // While scrolling with the button held, the dataset moves by the distance between the
    // pointer's row and the current one: from row 3 to row 5 it moves 2 records on.
    if (FStartScrolling && ds && ds->Active() && !ColumnDragging() && r >= TitleOffset() && r != Row() &&
        !Shift.Contains(ssShift))
        ds->MoveBy(r - Row());
}

void TQlvDBCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && FStartScrolling)
        StopAutoScroll();
    const TRect corner = CellRect(0, 0);
    // Letting go outside the corner raises the button again without a click.
    if (FHasRefreshButton && Button == mbLeft && RefreshButtonState == rbsDown)
    {
        RefreshButtonState = rbsUp;
        Invalidate();
        if (corner.Contains(TPoint(X, Y)) && OnRefreshButtonClick)
            OnRefreshButtonClick(this);
    }
    // Releasing the right button on the corner offers a choice of the grid's colour.
    if (Button == mbRight && corner.Contains(TPoint(X, Y)))
    {
        const TColor chosen = QlvChooseColorCtrl(Color());
        if (chosen != Color())
            SetColor(chosen);
    }
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    if (c >= 0 && r >= 0 && X > CellRect(c, r).Right - 30)
    {
        // the remark zone: the title click shows the column's remark instead of sorting
        FLastMouseDownColumnIsObs = r < TitleOffset();
        HideTextExtension(0, 0);
    }
    // The base class may call TitleClick from here, and that reads the remark flag, so the flag is
    // settled before this call and cleared after it.
    TCustomDBGrid::MouseUp(Button, Shift, X, Y);
    FLastMouseDownColumnIsObs = false;
}

void TQlvDBCustomGrid::MultiSelectByMouse(TMouseButton Button, TShiftState Shift, int OldRow)
{
    TDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr;
    if (!ds || !ds->Active() || MultiSelectField() < 0)
        return;
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift), alt = Shift.Contains(ssAlt);
    // A plain right click gives up the selection, Ctrl with the left button toggles one row, and
    // Shift with the left button toggles a range. Other combinations leave the method without a
    // repaint.
    if (Button == mbRight && !ctrl && !shift && !alt)
        ClearSelection();
    else if (Button == mbLeft && ctrl && !shift && !alt)
        InvertRowSelected(DataSource());
    else if (Button == mbLeft && shift && !ctrl && !alt)
    {
        // The base handler has moved the row by now, so this is the clicked one. From row 2 to row
        // 5 the count is 4, and rows 5, 4, 3 and 2 are toggled; rows already picked are dropped by
        // that.
        const int newRow = Row();
        // from the clicked row back to the row current before the click, both included
        for (int n = std::abs(newRow - OldRow) + 1; n > 0; --n)
        {
            InvertRowSelected(DataSource());
            if (newRow > OldRow)
            {
                if (ds->Bof())
                    break;
                ds->Prior();
            }
            else
            {
                if (ds->Eof())
                    break;
                ds->Next();
            }
        }
    }
    else
        return;
    Invalidate();
}

void TQlvDBCustomGrid::TitleClick(TColumn *Column)
{
    auto *c = static_cast<TQlvDBColumn *>(Column);
    // If the title reported is not the one the button went down on, no sorting takes place and
    // just the base class is told.
    if (c != FLastMouseDownColumn)
    {
        TCustomDBGrid::TitleClick(Column);
        return;
    }
    // A click in the remark zone shows the remark and leaves the order alone; a column without a
    // remark is sorted even there.
    if (FLastMouseDownColumnIsObs && !c->Observatii().isEmpty())
    {
        if (Hooks().ShowFullText)
            Hooks().ShowFullText(this, c->Observatii(), FLastMouseDownX);
    }
    else if (c->Sortable())
        SetSortedColumn(c);
    FLastMouseDownColumnIsObs = false;
    TCustomDBGrid::TitleClick(Column);
    if (FGridWorkingMods.Contains(gwmFocusOnTitleClick))
    {
        // In this mode a click on a title also moves the cursor into its column, and ColEnter is
        // called to report it.
        SetSelectedIndex(c->Index());
        ColEnter();
    }
}

void TQlvDBCustomGrid::CleanEditorText()
{
    TInplaceEdit *e = InplaceEditor();
    TField *f = SelectedField();
    if (!e)
        return;
    // The points are taken out of a BCD cell's text before it is edited, so "1.234,50" is offered
    // as "1234,50". Afterwards the whole text is selected, and typing replaces it.
    if (f && f->DataType() == ftFMTBcd)
        e->SetText(e->Text().remove('.'));
    e->SelectAll();
}

void TQlvDBCustomGrid::Click()
{
    // Opening the editor can lead back here, and KeyDown calls Click by itself as well; a nested
    // call returns at once. The flag is cleared on failure too, or the grid would stop reacting to
    // clicks.
    if (FAlreadyInClick)
        return;
    FAlreadyInClick = true;
    try
    {
        TCustomDBGrid::Click();
        if (EditorMode())
            CleanEditorText();
        else if (SelectedIndex() >= 0 && SelectedIndex() < Columns()->Count())
        {
            TQlvDBColumn *c = Column(SelectedIndex());
            // The editor opens for a column that is writable, not hidden and not locked for this
            // cell. FBlockShowEditor is set while an empty dataset keeps the grid read-only.
            const bool can = !c->ReadOnly() && !c->Hidden() && !c->DoLockCheck(Col(), Row()) && !FBlockShowEditor;
            if (can && Options().Contains(dgEditing) && Options().Contains(dgAlwaysShowEditor))
            {
                ShowEditor();
                CleanEditorText();
            }
        }
    }
    catch (...)
    {
        FAlreadyInClick = false;
        throw;
    }
    FAlreadyInClick = false;
}

TInplaceEdit *TQlvDBCustomGrid::CreateEditor()
{
    auto *e = new TQlvDBGridInplaceEdit(this);
    // The editor's name is derived from the grid's, and a grid without a name leaves its editor
    // unnamed.
    if (!Name().isEmpty())
        e->SetName("Inplace_" + Name());
    e->SetPopupMenu(PopupMenu());
    // The handler is copied when the editor is made, so it has to be assigned before editing first
    // starts.
    e->OnPaintInplaceEdit = FOnPaintInplaceEdit;
    return e;
}

void TQlvDBCustomGrid::EditorShowsField()
{
    InvalidateEditor();
}

TEditStyle TQlvDBCustomGrid::GetEditStyle(int ACol, int ARow)
{
    // The style follows the selected column; the cell passed in is not looked at.
    const int i = SelectedIndex();
    if (i < 0 || i >= Columns()->Count())
        return esSimple;
    TQlvDBColumn *c = Column(i);
    switch (c->QlvButtonStyle())
    {
    case cbsComboOnly:
    case cbsComboEdit:
        // The list opens for a writable column that has a field and a pick list. Otherwise the
        // cell gets a plain editor.
        return c->Field() && c->HasPickList() && !c->ReadOnly() ? esPickList : esSimple;
    case cbsLookupOnly:
    case cbsLookupEdit:
        // The button shown for a lookup leads to EditButtonClick.
        return esEllipsis;
    default:
        return esSimple;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Writing an edited text

bool TQlvDBCustomGrid::CanEditModify()
{
    return TCustomDBGrid::CanEditModify();
}

bool TQlvDBCustomGrid::CanEditAcceptKey(char16_t Key)
{
    // numeric cells take typed arithmetic, evaluated when the text is written
    TField *f = DataLink()->Active() ? SelectedField() : nullptr;
    if (f && (f->DataType() == ftFloat || f->DataType() == ftFMTBcd) && QString("+-*/() ").contains(QChar(Key)))
        return true;
    return TCustomDBGrid::CanEditAcceptKey(Key);
}

String TQlvDBCustomGrid::GetEditText(int ACol, int ARow)
{
    FEditText_ = TCustomDBGrid::GetEditText(ACol, ARow);
    // a coded value is edited as its text
    const int i = SelectedIndex();
    if (DataLink()->Active() && i >= 0 && i < Columns()->Count() && Column(i)->TranslateValue() && Column(i)->Field())
    {
        // Starts from the raw value, not from the base class's display text, because the decoding
        // expects the code. DoBeforeUpdateData turns the text back into a code.
        String shown = Column(i)->Field()->AsString();
        DecodeField(Column(i)->Field(), shown, Column(i)->PickList());
        FEditText_ = shown;
        // Keeps the base class's copy equal to FEditText_; the base version is called directly,
        // since the text is already stored here.
        TCustomDBGrid::SetEditText(ACol, ARow, FEditText_);
    }
    return FEditText_;
}

void TQlvDBCustomGrid::SetEditText(int ACol, int ARow, const String &Value)
{
    // The private copy is what DoBeforeUpdateData reads and what the update events receive.
    FEditText_ = Value;
    TCustomDBGrid::SetEditText(ACol, ARow, Value);
}

void TQlvDBCustomGrid::UpdateData()
{
    // Writing a field can trigger another update of the same cell, and the nested call is ignored.
    if (FInUpdate)
        return;
    FInUpdate = true;
    try
    {
        DoBeforeUpdateData();
        TCustomDBGrid::UpdateData();
        DoAfterUpdateData();
    }
    catch (const std::exception &)
    {
        // Reset before the error handling, because that ends in Abort and does not return; a flag
        // left on would block later updates.
        FInUpdate = false;
        DoErrorUpdateData();
    }
    FInUpdate = false;
}

void TQlvDBCustomGrid::DoBeforeUpdateData()
{
    TField *f = SelectedField();
    // A title row or a cell without a field has nothing to write.
    if (Row() < FixedRows() || !f)
        return;
    AddWiz();
    const int i = SelectedIndex();
    TQlvDBColumn *c = i >= 0 && i < Columns()->Count() ? Column(i) : nullptr;
    String text = FEditText_;
    // Comes first, so that the later steps and the event see the completed date.
    if (IsDateType(f->DataType()) && c && c->DefaultMonthYear)
        CompleteazaData(text, QLVDB_DEFAULT_YEAR, QLVDB_DEFAULT_MONTH);
    // Typed arithmetic is replaced by its value, so 12*3 goes on as 36. A lone minus sign also
    // leads here, and the rounding applies when the evaluation reports an operator.
    if ((f->DataType() == ftFloat || f->DataType() == ftFMTBcd) &&
        (text.contains('+') || text.contains('-') || text.contains('*') || text.contains('/')))
    {
        bool err = false, op = false;
        double v = SCExpresie(text, err, op);
        // an expression that does not evaluate stays as typed: the field refuses it and says so
        if (!err)
        {
            if (op)
                v = QlvRound(v, Qlv_ZecimaleCalc);
            text = SCGetStr(v);
        }
    }
    // The handler sees the evaluated text and may change it, before a decoded text is turned into
    // its code.
    if (OnBeforeUpdateData)
        OnBeforeUpdateData(this, text);
    if (c && c->TranslateValue() && c->HasPickList())
    {
        // the text of a coded value goes back to its code
        const int k = FindPickListText(text, c->PickList());
        if (k >= 0)
        {
            const String e = c->PickList()->Strings(k);
            // An entry with "==" carries its own value; for the others the code is the position
            // counted from 1, so the third line, k = 2, gives "3". A text not in the list goes on
            // unchanged to the validation.
            text = e.contains("==") ? ExtractPickListValue(e.trimmed()) : String::number(k + 1);
        }
    }
    ValidateEditingField(f, text);
    // The base class writes its own copy of the text, so the result has to be handed back to it,
    // or the original typing would be stored.
    SetEditText(Col(), Row(), text);
}

void TQlvDBCustomGrid::DoAfterUpdateData()
{
    if (OnAfterUpdateData)
        OnAfterUpdateData(this, FEditText_);
}

void TQlvDBCustomGrid::DoErrorUpdateData()
{
    // The event comes before the message and the restoring, so the handler still gets the rejected
    // text.
    if (OnErrorUpdateData)
        OnErrorUpdateData(this, FEditText_);
    if (TField *f = SelectedField())
    {
        String msg;
        if (IsDateType(f->DataType()))
            msg = MlText("Data este eronata !!", [] { return MLCtrl32->mlDataEsteEronata->Text(); });
        else if (f->DataType() == ftFMTBcd)
            msg = MlText("Valoarea depaseste precizia coloanei",
                         [] { return MLCtrl32->mlValoareaDepasestePreciziaColoanei->Text(); });
        // Dates and BCD values have a message here; for other types the value is put back without
        // one.
        if (!msg.isEmpty())
            MultiLangMsgDlg(msg, String(), mtError, taCenter, {mbOK}, mbOK, 0);
        // The field did not take the new text, so the cell shows its present value again and the
        // editor is refreshed to match.
        const String back = f->Text();
        SetEditText(Col(), Row(), back);
        if (EditorMode())
        {
            InvalidateEditor();
            if (IsDateType(f->DataType()) && InplaceEditor())
                InplaceEditor()->SelectAll();
        }
    }
    // Raises the VCL's silent exception, which keeps the caller from carrying on, for instance to
    // another row, as if the value had been written.
    Abort();
}

// ---------------------------------------------------------------------------------------------------------------
// Other operations

void TQlvDBCustomGrid::TryCopyToClipboard(int aCol)
{
    try
    {
        TDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr;
        if (aCol < 0 || aCol >= Columns()->Count() || !ds || !ds->Active() || ds->RecordCount() < 1)
            return;
        TQlvDBColumn *c = Column(aCol);
        TField *f = c->Field();
        if (!f)
            return;
        String text = f->DisplayText();
        // A coded column is copied as the text the user sees, not as its code.
        if (c->TranslateValue())
        {
            text = f->AsString();
            DecodeField(f, text, c->PickList());
        }
        Clipboard()->SetAsText(text);
    }
    catch (const std::exception &)
    {
        // Copying is a convenience, and the clipboard may be held by another program, so a failure
        // is logged and the key or click goes on.
        qlvdata::TraceIgnoredError("CopyCell");
    }
}

// X is a data column and Y a data row, or -1 for both when the double click hit no cell.
void TQlvDBCustomGrid::DataDblClick(int X, int Y)
{
    bool handled = false;
    auto *form = dynamic_cast<TQlvForm *>(EditForm);
    auto *pad = form ? dynamic_cast<IQlvSmartComp *>(form->SComp) : nullptr;
    // A component that does not offer the pad interface counts as visible; one that does has to
    // say that its panel is not hidden.
    if (form && form->SComp && (!pad || !pad->CompPanelHidden()))
    {
        try
        {
            // a double click on an amount hands it to the calculator pad
            const int col = Tag() == -10000 ? X - 1 : X;
            String text;
            TQlvDBColumn *c = col >= 0 && col < Columns()->Count() ? Column(col) : nullptr;
            TField *f = c && DataLink()->Active() && Y >= 0 ? c->Field() : nullptr;
            if (f && (f->DataType() == ftFloat || f->DataType() == ftCurrency || f->DataType() == ftBCD ||
                      f->DataType() == ftFMTBcd || f->DataType() == ftExtended || f->DataType() == ftSingle))
            {
                text = f->Text();
                if (c->TranslateValue())
                    DecodeField(f, text, c->PickList());
            }
            Clipboard()->SetAsText(text);
            if (col > 0 && !text.isEmpty())
            {
                const QChar dec = FormatSettings().DecimalSeparator, th = FormatSettings().ThousandSeparator;
                String n = text;
                // With a comma for decimals and a point for thousands, "1.234,50" loses the point
                // and is read as 1234.5. The test protects the decimals when both separators are
                // the same character.
                if (th != dec)
                    n.remove(th);
                n.replace(',', dec).replace('.', dec);
                form->AddOperand(StrToFloat(n));
                handled = true;
            }
        }
        catch (const std::exception &)
        {
            qlvdata::TraceIgnoredError("AddOperand");
        }
    }
    if (handled)
        return;
    // If no amount was handed over, the event gets its turn; with no double-click handler at all
    // the cell is copied to the clipboard.
    if (OnDataDblClick)
        OnDataDblClick(this, X, Y);
    else if (!OnDblClickInPoint && !OnDblClick)
        TryCopyToClipboard(X);
}

void TQlvDBCustomGrid::DblClick()
{
    int c = -1, r = -1;
    // The cell is found before the base handler runs, as that may move or rebuild the grid.
    MouseToCell(FLastDownPt.X, FLastDownPt.Y, c, r);
    TCustomDBGrid::DblClick();
    if (r >= TitleOffset() && c >= IndicatorOffset())
    {
        const int row = r - TitleOffset();
        if (DataLink()->Active() && row < DataLink()->RecordCount())
            DataDblClick(RawToDataColumn(c), row);
    }
    else if (r < 0 && c < 0)
        DataDblClick(-1, -1);
    // the hooks of descendants: a title or a data cell was double-clicked
    if (c >= IndicatorOffset() && RawToDataColumn(c) < Columns()->Count())
    {
        if (r >= 0 && r < TitleOffset())
            TitleDblClick(Column(RawToDataColumn(c)));
        else if (r >= TitleOffset() && SelectedIndex() >= 0 && SelectedIndex() < Columns()->Count())
            CellDblClick(Column(SelectedIndex()));
    }
    // Raised for a double click anywhere, titles and empty space included, after the more specific
    // calls.
    if (OnDblClickInPoint)
        OnDblClickInPoint(this, FLastDownPt);
}

void TQlvDBCustomGrid::DoExit()
{
    StopAutoScroll();
    StopSearch();
    if (!SkipHideText)
        HideTextExtension(0, 0);
    TCustomDBGrid::DoExit();
    // The keys typed during this visit are written out as one step before another control records
    // its own.
    AddWiz();
}

void TQlvDBCustomGrid::FindText()
{
    FFindedColumn = 0;
    TFrmFindText::Execute(Parent(), this, String());
}

void TQlvDBCustomGrid::FindNext()
{
    // the dialog steps on from the found column itself; a step here as well would pass over a column
    TFrmFindText::FindNext(Parent(), this);
}

void TQlvDBCustomGrid::AddSuplimentare(TStrings *List)
{
    // This level has nothing to add, so it hands back an empty list; null is accepted.
    if (List)
        List->Clear();
}

void TQlvDBCustomGrid::AddWiz()
{
    if (ComponentState().Contains(csLoading) || KeysBuffer.isEmpty())
        return;
    // A line is written while recording is on and the grid sits on a form with a name, because the
    // line has to address the grid through that form.
    if (Qlv_WizzStarted && Qlv_Memo)
    {
        try
        {
            if (!DBEditFormName(this).isEmpty())
            {
                String hint = Hint();
                hint.remove('&');
                hint.remove('#');
                // typed quotes are doubled so that the line reads back as typed
                Qlv_Memo->Lines()->Add(GetNumeTestare(this) + Name() + "', '" + QlvWizQuote(KeysBuffer) + "', '" +
                                       QlvWizQuote(hint) + "');");
            }
        }
        catch (const std::exception &)
        {
            qlvdata::TraceIgnoredError("Qlv_Memo");
        }
    }
    // Emptied even when nothing was recorded or writing failed, so old keys do not turn up in a
    // later line.
    KeysBuffer.clear();
}

void TQlvDBCustomGrid::EditButtonClick(int ColumnIndex, TWinControl *Editor)
{
    if (ColumnIndex < 0 || ColumnIndex >= Columns()->Count())
        return;
    if (CanFocus())
        SetFocus();
    // Makes the button's column the current one before the lookup or the base handler works on it.
    SetSelectedIndex(ColumnIndex);
    HideTextExtension(0, 0);
    AddWiz();
    auto *c = dynamic_cast<TQlvDBColumn *>(Columns()->Items(ColumnIndex));
    if (c && c->IsLookupBtn())
    {
        // A column without a lookup control of its own borrows the cell's editor for this one
        // call. The former value comes back also after an exception, so the column does not keep a
        // pointer to an editor that may be gone.
        TWinControl *was = c->LookupControl;
        if (!was)
            c->LookupControl = Editor;
        try
        {
            c->Edit();
        }
        catch (...)
        {
            c->LookupControl = was;
            throw;
        }
        c->LookupControl = was;
        return;
    }
    TCustomDBGrid::EditButtonClick();
}

void TQlvDBCustomGrid::GetTouchScreen_DateTime(TField *DataField, TField *OriginalDataField, bool CereOra)
{
    // The keypad is an optional function that may not be set, so it is tested together with the
    // grid's own conditions.
    if (ReadOnly() || !Enabled() || !DataSource() || !DataSource()->DataSet() || !OriginalDataField ||
        !QlvExecuteDBAlphaKeys)
        return;
    TDataSet *ds = DataSource()->DataSet();
    if (!EditState(ds))
        ds->Edit();
    // The changed background shows that the grid is being filled from the keypad, and is put back
    // on both ways out.
    const TColor keep = Color();
    SetColor(QlvTouchEditColor);
    String text = DataField ? DataField->AsString() : String();
    try
    {
        QlvExecuteDBAlphaKeys(false, false, this, DataSource(), OriginalDataField->FieldName(), text);
    }
    catch (...)
    {
        SetColor(keep);
        throw;
    }
    SetColor(keep);
    // When the grid shows a different field from the one edited, the new value is carried over to
    // it.
    if (DataField && DataField != OriginalDataField)
        DataField->SetAsString(OriginalDataField->AsString());
}

void TQlvDBCustomGrid::DoLikeTouchScreen()
{
    const int i = SelectedIndex();
    if (i < 0 || i >= Columns()->Count() || !DataSource() || !DataSource()->DataSet() || !QlvExecuteDBAlphaKeys)
        return;
    TQlvDBColumn *c = Column(i);
    TField *f = c->Field();
    if (!f)
        return;
    TDataSet *ds = DataSource()->DataSet();
    if (!EditState(ds))
        ds->Edit();
    const TColor keep = Color();
    SetColor(QlvTouchEditColor);
    String text = f->Text();
    int r = 0;
    try
    {
        r = QlvExecuteDBAlphaKeys(c->Hidden(), false, this, DataSource(), c->FieldName(), text);
    }
    catch (...)
    {
        SetColor(keep);
        throw;
    }
    // The text goes into the field when the keypad returns 1; with another result the field keeps
    // its value.
    if (r == 1)
        f->SetAsString(text);
    SetColor(keep);
    Invalidate();
}

void TQlvDBCustomGrid::SetGridToROOnEmptyDS()
{
    TDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr;
    if (!FGridWorkingMods.Contains(gwmROOnEmptyDS) || !ds || !ds->Active())
        return;
    // The data link calls this on each change of layout, state or records, so both branches have
    // to bear being run again.
    if (ds->IsEmpty())
    {
        // The former setting is saved on the first pass over an empty dataset. A second pass would
        // otherwise save the forced read-only state, and the grid would stay locked when records
        // arrive.
        if (!FOriginalROSet)
        {
            FOriginalROSet = true;
            FOriginalRO = ReadOnly();
        }
        SetReadOnly(true);
        FBlockShowEditor = true;
        if (EditorMode())
            HideEditor();
    }
    else if (FOriginalROSet)
    {
        // The first record lifts the block and gives back the setting the grid had before it was
        // emptied.
        FBlockShowEditor = false;
        FOriginalROSet = false;
        SetReadOnly(FOriginalRO);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Installation

void QlvDBGridsInstall()
{
    // The registrations and hooks are common to the whole program, so the first grid installs them
    // and later ones find the work done.
    static bool done = false;
    if (done)
        return;
    done = true;
    QlvRegisterClassTest("TQlvDBCustomGrid",
                         [](const TComponent *c) { return dynamic_cast<const TQlvDBCustomGrid *>(c) != nullptr; });
    QlvRegisterClassTest("TQlvDBGrid",
                         [](const TComponent *c) { return dynamic_cast<const TQlvDBGrid *>(c) != nullptr; });
    TQlvDBCustomGrid::Hooks().ShowFullText = [](TQlvDBCustomGrid *g, const String &, int X)
    {
        // Opens the remark under the title that was last pressed; the row is 0, the title row.
        if (g->FLastMouseDownColumn)
            g->ShowFullText(true, X, g->DataToRawColumn(g->FLastMouseDownColumn->Index()), 0);
    };
    TQlvDBCustomGrid::Hooks().ShowHideSecundaryColls = [](TQlvDBCustomGrid *g) { g->ShowHideSecundaryColls(g); };
    TQlvDBCustomGrid::Hooks().SelectorSetup = [](TQlvDBCustomGrid *g, TQlvDBColumn *) { g->InitSelector(); };
    QlvDBStateLinkHooks().SetGridState = [](TObject *Control, bool Enabled, bool Editing)
    {
        auto *g = dynamic_cast<TQlvDBCustomGrid *>(Control);
        if (!g)
            throw EInvalidCast("Invalid class typecast");
        g->SetEnabled(Enabled);
        // A disabled grid keeps its options, and they are set again the next time it is enabled.
        if (!Enabled)
            return;
        TDBGridOptions o = g->Options();
        // While the state dataset is being edited the grid shows a cell editor; otherwise it
        // selects whole rows. Row selection is taken out as the editor goes in, since the VCL does
        // not edit cells with row selection on.
        if (Editing)
            o = o.Exclude(dgRowSelect).Include(dgEditing).Include(dgAlwaysShowEditor);
        else
            o = o.Exclude(dgEditing).Exclude(dgAlwaysShowEditor).Include(dgRowSelect);
        g->SetOptions(o);
    };
}

TColumn *AdaugaColoana(TQlvDBCustomGrid *Grid, const String &Camp, const String &Titlu, int Latime)
{
    TColumn *c = Grid->Columns()->Add();
    c->SetFieldName(Camp);
    // Set after the field, so the given title is used and not one derived from the field's name.
    c->Title()->SetCaption(Titlu);
    // A width of 0 or less keeps the column's default. The column belongs to the grid's
    // collection, so the caller must not free it.
    if (Latime > 0)
        c->SetWidth(Latime);
    return c;
}
