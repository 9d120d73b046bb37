// PostgreSQL over libpq: text results, full error fields, pipelined batches, COPY.
#include "platform/db/Driver.h"
#include "platform/db/Errors.h"
#include "platform/db/SqlText.h"

#include <libpq-fe.h>

#include <cstring>

#include <QHash>
#include <QSet>

#include <utility>

namespace platform
{

// Searches by the server's column number, not by index: dropped columns leave gaps in the numbers,
// so column 3 may sit at index 1. The pointer refers into columns and ends with any change of that
// vector.
const DbTableColumn* DbTableInfo::ColumnByNumber(int n) const
{
    for (const DbTableColumn& c : columns)
        if (c.number == n)
            return &c;
    return nullptr;
}

namespace
{

// libpq returns null for a field that is absent, which becomes an empty String here.
String FromUtf8(const char* s) { return s ? String::fromUtf8(s) : String(); }

// Owns the PGresult and clears it with itself. Column descriptions are copied once in the
// constructor, while values are read in place, so a pointer from RawValue ends with this object.
class PgResult final : public DbResult
{
public:
    explicit PgResult(PGresult* r) : res_(r)
    {
        const int n = PQnfields(r);
        cols_.resize(n);
        for (int c = 0; c < n; ++c)
        {
            DbColumn& col = cols_[c];
            col.name = FromUtf8(PQfname(r, c));
            col.type = PQftype(r, c);
            col.typmod = PQfmod(r, c);
            col.tableOid = PQftable(r, c);
            col.tableColumn = PQftablecol(r, c);
        }
        // The count comes as text: "3" after an UPDATE of three rows, an empty string for a
        // command that has no count, which is taken as 0.
        const char* tuples = PQcmdTuples(r);
        affected_ = (tuples && *tuples) ? QByteArray(tuples).toLongLong() : 0;
    }
    ~PgResult() override { PQclear(res_); }
    int RowCount() const override { return PQntuples(res_); }
    int ColumnCount() const override { return int(cols_.size()); }
    const DbColumn& Column(int c) const override { return cols_[c]; }
    bool IsNull(int r, int c) const override { return PQgetisnull(res_, r, c) != 0; }
    const char* RawValue(int r, int c) const override { return PQgetvalue(res_, r, c); }
    // Null and empty both come back as an empty array here, so only IsNull tells them apart.
    QByteArray Value(int r, int c) const override
    {
        const char* v = PQgetvalue(res_, r, c);
        const int len = PQgetlength(res_, r, c);
        // Results are requested in text format, so a bytea arrives in the server's escaped form
        // and is decoded to its raw bytes. The decoded buffer is libpq's own and has to go back
        // through PQfreemem once it is copied.
        if (cols_[c].type == pgtype::Bytea)
        {
            size_t outLen = 0;
            unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &outLen);
            QByteArray b(reinterpret_cast<const char*>(raw), qsizetype(outLen));
            PQfreemem(raw);
            return b;
        }
        return QByteArray(v, len);
    }
    int64_t RowsAffected() const override { return affected_; }

private:
    PGresult* res_;
    std::vector<DbColumn> cols_;
    int64_t affected_ = 0;
};

// Declared ahead because Connect registers it, defined after the class because it calls Notice.
void NoticeReceiver(void* arg, const PGresult* res);

// One libpq connection. Most calls test that it is open, send, and hand the PGresult to Check,
// which wraps it or throws. Calls of routines already described by Routine() take another path:
// KeptFor finds or registers a prepared statement for their text and RunPipeline prepares and runs
// it. Only one command or COPY can be under way at a time.
class PgConnection final : public DbConnection
{
    // The parallel arrays libpq takes for parameters. The values point into the texts of the
    // DbParamRow, so that row must stay alive and unchanged until the send has returned. A null
    // parameter is a null pointer, whatever its length says.
    struct Bound
    {
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        std::vector<Oid> types;
        explicit Bound(const DbParamRow& ps)
        {
            values.reserve(ps.size());
            for (const DbParam& p : ps)
            {
                values.push_back(p.null ? nullptr : p.text.constData());
                lengths.push_back(int(p.text.size()));
                formats.push_back(p.binary ? 1 : 0);
                types.push_back(p.type);
            }
        }
    };

    // A statement kept on the connection under a name of its own, made on the server at its first use.
    struct Kept
    {
        // The types belong to the prepared statement, so the same text with other types cannot use
        // it; made turns true only when the server has confirmed the preparation.
        QByteArray name;
        std::vector<Oid> types;
        bool made = false;
    };
    // A limit on the prepared statements of one session. Beyond it new call texts go as ordinary
    // statements, while those already kept remain in use.
    static constexpr int kMaxKept = 2000;

public:
    ~PgConnection() override { Disconnect(); }

    void Connect(const DbConnectParams& params) override
    {
        Disconnect();
        std::vector<QByteArray> keys, values;
        auto add = [&](const char* k, const String& v) {
            keys.emplace_back(k);
            values.emplace_back(v.toUtf8());
        };
        String host, port;
        for (const auto& [name, value] : params)
        {
            // Names are compared in lower case and unknown ones are skipped. Server and host are
            // held back because the port may have to be cut out of them.
            const String n = name.toLower();
            if (n == u"server" || n == u"host")
                host = value;
            else if (n == u"port")
                port = value;
            else if (n == u"database")
                add("dbname", value);
            else if (n == u"user_name" || n == u"user")
                add("user", value);
            else if (n == u"password")
                add("password", value);
            else if (n == u"logintimeout")
                add("connect_timeout", value);
            else if (n == u"applicationname")
                add("application_name", value);
            else if (n == u"sslmode")
                add("sslmode", value);
        }
        // "host:port" in Server when no Port is given
        const int colon = host.lastIndexOf(u':');
        // "db1:5433" becomes host db1 and port 5433. A host that starts with a slash is a socket
        // directory and stays whole, and an explicit port leaves the host as it is.
        if (port.isEmpty() && colon > 0 && !host.startsWith(u'/'))
        {
            port = host.mid(colon + 1);
            host = host.left(colon);
        }
        if (!host.isEmpty())
            add("host", host);
        if (!port.isEmpty())
            add("port", port);
        // Texts are sent with toUtf8 and read with FromUtf8, so the session must use UTF-8
        // whatever encoding the database has.
        add("client_encoding", QStringLiteral("UTF8"));
        // Without connect_timeout libpq would wait without limit for a host that does not answer;
        // 15 seconds apply unless the caller gave a value.
        bool hasTimeout = false;
        for (const QByteArray& k : keys)
            hasTimeout |= k == "connect_timeout";
        if (!hasTimeout)
            add("connect_timeout", QStringLiteral("15"));
        // The pointers refer to bytes owned by keys and values, which therefore live until the
        // connect call has returned. The null entry marks the end of the lists for libpq.
        std::vector<const char*> k, v;
        for (size_t i = 0; i < keys.size(); ++i)
        {
            k.push_back(keys[i].constData());
            v.push_back(values[i].constData());
        }
        k.push_back(nullptr);
        v.push_back(nullptr);
        conn_ = PQconnectdbParams(k.data(), v.data(), 0);
        if (PQstatus(conn_) != CONNECTION_OK)
        {
            // The message belongs to the connection object, so it is read before PQfinish frees
            // it. A failed connection also leaves a PGconn that has to be finished.
            EDBEngineError e = ConnectionError();
            PQfinish(conn_);
            conn_ = nullptr;
            throw e;
        }
        // libpq keeps this pointer for as long as the connection lives, so the object must stay at
        // its address; Disconnect ends the connection before the object goes.
        PQsetNoticeReceiver(conn_, NoticeReceiver, this);
    }

    // Can be called when nothing is open. Prepared statements end with the server session, so the
    // record of them and the DEALLOCATE texts still waiting are dropped as well; a new session
    // must prepare its own.
    void Disconnect() override
    {
        if (conn_)
            PQfinish(conn_);
        conn_ = nullptr;
        routines_.clear();
        callable_.clear();
        kept_.clear();
        letGo_.clear();
    }

    bool IsConnected() const override { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

    // The order matters: descriptions that this text may change are forgotten before KeptFor
    // consults them, and waiting DEALLOCATEs go out before the new statement occupies the
    // connection.
    std::unique_ptr<DbResult> Exec(const QByteArray& sql, const DbParamRow& params) override
    {
        CheckOpen(sql);
        ForgetRoutinesIfChanged(sql);
        LetGo();
        Bound b(params);
        if (Kept* k = KeptFor(sql, b))
            return Again(sql, b, k);
        // The last argument asks for text results, the form PgResult::Value relies on when it
        // decodes bytea.
        PGresult* r = PQexecParams(conn_, sql.constData(), int(params.size()), b.types.data(), b.values.data(),
                                   b.lengths.data(), b.formats.data(), 0);
        return Check(r, sql);
    }

    void ExecControl(const QByteArray& sql) override
    {
        CheckOpen(sql);
        // the simple protocol: it takes several statements in one message
        Check(PQexec(conn_, sql.constData()), sql);
    }

    // Runs the control steps and the statement in one round trip. controlRan tells the caller
    // which part failed: with "BEGIN" as control it stays false if BEGIN was refused, and is true
    // if only the statement after it was.
    std::unique_ptr<DbResult> ExecAfter(const QByteArray& control, const QByteArray& sql, const DbParamRow& params,
                                        bool& controlRan) override
    {
        controlRan = false;
        // a COPY does not go in a pipeline
        if (control.isEmpty() || sql.trimmed().left(4).toUpper() == "COPY")
            return DbConnection::ExecAfter(control, sql, params, controlRan);
        CheckOpen(sql);
        ForgetRoutinesIfChanged(sql);
        LetGo();
        Bound b(params);
        // The split is made at every semicolon, so a control step must not hold one inside a
        // literal. A trailing semicolon gives an empty step, which is sent too and has an answer
        // of its own, so the count of answers still holds.
        QList<QByteArray> steps = control.split(';');
        for (QByteArray& step : steps)
            step = step.trimmed();
        // a kept statement found stale here fails with its transaction
        try
        {
            return RunPipeline(steps, sql, b, KeptFor(sql, b), &controlRan);
        }
        catch (const EDBEngineError& e)
        {
            // No second attempt here: the control steps may have opened a transaction, and the
            // error has failed it. Forgetting the statements makes the next call start afresh.
            if (Stale(e))
                ForgetKept(e.SqlState != u"26000");
            throw;
        }
    }

    // A type of 0 leaves the server to infer that parameter's type. The types are fixed here,
    // which is why ExecPrepared sends none.
    void Prepare(const QByteArray& name, const QByteArray& sql, const std::vector<uint32_t>& types) override
    {
        CheckOpen(sql);
        ForgetRoutinesIfChanged(sql);
        std::vector<Oid> t(types.begin(), types.end());
        PGresult* r = PQprepare(conn_, name.constData(), sql.constData(), int(t.size()), t.empty() ? nullptr : t.data());
        Check(r, sql);
    }

    // The SQL text is not known at this point, so the statement's name stands in its place in
    // errors.
    std::unique_ptr<DbResult> ExecPrepared(const QByteArray& name, const DbParamRow& params) override
    {
        CheckOpen(name);
        Bound b(params);
        PGresult* r = PQexecPrepared(conn_, name.constData(), int(params.size()), b.values.data(), b.lengths.data(),
                                     b.formats.data(), 0);
        return Check(r, name);
    }

    // The answer is cleared unread, so a refusal does not throw, and without a connection the
    // statement has already gone with its session.
    void Deallocate(const QByteArray& name) override
    {
        if (!IsConnected())
            return;
        PGresult* r = PQexec(conn_, ("DEALLOCATE " + name).constData());
        PQclear(r);
    }

    // Runs rows first up to but not including last, and returns the index in rows of the first
    // that failed, or -1. With 10 to 20 and a failure at row 13 it returns 13, error describes it,
    // and affected holds the counts of rows 10 to 12. A lost connection throws instead.
    int ExecPreparedBatch(const QByteArray& name, const std::vector<DbParamRow>& rows, int first, int last,
                          int64_t& affected, std::unique_ptr<EDBEngineError>& error) override
    {
        affected = 0;
        if (first >= last)
            return -1;
        CheckOpen(name);
        if (PQenterPipelineMode(conn_) != 1)
            throw ConnectionError();
        int failed = -1;
        // Send everything, then read: the results of a batch are small enough to sit in the socket buffers.
        for (int i = first; i < last; ++i)
        {
            Bound b(rows[i]);
            if (!PQsendQueryPrepared(conn_, name.constData(), int(rows[i].size()), b.values.data(), b.lengths.data(),
                                     b.formats.data(), 0))
            {
                PQexitPipelineMode(conn_);
                throw ConnectionError();
            }
        }
        PQpipelineSync(conn_);
        for (int i = first; i < last; ++i)
        {
            PGresult* r = PQgetResult(conn_);
            if (!r)
                break;
            // After a failure the server skips everything up to the sync point, and libpq reports
            // those rows as aborted. That status enters neither branch, so they add no count and
            // do not replace the first error.
            const ExecStatusType st = PQresultStatus(r);
            if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK)
            {
                const char* t = PQcmdTuples(r);
                affected += (t && *t) ? QByteArray(t).toLongLong() : 0;
            }
            else if (st == PGRES_FATAL_ERROR && failed < 0)
            {
                failed = i;
                error = std::make_unique<EDBEngineError>(ResultError(r, name));
            }
            PQclear(r);
            PGresult* end = PQgetResult(conn_); // NULL after each statement's result in pipeline mode
            if (end)
                PQclear(end);
        }
        // PQexitPipelineMode refuses while results are unread, and the connection would then stay
        // in pipeline mode.
        ReadToSync();
        PQexitPipelineMode(conn_);
        // Losing the connection outweighs a row's failure. If a row's result already reported the
        // loss, that error is thrown, since it also carries the statement's name.
        if (!IsConnected())
        {
            EDBEngineError e = ConnectionError();
            if (error && error->Kind == TDBErrorKind::ServerGone)
                e = *error;
            throw e;
        }
        return failed;
    }

    // A whole COPY FROM STDIN with the data in memory: start, send, end, then read the row count.
    int64_t CopyIn(const QByteArray& copySql, const QByteArray& data) override
    {
        CheckOpen(copySql);
        PGresult* r = PQexec(conn_, copySql.constData());
        if (PQresultStatus(r) != PGRES_COPY_IN)
        {
            // Check throws for a refused statement; one that succeeded without being a COPY FROM
            // STDIN gets past it and counts no rows.
            Check(r, copySql);
            return 0;
        }
        PQclear(r);
        // Pieces of 1,048,576 bytes keep each length within the int that PQputCopyData takes. They
        // may cut a row anywhere, for the server reads the pieces as one stream: 2.5 MB goes as
        // three.
        const qsizetype chunk = 1 << 20;
        for (qsizetype off = 0; off < data.size(); off += chunk)
            if (PQputCopyData(conn_, data.constData() + off, int(std::min(chunk, data.size() - off))) != 1)
                break;
        PQputCopyEnd(conn_, nullptr);
        // The results have to be read until null before the connection accepts another command;
        // Check throws on a refusal, and the last good result holds the row count.
        std::unique_ptr<DbResult> last;
        while (PGresult* res = PQgetResult(conn_))
            last = Check(res, copySql);
        return last ? last->RowsAffected() : 0;
    }

    // Opens a COPY that the caller feeds: CopyPut as often as needed, then CopyEnd, or
    // CopyEndAsync and later CopyResult, or CopyAbort. Until one of these has finished, the
    // connection takes no other command.
    void CopyBegin(const QByteArray& copySql) override
    {
        CheckOpen(copySql);
        PGresult* r = PQexec(conn_, copySql.constData());
        if (PQresultStatus(r) != PGRES_COPY_IN)
        {
            Check(r, copySql);
            EDBEngineError e(QStringLiteral("The statement is not a COPY FROM STDIN"));
            throw e;
        }
        PQclear(r);
        // Kept so that errors that surface only at the end can still name their statement.
        copySql_ = copySql;
    }

    // The blocks need not end at row boundaries. Bad data is usually reported not here but by
    // CopyResult, because the server answers after the end.
    void CopyPut(const QByteArray& data) override
    {
        if (PQputCopyData(conn_, data.constData(), int(data.size())) != 1)
            throw ConnectionError();
    }

    int64_t CopyEnd() override
    {
        CopyEndAsync();
        return CopyResult();
    }

    // Sends the end mark without waiting for the server's verdict, so the caller can do other work
    // before CopyResult waits for it.
    void CopyEndAsync() override
    {
        if (PQputCopyEnd(conn_, nullptr) != 1)
            throw ConnectionError();
    }

    // Nothing is known to be stored until this returns: constraint and format errors arrive here
    // as exceptions.
    int64_t CopyResult() override
    {
        std::unique_ptr<DbResult> last;
        while (PGresult* res = PQgetResult(conn_))
            last = Check(res, copySql_);   // a refusal drains the rest
        return last ? last->RowsAffected() : 0;
    }

    // A reason passed to PQputCopyEnd makes the server fail the COPY with that text. The error
    // that follows is the expected outcome, so the results are cleared unread, which also frees
    // the connection for the next command.
    void CopyAbort(const QByteArray& reason) override
    {
        if (!IsConnected())
            return;
        PQputCopyEnd(conn_, reason.constData());
        while (PGresult* res = PQgetResult(conn_))
            PQclear(res);
    }

    // After this, CopyOutGet must be called until it returns false; before that the unread rows
    // occupy the connection.
    void CopyOutBegin(const QByteArray& copySql) override
    {
        CheckOpen(copySql);
        PGresult* r = PQexec(conn_, copySql.constData());
        if (PQresultStatus(r) != PGRES_COPY_OUT)
        {
            Check(r, copySql);
            throw EDBEngineError(QStringLiteral("The statement is not a COPY TO STDOUT"));
        }
        PQclear(r);
        copySql_ = copySql;
    }

    // Appends whole rows to data until it holds maxBytes or more, so it may overshoot by part of a
    // row. True means more may follow. False means the end, yet data can still hold the last rows.
    // A buffer that is already full returns true with nothing read, so the caller has to empty it
    // between calls.
    bool CopyOutGet(QByteArray& data, qsizetype maxBytes, int64_t& rows) override
    {
        while (data.size() < maxBytes)
        {
            char* buf = nullptr;
            // The 0 makes the call wait, leaving a row's length, -1 for the end of the data, or -2
            // for a failure. libpq hands over one row per call, which is what makes the count of
            // rows right.
            const int n = PQgetCopyData(conn_, &buf, 0);
            if (n > 0)
            {
                data.append(buf, n);
                PQfreemem(buf);
                ++rows;
                continue;
            }
            if (n == -2)
                throw ConnectionError();
            // the end: the command's own result says whether the server finished it
            while (PGresult* res = PQgetResult(conn_))
                Check(res, copySql_);
            return false;
        }
        return true;
    }

    // Reads libpq's own record, so it costs no round trip. InError means a failed transaction that
    // still needs its rollback; a broken connection falls to Unknown.
    DbTxStatus TxStatus() const override
    {
        if (!conn_)
            return DbTxStatus::Unknown;
        switch (PQtransactionStatus(conn_))
        {
        case PQTRANS_IDLE: return DbTxStatus::Idle;
        case PQTRANS_ACTIVE: return DbTxStatus::Active;
        case PQTRANS_INTRANS: return DbTxStatus::InTransaction;
        case PQTRANS_INERROR: return DbTxStatus::InError;
        default: return DbTxStatus::Unknown;
        }
    }

    // The server reports these settings by itself at connect and when they change, so no query is
    // sent and a later SET is reflected.
    String DateStyle() const override { return conn_ ? FromUtf8(PQparameterStatus(conn_, "DateStyle")) : String(); }
    String ServerVersion() const override { return conn_ ? FromUtf8(PQparameterStatus(conn_, "server_version")) : String(); }

    DbRoutine Routine(const String& schema, const String& name) override
    {
        // a routine's description is read once per connection: every call of a stored procedure asks for it
        const String key = schema + QChar(1) + name;
        // Character 1 between schema and name keeps pairs such as "a" with "bc" and "ab" with "c"
        // apart.
        if (auto it = routines_.constFind(key); it != routines_.constEnd())
            return it.value();
        // Unquoted names fold to lower case on the server; a quoted part keeps its case.
        const QByteArray sql =
            "SELECT n.nspname, p.proname, p.prokind, p.prorettype, format_type(p.prorettype, NULL), p.proretset,"
            " coalesce(p.proallargtypes, p.proargtypes::oid[])::text,"
            " coalesce(p.proargmodes::text, ''), coalesce(p.proargnames::text, ''),"
            " coalesce((SELECT string_agg(format_type(t, NULL), E'\\x01' ORDER BY o)"
            "   FROM unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) WITH ORDINALITY u(t, o)), ''),"
            " (SELECT t.typtype FROM pg_type t WHERE t.oid = p.prorettype)"
            " FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
            " WHERE p.proname = $2 AND (CASE WHEN $1 = '' THEN pg_function_is_visible(p.oid) ELSE n.nspname = $1 END)";
        // Both are marked as not null on purpose of the query: an empty schema selects by the
        // search path, whereas a null one would fail the CASE test and match nothing. The name is
        // compared exactly, so any folding to lower case has to be done before the call.
        DbParamRow ps(2);
        ps[0].null = false;
        ps[0].text = schema.toUtf8();
        ps[1].null = false;
        ps[1].text = name.toUtf8();
        std::unique_ptr<DbResult> r = Exec(sql, ps);
        const String full = schema.isEmpty() ? name : schema + u'.' + name;
        if (r->RowCount() == 0)
        {
            EDBEngineError e(QStringLiteral("Stored procedure %1 not found").arg(full));
            e.Kind = TDBErrorKind::ObjNotExists;
            throw e;
        }
        // A name alone cannot choose between overloads, so this throws instead of taking one of
        // them.
        if (r->RowCount() > 1)
        {
            EDBEngineError e(QStringLiteral("Stored procedure %1 is overloaded; its parameters cannot be read").arg(full));
            e.Kind = TDBErrorKind::Other;
            throw e;
        }
        DbRoutine rt;
        rt.schema = String::fromUtf8(r->Value(0, 0));
        rt.name = String::fromUtf8(r->Value(0, 1));
        rt.procedure = r->Value(0, 2) == "p";
        rt.returnType = r->Value(0, 3).toUInt();
        rt.returnTypeName = String::fromUtf8(r->Value(0, 4));
        rt.returnsSet = r->Value(0, 5) == "t";
        // The number of types sets the number of arguments. The server stores no modes when all
        // arguments are plain inputs, so that list is empty and each mode becomes 'i'; missing
        // names become empty strings in the same way.
        const QStringList types = ParseArray(String::fromUtf8(r->Value(0, 6)));
        const QStringList modes = ParseArray(String::fromUtf8(r->Value(0, 7)));
        const QStringList names = ParseArray(String::fromUtf8(r->Value(0, 8)));
        const QStringList typeNames = String::fromUtf8(r->Value(0, 9)).split(QChar(1), Qt::KeepEmptyParts);
        for (int i = 0; i < types.size(); ++i)
        {
            DbRoutineArg a;
            a.type = types[i].toUInt();
            a.typeName = i < typeNames.size() ? typeNames[i] : String();
            a.name = i < names.size() ? names[i] : String();
            a.mode = i < modes.size() && !modes[i].isEmpty() ? char(modes[i][0].unicode()) : 'i';
            rt.args.push_back(a);
        }
        // Only a single match gets this far, so a missing or overloaded routine is looked up again
        // at the next request.
        routines_.insert(key, rt);
        // a call's columns are its description's unless it returns rows or a table's row, whose columns may change
        if (!rt.returnsSet && r->Value(0, 10) != "c")
            callable_.insert((QuoteIdent(rt.schema) + u'.' + QuoteIdent(rt.name)).toUtf8());
        return rt;
    }

    // Control steps (simple statements) and then one statement, in one pipeline: one round trip. A kept statement
    // not yet made on the server is made in the same pipeline; it is taken for made only when the server says so.
    // stepsRan: every step ran (the statement's own answer came, whatever it says).
    std::unique_ptr<DbResult> RunPipeline(const QList<QByteArray>& steps, const QByteArray& sql, const Bound& b, Kept* k,
                                          bool* stepsRan = nullptr)
    {
        if (PQenterPipelineMode(conn_) != 1)
            throw ConnectionError();
        const int n = int(b.values.size());
        const bool make = k && !k->made;
        // The first send that fails turns this false, and the short-circuit skips those after it.
        // The answers are then not read, since their number would no longer fit.
        bool sent = true;
        for (const QByteArray& step : steps)
            sent = sent && PQsendQueryParams(conn_, step.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        if (make)
            sent = sent && PQsendPrepare(conn_, k->name.constData(), sql.constData(), n, b.types.data());
        if (k)
            sent = sent && PQsendQueryPrepared(conn_, k->name.constData(), n, b.values.data(), b.lengths.data(),
                                               b.formats.data(), 0);
        else
            sent = sent && PQsendQueryParams(conn_, sql.constData(), n, b.types.data(), b.values.data(),
                                             b.lengths.data(), b.formats.data(), 0);
        sent = sent && PQpipelineSync(conn_);
        // each step's answer, the making's, then the statement's; after each the end of its results
        const qsizetype answers = steps.size() + (make ? 1 : 0) + 1;
        PGresult* refused = nullptr;
        qsizetype refusedAt = -1;
        PGresult* result = nullptr;
        // With two steps and a statement not yet prepared there are four answers: 0 and 1 for the
        // steps, 2 for the preparation, 3 for the statement. The last is kept whatever its status;
        // of the others only the first failure is, because later ones merely report that they were
        // skipped.
        for (qsizetype i = 0; sent && i < answers; ++i)
        {
            PGresult* r = PQgetResult(conn_);
            if (!r)
                break;
            const ExecStatusType st = PQresultStatus(r);
            if (i == answers - 1)
                result = r;
            else if (!refused && st == PGRES_FATAL_ERROR)
            {
                refused = r;
                refusedAt = i;
            }
            else
            {
                // A prepared statement is not undone by a rollback, so this stays true even if the
                // run that follows fails.
                if (make && i == steps.size() && st == PGRES_COMMAND_OK)
                    k->made = true;
                PQclear(r);
            }
            if (PGresult* end = PQgetResult(conn_))
                PQclear(end);
        }
        // The sync point must be read before pipeline mode can be left.
        if (sent)
            ReadToSync();
        PQexitPipelineMode(conn_);
        if (!sent || !IsConnected())
        {
            PQclear(refused);
            PQclear(result);
            EDBEngineError e = ConnectionError();
            e.Sql = String::fromUtf8(sql);
            throw e;
        }
        // A refused step is reported with its own text, and stepsRan stays as it was. Check throws
        // here, since only failed results are held in refused.
        if (refused && refusedAt < steps.size())
        {
            PQclear(result);
            Check(refused, steps[refusedAt]);
        }
        // Set before Check, which may throw: the caller needs to know that the steps took effect
        // even when the statement failed.
        if (stepsRan)
            *stepsRan = true;
        if (refused)
        {
            // the kept statement's making was refused: the server's reason, not the skipped run's
            PQclear(result);
            return Check(refused, sql);
        }
        return Check(result, sql);
    }

    // A routine call: the text the layer makes for a described routine ("SELECT * FROM "s"."r"(...)" or "CALL
    // "s"."r"(...)") whose result's columns its description fixes (not a set, not a table's row). Such a call goes
    // as a statement kept on the connection, parsed and planned once instead of at every call (a constant's value
    // is read dozens of times a document).
    Kept* KeptFor(const QByteArray& sql, const Bound& b)
    {
        // Only the exact quoted form is recognised; any other text is run as an ordinary
        // statement.
        const QByteArray head = sql.startsWith("SELECT * FROM \"") ? QByteArray("SELECT * FROM ")
                                : sql.startsWith("CALL \"")       ? QByteArray("CALL ")
                                                                   : QByteArray();
        if (head.isEmpty() || !sql.endsWith(')'))
            return nullptr;
        // For SELECT * FROM "app"."rate"($1) the part between the head and the parenthesis is
        // "app"."rate", the form Routine() puts into callable_. A name that itself holds a
        // parenthesis is cut short, is not found, and goes the ordinary way.
        const qsizetype open = sql.indexOf('(', head.size());
        if (open < 0 || !callable_.contains(sql.mid(head.size(), open - head.size())))
            return nullptr;
        auto it = kept_.find(sql);
        // The prepared statement has fixed parameter types, so a call with others goes unprepared
        // and leaves the kept one in place.
        if (it != kept_.end())
            return it->types == b.types ? &it.value() : nullptr;
        if (kept_.size() >= kMaxKept)
            return nullptr;
        Kept k;
        // The counter is not reset by ForgetKept, so a new name cannot collide with an old
        // statement whose DEALLOCATE is still waiting.
        k.name = "qlv_apel_" + QByteArray::number(++keptSeq_);
        k.types = b.types;
        // The pointer refers into the hash and ends with its next insertion or clearing, so it is
        // for use within the current call only.
        return &kept_.insert(sql, k).value();
    }

    // A kept statement the server no longer has or can no longer answer in its first shape (its routine replaced
    // by another session): the statements kept are forgotten, and outside a transaction the call goes once more as
    // a statement of its own, as it went before it was kept.
    static bool Stale(const EDBEngineError& e)
    {
        // 26000 means that the server knows no statement of that name. 0A000 covers many
        // unsupported features, so the text picks out the one about a cached plan whose result
        // type changed; in that case the statement still exists on the server.
        return e.SqlState == u"26000" || (e.SqlState == u"0A000" && e.Primary.contains(u"cached plan"));
    }
    std::unique_ptr<DbResult> Again(const QByteArray& sql, const Bound& b, Kept* k)
    {
        try
        {
            return RunPipeline({}, sql, b, k);
        }
        catch (const EDBEngineError& e)
        {
            if (!Stale(e))
                throw;
            // k points into kept_ and is gone after this line; the second attempt needs only sql
            // and b.
            ForgetKept(e.SqlState != u"26000");
            // Inside a transaction the error has already failed it, and the server would refuse a
            // repeat until the rollback. The caller gets the original error instead.
            if (!IsConnected() || TxStatus() != DbTxStatus::Idle)
                throw;
        }
        return Check(PQexecParams(conn_, sql.constData(), int(b.values.size()), b.types.data(), b.values.data(),
                                  b.lengths.data(), b.formats.data(), 0),
                     sql);
    }

    // The kept statements forgotten (their routines may have changed); those the server still holds are let go
    // before the next statement run outside a transaction (where one the server lost meanwhile, refused, undoes
    // nothing of the caller's).
    void ForgetKept(bool serverHasThem)
    {
        // Statements that were not yet made have nothing on the server to release. The texts are
        // joined, as in "DEALLOCATE qlv_apel_7; ", and wait for LetGo.
        if (serverHasThem)
            for (const Kept& k : std::as_const(kept_))
                if (k.made)
                    letGo_ += "DEALLOCATE " + k.name + "; ";
        kept_.clear();
        // This also empties callable_, so a call is kept again only after Routine() has read the
        // description anew.
        ForgetRoutines();
    }
    void LetGo()
    {
        if (letGo_.isEmpty() || TxStatus() != DbTxStatus::Idle)
            return;
        // The list is emptied before it is sent, so a refused DEALLOCATE is not tried again with
        // each later statement.
        PQclear(PQexec(conn_, std::exchange(letGo_, QByteArray()).constData()));
    }

    // In pipeline mode, what is left up to the synchronisation point.
    void ReadToSync()
    {
        // A null from PQgetResult does not mean the end in pipeline mode, as it also separates the
        // results of two statements. The limit of 16 nulls, counted over the whole call, bounds
        // the loop if no sync result comes.
        for (int idle = 0; idle < 16;)
        {
            PGresult* r = PQgetResult(conn_);
            if (!r)
            {
                if (!IsConnected())
                    break;
                ++idle;   // between results; the sync point follows
                continue;
            }
            const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (sync)
                break;
        }
    }

    // What a session may change under the descriptions read: its search path, or a routine created, replaced or
    // dropped on this connection. The calls kept go with a routine changed here; a DISCARD ALL or DEALLOCATE ALL
    // took them from the server.
    void ForgetRoutinesIfChanged(const QByteArray& sql)
    {
        // With nothing remembered there is nothing to go stale, so the text need not be examined.
        if (routines_.isEmpty() && kept_.isEmpty())
            return;
        // Only the first 256 bytes are looked at, which spares lowering a long text. This runs
        // before the statement itself; if that then fails, the cost is a description read once
        // more.
        const QByteArray head = sql.left(256).trimmed().toLower();
        const bool ddl = head.startsWith("create") || head.startsWith("drop") || head.startsWith("alter") ||
                         head.startsWith("do");
        const bool routine = ddl && (head.contains("function") || head.contains("procedure"));
        // These two remove the statements on the server themselves, so no DEALLOCATE is queued. A
        // changed routine drops all kept statements, not just its own, and does queue them.
        if ((head.startsWith("discard") || head.startsWith("deallocate")) && head.contains("all"))
            ForgetKept(false);
        else if (routine)
            ForgetKept(true);
        // "set" matches more than search path changes, at the price of another read. The search
        // for search_path anywhere in the head catches forms such as a set_config call.
        if (head.startsWith("set") || head.startsWith("reset") || head.startsWith("discard") ||
            head.contains("search_path") || routine)
            ForgetRoutines();
    }
    // callable_ is derived from the descriptions, so both go together. The kept statements may
    // stay: KeptFor asks callable_ first, so they rest until their routine is described again.
    void ForgetRoutines()
    {
        routines_.clear();
        callable_.clear();
    }

    DbTableInfo TableInfo(uint32_t oid) override
    {
        DbTableInfo info;
        info.oid = oid;
        // libpq gives table 0 for a result column that is computed, so no query is needed.
        if (oid == 0)
            return info;
        auto it = tables_.find(oid);
        if (it != tables_.end())
            return it.value();
        DbParamRow ps(1);
        ps[0].null = false;
        ps[0].text = QByteArray::number(oid);
        std::unique_ptr<DbResult> t =
            Exec("SELECT n.nspname, c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                 " WHERE c.oid = $1::oid", ps);
        if (t->RowCount() == 1)
        {
            info.schema = String::fromUtf8(t->Value(0, 0));
            info.name = String::fromUtf8(t->Value(0, 1));
        }
        // System columns have numbers below 1 and dropped ones stay in the catalogue, so both are
        // filtered out. The numbers can therefore have gaps, which ColumnByNumber allows for. Each
        // column of a composite primary key is flagged.
        std::unique_ptr<DbResult> c =
            Exec("SELECT a.attname, a.attnum, a.attnotnull, a.atthasdef,"
                 " EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = a.attrelid AND i.indisprimary"
                 "         AND a.attnum = ANY (i.indkey))"
                 " FROM pg_attribute a WHERE a.attrelid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped"
                 " ORDER BY a.attnum", ps);
        for (int i = 0; i < c->RowCount(); ++i)
        {
            DbTableColumn col;
            col.name = String::fromUtf8(c->Value(i, 0));
            col.number = c->Value(i, 1).toInt();
            col.notNull = c->Value(i, 2) == "t";
            col.hasDefault = c->Value(i, 3) == "t";
            col.inPrimaryKey = c->Value(i, 4) == "t";
            info.columns.push_back(col);
        }
        tables_.insert(oid, info);
        return info;
    }

    // Called from inside libpq while it reads a result, so the handler must not run another
    // command on this connection. The result belongs to libpq and must not be cleared here.
    void Notice(const PGresult* res)
    {
        if (OnNotice)
            OnNotice(FromUtf8(PQresultErrorMessage(res)).trimmed());
    }

private:
    // Turns a one-dimensional array text into its elements: {a,"b,c"} gives a and b,c. Text
    // without braces, such as the empty string that stands for a missing array, gives an empty
    // list.
    static QStringList ParseArray(const String& s)
    {
        // "{a,b,\"c d\"}" as the server prints arrays
        QStringList out;
        if (s.startsWith(u'['))   // "[0:1]={...}": an array whose lower bound is not 1
        {
            const qsizetype eq = s.indexOf(u'=');
            return eq < 0 ? out : ParseArray(s.mid(eq + 1));
        }
        if (s.size() < 2 || s[0] != u'{')
            return out;
        String cur;
        bool quoted = false, any = false;
        // The bounds leave out the outer braces. Inside quotes a comma is plain text and a
        // backslash takes the next character literally.
        for (int i = 1; i < s.size() - 1; ++i)
        {
            const QChar ch = s[i];
            if (quoted)
            {
                if (ch == u'\\' && i + 1 < s.size() - 1)
                    cur += s[++i];
                else if (ch == u'"')
                    quoted = false;
                else
                    cur += ch;
            }
            else if (ch == u'"')
                quoted = true, any = true;
            else if (ch == u',')
            {
                out << cur;
                cur.clear();
            }
            else
                cur += ch, any = true;
        }
        // The last element has no comma after it. any tells {} with no elements from {""} with one
        // empty element.
        if (any || !out.isEmpty())
            out << cur;
        return out;
    }

    // Throws before libpq is handed a null or broken connection; it does not reconnect. The state
    // tested is the last one libpq saw, so a link that dropped silently shows only at the next
    // exchange.
    void CheckOpen(const QByteArray& sql)
    {
        if (IsConnected())
            return;
        EDBEngineError e(QStringLiteral("The connection to the database server is not open"));
        e.Kind = TDBErrorKind::ServerGone;
        e.Sql = String::fromUtf8(sql);
        throw e;
    }

    EDBEngineError ConnectionError() const
    {
        // No PGconn at all means that libpq could not allocate one.
        String msg = conn_ ? FromUtf8(PQerrorMessage(conn_)).trimmed() : QStringLiteral("out of memory");
        // libpq prefixes connection failures with the target; keep the server's own words
        EDBEngineError e(msg);
        e.Primary = msg;
        e.Severity = QStringLiteral("FATAL");
        e.Kind = TDBErrorKind::ServerGone;
        // There is no result to take an SQLSTATE from when connecting fails, so the cause is read
        // from the message. What matches none of these texts stays ServerGone.
        if (msg.contains(u"password authentication failed"))
            e.Kind = TDBErrorKind::UserPwdInvalid, e.SqlState = QStringLiteral("28P01");
        else if (msg.contains(u"is not permitted to log in"))
            e.Kind = TDBErrorKind::AccountLocked, e.SqlState = QStringLiteral("28000");
        else if (msg.contains(u"does not exist"))
            e.Kind = TDBErrorKind::ObjNotExists;
        return e;
    }

    // Only reads r; the caller still has to clear it. The fields are copied, so the error outlives
    // the result.
    EDBEngineError ResultError(const PGresult* r, const QByteArray& sql) const
    {
        auto field = [&](int code) { return FromUtf8(PQresultErrorField(r, code)); };
        EDBEngineError e;
        // The non-localized severity reads the same in every server language; the other one serves
        // servers that do not send it.
        e.Severity = field(PG_DIAG_SEVERITY_NONLOCALIZED);
        if (e.Severity.isEmpty())
            e.Severity = field(PG_DIAG_SEVERITY);
        e.SqlState = field(PG_DIAG_SQLSTATE);
        e.Primary = field(PG_DIAG_MESSAGE_PRIMARY);
        e.Detail = field(PG_DIAG_MESSAGE_DETAIL);
        e.Hint = field(PG_DIAG_MESSAGE_HINT);
        e.Constraint = field(PG_DIAG_CONSTRAINT_NAME);
        e.Table = field(PG_DIAG_TABLE_NAME);
        e.Schema = field(PG_DIAG_SCHEMA_NAME);
        e.Column = field(PG_DIAG_COLUMN_NAME);
        e.Context = field(PG_DIAG_CONTEXT);
        e.Sql = String::fromUtf8(sql);
        if (e.Primary.isEmpty())
        {
            // errors made by libpq itself (a broken connection) carry only a text
            String msg = FromUtf8(PQresultErrorMessage(r)).trimmed();
            if (msg.isEmpty() && conn_)
                msg = FromUtf8(PQerrorMessage(conn_)).trimmed();
            // The prefix is eight characters long, counting its two spaces, and repeats what
            // Severity says.
            if (msg.startsWith(u"FATAL:  "))
                msg = msg.mid(8);
            e.Primary = msg;
            if (e.Severity.isEmpty())
                e.Severity = QStringLiteral("FATAL");
        }
        // The kind follows from the SQLSTATE unless the connection is gone, which then matters
        // more to the caller. BuildMessage comes last because it works on the fields set above.
        e.Kind = EDBEngineError::KindFromSqlState(e.SqlState);
        if (!IsConnected())
            e.Kind = TDBErrorKind::ServerGone;
        e.BuildMessage();
        return e;
    }

    // Takes ownership of r: a good result passes to the PgResult, a failed one is cleared before
    // the throw. A null r means that libpq could not even produce a result, so the connection's
    // own message is used. COPY IN counts as success and leaves the connection waiting for data.
    std::unique_ptr<DbResult> Check(PGresult* r, const QByteArray& sql)
    {
        const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY || st == PGRES_COPY_IN)
            return std::make_unique<PgResult>(r);
        if (!r)
        {
            EDBEngineError e = ConnectionError();
            e.Sql = String::fromUtf8(sql);
            throw e;
        }
        EDBEngineError e = ResultError(r, sql);
        // a routine replaced by another session (gone, or no longer alone under its name) no longer matches its
        // description
        if (const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            state && (std::strcmp(state, "42883") == 0 || std::strcmp(state, "42725") == 0))
            ForgetRoutines();
        // Both the error fields and the SQLSTATE above are read out of r, so it can be cleared
        // only now.
        PQclear(r);
        // drain what a broken or multi-result command left behind
        if (conn_ && IsConnected())
            while (PGresult* more = PQgetResult(conn_))
                PQclear(more);
        throw e;
    }

    PGconn* conn_ = nullptr;
    QByteArray copySql_;
    QHash<uint32_t, DbTableInfo> tables_;
    QHash<String, DbRoutine> routines_;
    // the routines whose calls are kept ("schema"."name" as the layer writes them) and the calls kept, by text
    QSet<QByteArray> callable_;
    QHash<QByteArray, Kept> kept_;
    int keptSeq_ = 0;
    // DEALLOCATE texts that LetGo sends at the next chance outside a transaction.
    QByteArray letGo_;
};

// arg is the connection object that Connect registered.
void NoticeReceiver(void* arg, const PGresult* res) { static_cast<PgConnection*>(arg)->Notice(res); }

// Drivers whose client library is not installed here: connecting reports it clearly.
class MissingClientConnection final : public DbConnection
{
public:
    // The text is thrown by each operation that needs a server. Disconnect, Deallocate and
    // CopyAbort do nothing instead, so cleaning up after a failed connect raises no second error.
    explicit MissingClientConnection(String what) : what_(std::move(what)) {}
    void Connect(const DbConnectParams&) override { Fail(); }
    void Disconnect() override {}
    bool IsConnected() const override { return false; }
    std::unique_ptr<DbResult> Exec(const QByteArray&, const DbParamRow&) override { Fail(); }
    void Prepare(const QByteArray&, const QByteArray&, const std::vector<uint32_t>&) override { Fail(); }
    std::unique_ptr<DbResult> ExecPrepared(const QByteArray&, const DbParamRow&) override { Fail(); }
    void Deallocate(const QByteArray&) override {}
    int ExecPreparedBatch(const QByteArray&, const std::vector<DbParamRow>&, int, int, int64_t&,
                          std::unique_ptr<EDBEngineError>&) override { Fail(); }
    int64_t CopyIn(const QByteArray&, const QByteArray&) override { Fail(); }
    void CopyBegin(const QByteArray&) override { Fail(); }
    void CopyPut(const QByteArray&) override { Fail(); }
    int64_t CopyEnd() override { Fail(); }
    void CopyEndAsync() override { Fail(); }
    int64_t CopyResult() override { Fail(); }
    void CopyAbort(const QByteArray&) override {}
    void CopyOutBegin(const QByteArray&) override { Fail(); }
    bool CopyOutGet(QByteArray&, qsizetype, int64_t&) override { Fail(); }
    DbTxStatus TxStatus() const override { return DbTxStatus::Unknown; }
    String DateStyle() const override { return String(); }
    DbRoutine Routine(const String&, const String&) override { Fail(); }
    DbTableInfo TableInfo(uint32_t) override { Fail(); }
    String ServerVersion() const override { return String(); }

private:
    // Being noreturn lets the methods with a result type end in this call without a return
    // statement.
    [[noreturn]] void Fail() const
    {
        EDBEngineError e(what_);
        e.Kind = TDBErrorKind::NoDriver;
        throw e;
    }
    String what_;
};

} // namespace

// The identifier is matched without regard to case or outer blanks, so " PG " works. An unknown
// one throws here, while the Oracle names give an object whose Connect throws.
std::unique_ptr<DbConnection> CreateDbConnection(const String& driverId)
{
    const String id = driverId.trimmed().toLower();
    if (id == u"pg" || id == u"postgresql" || id == u"postgres")
        return std::make_unique<PgConnection>();
    if (id == u"ora" || id == u"oracle")
        return std::make_unique<MissingClientConnection>(
            QStringLiteral("No Oracle client is available on this computer: Oracle databases cannot be opened here"));
    EDBEngineError e(QStringLiteral("Unknown database driver \"%1\"").arg(driverId));
    e.Kind = TDBErrorKind::NoDriver;
    throw e;
}

// Writes one value in COPY's text format; the tabs between values and the newline after a row are
// left to the caller. A null is the bare \N, and a text that reads \N gets its backslash doubled,
// so the two stay distinct.
void AppendCopyValue(QByteArray& out, const DbParam& p)
{
    if (p.null)
    {
        out += "\\N";
        return;
    }
    if (p.binary)
    {
        // The backslash is doubled because COPY removes one level of escaping. Bytes 01 FF are
        // written as \\x01ff, and the bytea input then sees \x01ff.
        out += "\\\\x";
        out += p.text.toHex();
        return;
    }
    AppendCopyText(out, p.text.constData(), p.text.size());
}

// Escapes the characters that COPY would take for structure: a tab inside a value becomes a
// backslash and t, so it does not end the column. Working byte by byte suits UTF-8, where these
// codes do not occur inside longer characters.
void AppendCopyText(QByteArray& out, const char* s, qsizetype n)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i)
    {
        const char ch = s[i];
        if (ch != '\\' && ch != '\t' && ch != '\n' && ch != '\r')
            continue;
        // Unescaped runs are copied whole; start marks the first byte not yet written, and the
        // append after the loop takes the final run.
        out.append(s + start, i - start);
        out += '\\';
        out += ch == '\\' ? '\\' : ch == '\t' ? 't' : ch == '\n' ? 'n' : 'r';
        start = i + 1;
    }
    out.append(s + start, n - start);
}

} // namespace platform
