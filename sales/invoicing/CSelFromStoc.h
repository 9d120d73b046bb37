#pragma once
// The stock line picker of the batch generator: a modal list over the generator's local copy of the stock view,
// narrowed by management unit, accounting type and article class (filters the server's stock view honours too).
// It takes no line itself: every choice goes to the generator's selection routine.

#include "framework/controls/QlvForms.h"

#include <cstdint>
#include <functional>

class TCanvas;
class TDataSet;
class TDataSource;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvStringGrid;
class TRichEdit;
class TSplitter;
class TTimer;

class TESelFromStoc : public TQlvTitleForm
{
public:
    using TDataSetEvent = std::function<void(TDataSet *)>;
    using TNotify = std::function<void()>;

    TESelFromStoc(TComponent *AOwner, TDataSet *aDataSet, TDataSetEvent SelArtHandle, TNotify RefreshHandle,
                  TDataSet *aManFiltreDataSet);
    ~TESelFromStoc() override;
    String ClassName() const override { return "TESelFromStoc"; }

    TDataSetEvent FSelectArticol, FGetPretVanzare;
    TNotify FOnRefresh;
    TDataSet *ManFiltre = nullptr, *StocReal = nullptr;
    int32_t NumarParcurgeri = 1, Parcurgere = 0;
    bool SpeedButton = false, ProcessLines = false, fromSpeedButton = false, ShowProgres = false,
         VanzIndirecta = false, Blind = false, DiscLikiModificat = false, NeedShowInfo = false;
    double LastAfterScroll = 0, CantSelDinOferta = 0, PretVanzare = 0;
    // the filters' texts, in the order the caption reads them
    String TextGest, TextCont, TextClasa;
    String FilterCaption;

    TDataSource *DsLocal = nullptr, *DsFiltre = nullptr;
    TPanel *PTop = nullptr, *PButoane = nullptr, *PFilter = nullptr, *PInfo = nullptr;
    TQlvDBGrid *GridStocLocal = nullptr, *GridInfo = nullptr;
    // the one-row filter grid over the stock grid
    TQlvStringGrid *GFilter = nullptr;
    TLabel *LAll = nullptr;
    TQlvGlassButton *BSearch = nullptr, *BInfo = nullptr, *BFilter = nullptr, *BFindText = nullptr,
                    *BFindTextNext = nullptr;
    // the filters: management unit, accounting type, article class
    TQlvDBLookup *BGest = nullptr, *BIoArt = nullptr, *BClasa = nullptr;
    TQlvDBDataConnection *DCGest = nullptr, *DCIoArt = nullptr, *DCClasa = nullptr;
    // the article's stock information, beside the grid
    TRichEdit *InfoText = nullptr;
    TSplitter *SplitInfo = nullptr;
    TTimer *ShowInfoTimer = nullptr;
    TPopupMenu *PopupArt = nullptr;
    TMenuItem *PretArt = nullptr;

    // "Cauta": the grid filters the rows it holds, or no longer.
    void BSearchClick();
    // The hidden "Filter": the local filtering off, the filter row ready for the server's.
    void BFilterClick();
    // "Toate" and "Filtrare" of the grid: true when the server view was asked again.
    bool GridStocLocalDoFiltrare();
    // "&Info" or F6: the information panel shown or hidden; shown, it is filled.
    void InfoArt();
    void DoShowInfoArt();
    std::function<void(TDataSet *Rand, TRichEdit *Text)> UmpleInfo;
    void StocAfterScroll();
    void ShowInfoTimerTimer(double Acum);
    // The title button of "Certif.Calitate": the row's quality certificate in its edit form.
    void QlvDBGrid1Columns9TitleButtonClick();
    std::function<void(int64_t CodCertif)> DeschideCertificat;
    void FormKeyDown(uint16_t &Key);
    void FormResize();

    void GridStocLocalDblClick();
    // Enter takes the row
    void GridStocLocalKeyDown(uint16_t &Key);
    void GridStocLocalRefreshButtonClick();
    // "Take all": every row, pass after pass, while ProcessLines holds.
    void GridStocLocalColumns1TitleButtonClick();
    // The colours of a cell of the stock grid (DataCol 0-based); false when the cell keeps the grid's own.
    static bool CuloriCelula(TDataSet *Rand, int DataCol, const String &Camp, bool VanzIndirecta, TCanvas *Canvas);
    // In blind mode the registered price is hidden on rows without a price difference.
    bool CheckColumnPretIsHidden(TDataSet *Rand) const;
    // A filter picked: it becomes the generator's filter in the session and the header's value.
    void BGestComeback(int64_t Cod, const String &Text);
    void BIoArtComeback(int64_t Cod, const String &Text);
    void BClasaComeback(int64_t Cod, const String &Text);
    // The grid's filter caption and the row count label.
    void SetFilterCaption();
    // "Toate" and "Filtrare" without the grid's own filter: the server view again, with the session's filters.
    void GridStocLocalDoToate();
    // The context menu's text for the current row.
    String PopupArtText();

    // the row count label's text for n rows
    static String TextLinii(int n);

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
};

// The picker while it is open; the generator's routines read and steer it.
extern TESelFromStoc *ESelFromStoc;
