#pragma once
// What the picking windows share around the reservations window: the scratch list that names the article it opens
// on, and the client-order reservations of one stock position.

#include <cstdint>

namespace stocrezervari
{
// The scratch list's article filter set to CodObiect, committed on its own so that the caller's open work is not.
void IncarcaObiectManevra(int64_t CodObiect);
// The sum of the rests of the client-order reservations of a stock position and serial line (0 when none).
double RezervatAltii(int64_t CodNirStoc, int64_t CodNirSer);
} // namespace stocrezervari
