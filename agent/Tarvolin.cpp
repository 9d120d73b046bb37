// The tray agent: one instance per machine, the process format settings, the main form and its message loop.

#include "agent/Main.h"
#include "framework/utils/QlvHolder.h"
#include "platform/os/StopSignals.h"
#include "session/SystemHooks.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"


#include <cstdio>
#include <cstdlib>

namespace
{
// Every line of the message window also goes to "Tarvolin.log" in the program folder (kept to about 4 MB),
// since the window itself forgets its lines every 1000.
void AppendToLog(const String &Line)
{
    const String path = ProgramFolder() + "Tarvolin.log";
    if (FileSize(path) > 4 * 1024 * 1024)
    {
        DeleteFile(path + ".1");
        RenameFile(path, path + ".1");
    }
    try
    {
        TFileStream f(path, FileExists(path) ? uint16_t(fmOpenWrite) : uint16_t(fmCreate));
        f.Seek(0, soEnd);
        f.WriteBytes((Line + "\n").toUtf8());
    }
    catch (const Exception &)
    {
        // the message window keeps the line; a log that cannot be written must not stop the agent
    }
}

String Env(const char *name)
{
    return String::fromLocal8Bit(std::getenv(name) ? std::getenv(name) : "");
}
} // namespace

int main(int argc, char **argv)
{
    InstallSystemHooks();
    platform::SetProgramArguments(argc, argv);
    // Where "Tarvolin.ini" lies, when not beside the program (demo, tests).
    if (!Env("TARVOLIN_HOME").isEmpty())
        platform::SetProgramFolder(Env("TARVOLIN_HOME"));
    // A bounded unattended run: that many ticks right after start-up, the message lines on standard output.
    const int ticks = Env("TARVOLIN_DEMO_TICKS").toInt();
    if (ticks > 0)
    {
        ModRulare().Nesupravegheat = true;
        ModRulare().TickuriDemo = ticks;
    }
    if (Env("DISPLAY").isEmpty() && Env("WAYLAND_DISPLAY").isEmpty() && Env("QT_QPA_PLATFORM").isEmpty())
    {
        ModRulare().Nesupravegheat = true;
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    if (!IsSingleInstance("Tarvolin", true))
        return 0;
    platform::WatchStopSignals();

    TFormatSettings &fs = FormatSettings();
    fs.DateSeparator = u'.';
    fs.ShortDateFormat = "dd/mm/yyyy";
    fs.ThousandSeparator = u'.';
    fs.DecimalSeparator = u',';

    const bool echo = ModRulare().Nesupravegheat;
    MsgHolderLineListener = [echo](const String &Line)
    {
        AppendToLog(Line);
        if (echo)
        {
            std::fputs((Line + "\n").toUtf8().constData(), stdout);
            std::fflush(stdout);
        }
    };

    Application->Initialize();
    Application->SetUpdateFormatSettings(false);
    Application->SetMainFormOnTaskbar(true);
    Application->SetTitle("Tarvolin");
    TEMain *EMain = nullptr;
    Application->CreateForm(EMain);
    // Without a window manager the form may never be activated: start the same way once the loop runs.
    TTimer *start = new TTimer(EMain);
    start->SetInterval(300);
    start->OnTimer = [EMain, start](TObject *)
    {
        start->SetEnabled(false);
        if (!EMain->Activated)
            EMain->FormActivate(EMain);
    };
    // A stop asked for by the service manager ends the agent between ticks, with a line in its log.
    TTimer *stop = new TTimer(EMain);
    stop->SetInterval(200);
    stop->OnTimer = [EMain, stop](TObject *)
    {
        if (const int s = platform::StopSignalReceived())
        {
            stop->SetEnabled(false);
            EMain->Opreste(s);
        }
    };
    Application->Run();
    return ModRulare().CodIesire;
}
