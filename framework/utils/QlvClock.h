#pragma once
// The clock window shown around an operation without steps; it disables up to three controls and traces the
// time it was shown.

#include "framework/controls/QlvForms.h"

class TQlvMovePanel;
class TPaintBox;

class TClock : public TQlvTitleForm
{
public:
    explicit TClock(TComponent* AOwner);
    ~TClock() override;
    void Run(int Pasi) {}
    void CenterChart();

    TQlvMovePanel* PClock = nullptr;
    TPaintBox* Chart3 = nullptr; // the analogue face
    bool OldEnabled[3] = {false, false, false};
    TWinControl* Ctrls[3] = {nullptr, nullptr, nullptr};

protected:
    void Resize() override;
};

extern TClock* MClock;
extern bool FaraIniClock;

bool AllreadyClock();
void ShowClock(TWinControl* aCtrl1, TWinControl* aCtrl2, TWinControl* aCtrl3, const String& Capt, TCustomForm* aForm);
void HideClock();
void RunClock(int i);
