/*
 * Shows a page viewer inside PPreview, with the page panel kept in the proportions of the paper.
 * Execute needs the list's table before InitPreview, because PaintPage freezes that table while
 * each page is drawn.
 */
#include "printing/QlvHFPrev.h"

#include "printing/QlvPrintDlg.h"

#include "lists/Lista.h"

#include "platform/rtl/Numbers.h"

THFPreviewForm::THFPreviewForm(TComponent* AOwner) : TForm(AOwner)
{
    SetName("HFPreviewForm");
    SetClientWidth(600);
    SetClientHeight(400);
    PPreview = new TPanel(this);
    PPreview->SetName("PPreview");
    PPreview->SetParent(this);
    PPreview->SetAlign(alClient);
    PPreview->SetBevelOuter(bvNone);
    PPreview->SetShowCaption(false);
    BuildViewer(this, PPreview, true);
    PagePanel->OnMouseMove = [this](TObject*, TShiftState, int, int)
    {
        // Focus follows the mouse onto the page, but only when the scroll area can take it.
        if (!ScrollArea->Focused() && ScrollArea->CanFocus())
            ScrollArea->SetFocus();
    };
}

THFPreviewForm::~THFPreviewForm() = default;

int THFPreviewForm::Execute()
{
    Table = ListTable();
    InitPreview();
    return ShowModal();
}

void THFPreviewForm::FormResize()
{
    if (!DocPrint || !ScrollArea)
        return;
    // With a scroll area 600 wide, ScaleFactor 1 and PageRatio 1.414, the page becomes 580 by 820.
    const double pw = ScrollArea->Width() * ScaleFactor - 20;
    const int w = int(Round(pw));
    const int h = int(Round(pw * DocPrint->PageRatio));
    PagePanel->SetBounds(PagePanel->Left(), PagePanel->Top(), w, h);
}

void THFPreviewForm::PaintPage(TCanvas* Canvas)
{
    // the list's grid must not follow the rows the page printer walks
    if (Table)
        Table->DisableControls();
    try
    {
        TPreviewPages::PaintPage(Canvas);
    }
    catch (...)
    {
        if (Table)
            Table->EnableControls();
        // Controls are enabled again before rethrowing, so the disable count stays balanced.
        throw;
    }
    if (Table)
        Table->EnableControls();
}
