/*
 * Wraps a TQlvSQLConnection, either created here or attached from outside, behind one interface
 * for statements, bulk work and transactions. Settings and state are kept in the wrapped
 * connection, so changes made directly to it show here too. Calls that send work usually open the
 * connection first through EnsureOpen, then pass it on directly or through a short-lived
 * TQlvSQLBulk. One wrapper can be registered as the main link, which also sets the framework's
 * Qlv32_MainSQLConnection.
 */
#include "session/QlvLink.h"

#include "framework/data/QlvDirectSQL.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Driver.h"
#include "platform/db/Errors.h"
#include "platform/rtl/Classes.h"

#include <algorithm>

namespace
{
TQlvLinkConnection *g_Main = nullptr;
} // namespace

TQlvLinkConnection *MainLinkConnection()
{
    return g_Main;
}

// Both globals change together, so framework code and link users work on the same session. Null
// clears both.
void SetMainLinkConnection(TQlvLinkConnection *c)
{
    g_Main = c;
    Qlv32_MainSQLConnection = c ? c->Sql() : nullptr;
}

TQlvLinkConnection::TQlvLinkConnection() : sql_(new TQlvSQLConnection(nullptr)), owned_(true)
{
    SetParam("DriverID", "Ora");
}

// The caller keeps ownership of the attached connection, which must not be null and must outlive
// this wrapper. Its parameters are left as they are.
TQlvLinkConnection::TQlvLinkConnection(TQlvSQLConnection *Attached) : sql_(Attached), owned_(false) {}

TQlvLinkConnection::~TQlvLinkConnection()
{
    // The main link is cleared before the connection is deleted, otherwise both globals would keep
    // dangling pointers.
    if (g_Main == this)
        SetMainLinkConnection(nullptr);
    if (owned_)
    {
        // An exception must not leave a destructor, and a failed close must not stop the delete
        // that follows.
        try
        {
            sql_->Close();
        }
        catch (...)
        {
        }
        delete sql_;
    }
}

TStringList *TQlvLinkConnection::Params() const
{
    return &sql_->Params();
}
String TQlvLinkConnection::Param(const String &name) const
{
    return sql_->Params().Values(name);
}
void TQlvLinkConnection::SetParam(const String &name, const String &value)
{
    sql_->Params().SetValues(name, value);
}
const String &TQlvLinkConnection::Admin() const
{
    return sql_->Admin();
}
void TQlvLinkConnection::SetAdmin(const String &v)
{
    sql_->SetAdmin(v);
}
bool TQlvLinkConnection::SkipCreateTemps() const
{
    return sql_->SkipCreateTemps;
}
void TQlvLinkConnection::SetSkipCreateTemps(bool v)
{
    sql_->SkipCreateTemps = v;
}
int64_t TQlvLinkConnection::UserID() const
{
    return g_UserID(sql_);
}
String TQlvLinkConnection::UserName() const
{
    return g_sUser(sql_);
}
bool TQlvLinkConnection::Postgres() const
{
    return SameText(Param("DriverID"), "pg");
}

void TQlvLinkConnection::CloneProperties(const TQlvLinkConnection *source)
{
    if (!source)
        return;
    sql_->CloneProperties(source->sql_);
}

String TQlvLinkConnection::SchemaSql() const
{
    return Admin();
}

bool TQlvLinkConnection::Connected() const
{
    return sql_->Connected();
}

void TQlvLinkConnection::Close()
{
    sql_->Close();
}

void TQlvLinkConnection::EnsureOpen()
{
    if (!Connected())
        Open();
}

void TQlvLinkConnection::Open()
{
    // The name has to be among the parameters before the session is opened.
    sql_->Params().SetValues("ApplicationName", "Tarvolin");
    // The framework's open sequence: search path, working tables, session settings.
    sql_->Open();
}

void TQlvLinkConnection::ExecuteDirect(const String &sql, bool SkipTranslation)
{
    EnsureOpen();
    sql_->ExecuteDirect(sql, SkipTranslation);
}

TLinkRows TQlvLinkConnection::Query(const String &sql, const TLinkParams &params)
{
    EnsureOpen();
    return TQlvSQLBulk(sql_).Query(sql, params);
}

// Unlike Query, this does not open the connection first.
TLinkRows TQlvLinkConnection::QueryRaw(const String &sql)
{
    return TQlvSQLBulk(sql_).QueryRaw(sql);
}

int64_t TQlvLinkConnection::Exec(const String &sql, const TLinkParams &params)
{
    EnsureOpen();
    return TQlvSQLBulk(sql_).Exec(sql, params);
}

std::vector<std::optional<String>> TQlvLinkConnection::CallProc(const String &name, const TLinkParams &params)
{
    EnsureOpen();
    return TQlvSQLBulk(sql_).CallProc(name, params);
}

// A closed connection answers false and is not opened just to be asked.
bool TQlvLinkConnection::InTransaction() const
{
    return Connected() && sql_->InTransaction();
}

void TQlvLinkConnection::StartTransaction()
{
    EnsureOpen();
    sql_->StartTransaction();
}

// Does nothing when the connection is closed or no transaction is active, so it may be called
// without a matching StartTransaction.
void TQlvLinkConnection::Commit()
{
    if (Connected() && sql_->InTransaction())
        sql_->Commit();
}

// Errors are swallowed, so a rollback made while handling another failure does not replace the
// original exception. The caller gets no sign that it failed.
void TQlvLinkConnection::Rollback()
{
    try
    {
        if (Connected() && sql_->InTransaction())
            sql_->Rollback();
    }
    catch (...)
    {
    }
}

int64_t TQlvLinkConnection::CopyIn(const String &table, const QByteArray &data)
{
    EnsureOpen();
    return TQlvSQLBulk(sql_).CopyIn(table, data);
}

bool TQlvLinkConnection::ExecArray(const String &sql, const std::vector<TLinkParams> &rows, int first, int last,
                                   std::unique_ptr<EDBEngineError> &error, int &failedRow)
{
    EnsureOpen();
    return TQlvSQLBulk(sql_).ExecArray(sql, rows, first, last, error, failedRow);
}

void TQlvLinkConnection::FindRefusedRows(const String &sql, const std::vector<TLinkParams> &rows,
                                         const std::function<void(int, const EDBEngineError &)> &OnRefused)
{
    EnsureOpen();
    TQlvSQLBulk(sql_).WriteTolerant(sql, rows, OnRefused);
}
