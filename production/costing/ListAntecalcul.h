#pragma once
// The cost estimate's printout (list 297): the purchases behind each material's price over the analysis
// interval, with the material's weighted average price.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;

class TListAntecalcul : public TListDoc
{
public:
    static constexpr int32_t ListId = 297;
    TListAntecalcul(TComponent *Sender, bool aQuietMode, TQlvListeDoc *aFrame = nullptr);

    // the analysis interval, months coded year x 12 + month
    int64_t AnLunaDeLa = 0, AnLunaPanaLa = 0;

    bool MakeStructure() override;
    bool MakeStructureX() { return MakeStructure(); }
    // The interval's years and months as the list's parameters, replacing any it had.
    void AdaugaParametri() override;
    // A coded month's year and month (a remainder 0 is December of the year before).
    static void AnLuna(int64_t Cod, int64_t &An, int64_t &Luna);
};
