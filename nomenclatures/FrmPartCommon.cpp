// Control builders of the partner card.
#include "nomenclatures/FrmPartCommon.h"

#include "nomenclatures/NPartDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvListDlg.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvPanels.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

namespace partcard
{
// Creates and places the controls the card's pages are built from, and moves their tables through
// posting, adding, deleting and marking rows. Each builder passes o to the constructor as owner
// and p as the parent, then returns the control so that the caller can attach events or data. The
// table helpers do nothing on a null or closed dataset. Adauga and Sterge both go through PostDaca
// first, so a row still being edited is stored before the current row changes.
TQlvDBMasterTable *P() { return DBPart ? DBPart->NPartTable : nullptr; }

int64_t KI(const char *Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->GetConstObj(Simbol, true)->AsInteger() : 0;
}

TLabel *Eticheta(TComponent *o, TWinControl *p, const String &Name, const String &Caption, int L, int T, int W)
{
    auto *l = new TLabel(o);
    l->SetName(Name);
    l->SetParent(p);
    l->SetCaption(Caption);
    // The text sits 3 pixels below T, so a caller can pass the same T as for the box beside it:
    // with T = 450 the label starts at 453.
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
    // Cleared after SetName, because a VCL control can take its name as its caption.
    x->SetCaption(String());
    x->SetBevelOuter(bvNone);
    return x;
}

TQlvPaintedPanel *Pictat(TComponent *o, TWinControl *p, const char *Name, int L, int T, int W, int H,
                         const String &Caption)
{
    auto *x = new TQlvPaintedPanel(o);
    x->SetName(Name);
    x->SetParent(p);
    x->SetBounds(L, T, W, H);
    x->SetCaption(Caption);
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
        // W less 20 is split evenly in whole pixels, but no column goes under 40: W = 340 with 4
        // columns gives 80 each, while 10 columns would give 32 and get 40, together wider than
        // the grid.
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
    // A dataset in dsSetKey counts as being edited here, but PostDaca leaves that state alone.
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
    // Emptiness is tested after the post, because posting a new row can give an empty table a row
    // to delete.
    if (!t->IsEmpty())
        t->Delete();
}
// A pick list of display texts with codes, at the control; the chosen code, or -1 when closed.
int64_t Alege(TControl *La, const String &Titlu, const std::vector<std::pair<String, int64_t>> &Linii, int64_t Curent,
              int Vizibile)
{
    // An empty list gives the same -1 as a closed dialog, so a line's own code should not be -1.
    if (Linii.empty())
        return -1;
    TQlvListDlg dlg(nullptr);
    dlg.SetSorted(false);
    dlg.SetVisibleItems(Vizibile);
    if (!Titlu.isEmpty())
        dlg.SetCaption(Titlu);
    int sel = 0;
    for (const auto &[t, c] : Linii)
    {
        auto *i = new TQlvDBListDlgItem;
        i->Display = t;
        i->Cod = c;
        const int k = dlg.Add(i);
        // Without a match the first line stays selected; with duplicate codes the last match wins.
        if (c == Curent)
            sel = k;
    }
    dlg.SetSelectedIndex(sel);
    const int r = dlg.Execute(La);
    return r < 0 ? -1 : static_cast<TQlvDBListDlgItem *>(dlg.GetItem(r))->Cod;
}


void MarcaUnica(TDataSet *t, const char *Cheie, const char *Camp)
{
    if (!t || !t->Active() || t->IsEmpty())
        return;
    // Unmarking ends here and no other row takes the mark over, so the table can be left with no
    // marked row.
    if (t->FieldByName(Camp)->AsInteger() == 1)
    {
        TryToEdit(t);
        t->FieldByName(Camp)->SetAsInteger(0);
        t->Post();
        return;
    }
    TryToEdit(t);
    t->FieldByName(Camp)->SetAsInteger(1);
    t->Post();
    // The key is kept because the loop moves the current row: it lets the loop skip the row just
    // marked and lets Locate return to it. With keys 3, 5 and 8 and the mark on 3, marking 8
    // clears 3 and leaves 5 unposted.
    const int64_t eu = t->FieldByName(Cheie)->AsLargeInt();
    t->DisableControls();
    for (t->First(); !t->Eof(); t->Next())
        if (t->FieldByName(Cheie)->AsLargeInt() != eu && t->FieldByName(Camp)->AsInteger() == 1)
        {
            t->Edit();
            t->FieldByName(Camp)->SetAsInteger(0);
            t->Post();
        }
    t->Locate(Cheie, Variant(static_cast<long long>(eu)));
    t->EnableControls();
}
} // namespace partcard
