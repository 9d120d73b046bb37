/*
 * Keeps critical sections in a map under small numbers, with one lock guarding the map, the queue
 * of freed numbers and the counter. After three calls of Add give 0, 1 and 2, Del(1) followed by
 * Del(0) makes the next three calls give 1, 0 and 3.
 */
#include "framework/data/QlvDBNonBlockingSQLComps.h"

TLocksBucket::TLocksBucket() = default;

TLocksBucket::~TLocksBucket()
{
    TCriticalSectionGuard guard(FLockBucketCS);
    FLocks.clear();
    FRemoved.clear();
}

int32_t TLocksBucket::Add()
{
    TCriticalSectionGuard guard(FLockBucketCS);
    int32_t code;
    if (!FRemoved.empty())
    {
        code = FRemoved.front();
        FRemoved.pop_front();
    }
    else
        code = FMaxCode++;
    FLocks[code] = std::make_unique<TCriticalSection>();
    return code;
}

TCriticalSection *TLocksBucket::Get(int32_t Code)
{
    TCriticalSectionGuard guard(FLockBucketCS);
    const auto it = FLocks.find(Code);
    return it == FLocks.end() ? nullptr : it->second.get();
}

void TLocksBucket::Del(int32_t Code)
{
    TCriticalSectionGuard guard(FLockBucketCS);
    const auto it = FLocks.find(Code);
    // An unknown number leaves before the queue is touched, so a repeated Del cannot queue a
    // number twice and let two locks share it.
    if (it == FLocks.end())
        return;
    FLocks.erase(it);
    FRemoved.push_back(Code);
}

namespace
{
struct TOrphanLocksHolder
{
    TOrphanLocksHolder() { OrphanLocks = new TLocksBucket(); }
    ~TOrphanLocksHolder()
    {
        delete OrphanLocks;
        OrphanLocks = nullptr;
    }
};
} // namespace

TLocksBucket *OrphanLocks = nullptr;
static TOrphanLocksHolder orphanLocksHolder;
