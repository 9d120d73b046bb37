/*
 * Runs worker threads and passes their calls to the main thread. Synchronize and Queue put a
 * request in one shared, mutex-guarded queue and wake the main thread, which runs the requests in
 * CheckSynchronize; Synchronize then blocks until its request is marked done. A thread moves from
 * Start through ThreadRunner::Run, which calls Execute and DoTerminate and then sets finished, the
 * flag WaitFor watches. TEvent is independent of this and pairs a flag with a condition variable.
 */
#include "platform/rtl/Threads.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <thread>

namespace {

// Taken during static initialization, so the thread that performs it counts as the main one from
// then on.
const std::thread::id g_mainThread = std::this_thread::get_id();

struct SyncRequest
{
    TThreadMethod method;
    bool wait = false;
    // Guarded by the mutex in SyncState. error is stored before done is set, so a worker that sees
    // done may read it.
    bool done = false;
    std::exception_ptr error;
};

struct SyncState
{
    std::mutex mutex;
    std::condition_variable queued; // the main thread waits for work
    std::condition_variable done;   // workers wait for their call
    std::deque<std::shared_ptr<SyncRequest>> queue;
};
SyncState& Sync()
{
    static SyncState s;
    return s;
}

void WakeMainThread()
{
    // Reaches a main thread blocked in CheckSynchronize; the queued Qt call below reaches one
    // sitting in its event loop. Whichever comes second finds an empty queue and does nothing.
    Sync().queued.notify_all();
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { CheckSynchronize(0); }, Qt::QueuedConnection);
}

void Post(const std::shared_ptr<SyncRequest>& r)
{
    {
        std::lock_guard<std::mutex> lock(Sync().mutex);
        Sync().queue.push_back(r);
    }
    WakeMainThread();
}

}

bool CheckSynchronize(int timeoutMs)
{
    if (std::this_thread::get_id() != g_mainThread)
        return false;
    std::deque<std::shared_ptr<SyncRequest>> batch;
    {
        std::unique_lock<std::mutex> lock(Sync().mutex);
        if (Sync().queue.empty() && timeoutMs > 0)
            Sync().queued.wait_for(lock, std::chrono::milliseconds(timeoutMs), [] { return !Sync().queue.empty(); });
        // Taking the whole queue lets the methods run without the lock, so they can post new
        // requests, which wait for the next call.
        batch.swap(Sync().queue);
    }
    for (auto& r : batch) {
        try {
            r->method();
        } catch (...) {
            r->error = std::current_exception();
        }
        if (r->wait) {
            std::lock_guard<std::mutex> lock(Sync().mutex);
            r->done = true;
        }
    }
    // Workers share one condition variable, so all are woken and each checks the done flag of its
    // own request.
    if (!batch.empty())
        Sync().done.notify_all();
    return !batch.empty();
}

struct TThread::Impl
{
    // Shared with the queued start request, which may outlive the thread object.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    std::atomic<bool> pendingStart{false};
    std::thread thread;
    std::atomic<bool> terminated{false};
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    std::mutex m;
    std::condition_variable finishedCv;
};

struct ThreadRunner
{
    static void Run(TThread* t)
    {
        try {
            t->Execute();
        } catch (...) {
            t->fatal_ = std::current_exception();
        }
        try {
            t->DoTerminate();
        } catch (...) {
            if (!t->fatal_)
                t->fatal_ = std::current_exception();
        }
        // Read after DoTerminate, so an OnTerminate handler can still change it.
        const bool freeIt = t->freeOnTerminate_;
        {
            // the lock also waits for Start to finish storing the thread handle
            std::lock_guard<std::mutex> lock(t->d_->m);
            // Destroying a joinable std::thread ends the program, so the handle is detached before
            // the object deletes itself.
            if (freeIt)
                t->d_->thread.detach();
            t->d_->finished = true;
        }
        t->d_->finishedCv.notify_all();
        if (freeIt)
            delete t;
    }
};

TThread::TThread(bool createSuspended) : d_(std::make_unique<Impl>())
{
    if (createSuspended)
        return;
    // Execute must not run before the derived constructor has finished: start from the main thread's
    // next round of queued calls, or from the first WaitFor, whichever comes first.
    d_->pendingStart = true;
    auto r = std::make_shared<SyncRequest>();
    std::shared_ptr<std::atomic<bool>> alive = d_->alive;
    // alive is tested first because d_ is gone once the object is destroyed. The exchange lets
    // only one of the competing starts proceed.
    r->method = [this, alive] {
        if (alive->load() && d_->pendingStart.exchange(false))
            Start();
    };
    Post(r);
}

TThread::~TThread()
{
    d_->alive->store(false);
    d_->pendingStart = false;
    if (d_->started && !d_->finished) {
        Terminate();
        WaitFor();
    }
    // Joins a finished thread that nobody waited for; a thread cannot join itself.
    if (d_->thread.joinable() && d_->thread.get_id() != std::this_thread::get_id())
        d_->thread.join();
}

void TThread::Start()
{
    d_->pendingStart = false;
    // started is never reset, so a thread object runs at most once, even after it has finished.
    if (d_->started.exchange(true))
        throw EThread(QStringLiteral("Cannot call Start on a running or suspended thread"));
    std::lock_guard<std::mutex> lock(d_->m);
    d_->thread = std::thread(&ThreadRunner::Run, this);
}

void TThread::Terminate() { d_->terminated = true; }
bool TThread::Terminated() const { return d_->terminated; }
bool TThread::Finished() const { return d_->finished; }
bool TThread::Started() const { return d_->started; }

// Matches GetCurrentThreadId called inside the running thread. After a join or detach the handle
// no longer names a thread, and the value changes.
uint64_t TThread::ThreadID() const
{
    return uint64_t(std::hash<std::thread::id>()(d_->thread.get_id()));
}

Exception* TThread::FatalException() const
{
    if (!fatal_)
        return nullptr;
    try {
        std::rethrow_exception(fatal_);
    } catch (Exception& e) {
        return &e; // lives as long as fatal_ holds it
    } catch (...) {
        return nullptr;
    }
}

int TThread::WaitFor()
{
    // Starts a thread whose queued start has not been served yet; a thread that was never started
    // returns at once below.
    if (d_->pendingStart.exchange(false))
        Start();
    if (!d_->started)
        return returnValue_;
    if (d_->thread.get_id() == std::this_thread::get_id())
        throw EThread(QStringLiteral("Cannot wait for a thread from itself"));
    if (IsMainThread()) {
        // keep serving the calls the thread hands to us, or it could never finish
        while (!d_->finished)
            CheckSynchronize(5);
    } else {
        std::unique_lock<std::mutex> lock(d_->m);
        d_->finishedCv.wait(lock, [this] { return d_->finished.load(); });
    }
    if (d_->thread.joinable())
        d_->thread.join();
    return returnValue_;
}

void TThread::DoTerminate()
{
    // The worker blocks until the handler returns, and finished is set only afterwards, so a
    // handler must not call WaitFor on its own thread.
    if (OnTerminate)
        Synchronize(this, [this] { OnTerminate(this); });
}

bool TThread::IsMainThread() { return std::this_thread::get_id() == g_mainThread; }

void TThread::Synchronize(TThread*, const TThreadMethod& method)
{
    // Waiting here would block the very thread that has to serve the request.
    if (IsMainThread()) {
        method();
        return;
    }
    auto r = std::make_shared<SyncRequest>();
    r->method = method;
    r->wait = true;
    Post(r);
    {
        std::unique_lock<std::mutex> lock(Sync().mutex);
        Sync().done.wait(lock, [&] { return r->done; });
    }
    if (r->error)
        std::rethrow_exception(r->error);
}

// On the main thread the method runs immediately, ahead of calls already queued by workers.
void TThread::Queue(TThread*, const TThreadMethod& method)
{
    if (IsMainThread()) {
        method();
        return;
    }
    auto r = std::make_shared<SyncRequest>();
    r->method = method;
    Post(r);
}

// ---------------------------------------------------------------------------------------------------------

struct TEvent::Impl
{
    std::mutex m;
    std::condition_variable cv;
    bool manual;
    bool signaled;
};

TEvent::TEvent(bool manualReset, bool initialState) : d_(std::make_unique<Impl>())
{
    d_->manual = manualReset;
    d_->signaled = initialState;
}

TEvent::~TEvent() = default;

void TEvent::SetEvent()
{
    {
        std::lock_guard<std::mutex> lock(d_->m);
        d_->signaled = true;
    }
    d_->cv.notify_all();
}

void TEvent::ResetEvent()
{
    std::lock_guard<std::mutex> lock(d_->m);
    d_->signaled = false;
}

TWaitResult TEvent::WaitFor(uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(d_->m);
    const auto ready = [this] { return d_->signaled; };
    if (timeoutMs == INFINITE)
        d_->cv.wait(lock, ready);
    else if (!d_->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
        return wrTimeout;
    // With auto-reset, the first waiter to get the lock clears the flag, so others woken by the
    // same SetEvent go on waiting.
    if (!d_->manual)
        d_->signaled = false;
    return wrSignaled;
}

void Sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The clock's starting point is unspecified, so only differences between two readings have
// meaning.
uint64_t GetTickCount64()
{
    return uint64_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

uint64_t GetCurrentThreadId() { return uint64_t(std::hash<std::thread::id>()(std::this_thread::get_id())); }
