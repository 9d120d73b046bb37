#pragma once
// The touch point of sale's receipt module: the receipt header and lines in the emulation's working tables.

#include "retail/emulation/EmulareCMDB.h"

class TVPosDB : public TEmulareDB
{
public:
    TVPosDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TVPosDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    void SetCurrentModuleVar(TQlvDBModule *aModuleVar) override;
};

extern TVPosDB *VPosDB;
