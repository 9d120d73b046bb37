#pragma once
// Personnel accounting types: per month the accounts of the employees' rights and withholdings.

#include "nomenclatures/ConfigLunaDB.h"

class TDBIOPERS : public TConfigLunaDB
{
public:
    TDBIOPERS(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;

protected:
    bool Verifica() override;
};

extern TDBIOPERS *DBIOPERS;
