// Both dialects' texts of the SQL vocabulary, as a table of cases.
#include "framework/data/V_SQL.h"

#include "framework/data/QlvDBCtrl32Global.h"
#include "framework/data/QlvDataEnv.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Each row pairs one builder call with the exact text it must give per dialect. The call is kept
// as a callable, not as a finished String, because the builders read the global Quelvar_POSTGRES
// when they run; a String computed while the table is being filled would hold whichever dialect
// was set at that moment.
struct DialectCase
{
    // Printed when a comparison fails. Several rows may test the same builder, so a suffix tells
    // them apart, as in "SQL_GET with NULL" and "SQL_GET with arguments".
    const char *name;
    // Takes no arguments: each lambda supplies its own sample values, so builders with different
    // parameter lists, from SQL_SysDate() to SQL_BETWEEN("D", "1", "2"), fit one signature.
    std::function<String()> build;
    // Expected while Quelvar_POSTGRES is false. The comparison is exact, so letter case and blanks
    // count: "FROM  DUAL" has two blanks and the BITAND text ends with one.
    String oracle;
    // Expected while Quelvar_POSTGRES is true, under the same exact comparison.
    String postgres;
};

// Switches the global dialect flag for one scope. The flag is shared by the whole test program, so
// the destructor puts it back even when a failed ASSERT or an exception leaves the scope early.
class DialectGuard
{
public:
    // The old value is saved in the initializer list, which runs before the body overwrites the
    // flag; saving it after the assignment would lose it.
    explicit DialectGuard(bool pg) : old_(Quelvar_POSTGRES) { Quelvar_POSTGRES = pg; }
    // Restores the saved value, not a fixed default, so nested guards unwind correctly. It also
    // undoes a value assigned straight to the flag while the guard is alive, which
    // AliasUnicCountsOnPostgresOnly relies on.
    ~DialectGuard() { Quelvar_POSTGRES = old_; }

private:
    bool old_;
};

// A lone carriage return, without a line feed. The SQL_GetFunctie texts break their lines with it,
// while the PostgreSQL text of SQL_GetSimbolContFromOblig contains "\r\n"; the two are not
// interchangeable under an exact comparison.
const String CR(QChar(13));
// Stands for the tab characters in the PostgreSQL text of SQL_GET_GEST_CURENTA_LOCATII, where a
// blank in place of a tab would fail the comparison.
const String TAB(QChar(9));

// Builds a new table per call and runs no builder. Most package function rows share one pattern:
// Oracle calls PKG.FN(args), while PostgreSQL turns the point into an underscore, passes an extra
// leading null and selects QUELVAR_RESULT. For example SQL_GET("PKG_A.FN", "1, 2", true) gives
// <OWNER>.PKG_A.FN(1, 2) or (SELECT PKG_A_FN.QUELVAR_RESULT FROM PKG_A_FN(NULL, 1, 2)). The owner
// placeholder is left unresolved in these texts, in the letter case the builder writes it.
std::vector<DialectCase> Cases()
{
    // Some rows fix edge cases. SQL_GET replaces just the first point, so QLVADMIN.PKG_A.FN
    // becomes QLVADMIN_PKG_A.FN, and its false flag drops the point after <OWNER>. An argument of
    // NULL removes the parentheses on Oracle but stays as a second NULL on PostgreSQL.
    // SQL_GetAllColumns puts names in upper case for Oracle and lower case for PostgreSQL,
    // matching how each catalog stores unquoted names, and doubles quotes: x' OR '1'='1 stays
    // inside one literal as 'X'' OR ''1''=''1'. SQL_ToChar3vs2 drops the third part because
    // to_char on PostgreSQL takes two arguments.
    return {
        {"SQL_DotLine", [] { return SQL_DotLine(); }, ".", "_"},
        {"SQL_PRAGMAAUTONOMOUS_TRANSACTION", [] { return SQL_PRAGMAAUTONOMOUS_TRANSACTION(); },
         "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;", ""},
        {"SQL_COMMIT", [] { return SQL_COMMIT(); }, "COMMIT;", ""},
        {"SQL_RowNum", [] { return SQL_RowNum(); }, "RowNum", "row_number() over ()"},
        {"SQL_AndRowNum_1", [] { return SQL_AndRowNum_1(); }, "AND RowNum = 1", "LIMIT 1 OFFSET 0"},
        {"SQL_WhereRowNum_1", [] { return SQL_WhereRowNum_1(); }, "WHERE RowNum = 1", "LIMIT 1 OFFSET 0"},
        {"SQL_Recursive", [] { return SQL_Recursive(); }, "", "RECURSIVE"},
        {"SQL_FromDual", [] { return SQL_FromDual(); }, "FROM  DUAL", ""},
        {"SQL_GET_PREFIX_TMP_QLVADMIN", [] { return SQL_GET_PREFIX_TMP_QLVADMIN(); }, "QLVADMIN.", ""},
        {"SQL_SysDate", [] { return SQL_SysDate(); }, "SysDate", "CURRENT_DATE"},
        {"SQL_SysDateWithTime", [] { return SQL_SysDateWithTime(); }, "SysDate", "CURRENT_TIMESTAMP"},
        {"SQL_Cast_AsVarchar", [] { return SQL_Cast_AsVarchar(); }, "", "::varchar"},
        {"SQL_Cast_AsDate", [] { return SQL_Cast_AsDate(); }, "", "::date"},
        {"SQL_Cast_AsNumeric", [] { return SQL_Cast_AsNumeric(); }, "", "::numeric"},
        {"SQL_Cast_AsInteger", [] { return SQL_Cast_AsInteger(); }, "", "::Integer"},
        {"Sql_Number", [] { return Sql_Number(); }, "NUMBER", "NUMERIC"},

        {"SQL_NrDoc", [] { return SQL_NrDoc("D.NRDOC"); }, "D.NRDOC", "D.NRDOC::numeric"},
        {"SQL_TypeCast", [] { return SQL_TypeCast("text"); }, "", "::text"},
        {"SQL_ToNumber", [] { return SQL_ToNumber("X"); }, "TO_NUMBER(X)", "X::numeric"},
        {"SQL_ToChar", [] { return SQL_ToChar("X"); }, "TO_CHAR(X)", "X::varchar"},
        {"SQL_DateTrunc", [] { return SQL_DateTrunc("D"); }, "trunc(D)",
         "to_date(To_Char(D, 'DD.MM.YYYY'),'DD.MM.YYYY')"},
        {"SQL_DateWithoutTime", [] { return SQL_DateWithoutTime("D"); }, "D", "To_Char(D::date, 'DD.MM.YYYY')"},
        {"SQL_Cast_AsVarchar2", [] { return SQL_Cast_AsVarchar2("X", "30"); }, "cast(X as varchar2(30))",
         "X::varchar(30)"},
        {"SQL_Cast_AsNumeric2", [] { return SQL_Cast_AsNumeric2("X"); }, "cast(X as NUMBER(20))", "X::numeric"},
        {"SQL_NumberToChar", [] { return SQL_NumberToChar("X"); }, "TO_CHAR(X)",
         "TRIM(TO_CHAR(X,'9999999999999999'))"},
        {"SQL_FloatNumberToChar", [] { return SQL_FloatNumberToChar("X"); }, "X",
         "TO_CHAR(X,'fm999G999G999G999G999G990D0099999')"},
        {"SQL_BETWEEN", [] { return SQL_BETWEEN("D", "1", "2"); }, "D BETWEEN 1 AND 2", "D>=1 AND D<=2"},
        {"SQL_BITAND", [] { return SQL_BITAND("A.SEDIUSOCIAL", "4"); }, "BITAND(A.SEDIUSOCIAL,4) ",
         "(CAST(A.SEDIUSOCIAL AS INTEGER) & 4)"},
        {"SQL_WhereRowNum_Maxim", [] { return SQL_WhereRowNum_Maxim("10"); }, "WHERE RowNum <= 10", "LIMIT 10 OFFSET 0"},
        {"SQL_AndRowNum_Maxim", [] { return SQL_AndRowNum_Maxim("10"); }, "AND RowNum <= 10", "LIMIT 10 OFFSET 0"},
        {"SQL_ToChar3vs2 three parts", [] { return SQL_ToChar3vs2("D, 'Month', 'NLS_DATE_LANGUAGE=ROMANIAN'"); },
         "D, 'Month', 'NLS_DATE_LANGUAGE=ROMANIAN'", "D, 'Month'"},
        {"SQL_ToChar3vs2 no comma", [] { return SQL_ToChar3vs2("D"); }, "D", "D"},

        {"SQL_GET_PART_CURENT", [] { return SQL_GET_PART_CURENT(); }, "<OWNER>.PKG_NOMPART.GET_PART_CURENT",
         "(select PKG_NOMPART_GET_PART_CURENT.QUELVAR_RESULT from <OWNER>.PKG_NOMPART_GET_PART_CURENT(null, null))"},
        {"SQL_GETCONT_SURSA_VIRAMENT", [] { return SQL_GETCONT_SURSA_VIRAMENT(); },
         "<OWNER>.PKG_CONTURIBANCI.GETCONT_SURSA_VIRAMENT",
         "(select PKG_CONTURIBANCI_GETCONT_SURSA_VIRAMENT.QUELVAR_RESULT from "
         "<OWNER>.PKG_CONTURIBANCI_GETCONT_SURSA_VIRAMENT(null, null))"},
        {"SQL_GET_GRUPA_OBIECT_ECHIVALAT", [] { return SQL_GET_GRUPA_OBIECT_ECHIVALAT(); },
         "<OWNER>.PKG_SELECTARTICOLE.GET_GRUPA_OBIECT_ECHIVALAT",
         "(select PKG_SELECTARTICOLE_GET_GRUPA_OBIECT_ECHIVALAT.QUELVAR_RESULT from "
         "<OWNER>.PKG_SELECTARTICOLE_GET_GRUPA_OBIECT_ECHIVALAT(null, null))"},
        {"SQL_GETCODARTCURENT", [] { return SQL_GETCODARTCURENT(); }, "<OWNER>.PKG_SELECTARTICOLE.GETCODARTCURENT",
         "(select PKG_SELECTARTICOLE_GETCODARTCURENT.QUELVAR_RESULT from "
         "<OWNER>.PKG_SELECTARTICOLE_GETCODARTCURENT(null, null))"},
        {"SQL_GET_OBIECT_ECHIVALAT", [] { return SQL_GET_OBIECT_ECHIVALAT(); },
         "<OWNER>.PKG_SELECTARTICOLE.GET_OBIECT_ECHIVALAT",
         "(select PKG_SELECTARTICOLE_GET_OBIECT_ECHIVALAT.QUELVAR_RESULT from "
         "<OWNER>.PKG_SELECTARTICOLE_GET_OBIECT_ECHIVALAT(null, null))"},
        {"SQL_GETSUBUNITATE_DOC", [] { return SQL_GETSUBUNITATE_DOC(); }, "<OWNER>.PKG_GLOBALS.GETSUBUNITATE_DOC",
         "(select PKG_GLOBALS_GETSUBUNITATE_DOC.QUELVAR_RESULT from <OWNER>.PKG_GLOBALS_GETSUBUNITATE_DOC(null, null))"},
        {"SQL_GETSUBUNITATE", [] { return SQL_GETSUBUNITATE(); }, "<OWNER>.PKG_GLOBALS.GETSUBUNITATE",
         "(select PKG_GLOBALS_GETSUBUNITATE.QUELVAR_RESULT from <OWNER>.PKG_GLOBALS_GETSUBUNITATE(null, null))"},
        {"SQL_IESIRI_GETDATADOC", [] { return SQL_IESIRI_GETDATADOC(); }, "<OWNER>.PKG_IESIRI.GETDATADOC",
         "(SELECT PKG_IESIRI_GETDATADOC.QUELVAR_RESULT FROM PKG_IESIRI_GETDATADOC(NULL, NULL))"},
        {"SQL_GET_GEST_CURENTA_LOCATII", [] { return SQL_GET_GEST_CURENTA_LOCATII(); },
         "<OWNER>.PKG_NOMGEST.GET_GEST_CURENTA_LOCATII",
         "(select" + TAB + "pkg_nomgest_GET_GEST_CURENTA_LOCATII.QUELVAR_RESULT" + TAB + "from " + TAB +
             "pkg_nomgest_GET_GEST_CURENTA_LOCATII(null," + TAB + TAB + "null))"},
        {"SQL_RecIdDocListare", [] { return SQL_RecIdDocListare(); }, "<OWNER>.PKG_GLOBALS.GET_RECID_DOC_LISTARE",
         "TO_NUMBER((select current_setting('PKG_GLOBALS.RECID_DOC_LISTARE', 'True')),'999999999999999999')"},

        {"SQL_COMANDA_SUNT_PROD_NEINTRATE", [] { return SQL_COMANDA_SUNT_PROD_NEINTRATE("X"); },
         "<OWNER>.PKG_COMANDA.SUNT_PROD_NEINTRATE(X)",
         "(SELECT PKG_COMANDA_SUNT_PROD_NEINTRATE.QUELVAR_RESULT FROM <OWNER>.PKG_COMANDA_SUNT_PROD_NEINTRATE(NULL,X))"},
        {"SQL_GETSIMBOLCONT", [] { return SQL_GETSIMBOLCONT("X"); }, "<OWNER>.PKG_PLANCONTURI.GETSIMBOLCONT(X)",
         "(select PKG_PLANCONTURI_GETSIMBOLCONT.QUELVAR_RESULT from <OWNER>.PKG_PLANCONTURI_GETSIMBOLCONT(null, X))"},
        {"SQL_CONDITIERETURNABIL", [] { return SQL_CONDITIERETURNABIL("X"); },
         "<OWNER>.PKG_SELECTARTICOLE.CONDITIERETURNABIL(X)",
         "(select PKG_SELECTARTICOLE_CONDITIERETURNABIL.QUELVAR_RESULT from "
         "<OWNER>.PKG_SELECTARTICOLE_CONDITIERETURNABIL(null, X))"},
        {"SQL_GETPROCENTTVA", [] { return SQL_GETPROCENTTVA("X"); }, "<OWNER>.PKG_SELECTARTICOLE.GETPROCENTTVA(X)",
         "(select PKG_SELECTARTICOLE_GETPROCENTTVA.QUELVAR_RESULT from <OWNER>.PKG_SELECTARTICOLE_GETPROCENTTVA(null, X))"},
        {"SQL_CODIOART_FILTRU_VALID", [] { return SQL_CODIOART_FILTRU_VALID("X"); },
         "<OWNER>.PKG_CONFIGART.CODIOART_FILTRU_VALID(X)",
         "(select PKG_CONFIGART_CODIOART_FILTRU_VALID.QUELVAR_RESULT from <OWNER>.PKG_CONFIGART_CODIOART_FILTRU_VALID(null, X))"},
        {"SQL_SUBUNITATEDOC_VALIDA", [] { return SQL_SUBUNITATEDOC_VALIDA("X"); },
         "<OWNER>.PKG_GLOBALS.SUBUNITATEDOC_VALIDA(X)",
         "(select PKG_GLOBALS_SUBUNITATEDOC_VALIDA.QUELVAR_RESULT from <OWNER>.PKG_GLOBALS_SUBUNITATEDOC_VALIDA(null, X))"},
        {"SQL_GESTIUNE_DEDICATA", [] { return SQL_GESTIUNE_DEDICATA("X"); }, "<OWNER>.PKG_NOMGEST.GESTIUNE_DEDICATA(X)",
         "(select PKG_NOMGEST_GESTIUNE_DEDICATA.QUELVAR_RESULT from <OWNER>.PKG_NOMGEST_GESTIUNE_DEDICATA(null, X))"},
        {"SQL_GESTIUNE_FILTRU_VALIDA", [] { return SQL_GESTIUNE_FILTRU_VALIDA("X"); },
         "<OWNER>.PKG_NOMGEST.GESTIUNE_FILTRU_VALIDA(X)",
         "(select PKG_NOMGEST_GESTIUNE_FILTRU_VALIDA.QUELVAR_RESULT from <OWNER>.PKG_NOMGEST_GESTIUNE_FILTRU_VALIDA(null, X))"},
        {"SQL_CODCLASA_FILTRU_VALID", [] { return SQL_CODCLASA_FILTRU_VALID("X"); },
         "<OWNER>.PKG_CLASEART.CODCLASA_FILTRU_VALID(X)",
         "(select PKG_CLASEART_CODCLASA_FILTRU_VALID.QUELVAR_RESULT from <OWNER>.PKG_CLASEART_CODCLASA_FILTRU_VALID(null, X))"},
        {"SQL_ESTEMIFIX", [] { return SQL_ESTEMIFIX("X"); }, "<OWNER>.PKG_CATEGCONST.ESTEMIFIX (X)",
         "(Select PKG_CATEGCONST_ESTEMIFIX.QUELVAR_Result from  <OWNER>.PKG_CATEGCONST_ESTEMIFIX(Null,X))"},
        {"SQL_ESTEIMBUNATATIREMIFIX", [] { return SQL_ESTEIMBUNATATIREMIFIX("X"); },
         "<OWNER>.PKG_CATEGCONST.ESTEIMBUNATATIREMIFIX (X)",
         "(Select PKG_CATEGCONST_ESTEIMBUNATATIREMIFIX.QUELVAR_Result from  <OWNER>.PKG_CATEGCONST_ESTEIMBUNATATIREMIFIX(Null,X))"},
        {"SQL_GetAdresa", [] { return SQL_GetAdresa("X"); }, "<OWNER>.GetAdresa (X)",
         "(Select GetAdresa.QUELVAR_Result from  <OWNER>.GetAdresa (Null,X))"},
        {"SQL_GetSimbolMoneda", [] { return SQL_GetSimbolMoneda("X"); }, "<OWNER>.PKG_MONEDE.GET_SIMBOL_MONEDA(X)",
         "(select <OWNER>.PKG_MONEDE_GET_SIMBOL_MONEDA.QUELVAR_RESULT from <OWNER>.PKG_MONEDE_GET_SIMBOL_MONEDA(null, X))"},
        {"SQL_GETVALCONSTBYCODE", [] { return SQL_GETVALCONSTBYCODE("X"); }, "<OWNER>.PKG_CATEGCONST.GETVALCONSTBYCODE(X)",
         "(select <OWNER>.PKG_CATEGCONST_GETVALCONSTBYCODE.QUELVAR_RESULT from <OWNER>.PKG_CATEGCONST_GETVALCONSTBYCODE(null, X))"},
        {"SQL_INTRAREPLUSMINUS", [] { return SQL_INTRAREPLUSMINUS("X"); }, "<OWNER>.PKG_INTRARI.INTRAREPLUSMINUS(X)",
         "(select <OWNER>.PKG_INTRARI_INTRAREPLUSMINUS.QUELVAR_RESULT from <OWNER>.PKG_INTRARI_INTRAREPLUSMINUS(null, X))"},
        {"SQL_GetDenDoc", [] { return SQL_GetDenDoc("X"); }, "<OWNER>.pkg_list_base_utils.GetDenDoc(X)",
         "(SELECT pkg_list_base_utils_GetDenDoc.QUELVAR_RESULT from <OWNER>.pkg_list_base_utils_GetDenDoc(NULL, X))"},
        {"SQL_GETCURSREFERINTA", [] { return SQL_GETCURSREFERINTA("X"); },
         "<OWNER>.PKG_LIST_BASE_UTILS.GETCURSREFERINTA(X)",
         "(select <OWNER>.PKG_LIST_BASE_UTILS_GETCURSREFERINTA.QUELVAR_RESULT from "
         "<OWNER>.PKG_LIST_BASE_UTILS_GETCURSREFERINTA(null, X))"},
        {"SQL_GetPartActivit", [] { return SQL_GetPartActivit("X"); }, "<OWNER>.pkg_nompart.GET_PARTACTIVIT(X)",
         "(Select pkg_nompart_GET_PARTACTIVIT.QUELVAR_Result from <OWNER>.pkg_nompart_get_partactivit (Null,X))"},
        {"SQL_DecodeTipdoc", [] { return SQL_DecodeTipdoc("X"); }, "<OWNER>.PKG_LIST_BASE_UTILS.decode_tipdoc(X)",
         "(SELECT PKG_LIST_BASE_UTILS_decode_tipdoc.QUELVAR_RESULT FROM <owner>.PKG_LIST_BASE_UTILS_decode_tipdoc(NULL, X))"},
        {"SQL_GetValConstanta", [] { return SQL_GetValConstanta("X"); }, "<OWNER>.pkg_categconst.GetValConstanta(X)",
         "(select pkg_categconst_GetValConstanta.QUELVAR_RESULT from <OWNER>.pkg_categconst_GetValConstanta(null, X))"},

        {"SQL_IsoWeekToDate", [] { return SQL_IsoWeekToDate("A", "B"); }, "<owner>.iso_week_to_date(A,B)",
         "(SELECT QUELVAR_RESULT FROM <owner>.iso_week_to_date(NULL, A,B))"},
        {"SQL_GetContFromOblig", [] { return SQL_GetContFromOblig("A", "B"); },
         "<OWNER>.PKG_GLOBALS.GET_CONT_CONTABIL_OBLIG( A,<OWNER>.PKG_NOMPART.GET_PART_COD_CARACT_LUNA(B))",
         "(select <OWNER>.PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG.QUELVAR_Result from <OWNER>.PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG( null, "
         "A, (select <OWNER>.PKG_NOMPART_GET_PART_COD_CARACT_LUNA.QUELVAR_RESULT from  "
         "<OWNER>.PKG_NOMPART_GET_PART_COD_CARACT_LUNA( null,B))::numeric))"},
        {"SQL_GetSimbolContFromOblig", [] { return SQL_GetSimbolContFromOblig("A", "B"); },
         "<OWNER>.PKG_PLANCONTURI.GETSIMBOLCONT(<OWNER>.PKG_GLOBALS.GET_CONT_CONTABIL_OBLIG( "
         "A,<OWNER>.PKG_NOMPART.GET_PART_COD_CARACT_LUNA(B)))",
         "(select PKG_PLANCONTURI_GETSIMBOLCONT.QUELVAR_RESULT from <OWNER>.PKG_PLANCONTURI_GETSIMBOLCONT(null, "
         "(select <OWNER>.PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG.QUELVAR_Result from <OWNER>.PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG( null, A,"
         "\r\n     (select <OWNER>.PKG_NOMPART_GET_PART_COD_CARACT_LUNA.QUELVAR_RESULT from  "
         "<OWNER>.PKG_NOMPART_GET_PART_COD_CARACT_LUNA( null,B))::numeric))))"},

        {"SQL_GET with arguments", [] { return SQL_GET("PKG_A.FN", "1, 2", true); }, "<OWNER>.PKG_A.FN(1, 2)",
         "(SELECT PKG_A_FN.QUELVAR_RESULT FROM PKG_A_FN(NULL, 1, 2))"},
        {"SQL_GET with NULL", [] { return SQL_GET("PKG_A.FN", "NULL", true); }, "<OWNER>.PKG_A.FN",
         "(SELECT PKG_A_FN.QUELVAR_RESULT FROM PKG_A_FN(NULL, NULL))"},
        {"SQL_GET without dot, two points", [] { return SQL_GET("QLVADMIN.PKG_A.FN", "1", false); },
         "<OWNER>QLVADMIN.PKG_A.FN(1)", "(SELECT QLVADMIN_PKG_A.FN.QUELVAR_RESULT FROM QLVADMIN_PKG_A.FN(NULL, 1))"},

        {"SQL_STRAGG3200", [] { return SQL_STRAGG3200("X", true); }, "<OWNER>.STRAGG3200(X)",
         "String_AGG(X, ',' )::varchar"},
        {"SQL_STRAGG3200 without dot", [] { return SQL_STRAGG3200("X", false); }, "<OWNER>STRAGG3200(X)",
         "String_AGG(X, ',' )::varchar"},
        {"SQL_STRING_AGG", [] { return SQL_STRING_AGG("X", QChar(';')); }, "<OWNER>.String_AGG(X)",
         "String_AGG(X, ';')::varchar"},
        {"SQL_VC2_NT_TO_VC3200_DIST ordered", [] { return SQL_VC2_NT_TO_VC3200_DIST("C", "O"); },
         "<OWNER>.vc2_nt_to_vc3200_dist(CAST(COLLECT(<OWNER>.vc2_obj(C).vc2  ORDER BY O) AS <OWNER>.vc2_nt))",
         "<OWNER>.fnc_array_to_vc3200_dist(ARRAY_AGG(C::varchar  ORDER BY O))"},
        {"SQL_VC2_NT_TO_VC3200_DIST unordered", [] { return SQL_VC2_NT_TO_VC3200_DIST("C", ""); },
         "<OWNER>.vc2_nt_to_vc3200_dist(CAST(COLLECT(<OWNER>.vc2_obj(C).vc2 ) AS <OWNER>.vc2_nt))",
         "<OWNER>.fnc_array_to_vc3200_dist(ARRAY_AGG(C::varchar ))"},

        {"Sql_GetSeqNextVal no schema", [] { return Sql_GetSeqNextVal("SEQ_X", ""); }, "<OWNER>.SEQ_X.NEXTVAL",
         "NEXTVAL('SEQ_X')"},
        {"Sql_GetSeqNextVal schema", [] { return Sql_GetSeqNextVal("SEQ_X", "QLVADMIN"); }, "QLVADMIN.SEQ_X.NEXTVAL",
         "NEXTVAL('QLVADMIN.SEQ_X')"},
        {"SQL_GetAllColumns", [] { return SQL_GetAllColumns("Npart", "Demo"); },
         "SELECT COLUMN_NAME FROM ALL_TAB_COLUMNS WHERE OWNER = 'DEMO' AND TABLE_NAME = 'NPART' AND COLUMN_ID > 2 "
         "ORDER BY COLUMN_ID",
         "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'demo' AND TABLE_NAME = 'npart' AND "
         "ORDINAL_POSITION > 2 ORDER BY ORDINAL_POSITION"},
        {"SQL_GetAllColumns keeps the literal closed", [] { return SQL_GetAllColumns("x' OR '1'='1", "demo"); },
         "SELECT COLUMN_NAME FROM ALL_TAB_COLUMNS WHERE OWNER = 'DEMO' AND TABLE_NAME = 'X'' OR ''1''=''1' AND COLUMN_ID > 2 "
         "ORDER BY COLUMN_ID",
         "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'demo' AND TABLE_NAME = 'x'' or ''1''=''1' AND "
         "ORDINAL_POSITION > 2 ORDER BY ORDINAL_POSITION"},
        {"SQL_GetFunctie", [] { return SQL_GetFunctie("L"); },
         "  ( SELECT Max(F.DENUMIRE) KEEP (Dense_Rank LAST ORDER BY P1.ANSTART*12+P1.LUNASTART)" + CR +
             "    FROM <owner>.NPERS1 P1 INNER JOIN <owner>.FUNCTII F ON F.CODFUNCTIE = P1.CODFUNCTIE" + CR +
             "    WHERE P1.CODPERS = U.CODPERS AND P1.ANSTART*12+P1.LUNASTART <= L.AN*12+ L.LUNA" + CR + "  ) FUNCTIE,",
         "  ( SELECT " + CR + "  MAX(DENUMIRE) FROM " + CR +
             "  (SELECT denumire, DENSE_RANK() OVER (ORDER BY P1.ANSTART*12+P1.LUNASTART DESC) ORD  " + CR +
             "      FROM NPERS1 P1 INNER JOIN FUNCTII F ON F.CODFUNCTIE = P1.CODFUNCTIE " + CR +
             "       WHERE P1.CODPERS = U.CODPERS AND P1.ANSTART*12+P1.LUNASTART <= L.AN*12+ L.LUNA) sPG  " + CR +
             "      WHERE ORD = 1 " + CR + "  )::varchar FUNCTIE,"},

        {"DB_GET_QLVADMIN_FOR_TMP", [] { return DB_GET_QLVADMIN_FOR_TMP(); }, "QlvAdmin.", ""},
        {"PG_Cast_AsVarchar", [] { return PG_Cast_AsVarchar(); }, "", "::varchar"},
    };
}

// Runs each row once per dialect. EXPECT is used, so one wrong text does not hide the rows after
// it. Coverage is what Cases() lists: a new builder is tested once it has a row there.
TEST(SqlDialects, EveryBuilderGivesTheTextOfEachDialect)
{
    // The temporary vector lives until the loop ends, so the reference to each row stays valid
    // through both blocks.
    for (const DialectCase &c : Cases())
    {
        {
            // The guard has its own block so that the flag is already restored when the second
            // guard saves it, and it must come before c.build(), which reads the flag.
            DialectGuard g(false);
            // The builder runs here, while g is alive. The message adds the dialect, since both
            // comparisons of a row share one name.
            EXPECT_EQ(c.build(), c.oracle) << c.name << " (Oracle)";
        }
        {
            // Saves the same value as the first guard did, because that one has already gone;
            // leaving this block returns the flag to its state before the test.
            DialectGuard g(true);
            EXPECT_EQ(c.build(), c.postgres) << c.name << " (PostgreSQL)";
        }
    }
}

// SQL_AliasUnic() draws its numbers from the global counter AliasUnic. The test checks that an
// Oracle call leaves the counter alone and that successive PostgreSQL calls give different
// aliases.
TEST(SqlDialects, AliasUnicCountsOnPostgresOnly)
{
    // Starts on Oracle. This one guard serves the whole test, including the switch to PostgreSQL
    // made by hand further down.
    DialectGuard g(false);
    // The counter is global and other tests may have moved it, so the expectations are relative to
    // this value and not to zero.
    const int before = AliasUnic;
    EXPECT_EQ(SQL_AliasUnic(), "");
    // The Oracle call must not use up a number, otherwise the first PostgreSQL alias below would
    // be off by one.
    EXPECT_EQ(AliasUnic, before);
    // Assigned directly while g is alive; its destructor still restores the value from before the
    // test.
    Quelvar_POSTGRES = true;
    // The counter is raised before it is used: if it stood at 4, the first alias is " PG_5". The
    // leading blank belongs to the text.
    EXPECT_EQ(SQL_AliasUnic(), " PG_" + IntToStr(before + 1));
    EXPECT_EQ(SQL_AliasUnic(), " PG_" + IntToStr(before + 2));
    // With a start of 4 the three calls give 5, 6 and 7. The counter is not put back afterwards,
    // so no other test may count on a fixed alias number.
    EXPECT_EQ(SQL_AliasUnic(), " PG_" + IntToStr(before + 3));
}

// SQL_STRAGG3200 takes its ordering from the global sOrder and not from a parameter. The clause
// lands after the blank that stands before the closing parenthesis in the table's row for the same
// builder.
TEST(SqlDialects, Stragg3200AppendsTheOrderClause)
{
    DialectGuard g(true);
    // The value carries the words ORDER BY itself; the builder inserts it as it stands.
    sOrder = "ORDER BY X";
    // Called with one argument, so the point flag that the table's rows pass explicitly takes its
    // default here.
    EXPECT_EQ(SQL_STRAGG3200("X"), "String_AGG(X, ',' ORDER BY X)::varchar");
    // DialectGuard does not cover sOrder, so it is emptied by hand; a clause left behind would
    // carry over into later uses of SQL_STRAGG3200. EXPECT goes on after a mismatch, so this line
    // is still reached then.
    sOrder.clear();
}

// PrepareOwnerPrefix puts the firm's schema in front of a name or in place of <owner>, and
// QLVADMIN in place of <admin>, whatever the letter case of the placeholder. Exactly one point
// joins the two: "FIRMA" with "<Owner>PKG_A.X" gains one, "FIRMA." with "ARTICOLE" keeps its own.
// A name that already starts with QLVADMIN. gets no prefix.
TEST(ServerObjectNames, PrepareOwnerPrefix)
{
    struct
    {
        // The expected text is compared by content, since the function returns a String; two C
        // strings here would be compared by address.
        const char *prefix, *name, *expected;
    } cases[] = {
        {"FIRMA", "ARTICOLE", "FIRMA.ARTICOLE"},
        {"FIRMA.", "ARTICOLE", "FIRMA.ARTICOLE"},
        {"FIRMA.", "<admin>.UTILIZATOR", "QLVADMIN.UTILIZATOR"},
        {"FIRMA", "<ADMIN>.UTILIZATOR", "QLVADMIN.UTILIZATOR"},
        // the prefix's own point is not doubled
        {"FIRMA", "<owner>.NPART", "FIRMA.NPART"},
        {"FIRMA", "<Owner>PKG_A.X", "FIRMA.PKG_A.X"},
        {"FIRMA", "QLVADMIN.UTILIZATOR", "QLVADMIN.UTILIZATOR"},
        // no prefix: no schema, and no stray point
        {"", "<owner>.NTARI", "NTARI"},
        {"", "NTARI", "NTARI"},
    };
    // The message prints both inputs, because neither the prefix nor the name alone identifies a
    // row.
    for (const auto &c : cases)
        EXPECT_EQ(PrepareOwnerPrefix(c.prefix, c.name), c.expected) << c.prefix << " + " << c.name;
}

// PackageNameToFunctionName puts the name in upper case and turns the point after a PKG_ part into
// an underscore, leaving other points. QLVADMIN.PKG_LIST_UTILS.GET_SEQ_NEXTVAL keeps its schema
// point, and DEMO.PKG_A.X.Y becomes DEMO.PKG_A_X.Y. In PKG_A.PKG_B.C both points follow a package
// part, so both change. This differs from SQL_GET, which replaces the first point whatever stands
// before it.
TEST(ServerObjectNames, PackageNameToFunctionName)
{
    struct
    {
        const char *name, *expected;
    } cases[] = {
        {"pkg_decode.dodecode", "PKG_DECODE_DODECODE"},
        {"QLVADMIN.PKG_LIST_UTILS.GET_SEQ_NEXTVAL", "QLVADMIN.PKG_LIST_UTILS_GET_SEQ_NEXTVAL"},
        {"demo.getadresa", "DEMO.GETADRESA"},
        {"DEMO.PKG_A.X.Y", "DEMO.PKG_A_X.Y"},
        {"PKG_A", "PKG_A"},
        {"PKG_A.PKG_B.C", "PKG_A_PKG_B_C"},
    };
    // No dialect guard is set, so the conversion runs under whatever value the flag has at this
    // point.
    for (const auto &c : cases)
        EXPECT_EQ(PackageNameToFunctionName(c.name), c.expected) << c.name;
}

} // namespace

// SQL_ParamList takes how many parameters to name and, optionally, the number of the first one. A
// later start lets a second list join the same statement without repeating the names of the first.
TEST(SqlDialects, ParamListNumbersFromTheFirstGiven)
{
    EXPECT_EQ(SQL_ParamList(0), "");
    // Numbering starts at 0 by default, so three parameters end at :P2. Commas stand between the
    // names, with no blank and none at the end.
    EXPECT_EQ(SQL_ParamList(3), ":P0,:P1,:P2");
    // The second argument is the first number, not the last: two parameters from 10 are :P10 and
    // :P11.
    EXPECT_EQ(SQL_ParamList(2, 10), ":P10,:P11");
}

// Position matters as well as the character: "_COD2" is accepted because its digit is not first,
// while "2COD" is refused. A point is refused too, so a qualified name has to be split before it
// is tested.
TEST(SqlDialects, APlainNameIsLettersDigitsAndUnderscoreNotBeginningWithADigit)
{
    struct
    {
        const char *nume;
        bool simplu;
    } cases[] = {
        {"CodExtern", true}, {"_COD2", true}, {"C", true},
        {"", false},                  // nothing to name
        {"2COD", false},              // a leading digit
        {"COD EXTERN", false},        // a blank
        {"COD;DROP", false},          // a separator
        {"COD'", false},              // a quote
        {"CODEXTERN--", false},       // a comment
        {"O.CODEXTERN", false},       // a qualified name
        {"DENUMIRE\u0103", false},    // a letter outside ASCII
    };
    for (const auto &c : cases)
        EXPECT_EQ(SQL_NumeSimplu(String::fromUtf8(c.nume)), c.simplu) << c.nume;
}
