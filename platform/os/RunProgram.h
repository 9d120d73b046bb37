#pragma once
// Starting another program and waiting for it to end, for callers that only want its exit code.

#include "platform/rtl/Strings.h"

namespace platform {
// Runs program with its arguments (never through a shell), its output on ours, and waits for it to end.
// Returns its exit code; -1 when it cannot be started or does not end normally.
int RunProgramAndWait(const String& program, const QStringList& args);
}
