#pragma once
// Work teams: groups of work places of a production section. Documents narrow the lookup to the work teams of
// their management unit (and those of no unit) before it opens.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvDBDataConnection;

class TFormatiiDB : public TQlvDBModule
{
public:
    TFormatiiDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TFormatiiDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *Formatii = nullptr;
    TQlvDBDetailTable *Formatii1 = nullptr, *Formatii2 = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;
    // The management unit that narrows the lookup; 0 or less for none. Shared by every user of the instance.
    int64_t FCodGest = 0;
    // The running index of the last work place, remembered when the team is put in edit.
    int32_t LastFormatie1PIdx = 0;

    void Make_Sql_Views(TQlvDBDataViewInfo *View);
    void FormatiiNewRecord(TDataSet *DataSet);
    void FormatiiValidatePost(TObject *Sender, bool &CanPost);
    // Drops the work-place rows that name no work place.
    void CurataFormatii1();
};

extern TFormatiiDB *FormatiiDB;

// Narrows the work-team lookup bound to DC to the unit's teams and reopens it; the module must be allocated.
void FiltreazaFormatii(TQlvDBDataConnection *DC, int64_t aCodGest);
