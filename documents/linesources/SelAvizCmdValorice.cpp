// Source views whose sources are not order lines: value-only delivery positions not yet discharged (of outputs,
// inputs and transfers, or of compound products and projects) and the improvement values recorded for a fixed
// asset and not yet taken into it.
#include "documents/linesources/SelAvizCmd.h"
#include "documents/linesources/SelAvizCmdRand.h"
#include "documents/linesources/SelAvizCmdSql.h"

#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

using namespace selaviz;

namespace
{
// The document number as text: outputs and assets number with text, the others with numbers.
String NrText(const String &Camp)
{
    // The parentheses make the appended cast cover the whole expression; without them it could
    // bind only to the last operand of a compound one.
    return "(" + Camp + ")" + SQL_Cast_AsVarchar();
}

String FiltruSubunit(const String &Alias)
{
    return CondSubunitate(Alias + ".SUBUNITATEA", g_Subunitate() <= 1);
}

// The row of a value-only delivery position of document D (header alias I or T, line alias I1 or T1).
String RandValoric(const String &D, const String &D1, const String &Pret, const String &GestImplicita,
                   const String &DenLaPartener, const String &Produs, const String &Nri, const String &CodDoc,
                   bool NrCaText)
{
    // An empty Pret selects the line's own PU, the only place D1 is used. REST and RESTINITIAL
    // both start from RESTIESVAL, and TERMEN takes the document date. The expressions lean on
    // fixed aliases: the caller's FROM supplies LV, L1 and the document, JoinuriValorice the
    // others, and DenLaPartener may need one more join. The text ends without a comma, so columns
    // added after it must begin with one.
    return Rand({{"PREFIXDOC", D + ".PREFIXDOC"}, {"NRDOC", NrCaText ? NrText(D + ".NRDOC") : D + ".NRDOC"},
                 {"DATADOC", D + ".DATADOC"}, {"TERMEN", D + ".DATADOC"}, {"OBSDOC", D + ".OBS"},
                 {"CODLINIESTINSA", "L1.CODLIVR1"}, {"PRET", Pret.isEmpty() ? D1 + ".PU" : Pret},
                 {"CODOBIECT", "LV.CODOBIECT"}, {"CANTACCEPTAT", "L1.CANT"}, {"REST", "L1.RESTIESVAL"},
                 {"RESTINITIAL", "L1.RESTIESVAL"}, {"UMSEC", "L1.UMSEC"}, {"DENUM", "U1.DEN_UM1"},
                 {"PARITATE", "U1.RAPORT"}, {"PROCTVA", "NTVALUNA.PROCENT"},
                 {"TIPLINIE", TipLinie("A.TIPARTICOL", true)}, {"CODTVA", "NART1LUNA.CODTVA"},
                 {"CODACCIZE", "NART1LUNA.CODACCIZE"}, {"CODTAXA1", "NART1LUNA.CODTAXA1"},
                 {"CODTAXA2", "NART1LUNA.CODTAXA2"}, {"CONTSERVICIU", "A.CONTSERVICIU"}, {"ARETG", "A.ARETG"},
                 {"CERTIFICAT", "A.CERTIFICAT"}, {"DENOBIECT", "O.DENUMIRE"}, {"ZILEART", "O.TERMENPLATA"},
                 {"CODINTERN", "O.CODINTERN"}, {"CODEXTERN", "O.CODEXTERN"}, {"ROTVALUTA", "O.ROTVALUTA"},
                 {"GESTIMPLICITA", GestImplicita}, {"DENUMPRINCIPALA", "(SELECT DEN_UM FROM NUM WHERE CODUM = A.CODUM)"},
                 {"Beneficiar", "G.DEN_GEST"}, {"DenLaPartener", DenLaPartener}, {"PRODUS", Produs},
                 {"CODPROIECT", "L1.CODPROIECT"}, {"CODPRODCOMP", "L1.CODPRODCOMP"}, {"NRI", Nri},
                 {"CODDOC", CodDoc}, {"CODSUBUNIT", "S.CODSUBUNIT"}, {"DEN_SUBUNIT", "S.DEN_SUBUNIT"}}) +
           ", A.UM1, UMS.DEN_UM DenUMS, U1.CODUM1, 0.0 CantUMS, 0.0 RestInitialUMS, 0.0 PreluatUMS";
}

// The tables every value-only position reaches, after its delivery and document.
String JoinuriValorice(const String &D)
{
    // Order matters, since each ON clause uses aliases joined earlier: O leads to A, A to
    // NART1LUNA, and that to NTVALUNA. The inner joins drop a position whose subunit, article,
    // store, unit or monthly record is absent; only the secondary unit UMS may be missing. IOALUNA
    // is joined for the test in CondValorice, not for a column of the row.
    return " INNER JOIN NSUBUNIT S ON S.CODSUBUNIT = " + D +
           ".SUBUNITATEA \n INNER JOIN TMP_IOART_LUNA IOALUNA ON IOALUNA.CODIOART = LV.CODIOART \n"
           " INNER JOIN NARTOBJ O ON O.CODOBIECT = LV.CODOBIECT \n INNER JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n"
           " INNER JOIN NGEST G ON G.CODGEST = LV.GEST \n"
           " INNER JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n"
           " INNER JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n"
           " INNER JOIN NUM1 U1 ON U1.CODUM1 = L1.UMSEC \n LEFT JOIN NUM UMS ON UMS.CODUM = A.UM1 \n";
}

// Month, state, subunit and discharge conditions of a value-only position of document D.
String CondValorice(const String &D, const String &AnLuna, bool Compuse)
{
    // Months are compared as year * 12 + month, so March 2024 is 2024 * 12 + 3 = 24291, and AnLuna
    // must be text holding such a number. The two codes are added with NULL as 0: NULL and NULL
    // give 0, a plain position, while NULL and 5 give 5, a compound one. No AND is written after
    // FiltruSubunit because it brings its own, and the result again ends in AND.
    return " " + D + ".AN * 12 + " + D + ".LUNA <= " + AnLuna + " AND COALESCE(L1.CODPRODCOMP, 0) + " +
           "COALESCE(L1.CODPROIECT, 0) " + (Compuse ? "<>" : "=") + " 0 AND " + D + ".OPERAT = 1 AND " + D +
           ".ANULAT = 0 AND " + FiltruSubunit(D) + " COALESCE(IOALUNA.CUDESCARCARE, 0) = 0 AND ";
}
} // namespace

// Builds one SELECT per document kind and joins them with UNION ALL. Outputs and transfers both
// reach their line through L1.CODIES1, which holds a CODIES1 for the former and a CODTRANSF1 for
// the latter, so the TIPLIVR lists must stay with their own branches. Inputs go through
// L1.CODINTR1 and need no such list.
String TESelAvizCmd::V_VALORICE_FARA_DESCARCARE()
{
    // Positions whose CODIOART equals this constant are left out. If the constant is not found
    // Constanta gives 0, and the test then rejects only a code of 0 or NULL; NULL codes are
    // already dropped by the inner join on IOALUNA.
    const String incasare = " COALESCE(LV.CODIOART, 0) <> " + IntToStr(Constanta("ContIncasareFactura")) + " AND ";
    // The pointer and Active tests come first so that IsEmpty is asked only of an existing, open
    // data set. Without initial links a position qualifies simply by a nonzero rest, and -5 counts
    // as open just like 5.
    const bool cuLinkuri = DocLinkInitial && DocLinkInitial->Active() && !DocLinkInitial->IsEmpty();
    const String restAltele = cuLinkuri ? RestIntrat("L1.RESTIESVAL", "L1.CODLIVR1", "TMP_IESVALLINK_INITIAL",
                                                     "CODLIVR1", "<>")
                                        : String(" (L1.RESTIESVAL <> 0) ");
    // With links, a position whose rest has fallen to 0 still appears if its joined initial link
    // has a nonzero CODIES1. This form reads the alias IESVAL_INI, which only the outputs query
    // joins, so it can't replace restAltele in the other two. A NULL rest passes neither half.
    const String restIesiri =
        cuLinkuri ? String(" ((L1.RESTIESVAL <> 0)OR(L1.RESTIESVAL = 0)AND(COALESCE(IESVAL_INI.CODIES1, 0) <> 0 )) ")
                  : String(" (L1.RESTIESVAL <> 0) ");
    // These joins read O and A, so they must follow JoinuriValorice. Being left joins, they keep
    // articles that have no producer or class.
    const String producator = " LEFT JOIN NPART nprtProd ON nprtProd.CODPART = O.CODPRODUCATOR \n"
                              " LEFT JOIN NCLASEA CLA ON CLA.CODCLASEA = A.CLASA \n";
    // Serves outputs and inputs alike because both name their line I1. Transfers spell out the
    // same columns with T1; a column added here has to be added there too, or the UNION no longer
    // matches.
    const String suplim = ", I1.CODCENTRU CodCentru, CLA.DEN_CLASEA, nprtProd.DEN_PART DEN_PART_PROD \n";
    const String capLivr = " FROM LIVRVAL LV \n INNER JOIN LIVR1 L1 ON LV.CODLIVR1 = L1.CODLIVR1 \n"
                           " INNER JOIN LIVR L ON L.CODLIVR = L1.CODLIVR \n";

    // The line comes from the delivery position but the header comes from the delivery, through
    // L.CODIES. In the WHERE clause CondValorice and incasare both end in AND, so the rest
    // condition has to stay last to close it.
    const String iesiri =
        "SELECT " +
        RandValoric("I", "I1", String(), "G.CODGEST", "CLAS.DEN_CLASEAS", "I.SERIADOC", "I.NRI", "I.CODIES", true) +
        suplim + capLivr +
        " INNER JOIN IESIRI1 I1 ON L1.CODIES1 = I1.CODIES1 \n INNER JOIN IESIRI I ON I.CODIES = L.CODIES \n" +
        JoinuriValorice("I") + producator +
        " LEFT JOIN TMP_IESVALLINK_INITIAL IESVAL_INI ON IESVAL_INI.CODLIVR1 = L1.CODLIVR1 \n"
        " LEFT JOIN NCLASEAS CLAS ON CLAS.CODCLASEAS = A.CLASAS \n WHERE L.TIPLIVR IN (16, 19, 20, 21, 23, 24) AND " +
        CondValorice("I", AnLunaLucru, false) + incasare + restIesiri;
    const String intrari =
        "SELECT " + RandValoric("I", "I1", String(), "G.CODGEST", Blanc(), Blanc(), "I.NRI", "I.CODINTR", true) +
        suplim + capLivr +
        " INNER JOIN INTRARI1 I1 ON I1.CODINTR1 = L1.CODINTR1 \n INNER JOIN INTRARI I ON I.CODINTR   = L.CODINTR \n" +
        JoinuriValorice("I") + producator + " WHERE " + CondValorice("I", AnLunaLucru, false) + incasare + restAltele;
    // a transfer line's price is its PRET
    const String transferuri =
        "SELECT " + RandValoric("T", "T1", "T1.PRET", "G.CODGEST", Blanc(), Blanc(), Blanc(), "T.CODTRANSF", true) +
        ", T1.CODCENTRU CodCentru, CLA.DEN_CLASEA, nprtProd.DEN_PART DEN_PART_PROD \n" + capLivr +
        " INNER JOIN TRANSF1 T1 ON T1.CODTRANSF1 = L1.CODIES1 \n INNER JOIN TRANSF T ON T.CODTRANSF    = L.CODTRANSF \n" +
        JoinuriValorice("T") + producator + " WHERE L.TIPLIVR IN (12, 13) AND " +
        CondValorice("T", AnLunaLucru, false) + incasare + restAltele;
    // UNION ALL matches columns by position and keeps equal rows. The three branches must
    // therefore agree in column count, order and type, which is why document numbers are cast to
    // text and missing texts are filled by Blanc.
    return "/* V_VALORICE_FARA_DESCARCARE */ " + iesiri + " UNION ALL \n" + intrari + " UNION ALL \n" + transferuri;
}

// Takes only output positions that carry a compound product or project. Zero-rest positions stay
// when TMP_IESVALLINK_INITIAL has their CODLIVR1; DocLinkInitial is not consulted, since an empty
// table simply leaves the nonzero rests.
String TESelAvizCmd::V_VALORICE_COMPUSE_FARA_DESCARCARE()
{
    // The explicit price 0.0 is required: no I1 table is joined here, and an empty price would
    // make RandValoric read I1.PU. With no UNION to match, the document number keeps its own type.
    return "/* V_VALORICE_COMPUSE_FARA_DESCARCARE */ SELECT " + RandValoric("I", "I1", "0.0", "0", Blanc(), "I.SERIADOC", "I.NRI", "I.CODIES", false) +
           ", CLS.DEN_CLASEA \n FROM LIVRVAL LV \n INNER JOIN LIVR1 L1 ON L1.CODLIVR1 = LV.CODLIVR1 \n INNER JOIN LIVR L ON L.CODLIVR = L1.CODLIVR \n"
           " INNER JOIN IESIRI I  ON I.CODIES = COALESCE(L.CODIES, 0) \n" +
           JoinuriValorice("I") +
           " LEFT JOIN TMP_IESVALLINK_INITIAL IVL_INI  ON L1.CODLIVR1 = IVL_INI.CODLIVR1 \n"
           " LEFT JOIN NCLASEA CLS ON CLS.CODCLASEA = A.CLASA \n WHERE " +
           CondValorice("I", AnLunaLucru, true) +
           " ((L1.RESTIESVAL <> 0)OR(L1.RESTIESVAL = 0)AND(COALESCE(IVL_INI.CODLIVR1, 0) <> 0)) ";
}

// Collects four groups for one asset: input lines, output lines of TIPDOC 14, NC1 lines, and other
// assets pointing to it through CODMIFIXIMB. RESTIMBMF supplies the rest in each, and
// TMP_IMBMIFIXLINK_INITIAL is matched on that group's own key column.
String TESelAvizCmd::V_IMBUNATATIRI_MIFIX()
{
    // In this view the chooser's shared selection code is an asset code, compared with CODMIFIX or
    // CODMIFIXIMB.
    const String mifix = IntToStr(FPartGestSubunit);
    // Used only to pick an improving asset's latest monthly record. If g_AnLuna is absent and
    // AnLunaLucru isn't a number, it becomes 0; no record of a positive month then qualifies, MAX
    // yields NULL, and the fourth group returns nothing.
    const int32_t lunaLucru = g_AnLuna ? g_AnLuna->Lucru().Cod() : int32_t(StrToIntDef(AnLunaLucru, 0));
    const String luna = AnLunaLucru;
    const String denUMP = "(SELECT DEN_UM FROM NUM WHERE CODUM = A.CODUM)";

    // Groups 1 and 2: a document line of the asset with its article.
    auto linie = [&](const String &Linie, const String &CodLinie, const String &Pret)
    {
        // CANTACCEPTAT carries a value here, not a quantity: 3 units at 10.5 give 31.5. The price
        // expression is left to the caller because inputs and outputs value their lines
        // differently.
        return Rand({{"PREFIXDOC", "I.PREFIXDOC"}, {"NRDOC", NrText("I.NRDOC")}, {"DATADOC", "I.DATADOC"},
                     {"CODLINIESTINSA", CodLinie}, {"PRET", Pret}, {"CANTACCEPTAT", Linie + ".CANT * " + Linie + ".PU"},
                     {"REST", Linie + ".RESTIMBMF"}, {"RESTINITIAL", Linie + ".RESTIMBMF"}, {"DENUM", "U1.DEN_UM1"},
                     {"TIPLINIE", TipLinie("A.TIPARTICOL", true)}, {"TERMEN", "I.DATADOC"},
                     {"CONTSERVICIU", "A.CONTSERVICIU"}, {"CODTVA", "NART1LUNA.CODTVA"},
                     {"CODACCIZE", "NART1LUNA.CODACCIZE"}, {"CODTAXA1", "NART1LUNA.CODTAXA1"},
                     {"CODTAXA2", "NART1LUNA.CODTAXA2"}, {"PARITATE", "1"}, {"SIMBOL", "M.SIMBOL"},
                     {"DENOBIECT", "O.DENUMIRE"}, {"ARETG", "A.ARETG"}, {"CERTIFICAT", "A.CERTIFICAT"},
                     {"OBSDOC", "I.OBS"}, {"DENUMPRINCIPALA", denUMP}, {"ZILEART", "O.TERMENPLATA"},
                     {"CODINTERN", "O.CODINTERN"}, {"ROTVALUTA", "O.ROTVALUTA"}, {"CODEXTERN", "O.CODEXTERN"},
                     {"NRI", "I.NRI"}, {"CODSUBUNIT", "S.CODSUBUNIT"}, {"DEN_SUBUNIT", "S.DEN_SUBUNIT"}}) +
               ", I.TIPDOC TIPDOC, C.SIMBOL SIMBCONTIMB, A.UM1, 0.0 CantUMS, 0.0 RestInitialUMS, 0.0 PreluatUMS \n";
    };
    auto articol = [](const String &Linie)
    {
        return " LEFT OUTER JOIN NSUBUNIT S ON S.CODSUBUNIT = I.SUBUNITATEA \n"
               " LEFT OUTER JOIN NMONEDE M ON M.CODMONEDA = COALESCE(I.MONEDA, 0) \n"
               " LEFT OUTER JOIN NARTOBJ O ON O.CODOBIECT = " +
               Linie +
               ".CODOBIECT \n LEFT OUTER JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n"
               " LEFT OUTER JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n"
               " LEFT OUTER JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n"
               " LEFT OUTER JOIN NUM1 U1 ON U1.CODUM1 = " +
               Linie + ".UMSEC \n";
    };
    // INTRARI is left joined, yet a line without its header still drops out, because the month,
    // OPERAT and ANULAT tests fail on NULL.
    const String intrari =
        "SELECT " + linie("I1", "I1.CODINTR1", "COALESCE(I1.CANT, 0) * COALESCE(I1.PU, 0)") +
        " FROM INTRARI1 I1 \n LEFT OUTER JOIN INTRARI I ON I.CODINTR = I1.CODINTR \n" + articol("I1") +
        " LEFT OUTER JOIN NCONT C ON C.CODCONT = I1.CONTSERV \n WHERE COALESCE(I1.CODMIFIX, 0) = " + mifix +
        " AND I.AN * 12 + I.LUNA <= " + luna + " AND I.OPERAT = 1 AND I.ANULAT = 0 AND " + FiltruSubunit("I") +
        RestIntrat("I1.RESTIMBMF", "I1.CODINTR1", "TMP_IMBMIFIXLINK_INITIAL", "CODINTR1", "<>");
    // what the consumption took from stock, at the positions' prices without mark-up
    const String infoDimin =
        " INNER JOIN (SELECT L1.CODIES1, SUM(L1.CANT) CANTDIMIN, SUM(L1.CANT * (NS.PRET - COALESCE(NS.ADAOS, 0))) "
        "VALDIMIN FROM LIVR1 L1 INNER JOIN LIVR L ON L.CODLIVR = L1.CODLIVR INNER JOIN NIRSTOC NS ON NS.CODNIRSTOC = "
        "L1.CODNIRSTOC WHERE L.TIPLIVR = 14 GROUP BY L1.CODIES1) INFO_DIMIN ON INFO_DIMIN.CODIES1 = I1.CODIES1 \n";
    // The price is the average cost of what was taken from stock. Taking 2 at 10 with mark-up 1
    // and 3 at 14 without gives (18 + 42) / 5 = 12. The CASE avoids a division by zero when
    // quantities cancel out, and the inner join on INFO_DIMIN omits lines that have no delivery of
    // type 14.
    const String iesiri =
        "SELECT " +
        linie("I1", "I1.CODIES1",
              "CASE WHEN COALESCE(INFO_DIMIN.CANTDIMIN, 0) = 0 THEN 0 ELSE INFO_DIMIN.VALDIMIN / INFO_DIMIN.CANTDIMIN END") +
        " FROM IESIRI1 I1 \n" + infoDimin + " LEFT OUTER JOIN IESIRI I ON I.CODIES = I1.CODIES \n" + articol("I1") +
        " LEFT OUTER JOIN NCONT C ON C.CODCONT = I1.CONT \n WHERE I.TIPDOC = 14 AND COALESCE(I1.CODMIFIX, 0) = " +
        mifix + " AND I.AN * 12 + I.LUNA <= " + luna + " AND I.OPERAT = 1 AND I.ANULAT = 0 AND " +
        FiltruSubunit("I") + RestIntrat("I1.RESTIMBMF", "I1.CODIES1", "TMP_IMBMIFIXLINK_INITIAL", "CODIES1", "<>");
    // The value is turned into PRET by the header's rate, where 0 or NULL counts as 1: 100 at rate
    // 4.5 gives 450, and at no rate 100. There is no article, so the line's remark stands in as
    // its name and the line type is fixed.
    const String note =
        "SELECT " +
        Rand({{"PREFIXDOC", "'NC'" + SQL_Cast_AsVarchar()}, {"NRDOC", NrText("N.NRDOC")}, {"DATADOC", "N.DATADOC"},
              {"CODLINIESTINSA", "N1.CODNC1"},
              {"PRET", "COALESCE(N1.VALOARE, 0) * CASE WHEN COALESCE(N.CURS, 0) = 0 THEN 1 ELSE N.CURS END"},
              {"CANTACCEPTAT", "N1.VALOARE"}, {"REST", "N1.RESTIMBMF"}, {"RESTINITIAL", "N1.RESTIMBMF"},
              {"TIPLINIE", "'S'" + SQL_Cast_AsVarchar()}, {"TERMEN", "N.DATADOC"}, {"CONTSERVICIU", "N1.CONTD"},
              {"PARITATE", "1"}, {"SIMBOL", "M.SIMBOL"}, {"DENOBIECT", "N1.OBS"}, {"OBSDOC", "N.OBS"},
              {"CODSUBUNIT", "S.CODSUBUNIT"}, {"DEN_SUBUNIT", "S.DEN_SUBUNIT"}}) +
        ", 35 TIPDOC, C.SIMBOL SIMBCONTIMB, 0 UM1, 0.0 CantUMS, 0.0 RestInitialUMS, 0.0 PreluatUMS \n"
        " FROM NC1 N1 \n LEFT OUTER JOIN NC N ON N.CODNC = N1.CODNC \n"
        " LEFT OUTER JOIN NSUBUNIT S ON S.CODSUBUNIT = N.SUBUNITATEA \n"
        " LEFT OUTER JOIN NMONEDE M ON M.CODMONEDA = COALESCE(N.MONEDA, 0) \n"
        " LEFT OUTER JOIN NCONT C ON C.CODCONT = N1.CONTD \n WHERE COALESCE(N1.CODMIFIX, 0) = " +
        mifix + " AND N.AN * 12 + N.LUNA <= " + luna + " AND " + FiltruSubunit("N") +
        RestIntrat("N1.RESTIMBMF", "N1.CODNC1", "TMP_IMBMIFIXLINK_INITIAL", "CODNC1", "<>");
    // the improving asset at the price of its latest monthly record started by the working month
    const String mijloace =
        "SELECT " +
        Rand({{"PREFIXDOC", "'MF'" + SQL_Cast_AsVarchar()}, {"NRDOC", NrText("M.NRINVENTAR")}, {"DATADOC", "NULL"},
              {"CODLINIESTINSA", "M.CODMIFIX"}, {"PRET", "COALESCE(M1.PRET, 0)"}, {"REST", "M.RESTIMBMF"},
              {"RESTINITIAL", "M.RESTIMBMF"}, {"TIPLINIE", "'S'" + SQL_Cast_AsVarchar()}, {"TERMEN", "NULL"},
              {"PARITATE", "1"}, {"SIMBOL", "'RON'" + SQL_Cast_AsVarchar()}, {"CODSUBUNIT", "G.CODSUBUNIT"},
              {"DEN_SUBUNIT", "S.DEN_SUBUNIT"}}) +
        ", 36 TIPDOC, NULL SIMBCONTIMB, 0 UM1, 0.0 CantUMS, 0.0 RestInitialUMS, 0.0 PreluatUMS \n"
        " FROM MIFIX M, MIFIX1 M1, NIRSTOC NS, NIR, NGEST G, NSUBUNIT S \n WHERE COALESCE(M.CODMIFIXIMB, 0) = " +
        mifix +
        " AND M1.CODMIFIX = M.CODMIFIX AND M1.ANSTART * 12 + M1.LUNASTART = (SELECT MAX(MX.ANSTART * 12 + "
        "MX.LUNASTART) FROM MIFIX1 MX WHERE MX.CODMIFIX = M.CODMIFIX AND MX.ANSTART * 12 + MX.LUNASTART <= " +
        IntToStr(lunaLucru) +
        ") AND NS.CODNIRSTOC = M1.CODNIRSTOC AND NIR.CODNIR = NS.CODNIR AND G.CODGEST = NIR.GEST AND S.CODSUBUNIT = "
        "G.CODSUBUNIT AND " +
        RestIntrat("M.RESTIMBMF", "M.CODMIFIX", "TMP_IMBMIFIXLINK_INITIAL", "CODMIFIX", "<>");
    // The asset branch uses plain joins, so an asset without a monthly record, stock entry or
    // store is not returned. Its two dates are bare NULLs and rely on the other branches for the
    // column type.
    return "/* V_IMBUNATATIRI_MIFIX */ " + intrari + " UNION ALL \n" + iesiri + " UNION ALL \n" + note + " UNION ALL \n" + mijloace;
}
