#pragma once
// Re-pricing the stock of the articles a goods receipt brings at a new selling price: the price-change document
// (an internal movement of type 13) that takes each old remainder out at its old price and puts it back at the
// new one, the choice of the management units whose stock is re-priced, and the receipt's prices written into
// the article price list (PRETM).

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>

class TDataSet;

// A batch of receipts re-priced in one go: no message is shown and no document opened; Raspuns answers both
// "set the new prices in the price list?" questions; an article already handled is not written again.
struct TBulkModiPret
{
    TStringList Articole;
    int32_t Documente = 0;
    bool Raspuns = false;
};

// Nir: the receipt headers of the document (column 0 the receipt's code, 2 the transfer's code, 7 its
// management unit); NirStoc: its stock lines (column 1 the receipt's code). Only the management units written
// into TMP_MANEVRA are re-priced.
void ModiPretDePeNIR(int64_t CodIntr, TDateTime DataDoc, TDataSet *NirStoc, TDataSet *Nir,
                     TBulkModiPret *BulkModiPret = nullptr);

// Lets the user tick the management units of the subunit that hold stock of the document's articles and writes
// their codes into TMP_MANEVRA; aborts silently when there is none or the user cancels. TipNir 12: a transfer.
void SetListaGestModiPret(int32_t TipNir, int64_t CodDoc);

// The receipt's prices into the price list of the session subunit, for the lines whose accounting type takes
// price differences.
void DoPretNouDinNirstoc(TDataSet *NirStoc, TDataSet *Nir, TBulkModiPret *BulkModiPret = nullptr);

// Queues the article's prices of the subunit for the retail workstations.
void MemoModifPretRetail(int64_t aCodObiect, int64_t aCodSubunit);

// The price category of a management unit ("NGEST", "CODGEST") or subunit ("NSUBUNIT", "CODSUBUNIT") when it
// holds prices with or without VAT, else 0.
int64_t GetCodCatPret(const String &Tabela, const String &Camp, int64_t Cod);
