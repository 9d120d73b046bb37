#pragma once
// Total lines of a statement: their value in one column from the rows they name (recursively through other
// total lines), the numbers written into the rewritten expressions, and the test that empties circular totals
// when a definition is loaded for computation.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sitfin
{
// A value as the evaluator's text: up to 15 significant digits, "." as decimal point, never an exponent.
String NumarText(double Valoare);
// "," becomes "." and the sign pairs "--", "-+", "+-" are merged, in this order.
String NormalizeazaSemne(const String &Expresie);

// One line of the statement as the totals see it in the current column.
struct TRandTotal
{
    bool EsteTotal = false;
    String Corelatie; // the expression of a total line
    double Valoare = 0; // the cell of any other line (an empty cell counts 0)
};
// The line with that row number, none when the statement has no such row.
using TCautaRand = std::function<std::optional<TRandTotal>(int64_t Rnd)>;

// The value of a total expression; Expresie becomes the text handed to the evaluator. A row that names no line
// leaves its place empty; a failed evaluation, or an operand that is no whole number, gives 0. A total reached
// again while it is being computed counts 0, so a circular definition cannot run away.
double GetTotal(String &Expresie, const TCautaRand &Cauta);

struct TLinieDef
{
    int64_t Rnd = 0;
    int32_t Total = 0;
    String Corelatie;
};
struct TTotalCircular
{
    int64_t Rnd;
    String Corelatie; // as it was stored
};
// Tests the total lines in row order and empties each circular one at once (so a later total that named it is
// no longer circular); bracketed constants and pieces that are no whole number are skipped.
std::vector<TTotalCircular> GolesteTotaluriCirculare(std::vector<TLinieDef> &Linii);
// The warning listing them.
String MesajTotaluriCirculare(const std::vector<TTotalCircular> &Circulare);
} // namespace sitfin
