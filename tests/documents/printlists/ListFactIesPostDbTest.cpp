// The invoice's loyalty points printed on a retail workstation: its own rows, and, when the firm keeps the points
// online, those the partner gathered on the other workstations, asked of the central server.
#include "AgentFixture.h"

#include "agent/Sincronizari.h"
#include "documents/printlists/ListFactIes.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <gtest/gtest.h>

#include <memory>

using testsupport::Server;

namespace
{
// The points step alone, without computing the list.
class TPunctePost : public TListFactIes
{
public:
    using TListFactIes::IncarcaPunctePart;
    using TListFactIes::TListFactIes;
};

// Each test starts with partner 1's rows on the retail server at a known state; TearDown puts the
// globals touched here back to empty or zero.
class FacturaPost : public ::testing::Test
{
protected:
    agenttest::AgentEnv env{false};
    void SetUp() override
    {
        env.ConnectMain();
        g_AnLuna = new TAnLunaObj;
        // The flag is raised just around SetLucru and lowered again before a test body runs.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 6});
        g_AnLuna->SkipPropagarePeServer = false;
        // Answers every session constant as found: "AdminBaza" gives "DEMO", any other name an
        // empty string.
        Tarvolin_ConstantaSesiune = [](const String &s, String &v)
        {
            v = s == "AdminBaza" ? String("DEMO") : String();
            return true;
        };
        // the workstation's own points of partner 1: 30 points worth 3.00
        Ws("DELETE FROM partpuncte WHERE codpart = 1");
        Ws("INSERT INTO partpuncte (codpart, codpunctaj, puncte, valoare) VALUES (1, 1, 25, 2.5), (1, 2, 5, 0.5)");
    }
    void TearDown() override
    {
        // The constants object goes before the working month and the session hook, in the reverse
        // of the order they were set up.
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        Tarvolin_ConstantaSesiune = nullptr;
        g_PostQlvRetail = 0;
    }
    // The search path travels in the same text as the statement, so unqualified tables resolve in
    // retail1 first, then in qlvadmin.
    void Ws(const std::string &sql) { env.Db.Exec(Server::Retail, "SET search_path TO retail1, qlvadmin; " + sql); }
    // Stores the constant with the given value, valid from January 2020 and so before the working
    // month of June 2024, then builds k anew. The old rows go first because the three cases reuse
    // code 9801.
    void PunctajOnline(const char *valoare)
    {
        Ws("DELETE FROM constval WHERE codconstluna = 9801; DELETE FROM constluna WHERE codconstluna = 9801; "
           "DELETE FROM const1 WHERE codconst1 = 9801");
        Ws(std::string("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
                       "(9801, 1, 9801, 'PunctajOnline', 'Punctaj online', 0); "
                       "INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) VALUES "
                       "(9801, 9801, 2020, 1, 0); INSERT INTO constval (valoare, codconstluna) VALUES ('") +
           valoare + "', 9801)");
        // The switch is up while TKConst is built, then returns to its former value.
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, Qlv32_MainSQLConnection);
        Qlv_TestViews = old;
    }
    std::unique_ptr<TKConst> k;
};

// The first case expects 30 + 60 = 90 points and 3.00 + 6.00 = 9.00. The other two each drop one
// condition and must fall back to the local 30.
TEST_F(FacturaPost, OnlinePointsOfTheOtherWorkstationsComeFromTheCentre)
{
    struct Caz
    {
        const char *nume, *online;
        int32_t post;
        double puncte, valoare;
    } cazuri[] = {
        {"online on a workstation: its own 30 and the others' 60", "1", 1, 90, 9.0},
        {"not online", "0", 1, 30, 3.0},
        {"online, but not a workstation", "1", 0, 30, 3.0},
    };
    for (const Caz &c : cazuri)
    {
        PunctajOnline(c.online);
        g_PostQlvRetail = c.post;
        // The list receives a raw pointer to k, so it must end before the next PunctajOnline
        // replaces k; the loop's scope sees to that.
        TPunctePost d(0, 19, nullptr, true, nullptr, false, 0, nullptr, k.get());
        d.IncarcaPunctePart(1);
        EXPECT_DOUBLE_EQ(d.PunctePart, c.puncte) << c.nume;
        EXPECT_NEAR(d.ValPunctePart, c.valoare, 1e-9) << c.nume;
    }
    EXPECT_TRUE(env.Messages.empty());
}
} // namespace
