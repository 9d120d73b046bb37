#pragma once
// Production cost: the unit price of what a production order line hands over (its product or a residue), from
// the value consumed on the order line, its labour or its recipe's, the quantities already handed over and the
// recipe's indirect-cost coefficient. Every value comes from the server; nothing is kept between calls.

#include "platform/rtl/Strings.h"

#include <cstdint>

namespace ProdPret
{
// TIP of the production line CodCmdProdMat (0 the product, 2 a residue, other values materials); -1 when there
// is none.
int32_t TipCodLinieStinsa(int64_t CodCmdProdMat);
// TIPRETETA of the recipe of the production line's order line; -1 when the line or its recipe is not found.
int32_t TipReteta(int64_t CodCmdProdMat);

// ---- the server's values of an order line
// The value of the materials consumed on the order line, with its supplements (CuSupliment 1) or only the
// recipe's materials (0).
double GetValConsumProdus(int64_t CodComanda1, int32_t CuSupliment);
// The purchase value of the order line's consumption notes.
double GetValBonConsum(int64_t CodComanda1, bool Nefolosit = false);
// The net labour of the order line; the labour realised for it up to oData ("DD.MM.YYYY").
double GetValManNet(int64_t CodComanda1);
double GetValManReal(int64_t CodComanda1, const String &oData);
// The quantity of the order line's product already handed over.
double GetCantPredatProdus(int64_t CodComanda1);
// The quantity the residue prices divide by, for the code given (its caller passes the order line).
double GetCantPredatReziduu(int64_t CodCmdProdMat);
// The residues already handed over on the order line of production line CodCmdProdMat.
double GetTotalPredariReziduu(int64_t CodCmdProdMat);

// ---- unit prices of a hand-over; CantCur is the quantity the document being built hands over, Total its
// residues of the same order line, sDataRef the document date ("DD.MM.YYYY")
// From the consumption and the order line's net labour, with the recipe's coefficient.
double GetPretProductieManNet(int64_t CodLinieStinsa, int64_t CodComanda1, int64_t CodReteta, double CantCur,
                              double Total, const String &sDataRef);
// From the consumption, with the recipe's coefficient and labour (itself raised by the coefficient when
// ManCoef).
double GetPretProductieReal(int64_t CodLinieStinsa, int64_t CodComanda1, int64_t CodReteta, double CantCur,
                            double Total, const String &sDataRef, bool ManCoef);
// From the consumption without supplements spread over the ordered quantity; the supplements fall on the
// hand-over that completes the order line.
double GetPretProdRealConsTot(int64_t CodLinieStinsa, int64_t CodComanda1, int64_t CodReteta, double CantCur,
                              const String &sDataRef);

// A price with the recipe's indirect coefficient by "TipCoefIndirecte": 1 multiplied by 1 + the coefficient, 3
// the coefficient added, otherwise as it is.
double CuCoefIndirect(double Pret, double CoefIndirecte);
} // namespace ProdPret
