// Cost centres.
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/CentreCostFrm.h"

#include "documents/DeschideDoc.h"

#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/V_SQL.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"

#include <set>

TCentreCostDB *CentreCostDB = nullptr;

namespace
{
// The cast gives null when the module's connection is of another class or absent, and
// NVLConnection receives that null.
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error); }

// Links the new table to m->CentreCost, so the master must already exist. Updates are cached here
// as they are on the master.
TQlvDBDetailTable *Detail(TCentreCostDB *m, const char *name, const char *table, const char *key)
{
    auto *t = new TQlvDBDetailTable(m);
    t->SetName(name);
    t->SetTableName(table);
    t->UpdateOptions().KeyFields = key;
    t->SetCachedUpdates(true);
    t->SetMasterTable(m->CentreCost);
    return t;
}

// Sets what the three views have in common but no SQL. The constructor must give each of them its
// texts afterwards.
TQlvDBDataViewInfo *View(TCentreCostDB *m, const char *name)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(name);
    v->SetCaption("Centre de cost");
    v->Package = "PKG_CENTRECOST";
    v->PermissionName = "CENTRECOST";
    v->ViewMode = vmQuery;
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->SetTable(m->CentreCost);
    return v;
}
} // namespace

// Kind 1 gives n[0], "act.baza", and 14 gives n[13], "ind.(comune)". Kinds 4 to 10 have no name
// and show as "?4" to "?10", the same form that a value outside the range gets, such as "?15". The
// limit 14 is written by hand and must follow the length of the array.
String DenTipChelt(int t)
{
    static const char *const n[] = {"act.baza",  "ind.(reg.fixa)", "inf.(reg.variabila)", "?4",
                                    "?5",        "?6",             "?7",                  "?8",
                                    "?9",        "?10",            "auxiliare",           "administratie",
                                    "desfacere", "ind.(comune)"};
    return t >= 1 && t <= 14 ? String(n[t - 1]) : "?" + String::number(t);
}

// The order matters: first the master table, which Detail and View link to, then the search for
// the extension table, and last the view texts, which include the extension columns found.
TCentreCostDB::TCentreCostDB(TComponent *AOwner, TConnection *UseSQLConnection)
    : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("CentreCostDB");
    InregistreazaCentreCostDoc();
    CentreCost = new TQlvDBMasterTable(this);
    CentreCost->SetName("CentreCost");
    CentreCost->SetTableName("TMP_CENTRECOST");
    CentreCost->UpdateOptions().KeyFields = "CODCENTRU";
    CentreCost->SetCachedUpdates(true);
    CentreCost->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    CentreCost->OnValidatePost = [this](TObject *s, bool &c) { CentreCostValidatePost(s, c); };
    CentreCost->OnNewRecord = [](TDataSet *d)
    {
        d->FieldByName("TIPCHELT")->SetAsInteger(1);
        d->FieldByName("TIPALOC")->SetAsInteger(0);
    };
    // After a save the centres held by KConst and the text kept for this code are out of date, so
    // both are reset. KConst can be null, hence the test.
    CentreCost->AfterPost = [this](TDataSet *d)
    {
        if (KConst)
            KConst->ResetNCENTRE();
        ResetTextFromServer("CentreCost", d->FieldByName("CODCENTRU")->AsLargeInt());
    };
    CentreCost->AfterDelete = [](TDataSet *)
    {
        if (KConst)
            KConst->ResetNCENTRE();
    };
    CentreA = Detail(this, "CentreA", "TMP_CENTRECOSTA", "CODCENTRECOSTA");

    // Three parallel lists: index i in each describes the same extension column, so they must grow
    // together. They are created even when there is no extension table, because ColoaneExtensie
    // asks for their count without a null test.
    Coloane_CCExt = std::make_unique<TStringList>();
    TipColoane_CCExt = std::make_unique<TStringList>();
    LookUpColoane_CCExt = std::make_unique<TStringList>();
    TQlvSQLConnection *c = ModuleConn(this);
    // Checked once, when the module is built. Without an open connection the answer is false and
    // the table isn't searched for, so the module then works without extension columns for its
    // whole life.
    ExistaExtensie = c && c->Connected() && ExistaTabela("CENTREEXT", c);
    if (ExistaExtensie)
    {
        // the extension record exists only where the firm made its table
        CENTREEXT = Detail(this, "CENTREEXT", "TMP_CENTREEXT", "CODCENTREEXT");
        CENTREEXT->OnNewRecord = [this](TDataSet *d)
        { d->Fields(1)->SetAsLargeInt(CentreCost->FieldByName("CODCENTRU")->AsLargeInt()); };
        // the user-defined fields: from the third column on (after the key and the cost centre)
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        // The condition is false for every row, so the query returns no data, only the list of
        // columns.
        q.SetSQLText("SELECT * FROM <OWNER>.CENTREEXT WHERE 1 = 0");
        q.Open();
        for (int i = 2; i < q.FieldCount(); ++i)
        {
            Coloane_CCExt->Add(q.Fields(i)->FieldName().toUpper());
            // Type "0" makes ColoaneExtensie take the value directly from the extension record.
            TipColoane_CCExt->Add("0");
            LookUpColoane_CCExt->Add(String());
        }
    }

    ViewMare = View(this, "ViewMare");
    ViewMare->Detailed = true;
    ViewMare->OnCustomizeSqlText = [this](TObject *s) { ViewMareCustomizeSqlText(s); };
    ViewMic = View(this, "ViewMic");
    ViewMic->InfoDecodeTable = "CENTRECOST";
    // Replaces the modes set by View: from the lookup a centre can be added, viewed or edited, but
    // not deleted.
    ViewMic->SetEditMode({eoAdd, eoView, eoEdit});
    ViewMic->OnCustomizeSqlText = [this](TObject *s) { ViewMicCustomizeSqlText(s); };
    v_lista_cc = View(this, "v_lista_cc");
    v_lista_cc->SetEditMode({eoView, eoEdit});
    // This list has fixed texts and no customize handler, so the account filter, the inactive
    // filter and the extension columns don't reach it.
    const String lista = "select cc.CODCENTRU, cc.SIMBOL, cc.DENUMIRE,cc.TIPCHELT, cc.TIPALOC, cc.TIP, "
                         "cc.INACTIV, cc.DOMENIU from <owner>.CENTRECOST CC ";
    v_lista_cc->SQL()->SetText(lista + " <where_filter>");
    v_lista_cc->SQLFilteredByPK()->SetText(lista + " where CodCentru = " + SQL_RecIdDocListare());
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, v_lista_cc})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmCentreCost(o); });
    // Gives both views a text before their customize event first runs. Later runs build it again,
    // so a changed CodCont or AllCC takes effect then.
    ViewMareCustomizeSqlText(ViewMare);
    ViewMicCustomizeSqlText(ViewMic);
}

TCentreCostDB::~TCentreCostDB() = default;

TQlvDBModule *TCentreCostDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TCentreCostDB(AOwner, UseSQLConnection);
}

void TCentreCostDB::ShowRecord(int64_t Cod, const String &FldName)
{
    (void)FldName;
    DeschideEditForm(nullptr, Cod, 517);
}

// Returns a piece that continues a select list, so it begins with its own comma. Columns A and B
// of type "0" give ", X.A AS CCEXT_A, X.B AS CCEXT_B ". The prefix keeps a user's column from
// clashing with one of the centre's own, such as SIMBOL, inside the derived table.
String TCentreCostDB::ColoaneExtensie() const
{
    if (Coloane_CCExt->Count() == 0)
        return String();
    String s = ", ";
    for (int i = 0; i < Coloane_CCExt->Count(); ++i)
    {
        const String n = Coloane_CCExt->Strings(i);
        if (i > 0)
            s += ", ";
        if (TipColoane_CCExt->Strings(i) == "0")
            s += "X." + n + " AS CCEXT_" + n;
        else
            s += "X" + String::number(i) + ".DEN AS CCEXT_" + n;
    }
    return s + " ";
}

// Provides the alias X that ColoaneExtensie relies on; the two must be used together. The outer
// join keeps the centres that have no extension record, with nulls in those columns.
String TCentreCostDB::JoinExtensie() const
{
    return ExistaExtensie ? String(" LEFT OUTER JOIN <OWNER>.CENTREEXT X ON X.CODCENTRU = CC.CODCENTRU ")
                          : String();
}

// Builds the conditions first and joins them at the end, so either can be missing. For an account
// with centres 10 and 12, and AllCC false, the result is " where COALESCE(CC.Inactiv,0) = 0 and
// CC.CodCentru in (10,12)".
String TCentreCostDB::FiltreViewMic() const
{
    std::vector<String> cond;
    if (!AllCC)
        cond.push_back("COALESCE(CC.Inactiv,0) = 0");
    if (CodCont > 0 && KConst && KConst->CentreDef)
    {
        std::set<int64_t> seen;
        String coduri;
        // This dataset belongs to KConst, and the walk moves its cursor and leaves it at the end.
        TDataSet *d = KConst->CentreDef.get();
        if (d->Active())
            for (d->First(); !d->Eof(); d->Next())
            {
                if (d->FieldByName("CODCONT")->AsLargeInt() != CodCont)
                    continue;
                const int64_t cc = d->FieldByName("CODCENTRU")->AsLargeInt();
                // The same centre can appear on several rows of the account; the set lets its code
                // into the list once.
                if (cc > 0 && seen.insert(cc).second)
                    coduri += (coduri.isEmpty() ? "" : ",") + String::number(cc);
            }
        // An account with no centres defined adds no condition, so the lookup offers the centres
        // of the whole list rather than none. It also avoids an empty "in ()", which is not valid
        // SQL.
        if (!coduri.isEmpty())
            cond.push_back("CC.CodCentru in (" + coduri + ")");
    }
    String s;
    for (size_t i = 0; i < cond.size(); ++i)
        s += (i == 0 ? " where " : " and ") + cond[i];
    return s;
}

// The query is wrapped as a_PG so that a condition put outside can use the CCEXT_ names, which
// can't be used in a WHERE at the level that defines them.
void TCentreCostDB::ViewMareCustomizeSqlText(TObject *)
{
    const String s = "select * from ( select CC.CodCentru, CC.Simbol, CC.Denumire, CC.TipChelt, CC.Inactiv, "
                     "CC.domeniu " +
                     ColoaneExtensie() + "from <owner>.CENTRECOST CC " + JoinExtensie() + ") a_PG  ";
    ViewMare->SQL()->SetText(s + " <where_filter>");
    ViewMare->SQLFilteredByPK()->SetText(s + " where CodCentru = <pk_code>");
}

void TCentreCostDB::ViewMicCustomizeSqlText(TObject *)
{
    // The bracket of the derived table stays open here; both texts below close it, the first after
    // adding its filters. Activ turns the flag round: Inactiv 1 gives 0, while 0 or null gives 1.
    const String s = "select * from (  select CC.CodCentru, CC.Simbol, CC.Denumire, CC.TipChelt, CC.domeniu, "
                     "case when cc.inactiv = 1 then 0 else 1 end Activ" +
                     ColoaneExtensie() + "  from <owner>.CENTRECOST CC" + JoinExtensie();
    ViewMic->SQL()->SetText(s + FiltreViewMic() + ") A  <where_filter>");
    // FiltreViewMic is left out on purpose of the search by key: a document may hold a centre that
    // has since become inactive or lies outside the account, and its row must still be found.
    ViewMic->SQLFilteredByPK()->SetText(s + ") A WHERE CodCentru = <pk_code>");
}

// The required fields come first, so the database is asked about duplicates only when there is a
// symbol to compare.
void TCentreCostDB::CentreCostValidatePost(TObject *, bool &CanPost)
{
    CanPost = false;
    TQlvDBMasterTable *t = CentreCost;
    if (!TestAsString(t->FieldByName("SIMBOL"), String(), "Introdu simbolul !", nullptr) ||
        !TestAsString(t->FieldByName("DENUMIRE"), String(), "Introdu denumirea !", nullptr))
        return;
    if (SimbolDuplicat(t->FieldByName("SIMBOL")->AsString(), t->FieldByName("CODCENTRU")->AsLargeInt()))
    {
        Eroare("Simbol duplicat in baza de date !");
        return;
    }
    CanPost = true;
}

// The record's own code is excluded, otherwise saving an existing centre again would report its
// own symbol as a duplicate. The symbol given is trimmed and both sides are put in capitals, so "
// ab " matches a stored "AB".
bool TCentreCostDB::SimbolDuplicat(const String &Simbol, int64_t CodCentru)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.CENTRECOST WHERE UPPER(SIMBOL) = UPPER(:s) AND CODCENTRU <> :c");
    q.ParamByName("s").SetAsString(Simbol.trimmed());
    q.ParamByName("c").SetAsLargeInt(CodCentru);
    q.Open();
    return q.Fields(0)->AsInteger() > 0;
}
