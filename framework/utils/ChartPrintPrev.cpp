/*
 * Shows the first of a list of charts on a white panel and prints the whole list. Callers fill the
 * list through Panels(), which hands out the vector itself; painting and printing both read it,
 * and closing the window empties it. The panel holds plain pointers and does not own the charts.
 * InstallChartWindowsHooks supplies the functions that create this window and the export window,
 * so it has to run before either is asked for.
 */
#include "framework/utils/ChartPrintPrev.h"

#include "framework/utils/ChartExport.h"
#include "framework/utils/QlvWindows.h"

#include "platform/vcl/Chart.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

TTeePreviewPanel::TTeePreviewPanel(TComponent* AOwner) : TCustomControl(AOwner) {}

void TTeePreviewPanel::Paint()
{
    TCanvas* c = Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(ClientRect());
    // The chart gets a 10 pixel margin, so a panel 400 wide draws it from 10 to 390. The floor of
    // 11 keeps the rectangle at least one pixel wide and high on a very small panel, where the
    // right edge would otherwise fall left of 10.
    if (!FPanels.empty())
        FPanels.front()->PaintTo(c, Rect(10, 10, std::max(11, Width() - 10), std::max(11, Height() - 10)));
}

void TTeePreviewPanel::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    // A component being destroyed is dropped from the list, so that painting and printing do not
    // follow a dead pointer. Every occurrence goes, and a component that is not in the list
    // changes nothing.
    if (Operation == opRemove)
        FPanels.erase(std::remove(FPanels.begin(), FPanels.end(), AComponent), FPanels.end());
}

namespace
{
TButton* TitleButton(TForm* f, TPanel* p, const char* name, const String& caption, const String& hint)
{
    auto* b = new TButton(f);
    b->SetName(name);
    b->SetParent(p);
    b->SetAlign(alRight);
    b->SetWidth(90);
    b->SetCaption(caption);
    b->SetHint(hint);
    return b;
}
}

TFrmChartPrintPreview::TFrmChartPrintPreview(TComponent* AOwner) : TQlvDBEditForm(AOwner)
{
    SetCaption("Print preview");
    SetClientWidth(985);
    SetClientHeight(530);
    SetBorderWidth(5);
    SetKeyPreview(true);
    SetPosition(poMainFormCenter);
    PTitlu = new TPanel(this);
    PTitlu->SetName("PTitlu");
    PTitlu->SetParent(this);
    PTitlu->SetAlign(alTop);
    PTitlu->SetHeight(42);
    PTitlu->Font()->SetStyle({fsBold});
    BClose = TitleButton(this, PTitlu, "BClose", "Inchide", "");
    // Escape works as this button, as Cancel buttons do.
    BClose->SetCancel(true);
    BClose->SetModalResult(mrCancel);
    BPrint = TitleButton(this, PTitlu, "BPrint", "Printare", "PRINTARE#lista");
    BPrintSetup = TitleButton(this, PTitlu, "BPrintSetup", "Paginare", "Paginare");
    bRoteste = TitleButton(this, PTitlu, "bRoteste", "", "Roteste seriile");
    bRoteste->SetVisible(false);
    LPrinters = new TLabel(this);
    LPrinters->SetName("LPrinters");
    LPrinters->SetParent(PTitlu);
    LPrinters->SetCaption("Printer:");
    LPrinters->SetBounds(8, 14, 50, 16);
    CBPrinters = new TComboBox(this);
    CBPrinters->SetName("CBPrinters");
    CBPrinters->SetParent(PTitlu);
    CBPrinters->SetBounds(60, 10, PTitlu->Width() / 3, 22);
    PAll = new TPanel(this);
    PAll->SetName("PAll");
    PAll->SetParent(this);
    PAll->SetAlign(alClient);
    PAll->SetBorderWidth(10);
    TeePreviewPanel1 = new TTeePreviewPanel(this);
    TeePreviewPanel1->SetName("TeePreviewPanel1");
    TeePreviewPanel1->SetParent(PAll);
    TeePreviewPanel1->SetAlign(alClient);
    BClose->OnClick = [this](TObject*) { Close(); };
    BPrint->OnClick = [this](TObject*) { BPrintClick(); };
    BPrintSetup->OnClick = [](TObject*) {
        TPrinterSetupDialog d(nullptr);
        d.Execute();
    };
}

TFrmChartPrintPreview::~TFrmChartPrintPreview() = default;

void TFrmChartPrintPreview::DoShow()
{
    TQlvDBEditForm::DoShow();
    // The names are read again at each showing; without the clearing, a window shown twice would
    // list every printer twice.
    CBPrinters->Items()->Clear();
    for (const String& p : Printer()->Printers())
        CBPrinters->Items()->Add(p);
    Resize();
}

void TFrmChartPrintPreview::Resize()
{
    TQlvDBEditForm::Resize();
    // The size calls at the start of the constructor may lead here before these controls exist,
    // when both pointers are still null.
    if (CBPrinters && PTitlu)
        CBPrinters->SetWidth(PTitlu->Width() / 3);
}

void TFrmChartPrintPreview::DoClose(TCloseAction& Action)
{
    TQlvDBEditForm::DoClose(Action);
    // the next caller starts with no chart
    TeePreviewPanel1->Panels().clear();
}

bool TFrmChartPrintPreview::BPrintClick()
{
    auto& charts = TeePreviewPanel1->Panels();
    if (charts.empty())
        return false;
    TPrinter* pr = Printer();
    // The orientation is set before BeginDoc because it applies to the document as it is started.
    pr->SetOrientation(poLandscape);
    try {
        pr->BeginDoc();
    } catch (const EPrinter&) {
        return false;
    }
    for (std::size_t i = 0; i < charts.size(); ++i) {
        // The break comes before every chart but the first, so three charts take two breaks and no
        // blank page is left at the end.
        if (i > 0)
            pr->NewPage();
        charts[i]->PaintTo(pr->Canvas(), Rect(0, 0, pr->PageWidth(), pr->PageHeight()));
    }
    pr->EndDoc();
    return true;
}

void InstallChartWindowsHooks()
{
    // The preview belongs to the main window passed in and is destroyed with it.
    Qlv_CreateChartPrintPreview = [](TQlvMainWnd* w) -> TForm* { return NewForm<TFrmChartPrintPreview>(w); };
    // the export window belongs to the application and outlives the main window's use of it
    Qlv_CreateChartExport = [](TQlvMainWnd*) -> TForm* { return NewForm<TFrmChartExport>(Application); };
}
