// Banks and retail workstations.
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/PostRetailFrm.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

// Sets up two independent nomenclatures, banks and retail workstations, each as a module with one
// master table and query lookups over it. Bank code 1 stands apart as the cash desk: ViewMicCassa
// shows nothing else, while most bank lists leave it out. Deleting a bank and saving a workstation
// both run a count query first and are stopped when it finds something. GetSimbolBanca works
// outside the modules, with its own query.
TDBNBanci *DBNBanci = nullptr;
TPostRetailDB *PostRetailDB = nullptr;

namespace
{
// A connection of another class comes out of the cast as null, and NVLConnection chooses what to
// use instead.
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, String(), qlvdata::TMsgDlgKind::Error); }

// Shared by both modules, so the table, package and right are parameters. It sets no edit card;
// the workstation module adds its own afterwards. An empty Sql means that a customize handler
// supplies the text.
TQlvDBDataViewInfo *View(TQlvDBModule *m, TQlvDBTable *t, const String &Name, const String &Caption,
                         const String &Package, const String &Right, const String &Decode, const String &Sql)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = Package;
    v->PermissionName = Right;
    v->InfoDecodeTable = Decode;
    v->ViewMode = vmQuery;
    v->SQL()->SetText(Sql);
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->SetTable(t);
    return v;
}
} // namespace

TDBNBanci::TDBNBanci(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBNBanci");
    NBankTable = new TQlvDBMasterTable(this);
    NBankTable->SetName("NBankTable");
    NBankTable->SetTableName("TMP_NBANK");
    NBankTable->UpdateOptions().KeyFields = "CODBANK";
    NBankTable->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    NBankTable->BeforeNetDelete = [this](TObject *s) { NBankTableBeforeNetDelete(s); };
    const String pk = "PKG_BANCI_NIVNATIONAL", r = "BANCI";
    // Codes 0, 2, 3 and up pass, while 1, the cash desk, is dropped. Code 0 stays in the lookups
    // but not in ViewMare, whose condition is CODBANK > 1.
    const String banci = "SELECT * FROM <OWNER>.NBANK WHERE CODBANK = 0 OR CODBANK > 1 ORDER BY SIMBOL";
    ViewMare = View(this, NBankTable, "ViewMare", "Banci la nivel national", pk, r, String(),
                    "SELECT * FROM <OWNER>.NBANK WHERE CODBANK > 1");
    ViewMare->Detailed = true;
    ViewMicBanci = View(this, NBankTable, "ViewMicBanci", "Banca", pk, r, "NBANK", banci);
    ViewMicCassa = View(this, NBankTable, "ViewMicCassa", "Casa", pk, r, "NBANK",
                        "SELECT * FROM <owner>.NBANK WHERE CODBANK = 1");
    ViewMicBanciTrezor = View(this, NBankTable, "ViewMicBanciTrezor", "Banca", pk, r, "NBANK", banci);
    // The one bank lookup without a condition on the code, so banks and the cash desk appear
    // together.
    ViewMicBanciCase = View(this, NBankTable, "ViewMicBanciCase", "Banca", pk, r, "NBANK",
                            "SELECT * FROM <OWNER>.NBANK ORDER BY SIMBOL");
    ViewMicBanciTrezorTrez = View(this, NBankTable, "ViewMicBanciTrezorTrez", "Banca", pk, r, "NBANK", banci);
}

TDBNBanci::~TDBNBanci() = default;

TQlvDBModule *TDBNBanci::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBNBanci(AOwner, UseSQLConnection);
}

// Refuses to delete a bank that accounts still point to, so none is left with a bank code that no
// longer exists. The count is read from the database at the moment of deletion.
void TDBNBanci::NBankTableBeforeNetDelete(TObject *)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.NBANKCONT WHERE CODBANK = :cod");
    q.ParamByName("cod").SetAsLargeInt(NBankTable->MasterRecord());
    q.Open();
    if (q.Fields(0)->AsInteger() > 0)
    {
        Eroare("Banca cu conturi existente !");
        // Abort raises a silent exception that stops the deletion, so the message has to be shown
        // before it.
        Abort();
    }
}

TPostRetailDB::TPostRetailDB(TComponent *AOwner, TConnection *UseSQLConnection)
    : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("PostRetailDB");
    PostRetailTable = new TQlvDBMasterTable(this);
    PostRetailTable->SetName("PostRetailTable");
    PostRetailTable->SetTableName("TMP_POSTRETAIL");
    PostRetailTable->UpdateOptions().KeyFields = "COD";
    PostRetailTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // The save rules hang on the table, not on the card, so they apply whichever view started the
    // edit.
    PostRetailTable->OnValidatePost = [this](TObject *s, bool &c) { PostRetailTableValidatePost(s, c); };
    ViewMare = View(this, PostRetailTable, "ViewMare", "Posturi de lucru QlvRetail", "PKG_POSTRETAIL", "RETAIL",
                    "POSTRETAIL", "SELECT * FROM <OWNER>.POSTRETAIL");
    ViewMare->Detailed = true;
    ViewMic = View(this, PostRetailTable, "ViewMic", "Posturi de lucru QlvRetail", "PKG_POSTRETAIL", "RETAIL",
                   "POSTRETAIL", String());
    ViewMic->OnCustomizeSqlText = [this](TObject *s) { ViewMicCustomizeSqlText(s); };
    // Gives the lookup its first text; DoarSubunitatea is still 0 here, so that text covers all
    // workstations.
    ViewMicCustomizeSqlText(ViewMic);
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TEpostRetail(o); });
}

TPostRetailDB::~TPostRetailDB() = default;

TQlvDBModule *TPostRetailDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TPostRetailDB(AOwner, UseSQLConnection);
}

// CanPost stays false until the last line, so each early return refuses the save. The rules run in
// order: three required texts, a unique ID, then the subunit.
void TPostRetailDB::PostRetailTableValidatePost(TObject *, bool &CanPost)
{
    TQlvDBMasterTable *t = PostRetailTable;
    CanPost = false;
    // The || stops at the first empty field, so the user gets one message at a time.
    if (!TestAsString(t->FieldByName("DENUMIRE"), String(), "Introdu denumire", nullptr) ||
        !TestAsString(t->FieldByName("ID"), String(), "Introdu ID", nullptr) ||
        !TestAsString(t->FieldByName("NUMEFIRMA"), String(), "Introdu nume prescurtat firma", nullptr))
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    // The record's own COD is left out, so an unchanged workstation can be saved again. The ID is
    // compared as typed, without trimming or changing its case.
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.POSTRETAIL WHERE ID = :id AND COD <> :cod");
    q.ParamByName("id").SetAsString(t->FieldByName("ID")->AsString());
    q.ParamByName("cod").SetAsLargeInt(t->FieldByName("COD")->AsLargeInt());
    q.Open();
    if (q.Fields(0)->AsInteger() > 0)
    {
        Eroare("Exista un post de lucru definit cu acest ID");
        return;
    }
    if (t->FieldByName("SUBUNITATEA")->AsLargeInt() == 0)
    {
        Eroare("Introdu subunitatea");
        return;
    }
    CanPost = true;
}

// Builds the list of workstations with a "...nedefinit..." row of code 0 for no choice. The
// placeholder is joined after the WHERE, so it is offered even when the subunit has no
// workstation.
void TPostRetailDB::ViewMicCustomizeSqlText(TObject *)
{
    // The columns named: the union pairs them by position with the placeholder's.
    String s = "SELECT COD, DENUMIRE, ID, NUMEFIRMA, SUBUNITATEA FROM <OWNER>.POSTRETAIL \n";
    // Subunit 3 adds "WHERE SUBUNITATEA = 3"; 0 and 1 add nothing and show every workstation. A
    // changed DoarSubunitatea counts from the next run of this handler.
    if (DoarSubunitatea > 1)
        s += "WHERE SUBUNITATEA = " + IntToStr(int64_t(DoarSubunitatea)) + "\n";
    // ID is text: the placeholder's must be too, or the union is refused.
    s += "UNION ALL \n";
    s += "SELECT 0 COD, '...nedefinit...' DENUMIRE, CAST('0' AS varchar(30)) ID, '...nedefinit...' NUMEFIRMA, "
         "0 SUBUNITATEA ";
    // Oracle wants a FROM even when selecting constants; PostgreSQL does not and has no DUAL.
    s += Quelvar_POSTGRES ? String() : String("FROM  DUAL");
    ViewMic->SQL()->SetText(s);
}

// Runs a query on every call and keeps nothing, so calling it per row of a long list costs one
// round trip each. A bank that exists with an empty symbol gives an empty text, not the
// placeholder.
String GetSimbolBanca(int64_t CodBanca)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT SIMBOL FROM <OWNER>.NBANK WHERE CODBANK = :cod");
    q.ParamByName("cod").SetAsLargeInt(CodBanca);
    q.Open();
    return q.Eof() ? String("... Nedef ...") : q.Fields(0)->AsString();
}
