#pragma once
// Equipment as other nomenclatures look it up: its article's name, model and serial number.

#include "framework/data/QlvDBDataModule.h"

class TQlvDBDataViewInfo;

class TDBUtilaje : public TQlvDBModule
{
public:
    TDBUtilaje(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    // Key CODUTILAJ; Denumire, Model, Serief.
    TQlvDBDataViewInfo *ViewMic = nullptr;
};

extern TDBUtilaje *DBUtilaje;
