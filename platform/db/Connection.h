#pragma once
// A database connection: parameters by name, connect/disconnect through one virtual, automatic connect
// on the first statement, transactions where a nested start is a savepoint.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Variant.h"

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TParams;
class EDBEngineError;

namespace platform
{
class DbConnection;
class DbResult;
struct DbParam;
struct DbTableInfo;
}

struct TTxOptions
{
    // Off: a statement outside a transaction first opens one, which stays open until Commit or Rollback.
    bool AutoCommit = true;
    void SetAutoCommit(bool v) { AutoCommit = v; }
};

enum TCmdExecMode { amBlocking, amNonBlocking, amCancelDialog, amAsync };

class TConnection : public TComponent
{
public:
    explicit TConnection(TComponent* AOwner = nullptr);
    ~TConnection() override;

    // "DriverID", "Server" (host, socket folder, or host:port), "Port", "Database", "User_Name", "Password",
    // "LoginTimeout", "ApplicationName".
    TStringList& Params() { return params_; }
    const TStringList& Params() const { return params_; }
    void SetParams(const TStrings& p) { params_.Assign(p); }
    // The driver: DriverName, else the "DriverID" parameter ("PG", "Ora").
    String DriverName() const;
    void SetDriverName(const String& v) { driverName_ = v; }
    const String& ConnectionDefName() const { return connectionDefName_; }
    void SetConnectionDefName(const String& v) { connectionDefName_ = v; }
    bool LoginPrompt() const { return loginPrompt_; }
    void SetLoginPrompt(bool v) { loginPrompt_ = v; }
    TTxOptions& TxOptions() { return txOptions_; }
    const TTxOptions& TxOptions() const { return txOptions_; }
    TCmdExecMode CmdExecMode() const { return amBlocking; }
    void SetCmdExecMode(TCmdExecMode) {}   // statements always wait for the server here
    bool AutoConnect() const { return autoConnect_; }
    void SetAutoConnect(bool v) { autoConnect_ = v; }

    bool Connected() const;
    // Every connect and disconnect goes through here: the property, Open/Close and the automatic connect
    // before the first statement. Setting true on an open connection calls it again.
    virtual void SetConnected(bool value);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }
    // Opens a closed connection through SetConnected(true); EDatabaseError when AutoConnect is off.
    void CheckConnected();

    // One statement without rows; the number of rows it touched.
    int64_t ExecSQL(const String& sql);
    int64_t ExecSQL(const String& sql, const TParams& params);
    int ExecuteDirect(const String& sql) { ExecSQL(sql); return 0; }
    // A single value of a one-row query (Null when no row).
    Variant ExecSQLScalar(const String& sql);

    void StartTransaction();
    void Commit();      // EDBEngineError when the server had already failed the transaction
    void Rollback();
    // The caller's levels: the savepoint of a pending COPY (below) is not one of them.
    bool InTransaction() const { return TransactionDepth() > 0; }
    int TransactionDepth() const { return txDepth_ - (pending_ ? 1 : 0); }
    // The transaction that AutoCommit off opened for statements sent outside any (no caller started it).
    bool InImplicitTransaction() const { return implicitTx_ && txDepth_ == 1; }

    // The physical connection (opens it first). For bulk work: CopyIn, ExecPreparedBatch, raw results.
    platform::DbConnection* Driver();
    // Statements of the layer's components; raise EDBEngineError and keep the transaction state right.
    std::unique_ptr<platform::DbResult> Execute(const QByteArray& sql, const std::vector<platform::DbParam>& params);
    int64_t CopyIn(const String& copySql, const QByteArray& data);
    // Streamed COPY: CopyBegin, CopyPut for each part, CopyEnd (the rows written) or CopyAbort.
    void CopyBegin(const String& copySql);
    void CopyPut(const QByteArray& data);
    int64_t CopyEnd();
    void CopyAbort();
    // Streamed "COPY ... TO STDOUT": CopyOutBegin, then CopyOutGet (whole rows, about maxBytes a call) until false.
    void CopyOutBegin(const String& copySql);
    bool CopyOutGet(QByteArray& data, qsizetype maxBytes, int64_t& rows);
    // Rows sent by COPY inside the caller's transaction whose answer is read by the next call on this
    // connection, so the caller prepares its next work while the server writes them. The stream stays open:
    // the next batch of the same COPY joins it (CopyJoin) instead of starting a statement of its own. It runs
    // in a savepoint opened with it (CopyBeginInSavepoint, in the same round trip as the release of the last
    // stream's savepoint); at the answer the savepoint is released, or rolled back and each batch's Done called
    // with the refusal, from inside that next call (Rollback never reports). A Done that raises EDBArrayError
    // names rows of its own batch; the error raised counts them over every batch of the stream, in order sent.
    void CopyBeginInSavepoint(const String& copySql);
    void CopyEndDeferred(int Rows, std::function<void(const EDBEngineError& Refused)> Done);
    // True when an open stream of this COPY takes more rows (CopyPut them, then CopyEndDeferred).
    bool CopyJoin(const String& copySql) const { return pending_ && streamSql_ == copySql; }
    bool CopyPending() const { return pending_; }
    void FinishPendingCopy();
    // The levels the server has (for a test: what was sent; the caller's own are TransactionDepth()).
    int ServerTransactionDepth() const { return srvDepth_; }

    // Finding the rows the server refuses: rows [First, Last) go through RunRange in ranges, each inside a
    // savepoint. RunRange writes [a, b) and answers -1, or the row that failed (its error in Error; the range
    // is undone), or kRowUnknown when the server did not say which. A refused row goes to OnRefused, the rows
    // before it run again (the failure undid them) and the work goes on after it. The rows written.
    static constexpr int kRowUnknown = -2;
    using TRunRange = std::function<int(int a, int b, int64_t& Affected, std::unique_ptr<EDBEngineError>& Error)>;
    using TOnRefused = std::function<void(int Row, const std::shared_ptr<EDBEngineError>& Error)>;
    int64_t WriteIsolatingRefused(int First, int Last, const TRunRange& RunRange, const TOnRefused& OnRefused);

    const platform::DbTableInfo& TableInfo(uint32_t tableOid);
    String DateStyle() const;
    // Changes every time the physical connection is made again (prepared statements are gone then).
    uint64_t SessionId() const { return sessionId_; }

    TNotifyEvent BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;
    TNotifyEvent BeforeStartTransaction, AfterStartTransaction, BeforeCommit, AfterCommit, BeforeRollback,
        AfterRollback;
    std::function<void(TConnection* Sender, const String& Text)> OnNotice;
    // Every failed statement, before it is raised.
    std::function<void(TConnection* Sender, EDBEngineError& E)> OnError;

protected:
    virtual void DoConnect();
    virtual void DoDisconnect();

private:
    void Statement(const char* sql);
    void LostConnection();
    void SyncTransaction();
    void BeginImplicit();
    void ReadPendingCopy(bool report);
    // The savepoints owed to the server (a released level's RELEASE, the SAVEPOINT of each level opened since),
    // as statements to go before the next one; MakeLevels sends them.
    QByteArray OwedLevels() const;
    void MakeLevels();
    // A COPY's text with the levels owed before it (and the pending stream's answer read first).
    QByteArray WithOwedLevels(const String& copySql);
    void ResetLevels() { srvDepth_ = madeDepth_ = 0; }
    void Isolate(int a, int b, const TRunRange& run, const TOnRefused& onRefused, int64_t& written);
    template <class F>
    decltype(auto) Guarded(bool sync, F&& f);

    TStringList params_;
    String driverName_, connectionDefName_;
    bool loginPrompt_ = false, autoConnect_ = true;
    TTxOptions txOptions_;
    std::unique_ptr<platform::DbConnection> conn_;
    int txDepth_ = 0;
    bool implicitTx_ = false;
    bool pending_ = false;
    // A savepoint goes to the server with the first statement of its level (in the same round trip where that is
    // a text), and its RELEASE with the next statement after it, or not at all when the level around it ends
    // first: a level in which nothing ran costs nothing. madeDepth_: the caller's levels the server has (the
    // first ones); srvDepth_: the levels the server has, those above madeDepth_ ended by the caller already.
    int madeDepth_ = 0, srvDepth_ = 0;
    int pendingDepth_ = 0;
    String streamSql_, copyText_;
    std::vector<std::pair<int, std::function<void(const EDBEngineError&)>>> pendingDone_;
    uint64_t sessionId_ = 0;
    std::vector<std::unique_ptr<platform::DbTableInfo>> tables_;
};

// One transaction (a savepoint when one is already open) that is rolled back on every exit that did not
// commit: an exception, an early return. Rolls back only its own level, so the caller's work survives.
class TTransactionGuard final
{
public:
    explicit TTransactionGuard(TConnection& c) : c_(c)
    {
        c_.StartTransaction();
        depth_ = c_.TransactionDepth();
    }
    // Takes over a level the connection opened already (at the given depth).
    TTransactionGuard(TConnection& c, int openDepth) : c_(c), depth_(openDepth) {}
    TTransactionGuard(const TTransactionGuard&) = delete;
    TTransactionGuard& operator=(const TTransactionGuard&) = delete;
    ~TTransactionGuard() { Rollback(); }

    // A commit that raises leaves the level to the destructor's rollback.
    void Commit()
    {
        if (!Active())
            return;
        c_.Commit();
        done_ = true;
    }
    // The level outlives the guard: another owner ends it.
    void Dismiss() { done_ = true; }
    // Never raises: it runs while another error is on its way out.
    void Rollback() noexcept
    {
        if (!Active())
            return;
        done_ = true;
        try
        {
            c_.Rollback();
        }
        catch (...)
        {
            // a lost connection has no transaction left to undo
        }
    }
    bool Active() const { return !done_ && c_.TransactionDepth() >= depth_ && depth_ > 0; }

private:
    TConnection& c_;
    int depth_ = 0;
    bool done_ = false;
};
