// The stock-position resolver without its window shown, over the sandbox's stock: the automatic placing in receipt
// order, what others reserved and what arrived later, and the reservations and resolution rows it writes, read
// back on a new connection.
#include "production/data/StocLinkInvFrm.h"
#include "tools/QlvToolsPrelCant.h"

#include "tests/documents/stockpicking/StocFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMessage.h"
#include "platform/db/Fields.h"
#include "tests/support/Drepturi.h"
#include "tests/support/SearchWindow.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvAlphaKeys.h"
#include "platform/vcl/ExtCtrls.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
// The resolver's results leave it by two ways: rows in the rezervats table, read back through a
// fresh connection, and rows in rez, the caller's dataset that the window gets by pointer. Most
// tests add stock with Linie, open the window with Fereastra, act, then check both.
class Rezolvare : public StocFixture
{
protected:
    // Both order lines ask for object 1. Windows are opened for 77011, while 77012 mostly stands
    // for the other line whose reservations and rows must be respected.
    void SetUp() override
    {
        StocFixture::SetUp();
        Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (7701, 18)");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, indexlocal) VALUES (77011, 7701, 1, 1), "
             "(77012, 7701, 1, 2)");
        // the generator's resolution query: columns 0-18, the article at 19
        const char *campuri[] = {"CodRezolvare", "CodComanda1", "CodNirStoc", "Rezolvat", "RezolvatUM1", "RezolvatUM2",
                                 "PretAchiz",    "PretInreg",   "CodIOArt",   "CodPart",  "CodNirSer",   "TVA"};
        // The order in which the fields are added matters, because a test below reads rez by
        // position. These twelve take 0 to 11, TG is 12, PretMaximal 13, CodLocatie 14, CodGest
        // 15, the dimensions 16 to 18 and CodObiect 19.
        for (const char *c : campuri)
            rez.FieldDefs().Add(c, ftFloat);
        rez.FieldDefs().Add("TG", ftDateTime);
        for (const char *c : {"PretMaximal", "CodLocatie", "CodGest", "D1", "D2", "D3", "CodObiect", "CodInventar1"})
            rez.FieldDefs().Add(c, ftFloat);
        rez.CreateDataSet();
    }
    // The window holds a pointer to rez and is destroyed first, before the rights and the base
    // fixture are taken down.
    void TearDown() override
    {
        f.reset();
        CloseDrepturiUser();
        StocFixture::TearDown();
    }
    void Drepturi(const std::set<String> &Are) { AcordaDrepturi(Are); }
    // Opens the resolver for Cant of object 1. A nonzero Inventar switches to inventory mode: the
    // order line becomes 0 instead of 77011 and the first alternative unit gets the name "kg". The
    // returned pointer belongs to f, so the next call makes it invalid; a test must not use an
    // earlier pointer after reopening.
    TStocLinkInventar *Fereastra(double Cant, TDateTime Data = EncodeDate(2024, 3, 15), int32_t Inventar = 0,
                                 double CantUM1 = 0)
    {
        f.reset();
        f = std::make_unique<TStocLinkInventar>(nullptr, Data, false, 0, 1, "buc", Inventar ? "kg" : "", "", Cant,
                                                CantUM1, 0, "Paine", 0, "", Inventar, Data, "", 1, 1.0, &rez, true,
                                                Inventar ? 0 : 77011, 0, 0, 0, 0, 0, 0);
        f->SubunitateDoc = 2;
        return f.get();
    }
    // "codnirstoc:rest" of the inventory line's reservations
    String RezervariInventar(int64_t Inventar)
    {
        // A new connection sees committed rows only, so a reservation left in an open transaction
        // would be missing here. COALESCE turns the NULL that string_agg gives for no rows into an
        // empty string, and the float8 cast drops trailing zeros, so 5.000 reads as 5.
        TQlvSQLConnection *b = NewConnection();
        b->Open();
        return Scalar(b, "SELECT COALESCE(string_agg(codnirstoc || ':' || rest::float8 || ':' || codcomanda1, ' ' "
                         "ORDER BY codnirstoc), '') FROM rezervats WHERE codinventar1 = " +
                             IntToStr(Inventar));
    }
    // a taken quantity and its remaining stock as the write-back finds them, the editing rules held
    void Ia(int64_t Ns, double Preluat)
    {
        // A failed ASSERT leaves this helper only, not the calling test. The row found stays
        // current afterwards.
        ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(Ns)));
        f->SkipRelatieUM = true;
        // The destructor lifts the hold on the editing rules when the function ends by any path,
        // so that later edits in the same test run under the rules again.
        struct Reface
        {
            TStocLinkInventar *w;
            ~Reface() { w->SkipRelatieUM = false; }
        } reface{f.get()};
        f->ViewSToc->Edit();
        f->ViewSToc->FieldByName("PRELUAT")->SetAsFloat(Preluat);
        // With the rules held, the remaining stock is set by hand. Taking 6 from a position with
        // REST 4 leaves STOC at -2, which is how a test produces a negative stock.
        f->ViewSToc->FieldByName("STOC")->SetAsFloat(f->ViewSToc->FieldByName("REST")->AsFloat() - Preluat);
        f->ViewSToc->Post();
    }
    // the texts of the error dialogs the close checks show
    std::vector<String> Mesaje(const std::function<void()> &Actiune, int Cate)
    {
        // The expected dialogs are queued before the action runs, since each one opens inside it.
        // The cast to a reference throws if another kind of window appears instead of a message
        // form.
        std::vector<String> m;
        for (int i = 0; i < Cate; ++i)
            h.ExpectModal(
                [&m](TCustomForm &q)
                {
                    m.push_back(dynamic_cast<TMessageForm &>(q).MsgLAbel->Caption());
                    q.SetModalResult(mrOk);
                });
        Actiune();
        return m;
    }
    platform::testing::Harness h;
    // "codnirstoc:rest" of the order line's reservations, read by another session
    String Rezervari()
    {
        TQlvSQLConnection *b = NewConnection();
        b->Open();
        return Scalar(b, "SELECT COALESCE(string_agg(codnirstoc || ':' || rest::float8, ' ' ORDER BY codnirstoc), '') "
                         "FROM rezervats WHERE codcomanda1 = 77011");
    }
    // Uses EXPECT rather than ASSERT because a function that returns a value cannot use ASSERT. If
    // the position is missing, the value of whatever row is current is returned along with the
    // failure. The located row stays current, so tests read its other fields right after the call.
    double Preluat(int64_t Ns)
    {
        EXPECT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(Ns)));
        return f->ViewSToc->FieldByName("PRELUAT")->AsFloat();
    }
    // Declared before f, so it is destroyed after the window that points to it.
    TMemTable rez;
    std::unique_ptr<TStocLinkInventar> f;
};
} // namespace

// Of the 10 asked, 1001 from the earlier receipt gives all its 4 and 1002 the other 6 of its 8.
// The quantity left to place, DeStins, ends at 0, and each position used gives one reservation and
// one row in rez.
TEST_F(Rezolvare, FirstInFirstOutTakesTheEarlierReceiptFirstAndWritesTheReservations)
{
    Linie(1001, 101, 4);
    Linie(1002, 102, 8);
    TStocLinkInventar *w = Fereastra(10);
    ASSERT_TRUE(w->RezolvaAutomat(11, 11, 10, 0, 0));
    EXPECT_DOUBLE_EQ(w->DeStins, 0);
    EXPECT_DOUBLE_EQ(Preluat(1001), 4);
    EXPECT_DOUBLE_EQ(Preluat(1002), 6);
    EXPECT_EQ(Rezervari(), "1001:4 1002:6");
    EXPECT_EQ(rez.RecordCount(), 2);
    // a second write-back replaces the first
    w->RescrieRezolvari();
    EXPECT_EQ(Rezervari(), "1001:4 1002:6");
    EXPECT_EQ(rez.RecordCount(), 2);
}

TEST_F(Rezolvare, LastInFirstOutTakesTheLaterReceiptFirst)
{
    // This setting on accounting type 11 reverses the order of placing: the later receipt gives
    // its full 8 first and the earlier one just the missing 2.
    Exec("UPDATE ioart1 SET mg = 2 WHERE codioart = 11");
    Linie(1001, 101, 4);
    Linie(1002, 102, 8);
    TStocLinkInventar *w = Fereastra(10);
    ASSERT_TRUE(w->RezolvaAutomat(11, 11, 10, 0, 0));
    EXPECT_DOUBLE_EQ(Preluat(1002), 8);
    EXPECT_DOUBLE_EQ(Preluat(1001), 2);
}

TEST_F(Rezolvare, WhatOthersReservedIsNotOffered)
{
    Linie(1001, 101, 5);
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codnirser, codcomanda1, rest, rezervatini) VALUES "
         "(1, 1001, 0, 77012, 3, 3)");
    {
        TStocLinkInventar *w = Fereastra(3);
        EXPECT_FALSE(w->RezolvaAutomat(11, 11, 3, 0, 0));
        EXPECT_EQ(Rezervari(), "");
    }
    TStocLinkInventar *w = Fereastra(2);
    EXPECT_TRUE(w->RezolvaAutomat(11, 11, 2, 0, 0));
    EXPECT_EQ(Rezervari(), "1001:2");
}

TEST_F(Rezolvare, ALaterArrivalIsUsedOnlyInTheRequestsMonthAndOnlyWhenTheFirmAllowsIt)
{
    // received on the 2nd of March
    Linie(1001, 102, 10);
    // Against an arrival on 2 March, a request dated 1 March depends on the LivrUlterioare
    // constant. A request of 28 February is refused even with the constant at 1, because the month
    // differs. A request of 2 March needs no consent, since the arrival is not later than it.
    struct Caz
    {
        const char *Constanta;
        TDateTime Data;
        bool Rezolvat;
    } cazuri[] = {
        {"0", EncodeDate(2024, 3, 1), false},
        {"1", EncodeDate(2024, 3, 1), true},
        {"1", EncodeDate(2024, 2, 28), false},
        {"0", EncodeDate(2024, 3, 2), true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE((String(c.Constanta) + " " + DateToStr(c.Data)).toStdString());
        // The cases share one position and reservations are committed, so a row written by one
        // case would otherwise still be there in the next.
        Exec("DELETE FROM rezervats");
        Constanta("LivrUlterioare", c.Constanta);
        EXPECT_EQ(Fereastra(5, c.Data)->RezolvaAutomat(11, 11, 5, 0, 0), c.Rezolvat);
        EXPECT_EQ(Rezervari(), c.Rezolvat ? "1001:5" : "");
    }
}

// The split is the same as for a positive request, with the sign turned: -4 from the first
// position and -6 from the second. The resolution rows are written to rez, but an order line gets
// no reservation from a negative take.
TEST_F(Rezolvare, ANegativeQuantityTakesNegativesAndReservesNothingInOrderMode)
{
    Linie(1001, 101, 4);
    Linie(1002, 102, 8);
    TStocLinkInventar *w = Fereastra(-10);
    ASSERT_TRUE(w->RezolvaAutomat(11, 11, -10, 0, 0));
    EXPECT_DOUBLE_EQ(Preluat(1001), -4);
    EXPECT_DOUBLE_EQ(Preluat(1002), -6);
    EXPECT_EQ(Rezervari(), "");
    EXPECT_EQ(rez.RecordCount(), 2);
}

// PostgreSQL writes and reads numbers with a point whatever separator the application uses, so a
// quantity put into a statement with a comma would not arrive as 1.5. The row in rez must hold the
// same value, together with the article and the order line.
TEST_F(Rezolvare, AFractionIsWrittenWithAPointUnderACommaSeparator)
{
    Linie(1001, 101, 4);
    ASSERT_TRUE(Fereastra(1.5)->RezolvaAutomat(11, 11, 1.5, 0, 0));
    EXPECT_EQ(Rezervari(), "1001:1.5");
    rez.First();
    EXPECT_DOUBLE_EQ(rez.FieldByName("Rezolvat")->AsFloat(), 1.5);
    EXPECT_EQ(rez.FieldByName("CodObiect")->AsLargeInt(), 1);
    EXPECT_EQ(rez.FieldByName("CodComanda1")->AsLargeInt(), 77011);
}

TEST_F(Rezolvare, TwoAccountingTypesNeitherTheWarehousesGiveNothing)
{
    Linie(1001, 101, 10, 11);
    Linie(1002, 101, 10, 12);
    // Position 1002 has type 12 and 10 in stock, yet the pair 12 and 15 places nothing. With 12
    // given for both, the full 5 comes from 1002 and nothing from 1001, which has type 11.
    EXPECT_FALSE(Fereastra(5)->RezolvaAutomat(12, 15, 5, 0, 0));
    EXPECT_TRUE(Fereastra(5)->RezolvaAutomat(12, 12, 5, 0, 0));
    EXPECT_DOUBLE_EQ(Preluat(1002), 5);
}

TEST_F(Rezolvare, AnInventoryWithNothingToPlaceBalancesItsPositionsOrKeepsWhatItTook)
{
    Linie(1001, 101, 5);
    Linie(1002, 101, -5);
    // With nothing asked, each position is brought to zero by taking the opposite of its rest: -5
    // from 1001 and 5 from 1002. The takes add up to 0, so the result counts as resolved and is
    // written.
    TStocLinkInventar *w = Fereastra(0, EncodeDate(2024, 3, 15), 5);
    ASSERT_TRUE(w->RezolvaAutomat(11, 11, 0, 0, 0));
    // the surplus is no reservation; the taken 5 is one of the inventory line
    EXPECT_EQ(RezervariInventar(5), "1001:5:-1");
    EXPECT_EQ(rez.RecordCount(), 2);
    // Now the takes are -5 and 4 and add up to -1, so the call fails. They stay visible in the
    // window, but neither a reservation nor a row in rez is written.
    Exec("UPDATE nirstoc SET rest = -4 WHERE codnirstoc = 1002");
    // What the first half wrote is removed from both places, so the empty results below can come
    // only from the second window.
    Exec("DELETE FROM rezervats");
    rez.EmptyDataSet();
    w = Fereastra(0, EncodeDate(2024, 3, 15), 5);
    EXPECT_FALSE(w->RezolvaAutomat(11, 11, 0, 0, 0));
    EXPECT_DOUBLE_EQ(Preluat(1001), -5);
    EXPECT_DOUBLE_EQ(Preluat(1002), 4);
    EXPECT_EQ(RezervariInventar(5), "");
    EXPECT_EQ(rez.RecordCount(), 0);
}

TEST_F(Rezolvare, OkIsRefusedForANegativePriceTakenBeforeANegativeStock)
{
    // The last argument gives the position a registered price of -1, which matters only while
    // something is taken from it.
    Linie(1001, 101, 4, 11, -1);
    Linie(1002, 101, 4);
    Fereastra(10);
    Ia(1001, 1);
    // Now both faults are present: a negative price on 1001 and 6 taken from the 4 of 1002. One
    // expected dialog is enough, so the check stops at the first fault it finds, the price.
    Ia(1002, 6);
    EXPECT_EQ(Mesaje([this] { EXPECT_FALSE(f->PoateInchide()); }, 1),
              std::vector<String>{"Exista preturi de inregistrare negative !"});
    Ia(1001, 0);
    EXPECT_EQ(Mesaje([this] { EXPECT_FALSE(f->PoateInchide()); }, 1),
              std::vector<String>{"Sunt pozitii care creaza stoc negativ !"});
    // Taking exactly the 4 in stock leaves 0, which is allowed. The request was for 10, so an
    // order line may be closed with part of it still not placed.
    Ia(1002, 4);
    EXPECT_TRUE(f->PoateInchide());
}

TEST_F(Rezolvare, AnInventoryClosesOnlyWithItsDifferencesPlacedInEveryUnit)
{
    Linie(1001, 101, 4);
    TStocLinkInventar *w = Fereastra(0, EncodeDate(2024, 3, 15), 5);
    // A rest of 5e-8 in the main unit counts as placed. The same 5e-8 in the first alternative
    // unit, set just below, does not and keeps the inventory open, so the two units are not judged
    // by the same tolerance.
    w->DeStins = 5e-8;
    EXPECT_TRUE(w->PoateInchide());
    w->PrelUM1Obj->SetRestDeStins(5e-8);
    EXPECT_EQ(Mesaje([w] { EXPECT_FALSE(w->PoateInchide()); }, 1),
              std::vector<String>{"Diferentele nu sunt rezolvate in totalitate !"});
}

TEST_F(Rezolvare, CancelWritesNothingAndOkHandsBackARestBelowTheToleranceAsZero)
{
    Linie(1001, 101, 4);
    // The line starts with a reservation of 1, so the test can tell apart three outcomes: left
    // alone on cancel (1), replaced on OK (3) and added to (1 and 3).
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codnirser, codcomanda1, codobiect, rest, rezervatini) "
         "VALUES (1, 1001, 0, 77011, 1, 1, 1)");
    TStocLinkInventar *w = Fereastra(3);
    Ia(1001, 3);
    w->DeStins = 5e-8;
    w->Inchide(false);
    EXPECT_EQ(Rezervari(), "1001:1");
    EXPECT_EQ(rez.RecordCount(), 0);
    w->Inchide(true);
    // Compared exactly, because the leftover 5e-8 must come back to the caller as a true zero and
    // not merely as a small number.
    EXPECT_EQ(w->DeStins, 0);
    EXPECT_EQ(Rezervari(), "1001:3");
    EXPECT_EQ(rez.RecordCount(), 1);
}

TEST_F(Rezolvare, ASecondWriteBackReplacesTheFirstKeepsAnotherLinesRowAndComesBack)
{
    Linie(1001, 101, 10);
    // the caller's row of another order line
    rez.Append();
    rez.FieldByName("CodComanda1")->SetAsFloat(77012);
    rez.FieldByName("CodObiect")->SetAsFloat(1);
    rez.FieldByName("CodNirStoc")->SetAsFloat(1001);
    rez.Post();
    TStocLinkInventar *w = Fereastra(4);
    // Both rounds take the same 4, so a write-back that added to the first one would show up as a
    // second reservation or a third row in rez.
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(w->ViewSToc->Locate("CODNIRSTOC", Variant(int64_t(1001))));
        w->SkipRelatieUM = true;
        w->ViewSToc->Edit();
        w->ViewSToc->FieldByName("PRELUAT")->SetAsFloat(4);
        w->ViewSToc->Post();
        w->SkipRelatieUM = false;
        w->RescrieRezolvari();
    }
    EXPECT_EQ(Rezervari(), "1001:4");
    // With a filter on, RecordCount counts just the rows that pass it. It is taken off so that the
    // row of 77012 and the new row of 77011 are both counted.
    rez.SetFiltered(false);
    EXPECT_EQ(rez.RecordCount(), 2);
    ASSERT_TRUE(rez.Locate("CodComanda1", Variant(77012.0)));
    // The rows are narrowed to the window's own line before a new window takes them over, so the
    // row of 77012 cannot be read as a take of 77011.
    rez.SetFilter("CodComanda1 = 77011");
    rez.SetFiltered(true);
    TStocLinkInventar *d = Fereastra(4);
    d->PreiaRezolvari();
    EXPECT_DOUBLE_EQ(Preluat(1001), 4);
}

TEST_F(Rezolvare, AnInventoryResolutionRowCarriesThePositionsDataAndLeavesAnotherLinesRows)
{
    Linie(1001, 101, 10, 11, 10, 2, 0, "9501");
    Linie(1002, 102, 4);
    // the caller's row of another inventory line
    rez.Append();
    rez.FieldByName("CodInventar1")->SetAsFloat(6);
    rez.FieldByName("CodNirStoc")->SetAsFloat(1002);
    rez.Post();
    TStocLinkInventar *w = Fereastra(-3, EncodeDate(2024, 3, 15), 5);
    ASSERT_TRUE(w->ViewSToc->Locate("CODNIRSTOC", Variant(int64_t(1001))));
    // The flag holds the editing rules, so the values below stay as typed. Otherwise a change of
    // PRELUAT could set off a recomputation of the other fields.
    w->SkipRelatieUM = true;
    w->ViewSToc->Edit();
    w->ViewSToc->FieldByName("PRELUAT")->SetAsFloat(-3);
    w->ViewSToc->FieldByName("PRELUATUM1")->SetAsFloat(1.5);
    w->ViewSToc->FieldByName("PUMAXIMAL")->SetAsFloat(12.5);
    w->ViewSToc->FieldByName("PUVAL")->SetAsFloat(3.25);
    w->ViewSToc->FieldByName("CODLOCATIE")->SetAsLargeInt(7);
    w->ViewSToc->Post();
    w->SkipRelatieUM = false;
    w->RescrieRezolvari();
    // the other line's row and one for the taken position, none for the untouched one
    ASSERT_EQ(rez.RecordCount(), 2);
    ASSERT_TRUE(rez.Locate("CodInventar1", Variant(6.0)));
    ASSERT_TRUE(rez.Locate("CodNirStoc", Variant(1001.0)));
    EXPECT_EQ(rez.Fields()[0]->AsLargeInt(), -1);
    // In inventory mode this second column carries the inventory line, 5, although SetUp gives it
    // the name CodComanda1. The values are matched by position here, not by name.
    EXPECT_EQ(rez.Fields()[1]->AsLargeInt(), 5);
    EXPECT_DOUBLE_EQ(rez.Fields()[3]->AsFloat(), -3);
    EXPECT_DOUBLE_EQ(rez.Fields()[4]->AsFloat(), 1.5);
    EXPECT_EQ(rez.Fields()[9]->AsLargeInt(), 9501);
    EXPECT_DOUBLE_EQ(rez.Fields()[13]->AsFloat(), 12.5);
    EXPECT_EQ(rez.Fields()[14]->AsLargeInt(), 7);
    // Column 19 carries the position's PUVAL in inventory mode, while for an order line the same
    // column held the article.
    EXPECT_DOUBLE_EQ(rez.Fields()[19]->AsFloat(), 3.25);
    // A take of -3 becomes a reservation of 3: in inventory mode the missing quantity is what gets
    // reserved. The order line in that reservation is -1.
    EXPECT_EQ(RezervariInventar(5), "1001:3:-1");
}
TEST_F(Rezolvare, KeepingTheEarlierReservationsAddsTheNewOnes)
{
    Linie(1001, 101, 4);
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codnirser, codcomanda1, codobiect, rest, rezervatini) "
         "VALUES (1, 1001, 0, 77011, 1, 1, 1)");
    TStocLinkInventar *w = Fereastra(2);
    // Without this flag a write-back replaces the line's reservations. With it the earlier row of
    // 1 stays and the new take of 2 becomes a row of its own, not a merged row of 3.
    w->SkipClearRez = true;
    ASSERT_TRUE(w->RezolvaAutomat(11, 11, 2, 0, 0));
    EXPECT_EQ(Rezervari(), "1001:1 1001:2");
}

// ---------------------------------------------------------------------------------------------------------------
// the stock-at-moment view

namespace
{
// Checks which positions the window reads and with what rest, without resolving anything. Randuri
// opens a window and turns its view into text; the window stays in f, so a test can go on to read
// other fields from it.
class VedereStoc : public Rezolvare
{
protected:
    // The view of object 1 for a request of Cant in unit parity Paritate (order mode unless Inventar).
    String Randuri(double Cant, double Paritate = 1, int32_t Inventar = 0, int32_t RelatieUM1 = 0, double D1 = 0)
    {
        f.reset();
        f = std::make_unique<TStocLinkInventar>(nullptr, EncodeDate(2024, 3, 15), false, 0, 1, "buc", "", "", Cant, 0,
                                                0, "Paine", 0, "", Inventar, EncodeDate(2024, 3, 15), "", 1, Paritate,
                                                &rez, true, Inventar ? 0 : 77011, 0, 0, RelatieUM1, D1, 0, 0);
        // The walk uses a clone with an index of its own, so neither the current row nor the order
        // of the window's view changes. Each row is written as position/serial row:rest, with 0
        // for a position without serials.
        TMemTable c(nullptr);
        c.CloneCursor(*f->ViewSToc, true);
        c.SetIndexFieldNames("CODNIRSTOC;CODNIRSER");
        String s;
        for (c.First(); !c.Eof(); c.Next())
            s += (s.isEmpty() ? "" : " ") + IntToStr(c.FieldByName("CODNIRSTOC")->AsLargeInt()) + "/" +
                 IntToStr(c.FieldByName("CODNIRSER")->AsLargeInt()) + ":" +
                 FloatToStr(c.FieldByName("REST")->AsFloat());
        return s;
    }
};
} // namespace

// The serials hold 2 and 3 of the position's 5. The rest of 5 itself does not appear, because
// listing it beside its serials would count the stock twice.
TEST_F(VedereStoc, SerialLinesGiveOneRowEachWithTheirOwnRest)
{
    Linie(1001, 101, 5, 11, 10, 2, 1);
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, rest) VALUES (1, 1001, 1, 2), (2, 1001, 2, 3)");
    Linie(1002, 101, 4);
    EXPECT_EQ(Randuri(1), "1001/1:2 1001/2:3 1002/0:4");
}

TEST_F(VedereStoc, TheParityScalesPricesAndTheMainUnitOnly)
{
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, umsec, pret, adaos, tipserie, rest, restum1, "
         "restum2, cantnir) VALUES (1001, 101, 1, 11, 1, 3, 1, 0, 10, 7, 0, 10)");
    // With parity 2 the main rest is divided, 10 / 2 = 5, and the prices are multiplied: 3 x 2 =
    // 6, and (3 - 1) x 2 = 4 for the purchase price without its markup. The first alternative unit
    // keeps its 7.
    EXPECT_EQ(Randuri(1, 2), "1001/0:5");
    EXPECT_DOUBLE_EQ(f->ViewSToc->FieldByName("PRET")->AsFloat(), 6);
    EXPECT_DOUBLE_EQ(f->ViewSToc->FieldByName("PRETACHIZ")->AsFloat(), 4);
    EXPECT_DOUBLE_EQ(f->ViewSToc->FieldByName("RESTUM1")->AsFloat(), 7);
}

TEST_F(VedereStoc, TheDescriptionValidInTheWorkingMonthDecidesWhetherATypeIsKeptByValue)
{
    Linie(1001, 101, 4, 11);
    Linie(1002, 101, 4, 15);
    // Position 1002, whose type is 15, is left out from the start, so the readings below depend on
    // type 11 alone.
    EXPECT_EQ(Randuri(1), "1001/0:4");
    // kept by value from April: still shown in March; from February: hidden
    Exec("INSERT INTO ioart1 (codioart1, codioart, anstart, lunastart, mg) VALUES (9111, 11, 2024, 4, 5)");
    EXPECT_EQ(Randuri(1), "1001/0:4");
    // The window works in March 2024. A description that starts in month 4 is not valid yet and
    // one that starts in month 2 is, so moving the start back is enough to hide the type.
    Exec("UPDATE ioart1 SET lunastart = 2 WHERE codioart1 = 9111");
    EXPECT_EQ(Randuri(1), "");
}

TEST_F(VedereStoc, PositionsWithoutStockStayOnlyForAQuantityToTakeAndWhenTheFirmKeepsThem)
{
    Linie(1001, 101, 4);
    Linie(1002, 101, 0);
    EXPECT_EQ(Randuri(3), "1001/0:4 1002/0:0");
    // For a negative quantity a position with rest 0 is left out whatever the constant says; the
    // constant matters for a positive one, as the last reading shows.
    EXPECT_EQ(Randuri(-3), "1001/0:4");
    Constanta("ExcludRestZero", "1");
    EXPECT_EQ(Randuri(3), "1001/0:4");
}

TEST_F(VedereStoc, OnlyTheSessionsSubunitOrTheDedicatedOnesAreListed)
{
    Linie(1001, 101, 4);
    // warehouse 2 belongs to subunit 3
    Linie(1003, 103, 6);
    EXPECT_EQ(Randuri(1), "1001/0:4");
    // From here the list comes from tmp_subunitdedicate. It replaces the session's own subunit
    // rather than widening it: with just 3 in the table, position 1001 disappears.
    conn->VS.g_Subunitate = 1;
    Exec("CALL create_qlv_temp('TMP_SUBUNITDEDICATE')");
    Exec("DELETE FROM tmp_subunitdedicate");
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (3)");
    EXPECT_EQ(Randuri(1), "1003/0:6");
}

TEST_F(VedereStoc, DimensionsFilterWithAPointWhateverTheSeparator)
{
    Linie(1001, 101, 4);
    Linie(1002, 101, 5);
    // The two other dimensions are set to 0 because Randuri passes 0 for them. A comma in 12.5
    // would break the number within the statement.
    Exec("UPDATE nirstoc SET d1 = 12.5, d2 = 0, d3 = 0 WHERE codnirstoc = 1002");
    EXPECT_EQ(Randuri(1, 1, 0, 1, 12.5), "1002/0:5");
}

// ---------------------------------------------------------------------------------------------------------------
// taking earlier results over, and the material lines of production orders

TEST_F(Rezolvare, EarlierResultsComeBackAsTakenQuantitiesAndANewPositionUnderItsTypeAndWarehouse)
{
    Linie(1001, 101, 4);
    // Writes a result as an earlier resolver run would have left it. CodComanda1 gets the
    // inventory line too, since in inventory mode that column carries it.
    auto rand = [this](int64_t Ns, double Cant, int64_t Gest, double CantUM1 = 0, double CantUM2 = 0)
    {
        rez.Append();
        rez.FieldByName("CodRezolvare")->SetAsFloat(-1);
        rez.FieldByName("CodComanda1")->SetAsFloat(5);
        rez.FieldByName("CodInventar1")->SetAsFloat(5);
        rez.FieldByName("CodNirStoc")->SetAsFloat(double(Ns));
        rez.FieldByName("Rezolvat")->SetAsFloat(Cant);
        rez.FieldByName("PretInreg")->SetAsFloat(10);
        rez.FieldByName("CodIOArt")->SetAsFloat(12);
        rez.FieldByName("CodGest")->SetAsFloat(double(Gest));
        rez.FieldByName("CodPart")->SetAsFloat(9501);
        rez.FieldByName("RezolvatUM1")->SetAsFloat(CantUM1);
        rez.FieldByName("RezolvatUM2")->SetAsFloat(CantUM2);
        rez.Post();
    };
    rand(1001, -3, 1);
    // Position 0 stands for a receipt that does not exist yet, so its warehouse, type and supplier
    // can come only from this row. It also has 3 and 2 in the alternative units.
    rand(0, 4, 3, 3, 2);
    TStocLinkInventar *w = Fereastra(1, EncodeDate(2024, 3, 15), 5);
    w->PreiaRezolvari();
    EXPECT_DOUBLE_EQ(Preluat(1001), -3);
    // an inventory's shortage leaves the position with less
    EXPECT_DOUBLE_EQ(w->ViewSToc->FieldByName("STOC")->AsFloat(), 1);
    ASSERT_TRUE(w->ViewSToc->Locate("CODNIRSTOC", Variant(int64_t(0))));
    EXPECT_DOUBLE_EQ(w->ViewSToc->FieldByName("PRELUAT")->AsFloat(), 4);
    EXPECT_EQ(w->ViewSToc->FieldByName("GEST")->AsLargeInt(), 3);
    EXPECT_EQ(w->ViewSToc->FieldByName("CODIOART")->AsLargeInt(), 12);
    EXPECT_EQ(w->ViewSToc->FieldByName("CODPART")->AsLargeInt(), 9501);
    // the first unit is the request's, the second it has not
    EXPECT_DOUBLE_EQ(w->ViewSToc->FieldByName("PRELUATUM1")->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(w->ViewSToc->FieldByName("PRELUATUM2")->AsFloat(), 0);
    // The request of 1 grows by the 3 given back on 1001 and falls by the 4 on the new position,
    // which leaves 0.
    EXPECT_DOUBLE_EQ(w->DeStins, 1 + 3 - 4);
    // written back: the new position is a resolution row again, the taken 3 the inventory's only reservation
    w->RescrieRezolvari();
    EXPECT_EQ(RezervariInventar(5), "1001:3:-1");
    EXPECT_EQ(rez.RecordCount(), 2);
}

TEST_F(Rezolvare, AMaterialLineReservesEveryTakenRowAndTakesItsReservationsBack)
{
    Linie(1001, 101, 4);
    Linie(1002, 101, 6);
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, rest) VALUES (880, 77012, 1, 1, 5)");
    TStocLinkInventar *w = Fereastra(5);
    // Set before resolving, because the write-back inside RezolvaAutomat already depends on it.
    w->CodCmdProdMat = 880;
    ASSERT_TRUE(w->RezolvaAutomat(11, 11, 5, 0, 0));
    // also a row taken only in the first alternative unit
    ASSERT_TRUE(w->ViewSToc->Locate("CODNIRSTOC", Variant(int64_t(1002))));
    w->SkipRelatieUM = true;
    w->ViewSToc->Edit();
    // The automatic placing had taken 4 and 1. The second take is now moved to the first
    // alternative unit alone, and the position must still give a reservation row, with rest 0.
    w->ViewSToc->FieldByName("PRELUAT")->SetAsFloat(0);
    w->ViewSToc->FieldByName("PRELUATUM1")->SetAsFloat(2);
    w->ViewSToc->Post();
    w->SkipRelatieUM = false;
    w->RescrieRezolvari();
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    EXPECT_EQ(Scalar(b,
                     "SELECT string_agg(codnirstoc || ':' || rest::float8 || ':' || codcomanda1 || ':' || codobiect, "
                     "' ' ORDER BY codnirstoc) FROM rezervats WHERE codcmdprodmat = 880"),
              "1001:4:77012:1 1002:0:77012:1");
    // For a material line the reservations are the whole result and the caller's dataset stays
    // empty. This is why PreiaRezolvari below can find the 4 only in the rezervats table.
    EXPECT_EQ(rez.RecordCount(), 0);
    TStocLinkInventar *d = Fereastra(5);
    d->CodCmdProdMat = 880;
    d->PreiaRezolvari();
    EXPECT_DOUBLE_EQ(Preluat(1001), 4);
    EXPECT_DOUBLE_EQ(Preluat(1002), 0);
}

TEST_F(Rezolvare, AnotherArticleOfAnInternalOrderIsReservedOnItsMaterialLinesInTheirOrder)
{
    // an internal order's line of product 2 that consumes object 1 on two material lines, 3 and 5 open (1 of the
    // first already reserved)
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (7702, 53)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, indexlocal) VALUES (77021, 7702, 2, 1)");
    // All three lines consume object 1, but 883 has tip 2 and gets nothing in either round,
    // although it has 9 open.
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, rest) VALUES (881, 77021, 1, 1, 4), "
         "(882, 77021, 1, 1, 5), (883, 77021, 1, 2, 9)");
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codcomanda1, codcmdprodmat, rest, rezervatini) VALUES "
         "(1, 0, 77021, 881, 1, 1)");
    // neither another order line's nor a negative reservation of the line counts
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codcomanda1, codcmdprodmat, rest, rezervatini) VALUES "
         "(2, 0, 77099, 881, 1, 1), (3, 0, 77021, 881, -2, -2)");
    Linie(1001, 101, 10);
    f.reset();
    f = std::make_unique<TStocLinkInventar>(nullptr, EncodeDate(2024, 3, 15), false, 0, 1, "buc", "", "", 7, 0, 0,
                                            "Paine", 0, "", 0, EncodeDate(2024, 3, 15), "", 1, 1.0, &rez, true, 77021,
                                            0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(f->RezolvaAutomat(11, 11, 7, 0, 0));
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codcmdprodmat || ':' || rest::float8 || ':' || codobiect, ' ' ORDER BY "
                        "codcmdprodmat) FROM rezervats WHERE codcomanda1 = 77021 AND codnirstoc = 1001"),
              "881:3:1 882:4:1");
    // the resolution row keeps the whole take
    rez.First();
    EXPECT_DOUBLE_EQ(rez.FieldByName("Rezolvat")->AsFloat(), 7);
    // more than the lines have open: what is over stays on the last
    f.reset();
    f = std::make_unique<TStocLinkInventar>(nullptr, EncodeDate(2024, 3, 15), false, 0, 1, "buc", "", "", 10, 0, 0,
                                            "Paine", 0, "", 0, EncodeDate(2024, 3, 15), "", 1, 1.0, &rez, true, 77021,
                                            0, 0, 0, 0, 0, 0);
    // The 3 and 4 of the first round are replaced before the open quantities count, or 881 would
    // have nothing left to take. The 10 are split into 3 for 881 and 7 for 882, which is 5 open
    // and 2 over.
    ASSERT_TRUE(f->RezolvaAutomat(11, 11, 10, 0, 0));
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codcmdprodmat || ':' || rest::float8 || ':' || codobiect, ' ' ORDER BY "
                        "codcmdprodmat) FROM rezervats WHERE codcomanda1 = 77021 AND codnirstoc = 1001"),
              "881:3:1 882:7:1");
}

TEST_F(VedereStoc, TheLinesOwnReservationsAreApartUntilTheReservationsWindowCountsEveryClientOrder)
{
    Linie(1001, 101, 10);
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codnirser, codcomanda1, codobiect, rest, rezervatini) "
         "VALUES (1, 1001, 0, 77011, 1, 2, 2), (2, 1001, 0, 77012, 1, 1, 1)");
    Randuri(1);
    // The pointer is kept across both calls of GoToRezervari: the window reads its rows again into
    // the same dataset.
    TDataSet *v = f->ViewSToc;
    EXPECT_DOUBLE_EQ(v->FieldByName("STOCREZERVAT")->AsFloat(), 2);
    EXPECT_DOUBLE_EQ(v->FieldByName("STOCREZERVATALTII")->AsFloat(), 1);
    // without the right: refused (no window), nothing read again
    Drepturi({});
    f->GoToRezervari();
    EXPECT_DOUBLE_EQ(v->FieldByName("STOCREZERVATALTII")->AsFloat(), 1);
    Drepturi({"REZSTOC"});
    String fereastra;
    h.ExpectModal(
        [&fereastra](TCustomForm &q)
        {
            fereastra = q.ClassName();
            q.SetModalResult(mrCancel);
        });
    f->GoToRezervari();
    EXPECT_EQ(fereastra, "TFrmRezervari");
    v->First();
    // After the reservations window has been shown, the line's own 2 are counted together with the
    // other line's 1.
    EXPECT_DOUBLE_EQ(v->FieldByName("STOCREZERVATALTII")->AsFloat(), 3);
}

// ---------------------------------------------------------------------------------------------------------------
// the window shown: its tree, taking rows by hand, the keypad and the serial, a new receipt position

namespace
{
// Runs the tests that need the grid, the tree and the buttons of a window that is really shown.
// Arata opens it, Pe picks the row and the column that an action works on, and Mesaj answers the
// one message an action brings up.
class FereastraStoc : public Rezolvare
{
protected:
    void SetUp() override
    {
        Rezolvare::SetUp();
        // The three constants start at 0, so a test that needs one of them on says so itself and
        // before it calls Arata.
        Constanta("InvRezPlusLIFO", "0");
        Constanta("RezInvAlteLoc", "0");
        Constanta("UMInventar", "0");
        // Silences the sound, while the count behind Bipuri still goes up. The count is a running
        // total, so tests compare it with a value read just before the action.
        platform::SetSilentBeep(true);
    }
    // Shown for Cant of object 1: in order mode, or for the inventory line Inventar of warehouse 1.
    TStocLinkInventar *Arata(double Cant, int32_t Inventar = 0, TDateTime Data = EncodeDate(2024, 3, 15),
                             const char *DenUM2 = "")
    {
        f.reset();
        f = std::make_unique<TStocLinkInventar>(nullptr, Data, false, Inventar ? 1 : 0, 1, "buc", "", DenUM2, Cant, 0, 0,
                                                "Paine", 0, "", Inventar, Data, "", 1, 1.0, &rez, true,
                                                Inventar ? 0 : 77011, 0, 0, 0, 0, 0, 0);
        f->SubunitateDoc = 2;
        // Show alone leaves messages waiting; they are processed here so that the tree and the
        // grid are filled before a test touches them.
        f->Show();
        h.ProcessMessages();
        return f.get();
    }
    // The row of that position current, the column Camp selected.
    void Pe(int64_t Ns, const char *Camp)
    {
        ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(Ns))) << Ns;
        // The selected column matters as much as the row: a double click on STOC takes from the
        // position, and one on PRELUAT gives the quantity back.
        f->StocGrid->SetSelectedField(f->ViewSToc->FieldByName(Camp));
    }
    TTreeNode *Nod(int i) { return f->tvGestCont->Items()->Item(i); }
    int Bipuri() { return platform::BeepCount(); }
    // the text of the message the action shows, answered with Raspuns
    String Mesaj(const std::function<void()> &Actiune, TModalResult Raspuns = mrOk)
    {
        // Stays empty if no message appears, so a comparison with the expected text fails in that
        // case too.
        String m;
        h.ExpectModal(
            [&m, Raspuns](TCustomForm &q)
            {
                m = dynamic_cast<TMessageForm &>(q).MsgLAbel->Caption();
                q.SetModalResult(Raspuns);
            });
        Actiune();
        return m;
    }
};
} // namespace

TEST_F(FereastraStoc, TheTreeShowsTheSubunitItsUnitAndTypesAndANodeFiltersTheGrid)
{
    Linie(1001, 101, 4, 11);
    Linie(1002, 101, 6, 12);
    // The same four nodes (total, unit and two types) are expected in both modes. What differs is
    // the panel PIOArt, shown for an inventory alone, and the reference picture, so a change in
    // the layout touches both pictures.
    for (int32_t inventar : {0, 5})
    {
        SCOPED_TRACE(inventar);
        TStocLinkInventar *w = Arata(inventar ? 0 : 3, inventar);
        ASSERT_EQ(w->tvGestCont->Items()->Count(), 4);
        EXPECT_EQ(Nod(0)->Text(), "Total: Magazin = 10 buc");
        // the unit's node shows no quantity of its own
        EXPECT_EQ(Nod(1)->Text(), "Magazin - raft = 0 buc");
        EXPECT_EQ(Nod(1)->Count(), 2);
        EXPECT_EQ(w->PIOArt->Visible(), inventar != 0);
        String why;
        const String poza = String(TESTS_FIXTURES) + (inventar ? "/rezolvare_inventar.png" : "/rezolvare_comanda.png");
        EXPECT_TRUE(h.MatchGolden(h.Grab(w), poza, &why)) << why.toStdString();
        TTreeNode *custodie = w->CautaGestTipContabilInTree(1, 12);
        ASSERT_NE(custodie, nullptr);
        w->tvGestCont->SetSelected(custodie);
        // Selecting a type node filters the grid to that type, which hides the other position. A
        // test that wants to locate a row must have a node selected that lets the row through.
        EXPECT_EQ(w->ViewSToc->RecordCount(), 1);
        EXPECT_EQ(w->CodIoArtCurent, 12);
        // closing shows every position again
        bool inchide = false;
        w->QlvTitleFormCloseQuery(inchide);
        EXPECT_EQ(w->ViewSToc->RecordCount(), 2);
    }
}

TEST_F(FereastraStoc, ATypeWithoutMonthlyRowLetsTheRegisteredPriceFollowThePurchasePrice)
{
    Linie(1001, 101, 4, 11);
    Linie(1002, 101, 6, 12);
    // Filled before the window opens, with a row for type 12 alone. Type 11 has none and therefore
    // gets DifPret 0.
    Exec("CALL create_qlv_temp('TMP_IOART_LUNA')");
    Exec("INSERT INTO tmp_ioart_luna (codioart, difpret) VALUES (12, 1)");
    TStocLinkInventar *w = Arata(3);
    TTreeNode *marfuri = w->CautaGestTipContabilInTree(1, 11), *custodie = w->CautaGestTipContabilInTree(1, 12);
    ASSERT_TRUE(marfuri && custodie);
    EXPECT_EQ(w->NodeRec(marfuri)->DifPret, 0);
    EXPECT_EQ(w->NodeRec(custodie)->DifPret, 1);
    // Edits without SkipRelatieUM, so the pricing rule runs. Selecting a node first leaves one
    // position in the grid, and that is the one edited.
    auto pretAchiz = [w](double p)
    {
        TryToEdit(w->ViewSToc);
        w->ViewSToc->FieldByName("PRETACHIZ")->SetAsFloat(p);
        TryToPost(w->ViewSToc);
    };
    w->tvGestCont->SetSelected(marfuri);
    pretAchiz(7);
    // With DifPret 0 the registered price moves to the new 7 and the markup becomes 0. With
    // DifPret 1, below, the registered price keeps its 10 and the difference, 10 - 7 = 3, goes to
    // the markup.
    EXPECT_DOUBLE_EQ(w->ViewSToc->FieldByName("PRET")->AsFloat(), 7);
    EXPECT_DOUBLE_EQ(w->ViewSToc->FieldByName("ADAOS")->AsFloat(), 0);
    w->tvGestCont->SetSelected(custodie);
    pretAchiz(7);
    EXPECT_DOUBLE_EQ(w->ViewSToc->FieldByName("PRET")->AsFloat(), 10);
    EXPECT_DOUBLE_EQ(w->ViewSToc->FieldByName("ADAOS")->AsFloat(), 3);
}

TEST_F(FereastraStoc, DoubleClickTakesARowAndReleasesItTheRestLabelAndTheTreeFollow)
{
    Linie(1001, 101, 4);
    Linie(1002, 102, 8);
    TStocLinkInventar *w = Arata(10);
    Pe(1001, "STOC");
    w->StocGridDblClick();
    EXPECT_DOUBLE_EQ(Preluat(1001), 4);
    EXPECT_DOUBLE_EQ(w->ViewSToc->FieldByName("STOC")->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(w->DeStins, 6);
    EXPECT_EQ(w->LblDePreluat->Caption(), "Nerezolvat \r\r6 buc");
    // The tree shows what remains after the takes: 4 + 8 in stock less the 4 just taken. The label
    // above shows what is still to be placed, 10 - 4 = 6.
    EXPECT_EQ(Nod(0)->Text(), "Total: Magazin = 8 buc");
    Pe(1002, "STOC");
    w->StocGridDblClick();
    // The take is limited by what is left to place, not by the stock: 6 of the 8 are taken.
    EXPECT_DOUBLE_EQ(Preluat(1002), 6);
    EXPECT_DOUBLE_EQ(w->DeStins, 0);
    EXPECT_EQ(w->LblDePreluat->Caption(), "Nerezolvat \r\r0 buc");
    // on the taken column the row gives its quantity back
    Pe(1001, "PRELUAT");
    w->StocGridDblClick();
    EXPECT_DOUBLE_EQ(Preluat(1001), 0);
    EXPECT_DOUBLE_EQ(w->DeStins, 4);
    w->BUnSelectClick();
    EXPECT_DOUBLE_EQ(w->DeStins, 10);
    // the title button of the stock takes from the top
    w->BselectClick();
    EXPECT_DOUBLE_EQ(Preluat(1001), 4);
    EXPECT_DOUBLE_EQ(Preluat(1002), 6);
}

TEST_F(FereastraStoc, ARowOfAnotherLocationIsTakenByEnterOnlyAndALaterArrivalOnlyWithConsent)
{
    Constanta("RezInvAlteLoc", "1");
    Linie(1001, 101, 4);
    // The position is moved to a location other than the request's. With RezInvAlteLoc at 1 it is
    // still listed, but marked by Alte = 1.
    Exec("UPDATE nirstoc SET codlocatie = 5 WHERE codnirstoc = 1001");
    TStocLinkInventar *w = Arata(3, 5);
    Pe(1001, "STOC");
    ASSERT_EQ(w->ViewSToc->FieldByName("Alte")->AsInteger(), 1);
    w->StocGridDblClick();
    EXPECT_DOUBLE_EQ(Preluat(1001), 0);
    // The key is passed by reference, so it needs a variable of its own.
    uint16_t enter = VK_RETURN;
    w->StocGridKeyDown(enter);
    EXPECT_NE(Preluat(1001), 0);
}

TEST_F(FereastraStoc, ALaterArrivalIsAskedForWithTheFirmsConsentAndNeverFromALaterMonth)
{
    // received on the 2nd of March
    Linie(1002, 102, 8);
    struct Caz
    {
        // These are the rules of the automatic placing, except that the allowed case now asks
        // first and a "no" leaves the position untouched. For the earlier month no question comes
        // up at all, even with the constant at 1.
        const char *Nume, *Constanta;
        TDateTime Data;
        TModalResult Raspuns; // mrNone: nothing asked
        double Preluat;
    } cazuri[] = {
        {"fara acord", "0", EncodeDate(2024, 3, 1), mrNone, 0},
        {"acord, Da", "1", EncodeDate(2024, 3, 1), mrYes, 5},
        {"acord, Nu", "1", EncodeDate(2024, 3, 1), mrNo, 0},
        {"luna urmatoare", "1", EncodeDate(2024, 2, 28), mrNone, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Constanta("LivrUlterioare", c.Constanta);
        TStocLinkInventar *w = Arata(5, 0, c.Data);
        Pe(1002, "STOC");
        // With no message queued, a question that came up in these cases would be an unexpected
        // window.
        if (c.Raspuns == mrNone)
            w->StocGridDblClick();
        else
            EXPECT_EQ(Mesaj([w] { w->StocGridDblClick(); }, c.Raspuns), "Preluare din stoc sosit ulterior.\rContinui ?");
        EXPECT_DOUBLE_EQ(Preluat(1002), c.Preluat);
    }
}

TEST_F(FereastraStoc, WithLastInFirstOutReservationsTheStockButtonPutsEverythingOnTheLatestReceipt)
{
    Constanta("InvRezPlusLIFO", "1");
    Linie(1001, 101, 4);
    Linie(1002, 102, 8);
    TStocLinkInventar *w = Arata(3);
    // An order in which 1001 comes first is set on purpose: the button must still choose the later
    // receipt and afterwards put this order back.
    w->ViewSToc->SetIndexName("CodNirStoc");
    w->BselectClick();
    EXPECT_DOUBLE_EQ(Preluat(1002), 3);
    EXPECT_DOUBLE_EQ(Preluat(1001), 0);
    EXPECT_DOUBLE_EQ(w->DeStins, 0);
    EXPECT_EQ(w->ViewSToc->IndexName(), "CodNirStoc");
}

TEST_F(FereastraStoc, TheKeypadReadsAPointOrACommaAndRefusesALetter)
{
    // The quantity is checked only for accepted texts; nothing is assumed about the output value
    // after a refusal. An empty text is refused as well, not read as 0.
    struct Caz
    {
        const char *Text;
        bool Ok;
        double Cant;
    } cazuri[] = {{"2.5", true, 2.5}, {"2,5", true, 2.5}, {"2a", false, 0}, {"", false, 0}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Text);
        double q = 0;
        EXPECT_EQ(TStocLinkInventar::CantIsFloat(c.Text, q), c.Ok);
        if (c.Ok)
            EXPECT_DOUBLE_EQ(q, c.Cant);
    }
    Linie(1001, 101, 4);
    TStocLinkInventar *w = Arata(3);
    Pe(1001, "PRELUAT");
    // Queues the typing for the keypad that the next click opens, so it must be called before the
    // click.
    auto tastez = [this](const String &Text)
    {
        h.ExpectModal(
            [this, Text](TCustomForm &)
            {
                h.SetText(NumPadActiveEdit, Text);
                h.Key(NumPadActiveEdit, VK_RETURN);
            });
    };
    tastez("1a");
    // Two windows come up in turn: the keypad, queued by tastez, and then the message, queued by
    // Mesaj. They are answered in the order they were queued.
    EXPECT_EQ(Mesaj([w] { w->StocGridEditButtonClick(); }), "Cantitate eronata !");
    EXPECT_DOUBLE_EQ(Preluat(1001), 0);
    tastez("2");
    w->StocGridEditButtonClick();
    EXPECT_DOUBLE_EQ(Preluat(1001), 2);
    EXPECT_DOUBLE_EQ(w->DeStins, 1);
}

TEST_F(FereastraStoc, ASerialScanTakesItsRowsInOrderAndWarnsOfWhatItCannotPlace)
{
    Linie(1001, 101, 12, 11, 10, 2, 1);
    Exec("INSERT INTO nserii (codserie, serie) VALUES (1, 'S1'), (2, 'S2')");
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, rest) VALUES (1, 1001, 1, 4), (2, 1001, 1, 8), "
         "(3, 1001, 2, 5)");
    // The 20 asked is more than the 15 placed by the two scans, so what stops the second scan is
    // the stock of its serial and not the request.
    TStocLinkInventar *w = Arata(20);
    auto cantitate = [this](const char *Text)
    {
        h.ExpectModal(
            [this, Text](TCustomForm &)
            {
                h.SetText(NumPadActiveEdit, Text);
                h.Key(NumPadActiveEdit, VK_RETURN);
            });
    };
    cantitate("10");
    // Serial S1 lies on two rows with 4 and 8. The 10 typed empty the first and take 6 from the
    // second, and the row of the other serial stays at 0.
    w->DoPreluareFromScanner("S1");
    auto preluat = [w](int64_t Ser)
    {
        EXPECT_TRUE(w->ViewSToc->Locate("CODNIRSER", Variant(Ser)));
        return w->ViewSToc->FieldByName("PRELUAT")->AsFloat();
    };
    EXPECT_DOUBLE_EQ(preluat(1), 4);
    EXPECT_DOUBLE_EQ(preluat(2), 6);
    EXPECT_DOUBLE_EQ(preluat(3), 0);
    cantitate("7");
    // Serial S2 has 5 for the 7 typed. The warning does not undo the take: the 5 stay taken.
    EXPECT_EQ(Mesaj([w] { w->DoPreluareFromScanner("S2"); }), "Nu pot rezolva cantitatea solicitata!");
    EXPECT_DOUBLE_EQ(preluat(3), 5);
}

TEST_F(FereastraStoc, TheReceiptButtonWantsATypeNodeAndSomethingToPlace)
{
    Linie(1001, 101, 4);
    Exec("INSERT INTO nlocatii (codlocatie, denumire, codgest) VALUES (7, 'Raft 7', 1) ON CONFLICT DO NOTHING");
    TStocLinkInventar *w = Arata(3, 5);
    // The new position must show this location's name, so the location is made sure to exist
    // above.
    w->FCodLocatie = 7;
    w->tvGestCont->SetSelected(w->Root);
    EXPECT_EQ(Mesaj([w] { w->StocGridColumns0TitleButtonClick(); }),
              "Alegeti un tip contabil pe care sa faceti intrarea !");
    int b = Bipuri();
    // Three nodes give three answers: the root a message, the unit's node just a beep, and a type
    // node a new row. The row needs both a warehouse and a type, and a type node is where both are
    // known.
    w->tvGestCont->SetSelected(w->CautaGestInTree(1));
    w->StocGridColumns0TitleButtonClick();
    EXPECT_EQ(Bipuri(), b + 1);
    EXPECT_EQ(w->ViewSToc->RecordCount(), 1);
    w->tvGestCont->SetSelected(w->CautaGestTipContabilInTree(1, 11));
    w->StocGridColumns0TitleButtonClick();
    ASSERT_TRUE(w->ViewSToc->Locate("CODNIRSTOC", Variant(int64_t(0))));
    // The warehouse and the type come from the selected node. The supplier is still open, which
    // shows as code 0 and a placeholder name.
    EXPECT_EQ(w->ViewSToc->FieldByName("GEST")->AsLargeInt(), 1);
    EXPECT_EQ(w->ViewSToc->FieldByName("CODIOART")->AsLargeInt(), 11);
    EXPECT_EQ(w->ViewSToc->FieldByName("FURNIZOR")->AsString(), "...nedefinit...");
    EXPECT_EQ(w->ViewSToc->FieldByName("LOCATIE")->AsString(), "Raft 7");
    EXPECT_EQ(w->ViewSToc->FieldByName("CODPART")->AsLargeInt(), 0);
    // placed: a receipt position is no longer wanted
    TryToEdit(w->ViewSToc);
    w->ViewSToc->FieldByName("PRELUAT")->SetAsFloat(3);
    TryToPost(w->ViewSToc);
    EXPECT_DOUBLE_EQ(w->DeStins, 0);
    b = Bipuri();
    w->StocGridColumns0TitleButtonClick();
    EXPECT_EQ(Bipuri(), b + 1);
}

TEST_F(FereastraStoc, ATakeBelowTheStockIsCutWithABeepAndAPositionCloneKeepsTheReceiptsData)
{
    Linie(1001, 101, 3, 11, 10, 2, 0, "9501");
    TStocLinkInventar *w = Arata(-2, 5);
    Pe(1001, "PRELUAT");
    const int b = Bipuri();
    TryToEdit(w->ViewSToc);
    w->ViewSToc->FieldByName("PRELUAT")->SetAsFloat(-5);
    TryToPost(w->ViewSToc);
    // The cut is made at the stock of 3, not at the request of -2: a shortage cannot be larger
    // than what the position holds. The surplus of 5 typed next is kept as it is.
    EXPECT_DOUBLE_EQ(Preluat(1001), -3);
    EXPECT_EQ(Bipuri(), b + 1);
    TryToEdit(w->ViewSToc);
    w->ViewSToc->FieldByName("PRELUAT")->SetAsFloat(5);
    TryToPost(w->ViewSToc);
    EXPECT_DOUBLE_EQ(Preluat(1001), 5);
    // a clone on the selected type: the receipt's prices and supplier, the request's warehouse, no stock
    w->tvGestCont->SetSelected(w->CautaGestTipContabilInTree(1, 11));
    Pe(1001, "STOC");
    w->ClonareNirStocClick();
    ASSERT_TRUE(w->ViewSToc->Locate("CODNIRSTOC", Variant(int64_t(0))));
    TDataSet *v = w->ViewSToc;
    EXPECT_DOUBLE_EQ(v->FieldByName("PRET")->AsFloat(), 10);
    EXPECT_EQ(v->FieldByName("CODPART")->AsLargeInt(), 9501);
    EXPECT_EQ(v->FieldByName("GEST")->AsLargeInt(), 1);
    EXPECT_EQ(v->FieldByName("CODIOART")->AsLargeInt(), 11);
    // Either form is accepted for a clone's stock, null or zero.
    EXPECT_TRUE(v->FieldByName("STOC")->IsNull() || v->FieldByName("STOC")->AsFloat() == 0);
    EXPECT_EQ(v->FieldByName("PRELUAT")->AsFloat(), 0);
    // a clone of a clone is none
    w->ClonareNirStocClick();
    // The Locate above made the clone the current row, so the second call tries to clone it; the
    // count stays at the receipt and one clone.
    EXPECT_EQ(v->RecordCount(), 2);
}

TEST_F(FereastraStoc, OkThroughTheWindowWritesWhatWasTakenAndCancelNothing)
{
    Linie(1001, 101, 4);
    Linie(1002, 102, 8);
    // Cancel runs first because OK leaves reservations behind, which would make the empty result
    // of a cancel impossible to check.
    for (TModalResult r : {mrCancel, mrOk})
    {
        SCOPED_TRACE(int(r));
        f.reset();
        f = std::make_unique<TStocLinkInventar>(nullptr, EncodeDate(2024, 3, 15), false, 0, 1, "buc", "", "", 5, 0, 0,
                                                "Paine", 0, "", 0, EncodeDate(2024, 3, 15), "", 1, 1.0, &rez, true,
                                                77011, 0, 0, 0, 0, 0, 0);
        f->SubunitateDoc = 2;
        // The action is queued before ShowModal, which returns only after the window has a modal
        // result. Setting that result here is what ends the call.
        h.ExpectModal(
            [this, r](TCustomForm &)
            {
                f->BselectClick();
                f->SetModalResult(r);
            });
        EXPECT_EQ(f->ShowModal(), r);
        EXPECT_EQ(Rezervari(), r == mrOk ? "1001:4 1002:1" : "");
        // Holds for cancel too: the window keeps the takes it shows, 4 and 1, and just their
        // writing is left out.
        EXPECT_DOUBLE_EQ(f->DeStins, 0);
    }
}

TEST_F(FereastraStoc, ATakenQuantityRecomputesTheFirstUnitOnlyForADimensionalRelation)
{
    Linie(1001, 101, 10);
    Exec("UPDATE nirstoc SET d1 = 2, d2 = 3, d3 = 4, restum1 = 100 WHERE codnirstoc = 1001");
    struct Caz
    {
        int Relatie;
        const char *Skip;
        double PreluatUM1;
    } cazuri[] = {{12, "0", 48}, {1, "0", 1}, {0, "0", 7}, {13, "0", 7}, {12, "1", 7}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.Relatie) + " " + c.Skip);
        // The relation and the constant are changed before the window of each case is opened.
        Exec("UPDATE nart SET relatieum1 = " + IntToStr(c.Relatie) + ", um1 = 2 WHERE codarticol = 1");
        Constanta("SkipValidareUM1", c.Skip);
        TStocLinkInventar *w = Arata(5);
        Pe(1001, "PRELUAT");
        // an earlier first-unit take stays unless recomputed
        TryToEdit(w->ViewSToc);
        w->ViewSToc->FieldByName("PRELUATUM1")->SetAsFloat(7);
        TryToPost(w->ViewSToc);
        // Two separate edits are needed: the first stores a 7 in the first unit, and the second, a
        // change of the main quantity, is what may recompute it. Relations 0 and 13 leave the 7
        // alone, and so does relation 12 once SkipValidareUM1 is 1.
        TryToEdit(w->ViewSToc);
        w->ViewSToc->FieldByName("PRELUAT")->SetAsFloat(2);
        TryToPost(w->ViewSToc);
        EXPECT_DOUBLE_EQ(Preluat(1001), 2);
        // 2 x 2 x 3 x 4 in the first unit for "UM = UMspec x D1 x D2 x D3", 2 / 2 for "UM = UMspec / D1"
        EXPECT_DOUBLE_EQ(w->ViewSToc->FieldByName("PRELUATUM1")->AsFloat(), c.PreluatUM1);
    }
}

TEST_F(FereastraStoc, ABlockedSerialLineIsReadOnlyAndTakenByHandOnlyWithTheFirmsConsent)
{
    Linie(1001, 101, 4, 11, 10, 2, 1);
    // The serial row gets stare 3, which makes its column read-only. The double click treats it
    // like a later arrival: ignored without consent and asked about with it, although the request
    // is dated 15 March.
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, rest, stare) VALUES (1, 1001, 1, 4, 3)");
    for (const char *livr : {"0", "1"})
    {
        SCOPED_TRACE(livr);
        Constanta("LivrUlterioare", livr);
        TStocLinkInventar *w = Arata(3);
        Pe(1001, "STOC");
        w->DSStocRecordChanged();
        EXPECT_TRUE(w->StocGrid->GetColumnByFieldName("Preluat")->ReadOnly());
        if (String(livr) == "0")
            w->StocGridDblClick();
        else
            EXPECT_EQ(Mesaj([w] { w->StocGridDblClick(); }, mrYes), "Preluare din stoc sosit ulterior.\rContinui ?");
        // With consent 3 of the 4 are taken, as much as was asked.
        EXPECT_DOUBLE_EQ(Preluat(1001), String(livr) == "0" ? 0 : 3);
    }
}

TEST_F(Rezolvare, AWriteBackCommitsAtOnceAndAnotherSessionsResolverCountsItAsReservedByOthers)
{
    Linie(1001, 101, 10);
    // The transaction is opened around the resolver and rolled back afterwards, to prove that the
    // write-back is not part of it. A caller cannot undo a reservation by rolling back its own
    // work.
    conn->StartTransaction();
    ASSERT_TRUE(Fereastra(4)->RezolvaAutomat(11, 11, 4, 0, 0));
    // the caller's own work is rolled back; the reservation stays
    conn->Rollback();
    EXPECT_EQ(Rezervari(), "1001:4");
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    b->VS = conn->VS;
    TQlvSQLConnection *a = Qlv32_MainSQLConnection;
    // The second session's window is made to work over connection b by swapping the global. The
    // guard below puts the old one back even if an ASSERT leaves the test early; otherwise
    // whatever runs next would use b.
    Qlv32_MainSQLConnection = b;
    struct Reface
    {
        TQlvSQLConnection *a;
        ~Reface() { Qlv32_MainSQLConnection = a; }
    } reface{a};
    f.reset();
    f = std::make_unique<TStocLinkInventar>(nullptr, EncodeDate(2024, 3, 15), false, 0, 1, "buc", "", "", 3, 0, 0,
                                            "Paine", 0, "", 0, EncodeDate(2024, 3, 15), "", 1, 1.0, &rez, true, 77012,
                                            0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(int64_t(1001))));
    EXPECT_DOUBLE_EQ(f->ViewSToc->FieldByName("STOCREZERVATALTII")->AsFloat(), 4);
    EXPECT_DOUBLE_EQ(f->ViewSToc->FieldByName("STOCREZERVAT")->AsFloat(), 0);
}

TEST_F(FereastraStoc, TheTypeButtonAddsAChosenTypeOnceAndSelectsTheOneAlreadyInTheTree)
{
    // Needs a name: an unnamed object would be destroyed at the end of this statement instead of
    // at the end of the test.
    testsupport::SearchWindowsAsFound cautari;
    QlvSearchFormsInstall();
    Linie(1001, 101, 4, 11);
    // the inventory's own working table, which the type search reads
    Exec("INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_inventar', NULL, 'itipcont numeric') ON "
         "CONFLICT (nume) DO NOTHING");
    Exec("CALL create_qlv_temp('TMP_INVENTAR')");
    // The type search offers what stands in this table, so 12 can be chosen although no stock of
    // that type exists.
    Exec("INSERT INTO tmp_inventcont (codtipcont) VALUES (11), (12)");
    TStocLinkInventar *w = Arata(3, 5);
    TTreeNodes *noduri = w->tvGestCont->Items();
    const int inainte = noduri->Count();
    // closed without a choice: nothing added
    testsupport::LaCautareAlege(h, "CODIOART", 0);
    w->bAddArtClick();
    // Nothing pending means the search window did open. Without this check an unchanged node count
    // could also mean that the button did nothing.
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(noduri->Count(), inainte);
    testsupport::LaCautareAlege(h, "CODIOART", 12);
    w->bAddArtClick();
    ASSERT_EQ(noduri->Count(), inainte + 1);
    TTreeNode *custodie = w->CautaGestTipContabilInTree(1, 12);
    ASSERT_NE(custodie, nullptr);
    // The new type must hang under the unit of the request's warehouse, beside type 11, not under
    // the root.
    EXPECT_EQ(custodie->Parent(), w->CautaGestInTree(1));
    EXPECT_EQ(w->tvGestCont->Selected(), custodie);
    // a type the unit has already: said so, its node selected, none added
    w->tvGestCont->SetSelected(w->Root);
    testsupport::LaCautareAlege(h, "CODIOART", 11);
    EXPECT_EQ(Mesaj([w] { w->bAddArtClick(); }), "Tipul contabil selectat exista deja !");
    EXPECT_EQ(noduri->Count(), inainte + 1);
    // The selection was on the root before, so it is the refusal itself that moves it to the
    // existing node.
    EXPECT_EQ(w->tvGestCont->Selected(), w->CautaGestTipContabilInTree(1, 11));
}

TEST_F(FereastraStoc, ACloneAwayFromATypeNodeWithARestTakesItsTypeFromTheSearchAndNothingWhenClosed)
{
    testsupport::SearchWindowsAsFound cautari;
    QlvSearchFormsInstall();
    Linie(1001, 101, 4, 11);
    // the inventory's own working table, which the type search reads
    Exec("INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_inventar', NULL, 'itipcont numeric') ON "
         "CONFLICT (nume) DO NOTHING");
    Exec("CALL create_qlv_temp('TMP_INVENTAR')");
    Exec("INSERT INTO tmp_inventcont (codtipcont) VALUES (11), (12)");
    TStocLinkInventar *w = Arata(3, 5);
    TDataSet *v = w->ViewSToc;
    // the root: the search, closed, clones nothing
    w->tvGestCont->SetSelected(w->Root);
    Pe(1001, "STOC");
    testsupport::LaCautareAlege(h, "CODIOART", 0);
    w->ClonareNirStocClick();
    EXPECT_EQ(h.PendingExpectations(), 0);
    // One row means that closing the search added no position; the receipt is still alone in the
    // grid.
    EXPECT_EQ(v->RecordCount(), 1);
    // a type node with nothing left to place: the search too; the chosen type gets its node under the unit
    w->tvGestCont->SetSelected(w->CautaGestTipContabilInTree(1, 11));
    Pe(1001, "PRELUAT");
    TryToEdit(v);
    v->FieldByName("PRELUAT")->SetAsFloat(3);
    TryToPost(v);
    // Precondition of the next step: with the 3 placed, the selected type node no longer supplies
    // the type by itself, and the search opens.
    ASSERT_DOUBLE_EQ(w->DeStins, 0);
    testsupport::LaCautareAlege(h, "CODIOART", 12);
    w->ClonareNirStocClick();
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_NE(w->CautaGestTipContabilInTree(1, 12), nullptr);
    ASSERT_TRUE(v->Locate("CODNIRSTOC", Variant(int64_t(0))));
    // The type is the one chosen in the search, not the 11 of the cloned receipt or of the
    // selected node, while the warehouse is still the request's.
    EXPECT_EQ(v->FieldByName("CODIOART")->AsLargeInt(), 12);
    EXPECT_EQ(v->FieldByName("GEST")->AsLargeInt(), 1);
}

TEST_F(FereastraStoc, TheReceiptButtonOfADimensionalArticleTakesTheQuantityTheDimensionsDialogSaves)
{
    Linie(1001, 101, 4);
    Exec("UPDATE nart SET relatieum1 = 12, um1 = 2, d1 = 2, d2 = 3, d3 = 4 WHERE codarticol = 1");
    for (TModalResult r : {mrCancel, mrOk})
    {
        SCOPED_TRACE(int(r));
        TStocLinkInventar *w = Arata(3, 5);
        w->tvGestCont->SetSelected(w->CautaGestTipContabilInTree(1, 11));
        // Starts at a value the dialog cannot have given, so a callback that never ran shows up in
        // the checks below.
        double deAsezat = -1;
        int relatie = -1;
        h.ExpectModal(
            [&](TCustomForm &q)
            {
                auto &d = dynamic_cast<TFrmRelatieUMSpec &>(q);
                // Lets the dialog finish opening before its values are read and overwritten.
                h.ProcessMessages();
                TMemTable &m = *d.Manevra;
                deAsezat = m.FieldByName("Cant")->AsFloat();
                relatie = m.FieldByName("RelatieUM1")->AsInteger();
                TryToEdit(&m);
                // Written as the dialog would save them: 2 pieces of 2 x 3 x 4 give 48 in the
                // first unit.
                for (auto [c, x] : {std::pair{"D1", 2.0}, {"D2", 3.0}, {"D3", 4.0}, {"Cant", 2.0}, {"CantUM1", 48.0}})
                    m.FieldByName(c)->SetAsFloat(x);
                q.SetModalResult(r);
            });
        w->StocGridColumns0TitleButtonClick();
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_DOUBLE_EQ(deAsezat, 3);
        EXPECT_EQ(relatie, 12);
        TDataSet *v = w->ViewSToc;
        // The row exists after a cancel as well, with its quantities at 0; only the takeover of
        // the dialog's values depends on OK.
        ASSERT_TRUE(v->Locate("CODNIRSTOC", Variant(int64_t(0))));
        const bool ok = r == mrOk;
        EXPECT_DOUBLE_EQ(v->FieldByName("PRELUAT")->AsFloat(), ok ? 2 : 0);
        EXPECT_DOUBLE_EQ(v->FieldByName("STOCUM1")->AsFloat(), ok ? 48 : 0);
        EXPECT_DOUBLE_EQ(v->FieldByName("PRELUATUM1")->AsFloat(), ok ? 48 : 0);
        EXPECT_DOUBLE_EQ(v->FieldByName("D3")->AsFloat(), ok ? 4 : 0);
        // On OK the dialog's 2 are placed and 1 of the 3 is left; on cancel all 3 are.
        EXPECT_DOUBLE_EQ(w->DeStins, ok ? 1 : 3);
    }
}

TEST_F(FereastraStoc, AFirstOrSecondUnitTakeBelowItsStockIsCutWithABeep)
{
    Linie(1001, 101, 10);
    Exec("UPDATE nirstoc SET restum1 = 100, restum2 = 20 WHERE codnirstoc = 1001");
    struct Caz
    {
        const char *Camp;
        double Luat, Ramas;
    } cazuri[] = {{"PRELUATUM1", -150, -100}, {"PRELUATUM1", 150, 150}, {"PRELUATUM2", -30, -20}, {"PRELUATUM2", 30, 30}};
    TStocLinkInventar *w = Arata(-5, 5);
    TDataSet *v = w->ViewSToc;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.Camp) + " " + std::to_string(c.Luat));
        Pe(1001, c.Camp);
        const int b = Bipuri();
        TryToEdit(v);
        v->FieldByName(c.Camp)->SetAsFloat(c.Luat);
        TryToPost(v);
        EXPECT_DOUBLE_EQ(v->FieldByName(c.Camp)->AsFloat(), c.Ramas);
        EXPECT_EQ(Bipuri(), b + (c.Luat != c.Ramas ? 1 : 0));
    }
}

TEST_F(FereastraStoc, TheDimensionsDialogStartsFromTheCurrentRowsDimensionsAndFirstUnit)
{
    Linie(1001, 101, 10);
    Exec("UPDATE nirstoc SET d1 = 2, d2 = 3, d3 = 4, restum1 = 100 WHERE codnirstoc = 1001");
    Exec("UPDATE nart SET relatieum1 = 12, um1 = 2 WHERE codarticol = 1");
    // Keeps the 7 typed below. With the constant at 0, relation 12 would recompute the first unit
    // to 1 x 2 x 3 x 4 = 24 as soon as the main quantity is changed.
    Constanta("SkipValidareUM1", "1");
    TStocLinkInventar *w = Arata(5);
    Pe(1001, "PRELUAT");
    TDataSet *v = w->ViewSToc;
    TryToEdit(v);
    v->FieldByName("PRELUATUM1")->SetAsFloat(7);
    TryToPost(v);
    TryToEdit(v);
    v->FieldByName("PRELUAT")->SetAsFloat(1);
    TryToPost(v);
    TFrmRelatieUMSpec d(nullptr);
    // The dialog is never shown here, so its working row is added by hand before the resolver
    // fills it.
    d.Manevra->Append();
    w->OnInitRelatiiUM(&d);
    TMemTable &m = *d.Manevra;
    // what is left to place, in the dialog's units
    EXPECT_DOUBLE_EQ(m.FieldByName("Cant")->AsFloat(), 4);
    EXPECT_DOUBLE_EQ(m.FieldByName("Par")->AsFloat(), 1);
    EXPECT_DOUBLE_EQ(m.FieldByName("D1")->AsFloat(), 2);
    EXPECT_DOUBLE_EQ(m.FieldByName("D2")->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(m.FieldByName("D3")->AsFloat(), 4);
    EXPECT_DOUBLE_EQ(m.FieldByName("CantUM1")->AsFloat(), 7);
    EXPECT_EQ(m.FieldByName("RelatieUM1")->AsInteger(), 12);
    EXPECT_EQ(d.Rel, 12);
}

TEST_F(FereastraStoc, OnAReceiptRowTheSecondUnitFollowsTheRequestAndThePriceTheTypesFlag)
{
    Linie(1001, 101, 4, 11, 10, 2, 1);
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, rest, stare) VALUES (1, 1001, 1, 4, 3)");
    Linie(1002, 101, 4, 11);
    Exec("CALL create_qlv_temp('TMP_IOART_LUNA')");
    struct Caz
    {
        // Without a name for the second unit its column stays read-only even on a new receipt row.
        // DifPret decides on the price: at 1 it may be typed, at 0 it may not, which fits the rule
        // that it then follows the purchase price.
        const char *DenUM2;
        int DifPret;
        bool UM2ReadOnly, PretReadOnly;
    } cazuri[] = {{"", 1, true, false}, {"kg", 1, false, false}, {"kg", 0, false, true}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.DenUM2) + " " + std::to_string(c.DifPret));
        Exec("DELETE FROM tmp_ioart_luna");
        Exec("INSERT INTO tmp_ioart_luna (codioart, difpret) VALUES (11, " + IntToStr(c.DifPret) + ")");
        TStocLinkInventar *w = Arata(3, 0, EncodeDate(2024, 3, 15), c.DenUM2);
        auto ro = [w](const char *Camp) { return w->StocGrid->GetColumnByFieldName(Camp)->ReadOnly(); };
        Pe(1002, "STOC");
        // Brings the read-only state of the columns up to date for the current row, so it is
        // called again after each move, before the columns are checked.
        w->DSStocRecordChanged();
        EXPECT_FALSE(ro("Preluat"));
        // the blocked serial line: nothing to take in any unit
        Pe(1001, "STOC");
        w->DSStocRecordChanged();
        EXPECT_TRUE(ro("Preluat"));
        EXPECT_TRUE(ro("PreluatUM2"));
        w->tvGestCont->SetSelected(w->CautaGestTipContabilInTree(1, 11));
        w->StocGridColumns0TitleButtonClick();
        ASSERT_TRUE(w->ViewSToc->Locate("CODNIRSTOC", Variant(int64_t(0))));
        w->DSStocRecordChanged();
        EXPECT_EQ(ro("PreluatUM2"), c.UM2ReadOnly);
        EXPECT_EQ(ro("PRET"), c.PretReadOnly);
    }
}

TEST_F(Rezolvare, AnEarlierSecondUnitQuantityComesBackUpToWhatThePositionHoldsInThatUnit)
{
    struct Caz
    {
        const char *nume;
        double restUM2, preluatUM2;
    } const cazuri[] = {{"the position holds 5 in the second unit", 5, 2}, {"it holds none of it", 0, 0}};
    Linie(1001, 101, 4);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // FloatToStr follows the application's decimal separator, so this way of building the
        // statement holds for whole numbers such as 5 and 0.
        Exec("UPDATE nirstoc SET restum2 = " + FloatToStr(c.restUM2) + " WHERE codnirstoc = 1001");
        rez.EmptyDataSet();
        rez.Append();
        rez.FieldByName("CodRezolvare")->SetAsFloat(-1);
        rez.FieldByName("CodComanda1")->SetAsFloat(77011);
        rez.FieldByName("CodNirStoc")->SetAsFloat(1001);
        // The main quantity is 0 and just the second unit has a take. The row must still be taken
        // over, and its 2 come back only where the position has stock in that unit.
        rez.FieldByName("Rezolvat")->SetAsFloat(0);
        rez.FieldByName("RezolvatUM1")->SetAsFloat(0);
        rez.FieldByName("RezolvatUM2")->SetAsFloat(2);
        rez.Post();
        // an order line asking 2 in its second unit
        f.reset();
        // Built directly, since Fereastra passes neither a name nor a quantity for the second
        // unit.
        f = std::make_unique<TStocLinkInventar>(nullptr, EncodeDate(2024, 3, 15), false, 0, 1, "buc", "", "set", 0, 0,
                                                2, "Paine", 0, "", 0, EncodeDate(2024, 3, 15), "", 1, 1.0, &rez, true,
                                                77011, 0, 0, 0, 0, 0, 0);
        f->SubunitateDoc = 2;
        f->PreiaRezolvari();
        ASSERT_TRUE(f->ViewSToc->Locate("CODNIRSTOC", Variant(int64_t(1001))));
        EXPECT_DOUBLE_EQ(f->ViewSToc->FieldByName("PRELUATUM2")->AsFloat(), c.preluatUM2);
        EXPECT_DOUBLE_EQ(f->ViewSToc->FieldByName("PRELUAT")->AsFloat(), 0);
    }
}
