#include "framework/controls/QlvColorsShared.h"

bool SkipColors = true;

TColor GetDarker(TColor Colour, int Steps)
{
    const TColor c = ColorToRGB(Colour);
    if (Steps <= 0)
        return c;
    auto d = [Steps](int v) { return v - v / Steps; };
    return RGB(d(GetRValue(c)), d(GetGValue(c)), d(GetBValue(c)));
}

TColor GetLighter(TColor Colour, int Steps)
{
    const TColor c = ColorToRGB(Colour);
    if (Steps <= 0)
        return c;
    auto l = [Steps](int v) { return v + (255 - v) / Steps; };
    return RGB(l(GetRValue(c)), l(GetGValue(c)), l(GetBValue(c)));
}
