// View descriptions, their view datasets and run-time objects, against the firm schema of the sandbox.

#include "DataFixture.h"
#include "DocsModule.h"
#include "FakeEditForm.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/text/Texte.h"
#include "framework/text/TextModules.h"
#include "platform/db/Errors.h"
#include "platform/db/Fields.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <memory>

namespace
{
// Set by AllocModule and reset to null by ReleaseModule when the last use is given back. The
// fixture allocates through it before each test, and TearDown loops on it.
TDocsModule *DocsModule = nullptr;
// The factory handed to AllocModule together with the connection. Allocating again while the
// module exists adds a use to it, as the use counts below show.
const TQlvDBModuleClass DocsClass = &TDocsModule::Make;

using TFakeEditForm = FakeEditForm;
} // namespace

// Gives each test an open connection, one use of DocsModule, and hooks that collect messages and
// traces in vectors instead of showing them, so a test can check what the user would have been
// told.
class DataViewTest : public DataFixture
{
protected:
    // The order matters: the connection is open before the module is allocated on it, and the
    // hooks are in place first, so anything reported during the allocation is recorded too.
    void SetUp() override
    {
        DataFixture::SetUp();
        conn_ = NewConnection();
        conn_->Open();
        Qlv32_MainSQLConnection = conn_;
        // Keeps the message text and answers 1 without opening a window, so code that waits for a
        // reply goes on. The caption and the kind are dropped.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind) {
            shown.push_back(m);
            return 1;
        };
        // The two parts are joined into one entry, which is why the tests compare whole texts such
        // as "Denied:?Add? VIEW_DOCGEN".
        qlvdata::Hooks().MsgHolderTrace = [this](const String &s, const String &ss) { traces.push_back(s + ss); };
        // This is the fixture's own use of the module. Tests that allocate once more therefore see
        // a UseCount of 2.
        TQlvDBModule::AllocModule(DocsModule, DocsClass, conn_);
        // A static counter shared by all tests, so it has to start from zero each time.
        TFakeEditForm::Shown = 0;
    }
    // Undoes SetUp with the base class last, so the module is gone and the global state is reset
    // before DataFixture cleans up.
    void TearDown() override
    {
        // Each call gives back one use. The loop ends when the last one sets the pointer to null,
        // so a test that ended early with extra uses does not pass the module on to the next test.
        while (DocsModule)
            TQlvDBModule::ReleaseModule(DocsModule);
        // Both hooks capture this, so they must be cleared before the fixture object dies. Doing
        // it after the release keeps messages from that step in the vectors.
        qlvdata::Hooks().ShowMessage = nullptr;
        qlvdata::Hooks().MsgHolderTrace = nullptr;
        // Drops the rights loaded by LogOn; together with the zero user code below, the next test
        // starts with nobody logged on.
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    // Sets the current user code and loads that user's rights. Both are needed, and a second call
    // replaces the user without a new fixture, as the loop over users does.
    void LogOn(int64_t user)
    {
        QLVDB_UserCode = user;
        GetDrepturiUser(user);
    }
    TQlvSQLConnection *conn_ = nullptr;
    // Filled by the hooks. Tests clear shown before a step whose messages they count, and read the
    // latest trace with back().
    std::vector<String> shown, traces;
};

// InitDrepturi cuts the view's edit operations down to what the user may do. User 100 keeps
// viewing alone and 101 loses deleting, while 102 is refused altogether and the operations stay as
// they were.
TEST_F(DataViewTest, UserRightsReduceTheEditOperationsOfTheView)
{
    struct Case
    {
        int64_t user;
        bool opens;
        TQlvDBEditMode left;
        // The value expected in FiltruVid after the call. It is set for users 1 and 101, who may
        // add and edit, and stays false for the view-only and the refused user.
        bool emptyFilter;
    } cases[] = {
        {1, true, {eoAdd, eoView, eoEdit, eoDelete}, true},
        {100, true, {eoView}, false},
        {101, true, {eoAdd, eoView, eoEdit}, true},
        {102, false, {eoAdd, eoView, eoEdit, eoDelete}, false},
    };
    for (const Case &c : cases)
    {
        LogOn(c.user);
        // Set again for each user because InitDrepturi reduces the set in place: after user 100
        // just eoView is left, and user 101 could not get eoAdd back.
        DocsModule->View->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        DocsModule->View->FiltruVid = false;
        shown.clear();
        // Starts with a text so that the check below proves the call cleared it.
        String sup = "x";
        EXPECT_EQ(DocsModule->View->InitDrepturi(sup), c.opens) << c.user;
        EXPECT_TRUE(sup.isEmpty());
        EXPECT_TRUE(DocsModule->View->EditMode() == c.left) << c.user;
        EXPECT_EQ(DocsModule->View->FiltruVid, c.emptyFilter) << c.user;
        if (!c.opens)
        {
            // An ASSERT, because the next line reads shown[0]; it also proves that the refusal is
            // reported once.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(shown[0].startsWith("ACCES INTERZIS !"));
        }
    }
    // no function code at all: refused for "?"
    DocsModule->View->PermissionName.clear();
    String sup;
    EXPECT_FALSE(DocsModule->View->InitDrepturi(sup));
    EXPECT_EQ(traces.back(), "Denied:?");
}

// User 100 may view but not add or delete. Each refusal must leave a trace naming the operation
// and the function code, and the add must open no form.
TEST_F(DataViewTest, AddAndDeleteAreRefusedWithTheOperationInTheTrace)
{
    LogOn(100);
    DocsModule->View->SetEditClass([](TComponent *o) -> TComponent * { return new TFakeEditForm(o); });
    // -1 is the result of a refused add; the form counter below confirms that the edit class was
    // never shown.
    EXPECT_EQ(DocsModule->View->AddOneRecord(1, nullptr, false, nullptr), -1);
    EXPECT_EQ(traces.back(), "Denied:?Add? VIEW_DOCGEN");
    EXPECT_EQ(TFakeEditForm::Shown, 0);

    TDataSet *view = DocsModule->View->GetView(1);
    // The description is not detailed, so the caller owns the view and has to free it.
    std::unique_ptr<TDataSet> owned(view);
    shown.clear();
    DocsModule->View->DeleteOneRecord(0, 0); // nothing
    EXPECT_TRUE(shown.empty());
    DocsModule->View->DeleteOneRecord(0, 1); // viewing is allowed, deleting is not
    EXPECT_EQ(traces.back(), "Denied:?Delete? VIEW_DOCGEN");
    // Record 999 does not exist. The last message is about the missing code, although this user
    // may not delete either, so the lookup happens whatever the right.
    DocsModule->View->DeleteOneRecord(0, 999);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Nu gasesc codul pentru editare...##999");

    // viewing opens the edit form
    DocsModule->View->EditOneRecord(1, nullptr, 0, 0, false, false, nullptr); // code 0: nothing
    EXPECT_EQ(TFakeEditForm::Shown, 0);
    // Code 2 exists and viewing is allowed, so the count goes from 0 to 1.
    DocsModule->View->EditOneRecord(1, nullptr, 0, 2, false, false, nullptr);
    EXPECT_EQ(TFakeEditForm::Shown, 1);
}

// Without Detailed each GetView call makes a dataset the caller must delete. With Detailed the
// description keeps one view per number, returns it again on request and frees it in ReleaseView.
TEST_F(DataViewTest, GetViewKindsAndLifetimes)
{
    TQlvDBDataViewInfo *v = DocsModule->View;
    TDataSet *a = v->GetView(1);
    TDataSet *b = v->GetView(1);
    EXPECT_NE(a, b); // not detailed: each caller gets its own
    ASSERT_NE(GetDataViewProps(a), nullptr);
    EXPECT_EQ(GetDataViewProps(a)->Info(), v);
    // The table follows the view made last, b, and not the first one.
    EXPECT_EQ(DocsModule->Table->CurrentView(), GetDataViewProps(b));
    // The module's tag takes the number passed to GetView.
    EXPECT_EQ(DocsModule->Tag(), 1);
    EXPECT_EQ(GetDataViewProps(nullptr), nullptr);
    delete a;
    delete b;

    v->Detailed = true;
    TQlvDBModule::AllocModule(DocsModule, DocsClass, conn_); // the detailed view holds one use
    TDataSet *c = v->GetView(2);
    EXPECT_EQ(v->GetView(2), c);
    // One use from the fixture and one from the allocation above. ReleaseView gives up a use along
    // with the view, so the count falls to 1; without the extra allocation it would have been the
    // last.
    EXPECT_EQ(DocsModule->UseCount(), 2);
    v->ReleaseView(2);
    EXPECT_EQ(v->FindView(2), nullptr);
    EXPECT_EQ(DocsModule->UseCount(), 1);
    v->Detailed = false;

    // a description with edit operations needs its table
    auto *bare = new TQlvDBDataViewInfo(DocsModule);
    bare->SetEditMode({eoAdd});
    // The description allows adding but has no table to add to, so GetView throws instead of
    // returning a view that cannot be edited.
    EXPECT_THROW(bare->GetView(1), Exception);
    bare->SetEditMode({});
    // In this mode the SQL text may be a bare table name. GetView rewrites it in place, from NTARI
    // to SELECT * FROM NTARI.
    bare->ViewMode = vmTable;
    bare->SQL()->SetText("NTARI");
    std::unique_ptr<TDataSet> t(bare->GetView(1));
    EXPECT_EQ(bare->SQL()->Text().trimmed(), "SELECT * FROM NTARI");
    t->Open();
    EXPECT_EQ(t->RecordCount(), 2);
    // A text that is already a select is left alone, including its <owner> placeholder, so it does
    // not get a second SELECT * FROM.
    bare->SQL()->SetText("select * from <owner>.NTARI");
    std::unique_ptr<TDataSet> t2(bare->GetView(1));
    EXPECT_EQ(bare->SQL()->Text().trimmed(), "select * from <owner>.NTARI");
}

TEST_F(DataViewTest, FilteredViewReadsNothingUntilFilteredAndRefusesFiltersThatAreMoreThanACondition)
{
    TQlvDBDataViewInfo *v = DocsModule->View;
    v->SQLFiltered = true;
    v->SQL()->SetText("select * from <owner>.docgen <where_filter>");
    std::unique_ptr<TDataSet> view(v->GetView(1));
    // SQLFiltered makes GetView return the filtered class; the cast gives access to its resolved
    // text and its filter switch.
    auto *f = dynamic_cast<TQlvDBFilteredDirectDataView *>(view.get());
    ASSERT_NE(f, nullptr);
    std::vector<bool> errOpen;
    // The two handlers sample Qlv_ErrOpen around the opening. The expected pair {true, false}
    // means the flag is up while the query is being opened and is lowered once that succeeds.
    f->BeforeOpen = [&](TDataSet *) { errOpen.push_back(Qlv_ErrOpen); };
    f->AfterOpen = [&](TDataSet *) { errOpen.push_back(Qlv_ErrOpen); };
    f->Close(); // attached to a description that is not kept closed: already open once
    f->Open();
    // Changing the filter below reads the data again, so the handlers are removed first to keep
    // the record to this one opening.
    f->BeforeOpen = nullptr;
    f->AfterOpen = nullptr;
    EXPECT_EQ(errOpen, (std::vector<bool>{true, false}));
    // With no filter given, <where_filter> becomes a condition that no row meets. The two blanks
    // before WHERE are the one in the text and the one brought by the inserted clause.
    EXPECT_EQ(f->ResolvedSQL(), "select * from docgen  WHERE 1=0");
    EXPECT_EQ(f->RecordCount(), 0);

    TQlvDBDataViewProps *p = f->Props();
    // Setting the filter reads the data at once; the record count below is right without another
    // Open.
    p->SetSQLFilterText("coddoc = 2");
    EXPECT_EQ(f->ResolvedSQL(), "select * from docgen  WHERE coddoc = 2");
    EXPECT_EQ(f->RecordCount(), 1);
    EXPECT_EQ(p->CrtRecCod(), 2);

    // Each entry goes beyond a single condition: a second statement, a comment, a nested or united
    // select, an unclosed quote or an unbalanced parenthesis.
    for (const char *bad : {"1=1; DELETE FROM docgen", "1=1 -- x", "coddoc IN (SELECT 1)", "1=1 /* */",
                            "obs = 'x", "1=1 UNION SELECT * FROM qlvadmin.utilizator", "(1=1"})
    {
        EXPECT_THROW(p->SetSQLFilterText(bad), EDatabaseError) << bad;
        // The filter is checked before it replaces the old one, so a refusal leaves the previous
        // condition in force.
        EXPECT_EQ(f->ResolvedSQL(), "select * from docgen  WHERE coddoc = 2") << bad;
    }
    // literals may hold anything
    p->SetSQLFilterText("obs = 'a; select -- /*'");
    EXPECT_EQ(f->RecordCount(), 0);
    EXPECT_EQ(Scalar(conn_, "select count(*) from docgen"), "2");

    // Switching filtering off removes the WHERE clause entirely, unlike a missing filter, which
    // reads nothing; both records appear.
    f->SetSQLFilteringEnabled(false);
    EXPECT_EQ(f->ResolvedSQL(), "select * from docgen ");
    EXPECT_EQ(f->RecordCount(), 2);
}

// Covers finding a record by key in the cached list and putting one freshly read record back into
// that list, which spares a full re-read after a save.
TEST_F(DataViewTest, MoveToPKAndPuttingASavedRecordBack)
{
    TQlvDBDataViewInfo *v = DocsModule->View;
    v->SQLFiltered = true;
    v->SQL()->SetText("select * from <owner>.docgen <where_filter>");
    // <pk_code> receives the key of the one record that RefreshAtPK has to read.
    v->SQLFilteredByPK()->SetText("select * from <OWNER>.docgen WHERE coddoc=<pk_code>");
    std::unique_ptr<TDataSet> view(v->GetView(1));
    auto *f = dynamic_cast<TQlvDBFilteredDirectDataView *>(view.get());
    f->Open();
    f->Props()->SetSQLFilterText("coddoc >= 1");
    f->Last();
    // A key that is not found returns false and leaves the cursor on the first record, although
    // Last() had put it on the second.
    EXPECT_FALSE(f->MoveToPK(77));
    EXPECT_EQ(f->RecNo(), 1);
    EXPECT_TRUE(f->MoveToPK(2));

    // the record changed on the server comes back into the cached list without re-reading it
    conn_->ExecSQL("update docgen set obs = 'schimbat' where coddoc = 1");
    // Record 1 is read by its key and overwrites its copy in the list, so the count stays 2 while
    // obs shows the new value.
    f->RefreshAtPK(v->SQLFilteredByPK(), 1, dsNetEdit, false);
    EXPECT_EQ(f->RecordCount(), 2);
    ASSERT_TRUE(f->MoveToPK(1));
    EXPECT_EQ(f->FieldByName("obs")->AsString(), "schimbat");
    // The key condition is set on the shared SQL object just for this read and must be gone
    // afterwards, or it would limit the next use.
    EXPECT_TRUE(v->SQLFilteredByPK()->SimpleFilter().isEmpty());

    // a new record is appended; one outside the filter warns that it left the view
    conn_->ExecSQL("insert into docgen (coddoc, nrdoc) values (3, 'D003')");
    // The list grows from 2 to 3 because the insert state appends the record read by key.
    f->RefreshAtPK(v->SQLFilteredByPK(), 3, dsNetInsert, false);
    EXPECT_EQ(f->RecordCount(), 3);
    f->Props()->SetSQLFilterText("coddoc = 1");
    shown.clear();
    // Record 1 meets the filter coddoc = 1, so it is found after the refresh and no message is
    // due.
    f->RefreshAtPK(v->SQLFilteredByPK(), 1, dsNetInsert, false);
    EXPECT_TRUE(shown.empty()); // appended and found
    f->Props()->SetSQLFilterText("coddoc = 1");
}

TEST_F(DataViewTest, DataConnectionReleasesItsViewAndOneUseOfTheModule)
{
    // A second use, so that ReleaseDataConnection can give one back and the module still exists
    // for the checks after it.
    TQlvDBModule::AllocModule(DocsModule, DocsClass, conn_);
    ASSERT_EQ(DocsModule->UseCount(), 2);
    auto dc = std::make_unique<TQlvDBDataConnection>(nullptr);
    // SetDataSet takes the view over: releasing the connection frees the view and one use of its
    // module, from 2 to 1.
    dc->SetDataSet(DocsModule->View->GetView(1));
    EXPECT_EQ(dc->Module(), DocsModule);
    ASSERT_NE(dc->Props(), nullptr);
    dc->ReleaseDataConnection();
    EXPECT_EQ(dc->GetDataSet(), nullptr);
    EXPECT_EQ(DocsModule->UseCount(), 1);
    dc->ReleaseDataConnection(); // nothing more
    EXPECT_EQ(DocsModule->UseCount(), 1);

    // a detailed description keeps its views: the source takes nothing
    DocsModule->View->Detailed = true;
    TQlvDBModule::AllocModule(DocsModule, DocsClass, conn_);
    dc->SetDataSet(DocsModule->View->GetView(5));
    EXPECT_EQ(dc->GetDataSet(), nullptr);
    EXPECT_EQ(dc->Module(), nullptr);
    // The source refused view 5, so the description still holds it. Releasing it here also gives
    // back the use allocated just above.
    DocsModule->View->ReleaseView(5);
    DocsModule->View->Detailed = false;

    // a view its owner keeps is searched through but neither freed nor counted as a use of its module
    std::unique_ptr<TDataSet> kept(DocsModule->View->GetView(6));
    // ShareDataSet merely refers to the view: the properties can be reached, but Module() stays
    // null, so there is no use to give back.
    dc->ShareDataSet(kept.get());
    EXPECT_EQ(dc->GetDataSet(), kept.get());
    ASSERT_NE(dc->Props(), nullptr);
    EXPECT_EQ(dc->Module(), nullptr);
    dc.reset(); // a freed view would be freed again by its owner below
    EXPECT_EQ(DocsModule->UseCount(), 1);
    // freed by its owner first: the source forgets it and its description
    dc = std::make_unique<TQlvDBDataConnection>(nullptr);
    dc->ShareDataSet(kept.get());
    kept.reset();
    EXPECT_EQ(dc->GetDataSet(), nullptr);
    EXPECT_EQ(dc->Props(), nullptr);
}

TEST_F(DataViewTest, ASharedViewIsLeftOnNullAndIsNeitherDeletedNorCountedAsAUse)
{
    TQlvDBModule::AllocModule(DocsModule, DocsClass, conn_);
    // Compared with the count at the end, so the test does not depend on how many uses the fixture
    // holds.
    const int uses = DocsModule->UseCount();
    std::unique_ptr<TDataSet> view(DocsModule->View->GetView(7));
    auto dc = std::make_unique<TQlvDBDataConnection>(nullptr);
    dc->ShareDataSet(view.get());
    EXPECT_EQ(dc->GetDataSet(), view.get());
    ASSERT_NE(dc->Props(), nullptr);
    EXPECT_EQ(dc->Module(), nullptr);
    dc->ShareDataSet(nullptr);
    EXPECT_EQ(dc->GetDataSet(), nullptr);
    EXPECT_EQ(dc->Props(), nullptr);
    dc->ShareDataSet(view.get());
    dc.reset(); // gone with the view still bound: the view and the module's uses stay
    EXPECT_EQ(DocsModule->UseCount(), uses);
    // The view goes before the use of its module is given back; the fixture's own use remains for
    // TearDown.
    view.reset();
    TQlvDBModule::ReleaseModule(DocsModule);
}

namespace
{
// A search window as the grids library plugs it in.
class TFakeSearchForm : public TComponent, public IQlvDBSearchForm
{
public:
    using TComponent::TComponent;
    void SetView(TQlvDBDataViewProps *p) override { props = p; }
    // Returns the width it was given, so the result of ShowSearch proves that the description's
    // Width reached the window.
    int ShowForm(TComponent *, int w, int) override { return w; }
    void SetSearchStart(QChar k) override { start = k; }
    QChar SearchStart() const override { return start; }
    void SetHiddenColl(int) override {}
    void SetSearchInitCode(int64_t c) override { init = c; }
    int64_t SearchInitCode() const override { return init; }
    int HelpContext() const override { return help; }
    void SetHelpContext(int v) override { help = v; }
    void SetCaption(const String &v) override { caption = v; }
    bool Visible() const override { return false; }
    // Supplies the number of the current document, which is where "D001" in the recent list comes
    // from.
    String GetTextFromGrid() override { return props->View()->FieldByName("nrdoc")->AsString(); }
    TQlvDBDataViewProps *props = nullptr;
    QChar start;
    int64_t init = -1;
    int help = 0;
    String caption;
};
} // namespace

TEST_F(DataViewTest, ShowSearchHandsTheViewToTheSearchWindow)
{
    String created;
    // The lambda captures a local by reference, so the hook must be cleared before the test
    // returns.
    qlvdata::ViewHooks().CreateSearchForm = [&](const String &cls, bool, bool, const String &name) -> TComponent * {
        created = cls + "|" + name;
        return new TFakeSearchForm(nullptr);
    };
    TQlvDBDataViewInfo *v = DocsModule->View;
    v->SetCaption("Documente");
    v->Width = 640;
    std::unique_ptr<TDataSet> view(v->GetView(1));
    TQlvDBDataViewProps *p = GetDataViewProps(view.get());
    QChar key(1);
    // Passes key 1 and record code 2. The 640 that comes back is the width set on the description,
    // and key is changed through its reference to 13, which the window also gets as its search
    // start.
    EXPECT_EQ(p->ShowSearch(key, nullptr, 0, 2, -1), 640);
    EXPECT_EQ(key, QChar(13));
    EXPECT_TRUE(v->FiltruVid); // key 1 asks for the empty filter
    EXPECT_EQ(created, "|V_DocsModule_ViewDocGen");
    auto *sf = dynamic_cast<TFakeSearchForm *>(p->SearchForm());
    ASSERT_NE(sf, nullptr);
    EXPECT_EQ(sf->props, p);
    EXPECT_EQ(sf->caption, "Documente");
    EXPECT_EQ(sf->help, MasterHelpContext);
    EXPECT_EQ(sf->start, QChar(13));
    EXPECT_EQ(sf->init, 2);

    // a refused view opens no window
    LogOn(102);
    // Drops the existing window, so the next ShowSearch has to create one and goes through the
    // rights of user 102, who is refused; it returns 0 and creates nothing.
    p->SetAllocated(false);
    EXPECT_EQ(p->SearchForm(), nullptr);
    QChar k('a');
    EXPECT_EQ(p->ShowSearch(k, nullptr, 0, -1, -1), 0);
    EXPECT_EQ(p->SearchForm(), nullptr);
    qlvdata::ViewHooks().CreateSearchForm = nullptr;
}

TEST_F(DataViewTest, RecentRecordsKeepAtMostElevenNewestFirst)
{
    qlvdata::ViewHooks().CreateSearchForm = [](const String &, bool, bool, const String &) -> TComponent * {
        return new TFakeSearchForm(nullptr);
    };
    TQlvDBDataViewInfo *v = DocsModule->View;
    std::unique_ptr<TDataSet> view(v->GetView(1));
    TQlvDBDataViewProps *p = GetDataViewProps(view.get());
    p->CreateSearch();
    ASSERT_NE(p->SearchForm(), nullptr);
    view->Open();
    DocsModule->Table->Open();
    DocsModule->Table->NetAppend(); // the table is adding: the saved record goes to the added list
    Qlv32_RecentAdd->Clear();
    // Fills the list to its limit of eleven, old0 to old10, so the next entry has to push one out.
    for (int i = 0; i < 11; ++i)
        Qlv32_RecentAdd->Add("old" + QString::number(i));
    p->RefreshCrtRecord(1, false);
    EXPECT_EQ(Qlv32_RecentAdd->Count(), 11);
    EXPECT_EQ(Qlv32_RecentAdd->Strings(0), "D001»1/1«");
    // The new entry takes position 0 and the others move down by one: old9 now stands last and
    // old10 has dropped out.
    EXPECT_EQ(Qlv32_RecentAdd->Strings(10), "old9");
    DocsModule->Table->NetCancel();
    // The list is global, so it is emptied for the tests that follow.
    Qlv32_RecentAdd->Clear();
    qlvdata::ViewHooks().CreateSearchForm = nullptr;
}

TEST_F(DataViewTest, ExtraColumnsComeFromTheUsersDesignFile)
{
    // The process number in the path keeps test programs running at the same time out of each
    // other's files.
    const String dir = QDir::tempPath() + "/views-cfg-" + QString::number(QCoreApplication::applicationPid()) + "/";
    QDir().mkpath(dir);
    qlvdata::ViewHooks().ApplicationDataPath = [dir] { return dir; };
    TQlvDBDataViewInfo *v = DocsModule->View;
    v->UpdateSaveName();
    EXPECT_EQ(v->SaveName, "DocsModule_ViewDocGen");
    const String file = dir + v->SaveName + "_Design_" + g_DenFirmaPresc(conn_);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A section opens with "<Name" and closes with "Name>". Line breaks and trailing blanks are
    // written on purpose, because the checks below depend on how each section treats them.
    f.write("<BaseJoins join x BaseJoins><SuplimColsDisplay\r\nCol A SuplimColsDisplay>"
            "<SuplimColsAlias\r\nA1\r\nA2 SuplimColsAlias><SuplimCols\r\nx.a,\r\nx.b SuplimCols>"
            "<SuplimJoins\r\nleft join x SuplimJoins>");
    // Closing writes the buffered text to disk before LoadSQLConfig reads the file.
    f.close();
    v->LoadSQLConfig();
    EXPECT_TRUE(v->ConfigLoaded);
    EXPECT_EQ(v->BaseJoins, " join x ");
    // Line breaks become blanks and a comma goes in front, so the text can follow an existing
    // column list. The display names and joins get no comma and keep their trailing blank.
    EXPECT_EQ(v->SuplimCols, ", x.a, x.b");
    EXPECT_EQ(v->SuplimColsAlias, ", A1 A2");
    EXPECT_EQ(v->SuplimColsDisplay, "Col A ");
    EXPECT_EQ(v->SuplimJoins, "left join x ");

    // safe mode: one warning, no columns
    std::unique_ptr<TComponent> app(new TComponent(nullptr));
    if (!Ml)
        CreateMainTextModules(app.get());
    // Marks the configuration as not loaded, so that the second call reads it again and the
    // columns found before have to disappear.
    v->ConfigLoaded = false;
    SafeMODE = true;
    shown.clear();
    v->LoadSQLConfig();
    // Safe mode holds for one load: LoadSQLConfig switches it off itself, so the next load would
    // read the columns again.
    EXPECT_FALSE(SafeMODE);
    EXPECT_TRUE(v->ConfigLoaded);
    EXPECT_TRUE(v->SuplimCols.isEmpty());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "View-ul va fi deschis in SafeMODE, fara coloane suplimentare.");
    qlvdata::ViewHooks().ApplicationDataPath = nullptr;
    QDir(dir).removeRecursively();
}

TEST_F(DataViewTest, ANonModalEditFormStaysWithItsSideBySideDocument)
{
    DocsModule->View->SetEditClass([](TComponent *o) -> TComponent * { return new TFakeEditForm(o); });
    std::unique_ptr<TDataSet> view(DocsModule->View->GetView(1));
    TMultiFormsObj reg(DocsModule, nullptr);
    TMultiFormsItem item(&reg);
    // Opened non-modally, the form outlives the call and is handed over through item.EditForm, so
    // the test has to delete it.
    DocsModule->View->EditOneRecord(1, nullptr, 0, 1, false, true, &item);
    ASSERT_NE(item.EditForm, nullptr);
    EXPECT_EQ(TFakeEditForm::Shown, 1);
    auto *f = dynamic_cast<TFakeEditForm *>(item.EditForm);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->MainDataSet(), DocsModule->Table);
    EXPECT_EQ(f->Tag(), 1);
    delete item.EditForm;
    item.Owner = nullptr;
}

namespace
{
// A module built from its layout: the marked table opens once the layout is read.
class TLayoutModule : public TQlvDBModule
{
public:
    TLayoutModule(TComponent *o, TConnection *c) : TQlvDBModule(o, c)
    {
        // Loading is bracketed so that Master opens in EndLoading, when its table name and
        // connection are set, and not at the moment it is marked.
        BeginLoading();
        // Created before Master and left unmarked: it shows that unmarked tables stay closed and
        // that MasterTable() does not simply return the first table.
        Plain = new TQlvDBDetailTable(this);
        Master = new TQlvDBMasterTable(this);
        Master->SetTableName("TMP_DOCGEN");
        Master->SetConnection(c);
        Master->SetModuleOpen(true);
        Ext = new TQlvDBDetailTable(this);
        Ext->SetTableName("TMP_DOCGEN1");
        EndLoading();
    }
    TQlvDBDetailTable *Plain, *Ext;
    TQlvDBMasterTable *Master;
};
} // namespace

TEST_F(DataViewTest, MarkedTablesOpenWithTheModuleAndTheMasterTableIsFound)
{
    TLayoutModule *m = nullptr;
    TQlvDBModule::AllocModule(m, [](TComponent *o, TConnection *c) -> TQlvDBModule * { return new TLayoutModule(o, c); },
                              conn_);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->Master->Active());
    EXPECT_FALSE(m->Plain->Active());
    EXPECT_EQ(m->MasterTable(), m->Master);
    m->Master->SetTblExtensie(m->Ext);
    // Breaks the link from the master table to its extension table; the tables themselves remain
    // in the module.
    m->Reset_TblExtensions();
    EXPECT_EQ(m->Master->TblExtensie(), nullptr);
    m->ActivateTables(false);
    EXPECT_FALSE(m->Master->Active());
    // This was the one use of the module, so it is destroyed and m becomes null.
    TQlvDBModule::ReleaseModule(m);
    EXPECT_EQ(m, nullptr);
}

// A view showing several rows of one record finds the row stood on again by its values when it is read again for
// that record, also when the server returns the rows in another order.
TEST_F(DataViewTest, RefreshingTheCurrentRecordKeepsTheRowStoodOnAmongTheRecordsRows)
{
    // A temporary sequence belongs to the session of conn_, so it leaves nothing behind in the
    // schema.
    conn_->ExecSQL("CREATE TEMP SEQUENCE flip_seq");
    TQlvDBDataViewInfo *v = DocsModule->View;
    // Each run takes the next sequence number. An odd one sorts the rows 3, 2, 1 and an even one
    // 1, 2, 3, so two reads in a row differ in order. All three rows share coddoc 1, so the key
    // alone cannot tell them apart.
    v->SQL()->SetText("select 1 as coddoc, w.x from (values (1), (2), (3)) w(x) <where_filter> order by case when "
                      "(select nextval('flip_seq')) % 2 = 0 then w.x else -w.x end");
    std::unique_ptr<TDataSet> view(v->GetView(1));
    TQlvDBDataViewProps *p = GetDataViewProps(view.get());
    view->Open();
    ASSERT_TRUE(view->Locate("X", Variant(2LL))); // the middle row, first in neither order
    const int64_t x = 2;
    DocsModule->Table->Open();
    DocsModule->Table->NetAppend();
    p->RefreshCrtRecord(1, false);
    // Had the cursor gone to the first row of record 1, x would be 3 or 1; the value 2 shows that
    // the row was matched by its contents.
    EXPECT_EQ(view->FieldByName("X")->AsLargeInt(), x) << "not the first row of record 1 in the new order";
    DocsModule->Table->NetCancel();
}
