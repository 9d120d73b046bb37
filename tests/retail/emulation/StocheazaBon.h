#pragma once
// Stores a receipt of the module past its validation and printing, for cases whose subject is what a stored
// receipt does next (the validation and printing have cases of their own): the post alone.
#include "retail/emulation/EmulareCMDB.h"

#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"

inline void StocheazaBon(TEmulareDB *m)
{
    struct Reda
    {
        TQlvDBMasterTable *t;
        TQlvDBValidatePostEvent v;
        ~Reda() { t->OnValidatePost = v; }
    } reda{m->Emulare, m->Emulare->OnValidatePost};
    m->Emulare->OnValidatePost = nullptr;
    m->Emulare->NetPost();
}
