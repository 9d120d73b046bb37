// The discount-class window.
#include "sales/creditnotes/ClaseDiscFrm.h"

#include "sales/creditnotes/NClaseDiscDB.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/ClaseArbore.h"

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
// Looks the table up at each call and gives null while there is no ClaseDiscDB, so callers must
// test the result.
TQlvDBMasterTable *Tabela()
{
    return ClaseDiscDB ? ClaseDiscDB->ClaseDiscTable : nullptr;
}
} // namespace

// The order of creation matters: the tree comes first because the subclass button sits in its
// parent panel, and Arbore comes last because it takes the tree, the button and the symbol edit.
TClaseDiscFrm::TClaseDiscFrm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("ClaseDiscFrm");
    CreateTitleBar();
    SetCaption("Clase de discounturi");
    SetBounds(60, 40, 700, 440);
    tvClasa = PanouArboreClase(this, 320);
    tvClasa->SetName("tvClasa");
    btSubclasa = new TQlvGlassButton(this);
    btSubclasa->SetName("btSubclasa");
    btSubclasa->SetParent(tvClasa->Parent());
    btSubclasa->SetCaption("Subclasa noua la simbolul curent");
    btSubclasa->SetBounds(4, 350, 232, 40);
    btSubclasa->SkipAutoDisableParent();
    btSubclasa->OnClick = [this](TObject *s) { btSubclasaClick(s); };

    TDataSource *m = MainSource();
    // Without the module the main source simply gets no dataset here, and the edits are still
    // created on it.
    if (TQlvDBMasterTable *t = Tabela())
        m->SetDataSet(t);
    auto *dreapta = new TPanel(this);
    dreapta->SetName("PDreapta");
    dreapta->SetParent(this);
    dreapta->SetAlign(alClient);
    dreapta->SetCaption(String());
    dreapta->SetBevelOuter(bvNone);
    edSimb = CardEdit(this, dreapta, m, "edSimb", "&Simbol", "SIMBOL", 10, 40, 160, 80);
    edDen = CardEdit(this, dreapta, m, "edDen", "&Denumire", "DEN_CLASEDISC", 10, 70, 320, 80);
    ClaseArtFrm = new TQlvDBDefNavigatorToolbar(this);
    ClaseArtFrm->SetName("ClaseArtFrm");
    ClaseArtFrm->SetParent(dreapta);
    ClaseArtFrm->SetBounds(10, 110, 400, 58);
    ClaseArtFrm->SetNavigateOptions({noEdit, noNavigate, noInsert});
    ClaseArtFrm->SetDataSource(m);
    ClaseArtFrm->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    { ClaseArtFrmBeforeOperation(op); };
    ClaseArtFrm->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    { ClaseArtFrmAfterOperation(op); };
    // The table is passed as a function, not as a pointer, so the card can ask for the current one
    // when it needs it.
    Arbore = std::make_unique<TArboreCard>([] { return Tabela(); }, "CODCLASEDISC", tvClasa, btSubclasa, edSimb);
}

// Defined here, where TArboreCard is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
TClaseDiscFrm::~TClaseDiscFrm() = default;

void TClaseDiscFrm::DoShow()
{
    TQlvDBEditForm::DoShow();
    RefaArbore();
    // SetFocus on a control that cannot take the focus raises an exception, hence the test.
    if (edSimb->CanFocus())
        edSimb->SetFocus();
}

void TClaseDiscFrm::RefaArbore()
{
    Arbore->RefaArbore();
}

void TClaseDiscFrm::btSubclasaClick(TObject *)
{
    Arbore->Subclasa();
}

// Writes no record itself: it runs the same follow-up the toolbar runs after a post, so both ways
// lead to one treatment of the tree.
void TClaseDiscFrm::SaveData()
{
    Arbore->DupaOperatie(nopPost);
}

void TClaseDiscFrm::ClaseArtFrmBeforeOperation(int Op)
{
    // The tree is enabled before the post starts, so it is usable whether or not the post
    // succeeds; other operations leave its state as it is.
    if (Op == nopPost)
        tvClasa->SetEnabled(true);
}

void TClaseDiscFrm::ClaseArtFrmAfterOperation(int Op)
{
    Arbore->DupaOperatie(Op);
}
