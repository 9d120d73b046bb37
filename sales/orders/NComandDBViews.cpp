// Row sources of the order families' browse views. The design SQL of these views is a placeholder: the text is
// written here every time the framework asks (open, refresh, refresh of one row, filter), so that it follows the
// working month, the session's subunit and user and the firm constants of that moment, in either dialect.
#include "sales/orders/NComandDB.h"
#include "sales/orders/NComandDBText.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/text/Texte5.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"

namespace
{
// What every branch reads, taken once per call.
struct TCtxView
{
    // The value compared with the TIPDOC column of the order table. The views that write a fixed
    // type into their text (43, 44, 53, 60) still use this one to decide which shared fragments
    // apply.
    int32_t Tip = 0;
    // The view's name selects the branch of Make_Sql_Views by exact comparison, upper and lower
    // case included, so renaming a view in the design needs the same change in the comparisons
    // there.
    String Nume;
    // LunaLucru is a running month number, year * 12 + month, not a month from 1 to 12. It stays 0
    // when no callback supplies the working month.
    int64_t LunaLucru = 0, Subunitate = 0, UserID = 0;
    // 1 lifts the month limit; higher values lift it and may add a condition on the computed
    // state. Which values a view accepts is decided in its own branch, and a value it doesn't list
    // leaves the working month in force.
    int64_t AllCmd = 0;
    // In FiltruCmd, DocUsers is tested first and hides DocUserCurent when both are set. CuAgent
    // can become true just for ViewMareC.
    bool DocUsers = false, DocUserCurent = false, CuAgent = false;
    // Meaningful only while CuAgent is true; otherwise it stays 0 and must not reach the SQL,
    // where it would select the orders whose agent code is 0.
    int64_t Agent = 0;
    // fragments shared by the views
    String Masa, NumarAWB, JoinAWB, CIP, TotalRezervat, RestStoc, StareRezervari, InfoStingere, Aprobari, Gestiuni;
};

// Numbers go into the SQL as plain digits. The wide parameter lets month numbers, user codes and
// document types share one helper without narrowing.
String I(int64_t v)
{
    return IntToStr(v);
}

// The state condition of an "all orders" value for client, supplier and disposition orders; empty for none.
String StareAllCmd(int64_t AllCmd, int64_t LunaLucru)
{
    // The text has no brackets of its own, so each use below has to add them: AND binds tighter
    // than OR, and without brackets a following AND would act on the second LIKE alone.
    // STARECOMANDA is a computed column, so these conditions are valid only in the outermost
    // select. The patterns match the words written by the CASE of the views: 'NEFACTURATA' and
    // 'FACTURATA PARTIAL' pass, while 'FACTURATA INTEGRAL' and 'FARA FACTURARE' do not.
    const String nefPart = "STARECOMANDA LIKE '%NEFACT%' OR STARECOMANDA LIKE '%PARTIAL%'";
    switch (AllCmd)
    {
    case 3:
        return "(" + nefPart + ")";
    case 4:
        return "(" + nefPart + " OR STARECOMANDA LIKE '%NECONFIRMATA%')";
    case 5:
        return "((" + nefPart + ") AND COALESCE(INCHISA,0) = 0)";
    case 6:
        // Keeps two groups: unfinished orders from earlier months that are neither cancelled nor
        // closed, and the whole working month whatever the state. With March 2024 as working month
        // the number is 2024 * 12 + 3 = 24291; an uninvoiced open order of February (24290) passes
        // the first part, and a cancelled order of March passes the second.
        return "(((" + nefPart + ") AND AN * 12 + LUNA < " + I(LunaLucru) +
               " AND ANULAT = 0 AND COALESCE(INCHISA,0) = 0) OR AN * 12 + LUNA = " + I(LunaLucru) + ")";
    case 7:
        return "(STARECOMANDA LIKE '%NEFACT%')";
    default:
        return String();
    }
}

// Year and month are joined into one number so that consecutive months stay consecutive across a
// year's end: December 2023 gives 24288 and January 2024 gives 24289. The text begins with AND, so
// it can be appended only after an existing condition, in a select where COMANDA has the alias C.
String LunaLucruCond(int64_t LunaLucru)
{
    return " AND C.AN * 12 + C.LUNA = " + I(LunaLucru);
}

// The caller names the column because the views do not all filter on the same side of an order:
// most pass SUBUNITATEA, and ViewMareCmdDELASubunit passes SUBUNITSURSA. The lower-case alias is
// the same as C, since unquoted SQL names ignore case.
String SubunitCond(const TCtxView &X, const String &Coloana)
{
    return comanddb::CondSubunit(X.Subunitate, "c." + Coloana);
}

using comanddb::CondUserDoc;

// The filter text of client, supplier and disposition orders; sets the state condition of the "all orders" mode.
String FiltruCmd(const TCtxView &X, bool CuAgent, String &Stare)
{
    // The month condition goes in first because the "all orders" mode replaces the whole string.
    // The user and subunit conditions are appended after that point, so they hold in both modes.
    String filtru = LunaLucruCond(X.LunaLucru);
    if (X.AllCmd == 1 || (X.AllCmd >= 3 && X.AllCmd <= 7))
    {
        // The neutral condition keeps the leading AND, so the text can still be placed right after
        // the WHERE conditions. For value 1 the state text is empty and Stare keeps what the
        // caller put in it; for 6 the month test returns inside the state condition, at the
        // outermost level.
        filtru = " AND 1 = 1";
        const String s = StareAllCmd(X.AllCmd, X.LunaLucru);
        if (!s.isEmpty())
            Stare = s;
    }
    if (X.DocUsers)
        filtru += CondUserDoc;
    else if (X.DocUserCurent)
    {
        // The brackets keep the OR together among the conditions joined with AND. Both flags are
        // needed: the parameter says that this view supports agents, the context says that the
        // session has one. A user 12 with agent 40 then sees the orders he entered and those
        // assigned to agent 40.
        if (CuAgent && X.CuAgent)
            filtru += " AND (C.Agent = " + I(X.Agent) + " OR C.USERID = " + I(X.UserID) + ")";
        else
            filtru += " AND C.USERID = " + I(X.UserID);
    }
    return filtru + SubunitCond(X, "SUBUNITATEA");
}

// The state condition of an "all orders" value in the views of orders between subunits; empty for none.
String StareAllCmdSub(int64_t AllCmd, int64_t LunaLucru)
{
    // As in StareAllCmd, there are no outer brackets and each use supplies them. 'NELIVRATA' and
    // 'LIVRATA PARTIAL' are the texts produced by StareLivrare; 'LIVRATA INTEGRAL' matches neither
    // pattern, so fully delivered orders drop out.
    const String nel = "STARECOMANDA LIKE '%NELIVRATA%' OR STARECOMANDA LIKE '%LIVRATA PARTIAL%'";
    switch (AllCmd)
    {
    case 3:
        return "(" + nel + ")";
    case 4:
        return "(" + nel + " OR STARECOMANDA LIKE '%NECONFIRMATA%')";
    case 5:
        return "((" + nel + ") AND COALESCE(INCHISA,0) = 0)";
    case 6:
        return "(((" + nel + ") AND AN * 12 + LUNA < " + I(LunaLucru) +
               " AND ANULAT = 0 AND COALESCE(INCHISA,0) = 0) OR AN * 12 + LUNA = " + I(LunaLucru) + ")";
    // Value 7 has no condition here, unlike in StareAllCmd, and the branch that calls this
    // function does not accept 7 as an "all orders" value either.
    default:
        return String();
    }
}

// The delivery state over the columns CANTACCEPTAT, RESTACCEPTAT and INCHISA of the alias.
String StareLivrare(const String &A, const String &Integral, const String &vc)
{
    // The order of the tests matters. Closed orders come first whatever their quantities; zero
    // accepted comes before the equality test, because 0 = 0 would otherwise read as undelivered.
    // With 10 accepted, a rest of 10 gives 'NELIVRATA', 0 gives the text passed in Integral and 4
    // gives 'LIVRATA PARTIAL'. A is the alias with its dot. The result must be read one level
    // further out, where STARECOMANDA has become a real column.
    return "CASE WHEN COALESCE(" + A + "INCHISA,0) = 1 THEN 'INCHISA'" + vc + " WHEN " + A +
           "CANTACCEPTAT = 0 THEN 'NECONFIRMATA'" + vc + " WHEN " + A + "CANTACCEPTAT = " + A +
           "RESTACCEPTAT THEN 'NELIVRATA'" + vc + " WHEN " + A + "CANTACCEPTAT <> 0 AND " + A +
           "RESTACCEPTAT = 0 THEN '" + Integral + "'" + vc + " WHEN " + A + "CANTACCEPTAT > " + A +
           "RESTACCEPTAT THEN 'LIVRATA PARTIAL'" + vc + " ELSE ''" + vc + " END AS STARECOMANDA";
}

// A translated text as an SQL literal: its quotes doubled, so that a translation cannot end the literal.
String Literal(const String &Text, const String &vc)
{
    // The cast goes after the closing quote, outside the literal. A text such as l'ordre becomes
    // 'l''ordre', which the database reads back with a single quote.
    return "'" + StringReplace(Text, "'", "''", {rfReplaceAll}) + "'" + vc;
}

// A text of the fifth text module in the current language; the Romanian default while the module is not made.
String TextMl5(TmlText *TMl5::*Camp, const char *Implicit)
{
    // The member pointer lets one function serve every text of the module. Member access through
    // ->* binds tighter than &&, so the test covers the module first and then the text object
    // inside it, and Text() is reached only when both exist.
    return Ml5 && Ml5->*Camp ? (Ml5->*Camp)->Text() : String::fromLatin1(Implicit);
}

void Add(TQlvDBDataViewInfo *V, const String &Linie)
{
    // Each call adds a separate line to the SQL, so the line break parts its last word from the
    // first word of the next call. Commas get no such help: a piece in the middle of a column list
    // must carry its own.
    V->SQL()->Add(Linie);
}
} // namespace

void TComandDB::ViewMareCCustomizeSqlText(TObject *Sender)
{
    // A sender of another class, or a null one, gives a null pointer from the cast and nothing is
    // built. Make_Sql_Views itself uses its argument unchecked and relies on this test.
    if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(Sender))
        Make_Sql_Views(v);
}

String TComandDB::Rac_GestOk(const String &G)
{
    // The outer brackets let the result stand next to other terms in an OR chain, as ViewMareRAC
    // does with three stores.
    return "(" + SQL_GESTIUNE_DEDICATA(G) + " = 1)";
}

namespace
{
String JoinExtensie(const std::function<bool(const String &)> &Exista, const String &Tabela, const TStrings *Coloane,
                    const TStrings *Tipuri)
{
    // Without the callback, or when the table is absent in this database, the result is empty, and
    // the callers test for that before they add a line.
    if (!Exista || !Exista(Tabela))
        return String();
    // The aliases are fixed: the text works only where the enclosing select has named its inner
    // query CMD and has no other X. The outer join keeps orders that have no extension row.
    String j = " LEFT OUTER JOIN <OWNER>." + Tabela + " X ON X.CODCOMANDA = CMD.CODCOMANDA ";
    // The join text is handed on to be extended according to the configured columns and their
    // types. This is skipped unless both lists are given.
    if (Coloane && Tipuri)
        AdaugaTableLegaturi(Coloane, Tipuri, j);
    return j;
}
} // namespace

// This method and its siblings differ in the extension table and in the column lists they pass.
// The configuration option is not tested here: the branch of the view checks it and calls them
// only when it has also added the extension's columns to the select list.
String TComandDB::JoinCfgCmdC()
{
    return JoinExtensie(TabelaExista, "COMANDC", &Coloane_ComandaExtC, &TipColoane_ComandaExtC);
}

String TComandDB::JoinCfgCmdF()
{
    return JoinExtensie(TabelaExista, "COMANDF", &Coloane_ComandaExtF, &TipColoane_ComandaExtF);
}

String TComandDB::JoinCfgCmdG()
{
    return JoinExtensie(TabelaExista, "COMANDG", &Coloane_ComandaExtG, &TipColoane_ComandaExtG);
}

String TComandDB::JoinCfgCmdI()
{
    // No column lists are passed, so the result is the plain join to COMANDI, with no further
    // joins for configured columns.
    return JoinExtensie(TabelaExista, "COMANDI", nullptr, nullptr);
}

// Works in four steps: read the context, prepare the shared fragments, let the branch that matches
// the view's name write its select, then add the common tail. The tail begins with WHERE, so a
// branch must stop after an outer select that has no WHERE of its own, and that select must expose
// CODCOMANDA together with the columns named in stare. V must not be null.
void TComandDB::Make_Sql_Views(TQlvDBDataViewInfo *V)
{
    // Text to be put straight after a literal or a function result so that it is typed as varchar
    // in the current dialect. It is appended to the branches of the CASE expressions and to the
    // placeholder columns, which keeps a column's type the same whichever option is on.
    const String vc = SQL_Cast_AsVarchar();
    // Without the callback every firm constant reads as 0, so each option tested against 1 is off
    // and the "all orders" mode does not apply.
    auto K = [this](const char *s) { return Constanta ? Constanta(s) : 0; };
    TCtxView X;
    X.Tip = Familie();
    X.Nume = V->Name();
    // Both start at 0 because the callback may be missing; the month number is then 0 and the
    // month conditions look for AN * 12 + LUNA = 0.
    int32_t an = 0, luna = 0;
    if (LunaLucru)
        LunaLucru(an, luna);
    // The multiplication is done in 64 bits. For year 2024 and month 3 the result is 24291, the
    // same number the SQL computes from AN and LUNA.
    X.LunaLucru = int64_t(an) * 12 + luna;
    // A connection of another class becomes null in the cast, and NVLConnection is the function
    // that receives that null. The line below takes the user through the same path, so both values
    // come from the same session.
    X.Subunitate = g_Subunitate(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    X.UserID = g_UserID(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    X.AllCmd = K("AllCmd");
    // The two texts are joined so that one test covers both: the flag is set as soon as either of
    // them has content. Only their presence counts here; the condition itself comes from
    // CondUserDoc.
    X.DocUsers = ConstantaText && !(ConstantaText("DocUsers") + ConstantaText("DocGrupUserCurent")).isEmpty();
    X.DocUserCurent = K("DocUserCurent") == 1;
    // the agent is read only where it acts
    if (X.Nume == "ViewMareC" && !X.DocUsers && X.DocUserCurent)
    {
        // Values 1 and 3 turn the agent on, provided that the callback exists. When either is
        // missing CuAgent stays false and FiltruCmd falls back to the user's own orders alone.
        const int64_t da = K("DocAgentCurent");
        X.CuAgent = (da == 1 || da == 3) && AgentUtilizator;
        if (X.CuAgent)
            X.Agent = AgentUtilizator();
    }

    // ---- shared fragments
    const bool cuMasa = K("CmdCLMasa") == 1 && (X.Nume == "ViewMareC" || X.Nume == "ViewMareCmdSubunit" ||
                                                X.Nume == "ViewMareCmdDELASubunit");
    // A subselect tied to C.CODCOMANDA, so it fits only in the select that reads COMANDA under the
    // alias C. The outer join and the COALESCE make a line without a product or without a mass
    // count as 0: lines of 4 pieces at 2.5 and 10 pieces with no mass give 10. ABS makes lines
    // with a negative quantity add to the mass. With the option off a constant keeps the column in
    // place.
    X.Masa = cuMasa ? String("(SELECT COALESCE(SUM(COALESCE(OM.MASA,0) * ABS(LM.CANTACCEPTAT)),0) FROM "
                             "<OWNER>.COMANDA1 LM LEFT OUTER JOIN <OWNER>.NARTOBJ OM ON OM.CODOBIECT = LM.CODOBIECT "
                             "WHERE LM.CODCOMANDA = C.CODCOMANDA)")
                    : String("0");
    if (X.Tip == tipcmd::Client)
    {
        // The waybill numbers are grouped per order before the join, so an order with waybills 101
        // and 102 stays one row showing both numbers with a comma between them. Joined directly,
        // the order would appear twice. The other families get a typed NULL and an empty join.
        X.NumarAWB = "AWB.NUMARAWB";
        X.JoinAWB = " LEFT OUTER JOIN (SELECT CODCOMANDA, " + SQL_STRING_AGG("NUMAR", QChar(',')) +
                    " AS NUMARAWB FROM <OWNER>.AWBCOMANDA WHERE TIPDOC = 18 GROUP BY CODCOMANDA) AWB ON "
                    "AWB.CODCOMANDA = C.CODCOMANDA";
    }
    else
        X.NumarAWB = "NULL" + vc;
    if (X.Tip == tipcmd::Client && K("ComVerifCIP") == 1)
    {
        // Takes the partner's record in force on the date of the order: among those with DATASTART
        // not later than DATADOC, the latest. With records starting on 1 January and 1 March, an
        // order of 15 February uses the January one. PostgreSQL has no KEEP clause, so there the
        // records are ranked and the first rank is kept. MAX settles ties on the same date and
        // also yields one NULL row when nothing matches, which the ELSE turns into 'neverificat'.
        if (Quelvar_POSTGRES)
            X.CIP = "(SELECT CASE MAX(K.CIP) WHEN 1 THEN 'figureaza' WHEN 2 THEN 'nu figureaza' ELSE 'neverificat' END"
                    " FROM (SELECT CR.CIP, dense_rank() over (PARTITION BY CR.CODPART ORDER BY CR.DATASTART DESC) AS "
                    "RN FROM <OWNER>.NPART1CRM CR WHERE CR.CODPART = C.PARTENER AND CR.DATASTART <= C.DATADOC) K "
                    "WHERE K.RN = 1)" + vc;
        else
            X.CIP = "(SELECT CASE MAX(CR.CIP) KEEP (DENSE_RANK LAST ORDER BY CR.DATASTART) WHEN 1 THEN 'figureaza' "
                    "WHEN 2 THEN ' nu figureaza' ELSE 'neverificat' END FROM <OWNER>.NPART1CRM CR WHERE CR.CODPART "
                    "= C.PARTENER AND CR.DATASTART <= C.DATADOC)";
    }
    else
        X.CIP = "NULL" + vc;
    // Reservations are analysed for three families and only with the option on. The other cases
    // get constants below, so the selects that name TOTAL_REZERVAT and RESTACCEPTATSTOC need no
    // second form.
    const bool rezervari = (X.Tip == tipcmd::Client || X.Tip == tipcmd::Gestiune || X.Tip == tipcmd::Service) &&
                           K("AnalizaRezervari") == 1;
    if (rezervari)
    {
        // Sums what is still reserved for the lines of the order, counting only reservations with
        // a stock record code above 0. Like the next fragment it refers to C.CODCOMANDA and
        // belongs in the innermost select.
        X.TotalRezervat = "(SELECT COALESCE(SUM(RZ.REST),0) FROM <OWNER>.REZERVATS RZ, <OWNER>.COMANDA1 LR WHERE "
                          "RZ.CODCOMANDA1 = LR.CODCOMANDA1 AND LR.CODCOMANDA = C.CODCOMANDA AND RZ.CODNIRSTOC > 0)";
        // Only lines whose article has TIPARTICOL '0' are counted, so the remainder compared with
        // the reservations can be smaller than the RESTACCEPTAT shown for the order. The alias is
        // AS_ because AS is a reserved word.
        X.RestStoc = "(SELECT COALESCE(SUM(LS.RESTACCEPTAT),0) FROM <OWNER>.COMANDA1 LS, <OWNER>.NARTOBJ OS, "
                     "<OWNER>.NART AS_ WHERE LS.CODCOMANDA = C.CODCOMANDA AND OS.CODOBIECT = LS.CODOBIECT AND "
                     "AS_.CODARTICOL = OS.CODARTICOL AND AS_.TIPARTICOL = '0')";
        // Reads the two sums above by their column names, so it must stand one select further out
        // than they do. With a rest of 10, reserved 0 gives 'fara stoc', 10 gives 'stoc integral'
        // and 4 gives 'stoc partial'. With a rest of 0 none of the tests holds and the result is
        // 'fara rezervare', even if something is still reserved.
        X.StareRezervari = "CASE WHEN RESTACCEPTATSTOC <> 0 AND TOTAL_REZERVAT = 0 THEN 'fara stoc'" + vc +
                           " WHEN RESTACCEPTATSTOC <> 0 AND RESTACCEPTATSTOC <= TOTAL_REZERVAT THEN 'stoc integral'" +
                           vc + " WHEN TOTAL_REZERVAT <> 0 AND RESTACCEPTATSTOC > TOTAL_REZERVAT THEN 'stoc partial'" +
                           vc + " ELSE 'fara rezervare'" + vc + " END";
    }
    else
    {
        X.TotalRezervat = "0";
        X.RestStoc = "0";
        X.StareRezervari = "' '" + vc;
    }
    // The database function runs for every order read, hence the option. ViewMareDL is left out
    // whatever the option says and shows a blank.
    X.InfoStingere = (X.Tip == tipcmd::Client || X.Tip == tipcmd::Rezervare) && K("InfoStingereCMD") == 1 &&
                             X.Nume != "ViewMareDL"
                         ? SQL_GET("PKG_COMANDA.INFO_STINGERE_COMANDA", "C.CODCOMANDA") + vc
                         : "' '" + vc;
    // Both start as blanks, so the columns APROBARI and GESTIUNI exist in the views that select
    // them even when approvals are off for the family.
    X.Aprobari = "' '" + vc;
    X.Gestiuni = "' '" + vc;
    // Each family has its own constant, so approvals can be on for suppliers and off for clients.
    // Only the constant of the current family is looked at.
    const bool aprob = (X.Tip == tipcmd::Furnizor && K("AprobariCmdFurn") == 1) ||
                       (X.Tip == tipcmd::Client && K("AprobariCmdcl") == 1) ||
                       (X.Tip == tipcmd::Gestiune && K("AprobariCmdGest") == 1);
    // An order already marked as ready to invoice gets a fixed word, and the approval function
    // stands in the ELSE for the others. Store orders are transferred rather than invoiced, hence
    // the other word for them. The family code is passed along with the order code because the
    // function serves several document types.
    if (aprob)
        X.Aprobari = "CASE WHEN COALESCE(C.FACTURABIL,0) = 1 THEN '" +
                     String(X.Tip == tipcmd::Gestiune ? "Transferabila" : "Facturabila") + "'" + vc + " ELSE " +
                     SQL_GET("PKG_GLOBALS.STARE_APROBARI", I(X.Tip) + ", C.CODCOMANDA") + vc + " END";
    if (X.Tip == tipcmd::Furnizor && K("AprobariCmdFurn") == 1)
        X.Gestiuni = SQL_GET("PKG_COMANDA.GET_GESTIUNI_COMANDA1", "C.CODCOMANDA") + vc;

    // A condition that holds for every row, so that the tail has something to write after WHERE
    // when no branch replaces it.
    String stare = " 1 = 1";
    // The text is rebuilt in the same list at each request; without this the new select would be
    // appended to the previous one.
    V->SQL()->Clear();

    if (X.Nume == "ViewMareC")
    {
        // Three texts of the view are woven into its select here and in the other branches:
        // SuplimCols closes the innermost column list, SuplimJoins stands before the innermost
        // WHERE, and SuplimColsAlias repeats the columns at a level that names its columns one by
        // one. The two column texts are appended with no comma before them, so they must bring
        // their own.
        V->AreColoaneSuplimentare = true;
        // This is the one call that allows the agent condition. It may also replace stare, which
        // is used at the very end of the method.
        const String filtru = FiltruCmd(X, true, stare);

        // 1 lists the product names, 3 puts the internal code before each name, 4 the external
        // code. Any other value, 2 included, leaves the column blank and drops the join that would
        // compute it.
        const int64_t art = K("CmdArticole");
        const bool cuArticole = art == 1 || art == 3 || art == 4;
        if (cuArticole && SeparatorListe)
            SeparatorListe(";");
        const bool obsPart = K("CmdObsPart") == 1, autoV = K("AutoCmdView") == 1, termen = K("DLShowTermen") == 1;

        // Four levels are opened from here: the outermost for the state condition, CMD for the
        // task count and the extension columns, c_PG for the states computed from sums, and the
        // innermost that reads the tables. Each exists because SQL cannot use a column alias at
        // the level that defines it.
        Add(V, "SELECT * FROM (");
        Add(V, "SELECT CMD.*,");
        // An association can be recorded from either document, so both directions between types 54
        // and 18 are counted. The subselect refers to Cmd.CodComanda and therefore sits at the CMD
        // level.
        Add(V, K("ComNrTask") == 1
                   ? String("(SELECT COUNT(*) FROM <OWNER>.DocAsoc WHERE (TipDoc = 54 and TipDocAsoc = 18 and "
                            "CodDocAsoc = Cmd.CodComanda)or(TipDocAsoc = 54 and TipDoc = 18 and CodDoc = "
                            "Cmd.CodComanda)) AS NrTaskuri")
                   : String("NULL AS NrTaskuri"));
        // The option controls two places that belong together: these columns and the join added
        // after CMD. The piece before ends without a comma, so the column list has to start with
        // one.
        const bool ext = K("ViewMareCmdCExt") == 1;
        if (ext)
            Add(V, Lista_Coloane_ComandaExtC());
        // The columns are named one by one, so a column added to the innermost select stays
        // invisible until it is listed here too. The day number is cast to integer in PostgreSQL,
        // where EXTRACT does not return an integer type.
        Add(V, "FROM (SELECT c_PG.CODCOMANDA, c_PG.TIPDOC, c_PG.ANULAT, c_PG.BLOCAT, c_PG.OPERAT, c_PG.PREFIXDOC, "
               "c_PG.INCHISA, c_PG.NRDOC, c_PG.CARNETDOC, c_PG.DATADOC, " +
               String(Quelvar_POSTGRES ? "EXTRACT(DAY FROM c_PG.DATADOC)::integer" : "EXTRACT(DAY FROM c_PG.DATADOC)") +
               " AS ZIUA, c_PG.NUMEAGENT, c_PG.DEN_LOCALIT, c_PG.DATACREARE, c_PG.VERIFICAT, c_PG.FACTURABIL, "
               "c_PG.NRI, c_PG.LISTAT, c_PG.SERIADOC, c_PG.LISTATPF, c_PG.LISTATREZ, c_PG.PARTENER, c_PG.VALOARE, "
               "c_PG.AN, c_PG.LUNA, c_PG.ATASAMENT, c_PG.OBS, c_PG.MONEDA, c_PG.CODCONTRACT, c_PG.CODCMDPARINTE, "
               "c_PG.DEN_PART, c_PG.SIMBOL, c_PG.SUBUNITATEDOC, c_PG.SEDIULIVRARE, c_PG.JUDETLIVRARE, c_PG.CIP, "
               "c_PG.CANTACCEPTAT, c_PG.RESTACCEPTAT, c_PG.MASATOTALA, c_PG.APROBARI, c_PG.GESTIUNI, c_PG.DELEGAT, "
               "c_PG.INFOSTINGERE, c_PG.SIMBCLASAP, c_PG.MOTIVINCHIDERE, c_PG.CODFISCAL, c_PG.NUMARAWB,");
        // The column is present in both cases, but c_PG.OBSPART exists only if the inner select
        // adds it under the same flag. Both tests must stay in step.
        Add(V, obsPart ? String("c_PG.OBSPART,") : "'         '" + vc + " AS OBSPART,");
        Add(V, X.StareRezervari + " AS STAREREZERVARI,");
        // The first test that holds wins. With 10 accepted, a rest of 10 gives 'NEFACTURATA'; a
        // rest of 4 on one open line gives 'FACTURATA PARTIAL'; no open line gives 'FACTURATA
        // INTEGRAL'. The integral test uses CU_REST, the number of open lines, rather than the
        // summed rest, and must precede the partial test, which would also hold for 10 and 0.
        // StareAllCmd searches for these words, so a change of wording must be made there as well.
        Add(V, "CASE WHEN COALESCE(c_PG.FARAFACTURA,0) = 1 THEN 'FARA FACTURARE'" + vc +
                   " WHEN c_PG.CANTACCEPTAT = 0 THEN 'NECONFIRMATA'" + vc +
                   " WHEN c_PG.CANTACCEPTAT = c_PG.RESTACCEPTAT THEN 'NEFACTURATA'" + vc +
                   " WHEN c_PG.CANTACCEPTAT <> 0 AND c_PG.CU_REST = 0 THEN 'FACTURATA INTEGRAL'" + vc +
                   " WHEN c_PG.CANTACCEPTAT > c_PG.RESTACCEPTAT THEN 'FACTURATA PARTIAL'" + vc + " ELSE ''" + vc +
                   " END AS STARECOMANDA,");
        Add(V, "c_PG.USERNAME, CASE c_PG.CODSTADIUWMS WHEN 0 THEN 'Blocat'" + vc + " WHEN 1 THEN 'Preluabil'" + vc +
                   " WHEN 2 THEN 'Intrerupt'" + vc + " WHEN 3 THEN 'In desfasurare'" + vc + " WHEN 4 THEN 'Finalizat'" +
                   vc + " ELSE NULL END AS StadiuWMS, c_PG.TERMENMIN, c_PG.ARTICOLE, c_PG.AUTO, c_PG.DATAEMAIL, "
                        "c_PG.DENTRASEU" +
                   V->SuplimColsAlias);
        // inner select
        Add(V, "FROM (SELECT C.CODCOMANDA, C.TIPDOC, C.ANULAT, C.BLOCAT, C.OPERAT, C.MOTIVINCHIDERE, C.SERIADOC, "
               "C.PREFIXDOC, C.NRDOC, C.INCHISA, C.DATACREARE, C.VERIFICAT, C.FACTURABIL, C.NRI, C.CARNETDOC, "
               "C.DATADOC, C.PARTENER, C.VALOARE, C.AN, C.LUNA, C.OBS, C.MONEDA, C.CODCONTRACT, C.CODCMDPARINTE, "
               "C.STADIUWMS AS CODSTADIUWMS, COALESCE(C.FARAFACTURA,0) AS FARAFACTURA,");
        // LISTAT holds several marks as bits, and each gets its own 0 or 1 column: bit 1 is
        // LISTAT, bit 2 is LISTATPF, bit 64 is LISTATREZ. A stored 66 = 64 + 2 gives 0, 1 and 1.
        // Bit 1 needs no CASE because the masked value is already 0 or 1.
        Add(V, SQL_BITAND("COALESCE(C.LISTAT,0)", "1") + " AS LISTAT, CASE WHEN " +
                   SQL_BITAND("COALESCE(C.LISTAT,0)", "2") + " = 2 THEN 1 ELSE 0 END AS LISTATPF, CASE WHEN " +
                   SQL_BITAND("COALESCE(C.LISTAT,0)", "64") + " = 64 THEN 1 ELSE 0 END AS LISTATREZ,");
        // For an order without an agent the two dialects differ: joining NULL with a text gives
        // NULL in PostgreSQL, while Oracle treats NULL as empty and leaves the single space.
        Add(V, X.NumarAWB + " AS NUMARAWB, PER.NUME || ' ' || PER.PRENUME AS NUMEAGENT, L.DEN_LOCALIT, "
                            "J.DEN_JUDET AS JUDETLIVRARE, A.OBS AS SEDIULIVRARE,");
        // EXISTS answers yes or no, so an order with several attached documents still yields one
        // row; a join would repeat it.
        Add(V, "CASE WHEN EXISTS (SELECT 1 FROM <OWNER>.DOCUMENTE DOCS WHERE DOCS.TIPDOC = C.TIPDOC AND DOCS.CODDOC = "
               "C.CODCOMANDA) THEN 1 ELSE 0 END AS ATASAMENT,");
        Add(V, "P.DEN_PART, CP.SIMBOL AS SIMBCLASAP, M.SIMBOL, SUB.DEN_SUBUNIT AS SUBUNITATEDOC, D.DELEGAT, " + X.CIP +
                   " AS CIP,");
        if (obsPart)
            Add(V, "P.OBS AS OBSPART,");
        // Absolute values keep lines of opposite sign from cancelling: quantities 5 and -5 give
        // 10, not 0, and the order is not taken for an unconfirmed one. COALESCE turns the NULL
        // sum of an order without lines into 0.
        Add(V, "(SELECT COALESCE(SUM(ABS(L1.CANTACCEPTAT)),0) FROM <OWNER>.COMANDA1 L1 WHERE L1.CODCOMANDA = "
               "C.CODCOMANDA) AS CANTACCEPTAT, (SELECT COALESCE(SUM(ABS(L1.RESTACCEPTAT)),0) FROM <OWNER>.COMANDA1 L1 "
               "WHERE L1.CODCOMANDA = C.CODCOMANDA) AS RESTACCEPTAT,");
        Add(V, (cuArticole ? String("DENART.ARTICOLE") : "' '" + vc) + " AS ARTICOLE,");
        Add(V, X.Masa + " AS MASATOTALA, " + X.Aprobari + " AS APROBARI, " + X.InfoStingere + " AS INFOSTINGERE, " +
                   X.Gestiuni + " AS GESTIUNI, " + X.TotalRezervat + " AS TOTAL_REZERVAT, " + X.RestStoc +
                   " AS RESTACCEPTATSTOC,");
        // The earliest term among lines that still have something to deliver, so a finished line
        // no longer sets the date. With the option off the NULL is typed as a date, which keeps
        // the column's type.
        Add(V, termen ? String("(SELECT MIN(LT.TERMEN) FROM <OWNER>.COMANDA1 LT WHERE LT.CODCOMANDA = C.CODCOMANDA "
                               "AND LT.RESTACCEPTAT > 0) AS TERMENMIN,")
                      : String(Quelvar_POSTGRES ? "NULL::date AS TERMENMIN," : "CAST(NULL AS DATE) AS TERMENMIN,"));
        Add(V, (autoV ? String("AUT.NRINREG") : "' '" + vc) + " AS AUTO,");
        // Counts the lines where both the accepted quantity and the rest are above 0. Zero means
        // that no line is open, which is what the test for 'FACTURATA INTEGRAL' above needs.
        Add(V, "(SELECT COUNT(*) FROM <OWNER>.COMANDA1 LC WHERE LC.CODCOMANDA = C.CODCOMANDA AND LC.CANTACCEPTAT > 0 "
               "AND LC.RESTACCEPTAT > 0) AS CU_REST,");
        Add(V, "UT.USERNAME, MAIL.DATAEMAIL, CF.CODFISCAL, TRLIVR.DENTRASEU" + V->SuplimCols);
        // The joins that follow are outer joins, so an order without a partner, address, agent or
        // vehicle is still listed, with empty names. The user table is in the fixed schema
        // QLVADMIN, while the others carry the <OWNER> placeholder.
        Add(V, "FROM <OWNER>.COMANDA C");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPART P ON P.CODPART = C.PARTENER");
        if (!X.JoinAWB.isEmpty())
            Add(V, X.JoinAWB);
        Add(V, "LEFT OUTER JOIN QLVADMIN.UTILIZATOR UT ON UT.CODUTILIZATOR = C.USERID");
        Add(V, "LEFT OUTER JOIN <OWNER>.NCLASEP CP ON CP.CODCLASEP = P.CODCLASA");
        Add(V, "LEFT OUTER JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = C.CODLOCATIE");
        Add(V, "LEFT OUTER JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT");
        Add(V, "LEFT OUTER JOIN <OWNER>.NJUDET J ON J.CODJUDET = L.CODJUDET");
        // An order with no currency is looked up under code 0, so it shows that currency's symbol
        // if the table has such a row.
        Add(V, "LEFT OUTER JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA,0)");
        Add(V, "LEFT OUTER JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = C.SUBUNITATEA");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPERS PER ON PER.CODPERS = C.AGENT");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPARTTR D ON D.CODPARTTR = C.DELEGAT");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPARTCODFISC CF ON CF.CODPARTCODFISC = C.CODFISCAL");
        Add(V, "LEFT OUTER JOIN <OWNER>.TRASEULIVR TRLIVR ON TRLIVR.CODTRASEULIVR = C.CODTRASEULIVR");
        // Gives each document the date of its last mail, once. The frame must reach the end of the
        // partition: by default LAST_VALUE stops at the current row, so mails of 1 and 5 March
        // would give two different dates and DISTINCT would keep both, doubling the order. With
        // the full frame both rows carry 5 March and collapse into one.
        Add(V, "LEFT OUTER JOIN (SELECT DISTINCT CODDOC, TIPDOC, LAST_VALUE(DATA) OVER (PARTITION BY CODDOC, TIPDOC "
               "ORDER BY DATA ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) AS DATAEMAIL FROM "
               "<OWNER>.MAILURI) MAIL ON MAIL.CODDOC = C.CODCOMANDA AND MAIL.TIPDOC = C.TIPDOC");
        // AUT exists only under this flag, the same one that makes the select list read
        // AUT.NRINREG; otherwise the list uses a blank.
        if (autoV)
            Add(V, "LEFT OUTER JOIN <OWNER>.NPARCAUT AUT ON AUT.CODNPARCAUT = C.MIJLTRANSP");
        if (cuArticole)
        {
            const String expr = art == 1   ? String("obj.denumire")
                                : art == 3 ? String("obj.codintern||';'||obj.denumire")
                                           : String("obj.codextern||';'||obj.denumire");
            // The product list is built in a grouped subquery with one row per order. It repeats
            // the type and filter of the main select so that products are gathered only for the
            // orders shown; the filter text names C, so COMANDA must have that alias inside the
            // subquery too.
            Add(V, "LEFT OUTER JOIN (SELECT C.CODCOMANDA, " + SQL_VC2_NT_TO_VC3200_DIST(expr, expr) +
                       " AS ARTICOLE FROM <OWNER>.COMANDA C, <OWNER>.COMANDA1 C1, <OWNER>.NARTOBJ obj WHERE "
                       "C1.CODCOMANDA = C.CODCOMANDA AND obj.CODOBIECT = C1.CODOBIECT AND COALESCE(C.DISPLIVRARE,0) "
                       "= 0 AND C.TIPDOC = " +
                       I(X.Tip) + filtru + " GROUP BY C.CODCOMANDA) DENART ON DENART.CODCOMANDA = C.CODCOMANDA");
        }
        // The extra joins come last, so they can refer to the aliases defined above, and they must
        // stay before the WHERE.
        if (!V->SuplimJoins.isEmpty())
            Add(V, V->SuplimJoins);
        // The family's table also holds orders with other DISPLIVRARE values, which belong to the
        // disposition views; zero or NULL means an ordinary order.
        Add(V, "WHERE COALESCE(C.DISPLIVRARE,0) = 0");
        Add(V, "AND C.TIPDOC = " + I(X.Tip));
        Add(V, filtru);
        Add(V, ") c_PG) CMD");
        if (ext)
        {
            // Added after the inner query has been closed and named CMD, the alias on which the
            // join text depends.
            const String j = JoinCfgCmdC();
            if (!j.isEmpty())
                Add(V, j);
        }
        // This last level turns STARECOMANDA into a real column, which the WHERE of the common
        // tail can then use.
        Add(V, ") a_PG");
    }

    else if (X.Nume == "ViewMareF" || X.Nume == "ViewMareDL" || X.Nume == "ViewMareDP" || X.Nume == "ViewMareDI")
    {
        V->AreColoaneSuplimentare = true;
        // Four views share this text. They differ in the DISPLIVRARE value they select (0 or NULL
        // for ViewMareF, 1 for ViewMareDL, 2 for ViewMareDP, 4 for ViewMareDI) and in a few
        // columns and conditions tied to the two flags.
        const bool F = X.Nume == "ViewMareF", DL = X.Nume == "ViewMareDL";
        // The agent condition is not allowed here: with DocUserCurent set, these views filter on
        // the user who entered the order.
        const String filtru = FiltruCmd(X, false, stare);
        const int64_t art = K("CmdArticole");
        // ViewMareDP shows no product list whatever the constant says; its ARTICOLE column stays
        // blank.
        const bool cuArticole = (art == 1 || art == 3 || art == 4) && X.Nume != "ViewMareDP";
        if (cuArticole && SeparatorListe)
            SeparatorListe(";");
        // The mask turns DATACREARE into text in this branch, whereas ViewMareC passes the date
        // itself. With the day first, sorting the column as text does not follow time.
        const String dataOra = Quelvar_POSTGRES ? String("'DD.MM.YYYY HH24:MI'") : String("'dd.mm.yyyy hh24:mi'");
        const bool ext = F && K("ViewMareCmdFExt") == 1;

        Add(V, "SELECT * FROM (");
        Add(V, "SELECT CMD.*");
        if (ext)
            Add(V, Lista_Coloane_ComandaExtF());
        Add(V, "FROM (SELECT c_PG.CODCOMANDA, c_PG.TIPDOC, c_PG.ANULAT, c_PG.BLOCAT, c_PG.OPERAT, c_PG.PREFIXDOC, "
               "c_PG.INCHISA, c_PG.NRDOC, c_PG.CARNETDOC, c_PG.DATADOC, " +
               String(Quelvar_POSTGRES ? "EXTRACT(DAY FROM c_PG.DATADOC)::integer" : "EXTRACT(DAY FROM c_PG.DATADOC)") +
               " AS ZIUA, c_PG.NUMEAGENT, c_PG.DEN_LOCALIT, TO_CHAR(c_PG.DATACREARE, " + dataOra +
               ") AS DATACREARE, c_PG.VERIFICAT, c_PG.FACTURABIL, c_PG.NRI, c_PG.LISTAT, c_PG.SERIADOC, "
               "c_PG.PARTENER, c_PG.VALOARE, c_PG.AN, c_PG.LUNA, c_PG.ATASAMENT, c_PG.OBS, c_PG.MONEDA, "
               "c_PG.CODCONTRACT, c_PG.CODCMDPARINTE, c_PG.DEN_PART, c_PG.SIMBOL, c_PG.SUBUNITATEDOC, "
               "c_PG.SEDIULIVRARE, c_PG.CANTACCEPTAT, c_PG.RESTACCEPTAT, c_PG.MASATOTALA, c_PG.APROBARI, "
               "c_PG.GESTIUNI, c_PG.DELEGAT, c_PG.INFOSTINGERE, c_PG.SIMBCLASAP,");
        Add(V, X.StareRezervari + " AS STAREREZERVARI,");
        // The same rules and words as in ViewMareC, including the dependence on CU_REST and on the
        // order of the tests. StareAllCmd searches both views for the same words, so the two
        // expressions should change together.
        Add(V, "CASE WHEN COALESCE(c_PG.FARAFACTURA,0) = 1 THEN 'FARA FACTURARE'" + vc +
                   " WHEN c_PG.CANTACCEPTAT = 0 THEN 'NECONFIRMATA'" + vc +
                   " WHEN c_PG.CANTACCEPTAT = c_PG.RESTACCEPTAT THEN 'NEFACTURATA'" + vc +
                   " WHEN c_PG.CANTACCEPTAT <> 0 AND c_PG.CU_REST = 0 THEN 'FACTURATA INTEGRAL'" + vc +
                   " WHEN c_PG.CANTACCEPTAT > c_PG.RESTACCEPTAT THEN 'FACTURATA PARTIAL'" + vc + " ELSE ''" + vc +
                   " END AS STARECOMANDA,");
        // TERMENMIN is named only for ViewMareDL, because the inner select defines it only there;
        // naming it for the other three would make the statement invalid.
        Add(V, "c_PG.USERNAME, CASE c_PG.CODSTADIUWMS WHEN 0 THEN 'Blocata'" + vc + " WHEN 1 THEN 'Preluabila'" + vc +
                   " WHEN 2 THEN 'Intrerupta'" + vc + " WHEN 3 THEN 'In curs'" + vc + " WHEN 4 THEN 'Finalizata'" + vc +
                   " ELSE NULL END AS StadiuWMS," + String(DL ? " c_PG.TERMENMIN," : "") +
                   " c_PG.ARTICOLE, c_PG.DATA_MAIL" + V->SuplimColsAlias);
        Add(V, "FROM (SELECT C.CODCOMANDA, C.TIPDOC, C.ANULAT, C.BLOCAT, C.OPERAT, C.PREFIXDOC, C.NRDOC, C.INCHISA, "
               "C.DATACREARE, C.VERIFICAT, C.FACTURABIL, C.NRI, C.SERIADOC, C.CARNETDOC, C.DATADOC, C.PARTENER, "
               "C.VALOARE, C.AN, C.LUNA, C.OBS, C.MONEDA, C.CODCONTRACT, C.CODCMDPARINTE, COALESCE(C.FARAFACTURA,0) "
               "AS FARAFACTURA, " +
               SQL_BITAND("COALESCE(C.LISTAT,0)", "1") +
               " AS LISTAT, C.STADIUWMS AS CODSTADIUWMS, PER.NUME || ' ' || PER.PRENUME AS NUMEAGENT, L.DEN_LOCALIT,");
        Add(V, "CASE WHEN EXISTS (SELECT 1 FROM <OWNER>.DOCUMENTE DOCS WHERE DOCS.TIPDOC = C.TIPDOC AND DOCS.CODDOC = "
               "C.CODCOMANDA) THEN 1 ELSE 0 END AS ATASAMENT,");
        Add(V, "P.DEN_PART, CP.SIMBOL AS SIMBCLASAP, M.SIMBOL, SUB.DEN_SUBUNIT AS SUBUNITATEDOC, A.OBS AS SEDIULIVRARE, "
               "D.DELEGAT,");
        Add(V, "(SELECT COALESCE(SUM(ABS(L1.CANTACCEPTAT)),0) FROM <OWNER>.COMANDA1 L1 WHERE L1.CODCOMANDA = "
               "C.CODCOMANDA) AS CANTACCEPTAT, (SELECT COALESCE(SUM(ABS(L1.RESTACCEPTAT)),0) FROM <OWNER>.COMANDA1 L1 "
               "WHERE L1.CODCOMANDA = C.CODCOMANDA) AS RESTACCEPTAT,");
        if (DL)
            Add(V, K("DLShowTermen") == 1
                       ? String("(SELECT MIN(LT.TERMEN) FROM <OWNER>.COMANDA1 LT WHERE LT.CODCOMANDA = C.CODCOMANDA "
                                "AND LT.RESTACCEPTAT > 0) AS TERMENMIN,")
                       : String(Quelvar_POSTGRES ? "NULL::date AS TERMENMIN," : "CAST(NULL AS DATE) AS TERMENMIN,"));
        if (cuArticole)
        {
            const String expr = art == 1   ? String("objx.denumire")
                                : art == 3 ? String("objx.codintern||';'||objx.denumire")
                                           : String("objx.codextern||';'||objx.denumire");
            // Here the product list is a subselect per order instead of a joined subquery. It uses
            // its own aliases CX, CX1 and OBJX so that C.CODCOMANDA still means the order of the
            // outer row.
            Add(V, "(SELECT " + SQL_VC2_NT_TO_VC3200_DIST(expr, expr) +
                       " FROM <OWNER>.COMANDA CX, <OWNER>.COMANDA1 CX1, <OWNER>.NARTOBJ OBJX WHERE CX1.CODCOMANDA = "
                       "CX.CODCOMANDA AND OBJX.CODOBIECT = CX1.CODOBIECT AND CX.CODCOMANDA = C.CODCOMANDA) AS "
                       "ARTICOLE,");
        }
        else
            Add(V, "' '" + vc + " AS ARTICOLE,");
        // The total mass is a constant in these views, whatever the mass option says; the column
        // is kept because the level above names it.
        Add(V, "0 AS MASATOTALA, " + X.Aprobari + " AS APROBARI, " + (DL ? "' '" + vc : X.InfoStingere) +
                   " AS INFOSTINGERE, " + X.Gestiuni + " AS GESTIUNI, " + X.TotalRezervat + " AS TOTAL_REZERVAT, " +
                   X.RestStoc + " AS RESTACCEPTATSTOC,");
        Add(V, "(SELECT COUNT(*) FROM <OWNER>.COMANDA1 LC WHERE LC.CODCOMANDA = C.CODCOMANDA AND LC.CANTACCEPTAT > 0 "
               "AND LC.RESTACCEPTAT > 0) AS CU_REST,");
        // ViewMareF lists all the sending dates of an order in one text, unlike the single last
        // date of ViewMareC. The other three views get a blank under the same name.
        Add(V, F ? "(SELECT " + SQL_STRAGG3200("TO_CHAR(ML.DATA, " + dataOra + ")") +
                       " FROM <OWNER>.MAILURI ML WHERE ML.CODDOC = C.CODCOMANDA AND ML.TIPDOC = C.TIPDOC) AS DATA_MAIL,"
                 : "' '" + vc + " AS DATA_MAIL,");
        Add(V, "UT.USERNAME" + V->SuplimCols);
        Add(V, "FROM <OWNER>.COMANDA C");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPART P ON P.CODPART = C.PARTENER");
        Add(V, "LEFT OUTER JOIN QLVADMIN.UTILIZATOR UT ON UT.CODUTILIZATOR = C.USERID");
        Add(V, "LEFT OUTER JOIN <OWNER>.NCLASEP CP ON CP.CODCLASEP = P.CODCLASA");
        Add(V, "LEFT OUTER JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = C.CODLOCATIE");
        Add(V, "LEFT OUTER JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT");
        Add(V, "LEFT OUTER JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA,0)");
        Add(V, "LEFT OUTER JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = C.SUBUNITATEA");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPERS PER ON PER.CODPERS = C.AGENT");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPARTTR D ON D.CODPARTTR = C.DELEGAT");
        // The restriction needs the option, the callback and a positive answer from it for the
        // temporary table. If one is missing, neither the join nor its condition is written.
        const bool clase = F && K("AccesClaseArtDedic") == 1 && AreClaseDedicate &&
                           AreClaseDedicate("TMP_CLASEADEDICATE");
        // Counts, per order, the lines whose article has a class that is not in the session's
        // list. One such line among five gives Interzis = 1, and the condition below then hides
        // the whole order. Articles with no class or class 0 are not counted, and an order without
        // forbidden lines finds no row here, which the COALESCE below reads as 0.
        if (clase)
            Add(V, "LEFT OUTER JOIN (SELECT C1X.CODCOMANDA, COUNT(*) AS Interzis FROM <OWNER>.COMANDA1 C1X, "
                   "<OWNER>.NARTOBJ OX, <OWNER>.NArt AX WHERE OX.CODOBIECT = C1X.CODOBIECT AND AX.CODARTICOL = "
                   "OX.CODARTICOL AND COALESCE(AX.Clasa,0) > 0 AND AX.Clasa NOT IN (SELECT CODCLASEA FROM "
                   "<OWNER>.TMP_CLASEADEDICATE) GROUP BY C1X.CODCOMANDA) xxx ON xxx.CodComanda = C.CodComanda");
        if (!V->SuplimJoins.isEmpty())
            Add(V, V->SuplimJoins);
        if (F)
        {
            Add(V, clase ? String("WHERE COALESCE(C.DISPLIVRARE,0) = 0 AND COALESCE(xxx.Interzis, 0) = 0")
                         : String("WHERE COALESCE(C.DISPLIVRARE,0) = 0"));
            // Partners without a class stay visible; the others must have a class from the
            // temporary list. The brackets keep the OR from reaching the conditions around it.
            if (K("AccesClasePartDedic") == 1 && AreClaseDedicate && AreClaseDedicate("TMP_CLASEPDEDICATE"))
                Add(V, " AND (COALESCE(P.CODCLASA,0) = 0 or P.CODCLASA IN (SELECT CODCLASEP FROM "
                       "<OWNER>.TMP_CLASEPDEDICATE))");
            // Orders of strategic partners are left out unless the constant includes them or the
            // user has the right. A missing rights callback counts as having no right, so the
            // condition is added.
            if (K("InclusivStrategici") != 1 && !(Drept && Drept("PARTSTRATEGICI")))
                Add(V, " AND COALESCE(P.STRATEGIC,0) = 0");
        }
        else
            Add(V, "WHERE COALESCE(C.DISPLIVRARE,0) = " + String(DL ? "1" : X.Nume == "ViewMareDP" ? "2" : "4"));
        // The type comes from the family, not from the view's name, so the same view text serves
        // whichever family owns it.
        Add(V, " AND C.TIPDOC = " + I(X.Tip));
        Add(V, filtru);
        Add(V, ") c_PG) CMD");
        if (ext)
        {
            const String j = JoinCfgCmdF();
            if (!j.isEmpty())
                Add(V, j);
        }
        Add(V, ") a_PG");
    }

    else if (X.Nume == "ViewMareCmdGest" || X.Nume == "ViewMareCmdSubunit" || X.Nume == "V_INCHIDERE_CMD_SUB" ||
             X.Nume == "ViewMareCmdDELASubunit" || X.Nume == "V_CENTR_CmdDELASubunit")
    {
        V->AreColoaneSuplimentare = true;
        // Five views split into three shapes of select: store orders, the centralised view, and
        // the orders between subunits, where dela and inchid vary one common text.
        const bool gest = X.Nume == "ViewMareCmdGest", centr = X.Nume == "V_CENTR_CmdDELASubunit",
                   inchid = X.Nume == "V_INCHIDERE_CMD_SUB", dela = X.Nume == "ViewMareCmdDELASubunit";
        // The closing view takes the working month and everything before it, so that older orders
        // can still be closed; the others take just the working month.
        String filtru = inchid ? " AND C.AN * 12 + C.LUNA <= " + I(X.LunaLucru) : LunaLucruCond(X.LunaLucru);
        if (gest || centr)
        {
            // These two views know a single "all orders" value and add no state condition; 3 to 6
            // leave them on the working month.
            if (X.AllCmd == 1)
                filtru = " AND 1 = 1";
        }
        else if (X.AllCmd == 1 || (X.AllCmd >= 3 && X.AllCmd <= 6))
        {
            // The month limit is dropped for 1 and for 3 to 6, and in the closing view this also
            // removes its "up to the working month" condition. The state text, when there is one,
            // goes to the outermost level through stare.
            filtru = " AND 1 = 1";
            const String st = StareAllCmdSub(X.AllCmd, X.LunaLucru);
            if (!st.isEmpty())
                stare = st;
        }
        if (X.DocUserCurent)
            filtru += " AND C.USERID = " + I(X.UserID);
        // The view of orders leaving a subunit is restricted by the source subunit; the others by
        // the subunit that owns the document.
        filtru += SubunitCond(X, dela ? "SUBUNITSURSA" : "SUBUNITATEA");
        const String dataOra = Quelvar_POSTGRES ? String("'DD.MM.YYYY HH24:MI'") : String("'dd.mm.yyyy hh24:mi'");
        const String ziua = Quelvar_POSTGRES ? String("EXTRACT(DAY FROM C.DATADOC)::integer")
                                             : String("EXTRACT(DAY FROM C.DATADOC)");
        // Writes the two sums used by the state tests, with absolute or signed quantities: lines
        // of 5 and -2 give 7 or 3. The store view and ViewMareCmdDELASubunit take them signed, the
        // others absolute. The text ends without a comma, so the caller adds one.
        auto sume = [&](bool absolut)
        {
            const String a = absolut ? "ABS(L1.CANTACCEPTAT)" : "L1.CANTACCEPTAT",
                         r = absolut ? "ABS(L1.RESTACCEPTAT)" : "L1.RESTACCEPTAT";
            return "(SELECT COALESCE(SUM(" + a + "),0) FROM <OWNER>.COMANDA1 L1 WHERE L1.CODCOMANDA = C.CODCOMANDA) "
                   "AS CANTACCEPTAT, (SELECT COALESCE(SUM(" + r + "),0) FROM <OWNER>.COMANDA1 L1 WHERE L1.CODCOMANDA "
                   "= C.CODCOMANDA) AS RESTACCEPTAT";
        };
        if (gest)
        {
            const bool ext = K("ViewMareCmdGExt") == 1;
            Add(V, "SELECT * FROM (SELECT CMD.*");
            if (ext)
                Add(V, Lista_Coloane_ComandaExtG());
            Add(V, "FROM (SELECT b_PG.CODCOMANDA, b_PG.TIPDOC, b_PG.NRDOC, b_PG.SERIADOC, b_PG.DATADOC, b_PG.VALOARE, "
                   "b_PG.OPERAT, b_PG.ANULAT, b_PG.OBS, b_PG.ZIUA, b_PG.DEN_GEST, b_PG.DATACREARE, b_PG.CANTACCEPTAT, "
                   "b_PG.RESTACCEPTAT, b_PG.INCHISA, b_PG.AN, b_PG.LUNA,");
            // Must stay at this level: it reads TOTAL_REZERVAT and RESTACCEPTATSTOC, which the
            // select below defines.
            Add(V, X.StareRezervari + " AS STAREREZERVARI,");
            Add(V, StareLivrare("b_PG.", "INCHISA", vc) + ",");
            Add(V, "b_PG.SUBUNITATEDOC, b_PG.APROBARI, b_PG.LISTAT, b_PG.FACTURABIL, b_PG.USERNAME, b_PG.NUMEAGENT, "
                   "b_PG.DELEGAT, b_PG.AUTO" +
                   V->SuplimColsAlias);
            Add(V, "FROM (SELECT C.CODCOMANDA, C.TIPDOC, C.NRDOC, C.SERIADOC, C.DATADOC, C.VALOARE, C.OPERAT, "
                   "C.ANULAT, C.OBS, COALESCE(C.INCHISA,0) AS INCHISA, C.AN, C.LUNA, " +
                   ziua + " AS ZIUA, G.DEN_GEST, TO_CHAR(C.DATACREARE, " + dataOra + ") AS DATACREARE, " + sume(false) +
                   ", " + X.TotalRezervat + " AS TOTAL_REZERVAT, " + X.RestStoc + " AS RESTACCEPTATSTOC,");
            Add(V, "SUB.DEN_SUBUNIT AS SUBUNITATEDOC, " + X.Aprobari + " AS APROBARI, " +
                       SQL_BITAND("COALESCE(C.LISTAT,0)", "1") +
                       " AS LISTAT, C.FACTURABIL, UT.USERNAME, PER.NUME || ' ' || PER.PRENUME AS NUMEAGENT, D.DELEGAT, "
                       "AUT.NRINREG AS AUTO" +
                       V->SuplimCols);
            Add(V, "FROM <OWNER>.COMANDA C");
            Add(V, "LEFT OUTER JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = C.SUBUNITATEA");
            Add(V, "LEFT OUTER JOIN QLVADMIN.UTILIZATOR UT ON UT.CODUTILIZATOR = C.USERID");
            Add(V, "LEFT OUTER JOIN <OWNER>.NPERS PER ON PER.CODPERS = C.AGENT");
            Add(V, "LEFT OUTER JOIN <OWNER>.NPARTTR D ON D.CODPARTTR = C.DELEGAT");
            Add(V, "LEFT OUTER JOIN <OWNER>.NPARCAUT AUT ON AUT.CODNPARCAUT = C.MIJLTRANSP");
            // An inner join, unlike the ones above it: an order whose store code has no match in
            // NGEST is not listed.
            Add(V, "INNER JOIN <OWNER>.NGEST G ON G.CODGEST = C.CODGEST");
            if (!V->SuplimJoins.isEmpty())
                Add(V, V->SuplimJoins);
            Add(V, "WHERE C.TIPDOC = 43");
            Add(V, filtru);
            Add(V, ") b_PG) CMD");
            if (ext)
            {
                const String j = JoinCfgCmdG();
                if (!j.isEmpty())
                    Add(V, j);
            }
            Add(V, ") c_PG");
        }
        else if (centr)
        {
            // The inner columns are passed on with b_PG.*, so the view's extra columns come out
            // without an alias list, unlike in the store view.
            Add(V, "SELECT * FROM (SELECT b_PG.*, " + StareLivrare("b_PG.", "LIVRATA INTEGRAL", vc));
            Add(V, "FROM (SELECT C.CODCOMANDA, C.TIPDOC, C.OBS, C.NRDOC, C.DATADOC, " + ziua +
                       " AS ZIUA, C.VALOARE, C.OPERAT, C.ANULAT, COALESCE(C.INCHISA,0) AS INCHISA, C.AN, C.LUNA, "
                       "TO_CHAR(C.DATACREARE, " +
                       dataOra + ") AS DATACREARE, " + sume(true) + ", SUB_DEST.DEN_SUBUNIT AS SUBUNITATEDEST" +
                       V->SuplimCols);
            Add(V, "FROM <OWNER>.COMANDA C");
            // Being an inner join, this leaves out orders without a known destination subunit.
            Add(V, "INNER JOIN <OWNER>.NSUBUNIT SUB_DEST ON SUB_DEST.CODSUBUNIT = C.SUBUNITDEST");
            if (!V->SuplimJoins.isEmpty())
                Add(V, V->SuplimJoins);
            Add(V, "WHERE C.TIPDOC = 60");
            Add(V, filtru);
            Add(V, ") b_PG) c_PG");
        }
        else
        {
            // The closing view shows 0 for the mass. For the other two X.Masa is the real sum only
            // when the mass option is on.
            const bool masa = !inchid;
            Add(V, "SELECT * FROM (SELECT a_PG.*, " + StareLivrare("a_PG.", "LIVRATA INTEGRAL", vc));
            // INCHISA must appear exactly once, because StareLivrare reads a_PG.INCHISA.
            // ViewMareCmdDELASubunit puts it right after the order code and the others at the end
            // of the list, so the two conditional texts have to stay complementary.
            Add(V, "FROM (SELECT C.CODCOMANDA, " + String(dela ? "COALESCE(C.INCHISA,0) AS INCHISA, " : "") +
                       "C.TIPDOC, C.OBS, C.NRDOC, C.DATADOC, C.VALOARE, C.OPERAT, C.ANULAT, C.AN, C.LUNA, " + ziua +
                       " AS ZIUA, TO_CHAR(C.DATACREARE, " + dataOra + ") AS DATACREARE, " + sume(!dela) + ", " +
                       (masa ? X.Masa : String("0")) +
                       " AS MASATOTALA, SUB.DEN_SUBUNIT AS SUBUNITATEDOC, SUB_SURSA.DEN_SUBUNIT AS SUBUNITATESURSA, " +
                       String(dela ? "" : "COALESCE(C.INCHISA,0) AS INCHISA, "));
            // Collects the numbers of the linked orders in one text: from this order's lines
            // through CMDLINK to the linked lines, and from those to their orders. As a subselect
            // it leaves the number of rows unchanged.
            Add(V, "(SELECT " + SQL_STRING_AGG(SQL_ToChar("CC.NRDOC"), QChar(',')) +
                       " FROM <OWNER>.COMANDA1 LK, <OWNER>.CMDLINK K, <OWNER>.COMANDA1 CC1, <OWNER>.COMANDA CC WHERE "
                       "LK.CODCOMANDA = C.CODCOMANDA AND K.CODCOMANDA1 = LK.CODCOMANDA1 AND CC1.CODCOMANDA1 = "
                       "K.CODLINIECOMANDA AND CC.CODCOMANDA = CC1.CODCOMANDA) AS NRCMDCLI,");
            Add(V, "PER.NUME || ' ' || PER.PRENUME AS NUMEAGENT" + V->SuplimCols);
            Add(V, "FROM <OWNER>.COMANDA C");
            Add(V, "LEFT OUTER JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = C.SUBUNITATEA");
            Add(V, "LEFT OUTER JOIN <OWNER>.NPERS PER ON PER.CODPERS = C.AGENT");
            // Orders without a matching source subunit are not listed, because this join is an
            // inner one, while the owning subunit and the agent may be missing.
            Add(V, "INNER JOIN <OWNER>.NSUBUNIT SUB_SURSA ON SUB_SURSA.CODSUBUNIT = C.SUBUNITSURSA");
            if (!V->SuplimJoins.isEmpty())
                Add(V, V->SuplimJoins);
            // The type is fixed at 44 for the view of outgoing orders; the other two take the
            // family's own.
            Add(V, "WHERE C.TIPDOC = " + (dela ? String("44") : I(X.Tip)));
            Add(V, filtru);
            Add(V, ") a_PG) b_PG");
        }
    }

    else if (X.Nume == "ViewMareProdComp" || X.Nume == "ViewMareProdCompRep")
    {
        V->AreColoaneSuplimentare = true;
        const int64_t art = K("CmdArticole");
        const bool cuArticole = art == 1 || art == 3 || art == 4, cmdCli = K("CmdIntCmdCli") == 1,
                   cmdSub = K("CmdIntCmdSub") == 1, partCli = K("CmdIntPartCmdCli") == 1;
        // The separator is announced once for every list that is turned on, so with two options on
        // the call is made twice.
        for (bool pornit : {cuArticole, cmdCli, cmdSub, partCli})
            if (pornit && SeparatorListe)
                SeparatorListe(";");
        // the view being built is the repair one even before the order table shows it
        const bool reparatii = ComandaReparatii() || X.Nume == "ViewMareProdCompRep";
        // Only value 1 lifts the month limit here, and no state condition is set; the computed
        // state is in a column named STARE, which the shared state conditions do not use.
        String filtru = X.AllCmd == 1 ? String(" AND 1 = 1") : LunaLucruCond(X.LunaLucru);
        // Repair and ordinary production orders share the document type and are told apart by
        // TIPTRANZACTIE; NULL counts as 0, an ordinary one. The condition is part of filtru, so
        // the list subqueries below obey it too.
        filtru += reparatii ? " AND COALESCE(C.TIPTRANZACTIE,0)=1 " : " AND COALESCE(C.TIPTRANZACTIE,0)=0 ";
        if (X.DocUserCurent)
            filtru += " AND C.USERID = " + I(X.UserID);
        filtru += SubunitCond(X, "SUBUNITATEA");
        const String dataOra = Quelvar_POSTGRES ? String("'DD.MM.YYYY HH24:MI'") : String("'dd.mm.yyyy hh24:mi'");
        const String blank = "' '" + vc;
        const bool ext = K("ViewMareCmdExt") == 1;
        // production rows counted: kind 0 on lines consuming 1, kind 2 on lines consuming 2
        const String randuri = "FROM <OWNER>.CMDPRODMAT PM, <OWNER>.COMANDA1 LP WHERE PM.CODCOMANDA1 = LP.CODCOMANDA1 "
                               "AND LP.CODCOMANDA = C.CODCOMANDA AND ((PM.TIP = 0 AND LP.CONSUM = 1) OR (PM.TIP = 2 "
                               "AND LP.CONSUM = 2))";

        Add(V, "SELECT * FROM (SELECT CMD.*");
        if (ext)
            Add(V, Lista_Coloane_ComandaExt());
        Add(V, "FROM (SELECT c_PG.CODCOMANDA, c_PG.TIPDOC, c_PG.NRDOC, c_PG.DATADOC, c_PG.DEN_FORMATIE, " +
                   String(Quelvar_POSTGRES ? "EXTRACT(DAY FROM c_PG.DATADOC)::integer"
                                           : "EXTRACT(DAY FROM c_PG.DATADOC)") +
                   " AS ZIUA, c_PG.VALOARE, c_PG.OPERAT, c_PG.ANULAT, c_PG.DEN_GEST, TO_CHAR(c_PG.DATACREARE, " +
                   dataOra +
                   ") AS DATACREARE, c_PG.CANTACCEPTAT, c_PG.RESTACCEPTAT, c_PG.OBS, c_PG.INCHISA, c_PG.NRI, "
                   "c_PG.SERIADOC, c_PG.CARNET, c_PG.SUBUNITATEDOC, c_PG.LISTAT, c_PG.ARTICOLE, c_PG.AN, c_PG.LUNA,");
        // Compares what is left to hand over with what was launched. Launched 10 gives 'NEPREDATA'
        // for a rest of 10, 'PREDATA PARTIAL' for 4 and 'PREDATA INTEGRAL' for 0. The zero test
        // comes first, so an order with no production rows, where both sums are 0, reads as
        // integral. ViewMareProdCompDrawACell looks for parts of these words.
        Add(V, "CASE WHEN c_PG.RESTDEPREDAT = 0 THEN 'PREDATA INTEGRAL'" + vc +
                   " WHEN c_PG.RESTDEPREDAT = c_PG.CANTLANSATA THEN 'NEPREDATA'" + vc +
                   " WHEN c_PG.RESTDEPREDAT <> 0 AND c_PG.CANTLANSATA <> c_PG.RESTDEPREDAT THEN 'PREDATA PARTIAL'" +
                   vc + " ELSE ''" + vc + " END AS STARE,");
        Add(V, "c_PG.NRCMDCLI, c_PG.NRICLI, c_PG.NRCMDSUB, c_PG.PARTCMDCLI, c_PG.SEDIUPARTCMDCLI, c_PG.USERNAME, "
               "CASE c_PG.STADIUWMS WHEN 0 THEN 'blocata'" +
                   vc + " WHEN 1 THEN 'aprobata'" + vc + " WHEN 2 THEN 'intrerupta'" + vc + " WHEN 3 THEN 'in curs'" +
                   vc + " WHEN 4 THEN 'finalizata'" + vc + " ELSE ''" + vc + " END AS STADIUWMS" +
                   V->SuplimColsAlias);
        Add(V, "FROM (SELECT C.CODCOMANDA, C.TIPDOC, C.NRDOC, C.DATADOC, C.VALOARE, C.OPERAT, C.ANULAT, C.OBS, "
               "C.DATACREARE, C.SERIADOC, C.NRI, C.AN, C.LUNA, G.DEN_GEST, F.DEN_FORMATIE,");
        // Each column reads its joined subquery only when its option is on, and the joins below
        // are added under the same options. The numbers and the partner data come from the same
        // alias, CMDCLI, but have separate switches.
        Add(V, (cuArticole ? String("DENART.ARTICOLE") : blank) + " AS ARTICOLE, " +
                   (cmdCli ? String("CMDCLI.NRDOC") : blank) + " AS NRCMDCLI, " +
                   (cmdCli ? String("CMDCLI.NRI") : blank) + " AS NRICLI, " +
                   (cmdSub ? String("CMDSUB.NRDOC") : blank) + " AS NRCMDSUB, " +
                   (partCli ? String("CMDCLI.PART") : blank) + " AS PARTCMDCLI, " +
                   (partCli ? String("CMDCLI.SEDIU") : blank) + " AS SEDIUPARTCMDCLI,");
        Add(V, "COALESCE(C.INCHISA,0) AS INCHISA, (SELECT COALESCE(SUM(L1.CANTACCEPTAT),0) FROM <OWNER>.COMANDA1 L1 "
               "WHERE L1.CODCOMANDA = C.CODCOMANDA) AS CANTACCEPTAT, (SELECT COALESCE(SUM(L1.RESTACCEPTAT),0) FROM "
               "<OWNER>.COMANDA1 L1 WHERE L1.CODCOMANDA = C.CODCOMANDA) AS RESTACCEPTAT,");
        // A negative rest counts as 0, so that handing over too much on one row does not hide what
        // is missing on another: rests of -2 and 2 give 2, not 0.
        Add(V, "(SELECT COALESCE(SUM(CASE WHEN PM.REST < 0 THEN 0 ELSE PM.REST END),0) " + randuri +
                   ") AS RESTDEPREDAT, (SELECT COALESCE(SUM(PM.CANT),0) " + randuri + ") AS CANTLANSATA,");
        Add(V, "SUB.DEN_SUBUNIT AS SUBUNITATEDOC, " + SQL_BITAND("COALESCE(C.LISTAT,0)", "1") +
                   " AS LISTAT, UT.USERNAME, C.STADIUWMS, DC.DENUMIRE AS CARNET" + V->SuplimCols);
        Add(V, "FROM <OWNER>.COMANDA C");
        Add(V, "LEFT OUTER JOIN <OWNER>.DOCCARNETE DC ON DC.CODCARNET = C.CARNETDOC");
        Add(V, "LEFT OUTER JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = C.SUBUNITATEA");
        if (cuArticole)
        {
            const String expr = art == 1   ? String("obj.denumire")
                                : art == 3 ? String("obj.codintern||';'||obj.denumire")
                                           : String("obj.codextern||';'||obj.denumire");
            // As in ViewMareC, the grouped subquery repeats the filter on its own C, here with the
            // repair condition included.
            Add(V, "LEFT OUTER JOIN (SELECT C.CODCOMANDA, " + SQL_VC2_NT_TO_VC3200_DIST(expr, expr) +
                       " AS ARTICOLE FROM <OWNER>.COMANDA C, <OWNER>.COMANDA1 C1, <OWNER>.NARTOBJ obj WHERE "
                       "C1.CODCOMANDA = C.CODCOMANDA AND obj.CODOBIECT = C1.CODOBIECT AND C.TIPDOC = " +
                       I(X.Tip) + filtru + " GROUP BY C.CODCOMANDA) DENART ON DENART.CODCOMANDA = C.CODCOMANDA");
        }
        // Joins, per order, the data of the linked orders of one type. The inner select takes
        // distinct pairs first, because an order may be linked through several lines: three lines
        // tied to order 120 should show 120 once. Only then are the numbers aggregated, which
        // leaves one row per order for the outer join. The extra joins apply to the distinct
        // pairs, under the alias LG, and must not multiply them.
        auto legate = [&](int tip, const String &coloane, const String &alias, const String &joinuri)
        {
            Add(V, "LEFT OUTER JOIN (SELECT LG.CODCOMANDA, " + coloane + " FROM (SELECT DISTINCT C.CODCOMANDA, "
                   "CL.CODCOMANDA AS CODLEGAT, CL.NRDOC, CL.NRI, CL.PARTENER, CL.CODLOCATIE FROM <OWNER>.COMANDA C, "
                   "<OWNER>.COMANDA1 C1, <OWNER>.CMDLINK K, <OWNER>.COMANDA1 CL1, <OWNER>.COMANDA CL WHERE "
                   "C1.CODCOMANDA = C.CODCOMANDA AND K.CODCOMANDA1 = C1.CODCOMANDA1 AND CL1.CODCOMANDA1 = "
                   "K.CODLINIECOMANDA AND CL.CODCOMANDA = CL1.CODCOMANDA AND CL.TIPDOC = " +
                   I(tip) + " AND C.TIPDOC = 53" + filtru + ") LG" + joinuri + " GROUP BY LG.CODCOMANDA) " + alias +
                   " ON " + alias + ".CODCOMANDA = C.CODCOMANDA");
        };
        // One subquery serves both options and computes all four columns; the select list then
        // takes those that are turned on. It must not be added twice, since the alias CMDCLI would
        // repeat.
        if (cmdCli || partCli)
            legate(18,
                   SQL_STRING_AGG(SQL_ToChar("LG.NRDOC"), QChar(',')) + " AS NRDOC, " +
                       SQL_STRING_AGG(SQL_ToChar("LG.NRI"), QChar(',')) + " AS NRI, " +
                       SQL_STRING_AGG("PP.DEN_PART", QChar(',')) + " AS PART, " +
                       SQL_STRING_AGG("AP.OBS", QChar(',')) + " AS SEDIU",
                   "CMDCLI",
                   " LEFT OUTER JOIN <OWNER>.NPART PP ON PP.CODPART = LG.PARTENER LEFT OUTER JOIN <OWNER>.NAGENDA AP "
                   "ON AP.CODAGENDA = LG.CODLOCATIE");
        if (cmdSub)
            legate(44, SQL_STRING_AGG(SQL_ToChar("LG.NRDOC"), QChar(',')) + " AS NRDOC", "CMDSUB", String());
        Add(V, "LEFT OUTER JOIN <OWNER>.FORMATII F ON F.CODFORMATIE = C.CODFORMATIE");
        Add(V, "LEFT OUTER JOIN QLVADMIN.UTILIZATOR UT ON UT.CODUTILIZATOR = C.USERID");
        // An order without a store is looked up under code 0 and, the join being an inner one, is
        // listed only if NGEST has a row with that code.
        Add(V, "INNER JOIN <OWNER>.NGEST G ON G.CODGEST = COALESCE(C.CODGEST, 0)");
        if (!V->SuplimJoins.isEmpty())
            Add(V, V->SuplimJoins);
        Add(V, "WHERE C.TIPDOC = 53");
        Add(V, filtru);
        Add(V, ") c_PG) CMD");
        if (ext)
        {
            // The join needs the alias CMD, just closed above. For this table it carries no
            // further joins.
            const String j = JoinCfgCmdI();
            if (!j.isEmpty())
                Add(V, j);
        }
        Add(V, ") d_PG");
    }

    else if (X.Nume == "ViewMareCust")
    {
        V->AreColoaneSuplimentare = true;
        // no "all orders" mode in this view
        String filtru = LunaLucruCond(X.LunaLucru);
        // Added to the month condition set above, so a user restricted to his own documents also
        // sees only those of the working month.
        if (X.DocUserCurent)
            filtru += " AND C.USERID = " + I(X.UserID);
        // The subunit condition is written out here instead of coming from SubunitCond. Subunit 0
        // or 1 sees every subunit in the session's temporary list; a session in subunit 3 sees
        // just the orders with SUBUNITATEA = 3.
        filtru += X.Subunitate <= 1 ? String(" AND c.SUBUNITATEA IN (SELECT CODSUBUNIT from TMP_SUBUNITDEDICATE)")
                                    : " AND c.SUBUNITATEA = " + I(X.Subunitate);
        // The name C is used twice: inside the brackets it is the order table, which the shared
        // conditions expect, and after them it is this named query. The bracket opened here is
        // closed together with the filter.
        Add(V, "WITH C AS (SELECT C.CODCOMANDA, C.TIPDOC, C.ANULAT, C.BLOCAT, C.OPERAT, C.PREFIXDOC, C.NRDOC, "
               "C.DATADOC, C.INCHISA, C.CARNETDOC, C.VALOARE, C.AN, C.LUNA, C.OBS, C.MONEDA, M.SIMBOL,");
        Add(V, "(SELECT COALESCE(SUM(L1.CANTACCEPTAT),0) FROM <OWNER>.COMANDA1 L1 WHERE L1.CODCOMANDA = C.CODCOMANDA) "
               "AS CANTACCEPTAT, (SELECT COALESCE(SUM(L1.RESTACCEPTAT),0) FROM <OWNER>.COMANDA1 L1 WHERE "
               "L1.CODCOMANDA = C.CODCOMANDA) AS RESTACCEPTAT,");
        Add(V, "CASE WHEN EXISTS (SELECT 1 FROM <OWNER>.DOCUMENTE DOCS WHERE DOCS.TIPDOC = C.TIPDOC AND DOCS.CODDOC = "
               "C.CODCOMANDA) THEN 1 ELSE 0 END AS ATASAMENT, SUB.DEN_SUBUNIT AS SUBUNITATEDOC, A.OBS AS "
               "SEDIULIVRARE, D.NUME || ' ' || D.PRENUME AS DELEGAT,");
        // The type of custody and the name shown as partner follow the same order of tests: source
        // subunit, then store, then the client. They must change together, or a row could say
        // 'Gest.' next to a client's name.
        Add(V, "CASE WHEN COALESCE(C.SUBUNITSURSA,0) <> 0 THEN 'Sub.'" + vc +
                   " WHEN COALESCE(C.CODGEST,0) <> 0 THEN 'Gest.'" + vc + " ELSE 'Client'" + vc +
                   " END AS TIPCUSTODIE, CASE WHEN COALESCE(C.SUBUNITSURSA,0) <> 0 THEN S.DEN_SUBUNIT WHEN "
                   "COALESCE(C.CODGEST,0) <> 0 THEN G.DEN_GEST ELSE P.DEN_PART END AS PARTENER, " +
                   SQL_BITAND("COALESCE(C.LISTAT,0)", "1") + " AS LISTAT" + V->SuplimCols);
        Add(V, "FROM <OWNER>.COMANDA C");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPART P ON P.CODPART = C.PARTENER");
        Add(V, "LEFT OUTER JOIN <OWNER>.NGEST G ON G.CODGEST = C.CODGEST");
        Add(V, "LEFT OUTER JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITSURSA");
        Add(V, "LEFT OUTER JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = C.CODLOCATIE");
        Add(V, "LEFT OUTER JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA,0)");
        Add(V, "LEFT OUTER JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = C.SUBUNITATEA");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPERS D ON D.CODPERS = C.DELEGAT");
        if (!V->SuplimJoins.isEmpty())
            Add(V, V->SuplimJoins);
        Add(V, "WHERE C.TIPDOC = " + I(X.Tip));
        Add(V, filtru + ")");
        Add(V, "SELECT * FROM (SELECT CODCOMANDA, TIPDOC, ANULAT, BLOCAT, OPERAT, PREFIXDOC, NRDOC, DATADOC, " +
                   String(Quelvar_POSTGRES ? "EXTRACT(DAY FROM DATADOC)::integer" : "EXTRACT(DAY FROM DATADOC)") +
                   " AS ZIUA, INCHISA, CARNETDOC, VALOARE, AN, LUNA, ATASAMENT, OBS, MONEDA, TIPCUSTODIE, PARTENER, "
                   "SIMBOL, SUBUNITATEDOC, SEDIULIVRARE, DELEGAT, CANTACCEPTAT, RESTACCEPTAT,");
        // The sums are signed in this view, so lines of 5 and -5 add up to 0 and the order reads
        // as returned. That test comes first, hence an order without lines also reads 'RETURNATA'.
        // With 5 accepted, a rest of 0 gives 'FACTURATA' and any other rest 'NERETURNATA'.
        Add(V, "CASE WHEN CANTACCEPTAT = 0 THEN 'RETURNATA'" + vc +
                   " WHEN RESTACCEPTAT = 0 THEN 'FACTURATA'" + vc + " ELSE 'NERETURNATA'" + vc +
                   " END AS STARE, LISTAT" + V->SuplimColsAlias);
        Add(V, "FROM C) a_PG");
    }

    else if (X.Nume == "ViewMareSA")
    {
        V->AreColoaneSuplimentare = true;
        // every month for 1, 3, 4 and 6; no state condition in this view
        String filtru = X.AllCmd == 1 || X.AllCmd == 3 || X.AllCmd == 4 || X.AllCmd == 6 ? String(" AND 1 = 1")
                                                                                        : LunaLucruCond(X.LunaLucru);
        // Applies in both month modes, since the month condition has already been chosen when this
        // is appended.
        if (X.DocUserCurent)
            filtru += " AND C.USERID = " + I(X.UserID);
        filtru += SubunitCond(X, "SUBUNITATEA");
        // Shared by the two sums and the line count below, so that all three look at the same
        // lines: those with CULANSARE zero or NULL. If one of them used other lines, the state
        // computed from them would no longer be consistent.
        const String liniiExterne = "FROM <OWNER>.COMANDA1 C1 WHERE C1.CODCOMANDA = C.CODCOMANDA AND "
                                    "COALESCE(C1.CULANSARE,0) = 0";
        Add(V, "WITH C AS (SELECT C.CODCOMANDA, C.TIPDOC, C.ANULAT, C.BLOCAT, C.OPERAT, C.PREFIXDOC, C.SERIADOC, "
               "C.NRDOC, C.NRI, C.DATADOC, C.DATACREARE, C.INCHISA, C.CARNETDOC, C.VALOARE, C.AN, C.LUNA, C.OBS, "
               "C.MONEDA, C.LISTAT, M.SIMBOL, PA.NRINREG, PA.SERIEC, mk.MARCA AS marca, mdl.MODEL AS model,");
        Add(V, "CASE PC.TIPCOMSA WHEN 1 THEN 'Asigurare'" + vc + " WHEN 2 THEN 'Garantie'" + vc +
                   " WHEN 3 THEN 'Client'" + vc + " WHEN 4 THEN 'Interne'" + vc + " ELSE NULL END AS TipComSA,");
        Add(V, "(SELECT COALESCE(SUM(C1.CANTACCEPTAT),0) " + liniiExterne +
                   ") AS CANTACCEPTAT, (SELECT COALESCE(SUM(C1.RESTACCEPTAT),0) " + liniiExterne +
                   ") AS RESTACCEPTAT, (SELECT COUNT(*) " + liniiExterne + ") AS INTERNE,");
        Add(V, "CASE WHEN EXISTS (SELECT 1 FROM <OWNER>.DOCUMENTE DOCS WHERE DOCS.TIPDOC = C.TIPDOC AND DOCS.CODDOC = "
               "C.CODCOMANDA) THEN 1 ELSE 0 END AS ATASAMENT, SUB.DEN_SUBUNIT AS SUBUNITATEDOC, A.OBS AS "
               "SEDIULIVRARE, D.NUME || ' ' || D.PRENUME AS DELEGAT, UT.USERNAME, G.DEN_GEST AS Gestiune,");
        // An order without a partner shows its store's name in the partner column, so the column
        // has a name for internal work too.
        Add(V, "CASE WHEN COALESCE(C.PARTENER,0) <> 0 THEN P.DEN_PART ELSE G.DEN_GEST END AS PARTENER, CP.SIMBOL AS "
               "SIMBCLASAP, " +
                   X.TotalRezervat + " AS TOTAL_REZERVAT, " + X.RestStoc +
                   " AS RESTACCEPTATSTOC, L.DEN_LOCALIT, PER.NUME || ' ' || PER.PRENUME AS NUMEAGENT" +
                   V->SuplimCols);
        Add(V, "FROM <OWNER>.COMANDA C");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPARCCOM PC ON PC.CODCOMANDA = C.CODCOMANDA");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPARCAUT PA ON PA.CODNPARCAUT = PC.CODNPARCAUT");
        Add(V, "LEFT OUTER JOIN <OWNER>.nmarciauto mk ON mk.CODMARCIAUTO = PA.CODMARCA");
        Add(V, "LEFT OUTER JOIN <OWNER>.nmodeleauto mdl ON mdl.CODMODELEAUTO = PA.CODMODEL");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPART P ON P.CODPART = C.PARTENER");
        Add(V, "LEFT OUTER JOIN <OWNER>.NCLASEP CP ON CP.CODCLASEP = P.CODCLASA");
        Add(V, "LEFT OUTER JOIN <OWNER>.NGEST G ON G.CODGEST = C.CODGEST");
        Add(V, "LEFT OUTER JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = C.CODLOCATIE");
        Add(V, "LEFT OUTER JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT");
        Add(V, "LEFT OUTER JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA,0)");
        Add(V, "LEFT OUTER JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = C.SUBUNITATEA");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPERS PER ON PER.CODPERS = C.AGENT");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPERS D ON D.CODPERS = C.DELEGAT");
        Add(V, "LEFT OUTER JOIN QLVADMIN.UTILIZATOR UT ON UT.CODUTILIZATOR = C.USERID");
        if (!V->SuplimJoins.isEmpty())
            Add(V, V->SuplimJoins);
        Add(V, "WHERE C.TIPDOC = " + I(X.Tip));
        Add(V, filtru + ")");
        Add(V, "SELECT * FROM (SELECT CODCOMANDA, TIPDOC, ANULAT, BLOCAT, OPERAT, PREFIXDOC, SERIADOC, NRDOC, NRI, "
               "DATADOC, SERIEC, MODEL, MARCA, DATACREARE, " +
                   String(Quelvar_POSTGRES ? "EXTRACT(DAY FROM DATADOC)::integer" : "EXTRACT(DAY FROM DATADOC)") +
                   " AS ZIUA, INCHISA, CARNETDOC, VALOARE, AN, LUNA, OBS, MONEDA, SIMBOL, NRINREG, TIPCOMSA, "
                   "PARTENER, SIMBCLASAP, SUBUNITATEDOC, SEDIULIVRARE, DELEGAT, USERNAME, CANTACCEPTAT, "
                   "RESTACCEPTAT, GESTIUNE, ATASAMENT,");
        // The line count separates two cases with nothing accepted: lines present gives
        // 'NECONFIRMATA', no such lines gives 'FACTURATA'. Otherwise, with 10 accepted, a rest of
        // 10 gives 'NEFACTURATA', 0 gives 'FACTURATA' and 4 falls to the ELSE, 'PARTIAL
        // FACTURATA'.
        Add(V, "CASE WHEN CANTACCEPTAT = 0 AND INTERNE > 0 THEN 'NECONFIRMATA'" + vc +
                   " WHEN CANTACCEPTAT = 0 AND INTERNE = 0 THEN 'FACTURATA'" + vc +
                   " WHEN CANTACCEPTAT = RESTACCEPTAT THEN 'NEFACTURATA'" + vc +
                   " WHEN CANTACCEPTAT <> 0 AND RESTACCEPTAT = 0 THEN 'FACTURATA'" + vc + " ELSE 'PARTIAL FACTURATA'" +
                   vc + " END AS STARECOMANDA,");
        // Computed here because the named query C has already turned TOTAL_REZERVAT and
        // RESTACCEPTATSTOC into columns.
        Add(V, X.StareRezervari + " AS STAREREZERVARI, LISTAT, DEN_LOCALIT, NUMEAGENT" + V->SuplimColsAlias);
        Add(V, "FROM C) a_PG");
    }

    else if (X.Nume == "ViewMareRAC")
    {
        V->AreColoaneSuplimentare = true;
        const String luna = I(X.LunaLucru);
        String filtru;
        if (X.AllCmd == 1 || X.AllCmd == 3 || X.AllCmd == 4)
        {
            // The month limit moves from the inner filter to the outer condition, because the
            // latter also needs the hand-over date. Cancelled orders remain only in their own
            // month. Blocked and handed-over ones remain if they belong to the working month or
            // were handed over in it: with 24291 as month, a blocked order of January handed over
            // on 10 March 2024 is still shown. Values 3 and 4 add further alternatives on the
            // state text.
            filtru = " AND 1=1 ";
            stare = "((COALESCE(Anulat,0) = 0)or(AN * 12 + LUNA = " + luna +
                    "))and(COALESCE(Blocat,0) = 0 or predat = 0 or (AN * 12 + LUNA = " + luna +
                    ") or (predat=1 and Extract(Year from DataPred )* 12 + Extract(Month from DataPred ) = " + luna +
                    ")" +
                    (X.AllCmd == 1 ? String()
                                   : String(" or Upper(STARECOMANDA) LIKE '%NEFACT%' OR Upper(STARECOMANDA) LIKE "
                                            "'%PARTIAL%'")) +
                    ")";
        }
        else
            filtru = LunaLucruCond(X.LunaLucru);
        if (X.DocUserCurent)
            filtru += " AND C.USERID = " + I(X.UserID);
        filtru += SubunitCond(X, "SUBUNITATEA");
        // An order is visible when the session may work with any one of three stores: the source,
        // the vehicle's own store, or the destination. The vehicle's store counts only if it is
        // set. The outer brackets hold the OR chain together, and the aliases Rac and Aut must
        // remain in the inner FROM.
        filtru += " AND (" + Rac_GestOk("Rac.codgestSursa") + "or(COALESCE(Aut.codgest,0) > 0 and " +
                  Rac_GestOk("Aut.codgest") + ")or" + Rac_GestOk("Rac.codgestDest") + ")";
        const String ora = Quelvar_POSTGRES ? String("'HH24:MI'") : String("'HH24:mi'");
        Add(V, "WITH C AS (SELECT C.CODCOMANDA, C.TIPDOC, C.ANULAT, C.BLOCAT, C.OPERAT, C.PREFIXDOC, C.SERIADOC, "
               "C.NRDOC, C.NRI, C.DATACREARE, C.INCHISA, C.CARNETDOC, C.AN, C.LUNA, C.OBS, C.MONEDA, C.MijlTransp, " +
                   SQL_DateTrunc("C.DATADOC") +
                   " AS DATADOC, COALESCE(RAC.PREDAT,0) AS Predat, COALESCE(C.FARAFACTURA,0) AS FaraFactura,");
        // Each amount is protected separately, because a single NULL term would make the whole sum
        // NULL. The moments are split into a date without time and a separate text with hour and
        // minute.
        Add(V, "COALESCE(RAC.VALSOFERCM,0) + COALESCE(RAC.VALSOFERF,0) + COALESCE(RAC.VALCLIENTCM,0) + "
               "COALESCE(RAC.VALCLIENTF,0) AS Valoare, M.SIMBOL, " +
                   SQL_DateTrunc("Rac.DataFact") + " AS DataFact, RAC.FactLunara, RAC.Nr_Ref, " +
                   SQL_DateTrunc("RAC.DATASTOP") + " AS DataStop, " + SQL_DateTrunc("RAC.DATASTART") +
                   " AS DataStart, " + SQL_DateTrunc("RAC.DATAPRED") + " AS DataPred, TO_CHAR(RAC.DATASTART, " + ora +
                   ") AS OraStart, TO_CHAR(RAC.DATASTOP, " + ora + ") AS OraStop, TO_CHAR(RAC.DATAPRED, " + ora +
                   ") AS OraPred,");
        Add(V, "(SELECT COALESCE(SUM(ABS(COALESCE(L1.CANTACCEPTAT,0))),0) FROM <OWNER>.COMANDA1 L1 WHERE L1.CODCOMANDA "
               "= C.CODCOMANDA) AS CANTACCEPTAT, (SELECT COALESCE(SUM(ABS(COALESCE(L1.RESTACCEPTAT,0))),0) FROM "
               "<OWNER>.COMANDA1 L1 WHERE L1.CODCOMANDA = C.CODCOMANDA) AS RESTACCEPTAT,");
        Add(V, "CASE WHEN EXISTS (SELECT 1 FROM <OWNER>.DOCUMENTE DOCS WHERE DOCS.TIPDOC = C.TIPDOC AND DOCS.CODDOC = "
               "C.CODCOMANDA) THEN 1 ELSE 0 END AS ATASAMENT, SUB.DEN_SUBUNIT AS SUBUNITATEDOC,");
        // Reservation types 1, 4, 5 and 7 take the name from the order's delegate; the other
        // types, and a missing reservation row, take it from the driver recorded as a partner.
        Add(V, "CASE WHEN RAC.TIPREZERVARE IN (1, 4, 5, 7) THEN D.DELEGAT ELSE SOF.DEN_PART END AS Delegat, "
               "UT.USERNAME, P.DEN_PART AS PARTENER, " +
                   SQL_BITAND("COALESCE(C.LISTAT,0)", "1") +
                   " AS LISTAT, GP.DEN_GEST AS GestPrel, GL.DEN_GEST AS GestLivr, GT.DEN_GEST AS GestTransf, "
                   "Aut.NRINREG AS NrAuto, COM.DEN_PART AS COMISONAR,");
        // Clona, Clonata and TIPREZERVARE are passed to the outer select, and ViewMareRACDrawACell
        // reads the first two to choose the row's colour. CU_REST counts lines with both
        // quantities different from 0, so negative lines count here too.
        Add(V, "RAC.CODREZERVARE AS Clona, RAC.SURSACLIENT, RAC.CODCCV AS Clonata, RAC.TIPREZERVARE, COALESCE(C.LOT,0) "
               "AS NrClona, (SELECT COUNT(*) FROM <OWNER>.COMANDA1 LC WHERE LC.CODCOMANDA = C.CODCOMANDA AND "
               "COALESCE(LC.CANTACCEPTAT,0) <> 0 AND COALESCE(LC.RESTACCEPTAT,0) <> 0) AS CU_REST" +
                   V->SuplimCols);
        Add(V, "FROM <OWNER>.COMANDA C");
        // The reservation row is joined with an outer join, but the store condition in the filter
        // reads its columns, so an order without one depends on its vehicle's store to be shown.
        Add(V, "LEFT OUTER JOIN <OWNER>.RAC_REZ RAC ON RAC.CODCOMANDA = C.CODCOMANDA");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPART P ON P.CODPART = C.PARTENER");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPART SOF ON SOF.CODPART = RAC.CODSOFER");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPART COM ON COM.CODPART = RAC.CODCOMISIONAR");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPARTTR D ON D.CODPARTTR = C.DELEGAT");
        Add(V, "LEFT OUTER JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA,0)");
        Add(V, "LEFT OUTER JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = C.SUBUNITATEA");
        Add(V, "LEFT OUTER JOIN <OWNER>.NGEST GP ON GP.CODGEST = RAC.CODGESTSURSA");
        Add(V, "LEFT OUTER JOIN <OWNER>.NGEST GL ON GL.CODGEST = RAC.CODGESTDEST");
        Add(V, "LEFT OUTER JOIN <OWNER>.NGEST GT ON GT.CODGEST = C.CODGEST");
        Add(V, "LEFT OUTER JOIN <OWNER>.NPARCAUT Aut ON Aut.CODNPARCAUT = COALESCE(C.MIJLTRANSP,0)");
        Add(V, "LEFT OUTER JOIN QLVADMIN.UTILIZATOR UT ON UT.CODUTILIZATOR = C.USERID");
        if (!V->SuplimJoins.isEmpty())
            Add(V, V->SuplimJoins);
        Add(V, "WHERE C.CodComanda > 0 and C.TIPDOC = " + I(X.Tip));
        Add(V, filtru + ")");
        // Quantity and number of lines from the receipts joined at the end as CM. Most orders need
        // no such row, so a missing one must count as 0; otherwise the subtractions below would
        // give NULL and no test would hold.
        const String cash = "COALESCE(CM.Cant,0)", cashL = "COALESCE(CM.NR_CM,0)";
        Add(V, "SELECT * FROM (SELECT C.CODCOMANDA, C.TIPDOC, C.ANULAT, C.BLOCAT, C.OPERAT, C.PREFIXDOC, C.SERIADOC, "
               "C.NRDOC, C.NrClona, C.NRI, C.DATADOC, C.DATACREARE, " +
                   String(Quelvar_POSTGRES ? "EXTRACT(DAY FROM C.DATADOC)::integer" : "EXTRACT(DAY FROM C.DATADOC)") +
                   " AS ZIUA, C.INCHISA, C.Predat, C.CARNETDOC, C.VALOARE, C.AN, C.LUNA, C.OBS, C.MONEDA, C.SIMBOL, "
                   "C.PARTENER, C.SUBUNITATEDOC, C.NR_REF, C.DELEGAT, C.USERNAME, C.CANTACCEPTAT, C.RESTACCEPTAT, "
                   "C.LISTAT, C.NrAuto, C.Clona, C.Clonata, C.SursaClient, C.TipRezervare, C.MijlTransp, "
                   "C.DataStart, C.DataStop, C.DataPred, C.OraStart, C.OraStop, C.OraPred,");
        Add(V, "CASE WHEN C.FARAFACTURA = 1 THEN NULL ELSE C.DataFact END AS DataFact,");
        Add(V, "CASE WHEN C.FARAFACTURA = 1 THEN '-'" + vc + " WHEN C.CANTACCEPTAT = C.RESTACCEPTAT - " + cash +
                   " AND C.CU_REST - " + cashL + " <> 0 THEN " + Literal(TextMl5(&TMl5::mlNefacturata, "Nefacturata"), vc) +
                   " WHEN C.CANTACCEPTAT <> 0 AND C.CU_REST - " + cashL + " = 0 THEN " +
                   Literal(TextMl5(&TMl5::mlFacturata, "Facturata"), vc) + " WHEN C.CANTACCEPTAT > C.RESTACCEPTAT - " +
                   cash + " THEN " + Literal(TextMl5(&TMl5::mlPartial, "Partial"), vc) + " ELSE '?'" + vc +
                   " END AS STARECOMANDA,");
        // Types 1 and 2 share one text. The words are translated while the SQL is built, so after
        // a change of language the view shows the new ones once its text has been requested again.
        Add(V, "CASE C.TipRezervare WHEN 0 THEN " + Literal(TextMl5(&TMl5::mlCustomer, "Customer"), vc) +
                   " WHEN 1 THEN " + Literal(TextMl5(&TMl5::mlShuttle, "Shuttle"), vc) + " WHEN 2 THEN " +
                   Literal(TextMl5(&TMl5::mlShuttle, "Shuttle"), vc) + " WHEN 3 THEN " +
                   Literal(TextMl5(&TMl5::mlCourtesy, "Courtesy"), vc) + " WHEN 4 THEN " +
                   Literal(TextMl5(&TMl5::mlUzIntern, "Uz intern"), vc) + " WHEN 5 THEN " +
                   Literal(TextMl5(&TMl5::mlReparatii, "Reparatii"), vc) + " WHEN 6 THEN " +
                   Literal(TextMl5(&TMl5::mlAbonament, "Abonament"), vc) + " WHEN 7 THEN " +
                   Literal(TextMl5(&TMl5::mlTransfer, "Transfer"), vc) + " WHEN 8 THEN " +
                   Literal(TextMl5(&TMl5::mlReplacement, "Replacement"), vc) + " ELSE '?'" + vc + " END AS TipRezerv,");
        Add(V, "C.GestPrel, C.GestLivr, C.GestTransf, C.COMISONAR, C.FactLunara" + V->SuplimColsAlias);
        // Takes only receipts with no CODMONETAR. A line present on two receipts adds both
        // quantities but counts once, because NR_CM is compared with a number of order lines.
        // Grouping by order keeps the join from repeating rows.
        Add(V, "FROM C LEFT OUTER JOIN (SELECT L.CODCOMANDA, SUM(E1.CANT) AS Cant, COUNT(DISTINCT E1.CODCOMANDA1) AS "
               "NR_CM FROM <OWNER>.EMULARE1 E1, <OWNER>.EMULARE E, <OWNER>.COMANDA1 L WHERE E.CODEMULARE = "
               "E1.CODEMULARE AND L.CODCOMANDA1 = E1.CODCOMANDA1 AND COALESCE(e.CODMONETAR,0) = 0 GROUP BY "
               "L.CODCOMANDA) CM ON CM.CODCOMANDA = C.CODCOMANDA) a_pg");
    }

    // common tail
    V->SQLFilteredByPK()->SetText(V->SQL()->Text() + " where  CODCOMANDA = <pk_code>");
    // Placed after the single-row text has been copied from the list, so that text holds the
    // select without the state condition: refreshing one row still finds an order whose state has
    // just changed. The conditions inside the select, such as month, user and subunit, remain in
    // both texts.
    Add(V, "WHERE ");
    Add(V, stare);
    // The placeholder comes after a complete condition, since stare holds text in every branch,
    // and so the filter can be attached with AND.
    Add(V, "<and_filter>");
}

namespace
{
// The colour of a row from its state column: the first of the marks that the upper-cased text holds.
bool CuloareStare(TDataSet *d, const char *Coloana, std::initializer_list<std::pair<const char *, int32_t>> Marci,
                  TCanvas *Canvas)
{
    // A dataset without the column leaves the canvas as it is, so a drawing handler can be
    // attached to rows that do not carry the state.
    TField *f = d->FindField(Coloana);
    if (!f)
        return false;
    // The marks are compared with upper-cased text, so they must be written in capitals.
    const String t = UpperCase(f->AsString());
    // The marks are tried in the order given and the search stops at the first one found, so a
    // mark that is part of another word must come after it. Pos counts from 1 and returns 0 when
    // the text is absent.
    for (const auto &[marca, culoare] : Marci)
        if (Pos(marca, t) > 0)
        {
            Canvas->Brush()->SetColor(TColor(culoare));
            return true;
        }
    return false;
}

int64_t Numar(TDataSet *d, const char *Coloana)
{
    // A missing column and a NULL both read as 0, which lets the handlers compare flags without
    // separate checks.
    TField *f = d->FindField(Coloana);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// The rows being drawn: the grid's dataset (the search window's grid passes itself) or the dataset itself.
TDataSet *RanduriDesenate(TObject *Sender)
{
    // A dataset is tried first and a grid second. A sender of neither kind, or a grid without a
    // data source, gives null, and the handlers then draw nothing special.
    if (auto *d = dynamic_cast<TDataSet *>(Sender))
        return d;
    auto *g = dynamic_cast<TCustomDBGrid *>(Sender);
    return g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
}

bool AnulataSauInchisa(TDataSet *d, TCanvas *Canvas)
{
    // Either flag gives the same colour, and the true result tells the handler to stop, so a
    // cancelled or closed order keeps this colour whatever its state text says.
    if (Numar(d, "ANULAT") >= 1 || Numar(d, "INCHISA") >= 1)
    {
        Canvas->Brush()->SetColor(TColor(clCmdAnulat));
        return true;
    }
    return false;
}
} // namespace

void TComandDB::ViewMareSADrawACell(TObject *Sender, TCanvas *Canvas)
{
    TDataSet *d = RanduriDesenate(Sender);
    // The order of the tests matters: the last one reads fields and sets the brush, so it may run
    // only after the dataset and the canvas have been found to exist and there is a current row.
    if (!d || !Canvas || d->IsEmpty() || AnulataSauInchisa(d, Canvas))
        return;
    // The marks are word stems, so different endings still match: 'NEFACTURATA' is caught by the
    // first and 'PARTIAL FACTURATA' by the second. A text that holds none of them leaves the brush
    // unchanged.
    CuloareStare(d, "STARECOMANDA", {{"NEFAC", clCmdNefact}, {"PARTI", clCmdPartial}, {"INTEG", clCmdFact}}, Canvas);
}

void TComandDB::ViewMareProdCompDrawACell(TObject *Sender, TCanvas *Canvas)
{
    TDataSet *d = RanduriDesenate(Sender);
    if (!d || !Canvas || d->IsEmpty() || AnulataSauInchisa(d, Canvas))
        return;
    // The production view names its state column STARE and uses words of its own: 'NEPREDATA',
    // 'PREDATA PARTIAL' and 'PREDATA INTEGRAL' each contain exactly one of these marks.
    CuloareStare(d, "STARE", {{"NEPRED", clCmdIntNP}, {"PARTI", clCmdIntPP}, {"INTEG", clCmdIntPT}}, Canvas);
}

void TComandDB::ViewMareRACDrawACell(TObject *Sender, TCanvas *Canvas)
{
    TDataSet *d = RanduriDesenate(Sender);
    // The field count is checked because the first field is read by position below. Cancelled and
    // closed rows get no colour of their own in this view.
    if (!d || !Canvas || d->IsEmpty() || d->FieldCount() == 0)
        return;
    // Both are reservation codes, used here only as set or not set; a missing column counts as not
    // set.
    const int64_t clonata = Numar(d, "CLONATA"), clona = Numar(d, "CLONA");
    // The first field is taken as the order code, which the view selects first, so this test
    // relies on the column order. A negative code turns the row red, since a TColor keeps red in
    // its lowest byte. Otherwise CLONATA 5 with CLONA 8 gives the partial colour, CLONATA 0 with
    // CLONA 8 the invoiced one, and CLONATA 5 with CLONA 0 the uninvoiced one; with both at 0 the
    // row keeps its normal colour.
    if (!d->Fields(0)->IsNull() && d->Fields(0)->AsLargeInt() < 0)
        Canvas->Brush()->SetColor(TColor(0x000000FF));
    else if (clonata > 0 && clona > 0)
        Canvas->Brush()->SetColor(TColor(clCmdPartial));
    else if (clonata < 1 && clona > 0)
        Canvas->Brush()->SetColor(TColor(clCmdFact));
    else if (clonata >= 1)
        Canvas->Brush()->SetColor(TColor(clCmdNefact));
}
