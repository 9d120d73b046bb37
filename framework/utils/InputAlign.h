#pragma once
// Picking a control alignment by clicking a panel laid out like the alignment itself.

#include "framework/controls/QlvForms.h"

class TPanel;
class TQlvGlassButton;

class TEInputAlign : public TQlvTitleForm
{
public:
    explicit TEInputAlign(TComponent* AOwner);

    // The panel whose tag is the alignment; "None" for alNone.
    TPanel* PanelOf(TAlign A) const;
    void PanelClick(TObject* Sender);

    TPanel* PArea = nullptr;
    TPanel* PTop = nullptr;
    TPanel* PBottom = nullptr;
    TPanel* PLeft = nullptr;
    TPanel* PRight = nullptr;
    TPanel* PClient = nullptr;
    TPanel* PBar = nullptr;
    TPanel* PNone = nullptr;
    TQlvGlassButton* BOk = nullptr;
    TQlvGlassButton* BCancel = nullptr;

    TAlign Al = alNone;
    TAlign LocalAl = alNone;

protected:
    void DoShow() override;
    void DoClose(TCloseAction& Action) override;

private:
    void Mark(TPanel* Picked);
};

extern TEInputAlign* EInputAlign;

// Shows the chooser with aAl marked, under AlignControl (above it near the bottom of the screen) or centred; on
// OK aAl becomes the pick and the result is true.
bool SetAlign(TControl* AlignControl, TAlign& aAl);
