// Payment days, prices and discounts taken from the partner's contracts over every line, the line values and the
// header's totals after them against the server's own sums; the extension tables of an order by kind and right.
#include "tests/sales/OrderWindowFixture.h"

#include "documents/CfgTableEdit.h"
#include "framework/data/Permissions.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMessage.h"
#include "sales/contracts/NContractDB.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <vector>

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
// Turns a decimal comma into a point, so the same text can be put into an SQL literal and compared
// with expected strings such as "12.5".
String Nr(double v)
{
    return FloatToStr(v).replace(",", ".");
}
// A header total at its column's scale, as the server writes numbers.
String Doi(TField *f)
{
    // Rounding comes before formatting, so the half cases are decided by QlvRound. The fixed two
    // decimals keep trailing zeros, 25 giving "25.00", because the result is compared as text with
    // a numeric the server rounded to 2.
    return QString::number(QlvRound(f->AsFloat(), 2), 'f', 2);
}

// Gives each partner one contract situation. 7001 has a single contract by article, 7004 one by
// article class, and 7002 has two, the older 8803 with article 1 and the newer 8804 with article
// 2. Partners 7003 and 7005 have contract lines valid in March 2024 only. The tests fill a window
// with Comanda, run the window's command and read the outcome through Termene and SumaServer.
class OrderContract : public OrderWindow
{
protected:
    void SetUp() override
    {
        OrderWindow::SetUp();
        // Starting values only: the test that runs a table of cases sets PUOfertaFaraDlgUsr again
        // for each case.
        Seteaza("PUOfertaFaraDlgUsr", "0");
        Seteaza("PretOfertaFaraDialog", "0");
        Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (0, '-') ON CONFLICT DO NOTHING");
        // 7003 and 7005 differ in tipanalizapret, 1 against 0, while their contract lines carry
        // the same days, price and March validity. A different result for the two can therefore
        // come only from the date at which prices are looked up.
        Exec("INSERT INTO npart (codpart, den_part, tipanalizapret) VALUES (7002, 'Doua contracte', 0), (7003, "
             "'La livrare', 1), (7004, 'Clase', 0), (7005, 'La comanda', 0) ON CONFLICT DO NOTHING");
        // These are article codes, whereas the order lines carry object codes. The class case
        // expects objects 3 and 6 to get the class price and object 1 not to.
        Exec("UPDATE nart SET clasa = 77 WHERE codarticol IN (3, 4)");
        Contract(8801, 7001, 0, "2024-01-01");
        Contract(8802, 7004, 1, "2024-01-01");
        Contract(8803, 7002, 0, "2024-01-02");
        Contract(8804, 7002, 0, "2024-01-05");
        Contract(8805, 7003, 0, "2024-01-01");
        Contract(8806, 7005, 0, "2024-01-01");
        // 88012 is all zeros on purpose, to show that a linked line copies zeros instead of
        // skipping them. 88021 has no object, only class 77, so it can match by class alone.
        // Discounts are negative percentages: -10 takes a tenth off.
        Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, codclasa, zilec, pret, procdisc, datastart, "
             "datastop) VALUES (88011, 8801, 1, 0, 30, 12.5, -10, NULL, NULL), (88012, 8801, 2, 0, 0, 0, 0, NULL, "
             "NULL), (88021, 8802, NULL, 77, 20, 8, -5, NULL, NULL), (88031, 8803, 1, 0, 15, 7, 0, NULL, NULL), "
             "(88041, 8804, 2, 0, 45, 9, -2, NULL, NULL), (88051, 8805, 1, 0, 60, 5, 0, DATE '2024-03-01', DATE "
             "'2024-03-31'), (88061, 8806, 1, 0, 60, 5, 0, DATE '2024-03-01', DATE '2024-03-31')");
    }
    // Every contract made here runs through the whole of 2024, so validity at this level never
    // decides a case. Only the document date varies, and that is what makes 8804 newer than 8803.
    // Data goes into a DATE literal and must be written as yyyy-mm-dd.
    void Contract(int64_t Cod, int64_t Part, int TipArticol, const char *Data)
    {
        Exec("INSERT INTO contract (codcontract, tipdoc, partener, activ, subunitatea, moneda, nrdoc, datadoc, "
             "datastart, datastop, tiparticol) VALUES (" +
             IntToStr(Cod) + ", 27, " + IntToStr(Part) + ", 1, 1793, 0, " + IntToStr(Cod) + ", DATE '" + Data +
             "', DATE '2024-01-01', DATE '2024-12-31', " + IntToStr(TipArticol) + ")");
    }
    struct LinieC
    {
        // A contract1 of 0 makes a free line, one whose contract has still to be found. Any other
        // value links it directly to that contract line.
        int64_t obiect, contract1;
        const char *termen;
        double acc = 2, pu = 50, procDisc = 0, adDim = 0;
    };
    // A new order of the partner (its contract in the header) with these lines, all 99 days and price 50.
    void Comanda(int64_t Part, int64_t Contract, const std::vector<LinieC> &Linii)
    {
        Fereastra(18, {},
                  [&](TDataSet *t)
                  {
                      t->FieldByName("Partener")->SetAsLargeInt(Part);
                      t->FieldByName("CodContract")->SetAsLargeInt(Contract);
                  });
        int64_t cod = 0;
        for (const LinieC &x : Linii)
            Linie(
                [&](TDataSet *d)
                {
                    // New lines get the temporary keys -1, -2 and so on, which keeps them distinct
                    // and lets a test locate one of them before any save.
                    d->FieldByName("CodComanda1")->SetAsLargeInt(--cod);
                    d->FieldByName("CodObiect")->SetAsLargeInt(x.obiect);
                    d->FieldByName("CodContract1")->SetAsLargeInt(x.contract1);
                    // Without a term the field is left as the window made it. A given term is
                    // written day first, as in 15.03.2024.
                    if (x.termen)
                        d->FieldByName("Termen")->SetAsDateTime(StrToDate(x.termen));
                    d->FieldByName("CantAcceptat")->SetAsFloat(x.acc);
                    d->FieldByName("PretOrig")->SetAsFloat(x.pu);
                    d->FieldByName("PU")->SetAsFloat(x.pu);
                    d->FieldByName("AdDim")->SetAsFloat(x.adDim);
                    d->FieldByName("ProcDisc")->SetAsFloat(x.procDisc);
                    // No contract line in these tests has 99 days or a price of 50, so a line the
                    // command did not touch is recognised by "99:50".
                    d->FieldByName("Scadenta")->SetAsInteger(99);
                });
    }
    // Each line as "days:price:discount".
    std::vector<String> Termene()
    {
        std::vector<String> r;
        TMemTable c(nullptr);
        // Reading through a clone moves the clone's own position and leaves the window's current
        // line where it was, which one of the tests checks.
        c.CloneCursor(*L(), true);
        for (c.First(); !c.Eof(); c.Next())
            r.push_back(IntToStr(c.FieldByName("Scadenta")->AsLargeInt()) + ":" + Nr(c.FieldByName("PU")->AsFloat()) +
                        ":" + Nr(c.FieldByName("ProcDisc")->AsFloat()));
        return r;
    }
    // The header's value and discount as the server sums the window's lines, at the columns' scale.
    std::pair<String, String> SumaServer()
    {
        // The window must hold at least one line: with none, the VALUES list would be empty and
        // the statement would not parse.
        String valori;
        TMemTable c(nullptr);
        c.CloneCursor(*L(), true);
        for (c.First(); !c.Eof(); c.Next())
            valori += String(valori.isEmpty() ? "" : ",") + "(" + Nr(c.FieldByName("CantAcceptat")->AsFloat()) +
                      "::numeric, " + Nr(c.FieldByName("PU")->AsFloat()) + "::numeric, " +
                      Nr(c.FieldByName("ProcDisc")->AsFloat()) + "::numeric)";
        // The order of rounding matters. Each line's gross value is rounded to 7 decimals, the
        // discount is taken from that and rounded to 7 again, and only the sum goes to 2. Rounding
        // each line to 2 first could shift the total by a cent.
        const String v = "(SELECT round(a * p, 7) v, d FROM (VALUES " + valori + ") x (a, p, d)) y";
        return {Val("SELECT round(sum(v + round(v * d / 100, 7)), 2)::text FROM " + v),
                Val("SELECT round(sum(round(v * d / 100, 7)), 2)::text FROM " + v)};
    }
};

// A subscription contract of two lines, saved with its billing schedule by the contracts' own module in another
// session, gives an order on it the days, price and discount of each line; its value is an independent sum.
TEST_F(OrderContract, ASubscriptionSavedInAnotherSessionGivesTheOrderEachLinesDaysPriceAndDiscount)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (7006, 'Contract salvat') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nagenda (codagenda, codpart, obs, tip, sediusocial) VALUES (70061, 7006, 'Sediu abonat', 0, 1) "
         "ON CONFLICT DO NOTHING");
    // the session's book numbers subscription contracts too
    Exec("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (34, 'Abonament') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (195134, 1951, 34)");
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    b->VS.g_UserID = 1;
    b->VS.g_Subunitate = 1793;
    b->ExecSQL("SELECT pkg_globals_setuserid(1)");
    // The contracts' module may reach the database through this global as well as through the
    // connection it is given, so the second session takes its place while the contract is saved.
    // The old pointer is kept to be put back before the order window is used.
    TQlvSQLConnection *sesiune = Qlv32_MainSQLConnection;
    Qlv32_MainSQLConnection = b;
    String cod;
    {
        // The inner block destroys the module and its datasets before their connection is closed.
        TContractDB c(nullptr, b);
        // The callbacks stand in for the application around the module: constants read as 0 or
        // empty, the working month is March 2024, and the current date is fixed so that the result
        // does not depend on the day of the run.
        c.Constanta = [](const String &) -> int64_t { return 0; };
        c.ConstantaText = [](const String &) { return String(); };
        c.LunaLucru = [](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = 3;
        };
        c.SubunitateDoc = []() -> int64_t { return 1793; };
        c.SubunitateSesiune = []() -> int64_t { return 1793; };
        c.AreClaseDedicate = []() { return false; };
        c.Acum = []() { return EncodeDate(2024, 3, 15); };
        std::vector<String> spuse;
        // Messages are answered with yes and collected, so that a refused save can report the last
        // one as its reason.
        c.Mesaj = [&spuse](const String &s, const String &, int32_t, bool)
        {
            spuse.push_back(s);
            return true;
        };
        c.ValidareCredit = [](TDataSet *, bool) { return true; };
        // The document kind: the saved contract is expected to come back with tipdoc 34.
        c.SetTag(34);
        BrowseList contracte(b, "SELECT codcontract FROM contract ORDER BY codcontract", "PKG_CONTRACT");
        c.Contract->SetConnection(b);
        c.Contract->SetCurrentView(&contracte);
        c.Contract->Open();
        c.Contract->NetAppend();
        TDataSet *h = c.Contract;
        h->Fields(hc::DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 1));
        h->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2024, 1, 1));
        h->Fields(hc::DataStop)->SetAsDateTime(EncodeDate(2024, 12, 31));
        h->Fields(hc::Partener)->SetAsLargeInt(7006);
        h->Fields(hc::CodLocatie)->SetAsLargeInt(70061);
        h->Fields(hc::PerFact)->SetAsLargeInt(1);
        h->Fields(hc::ZiFact)->SetAsLargeInt(0);
        c.ContractL->Open();
        // The values add up to the total checked later: 10 x 12 = 120 and 3 x 7.35 = 22.05,
        // together 142.05. Days and discounts differ between the two lines, so a mix-up of lines
        // would show.
        const struct
        {
            int64_t obiect, zile;
            double cant, pret, disc;
        } linii[] = {{1, 40, 10, 12, -4}, {2, 20, 3, 7.35, -2.5}};
        for (const auto &x : linii)
        {
            c.ContractL->Append();
            c.ContractL->Fields(lc::CodObiect)->SetAsLargeInt(x.obiect);
            c.ContractL->Fields(lc::Cant)->SetAsFloat(x.cant);
            c.ContractL->Fields(lc::Pret)->SetAsFloat(x.pret);
            c.ContractL->Fields(lc::ZileC)->SetAsLargeInt(x.zile);
            c.ContractL->Fields(lc::ProcDisc)->SetAsFloat(x.disc);
            c.ContractL->Post();
            // the window's change events bring the line to its delivery row
            c.Contract1->Edit();
            c.Contract1->Fields(lc::CodObiect)->SetAsLargeInt(x.obiect);
            c.Contract1->Fields(lc::Pret)->SetAsFloat(x.pret);
            c.Contract1->Post();
            // Object and price were written to the delivery row by hand above. Quantity, days and
            // discount go through the module's own propagation, one column at a time.
            for (int col : {lc::Cant, lc::ZileC, lc::ProcDisc})
                c.PropagaInContract1(col);
        }
        // the header's value, as the window's line events keep it
        c.SetValSimplu();
        // The schedule has to be built from the delivery rows of both lines, so no filter may hide
        // some of them. It is generated before the post, so that it is saved together with the
        // contract.
        c.Contract1->SetFiltered(false);
        GenerareGraficAbon(c.Contract, c.Contract1, c.Contract2, c.ContractSedii);
        try
        {
            c.Contract->NetPost();
        }
        catch (const EAbort &)
        {
            // The module refuses a save by raising EAbort, which carries no reason of its own, so
            // the last collected message is shown instead.
            ADD_FAILURE() << (spuse.empty() ? std::string("refused") : spuse.back().toStdString());
        }
        ASSERT_EQ(c.Contract->NetState(), dsNetBrowse) << (spuse.empty() ? std::string() : spuse.back().toStdString());
        cod = Scalar(b, "SELECT codcontract FROM contract WHERE partener = 7006");
        // The list is declared after the module and is therefore destroyed before it. Detaching it
        // here keeps the dataset from holding a pointer to a list that is gone.
        c.Contract->SetCurrentView(nullptr);
    }
    Qlv32_MainSQLConnection = sesiune;
    b->Close();
    ASSERT_NE(cod.toStdString(), "");
    // A fresh connection, opened after the saving one is closed, can see only what was really
    // committed.
    TQlvSQLConnection *n = NewConnection();
    n->Open();
    // One string holds four checks: the kind, whether the header's value equals the sum over its
    // lines, that value, and the number of schedule rows, one for each month from January to
    // December.
    EXPECT_EQ(Scalar(n, "SELECT tipdoc || '/' || (valsimplu = (SELECT round(sum(pret * cant)::numeric, 2) FROM "
                        "contract1 WHERE codcontract = c.codcontract))::text || '/' || valsimplu::float8 || '/' || "
                        "(SELECT count(*) FROM contract2 WHERE codcontract = c.codcontract) FROM contract c WHERE "
                        "codcontract = " + cod)
                  .toStdString(),
              "34/true/142.05/12")
        << "a monthly schedule over the year";
    n->Close();

    Comanda(7006, StrToInt64(cod), {{1, 0, nullptr}, {2, 0, nullptr}});
    // Refusing any search means the expected values can come only from the contract in the header.
    // The lines are free, so they also show that matching is done by article.
    f->AlegeContract = [](int64_t &) { return false; };
    f->Preluarezileplatadincontracte1Click(nullptr);
    EXPECT_EQ(Termene(), (std::vector<String>{"40:12:-4", "20:7.35:-2.5"}));
}

// Each case varies one condition: the link, the header's contract, the contract's kind, the partner's contracts and
// the way one is chosen, the partner's price date.
TEST_F(OrderContract, EachLineTakesTheDaysPriceAndDiscountOfTheContractThatApplies)
{
    struct Caz
    {
        const char *nume;
        int64_t part, contract;
        std::vector<LinieC> linii;
        // The value of PUOfertaFaraDlgUsr for the case. Among the cases for a partner with two
        // contracts, "1" makes the choice automatic and "2" asks for it through AlegeContract.
        const char *automat;
        int alegere; // -1: no search expected; 0 cancelled; else the contract chosen
        // Two similar results must be told apart. When a contract applies but lacks the article,
        // the line gets 0 days and keeps its own price and discount, "0:50:0". When no contract
        // was chosen at all, the line stays as entered, "99:50:0".
        std::vector<String> asteptat;
    };
    // The first case links its lines to contract 8801, which belongs to another partner than the
    // order's, so the link alone decides. In the automatic case each line is served separately:
    // article 1 from 8803, article 2 from 8804, article 3 from neither. The manual case applies
    // 8804 to both lines, and as it lacks article 1 the first line ends with 0 days.
    const std::vector<Caz> cazuri = {
        {"linked lines take their contract lines, zeros too, and never consult the partner's contracts",
         7002,
         0,
         {{1, 88011, nullptr}, {2, 88012, nullptr}},
         "2",
         -1,
         {"30:12.5:-10", "0:0:0"}},
        {"the order's contract: an article it lacks gets 0 days and keeps price and discount",
         7001,
         8801,
         {{1, 0, nullptr}, {3, 0, nullptr, 2, 50, -3}},
         "0",
         -1,
         {"30:12.5:-10", "0:50:-3"}},
        {"a contract of classes prices every article of the class",
         7004,
         8802,
         {{3, 0, nullptr}, {6, 0, nullptr}, {1, 0, nullptr}},
         "0",
         -1,
         {"20:8:-5", "20:8:-5", "0:50:0"}},
        {"the partner's only contract serves the free lines", 7001, 0, {{1, 0, nullptr}}, "2", -1, {"30:12.5:-10"}},
        {"automatic choice: the newest contract that has the article",
         7002,
         0,
         {{1, 0, nullptr}, {2, 0, nullptr}, {3, 0, nullptr}},
         "1",
         -1,
         {"15:7:0", "45:9:-2", "0:50:0"}},
        {"manual choice: the chosen contract for every free line",
         7002,
         0,
         {{1, 0, nullptr}, {2, 0, nullptr}},
         "2",
         8804,
         {"0:50:0", "45:9:-2"}},
        {"manual choice cancelled: nothing further changes", 7002, 0, {{1, 0, nullptr}}, "2", 0, {"99:50:0"}},
        {"prices at delivery date: the first line's term decides for all",
         7003,
         8805,
         {{1, 0, "15.03.2024"}, {1, 0, nullptr}},
         "0",
         -1,
         {"60:5:0", "60:5:0"}},
        {"prices at the order's date: the contract line is not valid yet",
         7005,
         8806,
         {{1, 0, "15.03.2024"}, {1, 0, nullptr}},
         "0",
         -1,
         {"0:50:0", "0:50:0"}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("PUOfertaFaraDlgUsr", c.automat);
        Comanda(c.part, c.contract, c.linii);
        int cautari = 0;
        f->AlegeContract = [&](int64_t &Cod)
        {
            ++cautari;
            // For -1 the call is still counted and returns false, so an unexpected search fails
            // the count below instead of picking a contract.
            Cod = c.alegere;
            return c.alegere > 0;
        };
        f->Preluarezileplatadincontracte1Click(nullptr);
        EXPECT_EQ(Termene(), c.asteptat);
        // The manual case has two free lines and still expects 1: the question is asked once for
        // the order, not once for each line.
        EXPECT_EQ(cautari, c.alegere >= 0 ? 1 : 0);
        // the header follows the new prices, as the server sums them
        const auto [valoare, discount] = SumaServer();
        EXPECT_EQ(Doi(H()->FieldByName("Valoare")), valoare);
        EXPECT_EQ(Doi(H()->FieldByName("ValDiscount")), discount);
    }
}

// Follows one order from the command to the database: prices are taken from the contract lines,
// the line and header values are checked in the window, then the order is posted and read back
// through another connection. The expected numbers are the same before and after the save, so a
// total recomputed differently on saving would show.
TEST_F(OrderContract, TheContractsPriceStaysOnTheLineWithItsMarkupAndTheSavedOrderEqualsItsLines)
{
    Fereastra(18, {},
              [](TDataSet *t)
              {
                  for (auto [pos, v] : {std::pair{6, 1}, std::pair{9, 1}, std::pair{20, 3}, std::pair{22, 1},
                                        std::pair{11, 2024}, std::pair{12, 1}})
                      t->Fields(pos)->SetAsLargeInt(v);
                  t->FieldByName("Operat")->SetAsInteger(1);
              });
    int64_t cod = 0;
    // The values after the term are quantity, price, discount and AdDim. The first line is linked
    // and has a markup of 5, the second is linked to the contract line of zeros, and the third is
    // free with its own price and discount.
    const std::vector<LinieC> linii = {
        {1, 88011, nullptr, 2, 50, 0, 5}, {2, 88012, nullptr, 3, 50, 0, 0}, {3, 0, nullptr, 1.5, 10.34, -3, 0}};
    for (const LinieC &x : linii)
        Linie(
            [&](TDataSet *d)
            {
                d->FieldByName("CodComanda1")->SetAsLargeInt(--cod);
                d->FieldByName("CodObiect")->SetAsLargeInt(x.obiect);
                d->FieldByName("CodContract1")->SetAsLargeInt(x.contract1);
                d->FieldByName("CantComandat")->SetAsFloat(x.acc);
                d->FieldByName("CantAcceptat")->SetAsFloat(x.acc);
                d->FieldByName("RestAcceptat")->SetAsFloat(x.acc);
                d->FieldByName("Paritate")->SetAsFloat(1);
                d->FieldByName("PU")->SetAsFloat(x.pu);
                d->FieldByName("AdDim")->SetAsFloat(x.adDim);
                d->FieldByName("ProcDisc")->SetAsFloat(x.procDisc);
                d->FieldByName("Scadenta")->SetAsInteger(99);
                // the first line has a minimum price: its margin follows the new price
                d->FieldByName("PUMin")->SetAsFloat(x.contract1 == 88011 ? 10 : 0);
            });
    // the partner has no contract: the search of the free line is cancelled
    f->AlegeContract = [](int64_t &) { return false; };
    // The middle line is chosen because a command that left the cursor on the first or the last
    // line would then be noticed.
    ASSERT_TRUE(L()->Locate("CodComanda1", Variant(-2LL), {}));
    f->Preluarezileplatadincontracte1Click(nullptr);
    EXPECT_EQ(L()->FieldByName("CodComanda1")->AsLargeInt(), -2) << "the grid stays on its line";
    ASSERT_TRUE(L()->Locate("CodComanda1", Variant(-1LL), {}));
    EXPECT_DOUBLE_EQ(L()->FieldByName("PU")->AsFloat(), 12.5) << "the contract's price, the markup not applied again";
    // This test never writes PretOrig itself, so the contract's price must have been put there by
    // the command.
    EXPECT_DOUBLE_EQ(L()->FieldByName("PretOrig")->AsFloat(), 12.5);
    // Discount and markup multiply: 0.90 x 1.05 = 0.945, not 0.95 as adding them would give. The
    // real price below is then 12.5 x 0.945 = 11.8125.
    EXPECT_NEAR(L()->FieldByName("CoefDiscMaj")->AsFloat(), 0.945, 1e-9) << "-10 and 5";
    EXPECT_NEAR(L()->FieldByName("PUReal")->AsFloat(), 11.8125, 1e-9);
    // The line's value is gross, 2 x 12.5, with neither discount nor markup in it. The discount is
    // counted in the header.
    EXPECT_DOUBLE_EQ(L()->FieldByName("Valoare")->AsFloat(), 25);
    const auto [valoare, discount] = SumaServer();
    // Worked by hand: 25 - 2.5 for the first line, 0 for the second and 15.51 - 0.4653 for the
    // third make 37.5447. The fixed number also checks SumaServer itself, on which the next two
    // comparisons rely.
    EXPECT_EQ(valoare, "37.54");
    EXPECT_EQ(Doi(H()->FieldByName("Valoare")), valoare);
    EXPECT_EQ(Doi(H()->FieldByName("ValDiscount")), discount);
    // the margin: 2 x 12.5 x 0.945 at rate 1 over 2 x 10 at the minimum price
    EXPECT_NEAR(H()->FieldByName("ValMin")->AsFloat(), 20, 1e-9);
    // 2 x 12.5 x 0.945 = 23.625, less the 20 at the minimum price, leaves 3.625.
    EXPECT_NEAR(H()->FieldByName("ValAdaos")->AsFloat(), 3.625, 1e-9);

    std::vector<String> mesaje;
    // The previous handler is copied before it is replaced, and the new one passes each message on
    // to it. The save thus gets the same answers as without the recording.
    auto mesajVechi = m->Mesaj;
    m->Mesaj = [&](const String &s, int32_t t)
    {
        mesaje.push_back(s);
        return mesajVechi(s, t);
    };
    MsgDlgUnattended = true;
    EXPECT_NO_THROW(m->ComandTable->NetPost());
    MsgDlgUnattended = false;
    // A clean save says nothing, so each recorded message is a failure and its text is reported.
    for (const String &s : mesaje)
        ADD_FAILURE() << s.toStdString();
    const String codCmd = Val("SELECT max(codcomanda) FROM comanda");
    // Reading through a second connection proves that the order was committed and not merely
    // visible in the session that wrote it.
    TQlvSQLConnection *alta = NewConnection("DEMO", "admin");
    alta->Open();
    // the save itself totals the header's value again: gross less the lines' discounts, as the window had it
    EXPECT_EQ(Scalar(alta, "SELECT valoare::text FROM comanda WHERE codcomanda = " + codCmd).toStdString(),
              valoare.toStdString());
    // Recomputes the header's total from the stored lines, which catches a line saved with other
    // numbers than those the window had summed.
    EXPECT_EQ(
        Scalar(alta, "SELECT valoare::text FROM comanda WHERE codcomanda = " + codCmd),
        Scalar(alta, "SELECT round(sum(round(cantacceptat * pu, 7) * (1 + procdisc / 100)), 2)::text FROM comanda1 "
                     "WHERE codcomanda = " +
                         codCmd));
    EXPECT_EQ(
        Scalar(alta, "SELECT valdiscount::text FROM comanda WHERE codcomanda = " + codCmd),
        Scalar(alta, "SELECT round(sum(round(cantacceptat * pu, 7) * procdisc / 100), 2)::text FROM comanda1 WHERE "
                     "codcomanda = " +
                         codCmd));
    // The free line still has its 99 days and its own price, since its search was cancelled. Its
    // stored value is 1.5 x 10.34 = 15.51, without the discount.
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(scadenta || ':' || pu::float8 || ':' || pretorig::float8 || ':' || "
                           "valoare::text, ',' ORDER BY codobiect) FROM comanda1 WHERE codcomanda = " +
                               codCmd)
                  .toStdString(),
              "30:12.5:12.5:25.00,0:0:0:0.00,99:10.34:10.34:15.51");
    alta->Close();
}

// ---- extension tables

class OrderExt : public OrderWindow
{
protected:
    // Describes an extension table in the configuration, one row for the table and one for each
    // field, and then has its structure checked against that. Without a field list it gets a
    // single field, CAMP.
    void Defineste(int Cod, const String &Tabela, const String &Cheie,
                   std::vector<std::pair<const char *, const char *>> Campuri = {})
    {
        if (Campuri.empty())
            Campuri = {{"CAMP", "A"}};
        Exec(QString("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (%1, '%2')").arg(Cod).arg(Tabela));
        int i = 0;
        for (const auto &[camp, tip] : Campuri)
        {
            ++i;
            // Field keys are built from the table's code, 7881 giving 788101, 788102 and so on, so
            // they do not collide between tables with fewer than 100 fields. The same counter
            // gives the field's position in indexlocal.
            Exec(QString("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, "
                         "obligatoriu, hastotal, indexlocal) VALUES (%1, %2, '%3', 'Camp', '%4', 20, 0, 0, 0, %5)")
                     .arg(Cod * 100 + i)
                     .arg(Cod)
                     .arg(camp)
                     .arg(tip)
                     .arg(i));
        }
        // Comes last because it works from the configuration rows inserted above.
        checkStructExtensie(Tabela, Cheie);
    }
    // Adds a single right to those already loaded. The cases first call Drepturi with an empty
    // list, so that a right from the previous case does not carry over.
    void Drept(const char *Cod)
    {
        DrepturiAccess->Append();
        DrepturiAccess->Fields(0)->SetAsString(Cod);
        DrepturiAccess->Fields(1)->SetAsInteger(63);
        DrepturiAccess->Post();
    }
};

// Each case varies the kind, the billing flag or the right.
TEST_F(OrderExt, TheEditorOpensOnTheTablesOfTheOrdersKindWhenTheRightAllows)
{
    Defineste(7881, "COMANDL", "CODCOMANDA");
    Defineste(7882, "COMANDL1", "CODCOMANDA1");
    Defineste(7883, "COMANDI", "CODCOMANDA");
    // The supplier table gets named fields instead of the default one. COMANDL1, above, is keyed
    // by the order line, while the other three are keyed by the order.
    Defineste(7884, "COMANDF", "CODCOMANDA", {{"CODAGENDA", "N"}, {"COMANDACLIENT", "A"}});
    struct Caz
    {
        const char *nume;
        int32_t tip;
        bool dl, reparatii;
        int facturabil;
        const char *drept;
        std::vector<String> tabele; // empty: refused with the access message
        const char *prot;
    };
    // The supplier cases show that the right matters only when the order is billable, and that the
    // client's right does not replace the supplier's. The two cases of kind 53 open the same table
    // and differ only in the repair flag, which changes the editor's SpecialProt.
    const std::vector<Caz> cazuri = {
        {"a billable supplier order without the right is refused", 8, false, false, 1, nullptr, {}, ""},
        {"a billable supplier order with the right opens its header alone",
         8,
         false,
         false,
         1,
         "COMFURNFACTEXTENSII",
         {"COMANDF"},
         ""},
        {"a supplier order not billable opens without the right", 8, false, false, 0, nullptr, {"COMANDF"}, ""},
        {"a client order's right does not open a supplier order", 8, false, false, 1, "COMCLIFACTEXTENSII", {}, ""},
        {"a disposition edits its own tables", 18, true, false, 0, nullptr, {"COMANDL", "COMANDL1"}, ""},
        {"a billable disposition without the client right is refused", 18, true, false, 1, nullptr, {}, ""},
        {"a repair order", 53, false, true, 0, "CIEXT", {"COMANDI"}, "UTILAJ"},
        {"a production order", 53, false, false, 0, "CIEXT", {"COMANDI"}, "PROD"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(
            c.tip,
            [&](TComandDB *x)
            {
                x->isDispozitieLivrare = c.dl;
                x->isComandaReparatii = c.reparatii;
            },
            [&](TDataSet *t)
            {
                t->FieldByName("Facturabil")->SetAsInteger(c.facturabil);
                t->FieldByName("SeriaDoc")->SetAsString("AB");
                t->FieldByName("NrDoc")->SetAsInteger(12);
            });
        Drepturi({});
        if (c.drept)
            Drept(c.drept);
        std::vector<String> tabele;
        // The question mark is a value no case expects, so an editor that never opened cannot pass
        // for one with an empty SpecialProt.
        String panou, prot = "?";
        int fata = -1;
        Mesaj refuz;
        // The expected dialog has to be registered before the click, because the click opens it
        // modally and does not return until it is closed.
        if (c.tabele.empty())
            ExpectMessage(refuz);
        else
            h.ExpectModal(
                [&](TCustomForm &form)
                {
                    // An unexpected message box is reported with its text and closed, so the run
                    // goes on instead of waiting on it. For any other form the reference cast
                    // below throws.
                    if (auto *d = dynamic_cast<TMessageForm *>(&form))
                    {
                        ADD_FAILURE() << d->MsgLAbel->Caption().toStdString();
                        h.Click(d->BtnOk);
                        return;
                    }
                    auto &e = dynamic_cast<TECfgEditor &>(form);
                    for (TCFGObj *o : e.ListaObiecte)
                        tabele.push_back(o->NumeModul);
                    panou = e.PDoc->Caption();
                    prot = e.SpecialProt;
                    // Only a disposition has a second table, the one for its lines. Its front
                    // fields are expected to be six, from AutoNumbering at 0 to CantComandat at 5.
                    if (e.ListaObiecte.size() > 1)
                    {
                        TStringList *ff = e.ListaObiecte[1]->FFrontFields;
                        fata = ff->Count();
                        EXPECT_EQ(ff->Strings(0), "AutoNumbering");
                        EXPECT_EQ(ff->Strings(5), "CantComandat");
                    }
                    h.Click(e.BIes);
                });
        // The click goes through the button's own handler, so the test also covers that the
        // handler is assigned.
        ASSERT_TRUE(f->BExtCmd->OnClick);
        f->BExtCmd->OnClick(f->BExtCmd);
        EXPECT_EQ(tabele, c.tabele);
        if (c.tabele.empty())
        {
            EXPECT_FALSE(refuz.text.isEmpty()) << "the access-denied message";
            // The remaining checks are about an open editor, which a refused case does not have.
            continue;
        }
        // the series and number written together (an internal order's window clears its series)
        EXPECT_EQ(panou, c.tip == 53 ? "Comanda 12 din 15.01.2024" : "Comanda AB12 din 15.01.2024");
        EXPECT_EQ(prot, c.prot);
        // -1 is the starting value and remains when the editor holds a single table.
        EXPECT_EQ(fata, c.tabele.size() > 1 ? 6 : -1);
    }
}

// Covers two paths of the same command: opened by the user on a kind with nothing configured, and
// reached from the editor's save, where the export check must run without opening the editor
// again.
TEST_F(OrderExt, AKindWithoutConfigurableFieldsSaysSoAndSavingRunsTheExportCheckOnce)
{
    Fereastra(18);
    Mesaj m1;
    ExpectMessage(m1);
    f->BExtCmdClick(nullptr);
    EXPECT_EQ(m1.text, Shown("Nu ai definit structura tabelelor configurabile pentru acest tip de document"));

    Seteaza("CmdFurnExpXML", "1");
    Fereastra(8);
    ASSERT_TRUE(m->BExtCmd) << "the module's save reaches the window's command";
    int configurate = 0;
    bool inSalvare = false;
    // Always answers that the extension is configured. The counter is what matters, as it shows
    // whether the question was asked.
    m->ExtensieConfigurata = [&](const String &) { return ++configurate > 0; };
    m->Mesaj = [&](const String &, int32_t)
    {
        // The flag is cleared again by the time the save returns, so it has to be copied while the
        // message is being shown.
        inSalvare = m->FromSalvareExtensii;
        return int32_t(qmrNo);
    };
    f->OnSaveExtensii(nullptr);
    EXPECT_TRUE(inSalvare) << "the check knows it runs from the editor's save";
    EXPECT_EQ(configurate, 0) << "the editor is not opened a second time";
    EXPECT_FALSE(m->FromSalvareExtensii);
}
} // namespace
