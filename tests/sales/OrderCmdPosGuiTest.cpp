// An order's cash-register receipt, packing list and launch export over the sandbox, offscreen: the receipt's
// refusals, its lines per reservation, prices and order; the packing lines following the order lines, the contract's
// packaging and the package counts; the launch files byte for byte.
#include "tests/sales/OrderWindowFixture.h"
#include "tests/retail/emulation/StocheazaBon.h"

#include "documents/generator/AddNewDoc.h"
#include "framework/data/QlvDBTables.h"
#include "integrations/packing/PackingFrm.h"
#include "lists/ListaExport.h"
#include "retail/emulation/EmulareCMDB.h"
#include "retail/touchpos/VPosDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <vector>

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
// Adds orders whose line codes are known in advance. The rows are written with SQL and the window
// is opened over them, so a test can name a line both in later SQL and in the texts it expects,
// without asking the database what code it received.
class OrderCmdPos : public OrderWindow
{
protected:
    // A stored order of partner 7001 with these lines ("col = value, ..." each) and the window over it; the lines'
    // codes are the order's code times 10 plus their rank.
    TFrmComenzi *Comanda(std::vector<String> Linii, int32_t Tip = 18, const String &Antet = "partener = 7001")
    {
        return Stocata(Tip, Antet,
                       [this, Linii](TComandDB *)
                       {
                           int64_t n = 0;
                           for (const String &l : Linii)
                           {
                               const String cod = Linie(++n);
                               // The row goes in with its keys and defaults first (type '=',
                               // parity 1), and the caller's assignments follow as an update. A
                               // test can therefore override a default, as with tiplinie = 'S' or
                               // paritate = 12, which a second mention in the insert would not
                               // allow. An entry must hold at least one assignment, or the UPDATE
                               // is not valid SQL.
                               Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, tiplinie, paritate) "
                                    "VALUES (" +
                                    cod + ", " + IntToStr(codComanda) + ", " + IntToStr(n) + ", '=', 1)");
                               Exec("UPDATE comanda1 SET " + l + " WHERE codcomanda1 = " + cod);
                           }
                       });
    }
    String Linie(int64_t n) const { return IntToStr(codComanda * 10 + n); }
    using OrderWindow::Linie;
};

// ---- cash-register receipts ----

struct Bon
{
    // "quantity/stock position/without stock/price/discount/order line" of each receipt line, in order
    std::vector<String> linii;
    String client;
    // Counts the calls of the replaced receipt step. It stays 0 when a refusal, a No or a
    // cancelled register choice stops the generation earlier, which is how the tests tell where it
    // stopped.
    int rulari = 0;
    // Copied while the receipt is being filled, because the module and its flag are no longer
    // there to look at after the click.
    bool dinComanda = false;
};

// Twelve significant digits without trailing zeros, so 4.0 reads "4" and 2.5 reads "2.5". Prices
// in the receipt lines use two fixed decimals instead, so 119 reads "119.00".
String Nr(double v)
{
    return QString::number(v, 'g', 12);
}

// Builds the function that takes the place of the generator's own receipt step. It opens the
// receipt, appends one, notes what the append brought in from the order and cancels it. The Bon is
// captured by reference, so it must outlive the click that runs the function.
std::function<int64_t(TAddNewDoc &)> RulareBon(Bon &r)
{
    return [&r](TAddNewDoc &g) -> int64_t
    {
        ++r.rulari;
        // The cast is unchecked, so this function fits only a generator whose XDB really is a
        // TEmulareDB.
        auto *e = static_cast<TEmulareDB *>(g.XDB);
        r.dinComanda = e->FromComanda;
        e->Emulare->Open();
        e->Emulare->SkipCancelMess = true;
        // The lines read below are already there after this append; nothing else in this function
        // writes them. FromComanda is noted before it, while the generation from the order is
        // under way.
        e->Emulare->NetAppend();
        TDataSet *l = e->Emulare1;
        for (l->First(); !l->Eof(); l->Next())
            r.linii.push_back(Nr(l->Fields(fEMULARE1_Cant)->AsFloat()) + "/" + IntToStr(l->Fields(fEMULARE1_CodNirStocRez)->AsLargeInt()) +
                              "/" + IntToStr(l->Fields(fEMULARE1_FaraStoc)->AsLargeInt()) + "/" +
                              QString::number(l->Fields(fEMULARE1_Pret)->AsFloat(), 'f', 2) + "/" +
                              Nr(l->Fields(fEMULARE1_Discount)->AsFloat()) + "/" +
                              IntToStr(l->Fields(fEMULARE1_CodComanda1)->AsLargeInt()));
        r.client = e->Emulare->Fields(fEMULARE_InfoClient)->AsString();
        // Cancelling comes after the lines and the client have been copied out, since the receipt
        // is given up here. No receipt row is saved that a later generation could take for an
        // earlier receipt of the order.
        e->Emulare->NetCancel();
        e->Emulare->Close();
        return -1;
    };
}

TEST_F(OrderCmdPos, AReceiptIsRefusedForAClosedOrderAndForOneWithoutRegisterLines)
{
    // Each case breaks one condition and meets the other. The closed order has a line with
    // modinchidere = 1, so only its header can cause the refusal; the second order is open, but
    // its single line has modinchidere = 0.
    struct Caz
    {
        const char *nume;
        String antet, linie, mesaj;
    } cazuri[] = {
        {"closed", "partener = 7001, inchisa = 1", "modinchidere = 1, cantacceptat = 1",
         "``Comanda inchisa. Nu poti genera bon"},
        {"no register line", "partener = 7001", "modinchidere = 0, cantacceptat = 1",
         "Comanda nu are resturi cu modalitate de inchidere  = \"Casa de marcat\"``"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Comanda({c.linie}, 18, c.antet);
        Bon r;
        f->AdaugaBon = RulareBon(r);
        // The chooser hands the register type back through its parameter and returns true for a
        // choice made. Returning false means cancelled, as the test of the cancelled choice uses
        // it.
        f->AlegeTipCasaMarcat = [](int32_t &t)
        {
            t = 2;
            return true;
        };
        Mesaj m;
        ExpectMessage(m);
        f->Generareebonlacasademarcat1Click(nullptr);
        EXPECT_EQ(Shown(m.text), Shown(c.mesaj));
        EXPECT_EQ(r.rulari, 0);
    }
}

TEST_F(OrderCmdPos, AnEarlierReceiptOfTheOrderIsAskedAboutAndNoStops)
{
    Comanda({"modinchidere = 1, cantacceptat = 1, pu = 10"});
    // The earlier receipt is recognised by the order line's code on a receipt line. One emulare1
    // row is enough, without a receipt header.
    Exec("INSERT INTO emulare1 (codemulare1, codcomanda1) VALUES (990001, " + Linie(1) + ")");
    Bon r;
    f->AdaugaBon = RulareBon(r);
    int cereri = 0;
    f->AlegeTipCasaMarcat = [&](int32_t &t)
    {
        ++cereri;
        t = 2;
        return true;
    };
    String intrebare;
    // The handler must be registered before the click, because the dialog opens and closes inside
    // it. The cast to a reference throws if the window that opens is not a message dialog, so a
    // different window cannot pass for the question.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &d = dynamic_cast<TMessageForm &>(form);
            intrebare = d.MsgLAbel->Caption();
            h.Click(d.BtnNu);
        });
    f->Generareebonlacasademarcat1Click(nullptr);
    EXPECT_EQ(Shown(intrebare), Shown("``A mai fost emis bon la casa de marcat pentru aceasta comanda. ##Continui ?"));
    // After No, neither the register choice nor the receipt step may have been reached. Both
    // counters carry on into the second click, so the single run found at the end belongs to the
    // Yes.
    EXPECT_EQ(cereri, 0);
    EXPECT_EQ(r.rulari, 0);
    // Yes goes on to the register choice and the receipt
    h.ExpectModal([&](TCustomForm &form) { h.Click(dynamic_cast<TMessageForm &>(form).BtnDa); });
    f->Generareebonlacasademarcat1Click(nullptr);
    EXPECT_EQ(r.rulari, 1);
}

TEST_F(OrderCmdPos, ANewOrderNeverAsksAndACancelledRegisterChoiceMakesNothing)
{
    // This order exists in the window but has not been stored, so its code is still 0. That is
    // what makes the stray receipt line inserted below, with codcomanda1 = 0, a possible false
    // match.
    Fereastra(18, {}, [](TDataSet *h) { h->FieldByName("Partener")->SetAsInteger(7001); });
    Linie([](TDataSet *l) { l->FieldByName("ModInchidere")->SetAsInteger(1); });
    // a receipt line naming the new order's code 0 must not count
    Exec("INSERT INTO emulare1 (codemulare1, codcomanda1) VALUES (990002, 0)");
    Bon r;
    f->AdaugaBon = RulareBon(r);
    int cereri = 0;
    f->AlegeTipCasaMarcat = [&](int32_t &)
    {
        ++cereri;
        return false;
    };
    f->Generareebonlacasademarcat1Click(nullptr);
    EXPECT_EQ(cereri, 1) << "no question came before the register choice";
    EXPECT_EQ(r.rulari, 0);
    // The cancelled choice must leave no receipt module attached to the window. The same is
    // checked after a completed receipt and after a failure.
    EXPECT_EQ(f->TEmul, nullptr);
}

TEST_F(OrderCmdPos, AReceiptSellsEachReservationAndTheRestWithoutStockSalesBeforeReturns)
{
    for (bool doarRezervari : {false, true})
    {
        SCOPED_TRACE(doarRezervari ? "only from reservations" : "with the rest");
        // a returned service: the reservations rule binds only stock lines
        Comanda({"modinchidere = 1, tiplinie = 'S', cantacceptat = -1, pu = 50, proctva = 0, valoare = -50",
                 "modinchidere = 1, cantacceptat = 10, pu = 100, proctva = 19, procdisc = -10, valoare = 1000",
                 "modinchidere = 0, cantacceptat = 5, pu = 1, valoare = 5"});
        // the second line reserved as 4 and 3 on two stock positions
        const String livr = IntToStr(codComanda);
        Exec("INSERT INTO livr (codlivr, codcomanda) VALUES (" + livr + ", " + livr + ")");
        // Reserves 4 and 3 of the 10 ordered, so 3 remain without stock. Those last 3 are what the
        // two passes of the loop treat differently.
        for (auto [poz, cant] : {std::pair<int64_t, double>{97301, 4}, {97302, 3}})
        {
            // Adding ten times the order's code keeps the keys of the two passes apart, as both
            // orders stay in the tables. For order 123 the positions 97301 and 97302 give 98531
            // and 98532. The same number serves as the key in both livrtot and livr1.
            const String rand = IntToStr(poz + codComanda * 10);
            Exec("INSERT INTO livrtot (codlivrtot, codcomanda1, codiesint1, cant) VALUES (" + rand + ", " + Linie(2) +
                 ", " + Linie(2) + ", " + FloatToStr(cant) + ")");
            Exec("INSERT INTO livr1 (codlivr1, codlivr, codlivrtot, codies1, codnirstoc, cant) VALUES (" + rand + ", " +
                 livr + ", " + rand + ", " + Linie(2) + ", " + IntToStr(poz) + ", " + FloatToStr(cant) + ")");
        }
        // The reservations were written behind the window's back, after the order had been loaded,
        // so the data is read again before the receipt is made.
        m->ComandTable->NetRefresh();
        f->BonDoarDinRezervari = doarRezervari;
        Bon r;
        f->AdaugaBon = RulareBon(r);
        f->AlegeTipCasaMarcat = [](int32_t &t)
        {
            t = 2;
            return true;
        };
        f->Generareebonlacasademarcat1Click(nullptr);
        ASSERT_EQ(r.rulari, 1);
        EXPECT_TRUE(r.dinComanda);
        // The flag was true during the run and must not survive it. Either the global module is
        // gone or its flag is down; a flag left up would make a later receipt look as if it came
        // from an order.
        EXPECT_FALSE(EmulareDB && EmulareDB->FromComanda);
        EXPECT_EQ(f->TEmul, nullptr);
        EXPECT_EQ(r.client, String("Client SRL"));
        // The price is 100 with 19% VAT, so 119.00. The reserved parts name their stock position
        // and have 0 for without stock; the remaining 10 - 4 - 3 = 3 have position 0 and 1 for
        // without stock, and are left out when only reservations may be sold. The third order line
        // has modinchidere = 0 and does not appear.
        std::vector<String> asteptat = {"4/97301/0/119.00/-10/" + Linie(2), "3/97302/0/119.00/-10/" + Linie(2)};
        if (!doarRezervari)
            asteptat.push_back("3/0/1/119.00/-10/" + Linie(2));
        // The returned service is the order's first line but comes last on the receipt, after the
        // sales. With VAT 0 its price stays 50.00, and it is kept in both passes although it has
        // no reservation.
        asteptat.push_back("-1/0/1/50.00/0/" + Linie(1));
        EXPECT_EQ(r.linii, asteptat);
    }
}

TEST_F(OrderCmdPos, ReceiptPricesAddVatUnlessTheOrderHoldsRetailPrices)
{
    struct Caz
    {
        const char *nume;
        int32_t amanunt;
        const char *pret;
    } cazuri[] = {{"without retail prices", 0, "119.00"}, {"with retail prices", 1, "100.00"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Without retail prices 100 becomes 100 * 1.19 = 119.00; with pretamanunt = 1 it is taken
        // as it stands. The discount is stored here as 10 and in the previous test as -10, and
        // both reach the receipt as -10.
        Comanda({"modinchidere = 1, cantacceptat = 2, pu = 100, proctva = 19, procdisc = 10, valoare = 200"}, 18,
                "partener = 7001, pretamanunt = " + IntToStr(c.amanunt));
        Bon r;
        f->AdaugaBon = RulareBon(r);
        f->AlegeTipCasaMarcat = [](int32_t &t)
        {
            t = 2;
            return true;
        };
        f->Generareebonlacasademarcat1Click(nullptr);
        EXPECT_EQ(r.linii, (std::vector<String>{"2/0/1/" + String(c.pret) + "/-10/" + Linie(1)}));
    }
}

TEST_F(OrderCmdPos, AFailureWhileFillingTheReceiptStillClearsTheOrderFlag)
{
    Comanda({"modinchidere = 1, cantacceptat = 1, pu = 10"});
    f->AlegeTipCasaMarcat = [](int32_t &t)
    {
        t = 2;
        return true;
    };
    // Shows that the receipt step was reached with a module in place. The pointer is compared with
    // null and not followed, because the module is destroyed with the generator before the check.
    TEmulareDB *vazut = nullptr;
    f->AdaugaBon = [&](TAddNewDoc &g) -> int64_t
    {
        vazut = static_cast<TEmulareDB *>(g.XDB);
        throw Exception("casa");
    };
    EXPECT_THROW(f->Generareebonlacasademarcat1Click(nullptr), Exception);
    EXPECT_NE(vazut, nullptr);
    EXPECT_EQ(f->TEmul, nullptr);
    EXPECT_EQ(EmulareDB, nullptr) << "the generator's module went with it";
}

TEST_F(OrderCmdPos, AReceiptSavedThroughTheEmulationModuleIsReadBackInAnotherSession)
{
    TQlvDBModule::AllocModule(EmulareDB, &TEmulareDB::Make, a);
    TEmulareDB *e = EmulareDB;
    // The list serves as the receipt table's current view, so it has to outlive that use. The view
    // is therefore detached and the module released further down, while this local is still in
    // scope.
    BrowseList bonuri(a, "SELECT codemulare FROM emulare ORDER BY codemulare", "PKG_EMULARE");
    e->Emulare->SetConnection(a);
    e->Emulare->SetCurrentView(&bonuri);
    e->Emulare->Open();
    e->Emulare->NetAppend();
    e->Emulare->Fields(fEMULARE_CodPart)->SetAsInteger(7001);
    for (double cant : {2.5, 1.0})
    {
        e->Emulare1->Append();
        e->Emulare1->Fields(fEMULARE1_Cant)->SetAsFloat(cant);
        e->Emulare1->Fields(fEMULARE1_CodComanda1)->SetAsInteger(4242);
        e->Emulare1->Post();
    }
    // The flag is global, so it is raised just for the save and lowered right after it. Left up,
    // it would also affect the dialogs that later steps mean to answer themselves.
    MsgDlgUnattended = true;
    StocheazaBon(e);
    MsgDlgUnattended = false;
    e->Emulare->Close();
    e->Emulare->SetCurrentView(nullptr);
    TQlvDBModule::ReleaseModule(EmulareDB);
    // A second session sees committed rows only. Reading through the first connection would also
    // find rows that were written but not committed.
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // The line numbers after the @ were not set by the test, so the expected 1 and 2 also show
    // that the lines are numbered in the order they were appended.
    EXPECT_EQ(Scalar(b, "SELECT e.codpart || ':' || string_agg(e1.cant::numeric(15,2) || '@' || e1.indexlocal, ',' "
                        "ORDER BY e1.indexlocal) FROM emulare e JOIN emulare1 e1 ON e1.codemulare = e.codemulare "
                        "WHERE e1.codcomanda1 = 4242 GROUP BY e.codpart"),
              "7001:2.50@1,1.00@2");
    b->Close();
}

// The generator's own run: the receipt window opens on the filled receipt, which is saved there; the next receipt of
// the order is asked about.
TEST_F(OrderCmdPos, AReceiptSavedInItsWindowIsCountedByTheNextGeneration)
{
    // The receipt step is not replaced in this test, so the generator opens its real window. The
    // right is granted beforehand, and the modal handler below does the user's part.
    DrepturiAccess->Append();
    DrepturiAccess->Fields(0)->SetAsString("CasaM");
    DrepturiAccess->Fields(1)->SetAsInteger(63);
    DrepturiAccess->Post();
    Comanda({"modinchidere = 1, cantacceptat = 2, pu = 10, proctva = 0, valoare = 20"});
    f->AlegeTipCasaMarcat = [](int32_t &t)
    {
        t = 2;
        return true;
    };
    // Starts at -1 so that a window that never opened cannot be confused with a receipt that
    // opened without lines.
    int linii = -1;
    String fereastra;
    // The module is looked up inside the handler because it belongs to the running generation. The
    // receipt has to be saved here, before the modal result closes the window.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            fereastra = form.ClassName();
            TEmulareDB *e = EmulareDB;
            ASSERT_NE(e, nullptr);
            EXPECT_TRUE(e->FromComanda);
            linii = e->Emulare1->RecordCount();
            MsgDlgUnattended = true;
            StocheazaBon(e);
            MsgDlgUnattended = false;
            form.SetModalResult(mrOk);
        });
    f->Generareebonlacasademarcat1Click(nullptr);
    EXPECT_EQ(fereastra, String("TEmulareFrm"));
    EXPECT_EQ(linii, 1);
    // The partner 7001 was not entered on the receipt by the test, so finding it in the saved
    // header shows that it came over from the order.
    EXPECT_EQ(Val("SELECT string_agg(e1.cant::numeric(15,2) || '/' || e.codpart, ',') FROM emulare1 e1 JOIN emulare e "
                  "ON e.codemulare = e1.codemulare WHERE e1.codcomanda1 = " +
                  Linie(1)),
              "2.00/7001");
    String intrebare;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &d = dynamic_cast<TMessageForm &>(form);
            intrebare = d.MsgLAbel->Caption();
            h.Click(d.BtnNu);
        });
    f->Generareebonlacasademarcat1Click(nullptr);
    // The text is filled in only by the handler, so a non-empty one proves that the saved receipt
    // led to the question. The No then ends the second generation.
    EXPECT_FALSE(intrebare.isEmpty());
}

// ---- packing ----

// The packing lines of the order as "line/article/quantity/primary packaging", by line.
std::vector<String> Impachetare(TComandDB *m)
{
    std::vector<String> r;
    TMemTable c(nullptr);
    // Reading through a cloned cursor leaves the current row of the real packing lines where it
    // was. The tests rely on that row, since PuneAmbalaj acts on it.
    c.CloneCursor(*m->Detaliu("PACKING1"));
    for (c.First(); !c.Eof(); c.Next())
        r.push_back(IntToStr(c.Fields(fpacking1::CodDoc1)->AsLargeInt()) + "/" +
                    IntToStr(c.Fields(fpacking1::CodObiect)->AsLargeInt()) + "/" +
                    QString::number(c.Fields(fpacking1::CantComanda)->AsFloat(), 'g', 12) + "/" +
                    c.Fields(fpacking1::DenAmbPrimar)->AsString());
    // Makes the result independent of the order of the rows. The comparison is between texts, so
    // it agrees with the order of the line codes as long as these have the same number of digits.
    std::sort(r.begin(), r.end());
    return r;
}

TEST_F(OrderCmdPos, PackingLinesFollowTheOrderLinesInBaseUnits)
{
    // The quantity to pack is the accepted quantity times the parity: 10 * 12 = 120 for the first
    // line. The second keeps the default parity 1 and stays at 3.
    Comanda({"codobiect = 1, cantacceptat = 10, paritate = 12", "codobiect = 2, cantacceptat = 3"});
    ASSERT_NE(f->FrmPacking, nullptr);
    // Starts as the opposite of the expected value, so the check fails if the replaced show step
    // is not called.
    bool citire = true;
    int aratari = 0;
    f->ArataPacking = [&](TFrmPacking *p)
    {
        ++aratari;
        citire = p->readOnly;
    };
    // The order must be in edit before the button is pressed. On an order that is only viewed the
    // same click makes no packing lines and opens the window read-only, as the next test shows.
    m->ComandTable->NetEdit();
    f->packingBtnClick(nullptr);
    EXPECT_EQ(aratari, 1);
    EXPECT_FALSE(citire);
    EXPECT_EQ(m->PACKING->RecordCount(), 1);
    EXPECT_EQ(Impachetare(m), (std::vector<String>{Linie(1) + "/1/120/", Linie(2) + "/2/3/"}));

    // a packaging chosen for the first line is lost when its article changes (the line's own reaction brings the
    // list in step)
    TDataSet *p = m->Detaliu("PACKING1");
    ASSERT_TRUE(p->Locate("coddoc1", Variant(static_cast<long long>(StrToInt64(Linie(1))))));
    // Sets the packaging of level 1 on the current packing line, with its code, name, rows and
    // capacity. The Locate before it is what selects the line.
    f->FrmPacking->PuneAmbalaj(1, 77, "Cutie", 0, 12);
    TDataSet *l = L();
    ASSERT_TRUE(l->Locate("CodComanda1", Variant(static_cast<long long>(StrToInt64(Linie(1))))));
    l->Edit();
    l->FieldByName("CodObiect")->SetAsInteger(3);
    l->Post();
    EXPECT_EQ(Impachetare(m), (std::vector<String>{Linie(1) + "/3/120/", Linie(2) + "/2/3/"}));

    // a quantity change keeps the row and its packaging
    ASSERT_TRUE(p->Locate("coddoc1", Variant(static_cast<long long>(StrToInt64(Linie(2))))));
    // With a capacity of 2, the 3 pieces make 1.5 packages. After the quantity goes to 5 the count
    // must become 5 / 2 = 2.5, which shows that the kept packaging is also computed again.
    f->FrmPacking->PuneAmbalaj(1, 77, "Cutie", 0, 2);
    ASSERT_TRUE(l->Locate("CodComanda1", Variant(static_cast<long long>(StrToInt64(Linie(2))))));
    l->Edit();
    l->FieldByName("CantAcceptat")->SetAsFloat(5);
    l->Post();
    EXPECT_EQ(Impachetare(m), (std::vector<String>{Linie(1) + "/3/120/", Linie(2) + "/2/5/Cutie"}));
    ASSERT_TRUE(p->Locate("coddoc1", Variant(static_cast<long long>(StrToInt64(Linie(2))))));
    EXPECT_DOUBLE_EQ(p->Fields(fpacking1::CantAmb)->AsFloat(), 2.5) << "the counts follow the new quantity";

    // a deleted line's packing line goes the next time the list is brought in step
    ASSERT_TRUE(l->Locate("CodComanda1", Variant(static_cast<long long>(StrToInt64(Linie(1))))));
    l->Delete();
    f->packingBtnClick(nullptr);
    EXPECT_EQ(Impachetare(m), (std::vector<String>{Linie(2) + "/2/5/Cutie"}));
}

TEST_F(OrderCmdPos, APackingOpenedOnAnOrderOnlyViewedChangesNothingAndIsReadOnly)
{
    Comanda({"codobiect = 1, cantacceptat = 10, paritate = 12"});
    bool citire = false;
    f->ArataPacking = [&](TFrmPacking *p) { citire = p->readOnly; };
    // There is no NetEdit before this click, and that is the whole difference from the previous
    // test.
    f->packingBtnClick(nullptr);
    EXPECT_TRUE(citire);
    EXPECT_TRUE(m->PACKING->IsEmpty());
    EXPECT_TRUE(m->Detaliu("PACKING1")->IsEmpty());
    // nor does a change of the lines make a packing list the order does not have
    f->updatePackingData();
    EXPECT_TRUE(m->Detaliu("PACKING1")->IsEmpty());
}

TEST_F(OrderCmdPos, AContractLineTakesTheContractsPackagingAndOneWithoutGetsQuantitiesOnly)
{
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (97401, 1, 'Cutie carton'), (97402, 1, 'Palet') "
         "ON CONFLICT (codobiect) DO UPDATE SET denumire = EXCLUDED.denumire");
    // The two packagings of article 1 are a box of 12 in 3 rows and a pallet of 4 with 0 rows.
    // Their names are found through codobiectreturn, which points to the articles inserted above.
    Exec("INSERT INTO nartamb (codnartamb, codobiect, codobiectreturn, cant, nr_randuri, umsec) VALUES "
         "(97411, 1, 97401, 12, 3, 1), (97412, 1, 97402, 4, 0, 1)");
    Exec("INSERT INTO packing (codpacking, codcomanda, tipdoc) VALUES (97421, 5, 27)");
    Exec("INSERT INTO packing1 (codpacking1, codpacking, coddoc1, codobiect, codamb_primar, codamb_secundar, "
         "codamb_tertiar) VALUES (97431, 97421, 555, 1, 97411, 97412, 0)");
    Comanda({"codobiect = 1, cantacceptat = 100, tipsursa = 27, codsursa = 555",
             "codobiect = 1, cantacceptat = 7, tipsursa = 27, codsursa = 556"});
    f->ArataPacking = [](TFrmPacking *) {};
    m->ComandTable->NetEdit();
    f->packingBtnClick(nullptr);
    TDataSet *p = m->Detaliu("PACKING1");
    using namespace fpacking1;
    ASSERT_TRUE(p->Locate("coddoc1", Variant(static_cast<long long>(StrToInt64(Linie(1))))));
    EXPECT_EQ(p->Fields(CodAmbPrimar)->AsLargeInt(), 97411);
    EXPECT_EQ(p->Fields(CodAmbSecundar)->AsLargeInt(), 97412);
    EXPECT_EQ(p->Fields(DenAmbPrimar)->AsString(), String("Cutie carton"));
    EXPECT_EQ(p->Fields(DenAmbSecundar)->AsString(), String("Palet"));
    EXPECT_DOUBLE_EQ(p->Fields(CantXPrimar)->AsFloat(), 12);
    EXPECT_DOUBLE_EQ(p->Fields(NrRandXPrimar)->AsFloat(), 3);
    EXPECT_TRUE(p->Fields(NrRandXSecundar)->IsNull()) << "rows of 0 are not copied";
    // 100 pieces at 12 to a box are 8.33 boxes, rounded up to 9 because the boxes go on into
    // pallets. The outermost level is not rounded up: 9 / 4 = 2.25 pallets.
    EXPECT_DOUBLE_EQ(p->Fields(CantAmbXPrimar)->AsFloat(), 9);
    EXPECT_DOUBLE_EQ(p->Fields(CantAmb)->AsFloat(), 2.25);
    ASSERT_TRUE(p->Locate("coddoc1", Variant(static_cast<long long>(StrToInt64(Linie(2))))));
    EXPECT_EQ(p->Fields(CodAmbPrimar)->AsLargeInt(), 0);
    EXPECT_DOUBLE_EQ(p->Fields(CantComanda)->AsFloat(), 7);
    // Without a chosen packaging the line still gets its quantity, but the count stays empty and
    // not 0.
    EXPECT_TRUE(p->Fields(CantAmb)->IsNull());
}

TEST_F(OrderCmdPos, ThePackingListIsSavedWithTheOrderOnItsNewLines)
{
    // the header the save asks for: a number, a partner with its location and fiscal code
    Fereastra(18, {},
              [](TDataSet *t)
              {
                  // The header fields are reached by position, so these pairs depend on the column
                  // order of the order's table and must follow it if it changes.
                  for (auto [pos, v] : {std::pair{6, 1}, std::pair{9, 1}, std::pair{20, 3}, std::pair{22, 1},
                                        std::pair{11, 2024}, std::pair{12, 1}})
                      t->Fields(pos)->SetAsLargeInt(v);
              });
    Linie(
        [](TDataSet *l)
        {
            l->FieldByName("TipLinie")->SetAsString("=");
            l->FieldByName("CuLansare")->SetAsInteger(0);
            l->FieldByName("CantAcceptat")->SetAsFloat(10);
            l->FieldByName("RestAcceptat")->SetAsFloat(10);
            l->FieldByName("Paritate")->SetAsFloat(12);
        });
    f->ArataPacking = [](TFrmPacking *) {};
    f->packingBtnClick(nullptr);
    ASSERT_EQ(m->Detaliu("PACKING1")->RecordCount(), 1);
    std::vector<String> mesaje;
    // The earlier handler is kept and still called, so the save gets the answers it would get
    // anyway. The wrapper just records the texts, and the loop after the save turns each one into
    // a failure that shows what the save objected to.
    auto mesajVechi = m->Mesaj;
    m->Mesaj = [&](const String &s, int32_t t)
    {
        mesaje.push_back(s);
        return mesajVechi(s, t);
    };
    MsgDlgUnattended = true;
    m->ComandTable->NetPost();
    MsgDlgUnattended = false;
    for (const String &s : mesaje)
        ADD_FAILURE() << s.toStdString();
    // The new order receives its code during the save, so the test reads it back as the highest
    // code in the table.
    const String cod = Val("SELECT max(codcomanda) FROM comanda");
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // The packing line was made before the order line had its stored code. If it still held the
    // old one, the LEFT JOIN would find no order line, the comparison would be null and string_agg
    // would skip it, so "120.00:true" could not result. The quantity is 10 * 12.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(p1.cantcomanda::numeric(15,2) || ':' || (p1.coddoc1 = c1.codcomanda1), ',') "
                        "FROM packing p JOIN packing1 p1 ON p1.codpacking = p.codpacking LEFT JOIN comanda1 c1 ON "
                        "c1.codcomanda1 = p1.coddoc1 WHERE p.codcomanda = " +
                            cod),
              "120.00:true");
    b->Close();
}

// The package counts of a packing line (the capacities and rows per level, the quantity to pack).
struct Nivele
{
    const char *nume;
    double q;
    // The packaging code for each level, from the innermost out. A 0 means that the level is not
    // used.
    std::array<int64_t, 3> amb;
    std::array<Variant, 3> cap, randuri;
    // counts per level, the outermost count and the per-row quantity of the first level (empty: cleared)
    String x1, x2, x3, cantAmb, rand1;
};

// In the three-level case 100 / 12 = 8.33 becomes 9, 9 / 4 = 2.25 becomes 3, and 3 / 2 = 1.5 stays
// as the outermost count. An empty capacity counts as 1, so 7.5 stays 7.5 alone and becomes 8 with
// a level after it. Per row, 12 in 3 rows gives 4, and without rows the full 12. With no primary
// packaging the counts are emptied even if a second level is set.
TEST_F(OrderCmdPos, PackageCountsRoundUpEveryLevelButTheOutermost)
{
    const Variant nul;
    const Nivele cazuri[] = {
        {"one level", 100, {1, 0, 0}, {Variant(12.0), nul, nul}, {nul, nul, nul}, "8.33", "", "", "8.33", "12"},
        {"one level in 3 rows",
         100,
         {1, 0, 0},
         {Variant(12.0), nul, nul},
         {Variant(3.0), nul, nul},
         "8.33",
         "",
         "",
         "8.33",
         "4"},
        {"two levels",
         100,
         {1, 2, 0},
         {Variant(12.0), Variant(4.0), nul},
         {nul, nul, nul},
         "9",
         "2.25",
         "",
         "2.25",
         "12"},
        {"three levels",
         100,
         {1, 2, 3},
         {Variant(12.0), Variant(4.0), Variant(2.0)},
         {nul, nul, nul},
         "9",
         "3",
         "1.5",
         "1.5",
         "12"},
        {"empty capacity, outermost", 7.5, {1, 0, 0}, {nul, nul, nul}, {nul, nul, nul}, "7.5", "", "", "7.5", "1"},
        {"empty capacity, a level after",
         7.5,
         {1, 2, 0},
         {nul, Variant(4.0), nul},
         {nul, nul, nul},
         "8",
         "2",
         "",
         "2",
         "1"},
        {"no primary packaging",
         100,
         {0, 2, 0},
         {Variant(12.0), Variant(4.0), nul},
         {nul, nul, nul},
         "",
         "",
         "",
         "",
         ""},
    };
    Comanda({"codobiect = 1, cantacceptat = 1"});
    m->ComandTable->NetEdit();
    TDataSet *p = m->Detaliu("PACKING1");
    auto text = [p](int32_t poz)
    { return p->Fields(poz)->IsNull() ? String() : QString::number(p->Fields(poz)->AsFloat(), 'g', 12); };
    using namespace fpacking1;
    for (const Nivele &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        p->Append();
        p->Fields(0)->SetAsInteger(-1);
        // what an earlier computation left is replaced or cleared
        for (int32_t poz : {CantAmb, CantAmbXPrimar, CantAmbXSecundar, CantAmbXTertiar, CantRandXPrimar})
            p->Fields(poz)->SetAsFloat(99);
        // This relies on the layout of the field positions: the three packaging codes follow one
        // another, while the capacities and the rows of successive levels lie three apart. Moving
        // a field in that list would make the loop write to the wrong columns.
        for (int k = 0; k < 3; ++k)
        {
            p->Fields(CodAmbPrimar + k)->SetAsLargeInt(c.amb[size_t(k)]);
            p->Fields(CantXPrimar + 3 * k)->SetValue(c.cap[size_t(k)]);
            p->Fields(NrRandXPrimar + 3 * k)->SetValue(c.randuri[size_t(k)]);
        }
        p->Fields(CantComanda)->SetAsFloat(c.q);
        p->Post();
        // Called directly on a posted line, so the method has to put the line into edit and save
        // it by itself. The check on the state after it covers the saving.
        f->FrmPacking->calculeazaCantitateAmbalaje(p);
        EXPECT_NE(p->State(), dsEdit) << "the line is saved";
        EXPECT_EQ(text(CantAmbXPrimar), c.x1);
        EXPECT_EQ(text(CantAmbXSecundar), c.x2);
        EXPECT_EQ(text(CantAmbXTertiar), c.x3);
        EXPECT_EQ(text(CantAmb), c.cantAmb);
        EXPECT_EQ(text(CantRandXPrimar), c.rand1);
        // Removes the line so that the next case works on its own row. The values of 99 set above
        // would otherwise also have to be told apart from those of an earlier case.
        p->Delete();
    }
    // a quantity of 0 keeps what the line held
    p->Append();
    p->Fields(0)->SetAsInteger(-2);
    p->Fields(CodAmbPrimar)->SetAsInteger(1);
    p->Fields(CantAmb)->SetAsFloat(5);
    p->Fields(CantComanda)->SetAsFloat(0);
    p->Post();
    f->FrmPacking->calculeazaCantitateAmbalaje(p);
    EXPECT_EQ(text(CantAmb), String("5"));
}

// A capacity typed into a line of the window recomputes it; "...nedefinit..." chosen for the primary level empties
// every count of the line.
TEST_F(OrderCmdPos, ACapacityChangedInTheWindowRecomputesAndNoPrimaryPackagingEmptiesTheLine)
{
    Comanda({"codobiect = 1, cantacceptat = 100"});
    f->ArataPacking = [](TFrmPacking *) {};
    m->ComandTable->NetEdit();
    f->packingBtnClick(nullptr);
    TFrmPacking *w = f->FrmPacking;
    TDataSet *p = m->Detaliu("PACKING1");
    // The show step is replaced by an empty function, so the window's show handler is called by
    // hand. The test needs the window reacting to its packing lines, as a plain Post further down
    // must cause the new computation.
    w->QlvTitleFormShow(w);
    using namespace fpacking1;
    // 100 / 12 gives 8.33. After the capacity is typed over with 10, the same line must give 100 /
    // 10 = 10 without a call to the computation from the test.
    w->PuneAmbalaj(1, 77, "Cutie", 0, 12);
    EXPECT_DOUBLE_EQ(p->Fields(CantAmb)->AsFloat(), 8.33);
    p->Edit();
    p->Fields(CantXPrimar)->SetAsFloat(10);
    p->Post();
    EXPECT_DOUBLE_EQ(p->Fields(CantAmb)->AsFloat(), 10) << "the window's source recomputed the line";
    // Code 0 stands for no packaging. The rows 3 and the capacity 12 passed with it must not be
    // kept, so the fields checked below are empty and not 3 and 12.
    w->PuneAmbalaj(1, 0, "", 3, 12);
    EXPECT_EQ(p->Fields(DenAmbPrimar)->AsString(), String("...nedefinit..."));
    for (int32_t poz : {CantXPrimar, NrRandXPrimar, CantAmb, CantAmbXPrimar, CantRandXPrimar})
        EXPECT_TRUE(p->Fields(poz)->IsNull()) << poz;
}

TEST_F(OrderCmdPos, AReadOnlyPackingChoosesNoPackaging)
{
    Comanda({"codobiect = 1, cantacceptat = 1"});
    f->ArataPacking = [](TFrmPacking *) {};
    m->ComandTable->NetEdit();
    f->packingBtnClick(nullptr);
    TFrmPacking *p = f->FrmPacking;
    int cereri = 0;
    p->AlegeAmbalaj = [&](int32_t, int64_t, int64_t, int64_t &, String &, double &, double &)
    {
        ++cereri;
        return false;
    };
    TDataSet *linii = m->Detaliu("PACKING1");
    ASSERT_FALSE(linii->IsEmpty());
    // The edit button works on the grid's selected column, so the source and the column are set by
    // hand, as no user has clicked into the grid.
    p->DsPacking1->SetDataSet(linii);
    p->gPacking->SetSelectedField(linii->FieldByName("denamb_primar"));
    p->readOnly = true;
    p->gPackingEditButtonClick(nullptr);
    EXPECT_EQ(cereri, 0);
    p->readOnly = false;
    // The same click, now with readOnly off, must ask once. Without this second half, a button
    // that did nothing at all would also give the 0 checked above.
    p->gPackingEditButtonClick(nullptr);
    EXPECT_EQ(cereri, 1);
}

// ---- launch export ----

class LaunchExport : public OrderCmdPos
{
protected:
    // The base set-up runs first, as the derived tests need its window and database. A temporary
    // folder that could not be created stops the test here, before an empty path is used as the
    // export folder.
    void SetUp() override
    {
        OrderCmdPos::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    // A client order whose lines are launched under launch 97501, number 7, of 20.01.2024.
    void Lansata(std::vector<String> Linii, const String &Antet = "partener = 7001, obs = 'Obs comanda'")
    {
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (97511, 1, 'Profil Ș alb') "
             "ON CONFLICT (codobiect) DO UPDATE SET denumire = EXCLUDED.denumire");
        Exec("INSERT INTO natrib1 (codvalatr, valoare) VALUES (97521, 'B12'), (97522, 'B99')");
        // The values are inserted against their rank: 'B99' with indexlocal 2 comes first and
        // 'B12' with 1 second. The expected export shows B12, so the choice follows the rank and
        // not the order of insertion.
        Exec("INSERT INTO natrobj (codnatrobj, codobiect, codvalatr, indexlocal) VALUES (97531, 97511, 97522, 2), "
             "(97532, 97511, 97521, 1)");
        Exec("INSERT INTO lansare (codlansare, nrdoc, datadoc) VALUES (97501, 7, DATE '2024-01-20')");
        Comanda(Linii, 18, Antet);
        int64_t n = 0;
        // A launch is tied to an order through its lines: lansare0 holds the launch and the code
        // of the order line. An order without such rows has nothing to export, whatever its
        // accepted quantities.
        for (size_t i = 0; i < Linii.size(); ++i)
            Exec("INSERT INTO lansare0 (codlansare0, codlansare, codcmd1) VALUES (" + IntToStr(97540 + int64_t(i)) +
                 ", 97501, " + Linie(++n) + ")");
    }
    String Fisier(const String &Nume) const { return dir.path() + "/" + Nume; }
    // The file is opened without text translation, so the \r\n pairs stay visible to the byte
    // comparison. A file that cannot be opened gives an empty array, which then fails against the
    // expected content.
    QByteArray Citeste(const String &Nume) const
    {
        QFile q(Fisier(Nume));
        return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
    }
    // The expectation is set before the click because the message appears during it. The texts are
    // already in the result when it is returned.
    Mesaj Export()
    {
        Mesaj r;
        ExpectMessage(r);
        f->ExportTXT1Click(f->Meniu("Export varianta .TXT(Comanda client)"));
        return r;
    }
    // One folder per test, removed together with the object, so the exported files do not reach
    // another test.
    QTemporaryDir dir;
};

TEST_F(LaunchExport, TheExportFolderMustBeSetAndExist)
{
    Comanda({"codobiect = 1"});
    struct Caz
    {
        const char *nume;
        String folder, mesaj;
    } cazuri[] = {
        {"unset", "", "Nu ai setat in constante directorul pentru export comenzi clienti"},
        {"missing", "/nu/exista/aici", "Nu exista directorul \"/nu/exista/aici\""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("DirExportCmdClienti", c.folder);
        EXPECT_EQ(Shown(Export().text), Shown(c.mesaj));
    }
}

TEST_F(LaunchExport, NothingLaunchedWritesNoFile)
{
    Seteaza("DirExportCmdClienti", dir.path());
    // The line has an accepted quantity but no launch row, so the export must stop at the message
    // and leave the folder empty.
    Comanda({"codobiect = 1, acceptum1 = 2"});
    EXPECT_EQ(Shown(Export().text), Shown("Nu exista date de export !"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(LaunchExport, ALaunchOfThreeLinesIsOneFileByteForByte)
{
    Seteaza("DirExportCmdClienti", dir.path());
    Lansata({"codobiect = 97511, acceptum1 = 2.5, d1 = 1200, d2 = 35.5, obs = 'rand 1', termen = DATE '2024-02-01'",
             "codobiect = 1, acceptum1 = 1, d1 = 10, d2 = 0, obs = 'doua' || chr(13) || chr(10) || 'randuri'",
             "codobiect = 97511, acceptum1 = 3"},
            "partener = 7001, obs = 'Obs' || chr(10) || '[Items_9]'");
    // an earlier file of the same name is replaced
    {
        // The inner block closes the file before the export starts, so the old content is really
        // on disk and no open handle stands in the way of replacing it.
        QFile q(Fisier("7.TXT"));
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        q.write("vechi");
    }
    // Line breaks in remarks become a single ';', also for a CR LF pair, so the text "[Items_9]"
    // cannot begin a line and pass for a section. Decimals take a comma (2.5 is "2,5"), a 0 is
    // written as 0 and an empty value as nothing, and Ș is the single byte 0xAA.
    const Mesaj m = Export();
    EXPECT_EQ(Shown(m.text), Shown("Au fost exportate fisierele :# 7.TXT#"));
    const QByteArray asteptat =
        QByteArray("NrDoc=7\r\nData=20.01.2024\r\nClient=Client SRL\r\nTotalArticole=3\r\nObservatii=Obs;[Items_9]\r\n"
                   "[Items_1]\r\nDenumire_mat=Profil \xaa alb\r\nBagheta=B12\r\nNrbuc=2,5\r\nLungime=1200\r\n"
                   "Latime=35,5\r\nPart=rand 1\r\nData_livrarii=01.02.2024\r\nNrord=1\r\n"
                   "[Items_2]\r\nDenumire_mat=") +
        QByteArray(Val("SELECT denumire FROM nartobj WHERE codobiect = 1").toLatin1()) +
        QByteArray("\r\nBagheta=\r\nNrbuc=1\r\nLungime=10\r\nLatime=0\r\nPart=doua;randuri\r\nData_livrarii=\r\n"
                   "Nrord=2\r\n"
                   "[Items_3]\r\nDenumire_mat=Profil \xaa alb\r\nBagheta=B12\r\nNrbuc=3\r\nLungime=\r\nLatime=\r\n"
                   "Part=\r\nData_livrarii=\r\nNrord=3\r\n");
    EXPECT_EQ(Citeste("7.TXT"), asteptat);
}

TEST_F(LaunchExport, AFileThatCannotBeReplacedIsSkippedSilently)
{
    Seteaza("DirExportCmdClienti", dir.path());
    Lansata({"codobiect = 1, acceptum1 = 1"});
    {
        QFile q(Fisier("7.TXT"));
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        q.write("vechi");
    }
    // Replaces the deletion with one that reports failure. The launch's only file is then skipped,
    // so the export ends with the same message as when there is nothing to export, and the old
    // content must still be there.
    f->StergeFisier = [](const String &) { return false; };
    EXPECT_EQ(Shown(Export().text), Shown("Nu exista date de export !"));
    EXPECT_EQ(Citeste("7.TXT"), QByteArray("vechi"));
}
// An internal order's variant: the launches of the client-order lines its lines serve, named and numbered after the
// internal order, the launch number before its remarks and before each line's.
TEST_F(LaunchExport, TheInternalOrdersVariantNamesTheFileAfterTheInternalOrder)
{
    Seteaza("DirExportCmdClienti", dir.path());
    const String client = "9790", linieClient = "97901";
    Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc, an, luna, subunitatea, partener, obs) VALUES (" + client +
         ", 18, DATE '2024-01-10', 2024, 1, 1793, 7001, 'Obs client')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, tiplinie, codobiect, acceptum1, obs) VALUES (" +
         linieClient + ", " + client + ", 1, '=', 1, 4, 'Rand client')");
    Exec("INSERT INTO lansare (codlansare, nrdoc, datadoc) VALUES (97502, 8, DATE '2024-01-12')");
    // The launch is tied to the client order's line. The internal order has no launch of its own
    // and reaches this one only through the cmdlink row below.
    Exec("INSERT INTO lansare0 (codlansare0, codlansare, codcmd1) VALUES (97550, 97502, " + linieClient + ")");
    Comanda({"codobiect = 1, acceptum1 = 4"}, 53, "nrdoc = 31, obs = 'Interna'");
    // Links the internal order's line to the client line it serves. The export follows it from the
    // internal line to the client line and from there to launch 8.
    Exec("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda, cant) VALUES (97560, " + Linie(1) + ", " +
         linieClient + ", 4)");
    Mesaj m;
    ExpectMessage(m);
    f->ExportTXT1Click(f->Meniu("Export varianta .TXT(Comanda interna)"));
    EXPECT_EQ(Shown(m.text), Shown("Au fost exportate fisierele :# 31.TXT#"));
    const QByteArray text = Citeste("31.TXT");
    // The number 31 and the remark 'Interna' come from the internal order, the line text 'Rand
    // client' from the client order, and the 8 before both remarks from the launch. The date is
    // neither the client order's 10.01 nor the launch's 12.01.
    for (const char *rand : {"NrDoc=31\r\n", "Data=15.01.2024\r\n", "Client=Client SRL\r\n", "TotalArticole=1\r\n",
                             "Observatii=8;Interna\r\n", "Part=8;Rand client\r\n", "Nrbuc=4\r\n"})
        EXPECT_TRUE(text.contains(rand)) << rand << "\n" << text.toStdString();
}

// The production-system import runs only on client orders with the interface on and a folder set; the importer
// checks the folder and looks for the structure file named after the order's number.
TEST_F(LaunchExport, TheProductionSystemImportLooksForTheOrdersStructureFile)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *interfata;
        // An empty message means that the import must end silently, and an empty title that the
        // title is not compared. The file is created in the folder before the import; since the
        // order has number 12, "13.xls" does not count as its structure file.
        String folder, fisier, mesaj, titlu;
    } cazuri[] = {
        {"another order kind", 53, "1", dir.path(), "", "", ""},
        {"interface off", 18, "0", dir.path(), "", "", ""},
        {"folder unset", 18, "1", "", "", "", ""},
        {"folder missing", 18, "1", "/nu/exista/aici", "", "Nu exista directorul \"/nu/exista/aici\"", ""},
        {"no structure file", 18, "1", dir.path(), "13.xls", "Fisier de import inexistent !", "Eroare"},
        {"a spreadsheet that is none", 18, "1", dir.path(), "12.xlsx", "Nu pot citi fisierul selectat", "Eroare"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("InterfataBCS", c.interfata);
        Seteaza("XDirImpSysProd", c.folder);
        // The cases share one folder, so files of the previous case are removed first. Otherwise a
        // file left behind could be found in place of the one the case is about.
        for (const QString &n : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(Fisier(n));
        if (!c.fisier.isEmpty())
        {
            QFile q(Fisier(c.fisier));
            ASSERT_TRUE(q.open(QIODevice::WriteOnly));
            q.write("structura");
        }
        Comanda({"codobiect = 1"}, c.tip, "partener = 7001, nrdoc = 12");
        Mesaj m;
        // A message is expected only where the case names one. In the silent cases the text stays
        // empty and is compared with the empty expectation.
        if (!c.mesaj.isEmpty())
            ExpectMessage(m);
        f->ImportSysProdClick(f->Meniu("Import sistem de productie din aplicatii externe"));
        EXPECT_EQ(Shown(m.text), Shown(c.mesaj));
        if (!c.titlu.isEmpty())
            EXPECT_EQ(m.title, c.titlu);
    }
    // the order's structure becomes a recipe of the article of the order's first line, marked with its number
    for (const QString &n : QDir(dir.path()).entryList(QDir::Files))
        QFile::remove(Fisier(n));
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, lei, implicit, subunitatea) VALUES (97801, 6, 1, "
         "8, 8, 1, 1793)");
    {
        // Unlike the file in the last case above, this is a real workbook. It is saved and its
        // writer released at the end of the block, before the import opens it. The code and the
        // quantity 2 belong to the same material row.
        auto w = ListaExport::NewXlsxWriter(Fisier("12.xlsx"));
        w->AddSheet("Structura");
        w->WriteString(0, 0, 0, -1, "MATERIAL");
        w->WriteString(0, 0, 1, -1, "5940000000066");
        w->WriteString(0, 5, 1, -1, "2");
        w->Save();
    }
    Comanda({"codobiect = 1"}, 18, "partener = 7001, nrdoc = 12");
    f->ImportSysProdClick(f->Meniu("Import sistem de productie din aplicatii externe"));
    // The recipe is for article 1, the order's first line, and holds material 6 with quantity 2.
    // Its price is 2 * 8 = 16, from the price of 8 inserted for article 6 above. The row is found
    // by the order's number 12 in obs.
    EXPECT_EQ(Val("SELECT string_agg(p.codobiect || ':' || p.pret::float8 || ':' || m.codobiect || ':' || "
                  "m.cant::float8, ' ') FROM prodcomp p JOIN prodmat m ON m.codprodcomp = p.codprodcomp WHERE p.obs = "
                  "'12'"),
              "1:16:6:2");
}
} // namespace
