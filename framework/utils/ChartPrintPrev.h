#pragma once
// The suite's print preview of charts: the charts added to its preview panel are drawn one per page, and
// printed on the process's printer (or into its PDF file). Closing the window empties the list of charts,
// so the next caller starts with none.

#include "framework/controls/QlvDBEditForm.h"

#include <vector>

class TChart;
class TPanel;
class TButton;
class TComboBox;
class TLabel;

// The preview panel: the charts it shows, the first one drawn in its client area
class TTeePreviewPanel : public TCustomControl
{
public:
    explicit TTeePreviewPanel(TComponent* AOwner);
    std::vector<TChart*>& Panels() { return FPanels; }

protected:
    void Paint() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    std::vector<TChart*> FPanels;
};

class TFrmChartPrintPreview : public TQlvDBEditForm
{
public:
    explicit TFrmChartPrintPreview(TComponent* AOwner);
    ~TFrmChartPrintPreview() override;

    TPanel* PTitlu = nullptr;
    TButton* BClose = nullptr;
    TButton* BPrint = nullptr;
    TButton* BPrintSetup = nullptr;
    TButton* bRoteste = nullptr;
    TPanel* PAll = nullptr;
    TComboBox* CBPrinters = nullptr;
    TLabel* LPrinters = nullptr;
    TTeePreviewPanel* TeePreviewPanel1 = nullptr;

    TTeePreviewPanel* GetPrev() const { return TeePreviewPanel1; }
    // Prints every chart of the panel, one a page; false when the printer could not start
    bool BPrintClick();

protected:
    void DoShow() override;
    void DoClose(TCloseAction& Action) override;
    void Resize() override;
};

// The factories the main windows hold their preview and export windows by
void InstallChartWindowsHooks();
