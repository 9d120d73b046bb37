#pragma once
// The stock picker of the sales screens: the rows of a stock dataset as a grid with a filter row or as tiles with
// the article's name and price; filtering on the server, local search, the article's stock information, its
// purchase price history, the real stock of the current row, and every chosen row handed to the caller.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>

class TButton;
class TDataSet;
class TDBCtrlGrid;
class TPanel;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvFmtLabel;
class TQlvStringGrid;
class TRichEdit;
class TSpinEdit;
class TSplitter;
class TTimer;

using TStocDataSetEvent = std::function<void(TDataSet *DataSet)>;

class TEStocEmulare : public TQlvDBEditForm
{
public:
    TEStocEmulare(TComponent *Owner, TDataSet *DataSet, TStocDataSetEvent SelectArticol);
    ~TEStocEmulare() override;
    String ClassName() const override { return "TEStocEmulare"; }

    TStocDataSetEvent FSelectArticol;
    TNotifyEvent FOnRefresh;
    int CustomTop = 0, CustomLeft = 0;
    TStocDataSetEvent FOnRecalculStocReal;
    // reopened when the cashier filters on the server
    TDataSet *StocReal = nullptr;
    // tick of the last change of current row
    uint32_t LastAfterScroll = 0;
    bool NeedShowInfo = false, AllowFiltruVid = false, SingleSelection = false, GrilaButoane = false;

    TQlvFmtLabel *LAll = nullptr;
    TQlvDBGrid *GridStocEmul = nullptr;
    TQlvDBDataSource *DsStocEmul = nullptr;
    TQlvStringGrid *GFilter = nullptr;
    TPanel *PGrila = nullptr, *PButoane = nullptr, *PTiles = nullptr, *PConfig = nullptr, *PInfoart = nullptr;
    TDBCtrlGrid *GClaseObiecte = nullptr;
    TRichEdit *RE = nullptr;
    TSplitter *SplitRE = nullptr;
    TButton *BSearch = nullptr, *BPU = nullptr, *BClose = nullptr, *BFilter = nullptr, *BConfig = nullptr,
            *BLeft = nullptr, *BRight = nullptr, *BPgUpA = nullptr, *BPgDownA = nullptr, *BSCrollUp = nullptr,
            *PScrollDown = nullptr;
    TSpinEdit *SRow = nullptr, *SCol = nullptr;
    TTimer *ShowInfoTimer = nullptr;

    TDataSet *DataSet() const;
    // The caption line: the row count before the grid's filter caption.
    void SetFilterCaption();
    void DoSelectArt();
    void InfoArt();
    void DoShowInfoArt();
    void GridStocEmulDoFiltrare(bool &SQLFiltering);
    void GridStocEmulDoToate();
    void GFilterDblClick();
    void BSearchClick();
    void BFilterClick();
    void BConfigClick();
    void BPUClick();
    void Recalculstocrealarticol1Click();
    void ShowInfoTimerTimer();
    void StocAfterScroll();
    void GClaseObiectePaintPanel(int Index);
    // the no-filter notice at the filter row, with a beep
    void AvertizareFaraFiltru();

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void Resize() override;

private:
    void ConstruiesteEcran();
    void DupaFiltrare();
    void FocusLista();
    String SectiuneIni() const;
    TDataSetNotifyEvent FOldAfterScroll;
    bool FAfterScrollPreluat = false;
    bool FInCautare = false, FInShow = false;
};
