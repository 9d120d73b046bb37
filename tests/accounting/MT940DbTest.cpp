// The MT940 readers against the sandbox: the firm's own accounts and employees recognised by the partner's
// account, a card settlement taken to the account of its terminal, UniCredit's own transfers, and the imported
// file renamed when the firm asks for it.
#include "accounting/treasury/MT940.h"

#include "tests/framework/data/DataFixture.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace
{
// The conversion to String comes first so that each + joins text; between two plain C strings it
// would not compile.
String Fixture(const char *Name)
{
    return String(TESTS_FIXTURES) + "/mt940/" + Name;
}

// Each test gets its own connection and accounting month through process-wide globals, so what
// SetUp replaces in the format settings and g_AnLuna must be undone in TearDown.
class MT940Db : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // The settings are copied before the comma is set, since TearDown puts this copy back for
        // later tests.
        saved = FormatSettings();
        FormatSettings().DecimalSeparator = u',';
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 5});
    }
    void TearDown() override
    {
        // The global is cleared before its owner k_ frees the object, so KConst does not dangle in
        // between.
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        FormatSettings() = saved;
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    // Writes the value first and builds TKConst afterwards, so the new object cannot have loaded
    // an older one. KConst only borrows from k_, and must be set again each time k_ is replaced.
    void Constanta(const String &Valoare)
    {
        ScrieConstanta(conn, 98971, "RenameFile904", Valoare);
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
    }
    // A copy of the reader's fields at one transaction, because the reader itself is gone when
    // Import returns.
    struct Rec
    {
        int Obiect;
        int64_t CodCasa;
        String SimbolCasa;
    };
    // Runs reader R over one day of a statement and gives one Rec per processed line, in callback
    // order. The callback ignores its argument and reads the reader's own fields, so it has to be
    // set before DoImportDate.
    template <class R> std::vector<Rec> Import(const String &File, const String &Date, const String &Account)
    {
        R r(File, Date, Account);
        std::vector<Rec> v;
        r.SetOnLineProcessed([&](TObject *) { v.push_back({r.FObiectTranz, r.CodCasa, r.SimbolCasa}); });
        r.PrefixDecontareCard = prefix;
        r.DoImportDate();
        return v;
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k_;
    TFormatSettings saved;
    String prefix;
};

const char *Cont = "RO49AAAA1B31007593840000";
} // namespace

TEST_F(MT940Db, ThePartnersAccountTellsOwnTransfersAndEmployeePayments)
{
    // Debit and Credit are the FObiectTranz expected for the first and second transactions: 3 for
    // a firm account, 2 for an employee, 0 for neither. When both match, the firm's account wins,
    // hence 3 and 3 in the last row.
    struct Caz
    {
        bool ContFirma, ContAngajat;
        int Debit, Credit;
    } const cazuri[] = {
        {false, false, 0, 0},
        {true, false, 3, 3},
        {false, true, 2, 0},
        {true, true, 3, 3},
    };
    int cod = 9500;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(testing::Message() << "firm " << c.ContFirma << " employee " << c.ContAngajat);
        // Undoes the previous case. The employee rows stay and only lose their iban, which is why
        // cod grows with each case: 9501 to 9504.
        Exec("DELETE FROM nbankcont WHERE codbankcont >= 9500");
        Exec("UPDATE npers SET iban = NULL WHERE iban IS NOT NULL");
        ++cod;
        if (c.ContFirma)
            Exec(QString("INSERT INTO nbankcont (codbankcont, nrcont, codbank) VALUES (%1, "
                         "'RO11BBBB0000000000000001', 1)")
                     .arg(cod));
        // The iban is in lower case here and in upper case for the firm's account, so the employee
        // match must ignore case.
        if (c.ContAngajat)
            Exec(QString("INSERT INTO npers (codpers, nume, iban) VALUES (%1, 'Angajat', "
                         "'ro11bbbb0000000000000001')")
                     .arg(cod));
        const std::vector<Rec> v = Import<TMT940>(Fixture("conturi.sta"), "14.05.2024", Cont);
        ASSERT_GE(v.size(), 2u);
        EXPECT_EQ(v[0].Obiect, c.Debit);
        EXPECT_EQ(v[1].Obiect, c.Credit) << "an employee only on a debit";
    }
}

TEST_F(MT940Db, ACardSettlementGoesToTheAccountOfItsTerminalWhenThePrefixIsSet)
{
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, codbank) VALUES (9601, 'RO22CCCC0000000000000002', 1)");
    // Only 9602 carries a posid; 9601 is there to show that an account without a terminal is not
    // picked.
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, codbank, posid) VALUES (9602, 'RO33POS00000000000000003', 1, "
         "'1234567')");
    const String simbol = Scalar(conn, "SELECT simbol FROM nbank WHERE codbank = 1");
    // Both non-empty prefixes are nine characters long, so skipping a fixed length without
    // comparing the text would wrongly find 9602 for the last one.
    struct Caz
    {
        const char *Prefix;
        int64_t CodCasa;
    } const cazuri[] = {{"", 0}, {"FIRMA SA ", 9602}, {"ALTA SA  ", 0}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Prefix);
        prefix = c.Prefix;
        const std::vector<Rec> v = Import<TMT940>(Fixture("conturi.sta"), "14.05.2024", Cont);
        ASSERT_EQ(v.size(), 3u);
        // The settlement is still classed as 3 when no account is found; only CodCasa and
        // SimbolCasa depend on the prefix.
        EXPECT_EQ(v[2].Obiect, 3);
        EXPECT_EQ(v[2].CodCasa, c.CodCasa);
        EXPECT_EQ(v[2].SimbolCasa, c.CodCasa ? simbol + " - RO33POS00000000000000003" : String());
    }
}

TEST_F(MT940Db, AUniCreditOwnTransferFindsTheFirmsAccount)
{
    // This account differs from the statement's own, passed to Import below, so a match must come
    // from the partner's side.
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, codbank) VALUES (9701, 'RO27BACX0000009999999999', 1)");
    const std::vector<Rec> v = Import<TMT940_UNICREDIT>(Fixture("unicredit.sta"), "14.05.2024",
                                                          "RO27BACX0000001234567890");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[2].Obiect, 3);
    EXPECT_EQ(v[2].CodCasa, 9701);
    EXPECT_EQ(v[2].SimbolCasa, Scalar(conn, "SELECT simbol FROM nbank WHERE codbank = 1") + " - RO27BACX0000009999999999");
}

TEST_F(MT940Db, TheImportedFileIsRenamedWhenTheFirmAsksAndSomethingWasTaken)
{
    struct Caz
    {
        const char *Constanta, *Data;
        bool Redenumit;
    } const cazuri[] = {
        {"1", "14.05.2024", true},
        {"0", "14.05.2024", false},
        {"1", "13.05.2024", false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(testing::Message() << c.Constanta << " " << c.Data);
        // A fresh directory for each case, because the import may rename its input and the shared
        // fixture must stay as it is.
        QTemporaryDir dir;
        const String f = dir.path() + "/extras.sta";
        ASSERT_TRUE(QFile::copy(Fixture("gresit.sta"), f));
        // Clears the constant so that the previous case's value cannot carry over into this one.
        Exec("DELETE FROM constval WHERE codconstluna = 98971");
        Exec("DELETE FROM constluna WHERE codconstluna = 98971");
        Exec("DELETE FROM const1 WHERE codconst1 = 98971");
        Constanta(c.Constanta);
        TMT940 r(f, c.Data, Cont);
        // the second transaction's date is malformed: the import stops there, after the first was taken; a date
        // the file does not hold reads no transaction
        if (String(c.Data) == "14.05.2024")
            EXPECT_THROW(r.DoImportDate(), EConvertError);
        else
            EXPECT_NO_THROW(r.DoImportDate());
        // In the first case the rename is expected although DoImportDate threw, and while the
        // reader still exists, so it cannot depend on a clean finish or on the destructor.
        EXPECT_EQ(FileExists(f + "~"), c.Redenumit);
        EXPECT_EQ(FileExists(f), !c.Redenumit);
    }
}
