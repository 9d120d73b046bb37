#pragma once
// Reading and writing the generators' working-table rows: numbers by field name (a missing field reads 0), values
// by column position.

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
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
// The one delivery row of a generated output document (TMP_LIVR, by the outputs module's own column order): new,
// of the document's type and date
inline void LivrareNoua(TDataSet *Livr, int32_t TipDoc, const TDateTime &Data)
{
    if (!Livr->Active())
        Livr->Open();
    Livr->Append();
    Livr->Fields(0)->SetAsLargeInt(-1);
    Livr->Fields(1)->SetAsLargeInt(0);
    Livr->Fields(8)->SetAsLargeInt(TipDoc);
    Livr->Fields(6)->SetAsDateTime(Data);
    Livr->Fields(9)->SetAsLargeInt(0);
    Livr->Fields(10)->SetAsLargeInt(0);
    Livr->Fields(11)->SetAsLargeInt(1);
    Livr->Post();
}
} // namespace docgen::camp
