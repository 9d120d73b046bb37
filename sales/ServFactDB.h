#pragma once
// Extra billed services (a start fee, an amount per distance, an amount per quantity): the services' list and the
// engine that appends a service's values as lines of a document.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBDataViewInfo;

class TDBServFact : public TQlvDBModule
{
public:
    TDBServFact(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    // CODSERVFACT, DENUMIRE, MODCALCUL
    TQlvDBDataViewInfo *ViewMic = nullptr;
};

class TServFact
{
public:
    TServFact(int64_t ModCalcul, int64_t CodServFact, int64_t CodLocatie, TDataSet *Lines, int32_t TipDoc);
    // Computes the service's values for the location and appends them as lines.
    void Execute();
    int64_t ModCalcul = 0, CodServFact = 0, CodLocatie = 0;
    TDataSet *Lines = nullptr;
    int32_t TipDoc = 0;
};

extern TDBServFact *DBServFact;
