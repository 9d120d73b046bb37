// The touch point of sale's article and stock view.
#include "retail/touchpos/VPosStocView.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/rtl/SysUtils.h"

namespace
{
// Builds, as SQL text, the list of what the touch register can sell. Text joins with UNION ALL the
// services, the goods whose free stock is above zero and, when the setting asks for them, the
// goods without stock, so the branches must keep the same columns in the same order. Free stock is
// what the warehouses hold less reservations, plus negative rows for locks and for receipt lines
// not yet taken over. V_ArticoleFaraStoc, and Text through it, also runs a query, so the session's
// temporary tables must be filled before either is called.
const char *const NL = "\r\n";
}

// The fragment starts with AND and names the alias A, so it can only follow a WHERE in a query
// that joins NART as A. With the setting off it is empty and no class is excluded.
String TVPosStocView::FiltruClaseDedicate() const
{
    return S.TratezClaseDedicate ? String(" AND A.CLASA IN (SELECT CODCLASEA FROM <OWNER>.TMP_CLASEADEDICATE)") + "\r"
                                 : String();
}

// Needs NARTOBJ under the alias O. A NULL flag counts as 0, so an object with neither flag set
// passes; BLOCAT 2 passes too, while 1 does not.
String TVPosStocView::InactivBlocat()
{
    return String(" AND COALESCE(O.INACTIV, 0) = 0") + "\r" + " AND COALESCE(O.BLOCAT, 0)  IN (0, 2) " + "\r";
}

// A NULL or blank DCI fails the length test and falls back to the object's own name, so the column
// is not left blank by the setting.
String TVPosStocView::Col_DenObiect() const
{
    return S.DciDenObiect ? String("(CASE WHEN LENGTH(TRIM(A.DCI)) > 0 THEN A.DCI ELSE O.DENUMIRE END) AS DENOBIECT")
                          : String("O.DENUMIRE AS DENOBIECT");
}

// Must be part of a query that uses PretLista, because with TipPret 2 that expression reads the
// alias TVAL. The joins are outer ones, so an article without a VAT row stays in the list.
String TVPosStocView::JoinTVA() const
{
    if (S.TipPret != 2)
        return String();
    return String(" LEFT OUTER JOIN <OWNER>.TMP_NART_LUNA NAL ON NAL.CODARTICOL = A.CODARTICOL") + NL +
           " LEFT OUTER JOIN <OWNER>.TMP_NTVA_LUNA TVAL ON TVAL.CODTVA = NAL.CODTVA" + NL;
}

// With TipPret 2 the list price gets its VAT added: 100 at 19 percent gives 100 * (1 + 19 / 100) =
// 119. A missing price or percentage counts as 0 instead of making the result NULL.
String TVPosStocView::PretLista() const
{
    return S.TipPret == 2 ? String("COALESCE(PM.LEI, 0) * (1 + COALESCE(TVAL.PROCENT, 0) / 100)")
                          : String("COALESCE(PM.LEI, 0)");
}

// Services (kind 1) or goods without stock (kind 0) as the view's columns.
String TVPosStocView::SelectArticole(int32_t Tip, const String &Conditii) const
{
    // The cast gives the empty columns a text type, so that they line up with the warehouse and
    // type names of the stock branch in the union.
    const String nul = "NULL" + SQL_Cast_AsVarchar();
    // TIPARTICOL in the result is 1 for a service and 2 for goods without stock, while
    // SelectStocuri gives 0; TVPosXFrm::DoSelectArt marks a line as without stock when it reads 2.
    // The WHERE below compares with Tip itself, 0 or 1.
    return "SELECT A.CULOARE, " + IntToStr(int64_t(Tip == 1 ? 1 : 2)) + " AS TIPARTICOL, " + Col_DenObiect() +
           ", O.CODEXTERN, O.CODINTERN, " + nul + " AS DEN_GEST, " + nul + " AS DEN_IOART, O.CODOBIECT, " +
           "0 AS CODGEST, 0 AS CODIOART, " + PretLista() + " AS PRET, 0 AS PRETNIRSTOC, 0 AS STOC, " +
           "P.DEN_PART AS PRODUCATOR, O.DENUMIRE, A.CLASA" + NL + " FROM <OWNER>.NARTOBJ O" + NL +
           " INNER JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL" + NL +
           " LEFT OUTER JOIN <OWNER>.PRETM PM ON PM.CODOBIECT = O.CODOBIECT AND PM.SUBUNITATEA = " +
           IntToStr(S.Subunitate) + " AND PM.CODCATPRET = " + IntToStr(int64_t(S.CodCatPret)) + NL +
           " LEFT OUTER JOIN <OWNER>.NPART P ON P.CODPART = O.CODPRODUCATOR" + NL + JoinTVA() +
           " WHERE A.TIPARTICOL = '" + IntToStr(int64_t(Tip)) + "'" + NL + Conditii + FiltruClaseDedicate() +
           InactivBlocat();
}

// The inner select is wrapped so that Filtru can name result columns such as DENOBIECT, which a
// WHERE at the inner level could not.
String TVPosStocView::V_Servicii(const String &Filtru) const
{
    return "SELECT * FROM (" + SelectArticole(1, String(" AND A.CASADEMARCAT = 1") + NL) + ") S_PG " + Filtru;
}

// Reservations are taken off each stock row before the sum: rows of 10 and 5 with 3 reserved on
// the first give 12. The price is part of the group, so one object held at two prices gives two
// rows.
String TVPosStocView::V_ARTICOLE_DE_STOC() const
{
    return String("SELECT NS.CODOBIECT, N.GEST AS CODGEST, NS.CODIOART, NS.PRET, ") +
           "SUM(NS.REST - COALESCE((SELECT SUM(R.REST) FROM <OWNER>.REZERVATS R WHERE R.CODNIRSTOC = NS.CODNIRSTOC), "
           "0)) AS STOC" +
           NL + " FROM <OWNER>.NIRSTOC NS, <OWNER>.NIR N, <OWNER>.TMP_IOART_LUNA IOAL" + NL +
           " WHERE NS.REST > 0 AND N.CODNIR = NS.CODNIR AND N.GEST IN (SELECT CODGEST FROM <OWNER>.TMP_GEST_CASA)" + NL +
           " AND IOAL.CODIOART = NS.CODIOART AND COALESCE(IOAL.MG, 0) NOT IN (3, 5)" +
           " AND COALESCE(IOAL.ESTEMIFIX, 0) = 0 AND COALESCE(IOAL.ESTEOBINV, 0) = 0" +
           (S.IndiferentTipContabil ? String() : String(" AND COALESCE(IOAL.DIFPRET, 0) = 1")) + NL +
           " GROUP BY NS.CODOBIECT, N.GEST, NS.CODIOART, NS.PRET";
}

// Quantities come out negated, so that StocCumulat only has to add them up. The session test on
// PID is added on PostgreSQL alone.
String TVPosStocView::V_STOCLOCK_EMUL() const
{
    // a lock of a session that has ended holds nothing
    return String("SELECT L.CODOBIECT, L.CODGEST, L.CODIOART, L.PRET, -L.CANT AS STOC FROM <OWNER>.STOCLOCKEMUL L") +
           NL + " WHERE COALESCE(L.EDITAT, 0) = 0 AND L.CODGEST IN (SELECT CODGEST FROM <OWNER>.TMP_GEST_CASA)" +
           (Quelvar_POSTGRES ? String(" AND <OWNER>.QLV_SESIUNE_VIE(L.PID)") : String());
}

// Counts goods lines of receipts neither taken over nor invoiced, again as negative stock.
// Receipts listed in EMULEDITAT are left out.
String TVPosStocView::V_EMULARE1_NEPRELUAT() const
{
    return String("SELECT E1.CODOBIECT, E1.CODGEST, E1.CODIOART, E1.PRETNIRSTOC AS PRET, -E1.CANT AS STOC") + NL +
           " FROM <OWNER>.EMULARE1 E1, <OWNER>.EMULARE E" + NL +
           " WHERE E.CODEMULARE = E1.CODEMULARE AND E1.TIPLINIE = '=' AND COALESCE(E.PRELUAT, 0) = 0" +
           " AND COALESCE(E.FACTURARE, 0) = 0" + NL +
           " AND NOT EXISTS (SELECT 1 FROM <OWNER>.EMULEDITAT ED WHERE ED.CODEMULARE = E.CODEMULARE)" + NL +
           " AND E1.CODGEST IN (SELECT CODGEST FROM <OWNER>.TMP_GEST_CASA)";
}

// The parts are added per object, warehouse, type and price: 12 in the warehouse, a lock of -2 and
// a receipt line of -3 leave 7. A sum can reach zero or less, and V_STOCURI drops such rows.
String TVPosStocView::StocCumulat() const
{
    return String("(SELECT CODOBIECT, CODGEST, CODIOART, PRET, SUM(STOC) AS STOC FROM (") + NL + V_ARTICOLE_DE_STOC() +
           NL + "UNION ALL" + NL + V_STOCLOCK_EMUL() + NL + "UNION ALL" + NL + V_EMULARE1_NEPRELUAT() + NL +
           ") B_PG GROUP BY CODOBIECT, CODGEST, CODIOART, PRET) STOCVIEW";
}

String TVPosStocView::SelectStocuri() const
{
    const String lista = PretLista();
    // DIFPRET 0 sells at the list price, 1 at this price, and another or missing value gives 0.
    const String magazin = S.PretVanzarePretInreg ? String("STOCVIEW.PRET") : lista;
    return "SELECT A.CULOARE, 0 AS TIPARTICOL, " + Col_DenObiect() + ", O.CODEXTERN, O.CODINTERN, G.DEN_GEST, " +
           "IO.DEN_IOART, O.CODOBIECT, STOCVIEW.CODGEST, STOCVIEW.CODIOART, " + NL +
           " (CASE WHEN IOAL.DIFPRET = 0 THEN " + lista + " WHEN IOAL.DIFPRET = 1 THEN " + magazin +
           " ELSE 0 END) AS PRET, STOCVIEW.PRET AS PRETNIRSTOC, STOCVIEW.STOC, P.DEN_PART AS PRODUCATOR, " +
           "O.DENUMIRE, A.CLASA" + NL + " FROM " + StocCumulat() + NL +
           " INNER JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = STOCVIEW.CODOBIECT" + NL +
           " INNER JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL" + NL +
           " INNER JOIN <OWNER>.NGEST G ON G.CODGEST = STOCVIEW.CODGEST" + NL +
           " INNER JOIN <OWNER>.IOART IO ON IO.CODIOART = STOCVIEW.CODIOART" + NL +
           " LEFT OUTER JOIN <OWNER>.TMP_IOART_LUNA IOAL ON IOAL.CODIOART = STOCVIEW.CODIOART" + NL +
           " LEFT OUTER JOIN <OWNER>.PRETM PM ON PM.CODOBIECT = O.CODOBIECT AND PM.SUBUNITATEA = " +
           IntToStr(S.Subunitate) + " AND PM.CODCATPRET = " + IntToStr(int64_t(S.CodCatPret)) + NL +
           " LEFT OUTER JOIN <OWNER>.NPART P ON P.CODPART = O.CODPRODUCATOR" + NL + JoinTVA() + " WHERE 1 = 1" + NL +
           FiltruClaseDedicate() + InactivBlocat();
}

String TVPosStocView::V_STOCURI(const String &Filtru) const
{
    return "SELECT * FROM (SELECT * FROM (" + SelectStocuri() + ") C_PG " + Filtru + ") D_PG WHERE STOC > 0";
}

String TVPosStocView::V_OBIECTE_CU_STOC(const String &Filtru) const
{
    return "SELECT DISTINCT CODOBIECT FROM (" + SelectStocuri() + ") F_PG " + Filtru;
}

// The returned text reads TMP_MANEVRA when it is run later, so it must run in the same session and
// before anything else refills that table.
String TVPosStocView::V_ArticoleFaraStoc(const String &Filtru) const
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(V_OBIECTE_CU_STOC(Filtru));
    q.Open();
    // emptied also when nothing has stock: the branch expects exactly the objects with stock
    SetCoduriFiltru(&q, "CODOBIECT", tfAll, false);
    q.Close();
    return "SELECT * FROM (" +
           SelectArticole(0, String(" AND NOT EXISTS (SELECT 1 FROM <OWNER>.TMP_MANEVRA M WHERE M.CODUNIC = "
                                    "O.CODOBIECT)") +
                                 NL) +
           ") H_PG " + Filtru;
}

String TVPosStocView::Text(const String &Filtru) const
{
    String sql = V_Servicii(Filtru) + NL + "UNION ALL" + NL + V_STOCURI(Filtru);
    if (S.AduArticoleFaraStoc)
        sql += String(NL) + "UNION ALL" + NL + V_ArticoleFaraStoc(Filtru);
    return sql;
}

bool ExistaClaseDedicate()
{
    return qlvtools::AsInt0(
               qlvtools::OpenSql("SELECT COUNT(*) AS NR FROM <OWNER>.TMP_CLASEADEDICATE")->Fields(0)->Value()) > 0;
}

// With several warehouses no single one can be assumed, so the answer is 0, the same as for none.
int64_t GetGestineImplicitaPOS()
{
    auto q = qlvtools::OpenSql("SELECT CODGEST FROM <OWNER>.TMP_GEST_CASA");
    return q->RecordCount() == 1 ? q->Fields(0)->AsLargeInt() : 0;
}
