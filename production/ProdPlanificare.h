#pragma once
// What the document side opens of production scheduling: the Gantt chart of internal production orders.

#include "platform/rtl/DateTime.h"

#include <cstdint>

namespace ProdPlanificare
{
// The Gantt chart of an internal-order line (shown when WithShow); the end it plans into aDataEnd.
void DoGanttLM(int64_t aCodComanda1, int64_t aCodProiect, TDateTime aDataDoc, double aCantAcceptat, bool WithShow,
               TDateTime &aDataEnd);
} // namespace ProdPlanificare
