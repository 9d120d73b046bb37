// The articles module's smaller lookups: services (plain, for advances), packaging (of an edited object, for a
// packing choice), objects with their stock limits and the objects of the server's current article.
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NArticolDBViews.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

namespace
{
// Builds a lookup view with the settings these choices share: the ARTICOLE permission, the article
// package, query mode and no edit modes. The SQL text is not set here, so each caller must assign
// OnCustomizeSqlText on the result.
TQlvDBDataViewInfo *Alegere(TArticoleDB *m, const char *Nume, TQlvDBMasterTable *Tabela, const char *Info)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Nume);
    v->PermissionName = "ARTICOLE";
    v->Package = "PKG_NOM_ARTICOL";
    v->ViewMode = vmQuery;
    v->SetEditMode({});
    v->SetTable(Tabela);
    v->InfoDecodeTable = Info;
    return v;
}

// The packaging columns with the name of the packaging's return object.
const char *const ColoaneAmbalaj =
    "amb.CODNARTAMB AS CODAMB, amb.CODOBIECT, amb.CODOBIECTRETURN, amb.CANT, amb.CANTMIN, amb.UMSEC, amb.CODEXTERN, amb.CODPLU, "
    "amb.CODINTERN, amb.MASA, amb.LUNGIME, amb.LATIME, amb.INALTIME, amb.LXLAT, amb.LXH, amb.LATXH, "
    "objamb.DENUMIRE AS Denumire";

// A null dataset, an absent column and a null value all come back as an empty string, which lets
// ContAvansPart read optional account columns without checking each one.
String Text(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsString() : String();
}
} // namespace

// The handlers capture this and read the module's filter members when they run, not now. A change
// to CodPart, CodObiectEditat or the other filters therefore counts from the next time a view asks
// for its text.
void TArticoleDB::CreeazaAlegeri()
{
    ViewMicServicii = Alegere(this, "ViewMicServicii", NartTableServ, "V_OBJ_ART");
    // chosen by their object: its code leads, so the search finds the row a lookup field holds
    ViewMicServicii->OnCustomizeSqlText = [this](TObject *)
    { ViewMicServicii->SQL()->SetText("select x.CODOBIECT AS CODSERVICIU, x.* from  " + V_SERVICII() + " x"); };
    ViewMicAvans = Alegere(this, "ViewMicAvans", NartTableServ, "");
    ViewMicAvans->OnCustomizeSqlText = [this](TObject *)
    {
        // With no partner chosen the condition 1=0 yields an empty list. Otherwise the accounts go
        // inside the IN brackets, and ContAvansPart answers -1 instead of an empty text when it
        // finds nothing, which keeps the SQL valid.
        ViewMicAvans->SQL()->SetText("  SELECT * FROM " + V_SERVICII() + " x where " +
                                     (CodPart ? "CONTSERVICIU in (" + ContAvansPart() + ")" : String("1=0")));
    };
    ViewMicAmb = Alegere(this, "ViewMicAmb", NArtTable, "NARTAMB");
    ViewMicAmb->OnCustomizeSqlText = [this](TObject *)
    {
        // The query is wrapped as x because CODAMB is an alias of CODNARTAMB: a condition on
        // CodAmb works in the outer select, where the alias is a real column, but not beside the
        // inner joins.
        String s = String(" SELECT * from ( select ") + ColoaneAmbalaj +
                   " from <OWNER>.nartamb amb inner join <OWNER>.nartobj objamb on objamb.codobiect = "
                   "amb.CODOBIECTRETURN where 1 = 1 ";
        if (CodObiectEditat > 0)
            s += " and amb.codobiect = " + IntToStr(CodObiectEditat);
        s += " ) x ";
        ViewMicAmb->SQLFilteredByPK()->SetText(s + " where CodAmb = <pk_code>");
        ViewMicAmb->SQL()->SetText(s + " <where_filter>");
    };
    ViewMicAmbPacking = Alegere(this, "ViewMicAmbPacking", NArtTable, "NARTAMB");
    // The two halves of the union must keep the same columns in the same order. A column added to
    // ColoaneAmbalaj needs a matching null in the first select as well.
    ViewMicAmbPacking->OnCustomizeSqlText = [this](TObject *)
    {
        // the first row is "no packing", code 0, whatever the filters
        String s = " SELECT * from ( select 0 as CODAMB, null as CODOBIECT, null as CODOBIECTRETURN, null as CANT, "
                   "null as CANTMIN, null as UMSEC, null as CODEXTERN, null as CODPLU, null as CODINTERN, null as "
                   "MASA, null as LUNGIME, null as LATIME, null as INALTIME, null as LXLAT, null as LXH, null as LATXH, "
                   "'...nedefinit...' as Denumire, null as returnabil, null as nr_randuri " +
                   SQL_FromDual() + " union all select " + ColoaneAmbalaj +
                   ", amb.returnabil, amb.nr_randuri from <OWNER>.nartamb amb inner join <OWNER>.nartobj objamb on "
                   "objamb.codobiect = amb.CODOBIECTRETURN where 1 = 1 ";
        // These conditions extend the WHERE of the second select alone, which is why the row with
        // code 0 survives them. A search by key for code 0 also finds it.
        if (codObiectPacking > 0)
            s += " and amb.codobiect = " + IntToStr(codObiectPacking);
        if (tipAmbalaj > 0)
            s += " and amb.tip = " + IntToStr(tipAmbalaj);
        s += " ) x ";
        ViewMicAmbPacking->SQLFilteredByPK()->SetText(s + " where CodAmb = <pk_code>");
        ViewMicAmbPacking->SQL()->SetText(s + " <where_filter>");
    };
    ViewMicNARTOBJx = Alegere(this, "ViewMicNARTOBJx", NArtTable, "NARTOBJ");
    ViewMicNARTOBJx->OnCustomizeSqlText = [this](TObject *)
    {
        // Subunit 1 is replaced by g_SubunitateDefault before the stock limits are joined. The
        // subunit test sits in the join, not in the WHERE, so an object without limits there still
        // appears, with 0 for both.
        const int64_t sub = g_Subunitate(nullptr) == 1 ? g_SubunitateDefault : g_Subunitate(nullptr);
        String s = " SELECT * FROM ( SELECT N.CODOBIECT,N.DENUMIRE,COALESCE(NS.STOCMIN,0) STOCMIN,"
                   "COALESCE(NS.STOCMAX,0) STOCMAX, NART.ARETG FROM <OWNER>.NARTOBJ N LEFT JOIN "
                   "<OWNER>.NARTOBJSUBUNIT NS ON N.CODOBIECT = NS.CODOBIECT  AND NS.SUBUNITATE = " +
                   IntToStr(sub) + " LEFT JOIN <OWNER>.NART NART ON NART.CODARTICOL = N.CODARTICOL ";
        // Both branches open a WHERE, even if only with 0 = 0, because the optional conditions
        // below are appended starting with AND.
        s += AduSiServicii ? " WHERE 0 = 0 " : " WHERE NART.TIPARTICOL = '0' ";
        if (DoarArtCuTG)
            s += " AND NART.ARETG = 1 ";
        if (DoarCuStocMin)
            s += " AND COALESCE(NS.STOCMIN,0) > 0 ";
        if (DoarCuMusaiCalitate)
            s += " AND NART.MUSAICALITATE = 1 ";
        s += " ) x";
        ViewMicNARTOBJx->SQLFilteredByPK()->SetText(s + " WHERE CodObiect = <pk_code>");
        ViewMicNARTOBJx->SQL()->SetText(s + " <where_filter>");
    };
    ViewMicNARTOBJMini = Alegere(this, "ViewMicNARTOBJMini", NArtTable, "NARTOBJ");
    ViewMicNARTOBJMini->OnCustomizeSqlText = [this](TObject *)
    {
        // The current article is an SQL expression placed in the text, so the server evaluates it
        // when the query runs. If it gives 0, the first test is true for each row and all objects
        // are listed.
        const String art = SQL_GETCODARTCURENT();
        const String s = " Select * from (SELECT CODOBIECT, DENUMIRE, CODINTERN, CODEXTERN FROM <OWNER>.NARTOBJ WHERE " +
                         art + " = 0 or CODARTICOL = " + art + ") x ";
        ViewMicNARTOBJMini->SQLFilteredByPK()->SetText(s + " WHERE CodObiect = <pk_code>");
        ViewMicNARTOBJMini->SQL()->SetText(s + " <where_filter>");
    };
}

// Goes from the partner to its row for the month, takes CodIOPart from it, then reads the advance
// accounts of that code. Any step that fails returns -1.
String TArticoleDB::ContAvansPart()
{
    TKConst *k = NVLKConst(nullptr);
    if (!k || CodPart == 0)
        return "-1";
    k->SetNPartArray(IntToStr(CodPart));
    TDataSet *c = k->GetNPartCaractLuna();
    if (!c || !c->Active() || !c->Locate("CodPart", Variant(static_cast<long long>(CodPart))))
        return "-1";
    const String io = Text(c, "CodIOPart");
    TDataSet *d = k->GetNIOPartLuna();
    // The tests run left to right: the code must be present and the dataset open before Locate is
    // tried, since Locate needs an active dataset.
    if (io.isEmpty() || !d || !d->Active() || !d->Locate("CodIOPart", Variant(static_cast<long long>(io.toLongLong()))))
        return "-1";
    return ListaConturiAvans(CliFurn, Text(d, "CONTCLIENTAVANS"), Text(d, "CONTFURNAVANS"), Text(d, "CONTFURNAVS"),
                             Text(d, "CONTFURNAVIC"), Text(d, "CONTFURNAVIN"));
}
