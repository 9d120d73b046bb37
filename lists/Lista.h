#pragma once
// The list engine's program-wide constants.

#include <cstdint>

// A dashboard's list id is -(BazaDash + its code), apart from every list's own id.
inline constexpr int32_t BazaDash = 100000;
