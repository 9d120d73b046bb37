#pragma once
// "Fisa masuratori": the measurement sheet of one hand-over line: who measured, the quality inspector, the sheet's
// number and date and, per characteristic of the product's recipe, the value found, a state and a remark. The
// caller owns the two tables (sheets and values) and saves them with its document.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>

class TCarnetDoc;
class TCheckBox;
class TDataSet;
class TDataSource;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBGrid;
class TQlvNiceButton;

class TFrmFisaMasProd : public TQlvDBEditForm
{
public:
    // Without a number book the window makes one of template 100 over the sheets' book, number and series, and
    // frees it.
    TFrmFisaMasProd(TComponent *AOwner, TDataSet *aMas, TDataSet *aMas1, TCarnetDoc *unCarnetDoc);
    ~TFrmFisaMasProd() override;
    String ClassName() const override { return "TFrmFisaMasProd"; }

    TDataSet *Mas = nullptr, *Mas1 = nullptr;
    TCarnetDoc *CarnetDoc = nullptr;
    bool ReleaseCarnet = false;
    int HFactor = 1;
    // the values in one line each
    bool noH = false;

    TDataSource *DSMas = nullptr, *DSMas1 = nullptr;
    TQlvDBGrid *gValori = nullptr;
    TCheckBox *chkSuccint = nullptr;
    TQlvDBActiveEdit *EProdus = nullptr, *EReteta = nullptr, *EObs = nullptr, *ENrDoc = nullptr, *EDataDoc = nullptr,
                     *EInspector = nullptr, *EResponsabil = nullptr, *ECarnet = nullptr;
    TQlvDBActiveCheckBox *chkAvizat = nullptr;
    TQlvNiceButton *BOk = nullptr;

    // "Afisare succinta": one-line rows, else the sheet's height factor.
    void chkSuccintChange();

protected:
    void DoShow() override;

private:
    void CreeazaFereastra();
    int HFactorFisa() const;
};

// The sheet of hand-over line CodIntr1 (made from the recipe of product row codcmdprodmat the first time), shown
// modally; "<NrDoc>/<DataDoc>" of the sheet after it closes, or DefaultVal when the line has no sheet and its recipe
// no characteristics (nothing opens then).
String GetFisaMasuratori(const String &DefaultVal, int64_t CodIntr1, int64_t CodObiect, int64_t codcmdprodmat,
                         TDataSet *FisaMas, TDataSet *FisaMas1, TCarnetDoc *unCarnetDoc);
