#pragma once
// Small helpers the sources of the input document window share.

#include "platform/db/DataSet.h"

namespace intrarifrm
{
// The dataset in edit (or insert) state, put there when it browses.
inline void Edit(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
inline void Post(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}
} // namespace intrarifrm
