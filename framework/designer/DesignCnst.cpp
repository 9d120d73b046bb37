// The design tool: one pass over the controls of a form, recording their properties into a design table or
// applying a saved design to them while keeping their values from before in the destination table.
#include "framework/designer/DesignCnst.h"
#include "framework/data/QlvDataEnv.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Strings.h"

// A control goes in through InitControl or InitKind, which opens its row in the destination table
// with PrepareDOrig, walks the property indexes in ascending order, lets Finish refresh the data
// bindings and then posts the row. The names, the parameter table and the HandleProp cases all
// share one index, j, and the control's class is given by a second one, Kind. HandleProp passes
// the control's current value through an XAs converter, which writes it to DestTbl and answers the
// value to use: the same one when recording, the one from SursaTbl when applying. Results stay in
// the X members and IsCustom, so the steps of one control must finish before the next one starts.
const char* const DesignFieldNames[30] = {
    "Custom",     "Tip",          "Tree",         "Name",        "NULL",          "ParentName",     "ParentOrig",
    "Caption",    "CaptionVisible", "Centered",   "Kind",        "TipBulina",     "Color",          "ColorSec",
    "ParentColor", "Visible",     "Align",        "Left",        "Top",           "Width",          "Height",
    "DataSource", "DataField",    "LookupSource", "LookupField", "LookupDisplay", "TranslateValue", "Items",
    "Values",     "InvertDSState"};

// Runs parallel to DesignFieldNames by index, but two names differ: 13 is "MiddleColor" here and
// "ColorSec" as a field, 26 is "IsBold" here and "TranslateValue" as a field. The first seven are
// empty because those indexes describe the row itself, not a property of the control.
const char* const DesignParamNames[30] = {
    "", "", "", "", "", "", "",
    "Caption",    "CaptionVisible", "Centered",   "Kind",        "TipBulina",     "Color",          "MiddleColor",
    "ParentColor", "Visible",     "Align",        "Left",        "Top",           "Width",          "Height",
    "DataSource", "DataField",    "LookupSource", "LookupField", "LookupDisplay", "IsBold",         "Items",
    "Values",     "InvertDSState"};

// The position is the Kind number used throughout, also stored in the Tip field of a design row.
// Moving an entry would change the meaning of rows already saved and of the numeric kinds in
// TParamsTable, Unhandled and XAsInvertDSState.
const char* const DesignClasses[DesignKindCount] = {
    "TQlvForm",           "TQlvPaintedPanel",        "TQlvActiveLabel",       "TQlvDBLookup",
    "TQlvActiveEdit",     "TQlvDBActiveEdit",        "TQlvGlassButton",       "TQlvTouchButton",
    "TQlvNiceButton",     "TQlvButton",              "TQlvDBGlassButton",     "TQlvDBTouchButton",
    "TQlvDBNiceButton",   "TQlvDBButton",            "TQlvRadioGroup",        "TQlvDBActiveRadioGroup",
    "TQlvActiveCheckBox", "TQlvDBActiveCheckBox",    "TQlvActiveCombo",       "TQlvDBActiveCombo",
    "TQlvActiveMemo",     "TQlvDBActiveMemo",        "TQlvTabCtrl32",         "TQlvDBDefNavigatorToolbar",
    "TQlvDBGrid",         "TQlvTabSheet",            "TQlvNetscapeToolbar"};

namespace
{
// A matrix of kinds against property indexes, where 1 means that the kind takes part in that
// property. It starts as zeros, so a kind or index not named in the constructor is simply left out
// of the pass.
struct TParamsTable
{
    uint8_t v[DesignKindCount][30] = {};
    // Adds to the row of kind k without clearing it. The values are used directly as indexes, so k
    // must be below DesignKindCount and each j below 30.
    void Set(int k, std::initializer_list<int> js)
    {
        for (int j : js)
            v[k][j] = 1;
    }
    TParamsTable()
    {
        // The form itself gives only Width and Height; its position, caption and colour take no
        // part in a design.
        Set(0, {19, 20});
        Set(1, {7, 12, 14, 15, 16, 17, 18, 19, 20});
        Set(2, {7, 12, 14, 15, 16, 17, 18, 19, 20, 26});
        Set(3, {7, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25});
        Set(4, {12, 14, 15, 16, 17, 18, 19, 20, 26});
        Set(5, {12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 26});
        for (int k : {6, 7})
            Set(k, {7, 8, 9, 10, 11, 15, 16, 17, 18, 19, 20, 26});
        Set(8, {7, 8, 10, 12, 15, 16, 17, 18, 19, 20, 26});
        Set(9, {7, 8, 12, 14, 15, 16, 17, 18, 19, 20, 26});
        for (int k : {10, 11})
            Set(k, {7, 8, 9, 10, 11, 15, 16, 17, 18, 19, 20, 21, 22, 26, 29});
        Set(12, {7, 8, 10, 12, 15, 16, 17, 18, 19, 20, 21, 22, 26, 29});
        Set(13, {7, 8, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 26, 29});
        Set(14, {12, 14, 15, 16, 17, 18, 19, 20, 26, 27});
        Set(15, {12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 26, 27, 28});
        // Check boxes, plain and data-bound, lack 16 (Align), unlike the edits and memos around
        // them. RePositionAlignedControl therefore returns at once for them.
        Set(16, {7, 12, 14, 15, 17, 18, 19, 20, 26});
        Set(17, {7, 12, 14, 15, 17, 18, 19, 20, 21, 22, 26});
        Set(18, {12, 14, 15, 16, 17, 18, 19, 20, 26, 27});
        Set(19, {12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 26, 27});
        Set(20, {12, 14, 15, 16, 17, 18, 19, 20, 26});
        Set(21, {12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 26});
        // Index 7 is listed here, but Unhandled takes it out again for kind 22, so the caption of
        // a tab control is not handled in the pass. The same happens to 15 (Visible) of the grid,
        // kind 24.
        Set(22, {7, 13, 16, 17, 18, 19, 20});
        Set(23, {12, 14, 16, 17, 18, 19, 20});
        Set(24, {12, 14, 15, 16, 17, 18, 19, 20, 21});
        // A tab sheet has its caption alone, which is why InitTQlvTabSheet can do without the
        // property loop.
        Set(25, {7});
        Set(26, {16, 17, 18, 19, 20});
    }
};
// Filled by a constructor at run time, so a static initialiser in another source file must not
// count on the contents being there yet.
const TParamsTable Params;

// Indexes set for a kind that its Init routine has no handler for.
bool Unhandled(int Kind, int j)
{
    // The table still lists these pairs, so DesignHas answers true for them while InitKind skips
    // them. For the data-bound buttons, kinds 10 to 13, data source and field are skipped here
    // because XAsInvertDSState binds the button to the form's main source instead.
    switch (j)
    {
    case 14: return Kind == 9 || Kind == 13;
    case 21:
    case 22: return Kind >= 10 && Kind <= 13;
    case 7: return Kind == 22;
    case 15: return Kind == 24;
    default: return false;
    }
}

// The data bindings, the lookup settings and InvertDSState are touched only on controls whose
// design row has Custom = 1. Controls that belong to the form from the start keep the bindings
// they have, whatever the saved row says.
bool CustomOnly(int j) { return j == 21 || j == 22 || j == 23 || j == 24 || j == 25 || j == 29; }

// Null means either that the control has no source set or that its class is not in this list; the
// data-bound buttons are among the latter. DesignSetDataSource tests the same seven classes, and
// the two lists must stay equal for a recorded source to be applied again.
TDataSource* DataSourceOf(TControl* X)
{
    if (auto* c = dynamic_cast<TQlvDBActiveEdit*>(X)) return c->DataSource();
    if (auto* c = dynamic_cast<TQlvDBActiveMemo*>(X)) return c->DataSource();
    if (auto* c = dynamic_cast<TQlvDBActiveCheckBox*>(X)) return c->DataSource();
    if (auto* c = dynamic_cast<TQlvDBActiveRadioGroup*>(X)) return c->DataSource();
    if (auto* c = dynamic_cast<TQlvDBActiveCombo*>(X)) return c->DataSource();
    if (auto* c = dynamic_cast<TQlvDBLookup*>(X)) return c->DataSource();
    if (auto* c = dynamic_cast<TCustomDBGrid*>(X)) return c->DataSource();
    return nullptr;
}

// A grid has a data source but no single field, so it falls through to the empty string, as do the
// classes without data binding.
String DataFieldOf(TControl* X)
{
    if (auto* c = dynamic_cast<TQlvDBActiveEdit*>(X)) return c->DataField();
    if (auto* c = dynamic_cast<TQlvDBActiveMemo*>(X)) return c->DataField();
    if (auto* c = dynamic_cast<TQlvDBActiveCheckBox*>(X)) return c->DataField();
    if (auto* c = dynamic_cast<TQlvDBActiveRadioGroup*>(X)) return c->DataField();
    if (auto* c = dynamic_cast<TQlvDBActiveCombo*>(X)) return c->DataField();
    if (auto* c = dynamic_cast<TQlvDBLookup*>(X)) return c->DataField();
    return String();
}
} // namespace

// Another name for the table inside Params, not a copy, which is why it has to stand after Params.
const uint8_t (&DesignParams)[DesignKindCount][30] = Params.v;

// The bounds are tested before the table is read, so a kind or index out of range gives false. The
// indexes below DesignFirstProp, which hold the row's own data, also give false.
bool DesignHas(int Kind, int j)
{
    return Kind >= 0 && Kind < DesignKindCount && j >= DesignFirstProp && j <= DesignLastProp && Params.v[Kind][j];
}

bool InNoDesignSet(int Tag) { return Tag == isTQlvDBDefNavigatorToolbar || Tag == isTQlvNetscapeToolbar; }

// Puts a list of lines into one table field. One closing line break is dropped first, otherwise
// the text would end in "@" and come back with an extra empty line: "Da\r\nNu\r\n" becomes
// "Da@Nu", not "Da@Nu@".
String DesignToAt(const String& Text)
{
    String t = Text;
    if (EndsStr("\r\n", t))
        t = Copy(t, 1, t.length() - 2);
    return StringReplace(t, "\r\n", "@", {rfReplaceAll});
}

// The way back gives line breaks between the items and none at the end: "Da@Nu" becomes
// "Da\r\nNu", which a string list reads as the same two lines.
String DesignFromAt(const String& Text) { return StringReplace(Text, "@", "\r\n", {rfReplaceAll}); }

// ---------------------------------------------------------------------------------------------------------------

TDesignTool::TDesignTool(TQlvDBEditForm* aFrm, TQlvDesignTable* aCTbl, TMemTable* aSursaTbl, TMemTable* aDestTbl,
                         bool Loading)
    : isLoadingFromDisk(Loading), SourceFrm(aFrm), CTbl(aCTbl), SursaTbl(aSursaTbl), DestTbl(aDestTbl)
{
}

void TDesignTool::FillRegisters()
{
    TQlvDefaultDesignTool(SourceFrm).FillRegisters();
}

// Src and Dest read the current record of their table, so SursaTbl must already stand on the saved
// row of the control being handled; nothing in this class moves it there. Both give null without a
// table, and callers test the table before using the field.
TField* TDesignTool::Src(int j) const { return SursaTbl ? SursaTbl->FieldByName(DesignFieldNames[j]) : nullptr; }
TField* TDesignTool::Dest(int j) const { return DestTbl ? DestTbl->FieldByName(DesignFieldNames[j]) : nullptr; }

// Opens the destination row and leaves it in edit or append state for the converters; InitKind or
// InitTQlvTabSheet posts it. The result is the row's Custom flag and decides which bindings are
// handled. Without a destination table it is false, so no control counts as custom then.
bool TDesignTool::PrepareDOrig(TControl* X, int i)
{
    // The address of the control is its key in CTbl, so a row there has a meaning only as long as
    // that control exists.
    const intptr_t id = reinterpret_cast<intptr_t>(X);
    if (isLoadingFromDisk && CTbl && SursaTbl)
    {
        auto it = std::find_if(CTbl->rows.begin(), CTbl->rows.end(),
                               [id](const TQlvDesignRow& r) { return r.Control == id; });
        if (it == CTbl->rows.end())
        {
            TQlvDesignRow r;
            r.Control = id;
            r.Custom = uint8_t(Src(isFCustom)->AsInteger());
            r.ControlName = Src(isFName)->AsString();
            if (X->Parent())
            {
                r.Parent = reinterpret_cast<intptr_t>(X->Parent());
                r.ParentName = X->Parent()->Name();
            }
            CTbl->rows.push_back(r);
            // Taken again after push_back, which can invalidate the old iterator; the new row is
            // the last one. The visibility below is then written for new and existing rows alike.
            it = CTbl->rows.end() - 1;
        }
        it->Visible = Src(isFVisible)->AsBoolean() ? 1 : 0;
    }
    if (!DestTbl)
        return false;
    // Located by a scan of the rows: whatever index is active, a name is one row.
    bool found = false;
    // The names are compared without regard to case. On a match the loop stops at once, because
    // the Edit that follows works on the row where the cursor stands.
    for (DestTbl->First(); !DestTbl->Eof(); DestTbl->Next())
        if (SameText(Dest(isFName)->AsString(), X->Name()))
        {
            found = true;
            break;
        }
    if (found)
        DestTbl->Edit();
    else
    {
        DestTbl->Append();
        if (isLoadingFromDisk && SursaTbl)
        {
            // When applying, the identity of the new row comes from the saved row rather than from
            // the control, so Custom, Tip, Tree and both names stay as they were recorded.
            for (int f : {isFCustom, isFTip, isFTree, isFName, isFParentName})
                Dest(f)->SetAsVariant(Src(f)->AsVariant());
        }
        else
        {
            // When recording, the text "New" in HelpKeyword is what marks a control as custom.
            Dest(isFCustom)->SetAsInteger(X->HelpKeyword() == "New" ? 1 : 0);
            Dest(isFTip)->SetAsInteger(i);
            Dest(isFTree)->SetAsString(ParentTree);
            Dest(isFName)->SetAsString(X->Name());
            if (i != isTQlvForm && X->Parent())
                Dest(isFParentName)->SetAsString(X->Parent()->Name());
        }
        // A custom control starts with DesignAllProps, so that a later load takes its whole
        // design; another control starts at 0 and gains bits one by one through DestMakeNull. This
        // must follow the assignment of Custom, which it reads, and it happens only for a new row,
        // so an existing one keeps its bits.
        Dest(isFNULL)->SetAsInteger(Dest(isFCustom)->AsInteger() == 1 ? DesignAllProps : 0);
    }
    return Dest(isFCustom)->AsInteger() == 1;
}

// Despite the field name "NULL", a set bit means that the saved row holds a value for property j.
// Recording ignores the bits and takes each property of the kind; applying without a source table
// handles none.
bool TDesignTool::NotNullFlag(int j) const
{
    if (!isLoadingFromDisk)
        return true;
    return SursaTbl && (Src(isFNULL)->AsInteger() & DesignBit(j)) != 0;
}

// Sets the bit of j, so the destination row will pass NotNullFlag for this property when it is
// itself applied later. Recording leaves the bits as PrepareDOrig set them.
void TDesignTool::DestMakeNull(int j)
{
    if (isLoadingFromDisk && DestTbl)
        Dest(isFNULL)->SetAsInteger(Dest(isFNULL)->AsInteger() | DesignBit(j));
}

// Applying, the destination keeps the control's own value, like every converter: the original design must
// hold what the form had before the saved design, or a later save would drop the saved texts.
String TDesignTool::XAsString(const String& Value, int j)
{
    String r = Value;
    if (isLoadingFromDisk && SursaTbl)
        r = Src(j)->AsString();
    if (DestTbl)
        Dest(j)->SetAsString(Value);
    DestMakeNull(j);
    return r;
}

// Works as XAsString does for texts of several lines, which are kept in the table with "@" between
// the lines. The control's side has real line breaks both in Value and in the result.
String TDesignTool::XAsText(const String& Value, int j)
{
    String r = Value;
    if (isLoadingFromDisk && SursaTbl)
        r = DesignFromAt(Src(j)->AsString());
    if (DestTbl)
        Dest(j)->SetAsString(DesignToAt(Value));
    DestMakeNull(j);
    return r;
}

int TDesignTool::XAsInteger(int Value, int j)
{
    int r = Value;
    if (isLoadingFromDisk && SursaTbl)
        r = Src(j)->AsInteger();
    if (DestTbl)
        Dest(j)->SetAsInteger(Value);
    DestMakeNull(j);
    return r;
}

bool TDesignTool::XAsBoolean(bool Value, int j)
{
    bool r = Value;
    if (isLoadingFromDisk && SursaTbl)
        r = Src(j)->AsBoolean();
    if (DestTbl)
        Dest(j)->SetAsBoolean(Value);
    DestMakeNull(j);
    return r;
}

// The enumeration is stored as its number, here and in XAsKind, so reordering its values would
// change the meaning of saved designs.
TAlign TDesignTool::XAsAlign(TAlign Value, int j)
{
    return TAlign(XAsInteger(int(Value), j));
}

TQlvButtonKind TDesignTool::XAsKind(TQlvButtonKind Value, int j)
{
    return TQlvButtonKind(XAsInteger(int(Value), j));
}

// The kind selects which single cast is tried, so at most one of the four pointers is set. The
// current state is read before the source is changed, since it is the value that goes to the
// destination row.
bool TDesignTool::XAsInvertDSState(TControl* X, int i, int j)
{
    bool v = false;
    TQlvDBGlassButton* g = i == 10 ? dynamic_cast<TQlvDBGlassButton*>(X) : nullptr;
    TQlvDBTouchButton* t = i == 11 ? dynamic_cast<TQlvDBTouchButton*>(X) : nullptr;
    TQlvDBNiceButton* n = i == 12 ? dynamic_cast<TQlvDBNiceButton*>(X) : nullptr;
    TQlvDBButton* b = i == 13 ? dynamic_cast<TQlvDBButton*>(X) : nullptr;
    if (g) v = g->InvertDSState();
    if (t) v = t->InvertDSState();
    if (n) v = n->InvertDSState();
    if (b) v = b->InvertDSState();
    if (isLoadingFromDisk && SourceFrm)
    {
        // The binding is made here because indexes 21 and 22 are skipped for these kinds.
        // HandleProp sets the new inversion only after this returns, when the button is already
        // bound.
        TDataSource* ms = SourceFrm->MainSource();
        if (g) g->SetDataSource(ms);
        if (t) t->SetDataSource(ms);
        if (n) n->SetDataSource(ms);
        if (b) b->SetDataSource(ms);
    }
    return XAsBoolean(v, j);
}

// Looks the name up among the form's design sources without regard to case. On a match the
// destination field receives the source's own spelling of the name; with no match it stays as the
// converter left it and the result is null.
TDataSource* TDesignTool::ExtDatasource(int j, const String& DSName)
{
    if (!SourceFrm)
        return nullptr;
    for (TDataSource* ds : SourceFrm->DSDesignList)
        if (ds && UpperCase(ds->Name()) == UpperCase(DSName))
        {
            if (DestTbl)
                Dest(j)->SetAsString(ds->Name());
            return ds;
        }
    return nullptr;
}

// The names are counted from 0 but the connections from 1, so the name at position 0 gives
// connection 1 and the one at position 9 gives connection 10. An unknown name gives null.
TQlvDBDataConnection* TDesignTool::LookukupDatasource(int j, const String& DSName)
{
    for (int k = 0; k < 10; ++k)
        if (UpperCase(Design_DCNames[k]) == UpperCase(DSName))
        {
            if (DestTbl)
                Dest(j)->SetAsString(Design_DCNames[k]);
            return Design_DataConnection(k + 1);
        }
    return nullptr;
}

namespace
{
// The key is what follows "TMP_" in the table name, in upper case. For "X.TMP_DOC" the position is
// 3, so the copy starts at 7 and gives "DOC". A name without "TMP_", or a data set that is not a
// TQlvDBTable, gives an empty key, for which FindCfg finds nothing.
String TableKey(TDataSource* DS)
{
    auto* t = DS ? dynamic_cast<TQlvDBTable*>(DS->DataSet()) : nullptr;
    if (!t)
        return String();
    const String n = UpperCase(t->TableName());
    const int p = Pos("TMP_", n);
    return p == 0 ? String() : Copy(n, p + 4, n.length());
}

// The configuration row of the table key and field key; marked used. Null when there is none.
TDataSet* FindCfg(const String& TblKey, const String& FldKey)
{
    TDataSet* cfg = Design_CFGTable(false);
    if (!cfg || !cfg->Active() || TblKey.isEmpty() || FldKey.isEmpty())
        return nullptr;
    for (cfg->First(); !cfg->Eof(); cfg->Next())
    {
        TField* t = cfg->FindField("TableName");
        TField* f = cfg->FindField("FieldName");
        // Both keys must arrive in upper case, as only the table's side is converted here. The
        // cursor stays on the matching row, which MarkUsed and SetUsedField then work on; moving
        // it in between would mark another field.
        if (t && f && UpperCase(t->AsString()) == TblKey && UpperCase(f->AsString()) == FldKey)
            return cfg;
    }
    return nullptr;
}

// Writes to the row where the cursor stands, so it must directly follow a successful FindCfg. A
// configuration table without the field "Used" is left as it is.
void MarkUsed(TDataSet* cfg)
{
    if (TField* u = cfg->FindField("Used"))
    {
        cfg->Edit();
        u->SetAsInteger(1);
        cfg->Post();
    }
}
} // namespace

// The result does not tell whether the field was found but whether its row has IsCalc = 1; Finish
// uses it to make an edit read-only. A field without a configuration row gives false and so stays
// editable.
bool TDesignTool::SetUsedField(TDataSource* DS, const String& Datafield)
{
    if (!DS || !DS->DataSet() || Datafield.isEmpty())
        return false;
    TDataSet* cfg = FindCfg(TableKey(DS), UpperCase(Datafield));
    if (!cfg)
        return false;
    MarkUsed(cfg);
    TField* c = cfg->FindField("IsCalc");
    return c && c->AsInteger() == 1;
}

void TDesignTool::SetUsedGridFields(TDataSource* DS)
{
    if (!DS || !DS->DataSet())
        return;
    const String key = TableKey(DS);
    TFields& fs = DS->DataSet()->Fields();
    // Starts at index 2, so the first two fields of the data set are passed over: with five
    // fields, those at 2, 3 and 4 are looked up.
    for (int k = 2; k < fs.Count(); ++k)
    {
        const String n = UpperCase(fs[k]->FieldName());
        if (n.isEmpty())
            continue;
        if (TDataSet* cfg = FindCfg(key, n))
            MarkUsed(cfg);
    }
}

namespace
{
// Set puts the format on and its absence clears it with an empty text. Whole numbers show without
// grouping, fractional ones grouped and with at most three decimals, so 1234.5 keeps its one
// decimal. Dates and times get an edit mask instead of a display format.
void FormatField(TDataSource* DS, const String& Fld, bool Set)
{
    if (!DS || Fld.isEmpty() || !DS->DataSet())
        return;
    TField* f = DS->DataSet()->FieldByName(Fld); // a missing field raises the data set's error
    // A failure while setting the format is only traced, so one field cannot stop the pass over
    // the form's controls.
    try
    {
        switch (f->DataType())
        {
        case ftSmallint:
        case ftInteger: f->SetDisplayFormat(Set ? "###0" : ""); break;
        case ftFloat:
        case ftFMTBcd: f->SetDisplayFormat(Set ? "#,##0.###" : ""); break;
        case ftDate:
        case ftTime:
        case ftDateTime: f->SetEditMask(Set ? "99.99.9999" : ""); break;
        default: break;
        }
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("FormatField ");
    }
}
} // namespace

void TDesignTool::SetDisplayFormat(TDataSource* DS, const String& Fld) { FormatField(DS, Fld, true); }
void TDesignTool::ClearEditMask(TDataSource* DS, const String& Fld) { FormatField(DS, Fld, false); }

// Acts when a visible custom control has just received its alignment from a saved design. It must
// run after the property loop, which fills XLeft and XTop.
void TDesignTool::RePositionAlignedControl(TControl* X, int i, bool isCustom)
{
    if (!isCustom || !X->Visible() || !isLoadingFromDisk || !DesignHas(i, isFAlign) || !NotNullFlag(isFAlign))
        return;
    // The position is set while the control is hidden, so that it takes its place among the
    // aligned controls of its parent from these coordinates when it is shown again.
    X->Hide();
    X->SetLeft(XLeft);
    X->SetTop(XTop);
    X->Show();
}

// ---------------------------------------------------------------------------------------------------------------
// Property handlers

namespace
{
// Counts only together with the cast to TQlvNiceButton in SetCaptionOf. Kinds 9 and 13, the
// TQlvButton ones, are not listed and take the general way through the control itself.
bool IsButtonCaptionKind(int k) { return k == 3 || k == 6 || k == 7 || k == 8 || k == 10 || k == 11 || k == 12; }

String CaptionOf(int Kind, TControl* X)
{
    // The kind is tested along with the class, so that a plain memo, which passes the same cast,
    // is not treated as a label.
    if (auto* m = dynamic_cast<TQlvActiveMemo*>(X); m && Kind == isTQlvActiveLabel)
        return m->Caption();
    if (auto* t = dynamic_cast<TQlvTabCtrl32*>(X))
        return t->Caption();
    return X->Caption();
}

void SetCaptionOf(int Kind, TControl* X, const String& V)
{
    if (auto* m = dynamic_cast<TQlvActiveMemo*>(X); m && Kind == isTQlvActiveLabel)
        m->SetCaption(V);
    else if (auto* n = dynamic_cast<TQlvNiceButton*>(X); n && IsButtonCaptionKind(Kind))
        n->SetCaption(V);
    else if (auto* t = dynamic_cast<TQlvTabCtrl32*>(X))
        t->SetCaption(V);
    else
        X->SetCaption(V);
}
} // namespace

// A class that is not listed reads as not bold, and DesignSetBold leaves it unchanged, so the two
// lists must be extended together.
bool DesignIsBold(TControl* X)
{
    if (auto* c = dynamic_cast<TQlvActiveLabel*>(X)) return c->IsBold();
    if (auto* c = dynamic_cast<TQlvActiveEdit*>(X)) return c->IsBold();
    if (auto* c = dynamic_cast<TQlvActiveMemo*>(X)) return c->IsBold();
    if (auto* c = dynamic_cast<TQlvActiveCombo*>(X)) return c->IsBold();
    if (auto* c = dynamic_cast<TQlvNiceButton*>(X)) return c->IsBold();
    if (auto* c = dynamic_cast<TQlvButton*>(X)) return c->IsBold();
    if (auto* c = dynamic_cast<TQlvCustomRadioGroup*>(X)) return c->IsBold();
    if (auto* c = dynamic_cast<TQlvCustomCheckBox*>(X)) return c->IsBold();
    return false;
}

void DesignSetBold(TControl* X, bool V)
{
    if (auto* c = dynamic_cast<TQlvActiveLabel*>(X)) c->SetIsBold(V);
    else if (auto* c = dynamic_cast<TQlvActiveEdit*>(X)) c->SetIsBold(V);
    else if (auto* c = dynamic_cast<TQlvActiveMemo*>(X)) c->SetIsBold(V);
    else if (auto* c = dynamic_cast<TQlvActiveCombo*>(X)) c->SetIsBold(V);
    else if (auto* c = dynamic_cast<TQlvNiceButton*>(X)) c->SetIsBold(V);
    else if (auto* c = dynamic_cast<TQlvButton*>(X)) c->SetIsBold(V);
    else if (auto* c = dynamic_cast<TQlvCustomRadioGroup*>(X)) c->SetIsBold(V);
    else if (auto* c = dynamic_cast<TQlvCustomCheckBox*>(X)) c->SetIsBold(V);
}

TColor DesignColor(TControl* X)
{
    if (auto* b = dynamic_cast<TQlvButton*>(X)) return b->Color();
    return X->Color();
}

void DesignSetColor(TControl* X, TColor C)
{
    if (auto* b = dynamic_cast<TQlvButton*>(X)) b->SetColor(C);
    else if (auto* n = dynamic_cast<TQlvNiceButton*>(X)) n->SetColor(C);
    else X->SetColor(C);
}

// Gives the control's own list, not a copy, so changing it changes the control. Null for controls
// that are neither a radio group nor a combo box, which makes the Items case of HandleProp do
// nothing.
TStrings* DesignItems(TControl* X)
{
    if (auto* r = dynamic_cast<TQlvCustomRadioGroup*>(X)) return r->Items();
    if (auto* c = dynamic_cast<TComboBox*>(X)) return c->Items();
    return nullptr;
}

void DesignSetDataSource(TControl* X, TDataSource* V)
{
    if (auto* c = dynamic_cast<TQlvDBActiveEdit*>(X)) c->SetDataSource(V);
    else if (auto* c = dynamic_cast<TQlvDBActiveMemo*>(X)) c->SetDataSource(V);
    else if (auto* c = dynamic_cast<TQlvDBActiveCheckBox*>(X)) c->SetDataSource(V);
    else if (auto* c = dynamic_cast<TQlvDBActiveRadioGroup*>(X)) c->SetDataSource(V);
    else if (auto* c = dynamic_cast<TQlvDBActiveCombo*>(X)) c->SetDataSource(V);
    else if (auto* c = dynamic_cast<TQlvDBLookup*>(X)) c->SetDataSource(V);
    else if (auto* c = dynamic_cast<TCustomDBGrid*>(X)) c->SetDataSource(V);
}

void DesignSetDataField(TControl* X, const String& V)
{
    if (auto* c = dynamic_cast<TQlvDBActiveEdit*>(X)) c->SetDataField(V);
    else if (auto* c = dynamic_cast<TQlvDBActiveMemo*>(X)) c->SetDataField(V);
    else if (auto* c = dynamic_cast<TQlvDBActiveCheckBox*>(X)) c->SetDataField(V);
    else if (auto* c = dynamic_cast<TQlvDBActiveRadioGroup*>(X)) c->SetDataField(V);
    else if (auto* c = dynamic_cast<TQlvDBActiveCombo*>(X)) c->SetDataField(V);
    else if (auto* c = dynamic_cast<TQlvDBLookup*>(X)) c->SetDataField(V);
}

TDataSource* DesignDataSource(TControl* X) { return DataSourceOf(X); }
String DesignDataField(TControl* X) { return DataFieldOf(X); }

// Each case follows the same path: read the control, pass the value through the converter that
// fits the field's type, keep the result in an X member and, when applying, write it back. The
// filters are in InitKind, so a direct caller must first be sure that the property belongs to the
// kind.
void TDesignTool::HandleProp(int Kind, int j, TControl* X)
{
    const bool ap = isLoadingFromDisk;
    auto* nice = dynamic_cast<TQlvNiceButton*>(X);
    auto* touch = dynamic_cast<TQlvTouchButton*>(X);
    auto* btn = dynamic_cast<TQlvButton*>(X);
    switch (j)
    {
    case isFCaption:
        XCaption = XAsString(CaptionOf(Kind, X), j);
        if (ap)
            SetCaptionOf(Kind, X, XCaption);
        break;
    case isFCaptionVisible:
        // A control of neither button class would be recorded as false; the cases below likewise
        // fall back on a neutral value when the cast fails.
        XCaptionVisible = XAsBoolean(btn ? btn->CaptionVisible() : nice ? nice->CaptionVisible : false, j);
        if (ap && btn) btn->SetCaptionVisible(XCaptionVisible);
        if (ap && nice) nice->SetCaptionVisible(XCaptionVisible);
        break;
    case isFCentered:
        XCentered = XAsBoolean(touch ? touch->Centered() : false, j);
        if (ap && touch) touch->SetCentered(XCentered);
        break;
    case isFKind:
        XKind = XAsKind(btn ? btn->Kind() : nice ? nice->Kind() : mkCustom, j);
        if (ap && btn) btn->SetKind(XKind);
        if (ap && nice) nice->SetKind(XKind);
        break;
    case isFTipBulina:
        XTipBulina = XAsInteger(touch ? touch->TipBulina() : 0, j);
        if (ap && touch) touch->SetTipBulina(XTipBulina);
        break;
    case isFColor:
        XColor = XAsInteger(int(DesignColor(X)), j);
        if (ap) DesignSetColor(X, TColor(XColor));
        break;
    case isFMiddleColor:
        if (auto* t = dynamic_cast<TQlvTabCtrl32*>(X))
        {
            XMiddleColor = XAsInteger(int(t->MiddleColor()), j);
            if (ap) t->SetMiddleColor(TColor(XMiddleColor));
        }
        break;
    case isFParentColor:
        XParentColor = XAsBoolean(X->ParentColor(), j);
        if (ap) X->SetParentColor(XParentColor);
        break;
    case isFVisible:
        XVisible = XAsBoolean(X->Visible(), j);
        if (ap) X->SetVisible(XVisible);
        break;
    case isFAlign:
        // Align has index 16 and is therefore applied before the coordinates at 17 to 20.
        // RePositionAlignedControl sets left and top once more for custom controls because of the
        // alignment.
        XAlign = XAsAlign(X->Align(), j);
        if (ap) X->SetAlign(XAlign);
        break;
    case isFLeft:
        XLeft = XAsInteger(X->Left(), j);
        if (ap) X->SetLeft(XLeft);
        break;
    case isFTop:
        XTop = XAsInteger(X->Top(), j);
        if (ap) X->SetTop(XTop);
        break;
    case isFWidth:
        XWidth = XAsInteger(X->Width(), j);
        if (ap) X->SetWidth(XWidth);
        break;
    case isFHeight:
        XHeight = XAsInteger(X->Height(), j);
        if (ap) X->SetHeight(XHeight);
        break;
    case isFDatasource:
        if (ap)
        {
            TDataSource* cur = DataSourceOf(X);
            const String name = XAsString(cur ? cur->Name() : String(), j);
            // The saved name is turned into a source of this form; a name not found there gives
            // null, and the control is then left without a source.
            XDatasource = ExtDatasource(j, name);
            DesignSetDataSource(X, XDatasource);
        }
        else if (TDataSource* cur = DataSourceOf(X))
        {
            XAsString(cur->Name(), j);
            XDatasource = ExtDatasource(j, cur->Name());
        }
        break;
    case isFDataField:
        XDatafield = XAsString(DataFieldOf(X), j);
        if (ap) DesignSetDataField(X, XDatafield);
        break;
    case isFLookupSource:
        if (auto* l = dynamic_cast<TQlvDBLookup*>(X))
        {
            if (ap)
            {
                const String name = XAsString(l->LookupSource() ? l->LookupSource()->Name() : String(), j);
                // Lookup sources come from the shared design connections, not from the form's own
                // list as the data source does.
                XLookupSource = LookukupDatasource(j, name);
                l->SetLookupSource(XLookupSource);
            }
            else if (l->LookupSource())
            {
                XAsString(l->LookupSource()->Name(), j);
                XLookupSource = LookukupDatasource(j, l->LookupSource()->Name());
            }
        }
        break;
    case isFLookupField:
        if (auto* l = dynamic_cast<TQlvDBLookup*>(X))
        {
            XLookupField = XAsString(l->LookupField(), j);
            if (ap) l->SetLookupField(XLookupField);
        }
        break;
    case isFLookupDisplay:
        if (auto* l = dynamic_cast<TQlvDBLookup*>(X))
        {
            XLookupDisplay = XAsString(l->LookupDisplay(), j);
            if (ap) l->SetLookupDisplay(XLookupDisplay);
        }
        break;
    case isFBold:
        XBold = XAsBoolean(DesignIsBold(X), j);
        if (ap) DesignSetBold(X, XBold);
        break;
    case isFItems:
        if (TStrings* items = DesignItems(X))
        {
            XItemsText = XAsText(items->Text(), j);
            if (ap)
            {
                // A radio group takes the new choices through SetItems, while a combo box has the
                // text of its own list replaced in place.
                if (auto* r = dynamic_cast<TQlvCustomRadioGroup*>(X))
                {
                    TStringList l;
                    l.SetText(XItemsText);
                    r->SetItems(&l);
                }
                else
                    items->SetText(XItemsText);
            }
        }
        break;
    case isFValues:
        // Runs after Items, whose index is one lower, so when a design is applied the group
        // already has its choices when the stored values arrive.
        if (auto* r = dynamic_cast<TQlvDBActiveRadioGroup*>(X))
        {
            XValuesText = XAsText(r->Values()->Text(), j);
            if (ap)
            {
                TStringList l;
                l.SetText(XValuesText);
                r->SetValues(&l);
            }
        }
        break;
    case isFInvertDSState:
        XInvertDSState = XAsInvertDSState(X, Kind, j);
        if (ap)
        {
            if (auto* g = dynamic_cast<TQlvDBGlassButton*>(X)) g->SetInvertDSState(XInvertDSState);
            else if (auto* t = dynamic_cast<TQlvDBTouchButton*>(X)) t->SetInvertDSState(XInvertDSState);
            else if (auto* n = dynamic_cast<TQlvDBNiceButton*>(X)) n->SetInvertDSState(XInvertDSState);
            else if (auto* b = dynamic_cast<TQlvDBButton*>(X)) b->SetInvertDSState(XInvertDSState);
        }
        break;
    default: break;
    }
}

// Runs after the property loop because it needs the final source, field, items and values. Marking
// fields as used happens only for custom controls and only when applying.
void TDesignTool::Finish(int Kind, TControl* X)
{
    const bool ap = isLoadingFromDisk;
    switch (Kind)
    {
    case isTQlvDBLookup:
    case isTQlvDBActiveCheckBox:
    case isTQlvDBActiveMemo:
        if (IsCustom && ap)
            SetUsedField(DataSourceOf(X), DataFieldOf(X));
        break;
    case isTQlvDBActiveEdit:
        if (IsCustom)
        {
            auto* e = dynamic_cast<TQlvDBActiveEdit*>(X);
            // Applying puts the formats on the field and recording takes them off again, so the
            // two directions undo each other on the bound data set.
            if (ap)
                SetDisplayFormat(DataSourceOf(X), DataFieldOf(X));
            else
                ClearEditMask(DataSourceOf(X), DataFieldOf(X));
            // A field configured as calculated makes its edit read-only; the same call also marks
            // the field as used.
            if (ap && e)
                e->SetReadOnly(SetUsedField(e->DataSource(), e->DataField()));
        }
        break;
    case isTQlvDBActiveRadioGroup:
        if (IsCustom)
            if (auto* r = dynamic_cast<TQlvDBActiveRadioGroup*>(X))
            {
                // A group without stored values gets the numbers of its choices: with the items
                // "Da" and "Nu" the values become "1" and "2". This must come before the source is
                // attached again below.
                if (r->Values()->Text().isEmpty())
                {
                    TStringList v;
                    for (int k = 1; k <= r->Items()->Count(); ++k)
                        v.Add(IntToStr(k));
                    r->SetValues(&v);
                }
                TDataSource* ds = r->DataSource();
                // Detaching and attaching the same source makes the group match its new items and
                // values with the current record. The source is kept in ds, since the control has
                // lost it by then; the combo box below does the same.
                r->SetDataSource(nullptr);
                r->SetDataSource(ds);
                r->Repaint();
                if (ap)
                    SetUsedField(ds, r->DataField());
            }
        break;
    case isTQlvDBActiveCombo:
        if (IsCustom)
            if (auto* c = dynamic_cast<TQlvDBActiveCombo*>(X))
            {
                TDataSource* ds = c->DataSource();
                c->SetDataSource(nullptr);
                c->SetDataSource(ds);
                c->Repaint();
                if (ap)
                    SetUsedField(ds, c->DataField());
            }
        break;
    case isTQlvDBGrid:
        if (IsCustom && ap)
            SetUsedGridFields(DataSourceOf(X));
        break;
    default: break;
    }
}

// Moves one of the form's add/delete panels next to a custom grid. The Tag of the grid's data
// source chooses it: Tag 2 gives PanelAddDel[1]. Tags outside 1 to 3, or an empty place in the
// array, move nothing.
void TDesignTool::AddDelPanel(TControl* Grid)
{
    if (!SourceFrm)
        return;
    bool any = false;
    for (TPanel* p : SourceFrm->PanelAddDel)
        any = any || p;
    if (!any)
        return;
    TDataSource* ds = DataSourceOf(Grid);
    for (TDataSource* d : SourceFrm->DSDesignList)
        if (d && d == ds)
        {
            const int t = int(d->Tag());
            if (t >= 1 && t <= 3 && SourceFrm->PanelAddDel[t - 1])
            {
                TPanel* p = SourceFrm->PanelAddDel[t - 1];
                p->SetVisible(true);
                p->SetParent(Grid->Parent());
                return;
            }
        }
}

// Runs the whole sequence for one control. PrepareDOrig comes first because it sets the custom
// flag and opens the row that the converters write to.
void TDesignTool::InitKind(int Kind, TControl* X)
{
    if (Kind == isTQlvTabSheet)
    {
        InitTQlvTabSheet(X);
        return;
    }
    IsCustom = PrepareDOrig(X, Kind);
    // The ascending order matters: the data source (21) is bound before the field (22) that is
    // looked up in it, and Items (27) come before Values (28).
    for (int j = DesignFirstProp; j <= DesignLastProp; ++j)
    {
        if (!DesignHas(Kind, j) || !NotNullFlag(j) || Unhandled(Kind, j))
            continue;
        if (CustomOnly(j) && !IsCustom)
            continue;
        if ((j == isFLookupSource || j == isFLookupField || j == isFLookupDisplay) && Kind != isTQlvDBLookup)
            continue;
        HandleProp(Kind, j, X);
    }
    Finish(Kind, X);
    if (Kind != isTQlvForm)
        RePositionAlignedControl(X, Kind, IsCustom);
    // Closes the row that PrepareDOrig opened. It comes after the loop, so that the values and
    // NULL bits of one control are stored together.
    if (DestTbl)
        DestTbl->Post();
    if (Kind == isTQlvDBGrid && IsCustom)
        AddDelPanel(X);
}

// A tab sheet gets neither Finish nor repositioning, only its caption, but its destination row is
// opened and posted as for the other kinds.
void TDesignTool::InitTQlvTabSheet(TControl* X)
{
    IsCustom = PrepareDOrig(X, isTQlvTabSheet);
    if (DesignHas(isTQlvTabSheet, isFCaption) && NotNullFlag(isFCaption))
        HandleProp(isTQlvTabSheet, isFCaption, X);
    if (DestTbl)
        DestTbl->Post();
}

// The entry for a kind number that may come from outside the valid range: such a number, a null
// control or kind TQlvNetscapeToolbar is passed over without an error. The navigator toolbar does
// go through, although InNoDesignSet names both.
void TDesignTool::InitControl(int Tip, TControl* Control)
{
    if (Control && Tip >= 0 && Tip < DesignKindCount && Tip != isTQlvNetscapeToolbar)
        InitKind(Tip, Control);
}

// Hands over to the overload for TQlvDBGrid; a control of another class, or null, is ignored.
void TDesignTool::CreateGridColums(TControl* Grid)
{
    if (auto* g = dynamic_cast<TQlvDBGrid*>(Grid))
        CreateGridColums(g);
}
