// The reservations window of a client order over the sandbox: an order with two launched lines whose project
// consumes object 1 on three nodes, the stock of object 1 on two receipts. What the window reserves or asks is read
// back on a new connection.
#include "production/data/RezComFrm.h"

#include "lists/Lista.h"

#include "PrintQueue.h"
#include "production/data/NProiectDB.h"
#include "production/data/StocLinkInvFrm.h"
#include "tests/documents/stockpicking/StocFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/support/SearchWindow.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMessage.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <memory>

// Runs the reservations window through its own buttons and grid, then compares the figures it
// shows with the rows left in the database. The fixture seeds an order whose needs exceed the
// stock, 12 and 6 against 10, so both partial cover and shortage appear. A test adds its own rows
// first, then calls Deschide, then acts on the window and reads it through Rez or the tables
// through Rezervari. Since a modal window blocks the action that opens it, its answer is
// registered with the harness before that action. The later tests cover the printed list and the
// warehouse and type searches.
FORMS_TEST_ENVIRONMENT;

namespace
{
// Holds the one open window and the harness that answers its dialogs. Helpers such as Rez and Tip
// work on f, so they need Deschide to have run first.
class RezervariComanda : public StocFixture
{
protected:
    void SetUp() override
    {
        StocFixture::SetUp();
        Constanta("CmdRezProd", "1");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern) VALUES (1, 4, 'Faina alba', 'F01'), "
             "(2, 4, 'Paine alba', 'P01') ON CONFLICT (codobiect) DO UPDATE SET denumire = EXCLUDED.denumire, "
             "codextern = EXCLUDED.codextern");
        Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc) VALUES (7801, 18, '2024-03-10')");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, indexlocal, restacceptat, culansare, "
             "codproiect) VALUES (78011, 7801, 2, 1, 2, 1, 901), (78012, 7801, 2, 2, 1, 1, 901), "
             "(78013, 7801, 2, 3, 5, 0, 901)");
        // three nodes of the project consume 2 each: 4, 4 and 4 for the first line
        Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, cant, tip, indexparinte) VALUES "
             "(9011, 901, 1, 2, 2, '1.1'), (9012, 901, 1, 2, 2, '1.2'), (9013, 901, 1, 2, 2, '1.3')");
        // Receipts of 4 and 6 give 10 in stock, less than the 12 the first line needs, so even
        // taking everything leaves 2 uncovered.
        Linie(1001, 101, 4);
        Linie(1002, 102, 6);
        platform::SetSilentBeep(true);
    }
    void TearDown() override
    {
        // The window goes first, while what the base fixture set up for it still exists.
        f.reset();
        StocFixture::TearDown();
    }
    // The fixture keeps ownership: the returned pointer is valid until TearDown or another call of
    // Deschide, and must not be deleted. Messages are processed before returning so that the tests
    // start from a window that has finished showing.
    TFrmRezCom *Deschide()
    {
        f = std::make_unique<TFrmRezCom>(nullptr, 7801, false);
        f->Show();
        h.ProcessMessages();
        return f.get();
    }
    String Rezervari()
    {
        TQlvSQLConnection *b = NewConnection();
        b->Open();
        return Scalar(b, "SELECT COALESCE(string_agg(codnirstoc || ':' || rest::float8, ' ' ORDER BY codnirstoc), '') "
                         "FROM rezervats WHERE codcomanda1 = 78011 AND codobiect = 1");
    }
    // the text of the message an action shows, answered with Raspuns
    String Mesaj(const std::function<void()> &Actiune, TModalResult Raspuns)
    {
        String m;
        // The handler writes into the local m by reference, which is sound because Actiune runs
        // before this method returns. If no message appears, m stays empty and the caller's
        // comparison fails. A modal form of another type makes the reference cast throw.
        h.ExpectModal(
            [&m, Raspuns](TCustomForm &q)
            {
                m = dynamic_cast<TMessageForm &>(q).MsgLAbel->Caption();
                q.SetModalResult(Raspuns);
            });
        Actiune();
        return m;
    }
    // Reads the component row the window currently stands on, so moving CCom1 or Rez changes what
    // it returns.
    double Rez(const char *Camp) { return f->Rez->FieldByName(Camp)->AsFloat(); }
    // Stands in for the two searches: fills the window's fields, then lets DoGestIoArt apply them
    // to the current component. The texts are fixed and match warehouse 1 with type 11; other
    // codes would be shown under the wrong names.
    void Tip(int64_t Gest, int64_t IoArt)
    {
        f->CodGest = Gest;
        f->CodIOArt = IoArt;
        f->Gest = "Magazin - raft";
        f->DenIOArt = "Marfuri";
        f->DoGestIoArt();
    }
    platform::testing::Harness h;
    std::unique_ptr<TFrmRezCom> f;
};
} // namespace

TEST_F(RezervariComanda, TheLaunchedLinesComeWithTheirComponentsNeedsAndCover)
{
    TFrmRezCom *w = Deschide();
    EXPECT_EQ(w->CCom1->RecordCount(), 2);
    EXPECT_EQ(w->CCom1->FieldByName("CodComanda1")->AsLargeInt(), 78011);
    // The three nodes consume the same object, so they are summed into one component row of 12,
    // while MyProiectNod still keeps them apart as three rows.
    ASSERT_EQ(w->Rez->RecordCount(), 1);
    EXPECT_EQ(w->Rez->FieldByName("Denumire")->AsString(), "Faina alba");
    EXPECT_DOUBLE_EQ(Rez("NecesarIni"), 12);
    EXPECT_DOUBLE_EQ(Rez("RestCom"), 12);
    // Question marks stand for a warehouse and a type not chosen yet, one on each side of the line
    // break.
    EXPECT_EQ(w->Rez->FieldByName("Gest_IoArt")->AsString(), "???\r???");
    EXPECT_EQ(w->MyProiectNod->RecordCount(), 3);
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(w), String(TESTS_FIXTURES) + "/rezervari_comanda.png", &why)) << why.toStdString();
    // the second line's component
    w->CCom1->Next();
    EXPECT_DOUBLE_EQ(Rez("NecesarIni"), 6);
}

TEST_F(RezervariComanda, AReservationAsksWhenAComponentLacksItsTypeAndASupplyRequestNever)
{
    TFrmRezCom *w = Deschide();
    // Neither component has a type yet, so the question comes up. Answering No must stop before
    // anything is written.
    EXPECT_EQ(Mesaj([w] { w->BRezervariClick(w->BRezervari); }, mrNo),
              "Nu au toate liniile Gestiune/Tip contabil.\rContinui?");
    EXPECT_EQ(Rezervari(), "");
    // the first line's component from warehouse 1 and type 11; the second line's still lacks them
    Tip(1, 11);
    EXPECT_EQ(w->Rez->FieldByName("Gest_IoArt")->AsString(), "Magazin - raft\rMarfuri");
    // The question returns because of the second line, and Yes goes on with what can be reserved.
    // For the first line that is the 4 of receipt 1001, not the full 12, as the chosen warehouse
    // and type limit the stock considered.
    Mesaj([w] { w->BRezervariClick(w->BRezervari); }, mrYes);
    EXPECT_EQ(Rezervari(), "1001:4");
    // Reserving reloads the tables, and the window must come back to the same order line;
    // otherwise the figures read below would belong to another one.
    EXPECT_EQ(w->CCom1->FieldByName("CodComanda1")->AsLargeInt(), 78011);
    EXPECT_DOUBLE_EQ(Rez("Rez"), 4);
    EXPECT_FALSE(w->GRez->GetColumnByFieldName("Rez")->ReadOnly());
    EXPECT_DOUBLE_EQ(Rez("RestCom"), 8);
    // the chosen type stays with the component across reloads
    EXPECT_EQ(w->Rez->FieldByName("CodIOArt")->AsLargeInt(), 11);
    // The same handler serves both buttons and tells them apart by the sender. No modal answer is
    // registered here, since the supply request must not ask even though the second line still has
    // no type. It asks for what stock left uncovered: 12 - 4 = 8.
    w->BRezervariClick(w->BRezervariF);
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT cant::float8::text FROM rezcererifurn WHERE codcomanda1 = 78011 AND codobiect = 1"),
              "8");
    EXPECT_DOUBLE_EQ(Rez("RezFurn"), 8);
    // a supply request alone, no supplier order yet, closes the reserved column to hand edits
    EXPECT_TRUE(w->GRez->GetColumnByFieldName("Rez")->ReadOnly());
    // Requested quantities count as cover too: 12 needed - 4 reserved - 8 requested = 0.
    EXPECT_DOUBLE_EQ(Rez("RestCom"), 0);
}

TEST_F(RezervariComanda, ReleasingALineOrTheOrderTakesEffectOnlyAfterYes)
{
    // Both lines get a reservation before the window opens, so that releasing one can be told from
    // releasing the whole order.
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codnirser, codcomanda1, codobiect, rest, rezervatini) "
         "VALUES (1, 1001, 0, 78011, 1, 3, 3), (2, 1002, 0, 78012, 1, 2, 2)");
    TFrmRezCom *w = Deschide();
    EXPECT_DOUBLE_EQ(Rez("Rez"), 3);
    EXPECT_EQ(Mesaj([w] { w->bAnulareClick(w->bAnulare); }, mrNo), "Renunti la rezervarile articolului comandat?");
    EXPECT_EQ(Rezervari(), "1001:3");
    Mesaj([w] { w->bAnulareClick(w->bAnulare); }, mrYes);
    EXPECT_EQ(Rezervari(), "");
    EXPECT_DOUBLE_EQ(Rez("Rez"), 0);
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    // Releasing the first line must leave the reservation of the second. The whole-order button
    // below goes through the same handler and removes that one as well.
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM rezervats WHERE codcomanda1 = 78012"), "1");
    EXPECT_EQ(Mesaj([w] { w->bAnulareClick(w->bAnulareTot); }, mrYes), "Renunti la rezervarile intregii comenzi?");
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM rezervats WHERE codcomanda1 = 78012"), "0");
}

TEST_F(RezervariComanda, AComponentPlacedByHandIsReservedByTheResolverAndKeptOnAnUnchangedOk)
{
    TFrmRezCom *w = Deschide();
    // Opens the resolver from the Rez column, takes stock in it when Ia is set, closes it with r
    // and returns the quantity it was asked to cover. The selected field matters, because the edit
    // button acts on the current column: on Gest_IoArt it opens the searches instead.
    auto manual = [this, w](TModalResult r, bool Ia)
    {
        String clasa;
        double deStins = 0;
        h.ExpectModal(
            [&, r, Ia](TCustomForm &q)
            {
                clasa = q.ClassName();
                auto &s = dynamic_cast<TStocLinkInventar &>(q);
                deStins = s.DeStins;
                if (Ia)
                    s.BselectClick();
                q.SetModalResult(r);
            });
        w->GRez->SetSelectedField(w->Rez->FieldByName("Rez"));
        w->GRezEditButtonClick();
        EXPECT_EQ(clasa, "TStocLinkInventar");
        return deStins;
    };
    // Stock is taken in the resolver and then cancelled, so the choice must be dropped. The 12 is
    // the whole need, as nothing is reserved yet.
    EXPECT_DOUBLE_EQ(manual(mrCancel, true), 12);
    EXPECT_EQ(Rezervari(), "");
    EXPECT_DOUBLE_EQ(Rez("Rez"), 0);
    // OK takes all of both receipts, 4 + 6 = 10, and leaves 12 - 10 = 2 to cover.
    manual(mrOk, true);
    EXPECT_EQ(Rezervari(), "1001:4 1002:6");
    EXPECT_DOUBLE_EQ(Rez("Rez"), 10);
    EXPECT_DOUBLE_EQ(Rez("RestCom"), 2);
    // reloaded, the nodes hold what was reserved in their order
    String noduri;
    for (w->MyProiectNod->First(); !w->MyProiectNod->Eof(); w->MyProiectNod->Next())
        noduri += FloatToStr(w->MyProiectNod->FieldByName("Rezervat")->AsFloat()) + " ";
    EXPECT_EQ(noduri, "4 4 2 ");
    // shown again: its earlier reservations are taken over, and OK without a change keeps them
    EXPECT_DOUBLE_EQ(manual(mrOk, false), 2);
    EXPECT_EQ(Rezervari(), "1001:4 1002:6");
    EXPECT_DOUBLE_EQ(Rez("Rez"), 10);
}

TEST_F(RezervariComanda, AReservationSpreadsOverTheNodesInTheirOrder)
{
    TFrmRezCom *w = Deschide();
    // Each node is filled up to its need of 4 before the next gets anything: 10 - 4 - 4 leaves 2
    // for the last. Spreading in proportion would give 3.33 to each.
    w->ImparteRezervat(10);
    String s;
    for (w->MyProiectNod->First(); !w->MyProiectNod->Eof(); w->MyProiectNod->Next())
        s += FloatToStr(w->MyProiectNod->FieldByName("Rezervat")->AsFloat()) + " ";
    EXPECT_EQ(s, "4 4 2 ");
}

TEST_F(RezervariComanda, TheProjectButtonShowsTheLinesEquivalentsOnlyForALineWithAProject)
{
    TFrmRezCom *w = Deschide();
    std::vector<NProiectDB::TNodEchivCerere> cereri;
    auto vechi = NProiectDB::ArataNodEchiv;
    // Replaces the global hook that shows the equivalents with one that records each request and
    // returns false, so no window opens and the arguments can be checked.
    NProiectDB::ArataNodEchiv = [&cereri](const NProiectDB::TNodEchivCerere &c)
    {
        cereri.push_back(c);
        return false;
    };
    // Puts the hook back on every way out, including a failed ASSERT that returns early. Declared
    // after cereri, it is destroyed before it, so the hook does not outlive the vector it writes
    // to.
    struct Reface
    {
        std::function<bool(const NProiectDB::TNodEchivCerere &)> v;
        ~Reface() { NProiectDB::ArataNodEchiv = v; }
    } reface{vechi};
    w->BProiectClick();
    ASSERT_EQ(cereri.size(), 1u);
    EXPECT_FALSE(cereri[0].EditMode);
    EXPECT_EQ(cereri[0].CodProiect, 901);
    EXPECT_EQ(cereri[0].CodComanda1, 78011);
    EXPECT_DOUBLE_EQ(cereri[0].CantAcceptat, 2);
    // With its project set to 0 in the window's own row, the line must add no request: the count
    // stays at the 1 from the first click.
    w->CCom1->Edit();
    w->CCom1->FieldByName("CodProiect")->SetAsLargeInt(0);
    w->CCom1->Post();
    w->BProiectClick();
    EXPECT_EQ(cereri.size(), 1u);
}

// ---------------------------------------------------------------------------------------------------------------
// list 261

TEST_F(RezervariComanda, TheReservationsListPrintsTheWindowsRowsUnderTheOrdersHeader)
{
    TPrinter::ClearFilePrinters();
    testsupport::PrintQueue coada;
    // 8 ordered at 10.005; rate 0
    Exec("UPDATE comanda SET valoare = 80.04, curs = 0, nrdoc = 12, codgest = 1, verificat = 1 WHERE codcomanda = "
         "7801");
    // Quantities 2 + 1 + 5 make the 8 ordered, and 8 * 10.005 = 80.04 agrees with the value set on
    // the order. The unlaunched line counts in this total although it has no row in the list.
    Exec("UPDATE comanda1 SET pu = 10.005, cantcomandat = CASE codcomanda1 WHEN 78011 THEN 2 WHEN 78012 THEN 1 ELSE 5 "
         "END WHERE codcomanda = 7801");
    TFrmRezCom *w = Deschide();
    w->ScrieRezervariComanda();
    // Nothing is reserved, so the uncovered quantity equals the need on both rows. Sorting by need
    // puts the second line's 6 before the first line's 12.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(produs || ':' || component || ':' || necesar::float8 || ':' || "
                           "neacoperit::float8, ' ' ORDER BY necesar) FROM tmp_rezervari_comanda"),
              "Paine alba:Faina alba:6:6 Paine alba:Faina alba:12:12");
    TListRezervari l(7801, nullptr, 261, true);
    ASSERT_TRUE(l.DoListare());
    auto p = [&l](const char *n) { return l.Lista->ParamValue(n).AsString(); };
    // the article's VAT rate in the month, then the amount in NUMERIC
    const String procent =
        Scalar(conn, "SELECT t.procent::text FROM nartobj o JOIN tmp_nart_luna a ON a.codarticol = o.codarticol JOIN "
                     "tmp_ntva_luna t ON t.codtva = a.codtva WHERE o.codobiect = 2");
    // The expected amount is computed by the server from the rate found there, so the test does
    // not depend on a particular rate. Binary doubles cannot hold 10.005 exactly and could round
    // the last cent differently.
    const double cuTva =
        Scalar(conn, "SELECT ROUND(8 * 10.005 * (100 + " + procent + ") / 100, 2)::float8::text").toDouble();
    // Guards the checks below: with a VAT rate of 0 both amounts would be equal and a mix-up
    // between them would pass.
    EXPECT_GT(cuTva, 80.04);
    EXPECT_EQ(p("DOCUMENT VALOARE CU TVA"), FormatFloat("0.00", cuTva));
    // a rate of 0 counts as 1
    EXPECT_EQ(p("DOCUMENT VAL. LEI"), FormatFloat("0.00", 80.04));
    EXPECT_EQ(p("DOCUMENT VAL. LEI CU TVA"), FormatFloat("0.00", cuTva));
    EXPECT_EQ(p("SECTIE"), "Magazin - raft");
    EXPECT_EQ(p("FORMATIE"), "");
    EXPECT_EQ(p("VERIFICAT"), "Verificat");
    EXPECT_EQ(p("INTOCMIT NUME"), Scalar(conn, "SELECT nume FROM npers WHERE logonname = '1'"));
    const std::vector<std::string> joburi = coada.Jobs(1);
    ASSERT_EQ(joburi.size(), 1u);
    const String text = String::fromStdString(testsupport::PdfText(joburi[0]));
    EXPECT_TRUE(text.contains("Faina alba")) << text.toStdString();
    EXPECT_TRUE(text.contains("Rezervari produse/materiale")) << text.toStdString();
    // an order without lines, by a user without person record
    Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc) VALUES (7802, 18, '2024-03-10')");
    // Has to follow the INTOCMIT NUME check above, which still needs this person record. Without
    // it the three fields must come out empty, and an order without lines must total 0.00 instead
    // of failing.
    Exec("UPDATE npers SET logonname = 999991 WHERE logonname = 1");
    TListRezervari g(7802, nullptr, 261, true);
    ASSERT_TRUE(g.MakeStructure());
    EXPECT_EQ(g.Lista->ParamValue("DOCUMENT VALOARE CU TVA").AsString(), FormatFloat("0.00", 0));
    for (const char *n : {"INTOCMIT NUME", "INTOCMIT PRENUME", "INTOCMIT CNP"})
        EXPECT_EQ(g.Lista->ParamValue(n).AsString(), "") << n;
}

TEST_F(RezervariComanda, ThePrintButtonFillsTheListsRowsAndShowsThePrintDialog)
{
    TFrmRezCom *w = Deschide();
    String dialog;
    // The dialog is cancelled, so nothing is printed, yet the rows must already be there: one for
    // each of the two launched lines.
    h.ExpectModal(
        [&dialog](TCustomForm &q)
        {
            dialog = q.ClassName();
            q.SetModalResult(mrCancel);
        });
    w->BPrintClick();
    EXPECT_FALSE(dialog.isEmpty());
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM tmp_rezervari_comanda"), "2");
}

TEST_F(RezervariComanda, AClosedWarehouseOrTypeSearchKeepsWhatTheComponentHad)
{
    testsupport::SearchWindowsAsFound cautari;
    QlvSearchFormsInstall();
    TFrmRezCom *w = Deschide();
    Tip(1, 11);
    // The cases build on each other, starting from warehouse 1 and type 11. Closing both searches
    // changes nothing; closing the first and choosing 12 in the second changes the type alone, so
    // a closed warehouse search does not stop the type search.
    struct Caz
    {
        int64_t Gest, IoArt; // 0: that search closed
        const char *Text;
        int64_t CodGest, CodIOArt;
    } cazuri[] = {
        {0, 0, "Magazin - raft\rMarfuri", 1, 11},
        {0, 12, "Magazin - raft\rCustodie", 1, 12},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Text);
        w->GRez->SetSelectedField(w->Rez->FieldByName("Gest_IoArt"));
        // Both answers are queued before the click, in the order the windows open: warehouse, then
        // type. The pending count of 0 afterwards proves that both searches did appear.
        testsupport::LaCautareAlege(h, "CODGEST", c.Gest);
        testsupport::LaCautareAlege(h, "CODIOART", c.IoArt);
        w->GRezEditButtonClick();
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(w->Rez->FieldByName("Gest_IoArt")->AsString(), c.Text);
        // what the server keeps for the component, read again
        w->PopuleazaTabele(false);
        EXPECT_EQ(w->Rez->FieldByName("CodGest")->AsLargeInt(), c.CodGest);
        EXPECT_EQ(w->Rez->FieldByName("CodIOArt")->AsLargeInt(), c.CodIOArt);
    }
}

TEST_F(RezervariComanda, TheTypeButtonSetsEveryComponentOfTheOrderAndAClosedSearchNone)
{
    testsupport::SearchWindowsAsFound cautari;
    QlvSearchFormsInstall();
    TFrmRezCom *w = Deschide();
    // the codes of every line's components
    auto coduri = [w](const char *Camp)
    {
        String s;
        for (w->CCom1->First(); !w->CCom1->Eof(); w->CCom1->Next())
        {
            w->CCom1Change();
            for (w->Rez->First(); !w->Rez->Eof(); w->Rez->Next())
                s += IntToStr(w->Rez->FieldByName(Camp)->AsLargeInt()) + " ";
        }
        return s;
    };
    const String gest = coduri("CodGest"), tip = coduri("CodIOArt");
    testsupport::LaCautareAlege(h, "CODGEST", 0);
    w->BGestClick();
    EXPECT_EQ(coduri("CodGest"), gest);
    testsupport::LaCautareAlege(h, "CODIOART", 0);
    w->BContClick();
    EXPECT_EQ(coduri("CodIOArt"), tip);
    // The window stands on the last line here, so the "12 12 " below shows that the choice reached
    // the first line's component too, and not just the current one. The warehouses must stay as
    // they were.
    testsupport::LaCautareAlege(h, "CODIOART", 12);
    w->BContClick();
    EXPECT_EQ(h.PendingExpectations(), 0);
    // what the server keeps, read again
    w->PopuleazaTabele(false);
    EXPECT_EQ(coduri("CodIOArt"), "12 12 ");
    EXPECT_EQ(coduri("CodGest"), gest);
}
