// The order window's article stock information and the colours of its lines grid.
#include "sales/orders/ComandFrm.h"
#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/ArticoleInfoStoc.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"

using comandfrm::Cod;
using comandfrm::TextCamp;

void TFrmComenzi::LeagaInfoStoc()
{
    // The menu item is found by its caption, so changing or translating that text in the menu
    // leaves the item without its handler.
    if (PopUpRezervare)
        for (int i = 0; i < PopUpRezervare->Items()->Count(); ++i)
            if (TMenuItem *m = PopUpRezervare->Items()->Items(i); m->Caption() == "Informatii stoc articol curent")
                m->OnClick = [this](TObject *s) { InfoStocClick(s); };
    LArtDoc->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *col, uint32_t, bool &)
    { LArtDocDrawACell(c, col); };
    // The link text is painted in two places: here over the normal cell, and below over the
    // in-place editor, which covers the cell while it is active.
    LArtDoc->OnDrawColumnCell = [this](TObject *, const TRect &r, int, TColumn *col, TGridDrawState)
    {
        if (col && SameText(col->FieldName(), "DenObiect"))
            DeseneazaDocLink(LArtDoc->Canvas(), r);
    };
    LArtDoc->SetOnPaintInplaceEdit(
        [this](TObject *, TCanvas *c, const TRect &r)
        {
            // The selected index is checked against the column count first, because Items must not
            // be asked for a column outside the list.
            TColumn *col = LArtDoc->SelectedIndex() >= 0 && LArtDoc->SelectedIndex() < LArtDoc->Columns()->Count()
                               ? LArtDoc->Columns()->Items(LArtDoc->SelectedIndex())
                               : nullptr;
            if (col && SameText(col->FieldName(), "DenObiect"))
                DeseneazaDocLink(c, r);
        });
}

void TFrmComenzi::InformatiiArticol(int64_t CodObiect)
{
    // Kept in the window because BeforeShowInfo builds its filter from it; it must be set before
    // the information is shown.
    CodObiectInfoStoc = CodObiect;
    // no document opens from the information while the order is being edited
    const bool editare = Modul() && Modul()->ComandTable->NetState() == dsNetEdit;
    ArataInfoStocArticole(intptr_t(this), LArtDoc, editare,
                          [this](TObject *s, TDataSet *d) { BeforeShowInfo(s, d); });
}

void TFrmComenzi::BeforeShowInfo(TObject *, TDataSet *DataSet)
{
    if (!DataSet)
        return;
    // The filter goes in before Close and Open, so the reopened dataset is read for the chosen
    // article. A dataset without view properties is just reopened.
    if (TQlvDBDataViewProps *p = GetDataViewProps(DataSet))
        p->SetSQLFilterText("CodObiect = " + IntToStr(CodObiectInfoStoc));
    DataSet->Close();
    DataSet->Open();
}

void TFrmComenzi::InfoStocClick(TObject *)
{
    // The reservations grid counts only while it has the focus; otherwise the article comes from
    // LLivrTot. A grid with no dataset or no CodObiect field makes the click do nothing.
    TQlvDBGrid *g = GCmdRez && GCmdRez->Focused() ? GCmdRez : LLivrTot;
    TDataSet *d = g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
    if (d && d->FindField("CodObiect"))
        InformatiiArticol(Cod(d, "CodObiect"));
}

// Colours are laid in layers on the canvas: the delivery type sets the background, a tax line sets
// the font colour, and the reservations cell of a type 53 order comes last, replacing the
// background and adding bold while keeping the font colour. An unlisted delivery type keeps the
// grid's own background.
void TFrmComenzi::LArtDocDrawACell(TCanvas *Canvas, TColumn *Column)
{
    TDataSet *l = Modul() ? Modul()->Comand1 : nullptr;
    if (!l || !l->Active() || l->IsEmpty())
        return;
    switch (Cod(l, "TipLivrare"))
    {
    case 2: Canvas->Brush()->SetColor(TColor(8158460)); break;
    case 3: Canvas->Brush()->SetColor(TColor(7316733)); break;
    case 4: Canvas->Brush()->SetColor(TColor(12165984)); break;
    default: break;
    }
    if (comandfrm::Real(l, "Taxa") != 0)
        Canvas->Font()->SetColor(TColor(32768));
    if (TipDoc() == 53 && Column && SameText(Column->FieldName(), "REZERVARI") && comandfrm::Real(l, "RezCmdIni") != 0)
    {
        Canvas->Brush()->SetColor(TColor(12639424));
        Canvas->Font()->SetStyle(Canvas->Font()->Style() + TFontStyles{fsBold});
    }
}

void TFrmComenzi::DeseneazaDocLink(TCanvas *Canvas, const TRect &Rect)
{
    TDataSet *l = Modul() ? Modul()->Comand1 : nullptr;
    if (!l || !l->Active() || l->IsEmpty())
        return;
    const String text = TextCamp(l, "NrDocLink");
    if (Trim(text).isEmpty())
        return;
    // Font style is reset so bold from an earlier cell does not carry over, and the clear brush
    // keeps the cell's background visible behind the text.
    Canvas->Font()->SetStyle(TFontStyles());
    Canvas->Brush()->SetStyle(bsClear);
    // Right-aligned with a 2 pixel margin: with the right edge at 200 and a text 50 wide, drawing
    // starts at 148.
    Canvas->TextOut(Rect.Right - Canvas->TextWidth(text) - 2, Rect.Top + 2, text);
}
