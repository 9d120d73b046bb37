#pragma once
// The nodes of an analysis project an expertise line is distributed over.

#include "platform/rtl/Strings.h"

#include <cstdint>

// A node's name: its descriptor value, the project's name for the root.
String GetDenNod(int64_t Cod);
