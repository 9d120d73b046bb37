/*
 * Builds panels, buttons and grid columns in code, so a window can be put together without a form
 * resource. The helpers set a control's parent before its alignment or bounds, because both are
 * worked out inside the parent. Coloane has to fill a grid before Selector or Lookup is called on
 * it, since those find their column by the field name Coloane gave it.
 */
#include "documents/stockpicking/StocControale.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvGridTitleCtrl.h"

#include "platform/vcl/ExtCtrls.h"

namespace stocctrl
{
TPanel *Panou(TComponent *Owner, const char *Nume, TWinControl *Parent, TAlign Align, int Marime, const String &Caption)
{
    auto *p = new TPanel(Owner);
    p->SetName(Nume);
    p->SetParent(Parent);
    p->SetAlign(Align);
    if (Align == alLeft || Align == alRight)
        p->SetWidth(Marime);
    else
        p->SetHeight(Marime);
    p->SetCaption(Caption);
    return p;
}

TQlvGlassButton *Buton(TComponent *Owner, const char *Nume, TWinControl *Parent, const String &Caption, int Left,
                       int Top, int Width, TModalResult r)
{
    auto *b = new TQlvGlassButton(Owner);
    b->SetName(Nume);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetBounds(Left, Top, Width, 30);
    b->SetModalResult(r);
    return b;
}

void TitleButton(TQlvDBColumn *c, const String &Caption, TNotifyEvent Click)
{
    // The cast is unchecked, so the column must belong to a grid whose titles are
    // TQlvDBColumnTitle objects.
    auto *t = static_cast<TQlvDBColumnTitle *>(c->Title());
    t->ButtonProps().SetCaption(Caption);
    t->ButtonProps().SetActive(true);
    c->OnTitleButtonClick = std::move(Click);
}

void Coloane(TQlvDBGrid *Grid, const TColoana *Col, int Cate, bool ReadOnly)
{
    for (int i = 0; i < Cate; ++i)
    {
        auto *col = static_cast<TQlvDBColumn *>(Grid->Columns()->Add());
        col->SetFieldName(Col[i].Camp);
        col->Title()->SetCaption(Col[i].Titlu);
        col->SetWidth(Col[i].Latime);
        if (ReadOnly)
            col->SetReadOnly(true);
    }
}

void Selector(TQlvDBGrid *Grid, const char *Camp)
{
    // Camp must already be among the grid's columns, because the result is used at once.
    TQlvDBColumn *selectie = Grid->GetColumnByFieldName(Camp);
    selectie->SetIsSelector(true);
    selectie->SetTitlu("Coloane#SECUNDARE#<F3>");
}

void Lookup(TQlvDBGrid *Grid, const char *Camp, TQlvDBDataConnection *DC, const char *Cheie, const char *Afisare)
{
    TQlvDBColumn *c = Grid->GetColumnByFieldName(Camp);
    // A grid without the column is left as it is.
    if (!c)
        return;
    c->SetQlvButtonStyle(cbsLookupOnly);
    c->SetLookupField(Cheie);
    c->SetLookupDisplay(Afisare);
    c->SetLookupSource(DC);
}
} // namespace stocctrl
