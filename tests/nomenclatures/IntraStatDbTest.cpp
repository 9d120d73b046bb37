// The Intrastat lookups against the sandbox: the codes valid in the working month, the undefined row of every
// kind, and the refusal of a transaction-nature class that has subclasses.
#include "nomenclatures/NIntraStatDB.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Fields.h"

#include <set>

namespace
{
// Checks which Intrastat codes are offered for a month and which may be chosen. SetUp fills a
// small code table and creates the module on the same connection; Coduri then runs the lookup SQL
// of one kind and returns the codes it finds. The choice rule is tested apart, by calling the
// view's handler on a query placed on a row.
class IntraStat : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        // 2024*12+3 = 24291: March 2024
        conn->ExecSQL("INSERT INTO nintrastat (codnintrastat, tip, alegere, simbol, denumire, alstart, alstop) VALUES "
                      "(1, 1, 0, '1', 'Clasa', 0, 99999), (2, 1, 1, '11', 'Subclasa', 0, 99999), "
                      "(3, 1, 1, '12', 'Expirat', 0, 24290), (4, 2, 1, 'EXW', 'Ex works', 24291, 24291)");
        m = std::make_unique<TIntraStatDB>(nullptr, conn);
    }
    std::set<int64_t> Coduri(TQlvDBDataViewInfo *v)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        // The view only selects the kind, 1, 2 or 3; its own SQL is not run.
        String s = TIntraStatDB::SqlIntrastat(v == m->VNaturaTranz ? 1 : v == m->VIncoTerms ? 2 : 3, 24291);
        // The owner marker is cut out because this query gets the text directly.
        q.SetSQLText(s.replace("<owner>.", ""));
        q.Open();
        std::set<int64_t> r;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(q.Fields(0)->AsLargeInt());
        return r;
    }
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TIntraStatDB> m;
};

TEST_F(IntraStat, ValidCodesAndTheUndefinedRow)
{
    // Code 3 ended in 24290, one month too early, and 0 is the undefined row.
    EXPECT_EQ(Coduri(m->VNaturaTranz), (std::set<int64_t>{0, 1, 2}));
    // Code 4 starts and stops in 24291, so both ends of the period count as valid.
    EXPECT_EQ(Coduri(m->VIncoTerms), (std::set<int64_t>{0, 4}));
    EXPECT_EQ(Coduri(m->VModTransp), (std::set<int64_t>{0}));
    EXPECT_TRUE(m->VModTransp->SQL()->Text().contains("<where_filter>"));
}

TEST_F(IntraStat, AClassWithSubclassesCannotBeChosen)
{
    std::vector<String> shown;
    qlvdata::Hooks().ShowMessage = [&](const String &t, const String &, qlvdata::TMsgDlgKind)
    {
        shown.push_back(t);
        return 1;
    };
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("SELECT * FROM nintrastat WHERE codnintrastat IN (1, 2) ORDER BY 1");
    q.Open();
    QChar k;
    bool ok = true;
    // The cursor is on code 1, the class; Next moves it to its subclass.
    m->VNaturaTranz->OnChoose(k, &q, ok);
    EXPECT_FALSE(ok);
    q.Next();
    // Set back to true, since the handler has just cleared it.
    ok = true;
    m->VNaturaTranz->OnChoose(k, &q, ok);
    EXPECT_TRUE(ok);
    // The hook refers to a local vector and must go before the test returns.
    qlvdata::Hooks().ShowMessage = nullptr;
    EXPECT_EQ(shown, (std::vector<String>{"Alegerea nu este permisa, clasa selectata are subclase !``"}));
    EXPECT_FALSE(m->VIncoTerms->OnChoose);
}
} // namespace
