/*
 * Keeps a cursor over rows held in memory. The rows live in a RowStore that several datasets may
 * share, and a dataset derives from it a view: pointers to the rows that pass its status filter,
 * master link, range and filter, in index order. An edit works on a separate buffer and reaches
 * the store in Post, which sends it through ApplyChange at once or logs it on the row for
 * ApplyUpdates. Changes to the store raise its version, and EnsureView compares versions before
 * the view is read, so cursors sharing a store catch up when they next look. Events go from the
 * dataset through its data sources to their links, which keep a window of records around the
 * cursor. On opening, the fields are numbered before the store is made, because its column count
 * comes from those numbers.
 */
#include "platform/db/DataSet.h"

#include "platform/db/Errors.h"
#include "platform/db/FilterExpr.h"

#include <array>
#include <mutex>
#include <unordered_map>
#include "platform/db/RowStore.h"

#include "platform/rtl/QuietSiblings.h"

#include <algorithm>

using platform::DbRow;
using platform::RowStore;

namespace platform
{

// Follows the master's data source: a scroll or change of the master re-selects the detail's rows.
class MasterLink final : public TDataLink
{
public:
    explicit MasterLink(TDataSet* detail) : detail_(detail) {}

protected:
    // MasterChanged itself ignores the call while the detail is closed or being edited, so these
    // overrides pass events on without a test of their own.
    void ActiveChanged() override { detail_->MasterChanged(); }
    void DataSetChanged() override { detail_->MasterChanged(); }
    void DataSetScrolled(int) override { detail_->MasterChanged(); }
    void RecordChanged(TField* f) override
    {
        // A null field stands for the whole record. A change to one field of the master, as while
        // someone types in it, arrives with that field and does not re-select the detail.
        if (f == nullptr)
            detail_->MasterChanged();
    }

private:
    // The detail owns this link through masterLink_, so the bare pointer back to it does not
    // outlive it.
    TDataSet* detail_;
};

} // namespace platform

namespace
{

// Splits a list of names at the semicolons, trims them and drops blank parts: "ID; NAME;" gives ID
// and NAME. The order is kept, which matters where names are paired by position with key values or
// with another list.
QStringList SplitNames(const String& names)
{
    QStringList out;
    for (const String& p : names.split(u';', Qt::SkipEmptyParts))
    {
        const String t = p.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// Equality for key searches and for the master link. NULL and empty count as the same value, so
// two missing values match, while a missing one does not match a present one. Values that cannot
// be compared with each other count as different.
bool Same(const Variant& a, const Variant& b, bool ci)
{
    const bool an = a.IsNull() || a.IsEmpty(), bn = b.IsNull() || b.IsEmpty();
    if (an || bn)
        return an && bn;
    bool ok = false;
    return platform::CompareVariants(a, b, ci, ok) == 0 && ok;
}

// A bookmark is the row's id and not its position, so it still finds the row after a sort or a
// filter. The eight bytes run from the lowest up, whatever the machine's own order: id 258 becomes
// 2, 1 and six zeros.
TBookmark MakeBookmark(uint64_t id)
{
    QByteArray b(8, 0);
    for (int i = 0; i < 8; ++i)
        b[i] = char((id >> (8 * i)) & 0xff);
    return b;
}

uint64_t BookmarkId(const TBookmark& b)
{
    // A bookmark of another length, an empty one included, reads as id 0, which GotoBookmark and
    // BookmarkValid take as no row.
    if (b.size() != 8)
        return 0;
    uint64_t id = 0;
    // The step through uint8_t matters where char is signed: a byte of 0x80 or more would
    // otherwise widen as a negative number and set all the higher bits of the id.
    for (int i = 0; i < 8; ++i)
        id |= uint64_t(uint8_t(b[i])) << (8 * i);
    return id;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

TIndexDef& TIndexDefs::Add(const String& name, const String& fields, TIndexOptions options)
{
    TIndexDef d;
    d.Name = name;
    d.Fields = fields;
    d.Options = options;
    items_.push_back(d);
    return items_.back();
}

// Names match without regard to case and the first match wins. Add does not look for an existing
// name, so a second definition of the same name stays hidden behind the first.
int TIndexDefs::IndexOf(const String& name) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TIndexDef* TIndexDefs::Find(const String& name)
{
    const int i = IndexOf(name);
    if (i < 0)
        throw EDatabaseError(QStringLiteral("Index '%1' not found").arg(name));
    return &items_[size_t(i)];
}

// ---------------------------------------------------------------------------------------------------------

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

namespace
{
// Every row of a dataset's store in its index's order, kept while the store, its version and the index's keys stay:
// a range or a filter set and lifted again narrows it instead of sorting the rows anew.
struct SortedRows
{
    // Bare pointers into the store's rows, so they may be followed only after the store and its
    // version have been found unchanged.
    std::vector<platform::DbRow*> rows;
    // Weak, so the kept order does not hold a closed store in memory. Once that store is gone the
    // pointer locks to null, and a new store that happens to get the same address is not taken for
    // it.
    std::weak_ptr<platform::RowStore> store;
    uint64_t version = 0;
    size_t count = 0;
    // The column is the field's number, so a new numbering of the fields counts as another order
    // even when the index text is the same.
    std::vector<std::array<int, 3>> keys; // field index, flags, column
    bool numeric = false;                 // every value of the first key a number or NULL
};
std::mutex& SortedMutex()
{
    // Guards the map below, which datasets on different threads share. A static local is built on
    // first use, and the language makes that first use thread-safe.
    static std::mutex m;
    return m;
}
std::unordered_map<const TDataSet*, SortedRows>& Sorted()
{
    static std::unordered_map<const TDataSet*, SortedRows> m;
    return m;
}
} // namespace

TDataSet::~TDataSet()
{
    {
        // The map is keyed by address, and a later dataset may be created at this one's. The entry
        // has to go before the address is free.
        std::lock_guard<std::mutex> lock(SortedMutex());
        Sorted().erase(this);
    }
    // silent close: the overrides of descendants are gone already
    state_ = dsInactive;
    // The store may live on in other cursors, so this dataset leaves their list rather than stay
    // in it as a dangling pointer.
    if (store_)
    {
        auto& c = store_->cursors;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    store_.reset();
    masterLink_.reset();
    // The sources are cleared directly and not through SetDataSet, so no event makes them ask a
    // half-destroyed dataset for its state. The loop runs over a copy of the list.
    for (TDataSource* ds : std::vector<TDataSource*>(dataSources_))
        ds->dataSet_ = nullptr;
    DestroyFields();
    // What DestroyFields left are fields owned elsewhere. They live on and merely lose their
    // dataset.
    for (TField* f : std::vector<TField*>(fields_.list_))
        f->dataSet_ = nullptr;
    fields_.list_.clear();
    fields_.Changed();
}

RowStore& TDataSet::Store() const
{
    // Tests for a store and not for the state, so rows can be loaded while the dataset is still
    // opening.
    if (!store_)
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(Name()));
    return *store_;
}

void TDataSet::AttachStore(std::shared_ptr<RowStore> store)
{
    // The old store's list is left before the new one's is joined, so attaching the same store
    // again does not list this cursor twice. Two datasets given one store share its rows, each
    // with its own view and position. Null detaches.
    if (store_)
    {
        auto& c = store_->cursors;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    store_ = std::move(store);
    if (store_)
        store_->cursors.push_back(this);
    // The view holds bare pointers to the old store's rows, which may just have been freed with
    // it, so it has to be rebuilt before anyone reads it.
    InvalidateView();
    cur_ = -1;
    curId_ = 0;
}

void TDataSet::NewStore()
{
    auto s = std::make_shared<RowStore>();
    // Counts the fields that have a number, so BindFields must have run. Two data fields and one
    // calculated field make two columns.
    int n = 0;
    for (TField* f : fields_.list_)
        if (f->fieldNo_ > 0)
            ++n;
    s->columns = n;
    s->logChanges = true;
    AttachStore(s);
}

// The other datasets on the same store, this one not counted; 0 when closed.
int TDataSet::ClonesCount() const { return store_ ? int(store_->cursors.size()) - 1 : 0; }

// Adds a row as it comes from the data source: it gets an id but no change number, so it is not in
// the change log. A short list of values is filled up with NULL and a long one is cut to the
// store's columns.
void TDataSet::LoadRow(std::vector<Variant> values)
{
    RowStore& s = Store();
    auto r = std::make_shared<DbRow>();
    r->id = s.nextId++;
    values.resize(size_t(s.columns), Variant::Null());
    r->values = std::move(values);
    s.rows.push_back(std::move(r));
    ++s.version;
}

void TDataSet::ClearStoreRows()
{
    RowStore& s = Store();
    s.rows.clear();
    // Stale goes with each place here that removes rows or their change numbers, and Marked with
    // each place that gives a change number out. Code that touches the log has to keep to the same
    // pairing.
    s.Stale();
    ++s.version;
    cur_ = -1;
    curId_ = 0;
}

// Only sets marks; the work is done by the next EnsureView, so several changes in a row cost one
// rebuild. Needed for changes the store's version does not show, such as a filter, a range or an
// index.
void TDataSet::InvalidateView()
{
    viewDirty_ = true;
    calcValid_ = false;
}

// --- fields

void TDataSet::CreateFields()
{
    if (!fields_.list_.empty())
    {
        // persistent fields: take what the definitions know about them
        for (TField* f : fields_.list_)
        {
            const int i = fieldDefs_.IndexOf(f->FieldName());
            if (i < 0 || f->fieldKind_ != fkData)
                continue;
            const TFieldDef& d = fieldDefs_.Items(i);
            // What was set on a persistent field has precedence: the origin is taken over only
            // when neither table nor column is given, the size and the precision only while they
            // are 0. The key flag, by contrast, is added whenever the definition has it.
            if (f->originTable_.isEmpty() && f->originColumn_.isEmpty())
                f->SetOriginInfo(d.OriginTable, d.OriginColumn, d.OriginTableOid, d.OriginColumnNo);
            if (d.InKey)
                f->providerFlags_.Include(pfInKey);
            if (f->size_ == 0)
                f->size_ = d.Size;
            // Precision and scale are taken together, so that a precision from the definition is
            // not combined with a scale from somewhere else.
            if (f->precision_ == 0)
                f->precision_ = d.Precision, f->scale_ = d.Scale;
        }
        BindFields();
        return;
    }
    // the data set's other components do not hear of each field it makes for itself (see DestroyFields)
    platform::TQuietSiblings quiet(this);
    for (const TFieldDef& d : fieldDefs_.All())
    {
        TField* f = CreateDefaultField(d.DataType, this);   // owned by the dataset, as fields it makes itself are
        f->fieldName_ = d.Name;
        // Where the types differ, only a definition of unknown type changes the field, to a
        // string; otherwise the field keeps the type it was created with.
        if (f->dataType_ != d.DataType)
            f->dataType_ = d.DataType == ftUnknown ? ftString : f->dataType_;
        // For the decimal types the size holds the digits after the point: a definition with
        // precision 18 and scale 4 gives a field of size 4.
        f->size_ = (d.DataType == ftBCD || d.DataType == ftFMTBcd) ? d.Scale : d.Size;
        f->precision_ = d.Precision;
        f->scale_ = d.Scale;
        f->required_ = d.Required;
        f->readOnly_ = d.ReadOnly;
        f->SetOriginInfo(d.OriginTable, d.OriginColumn, d.OriginTableOid, d.OriginColumnNo);
        if (d.InKey)
            f->providerFlags_.Include(pfInKey);
        // This mark is what DestroyFields goes by: marked fields are deleted when the dataset
        // closes, others are kept for the next open.
        f->ownedByDataSet_ = true;
        f->dataSet_ = this;
        fields_.list_.push_back(f);
    }
    fields_.Changed();
    BindFields();
}

void TDataSet::BindFields()
{
    int n = 0;
    // Numbers the stored fields from 1 and gives the rest 0. A data field, a calculated one and
    // another data field get 1, 0 and 2. A value sits at its number minus one in a row and in the
    // edit buffer, so renumbering while rows are loaded would read the wrong columns.
    for (TField* f : fields_.list_)
        f->fieldNo_ = (f->fieldKind_ == fkData || f->fieldKind_ == fkInternalCalc) ? ++n : 0;
    // The parsed sort keys hold positions in the field list, which may have changed.
    sortParsed_ = false;
}

void TDataSet::DestroyFields()
{
    // The fields the data set made for itself are known to none of its other components: each goes without telling
    // the others, last first (the owner's list is searched from its end), so that a data set of many columns, and
    // every clone of it, is freed in linear time.
    platform::TQuietSiblings quiet(this);
    std::vector<TField*> keep;
    for (auto it = fields_.list_.rbegin(); it != fields_.list_.rend(); ++it)
    {
        TField* f = *it;
        if (f->ownedByDataSet_)
        {
            f->dataSet_ = nullptr;
            delete f;
        }
        else
            keep.push_back(f);
    }
    // The kept fields were collected from the end, so they are turned round to stand in their old
    // order.
    std::reverse(keep.begin(), keep.end());
    fields_.list_ = keep;
    fields_.Changed();
}

TField* TDataSet::FieldByName(const String& name) const
{
    TField* f = fields_.FindField(name);
    if (!f)
        throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(Name(), name));
    return f;
}

// One name gives the plain value. Several give an array in the order of the names, and an empty
// list gives an empty array. An unknown name raises.
Variant TDataSet::FieldValues(const String& names) const
{
    const QStringList l = SplitNames(names);
    if (l.size() == 1)
        return FieldByName(l[0])->Value();
    std::vector<Variant> out;
    for (const String& n : l)
        out.push_back(FieldByName(n)->Value());
    return Variant::Array(out);
}

void TDataSet::GetFieldNames(TStrings& list) const
{
    list.Clear();
    for (TField* f : fields_.list_)
        list.Add(f->FieldName());
}

std::vector<TField*> TDataSet::FieldList(const String& names) const
{
    std::vector<TField*> out;
    for (const String& n : SplitNames(names))
        out.push_back(FieldByName(n));
    return out;
}

// --- values of the current record

const DbRow* TDataSet::CurrentRow() const
{
    // Null when the view is empty. During an insert this is still the row the cursor stood on, not
    // the new record, which exists only in the buffer until Post.
    EnsureView();
    if (cur_ < 0 || cur_ >= int(view_.size()))
        return nullptr;
    return view_[size_t(cur_)];
}

// Whoever changes a row through this pointer has to raise the store's version too, or the other
// cursors on the store keep their old view.
DbRow* TDataSet::CurrentRowMutable() { return const_cast<DbRow*>(CurrentRow()); }

Variant TDataSet::RowValue(const DbRow& r, const TField* f) const
{
    // Fields without a column, and rows with fewer values than the field's number, read as NULL
    // instead of running past the end.
    if (f->fieldNo_ <= 0 || f->fieldNo_ > int(r.values.size()))
        return Variant::Null();
    return r.values[size_t(f->fieldNo_ - 1)];
}

namespace
{
// While this is set, stored fields read from the given row and not from the cursor, so a handler
// can use the fields as usual without the cursor moving. The setters put the former value back, as
// one handler may cause another to run.
thread_local const DbRow* g_filterRow = nullptr; // the row a filter handler or an apply handler reads
}

// The sources are tried in a fixed order: the row of a running handler, the calculated values, the
// record a link is showing, the edit buffer, and last the cursor's row.
Variant TDataSet::GetFieldValue(const TField* f) const
{
    if (g_filterRow && f->fieldNo_ > 0)
        return RowValue(*g_filterRow, f);
    if (f->fieldKind_ == fkCalculated || f->fieldKind_ == fkLookup)
    {
        // A calculated field read from inside the calculation gets what the buffer holds so far;
        // without the test the calculation would start itself again.
        if (!inCalc_ && !calcValid_)
            ComputeCalcFields();
        const int i = fields_.IndexOf(f);
        return i >= 0 && i < int(calcBuffer_.size()) ? calcBuffer_[size_t(i)] : Variant::Null();
    }
    if (f->fieldNo_ <= 0)
        return Variant::Null();
    // Comes before the edit buffer, so that a grid painting its other lines during an edit gets
    // their stored values and not those being typed.
    if (displayIndex_ >= 0 && state_ != dsInactive)
    {
        EnsureView();
        return displayIndex_ < int(view_.size()) ? RowValue(*view_[size_t(displayIndex_)], f) : Variant::Null();
    }
    if (state_ == dsEdit || state_ == dsInsert)
        return f->fieldNo_ <= int(buffer_.size()) ? buffer_[size_t(f->fieldNo_ - 1)] : Variant::Null();
    if (state_ == dsInactive)
        return Variant::Null();
    const DbRow* r = CurrentRow();
    return r ? RowValue(*r, f) : Variant::Null();
}

Variant TDataSet::GetOldFieldValue(const TField* f) const
{
    // The old value is the one from before the first logged change. A row being inserted, or
    // inserted and not yet applied, has none and gives NULL. A row without a saved original is
    // unchanged, so its present values are its old ones.
    if (f->fieldNo_ <= 0 || state_ == dsInsert)
        return Variant::Null();
    const DbRow* r = g_filterRow ? g_filterRow : CurrentRow();
    if (!r)
        return Variant::Null();
    if (r->status == usInserted)
        return Variant::Null();
    const auto& src = r->original.empty() ? r->values : r->original;
    return f->fieldNo_ <= int(src.size()) ? src[size_t(f->fieldNo_ - 1)] : Variant::Null();
}

void TDataSet::CheckEditing(const TField* f) const
{
    if (state_ != dsEdit && state_ != dsInsert && state_ != dsSetKey)
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(Name()));
    // While ApplyUpdates runs, read-only fields may be written. The test for a column still holds,
    // as a field without one has no place in the buffer.
    if (f->readOnly_ && !inApply_)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(f->FieldName()));
    if (f->fieldNo_ <= 0)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(f->FieldName()));
}

void TDataSet::SetFieldValue(TField* f, const Variant& v)
{
    // Calculated and lookup fields take a value only while they are being computed. It goes to
    // their own buffer, raises no event and does not mark the record as modified.
    if (inCalc_ && (f->fieldKind_ == fkCalculated || f->fieldKind_ == fkLookup))
    {
        const int i = fields_.IndexOf(f);
        if (i >= 0 && i < int(calcBuffer_.size()))
            calcBuffer_[size_t(i)] = f->Convert(v);
        return;
    }
    CheckEditing(f);
    const Variant nv = f->Convert(v);
    Variant& slot = buffer_[size_t(f->fieldNo_ - 1)];
    const Variant old = slot;
    // The value is stored before OnValidate runs, so that the handler can read it through the
    // field. If the handler raises, the former value returns.
    slot = nv;
    if (f->OnValidate)
    {
        try
        {
            f->OnValidate(f);
        }
        catch (...)
        {
            // The slot is looked up again here, because a handler could have replaced the buffer
            // and left the reference above pointing nowhere.
            buffer_[size_t(f->fieldNo_ - 1)] = old;
            throw;
        }
    }
    // Reached only by an accepted value. CheckBrowseMode later goes by this mark to choose between
    // Post and Cancel.
    modified_ = true;
    calcValid_ = false;
    DataEvent(deFieldChange, reinterpret_cast<intptr_t>(f));
    if (f->OnChange)
        f->OnChange(f);
}

void TDataSet::ComputeCalcFields() const
{
    // This buffer is indexed by the position in the field list and not by the field's number,
    // which is 0 for calculated fields. Whatever is not filled below stays NULL.
    calcBuffer_.assign(fields_.list_.size(), Variant::Null());
    bool any = false;
    for (TField* f : fields_.list_)
        any |= f->fieldKind_ == fkCalculated || f->fieldKind_ == fkLookup;
    calcValid_ = true;
    if (!any || state_ == dsInactive || (state_ == dsBrowse && !CurrentRow()))
        return;
    auto* self = const_cast<TDataSet*>(this);
    self->inCalc_ = true;
    try
    {
        // Lookups are filled before OnCalcFields runs, so the handler can compute from them. A
        // lookup whose dataset is missing or closed keeps NULL.
        for (size_t i = 0; i < fields_.list_.size(); ++i)
        {
            TField* f = fields_.list_[i];
            if (f->fieldKind_ != fkLookup || !f->lookupDataSet_ || !f->lookupDataSet_->Active())
                continue;
            const std::vector<TField*> keys = FieldList(f->keyFields_);
            Variant kv;
            if (keys.size() == 1)
                kv = keys[0]->Value();
            else
            {
                std::vector<Variant> vs;
                for (TField* k : keys)
                    vs.push_back(k->Value());
                kv = Variant::Array(vs);
            }
            calcBuffer_[i] = f->lookupDataSet_->Lookup(f->lookupKeyFields_, kv, f->lookupResultField_);
        }
        self->DoOnCalcFields();
    }
    catch (...)
    {
        self->inCalc_ = false;
        throw;
    }
    self->inCalc_ = false;
}

// --- the view: visible rows of this cursor in index order

void TDataSet::ParseIndex() const
{
    // The parsed keys are kept until the index or the field numbering changes. Because the mark is
    // set first, an unknown index name is tried once and leaves no keys, which means the order of
    // the store.
    if (sortParsed_)
        return;
    sortParsed_ = true;
    sortKeys_.clear();
    String fieldsText, desc, ci;
    bool allDesc = false, allCi = false;
    if (!indexName_.isEmpty())
    {
        const int i = indexDefs_.IndexOf(indexName_);
        if (i < 0)
            return;
        const TIndexDef& d = indexDefs_.Items(i);
        fieldsText = d.Fields;
        desc = d.DescFields;
        ci = d.CaseInsFields;
        allDesc = d.Options.Contains(ixDescending);
        allCi = d.Options.Contains(ixCaseInsensitive);
    }
    else
        fieldsText = indexFieldNames_;
    const QStringList descList = SplitNames(desc), ciList = SplitNames(ci);
    for (String part : SplitNames(fieldsText))
    {
        int flags = 0;
        const int colon = int(part.indexOf(u':'));
        if (colon > 0)
        {
            // A field in the list may carry options after a colon: "PRICE:D;NAME:N" sorts by PRICE
            // descending (flag 1), then by NAME without regard to case (flag 2). Both letters may
            // be given, as in "NAME:DN", which makes 3.
            const String opts = part.mid(colon + 1).toUpper();
            part = part.left(colon).trimmed();
            if (opts.contains(u'D'))
                flags |= 1;
            if (opts.contains(u'N'))
                flags |= 2;
        }
        // The index's own options add to those of the field. A name in its list of descending
        // fields turns that one field, the ixDescending option turns them all.
        if (allDesc || descList.contains(part, Qt::CaseInsensitive))
            flags |= 1;
        if (allCi || ciList.contains(part, Qt::CaseInsensitive))
            flags |= 2;
        TField* f = fields_.FindField(part);
        // A name without a field is passed over and the remaining keys still sort. The position in
        // the field list is stored, not the pointer.
        if (f)
            sortKeys_.emplace_back(fields_.IndexOf(f), flags);
    }
}

int TDataSet::CompareRows(const DbRow& a, const DbRow& b) const
{
    for (const auto& [fi, flags] : sortKeys_)
    {
        const TField* f = fields_.list_[size_t(fi)];
        const Variant va = RowValue(a, f), vb = RowValue(b, f);
        const bool an = va.IsNull() || va.IsEmpty(), bn = vb.IsNull() || vb.IsEmpty();
        int c = 0;
        if (an || bn)
            c = an == bn ? 0 : (an ? -1 : 1);   // NULLs first ascending, last descending
        else
        {
            bool ok = false;
            c = platform::CompareVariants(va, vb, flags & 2, ok);
        }
        // The sign is turned key by key. With DEPT ascending and PAY descending, (1, 10) against
        // (1, 20) ties on DEPT, compares as -1 on PAY and becomes 1, so the row with 20 comes
        // first.
        if (flags & 1)
            c = -c;
        if (c != 0)
            return c;
    }
    return 0;
}

bool TDataSet::RowVisible(const DbRow& r) const
{
    // A logged delete leaves its row in the store, so this test is what hides deleted rows, or
    // shows them when usDeleted is in the set.
    if (!filterChanges_.Contains(r.status))
        return false;
    if (masterRange_ && masterLink_ && masterLink_->DataSource())
    {
        TDataSet* m = masterLink_->DataSource()->DataSet();
        // A closed master puts no restriction on the rows. An open one without records hides all
        // the rows, as soon as one pair of fields is found.
        if (m && m->Active())
        {
            const QStringList mf = SplitNames(masterFields_);
            String detailNames = indexFieldNames_;
            if (detailNames.isEmpty() && !indexName_.isEmpty() && indexDefs_.IndexOf(indexName_) >= 0)
                detailNames = indexDefs_.Items(indexDefs_.IndexOf(indexName_)).Fields;
            const QStringList df = SplitNames(detailNames);
            // Master fields and the detail's index fields are paired by position, and the longer
            // list's rest is ignored: "ID;LINE" against "ORDER_ID" compares only ID with ORDER_ID.
            for (int i = 0; i < mf.size() && i < df.size(); ++i)
            {
                TField* mfld = m->FindField(mf[i]);
                String dn = df[i];
                // Index fields may carry sort options such as ":D", which are not part of the
                // name.
                if (dn.contains(u':'))
                    dn = dn.left(dn.indexOf(u':'));
                TField* dfld = fields_.FindField(dn);
                if (!mfld || !dfld)
                    continue;
                if (m->IsEmpty())
                    return false;
                // a master key still NULL (a new record) shows the lines that have none either
                const Variant mv = mfld->Value();
                if (!Same(RowValue(r, dfld), mv, false))
                    return false;
            }
        }
    }
    if (rangeActive_)
    {
        ParseIndex();
        // Each key is held against its own pair of bounds. From {1, 5} to {2, 7}, the row (2, 3)
        // is out because 3 is below 5, although it would lie between the two in sort order. An
        // empty bound leaves that side open, and a value that cannot be compared puts the row out.
        for (size_t i = 0; i < sortKeys_.size(); ++i)
        {
            const TField* f = fields_.list_[size_t(sortKeys_[i].first)];
            const Variant v = RowValue(r, f);
            bool ok = false;
            if (i < rangeStart_.size() && !rangeStart_[i].IsEmpty() &&
                (platform::CompareVariants(v, rangeStart_[i], sortKeys_[i].second & 2, ok) < 0 || !ok))
                return false;
            if (i < rangeEnd_.size() && !rangeEnd_[i].IsEmpty() &&
                (platform::CompareVariants(v, rangeEnd_[i], sortKeys_[i].second & 2, ok) > 0 || !ok))
                return false;
        }
    }
    if (filtered_)
    {
        if (filterExpr_)
        {
            // The expression knows fields by their position in the list, as SetFilter resolved
            // them, and this reads the tested row instead of the cursor's.
            auto get = [&](int fi) { return RowValue(r, fields_.list_[size_t(fi)]); };
            if (!filterExpr_->Matches(get, filterOptions_.Contains(foCaseInsensitive),
                                      !filterOptions_.Contains(foNoPartialCompare)))
                return false;
        }
        // Runs after the expression, so a row must pass both and the handler is not asked about
        // rows the expression has refused already.
        if (OnFilterRecord)
        {
            bool accept = true;
            const DbRow* saved = g_filterRow;
            g_filterRow = &r;
            try
            {
                OnFilterRecord(const_cast<TDataSet*>(this), accept);
            }
            catch (...)
            {
                g_filterRow = saved;
                throw;
            }
            g_filterRow = saved;
            if (!accept)
                return false;
        }
    }
    return true;
}

// Collects the visible rows, then puts the cursor back on the row it was on. It is const because
// plain reads such as RecordCount lead here through EnsureView.
void TDataSet::RebuildView() const
{
    view_.clear();
    if (store_)
    {
        ParseIndex();
        if (sortKeys_.empty())
        {
            for (const auto& r : store_->rows)
                if (RowVisible(*r))
                    view_.push_back(r.get());
        }
        else
        {
            std::vector<std::array<int, 3>> keys;
            for (const auto& [fi, flags] : sortKeys_)
                keys.push_back({fi, flags, fields_.list_[size_t(fi)]->fieldNo_});
            std::unique_lock<std::mutex> lock(SortedMutex());
            SortedRows& c = Sorted()[this];
            // An entry just created has no store and fails the first test, so the first build and
            // a stale order take the same path.
            if (c.store.lock() != store_ || c.version != store_->version || c.count != store_->rows.size() ||
                c.keys != keys)
            {
                // The lock guards the map and not the sorting, so other datasets need not wait
                // while this one sorts.
                lock.unlock();
                std::vector<DbRow*> rows;
                for (const auto& r : store_->rows)
                    rows.push_back(r.get());
                // A stable sort, so rows with equal keys stay in the order of the store.
                std::stable_sort(rows.begin(), rows.end(),
                                 [this](const DbRow* a, const DbRow* b) { return CompareRows(*a, *b) < 0; });
                // a range on the first key finds its rows by halving when every key there is a number or NULL
                bool numeric = true;
                const TField* first = fields_.list_[size_t(sortKeys_[0].first)];
                for (const DbRow* r : rows)
                {
                    const Variant v = RowValue(*r, first);
                    if (!v.IsNull() && !v.IsEmpty() && !v.IsNumeric())
                    {
                        numeric = false;
                        break;
                    }
                }
                lock.lock();
                SortedRows& n = Sorted()[this];
                n.numeric = numeric;
                n.rows = std::move(rows);
                n.store = store_;
                n.version = store_->version;
                n.count = store_->rows.size();
                n.keys = keys;
            }
            // the entry stays where it is while others come and go; only this dataset changes or drops it, and
            // a filter handler may rebuild another dataset's view meanwhile
            const SortedRows& c2 = Sorted()[this];
            lock.unlock();
            const std::vector<DbRow*>& sorted = c2.rows;
            auto from = sorted.begin(), to = sorted.end();
            const int flags0 = sortKeys_[0].second;
            // Halving holds only for a single ascending numeric key range with no master link in
            // play; in the other cases the row test below does the whole work.
            if (rangeActive_ && c2.numeric && !(flags0 & 1) && rangeStart_.size() == 1 && rangeEnd_.size() == 1 &&
                rangeStart_[0].IsNumeric() && rangeEnd_[0].IsNumeric() && !(masterRange_ && masterLink_ && masterLink_->DataSource()))
            {
                // NULLs first, then ascending: the rows the range takes are one run of the order
                const TField* f = fields_.list_[size_t(sortKeys_[0].first)];
                auto cmp = [&](const DbRow* r, const Variant& x)
                {
                    bool ok = false;
                    return platform::CompareVariants(RowValue(*r, f), x, flags0 & 2, ok);
                };
                auto nul = [&](const DbRow* r)
                {
                    const Variant v = RowValue(*r, f);
                    return v.IsNull() || v.IsEmpty();
                };
                // With keys NULL, NULL, 3, 5, 8, 12 and the range 5 to 8, the first search stops
                // at position 3 and the second at 5, leaving the rows 5 and 8. The second starts
                // where the first ended, so it meets no NULL.
                from = std::partition_point(sorted.begin(), sorted.end(),
                                            [&](const DbRow* r) { return nul(r) || cmp(r, rangeStart_[0]) < 0; });
                to = std::partition_point(from, sorted.end(), [&](const DbRow* r) { return cmp(r, rangeEnd_[0]) <= 0; });
            }
            // the visible rows of a stable order are in the order their own stable sort gives them
            for (auto i = from; i != to; ++i)
                if (RowVisible(**i))
                    view_.push_back(*i);
        }
        viewVersion_ = store_->version;
    }
    viewDirty_ = false;
    calcValid_ = false;
    // The row is sought by its id, since its position may have changed. If it has gone, the cursor
    // keeps its position as far as the view allows: position 4 in a view of 3 rows becomes 2, and
    // an empty view gives -1.
    int found = -1;
    if (curId_)
        for (size_t i = 0; i < view_.size(); ++i)
            if (view_[i]->id == curId_)
            {
                found = int(i);
                break;
            }
    if (found < 0)
        found = std::min(std::max(cur_, 0), int(view_.size()) - 1);
    cur_ = view_.empty() ? -1 : found;
    curId_ = cur_ >= 0 ? view_[size_t(cur_)]->id : 0;
}

void TDataSet::EnsureView() const
{
    // The mark covers this dataset's own changes, the version those made through another cursor on
    // the same store, which does not touch this one's mark.
    if (viewDirty_ || (store_ && viewVersion_ != store_->version))
        RebuildView();
}

// Moves the cursor without telling anyone: callers send the event and run the scroll handlers, and
// set Bof and Eof. A position outside the view goes to the nearest end.
void TDataSet::SetCursor(int index)
{
    displayIndex_ = -1;
    EnsureView();
    if (view_.empty())
    {
        cur_ = -1;
        curId_ = 0;
        return;
    }
    cur_ = std::clamp(index, 0, int(view_.size()) - 1);
    curId_ = view_[size_t(cur_)]->id;
    calcValid_ = false;
}

void TDataSet::Resync()
{
    if (!Active())
        return;
    InvalidateView();
    EnsureView();
    if (cur_ < 0 && !view_.empty())
        SetCursor(0);
    DataEvent(deDataSetChange);
}

bool TDataSet::IsEmpty() const
{
    if (!Active())
        return true;
    EnsureView();
    return view_.empty();
}

int TDataSet::RecordCount() const
{
    if (!Active())
        return 0;
    EnsureView();
    return int(view_.size());
}

int TDataSet::RecNo() const
{
    if (!Active())
        return 0;
    EnsureView();
    // 1 for the first row, 0 when there is none and -1 while a new record is being inserted, as it
    // has no place yet.
    if (state_ == dsInsert)
        return -1;
    return view_.empty() ? 0 : cur_ + 1;
}

bool TDataSet::CanModify() const { return Active() && !readOnly_; }

// --- state and events

void TDataSet::SetState(TDataSetState s)
{
    // Done even when the state stays the same, so a link's look at another record ends here as
    // well.
    displayIndex_ = -1;
    if (state_ == s)
        return;
    state_ = s;
    if (s == dsBrowse || s == dsInactive)
        modified_ = false;
    DataEvent(deUpdateState);
}

void TDataSet::DataEvent(TDataEvent event, intptr_t info)
{
    if (event == deFieldChange || event == deDataSetChange || event == deDataSetScroll || event == deRecordChange)
        calcValid_ = false;
    // With the controls disabled only the state goes out. Other changes are remembered as one
    // mark, so three posts in a row end in a single refresh from EnableControls. The three events
    // left out of the mark are requests and not changes.
    if (disableCount_ > 0)
    {
        if (event != deUpdateRecord && event != deCheckBrowseMode && event != deFocusControl)
            pendingChange_ = true;
        if (event != deUpdateState)
            return;
    }
    // Runs over a copy, as a handler may attach or detach sources during the loop.
    for (TDataSource* ds : std::vector<TDataSource*>(dataSources_))
        ds->DataEvent(event, info);
}

void TDataSet::DisableControls() { ++disableCount_; }

int TDataSet::CurrentIndex() const
{
    if (!Active())
        return -1;
    EnsureView();
    // The position as the links count it, where a record being inserted takes a line of its own:
    // after the last row for an append, at the cursor's row for an insert.
    if (state_ == dsInsert)
        return insertAppend_ ? int(view_.size()) : std::max(cur_, 0);
    return view_.empty() ? -1 : cur_;
}

int TDataSet::WindowRecordCount() const
{
    if (!Active())
        return 0;
    EnsureView();
    return int(view_.size()) + (state_ == dsInsert ? 1 : 0);
}

void TDataSet::SetDisplayRecord(int index)
{
    int shown = -1;
    const int current = CurrentIndex();
    if (index >= 0 && index != current && index < WindowRecordCount())
        shown = state_ == dsInsert && index > current ? index - 1 : index;
    if (shown == displayIndex_)
        return;
    displayIndex_ = shown;
    calcValid_ = false;
}

void TDataSet::EnableControls()
{
    // Calls nest, and one without a matching DisableControls is ignored.
    if (disableCount_ == 0)
        return;
    if (--disableCount_ == 0 && pendingChange_)
    {
        pendingChange_ = false;
        // The state goes first, so the links are active or inactive as they should be before they
        // are told to read data.
        DataEvent(deUpdateState);
        DataEvent(deDataSetChange);
    }
}

void TDataSet::DoBeforeOpen() { if (BeforeOpen) BeforeOpen(this); }
void TDataSet::DoAfterOpen() { if (AfterOpen) AfterOpen(this); }
void TDataSet::DoBeforeClose() { if (BeforeClose) BeforeClose(this); }
void TDataSet::DoAfterClose() { if (AfterClose) AfterClose(this); }
void TDataSet::DoBeforeInsert() { if (BeforeInsert) BeforeInsert(this); }
void TDataSet::DoAfterInsert() { if (AfterInsert) AfterInsert(this); }
void TDataSet::DoBeforeEdit() { if (BeforeEdit) BeforeEdit(this); }
void TDataSet::DoAfterEdit() { if (AfterEdit) AfterEdit(this); }
void TDataSet::DoBeforePost() { if (BeforePost) BeforePost(this); }
void TDataSet::DoAfterPost() { if (AfterPost) AfterPost(this); }
void TDataSet::DoBeforeCancel() { if (BeforeCancel) BeforeCancel(this); }
void TDataSet::DoAfterCancel() { if (AfterCancel) AfterCancel(this); }
void TDataSet::DoBeforeDelete() { if (BeforeDelete) BeforeDelete(this); }
void TDataSet::DoAfterDelete() { if (AfterDelete) AfterDelete(this); }
void TDataSet::DoBeforeScroll() { if (BeforeScroll) BeforeScroll(this); }
void TDataSet::DoAfterScroll() { if (AfterScroll) AfterScroll(this); }
void TDataSet::DoBeforeRefresh() { if (BeforeRefresh) BeforeRefresh(this); }
void TDataSet::DoAfterRefresh() { if (AfterRefresh) AfterRefresh(this); }
void TDataSet::DoOnCalcFields() { if (OnCalcFields) OnCalcFields(this); }
void TDataSet::DoOnNewRecord() { if (OnNewRecord) OnNewRecord(this); }

void TDataSet::InternalOpen()
{
    if (fieldDefs_.Count() == 0 && fields_.list_.empty())
        throw EDatabaseError(QStringLiteral("%1: Missing data provider or data packet").arg(Name()));
    // The fields come first, as NewStore counts their numbers. A store attached beforehand, such
    // as one shared with another dataset, is kept.
    CreateFields();
    if (!store_)
        NewStore();
}

void TDataSet::InternalClose() {}
void TDataSet::InternalInitFieldDefs() {}
// Does nothing here. Edit, Post and Delete call their hooks before they touch the buffer or the
// row, so an error raised in one leaves the record as it was.
void TDataSet::InternalEdit() {}
void TDataSet::InternalInsert() {}
void TDataSet::InternalPost() {}
void TDataSet::InternalCancel() {}
void TDataSet::InternalDelete() {}
void TDataSet::InternalRefresh() {}

void TDataSet::CheckActive()
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(Name()));
}

void TDataSet::CheckInactive()
{
    if (Active())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on an open dataset").arg(Name()));
}

void TDataSet::OpenCursor()
{
    InternalOpen();
    // A filter text given while the dataset was closed was only stored, because its names need
    // fields. It is set again now that they exist.
    if (!filterText_.isEmpty())
        SetFilter(filterText_);
}

void TDataSet::CloseCursor()
{
    // The hook runs while the rows and fields are still there. The store goes before the fields,
    // and the view is emptied last because its pointers may refer to freed rows.
    InternalClose();
    AttachStore(nullptr);
    DestroyFields();
    view_.clear();
}

void TDataSet::Open() { SetActive(true); }
void TDataSet::Close() { SetActive(false); }

void TDataSet::SetActive(bool value)
{
    if (value == Active())
        return;
    if (value)
    {
        DoBeforeOpen();
        state_ = dsOpening;
        try
        {
            OpenCursor();
        }
        catch (...)
        {
            state_ = dsInactive;
            // A failed open may have made fields or a store already, so it is closed again. An
            // error in that is swallowed, and the rethrow below passes on the one that stopped the
            // open.
            try
            {
                CloseCursor();
            }
            catch (...)
            {
                // the open's own error is the one raised
            }
            throw;
        }
        state_ = dsInactive;
        // Position, Bof and Eof are in place before SetState announces the open, as the links read
        // them when they become active.
        bof_ = true;
        InvalidateView();
        SetCursor(0);
        eof_ = view_.empty();
        SetState(dsBrowse);
        DoAfterOpen();
        if (!IsEmpty())
            DoAfterScroll();
    }
    else
    {
        DoBeforeClose();
        // Closing does not post: an edit still in progress is dropped with the buffer, unless a
        // BeforeClose handler has posted it.
        buffer_.clear();
        // The links are told before the rows and fields go, so they let go of them while both
        // still exist.
        SetState(dsInactive);
        CloseCursor();
        DoAfterClose();
    }
}

// --- navigation

void TDataSet::ScrollTo(int index, bool checkBrowse)
{
    // False comes from the searches, which have left edit mode themselves before they looked for
    // the row.
    if (checkBrowse)
        CheckBrowseMode();
    DoBeforeScroll();
    EnsureView();
    const int old = cur_;
    SetCursor(index);
    bof_ = cur_ <= 0;
    // Landing on the last row does not set Eof; it takes a Next beyond it. Only an empty view is
    // at its end at once.
    eof_ = view_.empty();
    if (cur_ != old)
        DataEvent(deDataSetScroll, cur_ - old);
    DoAfterScroll();
}

void TDataSet::First()
{
    CheckBrowseMode();
    DoBeforeScroll();
    SetCursor(0);
    bof_ = true;
    eof_ = view_.empty();
    // Announces a change of the data and not a scroll, which is why the range and filter setters
    // can end in First to have a rebuilt view read again.
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

void TDataSet::Last()
{
    CheckBrowseMode();
    DoBeforeScroll();
    EnsureView();
    SetCursor(int(view_.size()) - 1);
    eof_ = true;
    bof_ = view_.empty();
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

// Answers how far the cursor really moved. With 5 rows and the cursor at position 3, MoveBy(4)
// aims at 7, moves 1 and sets Eof. From the last row Next moves 0 and sets Eof, so a loop until
// Eof meets the last row once.
int TDataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    int moved = 0;
    DoBeforeScroll();
    if ((distance > 0 && !eof_) || (distance < 0 && !bof_))
    {
        EnsureView();
        bof_ = false;
        eof_ = false;
        const int target = cur_ + distance;
        if (target >= int(view_.size()))
        {
            moved = int(view_.size()) - 1 - cur_;
            eof_ = true;
        }
        else if (target < 0)
        {
            moved = -cur_;
            bof_ = true;
        }
        else
            moved = distance;
        if (view_.empty())
            bof_ = eof_ = true;
        SetCursor(cur_ + moved);
        if (moved != 0)
            DataEvent(deDataSetScroll, moved);
        DoAfterScroll();
    }
    return moved;
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

void TDataSet::SetRecNo(int value)
{
    CheckActive();
    EnsureView();
    // A number outside the view, or that of the current row, does nothing: no error and no scroll
    // handlers.
    if (value < 1 || value > int(view_.size()) || value == cur_ + 1)
        return;
    ScrollTo(value - 1);
}

// --- editing

void TDataSet::CheckBrowseMode()
{
    // Run before navigation, searches and range changes, so leaving a changed record saves it. An
    // error from Post goes up to the caller, and the cursor stays on the record still being
    // edited.
    CheckActive();
    DataEvent(deCheckBrowseMode);
    if (state_ == dsEdit || state_ == dsInsert)
    {
        // Has the links hand over what was typed before modified_ is read, since that may be the
        // record's only change.
        UpdateRecord();
        if (modified_)
            Post();
        else
            Cancel();
    }
    else if (state_ == dsSetKey)
        Post();
}

void TDataSet::UpdateRecord()
{
    if (state_ != dsEdit && state_ != dsInsert && state_ != dsSetKey)
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(Name()));
    DataEvent(deUpdateRecord);
}

void TDataSet::Edit()
{
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    CheckActive();
    if (!CanModify())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name()));
    // With no row to edit, Edit starts a new record.
    if (IsEmpty())
    {
        Append();
        return;
    }
    CheckBrowseMode();
    DoBeforeEdit();
    InternalEdit();
    const DbRow* r = CurrentRow();
    // A copy: the stored row stays as it is, and visible to other cursors, until Post writes the
    // buffer back.
    buffer_ = r ? r->values : std::vector<Variant>(size_t(Store().columns), Variant::Null());
    SetState(dsEdit);
    DataEvent(deRecordChange);
    DoAfterEdit();
}

void TDataSet::BeginInsertAppend(bool append)
{
    CheckActive();
    if (!CanModify())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name()));
    CheckBrowseMode();
    DoBeforeInsert();
    DoBeforeScroll();
    EnsureView();
    // In an empty view there is no row to insert before, so Insert acts as Append. Otherwise the
    // row is remembered by its id, because its position can shift before Post. 0 stands for the
    // end.
    insertAppend_ = append || view_.empty();
    insertBefore_ = insertAppend_ ? 0 : curId_;
    buffer_.assign(size_t(Store().columns), Variant::Null());
    // Defaults go straight into the buffer without OnValidate, OnChange or an event.
    for (TField* f : fields_.list_)
        if (f->fieldNo_ > 0 && !f->default_.IsEmpty())
            buffer_[size_t(f->fieldNo_ - 1)] = f->Convert(f->default_);
    InternalInsert();
    SetState(dsInsert);
    // Cleared before OnNewRecord: defaults alone leave the record unmodified, so moving away drops
    // it, while values the handler sets count as a modification.
    modified_ = false;
    calcValid_ = false;
    DoOnNewRecord();
    DataEvent(deDataSetChange);
    DoAfterInsert();
    DoAfterScroll();
}

void TDataSet::Insert() { BeginInsertAppend(false); }
void TDataSet::Append() { BeginInsertAppend(true); }

void TDataSet::AppendRecord(const std::vector<Variant>& values)
{
    Append();
    // Values go to the fields by position. An empty one leaves the field's default in place, and
    // values beyond the last field are ignored.
    for (size_t i = 0; i < values.size() && i < fields_.list_.size(); ++i)
        if (!values[i].IsEmpty() && fields_.list_[i]->fieldNo_ > 0)
            fields_.list_[i]->SetValue(values[i]);
    Post();
}

void TDataSet::InsertRecord(const std::vector<Variant>& values)
{
    Insert();
    for (size_t i = 0; i < values.size() && i < fields_.list_.size(); ++i)
        if (!values[i].IsEmpty() && fields_.list_[i]->fieldNo_ > 0)
            fields_.list_[i]->SetValue(values[i]);
    Post();
}

void TDataSet::ClearFields()
{
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(Name()));
    // Clears the whole buffer, defaults and read-only fields included, without validation, and
    // sends one event for the record.
    for (auto& v : buffer_)
        v = Variant::Null();
    modified_ = true;
    DataEvent(deRecordChange);
}

void TDataSet::CheckRequiredFields()
{
    for (TField* f : fields_.list_)
        if (f->required_ && !f->readOnly_ && f->fieldKind_ == fkData && f->IsNull())
        {
            f->FocusControl();
            throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->DisplayName()));
        }
}

void TDataSet::Post()
{
    if (state_ != dsEdit && state_ != dsInsert)
    {
        // In key mode there is nothing to write, so only the state goes back to browse.
        if (state_ == dsSetKey)
            SetState(dsBrowse);
        return;
    }
    // Typed text is collected first, then BeforePost runs, and the required fields are checked
    // last, so the handler can still fill in what is missing.
    UpdateRecord();
    DoBeforePost();
    if (updateOptions_.CheckRequired)
        CheckRequiredFields();
    // A retry repeats both the hook and the write. Unless one succeeds, the error leaves from here
    // with the state and the buffer as they were, so the user can correct the record.
    for (;;)
    {
        try
        {
            InternalPost();
            WriteBuffer();
            break;
        }
        catch (EDatabaseError& e)
        {
            int action = 0; // 0 fail, 1 abort, 2 retry
            if (OnPostError)
                OnPostError(this, e, action);
            if (action == 2)
                continue;
            if (action == 1)
                Abort();
            throw;
        }
    }
    buffer_.clear();
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    DoAfterPost();
}

void TDataSet::WriteBuffer()
{
    RowStore& s = Store();
    const bool logging = s.logChanges;
    // Without cached updates and with a server, the change is sent before the store is touched, so
    // a refusal leaves the rows unchanged.
    const bool applyNow = !cachedUpdates_ && CanApplyToServer();
    EnsureView();
    // An up-to-date view in plain store order can be patched in place and given the new version,
    // which spares a rebuild for each post. In the remaining cases the raised version makes the
    // next read rebuild it.
    const bool simpleView = !filtered_ && sortKeys_.empty() && !rangeActive_ && !(MasterSource() && masterRange_) &&
                            viewVersion_ == s.version && !viewDirty_;
    // a row appended to a filtered view, unsorted and unranged, that the filter shows, goes last in it as a
    // rebuild of the view would put it, without the filter being asked of every row again
    const bool filteredAppend = filtered_ && sortKeys_.empty() && !rangeActive_ && !(MasterSource() && masterRange_) &&
                                viewVersion_ == s.version && !viewDirty_ && insertAppend_;
    if (state_ == dsInsert)
    {
        if (applyNow)
            ApplyChange(ukInsert, buffer_, {});
        auto r = std::make_shared<DbRow>();
        r->id = s.nextId++;
        r->values = buffer_;
        // A change the server has already taken is not logged, or ApplyUpdates would send it a
        // second time.
        if (logging && !applyNow)
        {
            r->status = usInserted;
            r->changeSeq = s.nextSeq++;
            s.Marked();
        }
        // If the row to insert before has gone in the meantime, the new one goes to the end.
        int pos = int(s.rows.size());
        if (!insertAppend_ && insertBefore_)
        {
            for (size_t i = 0; i < s.rows.size(); ++i)
                if (s.rows[i]->id == insertBefore_)
                {
                    pos = int(i);
                    break;
                }
        }
        s.rows.insert(s.rows.begin() + pos, r);
        ++s.version;
        if (simpleView && filterChanges_.Contains(r->status))
        {
            int vpos = int(view_.size());
            if (!insertAppend_ && insertBefore_)
                for (size_t i = 0; i < view_.size(); ++i)
                    if (view_[i]->id == insertBefore_)
                    {
                        vpos = int(i);
                        break;
                    }
            view_.insert(view_.begin() + vpos, r.get());
            viewVersion_ = s.version;
            cur_ = vpos;
        }
        else if (filteredAppend && pos == int(s.rows.size()) - 1 && RowVisible(*r))
        {
            view_.push_back(r.get());
            viewVersion_ = s.version;
            cur_ = int(view_.size()) - 1;
        }
        // Where the view was not patched, the rebuild finds the new row by this id and puts the
        // cursor on it.
        curId_ = r->id;
        insertBefore_ = 0;
    }
    else
    {
        DbRow* r = CurrentRowMutable();
        if (!r)
            throw EDatabaseError(QStringLiteral("%1: Record not found").arg(Name()));
        if (applyNow)
        {
            // The old values sent are those the server has: the saved original if there was a
            // logged change, else the row as stored.
            ApplyChange(ukModify, buffer_, r->original.empty() ? r->values : r->original);
            r->values = buffer_;
            r->original.clear();
        }
        else
        {
            // The original is saved at the first change only. A price going from 10 to 12 to 15
            // keeps 10, the value the server still has.
            if (logging && r->status == usUnmodified)
            {
                r->original = r->values;
                r->status = usModified;
            }
            // The number from the first change is kept as well, so a later edit does not move the
            // row back in the order of applying.
            if (logging && r->changeSeq == 0)
            {
                r->changeSeq = s.nextSeq++;
                s.Marked();
            }
            r->values = buffer_;
            r->error.clear();
        }
        ++s.version;
        if (simpleView)
            viewVersion_ = s.version;
    }
    calcValid_ = false;
}

void TDataSet::Cancel()
{
    if (state_ != dsEdit && state_ != dsInsert && state_ != dsSetKey)
        return;
    DataEvent(deCheckBrowseMode);
    DoBeforeCancel();
    InternalCancel();
    // The edit lived in the buffer alone, so dropping it undoes everything, and a cancelled insert
    // leaves the cursor on the row it had.
    buffer_.clear();
    insertBefore_ = 0;
    SetState(dsBrowse);
    calcValid_ = false;
    DataEvent(deDataSetChange);
    DoAfterCancel();
}

void TDataSet::Delete()
{
    CheckActive();
    // A record being inserted is not in the store yet, so deleting it means cancelling it; no row
    // is touched.
    if (state_ == dsInsert || state_ == dsSetKey)
    {
        Cancel();
        return;
    }
    if (IsEmpty())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(Name()));
    if (!CanModify())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name()));
    DataEvent(deCheckBrowseMode);
    DoBeforeDelete();
    DoBeforeScroll();
    InternalDelete();
    RowStore& s = Store();
    DbRow* r = CurrentRowMutable();
    // The server is asked first, so a refused delete leaves the row in place.
    if (!cachedUpdates_ && CanApplyToServer())
        ApplyChange(ukDelete, {}, r->original.empty() ? r->values : r->original);
    const int index = cur_;
    // A row is marked as deleted rather than removed when the change is logged and the server has
    // not taken it yet. A row that was itself a logged insert is removed outright, since the
    // server does not know it.
    const bool keepInLog = s.logChanges && cachedUpdates_ && r->status != usInserted;
    const bool keepUnlogged = s.logChanges && !cachedUpdates_ && !CanApplyToServer() && r->status != usInserted;
    if (keepInLog || keepUnlogged)
    {
        if (r->status == usUnmodified)
            r->original = r->values;
        r->status = usDeleted;
        if (r->changeSeq == 0)
        {
            r->changeSeq = s.nextSeq++;
            s.Marked();
        }
    }
    else
    {
        const int i = s.IndexOf(r);
        if (i >= 0)
            s.rows.erase(s.rows.begin() + i);
        s.Stale();
    }
    ++s.version;
    buffer_.clear();
    // With the id cleared, the rebuild goes by position, and the row after the deleted one moves
    // under the cursor. Deleting B from A, B, C at position 1 leaves the cursor on C.
    curId_ = 0;
    cur_ = index;
    InvalidateView();
    EnsureView();
    SetCursor(index);
    eof_ = view_.empty() || index >= int(view_.size());   // the last row went: a delete loop ends here
    bof_ = cur_ <= 0;
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    DoAfterDelete();
    DoAfterScroll();
}

void TDataSet::Refresh()
{
    CheckBrowseMode();
    // Reading the rows again from the server would overwrite the changes still waiting in the log,
    // so the refresh is refused.
    if (UpdatesPending() && CanApplyToServer())
        throw EDatabaseError(
            QStringLiteral("%1: Cannot refresh: the dataset holds cached changes not yet applied").arg(Name()));
    DoBeforeRefresh();
    InternalRefresh();
    InvalidateView();
    EnsureView();
    if (cur_ < 0 && !view_.empty())
        SetCursor(0);
    bof_ = cur_ <= 0;
    eof_ = view_.empty();
    DataEvent(deDataSetChange);
    DoAfterRefresh();
}

// --- searching

bool TDataSet::MatchKeys(const DbRow& r, const std::vector<TField*>& flds, const std::vector<Variant>& vals,
                         TLocateOptions options) const
{
    const bool ci = options.Contains(loCaseInsensitive);
    for (size_t i = 0; i < flds.size(); ++i)
    {
        const Variant v = RowValue(r, flds[i]);
        // A field without a value of its own is compared with NULL.
        const Variant& k = i < vals.size() ? vals[i] : Variant::Null();
        // The partial option concerns text keys: "AB" finds "ABC". Number keys, NULL keys and rows
        // with no value still go through the full comparison.
        if (options.Contains(loPartialKey) && k.GetKind() == Variant::Kind::String && !v.IsNull() && !v.IsEmpty())
        {
            if (!v.AsString().startsWith(k.StringValue(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive))
                return false;
            continue;
        }
        if (!Same(v, k, ci))
            return false;
    }
    return true;
}

namespace
{
std::vector<Variant> KeyList(const Variant& keyValues, size_t n)
{
    // An array brings one value for each field. A single value belongs to the first field and the
    // rest become NULL: the key 5 for "ID;LINE" looks for ID 5 with an empty LINE.
    if (keyValues.IsArray())
        return keyValues.Items();
    std::vector<Variant> v{keyValues};
    v.resize(std::max<size_t>(n, 1), Variant::Null());
    return v;
}
} // namespace

bool TDataSet::Locate(const String& keyFields, const Variant& keyValues, TLocateOptions options)
{
    // An edit in progress is posted even when nothing is found. The search runs through the view,
    // so rows hidden by a filter or range are not found, and a failed search leaves the cursor
    // where it was.
    CheckBrowseMode();
    const std::vector<TField*> flds = FieldList(keyFields);
    const std::vector<Variant> vals = KeyList(keyValues, flds.size());
    EnsureView();
    for (size_t i = 0; i < view_.size(); ++i)
        if (MatchKeys(*view_[i], flds, vals, options))
        {
            ScrollTo(int(i), false);
            return true;
        }
    return false;
}

// Reads without moving the cursor, sending events or ending an edit, which lets lookup fields use
// it in the middle of a calculation. It sees the stored rows, not an edit in progress, and a
// calculated result field gives NULL.
Variant TDataSet::Lookup(const String& keyFields, const Variant& keyValues, const String& resultFields)
{
    if (!Active())
        return Variant::Null();
    const std::vector<TField*> flds = FieldList(keyFields);
    const std::vector<TField*> res = FieldList(resultFields);
    const std::vector<Variant> vals = KeyList(keyValues, flds.size());
    EnsureView();
    for (const DbRow* r : view_)
        if (MatchKeys(*r, flds, vals, {}))
        {
            if (res.size() == 1)
                return RowValue(*r, res[0]);
            std::vector<Variant> out;
            for (TField* f : res)
                out.push_back(RowValue(*r, f));
            return Variant::Array(out);
        }
    return Variant::Null();
}

bool TDataSet::FindKey(const std::vector<Variant>& keyValues)
{
    CheckBrowseMode();
    ParseIndex();
    if (sortKeys_.empty())
        throw EDatabaseError(QStringLiteral("%1: No index is active").arg(Name()));
    std::vector<TField*> flds;
    // Fewer values than keys compare the leading keys only, so with an index on two fields one
    // value finds the first row of its group.
    for (size_t i = 0; i < sortKeys_.size() && i < keyValues.size(); ++i)
        flds.push_back(fields_.list_[size_t(sortKeys_[i].first)]);
    EnsureView();
    for (size_t i = 0; i < view_.size(); ++i)
    {
        bool all = true;
        for (size_t k = 0; k < flds.size() && all; ++k)
            all = Same(RowValue(*view_[i], flds[k]), keyValues[k], sortKeys_[k].second & 2);
        if (all)
        {
            ScrollTo(int(i), false);
            return true;
        }
    }
    return false;
}

void TDataSet::FindNearest(const std::vector<Variant>& keyValues)
{
    CheckBrowseMode();
    ParseIndex();
    if (sortKeys_.empty())
        throw EDatabaseError(QStringLiteral("%1: No index is active").arg(Name()));
    EnsureView();
    // Used when all the rows come before the key. With 10, 20 and 30 in ascending order, 15 goes
    // to 20 and 35 to 30, the last row.
    int target = int(view_.size()) - 1;
    for (size_t i = 0; i < view_.size(); ++i)
    {
        int c = 0;
        for (size_t k = 0; k < sortKeys_.size() && k < keyValues.size() && c == 0; ++k)
        {
            const TField* f = fields_.list_[size_t(sortKeys_[k].first)];
            const Variant v = RowValue(*view_[i], f);
            const bool vn = v.IsNull() || v.IsEmpty(), kn = keyValues[k].IsNull() || keyValues[k].IsEmpty();
            if (vn || kn)
                c = vn == kn ? 0 : (vn ? -1 : 1);
            else
            {
                bool ok = false;
                c = platform::CompareVariants(v, keyValues[k], sortKeys_[k].second & 2, ok);
                // In a key that heeds case, text beginning with the sought text counts as equal
                // even where the comparison puts it before, so typing the first letters stops
                // there.
                if (keyValues[k].GetKind() == Variant::Kind::String && c < 0 && (sortKeys_[k].second & 2) == 0 &&
                    v.AsString().startsWith(keyValues[k].StringValue()))
                    c = 0;
            }
            if (sortKeys_[k].second & 1)
                c = -c;
        }
        if (c >= 0)
        {
            target = int(i);
            break;
        }
    }
    if (target >= 0)
        ScrollTo(target, false);
}

void TDataSet::SetRange(const std::vector<Variant>& startValues, const std::vector<Variant>& endValues)
{
    // The bounds belong to the keys of the index in order. Without an index there are no keys to
    // test, and the range hides nothing.
    CheckBrowseMode();
    rangeActive_ = true;
    rangeStart_ = startValues;
    rangeEnd_ = endValues;
    InvalidateView();
    First();
}

void TDataSet::CancelRange()
{
    if (!rangeActive_)
        return;
    rangeActive_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    InvalidateView();
    if (Active())
        First();
}

// --- bookmarks

TBookmark TDataSet::GetBookmark() const
{
    const DbRow* r = Active() ? CurrentRow() : nullptr;
    // While a link shows another record, the bookmark is that record's. CurrentRow above has
    // already brought the view up to date.
    if (Active() && displayIndex_ >= 0)
        r = displayIndex_ < int(view_.size()) ? view_[size_t(displayIndex_)] : nullptr;
    return r ? MakeBookmark(r->id) : TBookmark();
}

void TDataSet::GotoBookmark(const TBookmark& b)
{
    CheckBrowseMode();
    const uint64_t id = BookmarkId(b);
    EnsureView();
    // Only the view is searched, so a row that exists but is filtered out raises as well.
    for (size_t i = 0; i < view_.size(); ++i)
        if (view_[i]->id == id && id != 0)
        {
            ScrollTo(int(i), false);
            return;
        }
    throw EBookmarkNotFound(QStringLiteral("Bookmark is not found for dataset %1").arg(Name()));
}

bool TDataSet::BookmarkValid(const TBookmark& b) const
{
    const uint64_t id = BookmarkId(b);
    if (!Active() || id == 0)
        return false;
    EnsureView();
    for (const DbRow* r : view_)
        if (r->id == id)
            return true;
    return false;
}

int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const
{
    const uint64_t x = BookmarkId(a), y = BookmarkId(b);
    if (x == y)
        return 0;
    EnsureView();
    // The order is that of the view and not of the ids. A bookmark whose row is not shown keeps -1
    // and sorts before one that is.
    int ix = -1, iy = -1;
    for (size_t i = 0; i < view_.size(); ++i)
    {
        if (view_[i]->id == x)
            ix = int(i);
        if (view_[i]->id == y)
            iy = int(i);
    }
    return ix < iy ? -1 : 1;
}

// --- filters and indexes

void TDataSet::SetFilter(const String& text)
{
    // While closed there are no fields to resolve names against, so just the text is kept and
    // OpenCursor sets it again.
    if (Active() && !text.trimmed().isEmpty())
    {
        auto resolve = [this](const String& n) -> int {
            TField* f = fields_.FindField(n);
            return f ? fields_.IndexOf(f) : -1;
        };
        // Parsed before the text is stored: if the parse raises, the former expression and text
        // both stay in force.
        filterExpr_ = platform::FilterExpr::Parse(text, resolve);
    }
    else
        filterExpr_.reset();
    const bool changed = filterText_ != text;
    filterText_ = text;
    // When OpenCursor sets the stored text again it has not changed, so no scroll is started in
    // the middle of opening.
    if (Active() && filtered_ && changed)
    {
        InvalidateView();
        First();
    }
}

void TDataSet::SetFiltered(bool v)
{
    if (v == filtered_)
        return;
    // A record in edit is posted first, because the filter may take its row out of the view.
    if (Active())
        CheckBrowseMode();
    filtered_ = v;
    if (Active())
    {
        InvalidateView();
        First();
    }
}

void TDataSet::SetFilterOptions(TFilterOptions v)
{
    filterOptions_ = v;
    if (Active() && filtered_)
    {
        InvalidateView();
        First();
    }
}

// A named index and a field list exclude each other: setting one clears the other.
void TDataSet::ChangeIndex(String& chosen, String& other, const String& v)
{
    if (Active())
        CheckBrowseMode();
    chosen = v;
    // Clearing one of the two leaves the other alone; only a real value displaces it.
    if (!v.isEmpty())
        other.clear();
    sortParsed_ = false;
    InvalidateView();
    // Unlike the filter setters, this keeps the cursor on its record in the new order.
    if (Active())
        Resync();
}

void TDataSet::SetIndexName(const String& v)
{
    ChangeIndex(indexName_, indexFieldNames_, v);
}

void TDataSet::SetIndexFieldNames(const String& v)
{
    ChangeIndex(indexFieldNames_, indexName_, v);
}

String TDataSet::CurrentIndexFields() const
{
    if (!indexName_.isEmpty() && indexDefs_.IndexOf(indexName_) >= 0)
        return indexDefs_.Items(indexDefs_.IndexOf(indexName_)).Fields;
    return indexFieldNames_;
}

// --- master-detail

TDataSource* TDataSet::MasterSource() const { return masterLink_ ? masterLink_->DataSource() : nullptr; }

void TDataSet::SetMasterSource(TDataSource* ds)
{
    if (ds && ds->DataSet() == this)
        throw EDatabaseError(QStringLiteral("%1: Circular data link is not allowed").arg(Name()));
    if (!ds)
        masterLink_.reset();
    else
    {
        if (!masterLink_)
            masterLink_ = std::make_unique<platform::MasterLink>(this);
        masterLink_->SetDataSource(ds);
    }
    if (Active())
        MasterChanged();
}

void TDataSet::SetMasterFields(const String& v)
{
    masterFields_ = v;
    if (Active())
        MasterChanged();
}

void TDataSet::SetMasterRange(bool v)
{
    // When off, the link still reports changes of the master, but RowVisible no longer holds the
    // rows against the master's fields.
    masterRange_ = v;
    if (Active())
        MasterChanged();
}

void TDataSet::MasterChanged()
{
    // A detail in edit is left alone, as selecting its rows anew would pull the record from under
    // the user.
    if (!Active() || state_ == dsEdit || state_ == dsInsert)
        return;
    InvalidateView();
    EnsureView();
    // The new selection starts at its first row. Links are told, but the detail's own scroll
    // handlers are not run.
    SetCursor(0);
    bof_ = true;
    eof_ = view_.empty();
    DataEvent(deDataSetChange);
}

// --- cached updates

void TDataSet::SetCachedUpdates(bool v)
{
    if (v == cachedUpdates_)
        return;
    // Later changes would go out at once while the old ones still waited in the log, so the log
    // has to be empty first.
    if (!v && UpdatesPending())
        throw EDatabaseError(QStringLiteral("%1: Cached changes must be applied or cancelled first").arg(Name()));
    cachedUpdates_ = v;
}

bool TDataSet::LogChanges() const { return store_ ? store_->logChanges : true; }

void TDataSet::SetLogChanges(bool v)
{
    // The setting belongs to the store: datasets sharing it share the setting, and on a closed
    // dataset the call has no effect.
    if (store_)
        store_->logChanges = v;
}

bool TDataSet::UpdatesPending() const { return ChangeCount() > 0; }
int TDataSet::ChangeCount() const { return store_ ? store_->ChangeCount() : 0; }

TUpdateStatus TDataSet::UpdateStatus() const
{
    if (state_ == dsInsert)
        return usInserted;
    const DbRow* r = Active() ? CurrentRow() : nullptr;
    return r ? r->status : usUnmodified;
}

String TDataSet::RowError() const
{
    const DbRow* r = Active() ? CurrentRow() : nullptr;
    return r ? r->error : String();
}

void TDataSet::SetFilterChanges(TUpdateStatusSet v)
{
    if (v == filterChanges_)
        return;
    if (Active())
        CheckBrowseMode();
    filterChanges_ = v;
    InvalidateView();
    if (Active())
        First();
}

// There is no server behind the base class. The callers here ask CanApplyToServer before they come
// to this method.
void TDataSet::ApplyChange(TUpdateKind, const std::vector<Variant>&, const std::vector<Variant>&) {}

int TDataSet::ApplyUpdates(int maxErrors)
{
    CheckActive();
    CheckBrowseMode();
    if (!CanApplyToServer())
        return 0;
    RowStore& s = Store();
    // Shared pointers keep the rows alive even if a handler removes one from the store while the
    // loop is running.
    std::vector<std::shared_ptr<DbRow>> changes;
    for (const auto& r : s.rows)
        if (r->changeSeq != 0)
            changes.push_back(r);
    // Changes go out in the order they were first made, so a row that others refer to is written
    // before them if it was entered before them.
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a->changeSeq < b->changeSeq; });
    int errors = 0;
    inApply_ = true;
    // Ends the permission to write read-only fields on every way out, an exception included.
    struct Guard
    {
        TDataSet* ds;
        ~Guard() { ds->inApply_ = false; }
    } guard{this};
    std::vector<std::shared_ptr<DbRow>> cancelled;
    if (changes.empty())
        return 0;
    StartApplyUpdates();
    bool aborted = false;
    std::unique_ptr<EDBEngineError> lost;
    try
    {
    for (const auto& r : changes)
    {
        const TUpdateKind kind = r->status == usInserted ? ukInsert : r->status == usDeleted ? ukDelete : ukModify;
        try
        {
            ApplyChange(kind, r->values, r->original.empty() ? r->values : r->original);
            // Success clears the error text only. The row keeps its status and change number until
            // CommitUpdates settles the log, so until then it would be sent again.
            r->error.clear();
        }
        catch (EDBEngineError& e)
        {
            if (e.Kind == TDBErrorKind::ServerGone)
            {
                // the transaction went with the connection: stop, keep the whole log, say so
                lost = std::make_unique<EDBEngineError>(e);
                break;
            }
            ++errors;
            r->error = e.Message();
            // By default a refused row stays in the log with its error, and the work goes on with
            // the next.
            TReconcileAction action = raSkip;
            if (OnReconcileError)
            {
                // Lets the handler read the refused row through the dataset's fields, although the
                // cursor stands elsewhere.
                const DbRow* saved = g_filterRow;
                g_filterRow = r.get();
                try
                {
                    OnReconcileError(this, e, kind, action);
                }
                catch (...)
                {
                    g_filterRow = saved;
                    throw;
                }
                g_filterRow = saved;
            }
            if (action == raCancel)
                cancelled.push_back(r);
            // A negative maxErrors sets no limit. With 0 the first error stops the work, with 2
            // the third one does.
            if (action == raAbort || (maxErrors >= 0 && errors > maxErrors))
            {
                aborted = maxErrors >= 0 && errors > maxErrors;
                break;
            }
        }
    }
    }
    catch (...)
    {
        EndApplyUpdates(false);
        throw;
    }
    // Raised out here and not inside the loop, so that EndApplyUpdates is called once and first.
    if (lost)
    {
        EndApplyUpdates(false);
        throw *lost;
    }
    EndApplyUpdates(!aborted);
    if (aborted)
        cancelled.clear();   // nothing was written: every change stays in the log
    for (const auto& r : cancelled)
    {
        // the handler chose to drop this change: the row returns to what the server has
        if (r->status == usInserted)
        {
            const int i = s.IndexOf(r.get());
            if (i >= 0)
                s.rows.erase(s.rows.begin() + i);
        }
        else
        {
            if (!r->original.empty())
                r->values = r->original;
            r->original.clear();
            r->status = usUnmodified;
            r->changeSeq = 0;
            r->error.clear();
        }
    }
    if (!cancelled.empty())
    {
        s.Stale();
        ++s.version;
        Resync();
    }
    return errors;
}

void TDataSet::CommitUpdates()
{
    if (!store_)
        return;
    // An open edit is taken into the cache first, so it is kept along with the rest. Nothing is
    // sent to the server here.
    if (state_ == dsEdit || state_ == dsInsert)
        Post();
    SettleCache(false);
}

void TDataSet::CancelUpdates()
{
    if (!store_)
        return;
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    SettleCache(true);
}

// Ends the pending changes of the cache: kept (commit) or undone (revert); every row left is unmodified.
void TDataSet::SettleCache(bool revert)
{
    RowStore& s = *store_;
    // Keeping the changes makes deleted rows vanish for good; undoing them makes inserted rows
    // vanish.
    const TUpdateStatus dropped = revert ? usInserted : usDeleted;
    std::vector<std::shared_ptr<DbRow>> kept;
    for (const auto& r : s.rows)
    {
        if (r->status == dropped)
            continue;
        // This also brings back a deleted row with the values it had before its first change.
        if (revert && r->status != usUnmodified && !r->original.empty())
            r->values = r->original;
        r->status = usUnmodified;
        r->original.clear();
        r->changeSeq = 0;
        r->error.clear();
        kept.push_back(r);
    }
    s.rows = kept;
    s.Stale();
    ++s.version;
    if (Active())
        Resync();
}

void TDataSet::RevertRecord()
{
    CheckActive();
    // An edit in progress is all that this call undoes. A change posted earlier stays in the log,
    // and a second call reverts it.
    if (state_ == dsEdit || state_ == dsInsert)
    {
        Cancel();
        return;
    }
    DbRow* r = CurrentRowMutable();
    if (!r || r->changeSeq == 0)
        return;
    RowStore& s = Store();
    if (r->status == usInserted)
    {
        const int i = s.IndexOf(r);
        if (i >= 0)
            s.rows.erase(s.rows.begin() + i);
    }
    else
    {
        if (!r->original.empty())
            r->values = r->original;
        r->original.clear();
        r->status = usUnmodified;
        r->changeSeq = 0;
    }
    s.Stale();
    ++s.version;
    Resync();
}

// For moves that must not be noticed: it posts nothing, sends no event and runs no scroll handler.
bool TDataSet::LocateSilently(const String& keyFields, const Variant& keyValues)
{
    const std::vector<TField*> flds = FieldList(keyFields);
    const std::vector<Variant> vals = KeyList(keyValues, flds.size());
    EnsureView();
    for (size_t i = 0; i < view_.size(); ++i)
        if (MatchKeys(*view_[i], flds, vals, {}))
        {
            SetCursor(int(i));
            bof_ = cur_ <= 0;
            eof_ = false;
            return true;
        }
    return false;
}

void TDataSet::SetRecNoSilently(int recNo)
{
    EnsureView();
    // Takes a number counted from 1. Anything below goes to the first row, and SetCursor brings a
    // number too high down to the last.
    SetCursor(std::max(recNo, 1) - 1);
    bof_ = cur_ <= 0;
    eof_ = view_.empty();
}

// ---------------------------------------------------------------------------------------------------------
// Data sources and links

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource()
{
    // The links go inactive through the normal path while they still have a source, and only then
    // lose their pointer to it.
    SetDataSet(nullptr);
    for (TDataLink* l : std::vector<TDataLink*>(links_))
    {
        l->dataSource_ = nullptr;
        l->active_ = l->editing_ = false;
    }
}

void TDataSource::SetDataSet(TDataSet* ds)
{
    if (ds == dataSet_)
        return;
    if (dataSet_)
    {
        auto& l = dataSet_->dataSources_;
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
        RemoveFreeNotification(dataSet_);
        // the links let go of the old dataset before they see the new one (their fields are the old one's)
        dataSet_ = nullptr;
        // With dataSet_ null the links go inactive here and active again with the event at the
        // end. When nothing replaces the old dataset, that last event alone is enough.
        if (ds)
            DataEvent(deUpdateState, 0);
    }
    dataSet_ = ds;
    if (ds)
    {
        ds->dataSources_.push_back(this);
        // Asks to be told through Notification when the dataset is removed, so the pointer can be
        // cleared.
        FreeNotification(ds);
    }
    DataEvent(deUpdateState, 0);
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == dataSet_)
    {
        dataSet_ = nullptr;
        DataEvent(deUpdateState, 0);
    }
}

void TDataSource::SetEnabled(bool v)
{
    enabled_ = v;
    DataEvent(deUpdateState, 0);
}

void TDataSource::Edit()
{
    // Starts an edit only from browse, so a control may call this at each keystroke.
    if (autoEdit_ && dataSet_ && dataSet_->State() == dsBrowse)
        dataSet_->Edit();
}

void TDataSource::DataEvent(TDataEvent event, intptr_t info)
{
    // State goes through even when the source is disabled or has no dataset, or the links could
    // not learn that they are inactive now.
    if (event == deUpdateState)
    {
        const TDataSetState st = State();
        for (TDataLink* l : std::vector<TDataLink*>(links_))
            l->UpdateState();
        // The links are called each time, as they compare for themselves; the handler hears only
        // of a real change.
        if (st != lastState_)
        {
            lastState_ = st;
            if (OnStateChange)
                OnStateChange(this);
        }
        return;
    }
    if (!enabled_ || !dataSet_)
        return;
    for (TDataLink* l : std::vector<TDataLink*>(links_))
        l->DataEvent(event, info);
    switch (event)
    {
    case deFieldChange:
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        // The links have been served by now, so the handler finds them up to date. It gets the
        // field for a change to one field and null for the rest.
        if (OnDataChange)
            OnDataChange(this, event == deFieldChange ? reinterpret_cast<TField*>(info) : nullptr);
        break;
    case deUpdateRecord:
        if (OnUpdateData)
            OnUpdateData(this);
        break;
    default:
        break;
    }
}

TDataLink::TDataLink() = default;

TDataLink::~TDataLink()
{
    if (dataSource_)
    {
        auto& l = dataSource_->links_;
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
    }
}

void TDataLink::SetDataSource(TDataSource* ds)
{
    if (ds == dataSource_)
        return;
    if (dataSource_)
    {
        auto& l = dataSource_->links_;
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
    }
    dataSource_ = ds;
    if (ds)
        ds->links_.push_back(this);
    UpdateState();
}

TDataSet* TDataLink::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

bool TDataLink::Edit()
{
    if (!readOnly_ && dataSource_)
        dataSource_->Edit();
    // The dataset's change of state reaches this link during the call above, so editing_ already
    // tells whether the edit began.
    return editing_;
}

void TDataLink::SetBufferCount(int v)
{
    v = std::max(1, v);
    if (v == bufferCount_)
        return;
    bufferCount_ = v;
    UpdateRange();
}

void TDataLink::UpdateRange()
{
    TDataSet* ds = active_ ? DataSet() : nullptr;
    // If the dataset still points at a record this link was showing, it is set back to the current
    // one before the window moves.
    if (shown_ >= 0 && ds)
        ds->SetDisplayRecord(-1);
    shown_ = -1;
    const int cur = ds ? ds->CurrentIndex() : -1;
    if (cur < 0)
    {
        first_ = 0;
        return;
    }
    // Moves the window just far enough to hold the cursor: with 5 lines from 0 and the cursor at 7
    // it starts at 3. The last step pulls it back when records go: 6 records and 5 lines allow a
    // start of 1 at most.
    if (cur < first_)
        first_ = cur;
    else if (cur >= first_ + bufferCount_)
        first_ = cur - bufferCount_ + 1;
    first_ = std::clamp(first_, 0, std::max(0, ds->WindowRecordCount() - bufferCount_));
}

int TDataLink::RecordCount() const
{
    TDataSet* ds = active_ ? DataSet() : nullptr;
    if (!ds || ds->CurrentIndex() < 0)
        return 0;
    // How many lines of the window hold a record: fewer than the buffer when the data ends before
    // it does.
    return std::clamp(ds->WindowRecordCount() - first_, 0, bufferCount_);
}

int TDataLink::ActiveRecord() const
{
    if (shown_ >= 0)
        return shown_;
    TDataSet* ds = active_ ? DataSet() : nullptr;
    const int cur = ds ? ds->CurrentIndex() : -1;
    return cur < 0 ? 0 : cur - first_;
}

void TDataLink::SetActiveRecord(int v)
{
    TDataSet* ds = active_ ? DataSet() : nullptr;
    if (!ds)
        return;
    const int cur = ds->CurrentIndex();
    // Asking for the cursor's own line, or for one without a record, returns the dataset to its
    // current record.
    if (cur < 0 || v < 0 || v >= RecordCount() || first_ + v == cur)
    {
        shown_ = -1;
        ds->SetDisplayRecord(-1);
        return;
    }
    shown_ = v;
    ds->SetDisplayRecord(first_ + v);
}

bool TDataLink::Bof() const
{
    TDataSet* ds = DataSet();
    // Without a dataset both Bof and Eof are true, so a loop over the link ends at once.
    return !ds || ds->Bof();
}

bool TDataLink::Eof() const
{
    TDataSet* ds = DataSet();
    return !ds || ds->Eof();
}

int TDataLink::MoveBy(int distance)
{
    TDataSet* ds = active_ ? DataSet() : nullptr;
    return ds ? ds->MoveBy(distance) : 0;
}

void TDataLink::UpdateState()
{
    const TDataSetState st = dataSource_ ? dataSource_->State() : dsInactive;
    const bool active = st != dsInactive;
    if (active != active_)
    {
        active_ = active;
        // Cleared here without a call, so closing a dataset in edit reports ActiveChanged and not
        // EditingChanged.
        if (!active)
            editing_ = false;
        if (!active)
            first_ = 0;
        // The window is set before ActiveChanged, so the override can already ask for its lines.
        UpdateRange();
        ActiveChanged();
    }
    else
        UpdateRange();
    // Key mode counts as editing too. A read-only link does not report editing, whatever the
    // dataset does.
    const bool editing = active && (st == dsEdit || st == dsInsert || st == dsSetKey) && !readOnly_;
    if (editing != editing_)
    {
        editing_ = editing;
        EditingChanged();
    }
}

void TDataLink::DataEvent(TDataEvent event, intptr_t info)
{
    if (!active_)
        return;
    // the window moves first; a scroll reports how far the window moved, not the cursor
    const int oldFirst = first_;
    if (event == deDataSetChange || event == deDataSetScroll || event == deLayoutChange || event == deRecordChange)
        UpdateRange();
    // With 5 lines from 0, going from record 4 to 5 moves the start to 1 and reports 1. A move
    // inside the window reports 0, so a grid has only its marked line to redraw.
    if (event == deDataSetScroll)
        info = first_ - oldFirst;
    switch (event)
    {
    case deFieldChange: RecordChanged(reinterpret_cast<TField*>(info)); break;
    case deRecordChange: RecordChanged(nullptr); break;
    case deDataSetChange: DataSetChanged(); break;
    case deDataSetScroll: DataSetScrolled(int(info)); break;
    case deLayoutChange: LayoutChanged(); break;
    case deUpdateRecord: UpdateData(); break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    case deFocusControl: FocusControl(reinterpret_cast<TField*>(info)); break;
    default: break;
    }
}

void TFieldDataLink::SetFieldName(const String& v)
{
    fieldName_ = v;
    RecordChanged(nullptr);
}

TField* TFieldDataLink::Field() const
{
    TDataSet* ds = DataSet();
    // Looked up by name on each call and not kept, since the dataset deletes the fields it made
    // when it closes.
    return (ds && Active()) ? ds->FindField(fieldName_) : nullptr;
}

bool TFieldDataLink::CanModify() const
{
    TField* f = Field();
    return !ReadOnly() && f && f->CanModify();
}

void TFieldDataLink::Reset()
{
    // Typed text not yet handed over is given up, and the control reads the field again.
    modified_ = false;
    RecordChanged(nullptr);
}

void TFieldDataLink::ActiveChanged()
{
    if (OnActiveChange)
        OnActiveChange(nullptr);
    RecordChanged(nullptr);
}

void TFieldDataLink::EditingChanged()
{
    if (OnEditingChange)
        OnEditingChange(nullptr);
}

void TFieldDataLink::RecordChanged(TField* f)
{
    // Null means the whole record. A change of another field is ignored, so it does not wipe out
    // text being typed into this one.
    if (f == nullptr || f == Field())
    {
        modified_ = false;
        if (OnDataChange)
            OnDataChange(nullptr);
    }
}

void TFieldDataLink::UpdateData()
{
    // Only a control that reported a change is asked, so an untouched one does not write its
    // displayed text back.
    if (modified_)
    {
        if (OnUpdateData)
            OnUpdateData(nullptr);
        // Cleared after the handler: when OnValidate refuses the text by raising, the mark stays
        // and the next post asks the control again.
        modified_ = false;
    }
}

void TFieldDataLink::LayoutChanged() { RecordChanged(nullptr); }
