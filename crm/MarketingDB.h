#pragma once
// Campaigns and opportunities as the partner card looks them up: each a module with its lookup view.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TQlvDBDataViewInfo;

// Campaigns, the sources of leads.
class TDBMarketing : public TQlvDBModule
{
public:
    TDBMarketing(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    TQlvDBDataViewInfo *ViewMic = nullptr;
    // The currency and the date of the document the campaign list is opened for.
    int32_t FilterMoneda = 0;
    double FilterData = 0;
    // Adds document CodDoc of type TipDoc (negative: a cost) of partner CodPart to the campaign; true when added.
    bool AdaugaDocMarketing(int64_t CodCampanie, int64_t CodDoc, int32_t TipDoc, int64_t CodPart);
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
