#pragma once
// Text helpers of the cash-register and fiscal-printer drivers, also used for the fixed-width figures of
// other panels.

#include "platform/rtl/Strings.h"

// Text left-padded with Caracter up to Lungime characters; a longer text comes back unchanged.
String Fill(const String &Text, int Lungime, QChar Caracter);
