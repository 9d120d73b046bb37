#pragma once
// The suite's message dialog and its small input dialogs. Every user message goes through MultiLangMsgDlg:
// it prepares the text ("#" line breaks, backquotes, a hidden <UNIC..UNIC> answer key), records it in the
// message window, answers by itself when nobody can or should be asked, and otherwise shows TMessageForm.

#include "platform/rtl/Sets.h"
#include "platform/rtl/Strings.h"

#include "framework/controls/QlvCtrl32Global.h"

#include <cstdint>

class TStringList;
class TPanel;
class TQlvMessageForm;
class TMessageForm;
class TButton;
class TBitmap;

#include "platform/vcl/Controls.h" // TAlignment
#include "platform/vcl/Dialogs.h"  // TMsgDlgType, TMsgDlgBtn, TMsgDlgButtons
#include "platform/vcl/Forms.h"

#include <functional>

// Modal results of the message and input dialogs.
constexpr int qmrNone = 0, qmrOk = 1, qmrCancel = 2, qmrAbort = 3, qmrRetry = 4, qmrIgnore = 5, qmrYes = 6, qmrNo = 7;

extern String DlgUser;
extern int AutoResponse;            // self-answer tick in tenths of a second; 0 reads as 300
extern bool SkipAllMessages;
extern bool MessagesTimerEnabled;
extern int MsgSpace;
extern int MsgDim;
extern bool Quelvar_SkipForceEdit;
extern TStringList* MessageDone;    // remembered answers: key -> modal result (as the object), this run only
extern String Captions[5];
extern int BtnKinds[12];
extern TMessageForm* WDlg;
// Nobody can answer (the tray agent's unattended ticks, a headless run): messages are recorded in the message
// window and answered with the default button without showing a window.
extern bool MsgDlgUnattended;
// Captions of the Yes, No, OK and Cancel buttons of the message box (from the controls' text module).
extern String MsgDlgButtonCaptions[4];

// Installs the dialogs as the data layer's messages and confirmations and as the controls' message dialog;
// called once at start-up by InstallFrameworkHooks.
void InstallQlvMultiLangDlgHooks();
uint16_t MultiLangMsgDlg(const String& Msg, const String& Capt, TMsgDlgType AType, TAlignment Alignment,
                         TMsgDlgButtons AButtons, TMsgDlgBtn DefButton, int HelpCtx);
uint16_t MultiLangMsgDlg_BLINK(const String& Msg, const String& Capt, TMsgDlgType AType, TAlignment Alignment,
                               TMsgDlgButtons AButtons, TMsgDlgBtn DefButton, int HelpCtx);
// Timer callback of the self-answer timer (one tick).
void HideDlgMessage(HWND Wnd, UINT Msg, UINT_PTR IdEvent, DWORD Time);
// The modal result that a button stands for.
int MsgDlgButtonResult(TMsgDlgBtn Button);

// Text preparation, exposed for the callers that build keys themselves.
String MsgPrepareText(const String& Msg);
// Splits the answer key from the shown text of a prepared message.
void MsgClearUNIC(const String& Prepared, String& Key, String& Shown);

bool InputIntegerValue(const String& Capt, const String& Prompt, int32_t& Val, int32_t Min, int32_t Max);
bool InputInt64Value(const String& Capt, const String& Prompt, int64_t& Val, int64_t Min, int64_t Max);
bool InputInteger(const String& Capt, const String& Prompt, int64_t& Val, int64_t Min, int64_t Max);
bool InputFloatValue(const String& Capt, const String& Prompt, double& Val, double Min, double Max);
bool InputDateValue(const String& Capt, const String& Prompt, double& Val, double Min, double Max,
                    const String& CustomMsg);
bool InputStringValue(const String& Capt, const String& Prompt, String& Val, bool Hidden, bool Encrypted);
bool InputRadioValue(const String& Capt, const String& Prompt, int& Val, int Def);
TQlvMessageForm* GetMsgDlg(const String& Capt, TPanel* DataPanel, int HelpCtx);
// The brief translucent message beside a button.
class TQlvTimeMessageForm : public TForm
{
public:
    TQlvTimeMessageForm(TComponent* AOwner, TButton* ABtn, TQlvFacesKindType AFace);
    int contor = 3;
    bool DoEditClick = false;
    TButton* btn = nullptr;
    TQlvFacesKindType Face = faceStopMark;

protected:
    void WndProc(TMessage& Message) override;
    void Paint() override;
};
extern TQlvTimeMessageForm* W;

void ShowTimeMessage(int Time, TButton* EditBtn, int Left, int Top, int aWidth, int aHeight, TQlvFacesKindType aFace);
void HideTimeMessage(HWND Wnd, UINT Msg, UINT_PTR IdEvent, DWORD Time);
