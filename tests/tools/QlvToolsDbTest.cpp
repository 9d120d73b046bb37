// Lookups and the month flags against a retail sandbox database.
#include "tools/QlvTools.h"

#include "Sandbox.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using testsupport::Server;

namespace
{
// The scratch database is declared before the connection, so it is built first and destroyed last:
// the connection goes away while its database still exists.
class ToolsDb : public ::testing::Test
{
protected:
    testsupport::ScratchDatabase db{Server::Retail};
    TQlvSQLConnection conn{nullptr};

    void SetUp() override
    {
        Quelvar_POSTGRES = true;
        const testsupport::ServerInfo info = testsupport::Sandbox(Server::Retail);
        conn.Params().SetValues("DriverID", "pg");
        conn.Params().SetValues("Server", QString::fromStdString(info.host));
        conn.Params().SetValues("Port", QString::number(info.port));
        conn.Params().SetValues("DataBase", QString::fromStdString(db.Name()));
        conn.Params().SetValues("User_Name", QString::fromStdString(info.superuser));
        conn.Params().SetValues("Password", QString::fromStdString(info.password));
        conn.SetAdmin("RETAIL1");
        conn.Open();
        // The functions under test take no connection, so the fixture hands them this one through
        // the global. TearDown clears it because conn dies with the fixture.
        Qlv32_MainSQLConnection = &conn;
    }
    void TearDown() override { Qlv32_MainSQLConnection = nullptr; }
    String Value(const String &sql) { return TQlvSQLBulk(conn).Query(sql).AsString(0, 0); }
};
} // namespace

TEST_F(ToolsDb, GetCodTrimsTheNameAndTheColumnsRightEnd)
{
    TQlvSQLBulk(conn).Exec(
        "INSERT INTO qlvadmin.utilizator (codutilizator, username) VALUES (91, 'Zeta  '), (92, ' Omega'), "
        "(93, 'O''Hara')");
    // The searched name loses blanks at both ends and case is ignored, while the stored 'Zeta  '
    // loses only its trailing ones. That is why ' Omega' is not found by "omega" below.
    EXPECT_EQ(GetCod("  zeta ", "CODUTILIZATOR", "USERNAME", "QLVADMIN.UTILIZATOR"), 91);
    EXPECT_EQ(GetCod("omega", "CODUTILIZATOR", "USERNAME", "QLVADMIN.UTILIZATOR"), 0); // a leading blank counts
    EXPECT_EQ(GetCod("o'hara", "CODUTILIZATOR", "USERNAME", "QLVADMIN.UTILIZATOR"), 93);
    EXPECT_EQ(GetCod("nimeni", "CODUTILIZATOR", "USERNAME", "QLVADMIN.UTILIZATOR"), 0);
    // The reverse lookup returns the stored text unchanged, trailing blanks included. A code
    // without a row gives an empty string, or 0 from GetValInt.
    EXPECT_EQ(GetDenumire(91, "CODUTILIZATOR", "USERNAME", "QLVADMIN.UTILIZATOR"), "Zeta  ");
    EXPECT_EQ(GetDenumire(999, "CODUTILIZATOR", "USERNAME", "QLVADMIN.UTILIZATOR"), "");
    EXPECT_EQ(GetValInt(999, "CODUTILIZATOR", "CODUTILIZATOR", "QLVADMIN.UTILIZATOR"), 0);
}

TEST_F(ToolsDb, ResetLunaFlagsClearsTheFlagAndItsTwin)
{
    TQlvSQLBulk(conn).Exec("DELETE FROM luna_records_flags");
    TQlvSQLBulk(conn).Exec(
        "INSERT INTO luna_records_flags (userid, pretm_flg, nart_flg, nart_flg_conta, nartobj_flg) VALUES "
        "(1, 1, 1, 1, 1)");
    Reset_Luna_Flags("nart_flg"); // a lower-case name finds its twin too
    // All four flags start at 1. Only nart_flg and nart_flg_conta fall to 0; nartobj_flg, whose
    // name begins alike, must not be caught with them.
    EXPECT_EQ(Value("SELECT nart_flg || '/' || nart_flg_conta || '/' || pretm_flg || '/' || nartobj_flg FROM "
                    "luna_records_flags"),
              "0/0/1/1");
    Reset_Luna_Flags("PRETM_FLG");
    EXPECT_EQ(Value("SELECT pretm_flg || '/' || nartobj_flg FROM luna_records_flags"), "0/1");
    // The argument has to be a plain flag name. Text carrying an assignment and a second column
    // raises EArgumentException.
    EXPECT_THROW(Reset_Luna_Flags("PRETM_FLG = 0, USERID"), EArgumentException);
}
