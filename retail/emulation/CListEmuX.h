#pragma once
// The touch point of sale's closing dialog: the choices of the closing dialog on large buttons (modal results OK
// print, Yes print and invoice, Retry store unprinted, Abort back); the caller applies AllowRelistareBon itself.
#include "framework/controls/QlvForms.h"

class TLabel;
class TPanel;
class TQlvGlassButton;

class TEListEmuX : public TQlvForm
{
public:
    explicit TEListEmuX(TComponent *AOwner);
    String ClassName() const override { return "TEListEmuX"; }

    double Valoare = 0, Numerar = 0;
    String Rezultat;
    bool CuFacturare = false, DejaListat = false;
    bool AllowRelistareBon = false;

    TLabel *LDejaListat = nullptr;
    TPanel *P1 = nullptr;
    TQlvGlassButton *B2 = nullptr, *B3 = nullptr, *B4 = nullptr, *B44 = nullptr;

protected:
    void DoShow() override;
};
