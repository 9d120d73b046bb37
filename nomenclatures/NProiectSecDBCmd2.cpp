// Texts of the views of client orders for production launch and delivery, rent-a-car reservations, delivery
// dispositions, supplier-order lines, contracts with their lines, and credit notes.
#include "nomenclatures/NProiectSecDB.h"

#include "nomenclatures/NProiectSecDBText.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/V_SQL.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "platform/rtl/Classes.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

using namespace proiectsecdb;

namespace
{
// The columns of an extension table from the third on.
std::vector<String> ColoaneExt(const String &Tabela)
{
    TStringList l;
    try
    {
        PreiaStructVariabila(Tabela, 2, &l);
    }
    catch (...)
    {
        // A failure part-way may leave some names already in the list. Clearing it makes the
        // result all or nothing, so the callers then add no columns for that table and the view's
        // text stays usable.
        l.Clear();
    }
    std::vector<String> r;
    for (int i = 0; i < l.Count(); ++i)
        r.push_back(l.Strings(i));
    return r;
}

// Appends one item per column, with the comma decided by whether Lista is still empty, so several
// tables can be added to the same list in turn. With alias X, column ABC and prefix CMDEXT_ the
// item is "X.ABC AS CMDEXT_ABC"; the prefix keeps extension columns apart from columns of the same
// name in the main tables.
void AddItems(String &Lista, const String &Alias, const std::vector<String> &Cols, const String &Prefix)
{
    for (const String &c : Cols)
        Lista += (Lista.isEmpty() ? "" : ", ") + Alias + "." + c + " AS " + Prefix + c;
}

// Default is returned both when the module is not found and when it has no template of that name,
// so callers get a usable label either way.
String Text(const char *Name, const char *Default)
{
    if (TTextModule *m = FindTextModule("Ml1"))
        if (m->FindTemplate(Name))
            return m->TextOf(Name);
    return Default;
}

// The order's label: prefix, number, "/" and date.
String Document(const String &Prefix)
{
    // PostgreSQL gets explicit casts and a fixed date mask, so the label does not depend on
    // session settings; the other branch leaves the conversion of number and date to the server.
    // Both need the order table under the alias C.
    if (Quelvar_POSTGRES)
        return "(" + Prefix + "||C.NRDOC::numeric||'/'||To_Char(C.DataDOC,'DD.MM.YYYY'))::varchar";
    return Prefix + "||C.NRDOC||'/'||C.DataDOC";
}

// Limits orders to the months from the firm's initial month up to Luna(), both ends included. Year
// * 12 + month makes neighbouring months differ by one even across a year end: December 2023 is
// 24288 and January 2024 is 24289. The text starts with AND, so it must follow a condition, and it
// needs the alias C.
String LunaComenzi()
{
    return " AND C.AN * 12 + C.LUNA <= " + Luna() +
           " AND C.AN * 12 + C.LUNA >= (SELECT ANINITIAL * 12 + LUNAINITIALA FROM FIRMALUNI " + SQL_WhereRowNum_1() +
           ")";
}

// Contract types offered to the document being edited: of contract lines and of contracts.
struct TTipuriContract
{
    String Linii, Contracte;
};
// Picks the type lists by document type, as text ready for an SQL IN list. Type 20 with
// TipContrIesiri at 3 gives lines "10,27,34" and contracts "10,27"; type 500 keeps those lines but
// takes contracts "27". A type outside the tested ranges gets an empty Contracte, which the caller
// must handle, since "IN ()" is not valid SQL.
TTipuriContract TipuriContract(int64_t TipDoc)
{
    auto iesiri = []() -> TTipuriContract
    {
        switch (Constanta("TipContrIesiri"))
        {
        case 2:
            return {"10", "10"};
        case 3:
            return {"10,27,34", "10,27"};
        default:
            return {"27,34", "27"};
        }
    };
    if (TipDoc >= 1 && TipDoc <= 8)
        return Constanta("TipContrIntrari") == 1 ? TTipuriContract{"27,34", "27"} : TTipuriContract{"10", "10"};
    if (TipDoc >= 18 && TipDoc <= 22)
        return iesiri();
    if (TipDoc == 500)
        return {iesiri().Linii, "27"};
    return {iesiri().Linii, String()};
}

// The text that Data returns has to match the DD.MM.YYYY mask written here; change one and the
// other must follow.
String DataRefText(TDateTime d)
{
    return "to_date('" + Data(d) + "', 'DD.MM.YYYY')";
}

// Columns and sources shared by the contract lookups.
String ContracteSelect(bool PeTip10)
{
    (void)PeTip10;
    // Ends after the joins, so the caller adds its own WHERE, and its conditions rely on the
    // aliases C, P, M and S. A contract with no partner or currency is joined on code 0, so it is
    // listed only if NPART and NMONEDE have a row with that code. ViewMicContractFCustomizeSqlText
    // unites this select with a fixed row, so a change in the number or order of columns must be
    // made there too.
    return "SELECT C.CODCONTRACT, P.DEN_PART, M.DEN_MONEDA, C.NRDOC, C.SERIADOC, C.DATADOC, C.DATASTART, C.DATASTOP, "
           "S.DEN_SUBUNIT, 'C'" +
           SQL_Cast_AsVarchar() + " PREFIXDoc, C.EXPLICATII, C.OBS, C.NRI, CASE WHEN C.TIPDOC = 10 THEN " +
           Lit(Text("mlFurnizor", "Furnizor")) + " ELSE " + Lit(Text("mlClient", "Client")) + " END" +
           SQL_Cast_AsVarchar() +
           " TipContr FROM CONTRACT C INNER JOIN NPART P ON coalesce(C.PARTENER,0)  = P.CODPART "
           "INNER JOIN NMONEDE M ON M.CODMONEDA = coalesce(C.MONEDA, 0) "
           "INNER JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA ";
}
// Leaves out a contract that another contract names in its CODGENERIC, so of such a pair the
// generic one is not offered.
const char *const FaraGeneric =
    " AND NOT EXISTS (SELECT CC.CODCONTRACT FROM CONTRACT CC WHERE CC.CODGENERIC = C.CODCONTRACT)";

String ContractSubunitateDoc()
{
    // The subunit limits the contracts only when the constant is 2; with another value the empty
    // text leaves the query unrestricted. The condition uses the alias S from ContracteSelect.
    if (Constanta("IntrContrAllSubunit") != 2)
        return String();
    return "AND S.CodSubunit = " + Nr(GetSubunitateDoc(-1, false)) + " ";
}
} // namespace

// ------------------------------------------------------------------------------------------------------------
// Production launch

String TProiectSecDB::ExtCmdSelect(bool CuLinii) const
{
    // The result starts with a comma, so it can follow the last fixed column directly, and it is
    // empty when there is nothing to add. The line columns need both flags. Use it together with
    // ExtCmdJoins and the same CuLinii, because the aliases X and X1 exist only through those
    // joins.
    if (!NeedExtCli)
        return String();
    String items;
    AddItems(items, "X", ColoaneExt("COMANDC"), "CMDEXT_");
    if (CuLinii && NeedExtCli1)
        AddItems(items, "X1", ColoaneExt("COMANDC1"), "CMDEXT1_");
    return items.isEmpty() ? String() : ", " + items + " ";
}

// Outer joins keep the orders and lines that have no row in the extension table; their extension
// columns come out null.
String TProiectSecDB::ExtCmdJoins(bool CuLinii) const
{
    String j;
    if (NeedExtCli)
        j += " LEFT OUTER JOIN COMANDC X ON X.CODCOMANDA = C.CODCOMANDA";
    if (CuLinii && NeedExtCli1)
        j += " LEFT OUTER JOIN COMANDC1 X1 ON X1.CODCOMANDA1 = C1.CODCOMANDA1";
    return j;
}

namespace
{
String FiltruLansare()
{
    const int64_t s = Subunitate();
    String f = " AND C.OPERAT = 1 AND coalesce(C.INCHISA,0)=0 AND C.AN * 12 + C.LUNA <= " + Luna();
    // Below subunit 2, or with the constant at 1, the choice is left to CondSubunitate. Otherwise
    // an order of type 18 is matched by its own subunit and one of type 44 by its source subunit.
    // Type 43, which CondLansare admits, fits neither half, so it can appear only through the
    // first branch.
    if (s < 2 || Constanta("LansCmdAllSub") == 1)
        f += CondSubunitate("c.SUBUNITATEA");
    else
        f += " AND ((c.SUBUNITATEA = " + Nr(s) + " and c.tipdoc = 18) or (c.SUBUNITSURSA = " + Nr(s) +
             " and c.tipdoc = 44))";
    return f;
}

// Opens the WHERE clause, so it must come right after the joins and before FiltruLansare, whose
// text begins with AND. It needs the aliases c, c1 and pp. A null remaining quantity fails the
// comparison with 0, so such a line is not listed.
const char *const CondLansare = " where c1.restacceptat > 0 and c1.restLansat > 0 and coalesce(c1.consum,0) > 0 and "
                                "pp.codproiect > 0 and c.tipdoc in (18,43,44) AND C1.CuLansare = 1 ";

// The day of the month as a number rather than text, so that 9 sorts before 10.
String Ziua()
{
    return SQL_ToNumber("to_char(c.datadoc, 'DD')");
}
} // namespace

void TProiectSecDB::ViewMicCliLansCustomizeSqlText(TObject *)
{
    // One row per order line. The select is wrapped as a_PG so that the key condition can name
    // CODCOMANDA1 without a table alias. Partner and store are outer joined, and the store's name
    // stands in for den_part when the order has no partner.
    PutText(
        ViewMicCliLans,
        "select * from (select distinct c1.codcomanda1, c.codcomanda, c.seriadoc, c.prefixdoc, c.nrdoc, c.datadoc, " +
            Ziua() +
            " Ziua, c1.restacceptat, c1.CodObiect, c1.termen, c.nri, obj.denumire, coalesce(p.den_part, "
            "g.den_gest) den_part, obj.codextern, obj.codintern, cls.den_clasea, c1.obs ObsArticol, c.obs, "
            "c1.cantacceptat cant, c1.restlansat, c1.CodProiect, pp.versiune, c1.d1, c1.d2, c1.d3, "
            "NULL" + SQL_Cast_AsNumeric() + " acceptum1, art.relatieum1, c1.pu, s.DEN_SUBUNIT" +
            ExtCmdSelect(true) +
            "\nfrom comanda c inner join comanda1 c1 on c1.codcomanda = c.codcomanda "
            "inner join nartobj obj on obj.codobiect = c1.codobiect "
            "inner join nart art on art.codarticol = obj.codarticol "
            "inner join proiect pp on pp.codproiect = c1.codproiect "
            "inner join nsubunit s on s.codsubunit = c.subunitatea "
            "left join npart p on p.codpart = c.partener left join NGEST G on G.codgest = c.codgest "
            "left join nclasea cls on cls.codclasea = art.clasa" +
            ExtCmdJoins(true) + CondLansare + FiltruLansare() + ") a_PG",
        " WHERE CODCOMANDA1=<pk_code>", " <where_filter>");
}

void TProiectSecDB::ViewMicCliLansCCustomizeSqlText(TObject *)
{
    // One row per order: the lines are joined only to test the launch conditions, and DISTINCT
    // folds an order with several matching lines into one row. That is why the extension texts are
    // asked for without lines; a column of a line here would split the order into several rows
    // again.
    PutText(ViewMicCliLansC,
            "select * from (select distinct c.CODCOMANDA, c.SeriaDoc, c.NRI, (c.PREFIXDOC||" + SQL_NrDoc("c.NRDOC") +
                "||'/'||c.DATADOC)" + SQL_Cast_AsVarchar() +
                " Comanda, c.PREFIXDOC, c.NRDOC, c.DATADOC, s.DEN_SUBUNIT, G.DEN_GEST, F.DEN_FORMATIE, c.SCHIMB, "
                "coalesce(p.den_part, G.den_gest) den_part, " +
                Ziua() + " ziua" + ExtCmdSelect(false) +
                "\nfrom comanda c inner join comanda1 c1 on c1.codcomanda = c.codcomanda "
                "inner join nartobj obj on obj.codobiect = c1.codobiect "
                "inner join proiect pp on pp.codproiect = c1.codproiect "
                "inner join nsubunit s on s.codsubunit = c.subunitatea "
                "left join npart p on p.codpart = c.partener left join NGEST G on G.codgest = c.codgest "
                "LEFT JOIN FORMATII F ON F.CODFORMATIE = C.CODFORMATIE" +
                ExtCmdJoins(false) + CondLansare + FiltruLansare() + ") a_PG",
            " WHERE CODCOMANDA=<pk_code>", " <where_filter>");
}

// The table names and prefixes must stay the same as in ExtCmdSelect, or the configured columns
// would not match those the query returns.
void TProiectSecDB::AddColConfigComand(TObject *Sender)
{
    if (NeedExtCli)
        AddColConfigInView(dynamic_cast<TComponent *>(Sender), "COMANDC", "CMDEXT_");
    if (NeedExtCli1)
        AddColConfigInView(dynamic_cast<TComponent *>(Sender), "COMANDC1", "CMDEXT1_");
}

// Covers the order's extension table alone, as the query with one row per order carries no line
// extension columns.
void TProiectSecDB::AddColConfigComandC(TObject *Sender)
{
    if (NeedExtCli)
        AddColConfigInView(dynamic_cast<TComponent *>(Sender), "COMANDC", "CMDEXT_");
}

void TProiectSecDB::ViewMicCliScenCustomizeSqlText(TObject *)
{
    const String n = Nr(Subunitate());
    // Builds a join on the launched quantity per order line, summed over the scenarios that meet
    // Cond. Summing inside the subquery leaves at most one row per line, so a line found in
    // several scenarios does not multiply the result. It is used twice, for definitive scenarios
    // and for the others, where a null DEFINITIV counts as not definitive.
    auto scenarii = [](const String &Cond, const String &Alias)
    {
        return " LEFT JOIN (SELECT S1.CODCOMANDA1, SUM(S1.LANS) CANT FROM SCENARIILIVR1 S1 INNER JOIN SCENARIILIVR S "
               "ON S.CODSCENARIU = S1.CODSCENARIU WHERE " +
               Cond + " GROUP BY S1.CODCOMANDA1) " + Alias + " ON " + Alias + ".CODCOMANDA1 = C1.CODCOMANDA1";
    };
    // REST is the accepted quantity less both scenario sums: 10 accepted, 4 definitive and 3 in
    // other scenarios leave 3, while 6 and 4 leave 0 and the line drops out at the end. Subunit 1
    // sees the orders of all subunits; another sees type 18 by own subunit and type 44 by source
    // subunit.
    String t =
        "SELECT * FROM (SELECT DISTINCT C.NRDOC, C.PREFIXDOC, C.NRI, C.DATADOC, NOBJ.DENUMIRE DENOBIECT, NP.DEN_PART "
        "DEN_CLIENT, C1.CODCOMANDA1, C1.CODOBIECT, C1.CODPROIECT, C.CODCOMANDA, C1.TERMEN, NOBJ.CODEXTERN, "
        "NOBJ.CODINTERN, C1.CANTACCEPTAT, REZ.CANT STOCREZERVAT, COALESCE(SCDEF.CANT,0) SCENDEFINITIVE, "
        "COALESCE(SC.CANT,0) ALTESCENARII, C1.CANTACCEPTAT - COALESCE(SCDEF.CANT,0) - COALESCE(SC.CANT,0) REST "
        "FROM COMANDA C INNER JOIN COMANDA1 C1 ON C1.CODCOMANDA = C.CODCOMANDA INNER JOIN NARTOBJ NOBJ ON "
        "NOBJ.CODOBIECT = C1.CODOBIECT LEFT JOIN NPART NP ON NP.CODPART = C.PARTENER" +
        scenarii("COALESCE(S.DEFINITIV,0) = 1", "SCDEF") + scenarii("COALESCE(S.DEFINITIV,0) <> 1", "SC") +
        " LEFT JOIN (SELECT R.CODCOMANDA1, NS.CODOBIECT, SUM(R.REST) CANT FROM REZERVATS R INNER JOIN NIRSTOC NS ON "
        "NS.CODNIRSTOC = R.CODNIRSTOC WHERE COALESCE(R.CODCMDPRODMAT, 0) = 0 GROUP BY R.CODCOMANDA1, NS.CODOBIECT) "
        "REZ ON REZ.CODCOMANDA1 = C1.CODCOMANDA1 AND REZ.CODOBIECT = C1.CODOBIECT"
        " LEFT JOIN (SELECT L0.CODCMD1, CI1.CODOBIECT, L0.CODSCENARIU, SUM(CI1.CANTACCEPTAT) CANT FROM LANSARE0 L0 "
        "INNER JOIN LANSARE1 L1 ON L1.CODLANSARE0 = L0.CODLANSARE0 INNER JOIN COMANDA1 CI1 ON CI1.CODCOMANDA1 = "
        "L1.CODCOMANDA1 GROUP BY L0.CODCMD1, CI1.CODOBIECT, L0.CODSCENARIU) CMDINT ON CMDINT.CODCMD1 = "
        "C1.CODCOMANDA1 AND CMDINT.CODOBIECT = C1.CODOBIECT"
        " WHERE C.TIPDOC in (18,44) AND COALESCE(C1.CULANSARE,0) = 1 AND (" +
        n + " = 1 OR ((C.SUBUNITATEA = " + n + " and C.TIPDOC = 18) OR (C.SUBUNITSURSA = " + n +
        " and C.TIPDOC = 44))) AND COALESCE(C.INCHISA,0) = 0 AND COALESCE(C1.CodProiect,0) > 0 AND "
        "C1.RESTACCEPTAT <> 0";
    // Without a stop date there is no upper limit. The condition has to be added before the
    // closing bracket below, because it uses the alias C, which does not exist outside a_PG.
    const String stop = DataZZLLAAAA(DataStop());
    if (!stop.isEmpty())
        t += " AND C.DATADOC <= TO_DATE('" + stop + "','DD.MM.YYYY')";
    // REST is a computed column, so it is tested outside the inner select. As that already opens a
    // WHERE, the key and filter texts start with AND here.
    PutText(ViewMicCliScen, t + ") a_PG WHERE Rest > 0", " AND CodComanda1 = <pk_code>", " <and_filter>");
}

// ------------------------------------------------------------------------------------------------------------
// Client orders and reservations

void TProiectSecDB::V_CmdCliCustomizeSqlText(TObject *)
{
    const int64_t s = Subunitate();
    // Subunits below 2 are replaced by 2, so 0 and 1 both list the orders of subunit 2, while 5
    // lists its own.
    PutText(V_CmdCli,
            "SELECT * FROM (SELECT C.CODCOMANDA, C.SeriaDoc, C.NRDOC, C.DATADOC, P.DEN_PART CLIENT, C.OBS, " +
                Document("C.PREFIXDOC") +
                " DOCUMENT, C.VALOARE VALDOC FROM COMANDA C INNER JOIN NPART P ON P.CODPART = C.PARTENER "
                "WHERE C.TIPDOC = 18 AND coalesce(C.INCHISA, 0) = 0" +
                LunaComenzi() + " AND C.SUBUNITATEA = " + Nr(s < 2 ? 2 : s) + " ) a_PG ",
            "", "  <WHERE_FILTER>");
}

void TProiectSecDB::V_RacCustomizeSqlText(TObject *)
{
    // Lists reservation orders of the current partner, one row per matching line and reservation,
    // as RAC_REZ is joined by order and not by line. Only lines with an accepted quantity of
    // exactly 1 are taken.
    PutText(V_Rac,
            "SELECT * FROM (SELECT C1.CODCOMANDA1, C.CODCOMANDA, C.NRDOC, C.DATADOC, P.DEN_PART CLIENT, C.OBS, " +
                Document("C.PREFIXDOC") +
                " DOCUMENT, C.VALOARE VALDOC, R.CODGESTSURSA CodGestSursa, R.DATASTART DataStart, R.DATASTOP "
                "DataStop, O.DENUMIRE Articol, coalesce(C.CODGEST, 0) CodGestTransf FROM COMANDA C INNER JOIN "
                "COMANDA1 C1 ON C1.CODCOMANDA = C.CODCOMANDA INNER JOIN RAC_REZ R ON R.CODCOMANDA = C.CODCOMANDA "
                "INNER JOIN NPART P ON P.CODPART = C.PARTENER INNER JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT "
                "WHERE C.TIPDOC = 94 AND coalesce(C.Operat, 0) = 1 AND R.TipRezervare in (0,1,3,6) and "
                "C1.CANTACCEPTAT = 1 AND C.PARTENER = " +
                Nr(CodPart()) + LunaComenzi() + " ) a_PG ",
            "", "  <WHERE_FILTER>");
}

void TProiectSecDB::ViewCmdCliPtInchidereCustomizeSqlText(TObject *)
{
    // A null INCHISA counts as open, but ANULAT is compared directly, so an order with a null
    // there is left out. Orders dated on the reference day itself are included.
    PutText(ViewCmdCliPtInchidere,
            "SELECT C.CODCOMANDA, C.PREFIXDOC, C.NRDOC, C.DATADOC, C.VALOARE FROM COMANDA C WHERE C.TIPDOC = 18 AND "
            "C.OPERAT = 1 AND C.ANULAT = 0 AND coalesce(C.INCHISA, 0) = 0 AND C.DATADOC <= " +
                DataRefText(DataRef()) + " AND C.PARTENER = " + Nr(CodPart()) + CondSubunitate("C.SUBUNITATEA"),
            "", "");
}

void TProiectSecDB::ViewDL_PtOnorareComCustomizeSqlText(TObject *)
{
    String with, join;
    // When an order is given, only the dispositions linked through cmdlivrlink to one of its lines
    // remain. DISTINCT keeps a disposition linked by several lines from being repeated by the
    // join. The text ends with a comma because the DL query follows in the same WITH.
    if (DoarDePeComanda() != 0)
    {
        with = "FDL AS ( SELECT DISTINCT dl1.codcomanda FROM comanda1 c1 INNER JOIN cmdlivrlink cl ON "
               "cl.codliniecomanda = c1.codcomanda1 INNER JOIN comanda1 dl1 ON dl1.codcomanda1 = cl.codcomanda1 "
               "WHERE c1.codcomanda = " +
               Nr(DoarDePeComanda()) + "),";
        join = " INNER JOIN FDL ON FDL.CODCOMANDA = C.CODCOMANDA";
    }
    const TAnLuna l = fg_AnLuna_Lucru();
    // With no partner chosen the impossible condition gives an empty list instead of the
    // dispositions of all partners.
    const String part = FiltruPart() != 0 ? "AND C.PARTENER = " + Nr(FiltruPart()) : String("AND 1 = 2");
    PutText(ViewDL_PtOnorareCom,
            "WITH " + with +
                "DL AS ( SELECT C.CODCOMANDA, C.TIPDOC, C.PREFIXDOC, C.NRDOC, C.DATADOC, C.SERIADOC, C.CARNETDOC, "
                "(C.PREFIXDOC||" +
                SQL_NrDoc("C.NRDOC") + "||'/'||to_char(C.DATADOC, 'DD.MM.YYYY'))" + SQL_Cast_AsVarchar() +
                " DOC FROM COMANDA C" + join +
                " WHERE C.ANULAT = 0 AND C.OPERAT = 1 AND C.DISPLIVRARE = 1 AND C.AN = " + Nr(l.An) + " AND C.LUNA = " +
                Nr(l.Luna) + " AND C.SUBUNITATEA = " + Nr(SubunitateSursa()) + " " + part + ") SELECT * FROM DL",
            "", "");
}

void TProiectSecDB::ViewMicDLColeteCustomizeSqlText(TObject *)
{
    // f sums what is packed per reservation, cc adds that to what is still reserved, and clt sums
    // the packed part per order. A reservation with 6 left and 4 packed gives 10 against 4, so the
    // order is listed; with 0 left it is 4 against 4 and the order disappears. f is summed before
    // the join so that REST is counted once per reservation, however many packages hold it.
    String t =
        "WITH f AS (SELECT p.codrezervats, SUM(pl.cant) cant FROM pacheteobjlink pl INNER JOIN pacheteobjl p ON "
        "p.codpacheteobjl = pl.codpacheteobjl WHERE p.codrezervats > 0 GROUP BY p.codrezervats), "
        "cc AS (SELECT DL1.CODCOMANDA, SUM(RS.REST + coalesce(f.cant, 0)) CANT FROM COMANDA1 DL1 INNER JOIN "
        "REZERVATS RS ON RS.CODCOMANDA1 = DL1.CODCOMANDA1 LEFT JOIN f ON f.codrezervats = RS.CODREZERVARE WHERE "
        "rs.codnirstoc > 0 GROUP BY DL1.CODCOMANDA), "
        "clt AS (SELECT DL1.CODCOMANDA, SUM(PL.CANT) CANT FROM COMANDA1 DL1 INNER JOIN REZERVATS RS ON "
        "RS.CODCOMANDA1 = DL1.CODCOMANDA1 INNER JOIN PACHETEOBJL PL ON PL.CODREZERVATS = RS.CODREZERVARE WHERE "
        "rs.codnirstoc > 0 GROUP BY DL1.CODCOMANDA) "
        "SELECT DISTINCT C.CodComanda, C.TipDoc, C.NrDoc, C.DataDoc, C.Valoare, P.DEN_PART, C.seriadoc, C.partener, "
        "C.prefixdoc, C.codlocatie, C.delegat, coalesce(cc.CANT, 0) CANT, coalesce(clt.CANT, 0) COLETAT FROM "
        "COMANDA1 C1 INNER JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA INNER JOIN NPART P ON P.CODPART = "
        "C.PARTENER LEFT JOIN cc ON cc.CODCOMANDA = C.CODCOMANDA LEFT JOIN clt ON clt.CODCOMANDA = C.CODCOMANDA "
        "WHERE C.TipDoc = 18 AND coalesce(C.ANULAT, 0) = 0 AND C.OPERAT = 1 and C.Facturabil = 1 AND "
        "C.DISPLIVRARE = 1 AND coalesce(cc.CANT, 0) > coalesce(CLT.cant, 0)" +
        Filtru();
    if (CodPart() > 0)
        t += " AND C.PARTENER = " + Nr(CodPart());
    // A zero date means no limit; otherwise the reference day itself is included.
    if (double(DataRef()) != 0)
        t += " AND C.DATADOC <= " + DataRefText(DataRef());
    PutText(ViewMicDLColete, t, " AND C.CODCOMANDA = <pk_code>", " <and_filter>");
}

void TProiectSecDB::ViewMicLiniiCmdFLibereCustomizeSqlText(TObject *)
{
    // What is already reserved against the supplier line without being tied to a stock entry. The
    // sum is null when there are no such reservations, hence the coalesce around each use. The
    // text is repeated because a column alias cannot be used in the WHERE of the same select.
    const String r = "(select sum(r.rest) from rezervats r where r.codcomanda1f = c1.codcomanda1 and "
                     "coalesce(r.codnirstoc,0) = 0)";
    // Offers supplier lines with something still free: 10 accepted and 4 reserved show rest 6, and
    // 10 reserved hides the line. The articles come from tmp_comanda1 with a positive necesar, so
    // that table must be filled before the view is opened.
    PutText(ViewMicLiniiCmdFLibere,
            "select codcomanda, codcomanda1, nrdoc, datadoc, den_part, restacceptat, rez, Obs, denumire, den_gest, "
            "obslinie, rest from ( select c1.codcomanda, c1.codcomanda1, c.nrdoc, c.datadoc, p.den_part, "
            "c1.restacceptat, coalesce(" +
                r + ",0) rez, c.obs, o.denumire, g.den_gest, c1.obs obslinie, c1.restacceptat - coalesce(" + r +
                ",0) rest from comanda c inner join comanda1 c1 on c1.codcomanda = c.codcomanda inner join npart p "
                "on p.codpart = c.partener inner join nartobj o on o.codobiect = c1.codobiect left  join ngest g on "
                "c1.gestact = g.codgest where c.anulat = 0 and c.operat = 1 and coalesce(c.blocat,0) = 0 and "
                "coalesce(c.inchisa,0) = 0 and c.tipdoc = 8 and c1.restacceptat - coalesce(" +
                r +
                ",0) > 0 and exists (select tmp.codobiect from tmp_comanda1 tmp where c1.codobiect = tmp.codobiect "
                "and tmp.necesar > 0)) A_PG",
            " WHERE CODCOMANDA =<pk_code>", " <WHERE_FILTER>");
}

// ------------------------------------------------------------------------------------------------------------
// Contracts

void TProiectSecDB::VLiniiContrFCustomizeSqlText(TObject *)
{
    const String c = SQL_Cast_AsVarchar();
    const String d = DataRefText(DataRef());
    const String doc = Quelvar_POSTGRES
                           ? String("('Ctr'||C.NRDOC::numeric||'/'||To_Char(C.DataDoc,'DD.MM.YYYY'))::varchar")
                           : String("'Ctr'||C.NRDOC||'/'||C.DataDoc");
    // The line's own dates take precedence and the contract's apply where the line has none; both
    // end days count as valid. If neither has a start, or neither has a stop, the comparison is
    // null and the line is not offered.
    String t = "SELECT C1.CODCONTRACT1, C.NRDOC nrdoc, C.DATASTART, C.DATASTOP, C1.CodObiect, C1.Cant, C1.Pret, " +
               doc +
               " Document, O.DENUMIRE DenObiect FROM CONTRACT1 C1 INNER JOIN CONTRACT C ON C.CODCONTRACT = "
               "C1.CODCONTRACT INNER JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT WHERE C.TIPDOC IN (" +
               TipuriContract(TipDoc()).Linii + ") AND C.PARTENER  = " + Nr(CodPart()) +
               " AND coalesce(C1.DATASTART, C.DATASTART) <= " + d + " AND coalesce(C1.DATASTOP,  C.DATASTOP)   >= " + d;
    if (CodObiect() > 0)
        t += " AND C1.CODOBIECT = " + Nr(CodObiect());
    // Has to be added before the UNION, where it still belongs to the select on contracts; the
    // placeholder row with code 0 is then offered whatever the filters.
    t += CondSubunitate("C.SUBUNITATEA");
    // Without FROM on PostgreSQL, which has no one-row DUAL.
    t += " UNION ALL SELECT 0 CODCONTRACT1, null nrdoc, null DATASTART, null DATASTOP, null CodObiect, null Cant, "
         "null Pret, '...nedefinit...'" +
         c + " AS Document, '...nedefinit...'" + c + " AS DenObiect " + SQL_FromDual();
    PutText(VLiniiContrF, t, "", "");
}

void TProiectSecDB::ViewMicContractFCustomizeSqlText(TObject *)
{
    const String c = SQL_Cast_AsVarchar();
    const TTipuriContract tipuri = TipuriContract(TipDoc());
    // An empty type list becomes 1=1, so for those document types contracts of every type are
    // offered.
    String t = "SELECT * FROM (" + ContracteSelect(false) + "WHERE " +
               (tipuri.Contracte.isEmpty() ? String("1=1") : "C.TIPDOC IN (" + tipuri.Contracte + ")") +
               " AND C.ACTIV in (1,3) ";
    // Document type 500 takes only contracts without a partner, whatever CodPart holds. For the
    // other types a partner code of 0 means no restriction.
    if (TipDoc() == 500)
        t += " AND coalesce(C.PARTENER,0) = 0 ";
    else if (CodPart() != 0)
        t += " AND P.CODPART = " + Nr(CodPart()) + " ";
    t += String(FaraGeneric) + " " + ContractSubunitateDoc();
    // The row for "no contract", with code 0. Its columns must match those of ContracteSelect in
    // number and order, and the casts give the literals a definite text type for the union.
    t += "UNION ALL SELECT 0 CODCONTRACT, '...nedefinit...'" + c + " DEN_PART, '...nedefinit...'" + c +
         " DEN_MONEDA, null NRDOC, '...nedefinit...'" + c +
         " SERIADOC, null DATADOC, null DATASTART, null DATASTOP, null DEN_SUBUNIT, null PREFIXDoc, null "
         "EXPLICATII, null OBS, null NRI, null TipContr " +
         SQL_FromDual() + ") a_PG WHERE 1=1";
    PutText(ViewMicContractF, t, "", "");
}

void TProiectSecDB::ViewMicContrCCustomizeSqlText(TObject *)
{
    String t = "SELECT * FROM (" + ContracteSelect(false) + "WHERE 1 = 1 AND C.ACTIV in (1,3) ";
    // Without parameters only type 27 is listed. With them the type is not tested; instead at
    // least one line of the contract must match the codes in TMP_MANEVRA_LISTE, which has to be
    // filled beforehand under the FILTRU names used below.
    if (!ForParams())
        t += "AND C.TIPDOC = 27 ";
    else
    {
        // a contract kept by classes matches on its lines' class, not their article
        auto acopera = [&](const String &Coloana, const String &Filtru)
        {
            // VALOARE is compared as text, and PostgreSQL does not compare an integer with a
            // varchar by itself, so the code is cast there.
            const String c = Quelvar_POSTGRES ? "X1." + Coloana + "::varchar" : "X1." + Coloana;
            return "EXISTS (SELECT X1.CODCONTRACT1 FROM CONTRACT1 X1 WHERE X1.CODCONTRACT = C.CODCONTRACT AND " + c +
                   " IN (SELECT T.VALOARE FROM TMP_MANEVRA_LISTE T WHERE T.FILTRU = '" + Filtru + "'))";
        };
        t += "AND ((coalesce(C.TIPARTICOL,0) = 0 AND " + acopera("CODOBIECT", "CODOBIECT") +
             ") OR (C.TIPARTICOL = 1 AND " + acopera("CODCLASA", "CODCLASEA") + ")) ";
    }
    if (CodPart() != 0)
        t += "AND P.CODPART = " + Nr(CodPart()) + " ";
    t += String(FaraGeneric) + " " + ContractSubunitateDoc();
    // Both end days are included, and a contract with a null start or stop fails the test.
    if (double(DataRef()) > 0)
        t += "AND " + DataRefText(DataRef()) + " between c.datastart and c.datastop ";
    // Keeps the contract being worked on out of its own list.
    if (CodContract() > 0)
        t += "AND C.CODCONTRACT <> " + Nr(CodContract()) + " ";
    t += "ORDER BY C.DATADOC) a_PG WHERE 1=1";
    PutText(ViewMicContrC, t, " AND CODCONTRACT = <pk_code>", "\n<and_filter>");
}

// ------------------------------------------------------------------------------------------------------------
// Credit notes

void TProiectSecDB::ViewMicNoteCreditCustomizeSqlText(TObject *)
{
    const String c = SQL_Cast_AsVarchar();
    // The conditions on type, correction and partner stay inside a_PG1, so they do not touch the
    // placeholder row united with it. The outer a_PG2 lets the key and filter conditions apply to
    // both parts together.
    String t = "SELECT * FROM (SELECT * FROM (SELECT CODNCREDIT,NrDoc,SeriaDoc,CODCONTRACT2,CODPART,TIPDOC,DEN_PART,"
               "DataStart,DataStop,Contract,Diferente FROM V_LISTA_NOTECREDIT_CU_DIF WHERE tipdoc = " +
               Nr(TipDoc()) + " and corectie in ( " + ListaCoduri(TipCorectieNC(), "-1") + ") ";
    if (CodPart() > 0)
        t += " and CodPart = " + Nr(CodPart());
    t += ") a_PG1 UNION ALL SELECT 0 CODNCREDIT, null NrDoc, null SeriaDoc, 0 CODCONTRACT2, 0 CODPART, 0 TIPDOC, "
         "'...nedefinit...'" +
         c + " AS DEN_PART, null DataStart, null DataStop, null Contract, 0 Diferente " + SQL_FromDual() + ") a_PG2";
    PutText(ViewMicNoteCredit, t, " WHERE CodNCredit=<pk_code>", " <where_filter>");
}

void TProiectSecDB::ViewServDifNCCustomizeSqlText(TObject *)
{
    // One level below the credit notes: each row is a CENTRALIZARENC record with a difference
    // other than 0, and Diferente is that record's own, not the note's. The associated objects are
    // outer joined because a record may have none. A null corectie counts as 0 and so passes.
    String t = "SELECT * FROM (SELECT C.CodCentralizare, V.CODNCREDIT, V.NrDoc, V.SeriaDoc, V.CODCONTRACT2, "
               "A.CodArticol, V.CODPART, V.TIPDOC, V.DEN_PART, V.DataStart, V.DataStop, C.CodCentru, C.ProcTVA, "
               "V.Contract, C.Diferente, O.DENUMIRE, OA.DENUMIRE DENASOC, OAS.DENUMIRE DENASOCSEC, C.CodObiect, "
               "C.CodObiectAsoc, C.CodObiectAsocSec, NUM1.CODUM1 UMSEC, NUM1.DEN_UM1 FROM V_LISTA_NOTECREDIT_CU_DIF V "
               "INNER JOIN CENTRALIZARENC C ON C.CODNCREDIT = V.CODNCREDIT INNER JOIN NARTOBJ O ON O.CODOBIECT = "
               "C.CODOBIECT INNER JOIN NART A ON A.CODARTICOL = O.CODARTICOL INNER JOIN NUM1 ON NUM1.CODUM = A.CODUM "
               "AND NUM1.SECUNDARA = 0 LEFT JOIN NARTOBJ OA ON OA.CODOBIECT = C.CODOBIECTASOC LEFT JOIN NARTOBJ OAS "
               "ON OAS.CODOBIECT = C.CODOBIECTASOCSEC WHERE C.DIFERENTE <> 0 AND V.tipdoc = " +
               Nr(TipDoc()) + " and coalesce(V.corectie,0) in (0,1) ";
    if (CodPart() > 0)
        t += " and V.CodPart = " + Nr(CodPart());
    PutText(ViewServDifNC, t + ") a_PG1", " WHERE CodNCredit=<pk_code>", " <where_filter>");
}

void TProiectSecDB::ViewServDiscAcTerCustomizeSqlText(TObject *)
{
    SetSeparator(",");
    // Only a list of whole numbers reaches the text; anything else lists nothing.
    const String lista = ListaCoduri(ConstantaText("ArtDiscAcTer"), "-1");
    // the monthly records in force at AnLuna: the latest start not after it
    const String m = Nr(AnLuna());
    // Returns a condition to append to the join's ON clause. With records starting in 01.2023
    // (24277) and 06.2024 (24294) and AnLuna at 24291, which is 03.2024, the maximum not above it
    // is 24277, so the first one is used. If nothing has started yet the maximum is null, and the
    // inner join drops the article.
    auto inVigoare = [&](const String &Tabela, const String &A, const String &Cheie)
    {
        return " AND " + A + ".ANSTART * 12 + " + A + ".LUNASTART = (SELECT MAX(Y.ANSTART * 12 + Y.LUNASTART) FROM " +
               Tabela + " Y WHERE Y." + Cheie + " = " + A + "." + Cheie + " AND Y.ANSTART * 12 + Y.LUNASTART <= " + m +
               ")";
    };
    PutText(ViewServDiscAcTer,
            "SELECT OBJ.CODOBIECT,OBJ.CodExtern,OBJ.CodIntern,OBJ.Denumire,TVA1.PROCENT FROM NARTOBJ OBJ INNER JOIN "
            "NART1 ART1 ON ART1.CODARTICOL = OBJ.CODARTICOL" +
                inVigoare("NART1", "ART1", "CODARTICOL") + " INNER JOIN NTVA1 TVA1 ON TVA1.CODTVA = ART1.CODTVA" +
                inVigoare("NTVA1", "TVA1", "CODTVA") + " WHERE OBJ.CODOBIECT IN (" + lista + ")",
            "", "");
}
