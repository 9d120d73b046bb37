#pragma once
// Supplementary article characteristics: named labels an article may carry, each with an optional colour in which
// the lookups paint the rows that show it.

#include "framework/data/QlvDBDataModule.h"

class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

class TCarSupArtDB : public TQlvDBModule
{
public:
    TCarSupArtDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TCarSupArtDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *DBMCarSupArt = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;

    void DBMCarSupArtValidatePost(TObject *Sender, bool &CanPost);
    // The colour chosen for the current characteristic; 0 (black) removes it.
    void SetCuloare(int Culoare);
};

extern TCarSupArtDB *CarSupArtDB;

// The grey the name edit is painted in for a characteristic without colour.
constexpr int CuloareFaraCaracteristica = 13619152;
