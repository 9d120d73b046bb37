#pragma once
// The data controls document windows are built of: an edit and a lookup over a column of the form's main source,
// and the painted panel of a sum.

#include "platform/rtl/Strings.h"

class TComponent;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBEditForm;
class TQlvDBLookup;
class TQlvPaintedPanel;
class TWinControl;

namespace doccontrole
{
// A painted panel of a sum, "0.00" until the engine writes it.
TQlvPaintedPanel *Suma(TComponent *o, TWinControl *p, const char *Name, int L, int T, int W);
TQlvDBActiveEdit *Camp(TQlvDBEditForm *f, TWinControl *p, const char *Name, const String &Field, int L, int T, int W);
TQlvDBLookup *Selector(TQlvDBEditForm *f, TWinControl *p, const char *Name, const String &Caption,
                       const String &Field, int L, int T, int W);
// The weighing take-over kind beside a scale button: "Cantar" (8) or "BCA" (11) over the header's TipFactura.
TQlvDBActiveRadioGroup *PreluareCantar(TQlvDBEditForm *f, TWinControl *p, int W);
} // namespace doccontrole
