// The queries of the reservations window: over the window's article list (TMP_MANEVRA_LISTE under "CODOBIECT")
// at opening and per article object for articles added later.
#include "documents/stockpicking/RezervariFrm.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/rtl/SysUtils.h"

#include <vector>

namespace
{
String Cod(int64_t c)
{
    return IntToStr(c);
}

// The session's subunit limits what is shown only above subunit 1.
String Sub(const String &Coloana)
{
    // Without a connection the subunit counts as 0 and no condition is produced. The text starts
    // with AND, so it can only follow an existing condition: subunit 3 on C.SUBUNITATEA gives "
    // AND C.SUBUNITATEA = 3".
    const int64_t s = Qlv32_MainSQLConnection ? Qlv32_MainSQLConnection->VS.g_Subunitate : 0;
    return s > 1 ? " AND " + Coloana + " = " + Cod(s) : String();
}

// A CodGest of 0 or less means all warehouses. Otherwise, like Sub, the result begins with AND and
// needs a WHERE condition in front of it.
String Gest(int64_t CodGest, const String &Coloana)
{
    return CodGest > 0 ? " AND " + Coloana + " = " + Cod(CodGest) : String();
}

// The inner join keeps only rows whose article is listed, so TMP_MANEVRA_LISTE must be filled
// before the query runs. An article listed twice would double its rows. The alias L is fixed,
// which allows one such join per SELECT.
String Lista(const String &Coloana)
{
    return " INNER JOIN TMP_MANEVRA_LISTE L ON L.FILTRU = 'CODOBIECT' AND L.VALOARE" + SQL_Cast_AsNumeric() + " = " +
           Coloana;
}

// Appended to literals such as 0 and NULL, so that the column has a numeric type in each branch of
// a UNION ALL.
String Num()
{
    return SQL_Cast_AsNumeric();
}

// PostgreSQL needs matching types in a UNION column, so numbers, literals and NULLs in text
// columns get an explicit cast; on other servers nothing is added.
String Txt()
{
    return Quelvar_POSTGRES ? String("::varchar") : String();
}

// Stock, order reservations and inventory reservations of article objects, each summed per object.
String SumaStoc(const String &Conditii)
{
    // A stock line with serial rows is counted through them, one without is counted by its own
    // REST: serial rows with 1, 1 and 0 add 2, a line with no serial rows and REST 5 adds 5. WHERE
    // 1 = 1 lets Conditii, which starts with AND, follow directly even when empty, and NGEST is
    // joined because Conditii may name G.CODSUBUNIT.
    return "SELECT NS.CODOBIECT, SUM(COALESCE(SER.REST, NS.REST)) CANT FROM <OWNER>.NIRSTOC NS INNER JOIN "
           "<OWNER>.NIR N ON N.CODNIR = NS.CODNIR INNER JOIN <OWNER>.NGEST G ON G.CODGEST = N.GEST LEFT JOIN "
           "<OWNER>.NIRSER SER ON SER.CODNIRSTOC = NS.CODNIRSTOC WHERE 1 = 1" +
           Conditii + " GROUP BY NS.CODOBIECT";
}

// Legatura decides which reservations count: an inner join to order lines or to inventory lines
// drops the others, and an empty text counts each reservation on stock. A reservation with no
// matching stock line falls out through the join to NIRSTOC.
String SumaRezervari(const String &Legatura, const String &Conditii)
{
    return "SELECT NS.CODOBIECT, SUM(R.REST) CANT FROM <OWNER>.REZERVATS R " + Legatura +
           " INNER JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = R.CODNIRSTOC INNER JOIN <OWNER>.NIR N ON N.CODNIR = "
           "NS.CODNIR INNER JOIN <OWNER>.NGEST G ON G.CODGEST = N.GEST WHERE 1 = 1" +
           Conditii + " GROUP BY NS.CODOBIECT";
}

const char *const LegComanda = "INNER JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = R.CODCOMANDA1";
const char *const LegInventar = "INNER JOIN <OWNER>.INVENTAR1 I1 ON I1.CODINVENTAR1 = R.CODINVENTAR1";

// Stoc and Rez are SQL expressions over S and RZ, the aliases of the grouped sums, so callers
// depend on those names. Both sums are grouped per article before they are joined, which keeps
// stock rows and reservation rows from multiplying each other. De goes in among the joins, and
// Unde is a complete WHERE clause or empty.
String Materiale(const String &Stoc, const String &Rez, bool CuInv, const String &Conditii, const String &De,
                 const String &Unde)
{
    String s = "SELECT OBJ.CODOBIECT, OBJ.DENUMIRE, OBJ.CODEXTERN, OBJ.CODINTERN, U.DEN_UM, " + Stoc +
               " STOCNEREZERVAT, " + Rez + " REZERVAT";
    if (CuInv)
        s += ", COALESCE(RI.CANT, 0) REZERVATINV";
    s += " FROM <OWNER>.NARTOBJ OBJ" + De +
         " INNER JOIN <OWNER>.NART A ON A.CODARTICOL = OBJ.CODARTICOL LEFT JOIN <OWNER>.NUM U ON U.CODUM = A.CODUM"
         " LEFT JOIN (" +
         SumaStoc(Conditii) + ") S ON S.CODOBIECT = OBJ.CODOBIECT LEFT JOIN (" +
         SumaRezervari(CuInv ? String(LegComanda) : String(), Conditii) + ") RZ ON RZ.CODOBIECT = OBJ.CODOBIECT";
    // With CuInv the reservations split into two sums, orders in RZ and inventories in RI; without
    // it RZ covers them all and RI must not be named.
    if (CuInv)
        s += " LEFT JOIN (" + SumaRezervari(LegInventar, Conditii) + ") RI ON RI.CODOBIECT = OBJ.CODOBIECT";
    return s + Unde;
}

// ---- production materials

String ComProd(int64_t CodGest, bool PeLista, int64_t CodObiect)
{
    // Two article joins serve different ends: OBJ is the reserved material, taken from the stock
    // line, and only leads to the unit, while OBJP is the article of the order line and supplies
    // the name and external code.
    String s = "SELECT R.CODREZERVATS, MAT.CODCMDPRODMAT, C.CODCOMANDA, C.PREFIXDOC, C.NRDOC, C.DATADOC, "
               "OBJP.DENUMIRE, OBJP.CODEXTERN, C1.CODCOMANDA1, NS.CODOBIECT, C1.TERMEN, U.DEN_UM, "
               "COALESCE(MAT.REST, 0) REST, R.REST REZERVAT, SE.SERIE, 0" +
               Num() +
               " ANULAT FROM <OWNER>.REZERVATS R"
               " INNER JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = R.CODNIRSTOC"
               " INNER JOIN <OWNER>.NIR N ON N.CODNIR = NS.CODNIR"
               " INNER JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = NS.CODOBIECT"
               " INNER JOIN <OWNER>.NART A ON A.CODARTICOL = OBJ.CODARTICOL"
               " INNER JOIN <OWNER>.NUM U ON U.CODUM = A.CODUM"
               " INNER JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = R.CODCOMANDA1"
               " INNER JOIN <OWNER>.NARTOBJ OBJP ON OBJP.CODOBIECT = C1.CODOBIECT"
               " INNER JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA";
    if (PeLista)
        s += Lista("NS.CODOBIECT");
    // The material line must belong to the same order line as the reservation; if the two codes
    // disagree, the row is left out.
    s += " INNER JOIN <OWNER>.CMDPRODMAT MAT ON MAT.CODCMDPRODMAT = R.CODCMDPRODMAT AND MAT.CODCOMANDA1 = "
         "C1.CODCOMANDA1"
         " LEFT JOIN <OWNER>.NIRSER SER ON SER.CODNIRSER = R.CODNIRSER"
         " LEFT JOIN <OWNER>.NSERII SE ON SE.CODSERIE = SER.CODSERIE"
         " WHERE C.TIPDOC = 53 AND COALESCE(C.INCHISA, 0) = 0 AND COALESCE(C.ANULAT, 0) = 0";
    // The list variant has no REST test here because SQL_ComProd wraps it and filters on REZERVAT.
    if (!PeLista)
        s += " AND R.REST > 0 AND NS.CODOBIECT = " + Cod(CodObiect);
    return s + Gest(CodGest, "N.GEST") + Sub("C.SUBUNITATEA");
}

// ---- orders and inventories

struct TFelComanda
{
    int TipDoc;
    // These are pieces of SQL spliced in as they stand. Client must use the alias introduced by
    // ClientJoin, and Tip is either a column or a quoted literal.
    String Client, ClientJoin, Tip, Link;
    // the conditions after the common ones, in their order
    String Conditii;
    bool GestStoc = false; // the reserved stock's warehouse joined (its subunit is the condition)
    // Takes the article from the order line instead of the stock line, both in the CODOBIECT
    // column and in the per-article condition.
    bool ArticolLinie = false;
    bool RestNull = false;
};

// The columns must keep the same number, order and types as those of SelectInventar, because UNION
// ALL pairs them by position. CULANSARE therefore appears in both or in neither, depending on
// PeLista.
String SelectComanda(const TFelComanda &k, bool PeLista, int64_t CodObiect)
{
    String s = "SELECT R.CODREZERVATS, C.CODCOMANDA, C.PREFIXDOC DENCOMANDA, C.DATADOC, C.AN, C.LUNA, "
               "C1.CODCOMANDA1, " +
               String(k.ArticolLinie ? "C1.CODOBIECT" : "NS.CODOBIECT") + " CODOBIECT, C.NRDOC" + Txt() + " NRDOC, OBJ.CODEXTERN, " + k.Client + Txt() + " CLIENT, " + k.Tip + Txt() +
               " TIP, C1.TERMEN, U.DEN_UM, COALESCE(C1.CANTACCEPTAT, 0) - COALESCE(LK.CANT, 0) REST, " +
               (k.RestNull ? String("COALESCE(R.REST, 0)") : String("R.REST")) + " REZERVAT, 0" + Num() + " ANULAT, " +
               (PeLista ? "COALESCE(C1.CULANSARE, 0) CULANSARE, " : "") +
               "SE.SERIE FROM <OWNER>.COMANDA1 C1"
               " INNER JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA"
               " INNER JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = C1.CODOBIECT"
               " INNER JOIN <OWNER>.NART A ON A.CODARTICOL = OBJ.CODARTICOL"
               " INNER JOIN <OWNER>.NUM U ON U.CODUM = A.CODUM"
               " INNER JOIN <OWNER>.REZERVATS R ON R.CODCOMANDA1 = C1.CODCOMANDA1"
               " INNER JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = R.CODNIRSTOC"
               " INNER JOIN <OWNER>.NIR N ON N.CODNIR = NS.CODNIR";
    // Needed whenever Conditii names G; without this join the alias would be unknown to the
    // server.
    if (k.GestStoc)
        s += " INNER JOIN <OWNER>.NGEST G ON G.CODGEST = N.GEST";
    // LK sums the linked quantities per order line, so REST is what was accepted and not yet
    // linked: 10 accepted with links of 3 and 1 gives 6, and a line without links keeps 10.
    // Grouping first also prevents several links from repeating the reservation.
    s += " LEFT JOIN <OWNER>.NIRSER SER ON SER.CODNIRSER = R.CODNIRSER"
         " LEFT JOIN <OWNER>.NSERII SE ON SE.CODSERIE = SER.CODSERIE"
         " LEFT JOIN (SELECT CODLINIECOMANDA, SUM(CANT) CANT FROM <OWNER>." +
         k.Link + " GROUP BY CODLINIECOMANDA) LK ON LK.CODLINIECOMANDA = C1.CODCOMANDA1 " + k.ClientJoin;
    if (PeLista)
        s += Lista("NS.CODOBIECT");
    s += " WHERE C.TIPDOC = " + Cod(k.TipDoc) + " AND COALESCE(R.REST, 0) > 0 AND COALESCE(C.ANULAT, 0) = 0";
    // Only the list variant leaves out closed orders; the per-article one has the article
    // condition in that place.
    if (PeLista)
        s += " AND COALESCE(C.INCHISA, 0) = 0";
    else
        s += " AND " + String(k.ArticolLinie ? "C1.CODOBIECT" : "NS.CODOBIECT") + " = " + Cod(CodObiect);
    return s + k.Conditii;
}

// The reservations of inventory lines that still hold stock: blocked and not resolved, or resolved while the
// inventory's documents have not yet delivered the reserved position.
String RezervariInventar(int64_t CodGest)
{
    // Compares stock line and serial; a missing serial counts as 0 on both sides, since NULL =
    // NULL would never match.
    const String rez = "EXISTS (SELECT 1 FROM <OWNER>.INVENTREZ IR WHERE IR.CODINVENTAR1 = I1.CODINVENTAR1 AND "
                       "IR.CODNIRSTOC = R.CODNIRSTOC AND COALESCE(IR.CODNIRSER, 0) = COALESCE(R.CODNIRSER, 0))";
    // Doc names a column of INVENTAR that holds the code of a document; the test finds a delivery
    // line of that document for the same stock line and serial.
    auto livrat = [](const char *Doc)
    {
        return "EXISTS (SELECT 1 FROM <OWNER>.LIVR LV INNER JOIN <OWNER>.LIVR1 LV1 ON LV1.CODLIVR = LV.CODLIVR "
               "WHERE LV.CODIES = I." +
               String(Doc) +
               " AND LV1.CODNIRSTOC = R.CODNIRSTOC AND COALESCE(LV1.CODNIRSER, 0) = COALESCE(R.CODNIRSER, 0))";
    };
    // The OR branches divide by the state of the line and by which documents exist. For a resolved
    // line with MARIRE 70 and DIMINUARE 0, the reservation is kept only if INVENTREZ lists it and
    // no LIVR with CODIES 70 delivers its stock line and serial. With both codes above 0, neither
    // document may have delivered it.
    return "SELECT R.CODREZERVATS, R.CODINVENTAR1, R.REST, R.CODNIRSER FROM <OWNER>.REZERVATS R"
           " INNER JOIN <OWNER>.INVENTAR1 I1 ON I1.CODINVENTAR1 = R.CODINVENTAR1"
           " INNER JOIN <OWNER>.INVENTAR I ON I.CODINVENTAR = I1.CODINVENTAR"
           " INNER JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = R.CODNIRSTOC"
           " INNER JOIN <OWNER>.NIR N ON N.CODNIR = NS.CODNIR"
           " WHERE COALESCE(I.BLOCAT, 0) = 0" +
           Gest(CodGest, "N.GEST") +
           " AND ((COALESCE(I1.BLOCAT, 0) = 1 AND COALESCE(I1.REZOLVAT, 0) = 0)"
           " OR (COALESCE(I1.REZOLVAT, 0) = 1 AND COALESCE(I.MARIRE, 0) = 0 AND COALESCE(I.DIMINUARE, 0) = 0)"
           " OR (COALESCE(I1.REZOLVAT, 0) = 1 AND COALESCE(I.MARIRE, 0) > 0 AND COALESCE(I.DIMINUARE, 0) = 0 AND " +
           rez + " AND NOT " + livrat("MARIRE") +
           ") OR (COALESCE(I1.REZOLVAT, 0) = 1 AND COALESCE(I.MARIRE, 0) > 0 AND COALESCE(I.DIMINUARE, 0) > 0 AND " +
           rez + " AND NOT " + livrat("MARIRE") + " AND NOT " + livrat("DIMINUARE") + "))";
}

String SelectInventar(int64_t CodGest, bool PeLista, int64_t CodObiect)
{
    // Inventory data is shaped into the order columns. CODCOMANDA becomes 0, or -1 for a resolved
    // line in the list variant, and the cancelling code relies on it not being positive to pass
    // over these rows. TERMEN and REST have no counterpart and are typed NULLs.
    String s = "SELECT IRZ.CODREZERVATS, " +
               String(PeLista ? "CASE WHEN COALESCE(IV1.REZOLVAT, 0) = 1 THEN -1 ELSE 0 END" : "0") + Num() +
               " CODCOMANDA, " + (PeLista ? "'Inv'" : "''") + Txt() + " DENCOMANDA, IV.DATAINVENTAR" +
               (Quelvar_POSTGRES ? "::timestamp" : "") +
               " DATADOC, EXTRACT(YEAR FROM IV.DATAINVENTAR)" + Num() + " AN, EXTRACT(MONTH FROM IV.DATAINVENTAR)" +
               Num() + " LUNA, IV1.CODINVENTAR1 CODCOMANDA1, IV1.CODOBIECT, IV.NRINVENTAR" + Txt() +
               " NRDOC, OBJ.CODEXTERN, SU.DEN_SUBUNIT" + Txt() + " CLIENT, " + (PeLista ? "'Inv'" : "'Inv.'") + Txt() +
               " TIP, NULL" + (Quelvar_POSTGRES ? "::date" : "") + " TERMEN, U1.DEN_UM1 DEN_UM, NULL" + Num() +
               " REST, IRZ.REST REZERVAT, 0" + Num() + " ANULAT, " + (PeLista ? "0" + Num() + " CULANSARE, " : "") +
               "SE.SERIE FROM <OWNER>.INVENTAR1 IV1"
               " INNER JOIN <OWNER>.INVENTAR IV ON IV.CODINVENTAR = IV1.CODINVENTAR"
               " INNER JOIN <OWNER>.NSUBUNIT SU ON SU.CODSUBUNIT = IV.SUBUNITATE"
               " INNER JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = IV1.CODOBIECT"
               " INNER JOIN <OWNER>.NART A ON A.CODARTICOL = OBJ.CODARTICOL"
               " LEFT JOIN <OWNER>.NUM1 U1 ON U1.CODUM1 = IV1.UM1"
               " INNER JOIN (" +
               RezervariInventar(CodGest) +
               ") IRZ ON IRZ.CODINVENTAR1 = IV1.CODINVENTAR1"
               " LEFT JOIN <OWNER>.NIRSER SER ON SER.CODNIRSER = IRZ.CODNIRSER"
               " LEFT JOIN <OWNER>.NSERII SE ON SE.CODSERIE = SER.CODSERIE";
    if (PeLista)
        return s + Lista("IV1.CODOBIECT") + " WHERE COALESCE(IV.BLOCAT, 0) = 0";
    return s + " WHERE IV1.CODOBIECT = " + Cod(CodObiect);
}

const char *const JoinPartener = "LEFT JOIN <OWNER>.NPART P ON P.CODPART = C.PARTENER";
// The alias is GC because G can already stand for the warehouse of the reserved stock in the same
// SELECT.
const char *const JoinGestiune = "LEFT JOIN <OWNER>.NGEST GC ON GC.CODGEST = C.CODGEST";
const char *const JoinSursa = "LEFT JOIN <OWNER>.NSUBUNIT SS ON SS.CODSUBUNIT = C.SUBUNITSURSA";

// Copy counts from 1, so starting at 5 drops the four letters of LEFT: "LEFT JOIN X" becomes
// "INNER JOIN X". It works only for a text that begins with LEFT.
String Inner(const char *Join)
{
    return "INNER" + Copy(String(Join), 5, 1000);
}

// ---- dedicated reservations

String ComFurn(bool PeLista, int64_t CodObiect)
{
    // C1 is the order line the goods are reserved for, CF1 the supplier order line they are
    // expected from. ANULAT, which the cancelling reads, is selected only in the list variant.
    String s = "SELECT C1.CODCOMANDA1, C.CODCOMANDA, C.PREFIXDOC, C.NRDOC, C.DATADOC, " +
               String(PeLista ? "COALESCE(C.INCHISA, 0)" : "C.INCHISA") +
               " INCHISA, OBJ.DENUMIRE, C1.TERMEN, C1.RESTACCEPTAT, R.REST REZERVAT, C.TIPDOC, P.DEN_PART CLIENT, "
               "CF1.TERMEN TERMENF, CF.CODCOMANDA CODCMDF, CF.NRDOC NRCMDF, CF.DATADOC DATACMDF, CF1.CODCOMANDA1 "
               "CODCMD1F, CF.TIPDOC TIPDOCF, F.DEN_PART FURNIZOR, C1.CODOBIECT, R.CODREZERVATS, 0" +
               Num() + " ANULARE, " + (PeLista ? "0" + Num() + " ANULAT, " : "") +
               "CF1.CANTACCEPTAT ACCEPTATF, CF1.RESTACCEPTAT RESTF FROM <OWNER>.REZERVATS R"
               " INNER JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = R.CODCOMANDA1"
               " INNER JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA"
               " INNER JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = C1.CODOBIECT"
               " INNER JOIN <OWNER>.COMANDA1 CF1 ON CF1.CODCOMANDA1 = R.CODCOMANDA1F"
               " INNER JOIN <OWNER>.COMANDA CF ON CF.CODCOMANDA = CF1.CODCOMANDA";
    if (PeLista)
        s += Lista("C1.CODOBIECT");
    // A dedicated reservation points to a supplier order line and to no stock. The supplier has to
    // exist, while the partner of the order may be missing and leaves CLIENT NULL.
    s += " INNER JOIN <OWNER>.NPART F ON F.CODPART = CF.PARTENER LEFT JOIN <OWNER>.NPART P ON P.CODPART = C.PARTENER"
         " WHERE R.CODCOMANDA1F > 0 AND R.CODNIRSTOC = 0 AND R.REST > 0";
    if (!PeLista)
        s += " AND C1.CODOBIECT = " + Cod(CodObiect) + " AND CF.OPERAT = 1 AND COALESCE(CF.INCHISA, 0) = 0";
    return s + Sub("C.SUBUNITATEA");
}

// ---- incoherences

struct TFelIncoerent
{
    // Placed between single quotes in the query, so it must contain no apostrophe.
    String Explicatie;
    String Articol;  // the article object's expression
    String Joins;    // after REZERVATS R
    String Conditie; // the kind's own condition
    // SQL expressions, not values: a column, a COALESCE, a literal, or the word NULL where the
    // kind has no document.
    String NrDoc, DataDoc, Anulat;
    String GestColoana;     // empty: no warehouse condition
    bool PeLista = true;    // limited to the listed articles
    bool CuUMSec = false;   // the article query keeps only reservations with a secondary unit
    bool UMOptional = false;
};

const char *const JStoc = " INNER JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = R.CODNIRSTOC INNER JOIN <OWNER>.NIR N ON "
                          "N.CODNIR = NS.CODNIR";
// The LEFT form is for kinds that must still report a reservation whose stock line is missing; the
// inner form would drop it.
const char *const JStocOpt = " LEFT JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = R.CODNIRSTOC LEFT JOIN <OWNER>.NIR N "
                             "ON N.CODNIR = NS.CODNIR";
const char *const JCmd = " INNER JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = R.CODCOMANDA1 INNER JOIN "
                         "<OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA";
const char *const JCmdOpt = " LEFT JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = R.CODCOMANDA1 LEFT JOIN "
                            "<OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA";
const char *const JInv = " INNER JOIN <OWNER>.INVENTAR1 I1 ON I1.CODINVENTAR1 = R.CODINVENTAR1 INNER JOIN "
                         "<OWNER>.INVENTAR I ON I.CODINVENTAR = I1.CODINVENTAR";
const char *const JInvOpt = " LEFT JOIN <OWNER>.INVENTAR1 I1 ON I1.CODINVENTAR1 = R.CODINVENTAR1 LEFT JOIN "
                            "<OWNER>.INVENTAR I ON I.CODINVENTAR = I1.CODINVENTAR";

// Entries are filled by position, and left-out fields take the defaults of the struct, so a new
// field belongs at its end. Kinds can overlap: a negative reservation on a cancelled order matches
// at least two of them and comes out more than once. Deleting it a second time then affects no
// row.
std::vector<TFelIncoerent> FeluriIncoerente(bool PeLista)
{
    const String nul = "NULL";
    const String livratMarire =
        "EXISTS (SELECT 1 FROM <OWNER>.LIVR LV INNER JOIN <OWNER>.LIVR1 LV1 ON LV1.CODLIVR = LV.CODLIVR WHERE "
        "LV.CODIES = I.MARIRE AND LV1.CODNIRSTOC = R.CODNIRSTOC AND COALESCE(LV1.CODNIRSER, 0) = "
        "COALESCE(R.CODNIRSER, 0))";
    const String inventRez = "EXISTS (SELECT 1 FROM <OWNER>.INVENTREZ IR WHERE IR.CODINVENTAR1 = I1.CODINVENTAR1 AND "
                             "IR.CODNIRSTOC = R.CODNIRSTOC AND COALESCE(IR.CODNIRSER, 0) = COALESCE(R.CODNIRSER, 0))";
    std::vector<TFelIncoerent> k = {
        {"Legatura cu un inventar inexistent", "NS.CODOBIECT", JStoc,
         "R.CODINVENTAR1 > 0 AND NOT EXISTS (SELECT 1 FROM <OWNER>.INVENTAR1 X WHERE X.CODINVENTAR1 = "
         "R.CODINVENTAR1)",
         nul, nul, "0", "N.GEST", true, true},
        {PeLista ? "Rezervare din stoc zero !" : "Rezervare din stoc zero", "NS.CODOBIECT",
         String(JStoc) + JCmd, "COALESCE(NS.REST, 0) = 0 AND R.REST > 0", "C.NRDOC", "C.DATADOC", "0", "N.GEST",
         true, true},
        {"Cod negativ de legatura", "NS.CODOBIECT", JStocOpt,
         String(PeLista ? "R.CODCOMANDA1 <= 0" : "R.CODCOMANDA1 < 0") + " AND COALESCE(R.CODINVENTAR1, 0) = 0", nul,
         nul, "0", "N.GEST", false, false, true},
        {"Fisa de stoc inexistenta", "C1.CODOBIECT", JCmdOpt,
         "R.CODNIRSTOC > 0 AND NOT EXISTS (SELECT 1 FROM <OWNER>.NIRSTOC X WHERE X.CODNIRSTOC = R.CODNIRSTOC)",
         "C.NRDOC", "C.DATADOC", "0", String(), false},
        {"Legatura cu o comanda inexistenta", "COALESCE(NS.CODOBIECT, R.CODOBIECT)", JStocOpt,
         "R.CODCOMANDA1 > 0 AND NOT EXISTS (SELECT 1 FROM <OWNER>.COMANDA1 X WHERE X.CODCOMANDA1 = "
         "R.CODCOMANDA1)",
         nul, nul, "0", "N.GEST", true, false, true},
        {"Rezervari negative", "NS.CODOBIECT", String(JStoc) + JCmdOpt + JInvOpt, "R.REST < 0",
         "COALESCE(C.NRDOC" + Txt() + ", I.NRINVENTAR" + Txt() + ")", "COALESCE(C.DATADOC, I.DATAINVENTAR)",
         "COALESCE(C.ANULAT, I.BLOCAT, 0)", "N.GEST", true, true},
        {"Comanda anulata", "NS.CODOBIECT", String(JStoc) + JCmd, "C.ANULAT = 1", "C.NRDOC", "C.DATADOC", "1",
         "N.GEST", true, true},
        {"Comanda inchisa", "NS.CODOBIECT", String(JStoc) + JCmd, "C.INCHISA = 1 AND R.REST > 0", "C.NRDOC",
         "C.DATADOC", "1", "N.GEST", true, true},
        {"Inventar finalizat", "NS.CODOBIECT", String(JStoc) + JInv, "I.BLOCAT = 1", "I.NRINVENTAR",
         "I.DATAINVENTAR", "1", "N.GEST", true, true},
    };
    // Compares totals over the whole order: lines accepted 4 and 6 with nothing left give 10 and 0
    // and are reported, while a single line with 2 left keeps the order out.
    if (PeLista)
        k.push_back({"Comanda cu stare : INCHISA", "NS.CODOBIECT", String(JStoc) + JCmd,
                     "C.TIPDOC = 43 AND COALESCE(C.ANULAT, 0) = 0 AND (SELECT SUM(X.CANTACCEPTAT) FROM "
                     "<OWNER>.COMANDA1 X WHERE X.CODCOMANDA = C.CODCOMANDA) > 0 AND (SELECT SUM(X.RESTACCEPTAT) "
                     "FROM <OWNER>.COMANDA1 X WHERE X.CODCOMANDA = C.CODCOMANDA) = 0",
                     "C.NRDOC", "C.DATADOC", "0", "N.GEST"});
    const std::vector<TFelIncoerent> rest = {
        {"Pozitia de inventar deja rezolvata(livrata) prin documente", "NS.CODOBIECT", String(JStoc) + JInv,
         "I1.REZOLVAT = 1 AND COALESCE(I.BLOCAT, 0) = 0 AND COALESCE(I.MARIRE, 0) > 0 AND " + inventRez + " AND " +
             livratMarire,
         "I.NRINVENTAR", "I.DATAINVENTAR", "0", "N.GEST"},
        {"Rezervare la o linie de material inexistenta", "NS.CODOBIECT", String(JStoc) + JCmdOpt,
         "R.CODCMDPRODMAT > 0 AND NOT EXISTS (SELECT 1 FROM <OWNER>.CMDPRODMAT X WHERE X.CODCMDPRODMAT = "
         "R.CODCMDPRODMAT)",
         "C.NRDOC", "C.DATADOC", "0", "N.GEST"},
        {"Cerere de aprovizionare pe comanda interna", "MAT.CODOBIECT",
         " INNER JOIN <OWNER>.CMDPRODMAT MAT ON MAT.CODCMDPRODMAT = R.CODCMDPRODMAT" + String(JCmd),
         "R.CODCMDPRODMAT > 0 AND COALESCE(R.CODNIRSTOC, 0) = 0 AND COALESCE(R.CODCOMANDA1F, 0) = 0", "C.NRDOC",
         "C.DATADOC", "0", "C.CODGEST"},
        {"Linie de comanda livrata integral", "NS.CODOBIECT", String(JStoc) + JCmd,
         "R.REST > 0 AND C1.RESTACCEPTAT = 0 AND C1.CODOBIECT = NS.CODOBIECT AND C.TIPDOC <> 53", "C.NRDOC",
         "C.DATADOC", "1", "N.GEST"},
        {"Rezervare dedicata pe comanda furnizor inchisa", "CF1.CODOBIECT",
         " INNER JOIN <OWNER>.COMANDA1 CF1 ON CF1.CODCOMANDA1 = R.CODCOMANDA1F INNER JOIN <OWNER>.COMANDA CF ON "
         "CF.CODCOMANDA = CF1.CODCOMANDA",
         "R.REST <> 0 AND COALESCE(R.CODNIRSTOC, 0) = 0 AND CF.TIPDOC = 8 AND CF.INCHISA = 1", "CF.NRDOC",
         "CF.DATADOC", "1", String()},
    };
    k.insert(k.end(), rest.begin(), rest.end());
    return k;
}

String Incoerente(int64_t CodGest, bool PeLista, int64_t CodObiect)
{
    const String ts = Quelvar_POSTGRES ? "::timestamp" : "";
    String s;
    for (const TFelIncoerent &k : FeluriIncoerente(PeLista))
    {
        if (!s.isEmpty())
            s += " UNION ALL ";
        // The casts attach to the last term of each expression, so a compound expression has to be
        // closed, as the COALESCE calls are.
        s += "SELECT R.CODREZERVATS, O.DENUMIRE, " + k.Articol + " CODOBIECT, '" + k.Explicatie + "'" + Txt() +
             " EXPLICATIE, " + k.NrDoc + Txt() + " NRDOC, " + k.DataDoc + ts + " DATADOC, COALESCE(R.REST, 0) " +
             "REZERVAT, " + k.Anulat + Num() + " ANULAT FROM <OWNER>.REZERVATS R" + k.Joins;
        if (!PeLista && (k.CuUMSec || k.UMOptional))
            s += String(k.CuUMSec ? " INNER" : " LEFT") + " JOIN <OWNER>.NUM1 UMS ON UMS.CODUM1 = R.UMSEC";
        // A LEFT JOIN, so a reservation whose article no longer exists can still be reported, with
        // a NULL name.
        s += " LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = " + k.Articol;
        // Joining the list would drop rows whose article is NULL, as happens when both stock and
        // order line are missing; kinds with PeLista false avoid that.
        if (PeLista && k.PeLista)
            s += Lista(k.Articol);
        s += " WHERE " + k.Conditie;
        if (!PeLista)
            s += " AND " + k.Articol + " = " + Cod(CodObiect);
        if (!k.GestColoana.isEmpty())
            s += Gest(CodGest, k.GestColoana);
    }
    return s;
}
} // namespace

// ---- the article list

String TFrmRezervari::SQL_Mat() const
{
    const String c = Sub("G.CODSUBUNIT") + Gest(CodGest, "N.GEST");
    // Here STOCNEREZERVAT is the whole stock, while SQL_Obiect subtracts the order reservations:
    // stock 10 with 4 reserved gives 10 here and 6 there.
    return Materiale("COALESCE(S.CANT, 0)", "COALESCE(RZ.CANT, 0)", true, c, Lista("OBJ.CODOBIECT"), String());
}

String TFrmRezervari::SQL_Obiect(int64_t CodObiect) const
{
    const String c = Sub("G.CODSUBUNIT") + Gest(CodGest, "N.GEST");
    return Materiale("COALESCE(S.CANT, 0) - COALESCE(RZ.CANT, 0)", "COALESCE(RZ.CANT, 0)", true, c, String(),
                     " WHERE OBJ.CODOBIECT = " + Cod(CodObiect));
}

// EXISTS keeps one row per article even when TMP_MANEVRA holds its code twice. RZ.CANT stays NULL,
// not 0, for an article without reservations.
String TFrmRezervari::SQL_ObiecteRezervate() const
{
    // every reservation of a stock line counts, whatever it serves; never a warehouse
    return Materiale("COALESCE(S.CANT, 0) - COALESCE(RZ.CANT, 0)", "RZ.CANT", false, Sub("G.CODSUBUNIT"), String(),
                     " WHERE EXISTS (SELECT CODUNIC FROM TMP_MANEVRA WHERE CODUNIC = OBJ.CODOBIECT)");
}

String TFrmRezervari::SQL_ComProd() const
{
    return "SELECT * FROM (" + ComProd(CodGest, true, 0) + ") X WHERE X.REZERVAT > 0";
}

String TFrmRezervari::SQL_ComProdObiect(int64_t CodObiect) const
{
    return ComProd(CodGest, false, CodObiect);
}

String TFrmRezervari::SQL_ComCli() const
{
    const String g = Gest(CodGest, "N.GEST");
    // GestStoc is set for the kind whose subunit condition is on G; the others test the order's
    // own subunit.
    const TFelComanda k[] = {
        {18, "P.DEN_PART", JoinPartener, "C.PREFIXDOC", "IESLINK", g + Sub("C.SUBUNITATEA")},
        {43, "GC.DEN_GEST", JoinGestiune, "C.PREFIXDOC", "TRANSFLINK", g + Sub("C.SUBUNITATEA")},
        {44, "SS.DEN_SUBUNIT", JoinSursa, "C.PREFIXDOC", "IESLINK", Sub("G.CODSUBUNIT") + g, true},
        {92, "P.DEN_PART", JoinPartener, "C.PREFIXDOC", "IESLINK", Sub("C.SUBUNITATEA") + g, false, false, true},
    };
    String s;
    for (int i = 0; i < 2; ++i)
        s += SelectComanda(k[i], true, 0) + " UNION ALL ";
    s += SelectComanda(k[2], true, 0) + " UNION ALL " + SelectInventar(CodGest, true, 0) + " UNION ALL " +
         SelectComanda(k[3], true, 0);
    return s;
}

String TFrmRezervari::SQL_ComCliObiect(int64_t CodObiect) const
{
    const String g = Gest(CodGest, "N.GEST");
    // Type 44 comes twice: for session subunit 3, one entry takes orders with SUBUNITATEA 3 and
    // names the source subunit, the other takes those with SUBUNITSURSA 3 and names SUBUNITATEA.
    const TFelComanda k[] = {
        {18, "P.DEN_PART", Inner(JoinPartener), "C.PREFIXDOC", "IESLINK", Sub("C.SUBUNITATEA") + g},
        {43, "GC.DEN_GEST", Inner(JoinGestiune), "C.PREFIXDOC", "TRANSFLINK", Sub("C.SUBUNITATEA") + g},
        {44, "SS.DEN_SUBUNIT", Inner(JoinSursa), "C.PREFIXDOC", "IESLINK", Sub("C.SUBUNITATEA") + g},
        {44, "SD.DEN_SUBUNIT", "LEFT JOIN <OWNER>.NSUBUNIT SD ON SD.CODSUBUNIT = C.SUBUNITATEA", "'CS'", "IESLINK",
         Sub("C.SUBUNITSURSA") + g},
        {60, "SS.DEN_SUBUNIT", JoinSursa, "'DL'", "IESLINK", Sub("C.SUBUNITATEA") + g, false, true},
        {92, "P.DEN_PART", JoinPartener, "C.PREFIXDOC", "IESLINK", Sub("C.SUBUNITATEA") + g, false, false, true},
    };
    String s;
    // The bounds follow the order of the array: the first five kinds, then the inventories, then
    // k[5]. Adding a kind means adjusting them.
    for (int i = 0; i < 5; ++i)
        s += SelectComanda(k[i], false, CodObiect) + " UNION ALL ";
    return s + SelectInventar(CodGest, false, CodObiect) + " UNION ALL " + SelectComanda(k[5], false, CodObiect);
}

String TFrmRezervari::SQL_ComFurn() const
{
    return ComFurn(true, 0);
}

String TFrmRezervari::SQL_ComFurnObiect(int64_t CodObiect) const
{
    return ComFurn(false, CodObiect);
}

String TFrmRezervari::SQL_Incoerente() const
{
    return Incoerente(CodGest, true, 0);
}

String TFrmRezervari::SQL_IncoerenteObiect(int64_t CodObiect) const
{
    return Incoerente(CodGest, false, CodObiect);
}
