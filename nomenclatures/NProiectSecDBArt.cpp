// Texts of the views of compound articles, article objects, partners, personnel and code lists.
#include "nomenclatures/NProiectSecDB.h"

#include "nomenclatures/NArticolDBViews.h"
#include "nomenclatures/NProiectSecDBText.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

using namespace proiectsecdb;

namespace
{
// Returns an empty text when no constants object can be had, so a caller needs no null check.
// ViewMicArtComb and ViewMicAnvelope pass the result through ListaCoduri before it enters an IN
// list, because the constant's text becomes part of the SQL.
String ConstText(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->AsString(Simbol) : String();
}
// Gives 0 when there is no constants object. ViewMicPolite puts that 0 into its IN list as a code
// like the others, so the list stays valid SQL even with nothing configured.
int64_t ConstInt(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->AsInteger(Simbol) : 0;
}
} // namespace

// Lists active, operated recipes that are neither cancelled nor hidden. The select is wrapped as
// a_PG so that the key and filter suffixes can start with WHERE and use the output column names.
void TProiectSecDB::ViewMicAllCustomizeSqlText(TObject *)
{
    const String c = SQL_Cast_AsVarchar();
    // Descriere is the last character of the object's notes: for "abcD" the length is 4, so substr
    // returns "D". An article without class is looked up as class 0, and the left join keeps the
    // recipe even if that class does not exist. A TipReteta other than 2, null included, reads
    // "Agregare".
    PutText(ViewMicAll,
            "select * from (select P.CODPRODCOMP, P.CODOBIECT, P.OBS, P.DATA, P.ANULAT, P.BLOCAT, P.OPERAT, "
            "OBJ.DENUMIRE, P.Cant, substr(OBJ.obs, length(OBJ.obs), 1)" +
                c + " Descriere, CLS.Den_ClaseA Clasa, " +
                "NUM.Den_UM, ART.CodArticol, P.TipReteta, P.Pret, P.CoefIndirecte, P.Implicit, case when "
                "P.TipReteta = 2 then 'Dezagregare' else 'Agregare' end" +
                c + " TipString, obj.codextern, " + "P.Obs1, P.Obs2, P.Obs3, P.Obs4, P.Obs5, P.Obs6, P.generic " +
                "from PRODCOMP P " + "Inner Join NArtObj OBJ on P.CODOBIECT = OBJ.CODOBIECT " +
                "Inner Join NArt ART on OBJ.CODARTICOL = ART.CODARTICOL " + "Inner Join NUM on ART.CODUM = NUM.CODUM " +
                "Left  Join NCLASEA CLS on coalesce(ART.clasa,0) = cls.CODCLASEA " +
                "where coalesce(P.INACTIV,0) = 0 and P.Operat = 1 AND coalesce(P.Anulat,0) = 0 and "
                "coalesce(p.ascuns,0) = 0 " +
                " ) a_PG ",
            " WHERE CodProdComp=<pk_code>", " <where_filter>");
}

// Lists the usable recipes of the article in FCodArticol, across its objects. Unlike ViewMicAll
// the select is not wrapped and already has a WHERE, so both suffixes must start with AND and any
// new condition has to come before them.
void TProiectSecDB::ViewMicArtCustomizeSqlText(TObject *)
{
    const String c = SQL_Cast_AsVarchar();
    // Only TipReteta 1 reads "Agregare" here. A null type falls to the else branch and reads
    // "Dezagregare", the reverse of what ViewMicAll shows for it.
    PutText(ViewMicArt,
            "select P.CODPRODCOMP, P.CODOBIECT, P.OBS, P.DATA, OBJ.DENUMIRE, P.Cant, "
            "coalesce(P.GENERIC, 0) GENERIC, coalesce(P.INACTIV, 0) INACTIV, coalesce(P.ANULAT, 0) ANULAT, "
            "coalesce(P.BLOCAT, 0) BLOCAT, coalesce(P.OPERAT, 0) OPERAT, coalesce(P.Implicit, 0) as Implicit, "
            "coalesce(p.Invizibila, 0) Invizibila,  "
            "case when P.TipReteta = 1 then 'Agregare' else 'Dezagregare' end" +
                c + " TipStringReteta, " + "NUM.Den_UM, ART.CodArticol, P.TipReteta, P.Pret, P.CoefIndirecte " +
                "from PRODCOMP P " + "Inner Join NArtObj OBJ on P.CODOBIECT = OBJ.CODOBIECT " +
                "Inner Join NArt ART on OBJ.CODARTICOL = ART.CODARTICOL " + "Inner Join NUM on ART.CODUM = NUM.CODUM " +
                "where coalesce(p.invizibila, 0) = 0 AND  ART.CodArticol = " + Nr(FCodArticol()) +
                " AND coalesce(P.INACTIV,0) = 0 and coalesce(P.Operat,0) = 1 AND coalesce(P.Anulat,0) = 0 " +
                "and coalesce(P.ascuns,0) = 0 ",
            " AND CodProdComp = <pk_code>", " <and_filter>");
}

// The row source is placed straight after FROM with no parentheses added, so V_STOC_PT_REZERVARI
// must return text that can stand there both as a view name and as a select.
void TProiectSecDB::ViewMicStocCustomizeSqlText(TObject *)
{
    MakeConfigLuna();
    PutText(ViewMicStoc, "select * from " + V_STOC_PT_REZERVARI() + " X WHERE CodObiect = " + Nr(CodObiect()), "", "");
}

// Articles carrying the attribute in CodATributExceptie. The join is written in the WHERE clause,
// so an article with several NARTATR rows for that attribute appears once per row.
void TProiectSecDB::ViewMicNartExceptateCustomizeSqlText(TObject *)
{
    PutText(ViewMicNartExceptate,
            "SELECT A.CODARTICOL, A.DEN_ARTICOL, A.CODEXTERNART FROM NART A, NARTATR ATR WHERE A.CODARTICOL = "
            "ATR.CODARTICOL AND ATR.CODATRIBUT = " +
                Nr(CodATributExceptie()),
            "", "");
}

// Depends on no module variable: the text is the same at each call and pairs every attribute value
// with the name of its attribute.
void TProiectSecDB::ViewMicImportArtInterziseCustomizeSqlText(TObject *)
{
    PutText(ViewMicImportArtInterzise,
            "SELECT ATR1.CODVALATR, ATR1.CODATRIBUT, ATR.DENUMIRE, ATR1.VALOARE FROM NATRIB ATR, NATRIB1 ATR1 "
            "WHERE ATR1.CODATRIBUT = ATR.CODATRIBUT ",
            "", "");
}

// Articles with at least one active attribute, except the one in ObjCodArticol. DISTINCT is
// applied before the join, so an article with three active attributes still gives one row.
void TProiectSecDB::ViewMicArtCuAtributeCustomizeSqlText(TObject *)
{
    PutText(ViewMicArtCuAtribute,
            "SELECT A.CODARTICOL, A.DEN_ARTICOL, A.CODEXTERNART FROM NART A inner join (select Distinct "
            "CodArticol from NARTATR where Activ = 1 and CodArticol <> " +
                Nr(ObjCodArticol()) + ") ATR on Atr.Codarticol = A.CodArticol",
            " WHERE A.CODARTICOL=<pk_code>", " <where_filter>");
}

// Adds the current subunit's defaults and the month's VAT rate to the simple article objects. Both
// default tables are joined on the subunit in the ON clause, so objects without defaults there
// stay in the list.
void TProiectSecDB::ViewMicNArtObjINFOCustomizeSqlText(TObject *)
{
    const String s = Nr(Subunitate());
    const String src = V_OBJART_SIMPLU();
    ViewMicNArtObjINFO->SQL()->Clear();
    // For management unit and account alike, the object's own default wins and the article's is
    // used when the object has 0 or null: object 0 and article 7 give 7. PROCTVA is -1 when no VAT
    // row is found, which keeps "no rate" apart from a real rate of 0.
    ViewMicNArtObjINFO->SQL()->Add(
        "select * from ( select v.*, l.denumire den_locatie, case when coalesce(oimp.gestimplicita,0) = 0 then "
        "imp.gestimplicita else coalesce(oimp.gestimplicita,0) end gestimplicita, coalesce(TVALUNA.PROCENT, -1) "
        "PROCTVA, case when coalesce(oimp.contimplicit,0) = 0 then imp.contimplicit else "
        "coalesce(oimp.contimplicit,0) end contimplicit from " +
        src + " v " + "left join nartimplicite imp on imp.codarticol = v.codarticol and imp.codsubunit = " + s +
        " left join nartobjimp oimp on oimp.codobiect = v.codobiect and oimp.codsubunit = " + s +
        " left join nlocatii l on coalesce(imp.locatieimplicita,0) = l.codlocatie " +
        "LEFT JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = v.CODARTICOL " +
        "LEFT JOIN TMP_NTVA_LUNA TVALUNA ON TVALUNA.CODTVA = NART1LUNA.CODTVA " + " ) A " + "<where_filter> ");
    // The lookup by key reads the bare row source, so it returns none of the joined columns such
    // as den_locatie, PROCTVA or the default management unit.
    ViewMicNArtObjINFO->SQLFilteredByPK()->SetText("select * from " + src + " A_PG where  CODOBIECT=<pk_code> ");
    BindArticleEvents(ViewMicNArtObjINFO);
    g_SubunitateDoc = Subunitate();
    MakeConfigLuna();
}

// Fuel objects come from one of two firm constants, never from both: the second is read only if
// the first gives no usable list.
void TProiectSecDB::ViewMicArtCombCustomizeSqlText(TObject *)
{
    SetSeparator(",");
    String lista = ListaCoduri(ConstText("ArtStocCombustibil"), String());
    // An unusable first constant comes back empty and leads here. If the second is unusable too,
    // the list is "0", since an empty "IN ()" would not be valid SQL. With "12,15" in the first
    // constant the condition becomes IN (12,15).
    if (lista.isEmpty())
        lista = ListaCoduri(ConstText("ArtServCombustibil"), "0");
    PutText(ViewMicArtComb, "SELECT O.* FROM " + V_OBJ_ART() + " O " + "  WHERE O.CODOBIECT IN (" + lista + ") ", "",
            "");
}

// Tyres still available from received stock: the remainder, per serial where there is one, less
// what is mounted on other vehicles and what the working list already holds.
void TProiectSecDB::ViewMicAnvelopeCustomizeSqlText(TObject *)
{
    SetSeparator(",");
    const String lista = ListaCoduri(ConstText("ArtAnvelope"), "-1");
    // TMP_MANEVRA_LISTE holds its values as text, so PostgreSQL needs explicit casts before
    // summing and joining, while Oracle converts the stock code itself when it is compared.
    const String mtc = Quelvar_POSTGRES ? "(SELECT SUM(filtru::numeric) CANT, valoare::numeric CODNIRSTOC, "
                                          "coalesce(valoare1::numeric,0) CODNIRSER "
                                        : "(SELECT SUM(to_number(filtru)) CANT, valoare CODNIRSTOC, "
                                          "coalesce(To_Number(valoare1),0) CODNIRSER ";
    // With a remainder of 10, 4 mounted elsewhere and 2 in the list, CANT is 4. With 6 in the list
    // nothing is left and the row disappears. The final condition repeats the calculation, so
    // change both together. Missing serial codes become 0 on both sides of the joins, because null
    // would never equal null. Pieces mounted on CodAuto itself are not subtracted.
    PutText(
        ViewMicAnvelope,
        "SELECT NS.CODOBIECT,NS.CODNIRSTOC,NSE.CODNIRSER,OBJ.CodExtern,OBJ.CodIntern,OBJ.Denumire,SER.Serie,"
        "ART.CODUM UM,I.NrDoc,I.DataDoc,coalesce(NSE.REST,NS.REST) - coalesce(MT.CANT,0) - coalesce(MTC.CANT,0) CANT,"
        "I1.Obs,P.DEN_PART FROM INTRARI I INNER JOIN INTRARI1 I1 ON I1.CodIntr = I.CodIntr "
        "INNER JOIN NIRSTOC NS ON NS.CODINTR1 = I1.CODINTR1 INNER JOIN NARTOBJ OBJ ON OBJ.CODOBIECT = "
        "NS.CODOBIECT INNER JOIN NART ART ON ART.CODARTICOL = OBJ.CODARTICOL "
        "LEFT JOIN NIRSER NSE ON NSE.CODNIRSTOC = NS.CODNIRSTOC LEFT JOIN NSERII SER ON NSE.CODSERIE = "
        "SER.CODSERIE LEFT JOIN NPART P ON I.PARTENER = P.CODPART "
        "LEFT JOIN (SELECT SUM(CANT) CANT, CODNIRSTOC, coalesce(CODNIRSER,0) CODNIRSER FROM NPARC1 WHERE "
        "MONTAT = 1 AND CODNIRSTOC > 0 AND COD <> " +
            Nr(CodAuto()) +
            " GROUP BY CODNIRSTOC, coalesce(CODNIRSER,0) ) MT ON MT.CODNIRSTOC = NS.CODNIRSTOC AND "
            "MT.CODNIRSER = coalesce(NSE.CODNIRSER,0) "
            "LEFT JOIN " +
            mtc +
            "FROM TMP_MANEVRA_LISTE WHERE FILTRU1 = 'CODAUTO' GROUP BY VALOARE, VALOARE1 ) MTC ON "
            "MTC.CODNIRSTOC = NS.CODNIRSTOC AND coalesce(MTC.CODNIRSER,0) = coalesce(NSE.CODNIRSER,0) "
            "WHERE I.TipDoc = 1 and coalesce(I.ANULAT,0) = 0 " +
            "AND NS.CODOBIECT IN (" + lista +
            ") AND coalesce(NSE.REST,NS.REST) > coalesce(MT.CANT,0) + coalesce(MTC.CANT,0)",
        "", "");
}

// Policies and similar services bought for a vehicle, chosen by four article constants. Lines
// already tied to another vehicle are left out; those with no vehicle, or with CodAuto, are
// offered.
void TProiectSecDB::ViewMicPoliteCustomizeSqlText(TObject *)
{
    const String coduri = Nr(ConstInt("ArtRCA")) + "," + Nr(ConstInt("ArtCASCO")) + "," + Nr(ConstInt("ArtITP")) + "," +
                          Nr(ConstInt("ArtRovigneta"));
    // The "...nedefinit..." row lets the user choose nothing. Its CodIntr1 is null, so the key
    // suffix can never match it. It sits inside a_PG, so a filter from the search grid applies to
    // it as well.
    PutText(ViewMicPolite,
            "SELECT * FROM (SELECT CodIntr1, CodObiect, CodExtern, CodIntern, Denumire, NrDoc, DataDoc, Cant, PU, "
            "OBS, DEN_PART, TERMEN, PREFIXDOC, SERIADOC, TVA, ATENTIONARE FROM ("
            "SELECT I1.CodIntr1, OBJ.CodObiect, OBJ.CodExtern, OBJ.CodIntern, OBJ.Denumire, I.NrDoc, I.DataDoc, "
            "I1.Cant, I1.PU, I1.Obs, P.DEN_PART, I1.TermenContract TERMEN, I.SERIADOC, I1.TVA, I.PREFIXDOC, "
            "AU.ATENTIONARE FROM NARTOBJ OBJ INNER JOIN INTRARI1 I1 ON OBJ.CODOBIECT = I1.CODOBIECT INNER JOIN "
            "INTRARI I ON I1.CodIntr = I.CodIntr INNER JOIN NPART P ON I.PARTENER = P.CODPART LEFT  JOIN "
            "NAUTORIZATIIAUTO AU ON AU.CODSERVICIU = I1.CODOBIECT WHERE I.TipDoc = 1 and coalesce(I.ANULAT,0) = 0 "
            "and I1.CodObiect in (" +
                coduri + ") " + "and (coalesce(I1.CODAUTO,0) = 0 OR I1.CODAUTO = " + Nr(CodAuto()) + ") " + ") xx " +
                "UNION ALL " +
                "SELECT null as CodIntr1, null as CodObiect, '...nedefinit...' as CodExtern, '...nedefinit...' as "
                "CodIntern, '...nedefinit...' as Denumire, null as NrDoc, null as DataDoc, null as Cant, null as "
                "PU, null as OBS, '...nedefinit...' as DEN_PART, null as TERMEN, null as SERIADOC, null as TVA, "
                "null as PREFIXDOC, null as ATENTIONARE " +
                SQL_FromDual() + ") a_PG ",
            " WHERE CODINTR1 = <pk_code>", " <where_filter>");
}

// Builds one WHERE clause step by step. It starts with A.TIP = 0, so each later piece can simply
// begin with AND.
void TProiectSecDB::ViewMicFacturareCustomizeSqlText(TObject *)
{
    String t = "SELECT A.CODAGENDA, A.IDSEDIU, A.OBS, P.DEN_PART, L.DEN_LOCALIT LOCALITATE, " +
               SQL_GetAdresa("A.SECTOR, A.STRADA,A.NR1,A.NR2, A.BLOC, A.SCARA, A.ETAJ, A.APART, A.APART") +
               " ADRESA FROM NAGENDA A LEFT JOIN NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT, NPART P WHERE A.TIP = 0 ";
    // A partner code of 0 means no restriction: the addresses of all partners are listed.
    if (CodPart() != 0)
        t += " AND A.CODPART = " + Nr(CodPart());
    // NPART is joined with a comma, so this equality is its only join condition. Without it every
    // address would be paired with every partner.
    t += " AND coalesce(a.Inactiv,0) = 0 AND A.CODPART = P.CODPART ";
    // Unless all locations are wanted, only addresses with bit 2 of SEDIUSOCIAL stay: 6 passes
    // because 6 and 2 share that bit, 5 does not.
    if (!ToateSediilePart())
        t += " AND (" + SQL_BITAND("A.SEDIUSOCIAL", "2") + " <> 0)";
    PutText(ViewMicFacturare, t, "", "");
}

// Partners with the terms valid in the working month. Tax code, address, locality and country are
// left joins, so a partner lacking them is still listed, with nulls.
void TProiectSecDB::ViewMicPartCustomizeSqlText(TObject *)
{
    const String m = Luna();
    // Months are compared as year * 12 + month, so December 2023 is 24288 and January 2024 is
    // 24289. Of a partner's NPART1 rows the latest one not after the working month is used; with
    // rows starting at 24279 and 24289, month 24285 takes the first. Where that row is missing or
    // holds null, the value from NPART is taken. A partner with two active addresses having bit 4
    // set appears twice.
    String t =
        "SELECT * FROM (SELECT P.CODPART, P.DEN_PART, P.CODEXTERN, P.CODINTERN, A.CODAGENT, P.CODMONEDA, "
        "L.DEN_LOCALIT, F.CODPARTCODFISC as COD_CODFISCAL, F.CODFISCAL AS CODFISCAL, P.BLOCAT, "
        "coalesce(NPART_LUNA.SCADENTAC,P.SCADENTAC) AS SCADENTAC, coalesce(NPART_LUNA.SCADENTAV,P.SCADENTAV) "
        "AS SCADENTAV, T.STATCOMUNITAR, CAT.TIP AS TIPCATPRET, CAT.CODCATPRET, P.TIPPARTENER, "
        "coalesce(NPART_LUNA.DISCOUNT, P.DISCOUNT) AS DISCOUNT, P.COLDISCOUNT, P.INFOBLOCAT, P.AUTORIZATIE, "
        "P.PersoanaFizica, P.Obs, P.CODCLASA, P.REGCOM, P.STRATEGIC FROM NPART P "
        "LEFT OUTER JOIN ( SELECT CODPART, CODNPART1 CODPART1, SCADENTAC, SCADENTAV, DISCOUNT FROM NPART1 N1 WHERE "
        "N1.ANSTART * 12 + N1.LUNASTART = ( SELECT MAX(N2.ANSTART * 12 + N2.LUNASTART) FROM NPART1 N2 WHERE "
        "N2.CODPART = N1.CODPART AND N2.ANSTART * 12 + N2.LUNASTART <= " +
        m +
        " ) ) NPART_LUNA ON NPART_LUNA.CODPART = P.CODPART "
        "LEFT OUTER JOIN NCATPRET CAT  ON CAT.CODCATPRET = P.CODCATEGPRET "
        "LEFT OUTER JOIN NPARTCODFISC F ON F.CODPART = P.CODPART AND F.PRINCIPAL = 1 "
        "LEFT OUTER JOIN NAGENDA A ON A.CODPART = P.CODPART  AND coalesce(A.Inactiv,0) = 0 AND (" +
        SQL_BITAND("A.SEDIUSOCIAL", "4") +
        " <> 0) "
        "LEFT OUTER JOIN NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT "
        "LEFT OUTER JOIN NTARI T ON T.CODTARA = L.CODTARA "
        "WHERE coalesce(P.Inactiv,0) = 0 ";
    // Added before the subselect is closed, so users without this right cannot reach a strategic
    // partner through the key suffix either. A null mark counts as not strategic.
    if (!AccesGranted("PARTSTRATEGICI"))
        t += " AND coalesce(STRATEGIC,0) = 0";
    PutText(ViewMicPart, t + ") a_PG ", " WHERE CodPart=<pk_code>", " <WHERE_filter>");
}

void TProiectSecDB::ViewMicPersCustomizeSqlText(TObject *)
{
    // Without a filtered query the handler leaves at once and the view keeps whatever text it had.
    if (!ViewMicPers->SQLFiltered)
        return;
    PutText(ViewMicPers,
            " SELECT P.CODPERS AS CODPERS, P.NUME, P.PRENUME, P.CNP, P.Marca, P.AccMas, coalesce(p.ACTIV,1) Activ, "
            "P.OrePeZi FROM NPERS P where P.CODPERS = 0 OR P.Activ = 1 ",
            " AND P.CODPERS = <pk_code>", "<and_filter>");
}

// Machines placed at the workplace in CodLoc. The workplace is tested with EXISTS rather than
// joined, so a machine recorded there twice is listed once. Workplaces whose tip is 0, negative or
// null give no rows.
void TProiectSecDB::ViewMicLocMCustomizeSqlText(TObject *)
{
    PutText(ViewMicLocM,
            "SELECT U.CODUTILAJ, NOBJ.DENUMIRE, U.NRINVENTAR, U.ETICHETA, U.TIPUTILAJ, U.FLOTA, U.INACTIV, "
            "U.CODOBIECT FROM UTILAJE U INNER JOIN NARTOBJ NOBJ ON U.CODOBIECT = NOBJ.CODOBIECT "
            "where exists (select l1.codutilaj from locmunca1 l1 inner join locmunca l on l.codloc = l1.codloc "
            "where l.tip > 0 and l1.codutilaj = u.codutilaj and l1.codloc = " +
                Nr(CodLoc()) + " )",
            "", "");
}

// The three SAF-T code lists name their schema, so they are found whatever the connection's
// current schema is.
void TProiectSecDB::ViewUMSaftCustomizeSqlText(TObject *)
{
    PutText(ViewUMSaft, "select codumsaft, codsaft, name, denumire from QLVADMIN.numsaft ", "", "<where_filter> ");
}

// No filter mark is given, unlike the other two SAF-T lists.
void TProiectSecDB::ViewTaxTypeCustomizeSqlText(TObject *)
{
    PutText(ViewTaxType, "select cod, denumire, description, cat_buget from QLVADMIN.taxtypesaft", "", "");
}

// Uses select *, so the view's columns follow the table's; a column renamed there changes its name
// here too.
void TProiectSecDB::ViewTaxCodeSaftCustomizeSqlText(TObject *)
{
    PutText(ViewTaxCodeSaft, "select * from QLVADMIN.TaxCodesaft ", "", "<where_filter> ");
}
