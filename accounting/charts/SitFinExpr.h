#pragma once
// The accounting expressions of statement lines, totals and correlations: one tokeniser and one set of
// recognisers for the definition module, its editor and the computation window.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace sitfin
{
// One of the six operator characters ( ) * + - /.
bool EsteOperator(QChar Txt);
// Operators one by one and the maximal runs between them, in order; joined they give back the text.
std::vector<String> Tokeni(const String &Expresie);
// Ends in D, d, C or c.
bool EsteCont(const String &Txt);
// The account symbol of an account operand: the operand without its first and its last two characters.
String SimbolCont(const String &Operand);
// [F.<code>R.<row>C.<column>], the three pieces read in the order they stand.
bool EsteIndicator(const String &Txt);
bool CitesteIndicator(const String &Txt, int64_t &CodF, int64_t &Rnd, int64_t &Col);
// A lone side letter becomes "???" and the letter; everything else stays as written.
String GetExpresieProcesata(const String &FExpresie);
// The operands of a total, row or column expression: operators become separators, empty pieces dropped,
// each piece trimmed (a piece of spaces stays as an empty operand).
std::vector<String> Operanzi(const String &Expresie);
// The display form of a line's expression: each account operand becomes its chart's accounts, each followed
// by the side letter, joined by "+" in parentheses ("()" when the symbol names none).
String Transforma(const String &Expresie, const std::function<std::vector<String>(const String &Simbol)> &Conturi);
// The row numbers of a total or row expression after the line with row R was deleted (rows above R move down
// by one) or inserted (rows from R move up by one); bracketed constants, R itself on a delete and operands that
// are not whole numbers stay as written.
String RenumeroteazaRanduri(const String &Expresie, int64_t R, bool Stergere);
// Leading zeros of a row or column expression and of each number after an operator dropped; "0" gives "".
String NormalizareExpresie(const String &Text);
} // namespace sitfin
