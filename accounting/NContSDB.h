#pragma once
// The secondary chart of accounts: its accounts with their monthly descriptions (each naming the main-chart
// account it is based on), its browse and pick views, and whether main accounts point to one of its accounts.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDetailAnLuna;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TDBNContS : public TQlvDBModule
{
public:
    TDBNContS(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBNContS() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *DBMNContS = nullptr;
    TQlvDBDetailTable *DBDNContS1 = nullptr, *NCONTSEXT = nullptr;
    TQlvDBDataViewInfo *DBVNContS = nullptr, *DBVNConts1 = nullptr;
    std::unique_ptr<TDetailAnLuna> NContS1_DetailObj;
    bool Initializari = false;

    String GetSimbolParinte(int64_t CodParinte);
    int32_t GetNivelCont(int64_t CodParinte);
    String ExtractAnalitic(const String &Simbol, int64_t CodParinte);

    void DBMNContSBeforePost(class TDataSet *DataSet);
    void DBMNContSNewRecord(class TDataSet *DataSet);
};

extern TDBNContS *DBNContS;

// True when main-chart accounts point to the secondary account in the description in force in month AnLuna
// or in a later one (AnLuna below 1: any description); their symbols in SymbList joined by ", ".
bool EsteContSecAsociat(int64_t CodContS, int64_t AnLuna, String &SymbList);
