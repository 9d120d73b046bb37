#pragma once
// The need of an article a supplier order proposes from an offer line: its stock, what open orders still bring in
// and take out, its stock limits and the offer's minimum quantity.

#include "platform/rtl/Classes.h"

#include <cstdint>
#include <vector>

class TQlvSQLConnection;

namespace necesaroferta
{
// The figures of one article, in its stock unit.
struct TInfo
{
    double Stoc = 0, Min = 0, Max = 0;
    double ComC = 0, ComF = 0, ComSSursa = 0, ComSDestinatie = 0, ComG = 0, ComI = 0, ComIPlus = 0;
    // what is left once the orders are done: at firm level the subunit orders do not count
    double Sold(bool Firma) const;
    double Disponibil(bool Firma) const;
};

// The figures of article CodObiect at firm level or for subunit Subunit (D: the document's subunit), leaving out the
// open orders to the suppliers in Exceptati.
TInfo Citeste(int64_t CodObiect, bool Firma, int64_t Subunit, int64_t D, const std::vector<int64_t> &Exceptati,
              TQlvSQLConnection *c = nullptr);

// The quantity to take of a line under limit rule Limita (0 none, 1 minimum, 2 maximum, 3 maximum when at most the
// minimum) from balance Sold; then the offer's minimum: LimitaMinima 0 drops a quantity below it, 1 (or -1, none
// chosen) raises an offer line's (DinOferta) to it.
double Cantitate(int Limita, double Sold, double StocMin, double StocMax, double CantMin, bool DinOferta,
                 int LimitaMinima);
} // namespace necesaroferta
