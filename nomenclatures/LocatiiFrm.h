#pragma once
// The storage-location card: a fixed location with its left neighbour, or a mobile location stored in a fixed
// one, drawn over the row of cells of the fixed location and its two neighbours and slid along it.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <vector>

class TDataSet;
class TField;
class TLabel;
class TPanel;
class TScrollBox;
class TQlvDBActiveEdit;
class TQlvDBActiveMemo;
class TQlvDBActiveCheckBox;
class TQlvDBActiveRadioGroup;
class TQlvDBDataConnection;
class TQlvDBLookup;
class TQlvGlassButton;

// The row around a mobile location: cells of the left neighbour, of the fixed location and of the right
// neighbour, the neighbours' codes (0: none) and the mobile location's own cells.
struct TRandLocatii
{
    int CellsSt = 0, CellsF = 0, CellsDr = 0, NrCelule = 0;
    int64_t CodLocSt = 0, CodLocDr = 0;
    // One step; CodLocFixa changes when the mobile location passes wholly into a neighbour.
    int ToTheLeft(int X, int64_t &CodLocFixa) const;
    int ToTheRight(int X, int64_t &CodLocFixa) const;
};

// Marks the cells a mobile location of N cells at X takes: in Own from index 0, past its end in Right, and for
// a negative X the one cell |X| from the right end of Left. A cell's mark is one "X" per location.
void MarcheazaCelule(std::vector<String> &Own, std::vector<String> *Left, std::vector<String> *Right, int X, int N);

class TFrmLocatii : public TQlvDBEditForm
{
public:
    explicit TFrmLocatii(TComponent *AOwner);
    ~TFrmLocatii() override;
    String ClassName() const override { return "TFrmLocatii"; }

    TQlvDBActiveEdit *edDenumire = nullptr, *edNrCelule = nullptr, *edIndex = nullptr, *edCodExternF = nullptr,
                     *edCodExternM = nullptr, *edCoordX = nullptr;
    TQlvDBActiveRadioGroup *rgTip = nullptr;
    TQlvDBLookup *BGest = nullptr, *BVecin = nullptr, *BFixa = nullptr;
    TQlvDBActiveMemo *mDescriere = nullptr;
    TQlvDBActiveCheckBox *chkInactiv = nullptr;
    TPanel *PFixa = nullptr, *PMobila = nullptr, *PGCells = nullptr, *PCell = nullptr, *PButt = nullptr;
    TScrollBox *PGraf = nullptr;
    TLabel *LVecinS = nullptr, *LCurrent = nullptr, *LVecinD = nullptr;
    TQlvGlassButton *BStanga = nullptr, *BDreapta = nullptr;
    TQlvDBDataConnection *DCLocatii = nullptr, *DCGest = nullptr;

    std::vector<TPanel *> LeftCells, CurrCells, RightCells;
    TRandLocatii Rand;
    String DenLocSt, DenLocF, DenLocDr;
    int64_t CodLocFixa = 0;
    static constexpr int CellWidth = 40;

    void DoAspect();
    void InitCells();
    void AranjeazaCurr(int CoordX);
    int CautaCoordX() const;
    void BStangaClick();
    void BDreaptaClick();
    // A left neighbour or fixed location chosen: refused with a beep when it is this location, already another
    // location's left neighbour, or unknown.
    bool OnChooseVecin(int64_t CodAles);
    // The card reacts to changes of cells, kind and fixed location.
    void DataChange(TField *Field);

protected:
    void DoShow() override;

private:
    TDataSet *Date() const;
    void Elibereaza();
    bool FInMutare = false;
};
