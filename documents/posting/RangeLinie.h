#pragma once
// Restricts a position table to the rows of one line; the restriction is lifted on every path.

#include "platform/db/DataSet.h"

#include <cstdint>

class TRangeLinie
{
public:
    TRangeLinie(TDataSet *t, int64_t Cod) : T(t && t->Active() ? t : nullptr)
    {
        if (T)
        {
            T->SetRange({Variant(static_cast<long long>(Cod))}, {Variant(static_cast<long long>(Cod))});
            T->First();
        }
    }
    ~TRangeLinie()
    {
        if (T)
            T->CancelRange();
    }
    TRangeLinie(const TRangeLinie &) = delete;
    TRangeLinie &operator=(const TRangeLinie &) = delete;
    TDataSet *Tabela() const { return T; }

private:
    TDataSet *T;
};
