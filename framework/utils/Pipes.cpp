/*
 * Relies on PeekMessage creating the thread's queue as a side effect.
 */
#include "framework/utils/Pipes.h"

#include "platform/vcl/Messages.h"

bool CreateMessageQueue()
{
    TMsg msg;
    return PeekMessage(msg, 0, 1024, 1024, PM_NOREMOVE);
}
