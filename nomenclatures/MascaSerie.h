#pragma once
// The serial-number mask editor: the constants editor and the job launcher edit masks through it.

#include "platform/rtl/Strings.h"

// Opens the mask editor on aMasca (kind aTip: 0 article serials, 1 view names, 2 material serials) and
// returns the edited mask on OK, aMasca unchanged otherwise.
String GetMascaSerie(const String &aMasca, int aTip);
