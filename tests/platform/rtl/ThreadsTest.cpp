// Work handed to the main thread, the waiting main thread serving it, and the exception hook.
#include "Printing.h"
#include "platform/rtl/Hooks.h"
#include "platform/rtl/Threads.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class TWorker : public TThread
{
public:
    // Created suspended, because Body is assigned after construction and Execute calls it as soon
    // as the thread runs.
    TWorker() : TThread(true) {}
    // The wait has to happen in this destructor: Body is destroyed before the base destructor
    // runs, and Execute may still be inside it.
    ~TWorker() override { WaitFor(); }
    std::function<void(TWorker&)> Body;
    using TThread::Queue;
    using TThread::Synchronize;

protected:
    void Execute() override { Body(*this); }
};

}

TEST(Threads, WaitForServesSynchronizeOnTheMainThread)
{
    ASSERT_TRUE(TThread::IsMainThread());
    std::vector<int> order;
    std::thread::id ranOn;
    TWorker w;
    // The shared vector needs no lock. Synchronize holds the worker until the main thread has run
    // the closure, so the pushes cannot overlap, and the test reads the vector only after WaitFor.
    w.Body = [&](TWorker& self) {
        order.push_back(1);
        self.Synchronize([&] {
            ranOn = std::this_thread::get_id();
            order.push_back(2);
        });
        order.push_back(3);
        self.SetReturnValue(7);
    };
    bool terminated = false;
    w.OnTerminate = [&](TObject* sender) {
        EXPECT_TRUE(TThread::IsMainThread());
        EXPECT_EQ(sender, &w);
        terminated = true;
    };
    w.Start();
    // No event loop runs here, so WaitFor itself has to run the synchronized closure. If it only
    // blocked, the worker would wait for the main thread and the main thread for the worker.
    EXPECT_EQ(w.WaitFor(), 7);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(terminated);
    EXPECT_TRUE(w.Finished());
    // A thread object runs once; starting it again after it has finished raises.
    EXPECT_THROW(w.Start(), EThread);
}

TEST(Threads, ExceptionsKeepTheirClassAcrossThreads)
{
    TWorker w;
    bool syncErrorSeen = false;
    w.Body = [&](TWorker& self) {
        // An exception thrown by the closure on the main thread comes back out of Synchronize in
        // the worker with its class intact, so a typed catch works there.
        try {
            self.Synchronize([] { throw EConvertError("from main"); });
        } catch (const EConvertError& e) {
            syncErrorSeen = e.Message() == "from main";
        }
        // This one escapes Execute. The thread object keeps it for FatalException, and WaitFor
        // returns normally instead of throwing it.
        throw EDatabaseError("NetUpdateRecord error");
    };
    w.Start();
    w.WaitFor();
    EXPECT_TRUE(syncErrorSeen);
    ASSERT_NE(w.FatalException(), nullptr);
    EXPECT_EQ(w.FatalException()->Message(), "NetUpdateRecord error");
    // FatalException gives access to the message, while rethrowing the stored pointer shows that
    // the derived class was kept and not cut down to the base.
    EXPECT_THROW(std::rethrow_exception(w.FatalExceptionPtr()), EDatabaseError);
}

TEST(Threads, TheEventLoopServesQueueAndSynchronize)
{
    int argc = 1;
    char name[] = "rtl_unit";
    char* argv[] = {name, nullptr};
    // QCoreApplication keeps references to argc and argv, so both are declared first and outlive
    // it.
    QCoreApplication app(argc, argv);
    std::atomic<int> served{0};
    TWorker w;
    w.Body = [&](TWorker& self) {
        self.Synchronize([&] { ++served; });
        // Synchronize has returned by now, so the counter is already 1. Queue does not wait; its
        // closure runs inside the event loop, so quit ends a loop that is running and exec returns
        // 0, not the timer's 1.
        self.Queue([&] {
            ++served;
            QCoreApplication::quit();
        });
    };
    w.Start();
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(1); }); // a stuck loop fails, not hangs
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(served.load(), 2);
    w.WaitFor();
}

namespace {
class TSelfFreeing : public TThread
{
public:
    // The counter goes up here and down in the destructor, so the test can see the deletion
    // without touching the object.
    explicit TSelfFreeing(std::atomic<int>& alive) : TThread(true), alive_(alive) { ++alive_; }
    ~TSelfFreeing() override { --alive_; }

protected:
    void Execute() override {}

private:
    std::atomic<int>& alive_;
};
}

TEST(Threads, FreeOnTerminateDeletesTheThreadObject)
{
    std::atomic<int> alive{0};
    auto* t = new TSelfFreeing(alive);
    // Must be set before Start. Once started, the thread may delete the object at any moment, so
    // the test does not use t again.
    t->SetFreeOnTerminate(true);
    t->Start();
    // Polls for at most 500 times 10 ms, about five seconds, and leaves as soon as the destructor
    // has run.
    for (int i = 0; i < 500 && alive.load() != 0; ++i)
        Sleep(10);
    EXPECT_EQ(alive.load(), 0);
}

namespace {
// Starts itself; its members must be built before Execute reads them.
class TAutoStarted : public TThread
{
public:
    // The base constructor runs before Values and Sum are initialised. The start is therefore
    // queued for the main thread and not made at once.
    TAutoStarted() : TThread(false) {}
    // Keeps Values and Sum alive until Execute is done with them.
    ~TAutoStarted() override { WaitFor(); }
    std::vector<int> Values{1, 2, 3};
    int Sum = 0;

protected:
    void Execute() override
    {
        for (int v : Values)
            Sum += v;
    }
};
}

TEST(Threads, AutoStartWaitsForTheDerivedConstructor)
{
    TAutoStarted a;
    EXPECT_FALSE(a.Started());
    CheckSynchronize(0); // the queued start
    a.WaitFor();
    EXPECT_EQ(a.Sum, 6);
    TAutoStarted b;
    b.WaitFor(); // starts it when nothing served the queue yet
    EXPECT_EQ(b.Sum, 6);
    CheckSynchronize(0); // the stale queued start does nothing
}

TEST(Threads, CriticalSectionIsReentrantAndReleasedOnError)
{
    TCriticalSection cs;
    cs.Enter();
    cs.Enter(); // the same thread may enter again
    cs.Leave();
    cs.Leave();
    try {
        TCriticalSectionGuard g(cs);
        throw Exception("x");
    } catch (const Exception&) {
    }
    std::atomic<bool> got{false};
    // The check needs a second thread: this one could enter again even if the guard had failed to
    // leave during unwinding.
    std::thread t([&] {
        got = cs.TryEnter();
        if (got)
            cs.Leave();
    });
    t.join();
    EXPECT_TRUE(got);

    TEvent ev(false, false);
    EXPECT_EQ(ev.WaitFor(1), wrTimeout);
    std::thread setter([&] { ev.SetEvent(); });
    // The order of the two threads does not matter. A signal set before the wait begins stays
    // until a wait consumes it.
    EXPECT_EQ(ev.WaitFor(5000), wrSignaled);
    setter.join();
    EXPECT_EQ(ev.WaitFor(1), wrTimeout); // auto-reset
}

TEST(Hooks, AbortIsSilentOtherExceptionsReachTheHandler)
{
    std::vector<String> seen;
    platform::SetApplicationExceptionHandler([&](TObject*, Exception& e) { seen.push_back(e.ClassName() + ":" + e.Message()); });
    // RunGuarded returns false for Abort as for other exceptions; the difference is that Abort
    // adds nothing to seen.
    EXPECT_FALSE(platform::RunGuarded(nullptr, [] { Abort(); }));
    EXPECT_FALSE(platform::RunGuarded(nullptr, [] { throw EDatabaseError("Record Locked"); }));
    // The handler takes an Exception, so a standard exception reaches it as a plain Exception
    // carrying the same text.
    EXPECT_FALSE(platform::RunGuarded(nullptr, [] { throw std::runtime_error("plain"); }));
    EXPECT_TRUE(platform::RunGuarded(nullptr, [] {}));
    // The handler refers to a local vector and must be removed before the test returns; the same
    // holds for the cursor handler and depth below.
    platform::SetApplicationExceptionHandler(nullptr);
    EXPECT_EQ(seen, (std::vector<String>{"EDatabaseError:Record Locked", "Exception:plain"}));

    int depth = 0;
    // Called with true for the first cursor and with false when the last one goes. A call for each
    // nested cursor would make depth 2.
    platform::SetWaitCursorHandler([&](bool busy) { depth += busy ? 1 : -1; });
    {
        platform::WaitCursor outer;
        platform::WaitCursor inner; // nested users show it once
        EXPECT_EQ(depth, 1);
    }
    EXPECT_EQ(depth, 0);
    platform::SetWaitCursorHandler(nullptr);
}
