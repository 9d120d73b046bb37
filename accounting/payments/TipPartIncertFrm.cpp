// The record form of an uncertain-client type.
#include "accounting/payments/TipPartIncertFrm.h"

#include "nomenclatures/CardControls.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

// Lays out the record form of an uncertain-client type: a navigator toolbar and two edits, for the
// client type and the taxation type. The toolbar and both edits are bound to the form's main data
// source, so they follow the same current record. The form holds no save or delete rule of its
// own.
TFrmTipPartIncert::TFrmTipPartIncert(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmTipPartIncert");
    CreateTitleBar();
    SetCaption("Nomenclator tipuri de clienti incerti");
    SetBounds(80, 60, 460, 200);
    QlvDBDefNavigatorToolbar1 = new TQlvDBDefNavigatorToolbar(this);
    QlvDBDefNavigatorToolbar1->SetName("QlvDBDefNavigatorToolbar1");
    QlvDBDefNavigatorToolbar1->SetParent(this);
    QlvDBDefNavigatorToolbar1->SetBounds(4, 2, 400, 58);
    QlvDBDefNavigatorToolbar1->SetDataSource(MainSource());
    QlvDBDefNavigatorToolbar1->SetNavigateOptions(TQlvDBNavigateOptions{noEdit, noNavigate, noInsert});
    RTipClient = CardEdit(this, this, MainSource(), "RTipClient", "Tip &client", "TipClient", 8, 72, 300, 100);
    RTipImpozitare =
        CardEdit(this, this, MainSource(), "RTipImpozitare", "Tip i&mpozitare", "TipImpozitare", 8, 104, 300, 100);
}
