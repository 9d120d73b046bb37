// The production-order generator offscreen over the sandbox: its window's layout, the production need grouped into
// internal-order proposals, the internal orders with their recipes' components posted one transaction each and read
// back by the orders module of a new session.
#include "sales/orders/NComandDB.h"
#include "sales/supply/GenCmdF.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/tools/DocTestsFixture.h"

#include "PrintQueue.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/grids/QlvDBGrids.h"
#include "lists/Lista.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QFile>

#include <ostream>
#include <vector>

FORMS_TEST_ENVIRONMENT;

// Prints a String as quoted text in gtest's failure messages. It stands outside the unnamed
// namespace so that argument-dependent lookup can find it from inside gtest.
inline void PrintTo(const String &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{
using gencmdf::Cod;
using gencmdf::Nr;

// The day every test runs on: SetUp freezes the clock at it and Fereastra writes it as the
// reference date, so the expected dates below are fixed.
const TDateTime kAzi = EncodeDate(2024, 1, 17);

// One production-need row as the take-over leaves it and the user completes it.
struct Rand
{
    int Preluat = 1, Reteta = 86801, Blocat = 0, Gest = 86701, Formatie = 1, Schimb = 1, Clasa = 1;
    // Pasted by Necesar into a DATE literal, so it must be a valid date and never an empty text.
    const char *Termen = "2024-01-30";
    int Obiect = 1;
    double Rest = 10, PU = 5;
    // Besides naming the client-order line, this is the first sort key of the need in Necesar, so
    // it decides which row the builder meets first and with that which proposal gets key 24.
    int Cmd1 = 86911;
};

// Fixture with one section on a shift program, one without, a client order of three lines and two
// recipes. A test normally calls Fereastra for the window, then Necesar for its rows, then the
// window's own commands, and reads the result from TGen and TGen1 or from the database.
class ComenziInterne : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        InstallQlvMultiLangDlgHooks();
        // The window's saved states live in this file. Removing it keeps what one test writes
        // there from ticking boxes in the next one.
        QFile::remove(IncludeTrailingPathDelimiter(ProgramFolder()) + "Defaults.Ini");
        oldSub = g_SubunitateDoc;
        // The subunit is set in three places, the session object, the global and the database
        // session, and they must agree: the proposals and the posted orders are expected to carry
        // 2.
        a->VS.g_Subunitate = 2;
        a->VS.g_denSubunitate = "Magazin";
        g_SubunitateDoc = 2;
        Exec("SELECT pkg_globals_setsubunitate(2)");
        platform::SetClockOverride(true, kAzi);
        // a section working from 7 in two shifts of 8 hours, one without a term, recipes on both
        Exec("INSERT INTO ngest (codgest, den_gest, tip, orastart, nrschimburi, oreschimb, ziletermen) VALUES "
             "(86701, 'Sectie montaj', 0, '2024-01-01 07:00', 2, 8, 4), (86702, 'Sectie fara program', 0, NULL, "
             "NULL, NULL, NULL)");
        Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc, operat, anulat, subunitatea) VALUES "
             "(86901, 18, 1, '2024-01-10', 1, 0, 2)");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, codanalizanod) "
             "VALUES (86911, 86901, 1, 1, 10, 55), (86912, 86901, 2, 2, 4, 0), (86913, 86901, 3, 4, 6, 0)");
        // Lot of 10, no price of its own and a duration of 1800. The missing price is what lets
        // the price rule fall back to the article's reference price.
        Reteta(86801, 1, 10, 0, 1800);
        Reteta(86802, 2, 1, 7, 0);
    }
    void TearDown() override
    {
        // The window goes first, while the clock, the subunit and the base fixture's session it
        // was opened with are still in place.
        w.reset();
        platform::SetClockOverride(false);
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    // Inserts a recipe head without components. Materials, residues and operations are added by
    // the tests that need them, and 86803 is created, deleted and created again to make an order
    // fail and then succeed.
    void Reteta(int Cod, int Obiect, double Lot, double Pret, double Durata)
    {
        Exec(QString("INSERT INTO prodcomp (codprodcomp, codobiect, cant, tipreteta, pret, durata, operat) VALUES "
                     "(%1, %2, %3, 2, %4, %5, 1)")
                 .arg(Cod)
                 .arg(Obiect)
                 .arg(Lot)
                 .arg(Pret)
                 .arg(Durata));
    }
    // Opens a fresh production window, with no proposals yet, and returns it ready for Necesar.
    // Calling it again replaces the earlier window, so pointers taken from that one are dead
    // afterwards.
    TGenComFurn *Fereastra()
    {
        // Without this the assignment below would construct the new window before destroying the
        // old one, and both would exist for a moment.
        w.reset();
        w = std::make_unique<TGenComFurn>(nullptr, true);
        // Messages are collected and questions answered with yes, so no dialog can stop an
        // offscreen run.
        w->Mesaj = [this](const String &m, TMsgDlgType) { mesaje.push_back(m); };
        w->Intreaba = [](const String &) { return true; };
        w->Show();
        h.ProcessMessages();
        w->TManevra->Edit();
        w->TManevra->FieldByName("DataRef")->SetAsDateTime(kAzi);
        w->TManevra->Post();
        // The record is left in edit state again after the post, so later code can write its
        // fields directly.
        w->TManevra->Edit();
        return w.get();
    }
    // The production need of the window, as the take-over would leave it.
    void Necesar(const std::vector<Rand> &Randuri)
    {
        // Builds the need as a literal VALUES list in place of the window's own query. It takes at
        // least one row, since an empty list would not be valid SQL, and Fereastra must have run
        // before. The 22 values of a row must keep the order of the column names given after the
        // list.
        String valori;
        for (const Rand &r : Randuri)
            valori +=
                String(valori.isEmpty() ? "" : ", ") +
                QString("(%1, %2, %3, %4, %5, %6, %7, DATE '%8', %9, %10::numeric, %11::numeric, %12, 'Articol "
                        "%9', 'buc', 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0, 0, 1::numeric, 0::numeric)")
                    .arg(r.Preluat)
                    .arg(r.Reteta)
                    .arg(r.Blocat)
                    .arg(r.Gest)
                    .arg(r.Formatie)
                    .arg(r.Schimb)
                    .arg(r.Clasa)
                    .arg(r.Termen)
                    .arg(r.Obiect)
                    .arg(r.Rest)
                    .arg(r.PU)
                    .arg(r.Cmd1);
        w->ViewNesosite->Close();
        // The final ORDER BY, not the order of Randuri, decides how rows reach the builder. Rows
        // equal in both client line and term have no defined order among themselves.
        w->ViewNesosite->SetSQLText("SELECT * FROM (VALUES " + valori +
                                    ") v (preluat, codprodcomp, blocat, codgest, codformatie, schimb, clasastatist, "
                                    "termen, codobiect, restlansat, pu, codcomanda1, denumire, den_um1, d1, d2, d3, "
                                    "lansatum1, um1, relatieum1, paritate, pretum1) ORDER BY codcomanda1, termen");
        w->ViewNesosite->Open();
    }
    // Proposals as key:lines, in key order.
    std::string Precomenzi()
    {
        // Both datasets are walked to their end, so a caller that needs a current record must
        // position them again.
        std::string r;
        TDataSet *g = w->TGen.get();
        TDataSet *g1 = w->TGen1.get();
        for (g->First(); !g->Eof(); g->Next())
        {
            int n = 0;
            // A range still in force on the lines would hide those of other proposals. It is
            // lifted for each proposal and the lines are matched by CodU instead.
            g1->CancelRange();
            for (g1->First(); !g1->Eof(); g1->Next())
                n += Cod(g1, "CodU") == Cod(g, "CodU");
            r += (r.empty() ? "" : " ") + std::to_string(Cod(g, "CodU")) + ":" + std::to_string(n);
        }
        return r;
    }

    doctests::Harness h;
    std::unique_ptr<TGenComFurn> w;
    // Written to by the handler that Fereastra installs in the window. It is declared after w and
    // so is destroyed before it; the reset in TearDown ends the window while this vector still
    // exists.
    std::vector<String> mesaje;
    int64_t oldSub = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// the window

TEST_F(ComenziInterne, WindowOpensInTheProductionLayoutWithItsSavedStates)
{
    // Written before the window is built, because the window takes its states from here as it
    // opens. The third value goes to the other section on purpose, to show that the production
    // window ignores it.
    WriteDefaultValue("GENCMDINT", "AC1", "1", "Defaults.Ini");
    WriteDefaultValue("GENCMDINT", "chkUnica", "1", "Defaults.Ini");
    WriteDefaultValue("GENCMDFURN", "chkGeneric", "1", "Defaults.Ini");
    // December: the interval ends on the last day of the year
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 12});
    g_AnLuna->SkipPropagarePeServer = false;
    // Built by hand and not through Fereastra, which would overwrite the reference date that this
    // test wants to see as the window itself sets it.
    w = std::make_unique<TGenComFurn>(nullptr, true);
    w->Mesaj = [this](const String &m, TMsgDlgType) { mesaje.push_back(m); };
    w->Show();
    h.ProcessMessages();
    EXPECT_EQ(w->Caption(), "Generator comenzi de productie");
    for (TTabSheet *t : {w->TSNecesar, w->TSRezolvare})
    {
        EXPECT_FALSE(t->Enabled()) << t->Name().toStdString();
        EXPECT_EQ(t->Caption(), "");
    }
    EXPECT_EQ(w->Panel26->Caption(), "Precomenzi interne");
    EXPECT_EQ(w->BCentraliz->Caption(), "Construieste precomenzi");
    for (TControl *c : std::initializer_list<TControl *>{w->ac2, w->ac3, w->ac5, w->chkCumulat, w->PStocMed})
        EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
    for (TControl *c : std::initializer_list<TControl *>{w->PViewNesosite, w->chkCentr, w->rgFiltruCmd, w->DataS})
        EXPECT_TRUE(c->Visible()) << c->Name().toStdString();
    EXPECT_TRUE(w->ac1->Checked());
    EXPECT_TRUE(w->chkUnica->Checked());
    EXPECT_FALSE(w->chkGeneric->Checked()) << "the supplier mode's section is not read";
    EXPECT_EQ(w->PSelCmd->Height(), 85);
    // The clock stands at 17 January 2024 while the working month is December, so the reference
    // date falls back to the first day of the working month instead of today.
    EXPECT_EQ(w->TManevra->FieldByName("DataRef")->AsDateTime(), EncodeDate(2024, 12, 1));
    EXPECT_EQ(w->TManevra->FieldByName("DataStart")->AsDateTime(), EncodeDate(2024, 12, 1));
    EXPECT_EQ(w->TManevra->FieldByName("DataStop")->AsDateTime(), EncodeDate(2024, 12, 31));

    // the current month: today, and the month's last day
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 1});
    g_AnLuna->SkipPropagarePeServer = false;
    Fereastra();
    EXPECT_EQ(w->TManevra->FieldByName("DataRef")->AsDateTime(), kAzi);
    // Fereastra writes only DataRef; this end of the interval follows from the working month,
    // January.
    EXPECT_EQ(w->TManevra->FieldByName("DataStop")->AsDateTime(), EncodeDate(2024, 1, 31));
}

// ---------------------------------------------------------------------------------------------------------------
// proposals

TEST_F(ComenziInterne, TakenRowsAreGroupedBySectionWorkTeamShiftAndAsAskedByClassAndTerm)
{
    // Each variant differs from b in the one field its case is about. Some also get another client
    // line, which only fixes their place in the sort order.
    Rand b;
    Rand clasa2 = b;
    clasa2.Clasa = 2;
    clasa2.Cmd1 = 86912;
    Rand termen2 = b;
    termen2.Termen = "2024-02-05";
    termen2.Cmd1 = 86913;
    Rand formatie2 = b;
    formatie2.Formatie = 2;
    Rand faraReteta = b;
    faraReteta.Reteta = 0;
    Rand blocat = b;
    blocat.Blocat = 1;
    Rand neluat = b;
    neluat.Preluat = 0;
    struct Caz
    {
        const char *nume;
        std::vector<Rand> randuri;
        // centr ticks the split by statistical class, termen the split by the client order's term.
        bool centr, termen;
        std::string precomenzi;
    };
    const Caz cazuri[] = {
        {"one section, team and shift, two classes", {b, clasa2, b}, false, false, "24:3"},
        {"by statistical class", {b, clasa2, b}, true, false, "24:2 25:1"},
        {"by client-order term", {b, termen2}, false, true, "24:1 25:1"},
        {"terms not asked", {b, termen2}, false, false, "24:2"},
        {"another work team", {b, formatie2}, false, false, "24:1 25:1"},
        {"no recipe", {b, faraReteta}, false, false, "24:1"},
        {"blocked article", {b, blocat}, false, false, "24:1"},
        {"not taken", {neluat, b}, false, false, "24:1"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // A new window for each case makes the keys start at 24 again; otherwise the expected
        // texts would depend on the cases before.
        Fereastra();
        Necesar(c.randuri);
        w->chkCentr->SetChecked(c.centr);
        w->chkTerCmdCli->SetChecked(c.termen);
        // the builder itself: the command's check refuses a row without recipe before any build
        w->ConstruiesteCmdInt();
        EXPECT_EQ(Precomenzi(), c.precomenzi);
    }
}

TEST_F(ComenziInterne, ProposalIsAnInternalOrderOfTheSessionsSubunitAndItsLinesTheRowsRests)
{
    Fereastra();
    Rand r;
    r.Rest = 7;
    r.PU = 2.5;
    Rand r2 = r;
    r2.Cmd1 = 86912;
    r2.Obiect = 2;
    r2.Reteta = 86802;
    r2.Rest = 4;
    // The rows differ in article, recipe and client line but share section, team and shift, so
    // they become two lines of one proposal.
    Necesar({r, r2});
    w->bPrecomenziClick();
    EXPECT_FALSE(w->PreOK) << "never set in the production window";
    TDataSet *g = w->TGen.get();
    ASSERT_EQ(g->RecordCount(), 1);
    g->First();
    EXPECT_EQ(Cod(g, "CodU"), 24);
    EXPECT_EQ(Cod(g, "TipDoc"), 53);
    EXPECT_DOUBLE_EQ(Nr(g, "Curs"), 1);
    EXPECT_EQ(Cod(g, "Subunitatea"), 2);
    EXPECT_EQ(g->FieldByName("Den_Subunit")->AsString(), "Magazin");
    EXPECT_EQ(Cod(g, "CodGest"), 86701);
    EXPECT_EQ(g->FieldByName("DataDoc")->AsDateTime(), kAzi);
    // 7 x 2.5 + 4 x 2.5 = 27.5; the value comes from the rests and prices of the need rows.
    EXPECT_DOUBLE_EQ(Nr(g, "Val"), 7 * 2.5 + 4 * 2.5);
    TDataSet *g1 = w->TGen1.get();
    // Lifts any range on the lines, so that the loop sees them all.
    g1->CancelRange();
    std::vector<std::string> linii;
    // Each line reads index:article:quantity:value:recipe:client line. The quantity is cut to a
    // whole number, while std::to_string gives the value six decimals, hence 17.500000.
    for (g1->First(); !g1->Eof(); g1->Next())
        linii.push_back(std::to_string(Cod(g1, "Index")) + ":" + std::to_string(Cod(g1, "CodObiect")) + ":" +
                        std::to_string(int(Nr(g1, "Cant"))) + ":" + std::to_string(Nr(g1, "Valoare")) + ":" +
                        std::to_string(Cod(g1, "CodReteta")) + ":" + std::to_string(Cod(g1, "CodComanda1")));
    EXPECT_EQ(linii, (std::vector<std::string>{"1:1:7:17.500000:86801:86911", "2:2:4:10.000000:86802:86912"}));
}

TEST_F(ComenziInterne, PictureOfTheProductionWindowWithItsProposals)
{
    Fereastra();
    Rand r, r2;
    // A second work team splits the need into two proposals, so the picture shows more than one
    // row.
    r2.Formatie = 2;
    r2.Cmd1 = 86912;
    Necesar({r, r2});
    w->bPrecomenziClick();
    w->Tab->SetActivePage(w->TSPrecomenzi);
    // Lets the page change take effect before the window is grabbed. The dates in the picture stay
    // the same from run to run because the reference date is fixed.
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(w.get()), String(TESTS_FIXTURES) + "/gencmdf_comenzi_interne.png", &why))
        << why.toStdString();
    w->Hide();
}

// Line numbers run on over the build, so that a row of an earlier proposal after a later one never repeats one.
TEST_F(ComenziInterne, LineNumbersStayUniqueWhenRowsOfProposalsAlternate)
{
    Fereastra();
    Rand a1, b1, a2, a3;
    b1.Formatie = 2;
    a2.Cmd1 = 86912;
    a3.Cmd1 = 86913;
    b1.Cmd1 = 86911;
    a1.Cmd1 = 86910;
    Necesar({a1, b1, a2, a3});
    w->bPrecomenziClick();
    EXPECT_EQ(Precomenzi(), "24:3 25:1");
}

// ---------------------------------------------------------------------------------------------------------------
// internal orders

TEST_F(ComenziInterne, PriceAndTermOfALineFollowTheFirmsSettings)
{
    struct Pret
    {
        // The rule, the recipe's price, the article's reference price and the expected result.
        // Rule 1 takes the recipe's price and falls back to the reference when it is 0; rule 2
        // keeps the recipe's price even at 0; rule 3 takes the reference even when the recipe has
        // a price.
        int64_t regula;
        double reteta, referinta, pret;
    };
    for (const Pret &p : {Pret{1, 0, 12.5, 12.5}, Pret{1, 0, 0, 0}, Pret{1, 8, 12.5, 8}, Pret{4, 0, 3, 3},
                          Pret{2, 0, 12.5, 0}, Pret{2, 8, 12.5, 8}, Pret{3, 8, 12.5, 12.5}})
        EXPECT_DOUBLE_EQ(TGenComFurn::PretCmdInt(p.regula, p.reteta, p.referinta), p.pret)
            << p.regula << " " << p.reteta << " " << p.referinta;
    const TDateTime d20 = EncodeDate(2024, 1, 20);
    struct Termen
    {
        int64_t regula;
        int64_t gest;
        TDateTime termen;
    };
    // 1800 seconds a unit, 10 units: 5 hours, so one day more than the whole hours' days
    for (const Termen &t :
         {Termen{1, 86701, EncodeDate(2024, 1, 14)}, Termen{2, 86701, EncodeDate(2024, 1, 26)}, Termen{4, 86701, d20},
          Termen{5, 86701, EncodeDate(2024, 1, 16)}, Termen{5, 86702, d20}, Termen{3, 86701, d20}})
        EXPECT_EQ(TGenComFurn::TermenCmdInt(t.regula, d20, 1800, 10, t.gest), t.termen) << t.regula << " " << t.gest;
}

TEST_F(ComenziInterne, InternalOrdersArePostedWithTheirComponentsAndReadBackByTheOrdersModule)
{
    // Price rule 1 with a recipe without price gives the reference price set below, so the posted
    // line must cost 12.5. Term rule 4 does not shift the date.
    Seteaza(86950, "PretCmdInt", "1");
    Seteaza(86951, "TermenCalcCmdInt", "4");
    Seteaza(86952, "GenerareLot", "2");
    Exec("UPDATE nartobj1 SET pretreferinta = 12.5 WHERE codobiect = 1");
    // materials: one at the first operation, one of a fixed quantity, one whose operation the recipe lacks
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, tip, codman, pret, indexlocal) VALUES "
         "(86811, 86801, 2, 4, 1, 86831, 1.5, 1), (86812, 86801, 4, 3, 5, 0, 2, 2), (86813, 86801, 5, 1, 1, 86839, 1, "
         "3)");
    Exec("INSERT INTO prodrez (codrez, codprodcomp, codobiect, cant, pret, reziduu, indexlocal) VALUES "
         "(86821, 86801, 6, 2, 0.5, 1, 1)");
    // operations 20, 20, 10 of 1.5 days each at the work place's 24 hours
    Exec("INSERT INTO prodman (codman, codop, codprodcomp, nrop, codloc, tu, tpi, bps, valoare, indexlocal) VALUES "
         "(86831, 1, 86801, 20, 86841, 216, 0, 1, 3, 1), (86832, 2, 86801, 20, 86841, 216, 0, 1, 3, 2), "
         "(86833, 3, 86801, 10, 86841, 216, 0, 1, 3, 3)");
    Exec("INSERT INTO locmunca1 (codloc1, codloc, ore) VALUES (86851, 86841, 24), (86852, 86841, 8)");
    Fereastra();
    Rand r;
    // the recipe's lot is 10: the line of 10 takes the recipe as it is
    r.Termen = "2024-01-30";
    // Another team gives a second order, needed below to show that two orders get different lots.
    Rand alta = r;
    alta.Formatie = 2;
    alta.Cmd1 = 86912;
    Necesar({r, alta});
    w->bPrecomenziClick();
    ASSERT_EQ(w->TGen->RecordCount(), 2);
    w->bStartClick();
    // The generated order's code, book and number are read back from the proposal, which posting
    // fills in. Row 86911 sorts first, so proposal 24 is the order checked in detail.
    w->TGen->First();
    const int64_t c24 = Cod(w->TGen.get(), "CodComanda");
    const int64_t carnet = Cod(w->TGen.get(), "CodCarnet"), nr = Cod(w->TGen.get(), "NrDoc");
    w->TGen->Next();
    const int64_t c25 = Cod(w->TGen.get(), "CodComanda");
    ASSERT_GT(c24, 0);
    ASSERT_GT(c25, 0);
    EXPECT_EQ(Cod(w->TGen.get(), "Generat"), 1);
    EXPECT_EQ(w->ViewNesosite->RecordCount(), 0) << "the production need is spent";

    const String c = IntToStr(c24);
    // Type, prefix, then the three flags operat, anulat and blocat run together as 100, subunit,
    // section, team, shift, currency, and whether a lot was given.
    EXPECT_EQ(CitireSql(nullptr, "SELECT tipdoc || '|' || prefixdoc || '|' || operat || anulat || blocat || '|' || "
                                 "subunitatea || '|' || codgest || '|' || codformatie || '|' || schimb || '|' || "
                                 "moneda || '|' || (lot > 0) FROM comanda WHERE codcomanda = " +
                                     c),
              "53|CIC|100|2|86701|1|1|0|true");
    ASSERT_GT(carnet, 0);
    EXPECT_EQ(CitireSql(nullptr, "SELECT carnetdoc || '|' || nrdoc FROM comanda WHERE codcomanda = " + c),
              std::to_string(carnet) + "|" + std::to_string(nr))
        << "the order keeps the proposal's book and number";
    EXPECT_NE(CitireSql(nullptr, "SELECT lot FROM comanda WHERE codcomanda = " + c),
              CitireSql(nullptr, "SELECT lot FROM comanda WHERE codcomanda = " + IntToStr(c25)));
    EXPECT_EQ(
        CitireSql(nullptr,
                  "SELECT indexlocal || ':' || codobiect || ':' || pu::float8 || ':' || "
                  "pretorig::float8 || ':' || cantacceptat::float8 || ':' || cantcomandat::float8 || ':' || "
                  "to_char(termen, 'YYYY-MM-DD') || ':' || "
                  "codreteta || ':' || tipreteta || ':' || codanalizanod || ':' || "
                  "COALESCE(acceptum1::text, '-') FROM comanda1 WHERE codcomanda = " +
                      c),
        "1:1:12.5:0:10:10:2024-01-17:86801:2:55:-");
    // The head's value must equal the rounded sum of its lines, here 12.5 x 10 = 125.
    EXPECT_EQ(CitireSql(nullptr, "SELECT (c.valoare = round(SUM(l.pu * l.cantacceptat), 2))::text FROM comanda c "
                                 "JOIN comanda1 l ON l.codcomanda = c.codcomanda WHERE c.codcomanda = " +
                                     c + " GROUP BY c.valoare"),
              "true");
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(k.codliniecomanda || ':' || k.cant::float8, ' ') FROM cmdlink k "
                                 "JOIN comanda1 l ON l.codcomanda1 = k.codcomanda1 WHERE l.codcomanda = " +
                                     c),
              "86911:10");
    // the operations from the last back: 20 ends at the term, the second 20 unscheduled, 10 before it
    EXPECT_EQ(
        CitireSql(nullptr,
                  "SELECT string_agg(m.nrop || ':' || COALESCE(to_char(m.datastart, 'YYYY-MM-DD'), '-') || ':' || "
                  "COALESCE(m.orastart, '-') || ':' || m.cant::float8, ' ' ORDER BY m.nrop DESC, m.codop) "
                  "FROM cmdprodman m JOIN comanda1 l ON l.codcomanda1 = m.codcomanda1 "
                  "WHERE l.codcomanda = " +
                      c),
        "20:2024-01-28:07:00:10 20:-:-:10 10:2024-01-26:07:00:10");
    // Type 0 is the product, 1 a material, 2 a residue. The material tied to operation 86831 shows
    // its number 20; the one naming operation 86839, which the recipe does not have, is still
    // posted but without a link.
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(p.tip || ':' || p.codobiect || ':' || p.cant::float8 || ':' || "
                                 "COALESCE(p.tiplinie, '') || ':' || COALESCE(o.nrop::text, '-'), ' ' ORDER BY p.tip, "
                                 "p.codobiect) FROM cmdprodmat p JOIN comanda1 l ON l.codcomanda1 = p.codcomanda1 "
                                 "LEFT JOIN cmdprodman o ON o.codcmdprodman = p.codcmdprodman WHERE l.codcomanda = " +
                                     c),
              "0:1:10:=:- 1:2:4:=:20 1:4:3:=:- 1:5:1:=:- 2:6:2::-");

    // the orders module of a new session opens the order with its lines, components and links
    TQlvSQLConnection *s = NewConnection("DEMO", "admin");
    s->Open();
    s->VS.g_UserID = 1;
    s->VS.g_Subunitate = 2;
    BrowseList list(s, "SELECT codcomanda FROM comanda ORDER BY codcomanda", "PKG_COMANDA");
    list.SetName("ViewMareCIC");
    TQlvDBModule::AllocModule(ComandDB, &TComandDB::Make, s);
    TComandDB *m = ComandDB;
    m->SetTag(53);
    m->ComandTable->SetConnection(s);
    m->ComandTable->SetCurrentView(&list);
    // The list must stand on the order before the module's table is opened, since the table reads
    // the list's current record.
    ASSERT_TRUE(list.Go(c24));
    m->ComandTable->Open();
    EXPECT_EQ(Cod(m->ComandTable, "TipDoc"), 53);
    EXPECT_EQ(Cod(m->Comand1, "CodReteta"), 86801);
    EXPECT_EQ(Cod(m->Comand1, "CodAnalizaNod"), 55);
    int componente = 0;
    for (m->CmdProdMat->First(); !m->CmdProdMat->Eof(); m->CmdProdMat->Next())
        ++componente;
    // The product, three materials and one residue.
    EXPECT_EQ(componente, 5);
    EXPECT_EQ(Cod(m->CmdLink, "CodLinieComanda"), 86911);
    m->ComandTable->Close();
    // The list is a local object and dies with this test, so the table must let go of it first.
    m->ComandTable->SetCurrentView(nullptr);
    // Releases until the global pointer is null, so that no module bound to this test's list and
    // connection is left for the next one.
    while (ComandDB)
        TQlvDBModule::ReleaseModule(ComandDB);
}

// The double click on a generated internal order opens it in the orders window, with its recipe's line.
TEST_F(ComenziInterne, DoubleClickOpensTheInternalOrderInTheOrdersWindow)
{
    Fereastra();
    Necesar({Rand{}});
    w->bPrecomenziClick();
    w->bStartClick();
    w->TGen->First();
    const int64_t cmd = Cod(w->TGen.get(), "CodComanda");
    ASSERT_GT(cmd, 0);
    // Done before the double click, which needs the orders window to be known.
    InregistreazaComenziDoc();
    String clasa;
    int64_t deschisa = 0, tip = 0, reteta = 0;
    // The handler is set before the click because the modal window would otherwise wait for a
    // user. It copies what it sees into locals, as the window and its module may be gone once it
    // closes; if there is no module, the zeros make the checks fail without a crash.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            h.ProcessMessages();
            clasa = f.ClassName();
            if (ComandDB)
            {
                deschisa = Cod(ComandDB->ComandTable, "CodComanda");
                tip = Cod(ComandDB->ComandTable, "TipDoc");
                reteta = Cod(ComandDB->Comand1, "CodReteta");
            }
            f.SetModalResult(mrCancel);
        });
    w->GenGridDblClick();
    EXPECT_EQ(clasa, "TFrmComenzi");
    EXPECT_EQ(deschisa, cmd);
    EXPECT_EQ(tip, 53);
    EXPECT_EQ(reteta, 86801);
}

TEST_F(ComenziInterne, ScheduleFollowsTheSectionsShiftsWithoutAWorkPlacesHoursAndMidnightWithoutASection)
{
    // 25 units of 48 minutes: 20 hours of work at a work place without hours of its own, two days at 2 x 8 hours,
    // one at 24
    Exec("INSERT INTO prodman (codman, codop, codprodcomp, nrop, codloc, tu, tpi, bps, valoare, indexlocal) VALUES "
         "(86831, 1, 86801, 10, 86842, 48, 0, 1, 3, 1)");
    // a residue of 2 in a lot of 10
    Exec("INSERT INTO prodrez (codrez, codprodcomp, codobiect, cant, pret, reziduu, indexlocal) VALUES "
         "(86821, 86801, 6, 2, 0.5, 1, 1)");
    struct Caz
    {
        int gest;
        const char *termen;
        std::string operatie;
    };
    // 20 hours at 2 x 8 a day are 1.25 days, rounded up to 2: the 28th at the section's 07:00.
    // Without a shift program the day has 24 hours, so one day is enough: the 29th at midnight.
    // Without a term the operation stays unscheduled.
    for (const Caz &k : {Caz{86701, "2024-01-30", "10:2024-01-28:07:00"},
                         Caz{86702, "2024-01-30", "10:2024-01-29:00:00"}, Caz{86701, "", "10:-:-"}})
    {
        SCOPED_TRACE(k.gest);
        // Removes the previous case's internal order only; the client order, of type 18, stays.
        Exec("DELETE FROM comanda WHERE tipdoc = 53");
        Fereastra();
        Rand r;
        r.Gest = k.gest;
        r.Rest = 25;
        // An empty term cannot pass through the DATE literal of Necesar, so the row gets a valid
        // one, and the proposal's line is emptied further down, before posting.
        r.Termen = *k.termen ? k.termen : "2024-01-30";
        Necesar({r});
        w->bPrecomenziClick();
        if (!*k.termen)
        {
            TDataSet *g1 = w->TGen1.get();
            g1->CancelRange();
            g1->First();
            g1->Edit();
            g1->FieldByName("Termen")->Clear();
            g1->Post();
        }
        w->bStartClick();
        w->TGen->First();
        const String c = IntToStr(Cod(w->TGen.get(), "CodComanda"));
        ASSERT_NE(c, "0");
        EXPECT_EQ(
            CitireSql(nullptr,
                      "SELECT string_agg(m.nrop || ':' || COALESCE(to_char(m.datastart, 'YYYY-MM-DD'), '-') || ':' || "
                      "COALESCE(m.orastart, '-'), ' ') FROM cmdprodman m JOIN comanda1 l ON "
                      "l.codcomanda1 = m.codcomanda1 WHERE l.codcomanda = " +
                          c),
            k.operatie);
        // The line of 25 is 2.5 lots of 10, so the residue of 2 becomes 5.
        EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(p.cant::float8::text, ' ') FROM cmdprodmat p JOIN comanda1 l "
                                     "ON l.codcomanda1 = p.codcomanda1 WHERE p.tip = 2 AND l.codcomanda = " +
                                         c),
                  "5");
    }
}

TEST_F(ComenziInterne, OrderFailingOnItsThirdLineLeavesNothingAndTheNextOrderPosts)
{
    Fereastra();
    Rand r1, r2, r3, alta;
    r2.Cmd1 = 86912;
    r3.Cmd1 = 86913;
    // the third line's recipe is gone by the time the order is made
    r3.Reteta = 86803;
    Reteta(86803, 4, 1, 1, 0);
    alta.Formatie = 2;
    alta.Cmd1 = 86910;
    Necesar({alta, r1, r2, r3});
    w->bPrecomenziClick();
    ASSERT_EQ(Precomenzi(), "24:1 25:3");
    // Deleted after the proposals are built, so the error appears only while posting, when two
    // lines of the order have already been handled.
    Exec("DELETE FROM prodcomp WHERE codprodcomp = 86803");
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, tip, codman, pret, indexlocal) VALUES "
         "(86811, 86801, 2, 4, 1, 0, 1.5, 1)");
    w->bStartClick();
    ASSERT_TRUE(w->TGen->Locate("CodU", Variant(25)));
    EXPECT_EQ(Cod(w->TGen.get(), "Generat"), 0);
    ASSERT_TRUE(w->TGen->Locate("CodU", Variant(24)));
    EXPECT_EQ(Cod(w->TGen.get(), "Generat"), 1);
    EXPECT_EQ(CitireSql(nullptr, "SELECT count(*) FROM comanda WHERE tipdoc = 53"), "1");
    // the first order's product and material, link and line; nothing of the second
    EXPECT_EQ(CitireSql(nullptr, "SELECT (SELECT count(*) FROM cmdprodmat) || '|' || (SELECT count(*) FROM cmdlink) || "
                                 "'|' || (SELECT count(*) FROM comanda1)"),
              "2|1|4");
    // Read after a run in which an order failed, so it shows that the failure path also restores
    // the setting.
    EXPECT_EQ(Val("SELECT current_setting('PKG_COMANDA.DO_COMMIT')"), "true") << "the switch is on again";

    // another session generating meanwhile in a window of its own posts its order whole, with its own number
    std::unique_ptr<TGenComFurn> fereastraA = std::move(w);
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->VS.g_UserID = 1;
    b->VS.g_Subunitate = 2;
    b->VS.g_denSubunitate = "Magazin";
    // The new database session has none of the fixture's settings, so user, working month and
    // subunit are set on it by hand.
    b->ExecSQL("SELECT pkg_globals_setuserid(1)");
    b->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    b->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
    TQlvSQLConnection *sesiuneA = Qlv32_MainSQLConnection;
    // Restores the main connection even if something below throws. Being declared after
    // fereastraA, it is destroyed before it, so that window always closes under its own
    // connection.
    struct Revine
    {
        TQlvSQLConnection *c;
        ~Revine() { Qlv32_MainSQLConnection = c; }
    } revine{sesiuneA};
    Qlv32_MainSQLConnection = b;
    Fereastra();
    Necesar({r1});
    w->bPrecomenziClick();
    w->bStartClick();
    w->TGen->First();
    const int64_t comandaB = Cod(w->TGen.get(), "CodComanda");
    EXPECT_GT(comandaB, 0);
    EXPECT_EQ(b->VS.g_Subunitate, 2);
    // The second session's window is closed while its connection is still the main one; only then
    // are the first connection and window put back.
    w.reset();
    Qlv32_MainSQLConnection = sesiuneA;
    w = std::move(fereastraA);
    EXPECT_EQ(CitireSql(nullptr, "SELECT count(*) FROM comanda1 WHERE codcomanda = " + IntToStr(comandaB)), "1");

    // the failed proposal posts once its recipe is back, with its own number
    Reteta(86803, 4, 1, 1, 0);
    // Proposal 24 is already marked as generated and is not posted again; the counts below would
    // show it otherwise.
    w->bStartClick();
    ASSERT_TRUE(w->TGen->Locate("CodU", Variant(25)));
    EXPECT_EQ(Cod(w->TGen.get(), "Generat"), 1);
    // Proposal 24, the other session's order and proposal 25, each with a number of its own.
    EXPECT_EQ(CitireSql(nullptr, "SELECT count(DISTINCT nrdoc) || '|' || count(*) FROM comanda WHERE tipdoc = 53"),
              "3|3");
    // One line from proposal 24, one from the other session and three from proposal 25.
    EXPECT_EQ(CitireSql(nullptr, "SELECT count(*) FROM comanda1 l JOIN comanda c ON c.codcomanda = l.codcomanda "
                                 "WHERE c.tipdoc = 53"),
              "5");
}
// ---------------------------------------------------------------------------------------------------------------
// generated orders printed and mailed

TEST_F(ComenziInterne, GeneratedTickedOrdersArePrintedOnceAndTheirSwitchesCleared)
{
    TPrinter::ClearFilePrinters();
    testsupport::PrintQueue queue;
    Exec("INSERT INTO comanda (codcomanda, tipdoc, prefixdoc, nrdoc, datadoc, partener, codlocatie, operat, anulat, "
         "subunitatea, an, luna) VALUES (86991, 8, 'Cf', 4401, '2024-01-17', 86100, 86001, 1, 0, 2, 2024, 1)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, pu, cantcomandat, cantacceptat, "
         "restacceptat) VALUES (86992, 86991, 1, 6, 2, 3, 3, 3)");
    Fereastra();
    struct P
    {
        int cheie, generat, comanda, print;
    };
    // One proposal generated and ticked, one ticked but not generated, one generated but not
    // ticked; only the first qualifies for printing. The proposals are written straight into the
    // dataset, without a build.
    for (const P &p : {P{24, 1, 86991, 1}, P{25, 0, 0, 1}, P{26, 1, 86991, 0}})
    {
        TDataSet *g = w->TGen.get();
        g->Append();
        g->FieldByName("CodU")->SetAsInteger(p.cheie);
        g->FieldByName("Generat")->SetAsInteger(p.generat);
        g->FieldByName("CodComanda")->SetAsInteger(p.comanda);
        g->FieldByName("Print")->SetAsInteger(p.print);
        g->FieldByName("eMail")->SetAsInteger(0);
        g->Post();
    }
    // Joins the print switches in record order, so 110 means that the first two are ticked.
    const auto comutatoare = [this]
    {
        std::string r;
        for (w->TGen->First(); !w->TGen->Eof(); w->TGen->Next())
            r += std::to_string(Cod(w->TGen.get(), "Print"));
        return r;
    };
    // no version of the printout chosen: nothing is printed
    w->CereVersiune = [](TComponent *) { return false; };
    w->BPrintClick();
    EXPECT_EQ(comutatoare(), "110");
    EXPECT_TRUE(queue.Jobs(0).empty());

    // Stands in for the user's choice: the chosen version is passed on through the button's tag,
    // and true lets the printing go ahead.
    w->CereVersiune = [](TComponent *Buton)
    {
        Buton->SetTag(PackListTag(105, 0));
        return true;
    };
    // the print dialog asks the user's printing rights: every right granted
    QLVDB_UserCode = 0;
    w->BPrintClick();
    const std::vector<std::string> jobs = queue.Jobs(1);
    ASSERT_EQ(jobs.size(), 1u) << "only the generated, ticked order";
    const String text = String::fromStdString(testsupport::PdfText(jobs[0]));
    EXPECT_TRUE(text.contains("Comanda furnizor") && text.contains("Cafea 250g decofeinizata")) << text.toStdString();
    EXPECT_EQ(comutatoare(), "010") << "the printed order's switch is cleared, the others keep theirs";
}

TEST_F(ComenziInterne, MailOfAnOrderNamesItAndTheReferenceMonth)
{
    Fereastra();
    TDataSet *g = w->TGen.get();
    g->Append();
    g->FieldByName("CodU")->SetAsInteger(24);
    g->FieldByName("NrDoc")->SetAsInteger(12);
    g->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 3, 15));
    g->Post();
    // The number and date come from the proposal, the month's name from the second argument.
    EXPECT_EQ(TGenComFurn::MesajComanda(g, EncodeDate(2024, 3, 2)),
              QlvMachete[8].NumeExt + "12/15.03.2024\r\n*Martie 2024");
    // The proposal is still dated March 2024, so December 2023 can only come from the reference
    // date.
    EXPECT_TRUE(TGenComFurn::MesajComanda(g, EncodeDate(2023, 12, 31)).endsWith("*Decembrie 2023"));
}
} // namespace
