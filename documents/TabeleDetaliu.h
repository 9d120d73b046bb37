#pragma once
// The detail tables of a document module: cached updates over a working table, under the module's master table.

#include "framework/data/QlvDBTables.h"
#include "platform/db/DataSet.h"

namespace doctabele
{
// A detail table of the module over its working table, numbering its new rows when asked; Cheie names the key the
// change writer updates and deletes by.
inline TQlvDBDetailTable *Detaliu(TComponent *Modul, TQlvDBMasterTable *Master, const char *Nume, const char *Tabela,
                                  bool AutoNumerotare, const char *Cheie = nullptr)
{
    auto *d = new TQlvDBDetailTable(Modul);
    d->SetName(Nume);
    d->SetCachedUpdates(true);
    d->SetMasterTable(Master);
    d->SetTableName(Tabela);
    d->SetAutoNumbering(AutoNumerotare);
    if (Cheie)
        d->UpdateOptions().KeyFields = Cheie;
    return d;
}

// An in-memory index of the table, made current when asked.
inline void Index(TDataSet *d, const char *Nume, const char *Campuri, bool Curent)
{
    if (d->IndexDefs().IndexOf(Nume) < 0)
        d->IndexDefs().Add(Nume, Campuri);
    if (Curent)
        d->SetIndexName(Nume);
}
} // namespace doctabele
