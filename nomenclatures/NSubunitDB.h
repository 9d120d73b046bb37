#pragma once
// Facts about a subunit.

#include <cstdint>

// The first management unit of the subunit marked as its master; 0 when none.
int32_t GetGMaster(int64_t CodSubunit);
