#pragma once
// A thread-safe registry of numbered locks; numbers of deleted locks are handed out again, oldest first.

#include "platform/rtl/Threads.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

class TLocksBucket
{
public:
    TLocksBucket();
    ~TLocksBucket();
    TLocksBucket(const TLocksBucket &) = delete;
    TLocksBucket &operator=(const TLocksBucket &) = delete;

    int32_t Add();
    // nullptr when there is no lock of that number. The caller must not Del a lock that a thread holds.
    TCriticalSection *Get(int32_t Code);
    void Del(int32_t Code);

private:
    TCriticalSection FLockBucketCS;
    std::map<int32_t, std::unique_ptr<TCriticalSection>> FLocks;
    std::deque<int32_t> FRemoved;
    int32_t FMaxCode = 0;
};

// The process-wide registry.
extern TLocksBucket *OrphanLocks;
