#pragma once
// What the payment terms editor needs of a document's obligation element: its terms table (a memory table
// shaped like the element's obligations), the document's obligations object and the operations that keep each
// term's obligation in step. The obligations unit implements them.

#include "documents/obligations/Scadente.h"

// Positions in the terms table.
namespace termen
{
constexpr int Cheie = 0, Termen = 2, Valoare = 3, TipPlata = 7, Majorari = 8, Gratie = 14, Flag1 = 21, Flag2 = 22,
              Poz28 = 28, Procent = 30, Zile = 31, NrTermen = 44;
}
