// Copies of the sandbox's templates made ahead of the test processes, beside them (scripts/test.sh starts it): a
// test then takes a copy in a few milliseconds instead of making one, and hands it back for dropping instead of
// waiting for the drop. Ends with the process that started it.
#include "Sandbox.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main()
{
    const char *size = std::getenv("TARVOLIN_SCRATCH_POOL");
    if (!size || std::atoi(size) <= 0)
    {
        std::fprintf(stderr, "scratch_pool: TARVOLIN_SCRATCH_POOL gives how many copies to keep ready\n");
        return 2;
    }
    try
    {
        testsupport::RunScratchPool(std::atoi(size));
    }
    catch (const std::exception &e)
    {
        std::fprintf(stderr, "scratch_pool: %s\n", e.what());
        return 1;
    }
    return 0;
}
