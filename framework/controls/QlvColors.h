#pragma once
// Entry points of the framework's colour chooser.

#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"

class TESelColor;
extern TESelColor* ESelColor;

// Opens the chooser preset with a colour; the chosen colour on OK, the given one otherwise (also while a
// chooser is already open).
TColor QlvChooseColor(TColor Color, const String& Title);
// What controls call on a right mouse release: the colour unchanged while colour choosing is off.
TColor QlvChooseColorCtrl(TColor Color);
