#pragma once
// Small text parsing routines.

#include "platform/rtl/Strings.h"

// Cuts the marked text between StartMark and EndMark out of S; either marker may be empty.
String ExtractTxtFromBoundary(String &S, const String &StartMark, const String &EndMark);
// S without leading and trailing blanks and control characters.
String TrimLR(const String &S);
// nr in decimal, with car added in front until it is at least len characters long.
String ZString(int nr, int len, QChar car);
// s without any occurrence of c.
String ClearChar(QChar c, const String &s);
