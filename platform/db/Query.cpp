/*
 * Runs SQL text or a server routine for a dataset, loads the rows it returns, and writes rows back
 * to the server. For a single run, BuildStatement yields the text and its parameters in marker
 * order, Run executes them, and the result goes either to LoadResult or, for ExecSQL, to
 * ReadOutputs. Execute writes an array of parameter rows, as COPY when PlanCopy accepts the text
 * and otherwise through a named prepared statement in batches. ApplyChange turns one cached row
 * change into an INSERT, UPDATE or DELETE, using the column origins that LoadResult recorded.
 * TStoredProc builds its call from the routine's description, so its Prepare has to resolve the
 * routine before any text exists.
 */
#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/Driver.h"
#include "platform/db/Errors.h"
#include "platform/db/RowStore.h"
#include "platform/db/SqlText.h"
#include "platform/db/TypeMap.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <atomic>
#include <optional>

namespace
{

// Caps how many rows one round trip of Execute carries on the prepared-statement path; the COPY
// path does not use it.
constexpr int kBatchRows = 1000;

// Shared by all queries of the process and atomic, so two queries on different threads cannot draw
// the same number for a statement name.
std::atomic<uint64_t> g_stmtCounter{0};

// True for a name that can stand in SQL without quotes. ApplyChange leaves such a name bare, so
// the server folds its case as it would in hand-written SQL.
bool IsPlainIdent(const String& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return re.match(s).hasMatch();
}

// Brings an identifier to the form the server's catalog holds: a quoted name keeps its case and
// loses its quoting, any other is lowered. So "My""Tab" in quotes becomes My"Tab, while Add_Item
// becomes add_item.
String FoldIdent(const String& s)
{
    const String t = s.trimmed();
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
        return t.mid(1, t.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return t.toLower();
}

// Decides whether ApplyChange may leave a column out of an UPDATE. Null and empty count as the
// same missing value, so going from one to the other is no change. If either side is Bytes both
// are compared as bytes, and this test must come before the general comparison.
bool SameValue(const Variant& a, const Variant& b)
{
    const bool an = a.IsNull() || a.IsEmpty(), bn = b.IsNull() || b.IsEmpty();
    if (an || bn)
        return an && bn;
    if (a.GetKind() == Variant::Kind::Bytes || b.GetKind() == Variant::Kind::Bytes)
        return a.AsBytes() == b.AsBytes();
    if (a.GetKind() == Variant::Kind::String && b.GetKind() == Variant::Kind::String)
        return a.StringValue() == b.StringValue();
    return a == b;
}

// Maps a routine argument's mode to a parameter direction; any mode other than 'o' and 'b' counts
// as input. Mode 't' has to be filtered out by the caller first, as TStoredProc::Prepare does.
TParamType DirectionOf(char mode)
{
    switch (mode)
    {
    case 'o': return ptOutput;
    case 'b': return ptInputOutput;
    default: return ptInput;
    }
}

// An INSERT whose values are all parameters can go to the server as COPY.
struct CopyPlan
{
    // While this is false the other members may be partly filled and must not be used.
    bool ok = false;
    QByteArray copySql;
    // Parameter names without their colon, in VALUES order, which is also the order of the values
    // in each COPY line.
    std::vector<String> valueNames;
};

// Accepts only a single-row INSERT that ends right after its VALUES list, so a RETURNING or ON
// CONFLICT clause rules COPY out. For example, INSERT INTO t (a, b) VALUES (:x, :y) gives COPY
// t(a, b) FROM STDIN with the names x and y. Parentheses inside the list, as in a function call,
// also prevent a match.
CopyPlan PlanCopy(const String& text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+([A-Za-z_][A-Za-z0-9_$.\"]*)\\s*(\\(([^()]*)\\))?\\s*VALUES\\s*\\(([^()]*)\\)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    CopyPlan plan;
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return plan;
    const QStringList values = m.captured(4).split(u',');
    static const QRegularExpression param(QStringLiteral("^\\s*:([A-Za-z_0-9][A-Za-z0-9_]*)\\s*$"));
    for (const String& v : values)
    {
        const QRegularExpressionMatch pm = param.match(v);
        // One literal, cast or expression among the values is enough to give up, because COPY
        // takes plain data and evaluates nothing.
        if (!pm.hasMatch())
            return plan;
        plan.valueNames.push_back(pm.captured(1));
    }
    String copy = QStringLiteral("COPY ") + m.captured(1);
    if (!m.captured(3).trimmed().isEmpty())
        copy += u'(' + m.captured(3) + u')';
    copy += QStringLiteral(" FROM STDIN");
    plan.copySql = copy.toUtf8();
    plan.ok = true;
    return plan;
}

} // namespace

TCustomQuery::TCustomQuery(TComponent* AOwner) : TDataSet(AOwner)
{
    sql_.OnChange = [this](TObject*) { SqlChanged(); };
}

TCustomQuery::~TCustomQuery()
{
    try
    {
        Unprepare();
    }
    catch (...)
    {
        // a destructor cannot report; the server frees the statement with the session
    }
    if (connection_)
        RemoveFreeNotification(connection_);
}

// Closing and unpreparing come before the pointer changes, since the prepared statement lives in
// the old connection's session and must be deallocated there. Setting the same connection again
// returns early and leaves an open dataset open.
void TCustomQuery::SetConnection(TConnection* c)
{
    if (c == connection_)
        return;
    if (Active())
        Close();
    Unprepare();
    if (connection_)
        RemoveFreeNotification(connection_);
    connection_ = c;
    if (c)
        FreeNotification(c);
}

// Runs when a component this query asked to be told about goes away. The statement name is only
// forgotten, without a Deallocate, because the connection can no longer be used for one.
void TCustomQuery::Notification(TComponent* AComponent, TOperation Operation)
{
    TDataSet::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == connection_)
    {
        // Without Dismiss, the reset below would make the guard roll back through a connection
        // that is being removed.
        if (applyTx_)
            applyTx_->Dismiss();   // the transaction goes with the connection
        applyTx_.reset();
        connection_ = nullptr;
        prepared_ = false;
        stmtName_.clear();
    }
}

// New text invalidates both the open rows and the prepared statement, so both go before the
// parameter list is rebuilt from the names in that text.
void TCustomQuery::SqlChanged()
{
    if (Active())
        Close();
    Unprepare();
    params_.Rebuild(platform::SqlParamNames(sql_.Text()));
}

void TCustomQuery::CheckConnection() const
{
    if (!connection_)
        throw EDatabaseError(QStringLiteral("%1: Connection is not set").arg(Name()));
}

// Checks the connection and sets the flag but sends nothing. The server-side statement is created
// by Execute, and only when it takes the batch path, so prepared_ can be true while stmtName_ is
// empty.
void TCustomQuery::Prepare()
{
    CheckConnection();
    connection_->CheckConnected();
    prepared_ = true;
}

// The session id is compared because a statement exists only in the session that prepared it;
// after a reconnect the old name means nothing to the server.
void TCustomQuery::Unprepare()
{
    // While another batch's COPY awaits its answer the statement stays prepared (its name is never reused):
    // reading that answer here would swallow its refused rows.
    if (!stmtName_.isEmpty() && connection_ && connection_->Connected() && connection_->SessionId() == stmtSession_ &&
        !connection_->CopyPending())
    {
        try
        {
            connection_->Driver()->Deallocate(stmtName_);
        }
        catch (EDatabaseError&)
        {
            // a statement the server no longer has is unprepared already
        }
    }
    // The name is dropped even when no Deallocate was sent, so the next batch in Execute prepares
    // again under a fresh name.
    stmtName_.clear();
    prepared_ = false;
}

String TCustomQuery::CommandText() const { return sql_.Text(); }

// Entry k of order belongs to name k of the prepared text. The entries point at the parameters in
// params_ rather than copying them, so the list must not be rebuilt until they have been read.
void TCustomQuery::BuildStatement(QByteArray& sql, std::vector<const TParam*>& order) const
{
    const platform::PreparedText t = platform::PrepareSqlText(CommandText());
    sql = t.sql;
    order.clear();
    for (const String& n : t.names)
        order.push_back(&params_.ParamByName(n));
}

void TCustomQuery::DoBeforeExecute() { if (BeforeExecute) BeforeExecute(this); }
void TCustomQuery::DoAfterExecute() { if (AfterExecute) AfterExecute(this); }

// The path shared by opening, executing and refreshing. Parameter values are read here, at the
// moment of execution, and prepared_ is set only once the server has accepted the statement.
std::unique_ptr<platform::DbResult> TCustomQuery::Run()
{
    CheckConnection();
    QByteArray sql;
    std::vector<const TParam*> order;
    BuildStatement(sql, order);
    std::vector<platform::DbParam> ps;
    ps.reserve(order.size());
    for (const TParam* p : order)
        ps.push_back(platform::ToDbParam(p->Value(), p->DataType(), p->ExplicitType()));
    std::unique_ptr<platform::DbResult> r = connection_->Execute(sql, ps);
    prepared_ = true;
    return r;
}

void TCustomQuery::Open(const String& sql)
{
    Close();
    sql_.SetText(sql);
    Open();
}

// Output parameters are filled before AfterExecute fires, so its handler can read them. If the
// statement throws, that event does not fire and rowsAffected_ keeps its former value.
void TCustomQuery::ExecSQL()
{
    DoBeforeExecute();
    std::unique_ptr<platform::DbResult> r = Run();
    rowsAffected_ = r->RowsAffected();
    ReadOutputs(*r);
    DoAfterExecute();
}

int64_t TCustomQuery::ExecSQL(const String& sql)
{
    sql_.SetText(sql);
    ExecSQL();
    return rowsAffected_;
}

void TCustomQuery::OpenOrExecute()
{
    // a statement that returns rows opens, anything else runs
    std::unique_ptr<platform::DbResult> r = Run();
    rowsAffected_ = r->RowsAffected();
    if (r->ColumnCount() > 0)
    {
        Close();
        Open();
    }
}

void TCustomQuery::InternalOpen()
{
    std::unique_ptr<platform::DbResult> r = Run();
    rowsAffected_ = r->RowsAffected();
    LoadResult(*r);
}

// Nothing is held open for the rows: InternalOpen copies the whole result into the store and
// releases it before returning.
void TCustomQuery::InternalClose() {}

// Builds the dataset's structure, then its rows. The order at the end matters: fields are created
// from the definitions, the store comes after the fields, and LoadRows needs all of them.
void TCustomQuery::LoadResult(const platform::DbResult& r)
{
    FieldDefs().Clear();
    // the names given so far, compared as IndexOf compares them (a set: a wide result is not searched per column)
    QSet<String> earlier;
    earlier.reserve(r.ColumnCount());
    for (int c = 0; c < r.ColumnCount(); ++c)
    {
        const platform::DbColumn& col = r.Column(c);
        TFieldDef& d = FieldDefs().AddFieldDef();
        platform::MapColumn(col, d);
        // the same name twice (a join): the later ones get a number
        String name = d.Name;
        // Three columns named id become id, id_1 and id_2. The loop goes on until the name is
        // free, so a column that is really called id_1 and came earlier pushes the next one to
        // id_2.
        for (int n = 1; earlier.contains(name.toCaseFolded()); ++n)
            name = d.Name + u'_' + String::number(n);
        // Assigned only after the loop, which builds each candidate from the unnumbered d.Name.
        d.Name = name;
        earlier.insert(name.toCaseFolded());
        // A zero table oid marks a column that does not come straight from a table. The origin
        // recorded for the others is what UpdateTable and ApplyChange later use to choose the
        // table and its columns.
        if (col.tableOid != 0)
        {
            const platform::DbTableInfo& t = connection_->TableInfo(col.tableOid);
            d.OriginTable = t.name;
            d.OriginTableOid = col.tableOid;
            d.OriginColumnNo = col.tableColumn;
            if (const platform::DbTableColumn* tc = t.ColumnByNumber(col.tableColumn))
            {
                d.OriginColumn = tc->name;
                // A NOT NULL column with a default may be left blank by the user, because
                // ApplyChange omits empty values from an INSERT and the server then fills them in.
                d.Required = tc->notNull && !tc->hasDefault;
                d.InKey = tc->inPrimaryKey;
            }
        }
        else
            d.ReadOnly = true;   // computed by the statement
    }
    CreateFields();
    NewStore();
    LoadRows(r);
}

// Appends the result's rows to the store, on first opening and on refresh alike. Columns are
// matched by field name rather than position, since fields may be fewer than the result's columns
// or ordered differently. Stored column i belongs to the field whose FieldNo is i + 1.
void TCustomQuery::LoadRows(const platform::DbResult& r)
{
    platform::RowStore& s = Store();
    // result column of each stored column
    std::vector<int> colOf(size_t(s.columns), -1);
    // The type each column arrives in, worked out afresh from the result; a field may be declared
    // with another type, and its values are then converted below.
    std::vector<TFieldType> serverType(size_t(r.ColumnCount()));
    std::vector<TField*> fieldOf(size_t(s.columns), nullptr);
    for (int c = 0; c < r.ColumnCount(); ++c)
    {
        TFieldDef d;
        platform::MapColumn(r.Column(c), d);
        serverType[size_t(c)] = d.DataType;
    }
    // each definition's first position by name, as IndexOf finds it
    QHash<String, int> defOf;
    defOf.reserve(FieldDefs().Count());
    // Walks backwards because insert replaces an earlier entry: the lowest position is written
    // last and wins when a name occurs twice.
    for (int i = FieldDefs().Count() - 1; i >= 0; --i)
        defOf.insert(FieldDefs()[i].Name.toCaseFolded(), i);
    for (int i = 0; i < Fields().Count(); ++i)
    {
        TField* f = Fields()[i];
        // Such a field has no stored column, and FieldNo - 1 would index outside the vectors.
        if (f->FieldNo() <= 0)
            continue;
        // LoadResult adds one definition per result column in order, so a definition's position is
        // also the column number. This finds numbered names such as id_1, which the result itself
        // does not carry; the result's own names are tried only when this fails.
        int col = defOf.value(f->FieldName().toCaseFolded(), -1);
        if (col < 0 || col >= r.ColumnCount())
            for (int c = 0; c < r.ColumnCount(); ++c)
                if (r.Column(c).name.compare(f->FieldName(), Qt::CaseInsensitive) == 0)
                {
                    col = c;
                    break;
                }
        if (col < 0 || col >= r.ColumnCount())
            throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(Name(), f->FieldName()));
        colOf[size_t(f->FieldNo() - 1)] = col;
        fieldOf[size_t(f->FieldNo() - 1)] = f;
    }
    const String style = connection_->DateStyle();
    const int rows = r.RowCount();
    s.rows.reserve(s.rows.size() + size_t(rows));
    for (int row = 0; row < rows; ++row)
    {
        std::vector<Variant> values(size_t(s.columns));
        for (int i = 0; i < s.columns; ++i)
        {
            const int c = colOf[size_t(i)];
            // A stored column without a field also has a null entry in fieldOf, so it must be
            // skipped before the field is used below.
            if (c < 0)
            {
                values[size_t(i)] = Variant::Null();
                continue;
            }
            Variant v = platform::ConvertValue(r, row, c, serverType[size_t(c)], style);
            TField* f = fieldOf[size_t(i)];
            if (f->DataType() != serverType[size_t(c)] && !v.IsNull())
                v = f->Convert(v);
            values[size_t(i)] = std::move(v);
        }
        LoadRow(std::move(values));
    }
}

// Runs the statement again but keeps the existing definitions and fields, replacing only the rows.
void TCustomQuery::InternalRefresh()
{
    // back to the same row afterwards: by its key when there is one, else by position
    std::vector<TField*> keys;
    for (int i = 0; i < Fields().Count(); ++i)
        if (Fields()[i]->ProviderFlags().Contains(pfInKey))
            keys.push_back(Fields()[i]);
    // Key values and position have to be taken now, while the current row still exists.
    std::vector<Variant> keyValues;
    for (TField* k : keys)
        keyValues.push_back(k->Value());
    const int recNo = RecNo();
    // Runs before the store is cleared, so a statement that fails leaves the old rows in place.
    std::unique_ptr<platform::DbResult> r = Run();
    ClearStoreRows();
    LoadRows(*r);
    InvalidateView();
    if (!keys.empty() && !IsEmpty())
    {
        String names;
        for (TField* k : keys)
            names += (names.isEmpty() ? String() : QStringLiteral(";")) + k->FieldName();
        // Several keys are passed as names joined by semicolons with an array of values, a single
        // key as its bare value. If the row is no longer in the result, the position below is used
        // instead.
        if (LocateSilently(names, keyValues.size() == 1 ? keyValues[0] : Variant::Array(keyValues)))
            return;
    }
    SetRecNoSilently(recNo);
}

// --- array execution

namespace
{
// The row of a COPY that the server refused, from its "COPY t, line N" context (0 when it names none).
int CopyLine(const String& context)
{
    static const QRegularExpression re(QStringLiteral("COPY [^,]*, line (\\d+)"));
    const QRegularExpressionMatch m = re.match(context);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Needs at least one refused row, since it reads the front of the list. The rows are sorted first
// so that the error the caller sees is that of the lowest row number, whatever order they were
// found in.
[[noreturn]] void ThrowRefused(std::vector<EDBArrayError::RowError>& refused, int64_t written, int count)
{
    std::sort(refused.begin(), refused.end(), [](const auto& x, const auto& y) { return x.Row < y.Row; });
    const EDBEngineError& first = *refused.front().Error;
    EDBArrayError e(first.Message());
    // Copies the server's details from the first refusal into the base part. It must come before
    // SetMessage, or it would overwrite the combined message.
    static_cast<EDBEngineError&>(e) = first;
    e.SetMessage(QStringLiteral("%1 (%2 of %3 rows refused; first refused row %4)")
                     .arg(first.Message())
                     .arg(refused.size())
                     .arg(count)
                     .arg(refused.front().Row));
    e.Errors = refused;
    e.RowsWritten = written;
    throw e;
}

// A refused COPY again, in parts: every row the server takes is written, and EDBArrayError lists the refused.
int64_t WriteRefusedCopyRows(TConnection& conn, const QByteArray& copySql, const QByteArray& data,
                                       const std::vector<int>& starts, int offset)
{
    // The vector has one entry more than there are rows, the last being the end of the data. With
    // starts of 0, 4 and 9 there are two rows, and row 1 is bytes 4 up to 9.
    const int count = int(starts.size()) - 1;
    std::vector<EDBArrayError::RowError> refused;
    // The first callback sends rows a up to but not including b as a COPY of their own. It returns
    // -1 when the server took them all, else the refused row or kRowUnknown. Rows count from 0
    // here; offset is added when a refusal is recorded, so callers see positions in their
    // parameter arrays.
    const int64_t written = conn.WriteIsolatingRefused(
        0, count,
        [&](int a, int b, int64_t& affected, std::unique_ptr<EDBEngineError>& err) -> int {
            bool sending = false;
            try
            {
                conn.CopyBegin(String::fromUtf8(copySql));
                sending = true;
                conn.CopyPut(QByteArray::fromRawData(data.constData() + starts[size_t(a)], starts[size_t(b)] - starts[size_t(a)]));
                // Cleared before CopyEnd because an error from there concerns a stream that has
                // already been ended, and CopyAbort is meant for one still being sent.
                sending = false;
                affected = conn.CopyEnd();
                return -1;
            }
            catch (EDBEngineError& e)
            {
                if (sending)
                    conn.CopyAbort();
                // With the server gone no smaller part can succeed, so the search for the bad row
                // stops here.
                if (e.Kind == TDBErrorKind::ServerGone)
                    throw;
                err = std::make_unique<EDBEngineError>(e);
                const int line = CopyLine(e.Context);
                return line > 0 && a + line - 1 < b ? a + line - 1 : TConnection::kRowUnknown;
            }
        },
        [&](int row, const std::shared_ptr<EDBEngineError>& e) { refused.push_back({offset + row, e}); });
    if (!refused.empty())
        ThrowRefused(refused, written, count);
    return written;   // the server took every row when they came again
}
} // namespace

// Writes the parameter rows from offset up to the end of the arrays, or up to times when that is
// positive. Note that times is an end position, not a number of rows: times 10 with offset 4
// writes rows 4 to 9, six in all.
void TCustomQuery::Execute(int times, int offset)
{
    CheckConnection();
    DoBeforeExecute();
    const int n = times > 0 ? times : params_.ArraySize();
    QByteArray sql;
    std::vector<const TParam*> order;
    BuildStatement(sql, order);
    const int count = std::max(0, n - offset);
    rowsAffected_ = 0;
    // An empty range still fires both events but sends nothing, so no open connection is needed.
    if (count == 0)
    {
        DoAfterExecute();
        return;
    }
    TConnection& conn = *connection_;
    conn.CheckConnected();

    // Fast path: an INSERT of parameters only goes as one COPY.
    const CopyPlan plan = PlanCopy(CommandText());
    // For each COPY value, its position in order. This relies on PrepareSqlText giving the same
    // names for the same text here as in BuildStatement. Unless there is one position per value,
    // the COPY path is not taken.
    std::vector<int> valueIndex;
    if (plan.ok)
    {
        const platform::PreparedText t = platform::PrepareSqlText(CommandText());
        for (const String& vn : plan.valueNames)
            for (size_t k = 0; k < t.names.size(); ++k)
                if (t.names[k].compare(vn, Qt::CaseInsensitive) == 0)
                    valueIndex.push_back(int(k));
    }
    if (plan.ok && valueIndex.size() == plan.valueNames.size())
    {
        // Inside the caller's transaction the answer is read by the next call, so the caller fills its next
        // batch while the server writes this one; nothing is seen before the caller commits anyway.
        const bool deferred = conn.InTransaction();
        // Holds the text of all rows until the end, also those already sent, because isolating a
        // refused row means sending parts of it again.
        QByteArray data;
        std::vector<int> starts;   // where each row's line begins: a refusal is isolated by sending parts again
        starts.reserve(size_t(count) + 1);
        // Guesses 16 bytes per value, capped at 16 MiB: 1000 rows of 5 values reserve 80,064
        // bytes. A wrong guess costs only a reallocation or some spare memory.
        data.reserve(std::min<qsizetype>(qsizetype(count) * 16 * qsizetype(valueIndex.size()) + 64, 1 << 24));
        std::unique_ptr<EDBEngineError> refused;
        {
            // Lives in an inner block so that, after a failure, its rollback has finished before
            // anything below sends the rows again. It stays empty when the batch joins an open
            // stream, which has its savepoint already.
            std::optional<TTransactionGuard> tx;
            bool sending = false;
            try
            {
                // A batch right after one of the same statement joins its open stream (one COPY for both).
                const bool joins = deferred && conn.CopyJoin(String::fromUtf8(plan.copySql));
                if (deferred && !joins)
                {
                    // This call opens the savepoint itself, so the guard is created afterwards and
                    // takes over the current depth. In the other branch the guard starts the
                    // transaction and therefore comes first.
                    conn.CopyBeginInSavepoint(String::fromUtf8(plan.copySql));
                    tx.emplace(conn, conn.TransactionDepth());
                }
                else if (!deferred)
                {
                    tx.emplace(conn);
                    conn.CopyBegin(String::fromUtf8(plan.copySql));
                }
                // From here until the last part is out, an error must abort the stream before the
                // connection can be used for anything else.
                sending = true;
                qsizetype sent = 0;
                for (int r = 0; r < count; ++r)
                {
                    // Recorded before the row's first byte, as an offset into the whole data and
                    // not into the part being sent.
                    starts.push_back(int(data.size()));
                    for (size_t k = 0; k < valueIndex.size(); ++k)
                    {
                        if (k)
                            data += '\t';
                        const TParam* p = order[size_t(valueIndex[k])];
                        platform::AppendCopyVariant(data, p->Values(offset + r), p->DataType(), p->ExplicitType());
                    }
                    // COPY's text format separates values by tabs and ends each row with a
                    // newline. The size check follows, so a part consists of whole rows and may
                    // exceed 8192 bytes.
                    data += '\n';
                    // small parts: the server works on one while the next is made
                    if (data.size() - sent >= (1 << 13))
                    {
                        conn.CopyPut(QByteArray::fromRawData(data.constData() + sent, data.size() - sent));
                        sent = data.size();
                    }
                }
                // The closing entry gives the last row its end. It also brings the count to count
                // + 1, which the check after this block takes as the sign that every row was
                // written out.
                starts.push_back(int(data.size()));
                if (data.size() > sent)
                    conn.CopyPut(QByteArray::fromRawData(data.constData() + sent, data.size() - sent));
                sending = false;
                if (deferred)
                {
                    const QByteArray copySql = plan.copySql;
                    // The handler may run after Execute has returned, so it owns its row data and
                    // offsets; copying the QByteArray only shares its buffer. The connection is
                    // captured by reference and has to outlive the pending answer.
                    conn.CopyEndDeferred(count, [&conn, copySql, data, starts = std::move(starts), offset](const EDBEngineError&) {
                        WriteRefusedCopyRows(conn, copySql, data, starts, offset);
                    });
                    if (tx)
                        tx->Dismiss();   // the open stream owns its savepoint
                    // The server has not answered yet, so this is the number of rows sent. A
                    // refusal surfaces in the later call that reads the answer.
                    rowsAffected_ = count;
                }
                else
                {
                    rowsAffected_ = conn.CopyEnd();
                    tx->Commit();
                }
            }
            catch (EDBArrayError&)
            {
                // EDBArrayError derives from EDBEngineError, so this handler must stand first;
                // below, the error would be taken for a refusal of the present batch.
                throw;   // an earlier batch's refused rows, reported on the way in
            }
            catch (EDBEngineError& e)
            {
                if (sending)
                    conn.CopyAbort();
                if (e.Kind == TDBErrorKind::ServerGone)
                    throw;
                // Only kept here; the rows are sent again after the guard has gone out of scope.
                refused = std::make_unique<EDBEngineError>(e);
            }
        }
        // Refused before the rows were sent (a view, a table COPY cannot write): the statement's own way below.
        const bool copyRefused = refused && starts.size() != size_t(count) + 1;
        if (!copyRefused)
        {
            // Throws if any row is refused again, so AfterExecute fires only when the server took
            // them all.
            if (refused)
                rowsAffected_ = WriteRefusedCopyRows(conn, plan.copySql, data, starts, offset);
            DoAfterExecute();
            return;
        }
    }

    // Counted from 0 whatever the offset: rows[0] is parameter row offset. The ranges below use
    // this count, and offset is added back when a refusal is reported.
    std::vector<platform::DbParamRow> rows;
    rows.reserve(size_t(count));
    for (int r = offset; r < n; ++r)
    {
        platform::DbParamRow row;
        row.reserve(order.size());
        for (const TParam* p : order)
            row.push_back(platform::ToDbParam(p->Values(r), p->DataType(), p->ExplicitType()));
        rows.push_back(std::move(row));
    }
    platform::DbConnection* drv = conn.Driver();
    // A prepared statement is reused across calls as long as the session and the text stay the
    // same.
    if (stmtName_.isEmpty() || stmtSession_ != conn.SessionId() || preparedText_ != String::fromUtf8(sql))
    {
        stmtName_ = "tv_stmt_" + QByteArray::number(qulonglong(++g_stmtCounter));
        std::vector<uint32_t> types;
        // Type 0 leaves the choice to the server, which infers it from the statement; only a type
        // set explicitly is imposed.
        for (const TParam* p : order)
            types.push_back(p->ExplicitType() ? platform::ServerTypeOf(p->DataType()) : 0);
        // A value sent in binary form must be declared as Bytea, whatever was chosen above. The
        // first row decides for the whole statement.
        for (size_t k = 0; k < order.size() && !rows.empty(); ++k)
            if (rows[0][k].binary)
                types[k] = platform::pgtype::Bytea;
        drv->Prepare(stmtName_, sql, types);
        stmtSession_ = conn.SessionId();
        preparedText_ = String::fromUtf8(sql);
    }
    // One pipelined round trip per batch of rows, each in a savepoint.
    std::vector<EDBArrayError::RowError> refused;
    // With 2500 rows the ranges are 0 to 1000, 1000 to 2000 and 2000 to 2500, each end excluded. A
    // refused row does not stop the later batches; the refusals are gathered and thrown once at
    // the end.
    for (int first = 0; first < count; first += kBatchRows)
    {
        const int last = std::min(count, first + kBatchRows);
        rowsAffected_ += conn.WriteIsolatingRefused(
            first, last,
            [&](int a, int b, int64_t& affected, std::unique_ptr<EDBEngineError>& err) {
                return drv->ExecPreparedBatch(stmtName_, rows, a, b, affected, err);
            },
            [&](int row, const std::shared_ptr<EDBEngineError>& e) { refused.push_back({offset + row, e}); });
    }
    if (!refused.empty())
        ThrowRefused(refused, rowsAffected_, count);
    DoAfterExecute();
}

// --- writing cached changes

String TCustomQuery::UpdateTable(uint32_t& oid) const
{
    oid = 0;
    const String wanted = UpdateOptions().UpdateTableName;
    if (!wanted.isEmpty())
    {
        // Only the part after the last dot is compared, ignoring case: sales.Orders looks for
        // orders. If no field comes from that table, oid stays 0 and ApplyChange does not filter
        // columns by table.
        const String last = wanted.mid(wanted.lastIndexOf(u'.') + 1).toLower();
        for (int i = 0; i < Fields().Count(); ++i)
        {
            const TField* f = Fields()[i];
            if (f->OriginTableOid() && f->OriginTable().toLower() == last)
            {
                oid = f->OriginTableOid();
                break;
            }
        }
        return wanted;
    }
    // Without a configured name the first data field that has a table decides, so for a join only
    // that table's columns are written.
    for (int i = 0; i < Fields().Count(); ++i)
    {
        const TField* f = Fields()[i];
        if (f->OriginTableOid() && f->FieldKind() == fkData)
        {
            oid = f->OriginTableOid();
            const platform::DbTableInfo& t = connection_->TableInfo(oid);
            return platform::QuoteIdent(t.schema) + u'.' + platform::QuoteIdent(t.name);
        }
    }
    return String();
}

// Sends one statement per changed row, in a transaction of its own. The values give the new
// contents, and old gives the row as it was read, by which the server's row is found.
void TCustomQuery::ApplyChange(TUpdateKind kind, const std::vector<Variant>& values, const std::vector<Variant>& old)
{
    CheckConnection();
    uint32_t oid = 0;
    const String table = UpdateTable(oid);
    if (table.isEmpty())
    {
        EDBEngineError e(QStringLiteral("%1: No table to write the changes to").arg(Name()));
        throw e;
    }
    // An origin name comes from the catalog in its exact case and must be quoted to keep it; a
    // field name is quoted only when it could not stand bare.
    auto colName = [](const TField* f) {
        if (!f->OriginColumn().isEmpty())
            return platform::QuoteIdent(f->OriginColumn());
        return IsPlainIdent(f->FieldName()) ? f->FieldName() : platform::QuoteIdent(f->FieldName());
    };
    std::vector<TField*> cols;
    for (int i = 0; i < Fields().Count(); ++i)
    {
        TField* f = Fields()[i];
        if (f->FieldNo() <= 0 || f->FieldKind() != fkData || !f->ProviderFlags().Contains(pfInUpdate))
            continue;
        // With neither an origin column nor a table named in the options, nothing shows that this
        // field exists in the table.
        if (f->OriginColumn().isEmpty() && UpdateOptions().UpdateTableName.isEmpty())
            continue;
        if (oid != 0 && f->OriginTableOid() != 0 && f->OriginTableOid() != oid)
            continue;
        if (oid != 0 && f->OriginTableOid() == 0)
            continue;   // computed by the statement
        cols.push_back(f);
    }
    // Key columns are chosen in three steps: those named in the options, else the columns flagged
    // pfInKey, else every column flagged pfInWhere that is not a blob. The last way finds the row
    // by comparing its old contents.
    std::vector<TField*> keys;
    if (!UpdateOptions().KeyFields.isEmpty())
    {
        for (const String& k : UpdateOptions().KeyFields.split(u';', Qt::SkipEmptyParts))
            keys.push_back(FieldByName(k.trimmed()));
    }
    else
    {
        for (TField* f : cols)
            if (f->ProviderFlags().Contains(pfInKey))
                keys.push_back(f);
        if (keys.empty())
            for (TField* f : cols)
                if (!f->IsBlob() && f->ProviderFlags().Contains(pfInWhere))
                    keys.push_back(f);
    }
    // FieldNo counts from 1, so field 1 reads v[0]; a number outside the row yields null instead
    // of reading past the end.
    auto val = [](const std::vector<Variant>& v, const TField* f) {
        return f->FieldNo() > 0 && f->FieldNo() <= int(v.size()) ? v[size_t(f->FieldNo() - 1)] : Variant::Null();
    };
    String sql;
    std::vector<platform::DbParam> ps;
    // Adds the value and returns its marker in one step, so the two cannot drift apart. An update
    // of a and b by id becomes SET a = $1, b = $2 WHERE id = $3.
    auto param = [&](const Variant& v, const TField* f) {
        ps.push_back(platform::ToDbParam(v, f->DataType(), false));
        return u'$' + String::number(ps.size());
    };
    auto where = [&]() {
        String w;
        for (const TField* k : keys)
        {
            const Variant v = val(old, k);
            w += w.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
            // In SQL a comparison with NULL is never true, so a missing old value needs IS NULL.
            // It uses up no parameter number.
            if (v.IsNull() || v.IsEmpty())
                w += colName(k) + QStringLiteral(" IS NULL");
            else
                w += colName(k) + QStringLiteral(" = ") + param(v, k);
        }
        return w;
    };
    if (kind == ukInsert)
    {
        String names, marks;
        for (const TField* f : cols)
        {
            const Variant v = val(values, f);
            if (v.IsNull() || v.IsEmpty())
                continue;   // the column's default applies
            names += (names.isEmpty() ? String() : QStringLiteral(", ")) + colName(f);
            marks += (marks.isEmpty() ? String() : QStringLiteral(", ")) + param(v, f);
        }
        // SQL does not allow empty column and value lists, so a row without any value takes this
        // separate form.
        sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names, marks);
    }
    else if (kind == ukModify)
    {
        String sets;
        for (const TField* f : cols)
        {
            const Variant nv = val(values, f);
            if (UpdateOptions().UpdateChangedFields && SameValue(nv, val(old, f)))
                continue;
            sets += (sets.isEmpty() ? String() : QStringLiteral(", ")) + colName(f) + QStringLiteral(" = ") + param(nv, f);
        }
        // Nothing differs, so the change counts as written without a trip to the server and
        // without needing a key.
        if (sets.isEmpty())
            return;
        // Both texts go in through one arg call, so a percent sign in a column name is not taken
        // for a placeholder.
        sql = QStringLiteral("UPDATE %1 SET %2").arg(table, sets) + where();
    }
    else
        sql = QStringLiteral("DELETE FROM %1").arg(table) + where();
    // Must come before execution: without keys the WHERE clause is empty, and the UPDATE or DELETE
    // would hit the whole table.
    if (kind != ukInsert && keys.empty())
        throw EDBEngineError(QStringLiteral("%1: No key columns to find the row to write").arg(Name()));

    TConnection& conn = *connection_;
    TTransactionGuard tx(conn);
    std::unique_ptr<platform::DbResult> r = conn.Execute(sql.toUtf8(), ps);
    // The throw leaves tx uncommitted, so the guard rolls back. For an insert the number of rows
    // is not checked.
    if (kind != ukInsert && r->RowsAffected() == 0)
    {
        EDBEngineError e(QStringLiteral("%1: The row was not found on the server: another user changed or deleted it")
                             .arg(Name()));
        e.Sql = sql;
        throw e;
    }
    tx.Commit();
}

// Opens a transaction around a series of ApplyChange calls, whose own guards then nest inside it.
// It stays open until EndApplyUpdates, or until the connection is removed.
void TCustomQuery::StartApplyUpdates()
{
    CheckConnection();
    applyTx_ = std::make_unique<TTransactionGuard>(*connection_);
}

void TCustomQuery::EndApplyUpdates(bool commit)
{
    // Moved into a local first, so applyTx_ is empty again even if Commit throws.
    std::unique_ptr<TTransactionGuard> tx = std::move(applyTx_);
    if (tx && commit)
        tx->Commit();
    // otherwise the guard rolls back as it goes
}

void TCustomQuery::MasterChanged() { TDataSet::MasterChanged(); }

// ---------------------------------------------------------------------------------------------------------

void TStoredProc::SetStoredProcName(const String& name)
{
    if (name == procName_)
        return;
    if (Active())
        Close();
    Unprepare();
    procName_ = name;
    params_.Clear();
}

void TStoredProc::SetSchemaName(const String& v)
{
    if (Active())
        Close();
    Unprepare();
    schemaName_ = v;
}

// An empty callName_ is what makes BuildStatement look the routine up again.
void TStoredProc::Unprepare()
{
    TCustomQuery::Unprepare();
    callName_.clear();
}

// Asks the server for the routine's description and rebuilds the parameter list from it, which
// also settles whether the call is a CALL or a SELECT.
void TStoredProc::Prepare()
{
    CheckConnection();
    if (procName_.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Stored procedure name is not set").arg(Name()));
    String schema = schemaName_, name = procName_.trimmed();
    // A schema written in the name takes precedence over schemaName_: sales.Add_Item is looked up
    // as add_item in sales.
    const int dot = int(name.lastIndexOf(u'.'));
    if (dot >= 0)
    {
        schema = name.left(dot);
        name = name.mid(dot + 1);
    }
    const platform::DbRoutine rt = Connection()->Driver()->Routine(FoldIdent(schema), FoldIdent(name));
    isProcedure_ = rt.procedure;
    returnsSet_ = rt.returnsSet;
    callName_ = platform::QuoteIdent(rt.schema) + u'.' + platform::QuoteIdent(rt.name);
    // keep values already given by name
    std::vector<std::pair<String, Variant>> given;
    // Copied out before Clear destroys the parameters, and put back once the new list exists. A
    // value whose name the routine no longer has is dropped.
    for (int i = 0; i < params_.Count(); ++i)
        given.emplace_back(params_[i].Name(), params_[i].Value());
    params_.Clear();
    bool hasOut = false;
    for (const platform::DbRoutineArg& a : rt.args)
        hasOut |= a.mode == 'o' || a.mode == 'b' || a.mode == 't';
    // Only a function that returns one plain value gets a Result parameter. It is added first so
    // that ReadOutputs pairs it with the first result column.
    if (!rt.procedure && !hasOut && rt.returnType != platform::pgtype::Void && rt.returnType != platform::pgtype::Record &&
        !rt.returnsSet)
    {
        TParam& p = params_.Add(QStringLiteral("Result"), ptResult);
        p.SetDataType(platform::FieldTypeOfServerType(rt.returnType));
        p.SetServerTypeName(rt.returnTypeName);
    }
    // Counts only the arguments without a name, so a list of nameless, qty, nameless becomes
    // Param1, qty, Param2.
    int unnamed = 0;
    for (const platform::DbRoutineArg& a : rt.args)
    {
        if (a.mode == 't')
            continue;   // a column of the rows a table function returns
        TParam& p = params_.Add(a.name.isEmpty() ? QStringLiteral("Param%1").arg(++unnamed) : a.name, DirectionOf(a.mode));
        p.SetDataType(platform::FieldTypeOfServerType(a.type));
        p.SetServerTypeName(a.typeName);
    }
    for (auto& [n, v] : given)
        if (TParam* p = params_.FindParam(n))
            if (!v.IsEmpty())
                p->SetValue(v);
    SetPrepared(true);
}

// Here the text comes from BuildStatement, while in TCustomQuery BuildStatement reads the text;
// falling back to the inherited one would recurse. As a CALL or SELECT, it does not match
// PlanCopy, so Execute uses prepared batches.
String TStoredProc::CommandText() const
{
    QByteArray sql;
    std::vector<const TParam*> order;
    BuildStatement(sql, order);
    return String::fromUtf8(sql);
}

void TStoredProc::BuildStatement(QByteArray& sql, std::vector<const TParam*>& order) const
{
    // Looks the routine up on first use. The cast is needed because Prepare rebuilds params_ and
    // sets callName_, and it has to happen before any parameter address is stored in order.
    if (callName_.isEmpty())
        const_cast<TStoredProc*>(this)->Prepare();
    order.clear();
    String args;
    for (int i = 0; i < params_.Count(); ++i)
    {
        const TParam& p = params_[i];
        if (p.ParamType() == ptResult)
            continue;
        if (p.ParamType() == ptOutput && !isProcedure_)
            continue;   // a function's OUT arguments are not passed
        if (!args.isEmpty())
            args += QStringLiteral(", ");
        const String cast = p.ServerTypeName().isEmpty() ? String() : QStringLiteral("::") + p.ServerTypeName();
        // CALL expects an argument in the place of each output too, so a typed NULL stands there
        // without using a parameter. With a in, b out and c in, the text reads CALL
        // name($1::integer, NULL::text, $2::integer), and order holds a and c.
        if (p.ParamType() == ptOutput)
        {
            args += QStringLiteral("NULL") + cast;
            continue;
        }
        order.push_back(&p);
        args += u'$' + String::number(order.size()) + cast;
    }
    const String text = isProcedure_ ? QStringLiteral("CALL %1(%2)").arg(callName_, args)
                                     : QStringLiteral("SELECT * FROM %1(%2)").arg(callName_, args);
    sql = text.toUtf8();
}

void TStoredProc::ExecProc() { ExecSQL(); }

// Pairs the parameters that are not plain input with the columns of the first row, in order. With
// a in, b out and c in-out, column 0 goes to b and column 1 to c.
void TStoredProc::ReadOutputs(const platform::DbResult& r)
{
    // Without a row the parameters keep the values they had.
    if (r.RowCount() < 1)
        return;
    int c = 0;
    const String style = Connection()->DateStyle();
    for (int i = 0; i < params_.Count() && c < r.ColumnCount(); ++i)
    {
        TParam& p = params_[i];
        if (p.ParamType() == ptInput)
            continue;
        // A void function still returns one column, which holds no value to store.
        if (r.Column(c).type == platform::pgtype::Void)
            return;
        TFieldDef d;
        platform::MapColumn(r.Column(c), d);
        p.SetValue(platform::ConvertValue(r, 0, c, d.DataType, style));
        // Advances only for a parameter that took a column, so inputs do not shift the pairing.
        ++c;
    }
}
