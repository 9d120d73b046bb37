/*
 * Shows the progress of a long operation that runs on the window's own thread. InitProgress
 * disables the caller's controls and opens the window held in MProgres, SetProgressMsg sets the
 * text and the range of a phase, RunProgress or ProgressTo reports steps, and CloseProgress frees
 * the window and restores the controls. The step calls process waiting messages, which is how a
 * click on Cancel gets in; it sets a flag that the caller sees as a false result and must act on
 * itself.
 */
#include "framework/utils/QlvProgres.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvTitle.h"
#include "framework/utils/QlvHolder.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TQlvProgres* MProgres = nullptr;

// ---- gauge ----
TQlvGauge::TQlvGauge(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 333, 5); }

void TQlvGauge::SetRange(int Min, int Max)
{
    FMin = Min;
    FMax = Max;
    ++RepaintCount;
    Invalidate();
}

void TQlvGauge::SetProgress(int v)
{
    FProgress = v;
    ++RepaintCount;
    Invalidate();
}

void TQlvGauge::Paint()
{
    TCanvas* c = Canvas();
    c->Brush()->SetColor(clBlack);
    c->FillRect(ClientRect());
    const int span = FMax - FMin;
    // An empty or reversed range leaves the bar black and avoids a division by zero.
    if (span <= 0)
        return;
    // The 64-bit product keeps width times progress from overflowing, and the clamp keeps the bar
    // inside the gauge. At width 333 and range 0 to 200, progress 50 fills 333 * 50 / 200 = 83
    // pixels.
    const int done = int(int64_t(Width()) * std::clamp(FProgress - FMin, 0, span) / span);
    c->Brush()->SetColor(TColor(7454991));
    c->FillRect(Rect(0, 0, done, Height()));
}

// ---- window ----
TQlvProgres::TQlvProgres(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("QlvProgres");
    SetCaption("Actiune ...");
    SetClientSize(432, 69);
    SetColor(clGray);
    SetAlphaBlend(true);
    SetAlphaBlendValue(200);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    Font()->SetStyle({fsBold});
    SetPosition(poMainFormCenter);

    PBack = new TPanel(this);
    PBack->SetName("PBack");
    PBack->SetParent(this);
    PBack->SetAlign(alClient);
    PBack->SetCaption(String());
    gauge = new TQlvGauge(this);
    gauge->SetName("gauge");
    gauge->SetParent(PBack);
    gauge->SetBounds(8, 8, 333, 5);
    Mesaj = new TLabel(this);
    Mesaj->SetName("Mesaj");
    Mesaj->SetParent(PBack);
    Mesaj->SetAutoSize(false);
    Mesaj->SetBounds(8, 18, 337, 16);
    Mesaj->SetCaption("Engage...");
    Mesaj->SetParentFont(false);
    Mesaj->Font()->SetName("Tahoma");
    Mesaj->Font()->SetSize(8);
    BStiva = new TQlvGlassButton(this);
    BStiva->SetName("BStiva");
    BStiva->SetParent(PBack);
    BStiva->SetCaption("Stiva");
    BStiva->SetHint("Stiva");
    BStiva->CaptionVisible = false;
    BStiva->SetBounds(350, 6, 30, 24);
    BStiva->OnClick = [this](TObject* s) { BStivaClick(s); };
    oBtCancel = new TQlvGlassButton(this);
    oBtCancel->SetName("oBtCancel");
    oBtCancel->SetParent(PBack);
    oBtCancel->SetCaption("&Renunt");
    oBtCancel->Kind = mkXRosu;
    oBtCancel->SetCancel(true);
    oBtCancel->SetBounds(384, 6, 44, 24);
    oBtCancel->OnClick = [this](TObject* s) { oBtCancelClick(s); };
    OnShow = [this](TObject*) { oBtCancel->SetHeight(24); };
}

TQlvProgres::~TQlvProgres()
{
    if (MProgres == this)
        MProgres = nullptr;
}

void TQlvProgres::RestoreControls()
{
    QlvRestoreControls(Ctrls, OldEnabled);
}

void TQlvProgres::oBtCancelClick(TObject*)
{
    // The window stays open and the work goes on until the caller acts on the false result; the
    // controls are given back already now.
    CancelPressed = true;
    RestoreControls();
}

void TQlvProgres::BStivaClick(TObject*)
{
    try {
        if (MsgHolderActive && MsgHolder) {
            MsgHolder->HideMsgHolder();
            MsgHolderActive = false;
        } else {
            ShowMsgHolder();
        }
    } catch (...) {
        // ignored: the message holder is only a view of the trace
    }
}

// ---- routines ----
bool AllreadyProgress() { return MProgres != nullptr; }

static void Pump()
{
    if (Application)
        Application->ProcessMessages();
}

void InitProgress(TWinControl* aCtrl1, TWinControl* aCtrl2, TWinControl* aCtrl3, const String& Msg, bool WithCancel)
{
    // While a window is open a nested call changes nothing, so the outer operation keeps its title
    // and its saved control states.
    if (!Quelvar_DeskTopApp || Qlv_Testare || MProgres)
        return;
    TWinControl* const ctrls[3] = {aCtrl1, aCtrl2, aCtrl3};
    bool old[3];
    QlvDisableControls(ctrls, old);
    MProgres = NewForm<TQlvProgres>(aCtrl1);
    for (int i = 0; i < 3; ++i) {
        MProgres->Ctrls[i] = ctrls[i];
        MProgres->OldEnabled[i] = old[i];
    }
    MProgres->oBtCancel->SetVisible(WithCancel);
    MProgres->SetCaption(Msg);
    MProgres->CancelPressed = false;
    if (!MProgres->Visible())
        MProgres->Show();
    MProgres->SetFocus();
    MProgres->Repaint();
    Pump();
}

static String WithCount(const String& m, int counter, int max) { return m + "(" + IntToStr(counter) + "/" + IntToStr(max) + ")"; }

void SetProgressMsg(const String& Msg, int sval, int eval, const String& Titlu)
{
    if (Qlv_Testare || !Quelvar_DeskTopApp)
        return;
    // Without an earlier InitProgress the window is owned by Application and has no Cancel. No
    // controls were disabled, so Ctrls stays null.
    if (!MProgres) {
        MProgres = NewForm<TQlvProgres>(Application);
        MessageBox(0, "Fara InitProgress?", String(), MB_OK);
        MProgres->oBtCancel->SetVisible(false);
    }
    if (!MProgres->Visible())
        MProgres->Show();
    MProgres->ProgressCounter = sval;
    MProgres->SetFocus();
    MProgres->OrigMess = Trim(Msg);
    MProgres->Mesaj->SetCaption(eval > 2 ? MProgres->OrigMess + "(" + IntToStr(eval) + ")" : MProgres->OrigMess);
    // A single blank keeps the present title.
    if (Titlu != " ")
        MProgres->SetCaption(Titlu);
    if (sval >= 0 && eval >= 0) {
        MProgres->gauge->SetRange(sval, eval);
        MProgres->gauge->SetProgress(sval);
        // With a range from 0 this is the number of steps in five pixels: eval 666 at width 333
        // gives 10, so the gauge moves once the counter is more than 10 ahead of it.
        MProgres->ProgressStep = double(eval) * 5.0 / double(std::max(1, MProgres->gauge->Width()));
    }
    Pump();
}

bool RunProgress(const String& Msg)
{
    // No window gives the same false as a pressed Cancel, so the result alone does not tell the
    // two apart.
    if (!MProgres)
        return false;
    TQlvProgres* p = MProgres;
    p->ProgressCounter += 1;
    const int max = p->gauge->MaxValue();
    const bool advanced = p->ProgressCounter - p->gauge->Progress() > p->ProgressStep;
    // A blank message keeps the text from SetProgressMsg and renews its count just when the gauge
    // moves; other texts are set at every call.
    if (Msg != " ") {
        p->Mesaj->SetCaption(max > 2 ? WithCount(Trim(Msg), p->ProgressCounter, max) : Trim(Msg));
        if (advanced)
            p->gauge->SetProgress(p->ProgressCounter);
    } else if (advanced) {
        p->gauge->SetProgress(p->ProgressCounter);
        if (max > 2)
            p->Mesaj->SetCaption(WithCount(p->OrigMess, p->ProgressCounter, max));
    }
    p->gauge->Repaint();
    // Read before Pump, because the messages handled there may free the window. A Cancel clicked
    // during that Pump shows in the next call's result.
    const bool result = !p->CancelPressed;
    Pump();
    return result;
}

bool ProgressTo(int Value, const String& Msg)
{
    if (Qlv_Testare || !MProgres)
        return false;
    TQlvProgres* p = MProgres;
    if (Value - p->gauge->Progress() > p->ProgressStep)
        p->gauge->SetProgress(Value);
    // The counter follows even when the gauge does not, so a later RunProgress counts on from
    // Value.
    p->ProgressCounter = Value;
    if (Msg != "?")
        p->Mesaj->SetCaption(Trim(Msg));
    p->Repaint();
    const bool result = !p->CancelPressed;
    Pump();
    return result;
}

void CloseProgress()
{
    if (Qlv_Testare || !MProgres)
        return;
    TQlvProgres* p = MProgres;
    // Copied because the window that holds them is deleted before the controls are restored.
    TWinControl* const ctrls[3] = {p->Ctrls[0], p->Ctrls[1], p->Ctrls[2]};
    const bool old[3] = {p->OldEnabled[0], p->OldEnabled[1], p->OldEnabled[2]};
    p->Hide();
    MProgres = nullptr;
    delete p;
    QlvRestoreControls(ctrls, old);
    Pump();
}
