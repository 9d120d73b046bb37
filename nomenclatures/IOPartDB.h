#pragma once
// Partner accounting types: per month the accounts of the partners' obligations (suppliers, clients, advances, guarantees, 35 supplementary accounts) and the analytics of their non-chargeable VAT.

#include "nomenclatures/ConfigLunaDB.h"

class TDBIOPart : public TConfigLunaDB
{
public:
    TDBIOPart(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;

protected:
    bool Verifica() override;
};

extern TDBIOPart *DBIOPart;
