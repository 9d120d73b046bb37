// The analysis elements' module against the sandbox: a new element's kind and template lines, the two save
// refusals, the conditions shown for the current template line, and the view of the elements for an account.
#include "accounting/payments/NElementeDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "platform/db/Fields.h"

#include <memory>
#include <vector>

namespace
{
// Runs the analysis elements' module on a sandbox connection, with the master table driven by a
// browse list and two levels of detail below it: template lines, then the conditions of the
// current line. SetUp opens the connection, allocates the module through its global pointer and
// attaches the list; TearDown goes the other way. Messages are collected in shown instead of being
// displayed, so a test can tell a refusal from a success. Expected data is read back or inserted
// with plain SQL, and the views are queried with the module's account, template and project
// filters.
class ElementeDBTest : public DataFixture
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
        TQlvDBModule::AllocModule(ElementeDB, &TElementeDB::Make, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codelement FROM elemente ORDER BY codelement",
                                            "PKG_ELEMENTE");
        T()->SetConnection(conn);
        T()->SetCurrentView(list.get());
    }
    void TearDown() override
    {
        // The list belongs to the fixture, so the table lets go of it before the module is
        // released. The release is repeated until the global pointer is null, so that no module
        // survives into the next test. The message hook captures this fixture and is cleared for
        // the same reason.
        T()->SetCurrentView(nullptr);
        while (ElementeDB)
            TQlvDBModule::ReleaseModule(ElementeDB);
        qlvdata::Hooks().ShowMessage = nullptr;
        DataFixture::TearDown();
    }
    static TQlvDBMasterTable *T() { return ElementeDB->Elemente; }
    std::vector<String> Coloana(const String &sql)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(sql);
        q.Open();
        std::vector<String> r;
        for (; !q.Eof(); q.Next())
            r.push_back(q.Fields(0)->AsString());
        return r;
    }
    // The element names a view of the module lists for the account.
    std::vector<String> Vede(const String &Simbol)
    {
        // The account has to be set on the module before the view is created and opened. The
        // caller owns the data set that GetView returns, and the names are sorted so that the
        // tests do not depend on the view's own order.
        ElementeDB->SimbolCont = Simbol;
        std::unique_ptr<TDataSet> v(ElementeDB->v_elemente_analiza->GetView(1));
        v->Open();
        std::vector<String> r;
        for (v->First(); !v->Eof(); v->Next())
            r.push_back(v->FieldByName("DEN_ELEMENT")->AsString());
        std::sort(r.begin(), r.end());
        return r;
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<BrowseList> list;
    std::vector<String> shown;
};
} // namespace

// The template lines are checked twice: in memory right after NetAppend, in the order of
// TipuriMacheta, and on the server after NetPost, sorted by type. The name and symbol are filled
// in between, since a post without a name is refused.
TEST_F(ElementeDBTest, ANewElementGetsKindZeroAndOneTemplateLinePerDocumentTypeInOrder)
{
    T()->Open();
    T()->NetAppend();
    EXPECT_EQ(T()->Fields(2)->AsInteger(), 0);
    std::vector<int> tipuri;
    TQlvDBDetailTable *m = ElementeDB->ElementeM;
    for (m->First(); !m->Eof(); m->Next())
        tipuri.push_back(m->FieldByName("TIPDOC")->AsInteger());
    EXPECT_EQ(tipuri, std::vector<int>(std::begin(TElementeDB::TipuriMacheta), std::end(TElementeDB::TipuriMacheta)));
    T()->Fields(1)->SetAsString("Cheltuieli transport");
    T()->FieldByName("SIMBOL")->SetAsString("CT");
    T()->NetPost();
    // The text after << is evaluated only when the check fails, and then shown has at least one
    // message, so front() is valid.
    EXPECT_TRUE(shown.empty()) << shown.front().toStdString();
    const std::vector<String> stocate =
        Coloana("SELECT m.tipdoc FROM elementem m JOIN elemente e ON e.codelement = m.codelement "
                "WHERE e.den_element = 'Cheltuieli transport' ORDER BY m.tipdoc");
    ASSERT_EQ(stocate.size(), 31u);
    EXPECT_EQ(stocate.front(), "1");
    EXPECT_EQ(stocate.back(), "52");
    EXPECT_EQ(Coloana("SELECT tip FROM elemente WHERE den_element = 'Cheltuieli transport'"),
              std::vector<String>{"0"});
}

TEST_F(ElementeDBTest, AnElementIsRefusedWithoutANameOrWithoutATemplateLine)
{
    // Each case breaks one rule and keeps the other: the first has its template lines but no name,
    // the second a name but no lines. That way the single message expected can come from one check
    // only.
    struct Caz
    {
        const char *Nume;
        bool StergeMachete;
        const char *Mesaj;
    } const cazuri[] = {
        {"", false, "Introdu denumire element !"},
        {"Fara machete", true, "Selecteaza cel putin o macheta pentru acest element de analiza !"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Mesaj);
        shown.clear();
        if (!T()->Active())
            T()->Open();
        T()->NetAppend();
        T()->Fields(1)->SetAsString(c.Nume);
        // A new element already comes with its template lines, so the second case has to delete
        // them one by one until the detail table is empty.
        if (c.StergeMachete)
            while (!ElementeDB->ElementeM->IsEmpty())
                ElementeDB->ElementeM->Delete();
        bool canPost = true;
        // The validation is called directly, without a post, and answers through canPost.
        // NetCancel then drops the pending element, so the elements table is still empty at the
        // end.
        ElementeDB->ElementeValidatePost(nullptr, canPost);
        EXPECT_FALSE(canPost);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.Mesaj);
        T()->NetCancel();
    }
    EXPECT_TRUE(Coloana("SELECT codelement FROM elemente").empty());
}

TEST_F(ElementeDBTest, TheConditionsShownAreThoseOfTheCurrentTemplateLine)
{
    conn->ExecSQL("INSERT INTO elemente (codelement, den_element, tip) VALUES (71, 'Energie', 0)");
    conn->ExecSQL("INSERT INTO elementem (codelementm, codelement, tipdoc) VALUES (711, 71, 1), (712, 71, 2)");
    conn->ExecSQL("INSERT INTO elementec (codelementc, codelementm, codelement, simbolcont) VALUES "
                  "(7111, 711, 71, '605'), (7112, 711, 71, '6022'), (7121, 712, 71, '628')");
    // The rows were inserted with SQL behind the module's back, so the list is reloaded and moved
    // to element 71 before the table opens and refreshes on it.
    list->Reload();
    ASSERT_TRUE(list->Go(71));
    T()->Open();
    T()->NetRefresh();
    TQlvDBDetailTable *m = ElementeDB->ElementeM, *c = ElementeDB->ElementeC;
    // Walks the condition table only, leaving the template line where Locate put it. The sort is
    // by text, so "6022" comes before "605".
    auto simboluri = [c]
    {
        std::vector<String> r;
        for (c->First(); !c->Eof(); c->Next())
            r.push_back(c->FieldByName("SIMBOLCONT")->AsString());
        std::sort(r.begin(), r.end());
        return r;
    };
    ASSERT_TRUE(m->Locate("CODELEMENTM", Variant(711)));
    EXPECT_EQ(simboluri(), (std::vector<String>{"6022", "605"}));
    ASSERT_TRUE(m->Locate("CODELEMENTM", Variant(712)));
    EXPECT_EQ(simboluri(), std::vector<String>{"628"});
    // a new condition belongs to the current template line
    T()->NetEdit();
    c->Append();
    EXPECT_EQ(c->Fields(1)->AsLargeInt(), 712);
    c->Cancel();
    T()->NetCancel();
}

TEST_F(ElementeDBTest, TheViewForAnAccountListsWhatTheServerPreparedForItAndQuestionMarkListsAll)
{
    conn->ExecSQL("INSERT INTO elemente (codelement, den_element, tip) VALUES (71, 'Energie', 0), (72, 'Chirii', 0), "
                  "(73, 'Fara conditii', 0)");
    conn->ExecSQL("INSERT INTO elementem (codelementm, codelement, tipdoc) VALUES (711, 71, 1), (721, 72, 2)");
    conn->ExecSQL("INSERT INTO elementec (codelementc, codelementm, codelement, simbolcont) VALUES "
                  "(7111, 711, 71, '605'), (7211, 721, 72, '612')");
    // The question mark also brings in element 73, which has no template line and no condition and
    // so cannot be found through an account.
    EXPECT_EQ(Vede("?"), (std::vector<String>{"Chirii", "Energie", "Fara conditii"}));
    EXPECT_EQ(Vede("6051"), std::vector<String>{"Energie"}) << "an analytic of a condition's account";
    EXPECT_EQ(Vede("612"), std::vector<String>{"Chirii"});
    EXPECT_TRUE(Vede("401").empty());
    // the template narrows it: a document type without a line for the account
    ElementeDB->TipMaketa = 2;
    EXPECT_TRUE(Vede("605").empty());
    ElementeDB->TipMaketa = 0;
    // and so does the project the element is analysed on
    conn->ExecSQL("INSERT INTO analiza (codanaliza, den_analiza, tip) VALUES (81, 'Proiect', 0)");
    conn->ExecSQL("INSERT INTO elementea (codelementa, codanaliza, codelement) VALUES (811, 81, 72)");
    // Project 81 is linked to element 72 alone. Account 605 leads to element 71 and now finds
    // nothing, while 612 still finds "Chirii", so the filter narrows the result without emptying
    // it.
    ElementeDB->CodAnaliza = 81;
    EXPECT_TRUE(Vede("605").empty());
    EXPECT_EQ(Vede("612"), std::vector<String>{"Chirii"});
}
