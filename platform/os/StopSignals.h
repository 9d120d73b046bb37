#pragma once
// The service manager's stop requests (SIGTERM, SIGINT) noted instead of ending the process at once, so that the
// program can finish what it does, say why it stops and exit cleanly.

namespace platform
{
// From here on the two signals only set a mark.
void WatchStopSignals();
// The signal asked for (SIGTERM, SIGINT), 0 while none came.
int StopSignalReceived();
// "SIGTERM", "SIGINT".
const char *StopSignalName(int Signal);
} // namespace platform
