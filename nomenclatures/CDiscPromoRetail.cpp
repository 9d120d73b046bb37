// The promotional discount of an article object per retail post.
#include "nomenclatures/CDiscPromoRetail.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"

#include <algorithm>

TEDiscPromoRetail::TEDiscPromoRetail(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EDiscPromoRetail");
    SetCaption("Discount promo pe posturi retail");
    // With key preview the form gets the keys before the grid does, which KeyDown needs to catch
    // Esc and Enter while a cell has the focus.
    SetKeyPreview(true);
    SetClientSize(360, 260);
    DSDisc = new TDataSource(this);
    Grid = CardGrid(this, this, DSDisc, "Grid", {{"Denumire", "Post retail"}, {"DiscPromo", "%Discount promo"}}, 4, 4,
                    352, 220);
    Grid->Columns()->Items(0)->SetReadOnly(true);
    bClose = CardButton(this, this, "bClose", "Inchide", 270, 230, 86, 26);
    bClose->SetModalResult(mrOk);
    // A false result from FormCloseQuery keeps the form open, so a bad percentage cannot be left
    // behind by closing.
    OnCloseQuery = [this](TObject *, bool &CanClose) { CanClose = FormCloseQuery(); };
    if (ArticoleDB)
        DSDisc->SetDataSet(ArticoleDB->DiscPromoRetail);
}

bool TEDiscPromoRetail::DateValide(TDataSet *Rows)
{
    if (!Rows || !Rows->Active())
        return true;
    TField *p = Rows->FindField("DiscPromo");
    if (!p)
        return true;
    // The loop below reads a row before it tests for the end, so an empty table has to leave here.
    if (Rows->IsEmpty())
        return true;
    // Three rows are read as 3, 2, 1, and the record number 1 ends the walk. The limits are
    // inclusive: 0 and 100 pass, 100.5 and -1 do not. The cursor stays on the rejected row, ready
    // for correction.
    for (Rows->Last();; Rows->Prior())
    {
        const double v = p->AsFloat();
        if (v < 0 || v > 100)
        {
            qlvdata::ShowMessage("Procent discount eronat ", "Eroare", qlvdata::TMsgDlgKind::Error);
            return false;
        }
        if (Rows->Bof() || Rows->RecNo() <= 1)
            break;
    }
    return true;
}

bool TEDiscPromoRetail::FormCloseQuery()
{
    TDataSet *d = DSDisc->DataSet();
    if (!d || !d->Active())
        return true;
    // Without this post the walk would move off a row still being edited before its new value had
    // been settled.
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
    return DateValide(d);
}

void TEDiscPromoRetail::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (TDataSet *d = DSDisc->DataSet(); d && d->Active())
        d->First();
    Grid->ExpandToGridWidth();
    // Column 1 is the percentage; column 0, the post's name, is read-only.
    Grid->SetSelectedIndex(1);
}

void TEDiscPromoRetail::Resize()
{
    TQlvDBEditForm::Resize();
    if (!Grid)
        return;
    Grid->SetBounds(4, 4, std::max(100, ClientWidth() - 8), std::max(60, ClientHeight() - 40));
    bClose->SetBounds(std::max(4, ClientWidth() - 90), ClientHeight() - 30, 86, 26);
    Grid->ExpandToGridWidth();
}

void TEDiscPromoRetail::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE || Key == VK_RETURN)
    {
        // The key is cleared so that it is not handled further, for instance by the grid as a cell
        // command.
        Key = 0;
        SetModalResult(mrOk);
        return;
    }
    TQlvDBEditForm::KeyDown(Key, Shift);
}
