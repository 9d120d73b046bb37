#pragma once
// Account codes and symbols: the main chart from the constants holder's monthly cache, the secondary and
// tertiary charts from the server.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TKConst;

// The account's symbol; empty when the working month's chart does not hold it (null holder: the session's).
String GetSimbolCont(int64_t CodCont, TKConst *aKConst = nullptr);
// The account with that symbol in chart Plan (0 main, exact spelling; 1 secondary, 2 tertiary, case ignored);
// -1 when there is none.
int64_t GetCodContBySimbol(const String &Simbol, uint8_t Plan = 0, TKConst *aKConst = nullptr);
