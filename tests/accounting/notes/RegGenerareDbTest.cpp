// The server's generation of the lines of cash and bank, personnel and OSS VAT regularisations over a sandbox firm:
// each case the balances and documents a line is made of, the line it gives at the regularisation rate; then the
// generated lines posted, the journal equal to the server's sum of their differences and balanced.
#include "accounting/notes/crglBase.h"

#include "tests/pricing/LunaLucruFixture.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace
{
// Checks the server's generation of regularisation lines and their posting against figures worked
// out by hand. A test seeds balances and documents, and Antet then empties the working tables,
// writes the header and hands the server its parameters, so it must run before the generating
// function. The generated lines are read back as one text through Val. Posteaza then loads them
// into cached tables, lets Motor build the journal and writes the result back to the session's
// tables, where the tests compare accounts, sums and the debit and credit balance.
int64_t gCod = 9000;
class Motor : public TToolsRgl
{
public:
    using TToolsRgl::TToolsRgl;
    // Journal keys come from the local counter, starting at 9001. Both overrides share it, so a
    // key is not repeated between the two tables.
    void InitCodJurnal() override { Jurnal->Fields(0)->SetAsLargeInt(++gCod); }
    void InitCodJurnal1() override { JTable->Fields(0)->SetAsLargeInt(++gCod); }
};

class RegGenerare : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        // The constants take consecutive codes in list order: Regularizare gets 98401, CFavorabilV
        // 98402 and so on.
        int cod = 98401;
        for (const auto &[s, v] :
             std::initializer_list<std::pair<const char *, const char *>>{{"Regularizare", "1"},
                                                                          {"CFavorabilV", "97680"},
                                                                          {"CNefavorabilV", "96680"},
                                                                          {"RegProviz", "0"},
                                                                          {"SitValuta", "0"},
                                                                          {"DoClasa9Prod", "0"},
                                                                          {"TIPTVAImplicit", "1"},
                                                                          {"SplitJurnal", "0"},
                                                                          {"CViramenteInterne", "0"},
                                                                          {"CIntermedCM", "0"},
                                                                          {"CPartidaSimpla", "0"},
                                                                          {"CCheltTVADed", "0"},
                                                                          {"C9Chelt", "0"},
                                                                          {"IFRS", "0"}})
            ConstantaNoua(cod++, s, v);
        // The codes 97680 and 96680 given to the constants above are accounts 768 and 668 here,
        // the ones that take favourable and unfavourable differences. A constant and its account
        // must keep the same code.
        for (const auto &[c, s] : std::initializer_list<std::pair<int64_t, const char *>>{
                 {95124, "5124"}, {94250, "425"}, {94427, "4427"}, {96680, "668"}, {97680, "768"}})
        {
            Exec(Format("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (%d, '%s', %d)",
                        {c, s, c == 94427 ? 1 : 0}));
            Exec(
                Format("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (%d, %d, 2024, 1)", {c, c}));
        }
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, codiofilial, anstart, lunastart, codtva) VALUES "
             "(902, 2, 20, 2024, 1, 0)");
        // bank accounts 911 (EUR), 912 (EUR, exempted), 913 (USD); their balances on 5124
        Exec("INSERT INTO nbankcont (codbankcont, nrcont, codmoneda, subunitatea, farareg) VALUES "
             "(911, 'RO01 EUR', 2, 2, 0), (912, 'RO02 EUR', 2, 2, 1), (913, 'RO03 USD', 3, 2, 0)");
        // Only 911 is tied to a bank configuration, and through it to account 5124. Accounts 912
        // and 913 exist to be left out, one as exempt and the other for its currency.
        Exec("INSERT INTO nbankcont1 (codnbankcont1, codbankcont, codiobanca, anstart, lunastart) VALUES "
             "(911, 911, 11, 2024, 1)");
        Configuratie("iobank", 11, {{"cont", 95124}});
        // person 5: advances on 425 at position 2
        Exec("INSERT INTO npers (codpers, nume, prenume, codsubunit) VALUES (5, 'Pop', 'Ion', 2)");
        Exec("INSERT INTO npers1 (codnpers1, codpers, anstart, lunastart, codiopers) VALUES (905, 5, 2024, 1, 8)");
        // Ties person 5 to account 425 through configuration 8, which is where the posting test
        // finds the debit account.
        Configuratie("iopers", 8, {{"contavansdecont", 94250}});
        MsgDlgUnattended = true;
    }
    // Values are compared as text, so the number of decimals counts too: "10.00" is not "10".
    std::string Val(const String &sql) { return Scalar(conn, sql).toStdString(); }
    // A header of the kind in June and the window's parameters: EUR at Curs.
    void Antet(int Tip, double Curs, const char *Tabela = "tmp_reg")
    {
        // The tables of all kinds are emptied, not just the ones in use, so a test can call this
        // once per case without lines left from the case before.
        for (const char *t : {"tmp_reg", "tmp_reg1", "tmp_regtrezor1", "tmp_regpers1", "tmp_regoss", "tmp_regoss1",
                              "tmp_jurnal", "tmp_jurnal1", "tmp_rulaj"})
            Exec(String("DELETE FROM ") + t);
        // The default table gets a treasury or personnel header of the given kind. Any other name
        // writes the OSS header, which has a fixed kind 108 and quarter 2, so Tip is not used
        // there.
        if (String(Tabela) == "tmp_reg")
            Exec(Format("INSERT INTO tmp_reg (codreg, tipreg, nrdoc, datadoc, codmoneda, curs, subunitatea, an, luna, "
                        "simbolmoneda) VALUES (77, %d, '5', '2024-06-30', 2, %s, 2, 2024, 6, 'EUR')",
                        {Tip, String::number(Curs)}));
        else
            Exec(
                Format("INSERT INTO tmp_regoss (codreg, tipdoc, nrdoc, datadoc, trimestrul, codmoneda, curs, "
                       "subunitatea, an, luna, simbolmoneda) VALUES (77, 108, '5', '2024-06-30', 2, 2, %s, 2, 2024, 6, "
                       "'EUR')",
                       {String::number(Curs)}));
        // The date, currency and rate also go to the server session, and they must agree with the
        // header just written.
        Exec(Format("SELECT pkg_reg_setparamsreg('30.06.2024', 2, %s)", {String::number(Curs)}));
    }
    // A journal line of a treasury document on the holder's account: debit when Debit, else credit.
    void Jurnal1(int64_t CodDoc, int Tip, int Luna, int TipBaza, int64_t Baza, int TipCont, int ICont, bool Debit,
                 double Valoare)
    {
        // The four holder columns go to one side and zeros to the other. For example, 500, 911,
        // 600, 2 with Debit true fills the debit columns and leaves the credit ones at 0, 0, 0, 0.
        const String parte = Format("%d, %d, %d, %d", {TipBaza, Baza, TipCont, ICont});
        Exec(Format("INSERT INTO jurnal1 (codjurnal1, coddoc, tipdoc, an, luna, tipbazad, codbazad, tipcontd, icontd, "
                    "tipbazac, codbazac, tipcontc, icontc, valoare) VALUES (%d, %d, %d, 2024, %d, %s, "
                    "%s, %s)",
                    {++codJ1_, CodDoc, Tip, Luna, Debit ? parte : String("0, 0, 0, 0"),
                     Debit ? String("0, 0, 0, 0") : parte, String::number(Valoare)}));
    }
    // The lines of the session's table posted through the engine on a module; answers whether it posted.
    bool Posteaza(int Tip, const char *Antet, const char *Linii, const char *NumeLinii)
    {
        Constante();
        k->QuietMode = true;
        k->SetNPartArray("*");
        // Replacing the module destroys the tables it owned, so j1, j and r are valid only until
        // the next call.
        modul = std::make_unique<TQlvDBModule>(nullptr, conn);
        modul->SetTag(Tip);
        // Motor is given the module and not the tables, so they are named and opened under it
        // before it is built. The header's name depends on the kind.
        Tabel(Tip == 108 ? "RegOSS" : "Reg", Antet);
        Tabel(NumeLinii, Linii);
        j1 = Tabel("Jurnal1Doc", "TMP_JURNAL1");
        j = Tabel("JurnalDoc", "TMP_JURNAL");
        r = Tabel("RulajDoc", "TMP_RULAJ");
        Motor m(1, modul.get(), nullptr, k.get());
        const bool ok = m.MakeJurnRecs(nullptr);
        // The engine's records sit in cached updates until they are applied here; before that, the
        // SQL checks would find the session tables empty.
        for (auto [q, n] : {std::pair{j1, "TMP_JURNAL1"}, std::pair{j, "TMP_JURNAL"}, std::pair{r, "TMP_RULAJ"}})
            EXPECT_TRUE(_ApplyUpdates(q, n, conn, false)) << n;
        return ok;
    }
    TQlvDBSQLTable *Tabel(const char *nume, const char *tabela)
    {
        // The module owns the table and frees it, so callers keep only a plain pointer.
        auto *q = new TQlvDBSQLTable(modul.get());
        q->SetName(nume);
        q->SetConnection(conn);
        q->SetSQLText(String("SELECT * FROM ") + tabela);
        q->SetCachedUpdates(true);
        q->Open();
        return q;
    }
    std::string Sold()
    {
        // Debits count as plus and credits as minus, so a balanced posting gives 0.00. An empty
        // table gives the same text, which is why the tests check the journal lines as well.
        return Val("SELECT COALESCE(sum(CASE dc WHEN 'D' THEN valoare ELSE -valoare END), 0.00)::text FROM tmp_rulaj");
    }
    int64_t codJ1_ = 0;
    std::unique_ptr<TQlvDBModule> modul;
    TQlvDBSQLTable *j1 = nullptr, *j = nullptr, *r = nullptr;
};

// June's opening of 911: 1000 EUR, 4900 lei; a June statement takes in 200 EUR (1000 lei) and pays 50 EUR (250 lei).
TEST_F(RegGenerare, ABankLineIsItsMonthsOpeningMovedByItsTreasuryDocumentsAtTheirBookValue)
{
    struct Caz
    {
        const char *Nume;
        std::function<void()> Date;
        // Expected lines read account:currency balance/lei balance/revalued lei/difference. An
        // account whose difference is 0.00 still gives a line, as in the case without an opening:
        // 200 - 50 = 150 EUR and 1000 - 250 = 750 lei, the same as 150 at rate 5.
        const char *Linii;
    } const cazuri[] = {
        {"opening and the month's statement", [] {}, "911:1150.00/5650.00/5750.00/100.00"},
        {"an earlier opening: the months since it move it",
         [this] { Exec("UPDATE soldbankluna SET luna = 4 WHERE codbankcont = 911"); },
         "911:1150.00/5650.00/5750.00/100.00"},
        {"no opening at all: from the start", [this] { Exec("DELETE FROM soldbankluna WHERE codbankcont = 911"); },
         "911:150.00/750.00/750.00/0.00"},
        {"May's regularisation revalued the lei, June's own is left out",
         [this]
         {
             Exec("UPDATE soldbankluna SET luna = 4 WHERE codbankcont = 911");
             // May's 30 lei join the book value: 4900 + 30 + 1000 - 250 = 5680, so the difference
             // falls to 5750 - 5680 = 70. June's 99 would have made it 5779.
             Jurnal1(40, 45, 5, 500, 911, 600, 2, true, 30);
             Jurnal1(41, 45, 6, 500, 911, 600, 2, true, 99);
         },
         "911:1150.00/5680.00/5750.00/70.00"},
        {"an unoperated document does not move the currency",
         [this]
         {
             // With the document not operated and its journal lines gone, only the opening is
             // left: 1000 EUR at 5 is 5000, against 4900 lei. Counting the document would have
             // given 1150 EUR.
             Exec("UPDATE trezor SET operat = 0 WHERE codtrezor = 31");
             Exec("DELETE FROM jurnal1 WHERE coddoc = 31");
         },
         "911:1000.00/4900.00/5000.00/100.00"},
        {"a balance that is nil in both is no line",
         [this]
         {
             Exec("DELETE FROM soldbankluna");
             Exec("DELETE FROM trezor");
             Exec("DELETE FROM jurnal1");
         },
         ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Each case starts from the same rows, since the case before may have changed or deleted
        // them.
        for (const char *t : {"soldbankluna", "trezor", "jurnal1"})
            Exec(String("DELETE FROM ") + t);
        Exec("INSERT INTO soldbankluna (codbankcont, an, luna, soldlei, soldvaluta) VALUES (911, 2024, 6, 4900, 1000), "
             "(912, 2024, 6, 490, 100), (913, 2024, 6, 490, 100)");
        Exec("INSERT INTO trezor (codtrezor, tipdoc, codbanca, an, luna, operat, incasari, plati, codmoneda) VALUES "
             "(31, 31, 911, 2024, 6, 1, 200, 50, 2)");
        // These two lines carry the lei side of statement 31, while its row in trezor carries the
        // currency side: 1000 + 200 - 50 = 1150 EUR and 4900 + 1000 - 250 = 5650 lei. At rate 5
        // that is 5750, a difference of 100.
        Jurnal1(31, 31, 6, 500, 911, 600, 2, true, 1000);
        Jurnal1(31, 31, 6, 500, 911, 600, 2, false, 250);
        // The case changes the common data after it is seeded and before the lines are generated.
        c.Date();
        Antet(45, 5);
        Exec("SELECT pkg_regtrezor_generarereg()");
        // string_agg over no rows gives null, so COALESCE turns the case without lines into an
        // empty text.
        EXPECT_EQ(Val("SELECT COALESCE(string_agg(codbankcont || ':' || solddoc || '/' || solddocval || '/' || "
                      "solddocreg || '/' || diferenta, ';' ORDER BY autonumbering), '') FROM tmp_regtrezor1"),
                  c.Linii);
    }
}

TEST_F(RegGenerare, TheGeneratedBankLinesPostExactlyTheirDifferences)
{
    // The amounts are chosen to need rounding: 1000.13 at 4.9731 is 4973.7465, rounded to 4973.75,
    // and less 4900.37 that leaves 73.38.
    Exec("INSERT INTO soldbankluna (codbankcont, an, luna, soldlei, soldvaluta) VALUES (911, 2024, 6, 4900.37, "
         "1000.13)");
    Antet(45, 4.9731);
    Exec("SELECT pkg_regtrezor_generarereg()");
    ASSERT_EQ(Val("SELECT count(*) FROM tmp_regtrezor1"), "1");
    ASSERT_TRUE(Posteaza(45, "TMP_REG", "TMP_REGTREZOR1", "RegTrezor1"));
    // The lei value rose, so the bank account is debited and the favourable account 768 credited.
    EXPECT_EQ(
        Val("SELECT string_agg(d.simbol || '/' || c.simbol || '=' || j.valoare, ';') FROM tmp_jurnal j JOIN ncont d "
            "ON d.codcont = j.contd JOIN ncont c ON c.codcont = j.contc"),
        "5124/768=73.38");
    EXPECT_EQ(Val("SELECT sum(valoare)::text FROM tmp_jurnal"), Val("SELECT sum(diferenta)::text FROM tmp_regtrezor1"));
    EXPECT_EQ(Sold(), "0.00");
}

TEST_F(RegGenerare, TheMonthsCheckMarksTheRegularisationsWhoseBalanceMovedSince)
{
    Exec("INSERT INTO soldbankluna (codbankcont, an, luna, soldlei, soldvaluta) VALUES (911, 2024, 6, 4900, 1000)");
    Exec("INSERT INTO reg (codreg, tipreg, an, luna, codmoneda, curs) VALUES (61, 45, 2024, 6, 2, 5), (62, 45, 2024, "
         "6, 2, 5)");
    // Both documents recorded a balance of 1000 EUR, which is what the opening alone gives, so the
    // first check has nothing to mark.
    Exec("INSERT INTO regtrezor1 (codregtrezor1, codreg, codbankcont, solddoc) VALUES (1, 61, 911, 1000), (2, 62, 911, "
         "1000)");
    Jurnal1(61, 45, 6, 500, 911, 600, 2, true, 100);
    Jurnal1(62, 45, 6, 500, 911, 600, 2, true, 100);
    Exec("SELECT pkg_service_check_regultrezor_luna()");
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal1 WHERE dirty = 1"), "0") << "the balance is the one found";
    // a statement saved afterwards moves the balance: both regularisations of the month are stale
    Exec("INSERT INTO trezor (codtrezor, tipdoc, codbanca, an, luna, operat, incasari, plati) VALUES "
         "(35, 31, 911, 2024, 6, 1, 10, 0)");
    // Document 62 is marked 2 by hand before the second check. The balance is now 1010 against the
    // recorded 1000, so 61 goes to 1 while 62 must keep its mark.
    Exec("UPDATE jurnal1 SET dirty = 2 WHERE coddoc = 62");
    Exec("SELECT pkg_service_check_regultrezor_luna()");
    EXPECT_EQ(Val("SELECT string_agg(coddoc || ':' || dirty, ',' ORDER BY coddoc) FROM jurnal1"), "61:1,62:2")
        << "a mark 2 stays";
}

// Person 5 at position 2: June's opening 100 EUR (490 lei); a June settlement pays the person 40 EUR (200 lei).
TEST_F(RegGenerare, APersonsLineIsItsPositionsBalanceInTheCurrency)
{
    Exec("INSERT INTO soldpersluna (codpers, icontpers, moneda, an, luna, soldlei, soldvaluta) VALUES "
         "(5, 2, 2, 2024, 6, 490, 100), (5, 2, 3, 2024, 6, 400, 80)");
    // For a settlement of kind 33, codbanca holds the person's code and icontpers the position.
    // Document 34 is in another currency and must not enter the line.
    Exec("INSERT INTO trezor (codtrezor, tipdoc, codbanca, icontpers, monedapers, an, luna, operat, incasari, plati) "
         "VALUES (33, 33, 5, 2, 2, 2024, 6, 1, 0, 40), (34, 33, 5, 2, 3, 2024, 6, 1, 0, 10)");
    Jurnal1(33, 33, 6, 400, 5, 500, 2, true, 200);
    Jurnal1(34, 33, 6, 400, 5, 500, 2, true, 45);
    Antet(47, 5);
    Exec("SELECT pkg_regpers_generarereg()");
    // A payment raises a person's balance, where it lowers a bank's: 100 + 40 = 140 EUR and 490 +
    // 200 = 690 lei. At rate 5 that is 700, a difference of 10. The 45 lei of document 34 would
    // have made the book value 735.
    EXPECT_EQ(
        Val("SELECT string_agg(codpers || '/' || icont || ':' || solddoc || '/' || solddocval || '/' || solddocreg "
            "|| '/' || diferenta || ' ' || den_pers || ' ' || den_cont, ';') FROM tmp_regpers1"),
        "5/2:140.00/690.00/700.00/10.00 Pop Ion 425");
    ASSERT_TRUE(Posteaza(47, "TMP_REG", "TMP_REGPERS1", "RegPers1"));
    EXPECT_EQ(
        Val("SELECT string_agg(d.simbol || '/' || c.simbol || '=' || j.valoare, ';') FROM tmp_jurnal j JOIN ncont d "
            "ON d.codcont = j.contd JOIN ncont c ON c.codcont = j.contc"),
        "425/768=10.00");
    EXPECT_EQ(Sold(), "0.00");
}

// OSS invoices in EUR at 4.9: the VAT of 490 lei is 100 EUR; quarter 2 regularised at 5.
TEST_F(RegGenerare, OSSLinesAreTheQuartersInvoicesInTheCurrencyWithOSSVAT)
{
    // The partner may already be in the sandbox, and an existing row serves as well.
    Exec("INSERT INTO npart (codpart, den_part) VALUES (71, 'Kunde GmbH') ON CONFLICT DO NOTHING");
    // Only 701 and 702 qualify. The others each fail on one point: 703 is from July, 704 in
    // another currency, 705 cancelled, 706 without OSS VAT and 707 from 2023.
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, valdoc, tvadoc, moneda, curs, an, luna, "
         "subunitatea, anulat, codtvaoss, proctvaoss, codconttvaoss) VALUES "
         "(701, 1, '1', '2024-04-10', 71, 2450, 490, 2, 4.9, 2024, 4, 2, 0, 5, 19, 94427), "
         "(702, 1, '2', '2024-06-20', 71, 1225, 245.37, 2, 4.9, 2024, 6, 2, 0, 5, 19, 94427), "
         "(703, 1, '3', '2024-07-01', 71, 2450, 490, 2, 4.9, 2024, 7, 2, 0, 5, 19, 94427), "
         "(704, 1, '4', '2024-05-01', 71, 2450, 490, 3, 4.9, 2024, 5, 2, 0, 5, 19, 94427), "
         "(705, 1, '5', '2024-05-02', 71, 2450, 490, 2, 4.9, 2024, 5, 2, 1, 5, 19, 94427), "
         "(706, 1, '6', '2024-05-03', 71, 2450, 490, 2, 4.9, 2024, 5, 2, 0, 0, 0, NULL), "
         "(707, 1, '7', '2023-05-03', 71, 2450, 490, 2, 4.9, 2023, 5, 2, 0, 5, 19, 94427)");
    Antet(108, 5, "tmp_regoss");
    Exec("SELECT pkg_regoss_generatedataxtrimestru(2, 5, 2, 1)");
    // The VAT is rounded in the currency before it is revalued. For 702, 245.37 / 4.9 gives 50.08
    // EUR, which at 5 is 250.40 and leaves 5.03; without that rounding it would be 250.38 and
    // 5.01.
    EXPECT_EQ(
        Val("SELECT string_agg(codies || ':' || tva || '/' || tvalei || '/' || tvareg || '/' || diferenta || ' ' || "
            "simbolcont, ';' ORDER BY autonumbering) FROM tmp_regoss1"),
        "701:100.00/490.00/500.00/10.00 4427;702:50.08/245.37/250.40/5.03 4427");
    ASSERT_TRUE(Posteaza(108, "TMP_REGOSS", "TMP_REGOSS1", "RegOSS1"));
    // Here a higher lei value means more VAT owed, so the difference is a loss: 668 is debited and
    // 4427 credited, the reverse of the bank case. Sorting by value keeps the text stable.
    EXPECT_EQ(
        Val("SELECT string_agg(d.simbol || '/' || c.simbol || '=' || j.valoare, ';' ORDER BY j.valoare DESC) FROM "
            "tmp_jurnal j JOIN ncont d ON d.codcont = j.contd JOIN ncont c ON c.codcont = j.contc"),
        "668/4427=10.00;668/4427=5.03");
    EXPECT_EQ(Val("SELECT sum(valoare)::text FROM tmp_jurnal"), Val("SELECT sum(diferenta)::text FROM tmp_regoss1"));
    EXPECT_EQ(Sold(), "0.00");
}

TEST_F(RegGenerare, ACurrencyIsRegularisedOncePerQuarterOfTheYear)
{
    // Only document 81 matches on quarter, currency and year; 82 differs in year, 83 in currency
    // and 84 in quarter.
    Exec(
        "INSERT INTO regoss (codreg, trimestrul, codmoneda, an, luna) VALUES (81, 2, 2, 2024, 6), (82, 2, 2, 2023, 6), "
        "(83, 2, 3, 2024, 6), (84, 3, 2, 2024, 9)");
    // The last argument is the document to leave out of the count. Code 0 matches none of the
    // rows, so nothing is left out, as for a document not yet saved.
    auto n = [&](int Cod)
    { return Val(Format("SELECT quelvar_result FROM pkg_regoss_getnumregsperquarter(0, 2, 2, %d)", {Cod})); };
    EXPECT_EQ(n(0), "1");
    EXPECT_EQ(n(81), "0") << "the document itself does not count";
}
} // namespace
