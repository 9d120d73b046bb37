#pragma once
// "Proiect productie": the edit form of production projects (document type 507) over the project data module:
// the header, the product structure as a tree of nodes, the labour schedule with its Gantt column and the free
// attributes; a changed quantity follows down the node's descendants, a start rule changed on a node or on its
// labour line follows on the other, and a project used by launches or order lines stays locked.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>
#include <memory>

class TCanvas;
class TColumn;
class TDataSource;
class TDBTree;
class TLabel;
class TMemTable;
class TPageControl;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvNiceButton;
class TQlvTreeView;
class TTabSheet;
class TTrackBar;
class TTreeNode;

class TFrmProiect : public TQlvDBEditForm
{
public:
    explicit TFrmProiect(TComponent *AOwner);
    ~TFrmProiect() override;
    String ClassName() const override { return "TFrmProiect"; }

    int64_t OldProiectNod = 0;
    double OldCant = 0;
    String KeyArt;
    std::unique_ptr<TMemTable> ProiectNodClona;
    TTreeNode *NodCurent = nullptr;
    bool SkipChanges = false, Activated = false;
    std::unique_ptr<TDBTree> DataTree;

    // ---- controls
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;
    TQlvNiceButton *bProdus = nullptr, *BPrint = nullptr, *btImport = nullptr, *bImpPrj = nullptr, *BExtPrj = nullptr,
                   *bTable = nullptr, *QlvDBGlassButton1 = nullptr, *QlvDBGlassButton2 = nullptr;
    TQlvDBActiveEdit *EVersiune = nullptr, *ECodExtern = nullptr, *EData = nullptr, *EObs1 = nullptr,
                     *EMarjaOrdine = nullptr, *edCant = nullptr, *EDenumire = nullptr, *EParinteDen = nullptr,
                     *EParinteCant = nullptr, *EDurata = nullptr;
    TQlvDBActiveCheckBox *CBActiv = nullptr, *CBBlocat = nullptr, *CBFinalizat = nullptr, *CBImplicit = nullptr,
                         *CBGeneric = nullptr;
    TPageControl *Pagini = nullptr;
    TTabSheet *TSDesfasurare = nullptr, *TSDurata = nullptr, *TSAtribute = nullptr;
    TQlvTreeView *tvProd = nullptr;
    TTrackBar *TrackBar = nullptr;
    TPanel *PNodCurent = nullptr, *PRetetaNod = nullptr, *PNodParinte = nullptr, *PBloc = nullptr;
    TQlvDBGrid *GMan = nullptr;
    TDataSource *DSProiectNod = nullptr, *DSProiectMan = nullptr, *DSProiectReteta = nullptr;

    // ---- handlers
    void InitBProdus();
    void bProdusClick();
    void tvProdChange(TTreeNode *Node);
    void DSProiectNodRecordChanged();
    void DSProiectNodDataChange(TField *Field);
    void DSProiectManDataChange(TField *Field);
    void PropagaCantitateProiect(double Cant);
    void DisableProiectUtilizat();
    void BaseDSDataChange(TField *Field);
    void BaseDSStateChange();
    void BPrintClick();
    // "&Listare" (tools): the module's tables; "Informatii suplimentare": the project's extension row, checked by
    // the server once saved.
    void bTableClick();
    void BExtPrjClick();
    void SalvareExt();
    void QlvDBGlassButton1Click();
    void QlvDBGlassButton2Click();
    void BeforeOperation(int Op);
    void AfterOperation(int Op);
    // Every node row and the whole tree gone.
    void ClearAll();
    // The project is being edited (insert, edit or set-key).
    bool InEditare() const;
    // The level colour of a level, the track bar shifting it.
    TColor CuloareNivel(int Nivel) const;
    // The tree node of a node key, first in tree order; null when none.
    TTreeNode *NodArbore(int64_t CodProiectNod) const;
    // The Gantt bar of the current labour line in Rect: its start, then its duration in the level's colour.
    void DeseneazaGantt(TCanvas *Canvas, const TRect &Rect);

    // ---- a node's recipe and another project's structure
    // The selected node takes a recipe of its article; its children become the recipe's lines.
    void tvProdImplaceBtnClick();
    // The node's children replaced by the lines of recipe CodProdComp (lot CantReteta) scaled to CantNod.
    void AddNoduri(int64_t CodProdComp, int64_t CodParinte, int32_t Nivel, const String &IndexPar, double CantReteta,
                   double CantNod);
    // "Import proiect" and the copy of a stored project's structure and part of its header.
    void bImpPrjClick();
    // False (with its message) for the window's own project.
    bool OnSelectProiect(int64_t CodProiect);
    void ImportaDinProiect(int64_t CodProiect);

    // "Import tehnologie": the project's structure replaced by a technology file's, a new recipe per made item.
    void btImportClick();
    void ImportTehnologie(const String &Fisier);

    // ---- seams; unset: the suite's dialogs and searches
    std::function<void(const String &Msg)> Eroare;
    // The technology file chosen (false: none); unset: the open dialog.
    std::function<bool(String &Fisier)> AlegeFisierCSV;
    std::function<void(const String &Msg)> Informatie;
    // The product chosen for the project (false: none); unset: the articles search.
    std::function<bool(int64_t Vechi, int64_t &CodObiect, String &DenObiect, int64_t &CodUM)> AlegeProdus;
    // The recipe choice of the selected node; unset: tvProdImplaceBtnClick.
    std::function<void()> AlegeRetetaNod;
    // A recipe of the node's article chosen (false: none); unset: the recipes' search.
    std::function<bool(int64_t CodObiect, int64_t Vechea, int64_t &CodProdComp)> AlegeReteta;
    // A stored project chosen for the import (false: none); unset: the projects' search.
    std::function<bool(int64_t &CodProiect)> AlegeProiect;
    // A version of list 143 chosen (true) and the list printed; unset: the versions dialog and the printout.
    std::function<bool(int32_t Id)> AlegeVersiune;
    // A window shown modally (the tables viewer, the extension editor); unset: ShowModal.
    std::function<void(TForm *Fereastra)> ArataModal;

    // The first activation of the window.
    void Activate() override;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void ReadChild() override;
    void WriteChild() override;

private:
    void CreeazaFereastra();
    void LeagaDate();
    void Eticheta(int64_t CodObiect, TTreeNode *Nod, double Cant, const String &DenUM);
    void ActCopii(TTreeNode *Nod, double Raport);
    void ActualizeazaButoane();
    void SincronizeazaDecalaj(bool DinNod);
    bool FLegat = false;
};

void InregistreazaProiecte();
