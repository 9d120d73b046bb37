// Facts about a subunit.
#include "nomenclatures/NSubunitDB.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"

int32_t GetGMaster(int64_t CodSubunit)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT CODGEST FROM <OWNER>.NGEST WHERE CODSUBUNIT = :sub AND gmaster = 1");
    q.ParamByName("sub").SetAsLargeInt(CodSubunit);
    q.Open();
    return q.Eof() ? 0 : q.Fields(0)->AsInteger();
}
