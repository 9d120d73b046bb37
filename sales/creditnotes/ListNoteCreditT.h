#pragma once
// The printout of a credit note's payment-term discounts (list 474): one row per term line, filled by the server
// for the note.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;

class TListNoteCreditT : public TListDoc
{
public:
    TListNoteCreditT(int64_t CodNCredit, TComponent *Sender, TQlvListeDoc *aFrame = nullptr);

    bool MakeStructure() override;
    void SetParamsOnServer() override;
};
