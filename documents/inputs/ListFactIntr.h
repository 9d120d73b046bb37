#pragma once
// The self-invoice of an input document (the invoice the buyer issues on the supplier's behalf), computed by the
// server into the list's working table and printed as a document list.

#include "lists/ListaColumns.h"
#include "lists/QlvDocLst.h"

#include <cstddef>
#include <cstdint>

class TComponent;

// A column of a document list's working table: its name, caption, type and size.
struct TColoanaListaDoc
{
    const char *Nume, *Titlu;
    TFieldType Tip;
    int32_t Lungime;
};
// The columns declared on the list in their order, each a standard column.
template <size_t N> void AdaugaColoane(TQlvLista *Lista, const TColoanaListaDoc (&Coloane)[N])
{
    for (const TColoanaListaDoc &c : Coloane)
        Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Lungime, {ctStandard});
}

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
