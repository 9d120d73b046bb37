#include "platform/os/RunProgram.h"

#include "platform/os/Process.h"

namespace platform {
int RunProgramAndWait(const String& program, const QStringList& args)
{
    std::unique_ptr<Process> p;
    try
    {
        p = Process::Start(program, std::vector<String>(args.begin(), args.end()));
    }
    catch (const EProcessError&)
    {
        return -1;   // the caller's answer for a program that cannot be started
    }
    // the caller asked to wait for the end, however long; the wait itself is sliced
    while (!p->Wait(1000))
    {
    }
    return p->ExitSignal() ? -1 : p->ExitCode();
}
}
