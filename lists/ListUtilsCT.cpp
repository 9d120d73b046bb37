// The choice queries that several selection forms share: SQL texts only, built with the session's working
// month and subunit at the moment of the call.
#include "lists/ListUtils.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"

namespace
{
// Assembles the SELECT texts behind pick lists and runs none of them. The builders in the unnamed
// namespace hold the joins and conditions that several queries share; the CT_ functions add a
// column list, an extra condition or a switch. The first column is a code and the second its
// display text, the positions from which the selectors' pick lists read.
const char *const CR = "\r";

String ConditieSubunitate()
{
    // Subunit 0 or 1 falls back to the subunits listed in TMP_SUBUNITDEDICATE, while 7 gives "AND
    // CODSUBUNIT = 7". The text starts with AND, so it must follow an existing WHERE.
    const int64_t s = g_Subunitate();
    if (s <= 1)
        return "  AND CODSUBUNIT IN (SELECT CODSUBUNIT FROM TMP_SUBUNITDEDICATE)";
    return "  AND CODSUBUNIT = " + IntToStr(s);
}

String MijloaceFixe()
{
    // Year * 12 + month makes one comparable number: March 2024 is 2024 * 12 + 3 = 24291. The
    // equality keeps the MIFIX1 rows that start exactly in the working month.
    return String(" FROM MIFIX MF") + CR + " JOIN MIFIX1 MF1 ON MF1.CODMIFIX = MF.CODMIFIX" + CR +
           " JOIN NIRSTOC NS ON NS.CODNIRSTOC = MF1.CODNIRSTOC" + CR + " JOIN NARTOBJ NAO ON NAO.CODOBIECT = NS.CODOBIECT" +
           CR + " WHERE MF.TIP = 'MF' AND MF1.ANSTART * 12 + MF1.LUNASTART = " + SQL_AnLunaLucru() + CR;
}

String TipuriStoc(bool CuAdaos)
{
    // ROW_NUMBER picks the latest IOART1 row not later than the working month. With rows from May
    // 2023 (24281) and February 2024 (24290), January 2024 (24289) takes the first. A type with no
    // such row drops out, but one without an account stays.
    return String("SELECT IOA.CODIOART, IOA.DEN_IOART || ' ... ' || N.SIMBOL AS DEN_IOART, 0 FLAG") + CR +
           " FROM IOART IOA" + CR +
           " JOIN (SELECT CODIOART, MG, DIFPRET, CONT, ROW_NUMBER() OVER (PARTITION BY CODIOART ORDER BY "
           "(ANSTART * 12 + LUNASTART) DESC) RN FROM IOART1 WHERE ANSTART * 12 + LUNASTART <= " +
           SQL_AnLunaLucru() + ") IOA1 ON IOA1.CODIOART = IOA.CODIOART AND IOA1.RN = 1" + CR +
           " LEFT JOIN NCONT N ON N.CODCONT = IOA1.CONT" + CR + " WHERE COALESCE(IOA1.MG, 0) <> 5" +
           (CuAdaos ? " AND IOA1.DIFPRET = 1" : "") + CR + " ORDER BY IOA.DEN_IOART";
}

String Gestiuni(const String &Conditie)
{
    // Conditie is appended straight after the WHERE clause, so it must bring its own leading space
    // and AND.
    return String("SELECT NG.CODGEST, NG.DEN_GEST, 0 FLAG FROM NGEST NG") + CR + " WHERE NG.CODGEST > 0" + Conditie +
           CR + ConditieSubunitate() + CR + " ORDER BY DEN_GEST";
}

String Detalieri(int32_t Saptamana, int64_t CodNecesar, bool NelansateDoar)
{
    // A plan tied to another CODNECESAR is hidden, while one tied to the given CodNecesar stays on
    // offer. A NULL CODLANSPROD counts as 0.
    return String("SELECT P.CODPLANIFPROD, P.NRDOC || '/' || TO_CHAR(P.DATADOC, 'DD.MM.YYYY') AS DOC") + CR +
           " FROM PLANIFPROD P" + CR + " WHERE P.SAPTAMANA = " + IntToStr(Saptamana) +
           " AND P.SUBUNITATEA = " + IntToStr(g_Subunitate()) + CR +
           (NelansateDoar ? String("  AND COALESCE(P.CODLANSPROD,0) = 0") + CR : String()) +
           "  AND NOT EXISTS (SELECT 1 FROM NECESARDOC NECP JOIN PLANIFPROD PP ON PP.CODPLANIFPROD = "
           "NECP.CODPLANIFPROD WHERE PP.SAPTAMANA = " +
           IntToStr(Saptamana) + " AND NECP.CODPLANIFPROD = P.CODPLANIFPROD AND NECP.CODNECESAR <> " +
           IntToStr(CodNecesar) + ")" + CR + " ORDER BY P.DataDoc";
}
} // namespace

String CT_MIFIX()
{
    return "SELECT DISTINCT NAO.CODOBIECT, NAO.DENUMIRE, 0 FLAG" + MijloaceFixe() + " ORDER BY NAO.DENUMIRE";
}

String CT_CODMIFIX()
{
    return "SELECT MF.CODMIFIX, NAO.DENUMIRE || ' - Nr.inv:' || MF.NRINVENTAR AS DENUMIRE, 0 FLAG" + MijloaceFixe() +
           " ORDER BY NAO.DENUMIRE, MF.NRINVENTAR";
}

String CT_NRINV()
{
    return "SELECT MF.CODMIFIX, MF.TIP || ' ' || " + SQL_Cast_AsVarchar2("MF.NRINVENTAR", "20") +
           " AS NRINVENTAR, 0 FLAG FROM MIFIX MF ORDER BY MF.NRINVENTAR";
}

String CT_IOART_STOC() { return TipuriStoc(false); }

String CT_IOART_STOC_CU_ADOAS() { return TipuriStoc(true); }

String CT_TEME(const String &Cursuri)
{
    String s = String("SELECT DISTINCT T.CODTEMA, T.DEN_TEMA FROM TEME T");
    // Cursuri is a comma-separated code list: "3,8" becomes IN (3,8), and a blank one skips the
    // join. DISTINCT folds a row matched by both courses.
    if (!Trim(Cursuri).isEmpty())
        s += String(CR) + " JOIN CURSURI1 C1 ON C1.CODTEMA = T.CODTEMA WHERE C1.CODCURS IN (" + Cursuri + ")";
    return s + CR + " ORDER BY T.DEN_TEMA";
}

String CT_CLASEART() { return "SELECT CODCLASEA, DEN_CLASEA FROM NCLASEA WHERE CODCLASEA > 0 ORDER BY SIMBOL"; }

String CT_CLASEART_SIMBOL() { return "SELECT CODCLASEA, SIMBOL FROM NCLASEA WHERE CODCLASEA > 0 ORDER BY SIMBOL"; }

String CT_CLASEARTS() { return "SELECT CODCLASEAS, DEN_CLASEAS FROM NCLASEAS WHERE CODCLASEAS > 0 ORDER BY SIMBOL"; }

String CT_AUTO() { return "SELECT CODNPARCAUT, NRINREG FROM NPARCAUT ORDER BY NRINREG"; }

String CT_SOFERI()
{
    return "SELECT CODPERS, NUME || ' ' || PRENUME" + SQL_Cast_AsVarchar() + " AS NUME FROM NPERS ORDER BY MARCA";
}

String CT_GEST() { return Gestiuni("  AND NG.CODGEST IN (SELECT CODGEST FROM TMP_GESTDEDICATE)"); }

String CT_SECTII() { return Gestiuni("  AND COALESCE(NG.TIP,0) = 2"); }

String CT_GEST_NO4() { return Gestiuni("  AND TIP <> 4"); }

String CT_DETALIERI(int32_t Saptamana, int64_t CodNecesar) { return Detalieri(Saptamana, CodNecesar, false); }

String CT_DETALIERI_S(int32_t Saptamana, int64_t CodNecesar) { return Detalieri(Saptamana, CodNecesar, true); }
