/*
 * Runs statements and bulk loads over a connection, with values passed as the server's text or as
 * raw bytes. Single statements get <OWNER> and their colon placeholders rewritten and go out with
 * their parameters. Array writes prepare one statement and send the rows as a batch; the tolerant
 * forms go through WriteParts, which narrows a refusal down to single rows and reports them. Table
 * copies pass COPY text between two connections: CopyTable with a reader thread and a bounded
 * queue, CopyTableTolerant part by part on the calling thread. While a thread works on a
 * connection's driver, nothing else may use that connection.
 */
#include "framework/data/QlvSQLBulk.h"

#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Driver.h"
#include "platform/db/Errors.h"
#include "platform/rtl/Classes.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

// ---- values and rows ----

TQlvSQLValue TQlvSQLValue::Text(const QByteArray &v)
{
    TQlvSQLValue x;
    x.text_ = v;
    // Set even for an empty array: an empty text and a null are different values.
    x.null_ = false;
    return x;
}

void TQlvSQLValue::SetKind(uint32_t Kind, bool Binary)
{
    kind_ = Kind;
    binary_ = Binary;
}

TQlvSQLRows::TQlvSQLRows() = default;
TQlvSQLRows::TQlvSQLRows(std::unique_ptr<platform::DbResult> r) : result_(std::move(r)) {}
TQlvSQLRows::TQlvSQLRows(TQlvSQLRows &&) noexcept = default;
TQlvSQLRows &TQlvSQLRows::operator=(TQlvSQLRows &&) noexcept = default;
TQlvSQLRows::~TQlvSQLRows() = default;

int TQlvSQLRows::RowCount() const
{
    // An object without a result counts as zero rows and columns. The name and cell methods below
    // read the result directly, so check the counts before calling them.
    return result_ ? result_->RowCount() : 0;
}
int TQlvSQLRows::ColCount() const
{
    return result_ ? result_->ColumnCount() : 0;
}
String TQlvSQLRows::ColName(int c) const
{
    return result_->Column(c).name;
}
bool TQlvSQLRows::IsNull(int r, int c) const
{
    return result_->IsNull(r, c);
}
bool TQlvSQLRows::IsBinary(int c) const
{
    return result_->Column(c).type == platform::pgtype::Bytea;
}
QByteArray TQlvSQLRows::Raw(int r, int c) const
{
    return result_->Value(r, c);
}

String TQlvSQLRows::AsString(int r, int c) const
{
    // A null reads as an empty string here; IsNull tells the two apart.
    if (result_->IsNull(r, c))
        return String();
    return String::fromUtf8(result_->Value(r, c));
}

// Reads the cell's text as a whole number: "12.000" gives 12, while "12.50" gives 0 rather than a
// rounded value. A null, a text that is no number and a number too large for 64 bits give 0 too.
int64_t TQlvSQLRows::AsInt64(int r, int c) const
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

double TQlvSQLRows::AsFloat(int r, int c) const
{
    // The row count is tested first, so a query that found nothing, or an object without a result,
    // gives 0 without touching the result.
    if (RowCount() <= r || result_->IsNull(r, c))
        return 0;
    return result_->Value(r, c).toDouble();
}

int TQlvSQLRows::ColIndex(const String &name) const
{
    // Names are compared without regard to case, and the first of several equal names wins.
    for (int c = 0; c < ColCount(); ++c)
        if (SameText(ColName(c), name))
            return c;
    return -1;
}

TQlvSQLValue TQlvSQLRows::Value(int r, int c) const
{
    TQlvSQLValue v = result_->IsNull(r, c) ? TQlvSQLValue::Null() : TQlvSQLValue::Text(result_->Value(r, c));
    // the server takes the type from the column written, except for large objects sent as raw bytes
    SetKindOf(v, c);
    return v;
}

void TQlvSQLRows::SetKindOf(TQlvSQLValue &v, int c) const
{
    v.SetKind(result_->Column(c).type, IsBinary(c));
}

// ---- statements ----

namespace
{
platform::DbParamRow ToParamRow(const TQlvSQLValues &params, bool typed)
{
    platform::DbParamRow row;
    row.reserve(params.size());
    for (const TQlvSQLValue &p : params)
    {
        platform::DbParam d;
        d.null = p.IsNull();
        if (!d.null)
            d.text = p.Raw();
        d.binary = p.Binary();
        // Type 0 leaves the choice to the server, which infers it from the statement. Binary
        // values keep their own type in both modes, and a prepared batch asks for the types of all
        // its values.
        d.type = typed || p.Binary() ? p.Kind() : 0u;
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
        // A doubled quote inside a literal flips the flag twice, so the scan is still inside the
        // literal after it.
        if (c == u'\'')
            inQuote = !inQuote;
        // The letter test and the look back keep a cast whole: in "x::text" the first colon is
        // followed by another colon and the second one is preceded by one, so both are copied.
        if (!inQuote && c == u':' && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == u'_') &&
            !(i > 0 && sql[i - 1] == u':'))
        {
            int j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            // The name itself is dropped, and a repeated name gets a new number: ":A + :A" becomes
            // "$1 + $2", so the caller has to supply that value twice.
            out += u'$' + IntToStr(++n);
            // Steps back to the last character of the name, since the loop adds one.
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

String Translate(const TQlvSQLConnection &c, const String &sql)
{
    // A plain text replacement, so the marker is also replaced inside string literals.
    return StringReplace(sql, "<OWNER>", c.Admin(), {rfReplaceAll, rfIgnoreCase});
}

bool Lost(TConnection &c, const EDBEngineError &e)
{
    return e.Kind == TDBErrorKind::ServerGone || !c.Connected();
}

// Gives each prepared statement its own name, qlvbulk_1, qlvbulk_2 and so on, counted over all
// connections.
int g_StmtCounter = 0;
} // namespace

TQlvSQLRows TQlvSQLBulk::Query(const String &sql, const TQlvSQLValues &params)
{
    return TQlvSQLRows(c_.Execute(NumberPlaceholders(Translate(c_, sql)), ToParamRow(params, false)));
}

int64_t TQlvSQLBulk::Exec(const String &sql, const TQlvSQLValues &params)
{
    auto r = c_.Execute(NumberPlaceholders(Translate(c_, sql)), ToParamRow(params, false));
    return r ? r->RowsAffected() : 0;
}

TQlvSQLRows TQlvSQLBulk::QueryRaw(const String &sql)
{
    // This call goes straight to the driver, so the open state is tested here. Placeholders are
    // not numbered: colons in the text are sent as written.
    if (!c_.Connected())
        throw EDatabaseError("Conexiunea nu este deschisa");
    return TQlvSQLRows(c_.Driver()->Exec(Translate(c_, sql).toUtf8(), {}));
}

std::vector<std::optional<String>> TQlvSQLBulk::CallProc(const String &name, const TQlvSQLValues &params)
{
    // PostgreSQL keeps package routines as functions "PKG_X_NAME" of the firm schema, every parameter in-out.
    String fn = name;
    const int dot = Pos(".", fn);
    // "PKG_STOC.CALCUL" becomes "PKG_STOC_CALCUL"; a name without a dot or with another prefix is
    // kept as it is.
    if (dot > 1 && SameText(Copy(fn, 1, 4), "PKG_"))
        fn = Copy(fn, 1, dot - 1) + "_" + Copy(fn, dot + 1, fn.size());
    String sql = "SELECT * FROM " + c_.Admin() + "." + fn + "(";
    // Two parameters give "($1, $2)". The numbers are already in the server's form, so this text
    // skips NumberPlaceholders.
    for (size_t i = 0; i < params.size(); ++i)
        sql += (i ? ", $" : "$") + IntToStr(int64_t(i + 1));
    sql += ")";
    auto r = c_.Execute(sql.toUtf8(), ToParamRow(params, false));
    std::vector<std::optional<String>> out;
    // The values come from the first row in column order, with nullopt for a null. A call that
    // returns no row gives an empty list, so check the size before reading by position.
    if (r && r->RowCount() > 0)
        for (int c = 0; c < r->ColumnCount(); ++c)
            out.push_back(r->IsNull(0, c) ? std::nullopt : std::optional<String>(String::fromUtf8(r->Value(0, c))));
    return out;
}

int64_t TQlvSQLBulk::CopyIn(const String &table, const QByteArray &data)
{
    // The table name is used as given, without replacing <OWNER>, and the data must already be in
    // COPY text form.
    return c_.CopyIn("COPY " + table + " FROM STDIN", data);
}

bool TQlvSQLBulk::ExecArray(const String &sql, const std::vector<TQlvSQLValues> &rows, int first, int last,
                            std::unique_ptr<EDBEngineError> &error, int &failedRow)
{
    failedRow = -1;
    // The range is half open, and an empty one succeeds without preparing anything; the code below
    // needs at least one row to take the types from.
    if (first >= last)
        return true;
    std::vector<platform::DbParamRow> prows;
    prows.reserve(size_t(last - first));
    for (int i = first; i < last; ++i)
        prows.push_back(ToParamRow(rows[size_t(i)], true));
    std::vector<uint32_t> types;
    // The types of the first row are declared for the whole batch, so the values of a column must
    // have the same kind in all rows. A null copied by TQlvSQLRows::Value carries its column's
    // kind for this reason.
    for (const platform::DbParam &p : prows.front())
        types.push_back(p.type);
    platform::DbConnection *drv = c_.Driver();
    const QByteArray name = "qlvbulk_" + QByteArray::number(++g_StmtCounter);
    // Stands before the try block: if preparing fails, there is no statement to deallocate.
    drv->Prepare(name, NumberPlaceholders(Translate(c_, sql)), types);
    int64_t affected = 0;
    int failed = -1;
    try
    {
        failed = drv->ExecPreparedBatch(name, prows, 0, int(prows.size()), affected, error);
    }
    catch (...)
    {
        drv->Deallocate(name);
        throw;
    }
    drv->Deallocate(name);
    // The driver counts from the start of the batch and the caller from the start of rows: with
    // first 100 and a refusal at 3, failedRow is 103.
    failedRow = failed < 0 ? -1 : first + failed;
    return failed < 0;
}

namespace
{
// Rows [first, last) written as one part on a savepoint of c's transaction; a refused part is undone alone and
// split (at the refused row when the server names it, in halves otherwise) until each refused row stands alone.
// write: true when the part went in, else the error and the refused row when known (-1 otherwise).
using TWritePart = std::function<bool(size_t first, size_t last, std::unique_ptr<EDBEngineError> &err, long &refused)>;
using TOnRefusedRow = std::function<void(size_t row, const EDBEngineError &e)>;

void WriteParts(TConnection &c, size_t first, size_t last, const TWritePart &write, const TOnRefusedRow &onRefused)
{
    // The first callback answers -1 when the part went in, the number of the refused row when it
    // is known, and kRowUnknown otherwise. The second one is called for a row that was refused on
    // its own.
    c.WriteIsolatingRefused(
        int(first), int(last),
        [&](int a, int b, int64_t &affected, std::unique_ptr<EDBEngineError> &err)
        {
            long refused = -1;
            try
            {
                if (write(size_t(a), size_t(b), err, refused))
                {
                    affected = b - a;
                    return -1;
                }
            }
            catch (const EDBEngineError &e)
            {
                // Passed on instead of being treated as a refusal; otherwise the part would be
                // split again and again on a dead connection and its rows reported as refused.
                if (Lost(c, e))
                    throw;
                err = std::make_unique<EDBEngineError>(e);
                refused = -1;
            }
            // a lost connection is not a refused row
            if (!c.Connected())
                throw EDatabaseError("Conexiunea s-a pierdut la scrierea randurilor");
            // A row number outside the part cannot be used for splitting, so it counts as unknown,
            // as does -1.
            return refused >= a && refused < b ? int(refused) : TConnection::kRowUnknown;
        },
        [&](int row, const std::shared_ptr<EDBEngineError> &e)
        {
            if (onRefused && e)
                onRefused(size_t(row), *e);
        });
}
} // namespace

int TQlvSQLBulk::WriteTolerant(const String &sql, const std::vector<TQlvSQLValues> &rows,
                               const std::function<void(int, const EDBEngineError &)> &OnRefused)
{
    int refusedRows = 0;
    WriteParts(
        c_, 0, rows.size(),
        [&](size_t first, size_t last, std::unique_ptr<EDBEngineError> &err, long &refused)
        {
            int failed = -1;
            const bool ok = ExecArray(sql, rows, int(first), int(last), err, failed);
            // ExecArray already counts from the start of rows, the same numbering that WriteParts
            // uses, so nothing is added here.
            refused = failed;
            return ok;
        },
        [&](size_t row, const EDBEngineError &e)
        {
            // Counted even when the caller gave no callback, because the result is the number of
            // rows less the refused ones.
            ++refusedRows;
            if (OnRefused)
                OnRefused(int(row), e);
        });
    return int(rows.size()) - refusedRows;
}


// ---- COPY text ----

std::optional<QByteArray> FirstCopyValue(const QByteArray &line)
{
    // A tab inside a value is written as an escape in COPY text, so the first real tab ends the
    // value. In a line with one column the value ends before the line break.
    qsizetype end = line.indexOf('\t');
    if (end < 0)
        end = line.endsWith('\n') ? line.size() - 1 : line.size();
    const QByteArray v = line.left(end);
    // Tested before the escapes are undone: a null is written as \N, while a text made of those
    // two characters arrives with its backslash doubled and must not match.
    if (v == "\\N")
        return std::nullopt;
    QByteArray out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i)
    {
        if (v[i] != '\\' || i + 1 == v.size())
        {
            out += v[i];
            continue;
        }
        const char n = v[++i];
        // The escapes t, n and r become tab, line feed and carriage return; any other character
        // stands for itself, so a doubled backslash gives one. A lone backslash at the end is kept
        // by the branch above.
        out += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    }
    return out;
}

// ---- a table streamed between two connections ----

namespace
{
const qsizetype kPart = 256 * 1024;

// Parts read on one thread, written on another; at most a few wait, so memory stays flat.
struct TCopyQueue
{
    std::mutex m;
    std::condition_variable cv;
    std::deque<QByteArray> parts;
    // The reading side sets done when it has ended, with or without an error; the writing side
    // sets cancel when it wants no more parts.
    bool done = false, cancel = false;
    std::exception_ptr error;

    void Put(QByteArray &&part)
    {
        std::unique_lock<std::mutex> l(m);
        // With four parts waiting the reader stops here until the writer takes one, which bounds
        // the queue at about 1 MB when parts are near kPart. A cancel ends the wait, and the part
        // is then dropped.
        cv.wait(l, [&] { return parts.size() < 4 || cancel; });
        if (!cancel)
            parts.push_back(std::move(part));
        cv.notify_all();
    }
    // false at the end of the rows
    bool Take(QByteArray &part)
    {
        std::unique_lock<std::mutex> l(m);
        // Parts still waiting are handed out even after done is set, so the end is reported only
        // once the queue is empty.
        cv.wait(l, [&] { return !parts.empty() || done; });
        if (parts.empty())
            return false;
        part = std::move(parts.front());
        parts.pop_front();
        cv.notify_all();
        return true;
    }
    void Finish(std::exception_ptr e)
    {
        std::lock_guard<std::mutex> l(m);
        // Set together with done under the lock, so the writer may read error without the lock
        // once Take has returned false.
        error = e;
        done = true;
        cv.notify_all();
    }
    void Cancel()
    {
        std::lock_guard<std::mutex> l(m);
        cancel = true;
        parts.clear();
        // Wakes a reader that waits in Put for room; without it, joining that thread could wait
        // for ever.
        cv.notify_all();
    }
};

String CopyOutSql(const String &SelectSql)
{
    return "COPY (" + SelectSql + ") TO STDOUT";
}
} // namespace

TQlvSQLBackground::TQlvSQLBackground(TQlvSQLConnection &c, const String &sql)
{
    if (!c.Connected())
        throw EDatabaseError("Conexiunea nu este deschisa");
    platform::DbConnection *drv = c.Driver();
    // The text is built on the calling thread, so the new thread needs just the driver and its own
    // copy of the text. It also writes into this object, which must stay in place until the thread
    // has ended.
    const QByteArray text = Translate(c, sql).toUtf8();
    t_ = std::thread(
        [this, drv, text]
        {
            try
            {
                auto r = drv->Exec(text, {});
                rows_ = r ? r->RowsAffected() : 0;
            }
            catch (...)
            {
                error_ = std::current_exception();
            }
        });
}

TQlvSQLBackground::~TQlvSQLBackground()
{
    // A std::thread destroyed while still joinable ends the program. An error of the statement is
    // not reported from here; only Wait raises it.
    if (t_.joinable())
        t_.join();
}

int64_t TQlvSQLBackground::Wait()
{
    // The results are read after the join, when the thread can no longer write them. A second call
    // skips the join and gives the same count or raises the same error.
    if (t_.joinable())
        t_.join();
    if (error_)
        std::rethrow_exception(error_);
    return rows_;
}

TQlvCopyCount CopyTable(TQlvSQLConnection &From, const String &SelectSql, TQlvSQLConnection &To, const String &Table)
{
    TQlvCopyCount n;
    // The reader works on the driver alone: none of the framework's hooks runs on its thread.
    platform::DbConnection *drv = From.Driver();
    const QByteArray sql = CopyOutSql(Translate(From, SelectSql)).toUtf8();
    TCopyQueue q;
    std::thread reader(
        [&]
        {
            try
            {
                drv->CopyOutBegin(sql);
                bool more = true;
                while (more)
                {
                    QByteArray part;
                    part.reserve(kPart + 4096);
                    int64_t rows = 0;
                    more = drv->CopyOutGet(part, kPart, rows);
                    // The reader thread writes Rows and the calling thread writes Bytes; the
                    // counts are returned after the join.
                    n.Rows += rows;
                    // after a cancel the rest is read and dropped: the connection stays usable
                    if (!part.isEmpty())
                        q.Put(std::move(part));
                }
                q.Finish(nullptr);
            }
            catch (...)
            {
                q.Finish(std::current_exception());
            }
        });
    // Declared after the thread, so it is destroyed first. It covers a failure of CopyBegin, which
    // stands outside the try block: the reader is released from a full queue and joined before its
    // std::thread is destroyed.
    struct Join
    {
        std::thread &t;
        TCopyQueue &q;
        ~Join()
        {
            q.Cancel();
            if (t.joinable())
                t.join();
        }
    } join{reader, q};

    To.CopyBegin("COPY " + Table + " FROM STDIN");
    try
    {
        QByteArray part;
        while (q.Take(part))
        {
            n.Bytes += part.size();
            To.CopyPut(part);
        }
        if (q.error)
        {
            // The reader failed partway, so the rows sent so far are incomplete. The COPY is
            // aborted rather than ended, and the reader's own error goes to the caller.
            To.CopyAbort();
            std::rethrow_exception(q.error);
        }
        To.CopyEnd();
    }
    catch (...)
    {
        q.Cancel();
        reader.join();
        throw;
    }
    reader.join();
    return n;
}

TQlvCopyCount CopyTableTolerant(TQlvSQLConnection &From, const String &SelectSql, TQlvSQLConnection &To,
                                const String &Table,
                                const std::function<void(const std::optional<QByteArray> &, const String &)> &OnRefused)
{
    TQlvCopyCount n;
    const String copyIn = "COPY " + Table + " FROM STDIN";
    platform::DbConnection *drv = From.Driver();
    // This COPY stays open on From while rows are written, so To has to be a different connection.
    drv->CopyOutBegin(CopyOutSql(Translate(From, SelectSql)).toUtf8());
    bool more = true;
    while (more)
    {
        QByteArray part;
        int64_t rows = 0;
        more = drv->CopyOutGet(part, kPart, rows);
        // Counts the rows read from the source, including those the target later refuses.
        n.Rows += rows;
        n.Bytes += part.size();
        // COPY text escapes the line breaks inside values: each line is one row
        std::vector<QByteArray> lines;
        lines.reserve(size_t(rows));
        qsizetype start = 0;
        while (start < part.size())
        {
            qsizetype end = part.indexOf('\n', start);
            // Each line keeps its line break, so lines can be joined again as they are:
            // "1\ta\n2\tb\n" gives two lines of four bytes. A last line without a break runs to
            // the end of the part.
            end = end < 0 ? part.size() : end + 1;
            lines.push_back(part.mid(start, end - start));
            start = end;
        }
        WriteParts(
            To, 0, lines.size(),
            [&](size_t first, size_t last, std::unique_ptr<EDBEngineError> &, long &refused)
            {
                QByteArray data;
                for (size_t i = first; i < last; ++i)
                    data += lines[i];
                refused = -1; // COPY does not say which row
                // A refusal arrives as an exception, which WriteParts catches. As the row is
                // unknown the part is halved: with one bad row among 8 lines, parts of 4, 2 and
                // then 1 lead to it.
                To.CopyIn(copyIn, data);
                return true;
            },
            [&](size_t row, const EDBEngineError &e)
            {
                if (OnRefused)
                    OnRefused(FirstCopyValue(lines[row]), e.Message());
            });
    }
    return n;
}
