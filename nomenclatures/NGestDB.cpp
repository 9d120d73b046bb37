// Facts about a management unit.
#include "nomenclatures/NGestDB.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/rtl/Strings.h"

bool GetInfoGestiune(int64_t CodGest, TQlvDBSQLTable &Table, TQlvSQLConnection *aConnection)
{
    Table.Close();
    Table.SetConnection(NVLConnection(aConnection));
    const String sql =
        "SELECT G.*, " +
        SQL_GetAdresa("A.SECTOR, A.STRADA, A.NR1, A.NR2, A.BLOC, A.SCARA, A.ETAJ, A.APART, A.CODPOSTAL") +
        " ADRESA, A.TELEFON, L.DEN_LOCALIT, J.SIMBAUTO, J.DEN_JUDET, A.CODLOCALIT FROM <OWNER>.NGEST G "
        "LEFT JOIN <OWNER>.NAGENDA A ON A.CODGEST = G.CODGEST "
        "LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT "
        "LEFT JOIN <OWNER>.NJUDET J ON J.CODJUDET = L.CODJUDET WHERE G.CODGEST = " +
        IntToStr(CodGest);
    Table.SetSQLText(Table.SQLText() + sql);
    Table.Open();
    return !Table.Eof();
}
