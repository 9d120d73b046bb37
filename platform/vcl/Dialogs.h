#pragma once
// The plain message boxes and the standard dialogs of the layer. They are forms of the layer (class "TMessageBoxForm"), so the test
// driver answers them like any other modal form.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Sets.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"

#include <functional>
#include <memory>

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

// ---- standard dialogs. Under the test driver Execute asks the driver instead of showing the desktop's dialog.

enum TOpenOption { ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofAllowMultiSelect, ofPathMustExist,
    ofFileMustExist, ofCreatePrompt, ofNoReadOnlyReturn, ofEnableSizing };
using TOpenOptions = TSet<TOpenOption>;

class TCommonDialog : public TComponent
{
public:
    explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}
    // true when the user chose (OK), false when cancelled
    virtual bool Execute() = 0;
    const String& Title() const { return title_; }
    void SetTitle(const String& v) { title_ = v; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int v) { helpContext_ = v; }
    TNotifyEvent OnShow;
    TNotifyEvent OnClose;
private:
    String title_;
    int helpContext_ = 0;
};

// Filter as "Text (*.txt)|*.txt|All|*.*": pairs of a description and patterns separated by ";"
class TOpenDialog : public TCommonDialog
{
public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;
    bool Execute() override;
    const String& FileName() const { return fileName_; }
    void SetFileName(const String& v) { fileName_ = v; }
    TStrings* Files() { return files_.get(); }
    const String& Filter() const { return filter_; }
    void SetFilter(const String& v) { filter_ = v; }
    int FilterIndex() const { return filterIndex_; } // 1-based
    void SetFilterIndex(int v) { filterIndex_ = v; }
    const String& InitialDir() const { return initialDir_; }
    void SetInitialDir(const String& v) { initialDir_ = v; }
    const String& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const String& v) { defaultExt_ = v; }
    TOpenOptions Options() const { return options_; }
    void SetOptions(TOpenOptions v) { options_ = v; }
    virtual bool IsSave() const { return false; }
    // Qt's form of Filter, and the default extension added to a name without one
    String QtFilter() const;
    String WithDefaultExt(const String& name) const;
private:
    String fileName_, filter_, initialDir_, defaultExt_;
    int filterIndex_ = 1;
    TOpenOptions options_ = {ofHideReadOnly, ofEnableSizing};
    std::unique_ptr<TStringList> files_;
};

class TSaveDialog : public TOpenDialog
{
public:
    using TOpenDialog::TOpenDialog;
    bool IsSave() const override { return true; }
};

class TColorDialog : public TCommonDialog
{
public:
    explicit TColorDialog(TComponent* AOwner);
    ~TColorDialog() override;
    bool Execute() override;
    TColor Color() const { return color_; }
    void SetColor(TColor c) { color_ = c; }
    // "ColorA=BBGGRR" lines, as custom colours are kept
    TStrings* CustomColors() { return customColors_.get(); }
private:
    TColor color_ = clBlack;
    std::unique_ptr<TStringList> customColors_;
};

class TFontDialog : public TCommonDialog
{
public:
    explicit TFontDialog(TComponent* AOwner);
    ~TFontDialog() override;
    bool Execute() override;
    TFont* Font() { return font_.get(); }
private:
    std::unique_ptr<TFont> font_;
};

namespace platform {
// The test driver's answer to a standard dialog: fill in the dialog's result and return true for OK
void SetCommonDialogHook(std::function<bool(TCommonDialog*)> hook);
// Runs a standard dialog of another unit the same way: OnShow, the driver's answer or show(), OnClose
bool RunCommonDialog(TCommonDialog* d, const std::function<bool()>& show);
}
