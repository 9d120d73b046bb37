// The sales window's delivered articles as the grid shows them.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariCols.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"

using namespace iesirifrm;

namespace
{
constexpr TColor RosuNerezolvat = RGB(249, 68, 68);

// the position of a data column among the grid's columns, -1 when it is not one of them
int PozitieColoana(TQlvDBGrid *Grid, TQlvDBColumn *Column)
{
    // A null Column fails the loop condition at once, so it gives -1 just like a column the grid
    // does not hold.
    for (int i = 0; Column && i < Grid->Columns()->Count(); ++i)
        if (Grid->Column(i) == Column)
            return i;
    return -1;
}
} // namespace

// Red outranks the legend colours and covers the whole row: it marks either unresolved stock, when
// AtentionareNerezolvate is on, or the article that holds the CodLivr1 under analysis.
void TFrmIesiri::LLivrTotDrawACell(TCanvas *Canvas, const TRect &, TQlvDBColumn *Column)
{
    TIesiriDB *m = Modul();
    TDataSet *lt = m ? m->LivrTot : nullptr;
    if (!Canvas || !lt || !lt->Active() || lt->IsEmpty())
        return;
    bool rosu = AtentionareNerezolvate && lt->Fields(fLIVRTOT_StocRezolvat)->AsLargeInt() == 0;
    // The search runs on a filtered clone of Livr1, so painting does not move that table's own
    // cursor; one matching row is enough to turn the article red.
    if (!rosu && m->CodLivr1Analizat != 0)
        PeClona(m->Livr1,
                "CodLivrTot = " + IntToStr(lt->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt()) +
                    " AND CodLivr1 = " + IntToStr(m->CodLivr1Analizat),
                [&](TDataSet *) { rosu = true; });
    if (rosu)
    {
        Canvas->Brush()->SetColor(RosuNerezolvat);
        Canvas->Font()->SetColor(clWhite);
        return;
    }
    // Project and recipe colours stop after position 1, so columns 0 and 1 are tinted and column 2
    // onwards keeps its normal look.
    if (PozitieColoana(LLivrTot, Column) > 1)
        return;
    const char *legenda = nullptr;
    if (Intreg(lt, "CodProiect") >= 1)
        legenda = "Proiect";
    else if (Intreg(lt, "CodProdComp") > 0)
        legenda = "Reteta";
    if (!legenda)
        return;
    // The colour is taken from the legend panel itself, so the row and the legend agree; without
    // such a panel the row stays uncoloured.
    if (auto *p = dynamic_cast<TPanel *>(FindComponent(legenda)))
    {
        Canvas->Brush()->SetColor(p->Color());
        Canvas->Font()->SetColor(clBlack);
    }
}

void TFrmIesiri::LLivrTotDrawColumnCell(TCanvas *Canvas, const TRect &Rect, TQlvDBColumn *Column)
{
    TDataSet *lt = Modul() ? Modul()->LivrTot : nullptr;
    if (!Canvas || !lt || !lt->Active() || lt->IsEmpty())
        return;
    LLivrTotMarcaje(Canvas, Rect, Column);
    if (PozitieColoana(LLivrTot, Column) != 1)
        return;
    // NrDocLink is drawn only for an article tied to an order by at least one of these two codes.
    if (lt->Fields(fLIVRTOT_CodLinieComanda)->AsLargeInt() == 0 &&
        lt->Fields(fLIVRTOT_CodComand1Orig)->AsLargeInt() == 0)
        return;
    const String s = lt->Fields(fLIVRTOT_NrDocLink)->AsString();
    // Aligned to the bottom right: with Right 100 and a text 30 wide, drawing starts at x = 68.
    Canvas->TextOut(Rect.Right - 2 - Canvas->TextWidth(s), Rect.Bottom - 1 - Canvas->TextHeight(s), s);
}

void TFrmIesiri::CheckColumnLivrTotHidden(TQlvDBColumn *Column, bool &isHidden)
{
    TDataSet *lt = Modul() ? Modul()->LivrTot : nullptr;
    const String n = Column ? UpperCase(Column->FieldName()) : String();
    isHidden = false;
    // PRETACHIZ is hidden on every row, while PRETINREG depends on the current one: it shows only
    // for a plain article, neither project nor recipe, whose DifPret is not zero.
    if (n == "PRETACHIZ")
        isHidden = true;
    else if (n == "PRETINREG" && lt && lt->Active())
        isHidden = Intreg(lt, "CodProiect") >= 1 || Intreg(lt, "CodProdComp") > 0 ||
                   lt->Fields(fLIVRTOT_DifPret)->AsLargeInt() == 0;
}
