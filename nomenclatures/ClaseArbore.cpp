// The class cards' trees.
#include "nomenclatures/ClaseArbore.h"

#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvTreeView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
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
    a->SetOnReleaseItemData([](void *p) { delete static_cast<TNodClasa *>(p); });
    return a;
}

void ArataClasaNodului(TQlvDBMasterTable *Tabela, TTreeNode *Nod, const String &Cheie)
{
    if (!Tabela || !Nod || !Nod->Data() || Tabela->State() == dsEdit || Tabela->State() == dsInsert)
        return;
    TDataSet *v = Tabela->CurrentViewDataset();
    const int64_t cod = static_cast<TNodClasa *>(Nod->Data())->Cod;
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
