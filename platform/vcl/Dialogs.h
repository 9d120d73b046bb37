#pragma once
// The plain message boxes of the layer. They are forms of the layer (class "TMessageBoxForm"), so the test
// driver answers them like any other modal form.

#include "platform/rtl/Sets.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Messages.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
inline const TMsgDlgButtons mbYesNo = {mbYes, mbNo};
inline const TMsgDlgButtons mbYesNoCancel = {mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbOKCancel = {mbOK, mbCancel};

// Returns the modal result of the pressed button (mrOk ...), mrCancel when closed otherwise
int MessageDlg(const String& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx = 0);
void ShowMessage(const String& msg);

// MessageBox flags and answers
inline constexpr UINT MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40, MB_DEFBUTTON2 = 0x100, MB_TOPMOST = 0x40000;
inline constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;
int MessageBox(HWND wnd, const String& text, const String& caption, UINT flags);

// The default beep. Headless runs make no sound and count the beeps instead.
inline constexpr UINT MB_BEEP_DEFAULT = 0xFFFFFFFF;
void MessageBeep(UINT type);
namespace platform {
int BeepCount();
void SetSilentBeep(bool silent);
}
