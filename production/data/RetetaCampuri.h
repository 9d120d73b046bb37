#pragma once
// Reading and writing the recipe tables' columns by name (a missing column or a null reads as 0).

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

#include <cmath>
#include <cstdint>

namespace reteta
{
inline double Real(TDataSet *d, const char *c)
{
    TField *f = d->FindField(c);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

inline int64_t Cod(TDataSet *d, const char *c)
{
    TField *f = d->FindField(c);
    return f && !f->IsNull() ? static_cast<int64_t>(std::llround(f->AsFloat())) : 0;
}

inline bool InEditare(TDataSet *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

inline void PosteazaDacaEditeaza(TDataSet *d)
{
    if (d && d->Active() && InEditare(d))
        d->Post();
}
} // namespace reteta
