#pragma once
// One line of text asked in a small window below a control (or centred): hidden, numeric, or a reversal.

#include "framework/controls/QlvForms.h"

class TPanel;
class TEdit;
class TQlvGlassButton;

class TEInputText : public TQlvTitleForm
{
public:
    explicit TEInputText(TComponent* AOwner);

    void FormShow(TObject* Sender);
    void AEKeyPress(TObject* Sender, char16_t& Key);

    TPanel* Panel29 = nullptr;
    TPanel* PLabel = nullptr;
    TPanel* PPlatiti = nullptr;
    TEdit* AE = nullptr;
    TQlvGlassButton* BOk = nullptr;
    TQlvGlassButton* QlvGlassButton1 = nullptr;

    String DataText;
    bool Parola = false;
    bool Storno = false;
    bool Numeric = false;

protected:
    void DoClose(TCloseAction& Action) override;
};

extern TEInputText* EInputText;

int InputAsText(const String& Titlu, TWinControl* AlignControl, String& aDataText, bool aParola, bool aNum, bool aStorno);
// Where the window goes for a control's screen rectangle (top, bottom, left, width) on a screen.
TPoint InputTextPlace(const TRect& ControlOnScreen, int FormWidth, int FormHeight, int ScreenWidth, int ScreenHeight);
