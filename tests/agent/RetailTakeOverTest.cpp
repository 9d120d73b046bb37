// The central client's take-over of a workstation (partners, retail invoices with their treasury records,
// loyalty points), the points a workstation reads from the centre, and a document posted through the centre
// and pulled back.
#include "AgentFixture.h"

#include "agent/Sincronizari.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"

#include <gtest/gtest.h>

using testsupport::Server;

namespace
{
// SetUp leaves one example of each case the take-over tells apart. In the sync tables, stare 0
// marks a record the centre has not taken yet and stare 1 one that changed after it was taken. A
// test's expected counts follow from these rows, so a row added here shifts the numbers in several
// tests.
class RetailTakeOver : public ::testing::Test
{
protected:
    agenttest::AgentEnv env{false};

    void SetUp() override
    {
        // The port has to be in the map before WriteIni runs. A test that points POS1 elsewhere
        // must therefore write the ini again, as the unreachable-workstation test does.
        env.PostgresKeys["POS1"] = "127.0.0.1:" + std::to_string(env.Db.Port(Server::Retail));
        env.WriteIni();
        // Created at the workstation: a partner with its fiscal code and address, and its invoices.
        Ws("INSERT INTO npart (codpart, den_part, regcom, persoanafizica) VALUES (9000001, 'CLIENT NOU SRL', 'J1', 0)");
        Ws("INSERT INTO npartcodfisc VALUES (9000001, 9000001, 'RO999', 1)");
        Ws("INSERT INTO nagenda (codagenda, codpart, strada, codlocalit) VALUES (9000001, 9000001, 'Str. Noua', 1)");
        Ws("INSERT INTO syncpartretail VALUES (9000001, 0)");
        // changed at the workstation after it was taken over
        Ws("UPDATE npart SET den_part = 'FURNIZOR BETA SA (modificat)' WHERE codpart = 2");
        Ws("INSERT INTO syncpartretail VALUES (2, 1)");
        // The three invoices differ in sign and in RIVUVI. B1 is a sale of 119 to the new partner,
        // B2 is negative with rivuvi 0 and counts as a return, and B3 is negative with rivuvi 1
        // and does not, which gives three new invoices but one return.
        Ws("INSERT INTO iesiri (codies, nrdoc, datadoc, partener, valdoc, rivuvi) VALUES "
           "(9100001, 'B1', DATE '2024-03-01', 9000001, 119, 0), (9100002, 'B2', DATE '2024-03-01', 1, -50, 0), "
           "(9100003, 'B3', DATE '2024-03-02', 1, -10, 1)");
        // The two lines add up to the 119 of B1. ExpectTakenOverOnce later looks for "2:119.00",
        // so a line that is lost or copied twice changes both halves of that text.
        Ws("INSERT INTO iesiri1 VALUES (9200001, 9100001, 1, 1, 100, 100, NULL), (9200002, 9100001, 2, 1, 19, 19, "
           "NULL)");
        // Of B1's two payments, the 100 of kind 1 reaches the treasury and the 19 of kind 2 does
        // not. B2 adds its -50 and B3 has no payment, which makes two treasury records.
        Ws("INSERT INTO modplataies VALUES (9300001, 9100001, 1, 100), (9300002, 9100001, 2, 19), "
           "(9300003, 9100002, 1, -50)");
        Ws("INSERT INTO statusdecl VALUES (9400001, 9100001, 1)");
        Ws("INSERT INTO synciesiriretail VALUES (9100001, 0), (9100002, 0), (9100003, 0)");
        // taken over before (same code on both sides), changed since
        for (Server s : {Server::Central, Server::Retail})
            env.Db.Exec(s, Schema(s) + "INSERT INTO iesiri (codies, nrdoc, datadoc, partener, valdoc) VALUES "
                                       "(5, 'A5', DATE '2024-02-01', 1, 10)");
        // Just the workstation's copy moves from 10 to 20. A central value of 20 afterwards can
        // then come from nothing but the take-over of the change.
        Ws("UPDATE iesiri SET valdoc = 20 WHERE codies = 5");
        Ws("INSERT INTO synciesiriretail VALUES (5, 1)");
        env.ConnectCentral();
    }
    static std::string Schema(Server s)
    {
        // The search path travels in front of each statement the helpers send, so the unqualified
        // table names below resolve to the right schema without relying on what the session had
        // set earlier.
        return s == Server::Central ? "SET search_path TO demo, qlvadmin; " : "SET search_path TO retail1, qlvadmin; ";
    }
    void Ws(const std::string &sql) { env.Db.Exec(Server::Retail, Schema(Server::Retail) + sql); }
    std::string C(const std::string &sql) { return env.Db.Scalar(Server::Central, Schema(Server::Central) + sql); }
    std::string W(const std::string &sql) { return env.Db.Scalar(Server::Retail, Schema(Server::Retail) + sql); }
    // Looks the partner up by name because its central code is not known beforehand. The result is
    // empty while the centre has no such partner, and the rollback tests rely on that.
    std::string CentralPartner() { return C("SELECT codpart FROM npart WHERE den_part = 'CLIENT NOU SRL'"); }
    // Ends the workstation session of the take-over (a lost connection).
    void DropWorkstation()
    {
        // Both filters matter: the kill is limited to sessions on this test's database that carry
        // the application name, so sessions under another name stay alive and can check the
        // result.
        env.Db.Exec(Server::Retail, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
                                        env.Db.Name() + "' AND application_name = 'Tarvolin'");
    }
    // Matches a fragment of the message text, so a test can look for the fixed beginning of an
    // error and ignore the details that follow it.
    bool Shown(const QString &part) const
    {
        for (const auto &m : env.Messages)
            if (m.second.contains(part))
                return true;
        return false;
    }
    // What must hold after a complete take-over, however many runs it took.
    void ExpectTakenOverOnce()
    {
        const std::string c = CentralPartner();
        // The code is pasted into the queries below and parsed by stoll, so an empty one has to
        // stop the helper here. ASSERT leaves this function alone; the calling test carries on.
        ASSERT_FALSE(c.empty());
        EXPECT_GE(std::stoll(c), 500000);
        // Counting by name shows a partner posted twice, which would get a second code and go
        // unnoticed in a lookup by code.
        EXPECT_EQ(C("SELECT count(*) FROM npart WHERE den_part = 'CLIENT NOU SRL'"), "1");
        EXPECT_EQ(C("SELECT string_agg(codfiscal, ',') FROM npartcodfisc WHERE codpart = " + c), "RO999");
        EXPECT_EQ(C("SELECT strada FROM nagenda WHERE codpart = " + c), "Str. Noua");
        // the workstation uses the central code from now on, for the partner and its invoices
        EXPECT_EQ(W("SELECT count(*) FROM npart WHERE codpart IN (9000001, " + c + ")"), "1");
        EXPECT_EQ(W("SELECT den_part FROM npart WHERE codpart = " + c), "CLIENT NOU SRL");
        EXPECT_EQ(W("SELECT codpart FROM npartcodfisc WHERE codfiscal = 'RO999'"), c);
        // Restricted to stare 0 because this helper also runs after tests that call the take-over
        // functions with 0. Those runs handle the new records, and the queue entries for changed
        // ones are not examined here.
        EXPECT_EQ(W("SELECT count(*) FROM syncpartretail WHERE stare = 0"), "0");

        EXPECT_EQ(C("SELECT count(*) FROM iesiri WHERE nrdoc IN ('B1', 'B2', 'B3')"), "3");
        const std::string b1 = C("SELECT codies FROM iesiri WHERE nrdoc = 'B1'");
        // B1 was entered with partner 9000001. Finding the central code in its place shows that
        // the partner's new code was known before the invoice was posted.
        EXPECT_EQ(C("SELECT partener FROM iesiri WHERE codies = " + b1), c);
        EXPECT_EQ(C("SELECT count(*) || ':' || sum(valoare) FROM iesiri1 WHERE codies = " + b1), "2:119.00");
        EXPECT_EQ(C("SELECT count(*) FROM statusdecl WHERE codies = " + b1), "1");
        // cash of B1 and of the return B2
        EXPECT_EQ(C("SELECT string_agg(suma::text, ',' ORDER BY suma) FROM trezor1"), "-50.00,100.00");
        // The workstation's invoice takes over the central code, and its lines must move along
        // with it, otherwise the count of 2 below would drop to 0.
        EXPECT_EQ(W("SELECT codies FROM iesiri WHERE nrdoc = 'B1'"), b1);
        EXPECT_EQ(W("SELECT count(*) FROM iesiri1 WHERE codies = " + b1), "2");
        EXPECT_EQ(W("SELECT count(*) FROM synciesiriretail WHERE stare = 0"), "0");
    }
};
} // namespace

TEST_F(RetailTakeOver, ReceiptsTakeOverInOrderAndARerunFindsNothing)
{
    // Runs the whole sequence in a single call. The counters keep new and changed records apart:
    // partner 9000001 and invoices B1 to B3 are new, while partner 2 and invoice 5 are changed.
    const TPreluareRetail p = PreiaPostRetail("POS1", "RETAIL1", 1);
    EXPECT_EQ(p.PartNoi, 1);
    EXPECT_EQ(p.PartModificati, 1);
    EXPECT_EQ(p.FactNoi, 3);
    EXPECT_EQ(p.FactModificate, 1);
    EXPECT_EQ(p.TrezorNoi, 2);
    EXPECT_EQ(p.TrezorModificate, 0);
    EXPECT_EQ(p.Retururi, 1); // B2; B3 is not a return (RIVUVI 1)
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(env.Messages.empty()) << env.Messages.front().second.toStdString();
    ExpectTakenOverOnce();
    EXPECT_EQ(C("SELECT den_part FROM npart WHERE codpart = 2"), "FURNIZOR BETA SA (modificat)");
    EXPECT_EQ(C("SELECT valdoc FROM iesiri WHERE codies = 5"), "20.00");
    // Stricter than the helper: after a full run the queue has to be empty, including the entries
    // for changed records.
    EXPECT_EQ(W("SELECT count(*) FROM synciesiriretail"), "0");
    EXPECT_EQ(W("SELECT count(*) FROM syncpartretail"), "0");
    // points last: the workstation's movements replace the centre's totals of that workstation only
    EXPECT_EQ(C("SELECT string_agg(codpart || '/' || codpostretail || '/' || codpunctaj || '=' || puncte, ' ' "
                "ORDER BY codpostretail, codpunctaj) FROM totalpuncte"),
              "1/1/1=25 1/1/2=5 1/2/1=50 1/2/2=10");

    const TPreluareRetail again = PreiaPostRetail("POS1", "RETAIL1", 1);
    // The queues were emptied by the first run, so nothing may be counted now. The helper then
    // repeats its checks to show that the second run added no copies.
    EXPECT_EQ(again.PartNoi + again.PartModificati + again.FactNoi + again.FactModificate + again.TrezorNoi, 0);
    ExpectTakenOverOnce();
}

TEST_F(RetailTakeOver, WorkstationUnreachableLeavesTheCountsAlone)
{
    env.PostgresKeys["POS1"] = "127.0.0.1:1";
    env.WriteIni();
    // 77 is a marker that neither an empty run (0) nor a failed posting (-1) would produce. If it
    // is still there afterwards, the function returned without writing its outputs.
    int32_t m = 77, t = 77, r = 77;
    GetFactRetail("POS1", "RETAIL1", 0, m, t, r);
    EXPECT_EQ(m, 77);
    EXPECT_EQ(t, 77);
    EXPECT_EQ(r, 77);
    GetPartRetail("POS1", "RETAIL1", 0, m);
    EXPECT_EQ(m, 77);
    EXPECT_TRUE(Shown("Nu ma pot conecta la postul retail selectat"));
    EXPECT_EQ(C("SELECT count(*) FROM npart WHERE den_part = 'CLIENT NOU SRL'"), "0");
}

TEST_F(RetailTakeOver, FailedPartnerPostingRollsBackBothSides)
{
    // The blank name makes the posting of this partner fail. Partner 9000001 is valid and waits in
    // the same queue, so the test shows that one bad record also undoes the good one.
    Ws("INSERT INTO npart (codpart, den_part) VALUES (9000002, ' ')");
    Ws("INSERT INTO syncpartretail VALUES (9000002, 0)");
    int32_t m = 0;
    GetPartRetail("POS1", "RETAIL1", 0, m);
    EXPECT_EQ(m, -1);
    EXPECT_TRUE(Shown("Eroare la preluare parteneri retail \r\r"));
    EXPECT_TRUE(CentralPartner().empty());
    // The three entries are the two from SetUp plus the blank partner. None may be removed or the
    // next run would have nothing to retry.
    EXPECT_EQ(W("SELECT count(*) FROM syncpartretail"), "3");
    EXPECT_EQ(W("SELECT count(*) FROM npart WHERE codpart = 9000001"), "1");
}

// A connection lost between two tables: nothing is marked as taken over that was not written, and the next
// run completes the take-over without posting anything twice.
namespace
{
// One case of the interrupted take-over. The flags choose the outcome the test expects after the
// loss, and raises is read only when partners is false.
struct Intrerupere
{
    // Must equal the text passed to OnPasPreluareRetail exactly. With a misspelt step the session
    // is never dropped and the check on dropped fails.
    const char *step; // after which copied table the workstation is lost
    bool partners;    // partner take-over (else invoices)
    bool raises;      // lost while copying to the centre: the error reaches the caller
};
// GoogleTest finds this function through the argument's namespace and prints the step name for a
// case, where it would otherwise dump the bytes of the struct.
void PrintTo(const Intrerupere &k, std::ostream *os)
{
    *os << k.step;
}
} // namespace

// Each parameter value goes through SetUp again, so a case starts from the seeded queues and does
// not depend on what another case left behind.
class RetailTakeOverInterrupted : public RetailTakeOver, public ::testing::WithParamInterface<Intrerupere>
{
};

TEST_P(RetailTakeOverInterrupted, NextRunCompletesWithoutDuplicates)
{
    const Intrerupere k = GetParam();
    int32_t m = 0, t = 0, r = 0;
    if (!k.partners)
    {
        // the invoices' partner is taken over first, as the receipts take-over does
        GetPartRetail("POS1", "RETAIL1", 0, m);
        ASSERT_EQ(m, 1);
    }
    bool dropped = false;
    // The callback runs inside the take-over, between two tables, which places the loss at an
    // exact point. It captures local variables by reference and is stored globally, so it has to
    // be cleared before this test returns.
    OnPasPreluareRetail = [&](const String &pas)
    {
        // The flag limits the loss to the first time the step is reported.
        if (!dropped && pas == QString::fromLatin1(k.step))
        {
            dropped = true;
            DropWorkstation();
        }
    };
    // The centre already holds document 5, so the count is compared with its earlier value and not
    // with zero.
    const std::string before = C("SELECT count(*) FROM iesiri");
    if (k.partners)
    {
        // A partner run that loses the workstation reports -1 and leaves both sides as they were:
        // no partner at the centre, the entry still queued, and the local code still in place.
        GetPartRetail("POS1", "RETAIL1", 0, m);
        EXPECT_EQ(m, -1);
        EXPECT_TRUE(CentralPartner().empty());
        EXPECT_EQ(W("SELECT count(*) FROM syncpartretail WHERE stare = 0"), "1");
        EXPECT_EQ(W("SELECT count(*) FROM npart WHERE codpart = 9000001"), "1");
    }
    else if (k.raises)
    {
        // While rows are still being copied to the centre nothing has been committed there, so the
        // exception goes up to the caller and the central count has to stay the same.
        EXPECT_ANY_THROW(GetFactRetail("POS1", "RETAIL1", 0, m, t, r));
        EXPECT_EQ(C("SELECT count(*) FROM iesiri"), before);
    }
    else
    {
        // The hardest case: the centre has committed the invoices, but the workstation could not
        // be given the new codes. No exception leaves the call. The two sides disagree until the
        // next run, which has to recognise the posted invoices and not insert them again.
        GetFactRetail("POS1", "RETAIL1", 0, m, t, r);
        EXPECT_TRUE(Shown("Eroare la mutare codificari facturi pe retail\r\r"));
        // posted centrally and committed; the workstation keeps its codes and its queue
        EXPECT_EQ(C("SELECT count(*) FROM iesiri WHERE nrdoc IN ('B1', 'B2', 'B3')"), "3");
        EXPECT_EQ(W("SELECT count(*) FROM iesiri WHERE codies IN (9100001, 9100002, 9100003)"), "3");
    }
    EXPECT_TRUE(dropped);
    // Holds in all three cases: B1 to B3 stay queued, whether the loss came during the partner
    // step or at either end of the invoice step. Document 5 is queued with stare 1 and is not
    // counted.
    EXPECT_EQ(W("SELECT count(*) FROM synciesiriretail WHERE stare = 0"), "3");
    OnPasPreluareRetail = nullptr;

    if (k.partners)
    {
        // Partners come first here as well, because B1 has to be posted with the partner's central
        // code.
        GetPartRetail("POS1", "RETAIL1", 0, m);
        EXPECT_EQ(m, 1);
    }
    GetFactRetail("POS1", "RETAIL1", 0, m, t, r);
    // The counts are those of an undisturbed run, even when the centre already had the invoices
    // from the interrupted one. The helper below then proves that they exist there once.
    EXPECT_EQ(m, 3);
    EXPECT_EQ(t, 2);
    EXPECT_EQ(r, 1);
    ExpectTakenOverOnce();
}

// One case per branch of the test: a partner run that returns -1, an invoice run that throws, and
// an invoice run that has already committed at the centre.
INSTANTIATE_TEST_SUITE_P(Steps, RetailTakeOverInterrupted,
                         ::testing::Values(Intrerupere{"retail:TMP_NPARTRETAIL", true, false},
                                           Intrerupere{"centru:TMP_IESIRIRETAIL", false, true},
                                           Intrerupere{"retail:TMP_IESIRIRETAIL", false, false}));

// ---- points, as a workstation reads and sends them ----

namespace
{
// Here the process plays the workstation and uses its main connection, whereas the fixture above
// plays the centre. The session constant AdminBaza supplies the name of the central schema.
class RetailPoints : public ::testing::Test
{
protected:
    agenttest::AgentEnv env{false};
    void SetUp() override
    {
        env.ConnectMain();
        // The function reads adminBaza at the moment it is asked, so a test can change the member
        // after SetUp and still be heard. Other constants come back empty but are reported as
        // found.
        Tarvolin_ConstantaSesiune = [this](const String &s, String &v)
        {
            v = s == "AdminBaza" ? adminBaza : String();
            return true;
        };
    }
    // The installed function holds a pointer to this fixture and must not outlive it.
    void TearDown() override { Tarvolin_ConstantaSesiune = nullptr; }
    // No search path is set here, unlike in the other fixture, so the queries have to name the
    // schema themselves.
    std::string C(const std::string &sql) { return env.Db.Scalar(Server::Central, sql); }
    String adminBaza = "DEMO";
};
} // namespace

TEST_F(RetailPoints, SendsLocalTotalsAndReadsTheOtherWorkstations)
{
    {
        // The inner scope destroys the synchroniser before the centre's totals are read.
        TSincronizari S("QUELVARBAZA", "DEMO", true);
        S.Mute = true;
        ASSERT_TRUE(S.ConnectRemote(true));
        S.SetPunctePart(1);
    }
    // Each item reads scheme=points/value: 25 points worth 2.50 and 5 points worth 0.50.
    EXPECT_EQ(C("SELECT string_agg(codpunctaj || '=' || puncte || '/' || valoare, ' ' ORDER BY codpunctaj) "
                "FROM demo.totalpuncte WHERE codpart = 1 AND codpostretail = 1"),
              "1=25/2.50 2=5/0.50");

    int32_t puncte = -1;
    double valoare = -1;
    CheckPuncteAltePosturiRetail(1, puncte, valoare);
    // The 60 is workstation 2's 50 + 10. The 30 points this workstation has just sent must stay
    // out, or the result would be 90.
    EXPECT_EQ(puncte, 60);
    EXPECT_DOUBLE_EQ(valoare, 6.0);
    // Partner 2 has no points at other workstations. The variables still hold 60 and 6.0 from the
    // call above, so the zeros show that the outputs are overwritten even when nothing is found.
    CheckPuncteAltePosturiRetail(2, puncte, valoare);
    EXPECT_EQ(puncte, 0);
    EXPECT_DOUBLE_EQ(valoare, 0.0);

    TQlvSQLRows lista;
    CheckListaPuncteAltePosturi(1, lista);
    ASSERT_EQ(lista.RowCount(), 2);
    // The columns are found by name, and the checks below stop the test before a negative index
    // could be used to read a row.
    const int info = lista.ColIndex("INFOPUNCTAJ"), par = lista.ColIndex("PARITATEPUNCT");
    ASSERT_GE(info, 0);
    ASSERT_GE(par, 0);
    for (int r = 0; r < 2; ++r)
    {
        // Rows are told apart by the scheme code in the first column, so the test does not depend
        // on the order in which they arrive.
        if (lista.AsInt64(r, 0) == 1)
        {
            EXPECT_EQ(lista.AsString(r, info), "Puncte fidelitate 01.01.2024-31.12.2024");
            EXPECT_DOUBLE_EQ(lista.AsString(r, par).toDouble(), 0.1);
        }
        else
            EXPECT_DOUBLE_EQ(lista.AsString(r, par).toDouble(), 0.0); // scheme limit 0
    }
    EXPECT_TRUE(env.Messages.empty());
}

TEST_F(RetailPoints, WithoutACentralSchemaNothingConnects)
{
    // With no central schema named, the reads must give up before connecting. The ini also points
    // the server at an unreachable port, so an attempt would fail visibly.
    adminBaza = "";
    env.WriteIni({{"QUELVARBAZA", "127.0.0.1:1"}});
    // Starts at 5 to show that the outputs are set to zero even though no query runs. The
    // take-over functions behave differently and leave their counts alone when the connection
    // fails.
    int32_t puncte = 5;
    double valoare = 5;
    CheckPuncteAltePosturiRetail(1, puncte, valoare);
    EXPECT_EQ(puncte, 0);
    EXPECT_DOUBLE_EQ(valoare, 0.0);
    TQlvSQLRows lista;
    CheckListaPuncteAltePosturi(1, lista);
    // No columns at all, which differs from a query that ran and found no rows.
    EXPECT_EQ(lista.ColCount(), 0);
    EXPECT_TRUE(env.Messages.empty()); // a connection attempt would have shown its failure
}

TEST_F(RetailPoints, WorkstationWithoutMovementsLeavesTheCentreAlone)
{
    // the centre's client takes over workstation 2, which recorded nothing
    env.PostgresKeys["POS1"] = "127.0.0.1:" + std::to_string(env.Db.Port(Server::Retail));
    env.WriteIni();
    env.ConnectCentral();
    // The retail schema holds no movements for workstation 2. Replacing its totals with that empty
    // set would erase its two central rows, so they have to survive.
    GetPuncteRetail("POS1", "RETAIL1", 2);
    EXPECT_EQ(C("SELECT count(*) FROM demo.totalpuncte WHERE codpostretail = 2"), "2");
    GetPuncteRetail("POS1", "RETAIL1", 1);
    EXPECT_EQ(C("SELECT string_agg(puncte::text, ',' ORDER BY codpunctaj) FROM demo.totalpuncte WHERE "
                "codpostretail = 1"),
              "25,5");
    // Repeated after workstation 1 was really replaced, to show that the replacement does not
    // reach the rows of another workstation.
    EXPECT_EQ(C("SELECT count(*) FROM demo.totalpuncte WHERE codpostretail = 2"), "2");
    EXPECT_TRUE(env.Messages.empty());
}

// ---- a document saved through the centre and pulled back ----

TEST_F(RetailPoints, DocumentPostedRemotelyAndPulledBack)
{
    // Builds the document in memory and passes the tables by name. The test that follows takes the
    // longer way, through an event on the module's tables.
    TSincronizari S("QUELVARBAZA", "DEMO", true);
    S.Mute = true;
    ASSERT_TRUE(S.ConnectRemote(false));
    // The rows are built on the workstation's connection, with casts that fix the column types the
    // centre will receive.
    TQlvSQLConnection *local = Qlv32_MainSQLConnection;
    TQlvSQLRows antet =
        TQlvSQLBulk(local).Query("SELECT 0::numeric AS CODIES, 'F100'::varchar AS NRDOC, DATE '2024-03-01' AS "
                                 "DATADOC, 1::numeric AS CODPART, 119.00 AS VALDOC, 0 AS RIVUVI, 1 AS CODPOSTRETAIL");
    // The line codes 0 and -1 are placeholders that keep the two lines distinct, and CODIES 0 ties
    // both to the header. The checks below find them under the code the centre assigned.
    TQlvSQLRows linii =
        TQlvSQLBulk(local).Query("SELECT * FROM (VALUES (0::numeric, 0::numeric, 1::numeric, 1.0, 100.0, 100.0, "
                                 "42::numeric), (-1, 0, 2, 1.0, 19.0, 19.0, 42)) AS t(CODIES1, CODIES, CODOBIECT, "
                                 "CANTITATE, PRET, VALOARE, USERID)");
    int64_t last = 0;
    // The names are mixed on purpose: one table has the workstation's schema in front, one has
    // none, and one does not exist at the centre. The document still has to arrive in the demo
    // schema, so neither the prefix nor the unknown table may stop the post.
    S.OnRemotePostDatamodule("TIesiriDB",
                             {{"RETAIL1.TMP_IESIRI", &antet}, {"TMP_IESIRI1", &linii}, {"TMP_NU_EXISTA", &antet}},
                             "retail1.PKG_IESIRI.SP_POSTRECORDS", 1, 0, last);
    // The returned code goes into each query that follows, so there is no point in continuing
    // without one.
    ASSERT_GT(last, 0);
    const std::string k = std::to_string(last);
    EXPECT_EQ(C("SELECT nrdoc || '/' || valdoc FROM demo.iesiri WHERE codies = " + k), "F100/119.00");
    EXPECT_EQ(C("SELECT count(*) FROM demo.iesiri1 WHERE codies = " + k), "2");
    // pulled into the workstation: the header carries the puller's user, the lines keep theirs
    EXPECT_EQ(env.Db.Scalar(Server::Retail, "SELECT nrdoc || '/' || COALESCE(userid::text, '-') FROM retail1.iesiri "
                                            "WHERE codies = " +
                                                k),
              "F100/" + std::to_string(g_UserID(local)));
    EXPECT_EQ(
        env.Db.Scalar(Server::Retail, "SELECT string_agg(userid::text, ',') FROM retail1.iesiri1 WHERE codies = " + k),
        "42,42");
    EXPECT_TRUE(env.Messages.empty());

    // a partner the centre no longer has is deleted at the workstation with its details
    env.Db.Exec(Server::Central, "DELETE FROM demo.nagenda WHERE codpart = 1; DELETE FROM demo.npartcodfisc WHERE "
                                 "codpart = 1; DELETE FROM demo.npart WHERE codpart = 1");
    EXPECT_TRUE(S.GetDataFromRemoteDatabase(1, "TDBPart", true));
    // The three numbers are the partner, its fiscal codes and its addresses; a leftover detail row
    // would show in the second or third place.
    EXPECT_EQ(env.Db.Scalar(Server::Retail, "SELECT (SELECT count(*) FROM retail1.npart WHERE codpart = 1) || ',' || "
                                            "(SELECT count(*) FROM retail1.npartcodfisc WHERE codpart = 1) || ',' || "
                                            "(SELECT count(*) FROM retail1.nagenda WHERE codpart = 1)"),
              "0,0,0");
    // a post that returns no id pulls nothing
    EXPECT_TRUE(S.GetDataFromRemoteDatabase(7, "TAltModul", false));
}

namespace
{
// An output-document data module as the table's event sees it: only its class name counts.
class ModulIesiri : public TComponent
{
public:
    ModulIesiri() : TComponent(nullptr) {}
    // The same name that the previous test passes as text. Here the synchroniser has to obtain it
    // from the module that owns the table.
    String ClassName() const override { return "TIesiriDB"; }
};
} // namespace

TEST_F(RetailPoints, TableEventPostsTheModulesOpenTablesAndPullsBack)
{
    TSincronizari S("QUELVARBAZA", "DEMO", true);
    S.Mute = true;
    ASSERT_TRUE(S.ConnectRemote(false));
    TQlvSQLConnection *local = Qlv32_MainSQLConnection;
    // the module's working tables, in this session; a NULL value and a date must reach the centre as such
    TQlvSQLBulk(local).Exec("DROP TABLE IF EXISTS pg_temp.tmp_iesiri");
    TQlvSQLBulk(local).Exec("DROP TABLE IF EXISTS pg_temp.tmp_iesiri1");
    TQlvSQLBulk(local).Exec(
        "CREATE TEMP TABLE tmp_iesiri AS SELECT 0::numeric AS codies, 'F200'::varchar AS nrdoc, DATE "
        "'2024-03-02' AS datadoc, 1::numeric AS codpart, NULL::numeric AS valdoc, 0 AS rivuvi, 1 AS "
        "codpostretail");
    TQlvSQLBulk(local).Exec(
        "CREATE TEMP TABLE tmp_iesiri1 AS SELECT * FROM (VALUES (0::numeric, 0::numeric, 1::numeric, "
        "1.5::float8, 0.1::float8, 0.15::float8, 42::numeric)) AS t(codies1, codies, codobiect, cantitate, "
        "pret, valoare, userid)");
    ModulIesiri modul;
    // The module is passed as owner. The event is later handed this table alone, so the lines can
    // be reached only through their common owner.
    auto *antet = new TQlvDBMasterTable(&modul);
    antet->SetTableName("TMP_IESIRI");
    antet->SetConnection(local);
    antet->Open();
    auto *linii = new TQlvDBMasterTable(&modul);
    linii->SetTableName("TMP_IESIRI1");
    linii->SetConnection(local);
    linii->Open();
    // The filter hides the single line from the program, and the check on IsEmpty proves it. The
    // centre must still receive that line.
    linii->SetFilter("CODOBIECT = 999"); // the copy is unfiltered
    linii->SetFiltered(true);
    ASSERT_TRUE(linii->IsEmpty());
    // It bears the header's table name, so a copy that included closed tables would deliver the
    // header twice.
    auto *inchisa = new TQlvDBMasterTable(&modul); // closed: not copied
    inchisa->SetTableName("TMP_IESIRI");

    TQlvDBStoredProc proc(nullptr);
    proc.SetSqlConnection(local);
    proc.SetProcName("PKG_IESIRI.SP_POSTRECORDS");
    // No parameter is added by hand: the list must already be filled once the connection and the
    // procedure name are set. The check protects the two index accesses below.
    ASSERT_GE(proc.Params().Count(), 2);
    // The same pair, 1 and 0, that the previous test passes directly as arguments.
    proc.Params()[0].SetValue(Variant(int64_t(1)));
    proc.Params()[1].SetValue(Variant(int64_t(0)));
    int64_t last = 0;
    S.OnRemotePostDatamodule(antet, &proc, last);
    ASSERT_GT(last, 0);
    const std::string k = std::to_string(last);
    // The working table had NULL in valdoc, yet 0.00 is stored. A NULL left in the column would
    // turn the whole concatenated text into NULL and fail the comparison.
    EXPECT_EQ(C("SELECT nrdoc || '/' || datadoc || '/' || valdoc FROM demo.iesiri WHERE codies = " + k),
              "F200/2024-03-02/0.00");
    // One line with quantity 1.5 proves both that the filter was ignored and that the
    // floating-point value arrived intact.
    EXPECT_EQ(C("SELECT count(*) || '/' || sum(cantitate) FROM demo.iesiri1 WHERE codies = " + k), "1/1.500");
    EXPECT_EQ(env.Db.Scalar(Server::Retail, "SELECT nrdoc FROM retail1.iesiri WHERE codies = " + k), "F200");
    EXPECT_TRUE(env.Messages.empty());
}
