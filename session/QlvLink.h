#pragma once
// The suite's connection (TQlvSQLConnection: parameters, firm schema, the open sequence of a firm session, direct
// execution with the dialect translation, transactions) with what the unattended code (the tray agent and the
// shared tools it calls) needs on top: row reads in the server's text form, bound parameters, routine calls and
// bulk copies.

#include "platform/rtl/Strings.h"

#include "framework/data/QlvSQLBulk.h"

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TStringList;
class EDBEngineError;
class TQlvSQLConnection;

using TLinkParam = TQlvSQLValue;
using TLinkParams = TQlvSQLValues;
using TLinkRows = TQlvSQLRows;

class TQlvLinkConnection
{
public:
    // Owns a connection of its own.
    TQlvLinkConnection();
    // Works on a connection owned elsewhere (a form's component).
    explicit TQlvLinkConnection(TQlvSQLConnection *Attached);
    ~TQlvLinkConnection();
    TQlvSQLConnection *Sql() const { return sql_; }
    TQlvLinkConnection(const TQlvLinkConnection &) = delete;
    TQlvLinkConnection &operator=(const TQlvLinkConnection &) = delete;

    // "DriverID", "Server", "Port", "DataBase", "User_Name", "Password".
    TStringList *Params() const;
    String Param(const String &name) const;
    void SetParam(const String &name, const String &value);

    // The session identity kept with the connection.
    int64_t UserID() const;
    String UserName() const;

    const String &Admin() const;
    // EDatabaseError for a name that is not an identifier.
    void SetAdmin(const String &v);
    bool SkipCreateTemps() const;
    void SetSkipCreateTemps(bool v);
    bool Postgres() const;

    // Copies driver, parameters and schema of another connection (not its open session).
    void CloneProperties(const TQlvLinkConnection *source);

    // Opens and runs the firm session's open sequence; raises the server's error.
    void Open();
    void Close();
    bool Connected() const;
    // Opens on first use.
    void EnsureOpen();

    // The suite's direct execution: "<OWNER>", "<PERFORM>", "<NULL>" markers and, on PostgreSQL, blocks become
    // DO statements; autonomous blocks run in a transaction of their own.
    void ExecuteDirect(const String &sql, bool SkipTranslation = false);
    // A statement with bound parameters ($1, $2 ...); "<OWNER>." becomes the schema.
    TLinkRows Query(const String &sql, const TLinkParams &params = {});
    int64_t Exec(const String &sql, const TLinkParams &params = {});
    // A read straight on the driver, calling none of the framework's hooks (trace, timing, error dialogs):
    // safe on a worker thread while no other thread uses this connection. The connection must be open.
    TLinkRows QueryRaw(const String &sql);
    // "PKG_X.NAME" (or "NAME") of this connection's schema, all parameters in-out: the out values in order.
    std::vector<std::optional<String>> CallProc(const String &name, const TLinkParams &params);

    void StartTransaction();
    void Commit();
    void Rollback(); // never raises
    bool InTransaction() const;

    // "COPY <table> FROM STDIN" with rows in COPY's text format.
    int64_t CopyIn(const String &table, const QByteArray &data);
    // One statement over rows [first, last) in one round trip, all or nothing: false with the error of the first
    // row the server refused.
    bool ExecArray(const String &sql, const std::vector<TLinkParams> &rows, int first, int last,
                   std::unique_ptr<EDBEngineError> &error, int &failedRow);
    // Writes the rows the server accepts, each part on a savepoint; every refused row is reported.
    void FindRefusedRows(const String &sql, const std::vector<TLinkParams> &rows,
                         const std::function<void(int row, const EDBEngineError &e)> &OnRefused);

    String SchemaSql() const; // the schema as it goes into SQL text

private:
    TQlvSQLConnection *sql_ = nullptr;
    bool owned_ = false;
};

// The session's main connection (the retail database in the tray agent); not owned. Setting it also makes its
// TQlvSQLConnection the suite's main connection.
TQlvLinkConnection *MainLinkConnection();
void SetMainLinkConnection(TQlvLinkConnection *c);
