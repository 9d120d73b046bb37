// The stock reservations window and its additional-reservation dialog headless over sandbox fixtures: what each
// page lists and how the article list, the warehouse and the subunit limit it, planned cancellations carried out
// on the server, incoherent reservations found and deleted, and reserving more for a production material.
#include "documents/stockpicking/RezervariFrm.h"
#include "documents/stockpicking/RezSuplimFrm.h"

#include "StocFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMessage.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace
{
using platform::testing::Harness;

// Shared base of the window's tests. Each test writes orders and reservations straight into the
// sandbox tables, fills the server's article list, opens the window through Fereastra and calls
// its handlers directly. Results are then read twice: from the window's own worksheets (Chei, Val,
// Text) and from the server (Server, Numar). Stock lines, orders and reservations must exist
// before the window opens, because the pages are loaded at that moment.
class RezervariTest : public StocFixture
{
protected:
    void SetUp() override
    {
        StocFixture::SetUp();
        // the seed's own stock stays out of the sums
        Exec("UPDATE nirstoc SET rest = 0 WHERE codnirstoc < 1000");
        // Three stock lines of object 1 that the expected sums rest on. 1001 holds 10 in warehouse
        // 1 and 1002 holds 4 in warehouse 3, both in subunit 2; 1003 holds 6 in subunit 3. Subunit
        // 2 therefore shows 10 + 4 = 14, and a view over all subunits shows 20. Changing a
        // quantity here shifts the figures in many tests.
        Linie(1001, 101, 10);
        Linie(1002, 102, 4);
        Linie(1003, 103, 6);
    }
    void TearDown() override
    {
        // The window is destroyed before the user's rights and the base fixture are taken down, so
        // it never outlives what it was opened on.
        f.reset();
        CloseDrepturiUser();
        // A global, so it is put back to zero lest the user code reach the next test.
        QLVDB_UserCode = 0;
        StocFixture::TearDown();
    }

    // An order with its one line.
    void Comanda(int64_t Cod, int Tip, int64_t Linie, int64_t Obiect, const String &Extra = "anulat = 0",
                 double Acceptat = 10, double Rest = 10)
    {
        // The order code doubles as its number, and the prefix is built from the type: type 44
        // gives 'C44'. ArticleQueryListsASubunitOrderOncePerSide relies on that prefix.
        Exec(QString("INSERT INTO comanda (codcomanda, tipdoc, prefixdoc, nrdoc, datadoc, an, luna, subunitatea, "
                     "partener, codgest, subunitsursa, operat) VALUES (%1, %2, 'C%2', %1, '2024-03-05', 2024, 3, 2, 1, "
                     "1, 3, 1)")
                 .arg(Cod)
                 .arg(Tip));
        // Extra is a raw SET list run after the insert, so it can also override a column just
        // written: "subunitatea = 3" replaces the 2 above. Passing another Extra drops the default
        // "anulat = 0", leaving that column to the table.
        Exec("UPDATE comanda SET " + Extra + " WHERE codcomanda = " + IntToStr(Cod));
        // Acceptat is the quantity accepted on the line and Rest what is still to deliver; a line
        // with Rest 0 counts as fully delivered in the incoherence tests.
        Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, termen) "
                     "VALUES (%1, %2, %3, %4, %5, '2024-03-20')")
                 .arg(Linie)
                 .arg(Cod)
                 .arg(Obiect)
                 .arg(Acceptat)
                 .arg(Rest));
    }
    // A reservation: the columns and values after the key, as SQL.
    void Rez(int64_t Cod, const String &Coloane, const String &Valori)
    {
        // The initial quantity is fixed at 10 whatever rest the caller gives. Coloane and Valori
        // must match in number and order, and a link column given as 0 means the reservation has
        // no such link.
        Exec("INSERT INTO rezervats (codrezervats, rezervatini, umsec, " + Coloane + ") VALUES (" + IntToStr(Cod) +
             ", 10, 1, " + Valori + ")");
    }
    // An open inventory of subunit 2 with a blocked, unresolved line 8011 of object 1.
    void Inventar()
    {
        Exec("INSERT INTO inventar (codinventar, nrinventar, datainventar, subunitate, blocat) VALUES "
             "(801, 'I1', '2024-03-01', 2, 0)");
        Exec("INSERT INTO inventar1 (codinventar1, codinventar, codobiect, blocat, rezolvat, um1) VALUES "
             "(8011, 801, 1, 1, 0, 1)");
    }
    void Lista(std::initializer_list<int64_t> Obiecte)
    {
        // Rows are added, not replaced. The list outlives a window opened with From = true, so one
        // call serves several windows, but a window opened with From = false empties it.
        for (int64_t o : Obiecte)
            Exec("INSERT INTO TMP_MANEVRA_LISTE (FILTRU, VALOARE) VALUES ('CODOBIECT', " + IntToStr(o) + ")");
    }
    // Reads one column of a reservation as the server holds it, over the test's own connection, so
    // changes of a transaction still open there are visible. A result of -999 means the row no
    // longer exists, which is how the tests recognise a deleted reservation.
    double Server(int64_t Cod, const char *Coloana = "rest")
    {
        std::unique_ptr<TQlvDBSQLTable> q(Query("SELECT " + String(Coloana) + " FROM rezervats WHERE codrezervats = " +
                                                IntToStr(Cod)));
        return q->IsEmpty() ? -999 : q->Fields(0)->AsFloat();
    }
    // Reads the first field without testing for an empty result, so the statement must return a
    // row, as COUNT(*) does.
    int64_t Numar(const String &Sql)
    {
        std::unique_ptr<TQlvDBSQLTable> q(Query(Sql));
        return q->Fields(0)->AsLargeInt();
    }
    // The query is created without an owner and returned open; the caller has to delete it, which
    // the callers here do by wrapping it in a unique_ptr.
    TQlvDBSQLTable *Query(const String &Sql)
    {
        auto *q = new TQlvDBSQLTable(nullptr);
        q->SetConnection(conn);
        q->SetSQLText(Sql);
        q->Open();
        return q;
    }
    // Opens a new window in place of the previous one. From says whether the article list on the
    // server is used, and Gest is the caller's warehouse, 0 for no limit. With Arata false the
    // window is built but not shown, so a test can set its fields first or show it modally. The
    // returned pointer belongs to f and dies at the next call.
    TFrmRezervari *Fereastra(bool From = true, int64_t Gest = 0, bool Arata = true)
    {
        // The old window is destroyed before the new one is built; a single reset with the new
        // object would have both alive for a while.
        f.reset();
        f.reset(new TFrmRezervari(nullptr, From, Gest));
        if (Arata)
            f->QlvTitleFormShow();
        return f.get();
    }
    // The keys of the rows of a worksheet (all rows, whatever the filter).
    static std::set<int64_t> Chei(TDataSet *t, const char *Camp = "CodRezervats")
    {
        // Reading through a clone leaves the window's current row and filter alone. The result is
        // a set, so a reservation listed twice appears once; tests that care about repeats count
        // rows themselves.
        TMemTable c;
        c.CloneCursor(*t, true);
        c.SetFiltered(false);
        std::set<int64_t> r;
        for (c.First(); !c.Eof(); c.Next())
            r.insert(c.FieldByName(Camp)->AsLargeInt());
        return r;
    }
    // Val and Text look a row up by key in an unfiltered clone. A missing row gives -999 or "?",
    // values the fixtures do not use, so it fails the comparison instead of passing as zero or an
    // empty text.
    static double Val(TDataSet *t, const char *Cheie, int64_t Cod, const char *Camp)
    {
        TMemTable c;
        c.CloneCursor(*t, true);
        c.SetFiltered(false);
        return c.Locate(Cheie, Variant(Cod)) ? c.FieldByName(Camp)->AsFloat() : -999;
    }
    static String Text(TDataSet *t, const char *Cheie, int64_t Cod, const char *Camp)
    {
        TMemTable c;
        c.CloneCursor(*t, true);
        c.SetFiltered(false);
        return c.Locate(Cheie, Variant(Cod)) ? c.FieldByName(Camp)->AsString() : String("?");
    }
    // Types a planned cancellation the way the grid would: Edit, set, Post on the window's own
    // data set, so its handlers run and may correct the value or refresh totals. It also leaves
    // the window's cursor on that row. A failed ASSERT here ends the helper, not the calling test.
    void Tasteaza(TDataSet *t, int64_t Cod, double Anulat)
    {
        ASSERT_TRUE(t->Locate("CodRezervats", Variant(Cod))) << Cod;
        t->Edit();
        t->FieldByName("Anulat")->SetAsFloat(Anulat);
        t->Post();
    }
    // A statement the application's account may not run (a trigger that refuses).
    void CaAdministrator(const std::string &Sql)
    {
        testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), Sql);
    }
    // Answers the next message, keeping its text.
    void Mesaj(TModalResult r = mrOk)
    {
        // Has to be called before the action that raises the message, since the action blocks
        // until the box is answered. The cast to a reference throws if some other form comes up
        // instead.
        h.ExpectModal(
            [this, r](TCustomForm &q)
            {
                mesaje.push_back(dynamic_cast<TMessageForm &>(q).MsgLAbel->Caption().toStdString());
                q.SetModalResult(r);
            });
    }

    Harness h;
    std::unique_ptr<TFrmRezervari> f;
    // Texts in the order they appeared. They pile up during a test, so one that expects messages
    // in a loop clears the vector first.
    std::vector<std::string> mesaje;
};

// ---- opening and the article list

TEST_F(RezervariTest, OpenedWithoutListStartsEmptyAndEmptiesTheServerList)
{
    // A live reservation and a leftover list row are put in place first, so the empty pages come
    // from opening without a list and not from a lack of data.
    Comanda(701, 18, 7011, 1);
    Rez(1, "codnirstoc, codcomanda1, rest", "1001, 7011, 3");
    Lista({1});
    Fereastra(false);
    for (TDataSet *t : {static_cast<TDataSet *>(f->tMat), static_cast<TDataSet *>(f->tComProd),
                        static_cast<TDataSet *>(f->tComCli), static_cast<TDataSet *>(f->tComFurn),
                        static_cast<TDataSet *>(f->tIncoerente)})
        EXPECT_TRUE(Chei(t, "CodObiect").empty()) << t->Name().toStdString();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM TMP_MANEVRA_LISTE"), 0);
}

TEST_F(RezervariTest, WarehouseAndSubunitLimitStockAndReservations)
{
    Comanda(701, 18, 7011, 1);
    Comanda(702, 18, 7021, 1, "subunitatea = 3");
    Rez(1, "codnirstoc, codcomanda1, rest", "1001, 7011, 3");
    Rez(2, "codnirstoc, codcomanda1, rest", "1002, 7011, 1");
    Rez(3, "codnirstoc, codcomanda1, rest", "1003, 7021, 2");
    Lista({1});
    struct
    {
        const char *nume;
        int sub;
        int64_t gest;
        double stoc, rezervat;
        std::set<int64_t> comenzi;
    } const cazuri[] = {
        {"subunit 2, every warehouse of it", 2, 0, 14, 4, {1, 2}},
        {"subunit 1 sees every subunit", 1, 0, 20, 6, {1, 2, 3}},
        {"warehouse 1 only", 2, 1, 10, 3, {1}},
        {"warehouse 3 only", 2, 3, 4, 1, {2}},
    };
    for (const auto &c : cazuri)
    {
        // Set before the window opens, because its pages are loaded by the connection's current
        // subunit.
        conn->VS.g_Subunitate = c.sub;
        Fereastra(true, c.gest);
        EXPECT_DOUBLE_EQ(Val(f->tMat, "CodObiect", 1, "StocNerezervat"), c.stoc) << c.nume;
        EXPECT_DOUBLE_EQ(Val(f->tMat, "CodObiect", 1, "Rezervat"), c.rezervat) << c.nume;
        EXPECT_EQ(Chei(f->tComCli), c.comenzi) << c.nume;
    }
}

TEST_F(RezervariTest, ChoosingAWarehouseRebuildsAllButTheDedicatedPage)
{
    Comanda(701, 18, 7011, 1);
    Comanda(708, 8, 7081, 1, "partener = 2");
    Rez(1, "codnirstoc, codcomanda1, rest", "1001, 7011, 3");
    Rez(2, "codnirstoc, codcomanda1, rest", "1002, 7011, 1");
    Rez(3, "codnirstoc, codcomanda1, codcomanda1f, rest", "0, 7011, 7081, 2");
    Lista({1});
    Fereastra(true, 1);
    EXPECT_EQ(f->BGest->KeyValue(), 1) << "the lookup shows the caller's warehouse";
    // Both pages get an unsaved edit before the warehouse changes. The customer page is rebuilt
    // and now holds just row 2, while the dedicated page must still show the 1.5 typed here.
    Tasteaza(f->tComFurn, 3, 1.5);
    Tasteaza(f->tComCli, 1, 2);
    f->BGest->SetKeyValue(3);
    f->BGestComeback();
    EXPECT_EQ(f->CodGest, 3);
    EXPECT_DOUBLE_EQ(Val(f->tMat, "CodObiect", 1, "StocNerezervat"), 4);
    EXPECT_EQ(Chei(f->tComCli), std::set<int64_t>{2});
    EXPECT_DOUBLE_EQ(Val(f->tComFurn, "CodRezervats", 3, "Anulat"), 1.5) << "the dedicated page keeps its edits";
}

// One article, three ways in, three figures. Stock is 10 + 4 = 14, orders reserve 3 + 1 = 4 and
// the inventory 1. Opening from the list shows 14, adding the article by hand shows 14 - 4 = 10,
// and coming from a sales document shows 14 - 5 = 9.
TEST_F(RezervariTest, StockAvailableDependsOnHowTheArticleCameIn)
{
    Comanda(701, 18, 7011, 1);
    Rez(1, "codnirstoc, codcomanda1, rest", "1001, 7011, 3");
    Rez(2, "codnirstoc, codcomanda1, rest", "1002, 7011, 1");
    Inventar();
    Rez(3, "codnirstoc, codinventar1, rest", "1001, 8011, 1");
    Lista({1});
    Fereastra();
    EXPECT_DOUBLE_EQ(Val(f->tMat, "CodObiect", 1, "StocNerezervat"), 14) << "at opening: the whole stock";
    EXPECT_DOUBLE_EQ(Val(f->tMat, "CodObiect", 1, "RezervatInv"), 1);
    EXPECT_EQ(Chei(f->tComCli), (std::set<int64_t>{1, 2, 3})) << "the inventory row too";

    Fereastra(false);
    f->AdaugaObiect(1);
    EXPECT_DOUBLE_EQ(Val(f->tMat, "CodObiect", 1, "StocNerezervat"), 10) << "\"+\": less the order reservations";
    EXPECT_EQ(Chei(f->tComCli), (std::set<int64_t>{1, 2, 3}));
    Mesaj();
    EXPECT_FALSE(f->PoateAlegeObiect(1));
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Materialul este selectat deja !");
    EXPECT_TRUE(f->PoateAlegeObiect(2));

    // GetObiecteRezervate works from TMP_MANEVRA, not from the list table, which the window opened
    // without a list empties. Warehouse 1 is passed on purpose: if it limited the sums, the result
    // would be 10 - 3 - 1 = 6 and not 9.
    Exec("INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (1)");
    Fereastra(false, 1);
    f->GetObiecteRezervate();
    EXPECT_DOUBLE_EQ(Val(f->tMat, "CodObiect", 1, "StocNerezervat"), 9)
        << "from a sales document: less every reservation, in every warehouse";
    EXPECT_DOUBLE_EQ(Val(f->tMat, "CodObiect", 1, "Rezervat"), 5);
}

TEST_F(RezervariTest, RemovingAnArticleTouchesOnlyTheWorksheet)
{
    Comanda(701, 18, 7011, 1);
    Rez(1, "codnirstoc, codcomanda1, rest", "1001, 7011, 3");
    Fereastra(false);
    f->bDelMatClick();
    EXPECT_TRUE(f->tMat->IsEmpty()) << "nothing to remove";
    f->AdaugaObiect(1);
    f->AdaugaObiect(2);
    ASSERT_TRUE(f->tMat->Locate("CodObiect", Variant(int64_t(1))));
    // The handler is called by hand after Locate, so that the window takes article 1 as the
    // current one before it is removed.
    f->DSMaterialeRecordChanged();
    f->bDelMatClick();
    EXPECT_EQ(Chei(f->tMat, "CodObiect"), std::set<int64_t>{2});
    EXPECT_TRUE(Chei(f->tComCli).empty());
    EXPECT_DOUBLE_EQ(Server(1), 3) << "nothing changes on the server";
}

TEST_F(RezervariTest, TakingEveryReservedArticle)
{
    Comanda(701, 18, 7011, 1);
    Comanda(708, 8, 7081, 5, "partener = 2");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, rest) VALUES (2001, 101, 2, 11, 5), "
         "(3001, 103, 4, 11, 5)");
    Rez(1, "codnirstoc, codcomanda1, rest", "1001, 7011, 3");
    Rez(2, "codnirstoc, codcomanda1, rest", "2001, 7011, 0");
    Rez(3, "codnirstoc, codcomanda1, rest", "3001, 7011, 2");
    // Without a stock line there is nothing to read the article from, so the reservation names
    // object 5 itself. It is kept when no warehouse is given and dropped when one is.
    Rez(4, "codnirstoc, codcomanda1, codcomanda1f, codobiect, rest", "0, 7011, 7081, 5, 2");
    Fereastra(false);
    f->BAllClick();
    EXPECT_EQ(Chei(f->tMat, "CodObiect"), (std::set<int64_t>{1, 5}))
        << "a non-zero rest; another subunit's stock left out; without stock line kept";
    Fereastra(false, 1);
    f->BAllClick();
    EXPECT_EQ(Chei(f->tMat, "CodObiect"), std::set<int64_t>{1}) << "a warehouse drops reservations without stock";
}

// ---- what the pages list

TEST_F(RezervariTest, ProductionMaterialsOfOpenOrdersOnly)
{
    Comanda(531, 53, 5311, 3);
    Comanda(532, 53, 5321, 3, "inchisa = 1");
    Comanda(533, 53, 5331, 3, "anulat = 1");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (5312, 531, 3)");
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, rest) VALUES (1, 5311, 1, 10), "
         "(2, 5321, 1, 10), (3, 5331, 1, 10), (4, 5312, 1, 10)");
    Rez(1, "codnirstoc, codcomanda1, codcmdprodmat, rest", "1001, 5311, 1, 4");
    Rez(2, "codnirstoc, codcomanda1, codcmdprodmat, rest", "1001, 5321, 2, 4");
    Rez(3, "codnirstoc, codcomanda1, codcmdprodmat, rest", "1001, 5331, 3, 4");
    Rez(4, "codnirstoc, codcomanda1, codcmdprodmat, rest", "1001, 5311, 1, 0");
    Rez(5, "codnirstoc, codcomanda1, codcmdprodmat, rest", "1001, 5311, 4, 4");
    Lista({1});
    Fereastra();
    EXPECT_EQ(Chei(f->tComProd), std::set<int64_t>{1})
        << "closed, cancelled, zero rest and another order line's material are left out";
    EXPECT_EQ(Text(f->tComProd, "CodRezervats", 1, "Denumire"), "Transport") << "the product of the order line";
    Fereastra(false);
    f->AdaugaObiect(1);
    EXPECT_EQ(Chei(f->tComProd), std::set<int64_t>{1}) << "the article query alike";

    ASSERT_TRUE(f->tComProd->Locate("CodRezervats", Variant(int64_t(1))));
    // Row 1 reserves 4, and posting keeps the planned cancellation between 0 and that: -1 becomes
    // 0, 9 becomes 4, and 2.5 is left as typed.
    for (auto [tastat, ramas] : {std::pair{-1.0, 0.0}, {9.0, 4.0}, {2.5, 2.5}})
    {
        f->tComProd->Edit();
        f->tComProd->FieldByName("Anulat")->SetAsFloat(tastat);
        f->tComProd->Post();
        EXPECT_DOUBLE_EQ(f->tComProd->FieldByName("Anulat")->AsFloat(), ramas) << tastat;
    }
    // a row whose need is reserved whole: the edit button opens nothing
    f->tComProd->Edit();
    // The need is lowered to the 4 already reserved, leaving 4 - 4 = 0 to add. With the original
    // need of 10 the button would offer the missing 6.
    f->tComProd->FieldByName("Rest")->SetAsFloat(4);
    f->tComProd->Post();
    f->GComIntEditButtonClick();
    EXPECT_TRUE(h.ModalHistory().empty());
}

TEST_F(RezervariTest, OrderRowsRestToDeliverAndReadOnlyInventoryRows)
{
    Comanda(701, 18, 7011, 1, "anulat = 0", 10, 6);
    Exec("INSERT INTO ieslink (codieslink, codies1, codliniecomanda, cant) VALUES (1, 1, 7011, 4)");
    Rez(1, "codnirstoc, codcomanda1, rest", "1001, 7011, 3");
    Inventar();
    Rez(2, "codnirstoc, codinventar1, rest", "1001, 8011, 1");
    Lista({1});
    Fereastra();
    EXPECT_DOUBLE_EQ(Val(f->tComCli, "CodRezervats", 1, "Rest"), 6) << "accepted 10, delivered 4";
    EXPECT_EQ(Text(f->tComCli, "CodRezervats", 1, "Client"), "CLIENT ALFA SRL");
    EXPECT_EQ(Text(f->tComCli, "CodRezervats", 2, "Tip"), "Inv");
    ASSERT_TRUE(f->tComCli->Locate("CodRezervats", Variant(int64_t(2))));
    // Read-only is a property of the whole column, so it is switched each time the current row
    // changes. Going from the inventory row to the order row checks that it is also switched back.
    f->DSComCliRecordChanged();
    EXPECT_TRUE(f->GComCli->GetColumnByFieldName("Anulat")->ReadOnly()) << "inventory rows";
    ASSERT_TRUE(f->tComCli->Locate("CodRezervats", Variant(int64_t(1))));
    f->DSComCliRecordChanged();
    EXPECT_FALSE(f->GComCli->GetColumnByFieldName("Anulat")->ReadOnly());
}

TEST_F(RezervariTest, ArticleQueryListsASubunitOrderOncePerSide)
{
    // Subunit 1 sees every subunit, so both ends of the order, subunit 2 and source subunit 3, are
    // in view.
    conn->VS.g_Subunitate = 1;
    Comanda(441, 44, 4411, 1);
    Rez(1, "codnirstoc, codcomanda1, rest", "1001, 4411, 3");
    Lista({1});
    Fereastra();
    EXPECT_EQ(Chei(f->tComCli), std::set<int64_t>{1});
    Fereastra(false);
    f->AdaugaObiect(1);
    TMemTable c;
    c.CloneCursor(*f->tComCli, true);
    // A multiset of type and client, because the article query returns the single reservation as
    // two rows with the same key, which Chei would merge into one.
    std::multiset<String> tipuri;
    for (c.First(); !c.Eof(); c.Next())
        tipuri.insert(c.FieldByName("Tip")->AsString() + "/" + c.FieldByName("Client")->AsString());
    EXPECT_EQ(tipuri, (std::multiset<String>{"C44/Depozit", "CS/Magazin"}));
}

TEST_F(RezervariTest, SupplierLineModeShowsOnlyItsDedicatedReservations)
{
    Comanda(701, 18, 7011, 1);
    // The stored line says 30 accepted and 25 to deliver, deliberately unlike the 20 and 5 handed
    // to the window below, so the page can be seen to use the values being edited and not the
    // saved ones.
    Comanda(708, 8, 7081, 1, "partener = 2", 30, 25);
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat) VALUES "
         "(7082, 708, 1, 9, 9)");
    Rez(1, "codnirstoc, codcomanda1, codcomanda1f, rest", "0, 7011, 7081, 3");
    Rez(2, "codnirstoc, codcomanda1, codcomanda1f, rest", "0, 7011, 7081, 4");
    Rez(3, "codnirstoc, codcomanda1, codcomanda1f, rest", "0, 7011, 7082, 2");
    Lista({1});
    Fereastra(true, 0, false);
    // These fields switch the window to one supplier order line and are read when it is shown,
    // which is why it was created without showing.
    f->Aproviz = true;
    f->CodComanda1F = 7081;
    f->Cant = 20;
    f->Rest = 5;
    f->QlvTitleFormShow();
    EXPECT_EQ(f->IdDimTabs->ActivePage(), f->tabDed);
    EXPECT_TRUE(f->PAproviz->Visible());
    EXPECT_EQ(Chei(f->tComFurn), (std::set<int64_t>{1, 2}));
    EXPECT_DOUBLE_EQ(Val(f->tComFurn, "CodRezervats", 1, "RestF"), 5) << "the line as being edited";
    EXPECT_DOUBLE_EQ(Val(f->tComFurn, "CodRezervats", 1, "AcceptatF"), 20);
    EXPECT_EQ(f->PRezCom->Caption(), "7");
    EXPECT_EQ(f->PRezCom->Color(), TColor(12895487));
    // The total counts what would remain after the planned cancellations. It starts at 3 + 4 = 7
    // against a rest of 5 and is marked; cancelling 2 gives 5 and clears the mark; cancelling 1
    // more gives 4 and marks it again.
    Tasteaza(f->tComFurn, 2, 2);
    EXPECT_EQ(f->PRezCom->Caption(), "5");
    EXPECT_EQ(f->PRezCom->Color(), f->PCantFurn->Color()) << "the total meets the line's rest";
    Tasteaza(f->tComFurn, 1, 1);
    EXPECT_EQ(f->PRezCom->Color(), TColor(12895487)) << "below it is marked too";
    // Takes back the last edit, so the click below cancels just 2 of the 4 in reservation 2.
    Tasteaza(f->tComFurn, 1, 0);

    // the cancellation stays in the opener's transaction
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    // Reads reservation 2 over the second connection. SUM with COALESCE gives a row even if the
    // reservation is gone, and -1 would then tell that apart from a rest of 0.
    auto rest2 = [&]
    {
        std::unique_ptr<TQlvDBSQLTable> q(new TQlvDBSQLTable(nullptr));
        q->SetConnection(alta);
        q->SetSQLText("SELECT COALESCE(SUM(rest), -1) FROM rezervats WHERE codrezervats = 2");
        q->Open();
        return q->Fields(0)->AsFloat();
    };
    // The test plays the opener and starts the transaction itself. If the handler committed on its
    // own, the other session would already see 2 instead of 4, and the opener could no longer undo
    // the cancellation.
    conn->StartTransaction();
    f->bAnuleazaDedClick();
    EXPECT_DOUBLE_EQ(Server(2), 2) << "this session sees it";
    EXPECT_DOUBLE_EQ(rest2(), 4) << "another session does not, yet";
    conn->Commit();
    EXPECT_DOUBLE_EQ(rest2(), 2);
    EXPECT_EQ(f->PRezCom->Caption(), "5");
}

// ---- incoherences

class IncoerenteTest : public RezervariTest
{
protected:
    // Builds one reservation for each kind of incoherence, 101 to 115, plus 120 with nothing
    // wrong. Each faulty row is meant to trip its own check, so a change to a shared order, stock
    // line or inventory may give several rows a different explanation.
    void SetUp() override
    {
        RezervariTest::SetUp();
        // A stock line that exists but holds nothing, for reservation 102; 104 points to a line
        // that does not exist at all.
        Linie(1004, 101, 0);
        Comanda(701, 18, 7011, 1);
        Comanda(702, 18, 7021, 1, "anulat = 1");
        Comanda(703, 18, 7031, 1, "inchisa = 1");
        Comanda(704, 43, 7041, 2, "anulat = 0", 5, 0);
        Comanda(705, 53, 7051, 3);
        Comanda(706, 18, 7061, 1, "anulat = 0", 5, 0);
        Comanda(707, 8, 7071, 1, "inchisa = 1, partener = 2");
        Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, rest) VALUES (7, 7051, 1, 5)");
        // Inventory 801 is blocked, which makes its reservation 109 count as finalised. Inventory
        // 802 is still open, but its marire names issue 901, the start of the document chain for
        // reservation 111.
        Exec("INSERT INTO inventar (codinventar, nrinventar, datainventar, subunitate, blocat, marire) VALUES "
             "(801, 'I1', '2024-03-01', 2, 1, NULL), (802, 'I2', '2024-03-02', 2, 0, 901)");
        Exec("INSERT INTO inventar1 (codinventar1, codinventar, codobiect, rezolvat) VALUES (8011, 801, 1, 0), "
             "(8021, 802, 1, 1)");
        Exec("INSERT INTO inventrez (codinventrez, codinventar1, codnirstoc, codnirser) VALUES (1, 8021, 1001, 0)");
        Exec("INSERT INTO iesiri (codies) VALUES (901)");
        Exec("INSERT INTO livr (codlivr, codies) VALUES (9901, 901)");
        Exec("INSERT INTO livr1 (codlivr1, codlivr, codnirstoc, codnirser, cant) VALUES (99011, 9901, 1001, 0, 1)");
        // One column list for all rows, so they read as a table: stock line, order line, inventory
        // position, production material, supplier order line, rest. Codes such as 99999 or 88888
        // are links to rows that were never created.
        const char *r = "codnirstoc, codcomanda1, codinventar1, codcmdprodmat, codcomanda1f, rest";
        Rez(101, r, "1001, 7011, 99999, 0, 0, 1");
        Rez(102, r, "1004, 7011, 0, 0, 0, 1");
        Rez(103, r, "1001, 0, 0, 0, 0, 1");
        Rez(104, r, "88888, 7011, 0, 0, 0, 1");
        Rez(105, r, "1001, 99998, 0, 0, 0, 1");
        Rez(106, r, "1001, 7011, 0, 0, 0, -1");
        Rez(107, r, "1001, 7021, 0, 0, 0, 1");
        Rez(108, r, "1001, 7031, 0, 0, 0, 1");
        Rez(109, r, "1001, 0, 8011, 0, 0, 1");
        Rez(110, r, "1001, 7041, 0, 0, 0, 1");
        Rez(111, r, "1001, 0, 8021, 0, 0, 1");
        Rez(112, r, "1001, 7011, 0, 99997, 0, 1");
        Rez(113, r, "0, 7051, 0, 7, 0, 1");
        Rez(114, r, "1001, 7061, 0, 0, 0, 1");
        Rez(115, r, "0, 7011, 0, 0, 7071, 1");
        Rez(120, r, "1001, 7011, 0, 0, 0, 2"); // a sound reservation
        Lista({1});
    }
    // Explanation and proposed Anulat by reservation, read without the page's filter. A
    // reservation reported twice keeps its last row, so repeats have to be checked through
    // RecordCount.
    std::map<int64_t, std::pair<std::string, int>> Gasite() const
    {
        TMemTable c;
        c.CloneCursor(*f->tIncoerente, true);
        c.SetFiltered(false);
        std::map<int64_t, std::pair<std::string, int>> r;
        for (c.First(); !c.Eof(); c.Next())
            r[c.FieldByName("CodRezervats")->AsLargeInt()] = {c.FieldByName("Explicatie")->AsString().toStdString(),
                                                               c.FieldByName("Anulat")->AsInteger()};
        return r;
    }
};

TEST_F(IncoerenteTest, EachKindWithItsExplanation)
{
    const std::map<int64_t, std::pair<std::string, int>> lista = {
        {101, {"Legatura cu un inventar inexistent", 0}},
        {102, {"Rezervare din stoc zero !", 0}},
        {103, {"Cod negativ de legatura", 0}},
        {104, {"Fisa de stoc inexistenta", 0}},
        {105, {"Legatura cu o comanda inexistenta", 0}},
        {106, {"Rezervari negative", 0}},
        {107, {"Comanda anulata", 1}},
        {108, {"Comanda inchisa", 1}},
        {109, {"Inventar finalizat", 1}},
        {110, {"Comanda cu stare : INCHISA", 0}},
        {111, {"Pozitia de inventar deja rezolvata(livrata) prin documente", 0}},
        {112, {"Rezervare la o linie de material inexistenta", 0}},
        {113, {"Cerere de aprovizionare pe comanda interna", 0}},
        {114, {"Linie de comanda livrata integral", 1}},
        {115, {"Rezervare dedicata pe comanda furnizor inchisa", 1}},
    };
    Fereastra();
    EXPECT_EQ(Gasite(), lista);
    EXPECT_EQ(Text(f->tIncoerente, "CodRezervats", 104, "Denumire"), "Paine 500g") << "the order line's article";
    EXPECT_FALSE(Chei(f->tComCli).count(107)) << "a cancelled order's reservation is not an order reservation";

    Fereastra(false);
    EXPECT_EQ(Gasite(), (std::map<int64_t, std::pair<std::string, int>>{{103, lista.at(103)}, {104, lista.at(104)}}))
        << "kinds that do not depend on the list";
    // The per-article check finds the same kinds with two differences: 110 is absent, and the text
    // for zero stock lacks the final " !".
    auto articol = lista;
    articol.erase(110); // not checked per article
    articol[102].first = "Rezervare din stoc zero";
    f->AdaugaObiect(1);
    EXPECT_EQ(Gasite(), articol);
    // Opening gives 2 rows, 103 and 104, and adding the article brings 13 more. That is 15 rows
    // for 14 distinct reservations: one comes twice, which the map above cannot show. Since 103 is
    // the zero link, the repeated one is 104.
    EXPECT_EQ(f->tIncoerente->RecordCount(), 2 + 13) << "a zero link is not reported per article";
}

TEST_F(IncoerenteTest, CleaningDeletesExactlyTheShownReservations)
{
    Fereastra();
    Mesaj();
    // The fifteen rows go whatever their Anulat shows: ten of them carry 0 there, so that column
    // does not limit the cleaning.
    f->bCurataClick();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Rezervarile incoerente au fost sterse !");
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM rezervats WHERE codrezervats BETWEEN 101 AND 115"), 0);
    EXPECT_DOUBLE_EQ(Server(120), 2) << "the sound reservation stays";
    EXPECT_TRUE(Chei(f->tIncoerente).empty());
}

TEST_F(IncoerenteTest, CheckingEveryArticleShowsAllUntilTheArticleChanges)
{
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, rest) VALUES (2001, 101, 2, 11, 5)");
    Rez(130, "codnirstoc, codcomanda1, rest", "2001, 7021, 1"); // object 2, of the cancelled order
    Fereastra();
    EXPECT_FALSE(Chei(f->tIncoerente).count(130)) << "object 2 is not listed";
    f->bAllIncoerenteClick();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM TMP_MANEVRA_LISTE WHERE FILTRU = 'CODOBIECT'"),
              Numar("SELECT COUNT(*) FROM nartobj"));
    EXPECT_FALSE(f->tIncoerente->Filtered());
    // Locate runs on the page's own data set and so respects its filter, unlike Chei, which reads
    // past it. That is what makes the second search, after the filter is back, find nothing.
    EXPECT_TRUE(f->tIncoerente->Locate("CodRezervats", Variant(int64_t(130))));
    EXPECT_EQ(Chei(f->tMat, "CodObiect"), std::set<int64_t>{1}) << "the other pages are not rebuilt";
    f->DSMaterialeRecordChanged();
    EXPECT_FALSE(f->tIncoerente->Locate("CodRezervats", Variant(int64_t(130)))) << "filtered on the article again";
}

TEST_F(IncoerenteTest, AFailingDeleteCommitsNothing)
{
    // The trigger refuses reservation 105 alone and lets the others through by returning OLD.
    // Deletes that succeed around it must still be undone, which is why 15 rows are expected
    // afterwards.
    CaAdministrator("CREATE FUNCTION demo.refuza() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF OLD.codrezervats "
                    "= 105 THEN RAISE EXCEPTION 'refuzat'; END IF; RETURN OLD; END $$");
    CaAdministrator("CREATE TRIGGER refuza BEFORE DELETE ON demo.rezervats FOR EACH ROW EXECUTE FUNCTION demo.refuza()");
    Fereastra();
    Mesaj();
    f->bCurataClick();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Eroare la stergere rezervari !");
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM rezervats WHERE codrezervats BETWEEN 101 AND 115"), 15);
    // PostgreSQL rejects further statements in a failed transaction until it is rolled back, so a
    // plain SELECT succeeding shows that the rollback took place.
    EXPECT_EQ(Numar("SELECT 1"), 1) << "the connection works afterwards";
}

// ---- cancelling

class AnulariTest : public RezervariTest
{
protected:
    // Four reservations of object 1, one for each treatment: 10 for a production material, 10 and
    // 5 for customer order 701, and 1 for an inventory, which the cancellations must leave on the
    // server.
    void SetUp() override
    {
        RezervariTest::SetUp();
        Comanda(531, 53, 5311, 3);
        Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, rest) VALUES (1, 5311, 1, 20)");
        Comanda(701, 18, 7011, 1);
        Rez(1, "codnirstoc, codcomanda1, codcmdprodmat, rest", "1001, 5311, 1, 10");
        Exec("UPDATE rezervats SET rezervatini = 10");
        Rez(2, "codnirstoc, codcomanda1, rest", "1001, 7011, 10");
        Rez(3, "codnirstoc, codcomanda1, rest", "1002, 7011, 5");
        Inventar();
        Rez(4, "codnirstoc, codinventar1, rest", "1001, 8011, 1");
        Lista({1});
    }
    // Counts the journal rows written for orders; cancelling customer reservations adds to it, and
    // cancelling production materials does not.
    int64_t Jurnal() { return Numar("SELECT COUNT(*) FROM modificari WHERE tablename = 'COMANDA'"); }
};

TEST_F(AnulariTest, PartialWholeAndExactCancellations)
{
    Fereastra();
    Tasteaza(f->tComProd, 1, 3);
    Tasteaza(f->tComCli, 2, 10);
    Tasteaza(f->tComCli, 3, 1.2345);
    Mesaj(mrYes);
    // StergeComProdAnulat works on the current row, so the cursor is placed first. It returns true
    // when the reservation was deleted and false when it was reduced: here 10 - 3 leaves 7, and
    // the initial quantity drops to 7 with it.
    f->tComProd->First();
    f->tComCli->First();
    EXPECT_TRUE(f->StergeComProdAnulat() == false);
    EXPECT_DOUBLE_EQ(Server(1), 7);
    EXPECT_DOUBLE_EQ(Server(1, "rezervatini"), 7);
    EXPECT_DOUBLE_EQ(Val(f->tComProd, "CodRezervats", 1, "Rezervat"), 7);
    EXPECT_DOUBLE_EQ(Val(f->tComProd, "CodRezervats", 1, "Anulat"), 0);
    EXPECT_EQ(Jurnal(), 0) << "a production material writes no journal row";
    // Carries out the rest of the plan after the question is answered with yes. Row 2 loses 10 of
    // 10 and is deleted, while row 3 keeps 5 - 1.2345 = 3.7655.
    f->BAnulareClick(f->BAnulare);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Sigur doresti sa renunti la rezervarile selectate ?");
    EXPECT_DOUBLE_EQ(Server(2), -999) << "10 of 10: deleted";
    // The comparison is made in SQL, on the stored number itself, so a rounding error from
    // subtracting in floating point would show up as a count of 0.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM rezervats WHERE codrezervats = 3 AND rest = 3.7655"), 1)
        << "subtracted exactly";
    // Two journal rows, one for each customer reservation touched: the deleted row 2 and the
    // reduced row 3, both of order 701.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM modificari WHERE tablename = 'COMANDA' AND codmaster = 701 AND "
                    "tipmodif = '4' AND usermodif = 1"),
              2);
    EXPECT_EQ(Chei(f->tComCli), (std::set<int64_t>{3, 4})) << "rebuilt from the server";
    EXPECT_DOUBLE_EQ(Server(4), 1) << "the inventory reservation stays";
}

TEST_F(AnulariTest, NothingHappensWithoutListOrWithoutYes)
{
    Fereastra(false);
    Mesaj();
    f->BAnulareClick(f->BAnulare);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Nu ai selectat nimic !");

    // Filled only now, because the window opened without a list above has emptied the server's
    // list.
    Lista({1});
    Fereastra();
    Mesaj(mrNo);
    // Plans the whole quantity of each of the article's rows, then asks. After a no, the typed
    // values remain in the worksheet while the server and the journal are untouched.
    f->BAnulareArtClick();
    EXPECT_DOUBLE_EQ(Server(1), 10);
    EXPECT_DOUBLE_EQ(Server(2), 10);
    EXPECT_DOUBLE_EQ(Val(f->tComProd, "CodRezervats", 1, "Anulat"), 10) << "the plan stays typed in";
    EXPECT_DOUBLE_EQ(Val(f->tComCli, "CodRezervats", 2, "Anulat"), 10);
    EXPECT_DOUBLE_EQ(Val(f->tComCli, "CodRezervats", 4, "Anulat"), 1) << "an inventory line is a line too";
    EXPECT_DOUBLE_EQ(Server(4), 1);
    EXPECT_EQ(Jurnal(), 0);
}

TEST_F(AnulariTest, CancellingEverythingLeavesInventoriesAndRebuilds)
{
    Fereastra();
    Mesaj(mrYes);
    f->BAnulareTotClick();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM rezervats WHERE codrezervats IN (1, 2, 3)"), 0);
    EXPECT_DOUBLE_EQ(Server(4), 1);
    // Object 1 stays because inventory reservation 4 still holds 1 of it; the pages are rebuilt
    // from what is left on the server.
    EXPECT_EQ(Chei(f->tMat, "CodObiect"), std::set<int64_t>{1}) << "the articles that still hold reservations";
    EXPECT_EQ(Chei(f->tComCli), std::set<int64_t>{4});
}

TEST_F(AnulariTest, ARowChangedMeanwhileIsDecidedAsItThenStands)
{
    Fereastra();
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    // Changed after the window has loaded, so the window still shows 10 for both rows while the
    // server holds 2 and 12.
    alta->ExecSQL("UPDATE rezervats SET rest = 2 WHERE codrezervats = 1");
    alta->ExecSQL("UPDATE rezervats SET rest = 12 WHERE codrezervats = 2");
    // Cancelling 3 is decided on the server's figures: 2 - 3 would go below zero, so row 1 is
    // deleted, and row 2 becomes 12 - 3 = 9, not the 10 - 3 = 7 the window would suggest.
    Tasteaza(f->tComProd, 1, 3);
    Tasteaza(f->tComCli, 2, 3);
    ASSERT_TRUE(f->tComProd->Locate("CodRezervats", Variant(int64_t(1))));
    EXPECT_TRUE(f->StergeComProdAnulat()) << "2 left on the server: deleted, not -1";
    EXPECT_DOUBLE_EQ(Server(1), -999);
    ASSERT_TRUE(f->tComCli->Locate("CodRezervats", Variant(int64_t(2))));
    EXPECT_FALSE(f->StergeComCliAnulat());
    EXPECT_DOUBLE_EQ(Server(2), 9);
    EXPECT_DOUBLE_EQ(Val(f->tComCli, "CodRezervats", 2, "Rezervat"), 9) << "the server's rest shown";
}

// ---- additional reservation

class RezSuplimTest : public RezervariTest
{
protected:
    // Five stock lines of object 2, of which 2001 to 2003 match warehouse 1 and accounting type
    // 11, with 4 + 3 + 5 = 12 in total. 2004 has another accounting type and 2005 another
    // warehouse; each holds 50, so picking one by mistake would cover the whole need of 10 and be
    // noticed.
    void SetUp() override
    {
        RezervariTest::SetUp();
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, rest) VALUES (2001, 101, 2, 11, 4), "
             "(2002, 101, 2, 11, 3), (2003, 101, 2, 11, 5), (2004, 101, 2, 12, 50), (2005, 102, 2, 11, 50)");
        Comanda(531, 53, 5311, 3);
        Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, rest) VALUES (1, 5311, 2, 10)");
    }
    std::unique_ptr<TFrmRezSuplim> Dialog(double Cant)
    {
        auto d = std::make_unique<TFrmRezSuplim>(nullptr);
        // The need and the links are set before the dialog is shown. The warehouse and accounting
        // type are set after it, because showing the dialog fills both lookups with the article's
        // defaults.
        d->CantIni = Cant;
        d->CodObiect = 2;
        d->CodComanda1 = 5311;
        d->CodCmdProdMat = 1;
        d->DenObiect = " Lapte 1L ";
        d->QlvTitleFormShow();
        d->BGest->SetKeyValue(1);
        d->BIoArt->SetKeyValue(11);
        return d;
    }
    // Reservations of the material by stock line. Rows whose rest differs from the initial
    // quantity are left out, so a new reservation that did not write both alike would be missing
    // from the result.
    std::map<int64_t, double> Rezervari()
    {
        std::unique_ptr<TQlvDBSQLTable> q(Query("SELECT codnirstoc, rest FROM rezervats WHERE codcmdprodmat = 1 AND "
                                                "codcomanda1 = 5311 AND rest = rezervatini"));
        std::map<int64_t, double> r;
        for (q->First(); !q->Eof(); q->Next())
            r[q->Fields(0)->AsLargeInt()] = q->Fields(1)->AsFloat();
        return r;
    }
};

TEST_F(RezSuplimTest, ReservesInTheViewsOrderUntilCoveredOrOut)
{
    auto d = Dialog(10);
    EXPECT_EQ(d->Caption(), "Lapte 1L");
    // Takes each position whole until the need runs out: 4, then 3, then 3 of the 5 in the last
    // line.
    d->BRezervariClick();
    EXPECT_EQ(d->ModalResult(), mrOk);
    EXPECT_DOUBLE_EQ(d->Rezervat, 10);
    EXPECT_EQ(Rezervari(), (std::map<int64_t, double>{{2001, 4}, {2002, 3}, {2003, 3}}));

    Exec("DELETE FROM rezervats");
    Exec("UPDATE nirstoc SET rest = 0 WHERE codnirstoc = 2003");
    d.reset();
    d = Dialog(10);
    d->BRezervariClick();
    EXPECT_DOUBLE_EQ(d->Rezervat, 7) << "less stock than asked";
    EXPECT_EQ(Rezervari(), (std::map<int64_t, double>{{2001, 4}, {2002, 3}}));
}

TEST_F(RezSuplimTest, OnePositionTwiceIsOnePlannedReservation)
{
    auto d = Dialog(10);
    d->AdaugaRez(2001, 0, 1.5);
    // The same stock line again: its quantity is added to the planned row, 1.5 + 2.25 = 3.75, so
    // two rows remain after three calls.
    d->AdaugaRez(2001, 0, 2.25);
    d->AdaugaRez(2002, 0, 1);
    EXPECT_EQ(d->Rez->RecordCount(), 2);
    ASSERT_TRUE(d->Rez->Locate("CODNIRSTOC", Variant(int64_t(2001))));
    EXPECT_DOUBLE_EQ(d->Rez->FieldByName("Cant")->AsFloat(), 3.75);
}

TEST_F(RezSuplimTest, MissingWarehouseOrAccountingTypeReservesNothing)
{
    for (auto [gest, ioart] : {std::pair<int64_t, int64_t>{0, 11}, {1, 0}})
    {
        auto d = Dialog(10);
        d->BGest->SetKeyValue(gest);
        d->BIoArt->SetKeyValue(ioart);
        // Cleared for each case, so that exactly one message is expected both times.
        mesaje.clear();
        Mesaj();
        d->BRezervariClick();
        ASSERT_EQ(mesaje.size(), 1u);
        EXPECT_EQ(mesaje[0], "Selecteaza Gestiune/Tip contabil !");
        EXPECT_DOUBLE_EQ(d->Rezervat, 0);
        EXPECT_TRUE(Rezervari().empty());
    }
}

TEST_F(RezSuplimTest, TheObjectsOwnDefaultWarehouseComesFirst)
{
    // The article's default is warehouse 1 and accounting type 11; the object's own record below
    // carries a warehouse that varies and type 0. A warehouse of 3 wins over the article's, while
    // 0 and NULL fall back to 1. The zero type falls back to 11 in each case.
    Exec("INSERT INTO nartimplicite (codnartimplicite, codarticol, codsubunit, contimplicit, gestimplicita) VALUES "
         "(1, 2, 2, 11, 1)");
    Exec("INSERT INTO nartobjimp (codobjimp, codobiect, codsubunit, gestimplicita, contimplicit) VALUES "
         "(1, 2, 2, 3, 0)");
    struct
    {
        const char *obiect;
        int64_t gest, ioart;
    } const cazuri[] = {{"3", 3, 11}, {"0", 1, 11}, {"NULL", 1, 11}};
    for (const auto &c : cazuri)
    {
        Exec("UPDATE nartobjimp SET gestimplicita = " + String(c.obiect));
        // Built here and not through Dialog, which would overwrite the very lookups being checked.
        TFrmRezSuplim d(nullptr);
        d.CodObiect = 2;
        d.QlvTitleFormShow();
        EXPECT_EQ(d.BGest->KeyValue(), c.gest) << c.obiect;
        EXPECT_EQ(d.BIoArt->KeyValue(), c.ioart) << c.obiect;
    }
}

TEST_F(RezSuplimTest, AFailingReservationWithdrawsThePlanAndKeepsTheDialog)
{
    CaAdministrator("CREATE FUNCTION demo.refuza() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.codnirstoc = "
                    "2002 THEN RAISE EXCEPTION 'refuzat'; END IF; RETURN NEW; END $$");
    CaAdministrator("CREATE TRIGGER refuza BEFORE INSERT ON demo.rezervats FOR EACH ROW EXECUTE FUNCTION demo.refuza()");
    auto d = Dialog(10);
    Mesaj();
    d->BRezervariClick();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_NE(mesaje[0].find("refuzat"), std::string::npos) << mesaje[0];
    EXPECT_DOUBLE_EQ(d->Rezervat, 0);
    EXPECT_EQ(d->ModalResult(), mrNone) << "the dialog stays open";
    EXPECT_TRUE(Rezervari().empty()) << "the position sent before the failure is withdrawn";
}

TEST_F(RezSuplimTest, TheOpenerMirrorsTheReservedQuantity)
{
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, rest) VALUES (2006, 101, 2, 11, 10)");
    Rez(1, "codnirstoc, codcomanda1, codcmdprodmat, rest", "2006, 5311, 1, 4");
    Lista({2});
    Fereastra();
    // Kept as a starting point, so the checks measure the change of 6 and do not depend on how the
    // opening figures are made up.
    const double stoc = Val(f->tMat, "CodObiect", 2, "StocNerezervat");
    const double rez = Val(f->tMat, "CodObiect", 2, "Rezervat");
    ASSERT_TRUE(f->tComProd->Locate("CodRezervats", Variant(int64_t(1))));
    // Runs while GComIntEditButtonClick is waiting on the dialog. No result has to be set here,
    // since a successful reservation closes it with mrOk.
    h.ExpectModal(
        [](TCustomForm &m)
        {
            auto &d = dynamic_cast<TFrmRezSuplim &>(m);
            EXPECT_DOUBLE_EQ(d.CantIni, 6) << "the need less what is reserved";
            d.BGest->SetKeyValue(1);
            d.BIoArt->SetKeyValue(11);
            d.BRezervariClick();
        });
    f->GComIntEditButtonClick();
    EXPECT_DOUBLE_EQ(Val(f->tMat, "CodObiect", 2, "StocNerezervat"), stoc - 6);
    EXPECT_DOUBLE_EQ(Val(f->tMat, "CodObiect", 2, "Rezervat"), rez + 6);
    EXPECT_DOUBLE_EQ(Val(f->tComProd, "CodRezervats", 1, "Rezervat"), 10);
}

// ---- the picture

TEST_F(RezervariTest, PictureOfTheThreePages)
{
    // One row or more for each page: a production material and a customer order for the first, a
    // dedicated reservation for the second, and row 4, whose order line does not exist, for the
    // incoherences.
    Comanda(531, 53, 5311, 3);
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, rest) VALUES (1, 5311, 1, 10)");
    Comanda(701, 18, 7011, 1, "anulat = 0", 10, 6);
    Comanda(708, 8, 7081, 1, "partener = 2", 30, 25);
    Rez(1, "codnirstoc, codcomanda1, codcmdprodmat, rest", "1001, 5311, 1, 4");
    Rez(2, "codnirstoc, codcomanda1, rest", "1001, 7011, 3");
    Rez(3, "codnirstoc, codcomanda1, codcomanda1f, rest", "0, 7011, 7081, 2");
    Rez(4, "codnirstoc, codcomanda1, rest", "1001, 99998, 1");
    Lista({1});
    // Left unshown because ShowModal below does the showing; the pictures are taken from inside
    // the modal loop.
    Fereastra(true, 0, false);
    h.ExpectModal(
        [this](TCustomForm &m)
        {
            h.ProcessMessages();
            for (auto [pagina, fisier] : {std::pair{f->tabRez, "RezervariPagina1.png"},
                                          {f->tabDed, "RezervariPagina2.png"}, {f->tabInc, "RezervariPagina3.png"}})
            {
                f->IdDimTabs->SetActivePage(pagina);
                // Called by hand after switching, then the messages are processed, so the page is
                // up to date and painted before it is grabbed.
                f->IntraInPagina();
                h.ProcessMessages();
                String why;
                EXPECT_TRUE(h.MatchGolden(h.Grab(&m), String(TESTS_FIXTURES) + "/" + fisier, &why))
                    << why.toStdString();
            }
            // Ends the modal loop; without it ShowModal would not return and the caption could not
            // be checked.
            m.SetModalResult(mrCancel);
        });
    f->ShowModal();
    EXPECT_EQ(f->Caption(), "Gestionare rezervare stocuri");
}
} // namespace
