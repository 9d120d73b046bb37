#pragma once
// The idle check of the desktop programs and the idle screen: after the configured minutes without user
// action the main window is covered by its own picture cut into sliding tiles; any action closes it, and when
// automatic shutdown is configured the screen raises the shutdown request at the announced moment.

#include "framework/controls/QlvForms.h"

#include "platform/rtl/DateTime.h"

#include <atomic>

class TTimer;
class TLabel;
class TControl;

extern int32_t Quelvar_MinutesToClose;
extern int32_t AutoShutDownQuelvar;
extern bool AutoScreensaver;
// Set while the idle screen is up, and by the list engine's worker around a computation
extern std::atomic<bool> IsIdle;

// The idle check; the main windows' CheckIdle calls it from the keep-alive timer
void CheckIdleAndShutDown();
// Starts following the user's input into Quelvar_Last_Action (the main window does it at start)
void QlvTrackUserInput();

class TAutoCloseFrm : public TQlvTitleForm
{
public:
    explicit TAutoCloseFrm(TComponent* AOwner);
    ~TAutoCloseFrm() override;

    static constexpr int N = 11;
    static const char* const SC;
    TTimer* KeepAliveTimer = nullptr;
    TControl* X[N][N] = {};
    TLabel* L[9] = {};
    int wX = 0, hX = 0, iC = 4, jC = 4, di = -1, dj = 0, Directie = 0, Start = 1;
    bool Automat = false, Skip = false;
    TDateTime IntrevalApocaliptic = 0;
    TDateTime Old_Quelvar_Last_Action = 0;
    // The text after the invitation: " Stop la " and the moment, or empty
    String StopText;
    // The direction source of the animation (a random number below 4000); tests replace it
    std::function<int()> Random;

    void KeepAliveTimerTimer(TObject* Sender);

protected:
    void DoShow() override;
    void DoClose(TCloseAction& Action) override;

private:
    void Step();
};
