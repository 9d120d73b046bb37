#pragma once
// The tertiary chart of accounts: the secondary chart's twin (no extension columns, any first character of a
// root symbol), pointed to by the main chart's monthly descriptions through CONTTERTIAR.

#include "accounting/charts/NContAuxReguli.h"

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDetailAnLuna;
class TObject;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvDBTable;

class TDBNContT : public TQlvDBModule
{
public:
    TDBNContT(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBNContT() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *DBMNContT = nullptr;
    TQlvDBTable *DBNContT = nullptr;
    TQlvDBDetailTable *DBDNContT1 = nullptr;
    TQlvDBDataViewInfo *DBVNContT = nullptr, *DBVNContT1 = nullptr;
    TQlvDBDetailTable *DBDNContRulS = nullptr, *DBDNContToldS = nullptr;
    std::unique_ptr<TDetailAnLuna> NContT1_DetailObj;

    String GetSimbolParinte(int64_t CodParinte);
    int32_t GetNivelCont(int64_t CodParinte);
    String ExtractAnalitic(const String &Simbol, int64_t CodParinte);
    bool CheckCanDelete(int64_t aCode);

    void DBMNContTBeforePost(TDataSet *DataSet);
    void DBMNContTNewRecord(TDataSet *DataSet);
    void DBMNContTValidatePost(TObject *Sender, bool &CanPost);
    void DBMNContTBeforeNetDelete(TObject *Sender);

private:
    TDataSet *FDescrieri = nullptr;
    TReguliPlanAux FReguli;
};

extern TDBNContT *DBNContT;

// The tertiary twin of EsteContSecAsociat, through CONTTERTIAR.
bool EsteContTertAsociat(int64_t CodContT, int64_t AnLuna, String &SymbList);
