#pragma once
// Production class trees: a class has a symbol, a name, a parent and a level; a subclass's symbol is its parent's,
// ".", then its own segment; a class with subclasses is not deleted; the browse views draw the classes as a tree.
// TClaseProdDB keeps the product classes, TClaseIntDB (NClaseIntDB) the intervention classes, each one shared
// instance through its module variable.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

// What tells one member of the family from another.
struct TClaseArboreDef
{
    const char *Modul;   // the module's name
    const char *Master;  // its class table's name
    const char *Tabela;  // server table, e.g. "NCLASEPROD"
    const char *Cheie;   // its key column
    const char *Nume;    // its name column
    const char *Package; // the package of the working table's procedures
    const char *Drept;   // the right of the views
    const char *Titlu;   // the views' caption
};

class TClaseArboreDB : public TQlvDBModule
{
public:
    TClaseArboreDB(TComponent *AOwner, TConnection *UseSQLConnection, const TClaseArboreDef &Def);
    ~TClaseArboreDB() override;

    // The class record over TMP_<table>: 0 key, 1 name, 2 full symbol, 4 level, 5 subclasses, 6 parent.
    TQlvDBMasterTable *Clase = nullptr;
    // The browse view (add, view, edit, delete) and the lookup view, both drawn as a tree on the symbol.
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;
    const TClaseArboreDef &Def() const { return FDef; }

    // The full symbol of class CodParinte as stored; empty for 0 or an unknown key.
    String GetSimbolParinte(int64_t CodParinte);
    // The level of a class whose parent is CodParinte: 1 without parent, one more per ancestor found.
    int GetNivelClasa(int64_t CodParinte);

    void ClaseValidatePost(TObject *Sender, bool &CanPost);
    // The level from the parent chain; under a parent the typed segment becomes the parent's symbol, ".", segment.
    void ClaseBeforePost(TDataSet *DataSet);
    void ClaseBeforeNetDelete(TObject *Sender);

private:
    TClaseArboreDef FDef;
};

class TClaseProdDB : public TClaseArboreDB
{
public:
    TClaseProdDB(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    TQlvDBMasterTable *ClaseProd = nullptr;
};

extern TClaseProdDB *ClaseProdDB;
