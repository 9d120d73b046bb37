// The labelled controls of the nomenclature cards.
#include "nomenclatures/CardControls.h"

#include "framework/controls/QlvButtons.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"

#include "platform/vcl/StdCtrls.h"

#include <algorithm>

// Builds the controls of a card in code, one function per kind of control. Each function creates
// the control with Owner as its owner, then names it, places it on Parent and returns it, so the
// caller can adjust it without having to free it. The bound ones take the data source before the
// column name. CardEdit also makes the label in front of the edit, and CardGrid adds one grid
// column for each pair it is given. The functions share no state and can be called in the order
// the card needs.
TQlvDBActiveEdit *CardEdit(TComponent *Owner, TWinControl *Parent, TDataSource *Source, const char *Name,
                           const String &Caption, const char *Field, int L, int T, int W, int LabelWidth, TLabel **Label)
{
    auto *l = new TLabel(Owner);
    // Copy counts from 1, so the first two characters of the name are dropped: "edSimbol" gives
    // the label "LSimbol". Names that differ only in those two characters would give the same
    // label name.
    l->SetName(String("L") + Copy(Name, 3));
    l->SetParent(Parent);
    l->SetCaption(Caption);
    // Three pixels down centres the 16 pixel label against the 22 pixel edit: (22 - 16) / 2 = 3.
    l->SetBounds(L, T + 3, LabelWidth, 16);
    if (Label)
        *Label = l;
    auto *e = new TQlvDBActiveEdit(Owner);
    e->SetName(Name);
    e->SetParent(Parent);
    e->SetBounds(L + LabelWidth, T, W, 22);
    e->SetDataSource(Source);
    e->SetDataField(Field);
    return e;
}

TQlvDBActiveCheckBox *CardCheck(TComponent *Owner, TWinControl *Parent, TDataSource *Source, const char *Name,
                                const String &Caption, const char *Field, int L, int T, int W)
{
    auto *c = new TQlvDBActiveCheckBox(Owner);
    c->SetName(Name);
    c->SetParent(Parent);
    c->SetCaption(Caption);
    c->SetBounds(L, T, W, 22);
    // The column holds 1 or 0, so these values must match what is stored in it.
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    c->SetDataSource(Source);
    c->SetDataField(Field);
    return c;
}

TQlvDBLookup *CardLookupButton(TComponent *Owner, TWinControl *Parent, TDataSource *Source, const char *Name,
                               const String &Caption, const char *Field, TDataSource *Lookup, const char *Key,
                               const char *Display, int L, int T, int W)
{
    auto *b = new TQlvDBLookup(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetLookupShowOptions({lsoShowCaption, lsoShowText});
    b->SetBounds(L, T, W, 28);
    b->SetEditMode({eoAdd, eoView, eoEdit});
    b->SetDataSource(Source);
    // Field is the column of the card's record that receives the code; Key and Display belong to
    // the rows of Lookup.
    b->SetDataField(Field);
    b->SetLookupSource(Lookup);
    b->SetLookupField(Key);
    b->SetLookupDisplay(Display);
    return b;
}

TPanel *CardPanel(TComponent *Owner, TWinControl *Parent, const char *Name, int L, int T, int W, int H)
{
    auto *x = new TPanel(Owner);
    x->SetName(Name);
    x->SetParent(Parent);
    x->SetBounds(L, T, W, H);
    // In the VCL a panel can take its name as its caption, so the caption is cleared after
    // SetName.
    x->SetCaption(String());
    x->SetBevelOuter(bvNone);
    return x;
}

TQlvGlassButton *CardButton(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption, int L,
                            int T, int W, int H)
{
    auto *b = new TQlvGlassButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, H);
    return b;
}

TTabSheet *CardPage(TComponent *Owner, TPageControl *Pages, const char *Name, const String &Caption)
{
    auto *t = new TTabSheet(Owner);
    t->SetName(Name);
    t->SetPageControl(Pages);
    t->SetCaption(Caption);
    return t;
}

TQlvDBGrid *CardGrid(TComponent *Owner, TWinControl *Parent, TDataSource *Source, const char *Name,
                     std::initializer_list<std::pair<const char *, const char *>> Columns, int L, int T, int W, int H)
{
    auto *g = new TQlvDBGrid(Owner);
    g->SetName(Name);
    g->SetParent(Parent);
    g->SetBounds(L, T, W, H);
    g->SetDataSource(Source);
    for (const auto &[f, t] : Columns)
    {
        TColumn *c = g->Columns()->Add();
        c->SetFieldName(f);
        c->Title()->SetCaption(t);
        // Twenty pixels are kept back and the rest is divided equally: W = 520 with two columns
        // gives 250 each. Below 40 the minimum wins, so 300 pixels with eight columns (35 each)
        // become 320 in all, wider than the grid. An empty list never reaches the division.
        c->SetWidth(std::max(40, (W - 20) / int(Columns.size())));
    }
    return g;
}
