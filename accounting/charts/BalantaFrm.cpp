// The trial-balance viewer of the statement window.
#include "accounting/charts/BalantaFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"

// SetClientSize can raise a resize before g1 exists, which is why Resize tests the pointer. No
// data is bound here, since the creator fills Manevra1 and FCaption after construction.
TFrmBalanta::TFrmBalanta(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmBalanta");
    CreateTitleBar();
    SetCaption("Balanta");
    SetClientSize(900, 520);
    SetPosition(poMainFormCenter);
    DS1 = new TDataSource(this);
    DS1->SetName("DS1");
    g1 = new TQlvDBGrid(this);
    g1->SetName("g1");
    g1->SetParent(this);
    g1->SetBounds(6, 34, 888, 440);
    g1->SetAnchors({akLeft, akTop, akRight, akBottom});
    g1->SetReadOnly(true);
    g1->SetDataSource(DS1);
    BClose = new TQlvGlassButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(this);
    BClose->SetCaption("&Inchide");
    BClose->SetBounds(800, 482, 94, 30);
    BClose->SetAnchors({akRight, akBottom});
    BClose->SetModalResult(mrCancel);
}

void TFrmBalanta::DoShow()
{
    TQlvDBEditForm::DoShow();
    g1->InitConfig(Name(), "0", "?");
    // Binding waits until now because Manevra1 is set between construction and showing. FCaption
    // then replaces the constructor's caption, so an empty FCaption leaves the title blank.
    DS1->SetDataSet(Manevra1);
    SetCaption(FCaption);
    g1->ExpandToGridWidth();
}

void TFrmBalanta::Resize()
{
    TQlvDBEditForm::Resize();
    if (g1)
        g1->ExpandToGridWidth();
}
