// The analysis project card.
#include "nomenclatures/NAnalizaFrm.h"

#include "nomenclatures/AnalizaNoduri.h"
#include "documents/DeschideDoc.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NDescriptoriDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvTreeView.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <deque>

namespace
{
// Edits one analysis project: its header, its numbered levels on the left and its node tree on the
// right, all kept in the working tables of AnalizaDB. Tree nodes carry a TNodAnaliza record, and
// the tree and the node table find each other by the node's code. Selecting a tree node moves the
// table, while typing a name or symbol rewrites the tree text. A project with levels takes its
// nodes from the descriptor values of the level at that depth; one without levels gets freely
// named nodes. SkipNod, FAdaugare and FMutare silence the event handlers while the form itself
// changes rows, and larger changes end in InitTree, which rebuilds the tree.
const char *const mlFolosit = "Aceasta inregistrare este folosita deja in proiectul de analiza !!!";
// Shown when a level would move up onto the number of a level that nodes already use.
const char *const mlRezervat = "Noua pozitie este deja rezervata pt. inregistrari deja folosite in proiectul de "
                               "analiza !!!";

// The record each tree node carries.
struct TNodAnaliza
{
    // Made by the tree builder's alloc handler or by hand when a node is added, and deleted by its
    // release handler; so whatever is put in a tree node's Data must be of this type.
    int64_t Cod = 0, Parinte = 0;
    bool Inactiv = false;
    String Text;
};

// Null while the module is not allocated, like the two below; Deschis covers both that and a
// closed table.
TDataSet *Niveluri() { return AnalizaDB ? AnalizaDB->Analiza1 : nullptr; }
TDataSet *Noduri() { return AnalizaDB ? AnalizaDB->AnalizaNod : nullptr; }
TQlvDBMasterTable *Proiect() { return AnalizaDB ? AnalizaDB->Analiza : nullptr; }

bool Deschis(TDataSet *d) { return d && d->Active(); }

void PostPendinte(TDataSet *d)
{
    // Leaves a null or browsing table alone. For the nodes a post also runs AnalizaNodBeforePost,
    // which makes a cut symbol whole again.
    if (d && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error); }

// A reading cursor over the rows of a working table (the table's own cursor stays where it is).
std::unique_ptr<TMemTable> Copie(TDataSet *d)
{
    auto c = std::make_unique<TMemTable>();
    c->CloneCursor(*d, true);
    return c;
}

// The choices of a radio group, stored as 0, 1, 2...
void Optiuni(TQlvDBActiveRadioGroup *g, std::initializer_list<const char *> Texte)
{
    TStringList items, values;
    int i = 0;
    for (const char *t : Texte)
    {
        items.Add(t);
        // Three texts give the stored values "0", "1" and "2", so the order of the texts is part
        // of the saved data and must not change.
        values.Add(IntToStr(i++));
    }
    g->SetItems(&items);
    g->SetValues(&values);
}
} // namespace

// Controls are built first and the data handlers hooked last, since those handlers use the panel
// and the tree. The level and node tables are linked only in DoShow.
TFrmAnaliza::TFrmAnaliza(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmAnaliza");
    CreateTitleBar();
    SetCaption("Analiza");
    SetBounds(40, 30, 900, 620);
    TDataSource *m = MainSource();

    auto *antet = CardPanel(this, this, "PAntet", 0, 0, 900, 150);
    antet->SetAlign(alTop);
    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("Navigator");
    Navigator->SetParent(antet);
    Navigator->SetBounds(8, 4, 400, 58);
    Navigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Navigator->SetDataSource(m);
    Navigator->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { InainteOperatie(op); };
    Navigator->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { DupaOperatie(op); };
    edDenumire = CardEdit(this, antet, m, "edDenumire", "&Denumire proiect de analiza", "Den_Analiza", 8, 70, 320,
                          200);
    edIDCentru = CardEdit(this, antet, m, "edIDCentru", "ID pentru analize pe centre cost", "IDCentru", 8, 98, 80,
                          200);
    edIDElement = CardEdit(this, antet, m, "edIDElement", "ID pentru analize pe elemente", "IDElement", 8, 124, 80,
                           200);
    auto *nota = new TLabel(this);
    nota->SetName("LNota");
    nota->SetParent(antet);
    nota->SetCaption("Atentie!    ID-urile pentru listare asociate \n          pot fi folosite doar pe firma curenta!");
    nota->SetBounds(300, 100, 260, 36);
    rgInactiv = new TQlvDBActiveRadioGroup(this);
    rgInactiv->SetName("rgInactiv");
    rgInactiv->SetParent(antet);
    rgInactiv->SetCaption("Vizibilitate");
    Optiuni(rgInactiv, {"Activ in date si liste", "Inactiv in date si liste", "Inactiv in liste"});
    rgInactiv->SetBounds(580, 8, 300, 90);
    rgInactiv->SetDataSource(m);
    rgInactiv->SetDataField("Inactiv");

    PNoduri = CardPanel(this, this, "PNoduri", 0, 150, 330, 470);
    PNoduri->SetAlign(alLeft);
    auto *lNivele = new TLabel(this);
    lNivele->SetName("LNivele");
    lNivele->SetParent(PNoduri);
    lNivele->SetCaption("Descrierea ierarhiei de noduri pe fiecare nivel");
    lNivele->SetBounds(8, 4, 310, 16);
    DsAnaliza1 = new TDataSource(this);
    grdAnaliza1 = CardGrid(this, PNoduri, DsAnaliza1, "grdAnaliza1",
                           {{"IndexLocal", "Nivel"}, {"Den_Descriptor", "Descriptor asociat nodurilor"}}, 8, 24, 270,
                           420);
    grdAnaliza1->Column(0)->SetWidth(50);
    grdAnaliza1->Column(1)->SetWidth(200);
    grdAnaliza1->Column(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    // The descriptor cannot be typed, only picked through the button, so a change goes through the
    // checks in grdAnaliza1EditButtonClick and OnChooseDescriptor.
    grdAnaliza1->Column(1)->SetReadOnly(true);
    grdAnaliza1->OnEditButtonClick = [this](TObject *) { grdAnaliza1EditButtonClick(); };
    bAddAnaliza1 = CardButton(this, PNoduri, "bAddAnaliza1", "&+", 284, 24, 36, 28);
    bAddAnaliza1->OnClick = [this](TObject *) { bAddAnaliza1Click(); };
    bDelAnaliza1 = CardButton(this, PNoduri, "bDelAnaliza1", "&-", 284, 56, 36, 28);
    bDelAnaliza1->OnClick = [this](TObject *) { bDelAnaliza1Click(); };

    auto *arbore = CardPanel(this, this, "PArbore", 330, 150, 570, 470);
    arbore->SetAlign(alClient);
    tvAnaliza = new TQlvTreeView(this);
    tvAnaliza->SetName("tvAnaliza");
    tvAnaliza->SetParent(arbore);
    tvAnaliza->SetBounds(8, 4, 380, 330);
    tvAnaliza->SetReadOnly(true);
    tvAnaliza->SetHasButton(true);
    tvAnaliza->OnImplaceBtnClick = [this](TObject *) { tvAnalizaImplaceBtnClick(); };
    // Asks for the state each time, so the add button follows the project's edit state.
    tvAnaliza->OnGetImplaceButtonState = [this](TTreeNode *, bool &e) { e = InEditare(); };
    tvAnaliza->BeforeDrawText = [this](TTreeNode *n)
    { tvAnaliza->Canvas()->Font()->SetColor(CuloareNod(NodInactiv(n), n->Selected())); };
    tvAnaliza->OnChange = [this](TObject *, TTreeNode *n) { PozitioneazaNod(n); };
    auto buton = [this, arbore](TQlvGlassButton *&b, const char *Name, const char *Caption, const char *Hint, int T)
    {
        b = CardButton(this, arbore, Name, Caption, 394, T, 70, 30);
        b->SetHint(Hint);
        b->SetShowHint(true);
    };
    buton(QlvDBButton1, "QlvDBButton1", "Activ", "Activare nod", 4);
    QlvDBButton1->OnClick = [this](TObject *) { QlvDBButton1Click(); };
    buton(bDelNod, "bDelNod", "Sterg", "Stergere/Inactivare nod", 40);
    bDelNod->OnClick = [this](TObject *) { bDelNodClick(); };
    buton(BExpandAll, "BExpandAll", "+/- tot", "Expand/Colaps#complet", 84);
    BExpandAll->OnClick = [this](TObject *) { BExpandAllClick(); };
    buton(BExpand, "BExpand", "+/-", "Expand/Colaps#un nivel", 120);
    BExpand->OnClick = [this](TObject *) { BExpandClick(); };
    buton(BAscunse, "BAscunse", "Toate", "Afisez toate nodurile", 164);
    BAscunse->OnClick = [this](TObject *) { BAscunseClick(); };
    buton(BFind, "BFind", "Cauta", "Cauta text", 208);
    BFind->OnClick = [this](TObject *)
    {
        // The search comes from a hook that may not be set; then the button does nothing.
        if (const auto &f = QlvTreeSearchHooks().ExecuteTree)
            f(this, tvAnaliza);
    };
    buton(BFindNext, "BFindNext", "Repeta", "Repeta cautarea", 244);
    BFindNext->OnClick = [this](TObject *)
    {
        if (const auto &f = QlvTreeSearchHooks().FindTreeNext)
            f(this, tvAnaliza);
    };

    DSAnalizaNod = new TDataSource(this);
    rgTip = new TQlvDBActiveRadioGroup(this);
    rgTip->SetName("rgTip");
    rgTip->SetParent(arbore);
    rgTip->SetCaption("Tip");
    Optiuni(rgTip, {"bifunctional", "cheltuiala", "venit"});
    rgTip->SetColumns(3);
    rgTip->SetBounds(8, 340, 380, 40);
    rgTip->SetDataSource(DSAnalizaNod);
    rgTip->SetDataField("Tip");
    edDenNod = CardEdit(this, arbore, DSAnalizaNod, "edDenNod", "Denumire nod curent", "DenNod", 8, 386, 220, 160);
    edSimbolNod = CardEdit(this, arbore, DSAnalizaNod, "edSimbolNod", "Simbol identificare nod curent", "SimbolNod", 8,
                           412, 120, 160);
    // the module shows the node's own part of the symbol while it is edited
    edSimbolNod->OnEnter = [](TObject *)
    {
        TDataSet *n = Noduri();
        // Starting the edit as the field is entered lets AnalizaNodTruncSimbol cut the parent's
        // part before the user types. This is done only while the project itself is being edited
        // and the node is not yet.
        if (Deschis(n) && !n->IsEmpty() && Proiect()->State() != dsBrowse && n->State() == dsBrowse)
            n->Edit();
    };

    // each connection holds its own use of the descriptors module
    DCDescriptori = new TQlvDBDataConnection(this);
    DCDescriptori->SetName("DCDescriptori");
    TQlvDBModule::AllocModule(DBDescriptori, &TDBDescriptori::Make, Qlv32_MainSQLConnection);
    DCDescriptori->SetDataSet(DBDescriptori->ViewMic->GetView(0));
    DCDescriptori1 = new TQlvDBDataConnection(this);
    DCDescriptori1->SetName("DCDescriptori1");
    TQlvDBModule::AllocModule(DBDescriptori, &TDBDescriptori::Make, Qlv32_MainSQLConnection);
    // A view of its own, ViewMic1, serves the descriptor values, while the first connection serves
    // the descriptors.
    DCDescriptori1->SetDataSet(DBDescriptori->ViewMic1->GetView(0));

    // Hooked after the controls exist, since MainDataChange shows or hides PNoduri and renames the
    // tree's first node.
    MainSource()->SetOnDataChange([this](TObject *, TField *f) { MainDataChange(f); });
    DsAnaliza1->OnDataChange = [this](TObject *, TField *f) { DsAnaliza1DataChange(f); };
    DSAnalizaNod->OnDataChange = [this](TObject *, TField *f) { DSAnalizaNodDataChange(f); };
}

TFrmAnaliza::~TFrmAnaliza()
{
    // Handlers go first, because unlinking the tables and clearing the tree could otherwise call
    // into a form half destroyed. The builder is freed while the tree it fills still exists, and
    // each connection then gives back its use of the descriptors module.
    tvAnaliza->OnChange = nullptr;
    tvAnaliza->BeforeDrawText = nullptr;
    DsAnaliza1->OnDataChange = nullptr;
    DSAnalizaNod->OnDataChange = nullptr;
    DsAnaliza1->SetDataSet(nullptr);
    DSAnalizaNod->SetDataSet(nullptr);
    DataTree.reset();
    DCDescriptori->ReleaseDataConnection();
    DCDescriptori1->ReleaseDataConnection();
}

void TFrmAnaliza::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (AnalizaDB)
    {
        DsAnaliza1->SetDataSet(AnalizaDB->Analiza1);
        DSAnalizaNod->SetDataSet(AnalizaDB->AnalizaNod);
    }
    InitTree();
}

bool TFrmAnaliza::InEditare() const
{
    TQlvDBMasterTable *p = Proiect();
    // The search state dsSetKey counts as editing too.
    return p && p->Active() && (p->State() == dsEdit || p->State() == dsInsert || p->State() == dsSetKey);
}

int64_t TFrmAnaliza::CodNod(TTreeNode *Node)
{
    // 0 for no node or a node without a record, which callers treat as no code.
    return Node && Node->Data() ? static_cast<TNodAnaliza *>(Node->Data())->Cod : 0;
}

bool TFrmAnaliza::NodInactiv(TTreeNode *Node)
{
    return Node && Node->Data() && static_cast<TNodAnaliza *>(Node->Data())->Inactiv;
}

TColor TFrmAnaliza::CuloareNod(bool Inactiv, bool Selectat)
{
    // Inactive wins over selected, so such a node stays grey under the selection.
    return Inactiv ? clSilver : Selectat ? clWhite : clBlack;
}

void TFrmAnaliza::InitTree()
{
    TDataSet *n = Noduri();
    if (!Deschis(n))
        return;
    // The builder and its handlers are set up once; later calls only rebuild the tree.
    if (!DataTree)
    {
        // the builder takes the node table's open and close handlers while it lives; the module's (its
        // indexes) run before the builder's
        const auto inchide = n->BeforeClose;
        const auto deschide = n->AfterOpen;
        DataTree = std::make_unique<TDBTree>(n, tvAnaliza, "CodAnalizaNod", "NodParinte", "Val_Descriptor1",
                                             "NodParinte;Val_Descriptor1");
        // Read after the builder is constructed, so these are its own handlers, to be joined below
        // with the ones saved before.
        const auto inchideArbore = n->BeforeClose;
        const auto deschideArbore = n->AfterOpen;
        // Closing runs the opposite way to opening: the builder lets go of the rows first, then
        // the module's handler runs.
        n->BeforeClose = [inchide, inchideArbore](TDataSet *d)
        {
            inchideArbore(d);
            if (inchide)
                inchide(d);
        };
        n->AfterOpen = [deschide, deschideArbore](TDataSet *d)
        {
            if (deschide)
                deschide(d);
            deschideArbore(d);
        };
        // Hides the inactive nodes at first; BAscunseClick switches this filter off and on.
        DataTree->fFilter = "inactiv";
        DataTree->OnlyFirstExpand = true;
        DataTree->SetOnAllocItemData(
            [](TDataSet *d, void *&p, String &Den)
            {
                auto *r = new TNodAnaliza;
                r->Cod = d->FieldByName("CodAnalizaNod")->AsLargeInt();
                r->Parinte = d->FieldByName("NodParinte")->AsLargeInt();
                r->Inactiv = d->FieldByName("Inactiv")->AsInteger() != 0;
                // The tree text is cut to 250 characters; the field in the table keeps its full
                // length.
                r->Text = LeftStr(d->FieldByName("Val_Descriptor1")->AsString(), 250);
                Den = r->Text;
                p = r;
            });
        DataTree->SetOnReleaseItemData([](void *p) { delete static_cast<TNodAnaliza *>(p); });
        DataTree->SetOnGetCodParinte([](void *p, int &Cod) { Cod = int(static_cast<TNodAnaliza *>(p)->Parinte); });
    }
    // The copy and the builder read posted rows, so an edit under way must be saved first or the
    // tree would show old values.
    PostPendinte(n);
    // the start is the root, the node without a parent
    int radacina = 0;
    {
        // Searched through a copy, so the node table does not move. If no row has parent 0, the
        // start code stays 0.
        auto c = Copie(n);
        for (c->First(); !c->Eof(); c->Next())
            if (c->FieldByName("NodParinte")->AsLargeInt() == 0)
            {
                radacina = c->FieldByName("CodAnalizaNod")->AsInteger();
                break;
            }
    }
    // While the tree is filled, its change events would move the node table through
    // PozitioneazaNod, so they are held off.
    SkipNod = true;
    DataTree->MakeTreeFast(radacina);
    SkipNod = false;
    if (TTreeNode *r = DataTree->StartNode())
    {
        tvAnaliza->SetSelected(r);
        tvAnaliza->SetTopItem(r);
        // Called directly so that the table stands on the root even if the selection raised no
        // event; if it is already there, the call changes nothing.
        PozitioneazaNod(r);
    }
    ArataButonNod();
}

void TFrmAnaliza::ArataButonNod()
{
    // The in-place button may not exist yet.
    if (TQlvGlassButton *b = tvAnaliza->ImplaceButton())
        b->SetEnabled(InEditare());
}

void TFrmAnaliza::PozitioneazaNod(TTreeNode *Node)
{
    ArataButonNod();
    if (SkipNod || !Node)
        return;
    TDataSet *n = Noduri();
    const int64_t cod = CodNod(Node);
    // Already on the row: returning here also keeps an edit of that same node from being posted.
    if (!Deschis(n) || n->FieldByName("CodAnalizaNod")->AsLargeInt() == cod)
        return;
    // The move would leave the row, so its changes are saved first.
    PostPendinte(n);
    n->Locate("CodAnalizaNod", Variant(static_cast<long long>(cod)));
    CurrNod = cod;
}

void TFrmAnaliza::MainDataChange(TField *Field)
{
    TQlvDBMasterTable *p = Proiect();
    if (!Deschis(p))
        return;
    if (!Field)
    {
        // a new record: the levels show for a project of type 0 or without nodes
        TDataSet *n = Noduri();
        PNoduri->SetVisible(p->FieldByName("Tip")->AsInteger() == 0 || !Deschis(n) || n->RecordCount() <= 1);
        DataLoad = Now();
        return;
    }
    // The first tree node stands for the project itself, so its text follows the name as it
    // changes.
    if (Field->FieldName().compare("Den_Analiza", Qt::CaseInsensitive) == 0)
        if (TTreeNode *r = tvAnaliza->Items()->GetFirstNode())
            r->SetText(Field->AsString());
}

bool TFrmAnaliza::AreNivele() const
{
    TDataSet *l = Niveluri();
    return Deschis(l) && !l->IsEmpty();
}

int64_t TFrmAnaliza::UltimulNivel() const
{
    TDataSet *l = Niveluri();
    if (!Deschis(l))
        return 0;
    // Takes the highest number, not the count of rows; 0 for a closed or empty table.
    int64_t u = 0;
    auto c = Copie(l);
    for (c->First(); !c->Eof(); c->Next())
        u = std::max(u, c->FieldByName("IndexLocal")->AsLargeInt());
    return u;
}

bool TFrmAnaliza::NivelFolosit(int64_t CodAnaliza1) const
{
    TDataSet *n = Noduri();
    if (!Deschis(n))
        return false;
    auto c = Copie(n);
    // The root belongs to no level and is passed over. Inactive nodes count as use, since their
    // state is not looked at.
    for (c->First(); !c->Eof(); c->Next())
        if (c->FieldByName("NodParinte")->AsLargeInt() != 0 && c->FieldByName("CodAnaliza1")->AsLargeInt() == CodAnaliza1)
            return true;
    return false;
}

std::vector<int64_t> TFrmAnaliza::Descendenti(int64_t Cod) const
{
    // Walks the tree level by level with a queue, so parents come before their children and Cod
    // itself is left out. If 1 has the children 2 and 3, and 2 has the child 4, the result for 1
    // is 2, 3, 4.
    std::vector<int64_t> r;
    TDataSet *n = Noduri();
    if (!Deschis(n))
        return r;
    auto c = Copie(n);
    // The range below works on the selected index, so the copy gets one on the parent's code; the
    // node table keeps its own order.
    c->IndexDefs().Add("Nivel", "NodParinte", {});
    c->SetIndexName("Nivel");
    std::deque<int64_t> coada{Cod};
    while (!coada.empty())
    {
        const int64_t p = coada.front();
        coada.pop_front();
        c->SetRange({Variant(static_cast<long long>(p))}, {Variant(static_cast<long long>(p))});
        for (c->First(); !c->Eof(); c->Next())
        {
            const int64_t k = c->FieldByName("CodAnalizaNod")->AsLargeInt();
            // the root is its own parent's child in no tree
            if (k != p && std::find(r.begin(), r.end(), k) == r.end())
            {
                // A code is queued only the first time it is met, which ends the walk even if the
                // parent links form a circle.
                r.push_back(k);
                coada.push_back(k);
            }
        }
        c->CancelRange();
    }
    return r;
}

// One search for two uses: descriptors for the levels grid, or the values of one descriptor for
// the tree. The chosen row goes to OnChooseDescriptor or OnChooseDescriptor1, and flgSelMulti, set
// by the caller, decides whether the search stays open.
void TFrmAnaliza::CautaDescriptor(bool Valori)
{
    TQlvDBDataConnection *dc = Valori ? DCDescriptori1 : DCDescriptori;
    TDataSet *v = dc->DataSet();
    TQlvDBDataViewProps *p = v ? GetDataViewProps(v) : nullptr;
    if (!p)
        return;
    if (Valori)
    {
        // tvAnalizaImplaceBtnClick has just changed the descriptor in the query, so the values
        // must be read again.
        v->Close();
        v->Open();
    }
    TDataSet *l = Niveluri();
    // replacing a level: its own descriptor closes the lookup unchanged
    const int64_t propriu = !Valori && !flgSelMulti && !l->IsEmpty() ? l->FieldByName("CodDescriptor")->AsLargeInt() : -1;
    p->OnChoose = [this, Valori, propriu](QChar &, TDataSet *d, bool &CanChoose)
    {
        bool ales;
        if (Valori)
            ales = OnChooseDescriptor1(d);
        else
        {
            const int64_t cod = d->FieldByName("CODDESCRIPTOR")->AsLargeInt();
            // OnChooseDescriptor refuses a descriptor already in the list, the level's own
            // included; picking that one again must still close the search.
            ales = OnChooseDescriptor(cod, d->FieldByName("DEN_DESCRIPTOR")->AsString()) || cod == propriu;
        }
        // adding several: the lookup stays open for more; a refused choice leaves it open too
        CanChoose = !flgSelMulti && ales;
    };
    p->CreateSearch();
    QChar k;
    p->ShowSearch(k, Valori ? static_cast<TComponent *>(tvAnaliza) : grdAnaliza1, -1, 0, 0);
    // The view belongs to the shared module, so the handler, which holds this form, is removed
    // once the search returns.
    p->OnChoose = nullptr;
    // Back to single choice, so the next search does not add levels by mistake.
    flgSelMulti = false;
    ArataButonNod();
}

void TFrmAnaliza::bAddAnaliza1Click()
{
    TDataSet *l = Niveluri();
    if (!Deschis(l))
        return;
    // A level under edit is saved first, because the duplicate check reads posted rows.
    PostPendinte(l);
    // Makes each choice append a level in place of replacing the current one.
    flgSelMulti = true;
    CautaDescriptor(false);
}

bool TFrmAnaliza::OnChooseDescriptor(int64_t CodDescriptor, const String &DenDescriptor)
{
    TDataSet *l = Niveluri();
    if (!Deschis(l) || CodDescriptor == 0)
        return false;
    {
        auto c = Copie(l);
        // A descriptor may stand on one level only, so one already in the list is refused.
        for (c->First(); !c->Eof(); c->Next())
            if (c->FieldByName("CodDescriptor")->AsLargeInt() == CodDescriptor)
                return false;
    }
    // An empty list has no level to replace, so a row is added there as well; its number comes
    // from the table's OnNewRecord.
    if (flgSelMulti || l->IsEmpty())
    {
        PostPendinte(l);
        l->Append();
    }
    else if (l->State() == dsBrowse)
        l->Edit();
    l->FieldByName("CodDescriptor")->SetAsLargeInt(CodDescriptor);
    l->FieldByName("Den_Descriptor")->SetAsString(DenDescriptor);
    // Posted at once, so the duplicate check of the next choice in the same search sees it.
    l->Post();
    return true;
}

void TFrmAnaliza::grdAnaliza1EditButtonClick()
{
    TDataSet *l = Niveluri();
    if (!Deschis(l) || l->IsEmpty())
        return;
    // Nodes hold values of the level's descriptor, so a level in use keeps it.
    if (NivelFolosit(l->FieldByName("CodAnaliza1")->AsLargeInt()))
    {
        Eroare(mlFolosit);
        return;
    }
    flgSelMulti = false;
    CautaDescriptor(false);
}

void TFrmAnaliza::bDelAnaliza1Click()
{
    TDataSet *l = Niveluri();
    if (!Deschis(l) || l->IsEmpty())
        return;
    if (NivelFolosit(l->FieldByName("CodAnaliza1")->AsLargeInt()))
    {
        Eroare(mlFolosit);
        return;
    }
    // The module's AfterDelete then renumbers the remaining levels and closes the gap.
    l->Delete();
}

void TFrmAnaliza::DsAnaliza1DataChange(TField *Field)
{
    TDataSet *l = Niveluri();
    // MutaNivel writes IndexLocal itself; without this test each write would start another move.
    if (FMutare || !Deschis(l))
        return;
    if (!Field)
    {
        // Remembers the number on arriving at a row, because once IndexLocal is changed the field
        // holds only the new one and MutaNivel needs both.
        IdxAnaliza1 = l->IsEmpty() ? 0 : l->FieldByName("IndexLocal")->AsLargeInt();
        return;
    }
    // Only an edit is a move; the number given to a row being inserted must not shift the others.
    if (Field->FieldName().compare("IndexLocal", Qt::CaseInsensitive) == 0 && l->State() == dsEdit)
        MutaNivel(Field->AsLargeInt());
}

void TFrmAnaliza::MutaNivel(int64_t Nou)
{
    TDataSet *l = Niveluri();
    if (!Deschis(l) || l->IsEmpty())
        return;
    // Also keeps IdxAnaliza1 at the old number while the cursor visits other rows.
    FMutare = true;
    const int64_t vechi = IdxAnaliza1, cod = l->FieldByName("CodAnaliza1")->AsLargeInt();
    // With four levels, a typed 9 becomes 4 and a typed 0 becomes 1.
    Nou = std::clamp<int64_t>(Nou, 1, std::max<int64_t>(1, UltimulNivel()));
    String eroare;
    if (Nou != vechi)
    {
        if (l->State() == dsBrowse)
            l->Edit();
        // The moved level waits at 0, outside both ranges shifted below, so its old number is free
        // and no shift touches it.
        l->FieldByName("IndexLocal")->SetAsLargeInt(0);
        l->Post();
        // the levels and their numbers, before any shift
        std::vector<std::pair<int64_t, int64_t>> nivele;
        {
            auto c = Copie(l);
            for (c->First(); !c->Eof(); c->Next())
                nivele.emplace_back(c->FieldByName("CodAnaliza1")->AsLargeInt(),
                                    c->FieldByName("IndexLocal")->AsLargeInt());
        }
        auto peNumar = [&](int64_t nr)
        {
            for (const auto &[k, i] : nivele)
                if (i == nr)
                    return k;
            return int64_t(0);
        };
        // Both refusals leave IdxAnaliza1 as it was, so the step at the end writes the old number
        // back. A level in use cannot move, since its number gives the depth of its nodes; for the
        // same reason a level cannot take the place of one in use above it.
        if (NivelFolosit(cod))
            eroare = mlFolosit;
        else if (Nou < vechi && peNumar(Nou) != 0 && NivelFolosit(peNumar(Nou)))
            eroare = mlRezervat;
        else
        {
            const bool sus = Nou < vechi;
            // The shifts start next to the freed number, so no two levels share a number at any
            // moment. With A1, B2, C3, D4, moving D to 2 makes C 4, then B 3; moving A to 3 makes
            // B 1, then C 2.
            std::sort(nivele.begin(), nivele.end(),
                      [sus](const auto &a, const auto &b) { return sus ? a.second > b.second : a.second < b.second; });
            for (const auto &[k, i] : nivele)
            {
                // Only levels between the old and the new place shift, by one step towards the old
                // place.
                const bool intre = sus ? i >= Nou && i <= vechi - 1 : i >= vechi + 1 && i <= Nou;
                if (!intre || !l->Locate("CodAnaliza1", Variant(static_cast<long long>(k))))
                    continue;
                l->Edit();
                l->FieldByName("IndexLocal")->SetAsLargeInt(i + (sus ? 1 : -1));
                l->Post();
            }
            // Accepted: the final step now writes the new number in place of the old one.
            IdxAnaliza1 = Nou;
        }
        // Found again by its key, as the shifts moved the cursor.
        if (l->Locate("CodAnaliza1", Variant(static_cast<long long>(cod))))
        {
            l->Edit();
            l->FieldByName("IndexLocal")->SetAsLargeInt(IdxAnaliza1);
            l->Post();
        }
    }
    else if (l->State() != dsBrowse)
        l->FieldByName("IndexLocal")->SetAsLargeInt(vechi);
    FMutare = false;
    // Shown last, when the numbers are restored and the handlers work again.
    if (!eroare.isEmpty())
        Eroare(eroare);
}

void TFrmAnaliza::tvAnalizaImplaceBtnClick()
{
    TTreeNode *sel = tvAnaliza->Selected();
    TDataSet *n = Noduri(), *l = Niveluri();
    if (!sel || !Deschis(n) || !InEditare())
        return;
    if (AreNivele())
    {
        // The root has depth 0, so its children belong to level 1; below the last level nothing
        // can be added.
        const int64_t copil = sel->Level() + 1;
        if (copil > UltimulNivel())
            return;
        PostPendinte(l);
        // The search needs the levels table on the child's level, so the user's row is kept and
        // restored afterwards.
        const TBookmark b = l->GetBookmark();
        if (!l->Locate("IndexLocal", Variant(static_cast<long long>(copil))))
            return;
        // The values view is narrowed to this level's descriptor; the text must be rebuilt before
        // CautaDescriptor reopens the view.
        DBDescriptori->CodDescriptor = l->FieldByName("CodDescriptor")->AsLargeInt();
        DBDescriptori->ViewMic1CustomizeSqlText(DBDescriptori->ViewMic1);
        flgSelMulti = true;
        CautaDescriptor(true);
        if (l->BookmarkValid(b))
            l->GotoBookmark(b);
        return;
    }
    PostPendinte(n);
    const int64_t parinte = CodNod(sel);
    // Keeps DSAnalizaNodDataChange from reacting to each field while the row is being filled.
    FAdaugare = true;
    n->Append();
    n->FieldByName("NodParinte")->SetAsLargeInt(parinte);
    n->FieldByName("DenNod")->SetAsString("?");
    // Has the "symbol = name" form that DSAnalizaNodDataChange writes once the user fills in
    // either part.
    n->FieldByName("Val_Descriptor1")->SetAsString("? = ?");
    n->FieldByName("Inactiv")->SetAsInteger(0);
    // Follows the children shown in the tree: with two of them the new node gets 3.
    n->FieldByName("NivelNod")->SetAsInteger(sel->Count() + 1);
    n->Post();
    FAdaugare = false;
    // The code is read after the post, from the row the table still stands on.
    auto *r = new TNodAnaliza{n->FieldByName("CodAnalizaNod")->AsLargeInt(), parinte, false, "? = ?"};
    SkipNod = true;
    TTreeNode *nou = tvAnaliza->Items()->AddChildObject(sel, r->Text, r);
    sel->Expand(false);
    // The table is already on the new row, so the new node is selected without moving it, ready
    // for its name and symbol.
    tvAnaliza->SetSelected(nou);
    SkipNod = false;
}

bool TFrmAnaliza::OnChooseDescriptor1(TDataSet *Valoare)
{
    TTreeNode *sel = tvAnaliza->Selected();
    TDataSet *n = Noduri(), *l = Niveluri();
    if (!sel || !Valoare || !Deschis(n) || !Deschis(l))
        return false;
    const int64_t valoare = Valoare->FieldByName("CODDESCRIPTOR1")->AsLargeInt(), parinte = CodNod(sel);
    if (valoare == 0)
        return false;
    {
        // hidden inactive children count too
        auto c = Copie(n);
        // The same value may appear under different parents but only once under one.
        for (c->First(); !c->Eof(); c->Next())
            if (c->FieldByName("NodParinte")->AsLargeInt() == parinte &&
                c->FieldByName("CodDescriptor1")->AsLargeInt() == valoare)
                return false;
    }
    auto cl = Copie(l);
    // The level at the child's depth must exist, as its key and descriptor are copied into the
    // node.
    if (!cl->Locate("IndexLocal", Variant(static_cast<long long>(sel->Level() + 1))))
        return false;
    PostPendinte(n);
    FAdaugare = true;
    n->Append();
    n->FieldByName("NodParinte")->SetAsLargeInt(parinte);
    // This link is what NivelFolosit looks for, so from now on the level can be neither deleted
    // nor given another descriptor.
    n->FieldByName("CodAnaliza1")->SetAsLargeInt(cl->FieldByName("CodAnaliza1")->AsLargeInt());
    n->FieldByName("Den_Descriptor")->SetAsString(cl->FieldByName("Den_Descriptor")->AsString());
    n->FieldByName("CodDescriptor1")->SetAsLargeInt(valoare);
    n->FieldByName("Val_Descriptor1")->SetAsString(Valoare->FieldByName("VALOARE")->AsString());
    n->FieldByName("CodAsociat")->SetAsLargeInt(Valoare->FieldByName("CODASOCIAT")->AsLargeInt());
    // Copied only if the values view has the column.
    if (TField *f = Valoare->FindField("DENASOCIAT"))
        n->FieldByName("DenAsociat")->SetAsString(f->AsString());
    n->FieldByName("Inactiv")->SetAsInteger(0);
    n->FieldByName("NivelNod")->SetAsInteger(sel->Count() + 1);
    n->Post();
    FAdaugare = false;
    auto *r = new TNodAnaliza{n->FieldByName("CodAnalizaNod")->AsLargeInt(), parinte, false,
                              LeftStr(Valoare->FieldByName("VALOARE")->AsString(), 250)};
    // The selection stays on the parent, unlike with a freely named node, so several values chosen
    // in the same open search all land under it.
    SkipNod = true;
    tvAnaliza->Items()->AddChildObject(sel, r->Text, r);
    sel->Expand(false);
    SkipNod = false;
    return true;
}

void TFrmAnaliza::DSAnalizaNodDataChange(TField *Field)
{
    TDataSet *n = Noduri();
    // With levels, a node's text comes from the chosen descriptor value and must not be rewritten
    // from symbol and name; FAdaugare and SkipNod mark changes made by the form itself.
    if (!Field || FAdaugare || SkipNod || AreNivele() || !Deschis(n))
        return;
    const String f = Field->FieldName();
    if (f.compare("SimbolNod", Qt::CaseInsensitive) == 0 || f.compare("DenNod", Qt::CaseInsensitive) == 0)
    {
        const String text = n->FieldByName("SimbolNod")->AsString() + " = " + n->FieldByName("DenNod")->AsString();
        // Symbol "01" and name "Chirii" give "01 = Chirii". This write raises the handler once
        // more, but for a field it does not react to, so it does not loop.
        n->FieldByName("Val_Descriptor1")->SetAsString(text);
        const int64_t cod = n->FieldByName("CodAnalizaNod")->AsLargeInt();
        // The node is looked up by code over the whole tree, and the record and the visible text
        // change together.
        for (TTreeNode *t = tvAnaliza->Items()->GetFirstNode(); t; t = t->GetNext())
            if (CodNod(t) == cod)
            {
                static_cast<TNodAnaliza *>(t->Data())->Text = LeftStr(text, 250);
                t->SetText(text);
            }
    }
    else if (f.compare("Tip", Qt::CaseInsensitive) == 0)
        PropagaTip(n->FieldByName("CodAnalizaNod")->AsLargeInt(), Field->AsInteger());
}

void TFrmAnaliza::PropagaTip(int64_t Cod, int Tip)
{
    TDataSet *n = Noduri();
    // The node's own new type is saved first, because writing to the descendants moves the table;
    // the node itself is not among them.
    PostPendinte(n);
    ScrieInNoduri(Descendenti(Cod), "Tip", Tip);
}

void TFrmAnaliza::ScrieInNoduri(const std::vector<int64_t> &Coduri, const char *Field, int Value)
{
    TDataSet *n = Noduri();
    if (!Deschis(n) || Coduri.empty())
        return;
    // The current row is remembered by code and restored at the end; SkipNod and the disabled
    // controls hide the moves in between.
    const int64_t curent = n->FieldByName("CodAnalizaNod")->AsLargeInt();
    SkipNod = true;
    n->DisableControls();
    for (const int64_t k : Coduri)
        if (n->Locate("CodAnalizaNod", Variant(static_cast<long long>(k))) &&
            n->FieldByName("NodParinte")->AsLargeInt() != 0 && n->FieldByName(Field)->AsInteger() != Value)
        {
            // Reached only by nodes with a parent and another value: the root is not changed, and
            // rows already right get no needless edit.
            n->Edit();
            n->FieldByName(Field)->SetAsInteger(Value);
            n->Post();
        }
    n->Locate("CodAnalizaNod", Variant(static_cast<long long>(curent)));
    n->EnableControls();
    SkipNod = false;
}

void TFrmAnaliza::bDelNodClick()
{
    TTreeNode *sel = tvAnaliza->Selected();
    TDataSet *n = Noduri();
    const int64_t cod = CodNod(sel);
    if (!sel || !Deschis(n))
        return;
    PostPendinte(n);
    std::vector<int64_t> coduri = Descendenti(cod);
    // The root has no tree parent and is left out, so deleting on it empties the tree below but
    // keeps the root itself.
    if (sel->Parent())
        coduri.insert(coduri.begin(), cod);
    // A node with references is not deleted: the user may make it inactive with its whole branch,
    // or leave it as it was.
    if (AmDependenteNod(dynamic_cast<TQlvSQLConnection *>(AnalizaDB->SQLConnection()), cod))
    {
        if (MultiLangMsgDlg(String("Inregistrarea curenta nu poate fi stearsa  ! ## Exista referinte la ea in baza de "
                                   "date ! ##") +
                                "#" + "Vrei sa dezactivez nodul?",
                            Caption(), mtInformation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
            return;
        ScrieInNoduri(coduri, "Inactiv", 1);
    }
    else
    {
        SkipNod = true;
        n->DisableControls();
        // Each code is looked up again, since a deletion moves the cursor, and a row without a
        // parent is passed over.
        for (const int64_t k : coduri)
            if (n->Locate("CodAnalizaNod", Variant(static_cast<long long>(k))) &&
                n->FieldByName("NodParinte")->AsLargeInt() != 0)
                n->Delete();
        n->EnableControls();
        SkipNod = false;
    }
    // Rebuilt from the table, which also drops the inactive nodes when the filter is on.
    InitTree();
}

void TFrmAnaliza::QlvDBButton1Click()
{
    TTreeNode *sel = tvAnaliza->Selected();
    if (!sel || !Deschis(Noduri()))
        return;
    if (MultiLangMsgDlg("Vrei sa activez nodul?", Caption(), mtInformation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    const int64_t cod = CodNod(sel);
    std::vector<int64_t> coduri = Descendenti(cod);
    // The node and its whole branch become active; its ancestors are not touched, and
    // ScrieInNoduri passes over the root.
    coduri.insert(coduri.begin(), cod);
    ScrieInNoduri(coduri, "Inactiv", 0);
    InitTree();
}

void TFrmAnaliza::BAscunseClick()
{
    if (!DataTree)
        return;
    // Taken before the filter changes. The hint then names what the next click will do.
    const bool ascunse = !DataTree->fFilter.isEmpty();
    DataTree->fFilter = ascunse ? String() : String("inactiv");
    BAscunse->SetHint(ascunse ? "Ascund nodurile inactive" : "Afisez toate nodurile");
    InitTree();
}

void TFrmAnaliza::BExpandClick()
{
    if (TTreeNode *s = tvAnaliza->Selected())
    {
        if (s->Expanded())
            s->Collapse(true);
        else
            s->Expand(false);
    }
}

void TFrmAnaliza::BExpandAllClick()
{
    TTreeNode *s = tvAnaliza->Selected();
    // The button remembers its own last action, not the real state of the tree.
    Expandat = !Expandat;
    if (Expandat)
        tvAnaliza->FullExpand();
    else
    {
        tvAnaliza->FullCollapse();
        if (s)
            s->Expand(false);
    }
    if (TTreeNode *r = tvAnaliza->Items()->GetFirstNode())
    {
        tvAnaliza->SetSelected(r);
        tvAnaliza->SetTopItem(r);
    }
}

void TFrmAnaliza::InainteOperatie(int Op)
{
    // Appending or moving to another project makes the present nodes stale, so they are cleared
    // before the tables change.
    if ((Op == nopAppend || Op == nopNext || Op == nopPrev) && DataTree)
        DataTree->ClearTree();
}

void TFrmAnaliza::DupaOperatie(int Op)
{
    // These operations can replace or restore the node rows, so the tree is built again from the
    // table.
    if (Op == nopCancel || Op == nopCancelAppend || Op == nopAppend || Op == nopEdit || Op == nopPost ||
        Op == nopNext || Op == nopPrev)
        InitTree();
}

void InregistreazaAnalizaDoc()
{
    RegisterEditFormClass("TFrmAnaliza", [](TComponent *o) -> TComponent * { return new TFrmAnaliza(o); });
    // The card is registered under 518 only once, however often this is called; the same number is
    // used by ShowRecord.
    if (AreEditForm(518))
        return;
    InregistreazaEditForm(518,
                          [](const TDeschideEditFormArgs &a)
                          {
                              // The module is held for as long as the card's call runs and given
                              // back after it, so each allocation has its release.
                              TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Qlv32_MainSQLConnection);
                              AnalizaDB->ViewMare->EditOneRecord(1, a.AllignForm, 0, a.CodDoc, !a.DisallowEdit, false,
                                                                 nullptr);
                              TQlvDBModule::ReleaseModule(AnalizaDB);
                          });
}
