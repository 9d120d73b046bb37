#pragma once
// Retail workstations: the list through which a number book is tied to one workstation.

#include "framework/data/QlvDBDataModule.h"

class TQlvDBDataViewInfo;

class TPostRetailDB : public TQlvDBModule
{
public:
    TPostRetailDB(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *ViewMic = nullptr; // COD, DENUMIRE, SUBUNITATEA
};

extern TPostRetailDB *PostRetailDB;
