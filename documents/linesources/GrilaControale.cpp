/*
 * Creates aligned panels in one call and rescales a grid's visible columns to a new width.
 */
#include "documents/linesources/GrilaControale.h"

#include "framework/grids/QlvDBGrids.h"

#include "platform/vcl/ExtCtrls.h"

#include <algorithm>

TPanel *PanouAliniat(TComponent *Owner, TWinControl *Parinte, const char *Nume, TAlign Align, int Inaltime)
{
    auto *p = new TPanel(Owner);
    p->SetName(Nume);
    p->SetParent(Parinte);
    p->SetAlign(Align);
    p->SetHeight(Inaltime);
    p->SetCaption(String());
    return p;
}

void LatimeColoane(TQlvDBGrid *G, int Latime)
{
    int total = 0;
    for (int i = 0; i < G->Columns()->Count(); ++i)
        if (G->Columns()->Items(i)->Visible())
            total += G->Columns()->Items(i)->Width();
    const int loc = Latime - 40;
    if (total <= 0 || loc <= 0)
        return;
    // Multiplying before dividing keeps the integer ratio: with Latime 240, widths 100 and 300
    // become 100 * 200 / 400 = 50 and 150. The floor of 20 can push the sum above loc.
    for (int i = 0; i < G->Columns()->Count(); ++i)
        if (TColumn *c = G->Columns()->Items(i); c->Visible())
            c->SetWidth(std::max(20, c->Width() * loc / total));
}
