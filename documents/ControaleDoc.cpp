/*
 * Small factories for the controls of document windows. Each creates a control owned by the form
 * or component passed first, places it on the parent p, and returns it for further setup; the
 * owner frees it, not the caller. The data-bound ones take their source from the form's
 * MainSource() at the moment of the call.
 */
#include "documents/ControaleDoc.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/rtl/Classes.h"

namespace doccontrole
{
TQlvPaintedPanel *Suma(TComponent *o, TWinControl *p, const char *Name, int L, int T, int W)
{
    auto *x = new TQlvPaintedPanel(o);
    x->SetName(Name);
    x->SetParent(p);
    x->SetCaption("0.00");
    x->SetBounds(L, T, W, 22);
    return x;
}

TQlvDBActiveEdit *Camp(TQlvDBEditForm *f, TWinControl *p, const char *Name, const String &Field, int L, int T, int W)
{
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(p);
    e->SetBounds(L, T, W, 22);
    e->SetDataSource(f->MainSource());
    e->SetDataField(Field);
    return e;
}

// Binds only the column that stores the choice; the source of the values to choose from is left to
// the caller.
TQlvDBLookup *Selector(TQlvDBEditForm *f, TWinControl *p, const char *Name, const String &Caption,
                       const String &Field, int L, int T, int W)
{
    auto *b = new TQlvDBLookup(f);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 24);
    b->SetDataSource(f->MainSource());
    b->SetDataField(Field);
    return b;
}
TQlvDBActiveRadioGroup *PreluareCantar(TQlvDBEditForm *f, TWinControl *p, int W)
{
    auto *r = new TQlvDBActiveRadioGroup(f);
    r->SetName("rgPreluare");
    r->SetParent(p);
    r->SetBounds(22, 0, W, 22);
    // The two lists are matched by position, so a new choice needs an entry at the same place in
    // both.
    TStringList articole, valori;
    articole.Add("Cantar");
    articole.Add("BCA");
    valori.Add("8");
    valori.Add("11");
    r->SetItems(&articole);
    r->SetValues(&valori);
    r->SetDataSource(f->MainSource());
    r->SetDataField("TipFactura");
    return r;
}
} // namespace doccontrole
