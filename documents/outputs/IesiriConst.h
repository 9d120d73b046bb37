#pragma once
// The firm constants the output module reads quietly: one that does not exist reads 0 (or false).

#include "session/cContCon.h"

#include <cstdint>

class TQlvDBDataViewInfo;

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
// The default grid columns of a view: "FIELD:Title;...", a leading "!" hides one.
void Coloane(TQlvDBDataViewInfo *v, const char *Lista);
} // namespace iesiri
