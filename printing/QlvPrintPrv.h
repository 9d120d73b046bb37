#pragma once
// The print preview of a list: the pages the page printer lays out, one page and one column band at a time,
// at a chosen zoom; from it the user pages, zooms, opens the page setup, exports or confirms printing.
// The page viewer itself is shared with the header/footer preview (QlvHFPrev).

#include "framework/utils/QlvWindows.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/ExtCtrls.h"

#include <cstdint>
#include <functional>
#include <vector>

class TDocPrint;
class TMPrintDialog;
class TScrollBox;
class TSpeedButton;
class TButton;
class TForm;

// The white page; the page printer paints it
class TPreviewPagePanel : public TPanel
{
public:
    explicit TPreviewPagePanel(TComponent* AOwner);
    std::function<void(TCanvas*)> OnPaintPage;
protected:
    void Paint() override;
};

// Navigation of a page printer's layout: page, band and zoom kept in step with the list's dataset, whose
// current record marks where a page begins.
class TPreviewPages
{
public:
    virtual ~TPreviewPages() = default;

    TScrollBox* ScrollArea = nullptr;
    TPreviewPagePanel* PagePanel = nullptr;
    TPanel* ToolBar = nullptr;
    TSpeedButton *FirstButton = nullptr, *PrevButton = nullptr, *PageNR = nullptr, *NextButton = nullptr,
                 *LastButton = nullptr, *ZoomPlus = nullptr, *ZoomMinus = nullptr, *ReseteazaButton = nullptr,
                 *PrevTButton = nullptr, *NextTButton = nullptr, *BPrintSetup = nullptr, *PageButton = nullptr;

    bool CanSetButtons = true;
    double ScaleFactor = 1.0;
    double FormRatio = 0;
    int32_t FPageNo = 1;
    int32_t FCopyNo = 1;
    int32_t FCopyCnt = 1;
    TBookmark FPageStart;
    int32_t FBandNo = 1;
    bool FPrinting = false;
    const std::vector<int32_t>* Bands = nullptr;
    const std::vector<int32_t>* Pages = nullptr;
    TDataSet* Table = nullptr;
    TDocPrint* DocPrint = nullptr;
    TMPrintDialog* PrintDialog = nullptr;
    // The print dialog's page-setup command; unset, the page printer's own printer setup runs
    std::function<void()> OnPageSetup;

    void InitPreview();
    virtual void FormResize() = 0;
    void SetPageButtons();
    void SetBandButtons();
    void ShowPageNr();
    void FirstPage();
    void PrevPage();
    void NextPage();
    void LastPage();
    void PrevBand();
    void NextBand();
    void ZoomIn();
    void ZoomOut();
    void ZoomReset();
    void PageSetup();
    void RepaintPage();

protected:
    // Builds the scroll area, page and tool bar on Parent; the buttons in the form's own order
    void BuildViewer(TComponent* Owner, TWinControl* Parent, bool HFOrder);
    virtual bool BandButtonsShowPageNr() const = 0;
    virtual void PaintPage(TCanvas* Canvas);
    int32_t BandCount() const { return Bands ? int32_t(Bands->size()) : 0; }
    int32_t PageCount() const { return Pages ? int32_t(Pages->size()) : 0; }
    int32_t PageRows(int32_t PageNo) const;
    // The page printer's list dataset
    TDataSet* ListTable() const;

private:
    void EndPaging();
    void ZoomChanged();
};

class TPreviewForm : public TQlvMainWnd, public TPreviewPages
{
public:
    explicit TPreviewForm(TComponent* AOwner);
    ~TPreviewForm() override;

    TButton* BExport = nullptr;
    TButton* BPrint = nullptr;

    // Shows the pages modally; mrOk: print
    int Execute();
    void FormResize() override;
    void BExportClick();

protected:
    bool BandButtonsShowPageNr() const override { return true; }
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void DoShow() override;
    void DoHide() override;
    void Resize() override;
    void WndProc(TMessage& Message) override;
};

extern TPreviewForm* PreviewForm;

// The print dialog's preview of its page printer, shown modally; true when the user asked to print.
// PageSetup is the dialog's page-setup command.
bool ShowPrintPreview(TDocPrint& DocPrint, TMPrintDialog* Dialog, std::function<void()> PageSetup);
