// The recipe views: the browse view, the lookup views other windows pick recipes through, the equivalents of a
// material line and the supply norms of a recipe, their SQL built from the module's filter fields at every opening.
#include "production/data/NProdCompDB.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "nomenclatures/NArticolDBViews.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/RichEdit.h"

namespace retete_views
{
// One grid column as written in the lists below: the field name in the view's SQL, then the
// caption. The view lambda copies both into a TQlvDBViewColumnDef, so the pointers have to last
// just for the call.
struct TCol
{
    const char *Camp, *Titlu;
};

// Select-list fragment that expects the recipe table under the alias P. It has no comma at either
// end, so the surrounding text supplies both; COALESCE makes an unset flag come out as 0 instead
// of NULL.
const char *const Flaguri = " COALESCE(P.GENERIC, 0) GENERIC, COALESCE(P.INACTIV, 0) INACTIV, COALESCE(P.ANULAT, 0) "
                            "ANULAT, COALESCE(P.BLOCAT, 0) BLOCAT, COALESCE(P.OPERAT, 0) OPERAT, COALESCE(P.Implicit, "
                            "0) as Implicit, COALESCE(p.Invizibila, 0) Invizibila ";
} // namespace retete_views
using namespace retete_views;

// Looks the view up by the exact name it was registered with in CreeazaViews. An unknown name
// gives nullptr, so the caller has to test the result.
TQlvDBDataViewInfo *TProdCompDB::View(const String &Name) const
{
    const auto it = FViews.find(Name);
    return it == FViews.end() ? nullptr : it->second;
}

// Builds the view descriptions and registers them by name. No recipe query is composed here: most
// views get an OnCustomizeSqlText handler that composes the SQL when it is called, so a filter
// field changed later still counts. ViewObiecteEchivalente and ViewObiecteEchivalenteC have fixed
// texts and no handler.
void TProdCompDB::CreeazaViews()
{
    // Common setup for the views. The name matters beyond the lookup: SqlView and Make_Sql_Views
    // choose their text by comparing it, so renaming a view here means renaming it there too.
    auto view = [this](const String &name, const String &titlu, const String &pachet, const String &permisiune,
                       bool cuTabela, std::initializer_list<TCol> coloane)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(titlu);
        v->Package = pachet;
        v->PermissionName = permisiune;
        v->ViewMode = vmQuery;
        v->GetViewClosed = true;
        // Lists whose rows are recipes pass true and get the recipe table, the edit modes and the
        // edit window. The equivalents and the ordered lines pass false, since their rows are
        // objects or order lines.
        if (cuTabela)
        {
            v->SetTable(ProdComp);
            v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
            // the recipe window, registered by its unit
            if (auto f = FindEditFormClass("TFrmProdComp"))
                v->SetEditClass(f);
        }
        // Columns are appended in the order of the list, so that order is the one the view
        // receives.
        for (const TCol &c : coloane)
        {
            TQlvDBViewColumnDef d;
            d.FieldName = c.Camp;
            d.Title = c.Titlu;
            v->Columns.push_back(d);
        }
        // Registering a second view under the same name would replace the first in the map, and
        // View would no longer find the earlier one.
        FViews[name] = v;
        return v;
    };
    // Shared handler of the views whose text depends on their name. A sender of another type is
    // ignored, because the cast then gives a null pointer.
    const auto refac = [this](TObject *s)
    {
        if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(s))
            Make_Sql_Views(v);
    };
    ViewMare = view("ViewMare", "Articole compuse", "PKG_PRODCOMP", "ARTCOMPUSE", true,
                    {{"DENUMIRE", "Produs"}, {"PRODUCATOR", "Producator"}, {"den_claseprod", "Clasa"},
                     {"DATA", "Data"}, {"S_TIPRETETA", "Tip"}, {"CODPRODCOMP", "Cod reteta"},
                     {"OBS", "Denumire reteta"}, {"OPERAT", "Operat"}, {"GENERIC", "Generic"},
                     {"INVIZIBILA", "Informativa"}, {"IMPLICIT", "Implicita"}, {"ANULAT", "Anulata"},
                     {"INACTIV", "Inactiv"}, {"CANT", "Lot optim"}, {"CODINTERN", "Cod intern"},
                     {"CODEXTERN", "Cod extern"}, {"PRET", "Pret de referinta"}});
    ViewMare->SetTag(1000);
    ViewMare->Detailed = true;
    // Overrides the true that the view lambda has just set, so this assignment has to stay after
    // the call.
    ViewMare->GetViewClosed = false;
    ViewMic = view("ViewMic", "Articole compuse", "PKG_PRODCOMP", "ARTCOMPUSE", true,
                   {{"DENUMIRE", "Denumire"}, {"CODINTERN", "Cod intern"}, {"CODEXTERN", "Cod extern"},
                    {"OBS", "Observatii"}, {"DEN_CLASEA", "Clasa art."}, {"DEN_CLASEAS", "Clasif statist."},
                    {"DEN_CLASEPROD", "Clasa reteta"}, {"CODPRODCOMP", "Cod reteta"}, {"DATA", "Data"},
                    {"TIPSTRINGRETETA", "Tip reteta"}, {"CANT", "Lot optim"}, {"INACTIV", "Inactiva"},
                    {"IMPLICIT", "Implicita"}, {"Generic", "Generica"}, {"den_um", "UM"}});
    ViewMicAll = view("ViewMicAll", "Articole compuse", "PKG_PRODCOMP", "ARTCOMPUSE", true,
                      {{"DENUMIRE", "Denumire"}, {"OBS", "Observatii"}, {"CODPRODCOMP", "Cod reteta"},
                       {"DATA", "Data"}, {"TIPRETETA", "Tip reteta"}});
    ViewMicNefiltrat = view("ViewMicNefiltrat", "Articole compuse", "PKG_PRODCOMP", "ARTCOMPUSE", true,
                            {{"DENUMIRE", "Denumire"}, {"OBS", "Observatii"}, {"DATA", "Data"},
                             {"CODPRODCOMP", "Cod reteta"}, {"TIPSTRINGRETETA", "Tip reteta"}, {"CANT", "Lot optim"},
                             {"OBS1", "Obs.1"}, {"OBS2", "Obs.2"}, {"OBS3", "Obs.3"}, {"OBS4", "Obs.4"},
                             {"OBS5", "Obs.5"}, {"OBS6", "Obs.6"}, {"den_um", "UM"}, {"CODINTERN", "Cod intern"},
                             {"CODEXTERN", "Cod extern"}, {"PRET", "Pret de referinta"}});
    ViewMicInvizibile = view("ViewMicInvizibile", "Articole compuse", "PKG_PRODCOMP", "ARTCOMPUSE", true,
                             {{"DENUMIRE", "Denumire"}, {"OBS", "Observatii"}, {"DATA", "Data"},
                              {"TIPSTRINGRETETA", "Tip reteta"}, {"CANT", "Lot optim"}});
    // These are the five names SqlView builds a text for. A view added here without its own branch
    // there would silently get the text of ViewMicAll.
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, ViewMicAll, ViewMicNefiltrat, ViewMicInvizibile})
        v->OnCustomizeSqlText = refac;
    ViewObiecteEchivalenteR = view("ViewObiecteEchivalenteR", "Echivalente din reteta", "PKG_NOM_ARTICOL", "ARTICOLE",
                                   false, {{"DENOBIECT", "Denumire"}, {"CODEXTERN", "Cod extern"},
                                           {"NECESAR", "Necesar"}});
    // CodMat and sNecesar are read when the handler runs, so both have to be set before the SQL is
    // built. A change made afterwards has no effect until the handler runs again.
    ViewObiecteEchivalenteR->OnCustomizeSqlText = [this](TObject *s)
    {
        if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(s))
        {
            v->UseDate = true;
            v->UseInfo = true;
            v->SQL()->SetText(SqlEchivalenteR());
        }
    };
    ViewMicRetete = view("ViewMicRetete", "Articole compuse", "PKG_PRODCOMP", "ARTCOMPUSE", true,
                         {{"DENUMIRE", "Denumire"}, {"OBS", "Observatii"}, {"DATA", "Data"},
                          {"TIPSTRINGRETETA", "Tip reteta"}, {"CANT", "Lot optim"}, {"CODPRODCOMP", "Cod reteta"}});
    // Same modes as the other recipe lists but without eoDelete: recipes can't be deleted from
    // this list.
    ViewMicRetete->SetEditMode({eoAdd, eoView, eoEdit});
    ViewMicRetete->OnCustomizeSqlText = [this](TObject *s)
    {
        if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(s))
            v->SQL()->SetText(SqlRetete());
    };
    V_LISTA_PRODCOMP = view("V_LISTA_PRODCOMP", "Articole compuse", "PKG_PRODCOMP", "ARTCOMPUSE", true,
                            {{"CodProdComp", "CodProdComp"}});
    // Restricts the database view to the one recipe whose code SQL_RecIdDocListare supplies. The
    // handler needs nothing from the module, so it captures nothing.
    V_LISTA_PRODCOMP->OnCustomizeSqlText = [](TObject *s)
    {
        if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(s))
            v->SQL()->SetText("SELECT * FROM <owner>.v_lista_prodcomp WHERE CodProdComp = " + SQL_RecIdDocListare());
    };
    // Shared by the two lists of ordered recipes below. The field names have to match the columns
    // that ColoaneComandate selects. The array behind the list lives as long as this local, which
    // covers both calls.
    const std::initializer_list<TCol> comandate = {{"DENUMIRE", "Articol compus"}, {"PREFIXDOC", "Doc"},
                                                   {"NRDOC", "Nr Doc"}, {"DATADOC", "Data"},
                                                   {"TIPSTRINGRETETA", "Tip reteta"}};
    ViewMicArtRest = view("ViewMicArtRest", "Retete comandate", "PKG_COMANDA", "ARTCOMPUSE", false, comandate);
    // SqlArtRest is called without a captured module, which compiles because it is static. If it
    // ever needs a filter field, the lambda has to capture this, as the one for SqlRetete does.
    ViewMicArtRest->OnCustomizeSqlText = [](TObject *s)
    {
        if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(s))
            v->SQL()->SetText(SqlArtRest());
    };
    ViewMicArtIntrRest = view("ViewMicArtIntrRest", "Retete comandate", "PKG_COMANDA", "GESTIUNI", false, comandate);
    ViewMicArtIntrRest->OnCustomizeSqlText = [](TObject *s)
    {
        if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(s))
            v->SQL()->SetText(SqlArtIntrRest());
    };
    ViewMicEchiv = view("ViewMicEchiv", "Echivalente din reteta", "PKG_COMANDA", "ARTCOMPUSE", false,
                        {{"ORDINE", "Prioritate"}, {"DENOBIECT", "Denumire articol"}, {"CODINTERN", "CodIntern"},
                         {"CODEXTERN", "CodExtern"}});
    ViewMicEchiv->OnCustomizeSqlText = [](TObject *s)
    {
        if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(s))
            v->SQL()->SetText(SqlEchiv());
    };
    ViewObiecteEchivalente = view("ViewObiecteEchivalente", "Echivalente", "PKG_NOM_ARTICOL", "ARTICOLE", false,
                                  {{"DENOBIECT", "DENOBIECT"}, {"CODEXTERN", "CODEXTERN"}, {"CODINTERN", "CODINTERN"},
                                   {"NECESAR", "NECESAR"}});
    ViewObiecteEchivalente->SQL()->SetText("select * from  <OWNER>.V_OBIECTEECHIVALENTE_SIMPLU");
    ViewObiecteEchivalenteC = view("ViewObiecteEchivalenteC", "Echivalente", "PKG_NOM_ARTICOL", "ARTICOLE", false,
                                   {{"DENOBIECT", "DENOBIECT"}, {"TIP", "Tip echivalare"}, {"CODEXTERN", "CODEXTERN"},
                                    {"NECESAR", "NECESAR"}});
    ViewObiecteEchivalenteC->SQL()->SetText("select * from  <OWNER>.V_OBIECTEECHIVALENTE_CUMUL");
    // The key of this text is the article, not the object: <pk_code> is compared with CODARTICOL,
    // so one key can bring several rows.
    ViewObiecteEchivalenteC->SQLFilteredByPK()->SetText(
        "select * from  <OWNER>.V_OBIECTEECHIVALENTE_CUMUL WHERE CODARTICOL=<pk_code>");
    // Forwards the info request to ShowStocInfo. The four flags are, in order, stock detail,
    // reservation detail, forecast detail and other subunits; the two numbers are the stock place
    // and the account. They are passed by position, so a swap would compile unnoticed.
    const auto info = [this](TDataSet *d, TComponent *t, TDateTime r, bool a, bool b, bool c, bool e, int g, int k)
    { ShowStocInfo(d, t, r, a, b, c, e, g, k); };
    ViewMicEchiv->OnInfo = info;
    ViewObiecteEchivalenteR->OnInfo = info;
    ViewMicNorme = view("ViewMicNorme", "Norme de consum", "PKG_PRODCOMP", "ARTCOMPUSE", true,
                        {{"IndexLocal", "Nr."}, {"CodNorma", "Cod norma"}, {"Norma", "Norma"}});
    // Norms can be viewed and edited from here but not added or deleted, so the full set given by
    // the view lambda is narrowed.
    ViewMicNorme->SetEditMode({eoView, eoEdit});
    ViewMicNorme->OnCustomizeSqlText = [this](TObject *s)
    {
        if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(s))
            v->SQL()->SetText(SqlNorme());
    };
}

// Condition that keeps the recipes linked through prodgest to a stock place of the current
// subunit. It applies when OpRetSubunit is 1 and the subunit is above 1; with no connection the
// subunit counts as 0 and nothing is added. For subunit 3 the text ends in "g.codsubunit = 3) ".
// It starts with "and" and refers to p.codprodcomp, so it must follow another condition in a query
// that uses the alias P.
String TProdCompDB::RegulaSectie()
{
    const int64_t sub = Qlv32_MainSQLConnection ? Qlv32_MainSQLConnection->VS.g_Subunitate : 0;
    if (Constanta("OpRetSubunit") != 1 || sub <= 1)
        return String();
    return " and exists (select 1 from prodgest pg inner join ngest g on g.codgest = pg.codgest where pg.codprodcomp "
           "= p.codprodcomp and g.codsubunit = " +
           IntToStr(sub) + ") ";
}

// Adds a condition just for the value 2 of RetInactive; any other value gives an empty text. Like
// RegulaSectie it starts with "and", and where it is appended decides which alternatives of an OR
// it reaches.
String TProdCompDB::RegulaInactive()
{
    return Constanta("RetInactive") == 2 ? String(" and COALESCE(P.Inactiv,0) = 0 ") : String();
}

// Returns the whole SELECT for the named view, and a name that matches no branch falls through to
// the ViewMicAll text. It also changes state: the ViewMic, ViewMicInvizibile and ViewMicNefiltrat
// branches reset FCodObiectGeneric, and generic() may fill it again. ViewMare and ViewMicAll leave
// it as the previous call left it.
String TProdCompDB::SqlView(const String &Nume)
{
    const String txt = SQL_Cast_AsVarchar();
    // Carries no column alias: ViewMare and ViewMicAll append S_TipReteta right after it. The next
    // expression already ends in its alias TipStringReteta and can be pasted into a select list as
    // it is.
    const String tip = " (case when P.TipReteta = 2 then 'Dezagregare'" + txt + " else 'Agregare'" + txt + " end) ";
    const String tipString =
        " (case when P.TipReteta = 1 then 'Agregare'" + txt + " else 'Dezagregare'" + txt + " end) TipStringReteta ";
    // Stops before FROM on purpose: ViewMicNefiltrat adds more columns between this list and
    // joinMic. Those additions have to begin with a comma.
    const String coloaneMic = "SELECT P.CODPRODCOMP, P.CODOBIECT, P.OBS, P.DATA, OBJ.CodIntern, OBJ.CodExtern, "
                              "OBJ.DENUMIRE, P.Cant, NUM.Den_UM, ART.CodArticol, P.TipReteta, P.Pret, "
                              "P.CoefIndirecte," +
                              String(Flaguri) + "," + tipString +
                              ", P.IDENTIFICATOR, P.DATADOCUMENTATIE, P.ARHIVA, P.PROIECTANT, CLS.DEN_CLASEPROD, "
                              "CLA.DEN_CLASEA, CLAS.DEN_CLASEAS";
    // Inner joins on object, article and unit drop a recipe that lacks one of them, while the left
    // joins keep recipes without a class. The trailing space lets the caller continue with a
    // further join or with WHERE.
    const String joinMic = " FROM <owner>.PRODCOMP P INNER JOIN <owner>.NArtObj OBJ ON OBJ.CodObiect = P.CodObiect "
                           "INNER JOIN <owner>.NArt ART ON ART.CodArticol = OBJ.CodArticol INNER JOIN <owner>.NUM NUM "
                           "ON NUM.CodUM = ART.CodUM LEFT JOIN <owner>.nclaseprod CLS ON CLS.CODCLASEPROD = "
                           "P.CODCLASEPROD LEFT JOIN <owner>.nclasea CLA ON CLA.CODCLASEA = ART.CLASA LEFT JOIN "
                           "<owner>.nclaseas CLAS ON CLAS.CODCLASEAS = ART.CLASAS ";
    // the generic object's generic recipes join the narrowed lists
    const auto generic = [this]()
    {
        // Stores the generic object's code in the field, which the conditions then read, so
        // generic() has to run before they are written. With object 50 and generic object 12 it
        // returns true; if the generic code is also 50 it returns false, since the object's own
        // condition already covers it.
        FCodObiectGeneric = NProdCompDB::GetCodObiectGeneric(FCodObiect);
        return FCodObiectGeneric > 0 && FCodObiectGeneric != FCodObiect;
    };
    // Both are needed: the switch and a real object code. With Filtrat on and code 0 the lists
    // stay unrestricted instead of coming out empty. ViewMare and ViewMicAll don't look at it.
    const bool filtru = Filtrat && FCodObiect > 0;
    // The browse list keeps cancelled, inactive and unoperated recipes and shows their flags as
    // columns. Left joins keep a recipe whose object or producer is not found. Recipes with codes
    // up to 100 are left out, so recipe 0, which the lookup lists let through, does not appear.
    if (Nume == "ViewMare")
        return "SELECT P.CODPRODCOMP, P.CODOBIECT, P.OBS, P.DATA, OBJ.CodIntern, OBJ.CodExtern, OBJ.DENUMIRE, "
               "P.Cant, NUM.Den_UM, ART.CodArticol, P.TipReteta, P.Pret, P.CoefIndirecte, PR.Den_Part Producator," +
               String(Flaguri) + "," + tip +
               "S_TipReteta, CLS.DEN_CLASEPROD FROM <owner>.PRODCOMP P LEFT JOIN <owner>.NArtObj OBJ ON "
               "OBJ.CodObiect = P.CodObiect LEFT JOIN <owner>.NArt ART ON ART.CodArticol = OBJ.CodArticol LEFT JOIN "
               "<owner>.nclaseprod CLS ON CLS.CODCLASEPROD = P.CODCLASEPROD LEFT JOIN <owner>.NUM NUM ON NUM.CodUM "
               "= ART.CodUM LEFT JOIN <owner>.NPart PR ON PR.CodPart = OBJ.CodProducator AND COALESCE(OBJ.CodProducator, 0) "
               "<> 0 where P.codprodcomp > 100 and COALESCE(p.ascuns,0) = 0 " +
               RegulaSectie() + RegulaInactive();
    if (Nume == "ViewMic")
    {
        // Cleared first, so that without a filter no generic code remains from an earlier opening.
        FCodObiectGeneric = 0;
        // Recipe 0 is let through next to the filtered ones, though it still has to pass the
        // hidden, inactive and informative tests in front. The "1=1" gives the optional
        // conditions, which all begin with AND, something to attach to.
        String s = coloaneMic + joinMic +
                   "where COALESCE(p.ascuns,0) = 0 and (COALESCE(P.INACTIV, 0) = 0) and (COALESCE(p.invizibila, 0) "
                   "<> 1) and ((P.CODPRODCOMP = 0)OR(1=1 " +
                   RegulaSectie();
        if (filtru)
        {
            const bool g = generic();
            // the alternatives are bracketed together: bare, the generic one would let the object's cancelled and
            // unoperated recipes past the conditions that follow
            s += " AND ((P.CodProdComp = 0 or ";
            // With PeArticole the match widens from the object to its article, so recipes of the
            // article's other objects appear too. Each variant closes the inner bracket opened
            // just before it.
            s += PeArticole ? " Art.CodArticol = " + IntToStr(GetArtOfObject(FCodObiect)) + ")"
                            : " P.CodObiect = " + IntToStr(FCodObiect) + ")";
            // For object 50 with generic object 12 and PeArticole off the filter reads: AND
            // ((P.CodProdComp = 0 or P.CodObiect = 50) OR (P.GENERIC = 1 and P.CodObiect = 12)).
            // From the generic object only recipes marked generic are taken.
            if (g)
                s += " OR (P.GENERIC = 1 and P.CodObiect = " + IntToStr(FCodObiectGeneric) + ")";
            s += ")";
        }
        // Keeps recipes whose object is on no material line of any recipe, which leaves out the
        // intermediate products.
        if (DoarProduse)
            s += " AND not exists (select codmat from prodmat where codobiect = p.codobiect)";
        // The two brackets close the "1=1" group and the alternative with recipe 0. RegulaInactive
        // stands outside them, so it applies to recipe 0 as well.
        return s + " and COALESCE(P.Operat,0) = 1 AND COALESCE(P.Anulat,0) <> 1)) " + RegulaInactive();
    }
    // Counterpart of ViewMic for the informative recipes, with invizibila = 1. The filter takes
    // the object's own recipes alone: the generic object, PeArticole and DoarProduse play no part
    // here.
    if (Nume == "ViewMicInvizibile")
    {
        FCodObiectGeneric = 0;
        return coloaneMic + joinMic +
               "where COALESCE(p.ascuns,0) = 0 and (p.invizibila = 1) and ((P.CODPRODCOMP = 0)OR(1=1 " +
               RegulaSectie() + (filtru ? " AND  P.CodObiect = " + IntToStr(FCodObiect) : String()) +
               " AND COALESCE(P.INACTIV,0) <> 1 and COALESCE(P.Operat,0) = 1 AND COALESCE(P.Anulat,0) <> 1))" +
               RegulaInactive();
    }
    // Despite its name this list does follow the object filter. Recipes 0 and 1 are separate
    // alternatives of the OR and pass without any of the later conditions.
    if (Nume == "ViewMicNefiltrat")
    {
        FCodObiectGeneric = 0;
        // The default norm is tested in the join, not in WHERE, so a recipe without one stays in
        // the list with a NULL CodNorma. A recipe with two norms marked Implicit would appear
        // twice.
        String s = coloaneMic +
                   ", COALESCE(P.Durata,0) Durata, P.Obs1, P.Obs2, P.Obs3, P.Obs4, P.Obs5, P.Obs6, Nor.CodNorma, "
                   "P.CANTUM1, P.PretValuta, P.CodMoneda" +
                   joinMic +
                   "LEFT JOIN <owner>.prodnorme NOR ON NOR.CodProdComp = P.CodProdComp AND NOR.Implicit = 1 "
                   "where (P.CODPRODCOMP = 0)or(P.CODPRODCOMP = 1)or((COALESCE(p.invizibila, 0) <> 1) " +
                   RegulaSectie();
        // SiAscunse lifts the test on hidden recipes. Both variants open the bracket that the
        // return closes; without it the OR of the generic object would escape the conditions on
        // inactive, operated and cancelled.
        s += SiAscunse ? " and ( " : " and COALESCE(p.ascuns,0) = 0 and (";
        if (filtru)
        {
            const bool g = generic();
            s += " P.CodObiect = " + IntToStr(FCodObiect);
            // Unlike ViewMic, this takes the generic object's recipes whether or not they are
            // marked GENERIC.
            if (g)
                s += " OR (P.CodObiect = " + IntToStr(FCodObiectGeneric) + ")";
        }
        else
            s += " 1 = 1 ";
        // AND binds tighter than OR, so RegulaInactive appended here reaches the last alternative
        // and leaves recipes 0 and 1 in the list.
        return s + ") AND COALESCE(P.INACTIV,0) <> 1 and COALESCE(P.Operat,0) = 1 AND COALESCE(P.Anulat,0) <> 1)" +
               RegulaInactive();
    }
    // ViewMicAll
    return "SELECT P.CODPRODCOMP, P.CODOBIECT, P.OBS, P.DATA, OBJ.CodIntern, OBJ.CodExtern, OBJ.DENUMIRE, P.Cant, "
           "NUM.Den_UM, ART.CodArticol, P.TipReteta, P.Pret, P.CoefIndirecte," +
           String(Flaguri) + "," + tip +
           "S_TipReteta FROM <owner>.PRODCOMP P LEFT JOIN <owner>.NArtObj OBJ ON OBJ.CodObiect = P.CodObiect LEFT "
           "JOIN <owner>.NArt ART ON ART.CodArticol = OBJ.CodArticol LEFT JOIN <owner>.NUM NUM ON NUM.CodUM = ART.CodUM "
           "where COALESCE(p.invizibila, 0) = 0 and COALESCE(P.INACTIV,0) = 0 and P.Operat = 1 AND "
           "COALESCE(P.Anulat,0) = 0 and COALESCE(p.ascuns,0) = 0 " +
           RegulaSectie() + RegulaInactive();
}

// Puts the text from SqlView into the view, in one of two forms chosen by the view's name.
void TProdCompDB::Make_Sql_Views(TQlvDBDataViewInfo *V)
{
    const String nume = V->Name();
    const String s = SqlView(nume);
    V->SQL()->Clear();
    // These three are wrapped as a subquery, so a condition can be added after the inner WHERE and
    // can name the result columns without a table alias.
    if (nume == "ViewMare" || nume == "ViewMic" || nume == "ViewMicAll")
    {
        const String lista = "SELECT * FROM (" + s + ") b_PG";
        V->SQL()->SetText(lista + " <where_filter>");
        // The lookup by key keeps the inner conditions: a recipe the list would not show is not
        // found by its code either.
        V->SQLFilteredByPK()->SetText(lista + (nume == "ViewMare" ? " where " : " WHERE ") +
                                      "CodProdComp = <pk_code>");
        return;
    }
    // The remaining two views get the plain text, with no <where_filter> and no separate text for
    // the key.
    V->SQL()->SetText(s);
}

// Lists the equivalents of material line CodMat, then the line's own object with parity 1. The
// quantity is multiplied by the parity: with sNecesar "2.5" and parity 4 the equivalent needs 10,
// while the original needs 2.5.
String TProdCompDB::SqlEchivalenteR() const
{
    // An empty quantity becomes 0, otherwise the multiplication would have no second operand. The
    // text goes into the SQL as it is, so it has to be a number with a decimal point, as
    // SetNecesarOnServer writes it.
    const String necesar = Trim(sNecesar).isEmpty() ? String("0") : Trim(sNecesar);
    const String cod = IntToStr(CodMat);
    return "SELECT O.CODOBIECT, O.DENUMIRE DENOBIECT, O.CODEXTERN, E.PARITATE, 0 CODGRUPA, E.PARITATE * " + necesar +
           " NECESAR FROM <owner>.PRODMATECHIV E INNER JOIN <owner>.NARTOBJ O ON O.CODOBIECT = E.CODOBIECT WHERE "
           "E.CODMAT = " +
           cod +
           " union all SELECT O.CODOBIECT, O.DENUMIRE DENOBIECT, O.CODEXTERN, 1 PARITATE, 0 CODGRUPA, " + necesar +
           " NECESAR FROM <owner>.PRODMAT E INNER JOIN <owner>.NARTOBJ O ON O.CODOBIECT = E.CODOBIECT WHERE E.CODMAT "
           "= " +
           cod;
}

// Puts a made-up norm 0 in front of the recipe's norms, so the user can choose "undefined" and the
// list is not empty even for a recipe without norms. A norm with activ unset counts as active.
// Both halves must keep the same columns in the same order.
String TProdCompDB::SqlNorme() const
{
    return "SELECT 0 CodProdComp, 0 CodNorma, 0 IndexLocal, '...nedefinita...'" + SQL_Cast_AsVarchar() +
           " Norma, 0 as Implicit " + SQL_FromDual() +
           " union all SELECT CodProdComp, CodNorma, IndexLocal, Norma, Implicit FROM <owner>.PRODNORME WHERE "
           "CodProdComp = " +
           IntToStr(CodProdComp) + " and COALESCE(activ,1) = 1 ";
}

// Lookup list that follows FCodObiect as soon as it is positive, whatever Filtrat says. The object
// condition sits inside the second alternative, so recipe 0 stays available for any object as long
// as it is not hidden.
String TProdCompDB::SqlRetete() const
{
    const String txt = SQL_Cast_AsVarchar();
    return "SELECT * FROM (SELECT P.CODPRODCOMP, P.CODOBIECT, P.OBS, P.DATA, OBJ.CodIntern, OBJ.CodExtern, "
           "OBJ.DENUMIRE, P.Cant, NUM.Den_UM, ART.CodArticol, P.TipReteta, P.Pret, P.CoefIndirecte," +
           String(Flaguri) + ", (case when P.TipReteta = 1 then 'Agregare'" + txt + " else 'Dezagregare'" + txt +
           " end) TipStringReteta, P.IDENTIFICATOR, P.DATADOCUMENTATIE, P.ARHIVA, P.PROIECTANT, "
           "coalesce(P.Durata,0) Durata FROM <owner>.PRODCOMP P INNER JOIN <owner>.NArtObj OBJ ON OBJ.CodObiect = "
           "P.CodObiect INNER JOIN <owner>.NArt ART ON ART.CodArticol = OBJ.CodArticol INNER JOIN <owner>.NUM NUM ON "
           "NUM.CodUM = ART.CodUM where coalesce(p.ascuns,0) = 0 and ((P.CodProdComp = 0) or "
           "(coalesce(p.invizibila, 0) = 0 AND coalesce(P.INACTIV,0) = 0 and P.Operat = 1 AND "
           "coalesce(P.Anulat,0) = 0 " +
           (FCodObiect > 0 ? " and p.CodObiect = " + IntToStr(FCodObiect) : String()) + "))) c_PG";
}

namespace
{
// The ordered recipe lines' columns over COMANDA C, COMANDA1 C1 and the line's object O.
String ColoaneComandate()
{
    const String txt = SQL_Cast_AsVarchar();
    // Ends inside an open WHERE, so callers continue with AND and close the subquery themselves.
    // It keeps lines of operated, uncancelled and unclosed orders of the current stock place.
    return "SELECT DISTINCT C1.CODCOMANDA1, O.DENUMIRE, C1.CODOBIECT, C.PREFIXDOC, C.NRDOC, C.DATADOC, C.AN, C.LUNA, "
           "(case when COALESCE(C1.CONSUM,0) = 1 then 'Agregare'" +
           txt + " else 'Dezagregare'" + txt +
           " end) TIPSTRINGRETETA FROM <owner>.COMANDA C INNER JOIN <owner>.COMANDA1 C1 ON C1.CODCOMANDA = "
           "C.CODCOMANDA INNER JOIN <owner>.NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT WHERE C.TIPDOC = 53 AND "
           "COALESCE(C.OPERAT,0) = 1 AND COALESCE(C.ANULAT,0) = 0 AND COALESCE(C.INCHISA,0) = 0 AND C.CODGEST = " +
           SQL_GET_GEST_CURENTA_LOCATII();
}
} // namespace

// PostgreSQL gets the query written out here; otherwise a database view supplies the rows.
String TProdCompDB::SqlArtRest()
{
    if (!Quelvar_POSTGRES)
        return "SELECT * FROM <owner>.V_LISTA_PRODCOMP_COMANDA PC";
    // A line stays while one of its materials has something left to issue, or when it is in
    // TMP_IESPRODLINK_INITIAL even with nothing left. EXISTS avoids repeating the line for each
    // material.
    return "SELECT * FROM (" + ColoaneComandate() +
           " AND (EXISTS (SELECT 1 FROM <owner>.CMDPRODMAT M WHERE M.CODCOMANDA1 = C1.CODCOMANDA1 AND "
           "COALESCE(M.REST,0) > 0) OR EXISTS (SELECT 1 FROM TMP_IESPRODLINK_INITIAL L WHERE L.CODLINIECOMANDA = "
           "C1.CODCOMANDA1))) PC";
}

// Same idea for products still to be received, with orders dated after the document's date left
// out. A line in TMP_INTRPRODLINK_INITIAL is kept even when its count of products not yet received
// is 0.
String TProdCompDB::SqlArtIntrRest()
{
    return "SELECT * FROM (" + ColoaneComandate() + " AND C.DATADOC <= " + SQL_IESIRI_GETDATADOC() + " AND (" +
           SQL_COMANDA_SUNT_PROD_NEINTRATE("c1.CodComanda1") +
           " > 0 OR EXISTS (SELECT 1 FROM TMP_INTRPRODLINK_INITIAL L WHERE L.CODLINIECOMANDA = C1.CODCOMANDA1))) PC";
}

// Here the material line comes from the package getter, not from CodMat as in SqlEchivalenteR, and
// the material's own object is excluded instead of being added as a row.
String TProdCompDB::SqlEchiv()
{
    if (!Quelvar_POSTGRES)
        return "SELECT * FROM <owner>.V_MATERIALEECHIVALENTE ME";
    // the article view has its own group column: the equivalents' columns are named one by one
    return "SELECT * FROM (SELECT V.CODOBIECT, V.CODARTICOL, V.DENOBIECT, V.CODINTERN, V.CODEXTERN, V.TIPARTICOL, "
           "V.UM, V.DEN_UM, V.CONTSERVICIU, V.CODTVA, V.CODACCIZE, V.CODTAXA1, V.CODTAXA2, V.GESTIMPLICITA, "
           "V.PROCTVA, PE.PARITATE, 0 CODGRUPA, PE.ORDINE FROM " +
           V_OBJ_ART(nullptr) +
           " V INNER JOIN <owner>.PRODMATECHIV PE ON PE.CODOBIECT = V.CODOBIECT INNER JOIN <owner>.PRODMAT MAT ON "
           "MAT.CODMAT = PE.CODMAT WHERE MAT.CODMAT = " +
           SQL_GET("PKG_PRODCOMP.GET_MAT_ECHIVALAT", "NULL") +
           " AND PE.CODOBIECT <> MAT.CODOBIECT ORDER BY PE.ORDINE) ME";
}

void TProdCompDB::ShowStocInfo(TDataSet *DataSet, TComponent *InfoText, TDateTime RefDate, bool DetaliatStoc,
                               bool DetaliatRezervari, bool DetaliuPrevizionat, bool AlteSubunitati,
                               int DoarGestiunea, int DoarContul)
{
    // Returns quietly when there is no dataset or it has no CodObiect field, so a view that wants
    // stock information has to select that column.
    if (!DataSet || !DataSet->FindField("CodObiect"))
        return;
    String denEkiv;
    double paritEkiv = 1;
    // The equivalent's name and parity are output arguments that GetInfoStoc requires; this caller
    // drops them. If InfoText is not a TRichEdit the cast passes a null pointer.
    GetInfoStoc(RefDate, DataSet->FieldByName("CodObiect")->AsLargeInt(), 0, 1.0, String(),
                dynamic_cast<TRichEdit *>(InfoText), denEkiv, paritEkiv, DetaliatStoc, DetaliatRezervari,
                DetaliuPrevizionat, AlteSubunitati, DoarGestiunea, DoarContul);
}
