#pragma once
// Asks for a start and an end date; the caller fills both before showing it and reads them back when ok.

#include "framework/controls/QlvForms.h"

class TMaskEdit;
class TLabel;
class TQlvPaintedPanel;
class TQlvGlassButton;
class TQlvNiceSpeedButton;

class TSelPerioadaFrm : public TQlvTitleForm
{
public:
    explicit TSelPerioadaFrm(TComponent* AOwner);

    void DateExit(TObject* Sender);
    void btOKClick(TObject* Sender);

    // dates as text in the process's short date format
    bool ok = false;
    String startDate;
    String finishDate;
    // the caption: "Import" when set, else "Export"
    bool import = false;

    TQlvPaintedPanel* PDate = nullptr;
    TMaskEdit* dInceput = nullptr;
    TMaskEdit* dSfarsit = nullptr;
    TLabel* LSep = nullptr;
    TQlvGlassButton* btOK = nullptr;
    TQlvGlassButton* btCancel = nullptr;
    TQlvNiceSpeedButton* BMaketa = nullptr;

protected:
    void DoShow() override;

private:
    bool FChecking = false;
};
