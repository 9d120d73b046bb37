#pragma once
// The source-line row written column by column, and the small pieces the order, parcel and value views share.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace selaviz
{
using TValoriRand = std::vector<std::pair<const char *, String>>;
// The 78 columns of the source-line row in their order, each given its expression (the last one given for a name) or
// else 0 (a number) or a blank (a text). Raises when a name is not a column of the row.
String Rand(const TValoriRand &Valori);
// Base followed by Alte, which win over it.
TValoriRand Cu(TValoriRand Baza, std::initializer_list<std::pair<const char *, String>> Alte);
// The columns an order line (C1, of order C, unit U1, article A and object O, month's tables) gives every order view.
TValoriRand ColoaneLinieComanda(const String &Rest);
// A unit's parity, 1 when missing or 0.
String Paritate(const String &Alias);
// The article's name, prefixed by its external (2) or internal (3) code.
String DenObiectPrefix(int64_t TipPrefix);
// A rest above 0 (or, with Semn "<>", not 0), or 0 on a line the document took as loaded:
// "((R > 0)OR(R = 0)AND(L IN( SELECT C FROM T)))".
String RestIntrat(const String &Rest, const String &Linie, const String &LinkInitial, const String &CampLink,
                  const char *Semn = ">");
} // namespace selaviz
