// Texts of the views of orders, output documents, invoices, inventories, contracts and number books.
#include "nomenclatures/NProiectSecDB.h"

#include "nomenclatures/NProiectSecDBText.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

using namespace proiectsecdb;

namespace
{
// Falls back to 0 when there is no constants object. The callers add recently finished lines only
// for 1 and 3, so 0 leaves them out, as does any other value.
int64_t PrelComInchise()
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->AsInteger("PrelComInchise") : 0;
}

// The month list of recently finished lines: m-1, m for 1; m-1, m, m+1 for 3.
String LuniInchise(int64_t Prel)
{
    // The month code is compared in SQL with an*12+luna, a running count of months, so plain
    // subtraction crosses the year end. January 2024 is 2024*12+1 = 24289, and m - 1 = 24288 =
    // 2023*12+12, December 2023.
    const int64_t m = fg_AnLuna_Lucru().Cod();
    String r = Nr(m - 1) + "," + Nr(m);
    // With m = 24289, Prel 1 gives "24288,24289" and Prel 3 gives "24288,24289,24290". The result
    // goes straight between the parentheses of an IN list.
    if (Prel == 3)
        r += "," + Nr(m + 1);
    return r;
}

// Builds an SQL expression, not a value. It needs COMANDA under the alias C, and Cast is appended
// after the closing parenthesis so that it converts the whole concatenation rather than just the
// date.
String ComandaText(const String &Cast)
{
    return "(C.PREFIXDOC||" + SQL_NrDoc("C.NRDOC") + "||'/'||C.DATADOC)" + Cast;
}

// These are inner joins, so an order without lines, or whose lines have no CMDPRODMAT row with TIP
// 0 or null, yields nothing. The result has one row per such CMDPRODMAT row. The callers'
// conditions depend on the aliases C1, MAT and O.
const char *const JoinsCIActive =
    " INNER JOIN COMANDA1 C1 ON C1.CODCOMANDA = C.CODCOMANDA"
    " INNER JOIN CMDPRODMAT MAT ON MAT.CODCOMANDA1 = C1.CODCOMANDA1 AND coalesce(MAT.TIP,0) = 0 "
    " INNER JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT";
} // namespace

// Builds a union of up to three parts: the orders with something left to produce, one row with key
// 0 for an undefined choice, and the recently finished lines if the constant asks for them. The
// first and third share the select list, the left joins and the filter f, so a column added to the
// select list must also be added to the row with key 0.
void TProiectSecDB::ViewMicCIActiveCustomizeSqlText(TObject *)
{
    const String c = SQL_Cast_AsVarchar();
    const String m = Luna();
    // When set, the tests on INCHISA and on the remaining quantity are dropped from the first
    // part. Finished lines then come through there already, which is why the third part is left
    // out too.
    const bool skip = SkipPrelComInchise();
    String f;
    const String start = DataZZLLAAAA(DataStart()), stop = DataZZLLAAAA(DataStop());
    // The interval applies only if both ends are given. With one end missing it is ignored, and
    // the filter becomes everything up to and including the working month.
    if (start.isEmpty() || stop.isEmpty())
        f = " AND C.AN * 12 + C.LUNA <= " + m;
    else
        f = " AND C.DATADOC BETWEEN to_date('" + start + "', 'DD.MM.YYYY') AND to_date('" + stop + "', 'DD.MM.YYYY')";
    f += CondSubunitate("C.SUBUNITATEA", " TMP");
    // Zero means no restriction, here and for the object below. Each condition starts with AND
    // because f is appended to a WHERE clause that already has conditions.
    if (DoarGestiunea() != 0)
        f += " AND C.CODGEST = " + Nr(DoarGestiunea());
    if (DoarObiectul() != 0)
        f += " AND C1.CodObiect = " + Nr(DoarObiectul());

    // This expression gives the key of the customer order line for a line C1. It is used as a join
    // condition below, so it is evaluated in the database and not here.
    const String link = SQL_GET("PKG_comanda.DinCmdCli", "C1.CODCOMANDA1");
    // The text stops right after the inner joins, so that the third part can put one more inner
    // join between it and leftJoins. CMDCLI prefers the order found as CC and falls back to CG;
    // with neither, the CASE has no ELSE and gives null.
    const String select =
        "SELECT C1.CODCOMANDA1, C.CODCOMANDA, MAT.CODCMDPRODMAT, MAT.CodObiect, " + ComandaText(c) +
        " Comanda, C.PREFIXDOC,C.NRDOC,C.DATADOC, CC.NRI as ccNRI, G.DEN_GEST, F.DEN_FORMATIE, C.SCHIMB, C1.NIVEL, "
        "O.DENUMIRE PRODUS, O.CODINTERN, (CASE WHEN CC.CODCOMANDA > 0 THEN CC.NRDOC||'/'||to_char(CC.DATADOC,"
        "'dd.mm.yyyy') WHEN CG.CODCOMANDA > 0 THEN CG.NRDOC||'/'||to_char(CG.DATADOC,'dd.mm.yyyy') END) " +
        c +
        " CMDCLI, coalesce(P.DEN_PART,GG.DEN_GEST) CLIENT, CASE WHEN CC.CODCOMANDA > 0 THEN CC1.RestAcceptat ELSE "
        "CG1.RESTACCEPTAT END - coalesce(rezg.cant,0) RestAcceptat FROM COMANDA C" +
        JoinsCIActive;
    // A customer order is reached by two routes: through the key in link (CC1, CC) and through
    // CMDLINK (CG1, CG). Left joins keep internal orders that have neither. Reservations are
    // summed per line in a subquery before joining, so several reservations don't multiply the
    // rows.
    const String leftJoins =
        " LEFT JOIN COMANDA1 CC1 ON CC1.CODCOMANDA1 = " + link +
        " LEFT JOIN COMANDA CC ON CC1.CODCOMANDA = CC.CODCOMANDA"
        " LEFT JOIN (select sum(rest) cant,codcomanda1 from rezervats where codnirstoc > 0 group by codcomanda1) "
        "rez ON rez.CODCOMANDA1 = CC1.CODCOMANDA1"
        " LEFT JOIN NPART P ON CC.PARTENER = P.CODPART"
        " LEFT JOIN CMDLINK CL ON CL.CODCOMANDA1 = C1.CODCOMANDA1"
        " LEFT JOIN COMANDA1 CG1 ON CG1.CODCOMANDA1 = CL.CODLINIECOMANDA"
        " LEFT JOIN COMANDA CG ON CG.CODCOMANDA = CG1.CODCOMANDA"
        " LEFT JOIN (select sum(rest) cant,codcomanda1 from rezervats where codnirstoc > 0 group by codcomanda1) "
        "rezg ON rezg.CODCOMANDA1 = CG1.CODCOMANDA1"
        " LEFT JOIN NGEST G ON G.CODGEST = C.CODGEST"
        " LEFT JOIN NGEST GG ON GG.CODGEST = CG.CODGEST"
        " LEFT JOIN FORMATII F ON F.CODFORMATIE = C.CODFORMATIE ";

    // The union is wrapped in an outer SELECT so that the key condition and the filter passed to
    // PutText can name result columns and apply to all the parts together.
    String t = "SELECT * FROM (" + select + leftJoins + "WHERE C.TIPDOC = 53 AND C.OPERAT = 1 AND C.ANULAT = 0 ";
    if (!skip)
        t += " AND coalesce(C.INCHISA, 0) = 0 ";
    t += " AND C1.CONSUM <> 0 ";
    // What counts as unfinished depends on CONSUM. For 1 the joined row itself must have REST
    // above 0; for 2 it is enough that one row of the line with TIP 2 has. With MAT.REST = 0 and a
    // TIP 2 row with REST = 5, a line with CONSUM 2 stays and one with CONSUM 1 drops out.
    if (!skip)
        t += "AND ((COALESCE(MAT.REST,0) > 0 AND C1.CONSUM = 1) OR (C1.CONSUM = 2 AND EXISTS (SELECT "
             "CMD.CODCMDPRODMAT FROM CMDPRODMAT CMD WHERE CMD.TIP = 2 AND CMD.REST > 0 AND CMD.CODCOMANDA1 = "
             "C1.CODCOMANDA1)))";
    t += f;
    // UNION ALL matches columns by position, so this row must keep the order and the number of
    // columns of the select list. The casts give the literals the same text type as the columns
    // they stand under.
    t += " UNION ALL SELECT 0 CODCOMANDA1, 0 CODCOMANDA, 0 CODCMDPRODMAT, 0 CodObiect, '...nedefinit...'" + c +
         " Comanda, '...nedefinit...'" + c +
         " PREFIXDOC, 0 NRDOC, to_date('30.12.1899','dd.mm.yyyy') DATADOC, NULL ccNRI, '...nedefinit...'" + c +
         " DEN_GEST, '...nedefinit...' DEN_FORMATIE, 0 SCHIMB, 0 NIVEL, '...nedefinit...'" + c +
         " PRODUS, '...nedefinit...'" + c + " CODINTERN, ' '" + c + " CMDCLI, ' '" + c + " CLIENT, 0 RestAcceptat " +
         SQL_FromDual();
    const int64_t prel = PrelComInchise();
    if (!skip && (prel == 1 || prel == 3))
    {
        const String luni = LuniInchise(prel);
        // The subquery takes the last month with an entry for each line, and this must lie in
        // luni. It looks at all three months even when Prel is 1: a line with entries in m and m+1
        // then gets m+1 as its last month and is left out, whereas a search in m-1 and m alone
        // would have stopped at m and listed it. INCHISA isn't tested here.
        t += " UNION ALL " + select +
             " INNER JOIN (select c1.codcomanda1, max(i.an*12+i.luna) AnLunaFinal from comanda1 c1 inner join "
             "cmdprodmat prod on c1.codcomanda1 = prod.codcomanda1 and coalesce(prod.tip,0) = 0 inner join "
             "intrprodlink il on prod.codcmdprodmat = il.codliniecomanda inner join intrari1 i1 on il.codintr1 = "
             "i1.codintr1 inner join intrari i on i1.codintr = i.codintr where coalesce(prod.rest,0) <=0 and "
             "i.an*12+i.luna in (" +
             LuniInchise(3) +
             ") group by c1.codcomanda1) Stinse on Stinse.codcomanda1 = c1.codcomanda1 and "
             "Stinse.AnLunaFinal in (" +
             luni + ")" + leftJoins +
             "WHERE C.TIPDOC = 53 AND C.OPERAT = 1 AND coalesce(C.ANULAT,0) = 0 AND C1.CONSUM <> 0 " + f;
    }
    t += ") a_PG ";
    // Without an object, the text carries a condition for looking up one key and a place for the
    // user's filter. With an object set, both are empty and SQLFiltered is switched off, since the
    // text has no place where a filter could go.
    if (DoarObiectul() == 0)
        PutText(ViewMicCIActive, t, "WHERE CODCOMANDA1=<pk_code>", " <where_filter>");
    else
    {
        PutText(ViewMicCIActive, t, "", "");
        ViewMicCIActive->SQLFiltered = false;
    }
}

// Gives one row per order, where ViewMicCIActive goes down to lines and materials. The line tables
// are joined just for their conditions, and DISTINCT folds the result: an order with 2 lines of 3
// materials each makes 6 joined rows but appears once. Adding a line column to the select list
// would break this.
void TProiectSecDB::ViewMicCIActiveCCustomizeSqlText(TObject *)
{
    const String c = SQL_Cast_AsVarchar();
    // No date interval is considered here; the working month is always the upper limit.
    String f = " AND C.AN * 12 + C.LUNA <= " + Luna() + CondSubunitate("C.SUBUNITATEA", " TMP");
    if (DoarGestiunea() != 0)
        f += " AND C.CODGEST = " + Nr(DoarGestiunea());
    const String select = "SELECT DISTINCT C.CODCOMANDA, " + ComandaText(c) +
                          " Comanda, C.PREFIXDOC,C.NRDOC,C.DATADOC, G.DEN_GEST, F.DEN_FORMATIE, C.SCHIMB, C.Obs "
                          "FROM COMANDA C" +
                          String(JoinsCIActive);
    const String leftJoins = " LEFT JOIN NGEST G ON G.CODGEST = C.CODGEST"
                             " LEFT JOIN FORMATII F ON F.CODFORMATIE = C.CODFORMATIE ";
    // For CONSUM 2 the rests with TIP 2 are added up and the sum must be above 0. The coalesce
    // turns the null sum of a line without such rows into 0, so that line fails the test.
    String t = "SELECT * FROM ( " + select + leftJoins +
               "WHERE C.TIPDOC = 53 AND C.OPERAT = 1 AND C.ANULAT = 0 AND coalesce(C.INCHISA, 0) = 0 AND C1.CONSUM "
               "<> 0 AND ((MAT.REST > 0 AND C1.CONSUM = 1) OR ((SELECT coalesce(SUM(RZ.REST),0) FROM CMDPRODMAT RZ "
               "WHERE RZ.CODCOMANDA1 = C1.CODCOMANDA1 AND RZ.TIP = 2) > 0 AND C1.CONSUM = 2)) " +
               f;
    // The row for an undefined choice, with key 0. Its nine columns follow the select list above
    // by position.
    t += " UNION ALL SELECT 0 CODCOMANDA, '...nedefinit...'" + c + " Comanda, '...nedefinit...'" + c +
         " PREFIXDOC, 0 NRDOC, to_date('30.12.1899','dd.mm.yyyy') DATADOC, '...nedefenit...'" + c +
         " DEN_GEST, '...nedefenit...'" + c + " DEN_FORMATIE, 0 SCHIMB, ''" + c + " Obs " + SQL_FromDual();
    const int64_t prel = PrelComInchise();
    if (prel == 1 || prel == 3)
        t += " UNION ALL " + select +
             " INNER JOIN (select c1.codcomanda1, max(i.an*12+i.luna) AnLunaFinal from comanda1 c1 inner join "
             "cmdprodmat prod on c1.codcomanda1 = prod.codcomanda1 and coalesce(prod.tip,0) = 0 inner join "
             "intrprodlink il on prod.codcmdprodmat = il.codliniecomanda inner join intrari1 i1 on il.codintr1 = "
             "i1.codintr1 inner join intrari i on i1.codintr = i.codintr where prod.rest <=0 group by "
             "c1.codcomanda1) Stinse on Stinse.codcomanda1 = c1.codcomanda1 and Stinse.AnLunaFinal in (" +
             LuniInchise(prel) + ")" + leftJoins +
             "WHERE C.TIPDOC = 53 AND C.OPERAT = 1 AND coalesce(C.ANULAT,0) = 0 AND C1.CONSUM <> 0 " + f;
    PutText(ViewMicCIActiveC, t + ") a_PG ", "WHERE CODCOMANDA=<pk_code>", " <where_filter>");
}

void TProiectSecDB::ViewMicCmdIntLunaCustomizeSqlText(TObject *)
{
    String f;
    // Without this flag the orders of all months are listed. The month is matched exactly here,
    // while the two views above take everything up to it.
    if (DoarInLuna())
        f = " AND C.AN * 12 + C.LUNA = " + Luna();
    f += CondSubunitate("C.SUBUNITATEA", " TMP");
    // No line tables are joined, so an order that has no lines yet is listed too. The date is
    // formatted explicitly inside the text of the order, so it doesn't depend on the date format
    // of the database session.
    PutText(ViewMicCmdIntLuna,
            "SELECT * FROM ( SELECT C.CODCOMANDA, (C.PREFIXDOC||" + SQL_NrDoc("C.NRDOC") +
                "||'/'||TO_CHAR(C.DATADOC, 'DD.MM.YYYY'))" + SQL_Cast_AsVarchar() +
                " Comanda, C.PREFIXDOC,C.NRDOC,C.DATADOC, G.DEN_GEST, F.DEN_FORMATIE, C.SCHIMB FROM COMANDA C LEFT "
                "JOIN NGEST G ON G.CODGEST = C.CODGEST LEFT JOIN FORMATII F ON F.CODFORMATIE = C.CODFORMATIE WHERE "
                "C.TIPDOC = 53 AND C.OPERAT = 1 AND C.ANULAT = 0 " +
                f + ") a_PG ",
            " WHERE CODCOMANDA=<pk_code>", " <where_filter>");
}

namespace
{
// Lists orders of type 8 that have at least one line not fully reserved. Need is an SQL condition
// on the line, which must use the alias c1.
String CmdFLibere(const String &Need)
{
    // The sum of reservations is computed in an inner SELECT because its alias rez can't be used
    // in the WHERE of the same level. Only reservations with no stock row (codnirstoc 0 or null)
    // count. With restacceptat 10 and rez 4 the line is free for 6 and qualifies; with rez 10 it
    // doesn't. A line without reservations has a null sum, taken as 0. DISTINCT then reduces the
    // lines to one row per order.
    return "select distinct codcomanda, nrdoc, datadoc, den_part, Obs from ( select codcomanda1, codcomanda, nrdoc, "
           "datadoc, den_part, obs from ( select c1.codcomanda, c1.codcomanda1, c.nrdoc, c.datadoc, p.den_part, "
           "c1.restacceptat, (select sum(r.rest) from rezervats r where r.codcomanda1f = c1.codcomanda1 and "
           "coalesce(r.codnirstoc,0) = 0) rez, c.obs from comanda c inner join comanda1 c1 on c1.codcomanda = "
           "c.codcomanda inner join npart p on p.codpart = c.partener where c.anulat = 0 and c.operat = 1 and "
           "coalesce(c.blocat,0) = 0 and coalesce(c.inchisa,0) = 0 and c.tipdoc = 8 and " +
           Need + ") x where restacceptat > 0 and restacceptat > coalesce(rez,0)" + ") xx ";
}
} // namespace

void TProiectSecDB::ViewMicICmdFLibereCustomizeSqlText(TObject *)
{
    // The needs are read from tmp_cmdprodmat, restricted to one order line. The table must be
    // filled before the view is opened; with no row where necesar is above 0, the list is empty.
    PutText(ViewMicICmdFLibere,
            CmdFLibere("exists (select tmp.codobiect from tmp_cmdprodmat tmp where c1.codobiect = tmp.codobiect and "
                       "tmp.necesar > 0 and tmp.codcomanda1 = " +
                       Nr(CodComanda1()) + ")"),
            " WHERE CODCOMANDA =<pk_code>", " <WHERE_FILTER>");
}

void TProiectSecDB::ViewMicCmdFLibereCustomizeSqlText(TObject *)
{
    // The same list, but for the needs of all the rows in tmp_comanda1, with no restriction to a
    // single line.
    PutText(ViewMicCmdFLibere,
            CmdFLibere("exists (select tmp.codobiect from tmp_comanda1 tmp where c1.codobiect = tmp.codobiect and "
                       "tmp.necesar > 0)"),
            " WHERE CODCOMANDA =<pk_code>", " <WHERE_FILTER>");
}

// Shows the free lines themselves, under the same conditions as ViewMicICmdFLibere. The key is
// still CODCOMANDA, so a lookup by key returns all the free lines of that order.
void TProiectSecDB::ViewMicILiniiCmdFLibereCustomizeSqlText(TObject *)
{
    // This subquery is pasted in three places: the reserved quantity, the remainder and the
    // condition. Being one string, it keeps the three in step; with restacceptat 10 and 4
    // reserved, rez is 4, rest is 6 and the line passes.
    const String r = "(select sum(r.rest) from rezervats r where r.codcomanda1f = c1.codcomanda1 and "
                     "coalesce(r.codnirstoc,0) = 0)";
    PutText(ViewMicILiniiCmdFLibere,
            "select codcomanda, codcomanda1, nrdoc, datadoc, den_part, restacceptat, rez, Obs, denumire, den_gest, "
            "obslinie, rest from ( select c1.codcomanda, c1.codcomanda1, c.nrdoc, c.datadoc, p.den_part, "
            "c1.restacceptat, coalesce(" +
                r + ",0) rez, c.obs, o.denumire, g.den_gest, c1.obs obslinie, c1.restacceptat - coalesce(" + r +
                ",0) rest from comanda c inner join comanda1 c1 on c1.codcomanda = c.codcomanda inner join npart p "
                "on p.codpart = c.partener inner join nartobj o on o.codobiect = c1.codobiect left  join ngest g on "
                "c1.gestact = g.codgest where c.anulat = 0 and c.operat = 1 and coalesce(c.blocat,0) = 0 and "
                "coalesce(c.inchisa,0) = 0 and c.tipdoc = 8 and c1.restacceptat - coalesce(" +
                r +
                ",0) > 0 and exists (select tmp.codobiect from tmp_cmdprodmat tmp where c1.codobiect = "
                "tmp.codobiect and tmp.necesar > 0 and tmp.codcomanda1 = " +
                Nr(CodComanda1()) + ")" + ") A_PG",
            " WHERE CODCOMANDA=<pk_code>", " <WHERE_FILTER>");
}

void TProiectSecDB::ViewIES_PtOnorareComCustomizeSqlText(TObject *)
{
    SetTipCorectieNC("-1");
    String filtru;
    if (FiltruPart() != 0)
        filtru += " AND I.PARTENER = " + Nr(FiltruPart());
    if (FiltruSub() != 0)
        filtru += " AND I.CodSubunit = " + Nr(FiltruSub());
    // With neither a partner nor a subunit chosen, this false condition makes the list empty
    // instead of showing every document of the month.
    if (filtru.isEmpty())
        filtru = " AND 1 = 2";
    String with, join;
    if (DoarDePeComanda() != 0)
    {
        // The text ends with a comma because the IES block always follows it in the same WITH
        // clause. DISTINCT matters: a document with several lines linked to the order would
        // otherwise be repeated by the join.
        with = "FILTRUIES AS ( SELECT DISTINCT i1.codies FROM comanda1 c1 INNER JOIN ieslink il ON "
               "il.codliniecomanda = c1.codcomanda1 INNER JOIN iesiri1 i1 ON i1.codies1 = il.codies1 WHERE "
               "c1.codcomanda = " +
               Nr(DoarDePeComanda()) + "),";
        join = " INNER JOIN FILTRUIES FI ON FI.CODIES = I.CODIES";
    }
    const TAnLuna l = fg_AnLuna_Lucru();
    // Year and month are compared separately, so only documents of the working month itself
    // appear. INITIALIZARI rows are excluded, and a null there counts as 0.
    PutText(ViewIES_PtOnorareCom,
            "WITH " + with +
                "IES AS ( SELECT I.CODIES, I.TIPDOC, I.PREFIXDOC, I.NRDOC, I.DATADOC, I.SERIADOC, I.CARNETDOC, "
                "(I.PREFIXDOC||" +
                SQL_NrDoc("I.NRDOC") + "||'/'||I.DATADOC)" + SQL_Cast_AsVarchar() + " DOC FROM IESIRI I" + join +
                " WHERE I.ANULAT = 0 AND I.OPERAT = 1 AND coalesce(I.INITIALIZARI,0) = 0 AND I.AN = " + Nr(l.An) +
                " AND I.LUNA = " + Nr(l.Luna) + " AND I.SUBUNITATEA = " + Nr(SubunitateSursa()) + filtru +
                ") SELECT * FROM IES",
            "", "");
}

// Works like ViewIES_PtOnorareCom, but on transfers. With no FiltruGest set there is no blocking
// condition, so all the valid transfers of the working month in the source subunit are listed.
void TProiectSecDB::ViewTRANSF_PtOnorareComCustomizeSqlText(TObject *)
{
    String with, join;
    if (DoarDePeComanda() != 0)
    {
        // DISTINCT keeps one row per transfer even if several of its lines are linked to the
        // order. The closing comma leads into the TR block.
        with = "FILTRUT AS ( SELECT DISTINCT t1.codtransf FROM comanda1 c1 INNER JOIN transflink tl ON "
               "tl.codliniecomanda = c1.codcomanda1 INNER JOIN transf1 t1 ON t1.codtransf1 = tl.codtransf1 WHERE "
               "c1.codcomanda = " +
               Nr(DoarDePeComanda()) + "),";
        join = " INNER JOIN FILTRUT FT ON FT.CODTRANSF = T.CODTRANSF";
    }
    String filtru;
    if (FiltruGest() != 0)
        filtru = " AND T.CodGestCmd = " + Nr(FiltruGest());
    const TAnLuna l = fg_AnLuna_Lucru();
    PutText(ViewTRANSF_PtOnorareCom,
            "WITH " + with +
                "TR AS ( SELECT T.CODTRANSF, T.TIPDOC, T.PREFIXDOC, T.NRDOC, T.DATADOC, T.SERIADOC, T.CARNETDOC, "
                "(T.PREFIXDOC||" +
                SQL_NrDoc("T.NRDOC") + "||'/'||T.DATADOC)" + SQL_Cast_AsVarchar() + " DOC FROM TRANSF T" + join +
                " WHERE T.ANULAT = 0 AND T.OPERAT = 1 AND T.AN = " + Nr(l.An) + " AND T.LUNA = " + Nr(l.Luna) +
                " AND T.SUBUNITATEA = " + Nr(SubunitateSursa()) + filtru + ") SELECT * FROM TR",
            "", "");
}

void TProiectSecDB::ViewMicIesCustomizeSqlText(TObject *)
{
    // The contract of the line comes first and that of the document header is the fallback.
    // DISTINCT works on the pair of document and contract, so a document whose lines belong to two
    // contracts appears twice, and one with all its lines on the same contract appears once.
    String t = "SELECT CodIes, NrDoc, to_char(DataDoc, 'dd.mm.yyyy') datadoc, DEN_PART, CODCONTRFACT, NRCONTR, "
               "DATACONTR, VALDOC FROM ( SELECT Distinct I.CodIes, I.NrDoc, I.DataDoc, I.ValDoc, P.DEN_PART, "
               "coalesce(C1.CODCONTRACT, C.CODCONTRACT) CODCONTRFACT, coalesce(CC.NrDoc, C.NrDoc) NrContr, "
               "coalesce(CC.DATADOC, C.DATADOC) DATACONTR FROM IESIRI1 I1 INNER JOIN IESIRI I ON I1.CODIES = "
               "I.CODIES INNER JOIN NPART P ON I.PARTENER = P.CODPART LEFT JOIN CONTRACT1 C1 ON C1.CODCONTRACT1 = "
               "I1.CODCONTRACT1 LEFT JOIN CONTRACT CC ON C1.CODCONTRACT = CC.CODCONTRACT LEFT JOIN CONTRACT C ON "
               "C.CODCONTRACT = I.CODCONTRACT WHERE I.TipDoc = 19 and coalesce(I.ANULAT,0) = 0";
    if (CodPart() > 0)
        t += " AND I.PARTENER = " + Nr(CodPart());
    // A zero date means no limit. Here DataRef is the earliest date accepted; in ViewMicIesColete
    // it is the latest.
    if (double(DataRef()) != 0)
        t += " AND I.DATADOC >= to_date('" + Data(DataRef()) + "', 'DD.MM.YYYY')";
    // This row is added after the filters on partner and date, so the undefined choice is offered
    // even when no document matches.
    t += ") X UNION ALL SELECT 0 As CodIes, null as NrDoc, null as DataDoc, '...nedefinit...' as DEN_PART, null as "
         "CODCONTRFACT, null as NRCONTR, null as DATACONTR, null as VALDOC " +
         SQL_FromDual();
    PutText(ViewMicIes, t, "", "");
}

void TProiectSecDB::ViewMicIesColeteCustomizeSqlText(TObject *)
{
    // CANT and COLETAT are subqueries tied to the document, so the joins on lines and stock don't
    // inflate them; DISTINCT removes the rows those joins repeat. Filtru() is pasted straight
    // after a condition, so its text must begin with AND if it isn't empty, and it can use the
    // inner aliases.
    String t = "SELECT CodIes, Tipdoc, NrDoc, datadoc, DEN_PART, VALDOC, seriadoc, prefixdoc, partener, codlocatie, "
               "delegat FROM ( SELECT Distinct I.CodIes, I.TipDoc, I.NrDoc, I.DataDoc, I.ValDoc, P.DEN_PART, "
               "i.seriadoc,i.partener,i.prefixdoc,i.codlocatie, i.delegat, (SELECT SUM(I1.CANTITATE) FROM IESIRI1 I1 "
               "WHERE I1.CODIES = I.CODIES) CANT, (SELECT SUM(PL.CANT) FROM PACHETEOBJL PL, LIVR1 L1, IESIRI1 I1 "
               "WHERE L1.CODIES1 = I1.CODIES1 AND I1.CODIES = I.CODIES AND PL.CODLIVR1 = L1.CODLIVR1) COLETAT FROM "
               "IESIRI1 I1 INNER JOIN LIVR1 L1 ON I1.CODIES1 = L1.CODIES1 INNER JOIN LIVR  L ON L.CODLIVR = "
               "L1.CODLIVR INNER JOIN IESIRI I ON L.CODIES = I.CODIES AND I1.CODIES = I.CODIES INNER JOIN NIRSTOC NS "
               "ON NS.CODNIRSTOC = L1.CODNIRSTOC INNER JOIN NIR ON NIR.CODNIR = NS.CODNIR INNER JOIN NARTOBJ O ON "
               "O.CODOBIECT = I1.CODOBIECT INNER JOIN NUM1 U1 ON U1.CODUM1 = NS.UMSEC INNER JOIN NPART P ON "
               "I.PARTENER = P.CODPART"
               " WHERE I.TipDoc in (19,20) and coalesce(I.ANULAT,0) = 0 AND I.OPERAT = 1" +
               Filtru();
    if (CodPart() > 0)
        t += " AND I.PARTENER = " + Nr(CodPart());
    if (double(DataRef()) != 0)
        t += " AND I.DATADOC <= to_date('" + Data(DataRef()) + "', 'DD.MM.YYYY')";
    // Keeps the documents that aren't fully packed. With 10 issued and 7 packed the document
    // stays, and with 10 packed it goes. A document with no packages has a null COLETAT, counted
    // as 0, and stays. The test sits outside X because it uses the aliases computed inside.
    PutText(ViewMicIesColete, t + ") X WHERE COALESCE(CANT,0) > COALESCE(COLETAT,0)", "", "");
}

void TProiectSecDB::ViewmicRivuVICustomizeSqlText(TObject *)
{
    // NPART and NAGENDA are joined through the WHERE clause, so a document without a matching
    // partner or location is left out, while one without a fiscal code row is kept by the LEFT
    // JOIN. The parentheses around the OR are needed, as otherwise the conditions after it would
    // bind to the second alternative alone.
    PutText(ViewmicRivuVI,
            "SELECT * FROM ( SELECT I.CODIES, I.NRDOC, I.DATADOC, I.VALDOC, P.DEN_PART, CF.CODFISCAL, A.OBS, "
            "I.RIVUVI, I.TIPFACTURA, I.SERIADOC FROM IESIRI I LEFT JOIN NPARTCODFISC CF ON CF.CODPARTCODFISC = "
            "I.CODFISCAL , NPART P, NAGENDA A WHERE I.OPERAT = 1 AND I.ANULAT = 0 AND (I.RIVUVI = 1 OR "
            "coalesce(I.TIPFACTURA, 0) = 7) AND P.CODPART = I.PARTENER AND A.CODAGENDA = I.CODLOCATIE AND "
            "coalesce(CODMONETAR, 0) = 0" +
                CondSubunitate("SUBUNITATEA") + " AND I.AN * 12 + I.LUNA <= " + Luna() + ") a_PG ",
            "", "<where_filter> ");
}

void TProiectSecDB::ViewMicInvCustomizeSqlText(TObject *Sender)
{
    // Other senders leave the view's text untouched.
    if (Sender != ViewMicInv)
        return;
    // The store and the subunit are always compared here; a zero DoarGestiunea doesn't lift the
    // condition as it does in the order views. FaraInventar removes one inventory from the list by
    // its key.
    PutText(ViewMicInv,
            "SELECT INV.CODINVENTAR, INV.NRINVENTAR, INV.DATAINVENTAR, G.DEN_GEST FROM INVENTAR INV INNER JOIN "
            "NGEST G ON INV.GESTIUNE = G.CODGEST WHERE INV.GESTIUNE = " +
                Nr(DoarGestiunea()) + " AND INV.Subunitate = " + Nr(Subunitate()) + " AND INV.CODINVENTAR <> " +
                Nr(FaraInventar()),
            "", "");
    // The text has neither a key condition nor a place for a filter, so filtering through SQL is
    // switched off.
    ViewMicInv->SQLFiltered = false;
}

void TProiectSecDB::ViewMicCCadruCustomizeSqlText(TObject *)
{
    const String c = SQL_Cast_AsVarchar();
    const int64_t s = Subunitate();
    // Below 2, the contracts come from all the subunits in TMP_SUBUNITDEDICATE, which must be
    // filled beforehand. From 2 up, they are those of that subunit plus any with Activ = 3,
    // whatever their subunit.
    const String cs = s < 2 ? String(" AND C.SUBUNITATEA IN (SELECT CODSUBUNIT from TMP_SUBUNITDEDICATE)")
                            : " AND (C.Activ = 3 or C.SUBUNITATEA = " + Nr(s) + ")";
    // The outer SELECT picks columns by name, but the two parts of the union match by position.
    // The undefined row therefore follows the inner order, where NRI comes right after PARTENER,
    // and not the outer one, where it follows DATACREARE. The condition on P.CODPART also drops
    // contracts without a partner row, despite the LEFT JOIN.
    PutText(ViewMicCCadru,
            "SELECT CODCONTRACT, TIPDOC, ANULAT, BLOCAT, OPERAT, ACTIV, NRDOC, DATADOC, DATASTART, DATASTOP, "
            "PARTENER, CODLOCATIE, CODFISCAL, CODPERSC, AN, LUNA, OBS, MONEDA, SUBUNITATEA, USERID, DATACREARE, NRI, "
            "TipTargetV, Den_Part, EXPLICATII, Den_Moneda, Den_Localit, SubunitateDoc, PersC FROM ( "
            "SELECT C.CODCONTRACT, C.TIPDOC,C.ANULAT, C.BLOCAT, C.OPERAT, C.ACTIV, C.NRDOC, C.DATADOC, "
            "C.DATASTART, C.DATASTOP, C.PARTENER, C.NRI, C.CODLOCATIE, C.CODFISCAL, C.CODPERSC, C.AN, C.LUNA, "
            "C.OBS,C.MONEDA, C.SUBUNITATEA, C.USERID, C.DATACREARE, coalesce(C.TipTargetV,0) TipTargetV, "
            "P.Den_Part, C.EXPLICATII, M.Den_Moneda, L.Den_Localit, S.DEN_SUBUNIT SUBUNITATEDOC, (PC.NUME ||' '||"
            "PC.PRENUME)" +
                c +
                " PersC FROM CONTRACT C LEFT JOIN NPART P ON P.Codpart = coalesce(C.Partener, 0) LEFT JOIN NAGENDA "
                "A ON A.Codagenda = coalesce(C.CodLocatie, 0) LEFT JOIN NLOCALIT L ON L.Codlocalit = "
                "coalesce(A.CodLocalit, 0) LEFT JOIN NMONEDE M ON M.CodMoneda = coalesce(C.Moneda, 0) LEFT JOIN "
                "NPERSCONTACT PC ON PC.CODPERSC = C.CODPERSC LEFT JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA "
                "WHERE C.TipDoc = " +
                Nr(TipDoc()) + " AND P.CODPART = " + Nr(CodPart()) + cs + " AND COALESCE(C.CODGENERIC,0) = 0 " +
                "UNION ALL SELECT 0 CODCONTRACT, 0 TIPDOC, 0 ANULAT, 0 BLOCAT, 0 OPERAT, 0 ACTIV, null NRDOC, null "
                "DATADOC, null DATASTART, null DATASTOP, 0 PARTENER, null NRI, 0 CODLOCATIE, 0 CODFISCAL, 0 "
                "CODPERSC, 0 AN, 0 LUNA, null OBS, 0 MONEDA, 0 SUBUNITATEA, 0 USERID, null DATACREARE, 0 "
                "TipTargetV, '...nedefinit...'" +
                c + " Den_Part, null EXPLICATII, '...nedefinit...'" + c + " Den_Moneda, '...nedefinit...'" + c +
                " Den_Localit, '...nedefinit...'" + c + " SUBUNITATEDOC, '...nedefinit...'" + c + " PersC " +
                SQL_FromDual() + "  ) a_PG ",
            " WHERE CODCONTRACT = <pk_code>", " <where_filter>");
}

namespace
{
// A book without subunit belongs to subunit 1, in the join to its subunit too.
void Carnete(TQlvDBDataViewInfo *V, int Macheta, int64_t u)
{
    // For u = 1 the CASE compares the subunit with itself, so the books of all subunits pass; for
    // u = 3 only those of subunit 3 do. The key condition and the filter begin with AND because
    // this text isn't wrapped in an outer SELECT and already ends inside a WHERE clause.
    PutText(V,
            "SELECT CODCARNET,SIMBOL,DENUMIRE,SERIE,STARTNR,ENDNR,FREENR,INACTIV,SUBUNITATEA,CODPOSTRETAIL, "
            "DEN_SUBUNIT FROM DOCCARNETE D, NSUBUNIT S WHERE coalesce(D.SUBUNITATEA, 1) = S.CODSUBUNIT AND CODCARNET "
            "IN (SELECT "
            "CODCARNET FROM DOCLINK WHERE CODMACHETA = " +
                Nr(Macheta) + ") AND coalesce(SUBUNITATEA,1) = CASE WHEN " + Nr(u) +
                " = 1 THEN coalesce(SUBUNITATEA, 1) ELSE " + Nr(u) + " END AND coalesce(DEDICAT,0) = 0",
            " AND CODCARNET =<pk_code>", " <AND_FILTER>");
}
} // namespace

// This handler and the three after it differ just in the view and in the CODMACHETA number, which
// selects through DOCLINK the books tied to that kind of document.
void TProiectSecDB::ViewMicCarneteBCCustomizeSqlText(TObject *)
{
    Carnete(ViewMicCarneteBC, 24, Subunitatea());
}
void TProiectSecDB::ViewMicCarneteCmdIntCustomizeSqlText(TObject *)
{
    // 53 is also the TIPDOC by which the order views above select their orders.
    Carnete(ViewMicCarneteCmdInt, 53, Subunitatea());
}
void TProiectSecDB::ViewMicCarneteNPCustomizeSqlText(TObject *)
{
    Carnete(ViewMicCarneteNP, 7, Subunitatea());
}
void TProiectSecDB::ViewMicCarneteRPCustomizeSqlText(TObject *)
{
    Carnete(ViewMicCarneteRP, 63, Subunitatea());
}
