// Source views of the chooser: the building blocks every view shares (units, VAT, the partner's article code, the
// subunit filter, the open-rest rule, the optional filters of the chooser's state) and the client-order views.
// Each view returns the source-line row whose first 78 columns stand at fixed positions.
#include "documents/linesources/SelAvizCmd.h"
#include "documents/linesources/SelAvizCmdRand.h"
#include "documents/linesources/SelAvizCmdSql.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

namespace selaviz
{
// Returns 0 alike for a missing constant store, an unknown constant and a constant set to 0.
// Options compared with 1 are therefore off when they aren't defined, while a test such as != 1 on
// FacturIndifWMS keeps its filter on.
int64_t Constanta(const char *Simbol)
{
    if (!KConst)
        return 0;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    return c ? c->AsInteger() : 0;
}

// The format pattern and the To_Date mask must stay in step. The time of day is lost: 5 March 2024
// at 14:30 becomes 05.03.2024, which the database reads as midnight.
String DataSql(TDateTime d)
{
    return "To_Date('" + FormatDateTime("dd.mm.yyyy", d) + "', 'DD.MM.YYYY')";
}

// A zero or negative date means no lower limit and gives an empty fragment. Otherwise the text
// ends in AND, so it can be chained freely as long as a real condition closes the clause.
String CondDataStart(const String &Camp, TDateTime DataStart)
{
    return double(DataStart) > 0 ? " " + Camp + " >= " + DataSql(DataStart) + " AND " : String();
}

// The limit includes DataRef but is its midnight, as DataSql drops the time.
String CondTermen(const String &Camp, bool Aplica, TDateTime DataRef)
{
    return Aplica ? " " + Camp + " <= " + DataSql(DataRef) + " AND " : String();
}

// Writes at most two decimals and no trailing zeros, so 19 stays 19 and 5.50 becomes 5.5. A comma
// left in the number would break the SQL expression it is placed in.
String ProcentSql(double Procent)
{
    // a point whatever the locale's separator
    String s = FormatFloat("0.##", Procent);
    return StringReplace(s, String(FormatSettings().DecimalSeparator), ".", {rfReplaceAll});
}

// Only -1 means no VAT filter. A rate of 0 is a real choice and yields a condition on 0, so the
// two must not be merged.
String CondProcTVA(const String &Camp)
{
    if (g_ProcTVADoc == -1)
        return String();
    return " " + Camp + " = " + ProcentSql(g_ProcTVADoc) + " AND ";
}

// Dedicate switches from the single current subunit to the list in TMP_SUBUNITDEDICATE, which has
// to be filled before the query runs; an empty list matches no row. Callers decide the switch, and
// their rules differ from view to view.
String CondSubunitate(const String &Camp, bool Dedicate)
{
    if (Dedicate)
        return " " + Camp + " IN (SELECT TMP.CODSUBUNIT from TMP_SUBUNITDEDICATE TMP) AND ";
    return " " + Camp + " = " + IntToStr(g_Subunitate()) + " AND ";
}

// Types 0 and 2, and NULL through the COALESCE, give =, while type 1 gives S. There is no ELSE, so
// another type yields NULL. The cast follows END and thus covers the whole CASE.
String TipLinie(const String &TipArticol, bool Cast)
{
    const String t = "COALESCE(" + TipArticol + ", '0')";
    return "CASE WHEN " + t + " = '0' THEN '=' WHEN " + t + " = '2' THEN '=' WHEN " + t + " = '1' THEN 'S' END" +
           (Cast ? SQL_Cast_AsVarchar() : String());
}

// Joins at most the one article code that the database function selects for the object and
// partner. The text reads Part.CodClasa, so NPART must be joined before it, and the alias AC it
// introduces is read by ColoaneMijloc. PostgreSQL selects from the function as a table and passes
// an extra leading NULL.
String JoinCodArtCli(const String &Obiect, const String &Partener)
{
    if (Quelvar_POSTGRES)
        return " LEFT JOIN NARTCLI AC ON  AC.CODNARTCLI = (SELECT PKG_LIST_BASE_UTILS_GETCODARTCLI.QUELVAR_RESULT FROM "
               "PKG_LIST_BASE_UTILS_GETCODARTCLI(NULL, " +
               Obiect + ", " + Partener + ", Part.CodClasa)) \n";
    return " LEFT OUTER JOIN NARTCLI AC ON AC.CODNARTCLI = PKG_LIST_BASE_UTILS.GETCODARTCLI(" + Obiect + ", " +
           Partener + ", Part.CodClasa) \n";
}

// Needs NPERS joined as P. The parentheses make the cast apply to the full concatenated name.
String DenAgent()
{
    return "(P.NUME || ' ' || P.PRENUME)" + SQL_Cast_AsVarchar();
}

// The cast gives the filler column a definite text type, which matters when it meets a real text
// column in a UNION.
String Blanc()
{
    return "' '" + SQL_Cast_AsVarchar();
}

// A line is open when its rest has the sign of its quantity: 10 with rest 4, or -10 with rest -4.
// A line with rest 0 or below also stays if LinkInitial already lists it, so 10 with rest 0 shows
// only in that case. The outer parentheses keep the OR terms together inside the caller's chain of
// AND conditions.
String RestDeschis(const String &Cant, const String &Rest, const String &Linie, const String &LinkInitial)
{
    return " ((" + Cant + " > 0 AND " + Rest + " > 0) OR (" + Cant + " < 0 AND " + Rest + " < 0) OR (" + Rest +
           " <= 0 AND " + Linie + " IN (SELECT LI.CODLINIECOMANDA FROM " + LinkInitial + " LI))) ";
}
} // namespace selaviz

using namespace selaviz;

namespace
{
String DenObiectClienti()
{
    // the article name, prefixed by a code when the firm wants it
    return DenObiectPrefix(Constanta("TipPrefixDenObiect"));
}

// Columns 11 to 26 of an order line read from COMANDA1 C1 with the article's monthly data.
String ColoaneLinie(const String &CursAviz)
{
    // The rate is a parameter because the storno views put 0 where the others read C.CURS. The
    // fragment ends in a comma, so the location column must follow directly.
    return " C1.UMSEC, U1.DEN_UM1 DENUM, NTVALUNA.PROCENT PROCTVA, " + TipLinie("A.TIPARTICOL", true) +
           " TIPLINIE, C1.TERMEN, A.CONTSERVICIU, COALESCE(C.MONEDA, 0) MONEDAAVIZ, " + CursAviz +
           " CURSAVIZ, 0 TVAAVIZ, NART1LUNA.CODTVA, NART1LUNA.CODACCIZE, NART1LUNA.CODTAXA1, NART1LUNA.CODTAXA2, "
           "A.GESTIMPLICITA, C1.ADDIM, C1.PROCDISC, \n";
}

// Columns 0 to 10 of an order line.
String ColoaneCap(const String &Nivel)
{
    // Emits only columns 0 to 7. The caller has to add REST, RESTINITIAL and PRELUAT as 8 to 10
    // before ColoaneLinie, because the rest may come from the order line or from reservations.
    return " C.PREFIXDOC, C.NRDOC, " + Nivel +
           " NIVEL, C.DATADOC, C1.CODCOMANDA1 CODLINIESTINSA, C1.PU PRET, C1.CODOBIECT, C1.CANTACCEPTAT, ";
}

// Columns 28 to 63 of an order line (the location, 27, comes before them).
String ColoaneMijloc(const String &DenObiect, const String &RelatieUM1)
{
    // Constants such as 0 MIFIX hold the place of columns an order line has no value for; removing
    // one would shift all later positions. The query must join U1, C, P, M, A, O and AC under
    // exactly these aliases.
    return " U1.RAPORT PARITATE, C.AGENT, " + DenAgent() + " DENAGENT, M.SIMBOL, " + DenObiect +
           " DENOBIECT, 0 ECHIVALENTA, 0.0 CANTECHIVALATA, 0 MIFIX, A.ARETG, A.CERTIFICAT, C.OBS OBSDOC, C1.OBS "
           "OBSARTICOL, C1.SCADENTA ZILEPLATA, U1.DEN_UM1 DENUMPRINCIPALA, 0 GARANTIE, C.CODCOMANDA CODDOC, 0 "
           "PRELDINSTOC, O.TERMENPLATA ZILEART, C1.INDEXLOCAL, O.CODINTERN, C1.CODCOMANDA1 CODCOMANDA1, C1.D1, C1.D2, "
           "C1.D3, O.ROTVALUTA, AC.CODEXTERN CodExtCli, 0 REZIDUU, " +
           RelatieUM1 +
           " RELATIEUM1, 0 MAT_D1, 0 MAT_D2, 0 MAT_D3, 0 TIPTVA, C1.TIPPLATA, C1.CADOU, C1.PRETPROMO, C1.CADOULINK, \n";
}

// A must be joined earlier. An article with no monthly record stays with NULL VAT data, but
// CondProcTVA then rejects it if a rate is being filtered.
String JoinuriArticol()
{
    return " LEFT JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n"
           " LEFT JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n";
}
} // namespace

// Prepares the extra columns and joins that the order views paste into their text, so it must run
// before they are read. The index restarts at 0, then the header fields are handled before the
// line fields. The two markers are passed on to GetCampuriSupl; only V_COMENZI_CLIENTI gives
// nonempty ones.
void TESelAvizCmd::SuplComenziClienti(const String &MarcaAntet, const String &MarcaLinii)
{
    SuplIndex = 0;
    GetCampuriSupl("CodComanda", "XCI_QWXZ", "ComandC", "C", "Comanda", XCampuriComandaSupl, XFromComandaSupl,
                   MarcaAntet);
    GetCampuriSupl("CodComanda1", "XCI1_QWXZ", "ComandC1", "C1", "Comanda1", XCampuriComandaSupl1,
                   XFromComandaSupl1, MarcaLinii);
}

// Assembles optional filters, runs the preparation procedure, works out which partner each line
// belongs to, and wraps the SELECT so that the partner can be tested. Besides returning SQL it
// changes the members filled by SuplComenziClienti and executes a database call.
String TESelAvizCmd::V_COMENZI_CLIENTI()
{
    SuplComenziClienti("1", "2");

    const String condTVA = CondProcTVA("NTVALUNA.PROCENT");
    // The restriction to one order holds only while the document table exists and is empty; once
    // it has lines, other orders of the partner are offered too.
    const String condComanda = FDoarComanda != 0 && DocTbl && DocTbl->IsEmpty()
                                   ? " C.CODCOMANDA = " + IntToStr(FDoarComanda) + " AND "
                                   : String();
    // No subunit filter is added when the current subunit is 1 or less, or when CmdClientiAll is
    // 1. The list of dedicated subunits is never used in this view, hence the fixed false.
    const String condSubunit =
        g_Subunitate() > 1 && Constanta("CmdClientiAll") != 1 ? CondSubunitate("C.SUBUNITATEA", false) : String();
    const String condTermen = CondTermen("C1.TERMEN", Constanta("CmdFiltruTermen") == 1, DataRef);
    // NULL counts as type 0, so a line whose article isn't found by the left join passes as well.
    const String condMarfa = FromGenerator ? String(" COALESCE(A.TIPARTICOL, '0') = '0' AND ") : String();
    const String condData = CondDataStart("C.DATADOC", DataStartAnaliza);
    // By default an order with DISPLIVRARE 0 or NULL passes, and one with 1 must be both VERIFICAT
    // and FACTURABIL; other values fail.
    String condDisp = " ( (COALESCE(C.DISPLIVRARE, 0) = 0)OR(COALESCE(C.DISPLIVRARE, 0) = 1 AND C.VERIFICAT = 1 AND "
                      "C.FACTURABIL = 1) )AND ";
    // Either constant replaces the default rule rather than adding to it: FACTURABIL is then
    // required of each order, DISPLIVRARE no longer counts, and orders of type 92 are excluded.
    if (Constanta("FacturabilCC") == 1 || Constanta("AprobariCmdCl") == 1)
        condDisp = " C.FACTURABIL = 1 AND C.TIPDOC <> 92 AND ";

    // Runs immediately, while the text is being built, for this partner and working month. The
    // returned query reads the header from MAN_COMANDA rather than COMANDA, so this call must stay
    // ahead of its execution.
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_COMANDA.PREPARE_MAN_COMENZI_CLIENTI(" +
                                           IntToStr(FPartGestSubunit) + "," + AnLunaLucru + "); END;");

    const bool service = KConst && KConst->GetIsServiceAuto() == 1;
    const bool rac = KConst && KConst->GetIsRAC() == 1;
    const String part = IntToStr(FPartGestSubunit);
    // Outside the service and rental modes the line belongs to the order's partner. In those modes
    // both strings become CASE expressions whose WHEN conditions must match pairwise, or a line
    // would show one client with another's location.
    String locatie = "C.CodLocatie", client = "C.PARTENER";
    String joinSpeciale;
    if (service || rac)
    {
        locatie = "CASE ";
        client = "CASE ";
        // For type 94, lines with CULANSARE 2 belong to the driver R.CODSOFER, with the location
        // taken from one of the driver's NAGENDA rows. Other lines of that type stay with the
        // order's partner.
        if (rac)
        {
            locatie += " WHEN C.TIPDOC = 94 AND COALESCE(C1.CULANSARE, 0) <> 2 THEN C.CODLOCATIE "
                       " WHEN C.TIPDOC = 94 AND COALESCE(C1.CULANSARE, 0) = 2 THEN (SELECT AGX.CODAGENDA FROM NAGENDA "
                       "AGX WHERE AGX.CODPART = R.CODSOFER " +
                       SQL_AndRowNum_1() + ") ";
            client += " WHEN C.TIPDOC = 94 AND COALESCE(C1.CULANSARE, 0) <> 2 THEN C.PARTENER "
                      " WHEN C.TIPDOC = 94 AND COALESCE(C1.CULANSARE, 0) = 2 THEN R.CODSOFER ";
            joinSpeciale += " LEFT JOIN Rac_Rez R ON R.CODCOMANDA = C.CODCOMANDA \n";
        }
        if (service)
        {
            // The order's own partner gets the line when C2 or mC2 exists without a partner, or
            // when neither exists. If the order is for 7 and C2.CODPART is 9, choosing 7 falls
            // through to 0 and the line is hidden, while choosing 9 yields 9 and shows it.
            const String proprie = " WHEN C.TIPDOC = 92 AND C.PARTENER = " + part +
                                   " AND ((C2.CODCOMANDA2 IS NOT NULL AND C2.CODPART IS NULL) OR (mC2.CODCOMANDA2 IS "
                                   "NOT NULL AND mC2.CODPART IS NULL) OR (C2.CODCOMANDA2 IS NULL AND mC2.CODCOMANDA2 "
                                   "IS NULL)) THEN ";
            locatie += proprie + "C.CODLOCATIE WHEN C.TIPDOC = 92 AND C2.CODPART = " + part +
                       " THEN C2.CODLOCATIE WHEN C.TIPDOC = 92 AND mC2.CODPART = " + part + " THEN mC2.CODLOCATIE ";
            client += proprie + "C.PARTENER WHEN C.TIPDOC = 92 AND C2.CODPART = " + part +
                      " THEN C2.CODPART WHEN C.TIPDOC = 92 AND mC2.CODPART = " + part + " THEN mC2.CODPART ";
            // C2 is reached directly from the order line; mC2 is the second route, through the
            // materials in CmdProdMat, tried only for type 92 when C2 has no partner. Mat tests
            // C2.CODPART, so C2 must be joined first.
            joinSpeciale +=
                " LEFT JOIN Comanda3 C3 ON C3.CODCOMANDA1 = C1.CODCOMANDA1 \n"
                " LEFT JOIN Comanda2 C2 ON C2.CODCOMANDA2 = C3.CodComanda2 \n"
                " LEFT JOIN (SELECT DISTINCT MX.codcomanda1, MX.codcomanda3 FROM CmdProdMat MX WHERE MX.CODCOMANDA3 IS "
                "NOT NULL) Mat ON Mat.CODCOMANDA1 = C1.CODCOMANDA1 AND C.TIPDOC = 92 AND C2.CODPART IS NULL \n"
                " LEFT JOIN Comanda3 mC3 ON mC3.CODCOMANDA3 = Mat.CODCOMANDA3 \n"
                " LEFT JOIN Comanda2 mC2 ON mC2.CODCOMANDA2 = mC3.CODCOMANDA2 \n";
        }
        // Closes both CASE expressions. Type 18 keeps its order partner, and a type whose branches
        // weren't added above gets client 0, which the outer filter rejects for a nonzero partner.
        // Only the client is cast, because it is compared as text.
        locatie += " WHEN C.TIPDOC = 18 THEN C.CODLOCATIE ELSE 0 END";
        client += " WHEN C.TIPDOC = 18 THEN C.PARTENER ELSE 0 END" + SQL_Cast_AsVarchar();
    }
    // Sums what is still reserved for the line in stores of the document's subunit, counting stock
    // with the same object or with none. No reservation gives 0, the same value used when the
    // option is off.
    const String rezervat =
        Constanta("FactCmdCuRezervare") == 1
            ? "(SELECT COALESCE(SUM(RS.REST), 0) FROM REZERVATS RS JOIN NIRSTOC NS ON NS.CODNIRSTOC = RS.CODNIRSTOC "
              "JOIN NIR NX ON NX.CODNIR = NS.CODNIR JOIN NGEST GX ON GX.CODGEST = NX.GEST WHERE RS.CODCOMANDA1 = "
              "C1.CODCOMANDA1 AND RS.CODNIRSTOC > 0 AND GX.CODSUBUNIT = " +
                  IntToStr(g_SubunitateDoc) + " AND (NS.CODOBIECT = C1.CODOBIECT OR NS.CODOBIECT IS NULL))"
            : String("0");
    // The first code found wins: the order's assigned vehicle, then the header's, then the
    // contract line's. One string serves both the CodAuto column and the AUT join, so the number
    // plate belongs to the code shown.
    const String codAuto = "COALESCE(COMAUTO.CODNPARCAUT, C.MIJLTRANSP, Contr1.CODAUTO, 0)";

    // The wrapper is needed because CODCLIENT is a column alias, which a WHERE clause at the same
    // level can't use. DISTINCT merges equal rows produced when joins such as CMDLIVRLINK match a
    // line more than once. Type 18 is limited to the partner inside, whereas types 92 and 94 wait
    // for the outer test, since their client may differ from the order's partner.
    String s = "SELECT * FROM (SELECT DISTINCT \n" + ColoaneCap("C1.INDEXLOCAL") +
               " C1.RESTACCEPTAT REST, C1.RESTACCEPTAT RESTINITIAL, 0.0 PRELUAT, \n" + ColoaneLinie("C.CURS") + " " +
               locatie + " CODLOCATIE, \n" + ColoaneMijloc(DenObiectClienti(), "A.RELATIEUM1") +
               " COALESCE(CC.NRDOC, C.NRDOC) Beneficiar, COALESCE(CC.DATADOC, C.DATADOC) DenLaPartener, 0 UMCORELAT, "
               "0 PUCORELAT, 0 CantCorelat, 0 ORDINEPRELUARE, C.SERIADOC PRODUS, O.CODEXTERN, C1.PRETUM1 CUSTODIE, "
               "C1.CODPROIECT, 0 CODPRODCOMP, C.NRI, C.SUBUNITATEA CODSUBUNIT, S.DEN_SUBUNIT, \n"
               " C1.CODCONTRACT1, C1.CODCENTRU, C1.TIPLIVRARE, C1.CODANALIZANOD, C1.GESTACT, C1.TERMENCONTRACT, AG.OBS "
               "LOCATIE, C.PRETAMANUNT PRETCUAMANUNT, O.ROTVALUTA ROTUNJIRE, CLA.DEN_CLASEA, \n"
               " COALESCE((SELECT LX.CODLINIECOMANDA FROM CMDLIVRLINK LX WHERE LX.CODCOMANDA1 = C1.CODCOMANDA1 " +
               SQL_AndRowNum_1() +
               "), 0) CODCOMAND1ORIG, UMS.DEN_UM DenUMS, C1.ACCEPTUM1 CantUMS, C1.ACCEPTUM1 RestInitialUMS, 0 "
               "PreluatUMS, A.UM1, U1.CODUM1, 0 MATECHIV, A.TIPARTICOL, \n " +
               rezervat + " REZERVAT, " + client +
               " CODCLIENT, C1.CANTACCEPTAT NRCONTRACT, C.TIPDOC TipDoc, " + codAuto +
               " CodAuto, AUT.NRINMATRICULARE NrAuto, " + (rac ? String("R.DATAFACT DataFact, ") : String()) +
               " Ctr.CODBANCA CodBanca, Ctr.PROCMAJ ProcMaj, C1.CODOFERTA1 CodOferta1, C1.CODPROMO1, C.CODPARTCOMIS "
               "COMISIONAR, C.MAJORARI, C.GRATIE Gratie, C.CODPERSC CodPersC, C.PLATFORMA_ONLINE, \n CASE WHEN " +
               SQL_BITAND("COALESCE(C.LISTAT, 0)", "2") +
               " = 2 THEN 1 ELSE 0 END LISTATPF, CASE WHEN T1.CODCOMANDA IS NULL THEN 0 ELSE 1 END Decontata, "
               "GACT.DEN_GEST RIVUVID, C1.CODLINIEDOCIMP CodLinieDocImp, C1.TIPDOCIMP TipDocImp \n" +
               XCampuriComandaSupl + XCampuriComandaSupl1 +
               " FROM COMANDA1 C1 \n INNER JOIN MAN_COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA \n" + joinSpeciale +
               " LEFT JOIN COntract Ctr ON Ctr.CODCONTRACT = C.CODCONTRACT \n"
               " LEFT JOIN (SELECT DISTINCT TX.CODCOMANDA FROM trezor1 TX WHERE TX.CODCOMANDA IS NOT NULL) T1 ON "
               "T1.CODCOMANDA = C.CODCOMANDA \n" +
               XFromComandaSupl1 +
               " LEFT JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT \n LEFT JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n"
               " LEFT JOIN NCLASEA CLA ON CLA.CODCLASEA = A.CLASA \n" +
               JoinuriArticol() + " LEFT JOIN NAGENDA AG ON AG.CODAGENDA = C.CODLOCATIE \n" + XFromComandaSupl +
               " LEFT JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA \n LEFT JOIN NUM1 U1 ON U1.CODUM1 = C1.UMSEC \n"
               " LEFT JOIN NUM UMS ON UMS.CODUM = A.UM1 \n LEFT JOIN NPERS P ON P.CODPERS = C.AGENT \n"
               " LEFT JOIN NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA, 0) \n"
               " LEFT JOIN CMDLIVRLINK L ON L.CODCOMANDA1 = C1.CODCOMANDA1 \n"
               " LEFT JOIN COMANDA1 CC1 ON CC1.CODCOMANDA1 = L.CODLINIECOMANDA \n"
               " LEFT JOIN COMANDA CC ON CC.CODCOMANDA = CC1.CODCOMANDA \n"
               " LEFT JOIN NPART PART ON PART.CODPART = C.PARTENER \n" +
               JoinCodArtCli("C1.CodObiect", "C.Partener") +
               " LEFT JOIN Contract1 Contr1 ON Contr1.CODCONTRACT1 = C1.CODCONTRACT1 \n"
               " LEFT JOIN NPARCCOM COMAUTO ON COMAUTO.CODCOMANDA = C.CODCOMANDA \n"
               " LEFT JOIN NPARCAUT AUT ON AUT.CODNPARCAUT = " +
               codAuto + " \n LEFT JOIN NGEST GACT ON GACT.CODGEST = C1.GESTACT \n WHERE \n"
                         " (C.TIPDOC IN (18, 94) OR (C.TIPDOC = 92 AND COALESCE(C1.CULANSARE,0) = 0)) AND \n"
                         " (C.TIPDOC <> 18 OR C.PARTENER = " +
               part +
               ") AND \n (Coalesce(C.INCHISA, 0) = 0 OR C.TIPDOC = 94) AND COALESCE(C.FARAFACTURA, 0) = 0 AND \n" +
               (Constanta("FacturIndifWMS") != 1 ? String(" COALESCE(C.STADIUWMS, 0) IN (0, 4) AND \n") : String()) +
               " COALESCE(C.FACTURA_APL_EXT, 0) = 0 AND C.AN * 12 + C.LUNA <= " + AnLunaLucru +
               " AND C.OPERAT = 1 AND C.ANULAT = 0 AND COALESCE(C1.MODINCHIDERE, 0) = 0 AND \n" + condData + condDisp +
               condComanda + condSubunit + condMarfa + condTVA + condTermen + "\n" +
               RestDeschis("C1.CANTACCEPTAT", "C1.RESTACCEPTAT", "C1.CODCOMANDA1", "TMP_IESLINK_INITIAL") + "\n ) " +
               SQL_AliasUnic() + " WHERE CODCLIENT" + SQL_Cast_AsVarchar() + " = " + part +
               (Quelvar_POSTGRES ? String("::varchar") : String());
    return s;
}

// Unlike V_COMENZI_CLIENTI, it reads COMANDA directly, runs no preparation and filters on
// C.PARTENER, so no wrapper is needed. Only orders of types 18 and 94 with DISPLIVRARE 0 or NULL
// are taken.
String TESelAvizCmd::V_COMENZI_CLIENTI_PENTRU_DISP_LIVR()
{
    SuplComenziClienti("", "");
    // The article extension strings are outside SuplComenziClienti, so they are cleared and filled
    // here. Their call comes after that method, which resets SuplIndex.
    XCampuriNArtObjExt = String();
    XFromNartObjExt = String();
    GetCampuriSupl("CodObiect", "XOB_QWXZ", "NARTOBJEXT", "C1", "NArtObj", XCampuriNArtObjExt, XFromNartObjExt, "");

    const String part = IntToStr(FPartGestSubunit);
    // With approvals in use, an order passes if it is FACTURABIL, or if it isn't but has
    // NRMAXAPROBARI 0 or NULL.
    const String condAprob = Constanta("AprobariCmdCl") == 1
                                 ? String(" ((COALESCE(C.FACTURABIL, 0) = 1) OR (COALESCE(C.FACTURABIL, 0) = 0 AND "
                                          "COALESCE(C.NRMAXAPROBARI, 0) = 0)) AND ")
                                 : String();
    const String condTermen = CondTermen("C1.TERMEN", Constanta("DLFiltruTermen") == 1, DataRef);
    const String condData = CondDataStart("C.DATADOC", DataStartAnaliza);
    const String condSubunit = CondSubunitate("C.SUBUNITATEA", g_Subunitate() < 2);
    const bool doarRezervat = Constanta("DoarCmdCuRezervare") == 1;
    // With reservations required, both REST and RESTINITIAL show the reserved amount: a line with
    // rest 10 and 4 reserved offers 4. The open-line test at the end still uses RESTACCEPTAT.
    const String rest = doarRezervat ? String("REZ.CANT") : String("C1.RESTACCEPTAT");
    String joinRez;
    // Grouping gives one row per order line, so the join can't multiply lines, and being an inner
    // join it removes those without a positive reservation. Only stock of the ordered object
    // counts. The order conditions repeat those of the main WHERE and should change together with
    // them.
    if (doarRezervat)
        joinRez = " INNER JOIN (SELECT CX1.CODCOMANDA1, SUM(RS.REST) CANT FROM REZERVATS RS JOIN NIRSTOC NS ON "
                  "NS.CODNIRSTOC = RS.CODNIRSTOC JOIN COMANDA1 CX1 ON CX1.CODCOMANDA1 = RS.CODCOMANDA1 AND "
                  "CX1.CODOBIECT = NS.CODOBIECT JOIN COMANDA CX ON CX.CODCOMANDA = CX1.CODCOMANDA WHERE RS.REST > 0 "
                  "AND CX.TIPDOC IN (18, 94) AND COALESCE(CX.FACTURA_APL_EXT, 0) = 0 AND " +
                  CondDataStart("CX.DATADOC", DataStartAnaliza) +
                  " COALESCE(CX.DISPLIVRARE, 0) = 0 AND COALESCE(CX.INCHISA, 0) = 0 AND COALESCE(CX.FARAFACTURA, 0) "
                  "= 0 AND CX.AN * 12 + CX.LUNA <= " +
                  AnLunaLucru + " AND CX.PARTENER = " + part +
                  " AND CX.OPERAT = 1 AND CX.ANULAT = 0 GROUP BY CX1.CODCOMANDA1) REZ ON REZ.CODCOMANDA1 = "
                  "C1.CODCOMANDA1 \n";

    return "SELECT \n" + ColoaneCap("COALESCE(C1.Nivel, 0)") + " " + rest + " REST, " + rest +
           " RESTINITIAL, 0.0 PRELUAT, \n" + ColoaneLinie("C.CURS") + " C.CODLOCATIE, \n" +
           ColoaneMijloc("O.DENUMIRE", "A.RELATIEUM1") +
           " GIMP.DEN_GEST Beneficiar, C.OBS DenLaPartener, 0 UMCORELAT, 0 PUCORELAT, 0 CantCorelat, 0 "
           "ORDINEPRELUARE, C.SERIADOC PRODUS, O.CODEXTERN, 0 CUSTODIE, 0 CODPROIECT, 0 CODPRODCOMP, C.NRI, C.SUBUNITATEA "
           "CODSUBUNIT, S.DEN_SUBUNIT, \n C1.CODCONTRACT1, UMS.DEN_UM DenUMS, C1.ACCEPTUM1 CantUMS, C1.ACCEPTUM1 "
           "RestInitialUMS, 0 PreluatUMS, A.UM1, U1.CODUM1, C1.CANTACCEPTAT NRCONTRACT, CLS.DEN_CLASEA, "
           "C.PRETAMANUNT PRETCUAMANUNT, C1.MODINCHIDERE, C1.TERMENCONTRACT, C1.CULANSARE \n" +
           XCampuriComandaSupl + XCampuriComandaSupl1 + XCampuriNArtObjExt +
           " FROM COMANDA1 C1 \n INNER JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT \n"
           " INNER JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n INNER JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA \n"
           " INNER JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA \n INNER JOIN NUM1 U1 ON U1.CODUM1 = C1.UMSEC \n" +
           joinRez + JoinuriArticol() + XFromComandaSupl + XFromComandaSupl1 + XFromNartObjExt +
           " LEFT JOIN NPERS P ON P.CODPERS = C.AGENT \n LEFT JOIN NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA, 0) \n"
           " LEFT JOIN NPART PART ON PART.CODPART = C.PARTENER \n" +
           JoinCodArtCli("C1.CodObiect", "C.Partener") +
           " LEFT JOIN NUM UMS ON UMS.CODUM = A.UM1 \n LEFT JOIN NCLASEA CLS ON CLS.CODCLASEA = A.CLASA \n"
           " LEFT JOIN NARTIMPLICITE IMP ON IMP.CODARTICOL = A.CODARTICOL AND IMP.CODSUBUNIT = C.SUBUNITATEA \n"
           " LEFT JOIN NGEST GIMP ON GIMP.CODGEST = IMP.GESTIMPLICITA \n WHERE \n"
           " C.TIPDOC IN (18, 94) AND COALESCE(C.FACTURA_APL_EXT, 0) = 0 AND " +
           condData +
           " COALESCE(C.DISPLIVRARE, 0) = 0 AND COALESCE(C.INCHISA, 0) = 0 AND COALESCE(C.FARAFACTURA, 0) = 0 AND "
           "C.AN * 12 + C.LUNA <= " +
           AnLunaLucru + " AND C.PARTENER = " + part + " AND C.OPERAT = 1 AND C.ANULAT = 0 AND \n" + condAprob +
           condTermen + condSubunit + "\n" +
           RestDeschis("C1.CANTACCEPTAT", "C1.RESTACCEPTAT", "C1.CODCOMANDA1", "TMP_CMDLIVRLINK_INITIAL");
}

namespace
{
// The storno views of client orders (kind 65) and of orders between subunits (kind 88).
String VedereStornare(TESelAvizCmd &E, bool Subunitati)
{
    // Client orders use the dedicated list below subunit 2 or when CmdClientiAll is 1. In subunit
    // 3 with that constant set, client orders search the list while subunit orders still require
    // 3.
    const bool dedicate = g_Subunitate() < 2 || (!Subunitati && Constanta("CmdClientiAll") == 1);
    const String condSubunit = CondSubunitate("C.SUBUNITATEA", dedicate);
    // Subunit orders keep lines whose article or unit is missing. A line without its order header
    // is lost in either case, as the WHERE clause tests columns of C.
    const String join = Subunitati ? String(" LEFT JOIN ") : String(" INNER JOIN ");
    String from = " FROM COMANDA1 C1 \n";
    // Here the extra line joins follow C1 at once and the header ones wait until C is joined; for
    // client orders both are added further down. Neither may precede the alias it links to.
    if (Subunitati)
        from += E.XFromComandaSupl1;
    from += join + "NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT \n" + join + "NART A ON A.CODARTICOL = O.CODARTICOL \n" +
            join + "COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA \n";
    if (Subunitati)
        from += E.XFromComandaSupl;
    from += join + "NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA \n" + join + "NUM1 U1 ON U1.CODUM1 = C1.UMSEC \n" +
            JoinuriArticol() + " LEFT JOIN NUM UMS ON UMS.CODUM = A.UM1 \n";
    if (!Subunitati)
        from += E.XFromComandaSupl + E.XFromComandaSupl1;
    from += " LEFT JOIN NPERS P ON P.CODPERS = C.AGENT \n LEFT JOIN NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA, 0) \n"
            " LEFT JOIN NPART PART ON PART.CODPART = C.PARTENER \n" +
            JoinCodArtCli("C1.CodObiect", "C.Partener");
    // The same member is the partner for client orders and the source subunit for orders between
    // subunits, as the final WHERE shows.
    const String part = IntToStr(E.FPartGestSubunit);
    // The rate is 0 in both kinds, and the unit relation is 0 for subunit orders. Rows already
    // linked stay visible through TMP_CMDLIVRLINK_INITIAL even when their rest has reached 0.
    return "SELECT \n" + ColoaneCap("COALESCE(C1.Nivel, 0)") +
           " C1.RESTACCEPTAT REST, C1.RESTACCEPTAT RESTINITIAL, 0.0 PRELUAT, \n" + ColoaneLinie("0") +
           " C.CODLOCATIE, \n" + ColoaneMijloc("O.DENUMIRE", Subunitati ? String("0") : String("A.RELATIEUM1")) + " " +
           Blanc() + " Beneficiar, " + Blanc() +
           " DenLaPartener, 0 UMCORELAT, 0 PUCORELAT, 0 CantCorelat, 0 ORDINEPRELUARE, " + Blanc() +
           " PRODUS, O.CODEXTERN, 0 CUSTODIE, 0 "
           "CODPROIECT, 0 CODPRODCOMP, C.NRI, C.SUBUNITATEA CODSUBUNIT, S.DEN_SUBUNIT, \n C1.ACCEPTUM1 CantUMS, "
           "C1.ACCEPTUM1 RestInitialUMS, 0 PreluatUMS, A.UM1, UMS.DEN_UM DenUMS, U1.CODUM1 \n" +
           E.XCampuriComandaSupl + E.XCampuriComandaSupl1 + from + " WHERE \n C.TIPDOC " +
           (Subunitati ? String("= 44") : String("IN (18, 94)")) +
           " AND COALESCE(C.INCHISA, 0) = 0 AND C.AN * 12 + C.LUNA <= " + E.AnLunaLucru + " AND " +
           (Subunitati ? "C.SUBUNITSURSA = " + part : "C.PARTENER = " + part) + " AND C.OPERAT = 1 AND C.ANULAT = 0 AND \n" +
           condSubunit + "\n" +
           RestDeschis("C1.CANTACCEPTAT", "C1.RESTACCEPTAT", "C1.CODCOMANDA1", "TMP_CMDLIVRLINK_INITIAL");
}
} // namespace

String TESelAvizCmd::V_COMENZI_CLIENTI_PENTRU_STORNARE()
{
    // VedereStornare only reads the extra column and join strings, so they must be rebuilt first;
    // otherwise it would use what the last view left in them.
    SuplComenziClienti("", "");
    return VedereStornare(*this, false);
}

String TESelAvizCmd::V_COMENZI_SUBUNITATI_PENTRU_STORNARE()
{
    // The same preparation serves subunit orders, because they are stored in COMANDA and COMANDA1
    // too and differ by TIPDOC 44.
    SuplComenziClienti("", "");
    return VedereStornare(*this, true);
}
