#pragma once
// Small helpers the sources of the input document window share.

#include "platform/db/DataSet.h"
#include "platform/rtl/Strings.h"

class TComponent;
class TQlvGlassButton;
class TWinControl;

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
// A button of the window's resource: its name, caption and place.
TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T,
                       int W = 80);
} // namespace intrarifrm
