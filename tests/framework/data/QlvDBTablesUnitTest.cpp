// The batch writer's statements, the field tests, the date-time field and the memory table, without a server.

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Gives each test a fresh three-column table with no rows: COD integer, DEN string of 20
// characters and DATA date-time, all created with false as the last argument. Messages raised by
// the tested code land in `shown` instead of a dialog.
struct MemFixture : ::testing::Test
{
    void SetUp() override
    {
        t.FieldDefs().Add("COD", ftInteger, 0, false);
        t.FieldDefs().Add("DEN", ftString, 20, false);
        t.FieldDefs().Add("DATA", ftDateTime, 0, false);
        t.CreateDataSet();
        oldShow = qlvdata::Hooks().ShowMessage;
        // The hook is global and the lambda captures this fixture, so it must be put back before
        // the fixture is destroyed. Returning 1 stands in for the user's answer, so nothing waits
        // for input.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind) {
            shown.push_back(m);
            return 1;
        };
    }
    // Restoring the saved hook keeps a later test from calling a lambda whose fixture no longer
    // exists.
    void TearDown() override { qlvdata::Hooks().ShowMessage = oldShow; }
    TMemTable t{nullptr};
    std::vector<String> shown;
    std::function<int(const String &, const String &, qlvdata::TMsgDlgKind)> oldShow;
};
} // namespace

// Pins the exact text, with its odd spaces and bare \r breaks. An UPDATE numbers the new values
// first, P0 to P2 for three fields, and gives the key the next number, P3; the key is COD, the
// first field. The F1 prefix and FROM DUAL appear just in the Oracle rows.
TEST_F(MemFixture, BatchStatementsOfBothDialects)
{
    struct Case
    {
        TUpdateStatus kind;
        // `autonomous` matters together with `oracle`: the second row sets it without Oracle and
        // still expects the plain INSERT, while the last three rows expect a PL/SQL block with its
        // own COMMIT.
        bool oracle, autonomous;
        const char *sql;
    } cases[] = {
        {usDeleted, false, false, "DELETE FROM TMP_X WHERE COD = :P0"},
        {usInserted, false, true, "INSERT INTO TMP_X VALUES (:P0,:P1,:P2)"},
        {usModified, false, false, "UPDATE TMP_X SET   (  COD,DEN,DATA) = (SELECT :P0,:P1,:P2 )\rWHERE \rCOD=:P3"},
        {usDeleted, true, false, "DELETE FROM F1.TMP_X WHERE COD = :P0"},
        {usInserted, true, false, "INSERT INTO F1.TMP_X VALUES (:P0,:P1,:P2)"},
        {usModified, true, false,
         "UPDATE F1.TMP_X SET   (  COD,DEN,DATA) = (SELECT :P0,:P1,:P2 FROM DUAL)\rWHERE \rCOD=:P3"},
        {usDeleted, true, true,
         "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r  DELETE FROM F1.TMP_X WHERE COD = :P0;\r  COMMIT;\rEND; "},
        {usInserted, true, true,
         "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r  INSERT INTO F1.TMP_X VALUES (:P0,:P1,:P2); \r  COMMIT;\rEND; "},
        {usModified, true, true,
         "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r  UPDATE F1.TMP_X SET   (  COD,DEN,DATA) = (SELECT :P0,:P1,:P2 "
         "FROM DUAL)\r  WHERE \rCOD=:P3; \r COMMIT;\rEND; "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(_ApplyUpdatesSQL(&t, c.kind, "TMP_X", "F1", c.oracle, c.autonomous), c.sql) << c.sql;
}

// The second argument is the value that counts as missing, so 0 in COD fails against 0 but passes
// against -1. Strings are compared without surrounding blanks: three spaces equal "", while " a "
// passes.
TEST_F(MemFixture, FieldTestsRefuseTheErrorValue)
{
    t.Append();
    t.FieldByName("COD")->SetAsInteger(0);
    t.FieldByName("DEN")->SetAsString("   ");
    EXPECT_FALSE(TestAsInteger(t.FieldByName("COD"), 0, "Lipseste codul", nullptr));
    EXPECT_TRUE(TestAsInteger(t.FieldByName("COD"), -1, "x", nullptr));
    EXPECT_FALSE(TestAsString(t.FieldByName("DEN"), "", "Lipseste denumirea", nullptr));
    t.FieldByName("DEN")->SetAsString(" a ");
    EXPECT_TRUE(TestAsString(t.FieldByName("DEN"), "", "x", nullptr));
    // Four calls have run and two were refused, so a passing test must show no message.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Lipseste codul");

    // With a control the user is asked first; a value typed there passes the test.
    auto &h = QlvDBTablesHooks();
    // A bare object is enough, because its being non-null is what selects the asking path.
    TObject ctrl;
    // The hook writes 5 while TestAsInteger is running, so the call returns true only if the field
    // is read again after the question.
    h.AskForData = [&](TObject *, const String &) { t.FieldByName("COD")->SetAsInteger(5); };
    EXPECT_TRUE(TestAsInteger(t.FieldByName("COD"), 0, "Lipseste codul", &ctrl));
    // A user who types nothing leaves 0 in the field, and the second look refuses it.
    h.AskForData = [&](TObject *, const String &) {};
    t.FieldByName("COD")->SetAsInteger(0);
    EXPECT_FALSE(TestAsInteger(t.FieldByName("COD"), 0, "Lipseste codul", &ctrl));
    // The hook outlives the test, so it is cleared before the objects its lambda refers to are
    // gone.
    h.AskForData = nullptr;

    // An hour needs three numeric parts within range. Single digits are accepted, as in 7:5:9, but
    // 10:30 fails for want of seconds, and an empty text is refused too.
    struct Hour
    {
        const char *text;
        bool ok;
    } hours[] = {{"7:5:9", true}, {"23:59:59", true}, {"25:00:00", false}, {"10:61:00", false},
                 {"10:30", false}, {"a:b:c", false},  {"", false}};
    for (const Hour &x : hours)
    {
        t.FieldByName("DEN")->SetAsString(x.text);
        EXPECT_EQ(TestAsHour(t.FieldByName("DEN"), "Ora"), x.ok) << x.text;
    }
}

TEST_F(MemFixture, DateZeroStoresNullInDatasetFields)
{
    t.Append();
    TField *f = t.FieldByName("DATA");
    // Stops the test here if the table built another field class, since the null rule checked
    // below belongs to this one.
    ASSERT_NE(dynamic_cast<TQlvDateTimeField *>(f), nullptr);
    // A real value, noon of day 45000, goes in first, so the null seen afterwards comes from
    // writing 0 and not from the new row.
    f->SetAsDateTime(TDateTime(45000.5));
    EXPECT_FALSE(f->IsNull());
    f->SetAsDateTime(TDateTime(0));
    EXPECT_TRUE(f->IsNull());

    // A field that a module owns keeps the date 0.
    TComponent module(nullptr);
    TQlvDateTimeField own(&module);
    own.SetFieldName("D");
    TMemTable m(nullptr);
    // The field is attached before CreateDataSet, so the table works with this instance for column
    // D.
    own.SetDataSet(&m);
    m.FieldDefs().Add("D", ftDateTime, 0, false);
    m.CreateDataSet();
    m.Append();
    own.SetAsDateTime(TDateTime(0));
    EXPECT_FALSE(own.IsNull());
}

// The row count is checked straight after SetProvider, with no separate open. A second Clone call
// returns the same pointer, so the clone is kept by the table and a caller must not expect an
// independent copy each time.
TEST_F(MemFixture, MemTableTakesOverAllRowsOfASource)
{
    for (int i = 1; i <= 3; ++i)
        t.AppendRecord({Variant(i), Variant("r" + QString::number(i)), Variant()});
    TQlvDBMemTable m(nullptr);
    m.SetProvider(&t);
    EXPECT_EQ(m.RecordCount(), 3);
    TMemTable *c = m.Clone();
    EXPECT_EQ(c->RecordCount(), 3);
    EXPECT_EQ(m.Clone(), c);
    m.Close();
}

TEST_F(MemFixture, AMasterTableOverAOneRowListIsNotEmpty)
{
    // A list view answers "at the first row" and "at the last row", as the navigator wants them.
    struct View : TComponent, IQlvDBTableView
    {
        explicit View(TDataSet *d) : TComponent(nullptr), list(d) {}
        TDataSet *ViewDataSet() const override { return list; }
        String ViewPackageName() const override { return "PKG_X"; }
        int64_t ViewRecordCode() const override { return 0; }
        void ViewRefreshRecord(int64_t) override {}
        void SetViewMustResetCache(bool) override {}
        // With one row RecNo is 1 and RecordCount is 1, so ViewBof and ViewEof are both true
        // although a row exists. IsEmpty therefore can't be decided from these two answers alone.
        bool ViewBof() const override { return list->Bof() || list->RecNo() <= 1; }
        bool ViewEof() const override { return list->Eof() || list->RecNo() == list->RecordCount(); }
        TDataSet *list;
    };
    TQlvDBMasterTable m(nullptr);
    // The view is declared after the master table and so is destroyed first, while still set as
    // its current view.
    View v(&t);
    m.SetCurrentView(&v);
    EXPECT_TRUE(m.IsEmpty());
    t.AppendRecord({Variant(1), Variant("r1"), Variant()});
    t.First();
    EXPECT_FALSE(m.IsEmpty());
    t.AppendRecord({Variant(2), Variant("r2"), Variant()});
    t.Last();
    EXPECT_FALSE(m.IsEmpty());
}

// The post and cancel routines return false for a plain table, and TryEdit does so for a null
// dataset. TryEdit does accept a plain TMemTable that holds a row.
TEST_F(MemFixture, EditingRoutinesAnswerOnlyForMasterTables)
{
    EXPECT_FALSE(TryNetPost(&t));
    EXPECT_FALSE(TryNetCancel(&t));
    // The cast gives the null a dataset type, which settles the parameter type of the call.
    EXPECT_FALSE(TryEdit(static_cast<TDataSet *>(nullptr), nullptr));
    TComponent owner(nullptr);
    TMemTable m(&owner);
    m.FieldDefs().Add("A", ftInteger, 0, false);
    m.CreateDataSet();
    m.Append();
    // Posting ends the insert, so the dsEdit state checked below is the work of TryEdit.
    m.Post();
    EXPECT_TRUE(TryEdit(&m, nullptr));
    EXPECT_EQ(m.State(), dsEdit);
}

#include "framework/data/QlvDBDataSource.h"

TEST_F(MemFixture, RecordChangedFiresOncePerRowAndDataSourcesFallSilentAtShutdown)
{
    for (int i = 1; i <= 3; ++i)
        t.AppendRecord({Variant(i), Variant("r"), Variant()});
    TQlvDBDataSource ds(nullptr);
    int records = 0, changes = 0;
    ds.SetOnRecordChanged([&](TObject *) { ++records; });
    ds.SetOnDataChange([&](TObject *, TField *) { ++changes; });
    ds.SetDataSet(&t);
    // Attaching the dataset may raise events of its own, so counting starts after it. The cursor
    // stands on row 3 after the appends; First and two Next calls then visit rows 1, 2 and 3, one
    // event each.
    records = changes = 0;
    t.First();
    t.Next();
    t.Next();
    EXPECT_EQ(records, 3);
    t.Edit();
    // Reset after Edit, so that just the typing is measured: it changes a field but stays on the
    // same row.
    records = 0;
    t.FieldByName("DEN")->SetAsString("typed");
    EXPECT_EQ(records, 0);
    EXPECT_GT(changes, 0);
    t.Cancel();

    bool down = true;
    QlvDBTablesHooks().ShutDownInProgress = [&] { return down; };
    changes = 0;
    // The cursor moves from row 3 to row 1, which would normally notify; the silence comes from
    // the shutdown hook.
    t.First();
    EXPECT_EQ(changes, 0);
    // Cleared before `down` leaves scope, and before the close below, whose silence must not
    // depend on the shutdown hook.
    QlvDBTablesHooks().ShutDownInProgress = nullptr;

    records = 0;
    t.Close();
    EXPECT_EQ(records, 0);
}

// The map holds the last state sent to each control. A normal link enables its control while the
// dataset is being edited or inserted, and an inverted one while it is open but not being edited.
TEST_F(MemFixture, ButtonStateLinkFollowsEditing)
{
    std::map<TObject *, bool> enabled;
    QlvDBStateLinkHooks().SetEnabled = [&](TObject *c, bool e) { enabled[c] = e; };
    TObject save, edit;
    TDataSource src(nullptr);
    TQlvDBButtonStateDataLink normal(&save), inverted(&edit);
    inverted.SetInverted(true);
    normal.SetDataSource(&src);
    inverted.SetDataSource(&src);
    src.SetDataSet(&t);
    t.Append();
    EXPECT_TRUE(enabled[&save]);
    EXPECT_FALSE(enabled[&edit]);
    t.Post();
    EXPECT_FALSE(enabled[&save]);
    EXPECT_TRUE(enabled[&edit]);
    // Without a dataset both controls are disabled, so inverted is not a simple negation of the
    // normal state.
    src.SetDataSet(nullptr);
    EXPECT_FALSE(enabled[&save]);
    EXPECT_FALSE(enabled[&edit]);
    QlvDBStateLinkHooks().SetEnabled = nullptr;

    // An event passes through proxy, stub and handler. With the stub or the handler unset the call
    // does nothing and must not throw.
    TQlvDBEventProxy proxy(nullptr);
    EXPECT_NO_THROW(proxy.FieldChanged(nullptr, nullptr));
    TQlvDBEventStub stub(nullptr);
    proxy.SetStub(&stub);
    EXPECT_NO_THROW(proxy.FieldChanged(nullptr, nullptr));
    TField *got = nullptr;
    stub.OnFieldChanged = [&](TObject *, TField *f) { got = f; };
    proxy.FieldChanged(nullptr, t.Fields(0));
    EXPECT_EQ(got, t.Fields(0));
}

TEST(QlvDBTablesNoServer, LockNamesEventsAndDetailList)
{
    TQlvDBMasterTable m(nullptr);
    struct Case
    {
        // The lock name is the upper-cased table name without schema, TMP_ prefix or numeric
        // suffix: tmp_nparttr_2 becomes NPARTTR, and FIRMA1.TMP_X becomes X.
        const char *table, *locked;
    } cases[] = {{"TMP_INTRARI", "INTRARI"}, {"tmp_nparttr_2", "NPARTTR"}, {"FIRMA1.TMP_X", "X"}, {"NART", "NART"}};
    for (const Case &c : cases)
    {
        m.SetTableName(c.table);
        EXPECT_EQ(m.LockedName(), c.locked) << c.table;
    }

    std::vector<String> events;
    m.BeforeNetCancel = [&](TObject *) { events.push_back("BeforeNetCancel"); };
    m.AfterNetCancel = [&](TObject *) { events.push_back("AfterNetCancel"); };
    m.BeforeNetEdit = [&](TObject *) { events.push_back("BeforeNetEdit"); };
    m.AfterNetEdit = [&](TObject *) { events.push_back("AfterNetEdit"); };
    // Neither call finds anything to do: no edit is under way to cancel, and the state is already
    // dsNetEdit when NetEdit runs. The Before events still fire, but the After events do not.
    m.NetCancel();
    m.SetNetState(dsNetEdit);
    m.NetEdit();
    EXPECT_EQ(events, (std::vector<String>{"BeforeNetCancel", "BeforeNetEdit"}));
    EXPECT_THROW(m.SetCurrentView(&m), Exception);

    // Details keep the order they were added in; releasing leaves a hole, removing shortens the list.
    auto *a = new TQlvDBDetailTable(nullptr);
    auto *b = new TQlvDBDetailTable(nullptr);
    b->SetLevel(0);
    a->SetMasterTable(&m);
    b->SetMasterTable(&m);
    // Adding the same detail again is no new entry, so the count stays at 2.
    a->SetMasterTable(&m);
    ASSERT_EQ(m.DetailCount(), 2);
    EXPECT_EQ(m.Detail(0), a);
    // An index past the end gives null instead of an exception.
    EXPECT_EQ(m.Detail(5), nullptr);
    m.ReleaseDetail(a);
    EXPECT_EQ(m.DetailCount(), 2);
    EXPECT_EQ(m.Detail(0), nullptr);
    // Removing only unlinks the detail, which stays with the test to delete. The remaining entry
    // is the hole left by the release.
    m.RemoveDetail(b);
    EXPECT_EQ(m.DetailCount(), 1);
    delete b;

    // A nil view keeps the current one; a freed view is forgotten.
    struct View : TComponent, IQlvDBTableView
    {
        View() : TComponent(nullptr) {}
        TDataSet *ViewDataSet() const override { return nullptr; }
        String ViewPackageName() const override { return "PKG_X"; }
        int64_t ViewRecordCode() const override { return 7; }
        void ViewRefreshRecord(int64_t) override {}
        void SetViewMustResetCache(bool) override {}
        bool ViewBof() const override { return true; }
        bool ViewEof() const override { return false; }
    };
    // Allocated on the heap so that it can be freed while the master table is still in use.
    auto *v = new View;
    m.SetCurrentView(v);
    EXPECT_EQ(m.PackageName(), "PKG_X");
    EXPECT_EQ(m.MasterRecord(), 7);
    m.SetCurrentView(nullptr);
    EXPECT_EQ(m.CurrentView(), v);
    // MasterRecord takes its value from the view, 7 here, and falls back to 0 once the view is
    // gone.
    delete v;
    EXPECT_EQ(m.CurrentView(), nullptr);
    EXPECT_EQ(m.MasterRecord(), 0);

    // The numbering name stays fixed while open only; an empty one is ignored.
    m.SetAutoNumberingFieldName("");
    EXPECT_EQ(m.AutoNumberingFieldName(), "AutoNumbering");
}
