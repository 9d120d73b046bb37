/*
 * Builds the SQL that a view's list sends to the server at each open, and puts one saved record
 * back into the cached list without reading the whole list again. The text comes from the view's
 * info object when there is one, otherwise from the SQL property or the query's current text; it
 * is then joined with the checked filter, resolved for the owner and installed before the base
 * class prepares the open. The filtered kind starts on a condition that matches nothing, and a
 * later change of filter closes and reopens an active table. Position is kept across local
 * filtering by bookmark, and found again by record code after a record is put back.
 */
#include "framework/data/QlvDBSearchTable.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDebug.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TexteCtrl32.h"
#include "platform/db/Errors.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <memory>

int QLVDB_DEFAULTCODEFIELD = 0;
// Set in DoBeforeOpen and cleared in DoAfterOpen, so after an open that failed it is still true.
bool Qlv_ErrOpen = false;

namespace
{
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }
} // namespace

// Scans once from left to right and throws EDatabaseError at the first forbidden thing, so a
// normal return means the filter was accepted. Quoted parts are jumped over whole: NAME = 'DROP'
// passes, while DROP outside quotes is refused. An empty text passes.
void CheckSimpleSQLFilter(const String &Filter)
{
    // Compared with whole words in upper case, so a column named UPDATED or DO_NR is accepted
    // although it contains a listed word.
    static const char *const forbidden[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "MERGE",   "DROP",  "ALTER",
                                            "CREATE", "GRANT",  "REVOKE", "TRUNCATE", "EXECUTE", "EXEC", "CALL",
                                            "COPY",   "DO",     "INTO",   "UNION",   "PERFORM", "BEGIN", "DECLARE"};
    auto refuse = [&Filter] { throw EDatabaseError("Filtru nepermis: " + Filter); };
    const int n = Filter.size();
    int depth = 0;
    for (int i = 0; i < n; ++i)
    {
        const QChar c = Filter[i];
        if (c == '\'' || c == '"')
        {
            // A doubled quote belongs to the quoted text. In 'a''b' the scan meets the quote at
            // index 2, sees its twin at 3, steps over both and ends at index 5.
            int j = i + 1;
            for (;; ++j)
            {
                // A quote left open would take in whatever the statement holds after the filter,
                // so it is refused.
                if (j >= n)
                    refuse();
                if (Filter[j] == c)
                {
                    if (j + 1 < n && Filter[j + 1] == c)
                    {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            i = j;
            continue;
        }
        // A semicolon ends a statement, and the dollar sign and the backslash can open quoting or
        // escape forms that this scan does not follow.
        if (c == ';' || c == '$' || c == '\\')
            refuse();
        if ((c == '-' && i + 1 < n && Filter[i + 1] == '-') || (c == '/' && i + 1 < n && Filter[i + 1] == '*'))
            refuse();
        if (c == '(')
            ++depth;
        // A balanced total is not enough: in "A=1) OR (B=2" the count ends at 0, but the first
        // closing parenthesis takes it to -1, which would close a group opened outside the filter.
        if (c == ')' && --depth < 0)
            refuse();
        if (IsWordChar(c) && (i == 0 || !IsWordChar(Filter[i - 1])))
        {
            int j = i;
            while (j < n && IsWordChar(Filter[j]))
                ++j;
            const String word = UpperCase(Copy(Filter, i + 1, j - i));
            for (const char *f : forbidden)
                if (word == f)
                    refuse();
            // Leaves i on the last letter of the word, because the loop itself moves to the next
            // character.
            i = j - 1;
        }
    }
    if (depth != 0)
        refuse();
}

// ------------------------------------------------------------------------------------------------------------

TQlvDBDataViewCfg::TQlvDBDataViewCfg(TComponent *AOwner) : TComponent(AOwner) {}

TQlvDBDataViewCfg::~TQlvDBDataViewCfg()
{
    SearchFields.Clear();
    SearchBookmarks.Clear();
    SearchIndexes.Clear();
    Fields.Clear();
    DefaultBookmarkIdx = -1;
}

void TQlvDBDataViewCfg::Assign(const TPersistent *Source)
{
    auto *s = dynamic_cast<const TQlvDBDataViewCfg *>(Source);
    if (!s)
    {
        TComponent::Assign(Source);
        return;
    }
    SearchFields.Assign(&s->SearchFields);
    SearchBookmarks.Assign(&s->SearchBookmarks);
    SearchIndexes.Assign(&s->SearchIndexes);
    Fields.Assign(&s->Fields);
    SearchTableName = s->SearchTableName;
    PrimaryKeyField = s->PrimaryKeyField;
    PrimaryKeyName = s->PrimaryKeyName;
    DefaultBookmarkIdx = s->DefaultBookmarkIdx;
}

// ------------------------------------------------------------------------------------------------------------

TQlvDBSearchTable::TQlvDBSearchTable(TComponent *AOwner) : TQlvDBSQLTable(AOwner), FSQLProps(new TQlvDBSQLProperty)
{
    SetCachedUpdates(true);
}

TQlvDBSearchTable::~TQlvDBSearchTable() { delete FSQLProps; }

void TQlvDBSearchTable::SetSQLProps(TQlvDBSQLProperty *Value)
{
    if (!Value)
        return;
    FSQLProps->Assign(Value);
    SetSQLText(FSQLProps->Text());
}

bool TQlvDBSearchTable::LocateByPK(int64_t Code)
{
    // the code field is the view's record code field, as for the direct tables
    if (!Active() || QLVDB_DEFAULTCODEFIELD >= FieldCount())
        return false;
    return Locate(Fields(QLVDB_DEFAULTCODEFIELD)->FieldName(), Variant(Code), {});
}

// ------------------------------------------------------------------------------------------------------------

TQlvDBDirectSearchTable::TQlvDBDirectSearchTable(TComponent *AOwner) : TQlvDBSQLTable(AOwner)
{
    // With cached updates, the row that RefreshAtPK appends or edits changes the client's copy of
    // the list and is not sent to the server by its Post.
    SetCachedUpdates(true);
}

TQlvDBDirectSearchTable::~TQlvDBDirectSearchTable()
{
    delete FSQLProps;
    FSQLProps = nullptr;
}

TQlvDBSQLProperty *TQlvDBDirectSearchTable::CreateSQLProperty() { return new TQlvDBSQLProperty; }

// Value is copied, so the caller keeps its own object. The open state is read before the text
// changes and applied afterwards: an open table shows the new statement at once, a closed one
// stays closed.
void TQlvDBDirectSearchTable::SetSQLProps(TQlvDBSQLProperty *Value)
{
    if (!Value)
        return;
    if (!FSQLProps)
        FSQLProps = CreateSQLProperty();
    FSQLProps->Assign(Value);
    const bool wasOpen = Active();
    if (auto *c = dynamic_cast<TQlvSQLConnection *>(Connection()))
        FSQLProps->SetDBOwnerPrefix(c->Admin());
    const String text = FSQLProps->SQLWithOwner();
    SetSQLText(text);
    if (SQL().Count() > 0)
        SetActive(wasOpen);
}

// Returns false without searching when the table is closed or has too few fields for the
// configured code field number.
bool TQlvDBDirectSearchTable::LocateByPK(int64_t Code)
{
    if (!Active() || QLVDB_DEFAULTCODEFIELD >= FieldCount())
        return false;
    return Locate(Fields(QLVDB_DEFAULTCODEFIELD)->FieldName(), Variant(Code), {});
}

// The bookmark is taken before Change and used only if it is still valid. When the new filter
// hides the current row, the cursor stays where Change left it.
void TQlvDBDirectSearchTable::KeepPosition(const std::function<void()> &Change)
{
    if (!Active())
    {
        Change();
        return;
    }
    const TBookmark b = GetBookmark();
    Change();
    if (!b.isEmpty() && BookmarkValid(b))
        GotoBookmark(b);
}

void TQlvDBDirectSearchTable::SetFiltered(bool Value)
{
    if (Value == Filtered())
        return;
    KeepPosition([&] { TDataSet::SetFiltered(Value); });
}

void TQlvDBDirectSearchTable::SetFilterText(const String &Value)
{
    if (Value == Filter())
        return;
    KeepPosition([&] { TDataSet::SetFilter(Value); });
}

void TQlvDBDirectSearchTable::DoBeforeOpen()
{
    String text;
    TQlvDBDataViewProps *props = ViewProps();
    TQlvDBDataViewInfo *info = props ? props->Info() : nullptr;
    if (info)
    {
        info->UpdateSaveName();
        if (info->OnCustomizeSqlText)
        {
            // The configuration is loaded before the handler runs, so the handler works on the
            // loaded text and its result is what is read from SQL() below.
            info->LoadSQLConfig();
            info->OnCustomizeSqlText(info);
        }
        text = info->SQL()->Text();
    }
    else
        text = FSQLProps ? FSQLProps->Text() : SQLText();
    const bool filtering = FilterOn();
    const String filter = filtering ? FilterText() : String();
    // Checked again at the point of use, since a filter can also reach the SQL property without
    // passing through SetSimpleSQLFilter.
    if (filtering && !filter.isEmpty())
        CheckSimpleSQLFilter(filter);
    FResolvedSQL = GetSqlWithOwner(Trim(text), filtering, filter);
    SetSQLText(FResolvedSQL);
    Qlv_ErrOpen = true;
    TQlvDBSQLTable::DoBeforeOpen();
}

void TQlvDBDirectSearchTable::DoAfterOpen()
{
    Qlv_ErrOpen = false;
    if (MsgHolderSQL)
        qlvdata::TraceElapsedSQL(Name());
    TQlvDBSQLTable::DoAfterOpen();
}

// Rebuilds the statement only for a view whose handler can change it; otherwise the refresh
// repeats the text already installed. ResolvedSQL keeps the text of the last open.
void TQlvDBDirectSearchTable::DoBeforeRefresh()
{
    TQlvDBDataViewProps *props = ViewProps();
    TQlvDBDataViewInfo *info = props ? props->Info() : nullptr;
    if (info && info->OnCustomizeSqlText)
    {
        info->OnCustomizeSqlText(info);
        if (!FSQLProps)
            FSQLProps = CreateSQLProperty();
        FSQLProps->Assign(info->SQL());
        const bool filtering = FilterOn();
        SetSQLText(GetSqlWithOwner(Trim(info->SQL()->Text()), filtering, filtering ? FilterText() : String()));
    }
    TQlvDBSQLTable::DoBeforeRefresh();
}

// ------------------------------------------------------------------------------------------------------------

TQlvDBFilteredDirectSearchTable::TQlvDBFilteredDirectSearchTable(TComponent *AOwner)
    : TQlvDBDirectSearchTable(AOwner)
{
    if (!FSQLProps)
        FSQLProps = CreateSQLProperty();
    // A condition that is false for each row: until a real filter is set, an open brings the
    // columns and no rows.
    FSQLProps->SetSimpleFilter("1=0");
    FSQLProps->SetFilteringEnabled(true);
    FPKDataset = new TQlvDBSQLTable(this);
}

TQlvDBFilteredDirectSearchTable::~TQlvDBFilteredDirectSearchTable()
{
    if (FPKDataset)
    {
        FPKDataset->Close();
        delete FPKDataset;
        FPKDataset = nullptr;
    }
}

String TQlvDBFilteredDirectSearchTable::SimpleSQLFilter() const
{
    return FSQLProps ? FSQLProps->SimpleFilter() : String();
}

// Bound controls are held still between the close and the open, and are released on both exits
// because a disabled count left behind would freeze them.
void TQlvDBFilteredDirectSearchTable::Reopen()
{
    DisableControls();
    try
    {
        Close();
        Open();
    }
    catch (...)
    {
        EnableControls();
        throw;
    }
    EnableControls();
}

// The check comes before the value is stored, so a refused filter leaves the earlier one in force.
// While the table is closed or filtering is off the value is just kept for a later open.
void TQlvDBFilteredDirectSearchTable::SetSimpleSQLFilter(const String &Value)
{
    if (!Value.isEmpty())
        CheckSimpleSQLFilter(Value);
    if (!FSQLProps)
        FSQLProps = CreateSQLProperty();
    FSQLProps->SetSimpleFilter(Value);
    if (!FSQLFilteringEnabled || !Active())
        return;
    TQlvDBDataViewProps *props = ViewProps();
    TQlvDBDataViewInfo *info = props ? props->Info() : nullptr;
    const String timing = info ? "Open View " + (info->Module() ? info->Module()->Name() : String()) + "." + info->Name()
                               : String();
    if (qlvdata::TimingOn() && !timing.isEmpty())
        qlvdata::ProcStart(timing);
    Reopen();
    if (qlvdata::TimingOn() && !timing.isEmpty())
        qlvdata::ProcEnd(timing);
    if (info && info->AfterFilterApplied)
        info->AfterFilterApplied(this);
    // Reopening moved the cursor, so a search form that has a starting code gets its position set
    // again; a negative code means it has none.
    if (props)
        if (auto *sf = dynamic_cast<IQlvDBSearchForm *>(props->SearchForm()); sf && sf->SearchInitCode() >= 0)
            props->SetToPos(sf->SearchStart(), sf->SearchInitCode());
}

void TQlvDBFilteredDirectSearchTable::SetSQLFilteringEnabled(bool Value)
{
    if (Value == FSQLFilteringEnabled)
        return;
    FSQLFilteringEnabled = Value;
    if (Value)
    {
        if (!FSQLProps)
            FSQLProps = CreateSQLProperty();
        FSQLProps->SetFilteringEnabled(true);
    }
    else if (FSQLProps && SQL().Count() > 0)
        FSQLProps->SetFilteringEnabled(false);
    if (Active())
        Reopen();
}

// Reads one row by its code into FPKDataset, then edits or appends the matching row of the list,
// field by field. If the query finds no row, or an edited code is not in the list, the list is
// left unchanged and no message is shown.
void TQlvDBFilteredDirectSearchTable::RefreshAtPK(TQlvDBPatternSQLProperty *SQLFilteredByPK, int64_t Code,
                                                  TQlvDBNetState MasterState, bool ForceAppend)
{
    if (!SQLFilteredByPK)
        return;
    DisableControls();
    // Runs on each way out, exceptions included: the pattern belongs to the caller, so its filter
    // is emptied again and the helper query is left closed and without text.
    struct Restore
    {
        TQlvDBFilteredDirectSearchTable *t;
        TQlvDBPatternSQLProperty *p;
        ~Restore()
        {
            t->EnableControls();
            p->SetSimpleFilter(String());
            t->FPKDataset->Close();
            t->FPKDataset->SetSQLText(String());
        }
    } restore{this, SQLFilteredByPK};

    SQLFilteredByPK->SetSimpleFilter(QString::number(Code));
    SQLFilteredByPK->SetFilteringEnabled(true);
    if (Quelvar_POSTGRES)
    {
        // On PostgreSQL the marker is removed and the shorter text is stored back: "<OWNER>.LISTA"
        // becomes "LISTA", and a later call finds nothing left to replace.
        const String shorter = StringReplace(SQLFilteredByPK->Text(), "<OWNER>.", String(), {rfReplaceAll, rfIgnoreCase});
        SQLFilteredByPK->SetText(shorter);
    }
    else if (auto *c = dynamic_cast<TQlvSQLConnection *>(Connection()))
        SQLFilteredByPK->SetDBOwnerPrefix(c->Admin());
    FPKDataset->SetSQLText(SQLFilteredByPK->SQLWithOwner());
    FPKDataset->SetConnection(Connection());
    FPKDataset->Open();
    FPKDataset->First();
    if (!Active())
        Open();

    const bool haveRow = !FPKDataset->IsEmpty();
    bool fill = false;
    if (ForceAppend || MasterState == dsNetInsert)
    {
        // a row is appended only when there is something to put in it
        if (haveRow)
        {
            Append();
            fill = true;
        }
    }
    else if (haveRow)
    {
        // The current row is tried first, which saves a search when the cursor already stands on
        // the edited record.
        if ((FieldCount() > 0 && !IsEmpty() && Fields(0)->AsLargeInt() == Code) || LocateByPK(Code))
        {
            Edit();
            fill = true;
        }
    }
    if (!fill)
        return;
    try
    {
        for (int i = 0; i < FPKDataset->FieldCount(); ++i)
        {
            TField *src = FPKDataset->Fields(i);
            // Fields are matched by name, so the two queries may order their columns differently,
            // and a column the list lacks is skipped.
            TField *dst = FindField(src->FieldName());
            if (!dst)
                continue;
            if (Quelvar_POSTGRES)
                dst->SetReadOnly(false);
            dst->SetValue(src->Value());
        }
        Post();
    }
    catch (...)
    {
        Cancel();
        throw;
    }
    // Searching again puts the cursor on the record after Post and shows whether the list still
    // displays it; if not, the user is warned.
    if (!LocateByPK(Code))
        qlvdata::ShowMessage(MLCtrl32->mlInregistrareaCurentaNuSeMaiAflaInView->Text(), MLCtrl32->mlAtentie->Text(),
                             qlvdata::TMsgDlgKind::Warning);
}
