#include "session/QlvLink.h"

#include "framework/data/QlvDirectSQL.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Driver.h"
#include "platform/db/Errors.h"
#include "platform/rtl/Classes.h"

#include <algorithm>

TLinkParam::TLinkParam(int64_t v) : Value(IntToStr(v)) {}

// ---- rows ----

TLinkRows::TLinkRows() = default;
TLinkRows::TLinkRows(std::unique_ptr<platform::DbResult> r) : result_(std::move(r)) {}
TLinkRows::TLinkRows(TLinkRows &&) noexcept = default;
TLinkRows &TLinkRows::operator=(TLinkRows &&) noexcept = default;
TLinkRows::~TLinkRows() = default;

int TLinkRows::RowCount() const
{
    return result_ ? result_->RowCount() : 0;
}
int TLinkRows::ColCount() const
{
    return result_ ? result_->ColumnCount() : 0;
}
String TLinkRows::ColName(int c) const
{
    return result_->Column(c).name;
}
uint32_t TLinkRows::ColType(int c) const
{
    return result_->Column(c).type;
}
bool TLinkRows::IsNull(int r, int c) const
{
    return result_->IsNull(r, c);
}
QByteArray TLinkRows::Raw(int r, int c) const
{
    return result_->Value(r, c);
}

String TLinkRows::AsString(int r, int c) const
{
    if (result_->IsNull(r, c))
        return String();
    return String::fromUtf8(result_->Value(r, c));
}

int64_t TLinkRows::AsInt64(int r, int c) const
{
    if (result_->IsNull(r, c))
        return 0;
    QByteArray v = result_->Value(r, c).trimmed();
    const int dot = v.indexOf('.');
    if (dot >= 0)
    {
        // numeric columns come as "12.000": the whole part, when the rest is zeros
        for (int i = dot + 1; i < v.size(); ++i)
            if (v[i] != '0')
                return 0;
        v.truncate(dot);
    }
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok ? n : 0;
}

int TLinkRows::ColIndex(const String &name) const
{
    for (int c = 0; c < ColCount(); ++c)
        if (SameText(ColName(c), name))
            return c;
    return -1;
}

// ---- connection ----

namespace
{
TQlvLinkConnection *g_Main = nullptr;

platform::DbParamRow ToParamRow(const TLinkParams &params)
{
    platform::DbParamRow row;
    row.reserve(params.size());
    for (const TLinkParam &p : params)
    {
        platform::DbParam d;
        d.null = !p.Value.has_value();
        if (p.Value)
            d.text = p.Value->toUtf8();
        row.push_back(std::move(d));
    }
    return row;
}

// ":P0", ":p" ... placeholders become $1, $2 ... in order of appearance, outside literals.
QByteArray NumberPlaceholders(const String &sql)
{
    String out;
    out.reserve(sql.size());
    int n = 0;
    bool inQuote = false;
    for (int i = 0; i < sql.size(); ++i)
    {
        const QChar c = sql[i];
        if (c == u'\'')
            inQuote = !inQuote;
        if (!inQuote && c == u':' && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == u'_') &&
            !(i > 0 && sql[i - 1] == u':'))
        {
            int j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            out += u'$' + QString::number(++n);
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}
} // namespace

TQlvLinkConnection *MainLinkConnection()
{
    return g_Main;
}

void SetMainLinkConnection(TQlvLinkConnection *c)
{
    g_Main = c;
    Qlv32_MainSQLConnection = c ? c->Sql() : nullptr;
}

TQlvLinkConnection::TQlvLinkConnection() : sql_(new TQlvSQLConnection(nullptr)), owned_(true)
{
    SetParam("DriverID", "Ora");
}

TQlvLinkConnection::TQlvLinkConnection(TQlvSQLConnection *Attached) : sql_(Attached), owned_(false) {}

TQlvLinkConnection::~TQlvLinkConnection()
{
    if (g_Main == this)
        SetMainLinkConnection(nullptr);
    if (owned_)
    {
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
platform::DbConnection *TQlvLinkConnection::Phys() const
{
    return sql_->Connected() ? sql_->Driver() : nullptr;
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
    sql_->Params().SetValues("ApplicationName", "Tarvolin");
    // The framework's open sequence: search path, working tables, session settings.
    sql_->Open();
}

String TQlvLinkConnection::Translate(const String &sql) const
{
    return StringReplace(sql, "<OWNER>", Admin(), {rfReplaceAll, rfIgnoreCase});
}

void TQlvLinkConnection::ExecuteDirect(const String &sql, bool SkipTranslation)
{
    EnsureOpen();
    sql_->ExecuteDirect(sql, SkipTranslation);
}

TLinkRows TQlvLinkConnection::Query(const String &sql, const TLinkParams &params)
{
    EnsureOpen();
    return TLinkRows(sql_->Execute(NumberPlaceholders(Translate(sql)), ToParamRow(params)));
}

TLinkRows TQlvLinkConnection::QueryRaw(const String &sql)
{
    if (!Connected())
        throw EDatabaseError("Conexiunea nu este deschisa");
    return TLinkRows(sql_->Driver()->Exec(Translate(sql).toUtf8(), {}));
}

int64_t TQlvLinkConnection::Exec(const String &sql, const TLinkParams &params)
{
    EnsureOpen();
    auto r = sql_->Execute(NumberPlaceholders(Translate(sql)), ToParamRow(params));
    return r ? r->RowsAffected() : 0;
}

std::vector<std::optional<String>> TQlvLinkConnection::CallProc(const String &name, const TLinkParams &params)
{
    // PostgreSQL keeps package routines as functions "PKG_X_NAME" of the firm schema, every parameter in-out.
    String fn = name;
    const int dot = fn.indexOf(u'.');
    if (dot > 0 && fn.left(dot).startsWith("PKG_", Qt::CaseInsensitive))
        fn[dot] = u'_';
    String sql = "SELECT * FROM " + Admin() + "." + fn + "(";
    for (size_t i = 0; i < params.size(); ++i)
        sql += (i ? ", " : "") + QString("$%1").arg(i + 1);
    sql += ")";
    EnsureOpen();
    auto r = sql_->Execute(sql.toUtf8(), ToParamRow(params));
    std::vector<std::optional<String>> out;
    if (r && r->RowCount() > 0)
        for (int c = 0; c < r->ColumnCount(); ++c)
            out.push_back(r->IsNull(0, c) ? std::nullopt : std::optional<String>(String::fromUtf8(r->Value(0, c))));
    return out;
}

bool TQlvLinkConnection::InTransaction() const
{
    return Connected() && sql_->InTransaction();
}

void TQlvLinkConnection::StartTransaction()
{
    EnsureOpen();
    sql_->StartTransaction();
}

void TQlvLinkConnection::Commit()
{
    if (Connected() && sql_->InTransaction())
        sql_->Commit();
}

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
    return sql_->CopyIn("COPY " + table + " FROM STDIN", data);
}

bool TQlvLinkConnection::ExecArray(const String &sql, const std::vector<TLinkParams> &rows, int first, int last,
                                   std::unique_ptr<EDBEngineError> &error, int &failedRow)
{
    std::vector<platform::DbParamRow> prows;
    prows.reserve(size_t(std::max(0, last - first)));
    for (int i = first; i < last; ++i)
        prows.push_back(ToParamRow(rows[size_t(i)]));
    const bool ok = ExecRows(sql, prows, 0, int(prows.size()), error, failedRow);
    if (failedRow >= 0)
        failedRow += first;
    return ok;
}

bool TQlvLinkConnection::ExecRows(const String &sql, const std::vector<platform::DbParamRow> &rows, int first, int last,
                                  std::unique_ptr<EDBEngineError> &error, int &failedRow)
{
    EnsureOpen();
    platform::DbConnection *phys_ = sql_->Driver();
    failedRow = -1;
    if (first >= last)
        return true;
    std::vector<uint32_t> types;
    for (const platform::DbParam &p : rows[size_t(first)])
        types.push_back(p.type);
    const QByteArray name = "qlvlink_" + QByteArray::number(++stmtCounter_);
    phys_->Prepare(name, NumberPlaceholders(Translate(sql)), types);
    int64_t affected = 0;
    int failed = -1;
    try
    {
        failed = phys_->ExecPreparedBatch(name, rows, first, last, affected, error);
    }
    catch (...)
    {
        phys_->Deallocate(name);
        throw;
    }
    phys_->Deallocate(name);
    failedRow = failed;
    return failed < 0;
}

void TQlvLinkConnection::FindRefusedRows(const String &sql, const std::vector<TLinkParams> &rows,
                                         const std::function<void(int, const EDBEngineError &)> &OnRefused)
{
    int first = 0;
    const int last = int(rows.size());
    while (first < last)
    {
        std::unique_ptr<EDBEngineError> err;
        int failed = -1;
        if (ExecArray(sql, rows, first, last, err, failed))
            break;
        if (OnRefused && err)
            OnRefused(failed, *err);
        first = failed + 1;
    }
}
