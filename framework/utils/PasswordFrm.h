#pragma once
// Asks for a password once, or twice when a new one is set, and hands back only its stored form (the digest
// of the typed text followed by Extra), never the text itself.

#include "framework/controls/QlvForms.h"

class TEdit;
class TLabel;
class TPanel;
class TQlvTitleBar;
class TQlvTouchButton;

class TFrmPassword : public TQlvTitleForm
{
public:
    explicit TFrmPassword(TComponent* AOwner);

    TPanel* P1 = nullptr;
    TLabel* LPass = nullptr;
    TEdit* oEdPassw1 = nullptr;
    TQlvTouchButton* oBtOk = nullptr;
    TQlvTouchButton* oBtCancel = nullptr;
    TPanel* P2 = nullptr;
    TLabel* LConfirm = nullptr;
    TEdit* oEdPassw2 = nullptr;
    TPanel* Panel1 = nullptr;
    TQlvTouchButton* QlvTouchButton1 = nullptr;

    // Before the form is shown: whether the confirmation is asked, and what follows the typed text
    void SetPassword(bool aConfirm, const String& aExtra);
    // The stored form; "" after the clear button, "?" after cancel
    const String& GetPasswword() const { return m_sPassw; }

    void oBtOkClick(TObject* Sender);
    void oBtCancelClick(TObject* Sender);
    void ClearClick(TObject* Sender);

protected:
    void DoShow() override;
    void KeyPress(char16_t& Key) override;

private:
    bool Valid();
    String m_sPassw = "?";
    bool Confirm = false;
    String Extra;
};

extern TFrmPassword* FrmPassword;
