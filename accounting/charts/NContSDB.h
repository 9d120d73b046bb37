#pragma once
// The secondary chart of accounts: its accounts with their monthly descriptions (each naming the main-chart
// account it is based on), its browse and pick views, and whether main accounts point to one of its accounts.

#include "accounting/charts/NContAuxReguli.h"

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDetailAnLuna;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvDBTable;
class TObject;

class TDBNContS : public TQlvDBModule
{
public:
    TDBNContS(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBNContS() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *DBMNContS = nullptr;
    TQlvDBTable *DBNContS = nullptr;
    TQlvDBDetailTable *DBDNContS1 = nullptr;
    TQlvDBDataViewInfo *DBVNContS = nullptr, *DBVNConts1 = nullptr;
    TQlvDBDetailTable *DBDNContRulS = nullptr, *DBDNcontSoldS = nullptr, *NCONTSEXT = nullptr;
    std::unique_ptr<TDetailAnLuna> NContS1_DetailObj;
    bool Initializari = false;

    String GetSimbolParinte(int64_t CodParinte);
    int32_t GetNivelCont(int64_t CodParinte);
    String ExtractAnalitic(const String &Simbol, int64_t CodParinte);
    bool CheckCanDelete(int64_t aCode);

    void DBMNContSBeforePost(class TDataSet *DataSet);
    void DBMNContSNewRecord(class TDataSet *DataSet);
    void DBMNContSValidatePost(TObject *Sender, bool &CanPost);
    void DBMNContSBeforeNetDelete(TObject *Sender);

private:
    TDataSet *FDescrieri = nullptr;
    TReguliPlanAux FReguli;
};

extern TDBNContS *DBNContS;

// True when main-chart accounts point to the secondary account in the description in force in month AnLuna
// or in a later one (AnLuna below 1: any description); their symbols in SymbList joined by ", ".
bool EsteContSecAsociat(int64_t CodContS, int64_t AnLuna, String &SymbList);
