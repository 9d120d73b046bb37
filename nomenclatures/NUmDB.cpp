// Units of measure.
#include "nomenclatures/NUmDB.h"
#include "nomenclatures/UMFrm.h"

#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

#include <memory>

// Builds the data module for measure units and answers unit questions for other code. The
// constructor sets up two master tables, one on main units with a detail of related units and one
// on related units alone, then ties views, edit forms and callbacks to them. A save passes through
// the validate callbacks, which refuse it by leaving CanPost false. UMPrincipala and
// CodObiectCurent steer the text of several views, so they have to be set before those texts are
// rebuilt. The free functions work without the module: they run short queries or stored
// procedures, or search the session's NUM1 dataset, which is reloaded after a main unit is saved
// or deleted.
TDBUm *DBUm = nullptr;

namespace
{
// The cast gives null when the module's connection is missing or of another class, so what is used
// then depends on NVLConnection.
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, String(), qlvdata::TMsgDlgKind::Error); }
void Atentie(const String &Msg) { qlvdata::ShowMessage(Msg, String(), qlvdata::TMsgDlgKind::Warning); }

// Common setup of the unit views. Sec picks the columns of related units instead of those of main
// units. Sql may be empty for a view whose text depends on the current unit or object; the
// constructor fills it in before it ends.
TQlvDBDataViewInfo *View(TDBUm *m, const String &Name, const String &Package, TQlvDBMasterTable *t,
                         const String &Decode, const String &Sql, TQlvDBEditMode Mode, bool Sec)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption("Unitati de masura");
    v->Package = Package;
    v->PermissionName = "UM";
    v->ViewMode = vmQuery;
    v->InfoDecodeTable = Decode;
    v->SQL()->SetText(Sql);
    v->SetEditMode(Mode);
    if (Sec)
    {
        v->Columns.push_back({"DEN_UM1", "Denumire"});
        // The queries in ViewUmSecObiectCurentCustomizeSqlText that read NUM1 directly rename
        // RAPORT to PARITATE to feed this column.
        v->Columns.push_back({"PARITATE", "Paritate"});
        v->Columns.push_back({"OBS", "Observatii"});
    }
    else
    {
        v->Columns.push_back({"DEN_UM", "Denumire"});
        v->Columns.push_back({"TIP", "Tip"});
    }
    v->DecodeFromServerObj = true;
    v->GetViewClosed = true;
    v->SetTable(t);
    return v;
}

// Returns an already opened query with no owner, so the caller has to delete it; the callers here
// hold it in a unique_ptr. The statement must contain the parameter :cod.
TQlvDBSQLTable *Query(TQlvSQLConnection *c, const String &Sql, int64_t Cod)
{
    auto *q = new TQlvDBSQLTable(nullptr);
    q->SetConnection(NVLConnection(c));
    q->SetSQLText(Sql);
    q->ParamByName("cod").SetAsLargeInt(Cod);
    q->Open();
    return q;
}

bool Raspuns(const String &Intrebare)
{
    // With no Confirm hook installed the answer counts as no, so code run without a user interface
    // never agrees to a change by accident.
    const auto &confirm = QlvDBTablesHooks().Confirm;
    return confirm && confirm(Intrebare, String(), "YN") == 'Y';
}
} // namespace

// Tables come first because the views take them as arguments, and the customize calls come last
// because they write into views that must already exist.
TDBUm::TDBUm(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBUm");
    DBMUm = new TQlvDBMasterTable(this);
    DBMUm->SetName("DBMUm");
    DBMUm->SetTableName("TMP_NUM");
    DBMUm->UpdateOptions().KeyFields = "CODUM";
    DBMUm->SetClearTempsName("EMPTY_UM_TEMPTABLES");
    DBMUm->SetCachedUpdates(true);
    DBMUm->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    DBMUm->OnNewRecord = [this](TDataSet *d) { DBMUmNewRecord(d); };
    DBMUm->OnValidatePost = [this](TObject *s, bool &c) { DBMUmValidatePost(s, c); };
    // Other code looks related units up in the session's NUM1 dataset, as EsteUMPrincipala does.
    // Without this reload it would go on seeing the units as they were before the save or delete.
    // NVLKConst may return null, and then nothing is reloaded.
    auto reload = [](TObject *)
    {
        if (TKConst *k = NVLKConst(nullptr))
            k->ResetNUM1();
    };
    DBMUm->AfterNetPost = reload;
    DBMUm->AfterNetDelete = reload;

    DBDUM1 = new TQlvDBDetailTable(this);
    DBDUM1->SetName("DBDUM1");
    DBDUM1->SetTableName("TMP_NUM1");
    DBDUM1->UpdateOptions().KeyFields = "CODUM1";
    DBDUM1->SetCachedUpdates(true);
    DBDUM1->SetMasterTable(DBMUm);
    DBDUM1->OnNewRecord = [this](TDataSet *d) { DBDUM1NewRecord(d); };

    // Works on the same temporary table as DBDUM1, but as a master, so that a related unit can be
    // added or edited on its own without opening its main unit. It has no delete mode.
    DBMUmSec = new TQlvDBMasterTable(this);
    DBMUmSec->SetName("DBMUmSec");
    DBMUmSec->SetTableName("TMP_NUM1");
    DBMUmSec->UpdateOptions().KeyFields = "CODUM1";
    DBMUmSec->SetCachedUpdates(true);
    DBMUmSec->SetEditMode({eoAdd, eoView, eoEdit});
    DBMUmSec->OnValidatePost = [this](TObject *s, bool &c) { DBMUmSecValidatePost(s, c); };
    // There is no master row to copy the main unit from here, so the new row takes it from
    // UMPrincipala once the append is done.
    DBMUmSec->AfterNetAppend = [this](TObject *s) { DBMUmSecAfterNetAppend(s); };

    // The three sets of rights given to the views: everything, everything but delete, and nothing,
    // for lists that serve for choosing only.
    const TQlvDBEditMode toate{eoAdd, eoView, eoEdit, eoDelete}, fara{eoAdd, eoView, eoEdit}, nimic{};
    // The left join keeps units that have no SAF-T unit; an inner join would drop them from the
    // list.
    DBVUM = View(this, "DBVUM", "PKG_UM", DBMUm, "NUM",
                 "select u.*, s.codsaft,s.denumire from <owner>.NUM u left join QLVADMIN.numsaft s on s.codumsaft = "
                 "u.codumsaft ",
                 toate, false);
    DBVUM->Columns.push_back({"CODSAFT", "Cod SAF-T"});
    DBVUM->Columns.push_back({"DENUMIRE", "Denumire SAF-T"});
    DBVUM->Detailed = true;
    DBVUM->GetViewClosed = false;
    DBVUm1 = View(this, "DBVUm1", "PKG_UM", DBMUm, "NUM", "SELECT * FROM <owner>.NUM", fara, false);
    ViewMicUM = View(this, "ViewMicUM", "PKG_UM", DBMUm, "NUM", "SELECT * FROM <owner>.NUM", toate, false);
    ViewMicUMSec =
        View(this, "ViewMicUMSec", "PKG_UMSEC", DBMUmSec, "NUM1", "SELECT * FROM <owner>.V_UMSEC", fara, true);
    // Created without a query, since the text contains the value of UMPrincipala. The callback
    // rebuilds it when the view asks, and the last line of the constructor gives it a first
    // version.
    ViewMicUMAmbalare = View(this, "ViewMicUMAmbalare", "PKG_UMSEC", DBMUmSec, "NUM1", String(), fara, true);
    ViewMicUMAmbalare->OnCustomizeSqlText = [this](TObject *s) { ViewMicUMAmbalareCustomizeSqlText(s); };
    ViewUmSecObiectCurent = View(this, "ViewUmSecObiectCurent", "PKG_UMSEC", DBMUmSec, "NUM1", String(), fara, true);
    ViewUMModAmbalare = View(this, "ViewUMModAmbalare", "PKG_UMSEC", DBMUmSec, "NUM1", String(), nimic, true);
    ViewUMSecToate =
        View(this, "ViewUMSecToate", "PKG_UMSEC", DBMUmSec, "NUM1", "SELECT * FROM <owner>.NUM1", nimic, true);
    ViewUmSecPeObiect = View(this, "ViewUmSecPeObiect", "PKG_UMSEC", DBMUmSec, "NUM1", String(), fara, true);
    // Views on main units open the main unit card, those on related units the smaller one.
    // ViewUMModAmbalare and ViewUMSecToate get no card, in line with their empty edit modes.
    for (TQlvDBDataViewInfo *v : {DBVUM, DBVUm1, ViewMicUM})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmUm(o); });
    for (TQlvDBDataViewInfo *v : {ViewMicUMSec, ViewMicUMAmbalare, ViewUmSecObiectCurent, ViewUmSecPeObiect})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmUMSec(o); });
    // One handler serves three views and tells them apart by Sender, so a view added to this list
    // also needs its own branch there. Calling it at once means the views have a query before the
    // callback first fires.
    for (TQlvDBDataViewInfo *v : {ViewUmSecObiectCurent, ViewUMModAmbalare, ViewUmSecPeObiect})
    {
        v->OnCustomizeSqlText = [this](TObject *s) { ViewUmSecObiectCurentCustomizeSqlText(s); };
        ViewUmSecObiectCurentCustomizeSqlText(v);
    }
    ViewMicUMAmbalareCustomizeSqlText(ViewMicUMAmbalare);
}

TDBUm::~TDBUm() = default;

TQlvDBModule *TDBUm::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBUm(AOwner, UseSQLConnection);
}

// Kind 0 is the one without a transformation coefficient; DBMUmValidatePost clears COEF for it.
void TDBUm::DBMUmNewRecord(TDataSet *d) { d->FieldByName("TIPUM")->SetAsInteger(0); }

void TDBUm::DBDUM1NewRecord(TDataSet *d)
{
    // Ties the new related unit to the main unit being edited. SECUNDARA = 1 sets it apart from
    // the main unit's own NUM1 row, which EsteUMPrincipala recognises by 0.
    d->FieldByName("CODUM")->SetAsLargeInt(DBMUm->FieldByName("CODUM")->AsLargeInt());
    d->FieldByName("SECUNDARA")->SetAsInteger(1);
}

// Checks the main unit, then its related rows, then the coefficient. CanPost starts as false, so
// every early return refuses the save, and it turns true only at the two successful ends. Besides
// checking, it also corrects fields: SAF-T ratios, COEF and ACTUALIZEAZAARTICOLE.
void TDBUm::DBMUmValidatePost(TObject *, bool &CanPost)
{
    TQlvDBMasterTable *t = DBMUm;
    CanPost = false;
    if (!TestAsString(t->FieldByName("DEN_UM"), String(), "Introdu denumire unitate de masura", nullptr))
        return;
    {
        const String tip = Trim(t->FieldByName("TIP")->AsString());
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(ModuleConn(this));
        // The kind text takes part in the comparison only when filled in. With an empty TIP, a
        // unit named "kg" clashes with an existing "KG" of any TIP; with TIP "masa" it clashes
        // only with a "KG" whose TIP is also "masa", in whatever case.
        q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.NUM WHERE CODUM <> :cod AND UPPER(DEN_UM) = UPPER(:den)" +
                     String(tip.isEmpty() ? "" : " AND UPPER(TIP) = UPPER(:tip)"));
        // Leaves the unit's own row out of the count, or saving an existing unit unchanged would
        // report it as its own duplicate.
        q.ParamByName("cod").SetAsLargeInt(t->FieldByName("CODUM")->AsLargeInt());
        q.ParamByName("den").SetAsString(Trim(t->FieldByName("DEN_UM")->AsString()));
        // The parameter exists only in the longer form of the statement, so this test must stay
        // the same as the one that builds the text.
        if (!tip.isEmpty())
            q.ParamByName("tip").SetAsString(tip);
        q.Open();
        if (q.Fields(0)->AsInteger() > 0)
        {
            Eroare("Exista deja in baza de date o unitate de masura principala cu aceeasi denumire si acelasi tip");
            return;
        }
    }
    if (t->FieldByName("ZECIMALE")->IsNull())
    {
        Eroare("Completeaza NR.MAXIM ZECIMALE");
        return;
    }
    // A SAF-T ratio means something only together with a SAF-T unit, so an incomplete pair loses
    // its ratio: unit 0 with ratio 2.5 and unit 7 with ratio 0 both end with a null ratio.
    if (t->FieldByName("CODUMSAFT")->AsLargeInt() == 0 || t->FieldByName("PARITATEUMSAFT")->AsFloat() == 0)
        t->FieldByName("PARITATEUMSAFT")->Clear();

    TQlvDBDetailTable *d = DBDUM1;
    // A row still being typed is posted first, so that the loop below checks the values on screen.
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
    bool faraSaft = false;
    // from the last row to the first; the first faulty one stays current
    for (int i = d->RecordCount(); i >= 1; --i)
    {
        d->SetRecNo(i);
        if (Trim(d->FieldByName("DEN_UM1")->AsString()).isEmpty())
        {
            Eroare("Nu ai introdus denumire unitate de masura secundara");
            return;
        }
        if (d->FieldByName("ZECIMALE")->IsNull())
        {
            Eroare("Completeaza NR.MAXIM ZECIMALE la UM secundare");
            return;
        }
        if (d->FieldByName("RAPORT")->AsFloat() == 0)
        {
            Eroare("Nu ai introdus paritate pentru unitate de masura secundara");
            return;
        }
        if (d->FieldByName("CODUMSAFT")->AsLargeInt() == 0 || d->FieldByName("PARITATEUMSAFT")->AsFloat() == 0)
        {
            // Only a missing SAF-T unit leads to the warning. A row with unit 7 and ratio 0 has
            // its ratio cleared without one.
            faraSaft = faraSaft || d->FieldByName("CODUMSAFT")->AsLargeInt() == 0;
            // Rows whose ratio is already null are left alone, so the check does not turn them
            // into modified rows.
            if (!d->FieldByName("PARITATEUMSAFT")->IsNull())
            {
                d->Edit();
                d->FieldByName("PARITATEUMSAFT")->Clear();
                d->Post();
            }
        }
    }
    // The two SAF-T messages only warn and do not stop the save; the coefficient check further
    // down can still refuse it.
    if (faraSaft)
        Atentie("Exista unitati de masura secundare care nu au selectata unitatea de masura corespondenta SAF-T");
    if (t->FieldByName("CODUMSAFT")->AsLargeInt() == 0)
        Atentie("Nu este selectata unitatea de masura corespondenta SAF-T pentru unitatea de masura principala");

    const int64_t tipUm = t->FieldByName("TIPUM")->AsLargeInt();
    // A unit of kind 0 needs no coefficient, so any old one is dropped and the articles are not
    // asked about, even if the unit had another kind before.
    if (tipUm == 0)
    {
        t->FieldByName("COEF")->Clear();
        t->FieldByName("ACTUALIZEAZAARTICOLE")->SetAsInteger(0);
        CanPost = true;
        return;
    }
    if (t->FieldByName("COEF")->AsFloat() == 0)
    {
        Eroare("Nu ai introdus coeficientul de transformare");
        return;
    }
    int actualizeaza = 0;
    const int64_t cod = t->FieldByName("CODUM")->AsLargeInt();
    // The articles matter only when the kind or the coefficient differs from OldTipUm and OldCoef,
    // and these must hold the values as loaded for the test to work. Going from coefficient 1 to
    // 1000 with the same kind runs the query; saving with both unchanged skips it and leaves the
    // flag at 0.
    if (!(tipUm == OldTipUm() && t->FieldByName("COEF")->AsFloat() == OldCoef) && cod > 0)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(ModuleConn(this));
        // An article with a null TIPART counts as type 0.
        q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.NART WHERE CODUM = :cod AND COALESCE(TIPART, 0) = 0");
        q.ParamByName("cod").SetAsLargeInt(cod);
        q.Open();
        // The user is asked only if at least one article uses the unit. A refusal does not stop
        // the save, it just leaves the flag at 0.
        if (q.Fields(0)->AsInteger() > 0 &&
            Raspuns("Aceste schimbari pot afecta masa sau volumul definit pentru unele articole. Doriti actualizarea "
                    "acestora?"))
            actualizeaza = 1;
    }
    // The answer travels with the record; no article is changed in this method.
    t->FieldByName("ACTUALIZEAZAARTICOLE")->SetAsInteger(actualizeaza);
    CanPost = true;
}

// Used when a related unit is saved on its own, outside the main unit's card. It needs a name and
// a ratio other than 0, since a zero ratio cannot convert quantities.
void TDBUm::DBMUmSecValidatePost(TObject *, bool &CanPost)
{
    TQlvDBMasterTable *t = DBMUmSec;
    CanPost = false;
    if (!TestAsString(t->FieldByName("DEN_UM1"), String(), "Introdu denumire unitate de masura", nullptr))
        return;
    if (t->FieldByName("RAPORT")->AsFloat() == 0)
    {
        Eroare("Introdu paritate unitate de masura secundara");
        return;
    }
    CanPost = true;
}

void TDBUm::DBMUmSecAfterNetAppend(TObject *)
{
    // UMPrincipala must already hold the main unit's code, or the new related unit is attached to
    // whatever was set last on this connection.
    DBMUmSec->FieldByName("CODUM")->SetAsLargeInt(UMPrincipala());
    DBMUmSec->FieldByName("SECUNDARA")->SetAsInteger(1);
}

// Both forms end in the alias UMAmb, which ViewMicUMAmbalareCustomizeSqlText relies on in its
// select list and its filter. The PostgreSQL form adds the undefined unit with code 0 itself, and
// the varchar casts give both halves of the union the same type for the name.
String V_UMAMBALARE()
{
    if (!Quelvar_POSTGRES)
        return "<OWNER>.V_UMAMBALARE UMAmb";
    return "(SELECT 0 CODUM1, 0 CODUM, 0 SECUNDARA, '... nedefinita ...'::varchar DEN_UM1, 1 PARITATE, 0 ZECIMALE \n"
           "UNION ALL \n"
           "SELECT CODUM1, CODUM, SECUNDARA, DEN_UM1::varchar, PARITATE, ZECIMALE FROM <OWNER>.V_UMSEC) UMAmb";
}

void TDBUm::ViewMicUMAmbalareCustomizeSqlText(TObject *)
{
    // The unit's code goes into the text as a number, so a later change of UMPrincipala shows only
    // after this method has run again.
    ViewMicUMAmbalare->SQL()->SetText("SELECT\n  UMAmb.*\n  FROM \n" + V_UMAMBALARE() +
                                      "\n where UMAmb.CodUM = " + IntToStr(UMPrincipala()));
}

void TDBUm::ViewUmSecObiectCurentCustomizeSqlText(TObject *Sender)
{
    const String obj = IntToStr(CodObiectCurent());
    // With object 0 all units are offered. Otherwise main units are kept, and related ones are
    // limited to the object's rows in NARTAMB, if it has any. If object 40 lists units 5 and 9,
    // the result is the main units plus 5 and 9; if it lists none, the result is everything.
    if (Sender == ViewUmSecObiectCurent)
        ViewUmSecObiectCurent->SQL()->SetText(
            CodObiectCurent() == 0
                ? String("SELECT * FROM <OWNER>.V_UMSEC")
                : "SELECT * FROM <OWNER>.V_UMSEC WHERE SECUNDARA = 0 OR NOT EXISTS (SELECT 1 FROM <OWNER>.NARTAMB A "
                  "WHERE A.CODOBIECT = " +
                      obj + ") OR CODUM1 IN (SELECT A.UMSEC FROM <OWNER>.NARTAMB A WHERE A.CODOBIECT = " + obj + ")");
    else if (Sender == ViewUMModAmbalare)
        ViewUMModAmbalare->SQL()->SetText("SELECT CODUM1, DEN_UM1, RAPORT PARITATE, OBS FROM <OWNER>.NUM1 WHERE "
                                          "COALESCE(SECUNDARA, 0) = 1 AND CODUM1 IN (SELECT CODUNIC FROM TMP_MANEVRA)");
    else if (Sender == ViewUmSecPeObiect)
        ViewUmSecPeObiect->SQL()->SetText(
            "SELECT U1.CODUM1, U1.DEN_UM1, U1.RAPORT PARITATE, U1.OBS FROM <OWNER>.NARTOBJ O JOIN <OWNER>.NART A ON "
            "A.CODARTICOL = O.CODARTICOL JOIN <OWNER>.NUM U ON U.CODUM = A.CODUM LEFT JOIN <OWNER>.NUM1 U1 ON "
            "U1.CODUM = U.CODUM WHERE O.CODOBIECT = " +
            obj);
}

String GetDenUmPrincipalaExt(int64_t CodUM1)
{
    // Code 0 stands for no unit and is answered without a query; an unknown code also gives an
    // empty name.
    if (CodUM1 == 0)
        return String();
    std::unique_ptr<TQlvDBSQLTable> q(Query(nullptr,
                                            "SELECT U.DEN_UM FROM <OWNER>.NUM1 U1 JOIN <OWNER>.NUM U ON U.CODUM = "
                                            "U1.CODUM WHERE U1.CODUM1 = :cod",
                                            CodUM1));
    return q->Eof() ? String() : q->Fields(0)->AsString();
}

int64_t GetCodUMPrincipala(int64_t CodUM1, TQlvSQLConnection *aConnection)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(NVLConnection(aConnection));
    sp.SetProcName("PKG_UMSEC.GETCODUMPRINCIPALA");
    // This is a stored function: parameter 0 receives its result and the argument follows at 1. In
    // the procedures below, the argument itself is at 0.
    sp.Params()[1].SetAsLargeInt(CodUM1);
    sp.ExecProc();
    return sp.Params()[0].IsNull() ? 0 : sp.Params()[0].AsLargeInt();
}

int64_t GetCodUMSec(int64_t CodUM) { return GetUMSecDinUMP(CodUM); }

void GetInfoUMSec(int64_t CodUM1, String &Den, double &Paritate)
{
    // Defaults are set before the call, so a null answer leaves an empty name and the neutral
    // ratio 1, by which a caller can multiply or divide without changing a quantity.
    Den = String();
    Paritate = 1;
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(NVLConnection(nullptr));
    sp.SetProcName("PKG_UMSEC.GETINFOUMSEC");
    sp.Params()[0].SetAsLargeInt(CodUM1);
    sp.ExecProc();
    if (!sp.Params()[1].IsNull())
        Den = sp.Params()[1].AsString();
    if (!sp.Params()[2].IsNull())
        Paritate = sp.Params()[2].AsFloat();
}

void GetInfoUMImplicita(int64_t CodUM, int64_t &CodUM1, String &Den)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(NVLConnection(nullptr));
    sp.SetProcName("PKG_UMSEC.GETINFOUMIMPLICITA");
    sp.Params()[0].SetAsLargeInt(CodUM);
    sp.ExecProc();
    // Both outputs are written in every case, with 0 and an empty name for null results, so
    // nothing of the caller's earlier values remains.
    CodUM1 = sp.Params()[1].IsNull() ? 0 : sp.Params()[1].AsLargeInt();
    Den = sp.Params()[2].IsNull() ? String() : sp.Params()[2].AsString();
}

// Searches the session's NUM1 dataset instead of querying the server. False can mean no session
// data, an unknown code or a related unit. In the last case Den is filled all the same, while in
// the first two it keeps the caller's value.
bool EsteUMPrincipala(int64_t CodUM1, String &Den)
{
    TKConst *k = NVLKConst(nullptr);
    if (!k)
        return false;
    // Loads the dataset on first use, or again if it has been closed.
    if (!k->NUM1 || !k->NUM1->Active())
        k->ResetNUM1();
    TDataSet *t = k->NUM1.get();
    // FindKey searches by the current index, so the index has to be chosen first. The dataset is
    // shared and stays on this index and on the row found.
    t->SetIndexName("CODUM1");
    if (!t->FindKey({Variant(static_cast<long long>(CodUM1))}))
        return false;
    Den = t->FieldByName("DEN_UM1")->AsString();
    return t->FieldByName("SECUNDARA")->AsInteger() == 0;
}

namespace
{
// Decimals and coefficient of the main unit of a related unit; false when there is none.
bool UMPrincipalaDin(int64_t CodUM1, int32_t &Zecimale, double &Coef, bool &CoefGol)
{
    std::unique_ptr<TQlvDBSQLTable> q(Query(nullptr,
                                            "SELECT U.ZECIMALE, U.COEF FROM <OWNER>.NUM1 U1 JOIN <OWNER>.NUM U ON "
                                            "U.CODUM = U1.CODUM WHERE U1.CODUM1 = :cod",
                                            CodUM1));
    if (q->Eof())
        return false;
    Zecimale = q->Fields(0)->AsInteger();
    // Kept apart from the value because a null coefficient and a stored 0 could not be told apart
    // from AsFloat alone.
    CoefGol = q->Fields(1)->IsNull();
    Coef = q->Fields(1)->AsFloat();
    return true;
}

// The statement must return the kind first and the coefficient second. A null coefficient becomes
// 1, but when no row is found Coef is not written, so callers should give it a value beforehand.
int32_t TipSiCoef(TQlvSQLConnection *c, const String &Sql, int64_t Cod, double &Coef)
{
    std::unique_ptr<TQlvDBSQLTable> q(Query(c, Sql, Cod));
    if (q->Eof())
        return 0;
    Coef = q->Fields(1)->IsNull() ? 1 : q->Fields(1)->AsFloat();
    return q->Fields(0)->AsInteger();
}
} // namespace

int32_t GetZecimaleUMPrincipala(int64_t CodUM1)
{
    int32_t z = 0;
    double c = 0;
    bool gol = true;
    return UMPrincipalaDin(CodUM1, z, c, gol) ? z : 0;
}

int32_t GetZecimaleUMPrincipalaMasa(int64_t CodUM1)
{
    int32_t z = 0;
    double c = 0;
    bool gol = true;
    // Decimals are returned only for a main unit with a coefficient other than 1. With 3 decimals,
    // coefficient 1000 gives 3, while coefficient 1 or null gives 0.
    if (!UMPrincipalaDin(CodUM1, z, c, gol) || gol || c == 1)
        return 0;
    return z;
}

// The join gives one row for each NUM1 row of the unit, all with the same kind and coefficient, so
// LIMIT 1 loses nothing. A unit without any NUM1 row gives 0.
int32_t GetTIPUMPRINC(int64_t CodUM, double &Coef)
{
    return TipSiCoef(nullptr,
                     "SELECT U.TIPUM, U.COEF FROM <OWNER>.NUM U JOIN <OWNER>.NUM1 U1 ON U1.CODUM = U.CODUM WHERE "
                     "U.CODUM = :cod LIMIT 1",
                     CodUM, Coef);
}

// Starts from a related unit's code, where GetTIPUMPRINC starts from the main unit's, and can run
// on a connection chosen by the caller.
int32_t GetTIPUMSEC(int64_t CodUM1, double &Coef, TQlvSQLConnection *aConnection)
{
    return TipSiCoef(aConnection,
                     "SELECT U.TIPUM, U.COEF FROM <OWNER>.NUM1 U1 JOIN <OWNER>.NUM U ON U.CODUM = U1.CODUM WHERE "
                     "U1.CODUM1 = :cod",
                     CodUM1, Coef);
}

// Code 0 and a code not found give the same placeholder. A row with "KGM" and "Kilogram" gives
// "KGM - Kilogram". The table is read from the QLVADMIN schema, not from <OWNER>.
String GetInfoUMSaft(int64_t CodUMSaft)
{
    if (CodUMSaft == 0)
        return "...nedefinit...";
    std::unique_ptr<TQlvDBSQLTable> q(
        Query(nullptr, "SELECT CODSAFT, DENUMIRE FROM QLVADMIN.NUMSAFT WHERE CODUMSAFT = :cod", CodUMSaft));
    if (q->Eof())
        return "...nedefinit...";
    return q->Fields(0)->AsString() + " - " + q->Fields(1)->AsString();
}
