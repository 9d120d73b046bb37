#pragma once
// Small helpers of the serial window's sources: fields by name that may be missing, edit and post as needed.

#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace nirserii
{
inline bool EInEditare(const TDataSet *d)
{
    return d && (d->State() == dsEdit || d->State() == dsInsert);
}
inline void Editeaza(TDataSet *d)
{
    if (!EInEditare(d))
        d->Edit();
}
inline void Posteaza(TDataSet *d)
{
    if (EInEditare(d))
        d->Post();
}
inline TField *Camp(const TDataSet *d, const char *Nume)
{
    return d ? d->FindField(Nume) : nullptr;
}
inline double Numar(const TDataSet *d, const char *Nume)
{
    TField *f = Camp(d, Nume);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
inline int64_t Cod(const TDataSet *d, const char *Nume)
{
    TField *f = Camp(d, Nume);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}
// A rest of 0 leaves the column empty when GolLaZero.
inline void Scrie(TDataSet *d, const char *Nume, double V, bool GolLaZero = false)
{
    if (TField *f = Camp(d, Nume))
    {
        if (GolLaZero && V == 0)
            f->Clear();
        else
            f->SetAsFloat(V);
    }
}
// A missing firm constant reads as 0 / empty.
inline int64_t ConstInt(const char *Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsInteger() : 0;
}
inline String ConstText(const char *Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsString() : String();
}
inline bool RelatieSpeciala(int Rel)
{
    return Rel >= 1 && Rel <= 12;
}
// Blanks removed; "?" counts as empty.
inline String CurataMasca(const String &M)
{
    String s = StringReplace(M, " ", "", {rfReplaceAll});
    return s == "?" ? String() : s;
}
} // namespace nirserii
