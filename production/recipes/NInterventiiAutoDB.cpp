#include "production/recipes/NInterventiiAutoDB.h"

#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"

#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

bool IsAccidentala(int64_t CodInterv)
{
    auto q = qlvtools::OpenSql("SELECT COALESCE(accidentala, 0) FROM <OWNER>.NINTERVENTIIAUTO WHERE "
                               "CODINTERVENTIIAUTO = " +
                               IntToStr(CodInterv));
    return !q->Eof() && q->Fields(0)->AsInteger() == 1;
}
