#pragma once
// Threads whose work is handed to the main thread with Synchronize/Queue, and locks.
// The main thread serves those calls from its Qt event loop (when a QCoreApplication exists), from
// TThread::WaitFor, and from CheckSynchronize.

#include "platform/rtl/Classes.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

using TThreadMethod = std::function<void()>;
enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

class TThread : public TObject
{
public:
    // Not suspended: Execute starts once the main thread serves queued calls (event loop, CheckSynchronize,
    // WaitFor) or at Start(), never before the derived class is fully built.
    explicit TThread(bool createSuspended = true);
    // Terminates and waits when still running. A class whose Execute may still run must WaitFor in its own
    // destructor: by the time this one runs, the derived part is gone.
    ~TThread() override;
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Start();               // EThread "Cannot call Start on a running or suspended thread"
    void Terminate();           // sets Terminated; Execute checks it
    // Waits for Execute to end; on the main thread it serves Synchronize calls meanwhile. Returns ReturnValue.
    int WaitFor();
    bool Terminated() const;
    bool Finished() const;
    bool Started() const;
    int ReturnValue() const { return returnValue_; }
    void SetReturnValue(int v) { returnValue_ = v; }
    bool FreeOnTerminate() const { return freeOnTerminate_; }
    void SetFreeOnTerminate(bool v) { freeOnTerminate_ = v; }
    TThreadPriority Priority() const { return priority_; }
    void SetPriority(TThreadPriority p) { priority_ = p; }
    uint64_t ThreadID() const;
    // The exception that ended Execute, kept for the caller (null when none); the pointer form rethrows
    // it with its class.
    Exception* FatalException() const;
    std::exception_ptr FatalExceptionPtr() const { return fatal_; }

    // Runs on the main thread when the event loop or the waiting main thread gets to it.
    TNotifyEvent OnTerminate;

    // From any thread: the call runs on the main thread; Synchronize waits for it and passes its exception
    // back, Queue does not wait. Called on the main thread, both run at once.
    static void Synchronize(TThread* thread, const TThreadMethod& method);
    static void Queue(TThread* thread, const TThreadMethod& method);
    static bool IsMainThread();

protected:
    virtual void Execute() = 0;
    virtual void DoTerminate();
    void Synchronize(const TThreadMethod& method) { Synchronize(this, method); }
    void Queue(const TThreadMethod& method) { Queue(this, method); }

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    std::exception_ptr fatal_;
    int returnValue_ = 0;
    bool freeOnTerminate_ = false;
    TThreadPriority priority_ = tpNormal;
    friend struct ThreadRunner;
};

// Serves pending Synchronize/Queue calls on the main thread, waiting up to timeoutMs for one. True when any ran.
bool CheckSynchronize(int timeoutMs = 0);

// Re-entrant, like the critical sections the system's code was written for.
class TCriticalSection : public TObject
{
public:
    void Enter() { m_.lock(); }
    void Leave() { m_.unlock(); }
    void Acquire() { m_.lock(); }
    void Release() { m_.unlock(); }
    bool TryEnter() { return m_.try_lock(); }

private:
    std::recursive_mutex m_;
};

// Holds a critical section for a scope, also when an exception leaves it.
class TCriticalSectionGuard
{
public:
    explicit TCriticalSectionGuard(TCriticalSection& cs) : cs_(cs) { cs_.Enter(); }
    ~TCriticalSectionGuard() { cs_.Leave(); }
    TCriticalSectionGuard(const TCriticalSectionGuard&) = delete;
    TCriticalSectionGuard& operator=(const TCriticalSectionGuard&) = delete;

private:
    TCriticalSection& cs_;
};

enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };
constexpr uint32_t INFINITE = 0xFFFFFFFF;

class TEvent : public TObject
{
public:
    explicit TEvent(bool manualReset = true, bool initialState = false);
    ~TEvent() override;
    void SetEvent();
    void ResetEvent();
    TWaitResult WaitFor(uint32_t timeoutMs = INFINITE);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

void Sleep(uint32_t ms);
// Milliseconds of the steady clock. GetTickCount itself is platform/vcl's, which follows the test clock.
uint64_t GetTickCount64();
uint64_t GetCurrentThreadId();
