#pragma once
// Starting another program and waiting for it: the least the framework needs until the full process service
// takes over.

#include "platform/rtl/Strings.h"

namespace platform {
// Runs program with its arguments (never through a shell), its output on ours, and waits for it to end.
// Returns its exit code; -1 when it cannot be started or does not end normally.
int RunProgramAndWait(const String& program, const QStringList& args);
// A command line split as a shell would split it (quotes group, backslashes escape), without running a shell.
QStringList SplitCommandLine(const String& commandLine);
}
