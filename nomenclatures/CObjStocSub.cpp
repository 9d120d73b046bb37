// Stock limits per subunit and management unit.
#include "nomenclatures/CObjStocSub.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NGestDB.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

namespace
{
// Field positions used with Fields() on NARTOBJSUBUNIT and its clone, so they must follow the
// column order of that table. The three limits must stay consecutive: ActualizareClick reaches
// them as pStocMin + i.
enum
{
    pCodObiect = 1,
    pSubunitate = 2,
    pStocMin = 3,
    pStocMax = 4,
    pStocMed = 5,
    pCodGest = 9
};

TQlvDBDetailTable *Tabela() { return ArticoleDB ? ArticoleDB->NARTOBJSUBUNIT : nullptr; }
// The cursor behind the lower grid. It is null when the module is absent or the table is closed,
// so callers test it before use.
TMemTable *Clona()
{
    TQlvDBDetailTable *t = Tabela();
    return t && t->Active() ? t->Clone() : nullptr;
}

// Closes a pending edit or insert; a null, closed or browsing dataset is left alone.
void Posteaza(TDataSet *d)
{
    if (d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

// Builds a grid owned by the form at a fixed left edge and size. Columns showing a name get 200
// pixels, the numeric ones 100.
TQlvDBGrid *Grila(TEStocSubunit *f, const char *Name, int T, std::initializer_list<std::pair<const char *, const char *>> Coloane)
{
    auto *g = new TQlvDBGrid(f);
    g->SetName(Name);
    g->SetParent(f);
    g->SetBounds(8, T, 560, 140);
    for (const auto &[camp, titlu] : Coloane)
    {
        TColumn *c = g->Columns()->Add();
        c->SetFieldName(camp);
        c->Title()->SetCaption(titlu);
        c->SetWidth(String(camp) == "DENSUBUNIT" || String(camp) == "CODGEST" ? 200 : 100);
    }
    return g;
}
} // namespace

TEStocSubunit::TEStocSubunit(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EStocSubunit");
    SetCaption("Descriere pe subunitati");
    SetBounds(100, 80, 680, 420);
    auto *t = new TLabel(this);
    t->SetParent(this);
    t->SetCaption("Descriere stocuri pe subunitati");
    t->SetBounds(8, 34, 300, 16);
    Grid = Grila(this, "Grid", 52,
                 {{"DENSUBUNIT", "Subunitatea"}, {"STOCMIN", "Stoc minim"}, {"STOCMAX", "Stoc maxim"}, {"STOCMED", "Stoc mediu "}});
    // Subunits are not chosen here; only their limits can be typed.
    Grid->Columns()->Items(0)->SetReadOnly(true);
    auto *g = new TLabel(this);
    g->SetParent(this);
    g->SetCaption("Gestiuni");
    g->SetBounds(8, 200, 100, 16);
    DSGest = new TDataSource(this);
    DSGest->OnDataChange = [this](TObject *, TField *f) { DSGestDataChange(f); };
    GestGrid = Grila(this, "GestGrid", 218,
                     {{"CODGEST", "Gestiunea"}, {"STOCMIN", "Stoc minim"}, {"STOCMAX", "Stoc maxim"}, {"STOCMED", "Stoc mediu "}});
    GestGrid->SetDataSource(DSGest);
    DSGest->SetDataSet(Clona());
    // the management units, named in the lower grid and searched by "+"
    DCGest = new TCardLookup<TDBGest>(this, "DCGest", DBGest, &TDBGest::Make,
                                      [] { return ArticoleDB ? ArticoleDB->SQLConnection() : nullptr; },
                                      [](TDBGest *x) { return x->ViewMic; });
    // The column holds the code CODGEST but displays DEN_GEST, taken from the DCGest lookup.
    TQlvDBColumn *gest = GestGrid->Columns()->Items(0);
    gest->SetQlvButtonStyle(cbsLookupOnly);
    gest->SetLookupField("CODGEST");
    gest->SetLookupDisplay("DEN_GEST");
    gest->SetLookupSource(DCGest);
    auto buton = [this](const char *Name, const char *Caption, int L, int T, int W)
    { return CardButton(this, this, Name, Caption, L, T, W, 26); };
    bAdd = buton("bAdd", "+", 576, 218, 40);
    bAdd->OnClick = [this](TObject *) { bAddClick(); };
    bDel = buton("bDel", "-", 576, 250, 40);
    bDel->OnClick = [this](TObject *) { bDelClick(); };
    bActualizare = buton("bActualizare", "Actualizare pe subunitati", 8, 366, 200);
    bActualizare->OnClick = [this](TObject *) { ActualizareClick(); };
    bClose = buton("bClose", "Iesire", 560, 366, 100);
    bClose->SetModalResult(mrCancel);
}

TEStocSubunit::~TEStocSubunit() = default;

// Rows can be added, removed or summed only while the article itself is being inserted or edited.
// The state is read at each showing, and a missing module counts as browsing.
void TEStocSubunit::DoShow()
{
    TQlvDBEditForm::DoShow();
    const TQlvDBNetState s = ArticoleDB ? ArticoleDB->NArtTable->NetState() : dsNetBrowse;
    const bool e = s == dsNetInsert || s == dsNetEdit;
    bAdd->SetEnabled(e);
    bDel->SetEnabled(e);
    bActualizare->SetEnabled(e);
    Grid->InitConfig(Name(), "0", "?");
    GestGrid->InitConfig(Name(), "0", "?");
}

void TEStocSubunit::Resize()
{
    TQlvDBEditForm::Resize();
    // The null test covers a resize that comes before the constructor has made the grids. A form
    // 680 wide gives grids of 560, the width Grila starts with; below 320 they stay at 200.
    for (TQlvDBGrid *g : {Grid, GestGrid})
        if (g)
            g->SetWidth(std::max(200, Width() - 120));
}

// Refuses code 0 and a management unit that already has a row for the current object and subunit.
// It only checks; AdaugaGest does the writing.
bool TEStocSubunit::OnChooseGest(int64_t CodGest)
{
    TQlvDBDetailTable *t = Tabela();
    if (!t)
        return false;
    if (CodGest == 0)
    {
        qlvdata::ShowMessage("Selecteaza o gestiune !", String(), qlvdata::TMsgDlgKind::Error);
        return false;
    }
    const int64_t sub = t->IsEmpty() ? 0 : t->Fields(pSubunitate)->AsLargeInt();
    // The search for duplicates runs on a cursor of its own, so the grids' current rows do not
    // move. Its filter is off, which is why object and subunit are compared explicitly in the
    // loop.
    TMemTable k(nullptr);
    k.CloneCursor(*t, true);
    k.SetFiltered(false);
    for (k.First(); !k.Eof(); k.Next())
        if (k.Fields(pCodObiect)->AsLargeInt() == ArticoleDB->ObiectCurent && k.Fields(pSubunitate)->AsLargeInt() == sub &&
            k.Fields(pCodGest)->AsLargeInt() == CodGest)
        {
            qlvdata::ShowMessage("Ai mai introdus stocuri pentru aceasta gestiune !", String(), qlvdata::TMsgDlgKind::Error);
            return false;
        }
    return true;
}

// The new row takes its subunit and object from the current row of the upper table; with no such
// row nothing is added. The flag keeps DSGestDataChange from reacting to these assignments.
void TEStocSubunit::AdaugaGest(int64_t CodGest)
{
    TQlvDBDetailTable *t = Tabela();
    TMemTable *c = Clona();
    if (!t || !c || t->IsEmpty())
        return;
    fSkipDataChanged = true;
    c->Append();
    c->Fields(pSubunitate)->SetAsLargeInt(t->Fields(pSubunitate)->AsLargeInt());
    c->Fields(pCodObiect)->SetAsLargeInt(t->Fields(pCodObiect)->AsLargeInt());
    c->Fields(pCodGest)->SetAsLargeInt(CodGest);
    c->Post();
    fSkipDataChanged = false;
}

// Runs the search and remembers the accepted unit in ales, then appends it once the search has
// returned. A cancelled or refused choice leaves ales at -1 and adds nothing.
void TEStocSubunit::bAddClick()
{
    TQlvDBDetailTable *t = Tabela();
    TMemTable *c = Clona();
    if (!t || !c)
        return;
    Posteaza(c);
    DCGest->EnsureConnected();
    TQlvDBDataViewProps *p = DCGest->Props();
    if (!p)
        return;
    // the view is left closed until a search needs it
    if (TDataSet *v = DCGest->DataSet(); v && !v->Active())
        v->Open();
    int64_t ales = -1;
    // Gives the server the selected subunit before the list is shown, and hides codes of zero or
    // less. The table pointer is captured by value because this handler stays installed after the
    // method ends.
    p->BeforeShowSearch = [t](TObject *, TDataSet *v)
    {
        SetSubunitDocOnServer(t->IsEmpty() ? 0 : t->Fields(pSubunitate)->AsLargeInt(), v);
        if (v)
        {
            v->SetFilter("CodGest > 0");
            v->SetFiltered(true);
        }
    };
    p->OnChoose = [this, &ales](QChar &, TDataSet *d, bool &ok)
    {
        const int64_t cod = d && d->Active() && !d->IsEmpty() ? d->FieldByName("CODGEST")->AsLargeInt() : 0;
        ok = OnChooseGest(cod);
        if (ok)
            ales = cod;
    };
    p->CreateSearch();
    QChar k(13);
    // The search starts on the unit of the current lower row, or on 0 when there is none.
    p->ShowSearch(k, bAdd, -1, c->IsEmpty() ? 0 : c->Fields(pCodGest)->AsLargeInt(), 0);
    // the choice handler must not outlive the code it writes to
    p->OnChoose = nullptr;
    if (ales > 0)
        AdaugaGest(ales);
}

// Posts what is pending in the upper table, then deletes the current row of the lower grid. No
// question is asked here.
void TEStocSubunit::bDelClick()
{
    Posteaza(Tabela());
    if (TMemTable *c = Clona(); c && !c->IsEmpty())
        c->Delete();
}

// Completes a row whose management unit was entered directly in the lower grid. Setting unit 7 on
// a row with subunit 0, for example, fills in the upper row's subunit and the current object.
void TEStocSubunit::DSGestDataChange(TField *Field)
{
    TQlvDBDetailTable *t = Tabela();
    TMemTable *c = Clona();
    // A move between rows arrives with a null Field and is ignored. The pointer comparison works
    // only while Clona() returns the same dataset that DSGest is bound to.
    if (fSkipDataChanged || !Field || !t || !c || t->IsEmpty() || Field != c->Fields(pCodGest))
        return;
    if (Field->AsLargeInt() >= 1 && (c->Fields(pSubunitate)->AsLargeInt() == 0 || c->Fields(pCodObiect)->AsLargeInt() == 0))
    {
        // The two assignments raise the same event again; the flag makes those nested calls return
        // at once.
        fSkipDataChanged = true;
        c->Fields(pSubunitate)->SetAsLargeInt(t->Fields(pSubunitate)->AsLargeInt());
        c->Fields(pCodObiect)->SetAsLargeInt(ArticoleDB->ObiectCurent);
        fSkipDataChanged = false;
    }
}

// Overwrites each subunit's three limits with the totals of its management units: unit minimums of
// 5 and 7 give a subunit minimum of 12. Returns false when the table is closed or the user
// declines.
bool TEStocSubunit::ActualizareClick()
{
    TQlvDBDetailTable *t = Tabela();
    if (!t || !t->Active())
        return false;
    if (qlvdata::ShowMessage("Modific valori pe subunitati cu suma valorilor de pe gestiunile aferente?", "Confirmare",
                             qlvdata::TMsgDlgKind::Confirmation) != mrYes)
        return false;
    // A value still being typed in the lower grid must be posted first to count in the sums.
    Posteaza(Clona());
    for (t->First(); !t->Eof(); t->Next())
    {
        // the move refilters the clone on this subunit's management units
        TMemTable *c = Clona();
        double suma[3] = {0, 0, 0};
        int n = 0;
        for (c->First(); !c->Eof(); c->Next(), ++n)
            for (int i = 0; i < 3; ++i)
                suma[i] += c->Fields(pStocMin + i)->AsFloat();
        // A subunit without management units keeps its own limits instead of being set to zero.
        if (n == 0)
            continue;
        t->Edit();
        for (int i = 0; i < 3; ++i)
            t->Fields(pStocMin + i)->SetAsFloat(suma[i]);
        t->Post();
    }
    Posteaza(t);
    return true;
}
