#pragma once
// What documents ask of the weighing: whether an article is weighed and its unit factor, and the quantity a scale
// gives a document line.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TControl;
class TDataSet;
class TStringList;

// True when the article's unit is a weighed one; Coef is the unit's factor (1 when it has none).
bool EsteObiectCantaribil(int64_t CodObiect, double &Coef);
// Opens the weighing form for a document line; the weighed quantity, or Cant when nothing is weighed.
double GetCantarFromDocument(TDataSet *Tbl1, TDataSet *Tbl2, int32_t TipDoc, int64_t CodLinie, int64_t CodDest,
                             int64_t CodObiect, const String &DenObiect, int Need, double Cant, double Paritate,
                             double CoefUM, TControl *Ancora, TStringList *Serii);
// The scale's reading in place of the form (a test gives it); unset: the form.
extern std::function<double(int64_t CodObiect, double Cant)> CitireCantar;
