// The connection over the real server: typed results, server errors, nested transactions, lost connections.
#include "DbFixture.h"

#include "platform/db/Driver.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

TEST_F(DbTest, SetConnectedIsReachedByOpenAutoConnectAndRepeatedOpen)
{
    struct Counting : TConnection
    {
        int calls = 0, opened = 0;
        void SetConnected(bool v) override
        {
            ++calls;
            const bool was = Connected();
            TConnection::SetConnected(v);
            if (v && Connected())
            {
                ++opened;
                ExecSQL(QStringLiteral("SET datestyle TO GERMAN")); // statements of the override itself
                (void)was;
            }
        }
    } c;
    SetParams(c);
    TQuery q;
    q.SetConnection(&c);
    q.SQL().SetText(QStringLiteral("SELECT current_setting('DateStyle') AS ds"));
    q.Open();   // automatic connect
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ds"))->AsString(), QStringLiteral("German, DMY"));
    c.SetConnected(true); // already open: the override still runs
    EXPECT_EQ(c.calls, 2);
    EXPECT_EQ(c.opened, 2);
    c.Close();
    EXPECT_FALSE(c.Connected());
}

TEST_F(DbTest, ResultColumnsAreTypedFromTheServer)
{
    Sql("CREATE TABLE t1 (id integer PRIMARY KEY, amount numeric(15,2) NOT NULL, name varchar(40), flag boolean,"
        " day date, at timestamp, raw bytea, note text, big bigint, ratio double precision)");
    Sql("INSERT INTO t1 VALUES (1, 1234.5, 'Ștefan', true, '2024-01-31', '2024-01-31 13:45:06.789', '\\x00ff41',"
        " 'long', 9007199254740993, 0.1)");
    for (const char* style : {"ISO, DMY", "GERMAN", "SQL, MDY", "Postgres, DMY"})
    {
        conn_->ExecSQL(QStringLiteral("SET datestyle TO ") + QString::fromLatin1(style));
        TQuery q;
        q.SetConnection(conn_.get());
        q.SQL().SetText(QStringLiteral("SELECT t.*, amount * 2 AS twice FROM t1 t"));
        q.Open();
        SCOPED_TRACE(style);
        TField* amount = q.FieldByName(QStringLiteral("amount"));
        EXPECT_EQ(amount->DataType(), ftFMTBcd);
        EXPECT_EQ(amount->Precision(), 15);
        EXPECT_EQ(amount->Scale(), 2);
        EXPECT_EQ(amount->AsBCD().ToText(), QStringLiteral("1234.50"));
        EXPECT_TRUE(amount->Required());
        EXPECT_EQ(amount->Origin(), QStringLiteral("t1.amount"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("name"))->DataType(), ftString);
        EXPECT_EQ(q.FieldByName(QStringLiteral("name"))->Size(), 40);
        EXPECT_EQ(q.FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("Ștefan"));
        EXPECT_TRUE(q.FieldByName(QStringLiteral("flag"))->AsBoolean());
        EXPECT_EQ(q.FieldByName(QStringLiteral("day"))->AsDateTime().Value(), EncodeDate(2024, 1, 31).Value());
        EXPECT_NEAR(q.FieldByName(QStringLiteral("at"))->AsDateTime().Value(),
                    EncodeDateTime(2024, 1, 31, 13, 45, 6, 789).Value(), 1e-9);
        EXPECT_EQ(q.FieldByName(QStringLiteral("raw"))->AsBytes(), QByteArray("\x00\xff" "A", 3));
        EXPECT_EQ(q.FieldByName(QStringLiteral("note"))->DataType(), ftMemo);
        EXPECT_EQ(q.FieldByName(QStringLiteral("big"))->AsLargeInt(), int64_t(9007199254740993LL));
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("ratio"))->AsFloat(), 0.1);
        EXPECT_TRUE(q.FieldByName(QStringLiteral("id"))->ProviderFlags().Contains(pfInKey));
        EXPECT_TRUE(q.FieldByName(QStringLiteral("twice"))->ReadOnly());
        EXPECT_TRUE(q.FieldByName(QStringLiteral("twice"))->Origin().isEmpty());
    }
}

// Dates around the ends of 32-bit Unix time (the 32-bit agent's promotions and price dates pass through here).
TEST_F(DbTest, DatesPastTheThirtyTwoBitUnixRangeGoBothWays)
{
    struct Case
    {
        const char* text;
        TDateTime value;
    } cases[] = {
        {"2038-01-19 03:14:07", EncodeDateTime(2038, 1, 19, 3, 14, 7, 0)},
        {"2038-01-19 03:14:08", EncodeDateTime(2038, 1, 19, 3, 14, 8, 0)},
        {"2106-02-07 06:28:16", EncodeDateTime(2106, 2, 7, 6, 28, 16, 0)},
        {"1901-12-13 20:45:51", EncodeDateTime(1901, 12, 13, 20, 45, 51, 0)},
    };
    Sql("CREATE TABLE d38 (id int, at timestamp(0), day date)");
    TQuery ins;
    ins.SetConnection(conn_.get());
    ins.SQL().SetText(QStringLiteral("INSERT INTO d38 VALUES (:id, :at, :day)"));
    for (int i = 0; i < int(std::size(cases)); ++i)
    {
        ins.ParamByName(QStringLiteral("id")).SetAsInteger(i);
        ins.ParamByName(QStringLiteral("at")).SetAsDateTime(cases[i].value);
        ins.ParamByName(QStringLiteral("day")).SetAsDate(TDateTime(std::trunc(cases[i].value.Value())));
        ins.ExecSQL();
    }
    TQuery q;
    q.SetConnection(conn_.get());
    q.SQL().SetText(QStringLiteral("SELECT id, at, to_char(at, 'YYYY-MM-DD HH24:MI:SS') AS txt, day,"
                                   " at::text::timestamp AS back FROM d38 ORDER BY id"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), int(std::size(cases)));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(q.FieldByName(QStringLiteral("txt"))->AsString(), QString::fromLatin1(c.text));
        EXPECT_NEAR(q.FieldByName(QStringLiteral("at"))->AsDateTime().Value(), c.value.Value(), 1e-9);
        EXPECT_NEAR(q.FieldByName(QStringLiteral("back"))->AsDateTime().Value(), c.value.Value(), 1e-9);
        EXPECT_EQ(q.FieldByName(QStringLiteral("day"))->AsDateTime().Value(), std::trunc(c.value.Value()));
        q.Next();
    }
}

TEST_F(DbTest, ServerErrorKeepsEveryFieldAndNoPositionLines)
{
    Sql("CREATE TABLE p (id int PRIMARY KEY)");
    Sql("CREATE TABLE c (id int, pid int CONSTRAINT fk_c_p REFERENCES p(id))");
    Sql("INSERT INTO p VALUES (1)");
    Sql("INSERT INTO c VALUES (1, 1)");
    try
    {
        Sql("DELETE FROM p WHERE id = 1");
        FAIL() << "no error";
    }
    catch (EDBEngineError& e)
    {
        EXPECT_EQ(e.Kind, TDBErrorKind::FKViolated);
        EXPECT_EQ(e.SqlState, QStringLiteral("23503"));
        EXPECT_EQ(e.Constraint, QStringLiteral("fk_c_p"));
        EXPECT_EQ(e.Table, QStringLiteral("c"));
        EXPECT_EQ(e.Message(), QStringLiteral("update or delete on table \"p\" violates foreign key constraint \"fk_c_p\" on "
                                              "table \"c\"\nKey (id)=(1) is still referenced from table \"c\"."));
        EXPECT_TRUE(e.FullMessage().startsWith(QStringLiteral("ERROR:  update or delete on table \"p\"")));
        EXPECT_TRUE(e.FullMessage().contains(QStringLiteral("\nDETAIL:  Key (id)=(1)")));
    }
    try
    {
        Sql("SELECT nosuchcolumn FROM p");
        FAIL() << "no error";
    }
    catch (EDBEngineError& e)
    {
        EXPECT_FALSE(e.Message().contains(QStringLiteral("LINE 1")));
        EXPECT_FALSE(e.FullMessage().contains(u'^'));
        EXPECT_EQ(e.Kind, TDBErrorKind::ObjNotExists);
    }
}

TEST_F(DbTest, NestedTransactionSurvivesASwallowedInnerFailure)
{
    Sql("CREATE TABLE n (v int UNIQUE)");
    conn_->StartTransaction();
    Sql("INSERT INTO n VALUES (1)");
    conn_->StartTransaction();
    EXPECT_EQ(conn_->TransactionDepth(), 2);
    try
    {
        Sql("INSERT INTO n VALUES (1)");
        conn_->Commit();
        FAIL() << "no error";
    }
    catch (EDBEngineError&)
    {
        conn_->Rollback(); // swallowed, as a clearing step does
    }
    Sql("INSERT INTO n VALUES (2)"); // the outer transaction goes on
    conn_->StartTransaction();
    Sql("INSERT INTO n VALUES (3)");
    conn_->Commit();
    conn_->Commit();
    EXPECT_FALSE(conn_->InTransaction());
    EXPECT_EQ(conn_->ExecSQLScalar(QStringLiteral("SELECT string_agg(v::text, ',' ORDER BY v) FROM n")).AsString(),
              QStringLiteral("1,2,3"));

    // a failure nobody rolled back: committing says so instead of reporting success
    conn_->StartTransaction();
    Sql("INSERT INTO n VALUES (4)");
    EXPECT_THROW(Sql("INSERT INTO n VALUES (4)"), EDBEngineError);
    EXPECT_THROW(conn_->Commit(), EDBEngineError);
    EXPECT_FALSE(conn_->InTransaction());
    EXPECT_EQ(conn_->ExecSQLScalar(QStringLiteral("SELECT count(*) FROM n WHERE v = 4")).AsInteger(), 0);

    // COMMIT sent as text ends the counted transaction too
    conn_->StartTransaction();
    Sql("COMMIT");
    EXPECT_FALSE(conn_->InTransaction());
}

namespace
{
// The texts the session sends, in order (the layer's transaction statements among them).
struct Sent final : platform::DbStatementWatcher
{
    std::vector<std::string> texts;
    void Before(platform::DbConnection&, const QByteArray& Sql, const platform::DbParamRow*) override
    {
        texts.push_back(Sql.toStdString());
    }
    bool Refused(platform::DbConnection&, const EDBEngineError&) override { return false; }
};
} // namespace

// A savepoint goes with its level's first statement and its release with the next one after the level, or not at
// all when the level around it ends first; a level in which nothing ran sends nothing. Whatever was sent, a
// failing statement is undone with its own level alone and the work around it goes on.
TEST_F(DbTest, SavepointsGoWithTheStatementsTheyGuardAndAFailureIsUndoneWithItsOwnLevel)
{
    Sql("CREATE TABLE s (v int UNIQUE)");
    auto sent = std::make_shared<Sent>();
    conn_->Driver()->SetStatementWatcher(sent);
    auto rows = [&] {
        return conn_->ExecSQLScalar(QStringLiteral("SELECT string_agg(v::text, ',' ORDER BY v) FROM s")).AsString();
    };
    auto said = [&] {
        std::string t;
        for (const std::string& x : sent->texts)
            t += (t.empty() ? "" : " | ") + x;
        sent->texts.clear();
        return t;
    };

    // nothing ran in the inner levels: only the outer transaction reaches the server
    conn_->StartTransaction();
    conn_->StartTransaction();
    conn_->StartTransaction();
    conn_->Commit();
    conn_->Rollback();
    EXPECT_EQ(conn_->TransactionDepth(), 1);
    Sql("INSERT INTO s VALUES (1)");
    conn_->Commit();
    EXPECT_EQ(said(), "BEGIN | INSERT INTO s VALUES (1) | COMMIT");

    // two levels opened before a statement: both savepoints in one round trip before it; the inner one's release
    // goes with the next statement, the outer one's with the commit
    conn_->StartTransaction();
    conn_->StartTransaction();
    conn_->StartTransaction();
    Sql("INSERT INTO s VALUES (2)");
    conn_->Commit();
    EXPECT_EQ(conn_->ServerTransactionDepth(), 3);
    Sql("INSERT INTO s VALUES (3)");
    conn_->Commit();
    conn_->Commit();
    EXPECT_EQ(said(), "BEGIN | SAVEPOINT tv_sp_1; SAVEPOINT tv_sp_2 | INSERT INTO s VALUES (2) | RELEASE SAVEPOINT tv_sp_2 "
                      "| INSERT INTO s VALUES (3) | COMMIT");
    EXPECT_EQ(rows(), "1,2,3");
    said();

    // a failure in a level opened after a released one: the release and the new savepoint go together, the
    // failure is undone with its level, the released level's row and the outer work stay
    conn_->StartTransaction();
    conn_->StartTransaction();
    Sql("INSERT INTO s VALUES (4)");
    conn_->Commit();
    conn_->StartTransaction();
    EXPECT_THROW(Sql("INSERT INTO s VALUES (1)"), EDBEngineError);
    conn_->Rollback();
    Sql("INSERT INTO s VALUES (5)");
    conn_->Commit();
    EXPECT_EQ(said(), "BEGIN | SAVEPOINT tv_sp_1 | INSERT INTO s VALUES (4) | RELEASE SAVEPOINT tv_sp_1; SAVEPOINT "
                      "tv_sp_1 | INSERT INTO s VALUES (1) | ROLLBACK TO SAVEPOINT tv_sp_1 | RELEASE SAVEPOINT tv_sp_1 "
                      "| INSERT INTO s VALUES (5) | COMMIT");
    EXPECT_EQ(rows(), "1,2,3,4,5");

    // the outer level rolled back takes the inner level it released with it
    conn_->StartTransaction();
    Sql("INSERT INTO s VALUES (6)");
    conn_->StartTransaction();
    Sql("INSERT INTO s VALUES (7)");
    conn_->Commit();
    conn_->StartTransaction();
    conn_->StartTransaction();
    Sql("INSERT INTO s VALUES (8)");
    conn_->Commit();
    conn_->Rollback();
    Sql("INSERT INTO s VALUES (9)");
    conn_->Commit();
    EXPECT_EQ(rows(), "1,2,3,4,5,6,7,9");

    // an inner level whose statement failed and that is committed anyway says so, as its refused release
    conn_->StartTransaction();
    conn_->StartTransaction();
    EXPECT_THROW(Sql("INSERT INTO s VALUES (1)"), EDBEngineError);
    EXPECT_THROW(conn_->Commit(), EDBEngineError);
    conn_->Rollback();
    EXPECT_FALSE(conn_->InTransaction());
    EXPECT_EQ(rows(), "1,2,3,4,5,6,7,9");
    conn_->Driver()->SetStatementWatcher(nullptr);
}

// A transaction's BEGIN goes with its first statement, whatever that statement is: from it on the transaction is
// the server's. A refusal of that statement is undone by whoever hears of it first; a COPY's rows go with their
// transaction's or level's rollback, a statement with the rollback of the transaction opened for it without
// AutoCommit; a transaction in which nothing ran leaves nothing behind.
TEST_F(DbTest, ATransactionBeginsWithItsFirstStatement)
{
    Sql("CREATE TABLE b (v int UNIQUE)");
    Sql("INSERT INTO b VALUES (1)");
    auto rows = [&] {
        return conn_->ExecSQLScalar(QStringLiteral("SELECT string_agg(v::text, ',' ORDER BY v) FROM b")).AsString();
    };

    conn_->OnError = [](TConnection *c, EDBEngineError &) { c->Rollback(); };
    conn_->StartTransaction();
    EXPECT_THROW(Sql("INSERT INTO b VALUES (1)"), EDBEngineError);
    conn_->OnError = nullptr;
    EXPECT_FALSE(conn_->InTransaction());
    Sql("INSERT INTO b VALUES (2)");   // refused in a transaction left failed
    EXPECT_EQ(rows(), "1,2");

    conn_->StartTransaction();
    EXPECT_THROW(Sql("INSERT INTO b VALUES (2)"), EDBEngineError);
    EXPECT_THROW(conn_->Commit(), EDBEngineError);
    EXPECT_FALSE(conn_->InTransaction());

    conn_->StartTransaction();
    conn_->CopyIn(QStringLiteral("COPY b (v) FROM STDIN"), "3\n");
    conn_->StartTransaction();
    conn_->CopyIn(QStringLiteral("COPY b (v) FROM STDIN"), "4\n");
    conn_->Rollback();
    EXPECT_EQ(rows(), "1,2,3");
    conn_->Rollback();
    EXPECT_EQ(rows(), "1,2");

    conn_->TxOptions().SetAutoCommit(false);
    Sql("INSERT INTO b VALUES (5)");
    EXPECT_TRUE(conn_->InImplicitTransaction());
    conn_->Rollback();
    conn_->TxOptions().SetAutoCommit(true);
    EXPECT_EQ(rows(), "1,2");

    conn_->StartTransaction();
    conn_->Commit();
    Sql("INSERT INTO b VALUES (6)");
    conn_->Rollback();   // nothing open: nothing undone
    EXPECT_EQ(rows(), "1,2,6");
}

TEST_F(DbTest, TransactionGuardUndoesOnlyItsOwnLevelOnEveryExitThatDidNotCommit)
{
    Sql("CREATE TABLE g (v int)");
    auto count = [&] { return conn_->ExecSQLScalar(QStringLiteral("SELECT count(*) FROM g")).AsInteger(); };
    try
    {
        TTransactionGuard tx(*conn_);
        Sql("INSERT INTO g VALUES (1)");
        throw std::runtime_error("leaving early");
    }
    catch (std::runtime_error&)
    {
    }
    EXPECT_FALSE(conn_->InTransaction());
    EXPECT_EQ(count(), 0);

    conn_->StartTransaction();   // the caller's own work
    Sql("INSERT INTO g VALUES (2)");
    {
        TTransactionGuard inner(*conn_);
        Sql("INSERT INTO g VALUES (3)");
    }   // not committed: only the inner level goes
    EXPECT_EQ(conn_->TransactionDepth(), 1);
    {
        TTransactionGuard inner(*conn_);
        Sql("INSERT INTO g VALUES (4)");
        inner.Commit();
        EXPECT_FALSE(inner.Active());
    }
    conn_->Commit();
    EXPECT_EQ(conn_->ExecSQLScalar(QStringLiteral("SELECT string_agg(v::text, ',' ORDER BY v) FROM g")).AsString(),
              QStringLiteral("2,4"));
}

TEST_F(DbTest, AutoCommitOffOpensATransactionUntilCommit)
{
    Sql("CREATE TABLE a (v int)");
    conn_->TxOptions().SetAutoCommit(false);
    Sql("INSERT INTO a VALUES (1)");
    EXPECT_TRUE(conn_->InTransaction());
    conn_->Rollback();
    conn_->TxOptions().SetAutoCommit(true);
    EXPECT_EQ(conn_->ExecSQLScalar(QStringLiteral("SELECT count(*) FROM a")).AsInteger(), 0);
}

TEST_F(DbTest, LostConnectionRaisesTheServerMessageAndTheDataSetStaysUsable)
{
    Sql("CREATE TABLE l (id int PRIMARY KEY, v varchar(10))");
    Sql("INSERT INTO l VALUES (1, 'a'), (2, 'b')");
    TQuery q;
    q.SetConnection(conn_.get());
    q.SetCachedUpdates(true);
    q.SQL().SetText(QStringLiteral("SELECT * FROM l ORDER BY id"));
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("v"))->SetAsString(QStringLiteral("changed"));
    q.Post();
    const int pid = conn_->ExecSQLScalar(QStringLiteral("SELECT pg_backend_pid()")).AsInteger();

    TConnection killer;
    SetParams(killer);
    killer.ExecSQL(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid));

    try
    {
        conn_->ExecSQL(QStringLiteral("SELECT 1"));
        FAIL() << "no error";
    }
    catch (EDBEngineError& e)
    {
        EXPECT_EQ(e.Kind, TDBErrorKind::ServerGone);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("terminating connection")) ||
                    e.Message().contains(QStringLiteral("server closed the connection")))
            << e.Message().toStdString();
    }
    EXPECT_FALSE(conn_->Connected());
    // the connection going in the middle of writing cached changes raises and keeps them all
    {
        TConnection other;
        SetParams(other);
        TQuery w;
        w.SetConnection(&other);
        w.SetCachedUpdates(true);
        w.SQL().SetText(QStringLiteral("SELECT * FROM l ORDER BY id"));
        w.Open();
        for (w.First(); !w.Eof(); w.Next())
        {
            w.Edit();
            w.FieldByName(QStringLiteral("v"))->SetAsString(QStringLiteral("w"));
            w.Post();
        }
        const int otherPid = other.ExecSQLScalar(QStringLiteral("SELECT pg_backend_pid()")).AsInteger();
        int calls = 0;
        w.OnReconcileError = [&](TDataSet*, EDBEngineError&, TUpdateKind, TReconcileAction&) { ++calls; };
        other.AfterStartTransaction = [&](TObject*) {
            if (other.TransactionDepth() == 2)   // the first change's savepoint: cut the line now
                killer.ExecSQL(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(otherPid));
        };
        EXPECT_THROW(w.ApplyUpdates(), EDBEngineError);
        other.AfterStartTransaction = nullptr;
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(w.ChangeCount(), 2);
    }
    // the rows and the cached change are still there; applying reconnects and writes them
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("v"))->AsString(), QStringLiteral("changed"));
    EXPECT_EQ(q.ChangeCount(), 1);
    EXPECT_EQ(q.ApplyUpdates(), 0);
    q.CommitUpdates();
    EXPECT_EQ(conn_->ExecSQLScalar(QStringLiteral("SELECT v FROM l WHERE id = 1")).AsString(), QStringLiteral("changed"));
}

TEST(OracleDriver, ConnectSaysNoClientIsAvailable)
{
    TConnection c;
    c.Params().Add(QStringLiteral("DriverID=Ora"));
    c.Params().Add(QStringLiteral("Database=ORCL"));
    try
    {
        c.Open();
        FAIL() << "no error";
    }
    catch (EDBEngineError& e)
    {
        EXPECT_EQ(e.Kind, TDBErrorKind::NoDriver);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("No Oracle client is available")));
    }
    EXPECT_FALSE(c.Connected());
}
