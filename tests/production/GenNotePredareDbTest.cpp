// The reporting window's clean-up of the server: the user's chosen lines go, the cursors' rows of this session go,
// another user's and another session's stay; releasing the held hand-overs frees only the user's.
#include "production/reporting/GenNotePredare.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/data/QlvSQLConnection.h"

#include <gtest/gtest.h>

namespace
{
// Checks the clean-up and release calls of GenNotePredare on a real database, by seeding rows of
// two owners and reading what is left. The owner is a session for some tables and a user number
// for others, so the first test needs a second connection as well as rows of user 2.
class GenNotePredareDb : public doctests::DocTests
{
};

TEST_F(GenNotePredareDb, CleaningEmptiesOnlyThisUsersAndThisSessionsRows)
{
    const char *const tabele[] = {"tmp_gennp_art", "tmp_gennp_mat", "tmp_gennp_matc", "tmp_gennp_rez",
                                  "tmp_gennp_man"};
    // A second session fills the same table names. Afterwards this session counts 0 rows while the
    // other still reads 3, so each sees its own contents.
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    for (const char *t : tabele)
    {
        Exec(String("INSERT INTO ") + t + " (codobiect) VALUES (1), (2)");
        b->ExecSQL(String("INSERT INTO ") + t + " (codobiect) VALUES (3)");
    }
    Exec("INSERT INTO tmp_gennp_cmd1 (userid, codcomanda1, cant) VALUES (1, 4, 3), (2, 5, 3)");
    // Both rows have the same codcmdprodman, so only the userid can decide which one goes.
    Exec("INSERT INTO tmp_gennp_cmdman (userid, codcmdprodman, cant) VALUES (1, 7, 1), (2, 7, 2)");

    GenNotePredare::CurataTot();

    for (const char *t : tabele)
    {
        EXPECT_EQ(Val(String("SELECT count(*) FROM ") + t), "0") << t;
        EXPECT_EQ(Scalar(b, String("SELECT string_agg(codobiect::text, ',') FROM ") + t), "3") << t;
    }
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(userid || ':' || codcomanda1, ',') FROM tmp_gennp_cmd1"), "2:5");
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(userid || ':' || codcmdprodman, ',') FROM tmp_gennp_cmdman"),
              "2:7");
}

TEST_F(GenNotePredareDb, ReleasingFreesTheUsersHeldHandOversOnly)
{
    Exec("INSERT INTO predariplus (idinreg, cantitate) VALUES (91, 10), (92, 10), (93, 10)");
    // The arguments are order line, user, hand-over and quantity, as the surviving 92:2:502:6
    // shows.
    Exec("SELECT pkg_predariplus_pp_lock(501, 1, 91, 4)");
    Exec("SELECT pkg_predariplus_pp_lock(502, 2, 92, 6)");

    GenNotePredare::ReleaseLockedRecPP();

    // COALESCE is needed because joining a null gives null and string_agg skips it, which would
    // drop the freed rows from the text. Released 91 must look just like 93, which was never held.
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(idinreg || ':' || COALESCE(useridblocaj::text, '-') || ':' || "
                                 "COALESCE(codcomanda1::text, '-') || ':' || COALESCE(cantblocata::text, '-'), ',' "
                                 "ORDER BY idinreg) FROM predariplus"),
              "91:-:-:-,92:2:502:6.00000,93:-:-:-");
}
} // namespace
