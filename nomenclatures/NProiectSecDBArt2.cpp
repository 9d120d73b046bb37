// Texts of the views of article objects (of one article, of the dedicated classes, with equivalents, options,
// materials, per management unit), delivered and received lines, recipes, planned articles and supply needs,
// management units, fixed assets, serials in stock and vehicles.
#include "nomenclatures/NProiectSecDB.h"

#include "nomenclatures/NArticolDBViews.h"
#include "nomenclatures/NProiectSecDBText.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

using namespace proiectsecdb;

namespace
{
// The user's dedicated article classes (session constants) hold rows.
bool AreClaseDedicate()
{
    // A missing constants object gives a null table, and the result is then false, the same as for
    // a table with no rows: no restriction by class.
    TKConst *k = NVLKConst(nullptr);
    TQlvDBSQLTable *t = k ? k->ClaseADedicate.get() : nullptr;
    // The order matters: the pointer is tested before it is used, and the count is read only from
    // an open table.
    return t && t->Active() && t->RecordCount() > 0;
}
} // namespace

// Called by the text handlers, so it runs again on each rewrite. The events are assigned, not
// added, so repeated calls leave one handler each. The lambdas hold this module's pointer, so the
// module must live as long as the view can fire them.
void TProiectSecDB::BindArticleEvents(TQlvDBDataViewInfo *V)
{
    // The letters follow ShowStocInfo's parameters in order: a, b, c and e are the detail and
    // other-subunits switches, g the management unit, k the account. Four bools and two ints stand
    // side by side, so a swap would compile unnoticed.
    V->OnInfo = [this](TDataSet *d, TComponent *t, TDateTime r, bool a, bool b, bool c, bool e, int g, int k)
    { ShowStocInfo(d, t, r, a, b, c, e, g, k); };
    V->OnEkiv = [this](TDataSet *d) { ShowEkiv(d); };
    V->OnShowPretIntrare = [this](TDataSet *d) { ShowPretIntrare(d); };
}

// Every object of the article in FCodArticol, inactive ones included, since no state is tested.
void TProiectSecDB::ViewMicArtObjArticolCustomizeSqlText(TObject *)
{
    PutText(ViewMicArtObjArticol,
            "select CODOBIECT, DENUMIRE, CODEXTERN FROM NARTOBJ where CodArticol=" + Nr(FCodArticol()), "", "");
}

// Offers the simple article objects, limited to the user's dedicated classes when there are some.
// The text takes two shapes, which differ in where the filter mark goes.
void TProiectSecDB::ViewMicArtObjSimpluCustomizeSqlText(TObject *)
{
    BindArticleEvents(ViewMicArtObjSimplu);
    // Two selects are opened here and only the inner one is complete. Each user of src must add
    // the closing ") A" itself.
    const String src = "Select * from (Select * from " + V_OBJART_SIMPLU() + " A_PG";
    // An object without class counts as class 0.
    const String clase = AreClaseDedicate()
                             ? String(" WHERE coalesce(CLASA,0) IN (SELECT CODCLASEA FROM TMP_CLASEADEDICATE) ")
                             : String();
    // Add appends, so without Clear the text of the previous open would remain in front of the new
    // one.
    ViewMicArtObjSimplu->SQL()->Clear();
    ViewMicArtObjSimplu->SQL()->Add(src);
    // Without classes the inner select has no WHERE, so the mark is WHERE_FILTER and the bracket
    // closes on the same line. With classes a WHERE already exists, so the mark is AND_FILTER and
    // the next Add closes the bracket.
    ViewMicArtObjSimplu->SQL()->Add(clase.isEmpty() ? String(" <WHERE_FILTER> ) A") : clase + " <AND_FILTER>");
    if (!clase.isEmpty())
        ViewMicArtObjSimplu->SQL()->Add(") A");
    // Keyed by the article: every object of it.
    ViewMicArtObjSimplu->SQLFilteredByPK()->SetText(src + clase + ") A WHERE CODARTICOL = <PK_CODE>");
}

// Like ViewMicNArtObjINFO, but also marks the equivalents. The default management unit comes from
// the article alone here; the object's own defaults are not read.
void TProiectSecDB::ViewMicNArtObjCuEkivINFOCustomizeSqlText(TObject *)
{
    BindArticleEvents(ViewMicNArtObjCuEkivINFO);
    g_SubunitateDoc = Subunitate();
    MakeConfigLuna();
    const String src = V_OBJART_SIMPLU();
    ViewMicNArtObjCuEkivINFO->SQL()->Clear();
    // Ekiv is 1 for an object whose equivalence row has a parity other than 0, and 0 when the
    // parity is null or 0. The inner sort is descending, which puts equivalents ahead of the rest.
    // The subunit is obtained through SQL_GET instead of being written in as a number.
    ViewMicNArtObjCuEkivINFO->SQL()->Add(
        "select * from (select v.*, l.denumire den_locatie, imp.gestimplicita, COALESCE(TVALUNA.PROCENT, -1) "
        "PROCTVA, Vo.PARITATE, case when COALESCE(vo.paritate,0) = 0 then 0 else 1 end Ekiv from " +
        src + " v left join nartimplicite imp on imp.codarticol = v.codarticol and imp.codsubunit = " +
        SQL_GET("PKG_GLOBALS.GETSUBUNITATE", "NULL") +
        " left join nlocatii l on l.codlocatie = coalesce(imp.locatieimplicita,0) "
        "LEFT JOIN TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = v.CODARTICOL "
        "LEFT JOIN TMP_NTVA_LUNA TVALUNA ON TVALUNA.CODTVA = NART1LUNA.CODTVA LEFT JOIN " +
        V_OBIECTEECHIVALENTE() + " Vo ON Vo.CODOBIECT = v.CODOBIECT order by Ekiv desc) a_PG <where_filter>");
    // Only the row source's own columns come back for a single key; Ekiv, PARITATE and PROCTVA are
    // absent.
    ViewMicNArtObjCuEkivINFO->SQLFilteredByPK()->SetText("select * from  " + src + " A_PG where  CODOBIECT=<pk_code>");
}

// Active objects used as options. NARTOPT is reduced to distinct codes first, so an object that is
// an option in several places is listed once.
void TProiectSecDB::ViewMicOptionaleCustomizeSqlText(TObject *)
{
    MakeConfigLuna();
    // With GrupaAuto 5 and CodClasa 0 the text gains the NEchiv join and "E.CodGrupa=5", but no
    // class condition.
    String t = " SELECT * FROM  (SELECT o.* FROM ( SELECT distinct CODOBIECT from  NARTOPT) X Inner JOIN " +
               V_OBJART_SIMPLU() + " O ON O.CODOBIECT = X.CODOBIECT";
    // The join must come before the WHERE and its condition after it, which is why GrupaAuto is
    // tested twice. Keep both tests the same: the later condition uses alias E, which exists only
    // if this join was added.
    if (GrupaAuto() > 0)
        t += " left join  NEchiv E on E.CodObiect = O.CodObiect";
    t += " WHERE coalesce(O.INACTIV,0) = 0";
    if (CodClasa() > 0)
        t += " and Clasa=" + Nr(CodClasa());
    // This condition turns the left join into an inner one in effect, since objects with no group
    // have a null CodGrupa and fail it.
    if (GrupaAuto() > 0)
        t += " and E.CodGrupa=" + Nr(GrupaAuto());
    PutText(ViewMicOptionale, t + ") a_PG ", " WHERE CODOBIECT=<pk_code>", " <WHERE_filter> ");
}

// Materials whose stock account is among those in the GENCMDFCONTURI constant, without own
// products and without objects already in the estimate state CodStare.
void TProiectSecDB::ViewMicMaterialeCustomizeSqlText(TObject *)
{
    MakeConfigLuna();
    const String s = Nr(Subunitate());
    // The object's account has priority and 0 counts as not set: object 0 and article 301 give
    // 301. If neither has one, the inner join to TMP_IOART_LUNA drops the object.
    const String cont = "CASE WHEN COALESCE(OIMP.CONTIMPLICIT,0) = 0 THEN IMP.CONTIMPLICIT ELSE "
                        "COALESCE(OIMP.CONTIMPLICIT,0) END";
    // The constant's values are text, so the account is turned into text and both sides are
    // trimmed; TO_CHAR pads the number with leading blanks that would spoil the comparison.
    // DISTINCT removes the repeats that appear when several constant values match the same object.
    PutText(
        ViewMicMateriale,
        "SELECT * FROM (SELECT DISTINCT O.* FROM " + V_OBJ_ART() +
            " O INNER JOIN NART ART ON ART.CODARTICOL = O.CODARTICOL LEFT JOIN NARTIMPLICITE IMP ON "
            "IMP.CODARTICOL = O.CODARTICOL AND IMP.CODSUBUNIT = " +
            s + " LEFT JOIN NARTOBJIMP OIMP ON OIMP.CODOBIECT = O.CODOBIECT AND OIMP.CODSUBUNIT = " + s +
            " INNER JOIN TMP_IOART_LUNA IOLUNA ON IOLUNA.CODIOART = " + cont +
            " INNER JOIN CONSTVAL CV ON TRIM(CV.VALOARE) = TRIM(TO_CHAR(IOLUNA.CONTSTOC, '999999999999')) INNER JOIN "
            "CONSTLUNA CL ON CL.CODCONSTLUNA = CV.CODCONSTLUNA INNER JOIN CONST1 K ON K.CODCONST1 = CL.CODCONST1 "
            "WHERE coalesce(O.INACTIV,0) = 0 AND coalesce(o.produspropriu,0) = 0 AND "
            "coalesce(art.tiparticol,'0') = '0' AND UPPER(K.SIMBOL) = 'GENCMDFCONTURI' AND NOT EXISTS (SELECT "
            "se1.codobiect FROM stareestimari1 se1 WHERE se1.codobiect = O.CODOBIECT and se1.codstare = " +
            Nr(CodStare()) + ")) a_PG",
        "", " <WHERE_FILTER>");
}

// Active objects with their D1 to D7 values for one management unit.
void TProiectSecDB::ViewArtGestCustomizeSqlText(TObject *)
{
    MakeConfigLuna();
    // The management unit is tested in the ON clause, so objects with no NARTOBJGEST row for it
    // stay, with null in D1 to D7. In the WHERE clause the same test would remove them. The
    // measuring unit is an inner join, so an object without a valid one is left out.
    PutText(ViewArtGest,
            " SELECT * FROM  (SELECT O.*, OG.D1, OG.D2, OG.D3, OG.D4, OG.D5, OG.D6, OG.D7, NUM.DEN_UM, CLS.DEN_CLASEA "
            "FROM " +
                V_OBJART_SIMPLU() +
                " O INNER JOIN NUM ON NUM.CODUM = O.UM LEFT JOIN NCLASEA CLS ON CLS.CODCLASEA = O.CLASA LEFT JOIN "
                "NARTOBJGEST OG ON OG.CODOBIECT = O.CODOBIECT AND OG.CODGEST = " +
                Nr(Codgest()) + " WHERE coalesce(O.INACTIV,0) = 0 ) a_PG ",
            " WHERE CODOBIECT=<pk_code>", "<WHERE_filter>");
}

// Delivered lines, one row per line with its serials gathered in SERII. The conditions are
// collected in w first, because they must land between the joins and the GROUP BY of the long
// text.
void TProiectSecDB::ViewArtIesCustomizeSqlText(TObject *)
{
    const String c = SQL_Cast_AsVarchar();
    String w = " WHERE I.TipDoc in (19,26) and coalesce(I.ANULAT,0) = 0";
    // Zero switches off this restriction and the next one on the object, so with neither set the
    // deliveries of all partners and objects are read.
    if (CodPart() > 0)
        w += " AND I.PARTENER = " + Nr(CodPart());
    if (CodObiect() != 0)
        w += " AND I1.CodObiect = " + Nr(CodObiect());
    // Leaves out deliveries already taken into a RAPORTP2 line.
    if (ExcludCodIes1())
        w += " AND not Exists (select R2.CodRaportP2 FROM RAPORTP2 R2 WHERE R2.CODIES1 = I1.CODIES1)";
    if (DoarArtDeStoc())
        w += " AND ART.TIPARTICOL <> '1' ";
    // FaraUtilaje works in two places: here it keeps only lines with no machine, and further down
    // it adds the undefined row.
    if (FaraUtilaje())
        w += " AND coalesce(I1.CodUtilaj,0) = 0";
    // The contract of the line is preferred and that of the delivery header fills in: line
    // contract 12 with header contract 7 gives 12. Each non-aggregated column must also be in the
    // GROUP BY, so a new column has to be added in the inner select, the grouping, the outer list
    // and the undefined row.
    String t =
        "SELECT distinct CodIes1, CodObiect, CodExtern, CodIntern, Denumire, NrDoc, DataDoc, Cant, PU, "
        "OBS, DEN_PART, SERII, CODCONTRFACT, NRCONTR, SERIACONTR, DATACONTR, FURN, AGENT, GARANTIE FROM ("
        "SELECT I1.CODIES1, OBJ.CODOBIECT, OBJ.CODEXTERN, OBJ.CODINTERN, OBJ.DENUMIRE, I.NRDOC, I.DATADOC, "
        "I1.CANTITATE CANT, I1.PU, I1.OBS, P.DEN_PART, " +
        SQL_STRAGG3200("SER.SERIE") +
        " SERII, coalesce(C1.CODCONTRACT, C.CODCONTRACT) CODCONTRFACT, I1.GARANTIE, coalesce(CC.NRDOC, C.NRDOC) "
        "NRCONTR, coalesce(CC.SERIADOC, C.SERIADOC) SERIACONTR, coalesce(CC.DATADOC, C.DATADOC) DATACONTR, NS.FURN, "
        "I.AGENT FROM NARTOBJ OBJ INNER JOIN NART ART ON ART.CODARTICOL = OBJ.CODARTICOL INNER JOIN IESIRI1 I1 ON "
        "I1.CODOBIECT = OBJ.CODOBIECT INNER JOIN IESIRI I ON I.CODIES = I1.CODIES INNER JOIN LIVR1 L1 ON "
        "L1.CODIES1 = I1.CODIES1 INNER JOIN NPART P ON P.CODPART = I.PARTENER INNER JOIN NIRSTOC NS ON "
        "NS.CODNIRSTOC = L1.CODNIRSTOC LEFT JOIN CONTRACT1 C1 ON C1.CODCONTRACT1 = I1.CODCONTRACT1 LEFT JOIN "
        "CONTRACT CC ON CC.CODCONTRACT = C1.CODCONTRACT LEFT JOIN CONTRACT C ON C.CODCONTRACT = I.CODCONTRACT LEFT "
        "JOIN NIRSER NSE ON NSE.CODNIRSTOC = NS.CODNIRSTOC LEFT JOIN NSERII SER ON SER.CODSERIE = NSE.CODSERIE" +
        w +
        " GROUP BY I1.CODIES1, OBJ.CODOBIECT, OBJ.CODEXTERN, OBJ.CODINTERN, OBJ.DENUMIRE, I.NRDOC, I.DATADOC, "
        "I1.CANTITATE, I1.PU, I1.OBS, P.DEN_PART, C1.CODCONTRACT, C.CODCONTRACT, I1.GARANTIE, CC.NRDOC, C.NRDOC, "
        "CC.SERIADOC, C.SERIADOC, CC.DATADOC, C.DATADOC, NS.FURN, I.AGENT)  a_PG";
    // UNION ALL matches columns by position, so this row must keep the count and order of the
    // outer list above. The text columns carry the cast so that both halves agree in type.
    if (FaraUtilaje())
        t += " UNION ALL SELECT null CodIes1, null CodObiect, '...nedefinit...'" + c + " CodExtern, '...nedefinit...'" +
             c + " CodIntern, '...nedefinit...'" + c +
             " Denumire, null NrDoc, null DataDoc, null Cant, null PU, null OBS, '...nedefinit...'" + c +
             " DEN_PART, '...nedefinit...'" + c +
             " SERII, null CODCONTRFACT, null NRCONTR, null SERIACONTR, null DATACONTR, 0 FURN, 0 AGENT, null "
             "GARANTIE " +
             SQL_FromDual();
    PutText(ViewArtIes, t, "", "");
}

// Received lines of articles of type '1', plus an undefined row.
void TProiectSecDB::ViewArtIntrCustomizeSqlText(TObject *)
{
    const String c = SQL_Cast_AsVarchar();
    // The number is shown as one text made of prefix, series and number. Both halves of the union
    // lie inside a_PG, so the filter applies to the undefined row too, while its null CodIntr1
    // keeps it out of the lookup by key.
    PutText(ViewArtIntr,
            "SELECT * FROM (SELECT CodIntr1, CodObiect, CodExtern, CodIntern, Denumire, NrDoc, DataDoc, Cant, PU, OBS, "
            "DEN_PART FROM (SELECT I1.CODINTR1, OBJ.CODOBIECT, OBJ.CODEXTERN, OBJ.CODINTERN, OBJ.DENUMIRE, "
            "(I.PREFIXDOC||' '||I.SERIADOC||" +
                SQL_NrDoc("I.NRDOC") + ")" + c +
                " NrDoc, I.DATADOC, I1.CANT, I1.PU, I1.OBS, P.DEN_PART FROM NARTOBJ OBJ INNER JOIN NART ART ON "
                "ART.CODARTICOL = OBJ.CODARTICOL INNER JOIN INTRARI1 I1 ON I1.CODOBIECT = OBJ.CODOBIECT INNER JOIN "
                "INTRARI I ON I.CODINTR = I1.CODINTR INNER JOIN NPART P ON P.CODPART = I.PARTENER WHERE I.TipDoc in "
                "(1,26) and coalesce(I.ANULAT,0) = 0 AND ART.TIPARTICOL = '1' ) X UNION ALL SELECT null CodIntr1, "
                "null CodObiect, '...nedefinit...'" +
                c + " CodExtern, '...nedefinit...'" + c + " CodIntern, '...nedefinit...'" + c +
                " Denumire, null NrDoc, null DataDoc, null Cant, null PU, null OBS, '...nedefinit...'" + c +
                " DEN_PART " + SQL_FromDual() + ") a_PG",
            " WHERE CODINTR1 = <pk_code>", " <where_filter>");
}

namespace
{
// Common head of the two recipe views. It stops before the WHERE and ends with a blank, since the
// callers append "where" directly.
String Retete(bool Nefiltrat)
{
    // The unfiltered form adds the default norm through a left join, so recipes without one
    // remain, with a null CodNorma. It also requires the article's measuring unit to exist,
    // whereas the other form treats a missing unit as unit 0.
    return "select P.CODPRODCOMP, P.CODOBIECT, P.OBS, P.DATA, coalesce(P.GENERIC, 0) GENERIC, coalesce(P.INACTIV, 0) "
           "INACTIV, coalesce(P.ANULAT, 0) ANULAT, coalesce(P.BLOCAT, 0) BLOCAT, coalesce(P.OPERAT, 0) OPERAT, "
           "coalesce(P.Implicit, 0) Implicit, coalesce(p.Invizibila, 0) Invizibila, case when P.TipReteta = 1 then "
           "'Agregare' else 'Dezagregare' end" +
           SQL_Cast_AsVarchar() +
           " TipStringReteta, OBJ.DENUMIRE, P.Cant, coalesce(P.Durata, 0) Durata, NUM.Den_UM, ART.CodArticol, "
           "P.TipReteta, P.Pret, P.CoefIndirecte, P.IDENTIFICATOR, P.DATADOCUMENTATIE, P.ARHIVA, P.PROIECTANT" +
           String(Nefiltrat ? ", NOR.CodNorma, P.CANTUM1" : "") +
           " from PRODCOMP P Inner Join NArtObj OBJ on P.CODOBIECT = OBJ.CODOBIECT Inner Join NArt ART on "
           "OBJ.CODARTICOL = ART.CODARTICOL " +
           String(Nefiltrat ? "Inner Join NUM on ART.CODUM = NUM.CODUM left join prodnorme NOR on NOR.CodProdComp = "
                              "P.CodProdComp and NOR.Implicit = 1 "
                            : "Inner Join NUM on coalesce(ART.CODUM,0) = NUM.CODUM ");
}
} // namespace

// The invisible and hidden marks stand outside the OR group, so they apply to recipes 0 and 1 as
// well. The remaining recipes must be operated, active and not cancelled.
void TProiectSecDB::ViewMicNefiltratCustomizeSqlText(TObject *)
{
    // By precedence recipes 0 and 1 pass whatever their state.
    PutText(ViewMicNefiltrat,
            Retete(true) +
                "where coalesce(p.invizibila, 0) = 0 and coalesce(p.ascuns, 0) = 0 and ((P.CODPRODCOMP = "
                "0)OR(P.CODPRODCOMP = 1)or(1=1 ) AND coalesce(P.INACTIV,0) <> 1 and coalesce(P.Operat,0) = 1 AND "
                "coalesce(P.Anulat,0) <> 1) ",
            "", "");
}

// Usable recipes, optionally of one object. Recipe 0 is offered beside them and has to pass only
// the hidden test.
void TProiectSecDB::ViewMicReteteCustomizeSqlText(TObject *)
{
    String t = "select * from ( " + Retete(false) +
               "where coalesce(p.ascuns,0) = 0 and ((P.CODPRODCOMP = 0) or (coalesce(p.invizibila, 0) = 0 and "
               "coalesce(P.INACTIV,0) = 0 and P.Operat = 1 and coalesce(P.Anulat,0) = 0";
    // The bracket of the second OR branch is still open here, so the object restricts only that
    // branch. With CodObiect 42 the list holds the recipes of object 42 and recipe 0.
    if (CodObiect() > 0)
        t += " and p.CodObiect = " + Nr(CodObiect());
    // The three brackets close the second branch, the OR group and the outer subselect, in that
    // order. A further condition on ordinary recipes belongs before them.
    PutText(ViewMicRetete, t + "))) c_PG ", "", "");
}

// Planned object and recipe pairs of one year and week, without those already in the working list.
void TProiectSecDB::ViewMicLansZ1CustomizeSqlText(TObject *)
{
    // The working list keeps codes as text. PostgreSQL will not compare text with a number, so it
    // needs the cast; Oracle converts by itself.
    const String v = Quelvar_POSTGRES ? "::numeric" : "";
    // The NOT EXISTS compares the pair, not the object alone: with (10, 77) in the list, object 10
    // under recipe 78 is still offered. The recipe's management unit is an inner join and so is
    // required, while the article's default one may be missing.
    PutText(ViewMicLansZ1,
            "select * from (select l1.codreteta, l1.codobiect, obj.denumire, cp.den_claseprod, cas.den_claseas, "
            "cls.den_clasea, pc.obs, GIMP.den_gest gestimplicita, GRET.den_gest gestreteta, obj.codextern, "
            "obj.codintern, pc.obs reteta, pc.obs1, pc.obs2, pc.obs3, pc.obs4, pc.obs5, pc.obs6, nor.codnorma, "
            "pg.codgest, art.clasa codclasea, cls.den_clasea from planifstruct l1 inner join nartobj obj on "
            "obj.codobiect = l1.codobiect inner join prodcomp pc on pc.codprodcomp = l1.codreteta inner join prodgest "
            "pg on pg.codprodcomp = pc.codprodcomp and coalesce(pg.timpest,0) = 0 inner join NGEST GRET on "
            "GRET.codgest = pg.codgest inner join nart art on art.codarticol = obj.codarticol left join "
            "NARTIMPLICITE imp on imp.codarticol = art.codarticol and imp.codsubunit = " +
                Nr(Subunitatea()) +
                " left join NGEST GIMP on GIMP.codgest = imp.gestimplicita left join nclaseprod cp on "
                "cp.codclaseprod = pc.codclaseprod left join nclasea cls on cls.codclasea = art.clasa left join "
                "prodnorme nor on nor.codprodcomp = pc.codprodcomp and nor.implicit = 1 left join nclaseas cas on "
                "cas.simbol = cls.simbolclasastat where l1.an = " +
                Nr(An()) + " and l1.saptamana = " + Nr(Saptamana()) +
                " and not exists (select tmp.valoare from tmp_manevra_liste tmp where tmp.filtru = 'CODOBIECT' and "
                "tmp.filtru1 = 'CODRETETA' and tmp.valoare" +
                v + " = l1.codobiect and tmp.valoare1" + v + " = l1.codreteta)) a_PG",
            // a recipe belongs to one object: it names the plan's pair
            " WHERE CODRETETA = <pk_code>", " <where_filter>");
}

// Supply needs of the week in Saptamana for the document subunit. A null Supliment is read as 0
// and shown as "Baza"; another value shows as "Supliment".
void TProiectSecDB::ViewMicNecesarCustomizeSqlText(TObject *)
{
    PutText(ViewMicNecesar,
            "SELECT N.CodNecesar, N.NrDoc, N.SeriaDoc, N.DataDoc, N.Obs, N.ValPMP, coalesce(N.Supliment,0) Supliment, "
            "case when coalesce(N.Supliment,0) = 0 then 'Baza' else 'Supliment' end" +
                SQL_Cast_AsVarchar() + " DenSupliment FROM Necesar N WHERE N.Saptamana = " + Nr(Saptamana()) +
                " AND N.SUBUNITATEA = " + Nr(GetSubunitateDoc(-1, false)),
            "", "");
}

namespace
{
// Shared condition for the two management unit views; both must use alias A for NGEST. The outer
// brackets matter because callers may append AND conditions, which would otherwise bind only to
// the last OR branch. Unit 0 passes without the rights and subunit tests.
String GestValida()
{
    return " ((" + SQL_GESTIUNE_DEDICATA("a.codgest") + " = 1 AND " + SQL_SUBUNITATEDOC_VALIDA("a.codsubunit") +
           " = 1) OR a.codgest = 0)";
}
} // namespace

// The text ends with a complete WHERE condition, so both suffixes continue it with AND.
void TProiectSecDB::ViewMicGestCustomizeSqlText(TObject *)
{
    PutText(ViewMicGest, "SELECT A.CODGEST, A.DEN_GEST, A.SIMBOL, A.CODACTIVIT FROM NGEST A WHERE " + GestValida(),
            " AND CodGest = <pk_code>", " <and_filter>");
}

// Management units with locality, county, activity and price category. Rows are grouped per unit
// and locality, then kept only where NRINREG is 1.
void TProiectSecDB::ViewMicGestAuxCustomizeSqlText(TObject *)
{
    // A unit with no address still counts 1 because of the left join, and stays. Two addresses in
    // the same locality count 2 and the row is dropped; two in different localities give two rows
    // of 1 each.
    PutText(ViewMicGestAux,
            "SELECT * FROM (SELECT X.CODGEST, X.DEN_GEST, X.SIMBOL, X.CODACTIVIT, T2.DEN_LOCALIT, T3.DEN_JUDET, "
            "T3.SIMBAUTO, T4.DEN_ACTIVIT, X.CODCATPRET, X.DEN_SUBUNIT, X.TIPCATPRET FROM (SELECT A.CODGEST, "
            "A.DEN_GEST, A.SIMBOL, A.CODACTIVIT, A.CODCATPRET, CAT.TIP TIPCATPRET, SUB.DEN_SUBUNIT, B.CODLOCALIT, "
            "COUNT(*) NRINREG FROM NGEST A LEFT JOIN NAGENDA B ON B.CODGEST = A.CODGEST LEFT JOIN NCATPRET CAT ON "
            "CAT.CODCATPRET = A.CODCATPRET LEFT JOIN NSUBUNIT SUB ON SUB.CODSUBUNIT = A.CODSUBUNIT WHERE " +
                GestValida() +
                " GROUP BY A.CODGEST, A.DEN_GEST, A.SIMBOL, A.CODACTIVIT, A.CODCATPRET, CAT.TIP, SUB.DEN_SUBUNIT, "
                "B.CODLOCALIT) X LEFT JOIN NLOCALIT T2 ON T2.CODLOCALIT = X.CODLOCALIT LEFT JOIN NJUDET T3 ON "
                "T3.CODJUDET = T2.CODJUDET LEFT JOIN NACTIVIT T4 ON T4.CODACTIVIT = X.CODACTIVIT WHERE NRINREG=1 ) "
                "a_PG",
            " WHERE CodGest = <pk_code>", " <where_filter>");
}

namespace
{
// Joins shared by the two fixed asset views. Callers rely on the aliases MF, MF1, NS, NG and O,
// and add their own joins after this text and before CondMF, which opens the WHERE.
String MijloaceFixe()
{
    return " FROM MIFIX MF INNER JOIN MIFIX1 MF1 ON MF1.CODMIFIX = MF.CODMIFIX INNER JOIN NIRSTOC NS ON "
           "NS.CODNIRSTOC = MF1.CODNIRSTOC INNER JOIN NIR N ON N.CODNIR = NS.CODNIR INNER JOIN NGEST NG ON "
           "NG.CODGEST = N.GEST INNER JOIN NARTOBJ O ON O.CODOBIECT = NS.CODOBIECT";
}
// The MIFIX1 row must start exactly in the working month, for May 2024 the value 24293. No earlier
// row is used instead, unlike the partner terms in ViewMicPart.
String CondMF()
{
    return " WHERE MF.TIP = 'MF' AND MF1.ANSTART * 12 +  MF1.LUNASTART = " + Luna();
}
} // namespace

// Other fixed assets of the same object: CodObiectMF picks the object and CodMifixCurent removes
// the asset being worked on.
void TProiectSecDB::ViewMicMFCustomizeSqlText(TObject *)
{
    PutText(ViewMicMF,
            "SELECT * FROM (SELECT MF.CODMIFIX, O.DENUMIRE, MF.NRINVENTAR, MF1.PRET, NG.DEN_GEST GEST, NS.CODOBIECT, "
            "SUB.DEN_SUBUNIT" +
                MijloaceFixe() + " LEFT JOIN NSUBUNIT SUB ON SUB.CODSUBUNIT = NG.CODSUBUNIT" + CondMF() +
                " AND MF.CODMIFIX <> " + Nr(CodMifixCurent()) + " AND NS.CODOBIECT = " + Nr(CodObiectMF()) + ") a_PG ",
            "", " <WHERE_FILTER>");
}

// Assets in state 1 or 2 from the permitted subunits, with an undefined row of code 0 in front.
// The workplace is a left join, so an unplaced asset is kept and one with two workplaces appears
// twice.
void TProiectSecDB::ViewImbMF1CustomizeSqlText(TObject *)
{
    const String c = SQL_Cast_AsVarchar();
    String t = "SELECT * FROM (SELECT 0 CODMIFIX, ' ... nedefinit ...'" + c + " DENUMIRE, null" + c +
               " NRINVENTAR, 0 PRET, null" + c + " GEST, 0 CODOBIECT, 0 CODLOC, 0 ORESCHIMB, 0 NRSCHIMBURI " +
               SQL_FromDual() +
               " UNION ALL SELECT MF.CODMIFIX, O.DENUMIRE, MF.NRINVENTAR, MF1.PRET, NG.DEN_GEST GEST, NS.CODOBIECT, "
               "LM.CODLOC, NG.ORESCHIMB, NG.NRSCHIMBURI" +
               MijloaceFixe() + " LEFT JOIN LOCMUNCA1 LM ON LM.CODMIFIX = MF.CODMIFIX" + CondMF() +
               " AND MF1.STARE IN (1, 2)" + CondSubunitate("NG.CODSUBUNIT");
    // Added to the end of the second half of the union, so it narrows the real assets only. The
    // undefined row stays available whichever object is chosen.
    if (CodObiect() != 0)
        t += " AND NS.CODOBIECT = " + Nr(CodObiect());
    PutText(ViewImbMF1, t + ") a_PG ", "", " <WHERE_FILTER>");
}

// The brackets come from here, so V_IOART_MIFIX may return a bare select or a view name.
void TProiectSecDB::ViewMicMifixCustomizeSqlText(TObject *)
{
    PutText(ViewMicMifix, " SELECT * FROM (" + V_IOART_MIFIX() + ") a_pg", "", "");
}

// Follows the same pattern as ViewMicMifix: V_STOC_SERII returns its text without outer brackets.
void TProiectSecDB::ViewMicSeriiCustomizeSqlText(TObject *)
{
    PutText(ViewMicSerii, " SELECT * FROM (" + V_STOC_SERII() + ") a_pg", "", "");
}

// When the AllAuto constant is 1 every vehicle is listed; otherwise only those with Inactiv = 0.
// The "1=1" keeps the WHERE clause valid when there is nothing to restrict.
void TProiectSecDB::ViewMicAutoCustomizeSqlText(TObject *)
{
    PutText(ViewMicAuto, "select * from v_nparcaut where " + String(Constanta("AllAuto") == 1 ? "1=1" : "Inactiv = 0"),
            "", "");
}
