// Lookup columns: the text of a stored code from a view, the server decoder or a list, cached per column, and
// the cell's button that picks another record.
#include "framework/grids/QlvGridLookup.h"

#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvDBListDlg.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSearchTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Forms.h"

TQlvDBColumnLookup::TQlvDBColumnLookup() : FLookupLink(std::make_unique<TFieldDataLink>()) {}
// Detached first, so that the source keeps no pointer to a destroyed link. The list dialog is not
// deleted here, because the grid owns it.
TQlvDBColumnLookup::~TQlvDBColumnLookup() { FLookupLink->SetDataSource(nullptr); }

namespace
{
// The cast settles the type: int64_t is long on some platforms and long long on others, and
// Variant's constructors could otherwise be ambiguous.
Variant Big(int64_t v) { return Variant(static_cast<long long>(v)); }

// Takes the first name off the list and shortens the caller's text. "COD; NUME" returns "COD" and
// leaves "NUME"; the last name leaves an empty list, which ends the loop in RecordText. At most
// 255 characters of the remainder are kept.
String NextName(String &List)
{
    const int p = Pos(";", List);
    if (p == 0)
    {
        const String name = Trim(List);
        List.clear();
        return name;
    }
    const String name = Trim(Copy(List, 1, p - 1));
    List = Trim(Copy(List, p + 1, 255));
    return name;
}

// Joins the named fields of the table's current record, so the caller must have positioned it.
// "A;B" with the separator "-" gives "1-2" for the values 1 and 2. An empty name is skipped, but
// an empty value still gets its separator. "#" stands for a carriage return.
String RecordText(const String &Spec, TDataSet *Table, const String &Separator)
{
    String list = Spec, text;
    bool first = true;
    while (!list.isEmpty())
    {
        const String name = NextName(list);
        if (name.isEmpty())
            continue;
        const String value = Table->FieldByName(name)->AsString();
        if (!first)
            text += Separator == "#" ? String(QChar(13)) : Separator;
        text += value;
        first = false;
    }
    return text;
}
} // namespace

// Made at the first request, even from a const getter, so a column whose lookup properties are
// never touched carries no lookup data.
TQlvDBColumnLookup &TQlvDBColumn::Lookup() const
{
    if (!FLookup)
        FLookup = std::make_unique<TQlvDBColumnLookup>();
    return *FLookup;
}

TDataSource *TQlvDBColumn::LookupSource() const { return Lookup().FLookupLink->DataSource(); }
String TQlvDBColumn::LookupField() const { return Lookup().FLookupLink->FieldName(); }
const String &TQlvDBColumn::LookupDisplay() const { return Lookup().FLookupDisplay; }
int64_t TQlvDBColumn::KeyValue() const { return Lookup().FKeyValue; }
const String &TQlvDBColumn::LookupText() const { return Lookup().FLookupText; }

// The cached texts came from the former source, so they are dropped. Setting the same source again
// returns early and keeps them.
void TQlvDBColumn::SetLookupSource(TDataSource *Value)
{
    if (Value == LookupSource())
        return;
    Lookup().FLookupLink->SetDataSource(Value);
    ClearLookupCache();
    UpdateFieldLink();
}

void TQlvDBColumn::SetLookupField(const String &Value)
{
    // Names are compared and kept in upper case, so a change of case alone does not empty the
    // cache.
    const String v = Value.toUpper();
    if (v == LookupField())
        return;
    Lookup().FLookupLink->SetFieldName(v);
    ClearLookupCache();
}

void TQlvDBColumn::SetLookupDisplay(const String &Value)
{
    Lookup().FLookupDisplay = Trim(Value.toUpper());
    UpdateText();
}

bool TQlvDBColumn::HasLookup() const
{
    return LookupSource() && !LookupField().isEmpty();
}

bool TQlvDBColumn::GetIsLookupBtn() const
{
    return FButtonStyle == cbsLookupOnly && HasLookup();
}

namespace
{
// The dialog style reads the source's dataset directly, and the other styles need a data
// connection with a view. Null means that no lookup is possible, and the callers test for it.
TDataSet *LookupTable(const TQlvDBColumn *c)
{
    TDataSource *s = c->LookupSource();
    if (!s)
        return nullptr;
    if (c->LookupStyle == lcsDialog)
        return c->LookupField().isEmpty() ? nullptr : s->DataSet();
    auto *dc = dynamic_cast<TQlvDBDataConnection *>(s);
    return dc && dc->Props() ? dc->Props()->View() : nullptr;
}
} // namespace

// Returns "?" when nothing can be looked up or the code is 0, and "Cod inexistent: 25" for an
// unknown code 25. FKeyNotFound tells GetCachedText whether the answer may be kept. A lookup can
// move the current record of the lookup table.
String TQlvDBColumn::GetLookupText(int64_t Code)
{
    String result = "?";
    if (Grid() && Grid()->ComponentState().Contains(csDesigning))
        return result;
    TQlvDBColumnLookup &l = Lookup();
    TDataSet *table = LookupTable(this);
    const String missing = "Cod inexistent: " + String::number(Code);
    if (LookupStyle == lcsView)
    {
        auto *dc = dynamic_cast<TQlvDBDataConnection *>(LookupSource());
        if (!dc || !table)
            return result;
        // Assumed missing until found, so the early returns below do not leave an answer that
        // would be cached.
        l.FKeyNotFound = true;
        TQlvDBDataViewInfo *info = dc->Props()->Info();
        // A view that is not open, or one set to be decoded by the server, is not searched here.
        // The server gives the text if a decode table is named; otherwise the result stays "?".
        if (!table->Active() || (info && info->DecodeFromServerObj))
        {
            if (info && !info->InfoDecodeTable.isEmpty())
            {
                result = GetTextFromServer(info->InfoDecodeTable, LookupField(), l.FLookupDisplay, Code, Separator, false);
                l.FKeyNotFound = false;
            }
            return result;
        }
        TField *key = table->FindField(LookupField());
        // The current record is tried first, which saves a search when neighbouring rows hold the
        // same code.
        if ((key && !table->IsEmpty() && key->AsLargeInt() == Code) || dc->Props()->SetToPos(QChar(13), Code))
        {
            l.FKeyNotFound = false;
            return RecordText(l.FLookupDisplay, table, Separator);
        }
        return Code != 0 ? missing : result;
    }
    if (!table)
        return result;
    // Opening the table and choosing the index of its first field are done once per column, not
    // for each cell.
    if (!l.FAlreadyChecked)
    {
        if (!table->Active())
            table->Open();
        if (auto *st = dynamic_cast<TQlvDBSearchTable *>(table))
            SwitchToFieldIndex(st, table->Fields(0)->FieldName(), false);
        l.FAlreadyChecked = true;
    }
    // Refreshed at each call, so that changed records are seen. This style does not use the
    // column's cache.
    table->Refresh();
    if (table->Locate(LookupField(), Big(Code), {}))
    {
        l.FKeyNotFound = false;
        return RecordText(l.FLookupDisplay, table, Separator);
    }
    l.FKeyNotFound = true;
    return Code != 0 ? missing : result;
}

void TQlvDBColumn::SetKeyValue(int64_t Value)
{
    Lookup().FKeyValue = Value;
    UpdateText();
}

void TQlvDBColumn::UpdateText()
{
    // For a column that is not a lookup button the last text stays as it was.
    if (IsLookupBtn())
        Lookup().FLookupText = GetLookupText(Lookup().FKeyValue);
}

// The text for the current row is sought in order of cost: the event, the cache, then a real
// lookup. A null field counts as code 0. The lookup also makes the row's code the column's
// KeyValue, which Edit later starts from.
String TQlvDBColumn::GetCachedText()
{
    TField *f = Field();
    const int64_t code = f && !f->IsNull() ? f->AsLargeInt() : 0;
    if (String t; OnLookupRowText && OnLookupRowText(this, code, t))
        return t;
    TQlvDBColumnLookup &l = Lookup();
    if (LookupStyle == lcsView)
        for (const TQlvDBCachedKey &k : FLookupCache)
            if (k.KeyValue == code)
                return k.Value;
    SetKeyValue(code);
    // Unknown codes are not kept, so a record added later is found at the next painting.
    if (LookupStyle == lcsView && !l.FKeyNotFound)
        FLookupCache.push_back({code, l.FLookupText, clNone});
    return l.FLookupText;
}

void TQlvDBColumn::ClearLookupCache() { FLookupCache.clear(); }

// The dialog takes the source, field and display names when it is made, and the same dialog serves
// later calls.
TQlvDBListDlg *TQlvDBColumn::GetDBListDlg()
{
    TQlvDBColumnLookup &l = Lookup();
    if (!l.FDBListDlg)
    {
        l.FDBListDlg = new TQlvDBListDlg(Grid());
        l.FDBListDlg->SetLookupSource(LookupSource());
        l.FDBListDlg->LookupField = LookupField();
        l.FDBListDlg->LookupDisplay = l.FLookupDisplay;
        l.FDBListDlg->SetSorted(true);
    }
    return l.FDBListDlg;
}

void TQlvDBColumn::UpdateFieldLink() {}

// Copies the code of the view's current record into the grid's field. Edit calls it after a
// confirmed search, and during a multiple selection the view calls it through AfterChoose. The
// handler that was there before runs at the end in either case, even when storing the code fails.
void TQlvDBColumn::DoAfterChoose(TObject *Sender)
{
    TQlvDBColumnLookup &l = Lookup();
    const TNotifyEvent saved = l.FOldAfterChoose;
    auto *dc = dynamic_cast<TQlvDBDataConnection *>(LookupSource());
    try
    {
        if (dc && dc->Props() && dc->Props()->View())
        {
            TField *key = dc->Props()->View()->FindField(LookupField());
            if (key && key->AsLargeInt() != l.FKeyValue)
                SetKeyValue(key->AsLargeInt());
            if (TField *f = Field())
            {
                f->SetAsLargeInt(l.FKeyValue);
                if (f->DataSet())
                    f->DataSet()->UpdateRecord();
            }
        }
    }
    catch (...)
    {
        if (saved)
            saved(Sender);
        throw;
    }
    if (saved)
        saved(Sender);
}

// Opens the picker for the current cell. A lookup-only button without a complete lookup merely
// puts the record in edit mode; the view style uses the search window, and the others the list
// dialog.
void TQlvDBColumn::Edit()
{
    TField *f = Field();
    TQlvDBCustomGrid *g = QlvGrid();
    if (!IsLookupBtn())
    {
        if (FButtonStyle == cbsLookupOnly && f)
            TryEdit(f, g);
        return;
    }
    TQlvDBColumnLookup &l = Lookup();
    TWinControl *align = LookupControl ? LookupControl : static_cast<TWinControl *>(g);
    if (LookupStyle == lcsView)
    {
        auto *dc = dynamic_cast<TQlvDBDataConnection *>(LookupSource());
        if (!dc || !dc->EnsureConnected() || !dc->Props())
            return;
        TQlvDBDataViewProps *props = dc->Props();
        TQlvDBDataViewInfo *info = props->Info();
        auto *form = g ? dynamic_cast<TQlvDBEditForm *>(g->Owner()) : nullptr;
        // A non-modal form in a multi-form item has its view moved to the main connection. The
        // dataset is closed first, since the connection is changed under it.
        if (form && form->MultiFormItem && !form->FormState().Contains(fsModal) && info &&
            info->SQLConnection() != Qlv32_MainSQLConnection)
        {
            if (dc->DataSet() && dc->DataSet()->Active())
                dc->DataSet()->Close();
            info->SetSQLConnection(Qlv32_MainSQLConnection);
        }
        if (info && info->GetViewClosed && dc->DataSet() && !dc->DataSet()->Active())
            dc->DataSet()->Open();
        // TryEdit stands last, so the record enters edit mode only when the source is active and
        // the field exists.
        if (dc->State() == dsInactive || !f || !TryEdit(f, g))
            return;
        // The handler is replaced for the time of the search, and the original is kept so that
        // DoAfterChoose can pass the call on. Both exits below must put it back.
        if (props->MultiSelect)
        {
            l.FOldAfterChoose = props->AfterChoose;
            props->AfterChoose = [this](TObject *s) { DoAfterChoose(s); };
        }
        props->CreateSearch();
        TDataSet *view = props->View();
        if (l.FKeyValue > 0)
        {
            // Used when the current code is not in the loaded view: for the field COD and the code
            // 125 the filter is "COD=125".
            if (!(view && !view->IsEmpty() && view->Locate(LookupField(), Big(l.FKeyValue), {})))
                props->SetSQLFilterText(LookupField() + "=" + String::number(l.FKeyValue));
        }
        // The search may change the edit mode, so it is restored after a normal end and after an
        // exception.
        const TQlvDBEditMode mode = props->EditMode();
        int result = 0;
        try
        {
            props->SetToPos(QChar(13), l.FKeyValue);
            QChar key(13);
            result = props->ShowSearch(key, align, -1, f->IsNull() ? -1 : f->AsLargeInt(), -1);
        }
        catch (...)
        {
            props->SetEditMode(mode);
            if (props->MultiSelect)
                props->AfterChoose = l.FOldAfterChoose;
            throw;
        }
        props->SetEditMode(mode);
        if (props->MustResetCache)
            ClearLookupCache();
        if (props->MultiSelect)
            props->AfterChoose = l.FOldAfterChoose;
        if (result == mrOk)
        {
            // Cleared so that DoAfterChoose stores the code without calling the original handler
            // from here.
            l.FOldAfterChoose = nullptr;
            DoAfterChoose(props->View());
        }
        return;
    }
    TDataSet *table = LookupTable(this);
    if (!table || LookupSource()->State() == dsInactive || !f || !TryEdit(f, g))
        return;
    // Puts the table on the current code before the list opens. The result is not needed, since an
    // unknown code may still be replaced by a choice.
    table->Locate(LookupField(), Big(l.FKeyValue), {});
    TQlvDBListDlg *dlg = GetDBListDlg();
    const int i = dlg->Execute(align, 0, 0);
    // A negative index means that nothing was chosen, and the field keeps its value.
    if (i < 0)
        return;
    const int64_t code = dlg->Cod(i);
    if (code != l.FKeyValue)
        SetKeyValue(code);
    f->SetAsLargeInt(l.FKeyValue);
    if (f->DataSet())
        f->DataSet()->UpdateRecord();
}
