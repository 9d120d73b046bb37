#pragma once
// The employees' lookup (code, surname, first name) that the training cards bind to choose trainers and
// trainees.

#include "framework/data/QlvDBDataModule.h"

class TQlvDBDataViewInfo;

class TDBPers : public TQlvDBModule
{
public:
    TDBPers(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBPers() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *ViewMic = nullptr;
};

extern TDBPers *DBPers;
