// The discount-class window.
#include "sales/creditnotes/ClaseDiscFrm.h"

#include "sales/creditnotes/NClaseDiscDB.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/ClaseArbore.h"
#include "tools/QlvTools.h"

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
TQlvDBMasterTable *Tabela()
{
    return ClaseDiscDB ? ClaseDiscDB->ClaseDiscTable : nullptr;
}
} // namespace

TClaseDiscFrm::TClaseDiscFrm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("ClaseDiscFrm");
    CreateTitleBar();
    SetCaption("Clase de discounturi");
    SetBounds(60, 40, 700, 440);
    tvClasa = PanouArboreClase(this, 320);
    tvClasa->SetName("tvClasa");
    tvClasa->OnChange = [this](TObject *s, TTreeNode *n) { tvClasaChange(s, n); };
    btSubclasa = new TQlvGlassButton(this);
    btSubclasa->SetName("btSubclasa");
    btSubclasa->SetParent(tvClasa->Parent());
    btSubclasa->SetCaption("Subclasa noua la simbolul curent");
    btSubclasa->SetBounds(4, 350, 232, 40);
    btSubclasa->SkipAutoDisableParent();
    btSubclasa->OnClick = [this](TObject *s) { btSubclasaClick(s); };

    TDataSource *m = MainSource();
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
}

TClaseDiscFrm::~TClaseDiscFrm()
{
    tvClasa->OnChange = nullptr;
    DataTree.reset();
}

void TClaseDiscFrm::DoShow()
{
    TQlvDBEditForm::DoShow();
    RefaArbore();
    if (edSimb->CanFocus())
        edSimb->SetFocus();
}

void TClaseDiscFrm::RefaArbore()
{
    TQlvDBMasterTable *t = Tabela();
    TDataSet *v = t ? t->CurrentViewDataset() : nullptr;
    if (v && !DataTree)
        DataTree = ArboreClase(v, tvClasa, "CodClaseDisc");
    if (DataTree && t->Active())
        DataTree->MakeTree(int(t->FieldByName("CODCLASEDISC")->AsLargeInt()));
}

void TClaseDiscFrm::tvClasaChange(TObject *, TTreeNode *Node)
{
    ArataClasaNodului(Tabela(), Node, "CODCLASEDISC");
}

void TClaseDiscFrm::btSubclasaClick(TObject *)
{
    TQlvDBMasterTable *t = Tabela();
    if (!t)
        return;
    btSubclasa->SetEnabled(false);
    if (tvClasa->Items()->Count() == 0 || !t->Active() || t->RecordCount() == 0)
    {
        qlvdata::ShowMessage("Nu ai selectat nici o clasa la care sa poti face o subclasa !", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
        return;
    }
    const int nivel = t->FieldByName("NIVEL")->AsInteger();
    const int64_t parinte = t->FieldByName("CODCLASEDISC")->AsLargeInt();
    const String simbol = t->FieldByName("SIMBOL")->AsString();
    t->NetAppend();
    tvClasa->FullExpand();
    // the new class's node stays without a code until it is saved: choosing it moves nothing
    TTreeNode *nou = tvClasa->Items()->AddChild(tvClasa->Selected(), simbol + ".???");
    tvClasa->SetSelected(nou);
    t->FieldByName("CODPARINTE")->SetAsLargeInt(parinte);
    t->FieldByName("NIVEL")->SetAsInteger(nivel + 1);
    if (edSimb->CanFocus())
        edSimb->SetFocus();
}

void TClaseDiscFrm::SaveData()
{
    btSubclasa->SetEnabled(true);
    RefaArbore();
    if (tvClasa->CanFocus())
        tvClasa->SetFocus();
}

void TClaseDiscFrm::ClaseArtFrmBeforeOperation(int Op)
{
    if (Op == nopPost)
        tvClasa->SetEnabled(true);
}

void TClaseDiscFrm::ClaseArtFrmAfterOperation(int Op)
{
    TQlvDBMasterTable *t = Tabela();
    if (!t)
        return;
    if (Op == nopCancel || Op == nopCancelAppend)
    {
        btSubclasa->SetEnabled(true);
        tvClasa->SetEnabled(true);
    }
    else if (Op == nopAppend)
    {
        RefaArbore();
        btSubclasa->SetEnabled(false);
    }
    else if (Op == nopEdit)
    {
        // only the class's own symbol is typed; the save puts the parent's before it again
        t->FieldByName("SIMBOL")->SetAsString(GetSimbolAnalitic(t->FieldByName("SIMBOL")->AsString()));
        tvClasa->SetEnabled(false);
    }
    else if (Op == nopPost)
        SaveData();
    else if ((Op == nopNext || Op == nopPrev) && DataTree)
        DataTree->SkipOneNode(Op == nopNext ? tvSkipNext : tvSkipPrev,
                              int(t->FieldByName("CODCLASEDISC")->AsLargeInt()));
}
