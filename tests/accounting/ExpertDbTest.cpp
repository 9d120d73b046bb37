// The expertise data module over the sandbox: the browse list of the working month by subunit and user (a table,
// one condition per case), the names and dates it gives each document type, the defaults of a new header and a
// saved expertise read back with its lines.
#include "accounting/expertise/NExpertDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"

#include <memory>
#include <vector>

namespace
{
// The tests insert expertises with Expertiza and read them back through the data module, for the
// month of June 2024. Lista takes the SQL the module builds for its browse view and runs it in a
// query of its own, so no window is needed; Coduri reduces the result to the codes. The list
// depends on the session's subunit, its user and the constants, so these must be set before Lista
// is called. Lista leaves the module allocated: a test that changes the session has to release it
// before the next call.
class ExpertDb : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        conn->VS.g_Subunitate = 2;
        conn->VS.g_UserID = 1;
        Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (7, 'Proiect 7')");
        // The table is emptied first so that the dedicated subunits are exactly 2 and 3, whatever
        // the sandbox already had.
        Exec("DELETE FROM tmp_subunitdedicate");
        Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2), (3)");
    }
    void TearDown() override
    {
        // A test may end without ever allocating the module, hence the check. The view is detached
        // before the list it points to is destroyed.
        if (ExpertDB)
            ExpertDB->Expert->SetCurrentView(nullptr);
        while (ExpertDB)
            TQlvDBModule::ReleaseModule(ExpertDB);
        list.reset();
        LunaLucru::TearDown();
    }
    void Expertiza(int64_t Cod, int TipDoc, int64_t CodDoc, int64_t Subunitate, int64_t User, int Luna = 6)
    {
        Exec(Format("INSERT INTO expert (codexpert, tipdoc, coddoc, codanaliza, an, luna, subunitatea, userid) "
                    "VALUES (%d, %d, %d, 7, 2024, %d, %d, %d)",
                    {Cod, TipDoc, CodDoc, Luna, Subunitate, User}));
    }
    // The codes the module's browse list shows, in code order, with the name and date of each.
    std::vector<String> Lista()
    {
        TQlvDBModule::AllocModule(ExpertDB, &TExpertDB::Make, conn);
        // The view's SQL is put together here from the current session values, so it has to be
        // called before the text is read.
        ExpertDB->Make_Sql_Views(ExpertDB->ViewMare);
        String sql = ExpertDB->ViewMare->SQL()->Text();
        // The statement carries a placeholder where the browse window would add its own
        // conditions. The order takes its place, which both removes the marker and gives the rows
        // a fixed sequence.
        sql = StringReplace(sql, "<where_filter>", " ORDER BY CodExpert", {rfReplaceAll, rfIgnoreCase});
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(sql);
        q.Open();
        std::vector<String> r;
        for (q.First(); !q.Eof(); q.Next())
            r.push_back(q.FieldByName("CodExpert")->AsString() + " " + q.FieldByName("Denumire")->AsString() + " " +
                        q.FieldByName("DataDoc")->AsString());
        return r;
    }
    std::vector<String> Coduri()
    {
        std::vector<String> r;
        for (const String &s : Lista())
            r.push_back(Copy(s, 1, Pos(" ", s) - 1));
        return r;
    }
    String Val(const String &sql) { return Scalar(conn, sql); }

    std::unique_ptr<BrowseList> list;
};

TEST_F(ExpertDb, TheListShowsTheSubunitsAndUsersOfTheSession)
{
    // 10 own subunit and user, 11 dedicated subunit 3, 12 another user, 13 subunit 4, 14 another month
    Expertiza(10, 36, 0, 2, 1);
    Expertiza(11, 36, 0, 3, 1);
    Expertiza(12, 36, 0, 2, 9);
    Expertiza(13, 36, 0, 4, 1);
    Expertiza(14, 36, 0, 2, 1, 5);
    // Subunitate and DocUserCurent are the session's side of the case, Coduri the expertises
    // expected from the same five rows.
    struct Caz
    {
        const char *Nume;
        int64_t Subunitate;
        const char *DocUserCurent;
        std::vector<String> Coduri;
    };
    // Codes 13 and 14 are in no expected list, since subunit 4 is not dedicated and May is not the
    // working month. Code 12, of user 9, disappears only when the constant is "1".
    const Caz cazuri[] = {
        {"own subunit, every user", 2, "2", {"10", "12"}},
        {"subunit 1: the dedicated subunits", 1, "2", {"10", "11", "12"}},
        {"subunit 0: the dedicated subunits", 0, "2", {"10", "11", "12"}},
        {"own subunit, only the user's", 2, "1", {"10"}},
        {"any other value: every user", 2, "0", {"10", "12"}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        conn->VS.g_Subunitate = c.Subunitate;
        ConstantaNoua(900, "DocUserCurent", c.DocUserCurent);
        // The constant is written first and taken up by this call, and only then is the list
        // built.
        Constante();
        EXPECT_EQ(Coduri(), c.Coduri);
        // The next case needs a module made under its own subunit and constant.
        while (ExpertDB)
            TQlvDBModule::ReleaseModule(ExpertDB);
    }
}

TEST_F(ExpertDb, EachDocumentTypeHasItsNameAndDate)
{
    // The record's date, the 12th, differs from the first of the month, so the test can tell a
    // date taken from the document from the default one.
    Exec("INSERT INTO nc (codnc, nrdoc, datadoc, subunitatea) VALUES (500, 77, '2024-06-12', 2)");
    Expertiza(20, 35, 500, 2, 1);
    Expertiza(21, 36, 0, 2, 1);
    Expertiza(22, 99, 0, 2, 1);
    Expertiza(23, 52, 0, 2, 1);
    EXPECT_EQ(Lista(), (std::vector<String>{"20 NC77 12.06.2024", "21 Nifix 01.06.2024", "22 ??? 01.06.2024",
                                            "23 CheltuieliInAvans 01.06.2024"}));
}

TEST_F(ExpertDb, ANewHeaderTakesTheDocumentSubunitAndPostsAlways)
{
    TQlvDBModule::AllocModule(ExpertDB, &TExpertDB::Make, conn);
    // The new header copies these two values, so they are set before AntetNou.
    ExpertDB->TipDocExpert = 35;
    ExpertDB->CodDocExpert = 500;
    TQlvDBMasterTable *h = ExpertDB->AntetNou(conn);
    EXPECT_EQ(h->Fields(fEX_TipDoc)->AsInteger(), 35);
    EXPECT_EQ(h->Fields(fEX_CodDoc)->AsInteger(), 500);
    EXPECT_EQ(h->Fields(fEX_An)->AsInteger(), 2024);
    EXPECT_EQ(h->Fields(fEX_Luna)->AsInteger(), 6);
    EXPECT_EQ(h->Fields(fEX_Subunitatea)->AsInteger(), 2);
    // This test inserts no document 500, so the header gets the text for an expertise without a
    // document, and the module keeps the same text in DenDocExpert.
    EXPECT_EQ(h->Fields(fEX_DenDoc)->AsString(), "Fara legatura cu document");
    EXPECT_EQ(ExpertDB->DenDocExpert, "Fara legatura cu document");
    // It starts as false, so a true afterwards can only come from the handler.
    bool poate = false;
    ExpertDB->ExpertValidatePost(h, poate);
    EXPECT_TRUE(poate);
    h->Fields(fEX_CodAnaliza)->SetAsInteger(7);
    // The code returned identifies the saved row and is used to read it back.
    const int64_t cod = ExpertDB->Adauga(conn);
    ASSERT_GT(cod, 0);
    EXPECT_EQ(Val("SELECT tipdoc || '/' || coddoc || '/' || an || '/' || luna || '/' || subunitatea || '/' || userid "
                  "|| '/' || dendoc FROM expert WHERE codexpert = " + IntToStr(cod)),
              "35/500/2024/6/2/1/Fara legatura cu document");
}

TEST_F(ExpertDb, ASavedExpertiseComesBackWithItsLinesMarked)
{
    Exec("INSERT INTO jurnal (codjurnal, coddoc, tipdoc, indexlocal, contd, contc, gest, codcentru, codanalizanod, "
         "subunitatea, valoare, an, luna) VALUES (1, 500, 35, 1, 10, 20, 0, 0, 0, 2, 100, 2024, 6)");
    Expertiza(30, 35, 500, 2, 1);
    // one line of the journal record, one whose record went away
    Exec("INSERT INTO expert1 (codexpert1, codexpert, autonumbering, indexlocal, tipcont, coddoc, tipdoc, indexjurn, "
         "contd, contc, gestjurn, subunitjurn, codcentru, analizanodjurn, codanaliza, valoare) VALUES "
         "(1, 30, 1, 1, 0, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 60), (2, 30, 2, 2, 0, 500, 35, 2, 10, 20, 0, 2, 0, 0, 7, 5)");
    TQlvDBModule::AllocModule(ExpertDB, &TExpertDB::Make, conn);
    list = std::make_unique<BrowseList>(conn, "SELECT codexpert FROM expert ORDER BY 1", "PKG_EXPERT");
    ASSERT_TRUE(list->Go(30));
    ExpertDB->Expert->SetConnection(conn);
    ExpertDB->Expert->SetCurrentView(list.get());
    ExpertDB->Expert->Open();
    TDataSet *l = ExpertDB->EXPERT1;
    // Opening the header must open its lines as well; the walk below depends on it.
    ASSERT_TRUE(l->Active());
    EXPECT_EQ(l->IndexName(), "Ind");
    std::vector<String> butoane;
    for (l->First(); !l->Eof(); l->Next())
        butoane.push_back(l->FieldByName("INDEXJURN")->AsString() + l->FieldByName("BUTON")->AsString());
    // The journal has only a record with index 1. The line with index 1 finds it and is marked
    // "=", the one with index 2 does not and is marked "?".
    EXPECT_EQ(butoane, (std::vector<String>{"1=", "2?"}));
    // editing remembers the value the line had
    ExpertDB->Expert->NetEdit();
    // The value is remembered when the line goes into edit, before the new one is set: 60, then
    // 40.
    l->First();
    l->Edit();
    EXPECT_DOUBLE_EQ(ExpertDB->OldVal, 60);
    l->FieldByName("Valoare")->SetAsFloat(40);
    l->Post();
    ExpertDB->Expert->NetPost();
    // The inserted lines had no mark of their own, so the stored "=" and "?" show that the marks
    // are saved with the lines, also for the second line, which was not edited.
    EXPECT_EQ(Val("SELECT string_agg(indexjurn || ':' || valoare || buton, ',' ORDER BY indexjurn) FROM expert1 "
                  "WHERE codexpert = 30"),
              "1:40.00=,2:5.00?");
}
} // namespace
