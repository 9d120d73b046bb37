// The launch window's need calculation over the sandbox: the plain variant less what internal orders cover, the
// need detail keeping a kind-1 child's full need, the variant against the line's reservations on stock positions,
// a need row for every complex node with its section kept only in the subunit, an undefined ratio giving 0, and the
// message when no node is complex.
#include "production/launch/LansareFrm.h"
#include "tests/production/LansareFrmFixture.h"

#include "session/cContCon.h"

#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <cmath>

namespace
{
using namespace launchfix;

// Runs the window's need calculation on a prepared project tree and compares the automatic need of
// each node, the need rows and the messages. The tests create the launch, set the CalculLansari
// constant where it matters, fill the nodes through Pune, open the window and then call
// bLansareComIntClick. Nodes are read back through the shared ProiectNod cursor, so Pune and Aut
// both leave the node they touched as the current one. Necesare reads the resulting rows through a
// cursor of its own.
class LansareNecesar : public LaunchWindowFixture
{
protected:
    void Fereastra()
    {
        Arata();
    }
    // The node's columns set in the working table.
    void Pune(int64_t CodNod, std::initializer_list<std::pair<const char *, double>> Valori)
    {
        // A failed assertion leaves only this helper, not the test that called it. All values are
        // written as floats, also kinds and section codes.
        ASSERT_TRUE(Nod(l, CodNod));
        l->ProiectNod->Edit();
        for (const auto &[c, v] : Valori)
            l->ProiectNod->FieldByName(c)->SetAsFloat(v);
        l->ProiectNod->Post();
    }
    // Moves the cursor to the node, so other fields of that node can be read right after the call.
    // It uses EXPECT because a fatal assertion is not possible in a function that returns a value.
    double Aut(int64_t CodNod, const char *Camp = "NecesarAut")
    {
        EXPECT_TRUE(Nod(l, CodNod));
        return N(l, Camp);
    }
    // "<node>:<quantity>:<section>" of every need row.
    String Necesare()
    {
        // The clone spares the window's own cursor a move and, opened with reset, does not take
        // over its filter.
        TMemTable c(nullptr);
        c.CloneCursor(*l->Lansare4, true);
        String s;
        for (c.First(); !c.Eof(); c.Next())
            s += (s.isEmpty() ? "" : ",") + IntToStr(c.FieldByName("CodProiectNod")->AsLargeInt()) + ":" +
                 FloatToStr(c.FieldByName("Cant")->AsFloat()) + ":" + IntToStr(c.FieldByName("CodGest")->AsLargeInt());
        return s;
    }

};
} // namespace

// Each case changes one thing of the plain launch: root need 100 with 30 covered, part 1 (2 per project, 15
// covered) and part 2 (3 per project) under it.
TEST_F(LansareNecesar, ThePlainVariantTakesWhatInternalOrdersCoverAndTheNeedDetailKeepsAKind1ChildsNeed)
{
    // The preparation runs after the common figures are set, so it may overwrite them. Plain case:
    // root 100 - 30 = 70, part 1 2 * 100 - 15 = 185, part 2 3 * 100 = 300; the parts follow the
    // root's full need, not the 70 left. With a root quantity of 0 the ratio counts as 0 and part
    // 1 gives 0 - 15 = -15, not cut off at 0.
    struct Caz
    {
        const char *nume;
        std::function<void()> pregateste;
        double radacina, parte1, parte2;
    } cazuri[] = {
        {"plain", [] {}, 70, 185, 300},
        {"variant 2 is plain", [this] { Constanta("CalculLansari", 2); }, 70, 185, 300},
        {"a need detail with part 1 of kind 1",
         [this]
         {
             Pune(NodMat1, {{"Tip", 1}, {"Necesar", 42}});
             l->LansareNec->Append();
             l->LansareNec->FieldByName("Cant")->SetAsFloat(1);
             l->LansareNec->Post();
         },
         70, 42, 300},
        {"a root of quantity 0 per project", [this] { Pune(Radacina, {{"Cant", 0}}); }, 70, -15, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // A new launch is made in each pass, because the calculation writes its results into the
        // working nodes.
        Noua();
        Constanta("CalculLansari", 0);
        Pune(Radacina, {{"Necesar", 100}, {"TotalComInt", 30}, {"Cant", 1}});
        Pune(NodMat1, {{"Cant", 2}, {"TotalComInt", 15}});
        Pune(NodMat2, {{"Cant", 3}, {"TotalComInt", 0}});
        c.pregateste();
        Fereastra();
        f->bLansareComIntClick();
        EXPECT_DOUBLE_EQ(Aut(Radacina), c.radacina);
        EXPECT_DOUBLE_EQ(Aut(NodMat1), c.parte1);
        EXPECT_DOUBLE_EQ(Aut(NodMat2), c.parte2);
        EXPECT_TRUE(std::isfinite(Aut(NodMat2)));
        // Only the root has children here, so it alone gets a row, with the root's automatic need
        // as quantity.
        EXPECT_EQ(Necesare(), IntToStr(Radacina) + ":" + FloatToStr(c.radacina) + ":0") << "one complex node";
        EXPECT_TRUE(mesaje.empty());
        f.reset();
        l->ComandaLibera = [](int64_t) { return true; };
        l->Lansare->NetCancel();
    }
}

TEST_F(LansareNecesar, AgainstReservationsOnlyThoseOnStockPositionsCount)
{
    // Each of the two articles has 40 reserved on stock position 543899 and a second reservation
    // without a position, once as 0 and once as NULL. If those counted too, 100 would fall to 53
    // and 51 instead of 60.
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codnirser, codcomanda1, rest, rezervatini, codobiect) VALUES "
         "(543831, 543899, 0, 543101, 40, 40, 542011), (543832, 0, 0, 543101, 7, 7, 542011), "
         "(543833, 543899, 0, 543101, 40, 40, 542012), (543834, NULL, 0, 543101, 9, 9, 542012)");
    Noua();
    Constanta("CalculLansari", 3);
    Pune(Radacina, {{"Necesar", 100}, {"TotalComInt", 30}, {"Cant", 1}});
    Pune(NodMat1, {{"Cant", 2}, {"Necesar", 100}});
    Fereastra();
    f->bLansareComIntClick();
    // The 30 already in internal orders are not taken off in this variant: 100 - 40 = 60. Lansat
    // follows that figure on the root, while on part 1 it stays at 100.
    EXPECT_DOUBLE_EQ(Aut(Radacina), 60);
    EXPECT_DOUBLE_EQ(Aut(Radacina, "Lansat"), 60);
    EXPECT_DOUBLE_EQ(Aut(NodMat1), 60);
    EXPECT_DOUBLE_EQ(Aut(NodMat1, "Lansat"), 100);
}

// The root's need is fully covered, 5 - 5 = 0, and still gives a row. Part 2 gives 3 * 5 = 15, but
// its section lies in subunit 543902, so its row carries section 0.
TEST_F(LansareNecesar, EveryComplexNodeGivesANeedRowWithItsSectionOnlyInTheSubunit)
{
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (543902, 'Alta') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (543911, 'Sectie aici', 2), "
         "(543912, 'Sectie alta', 543902)");
    Noua();
    Pune(Radacina, {{"Necesar", 5}, {"TotalComInt", 5}, {"CodGest", 543911}});
    // part 2 becomes complex with a child of its own
    TDataSet *n = l->ProiectNod;
    // The new node hangs under part 2 through NodOriginal and belongs to the current line through
    // CodLansare0.
    n->Append();
    n->FieldByName("CodLansare0")->SetAsLargeInt(l->Lansare0->FieldByName("CodLansare0")->AsLargeInt());
    n->FieldByName("CodProiectNod")->SetAsLargeInt(5432009);
    n->FieldByName("NodOriginal")->SetAsLargeInt(NodMat2);
    n->FieldByName("Tip")->SetAsInteger(2);
    n->FieldByName("Cant")->SetAsFloat(1);
    n->FieldByName("IndexParinte")->SetAsString(".00.02.01");
    n->FieldByName("Denumire")->SetAsString("Piesa");
    n->Post();
    Pune(NodMat2, {{"CodGest", 543912}});
    Fereastra();
    f->bLansareComIntClick();
    EXPECT_EQ(Necesare(), IntToStr(Radacina) + ":0:543911," + IntToStr(NodMat2) + ":15:0")
        << "a row also at 0; a section of another subunit gives 0";
}

TEST_F(LansareNecesar, NoComplexNodeSaysAllIsLaunched)
{
    Noua();
    TDataSet *n = l->ProiectNod;
    // With both parts gone the root has no children left, so no node counts as complex.
    for (int64_t c : {NodMat1, NodMat2})
    {
        ASSERT_TRUE(Nod(l, c));
        n->Delete();
    }
    Fereastra();
    f->bLansareComIntClick();
    EXPECT_EQ(mesaje, std::vector<String>{"Toate nodurile sunt lansate integral"});
    EXPECT_EQ(Necesare(), "");
}

// Stock 10, a supplier order of 5 due on the line's term (and one of 7 a day later), no internal orders, client
// orders needing 40 and a minimum stock of 5: a forecast need of 30, each figure its own sum in the session.
TEST_F(LansareNecesar, TheForecastWeighsStockAndOpenOrdersUpToTheLinesTerm)
{
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (543941, 'Depozit', 2)");
    Exec("INSERT INTO nir (codnir, gest) VALUES (543942, 543941)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, rest, codioart) VALUES (543943, 543942, 542011, 10, "
         "543944)");
    // Two minimum stocks exist for the article, 5 without a section and 50 for section 543941; the
    // forecast uses the one without a section.
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, codgest, stocmin) VALUES "
         "(543945, 542011, 2, NULL, 5), (543949, 542011, 2, 543941, 50)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, inchisa, nrdoc, datadoc, an, luna, subunitatea) "
         "VALUES (543946, 8, 1, 0, 0, 1, DATE '2025-01-04', 2025, 1, 2), "
         "(543950, 18, 1, 0, 0, 2, DATE '2025-01-04', 2025, 1, 2)");
    // The supplier line due on 31 January counts and the one due a day later does not, while the
    // client line of 1 February counts with its full 40.
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, termen, culansare, "
         "codproiect) VALUES (543947, 543946, 542011, 5, 5, DATE '2025-01-31', 0, NULL), "
         "(543948, 543946, 542011, 7, 7, DATE '2025-02-01', 0, NULL), "
         "(543951, 543950, 542011, 40, 40, DATE '2025-02-01', 1, 543200)");
    Exec("UPDATE proiectnod SET codreteta = 1 WHERE codproiectnod = 5432001");
    Noua();
    Exec("INSERT INTO pg_temp.tmp_ioart_luna (codioart, mg) VALUES (543944, 0)");
    Constanta("CalculLansari", 1);
    Pune(Radacina, {{"Necesar", 100}, {"TotalComInt", 0}, {"Cant", 1}});
    Fereastra();
    f->bLansareComIntClick();
    // The shortage becomes the need with its sign turned: 10 + 5 + 0 - 40 - 5 = -30 gives 30. The
    // need of 100 set on the root plays no part.
    EXPECT_DOUBLE_EQ(Aut(Radacina), 30);
    // Reads the root, left current by the call above.
    EXPECT_EQ(l->ProiectNod->FieldByName("Obs")->AsString(), "10 + 5 + 0 - 40 - 5 = -30");
    const struct
    {
        const char *camp, *sql;
    } cifre[] = {
        {"Stoc", "SELECT SUM(rest) FROM nirstoc WHERE codobiect = 542011"},
        {"RestCmdF", "SELECT SUM(c1.restacceptat) FROM comanda1 c1 JOIN comanda c ON c.codcomanda = c1.codcomanda "
                     "WHERE c.tipdoc = 8 AND c1.codobiect = 542011 AND c1.termen <= DATE '2025-01-31'"},
        {"RestCmdC", "SELECT SUM(restacceptat) FROM comanda1 WHERE culansare = 1 AND codobiect = 542011"},
        {"StocMin", "SELECT stocmin FROM nartobjsubunit WHERE codnartobjsubunit = 543945"},
    };
    // Each stored figure is compared with a sum taken straight from the tables, so two errors that
    // cancel out in the total would still show.
    for (const auto &c : cifre)
        EXPECT_EQ(Aut(Radacina, c.camp), StrToFloat(Scalar(conn, c.sql))) << c.camp;
    EXPECT_EQ(Necesare(), IntToStr(Radacina) + ":30:0");
}
