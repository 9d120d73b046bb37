#pragma once
// The price setting of an offer's lines: per line the source its price is taken from (the sale price of a price
// category, the last purchase price, a supplier offer's price), converted with the rates the user may change per
// currency; the chosen price goes into the caller's price table's Pret.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDataSource;
class TMemTable;
class TQlvDBGrid;
class TQlvGlassButton;

class TESelPretOferta : public TQlvDBEditForm
{
public:
    // positions of the caller's price table
    enum : int32_t
    {
        fIndexLocal = 0, fCodObiect = 1, fDenObiect = 2, fCodIntern = 3, fCodExtern = 4, fCantMin = 5, fUMSec = 6,
        fParitate = 7, fPret = 8, fPretVanz = 9, fSelPVanz = 10, fPretAchiz = 11, fSelPAchiz = 12, fPretFurn = 13,
        fSelPFurn = 14, fMonPFurn = 15, fSimbFurn = 16, fCatPret = 17, fProcAdaosNIR = 18, fRotValuta = 19,
        fProcTVA = 20
    };

    TESelPretOferta(TDataSet *aDs, int64_t aCodPart, int64_t aCodMoneda, TDateTime aData);
    ~TESelPretOferta() override;
    String ClassName() const override { return "TESelPretOferta"; }

    TDataSet *ds = nullptr;
    int64_t CodPart = 0, CodMoneda = 0;
    TDateTime DataDoc;
    bool KConstBlind = false;
    std::unique_ptr<TMemTable> ManCursuri;
    TQlvDBGrid *grdOfe = nullptr, *GCursuri = nullptr;
    TDataSource *dsOfe = nullptr, *DSManCurs = nullptr;
    TQlvGlassButton *BOk = nullptr, *BRenunt = nullptr, *BPretIntrare = nullptr;

    void MakeManevraCursuri();
    // The currency's row with the day's rate at the firm's bank (0 counts as 1); nothing for 0.
    void AdaugaMoneda(int64_t Cod);
    void QlvDBEditFormShow();
    // Sets or clears one source flag of the current row; setting clears the other two.
    void FieldSel(int32_t Camp, bool Valoare);
    // All rows' flag set, or cleared when every row had it.
    void TitleSel(int32_t Camp);
    void grdOfeEditButtonClick(int32_t Camp);
    void SelPretVanz();
    void SelPretFurn();
    void ActualizeazaPret();
    // The current currency row's rate at the bank chosen (1 for the national currency or a bank without a rate).
    void GCursuriEditButtonClick();
    void SeteazaCurs(int64_t Banca);
    void BPretIntrareClick();
};
