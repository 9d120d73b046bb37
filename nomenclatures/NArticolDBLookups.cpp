// The articles module's remaining lookups: services and objects for vehicle service orders, equivalent objects,
// articles handled with serials, stock batches for invoicing, packagings of an article and the medicines
// catalogue. Each rebuilds its text whenever the framework opens or refreshes it.
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NArticolDBViews.h"
#include "nomenclatures/NProiectSecDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"
#include "tools/QlvTools.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

namespace
{
// Builds a query-mode lookup with the settings shared by this module's lists. The result has no
// columns and no SQL yet: the caller must follow with Coloane and give it a text, directly or
// through OnCustomizeSqlText. An empty Moduri set leaves a list with no edit modes at all.
TQlvDBDataViewInfo *Lookup(TArticoleDB *m, const char *Nume, TQlvDBMasterTable *Tabela, TQlvDBEditMode Moduri,
                           const char *Info, const char *Titlu = "")
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Nume);
    v->SetCaption(Titlu);
    v->PermissionName = "ARTICOLE";
    v->Package = "PKG_NOM_ARTICOL";
    v->ViewMode = vmQuery;
    v->SetEditMode(Moduri);
    v->SetTable(Tabela);
    v->InfoDecodeTable = Info;
    return v;
}

void Coloane(TQlvDBDataViewInfo *v, std::initializer_list<std::pair<const char *, const char *>> c)
{
    // Clearing first makes the call a full replacement, so a lookup that already had columns
    // doesn't end up with both sets. The pairs are appended in the order written.
    v->Columns.clear();
    for (const auto &[camp, titlu] : c)
    {
        TQlvDBViewColumnDef d;
        d.FieldName = camp;
        d.Title = titlu;
        v->Columns.push_back(d);
    }
}

// The finished text read by key over " WHERE CodObiect = <pk_code>", then the user's filter on the list's text.
void CuCheie(TQlvDBDataViewInfo *v, const String &Sql, const char *Cheie = " WHERE CodObiect = <pk_code>")
{
    // Both texts share the same base, so Sql must end where a WHERE clause can still be added: no
    // WHERE of its own at the outer level, which is why callers pass a plain select or a wrapped
    // sub-select. For " SELECT * FROM T a_pg" the keyed text becomes " SELECT * FROM T a_pg WHERE
    // CodObiect = <pk_code>". Cheie has to bring its own leading space.
    v->SQLFilteredByPK()->SetText(Sql + Cheie);
    v->SQL()->SetText(Sql + " <where_filter>");
}

// Gives 0 both when there is no constants object and when the symbol isn't found, so callers can't
// tell a missing constant from one whose value is 0.
int64_t ConstInt(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsInteger() : 0;
}
} // namespace

// Joins the codes of four constants for use inside an SQL IN list. A missing constant still adds a
// 0, so with codes 12 and 15 for the first and third alone the result is "12,0,15,0". The list is
// therefore never empty and the IN clause stays valid.
String TArticoleDB::ListaArticoleAuto()
{
    String r;
    for (const char *c : {"ArtRCA", "ArtCASCO", "ArtITP", "ArtRovigneta"})
        r += (r.isEmpty() ? "" : ",") + IntToStr(ConstInt(c));
    return r;
}

// Outside PostgreSQL the database view is read; on PostgreSQL the query is spelled out here. It is
// wrapped as a derived table named a_pg, so the caller can append a filter on the output columns
// despite the inner WHERE and GROUP BY.
String TArticoleDB::SqlCanamed()
{
    if (!Quelvar_POSTGRES)
        return "select * from <owner>.v_art_canamed";
    // The MAX calls collapse the several rows that the implicit-account, attribute and producer
    // joins may give for one article. The subunit test sits in the ON clause, so an article
    // without defaults for that subunit is kept with nulls; in the WHERE it would be lost. The VAT
    // rate is reached through AL, so an article without a row there, or without a rate, gets
    // PROCTVA -1, which stays distinct from a real 0%.
    return "SELECT * FROM (SELECT A.CODARTICOL, A.DEN_ARTICOL, A.CODUM AS UM, A.CLASA, A.TIPSERIE, A.TIPARTICOL, "
           "A.ARETG, MAX(AI.CONTIMPLICIT) AS CONTIMPLICIT, MAX(AI.GESTIMPLICITA) AS GESTIMPLICITA, A.CONTSERVICIU, "
           "A.CERTIFICAT, A.EVOLUTIEPRET, A.UM1, A.UM2, AL.CODTVA, AL.CODACCIZE, AL.CODTAXA1, AL.CODTAXA2, "
           "COALESCE(MAX(TL.PROCENT), -1) AS PROCTVA, MAX(AO.CODVALATR) AS ATRIBUTE, MAX(P.DEN_PART) AS PRODUCATOR "
           "FROM <OWNER>.NART A "
           "LEFT OUTER JOIN <OWNER>.NARTIMPLICITE AI ON AI.CODARTICOL = A.CODARTICOL AND AI.CODSUBUNIT = " +
           SQL_GETSUBUNITATE_DOC() +
           " INNER JOIN <OWNER>.NARTOBJ O ON O.CODARTICOL = A.CODARTICOL "
           "LEFT OUTER JOIN <OWNER>.NATROBJ AO ON AO.CODOBIECT = O.CODOBIECT "
           "LEFT OUTER JOIN <OWNER>.NPART P ON P.CODPART = O.CODPRODUCATOR "
           "LEFT OUTER JOIN TMP_NART_LUNA AL ON AL.CODARTICOL = A.CODARTICOL "
           "LEFT OUTER JOIN TMP_NTVA_LUNA TL ON TL.CODTVA = AL.CODTVA "
           "WHERE (SELECT C.QUELVAR_RESULT FROM <OWNER>.PKG_SELECTARTICOLE_CONDITIECLASA(NULL, A.CLASA) C) = 1 "
           "AND O.CODARTICOL = (SELECT G.QUELVAR_RESULT FROM <OWNER>.PKG_GLOBALS_GET_CODCANAMED(NULL, NULL) G) "
           "GROUP BY A.CODARTICOL, A.DEN_ARTICOL, A.CODUM, A.CLASA, A.TIPSERIE, A.TIPARTICOL, A.ARETG, "
           "A.CONTSERVICIU, A.CERTIFICAT, A.EVOLUTIEPRET, A.UM1, A.UM2, AL.CODTVA, AL.CODACCIZE, AL.CODTAXA1, "
           "AL.CODTAXA2) a_pg";
}

// Expects the smaller lookups and the master tables to exist already, since they are dereferenced
// or handed over at once. The SQL handlers capture this and read the database type and constants
// when they run, not when they are assigned here.
void TArticoleDB::CreeazaLookupuri()
{
    const TQlvDBEditMode toate{eoAdd, eoView, eoEdit, eoDelete};
    // The named list keeps its backing array alive until the method ends, so several lookups can
    // share it. No handler captures it.
    const std::initializer_list<std::pair<const char *, const char *>> denCod{{"DENOBIECT", "Denumire articol"},
                                                                            {"CODEXTERN", "Cod Extern"}};
    // the grids of the smaller lookups made before
    for (TQlvDBDataViewInfo *v : {ViewMicServicii, ViewMicAvans})
        Coloane(v, denCod);
    for (TQlvDBDataViewInfo *v : {ViewMicAmb, ViewMicAmbPacking})
        Coloane(v, {{"DENUMIRE", "Denumire obiect"}, {"Cant", "Cantitate"}});
    ViewMicNARTOBJx->SetCaption("viewmicnart");
    Coloane(ViewMicNARTOBJx, {{"DENUMIRE", "Denumire"}});
    ViewMicNARTOBJMini->SetCaption("Articole : bunuri si servicii");
    Coloane(ViewMicNARTOBJMini, {{"DENUMIRE", "Denumire"}, {"CODEXTERN", "Cod Extern"}});
    ViewMicNARTOBJx->PersistanceEnabled = ViewMicNARTOBJMini->PersistanceEnabled = true;
    ViewMicAmb->SQLFiltered = ViewMicNARTOBJx->SQLFiltered = ViewMicNARTOBJMini->SQLFiltered = true;

    ViewMicServiciiAuto = Lookup(this, "ViewMicServiciiAuto", NartTableServ, {eoView}, "V_OBJ_ART");
    Coloane(ViewMicServiciiAuto, denCod);
    ViewMicServiciiAuto->OnCustomizeSqlText = [this](TObject *)
    {
        // With the codes above the filter reads "codobiect in (12,0,15,0) or codobiect = 0". The
        // last test keeps the row with code 0 in the list whatever the constants hold.
        ViewMicServiciiAuto->SQL()->SetText("select * from " + V_OBJ_ART(nullptr) + " X where codobiect in (" +
                                            ListaArticoleAuto() + ") or codobiect = 0");
    };

    ViewMicAuto = Lookup(this, "ViewMicAuto", NArtTable, toate, "V_OBJ_ART_AUTO", "Articole : bunuri si servicii");
    ViewMicAuto->PersistanceEnabled = true;
    Coloane(ViewMicAuto, {{"DENUMIRE", "Denumire articol"},
                          {"CODEXTERN", "Cod extern"},
                          {"CODINTERN", "Cod Intern"},
                          {"PRODUCATOR", "Producator"},
                          {"PROCTVA", "TVA"}});
    ViewMicAuto->OnCustomizeSqlText = [this](TObject *)
    {
        if (Quelvar_POSTGRES)
            ViewMicAuto->InfoDecodeTable = "NART";
        // The month configuration is made before the text is set, on every rebuild. If no
        // connection results, this step is skipped and the text is still assigned.
        if (TQlvSQLConnection *c = NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())))
            c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
        // The outer select named x lets the key and filter clauses work on the columns listed
        // here. CodObiect must stay among them for the read by key, and a new grid column needs
        // its field added here too.
        CuCheie(ViewMicAuto, String(" SELECT * from ( select ") +
                                 "  v.CodObiect, v.CodArticol, v.Denumire, v.Codextern, v.codintern, v.producator, "
                                 "v.proctva, v.Blocat, v.Promotie, v.um " + " FROM " + V_OBJ_ART_AUTO() + " v ) x");
    };

    ViewMicEchiv = Lookup(this, "ViewMicEchiv", NartTableEchiv, {}, "V_OBJ_ART");
    Coloane(ViewMicEchiv, denCod);
    ViewMicEchiv->OnCustomizeSqlText = [this](TObject *)
    {
        if (Quelvar_POSTGRES)
            ViewMicEchiv->InfoDecodeTable = "NARTOBJ";
        ViewMicEchiv->SQL()->SetText("  SELECT * FROM " + V_OBJ_ART(nullptr) + " x");
    };
    // after a choice the simple object list is rebuilt as well
    ViewMicEchiv->AfterChoose = [this](TObject *s)
    {
        // The handler is called directly, passing on the same sender; the test skips the step when
        // that list has no handler assigned.
        if (ALT_ViewMicArtObjSimplu->OnCustomizeSqlText)
            ALT_ViewMicArtObjSimplu->OnCustomizeSqlText(s);
    };

    ViewObiecteEchivalente = Lookup(this, "ViewObiecteEchivalente", NArtTable, {}, "V_OBIECTEECHIVALENTE");
    ViewObiecteEchivalente->UseDate = ViewObiecteEchivalente->UseInfo = ViewObiecteEchivalente->UseEkiv = true;
    Coloane(ViewObiecteEchivalente, denCod);
    ViewObiecteEchivalente->OnCustomizeSqlText = [this](TObject *)
    { ViewObiecteEchivalente->SQL()->SetText(" SELECT * FROM " + V_OBIECTEECHIVALENTE() + " a_pg"); };

    ViewMicArtCuSerii = Lookup(this, "ViewMicArtCuSerii", NArtTable, {eoAdd, eoView, eoEdit}, "V_OBJ_ART_SERII");
    ViewMicArtCuSerii->SQLFiltered = true;
    ViewMicArtCuSerii->PersistanceEnabled = true;
    Coloane(ViewMicArtCuSerii, {{"DENOBIECT", "Denumire articol"},
                                {"CODEXTERN", "Cod extern"},
                                {"CODINTERN", "Cod Intern"},
                                {"PRODUCATOR", "Producator"},
                                {"PROCTVA", "TVA"},
                                {"PRETVANZARE", "Pret"}});
    // The sender is used when it is itself a dataset; otherwise the drawing routine gets the
    // lookup's view at index 0.
    ViewMicArtCuSerii->OnDrawACell = [this](TObject *s, TCanvas *c, const TRect &, int dc, TColumn *, uint32_t, bool &)
    { ViewMic_Obj_ArtDrawACell(dynamic_cast<TDataSet *>(s) ? s : ViewMicArtCuSerii->FindView(0), c, dc); };
    ViewMicArtCuSerii->OnCustomizeSqlText = [this](TObject *)
    {
        if (Quelvar_POSTGRES)
            ViewMicArtCuSerii->InfoDecodeTable = "NART";
        CuCheie(ViewMicArtCuSerii, " SELECT * FROM " + V_OBJ_ART_SERII() + " a_pg");
    };

    ViewFacturareStoc = Lookup(this, "ViewFacturareStoc", NArtTable, {eoView}, "V_STOC_GENERARE_FACTURI");
    Coloane(ViewFacturareStoc, {{"DENOBIECT", "Articol"},
                                {"CODEXTERN", "Cod Extern"},
                                {"DENUM", "UM"},
                                {"SERIE", "Serie"},
                                {"TG", "Expira la.."},
                                {"INTRATLA", "IntratLa"},
                                {"STOC", "Stoc"}});
    ViewFacturareStoc->OnCustomizeSqlText = [this](TObject *)
    {
        if (Quelvar_POSTGRES)
            ViewFacturareStoc->InfoDecodeTable = "NIRSTOC";
        CuCheie(ViewFacturareStoc, " SELECT * FROM " + V_STOC_GENERARE_FACTURI() + " a_pg");
    };

    ViewMicAmbalaje = Lookup(this, "ViewMicAmbalaje", NartTableAmbalaje, {}, "V_AMBALAJE");
    Coloane(ViewMicAmbalaje, {{"DENUMIRE", "Denumire obiect"}, {"CODEXTERN", "Cod Extern"}, {"CODINTERN", "Cod intern"}});
    ViewMicAmbalaje->OnCustomizeSqlText = [this](TObject *)
    {
        const String s = " select * from  <OWNER>.V_AMBALAJE";
        // The unfiltered text is set first and stands when SQLFiltered is off. When it is on, the
        // block below replaces it with the filterable text and adds a read by key, which here goes
        // by CODARTICOL and not by CodObiect as in CuCheie.
        ViewMicAmbalaje->SQL()->SetText(s);
        if (ViewMicAmbalaje->SQLFiltered)
        {
            ViewMicAmbalaje->SQLFilteredByPK()->SetText(s + " WHERE CODARTICOL =<pk_code>");
            ViewMicAmbalaje->SQL()->SetText(s + " <where_filter>");
        }
    };

    V_Canamed = Lookup(this, "V_Canamed", NArtTable, toate, "V_ART_CANAMED", "Articole : bunuri si servicii");
    V_Canamed->Detailed = true;
    Coloane(V_Canamed, {{"DEN_ARTICOL", "Denumire"}, {"PRODUCATOR", "Producator"}});
    // This text stays in force outside PostgreSQL, where the handler below changes nothing. On
    // PostgreSQL each run of the handler replaces it with the spelled-out query and the filter
    // placeholder.
    V_Canamed->SQL()->SetText("select * from <owner>.v_art_canamed");
    V_Canamed->OnCustomizeSqlText = [this](TObject *)
    {
        if (Quelvar_POSTGRES)
            V_Canamed->SQL()->SetText(SqlCanamed() + " <where_filter>");
    };
}
