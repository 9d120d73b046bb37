// The group level control of the list window.

#include "lists/Lista.h"
#include "lists/ListaWnd.h"

#include <vector>

// Turns a requested cut level into one that the grid can show, and keeps the label in step with
// it. A level travels as group index plus 2 while the label shows index plus 1, and the label's
// old text is the state from which the direction of a move is read. InitUpDown sends the grid's
// stored level through this correction and gives the result back to the grid.
int32_t TListaForm::BagaLCaption(int32_t Value)
{
    const int32_t grupuri = GrilaLista ? GrilaLista->FGroupCount() : 0;
    if (grupuri > 1)
    {
        int32_t g = Value - 2;
        if (g < 0)
            g = 2;
        // only levels with a header or a footer show anything when the list is cut there
        std::vector<int32_t> L;
        for (int32_t i = 0; i < grupuri; ++i)
            if (GrilaLista->FGroups[size_t(i)].FHasHeader || GrilaLista->FGroups[size_t(i)].FHasFooter)
                L.push_back(i);
        int caption = 0;
        const int32_t old = TryStrToInt(LLastVisible.Caption, caption) ? caption - 1 : 0;
        // a level without totals is stepped over in the direction of the move
        if (g < old)
        {
            int32_t gasit = -1;
            for (int32_t i : L)
                if (i <= g)
                    gasit = i;
            if (gasit >= 0)
                g = gasit;
            else if (!L.empty())
                g = L.front();
        }
        else if (g > old)
        {
            // With totals on groups 0 and 3 and the label at 1, Value 3 gives g = 1, above old =
            // 0; the search stops at 3 and Value becomes 5.
            int32_t gasit = -1;
            for (int32_t i : L)
                if (i >= g)
                {
                    gasit = i;
                    break;
                }
            if (gasit >= 0)
                g = gasit;
            else
                g = L.empty() ? 1 : L.back();
        }
        if (!L.empty())
        {
            if (g < 0)
                g = L.front();
            // When g equals old neither search runs, so an index beyond the present groups is
            // caught here.
            if (g >= grupuri)
                g = L.back();
            Value = g + 2;
        }
        else
            Value = 1;
        const String nume = Value < 2 ? String("...???...") : GrilaLista->FGroups[size_t(Value - 2)].FDisplay;
        LLastVisible.Hint = "Centralizare#la nivelul GRUPULUI " + IntToStr(Value - 1) + "#(" + nume + ")";
    }
    LLastVisible.Caption = IntToStr(Value - 1);
    return Value;
}

void TListaForm::InitUpDown()
{
    if (!TablaLista || !GrilaLista)
        return;
    const int32_t grupuri = GrilaLista->FGroupCount();
    PUpDown.Visible = grupuri > 0;
    PUpDown.Enabled = !(Lista && Lista->IsLoadedFromDisk) && grupuri > 1;
    GrilaLista->SetLastVisibleGroup(BagaLCaption(GrilaLista->FLastVisibleGroup));
}
