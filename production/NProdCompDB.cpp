#include "production/NProdCompDB.h"
#include "production/NProiectDB.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "tools/QlvTools.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace NProdCompDB
{
int64_t GetCodObiectGeneric(int64_t CodObiect) { return ::GetCodObiectGeneric(CodObiect); }

int64_t GetRetetaCorespondenta(int64_t CodProiect)
{
    const Variant v = Qlv32_MainSQLConnection->ExecSQLScalar(
        "SELECT MAX(CODRETETA) FROM PROIECTNOD WHERE CODPROIECT = " + IntToStr(CodProiect) +
        " AND COALESCE(NODORIGINAL, 0) = 0");
    return v.IsNull() ? 0 : v.AsInt64();
}

int64_t GenAndUpdateRetetaCentralizatoare(int64_t)
{
    // Stand-in: production data modules (subsystem 54): the summary recipe of a project is not generated
    return 0;
}
} // namespace NProdCompDB

namespace NProiectDB
{
bool GenereazaProiectGeneric(int64_t, int64_t)
{
    // Stand-in: production data modules (subsystem 54): no project is generated from a generic recipe
    return false;
}
} // namespace NProiectDB
