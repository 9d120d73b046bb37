// The names of a project's nodes, as the server gives them.
#include "accounting/expertise/SelNodAnaliza.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Params.h"

String GetDenNod(int64_t Cod)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_EXPERT.GET_DEN_NOD");
    sp.Params()[1].SetAsLargeInt(Cod);
    sp.ExecProc();
    return sp.Params()[0].AsString();
}
