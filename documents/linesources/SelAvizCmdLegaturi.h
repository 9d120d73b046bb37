#pragma once
// The small pieces the chooser's line and link writers share: a column by its binding, a value copied by the
// target's type, a filter set and dropped on every way out.

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

namespace selaviz
{
// The column at a binding; none when unbound (-1) or past the dataset's columns.
inline TField *Camp(TDataSet *d, int32_t Pos)
{
    return d && Pos >= 0 && Pos < d->FieldCount() ? d->Fields(Pos) : nullptr;
}

// A value of the row into a line or link column, by the column's type.
inline void Scrie(TField *Tinta, TField *Sursa)
{
    if (!Tinta || !Sursa)
        return;
    switch (Tinta->DataType())
    {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
        Tinta->SetAsString(Sursa->AsString());
        break;
    case ftDate:
    case ftDateTime:
    case ftTimeStamp:
        if (Sursa->IsNull())
            Tinta->Clear();
        else
            Tinta->SetAsDateTime(Sursa->AsDateTime());
        break;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case ftExtended:
    case ftSingle:
        Tinta->SetAsFloat(Sursa->IsNull() ? 0 : Sursa->AsFloat());
        break;
    default:
        Tinta->SetAsLargeInt(Sursa->IsNull() ? 0 : Sursa->AsLargeInt());
        break;
    }
}

// Filters a link table on a text of its own and goes to its first row.
inline void Filtreaza(TDataSet *d, const String &Filtru)
{
    d->SetFiltered(false);
    d->SetFilter(Filtru);
    d->SetFiltered(true);
    d->First();
}

// Raises a flag for the duration of a call, also when it throws.
struct TSteag
{
    bool &f;
    explicit TSteag(bool &Flag) : f(Flag) { f = true; }
    ~TSteag() { f = false; }
};

// Switches a link table's filter off on every way out.
struct TFaraFiltru
{
    TDataSet *d;
    ~TFaraFiltru()
    {
        if (d)
        {
            d->SetFiltered(false);
            d->SetFilter(String());
        }
    }
};
// A dataset's controls off for a walk over it, on again on every way out.
struct TFaraControale
{
    TDataSet *d;
    explicit TFaraControale(TDataSet *D) : d(D) { d->DisableControls(); }
    ~TFaraControale() { d->EnableControls(); }
};
} // namespace selaviz
