#pragma once
// The wizard's step panel: one recorded step of an edit form shown in a small modal window, with the very
// control of the form lifted into it and the recorded value filled in where asked; also the pop-up that asks
// for the value of any one control.

#include "framework/controls/QlvForms.h"

class TEdit;
class TPanel;
class TRecordObj;
class TTimer;
class TQlvGlassButton;

class TQlvAccelPanelFrm : public TQlvTitleForm
{
public:
    explicit TQlvAccelPanelFrm(TComponent* AOwner);

    // Plays one step: 1 to go on, -1 to go back one step (Inapoi).
    int Execute(TRecordObj* aRecObj);
    // Asks for one control's value on a panel of its own (owned by the main form, freed at the end); always 1.
    static int ExecuteSingle(TRecordObj* aRecObj, TNotifyEvent OnBeforeShow);
    // Ends record and play mode of the owning edit form.
    void KillWizard() override;

    void BStopClick(TObject* Sender);
    void MsgTimerTimer(TObject* Sender);
    // Enter or a double-click on the data panel: the next step.
    void GoNext();

    TRecordObj* RecObj = nullptr;
    bool OldEnabled = true;
    TNotifyEvent OldComeBack;
    bool FaraBlend = false;
    // Set while a single value is asked.
    bool Single = false;

    TPanel* BLabel = nullptr;
    TQlvGlassButton* BClose = nullptr;
    TPanel* PData = nullptr;
    TEdit* Fenta = nullptr;
    TPanel* Pbuttons = nullptr;
    TQlvGlassButton* BBack = nullptr;
    TQlvGlassButton* BStop = nullptr;
    TQlvGlassButton* BNext = nullptr;
    TTimer* MsgTimer = nullptr;

    // The colours of the data panel: waiting, and with a recorded value filled in.
    static constexpr TColor clPasBej = TColor(13230052);
    static constexpr TColor clPasVerde = TColor(8438396);

protected:
    void DoShow() override;
    void Activate() override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void Resize() override;

private:
    // Lifts the step's control into the data panel and sizes the window round it.
    void LiftControl();
    void PutBack();
    void FillStep();
    void PlaceAndShow();
    TWinControl* FOldParent = nullptr;
    TAlign FOldAlign = alNone;
    int FOldTop = 0, FOldLeft = 0;
    TControl* FCornerButton = nullptr;
    TWinControl* FCornerParent = nullptr;
    bool FActivated = false;
};

// Installs the panel as the wizard's player and single-value asker.
void InstallAccelPanelHooks();
