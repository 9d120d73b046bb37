// The production project window.
#include "production/costing/ProiectFrm.h"

#include "documents/CfgTableEdit.h"
#include "documents/DeschideDoc.h"
#include "production/costing/ListProiect.h"
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"
#include "production/data/RetetaCampuri.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvTreeView.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "nomenclatures/ArticoleDB.h"
#include "session/cContCon.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectLimbaUMSec.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

using NProiectDB::TItemData;
using reteta::Cod;
using reteta::Real;

namespace
{
// Reads an integer constant and gives 0 when the constants are not loaded or the symbol is not
// found, so callers must treat 0 as their default case.
int64_t Constanta(const char *Simbol)
{
    if (!KConst)
        return 0;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    return c ? c->AsInteger() : 0;
}

// Item data of a tree node; null for a null node and for a node without data, so callers test the
// result before using it.
TItemData *Date(TTreeNode *n)
{
    return n ? static_cast<TItemData *>(n->Data()) : nullptr;
}

// Gives false for a missing or closed dataset as well as for a value not found, so callers need a
// single test.
bool Locate(TDataSet *t, const char *Camp, int64_t Valoare)
{
    return t && t->Active() && t->Locate(Camp, Variant(static_cast<long long>(Valoare)));
}

// Places a label with its data-bound edit 16 pixels below it. Both belong to Owner, which frees
// them, so the returned pointer is for further settings only.
TQlvDBActiveEdit *Edit(TComponent *Owner, TWinControl *Parinte, TDataSource *Ds, const char *Camp, const char *Titlu,
                       int L, int T, int W)
{
    auto *l = new TLabel(Owner);
    l->SetParent(Parinte);
    l->SetCaption(Titlu);
    l->SetBounds(L, T, W, 16);
    auto *e = new TQlvDBActiveEdit(Owner);
    // the parent node's panel shows fields of the same names
    String nume = String("E") + Camp;
    // Names must be unique within an owner. Example: the second Denumire edit becomes
    // EDenumireParinte, which makes the order of creation matter.
    if (Owner->FindComponent(nume))
        nume += "Parinte";
    e->SetName(nume);
    e->SetParent(Parinte);
    e->SetBounds(L, T + 16, W, 22);
    e->SetDataSource(Ds);
    e->SetDataField(Camp);
    return e;
}
} // namespace

// Only the controls are made here; the datasets are connected at the first show, by LeagaDate. A
// value of the constant other than 1, 2 or 3 leaves KeyArt empty.
TFrmProiect::TFrmProiect(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmProiect");
    SetCaption("Proiect productie");
    CreeazaFereastra();
    const int64_t k = Constanta("BCSArtKey");
    KeyArt = k == 1 ? "CodExtern" : k == 2 ? "CodIntern" : k == 3 ? "Denumire" : String();
}

// The tree handler is removed first, because taking the tree apart can change the selection and
// tvProdChange would then read item data being freed. The data sources are detached before the
// cloned cursor, a member of this form, goes away.
TFrmProiect::~TFrmProiect()
{
    if (tvProd)
        tvProd->OnChange = nullptr;
    DataTree.reset();
    DSProiectNod->SetDataSet(nullptr);
    DSProiectMan->SetDataSet(nullptr);
    DSProiectReteta->SetDataSet(nullptr);
}

// Builds all the controls in code, once, from the constructor. Positions are fixed pixels, and the
// small tables below pair a member with its name, caption and place so that a loop can create
// similar controls.
void TFrmProiect::CreeazaFereastra()
{
    SetClientSize(1000, 700);
    SetPosition(poMainFormCenter);
    TDataSource *b = MainSource();
    auto *antet = new TPanel(this);
    antet->SetName("PAntet");
    antet->SetParent(this);
    antet->SetBounds(0, 0, 1000, 150);
    EVersiune = Edit(this, antet, b, "Versiune", "Versiune", 4, 4, 120);
    ECodExtern = Edit(this, antet, b, "CodExtern", "Cod extern", 130, 4, 120);
    EData = Edit(this, antet, b, "DataProiect", "Data", 256, 4, 90);
    EData->DefaultMonthYear = true;
    EObs1 = Edit(this, antet, b, "Obs1", "#TAG", 352, 4, 160);
    EMarjaOrdine =
        Edit(this, antet, b, "MarjaOrdine", "Termen executie: zile decalaj pentru aprovizionare", 518, 4, 300);
    auto *lp = new TLabel(this);
    lp->SetParent(antet);
    lp->SetCaption("Articol de baza");
    lp->SetBounds(4, 46, 200, 16);
    bProdus = new TQlvNiceButton(this);
    bProdus->SetName("bProdus");
    bProdus->SetParent(antet);
    bProdus->SetBounds(4, 62, 340, 24);
    bProdus->OnClick = [this](TObject *) { bProdusClick(); };
    // The pointer to member tells the loop which field of the form receives the new check box.
    // Camp serves three times: as data field, as caption and, with CB in front, as component name.
    struct TBifa
    {
        TQlvDBActiveCheckBox *TFrmProiect::*Bifa;
        const char *Camp;
        int L;
    };
    const TBifa bife[] = {{&TFrmProiect::CBActiv, "Activ", 352},
                          {&TFrmProiect::CBBlocat, "Blocat", 432},
                          {&TFrmProiect::CBFinalizat, "Finalizat", 512},
                          {&TFrmProiect::CBImplicit, "Implicit", 602},
                          {&TFrmProiect::CBGeneric, "Generic", 682}};
    for (const auto &x : bife)
    {
        auto *cb = new TQlvDBActiveCheckBox(this);
        cb->SetName(String("CB") + x.Camp);
        cb->SetParent(antet);
        cb->SetCaption(x.Camp);
        cb->SetBounds(x.L, 62, 78, 22);
        cb->SetDataSource(b);
        cb->SetDataField(x.Camp);
        // The semicolon separates alternative values, so the box works with a field that reads as
        // True or as 1.
        cb->SetValueChecked("True;1");
        cb->SetValueUnchecked("False;0");
        this->*x.Bifa = cb;
    }
    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("QlvDBDefNavigatorToolbar1");
    Navigator->SetParent(antet);
    Navigator->SetBounds(4, 92, 420, 54);
    Navigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Navigator->SetDataSource(b);
    Navigator->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { BeforeOperation(op); };
    Navigator->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { AfterOperation(op); };
    struct TButon
    {
        TQlvNiceButton *TFrmProiect::*Buton;
        const char *Nume, *Titlu;
        int L;
    };
    const TButon butoane[] = {{&TFrmProiect::BPrint, "BPrint", "&Listare", 430},
                              {&TFrmProiect::btImport, "btImport", "Import tehnologie", 546},
                              {&TFrmProiect::bImpPrj, "bImpPrj", "Import proiect", 680},
                              {&TFrmProiect::BExtPrj, "BExtPrj", "...", 814},
                              {&TFrmProiect::bTable, "bTable", "&Listare", 854}};
    for (const auto &x : butoane)
    {
        auto *bt = new TQlvNiceButton(this);
        bt->SetName(x.Nume);
        bt->SetParent(antet);
        bt->SetCaption(x.Titlu);
        // The width is chosen by the left position: 814 gives 36, 430 gives 112 and the others
        // 130. Moving one of those two buttons in the table above means changing this test as
        // well.
        bt->SetBounds(x.L, 100, x.L == 814 ? 36 : x.L == 430 ? 112 : 130, 36);
        this->*x.Buton = bt;
    }
    BPrint->SetTag(143);
    BExtPrj->SetHint("Informatii suplimentare");
    BPrint->OnClick = [this](TObject *) { BPrintClick(); };
    bImpPrj->OnClick = [this](TObject *) { bImpPrjClick(); };
    btImport->OnClick = [this](TObject *) { btImportClick(); };
    BExtPrj->OnClick = [this](TObject *) { BExtPrjClick(); };
    bTable->OnClick = [this](TObject *) { bTableClick(); };
    PBloc = new TPanel(this);
    PBloc->SetName("PBloc");
    PBloc->SetParent(antet);
    PBloc->SetBounds(940, 92, 56, 54);
    PBloc->SetVisible(false);

    Pagini = new TPageControl(this);
    Pagini->SetName("Pagini");
    Pagini->SetParent(this);
    Pagini->SetBounds(0, 150, 1000, 550);
    auto pagina = [this](const char *Nume, const char *Titlu)
    {
        auto *t = new TTabSheet(this);
        t->SetName(Nume);
        t->SetPageControl(Pagini);
        t->SetCaption(Titlu);
        return t;
    };
    TSDesfasurare = pagina("TSDesfasurare", "Desfasurare");
    TSDurata = pagina("TSDurata", "Calcul durata de executie");
    TSAtribute = pagina("TSAtribute", "Atribute");

    DSProiectNod = new TDataSource(this);
    DSProiectNod->SetName("DSProiectNod");
    DSProiectMan = new TDataSource(this);
    DSProiectMan->SetName("DSProiectMan");
    DSProiectReteta = new TDataSource(this);
    DSProiectReteta->SetName("DSProiectReteta");

    tvProd = new TQlvTreeView(this);
    tvProd->SetName("tvProd");
    tvProd->SetParent(TSDesfasurare);
    tvProd->SetBounds(0, 30, 620, 490);
    tvProd->SetIndent(35);
    tvProd->SetReadOnly(true);
    tvProd->SetShowButtons(false);
    tvProd->SetHideSelection(false);
    tvProd->SetExpandButtonSize(11);
    tvProd->SetExpandButtonStyle(ebsBtnFace);
    tvProd->OnChange = [this](TObject *, TTreeNode *n) { tvProdChange(n); };
    tvProd->OnGetImageIndex = [](TObject *, TTreeNode *n) { n->SetImageIndex(n->HasChildren() ? 0 : 1); };
    tvProd->OnGetSelectedIndex = [](TObject *, TTreeNode *n) { n->SetSelectedIndex(2); };
    // The in-place button, which opens the choice of a recipe, appears only on nodes with Tip 1 or
    // 2.
    tvProd->OnGetImplaceButtonState = [](TTreeNode *n, bool &activ)
    {
        const TItemData *d = Date(n);
        activ = d && (d->Tip == 1 || d->Tip == 2);
    };
    tvProd->OnImplaceBtnClick = [this](TObject *) { tvProdImplaceBtnClick(); };
    // Draws a node in three steps: it rebuilds the text from the item data with the node code
    // appended, fills the row with the colour of its level, and lets MyCustomDrawItem do the rest.
    // A label changed elsewhere must therefore be changed in the item data too, or the next paint
    // undoes it.
    tvProd->OnCustomDrawItem = [this](TCustomTreeView *, TTreeNode *n, TCustomDrawState s, bool &implicit)
    {
        const TItemData *d = Date(n);
        TCanvas *c = tvProd->Canvas();
        if (d)
        {
            n->SetText(d->Denumire + "(Cod=" + IntToStr(d->CodProiectNod) + ")   ");
            // The last position of the slider switches the level colours off; lower positions
            // shift the palette, as CuloareNivel does.
            c->Brush()->SetColor(TrackBar->Position() < TrackBar->Max() ? CuloareNivel(d->Nivel) : tvProd->Color());
            TRect r = n->DisplayRect(false);
            r.Bottom -= 1;
            c->FillRect(r);
            TFontStyles stil;
            if (d->Tip != 3 && d->Tip != 4 && d->Tip != 5)
                stil.Include(fsBold);
            if (n->Selected())
                stil.Include(fsUnderline);
            c->Font()->SetStyle(stil);
            c->Font()->SetColor(clBlack);
        }
        tvProd->MyCustomDrawItem(tvProd, n, s, implicit);
        // Tells the tree that the item is already drawn, so the default drawing does not cover it.
        implicit = false;
    };
    TrackBar = new TTrackBar(this);
    TrackBar->SetName("TrackBar");
    TrackBar->SetParent(TSDesfasurare);
    TrackBar->SetBounds(0, 0, 620, 28);
    TrackBar->SetMin(0);
    TrackBar->SetMax(CuloriCmdLen);
    // Tree and labour grid both take their level colours from the slider, so both are repainted.
    TrackBar->OnChange = [this](TObject *)
    {
        tvProd->Invalidate();
        GMan->Invalidate();
    };

    PNodCurent = new TPanel(this);
    PNodCurent->SetName("PNodCurent");
    PNodCurent->SetParent(TSDesfasurare);
    PNodCurent->SetBounds(624, 0, 370, 300);
    PNodCurent->SetCaption(String());
    auto *titlu = new TLabel(this);
    titlu->SetParent(PNodCurent);
    titlu->SetCaption("Nod curent");
    titlu->SetBounds(4, 2, 200, 16);
    Edit(this, PNodCurent, DSProiectNod, "DenUM", "UM", 4, 20, 60);
    Edit(this, PNodCurent, DSProiectNod, "IndexParinte", "Index", 70, 20, 100);
    Edit(this, PNodCurent, DSProiectNod, "Nivel", "Nivel", 176, 20, 50);
    Edit(this, PNodCurent, DSProiectNod, "Pozitie", "Pozitie in nod parinte", 232, 20, 120);
    EDenumire = Edit(this, PNodCurent, DSProiectNod, "Denumire", "Denumire", 4, 62, 300);
    EDenumire->SetReadOnly(true);
    edCant = Edit(this, PNodCurent, DSProiectNod, "Cant", "Cantitate", 4, 104, 100);
    // The rename frees the name ECant, so the Cant edit made later for the parent panel takes it
    // without the suffix.
    edCant->SetName("edCant");
    edCant->SetReadOnly(true);
    PRetetaNod = new TPanel(this);
    PRetetaNod->SetName("PRetetaNod");
    PRetetaNod->SetParent(PNodCurent);
    PRetetaNod->SetBounds(0, 146, 370, 150);
    PRetetaNod->SetCaption(String());
    Edit(this, PRetetaNod, DSProiectNod, "Identificator", "Nr. desen", 4, 2, 110);
    Edit(this, PRetetaNod, DSProiectNod, "ARHIVA", "Nr. arhiva", 120, 2, 110);
    Edit(this, PRetetaNod, DSProiectNod, "DATADOCUMENTATIE", "Data intocmirii", 236, 2, 104);
    // who drew the recipe up is the recipe's: shown, never chosen here
    Edit(this, PRetetaNod, DSProiectNod, "PROIECTANT", "Intocmit, ", 70, 86, 270)->SetEnabled(false);
    Edit(this, PRetetaNod, DSProiectNod, "obs", "Reteta", 4, 44, 220);
    Edit(this, PRetetaNod, DSProiectNod, "CodReteta", "Cod reteta", 230, 44, 110);
    Edit(this, PRetetaNod, DSProiectNod, "Decalaj", "Decalaj", 4, 86, 60);
    PNodParinte = new TPanel(this);
    PNodParinte->SetName("PNodParinte");
    PNodParinte->SetParent(TSDesfasurare);
    PNodParinte->SetBounds(624, 304, 370, 120);
    PNodParinte->SetCaption(String());
    auto *start = new TLabel(this);
    start->SetParent(PNodParinte);
    start->SetCaption("Nod START");
    start->SetBounds(4, 2, 200, 16);
    Edit(this, PNodParinte, DSProiectReteta, "DenUM", "UM", 4, 20, 60);
    EParinteDen = Edit(this, PNodParinte, DSProiectReteta, "Denumire", "Nod parinte", 70, 20, 290);
    EParinteDen->SetReadOnly(true);
    EParinteCant = Edit(this, PNodParinte, DSProiectReteta, "Cant", "Cantitate", 4, 62, 100);
    EParinteCant->SetReadOnly(true);

    GMan = new TQlvDBGrid(this);
    GMan->SetName("GMan");
    GMan->SetParent(TSDurata);
    GMan->SetBounds(0, 0, 990, 470);
    GMan->SetDataSource(DSProiectMan);
    const struct
    {
        const char *Camp, *Titlu;
        int Latime;
        bool Citire;
    } coloane[] = {{"Simbol", "Index nod", 80, true}, {"Den_Obiect", "Articol nod", 200, true},
                   {"Durata", "Minute", 60, true},    {"Nivel", "Nivel", 40, true},
                   {"Pozitie", "Pozitie", 50, true},  {"Decalaj", "Decalaj ", 60, false},
                   {"Incepere", "Start", 60, false},  {"Bara", "GANTT ", 400, true}};
    for (const auto &c : coloane)
    {
        TColumn *col = GMan->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetWidth(c.Latime);
        col->SetReadOnly(c.Citire);
        if (SameText(c.Camp, "Decalaj"))
            for (const char *r : {"1", "2", "3"})
                col->PickList()->Add(r);
    }
    // The grid makes each row current while drawing it, so the level and the bar can be read from
    // the dataset's current record. The Bara column is painted by hand on white; the others get
    // the level colour and the default drawing.
    GMan->OnDrawColumnCell = [this](TObject *, const TRect &R, int, TColumn *Col, TGridDrawState S)
    {
        TDataSet *m = DSProiectMan->DataSet();
        TCanvas *c = GMan->Canvas();
        if (m && m->Active() && !m->IsEmpty() && TrackBar->Position() < TrackBar->Max())
            c->Brush()->SetColor(CuloareNivel(int(Cod(m, "Nivel"))));
        if (SameText(Col->FieldName(), "BARA"))
        {
            c->Brush()->SetColor(clWhite);
            c->FillRect(R);
            DeseneazaGantt(c, R);
            return;
        }
        GMan->DefaultDrawColumnCell(R, 0, Col, S);
    };
    GMan->OnKeyPress = [](TObject *, char16_t &k)
    {
        if (k == 13)
            MessageBeep(0);
    };
    EDurata = Edit(this, TSDurata, b, "Durata", "Durata", 4, 474, 100);
    EDurata->SetReadOnly(true);
    QlvDBGlassButton1 = new TQlvNiceButton(this);
    QlvDBGlassButton1->SetName("QlvDBGlassButton1");
    QlvDBGlassButton1->SetParent(TSDurata);
    QlvDBGlassButton1->SetCaption("Calcul minute start nod ");
    QlvDBGlassButton1->SetBounds(300, 474, 200, 30);
    QlvDBGlassButton1->SetVisible(false);
    QlvDBGlassButton1->OnClick = [this](TObject *) { QlvDBGlassButton1Click(); };
    QlvDBGlassButton2 = new TQlvNiceButton(this);
    QlvDBGlassButton2->SetName("QlvDBGlassButton2");
    QlvDBGlassButton2->SetParent(TSDurata);
    QlvDBGlassButton2->SetCaption("Propagare Gantt pe proiectele utilizate");
    QlvDBGlassButton2->SetBounds(510, 474, 260, 30);
    QlvDBGlassButton2->SetVisible(false);
    QlvDBGlassButton2->OnClick = [this](TObject *) { QlvDBGlassButton2Click(); };

    // Six edits, 44 pixels apart, bound to Obs1 to Obs6: the third stands at 4 + 2 * 44 = 92. The
    // temporary strings live until the call ends, which keeps the c_str pointers valid inside
    // Edit.
    for (int i = 1; i <= 6; ++i)
        Edit(this, TSAtribute, b, ("Obs" + IntToStr(i)).toStdString().c_str(),
             i == 1 ? "Atribut 1  ( #Tag )" : ("Atribut " + IntToStr(i)).toStdString().c_str(), 4, 4 + (i - 1) * 44,
             400);
}

// Connects the form to the datasets of ProiectDB once. Without the module it returns before
// setting FLegat, so a later show tries again.
void TFrmProiect::LeagaDate()
{
    if (FLegat || !ProiectDB)
        return;
    FLegat = true;
    DSProiectNod->SetDataSet(ProiectDB->ProiectNod);
    DSProiectMan->SetDataSet(ProiectDB->ProiectMan);
    // A second cursor over the same nodes lets the parent panel stand on one record while
    // ProiectNod stands on another.
    ProiectNodClona = std::make_unique<TMemTable>();
    ProiectNodClona->CloneCursor(*ProiectDB->ProiectNod, true, true);
    DSProiectReteta->SetDataSet(ProiectNodClona.get());
    // The tree links a node to its parent by NodOriginal = CodProiectNod and orders siblings by
    // Pozitie.
    DataTree = std::make_unique<TDBTree>(ProiectDB->ProiectNod, tvProd, "CodProiectNod", "NodOriginal", "Denumire",
                                         "NodOriginal;Pozitie");
    // The tree keeps item data as void pointers. This adapter lets DoAllocItemData fill a typed
    // pointer, and the release callback below casts back to TItemData before deleting, as deleting
    // through void would be undefined.
    DataTree->SetOnAllocItemData(
        [](TDataSet *d, void *&P, String &Den)
        {
            TItemData *x = nullptr;
            NProiectDB::DoAllocItemData(nullptr, d, x, Den, 0);
            P = x;
        });
    DataTree->SetOnReleaseItemData([](void *P) { delete static_cast<TItemData *>(P); });
    // A null field means that the record as a whole changed, for instance by moving to another
    // node, and only the panels are refreshed. A real field means an edited value, which may have
    // to be propagated.
    DSProiectNod->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            DSProiectNodDataChange(f);
        else
            DSProiectNodRecordChanged();
    };
    DSProiectMan->OnDataChange = [this](TObject *, TField *f) { DSProiectManDataChange(f); };
    // The events are attached only if the main source is of this type; with another source the
    // form works without them.
    if (auto *m = dynamic_cast<TQlvDBLocalNotPersistentDataSource *>(MainSource()))
    {
        m->SetOnDataChange([this](TObject *, TField *f) { BaseDSDataChange(f); });
        m->SetOnStateChange([this](TObject *) { BaseDSStateChange(); });
    }
}

// Counts as editing when either the local state or the net state says so. A missing module or a
// closed project table counts as not editing.
bool TFrmProiect::InEditare() const
{
    TDataSet *p = ProiectDB ? ProiectDB->Proiect : nullptr;
    if (!p || !p->Active())
        return false;
    const TDataSetState s = p->State();
    const TQlvDBNetState n = ProiectDB->Proiect->NetState();
    return s == dsInsert || s == dsEdit || s == dsSetKey || n == dsNetEdit || n == dsNetInsert;
}

// The slider shifts the palette and the remainder wraps it round: level 3 at position 2 takes
// colour 5 modulo CuloriCmdLen. Levels must not be negative, or the index could leave the array.
TColor TFrmProiect::CuloareNivel(int Nivel) const
{
    return CuloriCmd[(Nivel + TrackBar->Position()) % CuloriCmdLen];
}

// Searches all tree nodes one by one and gives null if the code is absent, which is also what
// happens for the 0 that BeforeOperation stores when there is no node.
TTreeNode *TFrmProiect::NodArbore(int64_t CodProiectNod) const
{
    for (int i = 0; i < tvProd->Items()->Count(); ++i)
    {
        TTreeNode *n = tvProd->Items()->Item(i);
        if (const TItemData *d = Date(n); d && d->CodProiectNod == CodProiectNod)
            return n;
    }
    return nullptr;
}

// LeagaDate comes first because InitBProdus needs DataTree to build the tree. The buttons are set
// last, from the state the project has by then.
void TFrmProiect::DoShow()
{
    LeagaDate();
    TQlvDBEditForm::DoShow();
    InitBProdus();
    tvProd->SetHasButton(InEditare());
    Pagini->SetActivePage(TSDurata);
    Pagini->SetActivePage(TSDesfasurare);
    ActualizeazaButoane();
}

// Acts on the first activation only. If the module was given a product (CodObiect above 0), the
// choice of a recipe opens at once, through the hook or through the tree's in-place button
// handler.
void TFrmProiect::Activate()
{
    TQlvDBEditForm::Activate();
    if (Activated)
        return;
    Activated = true;
    if (ProiectDB && ProiectDB->CodObiect > 0)
    {
        if (tvProd->CanFocus())
            tvProd->SetFocus();
        if (TTreeNode *n = tvProd->Selected())
            tvProd->SetSelected(n);
        if (AlegeRetetaNod)
            AlegeRetetaNod();
        else
            tvProdImplaceBtnClick();
    }
}

// Clears the product code kept in ProdCompDB so that it does not carry over to the next use of
// that module.
void TFrmProiect::DoClose(TCloseAction &Action)
{
    if (ProdCompDB && ProdCompDB->FCodObiect > 0)
        ProdCompDB->FCodObiect = 0;
    TQlvDBEditForm::DoClose(Action);
}

void TFrmProiect::ReadChild()
{
    // The current position is the default, so a setting not saved yet leaves the slider where it
    // is.
    TrackBar->SetPosition(LoadInteger("ColorStart", TrackBar->Position()));
}

void TFrmProiect::WriteChild()
{
    SaveInteger("ColorStart", TrackBar->Position(), -1);
}

// Brings the product button and the tree in line with the datasets; used at show, after a product
// is chosen and after navigator operations. It enables bProdus and hides PBloc, so
// DisableProiectUtilizat has to run after it to have any effect.
void TFrmProiect::InitBProdus()
{
    if (!ProiectDB)
        return;
    bProdus->SetEnabled(true);
    TDataSet *p = ProiectDB->Proiect;
    bProdus->SetTag(intptr_t(Cod(p, "CodObiectProd")));
    bProdus->SetCaption(p->Active() ? p->FieldByName("Den_Obiect")->AsString() : String());
    TDataSet *n = ProiectDB->ProiectNod;
    btImport->SetVisible(n->Active() && !n->IsEmpty());
    int64_t start = 0;
    // The root is the row with NodOriginal 0, and its code is where the tree starts. With no such
    // row the start stays 0.
    if (n->Active() && !n->IsEmpty() && Locate(n, "NodOriginal", 0))
        start = Cod(n, "CodProiectNod");
    if (DataTree)
        DataTree->MakeTree(int(start));
    tvProd->FullExpand();
    // Selecting the first node when none is selected gives tvProdChange a node to set the dataset,
    // OldCant and NodCurent from.
    if (tvProd->Items()->Count() > 0 && !tvProd->Selected())
        tvProd->SetSelected(tvProd->Items()->Item(0));
    PBloc->SetVisible(false);
}

// Changes the product of the project. A new product discards the whole structure and leaves a
// single root node, after which the recipe choice opens for it. Outside editing only a message at
// the Edit button appears.
void TFrmProiect::bProdusClick()
{
    if (!InEditare())
    {
        ShowTimeMessage(1, Navigator->BtnEdit(), bProdus->Left(), bProdus->Top(), 140, 70, faceStopMark);
        return;
    }
    TDataSet *p = ProiectDB->Proiect;
    const int64_t vechi = Cod(p, "CodObiectProd");
    int64_t cod = 0, um = 0;
    String den;
    bool ales = false;
    if (AlegeProdus)
        ales = AlegeProdus(vechi, cod, den, um);
    else
    {
        if (!ArticoleDB)
            TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
        TDataSet *v = ArticoleDB->ViewMic_Obj_Art ? ArticoleDB->ViewMic_Obj_Art->GetView(0) : nullptr;
        TQlvDBDataViewProps *props = v ? GetDataViewProps(v) : nullptr;
        if (!props)
            return;
        // If the current product is not among the rows loaded in the view, the search is filtered
        // to its code so that it can open on it.
        if (vechi > 0 && (!v->Active() || v->IsEmpty() || !Locate(v, "CodObiect", vechi)))
            props->SetSQLFilterText("CodObiect =" + IntToStr(vechi));
        QChar k(13);
        ales = props->ShowSearch(k, bProdus, -1, -1, 0) == 1 && !v->IsEmpty();
        if (ales)
        {
            cod = Cod(v, "CodObiect");
            den = v->FieldByName("DenObiect")->AsString();
            um = Cod(v, "UM");
        }
    }
    // Choosing the same product again changes nothing, which keeps the existing nodes.
    if (!ales || cod == vechi)
        return;
    if (p->State() != dsEdit && p->State() != dsInsert)
        p->Edit();
    p->FieldByName("Den_Obiect")->SetAsString(den);
    p->FieldByName("CodObiectProd")->SetAsLargeInt(cod);
    TDataSet *n = ProiectDB->ProiectNod;
    // Keeps the node handler quiet while rows are removed and the root is filled in. Otherwise
    // setting Decalaj below would run SincronizeazaDecalaj, which posts the node before its Tip is
    // set.
    SkipChanges = true;
    // Last puts the cursor back on an existing row after each deletion, until the table is empty.
    for (n->Last(); !n->IsEmpty(); n->Last())
        n->Delete();
    n->Append();
    // The 0 marks the row as root: InitBProdus looks for it to start the tree. Tip 1, set below,
    // gives the node its in-place button and shows the recipe panel.
    n->FieldByName("NodOriginal")->SetAsLargeInt(0);
    n->FieldByName("CodObiect")->SetAsLargeInt(cod);
    n->FieldByName("Denumire")->SetAsString(den);
    n->FieldByName("DenUM")->SetAsString(GetDenUMPrincipala(um));
    n->FieldByName("Pozitie")->SetAsInteger(0);
    n->FieldByName("Nivel")->SetAsInteger(0);
    n->FieldByName("Decalaj")->SetAsInteger(3);
    n->FieldByName("Tip")->SetAsInteger(1);
    n->Post();
    SkipChanges = false;
    InitBProdus();
    if (tvProd->CanFocus())
        tvProd->SetFocus();
    if (AlegeRetetaNod)
        AlegeRetetaNod();
    else
        tvProdImplaceBtnClick();
}

// Remembers the current node before a navigator operation, because the tree is rebuilt afterwards
// and the selection is lost. AfterOperation uses it when editing starts.
void TFrmProiect::BeforeOperation(int)
{
    TDataSet *n = ProiectDB ? ProiectDB->ProiectNod : nullptr;
    OldProiectNod = n && n->Active() && !n->IsEmpty() ? Cod(n, "CodProiectNod") : 0;
}

void TFrmProiect::AfterOperation(int Op)
{
    switch (Op)
    {
    case nopEdit:
        InitBProdus();
        // The order counts: InitBProdus enables the product button, this call may lock it again,
        // and only then is the earlier node selected in the rebuilt tree. Here the use of the
        // project, not InEditare, decides whether the tree has its button.
        DisableProiectUtilizat();
        if (TTreeNode *n = NodArbore(OldProiectNod))
            tvProd->SetSelected(n);
        break;
    case nopCancel:
    case nopAppend:
    case nopPost:
    case nopNext:
    case nopPrev:
        InitBProdus();
        if (tvProd->HasButton() != InEditare())
            tvProd->SetHasButton(InEditare());
        break;
    default:
        break;
    }
    ActualizeazaButoane();
}

// Finds out whether the project is used by a launch or, only if there is none, by an order. In
// use, it can still be edited, but the product button and the tree's in-place button are locked,
// PBloc is shown and the user is told why.
void TFrmProiect::DisableProiectUtilizat()
{
    const String cod = IntToStr(Cod(ProiectDB->Proiect, "CodProiect"));
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(" SELECT Count(*) from <owner>.lansare where CodProiect = " + cod);
    q.Open();
    int64_t n = q.Fields(0)->AsLargeInt();
    if (n == 0)
    {
        q.Close();
        q.SetSQLText(" SELECT Count(*) from <owner>.Comanda1 where CodProiect = " + cod);
        q.Open();
        n = q.Fields(0)->AsLargeInt();
    }
    const bool folosit = n > 0;
    tvProd->SetHasButton(!folosit);
    bProdus->SetEnabled(!folosit);
    PBloc->SetVisible(folosit);
    if (folosit)
    {
        const char *m = "Acest proiect este implicat in lansari sau comenzi.";
        if (Informatie)
            Informatie(m);
        else
            MultiLangMsgDlg(m, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
    }
    // Whether the quantity can be edited depends on bProdus being enabled, which has just been
    // set, so the panels are evaluated again.
    DSProiectNodRecordChanged();
}

// Printing, the extra data and the propagation hand the project code to other code or to the
// database, so they wait until editing is over. The imports and the recalculation change the
// project and need it in editing.
void TFrmProiect::ActualizeazaButoane()
{
    const bool editare = InEditare();
    BPrint->SetEnabled(!editare && !(ProiectDB && ProiectDB->InhibaListare));
    btImport->SetEnabled(editare);
    bImpPrj->SetEnabled(editare);
    BExtPrj->SetEnabled(!editare);
    QlvDBGlassButton1->SetEnabled(editare);
    QlvDBGlassButton2->SetEnabled(!editare);
}

// Makes the datasets follow the tree: ProiectNod goes to the selected node and the clone to its
// parent. The quantity read here becomes the base for the ratio in PropagaCantitateProiect.
void TFrmProiect::tvProdChange(TTreeNode *Node)
{
    const TItemData *d = Date(Node);
    if (!d || !ProiectDB)
        return;
    if (Locate(ProiectDB->ProiectNod, "CodProiectNod", d->CodProiectNod))
        OldCant = Real(ProiectDB->ProiectNod, "Cant");
    if (ProiectNodClona)
    {
        // A root has no parent, so the clone goes to the root itself.
        if (d->NodOriginal != 0)
            Locate(ProiectNodClona.get(), "CodProiectNod", d->NodOriginal);
        else
            Locate(ProiectNodClona.get(), "NodOriginal", 0);
    }
    NodCurent = tvProd->Selected();
}

// Shows or hides the node panels for the current record. The quantity is editable only if three
// things hold: the node has no recipe, the constant CanModifCantPrj is 1 and the product button is
// enabled.
void TFrmProiect::DSProiectNodRecordChanged()
{
    TDataSet *n = DSProiectNod->DataSet();
    if (!n || !n->Active())
        return;
    PRetetaNod->SetVisible(Cod(n, "Tip") == 1);
    PNodParinte->SetVisible(Cod(n, "NodOriginal") != 0);
    edCant->SetReadOnly(Cod(n, "CodReteta") >= 1 || Constanta("CanModifCantPrj") != 1 || !bProdus->Enabled());
}

void TFrmProiect::DSProiectNodDataChange(TField *Field)
{
    // SkipChanges is set while the form itself writes to the nodes, so only changes coming from
    // outside those writes are propagated.
    if (!Field || SkipChanges)
        return;
    if (SameText(Field->FieldName(), "Cant"))
        PropagaCantitateProiect(Field->AsFloat());
    else if (SameText(Field->FieldName(), "Decalaj"))
        SincronizeazaDecalaj(true);
}

// A new start minute changes only the duration and the drawing. A new Decalaj must also reach the
// node, so it goes through SincronizeazaDecalaj. SkipManChange lets the module write labour lines
// without starting either.
void TFrmProiect::DSProiectManDataChange(TField *Field)
{
    if (!Field || !ProiectDB || ProiectDB->SkipManChange)
        return;
    const String camp = Field->FieldName().toUpper();
    if (camp == "INCEPERE")
    {
        ProiectDB->RecalculDurata();
        GMan->Invalidate();
    }
    else if (camp == "DECALAJ")
        SincronizeazaDecalaj(false);
}

// Copies Decalaj between a node and the labour line with the same CodProiectNod, in the direction
// given by DinNod, then recalculates. If the other side has no such row, it stops without
// recalculating.
void TFrmProiect::SincronizeazaDecalaj(bool DinNod)
{
    TDataSet *n = ProiectDB->ProiectNod, *m = ProiectDB->ProiectMan;
    // When the target is the node, writing to it raises the node's change event; the flag stops
    // that event from calling back here. The local destructor clears it on the early return too.
    SkipChanges = true;
    struct TFinal
    {
        bool &s;
        ~TFinal() { s = false; }
    } final{SkipChanges};
    TDataSet *sursa = DinNod ? n : m, *tinta = DinNod ? m : n;
    // Key and value are read before any post, so they belong to the changed record whatever the
    // post does to the cursor.
    const int64_t nod = Cod(sursa, "CodProiectNod");
    const Variant decalaj = sursa->FieldByName("Decalaj")->Value();
    if (DinNod && sursa->State() != dsBrowse)
        sursa->Post();
    // the labour line's own change is posted by the grid after this handler
    if (!Locate(tinta, "CodProiectNod", nod))
        return;
    tinta->Edit();
    tinta->FieldByName("Decalaj")->SetValue(decalaj);
    tinta->Post();
    if (!DinNod && sursa->State() != dsBrowse)
        sursa->Post();
    // The Gantt is recalculated before the duration, the order QlvDBGlassButton1Click uses as
    // well. The repaint comes last because the bars are scaled by the project's duration.
    ProiectDB->RecalculGant();
    ProiectDB->RecalculDurata();
    GMan->Invalidate();
}

// Rebuilds the label of a node from article name, quantity and unit, cut to 100 characters. An
// object not found in the article list leaves the old label. The format drops trailing zeros, so
// 2.50 shows as 2.5.
void TFrmProiect::Eticheta(int64_t CodObiect, TTreeNode *Nod, double Cant, const String &DenUM)
{
    if (!Nod || !KConst || !KConst->SetRecordNartObj(CodObiect))
        return;
    TItemData *d = Date(Nod);
    const String den = KConst->GetNArtObj()->FieldByName("Denumire")->AsString();
    const String e = Copy(" » " + den + " =  " + FormatFloat("#0.##", Cant) + " " + DenUM, 1, 100);
    // Stored in the item data as well, since the drawing handler takes the text from there.
    if (d)
        d->Denumire = e;
    Nod->SetText(e);
}

// Carries a changed quantity down the tree by ratio. Example: a node going from 2 to 3 gives 3 / 2
// = 1.5, so a child with 4 gets 6 and a grandchild with 10 gets 15.
void TFrmProiect::PropagaCantitateProiect(double Cant)
{
    TDataSet *n = ProiectDB->ProiectNod;
    SkipChanges = true;
    // Runs on every exit. ActCopii leaves the cursor on some descendant, so it is brought back to
    // the selected node, whose new quantity becomes the next base. Without this, a further change
    // from 3 to 6 would be divided by 2 and triple the descendants instead of doubling them.
    struct TFinal
    {
        TFrmProiect *f;
        ~TFinal()
        {
            TDataSet *n = ProiectDB->ProiectNod;
            if (const TItemData *d = Date(f->tvProd->Selected()); d && Locate(n, "CodProiectNod", d->CodProiectNod))
                f->OldCant = Real(n, "Cant");
            f->SkipChanges = false;
        }
    } final{this};
    if (!NodCurent)
        NodCurent = tvProd->Selected();
    Eticheta(Cod(n, "CodObiect"), NodCurent, Cant, n->FieldByName("DenUM")->AsString());
    // a quantity 0 when selected gives the descendants no ratio to follow: they keep theirs
    if (OldCant != 0)
    {
        // The changed node is posted before ActCopii moves the cursor to the children.
        if (n->State() != dsBrowse)
            n->Post();
        ActCopii(NodCurent, Cant / OldCant);
    }
    tvProd->Invalidate();
}

// Multiplies the quantities of all descendants, depth first, with the same ratio at each level. A
// child whose row is not found is passed over together with everything below it.
void TFrmProiect::ActCopii(TTreeNode *Nod, double Raport)
{
    if (!Nod)
        return;
    TDataSet *n = ProiectDB->ProiectNod;
    for (int i = 0; i < Nod->Count(); ++i)
    {
        TTreeNode *copil = Nod->Item(i);
        const TItemData *d = Date(copil);
        if (!d || !Locate(n, "CodProiectNod", d->CodProiectNod))
            continue;
        n->Edit();
        // A node with Tip 5 keeps its quantity, but its label is still rebuilt and its own
        // children still follow the ratio.
        if (Cod(n, "Tip") != 5)
            n->FieldByName("Cant")->SetAsFloat(Real(n, "Cant") * Raport);
        n->Post();
        Eticheta(Cod(n, "CodObiect"), copil, Real(n, "Cant"), n->FieldByName("DenUM")->AsString());
        ActCopii(copil, Raport);
    }
}

// Draws the bar of the current labour line to the scale of the whole project. Example: a cell 400
// pixels wide and a project of 480 minutes; a line starting at 120 and lasting 240 gets a bar from
// pixel 100 to pixel 300.
void TFrmProiect::DeseneazaGantt(TCanvas *Canvas, const TRect &Rect)
{
    TDataSet *m = DSProiectMan->DataSet();
    const double durata = Real(ProiectDB->Proiect, "Durata");
    // A project without duration has no scale, and this test also prevents the division by zero
    // below.
    if (!m || !m->Active() || m->IsEmpty() || durata == 0)
        return;
    const double k = Rect.Width() / durata;
    TRect r = Rect;
    r.Top += 2;
    r.Bottom -= 2;
    const double incepere = Real(m, "Incepere"), dm = Real(m, "Durata");
    TRect start = r;
    start.Right = start.Left + int(std::nearbyint(k * incepere));
    TRect bara = r;
    bara.Left = start.Right;
    bara.Right = bara.Left + int(std::nearbyint(k * dm));
    Canvas->Font()->SetStyle(TFontStyles());
    const String ts = FormatFloat("#,##0.#", incepere) + " min";
    // The start time is aligned to the right, so it ends where the bar begins.
    Canvas->TextOut(start.Right - Canvas->TextWidth(ts), start.Top, ts);
    // The bar takes the plain colour of its level, so it does not change with the slider as the
    // rows do.
    Canvas->Brush()->SetColor(CuloriCmd[int(Cod(m, "Nivel")) % CuloriCmdLen]);
    Canvas->FillRect(bara);
    const String td = FormatFloat("#,##0.#", dm) + " min";
    // Centres the duration in the bar: a text of 40 pixels in a bar of 200 starts 80 pixels in.
    Canvas->TextOut(bara.Left + (bara.Width() - Canvas->TextWidth(td)) / 2, bara.Top, td);
}

// An inactive project cannot stay generic: clearing Activ clears Generic as well. Setting Activ
// again does not bring Generic back.
void TFrmProiect::BaseDSDataChange(TField *Field)
{
    if (!Field || !SameText(Field->FieldName(), "Activ"))
        return;
    TDataSet *p = Field->DataSet();
    if (Field->AsInteger() == 0 && Cod(p, "Generic") == 1)
        p->FieldByName("Generic")->SetAsInteger(0);
}

void TFrmProiect::BaseDSStateChange()
{
    ActualizeazaButoane();
}

void TFrmProiect::BPrintClick()
{
    // The hook, when set, replaces the version window; a refusal from either ends the method
    // before the list is created.
    const bool ales = AlegeVersiune ? AlegeVersiune(TListProiect::ListId)
                                    : CereVerLista(TListProiect::ListId, BPrint, false, "Versiuni posibile", true);
    if (!ales)
        return;
    TListProiect lista(Cod(ProiectDB->Proiect, "CodProiect"), BPrint, TListProiect::ListId, false, nullptr);
    lista.DoListare(String());
}

void TFrmProiect::bTableClick()
{
    // The form is owned here and destroyed when the method ends, so the display has to be modal,
    // whether by the hook or by ShowModal.
    auto f = std::make_unique<TFormViewTables>(nullptr);
    f->InitTables(ProiectDB);
    if (ArataModal)
        ArataModal(f.get());
    else
        f->ShowModal();
}

// Opens the editor of configurable fields on the PROIECTEXT row of this project. The editor lives
// only for this call, and its save event is tied to SalvareExt.
void TFrmProiect::BExtPrjClick()
{
    std::unique_ptr<TECfgEditor> e(new TECfgEditor(Application));
    // Declared after the editor, so it is destroyed before it: the global ECfgEditor is null by
    // the time the editor is deleted, also after an exception.
    struct TGlobal
    {
        ~TGlobal() { ECfgEditor = nullptr; }
    } global;
    ECfgEditor = e.get();
    TDataSet *p = ProiectDB->Proiect;
    e->PDoc->SetCaption("Proiect : " + p->FieldByName("Versiune")->AsString() + " / " + bProdus->Caption());
    e->SetTag(ProiectDB->Tag());
    auto *o = new TCFGObj("PROIECTEXT", p,
                          "SELECT * FROM <OWNER>.PROIECTEXT WHERE CODPROIECT = " + IntToStr(Cod(p, "CodProiect")),
                          cfgUndefined);
    // An object that could not be initialised is deleted here; otherwise it is handed to the
    // editor and must not be deleted in this method.
    if (o->FInitializat)
        e->AddObject(o);
    else
        delete o;
    e->FOnsaveDocument = [this](TObject *) { SalvareExt(); };
    // An empty list means the extension table has no structure to edit, so the user gets a message
    // instead of an empty window.
    if (e->ListaObiecte.empty())
    {
        const String m = "Nu ai definit structura tabelelor configurabile pentru acest tip de document";
        if (Eroare)
            Eroare(m);
        else
            MultiLangMsgDlg(m, String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    if (ArataModal)
        ArataModal(e.get());
    else
        e->ShowModal();
}

// Called by the editor's save event; it passes the project and version codes to the database
// procedure.
void TFrmProiect::SalvareExt()
{
    // the version the window shows: the extension row saved belongs to it
    TDataSet *p = ProiectDB->Proiect;
    qlvtools::CallProc("PKG_PROIECT.CHECKEXTPRJ", {Cod(p, "CodProiect"), Cod(p, "CodVersiune")});
}

// Repeats by hand the recalculation that a changed Decalaj starts, in the same order and with the
// same repaint.
void TFrmProiect::QlvDBGlassButton1Click()
{
    ProiectDB->RecalculGant();
    ProiectDB->RecalculDurata();
    GMan->Invalidate();
}

// The propagation runs in the database and gets only the project code, so it works from stored
// data; the button is enabled only outside editing.
void TFrmProiect::QlvDBGlassButton2Click()
{
    qlvtools::CallProc("PKG_PROIECT.PROPAGAGANT", {Cod(ProiectDB->Proiect, "CodProiect")});
}

// Empties the project structure without setting off the node handler. DataTree clears its nodes
// first, and the last line also empties the tree when DataTree has not been made yet.
void TFrmProiect::ClearAll()
{
    TDataSet *n = ProiectDB->ProiectNod;
    SkipChanges = true;
    for (n->Last(); !n->IsEmpty(); n->Last())
        n->Delete();
    SkipChanges = false;
    if (DataTree)
        DataTree->ClearTree();
    tvProd->Items()->Clear();
}

// Makes the window available under its class name and as the editor for this document type, with
// the same factory for both. An editor already registered for the type is kept, so calling this
// again does not replace it.
void InregistreazaProiecte()
{
    const auto fereastra = [](TComponent *o) -> TComponent * { return new TFrmProiect(o); };
    RegisterEditFormClass("TFrmProiect", fereastra);
    if (!AreEditForm(TProiectDB::TipDoc))
        InregistreazaEditForm(TProiectDB::TipDoc,
                              RandEditForm(ProiectDB, &TProiectDB::Make, &TProiectDB::ViewMare, fereastra));
}
