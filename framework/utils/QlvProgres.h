#pragma once
// The one progress window of long operations: title, message with step count, gauge, Cancel, message-stack
// button. While open it keeps up to three of the caller's controls disabled.

#include "framework/controls/QlvForms.h"

class TPanel;
class TLabel;
class TQlvGlassButton;

// A thin horizontal gauge.
class TQlvGauge : public TGraphicControl
{
public:
    explicit TQlvGauge(TComponent* AOwner);
    int MinValue() const { return FMin; }
    int MaxValue() const { return FMax; }
    int Progress() const { return FProgress; }
    void SetRange(int Min, int Max);
    void SetProgress(int v);
    int RepaintCount = 0; // repaints asked for, for the cost of a phase

protected:
    void Paint() override;

private:
    int FMin = 0, FMax = 100, FProgress = 0;
};

class TQlvProgres : public TQlvTitleForm
{
public:
    explicit TQlvProgres(TComponent* AOwner);
    // Freed with its owner control: the unit forgets it, so later calls do not reach a freed window.
    ~TQlvProgres() override;
    void oBtCancelClick(TObject* Sender);
    void BStivaClick(TObject* Sender);
    void RestoreControls();

    TPanel* PBack = nullptr;
    TQlvGauge* gauge = nullptr;
    TLabel* Mesaj = nullptr;
    TQlvGlassButton* BStiva = nullptr;
    TQlvGlassButton* oBtCancel = nullptr;

    String OrigMess;
    bool CancelPressed = false;
    double ProgressStep = 0;
    int ProgressCounter = 0;
    bool OldEnabled[3] = {false, false, false};
    TWinControl* Ctrls[3] = {nullptr, nullptr, nullptr};
};

extern TQlvProgres* MProgres;

bool AllreadyProgress();
void InitProgress(TWinControl* aCtrl1, TWinControl* aCtrl2, TWinControl* aCtrl3, const String& Msg, bool WithCancel);
void SetProgressMsg(const String& Msg, int sval, int eval, const String& Titlu);
bool RunProgress(const String& Msg);
bool ProgressTo(int Value, const String& Msg);
void CloseProgress();
