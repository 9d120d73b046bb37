#pragma once
// Forms with their modality and life events, the application object and the screen.
//
// Building a form: the class's constructor creates and sets up its components in the loading state (a
// TCustomForm starts loading in its constructor); NewForm<T> / Application->CreateForm<T> then end the
// loading (Loaded() of every owned component in creation order, then of the form) and run OnCreate.
//
// ShowModal disables every other visible form (they get WM_ENABLE 0), runs a nested loop until ModalResult is
// not mrNone, and enables them again. Close on a modal form sets mrCancel; on the main form it ends Run.

#include "platform/vcl/Controls.h"

#include <functional>
#include <memory>
#include <vector>


enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
    poMainFormCenter, poOwnerFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStateElement { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = TSet<TFormStateElement>;
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPopupMode { pmNone, pmAuto, pmExplicit };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl
{
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    // Ends the loading state and runs OnCreate; NewForm and CreateForm call it, Show does when nobody did
    void AfterConstruction();

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons v) { borderIcons_ = v; }
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle v);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition v) { position_ = v; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState v);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool v) { keyPreview_ = v; }
    bool AlphaBlend() const { return alphaBlend_; }
    void SetAlphaBlend(bool v);
    int AlphaBlendValue() const { return alphaBlendValue_; }
    void SetAlphaBlendValue(int v);
    TColor TransparentColorValue() const { return transparentColorValue_; }
    void SetTransparentColorValue(TColor v) { transparentColorValue_ = v; }
    TPopupMode PopupMode() const { return popupMode_; }
    void SetPopupMode(TPopupMode v) { popupMode_ = v; }
    bool Scaled() const { return scaled_; }
    void SetScaled(bool v) { scaled_ = v; }
    bool OldCreateOrder() const { return oldCreateOrder_; }
    void SetOldCreateOrder(bool v) { oldCreateOrder_ = v; }
    int PixelsPerInch() const { return 96; }
    TFormState FormState() const { return formState_; }

    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* c);
    // Moves the focus to c (CM_EXIT/OnExit of the old control, CM_ENTER/OnEnter of the new one)
    // Forms embedded in this one are told too when the focus enters or leaves them (CM_ENTER/CM_EXIT).
    bool SetFocusedControl(TWinControl* c);
    bool Active() const;

    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult v);
    virtual TModalResult ShowModal();
    void Show();
    void Hide();
    void Close();
    // Frees the form once the messages being handled are done
    void Release();
    virtual bool CloseQuery();
    void SetVisible(bool v) override;
    void BringToFront() override;
    void SetFocus() override;
    bool CanFocus() const override;

    TCanvas* Canvas() { return canvas_.get(); }
    TIcon* Icon();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

private:
    std::vector<HWND> EmbeddedFormsOf(const TWinControl* c, const TWinControl* other) const;

protected:
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    virtual void Activate();
    virtual void Deactivate();
    virtual void Paint();
    void PaintWindow(TCanvas* canvas) override;
    void CreateParams(TCreateParams& Params) override;
    void DefaultHandler(TMessage& Message) override;
    void Loaded() override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;

private:
    friend class TScreen;
    friend class TApplication;
    friend class TWinControl;
    friend class platform::ControlAccess;
    void CloseModal();
    void StartSystemMoveOrSize(int hitCode);
    void PlaceOnShow();
    void ApplyWindowFlags();
    void ActivateForm(bool clicked);
    void DeactivateForm();
    TBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = {biSystemMenu, biMinimize, biMaximize};
    TFormStyle formStyle_ = fsNormal;
    TPosition position_ = poDesigned;
    TWindowState windowState_ = wsNormal;
    bool keyPreview_ = false;
    bool alphaBlend_ = false;
    int alphaBlendValue_ = 255;
    TColor transparentColorValue_ = 0;
    TPopupMode popupMode_ = pmNone;
    bool scaled_ = true;
    bool oldCreateOrder_ = false;
    bool constructed_ = false;
    bool active_ = false;
    TFormState formState_;
    TWinControl* activeControl_ = nullptr;
    TModalResult modalResult_ = mrNone;
    std::unique_ptr<TCanvas> canvas_;
    std::unique_ptr<TIcon> icon_;
};

class TForm : public TCustomForm
{
public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// Creates a form of class T, ends its loading and runs OnCreate.
template <class T, class... Args>
T* NewForm(TComponent* owner, Args&&... args)
{
    T* f = new T(owner, std::forward<Args>(args)...);
    f->AfterConstruction();
    return f;
}

// A panel whose content can be larger than itself; arrow keys go to it
class TScrollBox : public TWinControl
{
public:
    explicit TScrollBox(TComponent* AOwner);
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool v) { autoScroll_ = v; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v) { borderStyle_ = v; Invalidate(); }
    // Scroll position of the content (pixels); children move opposite to it
    TPoint ScrollPos() const { return scrollPos_; }
    void ScrollBy(int dx, int dy);
    void ScrollInView(TControl* c);
    // Extent of the children, scroll position included
    TSize ContentSize() const;
protected:
    void DefaultHandler(TMessage& Message) override;
    void PaintWindow(TCanvas* canvas) override;
private:
    bool autoScroll_ = true;
    TBorderStyle borderStyle_ = bsSingle;
    TPoint scrollPos_;
};

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;
using TMessageEvent = std::function<void(TMsg& Msg, bool& Handled)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

class TApplication : public TComponent
{
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // Creates the Qt application when none exists (programs); tests have their own
    void Initialize();
    template <class T>
    void CreateForm(T*& reference)
    {
        T* f = new T(this);
        reference = f;
        if (!mainForm_)
            mainForm_ = f;
        f->AfterConstruction();
    }
    TCustomForm* MainForm() const { return mainForm_; }
    void SetMainForm(TCustomForm* f) { mainForm_ = f; }
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool v) { showMainForm_ = v; }
    bool MainFormOnTaskbar() const { return mainFormOnTaskbar_; }
    void SetMainFormOnTaskbar(bool v) { mainFormOnTaskbar_ = v; }
    bool UpdateFormatSettings() const { return updateFormatSettings_; }
    void SetUpdateFormatSettings(bool v) { updateFormatSettings_ = v; }
    const String& Title() const { return title_; }
    void SetTitle(const String& v);
    TIcon* Icon();
    TColor HintColor() const { return hintColor_; }
    void SetHintColor(TColor c) { hintColor_ = c; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v) { showHint_ = v; }
    int HintPause() const { return hintPause_; }
    void SetHintPause(int ms) { hintPause_ = ms; }
    int HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(int ms) { hintHidePause_ = ms; }
    // The hint shown now ("" when none): the part of Hint before "|"
    String ActiveHint() const;
    void CancelHint();
    String ExeName() const;

    // Shows the main form and handles messages until Terminate
    void Run();
    void ProcessMessages();
    // Waits for one message and handles it
    void HandleMessage();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void BringToFront();
    void Minimize();
    void Restore();
    // An exception escaped an event handler: OnException, else ShowException
    void HandleException(TObject* Sender);
    void ShowException(const std::exception& E);

    TExceptionEvent OnException;
    TMessageEvent OnMessage;
    TIdleEvent OnIdle;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

private:
    friend class TCustomForm;
    TCustomForm* mainForm_ = nullptr;
    bool showMainForm_ = true;
    bool mainFormOnTaskbar_ = false;
    bool updateFormatSettings_ = true;
    bool terminated_ = false;
    String title_;
    std::unique_ptr<TIcon> icon_;
    TColor hintColor_ = clInfoBk;
    bool showHint_ = true;
    int hintPause_ = 500;
    int hintHidePause_ = 2500;
};

class TScreen : public TComponent
{
public:
    explicit TScreen(TComponent* AOwner);
    int Width() const;
    int Height() const;
    int DesktopWidth() const;
    int DesktopHeight() const;
    TRect WorkAreaRect() const;
    int WorkAreaWidth() const { return WorkAreaRect().Width(); }
    int WorkAreaHeight() const { return WorkAreaRect().Height(); }
    int PixelsPerInch() const;
    TCustomForm* ActiveForm() const { return activeForm_; }
    TWinControl* ActiveControl() const;
    int FormCount() const { return int(forms_.size()); }
    TCustomForm* Forms(int i) const { return forms_.at(std::size_t(i)); }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);
    TNotifyEvent OnActiveFormChange;
    TNotifyEvent OnActiveControlChange;
private:
    friend class TCustomForm;
    std::vector<TCustomForm*> forms_;
    TCustomForm* activeForm_ = nullptr;
    TCursor cursor_ = crDefault;
};

namespace platform {
// Tests: the screen size (and work area) the layer reports, whatever the display; 0, 0 gives the real one back
void SetScreenSizeOverride(int width, int height);
// Tests: the resolution Screen reports for layouts stored in 96-dpi units; 0 gives 96 back
void SetScreenPixelsPerInchOverride(int ppi);
}

extern TApplication* Application;
extern TScreen* Screen;

// The hourglass for the length of an operation: the screen cursor it found comes back on every way out.
class THourGlass
{
public:
    THourGlass();
    ~THourGlass();
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
private:
    TCursor old_;
};

String GetShortHint(const String& hint);
String GetLongHint(const String& hint);

// The form that holds c, or none
TCustomForm* GetParentForm(const TControl* c);

namespace platform {
// Called once a modal form is showing, before its loop waits (the test driver answers modals here)
void SetModalHook(std::function<void(TCustomForm*)> hook);
// Nobody can answer (an unattended run): a modal form is not shown, the answer gives its result (and may say
// what was answered). Empty: modal forms wait for the user. The test driver's hook comes first.
void SetUnattendedModal(std::function<TModalResult(TCustomForm*)> answer);
// Exceptions thrown by handlers that the layer calls end up here (Application->HandleException)
void HandleCallbackException();
}
