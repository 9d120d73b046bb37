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

TFrmClaseArbore::TFrmClaseArbore(TComponent *AOwner, std::function<TClaseArboreDB *()> Modul, const String &Caption,
                                 const String &CaptionSubclasa)
    : TQlvDBEditForm(AOwner), FModul(std::move(Modul))
{
    TClaseArboreDB *md = FModul();
    SetName("Frm" + String(md ? md->Def().Master : "Clase"));
    CreateTitleBar();
    SetCaption(Caption);
    SetBounds(60, 40, 700, 470);
    tvClase = PanouArboreClase(this, 350);
    tvClase->OnChange = [this](TObject *, TTreeNode *n)
    {
        if (TClaseArboreDB *x = FModul())
            ArataClasaNodului(x->Clase, n, x->Def().Cheie);
    };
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
}

TFrmClaseArbore::~TFrmClaseArbore()
{
    tvClase->OnChange = nullptr;
    DataTree.reset();
}

TQlvDBMasterTable *TFrmClaseArbore::Clase() const
{
    TClaseArboreDB *x = FModul();
    return x ? x->Clase : nullptr;
}

int64_t TFrmClaseArbore::CodClasa() const
{
    TQlvDBMasterTable *t = Clase();
    return t && t->Active() && !t->IsEmpty() ? t->Fields(0)->AsLargeInt() : 0;
}

void TFrmClaseArbore::DoShow()
{
    TQlvDBEditForm::DoShow();
    RefaArbore();
    if (edSimbol->CanFocus())
        edSimbol->SetFocus();
}

void TFrmClaseArbore::RefaArbore()
{
    TQlvDBMasterTable *t = Clase();
    TDataSet *v = t ? t->CurrentViewDataset() : nullptr;
    if (v && !DataTree)
        DataTree = ArboreClase(v, tvClase, FModul()->Def().Cheie);
    if (DataTree && t->Active())
        DataTree->MakeTree(int(CodClasa()));
}

void TFrmClaseArbore::btSubclasaClick()
{
    TQlvDBMasterTable *t = Clase();
    if (!t)
        return;
    btSubclasa->SetEnabled(false);
    if (tvClase->Items()->Count() == 0 || !t->Active() || CodClasa() == 0)
    {
        qlvdata::ShowMessage("Nu ai selectat nici o clasa la care sa poti face o subclasa !", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
        return;
    }
    const int64_t parinte = CodClasa();
    const int nivel = t->FieldByName("NIVEL")->AsInteger();
    const String simbol = t->FieldByName("SIMBOL")->AsString();
    t->NetAppend();
    tvClase->FullExpand();
    TTreeNode *nou = tvClase->Items()->AddChild(tvClase->Selected(), simbol + ".???");
    tvClase->SetSelected(nou);
    t->FieldByName("CODPARINTE")->SetAsLargeInt(parinte);
    t->FieldByName("NIVEL")->SetAsInteger(nivel + 1);
    if (edSimbol->CanFocus())
        edSimbol->SetFocus();
}

void TFrmClaseArbore::DupaOperatie(int Op)
{
    TQlvDBMasterTable *t = Clase();
    if (!t)
        return;
    if (Op == nopEdit)
    {
        // only the class's own segment is typed; the post rebuilds the full symbol
        t->FieldByName("SIMBOL")->SetAsString(UltimulSegment(t->FieldByName("SIMBOL")->AsString()));
        tvClase->SetEnabled(false);
    }
    else if (Op == nopPost)
    {
        btSubclasa->SetEnabled(true);
        tvClase->SetEnabled(true);
        RefaArbore();
        if (tvClase->CanFocus())
            tvClase->SetFocus();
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
    else if ((Op == nopNext || Op == nopPrev) && DataTree)
        DataTree->SkipOneNode(Op == nopNext ? tvSkipNext : tvSkipPrev, int(CodClasa()));
}


TFrmClaseProd::TFrmClaseProd(TComponent *AOwner)
    : TFrmClaseArbore(AOwner, []() -> TClaseArboreDB * { return ClaseProdDB; }, "Clase de produse", String())
{
}

TFrmClaseInt::TFrmClaseInt(TComponent *AOwner)
    : TFrmClaseArbore(AOwner, []() -> TClaseArboreDB * { return ClaseIntDB; }, "Clase de interventii",
                      "Subclasa noua la simbolul curent")
{
}
