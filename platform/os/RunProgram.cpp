#include "platform/os/RunProgram.h"

#include <QProcess>

namespace platform {
int RunProgramAndWait(const String& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, args);
    if (!p.waitForStarted(-1))
        return -1;
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

QStringList SplitCommandLine(const String& commandLine) { return QProcess::splitCommand(commandLine); }
}
