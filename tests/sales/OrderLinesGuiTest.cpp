// The order window's lines over the sandbox, shown offscreen with the test flag on (no value panels): a line
// completed after its article (the partner's discount, the delivery terms), priced from a client offer, a category
// or kept, the header's margin totals against the server's NUMERIC sum through adding, editing, replacing and
// deleting lines, the line's other field reactions, the cell buttons, the delegate, and the order saved from the
// window and read back by another session.
#include "tests/sales/OrderWindowFixture.h"

#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/DelegatiFrm.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "session/cContCon.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

FORMS_TEST_ENVIRONMENT;

// GoogleTest finds this overload by argument lookup, so it must stay in the global namespace,
// where QString is declared. Failed comparisons then show readable text.
void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
// A source row of a line (the chooser's article view or a take-over): the named columns.
std::unique_ptr<TMemTable> Sursa(std::initializer_list<std::pair<const char *, double>> Valori)
{
    auto t = std::make_unique<TMemTable>(nullptr);
    // CodObiect is added to the columns without a value, so callers leave it out of the list. A
    // test that needs it edits the row afterwards.
    t->FieldDefs().Add("CodObiect", ftFloat, 0);
    // The list is walked twice because the columns must be defined before CreateDataSet, while the
    // values need the row appended after it.
    for (const auto &[n, v] : Valori)
        t->FieldDefs().Add(n, ftFloat, 0);
    t->CreateDataSet();
    t->Append();
    for (const auto &[n, v] : Valori)
        t->FieldByName(n)->SetAsFloat(v);
    t->Post();
    // The caller owns the table and must keep it alive while the window works with the raw pointer
    // it is given.
    return t;
}

// The fixture of the line tests. Aleasa takes a line through the same after-choose step as the
// article chooser, and SumaServer works out the margin totals independently of the window, for
// comparison with the header.
class OrderLines : public OrderWindow
{
protected:
    void SetUp() override
    {
        OrderWindow::SetUp();
        oldTestare = Qlv_Testare;
        // The flag is global to the test program, so its earlier value is kept and put back in
        // TearDown, before the base class closes its part.
        Qlv_Testare = true;
    }
    void TearDown() override
    {
        Qlv_Testare = oldTestare;
        OrderWindow::TearDown();
    }
    // The article object's columns as given ("col = value, ..."), the firm's caches reloaded.
    void Obiect(int64_t Cod, const String &Coloane)
    {
        // Coloane goes into the statement as it stands and must be a valid SET list. "rotvaluta =
        // 7" with Cod 1 updates that column of object 1.
        Exec("UPDATE nartobj SET " + Coloane + " WHERE codobiect = " + IntToStr(Cod));
        KConst->ResetArticole();
    }
    // A line of that article appended and chosen: the line engine's after-choose runs on it.
    void Aleasa(int64_t Obiect, double Cant, double PU, TDataSet *Din = nullptr,
                const std::function<void(TDataSet *)> &Altele = {})
    {
        L()->Append();
        L()->FieldByName("CodObiect")->SetAsLargeInt(Obiect);
        L()->FieldByName("CantComandat")->SetAsFloat(Cant);
        // Ordered and accepted quantities start equal. The margin totals count the accepted one,
        // which some tests edit later.
        L()->FieldByName("CantAcceptat")->SetAsFloat(Cant);
        L()->FieldByName("PU")->SetAsFloat(PU);
        // what the chooser writes with the article
        L()->FieldByName("Paritate")->SetAsFloat(1);
        L()->FieldByName("CoefDiscMaj")->SetAsFloat(1);
        // Altele runs last before Post, so it can replace the defaults above. The offer test uses
        // it to set Paritate to 2.
        if (Altele)
            Altele(L());
        L()->Post();
        // The line is already posted when the after-choose step starts, and that step may still
        // change it, the price included. Din may be null when no source row matters to the test.
        f->AfterArticolSelectat(Din);
    }
    // Reads the line the dataset stands on, so a test moves with First or Next before it checks
    // another line.
    double N(const char *Camp) const { return L()->FieldByName(Camp)->AsFloat(); }
    double A(const char *Camp) const { return H()->FieldByName(Camp)->AsFloat(); }
    // Every box the step shows answered by default.
    template <class F> void Tacut(F Pas)
    {
        // The flag is up just around the step, so boxes outside Tacut still have to be expected
        // and answered by the test.
        MsgDlgUnattended = true;
        Pas();
        MsgDlgUnattended = false;
    }
    // The server's NUMERIC margin totals of the lines in memory, in cents: minimum value and margin.
    std::pair<String, String> SumaServer()
    {
        String valori;
        // The lines are walked on a clone so that the current line of the window does not move
        // between the checks.
        TMemTable *c = m->Comand1->Clone();
        for (c->First(); !c->Eof(); c->Next())
        {
            // Fifteen significant digits give the decimal value that was entered. 1.333 reaches
            // the server as 1.333, without the tail of its binary form, which NUMERIC would keep.
            auto n = [&](const char *k) { return QString::number(c->FieldByName(k)->AsFloat(), 'g', 15); };
            // The order of the five values must match the column names v(acc, par, pumin, pu,
            // coef) given further down.
            valori += String(valori.isEmpty() ? "" : ",") + "(" + n("CantAcceptat") + "::numeric," + n("Paritate") +
                      "::numeric," + n("PUMin") + "::numeric," + n("PU") + "::numeric," + n("CoefDiscMaj") +
                      "::numeric)";
        }
        // With no lines the VALUES list would be empty, which is not valid SQL, so the zero totals
        // are returned directly.
        if (valori.isEmpty())
            return {"0", "0"};
        // A rate of 0 counts as 1; otherwise the whole sale value would drop out of the margin.
        const String curs = QString::number(H()->FieldByName("Curs")->AsFloat() == 0 ? 1 : H()->FieldByName("Curs")->AsFloat());
        const String din = " FROM (VALUES " + valori + ") v(acc, par, pumin, pu, coef) WHERE pumin <> 0";
        // The sum is rounded once, not line by line, and lines without a minimum price stay out of
        // both totals. Three pieces at 5.5 over a minimum of 4 give "1200" for the minimum value
        // and "450" for the margin.
        return {Val("SELECT (round(COALESCE(sum(acc * par * pumin), 0), 2) * 100)::bigint" + din),
                Val("SELECT (round(COALESCE(sum(acc * pu * coef * " + curs + " - acc * par * pumin), 0), 2) * "
                    "100)::bigint" +
                    din)};
    }
    // Rounding is needed because the product can fall just under a whole number: 4.35 times 100
    // may come out slightly below 435, and a plain cast would give 434.
    static String Centi(double v) { return IntToStr(int64_t(std::llround(v * 100))); }
    bool oldTestare = false;
};

// ---- filling a line from its article

TEST_F(OrderLines, ThePartnersDiscountGoesToItsColumnExceptOnPromotionalOrImportedLines)
{
    struct Caz
    {
        const char *nume;
        int32_t coloana;
        double promotie;
        bool import;
        double adDim, procDisc;
    };
    // The same discount of 5 is used throughout. Column 1 puts it in AdDim and column 2 in
    // ProcDisc, and the remaining rows must leave both at 0.
    const Caz cazuri[] = {
        {"column 1 is the markup", 1, 0, false, 5, 0},
        {"column 2 is the discount", 2, 0, false, 0, 5},
        {"a promotional line takes none", 2, 1, false, 0, 0},
        {"an imported line takes none", 2, 0, true, 0, 0},
        {"another column takes none", 3, 0, false, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(18, {}, [](TDataSet *h) { h->FieldByName("Partener")->SetAsInteger(7001); });
        // The discount and its column are set on the window directly, after it opens, so the case
        // does not depend on what is stored for the partner.
        f->DiscountPart = 5;
        f->ColDiscPart = c.coloana;
        f->flgFromImport = c.import;
        auto din = Sursa({{"Promotie", c.promotie}});
        Tacut([&] { Aleasa(1, 2, 0, din.get()); });
        f->flgFromImport = false;
        EXPECT_DOUBLE_EQ(N("AdDim"), c.adDim);
        EXPECT_DOUBLE_EQ(N("ProcDisc"), c.procDisc);
        // Promotie must reach the line from the source row, which is the one column that row
        // fills.
        EXPECT_DOUBLE_EQ(N("Promotie"), c.promotie);
    }
}

TEST_F(OrderLines, TheDeliveryTermFollowsTheKindTheArticlesSupplyAndThePartner)
{
    const TDateTime doc = EncodeDate(2024, 1, 15);
    // The expected term, dupa, is counted in days after the order date. areTermen puts a term of
    // nine days on the line beforehand, and since no source in the table gives nine, a 9 means the
    // term was kept.
    struct Caz
    {
        const char *nume;
        int32_t tip, zileLivr, zileClient, zileFurn, aprov;
        bool areTermen;
        double dupa;
    };
    // On a client order the first source that is not 0 wins: the article's 4 days, then the
    // partner's 3, then the firm's 2. A ready term blocks this search, but a firm setting of -1
    // overwrites it with the order date.
    const Caz cazuri[] = {
        {"negative days: the order date, over a term already set", 18, -1, 3, 0, 4, true, 0},
        {"the article's supply time first", 18, 2, 3, 0, 4, false, 4},
        {"then the partner's days", 18, 2, 3, 0, 0, false, 3},
        {"then the firm's days", 18, 2, 0, 0, 0, false, 2},
        {"nothing: the order date", 18, 0, 0, 0, 0, false, 0},
        {"a term already set stays", 18, 2, 3, 0, 4, true, 9},
        {"a supplier's days, over a term already set", 8, -1, 0, 6, 0, true, 6},
        {"a supplier without days keeps the term", 8, -1, 0, 0, 0, true, 9},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Written for each case, including 0, so that the supply time of the case before does not
        // carry over.
        Obiect(1, "durmaxaprov = " + IntToStr(c.aprov));
        Fereastra(c.tip);
        f->ZileLivr = c.zileLivr;
        f->ZileLivrClient = c.zileClient;
        f->ZileLivrFurn = c.zileFurn;
        Linie([&](TDataSet *l)
              {
                  if (c.areTermen)
                      l->FieldByName("Termen")->SetAsDateTime(doc + 9);
              });
        f->TermenLivrare();
        EXPECT_EQ(L()->FieldByName("Termen")->AsDateTime(), doc + c.dupa);
    }
}

// ---- the unit price

TEST_F(OrderLines, AClientOfferGivesPriceByParityDiscountMarkupNotesAndDaysAndNoCategory)
{
    Seteaza("PretOfertaFaraDialog", "1");
    // The offer belongs to partner 7001 and runs through 2024, so an order of January falls inside
    // it. Its line, inserted next, has a different number in each column to be copied, which shows
    // a mix-up at once.
    Exec("INSERT INTO oferta (codoferta, tipdoc, ofertat, operat, anulat, partener, datastart, dataend, moneda, nrdoc) "
         "VALUES (7301, 50, 1, 1, 0, 7001, '2024-01-01', '2024-12-31', 0, '1')");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, procadaos, cantmin, obs, zilec, "
         "zilel) VALUES (7302, 7301, 1, 20, 5, 3, 0, 'din oferta', 30, 4)");
    // a category the offer must keep out
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, subunitatea, lei, pret, valuta, moneda) VALUES "
         "(7971, 1, 2, 1793, 99, 99, 0, 0)");
    Fereastra(18, {}, [](TDataSet *h) { h->FieldByName("Partener")->SetAsInteger(7001); });
    Tacut([&] { Aleasa(1, 2, 0, nullptr, [](TDataSet *l) { l->FieldByName("Paritate")->SetAsFloat(2); }); });
    EXPECT_DOUBLE_EQ(N("PretOrig"), 40) << "the offer's price per main unit times the parity";
    EXPECT_DOUBLE_EQ(N("ProcDisc"), -5) << "a discount is stored negative";
    EXPECT_DOUBLE_EQ(N("AdDim"), 3);
    // The discount is stored but not taken out of the price: 20 times 2 is 40, and 3 percent more
    // is 41.2. With the 5 percent off as well it would be 39.14.
    EXPECT_NEAR(N("PU"), 41.2, 1e-9) << "the markup applies to the base";
    EXPECT_EQ(L()->FieldByName("Obs")->AsString(), "din oferta");
    EXPECT_EQ(L()->FieldByName("Scadenta")->AsInteger(), 30);
    // The offer's 4 delivery days are counted from the order date, 15 January.
    EXPECT_EQ(L()->FieldByName("Termen")->AsDateTime(), EncodeDate(2024, 1, 19));
    EXPECT_EQ(L()->FieldByName("CodCatPret")->AsLargeInt(), 0);
}

TEST_F(OrderLines, ACategoryPriceOnARetailOrderIsTurnedIntoARoundedRetailPrice)
{
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, subunitatea, lei, pret, valuta, moneda) VALUES "
         "(7972, 1, 2, 1793, 10, 10, 0, 0)");
    // The rounding setting sits on the article and must be copied to the line's Rotunjire, where
    // the price calculation finds it.
    Obiect(1, "rotvaluta = 7");
    for (int amanunt : {1, 0})
    {
        SCOPED_TRACE(amanunt);
        Fereastra(18, {}, [&](TDataSet *h) { h->FieldByName("PretAmanunt")->SetAsInteger(amanunt); });
        Tacut([&] { Aleasa(1, 1, 0, nullptr, [](TDataSet *l) { l->FieldByName("ProcTVA")->SetAsFloat(19); }); });
        EXPECT_DOUBLE_EQ(N("Rotunjire"), 7);
        EXPECT_EQ(L()->FieldByName("CodCatPret")->AsLargeInt(), 2);
        // On the retail order the price takes the 19 percent tax, 10 becoming 11.9, and is then
        // rounded to 12. The other order keeps the category's 10.
        EXPECT_DOUBLE_EQ(N("PU"), amanunt ? 12 : 10);
    }
}

TEST_F(OrderLines, WithoutAPriceASupplierLineKeepsItsOwnAndAClientLineAsksOnlyWhenItsArticleWasReplaced)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        bool inlocuit;
        int raspuns;
        double pu;
    };
    // raspuns matters only where inlocuit is true, since the other two cases ask nothing. A pu of
    // 7 means that the typed price survived.
    const Caz cazuri[] = {
        {"a supplier line keeps its price", 8, false, 0, 7},
        {"a new client line goes to zero silently", 18, false, 0, 0},
        {"a replaced article, answered yes", 18, true, mrYes, 0},
        {"a replaced article, answered no", 18, true, mrNo, 7},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        Linie([](TDataSet *l)
              {
                  l->FieldByName("CodObiect")->SetAsInteger(2);
                  l->FieldByName("PU")->SetAsFloat(7);
              });
        // The flag tells the pricing that the article of an existing line was replaced. It is
        // raised by hand because SolvePret is called here without going through a replacement.
        f->DocArtObj->SchimbareCodObiect = c.inlocuit;
        String intrebare;
        if (c.inlocuit)
        {
            // The handler must be in place before SolvePret, which does not return until the box
            // is closed. The reference cast throws if another kind of form appears, so a wrong
            // dialog cannot pass unnoticed.
            h.ExpectModal(
                [&](TCustomForm &form)
                {
                    auto &d = dynamic_cast<TMessageForm &>(form);
                    intrebare = d.MsgLAbel->Caption();
                    h.Click(c.raspuns == mrYes ? d.BtnDa : d.BtnNu);
                });
            f->SolvePret(nullptr);
        }
        else
            f->SolvePret(nullptr);
        f->DocArtObj->SchimbareCodObiect = false;
        EXPECT_DOUBLE_EQ(N("PU"), c.pu);
        if (c.inlocuit)
        {
            // Both texts go through Shown, so marks such as ## are compared in the form the user
            // sees.
            EXPECT_EQ(Shown(intrebare), Shown("Articolul selectat nu are pret la nivel de nomenclator ! ## Pun pe "
                                              "zero pretul deja introdus ?"));
        }
    }
}

// ---- the margin over the minimum price

TEST_F(OrderLines, TheHeadersMarginTotalsEqualTheServersSumThroughEveryLineChange)
{
    // Two articles have a minimum price and the third has none, so lines that count and lines that
    // do not are mixed in one order.
    Obiect(1, "pretminim = 4, rotunjire = 3");
    Obiect(2, "pretminim = 6.5, rotunjire = 3");
    Obiect(3, "pretminim = 0");
    // A supplier order is used because its lines keep their typed price when the article has none.
    // The rate of 1 leaves the sale value as it is.
    Fereastra(8, {}, [](TDataSet *h) { h->FieldByName("Curs")->SetAsFloat(1); });
    // Called after each change to compare the header with a sum taken afresh from the lines. A
    // share counted twice, or left behind by an edit, shows at the step that caused it.
    auto verifica = [&](const char *pas)
    {
        SCOPED_TRACE(pas);
        const auto [min, adaos] = SumaServer();
        EXPECT_EQ(Centi(A("ValMin")), min);
        EXPECT_EQ(Centi(A("ValAdaos")), adaos);
    };
    Tacut([&] { Aleasa(1, 3, 5.5); });
    verifica("one line");
    EXPECT_DOUBLE_EQ(N("PUMin"), 4);
    // The line holds the margin per unit, while the header holds it for the quantity: 3 times 1.5,
    // or 4.50.
    EXPECT_DOUBLE_EQ(N("ValAdaos"), 1.5) << "5.5 over the minimum 4";
    // The fractional quantity tests the rounding. The minimum is 12 plus 8.6645, stored as 20.66,
    // and the margin is 4.5 plus 4.65217, stored as 9.15.
    Tacut([&] { Aleasa(2, 1.333, 9.99); });
    verifica("two lines");
    Tacut([&] { Aleasa(3, 2, 8); });
    verifica("a line without a minimum price");
    // editing the first line's quantity and price
    L()->First();
    L()->Edit();
    L()->FieldByName("CantAcceptat")->SetAsFloat(7);
    L()->Post();
    verifica("the quantity edited");
    L()->Edit();
    // A price under the minimum lowers the total instead of counting as 0. The line gives 7 times
    // -0.25, so the margin falls to 2.90.
    L()->FieldByName("PU")->SetAsFloat(3.75);
    L()->Post();
    verifica("the price edited below the minimum");
    // the second line's article replaced by one without a minimum price: its share leaves the header
    L()->Next();
    // Raised before the edit so that the after-choose step treats the line as a replacement.
    // Afterwards the first line alone counts, with a minimum of 28.00 and a margin of -1.75.
    f->DocArtObj->SchimbareCodObiect = true;
    L()->Edit();
    L()->FieldByName("CodObiect")->SetAsInteger(3);
    L()->Post();
    Tacut([&] { f->AfterArticolSelectat(nullptr); });
    f->DocArtObj->SchimbareCodObiect = false;
    EXPECT_DOUBLE_EQ(N("PUMin"), 0);
    verifica("an article replaced");
    // the first line deleted
    L()->First();
    Tacut([&] { f->BDelArtClick(f->BDelArt); });
    verifica("a line deleted");
    // Both lines left have no minimum price, so the totals must be back at 0 although the order is
    // not empty.
    EXPECT_EQ(L()->RecordCount(), 2);
}

// ---- the other field reactions

TEST_F(OrderLines, ALinesUnitPriceFollowsItsSpecialUnitPriceAndTheOtherWayRound)
{
    Fereastra(18);
    Linie([](TDataSet *l)
          {
              l->FieldByName("CantAcceptat")->SetAsFloat(4);
              l->FieldByName("AcceptUM1")->SetAsFloat(10);
              l->FieldByName("PU")->SetAsFloat(5);
          });
    L()->Edit();
    // The two prices drive each other, so each is set in turn within one edit and the other is
    // read before Post. Neither may start a loop or overwrite the value just typed.
    L()->FieldByName("PretUM1")->SetAsFloat(3);
    EXPECT_DOUBLE_EQ(N("PU"), 7.5) << "10 special units at 3 over 4 accepted";
    L()->FieldByName("PU")->SetAsFloat(2.5);
    EXPECT_DOUBLE_EQ(N("PretUM1"), 1) << "4 at 2.5 over 10 special units";
    L()->Post();
}

TEST_F(OrderLines, AnArticleBringsItsSpecialUnitAndDimensions)
{
    // The unit and dimensions are stored on the article, while the line is given an object code.
    // The test relies on object 4 belonging to article 4.
    Exec("UPDATE nart SET um1 = 3, relatieum1 = 2, d1 = 1.5, d2 = 2, d3 = 0 WHERE codarticol = 4");
    Fereastra(18);
    Linie();
    L()->Edit();
    L()->FieldByName("CodObiect")->SetAsInteger(4);
    EXPECT_EQ(L()->FieldByName("UM1")->AsInteger(), 3);
    EXPECT_EQ(L()->FieldByName("RelatieUM1")->AsInteger(), 2);
    EXPECT_DOUBLE_EQ(N("D1"), 1.5);
    EXPECT_DOUBLE_EQ(N("D2"), 2);
    L()->Post();
}

TEST_F(OrderLines, EveryLinkRowOfALineTakesItsAcceptedQuantityInMainUnits)
{
    Fereastra(18);
    Linie([](TDataSet *l)
          {
              // The line gets a fixed key so that the link rows added below can refer to it before
              // anything is saved.
              l->FieldByName("CodComanda1")->SetAsLargeInt(889951);
              l->FieldByName("Paritate")->SetAsFloat(2.5);
          });
    const char *tabele[] = {"CmdLivrLink", "CmdLink", "PreCmdLink", "PacheteDLLink"};
    for (const char *t : tabele)
    {
        TDataSet *d = f->Modul()->Detaliu(t);
        ASSERT_TRUE(d && d->Active()) << t;
        // one row of the line, one of another line
        for (int64_t linie : {int64_t(889951), int64_t(889952)})
        {
            d->Append();
            // The key is made from the row count, so the two rows of a table get different
            // negative numbers.
            d->Fields(0)->SetAsLargeInt(-int64_t(d->RecordCount()) - 1);
            d->FieldByName("CodComanda1")->SetAsLargeInt(linie);
            d->FieldByName("Cant")->SetAsFloat(1);
            d->Post();
        }
    }
    L()->Edit();
    L()->FieldByName("CantAcceptat")->SetAsFloat(4);
    L()->Post();
    for (const char *t : tabele)
    {
        SCOPED_TRACE(t);
        TDataSet *d = f->Modul()->Detaliu(t);
        // The quantity is converted with the parity, 4 times 2.5 being 10. The row of the other
        // line must still have 1, which shows that the update is limited to the edited line.
        for (d->First(); !d->Eof(); d->Next())
            EXPECT_DOUBLE_EQ(d->FieldByName("Cant")->AsFloat(),
                             d->FieldByName("CodComanda1")->AsLargeInt() == 889951 ? 10 : 1);
    }
}

TEST_F(OrderLines, ASupplierLinesAnalysisNodeShowsTheBudgetLeftInTheOrdersMonth)
{
    Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (9851, 'Proiect')");
    Exec("INSERT INTO analizanod (codanalizanod, codanaliza, dennod) VALUES (9861, 9851, 'Nod')");
    // January: budget 10000 less 1000 of centre 4; a payment of January took 200 at rate 2, one of February 50
    Exec("INSERT INTO bugetanaliza (codbugetanaliza, codanaliza, codanalizanod, codcentru, an, b1, b2) VALUES "
         "(9871, 9851, 9861, 1, 2024, 10000, 7), (9872, 9851, 9861, 4, 2024, 1000, 1)");
    Exec("INSERT INTO plati (codplata, tipdoc, data, an, luna, subunitatea, curs, codmoneda) VALUES "
         "(9902, 1, '2024-01-05', 2024, 1, 2, 2, 2), (9903, 0, '2024-02-05', 2024, 2, 2, 1, 0)");
    Exec("INSERT INTO plati1 (codplati1, codplata, codobligpif, valoare, codcont, avans, codanalizanodx) VALUES "
         "(9921, 9902, 2, 200, 1, 3, 9861), (9922, 9903, 2, 50, 1, 3, 9861)");
    // Both order kinds run on the same data: the supplier order must work out the budget and the
    // client order must leave it at 0.
    for (int32_t tip : {8, 18})
    {
        SCOPED_TRACE(tip);
        Fereastra(tip, {}, [](TDataSet *h)
                  {
                      h->FieldByName("An")->SetAsInteger(2024);
                      h->FieldByName("Luna")->SetAsInteger(1);
                  });
        Linie();
        L()->Edit();
        L()->FieldByName("CodAnalizaNod")->SetAsInteger(9861);
        // The payment counts at its own rate, 200 times 2, so 8600 is left. The February amounts
        // 7, 1 and 50 differ from the rest, and using the wrong month would change the result.
        EXPECT_DOUBLE_EQ(f->SoldBuget, tip == 8 ? 10000 - 1000 - 400 : 0);
        L()->Post();
    }
}

TEST_F(OrderLines, AClientsVehicleBringsItsOwnerOnlyToAnOrderWithoutPartner)
{
    // vechi is the vehicle chosen before, and dupa and tipComSA are what the order must hold
    // afterwards. The source row has vehicle 31, so a vechi of 31 means no change, and nothing may
    // be filled in.
    struct Caz
    {
        const char *nume;
        double externa;
        int64_t partener, vechi;
        int64_t dupa;
        int32_t tipComSA;
    };
    const Caz cazuri[] = {
        {"a client's vehicle on an order without partner", 1, 0, 0, 7001, 3},
        {"a client's vehicle on an order with a partner", 1, 7002, 0, 7002, 0},
        {"the firm's own vehicle", 0, 0, 0, 0, 4},
        {"the vehicle chosen before", 1, 0, 31, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The insert sits inside the loop, so it must tolerate the partner already being there
        // from the case before.
        Exec("INSERT INTO npart (codpart, den_part) VALUES (7002, 'Alt client') ON CONFLICT DO NOTHING");
        Fereastra(92, {}, [&](TDataSet *h)
                  {
                      if (c.partener)
                          h->FieldByName("Partener")->SetAsLargeInt(c.partener);
                  });
        TDataSet *p = f->Modul()->NParcCom;
        ASSERT_TRUE(p && p->Active());
        // The handler's result is read from a row of this detail, so one is added when the order
        // has none.
        if (p->IsEmpty())
        {
            p->Append();
            p->Post();
        }
        f->OldNParcAut = c.vechi;
        auto v = Sursa({{"Extern", c.externa}, {"Partener", 7001}});
        // Sursa leaves CodObiect without a value, so the vehicle's code is written into the posted
        // row here.
        v->Edit();
        v->FieldByName("CodObiect")->SetAsFloat(31);
        v->Post();
        Tacut([&] { f->VehiculAles(v.get()); });
        EXPECT_EQ(H()->FieldByName("Partener")->AsLargeInt(), c.dupa);
        EXPECT_EQ(p->FieldByName("TipComSA")->AsInteger(), c.tipComSA);
    }
}

// ---- the cell buttons

TEST_F(OrderLines, TheCellButtonsCycleTheClosingModeAndPriceTheLineFromATypedValue)
{
    Fereastra(18);
    Linie([](TDataSet *l)
          {
              l->FieldByName("CantAcceptat")->SetAsFloat(3);
              l->FieldByName("ModInchidere")->SetAsInteger(3);
          });
    // The button moves to the next closing mode and starts again after the last one: from 3 to 0,
    // then to 1.
    f->ButonColoana("ModInchidere", f->LArtDoc);
    EXPECT_EQ(L()->FieldByName("ModInchidere")->AsInteger(), 0);
    f->ButonColoana("ModInchidere", f->LArtDoc);
    EXPECT_EQ(L()->FieldByName("ModInchidere")->AsInteger(), 1);
    struct Caz
    {
        const char *nume;
        bool confirmat;
        double valoare, pu;
    };
    // The cases share one line and depend on their order. The first sets 100 / 3, kept to five
    // decimals, and the next two must find that price untouched.
    const Caz cazuri[] = {
        {"100 over 3", true, 100, 33.33333},
        {"a cancelled value changes nothing", false, 50, 33.33333},
        {"a value of 0 changes nothing", true, 0, 33.33333},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        f->IntroduValoare = [&](double &v)
        {
            // The value is written even when the case cancels, so the test shows that the returned
            // answer decides and not the changed variable.
            v = c.valoare;
            return c.confirmat;
        };
        f->ButonColoana("Valoare", f->LArtDoc);
        EXPECT_DOUBLE_EQ(N("PU"), c.pu);
    }
    L()->Post();
}

TEST_F(OrderLines, TheGoodsKindListIsOnlyForGoodsLinesAndACancelKeepsTheValue)
{
    Fereastra(18);
    for (const char *tip : {"=", "S"})
    {
        SCOPED_TRACE(tip);
        Linie([&](TDataSet *l) { l->FieldByName("TipLinie")->SetAsString(tip); });
        // The value -1 marks a list that was not opened. A goods line must offer its current kind,
        // 0, while on the "S" line the button must not reach the list.
        int32_t preselectat = -1;
        f->AlegeValoare = [&](const String &, int32_t Actual)
        {
            preselectat = Actual;
            return 4;
        };
        f->ButonColoana("TipLivrare", f->LArtDoc);
        EXPECT_EQ(L()->FieldByName("TipLivrare")->AsInteger(), String(tip) == "=" ? 4 : 0);
        EXPECT_EQ(preselectat, String(tip) == "=" ? 0 : -1);
        L()->Post();
    }
}

TEST_F(OrderLines, ARecipeLinesConsumptionIsRefusedOnceItsMaterialsWereReported)
{
    // A Rest of 1 out of 3 means that part of the material was already reported, so the change is
    // refused. With 3 out of 3 nothing was reported yet.
    for (double rest : {1.0, 3.0})
    {
        SCOPED_TRACE(rest);
        Fereastra(53);
        Linie([](TDataSet *l)
              {
                  l->FieldByName("CodComanda1")->SetAsLargeInt(889971);
                  l->FieldByName("CodReteta")->SetAsInteger(5);
              });
        TDataSet *mat = f->Modul()->CmdProdMat;
        ASSERT_TRUE(mat && mat->Active());
        mat->Append();
        mat->Fields(0)->SetAsInteger(-1);
        // The material row is tied to the recipe line by this key, the same one given to the line
        // above.
        mat->FieldByName("CodComanda1")->SetAsLargeInt(889971);
        mat->FieldByName("Cant")->SetAsFloat(3);
        mat->FieldByName("Rest")->SetAsFloat(rest);
        mat->Post();
        // the line has no link row yet: the order date is asked first, and it has one
        String text;
        if (rest < 3)
        {
            Mesaj m1;
            ExpectMessage(m1);
            f->ButonColoana("Consum", f->LArtDoc);
            text = m1.text;
        }
        else
        {
            // allowed: the recipe search opens, and is left
            f->AlegeRetetaLinie = [](TDataSet *, int64_t &) { return false; };
            f->ButonColoana("Consum", f->LArtDoc);
        }
        // When the change is allowed no message is expected, so the text is still empty and is
        // compared with an empty string.
        EXPECT_EQ(Shown(text), Shown(rest < 3 ? "Exista raportari !!!" : ""));
    }
}

TEST_F(OrderLines, AddingLinesNeedsThePartnerAndTheDateTheOrderAsks)
{
    Seteaza("ShowPromoActive", "1");
    // data tells whether the order keeps its date, and abandon whether the click must end with an
    // exception as well as the message.
    struct Caz
    {
        const char *nume;
        int32_t tip;
        int64_t partener;
        bool data;
        const char *mesaj;
        bool abandon;
    };
    const Caz cazuri[] = {
        {"a promotions client order without partner", 18, 0, true, "Nu ai selectat partenerul ...", false},
        {"a promotions client order without date", 18, 7001, false, "Introdu data document !!", true},
        {"an internal order without date", 53, 0, false, "Introdu data comenzii !", false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip, {}, [&](TDataSet *h)
                  {
                      if (c.partener)
                          h->FieldByName("Partener")->SetAsLargeInt(c.partener);
                      if (!c.data)
                          h->FieldByName("DataDoc")->Clear();
                  });
        Mesaj m1;
        ExpectMessage(m1);
        bool abandon = false;
        // EAbort ends an action silently in this library. It is caught here so that the test can
        // tell a click that was aborted from one that simply returned.
        try
        {
            f->bAddArtClick(f->bAddArt);
        }
        catch (const EAbort &)
        {
            abandon = true;
        }
        // Just the start of the message is compared, so further text after it does not matter.
        EXPECT_TRUE(Shown(m1.text).startsWith(Shown(c.mesaj))) << Shown(m1.text).toStdString();
        EXPECT_EQ(abandon, c.abandon);
        EXPECT_EQ(L()->RecordCount(), 0) << "no line was added";
    }
}

// ---- the delegate

TEST_F(OrderLines, TheDelegateNeedsTheClientFirstWhenAskedAndAnInactiveOneIsNotTaken)
{
    Seteaza("CereTipDelegat", "1");
    Seteaza("TipDelegat", "3");
    Fereastra(18);
    f->Modul()->CereTipDelegat = true;
    f->AlegeTipDelegat = [] { return 1; };
    bool cautat = false;
    auto inactiv = Sursa({{"Activ", 0}});
    // The hook offers delegate 55 together with an inactive row. If the window took him, Delegat
    // would be 55 at the end, not 0.
    f->AlegeDelegat = [&](int64_t &ales)
    {
        cautat = true;
        ales = 55;
        return static_cast<TDataSet *>(inactiv.get());
    };
    Mesaj m1;
    ExpectMessage(m1);
    f->BDelegatClick(f->BDelegat);
    EXPECT_EQ(Shown(m1.text), Shown("Selecteaza mai intai clientul !"));
    EXPECT_FALSE(cautat) << "no search without the client";
    // The same window goes on with a partner, so the second click passes the first check and
    // reaches the search.
    Pune("Partener", Variant(int64_t(7001)));
    Mesaj m2;
    ExpectMessage(m2);
    f->BDelegatClick(f->BDelegat);
    EXPECT_TRUE(cautat);
    // The delegates must be limited to the order's partner before the search opens.
    EXPECT_EQ(DelegatiDB->CodPart, 7001);
    EXPECT_EQ(Shown(m2.text), Shown("Acest delegat nu este activ !!"));
    EXPECT_EQ(H()->FieldByName("Delegat")->AsLargeInt(), 0);
}

// ---- the delivery unit after the partner

TEST_F(OrderLines, ANewOrdersDeliveryUnitChosenAfterThePartnerGoesToEveryLine)
{
    Seteaza("GestLivrCompletata", "1");
    Fereastra(18);
    Linie();
    Linie();
    String titlu;
    // The unit is returned through the reference, and true means that the user confirmed it.
    f->AlegeGestiuneLivrare = [&](int64_t &g, const String &t)
    {
        titlu = t;
        g = 2;
        return true;
    };
    f->AlegeGestiuneLinii();
    EXPECT_EQ(titlu, "Gestiune de livrare ");
    // The choice is also kept on the module, besides being written to the two lines.
    EXPECT_EQ(f->Modul()->GestLivrareImplicita, 2);
    for (L()->First(); !L()->Eof(); L()->Next())
        EXPECT_EQ(L()->FieldByName("GestAct")->AsLargeInt(), 2);
}

// ---- stock information and painting

TEST_F(OrderLines, TheLinesAreColouredByDeliveryKindTaxesAndInitialReservations)
{
    struct Caz
    {
        const char *Caz;
        int32_t Tip;
        const char *Camp; // the line's column set, with its value
        double Valoare;
        const char *Coloana; // the painted column
        int Fundal, Scris;   // the colours after painting (-1: left as they were)
        bool Ingrosat;
    };
    // Delivery kinds 2 to 4 change the background, while a tax line changes the text colour alone.
    // The reservation colour and the bold text need an internal order and the REZERVARI column
    // together, and the last two rows break one condition each.
    const Caz cazuri[] = {
        {"delivery kind 2", 18, "TipLivrare", 2, "DenObiect", 8158460, -1, false},
        {"delivery kind 3", 18, "TipLivrare", 3, "DenObiect", 7316733, -1, false},
        {"delivery kind 4", 18, "TipLivrare", 4, "DenObiect", 12165984, -1, false},
        {"delivery kind 1", 18, "TipLivrare", 1, "DenObiect", -1, -1, false},
        {"a tax line", 18, "Taxa", 5, "DenObiect", -1, 32768, false},
        {"initial reservation of an internal order", 53, "RezCmdIni", 3, "REZERVARI", 12639424, -1, true},
        {"initial reservation in another column", 53, "RezCmdIni", 3, "DenObiect", -1, -1, false},
        {"initial reservation of a client order", 18, "RezCmdIni", 3, "REZERVARI", -1, -1, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Fereastra(c.Tip);
        Linie([&c](TDataSet *l) { l->FieldByName(c.Camp)->SetAsFloat(c.Valoare); });
        // The column is added for the test and the drawing handler is called directly, so nothing
        // depends on the grid being repainted.
        TColumn *col = f->LArtDoc->Columns()->Add();
        col->SetFieldName(c.Coloana);
        TCanvas *cv = f->LArtDoc->Canvas();
        // Brush and font are set to known values first. A -1 in the table can then be checked as
        // still white or still black.
        cv->Brush()->SetColor(clWhite);
        cv->Font()->SetColor(clBlack);
        cv->Font()->SetStyle(TFontStyles());
        f->LArtDocDrawACell(cv, col);
        EXPECT_EQ(int(cv->Brush()->Color()), c.Fundal < 0 ? int(clWhite) : c.Fundal);
        EXPECT_EQ(int(cv->Font()->Color()), c.Scris < 0 ? int(clBlack) : c.Scris);
        EXPECT_EQ(cv->Font()->Style().Contains(fsBold), c.Ingrosat);
    }
}

TEST_F(OrderLines, TheStockInformationShowsTheArticleFromTheReservationMenu)
{
    QlvSearchFormsInstall();
    // the articles' views need their right
    DrepturiAccess->Append();
    DrepturiAccess->Fields(0)->SetAsString("ARTICOLE");
    DrepturiAccess->Fields(1)->SetAsInteger(63);
    DrepturiAccess->Post();
    Fereastra(18);
    Linie();
    TMenuItem *item = nullptr;
    // The item is searched by its caption among the direct entries of the menu, so a changed
    // caption or a move into a submenu fails the check below.
    for (int i = 0; i < f->PopUpRezervare->Items()->Count(); ++i)
        if (f->PopUpRezervare->Items()->Items(i)->Caption() == "Informatii stoc articol curent")
            item = f->PopUpRezervare->Items()->Items(i);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(bool(item->OnClick));
    String filtru;
    bool faraDocumente = false;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            h.ProcessMessages();
            // The flag is read while the form is open, because after it closes the flag must be
            // down again in any case.
            faraDocumente = ArticoleDB && ArticoleDB->SkipShowDocFromInfoStoc;
            // Each step tolerates a null, so a form of another kind leaves the filter empty and
            // the comparison fails cleanly instead of crashing.
            auto *sf = dynamic_cast<IQlvDBSearchForm *>(&form);
            auto *g = sf ? dynamic_cast<TQlvDBCustomGrid *>(sf->SearchGrid()) : nullptr;
            TDataSet *v = g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
            if (TQlvDBDataViewProps *p = v ? GetDataViewProps(v) : nullptr)
                filtru = p->SQLFilterText();
            form.SetModalResult(mrCancel);
        });
    f->InformatiiArticol(3);
    EXPECT_EQ(filtru, "CodObiect = 3");
    // a new order is not in network edit: documents may open from the information
    EXPECT_FALSE(faraDocumente);
    EXPECT_TRUE(!ArticoleDB || !ArticoleDB->SkipShowDocFromInfoStoc);
}

// ---- saving from the window

TEST_F(OrderLines, AnOrderPostedFromTheWindowIsReadBackWithItsLinesTotalsAndSupervisor)
{
    Obiect(1, "pretminim = 4");
    Fereastra(8, {}, [](TDataSet *h)
              {
                  // what the save asks of a header: a number, a partner with its location and fiscal code, a date
                  // in the working month
                  h->FieldByName("NrDoc")->SetAsInteger(1);
                  h->FieldByName("Partener")->SetAsInteger(1);
                  h->FieldByName("CodLocatie")->SetAsInteger(3);
                  h->FieldByName("CodFiscal")->SetAsInteger(1);
                  h->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 3, 15));
                  h->FieldByName("Curs")->SetAsFloat(1);
              });
    // The operations below go through the navigator, which must therefore be connected to the
    // order's data first.
    if (!f->Nav->DataSource())
        f->Nav->SetDataSource(f->MainSource());
    Tacut([&] { Aleasa(1, 3, 5.5); });
    Tacut([&] { Aleasa(2, 2, 10); });
    Tacut([&] { f->Nav->DoOperation(nopPost); });
    // A refused save would leave the header in editing, so the browse state is required before
    // anything is read back.
    ASSERT_EQ(H()->State(), dsBrowse);
    const String cod = IntToStr(H()->FieldByName("CodComanda")->AsLargeInt());
    ASSERT_NE(cod, "0");
    // another session reads what the window saved
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM comanda1 WHERE codcomanda = " + cod), "2");
    // The minimum total needs no filter because a pumin of 0 adds nothing. Here it is 3 times 4,
    // or 12.00.
    EXPECT_EQ(Scalar(alta, "SELECT (valmin * 100)::bigint FROM comanda WHERE codcomanda = " + cod),
              Scalar(alta, "SELECT (round(sum(cantacceptat * paritate * pumin), 2) * 100)::bigint FROM comanda1 "
                           "WHERE codcomanda = " + cod));
    // The filter matters for the margin: the second line has no minimum price and would add its
    // full value of 20 to the 4.50 of the first.
    EXPECT_EQ(Scalar(alta, "SELECT (valadaos * 100)::bigint FROM comanda WHERE codcomanda = " + cod),
              Scalar(alta, "SELECT (round(sum(cantacceptat * pu * coefdiscmaj - cantacceptat * paritate * pumin) "
                           "FILTER (WHERE pumin <> 0), 2) * 100)::bigint FROM comanda1 WHERE codcomanda = " + cod));
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(codobiect::text || ':' || pumin::text, ',' ORDER BY codobiect) FROM "
                           "comanda1 WHERE codcomanda = " + cod),
              "1:4.000000,2:0.000000");
    alta->Close();
}

TEST_F(OrderLines, TheSupervisorWhoApprovedTheChangeIsStored)
{
    Seteaza("ModiCMDCliSuperV", "1");
    Stocata(18, "nrdoc = 1, partener = 1, codlocatie = 3, codfiscal = 1, datadoc = DATE '2024-03-15', luna = 3");
    if (!f->Nav->DataSource())
        f->Nav->SetDataSource(f->MainSource());
    // Set before the edit starts, so the answer is ready at whichever step the approval is asked.
    // 77 is the code the saved order must carry.
    f->AprobareSupervizor = [](const String &) { return int64_t(77); };
    Tacut([&] { f->Nav->DoOperation(nopEdit); });
    ASSERT_EQ(H()->State(), dsEdit);
    // The added line gives the save a real change for the supervisor's approval to cover.
    Tacut([&] { Aleasa(2, 1, 10); });
    Tacut([&] { f->Nav->DoOperation(nopPost); });
    EXPECT_EQ(Val("SELECT codsupervisor FROM comanda WHERE codcomanda = " +
                  IntToStr(H()->FieldByName("CodComanda")->AsLargeInt())),
              "77");
}

TEST_F(OrderLines, WhileOneSessionEditsAnOrderAnotherSessionsEditIsRefusedByTheRecordLock)
{
    Stocata(18, "partener = 7001");
    if (!f->Nav->DataSource())
        f->Nav->SetDataSource(f->MainSource());
    Tacut([&] { f->Nav->DoOperation(nopEdit); });
    ASSERT_EQ(H()->State(), dsEdit);
    const String cod = IntToStr(H()->FieldByName("CodComanda")->AsLargeInt());
    // the second session's edit asks the lock the first one's edit took
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const String lock = "BEGIN PERFORM LOCKDOCEDITAT('COMANDA', 'CODCOMANDA', " + cod + ", 2); END;";
    String refuz;
    try
    {
        // The error is caught by hand because its text matters: it must say that the order is
        // being edited by a user, and not report some other failure.
        b->ExecuteDirect(lock);
    }
    catch (const Exception &e)
    {
        refuz = e.Message();
    }
    EXPECT_TRUE(refuz.contains("este editata de utilizatorul")) << refuz.toStdString();
    // once the first session leaves the edit the second one gets it
    Tacut([&] { f->Nav->DoOperation(nopCancel); });
    // The same statement that was refused now succeeds, which shows that the first session's edit
    // was the cause.
    EXPECT_NO_THROW(b->ExecuteDirect(lock));
    // The second session now holds the lock, so it gives it back before it closes.
    b->ExecuteDirect("BEGIN PERFORM UNLOCKDOCEDITAT('COMANDA', " + cod + ", 2); END;");
    b->Close();
}

TEST_F(OrderLines, TheAutomaticExportFollowsItsSettingAndNeedsTheListsDefaultVersion)
{
    const String fisier = IncludeTrailingPathDelimiter(ProgramFolder()) + "CC_1_15_01_2024.xls";
    // versiune says whether the partner has a default version of the list, and structura whether
    // the export reports that the list could be built. deschis and listat are the expected
    // results: the file opened, and the order marked as listed.
    struct Caz
    {
        const char *nume;
        int32_t setare;
        bool versiune, structura;
        const char *mesaj;
        bool deschis, listat;
    };
    // The order is marked as listed only when an export succeeds. Setting 1 and both failures must
    // leave the mark at 0 and open nothing.
    const Caz cazuri[] = {
        {"1 does nothing", 1, true, true, "", false, false},
        {"no default version", 3, false, true, "Nu gasesc configurare implicita pentru aceasta lista#", false, false},
        {"the list cannot be built", 3, true, false, "Eroare la export#", false, false},
        {"2 opens the file", 2, true, true, "", true, true},
        {"3 shows where it went", 3, true, true, "Export realizat in fisierul ## ", false, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Exec(String("UPDATE npart SET verproforma = ") + (c.versiune ? "1" : "NULL") + " WHERE codpart = 7001");
        Stocata(18, "partener = 7001, listat = 0");
        QFile::remove(fisier);
        f->ExportaLista = [&](bool &Structura)
        {
            Structura = c.structura;
            QFile out(fisier);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("x");
            return fisier;
        };
        String deschis;
        f->DeschideFisier = [&](const String &x) { deschis = x; };
        String text;
        if (String(c.mesaj).isEmpty())
            f->Listeaza(c.setare);
        else
        {
            Mesaj m1;
            ExpectMessage(m1);
            f->Listeaza(c.setare);
            text = m1.text;
        }
        EXPECT_TRUE(Shown(text).startsWith(Shown(c.mesaj))) << Shown(text).toStdString();
        if (c.setare == 3 && c.listat)
        {
            EXPECT_TRUE(text.contains("CC_1_15_01_2024.xls"));
        }
        EXPECT_EQ(deschis, c.deschis ? fisier : String());
        // The mark is read from the database, so a change made just in the window's data would not
        // be enough.
        EXPECT_EQ(Val("SELECT COALESCE(listat, 0) FROM comanda WHERE codcomanda = " +
                      IntToStr(H()->FieldByName("CodComanda")->AsLargeInt())),
                  c.listat ? "1" : "0");
    }
    QFile::remove(fisier);
}

TEST_F(OrderLines, ADispositionOperatedTheFirstTimePrintsItsLabelsOnce)
{
    Seteaza("ListAutDL", "1");
    Seteaza("AutoExportCMD", "0");
    Stocata(18, "partener = 7001, displivrare = 1, operat = 1, listat = 0");
    int etichete = 0;
    f->ListeazaEticheteDL = [&] { ++etichete; };
    // the first save operated it: the stored order was not operated before
    f->OldOperat = 0;
    // The order in the database is already operated, so without the 0 set above this call would
    // look like a repeated save and print nothing.
    f->TryAutoPrintDoc();
    EXPECT_EQ(etichete, 1);
    // saved again: the stored order is operated already
    Tacut([&] { f->NavToolBeforeOperation(nullptr, nopPost); });
    // The step before a save reads the stored state again, replacing the 0 set by hand. The next
    // call must then leave the counter at 1.
    EXPECT_EQ(f->OldOperat, 1);
    f->TryAutoPrintDoc();
    EXPECT_EQ(etichete, 1);
}

TEST_F(OrderLines, TheDiscountProceduresRunOncePerEditingAsTheReminderSays)
{
    // raspuns is the answer to the reminder, 0 meaning that no box may be expected. dupaDoua is
    // how often the discounts were applied after two saves in the same editing.
    struct Caz
    {
        const char *nume;
        const char *warn, *atentionare;
        int raspuns;
        int dupaDoua;
    };
    const Caz cazuri[] = {
        {"3 applies them without asking, once", "3", "0", 0, 1},
        {"1 asks, answered yes", "1", "0", mrYes, 1},
        {"1 asks, answered no at each save", "1", "0", mrNo, 0},
        {"the other constant when the first has none", "0", "3", 0, 1},
        {"4 without the partner's criteria asks nothing", "4", "0", 0, 0},
        {"no reminder", "0", "0", 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("WarnDiscountCmd", c.warn);
        Seteaza("AtentionareDiscCmd", c.atentionare);
        Fereastra(18, {}, [](TDataSet *h) { h->FieldByName("Partener")->SetAsInteger(7001); });
        int aplicat = 0;
        bool grilaAscunsa = false;
        // The hook also notes whether the grid was hidden while the discounts ran. The grid must
        // be visible again once the save step returns.
        f->AplicaDiscount = [&]
        {
            ++aplicat;
            grilaAscunsa = !f->LArtDoc->Visible();
        };
        for (int salvare = 0; salvare < 2; ++salvare)
        {
            // a refusal leaves the reminder for the next save
            if (c.raspuns && (salvare == 0 || c.raspuns == mrNo))
                h.ExpectModal(
                    [&](TCustomForm &form)
                    {
                        auto &d = dynamic_cast<TMessageForm &>(form);
                        h.Click(c.raspuns == mrYes ? d.BtnDa : d.BtnNu);
                    });
            // The step before a save is called directly, so the case tests the reminder without
            // storing an order.
            f->NavToolBeforeOperation(nullptr, nopPost);
        }
        EXPECT_EQ(aplicat, c.dupaDoua);
        if (aplicat)
        {
            EXPECT_TRUE(grilaAscunsa);
        }
        EXPECT_TRUE(f->LArtDoc->Visible());
        // a new editing reminds again
        f->NavToolAfterOperation(nullptr, nopEdit);
        EXPECT_FALSE(f->OperatorAtentionat);
    }
}

TEST_F(OrderLines, ARepairOrdersInterventionEndsOnTheLastMatchingLine)
{
    Stocata(18, "partener = 7001");
    const String cod = IntToStr(H()->FieldByName("CodComanda")->AsLargeInt());
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, codreteta) VALUES (889961, " + cod +
         ", 1, 5), (889962, " + cod + ", 1, 6), (889963, " + cod + ", 1, 5), (889964, " + cod + ", 2, 5)");
    Exec("INSERT INTO utilaje2c (codutilaje2c, codutilaj) VALUES (9971, 1), (9972, 1)");
    f->BagaInregistrareUtilaje2C(9971, 1, 5);
    // A recipe of 0 puts no condition on the recipe, so three lines match article 1, and the last
    // of them is again 889963.
    f->BagaInregistrareUtilaje2C(9972, 1, 0);
    EXPECT_EQ(Val("SELECT codcomanda1 FROM utilaje2c WHERE codutilaje2c = 9971"), "889963");
    EXPECT_EQ(Val("SELECT codcomanda1 FROM utilaje2c WHERE codutilaje2c = 9972"), "889963");
}
} // namespace
