#pragma once
// Datasets: states and events in the original's order over one shared row store. Many cursors (clones)
// may share a store: rows, their versions and the change log are the store's; position, index, filter
// and range are each cursor's own.

#include "platform/db/Fields.h"

#include <QByteArray>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TDataLink;
class EDBEngineError;

namespace platform
{
struct RowStore;
struct DbRow;
class FilterExpr;
class MasterLink;
}

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;
using TDataSetErrorEvent = std::function<void(TDataSet* DataSet, EDatabaseError& E, int& Action)>;
// An update the server refused while applying cached updates; Action starts as raSkip.
using TReconcileErrorEvent =
    std::function<void(TDataSet* DataSet, EDBEngineError& E, TUpdateKind UpdateKind, TReconcileAction& Action)>;
using TFilterRecordEvent = std::function<void(TDataSet* DataSet, bool& Accept)>;

using TBookmark = QByteArray;

struct TIndexDef
{
    String Name;
    String Fields;          // "A;B"
    String DescFields;      // fields of Fields sorted descending
    String CaseInsFields;   // fields of Fields compared without letter case
    TIndexOptions Options;
};

class TIndexDefs
{
public:
    int Count() const { return int(items_.size()); }
    TIndexDef& Items(int i) { return items_.at(size_t(i)); }
    const TIndexDef& Items(int i) const { return items_.at(size_t(i)); }
    TIndexDef& operator[](int i) { return Items(i); }
    TIndexDef& Add(const String& name, const String& fields, TIndexOptions options = {});
    TIndexDef& AddIndexDef() { items_.emplace_back(); return items_.back(); }
    int IndexOf(const String& name) const;        // case-insensitive
    TIndexDef* Find(const String& name);           // EDatabaseError "Index '%s' not found"
    void Clear() { items_.clear(); }
    void Update() {}

private:
    std::vector<TIndexDef> items_;
};

struct TUpdateOptions
{
    String UpdateTableName;   // empty: the table the fields come from
    String KeyFields;         // "A;B"; empty: the table's primary key
    bool CheckRequired = true;
    bool EnableInsert = true, EnableUpdate = true, EnableDelete = true;
    bool UpdateChangedFields = true;
};

class TDataSet : public TComponent
{
public:
    explicit TDataSet(TComponent* AOwner = nullptr);
    ~TDataSet() override;

    // --- opening and state
    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    virtual void SetActive(bool value);
    TDataSetState State() const { return state_; }
    bool IsEmpty() const;
    bool Modified() const { return modified_; }
    void SetModified(bool v) { modified_ = v; }
    bool CanModify() const;
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }

    // --- navigation
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecordCount() const;
    int RecNo() const;             // 1-based among the visible rows; 0 when empty
    void SetRecNo(int value);

    // --- editing
    void Append();
    void Insert();
    void Edit();
    virtual void Post();
    void Cancel();
    void Delete();
    void Refresh();
    void CheckBrowseMode();
    void UpdateRecord();
    void AppendRecord(const std::vector<Variant>& values);
    void InsertRecord(const std::vector<Variant>& values);
    void ClearFields();

    // --- fields
    TFields& Fields() { return fields_; }
    const TFields& Fields() const { return fields_; }
    TField* Fields(int i) const { return fields_[i]; }
    int FieldCount() const { return fields_.Count(); }
    TField* FindField(const String& name) const { return fields_.FindField(name); }
    TField* FieldByName(const String& name) const;
    TFieldDefs& FieldDefs() { return fieldDefs_; }
    const TFieldDefs& FieldDefs() const { return fieldDefs_; }
    Variant FieldValues(const String& names) const;   // one value, or an array for "A;B"
    void SetFieldValues(const String& name, const Variant& v) { FieldByName(name)->SetValue(v); }
    void GetFieldNames(TStrings& list) const;

    // --- searching
    bool Locate(const String& keyFields, const Variant& keyValues, TLocateOptions options = {});
    Variant Lookup(const String& keyFields, const Variant& keyValues, const String& resultFields);
    bool FindKey(const std::vector<Variant>& keyValues);
    void FindNearest(const std::vector<Variant>& keyValues);
    void SetRange(const std::vector<Variant>& startValues, const std::vector<Variant>& endValues);
    void CancelRange();

    // --- bookmarks (survive filter and index changes; invalid once the row is gone)
    TBookmark GetBookmark() const;
    TBookmark Bookmark() const { return GetBookmark(); }
    void SetBookmark(const TBookmark& b) { GotoBookmark(b); }
    void GotoBookmark(const TBookmark& b);           // EBookmarkNotFound when the row is not visible
    bool BookmarkValid(const TBookmark& b) const;
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;
    void FreeBookmark(TBookmark&) {}

    // --- filters: '=' and '<>' with NULL mean IS NULL / IS NOT NULL
    const String& Filter() const { return filterText_; }
    void SetFilter(const String& text);               // EDatabaseError on a bad expression
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool v);
    TFilterOptions FilterOptions() const { return filterOptions_; }
    void SetFilterOptions(TFilterOptions v);

    // --- local indexes
    TIndexDefs& IndexDefs() { return indexDefs_; }
    const String& IndexName() const { return indexName_; }
    void SetIndexName(const String& v);
    const String& IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(const String& v);          // "A;B", a field followed by ":D" sorts descending
    void SetIndexesActive(bool) {}
    String CurrentIndexFields() const;

    // --- master-detail: rows whose IndexFieldNames equal the master's MasterFields
    TDataSource* MasterSource() const;
    void SetMasterSource(TDataSource* ds);
    const String& MasterFields() const { return masterFields_; }
    void SetMasterFields(const String& v);
    // Off: the detail shows all rows (the caller restricts them some other way).
    bool MasterRange() const { return masterRange_; }
    void SetMasterRange(bool v);

    // --- data-aware controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }
    // The record window of data links. Indexes count the visible rows from 0, with the record being inserted
    // at its place (so there is one more while inserting). CurrentIndex: -1 when inactive or empty.
    int CurrentIndex() const;
    int WindowRecordCount() const;
    // Fields read the record at index (for drawing) until set back with -1; the current record reads as ever
    void SetDisplayRecord(int index);

    // --- cached updates and the change log (shared by the clones of a store)
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool v);
    bool LogChanges() const;
    void SetLogChanges(bool v);
    bool UpdatesPending() const;
    int ChangeCount() const;
    TUpdateStatus UpdateStatus() const;
    TUpdateStatusSet FilterChanges() const { return filterChanges_; }
    void SetFilterChanges(TUpdateStatusSet v);
    // Writes the change log to the server in log order; returns the number of refused changes. With
    // maxErrors >= 0 more refusals than that undo the whole apply. The log is kept until CommitUpdates.
    int ApplyUpdates(int maxErrors = -1);
    void CommitUpdates();
    void CancelUpdates();
    void RevertRecord();
    String RowError() const;        // the server's refusal of the current row's change, if any
    TUpdateOptions& UpdateOptions() { return updateOptions_; }
    const TUpdateOptions& UpdateOptions() const { return updateOptions_; }

    // --- events, in the original's order
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
    TDataSetNotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    TDataSetNotifyEvent BeforeScroll, AfterScroll, BeforeRefresh, AfterRefresh;
    TDataSetNotifyEvent OnCalcFields, OnNewRecord;
    TDataSetErrorEvent OnPostError;   // Action: 0 fail (raise), 1 abort (silent), 2 retry
    TFilterRecordEvent OnFilterRecord;
    TReconcileErrorEvent OnReconcileError;
    TReconcileErrorEvent& OnUpdateError() { return OnReconcileError; }

    // --- links
    void DataEvent(TDataEvent event, intptr_t info = 0);
    void Resync();                     // re-reads the shared rows (after another cursor changed them)
    int ClonesCount() const;

protected:
    // Override points. The layer's own record work is outside them, so an override may skip the base.
    virtual void DoBeforeOpen();
    virtual void DoAfterOpen();
    virtual void DoBeforeClose();
    virtual void DoAfterClose();
    virtual void DoBeforeInsert();
    virtual void DoAfterInsert();
    virtual void DoBeforeEdit();
    virtual void DoAfterEdit();
    virtual void DoBeforePost();
    virtual void DoAfterPost();
    virtual void DoBeforeCancel();
    virtual void DoAfterCancel();
    virtual void DoBeforeDelete();
    virtual void DoAfterDelete();
    virtual void DoBeforeScroll();
    virtual void DoAfterScroll();
    virtual void DoBeforeRefresh();
    virtual void DoAfterRefresh();
    virtual void DoOnCalcFields();
    virtual void DoOnNewRecord();
    virtual void InternalOpen();       // loads the rows (queries) or makes the store (memory tables)
    virtual void InternalClose();
    virtual void InternalInitFieldDefs();
    virtual void InternalEdit();
    virtual void InternalInsert();
    virtual void InternalPost();
    virtual void InternalCancel();
    virtual void InternalDelete();
    virtual void InternalRefresh();
    virtual void CheckActive();
    virtual void CheckInactive();
    virtual void OpenCursor();
    virtual void CloseCursor();
    virtual void MasterChanged();
    // Writes one change to the server; base: nothing to write to (memory data).
    virtual bool CanApplyToServer() const { return false; }
    virtual void ApplyChange(TUpdateKind kind, const std::vector<Variant>& values, const std::vector<Variant>& old);
    // Around one ApplyUpdates: a transaction of the server, committed or undone.
    virtual void StartApplyUpdates() {}
    virtual void EndApplyUpdates(bool commit) {}

    // For descendants that load rows: replace the store's content (fields from FieldDefs).
    void CreateFields();
    void DestroyFields();
    void BindFields();
    platform::RowStore& Store() const;
    std::shared_ptr<platform::RowStore> SharedStore() const { return store_; }
    void AttachStore(std::shared_ptr<platform::RowStore> store);
    void NewStore();
    void LoadRow(std::vector<Variant> values);     // appends an unmodified row (while opening/refreshing)
    void ClearStoreRows();
    void SetState(TDataSetState s);
    void InvalidateView();
    void ChangeIndex(String& chosen, String& other, const String& v);
    bool InApplyUpdates() const { return inApply_; }
    // Position without scroll events (inside a refresh).
    bool LocateSilently(const String& keyFields, const Variant& keyValues);
    void SetRecNoSilently(int recNo);

private:
    void SettleCache(bool revert);
    friend class TField;
    friend class TDataSource;
    friend class TMemTable;
    friend class platform::MasterLink;

    Variant GetFieldValue(const TField* f) const;
    void SetFieldValue(TField* f, const Variant& v);
    Variant GetOldFieldValue(const TField* f) const;
    void CheckEditing(const TField* f) const;
    void EnsureView() const;
    void RebuildView() const;
    bool RowVisible(const platform::DbRow& r) const;
    int CompareRows(const platform::DbRow& a, const platform::DbRow& b) const;
    void SetCursor(int index);
    const platform::DbRow* CurrentRow() const;
    platform::DbRow* CurrentRowMutable();
    void ScrollTo(int index, bool checkBrowse = true);
    void BeginInsertAppend(bool append);
    void WriteBuffer();
    void CheckRequiredFields();
    void ComputeCalcFields() const;
    std::vector<TField*> FieldList(const String& names) const;
    bool MatchKeys(const platform::DbRow& r, const std::vector<TField*>& flds, const std::vector<Variant>& vals,
                   TLocateOptions options) const;
    Variant RowValue(const platform::DbRow& r, const TField* f) const;
    void ParseIndex() const;

    TDataSetState state_ = dsInactive;
    TFields fields_;
    TFieldDefs fieldDefs_;
    std::shared_ptr<platform::RowStore> store_;
    mutable std::vector<platform::DbRow*> view_;
    mutable uint64_t viewVersion_ = 0;
    mutable bool viewDirty_ = true;
    mutable int cur_ = -1;                          // index in view_
    mutable uint64_t curId_ = 0;                    // the current row's id: its identity across rebuilds
    bool bof_ = true, eof_ = true;
    bool modified_ = false, readOnly_ = false;
    std::vector<Variant> buffer_;                   // edit/insert buffer of the data columns
    uint64_t insertBefore_ = 0;                     // Insert: the row the new one goes before
    bool insertAppend_ = false;
    mutable std::vector<Variant> calcBuffer_;
    mutable bool calcValid_ = false;
    mutable bool inCalc_ = false;

    String filterText_;
    bool filtered_ = false;
    TFilterOptions filterOptions_;
    std::shared_ptr<platform::FilterExpr> filterExpr_;

    TIndexDefs indexDefs_;
    String indexName_, indexFieldNames_;
    mutable std::vector<std::pair<int, int>> sortKeys_;   // field index, flags (1 desc, 2 case-insensitive)
    mutable bool sortParsed_ = false;
    bool rangeActive_ = false;
    std::vector<Variant> rangeStart_, rangeEnd_;

    String masterFields_;
    bool masterRange_ = true;
    std::unique_ptr<platform::MasterLink> masterLink_;

    int disableCount_ = 0;
    int displayIndex_ = -1;                         // view index of the record shown instead of the current
    bool pendingChange_ = false;
    std::vector<TDataSource*> dataSources_;
    bool cachedUpdates_ = false;
    TUpdateStatusSet filterChanges_ = {usUnmodified, usModified, usInserted};
    TUpdateOptions updateOptions_;
    bool inApply_ = false;
};

// ---------------------------------------------------------------------------------------------------------
// Data sources and links

using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

class TDataSource : public TComponent
{
public:
    explicit TDataSource(TComponent* AOwner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* ds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool v) { autoEdit_ = v; }
    TDataSetState State() const { return dataSet_ && enabled_ ? dataSet_->State() : dsInactive; }
    void Edit();   // puts the dataset in edit state when AutoEdit allows it

    TDataChangeEvent OnDataChange;
    TNotifyEvent OnStateChange;
    TNotifyEvent OnUpdateData;

    int DataLinkCount() const { return int(links_.size()); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TDataSet;
    friend class TDataLink;
    void DataEvent(TDataEvent event, intptr_t info);
    TDataSet* dataSet_ = nullptr;
    bool enabled_ = true, autoEdit_ = true;
    TDataSetState lastState_ = dsInactive;
    std::vector<TDataLink*> links_;
};

class TDataLink
{
public:
    TDataLink();
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* ds);
    TDataSet* DataSet() const;
    bool Active() const { return active_; }
    bool Editing() const { return editing_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    bool Edit();          // the link's own edit step: true when the dataset is (now) editing

    // The record window: BufferCount records around the current one, as a grid shows them. It holds no rows
    // of its own; it only follows the dataset, moving as little as keeps the current record inside.
    int BufferCount() const { return bufferCount_; }
    void SetBufferCount(int v);
    // Records in the window: BufferCount, fewer at the end of the data, 0 when inactive or empty
    int RecordCount() const;
    // Row of the window the dataset's fields read: the current record's, until set to another row
    int ActiveRecord() const;
    void SetActiveRecord(int v);
    // Index (from 0, among the dataset's visible rows) of the window's first row
    int FirstRecord() const { return first_; }
    bool Bof() const;
    bool Eof() const;
    int MoveBy(int distance);

protected:
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int Distance) { DataSetChanged(); }
    virtual void RecordChanged(TField* Field) {}
    virtual void EditingChanged() {}
    virtual void UpdateData() {}
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void CheckBrowseMode() {}
    virtual void FocusControl(TField* Field) {}

private:
    friend class TDataSource;
    void DataEvent(TDataEvent event, intptr_t info);
    void UpdateState();
    void UpdateRange();
    TDataSource* dataSource_ = nullptr;
    bool active_ = false, editing_ = false, readOnly_ = false;
    int bufferCount_ = 1, first_ = 0, shown_ = -1;
};

class TFieldDataLink : public TDataLink
{
public:
    const String& FieldName() const { return fieldName_; }
    void SetFieldName(const String& v);
    TField* Field() const;
    bool CanModify() const;
    bool Modified() const { return modified_; }
    void Modify() { modified_ = true; }
    void Reset();

    TNotifyEvent OnDataChange, OnEditingChange, OnUpdateData, OnActiveChange;
    TObject* Control = nullptr;

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void RecordChanged(TField* Field) override;
    void UpdateData() override;
    void LayoutChanged() override;

private:
    String fieldName_;
    bool modified_ = false;
};
