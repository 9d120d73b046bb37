/*
 * Builds two SELECT texts over article objects joined to their articles and returns them in
 * parentheses, so that a caller can place them in a larger query. Both texts take the default
 * account and store from the same joins and the same CASE expressions. The aliases A, O, IMP and
 * OIMP tie these pieces together, so renaming one means changing it in each piece.
 */
#include "nomenclatures/NArticolDBViews.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

namespace
{
// Must follow a FROM that already defines A and O. The left joins keep objects that have no
// defaults.
String Implicite()
{
    const String sub = SQL_GETSUBUNITATE_DOC();
    return " LEFT JOIN NARTIMPLICITE IMP ON IMP.CODARTICOL = A.CODARTICOL AND IMP.CODSUBUNIT = " + sub +
           " LEFT JOIN NARTOBJIMP OIMP ON OIMP.CODOBIECT = O.CODOBIECT AND OIMP.CODSUBUNIT = " + sub;
}
// The object's own default wins unless it is null or 0: OIMP 0 with IMP 371 gives 371, OIMP 345
// gives 345.
const char *const ContImplicit =
    "CASE WHEN coalesce(OIMP.CONTIMPLICIT,0) = 0 THEN IMP.CONTIMPLICIT ELSE OIMP.CONTIMPLICIT END";
const char *const GestImplicita =
    "CASE WHEN coalesce(OIMP.GESTIMPLICITA,0) = 0 THEN IMP.GESTIMPLICITA ELSE OIMP.GESTIMPLICITA END";
} // namespace

// The article attributes that the firm's article tables do not keep yet read as null.
String V_OBJ_ART(TQlvDBDataViewInfo *)
{
    // The cast gives the null columns a numeric type.
    const String n = "NULL" + SQL_Cast_AsNumeric();
    return "(SELECT A.CODARTICOL, O.CODOBIECT, A.DEN_ARTICOL, A.CODUM UM, A.CLASA, coalesce(A.TIPSERIE,0) TIPSERIE, "
           "A.TIPARTICOL, " +
           n + " ARETG, " + ContImplicit + " CONTIMPLICIT, " + GestImplicita + " GESTIMPLICITA, " + n +
           " CERTIFICAT, " + n + " EVOLUTIEPRET, " + n + " CONTSERVICIU, " + n + " UM1, " + n + " UM2, " +
           "O.CODEXTERN, O.CODINTERN, " + n + " UMAMBALARE, " + n + " STOCMIN, " + n + " STOCMAX, " + n +
           " RETURNABIL, A.CODTVA, " + n + " CODACCIZE, A.CODTAXA CODTAXA1, " + n +
           " CODTAXA2, coalesce(TV.PROCENT,0) PROCTVA, O.DENUMIRE DENOBIECT, coalesce(O.INACTIV,0) INACTIV, "
           "coalesce(O.PRODUSPROPRIU,0) PRODUSPROPRIU, NULL" +
           SQL_Cast_AsVarchar() +
           " PRODUCATOR, A.CODEXTERNART, CLS.DEN_CLASEA DENUMIRECLASA, CLS.SIMBOLCLASASTAT, "
           "U.DEN_UM, IOA.DEN_IOART "
           "FROM NARTOBJ O INNER JOIN NART A ON A.CODARTICOL = O.CODARTICOL "
           "LEFT JOIN NUM U ON U.CODUM = A.CODUM "
           "LEFT JOIN NCLASEA CLS ON CLS.CODCLASEA = A.CLASA "
           "LEFT JOIN NTVA TV ON TV.CODTVA = A.CODTVA" +
           Implicite() + " LEFT JOIN IOART IOA ON IOA.CODIOART = " + ContImplicit + ")";
}

String V_OBJART_SIMPLU(TQlvDBDataViewInfo *)
{
    return "(SELECT O.*, A.DEN_ARTICOL, A.CODUM UM, A.CLASA, A.TIPARTICOL, coalesce(A.TIPSERIE,0) TIPSERIE, " +
           String(GestImplicita) + " GESTIMPLICITA_SUB, " + ContImplicit +
           " CONTIMPLICIT_SUB FROM NARTOBJ O INNER JOIN NART A ON A.CODARTICOL = O.CODARTICOL" + Implicite() + ")";
}

