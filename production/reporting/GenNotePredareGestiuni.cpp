// The reporting window's warehouses of the generated documents.
#include "production/reporting/GenNotePredare.h"

namespace GenNotePredare
{
int64_t CodGestPredare(int aForceSectieNP, int64_t aCodGest, int64_t aCodGestNirArticol, int64_t aGestIntrari)
{
    switch (aForceSectieNP)
    {
    case 1:
        return aCodGest;
    case 2:
        return aCodGestNirArticol;
    case 3:
        return aGestIntrari;
    default:
        // A constant outside 1 to 3 names no warehouse, which the result shows as 0.
        return 0;
    }
}

int64_t CodGestConsum(int aForceSectieBC, int64_t aCodGest, int64_t aGestIesiri)
{
    switch (aForceSectieBC)
    {
    case 1:
    case 2:
        return aCodGest;
    case 3:
        return aGestIesiri;
    default:
        return 0;
    }
}

int64_t CodGestStoc(bool aAprovizionare, int64_t aSectieAleasa, int aForceSectieBC, int aTabCentralizareRP,
                    int64_t aCodGest, int64_t aGestIesiri)
{
    if (aAprovizionare)
        return aSectieAleasa;
    const bool centralizat = aTabCentralizareRP == 1;
    int64_t r = 0;
    // Value 2 takes the section only without centralisation; with it r stays 0.
    if (aForceSectieBC == 1 || (aForceSectieBC == 2 && !centralizat))
        r = aCodGest;
    else if (aForceSectieBC == 3)
        r = aGestIesiri;
    // With section 7, constant 3 and aGestIesiri 0, r is 0: the result is 7 when not centralised,
    // but 0 when aTabCentralizareRP is 1, because there 0 has a meaning of its own.
    return r == 0 && !centralizat ? aCodGest : r;
}
} // namespace GenNotePredare
