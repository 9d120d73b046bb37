#pragma once
// What the transfer window's units share about its grids: a column by its field, shown or read-only.
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/Strings.h"

#include <functional>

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

inline void InEditare(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
// A parity of 0 counts as 1.
inline double Par(double p)
{
    return p == 0 ? 1 : p;
}
// A flag on for a scope, off again on every exit.
struct TPornit
{
    bool &b;
    explicit TPornit(bool &x) : b(x) { b = true; }
    ~TPornit() { b = false; }
    TPornit(const TPornit &) = delete;
    TPornit &operator=(const TPornit &) = delete;
};
// The rows of the filter deleted one by one through Sterge (an engine's delete, with its cascades), then the row
// of Antet they belong to.
inline void StergeCuDetalii(TDataSet *Antet, TDataSet *Detalii, const String &Filtru,
                            const std::function<void()> &Sterge)
{
    Detalii->SetFiltered(false);
    Detalii->SetFilter(Filtru);
    Detalii->SetFiltered(true);
    struct Garda
    {
        TDataSet *d;
        ~Garda()
        {
            d->SetFiltered(false);
            d->SetFilter(String());
        }
    } g{Detalii};
    while (!Detalii->IsEmpty())
    {
        Detalii->First();
        Sterge();
    }
    Antet->Delete();
}
} // namespace transfdb
