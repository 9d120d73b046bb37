/*
 * Implements forms, the scroll box, the application's message loop, hints and the screen on top of
 * Qt. Application->Run and ShowModal pump the same HandleMessage, which combines Qt events with
 * messages queued by PostMessage. Forms register in Screen's list, which is searched for the next
 * form to activate when the active one hides or is destroyed. Changes of focus, activation and
 * modal state run user handlers midway, so the code tests its state again after such calls, and in
 * places keeps window handles instead of pointers to notice that a control was destroyed.
 */
#include "platform/vcl/Forms.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/backend/Backend.h"

#include <QApplication>
#include <clocale>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <cstdio>


namespace {
// These pointers are null before dynamic initialisation begins, so MakeGlobals can rely on testing
// them.
TApplication* appObject = nullptr;
TScreen* screenObject = nullptr;
std::function<void(TCustomForm*)> modalHook;
std::function<TModalResult(TCustomForm*)> unattendedModal;

// The first call creates both objects and later calls change nothing, so the initialisers of
// Application and Screen can both go through it.
TApplication* MakeGlobals()
{
    if (!appObject) {
        appObject = new TApplication(nullptr);
        screenObject = new TScreen(nullptr);
    }
    return appObject;
}
}

TApplication* Application = MakeGlobals();
// The comma expression makes sure the objects exist before screenObject is read.
TScreen* Screen = (MakeGlobals(), screenObject);

namespace platform {
void SetModalHook(std::function<void(TCustomForm*)> hook) { modalHook = std::move(hook); }
// ShowModal uses this answer when no modal hook is set; with both present the hook wins.
void SetUnattendedModal(std::function<TModalResult(TCustomForm*)> answer) { unattendedModal = std::move(answer); }

void HandleCallbackException()
{
    // Has to run inside a catch block: HandleException gets at the exception by rethrowing the
    // current one, and a bare throw without one ends the program.
    if (Application)
        Application->HandleException(nullptr);
}
}

TCustomForm* GetParentForm(const TControl* c)
{
    // Climbs to the outermost parent, so a control on an embedded form yields the outer form. The
    // result is null if c is null or the topmost parent is not a form.
    const TControl* top = c;
    while (top && top->Parent())
        top = top->Parent();
    return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(top));
}

// ---------------------------------------------------------------------------------------------------------
// TCustomForm

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner), canvas_(std::make_unique<TCanvas>())
{
    // Loading lasts from here to AfterConstruction, so property setters called by derived
    // constructors run in that state.
    BeginLoading();
    formState_.Include(fsCreating);
    // Names the base version to get past the form's own SetVisible, which could run the hide steps
    // and OnHide on a form still being built.
    TControl::SetVisible(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    if (Screen)
        Screen->forms_.push_back(this);
}

TCustomForm::~TCustomForm()
{
    Destroying();
    // OnDestroy is left out if AfterConstruction never ran, so it pairs with OnCreate. It is
    // guarded because an exception leaving a destructor would end the program.
    if (constructed_)
        platform::Guarded([&] { DoDestroy(); });
    if (Host())
        Host()->hide();
    if (Screen) {
        auto& v = Screen->forms_;
        // Done before the search below, which could otherwise pick the form that is being
        // destroyed.
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        if (Screen->activeForm_ == this) {
            Screen->activeForm_ = nullptr;
            for (auto it = v.rbegin(); it != v.rend(); ++it)
                if ((*it)->Visible() && (*it)->Enabled()) {
                    (*it)->ActivateForm(false);
                    // Activation runs handlers that may change the list, so the iterator must not
                    // be used again after it.
                    break;
                }
        }
    }
    if (Application && Application->mainForm_ == this) {
        // Cleared so that nothing reaches the dead form through Application; the program then ends
        // with its main form.
        Application->mainForm_ = nullptr;
        Application->Terminate();
    }
    // owned components go while the form is still a form, so their notifications reach it
    DestroyComponents();
}

void TCustomForm::AfterConstruction()
{
    // Run, SetVisible and ShowModal all call this, and whichever comes first does the work.
    // constructed_ is set before OnCreate runs, so a handler that shows the form and thereby gets
    // here again does not cause a second OnCreate.
    if (constructed_)
        return;
    constructed_ = true;
    EndLoading();
    formState_.Exclude(fsCreating);
    DoCreate();
}

void TCustomForm::Loaded()
{
    TWinControl::Loaded();
    Realign();
}

void TCustomForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TCustomForm::DoDestroy()
{
    if (OnDestroy)
        OnDestroy(this);
}

void TCustomForm::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TCustomForm::DoHide()
{
    if (OnHide)
        OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action)
{
    if (OnClose)
        OnClose(this, Action);
}

void TCustomForm::Activate()
{
    if (OnActivate)
        OnActivate(this);
}

void TCustomForm::Deactivate()
{
    if (OnDeactivate)
        OnDeactivate(this);
}

void TCustomForm::Paint()
{
    if (OnPaint)
        OnPaint(this);
}

void TCustomForm::PaintWindow(TCanvas* canvas)
{
    (void)canvas;
    Paint();
}

void TCustomForm::SetBorderStyle(TBorderStyle v)
{
    borderStyle_ = v;
    ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle v)
{
    formStyle_ = v;
    ApplyWindowFlags();
}

void TCustomForm::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    // A form is no child window, even though the inherited style may say so. In Win32 WS_TABSTOP
    // has the same value as WS_MAXIMIZEBOX, so a tab stop left in would read as a maximize button.
    Params.Style &= ~(WS_CHILD | WS_TABSTOP);
    Params.WndParent = 0;
    switch (borderStyle_) {
    case bsNone: Params.Style |= WS_POPUP; break;
    case bsSingle: case bsToolWindow: Params.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable: case bsSizeToolWin: Params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog: Params.Style |= WS_POPUP | WS_CAPTION | WS_DLGFRAME; break;
    }
    // Without a border there is no place for buttons. A dialog can have the system menu, but its
    // minimize and maximize icons are ignored.
    if (borderStyle_ != bsNone) {
        if (borderIcons_.Contains(biSystemMenu)) Params.Style |= WS_SYSMENU;
        if (borderIcons_.Contains(biMinimize) && borderStyle_ != bsDialog) Params.Style |= WS_MINIMIZEBOX;
        if (borderIcons_.Contains(biMaximize) && borderStyle_ != bsDialog) Params.Style |= WS_MAXIMIZEBOX;
    }
    if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
    if (formStyle_ == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
}

void TCustomForm::ApplyWindowFlags()
{
    // An embedded form has no window frame of its own, and without a host there is nothing to set
    // yet; SetVisible calls this again before showing the window.
    if (!Host() || Parent())
        return;
    if (platform::UpdateNonClient(this))
        Realign();
    TCreateParams params;
    CreateParams(params);
    Qt::WindowFlags f = (params.ExStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window;
    // With none of these styles the window is frameless. Otherwise CustomizeWindowHint turns off
    // Qt's default decorations, so that just the hints added below apply.
    if (!(params.Style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME)))
        f |= Qt::FramelessWindowHint;
    else {
        f |= Qt::CustomizeWindowHint;
        // WS_CAPTION consists of two bits in Win32, WS_BORDER and WS_DLGFRAME. A plain nonzero
        // test would give a window with a bare border a title bar, hence the comparison with the
        // whole value.
        if ((params.Style & WS_CAPTION) == WS_CAPTION || (params.Style & WS_DLGFRAME)) f |= Qt::WindowTitleHint;
        if (params.Style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (params.Style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
        if (params.Style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
        if (!(params.Style & WS_THICKFRAME)) f |= Qt::MSWindowsFixedSizeDialogHint;
    }
    if (params.ExStyle & WS_EX_TOPMOST)
        f |= Qt::WindowStaysOnTopHint;
    // In Qt setWindowFlags hides the widget, so visibility is read first and the window is shown
    // again afterwards. Comparing the flags avoids this when nothing has changed.
    const bool visible = Host()->isVisible();
    if (Host()->windowFlags() != f) {
        Host()->setWindowFlags(f);
        if (visible)
            Host()->show();
    }
}

void TCustomForm::SetWindowState(TWindowState v)
{
    windowState_ = v;
    // For a window not yet shown the state is just stored; SetVisible applies it after showing the
    // host.
    if (Host() && Host()->isVisible()) {
        if (v == wsMinimized) Host()->showMinimized();
        else if (v == wsMaximized) Host()->showMaximized();
        else Host()->showNormal();
    }
}

void TCustomForm::SetAlphaBlend(bool v)
{
    alphaBlend_ = v;
    // Qt expects 0.0 to 1.0, so a value of 128 becomes 128 / 255, about 0.5. Turning blending off
    // makes the window opaque but keeps the stored value.
    if (Host())
        Host()->setWindowOpacity(v ? alphaBlendValue_ / 255.0 : 1.0);
}

void TCustomForm::SetAlphaBlendValue(int v)
{
    alphaBlendValue_ = std::clamp(v, 0, 255);
    if (alphaBlend_ && Host())
        Host()->setWindowOpacity(alphaBlendValue_ / 255.0);
}

TIcon* TCustomForm::Icon()
{
    if (!icon_)
        icon_ = std::make_unique<TIcon>();
    return icon_.get();
}

bool TCustomForm::Active() const { return active_; }

void TCustomForm::SetActiveControl(TWinControl* c)
{
    if (c == activeControl_)
        return;
    // Accepts null or a control inside this form; the form itself is refused.
    if (c && (!ContainsControl(c) || c == this))
        throw EInvalidOperation(QStringLiteral("Invalid control for the active control of %1").arg(Name()));
    // On an active form the focus moves at once. Otherwise the control is just remembered, and
    // ActivateForm gives it the focus later.
    if (Visible() && active_ && c && c->CanFocus())
        SetFocusedControl(c);
    else
        activeControl_ = c;
}

// The forms between c and this form (innermost first) that do not also hold other
std::vector<HWND> TCustomForm::EmbeddedFormsOf(const TWinControl* c, const TWinControl* other) const
{
    // Collects handles rather than pointers, because the exit and enter handlers run between
    // building the list and using it and may destroy a form. A form that also holds the other
    // control is skipped, as the focus does not leave it.
    std::vector<HWND> forms;
    for (TWinControl* p = c ? c->Parent() : nullptr; p && p != this; p = p->Parent())
        if (dynamic_cast<TCustomForm*>(p) && !(other && (other == p || p->ContainsControl(other))))
            forms.push_back(p->Handle());
    return forms;
}

bool TCustomForm::SetFocusedControl(TWinControl* c)
{
    // The control is already the active one, so no exit or enter messages are sent; the Qt focus
    // is just set again in case it had gone elsewhere.
    if (c == activeControl_) {
        if (c && c->Host())
            c->Host()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    TWinControl* old = activeControl_;
    // Set before any message goes out. From here on, activeControl_ differing from c means that a
    // handler has moved the focus itself, and this call then stops with false.
    activeControl_ = c;
    // The forms embedded in this one that hold the old control but not the new one lose the focus with it,
    // innermost first, after the control itself; those that hold the new one but not the old gain it,
    // outermost first, before the control.
    const std::vector<HWND> leftForms = EmbeddedFormsOf(old, c);
    std::vector<HWND> enteredForms = EmbeddedFormsOf(c, old);
    std::reverse(enteredForms.begin(), enteredForms.end());
    if (old) {
        // Taken before CM_EXIT, since the handler may destroy the old control; the handle can
        // still be looked up afterwards, while old could not be used.
        const HWND h = old->Handle();
        try {
            old->Perform(CM_EXIT, 0, 0);
        } catch (...) {
            // the control refused to lose the focus (an invalid entry): it keeps it
            if (platform::ControlOfHandle(h)) {
                activeControl_ = old;
                if (old->Host())
                    old->Host()->setFocus(Qt::OtherFocusReason);
            }
            throw;
        }
        if (!platform::ControlOfHandle(h) && activeControl_ == old)
            activeControl_ = nullptr;
        if (platform::ControlOfHandle(h))
            old->InvalidateFocus();
    }
    if (activeControl_ != c)
        return false; // an exit handler moved the focus elsewhere
    for (HWND h : leftForms) {
        // The handle is looked up again for each form, so one destroyed by an earlier handler is
        // skipped.
        if (TControl* f = platform::ControlOfHandle(h))
            f->Perform(CM_EXIT, 0, 0);
        if (activeControl_ != c)
            return false;
    }
    for (HWND h : enteredForms) {
        if (TControl* f = platform::ControlOfHandle(h))
            f->Perform(CM_ENTER, 0, 0);
        if (activeControl_ != c)
            return false;
    }
    // A null c takes the focus away without giving it to another control, so there is nobody to
    // send CM_ENTER to.
    if (c) {
        c->Perform(CM_ENTER, 0, 0);
        // The Qt focus moves after CM_ENTER, and just if the enter handler has left this control
        // active.
        if (activeControl_ == c && c->Host()) {
            c->Host()->setFocus(Qt::OtherFocusReason);
            c->InvalidateFocus();
        }
    }
    if (Screen && Screen->OnActiveControlChange)
        Screen->OnActiveControlChange(Screen);
    return true;
}

void TCustomForm::SetFocus()
{
    if (!CanFocus())
        throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
    ActivateForm(false);
}

bool TCustomForm::CanFocus() const { return Visible() && Enabled(); }

void TCustomForm::ActivateForm(bool clicked)
{
    if (!Screen)
        return;
    // Already Screen's active form, so no messages are repeated and the focus is left alone.
    if (Screen->activeForm_ == this) {
        if (!active_) {
            active_ = true;
        }
        return;
    }
    // The old form hears of its deactivation before the new one is recorded, so its handlers see
    // no active form rather than the new one.
    if (TCustomForm* old = Screen->activeForm_)
        old->DeactivateForm();
    Screen->activeForm_ = this;
    active_ = true;
    formState_.Include(fsActivated);
    // Raising applies to real top-level windows; an embedded form has none, and offscreen there is
    // no window manager to ask.
    if (Host() && !Parent() && !platform::Offscreen()) {
        Host()->raise();
        Host()->activateWindow();
    }
    Perform(WM_ACTIVATE, clicked ? WA_CLICKACTIVE : WA_ACTIVE, 0);
    platform::NonClientActivate(this, true);
    Perform(CM_ACTIVATE, 0, 0);
    // A handler run by the messages above may have activated another form, whose focus must not be
    // taken away here.
    if (Screen->activeForm_ != this)
        return;
    // Returns the focus to the control that had it last. If that one is missing or can no longer
    // take the focus, the first suitable control gets it.
    if (!activeControl_ || !activeControl_->CanFocus()) {
        activeControl_ = nullptr;
        if (TWinControl* first = FindNextControl(nullptr, true, true, false))
            SetFocusedControl(first);
    } else if (activeControl_->Host())
        activeControl_->Host()->setFocus(Qt::OtherFocusReason);
    if (Screen->OnActiveFormChange)
        Screen->OnActiveFormChange(Screen);
}

void TCustomForm::DeactivateForm()
{
    if (!active_)
        return;
    // The state changes before the messages are sent, so a handler that gets here again returns at
    // the top and the form is not deactivated twice.
    active_ = false;
    if (Screen && Screen->activeForm_ == this)
        Screen->activeForm_ = nullptr;
    Perform(WM_ACTIVATE, WA_INACTIVE, 0);
    platform::NonClientActivate(this, false);
    Perform(CM_DEACTIVATE, 0, 0);
}

void TCustomForm::PlaceOnShow()
{
    if (Parent() || !Screen)
        return;
    TPoint pos(Left(), Top());
    auto centreOn = [&](const TRect& r) {
        // A 320 by 240 form on a 1920 by 1080 area goes to (1920 - 320) / 2 = 800 and (1080 - 240)
        // / 2 = 420.
        pos = TPoint(r.Left + (r.Width() - Width()) / 2, r.Top + (r.Height() - Height()) / 2);
    };
    switch (position_) {
    case poScreenCenter:
    case poDesktopCenter:
        centreOn(TRect(0, 0, Screen->Width(), Screen->Height()));
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        // An owner that is not a form falls back to the main form, and a missing or hidden
        // reference form, or this form itself, to the centre of the screen.
        TCustomForm* ref = position_ == poOwnerFormCenter ? dynamic_cast<TCustomForm*>(Owner()) : nullptr;
        if (!ref && Application)
            ref = Application->MainForm();
        if (ref && ref != this && ref->Visible())
            centreOn(ref->BoundsRect());
        else
            centreOn(TRect(0, 0, Screen->Width(), Screen->Height()));
        break;
    }
    default:
        // Other positions keep the bounds the form already has.
        return;
    }
    SetBounds(pos.X, pos.Y, Width(), Height());
}

void TCustomForm::SetVisible(bool v)
{
    // Showing a visible form again just brings it to the front, without OnShow.
    if (v == Visible()) {
        if (v)
            BringToFront();
        return;
    }
    if (v) {
        AfterConstruction();
        if (!Parent()) {
            // fsVisible is not cleared when the form is hidden, so the position is worked out for
            // the first showing and a window the user has moved comes back where it was.
            if (!formState_.Contains(fsVisible))
                PlaceOnShow();
            formState_.Include(fsVisible);
        }
        formState_.Include(fsShowing);
        // OnShow runs before the form becomes visible, so its handler can still prepare the
        // contents but sees Visible() as false. An exception in it is meant to stay inside Guarded
        // and not stop the showing.
        platform::Guarded([&] { DoShow(); });
        formState_.Exclude(fsShowing);
        TWinControl::SetVisible(true);
        if (!Parent() && Host()) {
            ApplyWindowFlags();
            Host()->setWindowTitle(Caption());
            if (alphaBlend_)
                Host()->setWindowOpacity(alphaBlendValue_ / 255.0);
            Host()->show();
            if (windowState_ == wsMaximized) Host()->showMaximized();
            else if (windowState_ == wsMinimized) Host()->showMinimized();
        }
        Perform(CM_SHOWINGCHANGED, 1, 0);
        // A disabled form is shown without becoming active.
        if (Enabled())
            ActivateForm(false);
    } else {
        formState_.Include(fsShowing);
        platform::Guarded([&] { DoHide(); });
        formState_.Exclude(fsShowing);
        TWinControl::SetVisible(false);
        if (!Parent() && Host())
            Host()->hide();
        Perform(CM_SHOWINGCHANGED, 0, 0);
        if (active_) {
            // Frees the active place first; then the list is searched from its end for another
            // visible, enabled form. The loop stops after one activation, as handlers may have
            // changed the list by then.
            DeactivateForm();
            if (Screen)
                for (auto it = Screen->forms_.rbegin(); it != Screen->forms_.rend(); ++it)
                    if (*it != this && (*it)->Visible() && (*it)->Enabled()) {
                        (*it)->ActivateForm(false);
                        break;
                    }
        }
    }
}

void TCustomForm::Show()
{
    SetVisible(true);
    BringToFront();
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::BringToFront()
{
    TWinControl::BringToFront();
}

void TCustomForm::SetModalResult(TModalResult v) { modalResult_ = v; }

void TCustomForm::StartSystemMoveOrSize(int hitCode)
{
    // the window manager moves or sizes the window; offscreen there is none, the program sets the bounds itself
    if (!Host() || Parent() || platform::Offscreen() || !Host()->windowHandle())
        return;
    QWindow* w = Host()->windowHandle();
    Qt::Edges edges;
    // A caption hit moves the window, the border and corner codes name the edges to drag, and
    // other codes are ignored.
    switch (hitCode) {
    case HTCAPTION: w->startSystemMove(); return;
    case HTLEFT: edges = Qt::LeftEdge; break;
    case HTRIGHT: edges = Qt::RightEdge; break;
    case HTTOP: edges = Qt::TopEdge; break;
    case HTBOTTOM: edges = Qt::BottomEdge; break;
    case HTTOPLEFT: edges = Qt::TopEdge | Qt::LeftEdge; break;
    case HTTOPRIGHT: edges = Qt::TopEdge | Qt::RightEdge; break;
    case HTBOTTOMLEFT: edges = Qt::BottomEdge | Qt::LeftEdge; break;
    case HTBOTTOMRIGHT: edges = Qt::BottomEdge | Qt::RightEdge; break;
    default: return;
    }
    w->startSystemResize(edges);
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close()
{
    // While modal, closing is just a request: the loop in ShowModal sees the result and calls
    // CloseModal, which asks CloseQuery and OnClose.
    if (formState_.Contains(fsModal)) {
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    // Hiding is the default; OnClose may replace it, and caNone keeps the form open.
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone)
        return;
    // Closing the main form ends the application whichever action was chosen, as long as it is not
    // caNone.
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    if (action == caHide)
        Hide();
    else if (action == caMinimize)
        SetWindowState(wsMinimized);
    else if (action == caFree)
        Release();
}

void TCustomForm::Release()
{
    // Posted rather than deleted here, so that the handlers now running on the form can finish;
    // DefaultHandler deletes it when the message arrives.
    PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::CloseModal()
{
    try {
        // caNone stands for a refusal, either by CloseQuery or by OnClose. It resets the result to
        // mrNone, which tells the loop in ShowModal to go on.
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        if (action == caNone)
            modalResult_ = mrNone;
        else if (action == caFree)
            Release();
    } catch (...) {
        // An exception while closing counts as a refusal: the form stays open and the error is
        // reported.
        modalResult_ = mrNone;
        platform::HandleCallbackException();
    }
}

TModalResult TCustomForm::ShowModal()
{
    if (Visible() || !Enabled() || formState_.Contains(fsModal) || Parent())
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    AfterConstruction();
    // Answers without showing the form or running its close handlers.
    if (unattendedModal && !modalHook) {
        modalResult_ = unattendedModal(this);
        return modalResult_;
    }
    // A control that still holds the mouse would keep it away from the modal form, so it is told
    // to let go.
    if (TControl* cap = GetCaptureControl())
        cap->Perform(WM_CANCELMODE, 0, 0);
    TCustomForm* previous = Screen ? Screen->ActiveForm() : nullptr;
    // Remembers just the forms disabled here. With nested modal forms, those an outer one has
    // disabled are not in this list and stay disabled when the inner one ends.
    std::vector<TCustomForm*> disabled;
    if (Screen)
        for (TCustomForm* f : Screen->forms_)
            if (f != this && f->Visible() && f->Enabled()) {
                f->TControl::SetEnabled(false);
                f->Perform(WM_ENABLE, 0, 0);
                disabled.push_back(f);
            }
    // The form may be destroyed while its loop runs. Looking up this handle shows that without
    // touching the object, so it is tested before members are used.
    const HWND me = Handle();
    formState_.Include(fsModal);
    modalResult_ = mrNone;
    TModalResult result = mrCancel;
    auto restore = [&] {
        // A form in the list may have been deleted meanwhile, so each pointer is searched for in
        // Screen's list before it is used. The forms are enabled before the previous one is
        // activated, because that step requires it to be enabled.
        for (TCustomForm* f : disabled)
            if (Screen && std::find(Screen->forms_.begin(), Screen->forms_.end(), f) != Screen->forms_.end()) {
                f->TControl::SetEnabled(true);
                f->Perform(WM_ENABLE, 1, 0);
            }
        if (previous && Screen && std::find(Screen->forms_.begin(), Screen->forms_.end(), previous) != Screen->forms_.end() &&
            previous->Visible() && previous->Enabled())
            previous->ActivateForm(false);
    };
    try {
        Show();
        if (modalHook && platform::ControlOfHandle(me))
            platform::Guarded([&] { modalHook(this); });
        while (platform::ControlOfHandle(me)) {
            // Waits for a result, which comes from SetModalResult, from Close or from the end of
            // the application.
            if (modalResult_ == mrNone) {
                if (Application->Terminated())
                    modalResult_ = mrCancel;
                else if (modalHook) {
                    // under the test driver nothing arrives from outside: when the form is still open with
                    // nothing left to do, the driver is asked again instead of waiting for ever
                    Application->ProcessMessages();
                    if (modalResult_ == mrNone && platform::ControlOfHandle(me) && !platform::HasPostedMessages())
                        platform::Guarded([&] { modalHook(this); });
                } else
                    Application->HandleMessage();
            }
            if (!platform::ControlOfHandle(me))
                break;
            if (modalResult_ != mrNone) {
                // A refusal sets the result back to mrNone and the loop continues; any other value
                // ends it.
                CloseModal();
                if (modalResult_ != mrNone)
                    break;
            }
        }
        // A form destroyed during the loop leaves the result at mrCancel.
        if (platform::ControlOfHandle(me)) {
            result = modalResult_;
            Perform(CM_DEACTIVATE, 0, 0);
            // Cleared before Hide, so the handlers run by hiding find the form no longer modal.
            formState_.Exclude(fsModal);
            if (Visible())
                Hide();
        }
    } catch (...) {
        if (platform::ControlOfHandle(me)) {
            formState_.Exclude(fsModal);
            if (Visible())
                Hide();
        }
        // The other forms have to be enabled again on this path too, or the program would no
        // longer accept input in them.
        restore();
        throw;
    }
    restore();
    return result;
}

void TCustomForm::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    TWinControl::KeyDown(Key, Shift);
}

void TCustomForm::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case CM_RELEASE:
        // The object is gone after this line, so the handler must return without touching a member
        // or the base class.
        delete this;
        return;
    case CM_DIALOGKEY: {
        const auto key = std::uint16_t(m.WParam);
        const TShiftState shift = TShiftState::FromBits(std::uint64_t(m.LParam));
        // Tab moves forward and Shift+Tab back; with Ctrl or Alt it is left to other handling. A
        // result of 1 marks the key as used.
        if (key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
            SelectNext(activeControl_, !shift.Contains(ssShift), true);
            m.Result = 1;
            return;
        }
        // Arrow keys move among the controls of the active control's own parent: right and down go
        // forward, left and up back.
        if ((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) && activeControl_ &&
            activeControl_->Parent()) {
            activeControl_->Parent()->SelectNext(activeControl_, key == VK_RIGHT || key == VK_DOWN, false);
            m.Result = 1;
            return;
        }
        Broadcast(m);
        return;
    }
    case WM_CLOSE:
        Close();
        return;
    case WM_NCHITTEST:
        m.Result = HTCLIENT;
        return;
    case WM_NCLBUTTONDOWN:
        StartSystemMoveOrSize(int(m.WParam));
        return;
    case WM_NCLBUTTONDBLCLK:
        if (m.WParam == HTCAPTION && borderIcons_.Contains(biMaximize))
            SetWindowState(windowState_ == wsMaximized ? wsNormal : wsMaximized);
        return;
    case WM_SYSCOMMAND:
        // The low four bits of a system command carry extra data, so they are masked off before
        // comparing.
        switch (m.WParam & 0xFFF0) {
        case SC_MOVE: StartSystemMoveOrSize(HTCAPTION); return;
        // The low bits name the edge, counted from 1 in the order of the hit codes that start at
        // HTLEFT: 8 gives HTLEFT + 7, which is HTBOTTOMRIGHT in Win32. With no edge given the
        // bottom right corner is used.
        case SC_SIZE: StartSystemMoveOrSize(int(m.WParam & 0xF) ? int(m.WParam & 0xF) + HTLEFT - 1 : HTBOTTOMRIGHT); return;
        case SC_CLOSE: Close(); return;
        case SC_MINIMIZE: SetWindowState(wsMinimized); return;
        case SC_MAXIMIZE: SetWindowState(wsMaximized); return;
        case SC_RESTORE: SetWindowState(wsNormal); return;
        default: return;
        }
    case CM_ACTIVATE:
        Activate();
        return;
    case CM_DEACTIVATE:
        Deactivate();
        return;
    default:
        break;
    }
    TWinControl::DefaultHandler(m);
}

// ---------------------------------------------------------------------------------------------------------
// TScrollBox

TScrollBox::TScrollBox(TComponent* AOwner) : TWinControl(AOwner)
{
    SetControlStyle({csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csAcceptsControls});
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
    SetTabStop(true);
}

TSize TScrollBox::ContentSize() const
{
    TSize s;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible())
            continue;
        // Scrolling moves the children themselves, so the offset is added back to get their
        // unscrolled place. A control at Left 300 with width 100, scrolled by 200, reaches 600.
        // Hidden controls do not count.
        s.cx = std::max(s.cx, c->Left() + c->Width() + scrollPos_.X);
        s.cy = std::max(s.cy, c->Top() + c->Height() + scrollPos_.Y);
    }
    return s;
}

void TScrollBox::ScrollBy(int dx, int dy)
{
    const TSize content = ContentSize();
    const int maxX = std::max(0, content.cx - ClientWidth());
    const int maxY = std::max(0, content.cy - ClientHeight());
    // Limits the new position to the content and then takes the real step from it. With content
    // 500 high, a client height of 200 and a position of 280, a step of 24 ends at 300, so the
    // children move by 20.
    const int nx = std::clamp(scrollPos_.X + dx, 0, maxX);
    const int ny = std::clamp(scrollPos_.Y + dy, 0, maxY);
    dx = nx - scrollPos_.X;
    dy = ny - scrollPos_.Y;
    if (!dx && !dy)
        return;
    scrollPos_ = TPoint(nx, ny);
    // Alignment is held back while the children move one by one, so it does not run on a
    // half-moved set.
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        c->SetBounds(c->Left() - dx, c->Top() - dy, c->Width(), c->Height());
    }
    EnableAlign();
    Invalidate();
}

void TScrollBox::ScrollInView(TControl* c)
{
    if (!c || !ContainsControl(c))
        return;
    int dx = 0, dy = 0;
    // The near edge has priority: a control that sticks out on both sides is lined up by its left
    // or top edge.
    if (c->Left() < 0) dx = c->Left();
    else if (c->Left() + c->Width() > ClientWidth()) dx = c->Left() + c->Width() - ClientWidth();
    if (c->Top() < 0) dy = c->Top();
    else if (c->Top() + c->Height() > ClientHeight()) dy = c->Top() + c->Height() - ClientHeight();
    ScrollBy(dx, dy);
}

void TScrollBox::DefaultHandler(TMessage& m)
{
    if (m.Msg == WM_GETDLGCODE) {
        // Tells the dialog handling that the box wants the arrow keys itself.
        m.Result = DLGC_WANTARROWS;
        return;
    }
    if (m.Msg == WM_MOUSEWHEEL && autoScroll_) {
        // The wheel delta is the signed upper word, hence the cast. One notch away from the user
        // is 120, which gives -1 * 3 * 8 = -24, so the content scrolls 24 pixels back up.
        const int delta = std::int16_t(m.WParamHi());
        ScrollBy(0, -delta / 120 * 3 * 8);
        m.Result = 1;
        return;
    }
    TWinControl::DefaultHandler(m);
}

void TScrollBox::PaintWindow(TCanvas* canvas)
{
    if (borderStyle_ == bsSingle) {
        TRect r = ClientRect();
        DrawEdge(canvas, r, EDGE_SUNKEN, BF_RECT);
    }
}

// ---------------------------------------------------------------------------------------------------------
// TApplication

namespace {
// QApplication keeps references to argc and argv, so they need static storage that lives as long
// as it does.
int appArgc = 1;
char appArg0[] = "tarvolin";
char* appArgv[] = {appArg0, nullptr};
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}
TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    // An instance created elsewhere is kept, since Qt allows one per process.
    if (!QCoreApplication::instance())
        new QApplication(appArgc, appArgv);
    // Qt takes the process locale from the environment; numbers read from and written for the servers and
    // files go through the C library, which must keep the C decimal point whatever the workstation's language.
    std::setlocale(LC_NUMERIC, "C");
    platform::EnsureDispatcher();
}

void TApplication::SetTitle(const String& v)
{
    title_ = v;
    if (QCoreApplication::instance())
        QCoreApplication::setApplicationName(v);
}

TIcon* TApplication::Icon()
{
    if (!icon_)
        icon_ = std::make_unique<TIcon>();
    return icon_.get();
}

String TApplication::ExeName() const
{
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : String();
}

void TApplication::Run()
{
    if (mainForm_) {
        // Runs OnCreate even if the main form is not to be shown.
        mainForm_->AfterConstruction();
        if (showMainForm_)
            mainForm_->Show();
    }
    while (!terminated_)
        HandleMessage();
}

void TApplication::ProcessMessages()
{
    // Handles what is pending without waiting, Qt events first and then the posted messages.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    platform::DeliverPostedMessages();
}

void TApplication::HandleMessage()
{
    // With messages waiting the call must not block, so they are delivered and the Qt events
    // polled. Otherwise it sleeps until an event arrives.
    if (platform::HasPostedMessages()) {
        platform::DeliverPostedMessages();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    platform::DeliverPostedMessages();
    // Idle work starts when no posted message is left after the wait.
    if (OnIdle && !platform::HasPostedMessages()) {
        bool done = true;
        OnIdle(this, done);
    }
}

void TApplication::Terminate()
{
    terminated_ = true;
    // The loops test terminated_ between calls of HandleMessage; a queued message keeps the next
    // call from going to sleep first.
    PostMessage(0, WM_QUIT, 0, 0);
}

void TApplication::BringToFront()
{
    if (Screen && Screen->ActiveForm())
        Screen->ActiveForm()->BringToFront();
    else if (mainForm_ && mainForm_->Visible())
        mainForm_->BringToFront();
}

void TApplication::Minimize()
{
    if (mainForm_)
        mainForm_->SetWindowState(wsMinimized);
}

void TApplication::Restore()
{
    if (mainForm_)
        mainForm_->SetWindowState(wsNormal);
}

void TApplication::HandleException(TObject* Sender)
{
    try {
        // Rethrows the exception being handled so that the catch clauses can sort it by type.
        // EAbort comes first, as the clause for std::exception would take it if it derives from
        // that.
        throw;
    } catch (const EAbort&) {
        // an abort ends the action silently by design
    } catch (const std::exception& e) {
        if (OnException)
            OnException(Sender, e);
        else
            ShowException(e);
    } catch (...) {
        std::fprintf(stderr, "unknown exception in an event handler\n");
    }
}

void TApplication::ShowException(const std::exception& E)
{
    String msg;
    // The library's own exceptions carry their text as a String; for others what() is read as
    // UTF-8.
    if (auto ex = dynamic_cast<const Exception*>(&E))
        msg = ex->Message();
    else
        msg = String::fromUtf8(E.what());
    std::fprintf(stderr, "%s\n", msg.toUtf8().constData());
    MessageBox(0, msg, title_, MB_OK | MB_ICONERROR);
}

// ---- hints

String GetShortHint(const String& hint)
{
    // The text before the bar is the short hint: Save|Saves the file gives Save. Without a bar the
    // whole text serves as both short and long hint.
    const int bar = int(hint.indexOf(u'|'));
    return bar < 0 ? hint : hint.left(bar);
}

String GetLongHint(const String& hint)
{
    const int bar = int(hint.indexOf(u'|'));
    // For Save|Saves the file this returns Saves the file.
    return bar < 0 ? hint : hint.mid(bar + 1);
}

namespace {
// State of the single hint in the program. The same timer field serves first the pause before
// showing and then the time until hiding. An empty shown means no hint is up.
struct HintState
{
    TControl* control = nullptr;
    int timer = 0;
    String shown;
};
HintState hint;

void StopHintTimer()
{
    if (hint.timer) {
        platform::TimerService::Stop(hint.timer);
        hint.timer = 0;
    }
}

void HideHint()
{
    // Also stops a pause that is still running, so a hint not yet shown will not appear. The
    // control stays recorded until HintLeave or the next HintEnter.
    StopHintTimer();
    if (!hint.shown.isEmpty() && !platform::Offscreen())
        QToolTip::hideText();
    hint.shown.clear();
}
}

namespace platform {
void HintEnter(TControl* c)
{
    // the window of a parent can report its enter after the child under the mouse did
    if (auto w = dynamic_cast<TWinControl*>(c); w && hint.control && hint.control != c && w->ContainsControl(hint.control))
        return;
    HideHint();
    // Kept as a plain pointer that the timer callback uses later, so HintLeave has to be called
    // before the control is destroyed.
    hint.control = c;
    if (!Application || !Application->ShowHint() || !c->ShowHint() || GetShortHint(c->Hint()).isEmpty())
        return;
    // The lower limit of 1 also keeps a negative pause from turning into a huge unsigned interval.
    hint.timer = TimerService::Start(unsigned(std::max(1, Application->HintPause())), [] {
        // Timers of the service keep ticking, as TTimer relies on, so it is stopped here to make
        // the pause run once.
        StopHintTimer();
        TControl* c = hint.control;
        if (!c)
            return;
        hint.shown = GetShortHint(c->Hint());
        if (!Offscreen()) {
            const TPoint p = c->ClientToScreen(TPoint(0, c->Height() + 2));
            QToolTip::showText(QPoint(p.X, p.Y), hint.shown);
        }
        hint.timer = TimerService::Start(unsigned(std::max(1, Application->HintHidePause())), [] { HideHint(); });
    });
}

void HintLeave(TControl* c)
{
    if (hint.control == c) {
        HideHint();
        hint.control = nullptr;
    }
}
}

String TApplication::ActiveHint() const { return hint.shown; }
void TApplication::CancelHint() { HideHint(); }

// ---------------------------------------------------------------------------------------------------------
// TScreen

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

static QScreen* Primary()
{
    // A bare QCoreApplication has no screens, so the cast makes sure that a GUI application
    // exists; otherwise the callers get null and use fixed values.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

// Values above 0 replace the real screen size; 0 goes back to it.
static int g_screenW = 0, g_screenH = 0;
void platform::SetScreenSizeOverride(int width, int height)
{
    g_screenW = width;
    g_screenH = height;
}

static int g_screenPpi = 0;
void platform::SetScreenPixelsPerInchOverride(int ppi) { g_screenPpi = ppi; }
int TScreen::PixelsPerInch() const { return g_screenPpi > 0 ? g_screenPpi : 96; }

int TScreen::Width() const { if (g_screenW > 0) return g_screenW; auto s = Primary(); return s ? s->geometry().width() : 1280; }
int TScreen::Height() const { if (g_screenH > 0) return g_screenH; auto s = Primary(); return s ? s->geometry().height() : 1024; }
int TScreen::DesktopWidth() const { auto s = Primary(); return s ? s->virtualGeometry().width() : Width(); }
int TScreen::DesktopHeight() const { auto s = Primary(); return s ? s->virtualGeometry().height() : Height(); }

TRect TScreen::WorkAreaRect() const
{
    auto s = Primary();
    // With an overridden width the desktop's free area no longer fits, so the whole screen counts
    // as work area.
    if (!s || g_screenW > 0)
        return TRect(0, 0, Width(), Height());
    const QRect g = s->availableGeometry();
    return Bounds(g.x(), g.y(), g.width(), g.height());
}

TWinControl* TScreen::ActiveControl() const { return activeForm_ ? activeForm_->ActiveControl() : nullptr; }

// Shows the wait cursor for the lifetime of the object and then puts back the one found at the
// start. A nested instance saves crHourGlass and restores the same, so the cursor stays until the
// outermost one ends.
THourGlass::THourGlass() : old_(Screen ? Screen->Cursor() : crDefault)
{
    if (Screen)
        Screen->SetCursor(crHourGlass);
}

THourGlass::~THourGlass()
{
    if (Screen)
        Screen->SetCursor(old_);
}

void TScreen::SetCursor(TCursor c)
{
    if (c == cursor_)
        return;
    // Qt cursors need a GUI application; without one the value is just remembered.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        cursor_ = c;
        return;
    }
    // Qt stacks override cursors. Taking off the old one before pushing the new keeps a single
    // entry from here, so returning to crDefault brings back the normal cursors.
    if (cursor_ != crDefault)
        QGuiApplication::restoreOverrideCursor();
    cursor_ = c;
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (c) {
    case crHourGlass: case crSQLWait: shape = Qt::WaitCursor; break;
    case crAppStart: shape = Qt::BusyCursor; break;
    case crIBeam: shape = Qt::IBeamCursor; break;
    case crCross: shape = Qt::CrossCursor; break;
    case crHandPoint: shape = Qt::PointingHandCursor; break;
    case crSizeWE: case crHSplit: shape = Qt::SizeHorCursor; break;
    case crSizeNS: case crVSplit: shape = Qt::SizeVerCursor; break;
    case crSizeAll: shape = Qt::SizeAllCursor; break;
    case crNo: case crNoDrop: shape = Qt::ForbiddenCursor; break;
    // Cursors without a counterpart above are shown as an arrow.
    default: break;
    }
    if (c != crDefault)
        QGuiApplication::setOverrideCursor(QCursor(shape));
}
