// The usage of an analysis node's subtree.
#include "nomenclatures/AnalizaNoduri.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Strings.h"

// Gathers the code of the node and of its descendants in a recursive query, then asks the server
// whether V_NODURI_FOLOSITE holds one of them; a leaf is checked on its own code alone.
bool AmDependenteNod(TQlvSQLConnection *Conn, int64_t CodNod)
{
    const String cod = IntToStr(CodNod);
    // PostgreSQL uses UNION and not UNION ALL, so a code already found is not followed again.
    const String coduri =
        Quelvar_POSTGRES
            ? "WITH RECURSIVE coduri(cod) AS (SELECT codanalizanod FROM <OWNER>.analizanod WHERE codanalizanod = " +
                  cod + " UNION SELECT n.codanalizanod FROM <OWNER>.analizanod n JOIN coduri c ON n.nodparinte = c.cod) "
            : "WITH CODURI AS ( SELECT CODANALIZANOD COD FROM <OWNER>.ANALIZANOD CONNECT BY PRIOR CODANALIZANOD = "
              "NODPARINTE START WITH CODANALIZANOD = " +
                  cod + ") ";
    // CASE WHEN EXISTS gives one row in either case, so the field below can be read without a test
    // for an empty result.
    const String sql = coduri + "SELECT CASE WHEN EXISTS (SELECT 1 FROM <OWNER>.V_NODURI_FOLOSITE V WHERE "
                                "V.CODANALIZANOD IN (SELECT COD FROM CODURI)) THEN 1 ELSE 0 END" +
                       String(Quelvar_POSTGRES ? "" : " FROM DUAL");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(Conn));
    q.SetSQLText(sql);
    q.Open();
    return q.Fields(0)->AsInteger() == 1;
}
