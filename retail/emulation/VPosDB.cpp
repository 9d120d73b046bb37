// The touch point of sale's receipt module.
#include "retail/emulation/VPosDB.h"

// Derives a receipt module from TEmulareDB and keeps the global VPosDB on the instance last made
// or set, clearing it when that instance is destroyed.
TVPosDB *VPosDB = nullptr;

TVPosDB::TVPosDB(TComponent *AOwner, TConnection *UseSQLConnection) : TEmulareDB(AOwner, UseSQLConnection)
{
    SetName("VPosDB");
}

TVPosDB::~TVPosDB()
{
    if (VPosDB == this)
        VPosDB = nullptr;
}

TQlvDBModule *TVPosDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    VPosDB = new TVPosDB(AOwner, UseSQLConnection);
    return VPosDB;
}

void TVPosDB::SetCurrentModuleVar(TQlvDBModule *aModuleVar)
{
    // The cast is unchecked, so callers must pass a TVPosDB or null.
    if (VPosDB != aModuleVar)
        VPosDB = static_cast<TVPosDB *>(aModuleVar);
}
