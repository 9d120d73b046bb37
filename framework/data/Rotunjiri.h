#pragma once
// The suite's rounding, the arithmetic of numeric cells and the filter language of grid columns.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TStrings;

// X rounded to a whole number, halves away from zero.
double Rumburak(double X);
// Rumburak of X nudged by 1e-10 away from zero.
double Rotunjit(double X);
// X rounded to Zecimale decimals, halves away from zero.
double QlvRound(double X, int Zecimale);
// X rounded up to Zecimale decimals (toward zero for negative values).
double QlvRoundSupl(double X, int Zecimale);
// X truncated toward zero after a nudge of 1e-10 away from zero.
int64_t Trunck(double X);
// R as text: "0" when whole, else "0.##########", with the process's format settings.
String SCGetStr(double R);
// The value of an arithmetic expression typed into a numeric cell; sets Err (never clears it) on any error.
double SCExpresie(String S, bool &Err, bool &AreOperand);

// A text a module sets to preset the next find-text search; the dialog takes it once and clears it.
extern String sLastFind;

// Interval delimiter of the filter language ("/" at start).
extern String Quelvar_Cond_Delimiter;

// The SQL condition for one column's filter text, and the caption of the filter label.
// DataType: 0 text, 1 number, 2 date, 3 logical. An "@" condition is accepted only when it is a plain
// condition over column names and literals (see IsSafeRawCondition).
String ConditieSQLFromFilter(const String &DisplayCol, const String &NumeCol, String SFiltr, int DataType,
                             String &FormattedFilter, TStrings *aPickList);
// Clears Key (sets it to character 0) when it may not be typed into a filter cell of that kind.
void CheckFilterKeyPress(int DataType, QChar &Key);

// True when Text is a condition built only from column names, literals, comparisons, arithmetic,
// AND/OR/NOT, LIKE, IN, BETWEEN, IS [NOT] NULL and balanced brackets (no statements, comments, sub-queries
// or function calls); Error receives the reason otherwise.
bool IsSafeRawCondition(const String &Text, String *Error = nullptr);
