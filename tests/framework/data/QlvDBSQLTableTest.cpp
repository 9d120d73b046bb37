// The query and stored-procedure components against the sandbox, and a database error as the user sees it.
#include "DataFixture.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvErrors.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Variant.h"

namespace
{

// Gives each test an open connection for the DEMO schema, the name the owner markers resolve to.
class Components : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        c_ = NewConnection("DEMO");
        c_->Open();
    }
    TQlvSQLConnection *c_ = nullptr;
};

TEST_F(Components, OwnerMarkerPerDialect)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c_);
    q.SetSQLText("select * from <OWNER>.NPART where x = '<owner>'");
    // With the flag off the marker is replaced wherever it stands, in either case and even inside
    // a quoted string.
    Quelvar_POSTGRES = false;
    q.ReplaceOwnerMarker();
    EXPECT_EQ(q.SQLText().trimmed(), "select * from DEMO.NPART where x = 'DEMO'");

    // Has to be on again before Open, because the statement now really runs on the PostgreSQL
    // sandbox.
    Quelvar_POSTGRES = true;
    q.SetSQLText("select count(*) from <OWNER>.NSUBUNIT where '<owner>' <> ''");
    q.Open();
    // Without a point the marker stays: it is no schema prefix.
    EXPECT_EQ(q.SQLText().trimmed(), "select count(*) from NSUBUNIT where '<owner>' <> ''");
    // The quoted marker is not an empty string, so the condition holds for every row and all 3 are
    // counted.
    EXPECT_EQ(q.Fields(0)->AsInteger(), 3);
    EXPECT_TRUE(q.KeepOracleSyntax);
}

TEST_F(Components, PlaceholdersEventsAndEditableFields)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c_);
    int customized = 0;
    q.OnCustomizeSqlText = [&](TObject *sender) {
        EXPECT_EQ(sender, &q);
        ++customized;
    };
    q.SetSQLText("select codsubunit, den_subunit, upper(den_subunit) as mare from <OWNER>.NSUBUNIT where codsubunit = :cod");
    // Code 2 is "Magazin" and code 3 "Depozit", so the name read shows which value was bound.
    q.ParamByName("cod").SetAsInteger(2);
    q.Open();
    EXPECT_EQ(customized, 1);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("DEN_SUBUNIT")->AsString(), "Magazin");
    // Covers the computed column MARE too, which a dataset could otherwise mark as read-only.
    for (int i = 0; i < q.FieldCount(); ++i)
    {
        EXPECT_FALSE(q.Fields(i)->ReadOnly()) << i;
        EXPECT_FALSE(q.Fields(i)->Required()) << i;
    }
    q.Edit();
    q.FieldByName("MARE")->SetAsString("x"); // computed column, editable in the cached rows
    q.Post();
    // Drops the cached change to MARE, so nothing is pending when Refresh reads the rows again.
    q.CancelUpdates();
    q.Refresh();
    // The event runs for each execution: once for Open and once for Refresh.
    EXPECT_EQ(customized, 2);
    q.Close();
    // The new value takes effect with the next Open; the text need not be set again.
    q.ParamByName("cod").SetAsInteger(3);
    q.Open();
    EXPECT_EQ(q.FieldByName("DEN_SUBUNIT")->AsString(), "Depozit");
}

TEST_F(Components, OwnersApplicationAndDataModule)
{
    TComponent app(nullptr), other(nullptr);
    TQlvDBModule module(nullptr, c_);
    auto oldApp = qlvdata::Hooks().Application;
    qlvdata::Hooks().Application = [&] { return &app; };

    // Naming the application as owner leaves the component without an owner, so the unique_ptr is
    // the only one to delete it.
    std::unique_ptr<TQlvDBSQLTable> free(new TQlvDBSQLTable(&app));
    EXPECT_EQ(free->Owner(), nullptr);
    EXPECT_EQ(app.ComponentCount(), 0);

    // No connection is set here; the component takes it from the data module that owns it.
    auto *inModule = new TQlvDBSQLTable(&module);
    inModule->SetSQLText("select 1 as x");
    inModule->Open();
    EXPECT_EQ(inModule->Connection(), c_);

    auto *outside = new TQlvDBSQLTable(&other);
    outside->SetSQLText("select 1 as x");
    // An ordinary owner has no connection to offer, so opening fails.
    EXPECT_THROW(outside->Open(), EDatabaseError);

    // The test's hook refers to the local app and must not outlive it.
    qlvdata::Hooks().Application = oldApp;
}

TEST_F(Components, CloneSharesTheRowsUntilClose)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c_);
    q.SetSQLText("select codsubunit from NSUBUNIT order by codsubunit");
    q.Open();
    TMemTable *clone = q.Clone();
    ASSERT_NE(clone, nullptr);
    // Repeated calls hand out the same clone while the table stays open.
    EXPECT_EQ(q.Clone(), clone);
    EXPECT_EQ(clone->RecordCount(), 3);
    // The clone has its own cursor: it moves to row 3 while the table stays on row 1.
    clone->Last();
    EXPECT_EQ(clone->Fields(0)->AsInteger(), 3);
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);
    q.Close();
    q.Open();
    // After closing and reopening, a clone has to be asked for again; the earlier pointer is not
    // used past Close.
    EXPECT_NE(q.Clone(), nullptr);
}

TEST_F(Components, TranzactionalOpenCommitsOrFailsLoudly)
{
    c_->ExecSQL("create temp table t_numar (v int primary key)");
    // A deferred key is checked at commit, so the insert itself succeeds and only the commit is
    // refused.
    c_->ExecSQL("create temp table t_fiu (v int references t_numar deferrable initially deferred)");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c_);
    q.Tranzactional = true;
    // The statement writes and returns rows at once, so Open must also commit.
    q.SetSQLText("with x as (insert into t_numar values (1) returning v) select v from x");
    q.Open();
    EXPECT_FALSE(c_->InTransaction());
    c_->StartTransaction();
    c_->Rollback(); // nothing pending: the insert was committed
    EXPECT_EQ(Scalar(c_, "select count(*) from t_numar"), "1");

    // A commit refused by the server undoes the function's work: the caller must not use its rows.
    TQlvDBSQLTable bad(nullptr);
    bad.SetConnection(c_);
    bad.Tranzactional = true;
    bad.SetSQLText("with x as (insert into t_fiu values (99) returning v) select v from x");
    EXPECT_THROW(bad.Open(), EDBEngineError);
    // The rows were already fetched when the commit failed, so the dataset must not stay open on
    // them.
    EXPECT_FALSE(bad.Active());
    EXPECT_FALSE(c_->InTransaction());
    EXPECT_EQ(Scalar(c_, "select count(*) from t_fiu"), "0");
}

TEST_F(Components, StoredProcNamesAreQualifiedAndTranslated)
{
    TQlvDBStoredProc p(nullptr);
    p.SetProcName("pkg_globals.GetSubunitate");
    // Without a connection the name is already put in capitals and its point turned into an
    // underscore; the schema follows once the connection is known.
    EXPECT_EQ(p.ProcName(), "PKG_GLOBALS_GETSUBUNITATE");
    p.SetSqlConnection(c_);
    EXPECT_EQ(p.ProcName(), "DEMO.PKG_GLOBALS_GETSUBUNITATE");
    EXPECT_EQ(p.StoredProcName(), "PKG_GLOBALS_GETSUBUNITATE");

    TQlvDBStoredProc q(nullptr);
    q.SetSqlConnection(c_);
    // Spaces are trimmed and a schema already in the name is not added twice.
    q.SetProcName(" demo.pkg_globals.getsubunitate ");
    EXPECT_EQ(q.ProcName(), "DEMO.PKG_GLOBALS_GETSUBUNITATE");
    q.SetProcName("QLVADMIN.PKG_USERFIRME.GETUSERGRUP");
    EXPECT_EQ(q.ProcName(), "QLVADMIN.PKG_USERFIRME_GETUSERGRUP");
    ASSERT_EQ(q.Params().Count(), 2); // read from the server with the name
    // Parameter 0 is the function's result, so the input starts at 1.
    q.Params()[1].SetAsInteger(1);
    q.ExecProc();
    EXPECT_EQ(q.Params()[0].AsInteger(), 1);

    // Data modules re-point their components by property name.
    TQlvDBStoredProc byName(nullptr);
    byName.SetProcName("PKG_GLOBALS.GETUSERID");
    // The Variant carries the connection as a plain TObject pointer, hence the cast.
    EXPECT_TRUE(byName.SetPropValue("SQLConnection", Variant(static_cast<TObject *>(c_))));
    EXPECT_EQ(byName.SqlConnection(), c_);
    EXPECT_EQ(byName.GetPropValue("ProcName").AsString(), "DEMO.PKG_GLOBALS_GETUSERID");

    Quelvar_POSTGRES = false;
    TQlvDBStoredProc o(nullptr);
    o.SetProcName("pkg_globals.GetX"); // no connection: nothing is prepared
    // With the flag off the name stays as typed, unlike the first case above, which also had no
    // connection.
    EXPECT_EQ(o.ProcName(), "pkg_globals.GetX");
}

TEST_F(Components, StoredProcRunsInPlaceAndOnAWorker)
{
    TQlvDBStoredProc set(nullptr);
    set.SetSqlConnection(c_);
    set.SetProcName("PKG_GLOBALS.SETSUBUNITATE");
    ASSERT_EQ(set.Params().Count(), 1) << set.ProcName().toStdString() << " prepared " << set.Prepared();
    set.Params()[0].SetAsInteger(3);
    set.ExecProc();

    TQlvDBStoredProc get(nullptr);
    get.SetSqlConnection(c_);
    get.SetProcName("PKG_GLOBALS.GETSUBUNITATE");
    get.SetRunOnThread(true);
    get.ExecProc();
    // The 3 was set in place through another component on the same connection, so the worker must
    // be using that session too.
    EXPECT_EQ(get.Params()[0].AsInteger(), 3);

    // A failure on the worker comes back as a plain exception with the server's message.
    set.SetRunOnThread(true);
    set.Params()[0].SetAsInteger(99);
    try
    {
        set.ExecProc();
        ADD_FAILURE() << "no error";
    }
    catch (EDBEngineError &)
    {
        ADD_FAILURE() << "the worker's exception class crossed the thread";
    }
    catch (Exception &e)
    {
        EXPECT_FALSE(e.Message().isEmpty());
    }
    set.SetRunOnThread(false);
    // Back in place with an accepted value, to show that the refused call did not leave the
    // connection blocked.
    set.Params()[0].SetAsInteger(2);
    set.ExecProc(); // the connection is still usable
}

TEST_F(Components, StoredProcTraceHidesSecrets)
{
    // Both parameters are INOUT, so the password is part of the parameter list that the trace
    // prints.
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "create function demo.f_login(INOUT quelvar_result numeric, INOUT ppassword varchar) "
                                 "language plpgsql as $$ begin quelvar_result := length(ppassword); end $$");
    TQlvDBStoredProc p(nullptr);
    p.SetSqlConnection(c_);
    p.SetProcName("f_login");
    ASSERT_EQ(p.Params().Count(), 2);
    p.Params()[1].SetAsString("s3cret");
    String traced;
    auto old = qlvdata::Hooks().MsgHolderTraceSQL;
    // Collects the trace in a local string, so the old hook is put back before the test ends.
    qlvdata::Hooks().MsgHolderTraceSQL = [&](const String &s) { traced += s; };
    MsgHolderSQL = true;
    p.Open();
    MsgHolderSQL = false;
    qlvdata::Hooks().MsgHolderTraceSQL = old;
    EXPECT_TRUE(traced.contains("ppassword = ***; ")) << traced.toStdString();
    EXPECT_FALSE(traced.contains("s3cret"));
    // Only the trace is masked: the server received the real value, whose length is 6.
    EXPECT_EQ(p.Fields(0)->AsInteger(), 6);
}

TEST_F(Components, ForeignKeyErrorReachesTheUserAsTheSuitesMessage)
{
    String shown;
    auto old = qlvdata::Hooks().ShowMessage;
    // Takes the place of the message box and keeps its text for the check below.
    qlvdata::Hooks().ShowMessage = [&](const String &msg, const String &, qlvdata::TMsgDlgKind) {
        shown = msg;
        return 1;
    };
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c_);
    q.SetSQLText("DELETE FROM <OWNER>.NPART WHERE CODPART = 2");
    try
    {
        q.ExecSQL();
        ADD_FAILURE() << "no error";
    }
    catch (Exception &e)
    {
        // Passes the error on by hand, as no application loop is there to do it.
        geHandler->OnException(&q, e);
    }
    qlvdata::Hooks().ShowMessage = old;
    // Which of the partner's child tables the server names first is its own choice.
    const String first = "Exista referinte in baza de date la aceasta inregistrare !" + String(QChar(13)) + "(FK_";
    // Only the start and end are compared, leaving the child table's name in the middle open.
    EXPECT_TRUE(shown.startsWith(first) && shown.endsWith("_NPART)")) << shown.toStdString();
}

} // namespace
