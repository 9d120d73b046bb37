/*
 * Declares the message box form. Its creator sets the public fields and shows buttons before
 * ShowModal; the show handler turns them into the final layout.
 */
#pragma once
// The designed form of the suite's message box.

#include "framework/controls/QlvForms.h"

#include "platform/vcl/Dialogs.h"

class TQlvMovePanel;
class TQlvNiceButton;
class TPanel;
class TLabel;
class TImage;
class TCheckBox;

class TMessageForm : public TQlvTitleForm
{
public:
    explicit TMessageForm(TComponent* AOwner);

    void QlvTitleFormCreate(TObject* Sender);
    void QlvTitleFormShow(TObject* Sender);
    void LCheckNuMaiAfisaClick(TObject* Sender);
    void MsgLAbelDblClick(TObject* Sender);
    void DoMouse(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void ExternalClick(TMessage& Message);

    TQlvMovePanel* Ptitlu = nullptr;
    TPanel* Panel3 = nullptr;
    TLabel* User = nullptr;
    TLabel* Titlu = nullptr;
    TPanel* PBaza = nullptr;
    TPanel* PMess = nullptr;
    TLabel* MsgLAbel = nullptr;
    TPanel* PButt = nullptr;
    TQlvNiceButton* BtnDa = nullptr;
    TQlvNiceButton* BtnNu = nullptr;
    TQlvNiceButton* BtnOk = nullptr;
    TQlvNiceButton* BtnRenunt = nullptr;
    TPanel* Margine = nullptr;
    TCheckBox* CheckNuMaiAfisa = nullptr;
    TLabel* LCheckNuMaiAfisa = nullptr;
    TImage* iAtentie = nullptr;
    TImage* iErr = nullptr;
    TImage* iInfo = nullptr;
    TImage* iConf = nullptr;
    TPanel* ColtDS = nullptr;
    TImage* cAtentie = nullptr;
    TImage* cErr = nullptr;
    TImage* cInfo = nullptr;
    TImage* cConf = nullptr;

    // Clicks on labels so far; it is not reset, and DoMouse answers the message once it reaches 3.
    int Clickuri = 0;
    // Measured text size with MsgSpace added on all four sides.
    TPoint InfoSize;
    // Least width of PMess in pixels; raised to 320 for three buttons.
    int MinBaza = 225;
    String UserName;
    String CurrentMess;
    TMsgDlgType Tip = mtWarning;

protected:
    // Lets another window answer the dialog by sending message 5121.
    VCL_MESSAGE_MAP(TMessageForm, TQlvTitleForm, {5121, &TMessageForm::ExternalClick})
};
