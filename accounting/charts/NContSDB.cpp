// The secondary chart of accounts' data module.
#include "accounting/charts/NContSDB.h"

#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"

#include "tools/QlvTools.h"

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
#include "platform/rtl/Classes.h"


// Builds the working tables and views on which a secondary account is added, edited and deleted,
// and leaves the decisions to the shared rules in FReguli. The constructor creates the master
// first, then the tables and views that hang on it, and binds the events near its end. During
// editing, the master's events run the handlers below, which fill a new row's defaults or forward
// to FReguli. Inside the class the name DBNContS means the member table, not this global.
TDBNContS *DBNContS = nullptr;

namespace
{
// Both views read the same query under the same permission; the constructor then sets what
// differs, such as the edit modes. The view takes the value of DBMNContS at the call, so the
// master must already exist.
TQlvDBDataViewInfo *Vedere(TDBNContS *m, const char *Name, const String &Caption)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = "PKG_PLANCONTSEC";
    v->PermissionName = "NCONT2";
    v->ViewMode = vmQuery;
    v->SQL()->SetText("Select * from <owner>.v_nconts");
    v->InfoDecodeTable = "NCONTS";
    v->DecodeFromServerObj = true;
    v->SetTable(m->DBMNContS);
    return v;
}
} // namespace

// FReguli is built while DBMNContS and FDescrieri are still null. It keeps references to these
// pointers, not their values, so it sees the tables assigned later in the body.
TDBNContS::TDBNContS(TComponent *AOwner, TConnection *UseSQLConnection)
    : TQlvDBModule(AOwner, UseSQLConnection),
      FReguli(PlanSecundar, DBMNContS, FDescrieri, NContS1_DetailObj, this)
{
    SetName("DBNContS");
    DBMNContS = new TQlvDBMasterTable(this);
    DBMNContS->SetName("DBMNContS");
    DBMNContS->SetTableName("TMP_NCONTS");
    DBMNContS->UpdateOptions().KeyFields = "CODCONTS";
    DBMNContS->SetClearTempsName("EMPTY_TEMPTABLES");
    DBMNContS->SetCachedUpdates(true);
    DBMNContS->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    auto detaliu = [this](const char *Name, const char *Table, const char *Key)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(Name);
        t->SetTableName(Table);
        t->UpdateOptions().KeyFields = Key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(DBMNContS);
        return t;
    };
    DBNContS = new TQlvDBMasterTable(this); // a plain table: no edit modes
    DBNContS->SetName("DBNContS");
    DBNContS->SetTableName("TMP_NCONTS");
    DBNContS->SetCachedUpdates(true);
    DBDNContS1 = detaliu("DBDNContS1", "TMP_NCONTS1", "CODCONTS1");
    // FReguli holds a reference to a TDataSet pointer, which cannot bind to the TQlvDBDetailTable
    // pointer DBDNContS1; FDescrieri carries the same table under the needed type.
    FDescrieri = DBDNContS1;
    DBDNContRulS = detaliu("DBDNContRulS", "TMP_NCONTRULS", "CODCONTRULS");
    // Undoes the link that detaliu has just made: the turnovers do not follow the master as a
    // detail, and LeagaEvenimente binds their handling.
    DBDNContRulS->SetMasterTable(nullptr);
    DBDNContRulS->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    DBDNcontSoldS = detaliu("DBDNcontSoldS", "TMP_NCONTSOLDS", "CODCONTSOLDS");
    DBDNcontSoldS->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    NCONTSEXT = detaliu("NCONTSEXT", "TMP_NCONTSEXT", "CODNCONTSEXT");
    DBVNContS = Vedere(this, "DBVNContS", "Plan de conturi secundar");
    DBVNContS->Detailed = true;
    DBVNContS->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    DBVNConts1 = Vedere(this, "DBVNConts1", "Alege contul !");
    DBVNConts1->GetViewClosed = true;
    DBVNConts1->SetEditMode({eoAdd, eoView, eoEdit});
    DBVNConts1->PersistanceEnabled = true;
    DBMNContS->BeforePost = [this](TDataSet *d) { DBMNContSBeforePost(d); };
    DBMNContS->OnValidatePost = [this](TObject *s, bool &c) { DBMNContSValidatePost(s, c); };
    DBMNContS->BeforeNetDelete = [this](TObject *s) { DBMNContSBeforeNetDelete(s); };
    DBMNContS->OnNewRecord = [this](TDataSet *d) { DBMNContSNewRecord(d); };
    // The extension row copies the key of the master's current account when it is created, so the
    // master must stand on the right account by then.
    NCONTSEXT->OnNewRecord = [this](TDataSet *d)
    { d->FieldByName("CODCONTS")->SetValue(DBMNContS->FieldByName("CODCONTS")->Value()); };
    // Needs both tables and both views, so it comes after they are all created.
    FReguli.LeagaEvenimente(DBDNContRulS, DBDNcontSoldS, DBVNContS, DBVNConts1);
    // The extension check runs only on an open TQlvSQLConnection; with another connection type or
    // a closed one, the module is still built and the check is skipped.
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    if (c && c->Connected())
    {
        TStringList tipuri;
        tipuri.Add("525");
        checkStructExtensieForTipDocs(&tipuri, c);
    }
}

// Defined here because destroying NContS1_DetailObj needs the full TDetailAnLuna type, which the
// header only declares.
TDBNContS::~TDBNContS() = default;

TQlvDBModule *TDBNContS::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBNContS(AOwner, UseSQLConnection);
}

void TDBNContS::DBMNContSNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName("TIPCONT")->SetAsInteger(0);
    DataSet->FieldByName("VIZIBILBALANTA")->SetAsInteger(1);
    DataSet->FieldByName("BALANTASINTETICA")->SetAsInteger(0);
    // A new account gets its first description row here. Post closes that insert at once, so the
    // row is not left half entered; a closed descriptions table is left alone.
    if (DBDNContS1->Active())
    {
        DBDNContS1->Append();
        DBDNContS1->Post();
    }
}

void TDBNContS::DBMNContSBeforePost(TDataSet *DataSet)
{
    FReguli.BeforePost(DataSet);
}

void TDBNContS::DBMNContSValidatePost(TObject *, bool &CanPost)
{
    FReguli.ValidatePost(CanPost);
}

void TDBNContS::DBMNContSBeforeNetDelete(TObject *)
{
    FReguli.BeforeNetDelete();
}

bool TDBNContS::CheckCanDelete(int64_t aCode)
{
    return FReguli.CheckCanDelete(aCode);
}

String TDBNContS::GetSimbolParinte(int64_t CodParinte)
{
    return FReguli.GetSimbolParinte(CodParinte);
}

int32_t TDBNContS::GetNivelCont(int64_t CodParinte)
{
    return FReguli.GetNivelCont(CodParinte);
}

String TDBNContS::ExtractAnalitic(const String &Simbol, int64_t CodParinte)
{
    return FReguli.ExtractAnalitic(Simbol, CodParinte);
}

// Needs no module instance: PlanSecundar alone tells the shared search which tables and which
// column of the main chart to use.
bool EsteContSecAsociat(int64_t CodContS, int64_t AnLuna, String &SymbList)
{
    return ContAuxAsociat(PlanSecundar, CodContS, AnLuna, SymbList);
}
