// The picker of an equivalent common account.
#include "accounting/charts/SelContEkiv.h"

#include "framework/controls/QlvButtons.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Forms.h"

// The result is the current record of Man together with the modal result: a double click gives
// mrOk, the Esc button mrCancel. The table starts empty, with the account code beside the symbol
// shown.
TESelContEkiv::TESelContEkiv(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("ESelContEkiv");
    CreateTitleBar();
    SetCaption("Selecteaza contul echivalent");
    SetClientSize(260, 360);

    Man = new TMemTable(this);
    Man->FieldDefs().Add("CodCont", ftInteger, 0);
    Man->FieldDefs().Add("Simbol", ftString, 30);
    Man->CreateDataSet();
    // The index orders the accounts as text, so "4011" comes before "411". It is defined first
    // because SetIndexName selects it by name.
    Man->IndexDefs().Add("Simbol", "Simbol");
    Man->SetIndexName("Simbol");
    DsMan = new TDataSource(this);
    DsMan->SetDataSet(Man);

    BEsc = new TQlvGlassButton(this);
    BEsc->SetName("BEsc");
    BEsc->SetParent(this);
    BEsc->SetAlign(alBottom);
    BEsc->SetCaption("Esc");
    BEsc->SetHint("Iesire#<Esc>");
    BEsc->SetModalResult(mrCancel);
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetReadOnly(true);
    TColumn *c = Grid->Columns()->Add();
    c->SetFieldName("Simbol");
    c->Title()->SetCaption("Cont echivalent");
    Grid->SetDataSource(DsMan);
    Grid->OnDblClick = [this](TObject *) { SetModalResult(mrOk); };
}

void TESelContEkiv::DoShow()
{
    TQlvTitleForm::DoShow();
    // The height is set before Resize, so the column is fitted to the grid as it is finally laid
    // out.
    BEsc->SetHeight(24);
    Resize();
    if (Grid->CanFocus())
        Grid->SetFocus();
}

void TESelContEkiv::Resize()
{
    // A resize can come before the constructor has made the grid; the pointer is null until then
    // and the column is left alone.
    TQlvTitleForm::Resize();
    // one column spread over the grid
    if (Grid && Grid->Columns()->Count() > 0)
        Grid->Columns()->Items(0)->SetWidth(Grid->ClientWidth() - 24);
}
