#pragma once
// Production projects: what the document side and the recipe module ask of stored projects, and the flags the
// recipes keep on the projects built on them.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TQlvDBSQLTable;

namespace NProiectDB
{
// Generates a project of the article from its generic article's recipe; true when a generic recipe was found.
bool GenereazaProiectGeneric(int64_t CodObiectGeneric, int64_t CodObiect);
// The recipe of the project's root node; 0 for key 0 or no root.
int64_t GetCodRetetaDinProiect(int64_t CodProiect);
// Exactly one node of the project carries a recipe.
bool ProiectSimplu(int64_t CodProiect);
// No launched order line and no operated output uses a project with a node on the recipe. When true, Table holds
// the client orders whose lines use such a project; when false, the count (the caller owns Table either way).
bool CanModifyProj(int64_t CodProdComp, std::unique_ptr<TQlvDBSQLTable> &Table);
// The server locks the projects that contain the recipe; false when refused (the error is not shown).
bool LockProj(int64_t CodProdComp);
// Flags of the projects built on the recipe, each written in a transaction of its own that the caller's rollback
// leaves alone; a project that cannot be written is skipped.
void SetActivPeProiecte(int64_t CodProdComp, int32_t Activ);
void SetGenericPrj(int64_t CodProdComp);
void ResetGenericProiecte(int64_t CodProdComp);
// The need the recipe module multiplies into its equivalents' view, written with a decimal point; false (and
// nothing changed) for a value that is not a finite number.
bool SetNecesarOnServer(double Necesar);
// The hidden project a document line stores for the project (the project itself when hidden).
int64_t GetCodPrjAscuns(int64_t CodProiect);
// A project generated from the recipe; its key.
int64_t GenPrjFromReteta(int64_t CodReteta);
// The order window was opened from the production launches (set by the launch window).
extern bool ComandaDinLansari;
} // namespace NProiectDB

// ---- the project chooser of an order line
#include <functional>
class TControl;
class TDataSet;
class TQlvDBDataConnection;
namespace NProiectDB
{
// Picks one of the projects listed in Proiecte (CODPROIECT first) into Ales; false when cancelled.
using TAlegeProiect = std::function<bool(TDataSet *Proiecte, int64_t &Ales)>;
// What the equivalents form of a project for one order line is opened with.
struct TNodEchivCerere
{
    bool EditMode = true;
    int64_t CodProiect = 0, CodComanda1 = 0, CodObiect = 0;
    double CantAcceptat = 0, AcceptUM1 = 0, D1 = 0, D2 = 0, D3 = 0;
    TDataSet *NodEch = nullptr;
    TQlvDBDataConnection *aDCProiect = nullptr;
    bool StartEchivalente = true, SkipModificari = false, InitObjectsAttrFromNodEchiv = false;
};
// The equivalents form, modal; true when the line's equivalents could not be taken over.
extern std::function<bool(const TNodEchivCerere &)> ArataNodEchiv;
// The project of an order or output line's article among the finished projects of the lookup view narrowed to it
// (DCProiect's, else the module's own list): with Unica the only, else the default, else the generic project whose
// key is above 100 is taken without asking; otherwise, with UseGeneric or two projects or more, the user picks
// (Alege when set, else the view's search). A line stores the chosen project's functional project or its hidden
// copy ("RetPrjModif" 1 keeps the picked one in choice mode); CodReteta is the root recipe when picked without
// UseGeneric, else 0. Refused with "Cantitate acceptata zero ..." when nothing is accepted.
bool SelectProiect(TDataSet *NodEchiv, TQlvDBDataConnection *DCProiect, int64_t CodComanda1, int64_t CodObiect,
                   double Acceptat, double AcceptUM1, double D1, double D2, double D3, int64_t &CodProiect,
                   int64_t &CodReteta, bool UseGeneric, bool Unica, bool GenerareGeneric, TControl *Key,
                   const TAlegeProiect &Alege = {});
} // namespace NProiectDB

// ---- the project data module
#include "framework/data/QlvDBDataModule.h"

#include <functional>
#include <map>

class TComponent;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TCanvas;
class TMemTable;

class TProiectDB : public TQlvDBModule
{
public:
    TProiectDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TProiectDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    static constexpr int32_t TipDoc = 507;

    TQlvDBMasterTable *Proiect = nullptr;
    TQlvDBDetailTable *ProiectNod = nullptr, *ProiectMan = nullptr, *ProiectGrid = nullptr, *PROIECTEXT = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMicA = nullptr, *V_LISTA_PROIECT = nullptr;
    TQlvDBDataViewInfo *View(const String &Name) const;

    // ---- state
    bool DinMaketa = false;
    // the article object the lookup views are narrowed to and a new project builds; 0 for none
    int64_t CodObiect = 0;
    TDataSet *TabNecesar = nullptr;
    bool InhibaListare = false;
    // true while the labour table is refilled: the project window ignores its changes then
    bool SkipManChange = false;
    // the select-list fragment of the user extension columns; empty when there are none
    String ColoaneExtensie;

    // ---- views
    // The text of ViewMare, ViewMic or ViewMicA from the module's state and the firm constants.
    String SqlView(const String &Nume);
    void Make_Sql_Views(TQlvDBDataViewInfo *V);
    // Cell colours of the views' rows: background and font; false for the grid's own.
    struct TCulori
    {
        uint32_t Fond = 0, Font = 0;
        bool Fundal = false, Scris = false;
    };
    static TCulori CuloriRand(TDataSet *Rand);
    void ViewMareDrawACell(TObject *Sender, TCanvas *Canvas);

    // ---- save and deletion
    void ProiectValidatePost(TObject *Sender, bool &CanPost);
    void ProiectBeforeNetDelete();
    bool TryToUpdateImplicit(int64_t aCodProiect, int32_t aImplicit);
    // Every node of kind Complex or Reper has a recipe, and every node with a recipe has a generic recipe and
    // children.
    bool ConditieGeneric();
    // The node table found broken by the last check, and the name of the node without parent (empty when the
    // break was found while computing levels).
    bool Rupt = false;
    String NodRupt;

    // ---- schedule
    // Levels of every node; a node whose parents lead to a missing node (or round in a circle) breaks the tree.
    void ProceseazaNivel();
    // One labour line per node with a recipe (a new project's first save).
    void UmpleMan();
    void RecalculGant();
    void RecalculDurata();

    // ---- what the module reads, each replaceable (the session's by default)
    std::function<int64_t(const String &Simbol)> Constanta;
    // A message: Tip 0 error, 1 warning, 2 question Yes/No (answers mrYes or mrNo), 3 information.
    std::function<int32_t(const String &Msg, int32_t Tip, const String &Caption)> Mesaj;

private:
    void ProiectNewRecord(TDataSet *d);
    void ValideazaProiectNod();
    int32_t GetNivel(TMemTable *Noduri, int64_t CodNod);
    void SetIncepere(int64_t CodNod, TMemTable *Copii, TMemTable *Urmasi);
    String GetColoaneExtensie();
    String Conditii();
    TQlvSQLConnection *Conexiune() const;
    std::map<String, TQlvDBDataViewInfo *> FViews;
    bool FCuExtensie = false;
};

extern TProiectDB *ProiectDB;
// A generic project of the object is stored.
bool ExistaProiectGeneric(int64_t CodObiect);

// ---- a project's nodes for order lines and launches
namespace NProiectDB
{
// The data of a project-tree node.
struct TItemData
{
    int64_t CodProiectNod = 0, NodOriginal = 0, CodObiect = 0, CodReteta = 0;
    int32_t Tip = 0, Nivel = 0;
    String TextNefolosit; // up to 100 characters
    String Denumire;      // the tree label, up to 100 characters
    String Obs;           // the recipe remark, up to 100 characters
    int32_t Pozitie = 0, TipEchiv = 0;
    double Paritate = 1, Necesar = 0;
};
// The project's nodes scaled to the launched quantity (0 counts as 1) of the order line (its equivalents in place of
// the nodes' objects), parents before children; PN is made when null, closed first otherwise, and left open after
// its last row. NumaiNenule leaves out nodes of quantity 0.
void GetRecordsProiectNod(int64_t CodComanda1, int64_t CodProiect, TQlvDBSQLTable *&PN, double CantLansat,
                          double CantUM1Lansat, bool NumaiNenule, double cD1, double cD2, double cD3);
// The same with what the launch simulation left to launch as each node's need, the materials of a complex node
// taking their share of its need.
void GetRecordsProiectNodPtLansari(int64_t CodComanda1, int64_t CodProiect, TQlvDBSQLTable *&PN, double CantLansat,
                                   double CantUM1Lansat, bool NumaiNenule, double cD1, double cD2, double cD3);
// The query's text (the launched quantity already counted as 1 when 0).
String SqlProiectNod(int64_t CodComanda1, int64_t CodProiect, double CantLansat, bool NumaiNenule, double cD1,
                     double cD2, double cD3, bool Lansari);
// The tree data of the current node row (the caller owns P) and its label.
void DoAllocItemData(TDataSet *NodEchiv, TDataSet *DataSet, TItemData *&P, String &NewDen, int64_t CodComanda1);
// The attribute values of an object (only the one the recipe material line names, when given); the caller frees it.
TQlvDBSQLTable *GetNAtribForEchiv(int64_t CodObiect, int64_t CodProdMat);
// Narrows the projects' lookup views to the object (0: none) and reopens the connection's list.
void FiltreazaProiecte(TQlvDBDataConnection *DCProiect, int64_t CodObiect);
} // namespace NProiectDB
