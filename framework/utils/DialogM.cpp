/*
 * Runs an outside program while its caller waits, and lets a modal window end that program. The
 * wait blocks its thread, so the window has to be served by another one. The two sides meet in
 * LastPIDExec, which names the running program, and in killedPids, which tells the waiting side
 * that the end was forced. A press on the window takes the id, marks it and kills the process; the
 * waiting call then finds the mark and returns 0 instead of a signal code.
 */
#include "framework/utils/DialogM.h"

#include "platform/os/Process.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <mutex>
#include <set>

TMFormAnunt* AnuntModal = nullptr;
std::atomic<uint32_t> LastPIDExec{0};

namespace {
// Processes ended through KillTaskByID: their wait reports 0, as a forced end with exit code 0 would
std::mutex killedMutex;
std::set<uint32_t> killedPids;

TMFormAnunt* Anunt()
{
    // The window is created at first use without an owner and kept for later messages.
    if (!AnuntModal)
        AnuntModal = new TMFormAnunt(nullptr);
    return AnuntModal;
}
}

TMFormAnunt::TMFormAnunt(TComponent* AOwner) : TForm(AOwner)
{
    SetName("MFormAnunt");
    SetBorderIcons({});
    SetBorderStyle(bsSingle);
    SetBorderWidth(10);
    SetClientSize(498, 106);
    SetColor(TColor(13862281));
    SetPosition(poScreenCenter);
    Neoperat = new TImage(this);
    Neoperat->SetName("Neoperat");
    Neoperat->SetParent(this);
    Neoperat->SetBounds(0, 0, 41, 60);
    Neoperat->Picture()->Bitmap()->SetSize(41, 60);
    {
        TCanvas* c = Neoperat->Picture()->Bitmap()->Canvas();
        c->Brush()->SetColor(TColor(13862281));
        c->FillRect(Rect(0, 0, 41, 60));
        c->Brush()->SetColor(TColor(0x0000C0));
        c->Ellipse(4, 4, 37, 37);
        c->FillRect(Rect(17, 40, 24, 58));
    }
    Neoperat->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { NeoperatMouseDown(s, b, sh, x, y); };
    Msg = new TLabel(this);
    Msg->SetName("Msg");
    Msg->SetParent(this);
    Msg->SetAutoSize(false);
    Msg->SetBounds(60, 10, 392, 18);
    Msg->SetAlignment(taCenter);
    Msg->SetWordWrap(true);
    Msg->SetTransparent(true);
    bKillOpenedApp = new TSpeedButton(this);
    bKillOpenedApp->SetName("bKillOpenedApp");
    bKillOpenedApp->SetParent(this);
    bKillOpenedApp->SetFlat(true);
    bKillOpenedApp->SetBounds(0, 80, 498, 22);
    bKillOpenedApp->SetCaption("In caz de avarie, click aici pentru a reveni in $!");
    bKillOpenedApp->OnClick = [this](TObject* s) { bKillOpenedAppClick(s); };
}

// ExeToClose only appears in the title; what a press ends is decided by LastPIDExec. The call
// returns when the modal result is set, for instance by HideMAnunt.
void TMFormAnunt::ShowMsg(const String& M, const String& ExeToClose)
{
    Contor = 0;
    TBitmap measure(1, 1);
    measure.Canvas()->Font()->Assign(Msg->Font());
    // The text is measured wrapped at 200 pixels, narrower than the label's 392, so the height
    // found is enough for the label.
    TRect r = Rect(0, 0, 200, 0);
    measure.Canvas()->DrawText(M, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // With a label 18 high, a text of 44 makes the form 26 taller, while a text of 12 moves the
    // label down by 3 to keep it centred.
    const int diff = r.Height() - Msg->Height();
    if (diff > 0)
        SetHeight(Height() + diff);
    else
        Msg->SetTop(Msg->Top() - diff / 2);
    Msg->SetHeight(r.Height());
    Msg->SetCaption(M);
    SetCaption(ExeToClose.isEmpty() ? String() : "..aplicatia activa: " + ExeToClose + "!");
    bKillOpenedApp->SetTop(ClientHeight() - bKillOpenedApp->Height() - 5);
    Invalidate();
    String own = UpperCase(ChangeFileExt(ExtractFileName(Application->ExeName()), String()));
    String caption = bKillOpenedApp->Caption();
    const int p = Pos("$", caption);
    // The "$" is there only until the first message; afterwards the caption already holds the
    // program's name and stays as it is.
    if (p > 0) {
        Delete(caption, p, 1);
        Insert(own, caption, p);
    }
    bKillOpenedApp->SetCaption(caption);
    ShowModal();
}

void TMFormAnunt::bKillOpenedAppClick(TObject*) { KillLastOpenedApp(); }

void TMFormAnunt::NeoperatMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    if (++Contor >= 3) {
        KillLastOpenedApp();
        Contor = 0;
    }
}

int WinExecAndWaitOnThread(const String& FileName, int Visibility)
{
    LastPIDExec = 0;
    if (FileName.size() > MaxCommandLine)
        return -1;
    std::vector<String> parts = platform::SplitCommandLine(FileName);
    if (parts.empty() || parts.front().isEmpty())
        return -1;
    // The first part is the program and the rest its arguments: viewer -p "my file.txt" gives
    // viewer with two arguments.
    const String program = parts.front();
    parts.erase(parts.begin());
    return WinExecAndWaitOnThread(program, parts, Visibility);
}

int WinExecAndWaitOnThread(const String& Program, const std::vector<String>& Args, int)
{
    LastPIDExec = 0;
    if (Program.isEmpty())
        return -1;
    std::unique_ptr<platform::Process> p;
    try {
        p = platform::Process::Start(Program, Args);
    } catch (const std::exception&) {
        return -1;
    }
    const auto pid = uint32_t(p->Pid());
    LastPIDExec = pid;
    // There is no overall time limit: the loop lasts until the process has ended.
    while (!p->Wait(1000)) {
    }
    // the id may be given to another process from now on
    uint32_t expected = pid;
    // The id is cleared only if it is still this one; a press may have taken it already, or
    // another call may have stored its own.
    LastPIDExec.compare_exchange_strong(expected, 0);
    bool killed;
    {
        std::lock_guard<std::mutex> lock(killedMutex);
        // The mark is removed however the process ended, so it cannot be taken for a later process
        // with the same id.
        killed = killedPids.erase(pid) > 0;
    }
    // A signal is reported as 128 plus its number, so 11 gives 139, unless the end was forced from
    // here. A marked program that still exits by itself returns its own code.
    if (p->ExitSignal() != 0)
        return killed ? 0 : 128 + p->ExitSignal();
    return p->ExitCode();
}

bool KillTaskByID(uint32_t ProcessID)
{
    // Zero means no program, and on POSIX systems a kill sent to id 0 would reach the caller's
    // whole process group.
    if (ProcessID == 0)
        return false;
    {
        std::lock_guard<std::mutex> lock(killedMutex);
        // The mark is set before the kill, because the waiting thread may see the end before
        // KillProcess returns. It is withdrawn if the kill fails.
        killedPids.insert(ProcessID);
    }
    const bool ok = platform::KillProcess(ProcessID, 2000);
    if (!ok) {
        std::lock_guard<std::mutex> lock(killedMutex);
        killedPids.erase(ProcessID);
    }
    return ok;
}

bool KillLastOpenedApp()
{
    // The id is read and cleared in one step, so two quick presses cannot both act on it; the
    // second gets 0 and false.
    const bool r = KillTaskByID(LastPIDExec.exchange(0));
    return r;
}

void ShowMAnunt(const String& Msg6, const String& ExeToClose) { Anunt()->ShowMsg(Msg6, ExeToClose); }

void HideMAnunt()
{
    if (AnuntModal && AnuntModal->Visible())
        AnuntModal->SetModalResult(mrCancel);
}
