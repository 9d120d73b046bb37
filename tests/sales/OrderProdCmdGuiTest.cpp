// Order lines into production over the sandbox, the window shown offscreen: supplier-order lines dedicated to client
// lines (their rests shared in line order, never more than a line brings, also from two sessions at once), the
// launch flag and the line's server reservations, the question on leaving a client order whose launched lines'
// materials are not all reserved, a line's project and recipe with the deadline the recipe gives.
#include "tests/sales/OrderWindowFixture.h"

#include "documents/QlvDBDocObj.h"
#include "documents/generator/AddNewDoc.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/linesources/SelAvizCmd.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMessage.h"
#include "production/data/NProdCompDB.h"
#include "production/data/RezComFrm.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <tuple>
#include <vector>

FORMS_TEST_ENVIRONMENT;

void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
constexpr int32_t fNec = TFrmComenzi::fCOMANDA1_Necesar;
const String SupplierOrder = "990001";

class OrderProd : public OrderWindow
{
protected:
    using Rand = std::tuple<int64_t, int64_t, double>;
    // A supplier order of partner 7001 with lines (code, article, accepted rest), in that line order.
    void Furnizor(std::initializer_list<std::tuple<int64_t, int64_t, double>> Linii)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc, an, luna, subunitatea, partener) VALUES (" +
             SupplierOrder + ", 8, DATE '2024-01-10', 2024, 1, 1793, 7001)");
        int index = 0;
        for (const auto &[cod, obiect, rest] : Linii)
            Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, "
                         "indexlocal, paritate) VALUES (%1, %2, %3, %4, %4, %5, 1)")
                     .arg(cod)
                     .arg(SupplierOrder)
                     .arg(obiect)
                     .arg(rest)
                     .arg(++index));
    }
    // A stored client order with lines (code, article, need); Coloane: more of the header.
    void Client(std::initializer_list<std::tuple<int64_t, int64_t, double>> Linii,
                const String &Coloane = "partener = 7001", const String &Linie = String())
    {
        Stocata(18, Coloane,
                [&](TComandDB *)
                {
                    int index = 0;
                    for (const auto &[cod, obiect, necesar] : Linii)
                        Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantcomandat, "
                                     "cantacceptat, restacceptat, necesarini, rezervat71, rezervat70, indexlocal, "
                                     "paritate, tiplinie, culansare) VALUES (%1, %2, %3, %4, %4, %4, %4, %4, 0, %5, 1, "
                                     "'=', 0)")
                                 .arg(cod)
                                 .arg(codComanda)
                                 .arg(obiect)
                                 .arg(necesar)
                                 .arg(++index));
                    if (!Linie.isEmpty())
                        Exec("UPDATE comanda1 SET " + Linie + " WHERE codcomanda = " + IntToStr(codComanda));
                });
    }
    // The server's reservations of the order lines given: (client line, supplier line, rest), in creation order.
    std::vector<Rand> Rezervari(const String &Linii)
    {
        std::vector<Rand> r;
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(a);
        q->SetSQLText("SELECT codcomanda1, COALESCE(codcomanda1f, 0), rest FROM rezervats WHERE codcomanda1 IN (" +
                      Linii + ") ORDER BY codrezervats");
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            r.emplace_back(q->Fields(0)->AsLargeInt(), q->Fields(1)->AsLargeInt(), q->Fields(2)->AsFloat());
        return r;
    }
    // The window's dedicated reservation lines: (order line, supplier line, quantity).
    std::vector<Rand> LiniiDedicate()
    {
        std::vector<Rand> r;
        TMemTable c(nullptr);
        c.CloneCursor(*m->LivrTot, true);
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(fLIVRTOT_CodComand1Orig)->AsLargeInt() > 0)
                r.emplace_back(c.Fields(fLIVRTOT_CodIesInt1)->AsLargeInt(),
                               c.Fields(fLIVRTOT_CodComand1Orig)->AsLargeInt(), c.Fields(fLIVRTOT_Cant)->AsFloat());
        std::sort(r.begin(), r.end());
        return r;
    }
    // The next message box answered Yes or No (OK when it has no such buttons); its text into Text.
    void Raspunde(String &Text, bool Da)
    {
        h.ExpectModal(
            [&Text, Da, this](TCustomForm &form)
            {
                auto &d = dynamic_cast<TMessageForm &>(form);
                Text = d.MsgLAbel->Caption();
                if (d.BtnDa && d.BtnDa->Visible())
                    h.Click(Da ? d.BtnDa : d.BtnNu);
                else
                    h.Click(d.BtnOk);
            });
    }
    // The order shown put in edit, its messages answered by default.
    void Editare()
    {
        if (!f->Nav->DataSource())
            f->Nav->SetDataSource(f->MainSource());
        MsgDlgUnattended = true;
        f->Nav->DoOperation(nopEdit);
        MsgDlgUnattended = false;
        ASSERT_EQ(H()->State(), dsEdit);
    }
    bool Pozitioneaza(int64_t Linie) { return L()->Locate("CodComanda1", Variant(static_cast<long long>(Linie)), {}); }
};
} // namespace

// Two client lines of one article take the supplier lines' rests in line order; a line whose whole rest is already
// promised is not offered; a need above every rest reserves the rests and leaves the remainder.
TEST_F(OrderProd, DedicatedReservationsShareTheSupplierRestsInTheOrderOfTheClientLines)
{
    Furnizor({{990011, 1, 5}, {990012, 1, 3}, {990013, 1, 4}, {990014, 2, 10}});
    // 990013's whole rest already promised to another client line
    Exec("INSERT INTO rezervats (codrezervare, codcomanda1, codcomanda1f, codnirstoc, rest, rezervatini) VALUES "
         "(990100, 1, 990013, 0, 4, 4)");
    Client({{7700101, 1, 6}, {7700102, 1, 4}});
    f->RezervaDedicat("where c.codcomanda = " + SupplierOrder);
    EXPECT_EQ(Rezervari("7700101, 7700102"),
              (std::vector<Rand>{{7700101, 990011, 5}, {7700101, 990012, 1}, {7700102, 990012, 2}}));
    // the order read again shows them as dedicated reservation lines
    EXPECT_EQ(LiniiDedicate(), (std::vector<Rand>{{7700101, 990011, 5}, {7700101, 990012, 1}, {7700102, 990012, 2}}));
    // what each line still needs follows
    ASSERT_TRUE(Pozitioneaza(7700101));
    EXPECT_DOUBLE_EQ(L()->Fields(fNec)->AsFloat(), 0);
    ASSERT_TRUE(Pozitioneaza(7700102));
    EXPECT_DOUBLE_EQ(L()->Fields(fNec)->AsFloat(), 2);
    // nothing left to promise: a second run reserves nothing more
    f->RezervaDedicat("where c.codcomanda = " + SupplierOrder);
    EXPECT_EQ(Rezervari("7700101, 7700102").size(), 3u);
    EXPECT_EQ(Val("SELECT sum(rest) FROM rezervats WHERE codcomanda1f = 990012"), "3");
}

// The supplier-line button considers only the line picked; no pick, nothing happens.
TEST_F(OrderProd, TheSupplierLineButtonDedicatesOnlyFromTheLinePicked)
{
    Furnizor({{990011, 1, 5}, {990012, 1, 3}});
    Client({{7700101, 1, 6}});
    f->AlegeSursaDedicata = [](TQlvDBDataConnection *, TControl *) -> int64_t { return 0; };
    f->bRezLiniiCmdFClick(nullptr);
    EXPECT_TRUE(Rezervari("7700101").empty());
    TQlvDBDataConnection *folosita = nullptr;
    f->AlegeSursaDedicata = [&](TQlvDBDataConnection *c, TControl *) -> int64_t
    {
        folosita = c;
        return 990012;
    };
    f->bRezLiniiCmdFClick(nullptr);
    EXPECT_EQ(folosita, f->DCLiniiCmdF);
    EXPECT_EQ(Rezervari("7700101"), (std::vector<Rand>{{7700101, 990012, 3}}));
}

// A dedicated reservation line dropped from the order takes its server reservation with it when the order is saved.
TEST_F(OrderProd, ADedicatedLineRemovedFromTheSavedOrderTakesItsServerReservation)
{
    Furnizor({{990011, 1, 5}});
    Client({{7700101, 1, 2}});
    f->RezervaDedicat("where c.codcomanda = " + SupplierOrder);
    ASSERT_EQ(Rezervari("7700101").size(), 1u);
    EXPECT_EQ(Val("SELECT count(*) FROM pkg_rezervari_stergerezervareobiect(0, 7700101, 0, 3)"), "1");
    EXPECT_TRUE(Rezervari("7700101").empty());
    EXPECT_EQ(Val("SELECT count(*) FROM livrtot WHERE codiesint1 = 7700101"), "0");
}

// Two sessions dedicating from the same supplier line at once: the second waits for the first one's lock of the line
// and then finds nothing left; together they never promise more than the line brings.
TEST_F(OrderProd, TwoSessionsDedicatingFromOneSupplierLineNeverPromiseMoreThanItsRest)
{
    Furnizor({{990011, 1, 5}});
    Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc, an, luna, subunitatea, partener) VALUES (990002, 18, "
         "DATE '2024-01-15', 2024, 1, 1793, 7001)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, indexlocal) VALUES "
         "(7700201, 990002, 1, 5, 5, 1), (7700202, 990002, 1, 5, 5, 2)");
    TQlvSQLConnection *s1 = NewConnection("DEMO", "admin"), *s2 = NewConnection("DEMO", "admin");
    s1->Open();
    s2->Open();
    s1->StartTransaction();
    int64_t cod = 0;
    double luat1 = 0, luat2 = -1;
    RezComFrm::CreazaRezervare(7700201, 0, 0, 0, 4, 0, 1, cod, 990011, s1, &luat1);
    EXPECT_DOUBLE_EQ(luat1, 4);
    // the second session cannot decide while the first one holds the line
    s2->ExecSQL("SET lock_timeout = '300ms'");
    bool asteapta = false;
    try
    {
        RezComFrm::CreazaRezervare(7700202, 0, 0, 0, 5, 0, 1, cod, 990011, s2, &luat2);
    }
    catch (const Exception &)
    {
        asteapta = true;
    }
    EXPECT_TRUE(asteapta) << "the supplier line is locked by the first session";
    s1->Commit();
    RezComFrm::CreazaRezervare(7700202, 0, 0, 0, 5, 0, 1, cod, 990011, s2, &luat2);
    EXPECT_DOUBLE_EQ(luat2, 1) << "only the rest left by the first session";
    s2->ExecSQL("SET lock_timeout = 0");
    EXPECT_EQ(Val("SELECT sum(rest) FROM rezervats WHERE codcomanda1f = 990011"), "5");
    // nothing left: a third asks and gets nothing, no row is written
    double luat3 = -1;
    const int64_t anterior = cod;
    RezComFrm::CreazaRezervare(7700202, 0, 0, 0, 2, 0, 1, cod, 990011, s2, &luat3);
    EXPECT_DOUBLE_EQ(luat3, 0);
    EXPECT_EQ(cod, anterior) << "a null answer leaves the key as it was";
    EXPECT_EQ(Val("SELECT count(*) FROM rezervats WHERE codcomanda1f = 990011"), "2");
    s1->Close();
    s2->Close();
}

// Changing the launch flag: a line not saved asks nothing; a saved line with reservations asks, and Yes drops its
// server reservations; No keeps everything; a line in a definitive scenario is refused by the server, which is
// told, and the change still goes on.
TEST_F(OrderProd, TheLaunchFlagChangeAsksForALineWithReservationsAndDropsThem)
{
    Client({{7700101, 1, 2}, {7700102, 1, 2}}, "partener = 7001", "culansare = 1");
    Exec("INSERT INTO rezervats (codrezervare, codcomanda1, codnirstoc, rest, rezervatini) VALUES "
         "(990201, 7700101, 55, 1, 1), (990202, 7700102, 56, 1, 1)");
    Exec("INSERT INTO scenariilivr (codscenariu, definitiv) VALUES (990301, 1)");
    Exec("INSERT INTO scenariilivr1 (codscenariilivr1, codscenariu, codcomanda1) VALUES (990302, 990301, 7700102)");
    Editare();
    const String intrebare = Shown("Ai rezervat stoc pentru aceasta pozitie.#Setand flag-ul de \"Lansare\" vor fi "
                                   "anulate aceste rezervari#Continui ?");
    ASSERT_TRUE(Pozitioneaza(7700101));
    ASSERT_EQ(L()->FieldByName("CuLansare")->AsInteger(), 1);
    String text;
    Raspunde(text, false);
    EXPECT_FALSE(f->LansareAcceptata());
    EXPECT_EQ(text, intrebare);
    EXPECT_EQ(Rezervari("7700101").size(), 1u) << "No keeps the reservations";
    Raspunde(text, true);
    EXPECT_TRUE(f->LansareAcceptata());
    EXPECT_TRUE(Rezervari("7700101").empty());

    // the server refuses a line of a definitive scenario: told, reservations kept, the change goes on
    ASSERT_TRUE(Pozitioneaza(7700102));
    String refuz;
    Raspunde(text, true);
    Raspunde(refuz, true);
    EXPECT_TRUE(f->LansareAcceptata());
    EXPECT_EQ(refuz, Shown("Linia de comanda se afla intr-un scenariu definitiv## Stergere imposibila !"));
    EXPECT_EQ(Rezervari("7700102").size(), 1u);

    // a new line asks nothing
    Linie();
    EXPECT_TRUE(f->LansareAcceptata());
}

// A line not launched asks when the order holds stock positions for it, not otherwise.
TEST_F(OrderProd, ANotLaunchedLineAsksOnlyWhenTheOrderHoldsStockPositionsForIt)
{
    Client({{7700101, 1, 2}});
    Editare();
    ASSERT_TRUE(Pozitioneaza(7700101));
    EXPECT_TRUE(f->LansareAcceptata()) << "no stock position, nothing asked";
    TDataSet *l1 = m->Livr1;
    l1->Append();
    l1->FieldByName("CodIes1")->SetAsLargeInt(7700101);
    l1->FieldByName("Cant")->SetAsFloat(1);
    l1->Post();
    String text;
    Raspunde(text, false);
    EXPECT_FALSE(f->LansareAcceptata());
    EXPECT_EQ(text, Shown("Ai rezervat stoc pentru aceasta pozitie.#Setand flag-ul de \"Lansare\" vor fi anulate "
                          "aceste rezervari#Continui ?"));
}

// Leaving a client order: the launched lines' materials compared per material at 5 decimals with what is reserved
// from stock for them.
TEST_F(OrderProd, LeavingAClientOrderAsksWhenTheLaunchedLinesMaterialsAreReservedInPart)
{
    // project 800: root of quantity 2, material 2 at 4 per root; a line of 3 needs 6 of material 2
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant) VALUES "
         "(800001, 800, 1, 0, 0, 2), (800002, 800, 2, 3, 800001, 4), (800003, 800, 3, 1, 800001, 9)");
    struct Caz
    {
        const char *nume;
        int constanta, lansat;
        double rezervat;
        bool intreaba;
    };
    const Caz cazuri[] = {
        {"reserved in part", 1, 1, 5.99999, true},   {"equal at 5 decimals", 1, 1, 6.000001, false},
        {"nothing reserved", 1, 1, 0, true},         {"no launched line", 1, 0, 0, false},
        {"the firm does not check", 0, 1, 0, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("CmdLansRezStoc", IntToStr(c.constanta));
        const int64_t linie = 7700101 + codComanda;
        Client({{linie, 1, 3}}, "partener = 7001", "culansare = " + IntToStr(c.lansat) + ", codproiect = 800");
        if (c.rezervat > 0)
            Exec(
                "INSERT INTO rezervats (codrezervare, codcomanda1, codnirstoc, codobiect, rest, rezervatini) VALUES (" +
                IntToStr(990400 + codComanda) + ", " + IntToStr(linie) + ", 55, 2, 0, " +
                QString::number(c.rezervat, 'f', 6) + ")");
        EXPECT_EQ(f->ExistaRezervare() || !c.lansat || !c.constanta, !c.intreaba);
        if (!c.intreaba)
        {
            EXPECT_NO_THROW(f->CheckCmdLansRezStoc());
            continue;
        }
        String text;
        Raspunde(text, false);
        EXPECT_THROW(f->CheckCmdLansRezStoc(), EAbort);
        EXPECT_EQ(text, Shown("Exista produse fara rezervare\r\rVrei totusi sa iesi de pe document  ?"));
        Raspunde(text, true);
        EXPECT_NO_THROW(f->CheckCmdLansRezStoc());
        // No keeps the window open
        Raspunde(text, false);
        f->Close();
        h.ProcessMessages();
        EXPECT_TRUE(f->Visible());
        Raspunde(text, true);
        f->Close();
        h.ProcessMessages();
        EXPECT_FALSE(f->Visible());
    }
}

// A project chosen for a line that has reservations: asked unless automatic; after the choice the line carries the
// project and its root recipe and its reservations are gone.
TEST_F(OrderProd, AProjectForAReservedLineAsksToDropItsReservations)
{
    // a finished project that is its own functional project
    Exec("INSERT INTO proiect (codproiect, codobiectprod, finalizat, codutilizare) VALUES (801, 1, 1, 801)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, codreteta) VALUES "
         "(801001, 801, 1, 0, 0, 1, 7001)");
    Client({{7700101, 1, 2}}, "partener = 7001", "codproiect = 800");
    Exec("INSERT INTO rezervats (codrezervare, codcomanda1, codnirstoc, rest, rezervatini) VALUES "
         "(990501, 7700101, 55, 1, 1)");
    Editare();
    ASSERT_TRUE(Pozitioneaza(7700101));
    int alegeri = 0;
    f->AlegeProiectLinie = [&](TDataSet *, int64_t &Ales)
    {
        ++alegeri;
        Ales = 801;
        return true;
    };
    String text;
    Raspunde(text, false);
    f->CompleteazaReteta(false, false);
    EXPECT_EQ(text, Shown("Renunti la rezervarile facute ?"));
    EXPECT_EQ(alegeri, 0) << "No stops before the chooser";
    EXPECT_EQ(L()->FieldByName("CodProiect")->AsLargeInt(), 800);
    EXPECT_EQ(Rezervari("7700101").size(), 1u);

    Raspunde(text, true);
    f->CompleteazaReteta(false, false);
    EXPECT_EQ(alegeri, 1);
    EXPECT_EQ(L()->FieldByName("CodProiect")->AsLargeInt(), 801);
    EXPECT_EQ(L()->FieldByName("Consum")->AsInteger(), 1);
    // with generic projects allowed the chooser answers no recipe: the project's equivalents decide
    EXPECT_EQ(L()->FieldByName("CodReteta")->AsLargeInt(), 0);
    EXPECT_TRUE(Rezervari("7700101").empty());

    // automatic: never asked
    Exec("INSERT INTO rezervats (codrezervare, codcomanda1, codnirstoc, rest, rezervatini) VALUES "
         "(990502, 7700101, 55, 1, 1)");
    f->CompleteazaReteta(false, true);
    EXPECT_EQ(alegeri, 2);
    EXPECT_TRUE(Rezervari("7700101").empty());
}

// The recipe of an internal-order line: its type, norm and factor on the line; the deadline by "TermenCalcCmdInt"
// only for a recipe above 1 on a line not launched from a client order.
TEST_F(OrderProd, TheRecipeOfAnInternalLineSetsTheDeadlineOnlyAsItsRuleSays)
{
    // the reserved recipe 1 of the firm, lasting a day
    Exec("UPDATE prodcomp SET codobiect = 1, cant = 1, durata = 1440, tipreteta = 1, coefindirecte = 0, codnorma = 0 "
         "WHERE codprodcomp = 1");
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant, durata, tipreteta, coefindirecte, codnorma) VALUES "
         "(700, 1, 2, 2880, 2, 1.5, 44), (701, 1, 2, 2879, 0, 0, 0)");
    struct Caz
    {
        const char *nume;
        int64_t reteta;
        int regula;
        bool dinClient;
        int zile; // days after the order's date; -1: the deadline left as it was
        int consum;
    };
    const Caz cazuri[] = {
        {"above 1 with rule 2", 700, 2, false, 3, 2},      {"the whole part of the days", 701, 2, false, 2, 1},
        {"the generic recipe", 1, 2, false, -1, 1},        {"from a client line", 700, 2, true, -1, 2},
        {"rule 3: the order's date", 700, 3, false, 0, 2}, {"another rule", 700, 0, false, -1, 2},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("TermenCalcCmdInt", IntToStr(c.regula));
        const int64_t linie = 7700101 + codComanda;
        Stocata(53, "codgest = 0",
                [&](TComandDB *)
                {
                    Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, "
                                 "restacceptat, indexlocal, paritate, termen) VALUES (%1, %2, 1, 3, 3, 1, 1, DATE "
                                 "'2024-02-20')")
                             .arg(linie)
                             .arg(codComanda));
                    if (c.dinClient)
                        Exec(QString("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda, cant) VALUES "
                                     "(%1, %2, 99, 3)")
                                 .arg(990600 + codComanda)
                                 .arg(linie));
                });
        Editare();
        ASSERT_TRUE(Pozitioneaza(linie));
        f->AlegeRetetaLinie = [&](TDataSet *, int64_t &Ales)
        {
            Ales = c.reteta;
            return true;
        };
        f->CompleteazaReteta(false, false);
        EXPECT_EQ(L()->FieldByName("CodReteta")->AsLargeInt(), c.reteta);
        EXPECT_EQ(L()->FieldByName("Consum")->AsInteger(), c.consum);
        EXPECT_EQ(L()->FieldByName("CodProiect")->AsLargeInt(), 0);
        const TDateTime termen = L()->FieldByName("Termen")->AsDateTime();
        const TDateTime asteptat =
            c.zile < 0 ? EncodeDate(2024, 2, 20) : TDateTime(double(EncodeDate(2024, 1, 15)) + c.zile);
        EXPECT_EQ(FormatDateTime("dd.mm.yyyy", termen), FormatDateTime("dd.mm.yyyy", asteptat));
        if (c.reteta == 700)
        {
            EXPECT_EQ(L()->FieldByName("CodNorma")->AsLargeInt(), 44);
            EXPECT_DOUBLE_EQ(L()->FieldByName("CoefIndirecte")->AsFloat(), 1.5);
        }
    }
}

// Deleting a line's equivalence nodes leaves the other lines' nodes.
TEST_F(OrderProd, CleaningALinesEquivalenceNodesLeavesTheOtherLinesNodes)
{
    Client({{7700101, 1, 2}, {7700102, 1, 2}});
    Editare();
    TDataSet *n = m->NodEchiv;
    for (int64_t linie : {7700101, 7700102, 7700101})
    {
        n->Append();
        n->FieldByName("CodComanda1")->SetAsLargeInt(linie);
        n->Post();
    }
    ASSERT_TRUE(Pozitioneaza(7700101));
    f->CurataNodEchiv();
    std::vector<int64_t> ramase;
    for (n->First(); !n->Eof(); n->Next())
        ramase.push_back(n->FieldByName("CodComanda1")->AsLargeInt());
    EXPECT_EQ(ramase, (std::vector<int64_t>{7700102}));
    EXPECT_FALSE(n->Filtered());
}

namespace
{
class OrderProdMore : public OrderProd
{
protected:
    void Drept(const char *Cod)
    {
        DrepturiAccess->Append();
        DrepturiAccess->Fields(0)->SetAsString(Cod);
        DrepturiAccess->Fields(1)->SetAsInteger(63);
        DrepturiAccess->Post();
    }
    std::vector<int> Lansari()
    {
        std::vector<int> r;
        TMemTable c(nullptr);
        c.CloneCursor(*L(), true);
        for (c.First(); !c.Eof(); c.Next())
            r.push_back(c.FieldByName("CuLansare")->AsInteger());
        return r;
    }
    std::vector<double> Rezervate()
    {
        std::vector<double> r;
        TMemTable c(nullptr);
        c.CloneCursor(*L(), true);
        for (c.First(); !c.Eof(); c.Next())
            r.push_back(c.Fields(TFrmComenzi::fCOMANDA1_Rezervat)->AsFloat());
        return r;
    }
};
} // namespace

// Reservations dedicated while the order is being edited are written at once and outlive its save.
TEST_F(OrderProdMore, ReservationsDedicatedDuringAnEditOutliveTheOrdersSave)
{
    Furnizor({{990011, 1, 5}});
    Client({{7700101, 1, 2}}, "nrdoc = 1, partener = 1, codlocatie = 3, codfiscal = 1");
    Editare();
    f->RezervaDedicat("where c.codcomanda = " + SupplierOrder);
    EXPECT_EQ(Rezervari("7700101"), (std::vector<Rand>{{7700101, 990011, 2}})) << "written before the save";
    MsgDlgUnattended = true;
    f->Nav->DoOperation(nopPost);
    MsgDlgUnattended = false;
    ASSERT_NE(H()->State(), dsEdit);
    EXPECT_EQ(Rezervari("7700101"), (std::vector<Rand>{{7700101, 990011, 2}}));
    EXPECT_EQ(Val("SELECT count(*) FROM livrtot WHERE codiesint1 = 7700101 AND codcomand1orig = 990011"), "1");
}

// Copying the launch flag down the lines: the right is required; without the firm's launch settings every following
// line that differs takes it (reserved quantity 0); with "UtilizareProdP" only own products take it, and a line that
// still differs only loses its reserved quantity.
TEST_F(OrderProdMore, CopyingTheLaunchFlagFollowsTheRightAndTheFirmsSettings)
{
    struct Caz
    {
        const char *nume;
        bool drept;
        int prodP;
        std::vector<int> lansari;
        std::vector<double> rezervate;
    };
    const Caz cazuri[] = {
        {"without the right", false, 0, {1, 0, 1, 0}, {1, 1, 1, 1}},
        {"every line that differs", true, 0, {1, 1, 1, 1}, {1, 0, 1, 0}},
        // the own product took the flag, so it no longer differs and keeps what it reserved
        {"own products only", true, 1, {1, 1, 1, 0}, {1, 1, 1, 0}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Drepturi({});
        if (c.drept)
            Drept("MODIFLANSCC");
        Seteaza("UtilizareProdP", IntToStr(c.prodP));
        Seteaza("ImplicitLansare", "0");
        const int64_t b = 7700000 + codComanda * 10;
        Client({{b + 1, 1, 2}, {b + 2, 1, 2}, {b + 3, 1, 2}, {b + 4, 1, 2}}, "partener = 7001", "rezervat70 = 1");
        Exec(QString("UPDATE comanda1 SET culansare = 1 WHERE codcomanda1 IN (%1, %2)").arg(b + 1).arg(b + 3));
        Exec(QString("UPDATE comanda1 SET produspropriu = 1 WHERE codcomanda1 = %1").arg(b + 2));
        m->ComandTable->NetRefresh();
        Editare();
        ASSERT_TRUE(Pozitioneaza(b + 1));
        String text;
        if (!c.drept)
            Raspunde(text, true);
        f->SetLansariImplicite();
        EXPECT_EQ(Lansari(), c.lansari);
        EXPECT_EQ(Rezervate(), c.rezervate);
    }
}

// The launch cell of a saved line with stock positions asks, and on Yes toggles the flag with nothing reserved.
TEST_F(OrderProdMore, TheLaunchCellAsksForAStockReservedLineAndTogglesTheFlag)
{
    Drept("MODIFLANSCC");
    Client({{7700101, 1, 2}}, "partener = 7001", "rezervat70 = 1");
    Editare();
    ASSERT_TRUE(Pozitioneaza(7700101));
    TDataSet *l1 = m->Livr1;
    l1->Append();
    l1->FieldByName("CodIes1")->SetAsLargeInt(7700101);
    l1->FieldByName("Cant")->SetAsFloat(1);
    l1->Post();
    String text;
    Raspunde(text, false);
    f->ButonColoana("CuLansare", nullptr);
    EXPECT_EQ(L()->FieldByName("CuLansare")->AsInteger(), 0) << "No leaves the flag";
    Raspunde(text, true);
    f->ButonColoana("CuLansare", nullptr);
    EXPECT_EQ(L()->FieldByName("CuLansare")->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(L()->Fields(TFrmComenzi::fCOMANDA1_Rezervat)->AsFloat(), 0);
}

// "Genereaza reteta": nothing for a line produced by a project (Consum 1) or without an article; a saved recipe is
// launched on the line with its type, and the line's materials follow it.
TEST_F(OrderProdMore, AGeneratedRecipeIsLaunchedOnTheLineWithItsMaterials)
{
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant, durata, tipreteta) VALUES (700, 1, 2, 60, 2)");
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (700001, 700, 2, 4)");
    Stocata(53, "codgest = 0",
            [&](TComandDB *)
            {
                Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, "
                             "indexlocal, paritate, consum) VALUES (7700101, %1, 1, 3, 3, 1, 1, 1), (7700102, %1, 1, "
                             "3, 3, 2, 1, 0)")
                         .arg(codComanda));
            });
    Editare();
    int rulari = 0;
    f->AdaugaReteta = [&]() -> int64_t
    {
        ++rulari;
        return 700;
    };
    ASSERT_TRUE(Pozitioneaza(7700101));
    f->GenereazaretataClick(nullptr);
    EXPECT_EQ(rulari, 0) << "a project's line";
    ASSERT_TRUE(Pozitioneaza(7700102));
    f->GenereazaretataClick(nullptr);
    EXPECT_EQ(rulari, 1);
    EXPECT_EQ(L()->FieldByName("CuLansare")->AsInteger(), 1);
    EXPECT_EQ(L()->FieldByName("CodReteta")->AsLargeInt(), 700);
    EXPECT_EQ(L()->FieldByName("Consum")->AsInteger(), 2);
    std::vector<std::pair<int64_t, double>> mat;
    TMemTable c(nullptr);
    c.CloneCursor(*m->CmdProdMat, true);
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("CodComanda1")->AsLargeInt() == 7700102)
            mat.emplace_back(c.FieldByName("CodObiect")->AsLargeInt(), c.FieldByName("Cant")->AsFloat());
    EXPECT_EQ(mat, (std::vector<std::pair<int64_t, double>>{{1, 3}, {2, 6}}));
}

// The generator's call-back fills the new recipe from the line: the order's date, the article with its unit relation
// and dimensions, the accepted quantity, and a first section on the order's management unit with its factors.
TEST_F(OrderProdMore, TheGeneratedRecipeStartsFromTheLineAndTheOrdersUnit)
{
    Exec("UPDATE nart SET relatieum1 = 2, d1 = 2.5, d2 = 4, d3 = 0 WHERE codarticol = (SELECT codarticol FROM "
         "nartobj WHERE codobiect = 1)");
    Exec("INSERT INTO ngest (codgest, den_gest, coefcheltmat, coefcheltman) VALUES (77031, 'Sectia X', 0.15, 0.25)");
    Stocata(53, "codgest = 77031",
            [&](TComandDB *)
            {
                Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, "
                             "indexlocal, paritate, consum) VALUES (7700111, %1, 1, 7, 7, 1, 1, 0)")
                         .arg(codComanda));
            });
    Editare();
    ASSERT_TRUE(Pozitioneaza(7700111));
    // the recipe family as its window will register it; the window itself is not needed here
    TTipDocNou t;
    t.CitesteModul = [] { return static_cast<TQlvDBModule *>(ProdCompDB); };
    t.ScrieModul = [](TQlvDBModule *x) { ProdCompDB = static_cast<TProdCompDB *>(x); };
    t.ClasaModul = &TProdCompDB::Make;
    t.View = [](TQlvDBModule *x, int32_t) { return static_cast<TProdCompDB *>(x)->ViewMare; };
    t.TabelaMaster = [](TQlvDBModule *x) { return static_cast<TQlvDBTable *>(static_cast<TProdCompDB *>(x)->ProdComp); };
    RegisterTipDocNou(TProdCompDB::TipDoc, t);
    {
        TAddNewDoc ta(TProdCompDB::TipDoc, 0, false);
        ta.OnGenerareDocument = [this](TObject *s) { f->GenerareDateReteta(s); };
        auto *rm = dynamic_cast<TProdCompDB *>(ta.XDB);
        ASSERT_NE(rm, nullptr);
        TQlvDBMasterTable *r = rm->ProdComp;
        if (!r->Active())
            r->Open();
        r->NetAppend();
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd", r->FieldByName("Data")->AsDateTime()), "2024-01-15");
        EXPECT_EQ(r->FieldByName("CodObiect")->AsLargeInt(), 1);
        EXPECT_EQ(r->FieldByName("RelatieUM1")->AsInteger(), 2);
        EXPECT_DOUBLE_EQ(r->FieldByName("D1")->AsFloat(), 2.5);
        EXPECT_DOUBLE_EQ(r->FieldByName("D2")->AsFloat(), 4);
        EXPECT_DOUBLE_EQ(r->FieldByName("Cant")->AsFloat(), 7);
        EXPECT_EQ(rm->Sectia, 77031);
        TDataSet *g = rm->ProdGest;
        ASSERT_EQ(g->RecordCount(), 1);
        EXPECT_EQ(g->FieldByName("CodGest")->AsLargeInt(), 77031);
        EXPECT_DOUBLE_EQ(g->FieldByName("CoefMat")->AsFloat(), 0.15);
        EXPECT_DOUBLE_EQ(g->FieldByName("CoefMan")->AsFloat(), 0.25);
        r->NetCancel();
    }
    UnregisterTipDocNou(TProdCompDB::TipDoc);
}

// The charts a line opens by kind and the order's state, and production reporting by transaction type.
TEST_F(OrderProdMore, TheChartsAndReportingOpenedFollowTheOrdersKind)
{
    std::vector<String> deschise;
    auto inregistreaza = [&] { f->DeschideProductie = [&](const String &x) { deschise.push_back(x); }; };
    Seteaza("GanttVechi", "1");
    Stocata(53, "tiptranzactie = 1");
    inregistreaza();
    f->BGantClick(f->BOper);
    f->BGantClick(f->BGant);
    f->PreluareCmdGenClick(nullptr);
    Seteaza("GanttVechi", "0");
    f->BGantClick(f->BGant);
    Stocata(18, "partener = 7001");
    inregistreaza();
    f->BGantClick(f->BGant);
    f->PreluareCmdGenClick(nullptr);
    EXPECT_EQ(deschise, (std::vector<String>{"DoGantt 1", "DoGantt 2", "Raportare realizare mentenanta utilaje",
                                             "DoGanttLM", "DoTermenCC citire", "Raportare realizare productie"}));
}

// The work-team lookup of an order only viewed changes nothing; in edit it clears the work team of the unit.
TEST_F(OrderProdMore, TheWorkTeamLookupChangesNothingOnAViewedOrder)
{
    Stocata(53, "codformatie = 5, codgest = 3");
    EXPECT_THROW(f->BFormatiiClick(nullptr), EAbort);
    EXPECT_EQ(H()->FieldByName("CodFormatie")->AsLargeInt(), 5);
    Editare();
    EXPECT_NO_THROW(f->BFormatiiClick(nullptr));
    EXPECT_EQ(H()->FieldByName("CodFormatie")->AsLargeInt(), 0);
}

// The resolved material reservations of an internal line are counted into its RezCmdIni.
TEST_F(OrderProdMore, TheResolvedMaterialReservationsOfALineAreCounted)
{
    Stocata(53, "codgest = 0",
            [&](TComandDB *)
            {
                Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, "
                             "indexlocal, paritate) VALUES (7700101, %1, 1, 3, 3, 1, 1)")
                         .arg(codComanda));
            });
    Editare();
    ASSERT_TRUE(Pozitioneaza(7700101));
    TDataSet *mat = m->LivrTotMat;
    for (auto [linie, cant, rezolvat] : {std::tuple<int64_t, double, int>{7700101, 2, 1},
                                         {7700101, 0, 1},
                                         {7700101, 1, 0},
                                         {99, 1, 1},
                                         {7700101, 0.5, 1}})
    {
        mat->Append();
        mat->FieldByName("CodLivr")->SetAsLargeInt(linie);
        mat->FieldByName("Cant")->SetAsFloat(cant);
        mat->FieldByName("StocRezolvat")->SetAsInteger(rezolvat);
        mat->Post();
    }
    f->RefreshCmdRezIni();
    EXPECT_EQ(L()->FieldByName("RezCmdIni")->AsInteger(), 2);
    EXPECT_FALSE(mat->Filtered());
}

// An internal line taken from a client line takes, without asking, the recipe of the client line's project, with
// its type, factor and materials.
TEST_F(OrderProdMore, AnInternalLineTakenFromAClientLineTakesItsProjectsRecipe)
{
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant, durata, tipreteta, coefindirecte) VALUES "
         "(700, 1, 2, 60, 2, 1.5)");
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (700001, 700, 2, 4)");
    Exec("INSERT INTO proiect (codproiect, codobiectprod) VALUES (802, 1)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, codreteta) VALUES "
         "(802001, 802, 1, 0, 0, 1, 700)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc, an, luna, subunitatea, partener) VALUES (990002, 18, "
         "DATE '2024-01-10', 2024, 1, 1793, 7001)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, indexlocal, "
         "codproiect) VALUES (7700901, 990002, 1, 3, 3, 1, 802)");
    Stocata(53, "codgest = 0",
            [&](TComandDB *)
            {
                Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, "
                             "indexlocal, paritate) VALUES (7700101, %1, 1, 3, 3, 1, 1)")
                         .arg(codComanda));
                Exec("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda, cant) VALUES (990701, 7700101, "
                     "7700901, 3)");
            });
    Editare();
    ASSERT_TRUE(Pozitioneaza(7700101));
    int intrebari = 0;
    f->AlegeRetetaLinie = [&](TDataSet *, int64_t &) { return ++intrebari, false; };
    f->AfterLineImp(nullptr);
    EXPECT_EQ(intrebari, 0);
    EXPECT_EQ(L()->FieldByName("CodReteta")->AsLargeInt(), 700);
    EXPECT_EQ(L()->FieldByName("Consum")->AsInteger(), 2);
    EXPECT_DOUBLE_EQ(L()->FieldByName("CoefIndirecte")->AsFloat(), 1.5);
    std::vector<std::pair<int64_t, double>> mat;
    TMemTable c(nullptr);
    c.CloneCursor(*m->CmdProdMat, true);
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("CodComanda1")->AsLargeInt() == 7700101)
            mat.emplace_back(c.FieldByName("CodObiect")->AsLargeInt(), c.FieldByName("Cant")->AsFloat());
    EXPECT_EQ(mat, (std::vector<std::pair<int64_t, double>>{{1, 3}, {2, 6}}));
}

// The material reservation window opens only for an internal line with an article and an accepted quantity; after it,
// an order being edited counts the line's resolved material reservations.
TEST_F(OrderProdMore, TheMaterialReservationsOpenOnlyForAnInternalLineWithAQuantity)
{
    Stocata(53, "codgest = 0",
            [&](TComandDB *)
            {
                Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, "
                             "indexlocal, paritate, rezcmdini) VALUES (7700101, %1, 1, 3, 3, 1, 1, 5), (7700102, %1, "
                             "1, 0, 0, 2, 1, 0)")
                         .arg(codComanda));
            });
    int deschise = 0;
    f->ArataRezervariMateriale = [&] { ++deschise; };
    ASSERT_TRUE(Pozitioneaza(7700102));
    f->LanseazaRezervari();
    EXPECT_EQ(deschise, 0) << "nothing accepted";
    ASSERT_TRUE(Pozitioneaza(7700101));
    f->LanseazaRezervari();
    EXPECT_EQ(deschise, 1);
    EXPECT_EQ(L()->FieldByName("RezCmdIni")->AsInteger(), 5) << "browsed: nothing counted";
    Editare();
    ASSERT_TRUE(Pozitioneaza(7700101));
    f->LanseazaRezervari();
    EXPECT_EQ(deschise, 2);
    EXPECT_EQ(L()->FieldByName("RezCmdIni")->AsInteger(), 0) << "edited: the resolved material reservations counted";

    Stocata(18, "partener = 7001",
            [&](TComandDB *)
            {
                Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, "
                             "indexlocal, paritate) VALUES (7700201, %1, 1, 3, 3, 1, 1)")
                         .arg(codComanda));
            });
    f->ArataRezervariMateriale = [&] { ++deschise; };
    f->LanseazaRezervari();
    EXPECT_EQ(deschise, 2) << "a client order has none";
}

// Launching client orders into an internal order runs the client-line chooser, then, with "ObsCmdIntDinCmdCli" 1,
// takes the client orders' remarks; it remembers the command as the quick button's last one.
TEST_F(OrderProdMore, LaunchingClientOrdersRunsTheChooserAndTakesTheirRemarks)
{
    for (int obs : {0, 1})
    {
        SCOPED_TRACE(obs);
        Seteaza("ObsCmdIntDinCmdCli", IntToStr(obs));
        Stocata(53, "codgest = 3");
        Editare();
        int alegeri = 0, observatii = 0;
        f->RuleazaSelAvizCmd = [&](TESelAvizCmd &) { ++alegeri; };
        f->PreiaObsCli = [&] { ++observatii; };
        TMenuItem *comanda = f->Meniu("Lansare comenzi clienti");
        ASSERT_NE(comanda, nullptr);
        comanda->Click();
        EXPECT_EQ(alegeri, 1);
        EXPECT_EQ(observatii, obs);
        EXPECT_EQ(f->UltimaComandaRulata, comanda);
        ASSERT_NE(f->SpeedBtnObj, nullptr);
        EXPECT_EQ(f->SpeedBtnObj->SpeedBTN_LastMenuItem, comanda);
    }
}

// The navigator's cancel on a client order whose launched lines lack their materials' reservations asks first; No
// keeps the edit.
TEST_F(OrderProdMore, CancellingTheEditAsksFirstAndNoKeepsIt)
{
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant) VALUES "
         "(800001, 800, 1, 0, 0, 2), (800002, 800, 2, 3, 800001, 4)");
    Seteaza("CmdLansRezStoc", "1");
    Client({{7700101, 1, 3}}, "partener = 7001", "culansare = 1, codproiect = 800");
    Editare();
    String text;
    Raspunde(text, false);
    try
    {
        f->Nav->DoOperation(nopCancel);
    }
    catch (const EAbort &)
    {
    }
    EXPECT_EQ(text, Shown("Exista produse fara rezervare\r\rVrei totusi sa iesi de pe document  ?"));
    EXPECT_EQ(H()->State(), dsEdit);
    // nothing was changed in the edit: no question about giving up changes follows
    Raspunde(text, true);
    f->Nav->DoOperation(nopCancel);
    EXPECT_NE(H()->State(), dsEdit);
}

// An order read again with its dedicated lines keeps them, and their server reservations, through a later save.
TEST_F(OrderProdMore, DedicatedLinesOutliveALaterSaveOfTheOrder)
{
    Furnizor({{990011, 1, 5}});
    Client({{7700101, 1, 2}}, "nrdoc = 1, partener = 1, codlocatie = 3, codfiscal = 1");
    f->RezervaDedicat("where c.codcomanda = " + SupplierOrder);
    ASSERT_EQ(LiniiDedicate(), (std::vector<Rand>{{7700101, 990011, 2}}));
    Editare();
    MsgDlgUnattended = true;
    f->Nav->DoOperation(nopPost);
    MsgDlgUnattended = false;
    ASSERT_NE(H()->State(), dsEdit);
    EXPECT_EQ(Rezervari("7700101"), (std::vector<Rand>{{7700101, 990011, 2}}));
    EXPECT_EQ(Val("SELECT count(*) FROM livrtot WHERE codiesint1 = 7700101 AND codcomand1orig = 990011"), "1");
}

// The consumption cell completes the line's project; an internal line with nothing accepted gets no recipe.
TEST_F(OrderProdMore, TheConsumptionCellCompletesTheLineAndANullQuantityGetsNoRecipe)
{
    Exec("INSERT INTO proiect (codproiect, codobiectprod, finalizat, codutilizare) VALUES (801, 1, 1, 801)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, codreteta) VALUES "
         "(801001, 801, 1, 0, 0, 1, 7001)");
    Client({{7700101, 1, 2}});
    Editare();
    ASSERT_TRUE(Pozitioneaza(7700101));
    f->AlegeProiectLinie = [](TDataSet *, int64_t &Ales)
    {
        Ales = 801;
        return true;
    };
    f->ButonColoana("Consum", nullptr);
    EXPECT_EQ(L()->FieldByName("CodProiect")->AsLargeInt(), 801);
    EXPECT_EQ(L()->FieldByName("Consum")->AsInteger(), 1);

    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant, tipreteta) VALUES (700, 1, 2, 2)");
    Stocata(53, "codgest = 0",
            [&](TComandDB *)
            {
                Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, "
                             "indexlocal, paritate) VALUES (7700102, %1, 1, 0, 0, 1, 1)")
                         .arg(codComanda));
            });
    Editare();
    ASSERT_TRUE(Pozitioneaza(7700102));
    int alegeri = 0;
    f->AlegeRetetaLinie = [&](TDataSet *, int64_t &Ales)
    {
        ++alegeri;
        Ales = 700;
        return true;
    };
    String text;
    Raspunde(text, true);
    f->CompleteazaReteta(false, false);
    EXPECT_EQ(text, Shown("Cantitate acceptata zero ..."));
    EXPECT_EQ(alegeri, 0);
    EXPECT_EQ(L()->FieldByName("CodReteta")->AsLargeInt(), 0);
}
