#pragma once
// The printout of a document's accounting note (its journal entries), list 78.

#include "lists/QlvDocLst.h"

class TComponent;

class TListNCDoc : public TListDoc
{
public:
    TListNCDoc(int32_t aTipDoc, TComponent *Sender, bool aQuietMode, TQlvListeDoc *aFrame = nullptr);

    bool MakeStructure() override;
    void SetParamsOnServer() override;

    int32_t FTipDoc = 0;
};
