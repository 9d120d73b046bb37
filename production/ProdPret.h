#pragma once
// Production cost: how a production order's material line is classed.

#include "platform/rtl/DateTime.h"

#include <cstdint>

namespace ProdPret
{
// The kind of production-order material line CodCmdProdMat: 0 the product, 1 a material, 2 a residue; -1 when
// the line does not exist.
int32_t TipCodLinieStinsa(int64_t CodCmdProdMat);

// ---- the production cost of a hand-over
// TIPRETETA of the recipe of the order line of material line CodCmdProdMat; -1 when the line or its recipe is
// not found.
int32_t TipReteta(int64_t CodCmdProdMat);
// The quantity of the order line's product already handed over.
double GetCantPredatProdus(int64_t CodComanda1);
// The purchase value of the order line's consumption notes; the labour realised for it up to the date.
double GetValBonConsum(int64_t CodComanda1);
double GetValManReal(int64_t CodComanda1, TDateTime Data);
// The real unit price of a hand-over line from the order line's consumption (residues over the residues handed
// over, products over the products), with the recipe's indirect coefficient and labour at the date ("DD.MM.YYYY"),
// the labour itself raised by the coefficient when ManCuCoef.
double GetPretProductieReal(int64_t Linie, int64_t CodComanda1, int64_t Reteta, double CantAcum, double RezAcum,
                            const String &Data, bool ManCuCoef);
// The same from the order's total consumption: spread over the ordered quantity, the supplements over the quantity
// handed over now once the order is complete.
double GetPretProdRealConsTot(int64_t Linie, int64_t CodComanda1, int64_t Reteta, double CantAcum,
                              const String &Data);
// The same with the net labour of unfinished production.
double GetPretProductieManNet(int64_t Linie, int64_t CodComanda1, int64_t Reteta, double CantAcum, double RezAcum,
                              const String &Data);
// A price with the recipe's indirect coefficient by "TipCoefIndirecte": 1 multiplied by 1 + the coefficient, 3
// the coefficient added, otherwise as it is.
double CuCoefIndirect(double Pret, double CoefIndirecte);
} // namespace ProdPret
