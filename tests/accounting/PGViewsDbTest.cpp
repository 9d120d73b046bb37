// The texts of partner obligations and balances opened on the sandbox: the names they give on Oracle, which
// obligations each lists and with what rest, and balances equal to sums worked out by hand from the fixture.
#include "accounting/treasury/PGViews.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "platform/db/Fields.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include <functional>
#include <vector>

namespace
{
// The order matters as much as the names, because the test below compares by position. Index 19 is
// the one place where the drawer's text uses another name.
const char *const Coloane22[] = {"CODOBLIGPIF", "DOC",          "NRDOC",        "DATADOC",     "VALOARE",
                                 "REST",        "TERMEN",       "PRELUAT",      "RAMAS",       "CODSTINGATOR",
                                 "SEMNIFCODSTINS", "SIMBOLCONT", "ICONT",       "CODMONEDA",   "SIMBOLMONEDA",
                                 "CURS",        "TVA",          "CODLOCATIE",   "SEDIU",       "SUBUNITATEA",
                                 "DEN_SUBUNIT", "PROCTVAAVANS"};

class PGViewsDb : public DataFixture
{
protected:
    void SetUp() override
    {
        // The base fixture must be set up first, as NewConnection comes from it.
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        // These session values decide what the texts list: with March 2024 as the working month,
        // supplier and client invoices dated in April are left out until a test moves LunaLucru.
        conn->VS.g_Subunitate = 1;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        // The PGViews functions take no connection as argument, so the session they are built for
        // has to be reachable through this global. Changing conn->VS later changes the text they
        // give next.
        Qlv32_MainSQLConnection = conn;
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }

    // "code:value:rest" of each row, in code order.
    String Randuri(const String &Text, int64_t Part)
    {
        // Partner and currency are set again on each call, so a currency chosen earlier in a test
        // does not last through this helper. The euro check at the end of
        // OpenObligationsOfEachSide opens its own query for that reason.
        SetPartenerCurent(Part, conn);
        SetMonedaCurenta(-1, conn);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        // The alias X is added here, so a text that already ends in its own alias, such as the
        // drawer's, cannot be passed in. The ordering makes the joined string stable.
        q.SetSQLText("SELECT CODOBLIGPIF, VALOARE, REST FROM " + Text + " X ORDER BY CODOBLIGPIF");
        q.Open();
        String r;
        for (q.First(); !q.Eof(); q.Next())
            r += (r.isEmpty() ? "" : ";") + q.Fields(0)->AsString() + ":" + q.Fields(1)->AsString() + ":" +
                 q.Fields(2)->AsString();
        return r;
    }

    // Supplier 8002 and client 8003 in March 2024, each obligation varying one condition.
    void SeedObligatii()
    {
        // Documents, general entries and obligations are linked by code: invoice 8001 has entry
        // 8201 and obligation 8301, client invoice 8101 has 8211 and 8311. Obligations 8302 and
        // 8313 are negative, 8303, 8312 and 8313 belong to April, and 8314 and 8315 are settled
        // and differ only in that 8314 is put in TMP_MANEVRA.
        for (const char *s : {
                 "INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, codpart, anulat, prefixdoc, subunitatea, an, "
                 "luna, operat) VALUES (8001, 1, 1, '2024-03-05', 8002, 0, 'NIR', 1, 2024, 3, 1),"
                 "(8002, 1, 2, '2024-03-06', 8002, 0, 'NIR', 1, 2024, 3, 1),"
                 "(8003, 1, 3, '2024-04-01', 8002, 0, 'NIR', 1, 2024, 4, 1)",
                 "INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, anulat, prefixdoc, subunitatea, an, "
                 "luna, operat) VALUES (8101, 1, 11, '2024-03-05', 8003, 0, 'FCT', 1, 2024, 3, 1),"
                 "(8102, 1, 12, '2024-04-02', 8003, 0, 'FCT', 1, 2024, 4, 1),"
                 "(8103, 1, 13, '2024-04-03', 8003, 0, 'FCT', 1, 2024, 4, 1),"
                 "(8104, 1, 14, '2024-03-04', 8003, 0, 'FCT', 1, 2024, 3, 1),"
                 "(8105, 1, 15, '2024-03-04', 8003, 0, 'FCT', 1, 2024, 3, 1)",
                 "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, tva, semnificatie, proctvaavans) "
                 "VALUES (8201, 1, 8001, 0, 1, 0, 100, 0), (8202, 1, 8002, 0, 1, 0, 100, 0),"
                 "(8203, 1, 8003, 0, 1, 0, 100, 0), (8211, 1, 8101, 0, 1, 0, 200, 0),"
                 "(8212, 1, 8102, 0, 1, 0, 200, 0), (8213, 1, 8103, 0, 1, 0, 200, 0),"
                 "(8214, 1, 8104, 0, 1, 0, 200, 0), (8215, 1, 8105, 0, 1, 0, 200, 0)",
                 "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, "
                 "rest, resttva) VALUES (8301, 8201, 8002, 100, 2, 1190, 0, 1190, 0),"
                 "(8302, 8202, 8002, 100, 2, -500, 0, -500, 0),"
                 "(8303, 8203, 8002, 100, 2, 700, 0, 700, 0),"
                 "(8311, 8211, 8003, 200, 3, 1000, 0, 1000, 0),"
                 "(8312, 8212, 8003, 200, 3, 200, 0, 200, 0),"
                 "(8313, 8213, 8003, 200, 3, -150, 0, -150, 0),"
                 "(8314, 8214, 8003, 200, 3, 400, 0, 0, 0),"
                 "(8315, 8215, 8003, 200, 3, 400, 0, 0, 0)",
                 // a session not taken over paid 300 of the client invoice, one taken over 100
                 "INSERT INTO emulare (codemulare, preluat) VALUES (8401, 0), (8402, 1)",
                 "INSERT INTO emulstingeri (codemulstingere, codemulare, codobligpif, valoare) VALUES "
                 "(8411, 8401, 8311, 300), (8412, 8402, 8311, 100)",
             })
            Exec(s);
        // The table is emptied first so that 8314 is its one entry; a leftover code could keep
        // another settled obligation in the list.
        CurataTabla("TMP_MANEVRA", conn);
        Exec("INSERT INTO tmp_manevra (codunic) VALUES (8314)");
        // The server keeps its own subunit next to the one in conn->VS. The storno text follows
        // this one, as the switch to 2 shows later.
        Exec("SELECT qlv_set_global('SUBUNITATE', '1')");
    }

    TQlvSQLConnection *conn = nullptr;
};

// Compares texts without opening a query, so the sandbox needs none of these views. The flag has
// to be changed before the functions are called, because it is read while the text is built.
TEST_F(PGViewsDb, OnOracleTheTextsAreTheViewNames)
{
    Quelvar_POSTGRES = false;
    const struct
    {
        // The functions are stored, not their results, so each text is built inside the loop. The
        // expected names are compared exactly, including the trailing space of V_OBLIG_CLIENT and
        // the empty texts of the supplier components.
        std::function<String()> F;
        const char *Nume;
    } cazuri[] = {
        {PGViews::V_OBLIG_FURN, "<OWNER>.V_OBLIG_FURN"},
        {PGViews::V_OBLIG_CLIENT, "<OWNER>.V_OBLIG_CLIENT "},
        {PGViews::V_OBLIG_FURN_INTRARI, ""},
        {PGViews::V_OBLIG_FURN_NC, ""},
        {PGViews::V_OBLIG_FURN_COMPENS, ""},
        {PGViews::V_AVANS_FURN_FACTURABILE, "<OWNER>.V_AVANS_FURN_FACTURABILE"},
        {PGViews::V_AVANS_FURN_TREZOR, "<OWNER>.V_AVANS_FURN_TREZOR"},
        {PGViews::V_INTRARI_ROSU_FURN, "<OWNER>.V_INTRARI_ROSU_FURN"},
        {PGViews::V_AVANS_CLIENT_FACTURABILE, "<OWNER>.V_AVANS_CLIENT_FACTURABILE"},
        {PGViews::V_AVANS_CLIENT_TREZOR, "<OWNER>.V_AVANS_CLIENT_TREZOR"},
        {PGViews::V_IESIRI_ROSU_CLIENT, "<OWNER>.V_IESIRI_ROSU_CLIENT"},
        {PGViews::V_SERTARCEC_CLIENT, "<OWNER>.V_SERTARCEC_CLIENT"},
        {PGViews::V_SOLDPART, "<OWNER>.V_SOLDPART"},
        {PGViews::V_SOLDPART_TRANZACTII, "<OWNER>.V_SOLDPART_TRANZACTII"},
        {PGViews::V_SOLDPARTPREC_EXT, "<OWNER>.V_SOLDPARTPREC_EXT"},
        {PGViews::V_SOLDPART_DE_STINS, "<OWNER>.V_SOLDPART_DE_STINS"},
        {PGViews::V_SOLDPART_STINGERI, "<OWNER>.V_SOLDPART_STINGERI"},
        {PGViews::V_SOLDPART_STINGERI_TREZOR, "<OWNER>.V_SOLDPART_STINGERI_TREZOR"},
        {PGViews::V_SOLDPART_STINGERI_COMPENS, "<OWNER>.V_SOLDPART_STINGERI_COMPENS"},
        {PGViews::V_OBJART_EXT, "<OWNER>.V_OBJART_EXT"},
        {PGViews::V_TAXE_FACTURABILE, "<OWNER>.V_TAXE_FACTURABILE"},
    };
    for (const auto &c : cazuri)
    {
        EXPECT_EQ(c.F(), String(c.Nume));
    }
    // the client components are read only through V_OBLIG_CLIENT and keep their text
    for (const auto &f : {PGViews::V_OBLIG_CLIENT_IESIRI, PGViews::V_OBLIG_CLIENT_NC, PGViews::V_OBLIG_CLIENT_COMPENS})
    {
        // Pos counts from 1 and gives 0 when nothing is found, so any value above 0 means the full
        // query text is still there.
        EXPECT_GT(Pos("FROM OBLIGPIF O", f()), 0);
    }
}

TEST_F(PGViewsDb, ObligationTextsHaveTheColumnsInOrder)
{
    SeedObligatii();
    for (const String &t : {PGViews::V_OBLIG_FURN(), PGViews::V_OBLIG_CLIENT(), PGViews::V_AVANS_FURN_FACTURABILE(),
                            PGViews::V_AVANS_FURN_TREZOR(), PGViews::V_INTRARI_ROSU_FURN(),
                            PGViews::V_AVANS_CLIENT_FACTURABILE(), PGViews::V_AVANS_CLIENT_TREZOR(),
                            PGViews::V_IESIRI_ROSU_CLIENT(), PGViews::V_SERTARCEC_CLIENT()})
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        // the drawer's text carries its alias
        const bool sertar = Pos(") SERTARCEC_CLIENT", t) > 0;
        q.SetSQLText("SELECT * FROM " + t + (sertar ? "" : " X"));
        q.Open();
        // Stops the test on a wrong number of columns, as the loop below would otherwise read
        // fields that do not exist.
        ASSERT_EQ(q.FieldCount(), 22);
        for (int i = 0; i < 22; ++i)
        {
            // Names are compared in upper case, since PostgreSQL folds unquoted names to lower
            // case while the list is written the Oracle way.
            const String nume = (i == 19 && sertar) ? String("SUBUNITATE") : String(Coloane22[i]);
            EXPECT_EQ(q.Fields(i)->FieldName().toUpper(), nume) << i;
        }
    }
}

TEST_F(PGViewsDb, OpenObligationsOfEachSide)
{
    SeedObligatii();
    // For the client, 8311 has a rest of 1000 - 300 = 700: the 300 belongs to a session with
    // preluat 0, while the 100 of the session already taken over is not subtracted again. Storno
    // rows change sign, -500 to 500 and -150 to 150, and the client storno is listed although it
    // is dated in April.
    const struct
    {
        const char *Caz;
        std::function<String()> F;
        int64_t Part;
        const char *Randuri;
    } cazuri[] = {
        // the negative invoice and next month's are left out
        {"supplier invoices", PGViews::V_OBLIG_FURN, 8002, "8301:1190:1190"},
        {"supplier storno positive", PGViews::V_INTRARI_ROSU_FURN, 8002, "8302:500:500"},
        // the pending emulation session lowers the rest; the settled code in TMP_MANEVRA stays with 0, the other
        // settled one and next month's invoice go
        {"client invoices", PGViews::V_OBLIG_CLIENT, 8003, "8311:1000:700;8314:400:0"},
        {"client storno of next month", PGViews::V_IESIRI_ROSU_CLIENT, 8003, "8313:150:150"},
        {"other partner", PGViews::V_OBLIG_CLIENT, 8002, ""},
    };
    for (const auto &c : cazuri)
    {
        EXPECT_EQ(Randuri(c.F(), c.Part), String(c.Randuri)) << c.Caz;
    }
    // With the filter table empty, settled obligation 8314 loses the reason it was listed and
    // disappears like 8315.
    CurataTabla("TMP_MANEVRA", conn);
    EXPECT_EQ(Randuri(PGViews::V_OBLIG_CLIENT(), 8003), String("8311:1000:700")) << "filter emptied";
    Exec("SELECT qlv_set_global('SUBUNITATE', '2')");
    EXPECT_EQ(Randuri(PGViews::V_INTRARI_ROSU_FURN(), 8002), String()) << "storno of subunit 1 seen from 2";
    // Moving the working month to April adds invoice 8303 to the supplier's list. The server's
    // subunit is still 2 at this point, so that value does not restrict the supplier invoices as
    // it does the storno.
    conn->VS.LunaLucru = 4;
    EXPECT_EQ(Randuri(PGViews::V_OBLIG_FURN(), 8002), String("8301:1190:1190;8303:700:700")) << "April";
    // The partner is still 8002 from the last call of Randuri, so the currency is the one thing
    // that changes, and the two lei obligations just listed both go.
    SetMonedaCurenta(2, conn);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("SELECT COUNT(*) FROM " + PGViews::V_OBLIG_FURN() + " X");
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 0) << "a lei obligation under a euro session";
}

// Adds the accounting rows behind the monthly balances to the obligations fixture. The partners
// 8504 to 8507 are kept apart so that each shows one kind of source, with 8507 combining several.
class SoldPartDb : public PGViewsDb
{
protected:
    void SetUp() override
    {
        PGViewsDb::SetUp();
        // The false argument makes the settings last for the whole session instead of one
        // transaction; otherwise the queries that run afterwards would not see them. The balance
        // is built from the current month, March, and the rests stored for the previous one,
        // February.
        Exec("SELECT set_config('PKG_GLOBALS.ANTEMP', '2024', false), set_config('PKG_GLOBALS.LUNATEMP', '3', false),"
             " set_config('PKG_GLOBALS.ANPRECEDENT', '2024', false),"
             " set_config('PKG_GLOBALS.LUNAPRECEDENTA', '2', false)");
        // Both work tables can influence the result, so they must be empty before a balance is
        // read.
        CurataTabla("TMP_INFOSTINSE", conn);
        CurataTabla("TMP_CURS_REGULARIZAT_LUNA", conn);
        // Zero sets no limit to one partner; BalancesOfTheMonth later gives 8505 and sees every
        // other partner's balance vanish.
        Exec("SELECT pkg_nompart_set_codpart_sold_analizat(0)");
        // Some rows are here to be ignored. Invoice 8503 is annulled, so its 999 must not appear.
        // Obligation 8551 has a January rest of 1000 beside February's 33.33, and only the
        // previous month's may enter March. Of the two regularised rates for the euro invoice, the
        // type 46 row with 5 applies and the type 45 row with 7 does not.
        for (const char *s : {
                 "INSERT INTO nmonede (codmoneda, simbol) VALUES (0, 'LEI'), (2, 'EUR') ON CONFLICT DO NOTHING",
                 // partner 8504: a client invoice of 1000 collected in full by a bank line of the month
                 "INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, anulat, subunitatea, an, luna, operat, "
                 "rivuvi) VALUES (8501, 1, 1, '2024-03-05', 8504, 0, 1, 2024, 3, 1, 0),"
                 "(8502, 1, 2, '2024-03-05', 8507, 0, 1, 2024, 3, 1, 0),"
                 "(8503, 1, 3, '2024-03-05', 8507, 1, 1, 2024, 3, 1, 0)",
                 "INSERT INTO trezor (codtrezor, tipdoc, operat, an, luna, subunitatea) VALUES "
                 "(8511, 30, 1, 2024, 3, 1)",
                 "INSERT INTO trezor1 (codtrezor1, codtrezor, an, luna, initializari) VALUES (8512, 8511, 2024, 3, 0),"
                 "(8513, 8511, 2024, 3, 0), (8514, 8511, 2024, 3, 0)",
                 "INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, codpart, anulat, subunitatea, an, luna, "
                 "operat) VALUES (8521, 1, 1, '2024-03-05', 8507, 0, 1, 2024, 3, 1)",
                 "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, tva, semnificatie) VALUES "
                 "(8531, 1, 8501, 0, 1, 0, 200), (8532, 30, 8512, 0, 1, 0, 400), (8533, 30, 8513, 0, 1, 0, 500),"
                 "(8534, 1, 8502, 2, 4.9735, 0, 200), (8535, 1, 8521, 0, 1, 0, 100), (8536, 30, 8514, 0, 1, 0, 300),"
                 "(8537, 1, 8503, 0, 1, 0, 200), (8538, 1, 0, 0, 1, 0, 1200), (8539, 1, 0, 0, 1, 0, 1301),"
                 "(8540, 1, 0, 0, 1, 0, 200), (8529, 1, 0, 0, 1, 0, 100)",
                 "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest) VALUES "
                 "(8541, 8531, 8504, 200, 3, 1000, 0),"
                 "(8542, 8532, 8504, 400, 3, 1000, 0),"
                 // a cheque in course settled by the same bank line, and a supplier invoice settled by a collection
                 "(8543, 8533, 8504, 500, 3, 250, 0),"
                 "(8544, 8529, 8504, 100, 3, 80, 0),"
                 // partner 8507: a euro invoice, a supplier invoice paid in part, an annulled invoice
                 "(8545, 8534, 8507, 200, 3, 100.37, 100.37),"
                 "(8546, 8535, 8507, 100, 2, 250.10, 150.05),"
                 "(8547, 8536, 8507, 300, 2, 100.05, 0),"
                 "(8548, 8537, 8507, 200, 3, 999, 999),"
                 // previous month's rests: an accounting note and a compensation on index 6, a client invoice
                 "(8549, 8538, 8505, 1200, 6, 100, 100),"
                 "(8550, 8539, 8506, 1301, 6, 40, 40),"
                 "(8551, 8540, 8507, 200, 3, 33.33, 33.33)",
                 "INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES "
                 "(8561, 8541, 8542, 1000), (8562, 8543, 8542, 250), (8563, 8544, 8542, 80), (8564, 8546, 8547, 100.05)",
                 "INSERT INTO obligpifluna (codobligpif, an, luna, rest, resttva) VALUES (8549, 2024, 2, 100, 0),"
                 "(8550, 2024, 2, 40, 0), (8551, 2024, 2, 33.33, 0), (8551, 2024, 1, 1000, 0)",
                 // the euro invoice's rate regularised for March
                 "INSERT INTO reg (codreg, tipreg, an, luna, curs) VALUES (8571, 46, 2024, 3, 5), (8572, 45, 2024, 3, 7)",
                 "INSERT INTO reg1 (codreg1, codreg, codgeneral, cont) VALUES (8573, 8571, 8534, 3), (8574, 8572, 8534, 3)",
             })
            Exec(s);
    }
    // "icont/currency:lei:currency" of the partner's rows.
    String Sold(int64_t Part, const String &Text = PGViews::V_SOLDPART())
    {
        // The default text is built anew for each call, so it follows the session as it is then.
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        // Rounding and the cast to text happen on the server, so the amounts arrive with a decimal
        // point whatever separator the client uses, and can be compared as strings. Rows in lei
        // show 0.00 in the currency column.
        q.SetSQLText("SELECT ICONT, CODMONEDA, ROUND(SOLDLEI, 2)::text, ROUND(SOLDVALUTA, 2)::text FROM " + Text +
                     " VSP WHERE CODPART = " + IntToStr(Part) + " ORDER BY ICONT, CODMONEDA");
        q.Open();
        String r;
        for (q.First(); !q.Eof(); q.Next())
            r += (r.isEmpty() ? "" : ";") + q.Fields(0)->AsString() + "/" + q.Fields(1)->AsString() + ":" +
                 q.Fields(2)->AsString() + ":" + q.Fields(3)->AsString();
        return r;
    }
};

// Each expected string groups the partner's rows by account index and currency; a pair whose
// amounts cancel still gives a row with zeros.
TEST_F(SoldPartDb, BalancesOfTheMonth)
{
    // The signs differ between sources on index 6: the accounting note of 100 gives -100.00, the
    // compensation of 40 gives 40.00. For 8507, index 2 is -250.10 + 100.05 = -150.05, and the
    // euro row is 100.37 x 5 = 501.85, not 100.37 x 4.9735 from the invoice's own rate.
    const struct
    {
        const char *Caz;
        int64_t Part;
        const char *Randuri;
    } cazuri[] = {
        // +1000 invoiced, -1000 collected; the settled cheque in course and the supplier invoice settled by a
        // collection add nothing
        {"rows that cancel", 8504, "3/0:0.00:0.00"},
        {"accounting note on index 6", 8505, "6/0:-100.00:0.00"},
        {"compensation on index 6", 8506, "6/0:40.00:0.00"},
        // -250.10 invoiced + 100.05 paid on index 2; 100.37 EUR at the regularised 5 and 33.33 of February's rest
        // on index 3, the annulled invoice left out
        {"several sources", 8507, "2/0:-150.05:0.00;3/0:33.33:0.00;3/2:501.85:100.37"},
    };
    for (const auto &c : cazuri)
    {
        EXPECT_EQ(Sold(c.Part), String(c.Randuri)) << c.Caz;
    }
    // an independent sum over the fixture: -250.10 + 100.05 + 100.37 * 5 + 33.33
    EXPECT_EQ(Val("SELECT ROUND(SUM(SOLDLEI), 2)::text FROM " + PGViews::V_SOLDPART() + " V WHERE CODPART = 8507"),
              "385.13");
    // Restricts the text itself to one partner, so asking for 8507 finds nothing although its rows
    // have not changed.
    Exec("SELECT pkg_nompart_set_codpart_sold_analizat(8505)");
    EXPECT_EQ(Sold(8507), String()) << "another partner analysed";
    EXPECT_EQ(Sold(8505), String("6/0:-100.00:0.00"));
}

// Checks the function the program calls, not the text: it must add the partner's rows over all
// indexes and currencies to the same 385.13.
TEST_F(SoldPartDb, PartnerBalanceReadsTheText)
{
    g_AnLuna = new TAnLunaObj;
    // Set before SetLucru, so that choosing the month here does not also send it to the server.
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 3});
    EXPECT_NEAR(GetSoldPartener(8507), 385.13, 1e-9);
    EXPECT_NEAR(GetSoldPartener(8504), 0, 1e-9);
    // Partner 8507 has no documents in February, so the balance is the rest stored for January,
    // 1000. March used February's 33.33 instead, which shows that the stored month moves with the
    // working month.
    g_AnLuna->SetLucru({2024, 2});
    EXPECT_NEAR(GetSoldPartener(8507), 1000, 1e-9) << "January's rest only";
    delete g_AnLuna;
    // Cleared after the delete so that a later test does not find a pointer to a destroyed object.
    g_AnLuna = nullptr;
}
} // namespace

TEST_F(PGViewsDb, TaxesBillableWithAnArticleAreTheMonthsBillableOnesOncePerTaxWithTheirMatchCount)
{
    // article 8601 (object 8611) with excise 8701 and tax codes 8701 and 8702 in force in March; tax 8703 not billable,
    // 8704 billable from April only; the billing service is the object 8621 of article 8602
    for (const char *s : {
             "INSERT INTO num (codum, den_um, tipum) VALUES (8601, 'buc', 3) ON CONFLICT DO NOTHING",
             "INSERT INTO nart (codarticol, den_articol, codum, codexternart, sufixcodextern) VALUES "
             "(8601, 'Bere', 8601, 'B', '-1'), (8602, 'Taxa ambalaj', 8601, 'T', NULL)",
             "INSERT INTO nartobj (codobiect, codarticol, denumire, masa, volum) VALUES (8611, 8601, 'Bere 0.5', 0.5, 0.6), "
             "(8621, 8602, 'Taxa SGR', 0, 0)",
             "INSERT INTO nart1 (codnart1, codarticol, codaccize, codtaxa1, codtaxa2, anstart, lunastart) VALUES "
             "(8601, 8601, 8701, 8701, 8702, 2024, 1), (8602, 8601, 8703, 8704, NULL, 2024, 4)",
             "INSERT INTO ntaxe (codtaxa, den_taxa, tippart, centralizat) VALUES (8701, 'SGR', 1, 0), (8702, 'Eco', 2, 1), "
             "(8703, 'Nefacturabila', 1, 0), (8704, 'Din aprilie', 1, 0)",
             "INSERT INTO ntaxe1 (codntaxe1, codtaxa, valoare, facturabil, codservfact, jvanz, anstart, lunastart) VALUES "
             "(8701, 8701, 0.5, 1, 8621, NULL, 2024, 1), (8702, 8702, 0.1, 1, 8621, 0, 2024, 2), "
             "(8703, 8703, 9, 0, 8621, 1, 2024, 1), (8704, 8704, 7, 1, 8621, 1, 2024, 4)",
         })
        Exec(s);
    // Two preparations are needed before the text gives rows: the server works out its
    // configuration for the month, then the article's object is chosen. The text takes neither as
    // a parameter.
    Exec("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    Exec("SELECT pkg_selectarticole_set_obiect_taxe_facturare(8611)");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    // No alias is added here, unlike for the obligation texts.
    q.SetSQLText("SELECT  * FROM " + PGViews::V_TAXE_FACTURABILE() + " ORDER BY VALOARE");
    q.Open();
    std::vector<String> r;
    // Joins the fields that tell the two source objects apart: CODOBIECT is the billing service
    // 8621, while MASA is 0,5 from the article's object 8611 and not the service's 0.
    for (q.First(); !q.Eof(); q.Next())
        r.push_back(q.FieldByName("VALOARE")->AsString() + ":" + q.FieldByName("NR")->AsString() + ":" +
                    q.FieldByName("JVANZ")->AsString() + ":" + q.FieldByName("TIPPART")->AsString() + ":" +
                    q.FieldByName("CODOBIECT")->AsString() + ":" + q.FieldByName("MASA")->AsString());
    // The 0.5 tax is reached through both the excise code and the first tax code, so it comes once
    // with NR 2 instead of as two rows. The 0.1 tax matches once and keeps its JVANZ of 0, so only
    // a null becomes 1. The commas come from AsString, unlike the balances, which are cast to text
    // on the server.
    EXPECT_EQ(r, (std::vector<String>{"0,1:1:0:2:8621:0,5", "0,5:2:1:1:8621:0,5"}))
        << "the excise and a tax code match 8701 once with NR 2; a null JVanz reads 1; 8703 and 8704 are out";
    EXPECT_EQ(q.FieldCount(), 40);

    TQlvDBSQLTable o(nullptr);
    o.SetConnection(conn);
    o.SetSQLText("SELECT CODEXTERNART, PROCTVA, CODGRUPA FROM " + PGViews::V_OBJART_EXT() + " X WHERE CODOBIECT = 8611");
    o.Open();
    ASSERT_EQ(o.RecordCount(), 1);
    // The external code is put together from code "B" and suffix "-1". The -1 expected for PROCTVA
    // below is unrelated to it: it stands for a missing rate.
    EXPECT_EQ(o.Fields(0)->AsString(), "B-1");
    EXPECT_EQ(o.Fields(1)->AsString(), "-1") << "no VAT rate in force";
    // The article was inserted without a group, and the text gives 0 in its place rather than
    // null.
    EXPECT_EQ(o.Fields(2)->AsString(), "0");
}
