// Management units: data module, lookup views and facts about a unit.
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"

#include "documents/DeschideDoc.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/rtl/Classes.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <set>

// Edits management units with their addresses, locations, monthly descriptions and extension
// fields, and writes the SQL of the lookups that offer units elsewhere. The constructor wires
// tables and views to handlers; each generated lookup asks Make_Sql_View for its text again on
// customizing, so filters such as CodClasaGest, CodFisaSup and DoarGestSubunit must be set before
// it opens. The monthly rows in NGest1 are tracked by NGest_DetailObj, which lives only while
// NGest1 is open and which the save check depends on. After a save or a delete the cached unit
// lists are reset. The free functions at the end query single facts about a unit.
TDBGest *DBGest = nullptr;

namespace
{
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    // The cast gives null for a connection of another class, and NVLConnection then settles which
    // connection is used.
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

void Mesaj(const String &Msg, const String &Titlu, qlvdata::TMsgDlgKind Kind)
{
    qlvdata::ShowMessage(Msg, Titlu, Kind);
}

// Takes the master from the module, so GestTable must be created before the first call.
TQlvDBDetailTable *Detail(TDBGest *m, const char *name, const char *table, const char *key)
{
    auto *t = new TQlvDBDetailTable(m);
    t->SetName(name);
    t->SetTableName(table);
    t->UpdateOptions().KeyFields = key;
    t->SetCachedUpdates(true);
    t->SetMasterTable(m->GestTable);
    return t;
}

TQlvDBDataViewInfo *View(TDBGest *m, TQlvDBTable *t, const char *name, const String &caption, const String &sql)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(name);
    v->SetCaption(caption);
    v->Package = "PKG_NOMGEST";
    v->PermissionName = "GESTIUNI";
    v->ViewMode = vmQuery;
    v->SQL()->SetText(sql);
    v->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    v->SetTable(t);
    // Only views over GestTable get the unit card as their editor; a view over another table, such
    // as the locations, is left without one.
    if (t == m->GestTable)
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    return v;
}

String Cod(int64_t v)
{
    return IntToStr(v);
}

// The class filter on the statement's unit alias; empty without a class.
String FiltruClasa(int32_t Clasa, const String &Alias)
{
    if (Clasa <= 0)
        return String();
    // For class 5 and alias G this gives " AND (G.CODCLASA = 5 OR G.CODGEST = 0)". The leading AND
    // means it can only follow another condition, and unit 0 passes whatever the class.
    return " AND (" + Alias + ".CODCLASA = " + Cod(Clasa) + " OR " + Alias + ".CODGEST = 0)";
}

String FiltruDedicat(const String &Alias)
{
    // A unit must be both dedicated and in a valid subunit; unit 0 is exempt from both. The outer
    // parentheses let callers join the result with AND without the OR leaking out.
    return "((" + SQL_GESTIUNE_DEDICATA(Alias + ".CODGEST") + " = 1 AND " +
           SQL_SUBUNITATEDOC_VALIDA(Alias + ".CODSUBUNIT") + " = 1) OR " + Alias + ".CODGEST = 0)";
}

String FiltruSubunitate(const String &Alias)
{
    // Looser than FiltruDedicat: the subunit must be valid, but the unit need not be dedicated.
    return "(" + SQL_SUBUNITATEDOC_VALIDA(Alias + ".CODSUBUNIT") + " = 1 OR " + Alias + ".CODGEST = 0)";
}

String Activ(const String &Alias)
{
    // A null INACTIV counts as active.
    return "COALESCE(" + Alias + ".INACTIV, 0) = 0";
}
} // namespace

TDBGest::TDBGest(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBGest");
    GestTable = new TQlvDBMasterTable(this);
    GestTable->SetName("GestTable");
    GestTable->SetTableName("TMP_NGEST");
    GestTable->UpdateOptions().KeyFields = "CODGEST";
    GestTable->SetClearTempsName("EMPTY_TEMPTABLES");
    GestTable->SetCachedUpdates(true);
    GestTable->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    LocatiiTable = new TQlvDBMasterTable(this);
    LocatiiTable->SetName("LocatiiTable");
    LocatiiTable->SetTableName("TMP_NLOCATII");
    LocatiiTable->UpdateOptions().KeyFields = "CODLOCATIE";

    NAgenda = Detail(this, "NAgenda", "TMP_NAGENDA", "CODAGENDA");
    NLocatii = Detail(this, "NLocatii", "TMP_LOCATIIGEST", "CODLOCATIEGEST");
    NLocatii->SetAutoNumberingFieldName("IndexLocal");
    NLocatii->SetAutoNumbering(true);
    NGest1 = Detail(this, "NGest1", "TMP_NGEST1", "CODNGEST1");
    NGESTEXT = Detail(this, "NGESTEXT", "TMP_NGESTEXT", "CODNGESTEXT");
    NGESTEXT->OnNewRecord = [this](TDataSet *d) { NGESTEXTNewRecord(d); };
    // Without a live connection the extension fields are not refreshed, but the module is still
    // built.
    if (TQlvSQLConnection *c = ModuleConn(this); c && c->Connected())
    {
        // the user's own fields of management units (document type 506), brought up to date before the tables open
        TStringList tipuri;
        tipuri.Add("506");
        checkStructExtensieForTipDocs(&tipuri, c);
        qlvtools::CallProc("PKG_NOMGEST.TMP_EXT", {}, c);
    }

    ViewMare = View(this, GestTable, "ViewMare", "Gestiuni", "select * from  <OWNER>.v_ngest  <where_filter>");
    ViewMare->Detailed = true;
    // Lets one unit be read by its code, apart from the filter used for the whole list.
    ViewMare->SQLFilteredByPK()->SetText("select * from <OWNER>.v_ngest where codgest = <pk_code>");
    ViewMic = View(this, GestTable, "ViewMic", "Gestiuni", String());
    ViewMicAllGest = View(this, GestTable, "ViewMicAllGest", "Gestiuni", String());
    ViewMicHolding = View(this, GestTable, "ViewMicHolding", "Gestiuni", String());
    ViewMicConsumatori = View(this, GestTable, "ViewMicConsumatori", "Gestiuni", String());
    ViewMicProductie = View(this, GestTable, "ViewMicProductie", "Gestiuni de productie", String());
    ViewMicProductieUser = View(this, GestTable, "ViewMicProductieUser", "Gestiuni de productie", String());
    // These views share one generator. Each handler captures its own v by copy, since the loop
    // variable is gone by the time the handler runs.
    for (TQlvDBDataViewInfo *v :
         {ViewMic, ViewMicAllGest, ViewMicHolding, ViewMicConsumatori, ViewMicProductie, ViewMicProductieUser})
    {
        v->GetViewClosed = true;
        v->InfoDecodeTable = "NGEST";
        v->OnCustomizeSqlText = [this, v](TObject *) { Make_Sql_View(v); };
    }
    for (TQlvDBDataViewInfo *v : {ViewMicAllGest, ViewMicHolding})
        v->AfterFilterApplied = [](TDataSet *d)
        {
            // When the cursor rests on unit 0 after filtering, it moves to the principal unit,
            // provided one is set. A cursor on any other unit is left where it is.
            if (d && d->Active() && !d->IsEmpty() && d->Fields(0)->AsLargeInt() == 0 && g_GestPrincipala != 0)
                d->Locate("CODGEST", Variant(static_cast<long long>(g_GestPrincipala)));
        };
    ViewMicLocatiiFixe = View(this, LocatiiTable, "ViewMicLocatiiFixe", "Locatii",
                              "SELECT * FROM <OWNER>.NLOCATII WHERE CODLOCATIE = 0 or COALESCE(TIPLOCATIE, 0) = 0");
    // Replaces the package that View() set for units; the permission name stays GESTIUNI.
    ViewMicLocatiiFixe->Package = "PKG_NOMLOCATII";
    ViewMicLocatiiFixe->InfoDecodeTable = "NLOCATII";

    GestTable->OnNewRecord = [this](TDataSet *d) { GestTableNewRecord(d); };
    GestTable->OnValidatePost = [this](TObject *s, bool &c) { GestTableValidatePost(s, c); };
    GestTable->BeforeNetDelete = [this](TObject *s) { GestTableBeforeNetDelete(s); };
    // Keeps the name in aGest before the post is sent, while the edited record can still be read.
    GestTable->BeforeNetPost = [this](TObject *) { aGest = GestTable->FieldByName("DEN_GEST")->AsString(); };
    GestTable->AfterNetPost = [this](TObject *s) { GestTableAfterNetPost(s); };
    // Code 0 resets the cached lists without refreshing a single entry, which suits a unit that is
    // gone.
    GestTable->AfterNetDelete = [this](TObject *) { ResetCache(0); };
    GestTable->AfterNetEdit = [this](TObject *)
    {
        // The highest index comes from the database for the unit being edited, not from the loaded
        // detail rows. A newly appended unit starts from 0 in AfterNetAppend instead.
        LastIndexLocal = int32_t(SQLNumar(ModuleConn(this), "SELECT MAX(INDEXLOCAL) FROM <OWNER>.NLOCATII WHERE CODGEST = :g",
                                       [this](TQlvDBSQLTable &q)
                                       { q.ParamByName("g").SetAsLargeInt(GestTable->MasterRecord()); }));
        if (NGest_DetailObj)
            NGest_DetailObj->CompleteazaCampuriAdaugate();
    };
    GestTable->AfterNetAppend = [this](TObject *) { LastIndexLocal = 0; };
    // Column 1 is overwritten on each post, whatever value the row held.
    NAgenda->BeforePost = [](TDataSet *d) { d->Fields(1)->SetAsInteger(6); };
    for (TQlvDBDetailTable *t : {NLocatii, NGest1})
        t->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    NLocatii->AfterOpen = [](TDataSet *d)
    {
        if (d->IndexDefs().IndexOf("IndexLocal") < 0)
            d->IndexDefs().Add("IndexLocal", "IndexLocal");
        d->SetIndexName("IndexLocal");
    };
    NGest1->AfterOpen = [this](TDataSet *d)
    {
        // The helper is rebuilt on each open and dropped on close, so it is null while NGest1 is
        // closed; handlers that can run then must test it first. Columns 3 and 8, registered here,
        // are the ones DescriereNoua checks against the account list.
        IndexAnLuna(d, NGest1->Clone());
        NGest_DetailObj = std::make_unique<TDetailAnLuna>(NGest1);
        NGest_DetailObj->AddDirty({3, 8}, {7, 7});
        NGest_DetailObj->OnAddNewMonthRecord = [this](TDataSet *a, TDataSet *b) { DescriereNoua(a, b); };
    };
    NGest1->AfterClose = [this](TDataSet *) { NGest_DetailObj.reset(); };
    NGest1->OnNewRecord = [this](TDataSet *d) { NGest1NewRecord(d); };
    NGest1->AfterPost = [this](TDataSet *)
    {
        if (NGest_DetailObj)
            NGest_DetailObj->CompleteazaCampuriAdaugate();
    };
    // the user's own production unit is looked up when its view opens
    for (TQlvDBDataViewInfo *v : {ViewMic, ViewMicAllGest, ViewMicHolding, ViewMicConsumatori, ViewMicProductie})
        Make_Sql_View(v);
}

TDBGest::~TDBGest() = default;

void TDBGest::NGESTEXTNewRecord(TDataSet *DataSet)
{
    // The extension row takes its unit code from the master's current row, so the master must
    // already stand on the right unit.
    DataSet->FieldByName("CODGEST")->SetAsLargeInt(GestTable->FieldByName("CODGEST")->AsLargeInt());
}

TQlvDBModule *TDBGest::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBGest(AOwner, UseSQLConnection);
}

void TDBGest::ShowRecord(int64_t Cod, const String &)
{
    DeschideEditForm(nullptr, Cod, 506);
}

void TDBGest::GestTableNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName("CODSUBUNIT")->SetAsLargeInt(GetSubunitateDoc(-1, false));
    // A Tip below 1 is stored as 0. With Tip = 2 the new unit meets the condition that the
    // production lookups put on A.Tip.
    DataSet->FieldByName("TIP")->SetAsInteger(Tip >= 1 ? Tip : 0);
    DataSet->Fields(8)->SetAsInteger(0);
    DataSet->FieldByName("ORASTART")->SetAsDateTime(EncodeDate(1900, 1, 1));
    // Gives the new unit a first monthly row, filled by NGest1NewRecord, because
    // GestTableValidatePost refuses a unit with no description valid in the working month. With
    // NGest1 closed no row is added.
    if (NGest1->Active())
    {
        NGest1->Append();
        NGest1->Post();
    }
}

void TDBGest::NGest1NewRecord(TDataSet *DataSet)
{
    const TAnLuna l = fg_AnLuna_Lucru();
    if (GestTable->Active())
        DataSet->Fields(1)->SetValue(GestTable->FieldByName("CODGEST")->Value());
    // These columns start at 0 rather than null. DescriereNoua may later replace them with the
    // values of a neighbouring month.
    for (int i : {2, 3, 8})
        DataSet->Fields(i)->SetAsInteger(0);
    IncepeRandLunar(DataSet->FieldByName("AnStart"), DataSet->FieldByName("LunaStart"), NGest_DetailObj.get(), l);
}

void TDBGest::DescriereNoua(TDataSet *Prior, TDataSet *Next)
{
    // The earlier description is preferred and the later one is the fallback. Each counts only
    // when it holds exactly one record; if neither does, the new row keeps its initial values.
    TDataSet *src = Prior && Prior->RecordCount() == 1 ? Prior : Next && Next->RecordCount() == 1 ? Next : nullptr;
    if (!src)
        return;
    src->First();
    // Uses the account list in ConturiCard when there is one. Otherwise it opens its own, held in
    // FConturiImplicit so that the raw pointer stays valid, and read afresh on each call.
    TDataSet *conturi = ConturiCard;
    if (!conturi)
    {
        FConturiImplicit = std::make_unique<TQlvDBSQLTable>(nullptr);
        FConturiImplicit->SetConnection(ModuleConn(this));
        FConturiImplicit->SetSQLText("SELECT CODCONT, ACTIV FROM <OWNER>.v_ncont_ext");
        FConturiImplicit->Open();
        conturi = FConturiImplicit.get();
    }
    auto contActiv = [conturi](const Variant &v)
    {
        // An account passes only if it is not null, is found in the list and has Activ above 0.
        // Locate moves the cursor of the list, including a shared ConturiCard.
        return !v.IsNull() && conturi->Locate("CodCont", v) && conturi->FieldByName("Activ")->AsInteger() > 0;
    };
    // Positions the new row must keep for itself; position 1, for one, holds the unit's code.
    // Copying goes by position, so a column inserted in the table's field order shifts these
    // numbers and the 3 and 8 tested below.
    static const std::set<int> faraCopie = {0, 1, 10, 11, 15, 16};
    TryToEdit(NGest1);
    for (int i = 0; i < NGest1->FieldCount() && i < src->FieldCount(); ++i)
    {
        if (faraCopie.count(i))
            continue;
        const Variant v = src->Fields(i)->Value();
        if (i == 3 || i == 8)
        {
            // An account no longer active is not carried into the new month; the column keeps what
            // the new row already has.
            if (contActiv(v))
                NGest1->Fields(i)->SetValue(v);
        }
        else
            NGest1->Fields(i)->SetValue(v);
    }
    TryToPost(NGest1);
}

void TDBGest::GestTableValidatePost(TObject *, bool &CanPost)
{
    TQlvDBMasterTable *t = GestTable;
    // Refusal is the default, so each early return below blocks the save; only the last line
    // allows it.
    CanPost = false;
    // Codes 0 and 1, and an empty field, become 2. This comes before sub is read, so the duplicate
    // search uses the corrected subunit.
    if (t->FieldByName("CODSUBUNIT")->AsLargeInt() < 2)
        t->FieldByName("CODSUBUNIT")->SetAsInteger(2);
    if (!TestAsString(t->FieldByName("DEN_GEST"), String(), "Introdu denumire gestiune", nullptr) ||
        !TestAsInteger(t->FieldByName("CODSUBUNIT"), 0, "Introdu subunitatea", nullptr))
        return;
    TQlvSQLConnection *c = ModuleConn(this);
    const int64_t cod = t->FieldByName("CODGEST")->AsLargeInt(), sub = t->FieldByName("CODSUBUNIT")->AsLargeInt();
    // Counts other units of the same subunit with the same value. Leaving out the unit's own code
    // lets an unchanged unit be saved again. camp goes into the SQL text itself, so it must stay a
    // fixed column name, while the values are bound as parameters.
    auto repetat = [&](const char *camp)
    {
        const String v = t->FieldByName(camp)->AsString();
        return SQLNumar(c,
                     "SELECT COUNT(*) FROM <OWNER>.NGEST WHERE " + String(camp) +
                         " = :v AND CODSUBUNIT = :s AND CODGEST <> :g",
                     [&](TQlvDBSQLTable &q)
                     {
                         q.ParamByName("v").SetAsString(v);
                         q.ParamByName("s").SetAsLargeInt(sub);
                         q.ParamByName("g").SetAsLargeInt(cod);
                     }) > 0;
    };
    if (repetat("DEN_GEST"))
    {
        Mesaj("Exista deja in baza de date o gestiune cu acelasi nume la aceeasi subunitate", "Eroare",
              qlvdata::TMsgDlgKind::Error);
        return;
    }
    // An empty symbol is not compared, so many units may go without one.
    if (!t->FieldByName("SIMBOL")->AsString().isEmpty() && repetat("SIMBOL"))
    {
        Mesaj("Exista deja in baza de date o gestiune cu acelasi simbol la aceeasi subunitate", "Eroare",
              qlvdata::TMsgDlgKind::Error);
        return;
    }
    if (NLocatii->Active() && (NLocatii->State() == dsEdit || NLocatii->State() == dsInsert))
        NLocatii->Post();
    // Posting the pending monthly row fires AfterPost, which updates NGest_DetailObj before its
    // current start is read below.
    if (NGest1->Active() && (NGest1->State() == dsEdit || NGest1->State() == dsInsert))
        NGest1->Post();
    // A closed NGest1 has no helper object and is refused just like a unit with no description for
    // the working month.
    if (!NGest_DetailObj || (NGest_DetailObj->AnStartCurent == 0 && NGest_DetailObj->LunaStartCurenta == 0))
    {
        Mesaj("Nu exista nici o descriere valabila pe luna de lucru", "Eroare", qlvdata::TMsgDlgKind::Error);
        return;
    }
    // Year and month become one number, so 2024 and 3 give 2024 * 12 + 3 = 24291, and a row
    // matches only when both agree.
    const int32_t start = NGest_DetailObj->AnStartCurent * 12 + NGest_DetailObj->LunaStartCurenta;
    TMemTable k;
    // The scan runs on a clone, which leaves the cursor of NGest1 on the user's row.
    k.CloneCursor(*NGest1, true);
    for (k.First(); !k.Eof(); k.Next())
        if (k.FieldByName("AnStart")->AsInteger() * 12 + k.FieldByName("LunaStart")->AsInteger() == start)
            NGest_DetailObj->DirtyGetCurrent(&k);
    CanPost = true;
}

void TDBGest::ResetCache(int64_t Cod)
{
    // Does nothing when no constants object is available. A nonzero Cod refreshes that unit's
    // entry before the lists are reset.
    if (TKConst *k = NVLKConst(nullptr))
    {
        if (Cod != 0)
            k->UpdateGlobalNestColl(10, Cod);
        k->ResetNGEST();
        k->ResetNGESTMaster();
    }
}

void TDBGest::GestTableAfterNetPost(TObject *)
{
    // LastRecId wins when it is positive; otherwise the code is that of the master record being
    // edited.
    const int64_t cod = GestTable->LastRecId() > 0 ? GestTable->LastRecId() : GestTable->MasterRecord();
    if (TKConst *k = NVLKConst(nullptr))
        k->UpdateGlobalNestColl(10, cod);
    ResetCache(0);
    // When a list is supplied, it collects the code of each saved unit as text.
    if (ListaGestiuni)
        ListaGestiuni->Add(IntToStr(cod));
    ResetTextFromServer("NGest", cod);
}

void TDBGest::GestTableBeforeNetDelete(TObject *)
{
    TDataSet *v = GestTable->CurrentViewDataset();
    // Takes the unit under the cursor of the current view; when the view is closed or empty, the
    // master record's code is used.
    const int64_t cod = v && v->Active() && !v->IsEmpty() ? v->FieldByName("CODGEST")->AsLargeInt()
                                                          : GestTable->MasterRecord();
    struct Folosire
    {
        const char *sql, *mesaj;
    };
    static const Folosire folosiri[] = {
        {"SELECT COUNT(*) FROM <OWNER>.Inventar WHERE Gestiune = :g",
         "Gestiunea este implicata in invenatare ##Stergere imposibila"},
        {"SELECT COUNT(*) FROM <OWNER>.comanda WHERE CodGest = :g",
         "Gestiunea este implicata in comenzi##Stergere imposibila !``"},
        {"SELECT COUNT(*) FROM <OWNER>.iesiri WHERE CodGestProd = :g",
         "Gestiunea este implicata in iesiri##Stergere imposibila !``"},
        {"SELECT COUNT(*) FROM <OWNER>.intrari WHERE CodGestProd = :g",
         "Gestiunea este implicata in intrari##Stergere imposibila !``"}};
    // The tables are tried in order and the first use found stops the delete: a unit present in
    // both inventory and orders is reported only for inventory. Abort raises the silent exception,
    // so the message above it is all the user sees.
    for (const Folosire &f : folosiri)
        if (SQLNumar(ModuleConn(this), f.sql, [cod](TQlvDBSQLTable &q) { q.ParamByName("g").SetAsLargeInt(cod); }) > 0)
        {
            Mesaj(f.mesaj, "Informatie", qlvdata::TMsgDlgKind::Information);
            Abort();
        }
}

// Writes the SQL of one lookup from the module's current filters and the session's constants. The
// lambdas build the shared pieces, and the chain at the end picks the combination for each view; a
// view outside the chain keeps its text.
void TDBGest::Make_Sql_View(TQlvDBDataViewInfo *V)
{
    const String CR("\n");
    TKConst *k = NVLKConst(nullptr);
    const bool holding = k && k->K_Holding && k->K_Holding->AsBoolean();
    const String clasaA = FiltruClasa(CodClasaGest, "A");
    // kind A and its relatives: units grouped with their address locality; a unit counted twice drops out
    auto felA = [&](const String &Filtru, bool JoinPG, bool Productie, bool FaraOre)
    {
        String inner = "SELECT A.CODGEST, A.DEN_GEST, A.SIMBOL, A.CODACTIVIT, A.CODCATPRET, B.CODLOCALIT, ";
        // Each column added for one variant here must also appear in the GROUP BY below, under the
        // same test, or the database rejects the statement.
        if (!Productie)
            inner += "A.CODSUBUNIT, ";
        inner += "SUB.DEN_SUBUNIT, CAT.TIP TIPCATPRET, A.OBS OBS_GEST, ";
        if (Productie)
            inner += "COALESCE(A.COEFCHELTMAT, 0) COEFCHELTMAT, COALESCE(A.COEFCHELTMAN, 0) COEFCHELTMAN, "
                     "COALESCE(A.OreSchimb, 0) OreSchimb, COALESCE(A.NrSchimburi, 0) NrSchimburi, ";
        inner += "COUNT(*) NRINREG" + CR + "FROM <OWNER>.NGEST A" + CR;
        // Here dedication, subunit validity and activity are checked in the join with the
        // set-returning function, so the caller's filter need not repeat them.
        if (JoinPG)
            inner += "INNER JOIN <OWNER>.fnc_gestiune_dedicata_sub() D ON D.ngcodgest = A.CODGEST AND "
                     "((D.ngnrgd = 1 AND D.codsubvalid = 1) OR D.ngcodgest = 0) AND " +
                     Activ("A") + CR;
        // The outer joins keep units with no address, price category or subunit. A unit without an
        // address still yields one row, so NRINREG is 1 and it stays in the list; two addresses in
        // the same locality give 2, and the final WHERE drops that group.
        inner += "LEFT OUTER JOIN <OWNER>.NAGENDA B ON B.CODGEST = A.CODGEST" + CR +
                 "LEFT OUTER JOIN <OWNER>.NCATPRET CAT ON CAT.CODCATPRET = A.CODCATPRET" + CR +
                 "LEFT OUTER JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = A.CODSUBUNIT" + CR + Filtru + CR +
                 "GROUP BY A.CODGEST, A.DEN_GEST, A.SIMBOL, A.CODACTIVIT, A.CODCATPRET, B.CODLOCALIT, " +
                 (Productie ? String() : String("A.CODSUBUNIT, ")) + "SUB.DEN_SUBUNIT, CAT.TIP, A.OBS" +
                 (Productie ? String(", COALESCE(A.COEFCHELTMAT, 0), COALESCE(A.COEFCHELTMAN, 0), "
                                     "COALESCE(A.OreSchimb, 0), COALESCE(A.NrSchimburi, 0)")
                            : String());
        String cols = "G.CODGEST, G.DEN_GEST, ";
        // FaraOre only hides OreSchimb from the outer list; the inner select still computes and
        // groups by it.
        if (Productie && !FaraOre)
            cols += "G.OreSchimb, ";
        if (Productie)
            cols += "G.NrSchimburi, ";
        cols += "G.SIMBOL, G.CODACTIVIT, T2.DEN_LOCALIT, T3.DEN_JUDET, T3.SIMBAUTO, T4.DEN_ACTIVIT, ";
        if (!Productie)
            cols += "G.CODLOCALIT, G.CODSUBUNIT, ";
        cols += "G.CODCATPRET, G.DEN_SUBUNIT, G.TIPCATPRET, ";
        if (Productie)
            cols += "G.COEFCHELTMAT, G.COEFCHELTMAN, ";
        cols += "G.OBS_GEST";
        // Outside production a missing code is looked up as 0, so it can match a record 0 of the
        // nomenclature. In the production variant the null stays null and the joined names come
        // out empty.
        const String on = Productie ? String("G.CODLOCALIT") : String("COALESCE(G.CODLOCALIT, 0)");
        const String onAct = Productie ? String("G.CODACTIVIT") : String("COALESCE(G.CODACTIVIT, 0)");
        const String onJud = Productie ? String("T2.CODJUDET") : String("COALESCE(T2.CODJUDET, 0)");
        return "SELECT " + cols + " FROM (" + CR + inner + CR + ") G" + CR +
               "LEFT OUTER JOIN <OWNER>.NLOCALIT T2 ON T2.CODLOCALIT = " + on + CR +
               "LEFT OUTER JOIN <OWNER>.NJUDET T3 ON T3.CODJUDET = " + onJud + CR +
               "LEFT OUTER JOIN <OWNER>.NACTIVIT T4 ON T4.CODACTIVIT = " + onAct + CR + "WHERE G.NRINREG = 1";
    };
    auto kindA = [&]()
    {
        // On PostgreSQL the join inside felA already checks dedication and activity, leaving only
        // the subunit and class here. Elsewhere the same rules all go in the WHERE.
        if (Quelvar_POSTGRES)
            return felA("WHERE " + FiltruSubunitate("A") + clasaA, true, false, false);
        return felA("WHERE " + FiltruDedicat("A") + clasaA + " AND " + Activ("A"), false, false, false);
    };
    auto kindE = [&](bool FaraOre)
    {
        // Keeps units with Tip 2, plus unit 0 whatever its Tip. The parentheses are needed because
        // further AND conditions follow the OR.
        return felA(" WHERE (A.Tip = 2 or A.CodGest = 0) AND " + FiltruDedicat("A") + clasaA + " AND " + Activ("A"),
                    false, true, FaraOre);
    };
    // The search's filter goes on the outer select: the text ends in a WHERE of its own.
    auto keyed = [&](const String &s, const String &where)
    {
        // Wrapping the select lets the filter name its output columns, such as DEN_LOCALIT,
        // without knowing the inner aliases.
        V->SQL()->SetText("SELECT * FROM (" + s + ") X " + where);
        V->SQLFilteredByPK()->SetText("SELECT * FROM (" + s + ") X WHERE CodGest = <pk_code>");
    };

    if (V == ViewMic)
    {
        keyed(kindA(), "<where_filter>");
        V->SQLFiltered = true;
    }
    else if (V == ViewMicAllGest)
    {
        V->SQLFiltered = false;
        // In a holding this view uses the same select as ViewMic, but without the slot for the
        // search filter.
        if (holding)
            V->SQL()->SetText(kindA());
        else
        {
            String w = "WHERE " + Activ("G") + FiltruClasa(CodClasaGest, "G");
            // With the session on subunit 1 the dedication filter applies. On another one, say 3,
            // the text becomes " AND S.CODSUBUNIT = 3", which has no exemption for unit 0.
            if (DoarGestSubunit)
                w += g_Subunitate() == 1 ? " AND " + FiltruDedicat("G")
                                         : " AND S.CODSUBUNIT = " + Cod(g_Subunitate());
            V->SQL()->SetText("SELECT G.CODGEST, G.DEN_GEST, G.SIMBOL, G.CODSUBUNIT, A.CodLOCALIT, L.DEN_LOCALIT, "
                              "S.DEN_SUBUNIT, G.OBS OBS_GEST" +
                              CR + "FROM <OWNER>.NGEST G" + CR +
                              "LEFT OUTER JOIN <OWNER>.NAGENDA A ON A.CODGEST = G.CODGEST" + CR +
                              "LEFT OUTER JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT" + CR +
                              "LEFT OUTER JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = G.CODSUBUNIT" + CR + w);
        }
    }
    else if (V == ViewMicHolding)
    {
        V->SQLFiltered = false;
        // The neutral condition is needed because the class and activity filters that follow both
        // start with AND.
        const String f = holding ? FiltruSubunitate("A") : String("1 = 1");
        V->SQL()->SetText(felA("WHERE " + f + clasaA + " AND " + Activ("A"), false, false, false));
    }
    else if (V == ViewMicConsumatori)
    {
        // A unit can execute several rows of the same route, and DISTINCT lists it once.
        // CodFisaSup is written into the text, so it must be set before the view opens.
        const String s = "SELECT DISTINCT G.CODGEST, G.DEN_GEST, G.SIMBOL, L.DEN_LOCALIT, S.DEN_SUBUNIT, G.OBS OBS_GEST" +
                         CR + "FROM <OWNER>.NGEST G" + CR +
                         "INNER JOIN <OWNER>.TRASEU R ON R.EXECUTANT = G.CODGEST AND R.CodFisaSup = " +
                         Cod(CodFisaSup) + CR + "LEFT OUTER JOIN <OWNER>.NAGENDA A ON A.CODGEST = G.CODGEST" + CR +
                         "LEFT OUTER JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT" + CR +
                         "LEFT OUTER JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = G.CODSUBUNIT" + CR + "WHERE " +
                         Activ("G") + FiltruClasa(CodClasaGest, "G");
        V->SQL()->SetText("SELECT * FROM (" + s + ") X <WHERE_filter>");
        V->SQLFilteredByPK()->SetText("SELECT * FROM (" + s + ") X WHERE CodGest = <pk_code>");
    }
    else if (V == ViewMicProductie)
        V->SQL()->SetText(kindE(false));
    else if (V == ViewMicProductieUser)
    {
        int64_t formatie = 0;
        int32_t schimb = 0;
        // This queries the database, which is why the constructor leaves this view out when it
        // writes the first texts. Only the unit is used here; the team and the shift are
        // discarded.
        aUserGest = GetGestUser(g_UserID(), formatie, schimb);
        // With the constant at 1 and a unit found for the user, only that unit, if active, and
        // unit 0 are offered, and the class and dedication filters do not apply. Otherwise all the
        // production units of kindE are listed, without the hours column.
        if (aUserGest > 0 && k && k->GetConstObj("GenNotePredareGest", true)->AsInteger() == 1)
            V->SQL()->SetText(felA(" WHERE (A.CodGest = 0 OR (A.CodGest = " + Cod(aUserGest) + " AND " + Activ("A") +
                                       "))",
                                   false, true, true));
        else
            V->SQL()->SetText(kindE(true));
    }
}

// ---- facts about a unit ----

bool Gest_Dedicata(int64_t CodGest)
{
    if (CodGest == 0)
        return true;
    TKConst *k = NVLKConst(nullptr);
    TDataSet *d = k ? k->GestiuniDedicate.get() : nullptr;
    // A missing, closed or empty list means no restriction, so any unit counts as dedicated. With
    // a list holding 3 and 5, unit 5 gives true and unit 4 false.
    if (!d || !d->Active() || d->IsEmpty())
        return true;
    // FindKey searches on the dataset's current index and moves the cursor of the shared list when
    // it finds the code.
    return d->FindKey({Variant(static_cast<long long>(CodGest))});
}

bool GestiuneCuLocatii(int64_t CodGest)
{
    return SQLNumar(NVLConnection(nullptr), "SELECT COUNT(*) FROM <OWNER>.NLOCATII WHERE codgest = :g",
                 [CodGest](TQlvDBSQLTable &q) { q.ParamByName("g").SetAsLargeInt(CodGest); }) > 0;
}

namespace
{
// Reads one numeric column of a unit with a query per call. Camp is joined into the SQL text, so
// callers must pass only fixed column names.
int32_t Coloana(int64_t CodGest, const char *Camp)
{
    return int32_t(SQLNumar(NVLConnection(nullptr),
                         "SELECT " + String(Camp) + " FROM <OWNER>.NGEST WHERE CODGEST = :g",
                         [CodGest](TQlvDBSQLTable &q) { q.ParamByName("g").SetAsLargeInt(CodGest); }));
}
} // namespace

int32_t GetTipContabilImplicitGestiune(int64_t CodGest)
{
    return Coloana(CodGest, "CODCONT");
}

int32_t GetGestTransfer(int64_t CodGest)
{
    return Coloana(CodGest, "CodGestTr");
}

int32_t GetZileTermen(int64_t CodGest)
{
    return Coloana(CodGest, "ZileTermen");
}

int32_t GetCodGestBySymbol(const String &Simbol)
{
    // An empty symbol returns 0 at once, without matching the units that have no symbol. Otherwise
    // case and outer spaces are ignored, so " mag1 " finds MAG1.
    if (Simbol.isEmpty())
        return 0;
    return int32_t(SQLNumar(NVLConnection(nullptr),
                         "SELECT CODGEST FROM <OWNER>.NGEST WHERE UPPER(TRIM(SIMBOL)) = UPPER(TRIM(:s))",
                         [&Simbol](TQlvDBSQLTable &q) { q.ParamByName("s").SetAsString(Simbol); }));
}

int32_t GetSubunitGest(int64_t CodGest, TQlvSQLConnection *aConnection)
{
    const Variant v = qlvtools::CallFunc("PKG_NOMGEST.GET_SUBUNIT_GEST", {CodGest}, NVLConnection(aConnection));
    // A null answer from the server becomes 0.
    return v.IsNull() ? 0 : int32_t(v.AsInt64());
}

// Loads a unit with its address, locality and county into the caller's table, which stays open for
// reading. The outer joins keep a unit without an address; false means that no unit has this code.
bool GetInfoGestiune(int64_t CodGest, TQlvDBSQLTable &Table, TQlvSQLConnection *aConnection)
{
    Table.Close();
    Table.SetConnection(NVLConnection(aConnection));
    const String sql =
        "SELECT G.*, " +
        SQL_GetAdresa("A.SECTOR, A.STRADA, A.NR1, A.NR2, A.BLOC, A.SCARA, A.ETAJ, A.APART, A.CODPOSTAL") +
        " ADRESA, A.TELEFON, L.DEN_LOCALIT, J.SIMBAUTO, J.DEN_JUDET, A.CODLOCALIT FROM <OWNER>.NGEST G "
        "LEFT JOIN <OWNER>.NAGENDA A ON A.CODGEST = G.CODGEST "
        "LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT "
        "LEFT JOIN <OWNER>.NJUDET J ON J.CODJUDET = L.CODJUDET WHERE G.CODGEST = " +
        IntToStr(CodGest);
    Table.SetSQLText(Table.SQLText() + sql);
    Table.Open();
    return !Table.Eof();
}

int32_t GetGestUser(int64_t UserId, int64_t &Formatie, int32_t &Schimb)
{
    // Both outputs are cleared first, so a user with no matching row gets 0 for unit, team and
    // shift alike.
    Formatie = 0;
    Schimb = 0;
    const String luna = IntToStr(int64_t(fg_AnLuna_Lucru().Cod()));
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    // Picks the personnel row with the latest start not after the working month, months being
    // counted as year * 12 + month. With rows from 2023/11 (24287) and 2024/2 (24290) and a
    // working month of 24289, the first one applies.
    q.SetSQLText("SELECT COALESCE(P.CodGest, 0) CODGEST, P1.CODFORMATIE, P1.SCHIMB FROM <OWNER>.NPERS P "
                 "INNER JOIN <OWNER>.NPERS1 P1 ON P1.CODPERS = P.CODPERS WHERE P.LOGONNAME = :u AND "
                 "P1.ANSTART * 12 + P1.LUNASTART = (SELECT MAX(X.ANSTART * 12 + X.LUNASTART) FROM <OWNER>.NPERS1 X "
                 "WHERE X.CODPERS = P.CODPERS AND X.ANSTART * 12 + X.LUNASTART <= " +
                 luna + ")");
    q.ParamByName("u").SetAsString(IntToStr(UserId));
    q.Open();
    if (q.Eof())
        return 0;
    Formatie = q.Fields(1)->IsNull() ? 0 : q.Fields(1)->AsLargeInt();
    Schimb = q.Fields(2)->IsNull() ? 0 : q.Fields(2)->AsInteger();
    return q.Fields(0)->AsInteger();
}
