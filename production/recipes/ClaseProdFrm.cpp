// The production class cards.
#include "production/recipes/ClaseProdFrm.h"
#include "production/recipes/NClaseIntDB.h"
#include "production/recipes/NClaseIntFrm.h"
#include "production/recipes/NClaseProdDB.h"

#include "nomenclatures/CardControls.h"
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

#include <utility>

// Builds a card with the class tree on the left and the symbol, name and navigator on the right,
// then hands the tree work to a TArboreCard. Tree rebuilding, the subclass button and the reaction
// to navigator operations are all forwarded to that object. The data module is reached through a
// function given by the derived card, which supplies only that function and its captions.
TFrmClaseArbore::TFrmClaseArbore(TComponent *AOwner, std::function<TClaseArboreDB *()> Modul, const String &Caption,
                                 const String &CaptionSubclasa)
    : TQlvDBEditForm(AOwner), FModul(std::move(Modul))
{
    // The module may be missing; the form name, the name field and the key then fall back to fixed
    // texts instead of reading its definition.
    TClaseArboreDB *md = FModul();
    SetName("Frm" + String(md ? md->Def().Master : "Clase"));
    CreateTitleBar();
    SetCaption(Caption);
    SetBounds(60, 40, 700, 470);
    tvClase = PanouArboreClase(this, 350);
    btSubclasa = CardButton(this, tvClase->Parent(), "btSubclasa", CaptionSubclasa, 4, 380, 232, 44);
    btSubclasa->OnClick = [this](TObject *) { btSubclasaClick(); };

    TDataSource *m = MainSource();
    auto *dreapta = new TPanel(this);
    dreapta->SetName("PDreapta");
    dreapta->SetParent(this);
    dreapta->SetAlign(alClient);
    dreapta->SetCaption(String());
    dreapta->SetBevelOuter(bvNone);
    edSimbol = CardEdit(this, dreapta, m, "simbol", "&Simbol", "SIMBOL", 10, 40, 160, 80);
    edDen = CardEdit(this, dreapta, m, "edDen", "&Denumire", md ? md->Def().Nume : "DENUMIRE", 10, 70, 300, 80);
    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("Navigator");
    Navigator->SetParent(dreapta);
    Navigator->SetBounds(10, 110, 320, 58);
    Navigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Navigator->SetDataSource(m);
    Navigator->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { DupaOperatie(op); };
    // Made last because it takes the tree, the button and the symbol editor created above. It gets
    // a function for the table, not a pointer, so the table is looked up when it is needed.
    Arbore = std::make_unique<TArboreCard>([this] { return Clase(); }, md ? md->Def().Cheie : "", tvClase,
                                           btSubclasa, edSimbol);
}

// Defined here because the header only forward-declares TArboreCard, and the unique_ptr needs the
// full type to delete it.
TFrmClaseArbore::~TFrmClaseArbore() = default;

// Returns null when there is no module, so users of the result must allow for that.
TQlvDBMasterTable *TFrmClaseArbore::Clase() const
{
    TClaseArboreDB *x = FModul();
    return x ? x->Clase : nullptr;
}

void TFrmClaseArbore::DoShow()
{
    TQlvDBEditForm::DoShow();
    RefaArbore();
    // Focus is set only if the editor can take it, since SetFocus on a hidden or disabled control
    // raises an exception in the VCL.
    if (edSimbol->CanFocus())
        edSimbol->SetFocus();
}

void TFrmClaseArbore::RefaArbore()
{
    Arbore->RefaArbore();
}

void TFrmClaseArbore::btSubclasaClick()
{
    Arbore->Subclasa();
}

void TFrmClaseArbore::DupaOperatie(int Op)
{
    Arbore->DupaOperatie(Op);
}


// The lambda reads the global ClaseProdDB at each call, so a module created or replaced after the
// card is still found.
TFrmClaseProd::TFrmClaseProd(TComponent *AOwner)
    : TFrmClaseArbore(AOwner, []() -> TClaseArboreDB * { return ClaseProdDB; }, "Clase de produse", String())
{
}

TFrmClaseInt::TFrmClaseInt(TComponent *AOwner)
    : TFrmClaseArbore(AOwner, []() -> TClaseArboreDB * { return ClaseIntDB; }, "Clase de interventii",
                      "Subclasa noua la simbolul curent")
{
}
