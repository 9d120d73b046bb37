#pragma once
// Production cost: how a production order's material line is classed.

#include <cstdint>

namespace ProdPret
{
// The kind of production-order material line CodCmdProdMat: 0 the product, 1 a material, 2 a residue; -1 when
// the line does not exist.
int32_t TipCodLinieStinsa(int64_t CodCmdProdMat);
} // namespace ProdPret
