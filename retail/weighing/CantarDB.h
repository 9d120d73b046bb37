#pragma once
// Whether a unit, an article or an article object is weighed: a unit of mass type, with its factor.

#include <cstdint>

// True when the unit is a mass unit; CoefUM always gets the unit's factor (0 when the unit is missing).
bool EsteUMCantaribila(int64_t CodUM, double &CoefUM);
// The article's unit through the firm's article cache (no unit when the article is not found).
bool EsteArticolCantaribil(int64_t CodArticol, double &CoefUM);
// The object's article.
bool EsteObiectCantaribil(int64_t CodObiect, double &CoefUM);
