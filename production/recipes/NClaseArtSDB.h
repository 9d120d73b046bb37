#pragma once
// Statistical and web article classes: one class tree (NCLASEAS) with dotted symbols that repeat the ancestors',
// edited through its working table; the web classes are the rows of kind 1; a name is used once per kind. One shared instance of each kind
// through ClaseArtSDB and ClaseArtWDB.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

class TClaseArtSDB : public TQlvDBModule
{
public:
    TClaseArtSDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TClaseArtSDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    // Positions: 0 CodClaseAS, 1 the name, 2 Simbol, 3 subclasses, 4 level, 5 kind, 6 CodParinte.
    TQlvDBMasterTable *ClaseArtSTable = nullptr;
    // The classes of this kind: first the code, then DEN_CLASEAS, the symbol and NRANALITICE.
    TQlvDBDataViewInfo *ViewMicClase = nullptr;

    // 0 statistical classes, 1 web classes.
    int Tip() const { return FTip; }
    // The parent's full symbol read from NCLASEAS; empty for 0 or an unknown code.
    String GetSimbolParinte(int64_t CodParinte);
    // The level of a class whose parent is CodParinte: 1 without parent, one more per ancestor found.
    int GetNivelClasa(int64_t CodParinte);

    void ClaseArtSTableValidatePost(TObject *Sender, bool &CanPost);
    // Level from the parent; under a parent the symbol becomes the parent's, ".", then the row's own part.
    void ClaseArtSTableBeforePost(TDataSet *DataSet);
    void ClaseArtSTableBeforeNetDelete(TObject *Sender);

protected:
    TClaseArtSDB(TComponent *AOwner, TConnection *UseSQLConnection, int Tip);

private:
    int FTip = 0;
};

// The web article classes: the same tree, its rows of kind 1.
class TClaseArtWDB : public TClaseArtSDB
{
public:
    TClaseArtWDB(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
};

// The name of the statistical class of an article object's article; empty when it has none.
String GetDenClasaASByCodObiect(int64_t CodObiect);

extern TClaseArtSDB *ClaseArtSDB;
extern TClaseArtWDB *ClaseArtWDB;
