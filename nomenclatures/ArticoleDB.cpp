// The articles data module: its lookups and the selection flags.
#include "nomenclatures/ArticoleDB.h"
#include "framework/data/QlvDBCtrl32Global.h"

#include "documents/DeschideDoc.h"
#include "nomenclatures/NArticolDBViews.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "session/ConstGlobals.h"

#include "platform/rtl/Numbers.h"

// Builds the article table, its detail tables and the lookups, and ties them together through the
// events set in the constructor. The details hang on NArtTable and keep their changes in cached
// updates. A move in NArtObj sets ObiectCurent and filters the object's details by it. The monthly
// tables NArt1 and NArtObj1 each get a TDetailAnLuna when they open and lose it when they close.
// The SQL of ViewMic_Obj_Art is composed on request from the selection flags, so a changed flag
// counts from the next time the text is built.
TArticoleDB *ArticoleDB = nullptr;

namespace
{
// Reads a constant as a switch: any value but 0 is on, and a missing constant is off.
bool Constanta(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c && c->AsInteger() != 0;
}

TQlvDBDetailTable *Detaliu(TArticoleDB *m, const char *Name, const char *Tabela, const char *Cheie,
                           TQlvDBEditMode Moduri, bool AutoNumerotare = false)
{
    auto *t = new TQlvDBDetailTable(m);
    t->SetName(Name);
    t->SetTableName(Tabela);
    t->UpdateOptions().KeyFields = Cheie;
    t->SetCachedUpdates(true);
    t->SetEditMode(Moduri);
    if (AutoNumerotare)
        t->SetAutoNumbering(true);
    t->SetMasterTable(m->NArtTable);
    return t;
}

// A local index, made once per opening (opening clears a table's indexes).
void Index(TDataSet *d, const char *Nume, const char *Campuri)
{
    if (!d)
        return;
    // The test by name lets a caller ask for an index that is already there, as GetNumeObiect does
    // with the one made when NAtrObj opens.
    if (d->IndexDefs().IndexOf(Nume) < 0)
        d->IndexDefs().Add(Nume, Campuri);
}

void Filtru(TDataSet *d, const String &Text)
{
    // A closed table is passed over, so callers can hand in details that have not opened yet.
    if (!d || !d->Active())
        return;
    // The filter is off while its text changes, so the new text takes effect in one step when it
    // is switched on.
    d->SetFiltered(false);
    d->SetFilter(Text);
    d->SetFiltered(true);
}


String SectiuneImplicite()
{
    // Each firm has its own section, for example ARTIMP_3 for firm 3. DefaultListCreeaza and
    // PreiaInDefaultList both take the name from here, so what one writes the other finds.
    return "ARTIMP_" + IntToStr(g_FirmaCurenta());
}

TQlvDBDataViewInfo *Lookup(TArticoleDB *m, const String &Name, const String &Sql, TQlvDBEditMode EditMode)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->PermissionName = "ARTICOLE";
    v->Package = "PKG_NOM_ARTICOL";
    v->ViewMode = vmQuery;
    v->PersistanceEnabled = true;
    // Sql may be empty: ViewMic_Obj_Art and ALT_ViewMicArtObjSimplu get their text later, in
    // OnCustomizeSqlText.
    v->SQL()->SetText(Sql);
    v->SetEditMode(EditMode);
    v->SetTable(m->NArtTable);
    return v;
}
} // namespace

// The display format of a price under the object's rounding code; empty for an unknown code.
String FormatRotunjire(int Rotunjire)
{
    // Codes 1 to 6 go from six optional decimals down to one, and 8 allows seven. Only 7 forces a
    // decimal: the value 3 reads "3.0" under 7 and "3" under 6.
    switch (Rotunjire)
    {
    case 1: return "##0.######";
    case 2: return "##0.#####";
    case 3: return "##0.####";
    case 4: return "##0.###";
    case 5: return "##0.##";
    case 6: return "##0.#";
    case 7: return "##0.0";
    case 8: return "##0.#######";
    default: return String();
    }
}

TArticoleDB::TArticoleDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ArticoleDB");
    NArtTable = new TQlvDBMasterTable(this);
    NArtTable->SetName("NArtTable");
    NArtTable->SetTableName("TMP_NART");
    NArtTable->UpdateOptions().KeyFields = "CODARTICOL";
    NArtTable->SetCachedUpdates(true);
    NArtTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // NArtTable has to exist by now, because Detaliu makes it the master of each detail.
    CreeazaTabele();

    ViewMic_Obj_Art = Lookup(this, "ViewMic_Obj_Art", String(), {eoAdd, eoView, eoEdit});
    ViewMic_Obj_Art->UseInfo = ViewMic_Obj_Art->UseArhivaDoc = true;
    CreeazaVederi();
    ViewMic_Obj_Art->OnCustomizeSqlText = [this](TObject *s) { ViewMic_Obj_ArtCustomizeSqlText(s); };
    ViewMic_Obj_Art->InfoDecodeTable = "V_OBJ_ART";
    // The drawing handlers need the dataset whose row is painted. A sender that is not a dataset
    // is replaced by the one that FindView(0) gives.
    auto desen = [](TQlvDBDataViewInfo *v, void (*h)(TObject *, TCanvas *, int))
    {
        v->OnDrawACell = [v, h](TObject *s, TCanvas *c, const TRect &, int dc, TColumn *, uint32_t, bool &)
        { h(dynamic_cast<TDataSet *>(s) ? s : v->FindView(0), c, dc); };
    };
    desen(ViewMicNart, &TArticoleDB::ViewMicNartDrawACell);
    desen(ViewMicNartObj, &TArticoleDB::ViewMicNartObjDrawACell);
    desen(ViewMic_Obj_Art, &TArticoleDB::ViewMic_Obj_ArtDrawACell);
    ViewMicNart->OnDrawTreeIcon = [this](TObject *s, TCanvas *c, TBitmap *, TColumn *, int, int, bool, int, bool &)
    { ViewMicNartDrawTreeIcon(dynamic_cast<TDataSet *>(s) ? s : ViewMicNart->FindView(0), c); };
    for (TQlvDBDataViewInfo *v : {ViewMicNart, ViewMicNartObj, ViewMic_Obj_Art})
        v->BeforeRefreshView = [this](TObject *s) { DoBeforeRefreshView(s); };
    CreeazaAlegeri();
    NArtTable->OnValidatePost = [this](TObject *s, bool &CanPost) { NArtTableValidatePost(s, CanPost); };
    NArtTable->BeforeNetPost = [this](TObject *s) { NArtTableBeforeNetPost(s); };
    NArtTable->AfterNetPost = [this](TObject *s) { NArtTableAfterNetPost(s); };
    NArtTable->AfterNetCancel = [this](TObject *) { DeblocheazaCoduri(); };
    NArtTable->BeforeNetDelete = [this](TObject *s) { NArtTableBeforeNetDelete(s); };
    NArtObj->BeforeDelete = [this](TDataSet *d)
    {
        ObiectStergere(d->Fields(0)->AsLargeInt(), d->FieldByName("DenObiect")->AsString());
        // The key is kept before the row goes, since AfterDelete can no longer read it from the
        // table and StergeDetalii needs it.
        CodObiectCurent = d->Fields(0)->AsLargeInt();
    };
    NArtObj->AfterDelete = [this](TDataSet *) { StergeDetalii(CodObiectCurent); };
    Qlv_ArtModule = this;
    CreeazaLookupuri();
    CreeazaCiclu();
    QlvDBModuleCreate(this);
}

TArticoleDB::~TArticoleDB()
{
    QlvDBModuleDestroy(this);
    DefaultListEmpty();
    delete DefaultList;
}

void TArticoleDB::CreeazaTabele()
{
    const TQlvDBEditMode toate{eoAdd, eoAddChild, eoView, eoEdit, eoDelete};
    const TQlvDBEditMode faraView{eoAdd, eoAddChild, eoEdit, eoDelete};
    NArt1 = Detaliu(this, "NArt1", "TMP_NART1", "CODNART1", faraView);
    NArtAtr = Detaliu(this, "NArtAtr", "TMP_NARTATR", "CODNARTATR", toate);
    NAtrObj = Detaliu(this, "NAtrObj", "TMP_NATROBJ", "CODNATROBJ", toate);
    NArtObj = Detaliu(this, "NArtObj", "TMP_NARTOBJ", "CODOBIECT", toate);
    NArtObj1 = Detaliu(this, "NArtObj1", "TMP_NARTOBJ1", "CODNARTOBJ1", {});
    PRETM = Detaliu(this, "PRETM", "TMP_PRETM", "CODPRETM", toate);
    Discount = Detaliu(this, "Discount", "TMP_DISCOUNT", "CODDISCOUNT", {}, true);
    DiscInterval = Detaliu(this, "DiscInterval", "TMP_DISCINTERVAL", "CODDISCINTERVAL", {});
    DiscInterval->SetLevel(1);
    DiscArt = Detaliu(this, "DiscArt", "TMP_DISCART", "CODDISCART", {});
    DiscArt->SetLevel(1);
    CriteriiDisc = Detaliu(this, "CriteriiDisc", "TMP_CRITERIIDISC", "CODCRITERIU", {}, true);
    NARTCLI = Detaliu(this, "NARTCLI", "TMP_NARTCLI", "CODNARTCLI", toate);
    NECHIV = Detaliu(this, "NECHIV", "TMP_NECHIV", "CODGRUPA", toate, true);
    NArtAmb = Detaliu(this, "NArtAmb", "TMP_NARTAMB", "CODNARTAMB", toate, true);
    NArtImplicite = Detaliu(this, "NArtImplicite", "TMP_NARTIMPLICITE", "CODNARTIMPLICITE", faraView);
    PRETMAMB = Detaliu(this, "PRETMAMB", "TMP_PRETMAMB", "CODPRETMAMB", toate, true);
    NARTOBJSUBUNIT = Detaliu(this, "NARTOBJSUBUNIT", "TMP_NARTOBJSUBUNIT", "CODNARTOBJSUBUNIT", toate);
    NartObjColet = Detaliu(this, "NartObjColet", "TMP_NARTOBJCOLET", "CODNARTOBJCOLET", {}, true);
    CodExternAlternativ = Detaliu(this, "CodExternAlternativ", "TMP_CODEXTALT", "CODCODEXTALT", toate);
    CodInternAlternativ = Detaliu(this, "CodInternAlternativ", "TMP_CODINTALT", "CODCODINTALT", toate);
    NARTDIM = Detaliu(this, "NARTDIM", "TMP_NARTDIM", "CODNARTDIM", toate, true);
    NArtOpt = Detaliu(this, "NArtOpt", "TMP_NARTOPT", "CODNARTOPT", toate, true);
    LangTrad = Detaliu(this, "LangTrad", "TMP_NARTOBJTRAD", "CODNARTOBJTRAD", {});
    DiscPromoRetail = Detaliu(this, "DiscPromoRetail", "TMP_DISCPROMORETAIL", "CODDISCPROMORETAIL", toate, true);
    NARTOBJEXT = Detaliu(this, "NARTOBJEXT", "TMP_NARTOBJEXT", "CODNARTOBJEXT", {});
    NArtObjImp = Detaliu(this, "NArtObjImp", "TMP_NARTOBJIMP", "CODOBIECT", faraView);
    // These three read the same TMP_NART with the same key and edit modes as NArtTable, but the
    // details above belong to NArtTable alone.
    for (TQlvDBMasterTable **t : {&NartTableServ, &NartTableEchiv, &NartTableAmbalaje})
    {
        *t = new TQlvDBMasterTable(this);
        (*t)->SetTableName("TMP_NART");
        (*t)->UpdateOptions().KeyFields = "CODARTICOL";
        (*t)->SetCachedUpdates(true);
        (*t)->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    }
    NartTableServ->SetName("NartTableServ");
    NartTableEchiv->SetName("NartTableEchiv");
    NartTableAmbalaje->SetName("NartTableAmbalaje");
    DBSqlNatrObj = new TQlvDBSQLTable(this);
    DBSqlNatrObj->SetName("DBSqlNatrObj");
    DBSqlNatrObj->SetSQLText("Select * from <owner>.v_natrobj where codarticol = :codart");

    // local indexes: the tables' own order and their clones'
    for (TQlvDBDetailTable *t : {NArt1, NArtObj1, NArtObj, PRETM, NAtrObj, NArtObjImp, CriteriiDisc})
        t->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    // The order is set here and not before opening, because opening clears the indexes; for the
    // same reason BeforeOpen empties the index name, which would otherwise point to an index that
    // is gone.
    NArt1->AfterOpen = [this](TDataSet *d)
    {
        Index(d, "AnLuna", "AnStart;LunaStart");
        d->SetIndexName("AnLuna");
        Index(NArt1->Clone(), "AnLuna", "AnStart;LunaStart");
        NArt1->Clone()->SetIndexName("AnLuna");
        Art1_DetailObj = std::make_unique<TDetailAnLuna>(NArt1);
        // the VAT code counts for journals of kind 2, the excise and tax codes for kind 9
        Art1_DetailObj->AddDirty({2, 3, 8, 4}, {2, 9, 9, 9});
        Art1_DetailObj->OnAddNewMonthRecord = [this](TDataSet *a, TDataSet *b) { DescriereLunaraNouaNart1(a, b); };
    };
    NArtObj1->AfterOpen = [this](TDataSet *d)
    {
        // The table and its clone keep separate index lists, so both are prepared.
        for (TDataSet *x : {d, static_cast<TDataSet *>(NArtObj1->Clone())})
        {
            Index(x, "AnLuna", "AnStart;LunaStart");
            Index(x, "CodObiect", "CodObiect");
            x->SetIndexName("AnLuna");
        }
        FormatPreturiLunare();
        ArtObj1_DetailObj = std::make_unique<TDetailAnLuna>(NArtObj1);
        ArtObj1_DetailObj->OnAddNewMonthRecord = [this](TDataSet *a, TDataSet *b) { DescriereLunaraNoua(a, b); };
        ArtObj1_DetailObj->OnFilterTemporaryCursor = [this](TDataSet *x) { FilterArtObj1TempTable(x); };
    };
    for (TQlvDBDetailTable *t : {NArt1, NArtObj1})
    {
        // t is captured by value: the loop variable is gone by the time the events run.
        t->AfterClose = [this, t](TDataSet *)
        {
            (t == NArt1 ? Art1_DetailObj : ArtObj1_DetailObj).reset();
        };
        t->AfterPost = [this, t](TDataSet *)
        {
            // The helper is null when its table is closed, so it is tested before use.
            if (TDetailAnLuna *o = (t == NArt1 ? Art1_DetailObj : ArtObj1_DetailObj).get())
                o->CompleteazaCampuriAdaugate();
        };
    }
    NArtObj->AfterOpen = [this](TDataSet *d)
    {
        Index(d, "DenObiect", "DenObiect");
        Index(d, "CodObiect", "CodObiect");
        d->SetIndexName("DenObiect");
        Index(NArtObj->Clone(), "CodObiect", "CodObiect");
        NArtObj->Clone()->SetIndexName("CodObiect");
        // Fields are taken by position here and in the monthly tables, so a column put in front of
        // them would move the mask to another field.
        for (int i : {22, 41})
            if (i < d->FieldCount())
                d->Fields(i)->SetEditMask("99.99.9999");
        // Called directly so that ObiectCurent and the filters are right from the opening on,
        // without waiting for the first move.
        NArtObjAfterScroll(d);
    };
    NArtObj->AfterScroll = [this](TDataSet *d) { NArtObjAfterScroll(d); };
    PRETM->AfterOpen = [this](TDataSet *d)
    {
        Index(d, "Ordine", "CodObiect;IndexLocal");
        Index(d, "CodObiect", "CodObiect");
        Index(PRETM->Clone(), "Ordine", "CodObiect;IndexLocal");
        PRETM->Clone()->SetIndexName("Ordine");
    };
    NAtrObj->AfterOpen = [this](TDataSet *)
    {
        TMemTable *k = NAtrObj->Clone();
        Index(k, "Cod_Ob_Atr", "CodObiect;CodArtAtr");
        Index(k, "Cod_Ob_Index", "CodObiect;IndexLocal");
        k->SetIndexName("Cod_Ob_Atr");
    };
    NArtObjImp->AfterOpen = [](TDataSet *d)
    {
        Index(d, "CodUnic", "CodObiect;CodSubunit");
        d->SetIndexName("CodUnic");
    };
    CriteriiDisc->AfterOpen = [](TDataSet *d)
    {
        Index(d, "CodCriteriu", "CodCriteriu");
        d->SetIndexName("CodCriteriu");
    };
    // Discounts hang on a criterion and criteria on an object, so a change of object reaches
    // Discount through this scroll.
    CriteriiDisc->AfterScroll = [this](TDataSet *d)
    {
        if (d->Active() && !d->IsEmpty())
            Filtru(Discount, "CodCriteriu = " + d->Fields(0)->AsString());
    };
    NARTOBJSUBUNIT->AfterScroll = [this](TDataSet *) { FiltruClonaSubunit(); };
    NArtAtr->AfterRefresh = [](TDataSet *) {};

    // the defaults list lives while the article table is open
    NArtTable->BeforeOpen = [this](TDataSet *) { DefaultListCreeaza(); };
    // the details open after the object table: they take its current object once all are open
    NArtTable->AfterOpen = [this](TDataSet *)
    {
        if (NArtObj->Active())
            NArtObjAfterScroll(NArtObj);
        FormatPreturiLunare();
    };
    NArtTable->AfterClose = [this](TDataSet *)
    {
        DefaultListEmpty();
        delete DefaultList;
        DefaultList = nullptr;
    };
    NArtTable->BeforeNetEdit = [this](TObject *)
    {
        // Notes the state before the edit: the object on the current row of the calling view, or
        // -1 when the view is closed or has no such column; the article's unit, or 0 when there is
        // no row; and the starting values of the monthly fields.
        CodObiectEditat = -1;
        if (TDataSet *v = NArtTable->CurrentViewDataset(); v && v->Active())
            if (TField *f = v->FindField("CodObiect"))
                CodObiectEditat = f->AsLargeInt();
        OldCodUM = NArtTable->Active() && !NArtTable->IsEmpty() ? NArtTable->Fields(4)->AsLargeInt() : 0;
        if (Art1_DetailObj)
            Art1_DetailObj->DirtyGetInitial(NArt1);
    };

    ALT_ViewMicArtObjSimplu = Lookup(this, "ALT_ViewMicArtObjSimplu", String(), {eoView});
    ALT_ViewMicArtObjSimplu->OnCustomizeSqlText = [this](TObject *)
    {
        const String s = " SELECT * FROM " + V_OBJART_SIMPLU(ALT_ViewMicArtObjSimplu) + " a_pg";
        ALT_ViewMicArtObjSimplu->SQLFilteredByPK()->SetText(s + " WHERE CodObiect = <pk_code>");
        ALT_ViewMicArtObjSimplu->SQL()->SetText(s + " <where_filter>");
    };
}

void TArticoleDB::FormatPreturiLunare()
{
    if (!NArtObj1->Active())
        return;
    // With no object or no Rotunjire field the code stays 0, and FormatRotunjire then gives an
    // empty format.
    int rot = 0;
    if (NArtObj->Active() && !NArtObj->IsEmpty())
        if (TField *f = NArtObj->FindField("Rotunjire"))
            rot = f->AsInteger();
    const String fmt = FormatRotunjire(rot);
    for (int i : {7, 31})
        if (i < NArtObj1->FieldCount())
            NArtObj1->Fields(i)->SetDisplayFormat(fmt);
}

void TArticoleDB::ShowRecord(int64_t Cod, const String &)
{
    // Cod is an object's code, while the edit form opens on an article, so the article is looked
    // up first.
    DeschideEditForm(nullptr, GetArtOfObject(Cod), 501);
}

void TArticoleDB::NArtObjAfterScroll(TDataSet *DataSet)
{
    // While flgFromValidare is set, moves through the objects leave ObiectCurent and the filters
    // alone.
    if (flgFromValidare || !DataSet->Active())
        return;
    // An empty object table gives 0, and the details are then filtered on object 0.
    ObiectCurent = DataSet->IsEmpty() ? 0 : DataSet->FieldByName("CodObiect")->AsLargeInt();
    // A month row still being edited is posted before the new filter can take it out of view.
    if (NArtObj1->Active() && (NArtObj1->State() == dsEdit || NArtObj1->State() == dsInsert))
        NArtObj1->Post();
    const String pe = "CodObiect = " + IntToStr(ObiectCurent);
    Filtru(NArtObj1, pe);
    if (NArtObj1->Active())
        Filtru(NArtObj1->Clone(), pe);
    // This can run while some of the details are still closed, as Filtru skips those; once all are
    // open, NArtTable's AfterOpen runs it again.
    for (TDataSet *d : std::initializer_list<TDataSet *>{NartObjColet, CriteriiDisc, PRETM, NARTCLI, NECHIV, NArtAmb,
                                                          NArtOpt, DiscPromoRetail, NArtObjImp, CodExternAlternativ,
                                                          CodInternAlternativ})
        Filtru(d, pe);
    if (PRETM->Active())
        PRETM->First();
    // the subunit-level limits; the clone keeps the management-unit ones of the chosen subunit
    Filtru(NARTOBJSUBUNIT, pe + " and (codgest is null or codgest = 0 ) ");
    FiltruClonaSubunit();
    // Comes last, when the monthly table and its clone already show the months of the new object.
    if (ArtObj1_DetailObj)
        ArtObj1_DetailObj->CompleteazaCampuriAdaugate();
}

void TArticoleDB::FiltruClonaSubunit()
{
    if (!NARTOBJSUBUNIT->Active())
        return;
    // Field 2 holds the subunit. With no row or an empty value the text takes 0, so the filter
    // reads "SUBUNITATE = 0" and does not break off after the equals sign.
    const String sub = NARTOBJSUBUNIT->IsEmpty() ? String("0") : NARTOBJSUBUNIT->Fields(2)->AsString();
    Filtru(NARTOBJSUBUNIT->Clone(), "CodObiect = " + IntToStr(ObiectCurent) + " and SUBUNITATE = " +
                                        (sub.isEmpty() ? String("0") : sub) + " AND CODGEST IS NOT NULL AND CODGEST > 0 ");
}

void TArticoleDB::FilterArtObj1TempTable(TDataSet *DataSet)
{
    // The month helper works on a temporary cursor of its own, which does not share the table's
    // filter and has to be limited to the current object as well.
    Filtru(DataSet, "CodObiect = " + IntToStr(ObiectCurent));
}

namespace
{
// The one-record source of a new monthly description: the earlier one when there is exactly one, else the later.
TDataSet *Sursa(TDataSet *DataSet1, TDataSet *DataSet2)
{
    if (DataSet1 && DataSet1->Active() && DataSet1->RecordCount() == 1)
        return DataSet1;
    if (DataSet2 && DataSet2->Active() && DataSet2->RecordCount() == 1)
        return DataSet2;
    return nullptr;
}
} // namespace

void TArticoleDB::DescriereLunaraNoua(TDataSet *DataSet1, TDataSet *DataSet2)
{
    TDataSet *s = Sursa(DataSet1, DataSet2);
    if (!s)
        return;
    if (NArtObj1->State() != dsEdit && NArtObj1->State() != dsInsert)
        NArtObj1->Edit();
    // The key, the year and the month identify the new row and must not come from the source. The
    // rest is copied by position, so both datasets need the same column order; fields 85 and 86
    // are left out as well.
    const int key = 0, an = 5, luna = 6;
    for (int i = 0; i < NArtObj1->FieldCount() && i < s->FieldCount(); ++i)
        if (i != key && i != an && i != luna && i != 85 && i != 86)
            NArtObj1->Fields(i)->SetValue(s->Fields(i)->Value());
}

void TArticoleDB::DescriereLunaraNouaNart1(TDataSet *DataSet1, TDataSet *DataSet2)
{
    TDataSet *s = Sursa(DataSet1, DataSet2);
    if (!s)
        return;
    if (NArt1->State() != dsEdit && NArt1->State() != dsInsert)
        NArt1->Edit();
    // Only these five fields are carried over, unlike the object's monthly row, where nearly the
    // whole row is copied.
    for (int i : {2, 3, 4, 5, 8})
        if (i < NArt1->FieldCount() && i < s->FieldCount())
            NArt1->Fields(i)->SetValue(s->Fields(i)->Value());
    // The new month changes the interval, so an open edit form that has an LPerioada label gets
    // the new caption.
    if (TComponent *f = NArt1->CurrentEditForm(); f && Art1_DetailObj)
        if (auto *l = dynamic_cast<TControl *>(f->FindComponent("LPerioada")))
            l->SetCaption(Art1_DetailObj->LabelInterval());
}

void TArticoleDB::DefaultListEmpty()
{
    if (!DefaultList)
        return;
    // The list holds plain pointers, so the records are freed one by one before Clear drops the
    // references to them.
    for (int i = 0; i < DefaultList->Count(); ++i)
        delete static_cast<TDefaultRec *>(DefaultList->Objects(i));
    DefaultList->Clear();
}

void TArticoleDB::DefaultListCreeaza()
{
    if (!DefaultList)
        DefaultList = new TStringList;
    DefaultListEmpty();
    // When the constant is off the list exists but is empty, so later code does not meet a null
    // list.
    if (!Constanta("PrelImpArt"))
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    q.SetSQLText("SELECT CODSUBUNIT FROM <OWNER>.NSUBUNIT WHERE CODSUBUNIT > 1");
    q.Open();
    const String sect = SectiuneImplicite();
    for (q.First(); !q.Eof(); q.Next())
    {
        auto *r = new TDefaultRec;
        r->CodSubunit = q.Fields(0)->AsLargeInt();
        const String sub = IntToStr(r->CodSubunit);
        // The subunit is part of the key: subunit 5 reads IOART_5 and GEST_5. A key that is not in
        // the file gives 0.
        r->TipIOImplicit = ReadIntWithDefault(sect, "IOART_" + sub, 0, "Defaults.Ini");
        r->GestImplicita = ReadIntWithDefault(sect, "GEST_" + sub, 0, "Defaults.Ini");
        DefaultList->AddObject(sub, r);
    }
}

// The way back from DefaultListCreeaza: the rows the user has edited refill the list and are saved
// under the same keys, so the next opening of the article table reads them as defaults. A closed
// table leaves the list empty and the file as it was.
void TArticoleDB::PreiaInDefaultList()
{
    if (!DefaultList)
        DefaultList = new TStringList;
    DefaultListEmpty();
    if (!NArtImplicite->Active())
        return;
    const String sect = SectiuneImplicite();
    for (NArtImplicite->Last(); !NArtImplicite->Bof(); NArtImplicite->Prior())
    {
        auto *r = new TDefaultRec;
        r->CodSubunit = NArtImplicite->Fields(2)->AsLargeInt();
        r->TipIOImplicit = NArtImplicite->Fields(3)->AsLargeInt();
        r->GestImplicita = NArtImplicite->Fields(4)->AsLargeInt();
        const String sub = IntToStr(r->CodSubunit);
        DefaultList->AddObject(sub, r);
        WriteDefaultInt(sect, "IOART_" + sub, int32_t(r->TipIOImplicit), "Defaults.Ini");
        WriteDefaultInt(sect, "GEST_" + sub, int32_t(r->GestImplicita), "Defaults.Ini");
        // The walk goes backwards, and record 1 is the last one to take; leaving here does not
        // depend on Prior setting Bof.
        if (NArtImplicite->RecNo() <= 1)
            break;
    }
}

namespace
{
String FaraAtribute()
{
    // The fixed text below stands in when the text module or its template is missing.
    if (TTextModule *m = FindTextModule("Ml"))
        if (m->FindTemplate("mlFaraAtribute"))
            return m->TextOf("mlFaraAtribute");
    return "...fara atribute...";
}
} // namespace

// Joins the object's attribute values in IndexLocal order, so "rosu" and "42" give "rosu 42". With
// no attributes, or with NAtrObj closed, it returns the text of FaraAtribute and sets AreAtribute
// to false.
String TArticoleDB::GetNumeObiect(int64_t CodObiect, bool &AreAtribute)
{
    AreAtribute = false;
    if (!NAtrObj->Active())
        return FaraAtribute().trimmed();
    TMemTable *k = NAtrObj->Clone();
    // Declared before the guard object, which keeps references to them, so they outlive its
    // destructor.
    const String index = k->IndexName(), filtru = k->Filter();
    const bool filtrat = k->Filtered();
    // the clone is shared: its filter and order come back whatever happens
    struct Restaurare
    {
        TMemTable *k;
        const String &index, &filtru;
        bool filtrat;
        ~Restaurare()
        {
            // The filter is switched off before its old text returns, and on again only if it was
            // on before.
            k->SetFiltered(false);
            k->SetFilter(filtru);
            k->SetFiltered(filtrat);
            k->SetIndexName(index);
        }
    } restaurare{k, index, filtru, filtrat};
    k->SetFiltered(false);
    k->SetFilter("CodObiect = " + IntToStr(CodObiect));
    k->SetFiltered(true);
    Index(k, "Cod_Ob_Index", "CodObiect;IndexLocal");
    k->SetIndexName("Cod_Ob_Index");
    AreAtribute = !k->IsEmpty();
    if (!AreAtribute)
        return FaraAtribute().trimmed();
    String r;
    for (k->First(); !k->Eof(); k->Next())
    {
        // A code without a row in NATRIB1 leaves v empty. Each value is added with a space in
        // front; the final trim removes the first one.
        String v;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText(" SELECT VALOARE FROM NATRIB1 WHERE CODVALATR = " + IntToStr(k->Fields(3)->AsLargeInt()));
        q.Open();
        if (!q.Eof())
            v = q.Fields(0)->AsString();
        r += " " + v;
    }
    return r.trimmed();
}

bool TArticoleDB::ArticolCuAtribute(int64_t CodArticol)
{
    if (!NArtAtr->Active())
        return false;
    // The search needs its own index and cursor; on a clone, the order and the current row of
    // NArtAtr stay as they are.
    TMemTable m(nullptr);
    m.CloneCursor(*NArtAtr, true);
    m.SetCachedUpdates(true);
    Index(&m, "CodArticol", "CodArticol");
    m.SetIndexName("CodArticol");
    return m.Locate("CodArticol", Variant(static_cast<long long>(CodArticol)));
}

String TArticoleDB::FiltruGrilaCautare() const
{
    // Each step may fail to find its object: no current view, no open search form or another kind
    // of grid all give an empty text. An exception ends the same way, and ConditieInactiv then
    // hides the inactive objects as if nothing had been typed.
    try
    {
        auto *props = dynamic_cast<TQlvDBDataViewProps *>(NArtTable->CurrentView());
        auto *form = props ? dynamic_cast<IQlvDBSearchForm *>(props->SearchForm()) : nullptr;
        if (auto *grid = form ? dynamic_cast<TQlvDBCustomGrid *>(form->SearchGrid()) : nullptr)
            return grid->ComposeFilter();
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("FiltruGrilaCautare");
    }
    return String();
}

void TArticoleDB::ViewMic_Obj_ArtCustomizeSqlText(TObject *)
{
    TQlvDBDataViewInfo *v = ViewMic_Obj_Art;
    v->AreColoaneSuplimentare = true;
    ConfigLuna();
    // a filter typed on the "Inactiv" column shows the inactive objects too
    const String inactiv = ConditieInactiv(FiltruGrilaCautare());

    // PROMOACTIVA is in the result even when the constant is off, as 0, so the columns stay the
    // same and ViewMic_Obj_ArtDrawACell can read it in either case.
    String promo = ", 0 AS PROMOACTIVA";
    // Counts the object's promotions in force on DataReferinta. One without PROMOPART rows is open
    // to all partners; one with such rows counts only if CodPart is among them.
    if (Constanta("ShowPromoActive"))
        promo = ", (SELECT COUNT(*) FROM <OWNER>.PROMO P INNER JOIN <OWNER>.PROMO1 P1 ON P1.CODPROMO = P.CODPROMO "
                "WHERE P1.CODOBIECT = OBJXXX.CODOBIECT AND TO_DATE('" +
                FormatDateTime("dd.mm.yyyy", DataReferinta) +
                "', 'DD.MM.YYYY') BETWEEN P.DATASTART AND P.DATASTOP AND (NOT EXISTS (SELECT 1 FROM <OWNER>.PROMOPART PP "
                "WHERE PP.CODPROMO = P.CODPROMO) OR EXISTS (SELECT 1 FROM <OWNER>.PROMOPART PP WHERE PP.CODPROMO = "
                "P.CODPROMO AND PP.CODPART = " + IntToStr(CodPart) + "))) AS PROMOACTIVA";

    String ext, joinExt;
    // The prefix keeps these columns apart from those of OBJXXX, so a column named MARCA comes out
    // as OBJEXT_MARCA. The join is added only when at least one column is asked for.
    for (const String &c : Coloane_NartObjExt)
        ext += (ext.isEmpty() ? ", " : ", ") + String("X.") + c + " AS OBJEXT_" + c;
    if (!ext.isEmpty())
    {
        ext += " ";
        joinExt = " LEFT OUTER JOIN <OWNER>.NARTOBJEXT X ON X.CODOBIECT = OBJXXX.CODOBIECT ";
    }

    String codAlt = ", (' ')" + SQL_Cast_AsVarchar() + " AS CodExtAlt";
    if (Constanta("CodExtAlt"))
        codAlt = ", (SELECT " + SQL_STRAGG3200("C.CODEXTERN") + " FROM <OWNER>.CODEXTALT C WHERE C.CODOBIECT = "
                 "OBJXXX.CODOBIECT)" + SQL_Cast_AsVarchar() + " AS CODEXTALT";

    String stoc, joinStoc;
    // A left join and not an inner one: the condition added further down also keeps rows of
    // TIPARTICOL '1', which need no stock, and an inner join would already have dropped them.
    if (DoarObiecteCuStoc)
    {
        stoc = ", OB_STOC.CODOBIECT AS CODOBIECTCUSTOC";
        joinStoc = " LEFT OUTER JOIN (SELECT DISTINCT NS.CODOBIECT FROM <OWNER>.NIRSTOC NS LEFT OUTER JOIN <OWNER>.NIR N "
                   "ON N.CODNIR = NS.CODNIR LEFT OUTER JOIN <OWNER>.NGEST G ON G.CODGEST = N.GEST LEFT OUTER JOIN "
                   "<OWNER>.TMP_IOART_LUNA IL ON IL.CODIOART = NS.CODIOART WHERE NS.REST <> 0 AND COALESCE(IL.MG, 0) <> 5 "
                   "AND COALESCE(G.TIP, 0) <> 4) OB_STOC ON OB_STOC.CODOBIECT = OBJXXX.CODOBIECT ";
    }
    const String tipSerie = ", (CASE WHEN COALESCE(OBJXXX.TIPSERIE, 0) = 0 THEN 'fara serie' WHEN OBJXXX.TIPSERIE = 1 "
                            "THEN 'serie pe bucata' WHEN OBJXXX.TIPSERIE = 2 THEN 'serie pe lot' END)" +
                            SQL_Cast_AsVarchar() + " AS STIPSERIE";

    // There are three levels. The innermost adds the computed columns, the middle one takes the
    // grid's filter and the outermost takes the selection flags. SQL does not let a WHERE use a
    // name defined in the same SELECT list, so columns such as PROMOACTIVA can be filtered only
    // from an outer level.
    String sql = "SELECT * FROM (\r\nSELECT * FROM (\r\nSELECT OBJXXX.*" + tipSerie + promo + ext + codAlt + stoc +
                 " FROM " + V_OBJ_ART(v) + " Objxxx " + joinStoc + joinExt + " WHERE " + inactiv +
                 " ) yyy <WHERE_FILTER> \r\n) XXX \r\nWHERE 1 = 1 ";
    if (Constanta("FacturabileOnly") && DoarFacturabile)
        sql += " AND COALESCE(NEFACTURABIL, 0) = 0 ";
    if (DoarCantaribile)
        sql += " AND COALESCE(CANTARIBIL, 0) = 1 ";
    if (DoarReturnabile)
        sql += " AND COALESCE(RETURNABIL, 0) = 1 ";
    if (Clasa > 0)
    {
        // the class and its subclasses: their identification codes begin with the class's own; the stored code
        // goes in quoted, so an apostrophe in it stays text
        const String ident = GetDenumire(Clasa, "CODCLASEA", "CODIDENT", "NCLASEA", nullptr);
        // Position 1 means "begins with": for the class code 02 the code 0205 is kept, while 1002
        // is not, because 02 is found there at position 3. A class without a code adds no
        // condition.
        if (!ident.isEmpty())
            sql += Quelvar_POSTGRES ? " AND strpos(CODIDENT, " + QuotedStr(ident) + ") = 1 "
                                    : " AND INSTRB(CODIDENT, " + QuotedStr(ident) + ") = 1 ";
    }
    // The same condition can come from either flag, but this one counts only when the constant
    // allows it.
    if (Constanta("UtilizareProdP") && DoarProduseProprii)
        sql += " AND PRODUSPROPRIU > 0 ";
    if (DoarComplexe)
        sql += " AND PRODUSPROPRIU > 0 ";
    // An article without attributes passes; of one with attributes, only the objects that have
    // some are listed.
    if (Constanta("ExclusFaraAtribute"))
        sql += " AND ((CUATRIBUTE = 0) OR(CUATRIBUTE <> 0 AND ATRIBUTE_OBIECT <> 0)) ";
    if (DoarArtStoc)
        sql += " AND COALESCE(TIPARTICOL, '0') = '0' ";
    if (DoarMF)
        sql += " AND COALESCE(TIPARTICOL, '0') = '2' ";
    if (DoarImbMF)
        sql += " AND " + SQL_ESTEIMBUNATATIREMIFIX("CONTSERVICIU") + " > 0 ";
    sql += FiltruTVA();
    // The list of dedicated classes limits the result only when it has rows; with an empty one the
    // IN below would match nothing.
    if (TKConst *k = NVLKConst(nullptr); k && k->ClaseADedicate && k->ClaseADedicate->Active() &&
                                         !k->ClaseADedicate->IsEmpty())
        sql += "\r\n AND COALESCE(CLASA,0) IN (SELECT CODCLASEA FROM TMP_CLASEADEDICATE)";
    if (DoarObiecteCuStoc)
        sql += " AND (TIPARTICOL = '1' OR COALESCE(CODOBIECTCUSTOC, 0) <> 0) ";
    if (DoarServiciiPostVanz)
        sql += " AND CODOBIECT IN (SELECT DISTINCT CODOBIECT FROM <OWNER>.SERVPOST)";
    // the list reads in name order
    v->SQL()->SetText(sql + " ORDER BY DENOBIECT, CODOBIECT");
    // The selection flags and the inactive condition are left out here, so a record already chosen
    // is found even when the list would hide it.
    v->SQLFilteredByPK()->SetText("SELECT * FROM " + V_OBJ_ART(nullptr) + " A_PG WHERE CODARTICOL = <pk_code> ");
}

String TArticoleDB::ConditieInactiv(const String &FiltruGrila)
{
    // The word is looked for anywhere in the filter, in any case of letters. The text goes
    // straight after WHERE, so "1 = 1" is needed to keep the statement whole when nothing is to be
    // hidden.
    return UpperCase(FiltruGrila).contains("INACTIV") ? String("1 = 1") : String("COALESCE(INACTIV, 0) = 0");
}

String TArticoleDB::FiltruTVA()
{
    // Only -1 means no rate; 0 is a real rate and limits the list to PROCTVA = 0.
    if (g_ProcTVADoc == -1)
        return String();
    // FormatFloat writes the decimal sign of the local settings: 5.5 may come out as "5,5", which
    // SQL would not read as one number, so the comma becomes a point.
    return " AND PROCTVA = " + StringReplace(FormatFloat("0.##", g_ProcTVADoc), ",", ".", {rfReplaceAll});
}

TQlvDBModule *TArticoleDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TArticoleDB(AOwner, UseSQLConnection);
}

namespace
{
// Null when the sender is not an open dataset or lacks the column. Valoare turns that into 0, so
// the drawing handlers work on views without these columns.
TField *Camp(TObject *Sender, const char *Nume)
{
    auto *d = dynamic_cast<TDataSet *>(Sender);
    return d && d->Active() ? d->FindField(Nume) : nullptr;
}

int Valoare(TField *f)
{
    return f ? f->AsInteger() : 0;
}

// TColor keeps blue in the high byte and red in the low one: 0x80C27C is red 7C, green C2, blue
// 80, and 0x80AFFF is red FF, green AF, blue 80.
const TColor VerdePromotie = TColor(0x80C27C), PortocaliuBlocat = TColor(0x80AFFF);

void Blocat(TCanvas *c)
{
    c->Brush()->SetColor(clBlack);
    c->Font()->SetColor(clSilver);
}

void Promotie(TCanvas *c)
{
    c->Brush()->SetColor(VerdePromotie);
    c->Font()->SetColor(clBlack);
}

void Culoare(TObject *Sender, TCanvas *c)
{
    // A value of 0 or less leaves the brush as the grid set it, so 0 means no colour here and not
    // black.
    if (const int v = Valoare(Camp(Sender, "Culoare")); v > 0)
        c->Brush()->SetColor(TColor(v));
}
} // namespace

void TArticoleDB::ViewMareDrawACell(TObject *Sender, TCanvas *Canvas, int DataCol)
{
    if (!Canvas)
        return;
    // The row's colour goes first, so that the promotion can paint over it in the first column.
    Culoare(Sender, Canvas);
    if (DataCol == 0 && Valoare(Camp(Sender, "Promotie")) == 1)
        Promotie(Canvas);
}

void TArticoleDB::ViewMicNartDrawACell(TObject *Sender, TCanvas *Canvas, int)
{
    if (!Canvas)
        return;
    // One state wins for the whole row: blocked with 1 or 4, then promotion, and only then the
    // row's own colour.
    const int b = Valoare(Camp(Sender, "Blocat"));
    if (b == 1 || b == 4)
        Blocat(Canvas);
    else if (Valoare(Camp(Sender, "Promotie")) == 1)
        Promotie(Canvas);
    else
        Culoare(Sender, Canvas);
}

void TArticoleDB::ViewMicNartDrawTreeIcon(TObject *Sender, TCanvas *Canvas)
{
    if (!Canvas)
        return;
    if (TField *b = Camp(Sender, "Blocat"))
    {
        if (b->AsInteger() == 1 || b->AsInteger() == 4)
            Blocat(Canvas);
    }
    else if (Valoare(Camp(Sender, "Promotie")) == 1)
        Promotie(Canvas);
}

void TArticoleDB::ViewMic_Obj_ArtDrawACell(TObject *Sender, TCanvas *Canvas, int DataCol)
{
    if (!Canvas)
        return;
    // The row's colour is already on the canvas, and the states below paint over it. The first
    // column shows blocked before promotion; the others change only for Blocat 4, and then just
    // the background. PromoActiva is a count from the query, so it is tested for 1 or more, while
    // Promotie is compared with 1.
    Culoare(Sender, Canvas);
    const int b = Valoare(Camp(Sender, "Blocat"));
    if (DataCol == 0)
    {
        if (b == 1 || b == 4)
            Blocat(Canvas);
        else if (Valoare(Camp(Sender, "Promotie")) == 1 || Valoare(Camp(Sender, "PromoActiva")) >= 1)
            Promotie(Canvas);
    }
    else if (b == 4)
        Canvas->Brush()->SetColor(PortocaliuBlocat);
}

void TArticoleDB::ViewMicNartObjDrawACell(TObject *Sender, TCanvas *Canvas, int)
{
    if (Canvas)
        Culoare(Sender, Canvas);
}

void TArticoleDB::DoBeforeRefreshView(TObject *)
{
    if (!Constanta("ManualRefreshNart"))
        return;
    TQlvSQLConnection *c = NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    if (!c)
        return;
    if (QlvDBTablesHooks().HourGlass)
        QlvDBTablesHooks().HourGlass(true);
    // The delete runs in an autonomous transaction, so its COMMIT does not end a transaction
    // already open on the connection. A failure is swallowed, because the refresh can go on
    // without it.
    try
    {
        c->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\r\nBEGIN DELETE LUNA_RECORDS_FLAGS \r\n WHERE USERID =" +
                         IntToStr(g_UserID(c)) + "; COMMIT; END;");
    }
    catch (...)
    {
        // the copies are then rebuilt on their own schedule
    }
    // Reached after a failure too, as the catch above lets no exception pass, so the hourglass
    // does not stay on.
    if (QlvDBTablesHooks().HourGlass)
        QlvDBTablesHooks().HourGlass(false);
}
