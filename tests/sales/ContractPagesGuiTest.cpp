// The leasing page of the contract window offscreen over the sandbox: the instalment schedule by interest kind,
// grace months, residual value and after invoiced rows, its totals, the balance in lei and in the contract's
// currency, the accounting line and the invoiced marks set by hand; a generated schedule saved and read back. The
// billing schedule grids: periods added and deleted, suspended, tied to an invoice or marked by a typed number. The
// customer documents a contract issues, saved and posted by the output documents, recorded in its register and found
// there when the contract is opened again; a subscription's invoice of two ticked periods as the sales window shows it.
#include "sales/contracts/ContractFrm.h"
#include "sales/contracts/NContractDB.h"
#include "sales/creditnotes/NNoteCreditDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"
#include "tests/support/Sandbox.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvHolder.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvHolder.h"
#include "documents/DeschideDoc.h"
#include "documents/generator/AddNewDoc.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/NIesiriDB.h"
#include "sales/orders/NComandDB.h"
#include "session/cContCon.h"
#include "session/ConstGlobals.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
// The factory handed to every AllocModule call here, so Fereastra and the Deschide of the derived
// fixture build the same kind of module behind the global ContractDB.
const TQlvDBModuleClass ContractClass = &TContractDB::Make;

// A detached copy of one schedule row. Tests compare these copies after the dataset cursor has
// moved, after the schedule was generated again, or after the window was replaced.
struct Rand
{
    // Marcaj is the row's stop date read as a number, and it is meaningful only for small values:
    // 1 for the down payment, 2 and up for grace months, 9999 for the residual row. A real due
    // date is reported as -1, see Grafic.
    double Marcaj, Suma, Dobanda;
    std::string Data;
};

// Base fixture: one connection, one open contract window at a time and the messages it produced. A
// test calls Fereastra as often as it needs; each call throws the previous window and module away,
// so pointers taken from the old module (Contract0, Contract2) must be fetched again.
class ContractLeasing : public DataFixture
{
protected:
    // The base fixture comes first, then the connection, then the globals that lean on it.
    // TearDown undoes the process-wide settings made here, because they outlive the fixture
    // object.
    void SetUp() override
    {
        DataFixture::SetUp();
        // The program folder is pointed at a temporary directory for the length of the test;
        // TearDown sets it back to an empty string.
        platform::SetProgramFolder(programDir.path() + "/");
        conn = NewConnection();
        conn->Open();
        // The user and the subunit are kept on the client connection, and the user is given to the
        // server's session as well two lines below. The two have to agree, since code on either
        // side may ask who is working.
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        Qlv32_MainSQLConnection = conn;
        // The previous hook is kept because the new one captures this fixture; left installed
        // after the test it would call into a destroyed object. The new hook records the text and
        // answers 1 without showing a box.
        vechiMesaj = qlvdata::Hooks().ShowMessage;
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            mesaje.push_back(m);
            return 1;
        };
        // The rights table left by an earlier test is dropped before a new one is assigned to the
        // global, and TearDown drops this one through the same routine.
        CloseDrepturiUser();
        QLVDB_UserCode = 1;
        // A rights table held in memory, indexed by the function's code. It has the single row
        // BLIND, so the answers of AccesGranted in these tests come from this table and not from
        // the rights stored in the sandbox.
        DrepturiAccess = new TMemTable(nullptr);
        DrepturiAccess->FieldDefs().Add("CodExternFunctie", ftString, 40);
        DrepturiAccess->FieldDefs().Add("Acces", ftInteger, 0);
        DrepturiAccess->CreateDataSet();
        DrepturiAccess->IndexDefs().Add("CodExternFunctie", "CodExternFunctie");
        DrepturiAccess->SetIndexName("CodExternFunctie");
        DrepturiAccess->Append();
        DrepturiAccess->Fields(0)->SetAsString("BLIND");
        DrepturiAccess->Fields(1)->SetAsInteger(63);
        DrepturiAccess->Post();
        // The partner goes in before its site, which names it by codpart 98200. The contract
        // header below uses both keys, 98200 as partner and 98210 as location.
        Exec("INSERT INTO npart (codpart, den_part) VALUES (98200, 'Leasing SA')");
        Exec("INSERT INTO nagenda (codagenda, codpart, obs) VALUES (98210, 98200, 'Sediu central')");
        Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (2, 'EUR') ON CONFLICT DO NOTHING");
        // The list the contract table navigates by. Fereastra and Deschide hand its raw pointer to
        // SetCurrentView, so it has to outlive the module's table.
        list = std::make_unique<BrowseList>(conn, "SELECT codcontract FROM contract ORDER BY codcontract",
                                            "PKG_CONTRACT");
    }
    // The window and the module go first, as they still point at the list; then the list, the
    // rights table and the hook are given back, and the base fixture is torn down last.
    void TearDown() override
    {
        Inchide();
        list.reset();
        CloseDrepturiUser();
        qlvdata::Hooks().ShowMessage = vechiMesaj;
        platform::SetProgramFolder(String());
        DataFixture::TearDown();
    }
    void Exec(const String &s) { conn->ExecSQL(s); }
    // Closes whatever contract window is open and is harmless when none is, so it can run at the
    // start of each opening and again in TearDown. The form is destroyed before the module because
    // the form works on the module's datasets.
    void Inchide()
    {
        f.reset();
        // ReleaseModule is repeated until it leaves the global null, so a module allocated more
        // than once, by the fixture and by code under test, is given back completely and the next
        // AllocModule starts fresh.
        while (ContractDB)
        {
            TQlvDBMasterTable *t = ContractDB->Contract;
            if (t->Active())
            {
                // An unsaved insert or edit is cancelled before the table is closed; most tests
                // leave the contract in that state on purpose and want nothing of it stored.
                if (t->NetState() == dsNetInsert || t->NetState() == dsNetEdit)
                    t->NetCancel();
                t->Close();
            }
            // The table is detached from the browse list before the module is released, since the
            // list belongs to the fixture and may be freed right after.
            t->SetCurrentView(nullptr);
            TQlvDBModule::ReleaseModule(ContractDB);
        }
        m = nullptr;
    }
    // A new leasing contract of 12000 with a down payment of 2000 over 10 months at 12 % a year, equal tranches
    // (Val / 12), interest on the decreasing balance, due on the 15th from 01.03.2024; Antet changes the terms.
    TFrmContract *Fereastra(const std::function<void(TDataSet *)> &Antet = {}, int32_t Tip = tipcontr::Leasing)
    {
        // Starting with a clean slate is what lets a test loop over cases: the schedule generated
        // for the previous case went away with its module.
        Inchide();
        TQlvDBModule::AllocModule(ContractDB, ContractClass, conn);
        m = ContractDB;
        m->SetTag(Tip);
        // The module's questions to the session are answered by fixed values: constants are 0 or
        // empty, the working month is March 2024, the subunit is 2 and now is 15.03.2024. The
        // expected dates and amounts below depend on them.
        m->Constanta = [](const String &) -> int64_t { return 0; };
        m->ConstantaText = [](const String &) { return String(); };
        m->LunaLucru = [](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = 3;
        };
        m->SubunitateDoc = []() -> int64_t { return 2; };
        m->SubunitateSesiune = []() -> int64_t { return 2; };
        m->AreClaseDedicate = []() { return false; };
        m->Acum = []() { return EncodeDate(2024, 3, 15); };
        // The module's messages join the same list as the form's and the hook's. Returning true
        // accepts whatever was asked, so a test that needs a refusal has to get it from the form's
        // own callback and raspuns.
        m->Mesaj = [this](const String &s, const String &, int32_t, bool)
        {
            mesaje.push_back(s);
            return true;
        };
        m->ValidareCredit = [](TDataSet *, bool) { return true; };
        // the leasing journal is the posting module's; this page only writes the schedule
        m->ContabilizareLeasing = [](TContractDB *) { return true; };
        m->Contract->SetConnection(conn);
        m->Contract->SetCurrentView(list.get());
        m->Contract->Open();
        m->Contract->NetAppend();
        TDataSet *h = m->Contract;
        // These are the terms most expectations are built on: 12000 - 2000 leaves 10000 to
        // finance, 10 months give 1000 a month, and 12 % a year gives 1 % a month, so 100 on the
        // whole balance.
        h->Fields(hc::DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 1));
        h->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2024, 3, 1));
        h->Fields(hc::DataStop)->SetAsDateTime(EncodeDate(2025, 2, 28));
        h->Fields(hc::Partener)->SetAsLargeInt(98200);
        h->Fields(hc::CodLocatie)->SetAsLargeInt(98210);
        h->Fields(hc::NrDoc)->SetAsLargeInt(31);
        h->Fields(hc::Valoare)->SetAsFloat(12000);
        h->Fields(hc::Avans)->SetAsFloat(2000);
        h->Fields(hc::NrLuni)->SetAsLargeInt(10);
        h->Fields(hc::Dobanda)->SetAsFloat(12);
        h->Fields(hc::TipDobanda)->SetAsLargeInt(2);
        h->Fields(hc::CalcDobanda)->SetAsLargeInt(1);
        h->Fields(hc::ZiFact)->SetAsLargeInt(15);
        h->Fields(hc::LuniGratie)->SetAsLargeInt(0);
        h->Fields(hc::GratieFaraDob)->SetAsLargeInt(0);
        h->Fields(hc::Moneda)->SetAsLargeInt(0);
        // The test's own terms are written after the defaults, so they win, and before the form is
        // created, so the window opens on the final header.
        if (Antet)
            Antet(h);
        // The form is built once the contract is open and filled in, and its callbacks are set
        // before Show, so that nothing done while showing runs without them.
        f = std::make_unique<TFrmContract>(nullptr);
        f->Constanta = m->Constanta;
        // The monthly constants answer with the default offered by the caller, which keeps the
        // form on its built-in choices.
        f->ConstantaLunara = [](const String &, int64_t implicit) { return implicit; };
        f->Drept = [](const String &d) { return AccesGranted(d); };
        f->PreiaDatePeTemp = [](int64_t) {};
        // The last argument tells a yes/no question from a plain notice. A question is answered by
        // raspuns, which a test may set to false to play a refusal; a notice returns true.
        f->Mesaj = [this](const String &s, int32_t, bool daNu)
        {
            mesaje.push_back(s);
            return daNu ? raspuns : true;
        };
        f->DeschideDoc = [this](int64_t cod, int32_t tip) { deschise.push_back(std::to_string(cod) + "/" + std::to_string(tip)); };
        // Records which header field was asked for and returns false, meaning the user supplied
        // nothing. The code that asked must then give up, as the test with the missing dates
        // checks.
        f->CereValoareAntet = [this](const String &c, const String &) { ceruteAntet.push_back(c); return false; };
        f->Show();
        h_.ProcessMessages();
        return f.get();
    }
    // Reads the whole schedule in dataset order. It leaves the cursor past the last row, so a test
    // that goes on to work on a particular row has to position itself again.
    std::vector<Rand> Grafic()
    {
        std::vector<Rand> r;
        TDataSet *g = m->Contract2;
        // The stop-date column holds either a marker or a due date. Dates count days from
        // 30.12.1899, so 15.03.2024 is 45366 and falls above the limit of 10000, which turns it
        // into -1, while 9999 still passes through as a marker.
        for (g->First(); !g->Eof(); g->Next())
            r.push_back({g->Fields(sc::DataStop)->AsFloat() < 10000 ? g->Fields(sc::DataStop)->AsFloat() : -1,
                         g->Fields(sc::Suma)->AsFloat(), g->Fields(sc::Dobanda)->AsFloat(),
                         DateToStr(g->Fields(sc::Data)->AsDateTime()).toStdString()});
        return r;
    }
    // The interest column from row de on. The default of 1 skips row 0, the down payment, which
    // would shift the list by one against the expected instalments.
    static std::vector<double> Dobanzi(const std::vector<Rand> &g, size_t de = 1)
    {
        std::vector<double> d;
        for (size_t i = de; i < g.size(); ++i)
            d.push_back(g[i].Dobanda);
        return d;
    }
    // The text the session's number settings give a number written "8,000.00".
    static std::string Separat(const char *s)
    {
        // The text is translated character by character in one pass. Two replacements in a row
        // would go wrong where the separators are swapped: with a point for thousands and a comma
        // for decimals, 8,000.00 must become 8.000,00.
        std::string r;
        for (const char *p = s; *p; ++p)
            r += *p == ',' ? char(FormatSettings().ThousandSeparator.unicode())
                 : *p == '.' ? char(FormatSettings().DecimalSeparator.unicode())
                             : *p;
        return r;
    }

    // Lives as long as the fixture; its path is the program folder between SetUp and TearDown, and
    // the directory is removed when the fixture is destroyed.
    QTemporaryDir programDir;
    platform::testing::Harness h_;
    TQlvSQLConnection *conn = nullptr;
    // The same object as the global ContractDB, not owned here. It is valid between an opening and
    // the next Inchide, which sets it to null.
    TContractDB *m = nullptr;
    // Owned here and destroyed by Inchide ahead of the module it shows.
    std::unique_ptr<TFrmContract> f;
    std::unique_ptr<BrowseList> list;
    // mesaje collects texts from the message hook, the module and the form in the order they came.
    // Tests clear it just before the step they examine, so that its size and last entry speak of
    // that step alone.
    std::vector<String> mesaje, ceruteAntet;
    // Documents the window asked to open, written as code/kind, for example 98990/19. Nothing is
    // really opened.
    std::vector<std::string> deschise;
    // The answer given to the form's yes/no questions; it is read at the moment of the question,
    // so it can be changed while the window is open.
    bool raspuns = true;
    std::function<int(const String &, const String &, qlvdata::TMsgDlgKind)> vechiMesaj;
};
} // namespace

// One contract is generated under the four ways of reckoning interest. The capital is the same in
// each, 2000 down and ten times 1000, so any difference between the cases can come only from
// CalcDobanda.
TEST_F(ContractLeasing, EqualTranchesCarryTheirInterestByHowItIsReckoned)
{
    struct Caz
    {
        int Calc;
        std::vector<double> Dobanzi;
    };
    // Way 1 takes 1 % of the falling balance: 10000 gives 100, 9000 gives 90, down to 10. Way 2
    // spreads that same total evenly, 550 / 10 = 55. Way 3 charges the whole 10000 each month, and
    // 0 charges nothing.
    const Caz cazuri[] = {
        {1, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}},
        {2, {55, 55, 55, 55, 55, 55, 55, 55, 55, 55}},
        {3, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Caz &c : cazuri)
    {
        // The window is opened anew per case; on the same window the second generation would meet
        // the schedule of the case before.
        Fereastra([&](TDataSet *h) { h->Fields(hc::CalcDobanda)->SetAsLargeInt(c.Calc); });
        f->QlvDBButton3->Click();
        // Row 0 is the down payment with marker 1, and rows 1 to 10 are the instalments, hence the
        // size of 11.
        const std::vector<Rand> g = Grafic();
        ASSERT_EQ(g.size(), 11u) << c.Calc;
        EXPECT_EQ(g[0].Marcaj, 1) << "the down payment";
        EXPECT_EQ(g[0].Suma, 2000);
        EXPECT_EQ(g[0].Data, "01.03.2024") << "on the contract's date";
        for (size_t i = 1; i < g.size(); ++i)
            EXPECT_EQ(g[i].Suma, 1000) << c.Calc << " " << i;
        // Compared exactly, without a tolerance, so the generator has to store rounded amounts and
        // not raw products.
        EXPECT_EQ(Dobanzi(g), c.Dobanzi) << c.Calc;
        EXPECT_EQ(g[1].Data, "15.03.2024") << "the start day before the due day: due in the start month";
        EXPECT_EQ(g[10].Data, "15.12.2024");
        // The window's totals include the down payment: 2000 + 10 x 1000 = 12000. With way 1 the
        // interest adds 550, so the grand total is 12550.
        EXPECT_DOUBLE_EQ(f->DSuma, 12000);
        double dob = 0;
        for (double d : c.Dobanzi)
            dob += d;
        EXPECT_DOUBLE_EQ(f->DDobanda, dob);
        EXPECT_DOUBLE_EQ(f->DTotalRata, 12000 + dob);
        TDataSet *t = m->Contract2;
        for (t->First(); !t->Eof(); t->Next())
            EXPECT_EQ(t->Fields(sc::Total)->AsFloat(), t->Fields(sc::Suma)->AsFloat() +
                                                           t->Fields(sc::Dobanda)->AsFloat() +
                                                           t->Fields(sc::Asigurare)->AsFloat())
                << "each row's instalment";
    }
}

// With equal instalments the sum of capital and interest is constant and the split moves. At 1 % a
// month the instalment is 1055.82: the first has 100 of interest and 955.82 of capital, and from
// the second on the interest falls with the balance.
TEST_F(ContractLeasing, EqualInstalmentsSumToTheAnnuityAndTheRemainderLandsOnTheLast)
{
    Fereastra([](TDataSet *h) { h->Fields(hc::TipDobanda)->SetAsLargeInt(4); });
    // The annuity formula on the 10000 financed: 1.01 to the tenth is about 1.104622, and 10000 x
    // 0.01 x 1.104622 / 0.104622 gives 1055.8207. RataFixa is compared before rounding, which is
    // why its tolerance is far below a cent.
    const double r = 0.01, anuitate = 10000 * r * std::pow(1 + r, 10) / (std::pow(1 + r, 10) - 1);
    EXPECT_NEAR(f->RataFixa(), anuitate, 1e-9);
    EXPECT_NEAR(f->RataFixa(), 1055.8207, 1e-4);
    f->QlvDBButton3->Click();
    const std::vector<Rand> g = Grafic();
    ASSERT_EQ(g.size(), 11u);
    double capital = 0;
    for (size_t i = 1; i < g.size(); ++i)
    {
        // The capital is summed over the instalments only, starting at row 1. The last row is left
        // out of the instalment check because it takes what the rounding of the others left over,
        // so its own total may be off by cents.
        capital += g[i].Suma;
        if (i < g.size() - 1)
            EXPECT_NEAR(g[i].Suma + g[i].Dobanda, anuitate, 0.005) << i;
    }
    EXPECT_NEAR(capital, 10000, 0.005) << "the capital financed, the rest on the last instalment";
    EXPECT_EQ(g[1].Dobanda, 100);
    // the 30.5-day month: 12 % / 100 x 30.5 / 360 on the whole balance
    Fereastra([](TDataSet *h)
              {
                  h->Fields(hc::TipDobanda)->SetAsLargeInt(1);
                  h->Fields(hc::CalcDobanda)->SetAsLargeInt(3);
              });
    // 10000 x 12 / 100 x 30.5 / 360 = 101.666..., rounded to 101.67. The method is asked directly
    // for instalment 1, so no schedule has to be generated first.
    EXPECT_DOUBLE_EQ(f->GetDobanda(1), 101.67);
}

// Six contracts in a row, each differing from the defaults in one or two terms, so every
// expectation can be worked out from 10000 financed at 1 % a month.
TEST_F(ContractLeasing, GraceMonthsResidualsAndTheFirstDueDate)
{
    // Three grace months add three rows without capital between the down payment and the ten
    // instalments: 1 + 3 + 10 = 14. Their markers 2, 3 and 4 continue from the down payment's 1.
    Fereastra([](TDataSet *h) { h->Fields(hc::LuniGratie)->SetAsLargeInt(3); });
    f->QlvDBButton3->Click();
    std::vector<Rand> g = Grafic();
    // The size is asserted and not merely expected, since the lines after it index into the
    // vector.
    ASSERT_EQ(g.size(), 14u);
    for (int i = 1; i <= 3; ++i)
    {
        EXPECT_EQ(g[i].Marcaj, i + 1) << "grace marker";
        EXPECT_EQ(g[i].Suma, 0);
        EXPECT_EQ(g[i].Dobanda, 100) << "(12000 - 2000) x 1 %";
    }
    EXPECT_EQ(g[1].Data, "15.03.2024");
    EXPECT_EQ(g[4].Data, "15.06.2024") << "the instalments follow the grace months";
    EXPECT_EQ(g[4].Suma, 1000);

    Fereastra([](TDataSet *h)
              {
                  h->Fields(hc::LuniGratie)->SetAsLargeInt(3);
                  h->Fields(hc::GratieFaraDob)->SetAsLargeInt(1);
              });
    f->QlvDBButton3->Click();
    g = Grafic();
    EXPECT_EQ(g[2].Dobanda, 0) << "grace without interest";

    // A residual kept apart reduces what the instalments repay: 12000 - 2000 - 1000 = 9000, so 900
    // a month. It is still owed until the end, so the first interest stays 1 % of 10000. The
    // residual gets a row of its own a month after the last instalment, with 1 % of 1000 as
    // interest.
    Fereastra([](TDataSet *h)
              {
                  h->Fields(hc::Reziduala)->SetAsFloat(1000);
                  h->Fields(hc::RezidualaSeparat)->SetAsLargeInt(1);
              });
    f->QlvDBButton3->Click();
    g = Grafic();
    ASSERT_EQ(g.size(), 12u);
    EXPECT_EQ(g[1].Suma, 900) << "9000 financed";
    EXPECT_EQ(g[1].Dobanda, 100) << "interest on 9000 and the residual";
    EXPECT_EQ(g[11].Marcaj, 9999) << "the residual row's marker";
    EXPECT_EQ(g[10].Marcaj, -1) << "an instalment's marker is its due date";
    EXPECT_EQ(g[11].Suma, 1000);
    EXPECT_EQ(g[11].Dobanda, 10);
    EXPECT_EQ(g[11].Data, "15.01.2025");

    // The same residual without the separate flag: the ten instalments repay the full 10000, so
    // they stay at 1000, and the closing row exists with a capital of 0.
    Fereastra([](TDataSet *h) { h->Fields(hc::Reziduala)->SetAsFloat(1000); });
    f->QlvDBButton3->Click();
    g = Grafic();
    ASSERT_EQ(g.size(), 12u);
    EXPECT_EQ(g[1].Suma, 1000) << "a residual paid with the instalments finances nothing apart";
    EXPECT_EQ(g[11].Suma, 0) << "the final row carries its date and marker only";

    // The contract starts on the 20th, when the 15th of March has passed, so the first due date
    // moves to April. The default start on the 1st keeps it in March.
    Fereastra([](TDataSet *h) { h->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2024, 3, 20)); });
    f->QlvDBButton3->Click();
    g = Grafic();
    EXPECT_EQ(g[1].Data, "15.04.2024") << "a start after the due day: due the month after";
    // Row 1 falls on 31 March, which exists; row 2 is the one that has to be pulled back to 30
    // April.
    Fereastra([](TDataSet *h) { h->Fields(hc::ZiFact)->SetAsLargeInt(31); });
    f->QlvDBButton3->Click();
    g = Grafic();
    EXPECT_EQ(g[2].Data, "30.04.2024") << "a short month's last day";
}

// A second generation may replace only what has not been invoiced. The test marks the leading rows
// by giving them a document code, generates again and checks that the kept rows and the new ones
// fit together in dates, capital and count.
TEST_F(ContractLeasing, RegeneratingKeepsTheInvoicedRowsAndSharesTheOpenCapital)
{
    Fereastra();
    f->QlvDBButton3->Click();
    TDataSet *g = m->Contract2;
    // the down payment and three instalments invoiced
    int i = 0;
    // Rows 0 to 3 get the document codes 500 to 503. The counter limits the loop, so the remaining
    // seven rows keep the code 0 that marks them as open.
    for (g->First(); !g->Eof() && i < 4; g->Next(), ++i)
    {
        g->Edit();
        g->Fields(sc::CodDoc)->SetAsLargeInt(500 + i);
        g->Post();
    }
    // The three invoiced instalments have repaid 3000 of the 10000, so 7000 is left for the seven
    // that remain and each stays at 1000. The total row count is 11 again.
    f->QlvDBButton3->Click();
    std::vector<Rand> r = Grafic();
    ASSERT_EQ(r.size(), 11u);
    EXPECT_EQ(r[3].Data, "15.05.2024");
    EXPECT_EQ(r[4].Data, "15.06.2024") << "the new ones start the month after the third";
    EXPECT_EQ(r[4].Suma, 1000) << "7000 open over seven";
    EXPECT_EQ(r[10].Data, "15.12.2024");
    EXPECT_EQ(r[4].Dobanda, 100) << "the first new instalment's interest is instalment 1's";
    // Counts the rows without a document. Seven means that the four invoiced rows survived and
    // that no open row of the first run was left beside the new ones.
    int nou = 0;
    for (g->First(); !g->Eof(); g->Next())
        nou += g->Fields(sc::CodDoc)->AsLargeInt() == 0;
    EXPECT_EQ(nou, 7);

    // grace rows after an invoiced down payment: the base stays the value less the down payment
    Fereastra([](TDataSet *h) { h->Fields(hc::LuniGratie)->SetAsLargeInt(3); });
    f->QlvDBButton3->Click();
    // Fereastra has released the module that the earlier pointer belonged to, so the schedule
    // dataset is taken again from the new one.
    g = m->Contract2;
    i = 0;
    // Here the down payment and the first grace month are invoiced, two rows. The second run must
    // rebuild the other two grace months and the ten instalments, which brings the count back to
    // 14.
    for (g->First(); !g->Eof() && i < 2; g->Next(), ++i)
    {
        g->Edit();
        g->Fields(sc::CodDoc)->SetAsLargeInt(600 + i);
        g->Post();
    }
    f->QlvDBButton3->Click();
    r = Grafic();
    ASSERT_EQ(r.size(), 14u);
    EXPECT_EQ(r[0].Suma, 2000) << "one down payment";
    EXPECT_EQ(r[2].Marcaj, 3);
    EXPECT_EQ(r[2].Dobanda, 100) << "as the kept grace row";
    EXPECT_EQ(r[3].Dobanda, 100);
    EXPECT_EQ(r[1].Data, "15.03.2024") << "the kept grace month";
    EXPECT_EQ(r[2].Data, "15.04.2024") << "the next grace month, not the kept one again";
    EXPECT_EQ(r[3].Data, "15.05.2024");
    EXPECT_EQ(r[4].Data, "15.06.2024");
    EXPECT_EQ(r[4].Suma, 1000) << "ten instalments still, the kept grace month none of them";
    EXPECT_EQ(r[13].Data, "15.03.2025");
}

// Three reasons for generating nothing, told apart by what the user hears: a down payment above
// the value gives an error, a value of 0 is passed over in silence, and missing dates are asked
// for.
TEST_F(ContractLeasing, NothingIsGeneratedWithoutValueOverAValueOrWithoutTheDates)
{
    // 12500 down on a contract of 12000 would leave a negative capital to finance.
    Fereastra([](TDataSet *h) { h->Fields(hc::Avans)->SetAsFloat(12500); });
    mesaje.clear();
    f->QlvDBButton3->Click();
    // The schedule dataset may not have been opened at all when the generation stops early, so
    // Active is tested first and IsEmpty is asked only of an open dataset.
    EXPECT_TRUE(!m->Contract2->Active() || m->Contract2->IsEmpty());
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0].toStdString(), "Avans mai mare decat valoarea contractului");

    Fereastra([](TDataSet *h) { h->Fields(hc::Valoare)->SetAsFloat(0); });
    mesaje.clear();
    f->QlvDBButton3->Click();
    EXPECT_TRUE(mesaje.empty());
    EXPECT_TRUE(!m->Contract2->Active() || m->Contract2->IsEmpty());

    Fereastra(
        [](TDataSet *h)
        {
            h->Fields(hc::DataStart)->Clear();
            h->Fields(hc::ZiFact)->SetAsLargeInt(0);
        });
    mesaje.clear();
    ceruteAntet.clear();
    f->QlvDBButton3->Click();
    // The callback declines both requests, and still both fields are asked for, in this order,
    // before the generation stops. Stopping at the first refusal would leave ZIFACT out of the
    // list.
    EXPECT_EQ(ceruteAntet, (std::vector<String>{"DATASTART", "ZIFACT"})) << "both asked for";
    EXPECT_EQ(mesaje, (std::vector<String>{"Introdu data de start a contractului...", "Introdu zi scadenta..."}));
    EXPECT_TRUE(!m->Contract2->Active() || m->Contract2->IsEmpty());
}

// The balance is the value less the down payment, 10000 - 2000 = 8000. A contract in lei shows
// that figure alone; one in another currency shows the converted figures beside it.
TEST_F(ContractLeasing, TheBalanceIsShownInLeiAndInTheContractsCurrency)
{
    Fereastra([](TDataSet *h) { h->Fields(hc::Valoare)->SetAsFloat(10000); });
    // The method is called directly, so the labels hold the figures of the header just written,
    // whatever the window computed while opening.
    f->CalculSold();
    EXPECT_EQ(f->SoldLei->Caption().toStdString(), Separat("8,000.00"));
    EXPECT_EQ(f->LLei->Caption().toStdString(), "Lei");
    EXPECT_EQ(f->LMonedaL->Caption().toStdString(), "Lei");
    EXPECT_FALSE(f->AvansV->Visible());
    EXPECT_FALSE(f->SoldV->Visible());

    Fereastra(
        [](TDataSet *h)
        {
            h->Fields(hc::Valoare)->SetAsFloat(10000);
            h->Fields(hc::Moneda)->SetAsLargeInt(2);
            h->Fields(hc::Curs)->SetAsFloat(4.9);
        });
    // At the contract's rate of 4.9 the down payment of 2000 becomes 9800 and the balance of 8000
    // becomes 39200. SoldLei keeps the unconverted 8000, as in the lei contract.
    f->CalculSold();
    EXPECT_EQ(f->AvansV->Caption().toStdString(), Separat("9,800.00"));
    EXPECT_EQ(f->SoldV->Caption().toStdString(), Separat("39,200.00"));
    EXPECT_EQ(f->SoldLei->Caption().toStdString(), Separat("8,000.00"));
    EXPECT_EQ(f->LMonedaAv->Caption().toStdString(), "EUR");
    EXPECT_TRUE(f->SoldV->Visible());
}

// The accounting line sums up the schedule, so it cannot be written before there is one, and
// writing it again must not add a second row. The rest of the test covers the marks a user sets in
// the schedule grid.
TEST_F(ContractLeasing, TheAccountingLineIsWrittenOnceFromTheScheduleAndMarksToggleByHand)
{
    Fereastra();
    mesaje.clear();
    // The handler is called directly with a null sender. Without a schedule it only leaves its
    // message asking for one.
    f->BAddContaLeasClick(nullptr);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0].toStdString(), "Genereaza graficul de facturare!");
    f->QlvDBButton3->Click();
    f->BAddContaLeasClick(nullptr);
    f->BAddContaLeasClick(nullptr);
    TDataSet *c0 = m->Contract0;
    ASSERT_EQ(c0->RecordCount(), 1) << "the second run rewrites the first row";
    // The row takes the whole schedule, down payment included, 2000 + 10 x 1000 = 12000. The
    // contract is in lei, so the rate is 1, and the date is the contract's.
    EXPECT_EQ(c0->FieldByName("TIPLINIE")->AsLargeInt(), 1);
    EXPECT_EQ(c0->FieldByName("SUMA")->AsFloat(), 12000);
    EXPECT_EQ(c0->FieldByName("CURS")->AsFloat(), 1);
    EXPECT_EQ(DateToStr(c0->FieldByName("DATA")->AsDateTime()).toStdString(), "01.03.2024");

    // an invoiced accounting row stays as it is (set here past the row's own rate rule)
    f->SkipChanges0 = true;
    c0->Edit();
    c0->FieldByName("FACTURAT")->SetAsLargeInt(1);
    c0->FieldByName("SUMA")->SetAsFloat(5);
    c0->Post();
    f->SkipChanges0 = false;
    // The row now holds 5 and is marked invoiced. Were it still open, the command would write
    // 12000 over it, as the two runs before did.
    f->BAddContaLeasClick(nullptr);
    EXPECT_EQ(c0->FieldByName("SUMA")->AsFloat(), 5);

    // a hand mark on a schedule row: on, then off with its invoice cleared
    TDataSet *g = m->Contract2;
    g->First();
    // The cursor moves past the down payment to the first instalment, the row the following marks
    // are set on.
    g->Next();
    // The grid's button handler decides by the selected column, so the column has to be chosen
    // before each call. With FACTURAT selected, a call turns the mark over.
    f->GLeasing->SetSelectedField(g->FieldByName("FACTURAT"));
    f->GLeasingEditButtonClick(nullptr);
    EXPECT_EQ(g->Fields(sc::Facturat)->AsLargeInt(), 1);
    EXPECT_EQ(g->Fields(sc::TipDoc)->AsLargeInt(), 1);
    // The marked row is given the code of an input document that is not in intrari. Unmarking is
    // then allowed, and it clears the code together with the kind.
    g->Edit();
    g->Fields(sc::CodDoc)->SetAsLargeInt(98999);
    g->Post();
    f->GLeasingEditButtonClick(nullptr);
    EXPECT_EQ(g->Fields(sc::Facturat)->AsLargeInt(), 0);
    EXPECT_EQ(g->Fields(sc::TipDoc)->AsLargeInt(), 0);
    EXPECT_EQ(g->Fields(sc::CodDoc)->AsLargeInt(), 0) << "no input document of that code";
    // a row whose invoice exists keeps its mark
    Exec("INSERT INTO intrari (codintr, tipdoc) VALUES (98998, 4)");
    // Code 98998 was inserted into intrari just above, so this row is tied to a document that
    // exists and the button may not take its mark away.
    g->Edit();
    g->Fields(sc::CodDoc)->SetAsLargeInt(98998);
    g->Fields(sc::Facturat)->SetAsLargeInt(1);
    g->Post();
    f->GLeasingEditButtonClick(nullptr);
    EXPECT_EQ(g->Fields(sc::Facturat)->AsLargeInt(), 1);
    EXPECT_EQ(g->Fields(sc::CodDoc)->AsLargeInt(), 98998);
    // another column's button does nothing
    g->Edit();
    // The document code is cleared first, so nothing but the selected column can explain why the
    // mark stays on.
    g->Fields(sc::CodDoc)->SetAsLargeInt(0);
    g->Post();
    f->GLeasing->SetSelectedField(g->FieldByName("SUMA"));
    f->GLeasingEditButtonClick(nullptr);
    EXPECT_EQ(g->Fields(sc::Facturat)->AsLargeInt(), 1);

    // a schedule of 0.004 books nothing
    Fereastra([](TDataSet *h)
              {
                  // With no down payment and a single month the full 0.004 lands on one
                  // instalment, an amount that vanishes at two decimals.
                  h->Fields(hc::Valoare)->SetAsFloat(0.004);
                  h->Fields(hc::Avans)->SetAsFloat(0);
                  h->Fields(hc::NrLuni)->SetAsLargeInt(1);
              });
    f->QlvDBButton3->Click();
    f->BAddContaLeasClick(nullptr);
    EXPECT_TRUE(!m->Contract0->Active() || m->Contract0->IsEmpty());
}

// Covers the way from the generated rows in memory through the save to the stored contract2 rows.
// One grace month is included so that a row without capital is stored too.
TEST_F(ContractLeasing, AGeneratedScheduleIsSavedWithTheContractAndReadBack)
{
    Fereastra([](TDataSet *h) { h->Fields(hc::LuniGratie)->SetAsLargeInt(1); });
    f->QlvDBButton3->Click();
    // The schedule's page is brought to the front and the pending messages are handled before the
    // picture is taken, otherwise the comparison would catch another page or a half-painted one.
    f->LTabDoc->SetActivePage(f->Tab2);
    h_.ProcessMessages();
    String why;
    EXPECT_TRUE(h_.MatchGolden(h_.Grab(f.get()), String(TESTS_FIXTURES) + "/contract_leasing_schedule.png", &why))
        << why.toStdString();
    mesaje.clear();
    // Saving the contract saves the schedule with it. The messages are cleared just before, so a
    // refusal can be reported with the text that belongs to this save.
    m->Contract->NetPost();
    // The table returns to browse after a successful save. A table still in insert means the save
    // was refused, and the queries below would then look at no contract or at the wrong one.
    ASSERT_EQ(m->Contract->NetState(), dsNetBrowse) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    // The rows are read through a connection of its own, which sees only what has been committed.
    // The first connection would also show changes still pending in its own transaction.
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    // The highest key among contracts of kind 25 is the one just stored, since the window held a
    // new contract and not an existing one.
    const String cod = Scalar(b, "SELECT max(codcontract) FROM contract WHERE tipdoc = 25");
    // Twelve rows: down payment, one grace month and ten instalments. The capital is 2000 + 10000,
    // the interest is 100 for the grace month plus 550 for the instalments, and the total column
    // adds up to 12650.
    EXPECT_EQ(Scalar(b, "SELECT count(*) || ' ' || sum(suma)::numeric(15,2) || ' ' || sum(dobanda)::numeric(15,2) || "
                        "' ' || sum(total)::numeric(15,2) FROM contract2 WHERE codcontract = " +
                            cod)
                  .toStdString(),
              "12 12000.00 650.00 12650.00");
    EXPECT_EQ(Scalar(b, "SELECT string_agg(to_char(data, 'dd.mm.yyyy'), ',' ORDER BY data) FROM contract2 WHERE "
                        "codcontract = " +
                            cod + " AND suma = 0")
                  .toStdString(),
              "15.03.2024") << "the grace row";
    b->Close();
}

namespace
{
// The subscription page's schedule as "stop date:amount:invoiced" rows.
std::string Perioade(TDataSet *g)
{
    std::string r;
    // Leaves the cursor past the last row. Two quarterly periods of 500 read as 15.04.2024:500:0
    // 15.07.2024:500:0, with the rows separated by a space.
    for (g->First(); !g->Eof(); g->Next())
        r += (r.empty() ? "" : " ") + DateToStr(g->Fields(sc::DataStop)->AsDateTime()).toStdString() + ":" +
             FloatToStr(g->Fields(sc::Suma)->AsFloat()).toStdString() + ":" +
             std::to_string(g->Fields(sc::Facturat)->AsLargeInt());
    return r;
}
} // namespace

// Periods are added one after another and each starts from the one before it. Deleting is barred
// for an invoiced row and needs a confirmation for the others.
TEST_F(ContractLeasing, PeriodsAreAddedAfterTheLastOneAndGoOnlyWhenNotInvoiced)
{
    // Billing every three months from 15.01.2024, with a due day of 0, so the day of the start is
    // kept: the first period stops on 15.04 and the next on 15.07. Each takes the contract's 500
    // as its amount.
    Fereastra(
        [](TDataSet *h)
        {
            h->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2024, 1, 15));
            h->Fields(hc::PerFact)->SetAsLargeInt(3);
            h->Fields(hc::ZiFact)->SetAsLargeInt(0);
            h->Fields(hc::Valoare)->SetAsFloat(500);
        },
        tipcontr::Abonament);
    TDataSet *g = m->Contract2;
    f->bAddObligClick(nullptr);
    EXPECT_EQ(g->State(), dsInsert) << "left for the user";
    // The first new row is still in insert at this point. Adding another stores it first, so both
    // rows are there after the single Post that follows.
    f->bAddObligClick(nullptr);
    g->Post();
    EXPECT_EQ(Perioade(g), "15.04.2024:500:0 15.07.2024:500:0");

    // the last period invoiced: not deleted
    g->Last();
    g->Edit();
    // With the mark set the delete command answers with its refusal and does not get as far as the
    // confirmation.
    g->Fields(sc::Facturat)->SetAsLargeInt(1);
    g->Post();
    mesaje.clear();
    f->bDelObligClick(nullptr);
    EXPECT_EQ(mesaje, (std::vector<String>{"Nu poti sterge o linie facturata."}));
    g->First();
    // The question is now answered with no. The message proves that the question was asked, and
    // the record count that the answer was respected.
    raspuns = false;
    mesaje.clear();
    f->bDelObligClick(nullptr);
    EXPECT_EQ(mesaje, (std::vector<String>{"Sigur stergi linia ?"}));
    EXPECT_EQ(g->RecordCount(), 2) << "not confirmed";
    raspuns = true;
    // The same row again, this time confirmed; the invoiced July period is what remains.
    f->bDelObligClick(nullptr);
    EXPECT_EQ(Perioade(g), "15.07.2024:500:1");

    // a due day past a short month's end
    Fereastra(
        [](TDataSet *h)
        {
            h->Fields(hc::DataDoc)->SetAsDateTime(EncodeDate(2023, 12, 1));
            h->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2023, 12, 1));
            h->Fields(hc::PerFact)->SetAsLargeInt(1);
            h->Fields(hc::ZiFact)->SetAsLargeInt(31);
            h->Fields(hc::Valoare)->SetAsFloat(100);
        },
        tipcontr::Abonament);
    g = m->Contract2;
    // Two monthly periods from 01.12.2023 with due day 31. The first stops on 31.01.2024 and the
    // second has to settle for 29 February, 2024 being a leap year.
    f->bAddObligClick(nullptr);
    f->bAddObligClick(nullptr);
    g->Post();
    EXPECT_EQ(Perioade(g), "31.01.2024:100:0 29.02.2024:100:0");
}

// Three ways in which a period's state changes by hand: a typed number, the suspension button and
// an invoice picked from a list. Once an invoice is tied, the same buttons behave differently,
// which the end of the test checks.
TEST_F(ContractLeasing, APeriodIsSuspendedMarkedByATypedNumberOrTiedToAnInvoice)
{
    Fereastra([](TDataSet *h) { h->Fields(hc::Valoare)->SetAsFloat(100); }, tipcontr::Abonament);
    TDataSet *g = m->Contract2;
    f->bAddObligClick(nullptr);
    g->Post();
    // a typed invoice number marks the period, clearing it unmarks
    g->Edit();
    // The mark follows the number when the row is posted, in both directions: 123 turns it on and
    // 0 turns it off.
    g->Fields(sc::NrDoc)->SetAsLargeInt(123);
    g->Post();
    EXPECT_EQ(g->Fields(sc::Facturat)->AsLargeInt(), 1);
    g->Edit();
    g->Fields(sc::NrDoc)->SetAsLargeInt(0);
    g->Post();
    EXPECT_EQ(g->Fields(sc::Facturat)->AsLargeInt(), 0);

    // GridObligEditButtonClick serves several columns and acts on the selected one. Here it turns
    // the suspension on and then off, which is possible because the period is not invoiced.
    f->GridObligA->SetSelectedField(g->Fields(sc::Suspendat));
    f->GridObligEditButtonClick(f->GridObligA);
    EXPECT_EQ(g->Fields(sc::Suspendat)->AsLargeInt(), 1);
    f->GridObligEditButtonClick(f->GridObligA);
    EXPECT_EQ(g->Fields(sc::Suspendat)->AsLargeInt(), 0);

    // the number's button searches the partner's invoices; the choice ties the period
    std::vector<int64_t> cautat;
    // Takes the place of the search window and records the partner it would search for. The choice
    // itself is made further down by calling OnChooseFAbon with a row.
    f->AlegeFacturaAbon = [&](int64_t p) { cautat.push_back(p); };
    f->GridObligA->SetSelectedField(g->Fields(sc::NrDoc));
    f->GridObligEditButtonClick(f->GridObligA);
    EXPECT_EQ(cautat, (std::vector<int64_t>{98200}));
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, valdoc, partener, anulat) VALUES (98990, 19, 4711, "
         "DATE '2024-03-20', 119, 98200, 0)");
    // The dataset plays the search result: one row with the columns the handler copies into the
    // period, namely code, kind, number, date and value. It has to be open and standing on the
    // chosen row when it is handed over.
    TQlvDBSQLTable ales(nullptr);
    ales.SetConnection(conn);
    ales.SetSQLText("SELECT codies, tipdoc, nrdoc, datadoc, valdoc FROM iesiri WHERE codies = 98990");
    ales.Open();
    // Writes the chosen invoice into the current period and marks it invoiced; the expectations
    // compare each copied column with the inserted row.
    f->OnChooseFAbon(&ales);
    EXPECT_EQ(g->Fields(sc::Facturat)->AsLargeInt(), 1);
    EXPECT_EQ(g->Fields(sc::CodDoc)->AsLargeInt(), 98990);
    EXPECT_EQ(g->Fields(sc::TipDoc)->AsLargeInt(), 19);
    EXPECT_EQ(g->Fields(sc::NrDoc)->AsLargeInt(), 4711);
    EXPECT_EQ(DateToStr(g->Fields(sc::DataDoc)->AsDateTime()).toStdString(), "20.03.2024");
    EXPECT_EQ(g->Fields(sc::ValDoc)->AsFloat(), 119);
    // now invoiced: the button opens the invoice, the suspension stays off
    f->GridObligEditButtonClick(f->GridObligA);
    // The number column is still selected from before. The same button that searched now opens
    // document 98990 of kind 19, as the period has an invoice.
    EXPECT_EQ(deschise, (std::vector<std::string>{"98990/19"}));
    f->GridObligA->SetSelectedField(g->Fields(sc::Suspendat));
    f->GridObligEditButtonClick(f->GridObligA);
    EXPECT_EQ(g->Fields(sc::Suspendat)->AsLargeInt(), 0);
}

// The invoice columns of a period can be typed in for periods from before the program's first
// month, or where an invoice is tied to the row. Elsewhere they are read only.
TEST_F(ContractLeasing, OnlyAPeriodBeforeTheFirstMonthOrTiedToAnInvoiceTakesItsInvoiceDataByHand)
{
    Fereastra([](TDataSet *h) { h->Fields(hc::Valoare)->SetAsFloat(100); }, tipcontr::Abonament);
    // Tells whether a date belongs to the time before the first month, set here as 01.03.2024. The
    // comparison is strict, so that day itself no longer counts as earlier.
    f->FacturaInitiala = [](TDateTime d) { return d.Value() < EncodeDate(2024, 3, 1).Value(); };
    TDataSet *g = m->Contract2;
    // No period was added in this test, so the schedule dataset may still be closed when the rows
    // are to be appended.
    if (!g->Active())
        g->Open();
    struct Caz
    {
        const char *Ce;
        TDateTime Stop;
        int64_t TipDoc;
        bool Editabil;
    };
    // The first two cases differ by their date, on either side of 01.03.2024. The third repeats
    // the later date with an invoice kind, which shows that the tie alone is enough to open the
    // columns.
    const Caz cazuri[] = {
        {"before the first month", EncodeDate(2024, 2, 29), 0, true},
        {"from the first month", EncodeDate(2024, 3, 31), 0, false},
        {"from the first month, tied to an invoice", EncodeDate(2024, 3, 31), 19, true},
    };
    for (const Caz &c : cazuri)
    {
        g->Append();
        g->Fields(sc::DataStop)->SetAsDateTime(c.Stop);
        g->Fields(sc::TipDoc)->SetAsLargeInt(c.TipDoc);
        g->Post();
        // The handler that adjusts the columns is called directly after the row is posted, so the
        // check does not depend on when the data source would report the change.
        f->DsContract2RecordChangedGrafic();
        for (const char *col : {"Facturat", "DataDoc", "ValDoc"})
            EXPECT_EQ(f->Col(f->GridObligA, col)->ReadOnly(), !c.Editabil) << c.Ce << " " << col;
    }
}

namespace
{
// A saved customer contract 98700 of partner 98200 with a contract line (10 at 12.5, 19 % VAT) and a line paid in
// kind (kind 5, 2 at 40), March 2024 the working month, the invoice book and the month's constants.
class ContractDocEmise : public ContractLeasing
{
protected:
    // Builds on the leasing fixture's connection, partner and site and adds what an output
    // document needs to be saved: articles, a fiscal code, an invoice book with free numbers, the
    // contract and its lines, the working month and the constants.
    void SetUp() override
    {
        ContractLeasing::SetUp();
        // the output documents ask the user's rights to invoice: all granted
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        // One article of type 1, a service, with two objects. The contract lines point at the
        // objects, 98011 for the ordinary line and 98012 for the one paid in kind.
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98001, 'Servicii', '1')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98011, 98001, 'Mentenanta'), "
             "(98012, 98001, 'Transport')");
        Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, cod_codfiscal, principal) VALUES (98220, "
             "98200, 'RO123', 98220, 1)");
        Exec("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (19, 'Factura') ON CONFLICT DO NOTHING");
        // Three rows work together to give an invoice its number: the book itself, its link to
        // document kind 19, and the interval of numbers still free, 1 to 100. The book belongs to
        // subunit 2, the one the callbacks answer with.
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (98319, 'F', 'Facturi', 'F', 1, 100, 0, 2)");
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (98319, 98319, 19)");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 98319, 1, "
             "100)");
        // The contract is written with SQL instead of through the window. It is active and runs
        // through 2024, and its start on the 10th fixes the day of the documents issued in March.
        Exec("INSERT INTO contract (codcontract, tipdoc, anulat, operat, activ, nrdoc, datadoc, datastart, datastop, "
             "partener, codlocatie, codfiscal, subunitatea, zifact, moneda) VALUES (98700, 27, 0, 1, 1, 12, DATE "
             "'2024-01-10', DATE '2024-01-10', DATE '2024-12-31', 98200, 98210, 98220, 2, 0, 0)");
        // The lines differ in tipobiect, 0 against 5, which is what the document kinds select by.
        // The amounts are 10 x 12.5 = 125 and 2 x 40 = 80 before VAT.
        Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, pret, indexlocal, sediulivrare, "
             "tipobiect, tiplinie, proctva) VALUES (98701, 98700, 98011, 10, 12.5, 1, 98210, 0, 'S', 19), "
             "(98702, 98700, 98012, 2, 40, 2, 98210, 5, 'S', 19)");
        // The working month is set in three places, the server's session, the connection and the
        // global g_AnLuna, and they have to name the same month.
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        // The switch is turned on just while the constants object is created and then returned to
        // its earlier value, so it does not leak into the rest of the test.
        const bool vechi = Qlv_TestViews;
        Qlv_TestViews = true;
        konst = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = vechi;
        // The global is a plain pointer to the object owned by konst. Whoever replaces or frees
        // konst has to change the global as well.
        KConst = konst.get();
        // This global is owned by the fixture through a bare new; TearDown deletes it and sets it
        // to null. The month is given as both the working and the current one.
        g_AnLuna = new TAnLunaObj;
        TAnLuna l;
        l.An = 2024;
        l.Luna = 3;
        g_AnLuna->SetLucru(l);
        g_AnLuna->SetCurent(l);
    }
    // The shared chart: the client on 4111 (partner type 301), the services on the sales account at 19 % VAT; the
    // month's copies of the configuration made again, as the log-on makes them, and the constants read anew.
    void PlanConturi()
    {
        doctests::PlanConturiFirma(conn);
        Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (98230, 98200, 301, 2024, "
             "1)");
        Exec("UPDATE nart SET contserviciu = 707 WHERE codarticol = 98001");
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (98001, 98001, 1, 2024, 1)");
        // The server builds the month's configuration from the rows just written, so the call has
        // to come after the inserts and the update and before the constants are created again.
        conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
        // The global is cleared before the object is exchanged: the assignment to konst frees the
        // old one, and the pointer must not refer to it in the meantime.
        KConst = nullptr;
        const bool vechi = Qlv_TestViews;
        Qlv_TestViews = true;
        konst = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = vechi;
        KConst = konst.get();
    }
    // The window and the module are closed while the constants still exist. Then the global is
    // cleared before its object is freed, and the base TearDown follows; its own Inchide finds
    // nothing left to close.
    void TearDown() override
    {
        Inchide();
        KConst = nullptr;
        konst.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        ContractLeasing::TearDown();
    }
    // The window over the stored contract, in edit; the output documents' save plays the user on each document.
    void Deschide(int32_t Tip = tipcontr::Client, bool Arenda = false)
    {
        // Opening the contract again in the same test goes through a full release, so what the
        // second window shows has been read from the database and not carried over in memory.
        Inchide();
        // a land lease shows the lines of the harvest chosen, the working year's
        if (Arenda)
            Exec("UPDATE contract1 SET anexa = '2024' WHERE codcontract = 98700 AND anexa IS NULL");
        TQlvDBModule::AllocModule(ContractDB, ContractClass, conn);
        m = ContractDB;
        // The tag is the contract kind the module works with and it is set before the table opens.
        // The caller's Tip should match the tipdoc stored in the row, which some tests change
        // first.
        m->SetTag(Tip);
        m->isArenda = Arenda;
        m->Constanta = [](const String &) -> int64_t { return 0; };
        m->ConstantaText = [](const String &) { return String(); };
        m->LunaLucru = [](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = 3;
        };
        m->SubunitateDoc = []() -> int64_t { return 2; };
        m->SubunitateSesiune = []() -> int64_t { return 2; };
        m->AreClaseDedicate = []() { return false; };
        m->Mesaj = [this](const String &s, const String &, int32_t, bool)
        {
            mesaje.push_back(s);
            return true;
        };
        // The list was created before the contract was inserted by SQL, so it is read again before
        // the table is positioned on key 98700.
        list->Reload();
        m->Contract->SetConnection(conn);
        m->Contract->SetCurrentView(list.get());
        m->Contract->Open();
        // Moves the view to the stored contract. The check stops the opening if the contract is
        // not in the list, before an edit could start on another one.
        ASSERT_TRUE(list->Go(98700));
        // The contract is put in edit as if the user were working on it. Tests that need a window
        // at rest call NetCancel afterwards.
        m->Contract->NetEdit();
        f = std::make_unique<TFrmContract>(nullptr);
        f->Constanta = [](const String &) -> int64_t { return 0; };
        f->ConstantaLunara = [](const String &, int64_t implicit) { return implicit; };
        f->Drept = [](const String &d) { return AccesGranted(d); };
        f->PreiaDatePeTemp = [](int64_t) {};
        f->LunaLucru = [](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = 3;
        };
        f->Mesaj = [this](const String &s, int32_t, bool)
        {
            mesaje.push_back(s);
            return true;
        };
        f->DeschideDoc = [this](int64_t cod, int32_t tip)
        { deschise.push_back(std::to_string(cod) + "/" + std::to_string(tip)); };
        // Answers the question for which subunit the document is issued, with 2, the owner of the
        // invoice book.
        f->AlegeSubunitateDoc = [](int64_t &s)
        {
            s = 2;
            return true;
        };
        // Plays the document window that would open over the generated invoice. The generator has
        // prepared the module in g.XDB; appending a record lets it fill in the header and the
        // lines, and the post is the user's save. The result is the new document's key, or -1 with
        // the reason in eroare.
        f->AdaugaFactura = [this](TAddNewDoc &g) -> int64_t
        {
            // Counted on entry, so generari says how often a document was attempted, including
            // those whose save failed.
            ++generari;
            auto *ies = static_cast<TIesiriDB *>(g.XDB);
            ies->SetTag(g.FTipDoc);
            // The list view's query is adjusted by calling its handler by hand, before the view
            // for this document kind is opened.
            ies->V_LISTA_IESIRI->OnCustomizeSqlText(ies->V_LISTA_IESIRI);
            if (TDataSet *l = ies->V_LISTA_IESIRI->GetView(g.FTipDoc); l && !l->Active())
                l->Open();
            ies->IesTable->Open();
            // Questions asked during the save are answered with yes, and their text is kept for
            // the failure output.
            ies->Mesaj = [this](const String &msg, TMsgDlgType, const TMsgDlgButtons &, TMsgDlgBtn)
            {
                mesaje.push_back(msg);
                return int(mrYes);
            };
            ies->IesTable->NetAppend();
            try
            {
                // A refusal by the server or by the module's rules arrives as an exception. It is
                // kept as text and the record is cancelled, so the contract window receives -1 and
                // the test can print the reason.
                ies->IesTable->NetPost();
            }
            catch (const Exception &e)
            {
                eroare = e.Message();
                ies->IesTable->NetCancel();
                return -1;
            }
            // The key is read before the table is closed, as the fields have no current record
            // afterwards.
            const int64_t c = ies->IesTable->Fields(fIESIRI_Codies)->AsLargeInt();
            ies->IesTable->Close();
            return c;
        };
        f->Show();
        h_.ProcessMessages();
    }
    // Owner of the constants object that the global KConst points at.
    std::unique_ptr<TKConst> konst;
    // The error text of the last failed save; empty as long as saves went through. Tests print it
    // or compare it with an empty string.
    String eroare;
    // How many documents the window tried to generate. A test sets it to 0 before a step that must
    // not generate one.
    int generari = 0;
};
} // namespace

// Two invoices are issued from one contract, first for its ordinary line and then for the line
// paid in kind, and each is checked in the stored document, in the journal and in the contract's
// register. At the end the contract is opened again to see that the register can be rebuilt.
TEST_F(ContractDocEmise, ACustomerInvoiceOfTheContractsRowsIsSavedAndRecordedInItsRegister)
{
    PlanConturi();
    // the contract's row names an equipment; the row paid in kind has a text but no equipment
    Exec("UPDATE nartobj SET termenplata = 30 WHERE codobiect = 98011");
    Exec("UPDATE contract1 SET codutilaj = 98901, utilaj = 'Presa;P200;S-17' WHERE codcontract1 = 98701");
    Exec("UPDATE contract1 SET utilaj = 'Remorca;R1;S-2' WHERE codcontract1 = 98702");
    // the posting engine's messages, should the save be refused
    MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
    Deschide();
    // The first argument chooses the lines and the second the document kind: 0 takes the
    // contract's own lines and 19 is the invoice.
    const int64_t cod = f->DoDocEmiseC(0, 19);
    // The listener captures this test's fixture and is removed as soon as the save is over, before
    // an assertion can end the test.
    MsgHolderLineListener = nullptr;
    ASSERT_GT(cod, 0) << eroare.toStdString() << (mesaje.empty() ? std::string() : " / " + mesaje.back().toStdString());
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const String c = IntToStr(cod);
    EXPECT_EQ(Scalar(b, "SELECT codcontract || '/' || tipfactura || '/' || partener || '/' || tipdoc || '/' || "
                        "to_char(datadoc, 'dd.mm.yyyy') FROM iesiri WHERE codies = " + c)
                  .toStdString(),
              "98700/0/98200/19/10.03.2024")
        << "the start's day in the working month";
    EXPECT_EQ(Scalar(b, "SELECT count(*) || '/' || max(codcontract1) || '/' || max(cant)::numeric(15,2) FROM iesiri1 "
                        "WHERE codies = " + c)
                  .toStdString(),
              "1/98701/10.00")
        << "only the contract's own row, not the one paid in kind";
    EXPECT_EQ(Scalar(b, "SELECT string_agg(tiplinie || ':' || coalesce(contserviciu, 0), ',') FROM iesiri1 WHERE "
                        "codies = " + c)
                  .toStdString(),
              "S:707")
        << "a service line on the article's service account, not an advance";
    EXPECT_EQ(Scalar(b, "SELECT coalesce(termenplata, -1) || '/' || coalesce(utilaj, '-') FROM iesiri1 WHERE codies = " +
                        c)
                  .toStdString(),
              "30/Presa;P200;S-17")
        << "the article's payment term and the equipment's text kept with the saved line";
    EXPECT_EQ(Scalar(b, "SELECT CASE WHEN i.valdoc = (SELECT round(sum(valoare + tva)::numeric, 2) FROM iesiri1 WHERE "
                        "codies = i.codies) THEN 'egal' ELSE i.valdoc::text END FROM iesiri i WHERE codies = " + c)
                  .toStdString(),
              "egal");
    // 10 x 12.5 = 125, with 19 % VAT of 23.75, makes 148.75.
    EXPECT_EQ(Scalar(b, "SELECT valdoc || '/' || tvadoc FROM iesiri WHERE codies = " + c).toStdString(),
              "148.75/23.75");
    // The posting as account pairs with amounts: the client owes the VAT and the 125 of services.
    // Their sum is the document's value, 148.75.
    EXPECT_EQ(Scalar(b, doctests::JurnalSql(19, cod)).toStdString(), "4111/4427=23.75 4111/707=125");
    b->Close();
    // The register is a dataset of the open window. It must show the new invoice at once, without
    // the contract being saved or opened again.
    TDataSet *r = m->DocC;
    ASSERT_TRUE(r->Active());
    ASSERT_EQ(r->RecordCount(), 1);
    r->First();
    EXPECT_EQ(r->FieldByName("CODUNIC")->AsLargeInt(), 1);
    EXPECT_EQ(r->FieldByName("CODDOC")->AsLargeInt(), cod);
    EXPECT_EQ(r->FieldByName("VALDOC")->AsFloat(), 148.75);

    // the kind paid in kind takes only that row; the register numbers on
    const int64_t cod2 = f->DoDocEmiseC(20, 19);
    ASSERT_GT(cod2, 0) << eroare.toStdString();
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codcontract1::text, ',') FROM iesiri1 WHERE codies = " + IntToStr(cod2))
                  .toStdString(),
              "98702");
    EXPECT_EQ(Scalar(conn, "SELECT coalesce(termenplata, -1) || '/' || coalesce(utilaj, '-') FROM iesiri1 WHERE "
                           "codies = " + IntToStr(cod2))
                  .toStdString(),
              "0/-")
        << "an article without a term, and a text without an equipment stays off the line";
    EXPECT_EQ(Scalar(conn, doctests::JurnalSql(19, cod2)).toStdString(), "4111/4427=15.2 4111/707=80");
    // The rows are numbered in the order of issue, 1 and then 2. The table is read on the window's
    // own connection, where its working rows are kept.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codunic || ':' || coddoc, ',' ORDER BY codunic) FROM tmp_contractdc")
                  .toStdString(),
              "1:" + std::to_string(cod) + ",2:" + std::to_string(cod2));

    // opened again in a new session of the module, the contract finds both in its register
    m->Contract->NetCancel();
    // The edit was cancelled, so nothing of the contract was stored from this window. The register
    // filled in again must therefore come from the two saved invoices.
    Deschide();
    ASSERT_TRUE(m->DocC->Active());
    EXPECT_EQ(m->DocC->RecordCount(), 2);
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(coddoc::text, ',' ORDER BY codunic) FROM tmp_contractdc").toStdString(),
              std::to_string(cod) + "," + std::to_string(cod2));
}

// A subscription's two ticked periods make one invoice of a line each; the saved invoice opened in the sales window
// shows both periods' lines.
TEST_F(ContractDocEmise, TwoTickedPeriodsOfASubscriptionAreOneInvoiceShownWithALinePerPeriod)
{
    // The chart and the accounts are needed because this invoice is really saved and posted, as in
    // the test above.
    PlanConturi();
    // The stored contract is turned into a subscription billed monthly on the last day, with the
    // kind that Deschide is given further down.
    Exec("UPDATE contract SET tipdoc = 34, datastart = DATE '2024-03-01', perfact = 1, zifact = 31 WHERE codcontract = "
         "98700");
    Exec("DELETE FROM contract1 WHERE codcontract1 = 98702");
    // the site is one the client's documents may use (the sales window lists only those)
    Exec("UPDATE nagenda SET tip = 0, sediusocial = 1 WHERE codagenda = 98210");
    // One unit at 100 makes each period worth exactly 100, which keeps the invoice's arithmetic
    // easy to follow.
    Exec("UPDATE contract1 SET cant = 1, pret = 100, tippret = 5, procdisc = 0 WHERE codcontract1 = "
         "98701");
    // Three periods, March to May, none of them invoiced or suspended, so all three can be offered
    // for ticking.
    Exec("INSERT INTO contract2 (codcontract2, codcontract, data, datastop, suma, sediulivrare, facturat, suspendat) "
         "VALUES (98711, 98700, DATE '2024-03-01', DATE '2024-03-31', 100, 98210, 0, 0), (98712, 98700, DATE "
         "'2024-04-01', DATE '2024-04-30', 100, 98210, 0, 0), (98713, 98700, DATE '2024-05-01', DATE '2024-05-31', "
         "100, 98210, 0, 0)");
    Deschide(tipcontr::Abonament);
    // The contract leaves edit before the command that bills several periods is run.
    m->Contract->NetCancel();
    // The filter on the periods is lifted, so that the rows of all three months can be reached.
    m->Contract2->SetFiltered(false);
    // Plays the window in which the periods are ticked: rows 0 and 2, March and May, are selected
    // and April between them is left out. Each tick is posted, and true confirms the choice.
    f->AlegeTermene = [](TDataSet *d)
    {
        int i = 0;
        for (d->First(); !d->Eof(); d->Next(), ++i)
            if (i != 1)
            {
                d->Edit();
                d->FieldByName("Sel")->SetAsBoolean(true);
                d->Post();
            }
        return true;
    };
    f->bFacturareMultiplaClick(nullptr);
    // Two ticked periods, but a single document.
    ASSERT_EQ(generari, 1);
    ASSERT_EQ(eroare.toStdString(), "") << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    // April has no document, so the maximum is the code shared by March and May.
    const String cod = Scalar(b, "SELECT max(coddoc) FROM contract2 WHERE codcontract = 98700");
    ASSERT_NE(cod.toStdString(), "");
    // Each month is shown with whether it carries the new invoice and with its mark: 1:1 for the
    // ticked months and 0:0 for April, which must stay open.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(to_char(data, 'MM') || ':' || (coddoc = " + cod +
                            ")::int || ':' || facturat, ',' ORDER BY data) FROM contract2 WHERE codcontract = 98700")
                  .toStdString(),
              "03:1:1,04:0:0,05:1:1");
    EXPECT_EQ(Scalar(b, "SELECT count(*) || '/' || tipdoc FROM iesiri1 i1 JOIN iesiri i USING (codies) WHERE codies = " +
                            cod + " GROUP BY tipdoc")
                  .toStdString(),
              "2/19");
    // Two lines of 100 with 19 % VAT: 200 + 38 = 238. The stored totals are compared with sums
    // over the lines and also with the figures themselves, so an error made in both places would
    // still show.
    EXPECT_EQ(Scalar(b, "SELECT (valdoc = (SELECT round(sum(valoare + tva)::numeric, 2) FROM iesiri1 WHERE "
                        "codies = i.codies))::text || '/' || (tvadoc = (SELECT round(sum(tva)::numeric, 2) FROM "
                        "iesiri1 WHERE codies = i.codies))::text || '/' || valdoc::float8 || '/' || "
                        "tvadoc::float8 FROM iesiri i WHERE codies = " + cod)
                  .toStdString(),
              "true/true/238/38")
        << "the invoice's totals (with VAT, and its VAT) equal independent sums of its lines";
    // The period's name is the second piece of the line's remark, cut at the mark ;*. The list is
    // sorted as text, which puts Mai ahead of Martie.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(p, ',' ORDER BY p) FROM (SELECT split_part(obs, ';*', 2) p FROM iesiri1 WHERE "
                        "codies = " + cod + ") x")
                  .toStdString(),
              "Mai 2024,Martie 2024");
    EXPECT_EQ(Scalar(b, "SELECT string_agg(tiplinie || ':' || coalesce(contserviciu, 0) || ':' || coalesce(nrdoclink, "
                        "''), ',') FROM iesiri1 WHERE codies = " + cod)
                  .toStdString(),
              "S:707:,S:707:")
        << "service lines on the article's service account, not advances";
    b->Close();
    // The contract window is closed before the invoice is opened by itself from the sales side.
    Inchide();

    // opened as the user opens a saved document, read only
    InregistreazaIesiri();
    // The class is registered by name so that DeschideEditForm can create the window for the
    // document.
    RegisterEditFormClass("TFrmIesiri", [](TComponent *o) -> TComponent * { return new TFrmIesiri(o); });
    // Proves that the window really came up. Without it a window that did not open would skip the
    // expectations inside the callback and the test would pass.
    bool vazut = false;
    // The expectation is set before the document is opened, because a modal window keeps control
    // until it is closed; the callback is the one place from which it can be inspected.
    h_.ExpectModal(
        [&](TCustomForm &w)
        {
            vazut = true;
            EXPECT_EQ(w.ClassName(), "TFrmIesiri");
            h_.ProcessMessages();
            // the client, its fiscal code and site by name, the lines' article names in their own column
            auto &fi = dynamic_cast<TFrmIesiri &>(w);
            // The boxes must show names looked up by key, the partner, the fiscal code and the
            // site, and not the bare codes stored in the invoice.
            EXPECT_EQ(fi.BPart->Text().toStdString(), "Leasing SA");
            EXPECT_EQ(fi.BCodFiscal->Text().toStdString(), "RO123");
            EXPECT_EQ(fi.BSediu->Text().toStdString(), "Sediu central");
            EXPECT_GE(fi.Coloana(fi.LArtDoc, "DenObiect")->Width(), 100);
            String why;
            EXPECT_TRUE(h_.MatchGolden(h_.Grab(&w), String(TESTS_FIXTURES) + "/contract_subscription_invoice.png",
                                       &why))
                << why.toStdString();
            // Closes the window and lets DeschideEditForm return; without a modal result the call
            // would go on waiting.
            w.SetModalResult(mrCancel);
        });
    DeschideEditForm(nullptr, StrToInt64(cod), 19, true);
    EXPECT_TRUE(vazut);
}

// The state of the contract decides whether a document may be issued at all. The callback counts
// the attempts, so a refusal is seen as a count of 0.
TEST_F(ContractDocEmise, OnlyAnActiveContractIssuesItsDocuments)
{
    struct Caz
    {
        int Activ, TipDoc;
        bool Emite;
    };
    // State 1 issues an invoice; 0, 2 and 3 do not, and 0 refuses document kind 20 too. State 2
    // still allows orders, which another test covers.
    const Caz cazuri[] = {{1, 19, true}, {2, 19, false}, {3, 19, false}, {0, 19, false}, {0, 20, false}};
    for (const Caz &c : cazuri)
    {
        Exec("UPDATE contract SET activ = " + IntToStr(c.Activ) + " WHERE codcontract = 98700");
        Deschide();
        // Set back to 0 for each case, since the active contract in the first case has already
        // counted one.
        generari = 0;
        f->DoDocEmiseC(0, c.TipDoc);
        EXPECT_EQ(generari > 0, c.Emite) << c.Activ << " " << c.TipDoc;
    }
}

// Checks the wiring of the buttons without issuing anything: each one has to call the supplier or
// the customer routine with its own kind of lines and document kind.
TEST_F(ContractDocEmise, EachDocumentButtonAsksForItsKindAndTypeAndARegisterRowOpensItsDocument)
{
    Deschide();
    std::string cerut;
    // The two issuing routines are replaced by recorders, F for supplier documents and C for
    // customer documents. The text keeps the side and both arguments, for example F 16/1, and the
    // 0 returned means that no document was made.
    f->DoDocEmiseF = [&](int32_t k, int32_t t) -> int64_t
    {
        cerut = "F " + std::to_string(k) + "/" + std::to_string(t);
        return 0;
    };
    f->DoDocEmiseC = [&](int32_t k, int32_t t) -> int64_t
    {
        cerut = "C " + std::to_string(k) + "/" + std::to_string(t);
        return 0;
    };
    struct Caz
    {
        const char *Buton, *Caption, *Cerut;
    };
    // Several captions occur on both sides, so a button is found by its name and the F or C in the
    // expected text tells the sides apart. The first number is the kind of lines and the second
    // the document kind.
    const Caz cazuri[] = {
        {"BFactAF", "Factura#avans", "F 16/1"},        {"BFactGF", "Aviz#garantii", "F 19/2"},
        {"BFactMPF", "Factura#materiale", "F 18/1"},   {"BFactF", "Factura#contract", "F 0/1"},
        {"BNaturaF", "Fact.plata#in natura", "F 20/1"}, {"BFactFAEF", "Fact.la aviz#contract", "F 0/9"},
        {"BNaturaFAEF", "Aviz plata#in natura", "F 20/2"}, {"BAEF", "Aviz#contract", "F 0/2"},
        {"BComAchiz", "Comanda#achizitie", "F 0/8"},   {"BFactGC", "Aviz#garantii", "C 19/20"},
        {"BFactAC", "Factura#avans", "C 16/19"},       {"BFactMPC", "Factura#materiale", "C 18/19"},
        {"BFactC", "Factura#contract", "C 0/19"},      {"BNaturaC", "Fact.plata#in natura", "C 20/19"},
        {"BFactFAEC", "Fact.la aviz#contract", "C 0/26"}, {"BNaturaFAEC", "Aviz plata#in natura", "C 20/20"},
        {"BAEC", "Aviz#contract", "C 0/20"},           {"BComMPC", "Comanda#materiale", "C 18/18"},
        {"BComLivr", "Comanda#livrare", "C 0/18"},
    };
    for (const Caz &c : cazuri)
    {
        TQlvGlassButton *b = f->BtnDoc[c.Buton];
        ASSERT_NE(b, nullptr) << c.Buton;
        EXPECT_EQ(b->Caption().toStdString(), c.Caption) << c.Buton;
        // Emptied before each click, so a button that does nothing cannot pass on the text left by
        // the one before.
        cerut.clear();
        b->Click();
        EXPECT_EQ(cerut, c.Cerut) << c.Buton;
    }
    // a register row with its document opens it, one typed by hand does not
    Exec("INSERT INTO tmp_contractdc (codunic, coddoc, tipdoc, nrdoc) VALUES (1, 0, 19, 'FX 9'), (2, 98990, 19, "
         "'F 1')");
    // The two rows went in by SQL behind the dataset's back and show up only after a refresh.
    m->DocC->Refresh();
    m->DocC->First();
    // The first row has document code 0, so there is nothing to open. The second names 98990, and
    // the double click opens it with its kind.
    f->GFactFurnDataDblClick(f->GFactCli);
    EXPECT_TRUE(deschise.empty());
    m->DocC->Next();
    f->GFactFurnDataDblClick(f->GFactCli);
    EXPECT_EQ(deschise, (std::vector<std::string>{"98990/19"}));
}

namespace
{
// A booked EUR leasing contract at 4.90 with instalments of 1000 due 15 March, April and May; the user confirms the
// rate typed into the prompt.
class LeasingRegularizare : public ContractLeasing
{
protected:
    // Opens a new euro contract and writes its schedule and its booking row by hand instead of
    // generating them, so a test can choose the instalments, whether March is already invoiced and
    // whether the contract is booked.
    void Contract(bool MartieFacturat = true, bool Contabilizat = true, const std::vector<double> &Rate = {1000, 1000, 1000})
    {
        Fereastra(
            [](TDataSet *h)
            {
                h->Fields(hc::Moneda)->SetAsLargeInt(2);
                h->Fields(hc::Curs)->SetAsFloat(4.9);
            });
        // The month is read from the field at the time of the question, so a test can move to
        // another working month with the window still open. The current month stays March.
        f->LunaLucru = [this](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = lucru;
        };
        f->LunaCurenta = [](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = 3;
        };
        // Plays the prompt for a new rate. The rate is written into the header as the prompt would
        // do, and true confirms it. The request is kept as field:text, so the prompt can be
        // checked too.
        f->CereValoareAntet = [this](const String &c, const String &t)
        {
            ceruteAntet.push_back(c + ":" + t);
            if (c == "CURS")
                m->Contract->Fields(hc::Curs)->SetAsFloat(cursNou);
            return true;
        };
        TDataSet *g = m->Contract2;
        if (!g->Active())
            g->Open();
        // Instalment i falls on the 15th of month 3 + i, which holds for up to ten of them within
        // 2024. Only the first can be marked invoiced; the rest are the open capital.
        for (size_t i = 0; i < Rate.size(); ++i)
        {
            g->Append();
            g->Fields(sc::Data)->SetAsDateTime(EncodeDate(2024, 3 + int(i), 15));
            g->Fields(sc::DataStop)->SetAsDateTime(EncodeDate(2024, 3 + int(i), 15));
            g->Fields(sc::Suma)->SetAsFloat(Rate[i]);
            g->Fields(sc::Facturat)->SetAsLargeInt(i == 0 && MartieFacturat ? 1 : 0);
            g->Post();
        }
        TDataSet *c0 = m->Contract0;
        if (!c0->Active())
            c0->Open();
        // Held back while the row is filled in: a typed rate or value would otherwise recompute
        // the other one, and the row is meant to hold exactly these two.
        f->SkipChanges0 = true;
        c0->Append();
        c0->FieldByName("TIPLINIE")->SetAsLargeInt(1);
        c0->FieldByName("DATA")->SetAsDateTime(EncodeDate(2024, 3, 1));
        c0->FieldByName("CURS")->SetAsFloat(4.9);
        // 3000 of default capital at 4.9. A test that passes other instalments still gets this
        // value.
        c0->FieldByName("SUMA")->SetAsFloat(14700);
        c0->FieldByName("FACTURAT")->SetAsLargeInt(Contabilizat ? 1 : 0);
        c0->Post();
        f->SkipChanges0 = false;
    }
    // Each accounting row as kind:date:rate:value:old rate, with a dash for a missing date. The
    // booking row reads 1:01.03.2024:4,9:14700:0, where the comma comes from the session's number
    // settings.
    std::string Randuri()
    {
        TDataSet *c0 = m->Contract0;
        std::string r;
        for (c0->First(); !c0->Eof(); c0->Next())
            r += (r.empty() ? "" : " ") + std::to_string(c0->FieldByName("TIPLINIE")->AsLargeInt()) + ":" +
                 (c0->FieldByName("DATA")->IsNull() ? std::string("-")
                                                    : DateToStr(c0->FieldByName("DATA")->AsDateTime()).toStdString()) +
                 ":" + FloatToStr(c0->FieldByName("CURS")->AsFloat()).toStdString() + ":" +
                 FloatToStr(c0->FieldByName("SUMA")->AsFloat()).toStdString() + ":" +
                 FloatToStr(c0->FieldByName("OLDCURS")->AsFloat()).toStdString();
        return r;
    }
    // The working month returned by the form's callback; tests change it between two clicks.
    int lucru = 3;
    // The rate the user will type at the next prompt.
    double cursNou = 4.95;
};
} // namespace

// A regularisation books the change of rate on the capital not yet invoiced. March is invoiced, so
// April and May count, 2000 in all: from 4.90 to 4.95 that makes 100.
TEST_F(LeasingRegularizare, TheMonthsRegularisationRevaluesTheCapitalStillToInvoiceAndIsRedoneInTheSameMonth)
{
    Contract();
    f->BAddRegClick(nullptr);
    EXPECT_EQ(Randuri(), "1:01.03.2024:4,9:14700:0 2:31.03.2024:4,95:100:4,9");
    EXPECT_EQ(m->Contract->Fields(hc::Curs)->AsFloat(), 4.95);
    EXPECT_EQ(ceruteAntet, (std::vector<String>{"CURS:Introdu curs.#"}));
    cursNou = 5;
    // The second run within the month reckons from the old rate kept in the row, not from the 4.95
    // of the first run: 2000 x (5 - 4.9) = 200. Starting from 4.95 it would give just 100.
    f->BAddRegClick(nullptr);
    EXPECT_EQ(Randuri(), "1:01.03.2024:4,9:14700:0 2:31.03.2024:5:200:4,9") << "the same row, its old rate kept";
    // the last row removed gives the rate back; not a March one in April
    lucru = 4;
    // With April as the working month the command leaves the row of 31 March alone. Back in March
    // the same command removes it, and the header gets the 4.9 kept in the row.
    f->QlvDBButton4Click(nullptr);
    EXPECT_EQ(m->Contract0->RecordCount(), 2);
    lucru = 3;
    f->QlvDBButton4Click(nullptr);
    EXPECT_EQ(m->Contract0->RecordCount(), 1);
    EXPECT_EQ(m->Contract->Fields(hc::Curs)->AsFloat(), 4.9);
}

// Each case spoils one condition and leaves the others in order, so the message shows which check
// refused. The row count proves that nothing was added either way.
TEST_F(LeasingRegularizare, ARegularisationIsRefusedOnAnUnbookedClosedOrLaggingContract)
{
    struct Caz
    {
        const char *Ce;
        bool Martie, Contabilizat, Storno;
        int Luna;
        const char *Mesaj;
    };
    // The case with the earlier month expects an empty text: the command does nothing and says
    // nothing. The message for the missed instalment names its number and date.
    const Caz cazuri[] = {
        {"an earlier instalment not invoiced", false, true, false, 3,
         "Exista rate anterioare nefacturate##( 1=15.03.2024 )##"},
        {"not booked", true, false, false, 3, "Contract necontabilizat."},
        {"closed by a storno row", true, true, true, 3, "Nu mai poti factura rate.##Contractul este inchis"},
        {"a working month before the current one", true, true, false, 2, ""},
    };
    for (const Caz &c : cazuri)
    {
        Contract(c.Martie, c.Contabilizat);
        // The storno row is added through the window's own command, since the contract is to be
        // closed as a user would close it.
        if (c.Storno)
            f->BaddStornoLeasClick(nullptr);
        lucru = c.Luna;
        // Counted after the storno row was added, so the comparison covers the regularisation
        // alone.
        const int inainte = m->Contract0->RecordCount();
        mesaje.clear();
        f->BAddRegClick(nullptr);
        EXPECT_EQ(m->Contract0->RecordCount(), inainte) << c.Ce;
        EXPECT_EQ(mesaje.empty() ? std::string() : mesaje.back().toStdString(), c.Mesaj) << c.Ce;
        // Back to March before the next contract is prepared, as the field outlives the window.
        lucru = 3;
    }
}

// The storno row reverses the instalments still open at the current rate: 800 + 700 = 1500, times
// 4.95, gives -7425. The first instalment is invoiced and stays out.
TEST_F(LeasingRegularizare, TheStornoRowTakesBackTheOpenTailAndTheBookingRowKeepsRateAndValueTogether)
{
    Contract(true, true, {1000, 800, 700});
    m->Contract->Fields(hc::Curs)->SetAsFloat(4.95);
    f->BaddStornoLeasClick(nullptr);
    // The second call meets the row made by the first and writes it again; a second storno row
    // would show up in the list below.
    f->BaddStornoLeasClick(nullptr);
    EXPECT_EQ(Randuri(), "1:01.03.2024:4,9:14700:0 3:-:4,95:-7425:0") << "one storno row, rewritten";
    f->QlvDBButton4Click(nullptr);
    EXPECT_EQ(m->Contract0->RecordCount(), 1);

    // the booking row: a typed value sets the rate over the schedule's 2500, a typed rate the value
    TDataSet *c0 = m->Contract0;
    c0->First();
    c0->Edit();
    // The change is worked out as the field is set, before any post: 12250 / 2500 = 4.9 for the
    // rate, and below, 5 x 2500 = 12500 for the value. SkipChanges0 is off here, so the rule is at
    // work.
    c0->FieldByName("SUMA")->SetAsFloat(12250);
    EXPECT_EQ(c0->FieldByName("CURS")->AsFloat(), 4.9);
    EXPECT_EQ(c0->FieldByName("SUMA")->AsFloat(), 12250);
    c0->Edit();
    c0->FieldByName("CURS")->SetAsFloat(5);
    EXPECT_EQ(c0->FieldByName("SUMA")->AsFloat(), 12500);
    c0->Edit();
    // A rate of 0 would turn the value into 0 as well, so it does not take part in the rule and
    // 12500 stays.
    c0->FieldByName("CURS")->SetAsFloat(0);
    EXPECT_EQ(c0->FieldByName("SUMA")->AsFloat(), 12500) << "a rate of 0 leaves the value";
}

namespace
{
// A supplier contract whose lines are gathered for its documents, and the month's taxes withheld from it.
class ContractFurnizorLinii : public ContractDocEmise
{
protected:
    // The inherited contract becomes a supplier contract without lines. Each test adds the lines
    // it needs with Linie or with SQL before it opens the window.
    void SetUp() override
    {
        ContractDocEmise::SetUp();
        Exec("UPDATE contract SET tipdoc = 10 WHERE codcontract = 98700");
        Exec("DELETE FROM contract1 WHERE codcontract = 98700");
    }
    // A line: code, article, warehouse, ratio, quantity, price, added amount, tax price, kind, finished.
    void Linie(int64_t cod, int64_t obiect, int64_t gest, double paritate, double cant, double pret, double adaos,
               double pretStd, int tip, int stare = 0)
    {
        // the ratio is the unit's, 1 for the article's own unit as loaded
        (void)paritate;
        // SQL numbers with a point whatever the session's separator
        auto FloatToStr = [](double v) { return ::FloatToStr(v).replace(',', '.'); };
        // The line number within the contract is derived from the key, 98701 becoming 1, so keys
        // passed here should lie just above 98700.
        Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, gestact, cant, pret, sumafixa, "
             "pretstandard, tipobiect, stare, indexlocal, sediulivrare) VALUES (" +
             IntToStr(cod) + ", 98700, " + IntToStr(obiect) + ", " + IntToStr(gest) + ", " + FloatToStr(cant) + ", " + FloatToStr(pret) + ", " + FloatToStr(adaos) + ", " +
             FloatToStr(pretStd) + ", " + IntToStr(tip) + ", " + IntToStr(stare) + ", " + IntToStr(cod - 98700) +
             ", 98210)");
    }
    // "key=quantity/value/tax value" of each gathered record.
    std::string Inregistrari()
    {
        std::string r;
        // The collection does not exist until lines have been gathered, which is reported as an
        // empty text.
        if (!f->Contr1Coll)
            return r;
        for (int i = 0; i < f->Contr1Coll->Count(); ++i)
        {
            // The records are held as untyped objects beside their keys, so the cast is right only
            // for a collection filled by GetContr1.
            auto *x = static_cast<TLinieRec *>(f->Contr1Coll->Objects(i));
            r += (r.empty() ? "" : " ") + f->Contr1Coll->Strings(i).toStdString() + "=" +
                 FloatToStr(x->Cant).toStdString() + "/" + FloatToStr(x->Pret).toStdString() + "/" +
                 FloatToStr(x->PretStandard).toStdString();
        }
        return r;
    }
};
} // namespace

// A tax enters a document only if it is to be withheld, applies in mode 6, is marked as billed and
// exists in the working month. One tax meets these conditions, and the cases each break one of
// them.
TEST_F(ContractFurnizorLinii, TheMonthsTaxIsLoadedOnlyWhenBilledOnPaymentWithItsBaseReduced)
{
    Exec("INSERT INTO ntaxe (codtaxa, den_taxa) VALUES (98501, 'Impozit'), (98502, 'Alt mod'), (98503, 'Nefacturabil')");
    // Tax 98501 has 10 % with its base reduced by 30 %. 98502 differs in the mode, 5 instead of 6,
    // and 98503 is not marked as billed.
    Exec("INSERT INTO ntaxe1 (codntaxe1, codtaxa, valoare, laceaplic, codservfact, facturabil, procdiminuareb, "
         "rotvaloare, codioartexcl, anstart, lunastart) VALUES (98511, 98501, 10, 6, 98012, 1, 30, 3, 7, 2024, 1), "
         "(98512, 98502, 10, 5, 98012, 1, 0, 3, 0, 2024, 1), (98513, 98503, 10, 6, 98012, 0, 0, 3, 0, 2024, 1)");
    Exec("SELECT pkg_nomtaxe_make_taxe_luna()");
    // The server has just rebuilt the month's taxes, so the copy held by the constants object is
    // dropped and read again at the next use.
    KConst->ResetNTaxeLuna();
    Deschide(tipcontr::Furnizor);
    // The second argument is the slot of the Tx arrays to be filled. 30 % off the base is carried
    // into the rate: 10 x 0.7 = 7.
    f->GetDateImpozit(true, 1, 98501);
    EXPECT_DOUBLE_EQ(f->TxProc[1], 7) << "10 less 30 %";
    EXPECT_EQ(f->TxObiect[1], 98012);
    EXPECT_EQ(f->TxCalcul[1], 6);
    EXPECT_EQ(f->TxContEx[1], 7);
    EXPECT_EQ(f->TxRotValoare[1], 3);
    struct Caz
    {
        const char *Ce;
        bool DoIt;
        int64_t Taxa;
    };
    const Caz cazuri[] = {{"another mode", true, 98502}, {"not billed", true, 98503}, {"not withheld", false, 98501},
                          {"not in the month", true, 98599}};
    for (const Caz &c : cazuri)
    {
        // Slot 2 is used, so the good values in slot 1 cannot be taken for a result. An account of
        // -1 with a rate of 0 is how a slot without a tax looks.
        f->GetDateImpozit(c.DoIt, 2, c.Taxa);
        EXPECT_EQ(f->TxContEx[2], -1) << c.Ce;
        EXPECT_EQ(f->TxProc[2], 0) << c.Ce;
    }
}

// Shows how contract lines turn into the records a document is built from: which kinds take part,
// when lines are added together and what a record sums up.
TEST_F(ContractFurnizorLinii, LinesAreGatheredByKindAndByArticleWhenTheContractPaysInKind)
{
    // The first two lines share article and warehouse: 2 x (10 + 1) + 3 x 12 = 58 of value and 2 x
    // 8 + 3 x 9 = 43 at the tax price, for a quantity of 5. The third sits in warehouse 6, the
    // fourth is an advance, the fifth is finished and the sixth is paid in kind.
    Linie(98701, 98011, 5, 1, 2, 10, 1, 8, 0);
    Linie(98702, 98011, 5, 1, 3, 12, 0, 9, 0);
    Linie(98703, 98011, 6, 1, 4, 10, 0, 0, 0);
    Linie(98704, 98012, 5, 1, 1, 50, 0, 0, 1);
    Linie(98705, 98011, 5, 1, 7, 10, 0, 0, 0, 1);
    Linie(98706, 98012, 5, 1, 2, 30, 0, 25, 5);
    Deschide(tipcontr::Furnizor);
    f->FTipFact = 0;
    // The lines paid in kind are gathered first into their own collection. The result is stored in
    // the form, because GetContr1 depends on it when it chooses the key of a record.
    f->ISPlataInNatura = f->GetPlataInNatura(nullptr);
    EXPECT_TRUE(f->ISPlataInNatura);
    ASSERT_EQ(f->NaturaColl->Count(), 1);
    EXPECT_EQ(f->NaturaColl->Strings(0).toStdString(), "98706");
    // A null argument gathers from the contract's lines as a whole; the lease test below passes a
    // dataset and gets the row it stands on.
    EXPECT_TRUE(f->GetContr1(nullptr));
    EXPECT_EQ(Inregistrari(), "98011_5_1=5/58/43 98011_6_1=4/40/0")
        << "one article, warehouse and ratio gathered; the finished and the other kinds left out";
    // The collections are freed between runs, otherwise the next gathering would add to the
    // records of this one.
    f->EliberezaColectii();

    f->FTipFact = 16;
    EXPECT_TRUE(f->GetContr1(nullptr));
    EXPECT_EQ(Inregistrari(), "98012_5_1=1/50/0") << "an advance takes the advance line only";
    f->EliberezaColectii();

    // without lines paid in kind each line is a record of its own
    f->FTipFact = 0;
    f->ISPlataInNatura = false;
    EXPECT_TRUE(f->GetContr1(nullptr));
    EXPECT_EQ(Inregistrari(), "98701=2/22/16 98702=3/36/27 98703=4/40/0");
    f->EliberezaColectii();

    // The contract would begin in April, after the working month of March, so none of its lines is
    // in force.
    Exec("UPDATE contract SET datastart = DATE '2024-04-01' WHERE codcontract = 98700");
    Deschide(tipcontr::Furnizor);
    EXPECT_FALSE(f->GetContr1(nullptr)) << "no line in force in the working month";
}

// The rent of 10 ha at 500 is 5000. Paid in 4000 units of the product, the price has to be 5000 /
// 4000 = 1.25 for the goods to be worth the rent.
TEST_F(ContractFurnizorLinii, ALeaseRowsRentIsInvoicedInItsProductAtThePriceThatMakesItWorthTheRent)
{
    // 10 ha at 500 paid in 4000 (kg) of the product
    Exec("UPDATE contract SET tipcontract = 3 WHERE codcontract = 98700");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, pret, codobiectsec, limitacadousec, "
         "indexlocal, sediulivrare, proctva) VALUES (98711, 98700, 98011, 10, 500, 98012, 4000, 1, 98210, 0)");
    Exec("INSERT INTO ntaxe (codtaxa, den_taxa) VALUES (98501, 'Impozit')");
    Exec("INSERT INTO ntaxe1 (codntaxe1, codtaxa, valoare, laceaplic, codservfact, facturabil, procdiminuareb, "
         "rotvaloare, anstart, lunastart) VALUES (98511, 98501, 10, 6, 98012, 1, 0, 3, 2024, 1)");
    Exec("SELECT pkg_nomtaxe_make_taxe_luna()");
    KConst->ResetNTaxeLuna();
    struct Caz
    {
        const char *Ce;
        int32_t TipFact;
        const char *Stopaj;
        const char *Linie;
    };
    // A withheld tax of 10 % is also paid in the product, so the quantity rises to 4400 while the
    // price stays at 1.25. With kind 0 the same tax leaves the quantity at 4000.
    const Caz cazuri[] = {
        {"in kind", 20, "NULL", "98012:4000:1,25"},
        {"in kind with the income tax withheld", 20, "98501", "98012:4400:1,25"},
        {"the tax only on payment in kind", 0, "98501", "98012:4000:1,25"},
    };
    for (const Caz &c : cazuri)
    {
        Exec(String("UPDATE contract SET stopaj = ") + c.Stopaj + " WHERE codcontract = 98700");
        Deschide(tipcontr::Furnizor, true);
        ASSERT_TRUE(m->Arenda());
        m->Contract1->First();
        std::string linii;
        // Reads the lines the generator put into the output document and cancels the record.
        // Nothing is stored, so the next case starts from the same contract.
        f->AdaugaFactura = [&](TAddNewDoc &g) -> int64_t
        {
            auto *ies = static_cast<TIesiriDB *>(g.XDB);
            ies->SetTag(g.FTipDoc);
            ies->IesTable->Open();
            ies->IesTable->NetAppend();
            TDataSet *l = ies->Iesiri1;
            for (l->First(); !l->Eof(); l->Next())
                linii += (linii.empty() ? "" : " ") + l->Fields(fIESIRI1_Codobiect)->AsString().toStdString() + ":" +
                         FloatToStr(l->Fields(fIESIRI1_Cant)->AsFloat()).toStdString() + ":" +
                         FloatToStr(l->Fields(fIESIRI1_Pu)->AsFloat()).toStdString();
            ies->IesTable->NetCancel();
            ies->IesTable->Close();
            return 0;
        };
        f->DoDocEmiseC(c.TipFact, 19);
        EXPECT_EQ(linii, c.Linie) << c.Ce;
    }
}

// Two lease rows with the same article, warehouse and ratio would be one record under the rule for
// ordinary lines. A lease row has to keep its own record, since each parcel carries its own rent.
TEST_F(ContractFurnizorLinii, ALeaseLineIsOneRentRecordOfItsOwnEvenUnderAKeyAlreadyGathered)
{
    Exec("UPDATE contract SET tipcontract = 3 WHERE codcontract = 98700");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, gestact, cant, pret, pretstandard, codobiectsec, "
         "limitacadousec, indexlocal, sediulivrare) VALUES (98711, 98700, 98011, 5, 10, 500, 400, 98012, 4000, 1, "
         "98210), (98712, 98700, 98011, 5, 2, 500, 400, 98012, 800, 2, 98210)");
    Deschide(tipcontr::Furnizor, true);
    // Names the article for the rent service. The records have to carry 98099 and not the lease
    // row's own 98011.
    f->Constanta = [](const String &s) -> int64_t { return s == "ArtArenda" ? 98099 : 0; };
    // The rows are walked on a copy with its own cursor and without the filter, so the window's
    // current line is left where it was.
    TMemTable *c = m->Contract1->Clone();
    c->SetFiltered(false);
    // Called once per row; the records pile up in the same collection because it is not freed in
    // between.
    for (c->First(); !c->Eof(); c->Next())
        EXPECT_TRUE(f->GetContr1(c));
    ASSERT_EQ(f->Contr1Coll->Count(), 2);
    for (int i = 0; i < 2; ++i)
    {
        auto *r = static_cast<TLinieRec *>(f->Contr1Coll->Objects(i));
        // The same key stands twice in the collection. The records differ by CodContr1 and
        // amounts: 10 x 500 = 5000 and 2 x 500 = 1000, with 4000 and 800 at the tax price of 400.
        EXPECT_EQ(f->Contr1Coll->Strings(i).toStdString(), "98011_5_1");
        EXPECT_EQ(r->CodObiect, 98099) << "the rent service";
        EXPECT_EQ(r->CodContr1, 98711 + i);
        EXPECT_EQ(r->Pret, r->Cant * 500);
        EXPECT_EQ(r->PretStandard, r->Cant * 400);
    }
    // a lease outside the working month gives nothing
    Exec("UPDATE contract SET datastart = DATE '2024-04-01' WHERE codcontract = 98700");
    Deschide(tipcontr::Furnizor, true);
    mesaje.clear();
    m->Contract1->First();
    // Nothing is gathered and the user is told why, unlike a command that simply does nothing.
    EXPECT_FALSE(f->GetContr1(m->Contract1));
    EXPECT_EQ(mesaje, (std::vector<String>{"Contractul nu este activ in luna de lucru!``"}));
}

namespace
{
// The header a supplier document gets (kind|currency|rate|invoicing kind|transaction|contract|date|remark; the
// transaction type is the input module's own default unless the contract sets it), read before the user would save.
std::string AntetIntrare(TIntrariDB *intr, int32_t TipDoc)
{
    intr->SetTag(TipDoc);
    intr->IntrTable->Open();
    // Appending is what makes the generator fill in the new record. It is cancelled again after
    // reading, so no document is stored.
    intr->IntrTable->NetAppend();
    TDataSet *t = intr->IntrTable;
    std::string r = std::to_string(t->Fields(fINTRARI_TipDoc)->AsLargeInt()) + "|" +
                    std::to_string(t->Fields(fINTRARI_Moneda)->AsLargeInt()) + "|" +
                    FloatToStr(t->Fields(fINTRARI_Curs)->AsFloat()).toStdString() + "|" +
                    std::to_string(t->Fields(fINTRARI_TipFactura)->AsLargeInt()) + "|" +
                    std::to_string(t->Fields(fINTRARI_TipTranzactie)->AsLargeInt()) + "|" +
                    std::to_string(t->Fields(fINTRARI_CodContract)->AsLargeInt()) + "|" +
                    DateToStr(t->Fields(fINTRARI_DataDoc)->AsDateTime()).toStdString() + "|" +
                    t->Fields(fINTRARI_Obs)->AsString().toStdString();
    intr->IntrTable->NetCancel();
    intr->IntrTable->Close();
    return r;
}
} // namespace

// Follows what the header of a supplier document takes from the contract: currency and rate,
// document kind, transaction type, date and the reference to the contract in the remark.
TEST_F(ContractFurnizorLinii, ASupplierDocumentsHeaderTakesTheContractsRateKindAndReference)
{
    // The bank's rate is stored with its day as a number counted from 30.12.1899, the count the
    // program's dates use.
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 0, DATE '2024-03-01' - DATE "
         "'1899-12-30', 4.97)");
    Linie(98701, 98011, 5, 1, 2, 10, 0, 0, 0);
    struct Caz
    {
        const char *Ce;
        String Contract;
        bool Pf, Arenda;
        int32_t TipFact, TipDoc;
        const char *Antet;
    };
    // Each row names the contract columns it sets. The rate of the day is 4.97; a contract rate of
    // 5.1 is higher and wins under factlei = 2. Due day 0 gives the 10th, the day the contract
    // started, and 31 gives the last day of March. The land lease is in lei although the contract
    // says euro.
    const Caz cazuri[] = {
        {"an invoice in lei", "moneda = 0", false, false, 0, 1, "1|0|1|0|1|98700|10.03.2024|*C.12/10.01.2024/"},
        {"a natural person's invoice: an input on receipt", "moneda = 0", true, false, 0, 1,
         "4|0|1|0|7|98700|10.03.2024|*C.12/10.01.2024/"},
        {"in euro at the day's rate", "moneda = 2", false, false, 0, 1,
         "1|2|4,97|0|1|98700|10.03.2024|*C.12/10.01.2024/(Curs: 1)"},
        {"in euro, the contract's rate when higher", "moneda = 2, factlei = 2, curs = 5.1", false, false, 0, 1,
         "1|2|5,1|0|1|98700|10.03.2024|*C.12/10.01.2024/(Curs: 1)"},
        {"the last day for a day past the month", "moneda = 0, factlei = 0, zifact = 31", false, false, 0, 2,
         "2|0|1|0|0|98700|31.03.2024|*C.12/10.01.2024/"},
        {"a land lease's receipt: lei, in kind, transaction 11", "zifact = 0, tipcontract = 3, moneda = 2", false, true, 0, 4,
         "4|0|1|20|11|98700|10.03.2024|*C.12/10.01.2024/(Curs: 1)"},
    };
    for (const Caz &c : cazuri)
    {
        // The changes stay in the row from one case to the next, so a case has to name again each
        // column it relies on.
        Exec("UPDATE contract SET " + c.Contract + " WHERE codcontract = 98700");
        Deschide(tipcontr::Furnizor, c.Arenda);
        // the natural person's flag lives in the working table only
        m->Contract->Fields(78)->SetAsLargeInt(c.Pf ? 1 : 0);
        f->Curs = [](int32_t, int32_t, const String &) { return 4.97; };
        std::string antet;
        int32_t tip = 0;
        f->AdaugaFactura = [&](TAddNewDoc &g) -> int64_t
        {
            tip = g.FTipDoc;
            antet = AntetIntrare(static_cast<TIntrariDB *>(g.XDB), g.FTipDoc);
            return 0;
        };
        m->Contract1->First();
        f->DoDocEmiseF(c.TipFact, c.TipDoc);
        EXPECT_EQ(antet, c.Antet) << c.Ce;
    }
    // only an active contract issues (an order apart)
    Exec("UPDATE contract SET activ = 2, tipcontract = 1 WHERE codcontract = 98700");
    Deschide(tipcontr::Furnizor);
    generari = 0;
    f->AdaugaFactura = [&](TAddNewDoc &) -> int64_t
    {
        ++generari;
        return 0;
    };
    f->DoDocEmiseF(0, 1);
    EXPECT_EQ(generari, 0);
}

namespace
{
// The lines of the generated input document as "object:quantity:price:value" (value to 7 decimals) and its
// reception notes and totals, read before the user would save.
struct DocIntrare
{
    // Texts instead of numbers, so a failed comparison prints the lines in a readable form.
    // Decimals appear with the session's separator, as in 2,31.
    std::vector<std::string> Linii;
    int Niruri = 0, NirStoc = 0;
    // SumaLinii is added up here from value and VAT of the lines and serves as an independent
    // check on ValDoc, which the module computed.
    double ValDoc = 0, TvaDoc = 0, SumaLinii = 0;
};
// Reads everything the tests want between the append, which builds the document, and the cancel,
// which discards it. After the close the fields could no longer be read.
DocIntrare CitesteIntrare(TIntrariDB *intr, int32_t TipDoc)
{
    DocIntrare d;
    intr->SetTag(TipDoc);
    intr->IntrTable->Open();
    intr->IntrTable->NetAppend();
    TDataSet *l = intr->Intrari1;
    for (l->First(); !l->Eof(); l->Next())
    {
        d.Linii.push_back(l->Fields(fINTRARI1_CodObiect)->AsString().toStdString() + ":" +
                          FormatFloat("0.#####", l->Fields(fINTRARI1_Cant)->AsFloat()).toStdString() + ":" +
                          FormatFloat("0.#####", l->Fields(fINTRARI1_PU)->AsFloat()).toStdString() + ":" +
                          FormatFloat("0.#######", l->Fields(fINTRARI1_Valoare)->AsFloat()).toStdString());
        d.SumaLinii += l->Fields(fINTRARI1_Valoare)->AsFloat() + l->Fields(fINTRARI1_TVA)->AsFloat();
    }
    // The reception datasets may stay closed when no goods are received; that counts as 0 notes.
    d.Niruri = intr->NIR->Active() ? intr->NIR->RecordCount() : 0;
    d.NirStoc = intr->NirStoc->Active() ? intr->NirStoc->RecordCount() : 0;
    d.ValDoc = intr->IntrTable->Fields(fINTRARI_ValDoc)->AsFloat();
    d.TvaDoc = intr->IntrTable->Fields(fINTRARI_TVADoc)->AsFloat();
    intr->IntrTable->NetCancel();
    intr->IntrTable->Close();
    return d;
}
} // namespace

// The rent is 2 units at a tax price of 100, from which 10 % and 5.5 % are withheld. The same
// contract is billed twice, first settled in goods and then in lei, because the tax lines are
// priced differently: at 100 in the first case and at the rent's 60 in the second.
TEST_F(ContractFurnizorLinii, RentPaidInKindCarriesTheCompensationAndTheWithheldTaxesEachRoundedItsWay)
{
    Exec("INSERT INTO ntaxe (codtaxa, den_taxa) VALUES (98501, 'Impozit'), (98502, 'CASS')");
    Exec("INSERT INTO ntaxe1 (codntaxe1, codtaxa, valoare, laceaplic, codservfact, facturabil, procdiminuareb, "
         "rotvaloare, anstart, lunastart) VALUES (98511, 98501, 10, 6, 98012, 1, 0, 3, 2024, 1), "
         "(98512, 98502, 5.5, 6, 98012, 1, 0, 0, 2024, 1)");
    Exec("SELECT pkg_nomtaxe_make_taxe_luna()");
    KConst->ResetNTaxeLuna();
    Exec("UPDATE contract SET stopaj = 98501, cass = 98502 WHERE codcontract = 98700");
    // 2 at the tax price 100, the in-kind items worth 300 with both taxes
    Linie(98701, 98011, 5, 1, 2, 60, 0, 100, 0);
    // 259.74026 with 15.5 % of taxes on top comes to 300.0000003, the worth of the goods handed
    // over.
    Linie(98706, 98012, 5, 1, 1, 259.74026, 0, 0, 5);
    Deschide(tipcontr::Furnizor);
    DocIntrare d;
    f->AdaugaFactura = [&](TAddNewDoc &g) -> int64_t
    {
        d = CitesteIntrare(static_cast<TIntrariDB *>(g.XDB), g.FTipDoc);
        return 0;
    };
    f->DoDocEmiseF(0, 1);
    // The rent line has 2 x 1.155 = 2.31 units at 300.0000003 / 2.31 = 129.87013. The compensation
    // takes the added 0.31 back at 100, and the two tax lines, 0.2 and 0.11 at 100, put the same
    // 31 in again, so the document stays at 300.
    EXPECT_EQ(d.Linii, (std::vector<std::string>{"98011:2,31:129,87013:300,0000003", "98011:-0,31:100:-31",
                                                  "98012:0,2:100:20", "98012:0,11:100:11"}));
    EXPECT_NEAR(d.ValDoc, d.SumaLinii, 1e-9) << "the document's total is its lines'";

    // paid in lei: the rent line and a tax line per withheld tax at the rent's price
    Exec("DELETE FROM contract1 WHERE codcontract1 = 98706");
    Deschide(tipcontr::Furnizor);
    f->AdaugaFactura = [&](TAddNewDoc &g) -> int64_t
    {
        d = CitesteIntrare(static_cast<TIntrariDB *>(g.XDB), g.FTipDoc);
        return 0;
    };
    f->DoDocEmiseF(0, 1);
    // Without the goods the rent is 2 x 60 = 120. The taxes are 0.2 x 60 = 12 and 0.11 x 60 = 6.6,
    // and no compensation line is needed.
    EXPECT_EQ(d.Linii, (std::vector<std::string>{"98011:2:60:120", "98012:0,2:60:12", "98012:0,11:60:6,6"}));
}

// Goods, unlike the services in the tests above, are received into a warehouse. Two lines go to
// warehouse 5 and one to warehouse 6, which makes two notes with three stock rows between them.
TEST_F(ContractFurnizorLinii, GoodsLinesOfOneWarehouseShareAReceptionNoteAndTheTotalsAreTheLines)
{
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98002, 'Marfa', '0')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98021, 98002, 'Seminte'), (98022, 98002, "
         "'Ingrasamant')");
    Linie(98701, 98021, 5, 1, 2, 10, 0, 0, 0);
    Linie(98702, 98022, 5, 1, 3, 20, 0, 0, 0);
    Linie(98703, 98021, 6, 1, 1.5, 10, 0, 0, 0);
    Deschide(tipcontr::Furnizor);
    DocIntrare d;
    f->AdaugaFactura = [&](TAddNewDoc &g) -> int64_t
    {
        d = CitesteIntrare(static_cast<TIntrariDB *>(g.XDB), g.FTipDoc);
        return 0;
    };
    f->DoDocEmiseF(0, 1);
    EXPECT_EQ(d.Linii, (std::vector<std::string>{"98021:2:10:20", "98022:3:20:60", "98021:1,5:10:15"}));
    EXPECT_EQ(d.Niruri, 2) << "one note per warehouse";
    EXPECT_EQ(d.NirStoc, 3);
    EXPECT_NEAR(d.ValDoc, d.SumaLinii, 1e-9);
    // The lines are worth 20 + 60 + 15 = 95, and the document adds the VAT to that.
    EXPECT_NEAR(d.ValDoc, 95 + d.TvaDoc, 1e-9);
}

namespace
{
// A booked EUR leasing contract 98700 of partner 98200 at the contract rate 4.90, 1.5 % added to the bank's rate;
// one contract line, the booking row of 01.03.2024 invoiced, instalments due on the 15th from March; the leasing
// articles (services on 666, the capital on the partner's leasing account 167) named by the "Rate" constants; the
// shared chart with the partner on 401, March 2024 both the working and the current month.
class LeasingFacturi : public ContractDocEmise
{
protected:
    // The inherited setup gives the contract and the month; this one turns the contract into a
    // booked euro leasing with its own articles and accounts. The month's configuration and the
    // constants are made again at the end, once the rows they are built from are in place.
    void SetUp() override
    {
        ContractDocEmise::SetUp();
        doctests::PlanConturiFirma(conn);
        for (const char *c : {"167", "666"})
        {
            // QString::arg replaces every %1 at once, so one argument gives the account its key,
            // its symbol and its name.
            Exec(QString("INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES (%1, '%1', 'Cont %1', 0)").arg(c));
            Exec(QString("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (%1, %1, 2024, 1)").arg(c));
        }
        Exec("UPDATE iopart1 SET contfurnleas = 167 WHERE codiopart1 = 301");
        Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (98230, 98200, 301, 2024, 1)");
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, contserviciu) VALUES (98003, 'Leasing', '1', 666)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98031, 98003, 'Rata'), (98032, 98003, "
             "'Dobanda'), (98033, 98003, 'Dif. curs'), (98034, 98003, 'Avans'), (98035, 98003, 'Reziduala'), (98036, "
             "98003, 'Asigurare')");
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (98003, 98003, 1, 2024, 1)");
        // A down payment and grace months of 0 leave a schedule of plain instalments; the tests
        // that need others change these columns.
        Exec("UPDATE contract SET tipdoc = 25, moneda = 2, curs = 4.9, procmajcurs = 1.5, avans = 0, lunigratie = 0 "
             "WHERE codcontract = 98700");
        Exec("DELETE FROM contract1 WHERE codcontract = 98700");
        Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, pret, indexlocal, sediulivrare, "
             "tipobiect, gestact) VALUES (98701, 98700, 98011, 1, 3000, 1, 98210, 0, 5)");
        // The booking row is worth 3000 x 4.9 = 14700, the contract's single line at the contract
        // rate. It is marked invoiced without naming a document, which counts as booked.
        Exec("INSERT INTO contract0 (codcontract0, codcontract, tiplinie, data, curs, suma, facturat, coddoc, tipdoc) "
             "VALUES (98741, 98700, 1, DATE '2024-03-01', 4.9, 14700, 1, 0, 0)");
        // the posting engine's single-entry account, no correction account for price differences
        for (const auto &[cod, simbol] : {std::pair<int, const char *>{97101, "CPartidaSimpla"}, {97102, "ArtDifNIRRosu"}})
        {
            // The constant may or may not exist in the sandbox already. It is created if it is
            // missing and otherwise its value is overwritten, so both ways end with the same
            // setting.
            const String sel = "SELECT l.codconstluna FROM constluna l JOIN const1 c ON c.codconst1 = l.codconst1 "
                               "WHERE upper(c.simbol) = upper('" + String(simbol) + "')";
            if (Scalar(conn, "SELECT count(*) FROM (" + sel + ") x") == "0")
                ScrieConstanta(conn, cod, simbol, "999");
            else
                Exec("UPDATE constval SET valoare = '999' WHERE codconstluna IN (" + sel + ")");
        }
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        // what the input documents' save tells the user
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        // the month's copies brought up to date with the chart by the server's routine
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
        // As in PlanConturi, the global is cleared before the object behind it is replaced. The
        // new object reads the month's copies that the line above has just rebuilt.
        KConst = nullptr;
        const bool vechi = Qlv_TestViews;
        Qlv_TestViews = true;
        konst = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = vechi;
        KConst = konst.get();
    }
    // A schedule row: due date, marker (0: an instalment, its due date), capital, interest and insurance.
    void Rata(int64_t Cod, const char *Data, double Marcaj, double Suma, double Dobanda, double Asig = 0,
              int64_t CodDoc = 0, int Facturat = 0)
    {
        // SQL needs a decimal point whatever separator the session writes.
        auto nr = [](double v) { return FloatToStr(v).replace(',', '.'); };
        // A marker is stored as a date that many days after 30.12.1899, so marker 1 becomes
        // 31.12.1899 and reads back as the number 1. An instalment stores its real due date
        // instead.
        const String stop = Marcaj == 0 ? String("DATE '") + Data + "'"
                                        : "DATE '1899-12-30' + " + IntToStr(int64_t(Marcaj));
        // The kind follows from the document code, 1 when there is one and 0 otherwise. The row's
        // number is its key less 98750, so keys should start at 98751.
        Exec("INSERT INTO contract2 (codcontract2, codcontract, data, datastop, suma, dobanda, asigurare, coddoc, "
             "tipdoc, facturat, indexlocal) VALUES (" + IntToStr(Cod) + ", 98700, DATE '" + Data + "', " + stop +
             ", " + nr(Suma) + ", " + nr(Dobanda) + ", " + nr(Asig) + ", " + IntToStr(CodDoc) + ", " +
             String(CodDoc ? "1" : "0") + ", " + IntToStr(Facturat) + ", " + IntToStr(Cod - 98750) + ")");
    }
    // The contract opened in its window, not in edit, the schedule row Rand current; the document generator's run
    // reads the generated invoice, or saves it when Salveaza.
    void Deschide(int64_t Rand = 0, int32_t Tip = tipcontr::Leasing)
    {
        ContractDocEmise::Deschide(Tip);
        // The invoicing commands work on a contract at rest, so the edit begun by the inherited
        // opening is cancelled.
        m->Contract->NetCancel();
        // Both months are read from fields when asked, which lets a test put the working month
        // before the current one.
        f->LunaCurenta = [this](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = curenta;
        };
        f->LunaLucru = [this](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = lucru;
        };
        f->Constanta = [](const String &s) -> int64_t
        {
            // The six leasing articles by the name of their constant; any other name answers 0,
            // the way a constant without a value would.
            static const std::map<String, int64_t> c = {{"ArtRataLA", 98031},    {"ArtDobandaLA", 98032},
                                                        {"ArtDifCursLA", 98033}, {"ArtAvansLA", 98034},
                                                        {"ArtRezidLA", 98035},   {"ArtAsigLA", 98036}};
            const auto it = c.find(s);
            return it == c.end() ? 0 : it->second;
        };
        // Keeps each request as currency@date, so a test can tell which day's rate was asked for,
        // or that a contract in lei asked for none.
        f->Curs = [this](int32_t moneda, int32_t, const String &data)
        {
            cereriCurs.push_back(std::to_string(moneda) + "@" + data.toStdString());
            return 4.97;
        };
        f->LMonedaL->SetCaption("EUR");
        // Plays the input document's window. The generated document is read before anything else,
        // so its lines are available even when the save fails. Without salveaza the record is
        // cancelled and 0 returned; with it the result is the saved key, or -1 with the reason in
        // eroare.
        f->AdaugaFactura = [this](TAddNewDoc &g) -> int64_t
        {
            ++generari;
            auto *intr = static_cast<TIntrariDB *>(g.XDB);
            intr->SetTag(g.FTipDoc);
            if (TDataSet *l = intr->V_LISTA_INTRARI->GetView(g.FTipDoc); l && !l->Active())
                l->Open();
            TQlvDBMasterTable *t = intr->IntrTable;
            t->Open();
            t->SkipCancelMess = true;
            t->NetAppend();
            Citeste(intr);
            if (!salveaza)
            {
                t->NetCancel();
                t->Close();
                return 0;
            }
            // The supplier's number would be typed by the user. Counting up gives two invoices of
            // one test different numbers.
            t->Fields(fINTRARI_NrDoc)->SetAsLargeInt(++nrFactura);
            t->Fields(fINTRARI_TVAIncasare)->SetAsLargeInt(0);
            // the normal VAT regime, as the document window takes it from the partner
            t->Fields(fINTRARI_TipTVA)->SetAsLargeInt(1);
            try
            {
                t->NetPost();
            }
            catch (const Exception &e)
            {
                eroare = e.Message();
                t->NetCancel();
                t->Close();
                return -1;
            }
            // The key is taken before the table closes, for the same reason as in the output
            // documents.
            const int64_t c = t->Fields(fINTRARI_CodIntr)->AsLargeInt();
            t->Close();
            return c;
        };
        TDataSet *g = m->Contract2;
        if (Rand != 0)
            ASSERT_TRUE(g->Locate("CodContract2", Variant(static_cast<long long>(Rand))));
        // Messages from opening the window are dropped, so Ultim and the counts speak of the
        // command under test.
        mesaje.clear();
    }
    // The generated invoice as its remark, date and kind, and its lines as "text|quantity|price|value|account".
    void Citeste(TIntrariDB *intr)
    {
        TDataSet *t = intr->IntrTable, *l = intr->Intrari1;
        antet = t->Fields(fINTRARI_Obs)->AsString().toStdString() + "|" +
                DateToStr(t->Fields(fINTRARI_DataDoc)->AsDateTime()).toStdString() + "|" +
                std::to_string(t->Fields(fINTRARI_TipFactura)->AsLargeInt());
        // The results of an earlier document are cleared, since a test may generate several with
        // the same fixture.
        linii.clear();
        sumaLinii = 0;
        for (l->First(); !l->Eof(); l->Next())
        {
            linii.push_back(l->Fields(fINTRARI1_Obs)->AsString().toStdString() + "|" +
                            FormatFloat("0.####", l->Fields(fINTRARI1_Cant)->AsFloat()).toStdString() + "|" +
                            FormatFloat("0.######", l->Fields(fINTRARI1_PU)->AsFloat()).toStdString() + "|" +
                            FormatFloat("0.######", l->Fields(fINTRARI1_Valoare)->AsFloat()).toStdString() + "|" +
                            l->Fields(fINTRARI1_SimbolContServ)->AsString().toStdString());
            sumaLinii += l->Fields(fINTRARI1_Valoare)->AsFloat() + l->Fields(fINTRARI1_TVA)->AsFloat();
        }
        valDoc = t->Fields(fINTRARI_ValDoc)->AsFloat();
        niruri.clear();
        if (intr->NIR->Active())
            for (intr->NIR->First(); !intr->NIR->Eof(); intr->NIR->Next())
                niruri.push_back(std::to_string(intr->NIR->Fields(fNIR_Gest)->AsLargeInt()) + "@" +
                                 DateToStr(intr->NIR->Fields(fNIR_DataNir)->AsDateTime()).toStdString());
    }
    void TearDown() override
    {
        MsgHolderLineListener = nullptr;
        ContractDocEmise::TearDown();
    }
    // An empty text when nothing was said, so a silent refusal and a command that went through
    // both compare with an empty string.
    std::string Ultim() const { return mesaje.empty() ? std::string() : mesaje.back().toStdString(); }
    std::string Toate() const
    {
        std::string r;
        for (const String &x : mesaje)
            r += x.toStdString() + " / ";
        return r;
    }
    // The working and the current month as the callbacks answer them. The document's month is tied
    // to the first, and the first may not lie before the second.
    int lucru = 3, curenta = 3;
    // Whether a generated document is really saved; most tests only read it.
    bool salveaza = false;
    int64_t nrFactura = 7100;
    std::string antet;
    std::vector<std::string> linii, niruri, cereriCurs;
    double valDoc = 0, sumaLinii = 0;
};
} // namespace

// The bank's 4.97 raised by 1.5 % gives 5.04455, kept as 5.0446. The capital stays at the booked
// rate, 1000 x 4.9 = 4900. The interest is taken at the new one, 50 x 5.0446 = 252.23, and the
// capital's difference of 1000 x 0.1446 = 144.60 has a line of its own.
TEST_F(LeasingFacturi, AnInstalmentOfAEuroContractIsInvoicedAtTheDaysRateWithTheExchangeDifference)
{
    Rata(98751, "2024-03-15", 0, 1000, 50);
    Deschide(98751);
    f->BFactRataLeasClick(nullptr);
    ASSERT_EQ(generari, 1) << Ultim();
    EXPECT_EQ(cereriCurs, (std::vector<std::string>{"2@15.03.2024"})) << "the contract's bank, the row's date";
    EXPECT_EQ(antet, "*C.12/10.01.2024/Rata 1(Curs:5,0446/4,9)|15.03.2024|3");
    EXPECT_EQ(linii, (std::vector<std::string>{"rata 1.000 EUR|1|4900|4900|(167)", "dobanda 50 EUR|1|252,23|252,23|(666)",
                                               "dif.curs|1|144,6|144,6|(666)"}));
    EXPECT_NEAR(valDoc, sumaLinii, 1e-6) << "the lines' values and VAT";
    EXPECT_EQ(Ultim(), "") << "every article found";
}

// The first case passes and shows that the row is fine by itself; the others add one obstacle
// each. The order of the checks is not tested, as no case has two obstacles.
TEST_F(LeasingFacturi, AnInstalmentIsRefusedWhileTheContractIsNotBookedClosedOrOutOfItsMonth)
{
    struct Caz
    {
        const char *Ce, *Sql;
        const char *Data;
        int Lucru;
        const char *Mesaj;
    };
    // A document code of 98999 stands for an invoice that is no longer there, and such a booking
    // counts as not done. The storno row closes the contract whatever its date, and a
    // regularisation blocks because it is dated after the instalment.
    const Caz cazuri[] = {
        {"booked", "", "2024-03-15", 3, ""},
        {"the booking row not invoiced", "UPDATE contract0 SET facturat = 0", "2024-03-15", 3,
         "Contract necontabilizat."},
        {"the booking invoice deleted", "UPDATE contract0 SET coddoc = 98999", "2024-03-15", 3,
         "Contract necontabilizat."},
        {"closed by a storno row",
         "INSERT INTO contract0 (codcontract0, codcontract, tiplinie, data, curs, suma) VALUES (98743, 98700, 3, NULL, "
         "4.9, -1000)",
         "2024-03-15", 3, "Nu mai poti factura rate.##Contractul este inchis"},
        {"a regularisation after the row",
         "INSERT INTO contract0 (codcontract0, codcontract, tiplinie, data, curs, suma) VALUES (98742, 98700, 2, DATE "
         "'2024-03-31', 4.95, 100)",
         "2024-03-15", 3, "Poti genera doar daca nu sunt regularizari ulterioare!"},
        {"a row of another month", "", "2024-04-15", 3, "Poti genera doar daca##data e in luna de lucru"},
        {"a working month before the current one", "", "2024-02-15", 2,
         "Poti genera doar daca Luna de Lucru##este mai mare sau egala cu Luna Curenta"},
        {"a contract not active", "UPDATE contract SET activ = 0", "2024-03-15", 3, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Ce);
        // Each case starts from the same state: the schedule emptied, the added accounting rows
        // removed, the booking row invoiced and the contract active.
        Exec("DELETE FROM contract2");
        Exec("DELETE FROM contract0 WHERE codcontract0 <> 98741");
        Exec("UPDATE contract0 SET facturat = 1, coddoc = 0");
        Exec("UPDATE contract SET activ = 1");
        if (*c.Sql)
            Exec(c.Sql);
        Rata(98751, c.Data, 0, 1000, 50);
        lucru = c.Lucru;
        curenta = 3;
        Deschide(98751);
        generari = 0;
        f->BFactRataLeasClick(nullptr);
        // The condition covers both tests before the question mark: a case with a message
        // generates nothing, and so does the inactive contract, which has no message and is
        // therefore named.
        EXPECT_EQ(generari, *c.Mesaj || std::string(c.Ce) == "a contract not active" ? 0 : 1);
        EXPECT_EQ(Ultim(), c.Mesaj);
    }
}

// A marked row can mean three things: marked by hand without a document, tied to a document that
// exists, or tied to one that was deleted. The first is ignored and the last is invoiced again
// after a message.
TEST_F(LeasingFacturi, ARowsOwnInvoiceIsOpenedAMarkByHandIgnoredAndADeletedOneMadeAgain)
{
    Rata(98751, "2024-03-15", 0, 1000, 50, 0, 0, 1);
    Rata(98752, "2024-03-16", 0, 1000, 40, 0, 98999, 1);
    Deschide(98751);
    f->BFactRataLeasClick(nullptr);
    EXPECT_EQ(generari, 0) << "marked invoiced by hand";
    EXPECT_EQ(Ultim(), "");
    // The cursor goes to the row whose code 98999 leads to no document. The double click has to
    // behave as the button does.
    ASSERT_TRUE(m->Contract2->Locate("CodContract2", Variant(98752LL)));
    f->GLeasingDblClick(nullptr);
    EXPECT_EQ(mesaje, (std::vector<String>{"Factura ratei curente a fost stearsa."}));
    EXPECT_EQ(generari, 1) << "invoiced anew";
    // the header being edited: nothing
    EXPECT_TRUE(f->BFactRataLeas->Enabled());
    m->Contract->NetEdit();
    m->Contract->Edit();
    generari = 0;
    f->BFactRataLeasClick(nullptr);
    EXPECT_EQ(generari, 0);
    // While the header is being edited the three commands are disabled, and a direct call of the
    // handler does nothing either. Cancelling the edit enables them again.
    for (TQlvGlassButton *b : {f->BFactRataLeas, f->BContabilizare, f->BStorno})
        EXPECT_FALSE(b->Enabled()) << b->Caption().toStdString();
    m->Contract->Cancel();
    EXPECT_TRUE(f->BContabilizare->Enabled());
}

// The marker of the row chooses its text and its articles. The contract is in lei, so amounts are
// billed as they stand, without a rate or a line for the difference.
TEST_F(LeasingFacturi, TheDownPaymentGraceAndResidualRowsTakeTheirArticlesAndNumbers)
{
    Exec("UPDATE contract SET avans = 2000, lunigratie = 2, moneda = 0, curs = 0 WHERE codcontract = 98700");
    Rata(98751, "2024-03-01", 1, 2000, 0);
    Rata(98752, "2024-03-02", 2, 0, 100, 20);
    Rata(98753, "2024-03-03", 3, 0, 100);
    Rata(98754, "2024-03-04", 0, 1000, 90);
    Rata(98755, "2024-03-05", 9999, 500, 0);
    struct Caz
    {
        int64_t Rand;
        const char *Antet;
        std::vector<std::string> Linii;
    };
    // The number counts the rows after the down payment less the two grace months: the first grace
    // row is 1 - 2 = -1 and the first instalment 3 - 2 = 1. Amounts of 0 make no line, so the
    // grace row has no capital line and the down payment has no interest line.
    const Caz cazuri[] = {
        {98751, "*C.12/10.01.2024/Avans|01.03.2024|3", {"rata|1|2000|2000|(167)"}},
        {98752, "*C.12/10.01.2024/Rata -1|02.03.2024|3", {"dobanda|1|100|100|(666)", "asigurare|1|20|20|(666)"}},
        {98754, "*C.12/10.01.2024/Rata 1|04.03.2024|3", {"rata|1|1000|1000|(167)", "dobanda|1|90|90|(666)"}},
        {98755, "*C.12/10.01.2024/Val.reziduala|05.03.2024|3", {"rata|1|500|500|(167)"}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Rand);
        Deschide(c.Rand);
        f->BFactRataLeasClick(nullptr);
        EXPECT_EQ(antet, c.Antet);
        EXPECT_EQ(linii, c.Linii);
        EXPECT_TRUE(cereriCurs.empty()) << "a lei contract asks no rate";
    }
    // an article constant that names no service: the line is left out with its warning
    Exec("UPDATE nart SET tiparticol = '0' WHERE codarticol = 98003");
    // The articles are cached, so the changed type is seen only after the cache is dropped.
    konst->ResetArticole();
    Deschide(98754);
    f->BFactRataLeasClick(nullptr);
    EXPECT_TRUE(linii.empty());
    EXPECT_EQ(mesaje.size(), 3u);
    EXPECT_EQ(mesaje.front().toStdString(), "Articol pentru facturare rata incorect !##Verifica constantele din sectiune "
                                            "\"Rate\".##Rata nu va figura pe factura generata..");
}

// VAT is rounded per line: 931 on 4900, 47.92 on 252.23 and 27.47 on 144.60 make 1006.39, a cent
// less than 19 % of the sum would give. The journal shows that figure, and 396.83 of expenses is
// the interest with the exchange difference.
TEST_F(LeasingFacturi, ASavedInstalmentInvoiceIsPostedAndTiedToItsRowForAnotherSessionAtOnce)
{
    Rata(98751, "2024-03-15", 0, 1000, 50);
    Deschide(98751);
    // From here on the generated document is posted and not just read.
    salveaza = true;
    f->BFactRataLeasClick(nullptr);
    ASSERT_EQ(eroare.toStdString(), "") << Toate();
    TDataSet *g = m->Contract2;
    ASSERT_TRUE(g->Locate("CodContract2", Variant(98751LL)));
    // The row must carry the invoice's key straight after the command, without a save of the
    // contract.
    const int64_t cod = g->Fields(sc::CodDoc)->AsLargeInt();
    ASSERT_GT(cod, 0);
    const String c = IntToStr(cod);
    // another session sees the link while the contract's own edit is still open
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT coddoc || '/' || tipdoc FROM contract2 WHERE codcontract2 = 98751").toStdString(),
              std::to_string(cod) + "/1");
    EXPECT_EQ(Scalar(b, "SELECT CASE WHEN i.valdoc = (SELECT round(sum(valoare + tva)::numeric, 2) FROM intrari1 WHERE "
                        "codintr = i.codintr) THEN 'egal' ELSE i.valdoc::text END FROM intrari i WHERE codintr = " + c)
                  .toStdString(),
              "egal") << Scalar(b, "SELECT string_agg(valoare || ':' || tva, ' ') FROM intrari1 WHERE codintr = " + c).toStdString();
    EXPECT_EQ(Scalar(b, "SELECT tipfactura || '/' || partener || '/' || to_char(datadoc, 'dd.mm.yyyy') FROM intrari "
                        "WHERE codintr = " + c)
                  .toStdString(),
              "3/98200/15.03.2024");
    // posted by the posting engine: the capital on the leasing account, interest and difference as expenses
    EXPECT_EQ(Scalar(b, doctests::JurnalSql(1, cod)).toStdString(), "167/401=4900 4426/401=1006.39 666/401=396.83");
    b->Close();
    // the row shows the invoice; pressed again it opens it
    EXPECT_EQ(g->Fields(sc::Facturat)->AsLargeInt(), 1);
    EXPECT_EQ(FormatFloat("0.00", g->Fields(sc::ValDoc)->AsFloat()),
              Scalar(conn, "SELECT valdoc FROM intrari WHERE codintr = " + c));
    generari = 0;
    // The row has its document now, so the same button opens it and the generator is not called.
    f->BFactRataLeasClick(nullptr);
    EXPECT_EQ(generari, 0);
    EXPECT_EQ(deschise, (std::vector<std::string>{std::to_string(cod) + "/1"}));
}

// The booking invoice covers the whole contract and its storno reverses it. The test runs the
// storno with the value taken back, then in euro with a booked value of 0, and then without a
// storno row.
TEST_F(LeasingFacturi, TheBookingInvoiceTakesEveryLineAndReceivesTheGoodsOnTheBookingDate)
{
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98002, 'Marfa', '0')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98021, 98002, 'Utilaj')");
    // A second line with goods, 2.5 x 100 for warehouse 6, is added beside the service. It is what
    // should cause a reception note.
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, pret, indexlocal, sediulivrare, tipobiect, "
         "gestact) VALUES (98702, 98700, 98021, 2.5, 100, 2, 98210, 0, 6)");
    Exec("UPDATE contract SET moneda = 0 WHERE codcontract = 98700");
    Exec("UPDATE contract0 SET facturat = 0, curs = 1, suma = 50000");
    Exec("UPDATE nart SET contserviciu = 666 WHERE codarticol = 98001");
    konst->ResetArticole();
    Deschide();
    f->BContabilizareClick(nullptr);
    ASSERT_EQ(generari, 1) << Toate();
    EXPECT_EQ(antet, "*C.12/10.01.2024/|01.03.2024|2");
    EXPECT_EQ(linii, (std::vector<std::string>{"|1|3000|3000|(666)", "|2,5|100|250|"}));
    EXPECT_EQ(niruri, (std::vector<std::string>{"6@01.03.2024"})) << "the goods line's warehouse, the booking's date";
    EXPECT_NEAR(valDoc, 3250, 1e-9) << "no VAT amount";

    // the storno row takes back 20000 of the 50000 booked: the lines at 0.4 of their price, nothing received
    Exec("UPDATE contract0 SET facturat = 1");
    // The lines are scaled by the share taken back, 20000 / 50000 = 0.4: the price of 3000 becomes
    // 1200 and that of 100 becomes 40. The sign goes into the quantity, so the prices stay
    // positive.
    Exec("INSERT INTO contract0 (codcontract0, codcontract, tiplinie, data, curs, suma, facturat) VALUES (98743, "
         "98700, 3, DATE '2024-03-20', 1, -20000, 0)");
    Deschide();
    generari = 0;
    f->BStornoClick(nullptr);
    ASSERT_EQ(generari, 1) << Toate();
    EXPECT_EQ(antet, "*C.12/10.01.2024/Storno |20.03.2024|2");
    EXPECT_EQ(linii, (std::vector<std::string>{"|-1|1200|-1200|(666)", "|-2,5|40|-100|"}));
    EXPECT_TRUE(niruri.empty());

    // in euro the remark carries the row's rate; a storno of a contract booked at 0 keeps the prices
    Exec("UPDATE contract SET moneda = 2 WHERE codcontract = 98700");
    // Both accounting rows now have the value 0, from which no share can be worked out, so the
    // lines keep their full prices at the row's rate: 3000 x 4.95 = 14850 and 100 x 4.95 = 495.
    Exec("UPDATE contract0 SET curs = 4.95, suma = 0");
    Deschide();
    generari = 0;
    f->BStornoClick(nullptr);
    ASSERT_EQ(generari, 1) << Toate();
    EXPECT_EQ(antet, "*C.12/10.01.2024/Storno (Curs: 4,95)|20.03.2024|2");
    EXPECT_EQ(linii, (std::vector<std::string>{"|-1|14850|-14850|(666)", "|-2,5|495|-1237,5|"}));
    // one accounting row: no storno
    Exec("DELETE FROM contract0 WHERE codcontract0 = 98743");
    Deschide();
    generari = 0;
    f->BStornoClick(nullptr);
    EXPECT_EQ(generari, 0);
}

// The booking invoice carries no VAT, so its value is exactly the 3000 of the line. The booking
// row has to point at it as soon as it is saved, since the instalments ask that row whether the
// contract is booked.
TEST_F(LeasingFacturi, ASavedBookingInvoiceIsPostedAndMarksTheBookingRowForAnotherSessionAtOnce)
{
    Exec("UPDATE nart SET contserviciu = 666 WHERE codarticol = 98001");
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (98001, 98001, 1, 2024, 1)");
    Exec("UPDATE contract SET moneda = 0 WHERE codcontract = 98700");
    Exec("UPDATE contract0 SET facturat = 0, curs = 1, suma = 3000");
    conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
    conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    // The article has just been given its service account, and the cached articles would still
    // miss it.
    konst->ResetArticole();
    Deschide();
    salveaza = true;
    f->BContabilizareClick(nullptr);
    ASSERT_EQ(eroare.toStdString(), "") << Toate();
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    // The key is read from the stored booking row on the second connection, which proves the link
    // and gives the document to check in one step.
    const String cod = Scalar(b, "SELECT coddoc FROM contract0 WHERE codcontract0 = 98741");
    ASSERT_NE(cod.toStdString(), "0");
    EXPECT_EQ(Scalar(b, "SELECT facturat || '/' || tipdoc FROM contract0 WHERE codcontract0 = 98741").toStdString(),
              "1/1");
    EXPECT_EQ(Scalar(b, "SELECT CASE WHEN i.valdoc = (SELECT round(sum(valoare + tva)::numeric, 2) FROM intrari1 WHERE "
                        "codintr = i.codintr) THEN 'egal' ELSE i.valdoc::text END FROM intrari i WHERE codintr = " + cod)
                  .toStdString(),
              "egal");
    EXPECT_EQ(Scalar(b, "SELECT tipfactura || '/' || valdoc FROM intrari WHERE codintr = " + cod).toStdString(),
              "2/3000.00");
    // the booked value owed to the leasing company, which each instalment's capital then moves to the supplier
    EXPECT_EQ(Scalar(b, doctests::JurnalSql(1, StrToInt64(cod))).toStdString(), "666/167=3000");
    b->Close();
    // the window's row shows the invoice; pressed again the command opens it
    TDataSet *c0 = m->Contract0;
    c0->First();
    EXPECT_EQ(c0->FieldByName("FACTURAT")->AsLargeInt(), 1);
    EXPECT_EQ(c0->FieldByName("NRDOC")->AsString(), Scalar(conn, "SELECT nrdoc FROM intrari WHERE codintr = " + cod));
    generari = 0;
    f->BContabilizareClick(nullptr);
    EXPECT_EQ(generari, 0);
    EXPECT_EQ(deschise, (std::vector<std::string>{cod.toStdString() + "/1"}));
}

// The same contract changed into an ordinary supplier contract. Unlike the booking invoice it has
// VAT, 3000 x 0.19 = 570, and its posting goes to the supplier's account 401.
TEST_F(LeasingFacturi, ASupplierInvoiceIssuedFromAContractIsSavedPostedAndFoundInItsRegisterInANewSession)
{
    Exec("UPDATE nart SET contserviciu = 666 WHERE codarticol = 98001");
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (98001, 98001, 1, 2024, 1)");
    Exec("UPDATE contract SET tipdoc = 10, moneda = 0 WHERE codcontract = 98700");
    // a supplier contract has no accounting rows
    Exec("DELETE FROM contract0");
    conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
    conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    konst->ResetArticole();
    Deschide(0, tipcontr::Furnizor);
    salveaza = true;
    // Kind 0 with document kind 1, the ordinary invoice. The result is the key handed back by the
    // callback.
    const int64_t cod = f->DoDocEmiseF(0, 1);
    ASSERT_GT(cod, 0) << eroare.toStdString() << " " << Toate();
    const String c = IntToStr(cod);
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT codcontract || '/' || tipfactura || '/' || partener || '/' || to_char(datadoc, "
                        "'dd.mm.yyyy') || '/' || obs FROM intrari WHERE codintr = " + c)
                  .toStdString(),
              "98700/0/98200/10.03.2024/*C.12/10.01.2024/");
    EXPECT_EQ(Scalar(b, "SELECT CASE WHEN i.valdoc = (SELECT round(sum(valoare + tva)::numeric, 2) FROM intrari1 WHERE "
                        "codintr = i.codintr) THEN 'egal' ELSE i.valdoc::text END FROM intrari i WHERE codintr = " + c)
                  .toStdString(),
              "egal");
    EXPECT_EQ(Scalar(b, "SELECT valdoc || '/' || tvadoc FROM intrari WHERE codintr = " + c).toStdString(),
              "3570.00/570.00");
    EXPECT_EQ(Scalar(b, doctests::JurnalSql(1, cod)).toStdString(), "4426/401=570 666/401=3000");
    b->Close();
    ASSERT_TRUE(m->DocF->Active());
    // One row and no more: the invoice must be entered in the register once, although both the
    // save and the window could have a part in it.
    ASSERT_EQ(m->DocF->RecordCount(), 1);
    EXPECT_EQ(m->DocF->FieldByName("CODDOC")->AsLargeInt(), cod);
    // opened again, the contract's supplier register is rebuilt from the documents that name it
    Deschide(0, tipcontr::Furnizor);
    ASSERT_TRUE(m->DocF->Active());
    ASSERT_EQ(m->DocF->RecordCount(), 1);
    EXPECT_EQ(m->DocF->FieldByName("CODDOC")->AsLargeInt(), cod);
    EXPECT_DOUBLE_EQ(m->DocF->FieldByName("VALDOC")->AsFloat(), 3570);
}

namespace
{
// The generated order read before the user would save it: its header as "kind|contract|value" and its lines as
// "object:quantity:price:value[:days]".
struct DocComanda
{
    std::string Antet;
    std::vector<std::string> Linii;
};
// Does for an order what CitesteIntrare does for an invoice: it appends, reads and cancels. The
// day count is added to a line only when the field is filled in, so lines without a delivery term
// keep four parts.
DocComanda CitesteComanda(TComandDB *cmd, int32_t TipDoc)
{
    DocComanda d;
    cmd->SetTag(TipDoc);
    TQlvDBMasterTable *t = cmd->ComandTable;
    t->Open();
    t->SkipCancelMess = true;
    t->NetAppend();
    d.Antet = std::to_string(t->FieldByName("TIPDOC")->AsLargeInt()) + "|" +
              std::to_string(t->FieldByName("CODCONTRACT")->AsLargeInt()) + "|" +
              FormatFloat("0.##", t->FieldByName("VALOARE")->AsFloat()).toStdString();
    TDataSet *l = cmd->Comand1;
    for (l->First(); !l->Eof(); l->Next())
        d.Linii.push_back(l->FieldByName("CODOBIECT")->AsString().toStdString() + ":" +
                          FormatFloat("0.#####", l->FieldByName("CANTACCEPTAT")->AsFloat()).toStdString() + ":" +
                          FormatFloat("0.#####", l->FieldByName("PU")->AsFloat()).toStdString() + ":" +
                          FormatFloat("0.#####", l->FieldByName("VALOARE")->AsFloat()).toStdString() +
                          (l->FieldByName("SCADENTA")->IsNull() ? std::string()
                                                                 : ":" + l->FieldByName("SCADENTA")->AsString().toStdString()));
    t->NetCancel();
    t->Close();
    return d;
}
} // namespace

// The contract line has 10 units and an earlier order has accepted 6, so 4 remain: 4 x 12.5 = 50,
// with 19 % VAT 59.50 in the header.
TEST_F(ContractDocEmise, AClientOrderTakesWhatEachContractRowHasStillOpenAndItsRegisterRowItsValue)
{
    // 6 of the 10 of the contract's own row already accepted on an order
    Exec("INSERT INTO comanda (codcomanda, tipdoc, partener, valoare, nrdoc, prefixdoc, datadoc) VALUES (98801, 18, "
         "98200, 714, 5, 'CMD', DATE '2024-03-05')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantcomandat, cantacceptat, codcontract1) VALUES "
         "(98802, 98801, 98011, 6, 6, 98701)");
    Deschide();
    DocComanda d;
    f->AdaugaFactura = [&](TAddNewDoc &g) -> int64_t
    {
        ++generari;
        d = CitesteComanda(static_cast<TComandDB *>(g.XDB), g.FTipDoc);
        return 0;
    };
    f->DoDocEmiseC(0, 18);
    ASSERT_EQ(generari, 1);
    EXPECT_EQ(d.Antet, "18|98700|59,5") << "the lines and their VAT";
    EXPECT_EQ(d.Linii, (std::vector<std::string>{"98011:4:12,5:50"})) << "the open quantity, not the contract's; the row "
                                                                        "paid in kind left out";
    // a materials order takes only the materials rows: none here
    f->DoDocEmiseC(18, 18);
    EXPECT_TRUE(d.Linii.empty());
    // an order issues also from a contract active for orders only
    Exec("UPDATE contract SET activ = 2 WHERE codcontract = 98700");
    Deschide();
    // The generator now only counts. Of the two calls below, the order goes through in state 2 and
    // the invoice does not.
    generari = 0;
    f->AdaugaFactura = [&](TAddNewDoc &) -> int64_t
    {
        ++generari;
        return 0;
    };
    f->DoDocEmiseC(0, 18);
    f->DoDocEmiseC(0, 19);
    EXPECT_EQ(generari, 1) << "the order only";
    // a saved order's register row carries its value and no VAT
    f->UpdateDocEmiseC(98801, true);
    // The register takes 714 from the stored order and shows its number with the prefix, CMD 5.
    ASSERT_EQ(m->DocC->RecordCount(), 1);
    EXPECT_EQ(Scalar(conn, "SELECT coddoc || '/' || tipdoc || '/' || valdoc || '/' || tvadoc || '/' || nrdoc FROM "
                           "tmp_contractdc")
                  .toStdString(),
              "98801/18/714.00/0.00/CMD 5");
}

// 100 - 60 = 40 units are still open, at 10 + 0.5 = 10.5 each, which makes 420. The delivery on
// 20.03 is 10 days after the document's date of 10.03; the line's zilec of 30 does not appear in
// the order.
TEST_F(ContractFurnizorLinii, ASupplierOrderTakesTheOpenQuantityAtThePriceWithItsAdditionAndTheDaysToDelivery)
{
    Linie(98701, 98011, 5, 1, 100, 10, 0.5, 0, 0);
    Linie(98702, 98012, 5, 1, 5, 20, 0, 0, 3);
    Exec("UPDATE contract1 SET datalivr = DATE '2024-03-20', zilec = 30 WHERE codcontract1 = 98701");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, partener, valoare) VALUES (98801, 8, 98200, 600)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantcomandat, cantacceptat, codcontract1) VALUES "
         "(98802, 98801, 98011, 60, 60, 98701)");
    Exec("UPDATE contract SET activ = 2 WHERE codcontract = 98700");
    Deschide(tipcontr::Furnizor);
    DocComanda d;
    f->AdaugaFactura = [&](TAddNewDoc &g) -> int64_t
    {
        ++generari;
        d = CitesteComanda(static_cast<TComandDB *>(g.XDB), g.FTipDoc);
        return 0;
    };
    generari = 0;
    // The button itself is clicked here, so the wiring checked elsewhere with recorders is run
    // with the real routine behind it.
    f->BtnDoc["BComAchiz"]->Click();
    ASSERT_EQ(generari, 1) << "a contract active for orders issues its supplier order";
    EXPECT_EQ(d.Antet, "8|98700|420");
    EXPECT_EQ(d.Linii, (std::vector<std::string>{"98011:40:10,5:420:10"}))
        << "40 of 100, 10 + 0.5, the delivery 10 days after the 10th; the materials row left out";
}

// The lease row and the product it is paid in disagree on purpose in unit, VAT, payment term and
// warehouse. Each value in the result therefore tells which of the two it was taken from.
TEST_F(ContractFurnizorLinii, AnInKindProductIsSoldInItsOwnUnitWithItsMonthsCodesAndFromItsOwnWarehouse)
{
    // 10 ha at 500 paid in 4000 kg of wheat, a stock article kept in warehouse 7
    Exec("UPDATE contract SET tipcontract = 3 WHERE codcontract = 98700");
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codum, gestimplicita, contimplicit) VALUES (98004, "
         "'Grau', '0', 2, 7, 1)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98041, 98004, 'Grau panificatie')");
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, codtaxa1, anstart, lunastart) VALUES (98004, 98004, 2, 98501, "
         "2024, 1)");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, umsec, cant, pret, codobiectsec, limitacadousec, "
         "indexlocal, sediulivrare, proctva, codutilaj, utilaj) VALUES (98711, 98700, 98011, 4, 10, 500, 98041, 4000, 1, "
         "98210, 9, 98901, 'Tractor;T1;S-9')");
    // the payment term is the product's, not the lease row's article's
    Exec("UPDATE nartobj SET termenplata = 30 WHERE codobiect = 98011");
    Exec("UPDATE nartobj SET termenplata = 45 WHERE codobiect = 98041");
    // The product was inserted after the constants had been created, so the cached articles are
    // read again.
    KConst->ResetArticole();
    Deschide(tipcontr::Furnizor, true);
    m->Contract1->First();
    std::string linie, stoc;
    f->AdaugaFactura = [&](TAddNewDoc &g) -> int64_t
    {
        auto *ies = static_cast<TIesiriDB *>(g.XDB);
        ies->SetTag(g.FTipDoc);
        ies->IesTable->Open();
        ies->IesTable->NetAppend();
        TDataSet *l = ies->Iesiri1, *t = ies->LivrTot;
        // The line is read only if one was generated; otherwise the text stays empty and the
        // comparison fails with a clear message.
        if (!l->IsEmpty())
        {
            l->First();
            linie = l->Fields(fIESIRI1_Codobiect)->AsString().toStdString() + ":" +
                    l->Fields(fIESIRI1_Umsec)->AsString().toStdString() + ":" +
                    l->Fields(fIESIRI1_Denum)->AsString().toStdString() + ":" +
                    l->Fields(fIESIRI1_Codtva)->AsString().toStdString() + ":" +
                    l->Fields(fIESIRI1_Codtaxa1)->AsString().toStdString() + ":" +
                    l->FieldByName("TermenPlata")->AsString().toStdString() + ":" +
                    l->FieldByName("Utilaj")->AsString().toStdString();
        }
        if (t->Active() && !t->IsEmpty())
        {
            t->First();
            stoc = t->Fields(fLIVRTOT_Gest)->AsString().toStdString() + ":" +
                   t->Fields(fLIVRTOT_CodIoArt)->AsString().toStdString() + ":" +
                   t->Fields(fLIVRTOT_UmSec)->AsString().toStdString();
        }
        ies->IesTable->NetCancel();
        ies->IesTable->Close();
        return 0;
    };
    f->DoDocEmiseC(20, 19);
    EXPECT_EQ(linie, "98041:2:kilogram:2:98501:45:")
        << "the wheat's kg, not the lease row's unit; the month's codes; the wheat's payment term, no equipment text";
    EXPECT_EQ(stoc, "7:1:2") << "delivered from the article's own warehouse and accounting type";
}

// Besides the lines of the contract, a natural person's invoice may carry the taxes attached to
// the articles. The two conditions, the person flag and withholding 1, are each switched off in
// turn.
TEST_F(ContractFurnizorLinii, ANaturalPersonsContractWithholdingTaxOneAddsThePartnersTaxesAfterTheLines)
{
    // a service carrying a billed purchase tax of 10 % of its price, billed through the tax's own service
    Exec("INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES (98706, '628', 'Servicii terti', 0)");
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codum, codtva, contserviciu) VALUES (98005, 'Taxa', "
         "'1', 1, 1, 98706), (98006, 'Prestare', '1', 1, 1, 98706)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98051, 98005, 'Taxa mediu'), (98061, 98006, "
         "'Prestare')");
    Exec("INSERT INTO ntaxe (codtaxa, den_taxa, tippart, centralizat) VALUES (98601, 'Mediu', 0, 0)");
    Exec("INSERT INTO ntaxe1 (codntaxe1, codtaxa, valoare, laceaplic, facturabil, jachiz, jvanz, codservfact, bazamax, "
         "anstart, lunastart) VALUES (98601, 98601, 10, 2, 1, 1, 1, 98051, 0, 2024, 1)");
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, codtaxa1, anstart, lunastart) VALUES (98006, 98006, 1, 98601, "
         "2024, 1), (98005, 98005, 1, NULL, 2024, 1)");
    conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    // Both caches are dropped, as the test has added a tax and two articles since they were
    // filled.
    KConst->ResetNTaxeLuna();
    KConst->ResetArticole();
    Linie(98701, 98061, 5, 1, 2, 50, 0, 0, 0);
    struct Caz
    {
        const char *Ce;
        int Pf, Stopaj, Tip;
        bool Taxa;
    };
    const Caz cazuri[] = {
        {"a natural person withholding tax 1", 1, 1, tipcontr::Furnizor, true},
        {"not a natural person", 0, 1, tipcontr::Furnizor, false},
        {"another withholding", 1, 0, tipcontr::Furnizor, false},
    };
    for (const Caz &c : cazuri)
    {
        Exec("UPDATE contract SET stopaj = " + IntToStr(c.Stopaj) + " WHERE codcontract = 98700");
        Deschide(c.Tip);
        // Set after the window is open, because opening reads the contract again and this flag is
        // not stored with it.
        m->Contract->Fields(78)->SetAsLargeInt(c.Pf);
        DocIntrare d;
        f->AdaugaFactura = [&](TAddNewDoc &g) -> int64_t
        {
            d = CitesteIntrare(static_cast<TIntrariDB *>(g.XDB), g.FTipDoc);
            return 0;
        };
        f->DoDocEmiseF(0, 1);
        ASSERT_FALSE(d.Linii.empty()) << c.Ce;
        EXPECT_EQ(d.Linii.front(), "98061:2:50:100") << c.Ce;
        bool taxa = false;
        // A line belongs to the tax if its text begins with the object 98051; rfind limited to
        // position 0 tests just the beginning.
        for (const std::string &l : d.Linii)
            taxa = taxa || l.rfind("98051:", 0) == 0;
        EXPECT_EQ(taxa, c.Taxa) << c.Ce;
    }
}

// In a document gathered from several parcels each rent has to keep its own price. With the 10 %
// tax added, 10 ha become 11 at 500 = 5500 and 2 ha become 2.2 at 600 = 1320; an average price
// would hide the difference.
TEST_F(ContractFurnizorLinii, ACentralisedLeaseDocumentPaysEachRecordsRentInKindByItsOwnLine)
{
    Exec("UPDATE contract SET tipcontract = 3, stopaj = 98501 WHERE codcontract = 98700");
    Exec("INSERT INTO ntaxe (codtaxa, den_taxa) VALUES (98501, 'Impozit')");
    Exec("INSERT INTO ntaxe1 (codntaxe1, codtaxa, valoare, laceaplic, codservfact, facturabil, procdiminuareb, "
         "rotvaloare, anstart, lunastart) VALUES (98511, 98501, 10, 6, 98012, 1, 0, 3, 2024, 1)");
    Exec("SELECT pkg_nomtaxe_make_taxe_luna()");
    KConst->ResetNTaxeLuna();
    // two parcels of the same lease, at 500 and 600 a hectare, both paid in the same product
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, gestact, cant, pret, pretstandard, codobiectsec, "
         "limitacadousec, indexlocal, sediulivrare) VALUES (98711, 98700, 98011, 5, 10, 500, 400, 98012, 4000, 1, "
         "98210), (98712, 98700, 98011, 5, 2, 600, 400, 98012, 800, 2, 98210)");
    Deschide(tipcontr::Furnizor, true);
    f->Constanta = [](const String &s) -> int64_t { return s == "ArtArenda" ? 98099 : 0; };
    // Chooses the gathered form of the document, which takes the lines of both parcels and not
    // just the current one.
    f->DocCentralizat->SetItemIndex(1);
    m->Contract1->First();
    DocIntrare d;
    f->AdaugaFactura = [&](TAddNewDoc &g) -> int64_t
    {
        d = CitesteIntrare(static_cast<TIntrariDB *>(g.XDB), g.FTipDoc);
        return 0;
    };
    f->DoDocEmiseF(0, 4);
    std::vector<std::string> chirii;
    // Keeps the lines of the rent service and drops those with a negative or zero figure in them,
    // so the compensation lines do not mix with the rents.
    for (const std::string &l : d.Linii)
        if (l.rfind("98099:", 0) == 0 && l.find(":-") == std::string::npos && l.find(":0:") == std::string::npos)
            chirii.push_back(l);
    EXPECT_EQ(chirii, (std::vector<std::string>{"98099:11:500:5500", "98099:2,2:600:1320"}))
        << "each parcel's rent at its own price, with the withheld 10 %";
}

// Runs the whole chain through the real commands: booking, instalment, a new session, and then an
// attempt to delete the booking invoice. The booking has to come first, because an instalment is
// refused while the contract is not booked.
TEST_F(LeasingFacturi, ABookedContractsInstalmentInvoicedIsFoundAgainAndItsBookingCannotBeDeletedAfterLaterRows)
{
    Exec("UPDATE nart SET contserviciu = 666 WHERE codarticol = 98001");
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (98001, 98001, 1, 2024, 1)");
    Exec("UPDATE contract SET moneda = 0, curs = 1 WHERE codcontract = 98700");
    Exec("UPDATE contract0 SET facturat = 0, curs = 1, suma = 3000");
    conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
    conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    konst->ResetArticole();
    Rata(98751, "2024-03-15", 0, 1000, 50);
    Deschide();
    salveaza = true;
    f->BContabilizareClick(nullptr);
    ASSERT_EQ(eroare.toStdString(), "") << Toate();
    ASSERT_TRUE(m->Contract2->Locate("CodContract2", Variant(98751LL)));
    f->BFactRataLeasClick(nullptr);
    ASSERT_EQ(eroare.toStdString(), "") << Toate();
    // Both keys are read from the stored rows. They have to differ, or the instalment would have
    // been tied to the booking invoice.
    const String booking = Scalar(conn, "SELECT coddoc FROM contract0 WHERE codcontract0 = 98741"),
                 rata = Scalar(conn, "SELECT coddoc FROM contract2 WHERE codcontract2 = 98751");
    ASSERT_NE(booking, rata);
    // opened again in a new session of the module, the contract shows both links
    Deschide();
    m->Contract0->First();
    EXPECT_EQ(m->Contract0->FieldByName("CODDOC")->AsString(), booking);
    ASSERT_TRUE(m->Contract2->Locate("CodContract2", Variant(98751LL)));
    EXPECT_EQ(m->Contract2->Fields(sc::CodDoc)->AsString(), rata);
    // invoiced, with the invoice's number, although the contract itself was never saved
    EXPECT_EQ(m->Contract2->Fields(sc::Facturat)->AsLargeInt(), 1);
    EXPECT_EQ(m->Contract2->Fields(sc::NrDoc)->AsString(), Scalar(conn, "SELECT nrdoc FROM intrari WHERE codintr = " + rata));
    EXPECT_EQ(m->Contract0->FieldByName("NRDOC")->AsString(),
              Scalar(conn, "SELECT nrdoc FROM intrari WHERE codintr = " + booking));
    generari = 0;
    f->BFactRataLeasClick(nullptr);
    EXPECT_EQ(deschise.back(), rata.toStdString() + "/1") << "pressed again it opens the invoice";
    // a later accounting row stored with the contract: the booking invoice may no longer be deleted
    Exec("INSERT INTO contract0 (codcontract0, codcontract, tiplinie, data, curs, suma) VALUES (98742, 98700, 2, DATE "
         "'2024-03-31', 1.05, 100)");
    // The contract window is closed before the invoice is opened through the inputs module, as a
    // user would do from the list of documents.
    Inchide();
    ASSERT_TRUE(DeschideIntrare(StrToInt64(booking), 1, false));
    mesaje.clear();
    // The refusal ends the delete with EAbort after its message has been shown. The count below
    // proves that the invoice is still stored.
    EXPECT_THROW(IntrariDB->IntrTable->NetDelete(), EAbort);
    EXPECT_EQ(Ultim(), "Nu pot sterge contabilizare contract.\rExista operatiuni ulterioare.") << "as the box shows it";
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM intrari WHERE codintr = " + booking).toStdString(), "1");
    IntrariDB->IntrTable->Close();
    // Released until the global is null, as Inchide does for the contract module, which it does
    // not cover here.
    while (IntrariDB)
        TQlvDBModule::ReleaseModule(IntrariDB);
}

namespace
{
// The user's save of a generated order in the orders module as the session sets it up; its key, or -1 with the
// error in Eroare.
int64_t SalveazaComanda(TAddNewDoc &g, std::vector<String> &Mesaje, String &Eroare)
{
    // The orders module has callbacks of its own, set here after the generator has created it and
    // before its table opens. The date they answer is 10.03.2024, within the working month.
    auto *cmd = static_cast<TComandDB *>(g.XDB);
    cmd->SetTag(g.FTipDoc);
    cmd->Constanta = [](const String &) -> int64_t { return 0; };
    cmd->ConstantaText = [](const String &) { return String(); };
    cmd->Drept = [](const String &) { return true; };
    cmd->LunaLucru = [](int32_t &an, int32_t &luna)
    {
        an = 2024;
        luna = 3;
    };
    cmd->DataCurenta = []() { return EncodeDate(2024, 3, 10); };
    cmd->Acum = []() { return EncodeDate(2024, 3, 10); };
    cmd->SubunitateDoc = []() -> int64_t { return 2; };
    cmd->GestDedicata = [](int64_t g) { return g != 0; };
    cmd->GestMasterSubunit = [](int64_t) -> int64_t { return -1; };
    cmd->PrimaGestiuneAccesibila = [](int64_t) -> int64_t { return 0; };
    cmd->ArticolBlocat = [](int64_t) { return false; };
    // Messages go to the caller's list and are accepted.
    cmd->Mesaj = [&Mesaje](const String &s, int32_t)
    {
        Mesaje.push_back(s);
        return true;
    };
    TQlvDBMasterTable *t = cmd->ComandTable;
    t->Open();
    t->SkipCancelMess = true;
    t->NetAppend();
    t->Fields(6)->SetAsLargeInt(71);
    // The same contract as the other generators: the key on success, and on an exception the text
    // in Eroare, the record cancelled and -1 returned.
    try
    {
        t->NetPost();
    }
    catch (const Exception &e)
    {
        Eroare = e.Message();
        t->NetCancel();
        t->Close();
        return -1;
    }
    const int64_t c = t->Fields(0)->AsLargeInt();
    t->Close();
    return c;
}
} // namespace

// No earlier order exists here, so the full 10 units go into the order at 12.5. The line paid in
// kind is left out, which the list with a single entry shows.
TEST_F(ContractDocEmise, ASavedClientOrderIsReadBackInANewSessionAndRecordedInTheContractsRegister)
{
    Deschide();
    f->AdaugaFactura = [&](TAddNewDoc &g) { return SalveazaComanda(g, mesaje, eroare); };
    const int64_t cod = f->DoDocEmiseC(0, 18);
    ASSERT_GT(cod, 0) << eroare.toStdString() << (mesaje.empty() ? std::string() : " / " + mesaje.back().toStdString());
    const String c = IntToStr(cod);
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT tipdoc || '/' || codcontract || '/' || partener || '/' || to_char(datadoc, "
                        "'dd.mm.yyyy') FROM comanda WHERE codcomanda = " + c)
                  .toStdString(),
              "18/98700/98200/10.03.2024");
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codcontract1 || ':' || cantacceptat::float8 || ':' || pu::float8, ' ') FROM "
                        "comanda1 WHERE codcomanda = " + c)
                  .toStdString(),
              "98701:10:12.5");
    // the orders module's own value of the order: its lines without VAT
    EXPECT_EQ(Scalar(b, "SELECT CASE WHEN c.valoare = (SELECT round(sum(cantacceptat * pu), 2) "
                        "FROM comanda1 WHERE codcomanda = c.codcomanda) THEN 'egal' ELSE c.valoare::text END FROM "
                        "comanda c WHERE codcomanda = " + c)
                  .toStdString(),
              "egal");
    b->Close();
    // The register takes the order's value of 10 x 12.5 = 125 and records no VAT for it.
    ASSERT_EQ(m->DocC->RecordCount(), 1);
    EXPECT_EQ(m->DocC->FieldByName("CODDOC")->AsLargeInt(), cod);
    EXPECT_EQ(m->DocC->FieldByName("TVADOC")->AsFloat(), 0);
    EXPECT_EQ(m->DocC->FieldByName("VALDOC")->AsFloat(), 125) << "the order's value";
}

// The price sent to the supplier is 10 with the addition of 0.5. The order lands in DocF, the
// register of supplier documents, with its own kind of 8.
TEST_F(ContractFurnizorLinii, ASavedSupplierOrderIsReadBackInANewSessionAndRecordedInTheSupplierRegister)
{
    Linie(98701, 98011, 5, 1, 100, 10, 0.5, 0, 0);
    Deschide(tipcontr::Furnizor);
    f->AdaugaFactura = [&](TAddNewDoc &g) { return SalveazaComanda(g, mesaje, eroare); };
    const int64_t cod = f->DoDocEmiseF(0, 8);
    ASSERT_GT(cod, 0) << eroare.toStdString() << (mesaje.empty() ? std::string() : " / " + mesaje.back().toStdString());
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const String c = IntToStr(cod);
    EXPECT_EQ(Scalar(b, "SELECT tipdoc || '/' || codcontract || '/' || partener FROM comanda WHERE codcomanda = " + c)
                  .toStdString(),
              "8/98700/98200");
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codcontract1 || ':' || cantacceptat::float8 || ':' || pu::float8, ' ') FROM "
                        "comanda1 WHERE codcomanda = " + c)
                  .toStdString(),
              "98701:100:10.5");
    b->Close();
    ASSERT_EQ(m->DocF->RecordCount(), 1);
    EXPECT_EQ(m->DocF->FieldByName("CODDOC")->AsLargeInt(), cod);
    EXPECT_EQ(m->DocF->FieldByName("TIPDOC")->AsLargeInt(), 8);
}

namespace
{
// The credit notes of a commercial contract's schedule rows: the note's header from the contract and the row, the
// note saved by the credit-notes module and its record on the row and on the contract.
class ContractNoteCredit : public ContractDocEmise
{
protected:
    // Adds the two kinds of credit note, 58 for clients and 59 for suppliers, and three schedule
    // rows with different dates, from which the periods and quarters of the notes are worked out.
    void SetUp() override
    {
        ContractDocEmise::SetUp();
        Exec("INSERT INTO tmp_machete (codmacheta, prefix, numeext) VALUES (58, 'NCC', 'Note credit clienti'), (59, "
             "'NCF', 'Note credit furnizori') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO contract2 (codcontract2, codcontract, data, datastop) VALUES (98750, 98700, DATE "
             "'2024-01-01', DATE '2024-03-31'), (98751, 98700, DATE '2024-02-01', DATE '2024-05-15'), (98752, 98700, "
             "DATE '2024-04-10', DATE '2024-06-30')");
        // The credit-notes table browses by this list, as the contract table does by its own.
        note = std::make_unique<BrowseList>(conn, "SELECT codncredit FROM notecredit ORDER BY codncredit",
                                            "PKG_NOTECREDIT");
    }
    // The window is closed and the list freed before the inherited TearDown closes the
    // connection's data behind them.
    void TearDown() override
    {
        Inchide();
        note.reset();
        ContractDocEmise::TearDown();
    }
    // The contract open with the note generator played: the note's header as the window gets it, then saved.
    void Deschide(int32_t Tip = tipcontr::Client)
    {
        ContractDocEmise::Deschide(Tip);
        // Plays the credit note's window. The kind is noted before the record exists and the
        // header straight after the append, so antet holds what the contract window supplied and
        // not what was typed later. It returns the note's key, or -1 if the save was refused.
        f->AdaugaNota = [this](TAddNewDoc &g) -> int64_t
        {
            auto *nc = static_cast<TNoteCreditDB *>(g.XDB);
            tipNota = nc->TipDocument();
            nc->Mesaj = [this](const String &s, int32_t)
            {
                mesaje.push_back(s);
                return true;
            };
            nc->Azi = [] { return EncodeDate(2024, 3, 20); };
            nc->SubunitateDoc = []() -> int64_t { return 2; };
            nc->SubunitateSesiune = []() -> int64_t { return 2; };
            nc->PrefixTip = [](int32_t t) { return String(t == 58 ? "NCC" : "NCF"); };
            // Read again before each note, so the list knows the notes saved since it was created.
            note->Reload();
            nc->NoteCredit->SetConnection(conn);
            nc->NoteCredit->SetCurrentView(note.get());
            nc->NoteCredit->Open();
            nc->NoteCredit->NetAppend();
            TDataSet *h = nc->NoteCredit;
            // The header in one line: start-stop/partner/schedule row/contract/quarterly
            // flag/year.month. It is written before the number is set.
            antet = FormatDateTime("dd.mm.yyyy", h->FieldByName("DATASTART")->AsDateTime()) + "-" +
                    FormatDateTime("dd.mm.yyyy", h->FieldByName("DATASTOP")->AsDateTime()) + "/" +
                    h->FieldByName("CODPART")->AsString() + "/" + h->FieldByName("CODCONTRACT2")->AsString() + "/" +
                    h->FieldByName("CODCONTRACT")->AsString() + "/" + IntToStr(h->FieldByName("TRIMESTRIALA")->AsInteger()) +
                    "/" + h->FieldByName("AN")->AsString() + "." + h->FieldByName("LUNA")->AsString();
            h->FieldByName("NRDOC")->SetAsString("501");
            try
            {
                nc->NoteCredit->NetPost();
            }
            catch (const Exception &e)
            {
                eroare = e.Message();
                nc->NoteCredit->NetCancel();
                // The table is detached from the list on both ways out, as the list stays with the
                // fixture while the module goes back to the generator.
                nc->NoteCredit->SetCurrentView(nullptr);
                return -1;
            }
            const int64_t c = h->FieldByName("CODNCREDIT")->AsLargeInt();
            nc->NoteCredit->Close();
            nc->NoteCredit->SetCurrentView(nullptr);
            return c;
        };
    }
    // Stops with the cursor on the row found, which the commands then work on. If the row is
    // missing, the cursor is left past the end and false is returned.
    bool PeRand(int64_t Rand)
    {
        TDataSet *r = m->Contract2;
        for (r->First(); !r->Eof(); r->Next())
            if (r->Fields(sc::CodContract2)->AsLargeInt() == Rand)
                return true;
        return false;
    }
    std::unique_ptr<BrowseList> note;
    String antet;
    int32_t tipNota = 0;
};
} // namespace

// For a commercial contract the command that bills a schedule row makes a credit note. The two
// contract kinds take the same path and differ in the kind of note, 58 or 59.
TEST_F(ContractNoteCredit, APeriodOfACommercialContractIsCreditedWithItsOwnDatesPartnerAndContract)
{
    for (int32_t tip : {tipcontr::Client, tipcontr::Furnizor})
    {
        SCOPED_TRACE(tip);
        Exec("UPDATE contract SET tipdoc = " + IntToStr(tip) + " WHERE codcontract = 98700");
        // The stored kind is changed first, so the row and the tag given to the module agree.
        Deschide(tip);
        ASSERT_TRUE(PeRand(98750));
        antet = String();
        f->DoGenereazaFactura();
        EXPECT_EQ(tipNota, tip == tipcontr::Client ? 58 : 59);
        // The dates are those of row 98750 itself and the quarterly flag is 0; year and month come
        // from the working month.
        EXPECT_EQ(antet.toStdString(), "01.01.2024-31.03.2024/98200/98750/98700/0/2024.3");
        EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM iesiri WHERE codcontract = 98700").toStdString(), "0")
            << "no invoice";
        m->Contract->NetCancel();
    }
}

// The quarterly note replaces the row's dates by the calendar quarter its stop date falls in:
// 15.05.2024 gives 01.04 to 30.06. The link is written to the row's own pair of columns, coddoct
// and tipdoct.
TEST_F(ContractNoteCredit, AQuarterRowIsCreditedOnceAndRecordedOnTheRowAndTheContract)
{
    Deschide();
    ASSERT_TRUE(PeRand(98751));
    f->bNCTrimClick(nullptr);
    ASSERT_GT(tipNota, 0) << eroare.toStdString();
    EXPECT_EQ(antet.toStdString(), "01.04.2024-30.06.2024/98200/98751/98700/1/2024.3") << "the quarter of 15.05.2024";
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const std::string nota =
        Scalar(b, "SELECT max(codncredit) FROM notecredit WHERE codcontract2 = 98751").toStdString();
    ASSERT_NE(nota, "");
    // Read through the second connection, so the link on the schedule row is already committed
    // although the contract was not saved.
    EXPECT_EQ(Scalar(b, "SELECT coddoct || '/' || tipdoct FROM contract2 WHERE codcontract2 = 98751").toStdString(),
              nota + "/58");
    EXPECT_EQ(Scalar(b, "SELECT tipdoc || '/' || codpart || '/' || trimestriala || '/' || to_char(datastart, "
                        "'dd.mm.yyyy') FROM notecredit WHERE codncredit = " + String::fromStdString(nota))
                  .toStdString(),
              "58/98200/1/01.04.2024");
    b->Close();
    ASSERT_TRUE(PeRand(98751));
    EXPECT_EQ(m->Contract2->Fields(sc::FacturatT)->AsInteger(), 1);
    EXPECT_EQ(m->Contract2->FieldByName("CodDocT")->AsString().toStdString(), nota);
    // The working copy of the contract is marked as invoiced too, not just the schedule row.
    EXPECT_EQ(Scalar(conn, "SELECT facturat FROM tmp_contract").toStdString(), "1");

    // the credited row only opens its note
    tipNota = 0;
    // Resetting tipNota first makes the check reliable: the generator would set it to 58 again if
    // it were called.
    f->bNCTrimClick(nullptr);
    EXPECT_EQ(tipNota, 0) << "nothing generated again";
    ASSERT_FALSE(deschise.empty());
    EXPECT_EQ(deschise.back(), nota + "/58");

    // a row after the working month is refused
    ASSERT_TRUE(PeRand(98752));
    mesaje.clear();
    // Row 98752 begins on 10.04.2024, after the working month of March. Row 98751 was accepted
    // although it stops in May, as it begins in February.
    f->bNCTrimClick(nullptr);
    EXPECT_EQ(tipNota, 0);
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back().toStdString(), "Nu pot genera in aceasta luna !");
}
