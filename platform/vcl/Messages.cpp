/*
 * Provides window handles, a posted-message queue and timers on top of the Qt event loop.
 * PostMessage queues a message and wakes the dispatcher, which takes one message per wake event,
 * offers it to Application->OnMessage and then performs it on the control behind the handle.
 * Timers run either on QTimer or on a manual clock that moves only through Advance. The window
 * timers of SetTimer are a layer over TimerService, keyed by window and id. Only the message queue
 * is guarded by a mutex; handles and timers are not, so they belong to one thread.
 */
#include "platform/vcl/Messages.h"

#include "platform/vcl/backend/Backend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <map>
#include <mutex>

namespace platform {

// ---- handles

namespace {
std::map<HWND, TWinControl*>& Handles()
{
    static std::map<HWND, TWinControl*> m;
    return m;
}
// Only counts up, so the handle of a destroyed control is not given to a new one, and 0 stays free
// to mean no window.
HWND nextHandle = 0x100;
}

HWND RegisterHandle(TWinControl* c)
{
    const HWND h = nextHandle;
    nextHandle += 4;
    Handles()[h] = c;
    return h;
}

void UnregisterHandle(HWND h) { Handles().erase(h); }

TWinControl* ControlOfHandle(HWND h)
{
    auto it = Handles().find(h);
    return it == Handles().end() ? nullptr : it->second;
}

// ---- posted messages

namespace {
std::mutex queueMutex;
std::deque<TMsg> queue;
const QEvent::Type kWakeEvent = QEvent::Type(QEvent::User + 411);

class Dispatcher : public QObject
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() == kWakeEvent) {
            DeliverOne();
            return true;
        }
        return QObject::event(e);
    }
    // Returns false only for an empty queue. That is normal after a wake event whose message was
    // already taken by PeekMessage or DeliverPostedMessages.
    static bool DeliverOne()
    {
        TMsg m;
        {
            // The lock covers only the removal. Handlers run without it, because they may post
            // again and the mutex is not recursive.
            std::lock_guard<std::mutex> lock(queueMutex);
            if (queue.empty())
                return false;
            m = queue.front();
            queue.pop_front();
        }
        Guarded([&] {
            bool handled = false;
            if (Application && Application->OnMessage)
                Application->OnMessage(m, handled);
            if (handled)
                return;
            // The handle is resolved at delivery, not when posting, so a message for a control
            // destroyed in between is dropped.
            if (TWinControl* c = ControlOfHandle(m.hwnd))
                c->Perform(m.message, m.wParam, m.lParam);
        });
        return true;
    }
};
Dispatcher* dispatcher = nullptr;
}

// A QObject receives its events in the thread that created it, so the first call decides where
// posted messages and timer ticks run.
void EnsureDispatcher()
{
    if (!dispatcher)
        dispatcher = new Dispatcher;
}

// Also delivers messages that handlers post meanwhile; it returns once the queue is found empty.
void DeliverPostedMessages()
{
    while (Dispatcher::DeliverOne()) {
    }
}

bool HasPostedMessages()
{
    std::lock_guard<std::mutex> lock(queueMutex);
    return !queue.empty();
}

void Guarded(const std::function<void()>& f)
{
    try {
        f();
    } catch (...) {
        // Called inside the catch block, where the current exception can still be rethrown and
        // examined.
        HandleCallbackException();
    }
}

// ---- timers

namespace {
struct TimerEntry
{
    unsigned interval = 0;
    // Used on the manual clock only; entries with a QTimer leave it at 0.
    std::uint64_t due = 0;
    std::function<void()> tick;
    QTimer* qt = nullptr;
};
std::map<int, TimerEntry>& Timers()
{
    static std::map<int, TimerEntry> m;
    return m;
}
int nextTimerId = 1;
bool manualClock = false;
std::uint64_t manualNow = 0;
QElapsedTimer& RealClock()
{
    static QElapsedTimer t;
    if (!t.isValid())
        t.start();
    return t;
}

void RunTick(int id)
{
    // a tick may run again inside its own message processing, as with window timers
    auto it = Timers().find(id);
    if (it == Timers().end())
        return;
    // Works on a copy, because the tick may stop its own timer, which erases the entry and the
    // function stored in it.
    auto tick = it->second.tick;
    Guarded(tick);
}
}

int TimerService::Start(unsigned intervalMs, std::function<void()> tick)
{
    const int id = nextTimerId++;
    TimerEntry e;
    // At least 1 ms: with 0 a manual timer would be due again at the same instant, and Advance
    // would never finish.
    e.interval = intervalMs == 0 ? 1 : intervalMs;
    e.tick = std::move(tick);
    if (manualClock)
        e.due = manualNow + e.interval;
    else {
        EnsureDispatcher();
        e.qt = new QTimer(dispatcher);
        e.qt->setInterval(int(e.interval));
        QObject::connect(e.qt, &QTimer::timeout, dispatcher, [id] { RunTick(id); });
        e.qt->start();
    }
    Timers()[id] = std::move(e);
    return id;
}

void TimerService::Stop(int id)
{
    auto it = Timers().find(id);
    if (it == Timers().end())
        return;
    if (it->second.qt) {
        it->second.qt->stop();
        // Stop may be called from the timer's own timeout signal, so the QTimer must outlive the
        // call.
        it->second.qt->deleteLater();
    }
    Timers().erase(it);
}

// Affects timers started afterwards; those already running keep the clock they were started with.
void TimerService::SetManual(bool manual) { manualClock = manual; }
bool TimerService::Manual() { return manualClock; }

std::uint32_t TimerService::Now()
{
    return manualClock ? std::uint32_t(manualNow) : std::uint32_t(RealClock().elapsed());
}

// Plays the due ticks in time order, setting the clock to each due time. From 0, Advance(100) with
// intervals 30 and 50 ticks at 30, 50, 60, 90 and 100. When two are due together, the lower id
// goes first.
void TimerService::Advance(unsigned ms)
{
    const std::uint64_t target = manualNow + ms;
    for (;;) {
        // Before each tick, so that what the previous tick posted is handled first, and timers
        // started by those handlers are considered too.
        DeliverPostedMessages();
        int best = 0;
        std::uint64_t bestDue = 0;
        for (auto& [id, e] : Timers())
            if (!e.qt && e.due <= target && (best == 0 || e.due < bestDue)) {
                best = id;
                bestDue = e.due;
            }
        if (best == 0)
            break;
        // The clock never goes back, even if a tick called Advance itself and moved it further.
        if (bestDue > manualNow)
            manualNow = bestDue;
        // Rescheduled before the tick runs: the tick may stop the timer, and using Timers()[best]
        // afterwards would create an empty entry.
        Timers()[best].due = manualNow + Timers()[best].interval;
        RunTick(best);
    }
    if (target > manualNow)
        manualNow = target;
    DeliverPostedMessages();
}

}

using namespace platform;

bool PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        queue.push_back(TMsg{wnd, msg, wParam, lParam});
    }
    // Without a dispatcher the message just waits in the queue for DeliverPostedMessages or
    // PeekMessage.
    if (dispatcher)
        QCoreApplication::postEvent(dispatcher, new QEvent(kWakeEvent));
    return true;
}

// Bypasses the queue, so it overtakes messages posted earlier, and exceptions from the handler
// reach the caller. An unknown handle gives 0.
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (TWinControl* c = ControlOfHandle(wnd))
        return c->Perform(msg, wParam, lParam);
    return 0;
}

// Finds the oldest message that passes both filters. Without PM_REMOVE it stays queued and is
// still delivered later; msg is untouched when nothing matches.
bool PeekMessage(TMsg& msg, HWND wnd, UINT msgMin, UINT msgMax, UINT removeMsg)
{
    std::lock_guard<std::mutex> lock(queueMutex);
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (wnd && it->hwnd != wnd)
            continue;
        if ((msgMin || msgMax) && (it->message < msgMin || it->message > msgMax))
            continue;
        msg = *it;
        if (removeMsg & PM_REMOVE)
            queue.erase(it);
        return true;
    }
    return false;
}

namespace {
// The same id may be used by several windows, so the window is part of the key.
struct RawTimerKey
{
    HWND wnd;
    UINT_PTR id;
    bool operator<(const RawTimerKey& o) const { return wnd != o.wnd ? wnd < o.wnd : id < o.id; }
};
std::map<RawTimerKey, int>& RawTimers()
{
    static std::map<RawTimerKey, int> m;
    return m;
}
UINT_PTR nextRawId = 0x7F00;
}

UINT_PTR SetTimer(HWND wnd, UINT_PTR idEvent, UINT elapse, TIMERPROC proc)
{
    if (!wnd && !idEvent)
        idEvent = nextRawId++;
    // Setting an existing timer again replaces it; otherwise the old one would tick on with its
    // number lost from RawTimers.
    KillTimer(wnd, idEvent);
    const int tid = TimerService::Start(elapse, [wnd, idEvent, proc] {
        if (proc)
            proc(wnd, WM_TIMER, idEvent, TimerService::Now());
        else if (TWinControl* c = ControlOfHandle(wnd))
            c->Perform(WM_TIMER, idEvent, 0);
        else
            KillTimer(wnd, idEvent);
    });
    RawTimers()[{wnd, idEvent}] = tid;
    return idEvent;
}

bool KillTimer(HWND wnd, UINT_PTR idEvent)
{
    auto it = RawTimers().find({wnd, idEvent});
    if (it == RawTimers().end())
        return false;
    TimerService::Stop(it->second);
    RawTimers().erase(it);
    return true;
}

DWORD GetTickCount() { return TimerService::Now(); }
