// The order window's tools over all lines, over the sandbox and shown offscreen: the prices of the "&Pret" title
// per order kind, the entry-price propagation, supplier-offer prices, the special-units dialog, the column titles
// that fill quantities, percents and launch flags down the lines, the lines that bring stock to its level, and
// equal articles merged (kept whole when the merge fails, and saved with the order's value equal to the server's
// sum).
#include "tests/sales/OrderWindowFixture.h"

#include "crm/listTopClientiFrm.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/offers/NOfertaDB.h"
#include "sales/offers/UrmarirePretMediuFrm.h"
#include "session/ConstGlobalsUM.h"
#include "session/cContCon.h"

FORMS_TEST_ENVIRONMENT;

// GoogleTest finds this printer by argument-dependent lookup, so it stays in the global namespace
// beside QString. With it a failed comparison shows the text itself, such as "1:1@10", in quotes.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using ordertests::OrderWindow;

namespace
{
// The tests share one pattern: set constants and rows, open a window of an order kind, add lines
// with Rand, call a handler, then compare Linii with one string. Hooks of the window stand in for
// its dialogs, so a handler runs to its end without a user.
class OrderTools : public OrderWindow
{
protected:
    // The right is added to those already loaded, nothing is cleared. A test can therefore run a
    // command refused first, grant the right, and run it again in the same window.
    void Drept(const String &Cod)
    {
        DrepturiAccess->Append();
        DrepturiAccess->Fields(0)->SetAsString(Cod);
        DrepturiAccess->Fields(1)->SetAsInteger(63);
        DrepturiAccess->Post();
    }
    // A line of that article with these columns set before the post (the window's reactions run).
    void Rand(int64_t Obiect, double Acceptat, double PU, const std::function<void(TDataSet *)> &Altele = {})
    {
        // One quantity fills both the ordered and the accepted column. Altele runs after all the
        // defaults and just before the post, so what it writes wins, and changing a column there
        // sets off the reactions on values already filled in.
        L()->Append();
        L()->FieldByName("CodObiect")->SetAsLargeInt(Obiect);
        L()->FieldByName("TipLinie")->SetAsString("=");
        L()->FieldByName("Paritate")->SetAsFloat(1);
        L()->FieldByName("CoefDiscMaj")->SetAsFloat(1);
        L()->FieldByName("CantComandat")->SetAsFloat(Acceptat);
        L()->FieldByName("CantAcceptat")->SetAsFloat(Acceptat);
        L()->FieldByName("PU")->SetAsFloat(PU);
        if (Altele)
            Altele(L());
        L()->Post();
    }
    // The lines as "object:accepted@price" in their order.
    String Linii()
    {
        String r;
        // The walk goes over a clone, so the current line of the edited table stays where the tool
        // left it and a test can still check RecNo afterwards. Numbers show at most two decimals
        // with a decimal comma: a half at price 2 reads "0,5@2", and a finer difference does not
        // show.
        TMemTable *c = m->Comand1->Clone();
        for (c->First(); !c->Eof(); c->Next())
            r += (r.isEmpty() ? "" : " ") + IntToStr(c->FieldByName("CodObiect")->AsLargeInt()) + ":" +
                 FormatFloat("0.##", c->FieldByName("CantAcceptat")->AsFloat()) + "@" +
                 FormatFloat("0.##", c->FieldByName("PU")->AsFloat());
        return r;
    }
    // For steps whose questions should be answered without a user: while the flag is set, a
    // question takes its default answer. Use Mesajul instead when the text of the message matters.
    template <class F> void Tacut(F Pas)
    {
        MsgDlgUnattended = true;
        Pas();
        MsgDlgUnattended = false;
    }
    // The expectation is registered before the step runs, because the message appears inside the
    // step. The text is copied out before the local Mesaj ends.
    template <class F> String Mesajul(F Pas)
    {
        Mesaj mesaj;
        ExpectMessage(mesaj);
        Pas();
        return mesaj.text;
    }
    // Reads the current line of the edited table, so the result depends on where the last tool or
    // First() left the cursor.
    double N(const char *Camp) const { return L()->FieldByName(Camp)->AsFloat(); }
};

// ---- "&Pret"

TEST_F(OrderTools, ASupplierOrdersPriceSourceWritesTheCachePriceTimesParityAndLeavesUncachedArticles)
{
    // article 9 has no monthly record: it is missing from the month's cache
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9, 1, 'Fara luna')");
    // Each article gets two different prices, so the result tells which source was used: for
    // article 1 with parity 2, maximal gives 7 x 2 = 14 and reference gives 4 x 2 = 8.
    Exec("UPDATE nartobj1 SET pretmaximal = 7, pretreferinta = 4 WHERE codobiect = 1");
    Exec("UPDATE nartobj1 SET pretmaximal = 3, pretreferinta = 2 WHERE codobiect = 2");
    struct Caz
    {
        const char *usr, *firma, *linii;
    } cazuri[] = {
        {"1", "4", "1:0,5@2 2:1@2 9:1@2"},  // fill-down of the current line's price (2 with its parity), confirmed
        {"1", "3", "1:0,5@14 2:1@3 9:1@5"}, // the firm's source: maximal prices (the parity halves the quantity)
        {"2", "3", "1:0,5@8 2:1@2 9:1@5"},  // the user's own: reference prices
        {"0", "3", "1:0,5@2 2:1@2 9:1@5"},  // no source: nothing changes
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.linii);
        // A user's value of 1 leaves the choice to the firm's constant, as the first two cases
        // show with 4 and 3. With 2 or 0 the user's value decides, although the firm's is 3 in
        // both.
        Seteaza("DefPUIntrariUsr", c.usr);
        Seteaza("DefPUIntrari", c.firma);
        Fereastra(8);
        // The parity changes from 1 to 2 after quantity and price are in, and the line's reaction
        // turns 1 at 1 into 0,5 at 2. That is why even the case without a source expects
        // "1:0,5@2".
        Rand(1, 1, 1, [](TDataSet *l) { l->FieldByName("Paritate")->SetAsFloat(2); });
        Rand(2, 1, 2);
        Rand(9, 1, 5);
        // The fill-down copies the price of the current line, so the cursor has to be on the first
        // line: its 2 then reaches articles 2 and 9. From the last line the same command would
        // start with 5.
        L()->First();
        Tacut([&] { f->LArtDocColumns7TitleButtonClick(nullptr); });
        EXPECT_EQ(Linii(), c.linii);
    }
}

TEST_F(OrderTools, AClientOrdersPricesNeedTheRightAndOnlyLinesStillAtZeroTakeACategoryPrice)
{
    // Only article 1 gets a price in category 2. Article 2 has none, which gives the case of a
    // line that stays at 0.
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, subunitatea, lei, pret, valuta, moneda) VALUES "
         "(7901, 1, 2, 1793, 10, 10, 0, 0)");
    Fereastra(18);
    Rand(1, 1, 0);
    Rand(2, 1, 0);
    // This line already has a price, but it is of the same article as the first one, so the
    // category price reaches it as well and 6 becomes 10.
    Rand(1, 1, 6);
    // without the right nothing changes
    const String text = Mesajul([&] { f->LArtDocColumns7TitleButtonClick(nullptr); });
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(Linii(), "1:1@0 2:1@0 1:1@6");
    Drept("BPRETCMD");
    Tacut([&] { f->LArtDocColumns7TitleButtonClick(nullptr); });
    // the category prices the article's lines; an article without one stays at 0
    EXPECT_EQ(Linii(), "1:1@10 2:1@0 1:1@10");
}

TEST_F(OrderTools, AClientLineOfAProjectLeftAtZeroTakesTheProjectRecipesPriceWhenTheFirmSaysSo)
{
    Drept("BPRETCMD");
    // The price is found through a chain: the line's CodProiect leads to the project, its node for
    // article 2 names recipe 7921, and the recipe holds 33.4567. A break in any of the three rows
    // would leave the line at 0.
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant, pret) VALUES (7921, 2, 1, 33.4567)");
    Exec("INSERT INTO proiect (codproiect, codobiectprod) VALUES (7921, 2)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, codreteta, nodoriginal) VALUES "
         "(7921, 7921, 2, 7921, 0)");
    for (const char *dinReteta : {"1", "0"})
    {
        SCOPED_TRACE(dinReteta);
        Seteaza("PretCmdCliDinReteta", dinReteta);
        Fereastra(18);
        // The line starts at price 0 and no category price exists for article 2 here, so the
        // project's recipe is the one source that can fill it.
        Rand(2, 1, 0,
             [](TDataSet *l)
             {
                 l->FieldByName("CodProiect")->SetAsInteger(7921);
                 l->FieldByName("Rotunjire")->SetAsInteger(5);
             });
        Tacut([&] { f->LArtDocColumns7TitleButtonClick(nullptr); });
        // the recipe's price rounded by the line's code (5: two decimals); without the constant no price at all
        EXPECT_EQ(Linii(), String(dinReteta) == "1" ? "2:1@33,46" : "2:1@0");
    }
}

TEST_F(OrderTools, AManagementUnitsOrderTakesItsUnitsCategoryPriceIntoBothPrices)
{
    // The category comes from the management unit of the order's header, not from a partner: unit
    // 7931 has category 2, and the header callback below puts that unit on the order.
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit, codcatpret) VALUES (7931, 'Gest cat', 1793, 2)");
    // Both rows are for the same article and category and differ in subunit. The 99 of subunit 5
    // is there to show that the price of the unit's own subunit, 12.5, is the one taken.
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, subunitatea, lei, pret, valuta, moneda) VALUES "
         "(7931, 1, 2, 1793, 12.5, 12.5, 0, 0), (7932, 1, 2, 5, 99, 99, 0, 0)");
    Fereastra(43, {}, [](TDataSet *h) { h->FieldByName("CodGest")->SetAsInteger(7931); });
    Rand(1, 1, 3);
    // The article has no price in the category, and here its own price is not kept: 4 becomes 0. A
    // client order behaves alike only for a line that was at 0 to begin with.
    Rand(2, 1, 4);
    f->LArtDocColumns7TitleButtonClick(nullptr);
    intrarifrm::Post(L());
    EXPECT_EQ(Linii(), "1:1@12,5 2:1@0");
    // Linii shows PU alone, so the second price, PretOrig, is read from the first line itself.
    L()->First();
    EXPECT_DOUBLE_EQ(N("PretOrig"), 12.5);
}

// The recipe's price from supplier offers by the method chosen: the lowest, the middle or the highest offer price
// of each material (10 and 14 here), over the batch.
TEST_F(OrderTools, AnInternalOrdersRecipePriceTakesTheLowestMiddleOrHighestOfferPrice)
{
    // Two offers valid all year give the one material the prices 10 and 14, so the three methods
    // have three different answers: 10, 12 and 14.
    Exec("INSERT INTO oferta (codoferta, tipdoc, moneda, subunitatea, datastart, dataend) VALUES "
         "(7946, 51, 0, 1793, DATE '2024-01-01', DATE '2024-12-31'), "
         "(7947, 51, 0, 1793, DATE '2024-01-01', DATE '2024-12-31')");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, cantmin) VALUES (7946, 7946, 2, 10, 0), "
         "(7947, 7947, 2, 14, 0)");
    // The batch is 50 and takes 100 of the material, so one product needs 2 of it. The expected
    // prices follow: 2 x 10 = 20, 2 x 12 = 24 and 2 x 14 = 28.
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant) VALUES (7946, 1, 50)");
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, tip) VALUES (7946, 7946, 2, 100, 1)");
    for (auto [metoda, linie] : {std::pair{3, "1:1@20"}, std::pair{4, "1:1@24"}, std::pair{5, "1:1@28"}})
    {
        SCOPED_TRACE(metoda);
        Fereastra(53);
        // The hook answers in place of the method dialog. The value is captured under a new name
        // because a structured binding cannot be captured by its plain name before C++20.
        f->AlegePretReteta = [m = metoda] { return m; };
        Rand(1, 1, 1, [](TDataSet *l) { l->FieldByName("CodReteta")->SetAsInteger(7946); });
        Tacut([&] { f->LArtDocColumns7TitleButtonClick(nullptr); });
        EXPECT_EQ(Linii(), String(linie));
    }
}

TEST_F(OrderTools, AnInternalOrdersPriceIsItsRecipesMaterialsOverTheBatch)
{
    // material 2 costs 10 in a supplier offer; 100 of it make a batch of 50 of recipe 7941, of none of 7942
    Exec("INSERT INTO oferta (codoferta, tipdoc, moneda, subunitatea, datastart, dataend) VALUES "
         "(7941, 51, 0, 1793, DATE '2024-01-01', DATE '2024-12-31')");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, cantmin) VALUES (7941, 7941, 2, 10, 0)");
    // A batch of NULL or 0 must not be divided by; it counts as 1. Recipes 7942 and 7943 then cost
    // 100 x 10 = 1000 each, while 7941 costs 1000 / 50 = 20.
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant) VALUES (7941, 1, 50), (7942, 1, NULL), (7943, 1, 0)");
    // The last row gives recipe 7941 a further 1000 of article 5, with tip 4 and no offer added
    // here. It must add nothing, or the first line would not end at 20.
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, tip) VALUES (7941, 7941, 2, 100, 1), "
         "(7942, 7942, 2, 100, 1), (7943, 7943, 2, 100, 1), (7944, 7941, 5, 1000, 4)");
    Fereastra(53);
    // With a single offer the lowest, middle and highest price are all 10, so the method chosen
    // does not affect this test.
    f->AlegePretReteta = [] { return 5; };
    Rand(1, 1, 1, [](TDataSet *l) { l->FieldByName("CodReteta")->SetAsInteger(7941); });
    Rand(1, 1, 1, [](TDataSet *l) { l->FieldByName("CodReteta")->SetAsInteger(7942); });
    Rand(1, 1, 1, [](TDataSet *l) { l->FieldByName("CodReteta")->SetAsInteger(7943); });
    Tacut([&] { f->LArtDocColumns7TitleButtonClick(nullptr); });
    EXPECT_EQ(Linii(), "1:1@20 1:1@1000 1:1@1000");
    // a line without a recipe stops the command
    Rand(2, 1, 7);
    // The three lines before the one without a recipe could be priced, yet the command is refused
    // as a whole. The new line keeps its 7.
    const String text = Mesajul([&] { f->LArtDocColumns7TitleButtonClick(nullptr); });
    EXPECT_TRUE(text.contains("Exista produse fara consum")) << text.toStdString();
    EXPECT_EQ(Linii(), "1:1@20 1:1@1000 1:1@1000 2:1@7");
}

TEST_F(OrderTools, PropagationWritesThePriceOnlyIntoTheOtherLinesOfTheSameArticle)
{
    Fereastra(18);
    Rand(1, 1, 5);
    Rand(2, 1, 7);
    Rand(1, 1, 9);
    Rand(4, 1, 3);
    // The current line is the source of the price. From the first line, 5 goes to the third line,
    // also article 1, in place of 9, while the lines of articles 2 and 4 keep theirs.
    L()->First();
    f->Propagarepretlaarticolelelidentice1Click(nullptr);
    EXPECT_EQ(Linii(), "1:1@5 2:1@7 1:1@5 4:1@3");
    // The tool visits the other lines, so this checks that it brings the user back to the line it
    // started from.
    EXPECT_EQ(L()->RecNo(), 1);
    // an article on no other line changes nothing
    L()->Last();
    f->Propagarepretlaarticolelelidentice1Click(nullptr);
    EXPECT_EQ(Linii(), "1:1@5 2:1@7 1:1@5 4:1@3");
}

TEST_F(OrderTools, SupplierOfferPricesAreTheExtremesAndTheirMidpointOnceAMinimalQuantityIsReached)
{
    // Of the four offers only the first two should count for article 4. The third belongs to
    // subunit 5 and the fourth has tipdoc 50; their prices of 1 and 2 would show up at once as a
    // wrong minimum.
    Exec("INSERT INTO oferta (codoferta, tipdoc, moneda, subunitatea, datastart, dataend) VALUES "
         "(7951, 51, 0, 1793, DATE '2024-01-01', DATE '2024-01-31'), "
         "(7952, 51, 0, 1793, DATE '2024-01-01', DATE '2024-01-31'), "
         "(7953, 51, 0, 5, DATE '2024-01-01', DATE '2024-01-31'), "
         "(7954, 50, 0, 1793, DATE '2024-01-01', DATE '2024-01-31')");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, cantmin) VALUES "
         "(7951, 7951, 4, 10, 0), (7952, 7952, 4, 14, 0), (7953, 7953, 4, 1, 0), (7954, 7954, 4, 2, 0), "
         "(7955, 7951, 5, 8, 100)");
    // The three results start at -1, a value no case expects, so a result left unwritten cannot
    // pass for a price or for the 0 that means no offer.
    double mx = -1, mn = -1, md = -1;
    NOfertaDB::GetPretFromOferte(4, EncodeDate(2024, 1, 15), 50, mx, mn, md);
    EXPECT_EQ(QString("%1/%2/%3").arg(mx).arg(mn).arg(md), "14/10/12");
    // out of validity, or below every minimal quantity: nothing
    NOfertaDB::GetPretFromOferte(4, EncodeDate(2024, 2, 15), 50, mx, mn, md);
    EXPECT_EQ(QString("%1/%2/%3").arg(mx).arg(mn).arg(md), "0/0/0");
    // The minimal quantity is an inclusive limit: 99.99 of article 5 finds nothing, while exactly
    // 100 reaches the offer of 8.
    NOfertaDB::GetPretFromOferte(5, EncodeDate(2024, 1, 15), 99.99, mx, mn, md);
    EXPECT_EQ(QString("%1/%2/%3").arg(mx).arg(mn).arg(md), "0/0/0");
    NOfertaDB::GetPretFromOferte(5, EncodeDate(2024, 1, 15), 100, mx, mn, md);
    EXPECT_EQ(QString("%1/%2/%3").arg(mx).arg(mn).arg(md), "8/8/8");
    // The quantity is rounded to two decimals and written with a point, without trailing zeros:
    // 12.345678 gives "12.35" and 0.004 gives "0".
    EXPECT_EQ(NOfertaDB::CantitateOferta(12.345678), "12.35");
    EXPECT_EQ(NOfertaDB::CantitateOferta(0.004), "0");
}
// A supplier offer in a currency counts at its rate on the date; the session's subunit chooses the offers: 0 or 1
// every subunit's, another only its own (an offer of another subunit marked for all of them does not count).
TEST_F(OrderTools, SupplierOfferPricesCountTheOffersRateAndTheSessionsSubunit)
{
    // The currency may be in the sandbox already; the conflict clause then leaves the existing row
    // alone.
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
    // Rates store their day as a count from 1899-12-30, day zero of TDateTime. The rate of 2
    // January is the one in force on 15 January, so an offer of 2 counts as 2 x 4.97 = 9.94.
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
         "(2, 3, DATE '2024-01-02' - DATE '1899-12-30', 4.97)");
    // The rate is looked up for the bank named by this constant, so it has to match the codbank of
    // the row above.
    Seteaza("BancaSitV", "3");
    Exec("INSERT INTO oferta (codoferta, tipdoc, moneda, subunitatea, toatesubunit, datastart, dataend) VALUES "
         "(7961, 51, 2, 1793, 0, DATE '2024-01-01', DATE '2024-01-31'), "
         "(7962, 51, 0, 5, 0, DATE '2024-01-01', DATE '2024-01-31'), "
         "(7963, 51, 0, 3, 1, DATE '2024-01-01', DATE '2024-01-31'), "
         "(7964, 51, 0, 1793, 0, DATE '2024-01-01', DATE '2024-01-31')");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, cantmin) VALUES "
         "(7961, 7961, 6, 2, 0), (7962, 7962, 7, 20, 0), (7963, 7963, 7, 30, 0), (7964, 7964, 7, 40, 0)");
    struct Caz
    {
        int64_t Subunitate, Obiect;
        const char *Preturi;
    };
    // The subunit is session state and not an argument of the price function. It is kept here and
    // put back after the loop, so that nothing later runs under the last case's subunit.
    const int64_t sesiune = a->VS.g_Subunitate;
    // Article 7 has offers of 20, 30 and 40 from subunits 5, 3 and 1793. Subunits 0 and 1 see all
    // three, hence 40/20/30. Subunit 5 sees its own 20 alone, although the offer of 30 has
    // toatesubunit set.
    for (const Caz &c : {Caz{1793, 6, "9.94/9.94/9.94"}, Caz{0, 7, "40/20/30"}, Caz{1, 7, "40/20/30"},
                         Caz{5, 7, "20/20/20"}, Caz{1793, 7, "40/40/40"}})
    {
        a->VS.g_Subunitate = c.Subunitate;
        double mx = -1, mn = -1, md = -1;
        NOfertaDB::GetPretFromOferte(c.Obiect, EncodeDate(2024, 1, 15), 1, mx, mn, md);
        EXPECT_EQ(QString("%1/%2/%3").arg(mx).arg(mn).arg(md), c.Preturi) << c.Subunitate << " " << c.Obiect;
    }
    a->VS.g_Subunitate = sesiune;
}


TEST_F(OrderTools, TheAveragePriceOfTheNewestInputLinesCanBeCarriedIntoTheLines)
{
    // article 1: two lines of 10.05 (the smaller line id first), one of 08.05 at rate 1.5, an older one
    Exec("INSERT INTO intrari (codintr, tipdoc, datadoc, curs) VALUES (7981, 1, DATE '2024-05-10', 0), "
         "(7982, 2, DATE '2024-05-08', 1.5), (7983, 1, DATE '2024-05-01', 1), (7984, 9, DATE '2024-05-20', 1)");
    // The newest document, 7984, has tipdoc 9, and its price of 500 must stay out of the average.
    // Document 7981 has a rate of 0, which counts as 1, so its prices stay 10 and 20.
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, pu, tiplinie) VALUES (7981, 7981, 1, 10, '='), "
         "(7982, 7981, 1, 20, '='), (7983, 7982, 1, 20, '='), (7984, 7983, 1, 100, '='), (7985, 7984, 1, 500, '=')");
    Fereastra(44);
    Rand(1, 1, 5);
    Rand(2, 1, 6);
    // With three lines the average is (10 + 20 + 20 x 1.5) / 3 = 20; the older price of 100 is the
    // fourth and stays out. With one line only the first of the newest date counts, which gives
    // 10.
    struct Caz
    {
        const char *nr;
        double medie;
        int64_t intrari;
    } cazuri[] = {{"3", 20, 3}, {"1", 10, 1}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nr);
        Seteaza("NrPretIntrMed", c.nr);
        // The row count starts at -1, so the test also fails if the window never opens and the
        // handler below never runs.
        int randuri = -1;
        double medie = 0;
        int64_t intrari = 0;
        // The handler is registered before the call because the modal window blocks inside
        // ViewPretMediu. It reads the figures first and then presses the button that carries the
        // average into the lines.
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                // The cast is to a reference, so any other form opening here throws instead of
                // being read as if it were the right one.
                auto &d = dynamic_cast<TFrmUrmarirePretMediu &>(form);
                randuri = d.Man->RecordCount();
                d.Man->First();
                medie = d.Man->FieldByName("PretMediu")->AsFloat();
                intrari = d.Man->FieldByName("Nr")->AsLargeInt();
                h.Click(d.bPropagare);
            });
        ViewPretMediu(L(), true);
        // the article never bought has no row and keeps its price
        EXPECT_EQ(randuri, 1);
        EXPECT_DOUBLE_EQ(medie, c.medie);
        EXPECT_EQ(intrari, c.intrari);
        EXPECT_EQ(Linii(), "1:1@" + FormatFloat("0.##", c.medie) + " 2:1@6");
    }
    // A count of 0 lines cannot give an average, so the window is refused with a message that
    // names the setting.
    Seteaza("NrPretIntrMed", "0");
    const String text = Mesajul([&] { ViewPretMediu(L(), false); });
    EXPECT_TRUE(text.contains("Numar inregistrari pt. urmarire pret intrare mediu")) << text.toStdString();
}

// Prices may be carried only on kind 44 with a source subunit other than the session's 1793. The
// cases change one condition at a time: the same subunit, then another kind of order.
TEST_F(OrderTools, TheEntryPriceMenuOpensTheHistoryOfTheCurrentArticleAndAllowsCarryingOnlyBetweenSubunits)
{
    struct Caz
    {
        int32_t tip;
        int64_t sursa;
        bool propagare;
    } cazuri[] = {{44, 5, true}, {44, 1793, false}, {18, 5, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.tip * 10000 + c.sursa);
        Fereastra(c.tip, {}, [&](TDataSet *h) { h->FieldByName("SubunitSursa")->SetAsLargeInt(c.sursa); });
        std::vector<int64_t> istoric;
        int medii = 0;
        // The flag starts as the opposite of the expected value, so a hook that was never called
        // cannot pass.
        bool propagare = !c.propagare;
        f->IstoricPreturi = [&](int64_t o) { istoric.push_back(o); };
        f->ArataPretMediu = [&](TDataSet *, bool p)
        {
            ++medii;
            propagare = p;
        };
        // without lines neither opens
        f->Urmarirepretintrare1Click(nullptr);
        f->Preturimediideintrare1Click(nullptr);
        EXPECT_TRUE(istoric.empty());
        EXPECT_EQ(medii, 0);
        Rand(4, 1, 1);
        // The sender matters here: the menu item passed in is remembered in UltimaComandaRulata,
        // which the last check reads.
        f->Urmarirepretintrare1Click(f->Meniu("Istoric preturi"));
        f->Preturimediideintrare1Click(nullptr);
        EXPECT_EQ(istoric, std::vector<int64_t>{4});
        EXPECT_EQ(medii, 1);
        EXPECT_EQ(propagare, c.propagare);
        EXPECT_EQ(f->UltimaComandaRulata, f->Meniu("Istoric preturi"));
    }
}

// ---- special units

TEST_F(OrderTools, TheSpecialUnitsTitleOpensTheDialogOnlyForARelationInUse)
{
    // Both parts are needed: a special unit and a relation in use. Relations 0 and 13 are refused
    // even with unit 4, relation 3 is refused without a unit, and 1 and 12 open the dialog.
    struct Caz
    {
        int um1, rel;
        bool deschis;
    } cazuri[] = {{4, 0, false}, {4, 13, false}, {0, 3, false}, {4, 1, true}, {4, 12, true}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.rel);
        Fereastra(18);
        Rand(1, 1, 1);
        intrarifrm::Edit(L());
        L()->FieldByName("UM1")->SetAsInteger(c.um1);
        L()->FieldByName("RelatieUM1")->SetAsInteger(c.rel);
        L()->Post();
        int deschideri = 0;
        f->ArataRelatiiUM = [&](TFrmRelatieUMSpec *) { ++deschideri; };
        f->UMSpecTitleButtonClick(nullptr);
        EXPECT_EQ(deschideri, c.deschis ? 1 : 0);
    }
}

TEST_F(OrderTools, TheDialogShowsTheAcceptedQuantityInMainUnitsAndSavesItBackInTheLinesUnit)
{
    // The quantity typed is in main units and is divided by the parity of 2 on saving: 7 gives
    // 3.5, rounded to 4, and 6 gives 3. Only in the second case does the ordered quantity equal
    // the accepted 3, so only there does AcceptUM1 change from 1 to 9.
    struct Caz
    {
        double acceptat, tastat;
        double comandat, acceptUM1;
    } cazuri[] = {
        // 7 main units are 3.5 boxes of 2, rounded to the unit's whole pieces; accepted stays 3, AcceptUM1 too
        {3, 7, 4, 1},
        // ordered equals accepted after the save: the accepted special quantity follows
        {3, 6, 3, 9},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.tastat);
        Fereastra(8);
        KConst->ResetNUM1();
        Rand(1, c.acceptat, 1,
             [](TDataSet *l)
             {
                 // The parity is written before the quantities because its change recalculates
                 // them, as in the supplier price test where 1 became 0,5. Written in this order,
                 // both quantities stay 3.
                 l->FieldByName("Paritate")->SetAsFloat(2);
                 l->FieldByName("UMSec")->SetAsInteger(1);
                 l->FieldByName("CantComandat")->SetAsFloat(3);
                 l->FieldByName("CantAcceptat")->SetAsFloat(3);
                 l->FieldByName("UM1")->SetAsInteger(4);
                 l->FieldByName("RelatieUM1")->SetAsInteger(1);
                 l->FieldByName("AcceptUM1")->SetAsFloat(1);
                 l->FieldByName("D1")->SetAsFloat(5);
             });
        double afisat = 0, par = 0;
        // The hook plays the whole dialog in its own order: a new row, the window's fill-in, the
        // user's typing, the post, and the window's save. The shown quantity has to be read before
        // the typing replaces it.
        f->ArataRelatiiUM = [&](TFrmRelatieUMSpec *d)
        {
            d->Manevra->Append();
            f->OnInitRelatiiUM(d);
            afisat = d->Manevra->FieldByName("Cant")->AsFloat();
            par = d->Manevra->FieldByName("Par")->AsFloat();
            d->Manevra->FieldByName("Cant")->SetAsFloat(c.tastat);
            d->Manevra->FieldByName("CantUM1")->SetAsFloat(18);
            d->Manevra->FieldByName("D1")->SetAsFloat(8);
            d->Manevra->Post();
            f->OnSaveRelatiiUM(d);
        };
        f->GetCantFromRelatiiUM();
        EXPECT_DOUBLE_EQ(afisat, c.acceptat * 2);
        EXPECT_DOUBLE_EQ(par, 2);
        EXPECT_DOUBLE_EQ(N("CantComandat"), c.comandat);
        // The special quantity is converted like the main one: 18 typed in the dialog, divided by
        // the parity of 2, is stored as 9. The dimension D1 is taken over as typed, 8.
        EXPECT_DOUBLE_EQ(N("CantUM1"), 9);
        EXPECT_DOUBLE_EQ(N("AcceptUM1"), c.acceptUM1);
        EXPECT_DOUBLE_EQ(N("D1"), 8);
        // The flag must be down again after the save; left up, it would still be set for the
        // user's next edit of a line.
        EXPECT_FALSE(f->fSkipFromPost);
    }
}

TEST_F(OrderTools, DimensionsAreLockedOnlyOnSupplierOrdersWhenTheFirmSaysSo)
{
    Seteaza("DuriReadOnly", "1");
    for (int32_t tip : {8, 18})
    {
        SCOPED_TRACE(tip);
        Fereastra(tip);
        Rand(1, 1, 1);
        // Starting from the opposite of the expected value makes the test fail if the dialog hook
        // is not called at all.
        bool blocat = !(tip == 8);
        f->ArataRelatiiUM = [&](TFrmRelatieUMSpec *d) { blocat = d->D_uri_ReadOnly; };
        f->GetCantFromRelatiiUM();
        EXPECT_EQ(blocat, tip == 8);
    }
    // The supplier order is opened once more with the constant off, which shows that the kind of
    // order alone does not lock the dimensions.
    Seteaza("DuriReadOnly", "0");
    Fereastra(8);
    Rand(1, 1, 1);
    bool blocat = true;
    f->ArataRelatiiUM = [&](TFrmRelatieUMSpec *d) { blocat = d->D_uri_ReadOnly; };
    f->GetCantFromRelatiiUM();
    EXPECT_FALSE(blocat);
}

// ---- column tools

TEST_F(OrderTools, AcceptedFillsOnlyZeroLinesOfAClientOrderAndEveryLineOfASupplierOrder)
{
    // Both lines have 5 ordered, and the second already has 2 accepted. The client order keeps
    // that 2, while the supplier order overwrites it with 5.
    for (int32_t tip : {18, 8})
    {
        SCOPED_TRACE(tip);
        Fereastra(tip);
        Rand(1, 0, 1, [](TDataSet *l) { l->FieldByName("CantComandat")->SetAsFloat(5); });
        Rand(2, 2, 1, [](TDataSet *l) { l->FieldByName("CantComandat")->SetAsFloat(5); });
        f->LArtDocColumns6TitleButtonClick(nullptr);
        EXPECT_EQ(Linii(), tip == 8 ? "1:5@1 2:5@1" : "1:5@1 2:2@1");
        // The grid must be showing again once the fill is over.
        EXPECT_TRUE(f->LArtDoc->Visible());
    }
}

TEST_F(OrderTools, ADiscountOnASingleLineAsksNothingAndOnManyAsksWithNoAsItsDefault)
{
    Fereastra(18);
    Rand(1, 1, 10, [](TDataSet *l) { l->FieldByName("ProcDisc")->SetAsFloat(-5); });
    // no question is answered here: one would stop the test
    f->LArtDocColumns11TitleButtonClick(nullptr);
    // With nothing below the current line there is nothing to fill, so the line's own discount of
    // -5 is still there and no question came up.
    EXPECT_DOUBLE_EQ(N("ProcDisc"), -5);
    Rand(2, 1, 10);
    Rand(4, 1, 10);
    L()->First();
    // the question's default keeps the following lines as they are
    Tacut([&] { f->LArtDocColumns11TitleButtonClick(nullptr); });
    // The last line is read through a clone so that the edited table's cursor does not move. Its
    // discount is still 0, so the -5 of the first line was not copied down.
    TMemTable *c = m->Comand1->Clone();
    c->Last();
    EXPECT_DOUBLE_EQ(c->FieldByName("ProcDisc")->AsFloat(), 0);
}

TEST_F(OrderTools, TheLaunchFlagGoesDownFromTheCurrentLineAndSkipsLinesWithLaunchesOrEmpty)
{
    Fereastra(18);
    // Five lines of one article, the fourth with nothing accepted. They differ only in what the
    // launch rule looks at, so each digit of the final string tests one condition.
    for (int i = 0; i < 5; ++i)
        Rand(1, i == 3 ? 0 : 1, 1);
    // the third line's client-order line has launches
    L()->First();
    L()->Next();
    L()->Next();
    // The launch refers to the line by its CodComanda1, which the line already has although the
    // order has not been saved.
    Exec("INSERT INTO lansare (codlansare, codcmd1) VALUES (7961, " +
         IntToStr(L()->FieldByName("CodComanda1")->AsLargeInt()) + ")");
    // The second line becomes the current one and gets the flag, so one line lies above the source
    // and three below it.
    L()->First();
    L()->Next();
    intrarifrm::Edit(L());
    L()->FieldByName("CuLansare")->SetAsInteger(1);
    L()->Post();
    // The first call runs without the right and must give a message. The same call after the right
    // is granted then does the work.
    const String refuz = Mesajul([&] { f->LArtDocColumns13TitleButtonClick(nullptr); });
    EXPECT_FALSE(refuz.isEmpty());
    Drept("MODIFLANSCC");
    f->LArtDocColumns13TitleButtonClick(nullptr);
    String flaguri;
    TMemTable *c = m->Comand1->Clone();
    for (c->First(); !c->Eof(); c->Next())
        flaguri += IntToStr(c->FieldByName("CuLansare")->AsLargeInt());
    // above: untouched; with launches: kept; not accepted: skipped
    EXPECT_EQ(flaguri, "01001");
    EXPECT_EQ(L()->RecNo(), 2);
}

TEST_F(OrderTools, ALaunchNeedsItsAcceptanceAndOwnProductsUnderTheFirmsRuleButClearingNeedsNeither)
{
    Drept("MODIFLANSCC");
    // Each string holds the flags of the three lines after the command. Only the third is an own
    // product, so under the firm's rule the flag skips the second: "101". When acceptance is
    // refused, the first keeps its 1 and the others stay 0.
    struct Caz
    {
        const char *nume;
        int64_t val;
        bool acceptat;
        const char *prodP;
        const char *flaguri;
    } cazuri[] = {
        {"accepted", 1, true, "0", "111"},
        {"refused", 1, false, "0", "100"},
        {"own products only", 1, true, "1", "101"},
        {"cleared without asking", 0, false, "0", "000"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("UtilizareProdP", c.prodP);
        Fereastra(18);
        for (int i = 0; i < 3; ++i)
            Rand(1, 1, 1,
                 [&](TDataSet *l)
                 {
                     // The first line holds the value to copy and the others start with its
                     // opposite, so both a change and a line left alone show in the result.
                     l->FieldByName("CuLansare")->SetAsLargeInt(i == 0 ? c.val : 1 - c.val);
                     l->FieldByName("ProdusPropriu")->SetAsInteger(i == 2 ? 1 : 0);
                 });
        int intrebari = 0;
        f->LansareLinieAcceptata = [&]
        {
            ++intrebari;
            return c.acceptat;
        };
        L()->First();
        f->LArtDocColumns13TitleButtonClick(nullptr);
        String flaguri;
        TMemTable *t = m->Comand1->Clone();
        for (t->First(); !t->Eof(); t->Next())
            flaguri += IntToStr(t->FieldByName("CuLansare")->AsLargeInt());
        EXPECT_EQ(flaguri, c.flaguri);
        // Clearing must not even ask for acceptance; the result alone would not tell whether the
        // question had come up.
        if (c.val == 0)
            EXPECT_EQ(intrebari, 0);
    }
}

TEST_F(OrderTools, TheStockLevelAddsWhatIsMissingCountingReservedStockOnlyForTheAvailableKinds)
{
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (7971, 'Gest stoc', 1793)");
    Exec("INSERT INTO nir (codnir, gest) VALUES (7971, 7971)");
    // Article 1 has 8 in stock and article 2 has 6. The 6 is above that article's level of 5, so
    // it must not produce a line in any case.
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, rest) VALUES (7971, 7971, 7971, 1, 8), "
         "(7972, 7971, 7971, 2, 6)");
    // Of the 8 of article 1, 3 are reserved, so the available stock is 5. This gap is what
    // separates kinds 1 and 3 from kinds 0 and 2.
    Exec("INSERT INTO rezervats (codrezervare, codnirstoc, rest) VALUES (7971, 7971, 3)");
    // The levels of the whole subunit have a codgest of NULL or 0, and both forms occur here. The
    // row for unit 7971 with a level of 100 must be left out, or the missing quantities would be
    // far larger.
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, codgest, stocmed, stocmax) VALUES "
         "(7971, 1, 1793, NULL, 10, 20), (7972, 2, 1793, 0, 5, 5), (7973, 1, 1793, 7971, 100, 100)");
    // Kinds 0 and 1 fill up to the middle level, 2 and 3 up to the highest: 10 - 8 = 2, 10 - 5 =
    // 5, 20 - 8 = 12 and 20 - 5 = 15.
    struct Caz
    {
        int tip;
        const char *linii;
    } cazuri[] = {{0, "1:2@0"}, {1, "1:5@0"}, {2, "1:12@0"}, {3, "1:15@0"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.tip);
        Fereastra(18);
        f->AlegeStocMediu = [&](int32_t &Tip, bool &Cont, bool &Cls, bool &ClsS)
        {
            Tip = c.tip;
            Cont = Cls = ClsS = true;
            return true;
        };
        Tacut([&] { f->bStocMedClick(nullptr); });
        // Only the part before "@" is compared, so the price the new line receives has no part in
        // this test.
        EXPECT_EQ(Linii().section('@', 0, 0), QString(c.linii).section('@', 0, 0));
        EXPECT_EQ(L()->RecordCount(), 1);
        L()->First();
        EXPECT_EQ(L()->FieldByName("TipLinie")->AsString(), "=");
        EXPECT_EQ(L()->FieldByName("Den_Articol")->AsString(), "Paine 500g");
    }
    // cancelled: nothing
    Fereastra(18);
    // A hook returning false stands for a cancelled dialog: the order must stay without lines.
    f->AlegeStocMediu = [](int32_t &, bool &, bool &, bool &) { return false; };
    f->bStocMedClick(nullptr);
    EXPECT_EQ(Linii(), "");
}

TEST_F(OrderTools, RecipesAreCompletedForAcceptedLinesAndTheMissingDateStopsTheCommand)
{
    Drept("PRODUSE");
    struct Caz
    {
        const char *automat;
        int asteptate;
    } cazuri[] = {{"0", 1}, {"1", 2}};
    // The four lines differ in accepted quantity, Consum and CuLansare. Without the automatic mode
    // only the first is visited; with it one more is, so having Consum no longer rules a line out
    // by itself.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.automat);
        Seteaza("AutoConsumCmd", c.automat);
        Fereastra(18);
        Rand(1, 1, 1);
        Rand(2, 0, 1);
        Rand(4, 1, 1, [](TDataSet *l) { l->FieldByName("Consum")->SetAsInteger(1); });
        Rand(5, 1, 1,
             [](TDataSet *l)
             {
                 l->FieldByName("Consum")->SetAsInteger(1);
                 l->FieldByName("CuLansare")->SetAsInteger(1);
             });
        std::vector<int64_t> linii;
        bool skipUM1 = false;
        // The hook checks the state during the command: the post reactions are off while recipes
        // are filled in. It also records the unit flag and the visited article for the checks
        // after the call.
        f->CompleteazaRetetaLinie = [&](bool Unica, bool Auto)
        {
            EXPECT_TRUE(Unica);
            EXPECT_EQ(Auto, String(c.automat) == "1");
            EXPECT_TRUE(f->fSkipFromPost);
            skipUM1 = g_SkipCereUM1;
            linii.push_back(L()->FieldByName("CodObiect")->AsLargeInt());
        };
        // The global starts as true so that the test can tell two things apart: the value the
        // command sets for its own run, and the caller's value, which has to be back at the end.
        g_SkipCereUM1 = true;
        f->LArtDocColumns12TitleButtonClick(nullptr);
        EXPECT_EQ(int(linii.size()), c.asteptate);
        EXPECT_EQ(linii.front(), 1);
        EXPECT_EQ(skipUM1, UMIndependente(KConst));
        EXPECT_TRUE(g_SkipCereUM1);
        EXPECT_FALSE(f->fSkipFromPost);
        // The flag is global, so it is cleared before the next pass and for whatever runs after
        // this test.
        g_SkipCereUM1 = false;
    }
    // without the order's date the first line without links stops it
    Pune("DataDoc", Variant());
    int apeluri = 0;
    f->CompleteazaRetetaLinie = [&](bool, bool) { ++apeluri; };
    const String text = Mesajul([&] { f->LArtDocColumns12TitleButtonClick(nullptr); });
    EXPECT_TRUE(text.contains("Introdu data comenzii")) << text.toStdString();
    EXPECT_EQ(apeluri, 0);
    // The early stop must also leave the post reactions on; otherwise the lines of the open order
    // would no longer react to edits.
    EXPECT_FALSE(f->fSkipFromPost);
}

TEST_F(OrderTools, TheStockDialogWritesTheChosenClassesAndTheLevelCountsOnlyThoseArticles)
{
    Exec("UPDATE nart SET clasa = 7 WHERE codarticol = 1");
    Exec("UPDATE nart SET clasa = 8 WHERE codarticol = 2");
    // Neither article gets stock here, so each would need its whole level, 4 and 6. The chosen
    // class alone decides which of them becomes a line.
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, stocmed) VALUES (7991, 1, 1793, 4), "
         "(7992, 2, 1793, 6)");
    {
        TFrmTopClienti d(nullptr);
        // The dialog writes its choice through this connection, the one the later commands use
        // too.
        d._Connection = a;
        d.chkCls->SetChecked(false);
        // no class chosen: the dialog stays open
        Mesaj m1;
        ExpectMessage(m1);
        EXPECT_FALSE(d.Accepta());
        EXPECT_TRUE(m1.text.contains("clasa de articole")) << m1.text.toStdString();
        d.objCls->AddItem("7", "Clasa 7");
        EXPECT_TRUE(d.Accepta());
        EXPECT_EQ(d.TipStoc(), 0);
        EXPECT_TRUE(d.ToateConturile());
        EXPECT_FALSE(d.ToateClasele());
    }
    // The choice outlives the dialog as a row of tmp_manevra_liste, here class 7 alone. The stock
    // command below finds it there, since its own dialog is replaced by a hook.
    EXPECT_EQ(Val("SELECT string_agg(filtru || '=' || valoare, ',') FROM tmp_manevra_liste"), "CODCLASEA=7");
    Fereastra(18);
    f->AlegeStocMediu = [](int32_t &Tip, bool &Cont, bool &Cls, bool &ClsS)
    {
        Tip = 0;
        Cont = ClsS = true;
        // False means that not all classes are wanted, which makes the command apply the stored
        // filter. The result is "1:4", and article 2 of class 8 is left out.
        Cls = false;
        return true;
    };
    Tacut([&] { f->bStocMedClick(nullptr); });
    EXPECT_EQ(Linii().section('@', 0, 0), "1:4");
    EXPECT_EQ(L()->RecordCount(), 1);
}

// ---- article totals

TEST_F(OrderTools, EqualArticlesMergeAfterTheLinesThatStayAndAPairSummingToZeroKeepsItsFirstPrices)
{
    Fereastra(18);
    Rand(1, 2, 10);
    Rand(2, 1, 4, [](TDataSet *l) { l->FieldByName("Consum")->SetAsInteger(1); });
    Rand(1, 3, 20);
    Rand(1, 1, 30, [](TDataSet *l) { l->FieldByName("Termen")->SetAsDateTime(EncodeDate(2024, 2, 1)); });
    Rand(4, 2, 10);
    Rand(4, -2, 30);
    // Without the right the command gives a message and all six lines stay, so the merge that
    // follows starts from the same lines.
    const String refuz = Mesajul([&] { f->otallizarearticolepecomanda1Click(nullptr); });
    EXPECT_FALSE(refuz.isEmpty());
    EXPECT_EQ(L()->RecordCount(), 6);
    Drept("TOTALIZART");
    f->otallizarearticolepecomanda1Click(nullptr);
    // the recipe line stays first; the merged ones follow in the order of their first line
    EXPECT_EQ(Linii(), "2:1@4 1:5@16 1:1@30 4:0@10");
    TMemTable *c = m->Comand1->Clone();
    c->First();
    c->Next();
    // The merged line's value equals the sum of its two sources, 20 + 60, so the merge does not
    // change what the order is worth.
    EXPECT_DOUBLE_EQ(c->FieldByName("Valoare")->AsFloat(), 80);
    EXPECT_EQ(L()->RecNo(), 1);
}

TEST_F(OrderTools, AMergeThatFailsWhileReAddingLeavesTheOriginalLines)
{
    Drept("TOTALIZART");
    Fereastra(18);
    // Two pairs that would merge into two lines. The error comes after the first of them is added,
    // when the table is neither in its old nor in its new state.
    Rand(1, 2, 10);
    Rand(1, 3, 20);
    Rand(2, 1, 4);
    Rand(2, 1, 6);
    const String inainte = Linii();
    const double valoare = H()->FieldByName("Valoare")->AsFloat();
    int adaugate = 0;
    // The hook runs after each merged line is added, so throwing on its first call stops the work
    // halfway.
    f->DupaLinieTotalizata = [&](TDataSet *)
    {
        if (++adaugate == 1)
            throw Exception("oprit");
    };
    EXPECT_THROW(f->DoTotalizareArticole(), Exception);
    EXPECT_EQ(L()->RecordCount(), 4);
    // every line is back with its quantity and price, and the header's value is what it was
    QStringList a = inainte.split(' '), b = Linii().split(' ');
    // Both lists are sorted because restored lines may come back in another order; only their
    // content is promised.
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);
    EXPECT_DOUBLE_EQ(H()->FieldByName("Valoare")->AsFloat(), valoare);
}

TEST_F(OrderTools, SavingAClientOrderMergesItsLinesAndItsValueIsTheServersSum)
{
    Seteaza("TotalizArtCom", "1");
    Fereastra(18, {},
              [](TDataSet *h)
              {
                  // what the save asks of a header: a number, a partner with its location and fiscal code
                  h->FieldByName("NrDoc")->SetAsInteger(1);
                  h->FieldByName("Partener")->SetAsInteger(1);
                  h->FieldByName("CodLocatie")->SetAsInteger(3);
                  h->FieldByName("CodFiscal")->SetAsInteger(1);
                  h->FieldByName("Curs")->SetAsFloat(1);
              });
    // The save below goes through the navigator, which works on its data source, so it gets the
    // window's own if it has none yet.
    if (!f->Nav->DataSource())
        f->Nav->SetDataSource(f->MainSource());
    // The second pair shows where rounding happens. Merged, 4.995 + 0.505 is 5.50; rounded line by
    // line it would be 5.00 + 0.51 = 5.51. With 80.41 for the first pair the order comes to 85.91.
    Rand(1, 2, 10.1);
    Rand(1, 3, 20.07);
    Rand(2, 1.5, 3.33);
    Rand(2, 0.5, 1.01);
    Tacut([&] { f->Nav->DoOperation(nopPost); });
    // A save that was refused would leave the header in edit, and the queries below would then
    // fail for the wrong reason, so the test stops here.
    ASSERT_EQ(H()->State(), dsBrowse);
    const String cod = IntToStr(H()->FieldByName("CodComanda")->AsLargeInt());
    ASSERT_NE(cod, "0");
    // A second connection sees only committed data, so the checks prove that the order reached the
    // server and is not just pending in the window's session.
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM comanda1 WHERE codcomanda = " + cod), "2");
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(cantacceptat::numeric(15,3)::text, ',' ORDER BY codobiect) FROM "
                           "comanda1 WHERE codcomanda = " +
                               cod),
              "5.000,2.000");
    // Amounts are compared as whole hundredths, so differences in scale between the columns do not
    // turn equal sums into different texts.
    EXPECT_EQ(Scalar(alta, "SELECT (valoare * 100)::bigint FROM comanda WHERE codcomanda = " + cod),
              Scalar(alta, "SELECT (round(sum(valoare), 2) * 100)::bigint FROM comanda1 WHERE codcomanda = " + cod));
    EXPECT_EQ(Scalar(alta, "SELECT (round(sum(valoare), 2) * 100)::bigint FROM comanda1 WHERE codcomanda = " + cod),
              Scalar(alta, "SELECT ((round(2 * 10.1 + 3 * 20.07, 2) + round(1.5 * 3.33 + 0.5 * 1.01, 2)) * "
                           "100)::bigint"));
    alta->Close();
}
} // namespace
