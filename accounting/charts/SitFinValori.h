#pragma once
// What one account adds to a statement cell: the balance table and the amount fields each column type reads,
// by accounting kind, side and line kind, and which cells a line kind computes with which rate.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

namespace sitfin
{
// The balances a window loads: the period's, the previous year's, and for IFRS statements the first (I) and
// last (F) month of the current and previous (P) period, in currency and in lei.
enum class TBalanta
{
    Balanta,
    Prec,
    I,
    ILei,
    F,
    FLei,
    IP,
    IPLei,
    FP,
    FPLei
};

// One amount field of the account in a balance table; an account without a row there reads 0.
using TCitesteCamp = std::function<double(TBalanta Bal, const char *Camp)>;

// The computed column types: 3 to 7, 9 to 32 and 35.
bool EsteTipCalculat(int32_t TipCol);
// Lines of kind 0 and 3 are computed in every computed column, kinds 4 and 5 only in the IFRS types 9 to 32.
bool SeCalculeaza(int32_t TipCol, int32_t TipLinie);
// The side after the column's setting: Conta 1 debit, 2 credit, anything else as written.
QChar Latura(QChar Scris, int32_t Conta);
// The table an IFRS type reads for its family.
TBalanta BalantaCitita(TBalanta Familie, int32_t TipLinie, bool OnlyBal);
// The account's value in a cell; TipConta 1 is group accounting (one signed field).
double ValoareCont(int32_t TipCol, int32_t TipConta, QChar Latura, int32_t TipLinie, bool OnlyBal,
                   const TCitesteCamp &Citeste);

struct TCursuri
{
    double Med = 1, Max = 1, MedP = 1, MaxP = 1;
};
// What a kind-4 (average rate) or kind-5 (final rate) line is divided by; 1 for any other line.
double DivizorCurs(int32_t TipCol, int32_t TipLinie, const TCursuri &Cursuri);
} // namespace sitfin
