/*
 * Keeps the application's exception handler and wait-cursor handler in one mutex-guarded state and
 * routes events to them. Handlers are copied out under the lock and called after it is released,
 * so a handler may call these functions itself without a deadlock.
 */
#include "platform/rtl/Hooks.h"

#include <QByteArray>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {
// function-local: handlers may be installed from other units' static initialisers
struct HookState
{
    // Guards the three fields below. It is not recursive, so no handler may be called while it is
    // held.
    std::mutex mutex;
    ApplicationExceptionHandler handler;
    std::function<void(bool)> cursorHandler;
    int cursorDepth = 0;
};
HookState& State()
{
    static HookState s;
    return s;
}
}

void SetApplicationExceptionHandler(ApplicationExceptionHandler handler)
{
    auto& st = State();
    std::lock_guard<std::mutex> lock(st.mutex);
    st.handler = std::move(handler);
}

ApplicationExceptionHandler GetApplicationExceptionHandler()
{
    auto& st = State();
    std::lock_guard<std::mutex> lock(st.mutex);
    return st.handler;
}

void HandleApplicationException(TObject* sender, std::exception_ptr e)
{
    // Rethrowing a null exception_ptr is undefined, so it is dropped here.
    if (!e)
        return;
    const ApplicationExceptionHandler handler = GetApplicationExceptionHandler();
    // Rethrowing lets the catch clauses sort the exception by type. The first match wins, so
    // EAbort must stay ahead of Exception, and the catch-all last.
    try {
        std::rethrow_exception(e);
    } catch (EAbort&) {
        // silent by design
    } catch (Exception& ex) {
        if (handler)
            handler(sender, ex);
        else
            std::fprintf(stderr, "%s: %s\n", ex.ClassName().toUtf8().constData(), ex.what());
    } catch (std::exception& ex) {
        // The handler takes an Exception, so a foreign one is wrapped and keeps just its text.
        Exception wrapped(String::fromUtf8(ex.what()));
        if (handler)
            handler(sender, wrapped);
        else
            std::fprintf(stderr, "%s: %s\n", ExceptionClassName(ex).toUtf8().constData(), ex.what());
    } catch (...) {
        Exception wrapped(QStringLiteral("Unknown exception"));
        if (handler)
            handler(sender, wrapped);
        else
            std::fprintf(stderr, "Unknown exception\n");
    }
}

bool RunGuarded(TObject* sender, const std::function<void()>& fn)
{
    try {
        fn();
        return true;
    } catch (...) {
        // current_exception has to be read inside the catch block. An exception thrown by the
        // handler itself still leaves RunGuarded.
        HandleApplicationException(sender, std::current_exception());
        return false;
    }
}

void SetWaitCursorHandler(std::function<void(bool busy)> handler)
{
    auto& st = State();
    std::lock_guard<std::mutex> lock(st.mutex);
    st.cursorHandler = std::move(handler);
}

bool WaitCursorHandlerSet()
{
    auto& st = State();
    std::lock_guard<std::mutex> lock(st.mutex);
    return bool(st.cursorHandler);
}

void BeginWaitCursor()
{
    std::function<void(bool)> h;
    {
        auto& st = State();
    std::lock_guard<std::mutex> lock(st.mutex);
        // Only the step from 0 to 1 calls the handler: two nested Begin/End pairs give one true
        // and one false.
        if (st.cursorDepth++ == 0)
            h = st.cursorHandler;
    }
    if (h)
        h(true);
}

void EndWaitCursor()
{
    std::function<void(bool)> h;
    {
        auto& st = State();
    std::lock_guard<std::mutex> lock(st.mutex);
        // A surplus End at depth 0 is ignored, so the count cannot become negative.
        if (st.cursorDepth > 0 && --st.cursorDepth == 0)
            h = st.cursorHandler;
    }
    if (h)
        h(false);
}

}
