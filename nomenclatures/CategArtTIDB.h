#pragma once
// The categories of articles to which reverse charge applies: the article card's lookup of them.

#include "framework/data/QlvDBDataModule.h"

class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

class TDBCategArtTI : public TQlvDBModule
{
public:
    TDBCategArtTI(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBCategArtTI() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *CATEGARTTI = nullptr;
    TQlvDBDataViewInfo *ViewMicCategArtTI = nullptr;
};

extern TDBCategArtTI *DBCategArtTI;
