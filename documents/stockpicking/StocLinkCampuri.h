#pragma once
// Reading a column of the picking window's tables by name; a column the table lacks reads 0.

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

#include <cstdint>

namespace stoclink
{
inline double Nr(TDataSet &d, const char *Camp)
{
    TField *f = d.FindField(Camp);
    return f ? f->AsFloat() : 0;
}

inline int64_t Cod(TDataSet &d, const char *Camp)
{
    TField *f = d.FindField(Camp);
    return f ? f->AsLargeInt() : 0;
}
} // namespace stoclink
