#pragma once
// The suite's query and stored-procedure components: schema markers, firm-qualified routine names, SQL trace and
// timing, whole results fetched at once.

#include "framework/data/QlvDBCtrl32Global.h"
#include "platform/db/Query.h"
#include "platform/rtl/Threads.h"

#include <functional>
#include <memory>

class TTransactionGuard;

class TMemTable;
class TQlvSQLConnection;

class TQlvDBSQLTable : public TQuery
{
public:
    // Created with the application object as owner, it is created without owner: the caller frees it.
    explicit TQlvDBSQLTable(TComponent *AOwner);
    ~TQlvDBSQLTable() override;

    TQlvDBBindParams OnBindParams; // kept for the owner; the component does not raise it
    // Raised before every open and refresh, so the owner can rewrite the SQL text.
    TNotifyEvent OnCustomizeSqlText;

    // On PostgreSQL the open runs in a transaction committed after the rows are read (server functions that change
    // data, such as drawing the next number of a series).
    bool Tranzactional = false;
    bool ConectatLaOracle = false;
    bool KeepOracleSyntax = false;

    // A cursor clone of the rows, made on first use and dropped when the query closes.
    TMemTable *Clone();

    // The schema-marker replacement done before every open and ExecSQL.
    void ReplaceOwnerMarker();

protected:
    // Published besides the base's: Connection, Tranzactional, KeepOracleSyntax.
    void DefineProperties(std::vector<TPropInfo> &list) const override;
    void DoBeforeOpen() override;
    void DoAfterOpen() override;
    void DoBeforeRefresh() override;
    void DoAfterClose() override;
    void DoBeforeExecute() override;
    void InternalRefresh() override;
    // A failed open closes the cursor: a Tranzactional open's transaction is rolled back there.
    void InternalClose() override;

private:
    TMemTable *FClone = nullptr;
    // The transaction of a Tranzactional open, from before the open to after the fetch.
    std::unique_ptr<TTransactionGuard> FOpenTransaction;
};

class TQlvDBStoredProc : public TStoredProc
{
public:
    explicit TQlvDBStoredProc(TComponent *AOwner);
    ~TQlvDBStoredProc() override;

    bool RunOnThread() const { return FRunOnThread; }
    void SetRunOnThread(bool Value) { FRunOnThread = Value; }
    // The name as called: qualified with the firm schema and, on PostgreSQL, in the server's function form.
    const String &ProcName() const { return FProcName; }
    void SetProcName(const String &Value);
    TConnection *SqlConnection() const { return FSqlConnection; }
    void SetSqlConnection(TConnection *Value);

    void ExecProc();
    void ExecProcOnThread();

protected:
    // Published: SqlConnection, ProcName, RunOnThread.
    void DefineProperties(std::vector<TPropInfo> &list) const override;
    void DoBeforeOpen() override;
    void DoAfterOpen() override;
    void DoAfterClose() override;

private:
    friend class TStoreProcThread;
    String FProcName;
    TConnection *FSqlConnection = nullptr;
    bool FRunOnThread = false;
};

// Runs one stored procedure on a worker thread; only the error message comes back.
class TStoreProcThread : public TThread
{
public:
    TStoreProcThread() : TThread(true) {}

    Exception *FException = nullptr;
    String FErrorMessage;
    TQlvDBStoredProc *aStoredProc = nullptr;

protected:
    void Execute() override;
};

// The first column of the first row as a whole number (a count, a maximum, a code); 0 without a row or value.
// Bind sets the statement's parameters before it runs.
int64_t SQLNumar(TQlvSQLConnection *Conn, const String &Sql, const std::function<void(TQlvDBSQLTable &)> &Bind = {});
