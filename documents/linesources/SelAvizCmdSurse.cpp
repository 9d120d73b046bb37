// Source views of the families built with their own take-over rules: until then each returns the source-line row
// with no rows, so that the chooser of those kinds opens empty.
#include "documents/linesources/SelAvizCmd.h"

#include "framework/data/V_SQL.h"

#include "platform/rtl/Strings.h"

namespace
{
// The 78 columns at their positions, with the columns a family's indexes need, and no rows.
String RandGol(bool Productie, const char *Vedere)
{
    static const char *const numere[] = {
        "NRDOC", "NIVEL", "CODLINIESTINSA", "PRET", "CODOBIECT", "CANT", "REST", "RESTINITIAL", "PRELUAT", "UMSEC"};
    // the view's name stays in the text, for the trace
    String s = "SELECT /* " + String(Vedere) + " */ ' '" + SQL_Cast_AsVarchar() + " PREFIXDOC";
    for (const char *n : numere)
        s += ", 0.0 " + String(n);
    s += ", CURRENT_DATE DATADOC, ' '" + SQL_Cast_AsVarchar() + " DENUM, 0.0 PROCTVA, ' '" + SQL_Cast_AsVarchar() +
         " TIPLINIE, CURRENT_DATE TERMEN";
    static const char *const rest[] = {
        "CONTSERVICIU", "MONEDAAVIZ", "CURSAVIZ", "TVAAVIZ", "CODTVA", "CODACCIZE", "CODTAXA1", "CODTAXA2",
        "GESTIMPLICITA", "ADDIM", "PROCDISC", "CODLOCATIE", "PARITATE", "AGENT"};
    for (const char *n : rest)
        s += ", 0.0 " + String(n);
    for (const char *n : {"DENAGENT", "SIMBOL", "DENOBIECT"})
        s += ", ' '" + SQL_Cast_AsVarchar() + " " + n;
    for (const char *n : {"ECHIVALENTA", "CANTECHIVALATA", "MIFIX", "ARETG", "CERTIFICAT"})
        s += ", 0.0 " + String(n);
    for (const char *n : {"OBSDOC", "OBSARTICOL"})
        s += ", ' '" + SQL_Cast_AsVarchar() + " " + n;
    s += ", 0.0 ZILEPLATA, ' '" + SQL_Cast_AsVarchar() + " DENUMPRINCIPALA";
    for (const char *n : {"GARANTIE", "CODDOC", "PRELDINSTOC", "ZILEART", "INDEXLOCAL"})
        s += ", 0.0 " + String(n);
    s += ", ' '" + SQL_Cast_AsVarchar() + " CODINTERN";
    for (const char *n : {"CODCOMANDA1", "D1", "D2", "D3", "ROTVALUTA"})
        s += ", 0.0 " + String(n);
    s += ", ' '" + SQL_Cast_AsVarchar() + " CodExtCli";
    for (const char *n : {"REZIDUU", "RELATIEUM1", "MAT_D1", "MAT_D2", "MAT_D3", "TIPTVA", "TIPPLATA", "CADOU",
                          "PRETPROMO", "CADOULINK"})
        s += ", 0.0 " + String(n);
    for (const char *n : {"Beneficiar", "DenLaPartener"})
        s += ", ' '" + SQL_Cast_AsVarchar() + " " + n;
    for (const char *n : {"UMCORELAT", "PUCORELAT", "CantCorelat", "ORDINEPRELUARE"})
        s += ", 0.0 " + String(n);
    for (const char *n : {"PRODUS", "CODEXTERN"})
        s += ", ' '" + SQL_Cast_AsVarchar() + " " + n;
    for (const char *n : {"CUSTODIE", "CODPROIECT", "CODPRODCOMP"})
        s += ", 0.0 " + String(n);
    s += ", ' '" + SQL_Cast_AsVarchar() + " NRI, 0.0 CODSUBUNIT, ' '" + SQL_Cast_AsVarchar() + " DEN_SUBUNIT";
    if (Productie)
        s += ", 0.0 CODCMDCLI1, 0.0 INDEXCMDINT1";
    return s + SQL_FromDual() + " WHERE 1 = 0";
}
} // namespace

// Stand-in: SelAvizCmd production views: production materials are not listed yet
String TESelAvizCmd::V_COMENZI_PRODUCTIE() { return RandGol(true, "V_COMENZI_PRODUCTIE"); }
// Stand-in: SelAvizCmd production views: production hand-overs are not listed yet
String TESelAvizCmd::V_COMENZI_PRODUCTIE_INTR() { return RandGol(true, "V_COMENZI_PRODUCTIE_INTR"); }
// Stand-in: SelAvizCmd production views: service hand-overs are not listed yet
String TESelAvizCmd::V_COMENZI_SERVICII_INTR() { return RandGol(false, "V_COMENZI_SERVICII_INTR"); }
// Stand-in: SelAvizCmd launch and subunit views: client orders for production launch are not listed yet
String TESelAvizCmd::V_COMENZI_PRODUCTIE_CLIENTI() { return RandGol(false, "V_COMENZI_PRODUCTIE_CLIENTI"); }
// Stand-in: SelAvizCmd launch and subunit views: orders between subunits are not listed yet
String TESelAvizCmd::V_COMENZI_SUBUNITATI() { return RandGol(false, "V_COMENZI_SUBUNITATI"); }
// Stand-in: SelAvizCmd management-unit and subunit views: management-unit orders are not listed yet
String TESelAvizCmd::V_COMENZI_DE_LA_GESTIUNI() { return RandGol(false, "V_COMENZI_DE_LA_GESTIUNI"); }
// Stand-in: SelAvizCmd management-unit and subunit views: subunit orders are not listed yet
String TESelAvizCmd::V_COMENZI_DE_LA_SUBUNITATI() { return RandGol(false, "V_COMENZI_DE_LA_SUBUNITATI"); }
// Stand-in: SelAvizCmd management-unit and subunit views: subunit dispositions are not listed yet
String TESelAvizCmd::V_COMENZI_DE_LA_SUBUNITATI_PENTRU_DISP_LIVRARE() { return RandGol(false, "V_COMENZI_DE_LA_SUBUNITATI_PENTRU_DISP_LIVRARE"); }
// Stand-in: SelAvizCmd parcels view: internal parcels are not listed yet
String TESelAvizCmd::V_COLETEINTERNE() { return RandGol(false, "V_COLETEINTERNE"); }
// Stand-in: SelAvizCmd value-delivery views: value-only deliveries are not listed yet
String TESelAvizCmd::V_VALORICE_FARA_DESCARCARE() { return RandGol(false, "V_VALORICE_FARA_DESCARCARE"); }
// Stand-in: SelAvizCmd value-delivery views: composite articles not discharged are not listed yet
String TESelAvizCmd::V_VALORICE_COMPUSE_FARA_DESCARCARE() { return RandGol(false, "V_VALORICE_COMPUSE_FARA_DESCARCARE"); }
// Stand-in: SelAvizCmd value-delivery views: fixed-asset improvements are not listed yet
String TESelAvizCmd::V_IMBUNATATIRI_MIFIX() { return RandGol(false, "V_IMBUNATATIRI_MIFIX"); }
