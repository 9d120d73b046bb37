// The debts situation of a partner over the sandbox: the entry's refusals, the figures of a partner on both sides
// as the firm's constants shape them, uncashed cheques, the ageing intervals and the masking of amounts at show,
// and the printout's rows.
#include "accounting/treasury/CSitDatorii.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvHolder.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <map>
#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
// A partner who is both supplier and client, with the listener collecting messages. Tests add
// documents or constants, then ask either for the figures through Situatie or for the window
// itself through Fereastra. Every age is counted to 20 March 2024.
class SitDatorii : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_Subunitate = 1;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        Qlv32_MainSQLConnection = conn;
        k = std::make_unique<TKConst>(nullptr, conn);
        // Published after construction; the tested code reads the firm's constants through this
        // global.
        KConst = k.get();
        oldListener = MsgHolderLineListener;
        // Replaces the listener that is called with each message line. It captures the fixture, so
        // TearDown must put the old one back.
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        Exec("SELECT qlv_set_global('SUBUNITATE', '1')");
        Exec("INSERT INTO npart (codpart, den_part) VALUES (9001, 'Alfa SRL')");
        // a supplier invoice and four client invoices of partner 9001, the reference date 20 March 2024
        Document("intrari", "codintr", "codpart", 9101, "NIR", 100, 2, 1190, 1190, "2024-02-01");
        // The client rests are chosen around the margin of 0.01: 1000 is 15 days late, 0.01 is 79
        // days late, and 0.02 is 60 days late. The supplier's 1190 is 48 days late.
        Document("iesiri", "codies", "partener", 9201, "FCT", 200, 3, 1000, 1000, "2024-03-05");
        Document("iesiri", "codies", "partener", 9202, "FCT", 200, 3, 5, 0.01, "2024-01-01");
        Document("iesiri", "codies", "partener", 9203, "FCT", 200, 3, 5, 0.02, "2024-01-20");
        // The article, its object and its VAT rate of 19 % from January 2020 exist so that the
        // order below can be valued with VAT.
        Exec("INSERT INTO nart (codarticol, den_articol) VALUES (9001, 'Marfa')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9001, 9001, 'Marfa')");
        Exec("INSERT INTO ntva (codtva, procent) VALUES (9001, 19) ON CONFLICT DO NOTHING");
        Exec("INSERT INTO ntva1 (codntva1, codtva, procent, anstart, lunastart) VALUES (9001, 9001, 19, 2020, 1)");
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (9001, 9001, 9001, 2020, 1)");
        Exec("INSERT INTO comanda (codcomanda, tipdoc, partener, nrdoc, datadoc, valoare, operat, anulat, inchisa, an, "
             "luna, curs) VALUES (9301, 18, 9001, 7, '2024-03-10', 50, 1, 0, 0, 2024, 3, 1)");
        // 5 units are left at a price of 10 with coefficient 1: 50 without VAT, 59.50 with it.
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, pretorig, restacceptat, coefdiscmaj) VALUES "
             "(9311, 9301, 9001, 10, 5, 1)");
    }
    void TearDown() override
    {
        // Undone in reverse: listener, then the global constants pointer, then the constants, and
        // the base fixture last, as the constants were built on its connection.
        MsgHolderLineListener = oldListener;
        KConst = nullptr;
        k.reset();
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // Sets a firm constant on the in-memory object. The value lasts as long as k does, so a test
    // that goes through several cases has to set it back itself.
    void Constanta(const String &Simbol, const String &Valoare)
    {
        TConstObj *o = k->GetConstObj(Simbol, true);
        o->Cod = 1;
        o->Valoare = Valoare;
        o->Virgina = false;
    }
    // A document of March 2024 with one obligation (its code the document's + 1000).
    void Document(const char *Tabela, const char *Cheie, const char *Part, int Cod, const char *Prefix,
                  int Semnificatie, int ICont, double Valoare, double Rest, const char *Termen, int Partener = 9001)
    {
        // The three names are filled in one call, then each further arg() replaces the lowest
        // marker left, wherever it occurs. That is how Cod becomes both the key and the document
        // number.
        Exec(QString("INSERT INTO %1 (%2, tipdoc, nrdoc, datadoc, %3, anulat, prefixdoc, subunitatea, an, luna, operat) "
                     "VALUES (%4, 1, %4, '2024-03-01', %5, 0, '%6', 1, 2024, 3, 1)")
                 .arg(Tabela, Cheie, Part)
                 .arg(Cod)
                 .arg(Partener)
                 .arg(Prefix));
        // General record and obligation use the same code, Cod + 1000: document 9201 has
        // obligation 10201, which is the code the tests look up.
        Exec(QString("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, tva, semnificatie, proctvaavans) "
                     "VALUES (%1, 1, %2, 0, 1, 0, %3, 0)")
                 .arg(Cod + 1000)
                 .arg(Cod)
                 .arg(Semnificatie));
        // The due date comes from the caller and is independent of the document date, which stays
        // 1 March 2024 for all.
        Exec(QString("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, "
                     "rest, resttva, termen) VALUES (%1, %1, %2, %3, %4, %5, 0, %6, 0, '%7')")
                 .arg(Cod + 1000)
                 .arg(Partener)
                 .arg(Semnificatie)
                 .arg(ICont)
                 .arg(Valoare)
                 .arg(Rest)
                 .arg(Termen));
    }
    struct Cifre
    {
        // Sold, Comercial and the two counts start at -1, so a figure the call did not write can
        // be told from a real 0.
        double Sold = -1, Comercial = -1;
        int32_t Depasite = -1, Facturi = -1, Zile = 0;
        bool Blocare = false;
    };
    Cifre Situatie(TTipDatorie Tip = tdClient, bool Doar = false, int32_t LimitaCmd = 0, int32_t TipDoc = 0,
                   int32_t ZileSediu = 0)
    {
        Cifre c;
        // The days work both ways: the location's accepted days go in, and the largest delay comes
        // out in the same variable.
        c.Zile = ZileSediu;
        GetDatoriiPartener(Tip, 9001, 0, EncodeDate(2024, 3, 20), c.Sold, c.Comercial, c.Depasite, c.Facturi, c.Zile,
                           false, 0, Doar, LimitaCmd, c.Blocare, TipDoc, false);
        return c;
    }
    std::unique_ptr<TESitutiiDatorii> Fereastra()
    {
        // Builds the client-side window for the same partner and date. The constructor already
        // works out the figures, so constants must be set before this call.
        return std::make_unique<TESitutiiDatorii>(nullptr, tdClient, 9001, 0, EncodeDate(2024, 3, 20), 0, false, 0, 0,
                                                  0, false);
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    std::vector<String> mesaje;
    std::function<void(const String &)> oldListener;
};
} // namespace

// Two refusals in order. The first call has neither date nor partner and must complain about the
// date; the second has the date and must complain about the partner.
TEST_F(SitDatorii, TheEntryNeedsADateThenAPartnerAndKeepsTheCallersFigures)
{
    Cifre c;
    c.Sold = 7;
    GetDatoriiPartener(tdClient, 0, 0, TDateTime(0), c.Sold, c.Comercial, c.Depasite, c.Facturi, c.Zile, false, 0,
                       false, 0, c.Blocare, 0, false);
    GetDatoriiPartener(tdClient, 0, 0, EncodeDate(2024, 3, 20), c.Sold, c.Comercial, c.Depasite, c.Facturi, c.Zile,
                       false, 0, false, 0, c.Blocare, 0, false);
    // Fatal on failure, because the next lines index the two messages.
    ASSERT_EQ(mesaje.size(), 2u);
    EXPECT_GT(Pos("Introdu data document !!", mesaje[0]), 0) << "the date first, also without a partner";
    EXPECT_GT(Pos("Nu ai selectat partenerul ...", mesaje[1]), 0);
    // The 7 put in beforehand survives: a refused call leaves the balance as it was.
    EXPECT_EQ(c.Sold, 7);
    // The global window pointer is null, so no window was left open by the refusals.
    EXPECT_EQ(ESitutiiDatorii, nullptr);
}

TEST_F(SitDatorii, FiguresOfAPartnerOnBothSidesFollowTheFirmsConstants)
{
    // the balance equals an independent sum of the stored rests, supplier rests counting against the partner
    const double sql = Val("SELECT SUM(CASE WHEN semnificatie = 100 THEN -rest ELSE rest END)::numeric(15,2) FROM "
                           "obligpif WHERE codpart = 9001")
                           .replace(',', '.')
                           .toDouble();
    // 1000 + 0.01 + 0.02 - 1190 = -189.97. The delay of 79 days belongs to the rest of 0.01, which
    // does not exceed the margin, so 60 is the largest that counts.
    Cifre c = Situatie();
    EXPECT_DOUBLE_EQ(c.Sold, sql);
    EXPECT_DOUBLE_EQ(c.Sold, -189.97);
    EXPECT_EQ(c.Facturi, 2) << "1000 and 0.02 are above the margin, 0.01 equals it, the supplier's is negative";
    EXPECT_EQ(c.Zile, 60) << "the largest delay of a rest above the margin";
    EXPECT_EQ(c.Depasite, 0) << "no blocking constant";
    EXPECT_DOUBLE_EQ(c.Comercial, c.Sold);

    struct Caz
    {
        // One setting of the constants and what it must give. ce is the text shown when the case
        // fails; constants missing from the map are 0.
        const char *ce;
        std::map<String, String> constante;
        int32_t tipDoc, zileSediu, depasite;
        bool blocare;
    };
    // The late rests that count are 60 and 15 days old. Accepting 30 days leaves one above the
    // limit, accepting 10 leaves both. Limits must be exceeded, not just reached: a grace of 45
    // blocks because 60 is above it, a grace of 60 does not. The location's 70 days, when nonzero,
    // take the place of 30, and then neither rest is late enough. The supplier's rest, 48 days
    // old, is not counted in any case.
    const Caz cazuri[] = {
        {"blocking on, 30 days accepted: only the 60-day rest", {{"BlocajTermenPlata", "1"}, {"ZileDepasireAccept", "30"}}, 0, 0, 1, false},
        {"10 days accepted: the 15-day rest too", {{"BlocajTermenPlata", "3"}, {"ZileDepasireAccept", "10"}}, 0, 0, 2, false},
        {"grace of 45 days forces the block", {{"BlocajTermenPlata", "1"}, {"ZileDepasireAccept", "30"}, {"ZileGratieBlocaj", "45"}}, 0, 0, 1, true},
        {"grace of 60 days does not", {{"BlocajTermenPlata", "1"}, {"ZileDepasireAccept", "30"}, {"ZileGratieBlocaj", "60"}}, 0, 0, 1, false},
        {"a client order without its own constant", {{"BlocajTermenPlata", "1"}, {"ZileDepasireAccept", "30"}}, 18, 0, 0, false},
        {"a client order with its constant 3 alone", {{"BlocajTermenPlataCC", "3"}, {"ZileDepasireAccept", "30"}}, 18, 0, 1, false},
        {"the location's 70 days replace the firm's", {{"BlocajTermenPlata", "1"}, {"ZileDepasireAccept", "30"}, {"SoldPeSediu", "1"}}, 0, 70, 0, false},
        {"the location's 0 keeps the firm's", {{"BlocajTermenPlata", "1"}, {"ZileDepasireAccept", "30"}, {"SoldPeSediu", "1"}}, 0, 0, 1, false},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.ce);
        // Every constant used by the table is set to 0 first, since values from the previous case
        // would otherwise stay in force.
        for (const char *s : {"BlocajTermenPlata", "BlocajTermenPlataCC", "ZileDepasireAccept", "ZileGratieBlocaj",
                              "SoldPeSediu"})
            Constanta(s, "0");
        for (const auto &[s, v] : z.constante)
            Constanta(s, v);
        const Cifre r = Situatie(tdClient, false, 0, z.tipDoc, z.zileSediu);
        EXPECT_EQ(r.Depasite, z.depasite);
        EXPECT_EQ(r.Blocare, z.blocare);
    }

    // only the client side: the supplier invoice is left out; unbilled orders raise the commercial balance
    const Cifre doar = Situatie(tdClient, true, 1);
    EXPECT_DOUBLE_EQ(doar.Sold, 1000.03);
    EXPECT_NEAR(doar.Comercial, 1059.53, 1e-9) << "5 left of the order at 10 with 19 % VAT";
    // With this value the balance returned is the commercial one, so Sold itself now includes the
    // 59.50.
    Constanta("LimitaCredSold", "2");
    EXPECT_NEAR(Situatie(tdClient, true, 1).Sold, 1059.53, 1e-9) << "the commercial balance handed back";
    // Set back so that the supplier check below is not affected by it.
    Constanta("LimitaCredSold", "0");
    // the supplier side with the same flag keeps every branch
    EXPECT_DOUBLE_EQ(Situatie(tdFurn, true).Sold, -189.97);
}

// The invoice is fully settled, rest 0, but by a cheque that has not been cashed. It must stay
// visible, and whether it counts as debt depends on one constant.
TEST_F(SitDatorii, AnInvoiceSettledByAnUncashedChequeIsShownAndCountedWhenTheFirmSaysSo)
{
    Document("iesiri", "codies", "partener", 9204, "FCT", 200, 3, 300, 0, "2024-03-10");
    // The cheque's line in the bank document, for the invoice's whole 300.
    Exec("INSERT INTO trezor1 (codtrezor1, doc, nrdoc, datadoc, valdoc) VALUES (9501, 'CEC', 55, '2024-03-12', 300)");
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, semnificatie) VALUES (9511, 31, 9501, 600), "
         "(9512, 31, 9501, 400)");
    // One cheque, two obligations: 9521, with meaning 600, still has its 300 to collect, and 9522,
    // with meaning 400, is the side that settles the invoice.
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest, termen) VALUES "
         "(9521, 9511, 9001, 600, 3, 300, 300, '2024-04-10'), (9522, 9512, 9001, 400, 3, 300, 0, NULL)");
    // Ties invoice obligation 10204 to 9522. This row is the path from the invoice to the cheque.
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9531, 10204, 9522, 300)");
    {
        // This window lives until the end of the block, so it is gone before the constant changes
        // and the second one is built.
        auto f = Fereastra();
        ASSERT_TRUE(f->ViewObligPIF->Locate("CODOBLIGPIF", Variant(10204LL)));
        // The mark does not depend on the constant; the real rest and the total do.
        EXPECT_EQ(f->ViewObligPIF->FieldByName("CECNEINCASAT")->AsInteger(), 1);
        EXPECT_DOUBLE_EQ(f->ViewObligPIF->FieldByName("RESTREAL")->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(f->TotalCecuri, 0) << "the cheques count only when the firm says so";
    }
    // Must come before the second window, whose figures are ready once it is constructed.
    Constanta("SoldFaraCECNeinc", "1");
    auto f = Fereastra();
    ASSERT_TRUE(f->ViewObligPIF->Locate("CODOBLIGPIF", Variant(10204LL)));
    EXPECT_DOUBLE_EQ(f->ViewObligPIF->FieldByName("RESTREAL")->AsFloat(), 300);
    // The invoice comes back into the balance with its 300: -189.97 + 300 = 110.03.
    EXPECT_DOUBLE_EQ(f->SoldPart, -189.97 + 300);
    EXPECT_DOUBLE_EQ(f->TotalCecuri, 300);
    // The rows are the partner's five invoices. The cheque's own obligations, 9521 and 9522, are
    // not among them although they carry the same partner.
    EXPECT_EQ(Val("SELECT string_agg(codunic::text, ',' ORDER BY codunic) FROM tmp_manevra"),
              "10101,10201,10202,10203,10204") << "the situation's rows stay the session's filter";
}

// The added rests are 1, 2, 4, 8 and 16, so a wrong interval total shows which of them went
// astray. Their due dates sit on both sides of the limits of 30 and 180 days.
TEST_F(SitDatorii, RestsFallInTheirAgeingIntervalsAndFiguresAreMaskedWithoutTheRight)
{
    // 30, 31, 180 and 181 days past due, one not yet due
    Document("iesiri", "codies", "partener", 9205, "FCT", 200, 3, 1, 1, "2024-02-19");
    Document("iesiri", "codies", "partener", 9206, "FCT", 200, 3, 2, 2, "2024-02-18");
    Document("iesiri", "codies", "partener", 9207, "FCT", 200, 3, 4, 4, "2023-09-22");
    Document("iesiri", "codies", "partener", 9208, "FCT", 200, 3, 8, 8, "2023-09-21");
    Document("iesiri", "codies", "partener", 9209, "FCT", 200, 3, 16, 16, "2024-04-01");
    auto f = Fereastra();
    // The window is shown before the intervals and captions are read.
    f->Show();
    std::map<String, double> v;
    // Collects the intervals by their text. An interval that is missing would read as 0 from the
    // map and fail its comparison.
    for (f->ManIntervale->First(); !f->ManIntervale->Eof(); f->ManIntervale->Next())
        v[f->ManIntervale->FieldByName("Text")->AsString()] = f->ManIntervale->FieldByName("Valoare")->AsFloat();
    // An interval includes its upper limit: the rest of 30 days belongs here and the one of 31
    // days in the next. The same holds at 180 and 181 days.
    EXPECT_DOUBLE_EQ(v["0 - 30 zile"], 1 + 1000) << "30 days and the 15-day invoice";
    EXPECT_NEAR(v["30 - 60 zile"], 2 + 0.02 - 1190, 1e-9) << "31 and 60 days, and the supplier's negative rest at 48";
    EXPECT_DOUBLE_EQ(v["60 - 90 zile"], 0.01);
    EXPECT_DOUBLE_EQ(v["150 - 180 zile"], 4);
    EXPECT_DOUBLE_EQ(v["Peste 180 zile"], 8);
    EXPECT_DOUBLE_EQ(v["Neajunse la scadenta"], 16) << "not yet due";
    EXPECT_EQ(f->Caption(), "Situatia datoriilor partenerului Alfa SRL");
    // without the right each figure shows one asterisk per character of its text
    const String text = FormatFloat("#,##0.00", f->SoldPartCurat) + " lei";
    // Either outcome is accepted, according to what AccesGranted answers in this session. Masking
    // keeps the length: "12.00 lei" would become nine asterisks.
    EXPECT_EQ(f->FSold->Caption(), AccesGranted("SOLDBLIND") ? text : String(Length(text), u'*'))
        << f->FSold->Caption().toStdString();
    f->Close();
}

// 1201 extra invoices make the copy run over several batches, with an odd one left at the end. A
// row lost or doubled where two batches meet would change the counts.
TEST_F(SitDatorii, ThePrintoutCopiesEveryRowOnceInBatchesAndKeepsQuotes)
{
    // Only the first invoice has an observation, and it contains an apostrophe; the others have
    // none, to check that a missing text stays NULL.
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, anulat, prefixdoc, subunitatea, an, luna, operat, "
         "obs) SELECT 20000 + g, 1, g, '2024-03-01', 9001, 0, 'FCT', 1, 2024, 3, 1, CASE WHEN g = 1 THEN 'l''Arc' END "
         "FROM generate_series(1, 1201) g");
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, tva, semnificatie, proctvaavans) SELECT 30000 + g, "
         "1, 20000 + g, 0, 1, 0, 200, 0 FROM generate_series(1, 1201) g");
    // Obligation codes run from 30001 to 31201, all above 30000, which keeps them apart from the
    // fixture's own four.
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, rest, resttva, "
         "termen) SELECT 30000 + g, 30000 + g, 9001, 200, 3, 1, 0, 1, 0, '2024-03-15' FROM generate_series(1, 1201) g");
    auto f = Fereastra();
    // Fills the temporary table the printout reads from; no printout is started.
    f->PregatireTmp();
    // Counts rows, so a duplicate would give more than 1201.
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_lst_sitdatorii WHERE tab = 1 AND codobligpif > 30000"), "1201");
    // Counts different codes: 1201 added here plus the fixture's four invoices.
    EXPECT_EQ(Val("SELECT count(DISTINCT codobligpif) FROM tmp_lst_sitdatorii WHERE tab = 1"), "1205");
    // The doubled quote in the insert is a single one in the data, and it must come through the
    // copy unchanged.
    EXPECT_EQ(Val("SELECT obs FROM tmp_lst_sitdatorii WHERE codobligpif = 30001"), "l'Arc");
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_lst_sitdatorii WHERE codobligpif = 30002 AND obs IS NULL AND agent IS NULL"),
              "1")
        << "no observation nor agent: neither column";
    // The tab column tells the parts apart: 1 holds the invoices, 3 the orders, and 2 has no rows
    // for this partner.
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_lst_sitdatorii WHERE tab = 3"), "1") << "the unbilled order";
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_lst_sitdatorii WHERE tab = 2"), "0");
    // Compared as whole hundredths, so the rest of 0.02 is seen to survive the copy without
    // depending on a decimal separator.
    EXPECT_EQ(Val("SELECT (rest * 100)::int FROM tmp_lst_sitdatorii WHERE codobligpif = 10203"), "2");

    // the list's procedure takes the rows
    Exec("CREATE TEMP TABLE tmp_lst_sd (tab varchar(300), doc varchar(20), nrdoc numeric, datadoc timestamp, "
         "valoare numeric, rest numeric, termen timestamp, zilescadente numeric, simbolcont varchar(100), "
         "den_subunit varchar(50), sediu varchar(100), cecneincasat varchar(2), obs varchar(500), agent varchar(200))");
    // The parameters are set first, on the same connection, and the next call then fills the list
    // table.
    Exec("SELECT pkg_list_base_sitdatorii_setparams(9001, 0, 0)");
    // The table's name is passed in capitals although it was created in small letters; the counts
    // compared next show that it is found.
    Exec("SELECT pkg_list_base_sitdatorii_processlist('TMP_LST_SD', 455, 0)");
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_lst_sd"), Val("SELECT count(*) FROM tmp_lst_sitdatorii"));
    // A name that carries a second statement has to end in an error.
    EXPECT_ANY_THROW(Exec("SELECT pkg_list_base_sitdatorii_processlist('tmp_lst_sd; DROP TABLE npart', 455, 0)"));
}

#include "tests/support/ListHeaderText.h"

namespace
{
// The printout's stored header names the window's figures as the list's parameters: each prints its value.
TEST_F(SitDatorii, ThePrintoutsHeaderShowsTheReferenceDateAndTheBalances)
{
    // The parameters stand in for the window's figures. Their names have to match those used in
    // the stored header, otherwise the value does not appear in the text.
    TQlvLista l;
    l.AddParam("Data Referinta", "20.03.2024");
    l.AddParam("Sold Partener", "1.234,50");
    l.AddParam("Sold comercial", "77,00");
    const String text =
        ListHeaderText(l, Val("SELECT listheader FROM qlvadmin.lists WHERE listid = 455 AND listver = 0"));
    // The three values differ, so a failed check tells which parameter was not printed.
    EXPECT_TRUE(text.contains("20.03.2024")) << text.toStdString();
    EXPECT_TRUE(text.contains("1.234,50")) << text.toStdString();
    EXPECT_TRUE(text.contains("77,00")) << text.toStdString();
}
} // namespace
