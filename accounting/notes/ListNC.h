#pragma once
// The printout of an accounting note (list 112): the note's header data on every line of it.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;

class TListareNC : public TListDoc
{
public:
    TListareNC(int64_t CodNC, TComponent *Sender, int32_t ID, bool aQuietMode = false, TQlvListeDoc *aFrame = nullptr);

    bool MakeStructure() override;
    void SetParamsOnServer() override;
};
