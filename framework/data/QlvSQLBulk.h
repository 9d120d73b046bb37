#pragma once
// The bulk face of a suite connection, for unattended work (the synchroniser, the shared tools): rows read in
// the server's text form, values bound by position, routine calls, array statements, COPY in and out, and one
// table streamed from one connection into another.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class EDBEngineError;
class TQlvSQLConnection;

namespace platform
{
class DbResult;
}

// A value bound to a statement or read from a row: the server's text form (raw bytes for binary columns), or
// null. A value read from a row keeps its column's kind, so that writing it back binds it the same way.
class TQlvSQLValue
{
public:
    TQlvSQLValue() = default;
    TQlvSQLValue(const String &v) : text_(v.toUtf8()), null_(false) {}
    TQlvSQLValue(const char *v) : text_(v), null_(false) {}
    TQlvSQLValue(int64_t v) : text_(QByteArray::number(qlonglong(v))), null_(false) {}
    TQlvSQLValue(int32_t v) : TQlvSQLValue(int64_t(v)) {}
    static TQlvSQLValue Null() { return TQlvSQLValue(); }
    // Raw text as the server sends it.
    static TQlvSQLValue Text(const QByteArray &v);

    bool IsNull() const { return null_; }
    const QByteArray &Raw() const { return text_; }
    bool Binary() const { return binary_; }
    // The kind of the column it was read from; 0: the server decides from the statement.
    uint32_t Kind() const { return kind_; }
    void SetKind(uint32_t Kind, bool Binary);

private:
    QByteArray text_;
    bool null_ = true;
    bool binary_ = false;
    uint32_t kind_ = 0;
};
using TQlvSQLValues = std::vector<TQlvSQLValue>;

// The rows of one statement, values in the server's text form.
class TQlvSQLRows
{
public:
    TQlvSQLRows();
    explicit TQlvSQLRows(std::unique_ptr<platform::DbResult> r);
    TQlvSQLRows(TQlvSQLRows &&) noexcept;
    TQlvSQLRows &operator=(TQlvSQLRows &&) noexcept;
    ~TQlvSQLRows();

    int RowCount() const;
    int ColCount() const;
    String ColName(int c) const;
    bool IsNull(int r, int c) const;
    // Binary (large object) column: compared never, written always.
    bool IsBinary(int c) const;
    QByteArray Raw(int r, int c) const;
    String AsString(int r, int c) const;    // "" for null
    int64_t AsInt64(int r, int c) const;    // 0 for null or not a whole number ("12.000" reads 12)
    double AsFloat(int r, int c) const;     // 0 for null or no row
    int ColIndex(const String &name) const; // -1 when absent (case-insensitive)
    // The cell as a value to bind, of its column's kind.
    TQlvSQLValue Value(int r, int c) const;
    // v is bound as column c is typed.
    void SetKindOf(TQlvSQLValue &v, int c) const;

private:
    std::unique_ptr<platform::DbResult> result_;
};

class TQlvSQLBulk final
{
public:
    explicit TQlvSQLBulk(TQlvSQLConnection &c) : c_(c) {}
    explicit TQlvSQLBulk(TQlvSQLConnection *c) : c_(*c) {}

    // A statement with values bound in order to its ":name" placeholders; "<OWNER>" becomes the schema.
    TQlvSQLRows Query(const String &sql, const TQlvSQLValues &params = {});
    int64_t Exec(const String &sql, const TQlvSQLValues &params = {});
    // A read straight on the driver, calling none of the framework's hooks (trace, timing, error dialogs):
    // safe on a worker thread while no other thread uses this connection. The connection must be open.
    TQlvSQLRows QueryRaw(const String &sql);
    // "PKG_X.NAME" (or "NAME") of the connection's schema, all parameters in-out: the out values in order.
    std::vector<std::optional<String>> CallProc(const String &name, const TQlvSQLValues &params);
    // "COPY <table> FROM STDIN" with rows in COPY's text format.
    int64_t CopyIn(const String &table, const QByteArray &data);
    // One statement over rows [first, last) in one round trip, all or nothing: false with the error of the first
    // row the server refused. The value kinds of the first row type the parameters.
    bool ExecArray(const String &sql, const std::vector<TQlvSQLValues> &rows, int first, int last,
                   std::unique_ptr<EDBEngineError> &error, int &failedRow);
    // Every row of [first, last) the server refuses, each with its error; the others are written. Runs each
    // part on a savepoint of the open transaction (one is opened when none is), so a refusal undoes nothing
    // else. A lost connection is raised, never reported as a refused row.
    int WriteTolerant(const String &sql, const std::vector<TQlvSQLValues> &rows,
                      const std::function<void(int row, const EDBEngineError &e)> &OnRefused);

private:
    TQlvSQLConnection &c_;
};


// One statement run on a second thread while the caller works with its other connections (the driver alone: none
// of the framework's hooks runs there). Nothing else may use the connection until Wait, which gives the rows
// the statement changed or raises its error; the destructor waits too.
class TQlvSQLBackground
{
public:
    TQlvSQLBackground(TQlvSQLConnection &c, const String &sql);
    ~TQlvSQLBackground();
    TQlvSQLBackground(const TQlvSQLBackground &) = delete;
    TQlvSQLBackground &operator=(const TQlvSQLBackground &) = delete;
    int64_t Wait();

private:
    std::thread t_;
    int64_t rows_ = 0;
    std::exception_ptr error_;
};

// The first value of a row in COPY's text format, unescaped; null when it is "\N".
std::optional<QByteArray> FirstCopyValue(const QByteArray &line);

struct TQlvCopyCount
{
    int64_t Rows = 0;
    int64_t Bytes = 0;
};

// The rows of SelectSql on From streamed into Table on To: "COPY (SelectSql) TO STDOUT" feeding "COPY Table FROM
// STDIN" in parts of about 256 KB, the next part read on a second thread while the last one is written, so the
// two servers work at once and memory stays flat whatever the number of rows. Raises the first error of
// either side; To then holds none of the rows.
TQlvCopyCount CopyTable(TQlvSQLConnection &From, const String &SelectSql, TQlvSQLConnection &To, const String &Table);
// The same, a row To refuses left out: OnRefused gets the row's first value (null: "\N") and the error. The
// rows go in parts, each on a savepoint of To's open transaction; a refused part is split until the refused
// rows stand alone.
TQlvCopyCount
CopyTableTolerant(TQlvSQLConnection &From, const String &SelectSql, TQlvSQLConnection &To, const String &Table,
                  const std::function<void(const std::optional<QByteArray> &Key, const String &Error)> &OnRefused);
