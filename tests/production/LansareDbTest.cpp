// The production launch module on sessions of the sandbox: a launch numbered, checked, saved and read back by
// another session, locked against a second session, abandoned with its generated internal orders and deleted;
// the browse per subunit, the quantity already covered through the order links, and the launched lines' nodes,
// needs, totals and reservations.
#include "tests/production/LansareFixture.h"

#include "production/data/NLansareDB.h"

#include "documents/CarneteDoc.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "platform/db/MemTable.h"
#include "session/ConstGlobals.h"

#include <QTemporaryDir>

namespace
{
using namespace launchfix;
using Launches = LaunchFixture;
} // namespace

// The reservation of the number is watched in doclock, by book and number: one row while the
// launch is being edited, none once it is cancelled. The first launch therefore has to stay in
// edit while the second session takes its number, or there would be nothing for the two to collide
// on.
TEST_F(Launches, ANewLaunchIsNumberedFromItsBookAndStartsOnTheProject)
{
    Noua();
    TDataSet *h = l->Lansare;
    EXPECT_EQ(h->FieldByName("Subunitatea")->AsInteger(), 2);
    ASSERT_GT(h->FieldByName("CarnetDoc")->AsLargeInt(), 0) << "the shop's book of launches";
    EXPECT_GT(h->FieldByName("NrDoc")->AsInteger(), 0);
    EXPECT_GT(h->FieldByName("CarnetDocComInt")->AsLargeInt(), 0) << "the internal orders' book chosen";
    EXPECT_EQ(h->FieldByName("CodProiect")->AsLargeInt(), Proiect);
    EXPECT_EQ(h->FieldByName("Versiune")->AsString(), "V7");
    EXPECT_EQ(h->FieldByName("Inchisa")->AsInteger(), 0);
    EXPECT_EQ(h->FieldByName("Activ")->AsInteger(), 1);
    EXPECT_EQ(h->FieldByName("Calculat")->AsInteger(), 0);
    EXPECT_EQ(h->FieldByName("Den_Scenariu")->AsString(), "...?...");
    EXPECT_EQ(h->FieldByName("DataDoc")->EditMask(), "99.99.9999");
    // The launched line carries the header's key before any save, so rows added below it already
    // belong to this launch.
    EXPECT_EQ(l->Lansare0->FieldByName("CodLansare")->AsLargeInt(), h->FieldByName("CodLansare")->AsLargeInt());
    // the book hands the number out once: a second session takes the next
    const String carnet = IntToStr(h->FieldByName("CarnetDoc")->AsLargeInt());
    // Book and number are copied out now because the last check needs them after the cancel, when
    // the header no longer stands on this record.
    const String nr = IntToStr(h->FieldByName("NrDoc")->AsLargeInt());
    EXPECT_EQ(Val("SELECT count(*) FROM doclock WHERE codcarnet = " + carnet + " AND nrdoc = " + nr), "1");
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    b->VS.g_Subunitate = 2;
    // the books work on the session's main connection
    Qlv32_MainSQLConnection = b;
    TLansareDB *a2 = Modul(b);
    Deschide(a2);
    a2->Lansare->NetAppend();
    EXPECT_NE(a2->Lansare->FieldByName("NrDoc")->AsLargeInt(), h->FieldByName("NrDoc")->AsLargeInt());
    a2->Lansare->NetCancel();
    a2->Lansare->Close();
    // The first session must be the main connection again before its cancel, since the book gives
    // the number back through that connection.
    Qlv32_MainSQLConnection = conn;
    // abandoned, the number goes back
    l->Lansare->NetCancel();
    EXPECT_EQ(Val("SELECT count(*) FROM doclock WHERE codcarnet = " + carnet + " AND nrdoc = " + nr), "0");
}

// Each case starts a new launch, spoils one thing, saves, and compares the message the save
// returned with the expected one. The cases come in pairs around a limit where there is one, so a
// change from "less than" to "less or equal" shows up.
TEST_F(Launches, ASaveChecksDateQuantitiesAndTerms)
{
    struct Caz
    {
        const char *nume;
        // Runs on the open new launch just before the save. The module is passed in because the
        // table of cases is built before any launch exists.
        std::function<void(TLansareDB *)> strica;
        const char *mesaj; // empty: saved
    };
    // Builds a step that writes one numeric column of the current launched line. The row is
    // posted, so the save meets a finished row and not a pending edit. The column name is captured
    // as a pointer, which is fine for the string literals passed here.
    const auto linie = [](const char *c, double v)
    {
        return [c, v](TLansareDB *x)
        {
            x->Lansare0->Edit();
            x->Lansare0->FieldByName(c)->SetAsFloat(v);
            x->Lansare0->Post();
        };
    };
    // Builds a step that sets the execution term to the given day of February 2025. Day 1 equals
    // the delivery term and is accepted, day 2 is past it and is refused.
    const auto termen = [](int zi)
    {
        return [zi](TLansareDB *x)
        {
            x->Lansare0->Edit();
            x->Lansare0->FieldByName("Termen")->SetAsDateTime(EncodeDate(2025, 2, zi));
            x->Lansare0->Post();
        };
    };
    // Zero and negative quantities share one message. For the covered quantity the limit is
    // inclusive: with 7 covered, an ordered quantity of 5 is refused and one of 7 is saved.
    const Caz cazuri[] = {
        {"as made", [](TLansareDB *) {}, ""},
        {"no date", [](TLansareDB *x) { x->Lansare->FieldByName("DataDoc")->Clear(); }, "Introdu data !"},
        {"no number", [](TLansareDB *x) { x->Lansare->FieldByName("NrDoc")->Clear(); },
         "Introdu numarul documentului !"},
        {"quantity 0", linie("Cant", 0), "Cantitate lansata 0 !"},
        {"negative quantity", linie("Cant", -1), "Cantitate lansata 0 !"},
        // 7 already covered by internal orders over an order line of 5
        {"order covered", linie("CantComanda", 5), "Cantitatea lansata depaseste restul de lansat"},
        {"order just covered", linie("CantComanda", 7), ""},
        {"term on the delivery day", termen(1), ""},
        {"term a day after delivery", termen(2), "Termenul de executie mai mare decat termenul de livrare !"},
    };
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat) VALUES (543502, 543500, 542011, 4)");
    Exec("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda) VALUES (5435011, 543501, 543101), "
         "(5435012, 543502, 543501)");
    for (const Caz &c : cazuri)
    {
        // The cases share the same assertion, so a failure needs the case's name to be told apart.
        SCOPED_TRACE(c.nume);
        Noua();
        c.strica(l);
        EXPECT_EQ(Salveaza(), String(c.mesaj));
        // A refused save leaves the launch in edit. It is cancelled here so that the next case can
        // start a new one; a saved launch is already back in browse.
        if (l->Lansare->NetState() != dsNetBrowse)
            l->Lansare->NetCancel();
    }
}

// Lines are added on one node and saved, the stored rows are checked by SQL, and only then does a
// second session open the launch. That separates what was written from what is worked out again at
// opening. The lock is tried last, with the same launch open in both sessions.
TEST_F(Launches, ASavedLaunchIsReadBackByAnotherSessionWithItsNodesAndLines)
{
    Noua();
    // The module is placed on the node first because the lines added next take the current node,
    // as the check on CodProiectNod shows.
    ASSERT_TRUE(Nod(l, NodMat1));
    l->FiltreazaLansare1();
    LinieNod(l->Lansare1, 3, LinieInt, CmdInt);
    l->SetTotalComInt();
    // no order line: dropped at the save
    LinieNod(l->Lansare1, 2);
    LinieNod(l->Lansare2, 2);
    LinieNod(l->Lansare2, 4, 543502);
    EXPECT_EQ(l->Lansare1->FieldByName("Tip")->AsInteger(), 1);
    EXPECT_EQ(l->Lansare2->FieldByName("Tip")->AsInteger(), 2);
    EXPECT_EQ(l->Lansare1->FieldByName("CodProiectNod")->AsLargeInt(), NodMat1);
    EXPECT_EQ(l->Lansare1->FieldByName("Denumire")->AsString(), "Scandura");
    ASSERT_EQ(Salveaza(), String());
    const String cod = IntToStr(Salvata());
    ASSERT_NE(cod, "0");
    // The launched line's stored key is fetched because the saved nodes and lines are expected to
    // hang on it, not just on the launch.
    const String lansat = Val("SELECT codlansare0 FROM lansare0 WHERE codlansare = " + cod);
    EXPECT_GT(lansat.toLongLong(), 0);
    // The three nodes are stored, the root included, although lines were added on one of them. The
    // ordered aggregate makes the text independent of the order of the rows.
    EXPECT_EQ(Val("SELECT string_agg(codproiectnod::text, ',' ORDER BY codproiectnod) FROM proiectnod_lans WHERE "
                  "codlansare0 = " +
                  lansat),
              "5432001,5432002,5432003");
    // Count, sum and parent key are read as one text. One row of 3 remains of the lines of 3 and
    // 2, and it points to the launched line's stored key.
    EXPECT_EQ(Val("SELECT count(*) || ':' || sum(cant)::numeric(9,2) || ':' || min(codlansare0) FROM lansare1 WHERE "
                  "codlansare = " +
                  cod),
              "1:3.00:" + lansat);
    // The same rule in the second set: of the lines of 2 and 4, the one without an order line is
    // left out, so the sum is 4 and not 6.
    EXPECT_EQ(Val("SELECT sum(cant)::numeric(9,2)::text FROM lansare2 WHERE codlansare = " + cod), "4.00");
    EXPECT_EQ(Val("SELECT nrdoc FROM lansare WHERE codlansare = " + cod),
              IntToStr(l->Lansare->FieldByName("NrDoc")->AsLargeInt()));

    // the launched line's article data come from its own article: one with a unit ratio of its own
    Exec("UPDATE nart SET relatieum1 = 7 WHERE codarticol = (SELECT o.codarticol FROM nartobj o JOIN lansare0 l0 ON "
         "l0.codobiect = o.codobiect WHERE l0.codlansare = " +
         cod + ")");
    // another session opens it: header names, the launched line and its nodes with their covers
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    b->VS.g_Subunitate = 2;
    TLansareDB *x = Modul(b);
    Deschide(x, cod.toLongLong());
    EXPECT_EQ(x->Lansare->FieldByName("Den_Part")->AsString(), "Client Lansari");
    EXPECT_EQ(x->Lansare->FieldByName("Denumire")->AsString(), "Scaun");
    EXPECT_EQ(x->Lansare0->FieldByName("NrCom")->AsInteger(), 41);
    // The ratio was changed after the save, so a 7 here can come only from the article as it
    // stands at opening, not from something the launch stored.
    EXPECT_DOUBLE_EQ(x->Lansare0->FieldByName("RelatieUM1")->AsFloat(), 7);
    EXPECT_EQ(x->ProiectNod->RecordCount(), 3);
    ASSERT_TRUE(Nod(x, NodMat1));
    // It is 3 and not 5, because the line of 2 without an order line did not survive the save.
    EXPECT_DOUBLE_EQ(N(x, "TotalComInt"), 3);

    // edited by the first session, the second may not edit it
    Deschide(l, cod.toLongLong());
    // The second session already has the launch open for reading, which does not stop the first
    // from editing it. The lock is taken by the edit, not by the opening.
    l->Lansare->NetEdit();
    EXPECT_THROW(x->Lansare->NetEdit(), Exception);
    // The refused edit leaves the second session in browse, so it has nothing to cancel.
    EXPECT_EQ(x->Lansare->NetState(), dsNetBrowse);
    l->Lansare->NetCancel();
}

// Cancelling reaches past the unsaved launch: the order named on its line is removed from the
// database too. The second half gives such an order a consumption note, and then the cancel must
// change nothing, neither the order, nor the editing state, nor the reserved number.
TEST_F(Launches, AbandoningANewLaunchDeletesItsFreeInternalOrders)
{
    Noua();
    ASSERT_TRUE(Nod(l, NodMat1));
    LinieNod(l->Lansare1, 3, LinieInt, CmdInt);
    l->Lansare->NetCancel();
    EXPECT_EQ(Val("SELECT count(*) FROM comanda WHERE codcomanda = 543500"), "0");

    // one that already has a consumption note may not be abandoned
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, subunitatea) VALUES (543510, 53, 1, 0, 2)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat) VALUES (543511, 543510, 542011, 3)");
    Exec("INSERT INTO iesiri (codies, tipdoc, anulat) VALUES (543601, 9, 0)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codcmdint1) VALUES (5436011, 543601, 543511)");
    Noua();
    ASSERT_TRUE(Nod(l, NodMat1));
    LinieNod(l->Lansare1, 3, 543511, 543510);
    // Cleared so that the count below concerns this cancel alone.
    mesaje.clear();
    // The user is told by the message; EAbort then stops the cancel silently, so callers should
    // not expect an explanation in the exception itself.
    EXPECT_THROW(l->Lansare->NetCancel(), EAbort);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Exista comenzi cu BC/NP/RP generate !##Stergere imposibila !#Renuntare imposibila !");
    EXPECT_NE(l->Lansare->NetState(), dsNetBrowse);
    EXPECT_EQ(Val("SELECT count(*) FROM comanda WHERE codcomanda = 543510"), "1");
    // still in edit, it keeps its number
    EXPECT_EQ(Val("SELECT count(*) FROM doclock WHERE codcarnet = " +
                  IntToStr(l->Lansare->FieldByName("CarnetDoc")->AsLargeInt()) +
                  " AND nrdoc = " + IntToStr(l->Lansare->FieldByName("NrDoc")->AsLargeInt())),
              "1");
}

// The same delete is run on a launch without orders and on one with an order. The first must raise
// no question, the second exactly one, and its answer decides what happens to the order.
TEST_F(Launches, DeletingALaunchAsksAboutItsOrdersOnlyWhenItHasSome)
{
    Noua();
    ASSERT_EQ(Salveaza(), String());
    const int64_t fara = Salvata();
    Deschide(l, fara);
    mesaje.clear();
    l->Lansare->NetDelete();
    EXPECT_TRUE(mesaje.empty());
    EXPECT_EQ(Val("SELECT count(*) FROM lansare WHERE codlansare = " + IntToStr(fara)), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM lansare0 WHERE codlansare = " + IntToStr(fara)), "0");

    // with its internal order: Yes deletes the order too
    Noua();
    ASSERT_TRUE(Nod(l, NodMat1));
    LinieNod(l->Lansare1, 3, LinieInt, CmdInt);
    ASSERT_EQ(Salveaza(), String());
    const int64_t cu = Salvata();
    Deschide(l, cu);
    mesaje.clear();
    // The answer has to be waiting before the delete, because the question is asked while
    // NetDelete runs.
    raspunsuri = {mrYes};
    l->Lansare->NetDelete();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Sterg si comenzile generate ?");
    EXPECT_EQ(Val("SELECT count(*) FROM lansare WHERE codlansare = " + IntToStr(cu)), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM comanda WHERE codcomanda = 543500"), "0");
}

// Launches 543702 and 543703 are of the same subunit and project and differ in number and date.
// The second, of December 2024, must be missing from both lists.
TEST_F(Launches, TheBrowseListsTheSubunitsOfTheSession)
{
    Exec("INSERT INTO lansare (codlansare, nrdoc, datadoc, subunitatea, codproiect) VALUES "
         "(543701, 1, DATE '2025-01-03', 2, 543200), (543702, 2, DATE '2025-01-04', 3, 543200), "
         "(543703, 3, DATE '2024-12-04', 3, 543200)");
    // The table is emptied first so that the list of subunits is exactly 2 and 3, without the
    // session's own subunit 1.
    Exec("DELETE FROM tmp_subunitdedicate");
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2), (3)");
    // The browse's SQL is asked for again at each call, so a change of the session's subunit made
    // between two calls takes effect. Wrapping it in an aggregate gives one text to compare.
    const auto coduri = [this]
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT string_agg(codlansare::text, ',' ORDER BY codlansare) FROM (" + l->SqlViewMare() +
                     ") x");
        q.Open();
        return q.Fields(0)->AsString();
    };
    // On subunit 1 the launches of the listed subunits 2 and 3 both appear; on subunit 3 just its
    // own does, although 2 is still in the list.
    conn->VS.g_Subunitate = 1;
    EXPECT_EQ(coduri(), "543701,543702");
    conn->VS.g_Subunitate = 3;
    EXPECT_EQ(coduri(), "543702");
}

// In cmdlink, codcomanda1 is the serving line and codliniecomanda the line it serves, so the total
// is found by going from a line down to those that serve it, and on to those that serve them.
TEST_F(Launches, TheCoveredQuantityFollowsTheOrderLinks)
{
    // client line -> internal line of 3 -> internal line of 4; a cancelled order and another article count nothing
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat) VALUES (543520, 53, 1, 1)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat) VALUES "
         "(543502, 543500, 542011, 4), (543503, 543500, 542012, 50), (543521, 543520, 542011, 100)");
    Exec("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda) VALUES (5435011, 543501, 543101), "
         "(5435012, 543502, 543501), (5435013, 543503, 543501), (5435014, 543521, 543502)");
    // 3 + 4 = 7. The 50 is of another article and the 100 belongs to a cancelled order, though
    // both are linked into the same chain.
    EXPECT_DOUBLE_EQ(l->GetRezolvat(Linie, Produs), 7);
    // The line asked about is not counted itself: starting from the internal line of 3, only the 4
    // below it remains.
    EXPECT_DOUBLE_EQ(l->GetRezolvat(LinieInt, Produs), 4);
    EXPECT_DOUBLE_EQ(l->GetRezolvat(999999, Produs), 0);
    // With false as the last argument the function returns the CONNECT BY form. It is compared as
    // text and not run here. PRIOR stands on the serving line, which makes the walk go downwards
    // from the client line.
    const String oracle = TLansareDB::SqlRezolvat(Linie, Produs, false);
    EXPECT_TRUE(oracle.contains("START WITH l.codliniecomanda = 543101 CONNECT BY PRIOR l.CODCOMANDA1 = "
                                "l.CODLINIECOMANDA"));
    EXPECT_FALSE(oracle.contains("RECURSIVE"));
}

// UpdateNecesar works from the current node: a child's need is its own quantity times the launched
// quantity, divided by the current node's quantity. With a root of 1 and children of 2 and 3,
// launching 2 gives 4 and 6. The test therefore goes back to the root before each call meant to
// change the children.
TEST_F(Launches, NeedsFollowTheLaunchedQuantity)
{
    Noua();
    ASSERT_EQ(l->ProiectNod->RecordCount(), 3);
    ASSERT_TRUE(Nod(l, Radacina));
    l->UpdateNecesar(1);
    ASSERT_TRUE(Nod(l, NodMat1));
    EXPECT_DOUBLE_EQ(N(l, "Necesar"), 2) << "launched as the root's quantity: the node's own";
    ASSERT_TRUE(Nod(l, Radacina));
    l->UpdateNecesar(2);
    ASSERT_TRUE(Nod(l, NodMat1));
    EXPECT_DOUBLE_EQ(N(l, "Necesar"), 4);
    ASSERT_TRUE(Nod(l, NodMat2));
    EXPECT_DOUBLE_EQ(N(l, "Necesar"), 6);
    // a node without children changes nothing
    l->UpdateNecesar(10);
    EXPECT_DOUBLE_EQ(N(l, "Necesar"), 6);
    l->MakeZeroNecesar();
    ASSERT_TRUE(Nod(l, NodMat1));
    EXPECT_DOUBLE_EQ(N(l, "Necesar"), 0);
    ASSERT_TRUE(Nod(l, Radacina));
    EXPECT_NE(N(l, "Necesar"), 0) << "the root keeps its need";
    // a root of quantity 0 gives no ratio: the children's needs are 0, never a division's NaN
    l->UpdateNecesar(2);
    // The need is brought back to 6 first, so that the 0 expected below comes from the root's zero
    // quantity and not from the earlier reset.
    ASSERT_TRUE(Nod(l, NodMat2));
    ASSERT_DOUBLE_EQ(N(l, "Necesar"), 6);
    ASSERT_TRUE(Nod(l, Radacina));
    l->ProiectNod->Edit();
    l->ProiectNod->FieldByName("Cant")->SetAsFloat(0);
    l->ProiectNod->Post();
    l->UpdateNecesar(5);
    ASSERT_TRUE(Nod(l, NodMat2));
    // A NaN would fail this comparison, since it equals nothing.
    EXPECT_EQ(N(l, "Necesar"), 0);
    EXPECT_EQ(N(l, "NecesarUM1"), 0);
}

// The three kinds of line on the node are totalled separately, then together: internal orders 1 +
// 2 = 3, plus 2 and 5 from the other two sets, give 10.
TEST_F(Launches, TotalsAndEquivalentsOfANode)
{
    Noua();
    ASSERT_TRUE(Nod(l, NodMat1));
    l->FiltreazaLansare1();
    LinieNod(l->Lansare1, 1, LinieInt);
    LinieNod(l->Lansare1, 2, LinieInt);
    LinieNod(l->Lansare2, 2);
    LinieNod(l->Lansare3, 5);
    l->SetTotalComInt();
    l->SetTotalComFurn();
    l->SetTotalRezervat();
    l->SetTotalRezolvat();
    EXPECT_DOUBLE_EQ(N(l, "TotalComInt"), 3);
    EXPECT_DOUBLE_EQ(N(l, "TotalRezolvat"), 10);
    // Both lines carry the same order line and still count as 2: it is the lines on the node that
    // are counted, not distinct orders.
    EXPECT_EQ(l->NrComIntPeNod(NodMat1), 2);
    EXPECT_EQ(l->NrComIntPeNod(NodMat2), 0);

    l->Lansare4->Append();
    l->Lansare4->FieldByName("Cant")->SetAsFloat(1);
    l->Lansare4->Post();
    // The outputs start at -1, a value none of the expected results has, so an output left
    // untouched would show.
    int64_t obiect = -1;
    int32_t tip = -1;
    double paritate = -1;
    l->GetInfoEchiv(MatReteta, obiect, tip, paritate);
    EXPECT_EQ(obiect, Mat1);
    EXPECT_DOUBLE_EQ(paritate, 1);
    // An article without an equivalent gives object 0 and type 0, replacing the values of the call
    // before, while the ratio is 1, which leaves a quantity unchanged.
    l->GetInfoEchiv(999999, obiect, tip, paritate);
    EXPECT_EQ(obiect, 0);
    EXPECT_EQ(tip, 0);
    EXPECT_DOUBLE_EQ(paritate, 1);
}

// Taking 10 from reservations with rests of 4 and 8 uses up the first, takes 6 from the second and
// leaves it 2. The second half then makes new reservations for an order line and checks that they
// stop at what the line still lacks.
TEST_F(Launches, ReservationsAreTakenForANodeInTheirOrder)
{
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (542021, 'Sectie') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nir (codnir, gest) VALUES (543801, 542021)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, rest, furn, dataachiz, tipdocachiz) VALUES "
         "(543811, 543801, 542012, 20, 543301, DATE '2025-01-02', 1), "
         "(543812, 543801, 542012, 20, 543301, DATE '2025-01-03', 1)");
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codnirser, codcomanda1, rest, rezervatini, codobiect) "
         "VALUES (543821, 543811, 0, 543101, 4, 4, 542012), (543822, 543812, 0, 543101, 8, 8, 542012)");
    Noua();
    ASSERT_TRUE(Nod(l, NodMat1));
    TQlvDBSQLTable *rez = nullptr;
    l->GetRez(rez);
    // GetRez hands over a table that the caller must delete, so it gets an owner at once, before
    // an assertion can leave the test.
    std::unique_ptr<TQlvDBSQLTable> elibereaza(rez);
    ASSERT_EQ(rez->RecordCount(), 2);
    // The earlier lot comes first, and the order of these rows decides which reservation is used
    // up first.
    EXPECT_EQ(rez->FieldByName("NirStoc")->AsString(), "Client Lansari 02.01.2025");
    l->BagaRezervari(rez, Mat1, 10);
    std::vector<double> luate;
    // A clone walks the lines with a position of its own, so the module's current line does not
    // move.
    TMemTable c(nullptr);
    c.CloneCursor(*l->Lansare3, true);
    for (c.First(); !c.Eof(); c.Next())
        luate.push_back(c.FieldByName("Cant")->AsFloat());
    EXPECT_EQ(luate, (std::vector<double>{4, 6}));
    EXPECT_FALSE(rez->Filtered()) << "the filter goes";
    ASSERT_TRUE(rez->Locate("CodRezervatS", Variant(543822LL)));
    EXPECT_DOUBLE_EQ(rez->FieldByName("Rest")->AsFloat(), 2);

    // an order line already fully reserved reserves nothing more
    const String inainte = Val("SELECT count(*) FROM rezervats");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat) VALUES (543102, 543100, 542012, 12)");
    // Both reservations move to the new line of 12, and 4 + 8 = 12 leaves nothing to reserve; the
    // call for 5 must add no row.
    Exec("UPDATE rezervats SET codcomanda1 = 543102");
    l->GenereazaRezervari(5, 0, 543102, 543811, 0, 0);
    EXPECT_EQ(Val("SELECT count(*) FROM rezervats"), inainte);
    // partly reserved (4 of 12 left once the first reservation goes), the smaller of the rest and the quantity
    Exec("DELETE FROM rezervats WHERE codrezervats = 543822");
    // With 4 still reserved, 12 - 4 = 8 is free, and the smaller of 8 and the 10 asked for is
    // taken. The deleted reservation was the one on lot 543812, so the sum below is the new one
    // alone.
    l->GenereazaRezervari(10, 0, 543102, 543812, 0, 0);
    EXPECT_EQ(Val("SELECT sum(rezervatini)::numeric(9,2)::text FROM rezervats WHERE codcomanda1 = 543102 AND "
                  "codnirstoc = 543812"),
              "8.00");
}

// Quantities, durations and starts are multiplied by the launched quantity, then the terms are
// counted back from the end. For two pieces the root ends at 7200 + 14400 = 21600 and the child at
// 0 + 7200 = 7200. The gap of 14400 is 4 days of 3600, so a term of 10.02 gives the child 06.02.
TEST_F(Launches, TheLabourOfALaunchedLineIsScaledAndScheduledBackFromItsTerm)
{
    // the root's labour ends last; its child's 4 days (of 3600) earlier once two are launched
    Exec("INSERT INTO proiectman (codproiectman, codproiectnod, codproiect, durata, cant, incepere, ordine) VALUES "
         "(5432101, 5432001, 543200, 7200, 1, 3600, 1), (5432102, 5432002, 543200, 3600, 2, 0, 2)");
    for (int i = 0; i < 2; ++i)
        Exec("SELECT pkg_lansare_incarcaproiectman(77, 543200, 2)");
    Exec("SELECT pkg_lansare_incarcaproiectman(78, 543200, 1)");
    Exec("SELECT pkg_lansare_actualizeazaproiectman(77, 543200, '10.02.2025')");
    // The float8 casts drop trailing zeros from the text, and a missing term is shown as "-",
    // since a null would blank the whole entry.
    const auto linii = [this](int lansat)
    {
        return Scalar(conn, "SELECT string_agg(codproiectnod || ':' || cant::float8 || ':' || durata::float8 || ':' || "
                            "incepere::float8 || ':' || COALESCE(to_char(termen, 'DD.MM'), '-'), ' ' ORDER BY "
                            "codproiectnod) FROM manevra_proiectman WHERE codlansare0 = " +
                                IntToStr(lansat));
    };
    EXPECT_EQ(linii(77), "5432001:2:14400:7200:10.02 5432002:4:7200:0:06.02");
    EXPECT_EQ(linii(78), "5432001:1:7200:3600:- 5432002:2:3600:0:-") << "another line keeps its own";
    // Two rows for each of the two launched lines: fewer keys would mean that the lines share
    // them, more that the repeated loading left rows behind.
    EXPECT_EQ(Scalar(conn, "SELECT count(DISTINCT codproiectman) FROM manevra_proiectman"), "4");
}

TEST_F(Launches, TheLinesEquivalentsAreTheOrdersAndOnlyReadByTheLaunch)
{
    Exec("INSERT INTO nodechiv (codnodechiv, codcomanda1, codproiectnod, codobiect, paritate, tip, d1) VALUES "
         "(5439001, 543101, 5432002, 542013, 2, 1, 12.5)");
    Noua();
    l->IncarcaNodEchivNou();
    ASSERT_EQ(l->NodEchiv->RecordCount(), 1);
    EXPECT_EQ(l->NodEchiv->FieldByName("CodObiect")->AsLargeInt(), Mat2);
    EXPECT_DOUBLE_EQ(l->NodEchiv->FieldByName("Paritate")->AsFloat(), 2);
    EXPECT_DOUBLE_EQ(l->NodEchiv->FieldByName("D1")->AsFloat(), 12.5);
    ASSERT_EQ(Salveaza(), String());
    const int64_t cod = Salvata();
    // reopened it shows them again
    Deschide(l, cod);
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codcomanda1 || ':' || codobiect, ' ') FROM tmp_nodechiv"),
              "543101:542013");
    // another module of the session (an order window) loads its own rows over the shared working table: the
    // launch's save leaves the stored equivalents alone
    l->Lansare->NetEdit();
    // Emptying the table is the harshest case: a save that wrote the working rows back would now
    // wipe the stored equivalent.
    Exec("DELETE FROM tmp_nodechiv");
    ASSERT_EQ(Salveaza(), String());
    // The key is compared as well, so a row deleted and inserted again would not pass for an
    // untouched one.
    EXPECT_EQ(Val("SELECT string_agg(codnodechiv || ':' || codobiect || ':' || paritate::float8, ' ') FROM nodechiv "
                  "WHERE codcomanda1 = 543101"),
              "5439001:542013:2");
}
