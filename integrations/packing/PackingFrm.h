#pragma once
// The packing list of a client order, an internal production order or a contract: for every document line the
// packaging used on up to three levels, what fits into one package of each level and in how many rows, and how many
// packages of each level the line needs. The document's data module holds the header and lines; the document form
// owns one packing form, shown modally from its "Packing" button.

#include "framework/controls/QlvForms.h"

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TDataSource;
class TField;
class TQlvDBActiveEdit;
class TQlvDBGrid;
class TQlvTouchButton;
class TQlvPaintedPanel;

// Positions of the packing lines' columns (the form reads and writes them by position).
namespace fpacking1
{
inline constexpr int32_t CodPacking = 1, CodDoc1 = 2, CodObiect = 3, CodAmbPrimar = 4, CodAmbSecundar = 5,
                         CodAmbTertiar = 6, CantAmb = 7, DenAmbPrimar = 8, DenAmbSecundar = 9, DenAmbTertiar = 10,
                         DenObiect = 11, CantXPrimar = 12, NrRandXPrimar = 13, CantRandXPrimar = 14, CantXSecundar = 15,
                         NrRandXSecundar = 16, CantRandXSecundar = 17, CantXTertiar = 18, NrRandXTertiar = 19,
                         CantRandXTertiar = 20, CantAmbXPrimar = 21, CantAmbXSecundar = 22, CantAmbXTertiar = 23,
                         CantComanda = 24;
}

class TFrmPacking : public TQlvTitleForm
{
public:
    TFrmPacking(TDataSet *aPacking, TDataSet *aPacking1);
    ~TFrmPacking() override;
    String ClassName() const override { return "TFrmPacking"; }

    TDataSet *FPacking = nullptr, *Fpacking1 = nullptr;
    // set by the creator before the form is shown: the grid is read-only and the packaging choice does nothing
    bool readOnly = false;
    bool HasBeenShown = false;
    TQlvDBGrid *gPacking = nullptr;
    TDataSource *DsPacking = nullptr, *DsPacking1 = nullptr;
    TQlvDBActiveEdit *EObs = nullptr;
    TQlvPaintedPanel *PJos = nullptr;
    TQlvTouchButton *BOk = nullptr;

    // Recomputes the package counts of the current line of aPacking1 from its quantity to pack.
    void calculeazaCantitateAmbalaje(TDataSet *aPacking1);
    void QlvTitleFormShow(TObject *Sender);
    void gPackingEditButtonClick(TObject *Sender);
    // The packaging of a level (1 primary, 2 secondary, 3 tertiary) chosen for the current line: its code (0 the
    // "...nedefinit..." row), name, rows and capacity.
    void PuneAmbalaj(int32_t Nivel, int64_t Cod, const String &Denumire, double NrRanduri, double Cant);
    // The packaging choice of a level for an article, positioned on the current code (the articles module's
    // packaging view by default); false when cancelled.
    std::function<bool(int32_t Nivel, int64_t CodObiect, int64_t Actual, int64_t &Cod, String &Denumire,
                       double &NrRanduri, double &Cant)>
        AlegeAmbalaj;

protected:
    void DoShow() override;

private:
    void DataChange(TObject *Sender, TField *Field);
    bool FInCalcul = false;
};

extern TFrmPacking *FrmPacking;
