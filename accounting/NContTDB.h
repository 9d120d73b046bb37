#pragma once
// The tertiary chart of accounts as the main chart's chooser reads it.

#include "framework/data/QlvDBDataModule.h"

class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

class TDBNContT : public TQlvDBModule
{
public:
    TDBNContT(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBNContT() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *DBMNContT = nullptr;
    TQlvDBDataViewInfo *DBVNContT1 = nullptr;
};

extern TDBNContT *DBNContT;
