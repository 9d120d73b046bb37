#pragma once
// The printout of a contract (list 145): one row per line with its article, unit, quantity, price, percentage,
// remarks, payment days and the partner's names and codes of the article.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;

class TListContract : public TListDoc
{
public:
    // ID: the list id with its version in the high 16 bits (as a list button's tag).
    TListContract(int64_t CodContract, TComponent *Sender, int32_t ID = 145, bool aQuietMode = false,
                  TQlvListeDoc *aFrame = nullptr);

    // the contract's partner location, partner and contact person
    int64_t CodLocatie = 0, CodPart = 0, CodContact = 0;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
};
