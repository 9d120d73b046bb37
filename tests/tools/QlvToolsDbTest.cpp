// Lookups and the month flags against a retail sandbox database.
#include "tools/QlvTools.h"

#include "Sandbox.h"
#include "framework/data/QlvDataEnv.h"
#include "platform/rtl/Exceptions.h"
#include "session/QlvLink.h"

#include <gtest/gtest.h>

using testsupport::Server;

namespace
{
class ToolsDb : public ::testing::Test
{
protected:
    testsupport::ScratchDatabase db{Server::Retail};
    TQlvLinkConnection conn;

    void SetUp() override
    {
        Quelvar_POSTGRES = true;
        const testsupport::ServerInfo info = testsupport::Sandbox(Server::Retail);
        conn.SetParam("DriverID", "pg");
        conn.SetParam("Server", QString::fromStdString(info.host));
        conn.SetParam("Port", QString::number(info.port));
        conn.SetParam("DataBase", QString::fromStdString(db.Name()));
        conn.SetParam("User_Name", QString::fromStdString(info.superuser));
        conn.SetParam("Password", QString::fromStdString(info.password));
        conn.SetAdmin("RETAIL1");
        conn.Open();
        SetMainLinkConnection(&conn);
    }
    void TearDown() override { SetMainLinkConnection(nullptr); }
    String Value(const String &sql) { return conn.Query(sql).AsString(0, 0); }
};
} // namespace

TEST_F(ToolsDb, GetCodTrimsTheNameAndTheColumnsRightEnd)
{
    conn.Exec("INSERT INTO qlvadmin.utilizator (codutilizator, username) VALUES (91, 'Zeta  '), (92, ' Omega'), "
              "(93, 'O''Hara')");
    EXPECT_EQ(GetCod("  zeta ", "CODUTILIZATOR", "USERNAME", "QLVADMIN.UTILIZATOR"), 91);
    EXPECT_EQ(GetCod("omega", "CODUTILIZATOR", "USERNAME", "QLVADMIN.UTILIZATOR"), 0); // a leading blank counts
    EXPECT_EQ(GetCod("o'hara", "CODUTILIZATOR", "USERNAME", "QLVADMIN.UTILIZATOR"), 93);
    EXPECT_EQ(GetCod("nimeni", "CODUTILIZATOR", "USERNAME", "QLVADMIN.UTILIZATOR"), 0);
    EXPECT_EQ(GetDenumire(91, "CODUTILIZATOR", "USERNAME", "QLVADMIN.UTILIZATOR"), "Zeta  ");
    EXPECT_EQ(GetDenumire(999, "CODUTILIZATOR", "USERNAME", "QLVADMIN.UTILIZATOR"), "");
    EXPECT_EQ(GetValInt(999, "CODUTILIZATOR", "CODUTILIZATOR", "QLVADMIN.UTILIZATOR"), 0);
}

TEST_F(ToolsDb, ResetLunaFlagsClearsTheFlagAndItsTwin)
{
    conn.Exec("DELETE FROM luna_records_flags");
    conn.Exec("INSERT INTO luna_records_flags (userid, pretm_flg, nart_flg, nart_flg_conta, nartobj_flg) VALUES "
              "(1, 1, 1, 1, 1)");
    Reset_Luna_Flags("nart_flg"); // a lower-case name finds its twin too
    EXPECT_EQ(Value("SELECT nart_flg || '/' || nart_flg_conta || '/' || pretm_flg || '/' || nartobj_flg FROM "
                    "luna_records_flags"),
              "0/0/1/1");
    Reset_Luna_Flags("PRETM_FLG");
    EXPECT_EQ(Value("SELECT pretm_flg || '/' || nartobj_flg FROM luna_records_flags"), "0/1");
    EXPECT_THROW(Reset_Luna_Flags("PRETM_FLG = 0, USERID"), EArgumentException);
}
