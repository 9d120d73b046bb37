/*
 * Compares the time since Quelvar_Last_Action with a limit and, past it, runs a modal screen that
 * plays a sliding-tile puzzle over a picture of its owner form. The input observer writes that
 * moment; both the idle check and the screen's timer read it, so QlvTrackUserInput has to run
 * first. The timer drives everything once the screen is shown: it looks for new input, then for
 * the shutdown moment, and then moves one tile by a pixel. Closing is requested through the modal
 * result, which returns control to the check.
 */
#include "framework/utils/AutoClose.h"
#include "framework/data/QlvDataEnv.h"

#include "framework/controls/QlvConst.h"
#include "framework/utils/QlvCtrl32Tools.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/KeyboardHook.h"
#include "platform/vcl/Pictures.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <cstdlib>
#include <memory>

int32_t Quelvar_MinutesToClose = 5;
int32_t AutoShutDownQuelvar = 0;
bool AutoScreensaver = true;
std::atomic<bool> IsIdle{false};
const char* const TAutoCloseFrm::SC = "Quelvar... Apasa o tasta...  Click mouse...  ";

// Later calls return at once, so the observer is installed a single time. A zero moment is
// replaced by now, because otherwise the first check would measure idleness from the zero date and
// fire immediately.
void QlvTrackUserInput()
{
    static bool on = false;
    if (on)
        return;
    on = true;
    if (Quelvar_Last_Action.Value() == 0)
        Quelvar_Last_Action = Now();
    platform::SetUserInputObserver([] { Quelvar_Last_Action = Now(); });
}

void CheckIdleAndShutDown()
{
    if (Quelvar_AutoClose_Suspended || IsIdle || Qlv_Testare)
        return;
    if (GetFlagOk("AutoShutDown.dat", false))
        Quelvar_MinutesToClose = 1;
    if (AutoShutDownQuelvar + Quelvar_MinutesToClose == 0)
        return;
    // The idle limit is kept from falling below the shutdown limit: with 5 and 10 minutes it
    // becomes 11, and the form's constructor then lowers it to 10.
    if (Quelvar_MinutesToClose < AutoShutDownQuelvar)
        Quelvar_MinutesToClose = AutoShutDownQuelvar + 1;
    // the whole difference counts, days included: a machine left idle across a day is still due
    const double idle = std::floor((Now().Value() - Quelvar_Last_Action.Value()) * 86400.0 + 1e-6);
    // The value 1 stands for ten seconds, not a minute. Other values are minutes: 5 gives 300, and
    // since the comparison is strict the screen comes up at 301 whole seconds.
    const double threshold = Quelvar_MinutesToClose == 1 ? 10.0 : Quelvar_MinutesToClose * 60.0;
    if (idle <= threshold)
        return;
    std::unique_ptr<TAutoCloseFrm> f;
    IsIdle = true;
    try {
        f.reset(NewForm<TAutoCloseFrm>(Application));
        f->ShowModal();
    } catch (...) {
        qlvdata::TraceIgnoredError("AutoClose ShowModal ");
    }
    // The form is destroyed while IsIdle is still set, so a check arriving during its destruction
    // cannot open a second one.
    f.reset();
    IsIdle = false;
}

TAutoCloseFrm::TAutoCloseFrm(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("AutoCloseFrm");
    SetBorderStyle(bsNone);
    SetColor(clBlack);
    SetKeyPreview(true);
    SetVisibleTitleBar(false);
    Random = [] { return std::rand() % 4000; };
    KeepAliveTimer = new TTimer(this);
    KeepAliveTimer->SetEnabled(false);
    KeepAliveTimer->SetInterval(1);
    KeepAliveTimer->OnTimer = [this](TObject* s) { KeepAliveTimerTimer(s); };
    // 1: the screen covers the form that owns it
    auto* owner = dynamic_cast<TCustomForm*>(Owner());
    const int ow = owner ? owner->Width() : (Screen ? Screen->Width() : 1280);
    const int oh = owner ? owner->Height() : (Screen ? Screen->Height() : 1024);
    SetLeft(owner ? owner->Left() : 0);
    SetTop(owner ? owner->Top() : 0);
    // Whole pixels per tile, with the form cut to an exact multiple: 1280 / 11 gives 116, so the
    // form is 1276 wide and the tiles fill it without a strip left over.
    wX = ow / N;
    hX = oh / N;
    SetWidth(N * wX);
    SetHeight(N * hX);
    // 2
    iC = jC = 4;
    di = -1;
    dj = 0;
    Start = 1;
    Directie = 0;
    // 3: the screen takes over a little after now, so the click that may have woken it does not count
    const TDateTime moment = Now();
    Old_Quelvar_Last_Action = TDateTime(moment.Value() + 1.0 / 86400.0 + 0.00001);
    // 4
    if (Quelvar_MinutesToClose == 1)
        AutoShutDownQuelvar = 2;
    // 5
    Automat = AutoShutDownQuelvar > 0;
    if (Automat) {
        if (Quelvar_MinutesToClose > AutoShutDownQuelvar)
            Quelvar_MinutesToClose = AutoShutDownQuelvar;
        // With limits 1 and 2 the moment is 61 seconds from now; with both at 10 it is one second
        // from now. It is cut to a whole second so that it equals the text announced.
        const double at = moment.Value() + 1.0 / 86400.0 + double(AutoShutDownQuelvar - Quelvar_MinutesToClose) / 1440.0;
        IntrevalApocaliptic = TDateTime(std::floor(at * 86400.0 + 1e-6) / 86400.0);
        StopText = " Stop la " + DateTimeToStr(IntrevalApocaliptic);
    } else {
        IntrevalApocaliptic = 0;
        StopText.clear();
    }
    // 6
    String caption(11, ' ');
    for (int k = 0; k < 5; ++k)
        caption += QString::fromLatin1(SC) + StopText;
    for (int k = 0; k < 9; ++k) {
        L[k] = new TLabel(this);
        L[k]->SetName(QStringLiteral("L%1").arg(k + 1));
        L[k]->SetParent(this);
        L[k]->SetCaption(caption);
        L[k]->Font()->SetName("Tahoma");
        L[k]->Font()->SetSize(10);
        L[k]->Font()->SetStyle({fsBold});
        L[k]->Font()->SetColor(clRed);
        L[k]->SetLeft(0);
        L[k]->SetTop(k * hX + hX / 2);
    }
    // 7-8: the picture of what lies behind, in tiles
    std::unique_ptr<TBitmap> shot;
    try {
        if (owner)
            shot = ControlImage(owner);
    } catch (...) {
        qlvdata::TraceIgnoredError("AutoClose ControlImage ");
    }
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            // This cell stays null: it is the gap the neighbouring tiles slide into.
            if (i == iC && j == jC)
                continue;
            auto* t = new TImage(this);
            t->SetParent(this);
            t->SetBounds(i * wX, j * hX, wX, hX);
            TCanvas* c = t->Canvas();
            if (shot)
                c->CopyRect(TRect(0, 0, wX, hX), shot->Canvas(), TRect(i * wX, j * hX, (i + 1) * wX, (j + 1) * hX));
            c->Pen()->SetColor(clBlack);
            c->MoveTo(0, hX - 1);
            c->LineTo(0, 0);
            c->LineTo(wX, 0);
            t->OnDblClick = [this](TObject*) { Close(); };
            X[i][j] = t;
        }
    OnDblClick = [this](TObject*) { Close(); };
}

TAutoCloseFrm::~TAutoCloseFrm()
{
    // Step moves a tile's pointer and clears its old cell, so each tile stands in X once and is
    // deleted once.
    for (auto& col : X)
        for (TControl*& t : col)
            if (t) {
                t->OnDblClick = nullptr;
                delete t;
                t = nullptr;
            }
}

void TAutoCloseFrm::DoShow()
{
    TQlvTitleForm::DoShow();
    KeepAliveTimer->SetEnabled(true);
}

void TAutoCloseFrm::DoClose(TCloseAction& Action)
{
    KeepAliveTimer->SetEnabled(false);
    TQlvTitleForm::DoClose(Action);
}

void TAutoCloseFrm::KeepAliveTimerTimer(TObject*)
{
    if (Skip)
        return;
    if (Quelvar_Last_Action.Value() > Old_Quelvar_Last_Action.Value()) {
        // The long interval keeps the timer from firing again while the window closes.
        KeepAliveTimer->SetInterval(100000);
        SetModalResult(mrOk);
        Close();
        return;
    }
    if (Automat && Now().Value() > IntrevalApocaliptic.Value()) {
        ShutDown_InProgress = true;
        ShutDown_App = true;
        ShutDown_Quelvar_Start = Now();
        ShutDown_Quelvar_Interval = 1;
        KeepAliveTimer->SetInterval(100000);
        RestatNoWait_Quelvar = true;
        SetModalResult(mrOk);
        Close();
        return;
    }
    // Only the animation pauses while the main form is minimized; input and shutdown were already
    // checked above.
    if (Application && Application->MainForm() && Application->MainForm()->WindowState() == wsMinimized)
        return;
    Skip = true;
    try {
        Step();
    } catch (...) {
        qlvdata::TraceIgnoredError("AutoClose Step ");
    }
    Skip = false;
}

void TAutoCloseFrm::Step()
{
    int d;
    // A direction is drawn on every tick, though it is used only when a slide ends. The opposite
    // of the previous draw is rejected (after 0, a 2 is drawn again), so a replacement for Random
    // must not keep returning that value.
    do
        d = Random() % 4;
    while ((d + 2) % 4 == Directie);
    Directie = d;
    // Start begins at 1 and grows with each pixel, so with wX 116 the slide ends after 116 moves,
    // exactly on the gap. The grid is then updated and the gap takes the tile's old cell.
    if ((di != 0 && Start > wX) || (dj != 0 && Start > hX)) {
        X[iC][jC] = X[iC + di][jC + dj];
        X[iC + di][jC + dj] = nullptr;
        iC += di;
        jC += dj;
        di = dj = 0;
        switch (Directie) {
        // At an edge the direction is turned round, which keeps the gap within 0..10. The 9 below
        // is N - 2 and must follow N if that changes.
        case 0: di = iC < 1 ? 1 : -1; break;
        case 1: dj = jC < 1 ? 1 : -1; break;
        case 2: di = iC > 9 ? -1 : 1; break;
        default: dj = jC > 9 ? -1 : 1; break;
        }
        Start = 1;
        return;
    }
    ++Start;
    if (TControl* t = X[iC + di][jC + dj]) {
        t->SetLeft(t->Left() - di);
        t->SetTop(t->Top() - dj);
    }
}
