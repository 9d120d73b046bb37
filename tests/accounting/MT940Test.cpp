// The MT940 readers over hand-written statement files: how a file is cut into statements and transactions, its
// package summary, the statement tests, and the transaction record of the default, BRD, Garanti and UniCredit-family
// dialects. No database: the account lookups answer nothing without a session.
#include "accounting/treasury/MT940.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// Joins the name onto the mt940 folder under TESTS_FIXTURES. Nothing checks that the file exists,
// and MissingEmptyAndEncodedFiles relies on that to hand a reader a path that leads nowhere.
String Fixture(const char *Name)
{
    return String(TESTS_FIXTURES) + "/mt940/" + Name;
}

// What the owner reads of one transaction inside OnLineProcessed.
struct Rec
{
    // Rec is filled by position, so the order of these members must match the braces in Import.
    // The malformed-date test gives just the first three values and leaves the other strings
    // empty.
    int Obiect;
    String DC, Valoare, Comision, Observatii, TipDoc, NrDoc, SerieDoc, Cui, Den, ContPartener, Curs, Data;
};

class MT940 : public ::testing::Test
{
protected:
    // Expected amounts are written as "150,00", so the separators are pinned here instead of
    // following the machine's locale. FormatSettings() gives access to the shared settings, which
    // is why the old ones are copied first and put back in TearDown.
    void SetUp() override
    {
        saved = FormatSettings();
        FormatSettings().DecimalSeparator = u',';
        FormatSettings().ThousandSeparator = u'.';
    }
    void TearDown() override { FormatSettings() = saved; }

    // Imports the statements of Date on Account and gives the records handed over.
    template <class R>
    std::vector<Rec> Import(const char *File, const String &Date, const String &Account,
                            std::unique_ptr<TMT940> *Keep = nullptr)
    {
        // R selects the dialect. Each call builds a new reader, so no state of one import reaches
        // the next.
        auto r = std::make_unique<R>(Fixture(File), Date, Account);
        std::vector<Rec> v;
        // The handler reads through the base class, so one lambda serves all dialects. Moving the
        // unique_ptr into Keep later does not move the reader itself, and this pointer stays
        // valid.
        TMT940 *p = r.get();
        r->SetOnLineProcessed(
            [&v, p](TObject *)
            {
                // The values are copied during the call because the reader reuses the same members
                // for the next transaction. After the import they show the state left by the last
                // transaction read, which the UniCredit test checks separately.
                v.push_back({p->FObiectTranz, p->FDebitCredit, p->FValoare, p->FComision, p->FObservatii, p->FTipDoc,
                             p->FNrDoc, p->FSerieDoc, p->CUI_CNP, p->DEN_PARTENER, p->ContPartener, p->FCurs,
                             FormatDateTime("dd.mm.yyyy", p->FDataTranzactie)});
            });
        // The handler must be set before this call; without one, transactions are counted but
        // handed to nobody.
        r->DoImportDate();
        // Keep lets a test look at counters and lists after the import. The handler still refers
        // to the local vector of this function, so a kept reader may be inspected but must not
        // import again.
        if (Keep)
            *Keep = std::move(r);
        return v;
    }
    // Builds the package summary, then walks its rows in dataset order into "date account"
    // strings. It is also called on a reader whose file was not found, where the dataset has to
    // exist and be empty.
    static std::vector<String> Summary(TMT940 &r)
    {
        r.GetSintezaPachet();
        std::vector<String> v;
        for (r.FSintezaPachet->First(); !r.FSintezaPachet->Eof(); r.FSintezaPachet->Next())
            v.push_back(r.FSintezaPachet->FieldByName("DataExtras")->AsString() + " " +
                        r.FSintezaPachet->FieldByName("NumarCont")->AsString());
        return v;
    }

    TFormatSettings saved;
};

const char *ContDefault = "RO49AAAA1B31007593840000";
} // namespace

// One file is read three times: for the summary, for 14.05 with its mixed transaction layouts, and
// for 16.05, where the closing lines follow the last transaction. The summary does not depend on
// the date given to the constructor: it lists all three dates.
TEST_F(MT940, TheFileIsCutIntoStatementsAndTransactionsAndSummarisedByDateAndAccount)
{
    TMT940 r(Fixture("default.sta"), "14.05.2024", ContDefault);
    ASSERT_TRUE(r.Loaded());
    EXPECT_EQ(Summary(r), (std::vector<String>{"14.05.2024 RO49AAAA1B31007593840000",
                                               "15.05.2024 RO49AAAA1B31007593840000",
                                               "16.05.2024 RO49AAAA1B31007593840000"}))
        << "one row per date and account; the one-line statement gives none";

    std::unique_ptr<TMT940> k;
    const std::vector<Rec> v = Import<TMT940>("default.sta", "14.05.2024", ContDefault, &k);
    // The counter and the handler disagree on purpose: four transactions are taken for the date,
    // but the single-line one is not recognised, so three records arrive.
    EXPECT_EQ(k->FPreluate, 4) << "the 15.05 transaction is read but not taken";
    EXPECT_EQ(k->FExtrasCurent, 2) << "the one-line statement is skipped";
    ASSERT_EQ(v.size(), 3u) << "the single-line transaction has no text and is not recognised";
    // an entry date: the mark at char 15; the amount taken from sub-field 20
    EXPECT_EQ(v[0].DC, "D");
    EXPECT_EQ(v[0].Valoare, "150,00");
    EXPECT_EQ(v[0].Obiect, 0);
    EXPECT_EQ(v[0].Observatii, "furnizor srl") << "a continuation line belongs to the line before it";
    // String comparison is case-sensitive. The default dialect is expected to give codes, accounts
    // and texts in lower case, while the UniCredit test expects "RO12345678".
    EXPECT_EQ(v[0].Cui, "ro123456");
    EXPECT_EQ(v[0].ContPartener, "ro11bbbb0000000000000001");
    EXPECT_EQ(v[0].Data, "14.05.2024");
    // no entry date: the mark at char 11
    EXPECT_EQ(v[1].DC, "C");
    EXPECT_EQ(v[1].Valoare, "200,50");
    EXPECT_EQ(v[1].Curs, "4,9750");
    // The rate expected in Curs also stays in the description, after a carriage return: finding it
    // does not cut it out of the text.
    EXPECT_EQ(v[1].Observatii, "client sa\rexchange rate:4,9750");
    // a bank fee in sub-field 25
    EXPECT_EQ(v[2].Obiect, 5);
    // A fee carries the same amount in both fields here, so an owner adding Comision to Valoare
    // would count 12,00 twice.
    EXPECT_EQ(v[2].Comision, "12,00");
    EXPECT_EQ(v[2].Valoare, "12,00");

    // the closing lines join the last transaction; interest is named
    const std::vector<Rec> z = Import<TMT940>("default.sta", "16.05.2024", ContDefault);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].Observatii, "Dobanda");
    // With no further transaction to end it, the last one also takes in the closing balance line,
    // tag included, glued on without a separator.
    EXPECT_EQ(z[1].Observatii, "a doua:62f:c240516ron1084,50");
}

// Counting must not depend on a handler: the result is the same 4 as in the import with one, and
// the missing handler must not raise anything.
TEST_F(MT940, WithoutAHandlerTransactionsAreCountedAndNoneHandedOver)
{
    TMT940 r(Fixture("default.sta"), "14.05.2024", ContDefault);
    r.DoImportDate();
    EXPECT_EQ(r.Preluate(), 4);
}

TEST_F(MT940, TheStatementTestsOfTheDialects)
{
    struct Caz
    {
        // Dialect is matched by text in the chain below, and De is the reason shown when a row
        // fails.
        const char *Dialect, *Data;
        bool Trece;
        const char *De;
    } const cazuri[] = {
        {"default", "14.05.2024", false, "a reference line of 8 characters"},
        {"BRD", "14.05.2024", true, "the shared test has no length rule"},
        {"PIREUS", "14.05.2024", false, "Piraeus keeps the default test"},
        {"UNICREDIT", "14.05.2024", true, "the shared test"},
        {"default", "15.05.2024", true, "a bank code and \"/\" before the account"},
        {"BRD", "15.05.2024", false, "the shared test reads the account right after the tag"},
        {"default", "16.05.2024", false, "an account longer than the document's"},
        {"BRD", "16.05.2024", false, "an account longer than the document's"},
        {"default", "17.05.2024", false, "no transaction of that date"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(testing::Message() << c.Dialect << " " << c.Data << ": " << c.De);
        std::unique_ptr<TMT940> r;
        const String f = Fixture("teste.sta");
        // Any name not listed falls through to the default reader, so a new dialect needs a branch
        // of its own or its rows would quietly test TMT940.
        if (String(c.Dialect) == "BRD")
            r = std::make_unique<TMT940_BRD>(f, c.Data, ContDefault);
        else if (String(c.Dialect) == "PIREUS")
            r = std::make_unique<TMT940_PIREUS>(f, c.Data, ContDefault);
        else if (String(c.Dialect) == "UNICREDIT")
            r = std::make_unique<TMT940_UNICREDIT>(f, c.Data, ContDefault);
        else
            r = std::make_unique<TMT940>(f, c.Data, ContDefault);
        EXPECT_EQ(r->ExistaTranzactiiPeNumarCont(), c.Trece);
    }
}

// Reads one file with three dialects. BRD stops after the first statement that passes its test,
// while the default and UniCredit readers go on to the second statement of the same date.
TEST_F(MT940, BrdImportsTheFirstPassingStatementOnlyAndReadsKindsNumbersAndFees)
{
    const char *cont = "RO12BRDE450SV00000000001";
    std::unique_ptr<TMT940> k;
    const std::vector<Rec> v = Import<TMT940_BRD>("brd.sta", "14.05.2024", cont, &k);
    EXPECT_EQ(k->FExtraseImportate, 1);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].TipDoc, "OP");
    EXPECT_EQ(v[0].NrDoc, "123456");
    EXPECT_EQ(v[0].Valoare, "300,00");
    // The text pieces are joined without a separator, so "srl" runs into "plata". The partner's
    // name and code are still expected apart, in Den and Cui.
    EXPECT_EQ(v[0].Observatii, "furnizor srlplatafact 77cui/cnp ro998877");
    EXPECT_EQ(v[0].Cui, "ro998877");
    EXPECT_EQ(v[0].Den, "furnizor srl");
    // the fee line: its amount is its fee, the description stays the previous one
    EXPECT_EQ(v[1].Obiect, -10);
    EXPECT_EQ(v[1].Comision, "2,50");
    EXPECT_EQ(v[1].TipDoc, "");
    EXPECT_EQ(v[1].NrDoc, "123456789012") << "14 trailing digits keep 12";
    // Compared with the first record because the fee line brings no description of its own and the
    // reader keeps the earlier one.
    EXPECT_EQ(v[1].Observatii, v[0].Observatii);
    // without a known type code: no amount, no kind
    EXPECT_EQ(v[2].Valoare, "");
    EXPECT_EQ(v[2].TipDoc, "");
    // the default and UniCredit readers import both statements of the date
    std::unique_ptr<TMT940> d;
    // The records are not needed; the call is made for the counters of the kept reader.
    Import<TMT940>("brd.sta", "14.05.2024", cont, &d);
    EXPECT_EQ(d->FPreluate, 3 + 1) << "the date's transactions of both statements taken";
    std::unique_ptr<TMT940> u;
    Import<TMT940_UNICREDIT>("brd.sta", "14.05.2024", cont, &u);
    EXPECT_EQ(u->FExtraseImportate, 2);
    // Digits from separate groups are joined: in "AB/12/3" the letters and slashes go and 12 and 3
    // become "123".
    EXPECT_EQ(TMT940_BRD::NumarDocument("AB/12/3"), "123");
}

TEST_F(MT940, GarantiTakesEveryDateOfTheFirstStatementWithKindNumberAndSeriesFromTheText)
{
    std::unique_ptr<TMT940> k;
    // The date given is 14.05, yet the records of 13 and 12 May are expected too: for this dialect
    // the date does not limit the transactions taken from the statement.
    const std::vector<Rec> v = Import<TMT940_Garanti>("garanti.sta", "14.05.2024", "RO70UGBI0000012345678RON", &k);
    EXPECT_EQ(k->FExtraseImportate, 1);
    ASSERT_EQ(v.size(), 4u) << "the dates 14, 13 and 12 May of the first statement, not the second statement";
    EXPECT_EQ(v[0].Valoare, "500,00");
    EXPECT_EQ(v[0].TipDoc, "OP");
    EXPECT_EQ(v[0].NrDoc, "12345");
    // The series is the part of the word before the place where the number's digits first occur:
    // "AB12345" gives "AB" and "12345". When that place is the start of the word, as in the third
    // record, nothing precedes it and the series is empty.
    EXPECT_EQ(v[0].SerieDoc, "AB");
    EXPECT_EQ(v[0].Observatii, "INCASARE OP AB12345");
    EXPECT_EQ(v[1].Obiect, -10);
    EXPECT_EQ(v[1].Comision, "7,00");
    EXPECT_EQ(v[1].Data, "13.05.2024");
    EXPECT_EQ(v[2].NrDoc, "12");
    EXPECT_EQ(v[2].SerieDoc, "") << "the digits occur first at the start of the word";
    EXPECT_EQ(v[3].TipDoc, "NC") << "a deposit";
    EXPECT_EQ(v[3].Cui, "") << "Garanti fills no partner";
}

TEST_F(MT940, UniCreditCutsTheNewFormatAtCommasAndTheOldAtQuestionMarks)
{
    std::unique_ptr<TMT940> k;
    const std::vector<Rec> v = Import<TMT940_UNICREDIT>("unicredit.sta", "14.05.2024", "RO27BACX0000001234567890", &k);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].Valoare, "1250,00");
    EXPECT_EQ(v[0].NrDoc, "1234");
    // The pieces are joined with no separator, as for BRD, but the code in Cui keeps its upper
    // case.
    EXPECT_EQ(v[0].Observatii, "plata factura 55cui ro12345678furnizor srl");
    EXPECT_EQ(v[0].Cui, "RO12345678");
    EXPECT_EQ(v[1].Obiect, 6) << "interest on a credit";
    EXPECT_EQ(v[1].Observatii, "Dobanda");
    // the statement's reference at the start of the description: an own transfer, even for a fee
    EXPECT_EQ(v[2].Obiect, 3);
    EXPECT_EQ(v[2].Observatii, "RO27BACX0000009999999999");
    // a transaction of another date clears the description alone
    EXPECT_EQ(k->FObservatii, "");
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy", k->FDataTranzactie), "15.05.2024");
    EXPECT_EQ(k->FObiectTranz, 3);
    EXPECT_EQ(k->LastObiectTranz, 3);
    EXPECT_EQ(k->FValoare, "5,00");
}

TEST_F(MT940, TheBanksOfTheFamilyFindThePartnersCodeAndAccountEachTheirWay)
{
    struct Caz
    {
        const char *Banca, *Fisier, *Cont;
        // Linie is a zero-based index into the records handed over, not a line of the file.
        size_t Linie;
        // Numbers are compared as text, so leading zeros count: "0001" and "0042" must not become
        // 1 and 42. Codes likewise stay as found, with "RO" in one BCR row and without it in the
        // other.
        const char *Cui, *Den, *ContPartener, *NrDoc, *Valoare;
    } const cazuri[] = {
        {"BCR", "bcr.sta", "RO10RNCB0000000000000001", 0, "RO12345678", "", "", "0001", "500,00"},
        {"BCR", "bcr.sta", "RO10RNCB0000000000000001", 1, "12345678", "", "", "", "100,00"},
        {"OTP", "otp.sta", "RO55OTPV0000000000000001", 0, "RO123456", "", "RO66OTPV1111111111111111", "7788",
         "310,00"},
        {"EXIM", "exim.sta", "RO77EXIM0000000000000001", 0, "987654", "", "", "11", "20,00"},
        {"EXIM", "exim.sta", "RO77EXIM0000000000000001", 1, "", "ALFA SRL", "", "12", "21,00"},
        {"RAIFFEISEN", "raiffeisen.sta", "RO88RZBR0000000000000001", 0, "ro5555", "", "ro49aaaa1b31007593840000",
         "998", "45,00"},
        {"CEC", "cec.sta", "RO99CECE0000000000000001", 0, "123456", "", "RO12CECE0000000000000099", "0042", "60,00"},
        {"BT", "bt.sta", "RO22BTRL0000000000000001", 0, "112233", "", "", "123456", "1000,00"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(testing::Message() << c.Banca << " line " << c.Linie);
        std::vector<Rec> v;
        const String b = c.Banca;
        // The last branch takes any other name as Banca Transilvania, so a new bank must be added
        // above it.
        if (b == "BCR")
            v = Import<TMT940_BCR>(c.Fisier, "14.05.2024", c.Cont);
        else if (b == "OTP")
            v = Import<TMT940_OTP>(c.Fisier, "14.05.2024", c.Cont);
        else if (b == "EXIM")
            v = Import<TMT940_EXIM>(c.Fisier, "14.05.2024", c.Cont);
        else if (b == "RAIFFEISEN")
            v = Import<TMT940_Raiffeisen>(c.Fisier, "14.05.2024", c.Cont);
        else if (b == "CEC")
            v = Import<TMT940_CECBank>(c.Fisier, "14.05.2024", c.Cont);
        else
            v = Import<TMT940_Transilvania>(c.Fisier, "14.05.2024", c.Cont);
        // Guards the index below. A failed ASSERT leaves the whole test, so the rows after it are
        // not run.
        ASSERT_GT(v.size(), c.Linie);
        const Rec &r = v[c.Linie];
        EXPECT_EQ(r.Cui, c.Cui);
        EXPECT_EQ(r.Den, c.Den);
        EXPECT_EQ(r.ContPartener, c.ContPartener);
        EXPECT_EQ(r.NrDoc, c.NrDoc);
        EXPECT_EQ(r.Valoare, c.Valoare);
    }
}

TEST_F(MT940, OtpAndRaiffeisenDropTheirBalanceLines)
{
    struct Caz
    {
        const char *Fisier, *Cont;
        // Despite its name, Otp means "read with the bank's own dialect" and is true for a
        // Raiffeisen row as well.
        bool Otp;
        int Linii;
    } const cazuri[] = {
        {"otp.sta", "RO55OTPV0000000000000001", true, 3},
        {"otp.sta", "RO55OTPV0000000000000001", false, 4},
        {"raiffeisen.sta", "RO88RZBR0000000000000001", true, 2},
        {"raiffeisen.sta", "RO88RZBR0000000000000001", false, 4},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(testing::Message() << c.Fisier << (c.Otp ? " own dialect" : " UniCredit"));
        std::unique_ptr<TMT940> k;
        if (!c.Otp)
            Import<TMT940_UNICREDIT>(c.Fisier, "14.05.2024", c.Cont, &k);
        else if (String(c.Fisier) == "otp.sta")
            Import<TMT940_OTP>(c.Fisier, "14.05.2024", c.Cont, &k);
        else
            Import<TMT940_Raiffeisen>(c.Fisier, "14.05.2024", c.Cont, &k);
        // The UniCredit count is the baseline that shows the lines are really there: OTP drops one
        // of 4, Raiffeisen two of 4.
        EXPECT_EQ(k->FTranzactii->Count(), c.Linii);
    }
}

namespace
{
// A Banca Transilvania reader whose owner books every line handed over as line 4711.
struct BTCarteaza : TMT940_Transilvania
{
    using TMT940_Transilvania::TMT940_Transilvania;
    // A fixed code lets the test recognise, in FRefTrezor1, the line the owner reports as current.
    int32_t CodTrezor1Curent() const override { return 4711; }
};
} // namespace

TEST_F(MT940, BancaTransilvaniaKeepsFeesByReferenceAndLiquidations)
{
    std::unique_ptr<TMT940> k;
    const std::vector<Rec> v = Import<BTCarteaza>("bt.sta", "14.05.2024", "RO22BTRL0000000000000001", &k);
    ASSERT_EQ(v.size(), 5u) << "the fee with a reference is kept, not handed over";
    ASSERT_EQ(k->FComisioane.size(), 1u);
    EXPECT_EQ(k->FComisioane[0].first, "ABCDEFGHIJKLMNOP");
    EXPECT_DOUBLE_EQ(k->FComisioane[0].second, 5.0);
    ASSERT_EQ(k->FRefTrezor1.size(), 1u) << "only the payment with that reference";
    EXPECT_EQ(k->FRefTrezor1[0].first, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(k->FRefTrezor1[0].second, 4711);
    EXPECT_EQ(v[1].Obiect, 0) << "\"comision tranzactie 0.00\" is no fee";
    EXPECT_EQ(v[2].Obiect, 5);
    EXPECT_EQ(v[3].TipDoc, "BO");
    EXPECT_EQ(v[3].NrDoc, "987");
    EXPECT_EQ(v[3].SerieDoc, "XY");
    EXPECT_EQ(v[4].TipDoc, "BO");
    EXPECT_EQ(v[4].NrDoc, "") << "two words only";
    // the liquidation flag follows the transaction
    EXPECT_FALSE(k->IsLichidaretransilvania);

    // the same zero fee read as BCR is a fee
    const std::vector<Rec> b = Import<TMT940_BCR>("bt.sta", "14.05.2024", "RO22BTRL0000000000000001");
    ASSERT_GE(b.size(), 3u);
    // Index 1 is the same transaction that Banca Transilvania reads as kind 0, so the zero-amount
    // exception belongs to that dialect and must not move into the shared code.
    EXPECT_EQ(b[1].Obiect, -10);
    EXPECT_EQ(b[2].Obiect, -10);
    EXPECT_EQ(Import<TMT940_BCR>("bcr.sta", "14.05.2024", "RO10RNCB0000000000000001").back().Obiect, -10);
}

TEST_F(MT940, ALiquidationIsFlaggedWhileItIsHandedOver)
{
    TMT940_Transilvania r(Fixture("bt.sta"), "14.05.2024", "RO22BTRL0000000000000001");
    std::vector<bool> flag;
    // The flag has to be read inside the handler, since it is already cleared once the import
    // ends. The third call is the record with kind 5 in the test above.
    r.SetOnLineProcessed([&](TObject *) { flag.push_back(r.IsLichidaretransilvania); });
    r.DoImportDate();
    EXPECT_EQ(flag, (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(MT940, AMalformedDateStopsTheImportWithTheEarlierTransactionsHandedOver)
{
    std::vector<Rec> v;
    auto r = std::make_unique<TMT940>(Fixture("gresit.sta"), "14.05.2024", ContDefault);
    r->SetOnLineProcessed([&](TObject *) { v.push_back({r->FObiectTranz, r->FDebitCredit, r->FValoare}); });
    // The exception leaves DoImportDate, so the owner must expect a partial import: the first
    // record has been delivered and counted, the malformed one neither.
    EXPECT_THROW(r->DoImportDate(), EConvertError);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].Valoare, "1,00");
    EXPECT_EQ(r->Preluate(), 1);
}

TEST_F(MT940, MissingEmptyAndEncodedFiles)
{
    // A missing file and an empty one differ in Loaded() alone; both give an empty summary and
    // neither throws.
    TMT940 lipsa(Fixture("nu-exista.sta"), "14.05.2024", ContDefault);
    EXPECT_FALSE(lipsa.Loaded());
    EXPECT_TRUE(Summary(lipsa).empty());
    TMT940 gol(Fixture("gol.sta"), "14.05.2024", ContDefault);
    EXPECT_TRUE(gol.Loaded());
    EXPECT_TRUE(Summary(gol).empty());
    EXPECT_FALSE(gol.ExistaTranzactiiPeNumarCont());

    const std::vector<Rec> a = Import<TMT940>("diacritice-1250.sta", "14.05.2024", ContDefault);
    const std::vector<Rec> b = Import<TMT940>("diacritice-utf8.sta", "14.05.2024", ContDefault);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].Observatii, b[0].Observatii);
    // Equal texts would also result if both files were decoded wrongly in the same way. Finding
    // the t with cedilla, in either case, shows that the character itself was recovered.
    EXPECT_TRUE(a[0].Observatii.contains(QChar(0x0162)) || a[0].Observatii.contains(QChar(0x0163)))
        << a[0].Observatii.toStdString();
}
