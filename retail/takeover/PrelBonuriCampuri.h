#pragma once
// Field access the takeover's steps share: a code or an amount read as 0 when the field is missing or empty, a
// code as a value, and a row put into edit.

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

#include <cstdint>

namespace prelbonuri
{
inline int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

inline double Real(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

inline Variant Numar(int64_t v)
{
    return Variant(static_cast<long long>(v));
}

inline void InEditare(TDataSet *d)
{
    if (d->State() == dsBrowse)
        d->Edit();
}
} // namespace prelbonuri
