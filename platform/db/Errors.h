#pragma once
// Errors of the database layer. A server error keeps every field the server sent.

#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <memory>
#include <vector>

enum class TDBErrorKind
{
    Other,
    UKViolated,
    FKViolated,
    RecordLocked,
    Deadlock,
    Serialization,
    ObjNotExists,
    UserPwdInvalid,
    UserPwdExpired,
    AccountLocked,
    ServerGone,
    AppError,
    ValueTooLong,
    NoPrivileges,
    NoDriver,
    CommandAborted
};

class EDBEngineError : public EDatabaseError
{
public:
    explicit EDBEngineError(const String& msg = String()) : EDatabaseError(msg) {}

    TDBErrorKind Kind = TDBErrorKind::Other;
    int NativeCode = 0;   // the server's own number where it has one
    String Severity;      // "ERROR", "FATAL" ...
    String SqlState;      // "23503" ...
    String Primary;
    String Detail;
    String Hint;
    String Constraint;
    String Table;
    String Schema;
    String Column;
    String Sql;           // the statement that failed, as sent
    String Context;       // where in the statement: "COPY t, line 12, column c" ...

    // The server's text the way its own tools print it: "ERROR:  primary" and, on lines below,
    // "DETAIL:  ..." and "HINT:  ...", without position lines. Message() is primary plus detail.
    String FullMessage() const;

    // Fills Message() from the fields; called by the drivers after setting them.
    void BuildMessage();
    static TDBErrorKind KindFromSqlState(const String& sqlState);
};

// One statement over many parameter rows: rows the server refused; the other rows were written.
class EDBArrayError : public EDBEngineError
{
public:
    using EDBEngineError::EDBEngineError;
    struct RowError
    {
        int Row;                              // index into the parameter arrays, from 0
        std::shared_ptr<EDBEngineError> Error;
    };
    std::vector<RowError> Errors;
    int64_t RowsWritten = 0;
};

// A bookmark whose row no longer exists (or is hidden) in the dataset.
class EBookmarkNotFound : public EDatabaseError { public: using EDatabaseError::EDatabaseError; };
