/*
 * Builds SQL fragments as text for two dialects, with Quelvar_POSTGRES choosing between PostgreSQL
 * and Oracle on each call. Nothing is executed here: callers splice the returned pieces into a
 * larger statement. Fixed texts go through Pick, and most one-argument stored function calls
 * through Call1. The <OWNER> marker stays in the result and must be substituted before the SQL can
 * run. Arguments are mostly inserted as SQL text, without quoting or brackets, so a compound
 * expression should arrive already bracketed. The only state kept between calls is AliasUnic and
 * sOrder.
 */
#include "framework/data/V_SQL.h"

#include "framework/data/QlvDataEnv.h"

// Last number handed out by SQL_AliasUnic. It is incremented without any locking.
int32_t AliasUnic = 0;
// Ordering text that SQL_STRAGG3200 puts inside the PostgreSQL aggregate, so it must be empty or a
// complete ORDER BY clause. It is shared by all callers and not cleared after use: a value left
// here also shapes the next aggregate built.
String sOrder;

namespace
{
// Both texts are read as Latin-1, so a literal with characters outside that set would come out
// garbled.
inline String Pick(const char *Oracle, const char *Postgres)
{
    return String::fromLatin1(Quelvar_POSTGRES ? Postgres : Oracle);
}

const QChar CR(13);
const QChar TAB(9);

// Oracle: prefix + X + ")"; PostgreSQL: prefix + X + "))"
inline String Call1(const char *Oracle, const char *Postgres, const String &X)
{
    // The Oracle prefix must leave one bracket open, the PostgreSQL prefix two: the function call
    // and the sub-select around it. For X = "C.COD" the endings are "(C.COD)" and "(null,
    // C.COD))". X is the whole remaining argument list, so it may hold several arguments separated
    // by commas.
    return Quelvar_POSTGRES ? String::fromLatin1(Postgres) + X + "))" : String::fromLatin1(Oracle) + X + ")";
}
} // namespace

// Numbers the placeholders consecutively from From, so several lists can share one statement
// without clashing. Count 3 and From 5 give ":P5,:P6,:P7"; a Count of zero or less gives an empty
// text.
String SQL_ParamList(int Count, int From)
{
    String r;
    for (int i = 0; i < Count; ++i)
        r += (i ? ",:P" : ":P") + QString::number(From + i);
    return r;
}

// Accepts ASCII letters, digits and underscores, with no digit in first place: "TVA_19" passes,
// while "1A", "A.B", a name with a space and the empty text fail. A schema-qualified name must
// therefore be checked part by part.
bool SQL_NumeSimplu(const String &Nume)
{
    if (Nume.isEmpty())
        return false;
    for (int i = 0; i < Nume.size(); ++i)
    {
        const char16_t c = Nume[i].unicode();
        const bool litera = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        if (!litera && !(i > 0 && c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

// Joins a package name to its function: Oracle has packages, while the PostgreSQL functions called
// here carry the package name as a prefix, as in PKG_GLOBALS_GETSUBUNITATE.
String SQL_DotLine() { return Pick(".", "_"); }
String SQL_PRAGMAAUTONOMOUS_TRANSACTION() { return Pick("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;", ""); }
String SQL_COMMIT() { return Pick("COMMIT;", ""); }
// The PostgreSQL form is a window function, which is not allowed in a WHERE clause, so use this in
// a select list and the row limit fragments below for filtering.
String SQL_RowNum() { return Pick("RowNum", "row_number() over ()"); }
// On Oracle this continues an existing WHERE clause; on PostgreSQL it must close the query. An
// ORDER BY in the same query block would have to follow the first form but precede the second, so
// one position does not suit both dialects there.
String SQL_AndRowNum_1() { return Pick("AND RowNum = 1", "LIMIT 1 OFFSET 0"); }
String SQL_WhereRowNum_1() { return Pick("WHERE RowNum = 1", "LIMIT 1 OFFSET 0"); }
String SQL_Recursive() { return Pick("", "RECURSIVE"); }
String SQL_FromDual() { return Pick("FROM  DUAL", ""); }
String SQL_GET_PREFIX_TMP_QLVADMIN() { return Pick("QLVADMIN.", ""); }
// Oracle's SysDate includes the time of day while CURRENT_DATE does not, so comparisons with a
// date and time column can differ between the dialects. SQL_SysDateWithTime carries the time on
// both.
String SQL_SysDate() { return Pick("SysDate", "CURRENT_DATE"); }
String SQL_SysDateWithTime() { return Pick("SysDate", "CURRENT_TIMESTAMP"); }
// The cast fragments are suffixes and go directly after the operand. The :: operator binds tighter
// than arithmetic, so after "A+B" it converts only B; bracket the expression to convert the sum.
String SQL_Cast_AsVarchar() { return Pick("", "::varchar"); }
String SQL_Cast_AsDate() { return Pick("", "::date"); }
String SQL_Cast_AsNumeric() { return Pick("", "::numeric"); }
String SQL_Cast_AsInteger() { return Pick("", "::Integer"); }
String Sql_Number() { return Pick("NUMBER", "NUMERIC"); }

String SQL_NrDoc(const String &X) { return Quelvar_POSTGRES ? X + "::numeric" : X; }
String SQL_TypeCast(const String &T) { return Quelvar_POSTGRES ? "::" + T : String(); }
String SQL_ToNumber(const String &X) { return Quelvar_POSTGRES ? X + "::numeric" : "TO_NUMBER(" + X + ")"; }
String SQL_ToChar(const String &X) { return Quelvar_POSTGRES ? X + "::varchar" : "TO_CHAR(" + X + ")"; }

// PostgreSQL drops the time by writing the day as text and parsing it back with the same pattern.
// The two patterns must stay identical, or day and month could be misread.
String SQL_DateTrunc(const String &X)
{
    return Quelvar_POSTGRES ? "to_date(To_Char(" + X + ", 'DD.MM.YYYY'),'DD.MM.YYYY')" : "trunc(" + X + ")";
}

// The result type depends on the dialect: text such as '05.03.2024' on PostgreSQL, X itself on
// Oracle. The text sorts by day first, so it does not suit ordering or range comparisons.
String SQL_DateWithoutTime(const String &X) { return Quelvar_POSTGRES ? "To_Char(" + X + "::date, 'DD.MM.YYYY')" : X; }

// An explicit cast to a limited length cuts longer text without an error: 'ABCDE' with Lungime "3"
// becomes 'ABC'.
String SQL_Cast_AsVarchar2(const String &X, const String &Lungime)
{
    return Quelvar_POSTGRES ? X + "::varchar(" + Lungime + ")" : "cast(" + X + " as varchar2(" + Lungime + "))";
}

String SQL_Cast_AsNumeric2(const String &X) { return Quelvar_POSTGRES ? X + "::numeric" : "cast(" + X + " as NUMBER(20))"; }

// PostgreSQL pads the result to the width of the pattern, hence the TRIM: 42 becomes '42'. The
// pattern has no decimals, so fractions are rounded, and a number with more digits than the
// pattern comes out as # signs.
String SQL_NumberToChar(const String &X)
{
    return Quelvar_POSTGRES ? "TRIM(TO_CHAR(" + X + ",'9999999999999999'))" : "TO_CHAR(" + X + ")";
}

// The pattern shows at least one whole digit and two decimals, and up to seven decimals. G and D
// follow the database's numeric locale, so 1234.5 may read 1,234.50 or 1.234,50. On Oracle X is
// returned without conversion.
String SQL_FloatNumberToChar(const String &X)
{
    return Quelvar_POSTGRES ? "TO_CHAR(" + X + ",'fm999G999G999G999G999G990D0099999')" : X;
}

// The PostgreSQL form repeats Fld and has no outer brackets, so a NOT placed in front would negate
// only the first comparison. Bracket the result before negating it.
String SQL_BETWEEN(const String &Fld, const String &A, const String &B)
{
    return Quelvar_POSTGRES ? Fld + ">=" + A + " AND " + Fld + "<=" + B : Fld + " BETWEEN " + A + " AND " + B;
}

// The PostgreSQL cast is to a 32-bit integer, so a value of A above 2147483647 raises an error
// there. The outer brackets keep the result a single operand.
String SQL_BITAND(const String &A, const String &B)
{
    return Quelvar_POSTGRES ? "(CAST(" + A + " AS INTEGER) & " + B + ")" : "BITAND(" + A + "," + B + ") ";
}

String SQL_WhereRowNum_Maxim(const String &N)
{
    return Quelvar_POSTGRES ? "LIMIT " + N + " OFFSET 0" : "WHERE RowNum <= " + N;
}

String SQL_AndRowNum_Maxim(const String &N)
{
    return Quelvar_POSTGRES ? "LIMIT " + N + " OFFSET 0" : "AND RowNum <= " + N;
}

// Works on the argument list alone, without the TO_CHAR around it: "D, 'DD.MM', 'NLS'" becomes "D,
// 'DD.MM'". The split ignores brackets and quotes, so neither of the first two arguments may
// contain a comma.
String SQL_ToChar3vs2(const String &X)
{
    if (!Quelvar_POSTGRES)
        return X;
    // PostgreSQL's TO_CHAR takes no third (language) argument.
    const QStringList parts = X.split(QChar(','));
    if (parts.size() < 2)
        return X;
    return Trim(parts[0]) + ", " + Trim(parts[1]);
}

// The functions without arguments follow this pattern: Oracle calls them by bare name, while
// PostgreSQL passes two nulls and reads the QUELVAR_RESULT column. The surrounding brackets make
// it a scalar sub-select, usable wherever a value is.
String SQL_GET_PART_CURENT()
{
    return Pick("<OWNER>.PKG_NOMPART.GET_PART_CURENT",
                "(select PKG_NOMPART_GET_PART_CURENT.QUELVAR_RESULT from <OWNER>.PKG_NOMPART_GET_PART_CURENT(null, null))");
}

String SQL_GETCONT_SURSA_VIRAMENT()
{
    return Pick("<OWNER>.PKG_CONTURIBANCI.GETCONT_SURSA_VIRAMENT",
                "(select PKG_CONTURIBANCI_GETCONT_SURSA_VIRAMENT.QUELVAR_RESULT from "
                "<OWNER>.PKG_CONTURIBANCI_GETCONT_SURSA_VIRAMENT(null, null))");
}

String SQL_GET_GRUPA_OBIECT_ECHIVALAT()
{
    return Pick("<OWNER>.PKG_SELECTARTICOLE.GET_GRUPA_OBIECT_ECHIVALAT",
                "(select PKG_SELECTARTICOLE_GET_GRUPA_OBIECT_ECHIVALAT.QUELVAR_RESULT from "
                "<OWNER>.PKG_SELECTARTICOLE_GET_GRUPA_OBIECT_ECHIVALAT(null, null))");
}

String SQL_GETCODARTCURENT()
{
    return Pick("<OWNER>.PKG_SELECTARTICOLE.GETCODARTCURENT",
                "(select PKG_SELECTARTICOLE_GETCODARTCURENT.QUELVAR_RESULT from "
                "<OWNER>.PKG_SELECTARTICOLE_GETCODARTCURENT(null, null))");
}

String SQL_GET_OBIECT_ECHIVALAT()
{
    return Pick("<OWNER>.PKG_SELECTARTICOLE.GET_OBIECT_ECHIVALAT",
                "(select PKG_SELECTARTICOLE_GET_OBIECT_ECHIVALAT.QUELVAR_RESULT from "
                "<OWNER>.PKG_SELECTARTICOLE_GET_OBIECT_ECHIVALAT(null, null))");
}

String SQL_GETSUBUNITATE_DOC()
{
    return Pick("<OWNER>.PKG_GLOBALS.GETSUBUNITATE_DOC",
                "(select PKG_GLOBALS_GETSUBUNITATE_DOC.QUELVAR_RESULT from <OWNER>.PKG_GLOBALS_GETSUBUNITATE_DOC(null, null))");
}

String SQL_GETSUBUNITATE()
{
    return Pick("<OWNER>.PKG_GLOBALS.GETSUBUNITATE",
                "(select PKG_GLOBALS_GETSUBUNITATE.QUELVAR_RESULT from <OWNER>.PKG_GLOBALS_GETSUBUNITATE(null, null))");
}

String SQL_IESIRI_GETDATADOC()
{
    return Pick("<OWNER>.PKG_IESIRI.GETDATADOC",
                "(SELECT PKG_IESIRI_GETDATADOC.QUELVAR_RESULT FROM PKG_IESIRI_GETDATADOC(NULL, NULL))");
}

String SQL_GET_GEST_CURENTA_LOCATII()
{
    if (!Quelvar_POSTGRES)
        return "<OWNER>.PKG_NOMGEST.GET_GEST_CURENTA_LOCATII";
    return String("(select") + TAB + "pkg_nomgest_GET_GEST_CURENTA_LOCATII.QUELVAR_RESULT" + TAB + "from " + TAB +
           "pkg_nomgest_GET_GEST_CURENTA_LOCATII(null," + TAB + TAB + "null))";
}

// On PostgreSQL the value comes from a session setting. The 'True' argument makes an undefined
// setting return NULL instead of raising an error, and TO_NUMBER passes that NULL on.
String SQL_RecIdDocListare()
{
    return Pick("<OWNER>.PKG_GLOBALS.GET_RECID_DOC_LISTARE",
                "TO_NUMBER((select current_setting('PKG_GLOBALS.RECID_DOC_LISTARE', 'True')),'999999999999999999')");
}

String SQL_COMANDA_SUNT_PROD_NEINTRATE(const String &X)
{
    return Call1("<OWNER>.PKG_COMANDA.SUNT_PROD_NEINTRATE(",
                 "(SELECT PKG_COMANDA_SUNT_PROD_NEINTRATE.QUELVAR_RESULT FROM <OWNER>.PKG_COMANDA_SUNT_PROD_NEINTRATE(NULL,", X);
}

String SQL_GETSIMBOLCONT(const String &X)
{
    return Call1("<OWNER>.PKG_PLANCONTURI.GETSIMBOLCONT(",
                 "(select PKG_PLANCONTURI_GETSIMBOLCONT.QUELVAR_RESULT from <OWNER>.PKG_PLANCONTURI_GETSIMBOLCONT(null, ", X);
}

String SQL_CONDITIERETURNABIL(const String &X)
{
    return Call1("<OWNER>.PKG_SELECTARTICOLE.CONDITIERETURNABIL(",
                 "(select PKG_SELECTARTICOLE_CONDITIERETURNABIL.QUELVAR_RESULT from "
                 "<OWNER>.PKG_SELECTARTICOLE_CONDITIERETURNABIL(null, ",
                 X);
}

String SQL_GETPROCENTTVA(const String &X)
{
    return Call1("<OWNER>.PKG_SELECTARTICOLE.GETPROCENTTVA(",
                 "(select PKG_SELECTARTICOLE_GETPROCENTTVA.QUELVAR_RESULT from <OWNER>.PKG_SELECTARTICOLE_GETPROCENTTVA(null, ", X);
}

String SQL_CODIOART_FILTRU_VALID(const String &X)
{
    return Call1("<OWNER>.PKG_CONFIGART.CODIOART_FILTRU_VALID(",
                 "(select PKG_CONFIGART_CODIOART_FILTRU_VALID.QUELVAR_RESULT from "
                 "<OWNER>.PKG_CONFIGART_CODIOART_FILTRU_VALID(null, ",
                 X);
}

String SQL_SUBUNITATEDOC_VALIDA(const String &X)
{
    return Call1("<OWNER>.PKG_GLOBALS.SUBUNITATEDOC_VALIDA(",
                 "(select PKG_GLOBALS_SUBUNITATEDOC_VALIDA.QUELVAR_RESULT from <OWNER>.PKG_GLOBALS_SUBUNITATEDOC_VALIDA(null, ", X);
}

String SQL_GESTIUNE_DEDICATA(const String &X)
{
    return Call1("<OWNER>.PKG_NOMGEST.GESTIUNE_DEDICATA(",
                 "(select PKG_NOMGEST_GESTIUNE_DEDICATA.QUELVAR_RESULT from <OWNER>.PKG_NOMGEST_GESTIUNE_DEDICATA(null, ", X);
}

String SQL_GESTIUNE_FILTRU_VALIDA(const String &X)
{
    return Call1("<OWNER>.PKG_NOMGEST.GESTIUNE_FILTRU_VALIDA(",
                 "(select PKG_NOMGEST_GESTIUNE_FILTRU_VALIDA.QUELVAR_RESULT from <OWNER>.PKG_NOMGEST_GESTIUNE_FILTRU_VALIDA(null, ",
                 X);
}

String SQL_CODCLASA_FILTRU_VALID(const String &X)
{
    return Call1("<OWNER>.PKG_CLASEART.CODCLASA_FILTRU_VALID(",
                 "(select PKG_CLASEART_CODCLASA_FILTRU_VALID.QUELVAR_RESULT from <OWNER>.PKG_CLASEART_CODCLASA_FILTRU_VALID(null, ",
                 X);
}

String SQL_ESTEMIFIX(const String &X)
{
    return Call1("<OWNER>.PKG_CATEGCONST.ESTEMIFIX (",
                 "(Select PKG_CATEGCONST_ESTEMIFIX.QUELVAR_Result from  <OWNER>.PKG_CATEGCONST_ESTEMIFIX(Null,", X);
}

String SQL_ESTEIMBUNATATIREMIFIX(const String &X)
{
    return Call1("<OWNER>.PKG_CATEGCONST.ESTEIMBUNATATIREMIFIX (",
                 "(Select PKG_CATEGCONST_ESTEIMBUNATATIREMIFIX.QUELVAR_Result from  "
                 "<OWNER>.PKG_CATEGCONST_ESTEIMBUNATATIREMIFIX(Null,",
                 X);
}

String SQL_GetAdresa(const String &X)
{
    return Call1("<OWNER>.GetAdresa (", "(Select GetAdresa.QUELVAR_Result from  <OWNER>.GetAdresa (Null,", X);
}

String SQL_GetSimbolMoneda(const String &X)
{
    return Call1("<OWNER>.PKG_MONEDE.GET_SIMBOL_MONEDA(",
                 "(select <OWNER>.PKG_MONEDE_GET_SIMBOL_MONEDA.QUELVAR_RESULT from <OWNER>.PKG_MONEDE_GET_SIMBOL_MONEDA(null, ", X);
}

String SQL_GETVALCONSTBYCODE(const String &X)
{
    return Call1("<OWNER>.PKG_CATEGCONST.GETVALCONSTBYCODE(",
                 "(select <OWNER>.PKG_CATEGCONST_GETVALCONSTBYCODE.QUELVAR_RESULT from "
                 "<OWNER>.PKG_CATEGCONST_GETVALCONSTBYCODE(null, ",
                 X);
}

String SQL_INTRAREPLUSMINUS(const String &X)
{
    return Call1("<OWNER>.PKG_INTRARI.INTRAREPLUSMINUS(",
                 "(select <OWNER>.PKG_INTRARI_INTRAREPLUSMINUS.QUELVAR_RESULT from <OWNER>.PKG_INTRARI_INTRAREPLUSMINUS(null, ", X);
}

String SQL_GetDenDoc(const String &X)
{
    return Call1("<OWNER>.pkg_list_base_utils.GetDenDoc(",
                 "(SELECT pkg_list_base_utils_GetDenDoc.QUELVAR_RESULT from <OWNER>.pkg_list_base_utils_GetDenDoc(NULL, ", X);
}

String SQL_GETCURSREFERINTA(const String &X)
{
    return Call1("<OWNER>.PKG_LIST_BASE_UTILS.GETCURSREFERINTA(",
                 "(select <OWNER>.PKG_LIST_BASE_UTILS_GETCURSREFERINTA.QUELVAR_RESULT from "
                 "<OWNER>.PKG_LIST_BASE_UTILS_GETCURSREFERINTA(null, ",
                 X);
}

String SQL_GetPartActivit(const String &X)
{
    return Call1("<OWNER>.pkg_nompart.GET_PARTACTIVIT(",
                 "(Select pkg_nompart_GET_PARTACTIVIT.QUELVAR_Result from <OWNER>.pkg_nompart_get_partactivit (Null,", X);
}

String SQL_DecodeTipdoc(const String &X)
{
    return Call1("<OWNER>.PKG_LIST_BASE_UTILS.decode_tipdoc(",
                 "(SELECT PKG_LIST_BASE_UTILS_decode_tipdoc.QUELVAR_RESULT FROM <owner>.PKG_LIST_BASE_UTILS_decode_tipdoc(NULL, ",
                 X);
}

String SQL_GetValConstanta(const String &X)
{
    return Call1("<OWNER>.pkg_categconst.GetValConstanta(",
                 "(select pkg_categconst_GetValConstanta.QUELVAR_RESULT from <OWNER>.pkg_categconst_GetValConstanta(null, ", X);
}

String SQL_IsoWeekToDate(const String &A, const String &B)
{
    if (Quelvar_POSTGRES)
        return "(SELECT QUELVAR_RESULT FROM <owner>.iso_week_to_date(NULL, " + A + "," + B + "))";
    return "<owner>.iso_week_to_date(" + A + "," + B + ")";
}

// B is first turned into a code by the inner function, and that code becomes the outer function's
// second argument. PostgreSQL picks functions by argument type, which is why the inner result is
// cast to numeric.
String SQL_GetContFromOblig(const String &A, const String &B)
{
    if (Quelvar_POSTGRES)
        return "(select <OWNER>.PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG.QUELVAR_Result from <OWNER>.PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG( null, " +
               A +
               ", (select <OWNER>.PKG_NOMPART_GET_PART_COD_CARACT_LUNA.QUELVAR_RESULT from  "
               "<OWNER>.PKG_NOMPART_GET_PART_COD_CARACT_LUNA( null," +
               B + "))::numeric))";
    return "<OWNER>.PKG_GLOBALS.GET_CONT_CONTABIL_OBLIG( " + A + ",<OWNER>.PKG_NOMPART.GET_PART_COD_CARACT_LUNA(" + B + "))";
}

// Wraps the account lookup of SQL_GetContFromOblig in SQL_GETSIMBOLCONT. The PostgreSQL branch
// spells that lookup out again, differing only in layout, so a change to one text must be repeated
// in the other.
String SQL_GetSimbolContFromOblig(const String &A, const String &B)
{
    if (!Quelvar_POSTGRES)
        return SQL_GETSIMBOLCONT(SQL_GetContFromOblig(A, B));
    return SQL_GETSIMBOLCONT(
        "(select <OWNER>.PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG.QUELVAR_Result from <OWNER>.PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG( null, " + A +
        "," + sLineBreak +
        "     (select <OWNER>.PKG_NOMPART_GET_PART_COD_CARACT_LUNA.QUELVAR_RESULT from  <OWNER>.PKG_NOMPART_GET_PART_COD_CARACT_LUNA( null," +
        B + "))::numeric))");
}

// For Name "PKG_X.F" and Args "A", Oracle gives "<OWNER>.PKG_X.F(A)" and PostgreSQL "(SELECT
// PKG_X_F.QUELVAR_RESULT FROM PKG_X_F(NULL, A))". WithDot matters only on Oracle; when false, the
// text substituted for <OWNER> has to bring its own dot.
String SQL_GET(const String &Name, const String &Args, bool WithDot)
{
    if (Quelvar_POSTGRES)
    {
        String fn = Name;
        const int p = Pos(".", fn);
        // Pos counts from 1 and returns 0 when nothing is found, while the string index starts at
        // 0. Only the first dot is replaced.
        if (p > 0)
            fn[p - 1] = QChar('_');
        return "(SELECT " + fn + ".QUELVAR_RESULT FROM " + fn + "(NULL, " + Args + "))";
    }
    String r = (WithDot ? "<OWNER>." : "<OWNER>") + Name;
    // Args of exactly "NULL" stands for a call without arguments, which Oracle writes without
    // brackets. The comparison is case-sensitive, so "null" would be passed as a real argument.
    if (Args != "NULL")
        r += "(" + Args + ")";
    return r;
}

String SQL_STRAGG3200(const String &X, bool WithDot)
{
    // sOrder lands after the separator, inside the aggregate's brackets, where PostgreSQL expects
    // the ordering. The Oracle text does not use it.
    if (Quelvar_POSTGRES)
        return "String_AGG(" + X + ", ',' " + sOrder + ")::varchar";
    return (WithDot ? "<OWNER>.STRAGG3200(" : "<OWNER>STRAGG3200(") + X + ")";
}

String SQL_STRING_AGG(const String &X, QChar Separator)
{
    // Unlike SQL_STRAGG3200, this leaves sOrder out, so the order of the joined values is not
    // fixed.
    if (Quelvar_POSTGRES)
        return "String_AGG(" + X + ", '" + Separator + "')::varchar";
    return "<OWNER>.String_AGG(" + X + ")";
}

// The ordering sits inside the aggregate in both dialects, because an ORDER BY on the outer query
// would not arrange the collected values. Both branches gather the column into a collection, an
// array or a vc2_nt, which the function then turns into one text.
String SQL_VC2_NT_TO_VC3200_DIST(const String &colName, const String &orderByColName)
{
    const String O = orderByColName.isEmpty() ? String() : " ORDER BY " + orderByColName;
    if (Quelvar_POSTGRES)
        return "<OWNER>.fnc_array_to_vc3200_dist(ARRAY_AGG(" + colName + "::varchar " + O + "))";
    return "<OWNER>.vc2_nt_to_vc3200_dist(CAST(COLLECT(<OWNER>.vc2_obj(" + colName + ").vc2 " + O + ") AS <OWNER>.vc2_nt))";
}

// PostgreSQL has traditionally required an alias on a sub-query in FROM. The leading space lets it
// follow the closing bracket directly: the first call gives " PG_1", the next " PG_2". Keep the
// returned text if the alias is needed again, since another call yields a new one.
String SQL_AliasUnic()
{
    if (!Quelvar_POSTGRES)
        return String();
    ++AliasUnic;
    return " PG_" + IntToStr(AliasUnic);
}

// Without a schema, Oracle falls back to <OWNER>, while PostgreSQL gets the bare name and finds
// the sequence through its search path. With schema A and sequence S the results are "A.S.NEXTVAL"
// and "NEXTVAL('A.S')".
String Sql_GetSeqNextVal(const String &SeqName, const String &skemaName)
{
    const String S = skemaName.isEmpty() ? String() : skemaName + ".";
    if (Quelvar_POSTGRES)
        return "NEXTVAL('" + S + SeqName + "')";
    return skemaName.isEmpty() ? "<OWNER>." + SeqName + ".NEXTVAL" : S + SeqName + ".NEXTVAL";
}

namespace
{
// Names go into string literals: a quote must not end the literal.
String Literal(const String &S) { return ReplaceStr(S, "'", "''"); }
} // namespace

// The catalogs store unquoted names in lower case on PostgreSQL and upper case on Oracle, so the
// names are folded to match; a table created with a quoted mixed-case name is not found. The first
// two column positions are left out of the result.
String SQL_GetAllColumns(const String &pTabName, const String &Admin)
{
    if (Quelvar_POSTGRES)
        return "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" + Literal(LowerCase(Admin)) +
               "' AND TABLE_NAME = '" + Literal(LowerCase(pTabName)) + "' AND ORDINAL_POSITION > 2 ORDER BY ORDINAL_POSITION";
    return "SELECT COLUMN_NAME FROM ALL_TAB_COLUMNS WHERE OWNER = '" + Literal(UpperCase(Admin)) + "' AND TABLE_NAME = '" +
           Literal(UpperCase(pTabName)) + "' AND COLUMN_ID > 2 ORDER BY COLUMN_ID";
}

// Picks the latest row starting no later than the month of Alias. Year*12+month makes months
// consecutive across years: December 2023 is 24288 and January 2024 is 24289. MAX settles ties and
// yields NULL when no row qualifies. The enclosing query must expose CODPERS under the alias U,
// and the trailing comma means another select item must follow.
String SQL_GetFunctie(const String &Alias)
{
    if (Quelvar_POSTGRES)
        return String("  ( SELECT ") + CR + "  MAX(DENUMIRE) FROM " + CR +
               "  (SELECT denumire, DENSE_RANK() OVER (ORDER BY P1.ANSTART*12+P1.LUNASTART DESC) ORD  " + CR +
               "      FROM NPERS1 P1 INNER JOIN FUNCTII F ON F.CODFUNCTIE = P1.CODFUNCTIE " + CR +
               "       WHERE P1.CODPERS = U.CODPERS AND P1.ANSTART*12+P1.LUNASTART <= " + Alias + ".AN*12+ " + Alias +
               ".LUNA) sPG  " + CR + "      WHERE ORD = 1 " + CR + "  )::varchar FUNCTIE,";
    return String("  ( SELECT Max(F.DENUMIRE) KEEP (Dense_Rank LAST ORDER BY P1.ANSTART*12+P1.LUNASTART)") + CR +
           "    FROM <owner>.NPERS1 P1 INNER JOIN <owner>.FUNCTII F ON F.CODFUNCTIE = P1.CODFUNCTIE" + CR +
           "    WHERE P1.CODPERS = U.CODPERS AND P1.ANSTART*12+P1.LUNASTART <= " + Alias + ".AN*12+ " + Alias + ".LUNA" + CR +
           "  ) FUNCTIE,";
}

String SQL_GETARTOFOBJECT(const String &X)
{
    return Call1("<OWNER>.PKG_SELECTARTICOLE.GETARTOFOBJECT(",
                 "(select PKG_SELECTARTICOLE_GETARTOFOBJECT.QUELVAR_RESULT from <OWNER>.PKG_SELECTARTICOLE_GETARTOFOBJECT(null, ", X);
}

// Has no Oracle variant, since pg_backend_pid() exists only on PostgreSQL. It holds for rows not
// owned by this user in this very connection, provided QLV_SESIUNE_VIE accepts their PID. COALESCE
// turns a null USERID into -1, so the NOT yields true rather than NULL for any other User. Bracket
// the result before combining it with OR.
String SQL_STOCLOCK_STRAIN(const String &Alias, const String &User)
{
    return "NOT (COALESCE(" + Alias + ".USERID, -1) = " + User + " AND " + Alias + ".PID = pg_backend_pid()) AND " +
           "<OWNER>.QLV_SESIUNE_VIE(" + Alias + ".PID)";
}
