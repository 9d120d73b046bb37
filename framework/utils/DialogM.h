#pragma once
// Starting an outside program and waiting for it, with a modal announcement that offers the user a way back
// (the bar at the bottom, or three presses on the picture, end the program by force).

#include "platform/vcl/Forms.h"

#include <atomic>
#include <cstdint>
#include <vector>

class TLabel;
class TSpeedButton;
class TImage;

class TMFormAnunt : public TForm
{
public:
    explicit TMFormAnunt(TComponent* AOwner);
    void ShowMsg(const String& M, const String& ExeToClose);
    void bKillOpenedAppClick(TObject* Sender);
    void NeoperatMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    TLabel* Msg = nullptr;
    TSpeedButton* bKillOpenedApp = nullptr;
    TImage* Neoperat = nullptr;
    int16_t Contor = 0;
};

extern TMFormAnunt* AnuntModal;
// The program started last by WinExecAndWaitOnThread while it runs; 0 when none (cleared when it ends, so a
// later press cannot end another process that has since got the same id).
extern std::atomic<uint32_t> LastPIDExec;

// Longest command line accepted; a longer one is refused rather than cut.
inline constexpr int MaxCommandLine = 511;
// Starts the command line (program and arguments, split as a command line is written; no command
// interpreter) and waits for it. The exit code; -1 when nothing could be started or the line is too long;
// 0 when it was ended through KillTaskByID.
int WinExecAndWaitOnThread(const String& FileName, int Visibility);
// The same for a program and its arguments as they stand: nothing in them is split or interpreted.
int WinExecAndWaitOnThread(const String& Program, const std::vector<String>& Args, int Visibility);
bool KillTaskByID(uint32_t ProcessID);
bool KillLastOpenedApp();
void ShowMAnunt(const String& Msg6, const String& ExeToClose);
void HideMAnunt();
