// Cost centres against the sandbox: the symbol check in capitals, the lookup narrowed to an account's
// definitions (all active centres when it has none, the inactive ones with AllCC) and the views without the
// extension table.
#include "nomenclatures/NCentreCostDB.h"

#include "tests/framework/data/DataFixture.h"

#include "session/cContCon.h"

#include "framework/controls/QlvCtrl32Global.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Fields.h"

#include <set>

namespace
{
// The factory SetUp() passes to AllocModule, which builds the module behind the global
// CentreCostDB.
const TQlvDBModuleClass CentreClass = &TCentreCostDB::Make;

// Starts each test from four centres, of which 3 is inactive, and one account, 401, whose
// definitions name centres 2 and 3. The expected code sets below are counted from these rows.
// Lookup() runs the small view's SQL under the module's current CodCont and AllCC, so a test
// changes those two and compares again.
class CentreCost : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        Qlv32_MainSQLConnection = conn;
        // Rows that carry the codes of others go first: splitchelt1 names both a splitchelt row
        // and a centre, so this order leaves no code pointing at a deleted row.
        conn->ExecSQL("DELETE FROM splitchelt1");
        conn->ExecSQL("DELETE FROM splitchelt");
        conn->ExecSQL("DELETE FROM centrecost");
        conn->ExecSQL("INSERT INTO centrecost (codcentru, simbol, denumire, inactiv) VALUES "
                      "(1, 'ab', 'Atelier', 0), (2, 'CD', 'Depozit', 0), (3, 'EF', 'Vechi', 1), (4, 'GH', 'Birou', 0)");
        // account 401 has centres 2 and 3 defined
        conn->ExecSQL("INSERT INTO splitchelt (codsplitchelt, tipdoc, codcont) VALUES (1, 2, 401)");
        conn->ExecSQL("INSERT INTO splitchelt1 (codsplitchelt1, codsplitchelt, codcentru) VALUES (1, 1, 2), (2, 1, 3)");
        TQlvDBModule::AllocModule(CentreCostDB, CentreClass, conn);
    }
    void TearDown() override
    {
        // The loop ends only when the global is null, so a module allocated more than once is
        // given up completely before the next test.
        while (CentreCostDB)
            TQlvDBModule::ReleaseModule(CentreCostDB);
        // The lookup test points KConst at a local of its own body, so the global must not keep
        // that address.
        KConst = nullptr;
        DataFixture::TearDown();
    }
    // The codes the lookup lists, its SQL run as the search form does.
    std::set<int64_t> Lookup()
    {
        // The handler fits the SQL to the current CodCont and AllCC, so it has to run before the
        // text is read, and again on each call.
        CentreCostDB->ViewMic->OnCustomizeSqlText(CentreCostDB->ViewMic);
        String sql = CentreCostDB->ViewMic->SQL()->Text();
        // These marks are not SQL. With both replaced by nothing, no further filter applies and
        // the tables are found through the connection's search path.
        sql.replace("<where_filter>", "").replace("<owner>.", "");
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(sql);
        q.Open();
        std::set<int64_t> r;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(q.FieldByName("CODCENTRU")->AsLargeInt());
        return r;
    }
    TQlvSQLConnection *conn = nullptr;
};

TEST_F(CentreCost, SymbolsCollideInAnyCase)
{
    // The second argument is the code of the centre being saved, 0 for a new one. "AB" meets the
    // stored 'ab' of centre 1.
    EXPECT_TRUE(CentreCostDB->SimbolDuplicat("AB", 0));
    // Blanks around the symbol do not hide the match either: centre 2 may not take the symbol of
    // centre 1.
    EXPECT_TRUE(CentreCostDB->SimbolDuplicat(" Ab ", 2));
    EXPECT_FALSE(CentreCostDB->SimbolDuplicat("ab", 1)); // its own symbol on a later save
    // An apostrophe pasted into the SQL as typed would end the literal early; here the answer is a
    // plain false, as no centre has this symbol.
    EXPECT_FALSE(CentreCostDB->SimbolDuplicat("a'b", 0));
}

TEST_F(CentreCost, LookupFollowsTheAccountsDefinitions)
{
    EXPECT_EQ(Lookup(), (std::set<int64_t>{1, 2, 4}));
    // The flag is on only while TKConst is constructed and gets its old value back at once.
    const bool old = Qlv_TestViews;
    Qlv_TestViews = true;
    TKConst k(nullptr, conn);
    Qlv_TestViews = old;
    KConst = &k;
    KConst->ResetCentreDef();
    CentreCostDB->CodCont = 999; // no definitions: every active centre
    EXPECT_EQ(Lookup(), (std::set<int64_t>{1, 2, 4}));
    // 401 defines centres 2 and 3, but 3 is inactive, so 2 alone is left.
    CentreCostDB->CodCont = 401;
    EXPECT_EQ(Lookup(), (std::set<int64_t>{2}));
    // AllCC lifts the condition on activity and not the one on the account: 3 comes in, 1 and 4
    // stay out.
    CentreCostDB->AllCC = true;
    EXPECT_EQ(Lookup(), (std::set<int64_t>{2, 3}));
    CentreCostDB->CodCont = 0;
    EXPECT_EQ(Lookup(), (std::set<int64_t>{1, 2, 3, 4}));
}

TEST_F(CentreCost, WithoutExtensionTableNoExtensionColumns)
{
    EXPECT_FALSE(CentreCostDB->ExistaExtensie);
    const String mare = CentreCostDB->ViewMare->SQL()->Text();
    EXPECT_FALSE(mare.contains("CCEXT_"));
    EXPECT_FALSE(mare.toUpper().contains("CENTREEXT"));
    EXPECT_FALSE(CentreCostDB->ViewMic->SQL()->Text().toUpper().contains("JOIN"));
}

TEST_F(CentreCost, ExtensionColumnsJoinWhenTheTableExists)
{
    // the firm's configuration makes the table as the schema's owner
    const std::string schema = Scalar(conn, "SELECT relnamespace::regnamespace::text FROM pg_class WHERE oid = 'centrecost'::regclass").toStdString();
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "CREATE TABLE " + schema + ".centreext (codcentreext numeric, codcentru numeric, "
                                 "zona varchar(20)); INSERT INTO " + schema + ".centreext VALUES (1, 2, 'Nord'); "
                                 "GRANT ALL ON " + schema + ".centreext TO PUBLIC");
    // A module of its own, because the one from SetUp() was built before the table existed.
    TCentreCostDB m(nullptr, conn);
    EXPECT_TRUE(m.ExistaExtensie);
    String sql = m.ViewMare->SQL()->Text();
    // The replacement tells capitals from small letters, so both spellings of the owner mark are
    // removed.
    sql.replace("<where_filter>", "").replace("<owner>.", "").replace("<OWNER>.", "");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText(sql + " ORDER BY 1");
    q.Open();
    q.Locate("CODCENTRU", Variant(2LL));
    EXPECT_EQ(q.FieldByName("CCEXT_ZONA")->AsString(), "Nord");
}
} // namespace
