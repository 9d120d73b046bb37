// The article class card through the headless driver: a subclass typed as its own segment, a renamed root
// rewriting its descendants, the list versions only while editing, each "-" clearing its own version.
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClaseArtFrm.h"

#include "tests/framework/data/DataFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvTreeView.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/utils/FrameworkHooks.h"
#include "lists/ListUtils.h"
#include "platform/db/Fields.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"

#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <vector>

// Drives a modal class card without a user and checks what it leaves both on screen and in the
// nclasea table. The fixture seeds a parent and a child class plus two lists, and replaces the
// message and stop-mark hooks with recorders. A modal answer must be queued before the call that
// opens the dialog, because that call returns only once the dialog has closed. Test bodies
// therefore run inside the open card, and the SQL checks placed after OnCard read what was stored.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Fixture state is rebuilt for each test, so the recorded messages and the stop count start empty
// and need no reset between tests.
class ClaseArtCard : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        // QTemporaryDir::path() has no trailing separator, so one is added here. The directory is
        // deleted together with the fixture.
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        g_SetDefID = 1;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        // Messages are collected instead of shown, so a test can compare their exact text. The
        // lambda holds this, which is why TearDown has to clear the hook before the fixture goes
        // away.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        QlvDBTablesHooks().ShowStopMark = [this](TComponent *, TObject *) { ++stops; };
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
        // A > A.01, and the two supplementary lists with two versions each
        conn->ExecSQL("INSERT INTO nclasea (codclasea, den_clasea, simbol, nivel, codparinte) VALUES "
                      "(9701, 'Alimente', 'A', 1, NULL), (9702, 'Lactate', 'A.01', 2, 9701)");
        // Old rows of both lists go first, so each list holds just the two versions inserted below
        // and the row numbers given to AnswerVersion stay predictable.
        conn->ExecSQL("DELETE FROM qlvadmin.lists WHERE listid IN (101, 140)");
        conn->ExecSQL("INSERT INTO qlvadmin.lists (listid, listver, codset, name) VALUES "
                      "(101, 1, 1, 'Anexa factura'), (101, 2, 1, 'Garantie factura'), "
                      "(140, 1, 1, 'Anexa aviz'), (140, 2, 1, 'Garantie aviz')");
        TQlvDBModule::AllocModule(ClaseArtDB, &TClaseArtDB::Make, conn);
        view.reset(ClaseArtDB->ViewMare->GetView(1));
        view->Open();
    }
    void TearDown() override
    {
        // The view was obtained from the module's ViewMare, so it is dropped before the module is
        // released.
        view.reset();
        // Releases until the global pointer becomes null, so that no reference taken during a test
        // carries over into the next one.
        while (ClaseArtDB)
            TQlvDBModule::ReleaseModule(ClaseArtDB);
        // Detach the form before deleting it, or Application would keep a dangling pointer. It was
        // created with a null owner, so nothing else deletes it.
        Application->SetMainForm(nullptr);
        delete main;
        qlvdata::Hooks().ShowMessage = nullptr;
        QlvDBTablesHooks().ShowStopMark = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        g_SetDefID = 0;
        DataFixture::TearDown();
    }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // Opens the card on class cod and runs body in it.
    void OnCard(int64_t cod, const std::function<void(TFrmClaseArt *, TQlvDBMasterTable *)> &body)
    {
        bool seen = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmClaseArt *>(&m);
                ASSERT_NE(f, nullptr);
                body(f, ClaseArtDB->ClaseArtTable);
                // A failed ASSERT inside body returns from body only, so this line still runs and
                // closes the card.
                m.SetModalResult(mrOk);
            });
        ClaseArtDB->ViewMare->EditOneRecord(1, nullptr, 0, cod, false, false, nullptr);
        // Catches a card that never opened, in which case the checks in body would have been
        // skipped silently. The first recorded message, if there is one, is printed as a hint.
        EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    }
    // The version chooser answers with row Row of its list.
    void AnswerVersion(int Row)
    {
        // Queues the answer only; the click that opens the chooser must follow. Row is captured by
        // value because this method has returned by the time the handler runs. Rows count from 0
        // and a negative Row cancels.
        h.ExpectModal(
            [Row](TCustomForm &f)
            {
                auto *l = dynamic_cast<TQlvListDialogFrm *>(&f);
                ASSERT_NE(l, nullptr);
                if (Row < 0)
                {
                    f.SetModalResult(mrCancel);
                    return;
                }
                l->Grid->SetRow(Row);
                l->GridDblClick(l->Grid);
            });
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TDataSet> view;
    TForm *main = nullptr;
    Harness h;
    std::vector<String> shown;
    int stops = 0;
};

// Three passes over the card: add a class under 9702, save it again unchanged, then rename the
// root. Each pass builds on the rows the one before it stored.
TEST_F(ClaseArtCard, ASubclassIsTypedAsItsOwnSegmentUnderTheCurrentClass)
{
    OnCard(9702,
           [&](TFrmClaseArt *f, TQlvDBMasterTable *t)
           {
               EXPECT_EQ(f->Caption(), "Clasa de articole");
               ASSERT_GT(f->tvClase->Items()->Count(), 0) << "the whole tree of the class";
               EXPECT_TRUE(f->btSubclasa->Enabled());
               h.Click(f->btSubclasa);
               EXPECT_FALSE(f->btSubclasa->Enabled());
               EXPECT_EQ(t->NetState(), dsNetInsert);
               EXPECT_EQ(t->FieldByName("CODPARINTE")->AsLargeInt(), 9702);
               // The parent 9702 is on level 2, so the new class gets 2 + 1 = 3.
               EXPECT_EQ(t->FieldByName("NIVEL")->AsInteger(), 3);
               ASSERT_NE(f->tvClase->Selected(), nullptr);
               EXPECT_EQ(f->tvClase->Selected()->Text(), "A.01.???") << "the provisional node";
               // Only the last segment is typed. Saving puts the parent's symbol in front, so "3"
               // under "A.01" is stored as "A.01.3".
               t->FieldByName("SIMBOL")->SetAsString("3");
               t->FieldByName("DEN_CLASEA")->SetAsString("Branzeturi");
               t->NetPost();
               f->DupaOperatie(nopPost);
               EXPECT_TRUE(f->btSubclasa->Enabled());
               EXPECT_TRUE(f->tvClase->Enabled());
               EXPECT_TRUE(shown.empty()) << shown.front().toStdString();
           });
    EXPECT_EQ(Val("SELECT simbol || '/' || nivel || '/' || codparinte FROM nclasea WHERE den_clasea = 'Branzeturi'"),
              "A.01.3/3/9702");
    // The test never sets the key of the new row, so it is looked up by name for the later passes.
    const int64_t nou = Val("SELECT codclasea FROM nclasea WHERE den_clasea = 'Branzeturi'").toLongLong();
    // editing shows only the class's own segment, and saving it unchanged keeps the full symbol
    OnCard(nou,
           [&](TFrmClaseArt *f, TQlvDBMasterTable *t)
           {
               t->NetEdit();
               f->DupaOperatie(nopEdit);
               EXPECT_EQ(t->FieldByName("SIMBOL")->AsString(), "3");
               EXPECT_FALSE(f->tvClase->Enabled()) << "the shown class cannot change under the edit";
               t->NetPost();
               f->DupaOperatie(nopPost);
           });
    EXPECT_EQ(Val("SELECT simbol FROM nclasea WHERE codclasea = " + IntToStr(nou)), "A.01.3");

    // renaming the root rewrites every descendant
    OnCard(9701,
           [&](TFrmClaseArt *f, TQlvDBMasterTable *t)
           {
               t->NetEdit();
               f->DupaOperatie(nopEdit);
               EXPECT_EQ(t->FieldByName("SIMBOL")->AsString(), "A");
               t->FieldByName("SIMBOL")->SetAsString("B");
               t->NetPost();
               f->DupaOperatie(nopPost);
           });
    // The new key is named separately because it need not lie above 9701. Changing "A" to "B" must
    // turn "A.01" into "B.01" and "A.01.3" into "B.01.3".
    EXPECT_EQ(Val("SELECT string_agg(simbol, ',' ORDER BY simbol) FROM nclasea WHERE codclasea >= 9701 OR "
                  "codclasea = " + IntToStr(nou)),
              "B,B.01,B.01.3");
}

TEST_F(ClaseArtCard, ListVersionsAreChosenOnlyWhileEditingAndEachMinusClearsItsOwn)
{
    OnCard(9702,
           [&](TFrmClaseArt *f, TQlvDBMasterTable *t)
           {
               // browsing: the stop mark only, no chooser, nothing written
               const size_t modals = h.ModalHistory().size();
               h.Click(f->btVerFact);
               h.Click(f->btStergeAviz);
               EXPECT_EQ(stops, 2);
               EXPECT_EQ(h.ModalHistory().size(), modals);
               EXPECT_EQ(t->State(), dsBrowse);
               EXPECT_TRUE(t->FieldByName("VERLISTSUPLFACT")->IsNull());

               t->NetEdit();
               f->DupaOperatie(nopEdit);
               // Row 1 is the second version, so the field becomes 2 and the button takes that
               // version's name, "Garantie factura".
               AnswerVersion(1);
               h.Click(f->btVerFact);
               AnswerVersion(0);
               h.Click(f->btVerAviz);
               EXPECT_EQ(t->FieldByName("VERLISTSUPLFACT")->AsInteger(), 2);
               EXPECT_EQ(t->FieldByName("VERLISTSUPLAVIZ")->AsInteger(), 1);
               EXPECT_EQ(f->btVerFact->Caption(), "Garantie factura");
               EXPECT_EQ(f->btVerAviz->Caption(), "Anexa aviz");
               // a cancelled chooser keeps the version
               AnswerVersion(-1);
               h.Click(f->btVerAviz);
               EXPECT_EQ(t->FieldByName("VERLISTSUPLAVIZ")->AsInteger(), 1);

               h.Click(f->btStergeFact);
               EXPECT_TRUE(t->FieldByName("VERLISTSUPLFACT")->IsNull());
               EXPECT_EQ(f->btVerFact->Caption(), String());
               EXPECT_EQ(f->btVerAviz->Caption(), "Anexa aviz") << "the other version stays";
               t->FieldByName("PREFIX")->SetAsInteger(1);
               t->NetPost();
               f->DupaOperatie(nopPost);
               EXPECT_EQ(f->btVerAviz->Caption(), "Anexa aviz") << "the saved version is named again";
               // Focus is put in a fixed place and pending messages are handled before the grab,
               // since both can alter the pixels compared with the stored image.
               f->tvClase->SetFocus();
               h.ProcessMessages();
               String why;
               EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/FrmClaseArt.png", &why))
                   << why.toStdString();
           });
    // In SQL, joining text with NULL gives NULL, so the cleared version is turned into "-" to keep
    // the rest of the string readable.
    EXPECT_EQ(Val("SELECT COALESCE(verlistsuplfact::text, '-') || '/' || verlistsuplaviz || '/' || prefix || '/' || "
                  "simbol FROM nclasea WHERE codclasea = 9702"),
              "-/1/1/A.01");
}

// Class 9701 is still the record the card was opened on, but with the tree emptied no node can be
// selected as parent, so the click must end in a single message and no insert.
TEST_F(ClaseArtCard, ASubclassNeedsATreeAndACurrentClass)
{
    OnCard(9701,
           [&](TFrmClaseArt *f, TQlvDBMasterTable *)
           {
               f->tvClase->Items()->Clear();
               h.Click(f->btSubclasa);
               EXPECT_EQ(shown, std::vector<String>{"Nu ai selectat nici o clasa la care sa poti face o subclasa !"});
               EXPECT_FALSE(f->btSubclasa->Enabled()) << "until the next cancel or post";
               f->DupaOperatie(nopCancel);
               EXPECT_TRUE(f->btSubclasa->Enabled());
           });
    // The count covers the whole table, so 2 means just the rows seeded in SetUp.
    EXPECT_EQ(Val("SELECT count(*) FROM nclasea"), "2") << "no class was added";
}
} // namespace
