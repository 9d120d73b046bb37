#pragma once
// What the transfer window's units share about its grids: a column by its field, shown or read-only.
#include "framework/grids/QlvDBGrids.h"

#include "platform/rtl/Strings.h"

namespace transfdb
{
inline TColumn *Coloana(TQlvDBGrid *g, const String &Camp)
{
    for (int i = 0; i < g->Columns()->Count(); ++i)
        if (g->Columns()->Items(i)->FieldName().compare(Camp, Qt::CaseInsensitive) == 0)
            return g->Columns()->Items(i);
    return nullptr;
}
inline void Vizibil(TQlvDBGrid *g, const String &Camp, bool v)
{
    if (TColumn *c = Coloana(g, Camp))
        c->SetVisible(v);
}
inline void DoarCitire(TQlvDBGrid *g, const String &Camp, bool v)
{
    if (TColumn *c = Coloana(g, Camp))
        c->SetReadOnly(v);
}
// A column read-only or not, the grid's own columns left as they are when it has none for the field.
inline bool EsteDoarCitire(TQlvDBGrid *g, const String &Camp)
{
    TColumn *c = Coloana(g, Camp);
    return c && c->ReadOnly();
}
} // namespace transfdb
