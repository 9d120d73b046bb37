// Location types and cost centres saved through their working tables the way their cards do it: the checked
// restriction boxes empty both lists, duplicate classes and articles are refused, a nameless type and a
// duplicate symbol (in other capitals) are refused and leave the record in edit.
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NTipSediiDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/ModuleFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <memory>

namespace
{
using Lista = BrowseList;

const TQlvDBModuleClass SediiClass = &TTipSediiDB::Make;
const TQlvDBModuleClass CentreClass = &TCentreCostDB::Make;

// Gives the tests both modules, each with its master table tied to the connection and to a list
// that plays the current view, so that NetAppend and NetPost run without any form. The tests call
// the modules' own methods directly and read the outcome from the tables, from the messages shown
// or by SQL.
class SediiCentre : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // AllocModule fills the global pointers TipSediiDB and CentreCostDB, so it has to come
        // before the lines below that go through them.
        TQlvDBModule::AllocModule(TipSediiDB, SediiClass, conn);
        TQlvDBModule::AllocModule(CentreCostDB, CentreClass, conn);
        sedii = std::make_unique<Lista>(conn, "SELECT codtipsediu FROM v_tipsedii ORDER BY 1", "PKG_TIPSEDII");
        centre = std::make_unique<Lista>(conn, "SELECT codcentru FROM centrecost ORDER BY 1", "PKG_CENTRECOST");
        TipSediiDB->NTipSedii->SetConnection(conn);
        TipSediiDB->NTipSedii->SetCurrentView(sedii.get());
        CentreCostDB->CentreCost->SetConnection(conn);
        CentreCostDB->CentreCost->SetCurrentView(centre.get());
    }
    void TearDown() override
    {
        // The tables were given plain pointers to lists owned by this fixture, so the lists are
        // detached while the modules still exist.
        TipSediiDB->NTipSedii->SetCurrentView(nullptr);
        CentreCostDB->CentreCost->SetCurrentView(nullptr);
        // Released until the pointer turns null, so a module allocated more than once goes as
        // well.
        while (TipSediiDB)
            TQlvDBModule::ReleaseModule(TipSediiDB);
        while (CentreCostDB)
            TQlvDBModule::ReleaseModule(CentreCostDB);
        ModuleFixture::TearDown();
    }
    std::unique_ptr<Lista> sedii, centre;
};

TEST_F(SediiCentre, LocationTypeRestrictionLists)
{
    TQlvDBMasterTable *t = TipSediiDB->NTipSedii;
    t->Open();
    t->NetAppend();
    EXPECT_EQ(t->FieldByName("ICLASA")->AsInteger(), 1); // a new type starts unrestricted
    EXPECT_TRUE(TipSediiDB->SchimbaRestrictie(false)); // unchecked: the class list stays editable
    // The last argument tells adding a line (false) from replacing the current one (true).
    EXPECT_TRUE(TipSediiDB->AlegeClasa(5, "C5", false));
    EXPECT_TRUE(TipSediiDB->AlegeClasa(6, "C6", false));
    // replacing the current class with one already listed is refused and leaves the line as it was
    EXPECT_FALSE(TipSediiDB->AlegeClasa(5, "C5", true));
    // Class 6 was added last and is the current line; column 2 holds its class code.
    EXPECT_EQ(TipSediiDB->NTipSedii1->Fields(2)->AsInteger(), 6);
    EXPECT_TRUE(TipSediiDB->AlegeArticol(9, "Art"));
    EXPECT_FALSE(TipSediiDB->AlegeArticol(9, "Art"));
    // Only the two refusals leave a message, in the order they happened; the count of 2 below
    // shows that the refused class added no line.
    EXPECT_EQ(shown, (std::vector<String>{"Ai mai selectat  C5  pentru acest criteriu !", "``Ai mai selectat acest articol"}));
    EXPECT_EQ(TipSediiDB->NTipSedii1->RecordCount(), 2);
    shown.clear();
    // Two blanks count as no name.
    t->FieldByName("DENUMIRE")->SetAsString("  ");
    EXPECT_THROW(t->NetPost(), EAbort);
    EXPECT_EQ(shown, (std::vector<String>{"Introdu denumire !``"}));
    // The refused record is still in edit, so the name is corrected and the same record posted
    // without another NetEdit.
    t->FieldByName("DENUMIRE")->SetAsString("Magazin");
    t->FieldByName("ICLASA")->SetAsInteger(0);
    t->NetPost();
    const String cod = t->FieldByName("CODTIPSEDIU")->AsString();
    // Two classes and one article make 3 rows: both lists are stored in this one table.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM ntipsedii1 WHERE codtipsediu = " + cod).toInt(), 3);
    // checking either box empties both lists
    t->NetEdit();
    EXPECT_FALSE(TipSediiDB->SchimbaRestrictie(true));
    EXPECT_TRUE(TipSediiDB->NTipSedii1->IsEmpty());
    EXPECT_TRUE(TipSediiDB->NTipSedii2->IsEmpty());
    t->FieldByName("CONTRONLY")->SetAsInteger(1);
    // The emptied lists reach the database with this save, as the count of 0 below shows.
    t->NetPost();
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM ntipsedii1 WHERE codtipsediu = " + cod).toInt(), 0);
}

TEST_F(SediiCentre, CostCentreSaveChecks)
{
    TQlvDBMasterTable *t = CentreCostDB->CentreCost;
    t->Open();
    // Leaves the new record unsaved, since the callers expect different outcomes from NetPost.
    auto adauga = [&](const String &simbol, const String &den)
    {
        t->NetAppend();
        t->FieldByName("SIMBOL")->SetAsString(simbol);
        t->FieldByName("DENUMIRE")->SetAsString(den);
    };
    adauga("ab", "Atelier");
    EXPECT_EQ(t->FieldByName("TIPCHELT")->AsInteger(), 1);
    ASSERT_NO_THROW(t->NetPost()) << (shown.empty() ? std::string() : shown[0].toStdString());
    const String cod = t->FieldByName("CODCENTRU")->AsString();
    EXPECT_EQ(Scalar(conn, "SELECT simbol FROM centrecost WHERE codcentru = " + cod), "ab");
    // its own symbol again on a later save
    t->NetEdit();
    t->FieldByName("DENUMIRE")->SetAsString("Atelier mare");
    ASSERT_NO_THROW(t->NetPost()) << (shown.empty() ? std::string() : shown[0].toStdString());
    EXPECT_EQ(Scalar(conn, "SELECT denumire FROM centrecost WHERE codcentru = " + cod), "Atelier mare");
    struct Caz
    {
        // "AB" meets the "ab" saved above, so that row must still be in the table when the cases
        // run.
        const char *Simbol, *Den, *Mesaj;
    } cazuri[] = {{"AB", "Alt", "Simbol duplicat in baza de date !"},
                  {"", "Alt", "Introdu simbolul !"},
                  {"XY", "", "Introdu denumirea !"}};
    for (const Caz &c : cazuri)
    {
        // The whole list of messages is compared, so each case starts with it empty.
        shown.clear();
        adauga(c.Simbol, c.Den);
        EXPECT_THROW(t->NetPost(), EAbort) << c.Mesaj;
        EXPECT_EQ(shown, (std::vector<String>{c.Mesaj}));
        EXPECT_EQ(t->NetState(), dsNetInsert);
        // Drops the refused record, which is still being inserted, before the next case appends
        // its own.
        t->NetCancel();
    }
}
} // namespace
