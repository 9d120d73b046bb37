// What other documents ask of a contract line against the sandbox (its owner, its price corrected by quality
// indices, the subscription of a partner's article, the quantity still open for orders, its validity in the working
// month), and the automatic extension the month-end closing runs, read back by SQL on a new connection.
#include "sales/contracts/NContractDB.h"
#include "sales/contracts/PrelungireContracte.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"
#include "tests/support/Sandbox.h"

#include "accounting/closing/Inchideri.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include "platform/os/HttpServer.h"
#include "platform/rtl/Exceptions.h"
#include "tools/Trace2Intf.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
// Handed to AllocModule by the tests that need the contract module in the global ContractDB. The
// extension tests leave ContractDB to the code they call.
const TQlvDBModuleClass ContractClass = &TContractDB::Make;

// The sales code reaches its connection, constants, working month and message boxes through
// globals, so this fixture points those globals at its own members and collects every message it
// intercepts in mesaje. The derived fixtures add only their own data and helpers, and rely on this
// TearDown to undo what they set.
class ContractDocs : public DataFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, and the connection must be open before any SQL or global is
        // set on it.
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        // The session identity exists twice, in the client's VS and in the server package. Both
        // get user 1, so client checks and SQL functions agree on who is working.
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        // The functions under test take no connection argument, so they depend on this global. A
        // test that changes it for a while has to put conn back.
        Qlv32_MainSQLConnection = conn;
        // Messages arrive by three routes: the contract look-ups, the general ShowMessage hook and
        // the extension run. All three append to mesaje, so the tests can check texts and counts
        // without knowing which route was used.
        ContractCautariMesaj = [this](const String &m, int32_t) { mesaje.push_back(m); };
        // Saved before the hook is replaced, because TearDown hands this value back to whatever
        // runs after the fixture.
        vechiMesaj = qlvdata::Hooks().ShowMessage;
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            mesaje.push_back(m);
            return 1;
        };
        PrelungireMesaj = [this](const String &m, bool daNu)
        {
            mesaje.push_back(m);
            // Only a question is answered with raspuns. A plain notice returns true whatever the
            // test has chosen, so a test that declines the question does not refuse the closing
            // notice as well.
            return daNu ? raspuns : true;
        };
        Exec("INSERT INTO npart (codpart, den_part) VALUES (98200, 'Client contracte'), (98201, 'Alt client')");
        Exec("INSERT INTO nagenda (codagenda, codpart, obs) VALUES (98210, 98200, 'Sediu central')");
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98001, 'Grau', '0')");
        // Two objects of one article, so a look-up by object can be told from one by article.
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98011, 98001, 'Grau panificatie'), "
             "(98012, 98001, 'Grau furajer')");
        Exec("INSERT INTO num (codum, den_um) VALUES (98901, 'kg') ON CONFLICT DO NOTHING");
        // The ratio divides: 100 in unit 98910 are 100 / 10 = 10 base units.
        Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (98910, 98901, 'sac10', 10)");
    }
    // Runs in the reverse sense of the set-up: hooks first, then the module, the constants and the
    // working month, and the base fixture last, since the module and constants were built on its
    // connection.
    void TearDown() override
    {
        // The lambdas captured this fixture, so a hook left in place would call into a destroyed
        // object in the next test.
        ContractCautariMesaj = nullptr;
        PrelungireMesaj = nullptr;
        qlvdata::Hooks().ShowMessage = vechiMesaj;
        // The view belongs to a test or to a derived fixture, not to the module, so the module is
        // detached from it before being released.
        if (ContractDB)
            ContractDB->Contract->SetCurrentView(nullptr);
        // Repeated until the pointer is null, so the teardown does not depend on how many times
        // the module was allocated.
        while (ContractDB)
            TQlvDBModule::ReleaseModule(ContractDB);
        // KConst is a plain pointer into konst. It is cleared before the object goes, so it does
        // not dangle.
        KConst = nullptr;
        konst.reset();
        delete g_AnLuna;
        // LunaLucru allocates only when this pointer is null, so a stale value would be reused
        // after the delete.
        g_AnLuna = nullptr;
        DataFixture::TearDown();
    }
    void Exec(const String &s) { conn->ExecSQL(s); }
    String Val(const String &s) { return Scalar(conn, s); }
    // A saved contract of type tip with one line per (line code, article, quantity, price) given.
    void Contract(int64_t cod, int tip, const char *start, const char *stop, const String &alte = String())
    {
        // The start date serves as document date too, and the number is derived from the code:
        // 98700 gives 98700 % 1000 + 1 = 701. Subunit 2 matches the one set on the session, and
        // partner 98200 comes from SetUp.
        Exec("INSERT INTO contract (codcontract, tipdoc, subunitatea, datadoc, datastart, datastop, partener, anulat, "
             "operat, activ, tipcontract, seriadoc, nrdoc, moneda, tipdobanda) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(tip) + ", 2, DATE '" + start + "', DATE '" + start + "', DATE '" + stop +
             "', 98200, 0, 1, 1, 1, 'S', " + IntToStr(cod % 1000 + 1) + ", 0, 0)");
        // alte is the body of a SET clause, applied after the insert, so it overrides the defaults
        // above, as with "moneda = 2, tipdobanda = 1".
        if (!alte.isEmpty())
            Exec("UPDATE contract SET " + alte + " WHERE codcontract = " + IntToStr(cod));
    }
    // umsec is pasted in as SQL text rather than bound, which lets a caller pass either a unit
    // code or the word NULL. The default object is 98011.
    void Linie(int64_t cod, int64_t contract, double cant, double pret, const String &umsec = "NULL",
               int64_t obiect = 98011)
    {
        Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, pret, umsec, indexlocal, "
             "sediulivrare, tippret) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(contract) + ", " + IntToStr(obiect) + ", " + FloatToStr(cant) + ", " +
             FloatToStr(pret) + ", " + umsec + ", 1, 98210, 5)");
    }
    // One threshold row of a line: from valmin upwards, the index parametru takes corectie off the
    // price as an amount, and proc per cent of the price besides.
    void Corectie(int64_t cod, int64_t linie, int parametru, double valmin, double corectie, double proc = 0)
    {
        Exec("INSERT INTO contractx (codcontractx, codcontract1, parametru, valmin, corectiepu, procpu) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(linie) + ", " + IntToStr(parametru) + ", " + FloatToStr(valmin) + ", " +
             FloatToStr(corectie) + ", " + FloatToStr(proc) + ")");
    }
    // The session's constants, with the bank of the contract prices' rates.
    void Constante(const String &banca)
    {
        // The constant is in the table before TKConst is created. Deletion::Modul follows the same
        // order and writes its own constants before calling this.
        ScrieConstanta(conn, 83190, "BancaCursPUV", banca);
        // March 2024 is set on the server and in the client's VS, so both sides work in the same
        // month.
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        konst = std::make_unique<TKConst>(nullptr, conn);
        KConst = konst.get();
        konst->QuietMode = true;
    }
    void LunaLucru(int an, int luna)
    {
        // A second call in the same test reuses the object and only moves the month. TearDown
        // frees it.
        if (!g_AnLuna)
            g_AnLuna = new TAnLunaObj;
        TAnLuna l;
        l.An = an;
        l.Luna = luna;
        g_AnLuna->SetLucru(l);
    }
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> konst;
    // Messages in order of arrival. They pile up over a whole test, so a test that counts them in
    // a later step clears the vector first.
    std::vector<String> mesaje;
    // The answer given to the next yes/no question. Tests change it before the call they want
    // declined.
    bool raspuns = true;
    std::function<int(const String &, const String &, qlvdata::TMsgDlgKind)> vechiMesaj;
};

// The measured quality indices of one delivery: columns 2 to 16 hold parameters 1 to 15.
struct Indici
{
    // Builds the single row the price function reads. With {{1, 7}} column 2 holds 7 and the other
    // columns hold 0.
    explicit Indici(std::initializer_list<std::pair<int, double>> Valori)
    {
        for (int i = 0; i < 17; ++i)
            t.FieldDefs().Add("C" + IntToStr(i), ftFloat, 0);
        t.CreateDataSet();
        t.Append();
        // Unmeasured parameters read as 0 rather than null, so a threshold of 0 would apply to
        // them too, while thresholds of 5 or 10 do not.
        for (int i = 0; i < 17; ++i)
            t.Fields(i)->SetAsFloat(0);
        for (const auto &[p, v] : Valori)
            t.Fields(p + 1)->SetAsFloat(v);
        t.Post();
    }
    TMemTable t;
};
} // namespace

// Each line carries its own set of threshold rows, and the table of cases varies only the measured
// indices. The row that counts for a parameter is the highest threshold that does not exceed the
// measured value. The corrections of different parameters add up, and the result is in lei.
TEST_F(ContractDocs, APriceIsCorrectedByTheFirstThresholdNotAboveEachMeasuredIndexInTheLinesCurrency)
{
    // The bank code here must equal codbank in the rate inserted below, otherwise the euro lines
    // would find no rate.
    Constante("95");
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (2, 'EUR') ON CONFLICT DO NOTHING");
    // The rate 5 is stored under a day number counted from 30 December 1899 and dated 1 March. The
    // price is asked for 10 March, so the look-up has to accept the latest earlier rate.
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 95, DATE '2024-03-01' - DATE "
         "'1899-12-30', 5)");
    // lei, thresholds 10 / 5 / 0 on parameter 1 and 10 / 5 on parameter 2 (the 5 also a per cent of the price)
    Contract(98700, 10, "2024-01-01", "2024-12-31");
    Linie(98701, 98700, 10, 100);
    Corectie(98711, 98701, 1, 10, 3);
    Corectie(98712, 98701, 1, 5, 2);
    Corectie(98713, 98701, 1, 0, 1);
    Corectie(98714, 98701, 2, 10, 4);
    // With index 2 at 6 this row takes 4 plus 10 per cent of 100. Together with the 1 from
    // parameter 1 at value 3, the price is 100 - 1 - 4 - 10 = 85.
    Corectie(98715, 98701, 2, 5, 4, 10);
    // euro: corrections in lei (TipDobanda 1) or in euro (0)
    Contract(98720, 10, "2024-01-01", "2024-12-31", "moneda = 2, tipdobanda = 1");
    Linie(98721, 98720, 10, 100);
    // The correction of 2 is already in lei, so it comes off after conversion: 100 * 5 - 2 = 498.
    Corectie(98722, 98721, 1, 5, 2);
    Contract(98730, 10, "2024-01-01", "2024-12-31", "moneda = 2, tipdobanda = 0");
    Linie(98731, 98730, 10, 100);
    // Here the correction is in euro and is converted as well: (100 - 2) * 5 = 490.
    Corectie(98732, 98731, 1, 5, 2);
    // corrections beyond the price
    Contract(98740, 10, "2024-01-01", "2024-12-31");
    Linie(98741, 98740, 10, 10);
    // A correction of 50 on a price of 10 would give -40. The expected result is held at 0.
    Corectie(98742, 98741, 1, 0, 50);

    struct Caz
    {
        const char *Ce;
        int64_t Linie;
        std::vector<std::pair<int, double>> Masurat;
        // Passes a null index table, which skips the corrections and leaves the price at the rate:
        // 100 * 5 = 500.
        bool FaraIndici;
        double Pret;
    };
    const Caz cazuri[] = {
        {"7 takes the threshold-5 row only", 98701, {{1, 7}}, false, 98},
        {"3 takes the threshold-0 row", 98701, {{1, 3}}, false, 99},
        {"10 is not above 10: the threshold-10 row", 98701, {{1, 10}}, false, 97},
        {"thresholds 10 and 5 with 3 add nothing", 98701, {{1, 3}, {2, 3}}, false, 99},
        {"a per cent of the price besides the amount", 98701, {{1, 3}, {2, 6}}, false, 85},
        {"euro, corrections stated in lei", 98721, {{1, 7}}, false, 498},
        {"euro, corrections in euro times the rate", 98731, {{1, 7}}, false, 490},
        {"corrections above the price give 0", 98741, {{1, 1}}, false, 0},
        {"no index table: the price at the rate", 98731, {{1, 7}}, true, 500},
        {"an unknown line", 98799, {{1, 7}}, false, 0},
    };
    for (const Caz &c : cazuri)
    {
        // A new row for each case, so no index measured in one case carries over to the next.
        Indici ind({});
        for (const auto &[p, v] : c.Masurat)
        {
            ind.t.Edit();
            ind.t.Fields(p + 1)->SetAsFloat(v);
            ind.t.Post();
        }
        EXPECT_NEAR(GetPretContr1(c.Linie, EncodeDate(2024, 3, 10), c.FaraIndici ? nullptr : &ind.t), c.Pret, 1e-9)
            << c.Ce;
    }
}

// Covers the look-ups other documents make from a line code, or from partner, object and date. The
// output arguments start with odd values, so that a value set to zero can be told from one left
// untouched.
TEST_F(ContractDocs, ALineNamesItsContractAndASubscriptionCoversAPartnersArticleAtADate)
{
    Contract(98700, 27, "2024-01-01", "2024-12-31");
    Linie(98701, 98700, 1, 10);
    // Contract code 0 stands for a line attached to no contract.
    Linie(98702, 0, 1, 10);
    Contract(98750, 34, "2024-03-01", "2024-06-30");
    // The document date is moved away from the start date, so the expected text "AB 12/20.02.2024"
    // can only come from datadoc.
    Exec("UPDATE contract SET seriadoc = 'AB', nrdoc = 12, datadoc = DATE '2024-02-20' WHERE codcontract = 98750");
    Linie(98751, 98750, 1, 10, "NULL", 98012);

    int64_t cod = 55;
    EXPECT_TRUE(ExistaContract(98701, cod));
    EXPECT_EQ(cod, 98700);
    cod = 55;
    // The line exists, so the output is overwritten with its contract code, 0. For a line that
    // does not exist the output keeps 55, which means a caller must look at the result before
    // using it.
    EXPECT_FALSE(ExistaContract(98702, cod)) << "a line whose contract column is empty";
    EXPECT_EQ(cod, 0);
    cod = 55;
    EXPECT_FALSE(ExistaContract(98799, cod)) << "no such line";
    EXPECT_EQ(cod, 55) << "left as it was";
    EXPECT_EQ(GetContractFromContract1(98701), 98700);
    EXPECT_EQ(GetContractFromContract1(98799), 0);

    struct Caz
    {
        const char *Ce;
        int64_t Part, Obiect;
        const char *Data;
        int64_t Linie;
        const char *Text;
    };
    const Caz cazuri[] = {
        {"in force", 98200, 98012, "15.04.2024", 98751, "AB 12/20.02.2024"},
        {"its last day", 98200, 98012, "30.06.2024", 98751, "AB 12/20.02.2024"},
        {"before its start", 98200, 98012, "29.02.2024", 0, "...nedefinit..."},
        {"another partner", 98201, 98012, "15.04.2024", 0, "...nedefinit..."},
        {"another article", 98200, 98011, "15.04.2024", 0, "...nedefinit..."},
    };
    for (const Caz &c : cazuri)
    {
        // Starting from 77 and "x" shows that a miss overwrites both outputs, unlike
        // ExistaContract for an unknown line.
        int64_t linie = 77;
        String text = "x";
        GetInfoContrAb(c.Part, c.Obiect, c.Data, linie, text);
        EXPECT_EQ(linie, c.Linie) << c.Ce;
        EXPECT_EQ(text.toStdString(), c.Text) << c.Ce;
    }
    // a commercial contract of the same partner and article is no subscription
    Contract(98760, 27, "2024-03-01", "2024-06-30");
    Linie(98761, 98760, 1, 10, "NULL", 98011);
    int64_t linie = 77;
    String text;
    // Object 98011 is now on lines in force on that date, but their contracts are of type 27. Only
    // type 34 counts, so the line comes back as 0.
    GetInfoContrAb(98200, 98011, "15.04.2024", linie, text);
    EXPECT_EQ(linie, 0);
}

// The result is the contracted quantity less the accepted quantities of all order lines pointing
// at the contract line, each first divided by its unit's ratio. It may be negative, and then a
// warning is raised as well.
TEST_F(ContractDocs, TheOpenQuantityCountsEveryAcceptedOrderLineInTheBaseUnitAndWarnsWhenOverdrawn)
{
    // 100 in a unit of ratio 10: 10 base units
    Contract(98700, 27, "2024-01-01", "2024-12-31");
    Linie(98701, 98700, 100, 10, "98910");
    EXPECT_DOUBLE_EQ(GetComandatContr1(98701, "Grau panificatie", "kg"), 10) << "nothing ordered";
    Exec("INSERT INTO comanda (codcomanda, tipdoc, partener) VALUES (98800, 22, 98200)");
    // 8 accepted in a unit without a ratio row: counted at ratio 1, not dropped
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codcontract1, cantacceptat, umsec) VALUES (98801, 98800, 98701, 8, NULL)");
    // 10 contracted less 8 accepted. A missing unit means ratio 1, so dropping the line would
    // wrongly leave 10.
    EXPECT_DOUBLE_EQ(GetComandatContr1(98701, "Grau panificatie", "kg"), 2);
    EXPECT_TRUE(mesaje.empty());
    // 40 more in sacks of 10: 4 base units, 12 in all
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codcontract1, cantacceptat, umsec) VALUES (98802, 98800, 98701, 40, 98910)");
    // 10 - 8 - 40 / 10 = -2. The overdraft is returned as it is, not cut off at 0, and this is the
    // first call that warns.
    EXPECT_DOUBLE_EQ(GetComandatContr1(98701, "Grau panificatie", "kg"), -2);
    ASSERT_EQ(mesaje.size(), 1u);
    // the amount in the session's number format (a decimal comma)
    EXPECT_EQ(mesaje[0].toStdString(), "Depasire cantitate contractata##Grau panificatie##-2,00 kg#");
    // an order line in a unit code with no row at all counts at ratio 1 too
    Exec("UPDATE comanda1 SET umsec = 98999 WHERE codcomanda1 = 98801");
    // Unit 98999 has no row in the unit table, so the 8 still count as 8 and the total stays at
    // -2.
    EXPECT_DOUBLE_EQ(GetComandatContr1(98701, "Grau panificatie", "kg"), -2);
    // a contract by article classes reads its quantity in the base unit
    Exec("UPDATE contract SET tiparticol = 1 WHERE codcontract = 98700");
    // With tiparticol 1 the contracted 100 is no longer divided by the line's ratio, while the
    // ordered quantities still are: 100 - (8 + 4) = 88.
    EXPECT_DOUBLE_EQ(GetComandatContr1(98701, "Grau panificatie", "kg"), 100 - 12);
    EXPECT_DOUBLE_EQ(GetComandatContr1(98799, "x", "kg"), 0) << "an unknown line";
}

// IntervalValid receives only the line. The contract's dates and the working month come from the
// module in ContractDB, so the module has to stand on the right contract before the first call.
TEST_F(ContractDocs, ALineIsInForceInTheMonthsOfItsOwnOrItsContractsDates)
{
    Contract(98700, 10, "2024-03-15", "2024-04-10");
    TQlvDBModule::AllocModule(ContractDB, ContractClass, conn);
    TContractDB *m = ContractDB;
    // Captured by reference in LunaLucru, so a case changes the working month simply by assigning
    // luna.
    int an = 2024, luna = 3;
    m->LunaLucru = [&](int32_t &a, int32_t &l)
    {
        a = an;
        l = luna;
    };
    m->Mesaj = [this](const String &s, const String &, int32_t, bool)
    {
        mesaje.push_back(s);
        return true;
    };
    // The tag matches the tipdoc given to the contract, as it does wherever these tests open the
    // module.
    m->SetTag(10);
    BrowseList list(conn, "SELECT codcontract FROM contract ORDER BY codcontract", "PKG_CONTRACT");
    m->Contract->SetConnection(conn);
    m->Contract->SetCurrentView(&list);
    m->Contract->Open();
    // Moving the list moves the module's current contract. The assertion on the contract code then
    // confirms that the module followed.
    ASSERT_TRUE(list.Go(98700));
    ASSERT_EQ(m->Contract->Fields(hc::CodContract)->AsLargeInt(), 98700);

    // A stand-alone line with the same column positions as the module's line dataset. It only
    // needs to reach as far as DataStop, and only the two date columns need a date type.
    TMemTable l;
    for (int i = 0; i <= lc::DataStop; ++i)
        l.FieldDefs().Add("C" + IntToStr(i), i == lc::DataStart || i == lc::DataStop ? ftDate : ftFloat, 0);
    l.CreateDataSet();
    l.Append();
    l.Post();
    auto linie = [&](TDateTime start, TDateTime stop)
    {
        l.Edit();
        l.Fields(lc::DataStart)->SetAsDateTime(start);
        l.Fields(lc::DataStop)->SetAsDateTime(stop);
        l.Post();
    };
    struct Caz
    {
        const char *Ce;
        TDateTime Start, Stop;
        int Luna;
        bool Valid;
    };
    // A zero date means the line has none of its own, and the contract's date is used for that
    // end.
    const TDateTime nimic(0);
    // Each end of the interval is chosen separately. A line starting in May without its own stop
    // takes the contract's stop in April, so the interval is empty and even May is refused. With a
    // stop of 30 June, May is accepted although the contract has ended.
    const Caz cazuri[] = {
        {"no dates, the contract's first month", nimic, nimic, 3, true},
        {"no dates, the contract's last month (days do not count)", nimic, nimic, 4, true},
        {"no dates, before the contract", nimic, nimic, 2, false},
        {"no dates, after the contract", nimic, nimic, 5, false},
        {"its own start in May, in April", EncodeDate(2024, 5, 1), nimic, 4, false},
        {"its own start in May, in May past the contract's stop", EncodeDate(2024, 5, 1), nimic, 5, false},
        {"its own start and stop, in May", EncodeDate(2024, 5, 1), EncodeDate(2024, 6, 30), 5, true},
    };
    for (const Caz &c : cazuri)
    {
        linie(c.Start, c.Stop);
        luna = c.Luna;
        EXPECT_EQ(IntervalValid(&l), c.Valid) << c.Ce;
    }
    EXPECT_TRUE(mesaje.empty()) << "outside land lease nobody is told";
    // The flag changes only whether a refusal is announced. May is past the contract's stop and
    // gives one message. April is accepted and adds none, so the count stays at 1.
    m->isArenda = true;
    linie(nimic, nimic);
    luna = 5;
    EXPECT_FALSE(IntervalValid(&l));
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0].toStdString(), "Contractul nu este activ in luna de lucru!``");
    luna = 4;
    EXPECT_TRUE(IntervalValid(&l));
    EXPECT_EQ(mesaje.size(), 1u);
}

// Pure date arithmetic, so it runs without the database fixture. A last day of the month maps to
// the last day of the target month, and any other day is kept unless the target month is too short
// for it.
TEST(ContractExtension, AStopDateMovesByItsMonthsAndAMonthsLastDayStaysTheLastDay)
{
    struct Caz
    {
        TDateTime Stop;
        int Luni;
        TDateTime Nou;
    };
    // 28 February 2023 is a month's end and becomes 29 February 2024, while 28 February 2024 is
    // not and becomes 28 March. 30 January is no month's end either, but is cut to 29 February
    // because that month has no 30th.
    const Caz cazuri[] = {
        {EncodeDate(2024, 1, 31), 1, EncodeDate(2024, 2, 29)},
        {EncodeDate(2024, 1, 30), 1, EncodeDate(2024, 2, 29)},
        {EncodeDate(2023, 2, 28), 12, EncodeDate(2024, 2, 29)},
        {EncodeDate(2024, 4, 30), 1, EncodeDate(2024, 5, 31)},
        {EncodeDate(2024, 11, 15), 3, EncodeDate(2025, 2, 15)},
        {EncodeDate(2024, 2, 28), 1, EncodeDate(2024, 3, 28)},
        {EncodeDate(2024, 12, 31), 12, EncodeDate(2025, 12, 31)},
    };
    // Compared as text so that a failure shows readable dates.
    for (const Caz &c : cazuri)
        EXPECT_EQ(DateToStr(DataPrelungita(c.Stop, c.Luni)).toStdString(), DateToStr(c.Nou).toStdString())
            << DateToStr(c.Stop).toStdString() << " + " << c.Luni;
}

namespace
{
// Adds subscriptions with a ready-made invoicing schedule, and readers that turn a contract's stop
// date or its schedule into one comparable string.
class Extension : public ContractDocs
{
protected:
    // A subscription billed monthly at location 98210 (one line of 100) whose schedule holds a period ending in
    // each month from its start to its stop; the last period is invoiced.
    void Abonament(int64_t cod, const char *start, const char *stop, const String &prel)
    {
        // prel is SQL text, so a test can pass NULL for an empty number of months.
        Contract(cod, 34, start, stop, "autoprelungire = 1, luniprelungire = " + prel + ", perfact = 1, zifact = 0");
        Linie(cod + 1, cod, 1, 100);
        // One row per calendar month touched, with codes built from the contract: 98600 gives
        // 9860001, 9860002 and so on. Starting the series at the first of the month makes sure
        // that the month of the stop date gets a row.
        Exec("INSERT INTO contract2 (codcontract2, codcontract, data, datastop, suma, sediulivrare, indexlocal, "
             "facturat, coddoc) SELECT " +
             IntToStr(cod) + " * 100 + row_number() OVER (), " + IntToStr(cod) +
             ", m, (m + interval '1 month' - interval '1 day')::date, 100, 98210, row_number() OVER (), 0, 0 FROM "
             "generate_series(date_trunc('month', DATE '" +
             start + "'), DATE '" + stop + "', interval '1 month') m");
        // A contract that stops in mid-month has its last period cut to that day: for 15 November,
        // a period ending on the 30th becomes one ending on the 15th. That last period is also
        // marked as invoiced under document 555, which later shows whether an extension preserved
        // it.
        Exec("UPDATE contract2 SET datastop = LEAST(datastop, DATE '" + String(stop) +
             "'), facturat = CASE WHEN datastop >= DATE '" + String(stop) + "' THEN 1 ELSE 0 END, coddoc = CASE WHEN "
             "datastop >= DATE '" + String(stop) + "' THEN 555 ELSE 0 END WHERE codcontract = " + IntToStr(cod));
    }
    // The connection is a parameter so that a test can read through another session, which sees
    // only committed changes.
    String Stop(TQlvSQLConnection *c, int64_t cod)
    {
        return Scalar(c, "SELECT to_char(datastop, 'dd.mm.yyyy') FROM contract WHERE codcontract = " + IntToStr(cod));
    }
    // One "stop:amount:invoiced:document" group per period, ordered by date, so a single
    // comparison covers the number of periods and their contents.
    String Grafic(TQlvSQLConnection *c, int64_t cod)
    {
        return Scalar(c, "SELECT string_agg(to_char(datastop, 'dd.mm.yyyy') || ':' || suma::numeric(15,2) || ':' || "
                         "COALESCE(facturat, 0) || ':' || COALESCE(coddoc, 0), ' ' ORDER BY datastop) FROM contract2 "
                         "WHERE codcontract = " +
                             IntToStr(cod));
    }
    std::vector<int64_t> Selectate()
    {
        TQlvDBSQLTable *q = nullptr;
        // GetContratePrel creates the table and returns it through the argument. The caller owns
        // it, hence the unique_ptr on the next line.
        GetContratePrel(q);
        std::unique_ptr<TQlvDBSQLTable> p(q);
        std::vector<int64_t> r;
        for (q->First(); !q->Eof(); q->Next())
            r.push_back(q->Fields(0)->AsLargeInt());
        // The tests are about which contracts are selected, not in what order.
        std::sort(r.begin(), r.end());
        return r;
    }
};
} // namespace

// Each contract differs from the selectable 98600 in one respect, so a wrong result points at the
// condition that failed.
TEST_F(Extension, OnlyMarkedContractsEndingByTheWorkingMonthWhoseScheduleReachesTheirLastMonthAreSelected)
{
    LunaLucru(2024, 3);
    Abonament(98600, "2024-01-01", "2024-03-31", "1");  // ends in the working month
    Abonament(98610, "2023-10-01", "2023-12-31", "2");  // ends earlier
    Abonament(98620, "2024-02-01", "2024-04-30", "1");  // ends the month after
    Abonament(98630, "2024-01-01", "2024-03-31", "0");  // no months
    Abonament(98640, "2024-01-01", "2024-03-31", "NULL"); // empty months
    Abonament(98650, "2024-01-01", "2024-03-31", "1");
    Exec("UPDATE contract SET autoprelungire = 0 WHERE codcontract = 98650"); // not marked
    Abonament(98660, "2024-01-01", "2024-03-31", "1");
    Exec("DELETE FROM contract2 WHERE codcontract = 98660 AND datastop >= DATE '2024-03-01'"); // schedule short
    Abonament(98670, "2024-01-01", "2024-03-31", "1");
    Exec("UPDATE contract SET tipdoc = 27 WHERE codcontract = 98670"); // any type
    // 98610 shows that an end before the working month still qualifies, and 98670 that the
    // document type plays no part. 98660 is left out because its last remaining period ends in
    // February while the contract ends in March.
    EXPECT_EQ(Selectate(), (std::vector<int64_t>{98600, 98610, 98670}));
}

// Goes through the closing's own entry point, not PrelungireContracte directly, and covers a
// month's end, a leap year and a mid-month stop in a single run.
TEST_F(Extension, TheMonthEndClosingExtendsEachContractAndAddsItsPeriodsKeepingTheInvoicedOnes)
{
    // November 2024 is late enough for all three contracts to have ended by the working month.
    LunaLucru(2024, 11);
    Abonament(98600, "2024-01-01", "2024-01-31", "1");
    Abonament(98610, "2023-02-01", "2023-02-28", "12");
    Abonament(98620, "2024-11-01", "2024-11-15", "3");

    raspuns = true;
    TInchideri inchideri;
    inchideri.DoPrelungireContrAbon();
    ASSERT_FALSE(mesaje.empty());
    // The question comes first and the notice last. What may arrive between them is not checked.
    EXPECT_EQ(mesaje.front().toStdString(), "Pornesc prelungirea automata a contractelor?");
    EXPECT_EQ(mesaje.back().toStdString(), "Procedura s-a incheiat cu succes");

    // A second session sees only committed rows, so the checks below also prove that the run
    // committed its work.
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    EXPECT_EQ(Stop(b, 98600).toStdString(), "29.02.2024");
    EXPECT_EQ(Grafic(b, 98600).toStdString(), "31.01.2024:100.00:1:555 29.02.2024:100.00:0:0")
        << "the invoiced January kept, February added";
    // The number of months follows the new interval, January and February.
    EXPECT_EQ(Scalar(b, "SELECT nrluni FROM contract WHERE codcontract = 98600").toStdString(), "2");
    EXPECT_EQ(Stop(b, 98610).toStdString(), "29.02.2024");
    // The one invoiced period of February 2023 plus 12 new ones makes 13. The sum of 1 shows that
    // the old period kept its mark and that the new ones are not invoiced.
    EXPECT_EQ(Scalar(b, "SELECT count(*) || ' ' || to_char(max(datastop), 'dd.mm.yyyy') || ' ' || "
                        "sum(COALESCE(facturat, 0)) FROM contract2 WHERE codcontract = 98610")
                  .toStdString(),
              "13 29.02.2024 1");
    EXPECT_EQ(Stop(b, 98620).toStdString(), "15.02.2025");
    // The invoiced period still ends on 15 November and is not stretched to the month's end, so
    // the next period ends on 31 December. The final one is cut at the new stop, 15 February.
    EXPECT_EQ(Grafic(b, 98620).toStdString(),
              "15.11.2024:100.00:1:555 31.12.2024:100.00:0:0 31.01.2025:100.00:0:0 15.02.2025:100.00:0:0");
    b->Close();
}

// Runs three times on one contract: declined, unasked, and with nothing left to select. The
// closing notice means that the run ended, not that anything was extended.
TEST_F(Extension, ADeclinedOrEmptyRunChangesNothingAndStillEndsWithItsNotice)
{
    LunaLucru(2024, 3);
    Abonament(98600, "2024-01-01", "2024-03-31", "1");
    raspuns = false;
    PrelungireContracte(true);
    EXPECT_EQ(Stop(conn, 98600).toStdString(), "31.03.2024");
    // The question and the notice. Declining suppresses the work, not the notice.
    ASSERT_EQ(mesaje.size(), 2u);
    EXPECT_EQ(mesaje.back().toStdString(), "Procedura s-a incheiat cu succes");

    // without asking: nobody is asked, the contract is extended
    mesaje.clear();
    PrelungireContracte(false);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0].toStdString(), "Procedura s-a incheiat cu succes");
    EXPECT_EQ(Stop(conn, 98600).toStdString(), "30.04.2024");

    // nothing selected: no question either
    mesaje.clear();
    LunaLucru(2024, 3);
    // The previous run moved the stop to 30 April, past the working month of March. The selection
    // is therefore empty, and no question is asked even though asking is requested.
    PrelungireContracte(true);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0].toStdString(), "Procedura s-a incheiat cu succes");
}

// The contract is put in edit mode by a second module on a second session, and the run on the
// first session then has to fail on it. The exception must reach the caller, since a swallowed one
// would let the success notice through.
TEST_F(Extension, AContractHeldOpenInAnotherSessionStopsTheRunWithoutTheSuccessNotice)
{
    LunaLucru(2024, 3);
    Abonament(98600, "2024-01-01", "2024-03-31", "1");
    TQlvSQLConnection *b = NewConnection("DEMO", "ana");
    b->Open();
    b->VS.g_UserID = 2;
    b->VS.g_Subunitate = 2;
    // The second module is built and opened while the global points at b. The global goes back to
    // conn before the run, otherwise the run would work in the session that holds the contract.
    Qlv32_MainSQLConnection = b;
    auto mb = std::make_unique<TContractDB>(nullptr, b);
    mb->SetTag(34);
    mb->Mesaj = [](const String &, const String &, int32_t, bool) { return true; };
    BrowseList listB(b, "SELECT codcontract FROM contract ORDER BY codcontract", "PKG_CONTRACT");
    mb->Contract->SetConnection(b);
    mb->Contract->SetCurrentView(&listB);
    mb->Contract->Open();
    ASSERT_TRUE(listB.Go(98600));
    // Puts the contract in edit mode under b, and it stays held until NetCancel below.
    mb->Contract->NetEdit();
    Qlv32_MainSQLConnection = conn;

    EXPECT_ANY_THROW(PrelungireContracte(false));
    for (const String &s : mesaje)
        EXPECT_NE(s.toStdString(), "Procedura s-a incheiat cu succes");
    // The edit is cancelled, the view detached and the module destroyed in that order. The
    // explicit reset matters because listB was declared after mb and would be destroyed first at
    // the end of the scope.
    mb->Contract->NetCancel();
    mb->Contract->SetCurrentView(nullptr);
    mb.reset();
    EXPECT_EQ(Stop(b, 98600).toStdString(), "31.03.2024") << "the held contract is not saved";
    b->Close();
}

namespace
{
// The Trace2 service on loopback: it logs on (or refuses to), deletes order lines (or refuses one) and records the
// ids it deleted.
struct Trace2Dublura
{
    // Requests may be handled on a thread other than the test's, so the recorded vectors are
    // written and read under this lock.
    std::mutex m;
    // sterse holds only the ids whose deletion was accepted. cereri holds the function name of
    // every request, refused ones included.
    std::vector<std::string> sterse, cereri;
    bool refuzLogin = false;
    std::string refuzSterge;
    // Declared after the members its handler uses, so they exist before the server starts and
    // outlive it at destruction.
    platform::LoopbackHttpServer server{[this](const platform::HttpServerRequest &r)
                                        {
                                            std::lock_guard<std::mutex> g(m);
                                            const QUrlQuery q(QUrl(r.Target).query());
                                            const std::string fn = q.queryItemValue("function").toStdString();
                                            cereri.push_back(fn);
                                            platform::HttpServerResponse resp;
                                            if (fn == "trace2.startSession")
                                                resp.Body = refuzLogin
                                                                ? R"([{"answer":"ERROR","descr":"Login gresit"}])"
                                                                : R"([{"answer":"OK","content":{"skey":"K9"}}])";
                                            else if (fn == "trace2.fnAuftraege.delete")
                                            {
                                                const std::string id = q.queryItemValue("orderID").toStdString();
                                                // A deletion passes only with the forced flag and
                                                // with the session key handed out at logon, so an id
                                                // in sterse also proves that the client logged on
                                                // and sent both.
                                                if (id == refuzSterge || q.queryItemValue("forced") != "true" ||
                                                    q.queryItemValue("skey") != "K9")
                                                    resp.Body = R"([{"answer":"ERROR","descr":"Comanda blocata"}])";
                                                else
                                                {
                                                    sterse.push_back(id);
                                                    resp.Body = R"([{"answer":"OK","content":{}}])";
                                                }
                                            }
                                            return resp;
                                        }};
    // Redirects the client to the loopback server, so a test creates this object before anything
    // can call the service.
    Trace2Dublura() { Trace2ServiceUrl = server.BaseUrl(); }
    std::vector<std::string> Sterse()
    {
        // Locks and returns a copy, which the test can compare while the server keeps running.
        std::lock_guard<std::mutex> g(m);
        return sterse;
    }
    size_t Cereri()
    {
        std::lock_guard<std::mutex> g(m);
        return cereri.size();
    }
};

// Opens the module with fixed dates and canned answers, then reduces deleting and saving to a
// returned string: empty for success, otherwise the message of the refusal.
class Deletion : public ContractDocs
{
protected:
    // The module over the contracts list, with the firm's constants (Trace2 among them) as the session reads them.
    void Modul(const String &trace2)
    {
        ScrieConstanta(conn, 83191, "Trace2", trace2);
        ScrieConstanta(conn, 83192, "Trace2_User", "contracte");
        ScrieConstanta(conn, 83193, "Trace2_Password", "s3cret");
        ScrieConstanta(conn, 83194, "CarnetContrCli", "2");
        Constante("95");
        // The module is created after the constants are in place, because the Trace2 setting
        // decides whether it keeps its id lists.
        TQlvDBModule::AllocModule(ContractDB, ContractClass, conn);
        m = ContractDB;
        m->SetTag(27);
        // Both the working and the current month are fixed at March 2024, so a regularisation
        // dated 29 February falls in a closed month whatever day the test runs.
        m->LunaLucru = [](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = 3;
        };
        m->LunaCurenta = [](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = 3;
        };
        m->Acum = []() { return EncodeDate(2024, 3, 15); };
        m->SubunitateDoc = []() -> int64_t { return 2; };
        m->SubunitateSesiune = []() -> int64_t { return 2; };
        m->AreClaseDedicate = []() { return false; };
        m->ValidareCredit = [](TDataSet *, bool) { return true; };
        // As with PrelungireMesaj, only questions depend on raspuns, and notices are accepted.
        m->Mesaj = [this](const String &s, const String &, int32_t, bool daNu)
        {
            mesaje.push_back(s);
            return daNu ? raspuns : true;
        };
        // Kept as a member rather than a local, so it still exists when TearDown detaches the
        // module from it.
        list = std::make_unique<BrowseList>(conn, "SELECT codcontract FROM contract ORDER BY codcontract",
                                            "PKG_CONTRACT");
        m->Contract->SetConnection(conn);
        m->Contract->SetCurrentView(list.get());
        m->Contract->Open();
    }
    // Contract cod of type 27 with lines cod+1 ... cod+n, each exported under id 7000 + its number.
    void Exportat(int64_t cod, int n)
    {
        Contract(cod, 27, "2024-01-01", "2024-12-31", "codlocatie = 98210");
        for (int i = 1; i <= n; ++i)
        {
            // Odd lines take object 98011 and even ones 98012, so neighbouring lines differ.
            Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, pret, indexlocal, sediulivrare, "
                 "tippret) VALUES (" +
                 IntToStr(cod + i) + ", " + IntToStr(cod) + ", " + (i % 2 ? "98011" : "98012") + ", 1, 10, " +
                 IntToStr(i) + ", 98210, 5)");
            Exec("INSERT INTO contractc1 (codcontractc1, codcontract1, idtrace2) VALUES (" + IntToStr(cod * 10 + i) +
                 ", " + IntToStr(cod + i) + ", " + IntToStr(7000 + i) + ")");
        }
    }
    // Deletes the contract through the module; the message of a refusal, empty when deleted.
    String Sterge(int64_t cod)
    {
        // The contract was usually inserted by SQL after the list was read, so the list must be
        // reloaded before it can be positioned on it.
        list->Reload();
        EXPECT_TRUE(list->Go(cod));
        // Cleared so that the returned text and later counts concern this deletion alone.
        mesaje.clear();
        try
        {
            m->Contract->NetDelete();
        }
        catch (const EAbort &)
        {
            // A refusal that gave no message still returns a non-empty string, so it cannot be
            // taken for success. Exceptions other than EAbort are not caught and fail the test.
            return mesaje.empty() ? String("<abort>") : mesaje.back();
        }
        return String();
    }
    // Saves the edited contract; the last message of a refusal, empty when saved.
    String Salveaza()
    {
        mesaje.clear();
        try
        {
            m->Contract->NetPost();
        }
        catch (const EAbort &)
        {
            return mesaje.empty() ? String("<abort>") : mesaje.back();
        }
        // A post may return without an exception and still leave the record in edit mode, so the
        // state is checked before success is reported.
        return m->Contract->NetState() == dsNetBrowse ? String() : String("<nesalvat>");
    }
    bool Exista(int64_t cod)
    {
        // Read on a new connection, so a deletion that was not committed still counts as existing.
        TQlvSQLConnection *b = NewConnection();
        b->Open();
        const bool r = Scalar(b, "SELECT count(*) FROM contract WHERE codcontract = " + IntToStr(cod)) == "1";
        b->Close();
        return r;
    }
    // Scans of CONTRACTC1 counted by the server so far (this session's counts flushed first).
    int64_t Scanari()
    {
        Exec("SELECT pg_stat_force_next_flush()");
        return Val("SELECT COALESCE(seq_scan, 0) + COALESCE(idx_scan, 0) FROM pg_stat_user_tables WHERE relname = "
                   "'contractc1' AND schemaname = current_schema()")
            .toLongLong();
    }
    TContractDB *m = nullptr;
    std::unique_ptr<BrowseList> list;
};
} // namespace

// Two things stand in the way of a deletion. A row of type 2 dated before the working month blocks
// it outright, while linked invoices raise a question whose answer decides.
TEST_F(Deletion, AContractGoesUnlessItHasClosedRegularisationsOrTheUserKeepsItsInvoiceLinks)
{
    Modul("0");
    struct Caz
    {
        const char *Ce;
        // One VALUES tuple: offset added to the contract code, line type, date, linked document.
        // An empty string means that no row is inserted.
        String Randuri;
        bool Raspuns;
        const char *Mesaj;
        bool Sters;
    };
    // The dates 31 March and 29 February with type 2 fall on either side of the working month's
    // start. The same February date with type 1 is no obstacle, so the type matters as well as the
    // month.
    const Caz cazuri[] = {
        {"nothing linked", "", true, "", true},
        {"a regularisation of the current month", "(1, 2, DATE '2024-03-31', 0)", true, "", true},
        {"a regularisation of a closed month", "(1, 2, DATE '2024-02-29', 0)", true,
         "Exista regularizari pe luni inchise.", false},
        {"another row of a closed month", "(1, 1, DATE '2024-02-29', 0)", true, "", true},
        {"an invoice linked, the user keeps it", "(1, 1, DATE '2024-03-01', 55)", false,
         "Exista facturi legate de acest contract.#Rup legaturile?", false},
        {"an invoice linked, the user breaks the link", "(1, 1, DATE '2024-03-01', 55)", true,
         "Exista facturi legate de acest contract.#Rup legaturile?", true},
    };
    int64_t cod = 98600;
    for (const Caz &c : cazuri)
    {
        // A new contract for each case, from 98610 upwards, since an earlier one may be deleted or
        // still hold its rows.
        cod += 10;
        Contract(cod, 27, "2024-01-01", "2024-12-31");
        if (!c.Randuri.isEmpty())
            Exec("INSERT INTO contract0 (codcontract0, codcontract, tiplinie, data, coddoc) SELECT " + IntToStr(cod) +
                 " + x.a, " + IntToStr(cod) + ", x.b, x.c, x.d FROM (VALUES " + c.Randuri + ") x (a, b, c, d)");
        raspuns = c.Raspuns;
        const String r = Sterge(cod);
        EXPECT_EQ(Exista(cod), !c.Sters) << c.Ce;
        if (c.Sters)
        {
            EXPECT_TRUE(r.isEmpty()) << c.Ce << ": " << r.toStdString();
        }
        else
        {
            EXPECT_EQ(r.toStdString(), c.Mesaj) << c.Ce;
        }
        if (*c.Mesaj && c.Sters)
        {
            // When the contract was deleted Sterge returns nothing, so the question is looked for
            // in mesaje, where it must appear exactly once.
            EXPECT_EQ(std::count(mesaje.begin(), mesaje.end(), String(c.Mesaj)), 1) << c.Ce;
        }
    }
    // invoices on both the regularisation rows and the schedule: one question
    cod += 10;
    Contract(cod, 27, "2024-01-01", "2024-12-31");
    Exec("INSERT INTO contract0 (codcontract0, codcontract, tiplinie, data, coddoc) VALUES (" + IntToStr(cod + 1) +
         ", " + IntToStr(cod) + ", 1, DATE '2024-03-01', 55)");
    Exec("INSERT INTO contract2 (codcontract2, codcontract, data, datastop, coddoc) VALUES (" + IntToStr(cod + 1) +
         ", " + IntToStr(cod) + ", DATE '2024-03-01', DATE '2024-03-31', 56)");
    raspuns = true;
    EXPECT_TRUE(Sterge(cod).isEmpty());
    // Document 55 on a regularisation row and 56 on the schedule are two separate links, yet the
    // user is asked once for both.
    EXPECT_EQ(mesaje.size(), 1u);
    EXPECT_FALSE(Exista(cod));
    // only the schedule linked: asked too
    cod += 10;
    Contract(cod, 27, "2024-01-01", "2024-12-31");
    Exec("INSERT INTO contract2 (codcontract2, codcontract, data, datastop, coddoc) VALUES (" + IntToStr(cod + 1) +
         ", " + IntToStr(cod) + ", DATE '2024-03-01', DATE '2024-03-31', 56)");
    raspuns = false;
    EXPECT_EQ(Sterge(cod).toStdString(), "Exista facturi legate de acest contract.#Rup legaturile?");
    EXPECT_TRUE(Exista(cod));
}

// The ids read when editing starts are compared with those left after saving, and the difference
// is deleted on the service. Here 7001, 7002 and 7003 less 7003 leaves the first two.
TEST_F(Deletion, LinesRemovedFromAnExportedContractAreDeletedOnTheServiceAndSoIsAWholeDeletedContract)
{
    Trace2Dublura t2;
    // Exported before the module opens, so the contract is already in the list when it is first
    // read.
    Exportat(98600, 3);
    Modul("1");
    // The two id lists exist only when the setting is "1". With "2" the incoming list stays null.
    ASSERT_TRUE(m->CoduriTrace2_In && m->CoduriTrace2_Out);
    ASSERT_TRUE(list->Go(98600));
    m->Contract->NetEdit();
    ASSERT_EQ(m->CoduriTrace2_In->Count(), 3);
    TDataSet *l = m->ContractL;
    ASSERT_EQ(l->RecordCount(), 3);
    // the first two lines go
    l->First();
    l->Delete();
    // After the first deletion the former second line is the first, so the cursor is moved there
    // explicitly.
    l->First();
    l->Delete();
    ASSERT_EQ(Salveaza().toStdString(), "");
    EXPECT_EQ(t2.Sterse(), (std::vector<std::string>{"7001", "7002"})) << "exactly the two lines gone";
    EXPECT_EQ(m->CoduriTrace2_Out->Count(), 1);
    EXPECT_EQ(m->CoduriTrace2_Out->Strings(0).toStdString(), "7003");
    {
        TQlvSQLConnection *b = NewConnection();
        b->Open();
        // Joined through the surviving lines and read in another session: the remaining line still
        // has its own id after the save.
        EXPECT_EQ(Scalar(b, "SELECT string_agg(cc.idtrace2::text, ',') FROM contractc1 cc JOIN contract1 c1 ON "
                            "c1.codcontract1 = cc.codcontract1 WHERE c1.codcontract = 98600")
                      .toStdString(),
                  "7003");
        b->Close();
    }

    // the whole contract: its remaining line after the local delete
    EXPECT_TRUE(Sterge(98600).isEmpty());
    EXPECT_FALSE(Exista(98600));
    // Only 7003 is added. The two ids removed earlier are not sent again.
    EXPECT_EQ(t2.Sterse(), (std::vector<std::string>{"7001", "7002", "7003"}));
    EXPECT_EQ(m->CoduriTrace2_In->Count(), 0);
}

// The local deletion does not depend on the service: Sterge reports success in both halves, and
// each failed id only produces a message.
TEST_F(Deletion, AServiceThatRefusesTheLogonOrADeleteIsReportedPerLineAndTheLocalDeleteStands)
{
    Trace2Dublura t2;
    Exportat(98600, 2);
    Exportat(98700, 2);
    Modul("1");
    t2.refuzLogin = true;
    EXPECT_TRUE(Sterge(98600).isEmpty());
    // A failed logon is reported separately for 7001 and 7002, so the user knows every id that
    // stays behind. Index 1 is therefore the message for 7002.
    ASSERT_EQ(mesaje.size(), 2u) << "one message per line";
    EXPECT_EQ(mesaje[1].toStdString(),
              "``Nu ma pot conecta la serverul TRACE2 pentru a sterge linia de contract cu ID-ul 7002 !##Login gresit");
    EXPECT_FALSE(Exista(98600));
    t2.refuzLogin = false;
    // Logon works again, but one id is refused. This tells a failure of a single line from a
    // failure of the whole session.
    t2.refuzSterge = "7001";
    EXPECT_EQ(Sterge(98700).toStdString(), "");
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0].toStdString(),
              "``Nu pot sterge de pe serverul TRACE2 linia de contract cu ID-ul 7001 !##Comanda blocata");
    // The first contract never got past logon and recorded nothing, so this 7002 belongs to
    // contract 98700 even though both contracts use the same ids.
    EXPECT_EQ(t2.Sterse(), (std::vector<std::string>{"7002"})) << "the next line is still deleted";
    for (const String &s : mesaje)
        EXPECT_EQ(s.indexOf("s3cret"), -1) << "the password is never shown";
}

// Edits, saves and deletes an exported contract with the setting at "2", then checks both sides:
// no request reached the service, and the ids' table was not even looked for.
TEST_F(Deletion, WithTrace2OffNothingIsReadFromTheExtensionAndTheServiceIsNeverCalled)
{
    Trace2Dublura t2;
    Exportat(98600, 3);
    Modul("2");
    EXPECT_FALSE(m->CoduriTrace2_In);
    // every reading of the ids first asks whether the extension table exists
    std::vector<String> intrebate;
    // The original check is kept and called from the wrapper, so the module behaves as before
    // while the table names it asks about are recorded.
    const auto exista = m->TabelaExista;
    m->TabelaExista = [&](const String &t)
    {
        intrebate.push_back(t);
        return exista(t);
    };
    ASSERT_TRUE(list->Go(98600));
    m->Contract->NetEdit();
    m->ContractL->First();
    m->ContractL->Delete();
    ASSERT_EQ(Salveaza().toStdString(), "");
    EXPECT_TRUE(Sterge(98600).isEmpty());
    EXPECT_FALSE(Exista(98600));
    // Counts every request, so not even a logon was attempted.
    EXPECT_EQ(t2.Cereri(), 0u);
    EXPECT_EQ(std::count(intrebate.begin(), intrebate.end(), String("CONTRACTC1")), 0);
}
