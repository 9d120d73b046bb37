// Source views of internal production orders and service orders: what production consumes (the materials of the
// order lines, the ordered product where the line consumes it, every line of car-service orders) and what it hands
// over (finished products and residues). A row is one material line of an order line; its rest is what is still to
// be consumed or handed over. The production views read the session's copies of the management unit's orders,
// which the server prepares first.
#include "documents/inputs/NIntrariDB.h"
#include "documents/linesources/SelAvizCmd.h"
#include "documents/linesources/SelAvizCmdRand.h"
#include "documents/linesources/SelAvizCmdSql.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

using namespace selaviz;

namespace
{
// A text column (a cast on PostgreSQL).
String TextSql(const String &Expr) { return Expr + SQL_Cast_AsVarchar(); }

// A null or zero parity counts as 1, so the quantities divided by it neither fail nor turn null.
String Parit(const String &Alias) { return "COALESCE(NULLIF(" + Alias + ".PARITATE, 0), 1)"; }

// The source-line row with the production views' own unit column in the place of UMSEC.
String RandProductie(const TValoriRand &Valori)
{
    // The search text includes the surrounding blanks and the comma, so it matches the column
    // alias and not longer names such as UMSECSURSA. With no flags only the first occurrence is
    // replaced, and the columns the views append afterwards, C1.UMSEC among them, are not touched.
    return StringReplace(Rand(Valori), " UMSEC, ", " CODUM1, ", {});
}

// The client order behind an internal-order line and its client, through the server's functions.
String DocComCli() { return "COALESCE(" + SQL_GET("PKG_LIST_BASE_UTILS.GetDocComCli", "C1.CODCOMANDA1") + ", ' ')"; }
// A missing client becomes a single blank, so the column is not null in the branches that use it.
String PartComCli() { return "COALESCE(" + SQL_GET("PKG_LIST_BASE_UTILS.GetPartComCli", "C1.CODCOMANDA1") + ", ' ')"; }

// The name of the article's unit.
String DenUMArticol() { return "(SELECT NX.DEN_UM FROM NUM NX WHERE NX.CODUM = A.CODUM)"; }

// The columns every production and service view gives a material line.
TValoriRand ColoaneMaterial()
{
    // These expressions rely on fixed aliases, so each view's FROM has to define C, C1, MAT, O, A,
    // M, S, PROD, UC1, NART1LUNA and NTVALUNA. Columns that differ between views or branches, such
    // as PRET, REST and DENUM, are added by the caller through Cu. PRELUAT starts at 0.0 because
    // nothing is taken yet.
    return {{"PREFIXDOC", "C.PREFIXDOC"}, {"NRDOC", "C.NRDOC"}, {"DATADOC", "C.DATADOC"},
            {"NIVEL", "(1 + COALESCE(C1.NIVEL, 0))"}, {"CODLINIESTINSA", "MAT.CODCMDPRODMAT"},
            {"CODDOC", "MAT.CODCMDPRODMAT"}, {"CODOBIECT", "MAT.CODOBIECT"}, {"PRELUAT", "0.0"},
            {"PROCTVA", "NTVALUNA.PROCENT"}, {"TIPLINIE", TipLinie("A.TIPARTICOL", true)},
            {"CONTSERVICIU", "A.CONTSERVICIU"}, {"ARETG", "A.ARETG"}, {"CERTIFICAT", "A.CERTIFICAT"},
            {"RELATIEUM1", "A.RELATIEUM1"}, {"CODTVA", "NART1LUNA.CODTVA"}, {"CODACCIZE", "NART1LUNA.CODACCIZE"},
            {"CODTAXA1", "NART1LUNA.CODTAXA1"}, {"CODTAXA2", "NART1LUNA.CODTAXA2"}, {"CODLOCATIE", "C.CODLOCATIE"},
            {"OBSDOC", "C.OBS"}, {"NRI", "C.NRI"}, {"OBSARTICOL", "C1.OBS"}, {"SIMBOL", "M.SIMBOL"},
            {"DENOBIECT", "O.DENUMIRE"}, {"ZILEART", "O.TERMENPLATA"}, {"INDEXLOCAL", SQL_RowNum()},
            {"CODINTERN", "O.CODINTERN"}, {"CODEXTERN", "O.CODEXTERN"}, {"ROTVALUTA", "O.ROTVALUTA"},
            {"CODCOMANDA1", "C1.CODCOMANDA1"}, {"D1", "MAT.D1"}, {"D2", "MAT.D2"}, {"D3", "MAT.D3"},
            {"PRODUS", "PROD.DENUMIRE"}, {"CODSUBUNIT", "S.CODSUBUNIT"}, {"DEN_SUBUNIT", "S.DEN_SUBUNIT"},
            {"PARITATE", "UC1.PARITATE"}};
}

// The order filter of FDoarComanda: 0, an order code, or minus an order number.
String Filtru(int64_t DoarComanda, const String &Zero, const String &Inainte, const String &Cod, const String &Dupa)
{
    // Inainte and Dupa let each view fit the condition into its own WHERE, with AND before it,
    // after it or not at all. For zero the caller supplies the whole text, which must keep the SQL
    // valid at that spot.
    if (DoarComanda == 0)
        return Zero;
    if (DoarComanda > 0)
        return Inainte + Cod + " = " + IntToStr(DoarComanda) + Dupa;
    // The sign tells the two meanings apart: 40 selects the order whose code is 40, while -125
    // selects orders numbered 125.
    return Inainte + "C.NrDoc = " + IntToStr(-DoarComanda) + Dupa;
}

// The open orders of the management unit up to the working month and the document's date.
// The extension fragments of the internal order (header and lines) and of the client order behind it, under the
// aliases CI, CI1, XCI and XCI1 followed by Sufix.
void SuplProductie(TESelAvizCmd &E, const String &Sufix)
{
    // Each call fills a pair of members, a list of columns and the joins they need, so a view that
    // adds one must add the other. The joins were built for the aliases C, C1, CLI and CLI1, and
    // have to stand after the joins that introduce those.
    E.GetCampuriSupl("CodComanda", "CI" + Sufix, "ComandI", "C", "Comanda", E.CampuriComandaSupl, E.FromComandaSupl,
                     "");
    E.GetCampuriSupl("CodComanda1", "CI1" + Sufix, "ComandI1", "C1", "Comanda1", E.CampuriComandaSupl1,
                     E.FromComandaSupl1, "");
    E.GetCampuriSupl("CodComanda", "XCI" + Sufix, "ComandC", "CLI", "Comanda", E.XCampuriComandaSupl,
                     E.XFromComandaSupl, "");
    E.GetCampuriSupl("CodComanda1", "XCI1" + Sufix, "ComandC1", "CLI1", "Comanda1", E.XCampuriComandaSupl1,
                     E.XFromComandaSupl1, "");
}

String CondComandaDeschisa(const String &AnLuna, int32_t Gestiune, TDateTime DataRef)
{
    // Year and month are folded into one number so that months compare across years: March 2024 is
    // 2024 * 12 + 3 = 24291. AnLuna must be on the same scale. The text ends in AND, so another
    // condition has to follow it.
    return " COALESCE(C.INCHISA, 0) = 0 AND \n C.AN * 12 + C.LUNA <= " + AnLuna + " AND \n C.CODGEST = " +
           IntToStr(Gestiune) + " AND \n C.DATADOC <= " + DataSql(DataRef) + " AND \n";
}
} // namespace

// Builds the consumption view from two branches: the product rows of the order lines together with
// car-service lines, and the materials. Calling it is not free of effects, since it also runs the
// server's preparation for the chosen management unit, month and date.
String TESelAvizCmd::V_COMENZI_PRODUCTIE()
{
    SuplIndex = 0;
    if (Constanta("VitBCCmdExt") != 2)
        SuplProductie(*this, "_QWXZ");

    // This filter comes last but one in the WHERE and therefore brings its own leading AND; "and
    // 1=1" is the neutral form for no chosen order.
    String filtru = Filtru(FDoarComanda, " and 1=1 \n", " AND ", "C1.CODCOMANDA", " \n");
    // With no order chosen, the generator's selection takes its place: the order lines that the
    // current user has in manevra_notecredit. The user condition keeps apart the selections of
    // different users.
    if (FDoarComanda == 0 && FromGenerator)
        filtru += " AND EXISTS (select tmp.codobiect from manevra_notecredit TMP where MAT.CodComanda1 = "
                  "TMP.CodObiect and TMP.UserID = " +
                  IntToStr(g_UserID()) + ") \n";

    // the material's share of the programmed quantity not yet consumed
    const String restProgramat =
        "(PF1.CANTPROGRAMAT / NULLIF(C1.CANTACCEPTAT, 0) * MAT.CANT - COALESCE((SELECT SUM(IPL.CANT) FROM "
        "IESPRODLINK IPL WHERE IPL.CODPROGRAMF1 = PF1.CODPROGRAMF1 AND IPL.CODCMDPRODMAT = MAT.CODCMDPRODMAT), 0))";
    // If 50 of 200 accepted pieces are programmed and the line needs 80 of a material, its share
    // is 50 / 200 * 80 = 20; with 12 already issued, 8 remain. A share used up exactly stays
    // listed only if TMP_IESPRODLINK_INITIAL has it for the same programme. An accepted quantity
    // of 0 makes the expression null, which meets neither condition.
    const String condProgramat = " AND ((" + restProgramat + " > 0) OR (" + restProgramat +
                                 " = 0 AND EXISTS (SELECT TI.CODCMDPRODMAT FROM TMP_IESPRODLINK_INITIAL TI WHERE "
                                 "TI.CODCMDPRODMAT = MAT.CODCMDPRODMAT AND TI.CODPROGRAMF1 = PF1.CODPROGRAMF1))) \n";
    String rest2, rest1;
    if (UsePF)
        rest2 = rest1 = condProgramat;
    else
        rest2 = " AND ((MAT.REST > 0 AND (C.TipDoc = 92 or MAT0.Rest <> 0 or c1.consum = 2))OR((MAT.REST = 0)AND"
                " (MAT.CODCMDPRODMAT IN( SELECT CODCMDPRODMAT FROM TMP_IESPRODLINK_INITIAL)))) \n";
    // Overrides whichever rest conditions were chosen above, so lines with nothing left are listed
    // too. It has to come after them.
    if (FPrelCmdFacturate && FromGenerator)
        rest2 = rest1 = " AND 1 = 1 \n";

    // Runs immediately, while the select is only being put together, because MAN_COMANDA and
    // MAN_CMDPRODMAT must be filled before the returned text is opened. A later change of month,
    // date or management unit needs a new call of this method, not just a reopening of the old
    // text.
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_COMANDA.PREPARE_MAN_COMENZI_PRODUCTIE(" +
                                           IntToStr(FPartGestSubunit) + "," + AnLunaLucru + ",'" +
                                           FormatDateTime("dd.mm.yyyy", DataRef) + "'); END;");

    // PostgreSQL has no TO_CHAR for a number without a format, hence the cast there.
    const String nrCli = Quelvar_POSTGRES ? "CLI.NRDOC" + SQL_Cast_AsVarchar() : String("TO_CHAR(CLI.NRDOC)");
    auto ramura = [&](int Nr)
    {
        // The programmed rest is converted by the parity of the order line's unit. Otherwise only
        // the first branch converts, by the article's main secondary-table unit: a rest of 24 with
        // parity 12 shows as 2. The second branch shows the material's rest unconverted. REST and
        // RESTINITIAL start from the same expression.
        const String restRand = UsePF ? "ROUND(" + restProgramat + " / " + Parit("UC1") + ", 7)"
                                : Nr == 1 ? "ROUND(MAT.REST / " + Parit("U1") + ", 7)"
                                          : String("MAT.REST");
        // The unit columns must agree with how the rest was computed: the first branch names the
        // U1 unit and marks it with UMSECSURSA 1, the second names the article's unit with 0.
        // DivCantUM1 is how many base units go into one UM1 unit, 30 / 6 = 5 for example, and 0
        // when CANTUM1 is null or zero.
        String s =
            "SELECT " +
            RandProductie(Cu(
                ColoaneMaterial(),
                {{"PRET", "MAT.PRET"}, {"CANTACCEPTAT", UsePF ? "PF1.CANTPROGRAMAT" : "MAT.CANT"}, {"REST", restRand},
                 {"RESTINITIAL", restRand}, {"UMSEC", "U1.CODUM1"}, {"DENUM", Nr == 1 ? "U1.DEN_UM1" : "U.DEN_UM"},
                 {"DENUMPRINCIPALA", Nr == 1 ? String("U1.DEN_UM1") : DenUMArticol()},
                 {"TERMEN", UsePF ? "PF1.TERMEN" : "C1.TERMEN"}, {"MONEDAAVIZ", "C.MONEDA"},
                 {"CURSAVIZ", Nr == 1 ? TextSql(nrCli + " || '/' || TO_CHAR(CLI.DATADOC, 'DD.MM.YYYY')")
                                      : TextSql(DocComCli())},
                 {"DENAGENT", Nr == 1 ? String("P.DEN_PART") : TextSql(PartComCli())}, {"CodExtCli", "PROD.CODEXTERN"},
                 {"Beneficiar", "C.SERIADOC"}, {"DenLaPartener", "PROD.CODINTERN"}})) +
            ", " + (Nr == 1 ? "1" : "0") + " UMSECSURSA, C1.CODANALIZANOD, " +
            (Nr == 1 ? String("0") : String("CASE WHEN COALESCE(MECHIV.NR, 0) > 0 THEN PRODMAT.CODMAT ELSE 0 END")) +
            " MATECHIV, MAT.CANTUM1 CantUMS, 0.0 PreluatUMS, MAT.CANTUM1 RestInitialUMS, A.UM1, UMS.DEN_UM DenUMS, "
            "L.NRDOC NrDocLans, C1.CODCENTRU CodCentru, " +
            (UsePF ? String("PF1.CODPROGRAMF1") : String("0")) +
            " CODPROGRAMF1, C.TIPDOC, CLI1.CODCOMANDA1 CODCMDCLI1, C1.INDEXLOCAL INDEXCMDINT1, CASE WHEN "
            "COALESCE(MAT.CANTUM1, 0) <> 0 THEN MAT.CANT / MAT.CANTUM1 ELSE 0 END DivCantUM1, CLI.NRI ccNRI \n" +
            CampuriComandaSupl + CampuriComandaSupl1 + XCampuriComandaSupl + XCampuriComandaSupl1 +
            " FROM MAN_COMANDA C \n INNER JOIN COMANDA1 C1 ON C1.CODCOMANDA = C.CODCOMANDA \n"
            " INNER JOIN MAN_CMDPRODMAT MAT ON MAT.CODCOMANDA1 = C1.CODCOMANDA1 \n"
            " INNER JOIN NARTOBJ O ON O.CODOBIECT = MAT.CODOBIECT \n INNER JOIN NUM1 UC1 ON UC1.CODUM1 = C1.UMSEC \n"
            " INNER JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n"
            // a car-service line has no product row: it is its own, once (any of its lines would repeat the row)
            " INNER JOIN MAN_CMDPRODMAT MAT0 ON MAT0.CODCOMANDA1 = C1.CODCOMANDA1 AND " +
            (Nr == 1 ? String("(MAT0.TIP = 0 or C.TIPDOC = 92 AND MAT0.CODCMDPRODMAT = MAT.CODCMDPRODMAT)")
                     : String("MAT0.TIP = 0")) +
            " \n INNER JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA \n INNER JOIN NUM U ON U.CODUM = A.CODUM \n"
            " INNER JOIN NUM1 U1 ON U1.CODUM = U.CODUM AND COALESCE(U1.SECUNDARA, 0) = 0 \n"
            " INNER JOIN NARTOBJ PROD ON PROD.CODOBIECT = C1.CODOBIECT \n";
        // An inner join: order lines without a programme disappear, and a line with several
        // programmes gives a row for each, told apart by CODPROGRAMF1.
        if (UsePF)
            s += " INNER JOIN PROGRAMF1 PF1 ON PF1.CODCOMANDA1 = C1.CODCOMANDA1 \n";
        // The equivalents are counted per material before joining, so a material with three of
        // them still gives one row. MATECHIV then carries the material's code only if the count is
        // above 0.
        if (Nr == 2)
            s += " LEFT JOIN PRODMAT ON MAT.CODPRODMAT = PRODMAT.CODMAT \n"
                 " LEFT JOIN (SELECT E.CODMAT, COUNT(*) NR FROM PRODMATECHIV E GROUP BY E.CODMAT) MECHIV ON "
                 "MECHIV.CODMAT = PRODMAT.CODMAT \n";
        // Launches and client orders are optional, so they are left joined and an order without
        // them still appears. The order of the pieces matters: CLI1 is reached through CMDLINK,
        // CLI through CLI1, and the client-order extension joins follow the alias they were built
        // on.
        s += " LEFT JOIN NUM UMS ON UMS.CODUM = A.UM1 \n"
             " LEFT JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n"
             " LEFT JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n"
             " LEFT JOIN LANSARE1 L1 ON L1.CODCMD1 = C1.CODCOMANDA1 \n"
             " LEFT JOIN LANSARE L ON L.CODLANSARE = L1.CODLANSARE \n" +
             FromComandaSupl1 + FromComandaSupl +
             " LEFT JOIN NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA, 0) \n"
             " LEFT JOIN CMDLINK ON CMDLINK.CODCOMANDA1 = C1.CODCOMANDA1 \n"
             " LEFT JOIN COMANDA1 CLI1 ON CLI1.CODCOMANDA1 = CMDLINK.CODLINIECOMANDA \n" +
             XFromComandaSupl1 + " LEFT JOIN COMANDA CLI ON CLI.CODCOMANDA = CLI1.CODCOMANDA \n" + XFromComandaSupl +
             " LEFT JOIN NPART P ON P.CODPART = CLI.PARTENER \n";
        // The first branch needs PRODMAT only for the TIP test in its WHERE. Being a left join, it
        // leaves that TIP null for lines without a recipe material, and the COALESCE there lets
        // them pass.
        if (Nr == 1)
            s += " LEFT JOIN PRODMAT ON MAT.CODPRODMAT = PRODMAT.CODMAT \n";
        s += " WHERE \n";
        // Consum decides what an order line uses up: 1 takes the lines with TIP 1, 2 takes
        // everything except TIP 2. Joined with TIP = 0, this means the first branch shows a
        // product only for Consum 2, apart from type 92 orders, which skip these tests.
        if (Nr == 1)
            s += " (C.TipDoc = 92 or ((C1.Consum = 1 AND MAT.TIP = 1) OR (MAT.TIP <> 2 AND C1.Consum = 2))) AND \n"
                 " COALESCE(PRODMAT.TIP,0)<>6 AND \n (C.TipDoc = 92 or MAT.TIP = 0) \n";
        else
            s += " ((C1.Consum = 1 AND MAT.TIP = 1) OR (MAT.TIP <> 2 AND C1.Consum = 2))AND \n"
                 " COALESCE(PRODMAT.TIP,0)<>6 AND \n MAT.TIP > 0 \n";
        return s + filtru + (Nr == 1 ? rest2 : rest1);
    };
    // UNION ALL matches columns by position and removes no duplicates. One lambda writes both
    // branches, so a new column lands at the same place in each, but its type must suit both as
    // well.
    return "/* V_COMENZI_PRODUCTIE */ " + ramura(1) + " UNION ALL \n" + ramura(2);
}

// The hand-over counterpart: finished products come from the first branch, residues from the
// second. It supplies the columns the automatic pricing reads, among them REZIDUU, PUCORELAT and
// CODPRODCOMP.
String TESelAvizCmd::V_COMENZI_PRODUCTIE_INTR()
{
    SuplIndex = 0;
    if (Constanta("VitNPCmdExt") != 2)
        SuplProductie(*this, "");
    // No AND on either side here, because the text is placed inside the parentheses of the rest
    // condition; hence the plain 1 = 1 when no order is chosen.
    const String filtru = Filtru(FDoarComanda, " 1 = 1 ", "", "C1.CODCOMANDA", "");
    // Here the programmed quantity itself is what must be handed over, not a material's share of
    // it: 50 programmed less 30 already linked in INTRPRODLINK leaves 20.
    const String restProgramat = "(PF1.CANTPROGRAMAT - COALESCE((SELECT SUM(IPL.CANT) FROM INTRPRODLINK IPL WHERE "
                                 "IPL.CODPROGRAMF1 = PF1.CODPROGRAMF1 AND IPL.CODLINIECOMANDA = MAT.CODCMDPRODMAT), 0))";
    String rest;
    // A scrap note lists lines whatever their rest, and the order filter is dropped with it. In
    // the other two cases the filter applies only to lines with something left; lines with rest 0
    // are kept if the initial-link table holds them, even when they belong to another order.
    if (IntrariDB && IntrariDB->NotaDeRebut())
        rest = " 1 = 1 \n";
    else if (UsePF)
        rest = " ((" + restProgramat + " > 0 AND " + filtru + ") OR (" + restProgramat +
               " = 0 AND EXISTS (SELECT TI.CODLINIECOMANDA FROM TMP_INTRPRODLINK_INITIAL TI WHERE TI.CODLINIECOMANDA = "
               "MAT.CODCMDPRODMAT AND TI.CODPROGRAMF1 = PF1.CODPROGRAMF1))) \n";
    else
        rest = " ((MAT.REST > 0 and " + filtru +
               ")OR(COALESCE(MAT.REST, 0) = 0)AND (MAT.CODCMDPRODMAT IN( SELECT CODLINIECOMANDA FROM "
               "TMP_INTRPRODLINK_INITIAL))) \n";

    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_COMANDA.PREPARE_MAN_COMENZI_PRODUCTIE(" +
                                           IntToStr(FPartGestSubunit) + "," + AnLunaLucru + ",'" +
                                           FormatDateTime("dd.mm.yyyy", DataRef) + "'); END;");

    // With 2, prices come from the recipe, and the currency joined as M must then be the recipe's
    // as well, otherwise a price would be converted at the wrong rate. GetPretPreluat tests the
    // same constant before it converts prices for document type 7.
    const bool pretReteta = Constanta("PrelPretNP") == 2;
    // The mask pads the number with blanks on the left, which TRIM removes before the date is
    // appended.
    const String nrCli = "TRIM(TO_CHAR(CLI.NRDOC, '99999999999999999'))";
    const String comune = CondComandaDeschisa(AnLunaLucru, FPartGestSubunit, DataRef);
    auto ramura = [&](int Nr)
    {
        // Unlike in the consumption view, both branches divide by the parity of the order line's
        // unit UC1, with or without programmes: a rest of 36 with parity 12 gives 3.
        const String restRand = "ROUND(" + (UsePF ? restProgramat : String("MAT.REST")) + " / " + Parit("UC1") + ", 7)";
        // A product takes its price from the order line or the recipe header, a residue from its
        // own material line or from the recipe's residue entry.
        const String pret = pretReteta ? (Nr == 1 ? "PC.PRETVALUTA" : "REZ.PRET") : (Nr == 1 ? "C1.PU" : "MAT.PRET");
        // PUCORELAT holds the price of the material line, which BPretCmdClick copies into PRET.
        // CODPRODCOMP is the order line's recipe, passed on by the consumption-based price rules.
        // CodBanca is a constant 0, so the rate lookup has no actual bank to go by.
        String s =
            "SELECT " +
            RandProductie(Cu(
                ColoaneMaterial(),
                {{"TIPLINIE", "(" + TipLinie("A.TIPARTICOL", false) + ")" + SQL_Cast_AsVarchar()},
                 {"PRET", pret}, {"CANTACCEPTAT", UsePF ? "PF1.CANTPROGRAMAT" : "MAT.CANT"}, {"REST", restRand},
                 {"RESTINITIAL", restRand}, {"UMSEC", Nr == 1 ? "UC1.CODUM1" : "U1.CODUM1"},
                 {"DENUM", Nr == 1 ? "UC1.DEN_UM1" : "U.DEN_UM"},
                 {"DENUMPRINCIPALA", Nr == 1 ? String("UC1.DEN_UM1") : DenUMArticol()},
                 {"TERMEN", UsePF ? "PF1.TERMEN" : "C1.TERMEN"}, {"MONEDAAVIZ", "M.CODMONEDA"},
                 {"CURSAVIZ", Nr == 1 ? TextSql(nrCli + " || '/' || TO_CHAR(CLI.DATADOC, 'DD.MM.YYYY')")
                                      : TextSql(DocComCli())},
                 {"DENAGENT", TextSql("COALESCE(PART.DEN_PART, NG.DEN_GEST)")}, {"REZIDUU", "MAT.REZIDUU"},
                 {"MAT_D1", "MAT.D1"}, {"MAT_D2", "MAT.D2"}, {"MAT_D3", "MAT.D3"}, {"Beneficiar", "C.SERIADOC"},
                 {"PUCORELAT", "MAT.PRET"}, {"CODPRODCOMP", "C1.CODRETETA"}})) +
            ", " + (Nr == 1 ? "1" : "0") +
            " UMSECSURSA, C1.CODANALIZANOD, C1.ACCEPTUM1 CantUMS, C1.ACCEPTUM1 RestInitialUMS, 0.0 PreluatUMS, "
            "A.UM1, UMS.DEN_UM DenUMS, L.NRDOC NrDocLans, C1.UMSEC, 0 CodBanca, " +
            (UsePF ? String("PF1.CODPROGRAMF1") : String("0")) +
            " CODPROGRAMF1, CLI1.OBS OBSCLI1, CLI.NRDOC NRCMDCLI, CLI1.CODCOMANDA1 CODCMDCLI1, C1.CODCENTRU, "
            "C1.INDEXLOCAL INDEXCMDINT1 \n" +
            CampuriComandaSupl + CampuriComandaSupl1 + XCampuriComandaSupl + XCampuriComandaSupl1 +
            " FROM MAN_CMDPRODMAT MAT \n INNER JOIN NARTOBJ O ON O.CODOBIECT = MAT.CODOBIECT \n"
            " INNER JOIN COMANDA1 C1 ON C1.CODCOMANDA1 = MAT.CODCOMANDA1 \n"
            " INNER JOIN MAN_COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA \n"
            " INNER JOIN PRODCOMP PC ON PC.CODPRODCOMP = C1.CODRETETA \n INNER JOIN NUM1 UC1 ON UC1.CODUM1 = C1.UMSEC \n"
            " INNER JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n INNER JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA \n"
            " INNER JOIN NUM U ON U.CODUM = A.CODUM \n INNER JOIN NARTOBJ PROD ON PROD.CODOBIECT = C1.CODOBIECT \n";
        // DENAGENT falls back on the management unit's name when there is no client, so both
        // branches need NG. Here it is an inner join, in the second branch a left one.
        if (Nr == 1)
            s += " INNER JOIN NGEST NG ON NG.CODGEST = C.CODGEST \n";
        if (UsePF)
            s += " INNER JOIN PROGRAMF1 PF1 ON PF1.CODCOMANDA1 = C1.CODCOMANDA1 \n";
        // CODPRODMAT is matched against PRODREZ only for TIP 2. The test sits in the join and not
        // in the WHERE, so lines of other types stay in the result with an empty REZ instead of
        // being dropped.
        s += " LEFT JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n"
             " LEFT JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n"
             " LEFT JOIN PRODREZ REZ ON MAT.CODPRODMAT = REZ.CODREZ and MAT.TIP = 2 \n"
             " LEFT JOIN LANSARE1 L1 ON L1.CODCMD1 = C1.CODCOMANDA1 \n"
             " LEFT JOIN LANSARE L ON L.CODLANSARE = L1.CODLANSARE \n LEFT JOIN NUM UMS ON UMS.CODUM = A.UM1 \n"
             " LEFT JOIN NUM1 U1 ON U1.CODUM = U.CODUM AND COALESCE(U1.SECUNDARA, 0) = 0 \n"
             " LEFT JOIN NMONEDE M ON M.CODMONEDA = " +
             String(pretReteta ? "COALESCE(PC.CODMONEDA, 0)" : "COALESCE(C.MONEDA, 0)") +
             " \n LEFT JOIN CMDLINK ON CMDLINK.CODCOMANDA1 = C1.CODCOMANDA1 \n"
             " LEFT JOIN COMANDA1 CLI1 ON CLI1.CODCOMANDA1 = CMDLINK.CODLINIECOMANDA \n"
             " LEFT JOIN COMANDA CLI ON CLI.CODCOMANDA = CLI1.CODCOMANDA \n"
             " LEFT JOIN NPART PART ON PART.CODPART = CLI.PARTENER \n";
        if (Nr == 2)
            s += " LEFT JOIN NGEST NG ON NG.CODGEST = C.CODGEST \n";
        // Consum 1 hands over everything except TIP 1, Consum 2 only TIP 2, since there the
        // product itself is consumed. As the first branch asks for TIP 0 and the second for TIP
        // above 0, no line appears in both. Transaction type 0 leaves the service orders to
        // V_COMENZI_SERVICII_INTR.
        s += FromComandaSupl + FromComandaSupl1 + XFromComandaSupl + XFromComandaSupl1 + " WHERE \n" +
             " ((MAT.TIP = 2 AND C1.Consum = 2) OR (MAT.Tip <> 1 AND C1.Consum = 1))AND \n"
             " C.TIPDOC = 53 AND COALESCE(C.TIPTRANZACTIE,0) = 0 AND \n" +
             comune + (Nr == 1 ? " C.OPERAT = 1 AND C.ANULAT = 0 AND MAT.TIP = 0 AND \n"
                               : " C.OPERAT = 1 AND C.ANULAT = 0 AND MAT.Tip > 0 AND \n");
        // The conditions before it end in AND, so the rest condition must come last and closes the
        // WHERE.
        return s + rest;
    };
    return "/* V_COMENZI_PRODUCTIE_INTR */ " + ramura(1) + " UNION ALL \n" + ramura(2);
}

// Service orders are type 53 with transaction type 1. This view reads CMDPRODMAT and COMANDA
// directly, so there is no preparation call, and the conditions on month, date and management unit
// do the selecting.
String TESelAvizCmd::V_COMENZI_SERVICII_INTR()
{
    SuplIndex = 0;
    SuplProductie(*this, "");
    // Stands between two other conditions, so it ends in AND and is empty when no order is chosen.
    const String filtru = Filtru(FDoarComanda, String(), " ", "C.CODCOMANDA", " AND \n");
    // AND binds tighter than OR: a line with something left passes at once. A line with rest 0
    // needs both an entry in the initial-link table and either no equipment link or the one whose
    // U2 row names this very order line.
    const String rest = " ((MAT.REST > 0)OR(COALESCE(MAT.REST, 0) = 0)AND((COALESCE(U2C.codutilaj2c,0) = 0) or "
                        "(COALESCE(U2C.codutilaj2c,0) > 0 and C1.CodComanda1 = U2.CodComanda1))AND  "
                        "(MAT.CODCMDPRODMAT IN ( SELECT CODLINIECOMANDA FROM TMP_INTRPRODLINK_INITIAL))) \n";
    const String comune = CondComandaDeschisa(AnLunaLucru, FPartGestSubunit, DataRef);
    auto ramura = [&](int Nr)
    {
        // An order line without a unit finds no UC1, and Parit then turns the null parity into 1,
        // leaving the rest unchanged.
        const String restRand = Nr == 1 ? "ROUND(MAT.REST / " + Parit("UC1") + ", 7)" : String("MAT.REST");
        // CANTACCEPTAT is the quantity per accepted unit: 30 on an order line of 10 gives 3. A
        // null or zero accepted quantity divides by 1, which leaves 30.
        String s =
            "SELECT " +
            RandProductie(Cu(
                ColoaneMaterial(),
                {{"PRET", "MAT.PRET"}, {"CANTACCEPTAT", "ROUND(MAT.CANT / COALESCE(NULLIF(C1.CANTACCEPTAT, 0), 1), 7)"},
                 {"REST", restRand}, {"RESTINITIAL", restRand}, {"UMSEC", Nr == 1 ? "UC1.CODUM1" : "U1.CODUM1"},
                 {"DENUM", Nr == 1 ? "UC1.DEN_UM1" : "U.DEN_UM"},
                 {"DENUMPRINCIPALA", Nr == 1 ? String("UC1.DEN_UM1") : DenUMArticol()}, {"TERMEN", "C1.TERMEN"},
                 {"MONEDAAVIZ", "C.MONEDA"}, {"CURSAVIZ", TextSql(DocComCli())}, {"DENAGENT", TextSql(PartComCli())},
                 {"REZIDUU", "MAT.REZIDUU"}, {"MAT_D1", "MAT.D1"}, {"MAT_D2", "MAT.D2"}, {"MAT_D3", "MAT.D3"},
                 {"PUCORELAT", "MAT.PRET"}})) +
            ", " + (Nr == 1 ? "1" : "0") +
            " UMSECSURSA, C1.CODANALIZANOD, C1.ACCEPTUM1 CantUMS, C1.ACCEPTUM1 RestInitialUMS, 0.0 PreluatUMS, "
            "A.UM1, UMS.DEN_UM DenUMS, C1.UMSEC, CLI1.CODCOMANDA1 CODCMDCLI1 \n" +
            CampuriComandaSupl + CampuriComandaSupl1 + XCampuriComandaSupl + XCampuriComandaSupl1 +
            " FROM CMDPRODMAT MAT \n INNER JOIN NARTOBJ O ON O.CODOBIECT = MAT.CODOBIECT \n"
            " INNER JOIN COMANDA1 C1 ON C1.CODCOMANDA1 = MAT.CODCOMANDA1 \n"
            " LEFT JOIN UTILAJE2C U2C ON U2C.CODCOMANDA1 = MAT.CODCOMANDA1 \n"
            " LEFT JOIN UTILAJE2 U2 ON U2.CODUTILAJ2 = U2C.CODUTILAJ2 \n" +
            FromComandaSupl1 +
            " LEFT JOIN NUM1 UC1 ON UC1.CODUM1 = C1.UMSEC \n LEFT JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n"
            " LEFT JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n"
            " LEFT JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n"
            " LEFT JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA \n" +
            FromComandaSupl +
            " LEFT JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA \n LEFT JOIN NUM U ON U.CODUM = A.CODUM \n"
            " LEFT JOIN NUM UMS ON UMS.CODUM = A.UM1 \n"
            " LEFT JOIN NUM1 U1 ON U1.CODUM = U.CODUM AND COALESCE(U1.SECUNDARA, 0) = 0 \n"
            " LEFT JOIN NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA, 0) \n"
            " LEFT JOIN NARTOBJ PROD ON PROD.CODOBIECT = C1.CODOBIECT \n"
            " LEFT JOIN CMDLINK ON CMDLINK.CODCOMANDA1 = C1.CODCOMANDA1 \n"
            " LEFT JOIN COMANDA1 CLI1 ON CLI1.CODCOMANDA1 = CMDLINK.CODLINIECOMANDA \n" +
            XFromComandaSupl1 + " LEFT JOIN COMANDA CLI ON CLI.CODCOMANDA = CLI1.CODCOMANDA \n" + XFromComandaSupl +
            " WHERE \n C.TIPDOC = 53 AND COALESCE(C.TIPTRANZACTIE,0) = 1 AND \n" + comune +
            (Nr == 1 ? " C.OPERAT = 1 AND C.ANULAT = 0 AND MAT.TIP in (0,2) AND C1.Consum = 1 AND \n"
                     : " C.OPERAT = 1 AND C.ANULAT = 0 AND MAT.Tip = 2 and C1.Consum = 2 AND \n");
        // The branches split by Consum: the first takes TIP 0 and 2 for Consum 1, the second TIP 2
        // for Consum 2, so a line can't come from both. The order of the three pieces is fixed by
        // their trailing ANDs, with rest as the one that closes the statement.
        return s + filtru + rest;
    };
    return "/* V_COMENZI_SERVICII_INTR */ " + ramura(1) + " UNION ALL \n" + ramura(2);
}
