// The periods' grid with its tick column, the toggles of one row and of all rows, and the two buttons.
#include "sales/contracts/SelContrTermene.h"

#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

namespace
{
// the tick is the fourth column of the caller's dataset
constexpr int ColoanaSel = 3;

// Ends a pending edit or insertion; in other states the dataset is left alone.
void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}
} // namespace

// Builds the window around a dataset that stays the caller's: the grid reads it through DSSursa,
// and it is attached last, once columns and handlers are in place. The two buttons only set the
// modal result and do not touch the data; ticks are posted as they are clicked.
TSelContrTermeneFrm::TSelContrTermeneFrm(TDataSet *ds) : TQlvTitleForm(Application), dsContrTerm(ds)
{
    SetName("SelContrTermeneFrm");
    SetCaption("Facturare multipla");
    SetPosition(poMainFormCenter);
    SetClientWidth(360);
    SetClientHeight(300);
    DSSursa = new TDataSource(this);
    DSSursa->SetName("DSSursa");
    auto *jos = new TPanel(this);
    jos->SetName("PJos");
    jos->SetParent(this);
    jos->SetAlign(alBottom);
    jos->SetHeight(40);
    jos->SetCaption(String());
    btnOK = new TQlvTouchButton(this);
    btnOK->SetName("btnOK");
    btnOK->SetParent(jos);
    btnOK->SetCaption("OK");
    btnOK->SetBounds(170, 6, 86, 28);
    btnOK->SetModalResult(mrOk);
    btCancel = new TQlvTouchButton(this);
    btCancel->SetName("btCancel");
    btCancel->SetParent(jos);
    btCancel->SetCaption("Cancel");
    btCancel->SetBounds(262, 6, 86, 28);
    btCancel->SetModalResult(mrCancel);
    btCancel->SetCancel(true);
    grdSelectie = iesirifrm::Grila(this, this, "grdSelectie", DSSursa, alClient);
    iesirifrm::Coloane(grdSelectie, {{"Data", "Data"}, {"Suma", "Suma"}, {"Sel", "Sel."}});
    for (int i = 0; i < grdSelectie->Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = grdSelectie->Columns()->Items(i);
        // With all columns read-only, a tick changes only through the two click handlers, which
        // post at once.
        c->SetReadOnly(true);
        if (SameText(c->FieldName(), "Sel"))
        {
            c->SetQlvButtonStyle(cbsLookupOnly);
            c->PickList()->Add(String());
            c->PickList()->Add(QString(QChar(0x2713)));
            c->OnTitleButtonClick = [this](TObject *s) { grdSelectieColumns2TitleButtonClick(s); };
        }
    }
    grdSelectie->SetAllowedOps({});
    grdSelectie->AutoAppendOnMove = false;
    grdSelectie->OnEditButtonClick = [this](TObject *s) { grdSelectieEditButtonClick(s); };
    QlvTitleFormCreate();
}

void TSelContrTermeneFrm::QlvTitleFormCreate()
{
    DSSursa->SetDataSet(dsContrTerm);
}

void TSelContrTermeneFrm::grdSelectieEditButtonClick(TObject *)
{
    TDataSet *d = dsContrTerm;
    TField *f = grdSelectie->SelectedField();
    // Sel is the third grid column but the fourth field, index 3, because the key is not shown;
    // the test uses the field's index, so moving grid columns does not disturb it.
    if (!d || d->IsEmpty() || !f || f->Index() != ColoanaSel)
        return;
    // A row already being edited is not put into edit again; the Post below then saves its other
    // pending changes too.
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
    f->SetAsBoolean(!f->AsBoolean());
    d->Post();
}

void TSelContrTermeneFrm::grdSelectieColumns2TitleButtonClick(TObject *)
{
    TDataSet *d = dsContrTerm;
    if (!d || !d->Active())
        return;
    Posteaza(d);
    // Keeps the grid from following the cursor through both passes; the row that was current is
    // not restored, the first one becomes current.
    d->DisableControls();
    int bifate = 0, randuri = 0;
    for (d->First(); !d->Eof(); d->Next())
    {
        ++randuri;
        if (d->Fields(ColoanaSel)->AsBoolean())
            ++bifate;
    }
    // With 2 of 3 rows ticked the result is false and all three get ticked; with 3 of 3 it is true
    // and all are cleared.
    const bool toate = bifate == randuri;
    // Bof turns true only when Prior finds no earlier row, so the first row is still written
    // before the loop ends. On an empty dataset Last leaves Bof true and nothing is edited.
    for (d->Last(); !d->Bof();)
    {
        d->Edit();
        d->Fields(ColoanaSel)->SetAsBoolean(!toate);
        d->Post();
        d->Prior();
        if (d->Bof())
            break;
    }
    d->First();
    d->EnableControls();
}
