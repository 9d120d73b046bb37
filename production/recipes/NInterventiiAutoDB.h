#pragma once
// Car service and equipment interventions: a name, the periodicity in days, months or years and in counter units,
// the warnings ahead, the kind (0 vehicle, 1 equipment: new ones take the module's Tag, those added from an
// equipment view 1), for equipment the service article and its recipe, a class, and whether it is accidental (no
// periodicity, no warnings ahead). One shared instance through InterventiiAutoDB.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBDataViewInfo;
class TQlvDBMasterTable;

class TInterventiiAutoDB : public TQlvDBModule
{
public:
    TInterventiiAutoDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TInterventiiAutoDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *InterventiiTable = nullptr;
    // vehicle interventions; ViewMicU, ViewMareU: equipment interventions with their recipe, service and class
    TQlvDBDataViewInfo *ViewMic = nullptr, *ViewMare = nullptr, *ViewMicU = nullptr, *ViewMareU = nullptr;

    void InterventiiNewRecord(TDataSet *DataSet);
    // Equipment: the service, then the recipe; every one: the name.
    void InterventiiValidatePost(TObject *Sender, bool &CanPost);
};

extern TInterventiiAutoDB *InterventiiAutoDB;

// True when intervention CodInterv is marked accidental; false for an unknown one.
bool IsAccidentala(int64_t CodInterv);
