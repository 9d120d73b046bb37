// The card of a statistical or web article class, beside the classification's tree.
#include "sales/supply/NClaseArtSFrm.h"

#include "nomenclatures/CardControls.h"
#include "production/recipes/NClaseArtSDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvTreeView.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/StdCtrls.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

namespace
{
// columns of the class table
enum
{
    // Positions in the class table, not names: they hold only while its columns keep this order.
    // The card uses them to read the current class and to fill a new subclass.
    pCod = 0,
    pSimbol = 2,
    pNivel = 4,
    pParinte = 6
};

// Key search counts as editing too, because moving the cursor in that state would also drop what
// was typed.
bool Editat(TDataSet *d)
{
    const TDataSetState s = d->State();
    return s == dsEdit || s == dsInsert || s == dsSetKey;
}
} // namespace

TFrmClaseArtS::TFrmClaseArtS(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmClaseArtS");
    CreateTitleBar();
    SetCaption("Clasificare statistica");
    SetBounds(80, 60, 720, 360);
    TDataSource *m = MainSource();
    // A dataset already tied to the source is kept. Only a card opened without one takes the table
    // found by Tabela, so this must come before the controls are bound.
    if (!m->DataSet())
        if (TQlvDBMasterTable *t = Tabela())
            m->SetDataSet(t);
    auto *titlu = new TLabel(this);
    titlu->SetName("LTitlu");
    titlu->SetParent(this);
    titlu->SetCaption("Clasa de articole");
    titlu->SetBounds(10, 36, 200, 16);
    edSimb = CardEdit(this, this, m, "edSimb", "&Simbol", "SIMBOL", 10, 60, 160, 80);
    edDen = CardEdit(this, this, m, "edDen", "&Denumire", "DEN_CLASEAS", 10, 90, 320, 80);
    ckPrefix = new TQlvDBActiveCheckBox(this);
    ckPrefix->SetName("ckPrefix");
    ckPrefix->SetParent(this);
    ckPrefix->SetCaption(" Este prefi&x pentru denumirea articolului");
    ckPrefix->SetBounds(90, 120, 320, 20);
    ckPrefix->SetDataSource(m);
    ckPrefix->SetDataField("PREFIX");
    // The box stores its state in PREFIX as 1 or 0.
    ckPrefix->SetValueChecked("1");
    ckPrefix->SetValueUnchecked("0");
    ClaseArtSFrm = new TQlvDBDefNavigatorToolbar(this);
    ClaseArtSFrm->SetName("ClaseArtSFrm");
    ClaseArtSFrm->SetParent(this);
    ClaseArtSFrm->SetBounds(10, 150, 400, 58);
    ClaseArtSFrm->SetNavigateOptions({noEdit, noNavigate, noInsert});
    ClaseArtSFrm->SetDataSource(m);
    ClaseArtSFrm->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { ClaseArtSFrmBeforeOperation(op); };
    ClaseArtSFrm->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { ClaseArtSFrmAfterOperation(op); };
    BtSubclasa = CardButton(this, this, "BtSubclasa", "Subclasa noua la simbolul curent", 10, 216, 232, 28);
    BtSubclasa->OnClick = [this](TObject *) { btSubclasaClick(); };
    LTree = new TLabel(this);
    LTree->SetName("LTree");
    LTree->SetParent(this);
    LTree->SetCaption("Desfasurarea completa a clasei");
    LTree->SetBounds(430, 36, 280, 16);
    tvClasa = new TQlvTreeView(this);
    tvClasa->SetName("tvClasa");
    tvClasa->SetParent(this);
    tvClasa->SetBounds(430, 56, 280, 290);
    tvClasa->OnChange = [this](TObject *, TTreeNode *n) { tvClasaChange(n); };
    DBSqlTree = std::make_unique<TQlvDBSQLTable>(nullptr);
    DBSqlTree->SetName("DBSqlTree");
    DBSqlTree->SetCachedUpdates(true);
    DBSqlTree->SetSQLText("SELECT * from v_nClaseArtS");
    // May do nothing if the table has no view yet; Reconstruieste tries again when the card is
    // shown.
    CreeazaArbore();
    OnShow = [this](TObject *) { QlvDBEditFormShow(); };
    OnClose = [this](TObject *, TCloseAction &) { QlvDBEditFormClose(); };
}

TFrmClaseArtS::~TFrmClaseArtS()
{
    // The handlers capture this form, so they are detached before its parts go.
    OnShow = nullptr;
    OnClose = nullptr;
    if (tvClasa)
        tvClasa->OnChange = nullptr;
    // Released here, while tvClasa still exists, because the tree object works on that control.
    // OnChange is already detached, so nodes going away cannot call back into the form.
    DataTree.reset();
}

// The table behind the form's source comes first, then the statistical one if it is open, then the
// web one. The result may be null, so callers test it.
TQlvDBMasterTable *TFrmClaseArtS::Tabela() const
{
    if (auto *t = dynamic_cast<TQlvDBMasterTable *>(MainSource() ? MainSource()->DataSet() : nullptr))
        return t;
    if (ClaseArtSDB && ClaseArtSDB->ClaseArtSTable->Active())
        return ClaseArtSDB->ClaseArtSTable;
    return ClaseArtWDB ? ClaseArtWDB->ClaseArtSTable : nullptr;
}

// Can be called repeatedly: an existing tree is kept, and without a table or view nothing is
// created.
void TFrmClaseArtS::CreeazaArbore()
{
    if (DataTree)
        return;
    TQlvDBMasterTable *t = Tabela();
    TDataSet *v = t ? t->CurrentViewDataset() : nullptr;
    if (!v)
        return;
    DataTree = std::make_unique<TDBTree>(v, tvClasa, "CodClaseAS", "CodParinte", "Simbol", "?");
    // Each node carries its class code in an integer of its own on the heap. The release handler
    // must delete it as the same type, and tvClasaChange reads it as such.
    DataTree->SetOnAllocItemData([](TDataSet *d, void *&P, String &)
                                 { P = new int32_t(int32_t(d->FieldByName("CodClaseAS")->AsLargeInt())); });
    DataTree->SetOnReleaseItemData([](void *P) { delete static_cast<int32_t *>(P); });
}

// 0 stands for no current class: no table, a closed one or an empty one.
int64_t TFrmClaseArtS::CodCurent() const
{
    TQlvDBMasterTable *t = Tabela();
    return t && t->Active() && !t->IsEmpty() ? t->Fields(pCod)->AsLargeInt() : 0;
}

void TFrmClaseArtS::Reconstruieste()
{
    CreeazaArbore();
    if (DataTree)
        DataTree->MakeTree(int(CodCurent()));
}

void TFrmClaseArtS::QlvDBEditFormShow()
{
    DBSqlTree->SetConnection(Qlv32_MainSQLConnection);
    Reconstruieste();
    if (edSimb->CanFocus())
        edSimb->SetFocus();
}

// The tree is tied to the view's dataset, so it is dropped with the card's closing; the next show
// creates it again through Reconstruieste.
void TFrmClaseArtS::QlvDBEditFormClose() { DataTree.reset(); }

void TFrmClaseArtS::tvClasaChange(TTreeNode *Node)
{
    TQlvDBMasterTable *t = Tabela();
    // During an edit or insert a click in the tree must not move the table off the record being
    // typed. Nodes without a code are ignored as well.
    if (!t || Editat(t) || !Node || !Node->Data())
        return;
    TDataSet *v = t->CurrentViewDataset();
    TQlvDBDataViewProps *p = v ? GetDataViewProps(v) : nullptr;
    if (!p)
        return;
    p->SetToPos(QChar(13), *static_cast<int32_t *>(Node->Data()));
    t->NetRefresh();
}

void TFrmClaseArtS::btSubclasaClick()
{
    TQlvDBMasterTable *t = Tabela();
    if (!t || CodCurent() == 0)
        return;
    BtSubclasa->SetEnabled(false);
    if (tvClasa->Items()->Count() == 0)
    {
        qlvdata::ShowMessage("Nu ai selectat nici o clasa la care sa poti face o subclasa !", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
        return;
    }
    // Level and code of the parent are read before NetAppend; afterwards the same fields belong to
    // the new record.
    const int nivel = t->Fields(pNivel)->AsInteger();
    const int64_t parinte = t->Fields(pCod)->AsLargeInt();
    t->NetAppend();
    // Allocated like the codes of the other nodes, since tvClasaChange reads the data of any
    // selected node in the same way.
    auto *cod = new int32_t(int32_t(t->Fields(pCod)->AsLargeInt()));
    tvClasa->FullExpand();
    // The new node is hung under the selected one, while the parent code comes from the table, so
    // selection and current record have to agree.
    TTreeNode *p = tvClasa->Selected();
    String simbol = ClaseArtSDB && ClaseArtSDB->ClaseArtSTable == t ? ClaseArtSDB->GetSimbolParinte(parinte)
                    : ClaseArtWDB                                    ? ClaseArtWDB->GetSimbolParinte(parinte)
                                                                     : String();
    TTreeNode *n = tvClasa->Items()->AddChildObject(p, simbol + ".???", cod);
    // This fires OnChange, but tvClasaChange does nothing as long as the table is in insert state,
    // so the new record stays current.
    tvClasa->SetSelected(n);
    t->Fields(pParinte)->SetAsLargeInt(parinte);
    // A subclass stands one level under its parent: parent level 2 gives 3.
    t->Fields(pNivel)->SetAsInteger(nivel + 1);
    if (edSimb->CanFocus())
        edSimb->SetFocus();
}

void TFrmClaseArtS::ClaseArtSFrmBeforeOperation(int Op)
{
    // Undoes the lock set by nopEdit before the save, so that SaveData can move the focus to the
    // tree.
    if (Op == nopPost)
        tvClasa->SetEnabled(true);
}

void TFrmClaseArtS::ClaseArtSFrmAfterOperation(int Op)
{
    TQlvDBMasterTable *t = Tabela();
    switch (Op)
    {
    case nopCancel:
    // Cancelling restores both controls, because either may be off: the button after an append,
    // the tree after an edit.
    case nopCancelAppend:
        BtSubclasa->SetEnabled(true);
        tvClasa->SetEnabled(true);
        break;
    case nopAppend:
        Reconstruieste();
        BtSubclasa->SetEnabled(false);
        break;
    case nopEdit:
        // only the class's own part is typed; the save rebuilds the full symbol under the parent
        if (t)
            t->Fields(pSimbol)->SetAsString(GetSimbolAnalitic(t->Fields(pSimbol)->AsString()));
        // Locked during the edit, so that no other class can be selected under the record being
        // changed.
        tvClasa->SetEnabled(false);
        break;
    case nopPost:
        SaveData();
        break;
    case nopNext:
    case nopPrev:
        // The table has already moved when this runs, so the tree follows to the class that is now
        // current.
        if (DataTree)
            DataTree->SkipOneNode(Op == nopNext ? tvSkipNext : tvSkipPrev, int(CodCurent()));
        break;
    default:
        break;
    }
}

// The symbol or parent may have changed with the save, so the tree is built again around the
// current class, and a further subclass is allowed.
void TFrmClaseArtS::SaveData()
{
    BtSubclasa->SetEnabled(true);
    Reconstruieste();
    if (tvClasa->CanFocus())
        tvClasa->SetFocus();
}
