#pragma once
// Management-unit classes: the class tree (NCLASEG) with dotted symbols that repeat the ancestors', the save and
// delete rules, and the lookup through which the unit lookups are narrowed to one class. One shared instance
// through ClaseGestDB.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

class TClaseGestDB : public TQlvDBModule
{
public:
    TClaseGestDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TClaseGestDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *ClaseGestTable = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr;
    TQlvDBDataViewInfo *ViewMic = nullptr;

    // The level a class gets under the parent: 1 plus the number of its ancestors.
    int GetNivelClasa(int64_t CodParinte);
    // The parent's full symbol; empty for 0 or an unknown code.
    String GetSimbolParinte(int64_t CodParinte);

    void ClaseGestTableValidatePost(TObject *Sender, bool &CanPost);
    void ClaseGestTableBeforePost(TDataSet *DataSet);
    void ClaseGestTableBeforeNetDelete(TObject *Sender);
};

extern TClaseGestDB *ClaseGestDB;
