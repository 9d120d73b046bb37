// The production windows the order window opens.
#include "production/ProdLansare.h"
#include "production/ProdPlanificare.h"

namespace ProdLansare
{
void ArataNodEchiv(bool, int64_t, int64_t, int64_t, double, double, double, double, double, TDataSet *)
{
    // Stand-in: production launch: the project-equivalents window is not built
}

void ArataCompEchiv(bool, int64_t, int64_t, int64_t, double, TDataSet *, TDataSet *, double &)
{
    // Stand-in: production launch: the recipe-equivalents window is not built; the price stays
}

void DoGantt(TDataSet *, TDataSet *, TDataSet *, int, int64_t, int64_t, int64_t, int64_t, TDateTime, double,
             const String &)
{
    // Stand-in: production launch: the work-centre Gantt chart is not built
}

void DoTermenCC(int, TDataSet *, TDateTime, int64_t, int64_t, int64_t, int64_t, double, bool)
{
    // Stand-in: production launch: the deadline evaluation of client orders is not built
}
} // namespace ProdLansare

namespace ProdPlanificare
{
void DoGanttLM(int64_t, int64_t, TDateTime aDataDoc, double, bool, TDateTime &aDataEnd)
{
    // Stand-in: production scheduling: no chart; nothing is planned beyond the order's date
    aDataEnd = aDataDoc;
}
} // namespace ProdPlanificare
