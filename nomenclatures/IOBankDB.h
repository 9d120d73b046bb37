#pragma once
// Accounting configurations of cash desks and bank accounts: per month the representative account, the accounts of direct transactions and those of transactions in progress.

#include "nomenclatures/ConfigLunaDB.h"

class TDBIOBank : public TConfigLunaDB
{
public:
    TDBIOBank(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;

protected:
    bool Verifica() override;
};

extern TDBIOBank *DBIOBank;
