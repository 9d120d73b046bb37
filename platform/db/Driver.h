#pragma once
// The physical layer under TConnection: one interface, a PostgreSQL driver over libpq and a stand-in for
// drivers whose client library is not installed. Values travel as the server's text form.

#include "platform/rtl/Strings.h"

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class EDBEngineError;

namespace platform
{

// Type numbers as PostgreSQL gives them; the layer maps field types from these.
namespace pgtype
{
enum : uint32_t
{
    Bool = 16, Bytea = 17, Char = 18, Name = 19, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25, Oid = 26,
    Json = 114, Xml = 142, Float4 = 700, Float8 = 701, Unknown = 705, Money = 790, Bpchar = 1042,
    Varchar = 1043, Date = 1082, Time = 1083, Timestamp = 1114, TimestampTz = 1184, Interval = 1186,
    TimeTz = 1266, Numeric = 1700, Refcursor = 1790, Record = 2249, Void = 2278, Uuid = 2950, Jsonb = 3802
};
}

struct DbColumn
{
    String name;
    uint32_t type = 0;
    int32_t typmod = -1;
    uint32_t tableOid = 0;   // 0: computed, not a table column
    int tableColumn = 0;     // attribute number in that table
};

class DbResult
{
public:
    virtual ~DbResult() = default;
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual const DbColumn& Column(int c) const = 0;
    virtual bool IsNull(int r, int c) const = 0;
    // The text form; for bytea columns the raw bytes (already unescaped).
    virtual QByteArray Value(int r, int c) const = 0;
    virtual const char* RawValue(int r, int c) const = 0;
    virtual int64_t RowsAffected() const = 0;
};

struct DbParam
{
    bool null = true;
    QByteArray text;       // text form, or raw bytes when binary
    uint32_t type = 0;     // 0: let the server decide from the context
    bool binary = false;
};
using DbParamRow = std::vector<DbParam>;

struct DbRoutineArg
{
    String name;
    uint32_t type = 0;
    String typeName;       // as format_type prints it: "numeric", "character varying"
    char mode = 'i';       // i in, o out, b in-out, v variadic, t table column
};

struct DbRoutine
{
    String schema;
    String name;
    bool procedure = false;     // called with CALL
    uint32_t returnType = 0;
    String returnTypeName;
    bool returnsSet = false;
    std::vector<DbRoutineArg> args;
};

struct DbTableColumn
{
    String name;
    int number = 0;
    bool notNull = false;
    bool hasDefault = false;
    bool inPrimaryKey = false;
};

struct DbTableInfo
{
    uint32_t oid = 0;
    String schema;
    String name;
    std::vector<DbTableColumn> columns;
    const DbTableColumn* ColumnByNumber(int n) const;
};

class DbStatementWatcher;

enum class DbTxStatus
{
    Idle,
    Active,
    InTransaction,
    InError,
    Unknown
};

using DbConnectParams = std::vector<std::pair<String, String>>;

class DbConnection
{
public:
    virtual ~DbConnection() = default;
    // Parameters by name as TConnection keeps them (Server, Port, Database, User_Name, Password ...).
    virtual void Connect(const DbConnectParams& params) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() const = 0;

    // One statement; raises EDBEngineError (Kind ServerGone when the connection broke).
    virtual std::unique_ptr<DbResult> Exec(const QByteArray& sql, const DbParamRow& params) = 0;
    // The layer's own transaction statements (BEGIN, SAVEPOINT, RELEASE ...), several separated by "; ", in one
    // round trip; raises at the first that fails, the ones before it done.
    virtual void ExecControl(const QByteArray& sql) { Exec(sql, {}); }
    // Such transaction statements ("; " between them) and then one statement, in one round trip. The statement
    // does not run when one of them fails, which raises; controlRan tells whether they all ran.
    virtual std::unique_ptr<DbResult> ExecAfter(const QByteArray& control, const QByteArray& sql,
                                                const DbParamRow& params, bool& controlRan)
    {
        controlRan = false;
        ExecControl(control);
        controlRan = true;
        return Exec(sql, params);
    }
    virtual void Prepare(const QByteArray& name, const QByteArray& sql, const std::vector<uint32_t>& types) = 0;
    virtual std::unique_ptr<DbResult> ExecPrepared(const QByteArray& name, const DbParamRow& params) = 0;
    virtual void Deallocate(const QByteArray& name) = 0;
    // A prepared statement over rows [first, last) in one round trip. Returns the index of the first row
    // that failed (its error in `error`, the later rows not run) or -1; `affected` counts the good rows.
    virtual int ExecPreparedBatch(const QByteArray& name, const std::vector<DbParamRow>& rows, int first, int last,
                                  int64_t& affected, std::unique_ptr<EDBEngineError>& error) = 0;
    // "COPY ... FROM STDIN" with rows in the text format; raises on failure.
    virtual int64_t CopyIn(const QByteArray& copySql, const QByteArray& data) = 0;
    // The same, streamed: the server reads each part while the next one is being made.
    virtual void CopyBegin(const QByteArray& copySql) = 0;
    virtual void CopyPut(const QByteArray& data) = 0;
    virtual int64_t CopyEnd() = 0;                       // raises when the server refused the data
    // CopyEnd in two halves: the end is sent, and the answer read later (nothing else may run in between).
    virtual void CopyEndAsync() = 0;
    virtual int64_t CopyResult() = 0;
    virtual void CopyAbort(const QByteArray& reason) = 0;
    // "COPY ... TO STDOUT", streamed: CopyOutBegin, then CopyOutGet until it returns false. Each call appends
    // whole rows in the text format to `data` until about maxBytes, and adds their count to `rows`.
    virtual void CopyOutBegin(const QByteArray& copySql) = 0;
    virtual bool CopyOutGet(QByteArray& data, qsizetype maxBytes, int64_t& rows) = 0;

    virtual DbTxStatus TxStatus() const = 0;
    virtual String DateStyle() const = 0;        // "ISO, DMY", "German, DMY" ...
    virtual DbRoutine Routine(const String& schema, const String& name) = 0;
    virtual DbTableInfo TableInfo(uint32_t tableOid) = 0;
    virtual String ServerVersion() const = 0;

    // Who hears of this session's statements before the server does (none at first; the layer's connections
    // take one, a bare driver ignores it).
    virtual void SetStatementWatcher(std::shared_ptr<DbStatementWatcher>) {}
    virtual DbStatementWatcher* StatementWatcher() const { return nullptr; }

    std::function<void(const String&)> OnNotice;
};

// Sees each statement on its way to the server, on the same physical connection, before it is sent: its text and
// parameters (a prepared statement's text again at each run). A session that makes its objects on demand makes
// them here, through Server.
class DbStatementWatcher
{
public:
    virtual ~DbStatementWatcher() = default;
    virtual void Before(DbConnection& Server, const QByteArray& Sql, const DbParamRow* Params) = 0;
    // A statement was refused: true when the cause is put right (a statement sent outside a transaction then goes
    // once more).
    virtual bool Refused(DbConnection& Server, const EDBEngineError& E) = 0;
};

// "PG" (any letter case, also "PostgreSQL"), "Ora"; anything else raises EDBEngineError Kind NoDriver.
std::unique_ptr<DbConnection> CreateDbConnection(const String& driverId);

// Text format of COPY for one value.
void AppendCopyValue(QByteArray& out, const DbParam& p);
void AppendCopyText(QByteArray& out, const char* text, qsizetype length);

} // namespace platform
