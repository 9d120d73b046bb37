// Bank files of supplier payment orders over the sandbox: the exact bytes of an MT103 and an MT100 file against
// hand-written files, the grouping of lines into payments and its details limits, the names, addresses and details
// per currency, the amounts, the encodings per bank, and the payee accounts recorded on the server; the supplier
// bank data of payment lines, where the bank file goes and what stops its export (messages kept by the modal hook).
#include "accounting/payments/MT103.h"
#include "accounting/payments/PlatiFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Runs the payment exporters on header and line tables built in memory, then compares what they
// write with fixture files, expected lines or XML values. The MT103Db fixture opens a sandbox
// connection, points the application's globals at it and collects the text of modal forms. A
// typical test fills the header with Antet, adds lines with Adauga, calls Exporta and takes the
// result apart with Linii and Dupa. Other tests call the supplier account, address, target path
// and export functions directly. Globals set in SetUp are shared with the code under test, so
// TearDown has to undo them.
FORMS_TEST_ENVIRONMENT;

namespace
{
// The part of a payment line that varies between tests; Adauga fills the other columns with fixed
// values. NrDoc and CodPlata1 together make the payment reference: 7 and 8 appear as "7-8X" in an
// MT103 file, 101 and 5001 as "101 5001X" in an MT100 file.
struct Linie
{
    int64_t CodPart;
    const char *DenPart;
    const char *ContDest;
    double Valoare;
    int64_t NrDoc, CodPlata1;
    int64_t SplitTVA = 0;
};

// A file that cannot be opened reads as an empty array, the same as an empty file, so a missing
// export shows up as a difference from non-empty expected bytes.
QByteArray Citeste(const String &Fisier)
{
    QFile f(Fisier);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Keeps the tables, the connection and the constants alive for as long as the exporters use them.
// KConst and the modal hook refer to members of this object, so neither may outlive a test.
class MT103Db : public DataFixture
{
public:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        InstallQlvMultiLangDlgHooks();
        // The flag is global to the process, so its previous value is kept here and put back in
        // TearDown.
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        // Answers each modal form with mrOk so that no test waits for a user. A message form is
        // recorded by its text and another form by its class name, so an unexpected dialog is
        // visible in mesaje too.
        platform::SetModalHook(
            [this](TCustomForm *f)
            {
                auto *m = dynamic_cast<TMessageForm *>(f);
                mesaje.push_back(m ? m->MsgLAbel->Caption() : f->ClassName());
                f->SetModalResult(mrOk);
            });
        // Owned by the fixture and deleted in TearDown. The working month, March 2024, agrees with
        // the header date that Antet writes.
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetCurent({2024, 3});
        a = NewConnection("DEMO", "admin");
        a->Open();
        a->VS.AnLucru = 2024;
        a->VS.LunaLucru = 3;
        // These firm details come back in the MT100 expectations: the name after :05: and :50:,
        // the fiscal code and the city under :05:, the street and the city under :50:.
        a->VS.SysNumeFirma = "ORDERING FIRM SRL";
        a->VS.SysCodFiscal = "RO00000000";
        a->VS.SysAdresa = "STREET 1";
        a->VS.SysOras = "CITY";
        Qlv32_MainSQLConnection = a;
        KConst = nullptr;
        // k owns the constants and KConst is only a bare pointer to the same object, so whenever k
        // is replaced KConst has to be set again.
        k = std::make_unique<TKConst>(nullptr, a);
        k->QuietMode = true;
        KConst = k.get();
        a->ExecSQL("INSERT INTO npart (codpart, den_part, obs) VALUES (96001, 'FIRST SUPPLIER SRL', NULL), "
                   "(96002, 'SECOND', NULL)");
        // Two fiscal codes for one partner, to show that the principal one is used and reduced to
        // its digits: 'RO 123-45' is expected as "12345", and '999' appears in no expectation.
        a->ExecSQL("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal) VALUES "
                   "(96101, 96001, 'RO 123-45', 1), (96102, 96001, '999', 0)");
        // The payee bank whose code Adauga puts on each line.
        a->ExecSQL("INSERT INTO nbank (codbank, simbol, denumire) VALUES (96201, 'PB', 'PAYEE BANK')");
        // Columns are declared by hand because no query stands behind these tables. Aprobat,
        // CodPlata and NrDoc stay unset by Antet; the tests that need them edit the row
        // afterwards.
        header.FieldDefs().Add("Data", ftDate);
        header.FieldDefs().Add("CodBankCont", ftLargeint);
        header.FieldDefs().Add("Valoare", ftFloat);
        header.FieldDefs().Add("SimbolMoneda", ftString, 10);
        header.FieldDefs().Add("CodBank", ftLargeint);
        header.FieldDefs().Add("NrCont", ftString, 40);
        header.FieldDefs().Add("CodMoneda", ftLargeint);
        header.FieldDefs().Add("Aprobat", ftLargeint);
        header.FieldDefs().Add("CodPlata", ftLargeint);
        header.FieldDefs().Add("NrDoc", ftFloat);
        header.CreateDataSet();
        for (const char *c : {"CodPlata1", "CodObligPIF"})
            linii.FieldDefs().Add(c, ftLargeint);
        linii.FieldDefs().Add("Valoare", ftFloat);
        linii.FieldDefs().Add("CodMoneda", ftLargeint);
        linii.FieldDefs().Add("ContDest", ftString, 60);
        linii.FieldDefs().Add("AdresaFurn", ftString, 200);
        for (const char *c : {"CodSwift", "CodBNR", "CodStatisticBNR", "TipComision", "DenPart"})
            linii.FieldDefs().Add(c, ftString, 100);
        for (const char *c : {"CodBank", "CodPart", "SplitTVA", "NrDoc", "Avans"})
            linii.FieldDefs().Add(c, ftLargeint);
        linii.FieldDefs().Add("Doc", ftString, 10);
        linii.CreateDataSet();
        // Employee payments have a table of their own, used only by the treasury platform test.
        for (const char *c : {"CodPlata2", "CodPlata", "CodPers"})
            pers.FieldDefs().Add(c, ftLargeint);
        pers.FieldDefs().Add("ContDest", ftString, 60);
        pers.FieldDefs().Add("CodSwift", ftString, 20);
        pers.FieldDefs().Add("Valoare", ftFloat);
        for (const char *c : {"Detalii", "Nume", "Prenume"})
            pers.FieldDefs().Add(c, ftString, 60);
        pers.CreateDataSet();
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed first, before anything it refers to
        // goes away.
        platform::SetModalHook(nullptr);
        MsgDlgUnattended = oldUnattended;
        // KConst is cleared before its object is freed, and the object is freed before the base
        // class tears down, since it was built on the fixture's connection.
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        DataFixture::TearDown();
    }
    // Appends a header row without clearing the table, so tests that loop over cases empty it
    // first. The date, 15 March 2024, is what gives 240315 in :32A: and 24031501 in file names.
    // Aprobat is left unset, so a test of ExportaPlatiBanca must approve the document itself.
    void Antet(const char *NrCont, int64_t CodMoneda, const char *Moneda, double Valoare)
    {
        header.Append();
        header.FieldByName("Data")->SetAsDateTime(EncodeDate(2024, 3, 15));
        header.FieldByName("Valoare")->SetAsFloat(Valoare);
        header.FieldByName("SimbolMoneda")->SetAsString(Moneda);
        header.FieldByName("NrCont")->SetAsString(NrCont);
        header.FieldByName("CodMoneda")->SetAsLargeInt(CodMoneda);
        header.FieldByName("CodBank")->SetAsLargeInt(1);
        header.FieldByName("CodBankCont")->SetAsLargeInt(0);
        header.Post();
    }
    // Appends one line and leaves it as the current record, which is why tests can call
    // linii.Edit() straight afterwards to change a column that Linie does not have.
    void Adauga(const Linie &l)
    {
        linii.Append();
        linii.FieldByName("CodPart")->SetAsLargeInt(l.CodPart);
        linii.FieldByName("DenPart")->SetAsString(l.DenPart);
        linii.FieldByName("ContDest")->SetAsString(l.ContDest);
        linii.FieldByName("Valoare")->SetAsFloat(l.Valoare);
        linii.FieldByName("NrDoc")->SetAsLargeInt(l.NrDoc);
        linii.FieldByName("CodPlata1")->SetAsLargeInt(l.CodPlata1);
        linii.FieldByName("SplitTVA")->SetAsLargeInt(l.SplitTVA);
        linii.FieldByName("CodSwift")->SetAsString("BANKROBU");
        linii.FieldByName("CodBNR")->SetAsString("PAYEEBNR");
        linii.FieldByName("CodBank")->SetAsLargeInt(96201);
        linii.FieldByName("CodStatisticBNR")->SetAsString("STAT1");
        linii.FieldByName("TipComision")->SetAsString("SHA");
        // The outer blanks and the ampersand are there on purpose: the files are expected to hold
        // "STR. LUNGA   1, CLUJ", trimmed and with a blank in place of the ampersand.
        linii.FieldByName("AdresaFurn")->SetAsString("  STR. LUNGA & 1, CLUJ  ");
        linii.Post();
    }
    // The file written, as bytes.
    template <class W = TMT103> QByteArray Exporta()
    {
        // The same name is used on each call, so a test that exports several times reads back only
        // the latest file.
        const String fisier = dir.path() + "/plati.txt";
        W w(&header, &linii, fisier);
        // Shows up as the line after :52A: in the MT100 expectations.
        w.CodBNRPlatitor = "BANKCODE";
        w.DeschideFisier = false;
        w.DoExport();
        return Citeste(fisier);
    }
    // The lines of a file in windows-1250.
    std::vector<String> Linii(const QByteArray &b)
    {
        std::vector<String> r;
        // Only for files without a byte order mark; the test of encodings per bank finds the
        // encoding from the bytes instead.
        const String text = TEncoding::ANSI()->GetString(b);
        for (const QString &l : text.split("\r\n"))
            r.push_back(l);
        // Text that ends in a line break gives one empty piece after the last split. Just that one
        // is dropped, so empty lines that belong to the layout are still compared.
        if (!r.empty() && r.back().isEmpty())
            r.pop_back();
        return r;
    }
    // Returns what follows the tag on each line that starts with it, in file order. Continuation
    // lines carry no tag and are not returned, so for :70: the result is the first detail line of
    // each payment.
    std::vector<String> Dupa(const std::vector<String> &l, const char *Tag)
    {
        std::vector<String> r;
        for (const String &s : l)
            if (s.startsWith(Tag))
                r.push_back(Copy(s, int(strlen(Tag)) + 1));
        return r;
    }

    // A firm constant, the one of that symbol this fixture wrote before replaced.
    void Constanta(int Cod, const char *Simbol, const String &Valoare)
    {
        // Clears the rows by code in the three tables first, so that a constant can be written
        // again under the same code.
        for (const char *t : {"constval WHERE codconstluna", "constluna WHERE codconstluna", "const1 WHERE codconst1"})
            a->ExecSQL("DELETE FROM " + String(t) + " = " + IntToStr(Cod));
        ScrieConstanta(a, Cod, Simbol, Valoare);
        // Built anew after the write, so that no value the old object may have held is used;
        // KConst is then pointed at the new one.
        k.reset();
        k = std::make_unique<TKConst>(nullptr, a);
        k->QuietMode = true;
        KConst = k.get();
    }

    TQlvSQLConnection *a = nullptr;
    // Owner of the object that KConst points to.
    std::unique_ptr<TKConst> k;
    // Texts in the order the forms were shown. They pile up over a test, so a test that checks a
    // later step clears them first.
    std::vector<String> mesaje;
    bool oldUnattended = false;
    TMemTable header, linii, pers;
    // The folder and the files exported into it are removed when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(MT103Db, TwoPaymentsInLeiMatchTheHandWrittenFileByteForByte)
{
    // The header value is the sum of the lines: 500.5 + 600 + 400 = 1500.5.
    Antet("RO49AAAA1B31000123456789", 0, "RON", 1500.5);
    // the name order decides, not the order of the lines
    Adauga({96002, "SECOND \u015eANTIER & CO SRL", "RO00BANK0000000000000002", 500.5, 103, 5003});
    // This line and the next go to the same account of the same supplier, so they form one payment
    // of 600 + 400 = 1000 and the three lines give two payments.
    Adauga({96001, "FIRST SUPPLIER SRL", "RO00BANK0000000000000001", 600, 101, 5001});
    Adauga({96001, "FIRST SUPPLIER SRL", "RO00BANK0000000000000001", 400, 102, 5002});
    EXPECT_EQ(Exporta(), Citeste(TESTS_FIXTURES "/mt103/doua_plati.txt"));
    // the payee accounts are recorded once each, as typed
    EXPECT_EQ(Scalar(a, "SELECT string_agg(codpart || ':' || contbanca, ',' ORDER BY codpart) FROM npartb "
                        "WHERE codpart IN (96001, 96002)"),
              "96001:RO00BANK0000000000000001,96002:RO00BANK0000000000000002");
}

TEST_F(MT103Db, PayeeAccountsAreRecordedOnceAndAsTyped)
{
    Antet("RO49AAAA1B31000123456789", 0, "RON", 30);
    // The first two accounts are identical and the third differs only by the blank. One row is
    // expected, in the form that came first, so blanks do not make an account new. The apostrophe
    // checks that the value gets into the SQL statement whole.
    Adauga({96001, "FIRST SUPPLIER SRL", "RO00 BANK'1", 10, 1, 1});
    Adauga({96001, "FIRST SUPPLIER SRL", "RO00 BANK'1", 10, 2, 2});
    Adauga({96001, "FIRST SUPPLIER SRL", "RO00BANK'1", 10, 3, 3});
    Exporta();
    EXPECT_EQ(Scalar(a, "SELECT string_agg(contbanca, ',') FROM npartb WHERE codpart = 96001"), "RO00 BANK'1");
}

// One condition changed per case: the currency's details limit, the constant that leaves references out, and
// the payee account that separates payments.
TEST_F(MT103Db, LinesGroupIntoPaymentsWhileTheirReferencesFit)
{
    struct Caz
    {
        const char *Nume;
        int64_t Moneda;
        const char *FaraInfo;
        int Linii;
        bool AltCont; // the last line to another account of the same supplier
        // One entry for each expected payment. Detalii1 holds the first :70: line, cut at 35
        // characters: two references of 16 take 32, and the "100" at the end is the start of the
        // third.
        std::vector<String> Sume, Detalii1;
        int Cifre = 7;      // digits of the lines' payment codes: references of 9 + Cifre characters
        int CifreUltim = 0; // the last line's, when other
    };
    // each reference "1000001-5000001X" has 16 characters: 8 fit 140, 6 fit 105
    const std::vector<Caz> cazuri = {
        {"lei, 8 lines fill one payment", 0, "0", 8, false, {"80.00"}, {"1000001-5000001X1000002-5000002X100"}},
        {"lei, the 9th opens a second", 0, "0", 10, false, {"80.00", "20.00"}, {"1000001-5000001X1000002-5000002X100",
                                                                                  "1000009-5000009X1000010-5000010X"}},
        {"currency, the 7th opens a second", 1, "0", 7, false, {"60.00", "10.00"},
         {"1000001-5000001X1000002-5000002X100", "1000007-5000007X"}},
        {"no references: one payment", 0, "1", 10, false, {"100.00"}, {"1000001-5000001X"}},
        {"another account, another payment", 0, "0", 4, true, {"30.00", "10.00"},
         {"1000001-5000001X1000002-5000002X100", "1000004-5000004X"}},
        // the limits themselves: ten references of 14 make 140, seven of 15 make 105; one character more does not fit
        {"lei, exactly 140 characters: one payment", 0, "0", 10, false, {"100.00"},
         {"1000001-50001X1000002-50002X1000003"}, 5},
        {"lei, 141 characters: a second payment", 0, "0", 10, false, {"90.00", "10.00"},
         {"1000001-50001X1000002-50002X1000003", "1000010-500010X"}, 5, 6},
        {"currency, exactly 105 characters: one payment", 1, "0", 7, false, {"70.00"},
         {"1000001-500001X1000002-500002X10000"}, 6},
        {"currency, 106 characters: a second payment", 1, "0", 7, false, {"60.00", "10.00"},
         {"1000001-500001X1000002-500002X10000", "1000007-5000007X"}, 6, 7},
    };
    // Each case writes the constant under a new code and deletes the one of the case before, so
    // only one row with that symbol from this test exists at a time.
    int cod = 9700;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        for (const char *t : {"constval WHERE codconstluna", "constluna WHERE codconstluna", "const1 WHERE codconst1"})
            a->ExecSQL("DELETE FROM " + String(t) + " = " + IntToStr(cod - 1));
        ScrieConstanta(a, cod, "FaraInfoMT103", c.FaraInfo);
        k.reset();
        k = std::make_unique<TKConst>(nullptr, a);
        k->QuietMode = true;
        KConst = k.get();
        // Antet and Adauga only append, so rows of the previous case would otherwise be exported
        // again.
        header.EmptyDataSet();
        linii.EmptyDataSet();
        // The header value of 1 does not match the lines, which add 10 each; the :32A: amounts
        // expected below are therefore sums of lines.
        Antet("RO49AAAA1B31000123456789", c.Moneda, c.Moneda ? "EUR" : "RON", 1);
        for (int i = 1; i <= c.Linii; ++i)
        {
            const int cifre = i == c.Linii && c.CifreUltim ? c.CifreUltim : c.Cifre;
            // Builds a 5 followed by zeros up to the wanted number of digits: for 5 digits 50000,
            // and adding i gives 50001 onwards. The reference then has 7 + 1 + 5 + 1 = 14
            // characters, and ten of them make exactly 140. Adding at most 10 never changes the
            // number of digits.
            int64_t baza = 5;
            for (int k = 1; k < cifre; ++k)
                baza *= 10;
            Adauga({96001, "FIRST SUPPLIER SRL",
                    c.AltCont && i == c.Linii ? "RO00BANK0000000000000009" : "RO00BANK0000000000000001", 10,
                    1000000 + i, baza + i});
        }
        const auto l = Linii(Exporta());
        std::vector<String> sume;
        // After the tag come six characters of date and three of currency, as in "240315RON80.00",
        // so the amount starts at position 10.
        for (const String &s : Dupa(l, ":32A:"))
            sume.push_back(Copy(s, 10));
        EXPECT_EQ(sume, c.Sume);
        // :03: carries the number of payments in the file, not the number of lines given.
        EXPECT_EQ(Dupa(l, ":03:"), std::vector<String>{IntToStr(int64_t(c.Sume.size()))});
        EXPECT_EQ(Dupa(l, ":70:"), c.Detalii1);
        ++cod;
    }
}

TEST_F(MT103Db, CurrencyPaymentsCarryAddressAndStatisticalCodeAndThreeDetailLines)
{
    Antet("RO49AAAA1B31000123456789", 1, "EUR", 0.125);
    // A name of 80 characters, cut into pieces of 35. Only two name lines are expected, so the ten
    // C's must not appear.
    const String lung = String("A").repeated(35) + String("B").repeated(35) + String("C").repeated(10);
    Adauga({96001, "", "RO00BANK0000000000000001", 0.125, 7, 8});
    // The name is a String while Linie takes plain character pointers, so it is set on the row
    // just posted.
    linii.Edit();
    linii.FieldByName("DenPart")->SetAsString(lung);
    linii.Post();
    const auto l = Linii(Exporta());
    // A nonzero currency code gives the FCY layout: the address after the name, three detail lines
    // where lei have four, and the statistical code at the end. :52A: holds the last ten
    // characters of the payer account, and 0.125 keeps its third decimal.
    const std::vector<String> asteptat = {":02:0.125",
                                          ":03:1",
                                          "",
                                          ":20:1",
                                          ":23B:FCY",
                                          ":32A:240315EUR0.125",
                                          ":52A:/D/0123456789",
                                          ":57A:BANKROBU",
                                          ":59:/RO00BANK0000000000000001",
                                          String("A").repeated(35),
                                          String("B").repeated(35),
                                          "STR. LUNGA   1, CLUJ",
                                          "",
                                          ":70:7-8X",
                                          "",
                                          "",
                                          "STAT1"};
    EXPECT_EQ(l, asteptat);
}

TEST_F(MT103Db, AmountsAndShortPayerAccountsAndTheSecondNameLine)
{
    struct Caz
    {
        const char *NrCont;
        double Suma;
        const char *Suma32, *Cont52;
        int LiniiNume;
    };
    // Amounts get at least two decimals, and a third stays when there is one: 1234.5 becomes
    // "1234.50" and 0.125 remains "0.125". A payer account of ten characters or fewer is written
    // whole.
    const std::vector<Caz> cazuri = {
        {"RO49AAAA1B31000123456789", 1234.5, "1234.50", "0123456789", 1},
        {"1234567890", 1234567.8, "1234567.80", "1234567890", 1},
        {"ING1", 0.125, "0.125", "ING1", 2},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.NrCont);
        header.EmptyDataSet();
        linii.EmptyDataSet();
        Antet(c.NrCont, 0, "RON", c.Suma);
        Adauga({96001, "FIRST SUPPLIER SRL", "RO00BANK0000000000000001", c.Suma, 1, 2});
        const auto l = Linii(Exporta());
        // With a single line the file total in :02: and the payment amount in :32A: are the same
        // number, so both are checked against one text.
        EXPECT_EQ(Dupa(l, ":02:"), std::vector<String>{c.Suma32});
        EXPECT_EQ(Dupa(l, ":32A:"), std::vector<String>{"240315RON" + String(c.Suma32)});
        EXPECT_EQ(Dupa(l, ":52A:/D/"), std::vector<String>{c.Cont52});
        // the name lines sit between the payee account and the details
        int i = 0;
        while (i < int(l.size()) && !l[size_t(i)].startsWith(":59:"))
            ++i;
        // Counts the lines strictly between :59: and :70:. If :59: were missing, i would stop at
        // the end, j would be i + 1 and the count 0, so the check fails without reading past the
        // vector.
        int j = i + 1;
        while (j < int(l.size()) && !l[size_t(j)].startsWith(":70:"))
            ++j;
        EXPECT_EQ(j - i - 1, c.LiniiNume);
    }
}

TEST_F(MT103Db, BanksDecideTheEncodingAndSplitVatToTheTreasuryAddsFiscalCodeAndBudget)
{
    struct Caz
    {
        const char *NrCont;
        QByteArray Inceput;
    };
    // The bank letters in the payer account choose the encoding: INGB gives UTF-16 little-endian
    // with its mark, PIRB gives UTF-8 with its mark, and BTRL gives single bytes with no mark. The
    // first array needs its length of 4 spelled out, because its last byte is zero and would
    // otherwise end the string.
    const std::vector<Caz> cazuri = {
        {"RO00INGB0000000000000001", QByteArray("\xFF\xFE:\x00", 4)},
        {"RO00PIRB0000000000000001", QByteArray("\xEF\xBB\xBF:")},
        {"RO00BTRL0000000000000001", QByteArray(":02:")},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.NrCont);
        header.EmptyDataSet();
        linii.EmptyDataSet();
        Antet(c.NrCont, 0, "RON", 1);
        Adauga({96001, "\u015e SRL", "RO00BANK0000000000000001", 1, 1, 2});
        const QByteArray b = Exporta();
        EXPECT_TRUE(b.startsWith(c.Inceput));
        int bom = 0;
        // Detect reports the length of the byte order mark in bom and falls back to ANSI when
        // there is none. The mark is cut off before decoding, so the text starts at the first tag.
        const TEncoding *e = TEncoding::Detect(b, bom, TEncoding::ANSI());
        const QByteArray corp = b.mid(bom);
        const String text = e->GetString(corp);
        // The first letter of the name is outside ASCII, so it comes back intact only if the file
        // was written in the encoding that was detected.
        EXPECT_TRUE(text.contains("\u015e SRL\r\n"));
    }

    header.EmptyDataSet();
    linii.EmptyDataSet();
    Antet("RO00BRDE0000000000000001", 0, "RON", 1);
    // The last value marks the line as split VAT, and the payee account has the TREZ letters of a
    // treasury account.
    Adauga({96001, "FIRST SUPPLIER SRL", "RO00TREZ0000000000000001", 1, 1, 2, 1});
    const auto l = Linii(Exporta());
    // The last eight lines, from the payee name to the end. The four detail lines of the lei
    // layout stay even when only the first has text, and the fiscal code comes as digits only.
    const std::vector<String> coada(l.end() - 8, l.end());
    EXPECT_EQ(coada, (std::vector<String>{"FIRST SUPPLIER SRL", "", "12345", ":70:1-2X", "", "", "", ":72:BUDGET"}));
}

TEST_F(MT103Db, MT100InLeiMatchesTheHandWrittenFileByteForByte)
{
    // The layout is chosen here by the template argument; ExportaPlatiBanca chooses it from the
    // payer account.
    Antet("RO00RZBR0000000000000002", 0, "RON", 1000);
    Adauga({96001, "FIRST SUPPLIER SRL", "RO00BANK0000000000000001", 1000, 101, 5001});
    EXPECT_EQ(Exporta<TMT100>(), Citeste(TESTS_FIXTURES "/mt103/o_plata_mt100.txt"));
}

TEST_F(MT103Db, MT100ForUniCreditAndForCurrency)
{
    // The payer's SWIFT code is reached through two tables: the header's CodBankCont 96301 leads
    // to the account row, and its bank 96202 holds the PAYERSWF expected after :04:.
    a->ExecSQL("INSERT INTO nbank (codbank, simbol, denumire, codswift) VALUES (96202, 'X', 'PAYER BANK', 'PAYERSWF')");
    a->ExecSQL("INSERT INTO nbankcont (codbankcont, nrcont, codbank) VALUES (96301, 'RO00BACX0000000000000002', 96202)");
    Antet("RO00BACX0000000000000002", 1, "EUR", 10);
    // Antet writes 0 in CodBankCont, so the real account code is set afterwards.
    header.Edit();
    header.FieldByName("CodBankCont")->SetAsLargeInt(96301);
    header.Post();
    Adauga({96001, "FIRST SUPPLIER SRL", "RO00BANK0000000000000001", 10, 101, 5001});
    // This writer is only asked for its extension and never exports, so its file name does not
    // matter.
    TMT100 w(&header, &linii, "x");
    EXPECT_EQ(w.Extensie(), ".TXT");
    const auto l = Linii(Exporta<TMT100>());
    // Differs from the MT103 layout in several ways: amounts have a decimal comma, the payer
    // account is written in full, and the reference joins its numbers with a blank. :07: is the
    // date, 01 and the extension: 24031501.TXT.
    const std::vector<String> asteptat = {"",
                                          ":01:24031501",
                                          ":02:10,00",
                                          ":03:1",
                                          ":04:PAYERSWF",
                                          ":05:ORDERING FIRM SRL",
                                          "RO00000000",
                                          "CITY",
                                          ":06:",
                                          ":07:24031501.TXT",
                                          "",
                                          ":20:1",
                                          ":32A:240315EUR10,00",
                                          ":50:ORDERING FIRM SRL",
                                          "STREET 1",
                                          "CITY",
                                          ":52A:/D/RO00BACX0000000000000002",
                                          "BANKCODE",
                                          ":57A:BANKROBU",
                                          "BANKROBU",
                                          ":59:/RO00BANK0000000000000001",
                                          "FIRST SUPPLIER SRL",
                                          "",
                                          "12345",
                                          "STR. LUNGA   1, CLUJ",
                                          ":70:101 5001X",
                                          ":71A:SHA"};
    EXPECT_EQ(l, asteptat);
}

TEST(MT103Routines, DigitsAndFixedWidthPieces)
{
    EXPECT_EQ(DoarNumeric("RO 12-3a4"), "1234");
    EXPECT_EQ(DoarNumeric("abc"), "");
    // The arguments are the text, the number of pieces and their width. Seven characters in three
    // pieces of three give "abc", "def" and the shorter "g".
    const auto l = TMT103::PrelField("abcdefg", 3, 3);
    ASSERT_EQ(l->Count(), 3);
    EXPECT_EQ(l->Get(0), "abc");
    EXPECT_EQ(l->Get(1), "def");
    EXPECT_EQ(l->Get(2), "g");
    // With only two pieces allowed the remaining "g" is dropped, which is how overlong names are
    // cut in the bank files.
    const auto cut = TMT103::PrelField("abcdefg", 2, 3);
    EXPECT_EQ(cut->Get(1), "def");
    // Empty text still gives the number of pieces asked for, so callers can read each index
    // without checking the count.
    EXPECT_EQ(TMT103::PrelField("", 2, 35)->Get(1), "");
}

TEST_F(MT103Db, SupplierAccountsPerCurrencyDefaultAndSplitVat)
{
    a->ExecSQL("INSERT INTO nbank (codbank, simbol, denumire, codswift, codbnr) VALUES "
               "(96211, 'B1', 'B1', 'SWIFT1', 'BNR1'), (96212, 'B2', 'B2', 'SWIFT2', 'BNR2')");
    // partner, currency, split VAT, default, account, charges
    a->ExecSQL("INSERT INTO npartb (codpartb, codpart, codbank, contbanca, implicit, codmoneda, conttva, tipcomision) "
               "VALUES (96401, 96011, 96211, 'RO01', 0, 0, 0, 1), (96402, 96011, 96212, 'RO02', 1, 0, 0, 2), "
               "(96403, 96012, 96211, 'RO03', 0, 0, 0, 1), (96404, 96012, 96212, 'RO04', 0, 0, 0, 2), "
               "(96405, 96013, 96211, ' RO05 BANK 0001 ', 0, NULL, 0, 3), "
               "(96406, 96014, 96211, 'RO06', 0, 0, 0, 1), (96407, 96014, 96212, 'RO07', 0, 0, 1, 2), "
               "(96408, 96015, 96211, 'RO08', 1, 2, 0, 3)");
    struct Caz
    {
        const char *Nume;
        int64_t Part, Moneda;
        int32_t Split;
        const char *Cont, *Swift, *Bnr;
        int64_t Banca, Comision;
    };
    // The default account wins even when it was stored later: RO02 over RO01. Without a default
    // the first is taken. A missing currency counts as currency 0, and the split flag picks the
    // account with conttva 1. Partner 96015 has an account only in currency 2, so a request for
    // currency 0 finds nothing.
    const std::vector<Caz> cazuri = {
        {"the default of two", 96011, 0, 0, "RO02", "SWIFT2", "BNR2", 96212, 2},
        {"the first of two not default", 96012, 0, 0, "RO03", "SWIFT1", "BNR1", 96211, 1},
        {"blanks removed, no currency stored", 96013, 0, 0, "RO05BANK0001", "SWIFT1", "BNR1", 96211, 3},
        {"the split-VAT account", 96014, 0, 1, "RO07", "SWIFT2", "BNR2", 96212, 2},
        {"none in the currency", 96015, 0, 0, "", "", "", 0, 0},
        {"the account in the currency", 96015, 2, 0, "RO08", "SWIFT1", "BNR1", 96211, 3},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Starting values that no case expects, so the checks also prove that each output is
        // written when no account is found: empty texts and zeros.
        String swift = "x", bnr = "x";
        int64_t banca = -1, comision = -1;
        EXPECT_EQ(GetContFurn(c.Part, c.Moneda, c.Split, swift, bnr, banca, comision), c.Cont);
        EXPECT_EQ(swift, c.Swift);
        EXPECT_EQ(bnr, c.Bnr);
        EXPECT_EQ(banca, c.Banca);
        EXPECT_EQ(comision, c.Comision);
    }
    // The index is the code: 1, 2 and 3 have a text, while 0 and 4 lie outside the range and give
    // an empty one.
    const std::vector<const char *> texte = {"", "OUR", "BEN", "SHA", ""};
    for (int i = 0; i < int(texte.size()); ++i)
        EXPECT_EQ(DecodeComision(i), texte[size_t(i)]);
    a->ExecSQL("UPDATE npart SET codstatisticbnr = '7010' WHERE codpart = 96001");
    EXPECT_EQ(GetCodStatisticBNR(96001), "7010");
    EXPECT_EQ(GetCodStatisticBNR(96002), "");
}

// What xmllint reads at an XPath of a written file, or its complaint.
String Xpath(const String &Fisier, const String &Expr)
{
    // The first xmllint run checks that the file is well formed, and the XPath runs only if it
    // passes. Errors go to the same output, so a broken file returns the complaint and fails the
    // comparison with a readable text. The expression stands in double quotes, so the expressions
    // below use only single quotes.
    const std::string cmd = "xmllint --noout " + Fisier.toStdString() + " 2>&1 && xmllint --xpath \"" +
                            Expr.toStdString() + "\" " + Fisier.toStdString() + " 2>&1";
    std::string out;
    if (FILE *p = popen(cmd.c_str(), "r"))
    {
        char buf[4096];
        size_t n = 0;
        // Reads until the pipe is empty. The buffer has no closing zero, so each piece is appended
        // with its length.
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return Trim(String::fromStdString(out));
}
// Matches by local name because the elements are in a default namespace, where a plain name in
// XPath 1.0 would match nothing.
String Ch(const char *Nume) { return String("*[local-name()='") + Nume + "']"; }
// The same match at any depth in the document, as a start for longer paths.
String El(const char *Nume) { return "//" + Ch(Nume); }

TEST_F(MT103Db, TreasuryPlatformFilesPerKindAndTable)
{
    Constanta(9730, "DirExpMT103", dir.path());
    // The currency is in lower case on purpose: it is expected unchanged on the amounts but as EUR
    // on the debtor account. The value is the sum of the lines, 100.1 + 200.2 = 300.3.
    Antet("RO00BRDE0000000000000002", 0, "eur", 300.3);
    header.Edit();
    header.FieldByName("Aprobat")->SetAsLargeInt(1);
    // CodPlata and NrDoc come back padded with zeros to ten digits: 4321 in PmtInfId after DOM or
    // SEP, and 77 in MsgId.
    header.FieldByName("CodPlata")->SetAsLargeInt(4321);
    header.FieldByName("NrDoc")->SetAsFloat(77);
    header.Post();
    Adauga({96001, "FIRST SUPPLIER SRL", "RO00BANK0000000000000001", 100.1, 101, 1234567});
    linii.Edit();
    // The document type goes before the number in the payment text, FF and 101 giving "FF101". The
    // second line has number 0 and is marked as an advance, so its text is "Avans".
    linii.FieldByName("Doc")->SetAsString("FF");
    linii.Post();
    Adauga({96002, "SECOND SRL", "RO00BANK0000000000000003", 200.2, 0, 5002});
    linii.Edit();
    linii.FieldByName("Avans")->SetAsLargeInt(1);
    linii.Post();
    pers.Append();
    pers.FieldByName("CodPlata2")->SetAsLargeInt(42);
    pers.FieldByName("ContDest")->SetAsString("RO00BANK0000000000000004");
    pers.FieldByName("CodSwift")->SetAsString("PERSSWFT");
    // Three decimals, to tell the two amounts apart: the control sum keeps 50.125 while the
    // payment itself is rounded to 50.13.
    pers.FieldByName("Valoare")->SetAsFloat(50.125);
    pers.FieldByName("Detalii")->SetAsString("Salariu martie");
    pers.FieldByName("Nume")->SetAsString("Nume");
    pers.FieldByName("Prenume")->SetAsString("Prenume");
    pers.Post();

    // The domestic kind writes one file for each table that has rows, suppliers first and
    // employees second, and shows one message per file.
    const std::vector<String> dom = ExportaPlatiKyriba(&header, &linii, &pers, kyrDomestice);
    ASSERT_EQ(dom.size(), 2u);
    EXPECT_TRUE(dom[0].endsWith(".PY_BULK.MA_RO_SOG_DNUR.NULL.NULL.TXT")) << dom[0].toStdString();
    EXPECT_TRUE(dom[1].endsWith(".PY_BULK.MA_RO_SOG_EXP.NULL.NULL.TXT")) << dom[1].toStdString();
    // Copy counts from 1, so the folder's length plus 2 skips the folder and the separator and
    // leaves the bare file name.
    EXPECT_TRUE(Copy(dom[0], dir.path().length() + 2).startsWith("ORVAK.NC4.IMPORT_ACK.V_ORV_"));
    ASSERT_EQ(mesaje.size(), 2u);
    EXPECT_EQ(mesaje[0], "A fost generat fisierul \r\r" + Copy(dom[0], dir.path().length() + 2));
    const String f = dom[0], p = dom[1];
    EXPECT_EQ(Xpath(f, "namespace-uri(/*)"), "urn:iso:std:iso:20022:tech:xsd:pain.001.001.03");
    for (const String &x : {f, p})
    {
        EXPECT_EQ(Xpath(x, El("MsgId") + "/text()"), "0000000077");
        EXPECT_EQ(Xpath(x, El("PmtInfId") + "/text()"), "DOM0000004321");
    }
    // the order of the payment information, no service level outside SEPA
    EXPECT_EQ(Xpath(f, "concat(name(" + El("PmtInf") + "/*[1]),' ',name(" + El("PmtInf") + "/*[6]),' ',name(" +
                           El("PmtInf") + "/*[7]),' ',name(" + El("PmtInf") + "/*[9]),' ',name(" + El("PmtInf") + "/*[10]))"),
              "PmtInfId ReqdExctnDt Dbtr DbtrAgt CdtTrfTxInf");
    EXPECT_EQ(Xpath(f, "concat(" + El("GrpHdr") + "/" + Ch("CtrlSum") + ",' '," + "(" + El("InstdAmt") + ")[1],' ',(" +
                           El("InstdAmt") + ")[2],' ',(" + El("InstdAmt") + ")[2]/@Ccy)"),
              "300.30 100.10 200.20 eur");
    // The payment code is padded to 30 digits, 23 zeros and 1234567; EndToEndId adds the currency
    // after it and InstrId does not.
    EXPECT_EQ(Xpath(f, "concat((" + El("Ustrd") + ")[1],'|',(" + El("Ustrd") + ")[2],'|'," + El("DbtrAcct") + "/" +
                           Ch("Ccy") + ",'|',(" + El("EndToEndId") + ")[1],'|',(" + El("InstrId") + ")[1])"),
              "FF101|Avans|EUR|" + String(23, u'0') + "1234567eur|" + String(23, u'0') + "1234567");
    EXPECT_EQ(Xpath(p, "concat(" + El("Cdtr") + "/*,'|'," + El("Ustrd") + ",'|'," + El("GrpHdr") + "/" +
                           Ch("CtrlSum") + ",'|'," + El("InstdAmt") + ")"),
              "Nume Prenume|Salariu martie|50.125|50.13");

    mesaje.clear();
    // With false as the last argument no message is shown. The employee row is still in its table,
    // yet only one file is expected, so employee payments stay out of the SEPA kind.
    const std::vector<String> sepa = ExportaPlatiKyriba(&header, &linii, &pers, kyrSEPA, false);
    ASSERT_EQ(sepa.size(), 1u);
    EXPECT_TRUE(sepa[0].endsWith("SCT.NULL.NULL.TXT"));
    EXPECT_TRUE(mesaje.empty());
    // For SEPA the payment type takes the sixth place and moves the execution date to the seventh.
    // normalize-space strips the indentation between nested elements, so just the word SEPA
    // remains.
    EXPECT_EQ(Xpath(sepa[0], "concat(name(" + El("PmtInf") + "/*[6]),' ',name(" + El("PmtInf") + "/*[7]),' '," +
                                 "normalize-space(" + El("PmtTpInf") + "),' '," + El("PmtInfId") + ")"),
              "PmtTpInf ReqdExctnDt SEPA SEP0000004321");

    // only employee payments: only their file
    linii.EmptyDataSet();
    const std::vector<String> doarPers = ExportaPlatiKyriba(&header, &linii, &pers, kyrDomestice, false);
    ASSERT_EQ(doarPers.size(), 1u);
    EXPECT_TRUE(doarPers[0].endsWith("EXP.NULL.NULL.TXT"));
}

TEST(PlatiFrmRoutines, AddressesLeaveOutBlankAndUndefinedParts)
{
    struct Caz
    {
        const char *Adresa, *Localitate, *Judet, *Tara, *Asteptat;
    };
    // A blank or undefined town, county or country is left out together with its comma, and
    // "undefined" is recognised in capitals or mixed case. The street is treated differently: when
    // blank, the result still begins with the comma.
    const std::vector<Caz> cazuri = {
        {"Str. A 1", "Cluj-Napoca", "Cluj", "Romania", "Str. A 1, Cluj-Napoca, Cluj, Romania"},
        {"Str. A 1", "", "Cluj", "Romania", "Str. A 1, Cluj, Romania"},
        {"Str. A 1", "NEDEFINIT", "Cluj", "Romania", "Str. A 1, Cluj, Romania"},
        {"Str. A 1", "Cluj-Napoca", "Nedefinit", "Romania", "Str. A 1, Cluj-Napoca, Romania"},
        {"Str. A 1", "Cluj-Napoca", "Cluj", "TARA NEDEFINITA", "Str. A 1, Cluj-Napoca, Cluj"},
        {"Str. A 1", "Cluj-Napoca", "Cluj", " ", "Str. A 1, Cluj-Napoca, Cluj"},
        {"  ", "Cluj-Napoca", "Cluj", "Romania", ", Cluj-Napoca, Cluj, Romania"},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(AdresaFurnDin(c.Adresa, c.Localitate, c.Judet, c.Tara), c.Asteptat) << c.Asteptat;
}

TEST(PlatiFrmRoutines, TheBankFileGoesWhereThePayingBankReadsIt)
{
    struct Caz
    {
        const char *Dir, *NrCont;
        int64_t Moneda;
        const char *Fisier;
        bool MT100;
    };
    // The name is the date as yymmdd, then 01, then an extension: ROI for lei, INT for currency,
    // TXT for BACX. The letters of BACX count only in capitals for the extension, while the MT100
    // choice ignores case. A folder may end in either slash or in none. The INGB account gets the
    // MT103 layout in a file named just TXT.
    const std::vector<Caz> cazuri = {
        {"/exp", "RO00BTRL0000000000000001", 0, "/exp/25030701.ROI", true},
        {"/exp\\", "RO00BTRL0000000000000001", 0, "/exp/25030701.ROI", true},
        {"/exp/", "RO00BTRL0000000000000001", 0, "/exp/25030701.ROI", true},
        {"/exp", "RO00rzbr0000000000000001", 0, "/exp/25030701.ROI", true},
        {"/exp", "RO00RZBR0000000000000001", 1, "/exp/25030701.INT", true},
        {"/exp", "RO00BACX0000000000000001", 1, "/exp/25030701.TXT", true},
        {"/exp", "RO00bacx0000000000000001", 1, "/exp/25030701.INT", true},
        {"/exp", "RO00INGB0000000000000001", 0, "/exp/TXT", false},
        {"/exp/", "RO00INGB0000000000000001", 0, "/exp/TXT", false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.Dir) + " " + c.NrCont);
        const TTintaExport t = TintaExportBanca(c.Dir, c.NrCont, EncodeDate(2025, 3, 7), c.Moneda);
        EXPECT_EQ(t.Fisier, c.Fisier);
        EXPECT_EQ(t.MT100, c.MT100);
    }
}

TEST_F(MT103Db, ExportNeedsTheFolderAndApprovalThenWritesTheBanksLayout)
{
    Antet("RO00RZBR0000000000000002", 0, "RON", 1000);
    Adauga({96001, "FIRST SUPPLIER SRL", "RO00BANK0000000000000001", 1000, 101, 5001});
    // The document is not approved either, yet only the folder message comes, so the folder is
    // checked first and the export stops at the first obstacle.
    EXPECT_FALSE(ExportaPlatiBanca(&header, &linii, false));
    EXPECT_EQ(mesaje, std::vector<String>{"Seteaza in constante directorul pentru export"});
    mesaje.clear();
    Constanta(9720, "DirExpMT103", dir.path() + "/");
    EXPECT_FALSE(ExportaPlatiBanca(&header, &linii, false));
    EXPECT_EQ(mesaje, std::vector<String>{"Documentul nu este aprobat"});
    // A refused export must not leave a file behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    mesaje.clear();
    header.Edit();
    header.FieldByName("Aprobat")->SetAsLargeInt(1);
    header.Post();
    EXPECT_TRUE(ExportaPlatiBanca(&header, &linii, false));
    EXPECT_TRUE(mesaje.empty());
    // The first twelve characters, ":01:24031501", show that the MT100 layout was chosen for this
    // payer account.
    EXPECT_EQ(Copy(TEncoding::ANSI()->GetString(Citeste(dir.path() + "/24031501.ROI")), 1, 12), ":01:24031501");
    header.Edit();
    // The same approved document with another payer bank: the file name, the layout and the
    // encoding all change with the account alone.
    header.FieldByName("NrCont")->SetAsString("RO00INGB0000000000000002");
    header.Post();
    EXPECT_TRUE(ExportaPlatiBanca(&header, &linii, false));
    EXPECT_TRUE(Citeste(dir.path() + "/TXT").startsWith(QByteArray("\xFF\xFE:\x00", 4)));
}

} // namespace
