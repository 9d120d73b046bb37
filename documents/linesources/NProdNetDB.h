#pragma once
// The net-production recompute marker: a saved document that touched a production-order line tells the server
// that the line's net production of a month must be computed again.

#include <cstdint>

// Kind 0: a material line of the production order; 1: a labour-operation line. Server errors reach the caller.
void SetDirtyProdNet1(int64_t CodCmdProdMat, int32_t An, int32_t Luna, int32_t Tip = 0);
