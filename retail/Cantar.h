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
// Opens the weighing form for a document line; the weighed quantity, or Cant when nothing is weighed. Serii (when
// given) receives one line per weighed serial: its weight written with "." as separator, a tab, then its text.
double GetCantarFromDocument(TDataSet *Tbl1, TDataSet *Tbl2, int32_t TipDoc, int64_t CodLinie, int64_t CodDest,
                             int64_t CodObiect, const String &DenObiect, int Need, double Cant, double Paritate,
                             double CoefUM, TControl *Ancora, TStringList *Serii);
// The scale's reading in place of the form (a test gives it); unset: the form.
extern std::function<double(int64_t CodObiect, double Cant)> CitireCantar;
// The serials with their weights the scale read with it (a test gives them): each (text, weight) as above.
extern std::function<void(int64_t CodObiect, TStringList *Serii)> CitireSeriiCantar;
// The weight and text of one line of a serial list; false when the line holds no tab.
bool SerieCantarita(const String &Linie, String &Serie, double &Greutate);
