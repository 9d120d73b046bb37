// The late-payment surcharges of a client over sandbox invoices: which overdue obligations are listed, their days
// late and surcharge (each against a computation of its own in SQL), and the window over them headless.
#include "accounting/payments/CMajorari.h"

#include "tests/accounting/PlatDocFixture.h"

#include "framework/grids/QlvDBGrids.h"
#include "tools/QlvToolsPrelCant.h"
#include "platform/db/Fields.h"
#include "platform/vcl/DBGrids.h"

#include <QImage>

FORMS_TEST_ENVIRONMENT;

namespace
{
// Every row added by these helpers and tests has a key above 9300, which is what lets the table
// test delete its own rows and leave the rest of the sandbox alone.
class Majorari : public PlatDoc
{
public:
    // Client 1's invoice 9301 of 1000 (1 February) with its obligation 9303: due 1 March, 0.1 % a day, grace 0.
    void Factura()
    {
        // The three rows form a chain: obligation 9303 points to general entry 9302, which points
        // to invoice 9301. At 0.1 % a day on 1000, each day late costs 1.00, so in most cases the
        // days can be read straight from the surcharge.
        Exec("INSERT INTO iesiri (codies, tipdoc, prefixdoc, nrdoc, datadoc, valdoc, tipfactura, subunitatea, "
             "partener, an, luna) VALUES (9301, 19, 'FCT', '101', '2024-02-01', 1000, 0, 2, 1, 2024, 2)");
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
             "(9302, 19, 9301, 0, 1, 200)");
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest, termen, "
             "majorari, gratie) VALUES (9303, 9302, 1, 200, 1, 1000, 1000, '2024-03-01', 0.1, 0)");
    }
    // A surcharge invoice of the obligation dated Data, for Valoare.
    void FacturaMajorari(const char *Data, double Valoare)
    {
        // The new invoice is tied to the obligation through codobligmajorat on its line, not
        // through the client. It restarts the surcharge from its date and counts as an earlier
        // surcharge.
        Exec(String("INSERT INTO iesiri (codies, tipdoc, prefixdoc, nrdoc, datadoc, valdoc, tipfactura, subunitatea, "
                    "partener) VALUES (9311, 19, 'FCT', '102', '") +
             Data + "', 0, 0, 2, 1)");
        // FloatToStr may write a decimal comma, which SQL would read as a separator between two
        // values.
        Exec("INSERT INTO iesiri1 (codies1, codies, pu, cant, codobligmajorat) VALUES (9312, 9311, " +
             FloatToStr(Valoare).replace(',', '.') + ", 1, 9303)");
    }
    // The reference date is passed as an SQL expression, in the same form the window keeps in
    // sDataRef. The table is returned open and belongs to the caller.
    std::unique_ptr<TQlvDBSQLTable> Lista(const char *DataRef, int32_t Gratie = 0, int32_t TermLivr = 0)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(a);
        q->SetSQLText(SqlMajorari(1, 0, String("TO_DATE('") + DataRef + "', 'DD.MM.YYYY')", Gratie, TermLivr));
        q->Open();
        return q;
    }
};

struct CazMajorari
{
    const char *Caz;
    // An empty text leaves the base invoice as it is, and "INVOICE" is not SQL but a mark that
    // adds a surcharge invoice. Several statements are separated by semicolons, so no literal
    // inside them may contain one.
    const char *Schimbare; // SQL applied to the base invoice
    const char *DataRef;
    int32_t ZileGratie, MajTermLivr;
    bool Listat;
    int Zile;
    const char *DeLa;  // the date the surcharge runs from
    double MajAnterioare;
};
} // namespace

TEST_F(Majorari, EachOverdueObligationGetsItsDaysAndSurchargeOrIsLeftOut)
{
    // Grace decides whether an obligation is listed, not how many days are charged: 12 days late
    // with grace 10 gives 12 days, 8 days late gives no row. With the delivery switch at 2, the 30
    // days between the invoice of 1 March and its term are counted from the first delivery, 10
    // March, so the term becomes 9 April and 30 April is 21 days late.
    const CazMajorari cazuri[] = {
        {"due 1 March, reference 31 March", "", "31.03.2024", 0, 0, true, 30, "2024-03-01", 0},
        {"a surcharge invoice of 20 March", "INVOICE", "31.03.2024", 0, 0, true, 11, "2024-03-20", 25},
        {"grace 10, due 8 days back", "UPDATE obligpif SET gratie = 10, termen = '2024-03-23'", "31.03.2024", 0, 0,
         false, 0, "", 0},
        {"grace 10, due 12 days back", "UPDATE obligpif SET gratie = 10, termen = '2024-03-19'", "31.03.2024", 0, 0,
         true, 12, "2024-03-19", 0},
        {"a rate of 0", "UPDATE obligpif SET majorari = 0", "31.03.2024", 0, 0, false, 0, "", 0},
        {"a settled stored rest", "UPDATE obligpif SET rest = 0", "31.03.2024", 0, 0, false, 0, "", 0},
        {"an invoice of type 15", "UPDATE iesiri SET tipfactura = 15", "31.03.2024", 0, 0, false, 0, "", 0},
        {"another currency", "UPDATE general SET moneda = 2", "31.03.2024", 0, 0, false, 0, "", 0},
        {"the firm's grace days when the obligation has none, 8 days back",
         "UPDATE obligpif SET termen = '2024-03-23'", "31.03.2024", 10, 0, false, 0, "", 0},
        {"the firm's grace days when the obligation has none, 12 days back",
         "UPDATE obligpif SET termen = '2024-03-19'", "31.03.2024", 10, 0, true, 12, "2024-03-19", 0},
        {"the obligation's own grace over the firm's", "UPDATE obligpif SET gratie = 5, termen = '2024-03-23'",
         "31.03.2024", 10, 0, true, 8, "2024-03-23", 0},
        // invoice of 1 March, 30-day term, first delivery on 10 March: due 9 April
        {"the term counted from the first delivery",
         "UPDATE iesiri SET datadoc = '2024-03-01'; UPDATE obligpif SET termen = '2024-03-31'; INSERT INTO livr "
         "(codlivr, codies, datalivr) VALUES (9321, 9301, '2024-03-12'), (9322, 9301, '2024-03-10')",
         "30.04.2024", 0, 2, true, 21, "2024-04-09", 0},
        {"the same term from the invoice date without the switch",
         "UPDATE iesiri SET datadoc = '2024-03-01'; UPDATE obligpif SET termen = '2024-03-31'; INSERT INTO livr "
         "(codlivr, codies, datalivr) VALUES (9321, 9301, '2024-03-10')",
         "30.04.2024", 0, 0, true, 30, "2024-03-31", 0},
    };
    for (const CazMajorari &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        // Each case starts from a fresh base invoice, because the changes of the previous one
        // would otherwise add up. Rows that refer to others are deleted before the rows they refer
        // to.
        Exec("DELETE FROM livr WHERE codlivr > 9300");
        Exec("DELETE FROM iesiri1 WHERE codies1 > 9300");
        Exec("DELETE FROM obligpif WHERE codobligpif > 9300");
        Exec("DELETE FROM general WHERE codgeneral > 9300");
        Exec("DELETE FROM iesiri WHERE codies > 9300");
        Factura();
        if (String(c.Schimbare) == "INVOICE")
            FacturaMajorari("2024-03-20", 25);
        else
            for (const String &s : String(c.Schimbare).split(';', Qt::SkipEmptyParts))
                Exec(s);
        auto q = Lista(c.DataRef, c.ZileGratie, c.MajTermLivr);
        // Checked before any field is read, as a case that should list nothing has no row to read
        // from.
        ASSERT_EQ(q->RecordCount(), c.Listat ? 1 : 0);
        if (!c.Listat)
            continue;
        EXPECT_EQ(q->FieldByName("CODOBLIGPIF")->AsLargeInt(), 9303);
        EXPECT_EQ(q->FieldByName("ZILE")->AsLargeInt(), c.Zile);
        if (c.MajTermLivr == 2)
        {
            EXPECT_EQ(FormatDateTime("yyyy-mm-dd", q->FieldByName("TERMEN")->AsDateTime()), "2024-04-09");
        }
        // the surcharge computed apart: rate / 100 x days since the start x the rest from the settlements
        const String d = String("to_date('") + c.DataRef + "', 'DD.MM.YYYY')";
        // For the first case this gives 0.1 / 100 x 30 x 1000 = 30.00; after the surcharge invoice
        // of 20 March it is 11 days and 11.00. The start date comes from the table, so a wrong
        // start in the tested query cannot hide in both results.
        const String asteptat =
            S("SELECT round(o.majorari / 100 * (" + d + " - DATE '" + c.DeLa +
              "') * (o.valoare - COALESCE((SELECT sum(s.valoare) FROM stingere s WHERE s.codstinspif = "
              "o.codobligpif), 0)), 2)::text FROM obligpif o WHERE o.codobligpif = 9303");
        // Both sides are compared as text with two decimals, which avoids differences of
        // floating-point representation. Nothing has been taken over yet, so the remaining and the
        // initial surcharge are equal.
        EXPECT_EQ(String::number(q->FieldByName("VALMAJORARI")->AsFloat(), 'f', 2).toStdString(), asteptat.toStdString());
        EXPECT_EQ(String::number(q->FieldByName("VALMAJORARIINI")->AsFloat(), 'f', 2).toStdString(), asteptat.toStdString());
        EXPECT_DOUBLE_EQ(q->FieldByName("MAJANTERIOARE")->AsFloat(), c.MajAnterioare);
        EXPECT_DOUBLE_EQ(q->FieldByName("PRELUAT")->AsFloat(), 0);
    }
}

TEST_F(Majorari, TheRestComesFromTheSettlementsAndALaterSurchargeInvoiceIsNotCounted)
{
    Factura();
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES (9304, 29, 1, 0, 1, 400)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, valoare, rest) VALUES "
         "(9305, 9304, 1, 400, 400.10, 0)");
    // The settlement of 400.10 is what lowers the rest: 1000 - 400.10 = 599.90.
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9306, 9303, 9305, 400.10)");
    FacturaMajorari("2024-04-02", 25);
    auto q = Lista("31.03.2024");
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(q->FieldByName("REST")->AsFloat(), 599.90);
    EXPECT_DOUBLE_EQ(q->FieldByName("MAJANTERIOARE")->AsFloat(), 0) << "dated after the reference date";
    EXPECT_TRUE(q->FieldByName("DATA_LAST_FACTMAJ")->IsNull());
    // The obligation was inserted with a rest of 1000 and no statement here updates it, so the
    // database itself lowers the stored rest when the settlement is inserted.
    EXPECT_EQ(S("SELECT rest::text FROM obligpif WHERE codobligpif = 9303"), "599.90");
    // 0.001 x 30 x 599.90 = 17.997
    EXPECT_DOUBLE_EQ(q->FieldByName("VALMAJORARI")->AsFloat(), 18.00);
}

TEST_F(Majorari, TheWindowNamesTheClientTakesOverAndReleasesRows)
{
    Factura();
    // a second obligation of 500 due 11 March: 20 days of 0.50
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest, termen, "
         "majorari, gratie) VALUES (9307, 9302, 1, 200, 1, 500, 500, '2024-03-11', 0.1, 0)");
    // The constants must be stored before the window is built, since its constructor already opens
    // the list: the rows are counted before Show.
    Constante({{"ZileGratie", "0"}, {"MajTermLivr", "0"}});
    std::unique_ptr<TEMajorari> f(new TEMajorari(nullptr, 1, 0, EncodeDate(2024, 3, 31)));
    EXPECT_EQ(f->sDataRef, "TO_DATE('31.03.2024', 'DD.MM.YYYY')");
    ASSERT_EQ(f->Majorari->RecordCount(), 2);
    f->Show();
    h.ProcessMessages();
    EXPECT_EQ(f->Caption(), "Obligatii de plata cu terme depasit pentru clientul : CLIENT ALFA SRL");
    // Gives "taken/remaining" for each row and goes back to the first row at the end. The steps
    // that follow depend on that position, so a new step on another row has to move there itself.
    auto preluat = [&]
    {
        String r;
        for (f->Majorari->First(); !f->Majorari->Eof(); f->Majorari->Next())
            r += (r.isEmpty() ? "" : ",") + String::number(f->Majorari->FieldByName("PRELUAT")->AsFloat(), 'f', 2) +
                 "/" + String::number(f->Majorari->FieldByName("VALMAJORARI")->AsFloat(), 'f', 2);
        f->Majorari->First();
        return r.toStdString();
    };
    auto coloana = [&](const char *Camp) { return f->GLista->GetColumnByFieldName(Camp); };
    // A click on a column title acts on all rows: the surcharge and earlier-surcharge columns take
    // everything over, the taken column releases everything. The two amounts of a row keep their
    // sum, 30.00 and 10.00.
    f->GListaTitleClick(coloana("ValMajorari"));
    EXPECT_EQ(preluat(), "30.00/0.00,10.00/0.00");
    f->GListaTitleClick(coloana("Preluat"));
    EXPECT_EQ(preluat(), "0.00/30.00,0.00/10.00");
    f->GListaTitleClick(coloana("MajAnterioare"));
    EXPECT_EQ(preluat(), "30.00/0.00,10.00/0.00");
    f->GListaTitleClick(coloana("Preluat"));
    // a double click on the rest column takes the row over, on the taken column releases it
    f->Majorari->First();
    // A double click depends on both the current row and the selected column, so both are set
    // before it.
    f->GLista->SetSelectedIndex(coloana("ValMajorari")->Index());
    f->GListaDblClick();
    EXPECT_EQ(preluat(), "30.00/0.00,0.00/10.00");
    f->GLista->SetSelectedIndex(coloana("Preluat")->Index());
    f->GListaDblClick();
    EXPECT_EQ(preluat(), "0.00/30.00,0.00/10.00");
    // a typed amount keeps the rest consistent; one above the surcharge is cut to it
    for (const auto &[tastat, rezultat] : {std::pair<double, const char *>{7.5, "0.00/30.00,7.50/2.50"},
                                           {12.5, "0.00/30.00,10.00/0.00"}})
    {
        f->Majorari->Last();
        f->Majorari->Edit();
        f->Majorari->FieldByName("PRELUAT")->SetAsFloat(tastat);
        // The amounts are checked after Post, when the typed value has been limited and the
        // remainder recalculated.
        f->Majorari->Post();
        EXPECT_EQ(preluat(), rezultat);
    }
    // Releases all rows so that the picture is compared in a known state, whatever the steps
    // before it left behind.
    f->GListaTitleClick(coloana("Preluat"));
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/Majorari.png", &why)) << why.toStdString();
}

TEST_F(Majorari, AFirmConstantThatIsNotANumberCountsAsNoGraceDays)
{
    Factura();
    Exec("UPDATE obligpif SET termen = '2024-03-23'");
    // The text begins with 10, but it has to be refused as a whole. With ten days of grace the
    // obligation, 8 days late, would not be listed; one row with grace 0 shows that no part of the
    // text was used.
    Constante({{"ZileGratie", "10 OR 1=1"}, {"MajTermLivr", "0"}});
    std::unique_ptr<TEMajorari> f(new TEMajorari(nullptr, 1, 0, EncodeDate(2024, 3, 31)));
    ASSERT_EQ(f->Majorari->RecordCount(), 1);
    EXPECT_EQ(f->Majorari->FieldByName("GRATIE")->AsLargeInt(), 0);
    EXPECT_EQ(f->Majorari->FieldByName("ZILE")->AsLargeInt(), 8);
}
