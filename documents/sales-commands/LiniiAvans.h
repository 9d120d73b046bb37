#pragma once
// The advance lines of an invoice against an order: one service line per VAT rate of the order, on the firm's
// generic advance article of the rate.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;

namespace liniiavans
{
// A VAT rate as the constants name it ("19", "9").
String TextCota(double Procent);
// The constant naming the generic advance article of a rate written as text ("ArtFactAvans19"); empty for a rate
// without one.
String SimbolArticolAvans(const String &Cota);
// Appends to the invoice lines, unposted, the advance line of that article as the month's article cache describes
// it (one unit, no price: the user enters the advance); false, nothing appended, when the cache has no such article.
bool ScrieLinieAvans(TDataSet *Linii, int64_t CodObiect);
} // namespace liniiavans
