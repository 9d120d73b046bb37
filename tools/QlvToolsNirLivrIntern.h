#pragma once
// Column access of the receipt lines engine by position; a position of -1 (or past the table's columns) reads as
// empty and swallows writes, so that an unbound slot switches off what needs it.

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Bcd.h"

#include <cmath>
#include <cstdint>

namespace nirlivr
{
inline TField *Fld(const TDataSet *t, int32_t pos)
{
    return t && pos >= 0 && pos < t->FieldCount() ? t->Fields(pos) : nullptr;
}
inline double ND(const TDataSet *t, int32_t pos)
{
    TField *f = Fld(t, pos);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
inline double NP(const TDataSet *t, int32_t pos)
{
    return ND(t, pos);
}
inline int64_t ID(const TDataSet *t, int32_t pos)
{
    TField *f = Fld(t, pos);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}
inline String SD(const TDataSet *t, int32_t pos)
{
    TField *f = Fld(t, pos);
    return f ? f->AsString() : String();
}
inline void WD(TDataSet *t, int32_t pos, double v)
{
    if (TField *f = Fld(t, pos))
        f->SetAsBCD(TBcd::FromDouble(v));
}
inline void WI(TDataSet *t, int32_t pos, int64_t v)
{
    if (TField *f = Fld(t, pos))
        f->SetAsLargeInt(v);
}
inline void WS(TDataSet *t, int32_t pos, const String &v)
{
    if (TField *f = Fld(t, pos))
        f->SetAsString(v);
}
inline double NN(const TDataSet *t, const char *Nume)
{
    TField *f = t ? t->FindField(Nume) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
inline void Edit(TDataSet *t)
{
    if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
}
// Amounts are kept to 7 decimals: below half the last one they are the same.
inline bool Zero(double x)
{
    return std::fabs(x) < 5e-8;
}
inline bool Egal(double a, double b)
{
    return Zero(a - b);
}
// A parity of 0 counts as 1.
inline double Par(double p)
{
    return Zero(p) ? 1 : p;
}

// Moves to the first row whose column holds the key (64-bit, never narrowed); false when there is none.
inline bool Gaseste(TDataSet *t, int32_t pos, int64_t Cod)
{
    for (t->First(); !t->Eof(); t->Next())
        if (ID(t, pos) == Cod)
            return true;
    return false;
}

struct FaraControale
{
    TDataSet *t;
    explicit FaraControale(TDataSet *d) : t(d) { t->DisableControls(); }
    ~FaraControale() { t->EnableControls(); }
};

// The main unit of a line's unit and its default secondary unit, written into the detail when they differ.
void UMPrincipala(TDataSet *Detaliu, int64_t UMLinie, int32_t fldUM, int32_t fldDenUM, int32_t fldParitate);
} // namespace nirlivr
