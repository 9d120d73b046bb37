#pragma once
// SQL fragments that differ between Oracle and PostgreSQL. Each reads Quelvar_POSTGRES when called.

#include "platform/rtl/Strings.h"

#include <cstdint>

// Counter behind SQL_AliasUnic; never reset.
extern int32_t AliasUnic;
// Order clause appended inside SQL_STRAGG3200 on PostgreSQL.
extern String sOrder;

// Fixed tokens
// The parameter list ":P<From>,:P<From+1>,..." of Count parameters, for statements of array execution.
String SQL_ParamList(int Count, int From = 0);
// A plain name (ASCII letters, digits and "_", not beginning with a digit): what a setting from outside the program
// may put into a statement's text as a table or column name.
bool SQL_NumeSimplu(const String &Nume);
String SQL_DotLine();
String SQL_PRAGMAAUTONOMOUS_TRANSACTION();
String SQL_COMMIT();
String SQL_RowNum();
String SQL_AndRowNum_1();
String SQL_WhereRowNum_1();
String SQL_Recursive();
String SQL_FromDual();
String SQL_GET_PREFIX_TMP_QLVADMIN();
String SQL_SysDate();
String SQL_SysDateWithTime();
String SQL_Cast_AsVarchar();
String SQL_Cast_AsDate();
String SQL_Cast_AsNumeric();
String SQL_Cast_AsInteger();
String Sql_Number();

// Expression builders
String SQL_NrDoc(const String &X);
String SQL_TypeCast(const String &T);
String SQL_ToNumber(const String &X);
String SQL_ToChar(const String &X);
String SQL_DateTrunc(const String &X);
String SQL_DateWithoutTime(const String &X);
String SQL_Cast_AsVarchar2(const String &X, const String &Lungime);
String SQL_Cast_AsNumeric2(const String &X);
String SQL_NumberToChar(const String &X);
String SQL_FloatNumberToChar(const String &X);
String SQL_BETWEEN(const String &Fld, const String &A, const String &B);
String SQL_BITAND(const String &A, const String &B);
String SQL_WhereRowNum_Maxim(const String &N);
String SQL_AndRowNum_Maxim(const String &N);
String SQL_ToChar3vs2(const String &X);

// Server functions without argument
String SQL_GET_PART_CURENT();
String SQL_GETCONT_SURSA_VIRAMENT();
String SQL_GET_GRUPA_OBIECT_ECHIVALAT();
String SQL_GETCODARTCURENT();
String SQL_GET_OBIECT_ECHIVALAT();
String SQL_GETSUBUNITATE_DOC();
String SQL_GETSUBUNITATE();
String SQL_IESIRI_GETDATADOC();
String SQL_GET_GEST_CURENTA_LOCATII();
String SQL_RecIdDocListare();

// Server functions with one argument
String SQL_COMANDA_SUNT_PROD_NEINTRATE(const String &X);
String SQL_GETSIMBOLCONT(const String &X);
String SQL_CONDITIERETURNABIL(const String &X);
String SQL_GETPROCENTTVA(const String &X);
String SQL_CODIOART_FILTRU_VALID(const String &X);
String SQL_SUBUNITATEDOC_VALIDA(const String &X);
String SQL_GESTIUNE_DEDICATA(const String &X);
String SQL_GESTIUNE_FILTRU_VALIDA(const String &X);
String SQL_CODCLASA_FILTRU_VALID(const String &X);
String SQL_ESTEMIFIX(const String &X);
String SQL_ESTEIMBUNATATIREMIFIX(const String &X);
String SQL_GetAdresa(const String &X);
String SQL_GetSimbolMoneda(const String &X);
String SQL_GETVALCONSTBYCODE(const String &X);
String SQL_INTRAREPLUSMINUS(const String &X);
String SQL_GetDenDoc(const String &X);
String SQL_GETCURSREFERINTA(const String &X);
String SQL_GetPartActivit(const String &X);
String SQL_DecodeTipdoc(const String &X);
String SQL_GetValConstanta(const String &X);

// Server functions with two arguments
String SQL_IsoWeekToDate(const String &A, const String &B);
String SQL_GetContFromOblig(const String &A, const String &B);
String SQL_GetSimbolContFromOblig(const String &A, const String &B);

// A package function call; on Oracle the argument text "NULL" means a call without arguments.
String SQL_GET(const String &Name, const String &Args, bool WithDot = true);

// Aggregation into one text
String SQL_STRAGG3200(const String &X, bool WithDot = true);
String SQL_STRING_AGG(const String &X, QChar Separator);
String SQL_VC2_NT_TO_VC3200_DIST(const String &colName, const String &orderByColName);

// Other builders
// The condition on the stock-lock rows of Alias that restrict this document window: every other window's lock,
// of another user or of another server session of this one, while its session lives.
String SQL_STOCLOCK_STRAIN(const String &Alias, const String &User);
String SQL_AliasUnic();
String Sql_GetSeqNextVal(const String &SeqName, const String &skemaName);
String SQL_GetAllColumns(const String &pTabName, const String &Admin);
String SQL_GetFunctie(const String &Alias);

// The article of article object X (server function of one argument)
String SQL_GETARTOFOBJECT(const String &X);
