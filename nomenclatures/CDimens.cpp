// Accepted dimension values of an article or of one of its objects.
#include "nomenclatures/CDimens.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <algorithm>

TEDimens::TEDimens(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EDimens");
    SetCaption("Dimensiuni acceptate");
    SetClientSize(420, 300);
    PTitlu = CardPanel(this, this, "PTitlu", 0, 0, 420, 26);
    PTitlu->SetCaption("Dimensiuni acceptate");
    DSDim = new TDataSource(this);
    Grid = CardGrid(this, this, DSDim, "Grid",
                    {{"AutoNumbering", "#"}, {"tip", "Tip initializare"}, {"D1", "D1"}, {"D2", "D2"}, {"D3", "D3"}}, 4,
                    30, 412, 230);
    // Column 0 is the running number and is not typed. Column 1 is "tip", whose button is handled
    // in GridEditButtonClick.
    Grid->Columns()->Items(0)->SetReadOnly(true);
    Grid->Columns()->Items(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    Grid->OnEditButtonClick = [this](TObject *)
    {
        if (TColumn *c = Grid->Columns()->Items(Grid->SelectedIndex()))
            GridEditButtonClick(c->FieldName());
    };
    bDel = CardButton(this, this, "bDel", "-", 4, 266, 30, 26);
    bDel->OnClick = [this](TObject *) { bDelClick(); };
    bClose = CardButton(this, this, "bClose", "Inchide", 330, 266, 86, 26);
    bClose->SetModalResult(mrOk);
    if (ArticoleDB)
        DSDim->SetDataSet(ArticoleDB->NARTDIM);
}

// Reads the network state of the article table, not the state of the dimension rows: an article
// open for viewing gives false even if its dimension table could be edited.
bool TEDimens::Editabil()
{
    if (!ArticoleDB)
        return false;
    const TQlvDBNetState s = ArticoleDB->NArtTable->NetState();
    return s == dsNetInsert || s == dsNetEdit;
}

void TEDimens::DoShow()
{
    TQlvDBEditForm::DoShow();
    // Asked again at each showing, since the same form can be opened for an article being viewed
    // and later for one being edited.
    const bool e = Editabil();
    bDel->SetEnabled(e);
    Grid->SetReadOnly(!e);
    Grid->InitConfig(Name(), "0", "?");
    Grid->ExpandToGridWidth();
}

void TEDimens::Resize()
{
    TQlvDBEditForm::Resize();
    if (!Grid)
        return;
    PTitlu->SetWidth(ClientWidth());
    // The margins repeat the constructor's layout: at 420 by 300 the grid gets 412 by 230, and the
    // buttons sit at 300 - 34 = 266. The lower bounds keep a usable grid in a very small window.
    Grid->SetBounds(4, 30, std::max(100, ClientWidth() - 8), std::max(60, ClientHeight() - 70));
    bDel->SetTop(ClientHeight() - 34);
    bClose->SetBounds(std::max(40, ClientWidth() - 90), ClientHeight() - 34, 86, 26);
    Grid->ExpandToGridWidth();
}

void TEDimens::GridEditButtonClick(const String &Coloana)
{
    TDataSet *d = DSDim->DataSet();
    // The column name is compared without regard to case. Other columns, an empty table or an
    // article not being edited leave the row as it is.
    if (Coloana.compare("tip", Qt::CaseInsensitive) != 0 || !d || !d->Active() || d->IsEmpty() || !Editabil())
        return;
    TField *t = d->FieldByName("tip");
    // A row already in edit or insert state is used as it is; the new value stays pending there
    // until something posts the row.
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
    t->SetAsInteger(t->AsInteger() == 0 ? 1 : 0);
}

void TEDimens::bDelClick()
{
    TDataSet *d = DSDim->DataSet();
    if (!d || !d->Active() || !Editabil())
        return;
    // The post ends a pending edit before the delete, and the emptiness test then sees the table
    // as stored.
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
    if (!d->IsEmpty())
        d->Delete();
}
