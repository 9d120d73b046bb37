// The build and the test runner work at all: a toolchain check that needs nothing outside the process.
#include <gtest/gtest.h>

#include <cstdint>

TEST(Toolchain, FixedWidthKeysHoldSixtyFourBits)
{
    const std::int64_t key = (std::int64_t{1} << 40) + 7;
    EXPECT_EQ(key >> 40, 1);
    EXPECT_EQ(sizeof(std::int64_t), 8u);
}
