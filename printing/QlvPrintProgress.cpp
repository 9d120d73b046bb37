/*
 * Builds a small borderless window in code and lets its cancel button raise a flag on the page
 * printer bound to it. The constructor creates the controls; oBtCancelClick works through
 * DocPrint, which the constructor leaves null.
 */
#include "printing/QlvPrintProgress.h"

#include "printing/QlvPrintDlg.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/utils/QlvProgres.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TPrintProgress::TPrintProgress(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("PrintProgress");
    SetCaption("Tiparire");
    SetBorderStyle(bsNone);
    SetClientSize(300, 64);
    SetColor(clGray);
    SetPosition(poMainFormCenter);
    PBack = new TPanel(this);
    PBack->SetName("PBack");
    PBack->SetParent(this);
    PBack->SetAlign(alClient);
    PBack->SetCaption(String());
    LPagina = new TLabel(this);
    LPagina->SetName("LPagina");
    LPagina->SetParent(PBack);
    // Fixed width, so the centred text keeps its place when the page number gains digits.
    LPagina->SetAutoSize(false);
    LPagina->SetAlignment(taCenter);
    LPagina->SetBounds(8, 8, 230, 16);
    LPagina->SetParentFont(false);
    LPagina->Font()->SetStyle({fsBold});
    LPagina->SetCaption("Pagina 1;");
    Indicator = new TQlvGauge(this);
    Indicator->SetName("Indicator");
    Indicator->SetParent(PBack);
    Indicator->SetBounds(8, 32, 230, 5);
    oBtCancel = new TQlvGlassButton(this);
    oBtCancel->SetName("oBtCancel");
    oBtCancel->SetParent(PBack);
    oBtCancel->SetCaption("&Renunt");
    oBtCancel->Kind = mkXRosu;
    // Esc then acts like a click on this button.
    oBtCancel->SetCancel(true);
    oBtCancel->SetBounds(246, 8, 46, 30);
    oBtCancel->OnClick = [this](TObject *s) { oBtCancelClick(s); };
}

void TPrintProgress::oBtCancelClick(TObject *)
{
    // Until a page printer is bound DocPrint is null and a click does nothing; afterwards the
    // click just sets the flag and returns.
    if (DocPrint)
        DocPrint->PrintingCanceled = true;
}
