// The open client obligation texts opened on the sandbox: their columns by name and, case by case, what each
// lists of a client's invoices, notes, compensations, litigations, advances and guarantees.
#include "documents/obligations/VObligPIF.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"
#include "session/cContCon.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// Runs the client obligation query builders against a real server session and checks what comes
// back. SetUp opens one connection, sets the session to subunit 2 and March 2024, and seeds one
// client's documents. Filtru gives the base filter and Randuri reduces a built text to a row count
// and one column's values for a single obligation. The first test walks the CazuriClient table,
// changing the filter or the data for one case and rolling back after it. The second opens the
// builders in both VAT modes and compares their column lists. Seed rows, filter and session values
// must agree, as the expected amounts depend on all three.
class VObligClientDb : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        // Subunit, year and month repeat what Seed writes into its documents; the one exception is
        // invoice 8002, dated February 2024, which serves as the litigated one.
        conn->VS.g_Subunitate = 2;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        // The global main connection becomes the very object the fixture queries through, so code
        // reaching for the global shares its session and its open transaction. It is set before
        // Seed and before a builder runs.
        Qlv32_MainSQLConnection = conn;
        Seed();
    }
    void TearDown() override
    {
        // KConst is a global, so it is cleared before the base teardown and does not carry a value
        // into the next test.
        KConst = nullptr;
        DataFixture::TearDown();
    }

    // Client 3's documents of March 2024 (reference date 15.03.2024), each obligation varying one condition.
    void Seed()
    {
        // Statements run in order, one per string, before a case opens its transaction, so a
        // case's Rollback leaves them in place. An obligpif row points through codgeneral to a
        // general row, whose coddoc names the document: 8203 leads to 8101 and then to invoice
        // 8001. Expected amounts come from here: 8203 has rest 500 with 100 in the open emulation
        // 8801 and 50 in the taken-over 8802, hence 400.00. The due dates of 8207 and 8208 are 270
        // and 271 days before 15.03.2024, that is 19.06.2023 and 18.06.2023, one on each side of
        // the provision limit.
        for (const char *s : {
                 "INSERT INTO npers (codpers, nume, prenume) VALUES (8901, 'Pop', 'Ana')",
                 "INSERT INTO nagenda (codagenda, codpart, obs) VALUES (8951, 3, 'Depozit Nord')",
                 "INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, prefixdoc, seriadoc, subunitatea, an, "
                 "luna, operat, anulat, obs, agent, codlocatie) VALUES "
                 "(8001, 16, 1, '2024-03-01', 3, 'FCT', 'B', 2, 2024, 3, 1, 0, 'factura', 8901, 8951),"
                 "(8002, 16, 77, '2024-02-05', 3, 'FLT', 'L', 2, 2024, 2, 1, 0, 'in litigiu', 8901, 0)",
                 "INSERT INTO nc (codnc, nrdoc, datadoc, an, luna, subunitatea) VALUES (8401, 5, '2024-03-02', 2024, "
                 "3, 2)",
                 "INSERT INTO nc1 (codnc1, codnc) VALUES (8411, 8401)",
                 "INSERT INTO compens (codcompens, nrdoc, datadoc, an, luna, subunitatea) VALUES "
                 "(8501, 9, '2024-03-03', 2024, 3, 2), (8502, 10, '2024-03-04', 2024, 3, 2)",
                 "INSERT INTO trezor (codtrezor, tipdoc, an, luna, subunitatea, operat) VALUES "
                 "(8601, 31, 2024, 3, 2, 1), (8602, 29, 2024, 3, 2, 1)",
                 "INSERT INTO trezor1 (codtrezor1, codtrezor, doc, nrdoc, datadoc, an, luna, codlocatie) VALUES "
                 "(8701, 8601, 'CHT', 1, '2024-03-05', 2024, 3, 0), (8702, 8602, 'CHT', 2, '2024-03-05', 2024, 3, 0)",
                 "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, tva, semnificatie, proctvaavans, "
                 "exclusplata) VALUES "
                 "(8101, 16, 8001, 0, 1, 0, 200, 0, 0), (8102, 16, 8001, 0, 1, 0, 200, 0, 1),"
                 "(8103, 16, 8002, 0, 1, 0, 200, 0, 0), (8104, 1, 8411, 0, 1, 0, 1200, 0, 0),"
                 "(8105, 28, 8501, 0, 1, 0, 1301, 0, 0), (8106, 28, 8502, 0, 1, 0, 1303, 0, 0),"
                 "(8107, 31, 8701, 0, 1, 0, 410, 0, 0), (8108, 29, 8702, 0, 1, 0, 410, 0, 0),"
                 "(8109, 16, 8001, 0, 1, -19, 220, NULL, 0), (8110, 16, 8001, 0, 1, 19, 210, NULL, 0),"
                 "(8111, 16, 8001, 0, 1, 19, 210, 0, 0)",
                 "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, "
                 "rest, resttva, termen, codobligasociat) VALUES "
                 "(8201, 8101, 3, 200, 3, 100, 0, 0, 0, NULL, 0),"
                 "(8202, 8101, 3, 200, 3, 100, 0, 0.01, 0, NULL, 0),"
                 "(8203, 8101, 3, 200, 3, 500, 0, 500, 0, NULL, 0),"
                 "(8204, 8102, 3, 200, 3, 500, 0, 500, 0, NULL, 0),"
                 "(8205, 8101, 3, 200, 10, 600, 0, 600, 0, NULL, 0),"
                 "(8206, 8101, 3, 200, 7, 600, 0, 600, 0, NULL, 0),"
                 "(8207, 8101, 3, 200, 3, 700, 0, 700, 0, DATE '2024-03-15' - 270, 0),"
                 "(8208, 8101, 3, 200, 3, 700, 0, 700, 0, DATE '2024-03-15' - 271, 0),"
                 "(8209, 8105, 3, 1301, 2, -300, 0, -300, 0, NULL, 0),"
                 "(8210, 8105, 3, 1301, 3, -300, 0, -300, 0, NULL, 0),"
                 "(8211, 8103, 3, 200, 3, 250, 0, 0, 0, NULL, 0),"
                 "(8212, 8106, 3, 1303, 10, 250, 0, 250, 0, NULL, 8211),"
                 "(8213, 8101, 3, 200, 3, -200, 0, -200, 0, NULL, 0),"
                 "(8214, 8107, 3, 410, 3, 300, 0, 300, 0, NULL, 0),"
                 "(8215, 8108, 3, 410, 3, 300, 0, 300, 0, NULL, 0),"
                 "(8216, 8109, 3, 220, 22, -100, 0, -100, 0, NULL, 0),"
                 "(8217, 8110, 3, 210, 22, 119, 19, 119, 19, NULL, 0),"
                 "(8218, 8111, 3, 210, 22, 119, 19, 119, 19, NULL, 0),"
                 "(8219, 8104, 3, 1200, 3, 400, 0, 400, 0, NULL, 0),"
                 "(8220, 8101, 3, 200, 3, 119, 19, 119, 19, NULL, 0)",
                 "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
                 "(8112, 29, 8702, 0, 1, 600)",
                 "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest, "
                 "contbanktranzactie) VALUES (8221, 8112, 3, 600, 1, 80, 80, 6)",
                 "UPDATE npart SET den_part = 'Client Trei' WHERE codpart = 3",
                 // two emulations collected on invoice 8203: one still open, one taken over into documents
                 "INSERT INTO emulare (codemulare, preluat) VALUES (8801, 0), (8802, 1)",
                 "INSERT INTO emulstingeri (codemulstingere, codemulare, codobligpif, valoare) VALUES "
                 "(8811, 8801, 8203, 100), (8812, 8802, 8203, 50), (8813, 8801, 8219, 30)",
             })
            conn->ExecSQL(s);
    }

    // Returned by value, so what one case changes in its filter does not reach the next.
    TObligPIFFiltru Filtru() const
    {
        TObligPIFFiltru p;
        p.FCodPart = 3;
        p.FCodMoneda = -1;
        // Must stay equal to the date Seed subtracts 270 and 271 days from. It also decides the
        // litigation case that moves its compensation to 16.03.2024, one day past it, and expects
        // no row.
        p.FDataReferinta = EncodeDate(2024, 3, 15);
        // Type 29 is the default settling document, so the advance from a type-31 document is
        // listed without further setup; the cases for type 31 override it.
        p.FTipDoc = 29;
        p.Conn = conn;
        return p;
    }

    // Both tests pass a builder's text through here before wrapping it in their own SELECT, so
    // what is opened is the converted text and not the raw one.
    String Sql(const String &Text) const { return GetSqlWithOwner(Text, false, String()); }

    // Count and values (ordered, two decimals, or text) of one obligation's rows in a text.
    std::pair<int, std::string> Randuri(const String &Text, int64_t Oblig, const String &Coloana)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        // An aggregate without GROUP BY returns exactly one row, even when the obligation is not
        // listed: the count is then 0 and string_agg is null. The column expression must yield
        // text, as string_agg takes no numbers. Sorting by the same expression keeps the result
        // stable if an obligation is listed twice, and the duplicate shows both in the count and
        // in the joined values.
        q.SetSQLText("SELECT COUNT(*), string_agg(" + Coloana + ", ',' ORDER BY " + Coloana + ") FROM (" + Sql(Text) +
                     ") x WHERE x.CODOBLIGPIF = " + IntToStr(Oblig));
        q.Open();
        return {q.Fields(0)->AsInteger(), q.Fields(1)->AsString().toStdString()};
    }

    // Seeding, preparation statements and queries share this one connection, which is why a query
    // sees rows its case has inserted but not committed.
    TQlvSQLConnection *conn = nullptr;
};

// Turns a numeric column into text that compares exactly: 400 gives 400.00 and 0.01 keeps its
// leading zero. FM drops the padding blanks to_char would otherwise add. Whole numbers get
// decimals too, so invoice number 77 is expected as 77.00.
String Nr(const char *Coloana)
{
    return "to_char(" + String(Coloana) + ", 'FM9999999990.00')";
}

using TBuilder = String (*)(const TObligPIFFiltru &);

// One obligation in one text: whether it is listed and what one column shows.
struct CazClient
{
    const char *Caz;
    TBuilder Text;
    int64_t Oblig;
    // Zero means the obligation must be absent from the text; Valoare is then not compared.
    int Randuri;
    // An SQL expression over the builder's columns, not just a name. Text columns such as DOC go
    // in as they are, numbers through Nr and dates through to_char.
    String Coloana = Nr("REST");
    const char *Valoare = "";
    // Applied on top of the base filter, so a case sets only the fields it varies.
    std::function<void(TObligPIFFiltru &)> Filtru = nullptr;
    // One or more statements separated by semicolons, run inside the case's transaction. The split
    // ignores quoting, so a semicolon within a literal would cut the statement in two.
    const char *Pregatire = nullptr;
};

// Entries are filled by position, so a case with preparation but no filter change needs a nullptr
// in the filter's place, and a new field belongs at the end of CazClient. Several cases reuse one
// obligation and vary a single condition. For 8203, an undeposited cheque of 150 on top of the
// open emulation gives 500 - 100 - 150 = 250.00. For 8220, the rest of 119 holds 19 VAT, so it
// shows 100.00 normally and 19.00 with VAT only.
const CazClient CazuriClient[] = {
    // the server keeps amounts in cents: the smallest open rest is 0.01
    {"rest 0", V_OBLIG_CLIENT_IESIRI, 8201, 0},
    {"rest 0.01", V_OBLIG_CLIENT_IESIRI, 8202, 1, Nr("REST"), "0.01"},
    {"rest 0 settled by the document", V_OBLIG_CLIENT_IESIRI, 8201, 1, Nr("REST"), "0.00", nullptr,
     "INSERT INTO tmp_manevra (codunic) VALUES (8201)"},
    {"rest covered by an undeposited cheque", V_OBLIG_CLIENT_IESIRI, 8202, 0, Nr("REST"), "", nullptr,
     "INSERT INTO nsertar (codsertar, depus) VALUES (8851, 0);"
     "INSERT INTO nsertar1 (codnsertar1, codsertar, codobligpif, valoare) VALUES (8852, 8851, 8202, 0.01)"},
    {"an open emulation lowers the rest, a taken-over one not", V_OBLIG_CLIENT_IESIRI, 8203, 1, Nr("REST"), "400.00"},
    {"no open emulation", V_OBLIG_CLIENT_IESIRI, 8203, 1, Nr("RAMAS"), "500.00", nullptr,
     "UPDATE emulare SET preluat = 1 WHERE codemulare = 8801"},
    {"an undeposited cheque lowers the rest", V_OBLIG_CLIENT_IESIRI, 8203, 1, Nr("REST"), "250.00", nullptr,
     "INSERT INTO nsertar (codsertar, depus) VALUES (8851, 0);"
     "INSERT INTO nsertar1 (codnsertar1, codsertar, codobligpif, valoare) VALUES (8852, 8851, 8203, 150)"},
    {"excluded from payment", V_OBLIG_CLIENT_IESIRI, 8204, 0},
    {"excluded from payment, also when settled by the document", V_OBLIG_CLIENT_IESIRI, 8204, 0, Nr("REST"), "",
     nullptr, "INSERT INTO tmp_manevra (codunic) VALUES (8204)"},
    {"index 10 in the invoice view", V_OBLIG_CLIENT_IESIRI, 8205, 1, Nr("REST"), "600.00"},
    {"index 10 in its own view", V_OBLIG_CLIENT_ICONT_10, 8205, 1, Nr("REST"), "600.00"},
    {"index 3 not in the index-10 view", V_OBLIG_CLIENT_ICONT_10, 8203, 0},
    {"index 7 not in the invoice view", V_OBLIG_CLIENT_IESIRI, 8206, 0},
    {"due exactly the provision days before: not a provision", V_OBLIG_CLIENT_IESIRI, 8207, 0, Nr("REST"), "",
     [](TObligPIFFiltru &p) { p.FTipCompens = 1; }},
    {"due a day earlier: a provision", V_OBLIG_CLIENT_IESIRI, 8208, 1, Nr("REST"), "700.00",
     [](TObligPIFFiltru &p) { p.FTipCompens = 1; }},
    {"without a due date: a provision", V_OBLIG_CLIENT_IESIRI, 8203, 1, Nr("REST"), "400.00",
     [](TObligPIFFiltru &p) { p.FTipCompens = 1; }},
    {"another compensation kind: the due date does not matter", V_OBLIG_CLIENT_IESIRI, 8207, 1, Nr("REST"), "700.00",
     [](TObligPIFFiltru &p) { p.FTipCompens = 2; }},
    {"the rest less VAT", V_OBLIG_CLIENT_IESIRI, 8220, 1, Nr("REST"), "100.00"},
    {"VAT only: the open VAT", V_OBLIG_CLIENT_IESIRI, 8220, 1, Nr("REST"), "19.00",
     [](TObligPIFFiltru &p) { p.StingereTVA = true; }},
    {"VAT only: the litigation keeps its rest", V_OBLIG_CLIENT_LITIGII, 8212, 1, Nr("REST"), "250.00",
     [](TObligPIFFiltru &p) { p.StingereTVA = true; }},
    {"collections in progress of every partner: the partner's name", V_OBLIG_ALL_CLIENT_INCURS, 8221, 1, "DEN_PART",
     "Client Trei"},
    {"collections in progress of the client: the transaction's bank account", V_OBLIG_CLIENT_INCURS, 8221, 1,
     Nr("CODLOCATIE"), "6.00"},
    {"a note's emulated settlement lowers its rest", V_OBLIG_CLIENT_NC, 8219, 1, Nr("REST"), "370.00"},
    {"1301 negative on index 2, positive", V_OBLIG_CLIENT_COMPENS, 8209, 1, Nr("VALOARE"), "300.00"},
    {"1301 negative on index 2, rest positive", V_OBLIG_CLIENT_COMPENS, 8209, 1, Nr("REST"), "300.00"},
    {"1301 negative on index 3", V_OBLIG_CLIENT_COMPENS, 8210, 0},
    {"the client union holds the three families", V_OBLIG_CLIENT, 8209, 1, Nr("REST"), "300.00"},
    {"litigation: the invoice's prefix", V_OBLIG_CLIENT_LITIGII, 8212, 1, "DOC", "FLT"},
    {"litigation: the invoice's number", V_OBLIG_CLIENT_LITIGII, 8212, 1, Nr("NRDOC"), "77.00"},
    {"litigation: the invoice's date", V_OBLIG_CLIENT_LITIGII, 8212, 1, "to_char(DATADOC, 'YYYY-MM-DD')", "2024-02-05"},
    {"litigation: the compensation's subunit", V_OBLIG_CLIENT_LITIGII, 8212, 1, Nr("SUBUNITATEA"), "2.00"},
    {"litigation: the root is not listed", V_OBLIG_CLIENT_LITIGII, 8211, 0},
    {"litigation after the reference date", V_OBLIG_CLIENT_LITIGII, 8212, 0, Nr("REST"), "", nullptr,
     "UPDATE compens SET datadoc = '2024-03-16' WHERE codcompens = 8502"},
    {"red client invoice", V_AVANS_CLIENT, 8213, 1, Nr("ROSU"), "1.00"},
    {"red client invoice, positive rest", V_AVANS_CLIENT, 8213, 1, Nr("REST"), "200.00"},
    {"a positive invoice is no advance", V_AVANS_CLIENT, 8203, 0},
    {"advance of a type-31 document offered to type 29", V_AVANS_CLIENT, 8214, 1, Nr("REST"), "300.00"},
    {"advance of a type-31 document never offered to type 31", V_AVANS_CLIENT, 8214, 0, Nr("REST"), "",
     [](TObligPIFFiltru &p) { p.FTipDoc = 31; }},
    {"advance of a type-29 document offered to type 31", V_AVANS_CLIENT, 8215, 1, Nr("REST"), "300.00",
     [](TObligPIFFiltru &p) { p.FTipDoc = 31; }},
    {"guarantee with a null percentage, percentage 0", V_GARANTIE_CLIENT, 8216, 1, Nr("VALOARE"), "100.00",
     [](TObligPIFFiltru &p) { p.FIContAnalizat = 22; }},
    {"guarantee of another index", V_GARANTIE_CLIENT, 8216, 0, Nr("VALOARE"), "",
     [](TObligPIFFiltru &p) { p.FIContAnalizat = 21; }},
    {"invoiced advance with a null percentage", V_AVANS_CLIENT_FACTURA, 8217, 0, Nr("REST"), "",
     [](TObligPIFFiltru &p) { p.FIContAnalizat = 22; }},
    {"invoiced advance at percentage 0", V_AVANS_CLIENT_FACTURA, 8218, 1, Nr("REST"), "100.00",
     [](TObligPIFFiltru &p) { p.FIContAnalizat = 22; }},
    {"invoiced advance, VAT only", V_AVANS_CLIENT_FACTURA, 8218, 1, Nr("VALOARE"), "19.00",
     [](TObligPIFFiltru &p)
     {
         // 22 is the icont seeded for 8218. With VAT only switched on as well, the value of 119 is
         // expected as its 19 VAT, where the case before it expects a net rest of 100.
         p.FIContAnalizat = 22;
         p.StingereTVA = true;
     }},
    {"order advances: not among the orders' invoices", V_AVANS_CLIENT_PE_COMENZI, 8218, 0},
    {"order advances: among the orders' invoices", V_AVANS_CLIENT_PE_COMENZI, 8218, 1, Nr("REST"), "100.00", nullptr,
     "INSERT INTO tmp_manevra (codunic) VALUES (8001)"},
};
} // namespace

// Each case runs in its own transaction: clear tmp_manevra, run the preparation, adjust the
// filter, build and query the text, compare, roll back.
TEST_F(VObligClientDb, ClientObligationsListWhatTheirRestDueDateIndexSignAndSettlingDocumentAllow)
{
    for (const CazClient &c : CazuriClient)
    {
        SCOPED_TRACE(c.Caz);
        conn->StartTransaction();
        // A code in tmp_manevra changes what is listed: 8201 has rest 0 and appears only when its
        // code is there. Leftover rows would therefore upset the cases that expect it absent.
        conn->ExecSQL("DELETE FROM tmp_manevra");
        if (c.Pregatire)
        {
            const std::string sql = c.Pregatire;
            size_t de = 0;
            // Walks the pieces between semicolons, the last of which needs none. For "a;b" the
            // first pass runs "a" and moves to position 2; the search then finds nothing, but 2 is
            // below the length 3, so "b" runs too. A trailing semicolon leaves the position at the
            // length and ends the loop without an empty statement.
            for (size_t la; (la = sql.find(';', de)) != std::string::npos || de < sql.size(); de = la + 1)
            {
                // Moving the end to the text's length also keeps the loop finite: npos + 1 would
                // wrap to 0 and start again from the first statement.
                if (la == std::string::npos)
                    la = sql.size();
                conn->ExecSQL(String::fromStdString(sql.substr(de, la - de)));
            }
        }
        TObligPIFFiltru p = Filtru();
        // A case without a filter change holds an empty std::function, and calling that would
        // throw.
        if (c.Filtru)
            c.Filtru(p);
        const auto [n, valoare] = Randuri(c.Text(p), c.Oblig, c.Coloana);
        // EXPECT and not ASSERT, since a fatal failure would leave the test body at once, skipping
        // the Rollback and the remaining cases.
        EXPECT_EQ(n, c.Randuri);
        // With no rows the aggregate is null, so there is no value to compare.
        if (c.Randuri > 0)
        {
            EXPECT_EQ(valoare, c.Valoare);
        }
        // Undoes updates as well as inserts. The case that marks emulation 8801 as taken over is
        // followed by one expecting 250.00, which holds only if that emulation is open again.
        conn->Rollback();
    }
}

// Needs no matching data: it checks that each text is valid SQL for the server and that its
// columns have the expected names in the expected order.
TEST_F(VObligClientDb, EveryClientBuilderOpensOnTheServerWithTheColumnsThePickerReadsByName)
{
    const String c36 = "CODOBLIGPIF,DOC,NRDOC,DATADOC,VALOARE,REST,TERMEN,PRELUAT,RAMAS,CODSTINGATOR,SEMNIFCODSTINS,"
                       "SIMBOLCONT,ICONT,CODMONEDA,SIMBOLMONEDA,CURS,TVA,CODLOCATIE,SEDIU,SUBUNITATEA,DEN_SUBUNIT,"
                       "PROCTVAAVANS,TIPDOC,CODDOC,COEFPROVIZION,NUMEAGENT,OBS,ROSU,CODCENTRU,DENCENTRU,SERIADOC,"
                       "CURSISTORIC,OBIECTTRANZSTINS,CODANALIZANOD,ORDONANTARE,PLATA_MT";
    // The collections of every partner also have to say whose they are, so that text carries two
    // more columns, CODPART and DEN_PART, right after DENCENTRU: 38 instead of 36.
    String c38 = c36;
    c38.replace("DENCENTRU,", "DENCENTRU,CODPART,DEN_PART,");
    const struct
    {
        const char *Nume;
        TBuilder Text;
        // Whether the built text opens with its own parenthesis. Code that embeds the text depends
        // on this, so a change in either direction fails the test.
        bool Paranteze;
        String Coloane;
    } surse[] = {
        {"V_OBLIG_CLIENT_IESIRI", V_OBLIG_CLIENT_IESIRI, false, c36},
        {"V_OBLIG_CLIENT_NC", V_OBLIG_CLIENT_NC, true, c36},
        {"V_OBLIG_CLIENT_COMPENS", V_OBLIG_CLIENT_COMPENS, true, c36},
        {"V_OBLIG_CLIENT", V_OBLIG_CLIENT, false, c36},
        {"V_OBLIG_CLIENT_ICONT_10", V_OBLIG_CLIENT_ICONT_10, true, c36},
        {"V_OBLIG_CLIENT_LITIGII", V_OBLIG_CLIENT_LITIGII, true, c36},
        {"V_OBLIG_CLIENT_INCURS", V_OBLIG_CLIENT_INCURS, true, c36},
        {"V_OBLIG_ALL_CLIENT_INCURS", V_OBLIG_ALL_CLIENT_INCURS, true, c38},
        {"V_AVANS_CLIENT", V_AVANS_CLIENT, false, c36},
        {"V_AVANS_CLIENT_NC_ROSU", V_AVANS_CLIENT_NC_ROSU, true, c36},
        {"V_AVANS_CLIENT_FACTURA", V_AVANS_CLIENT_FACTURA, false, c36},
        {"V_AVANS_CLIENT_FACTURA_PTCOMPENS", V_AVANS_CLIENT_FACTURA_PTCOMPENS, false, c36},
        {"V_AVANS_CLIENT_ROSU_FACTURA_PTCOMPENS", V_AVANS_CLIENT_ROSU_FACTURA_PTCOMPENS, false, c36},
        {"V_GARANTIE_CLIENT", V_GARANTIE_CLIENT, false, c36},
        {"V_AVANS_CLIENT_PE_COMENZI", V_AVANS_CLIENT_PE_COMENZI, false, c36},
    };
    // Both modes are opened because StingereTVA alters the amounts a text computes, and an error
    // could sit in just one of the variants.
    for (const bool tva : {false, true})
        for (const auto &s : surse)
        {
            SCOPED_TRACE(std::string(s.Nume) + (tva ? " VAT only" : ""));
            TObligPIFFiltru p = Filtru();
            p.StingereTVA = tva;
            const String text = s.Text(p);
            // Copy counts from 1, so this takes the first character. Only the opening parenthesis
            // is looked at; an unbalanced one would surface when the query is opened.
            EXPECT_EQ(Copy(text, 1, 1) == "(", s.Paranteze);
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(conn);
            // LIMIT 0 makes the server parse the text and resolve its columns while returning no
            // rows, which is enough to read the field list. The extra parentheses are harmless
            // around a text that already has its own.
            q.SetSQLText("SELECT * FROM (" + Sql(text) + ") V LIMIT 0");
            EXPECT_NO_THROW(q.Open());
            String coloane;
            // Names are upper-cased because PostgreSQL folds unquoted identifiers to lower case,
            // while the expected lists are in capitals.
            for (int i = 0; i < q.FieldCount(); ++i)
                coloane += (i ? "," : "") + q.Fields(i)->FieldName().toUpper();
            EXPECT_EQ(coloane, s.Coloane);
        }
}
