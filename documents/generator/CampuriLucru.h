#pragma once
// Reading and writing the generators' working-table rows: numbers by field name (a missing field reads 0), values
// by column position.

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Variant.h"

#include <cmath>
#include <cstdint>

namespace docgen::camp
{
inline double F(TDataSet *t, const char *Camp)
{
    TField *f = t->FindField(Camp);
    return f ? f->AsFloat() : 0;
}
inline int64_t I(TDataSet *t, const char *Camp) { return static_cast<int64_t>(std::llround(F(t, Camp))); }
inline void Pune(TDataSet *t, int Pozitie, const Variant &v) { t->Fields(Pozitie)->SetValue(v); }
inline Variant N(int64_t x) { return Variant(static_cast<long long>(x)); }
inline Variant D(double x) { return Variant(x); }
} // namespace docgen::camp
