#pragma once
// The compound-article sheet of a recipe (list 147): its consumed articles, results and labour.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;

class TListProdComp : public TListDoc
{
public:
    static constexpr int32_t ListId = 147;
    TListProdComp(int64_t aCodProdComp, TComponent *Sender, int32_t aId = ListId);

    int64_t CodProdComp = 0;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
};
