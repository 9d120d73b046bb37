#pragma once
// Process-wide hooks that the user interface installs, so lower layers stay free of it.

#include "platform/rtl/Exceptions.h"

#include <exception>
#include <functional>

class TObject;

namespace platform {
// The application-wide exception event. Event loops and entry points hand uncaught exceptions to
// HandleApplicationException: EAbort is dropped silently; others go to the handler, or to stderr when none.
using ApplicationExceptionHandler = std::function<void(TObject* sender, Exception& e)>;
// Installed by framework/data/QlvErrors.
void SetApplicationExceptionHandler(ApplicationExceptionHandler handler);
ApplicationExceptionHandler GetApplicationExceptionHandler();
void HandleApplicationException(TObject* sender, std::exception_ptr e);
// Runs fn and hands any exception to HandleApplicationException; false when one was raised.
bool RunGuarded(TObject* sender, const std::function<void()>& fn);

// The hourglass cursor: counted, so nested users restore it correctly. Without a handler nothing is shown.
// Installed by framework/controls/QlvCtrl32Global.
void SetWaitCursorHandler(std::function<void(bool busy)> handler);
bool WaitCursorHandlerSet();
void BeginWaitCursor();
void EndWaitCursor();
class WaitCursor
{
public:
    WaitCursor() { BeginWaitCursor(); }
    ~WaitCursor() { EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
}
