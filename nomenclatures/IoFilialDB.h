#pragma once
// Accounting configurations of subunits: per month the settlement accounts between the firm and its subunits.

#include "nomenclatures/ConfigLunaDB.h"

class TDBIoFilial : public TConfigLunaDB
{
public:
    TDBIoFilial(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;
    void LunaNewRecord(TDataSet *DataSet) override;
protected:
    bool Verifica() override;
};

extern TDBIoFilial *DBIoFilial;
