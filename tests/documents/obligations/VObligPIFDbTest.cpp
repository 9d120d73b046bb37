// The open supplier obligation texts opened on the sandbox: their columns by name, what each lists for the
// settling document and the picker's filters, and rests equal to an independent sum.
#include "documents/obligations/VObligPIF.h"

#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "nomenclatures/DBNBankCont.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"
#include "session/cContCon.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// These names are compared with the server's field list by position, so their order counts as much
// as their spelling. Index 29 is DENCENTRU, and the first 34 names stop at CODANALIZANOD, which
// leaves out ORDONANTARE and PLATA_MT; the calls of Primele rely on both positions.
const char *const Contract36[] = {"CODOBLIGPIF",
                                  "DOC",
                                  "NRDOC",
                                  "DATADOC",
                                  "VALOARE",
                                  "REST",
                                  "TERMEN",
                                  "PRELUAT",
                                  "RAMAS",
                                  "CODSTINGATOR",
                                  "SEMNIFCODSTINS",
                                  "SIMBOLCONT",
                                  "ICONT",
                                  "CODMONEDA",
                                  "SIMBOLMONEDA",
                                  "CURS",
                                  "TVA",
                                  "CODLOCATIE",
                                  "SEDIU",
                                  "SUBUNITATEA",
                                  "DEN_SUBUNIT",
                                  "PROCTVAAVANS",
                                  "TIPDOC",
                                  "CODDOC",
                                  "COEFPROVIZION",
                                  "NUMEAGENT",
                                  "OBS",
                                  "ROSU",
                                  "CODCENTRU",
                                  "DENCENTRU",
                                  "SERIADOC",
                                  "CURSISTORIC",
                                  "OBIECTTRANZSTINS",
                                  "CODANALIZANOD",
                                  "ORDONANTARE",
                                  "PLATA_MT"};

// Builds an expected column list from the first N contract names, so N may not exceed 36.
// DupaCentru is a zero-based index, and Extra goes in right after that name: Primele(36, 29,
// "CODPART") gives 37 names with CODPART between DENCENTRU and SERIADOC. With the default -1 the
// index never matches and the null Extra is not touched.
std::vector<String> Primele(int N, int DupaCentru = -1, const char *Extra = nullptr)
{
    std::vector<String> r;
    for (int i = 0; i < N; ++i)
    {
        r.push_back(Contract36[i]);
        if (i == DupaCentru)
            r.push_back(Extra);
    }
    return r;
}

// Fixture for the obligation texts. A test takes a filter from Filtru(), hands it to a builder,
// and reads the resulting text back through Randuri, Coloane or Scalar. Settings that are not in
// the filter reach the builders through the connection's session values and through globals such
// as KConst, TrezorDB and DBNBankCont, so a test that sets one of these also decides what later
// calls see.
class VObligPIFDb : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        // The work year and month end up as literals in the texts, as the "2024,3" in the Oracle
        // test shows. They also decide what is listed: invoice 7004 has no date and belongs to
        // month 4, so the work month 3 is what keeps it out.
        conn->VS.g_Subunitate = 2;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        Qlv32_MainSQLConnection = conn;
        Seed();
    }
    void TearDown() override
    {
        // The table holds a plain pointer to the browse list, so the view is detached before
        // list.reset() destroys that list. A test that failed halfway through a case can still
        // arrive here with the module open.
        if (TrezorDB)
            TrezorDB->TrezorTable->SetCurrentView(nullptr);
        // Releasing goes on until the global itself is null, so the next test starts without a
        // module even if this one left it allocated.
        while (TrezorDB)
            TQlvDBModule::ReleaseModule(TrezorDB);
        while (DBNBankCont)
            TQlvDBModule::ReleaseModule(DBNBankCont);
        list.reset();
        // KConst points into the object that k owns, so the global is cleared first and at no
        // moment refers to a destroyed object.
        KConst = nullptr;
        k.reset();
        DataFixture::TearDown();
    }

    // Supplier 2's documents of March 2024 (reference date 15.03.2024), each obligation varying one condition.
    void Seed()
    {
        // Ids link the rows: document 70xx has its ledger row 71xx in general, and the obligations
        // 72xx point to that ledger row. Several obligations can share one: 7201, 7206, 7207 and
        // 7215 all hang on 7101, and the guarantees 7212 and 7213 on 7110. Expected values
        // elsewhere are worked out from these numbers, for example 7201 with a rest of 1190
        // including 190 VAT, listed as 1000.00, so a changed amount must be followed through the
        // case tables.
        for (const char *s : {
                 "INSERT INTO nmonede (codmoneda, simbol) VALUES (0, 'LEI'), (2, 'EUR') ON CONFLICT DO NOTHING",
                 "INSERT INTO centrecost (codcentru, simbol, denumire) VALUES (7001, 'CC1', 'Centru unu')",
                 "INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, codpart, anulat, prefixdoc, seriadoc, "
                 "subunitatea, an, luna, operat, obs, ordonantat) VALUES "
                 "(7001, 1, 1, '2024-03-15', 2, 0, 'NIR', 'A', 2, 2024, 3, 1, 'pe data', 0),"
                 "(7002, 1, 2, '2024-03-16', 2, 0, 'NIR', 'A', 2, 2024, 3, 1, 'o zi dupa', 0),"
                 "(7003, 1, 3, NULL, 2, 0, 'NIR', 'A', 2, 2024, 3, 1, 'fara data', 0),"
                 "(7004, 1, 4, NULL, 2, 0, 'NIR', 'A', 2, 2024, 4, 1, 'luna viitoare', 0),"
                 "(7005, 1, 5, '2024-03-01', 2, 0, 'NIR', 'A', 2, 2024, 3, 1, 'in euro', 0),"
                 "(7006, 1, 6, '2024-03-01', 2, 0, 'NIR', 'A', 2, 2024, 3, 1, 'plati', 0),"
                 "(7007, 1, 7, '2024-03-01', 2, 0, 'NIR', 'A', 2, 2024, 3, 1, 'ordonantari', 1),"
                 "(7008, 1, 8, '2024-03-01', 2, 0, 'NIR', 'A', 2, 2024, 3, 1, 'ordonantat', 1),"
                 "(7009, 1, 9, '2024-03-01', 2, 0, 'NIR', 'A', 2, 2024, 3, 1, 'rosu', 0),"
                 "(7010, 1, 10, '2024-03-01', 2, 0, 'NIR', 'A', 2, 2024, 3, 1, 'garantii', 0),"
                 "(7011, 1, 11, '2024-03-01', 2, 0, 'NIR', 'A', 2, 2024, 3, 1, 'avans', 0)",
                 "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, tva, semnificatie, proctvaavans) "
                 "VALUES (7101, 1, 7001, 0, 1, 190, 100, 0), (7102, 1, 7002, 0, 1, 190, 100, 0),"
                 "(7103, 1, 7003, 0, 1, 190, 100, 0), (7104, 1, 7004, 0, 1, 190, 100, 0),"
                 "(7105, 1, 7005, 2, 0, 0, 100, 0), (7106, 1, 7006, 0, 1, 0, 100, 0),"
                 "(7107, 1, 7007, 0, 1, 0, 100, 0), (7108, 1, 7008, 0, 1, 0, 100, 0),"
                 "(7109, 1, 7009, 0, 1, -95, 100, 0), (7110, 1, 7010, 0, 1, 0, 120, 0),"
                 "(7111, 1, 7011, 0, 1, 95, 110, 9.5)",
                 "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, "
                 "rest, resttva, termen, codcentru) VALUES "
                 "(7201, 7101, 2, 100, 2, 1190, 190, 1190, 190, '2024-05-01', 7001),"
                 "(7202, 7102, 2, 100, 2, 1190, 190, 1190, 190, NULL, NULL),"
                 "(7203, 7103, 2, 100, 2, 1190, 190, 1190, 190, NULL, NULL),"
                 "(7204, 7104, 2, 100, 2, 1190, 190, 1190, 190, NULL, NULL),"
                 "(7205, 7105, 2, 100, 2, 100, 0, 100, 0, NULL, NULL),"
                 "(7206, 7101, 2, 100, 2, 200, 0, 0, 0, NULL, NULL),"
                 "(7207, 7101, 2, 100, 6, 300, 0, 300, 0, NULL, NULL),"
                 "(7208, 7106, 2, 100, 2, 1000, 0, 1000, 0, NULL, NULL),"
                 "(7209, 7107, 2, 100, 2, 1000, 0, 1000, 0, NULL, NULL),"
                 "(7210, 7108, 2, 100, 2, 500, 0, 500, 0, NULL, NULL),"
                 "(7211, 7109, 2, 100, 2, -500, -95, -500, -95, NULL, NULL),"
                 "(7212, 7110, 2, 120, 22, -100, 0, -100, 0, NULL, NULL),"
                 "(7213, 7110, 2, 120, 22, 100, 0, 100, 0, NULL, NULL),"
                 "(7214, 7111, 2, 110, 4, 1095, 95, 1095, 95, NULL, NULL),"
                 "(7215, 7101, 2, 100, 7, 300, 0, 300, 0, NULL, NULL)",
                 // a payment order of bank account 3 and an authorisation with two lines
                 "INSERT INTO plati (codplata, tipdoc, codbankcont) VALUES (7301, 0, 3), (7302, 1, 3)",
                 "INSERT INTO plati1 (codplati1, codplata, codobligpif, valoare, dincaretva, stinsa) VALUES "
                 "(7401, 7301, 7208, 300, 0, 0), (7402, 7302, 7209, 100, 0, 0), (7403, 7302, 7209, 150, 0, 0)",
                 // an undeposited and a deposited cheque of the same invoice
                 "INSERT INTO nsertar (codsertar, depus) VALUES (7501, 0), (7502, 1)",
                 "INSERT INTO nsertar1 (codnsertar1, codsertar, codobligpif, valoare) VALUES "
                 "(7601, 7501, 7208, 200), (7602, 7502, 7208, 50)",
             })
            conn->ExecSQL(s);
    }

    // The common starting filter: supplier 2, every currency, reference date 15.03.2024 and
    // document type 29, which the cases treat as a cash document. It is returned by value, so a
    // case can change its own copy without touching the next one.
    TObligPIFFiltru Filtru() const
    {
        TObligPIFFiltru p;
        p.FCodPart = 2;
        p.FCodMoneda = -1;
        p.FDataReferinta = EncodeDate(2024, 3, 15);
        p.FTipDoc = 29;
        p.Conn = conn;
        return p;
    }

    // Builder texts pass through here before they are run, because they may carry the <OWNER>
    // prefix, which is not SQL. Asserts that only search a text with Pos use it raw, prefix
    // included.
    String Sql(const String &Text) const { return GetSqlWithOwner(Text, false, String()); }

    // Count and rests (ordered, two decimals) of one obligation's rows in a text.
    std::pair<int, std::string> Randuri(const String &Text, int64_t Oblig, const char *Coloana = "REST")
    {
        // Wrapping the text in brackets works both for a bare SELECT and for a builder that
        // already returns a bracketed one. COUNT(*) counts rows while string_agg skips nulls, so a
        // null value shows up as a count larger than the number of listed values. Fixed formatting
        // makes any numeric column comparable as text: a flag 1 reads "1.00", and the two lines of
        // 7209 read "100.00,150.00". Ordering by the column's value keeps the result independent
        // of the row order the server picks.
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT COUNT(*), string_agg(to_char(" + String(Coloana) + ", 'FM9999999990.00'), ',' ORDER BY " +
                     Coloana + ") FROM (" + Sql(Text) + ") x WHERE x.CODOBLIGPIF = " + IntToStr(Oblig));
        q.Open();
        return {q.Fields(0)->AsInteger(), q.Fields(1)->AsString().toStdString()};
    }

    // LIMIT 0 makes the server parse the whole text and describe its columns without returning
    // rows, so this also proves that the text is valid SQL. The source is placed directly after
    // FROM, hence the caller supplies the brackets and the alias. Names are raised to upper case
    // because Postgres folds unquoted names to lower case.
    std::vector<std::string> Coloane(const String &Sursa)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT * FROM " + Sql(Sursa) + " LIMIT 0");
        q.Open();
        std::vector<std::string> r;
        for (int i = 0; i < q.FieldCount(); ++i)
            r.push_back(q.Fields(i)->FieldName().toUpper().toStdString());
        return r;
    }

    // The treasury module of a bank statement on that account, its header appended and not saved.
    void Extras(int64_t Cont)
    {
        // The tag 30 matches the FTipDoc 30 that the statement cases put in the filter. Assigning
        // list destroys the one from an earlier call, so that one must already be detached from
        // the table, as the case loop does after every case.
        TQlvDBModule::AllocModule(TrezorDB, &TTrezorDB::Make, conn);
        TrezorDB->SetTag(30);
        list = std::make_unique<BrowseList>(conn, "SELECT codtrezor FROM trezor ORDER BY codtrezor", "PKG_TREZOR");
        TQlvDBMasterTable *t = TrezorDB->TrezorTable;
        t->SetConnection(conn);
        t->SetCurrentView(list.get());
        t->Open();
        t->Append();
        // The account is set on the appended record in memory; no post follows, so the table
        // trezor gains no row and the caller undoes the record with Cancel.
        t->Fields(fTREZOR_CodBanca)->SetAsLargeInt(Cont);
    }

    // Puts one constant into a fresh TKConst and publishes it through the global KConst last, once
    // its value is complete. The previous k is destroyed by the assignment, so KConst should be
    // null by then; the case loop sees to that.
    void PlatiOrdFurn(const char *Valoare)
    {
        k = std::make_unique<TKConst>(nullptr, conn);
        TConstObj *o = k->GetConstObj("PlatiOrdFurn");
        o->Cod = 1;
        o->Valoare = Valoare;
        o->Virgina = false;
        KConst = k.get();
    }

    // Borrowed pointer: this class opens the connection but does not delete it.
    TQlvSQLConnection *conn = nullptr;
    // Owns the list that the treasury table uses as its current view, so it has to outlive that
    // use.
    std::unique_ptr<BrowseList> list;
    // Owns the constants that KConst points to while a case needs them.
    std::unique_ptr<TKConst> k;
};

// One supplier invoice and what the supplier obligations list shows of it.
struct CazFurn
{
    const char *Caz;
    int64_t Oblig;
    // Expected number of rows for this obligation, not for the whole list; with 0 the Rest field
    // is not compared.
    int Randuri;
    // Expected rests in the form Randuri returns: two decimals, ascending, separated by commas.
    const char *Rest = "";
    // Changes the case's copy of the base filter; null leaves it as Filtru() made it.
    std::function<void(TObligPIFFiltru &)> Filtru = nullptr;
    // When true, the obligation's code is put in tmp_manevra, which marks it as settled by the
    // document being edited. That is how 7206, with rest 0, becomes visible.
    bool Manevra = false;
    // Value of the constant PlatiOrdFurn; null runs the case with no constants object at all,
    // which is not the same as "0".
    const char *PlatiOrdFurn = nullptr;
    // Bank account of an open statement; -1 means that no treasury module is allocated.
    int64_t ContExtras = -1;
};

const CazFurn CazuriFurn[] = {
    {"dated on the reference date, due after it", 7201, 1, "1000.00"},
    {"dated a day after the reference date", 7202, 0},
    {"without a date", 7203, 1, "1000.00"},
    {"of the next month", 7204, 0},
    {"every currency with -1", 7205, 1, "100.00"},
    {"lei only with 0", 7205, 0, "", [](TObligPIFFiltru &p) { p.FCodMoneda = 0; }},
    {"lei listed with 0", 7201, 1, "1000.00", [](TObligPIFFiltru &p) { p.FCodMoneda = 0; }},
    {"rest 0 not settled by the document", 7206, 0},
    {"rest 0 settled by the document", 7206, 1, "0.00", nullptr, true},
    {"account index 6", 7207, 0},
    {"account index 6 even when settled", 7207, 0, "", nullptr, true},
    {"account index 7", 7215, 0},
    {"a pending payment line and an undeposited cheque reduce the rest", 7208, 1, "500.00"},
    {"a statement of the payment order's account sees the full rest", 7208, 1, "800.00",
     [](TObligPIFFiltru &p) { p.FTipDoc = 30; }, false, nullptr, 3},
    {"a statement of another account", 7208, 1, "500.00", [](TObligPIFFiltru &p) { p.FTipDoc = 30; }, false, nullptr,
     4},
    {"only pending payments: their amount less the drawer", 7208, 1, "100.00",
     [](TObligPIFFiltru &p) { p.DoarPlatiMT103 = true; }},
    {"only pending payments: an invoice without any", 7201, 0, "", [](TObligPIFFiltru &p) { p.DoarPlatiMT103 = true; }},
    {"only pending payments: a compensation keeps the rest", 7208, 1, "500.00",
     [](TObligPIFFiltru &p)
     {
         // Type 28 overrides the flag: the same invoice that gives 100.00 with type 29 gives
         // 500.00 here, the usual rest of 1000 - 300 - 200.
         p.DoarPlatiMT103 = true;
         p.FTipDoc = 28;
     }},
    {"two authorisation lines give two rows", 7209, 2, "100.00,150.00"},
    {"approved invoice without authorisation lines", 7210, 1, "500.00", nullptr, false, "0"},
    {"approved invoice without authorisation lines, PlatiOrdFurn 1", 7210, 0, "", nullptr, false, "1"},
    {"authorisation lines, PlatiOrdFurn 1", 7209, 2, "100.00,150.00", nullptr, false, "1"},
    {"unapproved invoice, PlatiOrdFurn 1", 7201, 1, "1000.00", nullptr, false, "1"},
    {"red invoice", 7211, 0},
    {"VAT only: the open VAT", 7201, 1, "190.00", [](TObligPIFFiltru &p) { p.StingereTVA = true; }},
};
} // namespace

// The cases run one after another on the same connection and the same seed, so the loop itself has
// to set up and undo whatever a case changes. SCOPED_TRACE names the case in a failure, and EXPECT
// lets the remaining cases run.
TEST_F(VObligPIFDb, SupplierObligationsListWhatTheirDocumentDateMonthCurrencyRestAndSettlingDocumentAllow)
{
    for (const CazFurn &c : CazuriFurn)
    {
        SCOPED_TRACE(c.Caz);
        // Clears the mark left by an earlier case; otherwise an obligation marked as settled would
        // stay marked in the cases after it.
        conn->ExecSQL("DELETE FROM tmp_manevra");
        if (c.Manevra)
            conn->ExecSQL("INSERT INTO tmp_manevra (codunic) VALUES (" + IntToStr(c.Oblig) + ")");
        // The constant and the statement module must be in place before V_OBLIG_FURN is called,
        // since the filter does not carry them.
        if (c.PlatiOrdFurn)
            PlatiOrdFurn(c.PlatiOrdFurn);
        if (c.ContExtras >= 0)
            Extras(c.ContExtras);
        // A new filter for every case, so a change such as FCodMoneda = 0 does not spread to the
        // next one.
        TObligPIFFiltru p = Filtru();
        if (c.Filtru)
            c.Filtru(p);
        const auto [n, rest] = Randuri(V_OBLIG_FURN(p), c.Oblig);
        EXPECT_EQ(n, c.Randuri);
        // With no rows the aggregate has nothing to join, so the rest is compared only when a row
        // is expected.
        if (c.Randuri > 0)
        {
            EXPECT_EQ(rest, c.Rest);
        }
        if (TrezorDB)
        {
            // Drops the unsaved header first, then detaches the view, and only then releases the
            // module. The next statement case allocates its own module with its own account, and
            // the cases in between run with none.
            TrezorDB->TrezorTable->Cancel();
            TrezorDB->TrezorTable->SetCurrentView(nullptr);
            TQlvDBModule::ReleaseModule(TrezorDB);
        }
        // Without this the cases that expect no constant would run with the value of the one
        // before.
        KConst = nullptr;
    }
}

// Checks the builder against a sum written separately in SQL over the same tables, so a seed
// amount can change without a literal to update. With the present seed it gives 1000 - 0 - 300 -
// 200 = 500.00.
TEST_F(VObligPIFDb, TheRestOfAPartlyCoveredInvoiceIsExactlyItsRestLessVATPendingPaymentsAndDrawer)
{
    // Only lines with stinsa 0 and cheques whose drawer has depus 0 are subtracted, and COALESCE
    // turns a null flag into 0, so an unset flag counts as pending. Invoice 7208 carries no VAT,
    // so the first subtraction is 0 here.
    const String independent =
        Scalar(conn, "SELECT to_char(o.rest - COALESCE(o.dincaretva, 0)"
                     " - (SELECT COALESCE(SUM(p1.valoare), 0) FROM plati1 p1 WHERE p1.codobligpif = o.codobligpif"
                     "    AND COALESCE(p1.stinsa, 0) = 0)"
                     " - (SELECT COALESCE(SUM(s1.valoare), 0) FROM nsertar1 s1 JOIN nsertar s ON s.codsertar ="
                     "    s1.codsertar WHERE s1.codobligpif = o.codobligpif AND COALESCE(s.depus, 0) = 0),"
                     " 'FM9999999990.00') FROM obligpif o WHERE o.codobligpif = 7208");
    EXPECT_EQ(Randuri(V_OBLIG_FURN_INTRARI(Filtru()), 7208).second, independent.toStdString());
    // REST and RAMAS start out equal: before the picker takes anything over, what remains is the
    // whole rest.
    EXPECT_EQ(Randuri(V_OBLIG_FURN_INTRARI(Filtru()), 7208, "RAMAS").second, independent.toStdString());
    // The flag is 1 for 7208, which has a payment line on order 7301, and 0 for 7201, which has
    // none. It reads as "1.00" because Randuri formats every column the same way.
    EXPECT_EQ(Randuri(V_OBLIG_FURN_INTRARI(Filtru()), 7208, "Plata_MT").second, "1.00");
    EXPECT_EQ(Randuri(V_OBLIG_FURN_INTRARI(Filtru()), 7201, "Plata_MT").second, "0.00");
    // each authorisation row names its line
    EXPECT_EQ(Randuri(V_OBLIG_FURN_INTRARI(Filtru()), 7209, "Ordonantare").second, "7402.00,7403.00");
}

// Ledger row 7105 is in currency 2 with rate 0. CURS replaces that 0 with a usable rate, while
// CURSISTORIC keeps the stored value, so the two columns differ for the same row.
TEST_F(VObligPIFDb, ADocumentWithoutRateShowsRateOneAndTheCostCentreAndLocationColumnsComeFromTheirTables)
{
    EXPECT_EQ(Randuri(V_OBLIG_FURN(Filtru()), 7205, "CURS").second, "1.00");
    EXPECT_EQ(Randuri(V_OBLIG_FURN(Filtru()), 7205, "CURSISTORIC").second, "0.00");
    // the month's regularised rate: the last rate before its first day
    conn->ExecSQL("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
                  "(2, 1, DATE '2024-02-28' - DATE '1899-12-30', 4.95), (2, 1, DATE '2024-02-29' - DATE '1899-12-30', "
                  "4.97), (2, 1, DATE '2024-03-01' - DATE '1899-12-30', 5.01)");
    // Computes the March rate from the rows just inserted, so it has to follow them. Column zile
    // holds a day count from 30.12.1899, which makes 29.02.2024 day 45351.
    conn->ExecSQL("SELECT pkg_nompart_make_curs_general_luna(DATE '2024-03-01')");
    // Of the three rates, 4.95 is older than the last one before March and 5.01 is dated on the
    // first day itself, so 4.97 of 29 February is the one expected.
    EXPECT_EQ(Randuri(V_OBLIG_FURN(Filtru()), 7205, "CURS").second, "4.97");
    EXPECT_EQ(Randuri(V_OBLIG_FURN(Filtru()), 7201, "CURS").second, "1.00") << "a lei document has no such rate";
    // The cost centre text joins the symbol and the name of centre 7001 with a semicolon.
    EXPECT_EQ(Scalar(conn, "SELECT DENCENTRU FROM (" + Sql(V_OBLIG_FURN(Filtru())) + ") x WHERE CODOBLIGPIF = 7201")
                  .toStdString(),
              "CC1;Centru unu");
}

// The symbol is found in steps: the partner's characteristic in npart1, that characteristic's
// version for the work month in iopart1, the account that the index selects there, and its symbol
// in ncont.
TEST_F(VObligPIFDb, TheAccountSymbolIsTheAccountOfTheIndexInThePartnersCharacteristicsOfTheMonth)
{
    // The characteristic has two versions, one from January 2020 with supplier account 7401 and
    // one from April 2024 with 7402. For March the first must win, so a wrong choice of version
    // would show '404' instead of '401'.
    for (const char *s : {
             "INSERT INTO iopart (codiopart, den_iopart) VALUES (7001, 'Furnizori interni')",
             "INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart, contfurnizor, contclient) VALUES "
             "(7011, 7001, 2020, 1, 7401, 7411), (7012, 7001, 2024, 4, 7402, 7411)",
             "INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (7021, 2, 7001, 2020, 1)",
             "INSERT INTO ncont (codcont, simbol) VALUES (7401, '401'), (7402, '404'), (7411, '4111')",
         })
        conn->ExecSQL(s);
    EXPECT_EQ(Scalar(conn, "SELECT SIMBOLCONT FROM (" + Sql(V_OBLIG_FURN(Filtru())) + ") x WHERE CODOBLIGPIF = 7201")
                  .toStdString(),
              "401")
        << "index 2 of the version in force in March";
    // Moving the same obligation from index 2 to index 3 switches from the supplier account to the
    // client account, 7411. Both versions share that account, so this step checks the index and
    // not the version.
    conn->ExecSQL("UPDATE obligpif SET icont = 3 WHERE codobligpif = 7201");
    EXPECT_EQ(Scalar(conn, "SELECT SIMBOLCONT FROM (" + Sql(V_OBLIG_FURN(Filtru())) + ") x WHERE CODOBLIGPIF = 7201")
                  .toStdString(),
              "4111");
}

// One filter is changed step by step through this test, so each assert depends on the assignments
// before it.
TEST_F(VObligPIFDb, RedInvoicesGuaranteesAndAdvancesAreListedByTheirSignAccountAndVATPercentage)
{
    TObligPIFFiltru p = Filtru();
    // red invoice: positive value and rest, flagged red
    EXPECT_EQ(Randuri(V_INTRARI_ROSU_FURN(p), 7211, "VALOARE"), std::make_pair(1, std::string("405.00")));
    EXPECT_EQ(Randuri(V_INTRARI_ROSU_FURN(p), 7211, "REST").second, "405.00");
    EXPECT_EQ(Randuri(V_INTRARI_ROSU_FURN(p), 7211, "ROSU").second, "1.00");
    // An ordinary positive invoice stays out of the red list.
    EXPECT_EQ(Randuri(V_INTRARI_ROSU_FURN(p), 7201).first, 0);
    // The red invoice also appears among the advances, with the same flag, since its amount can be
    // used like one.
    EXPECT_EQ(Randuri(V_AVANS_FURN(p), 7211, "ROSU"), std::make_pair(1, std::string("1.00")));

    // guarantees: only the negative one, its whole value
    p.FIContAnalizat = 22;
    // Both guarantees are on account index 22 and differ only in sign: 7212 holds -100 and is
    // shown as 100.00, while 7213 holds +100 and is left out.
    EXPECT_EQ(Randuri(V_GARANTIE_FURN(p), 7212, "VALOARE"), std::make_pair(1, std::string("100.00")));
    EXPECT_EQ(Randuri(V_GARANTIE_FURN(p), 7213).first, 0);
    // With another index analysed, the guarantee on index 22 disappears, so the index really
    // filters.
    p.FIContAnalizat = 2;
    EXPECT_EQ(Randuri(V_GARANTIE_FURN(p), 7212).first, 0);

    // advances at 9.5 %: the percentage is written with a point whatever the decimal separator
    p.FIContAnalizat = 4;
    p.FProcTVA = 9.5;
    // A decimal comma in the SQL would split the number into two expressions, so the literal is
    // checked in the text itself. Pos gives 0 when the text is not found.
    EXPECT_GT(Pos("COALESCE(G.PROCTVAAVANS, 0) = 9.5 ", V_AVANS_FURN_FACTURA(p)), 0);
    // The value is net of VAT: 1095 - 95 = 1000.00.
    EXPECT_EQ(Randuri(V_AVANS_FURN_FACTURA(p), 7214, "VALOARE"), std::make_pair(1, std::string("1000.00")));
    p.FProcTVA = 19;
    EXPECT_EQ(Randuri(V_AVANS_FURN_FACTURA(p), 7214).first, 0);
    // The percentage is put back before the index changes, so the next assert fails to list the
    // advance because of the index alone.
    p.FProcTVA = 9.5;
    p.FIContAnalizat = 5;
    EXPECT_EQ(Randuri(V_AVANS_FURN_FACTURA(p), 7214).first, 0);
    // At index 5 the same advance on index 4 is listed when the second argument is true and hidden
    // when it is false, so that argument lifts the condition on the account index.
    EXPECT_EQ(Randuri(V_AVANS_FURN_FACTURA_PTCOMPENS(p, true), 7214).first, 1);
    EXPECT_EQ(Randuri(V_AVANS_FURN_FACTURA_PTCOMPENS(p, false), 7214).first, 0);
}

TEST_F(VObligPIFDb, ACreditTrancheIsListedOnlyFromAnOperatedLineDatedByTheCreditsReferenceDate)
{
    for (const char *s : {
             "INSERT INTO trezor (codtrezor, tipdoc, operat, an, luna, subunitatea) VALUES "
             "(7701, 30, 1, 2024, 3, 2), (7702, 30, 0, 2024, 3, 2)",
             "INSERT INTO trezor1 (codtrezor1, codtrezor, doc, nrdoc, datadoc) VALUES "
             "(7711, 7701, 'OP', 1, '2024-03-10'), (7712, 7702, 'OP', 2, '2024-03-10')",
             "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs) VALUES (7721, 30, 7711, 0, 1), "
             "(7722, 30, 7712, 0, 1)",
             "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest, resttransa, "
             "contbanktranzactie) VALUES (7731, 7721, 5, 800, 2, 1000, 1000, 1000, 6), "
             "(7732, 7722, 5, 800, 2, 1000, 1000, 1000, 6)",
         })
        conn->ExecSQL(s);
    // without the bank accounts module there is no credit to list
    EXPECT_EQ(Randuri(V_TRANSE_IN_CURS(Filtru()), 7731).first, 0);
    TQlvDBModule::AllocModule(DBNBankCont, &TDBNBankCont::Make, conn);
    // These module fields select the tranche, not the filter: 5 matches the obligation's codpart
    // and 6 its contbanktranzactie, although the filter asks for partner 2. The credit's date of
    // 31 March admits the line of 10 March.
    DBNBankCont->CodBankaCreditata = 5;
    DBNBankCont->CodBankaCreditoare = 6;
    DBNBankCont->DataRefCredit = EncodeDate(2024, 3, 31);
    EXPECT_EQ(Randuri(V_TRANSE_IN_CURS(Filtru()), 7731), std::make_pair(1, std::string("1000.00")));
    EXPECT_EQ(Randuri(V_TRANSE_IN_CURS(Filtru()), 7732).first, 0) << "not operated";
    // an undeposited cheque covering the tranche hides it, unless the document touches it already
    conn->ExecSQL("INSERT INTO nsertar1 (codnsertar1, codsertar, codobligpif, valoare) VALUES (7603, 7501, 7731, "
                  "1000)");
    // The cheque lies in drawer 7501, which is not deposited, so the open amount falls to 1000 -
    // 1000 = 0 and the tranche drops out.
    EXPECT_EQ(Randuri(V_TRANSE_IN_CURS(Filtru()), 7731).first, 0);
    // An entry in tmp_obligpif_initial marks the tranche as already used by the edited document.
    // It comes back with rest 0.00, so the user can still see and change it.
    conn->ExecSQL("INSERT INTO tmp_obligpif_initial (codtransa) VALUES (7731)");
    EXPECT_EQ(Randuri(V_TRANSE_IN_CURS(Filtru()), 7731), std::make_pair(1, std::string("0.00")));
    // One day before the line's date of 10 March. The entry in tmp_obligpif_initial is still
    // there, so it does not override the date condition.
    DBNBankCont->DataRefCredit = EncodeDate(2024, 3, 9);
    EXPECT_EQ(Randuri(V_TRANSE_IN_CURS(Filtru()), 7731).first, 0) << "line dated after the credit's date";
}

// Runs every listed text on the server and compares its whole column list. An added, dropped or
// moved column fails the test, even when the names are otherwise right.
TEST_F(VObligPIFDb, EveryBuilderOpensOnTheServerWithTheColumnsThePickerReadsByName)
{
    const TObligPIFFiltru p = Filtru();
    // The VAT variant may change amounts but must return the same columns, so it is opened next to
    // the normal one for several builders.
    TObligPIFFiltru tva = p;
    tva.StingereTVA = true;
    const std::vector<String> c36 = Primele(36);
    struct Sursa
    {
        const char *Nume;
        // Has to be usable right after FROM, so a builder that returns a bare SELECT gets its
        // brackets when the table below is filled.
        String Text;
        std::vector<String> Coloane;
    };
    // Payment orders cover several partners, so their list has columns of its own: the first 23
    // names match the contract, followed by the partner, its name and, at the end, its bank
    // account. It has 29 columns and lacks others of the contract, such as OBS and ROSU.
    const std::vector<String> plata = {"CODOBLIGPIF",    "DOC",          "NRDOC",      "DATADOC",   "VALOARE",
                                       "REST",           "TERMEN",       "PRELUAT",    "RAMAS",     "CODSTINGATOR",
                                       "SEMNIFCODSTINS", "SIMBOLCONT",   "ICONT",      "CODMONEDA", "SIMBOLMONEDA",
                                       "CURS",           "TVA",          "CODLOCATIE", "SEDIU",     "SUBUNITATEA",
                                       "DEN_SUBUNIT",    "PROCTVAAVANS", "TIPDOC",     "CODPART",   "DEN_PART",
                                       "CODANALIZANOD",  "ORDONANTARE",  "PLATA_MT",   "CONTBANCA"};
    const std::vector<Sursa> surse = {
        {"V_OBLIG_FURN", "(" + V_OBLIG_FURN(p) + ")", c36},
        {"V_OBLIG_FURN VAT", "(" + V_OBLIG_FURN(tva) + ")", c36},
        {"V_OBLIG_FURN_INTRARI", V_OBLIG_FURN_INTRARI(p), c36},
        {"V_OBLIG_FURN_NC", V_OBLIG_FURN_NC(p), c36},
        {"V_OBLIG_FURN_COMPENS", V_OBLIG_FURN_COMPENS(p), c36},
        {"V_OBLIG_FURN_DE_PLATA", V_OBLIG_FURN_DE_PLATA(p), plata},
        {"V_OBLIG_FURN_DE_PLATA VAT", V_OBLIG_FURN_DE_PLATA(tva), plata},
        {"V_AVANS_FURN", "(" + V_AVANS_FURN(p) + ")", c36},
        {"V_AVANS_FURN VAT", "(" + V_AVANS_FURN(tva) + ")", c36},
        {"V_INTRARI_ROSU_FURN", "(" + V_INTRARI_ROSU_FURN(p) + ")", c36},
        {"V_AVANS_FURN_NC_ROSU", V_AVANS_FURN_NC_ROSU(p), c36},
        {"V_AVANS_FURN_FACTURA", "(" + V_AVANS_FURN_FACTURA(p) + ")", c36},
        {"V_AVANS_FURN_FACTURA_PTCOMPENS", "(" + V_AVANS_FURN_FACTURA_PTCOMPENS(tva, false) + ")", c36},
        {"V_GARANTIE_FURN", "(" + V_GARANTIE_FURN(p) + ")", c36},
        {"V_OBLIG_FURN_INCURS", V_OBLIG_FURN_INCURS(p, 0), c36},
        {"V_OBLIG_ALL_FURN_INCURS", "(" + V_OBLIG_ALL_FURN_INCURS(p) + ")", Primele(36, 29, "CODPART")},
        {"V_PLATI_VIRAM", V_PLATI_VIRAM(), Primele(34)},
        {"V_INCASARI_VIRAM", V_INCASARI_VIRAM(), Primele(34)},
        {"V_TRANSE_IN_CURS", "(" + V_TRANSE_IN_CURS(p) + ")", c36},
        {"V_OBLIG_XL5", V_OBLIG_XL5(p), c36},
        {"V_OBLIG_XL5 VAT", V_OBLIG_XL5(tva), c36},
    };
    for (const Sursa &s : surse)
    {
        SCOPED_TRACE(s.Nume);
        // Declared outside EXPECT_NO_THROW so that it stays empty when the text fails to open; the
        // comparison then fails too, and the loop still goes on to the other builders.
        std::vector<std::string> coloane;
        EXPECT_NO_THROW(coloane = Coloane(s.Text + " V"));
        std::vector<std::string> asteptate;
        for (const String &c : s.Coloane)
            asteptate.push_back(c.toUpper().toStdString());
        EXPECT_EQ(coloane, asteptate);
    }
}

// The two transfer builders take no filter. On Postgres they write out a SELECT that differs in
// the meaning code, 800 for payments and 801 for receipts; on Oracle they return just a view name.
TEST_F(VObligPIFDb, TransfersAreTheServerViewsOnOracleAndASelectOfTheirMeaningOnPostgres)
{
    EXPECT_EQ(Pos("(O.SEMNIFICATIE = 800)", V_PLATI_VIRAM()) > 0, true);
    EXPECT_EQ(Pos("(O.SEMNIFICATIE = 801)", V_INCASARI_VIRAM()) > 0, true);
    EXPECT_GT(Pos(" FROM OBLIGPIF O", V_PLATI_VIRAM()), 0) << "the transfer select names its tables without the schema";
    // The flag is global and read while a text is being built. While it is false the texts are
    // only compared and not run, because the connection is still to Postgres.
    Quelvar_POSTGRES = false;
    EXPECT_EQ(V_PLATI_VIRAM(), "<OWNER>.V_PLATI_VIRAMENT");
    EXPECT_EQ(V_INCASARI_VIRAM(), "<OWNER>.V_INCASARI_VIRAMENT");
    // Put back so that later tests build Postgres texts again.
    Quelvar_POSTGRES = true;
}

namespace
{
// Treasury lines, notes and compensations of supplier 2 in March 2024, and a second partner's documents.
void SeedAlteDocumente(TQlvSQLConnection *c)
{
    for (const char *s : {
             "INSERT INTO trezor (codtrezor, tipdoc, operat, an, luna, subunitatea) VALUES "
             "(7801, 29, 1, 2024, 3, 2), (7802, 31, 1, 2024, 3, 2), (7803, 29, 1, 2024, 4, 2)",
             "INSERT INTO trezor1 (codtrezor1, codtrezor, doc, nrdoc, datadoc, an, luna, obiecttranz, datadecont) "
             "VALUES (7811, 7801, 'CH', 1, '2024-03-10', 2024, 3, 0, '2024-04-10'),"
             "(7812, 7802, 'CEC', 2, '2024-03-10', 2024, 3, 0, NULL),"
             "(7813, 7801, 'CH', 3, '2024-03-10', 2024, 3, 0, '2024-04-20'),"
             "(7814, 7803, 'OP', 4, '2024-03-10', 2024, 3, 0, NULL),"
             "(7815, 7801, 'OP', 5, '2024-03-10', 2024, 3, NULL, NULL),"
             "(7816, 7801, 'OP', 6, '2024-03-16', 2024, 3, 0, NULL)",
             "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
             "(7821, 29, 7811, 0, 1, 310), (7822, 31, 7812, 0, 1, 310), (7823, 29, 7813, 0, 1, 310),"
             "(7824, 29, 7813, 0, 1, 500), (7825, 29, 7814, 0, 1, 500), (7826, 29, 7815, 0, 1, 500),"
             "(7827, 29, 7816, 0, 1, 310)",
             "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, rest, "
             "resttva, contbanktranzactie) VALUES "
             "(7831, 7821, 2, 310, 4, 100, 0, 100, 0, NULL),"
             "(7832, 7822, 2, 310, 4, 100, 0, 100, 0, NULL),"
             "(7833, 7823, 2, 310, 4, 100, 0, 100, 0, NULL),"
             "(7834, 7824, 2, 500, 9, 100, 0, 40, 0, 3),"
             "(7835, 7821, 2, 410, 4, -50, 0, -50, 0, NULL),"
             "(7836, 7821, 2, 410, 4, 50, 0, 50, 0, NULL),"
             "(7837, 7826, 2, 500, 9, 200, 0, 200, 0, 3),"
             "(7838, 7825, 2, 500, 9, 200, 0, 200, 0, 3),"
             "(7839, 7827, 2, 310, 4, 100, 0, 100, 0, NULL)",
             "INSERT INTO nc (codnc, nrdoc, datadoc, an, luna, subunitatea) VALUES (7901, 1, '2024-03-10', 2024, 3, 2)",
             "INSERT INTO nc1 (codnc1, codnc) VALUES (7911, 7901)",
             "INSERT INTO compens (codcompens, nrdoc, datadoc, an, luna, subunitatea) VALUES "
             "(7941, 1, '2024-03-10', 2024, 3, 2)",
             "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs) VALUES (7921, 35, 7911, 0, 1), "
             "(7951, 28, 7941, 0, 1)",
             "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, rest, "
             "resttva) VALUES "
             "(7931, 7921, 2, 1201, 2, 100, 0, 100, 0), (7932, 7921, 2, 1201, 2, 100, 0, -10, 0),"
             "(7933, 7921, 2, 1200, 3, 100, 0, 100, 0), (7934, 7921, 2, 1200, 4, 100, 0, 100, 0),"
             "(7961, 7951, 2, 1351, 2, 100, 0, 100, 0), (7962, 7951, 2, 1301, 4, -30, 0, -30, 0)",
             // a blocked partner's invoice and an invoice excluded from payment
             "UPDATE npart SET blocat = 1 WHERE codpart = 1",
             "INSERT INTO npartb (codpartb, codpart, contbanca, implicit) VALUES (7991, 2, 'RO49BANK', 1), "
             "(7992, 2, 'RO50ALT', 0)",
             "INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, codpart, anulat, prefixdoc, subunitatea, an, luna, "
             "operat, ordonantat) VALUES (7012, 1, 12, '2024-03-01', 1, 0, 'NIR', 2, 2024, 3, 1, 0),"
             "(7013, 1, 13, '2024-03-01', 2, 0, 'NIR', 2, 2024, 3, 1, 0)",
             "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, exclusplata) VALUES "
             "(7112, 1, 7012, 0, 1, 0), (7113, 1, 7013, 0, 1, 1)",
             "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, rest, "
             "resttva) VALUES (7971, 7112, 1, 100, 2, 300, 0, 300, 0), (7972, 7113, 2, 100, 2, 300, 0, 300, 0)",
         })
        c->ExecSQL(s);
}

// One obligation and what one builder shows of it.
struct CazVedere
{
    const char *Caz;
    // Builds the text from the finished filter. All builders are reached through this one
    // signature, so a case can name any of them.
    std::function<String(const TObligPIFFiltru &)> Vedere;
    int64_t Oblig;
    // Expected rows for Oblig; with 0 the rest is not compared.
    int Randuri;
    const char *Rest = "";
    std::function<void(TObligPIFFiltru &)> Filtru = nullptr;
    // Marks Oblig as settled by the edited document, through tmp_manevra.
    bool Manevra = false;
};

String Furn(const TObligPIFFiltru &p)
{
    return V_OBLIG_FURN(p);
}
String Avans(const TObligPIFFiltru &p)
{
    return V_AVANS_FURN(p);
}
// V_OBLIG_FURN_INCURS has a second argument; fixing it at 0 here gives it the signature the case
// table needs. A line with a null obiecttranz is expected under that 0 as well.
String InCurs(const TObligPIFFiltru &p)
{
    return V_OBLIG_FURN_INCURS(p, 0);
}
String ToateInCurs(const TObligPIFFiltru &p)
{
    return V_OBLIG_ALL_FURN_INCURS(p);
}
String XL5(const TObligPIFFiltru &p)
{
    return V_OBLIG_XL5(p);
}
String DePlata(const TObligPIFFiltru &p)
{
    return V_OBLIG_FURN_DE_PLATA(p);
}

// Many cases come in pairs that differ in one condition. Advance 7832 comes from a cheque document
// and is listed for type 29 but not for type 31. Advance 7833 is hidden for a compensation because
// payment 7834 on its line is open, while 7831 on another line is listed. Client advances count
// only with a negative rest: 7835 with -50 is shown as -50.00, and 7836 with +50 is not.
// Compensation 7962 holds -30 but appears as 30.00, so the sign is kept in one source and dropped
// in the other.
const CazVedere CazuriVederi[] = {
    {"an advance paid in cash", Avans, 7831, 1, "100.00"},
    {"an advance of a cheque document, for a cash document", Avans, 7832, 1, "100.00"},
    {"an advance of a cheque document, for a cheque document", Avans, 7832, 0, "",
     [](TObligPIFFiltru &p) { p.FTipDoc = 31; }},
    {"an advance without payment in progress, for a compensation", Avans, 7831, 1, "100.00",
     [](TObligPIFFiltru &p) { p.FTipDoc = 28; }},
    {"an advance whose payment in progress is open, for a compensation", Avans, 7833, 0, "",
     [](TObligPIFFiltru &p) { p.FTipDoc = 28; }},
    {"an advance whose payment in progress is open, for a cash document", Avans, 7833, 1, "100.00"},
    {"an advance of a line dated after the reference date", Avans, 7839, 0},
    {"a client advance with a negative rest stands on the supplier side", Avans, 7835, 1, "-50.00"},
    {"a client advance with a positive rest", Avans, 7835 + 1, 0},
    {"a note debit on a supplier advance account", Avans, 7934, 1, "100.00"},
    {"a compensation without link, in absolute value", Avans, 7962, 1, "30.00"},
    {"a payment in progress", InCurs, 7834, 1, "40.00"},
    {"a payment in progress whose line has no object counts as object 0", InCurs, 7837, 1, "200.00"},
    {"a payment in progress of a later month's document", InCurs, 7838, 0},
    {"payments in progress of every partner", ToateInCurs, 7837, 1, "200.00",
     [](TObligPIFFiltru &p) { p.FCodPart = 0; }},
    {"a note credit of a supplier", Furn, 7931, 1, "100.00"},
    {"a note credit with a negative rest", Furn, 7932, 0},
    {"a compensation credit of a supplier", Furn, 7961, 1, "100.00"},
    {"an invoice excluded from payment", Furn, 7972, 0},
    {"an invoice excluded from payment that the document settles", Furn, 7972, 1, "300.00", nullptr, true},
    {"a note offset of a client on index 3", XL5, 7933, 1, "100.00"},
    {"a note offset on index 4", XL5, 7934, 0},
    {"a payment order for every partner", DePlata, 7201, 1, "1000.00",
     [](TObligPIFFiltru &p)
     {
         // Partner 0 stands for all partners, so the invoice of supplier 2 is found without naming
         // the supplier.
         p.FCodPart = 0;
         p.FTipDoc = 105;
     }},
    {"a payment order leaves out a blocked partner", DePlata, 7971, 0, "",
     [](TObligPIFFiltru &p)
     {
         // Invoice 7971 belongs to blocked partner 1. Asking for all partners makes sure that the
         // block, and not the partner filter, is what removes it.
         p.FCodPart = 0;
         p.FTipDoc = 105;
     }},
    {"a payment order never lists an excluded invoice", DePlata, 7972, 0, "",
     [](TObligPIFFiltru &p) { p.FTipDoc = 105; }, true},
    {"a payment order: payment lines that are not split VAT and the drawer reduce the rest", DePlata, 7208, 1, "500.00",
     [](TObligPIFFiltru &p) { p.FTipDoc = 105; }},
};
} // namespace

// Works like the supplier loop, except that the case also chooses the builder. The asserts after
// the loop reuse the same seed to check columns that the table does not cover.
TEST_F(VObligPIFDb, AdvancesPaymentsInProgressNotesCompensationsAndPaymentOrdersListWhatTheirRulesAllow)
{
    // Must come before the loop, since the cases refer to obligations that Seed does not create.
    SeedAlteDocumente(conn);
    for (const CazVedere &c : CazuriVederi)
    {
        SCOPED_TRACE(c.Caz);
        // Settled marks from an earlier case must not make an excluded or zero-rest obligation
        // visible in this one.
        conn->ExecSQL("DELETE FROM tmp_manevra");
        if (c.Manevra)
            conn->ExecSQL("INSERT INTO tmp_manevra (codunic) VALUES (" + IntToStr(c.Oblig) + ")");
        TObligPIFFiltru p = Filtru();
        if (c.Filtru)
            c.Filtru(p);
        const auto [n, rest] = Randuri(c.Vedere(p), c.Oblig);
        EXPECT_EQ(n, c.Randuri);
        if (c.Randuri > 0)
        {
            EXPECT_EQ(rest, c.Rest);
        }
    }
    // the order shows each invoice's partner with its default bank account
    TObligPIFFiltru p = Filtru();
    // With all partners listed, the partner's name and account have to come from each invoice's
    // own partner. Supplier 2 has two bank accounts, and the one with implicit 1 is expected.
    p.FCodPart = 0;
    EXPECT_EQ(Scalar(conn, "SELECT DEN_PART || '/' || CONTBANCA FROM " + Sql(V_OBLIG_FURN_DE_PLATA(p)) +
                               " x WHERE CODOBLIGPIF = 7201")
                  .toStdString(),
              "FURNIZOR BETA SA/RO49BANK");
    // a payment in progress shows its line's clearing date and the transaction's bank account
    EXPECT_EQ(Scalar(conn, "SELECT to_char(TERMEN, 'DD.MM.YYYY') || '/' || CODLOCATIE FROM " +
                               Sql(V_OBLIG_FURN_INCURS(Filtru(), 0)) + " x WHERE CODOBLIGPIF = 7834")
                  .toStdString(),
              "20.04.2024/3");
}

// The transfer builders take no filter, so the partner and the source account reach the server as
// package variables of the session, set through qlv_set_pkg on the same connection that runs the
// SELECT.
TEST_F(VObligPIFDb, ATransferIsListedForTheSessionsPartnerAndSourceAccountAndWithRestZeroOnlyWhenSettledAlready)
{
    SeedAlteDocumente(conn);
    // Two ledger rows of type 30 on existing lines: 7828 on a March document and 7829 on the April
    // one, so they differ in the month.
    conn->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs) VALUES (7828, 30, 7811, 0, 1), "
                  "(7829, 30, 7814, 0, 1)");
    // 7981 is the plain receipt. The others each change one thing: 7982 has rest 0, 7983 belongs
    // to the April document, and 7984 is a payment with meaning 800.
    conn->ExecSQL("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest, "
                  "contbanktranzactie) VALUES (7981, 7828, 3, 801, 2, 100, 100, 4), (7982, 7828, 3, 801, 2, 100, 0, 4),"
                  "(7983, 7829, 3, 801, 2, 100, 100, 4), (7984, 7828, 3, 800, 2, 100, 100, 4)");
    // Partner 3 and account 4 match the codpart and contbanktranzactie of the obligations just
    // inserted.
    conn->ExecSQL("SELECT qlv_set_pkg('PKG_NOMPART.PART_CURENT', '3')");
    conn->ExecSQL("SELECT qlv_set_pkg('PKG_CONTURIBANCI.CONT_SURSA_VIRAMENT', '4')");
    conn->ExecSQL("DELETE FROM tmp_manevra");
    // Returns the codes of all listed rows in ascending order, so an assert fails on an unexpected
    // row as well as on a lost one.
    auto listate = [this](const String &Sursa)
    {
        return Scalar(conn, "SELECT string_agg(CODOBLIGPIF::text, ',' ORDER BY CODOBLIGPIF) FROM " + Sql(Sursa) + " V")
            .toStdString();
    };
    EXPECT_EQ(listate(V_INCASARI_VIRAM()), "7981") << "rest 0 and a later month's document are left out";
    EXPECT_EQ(listate(V_PLATI_VIRAM()), "7984");
    // The mark brings back 7982 in spite of its rest 0, but not 7983, since the month condition
    // still holds.
    conn->ExecSQL("INSERT INTO tmp_manevra (codunic) VALUES (7982)");
    EXPECT_EQ(listate(V_INCASARI_VIRAM()), "7981,7982");
    conn->ExecSQL("SELECT qlv_set_pkg('PKG_CONTURIBANCI.CONT_SURSA_VIRAMENT', '5')");
    EXPECT_EQ(listate(V_INCASARI_VIRAM()), "") << "another source account";
}

// Builds the same kind of texts in both modes and searches them for what belongs to one dialect.
// The Oracle texts are not run, so this checks their wording and not that Oracle accepts them.
TEST_F(VObligPIFDb, OnOracleTheTextsCallThePackagesThroughTheSchemaWithoutCastsOrAliases)
{
    const TObligPIFFiltru p = Filtru();
    const String pg = V_OBLIG_FURN(p);
    // Confirms that the Postgres text does contain the marks whose absence is asserted below;
    // otherwise those asserts would prove nothing.
    EXPECT_GT(Pos(" PG_", pg), 0);
    EXPECT_GT(Pos("'DVOT'::varchar", pg), 0);
    Quelvar_POSTGRES = false;
    // Four builders are joined into one string, so a single search covers them all. The result is
    // not a valid statement and serves only for Pos.
    const String ora = V_OBLIG_FURN(p) + V_AVANS_FURN(p) + V_OBLIG_FURN_DE_PLATA(p) + V_OBLIG_FURN_INCURS(p, 0);
    EXPECT_EQ(Pos(" PG_", ora), 0);
    EXPECT_EQ(Pos("::", ora), 0);
    // The search is exact, spaces included, so a change in how the builder formats this call
    // breaks it. The 2024 and 3 are the session's work year and month from SetUp, written as
    // numbers.
    EXPECT_GT(Pos("<OWNER>.PKG_PLANCONTURI.GETSIMBOLCONT(<OWNER>.PKG_GLOBALS.GET_CONT_CONTABIL_OBLIG( O.SEMNIFICATIE, "
                  "O.ICONT,<OWNER>.PKG_NOMPART.GET_PART_COD_CARACT_LUNA(2,2024,3)))",
                  ora),
              0);
    EXPECT_GT(Pos("<OWNER>.PKG_MONEDE.GET_SIMBOL_MONEDA(G.MONEDA)", ora), 0);
    EXPECT_GT(Pos("<OWNER>.PKG_INTRARI.INTRAREPLUSMINUS(I.CODINTR, O.REST) = 0", ora), 0);
    EXPECT_GT(
        Pos("<OWNER>.PKG_PLANCONTURI.GETSIMBOLCONT(<OWNER>.PKG_CATEGCONST.GETVALCONSTBYCODE(O.ICONT,2024,3))", ora), 0);
    EXPECT_EQ(V_VIRAMENT("(O.SEMNIFICATIE = 800)"), "") << "Oracle reads the server views";
    // Restored for the tests that follow, because the flag outlives this fixture.
    Quelvar_POSTGRES = true;
}
