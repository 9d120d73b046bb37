#pragma once
// Fleet vehicles as delegates and documents pick them: the motorised vehicles and those of the current driver.

#include "framework/data/QlvDBDataModule.h"

class TQlvDBDataViewInfo;

class TParcAutoDB : public TQlvDBModule
{
public:
    TParcAutoDB(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    // Every active vehicle; key CODNPARCAUT, registration number NRINREG.
    TQlvDBDataViewInfo *ViewMic = nullptr;
    // The motorised ones.
    TQlvDBDataViewInfo *ViewMicMasini = nullptr;
    // The vehicles whose driver is the session's current person.
    TQlvDBDataViewInfo *ViewMicSofer = nullptr;
};

extern TParcAutoDB *ParcAutoDB;

class TDateTime;
// A rental vehicle already booked by later operated reservations (type 94) than the one of CodComanda starting at
// Zi1: shows "Masina implicata in rezervari ulterioare" and answers true; false for vehicle 0.
bool AutoUtilizatRac(int64_t CodAuto, int64_t CodComanda, TDateTime Zi1);
