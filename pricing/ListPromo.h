#pragma once
// The printout of one promotion: the server computes its lines into a working table, the list engine shows and
// prints it.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;

class TListPromo : public TListDoc
{
public:
    TListPromo(int64_t aCodPromo, TComponent *Caller, int32_t aId, bool aQuiet, TQlvListeDoc *aFrame);
    int64_t CodPromo = 0;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
};
