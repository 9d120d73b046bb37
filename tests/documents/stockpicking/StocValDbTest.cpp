// The stock-value query on the sandbox: the month before's closing values plus the month's receipts of value-kept
// accounting types, less the value deliveries (kind 15 puts value back), each group equal to an independent
// NUMERIC sum; the date and group filters and the VAT rate written with a point.
#include "documents/stockpicking/V_STOCVAL.h"

#include "StocFixture.h"

#include "framework/data/QlvDBSQLTable.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"

#include <map>
#include <tuple>

namespace
{
using Grup = std::tuple<int64_t, int64_t, String>;

// Seeds one small month of receipts and deliveries, then compares the stock-value SQL with a
// hand-written sum. Both queries go through the same reader and come back as maps from (gest,
// codioart, tva) to text, so one comparison covers missing groups, extra groups and wrong figures.
class StocValTest : public StocFixture
{
protected:
    void SetUp() override
    {
        StocFixture::SetUp();
        // Several rows are there to be left out: the January closing 7777, the cancelled receipt
        // 203, receipt 204 entered in February and the cancelled delivery 303 of 50. If one of
        // those filters stopped working, the figure of group (1, 15, 0.19) would move visibly.
        for (const char *s : {
                 "INSERT INTO stocvalluna (an, luna, gest, codioart, tva, sold, adaos, soldintr, adaosintr) VALUES "
                 "(2024, 2, 1, 15, 0.19, 1000, 100, 0, 0), (2024, 2, 3, 15, 0.09, 500, 50, 0, 0), "
                 "(2024, 1, 1, 15, 0.19, 7777, 777, 0, 0)",
                 "INSERT INTO intrari (codintr, tipdoc, an, luna) VALUES (201, 1, 2024, 3), (202, 1, 2024, 2)",
                 "INSERT INTO nir (codnir, gest, operat, anulat, datanir, tipnir, codintr) VALUES "
                 "(201, 1, 1, 0, '2024-03-05', 1, 201), (202, 1, 1, 0, '2024-03-20', 1, 201), "
                 "(203, 1, 1, 1, '2024-03-05', 1, 201), (204, 1, 1, 0, '2024-02-05', 1, 202)",
                 // two equal receipts are two receipts
                 "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, tva, cantnir, pret, adaos, rest) "
                 "VALUES "
                 "(2001, 201, 1, 15, 0.19, 10, 12.345, 3.3, 0), (2002, 201, 1, 15, 0.19, 10, 12.345, 3.3, 0), "
                 "(2003, 201, 1, 11, 0.19, 5, 10, 2, 0), (2004, 202, 1, 15, 0.19, 1, 100, 10, 0), "
                 "(2005, 203, 1, 15, 0.19, 1, 1000, 100, 0), (2006, 204, 1, 15, 0.19, 1, 1000, 100, 0)",
                 "INSERT INTO iesiri (codies, tipdoc, an, luna) VALUES (301, 19, 2024, 3), (302, 15, 2024, 3)",
                 "INSERT INTO livr (codlivr, tiplivr, codies, datalivr, operat, anulat) VALUES "
                 "(301, 19, 301, '2024-03-10', 1, 0), (302, 15, 302, '2024-03-11', 1, 0), "
                 "(303, 19, 301, '2024-03-10', 1, 1)",
                 "INSERT INTO livr1 (codlivr1, codlivr, cant) VALUES (3001, 301, 2), (3002, 301, 1), (3003, 302, 1), "
                 "(3004, 303, 50)",
                 "INSERT INTO livrval (codlivr1, gest, codioart, tvaneex, pretinreg, pretachiz) VALUES "
                 "(3001, 1, 15, 0.19, 12.345, 9.045), (3002, 1, 11, 0.19, 10, 8), (3003, 1, 15, 0.19, 12, 9), "
                 "(3004, 1, 15, 0.19, 10, 8)",
             })
            Exec(s);
    }

    // The month before is handed over explicitly beside the working month, so a January object
    // would need year 2023 and month 12 set here as well.
    static TStocValObj Martie()
    {
        TStocValObj o;
        o.AnTemp = 2024;
        o.LunaTemp = 3;
        o.AnPrec = 2024;
        o.LunaPrec = 2;
        return o;
    }

    // Expects the columns GEST, CODIOART and TVA, plus SOLD and ADAOS as text when Valori is true.
    // Rows are stored by assignment, so a second row of the same group would silently replace the
    // first; the query has to be grouped already.
    std::map<Grup, std::pair<String, String>> Deschide(const String &Sql, bool Valori)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(Sql);
        q.Open();
        std::map<Grup, std::pair<String, String>> r;
        for (q.First(); !q.Eof(); q.Next())
        {
            // The rate passes through FloatToStr, which drops differences of scale and writes a
            // decimal comma here. That is why the tests look groups up by "0,19" and not "0.19".
            const Grup g{q.FieldByName("GEST")->AsLargeInt(), q.FieldByName("CODIOART")->AsLargeInt(),
                         FloatToStr(q.FieldByName("TVA")->AsFloat())};
            r[g] = Valori ? std::make_pair(q.FieldByName("SOLD")->AsString(), q.FieldByName("ADAOS")->AsString())
                          : std::make_pair(String(), String());
        }
        return r;
    }

    // The same figures summed independently, rounded to the cent as text.
    std::map<Grup, std::pair<String, String>> Asteptat(const String &DataLimita)
    {
        // No limit becomes a date far in the future, so the same datanir and datalivr conditions
        // let the whole month through.
        const String d = DataLimita.isEmpty() ? String("'2999-12-31'") : "'" + DataLimita + "'";
        // Receipts add, deliveries subtract and kind 15 adds back. A delivery's markup is
        // pretinreg less pretachiz. The mg = 5 condition stands on the receipts alone and the
        // closing values take no date limit. Rounding comes after the sum, since rounding each row
        // of 12.345 first would shift the total.
        return Deschide(
            "SELECT gest, codioart, tva, round(sum(sold), 2)::varchar AS sold, round(sum(adaos), 2)::varchar AS adaos "
            "FROM (SELECT n.gest, ns.codioart, ns.tva, ns.cantnir * ns.pret AS sold, ns.cantnir * ns.adaos AS adaos "
            "FROM nirstoc ns JOIN nir n ON n.codnir = ns.codnir JOIN intrari i ON i.codintr = n.codintr "
            "WHERE i.an = 2024 AND i.luna = 3 AND n.anulat = 0 AND n.operat = 1 AND n.datanir <= " +
                d +
                " AND ns.codioart IN (SELECT codioart FROM ioart1 WHERE mg = 5) "
                "UNION ALL SELECT lv.gest, lv.codioart, lv.tvaneex, "
                "CASE WHEN l.tiplivr = 15 THEN 1 ELSE -1 END * lv.pretinreg * l1.cant, "
                "CASE WHEN l.tiplivr = 15 THEN 1 ELSE -1 END * (lv.pretinreg - lv.pretachiz) * l1.cant "
                "FROM livrval lv JOIN livr1 l1 ON l1.codlivr1 = lv.codlivr1 JOIN livr l ON l.codlivr = l1.codlivr "
                "JOIN iesiri e ON e.codies = l.codies WHERE e.an = 2024 AND e.luna = 3 AND l.anulat = 0 AND "
                "l.datalivr <= " +
                d +
                " UNION ALL SELECT gest, codioart, tva, sold, adaos FROM stocvalluna WHERE an = 2024 AND luna = 2) x "
                "GROUP BY gest, codioart, tva",
            true);
    }

    // Rounds and casts outside the tested query, so its numbers reach the map in the same
    // two-decimal text form that Asteptat produces.
    std::map<Grup, std::pair<String, String>> Rotunjit(const String &Sql)
    {
        return Deschide("SELECT GEST, CODIOART, TVA, round(SOLD, 2)::varchar AS SOLD, round(ADAOS, 2)::varchar AS "
                        "ADAOS FROM (" +
                            Sql + ") Z",
                        true);
    }
};

TEST_F(StocValTest, UnfilteredEveryGroupEqualsAnIndependentSum)
{
    TStocValObj o = Martie();
    const auto r = Rotunjit(o.MakeViewStocVal());
    EXPECT_EQ(r, Asteptat(String()));
    const Grup valoric{1, 15, "0,19"};
    ASSERT_EQ(r.count(valoric), 1u);
    // 1000 + 2 x 123.45 + 100 - 24.69 + 12
    EXPECT_EQ(r.at(valoric).first, "1334.21");
    // Markup of the group: 100 closing, 2 x 10 x 3.3 = 66 and 10 from receipts, less 2 x 3.3 = 6.6
    // delivered, plus 3 put back by kind 15, gives 172.40.
    EXPECT_EQ(r.at(valoric).second, "172.40");
    // receipts of a type not kept by value are left out, its value deliveries count
    EXPECT_EQ(r.at(Grup{1, 11, "0,19"}).first, "-10.00");
    EXPECT_EQ(r.count(Grup{3, 15, "0,09"}), 1u) << "a closing value alone still makes a group";
}

TEST_F(StocValTest, TheDateLimitAloneAndTheOneGroup)
{
    TStocValObj o = Martie();
    o.Filtered = true;
    o.DoarDataLimita = true;
    // The filter takes the date as dd.mm.yyyy, while Asteptat puts its argument straight into SQL
    // and needs the ISO form.
    o.aDataLimita = "15.03.2024";
    auto r = Rotunjit(o.MakeViewStocVal());
    EXPECT_EQ(r, Asteptat("2024-03-15"));
    // The receipt of 1 x 100 dated the 20th drops out: 1334.21 - 100 = 1234.21. The deliveries of
    // the 10th and 11th stay.
    EXPECT_EQ(r.at(Grup{1, 15, "0,19"}).first, "1234.21") << "the receipt of the 20th is after the limit";
    EXPECT_EQ(r.count(Grup{3, 15, "0,09"}), 1u) << "the whole month before is taken";

    o.DoarDataLimita = false;
    o.aGest = 1;
    o.aCodIoart = 15;
    o.aProcTVA = 0.19;
    // The last day of the month cuts nothing off, so the filtered group must give the same 1334.21
    // as the unfiltered run.
    o.aDataLimita = "31.03.2024";
    const String sql = o.TextStocVal();
    // The rate is checked on the receipt side and on the delivery side, because each half of the
    // query has its own condition. A comma inside the number would split it into two SQL tokens.
    EXPECT_GT(Pos("NS.TVA      = 0.19", sql), 0) << sql.toStdString();
    EXPECT_GT(Pos("LV.TVANEEX  = 0.19", sql), 0);
    EXPECT_EQ(Pos("0,19", sql), 0);
    r = Rotunjit(sql);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.begin()->second.first, "1334.21");
}
} // namespace
