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
    bool InTransaction() const { return txDepth_ > 0; }
    int TransactionDepth() const { return txDepth_; }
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
    template <class F>
    decltype(auto) Guarded(bool sync, F&& f);

    TStringList params_;
    String driverName_, connectionDefName_;
    bool loginPrompt_ = false, autoConnect_ = true;
    TTxOptions txOptions_;
    std::unique_ptr<platform::DbConnection> conn_;
    int txDepth_ = 0;
    bool implicitTx_ = false;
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
    TTransactionGuard(const TTransactionGuard&) = delete;
    TTransactionGuard& operator=(const TTransactionGuard&) = delete;
    ~TTransactionGuard() { Rollback(); }

    void Commit()
    {
        if (!Active())
            return;
        done_ = true;
        c_.Commit();
    }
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
