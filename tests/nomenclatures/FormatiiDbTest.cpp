// Work teams against the sandbox: the lookup narrowed to a management unit, the save rule and the work places
// saved with the team.
#include "nomenclatures/NFormatiiDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"

#include <map>
#include <memory>
#include <vector>

namespace
{
// Runs the work-team module on a sandbox connection and checks the rows its lookup lists and what
// it validates and drops when a team is saved. The fixture makes the new connection the global
// one, allocates the shared FormatiiDB module on it and puts a browse list under the module's
// master table. Messages go into shown instead of a dialog. A test sets FCodGest first, because
// the lookup filter and the unit of a new team both come from it.
class Formatii : public DataFixture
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
        TQlvDBModule::AllocModule(FormatiiDB, &TFormatiiDB::Make, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codformatie FROM formatii ORDER BY codformatie",
                                            "PKG_FORMATII");
        FormatiiDB->Formatii->SetConnection(conn);
        FormatiiDB->Formatii->SetCurrentView(list.get());
    }
    void TearDown() override
    {
        // The table was given a raw pointer to list, so it is detached here, before the fixture
        // destroys the list.
        FormatiiDB->Formatii->SetCurrentView(nullptr);
        // Releasing repeats until the global pointer is null, so uses taken during a test are
        // given back too.
        while (FormatiiDB)
            TQlvDBModule::ReleaseModule(FormatiiDB);
        qlvdata::Hooks().ShowMessage = nullptr;
        DataFixture::TearDown();
    }
    // code -> how many times the lookup lists it
    std::map<int64_t, int> Oferite()
    {
        FormatiiDB->Make_Sql_Views(FormatiiDB->ViewMic);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(FormatiiDB->ViewMic->SQL()->Text());
        q.Open();
        std::map<int64_t, int> r;
        // Counting instead of collecting makes a team listed twice show up as 2.
        for (q.First(); !q.Eof(); q.Next())
            ++r[q.FieldByName("CODFORMATIE")->AsLargeInt()];
        return r;
    }
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<BrowseList> list;
    std::vector<String> shown;
};
} // namespace

TEST_F(Formatii, LookupOffersTheUnitsTeamsAndThoseOfNoUnitOnce)
{
    conn->ExecSQL("INSERT INTO formatii (codformatie, den_formatie, codgest) VALUES (1, 'A', 5), (2, 'B', NULL), "
                  "(3, 'C', 7), (4, 'D', 0)");
    FormatiiDB->FCodGest = 5;
    // For unit 5, A matches, B (NULL) and D (0) count as teams of no unit, and C of unit 7 drops
    // out.
    EXPECT_EQ(Oferite(), (std::map<int64_t, int>{{1, 1}, {2, 1}, {4, 1}}));
    FormatiiDB->FCodGest = 0;
    EXPECT_EQ(Oferite(), (std::map<int64_t, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
}

TEST_F(Formatii, NewTeamBelongsToTheNarrowingUnitAndLosesEmptyWorkPlaces)
{
    TQlvDBMasterTable *t = FormatiiDB->Formatii;
    FormatiiDB->FCodGest = 5;
    t->Open();
    t->NetAppend();
    EXPECT_EQ(t->FieldByName("CODGEST")->AsLargeInt(), 5);
    // A single blank counts as no name: the post throws after one message.
    t->FieldByName("DEN_FORMATIE")->SetAsString(" ");
    EXPECT_ANY_THROW(t->NetPost());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Introdu denumirea !");

    t->FieldByName("DEN_FORMATIE")->SetAsString("Echipa 1");
    TQlvDBDetailTable *d = FormatiiDB->Formatii1;
    for (int64_t loc : {11, 0, 12})
    {
        d->Append();
        // Fields are reached by position, so the detail's column order matters here.
        d->Fields(2)->SetAsLargeInt(loc);
        d->Fields(4)->SetAsString("Loc " + IntToStr(loc));
        d->Post();
    }
    t->NetPost();
    // The row with work place 0 is gone after the save, and denumire, which the test never sets,
    // equals den_formatie.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(f1.locmunca::text, ',' ORDER BY f1.indexlocal) || '/' || f.codgest "
                           "|| '/' || f.denumire FROM formatii f JOIN formatii1 f1 ON f1.codformatie = f.codformatie "
                           "WHERE f.den_formatie = 'Echipa 1' GROUP BY f.codgest, f.denumire"),
              "11,12/5/Echipa 1");
}
