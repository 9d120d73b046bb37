#pragma once
// The copy steps' access to destination columns: by the field map's position (-1 or out of range: none) or by
// name (absent: none), and the edit and post of a table that may already be editing.

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

namespace implinii
{
inline void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
inline void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}
inline TField *Camp(TDataSet *d, int32_t Poz)
{
    return Poz >= 0 && Poz < d->FieldCount() ? d->Fields()[Poz] : nullptr;
}
inline void Scrie(TDataSet *d, int32_t Poz, const Variant &v)
{
    if (TField *f = Camp(d, Poz))
        f->SetAsVariant(v);
}
inline void ScrieNume(TDataSet *d, const char *Nume, const Variant &v)
{
    if (TField *f = d->FindField(Nume))
        f->SetAsVariant(v);
}
} // namespace implinii
