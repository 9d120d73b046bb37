#pragma once
// The closing dialog of a receipt at the counter: print it, print it with an invoice, store it without printing
// or go back to it. Its modal result tells the caller: OK print, Yes print and invoice, Retry store unprinted,
// anything else back. A receipt printed before is printed again only with a privileged person's password when
// the firm asks for one.
#include "framework/controls/QlvForms.h"

class TLabel;
class TPanel;
class TQlvGlassButton;

class TEListEmu : public TQlvTitleForm
{
public:
    explicit TEListEmu(TComponent *AOwner);
    String ClassName() const override { return "TEListEmu"; }

    // set by the caller before showing
    double Valoare = 0, Numerar = 0;
    bool CuFacturare = false, DejaListat = false;
    bool AllowRelistareBon = false;

    TPanel *PDate = nullptr, *p11 = nullptr, *p1 = nullptr, *p2 = nullptr, *p3 = nullptr, *p4 = nullptr,
           *LNumerar = nullptr;
    TLabel *LDejaListat = nullptr, *LTotal = nullptr;
    TQlvGlassButton *BCalculRest = nullptr, *BFactura = nullptr, *BOK = nullptr, *BNo = nullptr, *BAbort = nullptr;

    void QlvDBEditFormShow();
    void QlvDBEditFormResize();
    bool QlvDBEditFormCloseQuery();
    void BCalculRestClick();
    bool CloseQuery() override;

protected:
    void DoShow() override;
    void Resize() override;
};
