/*
 * Builds the SQL texts that set up a session and read the firm, subunit and representative data,
 * and shapes two address parts. Nothing is sent from here and no state is kept: each function
 * returns text for its caller to run or use. The session and firm functions are told the dialect
 * by a parameter, while the subunit and representative queries get theirs through the shared SQL
 * helpers.
 */
#include "framework/data/QlvSessionSQL.h"

#include "framework/data/V_SQL.h"

namespace
{
// Line breaks inside the statements: the queries use CR, the PostgreSQL block uses LF.
const QChar CR(13);
const QChar LF(10);
} // namespace

// The statements must run in the order returned, because later ones refine what earlier ones set.
std::vector<TQlvSessionStatement> QlvSessionSettingsSQL(bool Postgres, const String &TraceLevel, const String &TraceExt)
{
    std::vector<TQlvSessionStatement> r;
    if (Postgres)
    {
        // The Windows locale names fail on other servers; each fallback then stands alone, so a server that
        // refuses one setting keeps its default for it instead of refusing the connection.
        const String block = String("DO $$ ") + LF + "BEGIN " + LF + "  SET LC_MESSAGES=\"Romanian_Romania.1250\"; " + LF +
                             "  SET LC_NUMERIC =\"Romanian_Romania.1250\"; " + LF +
                             "  SET LC_TIME    =\"Romanian_Romania.1250\"; " + LF +
                             "  SET LC_MONETARY=\"Romanian_Romania.1250\"; " + LF + "EXCEPTION WHEN OTHERS THEN " + LF +
                             "  BEGIN SET LC_MESSAGES=\"ro_RO.UTF-8\"; EXCEPTION WHEN OTHERS THEN NULL; END; " + LF +
                             "  BEGIN SET LC_NUMERIC =\"ro_RO.UTF-8\"; EXCEPTION WHEN OTHERS THEN NULL; END; " + LF +
                             "  BEGIN SET LC_TIME    =\"ro_RO.UTF-8\"; EXCEPTION WHEN OTHERS THEN NULL; END; " + LF +
                             "  BEGIN SET LC_MONETARY=\"ro_RO.UTF-8\"; EXCEPTION WHEN OTHERS THEN NULL; END; " + LF +
                             "END$$;";
        // The block is already PostgreSQL text, so it is marked to skip translation.
        r.push_back({block, true});
        // Dates then read as DD.MM.YYYY, the same form the Oracle branch sets. It stands outside
        // the block, so its failure is not swallowed there.
        r.push_back({"SET datestyle TO GERMAN", false});
        return r;
    }
    // Territory and language come first because Oracle derives other settings from them: changing
    // the territory resets the numeric characters and date format, changing the language resets
    // the date language and sort. Moved to the end, they would undo the lines below.
    r.push_back({"ALTER SESSION SET NLS_TERRITORY          = \"ROMANIA\"", false});
    r.push_back({"ALTER SESSION SET NLS_LANGUAGE           = \"ROMANIAN\"", false});
    r.push_back({"ALTER SESSION SET NLS_DATE_LANGUAGE      = \"ROMANIAN\"", false});
    // The first character is the decimal sign, the second the group separator, so numbers use a
    // point in spite of the Romanian territory.
    r.push_back({"ALTER SESSION SET NLS_NUMERIC_CHARACTERS = \".,\"", false});
    r.push_back({"ALTER SESSION SET NLS_DATE_FORMAT        = \"DD.MM.YYYY\"", false});
    r.push_back({"ALTER SESSION SET NLS_SORT               = \"BINARY\"", false});
    if (TraceLevel == "?")
        return r;
    // Both values come from a settings file: the extension stays inside its literal, the level is a number.
    r.push_back({"ALTER SESSION SET TRACEFILE_IDENTIFIER = '" + ReplaceStr(TraceExt, "'", "''") + "'", false});
    r.push_back({"ALTER SESSION SET TIMED_STATISTICS = TRUE ", false});
    // A level that is not a number, or an empty one, becomes 1; " 12 " gives 12.
    r.push_back({"ALTER SESSION SET EVENTS ' 10046 trace name context forever, level " +
                     IntToStr(StrToIntDef(Trim(TraceLevel), 1)) + "'",
                 false});
    return r;
}

// Admin is put between quotes without escaping, so pass only a name that the connection's schema
// check accepts. It is compared in upper case on both sides.
String QlvFirmDataSQL(const String &Admin, bool Postgres)
{
    const String args = "f.sector,f.strada,f.nr1,f.nr2,f.bloc,f.scara,f.etaj,f.ap, null";
    // PostgreSQL calls the address routine as a row source with an extra leading Null and picks
    // its result column; Oracle calls it as a plain function.
    const String adresa = Postgres ? "(Select GetAdresa.QUELVAR_Result from  QLVADMIN.GetAdresa (Null," + args + "))"
                                   : "QlvADMIN.GetAdresa (" + args + ")";
    return String("SELECT ") + CR +
           "  F.CODFIRMA,F.DENFIRMA,F.SKEMAFIRMA, F.EMAIL, F.NUMEADMIN || ' ' || F.Prenumeadmin as Administrator, " + CR +
           "  F.CODFISCAL, " + CR + "  F.NRJ AS NRREGCOM, " + CR + " " + adresa + " AS ADRESA, " + CR +
           "  l.den_localit AS ORAS, j.SimbAuto AS JUDET, f.capitals, f.telefon1, f.telefon2, f.fax, F.IDFIRMA, "
           "F.Version, F.ISQLVRETAIL, F.CODPOSTAL, F.SECTOR, F.TIPREPREZENTANT, F.CODREPREZENTANT" +
           CR + "FROM QLVADMIN.FIRMA F " + CR + "  LEFT JOIN QLVADMIN.nlocalit l  ON l.CODlocalit = f.CODlocalit " + CR +
           "  LEFT JOIN QLVADMIN.njudet j ON j.codjudet = l.codjudet " + CR + "WHERE  UPPER(F.SKEMAFIRMA) = '" +
           UpperCase(Admin) + "'";
}

// The outer joins keep the subunit's row when its address, locality or bank account is missing;
// those columns are then null. The bank account table is joined twice, once for each of the
// subunit's two account codes.
String QlvSubunitDataSQL(int64_t aSubunit)
{
    return String("SELECT ") + CR + "  s.den_subunit AS DENFIRMA, A.EMAIL, s.cif CODFISCAL, " + CR +
           "  S.RegCom NRREGCOM, BC.NRCONT, BCT.NRCONT NRCONTTREZ, " + CR + " " +
           SQL_GetAdresa("a.sector,a.strada,a.nr1,a.nr2,a.bloc,a.scara,a.etaj,a.Apart, null") + " AS ADRESA, " + CR +
           "  a.sector, l.den_localit AS ORAS, j.SimbAuto AS JUDET, a.telefon telefon1, eFact, " + CR +
           "  s.numepresc as subNumePresc " + CR + "FROM NSubunit S " + CR +
           "  LEFt JOIN NAgenda a on a.CodSubunit = S.CODSUBUNIT" + CR +
           "  LEFT JOIN nlocalit l  ON l.CODlocalit = a.CODlocalit " + CR +
           "  LEFT JOIN njudet j ON j.codjudet = l.codjudet " + CR +
           "  LEFT JOIN NBANKCONT BC on BC.CODBANKCONT = S.CODBANKCONT" + CR +
           "  LEFT JOIN NBANKCONT BCT on BCT.CODBANKCONT = S.CODBANKCONTTREZ" + CR +
           "WHERE  S.CodSubunit = " + IntToStr(aSubunit);
}

// Starts from the address rows and keeps those whose SEDIUSOCIAL has the bit of value 4: 5 passes,
// 3 does not. The Principal test belongs in the join; in WHERE it would drop a partner without a
// main fiscal code.
String QlvRepresentativeSQL(int64_t aCodPart)
{
    return String("SELECT P.Den_Part, L.DEN_LOCALIT, L.SIRUTA, J.SIMBAUTO, T.STATCOMUNITAR, T.SIMBAUTO AS SIMBAUTOTARA, "
                  "P.RegCom, F.CODFISCAL, A.Email, ") +
           CR + "       " + SQL_GetAdresa("NULL,A.STRADA,A.NR1, A.NR2, A.BLOC, A.SCARA, A.ETAJ, A.APART, ''") +
           " AS Adresa, A.SECTOR, A.CodPostal" + CR + "FROM  NAGENDA A  " + CR +
           "  LEFT  JOIN NPART P ON P.CODPART = A.CODPART " + CR +
           "  LEFT  JOIN NPARTCODFISC F ON F.CODPART = A.CODPART and F.Principal = 1" + CR +
           "  LEFT  JOIN NLOCALIT L ON L.CODLOCALIT = COALESCE(A.CODLOCALIT, 0) " + CR +
           "  LEFT  JOIN NJUDET J ON J.CODJUDET = COALESCE(L.CODJUDET, 0)" + CR +
           "  LEFT  JOIN NTARI T ON T.CODTARA = COALESCE(L.CODTARA, 0)" + CR + "WHERE A.CodPart = " + IntToStr(aCodPart) +
           " AND " + SQL_BITAND("A.SEDIUSOCIAL", "4") + " = 4";
}

// "1234" returns "001234" with the suffix " CP.001234". An empty code stays empty rather than
// becoming six zeros, and a code of six or more characters is left as it is.
String QlvPostalCode(const String &Code, String &Suffix)
{
    // Copied before Suffix is cleared, so the result holds even if the caller passes one string
    // for both.
    String code = Code;
    Suffix.clear();
    if (code.isEmpty())
        return code;
    while (code.size() < 6)
        code = "0" + code;
    Suffix = " CP." + code;
    return code;
}

String QlvOrasCuSector(const String &Oras, const String &Sector)
{
    // Case and outer spaces are ignored in the test: "Bucuresti " with sector "3" gives "BUCURESTI
    // SECTOR 3". Without a sector, or for another locality, the name comes back untouched.
    if (!Sector.isEmpty() && UpperCase(Trim(Oras)) == "BUCURESTI")
        return "BUCURESTI SECTOR " + Sector;
    return Oras;
}
