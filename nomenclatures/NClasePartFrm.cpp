// The partner class card and the national banks card.
#include "nomenclatures/NClasePartFrm.h"
#include "tools/QlvTools.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/NClasePartDB.h"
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
// Builds two cards whose editors are bound by field name to the form's main data source. The class
// card hands its tree, subclass button and symbol editor to a TArboreCard object, and passes on to
// it the showing of the form, the button click and the finished toolbar operations. The table is
// fetched through a function at the time of use, which gives null while there is no DBNClasePart.
// The banks card has no logic beyond its layout and toolbar.
TQlvDBMasterTable *T() { return DBNClasePart ? DBNClasePart->DBMClasePart : nullptr; }
} // namespace

TFrmClasePart::TFrmClasePart(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmClasePart");
    CreateTitleBar();
    SetCaption("Clasa de parteneri");
    SetBounds(60, 40, 700, 440);
    auto *Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alLeft);
    Panel1->SetWidth(260);
    Panel1->SetCaption(String());
    auto *l = new TLabel(this);
    l->SetName("LTree");
    l->SetParent(Panel1);
    l->SetCaption("Desfasurarea completa a clasei");
    l->SetBounds(6, 4, 240, 16);
    tvClasa = new TQlvTreeView(this);
    tvClasa->SetName("tvClasa");
    tvClasa->SetParent(Panel1);
    tvClasa->SetBounds(4, 24, 252, 320);
    // The tree is for looking and moving only; names are changed in the editors on the right.
    tvClasa->SetReadOnly(true);
    tvClasa->SetIndent(35);
    auto *Panel2 = new TPanel(this);
    Panel2->SetName("Panel2");
    Panel2->SetParent(this);
    Panel2->SetAlign(alClient);
    Panel2->SetCaption(String());
    Panel2->SetBevelOuter(bvNone);
    // Taken once and shared by the editors and the toolbar, so they all work on the same record.
    TDataSource *m = MainSource();
    edSimb = CardEdit(this, Panel2, m, "edSimb", "&Simbol", "simbol", 10, 40, 160, 80);
    edDen = CardEdit(this, Panel2, m, "edDen", "&Denumire", "den_clasep", 10, 70, 300, 80);
    btSubclasa = new TQlvGlassButton(this);
    btSubclasa->SetName("btSubclasa");
    btSubclasa->SetParent(Panel2);
    btSubclasa->SetCaption("Subclasa noua la simbolul curent");
    btSubclasa->SetBounds(10, 104, 300, 32);
    btSubclasa->OnClick = [this](TObject *) { btSubclasaClick(); };
    // Despite its name, ClaseArtFrm is the navigator toolbar of this card and not a form.
    ClaseArtFrm = new TQlvDBDefNavigatorToolbar(this);
    ClaseArtFrm->SetName("ClaseArtFrm");
    ClaseArtFrm->SetParent(Panel2);
    ClaseArtFrm->SetBounds(10, 150, 400, 58);
    ClaseArtFrm->SetNavigateOptions({noEdit, noNavigate, noInsert});
    ClaseArtFrm->SetDataSource(m);
    ClaseArtFrm->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        // The tree is enabled before the post begins, so it already answers when the
        // after-operation step reaches Arbore. Other operations leave its state alone.
        if (op == nopPost)
            tvClasa->SetEnabled(true);
    };
    ClaseArtFrm->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { ClaseArtFrmAfterOperation(op); };
    // The controls are passed as pointers, so this has to come after all three are created.
    Arbore = std::make_unique<TArboreCard>([] { return T(); }, "CODCLASEP", tvClasa, btSubclasa, edSimb);
    // Gives the card object the parent's full symbol from the database. The module is used
    // directly here, so DBNClasePart must be set whenever this is called.
    Arbore->SimbolParinte = [](int64_t Parinte) { return DBNClasePart->GetSimbolParinte(Parinte); };
}

// Has to be in this file, where TArboreCard is a complete type; the header only declares it, and
// the unique_ptr could not delete it there.
TFrmClasePart::~TFrmClasePart() = default;

void TFrmClasePart::DoShow()
{
    TQlvDBEditForm::DoShow();
    // The base class goes first and the tree is filled after it, at each showing of the form.
    MakeTree();
    if (edSimb->CanFocus())
        edSimb->SetFocus();
}

void TFrmClasePart::MakeTree()
{
    Arbore->RefaArbore();
}

void TFrmClasePart::SaveData()
{
    // Makes the same call as the toolbar does after a post; the row itself is not posted in this
    // method.
    Arbore->DupaOperatie(nopPost);
}

void TFrmClasePart::btSubclasaClick()
{
    Arbore->Subclasa();
}

void TFrmClasePart::ClaseArtFrmAfterOperation(int Op)
{
    Arbore->DupaOperatie(Op);
}

// Plain editors over one record. The last argument of each call is the same, 110, and the fields
// are found by name, so the data source must supply denumire, simbol, CodSwift and CodBNR.
TFrmNBanci::TFrmNBanci(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmNBanci");
    CreateTitleBar();
    SetCaption("Banci la nivel national");
    SetBounds(80, 60, 500, 230);
    TDataSource *m = MainSource();
    CardEdit(this, this, m, "edDenumire", "&Denumire banca", "denumire", 16, 44, 320, 110);
    CardEdit(this, this, m, "edSimbol", "Sim&bol", "simbol", 16, 72, 100, 110);
    CardEdit(this, this, m, "edCodSwift", "Cod S&wift", "CodSwift", 16, 100, 140, 110);
    CardEdit(this, this, m, "edCodBNR", "Cod B&NR", "CodBNR", 16, 128, 140, 110);
    auto *nav = new TQlvDBDefNavigatorToolbar(this);
    nav->SetName("QlvDBDefNavigatorToolbar1");
    nav->SetParent(this);
    nav->SetBounds(16, 160, 400, 40);
    nav->SetNavigateOptions({noEdit, noNavigate, noInsert});
    nav->SetDataSource(m);
}
