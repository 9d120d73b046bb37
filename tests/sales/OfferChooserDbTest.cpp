// The offer lines a document may take over, chosen on the server into the session's TMP_SelArtOfe: the offer side of
// each document kind, the validity rule one condition at a time, the location and subunit rules, two sessions at
// once; the last purchase price from one supplier; a recipe's price from its materials.
#include "sales/offers/SelArtOferta.h"
#include "sales/offers/SelArtOfertaNecesar.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// Each test works on one open session, a, which SetUp also installs as the global main connection.
// Offers go into the permanent tables, the server fills TMP_SelArtOfe from them, and Alese reads
// the choice back through the same session, because the rows chosen are visible only to the
// session that asked. Later tests add the receipts, recipes, stock and orders they need on top of
// the twelve offers.
class OfferChooser : public DataFixture
{
protected:
    // Offer 97001 is the plain valid one for 15 March 2024. Most of the others change one
    // condition from it, so a wrong choice points to the rule that failed; 97010 differs in both
    // subunit and toatesubunit to show that the second overrides the first.
    void SetUp() override
    {
        DataFixture::SetUp();
        a = NewConnection();
        a->Open();
        // The tests hand TESelArtOferta no connection, so the global one is set to the session
        // that writes the fixture's rows before any chooser is built.
        Qlv32_MainSQLConnection = a;
        // one offer per varied condition, each holding one line whose code names it
        a->ExecSQL("INSERT INTO oferta (codoferta, tipdoc, partener, codlocatie, subunitatea, toatesubunit, operat, "
                   "anulat, datastart, dataend) VALUES "
                   "(97001, 50, 9701, 0, 2, 0, 1, 0, DATE '2024-03-01', DATE '2024-03-31'), "
                   "(97002, 50, 9701, 0, 2, 0, 0, 0, DATE '2024-03-01', DATE '2024-03-31'), "
                   "(97003, 50, 9701, 0, 2, 0, 1, 1, DATE '2024-03-01', DATE '2024-03-31'), "
                   "(97004, 50, 9701, 0, 2, 0, 1, 0, DATE '2024-03-16', DATE '2024-03-31'), "
                   "(97005, 50, 9701, 0, 2, 0, 1, 0, DATE '2024-03-01', DATE '2024-03-14'), "
                   "(97006, 50, 9702, 0, 2, 0, 1, 0, DATE '2024-03-01', DATE '2024-03-31'), "
                   "(97007, 50, 9701, 55, 2, 0, 1, 0, DATE '2024-03-01', DATE '2024-03-31'), "
                   "(97008, 50, 9701, 66, 2, 0, 1, 0, DATE '2024-03-01', DATE '2024-03-31'), "
                   "(97009, 50, 9701, 0, 3, 0, 1, 0, DATE '2024-03-01', DATE '2024-03-31'), "
                   "(97010, 50, 9701, 0, 3, 1, 1, 0, DATE '2024-03-01', DATE '2024-03-31'), "
                   "(97011, 51, 9701, 0, 2, 0, 1, 0, DATE '2024-03-01', DATE '2024-03-31'), "
                   "(97012, 50, 9701, 0, 2, 0, 1, 0, DATE '2024-03-15', DATE '2024-03-15')");
        // The line takes its offer's code as its own, so a line chosen identifies its offer
        // without a join. The range keeps offers from outside this fixture out.
        a->ExecSQL("INSERT INTO oferta1 (codoferta1, codoferta, codobiect) SELECT codoferta, codoferta, 1 FROM oferta "
                   "WHERE codoferta BETWEEN 97001 AND 97012");
    }
    // The offers chosen, as the last two digits of their lines, in order.
    String Alese(TQlvSQLConnection *c, int TipOf, int64_t Part, int64_t Locatie, int64_t Subunit,
                 const char *Data = "15.03.2024")
    {
        // The date is spliced in as day.month.year text, so callers must keep that form. The call
        // and the query below must use the same connection c, or the query would read another
        // session's choice.
        c->ExecuteDirect("BEGIN <PERFORM> PKG_OFERTA.Umple_TMP_SelArtOfe(" + IntToStr(TipOf) + ", '" + Data + "', " +
                         IntToStr(Part) + ", " + IntToStr(Locatie) + ", " + IntToStr(Subunit) + "); END;");
        return Scalar(c, "SELECT COALESCE(string_agg(lpad((codoferta1 - 97000)::text, 2, '0'), ' ' ORDER BY "
                         "codoferta1), '') FROM tmp_selartofe");
    }
    // Assigned anew by SetUp for each test. A test that needs a second session opens its own and
    // passes it to Alese.
    TQlvSQLConnection *a = nullptr;
};
} // namespace

TEST_F(OfferChooser, EachDocumentKindTakesOneOfferSide)
{
    // 51 and 50 are the tipdoc values of the offers themselves: of the fixture's offers only 97011
    // carries 51.
    for (int k : {1, 2, 5, 8, 10})
        EXPECT_EQ(TESelArtOferta::TipOferta(k), 51) << k;
    for (int k : {18, 19, 20, 27, 34, 92})
        EXPECT_EQ(TESelArtOferta::TipOferta(k), 50) << k;
    // 0 stands for no offer side, and a choice asked with 0 comes back empty, as the next test
    // shows.
    for (int k : {3, 21, 22, 0})
        EXPECT_EQ(TESelArtOferta::TipOferta(k), 0) << k;
}

// Subunit 2 of the session, partner 9701 at location 55: posted (not 02), not cancelled (not 03), started (not 04),
// not ended (not 05), the partner's (not 06), no location or this one (07, not 08), this subunit (not 09) or all
// (10), the client side (not 11), a validity of that one day (12).
TEST_F(OfferChooser, TheValidOffersOfThePartnerLocationAndSubunit)
{
    // Offer 12 starts and ends on the 15th, so its presence shows that both ends of the validity
    // are inclusive. Offer 05 ended on the 14th and 04 starts on the 16th, one day off on either
    // side.
    EXPECT_EQ(Alese(a, 50, 9701, 55, 2), "01 07 10 12");
    // The same partner, place and day with the other side gives only 97011, so the two sides never
    // mix in one choice.
    EXPECT_EQ(Alese(a, 51, 9701, 55, 2), "11");
    EXPECT_EQ(Alese(a, 50, 9701, 0, 2), "01 10 12") << "a document without location: the offers without one";
    // 09 belongs to subunit 3 and 10 is open to all subunits, while 01, 07 and 12 drop out because
    // they belong to subunit 2 alone.
    EXPECT_EQ(Alese(a, 50, 9701, 55, 3), "09 10") << "another subunit";
    EXPECT_EQ(Alese(a, 0, 9701, 55, 2), "") << "no offer side";
    // On the 31st, offer 04 has started and 12 has ended, so they swap places compared with the
    // first check; 01, 07 and 10 end that very day and still count.
    EXPECT_EQ(Alese(a, 50, 9701, 55, 2, "31.03.2024"), "01 04 07 10") << "the last day still holds";
    // below subunit 2: the user's dedicated subunits
    a->ExecSQL("DELETE FROM tmp_subunitdedicate");
    // The dedicated subunits are emptied first, so 3 is the only one. Asking for subunit 1 must
    // then give the same offers as asking for subunit 3 directly.
    a->ExecSQL("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (3)");
    EXPECT_EQ(Alese(a, 50, 9701, 55, 1), "09 10");
}

TEST_F(OfferChooser, TwoSessionsChoosingAtOnceEachSeeTheirOwn)
{
    // Both sessions stay open and their choices overlap in time. The second asks for another
    // partner, so the two results share no line and any leak between them would show.
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    EXPECT_EQ(Alese(a, 50, 9701, 55, 2), "01 07 10 12");
    EXPECT_EQ(Alese(b, 50, 9702, 0, 2), "06");
    EXPECT_EQ(Scalar(a, "SELECT count(*) FROM tmp_selartofe"), "4") << "the other session's choice left this one";
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codoferta1::text, ' ') FROM tmp_selartofe"), "97006");
}

TEST_F(OfferChooser, TheLastPurchasePriceFromOneSupplier)
{
    // For partner 9701 the newest receipt is 97104 of 12 March, but it is cancelled, and 97103 is
    // from another supplier. That leaves 97102 of 10 February as the one to find.
    a->ExecSQL("INSERT INTO intrari (codintr, tipdoc, partener, datadoc, operat, anulat) VALUES "
               "(97101, 1, 9701, DATE '2024-01-10', 1, 0), (97102, 1, 9701, DATE '2024-02-10', 1, 0), "
               "(97103, 1, 9702, DATE '2024-03-10', 1, 0), (97104, 1, 9701, DATE '2024-03-12', 1, 1)");
    a->ExecSQL("INSERT INTO intrari1 (codintr1, codintr, codobiect) VALUES (971011, 97101, 1), (971021, 97102, 1), "
               "(971031, 97103, 1), (971041, 97104, 1)");
    // Every receipt has a different price, so the number returned tells which receipt was used: 5
    // can come only from 97102.
    a->ExecSQL("INSERT INTO nirstoc (codobiect, codintr1, pretachiz) VALUES (1, 971011, 4), (1, 971021, 5), "
               "(1, 971031, 9), (1, 971041, 7)");
    // The cast to float8 drops trailing zeros of a decimal type, so the result can be compared as
    // the plain text "5".
    auto pret = [this](int64_t Part)
    {
        return Scalar(a, "SELECT quelvar_result::float8 FROM pkg_intrari_getlastpretachizfurn(NULL, 1, " +
                             IntToStr(Part) + ")");
    };
    EXPECT_EQ(pret(9701), "5") << "the newest receipt of the supplier, not the cancelled one";
    EXPECT_EQ(pret(9702), "9");
    // A supplier without receipts gives 0 and not NULL, so a caller cannot tell it from a price of
    // zero.
    EXPECT_EQ(pret(9703), "0");
}

// A recipe's price from its materials at their last purchase prices, for one unit of what it makes.
TEST_F(OfferChooser, ARecipesPriceFromItsMaterials)
{
    // Article 1 is received twice, at 3 and then at 4, and both receipts precede the calculation
    // date of 15 March, so the later price has to win.
    a->ExecSQL("INSERT INTO nir (codnir, datadoc) VALUES (97201, DATE '2024-02-01'), (97202, DATE '2024-03-01')");
    a->ExecSQL("INSERT INTO nirstoc (codnir, codobiect, pretachizsupl) VALUES (97201, 1, 3), (97202, 1, 4), "
               "(97201, 2, 10)");
    // Recipe 97301 makes 2 units and has no currency. Recipe 97302 has a NULL quantity and a
    // currency with a price of 7, which covers the missing quantity and the currency case in one
    // row.
    a->ExecSQL("INSERT INTO prodcomp (codprodcomp, codobiect, cant, pret, pretvaluta, codmoneda) VALUES "
               "(97301, 3, 2, 0, 0, NULL), (97302, 3, NULL, 0, 7, 2)");
    a->ExecSQL("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (973011, 97301, 1, 3), "
               "(973012, 97301, 2, 0.5), (973021, 97302, 1, 1)");
    a->ExecuteDirect("BEGIN <PERFORM> PKG_PRODCOMP.ACTUALIZEAZAPRETDINMAT(97301, '15.03.2024'); END;");
    a->ExecuteDirect("BEGIN <PERFORM> PKG_PRODCOMP.ACTUALIZEAZAPRETDINMAT(97302, '15.03.2024'); END;");
    // 3 x 4 (the newer price) + 0.5 x 10 = 17 for 2 units
    EXPECT_EQ(Scalar(a, "SELECT pret::float8 || ' ' || pretvaluta::float8 FROM prodcomp WHERE codprodcomp = 97301"),
              "8.5 8.5");
    // The NULL quantity counts as one unit: 1 x 4 gives 4 with no division by a missing value. In
    // the recipe without a currency above, both prices receive the computed 8.5.
    EXPECT_EQ(Scalar(a, "SELECT pret::float8 || ' ' || pretvaluta::float8 FROM prodcomp WHERE codprodcomp = 97302"),
              "4 7")
        << "a currency recipe keeps its currency price";
}

// Which quantities taken become document lines: at least the offer's minimum; a negative one only on client orders
// and invoices.
TEST(OfferLinesTaken, AtLeastTheMinimumAndNegativeOnlyForClientOrdersAndInvoices)
{
    // One quantity offered for take-over: the document kind, the quantity, the offer's minimum and
    // whether a line must be written.
    struct Caz
    {
        int64_t tip;
        double cant, cantMin;
        bool scrisa;
    };
    // Zero is refused even with a minimum of 0, so reaching the minimum is not enough. For kinds
    // 18 and 19, -2 passes although it is below that minimum, while kinds 8 and 1 refuse it.
    for (const Caz &c : {Caz{18, 5, 5, true}, Caz{18, 4.999, 5, false}, Caz{18, 0, 0, false}, Caz{18, -2, 0, true},
                         Caz{19, -2, 0, true}, Caz{8, -2, 0, false}, Caz{1, -2, 0, false}, Caz{8, 7, 0, true}})
    {
        // The datasets are null because the decision rests on the document kind and the two
        // quantities alone.
        TESelArtOferta s(c.tip, 1, TDateTime(), nullptr, nullptr, 0, 0);
        EXPECT_EQ(s.LiniePreluata(c.cant, c.cantMin), c.scrisa) << c.tip << " " << c.cant << " " << c.cantMin;
    }
}

// The need from the balance under each limit rule, then the offer's minimum.
TEST(OfferNeed, EachLimitRuleThenTheOffersMinimum)
{
    using necesaroferta::Cantitate;
    // One call of Cantitate, with the expected need in cant and the reason, printed on failure, in
    // ce.
    struct Caz
    {
        // With limits 10 and 20, rule 1 fills up to 10 when the balance is below 10, and rule 3 up
        // to 20 when it is at or below 10: a balance of 5 needs 5 or 15. Rule 2 fills up to 20
        // from anything below it, rule 0 covers only a negative balance, and -1 gives no need.
        int limita;
        double sold, cantMin;
        // The offer's minimum applies only when this is true. With false, a need of 5 stays 5
        // against a minimum of 12.
        bool dinOferta;
        // Decides what happens to a need below the offer's minimum: 1 and -1 raise it, so 5
        // becomes 12, while 0 drops it to nothing. A need of zero is not raised by a minimum.
        int limitaMinima;
        double cant;
        const char *ce;
    };
    // StocMin 10, StocMax 20 throughout
    for (const Caz &c : {Caz{1, 5, 0, true, 1, 5, "under the minimum: up to it"},
                         Caz{3, 5, 0, true, 1, 15, "under the minimum: up to the maximum"},
                         Caz{1, 10, 0, true, 1, 0, "exactly at the minimum: no need"},
                         Caz{3, 10, 0, true, 1, 10, "exactly at the minimum: up to the maximum"},
                         Caz{2, 19, 0, true, 1, 1, "under the maximum"}, Caz{2, 20, 0, true, 1, 0, "at the maximum"},
                         Caz{0, 3, 0, true, 1, 0, "no limit, a positive balance"},
                         Caz{0, -4, 0, true, 1, 4, "no limit, a negative balance"},
                         Caz{1, 5, 12, true, 1, 12, "an offer's minimum raises the need"},
                         Caz{1, 5, 12, false, 1, 5, "a stock row keeps its need"},
                         Caz{1, 5, 12, true, -1, 12, "no minimum rule chosen: raised as well"},
                         Caz{1, 5, 12, true, 0, 0, "a need under the offer's minimum ignored"},
                         Caz{1, 12, 12, true, 0, 0, "no need: nothing, whatever the minimum"},
                         Caz{-1, -4, 0, true, 1, 0, "no limit rule chosen"}})
        EXPECT_DOUBLE_EQ(Cantitate(c.limita, c.sold, 10, 20, c.cantMin, c.dinOferta, c.limitaMinima), c.cant) << c.ce;
}

// The figures of an article at firm and subunit level: stock, client and supplier orders (an excluded supplier's
// left out, a negative total as 0), orders between subunits both ways, kind 43 orders, production materials.
TEST_F(OfferChooser, TheFiguresOfAnArticleAtFirmAndSubunitLevel)
{
    // The lowest subunit already present is taken instead of a fixed code. It is kept as text to
    // be spliced into the inserts and converted to a number later for the call.
    const String s1 = Scalar(a, "SELECT min(codsubunit)::text FROM nsubunit");
    a->ExecSQL("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (97902, 'Alta') ON CONFLICT DO NOTHING");
    // One store per subunit: 97901 belongs to s1 and 97902 to the other. Stock has no subunit of
    // its own here and reaches it through the receipt's store.
    a->ExecSQL("INSERT INTO ngest (codgest, den_gest, codsubunit, tip) VALUES (97901, 'G1', " + s1 +
               ", 1), (97902, 'G2', 97902, 0)");
    a->ExecSQL("INSERT INTO nir (codnir, gest) VALUES (97901, 97901), (97902, 97902)");
    // only this fixture's stock of the article
    a->ExecSQL("DELETE FROM nirstoc WHERE codobiect = 5");
    // Article 5 has 30 in the first subunit and 8 in the other, which makes 38 for the firm. The
    // 99 belong to article 6 and would show at once if the article were not filtered.
    a->ExecSQL("INSERT INTO nirstoc (codnir, codobiect, rest) VALUES (97901, 5, 30), (97902, 5, 8), (97901, 6, 99)");
    // Order 97903 is closed, so its 50 pieces must not appear. The two orders of kind 44 run in
    // opposite directions between the subunits, and 97909 only carries the production materials.
    a->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, inchisa, partener, subunitatea, "
               "subunitsursa, codgest) VALUES "
               "(97901, 18, 1, 0, 0, 1, " +
               s1 +
               ", NULL, NULL), (97902, 18, 1, 0, 0, 1, 97902, NULL, NULL), "
               "(97903, 18, 1, 0, 1, 1, " +
               s1 + ", NULL, NULL), (97904, 8, 1, 0, 0, 9801, " + s1 +
               ", NULL, NULL), "
               "(97905, 8, 1, 0, 0, 9802, " +
               s1 + ", NULL, NULL), (97906, 44, 1, 0, 0, 0, 97902, " + s1 + ", NULL), (97907, 44, 1, 0, 0, 0, " + s1 +
               ", 97902, NULL), (97908, 43, 1, 0, 0, 0, " + s1 + ", NULL, 97901), (97909, 53, 1, 0, 0, 0, " + s1 +
               ", NULL, NULL)");
    a->ExecSQL("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, restacceptat, cantacceptat, consum) VALUES "
               "(979011, 97901, 5, 4, 4, 0), (979021, 97902, 5, 2, 2, 0), (979031, 97903, 5, 50, 50, 0), "
               "(979041, 97904, 5, 6, 6, 0), (979051, 97905, 5, 3, 3, 0), (979061, 97906, 5, 5, 5, 0), "
               "(979071, 97907, 5, 7, 7, 0), (979081, 97908, 5, 1, 1, 0), (979091, 97909, 5, 0, 0, 1)");
    // The row with tip 1 lowers the balance by its rest of 2, and the one with tip 0 raises it by
    // 1.
    a->ExecSQL("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, rest) VALUES "
               "(979091, 979091, 5, 1, 2), (979092, 979091, 5, 0, 1)");
    a->ExecSQL("UPDATE nartobj SET stocmin = 10, stocmax = 20 WHERE codobiect = 5");
    // Three sets of limits exist for the article: 10/20 on the article, 1/2 for the subunit and
    // 7/7 for one store in it. The firm level must read the first and the subunit level the
    // second; 7/7 must never appear.
    a->ExecSQL("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, codgest, stocmin, stocmax) "
               "VALUES (97901, 5, " +
               s1 + ", NULL, 1, 2), (97902, 5, " + s1 + ", 97901, 7, 7)");
    const int64_t s = StrToInt64(s1);
    auto figuri = [&](bool firma, const std::vector<int64_t> &exceptati)
    {
        const necesaroferta::TInfo i = necesaroferta::Citeste(5, firma, s, s, exceptati, a);
        return FloatToStr(i.Stoc) + " " + FloatToStr(i.Min) + "/" + FloatToStr(i.Max) + " C" + FloatToStr(i.ComC) +
               " F" + FloatToStr(i.ComF) + " S" + FloatToStr(i.ComSSursa) + "/" + FloatToStr(i.ComSDestinatie) + " G" +
               FloatToStr(i.ComG) + " I" + FloatToStr(i.ComI) + "/" + FloatToStr(i.ComIPlus) + " B" +
               FloatToStr(i.Sold(firma));
    };
    // firm: 38 - 6 - 2 - 1 + 9 + 1 = 39; subunit: 30 - 4 - 5 - 2 - 1 + 9 + 7 + 1 = 35
    EXPECT_EQ(figuri(true, {}).toStdString(), "38 10/20 C6 F9 S5/7 G1 I2/1 B39");
    // The firm level reports S5/7 too but leaves it out of the balance, while the subunit
    // subtracts the 5 it sends and adds the 7 it receives.
    EXPECT_EQ(figuri(false, {}).toStdString(), "30 1/2 C4 F9 S5/7 G1 I2/1 B35");
    // Without supplier 9801 its 6 pieces go, so F falls from 9 to 3 and the balance from 39 to 33.
    EXPECT_EQ(figuri(true, {9801}).toStdString(), "38 10/20 C6 F3 S5/7 G1 I2/1 B33") << "the excluded supplier's order";
    // This line belongs to supplier 9802, the only one left once 9801 is excluded, so the supplier
    // total becomes -20. Taken as it stands, it would pull the balance down to 10 instead of 30.
    a->ExecSQL("UPDATE comanda1 SET restacceptat = -20, cantacceptat = -20 WHERE codcomanda1 = 979051");
    EXPECT_EQ(figuri(true, {9801}).toStdString(), "38 10/20 C6 F0 S5/7 G1 I2/1 B30") << "a negative total counts as 0";
}

// The supplier-order generator's take-over: each offer line of the partner gets its article's shortfall (a negative
// balance), none where the balance is positive, nothing below the offer's minimum; the lines are in the document's
// table when the call returns.
TEST_F(OfferChooser, TheAutomaticTakeOverWritesTheShortfallOfEachArticle)
{
    // Partner 9751 has no offers in SetUp, so only these three lines can be taken over. The offer
    // is open to all subunits, which keeps the session's subunit out of the result.
    a->ExecSQL("INSERT INTO oferta (codoferta, tipdoc, partener, codlocatie, subunitatea, toatesubunit, operat, "
               "anulat, datastart, dataend, moneda) VALUES "
               "(97051, 51, 9751, 0, 2, 1, 1, 0, DATE '2024-03-01', DATE '2024-03-31', 0)");
    a->ExecSQL("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, cantmin) VALUES (970511, 97051, 5, 2, 0), "
               "(970512, 97051, 6, 3, 0), (970513, 97051, 7, 4, 10)");
    // Stock left from elsewhere would hide the shortfalls, so the three articles start from none
    // and only article 6 gets 4 pieces.
    a->ExecSQL("DELETE FROM nirstoc WHERE codobiect IN (5, 6, 7)");
    a->ExecSQL("INSERT INTO nirstoc (codnir, codobiect, rest) SELECT min(codnir), 6, 4 FROM nir");
    // client orders still to deliver: 5 of article 5, 3 of article 7
    a->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, inchisa, partener) VALUES "
               "(97951, 18, 1, 0, 0, 1)");
    // The balances become -5 for article 5 and -3 for article 7, while article 6 stays at 4.
    a->ExecSQL("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, restacceptat, cantacceptat) VALUES "
               "(979511, 97951, 5, 5, 5), (979512, 97951, 7, 3, 3)");
    // A memory table stands in for the document's lines, with just the columns this take-over
    // needs.
    TMemTable doc(nullptr);
    for (const char *c : {"CodObiect", "CodOferta1"})
        doc.FieldDefs().Add(c, ftLargeint, 0);
    for (const char *c : {"CantComandat", "CantAcceptat", "PU"})
        doc.FieldDefs().Add(c, ftFloat, 0);
    doc.CreateDataSet();
    // Kind 8 takes offers of side 51, which is the tipdoc of offer 97051, and 15 March falls
    // within its validity. The header dataset is null.
    TESelArtOferta s(8, 9751, EncodeDate(2024, 3, 15), nullptr, &doc, 0, 0);
    s.PreiaAutomatArt();
    // Collects every line written, so one comparison checks both the quantity of article 5 and the
    // absence of the other two.
    String r;
    for (doc.First(); !doc.Eof(); doc.Next())
        r += IntToStr(doc.FieldByName("CodObiect")->AsLargeInt()) + ":" +
             FloatToStr(doc.FieldByName("CantComandat")->AsFloat()) + " ";
    EXPECT_EQ(r.toStdString(), "5:5 ") << "6 has stock, 7's need of 3 is below its minimum of 10";
}

// Each caller's working tables as the server lays them out: every role the chooser maps for a kind names that role's
// column there, and a role the kind's table has no column for stays unmapped.
TEST_F(OfferChooser, EachRoleNamesItsColumnInTheCallersWorkingTables)
{
    // The condition 1=0 returns no rows but still gives the full column list, which is all that a
    // check of field positions needs.
    auto tabel = [this](const char *Nume)
    {
        auto t = std::make_unique<TQlvDBSQLTable>(nullptr);
        t->SetConnection(a);
        t->SQL().SetText(String("SELECT * FROM <OWNER>.") + Nume + " WHERE 1=0");
        t->Open();
        return t;
    };
    using R = int32_t TESelArtOferta::*;
    // A role is a pointer to one of the chooser's int32_t members, so one loop can read any of
    // them. antet says whether the position refers to the header table or to the lines.
    struct Caz
    {
        int64_t tip;
        R rol;
        const char *coloana; // nullptr: not mapped
        bool antet = false;
    };
    // The mapping depends on the kind and not only on the table: 19 and 21 share their tables, yet
    // fDoc_Curs is mapped for 19 alone. The same role can also have different columns, such as
    // denobiect for sales and den_articol for orders.
    const std::vector<Caz> cazuri = {
        // inputs and customs imports
        {1, &TESelArtOferta::fMaster_Moneda, "moneda", true},
        {1, &TESelArtOferta::fDoc_CodObiect, "codobiect"},
        {1, &TESelArtOferta::fDoc_DenObiect, "denobiect"},
        {1, &TESelArtOferta::fdoc_TipLinie, "tiplinie"},
        {1, &TESelArtOferta::fDoc_Cant, "cant"},
        {1, &TESelArtOferta::fDoc_Pret, "pu"},
        {1, &TESelArtOferta::fDoc_Paritate, "paritate"},
        {1, &TESelArtOferta::fDoc_UM, "umsec"},
        {1, &TESelArtOferta::fDoc_DenUM, "denum"},
        {1, &TESelArtOferta::fDoc_ProcAdaos, "addim"},
        {1, &TESelArtOferta::fDoc_ZileC, "zilecmd"},
        {1, &TESelArtOferta::fDOC_CodSursa, "codoferta1"},
        {1, &TESelArtOferta::fDoc_Obs, "obs"},
        {1, &TESelArtOferta::fDoc_ProcTVA, "proctva"},
        {1, &TESelArtOferta::fDoc_SimbolContServ, "simbolcontserv"},
        {1, &TESelArtOferta::fDoc_CodTVA, "codtva"},
        {1, &TESelArtOferta::fDoc_CodTaxa2, "codtaxa2"},
        {1, &TESelArtOferta::fDoc_GestImplicita, "gestimplicita"},
        {1, &TESelArtOferta::fDoc_PUMaximal, "pumaximal"},
        {1, &TESelArtOferta::fDoc_AreTG, "aretg"},
        {1, &TESelArtOferta::fDoc_Certificat, "certificat"},
        {5, &TESelArtOferta::fDoc_CodObiect, "codobiect"},
        {1, &TESelArtOferta::fDoc_ProcDisc, nullptr},
        // sales documents
        {19, &TESelArtOferta::fMaster_Moneda, "moneda", true},
        {19, &TESelArtOferta::fDoc_CodObiect, "codobiect"},
        {19, &TESelArtOferta::fDoc_DenObiect, "denobiect"},
        {19, &TESelArtOferta::fDoc_Cant, "cant"},
        {19, &TESelArtOferta::fDoc_Pret, "pu"},
        {19, &TESelArtOferta::fDoc_Paritate, "paritate"},
        {19, &TESelArtOferta::fDoc_DenUM, "denum"},
        {19, &TESelArtOferta::fDoc_ProcAdaos, "addim"},
        {19, &TESelArtOferta::fDoc_ProcDisc, "procdisc"},
        {19, &TESelArtOferta::fDOC_CodSursa, "codoferta1"},
        {19, &TESelArtOferta::fDoc_Garantie, "garantie"},
        {19, &TESelArtOferta::fDoc_CantUM1, "cantum1"},
        {19, &TESelArtOferta::fDoc_D1, "d1"},
        {19, &TESelArtOferta::fDoc_D3, "d3"},
        {19, &TESelArtOferta::fDoc_Curs, "cursfacturaavans"},
        {21, &TESelArtOferta::fDoc_Curs, nullptr},
        {19, &TESelArtOferta::fDoc_ZileC, nullptr},
        {19, &TESelArtOferta::fDoc_Rotunjire, nullptr},
        // orders
        {18, &TESelArtOferta::fMaster_Moneda, "moneda", true},
        {18, &TESelArtOferta::fMaster_CodPartComis, "codpartcomis", true},
        {18, &TESelArtOferta::fDoc_CodObiect, "codobiect"},
        {18, &TESelArtOferta::fDoc_DenObiect, "den_articol"},
        {18, &TESelArtOferta::fDoc_Cant, "cantcomandat"},
        {18, &TESelArtOferta::fDoc_CantAccept, "cantacceptat"},
        {18, &TESelArtOferta::fDoc_Pret, "pu"},
        {18, &TESelArtOferta::fDoc_ProcAdaos, "addim"},
        {18, &TESelArtOferta::fDoc_ProcDisc, "procdisc"},
        {18, &TESelArtOferta::fDoc_Termen, "termen"},
        {18, &TESelArtOferta::fDOC_CodSursa, "codoferta1"},
        {18, &TESelArtOferta::fDoc_CantUM1, "cantum1"},
        {18, &TESelArtOferta::fDoc_CodProiect, "codproiect"},
        {8, &TESelArtOferta::fDoc_CodProiect, nullptr},
        {8, &TESelArtOferta::fDoc_CodCentru, "codcentru"},
        {18, &TESelArtOferta::fDoc_CodCentru, nullptr},
        // contracts
        {27, &TESelArtOferta::fMaster_Moneda, "moneda", true},
        {27, &TESelArtOferta::fDoc_CodObiect, "codobiect"},
        {27, &TESelArtOferta::fDoc_Pret, "pu"},
        {27, &TESelArtOferta::fDoc_ZileC, "zilec"},
        {27, &TESelArtOferta::fDoc_TipObiect, "tipobiect"},
        {34, &TESelArtOferta::fDoc_TipObiect, nullptr},
        {34, &TESelArtOferta::fMaster_Contact, "codpersc", true},
        {27, &TESelArtOferta::fMaster_Contact, nullptr, true},
        {10, &TESelArtOferta::fDoc_ZileL, "zilel"},
        {27, &TESelArtOferta::fDoc_ZileL, nullptr},
        // a kind without a layout
        {44, &TESelArtOferta::fDoc_CodObiect, nullptr},
    };
    // Any kind not named here falls through to the order tables. That includes 44, which gets real
    // tables although nothing should be mapped in them.
    auto tabele = [&](int64_t Tip) -> std::pair<const char *, const char *>
    {
        if (Tip <= 5)
            return {"TMP_INTRARI", "TMP_INTRARI1"};
        if (Tip >= 19 && Tip <= 22)
            return {"TMP_IESIRI", "TMP_IESIRI1"};
        if (Tip == 10 || Tip == 27 || Tip == 34)
            return {"TMP_CONTRACT", "TMP_CONTRACTL"};
        return {"TMP_COMANDA", "TMP_COMANDA1"};
    };
    for (const Caz &c : cazuri)
    {
        const auto [h, l] = tabele(c.tip);
        auto antet = tabel(h);
        auto linii = tabel(l);
        // The tables are declared before the chooser, so they are destroyed after it and its
        // pointers stay valid for its whole life.
        TESelArtOferta s(c.tip, 1, TDateTime(), antet.get(), linii.get(), 0, 0);
        // The positions must be resolved here before the role is read below.
        s.InitContext();
        const int32_t poz = s.*c.rol;
        TDataSet *d = c.antet ? static_cast<TDataSet *>(antet.get()) : linii.get();
        // An unmapped role holds -1. If a position is found instead, the message names the column
        // it points to.
        if (!c.coloana)
        {
            EXPECT_EQ(poz, -1) << c.tip << " " << (poz >= 0 ? d->Fields(poz)->FieldName().toStdString() : "");
            continue;
        }
        // Stops the test before a negative position is used as an index; the cases after it are
        // then not run.
        ASSERT_GE(poz, 0) << c.tip << " " << c.coloana;
        // Only the letters of the name matter, not their case, so the field name is lowered to
        // match the table of cases.
        EXPECT_EQ(LowerCase(d->Fields(poz)->FieldName()).toStdString(), c.coloana) << c.tip;
    }
}
