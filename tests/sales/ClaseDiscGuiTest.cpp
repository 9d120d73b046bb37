// Discount classes over the sandbox: symbols that repeat the ancestors', levels, the blank and subclass refusals,
// the window's subclass button and the own symbol shown while a class is edited, and its picture.
#include "sales/creditnotes/ClaseDiscFrm.h"
#include "sales/creditnotes/NClaseDiscDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvTreeView.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Checks discount classes at three levels: the table module that saves them, the server's own
// rules, and the window on top. The fixture connects the module to a browse list and captures
// messages in place of dialogs. Tests create classes through the module and mostly verify them by
// SQL, so they see what was really stored. A class must be found in the list and refreshed before
// it is deleted, edited or shown.
FORMS_TEST_ENVIRONMENT;

// Lets googletest print the text of a String when a comparison fails.
inline void PrintTo(const String &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{
class ClaseDisc : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        // Messages are collected so that tests can compare them and no dialog waits for an answer.
        // A title is added after a bar, as in "text|Eroare", and 1 is returned as the reply.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &t, qlvdata::TMsgDlgKind)
        {
            shown.push_back(t.isEmpty() ? m : m + "|" + t);
            return 1;
        };
        TQlvDBModule::AllocModule(ClaseDiscDB, &TClaseDiscDB::Make, conn);
        list = std::make_unique<BrowseList>(
            conn, "SELECT codclasedisc, den_clasedisc, simbol, nivel, tipnod, codparinte, nranalitice FROM "
                  "v_nclasedisc ORDER BY 1",
            "PKG_CLASEDISC");
        // The connection and the list must be in place before the table is opened.
        T()->SetConnection(conn);
        T()->SetCurrentView(list.get());
        T()->Open();
    }
    void TearDown() override
    {
        // The window goes first because it works on the module. A test may stop in the middle of
        // an edit, so a pending record is cancelled before the list is detached and the module
        // released.
        f.reset();
        if (T()->NetState() != dsNetBrowse)
            T()->NetCancel();
        T()->SetCurrentView(nullptr);
        // Repeated until the pointer is cleared, so the next test allocates a new module on its
        // own connection.
        while (ClaseDiscDB)
            TQlvDBModule::ReleaseModule(ClaseDiscDB);
        // The hook holds a pointer to this fixture and must not outlive it.
        qlvdata::Hooks().ShowMessage = nullptr;
        list.reset();
        DataFixture::TearDown();
    }
    static TQlvDBMasterTable *T() { return ClaseDiscDB->ClaseDiscTable; }
    // Takes only the class's own symbol, with parent 0 for a top class. The list is reloaded so
    // that Deschide can find the new class, and the highest code is returned as the one just
    // given.
    int64_t Clasa(const String &simbol, int64_t parinte)
    {
        T()->NetAppend();
        T()->FieldByName("SIMBOL")->SetAsString(simbol);
        T()->FieldByName("DEN_CLASEDISC")->SetAsString("Clasa " + simbol);
        T()->FieldByName("CODPARINTE")->SetAsLargeInt(parinte);
        T()->NetPost();
        list->Reload();
        return Scalar(conn, "SELECT max(codclasedisc) FROM nclasedisc").toLongLong();
    }
    String Rand(int64_t cod)
    {
        return Scalar(conn, "SELECT simbol || '/' || nivel FROM nclasedisc WHERE codclasedisc = " + IntToStr(cod));
    }
    // Moves the list to the class, then loads it into the table. A failed ASSERT here leaves only
    // this helper; the calling test goes on.
    void Deschide(int64_t cod)
    {
        ASSERT_TRUE(list->Go(cod));
        T()->NetRefresh();
    }
    // The fixture keeps ownership, so the returned pointer is valid until TearDown. The tests that
    // need a class open it before calling this.
    TClaseDiscFrm *Fereastra()
    {
        f = std::make_unique<TClaseDiscFrm>(nullptr);
        f->Show();
        h.ProcessMessages();
        return f.get();
    }
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TClaseDiscFrm> f;
    std::vector<String> shown;
    platform::testing::Harness h;
};
} // namespace

TEST_F(ClaseDisc, SymbolsRepeatTheAncestorsAndLevelsCountThem)
{
    const int64_t a = Clasa("A", 0);
    const int64_t ab = Clasa("B", a);
    const int64_t abc = Clasa("C", ab);
    EXPECT_EQ(Rand(a), "A/1");
    EXPECT_EQ(Rand(ab), "A.B/2");
    EXPECT_EQ(Rand(abc), "A.B.C/3");
    // Gives the level a new subclass would have: the class itself is on 3, so the answer is 4.
    EXPECT_EQ(ClaseDiscDB->GetNivelClasa(abc), 4);
    EXPECT_EQ(ClaseDiscDB->GetSimbolParinte(ab), "A.B");
    EXPECT_EQ(ClaseDiscDB->GetSimbolParinte(0), "");
    EXPECT_EQ(ClaseDiscDB->GetSimbolParinte(999999), "");
    // the view's node kind: a class without subclasses is a leaf, drawn one level in per ancestor
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(tipnod || ':' || nranalitice, ',' ORDER BY codclasedisc) FROM "
                           "v_nclasedisc"),
              "0:1,0:1,1:0");
    ASSERT_TRUE(list->Go(abc));
    bool frunza = false;
    int nivel = -1;
    TClaseDiscDB::ViewMicCheckNodeType(list->ViewDataSet(), frunza, nivel);
    EXPECT_TRUE(frunza);
    // The drawing level starts at 0, so the stored level 3 becomes 2.
    EXPECT_EQ(nivel, 2);
    ASSERT_TRUE(list->Go(a));
    TClaseDiscDB::ViewMicCheckNodeType(list->ViewDataSet(), frunza, nivel);
    EXPECT_FALSE(frunza);
    EXPECT_EQ(nivel, 0);
}

TEST_F(ClaseDisc, ABlankSymbolOrNameIsRefused)
{
    struct Caz
    {
        const char *simbol, *den, *mesaj;
    } cazuri[] = {{"", "Nume", "Introdu simbol clasa"},
                  {"   ", "Nume", "Introdu simbol clasa"},
                  {"X", "", "Introdu denumire clasa"},
                  {"X", "  ", "Introdu denumire clasa"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.simbol) + "/" + c.den);
        // Cleared for each case, so the comparison below also proves that exactly one message was
        // shown.
        shown.clear();
        T()->NetAppend();
        T()->FieldByName("SIMBOL")->SetAsString(c.simbol);
        T()->FieldByName("DEN_CLASEDISC")->SetAsString(c.den);
        EXPECT_ANY_THROW(T()->NetPost());
        EXPECT_EQ(shown, std::vector<String>{c.mesaj});
        // The refused record is still being added and has to be dropped before the next NetAppend.
        T()->NetCancel();
    }
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM nclasedisc"), "0");
}

TEST_F(ClaseDisc, AClassWithSubclassesIsNotDeletedALeafIs)
{
    const int64_t a = Clasa("A", 0);
    const int64_t ab = Clasa("B", a);
    Deschide(a);
    EXPECT_ANY_THROW(T()->NetDelete());
    EXPECT_EQ(shown, std::vector<String>{"Nu poti sterge o clasa care are subclase !"});
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM nclasedisc"), "2");
    // the server keeps the rule for a caller that skips the window's check
    EXPECT_ANY_THROW(conn->ExecSQL("SELECT pkg_clasedisc_sp_deleterecord(" + IntToStr(a) + ")"));

    // B has no subclasses, so the same call that failed for its parent now succeeds and one class
    // is left.
    Deschide(ab);
    T()->NetDelete();
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM nclasedisc"), "1");
}

TEST_F(ClaseDisc, TheWindowAddsASubclassAndEditsTheClassOwnSymbol)
{
    const int64_t a = Clasa("A", 0);
    const int64_t ab = Clasa("B", a);
    Deschide(ab);
    TClaseDiscFrm *x = Fereastra();
    EXPECT_EQ(x->Caption(), "Clase de discounturi");
    ASSERT_GT(x->tvClasa->Items()->Count(), 0) << "the tree of the class";

    x->btSubclasaClick(nullptr);
    EXPECT_FALSE(x->btSubclasa->Enabled());
    EXPECT_EQ(T()->FieldByName("CODPARINTE")->AsLargeInt(), ab);
    EXPECT_EQ(T()->FieldByName("NIVEL")->AsInteger(), 3);
    ASSERT_NE(x->tvClasa->Selected(), nullptr);
    EXPECT_EQ(x->tvClasa->Selected()->Text(), "A.B.???");
    T()->FieldByName("SIMBOL")->SetAsString("C");
    T()->FieldByName("DEN_CLASEDISC")->SetAsString("Clasa C");
    // The test posts directly on the table, so it calls the window's handlers before and after by
    // hand, in the order of a real operation.
    x->ClaseArtFrmBeforeOperation(nopPost);
    T()->NetPost();
    x->ClaseArtFrmAfterOperation(nopPost);
    EXPECT_TRUE(x->btSubclasa->Enabled());
    const int64_t abc = Scalar(conn, "SELECT codclasedisc FROM nclasedisc WHERE den_clasedisc = 'Clasa C'").toLongLong();
    EXPECT_EQ(Rand(abc), "A.B.C/3");

    // editing shows the class's own symbol; saving it unchanged gives the full symbol again
    list->Reload();
    Deschide(abc);
    T()->NetEdit();
    // This handler swaps the full "A.B.C" for the own symbol "C" and locks the tree; the one
    // before the post unlocks it. Saving "C" must not yield a doubled or shortened symbol.
    x->ClaseArtFrmAfterOperation(nopEdit);
    EXPECT_EQ(T()->FieldByName("SIMBOL")->AsString(), "C");
    EXPECT_FALSE(x->tvClasa->Enabled());
    x->ClaseArtFrmBeforeOperation(nopPost);
    EXPECT_TRUE(x->tvClasa->Enabled());
    T()->NetPost();
    EXPECT_EQ(Rand(abc), "A.B.C/3");
}

TEST_F(ClaseDisc, ASubclassNeedsAClassInTheTree)
{
    // No class exists, so the tree has nothing selected to serve as parent and the button must
    // stop before appending.
    TClaseDiscFrm *x = Fereastra();
    x->btSubclasaClick(nullptr);
    EXPECT_EQ(shown, std::vector<String>{"Nu ai selectat nici o clasa la care sa poti face o subclasa !|Eroare"});
    EXPECT_EQ(T()->NetState(), dsNetBrowse) << "nothing appended";
}

TEST_F(ClaseDisc, PictureOfTheWindow)
{
    const int64_t a = Clasa("A", 0);
    const int64_t ab = Clasa("B", a);
    Clasa("C", ab);
    // C and D put a subclass both below and beside the open class B, so the picture shows a
    // branching tree.
    Clasa("D", a);
    Deschide(ab);
    TClaseDiscFrm *x = Fereastra();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(x), String(TESTS_FIXTURES) + "/clasedisc.png", &why)) << why.toStdString();
}
