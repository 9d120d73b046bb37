// The remaining stock of an article object.
#include "tools/QlvTools.h"

#include "session/cContCon.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"

// Adds two separate sums: stock rows tied to a receipt and stock rows without one. DoarGestiunea
// limits both to one management unit; 0 or a negative value takes them all.
double GetStocArticolExt(int64_t CodObiect, int32_t DoarGestiunea)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    // Only subunits from 2 up narrow the stock; with 0 or 1 the condition stays empty and all
    // subunits are summed.
    const int64_t subunit = c->VS.g_Subunitate;
    TKConst *k = NVLKConst(nullptr);
    // Without the constants object, or with a value other than 1, the TMP_GESTDEDICATE condition
    // is left out.
    TConstObj *ded = k ? k->GetConstObj("InfoStocGestDed", true) : nullptr;
    const String sub = subunit >= 2 ? "  AND G.CODSUBUNIT = " + IntToStr(subunit) : String();
    const String dedicate = ded && ded->AsInteger() == 1
                                ? String(" AND EXISTS (SELECT  CODGEST FROM TMP_GESTDEDICATE WHERE CODGEST = G.CODGEST)\r")
                                : String();
    // Like the two conditions before it, this one starts with AND and names the alias G. Both
    // queries must therefore call NGEST G and already have a WHERE condition; an empty string
    // merely leaves a blank line.
    const String gest = DoarGestiunea > 0 ? "  AND G.CODGEST = " + IntToStr(int64_t(DoarGestiunea)) : String();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    // The join drops rows with no match in TMP_IOART_LUNA, and a null MG fails the comparison with
    // 5. Only operated, uncancelled receipts count.
    q.SetSQLText(QStringList{"SELECT coalesce(SUM(NS.REST), 0) ", "FROM ", "  NIRSTOC NS,", "  NIR N,", "  NGEST G,",
                             "  TMP_IOART_LUNA IOALUNA ", "WHERE", "  NS.CODNIR = N.CODNIR",
                             "  AND IOALUNA.CODIOART = NS.CODIOART", "  AND IOALUNA.MG <> 5",
                             "  AND N.OPERAT = 1 AND N.ANULAT = 0", "  AND NS.CODOBIECT = " + IntToStr(CodObiect),
                             "  AND G.CODGEST = N.GEST", sub, dedicate, gest}
                     .join("\n"));
    q.Open();
    double stoc = q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
    // A workstation holds the central firm's stock as summary rows without a receipt, in their own management unit.
    q.Close();
    // CODNIR IS NULL keeps these rows apart from the first sum, so nothing counts twice. The left
    // join with coalesce also admits articles missing from TMP_IOART_LUNA. Sums of 12 and 3 return
    // 15.
    q.SetSQLText(QStringList{"SELECT coalesce(SUM(NS.REST), 0) ", "FROM ", "  NIRSTOC NS",
                             "  INNER JOIN NGEST G ON G.CODGEST = NS.CODGEST",
                             "  LEFT JOIN TMP_IOART_LUNA IOALUNA ON IOALUNA.CODIOART = NS.CODIOART", "WHERE",
                             "  NS.CODNIR IS NULL", "  AND coalesce(IOALUNA.MG, 0) <> 5",
                             "  AND NS.CODOBIECT = " + IntToStr(CodObiect), sub, dedicate, gest}
                     .join("\n"));
    q.Open();
    if (!q.IsEmpty())
        stoc += q.Fields(0)->AsFloat();
    return stoc;
}
