// Management-unit classes and zones against the sandbox: symbols that repeat the ancestors', levels, the delete
// of a class with subclasses, and the zone's name rule.
#include "nomenclatures/NClaseGestDB.h"
#include "nomenclatures/ZoneDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"

#include <memory>
#include <vector>

namespace
{
// Adds management-unit classes and a zone through their working tables and compares the stored
// symbols, levels and row counts with what the rules demand. SetUp opens the class table once over
// a browse list; Clasa then appends, posts and reloads that list, so that a test can move to the
// new class with Go and load it with NetRefresh. Messages are gathered in shown, where the tests
// read the reason of a refusal. TearDown detaches the list before it releases the module.
class ClaseGest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        TQlvDBModule::AllocModule(ClaseGestDB, &TClaseGestDB::Make, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codclaseg, nranalitice FROM v_nclasegest ORDER BY 1",
                                            "PKG_CLASEGEST");
        ClaseGestDB->ClaseGestTable->SetConnection(conn);
        ClaseGestDB->ClaseGestTable->SetCurrentView(list.get());
        ClaseGestDB->ClaseGestTable->Open();
    }
    void TearDown() override
    {
        ClaseGestDB->ClaseGestTable->SetCurrentView(nullptr);
        while (ClaseGestDB)
            TQlvDBModule::ReleaseModule(ClaseGestDB);
        qlvdata::Hooks().ShowMessage = nullptr;
        DataFixture::TearDown();
    }
    int64_t Clasa(const String &simbol, int64_t parinte)
    {
        TQlvDBMasterTable *t = ClaseGestDB->ClaseGestTable;
        t->NetAppend();
        t->FieldByName("SIMBOL")->SetAsString(simbol);
        t->FieldByName("DEN_CLASEG")->SetAsString("Clasa " + simbol);
        t->FieldByName("CODPARINTE")->SetAsLargeInt(parinte);
        t->NetPost();
        // The list was read before this class existed, so without the reload a later Go would not
        // find it.
        list->Reload();
        // The highest code is taken for the new class's code, which holds as long as codes grow
        // with each insert.
        return Scalar(conn, "SELECT max(codclaseg) FROM nclaseg").toLongLong();
    }
    String Rand(int64_t cod)
    {
        // Symbol and level come back in one text, so a single comparison checks both: 02 under A
        // gives A.02/2.
        return Scalar(conn, "SELECT simbol || '/' || nivel FROM nclaseg WHERE codclaseg = " + IntToStr(cod));
    }
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<BrowseList> list;
    std::vector<String> shown;
};
} // namespace

TEST_F(ClaseGest, SymbolsRepeatTheAncestorsAndLevelsCountThem)
{
    const int64_t a = Clasa("A", 0);
    const int64_t a02 = Clasa("02", a);
    const int64_t a0201 = Clasa("01", a02);
    const int64_t a020107 = Clasa("07", a0201);
    EXPECT_EQ(Rand(a), "A/1");
    EXPECT_EQ(Rand(a02), "A.02/2");
    EXPECT_EQ(Rand(a020107), "A.02.01.07/4");
    // Both no parent, code 0, and a parent that does not exist give an empty text rather than an
    // error, so a root's symbol gets no prefix.
    EXPECT_EQ(ClaseGestDB->GetSimbolParinte(0), "");
    EXPECT_EQ(ClaseGestDB->GetSimbolParinte(999), "");

    TQlvDBMasterTable *t = ClaseGestDB->ClaseGestTable;
    // An empty symbol and a blank one are refused with the same message. The cancel at the end of
    // each round lets the next append start from a clean row.
    for (const char *simbol : {"", " "})
    {
        shown.clear();
        t->NetAppend();
        t->FieldByName("SIMBOL")->SetAsString(simbol);
        t->FieldByName("DEN_CLASEG")->SetAsString("x");
        EXPECT_ANY_THROW(t->NetPost());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], "Introdu simbol clasa");
        t->NetCancel();
    }
}

TEST_F(ClaseGest, AClassWithSubclassesIsNotDeletedALeafIs)
{
    const int64_t a = Clasa("A", 0);
    const int64_t a02 = Clasa("02", a);
    TQlvDBMasterTable *t = ClaseGestDB->ClaseGestTable;
    ASSERT_TRUE(list->Go(a));
    t->NetRefresh();
    EXPECT_ANY_THROW(t->NetDelete());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Nu poti sterge o clasa care are subclase !");
    // The count covers the whole table, so it relies on no other classes being there when the test
    // starts.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM nclaseg"), "2");

    // The subclass itself has none below it, so the delete goes through and leaves its parent as
    // the single row.
    ASSERT_TRUE(list->Go(a02));
    t->NetRefresh();
    t->NetDelete();
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM nclaseg"), "1");
}

TEST_F(ClaseGest, AZoneNeedsAName)
{
    TQlvDBModule::AllocModule(DBZone, &TDBZone::Make, conn);
    BrowseList zone(conn, "SELECT codzona FROM nzone ORDER BY 1", "PKG_NZONE");
    TQlvDBMasterTable *t = DBZone->DBMZone;
    t->SetConnection(conn);
    t->SetCurrentView(&zone);
    t->Open();
    t->NetAppend();
    t->FieldByName("SIMBOL")->SetAsString("N");
    EXPECT_ANY_THROW(t->NetPost());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Introdu denumire zona");
    // The refused zone is still in insert, so giving the missing name and posting again is enough;
    // no second append is needed.
    t->FieldByName("DEN_ZONA")->SetAsString("Nord");
    t->NetPost();
    EXPECT_EQ(Scalar(conn, "SELECT den_zona || '/' || simbol FROM nzone"), "Nord/N");
    // The list is a local variable, so the table lets go of it before the module is released and
    // the list is destroyed.
    t->SetCurrentView(nullptr);
    TQlvDBModule::ReleaseModule(DBZone);
}
