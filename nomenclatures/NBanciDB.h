#pragma once
// Banks and retail workstations: their nomenclatures' tables and lookups, the guard against deleting a bank
// that still has accounts, and the workstation save rules. Each one shared instance through its variable.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

class TDBNBanci : public TQlvDBModule
{
public:
    TDBNBanci(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBNBanci() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *NBankTable = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMicBanci = nullptr, *ViewMicCassa = nullptr,
                       *ViewMicBanciTrezor = nullptr, *ViewMicBanciCase = nullptr, *ViewMicBanciTrezorTrez = nullptr;

    void NBankTableBeforeNetDelete(TObject *Sender);
};

class TPostRetailDB : public TQlvDBModule
{
public:
    TPostRetailDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TPostRetailDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *PostRetailTable = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;
    // Above 1: the lookup keeps the workstations of this subunit.
    int32_t DoarSubunitatea = 0;

    void PostRetailTableValidatePost(TObject *Sender, bool &CanPost);
    void ViewMicCustomizeSqlText(TObject *Sender);
};

// The bank's symbol; "... Nedef ..." when there is no such bank.
String GetSimbolBanca(int64_t CodBanca);

extern TDBNBanci *DBNBanci;
extern TPostRetailDB *PostRetailDB;
