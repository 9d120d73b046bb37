// The data layer's opens timed through the procedure-timing hooks, on the sandbox.
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvProcTime.h"
#include "tests/framework/controls/FormsTestEnv.h"

FORMS_TEST_ENVIRONMENT;

namespace
{
TEST_F(DataFixture, AQueryOpenedWhileACounterRunsIsTimedOncePerOpen)
{
    InstallProcTimeHooks();
    TQlvSQLConnection* conn = NewConnection();
    conn->Open();
    auto* counter = new TProcTimeContor;
    Glb_ProcTimeContor = counter;
    for (int i = 0; i < 2; ++i)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("select pg_sleep(0.02), 1 as x");
        q.Open();
        EXPECT_EQ(q.FieldByName("x")->AsInteger(), 1);
        q.Close();
    }
    Glb_ProcTimeContor = nullptr;
    const TProcAnaliza* open = counter->Find("TQlvDBSQLTable.Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->Apeluri, 2);
    EXPECT_GE(double(open->Timp) * 86400000.0, 35.0); // both server waits are inside the timed span
    delete counter;
    // once the counter is gone, opens are not noted anywhere
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("select 1");
    q.Open();
}
} // namespace
