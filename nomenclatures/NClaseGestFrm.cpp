// The management-unit class card.
#include "nomenclatures/NClaseGestFrm.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/NClaseGestDB.h"
#include "nomenclatures/ClaseArbore.h"
#include "nomenclatures/NClaseTree.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvTreeView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Builds the card in the constructor and leaves the work on the tree to a TArboreCard object. The
// tree, the subclass button and the symbol editor are created first and handed over as pointers,
// with a function that fetches the table at the time of use and gives null while there is no
// ClaseGestDB. Showing the form, clicking the button and finishing a toolbar operation are then
// all passed on to that object.
TQlvDBMasterTable *ClaseGest()
{
    return ClaseGestDB ? ClaseGestDB->ClaseGestTable : nullptr;
}
} // namespace

TFrmClaseGest::TFrmClaseGest(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmClaseGest");
    CreateTitleBar();
    SetCaption("Clase de gestiuni");
    SetBounds(60, 40, 700, 440);
    tvClase = PanouArboreClase(this, 320);
    btSubclasa = new TQlvGlassButton(this);
    btSubclasa->SetName("btSubclasa");
    // The tree must exist by now, since the button is placed on the tree's own parent.
    btSubclasa->SetParent(tvClase->Parent());
    btSubclasa->SetCaption("Subclasa noua la simbolul curent");
    btSubclasa->SetBounds(4, 350, 232, 40);
    btSubclasa->OnClick = [this](TObject *) { SubclasaNoua(); };

    TDataSource *m = MainSource();
    auto *dreapta = new TPanel(this);
    dreapta->SetName("PDreapta");
    dreapta->SetParent(this);
    dreapta->SetAlign(alClient);
    dreapta->SetCaption(String());
    dreapta->SetBevelOuter(bvNone);
    edSimbol = CardEdit(this, dreapta, m, "edSimbol", "&Simbol", "SIMBOL", 10, 40, 160, 80);
    edDen = CardEdit(this, dreapta, m, "edDen", "&Denumire", "DEN_CLASEG", 10, 70, 320, 80);
    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("Navigator");
    Navigator->SetParent(dreapta);
    Navigator->SetBounds(10, 110, 400, 58);
    Navigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Navigator->SetDataSource(m);
    Navigator->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { DupaOperatie(op); };
    // Comes last because it takes the tree, the button and the editor as they are now; a control
    // created later would be passed as null.
    Arbore = std::make_unique<TArboreCard>([] { return ClaseGest(); }, "CODCLASEG", tvClase, btSubclasa, edSimbol);
}

// Defined here and not in the header, where TArboreCard is only declared: the unique_ptr needs the
// complete type to delete it.
TFrmClaseGest::~TFrmClaseGest() = default;

void TFrmClaseGest::DoShow()
{
    TQlvDBEditForm::DoShow();
    // The tree is filled at each showing, so it follows the record the form was opened on.
    RefaArbore();
    if (edSimbol->CanFocus())
        edSimbol->SetFocus();
}

void TFrmClaseGest::RefaArbore()
{
    Arbore->RefaArbore();
}

void TFrmClaseGest::SubclasaNoua()
{
    Arbore->Subclasa();
}

void TFrmClaseGest::DupaOperatie(int Op)
{
    Arbore->DupaOperatie(Op);
}
