// The launch window's choice of client orders and lines over the sandbox: a whole order's launchable lines taken
// once each with their rest and their project's nodes, a single line held to its rest with its internal code, an
// order of type 44 adding nothing, the forecast's one order per launch, and the lines of an order with the client
// lines they serve.
#include "production/launch/LansareFrm.h"
#include "tests/production/LansareFrmFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "session/cContCon.h"

#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

namespace
{
using namespace launchfix;

// These must match the order keys written as literals in the inserts of SetUp.
constexpr int64_t Cmd3 = 543110, Cmd44 = 543120;

// The tests call the window's choice handlers directly, with a small query standing for the row
// picked in the search, and read the result from the module's datasets. No search window is
// needed.
class LansareAlegere : public LaunchWindowFixture
{
protected:
    // The base setup comes first because it provides the connection and the module used below. The
    // two globals are borrowed pointers and have to be set before Fereastra shows the window.
    void SetUp() override
    {
        LaunchFixture::SetUp();
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        LansareDB = l;
        // an order of three launchable lines with rests 10, 8 and 6, a line not launchable, and an order of type 44
        Exec("UPDATE nartobj SET codintern = 'INT-P' WHERE codobiect = " + IntToStr(Produs));
        Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, inchisa, nrdoc, datadoc, an, luna, partener, "
             "subunitatea) VALUES (543110, 18, 1, 0, 0, 42, DATE '2025-01-07', 2025, 1, 543301, 2), "
             "(543120, 44, 1, 0, 0, 43, DATE '2025-01-07', 2025, 1, 543301, 2)");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, restlansat, consum, "
             "culansare, codproiect, termen, obs) VALUES "
             "(543111, 543110, 542011, 10, 10, 10, 1, 1, 543200, DATE '2025-02-10', 'l1'), "
             "(543112, 543110, 542011, 10, 10, 8, 1, 1, 543200, DATE '2025-02-11', 'l2'), "
             "(543113, 543110, 542011, 10, 10, 6, 1, 1, 543200, DATE '2025-02-12', 'l3'), "
             "(543114, 543110, 542011, 10, 10, 0, 1, 1, 543200, DATE '2025-02-12', 'gata'), "
             "(543121, 543120, 542011, 10, 10, 10, 1, 1, 543200, DATE '2025-02-12', 't44')");
    }
    // An empty new launch in the window.
    void Fereastra()
    {
        // Opened without a key, the module holds no launch until the append; the window is then
        // shown over an edit already under way.
        Deschide(l);
        l->Lansare->NetAppend();
        l->Lansare->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2025, 1, 10));
        Arata();
    }
    bool AlegeComanda(int64_t Cod)
    {
        TQlvDBSQLTable v(nullptr);
        v.SetConnection(conn);
        // The handler is given just the order's key, so whatever else it needs it must read for
        // itself.
        v.SetSQLText("SELECT " + IntToStr(Cod) + "::numeric codcomanda");
        v.Open();
        // Starts as true so that a false on return is the handler's own answer. Character 13 is
        // the Enter key.
        bool poate = true;
        QChar k(13);
        f->OnChooseComCli(k, &v, poate);
        return poate;
    }
    // The line as the lines' search shows it.
    bool AlegeLinie(int64_t Cod)
    {
        TQlvDBSQLTable v(nullptr);
        v.SetConnection(conn);
        // The aliases give the columns the names under which the handler looks for them. A key of
        // 0 matches no line and leaves the view empty, which is how the case of no choice is made.
        v.SetSQLText("SELECT c1.codcomanda1, c.codcomanda, c.nrdoc, c.datadoc, c1.termen, obj.denumire, "
                     "obj.codextern, obj.codintern, c1.cantacceptat cant, c1.restlansat, c1.codproiect, "
                     "c1.codobiect, c1.obs obsarticol FROM comanda1 c1 JOIN comanda c ON c.codcomanda = c1.codcomanda "
                     "JOIN nartobj obj ON obj.codobiect = c1.codobiect WHERE c1.codcomanda1 = " +
                     IntToStr(Cod));
        v.Open();
        bool poate = true;
        QChar k(13);
        f->OnChooseLiniiComCli(k, &v, poate);
        return poate;
    }
    // "<order line>:<launched>:<internal code>" of every launch line, in key order of the order lines.
    String Linii()
    {
        // The clone leaves the module's current line where it is, and the map puts the lines in
        // key order whatever their order in the dataset.
        TMemTable c(nullptr);
        c.CloneCursor(*l->Lansare0, true);
        std::map<int64_t, String> r;
        for (c.First(); !c.Eof(); c.Next())
            r[c.FieldByName("CodCmd1")->AsLargeInt()] = IntToStr(c.FieldByName("CodCmd1")->AsLargeInt()) + ":" +
                                                      FloatToStr(c.FieldByName("Cant")->AsFloat()) + ":" +
                                                      c.FieldByName("CodIntern")->AsString();
        String s;
        for (const auto &[cod, x] : r)
            s += (s.isEmpty() ? "" : ",") + x;
        return s;
    }
    // Counts the nodes of the whole launch, not those of the current line: three lines of the same
    // project give 3 x 3 = 9.
    int Noduri()
    {
        TMemTable c(nullptr);
        c.CloneCursor(*l->ProiectNod, true);
        int n = 0;
        for (c.First(); !c.Eof(); c.Next())
            ++n;
        return n;
    }

};
} // namespace

TEST_F(LansareAlegere, AWholeOrderAddsItsLaunchableLinesOnceWithTheirRestAndTheirProjectsNodes)
{
    Fereastra();
    EXPECT_FALSE(AlegeComanda(Cmd3)) << "the search stays open";
    EXPECT_EQ(Linii(), "543111:10:,543112:8:,543113:6:");
    EXPECT_FALSE(l->SkipDataChange) << "the loading state ends";
    ASSERT_TRUE(l->Lansare0->Locate("CodCmd1", Variant(static_cast<long long>(543112))));
    EXPECT_EQ(l->Lansare0->FieldByName("Versiune")->AsString(), "V7");
    EXPECT_EQ(l->Lansare0->FieldByName("RestLansat")->AsFloat(), 8);
    EXPECT_EQ(l->Lansare0->FieldByName("ObsArticol")->AsString(), "l2");
    EXPECT_EQ(DateToStr(l->Lansare0->FieldByName("TermenLivrare")->AsDateTime()),
              DateToStr(EncodeDate(2025, 2, 11)));
    EXPECT_EQ(Noduri(), 9) << "each line's three project nodes";
    AlegeComanda(Cmd3);
    EXPECT_EQ(Linii(), "543111:10:,543112:8:,543113:6:") << "the same order again adds nothing";
    AlegeLinie(543112);
    EXPECT_EQ(Linii(), "543111:10:,543112:8:,543113:6:") << "nor a line of it";
}

TEST_F(LansareAlegere, ALinePickedAloneIsHeldToItsRestAndKeepsItsInternalCode)
{
    Fereastra();
    EXPECT_FALSE(AlegeLinie(543113));
    // The quantity is the rest of 6, not the accepted 10 that the view also offers.
    EXPECT_EQ(Linii(), "543113:6:INT-P");
    EXPECT_EQ(Noduri(), 3);
    EXPECT_FALSE(AlegeLinie(0));
    EXPECT_EQ(Linii(), "543113:6:INT-P") << "no line chosen";
    EXPECT_FALSE(l->SkipDataChange);
}

// The order's line has a rest of 10 and the same project as the accepted ones, so the order's type
// is what keeps it out.
TEST_F(LansareAlegere, AnOrderOfType44AddsNothing)
{
    Fereastra();
    AlegeComanda(Cmd44);
    EXPECT_EQ(Linii(), "");
}

TEST_F(LansareAlegere, TheForecastTakesOneClientOrderPerLaunch)
{
    // Set before the window is made; the visible panel below confirms that it took effect.
    Constanta("CalculLansari", 1);
    Fereastra();
    ASSERT_TRUE(f->PCalcul->Visible());
    AlegeLinie(543111);
    EXPECT_TRUE(mesaje.empty());
    // Both further choices are refused although they belong to the same order as the first line:
    // once the launch has a line, neither the whole order nor another of its lines is added, and
    // each attempt gives its own message.
    AlegeComanda(Cmd3);
    AlegeLinie(543112);
    EXPECT_EQ(Linii(), "543111:10:INT-P");
    EXPECT_EQ(mesaje, (std::vector<String>{"Nu sunt permise lansari pentru mai multe comenzi client !",
                                           "Nu sunt permise lansari pentru mai multe comenzi client !"}));
}

TEST_F(LansareAlegere, AnOrdersLinesComeWithTheClientLinesTheyServe)
{
    Exec("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda) VALUES (543601, 543501, 543101)");
    Exec("UPDATE comanda SET prefixdoc = 'CI' WHERE codcomanda = 543500");
    TQlvDBSQLTable *q = nullptr;
    ASSERT_TRUE(TFrmLansare::GetInfoComanda(q, CmdInt, 0));
    // The table is created by the call and belongs to the caller.
    std::unique_ptr<TQlvDBSQLTable> t(q);
    ASSERT_FALSE(q->IsEmpty());
    EXPECT_EQ(q->FieldByName("codcmd1")->AsLargeInt(), Linie);
    EXPECT_EQ(q->FieldByName("codcomanda1")->AsLargeInt(), LinieInt);
    EXPECT_EQ(q->FieldByName("cant")->AsFloat(), 3);
    EXPECT_EQ(q->FieldByName("comanda")->AsString(), "CI 9 / 06.01.2025");
    // Asked by line instead of by order: the order key is 0 and the line key does the selecting.
    ASSERT_TRUE(TFrmLansare::GetInfoComanda(q, 0, LinieInt));
    t.release();
    t.reset(q);
    EXPECT_EQ(q->RecordCount(), 1);
}
