/*
 * Edits a document and its lines through working tables on the server: a procedure loads the
 * record into them, the client caches the changes and writes them back, and another procedure
 * posts the result. The master table leads, passing each net operation to its details, and
 * FNetState decides which operations are allowed. Calls that read or write the working tables run
 * under a TInstantaModul scope and, on PostgreSQL, inside transactions that nest as savepoints. A
 * save has a fixed order: checks, detail lines, the master's row, the post procedure, the unlock,
 * and a reload of what was saved. The batch writer sends cached changes as deletions, insertions
 * and modifications, and the routines at the end test fields and ask the user before a post or
 * cancel.
 */
#include "framework/data/QlvDBTables.h"

#include "framework/data/QlvDBCtrl32Global.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSaveScope.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvErrors.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/V_SQL.h"
#include "framework/text/TexteCtrl32.h"
#include "platform/db/DataSet.h"
#include "platform/db/Errors.h"
#include "platform/db/Params.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <memory>
#include <optional>

// Indexed by TQlvDBTableSPTypes, so the entries must stay in the order of that enumeration.
const TQlvDBTableSPStruc DBTableSPDefaults[QlvDBTableSPCount] = {
    {"SP_GOTORECORD", 1}, {"SP_CLEARTABLE", 1}, {"SP_LOCKRECORD", 1},
    {"SP_DELETERECORD", 1}, {"SP_INSERTRECORD", 0}, {"SP_POSTRECORDS", 2},
};
const char *const DEFAULT_AUTONUMBERING_FIELD_NAME = "AutoNumbering";

namespace
{
// Looks beside the executable and tests only that the file exists; its content is not read.
bool MarkerExists(const char *name)
{
    return FileExists(IncludeTrailingPathDelimiter(ExtractFilePath(ParamStr(0))) + name);
}

// Quotes a text for a literal of a statement block.
String Literal(const String &s)
{
    return "'" + String(s).replace("'", "''") + "'";
}

// Runs Step inside a transaction of Conn on PostgreSQL (a savepoint when the caller has one open).
template <class F> void InPgTransaction(TConnection *Conn, F Step)
{
    if (!Quelvar_POSTGRES || !Conn)
    {
        Step();
        return;
    }
    // If Step throws, Commit is not reached and the guard undoes the work when it goes out of
    // scope.
    TTransactionGuard tx(*Conn);
    Step();
    tx.Commit();
}

[[noreturn]] void DatabaseErrorOf(const String &msg, TComponent *c)
{
    if (c && !c->Name().isEmpty())
        throw EDatabaseError(c->Name() + ": " + msg);
    throw EDatabaseError(msg);
}

// Returns upper case: "adm.tmp_doc" has the marker at position 5, so the copy starts at 9 and
// gives "DOC". A name without the marker comes back whole.
String AfterTmp(const String &name)
{
    const String u = UpperCase(name);
    const int p = Pos("TMP_", u);
    return p > 0 ? Copy(u, p + 4, u.length()) : u;
}

// Without a hook the answer is 'C', which the callers below take as neither yes nor no.
char Confirm(const String &msg, const String &caption, const String &buttons)
{
    auto &h = QlvDBTablesHooks();
    return h.Confirm ? h.Confirm(msg, caption, buttons) : 'C';
}

// For the duration of a server call of a module's table, the session sees that module's rows of the working tables
// kept per module: the partner's and the management unit's cards open on one connection never load, empty or save
// each other's addresses. Nested calls of the same module cost nothing; one of another module (a handler opening
// another card) puts the outer module back when it ends.
class TInstantaModul final
{
public:
    explicit TInstantaModul(TQlvDBTable *t)
    {
        auto *m = dynamic_cast<TQlvDBModule *>(t->Owner());
        TQlvSQLConnection *c = t->QlvConnection();
        if (!Quelvar_POSTGRES || !m || !c || !c->Connected())
            return;
        // only the suite's server keeps working tables per module
        if (!c->DriverName().isEmpty() && UpperCase(c->DriverName()) != "PG")
            return;
        // The outer module is remembered only while a scope of this group is open; -1 means there
        // is none to put back. The setting is sent to the server for the first scope or for a
        // different module. Example: a call of module 7 runs a handler of module 9, so 9 is set
        // with prev_ 7, and leaving the inner scope sets 7 again.
        const int64_t id = m->Instanta();
        grup_ = m->GrupInstanta();
        TQlvSQLConnection::TInstantaGrup &g = c->InstantaGrup(grup_);
        prev_ = g.Adancime > 0 ? g.Instanta : -1;
        if (g.Adancime == 0 || g.Instanta != id)
            c->SetInstantaModul(id, grup_);
        // The depth is raised and c_ filled only after the setting succeeded. If it throws, no
        // count is left behind, and the destructor has nothing to undo.
        ++c->InstantaGrup(grup_).Adancime;
        c_ = c;
    }
    TInstantaModul(const TInstantaModul &) = delete;
    TInstantaModul &operator=(const TInstantaModul &) = delete;
    ~TInstantaModul()
    {
        if (!c_)
            return;
        TQlvSQLConnection::TInstantaGrup &g = c_->InstantaGrup(grup_);
        if (--g.Adancime == 0)
        {
            // a rollback after the call may undo the setting: the next call sets it again
            g.Instanta = -1;
            return;
        }
        if (prev_ < 0 || prev_ == g.Instanta)
            return;
        try
        {
            c_->SetInstantaModul(prev_, grup_);
        }
        catch (...)
        {
            // the outer call goes on; what it sends next fails on the same broken transaction anyway
            qlvdata::TraceIgnoredError("TInstantaModul");
        }
    }

private:
    TQlvSQLConnection *c_ = nullptr;
    String grup_;
    int64_t prev_ = -1;
};
} // namespace

// The object is built at the first call, which makes it available during static initialisation
// too. Hooks may be empty, so each caller tests the one it needs.
TQlvDBTablesHooks &QlvDBTablesHooks()
{
    static TQlvDBTablesHooks hooks;
    return hooks;
}

// The marker files are looked up once, at program start, so adding or removing one takes effect
// after a restart. The second switch is inverted: fast writing is on unless its file exists.
bool Qlv_OldCommitUpdates = MarkerExists("OldCommitUpdate.dat");
bool Qlv_FastApplyUpdates = !MarkerExists("SkipFastApplyUpdates.dat");
bool Qlv_TestNetPost = MarkerExists("TestNetPost.dat");
bool Qlv_MultiDocuments = false;
int64_t QLVDB_UserCode = 0;
int64_t QLVDB_UserGrup = 0;
TStringList *TableEditColl = nullptr;

// ---------------------------------------------------------------------------------------------------------
// TQlvDBTable

TQlvDBTable::TQlvDBTable(TComponent *AOwner) : TQuery(AOwner), FAutoNumberingFieldName(DEFAULT_AUTONUMBERING_FIELD_NAME)
{
    for (int i = 0; i < QlvDBTableSPCount; ++i)
    {
        FSQLProcs[i] = new TQlvDBStoredProc(this);
        FProcNames[i] = DBTableSPDefaults[i].SPName;
    }
    SetCachedUpdates(true);
    // Used when changes go through ApplyUpdates; the batch writer reports its errors through the
    // trace and its result instead.
    OnReconcileError = [this](TDataSet *D, EDBEngineError &E, TUpdateKind K, TReconcileAction &A) {
        ApplyUpdatesError(D, E, K, A);
    };
}

TQlvDBTable::~TQlvDBTable()
{
    // The setters take back the isCustomTable mark from the extension tables, which may live on
    // after this table.
    SetTblExtensie(nullptr);
    SetTblExtensieSec(nullptr);
}

TQlvSQLConnection *TQlvDBTable::QlvConnection() const
{
    return dynamic_cast<TQlvSQLConnection *>(Connection());
}

// Null drops only the dataset used for navigation, while the view itself stays known. A component
// without the view interface is refused before FCurrentView and FView change. FreeNotification is
// what lets Notification clear these pointers when the view is freed.
void TQlvDBTable::SetCurrentView(TComponent *Value)
{
    FCurrentViewDataset = nullptr;
    if (!Value)
        return;
    auto *v = dynamic_cast<IQlvDBTableView *>(Value);
    if (!v)
        throw Exception("Dataset is not a TQlvDBDataViewProps!");
    FCurrentView = Value;
    FView = v;
    FCurrentViewDataset = v->ViewDataSet();
    FPackageName = v->ViewPackageName();
    Value->FreeNotification(this);
}

void TQlvDBTable::Notification(TComponent *AComponent, TOperation Operation)
{
    TQuery::Notification(AComponent, Operation);
    // A view that is freed must not stay behind as the current one.
    if (Operation == opRemove && AComponent && AComponent == FCurrentView)
    {
        FCurrentView = nullptr;
        FView = nullptr;
        FCurrentViewDataset = nullptr;
    }
    if (Operation == opRemove && AComponent)
    {
        if (AComponent == FTblExtensie)
            FTblExtensie = nullptr;
        if (AComponent == FTblExtensieSec)
            FTblExtensieSec = nullptr;
    }
}

uint32_t TQlvDBTable::ParentFormIdent() const
{
    return FView ? FView->ViewFormIdent() : 1;
}

TComponent *TQlvDBTable::CurrentEditForm() const
{
    return FView ? FView->ViewEditForm() : nullptr;
}

bool TQlvDBTable::GetObjectChanged()
{
    return Modified();
}

// Text still being typed in a bound control is not yet in the record, so UpdateRecord collects it
// before the changes are counted.
bool TQlvDBTable::GetChanged()
{
    if (State() == dsEdit || State() == dsInsert)
        UpdateRecord();
    return ChangeCount() > 0 || Modified();
}

int64_t TQlvDBTable::GetMasterRecord()
{
    return -1;
}

bool TQlvDBTable::IsEOF()
{
    return Eof();
}

bool TQlvDBTable::IsBOF()
{
    return Bof();
}

// Before an open these are the default names; LoadProcParams replaces them with the qualified
// ones.
String TQlvDBTable::StoredProcName(TQlvDBTableSPTypes Index) const
{
    return FProcNames[Index];
}

void TQlvDBTable::SetStoredProcName(TQlvDBTableSPTypes Index, const String &Value)
{
    if (!FSQLProcs[Index]->Active())
        FProcNames[Index] = Value;
}

// The old table is unmarked before the new one is marked, so assigning the same table again leaves
// it marked.
void TQlvDBTable::SetTblExtensie(TQlvDBTable *Value)
{
    if (FTblExtensie)
        FTblExtensie->isCustomTable = false;
    FTblExtensie = Value;
    if (Value)
    {
        Value->isCustomTable = true;
        Value->FreeNotification(this);
    }
}

void TQlvDBTable::SetTblExtensieSec(TQlvDBTable *Value)
{
    if (FTblExtensieSec)
        FTblExtensieSec->isCustomTable = false;
    FTblExtensieSec = Value;
    if (Value)
    {
        Value->isCustomTable = true;
        Value->FreeNotification(this);
    }
}

// A level of -1 means not set, and it is then derived from the master chain, one more per step. A
// top table without a level gives -1, its detail 0, and a detail of that detail 1.
int32_t TQlvDBTable::GetLevel() const
{
    if (FLevel != -1)
        return FLevel;
    if (TDataSource *ms = MasterSource())
        if (auto *m = dynamic_cast<TQlvDBTable *>(ms->DataSet()))
            return m->GetLevel() + 1;
    return -1;
}

void TQlvDBTable::SetAutoNumbering(bool Value)
{
    if (!Active())
        FAutoNumbering = Value;
}

void TQlvDBTable::SetAutoNumberingFieldName(const String &Value)
{
    if (!Active() && !Value.isEmpty())
        FAutoNumberingFieldName = Value;
}

void TQlvDBTable::CheckActive()
{
    TQuery::CheckActive();
    // An open cursor is not enough: the net state must have left inactive too, which DoAfterOpen
    // does before its first load.
    if (FNetState == dsNetInactive)
        DatabaseErrorOf("NetDatasetClosed", this);
}

void TQlvDBTable::SetNetState(TQlvDBNetState Value)
{
    // Setting the same state raises no event. The new value is stored first, so a handler that
    // reads the state sees the new one.
    if (Value == FNetState)
        return;
    const TQlvDBNetState old = FNetState;
    FNetState = Value;
    if (OnNetStateChange)
        OnNetStateChange(this, old, Value);
}

// --- clones

TMemTable *TQlvDBTable::GetClone()
{
    // Made on first use. The clone is a second cursor over the same rows with its own position,
    // index and filter, and a line inserted through it gets its key from DoCloneAfterInsert.
    if (!FClone)
    {
        FClone = new TMemTable(this);
        FClone->CloneCursor(*this);
        FClone->SetCachedUpdates(true);
        FClone->AfterInsert = [this](TDataSet *D) { DoCloneAfterInsert(D); };
    }
    return FClone;
}

// Unlike the first clone, this one has no insert handler, so lines added through it get no key or
// link value here.
TMemTable *TQlvDBTable::GetClone1()
{
    if (!FClone1)
    {
        FClone1 = new TMemTable(this);
        FClone1->CloneCursor(*this);
        FClone1->SetCachedUpdates(true);
    }
    return FClone1;
}

// First step of four around a detail's refresh: save the settings, release the clones, read the
// rows, then recreate and restore. Only clones that existed before are made again, so the flags
// must be written for absent clones as well.
void TQlvDBTable::SaveStateClone()
{
    FCloneAlocat = FClone != nullptr;
    if (FClone)
    {
        FCloneIndexname = FClone->IndexName();
        FCloneFilter = FClone->Filter();
        FCloneFiltered = FClone->Filtered();
    }
    FClone1Alocat = FClone1 != nullptr;
    if (FClone1)
    {
        FClone1Indexname = FClone1->IndexName();
        FClone1Filter = FClone1->Filter();
        FClone1Filtered = FClone1->Filtered();
    }
}

void TQlvDBTable::ReleaseClone()
{
    delete FClone;
    FClone = nullptr;
    delete FClone1;
    FClone1 = nullptr;
}

void TQlvDBTable::RealocaClone()
{
    if (FCloneAlocat)
        GetClone();
    if (FClone1Alocat)
        GetClone1();
}

void TQlvDBTable::RestoreStateClone()
{
    if (FClone)
    {
        FClone->SetIndexName(FCloneIndexname);
        FClone->SetFilter(FCloneFilter);
        FClone->SetFiltered(FCloneFiltered);
    }
    if (FClone1)
    {
        FClone1->SetIndexName(FClone1Indexname);
        FClone1->SetFilter(FClone1Filter);
        FClone1->SetFiltered(FClone1Filtered);
    }
}

// --- procedures

void TQlvDBTable::LoadProcParams()
{
    TQlvSQLConnection *c = QlvConnection();
    const String prefix = c ? c->Admin() : String();
    const String sep = Quelvar_POSTGRES ? "_" : ".";
    // The clear procedure is shared by the tables and carries no package name. The others take the
    // package as prefix: for package PKG the name ends in PKG_SP_GOTORECORD on PostgreSQL and in
    // PKG.SP_GOTORECORD elsewhere.
    for (int i = 0; i < QlvDBTableSPCount; ++i)
    {
        if (i == tspCLEAR)
            FProcNames[i] = PrepareOwnerPrefix(prefix, DBTableSPDefaults[i].SPName);
        else
            FProcNames[i] = PrepareOwnerPrefix(prefix, FPackageName) + sep + DBTableSPDefaults[i].SPName;
    }
    // The names above are rebuilt at each call, but the procedures are reset only once unless
    // Qlv_MultiDocuments is on. A later change of connection or name is picked up by BindProcName.
    if (FAlreadyLoaded && !Qlv_MultiDocuments)
        return;
    FAlreadyLoaded = true;
    for (TQlvDBStoredProc *p : FSQLProcs)
    {
        p->Close();
        p->SetSqlConnection(Connection());
        p->Unprepare();
    }
    BindClearProcParams();
}

// The connection and the name are set before Prepare, because the callers fill Params() by
// position right after this call.
void TQlvDBTable::BindProcName(TQlvDBTableSPTypes Index)
{
    TQlvDBStoredProc *p = FSQLProcs[Index];
    if (p->SqlConnection() != Connection())
        p->SetSqlConnection(Connection());
    p->SetProcName(FProcNames[Index]);
    if (!p->Prepared())
        p->Prepare();
}

void TQlvDBTable::BindGoToProcParams()
{
    BindProcName(tspGOTO);
    FSQLProcs[tspGOTO]->Params()[0].SetValue(Variant(MasterRecord()));
}

void TQlvDBTable::BindClearProcParams()
{
    BindProcName(tspCLEAR);
    FSQLProcs[tspCLEAR]->Params()[0].SetAsString(FTableName);
}

void TQlvDBTable::BindLockProcParams()
{
    BindProcName(tspLOCK);
    FSQLProcs[tspLOCK]->Params()[0].SetValue(Variant(MasterRecord()));
}

void TQlvDBTable::BindInsertProcParams()
{
    BindProcName(tspINSERT);
}

void TQlvDBTable::BindDeleteProcParams()
{
    BindProcName(tspDELETE);
    FSQLProcs[tspDELETE]->Params()[0].SetValue(Variant(MasterRecord()));
}

// The first parameter tells the procedure what to do: 1 for a new record, 0 for an edited one. The
// record code parameter starts at 0 and PostRecord reads the saved code from it after the call.
void TQlvDBTable::BindPostProcParams()
{
    BindProcName(tspPOST);
    TParams &ps = FSQLProcs[tspPOST]->Params();
    if (FNetState == dsNetInsert)
        ps[0].SetValue(Variant(int64_t(1)));
    else if (FNetState == dsNetEdit)
        ps[0].SetValue(Variant(int64_t(0)));
    ps[_PROCS_PARAM_RECID_INDEX_].SetValue(Variant(int64_t(0)));
}

void TQlvDBTable::ExecProc(TQlvDBTableSPTypes Index)
{
    TQlvDBStoredProc *p = FSQLProcs[Index];
    if (!p->Prepared())
        p->Prepare();
    p->ExecProc();
}

// --- opening and closing

void TQlvDBTable::DoBeforeOpen()
{
    qlvdata::ProcStart("TQlvDBTable.Open");
    if (!Connection())
        throw EDatabaseError("DBConnection not initialized!");
    SetSQLQueryType();
    TQlvSQLConnection *c = QlvConnection();
    FQualified = false;
    // With schema ADM, the table DOC becomes ADM.DOC, while a name that already has a dot is left
    // alone. DoAfterClose takes the prefix off, so the next open starts from the plain name again.
    if (!Quelvar_POSTGRES && c && !c->Admin().isEmpty() && Pos(".", FTableName) == 0)
    {
        FTableName = c->Admin() + "." + FTableName;
        FQualified = true;
    }
    UpdateOptions().UpdateTableName = FTableName;
    SetSQLText("SELECT * FROM " + FTableName);
    // LoadProcParams prepares a procedure, which needs an open connection.
    if (!Connection()->Connected())
        Connection()->Open();
    LoadProcParams();
    TQuery::DoBeforeOpen();
    if (OnCreateIndex)
        OnCreateIndex(this);
}

void TQlvDBTable::InternalOpen()
{
    // The rows are read here, so the session has to be set to this module before the base call.
    TInstantaModul instanta(this);
    TQuery::InternalOpen();
}

void TQlvDBTable::InternalRefresh()
{
    TInstantaModul instanta(this);
    TQuery::InternalRefresh();
}

void TQlvDBTable::DoAfterOpen()
{
    IndexDefs().Clear();
    // The state must be browse before the load: NetRefresh calls CheckActive, which throws while
    // it is inactive.
    SetNetState(dsNetBrowse);
    // An open for append skips the load, because the working table is about to be filled by
    // NewRecord or by the master's own load.
    if (!FOpenForAppend)
        NetRefresh();
    ResetSQLQueryType();
    TQuery::DoAfterOpen();
    qlvdata::ProcEnd("TQlvDBTable.Open");
}

void TQlvDBTable::DoAfterClose()
{
    IndexDefs().Clear();
    TQlvSQLConnection *c = QlvConnection();
    // The comparison ignores case. For "ADM.DOC" and the prefix "ADM." the copy starts at position
    // 5 and leaves "DOC".
    if (c && !c->Admin().isEmpty())
    {
        const String p = c->Admin() + ".";
        if (AnsiStartsText(p, FTableName))
            FTableName = Copy(FTableName, Length(p) + 1);
    }
    // The clones are cursors over the rows of this table, so they go with them.
    ReleaseClone();
    for (TQlvDBStoredProc *p : FSQLProcs)
        p->Unprepare();
    SetNetState(dsNetInactive);
    FIsLocked = false;
    FServerLocked = false;
    TQuery::DoAfterClose();
}

void TQlvDBTable::DoAfterPost()
{
    TQuery::DoAfterPost();
    // Sends cached changes as soon as they reach the limit: with 50, the fiftieth change triggers
    // the write. A limit below 1 turns this off, and so does renumbering, which posts many rows in
    // a loop.
    if (FMaxCachedChanges >= 1 && !FInRenumber && ChangeCount() >= FMaxCachedChanges)
        NetUpdateRecord();
}

void TQlvDBTable::DoOnNewRecord()
{
    // NetAppend raises the event itself once the record is in net insert; the edit of a working table that the
    // insert procedure left empty is an insert of the dataset's own and must not raise it a second time
    if (inAppend && FNetState != dsNetInsert)
        return;
    TQuery::DoOnNewRecord();
}

// Does nothing on a table that is already open. The flag is lowered on both exits, because a later
// ordinary open would otherwise skip its first load.
void TQlvDBTable::OpenForAppend()
{
    if (FNetState == dsNetInactive && !Active())
    {
        FOpenForAppend = true;
        try
        {
            Open();
        }
        catch (...)
        {
            FOpenForAppend = false;
            throw;
        }
        FOpenForAppend = false;
    }
}

// --- net operations

void TQlvDBTable::ClearTable()
{
    TInstantaModul instanta(this);
    BindClearProcParams();
    // A working table that could not be emptied must not receive the next record over its old rows.
    InPgTransaction(Connection(), [&] {
        TQlvDBStoredProc *p = FSQLProcs[tspCLEAR];
        if (!p->Prepared())
            p->Prepare();
        p->ExecProc();
        p->Unprepare();
    });
}

// Loads the current record: the working tables are emptied, the goto procedure fills them for the
// master's code, and Refresh reads them. On a master table ClearTable and Refresh also cover the
// details. The flag inNetRefresh is lowered on both exits.
void TQlvDBTable::NetRefresh()
{
    if (BeforeNetRefresh)
        BeforeNetRefresh(this);
    // Code 0 means there is no record to load, so the rows already read are kept and
    // AfterNetRefresh is not raised; one table is exempt by name.
    if (MasterRecord() == 0 && UpperCase(Name()) != "MONEDETABLE")
        return;
    TInstantaModul instanta(this);
    inNetRefresh = true;
    try
    {
        if (RemotePostRecord && OnRemoteRefreshRecord)
            OnRemoteRefreshRecord(this, MasterRecord());
        ClearTable();
        BindGoToProcParams();
        InPgTransaction(Connection(), [&] { ExecProc(tspGOTO); });
        FSQLProcs[tspGOTO]->Unprepare();
        CheckActive();
        // Changes still marked as pending are settled before the rows are read again, since they
        // belong to the content being replaced.
        if (!Qlv_OldCommitUpdates && UpdatesPending())
            CommitUpdates();
        Refresh();
    }
    catch (...)
    {
        inNetRefresh = false;
        throw;
    }
    inNetRefresh = false;
    if (AfterNetRefresh)
        AfterNetRefresh(this);
}

void TQlvDBTable::NetEdit()
{
    if (BeforeNetEdit)
        BeforeNetEdit(this);
    if (FNetState == dsNetInsert || FNetState == dsNetEdit)
        return;
    CheckNetBrowseMode();
    // The lock comes before the edit: if another user holds the record, the exception leaves this
    // table in browse.
    LockRecord(false);
    Edit();
    SetNetState(dsNetEdit);
    if (AfterNetEdit)
        AfterNetEdit(this);
}

// Gives the name under which a record is locked, the same for a working table and its permanent
// one. "ADM.TMP_NPARTTR_2" loses the schema, then the marker, and is then mapped to NPARTTR, so
// both tables share one lock.
String TQlvDBTable::LockedName() const
{
    String n = UpperCase(FTableName);
    const int dot = LastPos(".", n);
    if (dot > 0)
        n = Copy(n, dot + 1);
    const int p = Pos("TMP_", n);
    if (p > 0)
        ::Delete(n, p, 4);
    if (n == "NPARTTR_2")
        n = "NPARTTR";
    return n;
}

void TQlvDBTable::LockRecord(bool FakeLock)
{
    // Marks the record as locked on the client alone. FServerLocked stays false, which tells
    // UnlockRecord that there is nothing to release on the server.
    if (FakeLock || SkipLockRecord)
    {
        FIsLocked = true;
        FServerLocked = false;
        return;
    }
    if (Quelvar_POSTGRES)
    {
        TQlvSQLConnection *c = QlvConnection();
        const int64_t cod = MasterRecord();
        const String first = FieldCount() > 0 ? UpperCase(Fields(0)->FieldName()) : String();
        try
        {
            InPgTransaction(c, [&] {
                // Called in a block with the lock name, the name of the first field, the record
                // code and the user code; the texts go through Literal and the codes are numbers.
                c->ExecuteDirect("BEGIN PERFORM LOCKDOCEDITAT( " + Literal(LockedName()) + "," + Literal(first) + "," +
                                 QString::number(cod) + "," + QString::number(QLVDB_UserCode) + "); END;");
            });
        }
        catch (Exception &e)
        {
            e.SetMessage("Inregistrarea este editata de un alt utilizator");
            throw;
        }
        FIsLocked = true;
        FServerLocked = true;
        // The locked code is kept because the view may stand on another record by the time the
        // lock is released.
        FLockedRecord = cod;
        return;
    }
    DoBeforeLockRecord();
    BindLockProcParams();
    ExecProc(tspLOCK);
    FIsLocked = true;
    FServerLocked = true;
    FLockedRecord = MasterRecord();
}

void TQlvDBTable::UnlockRecord()
{
    if (!FIsLocked)
        return;
    if (Quelvar_POSTGRES)
    {
        // A lock taken only on the client (a new record) has nothing to release on the server.
        if (FServerLocked)
        {
            TQlvSQLConnection *c = QlvConnection();
            InPgTransaction(c, [&] {
                c->ExecuteDirect("BEGIN PERFORM UNLOCKDOCEDITAT(" + Literal(LockedName()) + "," +
                                 QString::number(FLockedRecord) + "," + QString::number(QLVDB_UserCode) + "); END;");
            });
        }
        // The flags fall only after the server call returned, so a failed release leaves the
        // record marked as locked.
        FIsLocked = false;
        FServerLocked = false;
        return;
    }
    DoBeforeUnlockRecord();
    FIsLocked = false;
    FServerLocked = false;
}

// The changes go to the working tables first and the post procedure runs on them afterwards.
// BeforeNetPost is raised before the state is tested, so it also runs for a call that is then
// refused.
void TQlvDBTable::NetPost()
{
    TInstantaModul instanta(this);
    if (BeforeNetPost)
        BeforeNetPost(this);
    if (FNetState != dsNetInsert && FNetState != dsNetEdit)
        DatabaseErrorOf("Database not in edit/insert mode", this);
    // On a master table this posts the details, so their lines are in the working tables before
    // the post procedure runs.
    DoBeforePostRecord();
    // Tells TQlvDBMasterTable::Post to store the row; without the flag it would start NetPost
    // again.
    FInsidePost = true;
    try
    {
        if (State() == dsEdit || State() == dsInsert)
            Post();
    }
    catch (...)
    {
        FInsidePost = false;
        throw;
    }
    FInsidePost = false;
    NetUpdateRecord();
    // The lock is released only once the post procedure has written the record: until then no other user may
    // take the record, and a failed post leaves it in edit and still locked.
    try
    {
        PostRecord();
    }
    catch (...)
    {
        // The row was already posted in the client, so the dataset is put back in edit to match
        // the net state, which has not changed.
        if (State() != dsEdit && State() != dsInsert && Active())
            Edit();
        throw;
    }
    if (FIsLocked)
        UnlockRecord();
    if (FView)
        FView->ViewRefreshRecord(FLastRecId);
    // The state changes before the reload, so handlers called by NetRefresh see the record as no
    // longer being edited.
    SetNetState(dsNetBrowse);
    NetRefresh();
    if (MasterRecord() != 0 && AfterNetPost)
        AfterNetPost(this);
}

void TQlvDBTable::PostRecord()
{
    TInstantaModul instanta(this);
    // Zeroed first, so after a failure it does not hold the code of an earlier save.
    FLastRecId = 0;
    TConnection *c = Connection();
    std::optional<TTransactionGuard> tx;
    if (Quelvar_POSTGRES)
        tx.emplace(*c);
    {
        FromTryPostDoc = true;
        BindPostProcParams();
        TQlvDBStoredProc *p = FSQLProcs[tspPOST];
        // With a remote handler the handler supplies the saved code; otherwise it comes from the
        // procedure's parameter and the change is announced for this table.
        if (RemotePostRecord && OnRemotePostRecord)
        {
            int64_t id = 0;
            OnRemotePostRecord(this, p, id);
            FLastRecId = id;
        }
        else
        {
            p->ExecProc();
            FLastRecId = p->Params()[_PROCS_PARAM_RECID_INDEX_].AsLargeInt();
            NotifyModifTable_POST(FTableName, FLastRecId);
        }
        FromTryPostDoc = false;
        // Commit comes last: an exception above leaves the guard uncommitted and the posted record
        // is undone.
        if (tx)
            tx->Commit();
    }
}

// Writes the cached changes to the working table. Any failure ends in an exception, and on
// PostgreSQL the transaction is rolled back with the change log still in place, so the same
// changes can be sent again.
void TQlvDBTable::NetUpdateRecord()
{
    if (!UpdatesPending())
        return;
    TInstantaModul instanta(this);
    TConnection *c = Connection();
    std::optional<TTransactionGuard> tx;
    if (Quelvar_POSTGRES)
        tx.emplace(*c);
    bool error = false;
    try
    {
        // The batch writer is used when key fields are set and the switch is on; otherwise
        // ApplyUpdates sends row by row, where -1 sets no limit on errors.
        if (!UpdateOptions().KeyFields.isEmpty() && Qlv_FastApplyUpdates)
        {
            // The batch writer walks the dataset, so rows hidden by a filter or a range would be
            // left out of the save.
            if (Filtered())
                SetFiltered(false);
            CancelRange();
            DisableControls();
            String t = FTableName;
            if (TQlvSQLConnection *qc = QlvConnection(); qc && !qc->Admin().isEmpty())
            {
                const String p = qc->Admin() + ".";
                // The writer adds the schema itself on Oracle: passing ADM.DOC would give
                // ADM.ADM.DOC, so the prefix is cut here.
                const int at = AnsiPosText(p, t);
                if (at > 0)
                    ::Delete(t, at, Length(p));
            }
            // Caught here as well, so that the controls are enabled again before the failure is
            // reported.
            try
            {
                error = !_ApplyUpdates(this, t, QlvConnection(), false);
            }
            catch (const std::exception &e)
            {
                qlvdata::TraceMsg(String::fromUtf8(e.what()), "NetUpdateRecord");
                error = true;
            }
            EnableControls();
        }
        else
            error = ApplyUpdates(-1) != 0;
    }
    catch (const std::exception &e)
    {
        // reported below as the save's failure; the trace keeps the cause
        qlvdata::TraceMsg(String::fromUtf8(e.what()), "NetUpdateRecord");
        error = true;
    }
    if (tx)
    {
        if (error)
        {
            tx->Rollback();
            DatabaseErrorOf("NetUpdateRecord error", this);
        }
        // The change log is emptied only once the server accepted the whole batch. Off PostgreSQL
        // this happens here only with Qlv_OldCommitUpdates; otherwise it waits for the next load.
        CommitUpdates();
        tx->Commit();
    }
    else
    {
        if (error)
            DatabaseErrorOf("NetUpdateRecord error", this);
        if (Qlv_OldCommitUpdates)
            CommitUpdates();
    }
    if (Active())
    {
        // The clones have their own cursors and must be brought in line with the rows after the
        // write.
        if (FClone)
            FClone->Resync();
        if (FClone1)
            FClone1->Resync();
    }
}

// Saves a record that is still in edit instead of dropping it. Navigation and append call this
// first, so a refused save throws and the move does not take place.
void TQlvDBTable::CheckNetBrowseMode()
{
    if (FNetState == dsNetInsert || FNetState == dsNetEdit)
    {
        NetUpdateRecord();
        NetPost();
    }
}

// The details are cancelled before the master. BeforeNetCancel is raised even when nothing is
// being edited, and the call then ends there.
void TQlvDBTable::NetCancel()
{
    TInstantaModul instanta(this);
    if (BeforeNetCancel)
        BeforeNetCancel(this);
    if (FNetState != dsNetInsert && FNetState != dsNetEdit)
        return;
    DoBeforeCancelRecord();
    Cancel();
    if (FieldCount() > 0)
        NotifyModifTable_POST(FTableName, Fields(0)->AsLargeInt());
    CancelUpdates();
    if (FIsLocked)
        UnlockRecord();
    const TQlvDBNetState old = FNetState;
    SetNetState(dsNetBrowse);
    // An edited record is loaded again from the server; after a cancelled insert there is no such
    // reload.
    if (old == dsNetEdit)
        NetRefresh();
    if (AfterNetCancel)
        AfterNetCancel(this);
}

void TQlvDBTable::DeleteRecord()
{
    TInstantaModul instanta(this);
    // On a master table the details' deletions run inside this same transaction, so a failure of
    // the master's deletion undoes them too.
    InPgTransaction(Connection(), [&] {
        DoBeforeDeleteRecord();
        BindDeleteProcParams();
        FSQLProcs[tspDELETE]->Unprepare();
        ExecProc(tspDELETE);
    });
}

void TQlvDBTable::NetDelete()
{
    TInstantaModul instanta(this);
    if (BeforeNetDelete)
        BeforeNetDelete(this);
    if (FIsLocked)
        DatabaseErrorOf("Record Locked", this);
    // Deleting also works while the table is closed, so the procedure names are prepared here and
    // not left to the open.
    LoadProcParams();
    DeleteRecord();
    if (FNetState != dsNetInactive)
        ClearTable();
    if (Active())
    {
        if (UpdatesPending())
            CancelUpdates();
        Refresh();
    }
    if (FView)
    {
        // The deleted record is taken out of the view's own rows; without a view dataset the view
        // is asked to refresh the record.
        if (TDataSet *d = FView->ViewDataSet())
        {
            if (d->Active() && !d->IsEmpty())
                d->Delete();
        }
        else
            FView->ViewRefreshRecord(FLastRecId);
    }
    if (AfterNetDelete)
        AfterNetDelete(this);
}

// Empties the working tables, lets the insert procedure prepare the new record and reads the
// result. inNetRefresh is left on, and NetAppend lowers it on both of its exits.
void TQlvDBTable::NewRecord()
{
    TInstantaModul instanta(this);
    NotifyModifTable_CLEAR();
    ClearTable();
    InPgTransaction(Connection(), [&] {
        BindInsertProcParams();
        FSQLProcs[tspINSERT]->Unprepare();
        ExecProc(tspINSERT);
    });
    inNetRefresh = true;
    if (UpdatesPending())
        CancelUpdates();
    Refresh();
}

void TQlvDBTable::NetAppend()
{
    TInstantaModul instanta(this);
    inAppend = true;
    try
    {
        if (BeforeNetAppend)
            BeforeNetAppend(this);
        CheckNetBrowseMode();
        OpenForAppend();
        NewRecord();
        // A new record is not on the server yet, so the lock is taken on the client only.
        LockRecord(true);
        // Edit and not Append, because the insert procedure has normally put the new row in the
        // working table. If it left the table empty, this becomes an insert, the case
        // DoOnNewRecord handles.
        Edit();
        // OnNewRecord is raised after the state change, so its handler already finds the table in
        // net insert.
        SetNetState(dsNetInsert);
        if (OnNewRecord)
            OnNewRecord(this);
        if (AfterNetAppend)
            AfterNetAppend(this);
    }
    catch (...)
    {
        inAppend = false;
        inNetRefresh = false;
        throw;
    }
    inAppend = false;
    inNetRefresh = false;
}

// The four moves share one pattern: save what is being edited, move the view's cursor, then load
// the record it stands on. Without a view dataset they only load again.
void TQlvDBTable::NetFirst()
{
    CheckNetBrowseMode();
    if (FCurrentViewDataset)
        FCurrentViewDataset->First();
    NetRefresh();
}

void TQlvDBTable::NetPrev()
{
    CheckNetBrowseMode();
    if (FCurrentViewDataset)
        FCurrentViewDataset->Prior();
    NetRefresh();
}

void TQlvDBTable::NetNext()
{
    CheckNetBrowseMode();
    if (FCurrentViewDataset)
        FCurrentViewDataset->Next();
    NetRefresh();
}

void TQlvDBTable::NetLast()
{
    CheckNetBrowseMode();
    if (FCurrentViewDataset)
        FCurrentViewDataset->Last();
    NetRefresh();
}

// The failing change is cancelled and the user sees the name and value of the first field with the
// server's message.
void TQlvDBTable::ApplyUpdatesError(TDataSet *DataSet, EDBEngineError &E, TUpdateKind, TReconcileAction &Action)
{
    Action = raCancel;
    const String field = FieldCount() > 0 ? Fields(0)->FieldName() : String();
    const String value = DataSet && DataSet->FieldCount() > 0 ? DataSet->Fields(0)->AsString() : String();
    qlvdata::ShowMessage(MLCtrl32->mlEroareApplyupdatesSSS->Format({field, value, E.Message()}), String(),
                         qlvdata::TMsgDlgKind::Error);
}

// ---------------------------------------------------------------------------------------------------------
// Registry of working tables being edited

bool TableEditInProgress(const String &TableName)
{
    // Names are kept in upper case. While no list has been created, nothing is registered and no
    // table counts as being edited.
    return TableEditColl && TableEditColl->IndexOf(UpperCase(TableName)) >= 0;
}

void RegisterTableEdit(const String &TableName)
{
    // A name is entered once however often it is registered, so a single unregister removes it.
    if (TableEditColl && TableEditColl->IndexOf(UpperCase(TableName)) < 0)
        TableEditColl->Add(UpperCase(TableName));
}

void UnregisterTableEdit(const String &TableName)
{
    if (!TableEditColl)
        return;
    const int i = TableEditColl->IndexOf(UpperCase(TableName));
    if (i >= 0)
        TableEditColl->Delete(i);
}

TDataSet *Design_CFGTable(bool Reset)
{
    auto &h = QlvDBTablesHooks();
    if (!h.Get_Design_CFGTable)
        return nullptr;
    TDataSet *t = h.Get_Design_CFGTable(Reset);
    // A reset gives null whatever the hook returned, so the caller cannot go on using the table it
    // asked to reset.
    return Reset ? nullptr : t;
}

// Removes the extension row of the current detail line. The second field of the extension holds
// the line's key, which is the first field of the detail.
void DeleteExtensieDetail(TQlvDBDetailTable *Detail)
{
    if (!Detail || !Detail->TblExtensie())
        return;
    TQlvDBTable *E = Detail->TblExtensie();
    if (!E->Active() || E->FieldCount() < 2 || Detail->FieldCount() < 1)
        return;
    const Variant key = Detail->Fields(0)->Value();
    if (E->Fields(1)->Value() != key)
        E->Locate(E->Fields(1)->FieldName(), key);
    // Compared again because Locate may have found nothing and left the cursor on the row of
    // another line.
    if (!E->IsEmpty() && E->Fields(1)->Value() == key)
    {
        if (E->State() == dsEdit || E->State() == dsInsert)
            E->Post();
        E->Delete();
    }
}

// ---------------------------------------------------------------------------------------------------------
// TQlvDBMasterTable

TQlvDBMasterTable::TQlvDBMasterTable(TComponent *AOwner) : TQlvDBTable(AOwner) {}

// The back pointers are cleared first, since a detail destroyed later would otherwise call
// RemoveDetail on a master that no longer exists.
TQlvDBMasterTable::~TQlvDBMasterTable()
{
    for (TQlvDBDetailTable *d : FDetails)
        if (d && d->FMasterTable == this)
            d->FMasterTable = nullptr;
    FDetails.clear();
}

// Can be null for a valid index as well, because ReleaseDetail leaves an empty slot.
TQlvDBDetailTable *TQlvDBMasterTable::Detail(uint16_t Index) const
{
    return Index < FDetails.size() ? FDetails[Index] : nullptr;
}

void TQlvDBMasterTable::AddDetail(TQlvDBDetailTable *Detail)
{
    // A detail entered twice would be posted, cancelled and deleted twice.
    if (Detail && std::find(FDetails.begin(), FDetails.end(), Detail) == FDetails.end())
        FDetails.push_back(Detail);
}

void TQlvDBMasterTable::RemoveDetail(int Index)
{
    if (Index >= 0 && Index < int(FDetails.size()))
        FDetails.erase(FDetails.begin() + Index);
}

// Only unlinks the detail; ReleaseDetail is the one that frees it.
void TQlvDBMasterTable::RemoveDetail(TQlvDBDetailTable *Detail)
{
    auto it = std::find(FDetails.begin(), FDetails.end(), Detail);
    if (it != FDetails.end())
        FDetails.erase(it);
}

void TQlvDBMasterTable::ReleaseDetail(int Index)
{
    if (Index < 0 || Index >= int(FDetails.size()) || !FDetails[Index])
        return;
    TQlvDBDetailTable *d = FDetails[Index];
    // The slot is emptied but kept, so the other details keep their indexes. The back pointer is
    // cleared before the delete, which stops the detail's destructor from removing an entry of the
    // list.
    FDetails[Index] = nullptr;
    d->FMasterTable = nullptr;
    delete d;
}

void TQlvDBMasterTable::ReleaseDetail(TQlvDBDetailTable *Detail)
{
    auto it = std::find(FDetails.begin(), FDetails.end(), Detail);
    if (it != FDetails.end())
        ReleaseDetail(int(it - FDetails.begin()));
}

int64_t TQlvDBMasterTable::GetMasterRecord()
{
    return FView ? FView->ViewRecordCode() : 0;
}

bool TQlvDBMasterTable::GetObjectChanged()
{
    if (Modified())
        return true;
    for (TQlvDBDetailTable *d : FDetails)
        if (d && d->ObjectChanged())
            return true;
    return false;
}

// A new record counts as changed even before anything is typed, so leaving it prompts the user.
bool TQlvDBMasterTable::GetChanged()
{
    return TQlvDBTable::GetChanged() || FNetState == dsNetInsert;
}

bool TQlvDBMasterTable::GlobalChanged()
{
    if (GetChanged())
        return true;
    for (TQlvDBDetailTable *d : FDetails)
        if (d && d->Changed())
            return true;
    return false;
}

bool TQlvDBMasterTable::IsBOF()
{
    return FView ? FView->ViewBof() : Bof();
}

bool TQlvDBMasterTable::IsEOF()
{
    return FView ? FView->ViewEof() : Eof();
}

bool TQlvDBMasterTable::IsEmpty()
{
    if (!(IsEOF() && IsBOF()))
        return false;
    // A view's flags mean "at the first row" and "at the last row": a one-row list sets both.
    TDataSet *list = FView ? FView->ViewDataSet() : nullptr;
    return !list || !list->Active() || list->IsEmpty();
}

// A plain Post on a master means a complete save with its lines. NetPost sets FInsidePost when it
// needs the row itself stored.
void TQlvDBMasterTable::Post()
{
    if (FInsidePost)
        TQlvDBTable::Post();
    else
        NetPost();
}

void TQlvDBMasterTable::RefreshDetailsClone()
{
    for (TQlvDBDetailTable *d : FDetails)
        if (d)
            d->RefreshClone();
}

void TQlvDBMasterTable::OpenDetails()
{
    for (TQlvDBDetailTable *d : FDetails)
    {
        if (!d)
            continue;
        d->SetPackageName(FPackageName);
        d->SetConnection(Connection());
        // The details are opened without loading anything themselves; the master's load or
        // NewRecord fills them.
        d->FOpenForAppend = true;
        try
        {
            d->Open();
        }
        catch (...)
        {
            d->FOpenForAppend = false;
            throw;
        }
        d->FOpenForAppend = false;
    }
}

void TQlvDBMasterTable::CloseDetails()
{
    for (TQlvDBDetailTable *d : FDetails)
        if (d)
            d->Close();
}

void TQlvDBMasterTable::DoAfterOpen()
{
    // the details' opening and the first load are one call of the module
    TInstantaModul instanta(this);
    // The details must be open before the base call, because its first load refreshes them and
    // RefreshDetails skips closed ones.
    OpenDetails();
    TQlvDBTable::DoAfterOpen();
    DoAfterMasterOpened();
}

void TQlvDBMasterTable::DoAfterMasterOpened()
{
    for (TQlvDBDetailTable *d : FDetails)
        if (d)
            d->DoAfterMasterOpened();
}

void TQlvDBMasterTable::DoBeforeClose()
{
    TQlvDBTable::DoBeforeClose();
    CloseDetails();
}

void TQlvDBMasterTable::NetRefresh()
{
    TQlvDBTable::NetRefresh();
    // Told after the load, with the code read from the master's first field, so that the details'
    // handlers work on rows that belong to it.
    if (MasterRecord() != 0 && FieldCount() > 0)
    {
        const int64_t cod = Fields(0)->AsLargeInt();
        for (TQlvDBDetailTable *d : FDetails)
            if (d && d->Active())
                d->MasterChanged(cod);
    }
}

void TQlvDBMasterTable::InternalRefresh()
{
    if (!Qlv_OldCommitUpdates && UpdatesPending())
        CommitUpdates();
    TQlvDBTable::InternalRefresh();
    RefreshDetails();
}

// Asks in one statement which details have rows, to spare the separate reads of the empty ones.
// The answer has one digit for each detail asked about: with three of them, "101" marks the second
// as having no rows.
void TQlvDBMasterTable::MarkDetailsWithoutRows()
{
    if (!Quelvar_POSTGRES || !Connection() || !Connection()->Connected())
        return;
    // only a detail that reads its whole working table on this table's connection and module instance
    std::vector<TQlvDBDetailTable *> citite;
    String intrebare;
    for (TQlvDBDetailTable *d : FDetails)
    {
        if (!d || !d->Active() || d->Connection() != Connection() || d->Owner() != Owner() || d->TableName().isEmpty() ||
            Trim(d->SQLText()) != "SELECT * FROM " + d->TableName())
            continue;
        intrebare += String(citite.empty() ? "SELECT " : " || ") + "(EXISTS (SELECT 1 FROM " + d->TableName() +
                     "))::int::text";
        citite.push_back(d);
    }
    // With a single detail the question would cost as much as the read it might save.
    if (citite.size() < 2)
        return;
    String raspuns;
    try
    {
        TInstantaModul instanta(this);
        raspuns = Connection()->ExecSQLScalar(intrebare).AsString();
    }
    catch (const std::exception &e)
    {
        // every detail is read as before, and says what went wrong itself
        qlvdata::TraceMsg(String::fromUtf8(e.what()), "RefreshDetails");
        return;
    }
    // An answer of another length cannot be matched to the details by position, so no mark is set
    // and they are all read.
    if (Length(raspuns) != int(citite.size()))
        return;
    for (size_t i = 0; i < citite.size(); ++i)
        citite[i]->FNoRows = Copy(raspuns, int(i) + 1, 1) == "0";
}

// Reads the open details again after the master's rows. A lost bookmark is traced and the next
// detail is still read; other exceptions stop the refresh.
void TQlvDBMasterTable::RefreshDetails()
{
    MarkDetailsWithoutRows();
    // a mark never outlives this refresh (a detail that is not refreshed below reads its table next time)
    struct Curata
    {
        std::vector<TQlvDBDetailTable *> &d;
        ~Curata()
        {
            for (TQlvDBDetailTable *x : d)
                if (x)
                    x->FNoRows = false;
        }
    } curata{FDetails};
    for (TQlvDBDetailTable *d : FDetails)
    {
        if (!d || !d->Active())
            continue;
        try
        {
            if (!Qlv_OldCommitUpdates && d->UpdatesPending())
                d->CommitUpdates();
            d->Refresh();
            d->FetchAll();
        }
        catch (EBookmarkNotFound &e)
        {
            qlvdata::TraceMsg(d->Name() + " : " + e.Message(), "Eroare RefreshDetails");
            continue;
        }
        // During an append there is no master record yet, so lines found in a detail mean that the
        // clearing procedure left old rows behind, and the user is told.
        if (inAppend && MasterRecord() == 0 && !FClearTempsName.isEmpty() && !d->IsEmpty())
            qlvdata::ShowMessage(MLCtrl32->mlEroareAppendTabelaTemporaraSNuAFostCuratata->Format({d->TableName()}),
                                 String(), qlvdata::TMsgDlgKind::Error);
    }
}

void TQlvDBMasterTable::ClearTable()
{
    ClearDetails();
    TQlvDBTable::ClearTable();
}

// Empties the details' working tables by the named procedure when one is set, otherwise by a
// single block such as "Begin Delete FROM A; Delete FROM B; End;", which takes one call for all of
// them.
void TQlvDBMasterTable::ClearDetails()
{
    TInstantaModul instanta(this);
    TQlvSQLConnection *c = QlvConnection();
    if (!FClearTempsName.isEmpty())
    {
        // A failure here propagates: the next record must not be loaded over the lines of the previous one.
        TQlvDBStoredProc p(nullptr);
        p.SetSqlConnection(Connection());
        p.SetProcName(PrepareOwnerPrefix(c ? c->Admin() : String(), FPackageName) + "." + FClearTempsName);
        InPgTransaction(Connection(), [&] { p.ExecProc(); });
        return;
    }
    String block;
    for (TQlvDBDetailTable *d : FDetails)
        if (d)
            block += "Delete FROM " + d->TableName() + ";\r";
    if (block.isEmpty() || !c)
        return;
    c->ExecuteDirect("Begin\r" + block + "End;");
}

void TQlvDBMasterTable::NetEdit()
{
    // The master goes first because it takes the lock; if that throws, the details stay in browse.
    TQlvDBTable::NetEdit();
    for (TQlvDBDetailTable *d : FDetails)
        if (d)
            d->NetEdit();
}

// Called by the base NetPost before the master's row is written, so a failing detail stops the
// save before the post procedure.
void TQlvDBMasterTable::DoBeforePostRecord()
{
    for (TQlvDBDetailTable *d : FDetails)
        if (d)
            d->NetPost();
}

void TQlvDBMasterTable::DoBeforeDeleteRecord()
{
    for (TQlvDBDetailTable *d : FDetails)
        if (d)
            d->NetDelete();
}

void TQlvDBMasterTable::DoBeforeCancelRecord()
{
    for (TQlvDBDetailTable *d : FDetails)
        if (d)
            d->NetCancel();
}

// LockRecord comes here only off PostgreSQL and for a real lock.
void TQlvDBMasterTable::DoBeforeLockRecord()
{
    for (TQlvDBDetailTable *d : FDetails)
        if (d)
            d->LockRecord(false);
}

void TQlvDBMasterTable::DoBeforeUnlockRecord()
{
    for (TQlvDBDetailTable *d : FDetails)
        if (d)
            d->UnlockRecord();
}

void TQlvDBMasterTable::NetUpdateRecord()
{
    TQlvDBTable::NetUpdateRecord();
}

// The registry changes only when editing begins or ends: browse to insert registers the table,
// insert to browse removes it, and edit to insert leaves it as it is.
void TQlvDBMasterTable::SetNetState(TQlvDBNetState Value)
{
    const bool wasEditing = FNetState == dsNetInsert || FNetState == dsNetEdit;
    const bool editing = Value == dsNetInsert || Value == dsNetEdit;
    if (wasEditing && !editing)
        UnregisterTableEdit(FTableName);
    if (!wasEditing && editing)
        RegisterTableEdit(FTableName);
    TQlvDBTable::SetNetState(Value);
}

// The busy cursor is switched off on both exits, because the step may save a record and throw.
void TQlvDBMasterTable::Navigate(const std::function<void()> &Step)
{
    auto &h = QlvDBTablesHooks();
    if (h.HourGlass)
        h.HourGlass(true);
    try
    {
        Step();
    }
    catch (...)
    {
        if (h.HourGlass)
            h.HourGlass(false);
        throw;
    }
    if (h.HourGlass)
        h.HourGlass(false);
}

void TQlvDBMasterTable::NetNext() { Navigate([this] { TQlvDBTable::NetNext(); }); }
void TQlvDBMasterTable::NetPrev() { Navigate([this] { TQlvDBTable::NetPrev(); }); }
void TQlvDBMasterTable::NetFirst() { Navigate([this] { TQlvDBTable::NetFirst(); }); }
void TQlvDBMasterTable::NetLast() { Navigate([this] { TQlvDBTable::NetLast(); }); }

std::function<void(bool)> QlvDBSaveScope;

// Wraps the base save in its checks and in the held transaction. A nested call sees FInNetPost
// already set, so it neither signals the save scope nor ends the transaction of the outer save.
void TQlvDBMasterTable::NetPost()
{
    // what the checks hold is let go with this post, whichever way it ends
    struct TFinal
    {
        TQlvDBMasterTable *T;
        bool Was;
        bool Scope;
        ~TFinal()
        {
            T->FInNetPost = Was;
            // A successful post has ended the held transaction already, so this acts when the save
            // stopped before that point. It runs in a destructor, so errors are traced and not
            // thrown.
            if (!Was)
                T->EndSaveTransaction(false);
            if (Scope)
                QlvDBSaveScope(false);
        }
    } final{this, FInNetPost, !FInNetPost && bool(QlvDBSaveScope)};
    if (final.Scope)
        QlvDBSaveScope(true);
    FInNetPost = true;
    CurrCodeIsLost = false;
    bool CanPost = true;
    if (OnValidatePost)
        OnValidatePost(this, CanPost);
    // The extension check runs even when the handler refused the post, so its messages are shown
    // too; Abort then ends the save without a message of its own.
    ValidateExtensii();
    if (!CanPost)
        Abort();
    TDataSet *vd = FView ? FView->ViewDataSet() : nullptr;
    // The code under the view's cursor is noted before the save. If the list stood on 15 and
    // stands on 16 afterwards, the edited record has left it and CurrCodeIsLost is set; new
    // records are not tested.
    const bool hadRow = vd && vd->Active() && !vd->IsEmpty() && vd->FieldCount() > 0;
    const Variant oldCode = hadRow ? vd->Fields(0)->Value() : Variant();
    const bool wasInsert = FNetState == dsNetInsert;
    if (Qlv_TestNetPost)
        SaveToFds();
    TQlvDBTable::NetPost();
    if (Qlv_TestNetPost)
        TestWithFds();
    if (!wasInsert && hadRow && vd->Active())
        CurrCodeIsLost = vd->IsEmpty() || vd->Fields(0)->Value() != oldCode;
    // The record is saved by now, so a failure to refresh cached texts is traced and does not
    // report the save as failed.
    try
    {
        if (UpperCase(FTableName).contains("TMP_") && FieldCount() > 0)
            ResetTextFromServer(Copy(AfterTmp(FTableName), 1, 255), Fields(0)->AsLargeInt());
        if (FView)
            FView->SetViewMustResetCache(true);
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("ResetTextFromServer ");
    }
}

// -- the save's held transaction

bool TQlvDBMasterTable::HoldSaveTransaction(TConnection *C)
{
    // Opens a transaction that lasts until the save ends, so what a check takes on the server is
    // still held when the record is written. False means nothing is held for C: not PostgreSQL, no
    // save running, no connection, or another connection already holds one.
    if (!Quelvar_POSTGRES || !FInNetPost || !C)
        return false;
    if (FSaveTx)
        return FSaveTxConn == C;
    FSaveTx = std::make_unique<TTransactionGuard>(*C);
    FSaveTxConn = C;
    return true;
}

void TQlvDBMasterTable::PostRecord()
{
    TQlvDBTable::PostRecord();
    // the document is written: what the checks held goes with its commit
    EndSaveTransaction(true);
}

// Raise is true after the record was written, when a failed commit has to reach the caller, and
// false in the clean-up, where it is traced.
void TQlvDBMasterTable::EndSaveTransaction(bool Raise)
{
    if (!FSaveTx)
        return;
    // Moved to a local first, so that a commit that throws leaves no transaction behind for a
    // second attempt.
    std::unique_ptr<TTransactionGuard> tx = std::move(FSaveTx);
    FSaveTxConn = nullptr;
    if (Raise)
    {
        tx->Commit();
        return;
    }
    try
    {
        tx->Commit();
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("EndSaveTransaction ");
    }
}

namespace
{
String NetPostFolder()
{
    return IncludeTrailingPathDelimiter(ExtractFilePath(ParamStr(0))) + "NetPOST/";
}

std::unique_ptr<TMemTable> SnapshotTable()
{
    auto m = std::make_unique<TMemTable>(nullptr);
    m->FieldDefs().Add("FN", ftString, 50, false);
    m->FieldDefs().Add("FV", ftString, 500, false);
    m->CreateDataSet();
    return m;
}

// Writes one name and value pair for each field: a table of 3 lines and 4 fields gives 12 rows, in
// the order TestWithFds reads them.
void SnapshotRow(TMemTable &m, TDataSet *d)
{
    for (int i = 0; i < d->FieldCount(); ++i)
        m.AppendRecord({Variant(d->Fields(i)->FieldName()), Variant(d->Fields(i)->AsString())});
}

// An empty text equals "0" or "?", in either direction, but "0" and "?" differ from each other.
bool SameSnapshotText(const String &a, const String &b)
{
    if (a == b)
        return true;
    auto zero = [](const String &x) { return x == "0" || x == "?"; };
    return (a.isEmpty() && zero(b)) || (b.isEmpty() && zero(a));
}
} // namespace

// Stores the master's row and the lines of the open details before the save, one file for each
// table, for TestWithFds to compare after the reload. The position in each detail is put back, so
// the save starts from the same row.
void TQlvDBMasterTable::SaveToFds()
{
    const String dir = NetPostFolder();
    ForceDirectories(dir);
    auto m = SnapshotTable();
    SnapshotRow(*m, this);
    m->SaveToFile(dir + AfterTmp(FTableName) + ".FDS");
    for (TQlvDBDetailTable *d : FDetails)
    {
        if (!d || !d->Active())
            continue;
        m->EmptyDataSet();
        const TBookmark b = d->GetBookmark();
        d->DisableControls();
        for (d->First(); !d->Eof(); d->Next())
            SnapshotRow(*m, d);
        if (!b.isEmpty() && d->BookmarkValid(b))
            d->GotoBookmark(b);
        d->EnableControls();
        m->SaveToFile(dir + AfterTmp(d->TableName()) + ".FDS");
    }
}

void TQlvDBMasterTable::TestWithFds()
{
    const String dir = NetPostFolder();
    const String headName = AfterTmp(FTableName);
    const String ignoreFile = dir + headName + "_IGNORE.TXT";
    TStringList ignore;
    ignore.SetSorted(true);
    ignore.SetCaseSensitive(false);
    ignore.SetDuplicates(dupIgnore);
    if (FileExists(ignoreFile))
        ignore.LoadFromFile(ignoreFile);
    const int before = ignore.Count();
    // Reads the saved pairs in step with the dataset's fields. The ignore list can name a whole
    // table as NAME.IGNORE or one field as NAME.FIELD, and a missing snapshot file skips the
    // table.
    auto compare = [&](TDataSet *d, const String &name, int skipFields, bool allRows) {
        const String file = dir + name + ".FDS";
        if (ignore.IndexOf(name + ".IGNORE") >= 0 || !FileExists(file))
            return;
        TMemTable saved(nullptr);
        saved.LoadFromFile(file);
        saved.First();
        const TBookmark b = d->GetBookmark();
        if (allRows)
            d->First();
        while (!saved.Eof() && !(allRows && d->Eof()))
        {
            // The saved row advances in the loop header, so a skipped field also consumes its pair
            // and the two sides stay aligned.
            for (int i = 0; i < d->FieldCount() && !saved.Eof(); ++i, saved.Next())
            {
                const String field = d->Fields(i)->FieldName();
                const String key = name + "." + field;
                if (i < skipFields || ignore.IndexOf(key) >= 0)
                    continue;
                const String was = saved.FieldByName("FV")->AsString(), now = d->Fields(i)->AsString();
                if (SameSnapshotText(was, now))
                    continue;
                if (Confirm(key + "#: [" + was + "] <> [" + now + "]...##IGNORE field?#", String(), "YNC") == 'Y')
                    ignore.Add(key);
                else
                    qlvdata::TraceMsg("ErrValue: " + key, ": [" + was + "] <> [" + now + "]");
            }
            if (!allRows)
                break;
            d->Next();
        }
        if (!b.isEmpty() && d->BookmarkValid(b))
            d->GotoBookmark(b);
    };
    try
    {
        // One field is skipped for the master and two for the details: the leading code columns
        // may change when the record is posted.
        compare(this, headName, 1, false);
        for (TQlvDBDetailTable *d : FDetails)
            if (d && d->Active() && !AfterTmp(d->TableName()).contains("INITIAL"))
                compare(d, AfterTmp(d->TableName()), 2, true);
    }
    catch (...)
    {
        // Fields the user chose to ignore are stored even when the comparison broke off.
        if (ignore.Count() != before)
            ignore.SaveToFile(ignoreFile);
        throw;
    }
    if (ignore.Count() != before)
        ignore.SaveToFile(ignoreFile);
}

// Tests that the mandatory columns of an extension table are filled, and names the missing ones in
// one message. True also when there is no open extension to check.
bool TQlvDBMasterTable::CheckExtensie(TQlvDBTable *E, int OwnerCount, const String &Prefix, TDataSet *Cfg)
{
    if (!E || !E->Active())
        return true;
    if (E->State() == dsEdit || E->State() == dsInsert)
        E->Post();
    TStringList missing;
    missing.SetSorted(true);
    missing.SetDuplicates(dupIgnore);
    const String T = AfterTmp(E->TableName());
    const String keyFields = Cfg->Fields(0)->FieldName() + ";" + Cfg->Fields(1)->FieldName();
    // On success Cfg is left on the row that describes this field, and the code below reads its
    // type and caption from there. A field counts as mandatory only if it is both marked so and in
    // use.
    auto mandatory = [&](TField *f) {
        if (!Cfg->Locate(keyFields, VarArrayOf({Variant(T), Variant(UpperCase(f->FieldName()))})))
            return false;
        return Cfg->FieldByName("Obligatoriu")->AsInteger() == 1 && Cfg->FieldByName("Used")->AsInteger() == 1;
    };
    // There should be one extension row for each owner row. If the counts differ, for instance 3
    // lines with 2 extension rows, the mandatory columns are all reported without looking at
    // values.
    if (E->RecordCount() == OwnerCount)
    {
        for (E->First(); !E->Eof(); E->Next())
            for (int i = 2; i < E->FieldCount(); ++i)
            {
                TField *f = E->Fields(i);
                if (!mandatory(f))
                    continue;
                const String tip = UpperCase(Cfg->FieldByName("Tip")->AsString());
                bool miss = false;
                // For types N and D a zero counts as not filled, for A and M an empty text does;
                // other types are not tested.
                if (tip == "N" || tip == "D")
                    miss = f->AsFloat() == 0;
                else if (tip == "A" || tip == "M")
                    miss = f->AsString().isEmpty();
                if (miss)
                    missing.Add(Cfg->FieldByName("Caption")->AsString());
            }
    }
    else
    {
        for (int i = 2; i < E->FieldCount(); ++i)
            if (mandatory(E->Fields(i)))
                missing.Add(Cfg->FieldByName("Caption")->AsString());
    }
    if (missing.Count() == 0)
        return true;
    String text = Prefix + T + "#Nu ai introdus:##";
    for (int i = 0; i < missing.Count(); ++i)
        text += missing.Get(i) + (i + 1 < missing.Count() ? "#" : "");
    qlvdata::ShowMessage(text, "ExtensionValidate", qlvdata::TMsgDlgKind::Error);
    return false;
}

// Checks the extensions of the master and of the open details before stopping, so the user sees
// what is missing in all of them at once. Without a configuration table nothing is checked.
void TQlvDBMasterTable::ValidateExtensii()
{
    TDataSet *cfg = Design_CFGTable(false);
    if (!cfg)
        return;
    bool failed = false;
    try
    {
        const int own = RecordCount();
        failed |= !CheckExtensie(FTblExtensie, own, "EXTMaster: ", cfg);
        failed |= !CheckExtensie(FTblExtensieSec, own, "EXTMaster: ", cfg);
        for (TQlvDBDetailTable *d : FDetails)
        {
            if (!d || !d->Active())
                continue;
            const int n = d->RecordCount();
            failed |= !CheckExtensie(d->TblExtensie(), n, "EXTDetail: ", cfg);
            failed |= !CheckExtensie(d->TblExtensieSec(), n, "EXTDetail: ", cfg);
        }
    }
    catch (EAbort &)
    {
        throw;
    }
    catch (...)
    {
        // A check that could not be made is a failed check: the columns are mandatory.
        qlvdata::ShowMessage("ExtensionValidate error...", "ExtensionValidate", qlvdata::TMsgDlgKind::Error);
        failed = true;
    }
    if (failed)
        Abort();
}

// ---------------------------------------------------------------------------------------------------------
// TQlvDBDetailTable

TQlvDBDetailTable::TQlvDBDetailTable(TComponent *AOwner) : TQlvDBTable(AOwner) {}

// Takes itself off the master's list, which would otherwise keep a pointer to a freed table.
TQlvDBDetailTable::~TQlvDBDetailTable()
{
    if (FMasterTable)
        FMasterTable->RemoveDetail(this);
}

// Keeps both sides in step: the old master drops this table before the new one lists it.
void TQlvDBDetailTable::SetMasterTable(TQlvDBMasterTable *Value)
{
    if (Value == FMasterTable)
        return;
    if (FMasterTable)
        FMasterTable->RemoveDetail(this);
    FMasterTable = Value;
    if (Value)
        Value->AddDetail(this);
}

// -1 means there is no open master to take a code from; the code itself is the master's first
// field.
int64_t TQlvDBDetailTable::GetMasterRecord()
{
    if (FMasterTable && FMasterTable->Active() && FMasterTable->FieldCount() > 0)
        return FMasterTable->Fields(0)->AsLargeInt();
    return -1;
}

bool TQlvDBDetailTable::GetObjectChanged()
{
    return Modified();
}

void TQlvDBDetailTable::MasterChanged(int64_t Cod)
{
    if (OnMasterChange)
        OnMasterChange(this, Cod);
}

// The filters of the table and its clones are switched off before the clones are brought in line,
// so the whole set of lines is visible again.
void TQlvDBDetailTable::RefreshClone()
{
    if (Filtered())
        SetFiltered(false);
    for (TMemTable *c : {FClone, FClone1})
    {
        if (!c)
            continue;
        if (c->Filtered())
            c->SetFiltered(false);
        c->Resync();
    }
}

// A detail prepares just its clear procedure, and does so once, because the master's procedures
// load and post its lines.
void TQlvDBDetailTable::LoadProcParams()
{
    if (FClearBound)
        return;
    FClearBound = true;
    TQlvSQLConnection *c = QlvConnection();
    FProcNames[tspCLEAR] = PrepareOwnerPrefix(c ? c->Admin() : String(), DBTableSPDefaults[tspCLEAR].SPName);
    TQlvDBStoredProc *p = FSQLProcs[tspCLEAR];
    p->Close();
    p->SetSqlConnection(Connection());
    p->Unprepare();
    BindClearProcParams();
}

// Lines may change only while the master is being edited; the detail then takes the given state.
// Without a master, the two callers use the ordinary edit and insert.
void TQlvDBDetailTable::CheckMasterEditing(TQlvDBNetState State)
{
    if (!FMasterTable)
        return;
    const TQlvDBNetState m = FMasterTable->NetState();
    if (m != dsNetInsert && m != dsNetEdit)
        throw EDatabaseError("Master table not in edit/insert mode!");
    SetNetState(State);
}

void TQlvDBDetailTable::InternalEdit()
{
    if (!FMasterTable)
    {
        TQlvDBTable::InternalEdit();
        return;
    }
    CheckMasterEditing(dsNetEdit);
}

void TQlvDBDetailTable::InternalInsert()
{
    if (!FMasterTable)
    {
        TQlvDBTable::InternalInsert();
        return;
    }
    CheckMasterEditing(dsNetInsert);
}

// Target is this table or its clone. The first field gets the next key, and the first link field
// is copied from the master.
void TQlvDBDetailTable::SetNewLineValues(TDataSet *Target)
{
    if (Target->FieldCount() > 0)
        Target->Fields(0)->SetAsInteger(NextPKValue());
    TDataSource *ms = MasterSource();
    if (ms && ms->DataSet() && !MasterFields().isEmpty() && !IndexFieldNames().isEmpty())
    {
        const String mf = MasterFields().section(';', 0, 0);
        // Takes the first index field and drops its sort option: "CODDOC:D;NR" gives "CODDOC".
        const String df = IndexFieldNames().section(';', 0, 0).section(':', 0, 0);
        if (TField *f = Target->FindField(df))
            f->SetAsLargeInt(ms->DataSet()->FieldByName(mf)->AsLargeInt());
    }
}

void TQlvDBDetailTable::DoAfterInsert()
{
    try
    {
        // The values are set before the base raises its event, so a handler finds the key and the
        // link filled. The event is raised even when setting them fails.
        SetNewLineValues(this);
    }
    catch (...)
    {
        TQlvDBTable::DoAfterInsert();
        throw;
    }
    TQlvDBTable::DoAfterInsert();
}

void TQlvDBDetailTable::DoCloneAfterInsert(TDataSet *DataSet)
{
    SetNewLineValues(DataSet);
}

void TQlvDBDetailTable::DoAfterOpen()
{
    TQlvDBTable::DoAfterOpen();
    // The lines are fetched whole before the clone is made, so the clone starts with the full set.
    FetchAll();
    GetClone();
}

void TQlvDBDetailTable::DoAfterClose()
{
    TQlvDBTable::DoAfterClose();
    FPKValue = 0;
}

void TQlvDBDetailTable::DoBeforeRefresh()
{
    TQlvDBTable::DoBeforeRefresh();
    // The clones cannot stay attached while their rows are replaced; DoAfterRefresh makes them
    // again with the same index and filter.
    SaveStateClone();
    ReleaseClone();
}

void TQlvDBDetailTable::DoAfterRefresh()
{
    TQlvDBTable::DoAfterRefresh();
    RealocaClone();
    RestoreStateClone();
}

void TQlvDBDetailTable::InternalRefresh()
{
    // The master has learned that the working table is empty, so the rows are cleared without
    // asking the server. The mark is used up here, and the next refresh reads normally.
    if (FNoRows)
    {
        // what a read without rows leaves
        FNoRows = false;
        const int recNo = RecNo();
        ClearStoreRows();
        InvalidateView();
        SetRecNoSilently(recNo);
        return;
    }
    try
    {
        TQlvDBTable::InternalRefresh();
    }
    catch (...)
    {
        // An error here is traced and does not stop the master's refresh.
        qlvdata::TraceIgnoredError("Detail refresh ");
    }
}

// The record is locked through the master, so a detail changes only its state and starts its key
// value again from 0.
void TQlvDBDetailTable::NetEdit()
{
    FPKValue = 0;
    SetNetState(dsNetEdit);
}

void TQlvDBDetailTable::NetPost()
{
    if (State() == dsEdit || State() == dsInsert)
        Post();
    // Renumbering comes before the write, so the new numbers travel with the other changes of the
    // lines.
    UpdateAutoNumberingField();
    SetNetState(dsNetBrowse);
    NetUpdateRecord();
}

void TQlvDBDetailTable::NetCancel()
{
    if (State() == dsEdit || State() == dsInsert)
        Cancel();
    CancelUpdates();
    SetNetState(dsNetBrowse);
}

// Only reads the lines again. The base version would empty the working table that the master's
// procedure has just filled.
void TQlvDBDetailTable::NetRefresh()
{
    if (UpdatesPending() && !Qlv_OldCommitUpdates)
        CommitUpdates();
    Refresh();
}

void TQlvDBDetailTable::PostRecord()
{
    DoBeforePostRecord();
}

void TQlvDBDetailTable::UpdateAutoNumberingField()
{
    const String name = UpperCase(FAutoNumberingFieldName);
    if (name.isEmpty() || name == "AUTONUMBERING")
        return;
    TField *f = FindField(FAutoNumberingFieldName);
    if (!f)
        return;
    const String index = IndexName(), fieldsIndex = IndexFieldNames();
    // The index is switched off for the walk: if it contained the number, each change could move
    // the row and lines would be skipped or met twice.
    SetIndexName(String());
    if (!fieldsIndex.isEmpty())
        SetIndexFieldNames(String());
    const TBookmark b = GetBookmark();
    DisableControls();
    FInRenumber = true;
    // Used on success and on failure. An edit left open is cancelled first, and the row is looked
    // up only after the index is back.
    auto restore = [&] {
        try
        {
            if (State() == dsEdit)
                Cancel();
            if (!fieldsIndex.isEmpty())
                SetIndexFieldNames(fieldsIndex);
            else
                SetIndexName(index);
            if (!b.isEmpty() && BookmarkValid(b))
                GotoBookmark(b);
        }
        catch (...)
        {
            qlvdata::TraceIgnoredError("Restore index ");
        }
        FInRenumber = false;
        EnableControls();
    };
    try
    {
        int n = 0;
        for (First(); !Eof(); Next())
        {
            ++n;
            if (f->AsInteger() != n || f->IsNull())
            {
                Edit();
                f->SetAsInteger(n);
                Post();
            }
        }
    }
    catch (...)
    {
        restore();
        throw;
    }
    restore();
}

// ---------------------------------------------------------------------------------------------------------
// TQlvDBMemTable

TQlvDBMemTable::TQlvDBMemTable(TComponent *AOwner) : TMemTable(AOwner) {}

TQlvDBMemTable::~TQlvDBMemTable()
{
    delete FClone;
    FClone = nullptr;
}

TMemTable *TQlvDBMemTable::Clone()
{
    if (!FClone)
    {
        // Created without an owner, so the destructor and the close handler are what free it.
        FClone = new TMemTable(nullptr);
        FClone->CloneCursor(*this);
    }
    return FClone;
}

// A closed source is opened first and stays open afterwards.
void TQlvDBMemTable::SetProvider(TDataSet *Source)
{
    if (!Source->Active())
        Source->Open();
    SetData(*Source);
}

void TQlvDBMemTable::DoAfterClose()
{
    IndexDefs().Clear();
    delete FClone;
    FClone = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// TQlvDateTimeField

TQlvDateTimeField::TQlvDateTimeField(TComponent *AOwner) : TDateTimeField(AOwner) {}

void TQlvDateTimeField::SetAsDateTime(TDateTime Value)
{
    TDateTimeField::SetAsDateTime(Value);
    // A zero date stands for no date and is stored as null, so the screen and the server do not
    // get the zero day of the calendar.
    if (Value.Value() != 0)
        return;
    auto *ds = dynamic_cast<TDataSet *>(Owner());
    if (!ds)
        return;
    if (ds->State() != dsEdit && ds->State() != dsInsert && ds->State() != dsSetKey)
        ds->Edit();
    Clear();
}

namespace
{
// Runs during static initialisation, so datasets that create their fields by default use this
// class for date and time columns.
const bool DateTimeFieldRegistered = [] {
    RegisterDefaultFieldClass(ftDateTime, [](TComponent *o) -> TField * { return new TQlvDateTimeField(o); });
    return true;
}();
}

// ---------------------------------------------------------------------------------------------------------
// Batch writer

int _ApplyRecordCount()
{
    // The number of rows sent in one array call.
    return Quelvar_POSTGRES ? 1000 : 10000;
}

// The update uses one parameter more than there are fields: with three fields, P0 to P2 carry the
// values and P3 the key, which is the first field. The insert names no columns, so the dataset's
// fields must follow the order of the table's columns. The autonomous forms exist only for Oracle
// and commit on their own, apart from the caller's transaction.
String _ApplyUpdatesSQL(TDataSet *DataSet, TUpdateStatus Kind, const String &TableName, const String &Schema,
                        bool Oracle, bool Autonomous)
{
    const int N = DataSet->FieldCount();
    const String F0 = DataSet->Fields(0)->FieldName();
    const String Q = SQL_ParamList(N);
    const String V = " VALUES (" + Q + ")";
    String L = "  (  ";
    for (int i = 0; i < N; ++i)
        L += (i ? "," : "") + DataSet->Fields(i)->FieldName();
    L += ")";
    const String PN = ":P" + QString::number(N);
    if (!Oracle)
    {
        if (Kind == usDeleted)
            return "DELETE FROM " + TableName + " WHERE " + F0 + " = :P0";
        if (Kind == usInserted)
            return "INSERT INTO " + TableName + V;
        return "UPDATE " + TableName + " SET " + L + " = (SELECT " + Q + " )" + "\r" + "WHERE \r" + F0 + "=" + PN;
    }
    const String T = Schema + "." + TableName;
    const String head = "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r";
    if (Kind == usDeleted)
        return Autonomous ? head + "  DELETE FROM " + T + " WHERE " + F0 + " = :P0;\r" + "  COMMIT;\r" + "END; "
                          : "DELETE FROM " + T + " WHERE " + F0 + " = :P0";
    if (Kind == usInserted)
        return Autonomous ? head + "  INSERT INTO " + T + V + "; \r" + "  COMMIT;\r" + "END; " : "INSERT INTO " + T + V;
    if (Autonomous)
        return head + "  UPDATE " + T + " SET " + L + " = (SELECT " + Q + " FROM DUAL)" + "\r" + "  WHERE \r" + F0 + "=" +
               PN + "; \r" + " COMMIT;\r" + "END; ";
    return "UPDATE " + T + " SET " + L + " = (SELECT " + Q + " FROM DUAL)" + "\r" + "WHERE \r" + F0 + "=" + PN;
}

namespace
{
bool ApplyPass(TDataSet *DataSet, TUpdateStatus Kind, const String &TableName, TQlvSQLConnection *Conn, bool Autonomous)
{
    // Shows only the rows with this kind of change, deleted ones included when asked for, so the
    // count and the walk below concern this pass alone.
    DataSet->SetFilterChanges(TUpdateStatusSet{Kind});
    const int count = DataSet->RecordCount();
    if (count == 0)
        return true;
    const int N = DataSet->FieldCount();
    const String sql = _ApplyUpdatesSQL(DataSet, Kind, TableName, Conn ? Conn->Admin() : String(), !Quelvar_POSTGRES,
                                        Autonomous && !Quelvar_POSTGRES);
    const int per = _ApplyRecordCount();
    bool result = true;
    // Record numbers start at 1. With 2500 rows and batches of 1000, first is 1, 1001 and 2001,
    // and the last batch has 500 rows.
    for (int first = 1; first <= count; first += per)
    {
        const int rows = std::min(per, count - first + 1);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn);
        q.SetSQLText(sql);
        TParams &ps = q.Params();
        ps.SetArraySize(rows);
        for (int i = 0; i < ps.Count(); ++i)
        {
            // The parameter past the last field is the key of the update, so it takes its type and
            // value from field 0.
            const int fi = i < N ? i : 0;
            ps[i].SetDataType(DataSet->Fields(fi)->DataType());
        }
        DataSet->SetRecNo(first);
        for (int r = 0; r < rows && !DataSet->Eof(); ++r)
        {
            for (int i = 0; i < ps.Count(); ++i)
                ps[i].SetValues(r, DataSet->Fields(i < N ? i : 0)->Value());
            DataSet->Next();
        }
        // Each batch is its own savepoint inside the caller's transaction: a failed batch undoes only itself,
        // and a later rollback of the caller undoes every batch.
        try
        {
            std::optional<TTransactionGuard> tx;
            if (Quelvar_POSTGRES && Conn)
                tx.emplace(*Conn);
            q.Execute(rows);
            if (tx)
                tx->Commit();
        }
        catch (Exception &e)
        {
            // A failed batch makes the result false, but the remaining batches are still tried, so
            // the trace shows the errors of the whole pass.
            result = false;
            String key;
            if (DataSet->FieldCount() > 0)
                key = DataSet->Fields(0)->AsString();
            qlvdata::TraceMsg(DataSet->Fields(0)->FieldName() + " : " + key + "..." + e.Message(), "Eroare Apply updates");
        }
    }
    return result;
}
} // namespace

bool _ApplyUpdates(TDataSet *DataSet, const String &TableName, TQlvSQLConnection *Conn, bool Autonomous)
{
    if (!DataSet || DataSet->FieldCount() == 0)
        return false;
    bool ok = false;
    // The caller's row is kept: the passes walk the dataset.
    const TBookmark here = DataSet->IsEmpty() ? TBookmark() : DataSet->GetBookmark();
    auto back = [&] {
        // Brings back the normal set of visible rows, without the deleted ones, before the
        // bookmark is tested.
        DataSet->SetFilterChanges(TUpdateStatusSet{usModified, usInserted, usUnmodified});
        if (!here.isEmpty() && DataSet->BookmarkValid(here))
            DataSet->GotoBookmark(here);
    };
    try
    {
        // Deletions go first, so a line deleted and entered again with the same key does not
        // collide with its old row. A pass that failed stops the ones after it.
        ok = ApplyPass(DataSet, usDeleted, TableName, Conn, Autonomous);
        if (ok)
            ok = ApplyPass(DataSet, usInserted, TableName, Conn, Autonomous);
        if (ok)
            ok = ApplyPass(DataSet, usModified, TableName, Conn, Autonomous);
    }
    catch (...)
    {
        back();
        throw;
    }
    back();
    return ok;
}

// ---------------------------------------------------------------------------------------------------------
// Field tests and editing routines

namespace
{
// Returns false in each case, so a test can report and fail in one statement.
bool FailTest(const String &Txt, TObject *aCtrl)
{
    qlvdata::ShowMessage(Txt, String(), qlvdata::TMsgDlgKind::Error);
    auto &h = QlvDBTablesHooks();
    if (aCtrl && h.FocusControl)
    {
        try
        {
            h.FocusControl(aCtrl);
        }
        catch (...)
        {
            // ignored: moving the focus to the field is a courtesy after the message
        }
    }
    return false;
}

// The condition is a callable because it is evaluated twice: after the user was asked for the
// value, the field is read again. With a wrong value of 0, entering 5 in the prompt makes the test
// pass without an error message.
template <class Holds> bool TestWithPrompt(TField *Fld, const String &Txt, TObject *aCtrl, Holds holdsError)
{
    if (!holdsError())
        return true;
    auto &h = QlvDBTablesHooks();
    if (aCtrl && h.AskForData)
    {
        h.AskForData(aCtrl, Txt);
        if (!holdsError())
            return true;
    }
    return FailTest(Txt, aCtrl);
}

TComponent *FindEditButton(TComponent *Owner)
{
    auto &h = QlvDBTablesHooks();
    TComponent *found = nullptr;
    if (!Owner || !h.ToolbarButton)
        return nullptr;
    for (int i = 0; i < Owner->ComponentCount(); ++i)
    {
        TComponent *c = Owner->Components(i);
        // The last toolbar found decides: one without the edit button resets the result to null.
        TComponent *b = h.ToolbarButton(c, "BEdit");
        if (b || h.ToolbarButton(c, String()) != nullptr)
            found = b;
    }
    return found;
}

void StopMark(TComponent *Anchor, TObject *Control)
{
    auto &h = QlvDBTablesHooks();
    if (!h.ShowStopMark)
        return;
    try
    {
        h.ShowStopMark(Anchor, Control);
    }
    catch (...)
    {
        // ignored: the mark only points at the field the message is about
    }
}

// A refusal by exception and one that leaves the state unchanged both give false, so the callers
// can show their mark instead of an error.
bool EditIt(TDataSet *D)
{
    try
    {
        D->Edit();
        return D->State() == dsEdit || D->State() == dsInsert;
    }
    catch (...)
    {
        return false;
    }
}
} // namespace

bool TestAsInteger(TField *Fld, int32_t ErrValue, const String &Txt, TObject *aCtrl)
{
    return TestWithPrompt(Fld, Txt, aCtrl, [&] { return Fld->AsInteger() == ErrValue; });
}

bool TestAsFloat(TField *Fld, int32_t ErrValue, const String &Txt, TObject *aCtrl)
{
    // An exact comparison, meant for marker values such as 0.
    return TestWithPrompt(Fld, Txt, aCtrl, [&] { return Fld->AsFloat() == double(ErrValue); });
}

bool TestAsDateTime(TField *Fld, TDateTime ErrValue, const String &Txt, TObject *aCtrl)
{
    return TestWithPrompt(Fld, Txt, aCtrl, [&] { return Fld->AsDateTime().Value() == ErrValue.Value(); });
}

bool TestAsString(TField *Fld, const String &ErrValue, const String &Txt, TObject *)
{
    // Only the field's text is trimmed, so ErrValue must be given without outer spaces; an empty
    // ErrValue catches a field of blanks.
    if (Trim(Fld->AsString()) != ErrValue)
        return true;
    return FailTest(Txt, nullptr);
}

// Accepts hours, minutes and seconds, all three required. In "08:30:00" the colons are at 3 and 6,
// giving 08, 30 and 00; "08:30" has no second colon and fails.
bool TestAsHour(TField *Fld, const String &Txt)
{
    const String s = Fld->AsString();
    const int a = Pos(":", s);
    const int b = a > 0 ? PosEx(":", s, a + 1) : 0;
    int h = 0, m = 0, sec = 0;
    TDateTime t;
    const bool ok = a > 0 && b > 0 && TryStrToInt(Copy(s, 1, a - 1), h) && TryStrToInt(Copy(s, a + 1, b - a - 1), m) &&
                    TryStrToInt(Copy(s, b + 1), sec) && h >= 0 && h <= 23 && m >= 0 && m <= 59 && sec >= 0 &&
                    sec <= 59 && TryEncodeTime(h, m, sec, 0, t);
    return ok ? true : FailTest(Txt, nullptr);
}

bool TryEdit(TFieldDataLink *DataLink)
{
    if (!DataLink || !DataLink->DataSource() || !DataLink->DataSource()->Owner())
        return false;
    TComponent *anchor = FindEditButton(DataLink->DataSource()->Owner());
    bool ok;
    TDataSet *d = DataLink->DataSet();
    // A detail is put in edit directly, where its master's state decides; other datasets are asked
    // through the data link.
    if (dynamic_cast<TQlvDBDetailTable *>(d))
        ok = EditIt(d);
    else
        ok = DataLink->Edit();
    if (!ok)
        StopMark(anchor, DataLink->Control);
    return ok;
}

bool TryEdit(TField *DataField, TObject *Control)
{
    if (!DataField || !DataField->DataSet())
        return false;
    TDataSet *d = DataField->DataSet();
    TComponent *anchor = d->Owner() ? FindEditButton(d->Owner()) : nullptr;
    const bool ok = EditIt(d);
    if (!ok && anchor)
        StopMark(anchor, Control);
    return ok;
}

bool TryEdit(TDataSet *DataSet, TObject *Control)
{
    if (!DataSet || !DataSet->Owner())
        return false;
    TComponent *anchor = FindEditButton(DataSet->Owner());
    const bool ok = EditIt(DataSet);
    if (!ok && Control)
        StopMark(anchor, Control);
    return ok;
}

// True tells the caller it may go on: nothing was changed, or the changes were saved or dropped.
// Any other answer keeps the record in edit and returns false, and an exception from NetPost
// passes through.
bool TryNetPost(TDataSet *DataSet)
{
    auto *m = dynamic_cast<TQlvDBMasterTable *>(DataSet);
    if (!m)
        return false;
    if (!m->GlobalChanged())
        return true;
    switch (Confirm(MLCtrl32->mlObiectulAFostModificatScriemModificarileInBazaDeDate->Text(), String(), "YNC"))
    {
    case 'Y':
        m->NetPost();
        return true;
    case 'N':
        m->NetCancel();
        return true;
    default:
        return false;
    }
}

bool TryNetCancel(TDataSet *DataSet)
{
    auto *m = dynamic_cast<TQlvDBMasterTable *>(DataSet);
    if (!m)
        return false;
    if (m->GlobalChanged())
    {
        auto &h = QlvDBTablesHooks();
        // At shutdown, or when the caller asked for silence, the question is skipped.
        // SkipCancelMess serves one cancel and is lowered here.
        if ((h.ShutDownInProgress && h.ShutDownInProgress()) || m->SkipCancelMess)
            m->SkipCancelMess = false;
        else if (Confirm(MLCtrl32->mlObiectulAFostModificatRenuntiLaModificarileFacute->Text(), String(), "YN") != 'Y')
            return false;
    }
    m->NetCancel();
    return true;
}

// Returns to the same row number, not to the same record. If the list had 10 rows and now has 8,
// number 10 is out of range and the cursor stays where the open put it.
void RefreshDataset(TDataSet *Dataset)
{
    const int rec = Dataset->RecNo();
    Dataset->Close();
    Dataset->Open();
    if (rec > 0 && rec <= Dataset->RecordCount())
        Dataset->SetRecNo(rec);
}
