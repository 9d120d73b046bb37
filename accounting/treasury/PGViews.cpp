// The PostgreSQL texts of the partner obligation and balance views.
#include "accounting/treasury/PGViews.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"

#include <initializer_list>

namespace PGViews
{
namespace
{
// Writes the SQL that takes the place of database views on PostgreSQL: open obligations of the
// current partner, partner balances, articles and their billable taxes. Elsewhere the main
// functions return just the name of the view, and the supplier components return an empty string.
// Obligation texts start from a TText filled by Intrari, Iesiri or a sibling, adjusted by the
// caller and rendered by Text. Balance texts nest, from signed movements up to V_SOLDPART, and all
// keep the same five columns. Obligations carry the working month as a literal and must be rebuilt
// when it changes; balances read their month from session settings when the query runs.
const char *const Coloane22 = "CODOBLIGPIF, DOC, NRDOC, DATADOC, VALOARE, REST, TERMEN, PRELUAT, RAMAS, CODSTINGATOR, "
                              "SEMNIFCODSTINS, SIMBOLCONT, ICONT, CODMONEDA, SIMBOLMONEDA, CURS, TVA, CODLOCATIE, "
                              "SEDIU, SUBUNITATEA, DEN_SUBUNIT, PROCTVAAVANS";
// The open amount without its DINCARETVA part, where a null part counts as 0.
const char *const RestSimplu = "O.REST - COALESCE(O.DINCARETVA, 0)";
const char *const RestAbs = "ABS(O.REST - COALESCE(O.DINCARETVA, 0))";
// Takes off what emulations not yet taken over (PRELUAT null or 0) already settle; with none, the
// sum is null and counts as 0.
const char *const RestEmulare =
    "O.REST - COALESCE( ( SELECT SUM(ES.VALOARE) FROM EMULSTINGERI ES, EMULARE E WHERE ES.CODOBLIGPIF = "
    "O.CODOBLIGPIF AND E.CODEMULARE = ES.CODEMULARE AND COALESCE( E.PRELUAT, 0) = 0 ), 0)";
// The month's regularised rate wins over the document's own. It needs the alias GREG in the FROM
// clause.
const char *const CursReg = "COALESCE( GREG.CURS, G.CURS)";
const char *const Subunitatea = "(SELECT QUELVAR_RESULT FROM PKG_GLOBALS_GETSUBUNITATE(NULL, NULL))";

String Oracle(const char *View)
{
    return String("<OWNER>.") + View;
}

// The partner is looked up when the query runs, so the text itself does not depend on who is
// selected.
String PartCurent()
{
    return "O.CODPART = (SELECT QUELVAR_RESULT FROM PKG_NOMPART_GET_PART_CURENT(NULL, NULL))";
}

String MonedaValida()
{
    return "(SELECT QUELVAR_RESULT FROM PKG_MONEDE_MONEDA_VALIDA(NULL, G.MONEDA)) = 1";
}

// The account of the obligation for its kind, account index and the partner's characteristic in the month.
String SimbolCont()
{
    const TAnLuna l = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    return SQL_GetSimbolContFromOblig("O.SEMNIFICATIE, O.ICONT",
                                      "O.CODPART, " + IntToStr(l.An) + ", " + IntToStr(l.Luna));
}

// An obligation whose rest is 0 stays only when the caller put its code in TMP_MANEVRA.
String FiltruRest(const String &Rest)
{
    // The expression is repeated because a WHERE clause cannot use a column alias of its own
    // SELECT. A null rest fails both tests, so such a row is dropped.
    return "((" + Rest + ") <> 0 OR ((" + Rest + ") = 0 AND O.CODOBLIGPIF IN (SELECT CODUNIC FROM TMP_MANEVRA)))";
}

// What tells one obligation text from another; the rest is common.
struct TText
{
    // The defaults suit an obligation with the regularised rate. An empty Ramas means that what
    // remains equals Rest.
    String Doc, NrDoc, DataDoc, Valoare = "O.VALOARE", Rest = RestSimplu, Ramas, Curs = CursReg;
    String CodLocatie = "I.CODLOCATIE", Sediu = "A.OBS", Subunit, Joins;
    // the document's year * 12 + month; empty: no month limit
    String Luna;
    // Conditions without a leading AND. It must not stay empty, because Text puts an AND right
    // after it.
    String Filtre;
    // Left empty, the bracketed text is returned bare and the caller has to name it.
    String Alias;
};

// Writes the 22 columns in the order of Coloane22. The FROM clause added by the caller must
// provide O, G and SUB, and GREG too when the regularised rate is used.
String Coloane(const TText &t, const String &Cod, const String &NumeSubunit)
{
    return "SELECT " + Cod + " AS CODOBLIGPIF, " + t.Doc + " AS DOC, " + t.NrDoc + " AS NRDOC, " + t.DataDoc +
           " AS DATADOC, " + t.Valoare + " AS VALOARE, " + t.Rest + " AS REST, O.TERMEN AS TERMEN, 0 AS PRELUAT, " +
           (t.Ramas.isEmpty() ? t.Rest : t.Ramas) + " AS RAMAS, 0 AS CODSTINGATOR, O.SEMNIFICATIE AS SEMNIFCODSTINS, " +
           SimbolCont() +
           " AS SIMBOLCONT, O.ICONT AS ICONT, G.MONEDA AS CODMONEDA, (SELECT QUELVAR_RESULT FROM "
           "PKG_MONEDE_GET_SIMBOL_MONEDA(NULL, G.MONEDA)) AS SIMBOLMONEDA, " +
           t.Curs + " AS CURS, G.TVA AS TVA, " + t.CodLocatie + " AS CODLOCATIE, " + t.Sediu + " AS SEDIU, " +
           t.Subunit + " AS " + NumeSubunit + ", SUB.DEN_SUBUNIT AS DEN_SUBUNIT, G.PROCTVAAVANS AS PROCTVAAVANS\n";
}

// Turns a description into a bracketed SELECT that can stand in a FROM clause. The filters on
// rest, current partner and valid currency are added here, so the callers give just what is
// particular to their documents.
String Text(const TText &t)
{
    String s = "(" + Coloane(t, "O.CODOBLIGPIF", "SUBUNITATEA") +
               " FROM OBLIGPIF O\n LEFT JOIN GENERAL G ON G.CODGENERAL = O.CODGENERAL\n";
    // A text that uses the plain G.CURS gets no join to the regularised rates.
    if (t.Curs == CursReg)
        s += " LEFT JOIN TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = G.CODGENERAL\n";
    s += t.Joins + " LEFT JOIN NSUBUNIT SUB ON SUB.CODSUBUNIT = " + t.Subunit + "\n WHERE ";
    if (!t.Luna.isEmpty())
    {
        // Lets through documents up to and including the working month: for March 2024 the limit
        // is 24291. A row whose left-joined document is missing also drops out here, because a
        // comparison with null is not true.
        const TAnLuna l = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
        s += t.Luna + " <= " + IntToStr(int64_t(l.An) * 12 + l.Luna) + "\n AND ";
    }
    s += t.Filtre + "\n AND " + FiltruRest(t.Rest) + "\n AND " + PartCurent() + " AND " + MonedaValida() + ")";
    if (!t.Alias.isEmpty())
        s += " " + t.Alias;
    return s;
}

String LunaDoc(const char *Alias)
{
    return String(Alias) + ".AN * 12 + " + Alias + ".LUNA";
}

// A blank with an explicit type, so that this column agrees with A.OBS in the other branches of a
// union.
String Blanc()
{
    return "' '" + SQL_Cast_AsVarchar();
}

// Base for input documents. Filtre is left for the caller, who must set it before calling Text.
TText Intrari()
{
    TText t;
    t.Doc = "I.PREFIXDOC";
    t.NrDoc = SQL_NrDoc("I.NRDOC");
    t.DataDoc = "I.DATADOC";
    t.Subunit = "I.SUBUNITATEA";
    t.Joins = " LEFT JOIN INTRARI I ON I.CODINTR = G.CODDOC\n LEFT JOIN NAGENDA A ON A.CODAGENDA = I.CODLOCATIE\n";
    t.Luna = LunaDoc("I");
    return t;
}

TText Iesiri()
{
    TText t = Intrari();
    t.Joins = " LEFT JOIN IESIRI I ON I.CODIES = G.CODDOC\n LEFT JOIN NAGENDA A ON A.CODAGENDA = I.CODLOCATIE\n";
    return t;
}

// Accounting notes and compensations: no location; number, date, month and subunit of the document A.
TText FaraLocatie(const char *Doc, const char *A, const String &Joins, const String &Filtre, const String &Alias)
{
    TText t;
    t.Doc = String("'") + Doc + "'" + SQL_Cast_AsVarchar();
    t.NrDoc = SQL_NrDoc(String(A) + ".NRDOC");
    t.DataDoc = String(A) + ".DATADOC";
    t.Subunit = String(A) + ".SUBUNITATEA";
    t.CodLocatie = "0";
    t.Sediu = Blanc();
    t.Joins = Joins;
    t.Luna = LunaDoc(A);
    t.Filtre = Filtre;
    t.Alias = Alias;
    return t;
}

// The general record points to a line of the note, so the header with number, date and month is
// reached through a second join.
TText NotaContabila(const String &Filtre, const String &Alias)
{
    return FaraLocatie("NC", "N", " LEFT JOIN NC1 N1 ON N1.CODNC1 = G.CODDOC\n LEFT JOIN NC N ON N.CODNC = N1.CODNC\n",
                       Filtre, Alias);
}

TText Compensare(const String &Filtre, const String &Alias)
{
    return FaraLocatie("PV", "C", " LEFT JOIN COMPENS C ON C.CODCOMPENS = G.CODDOC\n", Filtre, Alias);
}

// Number, date and month come from the treasury line T1, the subunit from its header T.
TText Trezor(const String &Semnif, const String &Sediu)
{
    TText t;
    t.Doc = "T1.DOC";
    t.NrDoc = SQL_NrDoc("T1.NRDOC");
    t.DataDoc = "T1.DATADOC";
    t.Subunit = "T.SUBUNITATEA";
    t.CodLocatie = "0";
    t.Sediu = Sediu;
    t.Joins =
        " LEFT JOIN TREZOR1 T1 ON T1.CODTREZOR1 = G.CODDOC\n LEFT JOIN TREZOR T ON T.CODTREZOR = T1.CODTREZOR\n";
    t.Luna = LunaDoc("T1");
    t.Filtre = "( O.ICONT NOT IN (6, 7)) AND ( O.SEMNIFICATIE = " + Semnif + ")";
    return t;
}

// The three components joined; each selects the 22 columns by name.
String Unire(const String &A, const String &B, const String &C)
{
    // UNION ALL pairs columns by position, so they are listed by name to keep the branches
    // aligned. The components bring their own aliases; the result has none, and the caller must
    // give it one.
    return "(SELECT " + String(Coloane22) + " FROM " + A + "\n UNION ALL SELECT " + Coloane22 + " FROM " + B +
           "\n UNION ALL SELECT " + Coloane22 + " FROM " + C + ")";
}
} // namespace

String V_OBLIG_FURN_INTRARI()
{
    if (!Quelvar_POSTGRES)
        return String();
    TText t = Intrari();
    // Negative invoices are left out here; V_INTRARI_ROSU_FURN lists them.
    t.Filtre = "( I.OPERAT = 1) AND ( I.ANULAT = 0) AND ( O.ICONT NOT IN (6, 7)) AND ( O.VALOARE >= 0) AND "
               "O.SEMNIFICATIE = 100";
    t.Alias = "INTR_FURN";
    return Text(t);
}

String V_OBLIG_FURN_NC()
{
    if (!Quelvar_POSTGRES)
        return String();
    return Text(NotaContabila("( O.VALOARE > 0) AND O.SEMNIFICATIE IN (1201) AND O.ICONT IN (2, 8, 9, 15)",
                              "NC_FURN"));
}

String V_OBLIG_FURN_COMPENS()
{
    if (!Quelvar_POSTGRES)
        return String();
    // Meaning 1351 also appears in V_OBLIG_CLIENT_COMPENS. The account index separates the two
    // sides: 2, 8, 9, 15 here and 3, 10, 11 there, so no obligation is listed in both.
    return Text(Compensare("( O.VALOARE > 0) AND O.SEMNIFICATIE IN (1351) AND O.ICONT IN (2, 8, 9, 15)",
                           "COMPENS_FURN"));
}

String V_OBLIG_FURN()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_OBLIG_FURN");
    return Unire(V_OBLIG_FURN_INTRARI(), V_OBLIG_FURN_NC(), V_OBLIG_FURN_COMPENS());
}

String V_OBLIG_CLIENT_IESIRI()
{
    TText t = Iesiri();
    // Open emulations lower the rest: 1000 with 300 emulated shows 700. With all 1000 emulated the
    // rest is 0, and the row stays only if its code is in TMP_MANEVRA.
    t.Rest = RestEmulare;
    t.Filtre = "( O.ICONT NOT IN (6, 7)) AND ( O.VALOARE >= 0) AND O.SEMNIFICATIE = 200";
    t.Alias = "CLIENT_IESIRI";
    return Text(t);
}

String V_OBLIG_CLIENT_NC()
{
    return Text(NotaContabila("( O.VALOARE > 0) AND O.SEMNIFICATIE IN (1200) AND O.ICONT IN (3, 10, 11)",
                              "CLIENT_NC"));
}

String V_OBLIG_CLIENT_COMPENS()
{
    return Text(Compensare("( O.VALOARE > 0) AND O.SEMNIFICATIE IN (1301, 1303, 1351) AND O.ICONT IN (3, 10, 11)",
                           "CLIENT_COMPENS"));
}

String V_OBLIG_CLIENT()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_OBLIG_CLIENT ");
    return Unire(V_OBLIG_CLIENT_IESIRI(), V_OBLIG_CLIENT_NC(), V_OBLIG_CLIENT_COMPENS());
}

String V_AVANS_FURN_FACTURABILE()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_AVANS_FURN_FACTURABILE");
    TText t = Intrari();
    // Advances keep the rate of their own document, so Text leaves out the regularisation join.
    t.Curs = "G.CURS";
    t.Filtre = "( O.VALOARE > 0) AND O.SEMNIFICATIE = 110";
    return Text(t);
}

String V_AVANS_FURN_TREZOR()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_AVANS_FURN_TREZOR");
    return Text(Trezor("310", Blanc()));
}

String V_INTRARI_ROSU_FURN()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_INTRARI_ROSU_FURN");
    TText t = Intrari();
    // Storno amounts are shown as positive: an invoice of -500 with a rest of -200 and no VAT part
    // appears as 500 and 200.
    t.Valoare = "ABS(O.VALOARE)";
    t.Rest = RestAbs;
    // Subunit 1 sees all documents; another one sees its own only. A document without a subunit
    // counts as belonging to 1.
    t.Filtre = "( O.SEMNIFICATIE = 100 AND O.VALOARE < 0) AND (" + String(Subunitatea) + " = 1 OR COALESCE(" +
               "I.SUBUNITATEA, 1) = " + Subunitatea + ")";
    return Text(t);
}

String V_AVANS_CLIENT_FACTURABILE()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_AVANS_CLIENT_FACTURABILE");
    TText t = Iesiri();
    t.Curs = "G.CURS";
    t.Filtre = "O.SEMNIFICATIE = 210 AND ( O.VALOARE > 0)";
    return Text(t);
}

String V_AVANS_CLIENT_TREZOR()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_AVANS_CLIENT_TREZOR");
    return Text(Trezor("410", "''" + SQL_Cast_AsVarchar()));
}

String V_IESIRI_ROSU_CLIENT()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_IESIRI_ROSU_CLIENT");
    TText t = Iesiri();
    t.Valoare = "ABS(O.VALOARE)";
    t.Rest = RestAbs;
    // Clears the month limit inherited from Intrari, so storno invoices dated after the working
    // month are listed too.
    t.Luna = String();
    t.Filtre = "( I.OPERAT = 1) AND ( I.ANULAT = 0) AND ( O.ICONT NOT IN (6, 7)) AND ( O.SEMNIFICATIE = 200 AND "
               "O.VALOARE < 0)";
    return Text(t);
}

String V_SERTARCEC_CLIENT()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_SERTARCEC_CLIENT");
    TText t;
    t.Doc = "'SERTAR'" + SQL_Cast_AsVarchar();
    t.NrDoc = SQL_NrDoc("S.NRDOC");
    t.DataDoc = "S.DATADOC";
    t.Valoare = "S1.VALOARE";
    // Rest is the amount of the instrument in the drawer, not of the obligation, so this text is
    // put together without Text and its filter on the rest.
    t.Rest = "S1.VALOARE";
    // what is left of the obligation itself
    t.Ramas = RestSimplu;
    t.Subunit = "S.SUBUNITATE";
    // JOIN binds tighter than the comma, so the ON conditions can see G but not S, S1 or O. That
    // is why G stands last before the joins, and NSUBUNIT comes after them with its condition in
    // WHERE. An obligation with two lines in the drawer gives two rows.
    return "(" + Coloane(t, "S1.CODOBLIGPIF", "SUBUNITATE") +
           " FROM NSERTAR S, NSERTAR1 S1, OBLIGPIF O, GENERAL G\n"
           " LEFT JOIN TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = G.CODGENERAL\n"
           " LEFT JOIN IESIRI I ON I.CODIES = G.CODDOC AND I.TIPDOC = G.TIPDOC\n"
           " LEFT JOIN NAGENDA A ON A.CODAGENDA = I.CODLOCATIE, NSUBUNIT SUB\n"
           " WHERE S.CODSERTAR = S1.CODSERTAR AND S.DEPUS = 0 AND S.TIP = 1 AND O.CODOBLIGPIF = S1.CODOBLIGPIF AND "
           "O.CODGENERAL = G.CODGENERAL AND SUB.CODSUBUNIT = S.SUBUNITATE\n AND " +
           PartCurent() + " AND " + MonedaValida() + ") SERTARCEC_CLIENT";
}

// ---- balances ----------------------------------------------------------------------------------------------------
namespace
{
const char *const CR = "\r";

// The second argument makes a setting that does not exist come back as null and not as an error.
// Comparisons with it are then not true, and the query finds no rows.
String Glob(const char *Nume)
{
    return String("current_setting('PKG_GLOBALS.") + Nume + "', true)::numeric";
}

String LunaTemp(const String &An, const String &Luna)
{
    return An + " = " + Glob("ANTEMP") + " AND " + Luna + " = " + Glob("LUNATEMP");
}

String Analizat(const String &CodPart)
{
    return "(SELECT QUELVAR_RESULT FROM PKG_NOMPART_CODPART_SOLD_ANALIZAT_VALID(NULL, " + CodPart + ")) = 1";
}

// A lei row keeps the amount in SOLDLEI; a currency row has it in SOLDVALUTA and its lei value at the rate.
String RegulaMoneda(const String &Suma, const String &Moneda, const String &Curs)
{
    // An amount of 100 in lei gives 100 and 0; 100 in a currency at rate 4.9 gives 490 and 100.
    // The brackets around the amount make the rate apply to all of an expression such as a
    // difference.
    return "CASE WHEN COALESCE(" + Moneda + ", 0) = 0 THEN " + Suma + " ELSE (" + Suma + ") * " + Curs +
           " END AS SOLDLEI, CASE WHEN COALESCE(" + Moneda + ", 0) = 0 THEN 0 ELSE " + Suma + " END AS SOLDVALUTA";
}

// The month's currency regularisations, one rate per general record (and account, when asked).
String CursLuna(bool PeCont)
{
    // MAX with GROUP BY leaves one row per key, so joining the rates cannot multiply the
    // obligations. The same key must be used in the join, see RegLuna.
    const String Chei = PeCont ? "R1.CODGENERAL, R1.CONT" : "R1.CODGENERAL";
    return "(SELECT " + Chei + ", MAX(R.CURS) AS CURS FROM REG R JOIN REG1 R1 ON R1.CODREG = R.CODREG WHERE " +
           LunaTemp("R.AN", "R.LUNA") + " AND R.TIPREG = 46 GROUP BY " + Chei + ")";
}

// Brings the movements down to one row per partner, account index and currency. SUM ignores nulls,
// so a movement whose sign rule gave null adds nothing. Alias names the inner query; the result
// needs its own, which Din supplies.
String Insumare(const String &Parti, const String &Alias)
{
    return "(SELECT CODPART, ICONT, CODMONEDA, SUM(SOLDLEI) AS SOLDLEI, SUM(SOLDVALUTA) AS SOLDVALUTA FROM (" + Parti +
           ") " + Alias + CR + " GROUP BY CODPART, ICONT, CODMONEDA)";
}

// Reads a bracketed text under an alias with the five balance columns in fixed order, so that it
// can be a branch of a union.
String Din(const String &Text, const String &Alias)
{
    return "SELECT CODPART, ICONT, CODMONEDA, SOLDLEI, SOLDVALUTA FROM " + Text + " " + Alias;
}

// One selection of the month's new obligations: the amount before the currency rule and where it comes from.
String DeStins(const String &Suma, const String &Surse, const String &Conditii, const String &Moneda = "G.MONEDA",
               const String &Curs = "COALESCE(GREG.CURS, G.CURS)")
{
    // Surse must join GREG when the default rate is used. Conditii is followed by AND, so an OR at
    // its top level needs brackets.
    return "SELECT O.CODPART, O.ICONT, COALESCE(" + Moneda + ", 0) AS CODMONEDA, " + RegulaMoneda(Suma, Moneda, Curs) + CR +
           " FROM OBLIGPIF O LEFT JOIN GENERAL G ON G.CODGENERAL = O.CODGENERAL" + CR + Surse + CR + " WHERE " +
           Conditii + " AND " + Analizat("O.CODPART");
}

// Gen names the general record whose rate applies, which may be that of a linked document. PeCont
// must go both to the subquery and to the join condition: grouped by account but joined without
// it, one record could match several rates.
String RegLuna(const String &Gen, bool PeCont = false)
{
    return " LEFT JOIN " + CursLuna(PeCont) + " GREG ON GREG.CODGENERAL = " + Gen +
           (PeCont ? " AND GREG.CONT = O.ICONT" : "");
}

String Operat(const char *A)
{
    return String(A) + ".OPERAT = 1 AND " + A + ".ANULAT = 0";
}

// The sign of an accounting-note or compensation amount by account index; another index gives null.
String SemnIndex(const String &Suma, const char *Minus, const char *Plus)
{
    // With the note lists, 100 on index 2 gives -100 and on index 3 gives 100.
    return "CASE WHEN O.ICONT IN (" + String(Minus) + ") THEN -(" + Suma + ") WHEN O.ICONT IN (" + Plus + ") THEN " +
           Suma + " END";
}

// Notes and compensations need separate lists: index 6 is negative for notes but positive for
// compensations, and 17 is known to notes only. The month's movements and the previous balance
// share them, so an obligation keeps its sign from one month to the next.
const char *const IdxNCMinus = "2, 5, 6, 8, 9, 15, 17";
const char *const IdxNCPlus = "3, 4, 7, 10, 11, 12, 13, 14";
const char *const IdxCMinus = "2, 5, 8, 9, 15";
const char *const IdxCPlus = "3, 4, 6, 7, 10, 11, 12, 13, 14";

// Delivery-note lines invoiced by a line of the document: the invoiced line's share of the note line's VAT.
String CotaTVA(const String &ValFact, const String &ValAviz)
{
    // A note line worth 100 with VAT 19, of which 40 is invoiced, gives 19 * 40 / 100 = 7.6. The
    // inner CASE avoids a division by zero for a note line without value.
    return "COALESCE(I1STINS.TVA, 0) * CASE WHEN " + ValAviz + " = 0 THEN 0 ELSE " + ValFact + " / (" + ValAviz +
           ") END";
}

// Links of one settling document, with the settled obligation's general record and rate.
String Legaturi(const String &Document)
{
    // G is the general record of the settling document and GEN that of the settled obligation. The
    // rate comes from GEN, so a settlement is valued at the rate of what it closes.
    return " FROM STINGERE S JOIN OBLIGPIF O_STINGATOR ON O_STINGATOR.CODOBLIGPIF = S.CODSTINGATORPIF" + String(CR) +
           " JOIN GENERAL G ON G.CODGENERAL = O_STINGATOR.CODGENERAL" + CR + Document + CR +
           " JOIN OBLIGPIF O_STINS ON O_STINS.CODOBLIGPIF = S.CODSTINSPIF" + CR +
           " JOIN GENERAL GEN ON GEN.CODGENERAL = O_STINS.CODGENERAL" + CR +
           " LEFT JOIN TMP_INFOSTINSE GREG ON GREG.CODGENERAL = GEN.CODGENERAL" + CR;
}

// Stins and Stingator are comma-separated lists of meanings for an IN clause; Suma is the signed
// SQL amount for that pair.
struct TPereche
{
    const char *Stins, *Stingator, *Suma;
};

// The amount of a settlement by the pair of the settled and the settling meaning; another pair gives null.
String Perechi(std::initializer_list<TPereche> Cazuri)
{
    // CASE takes the first pair that matches, so lists that overlapped would depend on their
    // order.
    String s = "CASE";
    for (const TPereche &c : Cazuri)
        s += String(" WHEN O_STINS.SEMNIFICATIE IN (") + c.Stins + ") AND O_STINGATOR.SEMNIFICATIE IN (" +
             c.Stingator + ") THEN " + c.Suma;
    return s + " END";
}

String Stingeri(const String &Suma, const String &Document, const String &Conditii)
{
    // The row belongs to the partner and account of the settled obligation, while the currency is
    // that of the settling document. Rows are not summed here; V_SOLDPART_STINGERI does that.
    return "(SELECT O_STINS.CODPART, O_STINS.ICONT, COALESCE(G.MONEDA, 0) AS CODMONEDA, " +
           RegulaMoneda(Suma, "G.MONEDA", "COALESCE(GREG.CURS, GEN.CURS)") + Legaturi(Document) + " WHERE " +
           Conditii + " AND " + Analizat("O_STINS.CODPART") + ")";
}
} // namespace

String V_SOLDPART_DE_STINS()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_SOLDPART_DE_STINS");
    const String LunaI = LunaTemp("I.AN", "I.LUNA");
    // Invoicing a delivery note is valued at the note's rate, so that it cancels the note at the
    // value it was entered with.
    const String CursStins = "COALESCE(GREG.CURS, GSTINS.CURS)";
    const String ValI1 = "I1.PU * I1.CANT";
    const String ValAviz = "I1STINS.PU * I1STINS.CANT";
    // The percentage is added, so a discount is a negative PROCDISC: 2 pieces at 50 with -10 give
    // 100 * 90 / 100 = 90.
    const String ValI1Disc = "I1.PU * I1.CANT * (100 + COALESCE(I1.PROCDISC, 0)) / 100";
    const String ValAvizDisc = "I1STINS.PU * I1STINS.CANT * (100 + COALESCE(I1STINS.PROCDISC, 0)) / 100";
    // Leads from the link to the note line, the note and its general record. The document type is
    // part of the last join because CODDOC alone does not say which kind of document it belongs
    // to.
    const String Avize = " JOIN INTRARI1 I1STINS ON I1STINS.CODINTR1 = IL.CODLINIEAVIZ" + String(CR) +
                         " JOIN INTRARI ISTINS ON ISTINS.CODINTR = I1STINS.CODINTR" + CR +
                         " JOIN GENERAL GSTINS ON GSTINS.CODDOC = ISTINS.CODINTR AND GSTINS.TIPDOC = ISTINS.TIPDOC";
    const String AvizeIes = " JOIN IESIRI1 I1STINS ON I1STINS.CODIES1 = IL.CODLINIEAVIZ" + String(CR) +
                            " JOIN IESIRI ISTINS ON ISTINS.CODIES = I1STINS.CODIES" + CR +
                            " JOIN GENERAL GSTINS ON GSTINS.CODDOC = ISTINS.CODIES AND GSTINS.TIPDOC = ISTINS.TIPDOC";
    const String Sel3Luna = "(SELECT GS.CODGENERAL, GS.CURS FROM INTRARI1 X1 JOIN INTRLINK XL ON XL.CODINTR1 = "
                            "X1.CODINTR1 JOIN INTRARI1 XA ON XA.CODINTR1 = XL.CODLINIEAVIZ JOIN GENERAL GS ON "
                            "GS.CODDOC = XA.CODINTR AND GS.TIPDOC = 2 WHERE X1.CODINTR = I.CODINTR LIMIT 1)";
    // What is owed to suppliers is negative and what clients owe is positive; advances have the
    // opposite sign and go in without VAT. UNION ALL adds up whatever it gets, so the parts must
    // not overlap: input notes of meaning 140 are divided by document type, 2 in part 1, 9 in part
    // 2 and 5 in part 3. AND binds before OR, so the type test in parts 1 and 6 applies to the
    // notes alone.
    const String Parti[] = {
        // 1. supplier invoices and delivery notes of input documents
        DeStins("-O.VALOARE",
                " JOIN INTRARI I ON I.CODINTR = G.CODDOC" + RegLuna("G.CODGENERAL", true),
                "(O.SEMNIFICATIE = 100 OR O.SEMNIFICATIE = 140 AND I.TIPDOC = 2) AND " + LunaI + " AND " +
                    Operat("I")),
        // 2. delivery notes invoiced on an input of type 9, per invoice line
        DeStins(ValI1 + " + " + CotaTVA(ValI1, ValAviz),
                " JOIN INTRARI I ON I.CODINTR = G.CODDOC JOIN INTRARI1 I1 ON I1.CODINTR = I.CODINTR" + String(CR) +
                    " JOIN INTRLINK IL ON IL.CODINTR1 = I1.CODINTR1" + CR + Avize + RegLuna("GSTINS.CODGENERAL"),
                "O.SEMNIFICATIE = 140 AND I.TIPDOC = 9 AND " + LunaI + " AND " + Operat("I"), "G.MONEDA", CursStins),
        // 3. delivery notes of a type 5 document at the rate of the first note linked to it, whatever the currency
        "SELECT O.CODPART, O.ICONT, COALESCE(G.MONEDA, 0) AS CODMONEDA, -O.VALOARE * " + CursStins +
            " AS SOLDLEI, -O.VALOARE AS SOLDVALUTA" + CR +
            " FROM OBLIGPIF O LEFT JOIN GENERAL G ON G.CODGENERAL = O.CODGENERAL" + CR +
            " JOIN INTRARI I ON I.CODINTR = G.CODDOC" + CR + " LEFT JOIN LATERAL " + Sel3Luna + " GSTINS ON TRUE" +
            RegLuna("GSTINS.CODGENERAL") + CR + " WHERE O.SEMNIFICATIE = 140 AND I.TIPDOC = 5 AND " + LunaI +
            " AND " + Analizat("O.CODPART"),
        // 4. supplier advances
        DeStins("O.VALOARE - COALESCE(G.TVA, 0)", " JOIN INTRARI I ON I.CODINTR = G.CODDOC" + RegLuna("G.CODGENERAL"),
                "O.SEMNIFICATIE = 110 AND " + LunaI + " AND " + Operat("I")),
        // 5. customs obligations
        DeStins("-O.VALOARE",
                " JOIN DVI D ON G.CODDOC = D.CODDVI JOIN INTRARI I ON I.CODINTR = D.CODINTR" + RegLuna("G.CODGENERAL"),
                "O.SEMNIFICATIE = 130 AND " + LunaI + " AND " + Operat("I")),
        // 6. client invoices and delivery notes of output documents
        DeStins("O.VALOARE", " JOIN IESIRI I ON I.CODIES = G.CODDOC" + RegLuna("G.CODGENERAL"),
                "(O.SEMNIFICATIE = 200 OR O.SEMNIFICATIE = 240 AND I.TIPDOC = 20) AND " + LunaI + " AND " +
                    Operat("I") + " AND COALESCE(I.RIVUVI, 0) = 0"),
        // 7. delivery notes invoiced on an output of type 26, per invoice line
        DeStins("-(" + ValI1Disc + " + " + CotaTVA(ValI1Disc, ValAvizDisc) + ")",
                " JOIN IESIRI I ON I.CODIES = G.CODDOC JOIN IESIRI1 I1 ON I1.CODIES = I.CODIES" + String(CR) +
                    " JOIN IESLINK IL ON IL.CODIES1 = I1.CODIES1" + CR + AvizeIes + RegLuna("GSTINS.CODGENERAL"),
                "O.SEMNIFICATIE = 240 AND I.TIPDOC = 26 AND " + LunaI + " AND " + Operat("I"), "G.MONEDA", CursStins),
        // 8. client advances
        DeStins("-(O.VALOARE - COALESCE(G.TVA, 0))", " JOIN IESIRI I ON I.CODIES = G.CODDOC" + RegLuna("G.CODGENERAL"),
                "O.SEMNIFICATIE = 210 AND " + LunaI + " AND " + Operat("I")),
        // 9. advances paid or collected by treasury documents
        DeStins("CASE WHEN G.SEMNIFICATIE IN (310, 330) THEN O.VALOARE - COALESCE(G.TVA, 0) ELSE -(O.VALOARE - "
                "COALESCE(G.TVA, 0)) END",
                " JOIN TREZOR1 T1 ON T1.CODTREZOR1 = G.CODDOC JOIN TREZOR T ON T.CODTREZOR = T1.CODTREZOR" +
                    RegLuna("G.CODGENERAL"),
                "G.SEMNIFICATIE IN (310, 330, 410, 430) AND G.TIPDOC IN (29, 30, 31, 33) AND " +
                    LunaTemp("T1.AN", "T1.LUNA") + " AND (T1.INITIALIZARI = 1 OR T.OPERAT = 1)"),
        // 10. accounting notes
        DeStins(SemnIndex("O.VALOARE", IdxNCMinus, IdxNCPlus),
                " JOIN NC1 N1 ON N1.CODNC1 = G.CODDOC" + RegLuna("G.CODGENERAL"),
                "O.SEMNIFICATIE IN (1200, 1201) AND " + LunaTemp("N1.AN", "N1.LUNA")),
        // 11. compensations
        DeStins(SemnIndex("O.VALOARE", IdxCMinus, IdxCPlus),
                " JOIN COMPENS C ON C.CODCOMPENS = G.CODDOC" + RegLuna("G.CODGENERAL"),
                "O.SEMNIFICATIE IN (1301, 1351, 1303) AND " + LunaTemp("C.AN", "C.LUNA"))};
    String s;
    // The separator goes before each part except the first.
    for (const String &p : Parti)
        s += (s.isEmpty() ? String() : String(CR) + " union ALL" + CR) + p;
    return Insumare(s, "A_PG");
}

String V_SOLDPART_STINGERI_TREZOR()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_SOLDPART_STINGERI_TREZOR");
    // A settlement takes the sign opposite to the obligation it closes: a payment of 500 (300) on
    // a supplier invoice (100) gives +500 and cancels the -500 from V_SOLDPART_DE_STINS. Where
    // advances are involved the VAT is taken off, as it was when they were entered.
    return Stingeri(Perechi({{"100, 130, 1201, 1351", "300, 700", "S.VALOARE"},
                             {"100, 130, 310, 330, 1200, 1301", "320, 701", "-(S.VALOARE - COALESCE(G.TVA, 0))"},
                             {"200, 1200, 1301, 1303", "400, 750", "-S.VALOARE"},
                             {"200, 410, 430, 1201, 1351", "420, 751", "S.VALOARE - COALESCE(G.TVA, 0)"}}),
                    " JOIN TREZOR1 T1 ON T1.CODTREZOR1 = G.CODDOC JOIN TREZOR T ON T.CODTREZOR = T1.CODTREZOR",
                    "T.OPERAT = 1 AND G.TIPDOC IN (29, 30, 31, 33) AND " + LunaTemp("T1.AN", "T1.LUNA") +
                        " AND O_STINS.SEMNIFICATIE NOT IN (500, 600, 800, 801)");
}

String V_SOLDPART_STINGERI_COMPENS()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_SOLDPART_STINGERI_COMPENS");
    // The same settled meanings occur on both sides, so the settling one decides the sign: 1300
    // adds the amount and 1350 subtracts it. Advances are again counted without VAT.
    return Stingeri(Perechi({{"100, 130, 200, 1200, 1201, 1351", "1300", "S.VALOARE"},
                             {"410, 430", "1300", "S.VALOARE - COALESCE(G.TVA, 0)"},
                             {"100, 130, 200, 1200, 1201, 1301, 1303", "1350", "-S.VALOARE"},
                             {"310, 330", "1350", "-(S.VALOARE - COALESCE(G.TVA, 0))"}}),
                    " JOIN COMPENS CO ON CO.CODCOMPENS = G.CODDOC",
                    "G.TIPDOC = 28 AND " + LunaTemp("CO.AN", "CO.LUNA"));
}

String V_SOLDPART_STINGERI()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_SOLDPART_STINGERI");
    // storno advances of inputs and collections or storno advances of outputs, by the settling obligation
    const auto Storno = [](const String &Document, const String &Suma, const String &Conditii) {
        // Here the row belongs to the settling obligation. Its meanings 111, 211 and 400 are not
        // among those V_SOLDPART_DE_STINS selects, so the amount enters the balance at this point.
        return "SELECT O_STINGATOR.CODPART, O_STINGATOR.ICONT, COALESCE(G.MONEDA, 0) AS CODMONEDA, " +
               RegulaMoneda(Suma, "G.MONEDA", "COALESCE(GREG.CURS, GEN.CURS)") + Legaturi(Document) + " WHERE " +
               Conditii + " AND " + Operat("I") + " AND " + LunaTemp("I.AN", "I.LUNA") + " AND " +
               Analizat("O_STINGATOR.CODPART");
    };
    const String A = Storno(" JOIN INTRARI I ON I.CODINTR = G.CODDOC AND I.TIPDOC = G.TIPDOC",
                            "-(O_STINGATOR.VALOARE - COALESCE(G.TVA, 0))", "O_STINGATOR.SEMNIFICATIE = 111");
    // With a value of 119 and VAT 19, a collection (400) gives -100 and a storno advance (211)
    // gives +100.
    const String B = Storno(" JOIN IESIRI I ON I.CODIES = G.CODDOC AND I.TIPDOC = G.TIPDOC",
                            "(O_STINGATOR.VALOARE - COALESCE(G.TVA, 0)) * CASE WHEN O_STINGATOR.SEMNIFICATIE = 400 "
                            "THEN -1 ELSE 1 END",
                            "O_STINGATOR.SEMNIFICATIE IN (211, 400)");
    // The first two texts are bracketed and go through Din; A and B are plain SELECTs already in
    // the same column order.
    return Insumare(Din(V_SOLDPART_STINGERI_TREZOR(), "VSST") + CR + " union ALL " +
                        Din(V_SOLDPART_STINGERI_COMPENS(), "VSSC") + CR + " union ALL " + A + CR + " union ALL " + B,
                    "C_PG");
}

String V_SOLDPART_TRANZACTII()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_SOLDPART_TRANZACTII");
    // The month's movement: new obligations plus settlements, with their signs already applied.
    return Insumare(Din(V_SOLDPART_DE_STINS(), "VSS") + CR + " UNION ALL " + Din(V_SOLDPART_STINGERI(), "VSSTG"),
                    "AVST_PG");
}

String V_SOLDPARTPREC_EXT()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_SOLDPARTPREC_EXT");
    // The brackets let a minus in front cover the whole difference: -(100 - 19) is -81, where
    // without them it would be -119.
    const String Rt = "(OL.REST - COALESCE(OL.RESTTVA, 0))";
    // The signs repeat those of V_SOLDPART_DE_STINS, so the carried balance and the month's
    // movements can be added. A note of meaning 140 or 240 with a document type not named here
    // gives null and does not count.
    const String Rest = "CASE WHEN O.SEMNIFICATIE IN (100, 130) THEN -OL.REST"
                        " WHEN O.SEMNIFICATIE = 140 AND G.TIPDOC = 2 THEN -OL.REST"
                        " WHEN O.SEMNIFICATIE = 110 THEN " + Rt +
                        " WHEN O.SEMNIFICATIE = 200 THEN OL.REST"
                        " WHEN O.SEMNIFICATIE = 240 AND G.TIPDOC = 20 THEN OL.REST"
                        " WHEN O.SEMNIFICATIE = 210 THEN -" + Rt +
                        " WHEN O.SEMNIFICATIE IN (310, 330) THEN " + Rt +
                        " WHEN O.SEMNIFICATIE IN (410, 430) THEN -" + Rt +
                        " WHEN O.SEMNIFICATIE IN (1200, 1201) THEN " + SemnIndex("OL.REST", IdxNCMinus, IdxNCPlus) +
                        " WHEN O.SEMNIFICATIE IN (1301, 1351, 1303) THEN " +
                        SemnIndex("OL.REST", IdxCMinus, IdxCPlus) + " END";
    // Takes the rests recorded for the previous month, as given by the session settings, and
    // leaves out those already at 0.
    const String A = "SELECT O.CODPART, O.ICONT, " + Rest + " AS REST, G.MONEDA AS CODMONEDA, COALESCE(REG.CURS, "
                     "G.CURS) AS CURS" + CR + " FROM OBLIGPIFLUNA OL JOIN OBLIGPIF O ON O.CODOBLIGPIF = OL.CODOBLIGPIF" +
                     CR + " JOIN GENERAL G ON G.CODGENERAL = O.CODGENERAL" + CR +
                     " LEFT JOIN TMP_CURS_REGULARIZAT_LUNA REG ON REG.CODGENERAL = G.CODGENERAL" + CR +
                     " WHERE OL.AN = " + Glob("ANPRECEDENT") + " AND OL.LUNA = " + Glob("LUNAPRECEDENTA") +
                     " AND OL.REST <> 0 AND O.SEMNIFICATIE IN (100, 110, 130, 140, 200, 210, 240, 310, 330, 410, "
                     "430, 1200, 1201, 1301, 1351, 1303) AND " + Analizat("O.CODPART");
    // RegulaMoneda repeats its amount three times. Wrapping the first query lets it use the short
    // name REST in place of the long CASE.
    const String B = "SELECT CODPART, ICONT, COALESCE(CODMONEDA, 0) AS CODMONEDA, " +
                     RegulaMoneda("REST", "CODMONEDA", "CURS") + " FROM (" + A + ") A_PG";
    return Insumare(B, "B_PG");
}

String V_SOLDPART()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_SOLDPART");
    // Previous balance plus movement: -1000 carried over, a new invoice of -500 and a payment of
    // 600 give -900.
    return Insumare(Din(V_SOLDPART_TRANZACTII(), "VST") + CR + " UNION ALL " + Din(V_SOLDPARTPREC_EXT(), "VSE"),
                    "AVS_PG");
}

// ---- articles and their billable taxes ---------------------------------------------------------------------------

String V_OBJART_EXT()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_OBJART_EXT");
    // Two subunits are in play: this one selects the sale prices, while subDoc selects the default
    // account and store of the article.
    const String sub = "(SELECT QUELVAR_RESULT FROM PKG_GLOBALS_GETSUBUNITATE(NULL, NULL))";
    const String subDoc = "(SELECT QUELVAR_RESULT FROM PKG_GLOBALS_GETSUBUNITATE_DOC(NULL, NULL))";
    // A subquery used as a column may return one row at most, so the lowest CODPRETM is taken. The
    // rule does not depend on Camp, so the lei price and the currency price come from the same
    // row. With no price row the column is null.
    const auto pret = [&](const char *Camp)
    {
        return String("(SELECT PM.") + Camp +
               " FROM PRETM PM JOIN NCATPRET CAT ON CAT.CODCATPRET = PM.CODCATPRET WHERE PM.CODOBIECT = O.CODOBIECT "
               "AND CAT.TIP IN (1, 2) AND PM.IMPLICIT = 1 AND (" + sub + " = 1 OR COALESCE(PM.SUBUNITATEA, 1) = " +
               sub + ") ORDER BY PM.CODPRETM LIMIT 1)";
    };
    // The object's own default account and store come first; 0 or null there falls back to those
    // of the article. PROCTVA is -1 when no rate is found for the month, which keeps that case
    // apart from a rate of 0.
    return "(SELECT A.CODARTICOL, O.CODOBIECT, A.DEN_ARTICOL, A.CODUM AS UM, A.CLASA, A.TIPSERIE, A.TIPARTICOL, "
           "A.ARETG,\n"
           " CASE WHEN COALESCE(OI.CONTIMPLICIT, 0) <> 0 THEN OI.CONTIMPLICIT ELSE AI.CONTIMPLICIT END AS CONTIMPLICIT,\n"
           " P.DEN_PART AS PRODUCATOR,\n"
           " CASE WHEN COALESCE(OI.GESTIMPLICITA, 0) <> 0 THEN OI.GESTIMPLICITA ELSE AI.GESTIMPLICITA END AS "
           "GESTIMPLICITA,\n"
           " A.CERTIFICAT, A.EVOLUTIEPRET, A.CONTSERVICIU, A.UM1, A.UM2, O.CODEXTERN, O.CODINTERN, O.UMAMBALARE, "
           "O.STOCMIN, O.STOCMAX, O.RETURNABIL, O.TERMENPLATA, O.PROCADAOSNIR, O.PROMOTIE, O.BLOCAT, O.NEFACTURABIL,\n"
           " NL.CODTVA, NL.CODACCIZE, NL.CODTAXA1, NL.CODTAXA2, COALESCE(TL.PROCENT, -1) AS PROCTVA, OL.TIPPRETMAX, "
           "OL.PRETMAXIMAL AS PUMAXLUNA, O.DENUMIRE AS DENOBIECT, A.RELATIEUM1, A.RELATIEUM2,\n " +
           pret("LEI") + " AS PRETVANZARE,\n " + pret("VALUTA") +
           " AS PRETVALUTA,\n"
           " A.D1, A.D2, A.D3, O.ROTVALUTA AS ROTUNJIRE, COALESCE(E.CODGRUPA, 0) AS CODGRUPA, U.TIPUM AS CANTARIBIL, "
           "O.CODVAMAL, O.PRODUSPROPRIU, A.CODEXTERNART || COALESCE(A.SUFIXCODEXTERN, '') AS CODEXTERNART\n"
           " FROM NARTOBJ O JOIN NART A ON O.CODARTICOL = A.CODARTICOL JOIN NUM U ON U.CODUM = A.CODUM\n"
           " LEFT JOIN NARTIMPLICITE AI ON AI.CODARTICOL = A.CODARTICOL AND AI.CODSUBUNIT = " + subDoc +
           "\n LEFT JOIN NARTOBJIMP OI ON OI.CODOBIECT = O.CODOBIECT AND OI.CODSUBUNIT = " + subDoc +
           "\n LEFT JOIN NPART P ON P.CODPART = O.CODPRODUCATOR\n"
           " LEFT JOIN TMP_NART_LUNA NL ON NL.CODARTICOL = A.CODARTICOL\n"
           " LEFT JOIN TMP_NTVA_LUNA TL ON TL.CODTVA = NL.CODTVA\n"
           " LEFT JOIN TMP_NARTOBJ_LUNA OL ON OL.CODOBIECT = O.CODOBIECT\n"
           " LEFT JOIN NECHIV E ON E.CODOBIECT = O.CODOBIECT)";
}

String V_TAXE_FACTURABILE()
{
    if (!Quelvar_POSTGRES)
        return Oracle("V_TAXE_FACTURABILE");
    const TAnLuna l = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    const String m = IntToStr(int64_t(l.An) * 12 + l.Luna);
    const String obiect = "(select quelvar_result from pkg_selectarticole_get_obiect_taxe_facturare(null,null))";
    // Takes the newest article settings that start no later than the working month: with starts at
    // 24277 and 24289 and month 24291, the row of 24289 applies. Without such a row the codes are
    // null and match no tax.
    const String info =
        "(SELECT O.CODOBIECT, N.CODACCIZE, N.CODTAXA1, N.CODTAXA2 FROM NARTOBJ O LEFT JOIN NART1 N ON N.CODARTICOL = "
        "O.CODARTICOL AND N.ANSTART * 12 + N.LUNASTART = (SELECT MAX(X.ANSTART * 12 + X.LUNASTART) FROM NART1 X WHERE "
        "X.CODARTICOL = O.CODARTICOL AND X.ANSTART * 12 + X.LUNASTART <= " + m + ") WHERE O.CODOBIECT = " + obiect +
        ") INFOOBIECT";
    // The newest row of a tax is chosen first and tested for FACTURABIL afterwards. A tax whose
    // current row is not billable therefore disappears and does not fall back to an older billable
    // row.
    const String luna =
        "(SELECT T.CODTAXA, T.CODNTAXE1 AS CODTAXA1, T.VALOARE, T.FACTURABIL, T.CODSERVFACT, T.LACEAPLIC, T.JACHIZ, "
        "COALESCE(T.JVANZ, 1) AS JVANZ, T.BAZAMAX, T.BAZAMIN, T.ROTVALOARE FROM NTAXE1 T WHERE T.ANSTART * 12 + "
        "T.LUNASTART = (SELECT MAX(X.ANSTART * 12 + X.LUNASTART) FROM NTAXE1 X WHERE X.CODTAXA = T.CODTAXA AND "
        "X.ANSTART * 12 + X.LUNASTART <= " + m + ") AND T.FACTURABIL = 1 AND COALESCE(T.CODSERVFACT, 0) <> 0) TAXELUNA";
    String uniune;
    // One branch for each of the three tax codes of the object. UNION ALL keeps repeats, which the
    // count below needs.
    for (const char *cod : {"CODACCIZE", "CODTAXA1", "CODTAXA2"})
        uniune += String(uniune.isEmpty() ? "" : "\n UNION ALL\n ") +
                  "SELECT TAXELUNA.* FROM " + info + ", " + luna + " WHERE TAXELUNA.CODTAXA = INFOOBIECT." + cod;
    // The same tax under two codes becomes one row with NR = 2. ROTVALOARE must have the same
    // COALESCE in the list and in GROUP BY.
    const String taxe = "(SELECT CODTAXA, CODSERVFACT, VALOARE, LACEAPLIC, JACHIZ, JVANZ, BAZAMAX, BAZAMIN, "
                        "COALESCE(ROTVALOARE, 0) AS ROTVALOARE, COUNT(*) AS NR FROM (" + uniune +
                        ") aa_pg GROUP BY CODTAXA, CODSERVFACT, VALOARE, LACEAPLIC, JACHIZ, JVANZ, BAZAMAX, BAZAMIN, "
                        "COALESCE(ROTVALOARE, 0)) TAXE";
    // OBJCUR is the service article invoiced for the tax, while OBJAPLIC is the object being taxed
    // and gives its mass and volume. The inner join drops a tax whose service object is not found
    // among the articles. The text already carries its alias B_PG, so the caller must not add
    // another.
    return "(SELECT OBJCUR.CODARTICOL, OBJCUR.CODOBIECT, OBJCUR.DEN_ARTICOL, OBJCUR.UM, OBJCUR.CLASA, OBJCUR.TIPSERIE, "
           "OBJCUR.TIPARTICOL, OBJCUR.ARETG, OBJCUR.CONTIMPLICIT, OBJCUR.PRODUCATOR, OBJCUR.GESTIMPLICITA, "
           "OBJCUR.CERTIFICAT, OBJCUR.EVOLUTIEPRET, OBJCUR.CONTSERVICIU, OBJCUR.UM1, OBJCUR.UM2, OBJCUR.CODEXTERN, "
           "OBJCUR.CODINTERN, OBJCUR.UMAMBALARE, OBJCUR.STOCMIN, OBJCUR.STOCMAX, OBJCUR.RETURNABIL, OBJCUR.CODTVA, "
           "OBJCUR.CODACCIZE, OBJCUR.CODTAXA1, OBJCUR.CODTAXA2, OBJCUR.PROCTVA, OBJCUR.DENOBIECT, TAXE.VALOARE, "
           "TAXE.LACEAPLIC, OBJAPLIC.MASA, OBJAPLIC.VOLUM, TAXE.NR, TAXE.JACHIZ, COALESCE(TAXE.JVANZ, 1) AS JVANZ, "
           "TAXE.BAZAMAX, TAXE.BAZAMIN, TAXE.ROTVALOARE, NTAXE.CENTRALIZAT, NTAXE.TIPPART\n FROM " + taxe +
           "\n JOIN " + V_OBJART_EXT() + " OBJCUR ON TAXE.CODSERVFACT = OBJCUR.CODOBIECT\n"
           " JOIN NTAXE ON NTAXE.CODTAXA = TAXE.CODTAXA\n"
           " LEFT JOIN NARTOBJ OBJAPLIC ON OBJAPLIC.CODOBIECT = " + obiect + ") B_PG";
}

} // namespace PGViews
