#pragma once
// The reads and the re-entry guard the expertise window and its dialogs share: a field's value by name, 0 or
// empty when the dataset has no such field or it is null.

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Variant.h"

#include <cstdint>

namespace expert
{
inline int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

inline double Val(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

inline String Camp(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f ? f->AsString() : String();
}

inline Variant V(int64_t x)
{
    return Variant(static_cast<long long>(x));
}

// "ZERO toate liniile": every line, from the last to the first, gets percentage 0 (its amount follows).
inline void ZeroProcente(TDataSet *Procente)
{
    for (Procente->Last(); !Procente->IsEmpty(); Procente->Prior())
    {
        Procente->Edit();
        Procente->FieldByName("Procent")->SetAsFloat(0);
        Procente->Post();
        if (Procente->RecNo() <= 1)
            break;
    }
}

// Sets a flag for the life of the object and gives it back its earlier value.
struct Garda
{
    bool &f;
    bool vechi;
    explicit Garda(bool &F) : f(F), vechi(F) { f = true; }
    ~Garda() { f = vechi; }
    Garda(const Garda &) = delete;
    Garda &operator=(const Garda &) = delete;
};
} // namespace expert
