// Small helpers the sources of the input document window share.
#include "documents/inputs/IntrariFrmUtil.h"

#include "framework/controls/QlvButtons.h"

namespace intrarifrm
{
TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W)
{
    auto *b = new TQlvGlassButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 24);
    return b;
}
} // namespace intrarifrm
