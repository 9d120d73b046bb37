// The code selectors of the selection forms: a tree of masters and details, and list boxes over a query, a view
// or a dataset; each writes the chosen codes as filter rows for the list's server procedure.
#include "lists/ListUtils.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"

// Moves codes between two sides: a dataset of choices still on offer and a tree or list box of
// those picked. Picking deletes the local choice record and adds an item; removing an item puts
// the choice back. A form typically fills the control, calls ClearLoadedRecs to take loaded codes
// off the offer, opens GetListDlg for more, and finally calls a Read method, which writes filter
// rows through SetFiltre. Items and nodes carry heap objects that the controls do not free, so
// every removal path has to delete them itself.
class TCodString : public TObject
{
public:
    explicit TCodString(const String &v) : Value(v) {}
    String Value;
};

String CodOfItem(TObject *Obj)
{
    // The checked cast yields an empty code for a null object or one of another class.
    auto *c = dynamic_cast<TCodString *>(Obj);
    return c ? c->Value : String();
}

// The caller owns the result. Once attached to a list box item, it is freed by ClearCodItems or by
// the removal of that item.
TObject *NewCodItem(const String &Cod) { return new TCodString(Cod); }

void ClearCodItems(TListBox *ListBox)
{
    if (!ListBox)
        return;
    TStrings *items = ListBox->Items();
    for (int i = 0; i < items->Count(); ++i)
    {
        // The pointer is nulled after the delete so that the item never refers to a freed object
        // before Clear.
        delete items->Objects(i);
        items->SetObjects(i, nullptr);
    }
    items->Clear();
}

void ClearTreeRecords(TQlvTreeView *Tree)
{
    if (!Tree)
        return;
    TTreeNodes *n = Tree->Items();
    for (int i = 0; i < n->Count(); ++i)
    {
        // Data is an untyped pointer, so this cast holds only if nodes of the tree carry nothing
        // but TObjID records.
        delete static_cast<TObjID *>(n->Item(i)->Data());
        n->Item(i)->SetData(nullptr);
    }
    n->Clear();
}

namespace
{
TObjID *Rec(const TTreeNode *n) { return n ? static_cast<TObjID *>(n->Data()) : nullptr; }

// Codes are numbers: written bare into the local filter.
bool FiltreazaPe(TDataSet &ds, int Col, const String &Cod)
{
    // A code that is not a number returns false and leaves the dataset and its current filter
    // untouched.
    int64_t n = 0;
    if (!TryStrToInt64(Trim(Cod), n))
        return false;
    // On success the filter stays on and the cursor stands on the first match, which lets callers
    // walk or delete the matches. They must call ScoateFiltru afterwards, or the other records
    // stay hidden.
    ds.SetFiltered(false);
    ds.SetFilter(ds.Fields(Col)->FieldName() + " = " + IntToStr(n));
    ds.SetFiltered(true);
    ds.First();
    return !ds.Eof();
}

void ScoateFiltru(TDataSet &ds)
{
    ds.SetFiltered(false);
    ds.SetFilter(String());
}

bool ExistaCod(TDataSet &ds, int Col, const String &Cod)
{
    const bool r = FiltreazaPe(ds, Col, Cod);
    ScoateFiltru(ds);
    return r;
}

void StergeCod(TDataSet &ds, int Col, const String &Cod)
{
    // Deletes the first match only; a missing or non-numeric code changes nothing.
    if (FiltreazaPe(ds, Col, Cod))
        ds.Delete();
    ScoateFiltru(ds);
}

void AdaugaAlegere(TDataSet &ds, const String &Cod, const String &Den)
{
    ds.Append();
    ds.Fields(0)->SetAsString(Cod);
    ds.Fields(1)->SetAsString(Den);
    ds.Post();
}

int NumarInregistrari(TDataSet &ds)
{
    // Counts what the current filter lets through and leaves the cursor at the end, so a caller in
    // the middle of a walk over the same dataset would lose its place.
    int n = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
        ++n;
    return n;
}

// A pick list of every record of the choices: display column 1, code column 0.
std::unique_ptr<TQlvListDlg> PickList(TDataSet &ds, bool Multi, bool AutoRemove,
                                      std::function<void(TObject *, int)> OnSelect)
{
    auto dlg = std::make_unique<TQlvListDlg>(nullptr);
    // Sorting is off to keep the order given by the query's ORDER BY.
    dlg->SetSorted(false);
    dlg->UseColors = false;
    dlg->MultiSelect = Multi;
    dlg->AutoRemoveOnSelect = AutoRemove;
    dlg->AutoCloseIfEmpty = true;
    dlg->OnItemSelect = std::move(OnSelect);
    for (ds.First(); !ds.Eof(); ds.Next())
    {
        auto *item = new TQlvListDlgItem;
        item->Display = ds.Fields(1)->AsString();
        // The code object belongs to the dialog item and dies with it, so handlers must copy the
        // code before the item is removed.
        item->SetObj(new TCodString(ds.Fields(0)->AsString()));
        item->FreeObjOnDestroy = true;
        dlg->Add(item);
    }
    return dlg;
}

std::unique_ptr<TQlvDBSQLTable> OpenChoices(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    // picked and dropped choices change only the local rows
    q->SetCachedUpdates(true);
    q->Open();
    // Putting a removed choice back writes fields 0 and 1, so read-only marks on the columns have
    // to be lifted.
    for (int i = 0; i < q->Fields().Count(); ++i)
        q->Fields(i)->SetReadOnly(false);
    return q;
}

void ScrieFiltru(TQlvSQLConnection *c, const String &Filtru, const String &Val, const String &Val1 = String())
{
    // The false selects SetFiltre's plain branch, which commits after each row: three codes mean
    // three rows and three commits.
    SetFiltre(c, Filtru, Val, Val1, "", "", "", false);
}

void ScrieListBox(TListBox *lb, TQlvSQLConnection *c, const String &Filtru)
{
    for (int i = 0; i < lb->Items()->Count(); ++i)
        ScrieFiltru(c, Filtru, CodOfItem(lb->Items()->Objects(i)));
}

void StergeItemSelectat(TListBox *lb, TDataSet *choices)
{
    const int i = lb->ItemIndex();
    if (lb->Items()->Count() == 0 || i < 0)
        return;
    // The code is copied first because its object is deleted below. It returns to the choices only
    // if absent, which prevents a duplicate offer; without a choices dataset the item is simply
    // dropped.
    const String cod = CodOfItem(lb->Items()->Objects(i));
    if (choices && !ExistaCod(*choices, 0, cod))
        AdaugaAlegere(*choices, cod, lb->Items()->Strings(i));
    delete lb->Items()->Objects(i);
    lb->Items()->Delete(i);
}

String CodDinDlg(TQlvListDlg *Dlg, int AItem, String *Den)
{
    // Without a dialog or item the result is an empty code, and Den keeps its former value.
    TQlvListDlgItem *it = Dlg ? Dlg->GetItem(AItem) : nullptr;
    if (!it)
        return String();
    if (Den)
        *Den = it->Display;
    return CodOfItem(it->Obj());
}
} // namespace

// ---- TSelTreeObj ----

TSelTreeObj::TSelTreeObj(TQlvTreeView *pTree, const String &pSQLMaster, const String &pSQLDetail) : oTree(pTree)
{
    // These first datasets merely carry the SQL text; OpenQueries replaces them with opened ones
    // built from the same text.
    dsMaster = std::make_unique<TQlvDBSQLTable>(nullptr);
    dsMaster->SetSQLText(pSQLMaster);
    Cu_Detalii = !pSQLDetail.isEmpty();
    if (Cu_Detalii)
    {
        dsDetail = std::make_unique<TQlvDBSQLTable>(nullptr);
        dsDetail->SetSQLText(pSQLDetail);
    }
    OpenQueries();
}

void TSelTreeObj::OpenQueries()
{
    // The text is read from the old dataset before the assignment destroys it, so the same call
    // serves both the constructor and RefreshObject.
    dsMaster = OpenChoices(dsMaster->SQL().Text());
    if (Cu_Detalii)
        dsDetail = OpenChoices(dsDetail->SQL().Text());
}

TSelTreeObj::~TSelTreeObj()
{
    // The dialog goes first because its callback holds this object. The tree must still exist
    // here, since its records are freed last.
    Dlg.reset();
    dsMaster.reset();
    dsDetail.reset();
    ClearTreeRecords(oTree);
}

void TSelTreeObj::RefreshObject()
{
    dsMaster->Close();
    if (dsDetail)
        dsDetail->Close();
    // The selection is emptied too, because the reopened queries offer the picked codes again.
    ClearTreeRecords(oTree);
    OpenQueries();
}

TTreeNode *TSelTreeObj::GetNode(const TObjID &Id) const
{
    TTreeNodes *n = oTree->Items();
    // A root is stored with an empty codD, so {5, ""} finds master 5 itself and {5, 51} its detail
    // 51.
    for (int i = 0; i < n->Count(); ++i)
        if (TObjID *r = Rec(n->Item(i)); r && r->codM == Id.codM && r->codD == Id.codD)
            return n->Item(i);
    return nullptr;
}

void TSelTreeObj::AddNode(const String &codM, const String &denM)
{
    // An existing root is reused, so picking a partly loaded master again just adds its missing
    // details.
    TTreeNode *root = GetNode({codM, String()});
    if (!root)
        root = oTree->Items()->AddObject(nullptr, denM, new TObjID{codM, String()});
    if (!Cu_Detalii)
        return;
    // The detail query must return the detail code, the master code and the text, in that order.
    // The filter on column 1 leaves the details of this master.
    if (FiltreazaPe(*dsDetail, 1, codM))
        for (; !dsDetail->Eof(); dsDetail->Next())
        {
            const String codD = dsDetail->Fields(0)->AsString();
            if (!GetNode({codM, codD}))
                oTree->Items()->AddChildObject(root, dsDetail->Fields(2)->AsString(), new TObjID{codM, codD});
        }
    oTree->FullExpand();
    ScoateFiltru(*dsDetail);
}

void TSelTreeObj::DlgOnItemSelect(TObject *, int AItem)
{
    String den;
    // The code and text are copied before the choice is deleted. The dialog drops its own item, as
    // it was built with AutoRemove on.
    const String cod = CodDinDlg(Dlg.get(), AItem, &den);
    AddNode(cod, den);
    StergeCod(*dsMaster, 0, cod);
}

void TSelTreeObj::ClearLoadedRecs()
{
    // Expects freshly opened choices. Picking deletes the code from dsMaster, so a root picked
    // since then would look unknown here and be taken out of the tree.
    TTreeNode *root = oTree->Items()->GetFirstNode();
    while (root)
    {
        // The sibling is fetched now because root may be deleted below.
        TTreeNode *next = root->getNextSibling();
        const String codM = Rec(root) ? Rec(root)->codM : String();
        if (!ExistaCod(*dsMaster, 0, codM))
        {
            // Deleting the root node also removes its children, so their records must be freed
            // beforehand.
            for (int i = 0; i < root->Count(); ++i)
                delete Rec(root->Item(i));
            delete Rec(root);
            root->Delete();
        }
        else if (Cu_Detalii)
        {
            int kept = 0;
            // Walks backwards because deleting a child shifts the indexes of those after it.
            for (int i = root->Count() - 1; i >= 0; --i)
            {
                TTreeNode *child = root->Item(i);
                if (!ExistaCod(*dsDetail, 0, Rec(child) ? Rec(child)->codD : String()))
                {
                    delete Rec(child);
                    child->Delete();
                }
                else
                    ++kept;
            }
            int details = 0;
            if (FiltreazaPe(*dsDetail, 1, codM))
                details = NumarInregistrari(*dsDetail);
            ScoateFiltru(*dsDetail);
            // A master leaves the offer only when its details are all in the tree. With details
            // 51, 52 and 53 and just 51 and 52 loaded, kept is 2 and details 3, so it stays on
            // offer for 53. A master without details gives 0 and 0 and is taken off.
            if (kept == details)
                StergeCod(*dsMaster, 0, codM);
        }
        else
            StergeCod(*dsMaster, 0, codM);
        root = next;
    }
    ScoateFiltru(*dsMaster);
    if (dsDetail)
        ScoateFiltru(*dsDetail);
}

void TSelTreeObj::GetListDlg(TControl *Control)
{
    Dlg = PickList(*dsMaster, true, true, [this](TObject *s, int i) { DlgOnItemSelect(s, i); });
    Dlg->Execute(Control);
}

void TSelTreeObj::RemoveItem()
{
    TTreeNode *n = oTree->Selected();
    if (oTree->Items()->Count() == 0 || !n)
        return;
    TObjID *r = Rec(n);
    if (n->Parent())
    {
        // Removing one detail puts its master back on offer if it was missing, so that the detail
        // can be picked again. The parent node stays in the tree even when it has no children
        // left.
        TTreeNode *p = n->Parent();
        if (Rec(p) && !ExistaCod(*dsMaster, 0, Rec(p)->codM))
            AdaugaAlegere(*dsMaster, Rec(p)->codM, p->Text());
    }
    else if (r)
        AdaugaAlegere(*dsMaster, r->codM, n->Text());
    for (int i = 0; i < n->Count(); ++i)
        delete Rec(n->Item(i));
    delete r;
    n->Delete();
}

void TSelTreeObj::ReadAllCodMaster(TQlvSQLConnection *c, const String &Filtru)
{
    // Nodes of one master are neighbours in the tree, so comparing with the previous code is
    // enough to write it once. Take master 5 with details 51 and 52, then master 8 without
    // details: this writes 5 and 8.
    String prev = "-1";
    TTreeNodes *n = oTree->Items();
    for (int i = 0; i < n->Count(); ++i)
        if (TObjID *r = Rec(n->Item(i)); r && r->codM != prev)
        {
            ScrieFiltru(c, Filtru, r->codM);
            prev = r->codM;
        }
}

void TSelTreeObj::ReadCodMaster(TQlvSQLConnection *c, const String &Filtru)
{
    String prev = "-1";
    TTreeNodes *n = oTree->Items();
    for (int i = 0; i < n->Count(); ++i)
    {
        TObjID *r = Rec(n->Item(i));
        if (!r)
            continue;
        // Writes masters that have no details in the tree. A child has no children either, but its
        // root has already set prev to the same code, which excludes it. The tree above gives just
        // 8.
        if (n->Item(i)->Count() == 0 && r->codM != prev)
            ScrieFiltru(c, Filtru, r->codM);
        prev = r->codM;
    }
}

void TSelTreeObj::ReadCodDetail(TQlvSQLConnection *c, const String &Filtru)
{
    TTreeNodes *n = oTree->Items();
    // Roots have an empty codD and are skipped, so the same tree gives 51 and 52.
    for (int i = 0; i < n->Count(); ++i)
        if (TObjID *r = Rec(n->Item(i)); r && !r->codD.isEmpty())
            ScrieFiltru(c, Filtru, r->codD);
}

void TSelTreeObj::ReadCodCombinat(TQlvSQLConnection *c, const String &Filtru)
{
    String prev;
    bool first = true;
    TTreeNodes *n = oTree->Items();
    // Going backwards meets the details before their root, so a root is written only if none of
    // its details came just before. The same tree gives (8, empty), (5, 52) and (5, 51), and root
    // 5 is skipped.
    for (int i = n->Count() - 1; i >= 0; --i)
    {
        TObjID *r = Rec(n->Item(i));
        if (!r)
            continue;
        if (!r->codD.isEmpty() || first || r->codM != prev)
            ScrieFiltru(c, Filtru, r->codM, r->codD);
        prev = r->codM;
        first = false;
    }
}

bool TSelTreeObj::Gol() const { return oTree->Items()->Count() == 0; }

// Counts the masters still on offer, not the picked ones, and moves the dataset's cursor.
int TSelTreeObj::MasterCount() const { return NumarInregistrari(*dsMaster); }

int TSelTreeObj::CountCombinat()
{
    ScoateFiltru(*dsMaster);
    int total = NumarInregistrari(*dsMaster);
    if (!Cu_Detalii)
        return total;
    for (dsMaster->First(); !dsMaster->Eof(); dsMaster->Next())
    {
        int n = 0;
        if (FiltreazaPe(*dsDetail, 1, dsMaster->Fields(0)->AsString()))
            n = NumarInregistrari(*dsDetail);
        ScoateFiltru(*dsDetail);
        // A master counts once already, so n details add n - 1. Three masters with 0, 1 and 4
        // details give 3 + 0 + 3 = 6 selectable lines.
        if (n >= 1)
            total += n - 1;
    }
    return total;
}

int TSelTreeObj::SelCountCombinat() const
{
    TTreeNodes *n = oTree->Items();
    int total = n->Count();
    // A root with children is represented by them and is not counted itself: master 5 with two
    // details plus a bare master 8 is 4 nodes but 3 selections.
    if (Cu_Detalii)
        for (TTreeNode *root = n->GetFirstNode(); root; root = root->getNextSibling())
            if (root->Count() > 0)
                --total;
    return total;
}

// ---- TSelListBoxObj ----

TSelListBoxObj::TSelListBoxObj(TListBox *pListBox, const String &pSQL, bool pForceClear,
                               TQlvDBDataConnection *dataCon)
    : oListBox(pListBox), ForceListClearOnDestroy(pForceClear), dcSelData(dataCon)
{
    // With an external data connection dsMaster stays null, so the methods that use it must test
    // it first.
    if (!dcSelData)
        dsMaster = OpenChoices(pSQL);
}

TSelListBoxObj::~TSelListBoxObj()
{
    Dlg.reset();
    dsMaster.reset();
    // If the flag is off, the code objects stay in the list box, and its owner has to free them
    // with ClearCodItems.
    if (ForceListClearOnDestroy)
        ClearCodItems(oListBox);
}

void TSelListBoxObj::GetListDlg(TControl *Control)
{
    if (dcSelData)
    {
        if (TQlvDBDataViewProps *p = dcSelData->Props())
        {
            QChar key(13);
            p->ShowSearch(key, Control, -1, -1, 0);
        }
        return;
    }
    Dlg = PickList(*dsMaster, true, true, [this](TObject *s, int i) { DlgOnItemSelect(s, i); });
    Dlg->Execute(Control);
}

void TSelListBoxObj::DlgOnItemSelect(TObject *, int AItem)
{
    String den;
    const String cod = CodDinDlg(Dlg.get(), AItem, &den);
    if (dsMaster)
        StergeCod(*dsMaster, 0, cod);
    AddItem(cod, den);
    // the highlight stays where it was: the next item moves into it, or the one before the last
    if (Dlg)
        Dlg->SetSelectedIndex(AItem < Dlg->Count() - 1 ? AItem : AItem - 1);
}

void TSelListBoxObj::ClearLoadedRecs()
{
    if (!dsMaster)
        return;
    // Takes codes already listed off the offer. Unlike the tree version, it keeps list items whose
    // code is not among the choices.
    for (int i = 0; i < oListBox->Items()->Count(); ++i)
        StergeCod(*dsMaster, 0, CodOfItem(oListBox->Items()->Objects(i)));
}

void TSelListBoxObj::AddItem(const String &codM, const String &denM)
{
    oListBox->Items()->AddObject(denM, new TCodString(codM));
}

void TSelListBoxObj::RemoveItem() { StergeItemSelectat(oListBox, dsMaster.get()); }

void TSelListBoxObj::ReadCodMaster(TQlvSQLConnection *c, const String &Filtru) { ScrieListBox(oListBox, c, Filtru); }

bool TSelListBoxObj::Gol() const { return oListBox->Items()->Count() == 0; }

// Gives the choices left to pick, or 0 when a data connection supplies them.
int TSelListBoxObj::MasterCount() const { return dsMaster ? NumarInregistrari(*dsMaster) : 0; }

// ---- TSelDataSetObj ----

TSelDataSetObj::TSelDataSetObj(TListBox *pListBox, TDataSet *dataSet, bool MultiSelect)
    : oListBox(pListBox), dsMaster(dataSet), FMultiSelect(MultiSelect)
{
}

TSelDataSetObj::~TSelDataSetObj()
{
    Dlg.reset();
    // The dataset comes from outside and is closed here, so its supplier must reopen it before
    // further use.
    if (dsMaster)
        dsMaster->Close();
}

void TSelDataSetObj::GetListDlg(TControl *Control)
{
    const bool remove = !FMultiSelect && oListBox->Items()->Count() == 1;
    Dlg = PickList(*dsMaster, FMultiSelect, remove, [this](TObject *s, int i) { DlgOnItemSelect(s, i); });
    Dlg->Execute(Control);
}

void TSelDataSetObj::DlgOnItemSelect(TObject *, int AItem)
{
    // In single-choice mode a second pick is ignored until the listed item has been removed.
    if (!FMultiSelect && oListBox->Items()->Count() == 1)
        return;
    String den;
    const String cod = CodDinDlg(Dlg.get(), AItem, &den);
    AddItem(cod, den);
    // The item is deleted by hand only when the dialog does not do it itself; otherwise two items
    // would disappear. The code was copied above, as Del may free its object.
    if (Dlg && AItem >= 0 && AItem < Dlg->Count() && !Dlg->AutoRemoveOnSelect)
        Dlg->Del(AItem);
    StergeCod(*dsMaster, 0, cod);
}

void TSelDataSetObj::AddItem(const String &codM, const String &denM)
{
    oListBox->Items()->AddObject(denM, new TCodString(codM));
}

void TSelDataSetObj::RemoveItem() { StergeItemSelectat(oListBox, dsMaster.get()); }

void TSelDataSetObj::ReadCodMaster(TQlvSQLConnection *c, const String &Filtru) { ScrieListBox(oListBox, c, Filtru); }

void TSelDataSetObj::ReadCodMasterForce(TQlvSQLConnection *c, const String &Filtru)
{
    // Writes the records still in the dataset, not the list box. Codes already picked were deleted
    // from it, so they are left out.
    for (dsMaster->First(); !dsMaster->Eof(); dsMaster->Next())
        ScrieFiltru(c, Filtru, dsMaster->Fields(0)->AsString());
}

void TSelDataSetObj::ClearLoadedRecs()
{
    if (oListBox->Items()->Count() == 0)
        return;
    dsMaster->First();
    for (int i = 0; i < oListBox->Items()->Count() && !dsMaster->Eof(); ++i)
    {
        StergeCod(*dsMaster, 0, CodOfItem(oListBox->Items()->Objects(i)));
        dsMaster->Next();
    }
}
