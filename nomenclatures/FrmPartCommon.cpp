// Control builders of the partner card.
#include "nomenclatures/FrmPartCommon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

namespace partcard
{
TLabel *Eticheta(TComponent *o, TWinControl *p, const String &Name, const String &Caption, int L, int T, int W)
{
    auto *l = new TLabel(o);
    l->SetName(Name);
    l->SetParent(p);
    l->SetCaption(Caption);
    l->SetBounds(L, T + 3, W, 16);
    return l;
}

TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const String &Name, const String &Caption, int L, int T, int W,
                       int H)
{
    auto *b = new TQlvGlassButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, H);
    return b;
}

TPanel *Panou(TComponent *o, TWinControl *p, const char *Name, int L, int T, int W, int H)
{
    auto *x = new TPanel(o);
    x->SetName(Name);
    x->SetParent(p);
    x->SetBounds(L, T, W, H);
    x->SetCaption(String());
    x->SetBevelOuter(bvNone);
    return x;
}

TQlvDBGrid *Grila(TComponent *o, TWinControl *p, TDataSource *s, const char *Name,
                  std::initializer_list<std::pair<const char *, const char *>> Coloane, int L, int T, int W, int H)
{
    auto *g = new TQlvDBGrid(o);
    g->SetName(Name);
    g->SetParent(p);
    g->SetBounds(L, T, W, H);
    g->SetDataSource(s);
    for (const auto &[f, t] : Coloane)
    {
        TColumn *c = g->Columns()->Add();
        c->SetFieldName(f);
        c->Title()->SetCaption(t);
        c->SetWidth(std::max(40, (W - 20) / int(Coloane.size())));
    }
    return g;
}

TQlvActiveCheckBox *Bifa(TComponent *o, TWinControl *p, const String &Name, const String &Caption, int L, int T, int W)
{
    auto *c = new TQlvActiveCheckBox(o);
    c->SetName(Name);
    c->SetParent(p);
    c->SetCaption(Caption);
    c->SetBounds(L, T, W, 22);
    return c;
}

TColumn *Coloana(TQlvDBGrid *g, const char *Field)
{
    for (int i = 0; i < g->Columns()->Count(); ++i)
        if (g->Columns()->Items(i)->FieldName().compare(Field, Qt::CaseInsensitive) == 0)
            return g->Columns()->Items(i);
    return nullptr;
}

bool InEditare(TDataSet *t)
{
    return t && (t->State() == dsEdit || t->State() == dsInsert || t->State() == dsSetKey);
}

void PostDaca(TDataSet *t)
{
    if (t && t->Active() && (t->State() == dsEdit || t->State() == dsInsert))
        t->Post();
}

void Adauga(TDataSet *t)
{
    if (!t || !t->Active())
        return;
    PostDaca(t);
    t->Append();
}

void Sterge(TDataSet *t)
{
    if (!t || !t->Active())
        return;
    PostDaca(t);
    if (!t->IsEmpty())
        t->Delete();
}
} // namespace partcard
