#pragma once
// The live preview of a list's header and footer while they are edited: the print preview's page viewer
// without printing and export, on a panel the list window takes into its own window.

#include "printing/QlvPrintPrv.h"

#include "platform/vcl/Forms.h"

class THFPreviewForm : public TForm, public TPreviewPages
{
public:
    explicit THFPreviewForm(TComponent* AOwner);
    ~THFPreviewForm() override;

    // Everything sits on it
    TPanel* PPreview = nullptr;

    int Execute();
    void FormResize() override;

protected:
    bool BandButtonsShowPageNr() const override { return false; }
    void PaintPage(TCanvas* Canvas) override;
};
