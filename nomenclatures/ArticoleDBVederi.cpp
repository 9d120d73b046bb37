// The articles module's browses and article lookups: their design (caption, columns, edit modes, panels) and the
// query each one builds when it opens, from the row sources, the selection flags, the firm constants and the
// session.
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NArticolDBViews.h"

#include "framework/data/QlvDBCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Graphics.h"

#include <set>

namespace
{
// Null comes back both when the session has no constants object and when the lookup yields none,
// so a caller has to test the result before reading a value from it.
TConstObj *Constanta(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->GetConstObj(Simbol, true) : nullptr;
}

// A constant that cannot be found counts as switched off, and any nonzero value, even a negative
// one, counts as on. A constant that must equal exactly 1 has to be compared by hand, as
// InfoStocDoarObCuStoc is further down.
bool EsteActiva(const String &Simbol)
{
    TConstObj *c = Constanta(Simbol);
    return c && c->AsInteger() != 0;
}

// True only when the dedicated classes are loaded and there is at least one. The callers add a
// condition against TMP_CLASEADEDICATE on the strength of it; with an empty set that condition
// would drop every article instead of restricting nothing. Active is tested before IsEmpty so that
// a closed dataset is not asked for its rows.
bool AreClaseDedicate()
{
    TKConst *k = NVLKConst(nullptr);
    return k && k->ClaseADedicate && k->ClaseADedicate->Active() && !k->ClaseADedicate->IsEmpty();
}

// One entry of a view's column list. The third value may be left out, as most lists do, and the
// column is then visible; writing true hides it while keeping it defined.
struct TColoana
{
    const char *Camp, *Titlu;
    bool Ascunsa = false;
};

// Creates a view with the settings shared by the whole module and adds its columns in the order of
// the list. That order matters: CreeazaVederi later reaches some columns by index. The table is
// NArtTable for each view, including those that list objects, while Info names the source used for
// decoding.
TQlvDBDataViewInfo *Vedere(TArticoleDB *m, const String &Name, const String &Caption, TQlvDBEditMode EditMode,
                           bool SQLFiltered, const String &Info, std::initializer_list<TColoana> Coloane)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->PermissionName = "ARTICOLE";
    v->Package = "PKG_NOM_ARTICOL";
    v->ViewMode = vmQuery;
    v->SetEditMode(EditMode);
    v->SetTable(m->NArtTable);
    v->SQLFiltered = SQLFiltered;
    v->InfoDecodeTable = Info;
    for (const TColoana &c : Coloane)
    {
        TQlvDBViewColumnDef d;
        d.FieldName = c.Camp;
        d.Title = c.Titlu;
        d.Visible = !c.Ascunsa;
        // the module's flags show 1 as a red check mark and 0 as nothing
        const String camp = UpperCase(d.FieldName);
        // The lists write field names in mixed case, such as PretVanzare or Masa, so the
        // comparison is made on an uppercase copy. VCL colours hold red in the lowest byte, which
        // makes 0x0000FF red and not blue.
        if (camp == "INACTIV" || camp == "FARASTOC" || camp == "RISC_FISCAL" || camp == "ATCH")
            d.CheckMarkColor = 0x0000FF;
        v->Columns.push_back(d);
    }
    return v;
}

String Cod(int64_t v)
{
    return IntToStr(v);
}

// The view's extra columns (", <cols>") and joins the user added in the search window.
String Suplim(TQlvDBDataViewInfo *v, bool Coloane)
{
    const String s = (Coloane ? v->SuplimCols : v->SuplimJoins).trimmed();
    // Nothing at all is returned for blank text, otherwise the column variant would leave a lone
    // comma in the select list.
    if (s.isEmpty())
        return String();
    // A column list may come with or without its leading comma: "O.X" becomes ", O.X", while ",
    // O.X" just gets a space in front. Joins take no comma, only the space that keeps them apart
    // from the preceding clause.
    return Coloane && !s.startsWith(",") ? ", " + s : " " + s;
}

// Builds the readable serial kind from the row source with the given alias. A null TIPSERIE reads
// as 0, so it shows 'fara serie'; 2 gives 'serie pe lot'. There is no ELSE, so a code outside 0 to
// 2 gives null.
String TipSerie(const String &Alias)
{
    return ", (CASE WHEN COALESCE(" + Alias + ".TIPSERIE, 0) = 0 THEN 'fara serie' WHEN " + Alias +
           ".TIPSERIE = 1 THEN 'serie pe bucata' WHEN " + Alias + ".TIPSERIE = 2 THEN 'serie pe lot' END)" +
           SQL_Cast_AsVarchar() + " AS STIPSERIE";
}

// The article's first object without attribute values.
String ObiectGeneric()
{
    // The subselect is tied to alias A, so it fits only into a select that reads NART under that
    // name. The row limit is required because a scalar subselect returning two rows is an error.
    // If each object of the article has attributes the result is null, and the outer joins made on
    // CODOBIECTGENERIC then leave the object's columns empty.
    return "(SELECT OG.CODOBIECT FROM <OWNER>.NARTOBJ OG WHERE OG.CODARTICOL = A.CODARTICOL AND NOT EXISTS (SELECT 1 "
           "FROM <OWNER>.NATROBJ NA WHERE NA.CODOBIECT = OG.CODOBIECT) " +
           String(Quelvar_POSTGRES ? "ORDER BY OG.CODOBIECT " : "") + SQL_AndRowNum_1() + ") AS CODOBIECTGENERIC";
}

// The object extension columns shown by the object lookups: ", X.<col> AS OBJEXT_<col>, ... "; empty without.
String ColoaneExtensie(const std::vector<String> &Coloane)
{
    // The prefix keeps extension columns from clashing with the names that V.* already brings. A
    // column D9 gives ", X.D9 AS OBJEXT_D9 ". The text resolves only in a query that joins the
    // extension table as X.
    String r;
    for (const String &c : Coloane)
        r += ", X." + c + " AS OBJEXT_" + c;
    return r.isEmpty() ? r : r + " ";
}

// " AND <Camp> = <the document's VAT>" with a point; empty when the document sets none.
String TVA(const String &Prefix)
{
    // -1 is the mark for no rate; 0 is a real rate and does produce a condition.
    if (g_ProcTVADoc == -1)
        return String();
    // FormatFloat follows the regional decimal sign, and a comma inside the SQL would be read as a
    // separator. A rate of 9.5 may come out as "9,5" and is turned into "9.5"; 9 stays "9". More
    // than two decimals are rounded.
    return Prefix + StringReplace(FormatFloat("0.##", g_ProcTVADoc), ",", ".", {rfReplaceAll});
}

// The article-only kind test: text on this server, where the kind is a text column.
String TipArticol(const char *Valoare)
{
    // A null kind is taken as 0 in both forms, so asking for "0" also returns articles whose kind
    // was not filled in. The value is pasted into the text as it stands, so callers pass a
    // literal.
    return Quelvar_POSTGRES ? String(" AND COALESCE(TIPARTICOL, '0') = '") + Valoare + "' "
                            : String(" AND COALESCE(TIPARTICOL, 0) = ") + Valoare + " ";
}
} // namespace

// Prepares on the server the month's data that the browses join, such as TMP_NART_LUNA and
// TMP_NTVA_LUNA. Each of the query-building handlers below calls it before setting its text, so it
// runs again whenever a handler does. Without a connection the step is skipped silently.
void TArticoleDB::ConfigLuna()
{
    if (TQlvSQLConnection *c = NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())))
        c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
}

// Gives the select list for NART under alias A, without the columns named in Fara. A query uses
// the exclusions when it supplies a column of the same name itself, since two columns with one
// name make a later reference by that name ambiguous. The exclusions are applied on PostgreSQL;
// elsewhere the result is plain A.*.
String TArticoleDB::ColoaneNart(std::initializer_list<const char *> Fara)
{
    if (!Quelvar_POSTGRES)
        return "A.*";
    // The column names are read once and kept for later calls, so a column added to NART
    // afterwards is not seen while the list is filled. If the read returns nothing, the list stays
    // empty and the next call tries again.
    if (FColoaneNart.empty())
    {
        TStringList l;
        PreiaStructVariabila("NART", 0, &l, nullptr, nullptr,
                             NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
        for (int i = 0; i < l.Count(); ++i)
            FColoaneNart.push_back(l[i]);
    }
    // Both sides are put in uppercase, so the case in which the server reports names does not
    // matter. With columns codarticol, codintern, clasa and CODINTERN excluded, the result is
    // "A.codarticol, A.clasa".
    std::set<String> fara;
    for (const char *f : Fara)
        fara.insert(UpperCase(f));
    String r;
    for (const String &c : FColoaneNart)
        if (!fara.count(UpperCase(c)))
            r += (r.isEmpty() ? "A." : ", A.") + c;
    // An empty list would give invalid SQL, so the full A.* takes its place, with the exclusions
    // lost.
    return r.isEmpty() ? String("A.*") : r;
}

// Creates the views first, then sets flags, fixed texts and handlers on them. The loops and
// assignments further down dereference the view pointers, so a new view must be created above the
// first list that names it.
void TArticoleDB::CreeazaVederi()
{
    // The difference between the two sets is eoDelete: the chooser views that use the second one
    // let the user add, view and edit an article but do not offer deletion.
    const TQlvDBEditMode toate{eoAdd, eoView, eoEdit, eoDelete}, alegere{eoAdd, eoView, eoEdit};
    const char *const articole = "Articole : bunuri si servicii";

    // Several fields here, such as DATACREARE, CLASAWEB, LOCIMP and STIPSERIE, exist only as
    // aliases in the query built by ViewMareCustomizeSqlText. Renaming an alias there leaves its
    // column here without a field.
    ViewMare = Vedere(this, "ViewMare", articole, toate, true, "NART",
                      {{"DEN_ARTICOL", "Denumire"},
                       {"DATACREARE", "Data creare"},
                       {"CLASAWEB", "Clasa web"},
                       {"PRODUCATOR", "Producator"},
                       {"CODEXTERN", "Cod Extern"},
                       {"CODINTERN", "Cod Intern"},
                       {"CODCNAS", "Cod CNAS"},
                       {"CODCPV", "Cod CPV"},
                       {"SIMBOLC", "Cont serv."},
                       {"CODVAMAL", "Cod vamal"},
                       {"CODEXTERNART", "Cod catalog"},
                       {"SUFIXCODEXTERN", "Sufix"},
                       {"PART_IMPLICIT", "Partener implicit"},
                       {"LOCIMP", "Locatie imp."},
                       {"D1", "D1"},
                       {"D2", "D2"},
                       {"D3", "D3"},
                       {"Masa", "Masa"},
                       {"Volum", "Volum"},
                       {"GREUTSPECIFICA", "Greutate"},
                       {"DEN_UM", "UM"},
                       {"DEN_UM1", "UM1"},
                       {"DEN_UM2", "UM2"},
                       {"DCI", "Denumire internationala"},
                       {"PretVanzare", "Pret vanzare"},
                       {"ProcTVA", "%TVA"},
                       {"DEN_IOART", "Tip contabil"},
                       {"DEN_GEST", "Gest.implicita"},
                       {"INACTIV", "Inactiv"},
                       {"DEN_CLASEA", "Clasa"},
                       {"SIMBOLCLS", "Simbol clasa"},
                       {"DEN_CLASEAS", "Clasa statist."},
                       {"FARASTOC", "Fara stoc"},
                       {"STIPSERIE", "Tip serie"},
                       {"RISC_FISCAL", "Risc fiscal", true}});
    // The list is shorter than the one above because ViewMareMFCustomizeSqlText joins fewer
    // tables: it delivers no web class, default store, default location, serial kind or creation
    // date. Showing one of these means extending that query as well.
    ViewMareMF = Vedere(this, "ViewMareMF", articole, toate, true, "NART",
                        {{"DEN_ARTICOL", "Denumire"},
                         {"PRODUCATOR", "Producator"},
                         {"CODEXTERN", "Cod Extern"},
                         {"CODINTERN", "Cod Intern"},
                         {"CODVAMAL", "Cod vamal"},
                         {"CODEXTERNART", "Cod catalog"},
                         {"SUFIXCODEXTERN", "Sufix"},
                         {"PART_IMPLICIT", "Partener implicit"},
                         {"D1", "D1"},
                         {"D2", "D2"},
                         {"D3", "D3"},
                         {"Masa", "Masa"},
                         {"Volum", "Volum"},
                         {"DEN_UM", "UM"},
                         {"DEN_UM1", "UM1"},
                         {"DEN_UM2", "UM2"},
                         {"DCI", "Denumire internationala"},
                         {"PretVanzare", "Pret vanzare"},
                         {"ProcTVA", "%TVA"},
                         {"DEN_IOART", "Tip contabil"},
                         {"DEN_CLASEA", "Clasa"}});
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMareMF})
        v->Detailed = true;
    // Index 0 is DEN_ARTICOL, the head of the list above; a column inserted before it would take
    // over the bold face.
    ViewMare->Columns[0].Bold = true;
    // the chooser lists every article before the user types a filter, as the joined list does
    ViewMicNart = Vedere(this, "ViewMicNart", String(), alegere, false, "V_NART",
                         {{"DEN_ARTICOL", "Denumire articol"},
                          {"PROCTVA", "TVA"},
                          {"CODEXTERN", "Cod extern"},
                          {"CODINTERN", "Cod intern"},
                          {"CODEXTERNART", "Cod catalog"},
                          {"DCI", "Denumire internationala"},
                          {"DENUMIRETRAD", "Denumire tradusa"},
                          {"DEN_GEST", "Gest.impl"},
                          {"RISC_FISCAL", "Risc fiscal", true},
                          {"CODCPV", "Cod CPV", true},
                          {"ATCH", "Atasamente", true}});
    // The columns are reached by position, 0 for DEN_ARTICOL and 1, just below, for PROCTVA.
    // Changing the head of the list means changing these indexes too.
    ViewMicNart->Columns[0].TreeColumn = true;
    // -1: no VAT rate of its own
    ViewMicNart->Columns[1].EmptyValue = "-1";
    // The edit mode set is empty, so this object list enables none of add, view, edit or delete.
    ViewMicNartObj = Vedere(this, "ViewMicNartObj", String(), {}, false, "V_NARTOBJ",
                            {{"DENOBIECT", "Atribute"},
                             {"CODEXTERN", "Cod extern"},
                             {"CODINTERN", "Cod intern"},
                             {"PRODUCATOR", "Producator"},
                             {"PROCTVA", "TVA"},
                             {"PRETVANZARE", "Pret"},
                             {"PRETVALUTA", "Pret in valuta"},
                             {"CODVAMAL", "Cod Vamal"},
                             {"CODEXTERNART", "Cod catalog"},
                             {"DCI", "Denumire internationala"},
                             {"DENUMIRETRAD", "Denumire tradusa"},
                             {"DEN_GEST", "Gest.impl."},
                             {"FARASTOC", "Fara stoc"},
                             {"GREUTSPECIFICA", "GREUTSPECIFICA"}});
    ViewMicNartObj->UseArhivaDoc = true;
    ViewMicNArtObjINFO = Vedere(this, "ViewMicNArtObjINFO", "Info stoc", {eoView, eoEdit}, true, "V_OBJART_SIMPLU",
                                {{"DENUMIRE", "Denumire articol"},
                                 {"CODEXTERN", "Cod Extern"},
                                 {"CODINTERN", "Cod Intern"},
                                 {"CODEXTERNART", "Cod catalog"},
                                 {"PRODUCATOR", "Producator"},
                                 {"SIMBOLCLASA", "Simbol clasa"},
                                 {"DEN_CLASEA", "Clasa"},
                                 {"DEN_CLASEAS", "Clasa statist."},
                                 {"PRETVANZARE", "Pret"},
                                 {"GreutSpecifica", "Greut.Spec."},
                                 {"DCI", "Denumire internationala"},
                                 {"CARACTSUPL", "Caract.supl."},
                                 {"CODEXTALT", "Cod ext.alternativ"},
                                 {"CODVAMAL", "Cod vamal"},
                                 {"DEN_GEST", "Gestiune implicita"},
                                 {"DEN_IOART", "Cont implicit"},
                                 {"DENLOCATIE", "Locatie implicita"},
                                 {"DEN_TARA", "Tara producator"},
                                 {"PRETVALUTA", "Pret in valuta"},
                                 {"RISC_FISCAL", "Risc fiscal", true}});
    // These are just the switches. The handlers behind the stock information and the equivalents,
    // OnInfo and OnEkiv, are attached in ViewMicNArtObjINFOCustomizeSqlText when the view builds
    // its query.
    ViewMicNArtObjINFO->UseInfo = ViewMicNArtObjINFO->UseEkiv = ViewMicNArtObjINFO->UseArhivaDoc = true;
    ViewMicGenCmd = Vedere(this, "ViewMicGenCmd", String(), alegere, true, "V_OBJ_ART",
                           {{"DENOBIECT", "Denumire articol"},
                            {"CODEXTERN", "Cod extern"},
                            {"CODINTERN", "Cod Intern"},
                            {"PRODUCATOR", "Producator"},
                            {"PROCTVA", "TVA"},
                            {"PRETVANZARE", "Pret"},
                            {"PRETVALUTA", "Pret in valuta"},
                            {"CODVAMAL", "Cod vamal"},
                            {"CODEXTERNART", "Cod catalog"},
                            {"DENLAPART", "Den.la partener"},
                            {"CODLAPART", "Cod la partener"}});
    ViewMic_Obj_Artx =
        Vedere(this, "ViewMic_Obj_Artx", String(), alegere, true, "NART",
               {{"DENUMIRE", "Denumire articol"}, {"CODEXTERN", "Cod extern"}, {"CODINTERN", "Cod Intern"}});
    V_LISTA_ART =
        Vedere(this, "V_LISTA_ART", articole, {eoView, eoEdit, eoDelete}, false, "NART", {{"CODARTICOL", "Denumire"}});
    V_LISTA_ART->Detailed = true;
    for (TQlvDBDataViewInfo *v : {ViewMicNart, ViewMicNartObj, ViewMicNArtObjINFO, ViewMicGenCmd, ViewMic_Obj_Artx})
        v->PersistanceEnabled = true;

    // the views without a handler keep their design text
    const String artx = "SELECT * FROM (SELECT A.CODARTICOL, O.CODOBIECT, COALESCE(O.DENUMIRE, A.DEN_ARTICOL) AS "
                        "DENUMIRE, O.CODEXTERN, O.CODINTERN, O.PROMOTIE, O.BLOCAT FROM <OWNER>.NART A LEFT OUTER JOIN "
                        "<OWNER>.NARTOBJ O ON O.CODARTICOL = A.CODARTICOL) A_PG";
    // The join is wrapped as A_PG so that conditions can use output names: DENUMIRE is computed by
    // a COALESCE and could not be named in the WHERE of the same select. An article with three
    // objects gives three rows; one without objects gives a single row with its own name and a
    // null CODOBIECT.
    ViewMic_Obj_Artx->SQL()->SetText(artx + " <where_filter>");
    ViewMic_Obj_Artx->SQLFilteredByPK()->SetText(artx + " WHERE CODARTICOL = <pk_code>");
    V_LISTA_ART->SQL()->SetText("SELECT CODARTICOL from <OWNER>.v_lista_nart");
    // This text and the one for ViewMicGenCmd below read server views. On PostgreSQL the handlers
    // of the two views replace them with text built from row sources; on the other server they
    // remain in force.
    ViewMicNart->SQLFilteredByPK()->SetText("select * from <OWNER>.v_nart WHERE CODARTICOL=<pk_code>");
    ViewMicGenCmd->SQLFilteredByPK()->SetText("select * from  <OWNER>.v_obj_art WHERE CODARTICOL=<pk_code>");

    // The handlers capture this module, so a view must not fire an event after the module is gone.
    ViewMare->OnCustomizeSqlText = [this](TObject *s) { ViewMareCustomizeSqlText(s); };
    ViewMareMF->OnCustomizeSqlText = [this](TObject *s) { ViewMareMFCustomizeSqlText(s); };
    ViewMicNart->OnCustomizeSqlText = [this](TObject *s) { ViewMicNartCustomizeSqlText(s); };
    ViewMicNartObj->OnCustomizeSqlText = [this](TObject *s) { ViewMicNartObjCustomizeSqlText(s); };
    ViewMicNArtObjINFO->OnCustomizeSqlText = [this](TObject *s) { ViewMicNArtObjINFOCustomizeSqlText(s); };
    ViewMicGenCmd->OnCustomizeSqlText = [this](TObject *s) { ViewMicGenCmdCustomizeSqlText(s); };
    ViewMare->BeforeRefreshView = [this](TObject *s) { DoBeforeRefreshView(s); };

    // Adapts a plain drawing function to the cell event, whose other arguments it ignores. The
    // function is given the dataset: the sender itself when it is one, otherwise what FindView(0)
    // returns for the view. The inner lambda copies v and h, so it stays valid after this method
    // ends.
    auto desen = [](TQlvDBDataViewInfo *v, void (*h)(TObject *, TCanvas *, int))
    {
        v->OnDrawACell = [v, h](TObject *s, TCanvas *c, const TRect &, int dc, TColumn *, uint32_t, bool &)
        { h(dynamic_cast<TDataSet *>(s) ? s : v->FindView(0), c, dc); };
    };
    desen(ViewMare, &TArticoleDB::ViewMareDrawACell);
    desen(ViewMareMF, &TArticoleDB::ViewMareDrawACell);
    for (TQlvDBDataViewInfo *v : {ViewMic_Obj_Artx, ViewMicNArtObjINFO, ViewMicGenCmd})
        desen(v, &TArticoleDB::ViewMic_Obj_ArtDrawACell);
}

// Builds the article chooser's list. The inactive and VAT conditions sit in an inner select, the
// user's filter goes around it and the ordering comes last. A null INACTIV counts as active.
void TArticoleDB::ViewMicNartCustomizeSqlText(TObject *)
{
    TQlvDBDataViewInfo *v = ViewMicNart;
    ConfigLuna();
    const String tva = TVA(" AND  PROCTVA = ");
    // the chooser lists the articles in name order
    const String ordine = " ORDER BY DEN_ARTICOL, CODARTICOL";
    if (Quelvar_POSTGRES)
    {
        // On PostgreSQL the rows come from the text V_NART() returns, not from the server view of
        // that name used in the other branch. A document rate of 9 adds " AND  PROCTVA = 9";
        // without a rate nothing is added.
        v->SQL()->SetText("  SELECT * FROM ( SELECT * FROM " + V_NART() + " xx WHERE COALESCE(INACTIV, 0) = 0" + tva +
                          " ) x <WHERE_FILTER> " + ordine);
        // The design names V_NART for decoding; here that gives way to the NART table, in step
        // with the change of row source.
        v->InfoDecodeTable = "NART";
        // Neither the inactive test nor the VAT condition is repeated here, so they do not stand
        // in the way of reading by its code an article the list leaves out.
        v->SQLFilteredByPK()->SetText("select * from " + V_NART() + " a_pg WHERE CODARTICOL=<pk_code>");
    }
    else
        v->SQL()->SetText("  SELECT * FROM ( SELECT * FROM  <OWNER>.V_NART WHERE COALESCE(INACTIV, 0) = 0" + tva +
                          " ) <WHERE_FILTER> " + ordine);
}

// Builds the object list with the default sale price. The optional conditions are appended to one
// WHERE, each starting with AND, so their order among themselves is free, but they must all come
// before the ORDER BY.
void TArticoleDB::ViewMicNartObjCustomizeSqlText(TObject *)
{
    ConfigLuna();
    const int64_t sub = g_Subunitate(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    // Prices are looked up for subunit 2 at the lowest: subunits 0 and 1 both read the prices of
    // 2, while 5 reads its own. The left join keeps objects without a default price, with a null
    // PRETVANZARE. It counts on one default price per object and subunit, as a second would list
    // the object twice.
    String s = "SELECT x.*, pm.lei PRETVANZARE\r\nFROM <owner>.V_NARTOBJ X \r\n     LEFT JOIN <owner>.PRETM PM ON "
               "PM.CODOBIECT = X.CODOBIECT AND PM.IMPLICIT = 1 AND PM.SUBUNITATEA = " +
               Cod(sub < 2 ? 2 : sub) + "\r\nWHERE COALESCE(x.INACTIV,0) = 0 ";
    // The module flag has effect only while the firm constant is on as well; the same pairing
    // guards the own-products condition. DoarCantaribile, next, depends on no constant.
    if (EsteActiva("FacturabileOnly") && DoarFacturabile)
        s += "\r\n AND COALESCE(NEFACTURABIL, 0) = 0 ";
    if (DoarCantaribile)
        s += "\r\n AND COALESCE(CANTARIBIL, 0) = 1 ";
    // There is no COALESCE here, and none is needed: a null PRODUSPROPRIU fails the comparison and
    // the object is left out, just like a 0.
    if (EsteActiva("UtilizareProdP") && DoarProduseProprii)
        s += "\r\n AND PRODUSPROPRIU > 0 ";
    // An object has to pass both tests, so one with a null or zero CODATROBJ is dropped whatever
    // its name. The text compared with DENOBIECT must match the row source's wording exactly, dots
    // and spaces included.
    if (EsteActiva("ExclusFaraAtribute"))
        s += "\r\n AND CODATROBJ > 0 \r\n AND DENOBIECT <> '... FARA ATRIBUTE ...'";
    s += FiltruTVA();
    // the chooser lists the objects in name order
    ViewMicNartObj->SQL()->SetText(s + " ORDER BY DENOBIECT, CODOBIECT");
}

// Builds the main browse in three layers. The innermost reads the article with its names, defaults
// and VAT; the middle one adds the generic object with its price, producer and default partner;
// the outermost, A_PG, lets filters name any resulting column, computed ones included.
void TArticoleDB::ViewMareCustomizeSqlText(TObject *)
{
    TQlvDBDataViewInfo *v = ViewMare;
    ConfigLuna();
    v->AreColoaneSuplimentare = true;
    // The default account, store and location are kept per subunit, so this code selects the
    // matching NARTIMPLICITE row. Unlike the price lookup in ViewMicNartObj, the value is used as
    // it is, with no minimum of 2. An article without such a row stays in the list with empty
    // defaults.
    const String sub = Cod(g_Subunitate(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()))));
    // the browse takes the internal code from the generic object and gives the fiscal risk itself
    String interior =
        "SELECT " + ColoaneNart({"CODINTERN", "RISC_FISCAL"}) +
        ", U.DEN_UM, U1.DEN_UM AS DEN_UM1, U2.DEN_UM AS DEN_UM2, CL.DEN_CLASEA, CL.SIMBOL AS SIMBOLCLS, "
        "CLW.DEN_CLASEAS AS CLASAWEB, CLS.DEN_CLASEAS, " +
        ObiectGeneric() +
        ", TL.PROCENT AS PROCTVA, IOA.DEN_IOART, G.DEN_GEST, LOC.DENUMIRE AS LOCIMP, C.SIMBOL AS SIMBOLC, "
        "COALESCE(A.RISC_FISCAL, 0) AS RISC_FISCAL"
        " FROM <OWNER>.NART A"
        " LEFT OUTER JOIN <OWNER>.NARTIMPLICITE AI ON AI.CODARTICOL = A.CODARTICOL AND AI.CODSUBUNIT = " +
        sub +
        " LEFT OUTER JOIN <OWNER>.IOART IOA ON IOA.CODIOART = AI.CONTIMPLICIT"
        " LEFT OUTER JOIN <OWNER>.NGEST G ON G.CODGEST = AI.GESTIMPLICITA"
        " LEFT OUTER JOIN <OWNER>.NLOCATII LOC ON LOC.CODLOCATIE = coalesce(AI.LOCATIEIMPLICITA,0)"
        " LEFT OUTER JOIN <OWNER>.NCLASEA CL ON CL.CODCLASEA = A.CLASA"
        " LEFT OUTER JOIN <OWNER>.NCLASEAS CLS ON CLS.CODCLASEAS = A.CLASAS"
        " LEFT OUTER JOIN <OWNER>.NCLASEAS CLW ON CLW.CODCLASEAS = A.CLASAW"
        " LEFT OUTER JOIN <OWNER>.TMP_NART_LUNA AL ON AL.CODARTICOL = A.CODARTICOL"
        " LEFT OUTER JOIN <OWNER>.TMP_NTVA_LUNA TL ON TL.CODTVA = AL.CODTVA"
        " LEFT OUTER JOIN <OWNER>.NUM U ON U.CODUM = A.CODUM"
        " LEFT OUTER JOIN <OWNER>.NUM U1 ON U1.CODUM = A.UM1"
        " LEFT OUTER JOIN <OWNER>.NUM U2 ON U2.CODUM = A.UM2"
        " LEFT OUTER JOIN <OWNER>.NCONT C ON C.CODCONT = A.CONTSERVICIU";
    // The inner select ends in joins and has no WHERE of its own, which is why the condition opens
    // one. A further condition added after it would have to start with AND.
    if (EsteActiva("ArtPeClase") && AreClaseDedicate())
        interior += " WHERE EXISTS (SELECT CODCLASEA FROM <OWNER>.TMP_CLASEADEDICATE T WHERE T.CODCLASEA = A.CLASA) ";
    // the creation is the article's first change of kind 1 (stored as text here)
    const String creare = Quelvar_POSTGRES ? String("TRIM(M.TIPMODIF) IN ('1', '-1')") : String("ABS(M.TIPMODIF) = 1");
    // The user's extra columns and joins are spliced into this middle layer, so they can refer to
    // ART, O, MP, P, CLI and PI. An article with no generic object still appears: its codes and
    // price are null, while INACTIV and FARASTOC become 0. At most one default partner per object
    // is expected, since two would repeat the article.
    const String s =
        "SELECT * FROM (SELECT ART.*" + TipSerie("ART") +
        ", O.CODEXTERN, O.CODINTERN, O.CODCNAS, O.CODVAMAL, P.DEN_PART AS PRODUCATOR, O.VOLUM, O.MASA, "
        "O.GREUTSPECIFICA, O.PROMOTIE, PI.DEN_PART AS PART_IMPLICIT, MP.LEI AS PRETVANZARE, COALESCE(O.INACTIV, 0) "
        "AS INACTIV, COALESCE(O.FARASTOC, 0) AS FARASTOC, (SELECT MIN(M.DATAMODIF) FROM <OWNER>.MODIFICARI M WHERE "
        "M.CODMASTER = ART.CODARTICOL AND M.TABLENAME = 'NART' AND " +
        creare + ") AS DATACREARE, O.CODCPV" + Suplim(v, true) + " FROM (" + interior +
        ") ART"
        " LEFT OUTER JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = ART.CODOBIECTGENERIC"
        " LEFT OUTER JOIN <OWNER>.TMP_MANPRETM MP ON MP.CODOBIECT = O.CODOBIECT"
        " LEFT OUTER JOIN <OWNER>.NPART P ON P.CODPART = O.CODPRODUCATOR"
        " LEFT OUTER JOIN <OWNER>.NARTCLI CLI ON CLI.CODOBIECT = O.CODOBIECT AND COALESCE(CLI.IMPLICIT, 0) = 1"
        " LEFT OUTER JOIN <OWNER>.NPART PI ON PI.CODPART = CLI.CODPART" +
        Suplim(v, false) + "  ) A_PG ";
    // Both texts share the same body, so a single record read by its code has the same columns as
    // the list and obeys the same class restriction.
    v->SQLFilteredByPK()->SetText(s + " WHERE CODARTICOL =<pk_code>");
    v->SQL()->SetText(s + " <where_filter>");
}

void TArticoleDB::ViewMareMFCustomizeSqlText(TObject *)
{
    // the browse joins the month's copies: they are made first, as for the other browses
    ConfigLuna();
    const String sub = Cod(g_Subunitate(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()))));
    // A narrower form of the ViewMare query, limited to articles of kind '2'. RISC_FISCAL is not
    // computed separately here, so it stays in the NART columns and only CODINTERN is left out, to
    // come from the generic object.
    const String interior =
        "SELECT " + ColoaneNart({"CODINTERN"}) +
        ", U.DEN_UM, U1.DEN_UM AS DEN_UM1, U2.DEN_UM AS DEN_UM2, CL.DEN_CLASEA, " + ObiectGeneric() +
        ", TL.PROCENT AS PROCTVA, IOA.DEN_IOART"
        " FROM <OWNER>.NART A"
        " LEFT OUTER JOIN <OWNER>.NARTIMPLICITE AI ON AI.CODARTICOL = A.CODARTICOL AND AI.CODSUBUNIT = " +
        sub +
        " LEFT OUTER JOIN <OWNER>.IOART IOA ON IOA.CODIOART = AI.CONTIMPLICIT"
        " LEFT OUTER JOIN <OWNER>.NCLASEA CL ON CL.CODCLASEA = A.CLASA"
        " LEFT OUTER JOIN <OWNER>.TMP_NART_LUNA AL ON AL.CODARTICOL = A.CODARTICOL"
        " LEFT OUTER JOIN <OWNER>.TMP_NTVA_LUNA TL ON TL.CODTVA = AL.CODTVA"
        " LEFT OUTER JOIN <OWNER>.NUM U ON U.CODUM = A.CODUM"
        " LEFT OUTER JOIN <OWNER>.NUM U1 ON U1.CODUM = A.UM1"
        " LEFT OUTER JOIN <OWNER>.NUM U2 ON U2.CODUM = A.UM2"
        " WHERE A.TIPARTICOL = '2' ";
    // The filter follows the closing A_PG, outside the joins, so it can use PRODUCATOR,
    // PRETVANZARE or PART_IMPLICIT by their output names.
    ViewMareMF->SQL()->SetText(
        "SELECT * FROM (SELECT ART.*, O.CODEXTERN, O.CODINTERN, O.CODVAMAL, P.DEN_PART AS PRODUCATOR, O.VOLUM, "
        "O.MASA, O.PROMOTIE, PI.DEN_PART AS PART_IMPLICIT, MP.LEI AS PRETVANZARE FROM (" +
        interior +
        ") ART"
        " LEFT OUTER JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = ART.CODOBIECTGENERIC"
        " LEFT OUTER JOIN <OWNER>.TMP_MANPRETM MP ON MP.CODOBIECT = O.CODOBIECT"
        " LEFT OUTER JOIN <OWNER>.NPART P ON P.CODPART = O.CODPRODUCATOR"
        " LEFT OUTER JOIN <OWNER>.NARTCLI CLI ON CLI.CODOBIECT = O.CODOBIECT AND COALESCE(CLI.IMPLICIT, 0) = 1"
        " LEFT OUTER JOIN <OWNER>.NPART PI ON PI.CODPART = CLI.CODPART) A_PG<WHERE_FILTER>");
    ViewMareMF->SQLFilteredByPK()->SetText("SELECT * FROM <OWNER>.NART WHERE CODARTICOL=<pk_code>");
}

// Attaches the stock panel's handlers, prepares the subunit and the month's data, then builds the
// object list. The optional parts depend on the extension table, the alternative codes and three
// firm settings. Running it again simply replaces the handlers and texts.
void TArticoleDB::ViewMicNArtObjINFOCustomizeSqlText(TObject *)
{
    TQlvDBDataViewInfo *v = ViewMicNArtObjINFO;
    v->AreColoaneSuplimentare = true;
    v->OnInfo = [this](TDataSet *d, TComponent *t, TDateTime r, bool a, bool b, bool c, bool e, int g, int k)
    { ShowStocInfo(d, t, r, a, b, c, e, g, k); };
    v->OnEkiv = [this](TDataSet *d) { ShowEkiv(d); };
    v->BeforeShowInfo = [this](TObject *s) { BeforeShowInfo(s); };
    v->OnShowPretIntrare = [this](TDataSet *d) { ShowPretIntrare(d); };
    v->OnShowInfoPromise = [this](TDataSet *d, TDateTime r, bool a) { ShowInfoPromise(d, r, a); };
    v->OnShowInfoNesosite = [this](TDataSet *d, TDateTime r, bool a) { ShowInfoNesosite(d, r, a); };
    GetSubunitateDoc(-1, true);
    ConfigLuna();
    if (Quelvar_POSTGRES)
        v->InfoDecodeTable = "NARTOBJ";

    const String ext = ColoaneExtensie(Coloane_NartObjExt);
    // This source text is used twice, in the main select and in the subselect of alternative
    // codes, so aliases V and X mean the same in both.
    String from = V_OBJART_SIMPLU(v) + " V ";
    // The extension table is joined only where it exists, since naming a missing table would make
    // the whole query fail. The left join keeps objects that have no extension row.
    if (ExistaTabela("NARTOBJEXT", NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()))))
        from += "LEFT JOIN <OWNER>.NARTOBJEXT X ON X.CODOBIECT = V.CODOBIECT ";
    // The column CodExtAlt is delivered even when the feature is off, as a single space cast to
    // text, because the view defines a column for it.
    String codAlt = ", (' ')" + SQL_Cast_AsVarchar() + " AS CodExtAlt", joinAlt;
    if (EsteActiva("CodExtAlt"))
    {
        codAlt = ", CEA.CodExtAlt";
        // An object with two alternative codes would otherwise appear twice; the codes are
        // gathered into one row per object before joining. The user's filter is placed inside as
        // well as at the end of the main query, so only matching objects are gathered. For that,
        // CE must expose the same columns as the main select: V.*, the extension columns and
        // CodExtAlt.
        joinAlt = " LEFT JOIN (SELECT CODOBIECT, " + SQL_STRAGG3200("CodExtAlt") + " AS CodExtAlt FROM (SELECT V.*" +
                  ext + ", C.CODEXTERN AS CodExtAlt FROM " + from +
                  " INNER JOIN <OWNER>.CODEXTALT C ON C.CODOBIECT = V.CODOBIECT) CE <WHERE_FILTER> GROUP BY CODOBIECT) "
                  "CEA ON CEA.CODOBIECT = V.CODOBIECT ";
    }
    // The outer select opened here is closed only when the text is set at the end, so the
    // conditions appended in between belong to the inner WHERE and must name their columns through
    // V.
    String s =
        "SELECT * FROM (  SELECT V.*" + ext + codAlt + " FROM " + from + joinAlt + "  WHERE COALESCE(V.INACTIV, 0) = 0";
    SetSeparator(";");
    // The constant holds codes separated by semicolons, and SQL wants commas: "3;7" becomes "3,7"
    // and then IN (3,7). The list must not end in a semicolon, as the empty last item would be a
    // syntax error.
    const String tipuri = Constanta("InfoStocIOAF")
                              ? StringReplace(Constanta("InfoStocIOAF")->AsString().trimmed(), ";", ",", {rfReplaceAll})
                              : String();
    // An empty list adds no condition, since IN () is not valid. An object without CODIOART is
    // compared as 0, so it is kept only if 0 is in the list.
    if (InfoStocFiltered && !tipuri.isEmpty())
        s += "\r\n    AND COALESCE(V.CODIOART,0) IN (" + tipuri + ")";
    // The dedicated classes apply here as soon as they are loaded, without the ArtPeClase constant
    // that ViewMare also asks for. An article without a class counts as class 0.
    if (AreClaseDedicate())
        s += "\r\n    AND COALESCE(V.CLASA,0) IN (SELECT CODCLASEA FROM <OWNER>.TMP_CLASEADEDICATE)";
    // Only the value 1 turns this on, so EsteActiva, which accepts any nonzero value, would not
    // do. Articles of kind '1' pass without a stock check. The others need at least one NIRSTOC
    // row with a remainder other than zero; a negative remainder counts too.
    if (TConstObj *c = Constanta("InfoStocDoarObCuStoc"); c && c->AsInteger() == 1)
        s += "\r\n    AND (V.TIPARTICOL = '1' OR EXISTS (SELECT 1 FROM <OWNER>.NIRSTOC NS WHERE NS.CODOBIECT = "
             "V.CODOBIECT AND NS.REST <> 0))";
    v->SQL()->SetText(s + "\r\n) x <WHERE_FILTER>");
    // The record is read from the same row source by article code, without the conditions of the
    // list, so an article those conditions exclude is not held back by them here.
    v->SQLFilteredByPK()->SetText("SELECT * FROM  " + V_OBJART_SIMPLU(v) + " A_PG WHERE CODARTICOL = <PK_CODE>");
}

// Builds the object list in two levels. The inner level joins the row source with the article, the
// object and the unit and takes the user's filter; the outer level takes the module's flags and
// class, producer and VAT restrictions.
void TArticoleDB::ViewMicGenCmdCustomizeSqlText(TObject *)
{
    TQlvDBDataViewInfo *v = ViewMicGenCmd;
    ConfigLuna();
    if (Quelvar_POSTGRES)
    {
        v->InfoDecodeTable = "NARTOBJ";
        // no server view of that name here: the record is read from the same row source
        v->SQLFilteredByPK()->SetText("select * from " + V_OBJ_ART(nullptr) + " a_pg WHERE CODARTICOL=<pk_code>");
    }
    // The outer conditions can use only what this select delivers. NEFACTURABIL, CANTARIBIL,
    // PRODUSPROPRIU, ATRIBUTE_OBIECT and TIPARTICOL come from this list, so removing one breaks
    // its condition. The names are not quoted, so the mixed case of some entries makes no
    // difference to the server.
    static const char *const coloane[] = {"CODARTICOL",
                                          "CODOBIECT",
                                          "DEN_ARTICOL",
                                          "UM",
                                          "CLASA",
                                          "TIPSERIE",
                                          "TIPARTICOL",
                                          "ARETG",
                                          "CONTIMPLICIT",
                                          "PRODUCATOR",
                                          "GESTIMPLICITA",
                                          "CERTIFICAT",
                                          "EVOLUTIEPRET",
                                          "CONTSERVICIU",
                                          "UM1",
                                          "UM2",
                                          "CODEXTERN",
                                          "CODINTERN",
                                          "UMAMBALARE",
                                          "STOCMIN",
                                          "STOCMAX",
                                          "RETURNABIL",
                                          "TERMENPLATA",
                                          "PROCADAOSNIR",
                                          "PROMOTIE",
                                          "BLOCAT",
                                          "NEFACTURABIL",
                                          "FARACMDFURN",
                                          "CODTVA",
                                          "CODACCIZE",
                                          "CODACCIZEDVI",
                                          "CODTAXA1",
                                          "CODTAXA2",
                                          "PROCTVA",
                                          "TIPPRETMAX",
                                          "PUMAXLUNA",
                                          "DENOBIECT",
                                          "RELATIEUM1",
                                          "RELATIEUM2",
                                          "PRETVANZARE",
                                          "PRETVALUTA",
                                          "D1",
                                          "D2",
                                          "D3",
                                          "DCI",
                                          "ROTUNJIRE",
                                          "CodGrupa",
                                          "CANTARIBIL",
                                          "CODVAMAL",
                                          "Produspropriu",
                                          "CODEXTERNART",
                                          "ATRIBUTE_OBIECT",
                                          "TRADUCARTGENERIC",
                                          "INACTIV",
                                          "SIMBOLCLASA",
                                          "SIMBOLCLASASTAT",
                                          "DENLOCATIE",
                                          "DENUMIRETRAD",
                                          "PART_IMPLICIT",
                                          "DENLAPART",
                                          "CODLAPART"};
    String cols;
    // The first name goes in without a comma: the text starts "OX.CODARTICOL, OX.CODOBIECT".
    for (const char *c : coloane)
        cols += (cols.isEmpty() ? "OX." : ", OX.") + String(c);
    // The joins are inner ones, so an object is listed only if its article's unit has a NUM1 row
    // that is not secondary; a null SECUNDARA counts as primary. The closing WHERE 1 = 1 lets each
    // later condition start with AND, and leaves valid SQL when none is added.
    String s = "SELECT * FROM (\r\n SELECT * FROM (\r\n SELECT " + cols +
               ", A.CLASAS AS CLASASTATIST, A.CLASAW, O.CODPRODUCATOR, NUM1.CODUM1, NUM1.DEN_UM1, OX.CUATRIBUTE"
               " FROM " +
               V_OBJ_ART(nullptr) +
               " OX"
               " INNER JOIN <OWNER>.NART A ON A.CODARTICOL = OX.CODARTICOL"
               " INNER JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = OX.CODOBIECT"
               " INNER JOIN <OWNER>.NUM1 NUM1 ON NUM1.CODUM = A.CODUM AND COALESCE(NUM1.SECUNDARA,0) = 0"
               " ) x <WHERE_FILTER> \r\n) x\r\nWHERE 1 = 1 ";
    if (EsteActiva("FacturabileOnly") && DoarFacturabile)
        s += " AND COALESCE(NEFACTURABIL, 0) = 0 ";
    if (DoarCantaribile)
        s += " AND COALESCE(CANTARIBIL, 0) = 1 ";
    if (EsteActiva("UtilizareProdP") && DoarProduseProprii)
        s += " AND PRODUSPROPRIU > 0 ";
    // Drops an object without attributes only when its article works with them. CUATRIBUTE 1 with
    // ATRIBUTE_OBIECT 0 is left out, while CUATRIBUTE 0 is kept whatever the object has. The same
    // constant is stricter in ViewMicNartObj, where objects without attributes are all left out.
    if (EsteActiva("ExclusFaraAtribute"))
        s += " AND ((CUATRIBUTE = 0) OR(CUATRIBUTE <> 0 AND ATRIBUTE_OBIECT <> 0)) ";
    // Restricts the list to kind 0, which through TipArticol also covers articles with a null
    // kind.
    if (DoarArtStoc)
        s += TipArticol("0");
    s += FiltruTVA();
    // Zero or a negative code means no restriction, here and in the two tests that follow. Since
    // the code compared is above zero, rows with a null value, read as 0, do not match.
    if (ClasaS > 0)
        s += " AND COALESCE(CLASASTATIST, 0) = " + Cod(ClasaS);
    if (ClasaW > 0)
        s += " AND COALESCE(CLASAW, 0) = " + Cod(ClasaW);
    if (CodProducator > 0)
        s += " AND COALESCE(CODPRODUCATOR, 0) = " + Cod(CodProducator);
    v->SQL()->SetText(s);
}
