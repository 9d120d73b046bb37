// The trade card.
#include "nomenclatures/MeseriiFrm.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"

#include "platform/vcl/StdCtrls.h"

TFrmMeserii::TFrmMeserii(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmMeserii");
    SetCaption("Meserie");
    SetBounds(80, 60, 430, 140);
    // The form owns the controls created here and frees them with itself; SetParent is what makes
    // each one appear on it.
    auto *l = new TLabel(this);
    l->SetName("LDenumire");
    l->SetParent(this);
    l->SetCaption("&Denumire");
    l->SetBounds(16, 47, 80, 16);
    edDenumire = new TQlvDBActiveEdit(this);
    edDenumire->SetName("edDenumire");
    edDenumire->SetParent(this);
    edDenumire->SetBounds(100, 44, 310, 22);
    // The edit reads and writes DEN_MESERIE through the base form's own source, so both share one
    // record.
    edDenumire->SetDataSource(MainSource());
    edDenumire->SetDataField("DEN_MESERIE");
}
