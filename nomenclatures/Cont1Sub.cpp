// Closing types of an account's description per subunit.
#include "nomenclatures/Cont1Sub.h"
#include "nomenclatures/ContSoldSub.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Messages.h"

// Lets the user switch the closing type of rows in a two-column grid between "Lunara" and
// "Trimestriala". Ds needs its rows and Simbol its text before the form is shown, since DoShow
// moves to the first row and adds the symbol to the caption. The ellipsis button flips the stored
// integer through GridEditButtonClick, TextTip turns that integer into a word while the cell is
// drawn, and DoClose posts a row still being edited.
TECont1Sub::TECont1Sub(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("ECont1Sub");
    SetCaption("Tip inchidere la nivel de subunitati");
    SetBounds(120, 120, 380, 260);
    SetKeyPreview(true);
    Simbol = String();
    Ds = new TQlvDBDataSource(this);
    Ds->SetName("Ds");
    PJos = new TPanel(this);
    PJos->SetName("PJos");
    PJos->SetParent(this);
    PJos->SetAlign(alBottom);
    PJos->SetHeight(34);
    PJos->SetCaption(String());
    BCancel = new TQlvGlassButton(this);
    BCancel->SetName("BCancel");
    BCancel->SetParent(PJos);
    BCancel->SetCaption("Inchide");
    BCancel->SetHint("Inchide");
    BCancel->SetBounds(280, 4, 90, 26);
    BCancel->OnClick = [this](TObject *) { SetModalResult(mrOk); };
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetDataSource(Ds);
    TColumn *s = Grid->Columns()->Add();
    s->SetFieldName("Densubunit");
    s->Title()->SetCaption("Subunitatea");
    s->SetReadOnly(true);
    TColumn *t = Grid->Columns()->Add();
    t->SetFieldName("TipInchidere");
    t->Title()->SetCaption("Tip Inchidere");
    t->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    Grid->OnEditButtonClick = [this](TObject *x) { GridEditButtonClick(x); };
    Grid->OnDrawColumnCell = [this](TObject *, const TRect &r, int dc, TColumn *c, TGridDrawState st)
    {
        // TipInchidere is drawn by hand because the field holds a number while the cell must show
        // a word. A null field is drawn as type 0, so it reads "Lunara".
        TField *f = c ? c->Field() : nullptr;
        if (!f || f->FieldName().compare("TipInchidere", Qt::CaseInsensitive) != 0)
        {
            Grid->DefaultDrawColumnCell(r, dc, c, st);
            return;
        }
        Grid->Canvas()->FillRect(r);
        Grid->Canvas()->TextOut(r.Left + 2, r.Top + 2, TextTip(f->IsNull() ? 0 : f->AsInteger()));
    };
}

TECont1Sub::~TECont1Sub()
{
    if (Ds)
        Ds->SetDataSet(nullptr);
}

String TECont1Sub::TextTip(int Tip)
{
    // Any value other than 1 reads as "Lunara".
    return Tip == 1 ? "Trimestriala" : "Lunara";
}

void TECont1Sub::GridEditButtonClick(TObject *)
{
    TDataSet *d = Ds->DataSet();
    if (!d || !d->Active() || d->IsEmpty() || Grid->ReadOnly())
        return;
    // A row already being edited or inserted keeps its state; otherwise Edit must come before the
    // assignment below.
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
    TField *f = d->FieldByName("TipInchidere");
    // A stored 0 turns to 1, and 1 turns back to 0.
    f->SetAsInteger(!f->IsNull() && f->AsInteger() == 0 ? 1 : 0);
}

void TECont1Sub::DoShow()
{
    if (TDataSet *d = Ds->DataSet(); d && d->Active())
        d->First();
    Grid->SetSelectedIndex(0);
    LargesteColoaneGrid(Grid);
    SetCaption(Caption() + "  (" + Simbol + ")");
    TQlvDBEditForm::DoShow();
}

void TECont1Sub::DoClose(TCloseAction &Action)
{
    if (TDataSet *d = Ds->DataSet(); d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
    TQlvDBEditForm::DoClose(Action);
}

void TECont1Sub::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    // Escape ends with mrOk just as Enter does, so it is no undo: DoClose still posts the pending
    // change.
    if (Key == VK_ESCAPE || Key == VK_RETURN)
    {
        Key = 0;
        SetModalResult(mrOk);
        return;
    }
    TQlvDBEditForm::KeyDown(Key, Shift);
}

void TECont1Sub::Resize()
{
    TQlvDBEditForm::Resize();
    if (Grid)
        LargesteColoaneGrid(Grid);
    if (BCancel && PJos)
        BCancel->SetLeft(PJos->ClientWidth() - BCancel->Width() - 4);
}
