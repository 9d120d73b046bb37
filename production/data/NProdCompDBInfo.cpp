// A recipe's header as the documents read it.
#include "production/data/NProdCompDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "tools/QlvTools.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/DateTime.h"

namespace NProdCompDB
{
// Stand-in: production data modules: the recipe's totals at the date are not read; the header only
bool GetInfoReteta(int64_t CodReteta, TQlvDBSQLTable &InfoReteta, TDateTime, TQlvSQLConnection *Connection)
{
    InfoReteta.Close();
    InfoReteta.SetConnection(NVLConnection(Connection));
    InfoReteta.SetSQLText("SELECT P.CODPRODCOMP, P.CODOBIECT, COALESCE(P.DURATA, 0) AS DURATA, P.TIPRETETA, P.CANT, "
                          "P.PRET, P.DATA FROM <OWNER>.PRODCOMP P WHERE P.CODPRODCOMP = " +
                          IntToStr(CodReteta));
    InfoReteta.Open();
    return !InfoReteta.IsEmpty();
}
} // namespace NProdCompDB
