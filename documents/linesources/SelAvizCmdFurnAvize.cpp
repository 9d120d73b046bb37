// Source views of supplier orders (and their storno), of output and input delivery notes not yet invoiced and of
// supplier invoices waiting for their goods. Each returns the source-line row whose first 78 columns stand at fixed
// positions.
#include "documents/linesources/SelAvizCmd.h"
#include "documents/linesources/SelAvizCmdSql.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/rtl/Strings.h"

using namespace selaviz;

namespace
{
// The line unit's factor; a unit without one counts as 1.
const char *const kParitate = "COALESCE(NULLIF(U1.RAPORT, 0), 1)";

// Returned as String so that callers can start a concatenation with it. Any select using it has to
// join NUM1 under the alias U1; with a left join, a line without a unit yields NULL there and
// falls back to 1. Quantities are divided by the factor and prices multiplied by it, which keeps
// the line value: 24 pieces at 2 with factor 12 become 2 units at 24.
String Par()
{
    return kParitate;
}

// The subunit condition of a family: none when its constant removes it.
String CondSubunitFamilie(const String &Camp, const char *Constanta)
{
    // The parameter has the same name as the function and hides it, so the call needs the
    // namespace qualifier. An unqualified call would name the character pointer.
    if (selaviz::Constanta(Constanta) == 1)
        return String();
    // Callers paste the result straight in front of the next condition, so the text has to bring
    // its own closing AND, while an empty result must leave the statement valid.
    return CondSubunitate(Camp, g_Subunitate() < 2);
}

// The cast is appended after the expression, so the parentheses are what make it cover the whole
// concatenation and not just its last operand. Outside PostgreSQL the expression passes through
// unchanged.
String CaText(const String &Expr)
{
    return Quelvar_POSTGRES ? "(" + Expr + ")" + SQL_Cast_AsVarchar() : Expr;
}

// The name and code of the line's fixed asset: its inventory number, "-" and the article of the stock position of
// its latest monthly record.
String JoinInfoMF(const String &Linie)
{
    // Year and month are folded into one number so that MAX finds the latest record: month 11 of
    // 2023 gives 24287 and month 2 of 2024 gives 24290. UP holds that number per asset and MU
    // joins back on it to reach the stock position. This counts on one MIFIX1 record per asset and
    // month, since a second would repeat the document line. Linie is the alias of the line table
    // and must already stand in the FROM clause. Lines with a null or zero CODMIFIX match nothing
    // and keep a null INFOMF.
    return " LEFT JOIN (SELECT MF.CODMIFIX, " +
           CaText("COALESCE(" + SQL_ToChar("MF.NRINVENTAR") + ", '') || '-' || COALESCE(OMF.DENUMIRE, '')") +
           " INFOMF FROM MIFIX MF "
           "LEFT JOIN (SELECT M1.CODMIFIX, MAX(M1.ANSTART * 12 + M1.LUNASTART) PERIOADA FROM MIFIX1 M1 GROUP BY "
           "M1.CODMIFIX) UP ON UP.CODMIFIX = MF.CODMIFIX "
           "LEFT JOIN MIFIX1 MU ON MU.CODMIFIX = MF.CODMIFIX AND MU.ANSTART * 12 + MU.LUNASTART = UP.PERIOADA "
           "LEFT JOIN NIRSTOC NSMF ON NSMF.CODNIRSTOC = MU.CODNIRSTOC "
           "LEFT JOIN NARTOBJ OMF ON OMF.CODOBIECT = NSMF.CODOBIECT) MFI ON MFI.CODMIFIX = " +
           Linie + ".CODMIFIX AND COALESCE(" + Linie + ".CODMIFIX, 0) > 0 \n";
}

// The extension columns of the supplier orders' header and line tables, the count started again.
void SuplComenziFurnizori(TESelAvizCmd &E)
{
    E.SuplIndex = 0;
    // The field lists and joins land in members of the form, not in a return value, so this must
    // run before a select that reads those four members is put together. Header and line use
    // different aliases, C and C1, which the select must define before the matching join text.
    E.GetCampuriSupl("CodComanda", "XCI_QWXZ", "ComandF", "C", "Comanda", E.XCampuriComandaSupl, E.XFromComandaSupl,
                     String());
    E.GetCampuriSupl("CodComanda1", "XCI1_QWXZ", "ComandF1", "C1", "Comanda1", E.XCampuriComandaSupl1,
                     E.XFromComandaSupl1, String());
}

// The first constant wins: when AprobariCmdFurn is 1, FacturabilCF is not looked at. An order with
// FACTURABIL 0 and NRMAXAPROBARI 0 passes the first form but not the second; with NRMAXAPROBARI 2
// it fails both. Nulls count as 0. With neither constant set, the empty text adds no restriction.
// A non-empty result ends in AND because another condition follows it.
String CondAprobare()
{
    if (Constanta("AprobariCmdFurn") == 1)
        return " ((COALESCE(C.FACTURABIL, 0) = 1) OR (COALESCE(C.FACTURABIL, 0) = 0 AND COALESCE(C.NRMAXAPROBARI, 0) "
               "= 0)) AND ";
    if (Constanta("FacturabilCF") == 1)
        return " ((COALESCE(C.FACTURABIL, 0) = 1)) AND ";
    return String();
}

String JoinPartArt(const String &Obiect, const String &Partener, bool Interior)
{
    String j = JoinCodArtCli(Obiect, Partener);
    // An inner join drops the order lines whose article has no NARTCLI row for the partner. The
    // replacement is textual: with an empty flag set StringReplace is case sensitive and changes
    // the first match only, so the searched text must equal what JoinCodArtCli writes, spaces
    // included, or the join stays as it was.
    if (Interior)
        j = StringReplace(j, " LEFT JOIN NARTCLI AC", " INNER JOIN NARTCLI AC", {});
    return StringReplace(j, " LEFT OUTER JOIN NARTCLI AC", " INNER JOIN NARTCLI AC", {});
}

// The columns 11 to 26 of a note or invoice line with its document's currency.
String ColoaneNota(const String &ProcTVA, const String &ProcDisc)
{
    // Positions count from 0, so UMSEC is column 11 and PROCDISC column 26; the caller must have
    // written eleven columns before. The text ends in a comma, so another column has to follow.
    // The null date is typed on PostgreSQL, where a bare NULL in a subquery would otherwise come
    // out as text. The rate from GREG takes precedence over the one in GENERAL.
    return " I1.UMSEC, U1.DEN_UM1 DENUM, " + ProcTVA + " PROCTVA, " + TipLinie("A.TIPARTICOL", true) +
           " TIPLINIE, NULL" + String(Quelvar_POSTGRES ? "::date" : "") +
           " TERMEN, A.CONTSERVICIU, COALESCE(G.MONEDA, 0) MONEDAAVIZ, COALESCE(GREG.CURS, G.CURS) CURSAVIZ, I1.TVA "
           "TVAAVIZ, NART1LUNA.CODTVA, NART1LUNA.CODACCIZE, NART1LUNA.CODTAXA1, NART1LUNA.CODTAXA2, A.GESTIMPLICITA, "
           "COALESCE(I1.ADDIM, 0) ADDIM, " +
           ProcDisc + " PROCDISC, \n";
}
} // namespace

// Builds the text of the open order lines of one supplier; nothing is run against their tables
// here. The filter is put together once and used twice, in the main WHERE and in the subquery that
// sums what was received, so both look at the same set of orders.
String TESelAvizCmd::V_COMENZI_FURNIZORI()
{
    // Has to come first, because the statement below reads the extension columns and joins that
    // this call fills.
    SuplComenziFurnizori(*this);
    // The same constant decides two things that must stay in step: the article name is taken from
    // the partner's own row, and the join to that row becomes an inner one. Otherwise a line
    // without a partner row would show a null name.
    const bool laClient = Constanta("DenLaClient_F") == 1;
    String den = laClient ? String("AC.DENUMIRE") : String("O.DENUMIRE");
    // Value 2 puts the external code in front of the name and 3 the internal one, as in
    // "A10;Name"; other values leave the name alone. The name chosen above is kept as the last
    // part.
    const int64_t prefix = Constanta("TipPrefixDenObiect");
    if (prefix == 2)
        den = CaText("O.CODEXTERN || ';' || " + den);
    else if (prefix == 3)
        den = CaText("O.CODINTERN || ';' || " + den);
    const String part = IntToStr(FPartGestSubunit);
    // Zero means no restriction to a single order. The text carries its own AND because more
    // conditions follow it.
    const String condComanda = FDoarComanda != 0 ? " C.CODCOMANDA = " + IntToStr(FDoarComanda) + " AND " : String();
    const String condSubunit = CondSubunitFamilie("C.SUBUNITATEA", "CmdFurnAllSubunit");
    const String condAprobare = CondAprobare();
    // Stays the last part of the filter, since it is followed directly by GROUP BY in the subquery
    // and by the end of the statement in the main select. Conditions with a trailing AND therefore
    // have to be placed before it.
    const String rest = RestDeschis("C1.CANTACCEPTAT", "C1.RESTACCEPTAT", "C1.CODCOMANDA1", "TMP_INTRLINK_INITIAL");
    const String condDisp = FDispozitieIncarcare ? String(" COALESCE(C.DISPLIVRARE, 0) = 0 AND ") : String();
    // May name only the aliases C and C1, because the text is also pasted into the subquery below,
    // which declares its own COMANDA1 C1 and COMANDA C. A condition on another table of the main
    // select would break that subquery. Year times 12 plus month makes periods comparable across a
    // year's end.
    const String conditii = " C.TIPDOC = 8 AND " + condDisp +
                            " COALESCE(C.INCHISA, 0) = 0 AND C.AN * 12 + C.LUNA <= " + AnLunaLucru +
                            " AND C.PARTENER = " + part + " AND C.OPERAT = 1 AND C.ANULAT = 0 AND " + condAprobare +
                            condComanda + condSubunit + rest;
    // the second-unit quantity already received per order line
    const String stins = " LEFT JOIN (SELECT IL.CODLINIECOMANDA, SUM(NS.CANTUM1) STINSUM1 FROM INTRLINK IL "
                         "JOIN INTRARI1 IX ON IX.CODINTR1 = IL.CODINTR1 JOIN NIRSTOC NS ON NS.CODINTR1 = IX.CODINTR1 "
                         "JOIN COMANDA1 C1 ON C1.CODCOMANDA1 = IL.CODLINIECOMANDA JOIN COMANDA C ON C.CODCOMANDA = "
                         "C1.CODCOMANDA WHERE " +
                         conditii + " GROUP BY IL.CODLINIECOMANDA) STU ON STU.CODLINIECOMANDA = C1.CODCOMANDA1 \n";
    // The column order is a contract with the readers of the row, so the extension columns come
    // after the fixed ones. With factor 12, an accepted 100 shows as 8.3333333 and the price is
    // multiplied by 12. The second-unit rest is accepted minus received: 10 accepted and 4
    // received leave 6, and no receipt leaves 10. LISTAT is tested for one bit, so 2 and 3 give 1
    // while 1 gives 0. The DISTINCT in T1 keeps an order with several trezor1 rows from repeating
    // its lines.
    return "SELECT /* V_COMENZI_FURNIZORI */ C.PREFIXDOC, C.NRDOC, COALESCE(C1.NIVEL, 0) NIVEL, C.DATADOC, "
           "C1.CODCOMANDA1 CODLINIESTINSA, C1.PU * " +
           Par() + " PRET, C1.CODOBIECT, ROUND(C1.CANTACCEPTAT / " + Par() +
           ", 7) CANTACCEPTAT, ROUND(C1.RESTACCEPTAT / " + Par() + ", 7) REST, ROUND(C1.RESTACCEPTAT / " + Par() +
           ", 7) RESTINITIAL, 0.0 PRELUAT, \n C1.UMSEC, U1.DEN_UM1 DENUM, NTVALUNA.PROCENT PROCTVA, " +
           TipLinie("A.TIPARTICOL", true) +
           " TIPLINIE, C1.TERMEN, A.CONTSERVICIU, COALESCE(C.MONEDA, 0) MONEDAAVIZ, 0 CURSAVIZ, 0 TVAAVIZ, "
           "NART1LUNA.CODTVA, NART1LUNA.CODACCIZE, NART1LUNA.CODTAXA1, NART1LUNA.CODTAXA2, A.GESTIMPLICITA, C1.ADDIM, "
           "C1.PROCDISC, \n C.CODLOCATIE, " +
           Par() + " PARITATE, C.AGENT, " + DenAgent() + " DENAGENT, M.SIMBOL, " + den +
           " DENOBIECT, 0 ECHIVALENTA, 0.0 CANTECHIVALATA, CASE WHEN COALESCE(C1.CODMIFIX, 0) > 0 THEN 1 ELSE 0 END "
           "MIFIX, A.ARETG, A.CERTIFICAT, C.OBS OBSDOC, C1.OBS OBSARTICOL, C1.SCADENTA ZILEPLATA, U1.DEN_UM1 "
           "DENUMPRINCIPALA, 0 GARANTIE, C.CODCOMANDA CODDOC, 0 PRELDINSTOC, O.TERMENPLATA ZILEART, C1.INDEXLOCAL, "
           "O.CODINTERN, C1.CODCOMANDA1 CODCOMANDA1, C1.D1, C1.D2, C1.D3, O.ROTVALUTA, AC.CODEXTERN CodExtCli, 0 "
           "REZIDUU, A.RELATIEUM1, 0 MAT_D1, 0 MAT_D2, 0 MAT_D3, 0 TIPTVA, C1.TIPPLATA, C1.CADOU, C1.PRETPROMO, "
           "C1.CADOULINK, \n MFI.INFOMF Beneficiar, AC.DENUMIRE DenLaPartener, 0 UMCORELAT, 0 PUCORELAT, 0 "
           "CantCorelat, 0 ORDINEPRELUARE, C.SERIADOC PRODUS, O.CODEXTERN, 0 CUSTODIE, 0 CODPROIECT, 0 CODPRODCOMP, "
           "C.NRI, C.SUBUNITATEA CODSUBUNIT, S.DEN_SUBUNIT, \n C1.CODCONTRACT1, C1.CODCENTRU, C1.GESTACT, "
           "C1.TERMENCONTRACT, 1 UMSECSURSA, COALESCE(C1.ACCEPTUM1, 0) - COALESCE(STU.STINSUM1, 0) CantUMS, "
           "COALESCE(C1.ACCEPTUM1, 0) - COALESCE(STU.STINSUM1, 0) RestInitialUMS, 0.0 PRELUATUMS, 0 MATECHIV, A.UM1, "
           "UMS.DEN_UM DenUMS, U1.CODUM1, C1.CODMIFIX, C1.CODANALIZANOD, CASE WHEN " +
           SQL_BITAND("COALESCE(C.LISTAT, 0)", "2") +
           " = 2 THEN 1 ELSE 0 END LISTATPF, CASE WHEN T1.CODCOMANDA IS NULL THEN 0 ELSE 1 END Decontata, " +
           CaText("A.CODEXTERNART || CASE WHEN A.SUFIXCODEXTERN IS NOT NULL THEN '_' || A.SUFIXCODEXTERN ELSE '' END") +
           " codcatalog, GACT.DEN_GEST RIVUVID \n" + XCampuriComandaSupl + XCampuriComandaSupl1 +
           " FROM COMANDA1 C1 \n" + XFromComandaSupl1 + JoinInfoMF("C1") +
           " LEFT JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT \n LEFT JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n"
           " LEFT JOIN NUM UMS ON UMS.CODUM = A.UM1 \n"
           " LEFT JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n"
           " LEFT JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n"
           " LEFT JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA \n"
           " LEFT JOIN (SELECT DISTINCT TX.CODCOMANDA FROM trezor1 TX WHERE TX.CODCOMANDA IS NOT NULL) T1 ON "
           "T1.CODCOMANDA = C.CODCOMANDA \n" +
           XFromComandaSupl +
           " LEFT JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA \n LEFT JOIN NUM1 U1 ON U1.CODUM1 = C1.UMSEC \n"
           " LEFT JOIN NPERS P ON P.CODPERS = C.AGENT \n LEFT JOIN NGEST GACT ON GACT.CODGEST = C1.GESTACT \n"
           " LEFT JOIN NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA, 0) \n"
           " LEFT JOIN NPART PART ON PART.CODPART = C.PARTENER \n" +
           JoinPartArt("C1.CodObiect", "C.Partener", laClient) + stins + " WHERE " + conditii;
}

// Differs from the plain order view in what it leaves out: quantities and price are returned as
// stored, without the unit factor, which is still delivered as PARITATE. The single-order,
// approval and loading-disposition filters do not apply, the subunit condition cannot be switched
// off by a constant, and the second-unit quantity is the full accepted one. Lines already linked
// are looked up in TMP_CMDLIVRLINK_INITIAL instead of TMP_INTRLINK_INITIAL.
String TESelAvizCmd::V_COMENZI_FURN_PENTRU_STORNARE()
{
    SuplComenziFurnizori(*this);
    const String part = IntToStr(FPartGestSubunit);
    // C.CODCOMANDA is delivered as the document key and C1.CODCOMANDA1 twice, as the line key and
    // as the order line. REST and RESTINITIAL start out equal and PRELUAT starts at zero.
    return "SELECT /* V_COMENZI_FURN_PENTRU_STORNARE */ C.PREFIXDOC, C.NRDOC, COALESCE(C1.NIVEL, 0) NIVEL, "
           "C.DATADOC, C1.CODCOMANDA1 CODLINIESTINSA, C1.PU PRET, C1.CODOBIECT, C1.CANTACCEPTAT, C1.RESTACCEPTAT REST, C1.RESTACCEPTAT RESTINITIAL, 0.0 PRELUAT, \n"
           " C1.UMSEC, U1.DEN_UM1 DENUM, NTVALUNA.PROCENT PROCTVA, " +
           TipLinie("A.TIPARTICOL", true) +
           " TIPLINIE, C1.TERMEN, A.CONTSERVICIU, COALESCE(C.MONEDA, 0) MONEDAAVIZ, 0 CURSAVIZ, 0 TVAAVIZ, "
           "NART1LUNA.CODTVA, NART1LUNA.CODACCIZE, NART1LUNA.CODTAXA1, NART1LUNA.CODTAXA2, A.GESTIMPLICITA, C1.ADDIM, "
           "C1.PROCDISC, \n C.CODLOCATIE, " +
           Par() + " PARITATE, C.AGENT, " + DenAgent() +
           " DENAGENT, M.SIMBOL, O.DENUMIRE DENOBIECT, 0 ECHIVALENTA, 0.0 CANTECHIVALATA, 0 MIFIX, A.ARETG, "
           "A.CERTIFICAT, C.OBS OBSDOC, C1.OBS OBSARTICOL, C1.SCADENTA ZILEPLATA, UMP.DEN_UM DENUMPRINCIPALA, 0 "
           "GARANTIE, C.CODCOMANDA CODDOC, 0 PRELDINSTOC, O.TERMENPLATA ZILEART, C1.INDEXLOCAL, O.CODINTERN, "
           "C1.CODCOMANDA1 CODCOMANDA1, C1.D1, C1.D2, C1.D3, O.ROTVALUTA, AC.CODEXTERN CodExtCli, 0 REZIDUU, "
           "A.RELATIEUM1, 0 MAT_D1, 0 MAT_D2, 0 MAT_D3, 0 TIPTVA, C1.TIPPLATA, C1.CADOU, C1.PRETPROMO, C1.CADOULINK, "
           "\n MFI.INFOMF Beneficiar, " +
           Blanc() + " DenLaPartener, 0 UMCORELAT, 0 PUCORELAT, 0 CantCorelat, 0 ORDINEPRELUARE, " + Blanc() +
           " PRODUS, O.CODEXTERN, 0 CUSTODIE, 0 CODPROIECT, 0 CODPRODCOMP, C.NRI, C.SUBUNITATEA CODSUBUNIT, "
           "S.DEN_SUBUNIT, \n C1.CODMIFIX, C1.ACCEPTUM1 CantUMS, C1.ACCEPTUM1 RestInitialUMS, 0 PreluatUMS, A.UM1, "
           "UMS.DEN_UM DenUMS, U1.CODUM1 \n" +
           XCampuriComandaSupl + XCampuriComandaSupl1 + " FROM COMANDA1 C1 \n" + XFromComandaSupl1 +
           " LEFT JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT \n LEFT JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n"
           " LEFT JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n"
           " LEFT JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n"
           " LEFT JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA \n" +
           JoinInfoMF("C1") + XFromComandaSupl +
           " LEFT JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA \n LEFT JOIN NUM1 U1 ON U1.CODUM1 = C1.UMSEC \n"
           " LEFT JOIN NPERS P ON P.CODPERS = C.AGENT \n LEFT JOIN NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA, 0) \n"
           " LEFT JOIN NPART PART ON PART.CODPART = C.PARTENER \n" +
           JoinCodArtCli("C1.CodObiect", "C.Partener") +
           " LEFT JOIN NUM UMS ON UMS.CODUM = A.UM1 \n LEFT JOIN NUM UMP ON UMP.CODUM = A.CODUM \n"
           " WHERE C.TIPDOC = 8 AND COALESCE(C.INCHISA, 0) = 0 AND C.AN * 12 + C.LUNA <= " +
           AnLunaLucru + " AND C.PARTENER = " + part + " AND C.OPERAT = 1 AND C.ANULAT = 0 AND " +
           CondSubunitate("C.SUBUNITATEA", g_Subunitate() < 2) +
           RestDeschis("C1.CANTACCEPTAT", "C1.RESTACCEPTAT", "C1.CODCOMANDA1", "TMP_CMDLIVRLINK_INITIAL");
}

namespace
{
// What the two output-note views share: the columns from MAN_IESIRI I and MAN_IESIRI1 I1.
String ColoaneAvizIesire(bool Generator)
{
    const String par = Par();
    // Takes the share of the order line's second-unit quantity that the note line covers: 10
    // ordered in the second unit for 120 accepted, with 30 on the note, gives 10 * 30 / 120 = 2.5.
    // The zero test prevents a division by zero and also catches lines without an order, where CC1
    // is null.
    const String umsLinkat = "CASE WHEN COALESCE(CC1.CANTACCEPTAT, 0) = 0 THEN 0 ELSE ROUND(CC1.ACCEPTUM1 * I1.CANT / "
                             "CC1.CANTACCEPTAT, 7) END";
    // The generator view gives 0 for a note line without an order; the other view then uses the
    // second-unit quantity stored on the note line itself.
    const String cantUMS = Generator ? umsLinkat
                                     : "CASE WHEN COALESCE(CC1.CODCOMANDA1, 0) > 0 THEN " + umsLinkat +
                                           " ELSE COALESCE(I1.CANTUM1, 0) END";
    // Picks a dimension by the same rule: from the linked order line, or, outside the generator,
    // from the note line when no order is linked. The CASE needs the explicit alias to keep the
    // column name D1, D2 or D3, while the plain column already has it.
    auto dim = [Generator](const char *d)
    {
        return Generator ? "CC1." + String(d)
                         : "CASE WHEN COALESCE(CC1.CODCOMANDA1, 0) > 0 THEN CC1." + String(d) + " ELSE I1." + d +
                               " END " + d;
    };
    // Expects I, I1 and the aliases added by JoinuriAvizIesire, so the two functions must be
    // called with the same Generator value and changed together. CC is the cost centre and CC1 the
    // order line; the names are easy to mix up. RIVUVID joins the order's number and date, for
    // example 125/03.02.2024. The generator can list several partners, so it also returns the
    // partner's key, fiscal code and name.
    return "SELECT I.PREFIXDOC, I.NRDOC, 0 NIVEL, I.DATADOC, I1.CODIES1 CODLINIESTINSA, ROUND(I1.PU * " + par +
           ", 7) PRET, I1.CODOBIECT, ROUND(I1.CANT / " + par + ", 7) CANT, ROUND(I1.RESTFACT / " + par +
           ", 7) REST, ROUND(I1.RESTFACT / " + par + ", 7) RESTINITIAL, 0.0 PRELUAT, \n" +
           ColoaneNota(Generator ? SQL_GET("PKG_SELECTARTICOLE.GETPROCTVALUNALUCRU", "A.CODARTICOL")
                                 : String("NTVALUNA.PROCENT"),
                       "COALESCE(I1.PROCDISC, 0)") +
           " I.CODLOCATIE, " + par + " PARITATE, I.AGENT, " + DenAgent() +
           " DENAGENT, M.SIMBOL, O.DENUMIRE DENOBIECT, 0 ECHIVALENTA, 0.0 CANTECHIVALATA, COALESCE(I1.MIFIX, 0) MIFIX, 0 "
           "ARETG, 0 CERTIFICAT, I.OBS OBSDOC, I1.OBS OBSARTICOL, 0 ZILEPLATA, U1.DEN_UM1 DENUMPRINCIPALA, "
           "I1.GARANTIE, I.CODIES CODDOC, 0 PRELDINSTOC, O.TERMENPLATA ZILEART, I1.INDEXLOCAL, O.CODINTERN, " +
           (Generator ? String("0") : String("CC1.CODCOMANDA1")) + " CODCOMANDA1, " + dim("D1") + ", " + dim("D2") +
           ", " + dim("D3") + ", O.ROTVALUTA, AC.CODEXTERN CodExtCli, 0 REZIDUU, A.RELATIEUM1, 0 MAT_D1, 0 MAT_D2, 0 "
           "MAT_D3, I.TIPTVA, 0 TIPPLATA, I1.CADOU, I1.PRETPROMO, I1.CODIES1LINK CADOULINK, \n " +
           (Generator ? String("PART.DEN_PART") + SQL_Cast_AsVarchar() : Blanc()) +
           " Beneficiar, AC.DENUMIRE DenLaPartener, I1.UMCORELAT, I1.PUCORELAT, I1.CANTCORELAT CantCorelat, 0 "
           "ORDINEPRELUARE, " +
           Blanc() + " PRODUS, O.CODEXTERN, COALESCE(I.CUSTODIE, 0) CUSTODIE, 0 CODPROIECT, 0 CODPRODCOMP, I.NRI, "
                     "I.SUBUNITATEA CODSUBUNIT, S.DEN_SUBUNIT, \n 1 UMSECSURSA, I1.CODCENTRU, CC.DENUMIRE DENCENTRU, " +
           cantUMS + " CantUMS, " + cantUMS +
           " RestInitialUMS, 0 PreluatUMS, I1.CODCONTRACT1, CONTR.NRDOC NRCONTRACT, I1.ZILECMD, A.UM1, U1.CODUM1, "
           "I1.TAXA, " +
           (Generator ? String("I.PARTENER, I.CODFISCAL, ")
                      : String("I1.TERMENCONTRACT, I1.CODAUTO, ")) +
           CaText(SQL_ToChar("CMD.NRDOC") + " || '/' || TO_CHAR(CMD.DATADOC, 'DD.MM.YYYY')") +
           " RIVUVID, I1.CURSFACTURAAVANS, CMD.MONEDA MONEDACMD, I1.CODANALIZANOD" +
           (Generator ? String() : String(", I.PARTCUSTODIE COMISIONAR, I.GRATIE Gratie, I1.CANTCONSTATAT")) + " \n";
}

String JoinuriAvizIesire(bool Generator)
{
    return String(" LEFT JOIN CENTRECOST CC ON CC.CODCENTRU = I1.CODCENTRU \n"
                  " LEFT JOIN NARTOBJ O ON O.CODOBIECT = I1.CODOBIECT \n"
                  " LEFT JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n"
                  " LEFT JOIN CONTRACT1 C1 ON C1.CODCONTRACT1 = I1.CODCONTRACT1 \n"
                  " LEFT JOIN CONTRACT CONTR ON CONTR.CODCONTRACT = C1.CODCONTRACT \n"
                  " LEFT JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n") +
           (Generator ? String() : String(" LEFT JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n")) +
           " LEFT JOIN NSUBUNIT S ON S.CODSUBUNIT = I.SUBUNITATEA \n"
           " LEFT JOIN GENERAL G ON G.TIPDOC = I.TIPDOC AND G.CODDOC = I.CODIES \n"
           " LEFT JOIN TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = G.CODGENERAL \n"
           " LEFT JOIN NUM1 U1 ON U1.CODUM1 = I1.UMSEC \n LEFT JOIN NPERS P ON P.CODPERS = I.AGENT \n"
           " LEFT JOIN NMONEDE M ON M.CODMONEDA = COALESCE(G.MONEDA, 0) \n"
           " LEFT JOIN NPART PART ON PART.CODPART = I.PARTENER \n" +
           JoinCodArtCli("I1.CodObiect", "I.Partener") +
           " LEFT JOIN IESLINK IL ON IL.CODIES1 = I1.CODIES1 \n"
           " LEFT JOIN COMANDA1 CC1 ON CC1.CODCOMANDA1 = IL.CODLINIECOMANDA \n"
           " LEFT JOIN COMANDA CMD ON CMD.CODCOMANDA = CC1.CODCOMANDA \n";
}

// The working month plus the months output notes may run ahead.
int64_t LimitaLunaIesiri()
{
    const TAnLuna l = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    // Adding months to the folded number carries over the year by itself: month 11 of 2024 is
    // 24299, and with an allowance of 2 it becomes 24301, which is month 1 of 2025.
    return int64_t(l.An) * 12 + l.Luna + Constanta("DefazajAvizOut");
}
} // namespace

String TESelAvizCmd::V_AVIZE_IESIRE_EXT()
{
    const String condSubunit = CondSubunitFamilie("I.SUBUNITATEA", "F_AE_AllSubunit");
    const String condData = CondDataStart("I.DATADOC", DataStartAnaliza);
    // In this view the member is compared with the key of a delivery note, not of an order, so its
    // meaning depends on the source being shown.
    const String condNota = FDoarComanda > 0 ? " I1.CODIES = " + IntToStr(FDoarComanda) + " AND " : String();
    // Here -1 stands for no VAT filter, whereas 0 is a real percentage and does filter. The text
    // starts with AND because it is appended at the very end of the statement.
    const String condTVA = g_ProcTVADoc != -1 ? " AND PROCTVA = " + ProcentSql(g_ProcTVADoc) : String();
    const String limita = IntToStr(LimitaLunaIesiri());
    // Runs immediately, while the text is being built, so asking for this view already touches the
    // database. It receives the same partner and month limit that the select below uses; keep the
    // two in step.
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.PREPARE_AVIZE_CLIENTI(" +
                                           IntToStr(FPartGestSubunit) + "," + limita + "); END;");
    // The inner select is wrapped because PROCTVA is a computed column name, which a WHERE on the
    // same level cannot use; "1 = 1" lets the optional filter begin with AND. A null TIPLINIE is
    // turned into '=' since NOT IN on a null would drop the line. A line with nothing left to
    // invoice still appears when it is in TMP_IESLINK_INITIAL, and a negative rest counts as open.
    return "SELECT /* V_AVIZE_IESIRE_EXT */ * FROM (" + ColoaneAvizIesire(false) +
           " FROM MAN_IESIRI I \n INNER JOIN MAN_IESIRI1 I1 ON I1.CODIES = I.CODIES \n"
           " LEFT JOIN TMP_IESLINK_INITIAL IL_INI ON IL_INI.CODLINIEAVIZ = I1.CODIES1 \n" +
           JoinuriAvizIesire(false) +
           " WHERE I.TIPDOC = 20 AND I.OPERAT = 1 AND I.ANULAT = 0 AND " + condSubunit + condData +
           " I.PARTENER = " + IntToStr(FPartGestSubunit) + " AND " + condNota + " I.AN * 12 + I.LUNA <= " + limita +
           " AND COALESCE(I1.TIPLINIE, '=') NOT IN ('T', 'G') AND COALESCE(G.MONEDA, 0) = " + IntToStr(FMoneda) +
           " AND COALESCE(I1.CODIES1STORNO, 0) = 0 AND COALESCE(I1.CUSTODIEINTRARE, 0) = 0 AND "
           "(COALESCE(I1.RESTFACT, 0) <> 0 OR IL_INI.CODLINIEAVIZ IS NOT NULL) AND COALESCE(I.TIPCONSUMATOR, 0) <> 2 "
           ") a_PG\nWHERE 1 = 1 " +
           condTVA;
}

String TESelAvizCmd::V_AVIZE_IESIRE_GENERATOR()
{
    const String condSubunit = CondSubunitFamilie("I.SUBUNITATEA", "F_AE_AllSubunit");
    const String condData = CondDataStart("I.DATADOC", DataStartAnaliza);
    // Partner 0 lists the notes of all partners, unlike the view above, which compares the partner
    // in every case.
    const String condPart =
        FPartGestSubunit != 0 ? " PART.CODPART = " + IntToStr(FPartGestSubunit) + " AND " : String();
    const String condTVA = g_ProcTVADoc != -1 ? " AND PROCTVA = " + ProcentSql(g_ProcTVADoc) : String();
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.PREPARE_AVIZE_CLIENTI(" +
                                           IntToStr(FPartGestSubunit) + "," + IntToStr(LimitaLunaIesiri()) +
                                           "); END;");
    // Starts from the note lines and joins the header to them. The month limit is written as an
    // SQL expression for the working month plus the allowance, and the initial links are tested
    // with EXISTS, which cannot multiply a line the way a join could.
    return "SELECT /* V_AVIZE_IESIRE_GENERATOR */ * FROM (" + ColoaneAvizIesire(true) +
           " FROM MAN_IESIRI1 I1 \n LEFT JOIN MAN_IESIRI I ON I.CODIES = I1.CODIES \n" + JoinuriAvizIesire(true) +
           " WHERE I.TIPDOC = 20 AND COALESCE(I1.TIPLINIE, '=') NOT IN ('T', 'G') AND I.AN * 12 + I.LUNA <= " +
           SQL_AnLunaLucru() + " + " + IntToStr(Constanta("DefazajAvizOut")) + " AND " + condData + condPart +
           " COALESCE(G.MONEDA, 0) = " + IntToStr(FMoneda) +
           " AND I.OPERAT = 1 AND I.ANULAT = 0 AND COALESCE(I1.CODIES1STORNO, 0) = 0 AND "
           "COALESCE(I1.CUSTODIEINTRARE, 0) = 0 AND " +
           condSubunit +
           " (COALESCE(I1.RESTFACT, 0) <> 0 OR EXISTS (SELECT CODLINIEAVIZ FROM TMP_IESLINK_INITIAL WHERE "
           "CODLINIEAVIZ = I1.CODIES1 )) AND COALESCE(I.TIPCONSUMATOR, 0) <> 2 ) a_PG\nWHERE 1 = 1 " +
           condTVA;
}

namespace
{
// The input-note select of PostgreSQL; Scurt leaves out the contract, second-unit and order columns and joins.
String AvizeIntrare(int32_t Partener, bool Scurt)
{
    const String par = Par();
    // Quantities are rounded to 12 decimals here, against 7 for the output notes, and the price is
    // not rounded. Columns that input notes do not have are filled with zeros or blanks so that
    // later ones keep their positions. The text constant is cast to give the column a definite
    // type.
    String s = "SELECT I.PREFIXDOC, I.NRDOC, 0 NIVEL, I.DATADOC, I1.CODINTR1 CODLINIESTINSA, I1.PU * " + par +
               " PRET, I1.CODOBIECT, ROUND(I1.CANT / " + par + ", 12) CANT, ROUND(I1.RESTFACT / " + par +
               ", 12) REST, ROUND(I1.RESTFACT / " + par + ", 12) RESTINITIAL, 0.0 PRELUAT, \n" +
               ColoaneNota(SQL_GET("PKG_SELECTARTICOLE.GETPROCTVALUNALUCRU", "A.CODARTICOL"), "0") +
               " I.CODLOCATIE, " + par + " PARITATE, 0 AGENT, '... nedefinit ...'" + SQL_Cast_AsVarchar() +
               " DENAGENT, M.SIMBOL, O.DENUMIRE DENOBIECT, 0 ECHIVALENTA, 0.0 CANTECHIVALATA, COALESCE(I1.MIFIX, 0) MIFIX, "
               "0 ARETG, 0 CERTIFICAT, I.OBS OBSDOC, I1.OBS OBSARTICOL, 0 ZILEPLATA, U1.DEN_UM1 DENUMPRINCIPALA, 0 "
               "GARANTIE, I.CODINTR CODDOC, 0 PRELDINSTOC, O.TERMENPLATA ZILEART, I1.INDEXLOCAL, O.CODINTERN, 0 "
               "CODCOMANDA1, 0 D1, 0 D2, 0 D3, O.ROTVALUTA, " +
               Blanc() + " CodExtCli, 0 REZIDUU, 0 RELATIEUM1, 0 MAT_D1, 0 MAT_D2, 0 MAT_D3, I.TIPTVA, 0 TIPPLATA, 0 "
                         "CADOU, 0 PRETPROMO, 0 CADOULINK, \n " +
               Blanc() + " Beneficiar, " + Blanc() + " DenLaPartener, 0 UMCORELAT, 0 PUCORELAT, 0 CantCorelat, 0 "
                                                     "ORDINEPRELUARE, " +
               Blanc() + " PRODUS, O.CODEXTERN, 0 CUSTODIE, 0 CODPROIECT, 0 CODPRODCOMP, I.NRI, I.SUBUNITATEA "
                         "CODSUBUNIT, S.DEN_SUBUNIT, \n 1 UMSECSURSA, I1.CODCENTRU, CC.DENUMIRE DENCENTRU";
    // These columns need the order, contract and cost data joined further down under the same
    // test. A column moved out of this branch must take its join with it, or the short select
    // would name an unknown alias.
    if (!Scurt)
        s += ", I1.CODCONTRACT1, CONTR.NRDOC NRCONTRACT, I1.GESTACT, 0 CantUMS, 0 RestInitialUMS, 0 PreluatUMS, "
             "I1.ZILECMD, A.UM1, U1.CODUM1, I1.TAXA, " +
             CaText(SQL_ToChar("CMD.NRDOC") + " || '/' || TO_CHAR(CMD.DATADOC, 'DD.MM.YYYY')") +
             " RIVUVID, I1.CODANALIZANOD, I1.TERMENCONTRACT";
    s += " \n FROM INTRARI1 I1 \n";
    if (!Scurt)
        s += " LEFT JOIN INTRLINK IL ON IL.CODINTR1 = I1.CODINTR1 \n"
             " LEFT JOIN COMANDA1 CC1 ON CC1.CODCOMANDA1 = IL.CODLINIECOMANDA \n"
             " LEFT JOIN COMANDA CMD ON CMD.CODCOMANDA = CC1.CODCOMANDA \n";
    s += " LEFT JOIN CENTRECOST CC ON CC.CODCENTRU = I1.CODCENTRU \n"
         " LEFT JOIN NARTOBJ O ON O.CODOBIECT = I1.CODOBIECT \n LEFT JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n";
    if (!Scurt)
        s += " LEFT JOIN CONTRACT1 C1 ON C1.CODCONTRACT1 = I1.CODCONTRACT1 \n"
             " LEFT JOIN CONTRACT CONTR ON CONTR.CODCONTRACT = C1.CODCONTRACT \n";
    // the article's monthly row: the latest one not after the working month
    s += " LEFT JOIN NART1 NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL AND NART1LUNA.ANSTART * 12 + "
         "NART1LUNA.LUNASTART = (SELECT MAX(NX.ANSTART * 12 + NX.LUNASTART) FROM NART1 NX WHERE NX.CODARTICOL = "
         "A.CODARTICOL AND NX.ANSTART * 12 + NX.LUNASTART <= " +
         SQL_AnLunaLucru() +
         ") \n LEFT JOIN INTRARI I ON I.CODINTR = I1.CODINTR \n LEFT JOIN NSUBUNIT S ON S.CODSUBUNIT = I.SUBUNITATEA \n"
         " LEFT JOIN GENERAL G ON G.TIPDOC = I.TIPDOC AND G.CODDOC = I.CODINTR \n"
         " LEFT JOIN TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = G.CODGENERAL \n"
         " LEFT JOIN NUM1 U1 ON U1.CODUM1 = I1.UMSEC \n LEFT JOIN NMONEDE M ON M.CODMONEDA = COALESCE(G.MONEDA, 0) \n"
         " WHERE I.AN * 12 + I.LUNA <= " +
         SQL_AnLunaLucru() + " + " + SQL_GET("PKG_GLOBALS.GET_DEFAZAJ_AVIZ_IN", "0") +
         " AND I.TIPDOC = 2 AND COALESCE(I.TIPFACTURA, 0) <> 9 AND COALESCE(I1.TIPLINIE, '=') NOT IN ('T', 'G') AND ";
    // The short form ignores the Partener argument and lets a package function decide for each
    // note's partner; the long form writes the partner's key into the text.
    if (Scurt)
        s += SQL_GET("PKG_INTRARI.CONDITIE_PART_AVIZ", "I.PARTENER") + " = 1 AND ";
    else
        s += " I.PARTENER = " + IntToStr(Partener) + " AND ";
    s += " I.OPERAT = 1 AND I.ANULAT = 0 AND COALESCE(I1.CODINTR1STORNO, 0) = 0 AND ";
    if (!Scurt)
        s += " COALESCE(I1.CUSTODIE, 0) = 0 AND ";
    // Fully invoiced lines stay visible when they are listed in TMP_INTRLINK_INITIAL. The
    // parentheses are needed, because without them the OR would bypass all the conditions before
    // it.
    s += " (COALESCE(I1.RESTFACT, 0) <> 0 OR I1.CODINTR1 IN (SELECT LI.CODLINIEAVIZ FROM TMP_INTRLINK_INITIAL LI)) ";
    // For subunit 1 the CASE compares the note's subunit with itself, so every note passes. For
    // another, say 3, only notes of subunit 3 pass; a note without a subunit counts as 1 and is
    // left out.
    if (Scurt)
        s += " AND COALESCE(I.SUBUNITATEA, 1) = CASE WHEN " + SQL_GETSUBUNITATE() +
             " = 1 THEN COALESCE(I.SUBUNITATEA, 1) ELSE " + SQL_GETSUBUNITATE() + " END ";
    return s;
}
} // namespace

String TESelAvizCmd::V_AVIZE_INTRARE_EXTXXX()
{
    return AvizeIntrare(FPartGestSubunit, false);
}

String TESelAvizCmd::V_AVIZE_INTRARE_EXT()
{
    String condSubunit;
    // Unlike the other views, this condition is placed after the last one, so it starts with AND,
    // and it uses the output name CODSUBUNIT because it filters the finished rows. From subunit 2
    // upwards only the own notes are shown; below that, those of the subunits listed in
    // TMP_SUBUNITDEDICATE.
    if (Constanta("F_AE_AllSubunit") != 1)
        condSubunit = g_Subunitate() >= 2
                          ? " AND  CODSUBUNIT = " + IntToStr(g_Subunitate())
                          : String(" AND  CODSUBUNIT IN (SELECT TMP.CODSUBUNIT from TMP_SUBUNITDEDICATE TMP)");
    // PostgreSQL gets the long select written in place, other databases a view stored under that
    // name. Both must expose MONEDAAVIZ and CODSUBUNIT, which the outer filter uses.
    const String sursa = Quelvar_POSTGRES ? "(" + V_AVIZE_INTRARE_EXTXXX() + ")" : String("V_AVIZE_INTRARE_EXT");
    return "SELECT /* V_AVIZE_INTRARE_EXT */ * FROM " + sursa + " a_PG WHERE MONEDAAVIZ = " + IntToStr(FMoneda) + condSubunit;
}

String TESelAvizCmd::V_AVIZE_INTRARE()
{
    // The result is something to select from, a view name or a select in parentheses, and not a
    // complete statement like those returned by most methods here.
    if (!Quelvar_POSTGRES)
        return "V_AVIZE_INTRARE";
    return "(/* V_AVIZE_INTRARE */ " + AvizeIntrare(FPartGestSubunit, true) + ")";
}

String TESelAvizCmd::V_FACT_IN_ASTEPTARE()
{
    const String condSubunit = CondSubunitFamilie("i.SUBUNITATEA", "F_AE_AllSubunit");
    // The restriction is on the key of a single invoice, and zero or a negative value leaves it
    // out.
    const String condFactura = FDoarComanda > 0 ? " I1.CODINTR = " + IntToStr(FDoarComanda) + " AND " : String();
    // The open quantity is RESTASTEPTARE, the part whose goods are still awaited, not the
    // uninvoiced rest used for delivery notes. Quantities and price are returned without the unit
    // factor. The service account comes from the invoice line itself, and line types S and V are
    // left out besides T and G. The extra condition on GENERAL sits in the ON clause, so an
    // invoice without such a record is kept and its currency counts as 0. Lines in
    // TMP_INTRASTEPTLINK_INITIAL remain listed even with nothing left to receive.
    return "SELECT /* V_FACT_IN_ASTEPTARE */ I.PREFIXDOC, I.NRDOC, 0 NIVEL, I.DATADOC, I1.CODINTR1 CODLINIESTINSA, "
           "I1.PU PRET, I1.CODOBIECT, I1.CANT, I1.RESTASTEPTARE REST, I1.RESTASTEPTARE RESTINITIAL, 0.0 PRELUAT, \n"
           " I1.UMSEC, U1.DEN_UM1 DENUM, NTVALUNA.PROCENT PROCTVA, " +
           TipLinie("A.TIPARTICOL", true) + " TIPLINIE, NULL" + String(Quelvar_POSTGRES ? "::date" : "") +
           " TERMEN, I1.CONTSERV, COALESCE(G.MONEDA, 0) MONEDAAVIZ, COALESCE(GREG.CURS, G.CURS) CURSAVIZ, I1.TVA "
           "TVAAVIZ, NART1LUNA.CODTVA, NART1LUNA.CODACCIZE, NART1LUNA.CODTAXA1, NART1LUNA.CODTAXA2, A.GESTIMPLICITA, "
           "COALESCE(I1.ADDIM, 0) ADDIM, 0 PROCDISC, \n I.CODLOCATIE, " +
           Par() + " PARITATE, 0 AGENT, '... nedefinit ...'" + SQL_Cast_AsVarchar() +
           " DENAGENT, M.SIMBOL, O.DENUMIRE DENOBIECT, 0 ECHIVALENTA, 0.0 CANTECHIVALATA, COALESCE(I1.MIFIX, 0) MIFIX, "
           "A.ARETG, 0 CERTIFICAT, I.OBS OBSDOC, I1.OBS OBSARTICOL, 0 ZILEPLATA, UMP.DEN_UM DENUMPRINCIPALA, 0 "
           "GARANTIE, I.CODINTR CODDOC, 0 PRELDINSTOC, O.TERMENPLATA ZILEART, I1.INDEXLOCAL, O.CODINTERN, 0 "
           "CODCOMANDA1, A.D1, A.D2, A.D3, O.ROTVALUTA, " +
           Blanc() + " CodExtCli, 0 REZIDUU, A.RELATIEUM1, 0 MAT_D1, 0 MAT_D2, 0 MAT_D3, I.TIPTVA, 0 TIPPLATA, 0 CADOU, "
                     "0 PRETPROMO, 0 CADOULINK, \n " +
           Blanc() + " Beneficiar, " + Blanc() + " DenLaPartener, 0 UMCORELAT, 0 PUCORELAT, 0 CantCorelat, 0 "
                                                 "ORDINEPRELUARE, " +
           Blanc() + " PRODUS, O.CODEXTERN, 0 CUSTODIE, I.NRI, I.SUBUNITATEA CODSUBUNIT, S.DEN_SUBUNIT, \n I1.TG, 0 "
                     "CantUMS, 0 RestInitialUMS, 0.0 PRELUATUMS, A.UM1, UMS.DEN_UM DenUMS, U1.CODUM1, I1.CODCENTRU, "
                     "I1.CODANALIZANOD \n FROM INTRARI1 I1 \n"
                     " LEFT JOIN NARTOBJ O ON O.CODOBIECT = I1.CODOBIECT \n"
                     " LEFT JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n LEFT JOIN NUM UMS ON UMS.CODUM = A.UM1 \n"
                     " LEFT JOIN NUM UMP ON UMP.CODUM = A.CODUM \n"
                     " LEFT JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n"
                     " LEFT JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n"
                     " LEFT JOIN INTRARI I ON I.CODINTR = I1.CODINTR \n"
                     " LEFT JOIN NSUBUNIT S ON S.CODSUBUNIT = I.SUBUNITATEA \n"
                     " LEFT JOIN GENERAL G ON G.TIPDOC = I.TIPDOC AND G.CODDOC = I.CODINTR AND G.SEMNIFICATIE = 100 \n"
                     " LEFT JOIN TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = G.CODGENERAL \n"
                     " LEFT JOIN NUM1 U1 ON U1.CODUM1 = I1.UMSEC \n"
                     " LEFT JOIN NMONEDE M ON M.CODMONEDA = COALESCE(G.MONEDA, 0) \n"
                     " WHERE I.AN * 12 + I.LUNA <= " +
           AnLunaLucru +
           " AND I.TIPDOC = 9 AND COALESCE(I.TIPFACTURA, 0) = 9 AND COALESCE(I1.TIPLINIE, '=') NOT IN ('T', 'G', "
           "'S', 'V') AND " +
           condFactura + " I.PARTENER = " + IntToStr(FPartGestSubunit) +
           " AND I.OPERAT = 1 AND I.ANULAT = 0 AND COALESCE(G.MONEDA, 0) = " + IntToStr(FMoneda) +
           " AND COALESCE(I1.CODINTR1STORNO, 0) = 0 AND " + condSubunit +
           " (COALESCE(I1.RESTASTEPTARE, 0) <> 0 OR I1.CODINTR1 IN (SELECT LI.CODLINIEFACTURA FROM "
           "TMP_INTRASTEPTLINK_INITIAL LI)) ";
}
