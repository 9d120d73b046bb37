// Over the sandbox: printed marks, purchase prices from stock, the supplier-order price check, scale prefixes,
// packaging fractions, the courier status of consignment notes (courier doubles), the extension columns' values
// and the QR code picture; messages answered through the headless driver.
#include "tests/tools/DocTestsFixture.h"
#include "tools/Curieri.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvAccelPanel.h"
#include "framework/utils/QlvDataPanel.h"
#include "platform/db/DataSet.h"
#include "platform/vcl/Messages.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/backend/Backend.h"

#include <QImage>

#include <deque>
#include <memory>

namespace
{
using namespace doctests;

// ---- printed marks ----

TEST_F(DocTests, PrintedMarksOrIntoOrdersAndReplaceElsewhereOnTheDocumentAndItsOwnWorkingCopy)
{
    // Order 7001 starts at 2 for the bitwise case and 7002 at 0 as the bystander. Order 7003 holds
    // mark 1 under type 18, so the reading cases at the end can show that the type matters and not
    // only the stored value.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, listat) VALUES (7001, 53, 2), (7002, 53, 0), (7003, 18, 1)");
    Exec("INSERT INTO tmp_comanda (codcomanda, tipdoc, listat) VALUES (7001, 53, 2), (7002, 53, 0)");
    // The start value 3 tells the two ways of writing apart: writing 1 over it gives 1, while 3 OR
    // 1 would stay 3.
    Exec("INSERT INTO iesiri (codies, listat) VALUES (7101, 3)");
    Exec("INSERT INTO tmp_iesiri (codies, listat) VALUES (7101, 3)");

    // For an order the new mark is combined with the stored one: 2 OR 4 = 6, where a plain write
    // would leave 4. The working copy changes only in the row with the same document code, so 7002
    // in tmp_comanda must stay 0.
    SetDocListat(53, 7001, "LISTAT", 4);
    EXPECT_EQ(Val("SELECT listat FROM comanda WHERE codcomanda = 7001"), "6");
    EXPECT_EQ(Val("SELECT listat FROM tmp_comanda WHERE codcomanda = 7001"), "6");
    EXPECT_EQ(Val("SELECT listat FROM tmp_comanda WHERE codcomanda = 7002"), "0") << "another order held there";
    // Mark 0 adds no bit to an order, so 6 stays 6; a replacing write would clear it here.
    SetDocListat(53, 7001, "LISTAT", 0);
    EXPECT_EQ(Val("SELECT listat FROM comanda WHERE codcomanda = 7001"), "6");
    // NULL combined with a number gives NULL in SQL, so the stored mark has to be read as 0 before
    // the 8 goes in. Type 43 shows that a second document type also writes to comanda.
    Exec("UPDATE comanda SET listat = NULL WHERE codcomanda = 7002");
    SetDocListat(43, 7002, "LISTAT", 8);
    EXPECT_EQ(Val("SELECT listat FROM comanda WHERE codcomanda = 7002"), "8") << "a null mark reads 0";

    // Type 14 lives in iesiri and its mark is replaced, in the document and in the working copy: 3
    // becomes 1.
    SetDocListat(14, 7101, "LISTAT", 1);
    EXPECT_EQ(Val("SELECT listat FROM iesiri WHERE codies = 7101"), "1");
    EXPECT_EQ(Val("SELECT listat FROM tmp_iesiri WHERE codies = 7101"), "1");

    // Code 7101 exists in iesiri with mark 1, so a replacing write of 0 would be visible at once
    // if type 35 were sent to that table.
    SetDocListat(35, 7101, "LISTAT", 0);
    EXPECT_EQ(Val("SELECT listat FROM iesiri WHERE codies = 7101"), "1") << "type 35 touches nothing";

    struct Caz
    {
        int tip;
        int64_t cod;
        bool listat;
    };
    // 7002 held 8 until now. Mark 1 makes it the order that reads as printed, against 7001, whose
    // 6 is made of 2 and 4 only.
    Exec("UPDATE comanda SET listat = 1 WHERE codcomanda = 7002");
    // Type 18 reads false although 7003 stores 1, type 53 with 6 reads false and with 1 true. Code
    // 9999 has no row and reads false, and type 35 reads false although iesiri 7101 stores 1.
    const Caz cazuri[] = {{18, 7003, false}, {53, 7001, false}, {53, 7002, true}, {14, 7101, true},
                          {14, 9999, false}, {35, 7101, false}};
    for (const Caz &c : cazuri)
        EXPECT_EQ(DocListat(c.tip, c.cod), c.listat) << c.tip << " " << c.cod;
}

// ---- storage locations of a delivery group ----

TEST_F(DocTests, DeliveryLocationsSumPerLocationInTheOrderFirstMet)
{
    // Raft B has no external code, which gives the "nedefinita" label in the text, while Raft A is
    // shown by its code A1.
    Exec("INSERT INTO nlocatii (codlocatie, denumire, codextern) VALUES (7201, 'Raft A', 'A1'), (7202, 'Raft B', NULL)");
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, codlocatie) VALUES (7201, 1, 7202), (7202, 1, 7201), "
         "(7203, 1, 7201), (7204, 1, NULL)");
    TMemTable grupuri, linii;
    grupuri.FieldDefs().Add("CODLIVRTOT", ftFloat);
    grupuri.CreateDataSet();
    grupuri.AppendRecord({Variant(2.0)});
    // F2, F3 and F4 are fillers that keep CODNIRSTOC at index 5 and CANT at index 6, with
    // CODLIVRTOT at index 1. Keep this order when adding a column.
    for (const char *f : {"CODLIVR1", "CODLIVRTOT", "F2", "F3", "F4", "CODNIRSTOC", "CANT"})
        linii.FieldDefs().Add(f, ftFloat);
    linii.CreateDataSet();
    // Each row is delivery group, stock line, quantity. Group 2 meets location 7202 first (1.5),
    // then 7201 with 2 + 3.25 = 5.25, then the line without location (1). The 50 belongs to group
    // 1 and must not enter the sum.
    const double randuri[][3] = {{2, 7201, 1.5}, {2, 7202, 2}, {1, 7202, 50}, {2, 7203, 3.25}, {2, 7204, 1}};
    for (const auto &r : randuri)
        linii.AppendRecord({Variant(0.0), Variant(r[0]), Variant(0.0), Variant(0.0), Variant(0.0), Variant(r[1]),
                            Variant(r[2])});
    // a filter of the caller's and its current row are left as they were
    linii.SetFilter("CODLIVRTOT = 1");
    // The filter hides exactly the rows of group 2 that have to be summed, so the expected text
    // can only come out if the function gets round the caller's filter and then puts it back.
    linii.SetFiltered(true);
    // With the filter on, the first visible row is the one with quantity 50; finding that row
    // current after the call proves that the position was restored.
    linii.First();
    // two stock lines of A1 summed; a location without external code reads "nedefinita"; location 0 does not exist
    EXPECT_EQ(GetInfoLocatii(&grupuri, &linii).toStdString(), "Locatii : nedefinita = 1,5; A1 = 5,25;  = 1; ");
    EXPECT_TRUE(linii.Filtered());
    EXPECT_EQ(linii.FieldByName("CANT")->AsFloat(), 50);
}

// ---- purchase prices from stock ----

TEST_F(DocTests, PurchasePricesFromStockTakeTheNewestReceptionsOfOrdinaryUnits)
{
    Holder();
    // Limits the calculation to the two newest receptions that qualify, so 7303 with its price of
    // 1 stays out until the constant is changed below.
    Constant(7301, "NrPretIntr", "2");
    // Gives unit 3 the kind that is left out, which removes reception 7305 although it is the
    // newest of all.
    Exec("UPDATE ngest SET tip = 4 WHERE codgest = 3");
    // Codes and dates do not run in the same order, so sorting by code would not do. 7304 is newer
    // than 7301 but has operat 0 and is skipped; the two that count for object 91 are 7301 and
    // 7302.
    Exec("INSERT INTO nir (codnir, gest, operat, datanir) VALUES (7301, 1, 1, DATE '2024-01-20'), "
         "(7302, 1, 1, DATE '2024-01-10'), (7303, 1, 1, DATE '2024-01-05'), (7304, 1, 0, DATE '2024-01-25'), "
         "(7305, 3, 1, DATE '2024-01-26')");
    // objects 91 (ordinary receptions), 92 (only in a unit of kind 4), 93 (quantities 0)
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, pret, adaos, cantnir) VALUES "
         "(7301, 7301, 91, 6, 1, 10), (7302, 7302, 91, 7, NULL, 30), (7303, 7303, 91, 1, 0, 5), "
         "(7304, 7304, 91, 100, 0, 1), (7305, 7305, 91, 200, 0, 1), (7306, 7305, 92, 9, 0, 1), "
         "(7307, 7301, 93, 4, 0, 0), (7308, 7302, 93, 8, 0, 0)");
    // The start values -1 cannot be a result here, so an output parameter left unwritten shows up
    // in the checks.
    double mx = -1, mn = -1, med = -1;
    // The purchase price is pret less adaos, with a NULL adaos taken as 0: 6 - 1 = 5 and 7 - 0 =
    // 7. The prices 100 and 200 of the receptions left out would show up in the maximum.
    GetPretFromStoc(91, mx, mn, med);
    EXPECT_DOUBLE_EQ(mn, 5);
    EXPECT_DOUBLE_EQ(mx, 7);
    EXPECT_DOUBLE_EQ(med, 6.5) << "(10 x 5 + 30 x 7) / 40";
    // The outputs still hold 7, 5 and 6.5 from object 91, so the zero sum also proves that they
    // are reset when no reception qualifies.
    GetPretFromStoc(92, mx, mn, med);
    EXPECT_EQ(mx + mn + med, 0) << "received only in a unit of kind 4";
    // Weighting by quantity would divide by 0 here, so the prices 4 and 8 are averaged as they
    // are: 12 / 2 = 6.
    GetPretFromStoc(93, mx, mn, med);
    EXPECT_DOUBLE_EQ(med, 6) << "quantities summing to 0: the plain mean";
    // With the limit widened, the third reception of object 91 comes in and its price of 1 becomes
    // the minimum.
    SetConstant(7301, "NrPretIntr", "0");
    GetPretFromStoc(91, mx, mn, med);
    EXPECT_DOUBLE_EQ(mn, 1) << "0 means ten receptions";
}

// ---- supplier-order price check ----

class PreturiComanda : public DocTests
{
protected:
    // Prepares two orders whose single lines both cost 10: 7401 is subject to the price check,
    // 7402 has faranivelaprob 1 and is exempt. The tests differ only in the document lines and
    // links they add.
    void SetUp() override
    {
        DocTests::SetUp();
        Exec("INSERT INTO comanda (codcomanda, tipdoc, faranivelaprob) VALUES (7401, 18, 0), (7402, 18, 1)");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, pu) VALUES (7401, 7401, 1, 10), "
             "(7402, 7402, 2, 10)");
        // The document line is read by column position, so the table needs all 63 columns although
        // only 0 (line code), 11 (price) and 62 (factor) are filled.
        for (int i = 0; i < 63; ++i)
            linii.FieldDefs().Add(i == 0 ? String("CodIntr1") : "F" + IntToStr(i), ftFloat);
        linii.CreateDataSet();
        // A link joins a document line (CODINTR1) either to an order line or to a delivery note
        // line; the tests put 0 in the column not used.
        for (const char *f : {"CODINTR1", "CODLINIECOMANDA", "CODLINIEAVIZ"})
            legaturi.FieldDefs().Add(f, ftFloat);
        legaturi.CreateDataSet();
    }
    // Adds one document line; the columns it does not set stay null. Calls accumulate, so a test
    // that wants a single line empties the table first.
    void Linie(int64_t cod, double pret, double factor)
    {
        linii.Append();
        linii.Fields(0)->SetAsFloat(double(cod));
        linii.Fields(11)->SetAsFloat(pret);
        linii.Fields(62)->SetAsFloat(factor);
        linii.Post();
    }
    void Legatura(int64_t linie, int64_t cmd, int64_t aviz)
    {
        legaturi.AppendRecord({Variant(double(linie)), Variant(double(cmd)), Variant(double(aviz))});
    }
    TMemTable linii, legaturi;
};

TEST_F(PreturiComanda, ADifferenceOfATenthIsAcceptedAndMoreIsRefusedWithTheArticleName)
{
    struct Caz
    {
        const char *nume;
        double pret, factor, curs;
        bool acceptat;
    };
    // The compared price is price x factor / rate against the 10 of the order line, with 0.1
    // allowed either way. 19.8 / 2 = 9.9 passes, 5.05 x 2 = 10.1 passes, 10.11 fails. Rate 0 is
    // taken as 1, so 10.2 is 0.2 too much.
    const Caz cazuri[] = {
        {"same price", 10, 1, 1, true},
        {"exactly 0.1 more", 10.1, 1, 1, true},
        {"exactly 0.1 less, through the rate", 19.8, 1, 2, true},
        {"0.11 more", 10.11, 1, 1, false},
        {"the factor counts", 5.05, 2, 1, true},
        {"rate 0 counts as 1", 10.2, 1, 0, false},
    };
    for (const Caz &c : cazuri)
    {
        // Both tables are emptied for each case; a line or link left from the case before would be
        // checked again with its old price.
        linii.EmptyDataSet();
        legaturi.EmptyDataSet();
        Linie(1, c.pret, c.factor);
        Legatura(1, 7401, 0);
        Mesaj m;
        // The message is announced only for refusals and before the call, because it opens while
        // the check is running. The zero count of pending expectations then proves that it was
        // really shown.
        if (!c.acceptat)
            ExpectMessage(m);
        EXPECT_EQ(CheckPreturiDepeComandaFurn(1, 0, c.curs, &linii, &legaturi), c.acceptat) << c.nume;
        EXPECT_EQ(h.PendingExpectations(), 0) << c.nume;
        if (!c.acceptat)
        {
            EXPECT_EQ(Shown(m.text), Shown("Nu este permisa modificarea pretului de pe comanda## Paine 500g"))
                << c.nume;
        }
    }
}

TEST_F(PreturiComanda, OrdersWithoutApprovalAndLinksNotFoundAreNotCheckedAndNotesLeadToTheirOrders)
{
    // Price 50 is far from the 10 on both order lines, so the check can only pass if each of the
    // three links is skipped.
    Linie(1, 50, 1);
    Legatura(1, 7402, 0); // order without approval level
    Legatura(2, 7401, 0); // no such document line
    Legatura(1, 9999, 0); // no such order line
    EXPECT_TRUE(CheckPreturiDepeComandaFurn(1, 0, 1, &linii, &legaturi));
    EXPECT_EQ(h.PendingExpectations(), 0);

    // through a delivery note: the note's line 8001 was taken from order line 7401
    Exec("INSERT INTO intrlink (codintrlink, codintr1, codliniecomanda) VALUES (7401, 8001, 7401)");
    legaturi.EmptyDataSet();
    Legatura(1, 0, 8001);
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(CheckPreturiDepeComandaFurn(9, 0, 1, &linii, &legaturi)) << "50 against 10";
    Mesaj m2;
    ExpectMessage(m2);
    EXPECT_FALSE(CheckPreturiDepeComandaFurn(1, 10, 1, &linii, &legaturi)) << "invoice kind 10 goes through notes";
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// ---- scale labels and packaging fractions ----

TEST_F(DocTests, ScaleLabelPrefixesGiveHundredthsAndEveryOtherCodeThousandths)
{
    Holder();
    EXPECT_EQ(FractieCantCantar("2612345012509"), 1000) << "no constant";
    Constant(7501, "PrefixFractie100", "");
    EXPECT_EQ(FractieCantCantar("2612345012509"), 1000) << "empty constant";
    // The constant is a comma-separated list matched against the first two digits of the scanned
    // code. 26... and 21... give 100 and 22... keeps 1000, so entries after the first count too.
    SetConstant(7501, "PrefixFractie100", "21,26");
    EXPECT_EQ(FractieCantCantar("2612345012509"), 100) << "the second prefix";
    EXPECT_EQ(FractieCantCantar("2112345012509"), 100);
    EXPECT_EQ(FractieCantCantar("2212345012509"), 1000);
}

TEST_F(DocTests, QuantitiesThatDoNotFillAPackagingUnitWarnOncePerUnit)
{
    // object 1 in pieces (unit 1, factor 1) with a box of 6 (unit 4)
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec) VALUES (7601, 1, 1), (7602, 1, 4)");
    // Seven pieces fill unit 1 exactly, so only the box warns: 7 / 6 is shown as 1,17. One
    // announced message is therefore enough for both units.
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(UMAmbFractionar(1, 1, 7, 1));
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(Shown(m.text), Shown("Atentie, cantitatea facturata nu se imparte exact la UM de depozitare ## "
                                   "Paine 500g ##7 buc = 1,17 bax 6 buc"));
    // 12 / 6 = 2 leaves no remainder. None of these three calls announces a message, since each
    // has to return true without showing one.
    EXPECT_TRUE(UMAmbFractionar(1, 1, 12, 1));
    EXPECT_TRUE(UMAmbFractionar(1, 1, -7, 1)) << "a negative quantity never warns";
    EXPECT_TRUE(UMAmbFractionar(2, 1, 7, 1)) << "no packaging units";
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// ---- courier status ----

struct Raspuns
{
    // Tells where the text goes: the courier's response when true, its error message when false.
    bool ok;
    String text;
};
// Scripted replies, used up one per request. They are globals because the code under test creates
// the doubles itself through the factories, which leaves the test no object to set up or question.
std::deque<Raspuns> raspunsuriFan;
// Requests in the order received, each as number/mode, so a test can check both the sequence and
// the modes.
std::vector<String> ceruteFan;
std::vector<int64_t> ceruteTP;
// Result and deliveries returned by the second courier's double; the fixture resets them before
// each test.
bool tpOk = true;
String tpLivrari;

class FanDublura : public TFanCourier
{
public:
    // Records the request and plays the next reply. The queue must hold one reply per request,
    // because front() on an empty deque is undefined; a test therefore scripts exactly as many as
    // it expects.
    bool UrmarireAWB(const String &AWB, int Mod) override
    {
        ceruteFan.push_back(AWB + "/" + IntToStr(Mod));
        // Copied and not referenced, since pop_front destroys the element while its text is still
        // needed.
        Raspuns r = raspunsuriFan.front();
        raspunsuriFan.pop_front();
        (r.ok ? ResponseText : MesajEroare) = r.text;
        return r.ok;
    }
};

class TPDublura : public TTransilvaniaPost
{
public:
    // Appends the codes asked, so several calls add up in one list. The error text is set even
    // when the result is true, which would expose a caller that shows it after a success.
    bool GetInfoComenzi(const std::vector<int64_t> &Comenzi, String &Actiuni, String &Livrari) override
    {
        ceruteTP.insert(ceruteTP.end(), Comenzi.begin(), Comenzi.end());
        MesajEroare = "cheie gresita";
        Actiuni = "Preluat; ";
        Livrari = tpLivrari;
        return tpOk;
    }
};

// Replaces both couriers by doubles through the factory hooks and supplies the account constants
// that are read before a courier is created. The tests then add consignment notes and compare the
// requests sent and the messages shown.
class AWB : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        // Selects the account made of the three constants ending in Test; the status test checks
        // that exactly these values reach the factory.
        Constant(7701, "TipMediuFanCour", "1");
        Constant(7702, "FanCourUserTest", "u");
        Constant(7703, "FanCourPassTest", "p");
        Constant(7704, "FanCourIDTest", "7");
        Constant(7705, "APIKeyTransilvania", "k");
        // The factory keeps the account it receives in the fixture. Because it captures this, it
        // must not stay installed after the test ends.
        CreeazaFanCourier = [this](const String &u, const String &p, const String &id)
        {
            cont = u + "|" + p + "|" + id;
            return std::make_unique<FanDublura>();
        };
        CreeazaTransilvaniaPost = [](const String &) { return std::make_unique<TPDublura>(); };
        // The recorded data is global and outlives a fixture, so leftovers of an earlier test
        // would distort the next one.
        raspunsuriFan.clear();
        ceruteFan.clear();
        ceruteTP.clear();
        tpOk = true;
        tpLivrari.clear();
    }
    void TearDown() override
    {
        // Both factories are removed before the fixture is destroyed; the first one would
        // otherwise keep a dangling pointer to it.
        CreeazaFanCourier = nullptr;
        CreeazaTransilvaniaPost = nullptr;
        DocTests::TearDown();
    }
    // User, password and identifier last passed to the first factory, joined with "|"; empty while
    // no such courier was created.
    String cont;
};

TEST_F(AWB, ADocumentWithoutNotesShowsTheErrorAlone)
{
    Mesaj m;
    ExpectMessage(m);
    // No awbcomanda row exists for document 7801, so the one announced message is the whole output
    // and no courier is asked.
    AfiseazaStadiiAWB(7801, 14);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(Shown(m.text), Shown("``Nu s-a generat nici un AWB pentru acest document"));
    EXPECT_TRUE(ceruteFan.empty());
}

TEST_F(AWB, StatusReadWithoutConfirmationShowsTheConfirmationErrorThenTheStatus)
{
    Exec("INSERT INTO awbcomanda (codawbcomanda, tipdoc, codcomanda, numar, curier) VALUES (7801, 14, 7801, '2345', 1)");
    // One note takes two requests: the first reply answers mode 3 (status), the second mode 4
    // (confirmation). A failed confirmation does not discard the status already read.
    raspunsuriFan = {{true, "In livrare"}, {false, "eroare 500"}};
    Mesaj eroare, stadiu;
    // The messages are announced in the order they open: the confirmation error comes first,
    // although the status was requested before it.
    ExpectMessage(eroare);
    ExpectMessage(stadiu);
    AfiseazaStadiiAWB(7801, 14);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(cont, "u|p|7") << "the test account";
    EXPECT_EQ(ceruteFan, (std::vector<String>{"2345/3", "2345/4"}));
    EXPECT_EQ(Shown(eroare.text), Shown("Eroare la citire confirmare AWB !\r\reroare 500"));
    EXPECT_EQ(Shown(stadiu.text), Shown(" Stadiu AWB 2345\r\rIn livrare;"));
    EXPECT_EQ(stadiu.title, "Stadiu AWB");
}

TEST_F(AWB, AFailedStatusShowsItsErrorAndTheWalkGoesOnToTheNextNote)
{
    // One note per path: courier 1 fails, courier 2 with a number shows nothing, courier 2 without
    // a number is reported as not posted, courier 3 with postat 0 is passed over, and courier 3
    // with postat 1 is asked. Three messages come from five notes.
    Exec("INSERT INTO awbcomanda (codawbcomanda, tipdoc, codcomanda, numar, curier, postat) VALUES "
         "(7801, 18, 7802, '11', 1, 0), (7802, 18, 7802, '12', 2, 0), (7803, 18, 7802, '', 2, 0), "
         "(7804, 18, 7802, '13', 3, 0), (7805, 18, 7802, 'AB', 3, 1)");
    // A single reply is enough because a failed status is not followed by the confirmation
    // request.
    raspunsuriFan = {{false, "AWB inexistent"}};
    tpLivrari = "";
    Mesaj fan, nepostat, tp;
    ExpectMessage(fan);
    ExpectMessage(nepostat);
    ExpectMessage(tp);
    AfiseazaStadiiAWB(7802, 18);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(Shown(fan.text), Shown("Eroare la citire stadiu AWB !\r\rAWB inexistent"));
    EXPECT_EQ(Shown(nepostat.text), Shown(" Nepostat in sistemul de curierat")) << "another courier, no number";
    EXPECT_EQ(nepostat.title, "Stadiu AWB");
    // the note not posted to Transilvania Post shows nothing; the one posted is asked as order 0
    EXPECT_EQ(ceruteTP, (std::vector<int64_t>{0}));
    // Empty deliveries are replaced by a fixed text after the actions. The double's error text
    // does not appear, since the call returned true.
    EXPECT_EQ(Shown(tp.text), Shown(" Stadiu AWB AB\r\rPreluat; Nu exista livrari"));
}

// ---- extension columns ----

class Extensii : public DocTests
{
protected:
    // Builds an invoice line and the description of its extension table with two mandatory
    // columns: a plain decimal and a column linked to partners. The extension rows themselves live
    // in a memory table that starts empty, so each test decides whether the line already has its
    // row.
    void SetUp() override
    {
        DocTests::SetUp();
        InstallFrameworkHooks(); // the lookup's entry panel
        Exec("INSERT INTO iesiri (codies) VALUES (7901)");
        Exec("INSERT INTO iesiri1 (codies1, codies, codobiect) VALUES (7901, 7901, 1)");
        // The numbers in indexlocal fix the order of the questions: Valoare first, Partener
        // second. Only Valoare gets predefined values, 5 and 10.
        Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (79, 'IESIRI1EXT')");
        Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, nomlink, lookupdisplay, "
             "obligatoriu, indexlocal) VALUES (791, 79, 'valoare', 'Valoare', 0, NULL, 1, 1), "
             "(792, 79, 'partener', 'Partener', 2, 'DEN_PART', 1, 2)");
        Exec("INSERT INTO cfgtables2 (codcfgtables2, codcfgtable1, valoare) VALUES (1, 791, '5'), (2, 791, '10')");
        master = std::make_unique<TQlvDBDetailTable>(nullptr);
        master->SetConnection(a);
        master->SetTableName("IESIRI1");
        master->Open();
        ASSERT_TRUE(master->Locate("CODIES1", Variant(7901.0)));
        ext.FieldDefs().Add("CODIES1", ftFloat);
        ext.FieldDefs().Add("VALOARE", ftBCD, 4);
        ext.FieldDefs().Add("PARTENER", ftFloat);
        ext.CreateDataSet();
        ds.SetDataSet(&ext);
        structura = std::make_unique<TQlvDBSQLTable>(nullptr);
        structura->SetConnection(a);
        // Column names are raised to upper case to agree with the fields of the memory table, and
        // the rows come in the order in which the values are asked.
        structura->SetSQLText("SELECT UPPER(T1.NUMECAMP) NUMECAMP, T1.CAPTION, T1.NOMLINK, T1.LOOKUPDISPLAY, "
                              "T1.OBLIGATORIU FROM CFGTABLES T JOIN CFGTABLES1 T1 ON T1.CODCFGTABLE = T.CODCFGTABLE "
                              "WHERE UPPER(T.NUMETABELA) = 'IESIRI1EXT' ORDER BY T1.INDEXLOCAL");
        structura->Open();
        // The name is given in lower case on purpose: the configuration holds it in upper case and
        // the values must still be found.
        predef.reset(GetCursorValPredef("iesiri1ext"));
        parent.reset(NewForm<TForm>(nullptr));
        parent->Show();
    }
    // The form and the tables opened on the test connection are released before the base class
    // takes its own setup down.
    void TearDown() override
    {
        parent.reset();
        predef.reset();
        structura.reset();
        master.reset();
        DocTests::TearDown();
    }
    // Runs the whole round of questions over the fixture's objects. The panels and messages it
    // will open have to be announced before the call, in the order they appear.
    bool Cere() { return CereValExt(&ext, master.get(), structura.get(), predef.get(), parent.get(), &ds, nullptr, "Extensie"); }
    // the panel of the decimal column: what it showed, then Enter or Escape
    void Panou(bool confirma, String *aratat = nullptr, int *randuri = nullptr)
    {
        // The handler runs only later, when the panel opens, so it holds copies of the pointers
        // and not references to this function's parameters. The variables pointed to must live
        // until then.
        h.ExpectModal(
            [=, this](TCustomForm &f)
            {
                auto &p = dynamic_cast<TQlvDataPanelFrm &>(f);
                if (aratat)
                    *aratat = p.MainFieldEdit->Text();
                // Counted while the panel is still open, which is what shows that the row was
                // added before the question and not after the answer.
                if (randuri)
                    *randuri = ext.RecordCount();
                h.Key(p.MainFieldEdit, confirma ? VK_RETURN : VK_ESCAPE);
            });
    }
    // the lookup of the linked column, left without a choice
    void LookupLasat()
    {
        h.ExpectModal(
            [this](TCustomForm &f)
            {
                // A non-fatal check, so the form is closed even when it is of another class and
                // the modal loop can end.
                EXPECT_NE(dynamic_cast<TQlvAccelPanelFrm *>(&f), nullptr) << f.ClassName().toStdString();
                f.SetModalResult(mrCancel);
            });
    }
    std::unique_ptr<TQlvDBDetailTable> master;
    std::unique_ptr<TQlvDBSQLTable> structura, predef;
    TMemTable ext;
    // Declared after ext, and members are destroyed in reverse order, so the data source goes
    // before the table it points to.
    TDataSource ds{nullptr};
    std::unique_ptr<TForm> parent;
};

TEST_F(Extensii, TheLineGetsItsRowFirstAndACancelledMandatoryPanelFails)
{
    // The caller owns the returned list. The name is matched without regard to case, and a column
    // without predefined values gives an empty list, not a null pointer.
    std::unique_ptr<TStrings> valori(GetValPredefExtensie(predef.get(), "Valoare"));
    EXPECT_EQ(valori->Count(), 2);
    std::unique_ptr<TStrings> niciuna(GetValPredefExtensie(predef.get(), "PARTENER"));
    EXPECT_EQ(niciuna->Count(), 0);

    String aratat;
    // Stays -1 if the panel never opens, which is different from a panel opened over an empty
    // table.
    int randuri = -1;
    Panou(false, &aratat, &randuri);
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(Cere());
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(randuri, 1) << "the row exists before the first question";
    // The new row takes its key from the master's current line, and it remains in the table after
    // the cancelled question.
    EXPECT_EQ(ext.FieldByName("CODIES1")->AsInteger(), 7901);
    EXPECT_EQ(aratat, "0") << "an empty decimal shows 0";
    EXPECT_EQ(Shown(m.text), Shown("Nu ai introdus valoare pentru campul ## Valoare"));
}

TEST_F(Extensii, AConfirmedFractionBelowOneAndALookupLeftAtZeroFailWithTheirCaptions)
{
    // The row exists already with 0.5 and partner 0. The panel is confirmed this time, yet the
    // decimal still counts as not filled in because it is below one.
    ext.AppendRecord({Variant(7901.0), Variant(0.5), Variant(0.0)});
    Panou(true);
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(Cere());
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(ext.RecordCount(), 1) << "the existing row is used";
    EXPECT_EQ(Shown(m.text), Shown("Nu ai introdus valoare pentru campul ## Valoare"));

    ext.Edit();
    // 12 satisfies the first column, so the round goes on to the linked one. Its lookup closes
    // without a choice, the value stays 0 and the message now carries the caption Partener.
    ext.FieldByName("VALOARE")->SetAsFloat(12);
    ext.Post();
    Panou(true);
    LookupLasat();
    Mesaj m2;
    ExpectMessage(m2);
    EXPECT_FALSE(Cere());
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(Shown(m2.text), Shown("Nu ai introdus valoare pentru campul ## Partener"));
}

// ---- price kinds ----

TEST_F(DocTests, PriceKindsOfferThreeOrNineAndPreselectTheLast)
{
    // Serves as the parent handed to the price dialog, and is shown before the first dialog opens.
    std::unique_ptr<TForm> form(NewForm<TForm>(nullptr));
    form->Show();
    struct Caz
    {
        uint8_t tip;
        int numar;
        const char *ultimul;
    };
    for (const Caz &c : {Caz{0, 3, "Maxim din stoc"}, Caz{1, 9, "Ultimul pret de achizitie"}})
    {
        // Start values that no case expects, so a dialog that never opened fails the checks below.
        int numar = 0, rand = -1;
        String text;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                auto &f = dynamic_cast<TQlvListDialogFrm &>(m);
                h.ProcessMessages();
                numar = f.Dlg->Count();
                rand = f.Grid->Row();
                text = f.Dlg->GetItem(rand)->Display;
                // Enter is pressed without moving, so the value returned is the preselected row
                // itself, counted from 0: 2 of three kinds, 8 of nine.
                h.Key(f.Grid, VK_RETURN);
            });
        EXPECT_EQ(AlegePret(c.tip, form.get()), c.numar - 1);
        EXPECT_EQ(numar, c.numar);
        EXPECT_EQ(rand, c.numar - 1);
        EXPECT_EQ(text, c.ultimul);
    }
    // Leaving with Escape gives a negative result, which cannot be mistaken for row 0.
    h.ExpectModal([&](TCustomForm &m) { h.Key(dynamic_cast<TQlvListDialogFrm &>(m).Grid, VK_ESCAPE); });
    EXPECT_LT(AlegePret(1, form.get()), 0);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// ---- QR code picture ----

TEST_F(DocTests, TheQrCodePictureMatchesItsFixture)
{
    // Width and height differ, so swapped dimensions would be noticed, and the text includes a
    // line break that has to go into the code as well.
    std::unique_ptr<TBitmap> bmp(GetBarCodeAsBMP("Factura A 15\r\nTotal 1.250,50", 120, 90));
    // A wrong size stops the test here, before the pixel comparison with the stored picture.
    ASSERT_EQ(bmp->Width(), 120);
    ASSERT_EQ(bmp->Height(), 90);
    String why;
    EXPECT_TRUE(h.MatchGolden(platform::GraphicsAccess::Image(*bmp), QStringLiteral(TARVOLIN_FIXTURES "/qr.png"), &why))
        << why.toStdString();
}

// ---- client credit ----

TEST_F(DocTests, TheLocationsCreditOfTheMonthWinsUnlessItIsZero)
{
    // partner 6901: 1000 from 2023-06, 1500 from 2024-02; its location 6911: 500 from 2023-01, 0 from 2023-12
    Exec("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, creditclient) VALUES "
         "(6901, 6901, 2023, 6, 1000), (6902, 6901, 2024, 2, 1500)");
    // Location 6912 has its own credit from 2024-01, and 6999, used below, has no record at all.
    Exec("INSERT INTO nagenda1 (codagenda1, codagenda, anstart, lunastart, creditclient) VALUES "
         "(6911, 6911, 2023, 1, 500), (6912, 6911, 2023, 12, 0), (6913, 6912, 2024, 1, 250)");
    // The same two query objects serve all the calls, so each call also has to cope with the state
    // the previous one left in them.
    TQlvDBSQLTable agenda(nullptr), part(nullptr);
    struct Caz
    {
        int an, luna;
        int64_t locatie;
        double credit;
        const char *why;
    };
    // In each table the newest record not later than the month applies. For 2024-01 at 6911 that
    // is the location's 0 from 2023-12, so the partner decides: 1000 from 2023-06, as the 1500
    // starts only in 2024-02. In 2023-05 the partner has nothing in force and the result is 0.
    for (const Caz &c : {Caz{2023, 11, 6911, 500, "the location's own credit, whatever the partner's"},
                         Caz{2024, 1, 6911, 1000, "a location credit of 0 falls back to the partner's"},
                         Caz{2024, 3, 6911, 1500, "the partner's record in force in the month"},
                         Caz{2024, 1, 6912, 250, "another location of the same partner"},
                         Caz{2024, 1, 6999, 1000, "a location without records"},
                         Caz{2023, 5, 6999, 0, "neither has a record yet"}})
    {
        // Set before the month is changed and put back after the loop, because g_AnLuna is global
        // and outlives this test.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({c.an, c.luna});
        EXPECT_DOUBLE_EQ(GetCreditClient(6901, c.locatie, &agenda, &part), c.credit) << c.why;
    }
    g_AnLuna->SkipPropagarePeServer = false;
}

// ---- account choice ----

// The partner and person accounting types as the account choice reads them: the account of each position in the
// column of that index, the start month after them.
class AlegereCont : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        // The two key columns take indexes 0 and 1, so contNN stands at index NN. Any column
        // inserted before the accounts would shift every position.
        String part = "codiopart1 numeric PRIMARY KEY, codiopart numeric";
        for (int i = 2; i <= 59; ++i)
            part += QString(", cont%1 numeric").arg(i, 2, 10, QChar('0'));
        Superuser("DROP TABLE demo.iopart1 CASCADE; CREATE TABLE demo.iopart1 (" + part +
                  ", anstart numeric, lunastart numeric); GRANT ALL ON demo.iopart1 TO qlv_users");
        String pers = "codiopers1 numeric PRIMARY KEY, codiopers numeric";
        // Persons have positions 2 to 13 only, numbered and placed by the same rule.
        for (int i = 2; i <= 13; ++i)
            pers += QString(", cont%1 numeric").arg(i, 2, 10, QChar('0'));
        Superuser("DROP TABLE demo.iopers1 CASCADE; CREATE TABLE demo.iopers1 (" + pers +
                  ", anstart numeric, lunastart numeric); GRANT ALL ON demo.iopers1 TO qlv_users");
        Holder();
        Exec("INSERT INTO ncont (codcont, simbol) VALUES (6901, '401'), (6902, '4111'), (6903, '461'), (6904, '421'), "
             "(6905, '425')");
        // All accounts are in force from 2023-01, like the partner and person records of these
        // tests.
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) SELECT codcont, codcont, 2023, 1 FROM ncont "
             "WHERE codcont BETWEEN 6901 AND 6905");
        form.reset(NewForm<TForm>(nullptr));
        form->Show();
    }
    void TearDown() override
    {
        form.reset();
        DocTests::TearDown();
    }
    // Partner 6901 of accounting type 6901 whose positions 2, 3 and 10 hold the accounts given.
    void Partener(int64_t cont2, int64_t cont3, int64_t cont10)
    {
        // The accounting type applies from 2023-01, so an earlier working month finds none; the
        // last part of the cancel test relies on this.
        Exec("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, codiopart) VALUES (6901, 6901, 2023, 1, "
             "6901)");
        // An account of 0 means that the position is not in use; it is then left out of the list.
        // The positions not named here stay NULL.
        Exec(QString("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart, cont02, cont03, cont10) VALUES "
                     "(6901, 6901, 2023, 1, %1, %2, %3)")
                 .arg(cont2)
                 .arg(cont3)
                 .arg(cont10));
    }
    // The list shown: its texts and preselected row; then picks row Alege (-1: closes it without a choice).
    struct Lista
    {
        std::vector<String> texte;
        // -2 is neither a row nor the usual -1 for no selection, so it shows that the list never
        // opened.
        int rand = -2, preselectat = -2;
    };
    void Raspunde(Lista &l, int Alege)
    {
        // The list is held by reference and filled while the dialog is open, so it must outlive
        // the call under test. Texts are appended: compare them before the same Lista is used for
        // a second answer.
        h.ExpectModal(
            [&l, Alege, this](TCustomForm &m)
            {
                auto &f = dynamic_cast<TQlvListDialogFrm &>(m);
                h.ProcessMessages();
                for (int i = 0; i < f.Dlg->Count(); ++i)
                    l.texte.push_back(f.Dlg->GetItem(i)->Display);
                l.rand = f.Grid->Row();
                // The grid row and the selected index of the dialog are kept apart: the first
                // tells where the cursor stands, the second whether a default was really selected.
                l.preselectat = f.Dlg->SelectedIndex();
                if (Alege < 0)
                    h.Key(f.Grid, VK_ESCAPE);
                else
                {
                    // The row counts within the displayed list, from 0, and is not the account
                    // position.
                    f.Grid->SetRow(Alege);
                    h.Key(f.Grid, VK_RETURN);
                }
            });
    }
    std::unique_ptr<TForm> form;
};

TEST_F(AlegereCont, PartnerPositionsAreListedInOrderWithTheirSidesAndTheDefaultPreselected)
{
    // Positions 2, 3 and 10 become rows 0, 1 and 2, so default position 10 has to preselect row 2
    // and choosing it has to return 10, not 2.
    Partener(6901, 6902, 6903);
    Lista l;
    Raspunde(l, 2);
    int32_t icont = -1;
    String simbol;
    // Starts as true because the expected answer is false: positions 3 and 10 hold different
    // accounts.
    bool egal = true;
    EXPECT_TRUE(ChangeContIoPart(6901, 10, form.get(), icont, simbol, egal));
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(l.texte, (std::vector<String>{"401 (C) ", "4111 (D) ", "461 (D) "}));
    EXPECT_EQ(l.rand, 2) << "position 10 preselected";
    EXPECT_EQ(icont, 10);
    EXPECT_EQ(simbol, "461  ") << "the marker goes, the blanks around it stay";
    EXPECT_FALSE(egal);

    // Moves away from the default: row 0 has to be translated back to position 2.
    Raspunde(l, 0);
    EXPECT_TRUE(ChangeContIoPart(6901, 10, form.get(), icont, simbol, egal));
    EXPECT_EQ(icont, 2);
    EXPECT_EQ(simbol, "401  ");
}

TEST_F(AlegereCont, SameClientAndDebtorAccountsAreToldEvenOnCancelAndAnUnknownDefaultPreselectsNothing)
{
    // Positions 3 and 10 share account 6902, which sets the equality flag, and position 2 has no
    // account.
    Partener(0, 6902, 6902);
    Lista l;
    Raspunde(l, -1);
    // Filled beforehand so that the cancelled choice can be seen to clear both outputs to 0 and an
    // empty text.
    int32_t icont = 7;
    String simbol = "x";
    bool egal = false;
    EXPECT_FALSE(ChangeContIoPart(6901, 5, form.get(), icont, simbol, egal));
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(l.texte, (std::vector<String>{"4111 (D) ", "4111 (D) "})) << "position 2 without account is left out";
    EXPECT_LT(l.preselectat, 0) << "position 5 is not defined: no row preselected";
    EXPECT_TRUE(egal);
    EXPECT_EQ(icont, 0);
    EXPECT_EQ(simbol, "");

    // no accounting type in the working month: false, nothing shown
    g_AnLuna->SkipPropagarePeServer = true;
    // One month before the accounting type starts. Nothing is announced for the two calls, since
    // they have to end without opening the list; 6999 has no partner record at all.
    g_AnLuna->SetLucru({2022, 12});
    EXPECT_FALSE(ChangeContIoPart(6901, 3, form.get(), icont, simbol, egal));
    EXPECT_FALSE(ChangeContIoPart(6999, 3, form.get(), icont, simbol, egal));
}

TEST_F(AlegereCont, PersonPositionsCarryNoSide)
{
    Exec("INSERT INTO npers (codpers, nume) VALUES (6901, 'Ionescu')");
    Exec("INSERT INTO npers1 (codnpers1, codpers, anstart, lunastart, codiopers) VALUES (6901, 6901, 2023, 1, 6901)");
    // Positions 5 and 7 become rows 0 and 1. For persons the symbol is shown bare, so the chosen
    // text comes back unchanged as 425.
    Exec("INSERT INTO iopers1 (codiopers1, codiopers, anstart, lunastart, cont05, cont07) VALUES "
         "(6901, 6901, 2023, 1, 6904, 6905)");
    Lista l;
    Raspunde(l, 1);
    int32_t icont = 0;
    String simbol;
    EXPECT_TRUE(ChangeContIoPers(6901, 7, form.get(), icont, simbol));
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(l.texte, (std::vector<String>{"421", "425"}));
    EXPECT_EQ(l.rand, 1);
    EXPECT_EQ(icont, 7);
    EXPECT_EQ(simbol, "425");

    // Cancelling clears the position, which still held 7 from the first choice.
    Raspunde(l, -1);
    EXPECT_FALSE(ChangeContIoPers(6901, 7, form.get(), icont, simbol));
    EXPECT_EQ(icont, 0);
}
} // namespace
