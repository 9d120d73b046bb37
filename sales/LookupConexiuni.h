#pragma once
// The data connections a sales window's lookups read, made when the window is built and filled on first use.
#include "framework/data/QlvDBDataConnection.h"
#include "framework/grids/QlvDBLookup.h"

#include <functional>

namespace lookupconexiuni
{
// A connection owned by Owner, kept in dc, that Umple gives its data set when it first connects without one.
inline TQlvDBDataConnection *Conexiune(TComponent *Owner, TQlvDBDataConnection *&dc, const char *Nume,
                                       std::function<void(TQlvDBDataConnection *)> Umple)
{
    dc = new TQlvDBDataConnection(Owner);
    dc->SetName(Nume);
    dc->AutoConnect = false;
    TQlvDBDataConnection *c = dc;
    dc->OnConnect = [c, Umple](TObject *)
    {
        if (!c->DataSet())
            Umple(c);
    };
    return dc;
}

// A lookup reading its key and shown text from the connection (none: nothing to bind).
inline void Leaga(TQlvDBLookup *b, TQlvDBDataConnection *dc, const char *Cheie, const char *Afisat)
{
    if (!b)
        return;
    b->SetLookupSource(dc);
    b->SetLookupField(Cheie);
    b->SetLookupDisplay(Afisat);
}
} // namespace lookupconexiuni
