// The supplementary characteristic card.
#include "nomenclatures/NCarSupArtFrm.h"

#include "nomenclatures/NCarSupArtDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

TCarSupArtFrm::TCarSupArtFrm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("CarSupArtFrm");
    SetCaption("Caracteristici suplimentare articole");
    SetBounds(100, 80, 520, 200);
    auto *pNav = new TPanel(this);
    pNav->SetName("PNav");
    pNav->SetParent(this);
    pNav->SetAlign(alTop);
    pNav->SetHeight(64);
    pNav->SetCaption(String());
    Nav = new TQlvDBDefNavigatorToolbar(this);
    Nav->SetName("nvCarSupArt");
    Nav->SetParent(pNav);
    Nav->SetBounds(4, 2, 420, 58);
    Nav->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Nav->SetDataSource(MainSource());
    // An operation such as a cancel can change the colour without moving to another record, so the
    // edit is repainted after each one.
    Nav->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation) { ArataCuloare(); };
    auto *l = new TLabel(this);
    l->SetName("LDenumire");
    l->SetParent(this);
    l->SetCaption("&Denumire");
    l->SetBounds(16, 83, 80, 16);
    edDenumire = new TQlvDBActiveEdit(this);
    edDenumire->SetName("edDenumire");
    edDenumire->SetParent(this);
    edDenumire->SetBounds(100, 80, 400, 22);
    edDenumire->SetDataSource(MainSource());
    edDenumire->SetDataField("DEN_CARSUPART");
    bCuloare = new TQlvGlassButton(this);
    bCuloare->SetName("bCuloare");
    bCuloare->SetParent(this);
    bCuloare->SetCaption("Culoare pentru obiectele cu aceasta caracteristica");
    bCuloare->SetHint("Culoare in view alegere");
    bCuloare->SetBounds(100, 116, 400, 30);
    bCuloare->OnClick = [this](TObject *) { AlegeCuloare(); };
}

void TCarSupArtFrm::DoShow()
{
    TQlvDBEditForm::DoShow();
    // The name edit follows its data field by itself but not the colour, so every move to another
    // record has to repaint it.
    if (TDataSet *d = MainSource()->DataSet())
        d->AfterScroll = [this](TDataSet *) { ArataCuloare(); };
    // The first record is already current when the card appears, so it is painted without waiting
    // for a scroll.
    ArataCuloare();
}

// A missing module, a closed table and a null colour all end as 0, which selects the grey.
void TCarSupArtFrm::ArataCuloare()
{
    TDataSet *d = CarSupArtDB ? CarSupArtDB->DBMCarSupArt : nullptr;
    const int c = d && d->Active() ? d->FieldByName("CULOARE")->AsInteger() : 0;
    // Only values above 0 count as a colour: 255 paints the edit red, while 0 gives
    // CuloareFaraCaracteristica. The row painting of the views uses the same test, so card and
    // lists agree.
    edDenumire->SetColor(TColor(c > 0 ? c : CuloareFaraCaracteristica));
}

void TCarSupArtFrm::AlegeCuloare()
{
    if (!CarSupArtDB)
        return;
    const int curenta = CarSupArtDB->DBMCarSupArt->FieldByName("CULOARE")->AsInteger();
    const TColor aleasa = QlvChooseColor(TColor(curenta), bCuloare->Caption());
    // An unchanged choice leaves before SetCuloare, which would otherwise put the record into edit
    // state for nothing.
    if (int(aleasa) == curenta)
        return;
    CarSupArtDB->SetCuloare(int(aleasa));
    // Writing the field causes no scroll, so the new colour has to be shown from here.
    ArataCuloare();
}
