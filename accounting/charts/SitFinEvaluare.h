#pragma once
// One statement cell computed from its expression: account operands summed over their accounts, references to
// cells of stored statements computed from those statements' definitions, and the rewritten text evaluated by
// the server. The balances themselves are the caller's: it sums a symbol's accounts.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <set>
#include <tuple>

class TQlvSQLConnection;

namespace sitfin
{
// The sum over the accounts of a symbol of what each adds to the cell (see ValoareCont).
using TSumaSimbol = std::function<double(const String &Simbol, int32_t TipCol, int32_t TipConta, QChar Latura,
                                         int32_t TipLinie, bool OnlyBal)>;

class TEvaluator
{
public:
    TEvaluator(TQlvSQLConnection *Conexiune, TSumaSimbol SumaSimbol);

    // Expresie becomes the normalised text handed to the evaluator; 0 when the evaluation fails.
    double ExprProcesata(String &Expresie, int32_t TipCol, int32_t TipLinie, int32_t TipConta, int32_t Conta,
                         bool OnlyBal);
    // Cell (row Rnd, column identifier Col) of the stored statement CodSitFin. A cell reached again while it is
    // being computed (a statement naming its own cell, or two naming each other's) counts 0.
    double GetValFromRndCol(const String &Col, int64_t Rnd, int64_t CodSitFin);
    int64_t GetCodSitFinByCodF(const String &CodF);

private:
    TQlvSQLConnection *FConexiune;
    TSumaSimbol FSumaSimbol;
    std::set<std::tuple<int64_t, int64_t, String>> FInCalcul;
    String FCirculare;
};
} // namespace sitfin
