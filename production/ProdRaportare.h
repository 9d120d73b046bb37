#pragma once
// What the document side opens of production completion reporting.

#include <cstdint>

class TObject;

namespace ProdRaportare
{
// Production completion reporting for an order (machine maintenance when aMentenantaUtilaj).
void DoGenNotePredare(TObject *Sender, bool aMentenantaUtilaj, int64_t aCodComanda);
} // namespace ProdRaportare
