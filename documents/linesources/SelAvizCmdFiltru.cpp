// The chooser's search and filter row: the search button clears the search and the filter cells and hands the
// typing to the filter row; a double click on the row applies it; leaving the row names what the grid shows.
#include "documents/linesources/SelAvizCmd.h"

#include "framework/grids/QlvDBGrids.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

void TESelAvizCmd::BSearchClick()
{
    AvizeGrid->SetSearchText(String());
    LAll->SetCaption(sToate);
    AvizeGrid->ClearFilterCells(-1);
    // red 248, green 242, blue 222
    GFilter->SetColor(TColor(14611192));
    GFilter->SetEnabled(true);
    if (GFilter->CanFocus())
        GFilter->SetFocus();
    if (GFilter->Col() == 0 || GFilter->Col() >= GFilter->ColCount())
        GFilter->SetCol(1);
}

void TESelAvizCmd::GFilterDblClick()
{
    AvizeGrid->DoFiltrate();
}

void TESelAvizCmd::GFilterExit()
{
    LAll->SetCaption(AvizeGrid->FilterCaption.isEmpty() ? sToate : AvizeGrid->FilterCaption);
}
