#pragma once
// Management-unit classes: the lookup of the classes (NCLASEG) through which the unit lookups are narrowed to
// one class. One shared instance through ClaseGestDB. The class tree's editing is not here yet.

#include "framework/data/QlvDBDataModule.h"

class TQlvDBDataViewInfo;

class TClaseGestDB : public TQlvDBModule
{
public:
    TClaseGestDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TClaseGestDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *ViewMare = nullptr;
    TQlvDBDataViewInfo *ViewMic = nullptr;
};

extern TClaseGestDB *ClaseGestDB;
