#pragma once
// The serial masks nomenclature (a mask with the articles it is meant for) and the serials of article objects
// that the serial lookups of documents bind.

#include "framework/data/QlvDBDataModule.h"

class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TMascaSeriiDB : public TQlvDBModule
{
public:
    TMascaSeriiDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TMascaSeriiDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *MascaSerArt = nullptr;
    TQlvDBDetailTable *MascaSerArt1 = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;
};

extern TMascaSeriiDB *MascaSeriiDB;

class TSeriiDB : public TQlvDBModule
{
public:
    TSeriiDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TSeriiDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    // Serials are written by the documents that bring them; the module only looks them up.
    bool SavesNothing() const override { return true; }

    TQlvDBMasterTable *SeriiTable = nullptr;
    TQlvDBDataViewInfo *ViewSerii = nullptr, *ViewMic = nullptr;
};

extern TSeriiDB *SeriiDB;
