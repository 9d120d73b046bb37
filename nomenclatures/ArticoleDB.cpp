// The articles data module: its lookups and the selection flags.
#include "nomenclatures/ArticoleDB.h"
#include "framework/data/QlvDBCtrl32Global.h"

#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "session/ConstGlobals.h"

#include "platform/rtl/Numbers.h"

TArticoleDB *ArticoleDB = nullptr;

namespace
{
// The columns every object lookup gives its choosers: codes, names, units, sales settings and blocking.
const char *const ColoaneObiect =
    "o.codarticol AS CodArticol, o.codobiect AS CodObiect, o.denumire AS DenObiect, o.denumire AS DenLaPart, "
    "o.codextern AS CodExtern, o.codintern AS CodIntern, a.codintern AS CodExternArt, a.codum AS UM, "
    "u.den_um AS DenUM, 1 AS Paritate, COALESCE(v.procent, 0) AS ProcTVA, i.umambalare AS UMAmbalare, "
    "i.termenplata AS TermenPlata, COALESCE(i.blocat, 0) AS Blocat, COALESCE(i.tippretmax, 0) AS TipPretMax, "
    "COALESCE(a.clasa, 0) AS Clasa, a.tiparticol AS TipArticol, cl.codident AS CodIdent ";

const char *const SursaObiect = "FROM <owner>.nartobj o JOIN <owner>.nart a ON a.codarticol = o.codarticol "
                                "LEFT JOIN <owner>.nartobjinfo i ON i.codobiect = o.codobiect "
                                "LEFT JOIN <owner>.num u ON u.codum = a.codum "
                                "LEFT JOIN <owner>.ntva v ON v.codtva = a.codtva "
                                "LEFT JOIN <owner>.nclasea cl ON cl.codclasea = a.clasa ";

bool Constanta(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c && c->AsInteger() != 0;
}

TQlvDBDataViewInfo *Lookup(TArticoleDB *m, const String &Name, const String &Sql, TQlvDBEditMode EditMode)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->PermissionName = "ARTICOLE";
    v->Package = "PKG_NOM_ARTICOL";
    v->ViewMode = vmQuery;
    v->PersistanceEnabled = true;
    v->SQL()->SetText(Sql);
    v->SetEditMode(EditMode);
    v->SetTable(m->NArtTable);
    return v;
}
} // namespace

TArticoleDB::TArticoleDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ArticoleDB");
    NArtTable = new TQlvDBMasterTable(this);
    NArtTable->SetName("NArtTable");
    NArtTable->SetTableName("TMP_NART");
    NArtTable->UpdateOptions().KeyFields = "CODARTICOL";

    ViewMicNart = Lookup(this, "ViewMicNart",
                         "SELECT * FROM (SELECT a.codarticol AS CodArticol, a.den_articol AS Den_Articol, "
                         "a.codum AS UM, u.den_um AS DenUM, a.codintern AS CodIntern, a.tiparticol AS TipArticol, "
                         "COALESCE(a.clasa, 0) AS Clasa, "
                         "COALESCE(v.procent, -1) AS ProcTVA, "
                         "CASE WHEN (SELECT count(*) FROM <owner>.nartobj x WHERE x.codarticol = a.codarticol) > 1 "
                         "THEN 1 ELSE 0 END AS Atribute "
                         "FROM <owner>.nart a LEFT JOIN <owner>.num u ON u.codum = a.codum "
                         "LEFT JOIN <owner>.ntva v ON v.codtva = a.codtva) a_pg <where_filter> "
                         "ORDER BY den_articol, codarticol",
                         {eoAdd, eoView, eoEdit});
    ViewMicNartObj = Lookup(this, "ViewMicNartObj", SqlObiecte(false), {});
    ViewMic_Obj_Art = Lookup(this, "ViewMic_Obj_Art", SqlObiecte(true), {eoAdd, eoView, eoEdit});
    // The selection flags change between searches: each opening rebuilds the object lists' text.
    ViewMicNartObj->OnCustomizeSqlText = [this](TObject *) { ViewMicNartObj->SQL()->SetText(SqlObiecte(false)); };
    ViewMic_Obj_Art->OnCustomizeSqlText = [this](TObject *) { ViewMic_Obj_Art->SQL()->SetText(SqlObiecte(true)); };
    Qlv_ArtModule = this;
}

TArticoleDB::~TArticoleDB()
{
    if (Qlv_ArtModule == this)
        Qlv_ArtModule = nullptr;
}

String TArticoleDB::SqlObiecte(bool Toate) const
{
    String where = Toate ? String("WHERE 1 = 1")
                         : String("WHERE o.codarticol = COALESCE(NULLIF(qlv_get_global('CODART'), '')::numeric, 0)");
    if (Toate && DoarObiecteCuStoc)
        where += " AND (a.tiparticol = '1' OR EXISTS (SELECT 1 FROM <owner>.nirstoc s WHERE s.codobiect = "
                 "o.codobiect AND s.rest > 0))";
    if (DoarProduseProprii && Constanta("UtilizareProdP"))
        where += " AND COALESCE(o.produspropriu, 0) > 0";
    // conditions on the lookup's own columns
    String conditii;
    if (g_ProcTVADoc != -1)
        conditii += " AND PROCTVA = " + StringReplace(FormatFloat("0.##", g_ProcTVADoc), ",", ".", {rfReplaceAll});
    if (Toate && Clasa > 0)
    {
        // the class and its subclasses: their identification codes begin with the class's own; the stored code is
        // quoted, so an apostrophe in it stays text
        const String ident = GetDenumire(Clasa, "CODCLASEA", "CODIDENT", "NCLASEA", nullptr);
        if (!ident.isEmpty())
            conditii += Quelvar_POSTGRES ? " AND strpos(CODIDENT, " + QuotedStr(ident) + ") = 1 "
                                         : " AND INSTRB(CODIDENT, " + QuotedStr(ident) + ") = 1 ";
    }
    return String("SELECT * FROM (SELECT * FROM (SELECT ") + ColoaneObiect + SursaObiect + where +
           ") x WHERE 1 = 1" + conditii + ") a_pg <where_filter> ORDER BY denobiect, codobiect";
}

TQlvDBModule *TArticoleDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TArticoleDB(AOwner, UseSQLConnection);
}

// The panel's routines (stock, equivalents, orders, entry prices) come with the article catalogue's panel;
// until then the handlers leave the panel as the search window drew it.
void TArticoleDB::ShowStocInfo(TDataSet *, TComponent *, TDateTime, bool, bool, bool, bool, int, int) {}
void TArticoleDB::BeforeShowInfo(TObject *) {}
void TArticoleDB::ShowPretIntrare(TDataSet *) {}
void TArticoleDB::ShowInfoPromise(TDataSet *, TDateTime, bool) {}
void TArticoleDB::ShowInfoNesosite(TDataSet *, TDateTime, bool) {}
void TArticoleDB::ShowEkiv(TDataSet *) {}
