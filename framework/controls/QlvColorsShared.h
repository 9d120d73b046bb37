#pragma once
// Colour arithmetic shared by the painted controls.

#include "platform/vcl/Graphics.h"

// Colour choosing by right click is off while set (the normal state).
extern bool SkipColors;
// Darkened by one Steps-th of each component, or lightened towards white by the same share.
TColor GetDarker(TColor Colour, int Steps);
TColor GetLighter(TColor Colour, int Steps);
