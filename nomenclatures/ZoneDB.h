#pragma once
// Zones: groups of localities, with their browse and lookup views and the save rule (a zone needs a name).

#include "framework/data/QlvDBDataModule.h"

class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

class TDBZone : public TQlvDBModule
{
public:
    TDBZone(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBZone() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *DBMZone = nullptr;
    TQlvDBDataViewInfo *DBVMaZone = nullptr, *DBVMiZone = nullptr;

    void DBMZoneValidatePost(TObject *Sender, bool &CanPost);
};

extern TDBZone *DBZone;
