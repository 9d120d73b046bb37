// The offer lines a document may take over, chosen on the server into the session's TMP_SelArtOfe: the offer side of
// each document kind, the validity rule one condition at a time, the location and subunit rules, two sessions at
// once; the last purchase price from one supplier; a recipe's price from its materials.
#include "sales/offers/SelArtOferta.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/rtl/SysUtils.h"

namespace
{
class OfferChooser : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        a = NewConnection();
        a->Open();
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
        a->ExecSQL("INSERT INTO oferta1 (codoferta1, codoferta, codobiect) SELECT codoferta, codoferta, 1 FROM oferta "
                   "WHERE codoferta BETWEEN 97001 AND 97012");
    }
    // The offers chosen, as the last two digits of their lines, in order.
    String Alese(TQlvSQLConnection *c, int TipOf, int64_t Part, int64_t Locatie, int64_t Subunit,
                 const char *Data = "15.03.2024")
    {
        c->ExecuteDirect("BEGIN <PERFORM> PKG_OFERTA.Umple_TMP_SelArtOfe(" + IntToStr(TipOf) + ", '" + Data +
                         "', " + IntToStr(Part) + ", " + IntToStr(Locatie) + ", " + IntToStr(Subunit) + "); END;");
        return Scalar(c, "SELECT COALESCE(string_agg(lpad((codoferta1 - 97000)::text, 2, '0'), ' ' ORDER BY "
                         "codoferta1), '') FROM tmp_selartofe");
    }
    TQlvSQLConnection *a = nullptr;
};
} // namespace

TEST_F(OfferChooser, EachDocumentKindTakesOneOfferSide)
{
    for (int k : {1, 2, 5, 8, 10})
        EXPECT_EQ(TESelArtOferta::TipOferta(k), 51) << k;
    for (int k : {18, 19, 20, 27, 34, 92})
        EXPECT_EQ(TESelArtOferta::TipOferta(k), 50) << k;
    for (int k : {3, 21, 22, 0})
        EXPECT_EQ(TESelArtOferta::TipOferta(k), 0) << k;
}

// Subunit 2 of the session, partner 9701 at location 55: posted (not 02), not cancelled (not 03), started (not 04),
// not ended (not 05), the partner's (not 06), no location or this one (07, not 08), this subunit (not 09) or all
// (10), the client side (not 11), a validity of that one day (12).
TEST_F(OfferChooser, TheValidOffersOfThePartnerLocationAndSubunit)
{
    EXPECT_EQ(Alese(a, 50, 9701, 55, 2), "01 07 10 12");
    EXPECT_EQ(Alese(a, 51, 9701, 55, 2), "11");
    EXPECT_EQ(Alese(a, 50, 9701, 0, 2), "01 10 12") << "a document without location: the offers without one";
    EXPECT_EQ(Alese(a, 50, 9701, 55, 3), "09 10") << "another subunit";
    EXPECT_EQ(Alese(a, 0, 9701, 55, 2), "") << "no offer side";
    EXPECT_EQ(Alese(a, 50, 9701, 55, 2, "31.03.2024"), "01 04 07 10") << "the last day still holds";
    // below subunit 2: the user's dedicated subunits
    a->ExecSQL("DELETE FROM tmp_subunitdedicate");
    a->ExecSQL("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (3)");
    EXPECT_EQ(Alese(a, 50, 9701, 55, 1), "09 10");
}

TEST_F(OfferChooser, TwoSessionsChoosingAtOnceEachSeeTheirOwn)
{
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    EXPECT_EQ(Alese(a, 50, 9701, 55, 2), "01 07 10 12");
    EXPECT_EQ(Alese(b, 50, 9702, 0, 2), "06");
    EXPECT_EQ(Scalar(a, "SELECT count(*) FROM tmp_selartofe"), "4") << "the other session's choice left this one";
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codoferta1::text, ' ') FROM tmp_selartofe"), "97006");
}

TEST_F(OfferChooser, TheLastPurchasePriceFromOneSupplier)
{
    a->ExecSQL("INSERT INTO intrari (codintr, tipdoc, partener, datadoc, operat, anulat) VALUES "
               "(97101, 1, 9701, DATE '2024-01-10', 1, 0), (97102, 1, 9701, DATE '2024-02-10', 1, 0), "
               "(97103, 1, 9702, DATE '2024-03-10', 1, 0), (97104, 1, 9701, DATE '2024-03-12', 1, 1)");
    a->ExecSQL("INSERT INTO intrari1 (codintr1, codintr, codobiect) VALUES (971011, 97101, 1), (971021, 97102, 1), "
               "(971031, 97103, 1), (971041, 97104, 1)");
    a->ExecSQL("INSERT INTO nirstoc (codobiect, codintr1, pretachiz) VALUES (1, 971011, 4), (1, 971021, 5), "
               "(1, 971031, 9), (1, 971041, 7)");
    auto pret = [this](int64_t Part)
    {
        return Scalar(a, "SELECT quelvar_result::float8 FROM pkg_intrari_getlastpretachizfurn(NULL, 1, " +
                             IntToStr(Part) + ")");
    };
    EXPECT_EQ(pret(9701), "5") << "the newest receipt of the supplier, not the cancelled one";
    EXPECT_EQ(pret(9702), "9");
    EXPECT_EQ(pret(9703), "0");
}

// A recipe's price from its materials at their last purchase prices, for one unit of what it makes.
TEST_F(OfferChooser, ARecipesPriceFromItsMaterials)
{
    a->ExecSQL("INSERT INTO nir (codnir, datadoc) VALUES (97201, DATE '2024-02-01'), (97202, DATE '2024-03-01')");
    a->ExecSQL("INSERT INTO nirstoc (codnir, codobiect, pretachizsupl) VALUES (97201, 1, 3), (97202, 1, 4), "
               "(97201, 2, 10)");
    a->ExecSQL("INSERT INTO prodcomp (codprodcomp, codobiect, cant, pret, pretvaluta, codmoneda) VALUES "
               "(97301, 3, 2, 0, 0, NULL), (97302, 3, NULL, 0, 7, 2)");
    a->ExecSQL("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (973011, 97301, 1, 3), "
               "(973012, 97301, 2, 0.5), (973021, 97302, 1, 1)");
    a->ExecuteDirect("BEGIN <PERFORM> PKG_PRODCOMP.ACTUALIZEAZAPRETDINMAT(97301, '15.03.2024'); END;");
    a->ExecuteDirect("BEGIN <PERFORM> PKG_PRODCOMP.ACTUALIZEAZAPRETDINMAT(97302, '15.03.2024'); END;");
    // 3 x 4 (the newer price) + 0.5 x 10 = 17 for 2 units
    EXPECT_EQ(Scalar(a, "SELECT pret::float8 || ' ' || pretvaluta::float8 FROM prodcomp WHERE codprodcomp = 97301"),
              "8.5 8.5");
    EXPECT_EQ(Scalar(a, "SELECT pret::float8 || ' ' || pretvaluta::float8 FROM prodcomp WHERE codprodcomp = 97302"),
              "4 7")
        << "a currency recipe keeps its currency price";
}
