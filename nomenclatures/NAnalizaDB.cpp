// Analysis projects and nodes.
#include "nomenclatures/NAnalizaDB.h"

#include "nomenclatures/NAnalizaFrm.h"

#include "documents/DeschideDoc.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"

#include <algorithm>
#include <memory>

// Holds one analysis project in cached working tables, its numbered levels and its node tree, and
// builds the SQL of the lookups from the module's fields and EXPERT_CodAnaliza. Table events keep
// the data in step: new rows take the next number from a counter, and a node's symbol is split
// from its parent's on edit and joined again before the post. For a node lookup,
// ViewAnalizaNodBeforeShowSearch sets ChooseAnaliza and reopens the data; the view's SQL handler
// may then let GetCodAnaliza settle the project before Make_Sql_Views writes it into the text.
// Choosing a row in a lookup can change that project again, with the former one kept in
// OldEXPERT_CodAnaliza.
TAnalizaDB *AnalizaDB = nullptr;
// Shared by the whole program: InitAnaliza, GetCodAnaliza and ViewMicChoose write it. A new value
// reaches a node view only when Make_Sql_Views builds that view's text again.
int64_t EXPERT_CodAnaliza = 0;

namespace
{
// The ident of the project lookup's own dataset while the project is chosen.
constexpr int ViewProiecteIdent = 5263;

// The row a grid is drawing.
TDataSet *RandDesenat(TObject *Grid)
{
    // Null when the sender is not a DB grid or has no data source, so the drawing handlers test
    // the result first.
    auto *g = dynamic_cast<TCustomDBGrid *>(Grid);
    return g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
}

// Positions in the working tables.
enum
{
    // Used with AnalizaNod->Fields(n), so the numbers must follow the column order of
    // TMP_ANALIZANOD; a column inserted in the middle would shift them without an error.
    nCod = 0,
    nAnaliza = 1,
    nParinte = 2,
    nRadacina = 5,
    nSimbol = 7,
    nNou = 9,
    nIndex = 10,
    nMarcaj = 12
};

// A module connection of another class reaches NVLConnection as null.
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

// Gives 0 when there is no constants object, so callers see that case like a constant set to 0:
// they compare with 1 or take 0 as no project.
int64_t Constanta(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->AsInteger(Simbol) : 0;
}

void Indexuri(TDataSet *d, std::initializer_list<std::pair<const char *, const char *>> Lista)
{
    // A definition is added only when its name is missing, so the handler can run again at each
    // opening without duplicates.
    for (const auto &i : Lista)
        if (d->IndexDefs().IndexOf(i.first) < 0)
            d->IndexDefs().Add(i.first, i.second);
    // The list, or an earlier call, must define an index named "Index", since it becomes the
    // selected order here.
    d->SetIndexName("Index");
}

// The settings the views share; the module owns the view. With a null table, as for
// ViewMicElement, none is bound.
TQlvDBDataViewInfo *View(TAnalizaDB *m, const String &Name, const String &Caption, TQlvDBTable *t)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = "PKG_ANALIZA";
    v->PermissionName = "CENTREANALIZA";
    v->ViewMode = vmQuery;
    if (t)
        v->SetTable(t);
    return v;
}

// Renumbers the rows 1, 2, 3 ... in the order of the selected index, keeping the current one; the last number.
int64_t Renumeroteaza(TDataSet *d)
{
    if (!d->Active())
        return 0;
    // An empty table gives no bookmark, and the empty value skips the return to the row further
    // down.
    const TBookmark b = d->IsEmpty() ? TBookmark() : d->GetBookmark();
    int64_t i = 0;
    d->DisableControls();
    // Only rows whose number differs are edited, so the rest get no change of their own. After
    // deleting number 3 from 1, 2, 3, 4, 5, the rows 4 and 5 become 3 and 4 and the result is 4.
    // With distinct positive numbers the new one is never above the old one, so a row keeps its
    // place in the index while the loop walks along it.
    for (d->First(); !d->Eof(); d->Next())
        if (d->FieldByName("IndexLocal")->AsLargeInt() != ++i)
        {
            d->Edit();
            d->FieldByName("IndexLocal")->SetAsLargeInt(i);
            d->Post();
        }
    if (!b.isEmpty() && d->BookmarkValid(b))
        d->GotoBookmark(b);
    d->EnableControls();
    return i;
}
} // namespace

// The order matters: tables come before the views bound to them, and the view pointers are
// assigned before Make_Sql_Views, which recognises a view by comparing its pointer with these
// members.
TAnalizaDB::TAnalizaDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("AnalizaDB");
    Analiza = new TQlvDBMasterTable(this);
    Analiza->SetName("Analiza");
    Analiza->SetTableName("TMP_ANALIZA");
    Analiza->UpdateOptions().KeyFields = "CODANALIZA";
    Analiza->SetClearTempsName("EMPTY_ANALIZA_TEMPTABLES");
    Analiza->SetCachedUpdates(true);
    Analiza->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    Analiza->OnNewRecord = [this](TDataSet *d) { AnalizaNewRecord(d); };
    // The card's tree starts from the row whose NodParinte is 0, so a new project gets that row at
    // once. The append also runs AnalizaNod's OnNewRecord, which fills in the project and the
    // number.
    Analiza->AfterNetAppend = [this](TObject *)
    {
        // the root node: no parent, the marker "X"
        AnalizaNod->Append();
        AnalizaNod->Fields(nParinte)->SetAsInteger(0);
        AnalizaNod->Fields(nRadacina)->SetAsInteger(0);
        AnalizaNod->Fields(nMarcaj)->SetAsString("X");
        if (TField *f = AnalizaNod->FindField("Val_Descriptor1"))
            f->SetAsString("X");
        if (TField *f = AnalizaNod->FindField("Inactiv"))
            f->SetAsInteger(0);
        AnalizaNod->Post();
    };
    Analiza->AfterNetEdit = [this](TObject *s) { AnalizaAfterNetEdit(s); };

    Analiza1 = new TQlvDBDetailTable(this);
    Analiza1->SetName("Analiza1");
    Analiza1->SetTableName("TMP_ANALIZA1");
    Analiza1->UpdateOptions().KeyFields = "CODANALIZA1";
    Analiza1->SetCachedUpdates(true);
    Analiza1->SetMasterTable(Analiza);
    // The table opens without a selected index, because the definitions are added, and "Index"
    // chosen, only in AfterOpen.
    Analiza1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Analiza1->AfterOpen = [](TDataSet *d)
    { Indexuri(d, {{"Index", "IndexLocal"}, {"Cod", "CodAnaliza1"}, {"CodDescriptor", "CodDescriptor"}}); };
    Analiza1->OnNewRecord = [this](TDataSet *d)
    {
        d->Fields(1)->SetAsLargeInt(Analiza->Fields(0)->AsLargeInt());
        // The counter must equal the highest number in use, which RefaIndexAnaliza restores after
        // an edit starts or a level is deleted: with three levels the new one becomes 4.
        d->FieldByName("IndexLocal")->SetAsLargeInt(++LastAnaliza1Idx);
    };
    // Levels must stay numbered without gaps, because the card matches a level's number with the
    // depth of a node in the tree.
    Analiza1->AfterDelete = [this](TDataSet *) { RefaIndexAnaliza(); };

    AnalizaNod = new TQlvDBDetailTable(this);
    AnalizaNod->SetName("AnalizaNod");
    AnalizaNod->SetTableName("TMP_ANALIZANOD");
    AnalizaNod->UpdateOptions().KeyFields = "CODANALIZANOD";
    AnalizaNod->SetCachedUpdates(true);
    AnalizaNod->SetMasterTable(Analiza);
    AnalizaNod->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    AnalizaNod->AfterClose = [](TDataSet *d) { d->SetIndexName(String()); };
    AnalizaNod->AfterOpen = [](TDataSet *d) { Indexuri(d, {{"Index", "IndexLocal"}, {"Nivel", "NodParinte;CodDescriptor1"}}); };
    AnalizaNod->OnNewRecord = [this](TDataSet *d)
    {
        d->Fields(nAnaliza)->SetAsLargeInt(Analiza->Fields(0)->AsLargeInt());
        d->Fields(nIndex)->SetAsLargeInt(++LastAnalizaNodIdx);
        // Written by position like the other two, and 0 for a node just added.
        d->Fields(nNou)->SetAsInteger(0);
    };
    // Works as a pair with BeforePost: the parent's part of the symbol is taken off here and put
    // back there.
    AnalizaNod->AfterEdit = [this](TDataSet *) { AnalizaNodTruncSimbol(); };
    AnalizaNod->BeforePost = [this](TDataSet *d) { AnalizaNodBeforePost(d); };

    // Bound to the node lookups in place of AnalizaNod: the same table name, but without a master
    // table and without cached updates.
    Noduri = new TQlvDBMasterTable(this);
    Noduri->SetName("Noduri");
    Noduri->SetTableName("TMP_ANALIZANOD");
    Noduri->UpdateOptions().KeyFields = "CODANALIZANOD";

    ViewMare = View(this, "ViewMare", "Analiza", Analiza);
    ViewMare->Detailed = true;
    ViewMare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewMare->Columns.push_back({"Den_analiza", "Denumire"});
    ViewMic = View(this, "ViewMic", "Analiza", Analiza);
    ViewMic->InfoDecodeTable = "ANALIZA";
    ViewMic->Columns.push_back({"DEN_ANALIZA", "Denumire"});
    ViewMic->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { ViewMicChoose(k, d, c); };
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmAnaliza(o); });
    ViewMicDoc = View(this, "ViewMicDoc", "Proiecte de analiza", Analiza);
    ViewMicDoc->Columns.push_back({"DEN_ANALIZA", "Denumire"});
    ViewMicDoc->Columns.push_back({"Operat", "Rezolvat"});
    ViewMicElement = View(this, "ViewMicElement", "Analiza elemente", nullptr);
    ViewMicElement->Columns.push_back({"DEN_ANALIZA", "Denumire analiza"});
    ViewMicElement->Columns.push_back({"DEN_DESCRIPTOR", "Descriptor nod"});
    ViewMicElement->Columns.push_back({"NODMAXIMANALIZA1", "Nod"});
    // The text is made once now and again at each customize event, because it depends on fields
    // such as CodDoc, TipDoc and CodElement that are set later.
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, ViewMicDoc, ViewMicElement})
    {
        v->OnCustomizeSqlText = [this, v](TObject *) { Make_Sql_Views(v); };
        Make_Sql_Views(v);
    }
    ViewAnalizaNod = View(this, "ViewAnalizaNod", "Noduri analiza", Noduri);
    ViewAnalizaNod->InfoDecodeTable = "V_DENANALIZA";
    ViewAnalizaNodExt = View(this, "ViewAnalizaNodExt", "Noduri analiza", Noduri);
    ViewAnalizaNodExt->InfoDecodeTable = "V_NODURIANALIZA";
    for (TQlvDBDataViewInfo *v : {ViewAnalizaNod, ViewAnalizaNodExt})
    {
        v->Columns.push_back({"SIMBOL", "Simbol"});
        v->Columns.push_back({"SIMBOLNOD", "Identificator"});
        v->Columns.push_back({"DENUMIRE", "Denumire"});
        v->Columns.push_back({"CODANALIZANOD", "Cod"});
        v->Columns.push_back({"TIP", "Tip"});
        v->OnCustomizeSqlText = [this, v](TObject *)
        {
            // The project must be settled before the text is built, since Make_Sql_Views reads
            // EXPERT_CodAnaliza. Without ChooseAnaliza or the right, the current project is kept.
            if (ChooseAnaliza && AccesGranted("CENTREANALIZA"))
                GetCodAnaliza();
            Make_Sql_Views(v);
        };
        v->OnCheckNodeType = [v](TObject *, TColumn *, int, int, bool &IsLeaf, int &Level)
        {
            // If no view with ident 1 is found, IsLeaf and Level keep the values they came with.
            if (TDataSet *d = v->FindView(1))
                NodInArbore(d, IsLeaf, Level);
        };
        v->OnDrawACell = [](TObject *g, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
        {
            if (TDataSet *d = RandDesenat(g))
                DeseneazaNod(d, c);
        };
        Make_Sql_Views(v);
    }
    ViewMicDoc->OnDrawACell = [](TObject *g, TCanvas *c, const TRect &, int col, TColumn *, uint32_t stare, bool &)
    {
        // The state is a bit set, so the selected flag is tested by shifting 1 to its position.
        if (TDataSet *d = RandDesenat(g))
            DeseneazaProiectDoc(d, c, col, (stare & (1u << gdSelected)) != 0);
    };
    ViewAnalizaNod->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { ViewAnalizaNodChoose(k, d, c); };
    // Goes straight to ViewMicChoose, so this view accepts nodes with children, which
    // ViewAnalizaNodChoose can refuse.
    ViewAnalizaNodExt->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { ViewMicChoose(k, d, c); };
    V_LISTA_ANALIZA = View(this, "V_LISTA_ANALIZA", "Analiza", Analiza);
    V_LISTA_ANALIZA->SetEditMode({eoView, eoEdit});
    V_LISTA_ANALIZA->SQL()->SetText("SELECT * FROM <owner>.Analiza");
    V_LISTA_ANALIZA->Columns.push_back({"CodAnaliza", "CodAnaliza"});
    ForteazaChooseAnaliza = false;
    // Resets the choice state at each allocation of the module, so that a new user does not start
    // from another's control or forced choice of project; the call below does it for the
    // construction itself.
    OnAlloc = [this](TObject *) { InitAnaliza(); };
    InitAnaliza();
}

// Drops the handler that captures this object before the base class is torn down.
TAnalizaDB::~TAnalizaDB() { OnAlloc = nullptr; }

TQlvDBModule *TAnalizaDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TAnalizaDB(AOwner, UseSQLConnection);
}

void TAnalizaDB::InitAnaliza()
{
    CodElement = 0;
    ChooseAnaliza = false;
    // No project has the code -1, so the first ViewAnalizaNodBeforeShowSearch finds the project
    // changed and reopens the nodes.
    OldEXPERT_CodAnaliza = -1;
    EXPERT_CodAnaliza = KConst ? Constanta("ProiectAnaliza") : 0;
    Nod_InplaceEditor = nullptr;
}

void TAnalizaDB::AnalizaNewRecord(TDataSet *d)
{
    // Both counters restart, so the first level and the first node of the new project get number
    // 1.
    LastAnaliza1Idx = 0;
    LastAnalizaNodIdx = 0;
    d->Fields(2)->SetAsInteger(1);
    d->Fields(3)->SetAsInteger(1);
    d->Fields(4)->SetAsInteger(0);
}

void TAnalizaDB::AnalizaAfterNetEdit(TObject *) { RefaIndexAnaliza(); }

// Levels are renumbered without gaps, but nodes keep their numbers and only the highest is read.
// With nodes 1, 2 and 5 the counter becomes 5 and the next node gets 6.
void TAnalizaDB::RefaIndexAnaliza()
{
    LastAnaliza1Idx = Renumeroteaza(Analiza1);
    LastAnalizaNodIdx = 0;
    if (AnalizaNod->Active() && !AnalizaNod->IsEmpty())
    {
        TMemTable c;
        // The last number is read through a clone, so the node table stays on its current row.
        c.CloneCursor(*AnalizaNod, true);
        Indexuri(&c, {{"Index", "IndexLocal"}});
        c.Last();
        LastAnalizaNodIdx = c.FieldByName("IndexLocal")->AsLargeInt();
    }
}

String TAnalizaDB::GetSimbolParinte(int64_t CodParinte)
{
    // Called from AnalizaNod's own AfterEdit and BeforePost, where moving that table's cursor
    // would disturb the row being edited; hence the clone. An unknown parent gives an empty
    // symbol.
    TMemTable c;
    c.CloneCursor(*AnalizaNod, true);
    if (!c.Locate("CodAnalizaNod", Variant(static_cast<long long>(CodParinte))))
        return String();
    return c.FieldByName("SimbolNod")->AsString();
}

void TAnalizaDB::AnalizaNodTruncSimbol()
{
    TDataSet *d = AnalizaNod;
    const int64_t parinte = d->Fields(nParinte)->AsLargeInt();
    // The root has no parent symbol to take off.
    if (parinte == 0)
        return;
    const String p = GetSimbolParinte(parinte), s = d->Fields(nSimbol)->AsString();
    // With parent "A1", the symbol "A102" is shown as "02" while edited. A symbol that does not
    // begin with the parent's is left whole and FTrunchiat is not set, so the post adds nothing to
    // it.
    if (!p.isEmpty() && s.startsWith(p))
    {
        d->Fields(nSimbol)->SetAsString(Copy(s, Length(p) + 1));
        FTrunchiat = true;
    }
}

void TAnalizaDB::AnalizaNodBeforePost(TDataSet *d)
{
    const bool nou = d->State() == dsInsert;
    const int64_t parinte = d->Fields(nParinte)->AsLargeInt();
    // A new node holds only its own part, and so does an edited one that was cut; in both cases
    // the parent's symbol goes in front, as "A1" and "02" give "A102". Other edits are posted as
    // they stand, or the prefix would be doubled.
    if (parinte != 0 && (nou || FTrunchiat))
        d->Fields(nSimbol)->SetAsString(GetSimbolParinte(parinte) + d->Fields(nSimbol)->AsString());
    FTrunchiat = false;
}

namespace
{
// Owned by a window that named its node kinds: gives the module back the kinds before them when freed.
class TTipuriAnterioare : public TComponent
{
public:
    TTipuriAnterioare(TComponent *Fereastra, TAnalizaDB *Modul, const String &Anterior)
        : TComponent(Fereastra), FModul(Modul), FAnterior(Anterior)
    {
        // TipPentruFereastra finds the object in the window by this name.
        SetName("TipuriNoduriAnterioare");
        // Asks the module to report its own destruction, so that Notification can clear FModul.
        FModul->FreeNotification(this);
    }
    ~TTipuriAnterioare() override
    {
        // Null when the module was freed before the window; then there are no kinds to give back.
        if (FModul)
        {
            FModul->Tip = FAnterior;
            FModul->RemoveFreeNotification(this);
        }
    }

    TAnalizaDB *Modul() const { return FModul; }

protected:
    void Notification(TComponent *c, TOperation op) override
    {
        if (op == opRemove && c == FModul)
            FModul = nullptr;
        TComponent::Notification(c, op);
    }

private:
    TAnalizaDB *FModul;
    String FAnterior;
};

// The kinds' list goes into the views' text: only "(n,m,...)" of whole numbers is taken.
String ListaTipuri(const String &Tip)
{
    const String t = Trim(Tip);
    const int n = Length(t);
    // "()" is refused by the length test, as the brackets must hold something.
    bool bun = n > 2 && Copy(t, 1, 1) == "(" && Copy(t, n, 1) == ")";
    if (bun)
        for (const String &p : platform::SplitString(Copy(t, 2, n - 2), ","))
        {
            int v = 0;
            // "(0, 1)" passes; "(0,-1)" and "(0,x)" do not. One bad part settles the result, as
            // bun stays false from then on.
            bun = bun && TryStrToInt(Trim(p), v) && v >= 0;
        }
    // Raised before the list is joined to the SQL, so the view's text is not changed by a bad
    // list.
    if (!bun)
        throw Exception("Lista de tipuri de noduri invalida: " + Tip);
    return t;
}
} // namespace

void TAnalizaDB::TipPentruFereastra(TComponent *Fereastra, const String &Tipuri)
{
    // a window that sets its kinds again keeps the kinds from before its first setting
    auto *pastrate = Fereastra ? dynamic_cast<TTipuriAnterioare *>(Fereastra->FindComponent("TipuriNoduriAnterioare"))
                               : nullptr;
    if (pastrate && pastrate->Modul() != this)
    {
        delete pastrate; // kept for a module freed since
        pastrate = nullptr;
    }
    // The old kinds must be captured before Tip is overwritten below. If Tip was empty and a
    // window sets "(0,1)" and then "(2)", freeing the window makes it empty again. Without a
    // window the new kinds simply stay.
    if (Fereastra && !pastrate)
        new TTipuriAnterioare(Fereastra, this, Tip);
    Tip = Tipuri;
}

// Rebuilds the text of one view from the module's current fields; a view it does not know, such as
// V_LISTA_ANALIZA, keeps its own. With a document in CodDoc, ViewMicDoc lists inactive projects
// too and counts the document's EXPERT rows for each; without one it lists only active projects,
// with the count 0.
void TAnalizaDB::Make_Sql_Views(TQlvDBDataViewInfo *v)
{
    String s;
    if (v == ViewMare)
        s = "SELECT CodAnaliza, Den_Analiza, Inactiv \nFROM <owner>.ANALIZA";
    else if (v == ViewMic)
        s = "SELECT CodAnaliza, Den_Analiza, Tip \nFROM <owner>.ANALIZA where COALESCE(Inactiv,0)  <> 1";
    else if (v == ViewMicDoc)
        s = CodDoc != 0
                ? "Select * from (SELECT A.CodAnaliza, A.Den_Analiza, A.Tip, (SELECT COUNT(*) FROM <owner>.EXPERT E "
                  "WHERE E.TIPDOC = " +
                      IntToStr(TipDoc) + " AND E.CODDOC = " + IntToStr(CodDoc) +
                      " AND E.CODANALIZA = A.CODANALIZA) Operat FROM <owner>.ANALIZA A) a_PG"
                : String("Select * from (SELECT A.CodAnaliza, A.Den_Analiza, A.Tip, 0 Operat FROM <owner>.ANALIZA A "
                         "WHERE COALESCE(A.Inactiv, 0) <> 1) a_PG");
    else if (v == ViewMicElement)
        s = "SELECT * FROM (SELECT E.CODANALIZA, E.CODELEMENT, E.CODELEMENTA, E.NODMAXIMANALIZA1, A.DEN_ANALIZA, "
            "A1.CODANALIZA1, A1.CODDESCRIPTOR, D.DEN_DESCRIPTOR, D.SIMBOL SIMB_DESCRIPTOR FROM <owner>.ELEMENTEA E "
            "JOIN <owner>.ANALIZA A ON A.CODANALIZA = E.CODANALIZA LEFT JOIN <owner>.ANALIZA1 A1 ON A1.CODANALIZA = "
            "E.CODANALIZA AND A1.INDEXLOCAL = E.NODMAXIMANALIZA1 LEFT JOIN <owner>.DESCRIPTORI D ON D.CODDESCRIPTOR "
            "= A1.CODDESCRIPTOR WHERE E.CODELEMENT = " +
            IntToStr(CodElement) + ") a_PG";
    else if (v == ViewAnalizaNod || v == ViewAnalizaNodExt)
    {
        s = "SELECT * from  <OWNER>.V_NoduriAnaliza Where CodAnalizaNod = 0 or CodAnaliza = " +
            IntToStr(EXPERT_CodAnaliza);
        // The first query is wrapped in brackets so that its OR does not mix with the kind filter.
        // Node 0 is named again outside, so it stays in the list whatever its kind.
        if (!Tip.isEmpty())
            s = "SELECT * FROM (" + s + ") n_PG WHERE CodAnalizaNod = 0 OR Tip IN " + ListaTipuri(Tip);
    }
    else
        return;
    v->SQL()->SetText(s);
}

void TAnalizaDB::GetCodAnaliza()
{
    // the active projects, through the project lookup, freed at the end
    Make_Sql_Views(ViewMic);
    std::unique_ptr<TDataSet> d(ViewMic->GetView(ViewProiecteIdent));
    d->Open();
    // Counts the rows and those with code 0, and remembers the last real project.
    int rows = 0, cuZero = 0;
    int64_t alt = 0;
    for (d->First(); !d->Eof(); d->Next())
    {
        ++rows;
        if (d->Fields(0)->AsLargeInt() == 0)
            ++cuZero;
        else
            alt = d->Fields(0)->AsLargeInt();
    }
    // Without a real choice to make, the project is taken unasked: rows 0 and 12, or 12 alone,
    // give 12. Rows 12 and 15 go on to the lookup below, when it is asked for and there is a
    // control to show it on.
    if (rows > 0 && rows <= 2 && (cuZero == 1 || rows == 1) && alt != 0)
    {
        OldEXPERT_CodAnaliza = EXPERT_CodAnaliza;
        EXPERT_CodAnaliza = alt;
        d->Locate("CODANALIZA", Variant(static_cast<long long>(alt)));
    }
    else if (rows > 0 && (Constanta("ChooseAnaliza") == 1 || ForteazaChooseAnaliza) && Nod_InplaceEditor)
        if (TQlvDBDataViewProps *p = GetDataViewProps(d.get()))
        {
            p->OnChoose = [this](QChar &k, TDataSet *ds, bool &c) { ViewMicChoose(k, ds, c); };
            p->CreateSearch();
            QChar key;
            p->ShowSearch(key, Nod_InplaceEditor, -1, EXPERT_CodAnaliza, 0);
        }
    // Falls back to the firm's default when neither way gave a project.
    if (EXPERT_CodAnaliza == 0)
        EXPERT_CodAnaliza = Constanta("ProiectAnaliza");
}

void TAnalizaDB::ViewMicChoose(QChar &, TDataSet *d, bool &CanChoose)
{
    CanChoose = true;
    // Saved even if the project stays the same: equal old and new values tell
    // ViewAnalizaNodBeforeShowSearch that the nodes need no reopening.
    OldEXPERT_CodAnaliza = EXPERT_CodAnaliza;
    // A row with code 0, or without the column, can still be chosen but leaves the project as it
    // was.
    if (TField *f = d ? d->FindField("CODANALIZA") : nullptr)
        if (f->AsLargeInt() > 0)
            EXPERT_CodAnaliza = f->AsLargeInt();
}

void TAnalizaDB::ViewAnalizaNodChoose(QChar &Key, TDataSet *d, bool &CanChoose)
{
    // A node with children is refused unless the constant DenNodCompleta is 1; a view without the
    // "Copil" column is not checked.
    if (Constanta("DenNodCompleta") != 1 && d && d->FindField("Copil") && d->FieldByName("Copil")->AsInteger() != 0)
    {
        qlvdata::ShowMessage("Alegere nepermisa! Nod de analiza cu analitice...", String(),
                             qlvdata::TMsgDlgKind::Error);
        CanChoose = false;
        return;
    }
    // Accepting a node also makes its project the current one, if the row carries the project's
    // code.
    ViewMicChoose(Key, d, CanChoose);
}

void TAnalizaDB::ViewAnalizaNodBeforeShowSearch(TControl *Control, TDataSet *DataSet)
{
    // Both are set before the reopening, because the view's SQL handler reads ChooseAnaliza and
    // GetCodAnaliza shows its search on Nod_InplaceEditor.
    ChooseAnaliza = true;
    Nod_InplaceEditor = Control;
    // The data stays open when the last choice kept the same project and neither the constant nor
    // the flag demands a choice.
    if (Constanta("ChooseAnaliza") != 1 && OldEXPERT_CodAnaliza == EXPERT_CodAnaliza && !ForteazaChooseAnaliza)
        return;
    if (!DataSet)
        return;
    // The node is remembered by its code, as the rows are read anew; if the new project does not
    // contain it, the Locate finds nothing.
    const bool avea = DataSet->Active() && !DataSet->IsEmpty();
    const Variant nod = avea ? DataSet->FieldByName("CODANALIZANOD")->Value() : Variant();
    DataSet->Close();
    DataSet->Open();
    if (avea)
        DataSet->Locate("CODANALIZANOD", nod);
}

void TAnalizaDB::NodInArbore(TDataSet *Nod, bool &IsLeaf, int &Level)
{
    IsLeaf = Nod->FieldByName("Copil")->AsInteger() == 0;
    // A negative depth is drawn as 0.
    Level = std::max(0, Nod->FieldByName("Nivel")->AsInteger());
}

void TAnalizaDB::DeseneazaNod(TDataSet *Nod, TCanvas *Canvas)
{
    Canvas->Font()->SetStyle({fsBold});
    // A data set without the "Copil" column is drawn as if its nodes were leaves.
    const bool copii = Nod->FindField("Copil") && Nod->FieldByName("Copil")->AsInteger() != 0;
    Canvas->Brush()->SetColor(copii ? RGB(252, 124, 124) : RGB(124, 194, 128));
}

void TAnalizaDB::DeseneazaProiectDoc(TDataSet *Proiect, TCanvas *Canvas, int DataCol, bool Selectat)
{
    const bool operat = Proiect->FindField("Operat") && Proiect->FieldByName("Operat")->AsInteger() == 1;
    if (DataCol == 0)
        Canvas->Font()->SetColor(clBlack);
    // Selection is tested first, so a selected project keeps a selection colour, darker when
    // classified; an unselected classified one gets the green that DeseneazaNod uses for leaves.
    if (Selectat)
        Canvas->Brush()->SetColor(operat ? RGB(122, 143, 148) : RGB(153, 181, 185));
    else if (operat)
        Canvas->Brush()->SetColor(RGB(124, 194, 128));
}

void TAnalizaDB::DoAfterNodSelectat(TDataSet *Nod, TDataSet *Destinatie)
{
    if (!Nod || !Destinatie)
        return;
    TField *centru = Destinatie->FindField("CodCentru");
    // A node of another type leaves the document's cost centre untouched, as does a target without
    // that column.
    if (!centru || Nod->FieldByName("Tip")->AsInteger() != 87)
        return;
    // The target is put into edit if needed and left unposted, so the caller decides whether to
    // save.
    if (Destinatie->State() != dsEdit && Destinatie->State() != dsInsert)
        Destinatie->Edit();
    centru->SetAsLargeInt(Nod->FieldByName("CodAsociat")->AsLargeInt());
}

void TAnalizaDB::FisaSupValidatePost(TObject *Sender, bool &CanPost)
{
    auto *d = dynamic_cast<TDataSet *>(Sender);
    // A sender that is not a data set has nothing to check and may post.
    CanPost = !d || TestAsString(d->FieldByName("Den_Analiza"), String(), "Introdu denumirea !", nullptr);
}

void TAnalizaDB::ShowRecord(int64_t Cod, const String &FldName)
{
    // A node's code is first turned into the code of its project, because the card 518 edits whole
    // projects.
    if (FldName.compare("CODANALIZANOD", Qt::CaseInsensitive) == 0)
        Cod = GetValInt(Cod, "CODANALIZANOD", "CODANALIZA", "ANALIZANOD", ModuleConn(this));
    DeschideEditForm(nullptr, Cod, 518);
}
