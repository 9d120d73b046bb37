#pragma once
// Campaigns and opportunities as the partner card looks them up: each a module with its lookup view.

#include "framework/data/QlvDBDataModule.h"

class TQlvDBDataViewInfo;

// Campaigns, the sources of leads.
class TDBMarketing : public TQlvDBModule
{
public:
    TDBMarketing(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    TQlvDBDataViewInfo *ViewMic = nullptr;
};

// Sales opportunities.
class TDBOportunitati : public TQlvDBModule
{
public:
    TDBOportunitati(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    TQlvDBDataViewInfo *ViewMic = nullptr;
};

extern TDBMarketing *DBMarketing;
extern TDBOportunitati *DBOportunitati;
