// The expertise window over the sandbox, shown headless: a note's journal with its rests and states, the lines
// of the current record, the rests kept as lines go, and the distribution commands, whose stored shares add up
// to the journal's value exactly (checked by an independent sum on the server).
#include "accounting/expertise/ExpertFrm.h"
#include "accounting/expertise/NExpertDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvPersistent.h"
#include "framework/utils/ATableView.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Graphics.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <memory>
#include <unistd.h>
#include <vector>

namespace
{
// StareParte rates one side from the record's value and its rest, and StareJurnal joins the two
// sides' ratings into the record's state. A side still at its full value does not hold the record
// back when the other side is whole, but a partial side outweighs a whole one: rests 0 and 100
// give 1, rests 40 and 0 give 2.
TEST(ExpertStari, ASideIsDistributedWhenItsRestIsZeroAtTwoDecimals)
{
    struct Caz
    {
        // Doubles as the SCOPED_TRACE text, so a failing row names itself.
        const char *Nume;
        double Rest0, Rest1;
        int Stare;
    };
    // a record of 100.00
    const Caz cazuri[] = {
        {"both sides distributed", 0, 0, 1},
        {"debit distributed, credit untouched", 0, 100, 1},
        {"credit distributed, debit untouched", 100, 0, 1},
        {"a partial side", 40, 0, 2},
        {"a rest of 0.004 counts as distributed", 0.004, 100, 1},
        {"a rest of 0.005 does not", 0.005, 100, 2},
        {"nothing distributed", 100, 100, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // The rests are compared after rounding to two decimals: 0.004 becomes 0.00 and the side
        // is whole, while 0.005 becomes 0.01 and leaves the side partial, which turns state 1 into
        // 2.
        EXPECT_EQ(StareJurnal(StareParte(100, c.Rest0), StareParte(100, c.Rest1)), c.Stare);
    }
    // Stari is indexed by the state number, so these texts are tied to the values 1 and 2 in the
    // table above; reordering the array would mislabel the records.
    EXPECT_STREQ(Stari[1], "Rezolvat");
    EXPECT_STREQ(Stari[2], "Diferente");
}

// ImparteValoare rounds the shares to two decimals and lets the last one absorb the difference
// when the percentages make up 100. For the value 1 over sevenths, six shares of 0.1429 become
// 0.14, together 0.84, so the last gets 0.16 although its own 14.26 percent would round to 0.14.
TEST(ExpertStari, SharesAtTwoDecimalsAddUpToTheValue)
{
    struct Caz
    {
        const char *Nume;
        double Valoare;
        // Percentages in and amounts out, matched by position; both vectors of a row have the same
        // length.
        std::vector<double> Procente, Valori;
    };
    const Caz cazuri[] = {
        {"thirds: the last takes the rest", 100, {33.33333, 33.33333, 33.33334}, {33.33, 33.33, 33.34}},
        {"sevenths", 1, {14.29, 14.29, 14.29, 14.29, 14.29, 14.29, 14.26}, {0.14, 0.14, 0.14, 0.14, 0.14, 0.14, 0.16}},
        {"a zero share keeps 0", 10, {100, 0}, {10, 0}},
        {"percentages short of 100 are not adjusted", 100, {33.333, 33.333}, {33.33, 33.33}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // The vectors are compared with exact double equality, so a share must come out as the
        // very double of its two-decimal literal; a leftover such as 33.339999 would fail here.
        EXPECT_EQ(ImparteValoare(c.Valoare, c.Procente), c.Valori);
    }
}

// Fixture with one note, document 500 of type 35, and its expertise 30 in project 7. Tests add
// rows on the server first, then call Fereastra, which loads them through the shared ExpertDB
// module; rows inserted after that call are not seen until the data is read again.
class ExpertFrmDb : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        // The same subunit 2 and user 1 are written in the journal and expertise rows below, so
        // the session and the data agree.
        conn->VS.g_Subunitate = 2;
        conn->VS.g_UserID = 1;
        // The listener captures this fixture, which is why TearDown must clear it before the
        // object goes away. Tests read mesaje to see what the user would have been told.
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        // The previous setting is kept and put back in TearDown, because the flag is global and
        // outlives the test. With it on, a message cannot stop the headless run waiting for an
        // answer.
        unattended_ = MsgDlgUnattended;
        MsgDlgUnattended = true;
        // The account codes 10, 20 and 30 are what the journal stores, while the symbols are what
        // the elements' masks and the grid's filter row use.
        ContNou(10, "6022");
        ContNou(20, "401");
        ContNou(30, "4426");
        Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (7, 'P7')");
        // a note of two records: 6022 = 401 100.00 and 4426 = 401 50.00
        Jurnal(1, 1, 10, 20, "100.00");
        // Account 4426 gets no element below, so the debit side of record 2 cannot be distributed
        // automatically. Several tests rely on this.
        Jurnal(2, 2, 30, 20, "50.00");
        // expense element of 6022 and revenue element of 401 in project 7
        Element(100, "Materiale", 0, "6022", 0);
        // The last argument is the side: 0 ties the element to debit accounts, 1 to credit
        // accounts. Swapping them would leave both sides of record 1 without a match.
        Element(101, "Furnizori", 1, "401", 1);
        Exec("INSERT INTO expert (codexpert, tipdoc, coddoc, codanaliza, an, luna, subunitatea, userid) VALUES "
             "(30, 35, 500, 7, 2024, 6, 2, 1)");
    }
    void TearDown() override
    {
        // The order matters: the window goes first because it works on the module, then the module
        // lets go of the list it uses as its current view, and the list itself is freed last.
        frm.reset();
        if (ExpertDB)
            ExpertDB->Expert->SetCurrentView(nullptr);
        // The loop releases until the global pointer becomes null, so it covers more than one
        // outstanding allocation and does nothing when the test never opened the window.
        while (ExpertDB)
            TQlvDBModule::ReleaseModule(ExpertDB);
        list.reset();
        MsgHolderLineListener = nullptr;
        MsgDlgUnattended = unattended_;
        LunaLucru::TearDown();
    }
    // Index is the number by which expert1.indexjurn finds its record, not the key Cod. Valoare is
    // text placed unquoted in the SQL, so it must be a numeric literal with a dot, such as 100.00.
    // Month, year and subunit are fixed to those of expertise 30.
    void Jurnal(int64_t Cod, int Index, int64_t ContD, int64_t ContC, const char *Valoare, int64_t CodDoc = 500)
    {
        Exec(Format("INSERT INTO jurnal (codjurnal, coddoc, tipdoc, indexlocal, contd, contc, gest, codcentru, "
                    "codanalizanod, subunitatea, valoare, valoarev, an, luna) VALUES (%d, %d, 35, %d, %d, %d, 0, 0, 0, "
                    "2, %s, 0, 2024, 6)",
                    {Cod, CodDoc, Index, ContD, ContC, String(Valoare)}));
    }
    // One code serves as the key in all four tables, which keeps the links trivial: element 100
    // has its document row 100, its account row 100 and its project row 100. Den and Masca go
    // between quotes as they are, so they must not contain an apostrophe.
    void Element(int64_t Cod, const String &Den, int Tip, const String &Masca, int Parte)
    {
        Exec(Format("INSERT INTO elemente (codelement, den_element, tip) VALUES (%d, '%s', %d)", {Cod, Den, Tip}));
        Exec(Format("INSERT INTO elementem (codelementm, codelement, tipdoc) VALUES (%d, %d, 35)", {Cod, Cod}));
        Exec(Format("INSERT INTO elementec (codelementc, codelementm, codelement, simbolcont, tipcont) VALUES "
                    "(%d, %d, %d, '%s', %d)",
                    {Cod, Cod, Cod, Masca, Parte}));
        Exec(Format("INSERT INTO elementea (codelementa, codanaliza, codelement, nodmaximanaliza1) VALUES (%d, 7, %d, 0)",
                    {Cod, Cod}));
    }
    // The expertise 30 in edit in its window.
    TFrmExpert *Fereastra(int64_t CodExpert = 30)
    {
        // The steps depend on one another: the module must exist before its dataset is given a
        // connection and a view, the list must stand on the wanted expertise before Open, and the
        // dataset must be in edit before the window is built over it.
        TQlvDBModule::AllocModule(ExpertDB, &TExpertDB::Make, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codexpert FROM expert ORDER BY 1", "PKG_EXPERT");
        // EXPECT instead of ASSERT, since a fatal assertion returns without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_TRUE(list->Go(CodExpert));
        ExpertDB->Expert->SetConnection(conn);
        ExpertDB->Expert->SetCurrentView(list.get());
        ExpertDB->Expert->Open();
        ExpertDB->Expert->NetEdit();
        frm = std::make_unique<TFrmExpert>(nullptr);
        frm->Show();
        return frm.get();
    }
    // Moves the journal onto the record of that index.
    void La(int Index)
    {
        // A fatal failure here leaves La but not the calling test, so the checks after it still
        // run, against whatever record was current.
        ASSERT_TRUE(frm->ViewJurnal->Locate("INDEXLOCAL", Variant(static_cast<long long>(Index))));
        // Moving the cursor is followed by an explicit Filtreaza, which narrows EXPERT1 to the
        // lines of the record now current. Linii and the line operations depend on that filter.
        frm->Filtreaza();
    }
    // Reads EXPERT1 through its current filter, as side:value, for example "0:100" for a debit
    // line of 100. It leaves the cursor at the end, so a test that acts on a line afterwards must
    // position it again. Fractions come with a decimal comma.
    std::vector<String> Linii()
    {
        std::vector<String> r;
        TDataSet *l = ExpertDB->EXPERT1;
        for (l->First(); !l->Eof(); l->Next())
            r.push_back(l->FieldByName("TipCont")->AsString() + ":" + l->FieldByName("Valoare")->AsString());
        return r;
    }
    String Stare() const { return frm->ViewJurnal->FieldByName("SStare")->AsString(); }
    // Zero means the debit rest, anything else the credit rest, the same numbering as TipCont.
    double Rest(int Tip) const { return frm->ViewJurnal->FieldByName(Tip ? "Rest1" : "Rest0")->AsFloat(); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // The stored lines' sum per journal record and side next to the record's value, from the server alone.
    String Sume()
    {
        // Yields entries such as "1/0 100.00=100.00": record, side, sum of its lines, value of the
        // record. The join is an inner one, so a side without lines gives no entry instead of a
        // zero. The sums are made by the server in decimals and compared as text, which leaves no
        // room for a tolerance.
        return Val("SELECT string_agg(j.indexlocal || '/' || s.tipcont || ' ' || s.suma || '=' || j.valoare, ', ' "
                   "ORDER BY j.indexlocal, s.tipcont) FROM jurnal j JOIN (SELECT indexjurn, tipcont, sum(valoare) suma "
                   "FROM expert1 WHERE codexpert = 30 GROUP BY indexjurn, tipcont) s ON s.indexjurn = j.indexlocal "
                   "WHERE j.coddoc = 500");
    }
    // Lines made in the window reach the server with this call, so it has to come before Sume or
    // another direct query of expert1.
    void Salveaza() { ExpertDB->Expert->NetPost(); }

    std::vector<String> mesaje;
    std::unique_ptr<BrowseList> list;
    // Declared after the list, so it is also destroyed before it should the pointers still be set
    // when the fixture ends.
    std::unique_ptr<TFrmExpert> frm;
    bool unattended_ = true;
};

TEST_F(ExpertFrmDb, ADocumentWithoutJournalShowsNoLines)
{
    // No journal row carries document 999, so this expertise opens with an empty journal of its
    // own.
    Exec("INSERT INTO expert (codexpert, tipdoc, coddoc, codanaliza, an, luna, subunitatea) VALUES "
         "(31, 35, 999, 7, 2024, 6, 2)");
    // The line claims record 1, and a record 1 does exist, but under document 500. Belonging to
    // another document, it must not be matched to it.
    Exec("INSERT INTO expert1 (codexpert1, codexpert, indexlocal, tipcont, coddoc, tipdoc, indexjurn, contd, contc, "
         "gestjurn, subunitjurn, codcentru, analizanodjurn, codanaliza, codelement, valoare) VALUES "
         "(1, 31, 1, 0, 999, 35, 1, 10, 20, 0, 2, 0, 0, 7, 100, 10)");
    TFrmExpert *f = Fereastra(31);
    // the document has no journal: its line has no record and gathers apart
    ASSERT_EQ(f->ViewJurnal->RecordCount(), 1);
    EXPECT_EQ(f->ViewJurnal->FieldByName("Document")->AsString(), "..fara legatura");
    EXPECT_EQ(f->ViewJurnal->FieldByName("OBS")->AsString(), "Expertizari fara corespondent in jurnal");
    // Lines without a record are marked '?' in BUTON, and the filter for their row goes by that
    // mark, since they have no common record number to filter by.
    EXPECT_EQ(ExpertDB->EXPERT1->Filter(), "BUTON='?'");
    EXPECT_EQ(Linii(), (std::vector<String>{"0:10"}));
    frm.reset();
    ExpertDB->Expert->NetCancel();
    // The delete goes straight to the server, behind the loaded datasets. The edit is cancelled
    // first and NetRefresh reads the data again; without the refresh the old line would still be
    // in memory for the second window.
    Exec("DELETE FROM expert1");
    ExpertDB->Expert->NetRefresh();
    ExpertDB->Expert->NetEdit();
    frm = std::make_unique<TFrmExpert>(nullptr);
    frm->Show();
    EXPECT_TRUE(frm->ViewJurnal->IsEmpty());
    // With neither journal nor stray lines there is no current record, and a condition that is
    // false for every row keeps the lines grid empty.
    EXPECT_EQ(ExpertDB->EXPERT1->Filter(), "1=0");
}

TEST_F(ExpertFrmDb, LinesWithoutJournalRecordGatherUnderTheirOwnRow)
{
    // Document 500 has records 1 and 2, so the line on record 1 is matched while those on 7 and 8
    // have nothing to belong to.
    Exec("INSERT INTO expert1 (codexpert1, codexpert, indexlocal, tipcont, coddoc, tipdoc, indexjurn, contd, contc, "
         "gestjurn, subunitjurn, codcentru, analizanodjurn, codanaliza, codelement, valoare) VALUES "
         "(1, 30, 1, 0, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 100, 60), "
         "(2, 30, 2, 0, 500, 35, 7, 10, 20, 0, 2, 0, 0, 7, 100, 3), "
         "(3, 30, 3, 1, 500, 35, 8, 10, 20, 0, 2, 0, 0, 7, 101, 4)");
    TFrmExpert *f = Fereastra();
    // Two journal records plus one gathering row; the two stray lines share that row although they
    // name different records.
    EXPECT_EQ(f->ViewJurnal->RecordCount(), 3);
    ASSERT_TRUE(f->ViewJurnal->Locate("Document", Variant(String("..fara legatura"))));
    f->Filtreaza();
    EXPECT_EQ(Linii(), (std::vector<String>{"0:3", "1:4"}));
    La(1);
    EXPECT_EQ(Linii(), (std::vector<String>{"0:60"}));
    // 100 less the matched line of 60. The stray lines of 3 and 4 take nothing from this record.
    EXPECT_DOUBLE_EQ(Rest(0), 40);
    EXPECT_EQ(Stare(), "Diferente");
}

TEST_F(ExpertFrmDb, TheAutomaticRunDistributesEachSideWhole)
{
    TFrmExpert *f = Fereastra();
    // The argument picks the sides: 0 debit, 1 credit, 2 both. The run covers the whole journal,
    // not just the current record, as the checks on record 2 show.
    f->BAutoD_CClick(2);
    La(1);
    EXPECT_EQ(Linii(), (std::vector<String>{"0:100", "1:100"}));
    EXPECT_EQ(Stare(), "Rezolvat");
    La(2);
    EXPECT_EQ(Stare(), "Rezolvat") << "4426 has no element: the credit side alone settles the record";
    EXPECT_EQ(Linii(), (std::vector<String>{"1:50"}));
    Salveaza();
    // There is no entry 2/0, because the debit of record 2 received no lines.
    EXPECT_EQ(Sume(), "1/0 100.00=100.00, 1/1 100.00=100.00, 2/1 50.00=50.00");
}

TEST_F(ExpertFrmDb, TheDebitButtonLeavesCreditSides)
{
    TFrmExpert *f = Fereastra();
    // A debit run must leave the credit rest at its full 100; the credit run that follows must in
    // turn keep the debit line already made.
    f->BAutoD_CClick(0);
    La(1);
    EXPECT_EQ(Linii(), (std::vector<String>{"0:100"}));
    EXPECT_DOUBLE_EQ(Rest(1), 100);
    f->BAutoD_CClick(1);
    La(1);
    EXPECT_EQ(Linii(), (std::vector<String>{"0:100", "1:100"}));
}

TEST_F(ExpertFrmDb, ADebitDistributionKeepsTheCreditLinesAndNumbersAfterThem)
{
    TFrmExpert *f = Fereastra();
    f->BAutoD_CClick(2);
    La(1);
    // the credit line takes a high number; distributing the debit again numbers after it
    TDataSet *l = ExpertDB->EXPERT1;
    ASSERT_TRUE(l->Locate("TipCont", Variant(1)));
    l->Edit();
    // The number 7 is above the count of lines, so a new number taken from the count would differ
    // from one taken from the highest number in use.
    l->FieldByName("IndexLocal")->SetAsInteger(7);
    l->Post();
    // The debit side is distributed again: its old line is replaced, not added to, and the new one
    // takes 7 + 1 = 8. The result 1 is not a count of lines, as the split into six lines below
    // returns 1 as well.
    EXPECT_EQ(f->DoElement(0, true), 1);
    std::vector<String> r;
    for (l->First(); !l->Eof(); l->Next())
        r.push_back(l->FieldByName("TipCont")->AsString() + "#" + l->FieldByName("IndexLocal")->AsString());
    // The debit line is listed first despite its higher number, so the lines are ordered by side
    // before number.
    EXPECT_EQ(r, (std::vector<String>{"0#8", "1#7"}));
}

TEST_F(ExpertFrmDb, SplitsOverDescriptorsAndNodesAddUpToTheRecord)
{
    // Giving element 100 a base descriptor is what makes the distribution ask for a split over
    // descriptors.
    Exec("UPDATE elemente SET coddescriptorbaza = 5 WHERE codelement = 100");
    Exec("INSERT INTO descriptori (coddescriptor, den_descriptor) VALUES (5, 'Gestiuni')");
    Exec("INSERT INTO descriptori1 (coddescriptor1, coddescriptor, valoare) VALUES (51, 5, 'G1'), (52, 5, 'G2'), "
         "(53, 5, 'G3')");
    Exec("INSERT INTO analizanod (codanalizanod, codanaliza, nodparinte, dennod) VALUES (70, 7, 0, 'P7'), "
         "(71, 7, 70, 'N1'), (72, 7, 70, 'N2')");
    TFrmExpert *f = Fereastra();
    // The hook stands in for the selection dialog: it fills pairs of descriptor code and
    // percentage, and true means the choice was accepted.
    f->AlegeDescriptori = [](bool, const TElemRec &, std::vector<std::pair<int64_t, double>> &p)
    {
        p = {{51, 33.33333}, {52, 33.33333}, {53, 33.33334}};
        return true;
    };
    // each line over two nodes at a third and two thirds
    f->AlegeNoduri = [](bool, std::vector<std::pair<int64_t, double>> &p)
    {
        // The percentages are unrounded thirds, so the amounts need rounding at this second level
        // too, within each descriptor's share.
        p = {{71, 100.0 / 3}, {72, 200.0 / 3}};
        // 1 accepts the nodes and goes on; the test of the Stop button returns 3 from the same
        // hook.
        return 1;
    };
    La(1);
    EXPECT_EQ(f->DoElement(0, true), 1);
    // The rounding is done in two stages. 100 over the descriptors gives 33.33, 33.33 and 33.34.
    // Each share is then split over the nodes: 33.33 into 11.11 and 22.22, while 33.34 gives 11.11
    // and leaves 22.23 to the last node. The six lines add up to 100.00.
    EXPECT_EQ(Linii(), (std::vector<String>{"0:11,11", "0:22,22", "0:11,11", "0:22,22", "0:11,11", "0:22,23"}));
    EXPECT_EQ(Stare(), "Rezolvat");
    // The rest is the result of subtractions on doubles, so it is held to a tiny tolerance, unlike
    // the stored amounts, which are checked exactly on the server.
    EXPECT_NEAR(Rest(0), 0, 1e-9);
    Salveaza();
    EXPECT_EQ(Sume(), "1/0 100.00=100.00");
    // Shows that the extra cent sits on descriptor 53 and node 72, the last of both splits, and
    // that the stored values equal those shown.
    EXPECT_EQ(Val("SELECT string_agg(coddescriptor1 || '/' || codanalizanod || ':' || valoare, ',' ORDER BY "
                  "indexlocal, codanalizanod) FROM expert1"),
              "51/71:11.11,51/72:22.22,52/71:11.11,52/72:22.22,53/71:11.11,53/72:22.23");
}

TEST_F(ExpertFrmDb, ALinesElementChosenAgainSplitsTheLineAndKeepsTheRest)
{
    Exec("UPDATE elemente SET coddescriptorbaza = 5 WHERE codelement = 100");
    Exec("INSERT INTO descriptori (coddescriptor, den_descriptor) VALUES (5, 'Gestiuni')");
    Exec("INSERT INTO descriptori1 (coddescriptor1, coddescriptor, valoare) VALUES (51, 5, 'G1'), (52, 5, 'G2')");
    // A line of 60 with no element yet. Its number 4 is deliberately not 1, so that the check
    // below can tell a kept number from a newly given one.
    Exec("INSERT INTO expert1 (codexpert1, codexpert, autonumbering, indexlocal, tipcont, coddoc, tipdoc, indexjurn, "
         "contd, contc, gestjurn, subunitjurn, codcentru, analizanodjurn, codanaliza, codelement, valoare) VALUES "
         "(1, 30, 1, 4, 0, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 0, 60)");
    TFrmExpert *f = Fereastra();
    f->AlegeDescriptori = [](bool, const TElemRec &, std::vector<std::pair<int64_t, double>> &p)
    {
        p = {{51, 100.0 / 3}, {52, 200.0 / 3}};
        return true;
    };
    La(1);
    ASSERT_DOUBLE_EQ(Rest(0), 40);
    // DoElementX works on the current line and its own value, where DoElement distributes the side
    // of the record. Here 60 is split into 20 and 40, not the record's 100.
    EXPECT_EQ(f->DoElementX(0, true), 1);
    std::vector<String> r;
    TDataSet *l = ExpertDB->EXPERT1;
    for (l->First(); !l->Eof(); l->Next())
        r.push_back(l->FieldByName("IndexLocal")->AsString() + "/" + l->FieldByName("CodElement")->AsString() + "/" +
                    l->FieldByName("CodDescriptor1")->AsString() + ":" + l->FieldByName("Valoare")->AsString());
    // Both parts keep the number 4 of the line they came from and now carry element 100 with their
    // own descriptor.
    EXPECT_EQ(r, (std::vector<String>{"4/100/51:20", "4/100/52:40"}));
    EXPECT_DOUBLE_EQ(Rest(0), 40) << "the lines split the same value";
}

TEST_F(ExpertFrmDb, StopInANodeDialogEndsTheRunSilently)
{
    Exec("INSERT INTO analizanod (codanalizanod, codanaliza, nodparinte, dennod) VALUES (70, 7, 0, 'P7')");
    TFrmExpert *f = Fereastra();
    // Captured by reference so the count survives the run; the hook is called from inside the
    // button's handler, while this variable is still alive.
    int cereri = 0;
    f->AlegeNoduri = [&cereri](bool, std::vector<std::pair<int64_t, double>> &)
    {
        ++cereri;
        // 3 is the Stop answer. It must end the whole run, not just the current side: record 1
        // alone has two sides with an element, and going on would ask again.
        return 3;
    };
    f->BAutoD_CClick(2);
    EXPECT_EQ(cereri, 1) << "the run ends at the first Stop";
    // Stopping is the user's own choice, so no message may follow it.
    EXPECT_TRUE(mesaje.empty());
}

TEST_F(ExpertFrmDb, DeletingALineGivesItsValueBackWhenItHasAnElement)
{
    // On record 1 the debit has 60 with element 100 and 15 without one, and the credit has 30. The
    // loaded rests count both debit lines: 100 - 60 - 15 = 25, and 100 - 30 = 70 on the credit.
    Exec("INSERT INTO expert1 (codexpert1, codexpert, autonumbering, indexlocal, tipcont, coddoc, tipdoc, indexjurn, "
         "contd, contc, gestjurn, subunitjurn, codcentru, analizanodjurn, codanaliza, codelement, valoare) VALUES "
         "(1, 30, 1, 1, 0, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 100, 60), "
         "(2, 30, 2, 2, 0, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 0, 15), "
         "(3, 30, 3, 3, 1, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 101, 30)");
    TFrmExpert *f = Fereastra();
    La(1);
    EXPECT_DOUBLE_EQ(Rest(0), 25);
    EXPECT_DOUBLE_EQ(Rest(1), 70);
    TDataSet *l = ExpertDB->EXPERT1;
    // without an element the rest stays
    ASSERT_TRUE(l->Locate("CodElement", Variant(0)));
    f->StergeExpert1();
    EXPECT_DOUBLE_EQ(Rest(0), 25);
    ASSERT_TRUE(l->Locate("CodElement", Variant(100)));
    f->StergeExpert1();
    // 25 + 60 = 85: the line with an element gives back its value, and the 15 deleted before it
    // stays out of the rest.
    EXPECT_DOUBLE_EQ(Rest(0), 85);
    EXPECT_EQ(Stare(), "Diferente");
    // from the summary any line gives its value back to its record
    f->Tab->SetActivePage(f->Rezultat);
    f->TabChange();
    // Both debit lines are gone, so the summary's total is the credit line of 30 alone.
    EXPECT_EQ(f->LTotal->Caption(), "Total = 30");
    ASSERT_TRUE(l->Locate("CodElement", Variant(101)));
    // Deletes from the summary, where the line's record need not be the current one in the
    // journal, so the 30 has to be returned to the record the line names.
    f->StergeExpertAll();
    La(1);
    EXPECT_DOUBLE_EQ(Rest(1), 100);
    // The credit is back at its full 100, but the debit rest of 85 is neither zero nor the whole
    // value, so the record stays partial.
    EXPECT_EQ(Stare(), "Diferente");
}

TEST_F(ExpertFrmDb, TheLineButtonsGiveTheRestToALine)
{
    Exec("INSERT INTO expert1 (codexpert1, codexpert, autonumbering, indexlocal, tipcont, coddoc, tipdoc, indexjurn, "
         "contd, contc, gestjurn, subunitjurn, codcentru, analizanodjurn, codanaliza, codelement, valoare) VALUES "
         "(1, 30, 1, 1, 0, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 100, 60)");
    struct Caz
    {
        // Camp is the grid column whose button is pressed; the column alone decides what the click
        // does with the rest.
        const char *Nume, *Camp;
        std::vector<String> Linii;
    };
    // The rest is 40 beside a line of 60. The button in the account column leaves the line alone
    // and adds one of 40, while the one in BUTON raises the line itself to 100.
    const Caz cazuri[] = {{"CONT: a new line takes the rest", "SimbolCont", {"0:60", "0:40"}},
                          {"!: the line takes the rest", "BUTON", {"0:100"}}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        TFrmExpert *f = Fereastra();
        La(1);
        ASSERT_DOUBLE_EQ(Rest(0), 40);
        // The button acts on the current line, so the cursor is put on it before the click.
        ExpertDB->EXPERT1->First();
        f->gExpert->SetSelectedField(ExpertDB->EXPERT1->FieldByName(c.Camp));
        f->gExpertEditButtonClick();
        EXPECT_EQ(Linii(), c.Linii);
        EXPECT_DOUBLE_EQ(Rest(0), 0);
        EXPECT_EQ(Stare(), "Rezolvat");
        // The window is taken down completely between the cases. Cancelling drops the unsaved
        // lines, so the next case loads the stored line of 60 again and starts from the same rest
        // of 40; the view is detached because Fereastra replaces the list.
        frm.reset();
        ExpertDB->Expert->NetCancel();
        ExpertDB->Expert->SetCurrentView(nullptr);
        while (ExpertDB)
            TQlvDBModule::ReleaseModule(ExpertDB);
    }
}

TEST_F(ExpertFrmDb, SavingATemplateExpertiseClosesTheWindow)
{
    // A template is recognised here by the negative document type, -35, and it has no document
    // code.
    Exec("INSERT INTO expert (codexpert, tipdoc, coddoc, codanaliza, an, luna, subunitatea) VALUES "
         "(32, -35, 0, 7, 2024, 6, 2)");
    TFrmExpert *f = Fereastra(32);
    ASSERT_TRUE(f->Visible());
    // Goes through the navigator's own save operation, not through NetPost as Salveaza does,
    // because the closing is tied to the window's button.
    f->QlvDBDefNavigatorToolbar1->DoOperation(nopPost);
    EXPECT_FALSE(f->Visible());
}

TEST_F(ExpertFrmDb, AFixedAssetGivesItsTemplateOnlyForARowOfTheMonth)
{
    Exec("INSERT INTO descriptori (coddescriptor, den_descriptor, tip) VALUES (2, 'Gestiuni', 86)");
    Exec("INSERT INTO descriptori1 (coddescriptor1, coddescriptor, valoare, codasociat) VALUES (21, 2, 'G5', 5), "
         "(22, 2, 'G6', 6)");
    Exec("INSERT INTO sablondescript (codsablon, denumire, coddescriptor) VALUES (1, 'S', 2)");
    Exec("INSERT INTO sablondescript1 (codsablondescript1, codsablon, coddescriptor1, procent) VALUES (1, 1, 21, 60), "
         "(2, 1, 22, 40)");
    Exec("INSERT INTO mifix (codmifix, nrinventar) VALUES (40, 'MF40'), (41, 'MF41')");
    // Both assets point to the same template and differ in their month: asset 40 has a row for
    // June 2024, the month of expertise 30, and asset 41 has one for May.
    Exec("INSERT INTO mifix1 (codmifix1, codmifix, anstart, lunastart, codsablon) VALUES (1, 40, 2024, 6, 1), "
         "(2, 41, 2024, 5, 1)");
    TFrmExpert *f = Fereastra();
    const std::vector<TJurnRec> sablon = f->GetSablonMF(40);
    ASSERT_EQ(sablon.size(), 2u);
    // The sum 21 + 22 avoids depending on the order of the rows. It also tells the descriptor
    // values' own codes from their associated codes, which would give 5 + 6 = 11.
    EXPECT_EQ(sablon[0].Cod + sablon[1].Cod, 43);
    EXPECT_EQ(sablon[0].TipD, 86);
    // For a template, Valoare holds the percentages, 60 and 40, not amounts.
    EXPECT_DOUBLE_EQ(sablon[0].Valoare + sablon[1].Valoare, 100);
    EXPECT_TRUE(f->GetSablonMF(41).empty()) << "its row is of another month";
}

// Adds the nomenclature rows through which a document's defaults are reached, on top of the note
// and the window of the base fixture.
class ExpertImpliciteDb : public ExpertFrmDb
{
protected:
    // Places, a management unit with its activity and keeper, a car with its driver and the keeper's car.
    void Nomenclatoare()
    {
    Exec("INSERT INTO ngest (codgest, den_gest, codactivit, codgestionar) VALUES (903, 'G3', 4, 11)");
    Exec("INSERT INTO nlocalit (codlocalit, den_localit, codjudet, codtara) VALUES (5, 'L5', 6, 7)");
    // A document names an address, not a locality: address 8 leads to locality 5, and that one to
    // county 6 and country 7.
    Exec("INSERT INTO nagenda (codagenda, codlocalit) VALUES (8, 5)");
    // Address 9 belongs to unit 903, which lets a document without an address of its own, such as
    // the transfer, still get a place through its unit.
    Exec("INSERT INTO nagenda (codagenda, codlocalit, codgest) VALUES (9, 5, 903)");
    // Car 12 is driven by person 13, and car 14 by person 11, who is both the unit's keeper and
    // the agent of the documents below. That is how an agent leads to a car.
    Exec("INSERT INTO nparcaut (codnparcaut, codpers) VALUES (12, 13), (14, 11)");
    }
    // Several statements split at "; ".
    void ExecToate(const String &Sql)
    {
        String rest = Sql;
        // Pos and Copy count from 1. For "A; B" the separator is at 2, so Copy takes one
        // character, "A", and the remainder starts at 4, after the semicolon and the space.
        for (int p = Pos("; ", rest); p > 0; p = Pos("; ", rest))
        {
            Exec(Copy(rest, 1, p - 1));
            rest = Copy(rest, p + 2, Length(rest));
        }
        // The last statement has no separator after it and is run here, which also covers text
        // holding a single statement. A "; " inside a quoted value would be taken for a separator.
        Exec(rest);
    }
};

// The defaults' header row as "partner locality county country unit activity currency formation car agent person
// driver agent's-car", then "|" and the objects of the document's lines.
String Implicite(TFrmExpert *f, int64_t Cod, int64_t Tip)
{
    // InitMasterVal fills MasterVal with a first row holding the document's defaults and one
    // further row for each object on its lines, which is why the loop treats the first row apart.
    f->InitMasterVal(Cod, Tip);
    TDataSet *m = f->MasterVal.get();
    String r;
    bool antet = true;
    for (m->First(); !m->Eof(); m->Next())
    {
        if (antet)
        {
            // The order of these columns fixes the position of each number in the expected
            // strings, so a change here has to be carried through all of them.
            for (const char *c : {"CodPart", "CodLocalit", "CodJudet", "CodTara", "CODGEST", "CODACTIVIT", "MONEDA",
                                  "CODFORMATIE", "CODAUTO", "CodAgent", "CodPers", "SOFER", "CodAutoAgent"})
                r += IntToStr(m->FieldByName(c)->AsLargeInt()) + " ";
            r += "|";
            antet = false;
        }
        else
            r += " " + IntToStr(m->FieldByName("CodObiect")->AsLargeInt());
    }
    return r;
}

TEST_F(ExpertImpliciteDb, EachDocumentKindGivesItsDefaults)
{
    Nomenclatoare();
    // The bank documents name account 40, and their currency 3 can come only from this row, since
    // they carry none themselves.
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, codmoneda) VALUES (40, 'RO1', 3)");
    // Cod is the key InitMasterVal receives. For bank documents and notes it is the code of the
    // line, not of the header: 1001 under 1000, 1101 under 1100. In the input case, address 8
    // gives 5 6 7, unit 903 gives activity 4 and car 12 gives driver 13, while the two objects
    // follow the bar.
    struct Caz
    {
        const char *Ce;
        int64_t Cod, Tip;
        const char *Sql, *Asteptat;
    } cazuri[] = {
        {"input", 600, 1,
         "INSERT INTO intrari (codintr, tipdoc, partener, codlocatie, codgestprod, moneda, codformatie, codauto, agent) "
         "VALUES (600, 1, 21, 8, 903, 2, 15, 12, 11); INSERT INTO intrari1 (codintr1, codintr, codobiect) VALUES "
         "(1, 600, 31), (2, 600, 32)",
         "21 5 6 7 903 4 2 15 12 11 0 13 0 | 31 32"},
        {"transfer: the unit's place and keeper", 700, 12,
         "INSERT INTO transf (codtransf, codgestcmd) VALUES (700, 903); INSERT INTO transf1 (codtransf1, codtransf, "
         "codobiect) VALUES (1, 700, 33)",
         "0 5 6 7 903 4 0 0 0 11 0 0 0 | 33"},
        {"output: its person and the agent's car, no formation", 800, 14,
         "INSERT INTO iesiri (codies, partener, codlocatie, codgestprod, moneda, codformatie, agent, codpers) VALUES "
         "(800, 22, 8, 903, 2, 15, 11, 16)",
         "22 5 6 7 903 4 2 0 0 11 16 0 14 |"},
        {"compensation: the credit partner without a debit one", 900, 28,
         "INSERT INTO compens (codcompens, partc, codgest, agent) VALUES (900, 23, 903, 11)",
         "23 0 0 0 903 4 0 0 0 11 0 0 14 |"},
        {"bank line of a partner: the account's currency", 1001, 30,
         "INSERT INTO trezor (codtrezor, tipdoc, codbanca) VALUES (1000, 30, 40); INSERT INTO trezor1 (codtrezor1, "
         "codtrezor, codpart, obiecttranz, codlocatie, agent) VALUES (1001, 1000, 24, 1, 8, 11)",
         "24 5 6 7 0 0 3 0 0 11 0 0 14 |"},
        {"bank line of a person", 1002, 30,
         "INSERT INTO trezor (codtrezor, tipdoc, codbanca) VALUES (1000, 30, 40); INSERT INTO trezor1 (codtrezor1, "
         "codtrezor, codpart, obiecttranz) VALUES (1002, 1000, 25, 2)",
         "0 0 0 0 0 0 3 0 0 0 25 0 0 |"},
        {"personal advance: the header's person and currency", 1011, 33,
         "INSERT INTO trezor (codtrezor, tipdoc, codbanca, monedapers) VALUES (1010, 33, 17, 4); INSERT INTO trezor1 "
         "(codtrezor1, codtrezor, codpart, obiecttranz) VALUES (1011, 1010, 26, 1)",
         "26 0 0 0 0 0 4 0 0 0 17 0 0 |"},
        {"note line without partner: the note's", 1101, 35,
         "INSERT INTO nc (codnc, part, moneda) VALUES (1100, 27, 2); INSERT INTO nc1 (codnc1, codnc, codgest, "
         "codformatie, codauto, agent) VALUES (1101, 1100, 903, 15, 12, 11)",
         "27 0 0 0 903 4 2 15 12 11 0 13 12 |"},
        {"fixed assets: zeros", 40, 36, "SELECT 1", "0 0 0 0 0 0 0 0 0 0 0 0 0 |"},
    };
    TFrmExpert *f = Fereastra();
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Ce);
        // Two bank cases insert the same header 1000, so the earlier one has to be removed first
        // or the second insert would meet a row already there.
        ExecToate("DELETE FROM trezor1; DELETE FROM trezor");
        // The fixed assets case needs no rows and passes a harmless SELECT, so that it can go
        // through the same path.
        ExecToate(c.Sql);
        EXPECT_EQ(Implicite(f, c.Cod, c.Tip), String(c.Asteptat));
    }
}

TEST_F(ExpertImpliciteDb, TheAutomaticValuesTakeTheDocumentsDefaultsWithTheirFallbacks)
{
    // Agent 11 must lead to car 14 in the values checked below.
    Nomenclatoare();
    // an output without unit, car or person: the record's unit, the agent's car and the agent stand in
    Exec("INSERT INTO iesiri (codies, partener, codlocatie, moneda, agent) VALUES (800, 22, 8, 2, 11)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect) VALUES (1, 800, 31)");
    // The journal record carries unit 903, which the output itself leaves out; this is the source
    // of the fallback for the unit.
    Exec("INSERT INTO jurnal (codjurnal, coddoc, tipdoc, indexlocal, contd, contc, gest, codcentru, codanalizanod, "
         "subunitatea, valoare, valoarev, an, luna) VALUES (50, 800, 14, 1, 10, 20, 903, 0, 0, 2, 10, 0, 2024, 6)");
    Exec("INSERT INTO expert (codexpert, tipdoc, coddoc, codanaliza, an, luna, subunitatea, userid) VALUES "
         "(31, 14, 800, 7, 2024, 6, 2, 1)");
    TFrmExpert *f = Fereastra(31);
    La(1);
    f->InitValoriDefault(0);
    String r;
    // Read in this fixed order to give one comparable string. 86=903 comes from the journal
    // record, 75=14 is the car of agent 11, 50=11 is the agent in place of a person, and 80, 81
    // and 82 are the country, county and locality reached through address 8.
    for (const char *k : {"2", "22", "86", "60", "80", "81", "82", "85", "11", "75", "90", "50"})
        r += String(k) + "=" + IntToStr(f->ValoriColl.Cod(k)) + " ";
    EXPECT_EQ(r, String("2=10 22=31 86=903 60=22 80=7 81=6 82=5 85=0 11=2 75=14 90=0 50=11 "));
    // the document's unit wins over the record's, and a car or person of the document over the agent's
    Exec("UPDATE ngest SET codactivit = 4 WHERE codgest = 903");
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (919, 'G19')");
    Exec("UPDATE iesiri SET codgestprod = 919, codauto = 12, codpers = 16");
    // The document's code is unchanged, so the code remembered from the first call would still
    // match it. Setting -1, which no document here has, makes the next call take the updated
    // output into account.
    f->LastCodDocBuffer = -1;
    f->InitValoriDefault(0);
    EXPECT_EQ(f->ValoriColl.Cod("86"), 919);
    EXPECT_EQ(f->ValoriColl.Cod("75"), 12);
    EXPECT_EQ(f->ValoriColl.Cod("50"), 16);
}

// Heights saved and read back through the window's settings file.
TEST_F(ExpertFrmDb, ThePanelHeightsComeBackWithTheirCorrections)
{
    TFrmExpert *f = Fereastra();
    const int pagina = f->Analiza->Height();
    // The last case derives its height from the page, so an unlaid page would give it a
    // meaningless number; the fatal check stops the test before that.
    ASSERT_GT(pagina, 300) << "the page is laid out";
    struct Caz
    {
        const char *Ce;
        int Jurn, Doc, Sec, Bott;
        // The heights after reading back, in the order journal, document, inner grid, bottom. In
        // the last case the journal panel at the page's height less 100 and the bottom panel at
        // 180 do not fit together, so the first two return to 220 and 120 while 50 and 180 are
        // kept.
        const char *Asteptat;
    } cazuri[] = {
        {"as saved", 150, 100, 50, 180, "150 100 50 180"},
        // the panels' minimum heights (48 and 20) leave no document panel under 40 to correct
        {"a document panel saved under its minimum comes back at it, its inner grid kept", 150, 30, 25, 180,
         "150 48 25 180"},
        {"an inner grid saved under its minimum comes back at it", 150, 100, 15, 180, "150 100 20 180"},
        {"a document panel of 40 or more keeps its inner grid", 150, 50, 50, 180, "150 50 50 180"},
        {"no room left for the lines: the design heights", pagina - 100, 60, 50, 180, "220 120 50 180"},
    };
    // The process number keeps test processes running side by side from writing to each other's
    // file.
    const String fisier = GetTempDir() + "ExpertLayoutTest_" + IntToStr(int64_t(getpid())) + ".xml";
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Ce);
        DeleteFile(fisier);
        f->KeySaveName = "Form@FrmExpertTest";
        f->PJurn->SetHeight(c.Jurn);
        f->PDocGrid->SetHeight(c.Doc);
        f->PGridSec->SetHeight(c.Sec);
        f->PBottAll->SetHeight(c.Bott);
        {
            // The writer lives in its own block so that it is flushed and destroyed before the
            // file is read. CurrentWriter points to this local object and is cleared before it
            // goes out of scope.
            TQlvXMLControlWriter w;
            w.SetFileName(fisier);
            f->CurrentWriter = &w;
            f->WriteChild();
            w.Flush();
            f->CurrentWriter = nullptr;
        }
        // The heights are spoiled between writing and reading; otherwise a read that did nothing
        // would still find the values set above.
        for (TPanel *p : {f->PJurn, f->PDocGrid, f->PGridSec, f->PBottAll})
            p->SetHeight(1);
        TQlvXMLControlReader r;
        r.SetFileName(fisier);
        f->CurrentReader = &r;
        f->ReadChild();
        f->CurrentReader = nullptr;
        EXPECT_EQ(IntToStr(f->PJurn->Height()) + " " + IntToStr(f->PDocGrid->Height()) + " " +
                      IntToStr(f->PGridSec->Height()) + " " + IntToStr(f->PBottAll->Height()),
                  String(c.Asteptat));
    }
    // nothing saved: the design heights
    DeleteFile(fisier);
    // The file no longer exists, so the reader has nothing to offer. The previous case left the
    // inner grid at 50 and the bottom panel at 180, so the 60 and 200 expected below must come
    // from the design heights.
    TQlvXMLControlReader r;
    r.SetFileName(fisier);
    f->CurrentReader = &r;
    f->ReadChild();
    f->CurrentReader = nullptr;
    EXPECT_EQ(f->PJurn->Height(), 220);
    EXPECT_EQ(f->PGridSec->Height(), 60);
    EXPECT_EQ(f->PBottAll->Height(), 200);
    DeleteFile(fisier);
}

TEST_F(ExpertFrmDb, ChangingTheProjectDeletesEveryLine)
{
    Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (8, 'P8')");
    // One line on each journal record, so that a deletion limited to the current record's filter
    // would leave one behind.
    Exec("INSERT INTO expert1 (codexpert1, codexpert, autonumbering, indexlocal, tipcont, coddoc, tipdoc, indexjurn, "
         "contd, contc, gestjurn, subunitjurn, codcentru, analizanodjurn, codanaliza, codelement, valoare, buton) "
         "VALUES (1, 30, 1, 1, 0, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 100, 60, '='), "
         "(2, 30, 2, 1, 0, 500, 35, 2, 30, 20, 0, 2, 0, 0, 7, 100, 50, '=')");
    TFrmExpert *f = Fereastra();
    TDataSet *a = ExpertDB->Expert;
    // the lookup comes back on the same project: the lines stay
    f->BAnaliza->OnClick(f->BAnaliza);
    f->BAnaliza->OnComeback(f->BAnaliza);
    // The filter normally hides the lines of the other records; it is lifted so that the count
    // covers the whole expertise.
    ExpertDB->EXPERT1->SetFiltered(false);
    EXPECT_EQ(ExpertDB->EXPERT1->RecordCount(), 2);
    // The lookup's two events are called by hand in their real order: OnClick before the choice
    // and OnComeback after it. The project is changed between them, as a choice in the lookup
    // would do, and the lines go because they were made for the former project.
    f->BAnaliza->OnClick(f->BAnaliza);
    a->FieldByName("CodAnaliza")->SetAsLargeInt(8);
    f->BAnaliza->OnComeback(f->BAnaliza);
    ExpertDB->EXPERT1->SetFiltered(false);
    EXPECT_EQ(ExpertDB->EXPERT1->RecordCount(), 0) << "the lines of every journal record, not only the current one's";
}

// The background of a grid's cell as painted, taken near its bottom left corner, clear of the text.
TColor Fond(platform::testing::Harness &h, TQlvDBGrid *g, int Coloana, int Rand)
{
    // A fresh image is taken on each call, so the result reflects the cursor and data of that
    // moment.
    const QImage img = h.Grab(g);
    // Coloana counts data columns from 0 and is converted to the grid's own numbering. Rand counts
    // records from 1, so record 1 falls on the first row under the titles.
    const TRect r = g->CellRect(g->DataToRawColumn(Coloana), g->TitleOffset() + Rand - 1);
    return h.Pixel(img, r.Left + 2, r.Bottom - 3);
}

TEST_F(ExpertFrmDb, TheGridsPaintTheStatesAndTheLinesKinds)
{
    // record 1: its debit whole, its credit in part; a line without a journal record
    Exec("INSERT INTO expert1 (codexpert1, codexpert, autonumbering, indexlocal, tipcont, coddoc, tipdoc, indexjurn, "
         "contd, contc, gestjurn, subunitjurn, codcentru, analizanodjurn, codanaliza, codelement, valoare, buton) "
         "VALUES (1, 30, 1, 1, 0, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 100, 100, '='), "
         "(2, 30, 2, 2, 1, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 101, 40, '='), "
         "(3, 30, 3, 1, 0, 500, 35, 9, 10, 20, 0, 2, 0, 0, 7, 100, 5, '?')");
    platform::testing::Harness h;
    TFrmExpert *f = Fereastra();
    f->SetClientSize(900, 620);
    const TColor verde = RGB(60, 196, 141), rosu = RGB(250, 75, 75);
    // The row number of record 2 is read before going back to record 1, since RecNo speaks only of
    // the current record.
    ASSERT_TRUE(f->ViewJurnal->Locate("INDEXLOCAL", Variant(2LL)));
    const int r2 = f->ViewJurnal->RecNo();
    La(1);
    const int r1 = f->ViewJurnal->RecNo();
    // columns: debit, credit, value
    EXPECT_EQ(Fond(h, f->GJurn, 0, r1), verde) << "a side distributed whole";
    EXPECT_EQ(Fond(h, f->GJurn, 1, r1), rosu) << "a side distributed in part";
    EXPECT_EQ(Fond(h, f->GJurn, 2, r1), rosu) << "the record with a side in part";
    // Record 2 has no lines at all, so its sides and its value must show neither of the two state
    // colours.
    for (int c : {0, 1, 2})
    {
        const TColor x = Fond(h, f->GJurn, c, r2);
        EXPECT_TRUE(x != verde && x != rosu) << "a record not begun keeps the grid's colour";
    }
    // the current record's lines alternate by their number; the value column
    ExpertDB->EXPERT1->Last();
    // The cursor is moved to the other line before each check, so the sampled row is not the
    // current one.
    EXPECT_EQ(Fond(h, f->gExpert, 3, 1), RGB(254, 247, 216)) << "an odd line";
    ExpertDB->EXPERT1->First();
    EXPECT_EQ(Fond(h, f->gExpert, 3, 2), RGB(208, 205, 196)) << "an even line";
    // the summary: debit and credit lines, the line without a record in red
    f->Tab->SetActivePage(f->Rezultat);
    f->TabChange();
    TDataSet *l = ExpertDB->EXPERT1;
    // Maps each line's code to its row in the summary, so the checks do not assume how the summary
    // is sorted. The codes run from 1 to 3 and slot 0 stays unused.
    std::vector<int> randuri(4, 0);
    for (l->First(); !l->Eof(); l->Next())
        randuri[l->FieldByName("CodExpert1")->AsInteger()] = l->RecNo();
    // The current line is parked on 3 while rows 1 and 2 are sampled, then on 1 while row 3 is.
    l->Locate("CodExpert1", Variant(3LL));
    EXPECT_EQ(Fond(h, f->gExpertAll, 0, randuri[1]), RGB(239, 237, 222)) << "a debit line";
    EXPECT_EQ(Fond(h, f->gExpertAll, 0, randuri[2]), RGB(208, 205, 196)) << "a credit line";
    l->Locate("CodExpert1", Variant(1LL));
    EXPECT_EQ(Fond(h, f->gExpertAll, 0, randuri[3]), rosu) << "a line without its journal record";
}

TEST_F(ExpertFrmDb, TheSideIsShownByItsName)
{
    Exec("INSERT INTO expert1 (codexpert1, codexpert, autonumbering, indexlocal, tipcont, coddoc, tipdoc, indexjurn, "
         "contd, contc, gestjurn, subunitjurn, codcentru, analizanodjurn, codanaliza, codelement, valoare, buton) "
         "VALUES (1, 30, 1, 1, 0, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 100, 100, '='), "
         "(2, 30, 2, 2, 1, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 101, 40, '=')");
    TFrmExpert *f = Fereastra();
    La(1);
    TDataSet *l = ExpertDB->EXPERT1;
    // Both grids show EXPERT1, so one Locate moves the current line for either of them, and
    // CellText speaks of that line.
    for (TQlvDBGrid *g : {f->gExpert, f->gExpertAll})
    {
        TQlvDBColumn *c = nullptr;
        for (int i = 0; i < g->Columns()->Count(); ++i)
            if (auto *x = dynamic_cast<TQlvDBColumn *>(g->Columns()->Items(i)); x && x->FieldName() == "TipCont")
                c = x;
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(l->Locate("CodExpert1", Variant(1LL)));
        EXPECT_EQ(g->CellText(c), String("Debit")) << g->Name().toStdString();
        ASSERT_TRUE(l->Locate("CodExpert1", Variant(2LL)));
        EXPECT_EQ(g->CellText(c), String("Credit")) << g->Name().toStdString();
    }
}

TEST_F(ExpertFrmDb, TheSummarysFilterRowSetsTheTotalAndLeavesTheLinesGridWhole)
{
    Exec("INSERT INTO expert1 (codexpert1, codexpert, autonumbering, indexlocal, tipcont, coddoc, tipdoc, indexjurn, "
         "contd, contc, gestjurn, subunitjurn, codcentru, analizanodjurn, codanaliza, codelement, valoare, buton) "
         "VALUES (1, 30, 1, 1, 0, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 100, 100, '='), "
         "(2, 30, 2, 2, 1, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 101, 40, '='), "
         "(3, 30, 3, 1, 1, 500, 35, 2, 30, 20, 0, 2, 0, 0, 7, 101, 50, '=')");
    TFrmExpert *f = Fereastra();
    f->Tab->SetActivePage(f->Rezultat);
    f->TabChange();
    // 100 + 40 + 50, the lines of both records: the summary is not bound to the journal's current
    // record.
    EXPECT_EQ(f->LTotal->Caption(), String("Total = 190"));
    f->gExpertAll->SetColFilterValue("Valoare", "40");
    // SetColFilterValue only writes the text in the filter row; DoFiltrate applies it and brings
    // the total up to date.
    f->gExpertAll->DoFiltrate();
    EXPECT_EQ(f->LTotal->Caption(), String("Total = 40"));
    // back on the journal the lines of the record show whole, and the summary comes back unfiltered
    f->Tab->SetActivePage(f->Analiza);
    f->TabChange();
    La(1);
    // Both grids share one dataset, so a summary filter left in force would show just the line of
    // 40 here.
    EXPECT_EQ(Linii(), (std::vector<String>{"0:100", "1:40"}));
    f->Tab->SetActivePage(f->Rezultat);
    f->TabChange();
    EXPECT_EQ(f->LTotal->Caption(), String("Total = 190"));
}

TEST_F(ExpertFrmDb, TheJournalsFilterRowNarrowsTheRecordsAndTheLinesFollow)
{
    Exec("INSERT INTO expert1 (codexpert1, codexpert, autonumbering, indexlocal, tipcont, coddoc, tipdoc, indexjurn, "
         "contd, contc, gestjurn, subunitjurn, codcentru, analizanodjurn, codanaliza, codelement, valoare, buton) "
         "VALUES (1, 30, 1, 1, 0, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 100, 100, '='), "
         "(3, 30, 3, 1, 1, 500, 35, 2, 30, 20, 0, 2, 0, 0, 7, 101, 50, '=')");
    TFrmExpert *f = Fereastra();
    // 4426 is the debit account of record 2, which leaves that record as the only row.
    f->GJurn->SetColFilterValue("SIMBCONTDEBIT", "4426");
    f->GJurn->DoFiltrate();
    EXPECT_EQ(f->ViewJurnal->RecordCount(), 1);
    // La is not called: the filter row itself must bring the lines along to the record it leaves
    // current.
    EXPECT_EQ(Linii(), (std::vector<String>{"1:50"}));
}

TEST_F(ExpertFrmDb, TheQuelvarButtonShowsTheModulesTables)
{
    platform::testing::Harness h;
    TFrmExpert *f = Fereastra();
    TQlvDBModule *modul = nullptr;
    // The expectation is registered before the click, because the click does not return until the
    // modal window is closed. The handler notes the module and closes the window with a cancel.
    h.ExpectModal(
        [&modul](TCustomForm &m)
        {
            // A cast to a reference throws when the form is of another class, so a wrong window
            // cannot pass unnoticed.
            auto &v = dynamic_cast<TFormViewTables &>(m);
            modul = v.DBModule;
            v.SetModalResult(mrCancel);
        });
    f->BQuelvar->Click();
    // Nothing pending means the modal window did open; without this a click with no effect would
    // be seen only as a null module.
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(modul, static_cast<TQlvDBModule *>(ExpertDB)) << "the viewer offers the expertise module's tables";
}

TEST_F(ExpertFrmDb, AnOutOfDateJournalIsSaidAndTheWindowStaysUsable)
{
    // Marks the journal of this very document and month as dirty, which is what the window looks
    // for when it loads.
    Exec("INSERT INTO jurnal1 (coddoc, tipdoc, an, luna, dirty) VALUES (500, 35, 2024, 6, 1)");
    TFrmExpert *f = Fereastra();
    bool spus = false;
    // Other messages may arrive as well, so the warning is searched for as part of a message
    // instead of being expected at a fixed place.
    for (const String &m : mesaje)
        spus = spus || m.contains("Jurnal este vechi!");
    EXPECT_TRUE(spus);
    // The warning does not block loading: both records of the note are still there.
    EXPECT_EQ(f->ViewJurnal->RecordCount(), 2);
}

TEST_F(ExpertFrmDb, TheDocumentGridsMoveInAndBack)
{
    // A plain form plays the document's window. It owns both grids, and the expertise window only
    // borrows them by changing their parent.
    std::unique_ptr<TForm> doc(new TForm(nullptr));
    auto *master = new TQlvDBGrid(doc.get());
    master->SetParent(doc.get());
    auto *slave = new TQlvDBGrid(doc.get());
    slave->SetParent(doc.get());
    // The globals are how the window learns which grids to take and where to return them, so they
    // must be set before Fereastra builds it.
    Expert_DocGrid_Master = master;
    Expert_DocGrid_Master_Parent = doc.get();
    Expert_DocGrid_Slave = slave;
    Expert_DocGrid_Slave_Parent = doc.get();
    TFrmExpert *f = Fereastra();
    EXPECT_EQ(master->Parent(), static_cast<TWinControl *>(f->PDocGrid));
    EXPECT_EQ(slave->Parent(), static_cast<TWinControl *>(f->PGridSec));
    EXPECT_TRUE(f->PDocGrid->Visible());
    // Closing the window has to hand the grids back to the form recorded in the parent globals,
    // while that form still exists.
    frm.reset();
    EXPECT_EQ(master->Parent(), static_cast<TWinControl *>(doc.get()));
    EXPECT_EQ(slave->Parent(), static_cast<TWinControl *>(doc.get()));
    // The globals outlive the test, whereas the grids die with doc at its end; left set, they
    // would give the next window pointers to destroyed objects.
    Expert_DocGrid_Master = Expert_DocGrid_Slave = nullptr;
    Expert_DocGrid_Master_Parent = Expert_DocGrid_Slave_Parent = nullptr;
}
} // namespace
