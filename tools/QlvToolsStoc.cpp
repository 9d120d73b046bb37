// The remaining stock of an article object.
#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"

double GetStocArticolExt(int64_t CodObiect, int32_t DoarGestiunea)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    const int64_t subunit = c ? c->VS.g_Subunitate : 0;
    // Operated receipts and the stock summaries taken over without one, in the session's subunit.
    String sql = "SELECT COALESCE(SUM(s.rest), 0) FROM NIRSTOC s LEFT JOIN NIR n ON n.codnir = s.codnir "
                 "LEFT JOIN NGEST g ON g.codgest = s.codgest "
                 "WHERE s.codobiect = :obiect AND (s.codnir IS NULL OR n.operat = 1)";
    if (subunit > 0)
        sql += " AND (g.codsubunit IS NULL OR g.codsubunit = :subunit)";
    if (DoarGestiunea > 0)
        sql += " AND s.codgest = :gest";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText(sql);
    q.ParamByName("obiect").SetAsLargeInt(CodObiect);
    if (subunit > 0)
        q.ParamByName("subunit").SetAsLargeInt(subunit);
    if (DoarGestiunea > 0)
        q.ParamByName("gest").SetAsLargeInt(DoarGestiunea);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
}
