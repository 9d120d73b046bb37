// The projects view, the archived documents of one document type, and the row sources of four server views.
#include "nomenclatures/NProiectSecDB.h"

#include "nomenclatures/NArticolDBViews.h"
#include "nomenclatures/NProiectSecDBText.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"

using namespace proiectsecdb;

// Builds SQL text at run time for two project views and for four row sources that other queries
// embed. Make_Sql_Views tells the views apart by pointer; for archived documents it has Family
// fill a TDocFamily with query fragments for the current TipDoc() and wraps them in one outer
// select. The V_ functions return a plain view name, or on PostgreSQL a select assembled from
// IoaLuna, Rezervari and Blocari. Document type and working month are pasted in as text, so a text
// holds only for the values current when it was built.
void TProiectSecDB::ViewMicCustomizeSqlText(TObject *)
{
    Make_Sql_Views(ViewMic);
}
void TProiectSecDB::ViewMicDocCustomizeSqlText(TObject *)
{
    Make_Sql_Views(ViewMicDoc);
}

namespace
{
// One family of archived documents.
struct TDocFamily
{
    // Must agree with Select: set it only when Select yields a SeriaDoc column, because the outer
    // select then asks for it by name.
    bool Serie;         // the outer select lists SeriaDoc
    String Select;      // code, prefix, type, number, date, partner and subunit columns of the inner select
    // Has to provide alias D and, except for type 36, alias S, since Make_Sql_Views reads the
    // folder columns and Den_Subunit through them.
    String From;        // the document table, the archive join and the partner joins
    // Includes the word where, or is empty when the family has no restriction, as for types 35 and
    // 998.
    String Condition;   // where clause
    // When false, a blank literal takes the place of Obs so the column still exists.
    bool OwnObs;        // the document's own Obs
    // The default serves the Intrari and Iesiri families, which leave this member out of their
    // initializer.
    String Alias = "I"; // the document table's alias
};

// Inner joins keep only documents that have an archive entry with an existing folder. Code and
// type are compared together because the codes come from different tables. Type is a column or a
// literal: "C", "CodNC", "35" gives Doc.CodDoc = C.CodNC and Doc.TipDoc = 35.
String ArchiveJoin(const String &Alias, const String &Code, const String &Type)
{
    return " inner join Documente Doc on Doc.CodDoc = " + Alias + "." + Code + " and Doc.TipDoc = " + Type +
           " inner join Dosare D on D.CodDosar = Doc.CodDosar ";
}

// Left joins, so a document lacking some of these parties is kept. The aliases P, PS and G feed
// the COALESCE in Family, which shows the first name found: partner, then subunit, then storage
// place.
String DocParts(const String &A, const String &Part, const String &Sub, const String &Gest)
{
    return " left join NPart P on P.CodPart = " + A + "." + Part + " left join NSubunit PS on PS.CodSubunit = " + A +
           "." + Sub + " left join NGest G on G.CodGest = " + A + "." + Gest;
}

// Picks the table and columns for document type t. For a type with no branch it returns false and
// leaves f untouched, so the caller must not use f then.
bool Family(int64_t t, TDocFamily &f)
{
    const String n = Nr(t);
    const String partener3 = "COALESCE(P.Den_Part, PS.Den_Subunit, G.Den_Gest) Partener";
    auto in = [t](std::initializer_list<int> l)
    {
        for (int x : l)
            if (t == x)
                return true;
        return false;
    };
    // The ranges have gaps filled by other branches: 8 lies between 7 and 9 but is read from
    // Comanda, and 18 also goes there rather than to Iesiri. Tables without a type column of their
    // own get the type as a literal both in Select and in the archive join, and the two must stay
    // equal.
    if ((t >= 1 && t <= 7) || t == 9)
        f = {true, "I.CodIntr CodDoc, I.PrefixDoc, I.TipDoc, I.NrDoc, I.DataDoc, I.SeriaDoc, " + partener3,
             "Intrari I" + ArchiveJoin("I", "CodIntr", "I.TipDoc") +
                 DocParts("I", "Partener", "CodSubunit", "CodGestProd") +
                 " left join NSubunit S on S.CodSubunit = I.Subunitatea",
             "where I.NrDoc > 0 and coalesce(I.Initializari,0) = 0 and I.TipDoc = " + n, true};
    else if (in({8, 18, 43, 44, 53}))
        f = {true,
             "C.CodComanda CodDoc, C.PrefixDoc, C.TipDoc, C.NrDoc, C.DataDoc, C.SeriaDoc, " + partener3,
             "Comanda C" + ArchiveJoin("C", "CodComanda", "C.TipDoc") +
                 DocParts("C", "Partener", "SubunitSursa", "CodGest") +
                 " left join NSubunit S on S.CodSubunit = C.Subunitatea",
             "where C.NrDoc > 0 and C.TipDoc = " + n,
             true,
             "C"};
    else if (t == 10 || t == 27)
        f = {false,
             "C.CodContract CodDoc, '" + String(t == 10 ? "CF" : "CC") + "'" + SQL_Cast_AsVarchar() +
                 " PrefixDoc, C.TipDoc, C.NrDoc, C.DataDoc, P.Den_Part Partener",
             "Contract C" + ArchiveJoin("C", "CodContract", "C.TipDoc") +
                 " left join NPart P on P.CodPart = C.Partener left join NSubunit S on S.CodSubunit = C.Subunitatea",
             "where C.NrDoc > 0 and C.TipDoc = " + n,
             true,
             "C"};
    else if (t == 12 || t == 13)
        f = {false,
             "T.CodTransf CodDoc, T.PrefixDoc, T.TipDoc, T.NrDoc, T.DataDoc, G.Den_Gest Partener",
             "Transf T" + ArchiveJoin("T", "CodTransf", "T.TipDoc") +
                 " left join NGest G on G.CodGest = T.CodGestCmd left join NSubunit S on S.CodSubunit = "
                 "T.Subunitatea",
             "where T.NrDoc > 0 and T.TipDoc = " + n,
             true,
             "T"};
    else if ((t >= 14 && t <= 16) || (t >= 19 && t <= 21) || in({23, 24, 26}))
        f = {true, "I.CodIes CodDoc, I.PrefixDoc, I.TipDoc, I.NrDoc, I.DataDoc, I.SeriaDoc, " + partener3,
             "Iesiri I" + ArchiveJoin("I", "CodIes", "I.TipDoc") +
                 DocParts("I", "Partener", "CodSubunit", "CodGestProd") +
                 " left join NSubunit S on S.CodSubunit = I.Subunitatea",
             "where I.NrDoc > 0 and coalesce(I.Initializari,0) = 0 and I.TipDoc = " + n, true};
    else if (t == 28)
        f = {false,
             "C.CodCompens CodDoc, 'COMP'" + SQL_Cast_AsVarchar() + " PrefixDoc, 28 TipDoc, C.NrDoc, C.DataDoc, ' '" +
                 SQL_Cast_AsVarchar() + " Partener",
             "Compens C" + ArchiveJoin("C", "CodCompens", "28") +
                 " left join NSubunit S on S.CodSubunit = C.Subunitatea",
             "where C.NrDoc > 0 ",
             false,
             "C"};
    else if (t >= 29 && t <= 31)
        f = {false,
             "T.CodTrezor CodDoc, 'TREZ'" + SQL_Cast_AsVarchar() +
                 " PrefixDoc, T.TipDoc, T.NumeDoc NrDoc, "
                 "T.DataDoc, ' '" +
                 SQL_Cast_AsVarchar() + " Partener",
             "Trezor T" + ArchiveJoin("T", "CodTrezor", "T.TipDoc") +
                 " left join NSubunit S on S.CodSubunit = T.Subunitatea",
             "where T.TipDoc = " + n,
             false,
             "T"};
    else if (t == 35)
        f = {false,
             "C.CodNC CodDoc, 'NC'" + SQL_Cast_AsVarchar() +
                 " PrefixDoc, 35 TipDoc, C.NrDoc, C.DataDoc, P.Den_Part "
                 "Partener",
             "NC C" + ArchiveJoin("C", "CodNC", "35") +
                 " left join NPart P on P.CodPart = C.Part left join NSubunit S on S.CodSubunit = C.Subunitatea",
             "",
             true,
             "C"};
    else if (t == 36)
        f = {false,
             "C.CodMifix CodDoc, C.Tip PrefixDoc, 36 TipDoc, C.NrInventar NrDoc, to_date('01.'||lpad(" +
                 String(Quelvar_POSTGRES ? "C.lunaintrare::varchar" : "C.lunaintrare") +
                 ", 2, '0')||'.'||c.anintrare, 'dd.mm.yyyy') DataDoc, ' '" + SQL_Cast_AsVarchar() + " Partener",
             "mifix C" + ArchiveJoin("C", "CodMifix", "36"),
             "where 1 = 1 ",
             true,
             "C"};
    else if (t == 82)
        f = {false,
             "C.CodOportunitate CodDoc, C.PrefixDoc, 82 TipDoc, C.NrDoc, C.DataDoc, P.Den_Part Partener",
             "Oportunitati C" + ArchiveJoin("C", "CodOportunitate", "82") +
                 " left join NPart P on P.CodPart = C.CodPartener left join NSubunit S on S.CodSubunit = "
                 "C.CodSubunitate",
             "where C.NrDoc > 0",
             false,
             "C"};
    else if (t == 89)
        f = {false,
             "C.CodFAZ CodDoc, C.PrefixDoc, 89 TipDoc, C.NrDoc, C.DataDoc, (P.nume||' '||p.prenume)" +
                 SQL_Cast_AsVarchar() + " Partener",
             "FAZ C" + ArchiveJoin("C", "CodFAZ", "89") +
                 " left join NPers P on P.CodPers = C.CodPers left join NSubunit S on S.CodSubunit = C.Subunitatea",
             "where C.NrDoc > 0",
             false,
             "C"};
    else if (t == 503)
        f = {false,
             "C.CodCertif CodDoc, 'CTC'" + SQL_Cast_AsVarchar() +
                 " PrefixDoc, 503 TipDoc, C.NrCertif NrDoc, "
                 "C.DataPrimire DataDoc, P.Den_Part Partener",
             "Certif C" + ArchiveJoin("C", "CodCertif", "503") +
                 " left join NPart P on P.CodPart = C.CodPart left join NSubunit S on S.CodSubunit = C.Subunitate",
             "where C.NrCertif <> '' ",
             true,
             "C"};
    else if (t == 998)
        f = {false,
             "C.CodInventar CodDoc, 'INV'" + SQL_Cast_AsVarchar() +
                 " PrefixDoc, 998 TipDoc, C.NRINVENTAR NrDoc, "
                 "C.DATAINVENTAR DataDoc, P.Den_Gest Partener",
             "Inventar C" + ArchiveJoin("C", "CodInventar", "998") +
                 " left join Ngest P on P.CodGest = C.GESTIUNE left join NSubunit S on S.CodSubunit = C.Subunitate",
             "",
             false,
             "C"};
    else
        return false;
    return true;
}
} // namespace

// A null pointer, or a view other than ViewMic and ViewMicDoc, is left with the text it had.
void TProiectSecDB::Make_Sql_Views(TQlvDBDataViewInfo *V)
{
    if (!V)
        return;
    if (V == ViewMic)
    {
        // the hidden copies document lines keep stay out of the view
        PutText(V, "select * from <owner>.v_proiect", " WHERE CODPROIECT = <pk_code>", " <where_filter>");
        return;
    }
    if (V != ViewMicDoc)
        return;
    const String c = SQL_Cast_AsVarchar();
    TDocFamily f;
    if (!Family(TipDoc(), f))
    {
        // An unsupported type still gets a valid query with the expected column names and a single
        // row with code 0. Neither a key condition nor a filter mark is passed for it.
        PutText(V,
                "select 0 CodDoc, 0 TipDoc, ' '" + c + " PrefixDoc, ' '" + c + " SeriaDoc, ' '" + c + " NrDoc, " +
                    "to_date('30.12.1899','dd.mm.yyyy') DataDoc, ' '" + c + " Partener, ' '" + c + " Den_Subunit, ' '" +
                    c + " Obs, ' '" + c + " Dosar, ' '" + c + " Dulap, ' '" + c + " Raft, 0 CodDosar " + SQL_FromDual(),
                "", "");
        return;
    }
    // The wrapping select lets the key condition and the filter use aliases such as Partener,
    // which a where clause at the inner level could not see. Distinct folds identical rows, while
    // a document filed in two folders keeps a row for each.
    const String outer = f.Serie ? "select distinct CodDoc, TipDoc, PrefixDoc, SeriaDoc, NrDoc, DataDoc, Partener, "
                                   "Den_Subunit, Obs, Dosar, Dulap, Raft, CodDosar from ("
                                 : "select distinct CodDoc, TipDoc, PrefixDoc, NrDoc, DataDoc, Partener, Den_Subunit, "
                                   "Obs, Dosar, Dulap, Raft, CodDosar from (";
    // The mifix family joins no NSubunit as S, so type 36 takes a blank name instead of
    // S.Den_Subunit.
    const bool cuSubunit = TipDoc() != 36;
    const String inner = "select " + f.Select + ", " +
                         (cuSubunit ? String("S.Den_Subunit") : "' '" + c + " Den_Subunit") + ", " +
                         (f.OwnObs ? f.Alias + ".Obs" : "' '" + c + " Obs") +
                         ", D.Denumire Dosar, D.Dulap, D.Raft, D.CodDosar from " + f.From + " " + f.Condition;
    // Closes the parenthesis opened in outer; the key condition and the filter then work on the
    // finished columns.
    PutText(V, outer + inner + ") a_PG ", " WHERE CODDOC = <pk_code>", " <where_filter> ");
}

// ------------------------------------------------------------------------------------------------------------
// Row sources

namespace
{
// The monthly record of every accounting type in force at the working month.
String IoaLuna(const String &Cols)
{
    // Months are counted as year * 12 + month, so March 2024 is 24291. With records starting at
    // 24289 and 24293, the one from 24289 is in force. A type whose records all start later yields
    // no row, because MAX is then null. Cols must use the X alias.
    const String m = Luna();
    return "(SELECT DISTINCT " + Cols +
           " FROM IOART1 X WHERE X.ALSTART = (SELECT MAX(Y.ALSTART) FROM IOART1 Y WHERE "
           "Y.CODIOART = X.CODIOART AND Y.ALSTART <= " +
           m + ")) IOALUNA";
}

// Rounding turns tiny remainders into zero: 0.00000000004 becomes 0 and no longer passes a
// greater-than-zero test.
String Q(const String &Rest)
{
    return "round(" + Rest + ", 10)";
}

// Sums before joining, so several reservations don't multiply the stock row: 2 and 3 on one lot
// without a serial become a single row of 5. A null serial is turned into 0 to give the join a
// comparable key.
String Rezervari()
{
    return "(SELECT codnirstoc, COALESCE( codnirser, 0) codnirser, SUM(rest) cant FROM rezervats GROUP BY "
           "codnirstoc, COALESCE( codnirser, 0)) REZ";
}
// Uses the same keys as Rezervari. Callers subtract this sum from the STOC column but not in their
// where clause: with 10 in stock, 4 reserved and 6 blocked, the row is still listed, with STOC 0.
String Blocari()
{
    return "(SELECT codnirstoc, COALESCE(codnirser, 0) codnirser, SUM(cant) cant FROM stoclock GROUP BY codnirstoc, "
           "COALESCE(codnirser, 0)) Blocat";
}
} // namespace

// Unlike the other three sources, the PostgreSQL text comes without enclosing parentheses, so a
// caller that needs a derived table has to add them.
String V_IOART_MIFIX()
{
    if (!Quelvar_POSTGRES)
        return "V_IOART_MIFIX";
    const String m = Luna();
    // ACTIV is the start month of the record in force, or 0 when there is none. The left join then
    // leaves IOALUNA.CONT null, and the closing condition keeps only types for which the account
    // check returns more than 0.
    return "SELECT I.CODIOART, I.DEN_IOART, COALESCE((SELECT MAX(Z.ALSTART) FROM IOART1 Z WHERE "
           "Z.CODIOART = I.CODIOART AND Z.ALSTART <= " +
           m + "), 0) ACTIV, " + SQL_GET("PKG_PLANCONTURI.GETSIMBOLCONT", "COALESCE(IOALUNA.CONT, 0)") +
           " SIMBOLCONT, IOALUNA.MG, I.CODVANZARE, IOALUNA.CONT, (SELECT COUNT(*) FROM IOARTLINK K WHERE K.CODIOART "
           "= I.CODIOART) NRLINKURI, IOALUNA.DIFPRET FROM IOART I LEFT JOIN " +
           IoaLuna("X.CODIOART, X.CONT, X.MG, X.DIFPRET") + " ON IOALUNA.CODIOART = I.CODIOART WHERE " +
           SQL_GET("PKG_CATEGCONST.ESTECONTPENTRU_ANLUNA", "IOALUNA.CONT, 'CMIFIX'::varchar, " +
                                                               SQL_GET("PKG_GLOBALS.GetANTEMP", "NULL") + ", " +
                                                               SQL_GET("PKG_GLOBALS.GETLUNATEMP", "NULL")) +
           " > 0";
}

String V_STOC_PT_REZERVARI()
{
    if (!Quelvar_POSTGRES)
        return "V_STOC_PT_REZERVARI";
    // Lots tracked by serial take the remainder of the serial row, others that of the lot. The
    // same expression feeds both STOC and the where clause, so the two can't drift apart.
    const String q = "CASE WHEN coalesce(NS.TIPSERIE,0) > 0 THEN " + Q("NSE.REST") + " ELSE " + Q("NS.REST") + " END";
    // Lots with TIPDOCACHIZ 7 show a storage place as their supplier, others the partner. If the
    // name is null, the concatenated NIRSTOC label is null too.
    const String furnizor = "CASE WHEN NS.TIPDOCACHIZ = 7 THEN GP.DEN_GEST ELSE PF.DEN_PART END";
    // JOIN binds tighter than the comma before IOALUNA, so the join to IOART may refer only to
    // IOALUNA; the link to NS therefore stands in the where clause. The condition on G also drops
    // lots without a storage place, despite the left join.
    return "(SELECT NSE.CODNIRSER, NS.CODNIRSTOC, U.DEN_UM, NS.CODOBIECT, " + q +
           " - COALESCE(REZ.cant, 0) - COALESCE(Blocat.cant, 0) STOC, NIRCURENT.DATANIR INTRATLA, L.DENUMIRE "
           "LOCATIE, " +
           furnizor + " FURNIZOR, (" + furnizor +
           "||' '||NIRCURENT.DATANIR::varchar)::varchar NIRSTOC, G.DEN_GEST "
           "Den_Gest, NIRCURENT.GEST CodGest, NS.CODIOART, IOA.DEN_IOART "
           "FROM NIRSTOC NS "
           "LEFT JOIN NIRSER NSE ON NSE.CODNIRSTOC = NS.CODNIRSTOC "
           "INNER JOIN NARTOBJ O ON O.CODOBIECT = NS.CODOBIECT "
           "INNER JOIN NART A ON A.CODARTICOL = O.CODARTICOL "
           "INNER JOIN NUM U ON U.CODUM = A.CODUM "
           "LEFT JOIN " +
           Rezervari() +
           " ON REZ.codnirstoc = NS.CODNIRSTOC AND REZ.codnirser = COALESCE(NSE.CODNIRSER, 0) LEFT JOIN " + Blocari() +
           " ON Blocat.codnirstoc = NS.CODNIRSTOC AND Blocat.codnirser = COALESCE(NSE.CODNIRSER, 0) "
           "LEFT JOIN NIR NIRCURENT ON NIRCURENT.CODNIR = NS.CODNIR "
           "LEFT JOIN NGEST G ON G.CODGEST = NIRCURENT.GEST "
           "LEFT JOIN NLOCATII L ON L.CODLOCATIE = NS.CODLOCATIE "
           "LEFT JOIN NGEST GP ON GP.CODGEST = NS.CODGESTPROD "
           "LEFT JOIN NPART PF ON PF.CODPART = NS.FURN, " +
           IoaLuna("X.CODIOART, X.MG") +
           " LEFT JOIN IOART IOA ON IOA.CODIOART = IOALUNA.CODIOART "
           "WHERE (NS.REST <> 0 OR (NS.REST = 0 AND NS.CODNIRSTOC IN (SELECT T.CODNIRSTOC FROM TMP_LIVR1_INITIAL "
           "T))) AND IOALUNA.CODIOART = NS.CODIOART AND IOALUNA.MG NOT IN (5, 3) AND G.CODSUBUNIT = " +
           SQL_GET("PKG_GLOBALS.GETSUBUNITATE", "NULL") + " AND " + q + " - COALESCE(REZ.cant, 0) > 0)";
}

// PARITATE is relative to the object being replaced: 10 for the equivalent and 2 for the original
// gives 5. The original's own value must not be zero. That object is left out of the result, and
// there are no rows if it isn't in the chosen group.
String V_OBIECTEECHIVALENTE()
{
    if (!Quelvar_POSTGRES)
        return "V_OBIECTEECHIVALENTE";
    return "(SELECT O.CODARTICOL, O.CODOBIECT, O.DEN_ARTICOL, O.UM, O.CLASA, O.TIPSERIE, O.TIPARTICOL, O.ARETG, "
           "O.CONTIMPLICIT, O.GESTIMPLICITA, O.CERTIFICAT, O.EVOLUTIEPRET, O.CONTSERVICIU, O.UM1, O.UM2, "
           "O.CODEXTERN, O.CODINTERN, O.UMAMBALARE, O.STOCMIN, O.STOCMAX, O.RETURNABIL, O.CODTVA, O.CODACCIZE, "
           "O.CODTAXA1, O.CODTAXA2, O.PROCTVA, O.DENOBIECT, E.PARITATE/ORIG.PARITATE PARITATE, E.CODGRUPA FROM " +
           V_OBJ_ART() + " O, NECHIV E INNER JOIN NECHIV ORIG ON ORIG.CODGRUPA = E.CODGRUPA AND ORIG.CODOBIECT = " +
           SQL_GET("PKG_SELECTARTICOLE.GET_OBIECT_ECHIVALAT", "NULL") +
           " WHERE E.CODGRUPA = " + SQL_GET("PKG_SELECTARTICOLE.GET_GRUPA_OBIECT_ECHIVALAT", "NULL") +
           " AND O.CODOBIECT = E.CODOBIECT AND O.CODOBIECT <> " +
           SQL_GET("PKG_SELECTARTICOLE.GET_OBIECT_ECHIVALAT", "NULL") + ")";
}

// Inner joins to NIRSER and NSERII limit this to lots with serials, so CODNIRSER can't be null
// here and is compared without COALESCE. Sums kept under serial 0 don't match these rows.
String V_STOC_SERII()
{
    if (!Quelvar_POSTGRES)
        return "V_STOC_SERII";
    const String q = "CASE WHEN coalesce(NS.TIPSERIE,0) > 0 THEN " + Q("NSE.REST") + " ELSE " + Q("NS.REST") + " END";
    // Appears twice in the condition: rows must belong to this subunit, unless its value is 1,
    // which lets every subunit through.
    const String s = SQL_GET("PKG_GLOBALS.GETSUBUNITATE", "NULL");
    return "(SELECT NSE.CODNIRSER, NS.CODNIRSTOC, U.DEN_UM, SER.SERIE, G.DEN_GEST, " + q +
           " - COALESCE(REZ.cant, 0) - COALESCE(Blocat.cant, 0) STOC FROM NIRSTOC NS "
           "INNER JOIN NARTOBJ O ON O.CODOBIECT = NS.CODOBIECT INNER JOIN NART A ON A.CODARTICOL = O.CODARTICOL "
           "INNER JOIN NUM U ON U.CODUM = A.CODUM INNER JOIN NIRSER NSE ON NSE.CODNIRSTOC = NS.CODNIRSTOC "
           "INNER JOIN NSERII SER ON SER.CODSERIE = NSE.CODSERIE INNER JOIN NIR ON NIR.CODNIR = NS.CODNIR "
           "INNER JOIN NGEST G ON G.CODGEST = NIR.GEST LEFT JOIN " +
           Rezervari() + " ON REZ.codnirstoc = NS.CODNIRSTOC AND REZ.codnirser = NSE.CODNIRSER LEFT JOIN " + Blocari() +
           " ON Blocat.codnirstoc = NS.CODNIRSTOC AND Blocat.codnirser = NSE.CODNIRSER WHERE NS.CodObiect = " +
           SQL_GET("pkg_selectarticole.GETOBIECTANALIZAT", "NULL") + " AND (G.CODSUBUNIT = " + s + " OR " + s +
           "  = 1) AND " + q + " - COALESCE(REZ.cant, 0) > 0)";
}
