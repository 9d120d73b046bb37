#pragma once
// What the document side opens of the production launch: the equivalents of a line's project or recipe, the
// work-centre Gantt chart of a line and the deadline evaluation of a client-order line.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;

namespace ProdLansare
{
// The project-equivalents window of an order line, modal; editable when EditMode.
void ArataNodEchiv(bool EditMode, int64_t CodProiect, int64_t CodComanda1, int64_t CodObiect, double CantAcceptat,
                   double AcceptUM1, double D1, double D2, double D3, TDataSet *NodEch);
// The recipe-equivalents window of an order line, modal; the line's price as the window leaves it in PU.
void ArataCompEchiv(bool EditMode, int64_t CodReteta, int64_t CodComanda1, int64_t CodObiect, double CantAcceptat,
                    TDataSet *CompEch, TDataSet *Manopera, double &PU);
// The work-centre Gantt chart of an order line (Tip 0 any order, 1 operations, 2 machine loading); the order's
// tables handed over while it is edited, nullptr otherwise.
void DoGantt(TDataSet *aComand, TDataSet *aComand1, TDataSet *aCmdProdMan, int Tip, int64_t CodComanda,
             int64_t CodComanda1, int64_t CodProiect, int64_t CodReteta, TDateTime DataDoc, double CantAcceptat,
             const String &DenUM);
// The deadline evaluation of a client-order line, read-only unless the order is edited.
void DoTermenCC(int Tip, TDataSet *aComand1, TDateTime aDataComanda, int64_t CodComanda, int64_t CodComanda1,
                int64_t CodProiect, int64_t CodReteta, double CantAcceptat, bool ReadOnly);
} // namespace ProdLansare
