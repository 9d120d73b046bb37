// Queries, stored procedures, cached updates and array execution against the real server.
#include "DbFixture.h"

#include "platform/db/Errors.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"

namespace
{
QString Scalar(TConnection& c, const char* sql) { return c.ExecSQLScalar(QString::fromUtf8(sql)).AsString(); }
// A routine of one parameter "a" called with A: its result, or its first output.
int CallA(TConnection& c, const char* Name, int A)
{
    TStoredProc sp;
    sp.SetConnection(&c);
    sp.SetStoredProcName(QString::fromUtf8(Name));
    // Prepare fetches the parameters from the server, so ParamByName can find "a" only after it.
    sp.Prepare();
    sp.ParamByName(QStringLiteral("a")).SetAsInteger(A);
    sp.ExecProc();
    // A function's result sits at index 0, ahead of its inputs, while output parameters keep their
    // declared place. Taking the first parameter that is not a pure input covers both.
    for (int i = 0; i < sp.Params().Count(); ++i)
        if (sp.Params()[i].ParamType() != ptInput)
            return sp.Params()[i].AsInteger();
    // Reached when the routine has nothing but inputs. No test here expects -1, so it shows up as
    // a failed comparison.
    return -1;
}
} // namespace

// Each distinct name gets one number, given at its first appearance: ":a, :b, :a" becomes "$1, $2,
// $1" and the name list holds a and b once each. A colon inside a literal, a quoted identifier, a
// comment, a dollar-quoted body or a :: cast is left as it stands.
TEST(SqlText, NamedParametersBecomeNumberedOutsideQuotesCommentsAndCasts)
{
    struct Case
    {
        const char* in;
        const char* out;
        std::vector<const char*> names;
    } cases[] = {
        {"SELECT :a, :b, :a", "SELECT $1, $2, $1", {"a", "b"}},
        {"SELECT x::numeric FROM t WHERE y = :P0", "SELECT x::numeric FROM t WHERE y = $1", {"P0"}},
        {"SELECT ':no', \":no\" -- :no\n, /* :no */ :yes", "SELECT ':no', \":no\" -- :no\n, /* :no */ $1", {"yes"}},
        {"DO $$ BEGIN PERFORM f(':x'); END $$; SELECT :y", "DO $$ BEGIN PERFORM f(':x'); END $$; SELECT $1", {"y"}},
        {"SELECT 'it''s :q' || :Q1", "SELECT 'it''s :q' || $1", {"Q1"}},
        {"SELECT E'\\':x' , :z", "SELECT E'\\':x' , $1", {"z"}},
    };
    for (const Case& c : cases)
    {
        const platform::PreparedText t = platform::PrepareSqlText(QString::fromUtf8(c.in));
        EXPECT_EQ(t.sql.toStdString(), c.out) << c.in;
        // This has to be an ASSERT, because the loop below indexes t.names by the expected count.
        ASSERT_EQ(t.names.size(), c.names.size()) << c.in;
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(t.names[i], QString::fromLatin1(c.names[i]));
    }
}

TEST_F(DbTest, ParametersCarryNullsTypesAndTextUnchanged)
{
    Sql("CREATE TABLE pt (id int, name varchar(40), amount numeric(10,2), day date)");
    TQuery q;
    q.SetConnection(conn_.get());
    q.SQL().SetText(QStringLiteral("INSERT INTO pt VALUES (:id, :name, :amount, :day)"));
    q.ParamByName(QStringLiteral("id")).SetAsInteger(1);
    // The quote, the semicolon and the comment marks must arrive as plain data. If the value were
    // pasted into the statement, the quote would end the literal early.
    q.ParamByName(QStringLiteral("name")).SetAsString(QStringLiteral("O'Brien; DROP TABLE pt --"));
    q.ParamByName(QStringLiteral("amount")).SetAsBCD(TBcd::FromText(QStringLiteral("12.35")));
    q.ParamByName(QStringLiteral("day")).SetAsDate(EncodeDate(2024, 2, 29));
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    // The same query runs a second time with new values. Clear must send a real NULL in place of
    // the text, number and date left from the first run.
    q.ParamByName(QStringLiteral("id")).SetAsInteger(2);
    q.ParamByName(QStringLiteral("name")).Clear();
    q.ParamByName(QStringLiteral("amount")).Clear();
    q.ParamByName(QStringLiteral("day")).Clear();
    q.ExecSQL();
    // Changes only how the server turns dates into text. The stored day is the same, but the
    // concatenation below now prints it as 29.02.2024.
    Sql("SET datestyle TO GERMAN");
    EXPECT_EQ(Scalar(*conn_, "SELECT name || '|' || amount || '|' || day FROM pt WHERE id = 1"),
              QStringLiteral("O'Brien; DROP TABLE pt --|12.35|29.02.2024"));
    EXPECT_EQ(Scalar(*conn_, "SELECT count(*) FROM pt WHERE id = 2 AND name IS NULL AND amount IS NULL AND day IS NULL"),
              QStringLiteral("1"));

    TQuery s;
    s.SetConnection(conn_.get());
    s.SQL().SetText(QStringLiteral("SELECT * FROM pt WHERE coalesce(name, '') = coalesce(:n, '') ORDER BY id"));
    // With a null parameter both sides of the comparison fall back to the empty text, so only row
    // 2, whose name is NULL, matches. Row 1 has a name and stays out.
    s.ParamByName(QStringLiteral("n")).Clear();
    s.Open();
    ASSERT_EQ(s.RecordCount(), 1);
    EXPECT_TRUE(s.FieldByName(QStringLiteral("name"))->IsNull());
    EXPECT_EQ(s.FieldByName(QStringLiteral("amount"))->AsFloat(), 0.0);   // NULL reads as 0
    EXPECT_EQ(s.FieldByName(QStringLiteral("name"))->AsString(), QString());
}

// A routine's description is read once per connection, and read again where it may have changed: replaced on this
// connection, the search path set, or replaced by another session (the call over the old description fails).
TEST_F(DbTest, AStoredProcedureIsDescribedAgainWhenItMayHaveChanged)
{
    // Makes a new component for every look, so whatever is remembered between two calls must live
    // on the connection. The count includes the function's result: one argument gives 2.
    auto params = [&](const char* name) {
        TStoredProc sp;
        sp.SetConnection(conn_.get());
        sp.SetStoredProcName(QString::fromUtf8(name));
        sp.Prepare();
        return sp.Params().Count();
    };
    Sql("CREATE SCHEMA firma2");
    Sql("CREATE FUNCTION firma2.pkg_b(a integer) RETURNS integer LANGUAGE sql AS $$ SELECT a + 1 $$");
    EXPECT_EQ(params("firma2.pkg_b"), 2);
    EXPECT_EQ(params("firma2.pkg_b"), 2);

    Sql("DROP FUNCTION firma2.pkg_b(integer)");
    Sql("CREATE FUNCTION firma2.pkg_b(a integer, b integer) RETURNS integer LANGUAGE sql AS $$ SELECT a + b $$");
    EXPECT_EQ(params("firma2.pkg_b"), 3) << "replaced on this connection";

    // A second session on the same database. What it does to the function does not pass through
    // conn_, so conn_ has no sign that its description is out of date.
    TConnection other(nullptr);
    SetParams(other);
    other.ExecSQL(QStringLiteral("DROP FUNCTION firma2.pkg_b(integer, integer)"));
    other.ExecSQL(QStringLiteral("CREATE FUNCTION firma2.pkg_b(a integer, b integer, c integer) RETURNS integer "
                                 "LANGUAGE sql AS $$ SELECT a + b + c $$"));
    {
        TStoredProc sp;
        sp.SetConnection(conn_.get());
        sp.SetStoredProcName(QStringLiteral("firma2.pkg_b"));
        sp.Prepare();
        // Index 0 is the result, so the values start at 1. The old description still has two
        // arguments here, while the function on the server now wants three.
        for (int i = 1; i < sp.Params().Count(); ++i)
            sp.Params()[i].SetAsInteger(i);
        EXPECT_ANY_THROW(sp.ExecProc()) << "called over the description the other session made stale";
    }
    // The result and a, b and c make 4. Only the failed call above could tell the connection to
    // drop the description with two arguments.
    EXPECT_EQ(params("firma2.pkg_b"), 4) << "read again after the failed call";

    Sql("CREATE SCHEMA firma3");
    Sql("CREATE FUNCTION firma3.pkg_c() RETURNS integer LANGUAGE sql AS $$ SELECT 3 $$");
    Sql("CREATE FUNCTION firma2.pkg_c(x integer) RETURNS integer LANGUAGE sql AS $$ SELECT x $$");
    Sql("SET search_path TO firma3");
    // The pkg_c in firma3 takes no arguments, which leaves the result alone. The one in firma2 has
    // x as well, so the counts 1 and 2 tell which schema was used.
    EXPECT_EQ(params("pkg_c"), 1);
    Sql("SET search_path TO firma2");
    EXPECT_EQ(params("pkg_c"), 2) << "an unqualified name follows the search path";
}

// A routine's call is kept on the connection (parsed and planned once): the same call with other values gives their
// results, inside a transaction as outside it, and after its routine changed (here, or in another session, or its
// kept statement taken from the server) it is answered as before. A call of a routine returning rows is not kept.
TEST_F(DbTest, ARoutineCallIsKeptOnTheConnectionAndFollowsItsRoutine)
{
    Sql("CREATE SCHEMA firma4");
    Sql("CREATE FUNCTION firma4.pkg_k(a integer) RETURNS integer LANGUAGE sql AS $$ SELECT a + 1 $$");
    Sql("CREATE FUNCTION firma4.pkg_k_rows(n integer) RETURNS SETOF integer LANGUAGE sql AS"
        " $$ SELECT generate_series(1, n) $$");
    auto call = [this](int A) { return CallA(*conn_, "firma4.pkg_k", A); };
    // Counts this session's prepared statements that call the routine. The closing quote and the
    // parenthesis in the pattern keep a search for pkg_k from also counting pkg_k_rows or
    // pkg_k_add.
    auto kept = [this](const char *Name)
    {
        return Scalar(*conn_, (std::string("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE "
                                           "'%\"firma4\".\"") + Name + "\"(%'").c_str());
    };
    // The two values give 2 and 6, so the kept statement takes its argument anew on each call and
    // does not repeat an earlier answer.
    EXPECT_EQ(call(1), 2);
    EXPECT_EQ(call(5), 6);
    EXPECT_EQ(kept("pkg_k"), QStringLiteral("1")) << "one kept statement serves every call";
    TStoredProc rows;
    rows.SetConnection(conn_.get());
    rows.SetStoredProcName(QStringLiteral("firma4.pkg_k_rows"));
    rows.Prepare();
    rows.Params()[0].SetAsInteger(2);
    rows.Open();
    EXPECT_EQ(rows.RecordCount(), 2);
    rows.Close();
    EXPECT_EQ(kept("pkg_k_rows"), QStringLiteral("0"));

    // made on the server in a transaction's first round trip, and kept past its rollback
    Sql("CREATE TABLE firma4.t (v int)");
    Sql("CREATE FUNCTION firma4.pkg_k_add(a integer) RETURNS integer LANGUAGE sql AS"
        " $$ INSERT INTO firma4.t VALUES (a) RETURNING v * 2 $$");
    // Inserts a row and returns twice its value, so the answer shows that the call ran and the
    // table shows whether its transaction lasted.
    auto add = [this](int A) { return CallA(*conn_, "firma4.pkg_k_add", A); };
    conn_->StartTransaction();
    EXPECT_EQ(add(3), 6);
    conn_->Rollback();
    conn_->StartTransaction();
    // The statement was first used in a transaction that was rolled back. PostgreSQL keeps
    // prepared statements through a rollback, so the call must work here without being prepared
    // again under a name already taken.
    EXPECT_EQ(add(4), 8);
    conn_->Commit();
    // Only 4 is left: the 3 went with the rollback, though its call had answered 6.
    EXPECT_EQ(Scalar(*conn_, "SELECT string_agg(v::text, ',') FROM firma4.t"), QStringLiteral("4"));

    // replaced here: the new body answers
    Sql("CREATE OR REPLACE FUNCTION firma4.pkg_k(a integer) RETURNS integer LANGUAGE sql AS $$ SELECT a + 2 $$");
    // The new body gives 1 + 2 = 3; the old one would have given 2.
    EXPECT_EQ(call(1), 3);
    EXPECT_EQ(kept("pkg_k"), QStringLiteral("1")) << "the statement kept before is let go";
    // replaced by another session with other columns: the call goes once more, as a statement of its own
    testsupport::ExecAsSuperuser(testsupport::Server::Retail, db_->Name(),
                                 "DROP FUNCTION firma4.pkg_k(integer); CREATE FUNCTION firma4.pkg_k(a integer, "
                                 "OUT x integer, OUT y integer) LANGUAGE sql AS $$ SELECT a * 100, 0 $$");
    // The old function would give 4. Getting 200, the new x of 2 * 100, shows that the call
    // recovered without an error reaching the caller.
    EXPECT_EQ(call(2), 200);
    EXPECT_EQ(call(3), 300);
    // the kept statements taken from the server behind the layer's back
    Sql("DO $$ BEGIN EXECUTE 'DEALLOCATE ALL'; END $$");
    // DEALLOCATE ALL removed every prepared statement of the session, so a call that names the
    // kept one would fail on the server. The caller must still get 4 * 100.
    EXPECT_EQ(call(4), 400);
    EXPECT_EQ(call(5), 500);
    EXPECT_EQ(Scalar(*conn_, "SELECT 1"), QStringLiteral("1")) << "the connection still works";
}

TEST_F(DbTest, StoredProcedureParametersComeFromTheServer)
{
    Sql("CREATE SCHEMA firma1");
    Sql("CREATE FUNCTION firma1.pkg_a_sum(quelvar_result INOUT numeric, a INOUT numeric, b INOUT numeric)"
        " LANGUAGE plpgsql AS $$ BEGIN quelvar_result := a + b; a := a * 10; END $$");
    Sql("CREATE FUNCTION firma1.pkg_a_name(p varchar) RETURNS varchar LANGUAGE sql AS $$ SELECT upper(p) $$");
    Sql("CREATE FUNCTION firma1.pkg_a_void(p integer) RETURNS void LANGUAGE sql AS $$ SELECT $$");
    Sql("CREATE TABLE firma1.log (v int)");
    Sql("CREATE PROCEDURE firma1.create_temps(n integer) LANGUAGE sql AS $$ INSERT INTO firma1.log VALUES (n) $$");
    Sql("CREATE FUNCTION firma1.pkg_a_rows(n int) RETURNS TABLE (k int, label text) LANGUAGE sql AS"
        " $$ SELECT g, 'r' || g FROM generate_series(1, n) g $$");

    TStoredProc sp;
    sp.SetConnection(conn_.get());
    // The name is given in capitals while the routine was created in small letters; the lookup
    // must find it all the same.
    sp.SetStoredProcName(QStringLiteral("FIRMA1.PKG_A_SUM"));
    sp.Prepare();
    // All three parameters are INOUT and carry the results themselves, so no separate result
    // parameter is added in front.
    ASSERT_EQ(sp.Params().Count(), 3);
    EXPECT_EQ(sp.Params()[0].Name(), QStringLiteral("quelvar_result"));
    EXPECT_EQ(sp.Params()[0].ParamType(), ptInputOutput);
    // Positions count from zero, as the indexes do.
    EXPECT_EQ(sp.Params()[1].Position(), 1);
    EXPECT_EQ(sp.Params()[2].DataType(), ftFMTBcd);
    sp.Params()[0].Clear();
    sp.Params()[1].SetAsInteger(2);
    sp.Params()[2].SetAsBCD(TBcd::FromText(QStringLiteral("3.5")));
    sp.ExecProc();
    // The values written back replace the inputs: 2 + 3.5 gives 5.5 in the first parameter, and a
    // comes back as 2 * 10 = 20.
    EXPECT_EQ(sp.Params()[0].AsBCD().ToText(), QStringLiteral("5.5"));
    EXPECT_EQ(sp.Params()[1].AsInteger(), 20);

    TStoredProc fn;
    fn.SetConnection(conn_.get());
    fn.SetStoredProcName(QStringLiteral("firma1.pkg_a_name"));
    fn.Prepare();
    // A function with a return value gets one parameter more than it declares, named Result and
    // placed before the inputs.
    ASSERT_EQ(fn.Params().Count(), 2);
    EXPECT_EQ(fn.Params()[0].ParamType(), ptResult);
    EXPECT_EQ(fn.Params()[0].Name(), QStringLiteral("Result"));
    EXPECT_EQ(fn.Params()[1].ParamType(), ptInput);
    fn.ParamByName(QStringLiteral("p")).SetAsString(QStringLiteral("abc"));
    fn.ExecProc();
    EXPECT_EQ(fn.Params()[0].AsString(), QStringLiteral("ABC"));

    TStoredProc v;
    v.SetConnection(conn_.get());
    v.SetStoredProcName(QStringLiteral("firma1.pkg_a_void"));
    v.Prepare();
    // A void function gets no result parameter, so index 0 is already its input p.
    ASSERT_EQ(v.Params().Count(), 1);
    v.Params()[0].SetAsInteger(1);
    v.ExecProc();

    TStoredProc pr;
    pr.SetConnection(conn_.get());
    pr.SetStoredProcName(QStringLiteral("FIRMA1.CREATE_TEMPS"));
    pr.Prepare();
    // PostgreSQL runs a procedure with CALL and not with SELECT, so the component has to know
    // which of the two it found.
    EXPECT_TRUE(pr.IsProcedure());
    pr.Params()[0].SetAsInteger(7);
    pr.ExecProc();
    EXPECT_EQ(Scalar(*conn_, "SELECT v FROM firma1.log"), QStringLiteral("7"));

    TStoredProc rows;
    rows.SetConnection(conn_.get());
    rows.SetStoredProcName(QStringLiteral("firma1.pkg_a_rows"));
    rows.Prepare();
    // The columns k and label of the returned table are fields of the result set and not
    // parameters, so only n is counted.
    ASSERT_EQ(rows.Params().Count(), 1);
    rows.Params()[0].SetAsInteger(3);
    // A routine that returns rows is run with Open, which leaves them to be read like those of a
    // query; ExecProc serves the routines above.
    rows.Open();
    EXPECT_EQ(rows.RecordCount(), 3);
    rows.Last();
    EXPECT_EQ(rows.FieldByName(QStringLiteral("label"))->AsString(), QStringLiteral("r3"));

    Sql("CREATE FUNCTION firma1.pkg_a_sum(x int) RETURNS int LANGUAGE sql AS $$ SELECT x $$");
    // The name now stands for two functions with different arguments. Prepare has only the name to
    // go by, so it refuses and does not pick one of them.
    TStoredProc over;
    over.SetConnection(conn_.get());
    over.SetStoredProcName(QStringLiteral("firma1.pkg_a_sum"));
    EXPECT_THROW(over.Prepare(), EDBEngineError);
    TStoredProc missing;
    missing.SetConnection(conn_.get());
    missing.SetStoredProcName(QStringLiteral("firma1.nothing_here"));
    EXPECT_THROW(missing.Prepare(), EDBEngineError);
}

TEST_F(DbTest, CachedUpdatesApplyAndReconcileARefusedRowAmongGoodOnes)
{
    Sql("CREATE TABLE cu (id int PRIMARY KEY, name varchar(10) NOT NULL, qty int CHECK (qty >= 0))");
    Sql("INSERT INTO cu VALUES (1, 'one', 1), (2, 'two', 2), (3, 'three', 3)");
    TQuery q;
    q.SetConnection(conn_.get());
    q.SetCachedUpdates(true);
    // The column twice is computed and does not exist in cu, so the statements written for the
    // changed rows must leave it out.
    q.SQL().SetText(QStringLiteral("SELECT id, name, qty, qty * 2 AS twice FROM cu ORDER BY id"));
    q.Open();
    // a good edit, a refused edit, a delete and a good insert
    q.Edit();
    q.FieldByName(QStringLiteral("name"))->SetAsString(QStringLiteral("uno"));
    q.Post();
    q.Next();
    q.Edit();
    // Breaks the check qty >= 0. With cached updates Post only notes the change, so the refusal
    // comes later, from ApplyUpdates.
    q.FieldByName(QStringLiteral("qty"))->SetAsInteger(-5);
    q.Post();
    q.Next();
    q.Delete();
    q.Append();
    // The new row never gets a qty. It stays NULL, which the check allows, and the summary query
    // below shows it as -1.
    q.FieldByName(QStringLiteral("id"))->SetAsInteger(4);
    q.FieldByName(QStringLiteral("name"))->SetAsString(QStringLiteral("four"));
    q.Post();
    EXPECT_EQ(q.ChangeCount(), 4);

    std::vector<QString> seen;
    // Notes each refused row as its id and SQLSTATE. raSkip passes over the row but keeps its
    // change in the log, so it can be corrected and sent again.
    q.OnReconcileError = [&](TDataSet* ds, EDBEngineError& e, TUpdateKind kind, TReconcileAction& action) {
        seen.push_back(ds->FieldByName(QStringLiteral("id"))->AsString() + u':' + e.SqlState);
        EXPECT_EQ(kind, ukModify);
        action = raSkip;
    };
    // as a post does: one transaction; a refusal undoes it and the whole log stays for the retry
    conn_->StartTransaction();
    // -1 sets no limit on errors, so the rows after the refused one are still written. The return
    // value is the number of refused rows.
    EXPECT_EQ(q.ApplyUpdates(-1), 1);
    ASSERT_EQ(seen.size(), 1u);
    // 23514 is PostgreSQL's code for a violated check constraint. The refusal itself must not
    // spoil the open transaction, or the query below could not run in it.
    EXPECT_EQ(seen[0], QStringLiteral("2:23514"));
    const char* rows = "SELECT string_agg(id || '=' || name || '/' || coalesce(qty, -1), ',' ORDER BY id) FROM cu";
    EXPECT_EQ(Scalar(*conn_, rows), QStringLiteral("1=uno/1,2=two/2,4=four/-1"));   // the good ones went through
    conn_->Rollback();
    EXPECT_EQ(Scalar(*conn_, rows), QStringLiteral("1=one/1,2=two/2,3=three/3"));
    // The three changes that had gone through count as well. Applying does not empty the log, so
    // after the rollback nothing the user entered is lost.
    EXPECT_EQ(q.ChangeCount(), 4);
    ASSERT_TRUE(q.Locate(QStringLiteral("id"), Variant(2)));
    // The server's message stays with the row past the rollback and is read from the current row,
    // which is why Locate comes first.
    EXPECT_TRUE(q.RowError().contains(QStringLiteral("check constraint")));

    // Corrects the refused row in place. The other three changes are untouched and go to the
    // server again with it.
    q.Edit();
    q.FieldByName(QStringLiteral("qty"))->SetAsInteger(5);
    q.Post();
    conn_->StartTransaction();
    EXPECT_EQ(q.ApplyUpdates(0), 0);
    conn_->Commit();
    // Clears the log, and is called only once the server has committed. Done earlier, a failed
    // commit would leave nothing to send again.
    q.CommitUpdates();
    EXPECT_EQ(q.ChangeCount(), 0);
    EXPECT_EQ(Scalar(*conn_, rows), QStringLiteral("1=uno/1,2=two/5,4=four/-1"));
    EXPECT_TRUE(q.RowError().isEmpty());
}

TEST_F(DbTest, ApplyUpdatesWithAnErrorLimitWritesNothingWhenExceeded)
{
    Sql("CREATE TABLE lim (id int PRIMARY KEY, v int CHECK (v > 0))");
    Sql("INSERT INTO lim VALUES (1, 1), (2, 2)");
    TQuery q;
    q.SetConnection(conn_.get());
    q.SetCachedUpdates(true);
    q.SQL().SetText(QStringLiteral("SELECT * FROM lim ORDER BY id"));
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("v"))->SetAsInteger(10);
    q.Post();
    q.Next();
    q.Edit();
    q.FieldByName(QStringLiteral("v"))->SetAsInteger(-1);
    q.Post();
    // Shared by both calls of ApplyUpdates below; what differs between them is the limit.
    q.OnReconcileError = [](TDataSet*, EDBEngineError&, TUpdateKind, TReconcileAction& a) { a = raCancel; };
    // A limit of 0 bears no error, so the one refusal also undoes the good row. This holds with no
    // transaction opened by the caller, and raCancel drops no change here.
    EXPECT_EQ(q.ApplyUpdates(0), 1);
    EXPECT_EQ(Scalar(*conn_, "SELECT string_agg(v::text, ',' ORDER BY id) FROM lim"), QStringLiteral("1,2"));
    EXPECT_EQ(q.ChangeCount(), 2);   // all kept: nothing was written

    // raCancel without a limit: the refused change is dropped after the handler saw it, the good one written
    EXPECT_EQ(q.ApplyUpdates(-1), 1);
    // The change still counted is the good one, which stays in the log until CommitUpdates.
    EXPECT_EQ(q.ChangeCount(), 1);
    ASSERT_TRUE(q.Locate(QStringLiteral("id"), Variant(2)));
    // Cancelling puts back the value read from the server, 2, in place of the -1 entered.
    EXPECT_EQ(q.FieldByName(QStringLiteral("v"))->AsInteger(), 2);
    EXPECT_EQ(Scalar(*conn_, "SELECT string_agg(v::text, ',' ORDER BY id) FROM lim"), QStringLiteral("10,2"));
}

TEST_F(DbTest, WithoutCachedUpdatesPostWritesAtOnceAndAFailureKeepsTheEdit)
{
    Sql("CREATE TABLE im (id int PRIMARY KEY, v int CHECK (v > 0))");
    Sql("INSERT INTO im VALUES (1, 1)");
    TQuery q;
    q.SetConnection(conn_.get());
    q.SQL().SetText(QStringLiteral("SELECT * FROM im"));
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("v"))->SetAsInteger(-1);
    EXPECT_THROW(q.Post(), EDBEngineError);
    // The row stays in edit state with the refused value in it, so the user can correct the field
    // and post again without a new Edit.
    EXPECT_EQ(q.State(), dsEdit);
    q.FieldByName(QStringLiteral("v"))->SetAsInteger(3);
    q.Post();
    EXPECT_EQ(Scalar(*conn_, "SELECT v FROM im"), QStringLiteral("3"));
    // Delete needs no Post: the row is gone from the server as soon as the call returns.
    q.Delete();
    EXPECT_EQ(Scalar(*conn_, "SELECT count(*) FROM im"), QStringLiteral("0"));
}

TEST_F(DbTest, ArrayExecutionIsolatesRefusedRowsAndWritesTheRest)
{
    Sql("CREATE TABLE ar (id int PRIMARY KEY, v varchar(5))");
    Sql("INSERT INTO ar VALUES (7, 'old')");
    // Both forms have to give the same errors and the same row counts, whichever way the rows are
    // sent to the server.
    for (const char* text : {"INSERT INTO ar VALUES (:P0, :P1)", "INSERT INTO ar SELECT :P0, :P1"})
    {
        // Row 7 stays in the table so that the batch runs into it on each round.
        Sql("DELETE FROM ar WHERE id <> 7");
        TQuery q;
        q.SetConnection(conn_.get());
        q.SQL().SetText(QString::fromLatin1(text));
        const int n = 2500;
        q.Params().SetArraySize(n);
        for (int i = 0; i < n; ++i)
        {
            q.Params()[0].SetValues(i, Variant(i));
            // "toolong" has seven characters and the column takes five. The other values, v0 to
            // v99, all fit.
            q.Params()[1].SetValues(i, Variant(i == 1500 ? QStringLiteral("toolong") : QStringLiteral("v%1").arg(i % 100)));
        }
        try
        {
            q.Execute(n);
            // Also leaves the test, so the checks after the handler run only if the error was
            // raised.
            FAIL() << "no error";
        }
        catch (EDBArrayError& e)
        {
            ASSERT_EQ(e.Errors.size(), 2u) << text;
            // Rows count from 0 and the ids here are the row numbers, so the clash with the
            // existing id 7 is reported as row 7. The errors come in row order.
            EXPECT_EQ(e.Errors[0].Row, 7);
            EXPECT_EQ(e.Errors[0].Error->Kind, TDBErrorKind::UKViolated);
            EXPECT_EQ(e.Errors[1].Row, 1500);
            EXPECT_EQ(e.Errors[1].Error->Kind, TDBErrorKind::ValueTooLong);
            EXPECT_EQ(e.RowsWritten, n - 2);
        }
        // The 2498 rows written and the old row 7 make 2499.
        EXPECT_EQ(Scalar(*conn_, "SELECT count(*) FROM ar"), QString::number(2500 - 2 + 1)) << text;
    }
    // an outer transaction rolled back takes the written rows with it
    conn_->StartTransaction();
    TQuery u;
    u.SetConnection(conn_.get());
    u.SQL().SetText(QStringLiteral("UPDATE ar SET v = :P1 WHERE id = :P0"));
    u.Params().SetArraySize(3);
    for (int i = 0; i < 3; ++i)
    {
        // The statement mentions P1 before P0, so the values are set by name; the index order used
        // above would be easy to get wrong here.
        u.ParamByName(QStringLiteral("P0")).SetValues(i, Variant(i));
        u.ParamByName(QStringLiteral("P1")).SetValues(i, Variant(QStringLiteral("new")));
    }
    u.Execute(3);
    // The ids 0, 1 and 2 were all written by the loop above, so each of the three parameter sets
    // finds one row.
    EXPECT_EQ(u.RowsAffected(), 3);
    conn_->Rollback();
    EXPECT_EQ(Scalar(*conn_, "SELECT count(*) FROM ar WHERE v = 'new'"), QStringLiteral("0"));
}

TEST_F(DbTest, ArrayBatchInsideATransactionIsAnsweredByTheNextCall)
{
    // Inside the caller's transaction a batch's answer comes with the next call on the connection: a refused
    // row there raises that batch's error before the call does anything, with the refused rows named.
    Sql("CREATE TABLE par (id int PRIMARY KEY)");
    Sql("INSERT INTO par VALUES (1)");
    Sql("CREATE TABLE ch (id int PRIMARY KEY, p int REFERENCES par, v varchar(5))");
    Sql("INSERT INTO ch VALUES (3, 1, 'old')");
    // Builds a batch of n rows with ids from first on. At badKey the id becomes 3, which ch
    // already holds, and at badParent the parent becomes 99, which par lacks. Since the ids are
    // positive, -1 means that no row is spoiled.
    auto batch = [&](int first, int n, int badKey, int badParent) {
        auto q = std::make_unique<TQuery>();
        q->SetConnection(conn_.get());
        q->SQL().SetText(QStringLiteral("INSERT INTO ch VALUES (:P0, :P1, :P2)"));
        q->Params().SetArraySize(n);
        for (int i = 0; i < n; ++i)
        {
            const int id = first + i;
            q->Params()[0].SetValues(i, Variant(id == badKey ? 3 : id));
            q->Params()[1].SetValues(i, Variant(id == badParent ? 99 : 1));
            q->Params()[2].SetValues(i, Variant(QStringLiteral("v%1").arg(id % 100)));
        }
        return q;
    };
    conn_->StartTransaction();
    batch(100, 50, 120, 130)->Execute(50);   // the component is gone before the answer comes
    batch(200, 10, 205, -1)->Execute(10);    // joins the first batch's stream
    try
    {
        // Any call on the connection would do. This one has no fault of its own, so the error it
        // raises can only come from the batches waiting before it.
        conn_->ExecSQL("SELECT 1");
        FAIL() << "the refused rows of the batches were not reported";
    }
    catch (EDBArrayError& e)
    {
        // rows counted over both batches in the order sent
        ASSERT_EQ(e.Errors.size(), 3u);
        // Id 120 is row 120 - 100 = 20 of the first batch, and the bad parent at id 130 is row 30.
        EXPECT_EQ(e.Errors[0].Row, 20);
        EXPECT_EQ(e.Errors[0].Error->Kind, TDBErrorKind::UKViolated);
        EXPECT_EQ(e.Errors[1].Row, 30) << "a refusal that names no row is narrowed down to it";
        EXPECT_EQ(e.Errors[1].Error->Kind, TDBErrorKind::FKViolated);
        // The second batch counts on from the 50 rows of the first: id 205 is its row 5, hence 55.
        EXPECT_EQ(e.Errors[2].Row, 55);
        // Of the 60 rows sent three were refused. The other 57 are written and stay in the
        // caller's open transaction.
        EXPECT_EQ(e.RowsWritten, 57);
    }
    EXPECT_EQ(conn_->TransactionDepth(), 1) << "the caller's transaction is open and usable";
    batch(300, 10, -1, -1)->Execute(10);
    conn_->Commit();
    // The old row, the 57 of the first two batches and the 10 of the third make 68.
    EXPECT_EQ(Scalar(*conn_, "SELECT count(*) FROM ch"), QStringLiteral("68"));

    // A rollback takes a pending batch with it, refused rows or not, and reports nothing.
    conn_->StartTransaction();
    // Id 402 becomes a duplicate, which would raise an error at the next ordinary call. The
    // rollback discards the rows anyway, so it must not throw.
    batch(400, 5, 402, -1)->Execute(5);
    conn_->Rollback();
    EXPECT_EQ(Scalar(*conn_, "SELECT count(*) FROM ch"), QStringLiteral("68"));
    EXPECT_FALSE(conn_->InTransaction());
}

TEST_F(DbTest, ArrayBatchLostWithTheConnectionIsNeverTakenForWritten)
{
    Sql("CREATE TABLE lost (id int)");
    // The server process behind conn_, noted now so that the other session can end it later.
    const QString pid = Scalar(*conn_, "SELECT pg_backend_pid()");
    conn_->StartTransaction();
    TQuery q;
    q.SetConnection(conn_.get());
    q.SQL().SetText(QStringLiteral("INSERT INTO lost VALUES (:P0)"));
    q.Params().SetArraySize(100);
    for (int i = 0; i < 100; ++i)
        q.Params()[0].SetValues(i, Variant(i));
    // Returns without an error although the server's answer is still to come, so a return from
    // Execute inside a transaction does not prove that the rows were written.
    q.Execute(100);
    TConnection other;
    SetParams(other);
    // Ends the session of conn_ from the server side, with its transaction open and the batch not
    // yet confirmed.
    other.ExecSQLScalar(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    try
    {
        // The first call on conn_ since its session ended. It has to raise the loss and must not
        // pass as a commit.
        conn_->Commit();
        FAIL() << "the lost rows were reported as committed";
    }
    catch (EDBEngineError& e)
    {
        EXPECT_EQ(e.Kind, TDBErrorKind::ServerGone);
    }
    // Asked over the other connection, since the session of conn_ is gone.
    EXPECT_EQ(Scalar(other, "SELECT count(*) FROM lost"), QStringLiteral("0"));
}

TEST_F(DbTest, BatchWriterStatementFormsRunWithTypedArrays)
{
    // the statement texts the batch writer builds, parameters typed from the dataset's fields
    Sql("CREATE TABLE bw (id numeric(10), name varchar(20), day date, amount numeric(12,2), flag boolean)");
    Sql("INSERT INTO bw VALUES (1, 'a', '2024-01-01', 1, false), (2, 'b', '2024-01-02', 2, false)");
    TQuery u;
    u.SetConnection(conn_.get());
    // The uneven spaces and the bare carriage returns belong to the text under test; the
    // parameters must be found among them.
    u.SQL().SetText(QStringLiteral("UPDATE bw SET   (  id,name,day,amount,flag) = (SELECT :P0,:P1,:P2,:P3,:P4 )\rWHERE \rid=:P5"));
    // One type for each of P0 to P5, in that order. P5 is the key in the WHERE clause and has the
    // same type as the id in P0.
    const TFieldType types[] = {ftFMTBcd, ftString, ftDate, ftFMTBcd, ftBoolean, ftFMTBcd};
    for (int i = 0; i < 6; ++i)
        u.ParamByName(QStringLiteral("P%1").arg(i)).SetDataType(types[i]);
    u.Params().SetArraySize(2);
    for (int r = 0; r < 2; ++r)
    {
        u.ParamByName(QStringLiteral("P0")).SetValues(r, Variant(TBcd(r + 1)));
        u.ParamByName(QStringLiteral("P1")).SetValues(r, Variant(QStringLiteral("n%1").arg(r)));
        // The second row has no day, so a NULL has to travel inside an array of dates without
        // disturbing the value beside it.
        u.ParamByName(QStringLiteral("P2")).SetValues(r, r ? Variant::Null() : Variant(EncodeDate(2025, 5, 6)));
        u.ParamByName(QStringLiteral("P3")).SetValues(r, Variant(TBcd::FromText(QStringLiteral("9.99"))));
        u.ParamByName(QStringLiteral("P4")).SetValues(r, Variant(true));
        u.ParamByName(QStringLiteral("P5")).SetValues(r, Variant(TBcd(r + 1)));
    }
    u.Execute(2);
    EXPECT_EQ(u.RowsAffected(), 2);
    // Row 1 reads as 1, n0, 2025-05-06, 9.99 and true run together. Row 2 shows a dash where its
    // day is NULL.
    EXPECT_EQ(Scalar(*conn_, "SELECT string_agg(id || name || coalesce(day::text, '-') || amount || flag, ',' ORDER BY id) FROM bw"),
              QStringLiteral("1n02025-05-069.99true,2n1-9.99true"));
    TQuery d;
    d.SetConnection(conn_.get());
    d.SQL().SetText(QStringLiteral("DELETE FROM bw WHERE id = :P0"));
    d.ParamByName(QStringLiteral("P0")).SetDataType(ftFMTBcd);
    // An array of a single row has to work like a longer one.
    d.Params().SetArraySize(1);
    d.ParamByName(QStringLiteral("P0")).SetValues(0, Variant(TBcd(2)));
    d.Execute(1);
    EXPECT_EQ(Scalar(*conn_, "SELECT count(*) FROM bw"), QStringLiteral("1"));
}

TEST_F(DbTest, RefreshKeepsTheRowAndRefusesToDropCachedChanges)
{
    Sql("CREATE TABLE rf (id int PRIMARY KEY, v int)");
    Sql("INSERT INTO rf SELECT g, g FROM generate_series(1, 5) g");
    TQuery q;
    q.SetConnection(conn_.get());
    q.SetCachedUpdates(true);
    q.SQL().SetText(QStringLiteral("SELECT * FROM rf ORDER BY id DESC"));
    q.Open();
    q.Locate(QStringLiteral("id"), Variant(3));
    // Id 5 comes first in this order, so deleting it moves id 3 up one place. Keeping the row
    // number would land on id 2; the row has to be found again by its key.
    Sql("DELETE FROM rf WHERE id = 5");
    Sql("UPDATE rf SET v = 30 WHERE id = 3");
    q.Refresh();
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q.FieldByName(QStringLiteral("id"))->AsInteger(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("v"))->AsInteger(), 30);
    q.Edit();
    q.FieldByName(QStringLiteral("v"))->SetAsInteger(31);
    q.Post();
    // Reading the rows anew would lose the value 31, which exists only in the log. The refusal
    // leaves the change where it is.
    EXPECT_THROW(q.Refresh(), EDatabaseError);
    EXPECT_EQ(q.ChangeCount(), 1);
}

// A name the result repeats, in any case, is numbered after the names before it; a refresh puts each value back
// under its own field.
TEST_F(DbTest, RepeatedColumnNamesAreNumberedAndReadBackUnderTheirOwnFields)
{
    TQuery q;
    q.SetConnection(conn_.get());
    q.SQL().SetText(QStringLiteral("SELECT 1 AS a, 2 AS a, 3 AS \"A\", 4 AS a_1, 5 AS b"));
    q.Open();
    QStringList nume;
    for (int i = 0; i < q.FieldCount(); ++i)
        nume << q.Fields(i)->FieldName() + "=" + q.Fields(i)->AsString();
    // The second a becomes a_1 and the third, in capitals, A_2, keeping its own case. The fourth
    // column is really called a_1, but that name is taken by then, so it becomes a_1_1.
    EXPECT_EQ(nume.join(' '), "a=1 a_1=2 A_2=3 a_1_1=4 b=5");
    q.Refresh();
    // The values must follow the names given at Open, not the names the server sends, where three
    // columns are called a or A.
    EXPECT_EQ(q.FieldByName(QStringLiteral("A_2"))->AsInteger(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("a_1_1"))->AsInteger(), 4);
    // Fields are found whatever the case, which is why a and A count as a repeated name.
    EXPECT_EQ(q.FieldByName(QStringLiteral("B"))->AsInteger(), 5);
}

TEST_F(DbTest, MemoryTableTakesOverAQueryAndClonesShareItsRows)
{
    Sql("CREATE TABLE mt (id int, v varchar(10))");
    Sql("INSERT INTO mt VALUES (1, 'a'), (2, 'b')");
    TQuery q;
    q.SetConnection(conn_.get());
    q.SQL().SetText(QStringLiteral("SELECT * FROM mt ORDER BY id"));
    TMemTable m;
    m.SetData(q);   // opens the query
    EXPECT_EQ(m.RecordCount(), 2);
    // The memory table takes over the width of varchar(10) along with the rows.
    EXPECT_EQ(m.FieldByName(QStringLiteral("v"))->Size(), 10);
    m.Edit();
    m.FieldByName(QStringLiteral("v"))->SetAsString(QStringLiteral("z"));
    m.Post();
    EXPECT_EQ(q.FieldByName(QStringLiteral("v"))->AsString(), QStringLiteral("a"));   // a copy, not shared
}

// A routine's parameters are read once per session; they are read again after the session defines routines itself,
// and after a call finds its routine gone (another session dropped it).
TEST_F(DbTest, StoredProcedureDescriptionFollowsTheRoutinesChanges)
{
    Sql("CREATE SCHEMA firma2");
    Sql("CREATE FUNCTION firma2.pkg_b_f(a integer) RETURNS integer LANGUAGE sql AS $$ SELECT a + 1 $$");
    // Each call goes through a new component, so a description that serves two calls must be kept
    // by the connection.
    auto call = [this](const char *Name, int A) { return CallA(*conn_, Name, A); };
    EXPECT_EQ(call("firma2.pkg_b_f", 1), 2);
    EXPECT_EQ(call("firma2.pkg_b_f", 2), 3) << "the description read once serves the next call";

    // redefined by this session with other parameters
    Sql("DROP FUNCTION firma2.pkg_b_f(integer)");
    // The same names in another order: b now comes first. With a = 4 and b = 5 the answer is 4 *
    // 10 + 5 = 45; values sent in the wrong order would give 54.
    Sql("CREATE FUNCTION firma2.pkg_b_f(b integer, a integer) RETURNS integer LANGUAGE sql AS $$ SELECT a * 10 + b $$");
    {
        TStoredProc sp;
        sp.SetConnection(conn_.get());
        sp.SetStoredProcName(QStringLiteral("firma2.pkg_b_f"));
        sp.Prepare();
        ASSERT_EQ(sp.Params().Count(), 3) << "the new parameters";
        sp.ParamByName(QStringLiteral("a")).SetAsInteger(4);
        sp.ParamByName(QStringLiteral("b")).SetAsInteger(5);
        sp.ExecProc();
        EXPECT_EQ(sp.Params()[0].AsInteger(), 45);
    }

    // dropped by another session: the call fails on the server, the next description finds it missing
    testsupport::ExecAsSuperuser(testsupport::Server::Retail, db_->Name(), "DROP FUNCTION firma2.pkg_b_f");
    {
        TStoredProc sp;
        sp.SetConnection(conn_.get());
        sp.SetStoredProcName(QStringLiteral("firma2.pkg_b_f"));
        // Does not fail, although the function is gone: the description read before is still held,
        // and only the call goes to the server.
        sp.Prepare();
        EXPECT_THROW(sp.ExecProc(), EDBEngineError);
    }
    TStoredProc gone;
    gone.SetConnection(conn_.get());
    gone.SetStoredProcName(QStringLiteral("firma2.pkg_b_f"));
    // The failed call made the connection forget the description, so this time Prepare asks the
    // server and finds no such routine.
    EXPECT_THROW(gone.Prepare(), EDBEngineError);
    EXPECT_EQ(Scalar(*conn_, "SELECT 1"), QStringLiteral("1")) << "the connection still works";
}
