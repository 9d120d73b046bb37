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


TDBNContT *DBNContT = nullptr;

namespace
{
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
    FDescrieri = DBDNContT1;
    DBDNContRulS = detaliu("DBDNContRulS", "TMP_NCONTRULT", "CODCONTRULT");
    DBDNContRulS->SetMasterTable(nullptr);
    // opened on its own, on the module's connection
    DBDNContRulS->SetConnection(UseSQLConnection);
    // not a detail: its edits reach the working table before the server writes the account back
    DBMNContT->BeforeNetPost = [this](TObject *)
    {
        if (!DBDNContRulS->Active() || !DBDNContRulS->UpdatesPending())
            return;
        if (DBDNContRulS->ApplyUpdates(-1) != 0)
        {
            qlvdata::ShowMessage("Rulajele contului nu au putut fi salvate !", "Eroare", qlvdata::TMsgDlgKind::Error);
            Abort();
        }
        DBDNContRulS->CommitUpdates();
    };
    DBDNContRulS->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    DBDNContToldS = detaliu("DBDNContToldS", "TMP_NCONTSOLDT", "CODCONTSOLDT");
    DBDNContToldS->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    DBVNContT = Vedere(this, "DBVNContT", "Plan de conturi tertiar");
    DBVNContT->Detailed = true;
    DBVNContT->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    DBVNContT1 = Vedere(this, "DBVNContT1", "Alege contul !");
    DBVNContT1->GetViewClosed = true;
    DBVNContT1->SetEditMode({});

    for (TQlvDBDataViewInfo *v : {DBVNContT, DBVNContT1})
    {
        LeagaArborePlanAux(v);
        AsazaVederePlanAux(v, v == DBVNContT);
    }
    DBVNContT1->PersistanceEnabled = true;
    DBMNContT->BeforePost = [this](TDataSet *d) { DBMNContTBeforePost(d); };
    DBMNContT->OnValidatePost = [this](TObject *s, bool &c) { DBMNContTValidatePost(s, c); };
    DBMNContT->BeforeNetDelete = [this](TObject *s) { DBMNContTBeforeNetDelete(s); };
    // the amounts of a month: the opening balances from January of the working year, turnovers of the month
    auto luna = [this](TDataSet *d, bool ianuarie)
    {
        const TAnLuna l = fg_AnLuna_Lucru();
        if (DBMNContT->Active())
            d->FieldByName("CODCONTT")->SetValue(DBMNContT->FieldByName("CODCONTT")->Value());
        d->FieldByName("AN")->SetAsInteger(l.An);
        d->FieldByName("LUNA")->SetAsInteger(ianuarie ? 1 : l.Luna);
    };
    auto lunaLucru = [](TDataSet *d)
    {
        const TAnLuna l = fg_AnLuna_Lucru();
        d->FieldByName("AN")->SetAsInteger(l.An);
        d->FieldByName("LUNA")->SetAsInteger(l.Luna);
    };
    DBDNContToldS->OnNewRecord = [luna](TDataSet *d) { luna(d, true); };
    DBDNContToldS->BeforePost = lunaLucru;
    DBDNContRulS->OnNewRecord = [luna](TDataSet *d) { luna(d, false); };
    DBDNContRulS->BeforePost = lunaLucru;
    DBDNContT1->BeforePost = [](TDataSet *d)
    {
        const TAnLuna l = fg_AnLuna_Lucru();
        d->FieldByName("ANSTART")->SetAsInteger(l.An);
        d->FieldByName("LUNASTART")->SetAsInteger(l.Luna);
    };
    DBMNContT->OnNewRecord = [this](TDataSet *d) { DBMNContTNewRecord(d); };
    DBDNContT1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    DBDNContT1->AfterOpen = [this](TDataSet *d)
    {
        IndexAnLuna(d);
        NContT1_DetailObj = std::make_unique<TDetailAnLuna>(DBDNContT1);
    };
    DBDNContT1->AfterClose = [this](TDataSet *) { NContT1_DetailObj.reset(); };
    DBDNContT1->AfterInsert = [this](TDataSet *d)
    {
        const TAnLuna l = fg_AnLuna_Lucru();
        d->FieldByName("ANSTART")->SetAsInteger(l.An);
        d->FieldByName("LUNASTART")->SetAsInteger(l.Luna);
        if (DBMNContT->Active())
            d->FieldByName("CODCONTT")->SetValue(DBMNContT->FieldByName("CODCONTT")->Value());
        if (NContT1_DetailObj)
        {
            NContT1_DetailObj->AnStartCurent = l.An;
            NContT1_DetailObj->LunaStartCurenta = l.Luna;
        }
    };
    DBDNContT1->AfterPost = [this](TDataSet *)
    {
        if (NContT1_DetailObj)
            NContT1_DetailObj->CompleteazaCampuriAdaugate();
    };
    DBMNContT->AfterNetPost = [this](TObject *)
    {
        ResetTextFromServer("NContT", DBMNContT->LastRecId());
    };
}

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

bool EsteContTertAsociat(int64_t CodContT, int64_t AnLuna, String &SymbList)
{
    return ContAuxAsociat(PlanTertiar, CodContT, AnLuna, SymbList);
}
