// The obligations picker on the sandbox: the test of all its compositions and its error list, the garnishment
// label, the take-over rules of authorised lines and late-payment increases, the totals, and the checks on OK;
// its messages are answered through the headless driver.
#include "documents/obligations/CObligPIF.h"

#include "documents/obligations/NTrezorDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/DBNBankCont.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NPartDB.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvToolsPrelCant.h"

#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <set>
#include <memory>
#include <vector>

// Runs the obligations picker against a sandbox database that is filled again before each test
// with one supplier, one client and their invoices, cheques and payment lines. A test sets
// constants, builds a form through Picker, types taken amounts with Ia, reads the rows back with
// Camp and tries to close with Ok. These helpers share the global EObligPIF, so they act on the
// picker built last. Answers to dialogs are queued on the harness before the call that shows them,
// and most tests end by checking that no queued answer was left over. The rules under test run
// inside the form, on posting a row or on the close query, so a refusal shows as a value put back
// to 0 or as a close that is denied.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// The fixture owns the constants object, the temporary directory and the saved global settings,
// while the picker itself lives in the global EObligPIF. Process-wide values that SetUp redirects
// are kept in the old... fields, so that a later test in the same program starts from the values
// found here.
class ObligPIFPicker : public DataFixture
{
protected:
    // Constants are set before any picker exists. A test that needs another value calls Constanta
    // again before Picker, because the form it then builds has to find the new value.
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        oldUnattended = MsgDlgUnattended;
        // Messages have to come up as real forms here, since Mesaj and the tests read their
        // captions and answer them through the harness.
        MsgDlgUnattended = false;
        oldActions = Qlv_PGActionsPath;
        Qlv_PGActionsPath = dir.path();
        oldData = Qlv_ApplicationDataPath;
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        // Subunit 2 and March 2024 match most of the seeded documents. Invoice 52 is deliberately
        // on subunit 3, so that the subunit filters have something to leave out.
        conn->VS.g_Subunitate = 2;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        Qlv32_MainSQLConnection = conn;
        // k owns the constants and KConst is only a plain pointer to them, which is why TearDown
        // clears KConst before it resets k.
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        // These settings start at "0" whatever the database holds, so each test switches on only
        // the rule it is about.
        for (const char *c : {"CPlatiCEC", "CEfectePlata", "CEfecteRemisePlata", "CIncasariCEC", "CEfecteIncasat",
                              "CEfecteRemiseIncasat", "ValidareMajorari", "DoarPlatiMT103", "IesAvansAll",
                              "TipTranzInCurs", "PlatiOrdFurn", "ProiectAnaliza", "ChooseAnaliza", "DenNodCompleta"})
            Constanta(c, "0");
        Constanta("DirPrelObligLink", "/tmp");
        oldTrace = qlvdata::Hooks().MsgHolderTraceSQL;
        // The hook captures this fixture, so it must be put back before the fixture is destroyed.
        // It gathers the messages that begin with BEGIN, one for each composition tried; Pos
        // counts from 1, so a result of 1 means the text starts with the word.
        qlvdata::Hooks().MsgHolderTraceSQL = [this](const String &s)
        {
            if (Pos("BEGIN", s) == 1)
                rulate.push_back(s);
            // The flag is sampled while the run is going on, because it is false again once the
            // run ends. Each BEGIN or error message overwrites the sample, so the last one
            // decides.
            if (Pos("EROARE SQL", s) == 1 || Pos("BEGIN", s) == 1)
                fortatInTest = Qlv_ForceIntegerConstToTrue;
        };
        Seed();
    }
    void TearDown() override
    {
        // The picker goes first, while its connection, constants and modules still exist. A test
        // may have deleted it already, so this relies on EObligPIF being null after the form is
        // destroyed; deleting null does nothing.
        delete EObligPIF;
        qlvdata::Hooks().MsgHolderTraceSQL = oldTrace;
        Qlv_PGActionsPath = oldActions;
        Qlv_ApplicationDataPath = oldData;
        MsgDlgUnattended = oldUnattended;
        KConst = nullptr;
        k.reset();
        // Modules are shared between holders, so one release may not free them. Each loop runs
        // until the global pointer is null, which also covers a reference a test took and did not
        // give back, as the node column test does with AnalizaDB.
        while (DBNBankCont)
            TQlvDBModule::ReleaseModule(DBNBankCont);
        while (AnalizaDB)
            TQlvDBModule::ReleaseModule(AnalizaDB);
        while (DBPart)
            TQlvDBModule::ReleaseModule(DBPart);
        // The test on collection rights switches to user 1 and loads that user's rights; both are
        // undone here so they do not reach the next test.
        QLVDB_UserCode = 0;
        CloseDrepturiUser();
        DataFixture::TearDown();
    }

    // Supplier 2 and client 3 in March 2024 (reference date 15.03.2024).
    void Seed()
    {
        for (const char *s : {
                 "UPDATE npart SET poprire_anaf = '1' WHERE codpart = 2",
                 "INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, codpart, anulat, prefixdoc, subunitatea, an, "
                 "luna, operat, ordonantat) VALUES (9001, 1, 41, '2024-03-01', 2, 0, 'NIR', 2, 2024, 3, 1, 0),"
                 "(9002, 1, 42, '2024-03-01', 2, 0, 'NIR', 2, 2024, 3, 1, 0),"
                 "(9003, 1, 43, '2024-03-01', 2, 0, 'NIR', 2, 2024, 3, 1, 0)",
                 "INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, prefixdoc, subunitatea, an, luna, "
                 "operat, anulat, obs) VALUES (9011, 16, '51', '2024-01-10', 3, 'FCT', 2, 2024, 1, 1, 0, 'veche'),"
                 "(9012, 16, '52', '2024-03-10', 3, 'FCT', 3, 2024, 3, 1, 0, 'noua'),"
                 "(9013, 16, '1234', '2024-03-10', 3, 'FCT', 2, 2024, 3, 1, 0, ''),"
                 "(9014, 16, '77', '2024-03-10', 3, 'FCT', 2, 2024, 3, 1, 0, '')",
                 "INSERT INTO trezor (codtrezor, tipdoc, an, luna, subunitatea, operat) VALUES (9021, 30, 2024, 3, 2, "
                 "1)",
                 "INSERT INTO trezor1 (codtrezor1, codtrezor, doc, nrdoc, datadoc, an, luna, tipdecont) VALUES "
                 "(9031, 9021, 'CEC', 61, '2024-03-05', 2024, 3, 1), (9032, 9021, 'CEC', 62, '2024-03-05', 2024, 3, "
                 "1)",
                 "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
                 "(9101, 1, 9001, 0, 1, 100), (9102, 1, 9002, 0, 1, 100), (9103, 1, 9003, 0, 1, 100), (9111, 16, 9011, "
                 "0, 1, 200), "
                 "(9112, 16, 9012, 0, 1, 200), (9113, 16, 9012, 2, 5, 200), (9114, 16, 9013, 0, 1, 200), (9115, 16, "
                 "9014, 0, 1, 200), (9131, 30, 9031, 0, 1, 600), (9132, 30, 9032, 0, 1, 600)",
                 "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, "
                 "rest, resttva, termen, majorari, contbanktranzactie) VALUES "
                 "(9201, 9101, 2, 100, 2, 1000, 0, 1000, 0, NULL, 0, 0),"
                 "(9202, 9102, 2, 100, 2, 300, 0, 300, 0, NULL, 0, 0),"
                 "(9203, 9103, 2, 100, 2, 200, 0, 200, 0, NULL, 0, 0),"
                 "(9211, 9111, 3, 200, 3, 500, 0, 500, 0, '2024-02-01', 0.1, 0),"
                 "(9212, 9112, 3, 200, 3, 150, 0, 150, 0, '2024-04-01', 0.1, 0),"
                 "(9213, 9113, 3, 200, 3, 40, 0, 40, 0, NULL, 0, 0),"
                 "(9214, 9114, 3, 200, 3, 300, 0, 300, 0, NULL, 0, 0),"
                 "(9215, 9115, 3, 200, 3, 600, 0, 600, 0, NULL, 0, 0),"
                 "(9216, 9115, 3, 200, 3, 600, 0, 600, 0, NULL, 0, 0),"
                 "(9231, 9131, 3, 600, 1, 80, 0, 80, 0, NULL, 0, 6),"
                 "(9232, 9132, 3, 600, 1, 100, 0, 100, 0, NULL, 0, 6)",
                 // an authorisation line of 150 for invoice 41, a payment line of 300 for invoice 42
                 "INSERT INTO plati (codplata, tipdoc, codbankcont, data) VALUES (9301, 1, 3, '2024-03-10'), "
                 "(9302, 0, 3, '2024-03-10')",
                 "INSERT INTO plati1 (codplati1, codplata, codobligpif, valoare, dincaretva, stinsa) VALUES "
                 "(9401, 9301, 9201, 150, 0, 0), (9402, 9302, 9202, 300, 0, 0)",
             })
            conn->ExecSQL(s);
    }

    // Changes the value on the constants object rather than through SQL. A picker that is already
    // built may have read the old value, so the tests call this before Picker.
    void Constanta(const char *Simbol, const char *Valoare)
    {
        TConstObj *o = k->GetConstObj(Simbol, true);
        o->Cod = 1;
        o->Valoare = Valoare;
        o->Virgina = false;
    }

    // Valoare is the amount to settle, with 0 where a test sets no limit. The fixed date, 15 March
    // 2024, is the one due dates are measured against.
    TEObligPIF *Picker(TTipObligPIF Tip, int32_t TipDoc, int64_t Part, double Valoare = 0)
    {
        // Only one picker lives at a time. Pointers from an earlier call are dead after this line,
        // so a test that builds a second form must take the new result.
        delete EObligPIF;
        EObligPIF =
            new TEObligPIF(nullptr, Tip, Valoare, TipDoc, 0, Part, -1, 0, EncodeDate(2024, 3, 15), 0, 270, false);
        return EObligPIF;
    }

    // Types a taken value on the row of an obligation, as the grid's editor posts it.
    void Ia(int64_t Oblig, double Valoare)
    {
        // The row change is signalled by hand before the edit, so that the form works on the
        // located row. The take-over rules run on Post and may put another amount in Preluat, so
        // callers read it back with Camp. A failed ASSERT leaves only this helper and the calling
        // test goes on.
        TQlvDBSQLTable *v = EObligPIF->ViewObligPIF;
        ASSERT_TRUE(v->Locate("CodObligPIF", Oblig)) << Oblig;
        EObligPIF->DSObligPIFRecordChanged(EObligPIF->DSObligPIF);
        v->Edit();
        v->FieldByName("Preluat")->SetAsBCD(TBcd::FromDouble(Valoare));
        v->Post();
    }

    // Answers -1 when the obligation is not in the view, so a missing row cannot pass for a row
    // with 0 taken. It also moves the view's current row, which matters to code that depends on
    // the position afterwards.
    double Camp(int64_t Oblig, const char *Nume)
    {
        TQlvDBSQLTable *v = EObligPIF->ViewObligPIF;
        return v->Locate("CodObligPIF", Oblig) ? v->FieldByName(Nume)->AsFloat() : -1;
    }

    // Answers the next message, keeping its text.
    void Mesaj()
    {
        // Only queues the answer, so it must be called before the action that shows the message. A
        // message that never comes leaves the expectation pending, which the tests check at their
        // end.
        h.ExpectModal(
            [this](TCustomForm &q)
            {
                mesaj = dynamic_cast<TMessageForm &>(q).MsgLAbel->Caption();
                q.SetModalResult(mrOk);
            });
    }

    // OK on the picker: whether it closes, and the message it shows when Asteptat is given.
    void Ok(const char *Asteptat, bool Inchide)
    {
        // The old text is cleared first, so that a message from an earlier step cannot satisfy the
        // check below.
        mesaj = String();
        if (Asteptat)
            Mesaj();
        // The form is not shown: the modal result is set and the close query is called directly,
        // as closing by OK would do.
        EObligPIF->SetModalResult(mrOk);
        // Starting from false means a passing case has to be allowed by the query itself.
        bool inchide = false;
        EObligPIF->QlvTitleFormCloseQuery(EObligPIF, inchide);
        EXPECT_EQ(inchide, Inchide);
        if (Asteptat)
        {
            // Only a fragment is compared, so the expected text may be any part of the message.
            EXPECT_GT(Pos(Asteptat, mesaj), 0) << mesaj.toStdString();
        }
    }

    // Chooses a row of the test's choice list (0 every test, 1 the error list, -1 cancel).
    void Alege(int Rand)
    {
        h.ExpectModal(
            [this, Rand](TCustomForm &f)
            {
                auto &l = dynamic_cast<TQlvListDialogFrm &>(f);
                // Pending messages are handled before the grid is touched, so the keys reach a
                // list that has finished opening.
                h.ProcessMessages();
                if (Rand < 0)
                {
                    h.Key(l.Grid, VK_ESCAPE);
                    return;
                }
                l.Grid->SetRow(Rand);
                h.Key(l.Grid, VK_RETURN);
            });
    }

    std::vector<String> Rulate()
    {
        std::vector<String> r;
        // Takes the text between the first pair of brackets. For BEGIN (7) the brackets stand at 7
        // and 9, so one character is copied from position 8 and the answer is "7".
        for (const String &s : rulate)
            r.push_back(Trim(Copy(s, Pos("(", s) + 1, Pos(")", s) - Pos("(", s) - 1)));
        // The list is emptied at each call, so the next call answers only for the run made in
        // between. A call whose result is ignored serves just to discard a run.
        rulate.clear();
        return r;
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    QTemporaryDir dir;
    Harness h;
    String mesaj, oldActions, oldData;
    // Trace messages that start with BEGIN, in the order they came, until Rulate takes them.
    std::vector<String> rulate;
    // The last value of Qlv_ForceIntegerConstToTrue seen by the trace hook during a run.
    bool fortatInTest = false, oldUnattended = false;
    std::function<void(const String &)> oldTrace;
};
} // namespace

// The steps depend on each other: a full run without failures, a run with failures that writes the
// error file, a rerun of a chosen list that removes the file, then the same choice with no file
// and finally a cancel.
TEST_F(ObligPIFPicker, TheTestOfAllViewsOpensEveryCompositionAndItsErrorListRerunsOnlyTheFailures)
{
    const String fisier = FisierEroriTestOblig();
    // the treasury module's test command: a client-guarantee picker without partner runs every test
    Alege(0);
    TQlvDBModule::AllocModule(TrezorDB, &TTrezorDB::Make, conn);
    TrezorDB->TestOblig(nullptr);
    TQlvDBModule::ReleaseModule(TrezorDB);
    EXPECT_EQ(Rulate().size(), 31u);
    EXPECT_FALSE(FileExists(fisier)) << "every composition opened";
    EXPECT_TRUE(fortatInTest) << "boolean-like constants read true while the test runs";
    EXPECT_FALSE(Qlv_ForceIntegerConstToTrue);

    // the failures of a run are the error list; the list alone reruns them
    TEObligPIF *p = Picker(toblGarantieClient, 29, 0);
    // a session table of that name hides the settlements of emulations
    conn->ExecSQL("CREATE TEMP TABLE emulstingeri (cod numeric)");
    Alege(0);
    // PostgreSQL looks in the session's temporary schema first, so the one-column table stands in
    // for the real one and the compositions that read its other columns fail.
    p->BTestViewsClick(nullptr);
    // Drops the messages of the full run, so that the next count holds only the rerun.
    Rulate();
    TStringList erori;
    ASSERT_TRUE(FileExists(fisier));
    erori.LoadFromFile(fisier);
    EXPECT_EQ(erori.CommaText(), "11,13,14,15,17,19,31") << "the compositions with client invoices or notes";
    // With the temporary table gone the real one is seen again, so the same compositions can pass
    // in the rerun.
    conn->ExecSQL("DROP TABLE pg_temp.emulstingeri");
    TStringList doua;
    // Written with a leading zero but reported as "7" below: entries are matched by their number,
    // not by their text.
    doua.Add("07");
    doua.Add("15");
    doua.SaveToFile(fisier);
    Alege(1);
    p->BTestViewsClick(nullptr);
    EXPECT_EQ(Rulate(), (std::vector<String>{"7", "15"}));
    EXPECT_FALSE(FileExists(fisier)) << "none failed any more";
    // with no error file the list runs nothing
    Alege(1);
    // The successful rerun has removed the file, so choosing the error list finds no entries and
    // no composition is started.
    p->BTestViewsClick(nullptr);
    EXPECT_TRUE(Rulate().empty());
    // a cancelled choice leaves the constants as they were
    Alege(-1);
    p->BTestViewsClick(nullptr);
    EXPECT_TRUE(Rulate().empty());
    EXPECT_FALSE(Qlv_ForceIntegerConstToTrue);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(ObligPIFPicker, TheGarnishmentLabelIsShownOnlyForAGarnishedSupplierPaidInTreasuryOrCompensations)
{
    // Partner 2 is the only one the seed marks as garnished. The payment rows differ only in
    // document type, while the last three each break one condition: the kind of picker, the
    // partner, or having a partner at all.
    const struct
    {
        const char *Caz;
        TTipObligPIF Tip;
        int32_t TipDoc;
        int64_t Part;
        bool Poprire;
    } cazuri[] = {
        {"a payment", toblFurn, 29, 2, true},        {"a bank statement", toblFurn, 30, 2, true},
        {"a compensation", toblFurn, 28, 2, true},   {"a type-33 document", toblFurn, 33, 2, true},
        {"a collection", toblClient, 29, 2, false},  {"another supplier", toblFurn, 29, 3, false},
        {"without partner", toblFurn, 31, 0, false},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        TEObligPIF *p = Picker(c.Tip, c.TipDoc, c.Part);
        EXPECT_EQ(p->Poprire_ANAF, c.Poprire);
        EXPECT_EQ(p->LPoprire->Visible(), c.Poprire);
    }
}

TEST_F(ObligPIFPicker, AnAuthorisedLineIsTakenWholeOrNotAtAllAndTheTotalIsTheSumOfTheTakenRows)
{
    TEObligPIF *p = Picker(toblFurn, 29, 2);
    ASSERT_EQ(Camp(9201, "Rest"), 150);
    Ia(9201, 100);
    EXPECT_EQ(Camp(9201, "Preluat"), 0) << "part of an authorised line";
    Ia(9201, 150);
    EXPECT_EQ(Camp(9201, "Preluat"), 150);
    // Invoice 43 has no payment line, so any part of its 200 may be taken, even a fraction smaller
    // than a cent.
    Ia(9203, 0.125);
    // 150 + 0.125 = 150.125 has an exact binary form, so plain equality is good enough here.
    EXPECT_EQ(p->PrelObj->TotalStins(), 150.125);
    EXPECT_EQ(p->LblTotal->Caption(), FormatFloat("#,##0.#####", 150.125));
    // the total equals the taken rows summed by the server
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    // The query is composed with the picker's own filter, so it reads the same rows. The two taken
    // amounts are written into it as constants and multiplied by each row's rate, which gives a
    // sum that does not pass through the form's running total.
    q.SetSQLText("SELECT SUM(CASE WHEN codobligpif = 9201 THEN 150 WHEN codobligpif = 9203 THEN 0.125 END * "
                 "CURS) FROM (" +
                 GetSqlWithOwner(CompuneObligPIF(toblFurn, p->Filtru(), false), false, String()) + ") x");
    q.Open();
    EXPECT_DOUBLE_EQ(q.Fields(0)->AsFloat(), p->PrelObj->TotalStins());
}

TEST_F(ObligPIFPicker, WithLatePaymentValidationAnOverdueInvoiceWithIncreasesIsRefused)
{
    Constanta("ValidareMajorari", "1");
    TEObligPIF *p = Picker(toblClient, 29, 3);
    ASSERT_TRUE(p->ValidareMajorari);
    // Queued before the amount is typed, because the refusal is shown while Ia posts the row.
    Mesaj();
    Ia(9211, 100);
    // Invoice 51 fell due on 1 February 2024. February had 29 days that year, so 28 + 15 = 43 days
    // pass until 15 March, and 500 x 0.001 x 43 = 21.50 is the increase the message must name.
    EXPECT_EQ(Camp(9211, "Preluat"), 0);
    EXPECT_GT(Pos("Aceasta factura are pana la aceasta data", mesaj), 0) << mesaj.toStdString();
    // 43 days of 0.1 % a day on 500
    EXPECT_GT(Pos(FormatFloat("0.00", 21.5), mesaj), 0) << mesaj.toStdString();
    // Invoice 52 carries the same 0.1 rate, but its due date of 1 April lies after the reference
    // date, so no message is expected and the amount stays.
    Ia(9212, 100);
    EXPECT_EQ(Camp(9212, "Preluat"), 100) << "not yet due";
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(ObligPIFPicker, OkRefusesAnIncoherentTakeOverWithItsMessageAndCancelChecksNothing)
{
    struct TCaz
    {
        const char *Caz;
        TTipObligPIF Tip;
        int32_t TipDoc;
        int64_t Part;
        double Valoare;
        // Runs on the finished picker just before OK, to set flags or take rows; null when the
        // form is closed untouched.
        std::function<void(TEObligPIF &)> Pregatire;
        const char *Mesaj; // null: passes
    };
    auto ia = [this](std::initializer_list<std::pair<int64_t, double>> v)
    {
        return [this, v](TEObligPIF &)
        {
            for (const auto &[o, x] : v)
                Ia(o, x);
        };
    };
    // The cases come in pairs around a rule where possible, for example 50 or 80 taken from a
    // cheque of 80. The garnished supplier is refused with no row taken, and passes once
    // ExistaDejaStingeri says the document already settles something.
    const TCaz cazuri[] = {
        {"a garnished supplier", toblFurn, 29, 2, 0, nullptr, "Furnizorul figureaza cu poprire ANAF"},
        {"a garnished supplier already settled by the document", toblFurn, 29, 2, 0,
         [](TEObligPIF &p) { p.ExistaDejaStingeri = true; }, nullptr},
        {"reversing advances without a row", toblGarantieClient, 29, 3, 0, nullptr,
         "Trebuie sa preiei macar o linie de avans !!"},
        {"part of a cheque", toblClient, 30, 3, 0, ia({{9231, 50}}), "Nu sunt admise stingeri partiale de CEC-uri !!"},
        {"a whole cheque", toblClient, 30, 3, 0, ia({{9231, 80}}), nullptr},
        {"two cheques on a return", toblClient, 30, 3, 0,
         [this](TEObligPIF &p)
         {
             p.ReturTranzInCurs = true;
             Ia(9231, 80);
             Ia(9232, 100);
         },
         "Nu poti selecta mai multe CEC-uri pe o singura tranzactie de retur"},
        {"a cheque of 100 against 120", toblClient, 30, 3, 120,
         [this](TEObligPIF &p)
         {
             // The flag and the cheque are the same as in the next case; only the value handed to
             // the picker differs, 120 here and 100 there, so the comparison of the two amounts
             // alone decides.
             p.ReturTranzInCurs = true;
             Ia(9232, 100);
         },
         "La retur de CEC-uri valoarea returului trebuie sa coincida cu valoarea CEC-ului"},
        {"a cheque of 100 against 100", toblClient, 30, 3, 100,
         [this](TEObligPIF &p)
         {
             p.ReturTranzInCurs = true;
             Ia(9232, 100);
         },
         nullptr},
        {"a cheque with an invoice on a return", toblClient, 30, 3, 0,
         [this](TEObligPIF &p)
         {
             p.ReturTranzInCurs = true;
             Ia(9232, 100);
             Ia(9212, 10);
         },
         "Nu poti trata retururile de CEC-uri cu returul altor tipuri de documente"},
    };
    for (const TCaz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        TEObligPIF *p = Picker(c.Tip, c.TipDoc, c.Part, c.Valoare);
        if (c.Pregatire)
            c.Pregatire(*p);
        // A null message stands for two things at once: no dialog is expected and the form must
        // close.
        Ok(c.Mesaj, c.Mesaj == nullptr);
        // The close check has to leave the view on this index whether it refused or passed.
        EXPECT_EQ(p->ViewObligPIF->IndexName(), "OBLIG");
        // Cancel checks nothing
        p->SetModalResult(mrCancel);
        bool inchide = false;
        p->QlvTitleFormCloseQuery(p, inchide);
        // Even the cases refused a moment ago close on Cancel, and no answer is queued because no
        // message may appear.
        EXPECT_TRUE(inchide);
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}

TEST_F(ObligPIFPicker, OnlyPaymentsApprovedForExactlyTheTakenAmountPassWhenThePaymentLinesRule)
{
    Constanta("DoarPlatiMT103", "1");
    for (const auto &[valoare, trece] : {std::pair{300.0, true}, std::pair{299.0, false}})
    {
        SCOPED_TRACE(valoare);
        TEObligPIF *p = Picker(toblFurn, 29, 2);
        ASSERT_TRUE(p->DoarPlatiMT103);
        // the supplier is garnished: the document already settles it
        p->ExistaDejaStingeri = true;
        Ia(9202, valoare);
        Ok(trece ? nullptr : "Nu pot identifica o plata aprobata cu aceasta suma", trece);
    }
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(ObligPIFPicker, WithoutTheRightToCollectForAllSubunitsOnlyTheDedicatedSubunitsRowsStay)
{
    conn->ExecSQL("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2)");
    TEObligPIF *p = Picker(toblClient, 29, 3);
    // While the right to collect for every subunit is held, the list of dedicated subunits does
    // not narrow the rows: invoice 52 of subunit 3 is there although only subunit 2 is listed.
    EXPECT_GE(Camp(9212, "Rest"), 0) << "the right: every subunit";
    QLVDB_UserCode = 1;
    GetDrepturiUser(1);
    // Guards the premise: if user 1 held the right, the checks below would say nothing about the
    // filter.
    ASSERT_FALSE(AccesGranted("INCASALLSUB"));
    // The picker is built again so that its rows are chosen under the new rights.
    p = Picker(toblClient, 29, 3);
    EXPECT_EQ(Camp(9212, "Rest"), -1) << "subunit 3 is not dedicated";
    EXPECT_EQ(Camp(9211, "Rest"), 500);
}

TEST_F(ObligPIFPicker, ACollectionOfChequesWithoutPartnerTitlesTheFirstColumnClient)
{
    TEObligPIF *p = Picker(toblClient, 30, 0);
    EXPECT_TRUE(p->CecuriLaGramada);
    EXPECT_EQ(p->GridOblig->Column(0)->Title()->Caption(), "Client");
    EXPECT_FALSE(p->PLocatii->Visible());
    // At least 80 also rules out the -1 that Camp gives for a missing row.
    EXPECT_GE(Camp(9231, "Rest"), 80);
    // The same document type with a partner named is an ordinary collection, so the flag stays
    // off.
    p = Picker(toblClient, 30, 3);
    EXPECT_FALSE(p->CecuriLaGramada);
}

TEST_F(ObligPIFPicker, TakingAllStopsAtTheValueAndTheRemainderColumnTakesOnlyWhatIsLeft)
{
    TEObligPIF *p = Picker(toblClient, 29, 3, 120);
    EXPECT_TRUE(p->PrelObj->LimitaDeStins());
    // The rows are filled in turn until the value is used up. Obligation 9211 has 500 left and
    // absorbs the whole 120, so 9212 gets nothing.
    p->BselecttClick();
    EXPECT_EQ(Camp(9211, "Preluat"), 120);
    EXPECT_EQ(Camp(9212, "Preluat"), 0);
    EXPECT_EQ(p->LblDePreluat->Caption(), MlFormat("Rest %s", {FormatFloat("#,##0.#####", 0.0)}));
    p->BUnSelecttClick();
    EXPECT_EQ(Camp(9211, "Preluat"), 0);
    EXPECT_EQ(p->LblDePreluat->Caption(), MlFormat("Rest %s", {FormatFloat("#,##0.#####", 120.0)}));
    // a double click on the remainder of a row of 150 takes the 120 left to settle
    Ia(9211, 20);
    ASSERT_TRUE(p->ViewObligPIF->Locate("CodObligPIF", int64_t(9212)));
    // As in Ia, the form is told of the new row by hand, since the double click acts on the
    // current row and the selected column.
    p->DSObligPIFRecordChanged(p->DSObligPIF);
    p->GridOblig->SetSelectedField(p->ViewObligPIF->FieldByName("RAMAS"));
    // 20 of the 120 are already taken on 9211, so 100 is left. The row could give 150, but it
    // takes the smaller of the two and the total ends at 120.
    p->GridDblClick();
    EXPECT_EQ(Camp(9212, "Preluat"), 100);
    EXPECT_EQ(p->PrelObj->TotalStins(), 120);
}

TEST_F(ObligPIFPicker, PaymentOrdersTakeEachPartnersRowsWithoutShowingThePicker)
{
    conn->ExecSQL("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2)");
    TEObligPIF *p = Picker(tOblPlatiFurn, 55, 0);
    // The picker is opened without a partner and narrowed to one by the view's filter, so taking
    // all touches only that partner's rows.
    p->ViewObligPIF->SetFilter("CodPart = 2");
    p->ViewObligPIF->SetFiltered(true);
    p->ValoareOblig = 250;
    // The order matters: the amount is set, earlier take-overs are cleared, and only then is the
    // full amount put back as the rest to settle, so that the selection starts with all 250
    // available.
    p->PrelObj->SetValDeStins(250);
    p->BUnSelecttClick();
    p->PrelObj->SetRestDeStins(250);
    p->BselecttClick();
    // The first row covers the whole 250. For this kind of picker the rest is not cut to the 150
    // authorised, as it is in the supplier payment test.
    EXPECT_EQ(Camp(9201, "Preluat"), 250);
    EXPECT_EQ(p->PrelObj->TotalStins(), 250);
}

TEST_F(ObligPIFPicker, InACompensationAForeignCurrencyRowCountsAtItsRate)
{
    TEObligPIF *p = Picker(toblClient, 28, 3);
    Ia(9213, 10);
    // The row is in currency 2 at rate 5, so 10 x 5 = 50 goes into the total, while TotalStinsV
    // keeps the 10 in the row's own currency.
    EXPECT_EQ(p->PrelObj->TotalStins(), 50);
    EXPECT_EQ(p->PrelObj->TotalStinsV(), 10);
    Ia(9212, 10);
    EXPECT_EQ(p->PrelObj->TotalStins(), 60) << "a lei row counts at 1";
}

TEST_F(ObligPIFPicker, ASpreadsheetOfPaidInvoicesLinksItsAmountsThroughTheTakeOver)
{
    // The layout file lies beside the test program. It is written before each import, and the last
    // step removes it to see the import stop.
    const String ini = IncludeTrailingPathDelimiter(ExtractFilePath(ParamStr(0))) + "PrelObligLink.ini";
    const String fixtures = TESTS_FIXTURES;
    // Columns are given by number: invoice 1, date 2, amount 3. Without CuData the date entry is
    // left out, which makes the layout incomplete.
    auto scrieIni = [&](bool CuData)
    {
        TStringList l;
        l.Add("[InfoGeneral]");
        l.Add("Col_NrFactura=1");
        if (CuData)
            l.Add("Col_DataFactura=2");
        l.Add("Col_SumaPlatita=3");
        l.SaveToFile(ini);
    };
    auto alegeFisier = [&](const char *Nume)
    {
        // Answers the next file dialog with a fixture file; returning true stands for accepting
        // it.
        h.ExpectCommonDialog(
            [=](TCommonDialog &d)
            {
                static_cast<TOpenDialog &>(d).SetFileName(fixtures + "/" + Nume);
                return true;
            });
    };
    // One import may show two messages, so they are gathered in a list instead of the fixture's
    // single text, and the local mesaj hides the helper's field of that name.
    std::vector<String> mesaje;
    auto mesaj = [&]
    {
        h.ExpectModal(
            [&](TCustomForm &q)
            {
                mesaje.push_back(dynamic_cast<TMessageForm &>(q).MsgLAbel->Caption());
                q.SetModalResult(mrOk);
            });
    };
    // The separator is global to the program, so it is saved here and restored after the loop.
    const QChar separator = FormatSettings().DecimalSeparator;
    for (const char *fisier : {"plati.xlsx", "plati.xls"})
        for (const QChar zecimal : {QChar(','), QChar('.')})
        {
            SCOPED_TRACE(std::string(fisier) + " " + String(zecimal).toStdString());
            // The same sheets are read under both separators and must give the same amounts, so
            // the import may not depend on the local number format.
            FormatSettings().DecimalSeparator = zecimal;
            scrieIni(true);
            TEObligPIF *p = Picker(toblClient, 29, 3);
            mesaje.clear();
            alegeFisier(fisier);
            mesaj(); // -100 of invoice 52
            p->Make_Legatura_din_XLS();
            EXPECT_EQ(Camp(9214, "Preluat"), 250.75) << "12?34 is invoice 1234";
            // The 1000 paid on invoice 77 is spread over its two obligations of 600, one filled
            // and 400 on the other. Which comes first is not fixed, so the sum and the larger
            // share are checked instead of each row.
            EXPECT_EQ(Camp(9215, "Preluat") + Camp(9216, "Preluat"), 1000);
            EXPECT_EQ(std::max(Camp(9215, "Preluat"), Camp(9216, "Preluat")), 600);
            EXPECT_EQ(Camp(9212, "Preluat"), 0) << "a negative amount is not linked";
            ASSERT_EQ(mesaje.size(), 1u);
            EXPECT_GT(Pos("Factura negasita in baza e date : 52", mesaje[0]), 0) << mesaje[0].toStdString();
        }
    FormatSettings().DecimalSeparator = separator;

    TEObligPIF *p = Picker(toblClient, 29, 3);
    // a layout without the invoice date
    scrieIni(false);
    mesaje.clear();
    alegeFisier("plati.xlsx");
    mesaj();
    mesaj();
    p->Make_Legatura_din_XLS();
    // Two answers were queued because the failure is told twice, first the reason in the layout
    // and then that the sheet cannot be opened.
    ASSERT_EQ(mesaje.size(), 2u);
    EXPECT_GT(Pos("nu contine elemente de identificare a coloanelor", mesaje[0]), 0);
    EXPECT_GT(Pos("Nu pot deschide fisierul EXCEL", mesaje[1]), 0);
    // a sheet without the amount column
    scrieIni(true);
    mesaje.clear();
    alegeFisier("doua_coloane.xlsx");
    mesaj();
    mesaj();
    p->Make_Legatura_din_XLS();
    ASSERT_EQ(mesaje.size(), 2u);
    EXPECT_GT(Pos("Fisierul selectat nu respecta structura asteptata", mesaje[0]), 0);
    EXPECT_EQ(Camp(9214, "Preluat"), 0);
    // no layout file
    DeleteFile(ini);
    mesaje.clear();
    mesaj();
    // No file dialog is queued this time: without a layout the import has to stop before it asks
    // for a spreadsheet.
    p->Make_Legatura_din_XLS();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_GT(Pos("Nu gasesc fisierul de configurare import", mesaje[0]), 0);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(ObligPIFPicker, TheShownDialogFiltersBySubunitAndSeatAndKeepsTheSubunitChoice)
{
    // Lists the codes of the rows that pass the current filter, separated by commas. The seeded
    // codes have four digits, so searching for one in the text cannot hit part of another. The
    // walk leaves the view at its end.
    auto vizibile = [this]
    {
        String s;
        TQlvDBSQLTable *v = EObligPIF->ViewObligPIF;
        for (v->First(); !v->Eof(); v->Next())
            s += (s.isEmpty() ? "" : ",") + v->FieldByName("CodObligPIF")->AsString();
        return s.toStdString();
    };
    conn->ExecSQL("UPDATE iesiri SET codlocatie = 8951 WHERE codies = 9013");
    // on subunit 2: the current subunit's documents, the choice open to change
    TEObligPIF *p = Picker(toblClient, 29, 3, 0);
    // The handler runs inside ShowModal, so the checks see the filters as the shown form sets
    // them.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            EXPECT_EQ(p->RSubunit->ItemIndex(), 0);
            EXPECT_TRUE(p->RSubunit->Enabled());
            EXPECT_EQ(p->LAll->Caption(), "Toate inregistrarile.");
            EXPECT_TRUE(p->GFilter->Enabled());
            EXPECT_EQ(p->GFilter->Col(), 1) << "the filter row starts on the first data column";
            EXPECT_EQ(vizibile().find("9212"), std::string::npos) << "issued at subunit 3";
            EXPECT_NE(vizibile().find("9211"), std::string::npos);
            Ia(9211, 100);
            h.ProcessMessages();
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/ObligPIFIncasare.png", &why))
                << why.toStdString();
            // Setting the index from code is followed by an explicit call to apply the filter, as
            // a user's click would otherwise cause it.
            p->RSubunit->SetItemIndex(1);
            p->SetObligFilter();
            EXPECT_NE(vizibile().find("9212"), std::string::npos);
            // one seat chosen in the lookup, then every seat again
            p->RLocatii->SetItemIndex(1);
            p->RLocatii->OnClick(p->RLocatii);
            EXPECT_TRUE(p->BSediu->Visible());
            // The key is set first and the lookup's return event is then raised by hand, because
            // the form reads the chosen seat from there. Only obligation 9214 belongs to invoice
            // 1234, the one document given seat 8951 above.
            p->BSediu->SetKeyValue(8951);
            p->BSediu->OnComeback(p->BSediu);
            EXPECT_EQ(p->SediuCurent(), 8951);
            EXPECT_EQ(vizibile(), "9214");
            p->RLocatii->SetItemIndex(0);
            p->RLocatii->OnClick(p->RLocatii);
            EXPECT_FALSE(p->BSediu->Visible());
            EXPECT_EQ(p->SediuCurent(), 0);
            EXPECT_EQ(p->BSediu->KeyValue(), 0) << "the lookup is cleared";
            EXPECT_NE(vizibile().find("9211"), std::string::npos);
            // The form is left by Cancel on purpose: the subunit choice has to be remembered even
            // when no take-over is accepted.
            h.Click(p->BCancel);
        });
    EXPECT_EQ(p->ShowModal(), mrCancel);
    // the choice of every subunit is kept for the user and document type
    delete EObligPIF;
    p = Picker(toblClient, 29, 3, 0);
    h.ExpectModal(
        [&](TCustomForm &)
        {
            EXPECT_EQ(p->RSubunit->ItemIndex(), 1);
            h.Click(p->BCancel);
        });
    p->ShowModal();
    // on subunit 1 every subunit, and the choice is closed
    conn->VS.g_Subunitate = 1;
    p = Picker(toblClient, 29, 3, 0);
    h.ExpectModal(
        [&](TCustomForm &)
        {
            EXPECT_EQ(p->RSubunit->ItemIndex(), 1);
            // The remembered choice was already index 1, so the index alone would not tell the two
            // situations apart; the disabled control does.
            EXPECT_FALSE(p->RSubunit->Enabled());
            EXPECT_NE(vizibile().find("9212"), std::string::npos);
            h.Click(p->BCancel);
        });
    p->ShowModal();
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(ObligPIFPicker, ASupplierPaymentAndACompensationShowTheirRowsTotalsAndRest)
{
    const struct
    {
        const char *Poza;
        TTipObligPIF Tip;
        int32_t TipDoc;
        int64_t Part;
        double Valoare;
        int64_t Oblig;
        double Ia;
    } cazuri[] = {
        {"ObligPIFPlata.png", toblFurn, 29, 2, 500, 9203, 120},
        {"ObligPIFCompensare.png", toblClient, 28, 3, 0, 9213, 10},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.Poza);
        TEObligPIF *p = Picker(c.Tip, c.TipDoc, c.Part, c.Valoare);
        // Supplier 2 is garnished, and without this flag OK would refuse the payment. It makes no
        // difference to the compensation with client 3.
        p->ExistaDejaStingeri = true;
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                // documents of every subunit
                p->RSubunit->SetItemIndex(1);
                p->SetObligFilter();
                Ia(c.Oblig, c.Ia);
                h.ProcessMessages();
                String why;
                EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/" + c.Poza, &why))
                    << why.toStdString();
                h.Click(p->BClose);
            });
        // mrOk means the take-over also passed the checks made on closing, since a refusal would
        // have kept the form open.
        EXPECT_EQ(p->ShowModal(), mrOk);
    }
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(ObligPIFPicker, ANegativeTakeOverOfAPositiveRestPassesOnlyInACompensation)
{
    for (const auto &[tipDoc, trece] : {std::pair{29, false}, std::pair{28, true}})
    {
        SCOPED_TRACE(tipDoc);
        Picker(toblClient, tipDoc, 3);
        Ia(9214, -10);
        // The negative amount is accepted on the row in both cases; the rule is applied only when
        // the picker is closed with OK.
        ASSERT_EQ(Camp(9214, "Preluat"), -10);
        Ok(trece ? nullptr : "Nu sunt admise valori negative !!", trece);
    }
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(ObligPIFPicker, AnInstrumentInProgressShowsTheAccountOfItsSettlementTypeAndSide)
{
    conn->ExecSQL("INSERT INTO ncont (codcont, simbol) VALUES (9501, '5113'), (9502, '5112')");
    conn->ExecSQL("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (9501, 9501, 2024, 1), "
                  "(9502, 9502, 2024, 1)");
    // The two cheques get different settlement types: 2, which leads to a configured account, and
    // 7, which leads to none.
    conn->ExecSQL("UPDATE trezor1 SET tipdecont = 2 WHERE codtrezor1 = 9032");
    conn->ExecSQL("UPDATE trezor1 SET tipdecont = 7 WHERE codtrezor1 = 9031");
    // the chart of accounts of the working month
    g_AnLuna = new TAnLunaObj;
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 3});
    // The two constants name different accounts, so the symbol read below shows which was used:
    // 9501 gives 5113 and 9502 would give 5112.
    Constanta("CEfecteIncasat", "9501");
    Constanta("CIncasariCEC", "9502");
    TEObligPIF *p = Picker(toblClient, 30, 3);
    ASSERT_TRUE(p->ViewObligPIF->Locate("CodObligPIF", int64_t(9232)));
    // The row was stored with side 1 and the picker shows 2: it offers the instrument on the
    // opposite side, and the account is looked up for that side.
    EXPECT_EQ(p->ViewObligPIF->FieldByName("ICont")->AsInteger(), 2);
    EXPECT_EQ(p->ViewObligPIF->FieldByName("SimbolCont")->AsString(), "5113")
        << "a bill collected " << p->GetSimbolContCEC(600, 2, 0, 0).toStdString() << p->ContEfecteIncasat;
    ASSERT_TRUE(p->ViewObligPIF->Locate("CodObligPIF", int64_t(9231)));
    EXPECT_EQ(p->ViewObligPIF->FieldByName("SimbolCont")->AsString(), "?") << "no such settlement type";
    delete g_AnLuna;
    g_AnLuna = nullptr;
}

TEST_F(ObligPIFPicker, ATransferIsTakenAloneAndWhole)
{
    conn->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs) VALUES (9141, 30, 9031, 0, 1)");
    conn->ExecSQL(
        "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest, "
        "contbanktranzactie) VALUES (9241, 9141, 3, 801, 2, 100, 100, 4), (9242, 9141, 3, 801, 2, 70, 70, 4)");
    conn->ExecSQL("SELECT qlv_set_pkg('PKG_NOMPART.PART_CURENT', '3')");
    conn->ExecSQL("SELECT qlv_set_pkg('PKG_CONTURIBANCI.CONT_SURSA_VIRAMENT', '4')");
    // no dedicated subunit: no row
    Picker(toblPlataVirament, 29, 3);
    EXPECT_EQ(EObligPIF->ViewObligPIF->RecordCount(), 0);
    // A transfer appears only when its subunit is dedicated to the session. The earlier picker was
    // empty for that reason, and a new one is built to read the rows again.
    conn->ExecSQL("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2)");
    Picker(toblPlataVirament, 29, 3);
    EXPECT_EQ(EObligPIF->ViewObligPIF->RecordCount(), 2);
    EXPECT_TRUE(EObligPIF->PrelObj->IncasareVirament);
    // Both transfers are taken whole, so the refusal can come only from their number.
    Ia(9241, 100);
    Ia(9242, 70);
    Ok("Ai selectat mai mult de un virament !!", false);
    Picker(toblPlataVirament, 29, 3);
    Ia(9241, 40);
    // Typing a part is allowed on the row itself, so it is the close check that has to stop it.
    ASSERT_EQ(Camp(9241, "Preluat"), 40);
    Ok("Nu poti stinge partial un virament", false);
    Picker(toblPlataVirament, 29, 3);
    Ia(9241, 100);
    Ok(nullptr, true);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// The picker's node column lists the nodes of kinds 0, 1 and 2 only; once it is freed the shared module names no
// kinds again.
TEST_F(ObligPIFPicker, TheNodeColumnListsKindsZeroToTwoWhileThePickerLives)
{
    // Each node's code ends in its kind, so 950187 is the node of kind 87 that must not be listed.
    for (const char *s : {"INSERT INTO analiza (codanaliza, den_analiza) VALUES (9501, 'Proiect')",
                          "INSERT INTO analizanod (codanalizanod, codanaliza, dennod, tip) VALUES (950100, 9501, "
                          "'N0', 0), (950101, 9501, 'N1', 1), (950102, 9501, 'N2', 2), (950187, 9501, 'N87', 87)"})
        conn->ExecSQL(s);
    // The analysis whose nodes the column offers is named by this constant, so it is set before
    // the picker is built.
    Constanta("ProiectAnaliza", "9501");
    // another window keeps the shared module while the picker comes and goes
    TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Qlv32_MainSQLConnection);
    ASSERT_TRUE(AnalizaDB);
    // The starting state: the module was taken by someone other than the picker and names no kinds
    // yet.
    EXPECT_EQ(AnalizaDB->Tip, "");
    TEObligPIF *p = Picker(toblClient, 29, 3);
    p->DCAnalizaNodConnect();
    ASSERT_TRUE(p->DCAnalizaNod && p->DCAnalizaNod->DataSet());
    TDataSet *v = p->DCAnalizaNod->DataSet();
    // Reopening makes the data set read its rows with the kinds now in force, not with rows left
    // from an earlier opening.
    v->Close();
    v->Open();
    std::set<int64_t> vazute;
    // A row with code 0 is left out of the comparison, as it is none of the nodes inserted above.
    for (v->First(); !v->Eof(); v->Next())
        if (v->FieldByName("CODANALIZANOD")->AsLargeInt() != 0)
            vazute.insert(v->FieldByName("CODANALIZANOD")->AsLargeInt());
    EXPECT_EQ(vazute, (std::set<int64_t>{950100, 950101, 950102}));
    delete EObligPIF;
    // The reference taken at the start keeps the module alive after the form is gone, so its kinds
    // can still be read; TearDown releases it.
    ASSERT_TRUE(AnalizaDB);
    EXPECT_EQ(AnalizaDB->Tip, "");
}
