// Method 1: the need that lifts each article's stock, with what suppliers still owe, up to the chosen stock norm;
// at firm level (the article's own norms, all the firm's stock) or for the working subunit (its norms, its stock).
#include "sales/supply/GenCmdF.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"

namespace
{
String SubunitateaDeLucru()
{
    // Subunit 1 is replaced by the default subunit; another value goes into the SQL as it is.
    const int64_t s = g_Subunitate();
    return IntToStr(s == 1 ? g_SubunitateDefault : s);
}

String LunaDeLucru()
{
    // Compared in the statement with AN * 12 + LUNA, which is 24291 for March 2024. Without a
    // working month the 0 lets no order through.
    return IntToStr(g_AnLuna ? g_AnLuna->Lucru().Cod() : 0);
}
} // namespace

// Returns conditions that each begin with AND, so the caller must already have a WHERE. The
// arguments are the table aliases used in that statement.
String TGenComFurn::FiltreArticolStoc(const String &Obj, const String &Clasa, const String &ClasaS,
                                      const String &ClasaW) const
{
    String w;
    const auto prefix = [this, &w](const char *Cod, const char *Ident, const String &Tabela)
    {
        // Position 1 means that the article's class identifier begins with the chosen one, so
        // classes below it match too: 0102 accepts 010205 but not 050102. An article without a
        // class fails the test. A code of 0 adds no condition.
        if (HM(Cod) > 0)
            w += " AND INSTRB(" + Tabela + ".CODIDENT, " +
                 QuotedStr(TManevra->FieldByName(Ident)->AsString()) + SQL_Cast_AsVarchar() + ") = 1";
    };
    prefix("CodClasa", "CodIdentClsA", Clasa);
    prefix("CodClasaS", "CodIdentClsS", ClasaS);
    prefix("CodClasaW", "CodIdentClsW", ClasaW);
    if (HM("CodPart") > 0)
        w += " AND " + Obj + ".CODPRODUCATOR = " + IntToStr(HM("CodPart"));
    return w;
}

// Builds one statement whose need is the norm minus stock minus orders still owed, never below 0.
// A norm of 50 with 20 in stock and 10 on order gives 20, ticked; with 40 on order it gives 0,
// unticked.
void TGenComFurn::PreiaDateStocMediu()
{
    const bool firma = chkCumulat->Checked();
    const String sub = SubunitateaDeLucru();
    const String luna = LunaDeLucru();
    // NOBJSUB is joined only below firm level, so this alias and that join have to follow the same
    // condition.
    const String tabNorme = firma ? "NOBJ" : "NOBJSUB";
    // Stays 0 for the other kinds of need, which leaves nothing to order unless stock or orders
    // are negative.
    String m = "0";
    switch (HM("TipNecesar"))
    {
    case 2:
        m = "COALESCE(" + tabNorme + ".STOCMIN,0)";
        break;
    case 3:
        m = "COALESCE(" + tabNorme + ".STOCMED,0)";
        break;
    case 4:
        m = "COALESCE(" + tabNorme + ".STOCMAX,0)";
        break;
    default:
        break;
    }

    // the orders still owed by suppliers up to the working month, the working subunit's only below firm level
    const auto comenzi = [&](const String &Join)
    {
        return " FROM COMANDA C JOIN COMANDA1 C1 ON C1.CODCOMANDA = C.CODCOMANDA " + Join +
               " WHERE C.TIPDOC = 8 AND COALESCE(C.ANULAT,0) = 0 AND COALESCE(C.INCHISA,0) = 0 AND C.AN * 12 + "
               "C.LUNA <= " +
               luna + String(firma ? "" : " AND C.SUBUNITATEA = " + sub);
    };
    const String s = "COALESCE(S.CANT,0)";
    const String f = "COALESCE(F.CANT,0)";
    // Below firm level, ordered quantities already reserved are not counted as available: 30 on
    // order with 12 reserved leaves 18. The parentheses make the later minus apply to the whole
    // difference.
    const String comFurn = firma ? f : "(" + f + " - COALESCE(D.CANT,0))";
    const String necesar = "(" + m + " - " + s + " - " + comFurn + ")";

    // STOCMED is here the gap between norm and stock, while StocMedNom is the norm itself.
    // Existent and Zile are constant zeros that supply fields the grid's handlers read. The UP
    // subquery picks one non-secondary unit per CODUM, so an article is not repeated for its other
    // units.
    String sql =
        "SELECT NOBJ.CODOBIECT AS PRODUS, NOBJ.CODOBIECT, NOBJ.CODEXTERN AS CodExtern, NOBJ.CODINTERN AS CodIntern, "
        "NOBJ.DENUMIRE AS Denumire, U.CODUM1, U.DEN_UM1, COALESCE(" +
        tabNorme + ".STOCMED,0) AS StocMedNom, " + s + " AS Stoc, " + s + " AS StocF, " + comFurn +
        " AS ComFurn, CASE WHEN " + m + " - " + s + " > 0 THEN " + m + " - " + s + " ELSE 0 END AS STOCMED, CASE WHEN " +
        necesar + " > 0 THEN " + necesar + " ELSE 0 END AS Necesar, CASE WHEN " + necesar +
        " > 0 THEN 1 ELSE 0 END AS Preluat, 0 AS Existent, CASE WHEN COALESCE(U.PARITATE,0) = 0 THEN 1 ELSE "
        "U.PARITATE END AS Paritate, 0 AS Zile, " +
        tabNorme + ".STOCMIN AS StocMin, " + tabNorme + ".STOCMAX AS StocMax, P.DEN_PART AS Producator, " +
        (firma ? String("1 AS Subunitatea, 'Cumulat firma'") + SQL_Cast_AsVarchar() + " AS Den_Subunit, "
               : String("SB.CODSUBUNIT AS Subunitatea, SB.DEN_SUBUNIT AS Den_Subunit, ")) +
        "CASE WHEN COALESCE(NOBJ.INACTIV,0) = 1 OR COALESCE(NOBJ.BLOCAT,0) IN (1,2,4) THEN 1 ELSE 0 END AS Blocat, "
        "NOBJ.CODPRODUCATOR "
        "FROM NARTOBJ NOBJ JOIN NART A ON A.CODARTICOL = NOBJ.CODARTICOL "
        "JOIN (SELECT CODUM, MIN(CODUM1) AS CODUM1 FROM NUM1 WHERE COALESCE(SECUNDARA,0) <> 1 GROUP BY CODUM) UP "
        "ON UP.CODUM = A.CODUM JOIN NUM1 U ON U.CODUM1 = UP.CODUM1 "
        "LEFT JOIN NCLASEA CLS ON CLS.CODCLASEA = A.CLASA LEFT JOIN NCLASEAS CLSS ON CLSS.CODCLASEAS = A.CLASAS "
        "LEFT JOIN NCLASEAS CLSW ON CLSW.CODCLASEAS = A.CLASAW LEFT JOIN NPART P ON P.CODPART = NOBJ.CODPRODUCATOR "
        "LEFT JOIN (SELECT NS.CODOBIECT, SUM(NS.REST) AS CANT FROM NIRSTOC NS JOIN NIR ON NIR.CODNIR = NS.CODNIR " +
        String(firma ? "" : "JOIN NGEST G ON G.CODGEST = NIR.GEST WHERE G.CODSUBUNIT = " + sub + " ") +
        "GROUP BY NS.CODOBIECT) S ON S.CODOBIECT = NOBJ.CODOBIECT "
        "LEFT JOIN (SELECT C1.CODOBIECT, SUM(C1.RESTACCEPTAT) AS CANT" +
        comenzi(String()) + " AND C1.RESTACCEPTAT > 0 GROUP BY C1.CODOBIECT) F ON F.CODOBIECT = NOBJ.CODOBIECT ";
    // The norms are joined from the left: an article without norms for this subunit stays in the
    // list with a norm of 0 and an empty subunit.
    if (!firma)
        sql += "LEFT JOIN (SELECT C1.CODOBIECT, SUM(R.REST) AS CANT" +
               comenzi("JOIN REZERVATS R ON R.CODCOMANDA1F = C1.CODCOMANDA1") +
               " AND COALESCE(R.CODNIRSTOC,0) = 0 AND R.REST > 0 GROUP BY C1.CODOBIECT) D ON D.CODOBIECT = NOBJ.CODOBIECT "
               "LEFT JOIN NARTOBJSUBUNIT NOBJSUB ON NOBJSUB.CODOBIECT = NOBJ.CODOBIECT AND NOBJSUB.SUBUNITATE = " +
               sub + " AND COALESCE(NOBJSUB.CODGEST,0) = 0 LEFT JOIN NSUBUNIT SB ON SB.CODSUBUNIT = NOBJSUB.SUBUNITATE ";
    // This condition is present in both modes, so the optional ones after it can all begin with
    // AND.
    sql += "WHERE COALESCE(NOBJ.PRODUSPROPRIU,0) = 0";
    if (firma)
        sql += " AND COALESCE(A.TIPARTICOL,'0') = '0'";
    // The average norm applies just to articles marked as using it.
    if (HM("TipNecesar") == 3)
        sql += " AND NOBJ.USESTOCMED = 1";
    sql += FiltreArticolStoc("NOBJ", "CLS", "CLSS", "CLSW");

    tStocMed->Close();
    tStocMed->SetSQLText(sql);
    tStocMed->Open();
    // The fields are looked up after Open, and a missing one is passed over. The format shows up
    // to five decimals without trailing zeros.
    for (const char *c : {"StocMedNom", "Stoc", "ComFurn", "STOCMED", "Necesar"})
        if (TField *n = tStocMed->FindField(c))
            n->SetDisplayFormat("#,##0.#####");
}
