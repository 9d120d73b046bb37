// The tertiary chart of accounts' data module.
#include "accounting/charts/NContTDB.h"

#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"


// Builds the tables and views for editing tertiary accounts and ties their events to the rules
// shared with the secondary chart. What makes it tertiary is the PlanTertiar description handed to
// FReguli, together with the table, key, package and permission names set here. A save passes from
// the master's events through the thin handlers below into FReguli, which works on the tables this
// module owns. Within the class, DBNContT is the member table and hides this global.
TDBNContT *DBNContT = nullptr;

namespace
{
// Sets up what the browse and the pick view have in common. DBMNContT must be created before the
// call, since its current value is handed to the view.
TQlvDBDataViewInfo *Vedere(TDBNContT *m, const char *Name, const String &Caption)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = "PKG_PLANCONTTERT";
    v->PermissionName = "NCONT3";
    v->ViewMode = vmQuery;
    v->SQL()->SetText("Select * from <owner>.v_nContT");
    v->InfoDecodeTable = "NCONTT";
    v->DecodeFromServerObj = true;
    v->SetTable(m->DBMNContT);
    return v;
}
} // namespace

// The rules object receives references to the module's pointers before any table exists. Assigning
// DBMNContT and FDescrieri in the body is therefore enough for it to reach them; replacing either
// pointer later would also change what the rules work on.
TDBNContT::TDBNContT(TComponent *AOwner, TConnection *UseSQLConnection)
    : TQlvDBModule(AOwner, UseSQLConnection),
      FReguli(PlanTertiar, DBMNContT, FDescrieri, NContT1_DetailObj, this)
{
    SetName("DBNContT");
    DBMNContT = new TQlvDBMasterTable(this);
    DBMNContT->SetName("DBMNContT");
    DBMNContT->SetTableName("TMP_NCONTT");
    DBMNContT->UpdateOptions().KeyFields = "CODCONTT";
    DBMNContT->SetClearTempsName("EMPTY_TEMPTABLES");
    DBMNContT->SetCachedUpdates(true);
    DBMNContT->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // Links each table to the master by default; a table that must not follow the master has to be
    // unlinked after the call, as DBDNContRulS is.
    auto detaliu = [this](const char *Name, const char *Table, const char *Key)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(Name);
        t->SetTableName(Table);
        t->UpdateOptions().KeyFields = Key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(DBMNContT);
        return t;
    };
    DBNContT = new TQlvDBMasterTable(this); // a plain table: no edit modes
    DBNContT->SetName("DBNContT");
    DBNContT->SetTableName("TMP_NCONTT");
    DBNContT->SetCachedUpdates(true);
    DBDNContT1 = detaliu("DBDNContT1", "TMP_NCONTT1", "CODCONTT1");
    // Must be assigned along with DBDNContT1: the rules reach the descriptions only through this
    // pointer, whose type is the one their reference requires.
    FDescrieri = DBDNContT1;
    DBDNContRulS = detaliu("DBDNContRulS", "TMP_NCONTRULT", "CODCONTRULT");
    // Takes the turnovers out of the master's details again, since their handling is bound
    // separately by LeagaEvenimente.
    DBDNContRulS->SetMasterTable(nullptr);
    DBDNContRulS->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    DBDNContToldS = detaliu("DBDNContToldS", "TMP_NCONTSOLDT", "CODCONTSOLDT");
    DBDNContToldS->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    DBVNContT = Vedere(this, "DBVNContT", "Plan de conturi tertiar");
    DBVNContT->Detailed = true;
    DBVNContT->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    DBVNContT1 = Vedere(this, "DBVNContT1", "Alege contul !");
    DBVNContT1->GetViewClosed = true;
    // The empty set leaves accounts to be chosen only, whereas the secondary chart's pick view
    // also allows add, view and edit.
    DBVNContT1->SetEditMode({});
    DBVNContT1->PersistanceEnabled = true;
    DBMNContT->BeforePost = [this](TDataSet *d) { DBMNContTBeforePost(d); };
    DBMNContT->OnValidatePost = [this](TObject *s, bool &c) { DBMNContTValidatePost(s, c); };
    DBMNContT->BeforeNetDelete = [this](TObject *s) { DBMNContTBeforeNetDelete(s); };
    DBMNContT->OnNewRecord = [this](TDataSet *d) { DBMNContTNewRecord(d); };
    // Comes last because it receives tables and views that must already exist.
    FReguli.LeagaEvenimente(DBDNContRulS, DBDNContToldS, DBVNContT, DBVNContT1);
}

// The header only declares TDetailAnLuna, so the unique_ptr to it has to be destroyed here, where
// the type is complete.
TDBNContT::~TDBNContT() = default;

TQlvDBModule *TDBNContT::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBNContT(AOwner, UseSQLConnection);
}

void TDBNContT::DBMNContTNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName("TIPCONT")->SetAsInteger(0);
    DataSet->FieldByName("VIZIBILBALANTA")->SetAsInteger(1);
    DataSet->FieldByName("BALANTASINTETICA")->SetAsInteger(0);
    // With the descriptions open, a new account starts with one posted description row instead of
    // none. When they are closed, only the three defaults above are set.
    if (DBDNContT1->Active())
    {
        DBDNContT1->Append();
        DBDNContT1->Post();
    }
}

void TDBNContT::DBMNContTBeforePost(TDataSet *DataSet)
{
    FReguli.BeforePost(DataSet);
}

// The verdict comes back through CanPost, which is passed on by reference, so the rules' answer
// reaches the table that raised the event.
void TDBNContT::DBMNContTValidatePost(TObject *, bool &CanPost)
{
    FReguli.ValidatePost(CanPost);
}

void TDBNContT::DBMNContTBeforeNetDelete(TObject *)
{
    FReguli.BeforeNetDelete();
}

bool TDBNContT::CheckCanDelete(int64_t aCode)
{
    return FReguli.CheckCanDelete(aCode);
}

String TDBNContT::GetSimbolParinte(int64_t CodParinte)
{
    return FReguli.GetSimbolParinte(CodParinte);
}

int32_t TDBNContT::GetNivelCont(int64_t CodParinte)
{
    return FReguli.GetNivelCont(CodParinte);
}

String TDBNContT::ExtractAnalitic(const String &Simbol, int64_t CodParinte)
{
    return FReguli.ExtractAnalitic(Simbol, CodParinte);
}

// Can be called without a TDBNContT, because PlanTertiar supplies the names that the shared search
// needs.
bool EsteContTertAsociat(int64_t CodContT, int64_t AnLuna, String &SymbList)
{
    return ContAuxAsociat(PlanTertiar, CodContT, AnLuna, SymbList);
}
