// The class cards' trees.
#include "nomenclatures/ClaseArbore.h"
#include "nomenclatures/NClaseTree.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvTreeView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <utility>

namespace
{
// Keeps a class tree and its database table in step. Tree nodes filled from the view own a small
// heap record with the class code; selecting one locates that code in the view and refreshes the
// table, while navigator operations go the other way and remake or move the tree. The card asks a
// callback for the table at each use, accepts null from it, and builds its tree link on first
// need. The tree view must outlive the card, whose destructor still touches it.
struct TNodClasa
{
    int64_t Cod = 0;
};
} // namespace

std::unique_ptr<TDBTree> ArboreClase(TDataSet *View, TQlvTreeView *Tree, const String &Cheie)
{
    auto a = std::make_unique<TDBTree>(View, Tree, Cheie, "CodParinte", "Simbol", "?");
    a->SetOnAllocItemData(
        [Cheie](TDataSet *d, void *&p, String &)
        {
            auto *n = new TNodClasa;
            n->Cod = d->FieldByName(Cheie)->AsLargeInt();
            p = n;
        });
    // Pairs with the new above: the node data is an untyped pointer, so it must be deleted as the
    // type it was allocated as.
    a->SetOnReleaseItemData([](void *p) { delete static_cast<TNodClasa *>(p); });
    return a;
}

void ArataClasaNodului(TQlvDBMasterTable *Tabela, TTreeNode *Nod, const String &Cheie)
{
    // A node added by Subclasa has no data, so there is no code to locate. In edit or insert,
    // moving the table would disturb the open record.
    if (!Tabela || !Nod || !Nod->Data() || Tabela->State() == dsEdit || Tabela->State() == dsInsert)
        return;
    TDataSet *v = Tabela->CurrentViewDataset();
    const int64_t cod = static_cast<TNodClasa *>(Nod->Data())->Cod;
    // Comparing the codes first avoids a refresh when the selection merely catches up with the
    // table. Locate moves the view, and the table is refreshed only if the class was found there.
    if (v && Tabela->FieldByName(Cheie)->AsLargeInt() != cod && v->Locate(Cheie, Variant(static_cast<long long>(cod))))
        Tabela->NetRefresh();
}

TQlvTreeView *PanouArboreClase(TWinControl *Form, int TreeHeight)
{
    auto *stanga = new TPanel(Form);
    stanga->SetName("PStanga");
    stanga->SetParent(Form);
    stanga->SetAlign(alLeft);
    stanga->SetWidth(240);
    stanga->SetCaption(String());
    auto *l = new TLabel(Form);
    l->SetName("LTree");
    l->SetParent(stanga);
    l->SetCaption("Desfasurarea completa a clasei");
    l->SetBounds(6, 4, 230, 16);
    auto *tv = new TQlvTreeView(Form);
    tv->SetName("tvClase");
    tv->SetParent(stanga);
    tv->SetBounds(4, 24, 232, TreeHeight);
    tv->SetReadOnly(true);
    return tv;
}

TArboreCard::TArboreCard(std::function<TQlvDBMasterTable *()> Tabela, const String &Cheie, TQlvTreeView *Tree,
                         TQlvGlassButton *Subclasa, TWinControl *Simbol)
    : FTabela(std::move(Tabela)), FCheie(Cheie), FTree(Tree), FSubclasa(Subclasa), FSimbol(Simbol)
{
    FTree->OnChange = [this](TObject *, TTreeNode *n) { ArataClasaNodului(FTabela(), n, FCheie); };
}

TArboreCard::~TArboreCard()
{
    // The handler captures this, so it is detached first; a selection change while the nodes are
    // released would otherwise call into a card being destroyed.
    FTree->OnChange = nullptr;
    DataTree.reset();
}

int64_t TArboreCard::CodClasa() const
{
    TQlvDBMasterTable *t = FTabela();
    return t && t->Active() && !t->IsEmpty() ? t->FieldByName(FCheie)->AsLargeInt() : 0;
}

void TArboreCard::RefaArbore()
{
    TQlvDBMasterTable *t = FTabela();
    TDataSet *v = t ? t->CurrentViewDataset() : nullptr;
    // Built once and then reused, so the link keeps the view dataset that was current at that
    // first call; later calls only make the tree again from it.
    if (v && !DataTree)
        DataTree = ArboreClase(v, FTree, FCheie);
    if (DataTree && t->Active())
        DataTree->MakeTree(int(CodClasa()));
}

void TArboreCard::Subclasa()
{
    TQlvDBMasterTable *t = FTabela();
    if (!t || (TacutFaraClasa && CodClasa() == 0))
        return;
    FSubclasa->SetEnabled(false);
    if (FTree->Items()->Count() == 0 || CodClasa() == 0)
    {
        qlvdata::ShowMessage("Nu ai selectat nici o clasa la care sa poti face o subclasa !", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
        return;
    }
    const int64_t parinte = CodClasa();
    const int nivel = t->FieldByName("NIVEL")->AsInteger();
    const String simbol = SimbolParinte ? SimbolParinte(parinte) : t->FieldByName("SIMBOL")->AsString();
    t->NetAppend();
    FTree->FullExpand();
    // the new class's node stays without a code until it is saved: choosing it moves nothing
    TTreeNode *nou = FTree->Items()->AddChild(FTree->Selected(), simbol + ".???");
    FTree->SetSelected(nou);
    t->FieldByName("CODPARINTE")->SetAsLargeInt(parinte);
    t->FieldByName("NIVEL")->SetAsInteger(nivel + 1);
    if (FSimbol->CanFocus())
        FSimbol->SetFocus();
}

void TArboreCard::DupaOperatie(int Op)
{
    TQlvDBMasterTable *t = FTabela();
    if (!t)
        return;
    if (Op == nopEdit)
    {
        // only the class's own segment is typed; the save puts the parent's symbol before it again
        t->FieldByName("SIMBOL")->SetAsString(UltimulSegment(t->FieldByName("SIMBOL")->AsString()));
        FTree->SetEnabled(false);
    }
    else if (Op == nopPost)
    {
        // Undoes the locks set by Subclasa and by the nopEdit branch; the tree has to be enabled
        // before it can take the focus below.
        FSubclasa->SetEnabled(true);
        FTree->SetEnabled(true);
        RefaArbore();
        if (FTree->CanFocus())
            FTree->SetFocus();
    }
    else if (Op == nopCancel || Op == nopCancelAppend)
    {
        FSubclasa->SetEnabled(true);
        FTree->SetEnabled(true);
    }
    else if (Op == nopAppend)
    {
        RefaArbore();
        FSubclasa->SetEnabled(false);
    }
    else if ((Op == nopNext || Op == nopPrev) && DataTree)
        DataTree->SkipOneNode(Op == nopNext ? tvSkipNext : tvSkipPrev, int(CodClasa()));
}
