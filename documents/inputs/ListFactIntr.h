#pragma once
// The self-invoice of an input document (the invoice the buyer issues on the supplier's behalf), computed by the
// server into the list's working table and printed as a document list.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;

class TListAutoFact : public TListDoc
{
public:
    TListAutoFact(int64_t aCodDoc, int64_t aTipDoc, int64_t aIdLista, TComponent *Sender, bool aQuietMode,
                  TQlvListeDoc *aFrame = nullptr);

    // 457 for invoices of earlier delivery notes (kind 9), 456 for the other kinds
    static int32_t ListId(int64_t TipDoc) { return TipDoc == 9 ? 457 : 456; }

    int32_t IdLista = 0;
    bool MakeStructure() override;
    void SetParamsOnServer() override;
};
