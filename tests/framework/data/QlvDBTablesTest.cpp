// The road of one document against the sandbox: load into the working tables, lock, edit the head and its
// lines, post, re-read, delete; a new document and its cancel; the batch writer's batches.

#include "DataFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"

#include <memory>

namespace
{
// The browse list of a data module, reduced to what the tables ask of it.
class TestView : public TComponent, public IQlvDBTableView
{
public:
    TestView(TQlvSQLConnection *c, const String &sql, const String &package)
        : TComponent(nullptr), conn_(c), sql_(sql), package_(package), list_(nullptr)
    {
        Reload();
    }
    void Reload()
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn_);
        q.SetSQLText(sql_);
        q.Open();
        list_.Close();
        list_.SetData(q);
        list_.Open();
    }
    bool Go(int64_t cod) { return list_.Locate(list_.Fields(0)->FieldName(), Variant(static_cast<long long>(cod))); }

    TDataSet *ViewDataSet() const override { return const_cast<TMemTable *>(&list_); }
    String ViewPackageName() const override { return package_; }
    int64_t ViewRecordCode() const override { return list_.IsEmpty() ? 0 : list_.Fields(0)->AsLargeInt(); }
    void ViewRefreshRecord(int64_t RecId) override
    {
        ++refreshes;
        Reload();
        Go(RecId);
    }
    void SetViewMustResetCache(bool v) override { mustReset = v; }
    bool ViewBof() const override { return list_.Bof(); }
    bool ViewEof() const override { return list_.Eof(); }

    int refreshes = 0;
    bool mustReset = false;

private:
    TQlvSQLConnection *conn_;
    String sql_, package_;
    TMemTable list_;
};

class TablesTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        oldUser_ = QLVDB_UserCode;
        QLVDB_UserCode = 1;
        conn = NewConnection();
        conn->Open();
    }
    void TearDown() override
    {
        QLVDB_UserCode = oldUser_;
        DataFixture::TearDown();
    }

    struct Doc
    {
        std::unique_ptr<TestView> view;
        std::unique_ptr<TQlvDBMasterTable> head;
        std::unique_ptr<TQlvDBDetailTable> lines;
    };
    // The document module: head TMP_DOCGEN with its lines TMP_DOCGEN1, on connection c, at document cod, edited
    // through the procedures of package.
    Doc OpenDoc(TQlvSQLConnection *c, int64_t cod, bool withLines = true, const String &package = "PKG_DOCGEN")
    {
        Doc d;
        d.view = std::make_unique<TestView>(c, "SELECT coddoc FROM docgen ORDER BY coddoc", package);
        d.view->Go(cod);
        d.head = std::make_unique<TQlvDBMasterTable>(nullptr);
        d.head->SetName("DocHead");
        d.head->SetTableName("TMP_DOCGEN");
        d.head->UpdateOptions().KeyFields = "CODDOC";
        d.head->SetConnection(c);
        d.head->SetClearTempsName("EMPTY_DOCGEN_TEMPTABLES");
        d.head->SetCurrentView(d.view.get());
        if (withLines)
        {
            d.lines = std::make_unique<TQlvDBDetailTable>(nullptr);
            d.lines->SetName("DocLines");
            d.lines->SetTableName("TMP_DOCGEN1");
            d.lines->UpdateOptions().KeyFields = "CODDOC1";
            d.lines->SetAutoNumberingFieldName("NRCRT");
            d.lines->SetMasterTable(d.head.get());
        }
        d.head->Open();
        return d;
    }

    int Count(const String &sql) { return conn->ExecSQLScalar(sql).AsInteger(); }
    // The lines follow the head's CODDOC through src, as a form's master link does.
    static void LinkLinesToHead(Doc &d, TDataSource &src)
    {
        src.SetDataSet(d.head.get());
        d.lines->SetMasterSource(&src);
        d.lines->SetMasterFields("CODDOC");
        d.lines->SetIndexFieldNames("CODDOC");
    }

    TQlvSQLConnection *conn = nullptr;

private:
    int64_t oldUser_ = 0;
};

const String kRefused = "Inregistrarea este editata de un alt utilizator";
} // namespace

TEST_F(TablesTest, EditOfADocumentWithLinesLocksPostsAndReReads)
{
    Doc d = OpenDoc(conn, 1);
    ASSERT_EQ(d.head->NetState(), dsNetBrowse);
    EXPECT_EQ(d.head->FieldByName("NRDOC")->AsString(), "D001");
    ASSERT_EQ(d.lines->RecordCount(), 3);
    EXPECT_EQ(Count("SELECT count(*) FROM tmp_docgen1_initial"), 3);

    // A line cannot be touched while the head browses.
    EXPECT_THROW(d.lines->Edit(), EDatabaseError);

    d.head->NetEdit();
    EXPECT_EQ(d.head->NetState(), dsNetEdit);
    EXPECT_EQ(d.lines->NetState(), dsNetEdit);
    EXPECT_TRUE(d.head->IsLocked());

    // A second session is refused while the first one edits.
    TQlvSQLConnection *other = NewConnection();
    other->Open();
    Doc o = OpenDoc(other, 1, false);
    try
    {
        o.head->NetEdit();
        FAIL() << "second session got the lock";
    }
    catch (Exception &e)
    {
        EXPECT_EQ(e.Message(), kRefused);
    }
    EXPECT_EQ(o.head->NetState(), dsNetBrowse);

    d.head->FieldByName("OBS")->SetAsString("schimbat");
    ASSERT_TRUE(d.lines->Locate("CODDOC1", Variant(2)));
    d.lines->Edit();
    d.lines->FieldByName("CANTITATE")->SetAsFloat(9);
    d.lines->Post();
    ASSERT_TRUE(d.lines->Locate("CODDOC1", Variant(1)));
    d.lines->Delete();
    for (int i = 0; i < 3; ++i)
    {
        d.lines->Append();
        d.lines->FieldByName("CODDOC")->SetAsInteger(1);
        d.lines->FieldByName("CODOBIECT")->SetAsInteger(10 + i);
        d.lines->FieldByName("NRCRT")->SetAsInteger(0);
        EXPECT_EQ(d.lines->Fields(0)->AsInteger(), -(i + 1));
        d.lines->Post();
    }
    EXPECT_TRUE(d.head->GlobalChanged());

    d.head->NetPost();
    EXPECT_EQ(d.head->LastRecId(), 1);
    EXPECT_EQ(d.head->NetState(), dsNetBrowse);
    EXPECT_FALSE(d.head->IsLocked());
    EXPECT_EQ(d.view->refreshes, 1);
    EXPECT_TRUE(d.view->mustReset);

    EXPECT_EQ(Scalar(conn, "SELECT obs FROM docgen WHERE coddoc = 1"), "schimbat");
    EXPECT_EQ(Count("SELECT count(*) FROM docgen1 WHERE coddoc = 1"), 5);
    EXPECT_EQ(Count("SELECT count(*) FROM docgen1 WHERE coddoc1 = 1"), 0);
    EXPECT_EQ(Scalar(conn, "SELECT cantitate::int FROM docgen1 WHERE coddoc1 = 2"), "9");
    // Renumbered 1..5 in the order of the lines, the new ones with real keys.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(nrcrt::text, ',' ORDER BY nrcrt) FROM docgen1 WHERE coddoc = 1"),
              "1,2,3,4,5");
    EXPECT_EQ(Count("SELECT count(*) FROM docgen1 WHERE coddoc = 1 AND coddoc1 <= 0"), 0);
    // The view re-read the record: the working tables hold the posted document.
    EXPECT_EQ(d.head->FieldByName("OBS")->AsString(), "schimbat");
    EXPECT_EQ(d.lines->RecordCount(), 5);
    EXPECT_EQ(d.lines->ChangeCount(), 0);

    // The lock was released: the other session may edit now; the next edit restarts the temporary keys.
    o.head->NetEdit();
    EXPECT_TRUE(o.head->IsLocked());
    o.head->NetCancel();
    EXPECT_FALSE(o.head->IsLocked());

    d.head->NetEdit();
    d.lines->Append();
    EXPECT_EQ(d.lines->Fields(0)->AsInteger(), -1);
    d.head->NetCancel();
    EXPECT_EQ(d.lines->RecordCount(), 5);
    EXPECT_EQ(Count("SELECT count(*) FROM docgen1 WHERE coddoc = 1"), 5);
}

TEST_F(TablesTest, NewDocumentIsPostedAndDeletedAndACancelledOneLeavesNothing)
{
    Doc d = OpenDoc(conn, 2);
    const int before = Count("SELECT count(*) FROM docgen");

    // Cancelled: nothing written, nothing locked, the table browses again.
    d.head->NetAppend();
    EXPECT_EQ(d.head->NetState(), dsNetInsert);
    EXPECT_EQ(d.head->Fields(0)->AsInteger(), 0);
    EXPECT_EQ(d.lines->RecordCount(), 0);
    d.lines->Append();
    d.lines->FieldByName("CODOBIECT")->SetAsInteger(7);
    d.lines->Post();
    d.head->NetCancel();
    EXPECT_EQ(d.head->NetState(), dsNetBrowse);
    EXPECT_FALSE(d.head->IsLocked());
    EXPECT_EQ(d.lines->ChangeCount(), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM docgen"), before);
    EXPECT_EQ(Count("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()"), 0);

    // Posted: the server gives the code, the view moves to it and the tables show it.
    d.head->NetAppend();
    d.head->FieldByName("NRDOC")->SetAsString("D900");
    d.lines->Append();
    d.lines->FieldByName("CODOBIECT")->SetAsInteger(3);
    d.lines->FieldByName("CANTITATE")->SetAsFloat(4);
    d.lines->Post();
    d.head->NetPost();
    const int64_t id = d.head->LastRecId();
    EXPECT_GE(id, 1000);
    EXPECT_EQ(d.view->ViewRecordCode(), id);
    EXPECT_EQ(d.head->Fields(0)->AsInteger(), id);
    EXPECT_EQ(d.head->FieldByName("NRDOC")->AsString(), "D900");
    ASSERT_EQ(d.lines->RecordCount(), 1);
    EXPECT_EQ(d.lines->FieldByName("CODDOC")->AsInteger(), id);
    EXPECT_EQ(Count("SELECT count(*) FROM docgen"), before + 1);

    // Deleted: both tables go, the view loses its row.
    const int rows = d.view->ViewDataSet()->RecordCount();
    d.head->NetDelete();
    EXPECT_EQ(Count("SELECT count(*) FROM docgen WHERE coddoc = " + QString::number(id)), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM docgen1 WHERE coddoc = " + QString::number(id)), 0);
    EXPECT_EQ(d.view->ViewDataSet()->RecordCount(), rows - 1);
}

TEST_F(TablesTest, CodesAbove32BitsAreOpenedSavedAndReReadWhole)
{
    const int64_t big = 5000000001LL;
    conn->ExecSQL("INSERT INTO docgen (coddoc, nrdoc, obs) VALUES (5000000001, 'D5G', 'mare')");
    conn->ExecSQL("INSERT INTO docgen1 (coddoc1, coddoc, nrcrt, codobiect, cantitate) "
                  "VALUES (5000000002, 5000000001, 1, 4, 2)");
    conn->ExecSQL("SELECT setval('seq_docgen', 6000000000)");

    // An existing document: opened, locked, edited, saved and re-read at its own code.
    Doc d = OpenDoc(conn, big);
    std::vector<int64_t> masterCodes;
    d.lines->OnMasterChange = [&](TObject *, int64_t cod) { masterCodes.push_back(cod); };
    EXPECT_EQ(d.view->ViewRecordCode(), big);
    EXPECT_EQ(d.head->MasterRecord(), big);
    ASSERT_EQ(d.head->FieldByName("NRDOC")->AsString(), "D5G");
    ASSERT_EQ(d.lines->RecordCount(), 1);
    TDataSource src(nullptr);
    LinkLinesToHead(d, src);
    d.head->NetEdit();
    EXPECT_TRUE(d.head->IsLocked());
    EXPECT_EQ(Count("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()"), 1);
    d.head->FieldByName("OBS")->SetAsString("schimbat");
    d.lines->Append();
    EXPECT_EQ(d.lines->FieldByName("CODDOC")->AsLargeInt(), big); // through the master link
    d.lines->FieldByName("CODOBIECT")->SetAsInteger(5);
    d.lines->Post();
    d.head->NetPost();
    EXPECT_EQ(d.head->LastRecId(), big);
    EXPECT_FALSE(d.head->IsLocked());
    EXPECT_EQ(Count("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()"), 0);
    EXPECT_EQ(d.view->ViewRecordCode(), big);
    EXPECT_EQ(d.head->Fields(0)->AsLargeInt(), big);
    EXPECT_EQ(d.head->FieldByName("OBS")->AsString(), "schimbat");
    ASSERT_FALSE(masterCodes.empty());
    EXPECT_EQ(masterCodes.back(), big);
    EXPECT_EQ(Scalar(conn, "SELECT obs FROM docgen WHERE coddoc = 5000000001"), "schimbat");
    EXPECT_EQ(Count("SELECT count(*) FROM docgen1 WHERE coddoc = 5000000001"), 2);

    // A new document takes its code from the sequence, past 2^32.
    d.head->NetAppend();
    d.head->FieldByName("NRDOC")->SetAsString("D6G");
    d.lines->Append();
    d.lines->FieldByName("CODOBIECT")->SetAsInteger(6);
    d.lines->Post();
    d.head->NetPost();
    const int64_t next = 6000000001LL;
    EXPECT_EQ(d.head->LastRecId(), next);
    EXPECT_EQ(d.view->ViewRecordCode(), next);
    EXPECT_EQ(d.head->Fields(0)->AsLargeInt(), next);
    EXPECT_EQ(d.head->FieldByName("NRDOC")->AsString(), "D6G");
    ASSERT_EQ(d.lines->RecordCount(), 1);
    EXPECT_EQ(d.lines->FieldByName("CODDOC")->AsLargeInt(), next);
    EXPECT_EQ(Scalar(conn, "SELECT nrdoc FROM docgen WHERE coddoc = 6000000001"), "D6G");
}

TEST_F(TablesTest, NetAppendRaisesTheNewRecordEventOnceInNetInsert)
{
    // A handler that draws a number or a sequence value must run once per new record, after the table is in
    // net insert. Some packages' insert procedure only empties the working table, so the table puts an empty
    // dataset into edit (an insert of the dataset's own).
    const String schema = Scalar(conn, "SELECT pronamespace::regnamespace::text FROM pg_proc "
                                       "WHERE proname = 'pkg_docgen_sp_insertrecord'");
    // PKG_DOCGOL: the documents of PKG_DOCGEN with an insert procedure that leaves the working table empty.
    const std::string sch = schema.toStdString();
    for (const auto &[name, body] :
         {std::pair<std::string, std::string>{"sp_insertrecord()", "DELETE FROM pg_temp.tmp_docgen"},
          {"empty_docgen_temptables()", "PERFORM " + sch + ".pkg_docgen_empty_docgen_temptables()"},
          {"sp_gotorecord(pcod numeric)", "PERFORM " + sch + ".pkg_docgen_sp_gotorecord(pcod)"}})
    {
        const std::string f = sch + ".pkg_docgol_" + name;
        testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                     "CREATE FUNCTION " + f + " RETURNS void LANGUAGE plpgsql AS $$ BEGIN " + body +
                                         "; END $$; GRANT EXECUTE ON FUNCTION " + f + " TO PUBLIC");
    }
    struct Case
    {
        const char *name;
        const char *package;
        bool closed;
    } cases[] = {
        {"blank row, browsing", "PKG_DOCGEN", false},
        {"blank row, closed", "PKG_DOCGEN", true},
        {"no row, browsing", "PKG_DOCGOL", false},
        {"no row, closed", "PKG_DOCGOL", true},
    };
    for (const Case &c : cases)
    {
        Doc d = OpenDoc(conn, 2, true, c.package);
        if (c.closed)
        {
            d.head->Close();
        }
        std::vector<int> seen; // the net state at each event
        d.head->OnNewRecord = [&](TDataSet *) { seen.push_back(int(d.head->NetState())); };
        d.head->NetAppend();
        EXPECT_EQ(seen, std::vector<int>{int(dsNetInsert)}) << c.name;
        EXPECT_TRUE(d.head->State() == dsEdit || d.head->State() == dsInsert) << c.name;
        d.head->NetCancel();
    }
}

TEST_F(TablesTest, FailedPostKeepsTheRecordInEditAndLocked)
{
    auto view = std::make_unique<TestView>(conn, "SELECT codnom FROM nomgen ORDER BY codnom", "PKG_NOMGEN");
    view->Go(1);
    TQlvDBMasterTable t(nullptr);
    t.SetTableName("TMP_NOMGEN");
    t.UpdateOptions().KeyFields = "CODNOM";
    t.SetConnection(conn);
    t.SetCurrentView(view.get());
    t.Open();
    t.NetEdit();
    t.FieldByName("DENNOM")->SetAsString(" ");
    try
    {
        t.NetPost();
        FAIL() << "post accepted an empty name";
    }
    catch (Exception &e)
    {
        EXPECT_TRUE(e.Message().contains("Denumirea este obligatorie")) << e.Message().toStdString();
    }
    EXPECT_EQ(t.NetState(), dsNetEdit);
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_TRUE(t.IsLocked());

    // Nobody else could take the record between the failed post and the retry.
    TQlvSQLConnection *other = NewConnection();
    other->Open();
    EXPECT_THROW(other->ExecuteDirect("BEGIN PERFORM LOCKDOCEDITAT( 'NOMGEN','CODNOM',1,2); END;"), Exception);

    t.FieldByName("DENNOM")->SetAsString("GRUPA A2");
    t.NetPost();
    EXPECT_FALSE(t.IsLocked());
    EXPECT_EQ(Scalar(conn, "SELECT dennom FROM nomgen WHERE codnom = 1"), "GRUPA A2");
    EXPECT_NO_THROW(other->ExecuteDirect("BEGIN PERFORM LOCKDOCEDITAT( 'NOMGEN','CODNOM',1,2); END;"));
}

TEST_F(TablesTest, AFailedClearStopsTheRefresh)
{
    Doc d = OpenDoc(conn, 1);
    d.head->SetClearTempsName("NO_SUCH_CLEAR");
    d.view->Go(2);
    EXPECT_THROW(d.head->NetRefresh(), Exception);
    // The old document was not replaced under a half-cleared set of working tables.
    EXPECT_EQ(d.head->Fields(0)->AsInteger(), 1);
    d.head->SetClearTempsName("EMPTY_DOCGEN_TEMPTABLES");
    d.head->NetRefresh();
    EXPECT_EQ(d.head->Fields(0)->AsInteger(), 2);
    EXPECT_EQ(d.lines->RecordCount(), 0);
}

TEST_F(TablesTest, BatchWriterWritesBatchesThatTheCallerCanRollBack)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("SELECT * FROM tmp_docgen1");
    q.SetCachedUpdates(true);
    q.Open();
    for (int i = 1; i <= 2500; ++i)
        q.AppendRecord({Variant(5000 + i), Variant(1), Variant(i), Variant(i % 7), Variant(1.5), Variant(2), Variant()});
    int batches = 0;
    conn->AfterStartTransaction = [&](TObject *) { batches += conn->TransactionDepth() == 2; };

    conn->StartTransaction();
    EXPECT_TRUE(_ApplyUpdates(&q, "tmp_docgen1", conn, false));
    EXPECT_EQ(batches, 3); // one savepoint inside the caller's transaction per batch of 1000, 1000, 500
    EXPECT_EQ(Count("SELECT count(*) FROM tmp_docgen1"), 2500);
    conn->Rollback();
    conn->AfterStartTransaction = nullptr;
    EXPECT_EQ(Count("SELECT count(*) FROM tmp_docgen1"), 0);
    EXPECT_EQ(q.FilterChanges(), (TUpdateStatusSet{usModified, usInserted, usUnmodified}));
    EXPECT_EQ(q.RecordCount(), 2500);

    // Updates and deletes after the inserts were committed.
    EXPECT_TRUE(_ApplyUpdates(&q, "tmp_docgen1", conn, false));
    q.CommitUpdates();
    q.First();
    q.Edit();
    q.FieldByName("OBS")->SetAsString("modificat");
    q.Post();
    q.Next();
    q.Delete();
    EXPECT_TRUE(_ApplyUpdates(&q, "tmp_docgen1", conn, false));
    EXPECT_EQ(Count("SELECT count(*) FROM tmp_docgen1"), 2499);
    EXPECT_EQ(Scalar(conn, "SELECT obs FROM tmp_docgen1 WHERE coddoc1 = 5001"), "modificat");
}

TEST_F(TablesTest, BatchWriterReportsAFailedBatchAndSkipsTheLaterPasses)
{
    // Into a permanent table whose key refuses one row of the second batch.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("SELECT * FROM nomgen");
    q.SetCachedUpdates(true);
    q.Open();
    ASSERT_TRUE(q.Locate("CODNOM", Variant(2)));
    q.Edit();
    q.FieldByName("OBS")->SetAsString("nu se scrie");
    q.Post();
    for (int i = 1; i <= 1500; ++i)
        q.AppendRecord({Variant(i == 1200 ? 1 : 7000 + i), Variant("N" + QString::number(i)), Variant()});
    std::vector<String> traces;
    auto oldTrace = qlvdata::Hooks().MsgHolderTrace;
    qlvdata::Hooks().MsgHolderTrace = [&](const String &s, const String &ss) { traces.push_back(ss + "|" + s); };

    EXPECT_FALSE(_ApplyUpdates(&q, "nomgen", conn, false));
    qlvdata::Hooks().MsgHolderTrace = oldTrace;
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_TRUE(traces[0].startsWith("Eroare Apply updates|CODNOM : ", Qt::CaseInsensitive)) << traces[0].toStdString();
    // The first batch stays written, the refused one is undone whole, the update pass never ran.
    EXPECT_EQ(Count("SELECT count(*) FROM nomgen WHERE codnom > 7000"), 1000);
    EXPECT_EQ(Scalar(conn, "SELECT coalesce(obs, '') FROM nomgen WHERE codnom = 2"), "a doua");
    EXPECT_EQ(q.FilterChanges(), (TUpdateStatusSet{usModified, usInserted, usUnmodified}));
}

TEST_F(TablesTest, BatchWriterDeletesBeforeInsertingAndLeavesTheCallerOnItsRow)
{
    // A line deleted and entered again under the same key: the insert only fits after the delete.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("SELECT * FROM nomgen ORDER BY codnom");
    q.SetCachedUpdates(true);
    q.Open();
    ASSERT_TRUE(q.Locate("CODNOM", Variant(2)));
    q.Delete();
    for (int cod : {10, 11, 12, 2})
        q.AppendRecord({Variant(cod), Variant("N" + QString::number(cod)), Variant()});
    ASSERT_TRUE(q.Locate("CODNOM", Variant(11)));

    EXPECT_TRUE(_ApplyUpdates(&q, "nomgen", conn, false));
    EXPECT_EQ(Scalar(conn, "SELECT dennom FROM nomgen WHERE codnom = 2"), "N2");
    EXPECT_EQ(Count("SELECT count(*) FROM nomgen WHERE codnom IN (10, 11, 12)"), 3);
    EXPECT_EQ(q.FieldByName("CODNOM")->AsInteger(), 11) << "the caller is back on its row";
}

TEST_F(TablesTest, LongEditsReachTheWorkingTableInPortions)
{
    Doc d = OpenDoc(conn, 2);
    d.lines->SetMaxCachedChanges(3);
    d.head->NetEdit();
    for (int i = 0; i < 7; ++i)
    {
        d.lines->Append();
        d.lines->FieldByName("CODOBIECT")->SetAsInteger(i);
        d.lines->Post();
    }
    // Two portions of three were written before the post; the seventh line waits for it.
    EXPECT_EQ(Count("SELECT count(*) FROM tmp_docgen1"), 6);
    EXPECT_EQ(d.lines->ChangeCount(), 1);
    d.head->NetPost();
    EXPECT_EQ(Count("SELECT count(*) FROM docgen1 WHERE coddoc = 2"), 7);
}

TEST_F(TablesTest, MandatoryUserColumnsStopThePost)
{
    Doc d = OpenDoc(conn, 1);
    // The lines "as loaded" serve as the lines' extension table: one row per line, mandatory columns from the third.
    TQlvDBDetailTable ext(nullptr);
    ext.SetTableName("TMP_DOCGEN1_INITIAL");
    ext.UpdateOptions().KeyFields = "CODDOC1";
    ext.SetMasterTable(d.head.get());
    d.head->Close();
    d.head->Open();
    d.lines->SetTblExtensie(&ext);
    EXPECT_TRUE(ext.isCustomTable);
    ASSERT_EQ(ext.RecordCount(), 3);

    TMemTable cfg(nullptr);
    for (const char *f : {"TABELA", "CAMP", "Caption", "Tip"})
        cfg.FieldDefs().Add(f, ftString, 50, false);
    cfg.FieldDefs().Add("Obligatoriu", ftInteger, 0, false);
    cfg.FieldDefs().Add("Used", ftInteger, 0, false);
    cfg.CreateDataSet();
    cfg.AppendRecord({Variant("DOCGEN1_INITIAL"), Variant("CODOBIECT"), Variant("Obiect"), Variant("N"), Variant(1), Variant(1)});
    cfg.AppendRecord({Variant("DOCGEN1_INITIAL"), Variant("PRET"), Variant("Pret"), Variant("N"), Variant(0), Variant(1)});
    TMemTable broken(nullptr);
    broken.FieldDefs().Add("TABELA", ftString, 50, false);
    broken.FieldDefs().Add("CAMP", ftString, 50, false);
    broken.CreateDataSet();
    broken.AppendRecord({Variant("DOCGEN1_INITIAL"), Variant("CODOBIECT")});
    TDataSet *current = &cfg;
    QlvDBTablesHooks().Get_Design_CFGTable = [&](bool) { return current; };
    std::vector<String> shown;
    auto oldShow = qlvdata::Hooks().ShowMessage;
    qlvdata::Hooks().ShowMessage = [&](const String &m, const String &c, qlvdata::TMsgDlgKind) {
        shown.push_back(c + "|" + m);
        return 1;
    };

    d.head->NetEdit();
    EXPECT_NO_THROW(d.head->ValidateExtensii());
    cfg.AppendRecord({Variant("DOCGEN1_INITIAL"), Variant("OBS"), Variant("Observatii"), Variant("A"), Variant(1), Variant(1)});
    EXPECT_THROW(d.head->NetPost(), EAbort);
    EXPECT_EQ(d.head->NetState(), dsNetEdit);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "ExtensionValidate|EXTDetail: DOCGEN1_INITIAL#Nu ai introdus:##Observatii");

    // A configuration the check cannot read refuses the post too.
    current = &broken;
    EXPECT_THROW(d.head->NetPost(), EAbort);
    EXPECT_EQ(shown.back(), "ExtensionValidate|ExtensionValidate error...");
    EXPECT_EQ(d.head->NetState(), dsNetEdit);

    QlvDBTablesHooks().Get_Design_CFGTable = nullptr;
    qlvdata::Hooks().ShowMessage = oldShow;
    d.lines->SetTblExtensie(nullptr);
    d.head->NetPost();
    EXPECT_EQ(d.head->NetState(), dsNetBrowse);
}

TEST_F(TablesTest, PostSnapshotAsksAboutFieldsTheServerChanged)
{
    const String dir = IncludeTrailingPathDelimiter(ExtractFilePath(ParamStr(0))) + "NetPOST/";
    DeleteFile(dir + "DOCGEN_IGNORE.TXT");
    const bool old = Qlv_TestNetPost;
    Qlv_TestNetPost = true;
    std::vector<String> asked;
    QlvDBTablesHooks().Confirm = [&](const String &m, const String &, const String &) {
        asked.push_back(m);
        return 'Y';
    };
    Doc d = OpenDoc(conn, 1);
    d.head->NetEdit();
    d.head->FieldByName("OBS")->SetAsString("fara diferente");
    d.head->NetPost();
    EXPECT_TRUE(asked.empty());

    // The renumbering changes the line's number after the snapshot was taken.
    d.head->NetEdit();
    d.lines->Append();
    d.lines->FieldByName("NRCRT")->SetAsInteger(99);
    d.lines->Post();
    d.head->NetPost();
    Qlv_TestNetPost = old;
    QlvDBTablesHooks().Confirm = nullptr;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "DOCGEN1.nrcrt#: [99] <> [4]...##IGNORE field?#");
    TStringList ignore;
    ignore.LoadFromFile(dir + "DOCGEN_IGNORE.TXT");
    EXPECT_EQ(ignore.Text().trimmed(), "DOCGEN1.nrcrt");
}

TEST_F(TablesTest, NewLinesTakeTheHeadsKeyThroughTheMasterLink)
{
    Doc d = OpenDoc(conn, 1);
    TDataSource src(nullptr);
    LinkLinesToHead(d, src);
    d.head->NetEdit();
    d.lines->Append();
    EXPECT_EQ(d.lines->FieldByName("CODDOC")->AsInteger(), 1);
    EXPECT_EQ(d.lines->Fields(0)->AsInteger(), -1);
    d.lines->Post();
    // A row appended through the clone gets the same values.
    TMemTable *c = d.lines->Clone();
    c->Append();
    EXPECT_EQ(c->Fields(0)->AsInteger(), -2);
    EXPECT_EQ(c->FieldByName("CODDOC")->AsInteger(), 1);
    c->Cancel();
    d.head->NetPost();
    EXPECT_EQ(Count("SELECT count(*) FROM docgen1 WHERE coddoc = 1"), 4);
}

TEST_F(TablesTest, LeavingAChangedDocumentAsksFirst)
{
    Doc d = OpenDoc(conn, 1);
    auto &h = QlvDBTablesHooks();
    std::vector<String> asked;
    char answer = 'C';
    h.Confirm = [&](const String &m, const String &, const String &b) {
        asked.push_back(b + "|" + m);
        return answer;
    };
    EXPECT_FALSE(TryNetPost(d.lines.get()));
    EXPECT_TRUE(TryNetPost(d.head.get())); // nothing changed: no question
    EXPECT_TRUE(asked.empty());

    d.head->NetEdit();
    d.head->FieldByName("OBS")->SetAsString("de intrebat");
    EXPECT_FALSE(TryNetPost(d.head.get()));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "YNC|Obiectul a fost modificat !#Scriem modificarile in baza de date ?");
    EXPECT_EQ(d.head->NetState(), dsNetEdit);
    answer = 'N';
    EXPECT_TRUE(TryNetPost(d.head.get()));
    EXPECT_EQ(d.head->NetState(), dsNetBrowse);
    EXPECT_EQ(d.head->FieldByName("OBS")->AsString(), "primul document");

    // During the idle shutdown a changed document is dropped without a question.
    d.head->NetEdit();
    d.head->FieldByName("OBS")->SetAsString("renuntat");
    asked.clear();
    h.ShutDownInProgress = [] { return true; };
    EXPECT_TRUE(TryNetCancel(d.head.get()));
    h.ShutDownInProgress = nullptr;
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(d.head->NetState(), dsNetBrowse);

    d.head->NetEdit();
    d.head->FieldByName("OBS")->SetAsString("pastrat");
    answer = 'N';
    EXPECT_FALSE(TryNetCancel(d.head.get()));
    EXPECT_EQ(asked.back(), "YN|Obiectul a fost modificat !#Renunti la modificarile facute ?");
    answer = 'Y';
    EXPECT_TRUE(TryNetCancel(d.head.get()));
    h.Confirm = nullptr;

    // A line cannot be edited while the head browses: the stop mark shows, without an anchor button.
    TComponent form(nullptr);
    TDataSource src(&form);
    src.SetDataSet(d.lines.get());
    TFieldDataLink link;
    link.SetDataSource(&src);
    link.SetFieldName("CANTITATE");
    int marks = 0;
    TComponent *anchor = &form;
    h.ShowStopMark = [&](TComponent *a, TObject *) {
        ++marks;
        anchor = a;
    };
    EXPECT_FALSE(TryEdit(&link));
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(anchor, nullptr);
    d.head->NetEdit();
    EXPECT_TRUE(TryEdit(&link));
    EXPECT_EQ(marks, 1);
    h.ShowStopMark = nullptr;
    link.SetDataSource(nullptr);
    d.head->NetCancel();
}

// A detail whose working table holds no rows is not read again but emptied; its clones follow, the marks do not
// outlive the refresh, and what is typed into the emptied details is written and read back like any other.
TEST_F(TablesTest, DetailsWithoutRowsAreEmptiedUnreadAndFilledAgainAsBefore)
{
    Doc d = OpenDoc(conn, 1, false);
    // an always empty table first, so that a mark given to the wrong detail shows as lines lost
    TQlvDBDetailTable gol(nullptr), lines(nullptr), initial(nullptr);
    gol.SetName("Gol");
    gol.SetTableName("TMP_NOMGEN");
    lines.SetName("DocLines");
    lines.SetTableName("TMP_DOCGEN1");
    lines.UpdateOptions().KeyFields = "CODDOC1";
    initial.SetName("DocLinesInitial");
    initial.SetTableName("TMP_DOCGEN1_INITIAL");
    d.head->Close();
    for (TQlvDBDetailTable *t : {&gol, &lines, &initial})
        t->SetMasterTable(d.head.get());
    d.head->Open();
    ASSERT_EQ(lines.RecordCount(), 3);
    EXPECT_EQ(initial.RecordCount(), 3);
    EXPECT_EQ(gol.RecordCount(), 0);
    TMemTable *clona = lines.Clone();
    clona->SetFilter("CODOBIECT > 0");
    clona->SetFiltered(true);
    ASSERT_EQ(clona->RecordCount(), 3);

    // a new document: its lines are empty, and so is the clone, which keeps its filter
    d.head->NetAppend();
    EXPECT_EQ(lines.RecordCount(), 0);
    EXPECT_EQ(initial.RecordCount(), 0);
    TMemTable *c = lines.Clone();
    EXPECT_EQ(c->RecordCount(), 0);
    EXPECT_TRUE(c->Filtered());
    EXPECT_EQ(c->Filter(), "CODOBIECT > 0");
    d.head->FieldByName("NRDOC")->SetAsString("D901");
    lines.Append();
    lines.FieldByName("CODDOC")->SetAsInteger(0);
    lines.FieldByName("CODOBIECT")->SetAsInteger(5);
    lines.FieldByName("CANTITATE")->SetAsFloat(2);
    lines.Post();
    c->Append();
    c->FieldByName("CODDOC")->SetAsInteger(0);
    c->FieldByName("CODOBIECT")->SetAsInteger(6);
    c->FieldByName("CANTITATE")->SetAsFloat(3);
    c->Post();
    EXPECT_EQ(lines.RecordCount(), 2);
    d.head->NetPost();
    const int64_t id = d.head->LastRecId();
    ASSERT_GE(id, 1000);
    EXPECT_EQ(lines.RecordCount(), 2);
    EXPECT_EQ(initial.RecordCount(), 2);
    EXPECT_EQ(lines.Clone()->RecordCount(), 2);

    // read back on a new connection
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    const String q = "SELECT string_agg(codobiect::text || ':' || cantitate::int, ',' ORDER BY codobiect) FROM docgen1 "
                     "WHERE coddoc = " + QString::number(id);
    EXPECT_EQ(Scalar(alta, q), "5:2,6:3");

    // edited after the skip: a line changed, one added; then back to the first document, read whole
    d.head->NetEdit();
    ASSERT_TRUE(lines.Locate("CODOBIECT", Variant(5)));
    lines.Edit();
    lines.FieldByName("CANTITATE")->SetAsFloat(7);
    lines.Post();
    lines.Append();
    lines.FieldByName("CODDOC")->SetAsInteger(int32_t(id));
    lines.FieldByName("CODOBIECT")->SetAsInteger(8);
    lines.Post();
    d.head->NetPost();
    EXPECT_EQ(Scalar(alta, q), "5:7,6:3,8:0");
    ASSERT_TRUE(d.view->Go(1));
    d.head->NetRefresh();
    EXPECT_EQ(d.head->Fields(0)->AsInteger(), 1);
    EXPECT_EQ(lines.RecordCount(), 3);
    EXPECT_EQ(initial.RecordCount(), 3);
    EXPECT_EQ(gol.RecordCount(), 0);
    EXPECT_EQ(lines.Clone()->RecordCount(), 3);
    d.head->Close();
}
