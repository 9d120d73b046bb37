#pragma once
// Discount classes: the class tree (NCLASEDISC) by which the credit notes' lines are grouped, with dotted symbols
// that repeat the ancestors', the save and delete rules, and the lookups of the notes' class columns. One shared
// instance through ClaseDiscDB.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

class TClaseDiscDB : public TQlvDBModule
{
public:
    TClaseDiscDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TClaseDiscDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *ClaseDiscTable = nullptr;
    TQlvDBDataViewInfo *ViewMic = nullptr;
    TQlvDBDataViewInfo *ViewMAre = nullptr;

    // The level a class gets under the parent: 1 plus the number of its ancestors.
    int GetNivelClasa(int64_t CodParinte);
    // The parent's full symbol; empty for 0 or an unknown code.
    String GetSimbolParinte(int64_t CodParinte);

    void ClaseDiscTableNewRecord(TDataSet *DataSet);
    void ClaseDiscTableValidatePost(TObject *Sender, bool &CanPost);
    void ClaseDiscTableBeforePost(TDataSet *DataSet);
    void ClaseDiscTableAfterNetPost(TObject *Sender);
    void ClaseDiscTableBeforeNetDelete(TObject *Sender);
    // The tree column of a view row: a leaf when its node kind is above 0, indented by its level less one.
    static void ViewMicCheckNodeType(TDataSet *Rand, bool &IsLeaf, int &Level);
};

extern TClaseDiscDB *ClaseDiscDB;
