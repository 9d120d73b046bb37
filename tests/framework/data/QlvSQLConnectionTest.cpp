// The firm connection against the sandbox: open sequence, session identity, cloning and direct statements.
#include "DataFixture.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvWorkingTables.h"
#include "platform/db/Driver.h"
#include "platform/db/Errors.h"
#include "platform/db/Params.h"

#include <cstdlib>
#include <string>

namespace
{

using SqlConnection = DataFixture;

// Looks in the session's own temporary schema; to_regclass answers null for an unknown name
// instead of failing. The name stands in the statement, so on a connection that makes working
// tables on demand the question itself can create the table.
bool TempTableExists(TQlvSQLConnection *c, const char *name)
{
    return !c->ExecSQLScalar(String("select to_regclass('pg_temp.") + name + "')::text").IsNull();
}

// One Open has to leave the session ready: search path, locale and date style on the server, and
// the firm's data in the VS record on the client.
TEST_F(SqlConnection, OpeningAFirmSetsPathTablesLocaleAndIdentity)
{
    TQlvSQLConnection *c = NewConnection("DEMO");
    c->Open();
    ASSERT_TRUE(c->Connected());
    EXPECT_EQ(Scalar(c, "show search_path"), "public, demo, qlvadmin");
    EXPECT_TRUE(TempTableExists(c, "tmp_nart"));
    EXPECT_EQ(Scalar(c, "show lc_numeric"), "ro_RO.UTF-8");
    EXPECT_EQ(Scalar(c, "show lc_messages"), "ro_RO.UTF-8");
    EXPECT_EQ(Scalar(c, "show datestyle"), "German, DMY");

    const TVariabileSesiune &vs = c->VS;
    EXPECT_EQ(vs.g_FirmaCurenta, 1);
    EXPECT_EQ(vs.g_Subunitate, 1);
    // Nobody has logged on yet, and the question mark stands for that. It is not an empty user,
    // which matters for SetNestedLoop.
    EXPECT_EQ(vs.g_sUser, "?");
    EXPECT_EQ(vs.g_DenFirmaPresc, "DEMO");
    EXPECT_EQ(vs.SysNumeFirma, "DEMO SRL");
    EXPECT_EQ(vs.SysCodFiscal, "RO12345674");
    EXPECT_EQ(vs.SysNrRegCom, "J40/1/2024");
    EXPECT_EQ(vs.SysAdmin, "POPESCU MARIA");
    // Kept as text, so the leading zeros survive; the same code is then appended to the address.
    EXPECT_EQ(vs.SysCodPostal, "000123");
    EXPECT_TRUE(vs.SysAdresa.endsWith(" CP.000123")) << vs.SysAdresa.toStdString();
    EXPECT_EQ(vs.SysOras, "BUCURESTI SECTOR 3");
    EXPECT_EQ(vs.SysJudet, "B");
    // A number turned into text the Romanian way, with a point between thousands and a comma
    // before the decimals.
    EXPECT_EQ(vs.SysCapitalSocial, "12.345,5");
    EXPECT_EQ(vs.SysIDFirma, "DEMO");
    EXPECT_EQ(vs.SysTipReprezentant, 0);
    EXPECT_EQ(vs.SysCodReprezentant, 1);

    // The accessors read the given connection, or the main one.
    Qlv32_MainSQLConnection = c;
    EXPECT_EQ(SysNumeFirma(), "DEMO SRL");
    EXPECT_EQ(g_FirmaCurenta(c), 1);
}

TEST_F(SqlConnection, OpeningAnOpenConnectionRunsTheSequenceAgain)
{
    TQlvSQLConnection *c = NewConnection("DEMO");
    c->Open();
    c->ExecSQL("set search_path to public");
    c->VS.SysNumeFirma = "changed";
    // The connection is open already, but setting it to connected is not a no-op: the path changed
    // on the server and the field changed in VS both return to the firm's values.
    c->SetConnected(true);
    EXPECT_EQ(Scalar(c, "show search_path"), "public, demo, qlvadmin");
    EXPECT_EQ(c->VS.SysNumeFirma, "DEMO SRL");
}

TEST_F(SqlConnection, PlainAdministrationAndTempLessConnections)
{
    // With no schema name the opening sequence is left out, and the session keeps the server's own
    // path and date style.
    TQlvSQLConnection *plain = NewConnection("");
    plain->Open();
    EXPECT_EQ(Scalar(plain, "show search_path"), "\"$user\", public");
    EXPECT_EQ(Scalar(plain, "show datestyle"), "ISO, MDY");

    TQlvSQLConnection *admin = NewConnection("qlvadmin");
    admin->Open();
    // The schema's name appears twice, once in the place of the firm and once as the fixed last
    // entry; PostgreSQL accepts the repetition.
    EXPECT_EQ(Scalar(admin, "show search_path"), "public, qlvadmin, qlvadmin");
    EXPECT_EQ(Scalar(admin, "show datestyle"), "German, DMY");
    // The administration schema is no firm, so no identity is loaded: the firm is 0 and the user
    // is empty, not a question mark.
    EXPECT_EQ(admin->VS.g_FirmaCurenta, 0);
    EXPECT_TRUE(admin->VS.g_sUser.isEmpty());
}

TEST_F(SqlConnection, SkipCreateTempsCreatesNoWorkingTables)
{
    TQlvSQLConnection *c = NewConnection("DEMO");
    // Must be set before Open, because the opening sequence is what reads it.
    c->SkipCreateTemps = true;
    c->Open();
    EXPECT_FALSE(TempTableExists(c, "tmp_nart"));
    // The second argument leaves markers and blocks alone, but <owner> is still replaced, so the
    // call reaches the firm's schema.
    c->ExecuteDirect("CALL <owner>.CREATE_QLV_TEMP('TMP_NART')", true);
    EXPECT_TRUE(TempTableExists(c, "tmp_nart"));
}

TEST_F(SqlConnection, FirmSchemaNameMustBeAnIdentifier)
{
    TQlvSQLConnection *c = NewConnection("DEMO");
    // Each name breaks the rule in its own way: a semicolon and blanks, a quote, a leading digit,
    // a blank, a dot. Schema names are put into statement texts, where a parameter cannot stand
    // for them, so the check has to be made here.
    for (const char *bad : {"demo; drop schema demo cascade", "demo'", "1demo", "de mo", "demo.x"})
    {
        EXPECT_THROW(c->SetAdmin(bad), EDatabaseError) << bad;
        // A refused name leaves the former one in force.
        EXPECT_EQ(c->Admin(), "DEMO");
    }
    // Letters, digits, an underscore and a dollar sign are accepted, and the case is kept as
    // given.
    c->SetAdmin("Firma_1$");
    EXPECT_EQ(c->Admin(), "Firma_1$");
}

TEST_F(SqlConnection, FailedOpenSequenceLeavesTheConnectionClosed)
{
    TQlvSQLConnection *c = NewConnection("NOSUCHFIRM");
    EXPECT_THROW(c->Open(), EDBEngineError);
    // The server accepted the log-on before the sequence failed, so the connection has to be
    // closed again; a half-prepared session would work in the wrong schema.
    EXPECT_FALSE(c->Connected());
}

TEST_F(SqlConnection, FirmWithoutRowLeavesTheFirmFieldsEmpty)
{
    // The schema exists, its FIRMA row does not.
    TQlvSQLConnection *c = NewConnection("DEMO");
    c->Open();
    c->ExecSQL("update qlvadmin.firma set skemafirma = 'ALTA' where codfirma = 1");
    // Loads the identity again on a connection that already holds the data of DEMO. The missing
    // row must empty those fields, or the old firm's name would remain, while subunit and user go
    // back to their starting values 1 and "?".
    c->GetDateSkema();
    EXPECT_EQ(c->VS.g_FirmaCurenta, 0);
    EXPECT_EQ(c->VS.g_Subunitate, 1);
    EXPECT_EQ(c->VS.g_sUser, "?");
    EXPECT_TRUE(c->VS.SysNumeFirma.isEmpty());
    EXPECT_TRUE(c->VS.SysAdresa.isEmpty());
}

TEST_F(SqlConnection, DesktopConnectionsCopyTheMainSessionRecord)
{
    TQlvSQLConnection *main = NewConnection("DEMO");
    main->Open();
    // These values are set by hand and differ from what opening loads, so they can reach the copy
    // only from the main connection's record.
    main->VS.g_UserID = 7;
    main->VS.g_sUser = "ADMIN";
    main->VS.AnLucru = 2024;
    main->VS.SysBanca4 = "BANCA4";
    Qlv32_MainSQLConnection = main;
    Quelvar_DeskTopApp = true;

    // Made without a schema name, so the schema and the user it has afterwards come from
    // CloneProperties, which copies settings but does not open.
    TQlvSQLConnection *copy = NewConnection("");
    copy->CloneProperties(main);
    EXPECT_FALSE(copy->Connected());
    EXPECT_EQ(copy->Admin(), "DEMO");
    EXPECT_EQ(copy->Params().Values("User_Name"), "admin");
    // Set before Open, to show that the record copied during opening leaves this field alone.
    copy->VS.AnLucru = 1999;
    copy->Open();
    EXPECT_EQ(Scalar(copy, "show search_path"), "public, demo, qlvadmin");
    EXPECT_EQ(copy->VS.g_UserID, 7);
    EXPECT_EQ(copy->VS.g_sUser, "ADMIN");
    EXPECT_EQ(copy->VS.SysBanca4, "BANCA4");
    // The firm's name arrives with the copied record, as the user and the bank do.
    EXPECT_EQ(copy->VS.SysNumeFirma, "DEMO SRL");
    EXPECT_EQ(copy->VS.AnLucru, 1999); // month fields are the copy's own
    EXPECT_TRUE(copy->VS.SysCodPostal.isEmpty());
}

TEST_F(SqlConnection, SubunitAndRepresentativeData)
{
    TQlvSQLConnection *c = NewConnection("DEMO");
    c->Open();
    c->GetDateSubunitH(2);
    // Remembers which subunit the data belongs to, so a second request for the same one can be
    // answered without a query.
    EXPECT_EQ(c->VS.Old_g_Subunitate, 2);
    EXPECT_EQ(c->VS.SysNumeFirmaH, "Magazin");
    EXPECT_EQ(c->VS.SysSubNumePrescH, "MAG");
    EXPECT_FALSE(c->VS.SysSubunitEFact);
    // A marker no query would return: if it is still there after the next two calls, neither the
    // repeated 2 nor the 1 has loaded the name again.
    c->VS.SysNumeFirmaH = "kept";
    c->GetDateSubunitH(2); // already loaded: no query
    c->GetDateSubunitH(1);
    EXPECT_EQ(c->VS.SysNumeFirmaH, "kept");

    // Marks the representative's data as not yet loaded, so that the check below fetches it.
    c->VS.Reprez_Virgin = true;
    SysCheckReprezentat(c);
    EXPECT_EQ(c->VS.Reprez_Den_Judet, "CJ");
    EXPECT_EQ(c->VS.Reprez_CodPostal, "400114");
    EXPECT_FALSE(c->VS.Reprez_NumeFirma.isEmpty());
}

TEST_F(SqlConnection, NestedLoopsOnlyForALoggedSession)
{
    TQlvSQLConnection *c = NewConnection("DEMO");
    c->Open();
    // Opening leaves "?" here, which would count as a user, so the field is emptied to get a
    // session nobody is logged on to. The request is then ignored and the server's setting stays
    // on.
    c->VS.g_sUser.clear();
    c->SetNestedLoop(false);
    EXPECT_EQ(Scalar(c, "show enable_nestloop"), "on");
    c->VS.g_sUser = "ADMIN";
    c->SetNestedLoop(false);
    EXPECT_EQ(Scalar(c, "show enable_nestloop"), "off");
    c->SetNestedLoop(true);
    EXPECT_EQ(Scalar(c, "show enable_nestloop"), "on");
    // Without any connection the accessors answer empty values instead of failing.
    Qlv32_MainSQLConnection = nullptr;
    // With no connection given and no main one set, the accessors have no record to read and
    // answer 0 or an empty text.
    EXPECT_EQ(g_UserID(), 0);
    EXPECT_TRUE(SysNumeFirma().isEmpty());
}

TEST_F(SqlConnection, ExecuteDirectCallsPackageRoutinesThroughBlocks)
{
    TQlvSQLConnection *c = NewConnection("DEMO");
    c->Open();
    // A DO block cannot return a value, so the effect is read back with a query on the same
    // connection, where the session's setting is visible.
    c->ExecuteDirect("BEGIN <PERFORM> <owner>.PKG_GLOBALS.SETSUBUNITATE(2); END;");
    EXPECT_EQ(Scalar(c, "select (select PKG_GLOBALS_GETSUBUNITATE.QUELVAR_RESULT from PKG_GLOBALS_GETSUBUNITATE(null, "
                        "null))::int"),
              "2");
    // Literals written by a block keep their case.
    c->ExecSQL("create temp table t_lit (v varchar(20))");
    c->ExecuteDirect("begin insert into t_lit values ('Nume Mic'); end;");
    EXPECT_EQ(Scalar(c, "select v from t_lit"), "Nume Mic");
    // Assignments and casts inside a block are no parameters.
    c->ExecuteDirect("DECLARE n int; BEGIN n := 5; update t_lit set v = v || ':' || n::varchar; END;");
    EXPECT_EQ(Scalar(c, "select v from t_lit"), "Nume Mic:5");
}

// Working tables are made when a statement first needs them. Whether one exists is asked without naming it, or
// the question would make it.
class WorkingTables : public SqlConnection
{
protected:
    // The client reverses the name and the server turns it back: for tmp_nart the statement holds
    // "tran_pmt". The search for working tables in the text finds nothing to make, and the answer
    // describes the session as it was.
    static bool Exists(TQlvSQLConnection *c, const std::string &name)
    {
        const std::string backwards(name.rbegin(), name.rend());
        return !c->ExecSQLScalar(String::fromStdString("select to_regclass('pg_temp.' || reverse('" + backwards + "'))::text"))
                    .IsNull();
    }
    // Counts the defined working tables this session lacks, returned as text; "0" means that they
    // are all there. The names come from the definition table, so this statement does not name
    // them either.
    static String NotMade(TQlvSQLConnection *c)
    {
        return Scalar(c, "select count(*) from demo.qlv_temp_def d where to_regclass('pg_temp.' || d.nume) is null");
    }
    TQlvSQLConnection *Open()
    {
        TQlvSQLConnection *c = NewConnection("DEMO");
        c->Open();
        return c;
    }
};

TEST_F(WorkingTables, EachIsMadeByTheFirstStatementThatNeedsIt)
{
    // The counter is shared by all connections, so a test compares it with its value at the start
    // and not with 0.
    const int misses = TQlvWorkingTables::Misses();
    TQlvSQLConnection *c = Open();
    EXPECT_NE(NotMade(c), "0") << "log-on made them all";
    EXPECT_FALSE(Exists(c, "tmp_nart"));

    // named by the statement
    EXPECT_EQ(Scalar(c, "select count(*) from TMP_NART"), "0");
    EXPECT_TRUE(Exists(c, "tmp_nart"));
    // Guards against a shortcut that makes the whole set at the first need.
    EXPECT_FALSE(Exists(c, "tmp_npart")) << "only what the statement needs";
    // touched by a server routine the statement calls
    c->ExecSQL("select pkg_caensec_sp_gotorecord(1)");
    EXPECT_TRUE(Exists(c, "tmp_caensec"));
    // named by a parameter
    TParams p;
    // The name travels as a parameter's value and not in the text, so the values have to be looked
    // through as well.
    p.CreateParam(ftString, "t", ptInput).SetAsString("TMP_NGEST");
    c->ExecSQL("select sp_cleartable(:t)", p);
    EXPECT_TRUE(Exists(c, "tmp_ngest"));
    // by its table's name, to a routine that builds the working table's
    c->ExecSQL("select qlv_extensie_citeste('npartext', 'codpart', 1)");
    // The statement said 'npartext'; the working table is that name with tmp_ in front, built
    // inside the routine.
    EXPECT_TRUE(Exists(c, "tmp_npartext"));
    // A miss would be repaired without the caller noticing, so the checks above would pass even if
    // the forecast were wrong. The unchanged counter rules that out.
    EXPECT_EQ(TQlvWorkingTables::Misses(), misses) << "each made ahead, none by the fallback";
}

TEST_F(WorkingTables, OneMadeInAnUndoneTransactionIsMadeAgain)
{
    const int misses = TQlvWorkingTables::Misses();
    TQlvSQLConnection *c = Open();
    c->StartTransaction();
    EXPECT_EQ(Scalar(c, "select count(*) from tmp_nart"), "0");
    // Creating a table is transactional in PostgreSQL, so the rollback removes it. The client's
    // note of what it made has to be taken back at the same moment, or the next statement would be
    // sent without the table.
    c->Rollback();
    EXPECT_FALSE(Exists(c, "tmp_nart")) << "the server undid it";
    EXPECT_EQ(Scalar(c, "select count(*) from tmp_nart"), "0");

    // in a savepoint undone, the outer transaction going on
    c->StartTransaction();
    // The second start inside an open transaction sets a savepoint.
    c->StartTransaction();
    EXPECT_EQ(Scalar(c, "select count(*) from tmp_npart"), "0");
    c->Rollback();
    // The table vanished with the savepoint and is made anew, now as part of the outer
    // transaction, so its commit keeps it.
    EXPECT_EQ(Scalar(c, "select count(*) from tmp_npart"), "0");
    c->Commit();
    EXPECT_TRUE(Exists(c, "tmp_npart")) << "committed with the transaction";

    // a statement prepared while it existed runs after the transaction that made it was undone
    c->StartTransaction();
    // Preparing names the table and therefore makes it, inside the transaction that is about to be
    // undone. The prepared statement outlives that, so its tables must be checked again when it
    // runs, not just when it is prepared.
    c->Driver()->Prepare("lucru", "select count(*) from tmp_ngest", {});
    c->Rollback();
    EXPECT_EQ(c->Driver()->ExecPrepared("lucru", {})->Value(0, 0), "0");
    EXPECT_EQ(TQlvWorkingTables::Misses(), misses) << "each made again ahead, none by the fallback";
}

TEST_F(WorkingTables, WhatTheServersMapMissesIsMadeAll)
{
    // a developer's run that turns misses into failures leaves this one alone
    const char *strict = std::getenv("QLV_WORKING_TABLES_STRICT");
    // Copied to a string before the variable is removed, because the pointer getenv returned need
    // not stay valid after that.
    const std::string wasStrict = strict ? strict : "";
    unsetenv("QLV_WORKING_TABLES_STRICT");
    // Puts the variable back when the scope ends, also if the test leaves early through an
    // exception. An unset and an empty variable are not told apart; both are left unset.
    struct Back
    {
        // Just a reference, which is sound because the string is declared earlier and so destroyed
        // later.
        const std::string &v;
        ~Back()
        {
            if (!v.empty())
                setenv("QLV_WORKING_TABLES_STRICT", v.c_str(), 1);
        }
    } back{wasStrict};

    // a routine the map was computed without
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "create function demo.t_lipsa() returns bigint language plpgsql as "
                                 "$$ begin return (select count(*) from pg_temp.tmp_nart); end $$");
    // Opened after the routine was created; the server's map still knows nothing of it.
    TQlvSQLConnection *c = Open();
    const int misses = TQlvWorkingTables::Misses();
    EXPECT_EQ(Scalar(c, "select t_lipsa()"), "0") << "outside a transaction it is sent again";
    EXPECT_EQ(TQlvWorkingTables::Misses(), misses + 1);
    // The refusal does not tell what else the routine may need, so the fallback makes the full set
    // instead of one table.
    EXPECT_EQ(NotMade(c), "0");

    // inside one the refusal stands; once it is over, every table is there
    TQlvSQLConnection *d = Open();
    // In PostgreSQL an error aborts the open transaction, so the statement cannot simply be sent
    // again; the caller has to see the error and roll back first.
    d->StartTransaction();
    EXPECT_THROW(d->ExecSQL("select t_lipsa()"), EDBEngineError);
    d->Rollback();
    EXPECT_EQ(Scalar(d, "select t_lipsa()"), "0");
    EXPECT_EQ(NotMade(d), "0");
}

TEST_F(WorkingTables, WithoutTheServersMapLogOnMakesThemAll)
{
    // Emptied before the log-on. With no map there is nothing to tell what a statement needs, so
    // the tables are made in advance.
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), "delete from demo.qlv_temp_uz");
    TQlvSQLConnection *c = Open();
    EXPECT_EQ(NotMade(c), "0");
}

// Blocks that commit their own work, seen from a second session of the same firm.
class CommittingBlocks : public SqlConnection
{
protected:
    // The base fixture goes first because it provides the database. The table is made by the
    // superuser, so the tests' role needs the grant, and its primary key gives them a simple way
    // to make a block fail: inserting the same number twice.
    void SetUp() override
    {
        SqlConnection::SetUp();
        testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                     "create table demo.t_blk (v int primary key, who varchar(30));"
                                     " grant all on demo.t_blk to admin");
        c = NewConnection("DEMO");
        c->Open();
        other = NewConnection("DEMO");
        other->Open();
    }
    // What the second session sees, which is committed rows only, as a sorted list such as "1,3"
    // or an empty text.
    String Seen() { return Scalar(other, "select coalesce(string_agg(v::text, ',' order by v), '') from t_blk"); }
    // The same list from the connection under test, which also includes its own uncommitted rows.
    String Mine() { return Scalar(c, "select coalesce(string_agg(v::text, ',' order by v), '') from t_blk"); }

    TQlvSQLConnection *c = nullptr;
    TQlvSQLConnection *other = nullptr;
};

TEST_F(CommittingBlocks, AutonomousBlockIsSeenAtOnceAndOutlivesTheCallersRollback)
{
    c->StartTransaction();
    c->ExecSQL("insert into t_blk values (1)");
    c->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r insert into t_blk values (2);\rCOMMIT;\rEND;");
    EXPECT_EQ(Seen(), "2") << "committed on its own connection, the caller's row not with it";
    EXPECT_TRUE(c->InTransaction());
    // The caller's transaction was neither ended nor nested further by the block.
    EXPECT_EQ(c->TransactionDepth(), 1);
    c->Rollback();
    EXPECT_EQ(Seen(), "2");
    // Row 1 went with the rollback; row 2 was committed elsewhere and is visible here as well.
    EXPECT_EQ(Mine(), "2");
}

TEST_F(CommittingBlocks, FailedAutonomousBlockIsRaisedAndLeavesTheCallersWork)
{
    c->StartTransaction();
    c->ExecSQL("insert into t_blk values (1)");
    // The second 7 breaks the primary key, so the first one is undone with it and the later lists
    // lack a 7.
    EXPECT_THROW(c->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN insert into t_blk values (7); "
                                  "insert into t_blk values (7); COMMIT; END;"),
                 EDBEngineError);
    c->ExecSQL("insert into t_blk values (3)"); // the caller's transaction is not aborted
    c->Commit();
    EXPECT_EQ(Seen(), "1,3");
    // the autonomous connection is usable after its failure
    c->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN insert into t_blk values (7); COMMIT; END;");
    EXPECT_EQ(Seen(), "1,3,7");
}

TEST_F(CommittingBlocks, AutonomousBlockRunsWithTheCallersServerSessionState)
{
    // The last argument false makes the setting hold for the session and not just for the current
    // transaction. Another connection does not have it by itself, so it must be carried over
    // before the block runs there.
    c->ExecSQL("select set_config('PKG_GLOBALS.USERNAME', 'maria', false)");
    c->StartTransaction();
    c->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN insert into t_blk values (1, "
                     "current_setting('PKG_GLOBALS.USERNAME')); COMMIT; END;");
    EXPECT_EQ(Scalar(other, "select who from t_blk"), "maria");
    c->Rollback();
}

TEST_F(CommittingBlocks, AutonomousBlockOnAWorkingTableStaysInTheSession)
{
    // Working tables belong to the session: another connection has its own, so the rows must land here.
    c->StartTransaction();
    c->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (5);\r"
                     "COMMIT;\rEND;");
    EXPECT_EQ(Scalar(c, "select count(*) from tmp_manevra where codunic = 5"), "1");
    // The block ran inside the caller's transaction, and its COMMIT neither ended that nor left a
    // further level open.
    EXPECT_EQ(c->TransactionDepth(), 1);
    c->Commit();
    EXPECT_EQ(Scalar(c, "select count(*) from tmp_manevra where codunic = 5"), "1");
}

TEST_F(CommittingBlocks, BlockEndingInCommitNeverCommitsTheCallersWork)
{
    // Alone it commits itself.
    c->ExecuteDirect("BEGIN insert into t_blk values (1); COMMIT; END;");
    // The transaction opened for the block is closed again by the time the call returns.
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(Seen(), "1");

    // Inside the caller's transaction it becomes a part of it: committed when the caller commits.
    c->StartTransaction();
    c->ExecSQL("insert into t_blk values (2)");
    // The COMMIT is left out and the insert joins the caller's transaction. Sent as written, it
    // could have committed row 2 along with row 3.
    c->ExecuteDirect("BEGIN insert into t_blk values (3);COMMIT;END;");
    EXPECT_EQ(Seen(), "1") << "nothing the caller did not commit";
    EXPECT_EQ(Mine(), "1,2,3");
    // A failing one is raised and undoes only itself.
    EXPECT_THROW(c->ExecuteDirect("BEGIN insert into t_blk values (4); insert into t_blk values (2); COMMIT; END;"),
                 EDBEngineError);
    // Row 2 existed already, so the block failed and its own row 4 went with it. Rows 2 and 3
    // remain because the block ran at a level of its own within the transaction.
    EXPECT_EQ(Mine(), "1,2,3");
    EXPECT_EQ(c->TransactionDepth(), 1);
    c->Commit();
    EXPECT_EQ(Seen(), "1,2,3");

    // The caller's rollback takes it back.
    c->StartTransaction();
    c->ExecuteDirect("BEGIN insert into t_blk values (9); COMMIT; END;");
    c->Rollback();
    EXPECT_EQ(Seen(), "1,2,3");
}

TEST_F(CommittingBlocks, BareCommitEndsOnlyTheTransactionOpenedForLooseStatements)
{
    c->StartTransaction();
    c->ExecSQL("insert into t_blk values (1)");
    // Inside a transaction started with StartTransaction a bare COMMIT does nothing: no error, no
    // commit.
    c->ExecuteDirect("COMMIT");
    EXPECT_TRUE(c->InTransaction()) << "a caller's transaction ends with its own Commit";
    EXPECT_EQ(Seen(), "");
    c->Rollback();

    // With auto-commit off the first loose statement opens a transaction by itself. Nobody holds a
    // matching Commit for it, so here the bare COMMIT must end it.
    c->TxOptions().SetAutoCommit(false);
    c->ExecuteDirect("insert into t_blk values (2)");
    EXPECT_EQ(Seen(), "");
    c->ExecuteDirect("commit;");
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(Seen(), "2");
}

TEST_F(SqlConnection, TracedStatementsShowNoSecrets)
{
    TQlvSQLConnection *c = NewConnection("DEMO");
    c->Open();
    c->ExecSQL("create temp table t_users (nume varchar(20), parola varchar(20))");
    std::vector<String> traced;
    auto old = qlvdata::Hooks().MsgHolderTraceSQL;
    const bool oldSql = MsgHolderSQL;
    // Collects the texts in a local list by reference, so the former hook has to be back before
    // the list goes out of scope.
    qlvdata::Hooks().MsgHolderTraceSQL = [&](const String &s) { traced.push_back(s); };
    MsgHolderSQL = true;
    c->ExecuteDirect("insert into t_users (nume) values ('ion')");
    c->ExecuteDirect("update t_users set parola = 'Secret9' where nume = 'ion'");
    // Both globals are restored before the checks, because a failing ASSERT_EQ leaves the function
    // at once.
    MsgHolderSQL = oldSql;
    qlvdata::Hooks().MsgHolderTraceSQL = old;
    ASSERT_EQ(traced.size(), 2u);
    // The password is replaced while 'ion' stays readable: the mask goes by what the value is
    // assigned to, not by its being a literal.
    EXPECT_EQ(traced[1], "update t_users set parola = '***' where nume = 'ion'");
    EXPECT_EQ(Scalar(c, "select parola from t_users"), "Secret9") << "only the trace is masked";
}

TEST_F(SqlConnection, ExecuteDirectErrorsAreTracedAndRaisedWithoutPositionLines)
{
    TQlvSQLConnection *c = NewConnection("DEMO");
    c->Open();
    String traced, detail;
    auto old = qlvdata::Hooks().MsgHolderTrace;
    // Takes the message and the second text apart, to show that the trace gets the same wording as
    // the exception and the name of the method.
    qlvdata::Hooks().MsgHolderTrace = [&](const String &s, const String &ss) {
        traced = s;
        detail = ss;
    };
    try
    {
        c->ExecuteDirect("select * from no_such_table");
        ADD_FAILURE() << "no error";
    }
    catch (EDBEngineError &e)
    {
        // PostgreSQL's code for an undefined table; it must survive the rewording of the message,
        // since callers can tell errors apart by it.
        EXPECT_EQ(e.SqlState, "42P01");
        // The server's message points to the place in the statement with a line that starts with
        // LINE, which means nothing to the user.
        EXPECT_FALSE(e.Message().contains("LINE")) << e.Message().toStdString();
        EXPECT_EQ(traced, e.Message());
        EXPECT_EQ(detail, "ExecuteDirect ");
    }
    qlvdata::Hooks().MsgHolderTrace = old;
    // The connection is usable afterwards.
    EXPECT_EQ(Scalar(c, "select 1"), "1");
}

} // namespace
