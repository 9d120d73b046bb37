#pragma once
// Tables edited through the server procedures of a document package: the base table, the master table of a
// document and its detail tables, the framework's memory table and date-time field, the batch writer of cached
// changes and the editing routines that forms call around them.

#include "framework/data/QlvDBSQLProperty.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TConnection;
class TDataSource;
class TFieldDataLink;
class TQlvDBStoredProc;
class TQlvSQLConnection;
class TStringList;
class TMemTable;

enum TQlvDBNetState : uint8_t
{
    dsNetInsert,
    dsNetEdit,
    dsNetBrowse,
    dsNetInactive
};

enum TQlvDBTableSPTypes
{
    tspGOTO,
    tspCLEAR,
    tspLOCK,
    tspDELETE,
    tspINSERT,
    tspPOST
};
constexpr int QlvDBTableSPCount = 6;

struct TQlvDBTableSPStruc
{
    const char *SPName;
    int32_t SPParamCount;
};
extern const TQlvDBTableSPStruc DBTableSPDefaults[QlvDBTableSPCount];

// Index of the record id among the post procedure's parameters.
constexpr int _PROCS_PARAM_RECID_INDEX_ = 1;
extern const char *const DEFAULT_AUTONUMBERING_FIELD_NAME;

class TQlvDBTable;
class TQlvDBMasterTable;
class TQlvDBDetailTable;

using TNetStateChangeEvent = std::function<void(TObject *Sender, TQlvDBNetState OldNetState, TQlvDBNetState NetState)>;
using TRemotePostRecord = std::function<void(TObject *Sender, TQlvDBStoredProc *OriginalStoredProc, int64_t &LastID)>;
using TRemoteRefreshRecord = std::function<void(TObject *Sender, int64_t LastID)>;
using TQlvDBMasterChanged = std::function<void(TObject *Sender, int64_t Cod)>;

// What a table needs of the lookup/browse view of its data module; the view's run-time object implements it.
class IQlvDBTableView
{
public:
    virtual ~IQlvDBTableView() = default;
    virtual TDataSet *ViewDataSet() const = 0;              // the browse list, or nullptr
    virtual String ViewPackageName() const = 0;             // server package of the table procedures
    virtual int64_t ViewRecordCode() const = 0;             // code of the list's current record (0: none)
    virtual void ViewRefreshRecord(int64_t RecId) = 0;      // re-read the list at that record
    virtual void SetViewMustResetCache(bool Value) = 0;
    virtual bool ViewBof() const = 0;
    virtual bool ViewEof() const = 0;
    virtual uint32_t ViewFormIdent() const { return 1; }
    virtual TComponent *ViewEditForm() const { return nullptr; }
};

// Services of the user interface that these tables use; unset: headless defaults (see each).
struct TQlvDBTablesHooks
{
    // A confirmation; Buttons "YNC" (Yes/No/Cancel) or "YN"; answers 'Y', 'N' or 'C'. Unset: 'C'.
    // Installed by framework/utils/QlvMultiLangDlg.
    std::function<char(const String &Msg, const String &Caption, const String &Buttons)> Confirm;
    // The small entry panel asking for a control's value (AskForData); unset: nothing asked.
    // Installed by framework/utils/QlvAccelPanel.
    std::function<void(TObject *Control, const String &Caption)> AskForData;
    // The timed stop-mark hint beside a button (nullptr: no anchor) over the control's area.
    // Installed by framework/utils/QlvMultiLangDlg.
    std::function<void(TComponent *Anchor, TObject *Control)> ShowStopMark;
    // Focuses a control.
    // Installed by framework/controls/QlvCtrl32Global.
    std::function<void(TObject *Control)> FocusControl;
    // Toolbar lookup: the component named Name of a button toolbar, or nullptr when C is not a toolbar.
    // Installed by framework/grids/QlvDBNavigatorToolBar.
    std::function<TComponent *(TComponent *C, const String &Name)> ToolbarButton;
    // The idle shutdown is running.
    // Installed by framework/controls/QlvCtrl32Global.
    std::function<bool()> ShutDownInProgress;
    // The hourglass around navigation (true on, false off).
    // Installed by framework/controls/QlvCtrl32Global.
    std::function<void(bool)> HourGlass;
    // Configuration of the user-defined columns (Design_CFGTable); Reset drops the cache.
    // Installed by documents/CfgTableEditSurse.
    std::function<TDataSet *(bool Reset)> Get_Design_CFGTable;
};
TQlvDBTablesHooks &QlvDBTablesHooks();

extern bool Qlv_OldCommitUpdates;
extern bool Qlv_FastApplyUpdates;
extern bool Qlv_TestNetPost;
extern bool Qlv_MultiDocuments;
extern int64_t QLVDB_UserCode;
// The user's group (the rows of the server's activity board belong to it)
extern int64_t QLVDB_UserGrup;
// Working tables being edited; absent until a caller creates it.
extern TStringList *TableEditColl;

class TQlvDBTable : public TQuery
{
    friend class TQlvDBMasterTable;

public:
    explicit TQlvDBTable(TComponent *AOwner);
    ~TQlvDBTable() override;

    TQlvDBEditMode EditMode() const { return FEditMode; }
    void SetEditMode(TQlvDBEditMode v) { FEditMode = v; }
    bool ModuleOpen() const { return FModuleOpen; }
    void SetModuleOpen(bool v) { FModuleOpen = v; }
    TQlvDBNetState NetState() const { return FNetState; }
    int32_t Level() const { return GetLevel(); }
    void SetLevel(int32_t Value) { FLevel = Value; }
    int32_t TableID() const { return FTableID; }
    void SetTableID(int32_t v) { FTableID = v; }
    int32_t MaxCachedChanges() const { return FMaxCachedChanges; }
    void SetMaxCachedChanges(int32_t v) { FMaxCachedChanges = v; }
    bool AutoNumbering() const { return FAutoNumbering; }
    void SetAutoNumbering(bool Value);
    const String &AutoNumberingFieldName() const { return FAutoNumberingFieldName; }
    void SetAutoNumberingFieldName(const String &Value);
    const String &TableName() const { return FTableName; }
    void SetTableName(const String &v) { FTableName = v; }
    const String &PackageName() const { return FPackageName; }
    void SetPackageName(const String &v) { FPackageName = v; }
    bool IsLocked() const { return FIsLocked; }
    int64_t LastRecId() const { return FLastRecId; }

    TQlvDBTable *TblExtensie() const { return FTblExtensie; }
    void SetTblExtensie(TQlvDBTable *Value);
    TQlvDBTable *TblExtensieSec() const { return FTblExtensieSec; }
    void SetTblExtensieSec(TQlvDBTable *Value);
    bool ObjectChanged() { return GetObjectChanged(); }
    int64_t MasterRecord() { return GetMasterRecord(); }
    uint32_t ParentFormIdent() const;
    TComponent *CurrentView() const { return FCurrentView; }
    void SetCurrentView(TComponent *Value);
    IQlvDBTableView *View() const { return FView; }
    TDataSet *CurrentViewDataset() const { return FCurrentViewDataset; }
    TComponent *CurrentEditForm() const;
    bool Changed() { return GetChanged(); }
    TMemTable *Clone() { return GetClone(); }
    TMemTable *Clone1() { return GetClone1(); }
    String StoredProcName(TQlvDBTableSPTypes Index) const;
    void SetStoredProcName(TQlvDBTableSPTypes Index, const String &Value);
    TQlvDBStoredProc *SQLProc(TQlvDBTableSPTypes Index) const { return FSQLProcs[Index]; }
    TQlvSQLConnection *QlvConnection() const;

    TNotifyEvent OnCreateIndex;
    TNetStateChangeEvent OnNetStateChange;
    TNotifyEvent BeforeNetRefresh, AfterNetRefresh, BeforeNetEdit, AfterNetEdit, BeforeNetPost, AfterNetPost;
    TNotifyEvent BeforeNetDelete, AfterNetDelete, BeforeNetCancel, AfterNetCancel, BeforeNetAppend, AfterNetAppend;
    TRemotePostRecord OnRemotePostRecord;
    TRemoteRefreshRecord OnRemoteRefreshRecord;

    bool isCustomTable = false;
    bool inNetRefresh = false;
    bool SkipLockRecord = false;
    bool RemotePostRecord = false;
    bool inAppend = false;

    void SaveStateClone();
    void ReleaseClone();
    void RealocaClone();
    void RestoreStateClone();

    virtual void LoadProcParams();
    virtual void ClearTable();
    virtual void NetEdit();
    virtual void NetPost();
    virtual void NetDelete();
    virtual void NetCancel();
    virtual void NetAppend();
    virtual void NetNext();
    virtual void NetPrev();
    virtual void NetFirst();
    virtual void NetLast();
    virtual void NetRefresh();
    virtual void LockRecord(bool FakeLock);
    virtual void UnlockRecord();
    virtual void DeleteRecord();
    virtual void PostRecord();
    virtual void NewRecord();
    virtual bool IsEOF();
    virtual bool IsBOF();
    virtual void NetUpdateRecord();
    virtual void DoAfterMasterOpened() {}
    virtual void SetNetState(TQlvDBNetState Value);
    // Name under which the edit lock of this table's records is taken.
    String LockedName() const;

protected:
    virtual void SetSQLQueryType() = 0;
    virtual void ResetSQLQueryType() = 0;
    virtual void DoCloneAfterInsert(TDataSet *DataSet) {}
    virtual void BindGoToProcParams();
    virtual void BindClearProcParams();
    virtual void BindLockProcParams();
    virtual void BindInsertProcParams();
    virtual void BindDeleteProcParams();
    virtual void BindPostProcParams();
    virtual bool GetChanged();
    virtual bool GetObjectChanged();
    virtual int64_t GetMasterRecord();
    virtual void DoBeforePostRecord() {}
    virtual void DoBeforeDeleteRecord() {}
    virtual void DoBeforeCancelRecord() {}
    virtual void DoBeforeLockRecord() {}
    virtual void DoBeforeUnlockRecord() {}
    virtual void CheckNetBrowseMode();
    int32_t GetLevel() const;

    void Notification(TComponent *AComponent, TOperation Operation) override;
    void CheckActive() override;
    void DoAfterClose() override;
    void DoAfterOpen() override;
    void DoAfterPost() override;
    void DoBeforeOpen() override;
    void DoOnNewRecord() override;
    void InternalOpen() override;
    void InternalRefresh() override;

    TMemTable *GetClone();
    TMemTable *GetClone1();
    void BindProcName(TQlvDBTableSPTypes Index);
    void ExecProc(TQlvDBTableSPTypes Index);
    void OpenForAppend();
    void ApplyUpdatesError(TDataSet *DataSet, EDBEngineError &E, TUpdateKind UpdateKind, TReconcileAction &Action);

    TQlvDBEditMode FEditMode;
    bool FModuleOpen = false;
    TComponent *FCurrentView = nullptr;
    IQlvDBTableView *FView = nullptr;
    TDataSet *FCurrentViewDataset = nullptr;
    int32_t FTableID = 0;
    bool FIsLocked = false;
    bool FServerLocked = false;
    int64_t FLockedRecord = 0;
    TQlvDBNetState FNetState = dsNetInactive;
    int32_t FLevel = -1;
    String FPackageName;
    bool FAutoNumbering = false;
    String FAutoNumberingFieldName;
    bool FAlreadyLoaded = false;
    bool FInsidePost = false;
    int64_t FLastRecId = 0;
    int32_t FMaxCachedChanges = 0;
    bool FOpenForAppend = false;
    std::array<TQlvDBStoredProc *, QlvDBTableSPCount> FSQLProcs{};
    std::array<String, QlvDBTableSPCount> FProcNames;
    TMemTable *FClone = nullptr, *FClone1 = nullptr;
    TQlvDBTable *FTblExtensie = nullptr, *FTblExtensieSec = nullptr;
    String FTableName;
    String FCloneIndexname, FCloneFilter, FClone1Indexname, FClone1Filter;
    bool FCloneFiltered = false, FClone1Filtered = false, FCloneAlocat = false, FClone1Alocat = false;
    bool FQualified = false;
    bool FInRenumber = false; // the renumbering's own posts do not write portions
};

class TQlvDBMasterTable : public TQlvDBTable
{
public:
    explicit TQlvDBMasterTable(TComponent *AOwner);
    ~TQlvDBMasterTable() override;

    TQlvDBValidatePostEvent OnValidatePost;
    const String &ClearTempsName() const { return FClearTempsName; }
    void SetClearTempsName(const String &v) { FClearTempsName = v; }
    int DetailCount() const { return int(FDetails.size()); }
    TQlvDBDetailTable *Detail(uint16_t Index) const;
    bool GlobalChanged();

    bool CurrCodeIsLost = false;
    bool SkipCancelMess = false;

    void AddDetail(TQlvDBDetailTable *Detail);
    void RemoveDetail(int Index);
    void RemoveDetail(TQlvDBDetailTable *Detail);
    void ReleaseDetail(int Index);
    void ReleaseDetail(TQlvDBDetailTable *Detail);
    void RefreshDetailsClone();
    bool IsEmpty();
    void Post() override;
    // The mandatory user-defined columns; ends with a silent abort when one is missing.
    void ValidateExtensii();
    // Closes the detail tables (an edit form that closes leaves none open behind it).
    void CloseDetails();

    void SetNetState(TQlvDBNetState Value) override;
    void NetUpdateRecord() override;
    void DoAfterMasterOpened() override;
    void ClearTable() override;
    void NetEdit() override;
    void NetPost() override;
    void NetNext() override;
    void NetPrev() override;
    void NetFirst() override;
    void NetLast() override;
    void NetRefresh() override;
    bool IsEOF() override;
    bool IsBOF() override;

    // -- the save's held transaction
    // What a save's checks must keep from changing until the document is written (the stock positions it takes
    // from, locked before they are read) is held in one transaction of C, opened here once per post and only
    // while NetPost runs (PostgreSQL): committed with the document, or when the post ends otherwise, the levels
    // inside it ending as they would alone. False: none is held (outside a post, Oracle, another connection).
    bool HoldSaveTransaction(TConnection *C);
    void PostRecord() override;

protected:
    void DoAfterOpen() override;
    void DoBeforeClose() override;
    void InternalRefresh() override;
    void SetSQLQueryType() override {}
    void ResetSQLQueryType() override {}
    bool GetChanged() override;
    bool GetObjectChanged() override;
    int64_t GetMasterRecord() override;
    void DoBeforePostRecord() override;
    void DoBeforeDeleteRecord() override;
    void DoBeforeCancelRecord() override;
    void DoBeforeLockRecord() override;
    void DoBeforeUnlockRecord() override;

    void OpenDetails();
    void ClearDetails();
    void RefreshDetails();
    // Marks the details to be read again whose working tables hold no rows (one question for all of them).
    void MarkDetailsWithoutRows();
    // Step runs the base table's move (a pointer to the virtual member would call this table's own again).
    void Navigate(const std::function<void()> &Step);
    bool CheckExtensie(TQlvDBTable *E, int OwnerCount, const String &Prefix, TDataSet *Cfg);
    void SaveToFds();
    void TestWithFds();

private:
    friend class TQlvDBDetailTable;
    std::vector<TQlvDBDetailTable *> FDetails;
    String FClearTempsName;
    // -- the save's held transaction
    void EndSaveTransaction(bool Raise);
    std::unique_ptr<TTransactionGuard> FSaveTx;
    TConnection *FSaveTxConn = nullptr;
    bool FInNetPost = false;
};

class TQlvDBDetailTable : public TQlvDBTable
{
    friend class TQlvDBMasterTable;

public:
    explicit TQlvDBDetailTable(TComponent *AOwner);
    ~TQlvDBDetailTable() override;

    TQlvDBMasterTable *MasterTable() const { return FMasterTable; }
    virtual void SetMasterTable(TQlvDBMasterTable *Value);
    TQlvDBMasterChanged OnMasterChange;
    int32_t NextPKValue() { return GetNextPKValue(); }
    int32_t GetNextPKValue() { return --FPKValue; }
    void InitPKValue() { FPKValue = 0; }
    void MasterChanged(int64_t Cod);
    void RefreshClone();
    void UpdateAutoNumberingField();

    TQlvDBTable *RecMasterTable = nullptr;

    void LoadProcParams() override;
    void NetEdit() override;
    void NetPost() override;
    void NetCancel() override;
    void NetRefresh() override;
    void NetAppend() override {}
    void NetDelete() override {}
    void NetFirst() override {}
    void NetPrev() override {}
    void NetNext() override {}
    void NetLast() override {}
    void LockRecord(bool) override {}
    void UnlockRecord() override {}
    void DeleteRecord() override {}
    void NewRecord() override {}
    void PostRecord() override;
    void DoAfterMasterOpened() override {}

protected:
    void DoAfterClose() override;
    void DoAfterInsert() override;
    void DoAfterOpen() override;
    void DoAfterRefresh() override;
    void DoBeforeRefresh() override;
    void InternalEdit() override;
    void InternalInsert() override;
    void InternalRefresh() override;
    void SetSQLQueryType() override {}
    void ResetSQLQueryType() override {}
    void DoCloneAfterInsert(TDataSet *DataSet) override;
    bool GetObjectChanged() override;
    int64_t GetMasterRecord() override;

private:
    void CheckMasterEditing(TQlvDBNetState State);
    void SetNewLineValues(TDataSet *Target);
    TQlvDBMasterTable *FMasterTable = nullptr;
    int32_t FPKValue = 0;
    int32_t FAutoNumberingLastValue = 0, FAutoNumberingDeletedValue = 0;
    bool FClearBound = false;
    // the next refresh empties the dataset instead of reading the table: the server holds no row of it
    bool FNoRows = false;
};

class TQlvDBMemTable : public TMemTable
{
public:
    explicit TQlvDBMemTable(TComponent *AOwner);
    ~TQlvDBMemTable() override;
    TMemTable *Clone();
    void SetProvider(TDataSet *Source);

protected:
    void DoAfterClose() override;

private:
    TMemTable *FClone = nullptr;
};

// Assigning the date 0 stores NULL (fields a dataset made for itself).
class TQlvDateTimeField : public TDateTimeField
{
public:
    explicit TQlvDateTimeField(TComponent *AOwner);
    void SetAsDateTime(TDateTime Value) override;
};

// Writes the change cache of DataSet into TableName with array-bound statements; true when every batch succeeded.
bool _ApplyUpdates(TDataSet *DataSet, const String &TableName, TQlvSQLConnection *Conn, bool Autonomous);
int _ApplyRecordCount();
// The statement of one pass (exposed for the tests): Kind usDeleted, usInserted or usModified.
String _ApplyUpdatesSQL(TDataSet *DataSet, TUpdateStatus Kind, const String &TableName, const String &Schema,
                        bool Oracle, bool Autonomous);

TDataSet *Design_CFGTable(bool Reset);
void DeleteExtensieDetail(TQlvDBDetailTable *Detail);
bool TableEditInProgress(const String &TableName);
void RegisterTableEdit(const String &TableName);
void UnregisterTableEdit(const String &TableName);

// Field tests: true when the field passes; otherwise the message, the focus on the control, and false.
bool TestAsInteger(TField *Fld, int32_t ErrValue, const String &Txt, TObject *aCtrl);
bool TestAsFloat(TField *Fld, int32_t ErrValue, const String &Txt, TObject *aCtrl);
bool TestAsDateTime(TField *Fld, TDateTime ErrValue, const String &Txt, TObject *aCtrl);
bool TestAsString(TField *Fld, const String &ErrValue, const String &Txt, TObject *aCtrl);
bool TestAsHour(TField *Fld, const String &Txt);

bool TryEdit(TFieldDataLink *DataLink);
bool TryEdit(TField *DataField, TObject *Control);
bool TryEdit(TDataSet *DataSet, TObject *Control);
bool TryNetPost(TDataSet *DataSet);
bool TryNetCancel(TDataSet *DataSet);
void RefreshDataset(TDataSet *Dataset);
