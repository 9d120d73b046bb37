#pragma once
// The measurement sheet of a production line: the values measured, with the sheet's inspector, person in
// charge, approval and the order and recipe it belongs to as the printed header.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;

class TListFisaMas : public TListDoc
{
public:
    TListFisaMas(int64_t aCodFisaMas, TComponent *Sender, int32_t aID, bool aQuietMode,
                 TQlvListeDoc *aFrame = nullptr);

    int64_t CodFisaMas = 0;
    bool MakeStructure() override;
    void SetParamsOnServer() override;
    using TListDoc::AdaugaParametri;
    // The sheet's header parameters on the list; empty ones when the sheet is not found.
    virtual void AdaugaParametri(TQlvLista &L);
    // The header query of a sheet, in the session's dialect.
    static String SqlAntet(int64_t CodFisaMas, bool Postgres);
};
