/*
 * Shows and removes one small analogue clock window around a long operation. ShowClock disables up
 * to three controls and records their former states in the window; HideClock traces the time
 * shown, destroys the window and then puts those states back. The global MClock holds the current
 * window, so a second ShowClock before HideClock does nothing. The face is drawn from the current
 * time whenever the paint box repaints; no timer drives it here.
 */
#include "framework/utils/QlvClock.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvPanels.h"
#include "framework/utils/QlvHolder.h"

#include "platform/rtl/DateTime.h"
#include "platform/vcl/ExtCtrls.h"

#include <cmath>

TClock* MClock = nullptr;
bool FaraIniClock = false;

TClock::TClock(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("Clock");
    SetCaption("Asteapta...");
    SetClientSize(183, 197);
    SetColor(clGray);
    SetPosition(poMainFormCenter);
    PClock = new TQlvMovePanel(this);
    PClock->SetName("PClock");
    PClock->SetParent(this);
    PClock->SetAlign(alClient);
    PClock->SetBorderWidth(10);
    PClock->SetColor(TColor(4737096));
    PClock->SetCaption(String());
    Chart3 = new TPaintBox(this);
    Chart3->SetName("Chart3");
    Chart3->SetParent(PClock);
    Chart3->SetBounds(10, 10, 150, 150);
    Chart3->OnPaint = [this](TObject*) {
        TCanvas* c = Chart3->Canvas();
        const int w = Chart3->Width(), h = Chart3->Height();
        c->Brush()->SetColor(clWhite);
        c->Pen()->SetColor(clBlack);
        c->Ellipse(2, 2, w - 2, h - 2);
        int hh, mm, ss, ms;
        DecodeTime(Now(), hh, mm, ss, ms);
        // The angle runs clockwise from twelve: a quarter turn at length 0.5 on the 150 by 150
        // face ends at (112, 75).
        auto hand = [&](double turns, double len) {
            const double a = turns * 2 * M_PI;
            c->MoveTo(w / 2, h / 2);
            c->LineTo(int(w / 2 + std::sin(a) * len * w / 2), int(h / 2 - std::cos(a) * len * h / 2));
        };
        hand((hh % 12 + mm / 60.0) / 12.0, 0.5);
        hand((mm + ss / 60.0) / 60.0, 0.75);
        hand(ss / 60.0, 0.85);
    };
}

TClock::~TClock()
{
    if (MClock == this)
        MClock = nullptr;
}

void TClock::CenterChart()
{
    // The constructor sets the size before it creates these children, so a resize arriving that
    // early must be ignored.
    if (!PClock || !Chart3)
        return;
    Chart3->SetTop((PClock->Height() - Chart3->Height()) / 2);
    Chart3->SetLeft((PClock->Width() - Chart3->Width()) / 2);
}

void TClock::Resize()
{
    TQlvTitleForm::Resize();
    CenterChart();
}

bool AllreadyClock() { return MClock != nullptr; }

void ShowClock(TWinControl* aCtrl1, TWinControl* aCtrl2, TWinControl* aCtrl3, const String& Capt, TCustomForm* aForm)
{
    if (!Quelvar_DeskTopApp || FaraIniClock || MClock)
        return;
    TWinControl* const ctrls[3] = {aCtrl1, aCtrl2, aCtrl3};
    bool old[3];
    QlvDisableControls(ctrls, old);
    MClock = NewForm<TClock>(Application);
    for (int i = 0; i < 3; ++i) {
        MClock->Ctrls[i] = ctrls[i];
        MClock->OldEnabled[i] = old[i];
    }
    MClock->SetEnabled(true);
    MClock->SetCaption(Capt);
    if (aForm) {
        // The explicit bounds need poDesigned, since the constructor chose centring on the main
        // form.
        MClock->SetPosition(poDesigned);
        MClock->SetBounds(aForm->Left(), aForm->Top(), aForm->Width(), aForm->Height());
    }
    MClock->Show();
    MClock->BringToFront();
    if (Application)
        Application->ProcessMessages();
}

void HideClock()
{
    if (FaraIniClock || !MClock)
        return;
    TClock* c = MClock;
    // Copied out because the window that holds these states is deleted before they are restored.
    TWinControl* const ctrls[3] = {c->Ctrls[0], c->Ctrls[1], c->Ctrls[2]};
    const bool old[3] = {c->OldEnabled[0], c->OldEnabled[1], c->OldEnabled[2]};
    c->Hide();
    MsgHolderTrace("HideClock -", " Elapsed time=" + MsgHolderDuration(double(Time()) - double(c->ShowStart)));
    // Cleared before the delete and the message pumping, so code run from there no longer finds
    // this window.
    MClock = nullptr;
    delete c;
    if (Application)
        Application->ProcessMessages();
    QlvRestoreControls(ctrls, old);
    if (Application)
        Application->ProcessMessages();
}

void RunClock(int) {}
