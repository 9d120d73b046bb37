/*
 * Keeps the number of the last SIGTERM or SIGINT in a global that the program polls.
 */
#include "platform/os/StopSignals.h"

#include <csignal>

namespace
{
volatile std::sig_atomic_t g_Signal = 0;

extern "C" void NoteStop(int s)
{
    g_Signal = s;
}
} // namespace

namespace platform
{
void WatchStopSignals()
{
    // SA_RESTART is not set, so a blocking wait returns with EINTR.
    struct sigaction a = {};
    a.sa_handler = NoteStop;
    sigemptyset(&a.sa_mask);
    sigaction(SIGTERM, &a, nullptr);
    sigaction(SIGINT, &a, nullptr);
}

int StopSignalReceived()
{
    return int(g_Signal);
}

const char *StopSignalName(int Signal)
{
    return Signal == SIGTERM ? "SIGTERM" : Signal == SIGINT ? "SIGINT" : "semnal";
}
} // namespace platform
