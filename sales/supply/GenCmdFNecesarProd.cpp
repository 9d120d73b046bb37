// Method 2: the need of the week's production requirements. The server fills the session's working tables with the
// detailings, stock, reservations and open orders per article; one query sets them against the stock norm and what
// the week's other need documents plan and cover. A saved need document is read back the same way, its lines'
// values winning over the computed ones.
#include "sales/supply/GenCmdF.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "lists/Lista.h"
#include "lists/ListUtils.h"
#include "lists/QlvSaveRestore.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"

#include <memory>

namespace
{
// Sends the number as a decimal parameter instead of a binary float; also used for codes and the
// week number.
void ParamDecimal(TQlvDBStoredProc &sp, int i, double v)
{
    sp.Params()[i].SetDataType(ftFMTBcd);
    sp.Params()[i].SetAsFMTBCD(TBcd::FromDouble(v));
}

// The second-unit quantity of X by the article's unit relation; NULL for another relation or a zero divisor.
String Conv(const String &X)
{
    // X is pasted in as SQL text, so it may be a column or a whole expression. A missing factor
    // counts as 0 and so fails the divisor test. With D1 = 4, D2 = 5 and X = 40, relation 2 gives
    // 40 / 20 = 2 and relation 5 gives 40 * 20 = 800. Relations 7 to 12 repeat 1 to 6.
    const String d1 = "COALESCE(Y.D1,0)", d2 = "COALESCE(Y.D2,0)", d3 = "COALESCE(Y.D3,0)";
    const String p2 = d1 + " * " + d2, p3 = d1 + " * " + d2 + " * " + d3;
    return "CASE WHEN Y.RELATIEUM1 IN (1,7) AND " + d1 + " <> 0 THEN ROUND(" + X + " / " + d1 +
           ", 7) WHEN Y.RELATIEUM1 IN (2,8) AND " + p2 + " <> 0 THEN ROUND(" + X + " / (" + p2 +
           "), 7) WHEN Y.RELATIEUM1 IN (3,9) AND " + p3 + " <> 0 THEN ROUND(" + X + " / (" + p3 +
           "), 7) WHEN Y.RELATIEUM1 IN (4,10) THEN ROUND(" + X + " * " + d1 + ", 7) WHEN Y.RELATIEUM1 IN (5,11) THEN ROUND(" +
           X + " * " + p2 + ", 7) WHEN Y.RELATIEUM1 IN (6,12) THEN ROUND(" + X + " * " + p3 + ", 7) END";
}

// Result columns that get the quantity format in DeschideNecesar1. They are looked up by name, and
// a name the query does not return is skipped.
const char *const kFormatNecesar[] = {"Necesar",   "NecesarUM1",  "Teoretic",       "TeoreticUM1", "Acceptat",
                                      "AcceptatUM1", "Stoc",      "StocMin",        "Rezervat",    "CMDFURN",
                                      "CMDFURNPER", "CMDFURNNEXT", "CMDFURNN",      "CMDCLI",      "DISPPROD",
                                      "CMDCLIPANALA", "DISPPRODPANALA", "DETPERPREC", "DETPER",     "D1",
                                      "D2",        "D3",          "PMP",            "ValPMP",      "ValAcceptat"};
} // namespace

// Hands the period, week and job to the server package. Parameters are set by position, so their
// order must follow the procedure's declaration. Both callers run this before
// UmpleTemporareNecesar.
void TGenComFurn::SetParamsNecesar()
{
    auto sp = std::make_unique<TQlvDBStoredProc>(nullptr);
    sp->SetSqlConnection(Qlv32_MainSQLConnection);
    sp->SetProcName("PKG_LIST_SELECTSCAD.SetParams");
    sp->Params()[1].SetAsInteger(1);
    sp->Params()[2].SetAsInteger(1);
    sp->Params()[3].SetAsInteger(0);
    sp->Params()[4].SetAsString(RDataStart->Text());
    sp->Params()[5].SetAsString(RDataStop->Text());
    for (int i : {6, 7, 8})
        ParamDecimal(*sp, i, 0);
    sp->Params()[9].SetAsInteger(0);
    sp->Params()[10].SetAsInteger(0);
    // Without the control, -1 is sent, the same value a list gives when nothing is selected.
    ParamDecimal(*sp, 11, CTipAfectareStoc ? CTipAfectareStoc->ItemIndex() : -1);
    sp->Params()[12].SetAsInteger(0);
    sp->Params()[13].SetAsString(RDataStart->Text());
    sp->Params()[14].SetAsString(RDataStop->Text());
    sp->Params()[15].SetAsInteger(0);
    ParamDecimal(*sp, 16, aCodJob1);
    ParamDecimal(*sp, 17, Setimana ? Setimana->Value() : 0);
    sp->ExecProc();
    SetVariabileLista(sp.get(), JOBS_Subunitatea, aCodJob1);
}

// Fills the working tables that InterogareNecesar reads, for the current need document. It must
// run before the query opens, otherwise the query finds rows of an earlier run or none.
void TGenComFurn::UmpleTemporareNecesar()
{
    auto sp = std::make_unique<TQlvDBStoredProc>(nullptr);
    sp->SetSqlConnection(Qlv32_MainSQLConnection);
    sp->SetProcName("PKG_LIST_BASE_NAPROVIZ4.UmpleTemporarGenerator");
    ParamDecimal(*sp, 0, double(HM("CodNecesar")));
    sp->ExecProc();
}

// Only builds the SQL text; DeschideNecesar1 runs it. The text has three layers: the inner one (X)
// computes quantities per article, the middle one (Y) adds names, units and the price, and the
// outer one cuts negatives to zero and derives second-unit quantities and values. DinDocument lets
// the saved lines win; PlanifAux also takes the period's remaining plan off the stock.
String TGenComFurn::InterogareNecesar(bool DinDocument, bool PlanifAux) const
{
    const String u = IntToStr(g_UserID());
    const String sub = IntToStr(g_Subunitate());
    const String doc = IntToStr(HM("CodNecesar"));
    const String an = IntToStr(g_AnLuna ? g_AnLuna->Lucru().An : 0);
    const String sapt = IntToStr(Setimana ? Setimana->Value() : 0);
    const bool supliment = HM("Supliment") != 0;
    // For any other TipNecesar the norm stays 0 and the whole stock counts as available.
    String norma = "0";
    switch (HM("TipNecesar"))
    {
    case 2:
        norma = "COALESCE(NS.STOCMIN,0)";
        break;
    case 3:
        norma = "COALESCE(NS.STOCMED,0)";
        break;
    case 4:
        norma = "COALESCE(NS.STOCMAX,0)";
        break;
    default:
        break;
    }

    // Joins TMP_CMD once per kind of quantity, each under its own alias. User and kind are tested
    // in the ON clause, not in WHERE, so an article without such a row stays in the result with
    // NULLs. The table must hold one row per article, user and kind, or the article would be
    // multiplied.
    const auto cmd = [&](const char *Alias, const char *Tip)
    {
        return String(" LEFT JOIN TMP_CMD ") + Alias + " ON " + Alias + ".CODOBIECT = O.CODOBIECT AND " + Alias +
               ".USERID = " + u + " AND " + Alias + ".TIP = '" + Tip + "'";
    };
    // NO is this document's saved line for the article, all NULL when there is none. The
    // saved-value logic below rests on that.
    const String joinuri =
        " JOIN NART A ON A.CODARTICOL = O.CODARTICOL LEFT JOIN NCLASEA CLS ON CLS.CODCLASEA = A.CLASA LEFT JOIN NCLASEAS "
        "CLSS ON CLSS.CODCLASEAS = A.CLASAS LEFT JOIN NCLASEAS CLSW ON CLSW.CODCLASEAS = A.CLASAW LEFT JOIN "
        "TMP_STOCREAL SR ON SR.CODOBIECT = O.CODOBIECT LEFT JOIN TMP_STOCREZ RZ ON RZ.CODOBIECT = O.CODOBIECT LEFT JOIN "
        "NARTOBJSUBUNIT NS ON NS.CODOBIECT = O.CODOBIECT AND NS.SUBUNITATE = " +
        sub + " AND COALESCE(NS.CODGEST,0) = 0 LEFT JOIN NECESAROBJ NO ON NO.CODNECESAR = " + doc +
        " AND NO.CODOBIECT = O.CODOBIECT" + cmd("PP", "PLANIFPER") + cmd("PV", "PLANIFPREV") + cmd("CF", "CF") +
        cmd("CFP", "CFPER") + cmd("CFX", "CFNEXT") + cmd("CC", "CC") + cmd("CI", "CIIES") + cmd("CCP", "CCPANALA") +
        cmd("CIP", "CIIESPANALA") + cmd("CFN", "CFN");

    // the filters: class codes compared as the classes' own identification codes, quoted
    String filtre;
    // Position 1 means the class code starts with the chosen one, so choosing 12 also takes in
    // 1203. An article without a class drops out as soon as this filter is on, because a
    // comparison with NULL is not true.
    const auto clasa = [&](const char *Camp, const char *Ident, const char *Tabela)
    {
        if (HM(Camp) > 0)
            filtre += " AND INSTRB(" + String(Tabela) + ".CODIDENT, " +
                      QuotedStr(TManevra->FieldByName(Ident)->AsString()) + ") = 1";
    };
    clasa("CodClasa", "CodIdentClsA", "CLS");
    clasa("CodClasaS", "CodIdentClsS", "CLSS");
    clasa("CodClasaW", "CodIdentClsW", "CLSW");
    if (HM("CodPart") > 0)
        filtre += " AND O.CODPRODUCATOR = " + IntToStr(HM("CodPart"));

    // The left joins leave NULLs, and one NULL term would turn a whole sum into NULL; hence each
    // term passes through here.
    const auto z = [](const String &x) { return "COALESCE(" + x + ",0)"; };
    // Decides column by column: a saved value wins when reading a document, and a NULL one falls
    // back to the computed value.
    const auto salvat = [&](const char *Salvat, const String &Calculat)
    { return DinDocument ? "COALESCE(NO." + String(Salvat) + ", " + Calculat + ")" : Calculat; };
    // the live stock less norm and reservations, with the orders that come and go
    const String S = "(" + z("SR.CANT") + " - " + norma + " - " + z("RZ.REZERVAT") + " + " + z("CF.RESTA") + " + " +
                     z("CFP.RESTA") + " - " + z("CC.RESTA") + " - " + z("CI.RESTA") + " - " + z("CCP.RESTA") + " - " +
                     z("CIP.RESTA") + ")";
    // What is planned for the article in the need documents of the same year and week.
    const String plAlte = "(SELECT COALESCE(SUM(NO2.PLANIFPER),0) FROM NECESAROBJ NO2 JOIN NECESAR N2 ON N2.CODNECESAR = "
                          "NO2.CODNECESAR WHERE N2.AN = " +
                          an + " AND N2.SAPTAMANA = " + sapt + " AND NO2.CODOBIECT = O.CODOBIECT)";
    // The current document is left out, so that its own saved need is not deducted from itself
    // when it is recomputed.
    const String necAlte = "(SELECT COALESCE(SUM(NO3.NECESAR),0) FROM NECESAROBJ NO3 JOIN NECESAR N3 ON N3.CODNECESAR = "
                           "NO3.CODNECESAR WHERE N3.AN = " +
                           an + " AND N3.SAPTAMANA = " + sapt + " AND N3.CODNECESAR <> " + doc +
                           " AND NO3.CODOBIECT = O.CODOBIECT)";
    // The stock balance S after the plan is taken off as well. The outer brackets matter: T1 puts
    // a minus sign in front of the whole expression.
    const String B = "(" + S + " - " + z("PV.RESTA") + (PlanifAux ? " - " + z("PP.RESTA") : String()) + " - " + plAlte +
                     ")";
    // Need of a planned article: the shortfall less what other documents already cover. With S =
    // 20, 30 left from the previous plan, 40 from the current one and nothing in plAlte, B is -50;
    // if the others need 15, the result is 35. With B positive it would be -15, which the outer
    // query turns into 0.
    const String T1 = "(CASE WHEN " + B + " > 0 THEN 0 ELSE -" + B + " END - " + necAlte + ")";
    // Need of a material without a plan: only the stock shortfall. Stock 40, norm 30, reserved 10,
    // supplier orders 5 and client orders 20 give S = -15 and so a need of 15; with stock 100, S
    // is 45 and the need 0.
    const String T2 = "(CASE WHEN " + S + " > 0 THEN 0 ELSE -" + S + " END)";
    // Tells a missing saved line from a saved line whose values are NULL.
    const String areLinie = "COALESCE(NO.CODOBIECT,0) <> 0";

    // The three row sources: articles with a current or previous plan, materials picked by
    // account, and the plan rows of a supplement.
    enum Parte
    {
        Detaliat,
        Materiale,
        Supliment
    };
    // Builds the SELECT of one source. All sources must return the same columns in the same order,
    // since UNION ALL matches them by position.
    const auto parte = [&](Parte p)
    {
        // Materials are by definition absent from the plan rows, so their plan quantities are a
        // plain 0.
        const bool det = p != Materiale;
        // A new supplement is computed without looking at stock, so its stock and order columns
        // are 0; when a document is read back they show the saved or live values.
        const bool cuStoc = p != Supliment || DinDocument;
        const String detPer = det ? z("PP.RESTA") : String("0");
        const String detPrec = p == Detaliat || (p == Supliment && DinDocument) ? z("PV.RESTA") : String("0");
        String teoretic;
        // A supplement needs the full planned quantity, with no stock or orders set against it.
        if (p == Supliment)
            teoretic = DinDocument ? "COALESCE(NO.NECESAR, " + z("PP.CANTC") + ")" : z("PP.CANTC");
        else
        {
            const String calculat = p == Detaliat ? T1 : T2;
            // The test is on the line, not on the value: a saved line with a NULL need counts as 0
            // and is not recomputed. Only articles without a line get the computed need.
            teoretic = DinDocument ? "CASE WHEN " + areLinie + " THEN COALESCE(NO.NECESAR,0) ELSE " + calculat + " END"
                                   : calculat;
        }
        // With CANTC 100, CANTA 10 and RESTA 60, a planned article shows 90 planned here and 30
        // consumed below. A supplement leaves CANTA out of both.
        const String planif = p == Detaliat    ? z("PP.CANTC") + " - " + z("PP.CANTA")
                              : p == Supliment ? z("PP.CANTC")
                                               : String("0");
        const String consum = p == Detaliat    ? z("PP.CANTC") + " - " + z("PP.CANTA") + " - " + z("PP.RESTA")
                              : p == Supliment ? z("PP.CANTC") + " - " + z("PP.RESTA")
                                               : String("0");
        // The same arithmetic for the previous period, on the PLANIFPREV rows.
        const String consumPrec = p == Detaliat    ? z("PV.CANTC") + " - " + z("PV.CANTA") + " - " + z("PV.RESTA")
                                  : p == Supliment ? z("PV.CANTC") + " - " + z("PV.RESTA")
                                                   : String("0");
        // Switches the live stock and order figures off where cuStoc is false.
        const auto live = [&](const String &x) { return cuStoc ? x : String("0"); };
        const auto unitate = [&](const char *Camp)
        { return DinDocument ? "COALESCE(A." + String(Camp) + ",0)" : "A." + String(Camp); };
        // PMPSALVAT is a typed NULL when there is no document to read, so that the COALESCE with
        // the numeric price in the middle query resolves on PostgreSQL too. ACCEPTAT comes from
        // the saved line in both modes, which keeps accepted quantities across a recomputation.
        String sql =
            "SELECT O.CODOBIECT, " + (p == Materiale ? String("0") : salvat("PLANIFPER", detPer)) + " AS PLANIFPER, " +
            (p == Materiale ? String("0") : salvat("PLANIFPREC", detPrec)) + " AS PLANIFPREC, " +
            salvat("STOC", live(z("SR.CANT"))) +
            " AS STOC, " + salvat("STOCMIN", live(z("NS.STOCMIN"))) + " AS STOCMIN, " +
            salvat("STOCOPTIM", live(z("NS.STOCMED"))) + " AS STOCOPTIM, " + salvat("STOCMAX", live(z("NS.STOCMAX"))) +
            " AS STOCMAX, " + salvat("REZERVAT", live(z("RZ.REZERVAT"))) + " AS REZERVAT, " +
            salvat("CF", live(z("CF.RESTA"))) + " AS CMDFURN, " + salvat("CFPER", live(z("CFP.RESTA"))) +
            " AS CMDFURNPER, " + salvat("CFNEXT", live(z("CFX.RESTA"))) + " AS CMDFURNNEXT, " +
            salvat("CC", live(z("CC.RESTA"))) + " AS CMDCLI, " + salvat("CIIES", live(z("CI.RESTA"))) + " AS DISPPROD, " +
            salvat("CCPANALA", live(z("CCP.RESTA"))) + " AS CMDCLIPANALA, " +
            salvat("CIIESPANALA", live(z("CIP.RESTA"))) + " AS DISPPRODPANALA, " + salvat("PLANIFPREC", detPrec) +
            " AS DETPERPREC, " + salvat("PLANIFPER", detPer) + " AS DETPER, " + teoretic + " AS TEORETIC, " +
            salvat("PLANIF", planif) + " AS PLANIF, " + z("NO.ACCEPTAT") + " AS ACCEPTAT, " + z("NO.ACCEPTATUM1") +
            " AS ACCEPTATUM1, " + (DinDocument ? z("CFN.RESTA") : String("0")) + " AS CMDFURNN, " + unitate("D1") +
            " AS D1, " + unitate("D2") + " AS D2, " + unitate("D3") + " AS D3, " + unitate("RELATIEUM1") +
            " AS RELATIEUM1, " + (DinDocument ? String("NO.PMP") : String("CAST(NULL AS NUMERIC)")) + " AS PMPSALVAT, " +
            salvat("CONSUM", consum) + " AS CONSUM, " + salvat("CONSUMPREC", consumPrec) + " AS CONSUMPREC FROM ";
        switch (p)
        {
        // DETOBJ and MATERIALE are named queries defined in the WITH clause below, so these two
        // parts work only together with it.
        case Detaliat:
            sql += "DETOBJ D JOIN NARTOBJ O ON O.CODOBIECT = D.CODOBIECT";
            break;
        case Materiale:
            sql += "MATERIALE M JOIN NARTOBJ O ON O.CODOBIECT = M.CODOBIECT";
            break;
        case Supliment:
            sql += "TMP_CMD PS JOIN NARTOBJ O ON O.CODOBIECT = PS.CODOBIECT";
            break;
        }
        // The always-true condition lets each filter be appended with AND, whether or not others
        // are present.
        sql += joinuri + " WHERE 1 = 1" + filtre;
        // PS supplies the rows, while PP in the shared joins supplies the quantities of the same
        // articles. Articles with PRODUSPROPRIU set are left out.
        if (p == Supliment)
            sql += " AND PS.USERID = " + u + " AND PS.TIP = 'PLANIFPER' AND COALESCE(O.PRODUSPROPRIU,0) = 0";
        return sql;
    };

    // For a supplement the WITH text stays empty, as its part reads TMP_CMD directly.
    String cu, interior;
    if (supliment)
        interior = parte(Supliment);
    else
    {
        // MATERIALE takes the articles whose account is listed in the GENCMDFCONTURI constant; the
        // account set on the object wins over the one on its article. Leaving out DETOBJ keeps
        // UNION ALL from returning an article twice. CODOBIECT must not be NULL in DETOBJ, since
        // NOT IN would then accept no row at all.
        cu = "WITH DETOBJ AS (SELECT DISTINCT CODOBIECT FROM TMP_CMD WHERE USERID = " + u +
             " AND TIP IN ('PLANIFPER','PLANIFPREV')), MATERIALE AS (SELECT DISTINCT O.CODOBIECT FROM NARTOBJ O JOIN "
             "NARTOBJIMP OI ON OI.CODOBIECT = O.CODOBIECT AND OI.CODSUBUNIT = " +
             sub + " JOIN NARTIMPLICITE AI ON AI.CODARTICOL = O.CODARTICOL AND AI.CODSUBUNIT = " + sub +
             " JOIN TMP_IOART_LUNA IL ON IL.CODIOART = CASE WHEN COALESCE(OI.CONTIMPLICIT,0) <> 0 THEN OI.CONTIMPLICIT "
             "ELSE AI.CONTIMPLICIT END WHERE O.CODOBIECT NOT IN (SELECT CODOBIECT FROM DETOBJ) AND TRIM(CAST(IL.CONT AS "
             "VARCHAR(30))) IN (SELECT TRIM(V.VALOARE) FROM CONST1 K JOIN CONSTLUNA L ON L.CODCONST1 = K.CODCONST1 "
             "JOIN CONSTVAL V ON V.CODCONSTLUNA = L.CODCONSTLUNA WHERE UPPER(K.SIMBOL) = 'GENCMDFCONTURI')) ";
        interior = parte(Detaliat) + " UNION ALL " + parte(Materiale);
    }

    const String data = QuotedStr(FormatDateTime("dd.mm.yyyy", TManevra->FieldByName("DataRef")->AsDateTime()));
    // On PostgreSQL the price function is read like a table and its result column picked out; on
    // Oracle it is called directly. A saved PMP wins over it, and 0 stands in when neither exists.
    const String pret = Quelvar_POSTGRES
                            ? "(SELECT QUELVAR_RESULT FROM pkg_oferta_getpmpoferte(NULL, X.CODOBIECT, " + data + "))"
                            : "pkg_oferta.GetPMPOferte(X.CODOBIECT, " + data + ")";
    // the offer price asked once per row, in the middle query
    const String mijloc =
        "SELECT X.*, O.CODEXTERN, O.CODINTERN, O.DENUMIRE, UM.DEN_UM, UMS.DEN_UM AS DEN_UMS, U1.DEN_UM1, U1.CODUM1, "
        "A.CODUM, COALESCE(X.PMPSALVAT, " +
        pret +
        ", 0) AS PMP, CASE WHEN COALESCE(O.INACTIV,0) = 1 OR COALESCE(O.BLOCAT,0) IN (1,2,4) THEN 1 ELSE 0 END AS "
        "BLOCAT, P.DEN_PART AS PRODUCATOR, O.CODPRODUCATOR FROM (" +
        interior +
        ") X JOIN NARTOBJ O ON O.CODOBIECT = X.CODOBIECT JOIN NART A ON A.CODARTICOL = O.CODARTICOL LEFT JOIN NUM UM "
        "ON UM.CODUM = A.CODUM LEFT JOIN NUM UMS ON UMS.CODUM = A.UM1 LEFT JOIN NUM1 U1 ON U1.CODUM1 = (SELECT "
        "MIN(U2.CODUM1) FROM NUM1 U2 WHERE U2.CODUM = A.CODUM AND COALESCE(U2.SECUNDARA,0) = 0) LEFT JOIN NPART P ON "
        "P.CODPART = O.CODPRODUCATOR";
    // May still be negative here, so each outer column that uses it tests the sign first.
    const String t = "Y.TEORETIC";
    // NECESAR is what is accepted less what is already on order: 50 accepted and 20 in CMDFURNN
    // leave 30. When TEORETIC is -15, the quantity, its second-unit form and its value all become
    // 0. NRCRT numbers the rows as they arrive, with no sort of its own.
    const String exterior =
        "SELECT " + String(Quelvar_POSTGRES ? "ROW_NUMBER() OVER ()" : "ROWNUM") +
        " AS NRCRT, Y.CODEXTERN, Y.CODINTERN, Y.DENUMIRE, Y.DEN_UM, Y.DEN_UMS, Y.DEN_UM1, Y.CODUM1, Y.CODUM, "
        "Y.CODOBIECT, Y.PLANIFPER, Y.PLANIFPREC, Y.STOC, Y.STOCMIN, Y.STOCOPTIM, Y.STOCMAX, Y.REZERVAT, Y.CMDFURN, "
        "Y.CMDFURNPER, Y.CMDFURNNEXT, Y.CMDCLI, Y.DISPPROD, Y.CMDCLIPANALA, Y.DISPPRODPANALA, Y.DETPERPREC, Y.DETPER, "
        "Y.PLANIF, " +
        Conv("Y.PLANIF") + " AS PLANIFUM1, CASE WHEN " + t + " < 0 THEN 0 ELSE " + t + " END AS TEORETIC, CASE WHEN " + t +
        " < 0 THEN 0 ELSE " + Conv(t) + " END AS TEORETICUM1, Y.ACCEPTAT, Y.ACCEPTATUM1, Y.CMDFURNN, Y.ACCEPTAT - "
        "Y.CMDFURNN AS NECESAR, Y.ACCEPTATUM1 - " +
        Conv("Y.CMDFURNN") +
        " AS NECESARUM1, Y.D1, Y.D2, Y.D3, Y.RELATIEUM1, 1 AS PRELUAT, 1 AS PARITATE, Y.PMP, CASE WHEN " + t +
        " < 0 THEN 0 ELSE " + t +
        " * Y.PMP END AS VALPMP, Y.ACCEPTAT * Y.PMP AS VALACCEPTAT, Y.CONSUM, Y.CONSUMPREC, 0 AS ACCMODIF, Y.BLOCAT, "
        "Y.PRODUCATOR, Y.CODPRODUCATOR FROM (" +
        mijloc + ") Y";
    // The WITH clause has to open the statement, so it goes before the outermost SELECT. The
    // bracketed query gets a generated alias, and sorting outside it can use NRCRT by name.
    return cu + "SELECT * FROM (" + exterior + ") " + SQL_AliasUnic() + " ORDER BY NRCRT";
}

// Opens the need table on the given text and sets its number formats. CuPlanif adds the two plan
// columns to those formatted.
void TGenComFurn::DeschideNecesar1(const String &Sql, bool CuPlanif)
{
    // the labels say what the table holds, also when it does not open
    struct Etichete
    {
        // The labels are set in the destructor, so they are updated on every way out, including an
        // exception from Open.
        TGenComFurn *f;
        ~Etichete()
        {
            // A table that failed to open is not asked for its count; the labels then show 0.
            const String nr = IntToStr(f->tNecesar1->Active() ? f->tNecesar1->RecordCount() : 0) + " inreg.";
            f->lbNrLinii->SetCaption(nr);
            f->lbSuplNrLinii->SetCaption(nr);
        }
    } etichete{this};
    // The old result must be closed before the text behind it is replaced.
    tNecesar1->Close();
    tNecesar1->SetConnection(Qlv32_MainSQLConnection);
    tNecesar1->SetSQLText(Sql);
    tNecesar1->Open();
    // FindField gives null for an absent column instead of raising, so one list serves every form
    // of the query.
    for (const char *c : kFormatNecesar)
        if (TField *f = tNecesar1->FindField(c))
            f->SetDisplayFormat("#,##0.#####");
    if (CuPlanif)
        for (const char *c : {"Planif", "PlanifUM1"})
            if (TField *f = tNecesar1->FindField(c))
                f->SetDisplayFormat("#,##0.#####");
}

// Computes the need afresh. The document needs a code first, because the working tables, the
// saved-line join and the exclusion in necAlte all use it.
void TGenComFurn::PreiaDateNecesar4()
{
    if (HM("CodNecesar") == 0)
    {
        SalveazaNecesar();
        // Still no code after saving means there is no document to compute for, and the table on
        // screen stays as it was.
        if (HM("CodNecesar") == 0)
            return;
    }
    const bool planifAux = CuPreluareDate;
    SetParamsNecesar();
    UmpleTemporareNecesar();
    DeschideNecesar1(InterogareNecesar(false, planifAux), true);
    // This save runs with the newly computed rows open in tNecesar1, unlike the one above, which
    // only has to obtain the code.
    SalveazaNecesar();
}

// Follows the same steps as PreiaDateNecesar4, but lets the saved lines win over the computed
// values.
void TGenComFurn::PreiaDateDinDocNecesar()
{
    if (HM("CodNecesar") == 0)
    {
        SalveazaNecesar();
        if (HM("CodNecesar") == 0)
            return;
    }
    // The working tables are refilled even for a saved document: articles without a saved line,
    // and columns saved as NULL, still take computed values.
    SetParamsNecesar();
    UmpleTemporareNecesar();
    // The second true affects only planned articles without a saved line, since the balance it
    // changes is used for no others.
    DeschideNecesar1(InterogareNecesar(true, true), false);
    SalveazaNecesar();
}
