#include "platform/db/Connection.h"

#include "platform/db/Driver.h"
#include "platform/db/Errors.h"
#include "platform/db/Params.h"
#include "platform/db/SqlText.h"
#include "platform/db/TypeMap.h"

#include <algorithm>
#include <map>
#include <type_traits>
#include <utility>

namespace
{

// The server connection as the watcher sees it: while transaction statements wait to go with the next statement,
// what the watcher runs itself sends them first, and the state it reads is the one they make.
class OwedFirst final : public platform::DbConnection
{
public:
    explicit OwedFirst(platform::DbConnection& in) : in_(in) {}
    QByteArray owed;

    void Connect(const platform::DbConnectParams& params) override { in_.Connect(params); }
    void Disconnect() override { in_.Disconnect(); }
    bool IsConnected() const override { return in_.IsConnected(); }
    std::unique_ptr<platform::DbResult> Exec(const QByteArray& sql, const platform::DbParamRow& params) override
    {
        Send();
        return in_.Exec(sql, params);
    }
    void ExecControl(const QByteArray& sql) override
    {
        Send();
        in_.ExecControl(sql);
    }
    void Prepare(const QByteArray& name, const QByteArray& sql, const std::vector<uint32_t>& types) override
    {
        Send();
        in_.Prepare(name, sql, types);
    }
    std::unique_ptr<platform::DbResult> ExecPrepared(const QByteArray& name, const platform::DbParamRow& params) override
    {
        Send();
        return in_.ExecPrepared(name, params);
    }
    void Deallocate(const QByteArray& name) override { in_.Deallocate(name); }
    int ExecPreparedBatch(const QByteArray& name, const std::vector<platform::DbParamRow>& rows, int first, int last,
                          int64_t& affected, std::unique_ptr<EDBEngineError>& error) override
    {
        Send();
        return in_.ExecPreparedBatch(name, rows, first, last, affected, error);
    }
    int64_t CopyIn(const QByteArray& copySql, const QByteArray& data) override
    {
        Send();
        return in_.CopyIn(copySql, data);
    }
    void CopyBegin(const QByteArray& copySql) override
    {
        Send();
        in_.CopyBegin(copySql);
    }
    void CopyPut(const QByteArray& data) override { in_.CopyPut(data); }
    int64_t CopyEnd() override { return in_.CopyEnd(); }
    void CopyEndAsync() override { in_.CopyEndAsync(); }
    int64_t CopyResult() override { return in_.CopyResult(); }
    void CopyAbort(const QByteArray& reason) override { in_.CopyAbort(reason); }
    void CopyOutBegin(const QByteArray& copySql) override
    {
        Send();
        in_.CopyOutBegin(copySql);
    }
    bool CopyOutGet(QByteArray& data, qsizetype maxBytes, int64_t& rows) override { return in_.CopyOutGet(data, maxBytes, rows); }
    platform::DbTxStatus TxStatus() const override
    {
        const platform::DbTxStatus st = in_.TxStatus();
        return st == platform::DbTxStatus::Idle && owed.startsWith("BEGIN") ? platform::DbTxStatus::InTransaction : st;
    }
    String DateStyle() const override { return in_.DateStyle(); }
    platform::DbRoutine Routine(const String& schema, const String& name) override { return in_.Routine(schema, name); }
    platform::DbTableInfo TableInfo(uint32_t tableOid) override { return in_.TableInfo(tableOid); }
    String ServerVersion() const override { return in_.ServerVersion(); }

private:
    void Send()
    {
        if (owed.isEmpty())
            return;
        const QByteArray t = owed;
        owed.clear();
        in_.ExecControl(t);
    }
    platform::DbConnection& in_;
};

// The server connection as the layer sees it: every statement shown to the connection's watcher first.
class WatchedConnection final : public platform::DbConnection
{
public:
    explicit WatchedConnection(std::unique_ptr<platform::DbConnection> inner) : in_(std::move(inner)), server_(*in_)
    {
        in_->OnNotice = [this](const String& text) {
            if (OnNotice)
                OnNotice(text);
        };
    }

    void Connect(const platform::DbConnectParams& params) override { in_->Connect(params); }
    void Disconnect() override { in_->Disconnect(); }
    bool IsConnected() const override { return in_->IsConnected(); }

    std::unique_ptr<platform::DbResult> Exec(const QByteArray& sql, const platform::DbParamRow& params) override
    {
        platform::DbStatementWatcher* w = watcher_.get();
        if (!w)
            return in_->Exec(sql, params);
        w->Before(server_, sql, &params);
        const bool idle = in_->TxStatus() == platform::DbTxStatus::Idle;
        try
        {
            return in_->Exec(sql, params);
        }
        catch (EDBEngineError& e)
        {
            // outside a transaction a refused statement changed nothing: it may go once more
            const bool putRight = in_->IsConnected() && w->Refused(server_, e);
            if (!putRight || !idle || in_->TxStatus() != platform::DbTxStatus::Idle)
                throw;
        }
        return in_->Exec(sql, params);
    }
    std::unique_ptr<platform::DbResult> ExecAfter(const QByteArray& control, const QByteArray& sql,
                                                  const platform::DbParamRow& params, bool& controlRan) override
    {
        controlRan = false;
        platform::DbStatementWatcher* w = watcher_.get();
        if (!w)
            return in_->ExecAfter(control, sql, params, controlRan);
        // the watcher hears of a transaction's start on its own, as when it went alone
        if (control.startsWith("BEGIN; "))
        {
            Show("BEGIN");
            Show(control.mid(7));
        }
        else
            Show(control);
        // what it makes for the statement it makes inside the levels, as when they went alone
        server_.owed = control;
        try
        {
            w->Before(server_, sql, &params);
        }
        catch (...)
        {
            server_.owed.clear();
            throw;
        }
        const QByteArray left = std::exchange(server_.owed, QByteArray());
        try
        {
            if (left.isEmpty())
            {
                controlRan = true;
                return in_->Exec(sql, params);
            }
            return in_->ExecAfter(left, sql, params, controlRan);
        }
        catch (EDBEngineError& e)
        {
            // inside the transaction nothing goes once more; the watcher still learns what it missed
            if (in_->IsConnected())
                w->Refused(server_, e);
            throw;
        }
    }
    void Prepare(const QByteArray& name, const QByteArray& sql, const std::vector<uint32_t>& types) override
    {
        if (platform::DbStatementWatcher* w = watcher_.get())
            w->Before(server_, sql, nullptr);
        in_->Prepare(name, sql, types);
        prepared_[name] = sql;
    }
    std::unique_ptr<platform::DbResult> ExecPrepared(const QByteArray& name, const platform::DbParamRow& params) override
    {
        // a working table made inside a transaction that was undone since is made again
        if (platform::DbStatementWatcher* w = watcher_.get())
            w->Before(server_, PreparedText(name), &params);
        return in_->ExecPrepared(name, params);
    }
    void Deallocate(const QByteArray& name) override
    {
        in_->Deallocate(name);
        prepared_.erase(name);
    }
    int ExecPreparedBatch(const QByteArray& name, const std::vector<platform::DbParamRow>& rows, int first, int last,
                          int64_t& affected, std::unique_ptr<EDBEngineError>& error) override
    {
        if (platform::DbStatementWatcher* w = watcher_.get())
            w->Before(server_, PreparedText(name), nullptr);
        return in_->ExecPreparedBatch(name, rows, first, last, affected, error);
    }
    int64_t CopyIn(const QByteArray& copySql, const QByteArray& data) override
    {
        Show(copySql);
        return in_->CopyIn(copySql, data);
    }
    void ExecControl(const QByteArray& sql) override
    {
        Show(sql);
        in_->ExecControl(sql);
    }
    void CopyBegin(const QByteArray& copySql) override
    {
        Show(copySql);
        in_->CopyBegin(copySql);
    }
    void CopyPut(const QByteArray& data) override { in_->CopyPut(data); }
    int64_t CopyEnd() override { return in_->CopyEnd(); }
    void CopyEndAsync() override { in_->CopyEndAsync(); }
    int64_t CopyResult() override { return in_->CopyResult(); }
    void CopyAbort(const QByteArray& reason) override { in_->CopyAbort(reason); }
    void CopyOutBegin(const QByteArray& copySql) override
    {
        Show(copySql);
        in_->CopyOutBegin(copySql);
    }
    bool CopyOutGet(QByteArray& data, qsizetype maxBytes, int64_t& rows) override { return in_->CopyOutGet(data, maxBytes, rows); }

    platform::DbTxStatus TxStatus() const override { return in_->TxStatus(); }
    String DateStyle() const override { return in_->DateStyle(); }
    platform::DbRoutine Routine(const String& schema, const String& name) override { return in_->Routine(schema, name); }
    platform::DbTableInfo TableInfo(uint32_t tableOid) override { return in_->TableInfo(tableOid); }
    String ServerVersion() const override { return in_->ServerVersion(); }
    void SetStatementWatcher(std::shared_ptr<platform::DbStatementWatcher> w) override { watcher_ = std::move(w); }
    platform::DbStatementWatcher* StatementWatcher() const override { return watcher_.get(); }

private:
    void Show(const QByteArray& sql)
    {
        if (platform::DbStatementWatcher* w = watcher_.get())
            w->Before(server_, sql, nullptr);
    }
    QByteArray PreparedText(const QByteArray& name) const
    {
        const auto it = prepared_.find(name);
        return it == prepared_.end() ? QByteArray() : it->second;
    }

    std::unique_ptr<platform::DbConnection> in_;
    // what the watcher is given: the same object for the whole session
    OwedFirst server_;
    std::shared_ptr<platform::DbStatementWatcher> watcher_;
    std::map<QByteArray, QByteArray> prepared_;
};

} // namespace

TConnection::TConnection(TComponent* AOwner) : TComponent(AOwner) {}

TConnection::~TConnection()
{
    if (conn_)
        conn_->Disconnect();
}

String TConnection::DriverName() const
{
    if (!driverName_.isEmpty())
        return driverName_;
    return params_.Values(QStringLiteral("DriverID"));
}

bool TConnection::Connected() const { return conn_ && conn_->IsConnected(); }

void TConnection::SetConnected(bool value)
{
    if (value)
    {
        if (!Connected())
            DoConnect();
    }
    else if (conn_)
        DoDisconnect();
}

void TConnection::DoConnect()
{
    if (BeforeConnect)
        BeforeConnect(this);
    String driver = DriverName();
    if (driver.isEmpty())
        driver = QStringLiteral("PG");
    std::unique_ptr<platform::DbConnection> c = platform::CreateDbConnection(driver);
    platform::DbConnectParams ps;
    for (int i = 0; i < params_.Count(); ++i)
        if (!params_.Names(i).isEmpty())
            ps.emplace_back(params_.Names(i), params_.ValueFromIndex(i));
    c->Connect(ps);
    c = std::make_unique<WatchedConnection>(std::move(c));
    c->OnNotice = [this](const String& text) {
        if (OnNotice)
            OnNotice(this, text);
    };
    conn_ = std::move(c);
    txDepth_ = 0;
    implicitTx_ = false;
    pending_ = false;
    ResetLevels();
    pendingDone_.clear();
    ++sessionId_;
    tables_.clear();
    if (AfterConnect)
        AfterConnect(this);
}

void TConnection::DoDisconnect()
{
    if (BeforeDisconnect)
        BeforeDisconnect(this);
    pending_ = false;   // the rows go with the session's transaction
    ResetLevels();
    pendingDone_.clear();
    if (conn_)
        conn_->Disconnect();
    conn_.reset();
    txDepth_ = 0;
    implicitTx_ = false;
    tables_.clear();
    if (AfterDisconnect)
        AfterDisconnect(this);
}

void TConnection::CheckConnected()
{
    if (Connected())
        return;
    if (conn_)
    {
        // the server went away; start over
        const bool unconfirmed = pending_;
        conn_.reset();
        txDepth_ = 0;
        pending_ = false;
        ResetLevels();
        pendingDone_.clear();
        if (unconfirmed)
        {
            EDBEngineError e(QStringLiteral("The connection to the server was lost before the last rows sent were confirmed"));
            e.Kind = TDBErrorKind::ServerGone;
            throw e;
        }
    }
    if (!autoConnect_)
        throw EDatabaseError(QStringLiteral("%1: Connection is not active").arg(Name()));
    SetConnected(true);
    if (!Connected())
        throw EDatabaseError(QStringLiteral("%1: Connection could not be opened").arg(Name()));
}

platform::DbConnection* TConnection::Driver()
{
    CheckConnected();
    FinishPendingCopy();
    return conn_.get();
}

void TConnection::LostConnection()
{
    if (conn_ && !conn_->IsConnected())
    {
        conn_->Disconnect();
        conn_.reset();
        txDepth_ = 0;
        implicitTx_ = false;
        pending_ = false;   // the call that noticed raises the loss
        ResetLevels();
        pendingDone_.clear();
        tables_.clear();
        if (AfterDisconnect)
            AfterDisconnect(this);
    }
}

void TConnection::SyncTransaction()
{
    if (!conn_)
        return;
    // statements such as COMMIT sent as text end the transaction behind the counter's back
    const platform::DbTxStatus st = conn_->TxStatus();
    // (a transaction whose BEGIN is still owed is idle on the server)
    if (st == platform::DbTxStatus::Idle && (madeDepth_ > 0 || srvDepth_ > 0))
    {
        txDepth_ = 0;
        implicitTx_ = false;
        ResetLevels();
    }
    else if ((st == platform::DbTxStatus::InTransaction || st == platform::DbTxStatus::InError) && txDepth_ == 0)
        txDepth_ = madeDepth_ = srvDepth_ = 1;
}

void TConnection::BeginImplicit()
{
    if (!txOptions_.AutoCommit && txDepth_ == 0)
    {
        // its BEGIN goes with the first statement
        txDepth_ = 1;
        implicitTx_ = true;
    }
}

// Every call into the server connection: a failure may mean the connection is gone; the handler hears of it
// before the caller does. Sync: the transaction state is read back afterwards.
template <class F>
decltype(auto) TConnection::Guarded(bool sync, F&& f)
{
    try
    {
        if constexpr (std::is_void_v<decltype(f())>)
        {
            f();
            if (sync)
                SyncTransaction();
        }
        else
        {
            auto r = f();
            if (sync)
                SyncTransaction();
            return r;
        }
    }
    catch (EDBEngineError& e)
    {
        LostConnection();
        if (sync)
            SyncTransaction();
        if (OnError)
            OnError(this, e);
        throw;
    }
}

void TConnection::CopyEndDeferred(int Rows, std::function<void(const EDBEngineError&)> Done)
{
    if (!pending_)
    {
        pending_ = true;
        pendingDepth_ = txDepth_;
        streamSql_ = copyText_;
    }
    pendingDone_.emplace_back(Rows, std::move(Done));
}

void TConnection::ReadPendingCopy(bool report)
{
    pending_ = false;
    streamSql_.clear();
    auto done = std::move(pendingDone_);
    pendingDone_.clear();
    std::unique_ptr<EDBEngineError> refused;
    try
    {
        Guarded(true, [&] {
            conn_->CopyEndAsync();
            conn_->CopyResult();
        });
    }
    catch (EDBEngineError& e)
    {
        if (!Connected())
            throw;
        refused = std::make_unique<EDBEngineError>(e);
    }
    if (txDepth_ == pendingDepth_)
    {
        if (refused)
            Rollback();
        else
        {
            // the stream's level ends; its RELEASE goes with the next statement
            --txDepth_;
            madeDepth_ = std::min(madeDepth_, txDepth_);
        }
    }
    if (!refused || !report)
        return;
    // every batch of the stream again, each on its own; the rows refused counted over all of them
    std::vector<EDBArrayError::RowError> rows;
    std::unique_ptr<EDBArrayError> first;
    int64_t written = 0;
    int base = 0;
    for (auto& [count, fn] : done)
    {
        try
        {
            if (fn)
                fn(*refused);
            written += count;
        }
        catch (EDBArrayError& e)
        {
            if (!first)
                first = std::make_unique<EDBArrayError>(e);
            for (const EDBArrayError::RowError& r : e.Errors)
                rows.push_back({base + r.Row, r.Error});
            written += e.RowsWritten;
        }
        base += count;
    }
    if (!first)
        return;
    if (done.size() == 1)
        throw EDBArrayError(*first);
    EDBArrayError e(*first);
    e.Errors = rows;
    e.RowsWritten = written;
    e.SetMessage(QStringLiteral("%1 (%2 of %3 rows refused; first refused row %4)")
                     .arg(rows.front().Error->Message())
                     .arg(rows.size())
                     .arg(base)
                     .arg(rows.front().Row));
    throw e;
}

void TConnection::FinishPendingCopy()
{
    if (pending_)
        ReadPendingCopy(true);
    MakeLevels();
}

QByteArray TConnection::OwedLevels() const
{
    QByteArray t;
    if (srvDepth_ > madeDepth_)
        t += "RELEASE SAVEPOINT tv_sp_" + QByteArray::number(madeDepth_) + "; ";
    for (int k = madeDepth_; k < txDepth_; ++k)
        t += k == 0 ? QByteArray("BEGIN; ") : "SAVEPOINT tv_sp_" + QByteArray::number(k) + "; ";
    return t;
}

void TConnection::MakeLevels()
{
    if (!conn_ || (srvDepth_ == madeDepth_ && madeDepth_ == txDepth_))
        return;
    // a failed level runs nothing until it is rolled back: the statement that follows says so itself
    if (conn_->TxStatus() == platform::DbTxStatus::InError)
        return;
    QByteArray t = OwedLevels();
    t.chop(2);
    Statement(t.constData());
    madeDepth_ = srvDepth_ = txDepth_;
}

void TConnection::CopyBeginInSavepoint(const String& copySql)
{
    CheckConnected();
    if (pending_)
        ReadPendingCopy(true);
    if (BeforeStartTransaction)
        BeforeStartTransaction(this);
    const bool failed = conn_->TxStatus() == platform::DbTxStatus::InError;
    // the levels owed go in the same round trip
    QByteArray text = failed ? QByteArray() : OwedLevels();
    text += txDepth_ == 0 ? QByteArray("BEGIN; ") : "SAVEPOINT tv_sp_" + QByteArray::number(txDepth_) + "; ";
    text += copySql.toUtf8();
    copyText_ = copySql;
    ++txDepth_;
    if (!failed)
        madeDepth_ = srvDepth_ = txDepth_;
    try
    {
        Guarded(false, [&] { conn_->CopyBegin(text); });
    }
    catch (EDBEngineError&)
    {
        // the savepoint is the COPY's own: it goes with the refusal
        if (Connected())
        {
            TTransactionGuard own(*this, txDepth_);
        }
        else
            txDepth_ = 0;
        throw;
    }
    if (AfterStartTransaction)
        AfterStartTransaction(this);
}

void TConnection::Isolate(int a, int b, const TRunRange& run, const TOnRefused& onRefused, int64_t& written)
{
    while (a < b)
    {
        int64_t affected = 0;
        std::unique_ptr<EDBEngineError> err;
        int failed = -1;
        {
            TTransactionGuard tx(*this);
            // run writes on the driver itself: the range's savepoint goes first
            MakeLevels();
            failed = run(a, b, affected, err);
            if (failed == -1)
            {
                tx.Commit();
                written += affected;
                return;
            }
        }
        if (err && err->Kind == TDBErrorKind::ServerGone)
            throw EDBEngineError(*err);
        if (failed == kRowUnknown || failed < a || failed >= b)
        {
            // the server refused the range without naming a row: halve it until one row is left
            if (b - a == 1)
            {
                onRefused(a, std::shared_ptr<EDBEngineError>(std::move(err)));
                return;
            }
            const int mid = a + (b - a) / 2;
            Isolate(a, mid, run, onRefused, written);
            Isolate(mid, b, run, onRefused, written);
            return;
        }
        onRefused(failed, std::shared_ptr<EDBEngineError>(std::move(err)));
        Isolate(a, failed, run, onRefused, written);
        a = failed + 1;
    }
}

int64_t TConnection::WriteIsolatingRefused(int First, int Last, const TRunRange& RunRange, const TOnRefused& OnRefused)
{
    int64_t written = 0;
    Isolate(First, Last, RunRange, OnRefused, written);
    return written;
}

std::unique_ptr<platform::DbResult> TConnection::Execute(const QByteArray& sql, const std::vector<platform::DbParam>& params)
{
    CheckConnected();
    if (pending_)
        ReadPendingCopy(true);
    BeginImplicit();
    // the levels owed (the transaction's BEGIN, savepoints, a release) go in the statement's round trip; a failed
    // level runs nothing until it is rolled back: the statement says so itself
    if ((srvDepth_ == madeDepth_ && madeDepth_ == txDepth_) || conn_->TxStatus() == platform::DbTxStatus::InError)
        return Guarded(true, [&] { return conn_->Exec(sql, params); });
    QByteArray owed = OwedLevels();
    owed.chop(2);
    return Guarded(true, [&] {
        bool made = false;
        try
        {
            auto r = conn_->ExecAfter(owed, sql, params, made);
            madeDepth_ = srvDepth_ = txDepth_;
            return r;
        }
        catch (EDBEngineError&)
        {
            // the levels are the server's before whoever hears of the failure rolls back
            if (made)
                madeDepth_ = srvDepth_ = txDepth_;
            else if (madeDepth_ == 0 && conn_->IsConnected() && conn_->TxStatus() != platform::DbTxStatus::Idle)
                madeDepth_ = srvDepth_ = 1;
            throw;
        }
    });
}

void TConnection::Statement(const char* sql)
{
    Guarded(false, [&] { conn_->ExecControl(QByteArray(sql)); });
}

QByteArray TConnection::WithOwedLevels(const String& copySql)
{
    CheckConnected();
    BeginImplicit();
    if (pending_)
        ReadPendingCopy(true);
    // the levels owed go in the same text, before the COPY
    QByteArray text;
    if (!(srvDepth_ == madeDepth_ && madeDepth_ == txDepth_) && conn_->TxStatus() != platform::DbTxStatus::InError)
    {
        text = OwedLevels();
        madeDepth_ = srvDepth_ = txDepth_;
    }
    return text + copySql.toUtf8();
}

int64_t TConnection::CopyIn(const String& copySql, const QByteArray& data)
{
    const QByteArray text = WithOwedLevels(copySql);
    return Guarded(true, [&] { return conn_->CopyIn(text, data); });
}

void TConnection::CopyBegin(const String& copySql)
{
    const QByteArray text = WithOwedLevels(copySql);
    // While the copy runs the state reads "active", which changes nothing.
    Guarded(true, [&] { conn_->CopyBegin(text); });
}

void TConnection::CopyPut(const QByteArray& data)
{
    Guarded(false, [&] { conn_->CopyPut(data); });
}

int64_t TConnection::CopyEnd()
{
    return Guarded(true, [&] { return conn_->CopyEnd(); });
}

void TConnection::CopyOutBegin(const String& copySql)
{
    CheckConnected();
    BeginImplicit();
    FinishPendingCopy();
    Guarded(true, [&] { conn_->CopyOutBegin(copySql.toUtf8()); });
}

bool TConnection::CopyOutGet(QByteArray& data, qsizetype maxBytes, int64_t& rows)
{
    return Guarded(true, [&] { return conn_->CopyOutGet(data, maxBytes, rows); });
}

void TConnection::CopyAbort()
{
    if (conn_)
        conn_->CopyAbort("cancelled by the client");
    SyncTransaction();
}

int64_t TConnection::ExecSQL(const String& sql)
{
    return Execute(sql.toUtf8(), {})->RowsAffected();
}

int64_t TConnection::ExecSQL(const String& sql, const TParams& params)
{
    const platform::PreparedText t = platform::PrepareSqlText(sql);
    std::vector<platform::DbParam> ps;
    for (const String& name : t.names)
    {
        const TParam& p = params.ParamByName(name);
        ps.push_back(platform::ToDbParam(p.Value(), p.DataType(), p.ExplicitType()));
    }
    return Execute(t.sql, ps)->RowsAffected();
}

Variant TConnection::ExecSQLScalar(const String& sql)
{
    std::unique_ptr<platform::DbResult> r = Execute(sql.toUtf8(), {});
    if (r->RowCount() == 0 || r->ColumnCount() == 0)
        return Variant::Null();
    TFieldDef def;
    platform::MapColumn(r->Column(0), def);
    return platform::ConvertValue(*r, 0, 0, def.DataType, DateStyle());
}

void TConnection::StartTransaction()
{
    CheckConnected();
    if (pending_)
        ReadPendingCopy(true);
    if (BeforeStartTransaction)
        BeforeStartTransaction(this);
    if (implicitTx_)
        implicitTx_ = false;   // the open implicit transaction becomes this one
    else
        ++txDepth_;   // its BEGIN or savepoint goes with its first statement
    if (AfterStartTransaction)
        AfterStartTransaction(this);
}

void TConnection::Commit()
{
    if (pending_)
        ReadPendingCopy(true);
    if (txDepth_ == 0 || !conn_)
        return;
    if (BeforeCommit)
        BeforeCommit(this);
    if (txDepth_ == 1)
    {
        const bool failed = conn_->TxStatus() == platform::DbTxStatus::InError;
        if (failed)
        {
            // the server ends a failed transaction with a rollback: say so instead of reporting success
            txDepth_ = 0;
            implicitTx_ = false;
            ResetLevels();
            Statement("ROLLBACK");
            EDBEngineError e(QStringLiteral("The transaction was rolled back: a statement in it had failed"));
            e.Kind = TDBErrorKind::CommandAborted;
            e.SqlState = QStringLiteral("25P02");
            throw e;
        }
        txDepth_ = 0;
        implicitTx_ = false;
        // a transaction in which nothing ran never began on the server
        const bool begun = madeDepth_ > 0 || srvDepth_ > 0;
        ResetLevels();
        if (begun)
            Statement("COMMIT");
    }
    else
    {
        --txDepth_;
        madeDepth_ = std::min(madeDepth_, txDepth_);
        // a level that failed and was not rolled back is told now, as its release refused; otherwise the
        // release goes with the next statement, or with the end of the level around it
        if (conn_->TxStatus() == platform::DbTxStatus::InError)
            Statement(QByteArray("RELEASE SAVEPOINT tv_sp_" + QByteArray::number(txDepth_)).constData());
    }
    if (AfterCommit)
        AfterCommit(this);
}

void TConnection::Rollback()
{
    // the rows of a pending COPY go with what is rolled back: no need to hear of their refusal
    if (pending_)
        ReadPendingCopy(false);
    if (txDepth_ == 0 || !conn_)
        return;
    if (BeforeRollback)
        BeforeRollback(this);
    if (txDepth_ == 1)
    {
        txDepth_ = 0;
        implicitTx_ = false;
        const bool begun = madeDepth_ > 0 || srvDepth_ > 0;
        ResetLevels();
        if (begun && conn_->IsConnected())
            Statement("ROLLBACK");
    }
    else
    {
        --txDepth_;
        // a level the server never had ran nothing: nothing to undo
        if (madeDepth_ > txDepth_)
        {
            madeDepth_ = txDepth_;
            srvDepth_ = txDepth_ + 1;   // the savepoint stays, empty, until its release goes
            Statement(QByteArray("ROLLBACK TO SAVEPOINT tv_sp_" + QByteArray::number(txDepth_)).constData());
        }
    }
    if (AfterRollback)
        AfterRollback(this);
}

const platform::DbTableInfo& TConnection::TableInfo(uint32_t tableOid)
{
    for (const auto& t : tables_)
        if (t->oid == tableOid)
            return *t;
    CheckConnected();
    FinishPendingCopy();
    auto info = std::make_unique<platform::DbTableInfo>(conn_->TableInfo(tableOid));
    tables_.push_back(std::move(info));
    return *tables_.back();
}

String TConnection::DateStyle() const { return conn_ ? conn_->DateStyle() : String(); }
