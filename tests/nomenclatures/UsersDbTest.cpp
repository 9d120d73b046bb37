// The users chooser against the sandbox: the session's users and always the undefined user with code 0; the
// employee record of a user.
#include "nomenclatures/NUsersDB.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Fields.h"

namespace
{
class Users : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        // The temporary table belongs to this connection's session, so the chooser has to run on
        // the same connection. Emptying it gives each test a known start.
        conn->ExecSQL("CALL create_qlv_temp('tmp_utilizator')");
        conn->ExecSQL("DELETE FROM pg_temp.tmp_utilizator");
    }
    // Runs the chooser's own SQL with its owner placeholder replaced by pg_temp, so that it reads
    // the session's table. Sorting by the first column makes the pairs comparable in order.
    std::vector<std::pair<int64_t, String>> Chooser()
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("select * from (" + String(TUsersDB::SqlUtilizatori()).replace("<owner>.", "pg_temp.") +
                     ") u order by 1");
        q.Open();
        std::vector<std::pair<int64_t, String>> r;
        for (q.First(); !q.Eof(); q.Next())
            r.emplace_back(q.FieldByName("CODUTILIZATOR")->AsLargeInt(), q.FieldByName("USERNAME")->AsString());
        return r;
    }
    TQlvSQLConnection *conn = nullptr;
};

TEST_F(Users, TheUndefinedUserIsAlwaysOffered)
{
    // The table is empty here, so the row with code 0 must come from the query itself.
    EXPECT_EQ(Chooser(), (std::vector<std::pair<int64_t, String>>{{0, "...nedefinit"}}));
    conn->ExecSQL("INSERT INTO pg_temp.tmp_utilizator VALUES (7, 'ana', 'Ana Pop', 'Vanzari')");
    EXPECT_EQ(Chooser(), (std::vector<std::pair<int64_t, String>>{{0, "...nedefinit"}, {7, "ana"}}));
}

TEST_F(Users, EmployeeRecordOfAUser)
{
    TQlvDBSQLTable q(nullptr);
    // Code 0 and a code without a user both give false rather than an exception.
    EXPECT_FALSE(GetInfoUser(0, &q, conn));
    EXPECT_FALSE(GetInfoUser(987654, &q, conn));
}
} // namespace
