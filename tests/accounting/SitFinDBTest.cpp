// The statement definition module against the sandbox: numbering of new lines and columns, the defaults of
// new rows, the families listed by the browse views, the local orders and the lock of a second session.
#include "accounting/charts/NSitFinDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <memory>
#include <tuple>
#include <algorithm>
#include <vector>

namespace
{
// The factory that AllocModule gets in each SetUp to build the module behind the global SitFinDB.
const TQlvDBModuleClass SitFinClass = &TSitFinDB::Make;

// Each test runs on its own connection with the module allocated over it. The usual path is Nou to
// append a statement, Linie or a direct Append for its details, NetPost to save them all, then
// Editeaza to load the saved statement again, while Coloana reads the tables by plain SQL to
// compare.
class SitFinDBTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        // Set before the module is allocated, so that code reading the global connection meets the
        // one this test opened.
        Qlv32_MainSQLConnection = conn;
        TQlvDBModule::AllocModule(SitFinDB, SitFinClass, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codsitfin FROM sitfin ORDER BY codsitfin", "PKG_SITFIN");
        T()->SetConnection(conn);
        T()->SetCurrentView(list.get());
    }
    void TearDown() override
    {
        // T() goes through SitFinDB, so the view has to be detached before the loop below lets the
        // module go.
        T()->SetCurrentView(nullptr);
        // Ends when ReleaseModule has cleared the global, so a module held more than once is
        // released as many times as needed.
        while (SitFinDB)
            TQlvDBModule::ReleaseModule(SitFinDB);
        DataFixture::TearDown();
    }
    static TQlvDBMasterTable *T() { return SitFinDB->SitFin; }
    // Leaves the statement in insert, unsaved: the test decides between NetPost and NetCancel.
    // Code "F1" gets the name "Bilant F1".
    void Nou(const String &cod)
    {
        if (!T()->Active())
            T()->Open();
        T()->NetAppend();
        T()->FieldByName("CODF")->SetAsString(cod);
        T()->FieldByName("DENUMIRE")->SetAsString("Bilant " + cod);
    }
    void Linie(int rnd)
    {
        TQlvDBDetailTable *l = SitFinDB->SitFinLin;
        l->Append();
        // The key is the negated row number, -7 for row 7, so lines of one statement stay distinct
        // as long as no row number is used twice.
        l->FieldByName("CODSITFINLIN")->SetAsInteger(-rnd);
        l->FieldByName("RND")->SetAsInteger(rnd);
        l->FieldByName("DENUMIRE")->SetAsString("Linia " + IntToStr(rnd));
        // a typed-in line: no expression for the save to check
        l->FieldByName("TOTAL")->SetAsInteger(2);
        l->Post();
    }
    int64_t Cod() const { return T()->FieldByName("CODSITFIN")->AsLargeInt(); }
    // Must stay void, since ASSERT_TRUE returns from the helper without a value. A statement that
    // is not found skips the refresh and the edit, and the test goes on after the call.
    void Editeaza(int64_t cod)
    {
        // The list was read before the statement was saved, so without a reload Go would not find
        // the new key.
        list->Reload();
        ASSERT_TRUE(list->Go(cod));
        T()->NetRefresh();
        T()->NetEdit();
    }
    // Gives the first field of each row, in the order the query itself asks for; no rows give an
    // empty vector.
    std::vector<int64_t> Coloana(const String &sql)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(sql);
        q.Open();
        std::vector<int64_t> r;
        for (; !q.Eof(); q.Next())
            r.push_back(q.Fields(0)->AsLargeInt());
        return r;
    }

    TQlvSQLConnection *conn = nullptr;
    // Lives as long as the fixture object, thus past TearDown, where the master table drops its
    // pointer to it.
    std::unique_ptr<BrowseList> list;
};
} // namespace

TEST_F(SitFinDBTest, TheNextRowAndColumnFollowTheLargestWhateverLineIsCurrentOrFiltered)
{
    Nou("F1");
    EXPECT_EQ(SitFinDB->GetNextRnd(), 1);
    EXPECT_EQ(SitFinDB->GetNextCol(), 1);
    // Added out of order so that the largest row is neither the last nor the count: with 7, 1, 2
    // the next is 8, where the last row plus one would give 3 and the count plus one 4.
    for (int r : {7, 1, 2})
        Linie(r);
    TQlvDBDetailTable *l = SitFinDB->SitFinLin;
    l->First();
    EXPECT_EQ(SitFinDB->GetNextRnd(), 8);
    // Only row 1 passes the filter, yet the next row is still 8, so the search for the largest
    // looks past the filter.
    l->SetFilter("RND = 1");
    l->SetFiltered(true);
    EXPECT_EQ(SitFinDB->GetNextRnd(), 8);
    // The search also has to put the cursor back: the current line is still row 1 after the call.
    EXPECT_EQ(l->FieldByName("RND")->AsInteger(), 1);
    l->SetFiltered(false);
    // a line still being typed counts
    l->Append();
    l->FieldByName("RND")->SetAsInteger(12);
    // Row 12 is not posted yet and already moves the next number to 13.
    EXPECT_EQ(SitFinDB->GetNextRnd(), 13);
    TQlvDBDetailTable *c = SitFinDB->SitFinCol;
    for (int n : {2, 1, 7})
    {
        c->Append();
        c->FieldByName("NRCOL")->SetAsInteger(n);
        c->Post();
    }
    EXPECT_EQ(SitFinDB->GetNextCol(), 8);
    // CONTA was never assigned, so the 0 is the default of a new column.
    EXPECT_EQ(c->FieldByName("CONTA")->AsInteger(), 0);
}

TEST_F(SitFinDBTest, ANewStatementTakesTheModulesFamilyAndTheMainChart)
{
    for (int tag : {0, 1})
    {
        // The tag has to be set before Nou, because TIP is read right after the append that fills
        // in the defaults.
        SitFinDB->SetTag(tag);
        Nou("T" + IntToStr(tag));
        EXPECT_EQ(T()->FieldByName("TIP")->AsInteger(), tag);
        EXPECT_EQ(T()->FieldByName("TIPPLAN")->AsInteger(), 0);
        EXPECT_EQ(T()->FieldByName("PELUNI")->AsInteger(), 0);
        // Ends the insert so that the second round can append again; nothing is saved.
        T()->NetCancel();
    }
}

TEST_F(SitFinDBTest, AnEmptyFamilyIsListedAsOrdinaryAndNotAsIfrs)
{
    // Inserted by SQL rather than through the module, whose defaults would fill TIP and leave no
    // empty family to test.
    conn->ExecSQL("INSERT INTO sitfin (codsitfin, codf, denumire, tip) VALUES (91, 'A', 'a', NULL), "
                  "(92, 'B', 'b', 0), (93, 'C', 'c', 1)");
    // Runs the SQL that Make_Sql_Views puts into a view, as a subquery. The two placeholders are
    // cut out first because the server cannot parse them, and the key range keeps other statements
    // of the database out of the result.
    const auto listate = [this](TQlvDBDataViewInfo *v)
    {
        SitFinDB->Make_Sql_Views(v);
        String sql = ReplaceText(ReplaceText(v->SQL()->Text(), "<owner>.", ""), "<where_filter>", "");
        return Coloana("SELECT codsitfin FROM (" + sql + ") x WHERE codsitfin BETWEEN 91 AND 93 ORDER BY 1");
    };
    EXPECT_EQ(listate(SitFinDB->ViewMare), (std::vector<int64_t>{91, 92}));
    EXPECT_EQ(listate(SitFinDB->ViewMare1), (std::vector<int64_t>{93}));
    EXPECT_EQ(listate(SitFinDB->ViewMicAll), (std::vector<int64_t>{91, 92, 93}));
    // The query by key keeps <pk_code> as a placeholder, to be filled in when one row is asked
    // for.
    EXPECT_TRUE(SitFinDB->ViewMare->SQLFilteredByPK()->Text().contains("WHERE CODSITFIN = <pk_code>"));
    EXPECT_EQ(Coloana("SELECT codsitfin FROM v_sitfin1 WHERE codsitfin BETWEEN 91 AND 93"),
              (std::vector<int64_t>{93}));
    EXPECT_EQ(GetCodF(93), "C");
    // A key with no statement gives an empty code, not an exception.
    EXPECT_EQ(GetCodF(-5), "");
}

TEST_F(SitFinDBTest, SavedLinesShowByRowAndBudgetsFollowTheirLineByYearAndMonth)
{
    Nou("F2");
    for (int r : {7, 1, 2})
        Linie(r);
    TQlvDBDetailTable *l = SitFinDB->SitFinLin;
    TQlvDBDetailTable *b = SitFinDB->SitFinBuget;
    // A new budget takes the key of the current line, so the cursor has to go back from row 2's
    // later neighbours to row 2 before the appends.
    ASSERT_TRUE(l->Locate("RND", Variant(2), {}));
    const int64_t linie = l->FieldByName("CODSITFINLIN")->AsLargeInt();
    // Deliberately not in time order, so that the sorted result further down cannot come from the
    // order of entry.
    for (auto [an, luna] : {std::pair{2025, 3}, std::pair{2024, 12}, std::pair{2025, 1}})
    {
        b->Append();
        EXPECT_EQ(b->FieldByName("CODSITFINLIN")->AsLargeInt(), linie);
        b->FieldByName("AN")->SetAsInteger(an);
        b->FieldByName("LUNA")->SetAsInteger(luna);
        b->FieldByName("VALOARE")->SetAsFloat(10);
        b->Post();
    }
    T()->NetPost();
    const int64_t cod = Cod();
    // The join goes by line key, so three times row 2 shows that the saved budgets still point at
    // the line they were typed under.
    EXPECT_EQ(Coloana("SELECT l.rnd FROM sitfinbuget b JOIN sitfinlin l USING (codsitfinlin) WHERE b.codsitfin = " +
                      IntToStr(cod)),
              (std::vector<int64_t>{2, 2, 2}));
    // Gives all lines the same NRLINIE, so the order 1, 2, 7 below has to come from RND.
    conn->ExecSQL("UPDATE sitfinlin SET nrlinie = 1 WHERE codsitfin = " + IntToStr(cod));
    Editeaza(cod);
    std::vector<int64_t> randuri, luni;
    for (l->First(); !l->Eof(); l->Next())
        randuri.push_back(l->FieldByName("RND")->AsLargeInt());
    EXPECT_EQ(randuri, (std::vector<int64_t>{1, 2, 7}));
    // The lines have been walked to the end, row 7, and the budgets of row 2 are still listed: in
    // the module alone they are not narrowed to the current line.
    for (b->First(); !b->Eof(); b->Next())
        luni.push_back(b->FieldByName("AN")->AsLargeInt() * 12 + b->FieldByName("LUNA")->AsLargeInt());
    // Year times 12 plus month gives one growing number: December 2024 is 24300, January 2025 is
    // 24301 and March 2025 is 24303.
    EXPECT_EQ(luni, (std::vector<int64_t>{2024 * 12 + 12, 2025 * 12 + 1, 2025 * 12 + 3}));
    T()->NetCancel();
}

TEST_F(SitFinDBTest, ASecondSessionCannotEditTheStatementBeingEdited)
{
    Nou("F10");
    T()->NetPost();
    const int64_t cod = Cod();
    // Entering edit takes the lock, held by the session of conn; the second connection is a
    // separate session and so meets it.
    Editeaza(cod);
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const String blocheaza = "SELECT lockdoceditat('SITFIN', 'CODSITFIN', " + IntToStr(cod) + ", 2)";
    EXPECT_THROW(b->ExecSQL(blocheaza), Exception);
    T()->NetCancel();
    // The same call now passes, since NetCancel has given the lock back; an exception here would
    // fail the test.
    b->ExecSQL(blocheaza);
}

TEST_F(SitFinDBTest, EveryDetailComesBackAfterSavingAndGoesWithTheStatement)
{
    Nou("F20");
    Linie(1);
    TQlvDBDetailTable *c = SitFinDB->SitFinCol;
    for (auto [nr, tip, id] : {std::tuple{1, 1, "A"}, std::tuple{2, 2, "B"}, std::tuple{3, 3, "C"}})
    {
        c->Append();
        c->FieldByName("NRCOL")->SetAsInteger(nr);
        c->FieldByName("TIPCOL")->SetAsInteger(tip);
        c->FieldByName("IDENTIFICATORCOL")->SetAsString(id);
        c->FieldByName("DENUMIRE")->SetAsString(id);
        c->Post();
    }
    SitFinDB->Corelat1->Append();
    SitFinDB->Corelat1->FieldByName("RND1")->SetAsString("1");
    SitFinDB->Corelat1->FieldByName("COL1")->SetAsString("C");
    SitFinDB->Corelat1->FieldByName("REL")->SetAsString("=");
    SitFinDB->Corelat1->FieldByName("RND2")->SetAsString("1");
    SitFinDB->Corelat1->FieldByName("COL2")->SetAsString("C");
    SitFinDB->Corelat1->Post();
    SitFinDB->SitFinAlte->Append();
    SitFinDB->SitFinAlte->FieldByName("FUNCTIE")->SetAsString("F_X");
    SitFinDB->SitFinAlte->FieldByName("RAND")->SetAsInteger(1);
    SitFinDB->SitFinAlte->FieldByName("COLOANA")->SetAsInteger(3);
    SitFinDB->SitFinAlte->Post();
    T()->NetPost();
    const String cod = IntToStr(Cod());
    conn->ExecSQL("INSERT INTO sitfin (codsitfin, codf, denumire) VALUES (95, 'ALT', 'alta')");
    // The correlation belongs to statement 95 and names the saved statement only on its right
    // side, so the deletion at the end has to find it through codf2.
    conn->ExecSQL("INSERT INTO corelat2 (codcorelat2, codsitfin, codf1, codf2) VALUES (96, 95, 95, " + cod + ")");
    EXPECT_EQ(Coloana("SELECT count(*) FROM corelat1 WHERE codsitfin = " + cod), (std::vector<int64_t>{1}));
    EXPECT_EQ(Coloana("SELECT coloana FROM sitfinalte WHERE codsitfin = " + cod), (std::vector<int64_t>{3}));

    Editeaza(Cod());
    c->First();
    // DENTIPCOL was never set by the test; it comes back as the name belonging to column type 1.
    EXPECT_EQ(c->FieldByName("DENTIPCOL")->AsString(), "Denumire rand");
    EXPECT_EQ(SitFinDB->Corelat1->RecordCount(), 1);
    T()->NetCancel();

    // The two views take no key in their queries; this call tells them which statement to show.
    conn->ExecSQL("SELECT pkg_list_base_sitfin_setcod(" + cod + ")");
    EXPECT_EQ(Coloana("SELECT rnd FROM v_sitfin_linii"), (std::vector<int64_t>{1}));
    EXPECT_EQ(Coloana("SELECT nrcol FROM v_sitfin_coloane ORDER BY nrcol"), (std::vector<int64_t>{1, 2, 3}));
    conn->ExecSQL("SELECT pkg_sitfin_testcoloane(" + cod + ")");
    // Column 3 now has 'a' beside the 'A' of column 1. The check passed before and has to fail
    // now, so identifiers are compared without regard to case.
    conn->ExecSQL("UPDATE sitfincol SET identificatorcol = 'a' WHERE codsitfin = " + cod + " AND nrcol = 3");
    EXPECT_THROW(conn->ExecSQL("SELECT pkg_sitfin_testcoloane(" + cod + ")"), Exception);

    conn->ExecSQL("SELECT pkg_sitfin_sp_deleterecord(" + cod + ")");
    for (const char *t : {"sitfincol", "sitfinlin", "corelat1", "sitfinalte"})
        EXPECT_EQ(Coloana(String("SELECT count(*) FROM ") + t + " WHERE codsitfin = " + cod),
                  (std::vector<int64_t>{0}))
            << t;
    // Row 96 goes although its owner, statement 95, stays.
    EXPECT_EQ(Coloana("SELECT count(*) FROM corelat2 WHERE codcorelat2 = 96"), (std::vector<int64_t>{0}));
}

TEST_F(SitFinDBTest, TheColumnTemplatesAreThereForANewStatementInTheirOwnOrder)
{
    std::vector<String> aratate;
    // Collects messages instead of showing them, so a complaint during the append becomes a test
    // failure. The hook refers to a local vector and is therefore removed right after Nou.
    qlvdata::Hooks().ShowMessage = [&aratate](const String &m, const String &, qlvdata::TMsgDlgKind)
    {
        aratate.push_back(m);
        return 1;
    };
    Nou("F30");
    qlvdata::Hooks().ShowMessage = nullptr;
    EXPECT_TRUE(aratate.empty()) << (aratate.empty() ? std::string() : aratate.front().toStdString());
    TQlvDBDetailTable *s = SitFinDB->SablCol;
    s->SetConnection(conn);
    if (!s->Active())
        s->Open();
    EXPECT_EQ(s->RecordCount(), 35);
    std::vector<int64_t> ordine;
    for (s->First(); !s->Eof(); s->Next())
        ordine.push_back(s->FieldByName("INDEXLOCAL")->AsLargeInt());
    // Equal INDEXLOCAL values in a row would pass too; only a step back fails.
    EXPECT_TRUE(std::is_sorted(ordine.begin(), ordine.end()));
    T()->NetCancel();
}
