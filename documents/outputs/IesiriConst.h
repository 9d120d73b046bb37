#pragma once
// The firm constants the output module reads quietly: one that does not exist reads 0 (or false).

#include "session/cContCon.h"

#include <cstdint>

namespace iesiri
{
inline int64_t Kc(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}
inline double KcF(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsFloat() : 0;
}
inline bool KcBool(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsBoolean() : false;
}
} // namespace iesiri
