#pragma once
// Article classes: the class tree edited through its working table, the class lookups and the class facts
// other modules read. One shared instance through ClaseArtDB.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TColumn;
class TCanvas;
class TBitmap;

class TClaseArtDB : public TQlvDBModule
{
public:
    TClaseArtDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TClaseArtDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *ClaseArtTable = nullptr;
    // The class's extension row (the user's own fields of article classes).
    TQlvDBDetailTable *NCLASEAEXT = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr;
    TQlvDBDataViewInfo *ViewMicClase = nullptr;
    // The full symbol of the class when its edit began (the edit form cuts it to the class's own segment).
    String OldSimbolClasa;

    void ClaseArtTableValidatePost(TObject *Sender, bool &CanPost);
    void ClaseArtTableBeforePost(TDataSet *DataSet);
    void ClaseArtTableNewRecord(TDataSet *DataSet);
    void ClaseArtTableBeforeNetEdit(TObject *Sender);
    void ClaseArtTableBeforeNetAppend(TObject *Sender);
    void ClaseArtTableBeforeNetDelete(TObject *Sender);
    void ClaseArtTableAfterNetPost(TObject *Sender);
    void ViewMicClaseCustomizeSqlText(TObject *Sender);
    void NCLASEAEXTNewRecord(TDataSet *DataSet);
    // Brings the structure of the article classes' extension table up to date on the server.
    void QlvDBModuleCreate();
    // Writes the class's new segment into every descendant, all in one transaction; false (after the error
    // message) when the write failed and nothing was kept. The view is refreshed either way.
    bool propagaSimbolNou(int64_t CodClasa, const String &SimbolNou, int Nivel);

    int GetNivelClasa(int64_t CodParinte);
    String GetSimbolParinte(int64_t CodParinte);
};

// The tree column's node question of the class views: a class with subclasses is a node; the level from 0.
void ClaseCheckNodeType(TDataSet *DataSet, bool &IsLeaf, int &Level);
// The tree icon's handler of the class views: the tree column's text goes bold with it; the icon is the grid's.
void ClaseDrawTreeIcon(TObject *Sender, TCanvas *Canvas, TBitmap *Bitmap, TColumn *DrawColumn, int ACol, int ARow,
                       bool IsLeaf, int Level, bool &Painted);

// The name of an article class; empty when there is none.
String GetDenClaseA(int64_t CodClasa);

extern TClaseArtDB *ClaseArtDB;
