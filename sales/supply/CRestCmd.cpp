// The remaining customer orders by article for the supplier-order generator.
#include "sales/supply/CRestCmd.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include <algorithm>
#include <memory>

// Finds the customer order lines that neither stock nor supplier orders cover yet, and hands the
// caller the list of their orders. MakeViewNesosite joins the SQL blocks of the chosen order kinds
// into Clienti, loads the free remainders of supplier orders into Furn, lets ScadeCmdFurn spread
// the second over the first, and ends with ListaComenzi filling the caller's view. MakeViewProd is
// a separate path that lists lines with a RESTLANSAT and looks up a recipe for each row. The
// blocks share the form's class and producer filters, the session's subunit and the working month,
// so these must be set before either path starts.
TERestCmd *ERestCmd = nullptr;

namespace
{
// The dataset has no owner, so whoever calls this must delete it.
TQlvDBSQLTable *Interogare()
{
    auto *q = new TQlvDBSQLTable(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    // ScadeCmdFurn posts changes into both datasets, and the columns it changes are computed by
    // the SELECT. Cached updates hold those edits in the dataset instead of sending them to the
    // tables.
    q->SetCachedUpdates(true);
    return q;
}

// The blocks compare this number with C.AN * 12 + C.LUNA, so an order of month 3 of 2024 counts as
// 2024 * 12 + 3 = 24291. Orders up to and including the working month pass. Without a working
// month the limit is 0 and no real order passes.
String Luna()
{
    return IntToStr(g_AnLuna ? g_AnLuna->Lucru().Cod() : 0);
}

// Orders of the session's subunit, or of the subunits it serves when it has none of its own.
String CondSubunitSimpla()
{
    const int64_t s = g_Subunitate();
    // Values below 2 count as having no subunit of its own. TMP_SUBUNITDEDICATE must then be
    // filled beforehand on the same connection, because the IN matches no order when the table is
    // empty.
    if (s < 2)
        return " AND C.SUBUNITATEA IN (SELECT CODSUBUNIT from TMP_SUBUNITDEDICATE)";
    return " AND C.SUBUNITATEA = " + IntToStr(s);
}

// ScadeCmdFurn relies on this order: within one article the earliest deadline comes first, both
// for the lines that ask and for the lines that give. The index is added after Open, and its name
// must not be defined yet, which is why MakeViewNesosite clears the definitions before each
// reload.
void IndexOrdine(TQlvDBSQLTable *q)
{
    q->IndexDefs().Add("Ordine", "CodObiect;Termen");
    q->SetIndexName("Ordine");
}
} // namespace

TERestCmd::TERestCmd(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetCaption("Comenzi clienti");
    Clienti = Interogare();
    Furn = Interogare();
}

TERestCmd::~TERestCmd()
{
    delete Clienti;
    delete Furn;
    // The global is reset only when it points to this instance, so destroying another form leaves
    // a live pointer alone.
    if (ERestCmd == this)
        ERestCmd = nullptr;
}

// Returns either an empty text or conditions that each start with " AND ", ready to be appended to
// an existing WHERE. The aliases CLS, CLSS and CLSW come from ImpliciteSiClase and O from the
// block itself, so a query that uses this text must contain both.
String TERestCmd::FiltreArticol() const
{
    String w;
    // Cod only switches the filter on; the comparison uses Ident, so the two fields of a pair must
    // be set together. INSTRB = 1 asks that the class identifier begin with Ident: '0102' lets
    // '010205' through but not '0201'. The classes are left joined, so an article without a class
    // drops out once its filter is on.
    const auto prefix = [&w](int64_t Cod, const String &Tabela, const String &Ident)
    {
        if (Cod > 0)
            w += " AND INSTRB(" + Tabela + ".CODIDENT, " + QuotedStr(Ident) + SQL_Cast_AsVarchar() + ") = 1";
    };
    prefix(Clasa, "CLS", CodIdentCls);
    prefix(ClasaStatist, "CLSS", CodIdentClsS);
    prefix(ClasaW, "CLSW", CodIdentClsW);
    if (CodProducator > 0)
        w += " AND O.CODPRODUCATOR = " + IntToStr(CodProducator);
    return w;
}

// These joins refer to C, O and A, so they must follow the joins that introduce those aliases. For
// the implicit account, CODGEST and location, the value set on the object wins, and a null or 0
// there falls back to the article's: GESTIMPLICITA 0 on the object and 7 on the article gives 7. S
// is joined only when s is at least 2, and callers must use the same test before they name it.
String TERestCmd::ImpliciteSiClase(int64_t s) const
{
    const String sub = IntToStr(s);
    return String() +
        "LEFT JOIN NARTIMPLICITE IMP ON IMP.CODARTICOL = A.CODARTICOL AND IMP.CODSUBUNIT = " +
        sub + " LEFT JOIN NARTOBJIMP OIMP ON OIMP.CODOBIECT = O.CODOBIECT AND OIMP.CODSUBUNIT = " + sub +
        " LEFT JOIN IOART IOA ON IOA.CODIOART = CASE WHEN COALESCE(OIMP.CONTIMPLICIT,0) <> 0 THEN OIMP.CONTIMPLICIT "
        "ELSE IMP.CONTIMPLICIT END "
        "LEFT JOIN NGEST GIMP ON GIMP.CODGEST = CASE WHEN COALESCE(OIMP.GESTIMPLICITA,0) <> 0 THEN "
        "OIMP.GESTIMPLICITA ELSE IMP.GESTIMPLICITA END "
        "LEFT JOIN NLOCATII LIMP ON LIMP.CODLOCATIE = CASE WHEN COALESCE(OIMP.LOCATIEIMPLICITA,0) <> 0 THEN "
        "OIMP.LOCATIEIMPLICITA ELSE IMP.LOCATIEIMPLICITA END "
        "LEFT JOIN NPERS AG ON AG.CODPERS = C.AGENT LEFT JOIN NPART PROD ON PROD.CODPART = O.CODPRODUCATOR "
        "LEFT JOIN NUM AU1 ON AU1.CODUM = A.UM1 LEFT JOIN NUM AU2 ON AU2.CODUM = A.UM2 "
        "LEFT JOIN NUM1 UP1 ON UP1.CODUM = A.CODUM AND COALESCE(UP1.SECUNDARA,0) = 0 "
        "LEFT JOIN NCLASEA CLS ON CLS.CODCLASEA = A.CLASA LEFT JOIN NCLASEAS CLSS ON CLSS.CODCLASEAS = A.CLASAS "
        "LEFT JOIN NCLASEAS CLSW ON CLSW.CODCLASEAS = A.CLASAW " +
        String(s >= 2 ? "LEFT JOIN NARTOBJSUBUNIT S ON S.CODOBIECT = O.CODOBIECT AND COALESCE(S.CODGEST,0) = 0 AND "
                        "S.SUBUNITATE = " +
                            sub + " "
                      : String());
}

// CondSubunit and CondArticol are pasted at the end of the WHERE, so each must be empty or begin
// with " AND ". Tip only labels the rows, while TipDoc selects the documents. REZ sums
// reservations tied to stock and COMDED those tied to a supplier order line but not yet to stock;
// the two conditions exclude each other, so no reservation is subtracted twice. Lines with a
// project are left out here because BlocProiecte handles them through their materials.
String TERestCmd::BlocSimplu(int Tip, int TipDoc, const String &CondSubunit, const String &CondArticol) const
{
    const int64_t s = g_Subunitate();
    const String sub = IntToStr(s);
    // The stock norms come from the subunit's own row when there is a subunit, otherwise from the
    // object. S exists only under this same condition in ImpliciteSiClase.
    const String norme = s >= 2 ? "S" : "O";
    // MakeViewNesosite joins the blocks with UNION ALL, which pairs columns by position. A column
    // added, removed or moved here needs the same change in BlocProiecte and BlocMateriale. The
    // casts on NULL and 0 give the placeholders the same types as the real values in the other
    // blocks, and let ComenziDisp hold fractions.
    String q =
        "SELECT " + IntToStr(Tip) +
        " AS Tip, CAST(0 AS NUMERIC) AS Cerere, C.PREFIXDOC, C.NRDOC, C1.INDEXLOCAL, C.TIPDOC, C1.CODOBIECT, "
        "C1.CODCOMANDA1, C1.TERMEN, C.DATADOC, C1.RESTACCEPTAT, C.CODCOMANDA, C1.UMSEC, O.DENUMIRE, O.CODEXTERN, "
        "O.CODINTERN, C.OBS AS Obs, C1.OBS AS ObsArt, U1.DEN_UM1, C1.RESTACCEPTAT AS PECOMANDA, "
        "COALESCE(REZ.CANT,0) AS REZERVAT, 0 AS PROD, COALESCE(COMDED.CANT,0) AS DinComenzi, CAST(0 AS NUMERIC) AS "
        "ComenziDisp, A.CLASAS AS CLASASTATIST, A.CLASA, A.CLASAW, O.CODPRODUCATOR, UP1.DEN_UM1 AS DEN_UMSEC, "
        "AU1.DEN_UM AS DEN_UM11, AU2.DEN_UM AS DEN_UM2, UP1.CODUM1, CAST(NULL AS VARCHAR(500)) AS etapa, "
        "CAST(NULL AS VARCHAR(500)) AS operatie, IOA.CODIOART, IOA.DEN_IOART, PROD.DEN_PART AS producator, "
        "GIMP.CODGEST, GIMP.DEN_GEST, LIMP.CODLOCATIE, LIMP.DENUMIRE AS DEN_LOCATIE, CASE WHEN COALESCE(O.INACTIV,0) "
        "= 1 OR COALESCE(O.BLOCAT,0) IN (1,2,4) THEN 1 ELSE 0 END AS Blocat, 0 AS CodCmdProdMat, CASE WHEN "
        "COALESCE(AG.CODPERS,0) > 0 THEN AG.NUME||' '||AG.PRENUME ELSE '...nedefinit...' END" +
        SQL_Cast_AsVarchar() + " AS AGENT, " + norme + ".STOCMIN AS StocMin, " + norme + ".STOCMED AS StocMed, " +
        norme +
        ".STOCMAX AS StocMax "
        "FROM COMANDA C JOIN COMANDA1 C1 ON C1.CODCOMANDA = C.CODCOMANDA "
        "JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT JOIN NART A ON A.CODARTICOL = O.CODARTICOL "
        "LEFT JOIN NUM1 U1 ON U1.CODUM1 = C1.UMSEC " +
        ImpliciteSiClase(s) +
        "LEFT JOIN (SELECT R.CODCOMANDA1, SUM(R.REST) AS CANT FROM REZERVATS R WHERE R.CODNIRSTOC > 0 GROUP BY "
        "R.CODCOMANDA1) REZ ON REZ.CODCOMANDA1 = C1.CODCOMANDA1 "
        "LEFT JOIN (SELECT R.CODCOMANDA1, SUM(R.REST) AS CANT FROM REZERVATS R WHERE COALESCE(R.CODNIRSTOC,0) = 0 "
        "AND R.CODCOMANDA1F > 0 GROUP BY R.CODCOMANDA1) COMDED ON COMDED.CODCOMANDA1 = C1.CODCOMANDA1 "
        "WHERE COALESCE(C.INCHISA,0) = 0 AND COALESCE(C.ANULAT,0) = 0 AND C.OPERAT = 1 AND "
        "COALESCE(C1.EXCEPTIONAL,0) = 0 AND COALESCE(A.TIPARTICOL,'0') = '0' AND COALESCE(C1.CODPROIECT,0) = 0 "
        "AND C.TIPDOC = " +
        IntToStr(TipDoc) + " AND C1.RESTACCEPTAT > 0 AND C.AN * 12 + C.LUNA <= " + Luna() + CondSubunit + CondArticol +
        FiltreArticol();
    return q;
}

// Each row is a material of an ordered project: O and A are the material, OP and AP the product on
// the order line. The rows start from REZP, the reservations tied neither to stock nor to a
// supplier order line, summed by order line, object and unit. A material with no such reservation
// left therefore does not appear, whatever the project asks for.
String TERestCmd::BlocProiecte(const String &CondArticol) const
{
    const int64_t s = g_Subunitate();
    const String sub = IntToStr(s);
    const String norme = s >= 2 ? "S" : "O";
    // Both forms carry their own brackets, because the text follows IN twice: on SUBUNITATEA for
    // TIPDOC 18 and on SUBUNITSURSA for TIPDOC 44.
    const String subunit = s < 2 ? String("(SELECT CODSUBUNIT from TMP_SUBUNITDEDICATE)") : "(" + sub + ")";
    // Scales the material of the whole project to the quantity accepted on the line. If the
    // project makes 10 pieces with 25 units of material and the line accepts 4, the need is 25 * 4
    // / 10 = 10. PN0 is the node with NODORIGINAL = 0, and its quantity must not be 0. When no
    // node holds the material, CNOD gives null and the outer filter of MakeViewNesosite drops the
    // row.
    const String cant = "CNOD.CANT * C1.CANTACCEPTAT / PN0.CANT";
    // the distinct stages and operations of the material over the project's nodes
    const auto agregat = [](const String &Expr, const String &Join, const String &Nume)
    {
        // The inner DISTINCT comes before the aggregation, so a material used in several nodes at
        // stages 1, 1 and 3 shows each stage once, as 1 and 3. Nume names the column and, with an
        // S added, the joined subquery: ETAPA is read as ETAPAS.ETAPA. The left join keeps
        // materials that have no stage or operation.
        return "LEFT JOIN (SELECT X.CODPROIECT, X.CODOBIECT, " + SQL_STRING_AGG("X.V", ',') + " AS " + Nume +
               " FROM (SELECT DISTINCT PN.CODPROIECT, PMAT.CODOBIECT, " + Expr +
               " AS V FROM PROIECTNOD PN JOIN PRODMAT PMAT ON PMAT.CODPRODMAT = PN.CODPRODMAT " + Join +
               ") X GROUP BY X.CODPROIECT, X.CODOBIECT) " + Nume + "S ON " + Nume + "S.CODPROIECT = C1.CODPROIECT AND " +
               Nume + "S.CODOBIECT = O.CODOBIECT ";
    };
    // CNOD takes the replacement object from NODECHIV where one exists, otherwise the node's own.
    // Its quantity is multiplied by PARITATE only for a replacement bound to an order line: a node
    // of 5 with parity 2 counts as 10. The class columns shown come from the ordered product,
    // while the class filters test the material.
    return "SELECT 2 AS Tip, REZP.REST AS Cerere, C.PREFIXDOC, C.NRDOC, C1.INDEXLOCAL, C.TIPDOC, REZP.CODOBIECT, "
           "C1.CODCOMANDA1, C1.TERMEN, C.DATADOC, " +
           cant + " AS RESTACCEPTAT, C.CODCOMANDA, UP1.CODUM1 AS UMSEC, O.DENUMIRE, O.CODEXTERN, O.CODINTERN, C.OBS AS "
                  "Obs, C1.OBS AS ObsArt, U1.DEN_UM1, " +
           cant +
           " AS PECOMANDA, COALESCE(REZDIR.CANT,0) AS REZERVAT, 1 AS PROD, COALESCE(COMDED.CANT,0) AS DinComenzi, "
           "CAST(0 AS NUMERIC) AS ComenziDisp, AP.CLASAS AS CLASASTATIST, AP.CLASA, AP.CLASAW, OP.CODPRODUCATOR, "
           "UP1.DEN_UM1 AS DEN_UMSEC, AU1.DEN_UM AS DEN_UM11, AU2.DEN_UM AS DEN_UM2, UP1.CODUM1, "
           "CAST(ETAPAS.ETAPA AS VARCHAR(500)) AS etapa, CAST(OPERATIES.OPERATIE AS VARCHAR(500)) AS operatie, "
           "IOA.CODIOART, IOA.DEN_IOART, PROD.DEN_PART AS producator, GIMP.CODGEST, GIMP.DEN_GEST, LIMP.CODLOCATIE, "
           "LIMP.DENUMIRE AS DEN_LOCATIE, CASE WHEN COALESCE(O.INACTIV,0) = 1 OR COALESCE(O.BLOCAT,0) IN (1,2,4) THEN "
           "1 ELSE 0 END AS Blocat, 0 AS CodCmdProdMat, CASE WHEN COALESCE(AG.CODPERS,0) > 0 THEN "
           "AG.NUME||' '||AG.PRENUME ELSE '...nedefinit...' END" +
           SQL_Cast_AsVarchar() + " AS AGENT, " + norme + ".STOCMIN AS StocMin, " + norme + ".STOCMED AS StocMed, " +
           norme +
           ".STOCMAX AS StocMax "
           "FROM (SELECT R.CODCOMANDA1, R.CODOBIECT, R.UMSEC, SUM(R.REST) AS REST FROM REZERVATS R WHERE "
           "COALESCE(R.CODNIRSTOC,0) = 0 AND COALESCE(R.CODCOMANDA1F,0) = 0 AND R.REST > 0 GROUP BY R.CODCOMANDA1, "
           "R.CODOBIECT, R.UMSEC) REZP "
           "JOIN COMANDA1 C1 ON C1.CODCOMANDA1 = REZP.CODCOMANDA1 JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA "
           "JOIN NARTOBJ O ON O.CODOBIECT = REZP.CODOBIECT JOIN NART A ON A.CODARTICOL = O.CODARTICOL "
           "JOIN NARTOBJ OP ON OP.CODOBIECT = C1.CODOBIECT JOIN NART AP ON AP.CODARTICOL = OP.CODARTICOL "
           "LEFT JOIN NUM1 U1 ON U1.CODUM1 = REZP.UMSEC "
           "JOIN PROIECTNOD PN0 ON PN0.CODPROIECT = C1.CODPROIECT AND PN0.NODORIGINAL = 0 " +
           agregat(SQL_ToChar("PMAT.ETAPA"), String(), "ETAPA") +
           agregat("NOP.DENUMIRE", "JOIN PRODMAN PMAN ON PMAN.CODMAN = PMAT.CODMAN JOIN NOPER NOP ON NOP.CODOP = PMAN.CODOP",
                   "OPERATIE") +
           "LEFT JOIN (SELECT PN.CODPROIECT, COALESCE(NEK.CODOBIECT, PN.CODOBIECT) AS CODOBIECT, "
           "COALESCE(NEK.CODCOMANDA1,0) AS CODCOMANDA1, SUM(PN.CANT * CASE WHEN COALESCE(NEK.CODCOMANDA1,0) > 0 THEN "
           "NEK.PARITATE ELSE 1 END) AS CANT FROM PROIECTNOD PN LEFT JOIN NODECHIV NEK ON NEK.CODPROIECTNOD = "
           "PN.CODPROIECTNOD GROUP BY PN.CODOBIECT, NEK.CODOBIECT, PN.CODPROIECT, NEK.CODCOMANDA1) CNOD ON "
           "CNOD.CODPROIECT = C1.CODPROIECT AND CNOD.CODOBIECT = O.CODOBIECT AND (CNOD.CODCOMANDA1 = C1.CODCOMANDA1 OR "
           "CNOD.CODCOMANDA1 = 0) "
           "LEFT JOIN (SELECT R.CODCOMANDA1, R.CODOBIECT, SUM(R.REST) AS CANT FROM REZERVATS R WHERE R.CODNIRSTOC > 0 "
           "AND COALESCE(R.CODOBIECT,0) > 0 GROUP BY R.CODCOMANDA1, R.CODOBIECT) REZDIR ON REZDIR.CODCOMANDA1 = "
           "C1.CODCOMANDA1 AND REZDIR.CODOBIECT = REZP.CODOBIECT "
           "LEFT JOIN (SELECT R.CODCOMANDA1, R.CODOBIECT, SUM(R.REST) AS CANT FROM REZERVATS R WHERE "
           "COALESCE(R.CODNIRSTOC,0) = 0 AND R.CODCOMANDA1F > 0 AND COALESCE(R.CODOBIECT,0) > 0 GROUP BY "
           "R.CODCOMANDA1, R.CODOBIECT) COMDED ON COMDED.CODCOMANDA1 = C1.CODCOMANDA1 AND COMDED.CODOBIECT = "
           "REZP.CODOBIECT " +
           ImpliciteSiClase(s) +
           "WHERE COALESCE(C.INCHISA,0) = 0 AND C1.CODPROIECT > 0 AND C1.CULANSARE = 1 AND C.TIPDOC IN (18,44) AND "
           "COALESCE(C1.EXCEPTIONAL,0) = 0 AND COALESCE(C.ANULAT,0) = 0 AND C.AN * 12 + C.LUNA <= " +
           Luna() + " AND ((C.TIPDOC = 18 AND C.SUBUNITATEA IN " + subunit + ") OR (C.TIPDOC = 44 AND C.SUBUNITSURSA IN " +
           subunit + ")) AND C.OPERAT = 1 AND COALESCE(A.TIPARTICOL,'0') = '0'" + CondArticol + FiltreArticol();
}

// Rows are materials recorded in CMDPRODMAT for order lines of TIPDOC 53. Reservations are matched
// by CODCMDPRODMAT and not by object, so the same material on two rows of one order line keeps
// separate amounts. A material without a PRODMAT row passes the PM.TIP test, since the missing
// value is read as 3.
String TERestCmd::BlocMateriale(const String &CondArticol) const
{
    const int64_t s = g_Subunitate();
    const String norme = s >= 2 ? "S" : "O";
    // On PostgreSQL the function is read as a row source with a result column, so it needs a
    // subselect; otherwise the packaged function is called in place. Both forms give one value,
    // which the WHERE compares with 1.
    const String dinCmdCli = Quelvar_POSTGRES ? "(SELECT QUELVAR_RESULT FROM PKG_COMANDA_DinCmdCliFaraProiect(NULL, "
                                                "C1.CODCOMANDA1))"
                                              : "PKG_COMANDA.DinCmdCliFaraProiect(C1.CODCOMANDA1)";
    return "SELECT 3 AS Tip, CAST(0 AS NUMERIC) AS Cerere, C.PREFIXDOC, C.NRDOC, MAT.INDEXLOCAL, C.TIPDOC, "
           "MAT.CODOBIECT, C1.CODCOMANDA1, C1.TERMEN, C.DATADOC, MAT.REST AS RESTACCEPTAT, C.CODCOMANDA, UP1.CODUM1 AS "
           "UMSEC, O.DENUMIRE, O.CODEXTERN, O.CODINTERN, C.OBS AS Obs, C1.OBS AS ObsArt, U.DEN_UM AS DEN_UM1, "
           "CAST(0 AS NUMERIC) AS PECOMANDA, COALESCE(REZ.CANT,0) AS REZERVAT, 0 AS PROD, COALESCE(COMDED.CANT,0) AS "
           "DinComenzi, CAST(0 AS NUMERIC) AS ComenziDisp, AP.CLASAS AS CLASASTATIST, AP.CLASA, AP.CLASAW, "
           "OP.CODPRODUCATOR, UP1.DEN_UM1 AS DEN_UMSEC, AU1.DEN_UM AS DEN_UM11, AU2.DEN_UM AS DEN_UM2, UP1.CODUM1, "
           "CAST(" +
           SQL_ToChar("PM.ETAPA") +
           " AS VARCHAR(500)) AS etapa, CAST(OPE.DENUMIRE AS VARCHAR(500)) AS operatie, IOA.CODIOART, IOA.DEN_IOART, "
           "PROD.DEN_PART AS producator, GIMP.CODGEST, GIMP.DEN_GEST, LIMP.CODLOCATIE, LIMP.DENUMIRE AS DEN_LOCATIE, "
           "CASE WHEN COALESCE(O.INACTIV,0) = 1 OR COALESCE(O.BLOCAT,0) IN (1,2,4) THEN 1 ELSE 0 END AS Blocat, "
           "MAT.CODCMDPRODMAT AS CodCmdProdMat, CASE WHEN COALESCE(AG.CODPERS,0) > 0 THEN AG.NUME||' '||AG.PRENUME "
           "ELSE '...nedefinit...' END" +
           SQL_Cast_AsVarchar() + " AS AGENT, " + norme + ".STOCMIN AS StocMin, " + norme + ".STOCMED AS StocMed, " +
           norme +
           ".STOCMAX AS StocMax "
           "FROM COMANDA1 C1 JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA "
           "JOIN CMDPRODMAT MAT ON MAT.CODCOMANDA1 = C1.CODCOMANDA1 AND MAT.TIP = 1 "
           "JOIN NARTOBJ OP ON OP.CODOBIECT = C1.CODOBIECT JOIN NART AP ON AP.CODARTICOL = OP.CODARTICOL "
           "JOIN NARTOBJ O ON O.CODOBIECT = MAT.CODOBIECT JOIN NART A ON A.CODARTICOL = O.CODARTICOL "
           "LEFT JOIN NUM U ON U.CODUM = A.CODUM "
           "LEFT JOIN PRODMAT PM ON PM.CODPRODMAT = MAT.CODPRODMAT LEFT JOIN PRODMAN PMAN ON PMAN.CODMAN = PM.CODMAN "
           "LEFT JOIN NOPER OPE ON OPE.CODOP = PMAN.CODOP "
           "LEFT JOIN (SELECT R.CODCOMANDA1, R.CODCMDPRODMAT, SUM(R.REST) AS CANT FROM REZERVATS R WHERE "
           "COALESCE(R.CODNIRSTOC,0) > 0 AND R.REST > 0 GROUP BY R.CODCOMANDA1, R.CODCMDPRODMAT) REZ ON "
           "REZ.CODCOMANDA1 = C1.CODCOMANDA1 AND REZ.CODCMDPRODMAT = MAT.CODCMDPRODMAT "
           "LEFT JOIN (SELECT R.CODCOMANDA1, R.CODCMDPRODMAT, SUM(R.REST) AS CANT FROM REZERVATS R WHERE "
           "COALESCE(R.CODNIRSTOC,0) = 0 AND R.CODCOMANDA1F > 0 AND COALESCE(R.CODCMDPRODMAT,0) > 0 GROUP BY "
           "R.CODCOMANDA1, R.CODCMDPRODMAT) COMDED ON COMDED.CODCOMANDA1 = C1.CODCOMANDA1 AND COMDED.CODCMDPRODMAT = "
           "MAT.CODCMDPRODMAT " +
           ImpliciteSiClase(s) +
           "WHERE COALESCE(C.INCHISA,0) = 0 AND C.TIPDOC = 53 AND " + dinCmdCli +
           " = 1 AND COALESCE(C1.EXCEPTIONAL,0) = 0 AND COALESCE(C.ANULAT,0) = 0 AND C.AN * 12 + C.LUNA <= " + Luna() +
           CondSubunitSimpla() + " AND C.OPERAT = 1 AND COALESCE(PM.TIP,3) > 2 AND COALESCE(A.TIPARTICOL,'0') = '0'" +
           CondArticol + FiltreArticol();
}

// Can be called again on the same form, since both datasets are closed, stripped of their index
// and reloaded each time. Furn must be loaded and indexed before ScadeCmdFurn runs. ViewNesosite
// must come with its connection set, because nothing on this path sets it.
void TERestCmd::MakeViewNesosite(TQlvDBSQLTable *ViewNesosite, bool aCmdClienti, bool aCmdSubunit, bool aCmdInterne,
                                 bool aCmdGest, bool aCmdServAuto, int64_t aCodObiect, bool aIsProd)
{
    CmdClienti = aCmdClienti;
    CmdSubunit = aCmdSubunit;
    CmdInterne = aCmdInterne;
    CmdGest = aCmdGest;
    CmdServAuto = aCmdServAuto;
    IsProd = aIsProd;
    // A code of 0 or less means all articles. C1 is the order line in each block, so for projects
    // and materials the condition picks the ordered product, not the material shown in the row.
    const String art = aCodObiect > 0 ? " AND C1.CODOBIECT = " + IntToStr(aCodObiect) : String();
    const String simpla = CondSubunitSimpla();

    std::vector<String> blocuri;
    if (aCmdClienti)
        blocuri.push_back(BlocSimplu(1, 18, simpla, art));
    if (aCmdInterne)
    {
        blocuri.push_back(BlocProiecte(art));
        blocuri.push_back(BlocMateriale(art));
    }
    // This block tests SUBUNITSURSA, the subunit that must deliver, where the other simple blocks
    // test SUBUNITATEA.
    if (aCmdSubunit)
        blocuri.push_back(BlocSimplu(4, 44, " AND C.SUBUNITSURSA = " + IntToStr(g_Subunitate()), art));
    if (aCmdGest)
        blocuri.push_back(BlocSimplu(5, 43, simpla, art));
    if (aCmdServAuto)
        blocuri.push_back(BlocSimplu(6, 92, simpla, art));
    // With no order kind chosen, a block that can return no row still supplies the full set of
    // columns. Clienti then opens empty, and the index and the later steps find the fields they
    // name.
    if (blocuri.empty())
        blocuri.push_back(BlocSimplu(1, 18, simpla, art) + " AND 1 = 0");
    String sql = "SELECT * FROM (";
    for (size_t i = 0; i < blocuri.size(); ++i)
        sql += (i ? " UNION ALL " : "") + blocuri[i];
    // The outer SELECT is needed because the WHERE uses column aliases of the blocks. A line of 10
    // with 4 reserved and 6 on dedicated orders leaves 0 and is dropped; with 3 on dedicated
    // orders it stays with 3. ComenziDisp takes no part, as it is still 0 at this point.
    sql += " ) A_PG WHERE RESTACCEPTAT - REZERVAT - DINCOMENZI > 0 ";
    Clienti->Close();
    // The index of the previous run goes before the new SQL is opened. Otherwise IndexOrdine would
    // define "Ordine" a second time.
    Clienti->SetIndexName(String());
    Clienti->IndexDefs().Clear();
    Clienti->SetSQLText(sql);
    Clienti->Open();
    IndexOrdine(Clienti);

    Furn->Close();
    Furn->SetIndexName(String());
    Furn->IndexDefs().Clear();
    // Only the free part of a supplier line is loaded: its remainder less what is already
    // dedicated to orders through CODCOMANDA1F. A remainder of 20 with 15 dedicated gives 5. The
    // dedicated 15 already count as DinComenzi on the customer side, so offering them again would
    // cover the same need twice.
    Furn->SetSQLText(
        "SELECT X.CODCOMANDA1, X.CODOBIECT, X.TERMEN, COALESCE(X.CANT,0) - COALESCE(Y.CANT,0) AS RESTACCEPTAT FROM "
        "(SELECT C1.CODCOMANDA1, C1.TERMEN, C1.CODOBIECT, COALESCE(C1.RESTACCEPTAT,0) AS CANT FROM COMANDA C JOIN "
        "COMANDA1 C1 ON C1.CODCOMANDA = C.CODCOMANDA WHERE C.TIPDOC = 8 AND COALESCE(C1.EXCEPTIONAL,0) = 0 AND "
        "C.OPERAT = 1 AND COALESCE(C.INCHISA,0) = 0 AND COALESCE(C.ANULAT,0) = 0 AND C1.RESTACCEPTAT > 0 AND C.AN * "
        "12 + C.LUNA <= " +
        Luna() + simpla + art +
        ") X LEFT JOIN (SELECT R.CODCOMANDA1F, SUM(R.REST) AS CANT FROM REZERVATS R WHERE R.CODCOMANDA1F > 0 AND "
        "COALESCE(R.CODNIRSTOC,0) = 0 GROUP BY R.CODCOMANDA1F) Y ON X.CODCOMANDA1 = Y.CODCOMANDA1F WHERE "
        "COALESCE(X.CANT,0) - COALESCE(Y.CANT,0) > 0 ORDER BY X.TERMEN");
    Furn->Open();
    IndexOrdine(Furn);

    ScadeCmdFurn();
    ListaComenzi(ViewNesosite);
}

// Gives the free supplier quantities to customer lines, earliest deadline first within an article.
// With supplier remainders of 5 and 10, both due in time, a line lacking 8 takes 5 and then 3, and
// the next line finds 7. The amount given is added to ComenziDisp; a line that becomes fully
// covered stays in Clienti, so its order still reaches ListaComenzi.
void TERestCmd::ScadeCmdFurn()
{
    for (Clienti->First(); !Clienti->Eof(); Clienti->Next())
    {
        const int64_t obiect = Clienti->FieldByName("CodObiect")->AsLargeInt();
        const TDateTime termen = Clienti->FieldByName("Termen")->AsDateTime();
        // Furn is read again from the start for each customer line, because earlier lines may have
        // left part of a remainder.
        for (Furn->First(); !Furn->Eof(); Furn->Next())
        {
            if (Furn->FieldByName("CodObiect")->AsLargeInt() != obiect)
                continue;
            const double restF = Furn->FieldByName("RestAcceptat")->AsFloat();
            // A supplier line due after the customer's deadline cannot help that line but may
            // serve a later one, so it is skipped and keeps its quantity. One due on the same day
            // is accepted.
            if (Furn->FieldByName("Termen")->AsDateTime() > termen || restF <= 0)
                continue;
            // what the line still lacks after stock, dedicated orders and what earlier supplier rests gave it
            const double lipsa = Clienti->FieldByName("RestAcceptat")->AsFloat() -
                                 Clienti->FieldByName("DinComenzi")->AsFloat() -
                                 Clienti->FieldByName("Rezervat")->AsFloat() -
                                 Clienti->FieldByName("ComenziDisp")->AsFloat();
            const double q = std::min(restF, lipsa);
            // Nothing is lacking any more, so the rest of Furn need not be read. The shortage is
            // computed anew at each supplier line because ComenziDisp grows with each quantity
            // given.
            if (q <= 0)
                break;
            // Neither edit touches CodObiect or Termen, the keys of the active index, so posting
            // does not move the row and both loops keep their place.
            Furn->Edit();
            Furn->FieldByName("RestAcceptat")->SetAsFloat(restF - q);
            Furn->Post();
            Clienti->Edit();
            Clienti->FieldByName("ComenziDisp")->SetAsFloat(Clienti->FieldByName("ComenziDisp")->AsFloat() + q);
            Clienti->Post();
        }
    }
}

// Shows order headers, while Clienti keeps the lines. An order with several uncovered lines
// appears once.
void TERestCmd::ListaComenzi(TQlvDBSQLTable *ViewNesosite)
{
    // Must run before the query opens, which reads the order codes from TMP_MANEVRA.
    SetCoduriFiltru(Clienti, "CodComanda", tfAll, false);
    ViewNesosite->Close();
    // DEN_PART is taken from a different table for each TIPDOC, and types not listed in the CASE,
    // such as the 53 of BlocMateriale, get an empty name. PRELUAT starts as 1 on each order.
    ViewNesosite->SetSQLText(
        "SELECT DISTINCT C.CODCOMANDA, C.NRI, C.TIPDOC, C.PREFIXDOC, C.NRDOC, C.DATADOC, C.OBS, 1 AS PRELUAT, CASE "
        "WHEN C.TIPDOC IN (18,92) THEN P.DEN_PART WHEN C.TIPDOC = 44 THEN SB.DEN_SUBUNIT WHEN C.TIPDOC = 43 THEN "
        "G.DEN_GEST ELSE '' END" +
        SQL_Cast_AsVarchar() +
        " AS DEN_PART, 0 AS CODGEST, 0 AS CODFORMATIE, 0 AS SCHIMB, A.NUME||' '||A.PRENUME" + SQL_Cast_AsVarchar() +
        " AS AGENT FROM COMANDA C LEFT JOIN NPART P ON P.CODPART = C.PARTENER LEFT JOIN NSUBUNIT SB ON "
        "SB.CODSUBUNIT = C.SUBUNITATEA LEFT JOIN NGEST G ON G.CODGEST = C.CODGEST LEFT JOIN NPERS A ON A.CODPERS = "
        "C.AGENT WHERE COALESCE(C.INCHISA,0) = 0 AND C.CODCOMANDA IN (SELECT CODUNIC FROM TMP_MANEVRA)");
    ViewNesosite->Open();
}

// RESTLANSAT is capped by the accepted remainder: 12 against 10 gives 10. LansatUM1 converts the
// uncapped value in proportion, so 4 of 10 accepted with ACCEPTUM1 25 gives 10; CANTACCEPTAT must
// not be 0. CODPRODCOMP and CODGEST start as 0 and are filled by CheckReteta. RETETA starts as
// null unless a PRODCOMP row has code 0, because the join compares with C.CODCOMANDA -
// C.CODCOMANDA. Both variants must keep the same columns for the UNION ALL in MakeViewProd.
String TERestCmd::BlocProductie(int TipDoc, const String &CondSubunit, const String &CondPerioada) const
{
    const int64_t s = g_Subunitate();
    // Decides both the name column and the table behind alias P, which must change together. These
    // are inner joins, so an order without a matching CODGEST or partner is left out.
    const bool gest = TipDoc == 43;
    return "SELECT C.NRI, C.PREFIXDOC, C.DATADOC, C.NRDOC, " + String(gest ? "P.DEN_GEST" : "P.DEN_PART") +
           SQL_Cast_AsVarchar() +
           " AS DEN_PART, C1.CODOBIECT, C1.CODCOMANDA1, C1.TERMEN, C.DATADOC AS DATADOC1, C1.RESTACCEPTAT, "
           "C.CODCOMANDA, C1.UMSEC, O.DENUMIRE, O.CODEXTERN, O.CODINTERN, C1.OBS AS Obs, U1.DEN_UM1, C1.RESTACCEPTAT "
           "AS PECOMANDA, COALESCE(REZ.CANT,0) AS REZERVAT, 0 AS PROD, COALESCE(COMDED.CANT,0) AS DinComenzi, "
           "CAST(0 AS NUMERIC) AS ComenziDisp, COALESCE(A.CLASAS,0) AS CLASASTATIST, A.CLASA, O.CODPRODUCATOR, "
           "UP1.DEN_UM1 AS DEN_UMSEC, AU1.DEN_UM AS DEN_UM11, AU2.DEN_UM AS DEN_UM2, UP1.CODUM1, CAST(NULL AS "
           "VARCHAR(500)) AS etapa, CAST(NULL AS VARCHAR(500)) AS operatie, IOA.CODIOART, IOA.DEN_IOART, C1.TERMEN AS "
           "TERMEN1, C1.PRETUM1, CASE WHEN C1.RESTLANSAT < C1.RESTACCEPTAT THEN C1.RESTLANSAT ELSE C1.RESTACCEPTAT END "
           "AS RESTLANSAT, CAST(PC.OBS AS VARCHAR(500)) AS RETETA, CAST(0 AS NUMERIC) AS CODPRODCOMP, CLS.DEN_CLASEA, "
           "CLSS.DEN_CLASEAS, PROD.DEN_PART AS PRODUCATOR, CAST(0 AS NUMERIC) AS CODGEST, 0 AS CODFORMATIE, 0 AS "
           "SCHIMB, C1.PU, U1.PARITATE, C1.D1, C1.D2, C1.D3, C1.RESTLANSAT * COALESCE(C1.ACCEPTUM1,0) / "
           "C1.CANTACCEPTAT AS LansatUM1, A.RELATIEUM1, A.UM1, 1 AS Preluat, CASE WHEN COALESCE(O.INACTIV,0) = 1 OR "
           "COALESCE(O.BLOCAT,0) IN (1,2,4) THEN 1 ELSE 0 END AS Blocat, CASE WHEN COALESCE(AG.CODPERS,0) > 0 THEN "
           "AG.NUME||' '||AG.PRENUME ELSE '...nedefinit...' END" +
           SQL_Cast_AsVarchar() +
           " AS AGENT FROM COMANDA C JOIN COMANDA1 C1 ON C1.CODCOMANDA = C.CODCOMANDA JOIN NARTOBJ O ON O.CODOBIECT = "
           "C1.CODOBIECT JOIN NART A ON A.CODARTICOL = O.CODARTICOL JOIN NUM1 U1 ON U1.CODUM1 = C1.UMSEC " +
           String(gest ? "JOIN NGEST P ON P.CODGEST = C.CODGEST " : "JOIN NPART P ON P.CODPART = C.PARTENER ") +
           ImpliciteSiClase(s) +
           "LEFT JOIN PRODCOMP PC ON PC.CODPRODCOMP = C.CODCOMANDA - C.CODCOMANDA "
           "LEFT JOIN (SELECT R.CODCOMANDA1, SUM(R.REST) AS CANT FROM REZERVATS R WHERE R.CODNIRSTOC > 0 GROUP BY "
           "R.CODCOMANDA1) REZ ON REZ.CODCOMANDA1 = C1.CODCOMANDA1 "
           "LEFT JOIN (SELECT R.CODCOMANDA1, SUM(R.REST) AS CANT FROM REZERVATS R WHERE COALESCE(R.CODNIRSTOC,0) = 0 "
           "AND R.CODCOMANDA1F > 0 GROUP BY R.CODCOMANDA1) COMDED ON COMDED.CODCOMANDA1 = C1.CODCOMANDA1 "
           "WHERE COALESCE(C.INCHISA,0) = 0 AND C.OPERAT = 1 AND C1.CULANSARE = 1 AND C.TIPDOC = " +
           IntToStr(TipDoc) +
           " AND COALESCE(C1.EXCEPTIONAL,0) = 0 AND C1.RESTLANSAT > 0 AND C1.RESTACCEPTAT > 0 AND C.AN * 12 + C.LUNA <= " +
           Luna() + CondSubunit + CondPerioada + " AND COALESCE(A.TIPARTICOL,'0') = '0'" + FiltreArticol();
}

// At least one of aCmdClienti and aCmdGest must be true, otherwise the SQL text stays empty. If a
// recipe search is asked for, the view must also accept edits, since CheckReteta writes into its
// rows.
void TERestCmd::MakeViewProd(TQlvDBSQLTable *ViewNesosite, bool aCmdClienti, bool aCmdGest, bool FiltruData,
                             const String &DataS, const String &DataF, bool Implicit, bool Generic, bool Unica)
{
    const String camp = FiltruData ? "C.DATADOC" : "C1.TERMEN";
    // DataS and DataF must be texts such as 31.12.2024. Both ends belong to the period.
    const String perioada = " AND " + camp + " BETWEEN to_date(" + QuotedStr(DataS) + ", 'DD.MM.YYYY') AND to_date(" +
                            QuotedStr(DataF) + ", 'DD.MM.YYYY')";
    const String sub = CondSubunitSimpla();
    ViewNesosite->Close();
    String sql;
    if (aCmdClienti)
        sql = BlocProductie(18, sub, perioada);
    // The separator is added only when the first block is present, so either block can also stand
    // alone.
    if (aCmdGest)
        sql += (sql.isEmpty() ? String() : String(" UNION ALL ")) + BlocProductie(43, sub, perioada);
    ViewNesosite->SetConnection(Qlv32_MainSQLConnection);
    ViewNesosite->SetSQLText(sql);
    ViewNesosite->Open();
    if (TField *f = ViewNesosite->FindField("RestLansat"))
        f->SetDisplayFormat("#,##0.#####");
    // Without a recipe rule the rows stay as loaded, which saves the queries that CheckReteta
    // would run for each of them.
    if (!(Implicit || Generic || Unica))
        return;
    ViewNesosite->DisableControls();
    // The destructor turns the controls back on even if a query in the loop throws. On the normal
    // path it runs after the final First, so bound controls wake up on the first row and do not
    // follow the loop.
    struct R
    {
        TDataSet *d;
        ~R() { d->EnableControls(); }
    } r{ViewNesosite};
    for (ViewNesosite->First(); !ViewNesosite->Eof(); ViewNesosite->Next())
        CheckReteta(ViewNesosite, Implicit, Generic, Unica);
    ViewNesosite->First();
}

// Tries the enabled rules in a fixed order: implicit, generic, then the only active recipe. A rule
// counts only if it finds exactly one recipe; none or several passes the row on to the next rule.
// If all fail, the row keeps its starting values. Rand must stand on the row to be filled.
void TERestCmd::CheckReteta(TDataSet *Rand, bool Implicit, bool Generic, bool Unica)
{
    const int64_t x = Rand->FieldByName("CodObiect")->AsLargeInt();
    const int64_t g = GetCodObiectGeneric(x);
    // Recipes of the object and of its generic counterpart are searched together. If each has its
    // own default recipe, two rows come back and the implicit rule gives no answer.
    const String articol = "(pc.codobiect = " + IntToStr(x) + " OR pc.codobiect = " + IntToStr(g) + ")";
    // Reteta is pasted as an SQL expression, so it can be a column or a COALESCE. MIN keeps the
    // subquery to one value when several rows match, and gives null when there are none.
    const auto gest = [](const char *Reteta)
    {
        return String("(SELECT MIN(pg.codgest) FROM prodgest pg WHERE pg.codprodcomp = ") + Reteta +
               " AND COALESCE(pg.indexlocal,1) = 1)";
    };
    const String activa = "COALESCE(pc.inactiv,0) = 0 AND COALESCE(pc.ascuns,0) = 0";
    // Regula is pasted as a column name of prodcomp. The first branch takes recipes that stand for
    // themselves; the second follows codutilizare to a hidden recipe. If recipe 10 points to
    // hidden recipe 25, the result is code 25 with the CODGEST of 25, but the notes of 10. If 25
    // is not hidden, recipe 10 gives no row.
    const auto reguli = [&](const char *Regula)
    {
        return "SELECT pc.codprodcomp AS cod, " + gest("pc.codprodcomp") + " AS codgest, pc.obs FROM prodcomp pc WHERE " +
               articol + " AND pc." + Regula + " = 1 AND " + activa +
               " AND COALESCE(pc.codutilizare,0) = 0 UNION ALL SELECT pcu.codprodcomp, " + gest("pcu.codprodcomp") +
               ", pc.obs FROM prodcomp pc JOIN prodcomp pcu ON pcu.codprodcomp = pc.codutilizare AND pcu.ascuns = 1 "
               "WHERE " +
               articol + " AND pc." + Regula + " = 1 AND " + activa;
    };
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    // The columns are read by position, so each SQL passed in must return the recipe code, the
    // CODGEST and the notes in that order. The row is put into edit mode only after the count is
    // known, so a failed rule leaves it untouched.
    const auto incearca = [&](const String &Sql)
    {
        q->Close();
        q->SetSQLText(Sql);
        q->Open();
        if (q->RecordCount() != 1)
            return false;
        Rand->Edit();
        Rand->FieldByName("CodProdComp")->SetAsLargeInt(q->Fields(0)->AsLargeInt());
        Rand->FieldByName("CodGest")->SetAsLargeInt(q->Fields(1)->AsLargeInt());
        Rand->FieldByName("Reteta")->SetAsString(q->Fields(2)->AsString());
        Rand->Post();
        return true;
    };
    if (Implicit && incearca(reguli("implicit")))
        return;
    if (Generic && incearca(reguli("generic")))
        return;
    // Here no flag on the recipe is required, only that one active recipe exists. A recipe reached
    // through codutilizare replaces the original whether hidden or not, unlike in the rules above.
    // This is the last attempt, so its result is not needed.
    if (Unica)
        incearca("SELECT COALESCE(pcu.codprodcomp, pc.codprodcomp), " + gest("COALESCE(pcu.codprodcomp, pc.codprodcomp)") +
                 ", pc.obs FROM prodcomp pc LEFT JOIN prodcomp pcu ON pcu.codprodcomp = pc.codutilizare WHERE " +
                 articol + " AND " + activa);
}

// Returns true only when exactly one row is found. The main unit is an inner join, so an object
// whose article has no such unit gives false, just like an unknown code. On success InfoArt is
// left open for the caller to read.
bool GetInfoDateObiect(int64_t CodObiect, TQlvDBSQLTable *InfoArt, TQlvDBSQLTable *)
{
    try
    {
        const int64_t s = g_Subunitate();
        const String norme = s >= 2 ? "S" : "O";
        // Limits the DinComenzi sum to supplier order lines of the session's subunits; the article
        // data itself does not depend on it.
        const String condC = s >= 2 ? " AND C.SUBUNITATEA = " + IntToStr(s)
                                    : String(" AND C.SUBUNITATEA IN (SELECT CODSUBUNIT from TMP_SUBUNITDEDICATE)");
        const String sql =
            "SELECT O.DENUMIRE, O.CODEXTERN, O.CODINTERN, COALESCE(COMDED.CANT,0) AS DinComenzi, 0 AS ComenziDisp, "
            "A.CLASAS AS CLASASTATIST, A.CLASA, O.CODPRODUCATOR, PART.DEN_PART AS PRODUCATOR, UP1.DEN_UM1 AS "
            "DEN_UMSEC, AU1.DEN_UM AS DEN_UM11, AU2.DEN_UM AS DEN_UM2, UP1.CODUM1, " +
            norme + ".STOCMIN AS StocMin, " + norme + ".STOCMED AS StocMed, " + norme +
            ".STOCMAX AS StocMax FROM NARTOBJ O JOIN NART A ON A.CODARTICOL = O.CODARTICOL JOIN NUM1 UP1 ON "
            "UP1.CODUM = A.CODUM AND COALESCE(UP1.SECUNDARA,0) = 0 LEFT JOIN NUM AU1 ON AU1.CODUM = A.UM1 LEFT JOIN "
            "NUM AU2 ON AU2.CODUM = A.UM2 LEFT JOIN NPART PART ON PART.CODPART = O.CODPRODUCATOR LEFT JOIN (SELECT "
            "R.CODOBIECT, SUM(R.REST) AS CANT FROM REZERVATS R JOIN COMANDA1 C1 ON C1.CODCOMANDA1 = R.CODCOMANDA1F "
            "JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA WHERE COALESCE(R.CODNIRSTOC,0) = 0 AND R.CODCOMANDA1F > 0" +
            condC + " GROUP BY R.CODOBIECT) COMDED ON COMDED.CODOBIECT = O.CODOBIECT " +
            String(s >= 2 ? "LEFT JOIN NARTOBJSUBUNIT S ON S.CODOBIECT = O.CODOBIECT AND COALESCE(S.CODGEST,0) = 0 "
                            "AND S.SUBUNITATE = " +
                                IntToStr(s) + " "
                          : String()) +
            "WHERE O.CODOBIECT = " + IntToStr(CodObiect);
        // The query is added after the text InfoArt already holds, so that text must be empty or
        // something a SELECT may follow. A dataset used before needs its text cleared first.
        InfoArt->SetSQLText(InfoArt->SQLText() + sql);
        InfoArt->SetConnection(Qlv32_MainSQLConnection);
        InfoArt->Open();
        return InfoArt->RecordCount() == 1;
    }
    catch (const Exception &)
    {
        // A database error is traced and becomes false, so the caller cannot tell it from an
        // object that was not found.
        qlvdata::TraceIgnoredError("CRestCmd: the information of an article object");
        return false;
    }
}
