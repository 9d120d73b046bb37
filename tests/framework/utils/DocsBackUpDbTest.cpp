// Backups and templates of a sandbox document (head TMP_DOCGEN, lines TMP_DOCGEN1): the folder of a backup,
// a restore that undoes edits without running the tables' handlers, the server rows after posting, the marks of
// a template, the columns a template leaves alone, a failed save that keeps the previous set, template names.
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBTables.h"
#include "framework/controls/QlvButtons.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace
{
using platform::testing::Harness;

// The browse list the head loads its record from
class TDocList : public TComponent, public IQlvDBTableView
{
public:
    TDocList(TQlvSQLConnection *c) : TComponent(nullptr), conn(c) { Reload(); }
    // Rebuilds the set from its definitions and leaves one row, whose CODDOC is taken from cod, 1
    // by default.
    void Reload()
    {
        list.Close();
        TMemTable fresh;
        list.FieldDefs().Clear();
        list.FieldDefs().Add("CODDOC", ftLargeint);
        list.CreateDataSet();
        list.Append();
        list.Fields(0)->SetAsLargeInt(cod);
        list.Post();
    }
    // The interface method is const but hands out a writable data set, so the cast takes off the
    // constness that list has here. The list still belongs to this object.
    TDataSet *ViewDataSet() const override { return const_cast<TMemTable *>(&list); }
    String ViewPackageName() const override { return "PKG_DOCGEN"; }
    int64_t ViewRecordCode() const override { return cod; }
    void ViewRefreshRecord(int64_t) override {}
    void SetViewMustResetCache(bool) override {}
    // With a single record the view stands at its beginning and at its end at once.
    bool ViewBof() const override { return true; }
    bool ViewEof() const override { return true; }
    TQlvSQLConnection *conn;
    int64_t cod = 1;
    TMemTable list;
};

// A head and its lines in one module, tied together by SetMasterTable. The component names matter:
// a backup writes one file per table and calls it DocHead.fds or DocLines.fds after them.
class TDocModule : public TQlvDBModule
{
public:
    TDocModule(TConnection *c, IQlvDBTableView *view) : TQlvDBModule(nullptr, c)
    {
        // The module's name becomes a folder of the backup path, BackUps/DocBack, and the tag
        // equals the document type 14 that the tests pass to TDocBackUp.
        SetName("DocBack");
        SetTag(14);
        head = new TQlvDBMasterTable(this);
        head->SetName("DocHead");
        head->SetTableName("TMP_DOCGEN");
        head->UpdateOptions().KeyFields = "CODDOC";
        head->SetConnection(c);
        head->SetClearTempsName("EMPTY_DOCGEN_TEMPTABLES");
        // The view comes in as an interface and is cast across to its component side, which works
        // because TDocList derives from both.
        head->SetCurrentView(dynamic_cast<TComponent *>(view));
        lines = new TQlvDBDetailTable(this);
        lines->SetName("DocLines");
        lines->SetTableName("TMP_DOCGEN1");
        lines->UpdateOptions().KeyFields = "CODDOC1";
        lines->SetMasterTable(head);
    }
    TQlvDBMasterTable *head;
    TQlvDBDetailTable *lines;
};

// Each test starts with document 1 loaded and its head in net edit. The fixture owns the view and
// the module, while conn comes from NewConnection and is not deleted here.
class BackUpTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        MsgDlgUnattended = false;
        // Backups are kept below the program folder, so this moves them into the temporary
        // directory of the test.
        platform::SetProgramFolder(dir.path() + "/");
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        view = std::make_unique<TDocList>(conn);
        m = std::make_unique<TDocModule>(conn, view.get());
        m->head->Open();
        m->head->NetEdit();
    }
    void TearDown() override
    {
        // A test that did not post is still in net edit and is cancelled while its module exists.
        // The check on m covers a SetUp that failed before the module was made.
        if (m && m->head->NetState() != dsNetBrowse)
            m->head->NetCancel();
        // The module goes before the base fixture is torn down, because its tables work on the
        // connection opened in SetUp.
        m.reset();
        DataFixture::TearDown();
    }
    // The text of the next message, answered with its OK button
    void ExpectMessage(String &text)
    {
        // The handler runs only when the next message opens, so text is filled later and the
        // caller's string must still exist then.
        h.ExpectModal([&](TCustomForm &f) {
            auto &mf = dynamic_cast<TMessageForm &>(f);
            text = mf.MsgLAbel->Caption();
            h.Click(mf.BtnOk);
        });
    }
    TQlvDBDetailTable *Lines() { return m->lines; }
    double Qty(int64_t line)
    {
        // The result of Locate is not looked at, so callers must pass the key of an existing line.
        Lines()->Locate("CODDOC1", Variant(line));
        return Lines()->FieldByName("CANTITATE")->AsFloat();
    }

    // Being declared first it is destroyed last, so the folder outlives the harness, the view and
    // the module.
    QTemporaryDir dir;
    Harness h;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TDocList> view;
    std::unique_ptr<TDocModule> m;
};

TEST_F(BackUpTest, BackupLandsInTheDocumentsFolderAndARestoreUndoesEditsWithoutHandlers)
{
    // The type 14 and the code 1 come back in the path as TipDoc_14 and CodDoc_1.
    TDocBackUp b(m.get(), 14, 1, String(), true);
    const String expected = dir.path() + "/BackUps/DocBack/Firma_" + String::number(g_FirmaCurenta()) +
                            "/TipDoc_14/User_" + String::number(g_UserID()) + "/CodDoc_1/";
    EXPECT_EQ(b.GetBackUpDirectory(), expected);
    EXPECT_TRUE(DirectoryExists(expected)) << "made at construction";
    b.Mute = true;
    b.SaveToBackUp(String());
    EXPECT_TRUE(h.ModalHistory().empty()) << "a mute backup confirms nothing";
    EXPECT_TRUE(FileExists(expected + "DocHead.fds"));
    EXPECT_TRUE(FileExists(expected + "DocLines.fds"));

    // edits after the backup
    int posts = 0;
    Lines()->BeforePost = [&](TDataSet *) { ++posts; };
    Lines()->Locate("CODDOC1", Variant(1));
    Lines()->Edit();
    Lines()->FieldByName("CANTITATE")->SetAsFloat(99);
    Lines()->Post();
    Lines()->Locate("CODDOC1", Variant(2));
    Lines()->Delete();
    m->head->Edit();
    m->head->FieldByName("NRDOC")->SetAsString("SCHIMBAT");
    ASSERT_EQ(posts, 1);

    String msg;
    ExpectMessage(msg);
    b.LoadFromBackUp(String());
    EXPECT_EQ(msg.trimmed(), "Restaurare OK."); // the dialog drops the trailing blank
    EXPECT_EQ(posts, 1) << "no business handler runs while the tables are filled";
    EXPECT_TRUE(bool(Lines()->BeforePost)) << "the handlers are put back";
    EXPECT_EQ(Lines()->RecordCount(), 3);
    EXPECT_EQ(Qty(1), 2);
    EXPECT_EQ(Qty(2), 5);
    EXPECT_EQ(m->head->FieldByName("NRDOC")->AsString(), "D001") << "a backup restore overwrites every column";

    // The handler refers to the local variable posts, so it is taken off before the table outlives
    // this test body.
    Lines()->BeforePost = nullptr;
    m->head->NetPost();
    // Reads the result from the server, not from the local tables: one key:quantity pair per line
    // in key order shows that NetPost sent the restored values.
    EXPECT_EQ(Scalar(conn, "select string_agg(coddoc1 || ':' || cantitate::int, ',' order by coddoc1) from docgen1 "
                           "where coddoc = 1"),
              "1:2,2:5,3:1");
}

TEST_F(BackUpTest, WithoutABackupNothingChanges)
{
    // Nothing was saved under code 77, so its folder holds no files to load.
    TDocBackUp b(m.get(), 14, 77, String(), true);
    String msg;
    ExpectMessage(msg);
    b.LoadFromBackUp("DocHead");
    EXPECT_EQ(msg, "Nu gasesc nici o salvare a acestui document !");
    EXPECT_EQ(Lines()->RecordCount(), 3);
}

TEST_F(BackUpTest, TemplateMarksAndWhatItsRestoreLeavesAlone)
{
    // a new line carries a temporary negative key
    Lines()->Append();
    Lines()->FieldByName("CODDOC1")->SetAsLargeInt(-4);
    Lines()->FieldByName("CODDOC")->SetAsLargeInt(1);
    Lines()->FieldByName("CANTITATE")->SetAsFloat(7);
    Lines()->Post();
    Lines()->Locate("CODDOC1", Variant(1));
    Lines()->Edit();
    // The key 15 matches no row position, so finding -15 in the file shows that keys are negated
    // and not numbered anew.
    Lines()->FieldByName("CODDOC1")->SetAsLargeInt(15);
    Lines()->Post();

    TDocBackUp t(m.get(), 14, 0, "Sablon_FAC", true);
    EXPECT_TRUE(DirectoryExists(t.GetBackUpDirectory())) << "a named template exists as a folder at once";
    TStringList coll;
    coll.SetText("DocHead;\nDOCLINES;U0;M1;"); // the list names its tables in any case
    String msg;
    ExpectMessage(msg);
    t.Mute = true;
    t.SaveToTemplate(&coll, nullptr);
    EXPECT_EQ(msg, "Salvare OK.") << "a template always confirms";

    TMemTable head, lines;
    head.LoadFromFile(t.GetBackUpDirectory() + "DocHead.fds");
    lines.LoadFromFile(t.GetBackUpDirectory() + "DocLines.fds");
    EXPECT_EQ(head.FieldByName("CODDOC")->AsLargeInt(), 0);
    EXPECT_EQ(head.FieldByName("NRDOC")->AsString(), "D001");
    // The pairs are collected and sorted, so the comparison does not depend on the order of rows
    // in the file.
    std::vector<std::pair<int64_t, int64_t>> keys; // (CODDOC1, CODDOC)
    for (lines.First(); !lines.Eof(); lines.Next())
        keys.emplace_back(lines.FieldByName("CODDOC1")->AsLargeInt(), lines.FieldByName("CODDOC")->AsLargeInt());
    std::sort(keys.begin(), keys.end());
    // The keys 15, 3 and 2 are stored as -15, -3 and -2, the already negative -4 stays as it is,
    // and the document code of each line becomes 0.
    EXPECT_EQ(keys, (std::vector<std::pair<int64_t, int64_t>>{{-15, 0}, {-4, 0}, {-3, 0}, {-2, 0}}));

    // the template's restore: the head's number and date stay, the rows come back
    m->head->Edit();
    m->head->FieldByName("NRDOC")->SetAsString("NOU");
    m->head->FieldByName("DATADOC")->SetAsDateTime(EncodeDate(2025, 1, 2));
    // Created without a name, this object is not tied to Sablon_FAC, so LoadFromTemplate has to
    // find the template itself.
    TDocBackUp load(m.get(), 14, 0, String(), true);
    ExpectMessage(msg);
    load.LoadFromTemplate("DocHead", nullptr, nullptr); // the only template: taken without the list
    EXPECT_EQ(msg.trimmed(), "Restaurare OK."); // the dialog drops the trailing blank
    // The file holds D001, so NOU can survive only if the restore skipped this column.
    EXPECT_EQ(m->head->FieldByName("NRDOC")->AsString(), "NOU");
    EXPECT_EQ(m->head->FieldByName("DATADOC")->AsDateTime(), EncodeDate(2025, 1, 2));
    EXPECT_EQ(Lines()->RecordCount(), 4);
    Lines()->Locate("CODDOC1", Variant(-15));
    EXPECT_EQ(Lines()->FieldByName("CANTITATE")->AsFloat(), 2);
    m->head->Cancel();
}

TEST_F(BackUpTest, AFailedSaveKeepsThePreviousSetAndSaysSo)
{
    TDocBackUp b(m.get(), 14, 1, String(), true);
    b.Mute = true;
    b.SaveToBackUp(String());
    // a second save breaks on a table that cannot be read, after the head is written
    m->head->Edit();
    // The number tells the two saves apart: the first wrote D001, and a head replaced by the
    // second would read A DOUA.
    m->head->FieldByName("NRDOC")->SetAsString("A DOUA");
    // The module owns this table, so the save comes across it, but it is given neither a table
    // name nor a master.
    auto *broken = new TQlvDBDetailTable(m.get());
    broken->SetName("Broken");
    String msg;
    ExpectMessage(msg);
    b.SaveToBackUp(String());
    EXPECT_TRUE(msg.startsWith("Eroare la salvare")) << msg.toStdString();
    TMemTable head;
    head.LoadFromFile(b.GetBackUpDirectory() + "DocHead.fds");
    EXPECT_EQ(head.FieldByName("NRDOC")->AsString(), "D001") << "the earlier head stays beside its own lines";
    EXPECT_FALSE(FileExists(b.GetBackUpDirectory() + "Broken.fds"));
    // Hidden entries are listed too, so a scratch folder whose name starts with a dot would also
    // be counted.
    EXPECT_EQ(QDir(b.GetBackUpDirectory()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0)
        << "no scratch folder is left behind";
    // Taken out here so that the module is back to its two working tables before the cancel and
    // the teardown.
    delete broken;
    m->head->Cancel();
}

TEST(DocBackUpNames, TemplateNamesStayInsideTheUsersFolderAndTheChooserRows)
{
    struct Case
    {
        const char *name;
        bool valid;
    } cases[] = {{"Sablon_FAC", true}, {"Lunar 2024", true}, {"a/b", false}, {"a\\b", false},
                 {"..", false},        {"x..y", false},      {"C:", false},  {"/etc", false}};
    // The case x..y shows that two dots are refused anywhere in a name, even where they do not
    // form a step to the parent folder.
    for (const Case &c : cases)
        EXPECT_EQ(TDocBackUp::NumeSablonValid(c.name), c.valid) << c.name;
    // A bad name throws from the constructor itself, so no object exists afterwards that could
    // save under it.
    EXPECT_THROW(TDocBackUp(nullptr, 1, 0, "../../x", true), Exception);
    // One row is added to the count, 5 giving 6 and 20 giving 21, but 25 is cut to 20 with nothing
    // added. The limit therefore applies to the count before the extra row, and 20 entries get
    // more rows than 25.
    EXPECT_EQ(TDocBackUp::ChooserRows(25), 20);
    EXPECT_EQ(TDocBackUp::ChooserRows(5), 6);
    EXPECT_EQ(TDocBackUp::ChooserRows(20), 21);
}
} // namespace
