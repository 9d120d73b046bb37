// Source views of order lines passed on into other orders (production launch, subunit orders), of the orders
// management units and subunits address to the session's side, and of internal parcels. Each returns the
// source-line row (78 columns at fixed positions) followed by the columns its family needs.
#include "documents/linesources/SelAvizCmd.h"
#include "documents/linesources/SelAvizCmdSql.h"
#include "documents/linesources/SelAvizCmdRand.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

#include <map>

using namespace selaviz;

namespace selaviz
{
namespace
{
// Builds the SQL text of the views that offer open order lines and parcel lines as sources for
// another document. A view names SQL expressions for the columns it knows, Rand spreads them over
// the fixed row in kRand, and the view appends its extra columns, joins and WHERE. The WHERE is a
// chain of fragments ending in AND, so the test for open lines, which has no trailing AND, must
// come last. Branches joined by UNION ALL must keep one column order. The text also reads TMP_
// tables, which must exist when it is run.
struct TColoanaRand
{
    // Used as the column alias exactly as spelled here, while Rand matches it without regard to
    // case.
    const char *Nume;
    // Picks the default for a column the view leaves out. False covers dates too, so a view that
    // omitted DATADOC or TERMEN would get 0.0 there; the views below supply both.
    bool Text;
};

// The row's columns in their order; a text column's default is a blank, a number's 0.
const TColoanaRand kRand[78] = {
    {"PREFIXDOC", true},     {"NRDOC", false},         {"NIVEL", false},         {"DATADOC", false},
    {"CODLINIESTINSA", false}, {"PRET", false},        {"CODOBIECT", false},     {"CANTACCEPTAT", false},
    {"REST", false},         {"RESTINITIAL", false},   {"PRELUAT", false},       {"UMSEC", false},
    {"DENUM", true},         {"PROCTVA", false},       {"TIPLINIE", true},       {"TERMEN", false},
    {"CONTSERVICIU", false}, {"MONEDAAVIZ", false},    {"CURSAVIZ", false},      {"TVAAVIZ", false},
    {"CODTVA", false},       {"CODACCIZE", false},     {"CODTAXA1", false},      {"CODTAXA2", false},
    {"GESTIMPLICITA", false}, {"ADDIM", false},        {"PROCDISC", false},      {"CODLOCATIE", false},
    {"PARITATE", false},     {"AGENT", false},         {"DENAGENT", true},       {"SIMBOL", true},
    {"DENOBIECT", true},     {"ECHIVALENTA", false},   {"CANTECHIVALATA", false}, {"MIFIX", false},
    {"ARETG", false},        {"CERTIFICAT", false},    {"OBSDOC", true},         {"OBSARTICOL", true},
    {"ZILEPLATA", false},    {"DENUMPRINCIPALA", true}, {"GARANTIE", false},     {"CODDOC", false},
    {"PRELDINSTOC", false},  {"ZILEART", false},       {"INDEXLOCAL", false},    {"CODINTERN", true},
    {"CODCOMANDA1", false},  {"D1", false},            {"D2", false},            {"D3", false},
    {"ROTVALUTA", false},    {"CodExtCli", true},      {"REZIDUU", false},       {"RELATIEUM1", false},
    {"MAT_D1", false},       {"MAT_D2", false},        {"MAT_D3", false},        {"TIPTVA", false},
    {"TIPPLATA", false},     {"CADOU", false},         {"PRETPROMO", false},     {"CADOULINK", false},
    {"Beneficiar", true},    {"DenLaPartener", true},  {"UMCORELAT", false},     {"PUCORELAT", false},
    {"CantCorelat", false},  {"ORDINEPRELUARE", false}, {"PRODUS", true},        {"CODEXTERN", true},
    {"CUSTODIE", false},     {"CODPROIECT", false},    {"CODPRODCOMP", false},   {"NRI", true},
    {"CODSUBUNIT", false},   {"DEN_SUBUNIT", true}};
} // namespace

// Appends the view's own expressions behind the base ones without removing duplicates. The
// override works because Rand lets the last entry of a name win: with PRET as "C1.PU" in the base
// and "C1.PU * U1.RAPORT" appended, the row gets the second.
TValoriRand Cu(TValoriRand Baza, std::initializer_list<std::pair<const char *, String>> Alte)
{
    Baza.insert(Baza.end(), Alte.begin(), Alte.end());
    return Baza;
}

// Supplies the expressions common to order lines. They refer to the aliases C, C1, O, A, U1, S,
// NART1LUNA and NTVALUNA, so a view that uses this list must join all eight under those names.
// Rest goes into both REST and RESTINITIAL, so the two start out equal.
TValoriRand ColoaneLinieComanda(const String &Rest)
{
    return {{"PREFIXDOC", "C.PREFIXDOC"}, {"NRDOC", "C.NRDOC"}, {"NIVEL", "COALESCE(C1.NIVEL, 0)"},
            {"DATADOC", "C.DATADOC"}, {"CODLINIESTINSA", "C1.CODCOMANDA1"}, {"PRET", "C1.PU"},
            {"CODOBIECT", "C1.CODOBIECT"}, {"CANTACCEPTAT", "C1.CANTACCEPTAT"}, {"REST", Rest},
            {"RESTINITIAL", Rest}, {"PRELUAT", "0.0"}, {"UMSEC", "C1.UMSEC"}, {"DENUM", "U1.DEN_UM1"},
            {"PROCTVA", "NTVALUNA.PROCENT"}, {"TIPLINIE", TipLinie("A.TIPARTICOL", true)}, {"TERMEN", "C1.TERMEN"},
            {"CONTSERVICIU", "A.CONTSERVICIU"}, {"MONEDAAVIZ", "C.MONEDA"}, {"CODTVA", "NART1LUNA.CODTVA"},
            {"CODACCIZE", "NART1LUNA.CODACCIZE"}, {"CODTAXA1", "NART1LUNA.CODTAXA1"},
            {"CODTAXA2", "NART1LUNA.CODTAXA2"}, {"ADDIM", "C1.ADDIM"}, {"PROCDISC", "C1.PROCDISC"},
            {"CODLOCATIE", "C.CODLOCATIE"}, {"PARITATE", "U1.RAPORT"}, {"DENOBIECT", "O.DENUMIRE"},
            {"ARETG", "A.ARETG"}, {"CERTIFICAT", "A.CERTIFICAT"}, {"OBSDOC", "C.OBS"}, {"OBSARTICOL", "C1.OBS"},
            {"DENUMPRINCIPALA", "U1.DEN_UM1"}, {"CODDOC", "C.CODCOMANDA"}, {"ZILEART", "O.TERMENPLATA"},
            {"INDEXLOCAL", "C1.INDEXLOCAL"}, {"CODINTERN", "O.CODINTERN"}, {"CODCOMANDA1", "C1.CODCOMANDA1"},
            {"D1", "C1.D1"}, {"D2", "C1.D2"}, {"D3", "C1.D3"}, {"ROTVALUTA", "O.ROTVALUTA"},
            {"CODEXTERN", "O.CODEXTERN"}, {"NRI", "C.NRI"}, {"CODSUBUNIT", "C.SUBUNITATEA"},
            {"DEN_SUBUNIT", "S.DEN_SUBUNIT"}};
}

// Walks kRand rather than the given values, so the result has the 78 columns in fixed order
// whatever order the view wrote them in. Given D1 as "C1.D1" it writes "C1.D1 D1"; with MIFIX not
// given it writes "0.0 MIFIX". No comma follows the last column, which is why the callers' extra
// columns begin with one.
String Rand(const TValoriRand &Valori)
{
    // Keys are upper-cased because the row mixes spellings such as CodExtCli and CODEXTERN, and a
    // difference in case must not count as an unknown name.
    std::map<String, String> v;
    // Assignment, unlike insert, replaces an earlier entry of the same name; the overrides added
    // by Cu depend on it.
    for (const auto &p : Valori)
        v[UpperCase(p.first)] = p.second;
    String s;
    for (const TColoanaRand &c : kRand)
    {
        auto it = v.find(UpperCase(c.Nume));
        const String expr = it != v.end() ? it->second : c.Text ? Blanc() : String("0.0");
        s += (s.isEmpty() ? String(" ") : String(", ")) + expr + " " + c.Nume;
        // Used names are taken out, so whatever is left after the loop matches no column of the
        // row and leads to the exception below.
        if (it != v.end())
            v.erase(it);
    }
    // a name outside the row is a slip of the view that wrote it
    if (!v.empty())
        throw Exception("Coloana " + v.begin()->first + " nu face parte din randul sursa");
    return s + " \n";
}

// Gives a divisor that can be neither zero nor null: a RAPORT of 12 stays 12, while 0, or a null
// from an unmatched left join, becomes 1 and leaves the quantity unchanged.
String Paritate(const String &Alias)
{
    return "COALESCE(NULLIF(" + Alias + ".RAPORT, 0), 1)";
}

// Chooses the text for the article's name, with a code and a semicolon in front for kinds 2 and 3.
// Other values, including the 0 of an unset constant, give the plain name. The expression needs
// the alias O.
String DenObiectPrefix(int64_t TipPrefix)
{
    switch (TipPrefix)
    {
    case 2:
        return "O.CODEXTERN || ';' || O.DENUMIRE";
    case 3:
        return "O.CODINTERN || ';' || O.DENUMIRE";
    default:
        return "O.DENUMIRE";
    }
}

// Keeps a line whose rest lies on the side of zero given by Semn, or whose rest is exactly 0 while
// its code is in LinkInitial. Without the second case, a line fully used up by the document being
// edited would vanish from its own chooser. AND binds before OR in SQL, so the inner test holds
// together, and the outer brackets protect the OR from the AND chain in front.
String RestIntrat(const String &Rest, const String &Linie, const String &LinkInitial, const String &CampLink,
                  const char *Semn)
{
    return " ((" + Rest + " " + Semn + " 0)OR(" + Rest + " = 0)AND(" + Linie + " IN( SELECT " + CampLink + " FROM " +
           LinkInitial + "))) ";
}
} // namespace selaviz

namespace
{
// Per source order line, the quantity already passed on into other orders.
String Lansate(bool CuDispozitii)
{
    // UNION ALL is needed below so that equal quantities are not merged: two links of 5 on one
    // line must add up to 10, where a plain UNION would leave 5.
    String s = " LEFT JOIN (SELECT LX.CODLINIECOMANDA, SUM(LX.CANT) CANT FROM (SELECT CL.CODLINIECOMANDA, CL.CANT FROM "
               "CMDLINK CL";
    // what was launched from a delivery disposition made of the client line counts for the client line
    if (CuDispozitii)
        s += " UNION ALL SELECT DL.CODLINIECOMANDA, CL.CANT FROM CMDLINK CL JOIN CMDLIVRLINK DL ON DL.CODCOMANDA1 = "
             "CL.CODLINIECOMANDA";
    // Grouping gives at most one row per order line, so the join cannot multiply lines. A line
    // with no links gets a null CANT, which is why the users of LANSATE.CANT wrap it in COALESCE.
    return s + ") LX GROUP BY LX.CODLINIECOMANDA) LANSATE ON LANSATE.CODLINIECOMANDA = C1.CODCOMANDA1 \n";
}

// Totals the mass of the whole order, not of one line, so lines of the same order show the same
// figure. An article without a mass counts as 0: 10 pieces of mass 2 and 4 pieces without one give
// 20. The total is grouped by order, which keeps the join from multiplying rows.
String Masa()
{
    return " LEFT JOIN (SELECT MX1.CODCOMANDA, SUM(MX1.CANTACCEPTAT * COALESCE(MO.MASA, 0)) MAS FROM COMANDA1 MX1 JOIN "
           "NARTOBJ MO ON MO.CODOBIECT = MX1.CODOBIECT GROUP BY MX1.CODCOMANDA) MASA ON MASA.CODCOMANDA = C.CODCOMANDA \n";
}

// The line's reserved quantity, for its article or for none.
String Rezervat()
{
    // SUM over no rows is null, so the outer COALESCE turns a line without reservations into 0.
    // The subquery refers to C1 and can therefore stand in the column list as well as in the
    // WHERE.
    return "COALESCE((SELECT SUM(RZ.REST) FROM REZERVATS RZ WHERE RZ.CODCOMANDA1 = C1.CODCOMANDA1 AND (RZ.CODOBIECT = "
           "C1.CODOBIECT OR COALESCE(RZ.CODOBIECT, 0) = 0)), 0)";
}

// Tests the quantity not yet passed on, so the query must also join Lansate. With 10 accepted and
// 4 launched the line is open; with 10 launched it stays only if the document was already linked
// to it; with 12 launched it drops out. CondSupl must begin with AND and narrows only the first
// case, so linked lines are kept regardless of it.
String Deschis(const String &CondSupl)
{
    const String rest = "C1.CANTACCEPTAT - COALESCE(LANSATE.CANT, 0)";
    return " ((" + rest + " > 0" + CondSupl + ") OR (" + rest +
           " = 0 AND C1.CODCOMANDA1 IN (SELECT LI.CODLINIECOMANDA FROM TMP_CMDLINK_INITIAL LI))) \n";
}
} // namespace

// Joins up to three branches: client orders, orders from subunits and orders from management
// units. The filters are prepared once, and the branches pick those that apply to them.
String TESelAvizCmd::V_COMENZI_PRODUCTIE_CLIENTI()
{
    SuplComenziClienti("", "");

    // The line's CULANSARE must equal this value, so document kind 53 and the other kinds see
    // separate sets of lines.
    const String tipLansare = FTipDoc == 53 ? "1" : "0";
    // In disposition mode only orders marked 1 qualify; otherwise those marked 0 or 2, with null
    // read as 0.
    const String filtruDL = isDispozitieLivrare ? String(" coalesce(c.displivrare,0) = 1 and ")
                                                : String(" coalesce(c.displivrare,0) in (0,2) and ");
    const int64_t sub = g_Subunitate();
    // When F_AE_AllSubunit is 1 the orders of all subunits are offered. Otherwise a session
    // subunit of 0 or 1 asks for the user's dedicated subunits, and a higher one for the session's
    // own.
    const String filtruSubunit =
        Constanta("F_AE_AllSubunit") == 1 ? String() : CondSubunitate("C.SUBUNITATEA", sub <= 1);
    // Without the flag, a line with nothing left in RESTACCEPTAT is hidden even if it could still
    // be launched. With the flag, whatever Deschis accepts also passes here, so the RESTACCEPTAT
    // condition is in effect lifted.
    const String filtruFacturate =
        FPrelCmdFacturate
            ? String(" (C1.RESTACCEPTAT <> 0 OR C1.CANTACCEPTAT - COALESCE(LANSATE.CANT, 0) > 0 OR C1.CODCOMANDA1 IN "
                     "(SELECT LI.CODLINIECOMANDA FROM TMP_CMDLINK_INITIAL LI)) AND ")
            : String("  C1.RESTACCEPTAT <> 0  AND ");
    // With LansCmdCliCM set to 1, a closed order still offers those lines that have a row in
    // EMULARE1. AND binds before OR, so the EXISTS applies to closed orders alone.
    const String filtruInchisa =
        Constanta("LansCmdCliCM") == 1
            ? String(" (COALESCE(C.INCHISA, 0) = 0 OR COALESCE(C.INCHISA, 0) = 1 AND EXISTS (SELECT E1.CODCOMANDA1 FROM "
                     "EMULARE1 E1 WHERE E1.CODCOMANDA1 = C1.CODCOMANDA1)) AND ")
            : String("  COALESCE(C.INCHISA, 0) = 0  AND ");
    const String filtruMoneda = FMoneda > 0 ? " C.MONEDA = " + IntToStr(FMoneda) + " AND " : String();
    // BancaSitV is consulted only when BancaProdV is 0 or unset; if both are 0, the rate is asked
    // for with bank 0.
    int64_t banca = Constanta("BancaProdV");
    if (banca == 0)
        banca = Constanta("BancaSitV");
    const String curs = SQL_GETCURSREFERINTA("C.MONEDA," + IntToStr(banca) + "," + DataSql(DataRef));
    const String data = " C.DATADOC <= " + DataSql(DataRef) + " AND ";
    const String operat = " C.OPERAT = 1 AND C.ANULAT = 0 AND C1.CULANSARE = " + tipLansare + " AND ";
    // Time for one unit of the recipe: DURATA 90 for CANT 30 gives 3. A missing recipe or a zero
    // CANT gives 0 instead of a division by zero.
    const String durata = "CASE WHEN COALESCE(PC.CANT, 0) = 0 THEN 0 ELSE PC.DURATA / PC.CANT END";

    // Builds one branch: 1 for client orders, 2 for subunit orders, 3 for management-unit orders.
    // The column list is the same in number and order for all three, as UNION ALL requires; only
    // expressions, joins and filters differ.
    auto ramura = [&](int Nr)
    {
        String pret = "C1.PU";
        // With FMoneda 0, an order in currency 3 has its price multiplied by the rate, while one
        // with currency 0 or null keeps it. With a positive FMoneda the currency filter has
        // already left only that currency, so the factor is 1.
        if (Nr == 1)
            pret = "C1.PU * CASE WHEN COALESCE(C.MONEDA, 0) <> " + IntToStr(FMoneda) + " THEN " + curs + " ELSE 1 END";
        const String beneficiar = Nr == 1 ? "PART.DEN_PART" : Nr == 2 ? "SUB.DEN_SUBUNIT" : "NG.DEN_GEST";
        // Turns the unlaunched quantity into the line's own unit: 24 accepted less 6 launched,
        // with a RAPORT of 12, gives 1.5.
        const String rest = "ROUND((C1.CANTACCEPTAT - COALESCE(LANSATE.CANT, 0)) / " + Paritate("U1") + ", 7)";
        // Some columns carry something other than their names suggest: SIMBOL holds the name of
        // the default management unit, MAT_D1 the order's mass, ORDINEPRELUARE the recipe's
        // currency code and PRODUS the document series. Code that reads the row must know this.
        String s =
            "SELECT " +
            Rand(Cu(ColoaneLinieComanda(rest),
                    {{"PRET", pret}, {"GESTIMPLICITA", "A.GESTIMPLICITA"}, {"AGENT", "C.AGENT"},
                     {"DENAGENT", DenAgent()}, {"SIMBOL", "GIMP.DEN_GEST"}, {"ZILEPLATA", "C1.SCADENTA"},
                     {"CodExtCli", Nr == 3 ? String("''") + SQL_Cast_AsVarchar() : String("AG.OBS")},
                     {"RELATIEUM1", "A.RELATIEUM1"}, {"MAT_D1", "MASA.MAS"}, {"Beneficiar", beneficiar},
                     {"DenLaPartener", Nr == 3 ? Blanc() : String("LOC.DEN_LOCALIT")},
                     {"PUCORELAT", "COALESCE(PC.PRET, 0)"}, {"CantCorelat", "COALESCE(PC.PRETVALUTA, 0)"},
                     {"ORDINEPRELUARE", "PC.CODMONEDA"}, {"PRODUS", "C.SERIADOC"}})) +
            ", 1 UMSECSURSA, C1.CODANALIZANOD, " + durata +
            " Durata, C.OBS DenCentru, C1.ACCEPTUM1 CantUMS, C1.ACCEPTUM1 RestInitialUMS, 0.0 PreluatUMS, A.UM1, "
            "UMS.DEN_UM DenUMS, U1.CODUM1 \n" +
            XCampuriComandaSupl + XCampuriComandaSupl1 +
            " FROM COMANDA1 C1 \n INNER JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT \n"
            " INNER JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n"
            " INNER JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n"
            " INNER JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n"
            " INNER JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA \n"
            " INNER JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA \n INNER JOIN NUM1 U1 ON U1.CODUM1 = C1.UMSEC \n";
        if (Nr == 2)
            s += " INNER JOIN NSUBUNIT SUB ON SUB.CODSUBUNIT = C.SUBUNITSURSA \n";
        if (Nr == 3)
            s += " INNER JOIN NGEST NG ON NG.CODGEST = C.CODGEST \n";
        // Branch 3 has no AG and LOC joins, which is why its CodExtCli and DenLaPartener are given
        // as constants above. An expression using these aliases must be kept out of that branch.
        if (Nr != 3)
            s += " LEFT JOIN NAGENDA AG ON AG.CODAGENDA = C.CODLOCATIE \n"
                 " LEFT JOIN NLOCALIT LOC ON LOC.CODLOCALIT = AG.CODLOCALIT \n";
        s += " LEFT JOIN PROIECTNOD PN ON PN.CODPROIECT = C1.CODPROIECT AND COALESCE(PN.NODORIGINAL, 0) = 0 \n"
             " LEFT JOIN PRODCOMP PC ON PC.CODPRODCOMP = PN.CODRETETA \n"
             " LEFT JOIN NARTIMPLICITE IMP ON IMP.CODARTICOL = A.CODARTICOL AND IMP.CODSUBUNIT = " +
             IntToStr(sub) + " \n LEFT JOIN NGEST GIMP ON GIMP.CODGEST = IMP.GESTIMPLICITA \n" + XFromComandaSupl +
             XFromComandaSupl1 +
             " LEFT JOIN NUM UMS ON UMS.CODUM = A.UM1 \n LEFT JOIN NPERS P ON P.CODPERS = C.AGENT \n"
             " LEFT JOIN NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA, 0) \n";
        if (Nr == 1)
            s += " LEFT JOIN NPART PART ON PART.CODPART = C.PARTENER \n";
        // Launches made through a delivery disposition are charged to the client line only in
        // branch 1, and only outside disposition mode.
        s += Masa() + Lansate(Nr == 1 && !isDispozitieLivrare) + " WHERE \n";
        if (Nr == 1)
            s += " C.TIPDOC  in (18,94) AND " + filtruDL + filtruInchisa;
        else if (Nr == 2)
            s += " C.TIPDOC = 44 AND " + filtruDL + filtruInchisa;
        else
            s += " C.TIPDOC = 43 AND COALESCE(C.INCHISA, 0) = 0 AND ";
        s += filtruFacturate + filtruMoneda + data + operat;
        // A subunit order belongs here when the session's subunit is its source, so branch 2 tests
        // SubunitSursa in place of the filter on the order's own subunit.
        s += Nr == 2 ? " C.SubunitSursa = " + IntToStr(sub) + " AND " : filtruSubunit;
        return s + Deschis(String());
    };

    String s = ramura(1);
    // In disposition mode the result is branch 1 alone.
    if (!isDispozitieLivrare)
        s += " UNION ALL \n" + ramura(2) + " UNION ALL \n" + ramura(3);
    return "/* V_COMENZI_PRODUCTIE_CLIENTI */ " + s;
}

// Offers client orders and subunit orders in two branches. Both join with LEFT JOIN, yet the
// conditions on C and C1 in the WHERE still drop lines without an order header.
String TESelAvizCmd::V_COMENZI_SUBUNITATI()
{
    const int64_t sub = g_Subunitate();
    // When set, reserved stock is taken off both the rest shown and the test for open lines, so
    // the two must be changed together.
    const bool faraStoc = Constanta("CmdCliFaraStoc") == 1;
    const String rezervat = faraStoc ? " - " + Rezervat() : String();
    // With 24 accepted, 6 launched, 6 reserved and a RAPORT of 12, the rest is 1.
    const String rest =
        "ROUND((C1.CANTACCEPTAT - COALESCE(LANSATE.CANT, 0)" + rezervat + ") / " + Paritate("U1") + ", 7)";
    // RESTACCEPTAT must differ from 0 in this view even for lines already linked to the document,
    // because this condition stands outside the OR of Deschis.
    const String comune = " COALESCE(C.INCHISA, 0) = 0  AND  C1.RESTACCEPTAT <> 0  AND  C.DATADOC <= " +
                          DataSql(DataRef) + " AND  C.OPERAT = 1 AND C.ANULAT = 0 AND ";
    // reservations taken off: a line is open only while its rest exceeds what is reserved for it
    const String deschis = Deschis(faraStoc ? " AND C1.RESTACCEPTAT > " + Rezervat() : String());

    // The price is multiplied by RAPORT while the rest is divided by it, so the value holds: 18
    // pieces at 2 are 36, and so are 1.5 units of 12 at 24.
    auto ramura = [&](int Nr)
    {
        String s =
            "SELECT " +
            Rand(Cu(ColoaneLinieComanda(rest),
                    {{"PRET", "C1.PU * U1.RAPORT"}, {"GESTIMPLICITA", "A.GESTIMPLICITA"}, {"AGENT", "C.AGENT"},
                     {"DENAGENT", DenAgent()}, {"SIMBOL", "M.SIMBOL"}, {"ZILEPLATA", "C1.SCADENTA"},
                     {"MAT_D1", "MASA.MAS"},
                     {"Beneficiar", Nr == 1 ? String("PART.DEN_PART") : String("SUB.DEN_SUBUNIT")}})) +
            ", 1 UMSECSURSA, 0 CODANALIZANOD, 0 MATECHIV, UMS.DEN_UM DenUMS, C1.ACCEPTUM1 CantUMS, C1.ACCEPTUM1 "
            "RestInitialUMS, 0.0 PreluatUMS, A.UM1, U1.CODUM1 \n"
            " FROM COMANDA1 C1 \n LEFT JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT \n"
            " LEFT JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n"
            " LEFT JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n"
            " LEFT JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n"
            " LEFT JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA \n"
            " LEFT JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA \n LEFT JOIN NUM1 U1 ON U1.CODUM1 = C1.UMSEC \n"
            " LEFT JOIN NPERS P ON P.CODPERS = C.AGENT \n LEFT JOIN NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA, 0) \n" +
            String(Nr == 1 ? " LEFT JOIN NPART PART ON PART.CODPART = C.PARTENER \n"
                           : " LEFT JOIN NSUBUNIT SUB ON SUB.CODSUBUNIT = C.SUBUNITSURSA \n") +
            " LEFT JOIN NUM UMS ON UMS.CODUM = A.UM1 \n" + Masa() + Lansate(false) + " WHERE \n";
        if (Nr == 1)
            s += " C.TIPDOC  in (18,94) AND " + comune + CondSubunitate("C.SUBUNITATEA", sub <= 1);
        else
            s += " C.TIPDOC = 44 AND " + comune + " C.SubunitSursa = " + IntToStr(sub) + " AND ";
        return s + deschis;
    };
    return "/* V_COMENZI_SUBUNITATI */ " + ramura(1) + " UNION ALL \n" + ramura(2);
}

// ---------------------------------------------------------------------------------------------------------------
// Orders from management units and subunits

namespace
{
// Adds a condition only when the named constant is 1; the order must then have FACTURABIL 1, and
// null counts as not approved. Otherwise the empty text leaves the WHERE chain intact.
String Aprobare(const char *Constanta1)
{
    if (Constanta(Constanta1) == 1)
        return " ((COALESCE(C.FACTURABIL, 0) = 1)) AND ";
    return String();
}

// AprobariCmdSub takes precedence over FacturabilCS. Under it an unapproved order still passes if
// it needs no approvals: FACTURABIL 0 with NRMAXAPROBARI 0 is kept, with NRMAXAPROBARI 2 it is
// left out.
String AprobareSubunit()
{
    if (Constanta("AprobariCmdSub") == 1)
        return " ((COALESCE(C.FACTURABIL, 0) = 1) OR (COALESCE(C.FACTURABIL, 0) = 0 AND COALESCE(C.NRMAXAPROBARI, 0) = "
               "0)) AND ";
    return Aprobare("FacturabilCS");
}

// The columns the three views fill alike; Rest, the principal unit, the document note, the beneficiary and the
// unit relation are each view's own.
String RandComenzi(const String &Rest, const String &DenUMPrincipala, const String &ObsDoc, const String &Beneficiar,
                   const String &RelatieUM1)
{
    // The overrides sit on top of the common order columns, so the callers must also join NMONEDE
    // as M, besides the aliases ColoaneLinieComanda needs.
    return Rand(Cu(ColoaneLinieComanda(Rest), {{"SIMBOL", "M.SIMBOL"}, {"OBSDOC", ObsDoc},
                                               {"DENUMPRINCIPALA", DenUMPrincipala}, {"RELATIEUM1", RelatieUM1},
                                               {"Beneficiar", Beneficiar}}));
}

// AnLuna is a month number, year times 12 plus month, so comparisons run correctly across years:
// December 2023 is 24288 and January 2024 is 24289. Orders up to and including that month pass. A
// nonzero DoarComanda narrows the view to one order.
String ComuneComenzi(const String &AnLuna, int64_t DoarComanda)
{
    return " C.AN * 12 + C.LUNA <= " + AnLuna + " AND COALESCE(C.INCHISA, 0) = 0 AND C.OPERAT = 1 AND C.ANULAT = 0 AND " +
           (DoarComanda != 0 ? " C.CODCOMANDA = " + IntToStr(DoarComanda) + " AND " : String());
}

// The left joins of a view over every line of an order.
String JoinuriStangaComenzi(bool UmsDupaArticol)
{
    // The flag moves only the position of the UMS join; both settings join the same tables. UMS
    // depends on A alone, so it may stand anywhere after A.
    String s = " FROM COMANDA1 C1 \n LEFT OUTER JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT \n"
               " LEFT OUTER JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n";
    if (UmsDupaArticol)
        s += " LEFT OUTER JOIN NUM UMS ON UMS.CODUM = A.UM1 \n";
    s += " LEFT OUTER JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n"
         " LEFT OUTER JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n"
         " LEFT OUTER JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA \n"
         " LEFT OUTER JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA \n"
         " LEFT OUTER JOIN NUM1 U1 ON U1.CODUM1 = C1.UMSEC \n"
         " LEFT OUTER JOIN NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA, 0) \n";
    if (!UmsDupaArticol)
        s += " LEFT OUTER JOIN NUM UMS ON UMS.CODUM = A.UM1 \n";
    return s;
}
} // namespace

String TESelAvizCmd::V_COMENZI_DE_LA_GESTIUNI()
{
    // Here the rest is RESTACCEPTAT as stored, with no division by RAPORT, and the principal unit
    // is read through the article's CODUM instead of U1. FPartGestSubunit is compared with a
    // management-unit code in this view, but with a subunit code in the next two.
    return "/* V_COMENZI_DE_LA_GESTIUNI */ SELECT " +
           RandComenzi("C1.RESTACCEPTAT", "(SELECT DEN_UM FROM NUM WHERE CODUM = A.CODUM)", "C.OBS", Blanc(), "0") +
           ", 0.0 PreluatUMS, C1.ACCEPTUM1 CantUMS, C1.ACCEPTUM1 RestInitialUMS, UMS.DEN_UM DenUMS, A.UM1, U1.CODUM1 \n" +
           JoinuriStangaComenzi(false) + " WHERE \n C.TIPDOC = 43 AND C.CODGEST = " + IntToStr(FPartGestSubunit) +
           " AND " + ComuneComenzi(AnLunaLucru, FDoarComanda) + Aprobare("TransferabilCmdGest") +
           RestIntrat("C1.RESTACCEPTAT", "C1.CODCOMANDA1", "TMP_TRANSFLINK_INITIAL", "CODLINIECOMANDA");
}

// Gathers what the chosen subunit can draw from the session's subunit: its own orders to it, its
// client orders with stock reserved there, and delivery dispositions destined for it.
String TESelAvizCmd::V_COMENZI_DE_LA_SUBUNITATI()
{
    const int64_t sub = g_Subunitate();
    const String part = IntToStr(FPartGestSubunit);
    // Fills the REZERVAT column for information and is not subtracted from the rest. The inner
    // joins count only reservations tied to an existing stock row and management unit.
    const String rezervat =
        Constanta("FactCmdSCuRezervare") == 1
            ? "COALESCE((SELECT SUM(RS.REST) FROM REZERVATS RS JOIN NIRSTOC NSX ON NSX.CODNIRSTOC = RS.CODNIRSTOC JOIN "
              "NIR NX ON NX.CODNIR = NSX.CODNIR JOIN NGEST GX ON GX.CODGEST = NX.GEST WHERE RS.CODCOMANDA1 = "
              "C1.CODCOMANDA1 AND RS.CODNIRSTOC > 0 AND (RS.CODOBIECT = C1.CODOBIECT OR COALESCE(RS.CODOBIECT,0) = "
              "0)), 0)"
            : String("0");
    const String restParitate = "ROUND(C1.RESTACCEPTAT / COALESCE(NULLIF(U1.RAPORT, 0), 1), 7)";

    // Group 1 takes subunit orders, group 2 client orders with reservations and group 3
    // dispositions. SS names the destination subunit in group 3 and the source subunit in the
    // other two.
    auto grupa = [&](int Nr)
    {
        // Group 2 offers the reserved quantity rather than what is left of the order: a line with
        // 10 left but 4 reserved in the session's subunit shows 4.
        const String rest = Nr == 2 ? String("R.REST") : restParitate;
        String s = "SELECT " +
                   RandComenzi(rest, "U1.DEN_UM1", Nr == 2 ? "'REZERVARE CMD CLI'" + SQL_Cast_AsVarchar() : String("C.OBS"),
                               "C.SERIADOC", "0") +
                   ", 1 UMSECSURSA, C.SUBUNITSURSA, SS.DEN_SUBUNIT LOCATIE, CLS.DEN_CLASEA, A.TIPARTICOL, " +
                   rezervat +
                   " REZERVAT, 0.0 PreluatUMS, C1.ACCEPTUM1 CantUMS, C1.ACCEPTUM1 RestInitialUMS, UMS.DEN_UM DenUMS, "
                   "A.UM1, U1.CODUM1 \n"
                   " FROM COMANDA1 C1 \n INNER JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT \n"
                   " INNER JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n"
                   " INNER JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA \n"
                   " INNER JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA \n"
                   " INNER JOIN NSUBUNIT SS ON SS.CODSUBUNIT = " +
                   String(Nr == 3 ? "C.SUBUNITDEST" : "C.SUBUNITSURSA") +
                   " \n INNER JOIN NUM1 U1 ON U1.CODUM1 = C1.UMSEC \n";
        // The inner join removes client lines that have no reservation in stock held by the
        // session's subunit. Summing per order line keeps several reservations from repeating the
        // line.
        if (Nr == 2)
            s += " INNER JOIN (select sum(rr.rest) rest, rr.codcomanda1 from REZERVATS RR INNER JOIN NIRSTOC NS ON "
                 "NS.CODNIRSTOC = RR.CODNIRSTOC INNER JOIN NIR ON NIR.CODNIR = NS.CODNIR INNER JOIN NGEST G ON "
                 "G.CODGEST = NIR.GEST WHERE G.CODSUBUNIT  = " +
                 IntToStr(sub) + " GROUP BY RR.CODCOMANDA1) R ON R.CODCOMANDA1 = C1.CODCOMANDA1 \n";
        s += " LEFT JOIN NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA, 0) \n"
             " LEFT JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n"
             " LEFT JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n"
             " LEFT JOIN NUM UMS ON UMS.CODUM = A.UM1 \n LEFT JOIN NCLASEA CLS ON CLS.CODCLASEA = A.CLASA \n WHERE \n";
        // The approval condition applies to group 1 alone; client orders and dispositions are
        // offered whatever their FACTURABIL.
        if (Nr == 1)
            s += " C.TIPDOC = 44 AND C.SUBUNITATEA  = " + part + " AND C.SUBUNITSURSA = " + IntToStr(sub) + " AND " +
                 ComuneComenzi(AnLunaLucru, FDoarComanda) + AprobareSubunit();
        else if (Nr == 2)
            s += " C.TIPDOC  in (18,94) AND C.SUBUNITATEA  = " + part + " AND " +
                 ComuneComenzi(AnLunaLucru, FDoarComanda);
        else
            s += " C.TIPDOC = 60 AND COALESCE(C.DISPLIVRARE, 0) = 1 AND C.SUBUNITDEST  = " + part + " AND " +
                 ComuneComenzi(AnLunaLucru, FDoarComanda);
        // The rest tested must be the same source as the rest shown, hence R.REST again for group
        // 2.
        return s + RestIntrat(Nr == 2 ? String("R.REST") : String("C1.RESTACCEPTAT"), "C1.CODCOMANDA1",
                              "TMP_IESLINK_INITIAL", "CODLINIECOMANDA");
    };
    return "/* V_COMENZI_DE_LA_SUBUNITATI */ " + grupa(1) + " UNION ALL \n" + grupa(2) + " UNION ALL \n" + grupa(3);
}

// Selects the same subunit orders as group 1 above, but recognises lines already taken through
// TMP_CMDLIVRLINK_INITIAL, because the target is a delivery disposition, and passes on the
// article's RELATIEUM1 instead of 0.
String TESelAvizCmd::V_COMENZI_DE_LA_SUBUNITATI_PENTRU_DISP_LIVRARE()
{
    return "/* V_COMENZI_DE_LA_SUBUNITATI_PENTRU_DISP_LIVRARE */ SELECT " +
           RandComenzi("ROUND(C1.RESTACCEPTAT / COALESCE(NULLIF(U1.RAPORT, 0), 1), 7)", "U1.DEN_UM1", "C.OBS",
                       Blanc(), "A.RELATIEUM1") +
           ", 1 UMSECSURSA, 0 CODANALIZANOD, 0 MATECHIV, 0.0 PreluatUMS, C1.ACCEPTUM1 CantUMS, C1.ACCEPTUM1 "
           "RestInitialUMS, UMS.DEN_UM DenUMS, A.UM1, U1.CODUM1 \n" +
           JoinuriStangaComenzi(true) + " WHERE \n C.TIPDOC = 44 AND C.SUBUNITATEA  = " +
           IntToStr(FPartGestSubunit) + " AND C.SUBUNITSURSA = " + IntToStr(g_Subunitate()) + " AND " +
           ComuneComenzi(AnLunaLucru, FDoarComanda) + AprobareSubunit() +
           RestIntrat("C1.RESTACCEPTAT", "C1.CODCOMANDA1", "TMP_CMDLIVRLINK_INITIAL", "CODLINIECOMANDA");
}

// ---------------------------------------------------------------------------------------------------------------
// Internal parcels

String TESelAvizCmd::V_COLETEINTERNE()
{
    SuplIndex = 0;
    auto DenObiect = [] { return DenObiectPrefix(Constanta("TipPrefixDenObiect")); };
    // In this view FDoarComanda is compared with a parcel code, not an order code.
    const String filtruPachet = FDoarComanda != 0 ? "P.CODPACHETE = " + IntToStr(FDoarComanda) + " AND " : String();
    const String filtruSubunit = CondSubunitate("P.SUBUNITATE", g_Subunitate() <= 1);
    String dinCmdCli, artCli;
    // Both branches make the same two lookups. PostgreSQL reads the result from a function used as
    // a table, with an extra leading NULL argument; the other form calls the package function
    // directly. A change to one must be mirrored in the other.
    if (Quelvar_POSTGRES)
    {
        dinCmdCli = "(SELECT PKG_COMANDA_DINCMDCLI.QUELVAR_RESULT FROM PKG_COMANDA_DINCMDCLI(NULL, I1.CODCMDINT1))";
        artCli = " LEFT JOIN NARTCLI AC ON AC.CODNARTCLI = (SELECT PKG_LIST_BASE_UTILS_GETCODARTCLI.QUELVAR_RESULT FROM "
                 "PKG_LIST_BASE_UTILS_GETCODARTCLI(NULL, CC1.CodObiect, CC.Partener, Part.CodClasa)) \n";
    }
    else
    {
        dinCmdCli = "PKG_COMANDA.DINCMDCLI(I1.CODCMDINT1)";
        artCli = " LEFT OUTER JOIN NARTCLI AC ON AC.CODNARTCLI = PKG_LIST_BASE_UTILS.GETCODARTCLI(CC1.CodObiect, "
                 "CC.Partener, Part.CodClasa) \n";
    }
    // the parcel line is in one of the two link tables of the document as it was opened
    const String intrat = " ((POBJ.REST > 0) OR (POBJ.REST = 0 AND POBJ.CODPACHETEOBJ IN (SELECT PL.CODPACHET FROM "
                          "TMP_PACHETELINK_INITIAL PL)) OR (POBJ.REST = 0 AND POBJ.CODPACHETEOBJ IN (SELECT DL.CODPACHET "
                          "FROM TMP_PACHETEDLLINK_INITIAL DL))) ";
    // The price comes from the client order line found through dinCmdCli, else from stock: 12.5 on
    // the order wins over 9 in stock, and 9 is used when no order line is found. NIVEL, ZILEPLATA,
    // DENAGENT and OBSARTICOL carry that client order's number, date and prefix. Parcels of the
    // chosen partner and those with no partner qualify if they are operated, not blocked and no
    // later than the working month.
    return "/* V_COLETEINTERNE */ SELECT " +
           Rand({{"PREFIXDOC", "'CCI'" + SQL_Cast_AsVarchar()}, {"NRDOC", "P.NRDOC"}, {"NIVEL", "CC.NRDOC"},
                 {"DATADOC", "P.DATAP"}, {"CODLINIESTINSA", "POBJ.CODPACHETEOBJ"}, {"PRET", "COALESCE(CC1.PU, NS.PRET)"},
                 {"CODOBIECT", "O.CODOBIECT"}, {"CANTACCEPTAT", "POBJ.CANT"}, {"REST", "POBJ.REST"},
                 {"RESTINITIAL", "POBJ.REST"}, {"PRELUAT", "0.0"}, {"UMSEC", "NS.UMSEC"}, {"DENUM", "NUM1.DEN_UM1"},
                 {"PROCTVA", "NTVALUNA.PROCENT"}, {"TIPLINIE", TipLinie("A.TIPARTICOL", true)},
                 {"TERMEN", "CC1.TERMEN"}, {"CONTSERVICIU", "A.CONTSERVICIU"}, {"CODTVA", "NART1LUNA.CODTVA"},
                 {"CODACCIZE", "NART1LUNA.CODACCIZE"}, {"CODTAXA1", "NART1LUNA.CODTAXA1"},
                 {"CODTAXA2", "NART1LUNA.CODTAXA2"}, {"GESTIMPLICITA", "A.GESTIMPLICITA"},
                 {"PARITATE", "NUM1.RAPORT"}, {"DENAGENT", "CC.DATADOC"}, {"DENOBIECT", DenObiect()},
                 {"ARETG", "A.ARETG"}, {"CERTIFICAT", "A.CERTIFICAT"}, {"OBSARTICOL", "CC.PREFIXDOC"},
                 {"ZILEPLATA", "CC.NRDOC"}, {"DENUMPRINCIPALA", "NUM1.DEN_UM1"}, {"CODDOC", "P.CODPACHETE"},
                 {"ZILEART", "O.TERMENPLATA"}, {"CODINTERN", "O.CODINTERN"}, {"CODCOMANDA1", "CC1.CODCOMANDA1"},
                 {"D1", "NS.D1"}, {"D2", "NS.D2"}, {"D3", "NS.D3"}, {"ROTVALUTA", "O.ROTVALUTA"},
                 {"CodExtCli", "AC.CODEXTERN"}, {"RELATIEUM1", "A.RELATIEUM1"}, {"Beneficiar", "PART.DEN_PART"},
                 {"DenLaPartener", "AC.DENUMIRE"}, {"CODEXTERN", "O.CODEXTERN"}, {"CODSUBUNIT", "P.SUBUNITATE"},
                 {"DEN_SUBUNIT", "S.DEN_SUBUNIT"}}) +
           ", 0 CODCONTRACT1, 0 CODCENTRU, 0 GESTACT, 0 UMSECSURSA, 0.0 CantUMS, 0.0 RestInitialUMS, 0.0 PreluatUMS, A.UM1, "
           "NUM1.DEN_UM1 DenUMS \n"
           " FROM PACHETEOBJ POBJ \n INNER JOIN NIRSTOC NS ON NS.CODNIRSTOC = POBJ.CODNIRSTOC \n"
           " INNER JOIN NARTOBJ O ON O.CODOBIECT = NS.CODOBIECT \n INNER JOIN NART A ON A.CODARTICOL = O.CODARTICOL \n"
           " INNER JOIN PACHETE P ON P.CODPACHETE = POBJ.CODPACHETE \n INNER JOIN NUM1 ON NUM1.CODUM1 = NS.UMSEC \n"
           " INNER JOIN INTRARI1 I1 ON I1.CODINTR1 = NS.CODINTR1 \n"
           " INNER JOIN INTRARI I ON I.CODINTR = I1.CODINTR AND I.TIPDOC = 7 \n"
           " LEFT JOIN COMANDA1 CC1 ON CC1.CODCOMANDA1 = " +
           dinCmdCli +
           " \n LEFT JOIN COMANDA CC ON CC.CODCOMANDA = CC1.CODCOMANDA \n"
           " LEFT JOIN NPART PART ON PART.CODPART = P.CODPART \n" +
           artCli +
           " LEFT JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL \n"
           " LEFT JOIN TMP_NTVA_LUNA NTVALUNA ON NTVALUNA.CODTVA = NART1LUNA.CODTVA \n"
           " LEFT JOIN NSUBUNIT S ON S.CODSUBUNIT = P.SUBUNITATE \n WHERE \n"
           " P.OPERAT = 1 AND COALESCE(P.BLOCAT,0) = 0 AND P.AN * 12 + P.LUNA <= " +
           AnLunaLucru + " AND (P.CODPART = " + IntToStr(FPartGestSubunit) + " OR COALESCE(P.CODPART,0) = 0) AND " +
           filtruPachet + filtruSubunit + intrat;
}
