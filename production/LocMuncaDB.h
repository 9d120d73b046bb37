#pragma once
// Work places of production: the lookup through which work teams take their work places.

#include "framework/data/QlvDBDataModule.h"

class TQlvDBDataViewInfo;

class TLocMuncaDB : public TQlvDBModule
{
public:
    TLocMuncaDB(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    // First column the work place's code, then DENUMIRE.
    TQlvDBDataViewInfo *ViewMic = nullptr;
};

extern TLocMuncaDB *LocMuncaDB;
