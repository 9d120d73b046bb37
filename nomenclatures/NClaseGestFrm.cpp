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
int64_t Cod(TDataSet *d)
{
    return d->Fields(0)->AsLargeInt();
}
} // namespace

TFrmClaseGest::TFrmClaseGest(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmClaseGest");
    CreateTitleBar();
    SetCaption("Clase de gestiuni");
    SetBounds(60, 40, 700, 440);
    tvClase = PanouArboreClase(this, 320);
    tvClase->OnChange = [](TObject *, TTreeNode *n)
    { ArataClasaNodului(ClaseGestDB ? ClaseGestDB->ClaseGestTable : nullptr, n, "CODCLASEG"); };
    btSubclasa = new TQlvGlassButton(this);
    btSubclasa->SetName("btSubclasa");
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
}

TFrmClaseGest::~TFrmClaseGest()
{
    tvClase->OnChange = nullptr;
    Arbore.reset();
}

void TFrmClaseGest::DoShow()
{
    TQlvDBEditForm::DoShow();
    RefaArbore();
    if (edSimbol->CanFocus())
        edSimbol->SetFocus();
}

void TFrmClaseGest::RefaArbore()
{
    TQlvDBMasterTable *t = ClaseGestDB ? ClaseGestDB->ClaseGestTable : nullptr;
    TDataSet *v = t ? t->CurrentViewDataset() : nullptr;
    if (v && !Arbore)
    {
        Arbore = ArboreClase(v, tvClase, "CodClaseG");
    }
    if (Arbore && t->Active())
        Arbore->MakeTree(int(Cod(t)));
}

void TFrmClaseGest::SubclasaNoua()
{
    TQlvDBMasterTable *t = ClaseGestDB ? ClaseGestDB->ClaseGestTable : nullptr;
    if (!t)
        return;
    btSubclasa->SetEnabled(false);
    if (tvClase->Items()->Count() == 0 || !t->Active() || t->RecordCount() == 0)
    {
        qlvdata::ShowMessage("Nu ai selectat nici o clasa la care sa poti face o subclasa !", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
        return;
    }
    const int nivel = t->Fields(3)->AsInteger();
    const int64_t parinte = Cod(t);
    const String simbol = t->Fields(2)->AsString();
    t->NetAppend();
    tvClase->FullExpand();
    TTreeNode *nou = tvClase->Items()->AddChild(tvClase->Selected(), simbol + ".???");
    tvClase->SetSelected(nou);
    t->Fields(5)->SetAsLargeInt(parinte);
    t->Fields(3)->SetAsInteger(nivel + 1);
    if (edSimbol->CanFocus())
        edSimbol->SetFocus();
}

void TFrmClaseGest::DupaOperatie(int Op)
{
    TQlvDBMasterTable *t = ClaseGestDB ? ClaseGestDB->ClaseGestTable : nullptr;
    if (!t)
        return;
    if (Op == nopEdit)
    {
        // only the class's own segment is typed; the post rebuilds the full symbol
        t->Fields(2)->SetAsString(UltimulSegment(t->Fields(2)->AsString()));
        tvClase->SetEnabled(false);
    }
    else if (Op == nopPost)
    {
        btSubclasa->SetEnabled(true);
        tvClase->SetEnabled(true);
        RefaArbore();
    }
    else if (Op == nopCancel || Op == nopCancelAppend)
    {
        btSubclasa->SetEnabled(true);
        tvClase->SetEnabled(true);
    }
    else if (Op == nopAppend)
    {
        RefaArbore();
        btSubclasa->SetEnabled(false);
    }
    else if ((Op == nopNext || Op == nopPrev) && Arbore)
        Arbore->SkipOneNode(Op == nopNext ? tvSkipNext : tvSkipPrev, int(Cod(t)));
}
