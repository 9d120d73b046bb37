// The free stock of an article object, one query on the main connection.
#include "production/reporting/CEchivArtGen.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"

#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

// Computes in a single SELECT how much of an article object may still be taken. Three grouped
// subqueries (stock, reservations on lots with a rest, reservations on all lots) are joined to the
// object and combined as first minus second plus third: 10, 4 and 6 give 12. The same unit and
// accounting entry filters go into each subquery, so the three sums cover the same selection.
double AduStoc(int64_t CodGest, int64_t CodObiect, int64_t CodIOArt, bool DoarGestiunea, int64_t PeSubunitatea)
{
    const String gest = IntToStr(CodGest), obj = IntToStr(CodObiect), ioart = IntToStr(CodIOArt);
    // With CodGest 0 the second form reads "0 = 0" and lets every unit through; with 7 it keeps
    // unit 7 only. The first form has no such opening, so 0 there means unit 0 itself.
    String g = DoarGestiunea ? " NIR.Gest = " + gest : "(NIR.Gest = " + gest + " or " + gest + " = 0)";
    if (PeSubunitatea > 0)
        g += " AND NG.CodSubunit = " + IntToStr(PeSubunitatea) + " ";
    const String a = " AND (NS.CODIOART = " + ioart + " or " + ioart + " = 0)";
    const String nir = "                   INNER JOIN <OWNER>.NIR ON NS.CODNIR = NIR.CODNIR ";
    // NGEST is joined here because the filter may name NG.CodSubunit.
    const String rezervari = "              FROM <OWNER>.REZERVATS R "
                             "                   INNER JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = R.CODNIRSTOC " +
                             nir + "                   INNER JOIN <OWNER>.NGEST NG ON NIR.GEST = NG.CODGEST ";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The left joins and COALESCE make a missing sum count as 0. The test on IOA.MG also drops
    // lots without a row in TMP_IOART_LUNA, since a null fails it.
    q.SetSQLText("SELECT "
                 "  COALESCE(STOC.STOCDISP,0) - COALESCE(NSREZ.STOCREZ,0) + COALESCE(REZ.REZERVAT,0)"
                 "FROM <OWNER>.NARTOBJ OBJ "
                 "   INNER JOIN <OWNER>.NART ART ON ART.CODARTICOL = OBJ.CODARTICOL "
                 "   INNER JOIN <OWNER>.NUM ON NUM.CODUM = ART.CODUM "
                 "   LEFT JOIN (SELECT NS.CODOBIECT,SUM(NS.REST) STOCDISP "
                 "              FROM <OWNER>.NIRSTOC NS " +
                 nir +
                 "                   INNER JOIN <OWNER>.NGEST NG ON NIR.GEST = NG.CODGEST AND COALESCE(NG.TIP,0) <> 4"
                 "                   LEFT OUTER JOIN <OWNER>.TMP_IOART_LUNA IOA ON IOA.CODIOART = NS.CODIOART "
                 "              WHERE " +
                 g + a + " AND NS.REST > 0 AND IOA.MG <> 5 AND NS.CODOBIECT = " + obj +
                 " GROUP BY NS.CODOBIECT ) STOC ON STOC.CODOBIECT = OBJ.CODOBIECT "
                 "   LEFT JOIN (SELECT NS.CODOBIECT,SUM(R.REST) STOCREZ " +
                 rezervari + "              WHERE " + g + a + " AND NS.REST > 0  AND NS.CODOBIECT = " + obj +
                 " GROUP BY NS.CODOBIECT ) NSREZ ON NSREZ.CODOBIECT = OBJ.CODOBIECT "
                 "   LEFT JOIN ( SELECT SUM(R.REST) REZERVAT, NS.CODOBIECT " +
                 rezervari + "               where " + g + a + " AND NS.CODOBIECT = " + obj +
                 " GROUP BY NS.CODOBIECT ) REZ ON REZ.CODOBIECT = OBJ.CODOBIECT "
                 " WHERE OBJ.CODOBIECT = " +
                 obj);
    q.Open();
    // No row comes back when the object, its article or the article's unit is not found; the
    // result is then 0.
    return q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
}
