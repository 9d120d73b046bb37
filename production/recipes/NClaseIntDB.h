#pragma once
// The intervention classes: the production class tree over NCLASEINT, one shared instance through ClaseIntDB.

#include "production/recipes/NClaseProdDB.h"

class TClaseIntDB : public TClaseArboreDB
{
public:
    TClaseIntDB(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    TQlvDBMasterTable *ClaseInt = nullptr;
};

extern TClaseIntDB *ClaseIntDB;
