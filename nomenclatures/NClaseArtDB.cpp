// Article classes: save and delete rules, the symbol and level of the tree, the rename of descendants.
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClaseArtFrm.h"
#include "nomenclatures/NClaseTree.h"

#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Graphics.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"

#include <map>

// Edits the article class tree through a working table and keeps its rules on the way to the
// server. Posting checks the mandatory fields and takes level and symbol from the parent; deleting
// is refused while articles or subclasses depend on the class. A rename relies on the order of the
// handlers: BeforeNetEdit stores the full symbol in OldSimbolClasa, BeforePost rebuilds the
// symbol, and AfterNetPost compares the two and has propagaSimbolNou rewrite the descendants. The
// two views share one setup and the same node and drawing handlers.
TClaseArtDB *ClaseArtDB = nullptr;

namespace
{
// The cast yields null when the module's connection is of another class, so NVLConnection gets
// either the typed connection or null and decides which one is used.
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(m->SQLConnection());
    return NVLConnection(c);
}

void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, String(), qlvdata::TMsgDlgKind::Error); }

// Holds what the class views have in common, so the constructor sets only their differences. The
// module owns the view, and each edit request creates a new card.
TQlvDBDataViewInfo *View(TQlvDBModule *m, const String &Name, const String &Caption, const String &Sql,
                         TQlvDBEditMode Modes, TQlvDBTable *Table)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->PermissionName = "CLASEART";
    v->Package = "PKG_CLASEART";
    v->ViewMode = vmQuery;
    v->SQL()->SetText(Sql);
    v->SetEditMode(Modes);
    v->SetTable(Table);
    v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmClaseArt(o); });
    return v;
}

} // namespace

// IsLeaf becomes true when NRANALITICE is above 0, that is for a class with subclasses. NIVEL
// counts from 1 and Level from 0, so NIVEL 3 gives 2, while 0 or a missing field gives 0. With a
// closed or empty dataset both outputs keep the caller's values.
void ClaseCheckNodeType(TDataSet *DataSet, bool &IsLeaf, int &Level)
{
    if (!DataSet || !DataSet->Active() || DataSet->IsEmpty())
        return;
    TField *nr = DataSet->FindField("NRANALITICE");
    TField *niv = DataSet->FindField("NIVEL");
    IsLeaf = nr && nr->AsInteger() > 0;
    Level = niv ? std::max(0, niv->AsInteger() - 1) : 0;
}

void ClaseDrawTreeIcon(TObject *, TCanvas *Canvas, TBitmap *, TColumn *, int, int, bool, int, bool &)
{
    Canvas->Font()->SetStyle({fsBold});
}

TClaseArtDB::TClaseArtDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ClaseArtDB");
    ClaseArtTable = new TQlvDBMasterTable(this);
    ClaseArtTable->SetName("ClaseArtTable");
    ClaseArtTable->SetTableName("TMP_NCLASEA");
    ClaseArtTable->UpdateOptions().KeyFields = "CODCLASEA";
    ClaseArtTable->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    ClaseArtTable->OnValidatePost = [this](TObject *s, bool &c) { ClaseArtTableValidatePost(s, c); };
    ClaseArtTable->BeforePost = [this](TDataSet *d) { ClaseArtTableBeforePost(d); };
    ClaseArtTable->OnNewRecord = [this](TDataSet *d) { ClaseArtTableNewRecord(d); };
    ClaseArtTable->BeforeNetEdit = [this](TObject *s) { ClaseArtTableBeforeNetEdit(s); };
    ClaseArtTable->BeforeNetAppend = [this](TObject *s) { ClaseArtTableBeforeNetAppend(s); };
    ClaseArtTable->BeforeNetDelete = [this](TObject *s) { ClaseArtTableBeforeNetDelete(s); };
    ClaseArtTable->AfterNetPost = [this](TObject *s) { ClaseArtTableAfterNetPost(s); };

    NCLASEAEXT = new TQlvDBDetailTable(this);
    NCLASEAEXT->SetName("NCLASEAEXT");
    NCLASEAEXT->SetTableName("TMP_NCLASEAEXT");
    NCLASEAEXT->UpdateOptions().KeyFields = "CODNCLASEAEXT";
    // With cached updates, a post on the extension row stays in memory until the updates are
    // applied.
    NCLASEAEXT->SetCachedUpdates(true);
    NCLASEAEXT->SetMasterTable(ClaseArtTable);
    NCLASEAEXT->OnNewRecord = [this](TDataSet *d) { NCLASEAEXTNewRecord(d); };

    ViewMare = View(this, "ViewMare", "Clasificare articole", "SELECT * from <owner>.v_nclaseart",
                    {eoAdd, eoView, eoEdit, eoDelete}, ClaseArtTable);
    // The empty mode set leaves this view without add, edit or delete, unlike ViewMare.
    ViewMicClase = View(this, "ViewMicClase", "Clasificare articole", "SELECT * FROM <OWNER>.V_NCLASEART V ", {},
                        ClaseArtTable);
    ViewMicClase->InfoDecodeTable = "NCLASEA";
    ViewMicClase->MultiSelect = true;
    // The handler replaces the whole SQL text, so a change to the query above must be made there
    // too.
    ViewMicClase->OnCustomizeSqlText = [this](TObject *s) { ViewMicClaseCustomizeSqlText(s); };
    // The lambda captures v by value, since the loop variable is gone when the grid calls it.
    // Columns other than the first leave IsLeaf and Level untouched.
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMicClase})
        v->OnCheckNodeType = [this, v](TObject *, TColumn *, int ACol, int, bool &IsLeaf, int &Level) {
            if (ACol == 0)
                ClaseCheckNodeType(v->Table() ? v->Table()->CurrentViewDataset() : nullptr, IsLeaf, Level);
        };
    // every cell and tree icon of the class trees is drawn bold
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMicClase})
    {
        v->OnDrawACell = [](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
        { c->Font()->SetStyle({fsBold}); };
        v->OnDrawTreeIcon = ClaseDrawTreeIcon;
    }
    QlvDBModuleCreate();
}

void TClaseArtDB::QlvDBModuleCreate()
{
    // the user's own fields of article classes (document type 526)
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    // There is no fallback through NVLConnection here: without a connected TQlvSQLConnection the
    // structure update is skipped and the module is still created.
    if (!c || !c->Connected())
        return;
    TStringList tipuri;
    tipuri.Add("526");
    checkStructExtensieForTipDocs(&tipuri, c);
    // the session's working table takes the fields added since it was made, before the tables open
    qlvtools::CallProc("PKG_CLASEART.TMP_EXT", {}, c);
}

// Ties a new extension row to the class the master table stands on, so that class must already
// have its CODCLASEA.
void TClaseArtDB::NCLASEAEXTNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName("CODCLASEA")->SetAsLargeInt(ClaseArtTable->FieldByName("CODCLASEA")->AsLargeInt());
}

TClaseArtDB::~TClaseArtDB() = default;

TQlvDBModule *TClaseArtDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TClaseArtDB(AOwner, UseSQLConnection);
}

// Only ever lowers CanPost, and stops at the first missing text so the user sees one message at a
// time. The discount must be zero or negative: 15 is refused, while 0 and -15 pass.
void TClaseArtDB::ClaseArtTableValidatePost(TObject *, bool &CanPost)
{
    TQlvDBMasterTable *t = ClaseArtTable;
    if (!TestAsString(t->FieldByName("SIMBOL"), String(), "Introdu simbol clasa", nullptr) ||
        !TestAsString(t->FieldByName("DEN_CLASEA"), String(), "Introdu denumire clasa", nullptr))
    {
        CanPost = false;
        return;
    }
    if (t->FieldByName("DISCOFE")->AsFloat() > 0)
    {
        Eroare("Discount invalid");
        CanPost = false;
    }
}

int TClaseArtDB::GetNivelClasa(int64_t CodParinte)
{
    return NivelClasaDin(ModuleConn(this), "NCLASEA", "CODCLASEA", CodParinte);
}

String TClaseArtDB::GetSimbolParinte(int64_t CodParinte)
{
    return SimbolParinteDin(ModuleConn(this), "NCLASEA", "CODCLASEA", CodParinte);
}

// Works before the row is stored, so AfterNetPost later reads the full symbol and not just the
// segment left by the card.
void TClaseArtDB::ClaseArtTableBeforePost(TDataSet *DataSet)
{
    NivelSiSimbolDinParinte(DataSet, ModuleConn(this), "NCLASEA", "CODCLASEA");
}

void TClaseArtDB::ClaseArtTableNewRecord(TDataSet *DataSet)
{
    // A new class has no subclasses yet; the zero also keeps AfterNetPost from starting a rename
    // for it.
    DataSet->FieldByName("NRANALITICE")->SetAsInteger(0);
}

void TClaseArtDB::ClaseArtTableBeforeNetEdit(TObject *)
{
    OldSimbolClasa = ClaseArtTable->FieldByName("SIMBOL")->AsString();
}

// An empty old symbol means there is nothing to propagate. Without this, a symbol left from an
// abandoned edit would make a new class look renamed.
void TClaseArtDB::ClaseArtTableBeforeNetAppend(TObject *) { OldSimbolClasa.clear(); }

// Counts the articles assigned directly to this class on the server, then reads the subclass count
// from the current row of the view. Abort raises the silent exception, so the delete stops with no
// message beyond the one just shown.
void TClaseArtDB::ClaseArtTableBeforeNetDelete(TObject *)
{
    const int64_t cod = ClaseArtTable->MasterRecord();
    TQlvSQLConnection *c = ModuleConn(this);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.NART  WHERE CLASA = " + IntToStr(cod));
    q.Open();
    if (q.Fields(0)->AsInteger() > 0)
    {
        Eroare("Clasa este deja folosita.##Nu o poti sterge");
        Abort();
    }
    TDataSet *v = ClaseArtTable->CurrentViewDataset();
    TField *nr = v && v->Active() && !v->IsEmpty() ? v->FindField("NRANALITICE") : nullptr;
    if (nr && nr->AsInteger() > 0)
    {
        Eroare("Nu poti sterge o clasa care are subclase !");
        Abort();
    }
}

void TClaseArtDB::ClaseArtTableAfterNetPost(TObject *)
{
    const String simbol = ClaseArtTable->FieldByName("SIMBOL")->AsString();
    const String vechi = OldSimbolClasa;
    // Cleared before any early return, so the next post cannot compare against this edit's symbol.
    OldSimbolClasa.clear();
    if (vechi.isEmpty() || simbol == vechi || ClaseArtTable->FieldByName("NRANALITICE")->AsInteger() <= 0)
        return;
    propagaSimbolNou(ClaseArtTable->FieldByName("CODCLASEA")->AsLargeInt(), simbol,
                     ClaseArtTable->FieldByName("NIVEL")->AsInteger());
}

// Replaces one segment in each descendant's symbol and leaves the others alone. A class on level 2
// gives poz 1, counted from 0, so the second segment of its descendants takes the last segment of
// SimbolNou.
bool TClaseArtDB::propagaSimbolNou(int64_t CodClasa, const String &SimbolNou, int Nivel)
{
    const int poz = Nivel - 1;
    const String segment = UltimulSegment(SimbolNou);
    TQlvSQLConnection *c = ModuleConn(this);
    bool ok = true;
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        // The class itself is excluded because its own post has already set its symbol.
        q.SetSQLText("SELECT * FROM <OWNER>.NCLASEA WHERE  CODCLASEA <> " + IntToStr(CodClasa) + " AND " +
                     SQL_GET("PKG_GLOBALS.IS_SUBCLAS_OF", "CODCLASEA, " + IntToStr(CodClasa), true) + " = 1");
        q.Open();
        // One transaction for the whole rename: a failure part way must not leave the tree half renamed, and
        // the caller's pending work is not committed with it.
        TTransactionGuard tx(*c);
        TQlvDBSQLTable u(nullptr);
        u.SetConnection(c);
        // One statement with parameters serves all rows; only the two values change in the loop.
        u.SetSQLText("UPDATE <OWNER>.NCLASEA SET SIMBOL = :simbol WHERE CODCLASEA = :cod");
        for (q.First(); !q.Eof(); q.Next())
        {
            u.ParamByName("simbol").SetAsString(
                SimbolCuSegmentNou(q.FieldByName("SIMBOL")->AsString(), poz, segment));
            u.ParamByName("cod").SetAsLargeInt(q.FieldByName("CODCLASEA")->AsLargeInt());
            u.ExecSQL();
        }
        // Reached only when every update succeeded; an exception leaves the block with the
        // transaction uncommitted.
        tx.Commit();
    }
    catch (Exception &e)
    {
        ok = false;
        Eroare(e.Message());
    }
    // The outcome of the rename is settled by now, so a failed refresh is only traced and does not
    // change the result.
    try
    {
        ClaseArtTable->NetRefresh();
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("ClaseArtDB.propagaSimbolNou");
    }
    return ok;
}

// Starts from the unfiltered query each time, so an earlier filter does not linger. The dedicated
// classes dataset only decides whether to filter; the codes come from TMP_CLASEADEDICATE on the
// server. The row with code 0 stays in the list in both cases.
void TClaseArtDB::ViewMicClaseCustomizeSqlText(TObject *)
{
    String sql = "SELECT * FROM <OWNER>.V_NCLASEART V ";
    TKConst *k = NVLKConst(nullptr);
    TDataSet *ded = k && k->ClaseADedicate ? k->ClaseADedicate.get() : nullptr;
    if (ded && ded->Active() && !ded->IsEmpty())
        sql += " WHERE CODCLASEA = 0 OR EXISTS (SELECT CODCLASEA FROM <OWNER>.TMP_CLASEADEDICATE T WHERE "
               "T.CODCLASEA = V.CODCLASEA)";
    ViewMicClase->SQL()->SetText(sql);
}

// Asks NVLConnection for the connection instead of the module, so it also works while ClaseArtDB
// is null.
String GetDenClaseA(int64_t CodClasa)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT DEN_CLASEA FROM <OWNER>.NCLASEA WHERE CODCLASEA = " + IntToStr(CodClasa));
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}
