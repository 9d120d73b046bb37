#pragma once
// The printout of a voucher (list 420): who holds it, its identifier, validity, value and what is left.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;

class TListVoucherRAC : public TListDoc
{
public:
    // ListId: the list id with its version in the high 16 bits (as a list button's tag).
    TListVoucherRAC(int64_t aCodVoucher, TComponent *Sender, int32_t ListId = 420, bool aQuietMode = false,
                    TQlvListeDoc *aFrame = nullptr);

    bool MakeStructure() override;
    void SetParamsOnServer() override;
};
