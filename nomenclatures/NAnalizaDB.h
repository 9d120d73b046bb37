#pragma once
// Analysis projects: numbered levels and a tree of nodes on which documents are classified. The module keeps
// the numbering and the node symbols, builds the project and node lookups, decides which project the node
// lookup shows, refuses nodes that may not be chosen, and copies a chosen node's cost centre into a document.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TControl;
class TCanvas;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TAnalizaDB : public TQlvDBModule
{
public:
    TAnalizaDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TAnalizaDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *Analiza = nullptr, *Noduri = nullptr;
    TQlvDBDetailTable *Analiza1 = nullptr, *AnalizaNod = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMicDoc = nullptr, *ViewMicElement = nullptr,
                       *ViewAnalizaNod = nullptr, *ViewAnalizaNodExt = nullptr, *V_LISTA_ANALIZA = nullptr;

    int64_t LastAnaliza1Idx = 0, LastAnalizaNodIdx = 0;
    int64_t OldEXPERT_CodAnaliza = -1;
    int64_t CodDoc = 0, TipDoc = 0, CodElement = 0;
    // The node kinds the node views show, as a list "(0,1)"; empty: every kind.
    String Tip;
    String DenElement;
    bool ChooseAnaliza = false, ForteazaChooseAnaliza = false;
    TControl *Nod_InplaceEditor = nullptr;

    void InitAnaliza();
    // The node kinds Tip of a window's node lookups, in force while the window lives: when the window is freed
    // the kinds before it come back, so a window that names no kinds is not left with another's.
    void TipPentruFereastra(TComponent *Fereastra, const String &Tipuri);
    void Make_Sql_Views(TQlvDBDataViewInfo *View);
    void GetCodAnaliza();
    // Copies the cost centre of a node of type 87 into the document's CodCentru.
    void DoAfterNodSelectat(TDataSet *Nod, TDataSet *Destinatie);
    String GetSimbolParinte(int64_t CodParinte);
    void AnalizaNodTruncSimbol();
    void RefaIndexAnaliza();
    void FisaSupValidatePost(TObject *Sender, bool &CanPost);
    // Opens the project in its card; a node's code stands for its project.
    void ShowRecord(int64_t Cod, const String &FldName) override;

    void ViewMicChoose(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void ViewAnalizaNodChoose(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void ViewAnalizaNodBeforeShowSearch(TControl *Control, TDataSet *DataSet);
    // The tree column: a leaf without children, at the node's depth.
    static void NodInArbore(TDataSet *Nod, bool &IsLeaf, int &Level);
    // Cells of the node lookup: bold, red for nodes with children, green for leaves.
    static void DeseneazaNod(TDataSet *Nod, TCanvas *Canvas);
    // Cells of the document's projects: the projects the document was classified on stand out.
    static void DeseneazaProiectDoc(TDataSet *Proiect, TCanvas *Canvas, int DataCol, bool Selectat);

private:
    void AnalizaNewRecord(TDataSet *DataSet);
    void AnalizaAfterNetEdit(TObject *Sender);
    void AnalizaNodBeforePost(TDataSet *DataSet);
    bool FTrunchiat = false; // the node being edited shows its own part of the symbol only
};

// The project whose nodes the node lookups show (the firm's default until one is chosen).
extern int64_t EXPERT_CodAnaliza;
extern TAnalizaDB *AnalizaDB;
