// One instance per name: across processes, freed by the kernel when the holder dies, and a failure to take
// the lock is an error, never "first instance".
#include "platform/os/SingleInstance.h"
#include "platform/rtl/Exceptions.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

using platform::SingleInstance;

namespace {
// Claims names through SingleInstance, first within one process, then among forked children, and
// checks who gets them and when they come free. Acquire reports through its Result argument and
// returns an object that holds the name while it lives; HoldSingleInstance answers with a plain
// bool. Pipes put parent and children in step. The process id in UniqueName keeps test runs going
// on at the same time apart, and forked children share the name because the parent builds it
// before the fork.
String UniqueName(const char* what) { return QStringLiteral("test-%1-%2").arg(what).arg(::getpid()); }
}

TEST(SingleInstance, SecondHolderInTheSameProcessIsRefusedUntilReleased)
{
    const String name = UniqueName("same");
    SingleInstance::Result r1, r2, r3;
    auto first = SingleInstance::Acquire(name, r1);
    EXPECT_EQ(r1, SingleInstance::Result::First);
    ASSERT_NE(first, nullptr);
    auto second = SingleInstance::Acquire(name, r2);
    EXPECT_EQ(r2, SingleInstance::Result::AlreadyRunning);
    EXPECT_EQ(second, nullptr);
    // Destroying the holder is what releases the name; the third claim relies on it.
    first.reset();
    auto third = SingleInstance::Acquire(name, r3);
    EXPECT_EQ(r3, SingleInstance::Result::First);
    // other names are independent
    SingleInstance::Result r4;
    auto other = SingleInstance::Acquire(UniqueName("other"), r4);
    EXPECT_EQ(r4, SingleInstance::Result::First);
}

TEST(SingleInstance, ProcessesCompetingForOneNameGetExactlyOneWinner)
{
    const String name = UniqueName("race");
    // Two gates: children wait on go until the parent writes, and on hold until the parent closes
    // it.
    int go[2], hold[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(hold), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < 6; ++i) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A read on hold ends when the last write end is closed, so each child must first drop
            // its own copies or it would keep itself waiting.
            char c;
            ::close(go[1]);
            ::close(hold[1]);
            (void)!::read(go[0], &c, 1); // start together
            int code = 3;
            try {
                SingleInstance::Result r;
                auto lock = SingleInstance::Acquire(name, r);
                // The exit code carries the outcome to the parent: 0 for the winner, 1 for a
                // refused child, 2 for an exception.
                code = r == SingleInstance::Result::First ? 0 : 1;
                (void)!::read(hold[0], &c, 1); // keep the lock until the parent has looked
            } catch (...) {
                // Nothing may escape from the child, or it would go on running the test program as
                // a second copy; _exit then skips the clean-up inherited from the parent.
                code = 2;
            }
            ::_exit(code);
        }
        children.push_back(pid);
    }
    ::close(go[0]);
    ::close(hold[0]);
    // One byte for each of the six children, as each reads a single byte.
    const char start[6] = {1, 1, 1, 1, 1, 1};
    ASSERT_EQ(::write(go[1], start, 6), 6);
    ::usleep(200 * 1000);
    // while a child holds it, the parent is refused too
    SingleInstance::Result mine;
    auto parentLock = SingleInstance::Acquire(name, mine);
    EXPECT_EQ(mine, SingleInstance::Result::AlreadyRunning);
    ::close(hold[1]); // let the children go
    ::close(go[1]);
    int winners = 0, losers = 0;
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that crashed has no exit code and would otherwise be missing from the counts.
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 0) ++winners;
        else if (WEXITSTATUS(status) == 1) ++losers;
    }
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(losers, 5);
}

TEST(SingleInstance, TheKernelFreesTheNameWhenTheHolderDies)
{
    const String name = UniqueName("killed");
    // The parent blocks on this pipe until the child has tried for the name, so the claim below
    // cannot come first.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SingleInstance::Result r;
        auto lock = SingleInstance::Acquire(name, r);
        const char c = r == SingleInstance::Result::First ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        for (;;)
            ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_FALSE(platform::HoldSingleInstance(name, false));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // SIGKILL lets no destructor run, so the name can come free only through the system. The
    // waitpid before this makes sure that the child is gone.
    EXPECT_TRUE(platform::HoldSingleInstance(name, true));
    EXPECT_FALSE(platform::HoldSingleInstance(name, true)); // kept by this process now
}

TEST(SingleInstance, AFailureToTakeTheLockIsAnErrorNotFirstInstance)
{
    // Starts as First, the value a caller would wrongly go by if a failure went unreported; the
    // exception is what prevents that.
    SingleInstance::Result r = SingleInstance::Result::First;
    const String tooLong(200, u'x');
    EXPECT_THROW(SingleInstance::Acquire(tooLong, r), EOSError);
    EXPECT_THROW(platform::HoldSingleInstance(tooLong, true), EOSError);
    // An empty name is refused as well, so programs that forgot to set one do not end up sharing
    // it.
    EXPECT_THROW(platform::HoldSingleInstance(String(), true), EOSError);
}
