// The registry of numbered locks.
#include "framework/data/QlvDBNonBlockingSQLComps.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{

// Freed numbers wait in a queue: 1 is deleted before 0, so the next two calls of Add give 1 and
// then 0, and with the queue empty a new number, 3, follows.
TEST(LocksBucket, FreedNumbersComeBackOldestFirst)
{
    TLocksBucket b;
    EXPECT_EQ(b.Add(), 0);
    EXPECT_EQ(b.Add(), 1);
    EXPECT_EQ(b.Add(), 2);
    b.Del(1);
    b.Del(0);
    EXPECT_EQ(b.Get(1), nullptr);
    EXPECT_EQ(b.Add(), 1);
    EXPECT_EQ(b.Add(), 0);
    EXPECT_EQ(b.Add(), 3);
    EXPECT_NE(b.Get(2), nullptr);
}

TEST(LocksBucket, UnknownNumbersChangeNothing)
{
    TLocksBucket b;
    b.Del(7); // not registered: must not be queued for reuse
    EXPECT_EQ(b.Get(7), nullptr);
    EXPECT_EQ(b.Add(), 0);
    EXPECT_EQ(b.Add(), 1);
}

TEST(LocksBucket, LocksAreReentrantAndSharedAcrossThreads)
{
    ASSERT_NE(OrphanLocks, nullptr);
    const int code = OrphanLocks->Add();
    TCriticalSection *cs = OrphanLocks->Get(code);
    ASSERT_NE(cs, nullptr);
    // The same thread enters twice without blocking itself; each Enter needs its own Leave.
    cs->Enter();
    cs->Enter();
    cs->Leave();
    cs->Leave();

    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i)
            {
                // counter is a plain int, so the total of 4 x 1000 holds because the increments
                // run under the one lock found by its number.
                TCriticalSectionGuard g(*OrphanLocks->Get(code));
                ++counter;
            }
        });
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(counter, 4000);
    OrphanLocks->Del(code);
}

} // namespace
