#pragma once
// The measurement sheet: the measured pieces of one article (a quantity in the article's specific unit and up to
// three dimensions, or the main-unit quantity straight away) turned into lines of the calling order or offer.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TDataSource;
class TField;
class TLabel;
class TMemTable;
class TPanel;
class TPretVanzare;
class TQlvDBGrid;
class TQlvGlassButton;
class TRelatieUMSpecObj;
class TRichEdit;

class TFrmFisaMas : public TQlvDBEditForm
{
public:
    TFrmFisaMas(TDataSet *aDoc1, int32_t aTipDoc, int32_t aZileLivr, bool aValidTermenLivr, TDateTime aDataDoc,
                int64_t aPartener, int64_t aMoneda);
    ~TFrmFisaMas() override;
    String ClassName() const override { return "TFrmFisaMas"; }

    std::unique_ptr<TMemTable> Baza, Fisa;
    TDataSource *DSBaza = nullptr, *DSFisa = nullptr;
    TQlvDBGrid *grdFisa = nullptr;
    TPanel *PValoare = nullptr, *LDimensiuni = nullptr;
    TLabel *LRelatie = nullptr;
    TQlvGlassButton *bAdd = nullptr, *bDel = nullptr, *bArticol = nullptr, *BOk = nullptr, *BRenunt = nullptr;

    TDataSet *FDoc1 = nullptr;
    int32_t FTipDoc = 0, FZileLivr = 0;
    bool FValidTermenLivr = false, SkipRelatieUM = false;
    TDateTime FDataDoc = 0;
    int64_t FPartener = 0, FMoneda = 0;
    std::unique_ptr<TPretVanzare> PretObj;
    std::unique_ptr<TRelatieUMSpecObj> UMSpecObj, UMSpecObj1;
    std::function<void(TDataSet *)> FAfterArtSelected, FAfterLineImported;
    // positions of the target line fields (-1: not written)
    int32_t fld_CodObiect = -1, fld_DenObiect = -1, fld_UMSec = -1, fld_DenUM = -1, fld_Paritate = -1, fld_Cant = -1,
            fld_CantCom = -1, fld_D1 = -1, fld_D2 = -1, fld_D3 = -1, fld_CantUM1 = -1, fld_AcceptUM1 = -1,
            fld_RelatieUM1 = -1, fld_UM1 = -1, fld_DenUM1 = -1, fld_TipLinie = -1, fld_NecesarIni = -1,
            fld_Necesar = -1, fld_ProcTVA = -1, fld_Valoare = -1, fld_Scadenta = -1, fld_PretOrig = -1, fld_Rest = -1,
            fld_PU = -1, fld_CodCatPret = -1, fld_ProdusPropriu = -1, fld_CuLansare = -1, fld_Rotunjire = -1,
            fld_Termen = -1, fld_ZileL = -1;

    void SetFldVal();
    void InitBaza();
    void InitFisa();
    void OnNewFisaRecord();
    void bArticolClick();
    // the chosen article row into the article record (false: refused, unsaleable)
    bool AfterChooseArt(TDataSet *Ales);
    void ShowForComp();
    void bAddClick();
    void bDelClick();
    bool GetCantAcceptat();
    void DSFisaDataChange(TField *Field);
    // the dimension (1..3) of the current piece copied into every following piece
    void CopiazaDimensiunea(int Dimensiune);
    void ActualizareTotal();
    void GetInfoStocArticol(TRichEdit *RichEdit);
    // OK: false, after its message, without an article
    bool PoateInchide();
    // what OK does after the sheet closed: the price, then the lines
    void DupaOk();
    void SolvePret();
    void GenerateLines();
    bool ArticolAles() const;
    int RelatieUM() const;

    // the article search's choice (the articles' search by default; nullptr: none)
    std::function<TDataSet *()> AlegeArticol;
    // the floating value panel over a field of a table (1: confirmed)
    std::function<int(TDataSet *Tabela, const String &Camp, const String &Text)> CereValoare;
    // the unit relation dialog over the current piece (true: confirmed)
    std::function<bool()> CereRelatiiUM;
    // the price category chosen (the resolver's choice by default)
    std::function<int64_t()> AlegeCatPret;

protected:
    void DoClose(TCloseAction &Action) override;

private:
    bool FTipArticolServiciu = false;
    double FProcTVA = 0;
};
