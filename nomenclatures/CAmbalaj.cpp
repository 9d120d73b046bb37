/*
 * Shows and edits the packaging rows held in the articles module's NArtAmb table. The form keeps
 * no copy of the rows: the grid, the buttons and the search callback work on that one table, so
 * its current row and its edit state are shared by them. The "+" button and the packaging cell's
 * button open the same search, and MultiSelect tells the choice handler whether to append a row or
 * change the current one. Closing the form posts a pending row and is refused while a packed
 * quantity is not above zero.
 */
#include "nomenclatures/CAmbalaj.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NProiectSecDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cmath>

// The post comes first, so that the quantity just typed is among those checked. With rows of 5, 0
// and 3 the walk stops at the second and the result is false. A missing or closed table counts as
// valid.
bool PoateInchideAmbalaje(TDataSet *t)
{
    if (!t || !t->Active() || (t->State() != dsEdit && t->State() != dsInsert))
        return true;
    t->Post();
    const TBookmark b = t->GetBookmark();
    bool bun = true;
    t->DisableControls();
    for (t->First(); !t->Eof(); t->Next())
        if (t->FieldByName("Cant")->AsFloat() <= 0)
        {
            bun = false;
            break;
        }
    // The cursor goes back to the user's row after a clean walk. After a bad quantity it stays on
    // the offending row, so the user sees which one to correct.
    if (bun && t->BookmarkValid(b))
        t->GotoBookmark(b);
    t->EnableControls();
    if (!bun)
        qlvdata::ShowMessage("Cantitate ambalata invalida !", String(), qlvdata::TMsgDlgKind::Error);
    return bun;
}

void ComutaReturnabil(TDataSet *t)
{
    if (!t || t->IsEmpty())
        return;
    if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
    TField *f = t->FieldByName("returnabil");
    // The toggle is |value - 1|: |0 - 1| = 1 and |1 - 1| = 0.
    f->SetAsInteger(int(std::abs(f->AsInteger() - 1)));
}

// ---- the form ----------------------------------------------------------------------------------------------------

namespace
{
TQlvGlassButton *ButonAmb(TEAmbalaj *f, const char *Name, const char *Caption, int L, int T, int W)
{
    auto *b = new TQlvGlassButton(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 28);
    return b;
}

TDataSet *Ambalaje() { return ArticoleDB ? ArticoleDB->NArtAmb : nullptr; }
} // namespace

TEAmbalaj::TEAmbalaj(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EAmbalaj");
    SetCaption("Forma de prezentare / ambalare");
    SetBounds(100, 80, 800, 380);
    auto *l = new TLabel(this);
    l->SetName("LAmbalaje");
    l->SetParent(this);
    l->SetCaption("Ambalaje utilizate");
    l->SetBounds(16, 40, 200, 16);
    DSAmb = new TDataSource(this);
    LGridAmb = new TQlvDBGrid(this);
    LGridAmb->SetName("LGridAmb");
    LGridAmb->SetParent(this);
    LGridAmb->SetBounds(16, 60, 710, 270);
    LGridAmb->SetDataSource(DSAmb);
    struct Col
    {
        const char *Field, *Title;
        int Width;
    };
    for (const Col &c : {Col{"AUTONUMBERING", "#", 30}, Col{"DENOBIECTRETURN", "Ambalaj", 220},
                         Col{"CANT", "Cant.ambalata", 80}, Col{"MASA", "Masa-Kg", 60},
                         Col{"GREUTSPECIFICA", "G.Spec", 60}, Col{"TIP", "Tip", 60}, Col{"CANTMIN", "Cant.minima", 70},
                         Col{"RETURNABIL", "Returnabil", 60}, Col{"NR_RANDURI", "Nr. randuri", 60}})
    {
        TColumn *k = LGridAmb->Columns()->Add();
        k->SetFieldName(c.Field);
        k->Title()->SetCaption(c.Title);
        k->SetWidth(c.Width);
    }
    // Items are addressed by position in the list above: 1 is DENOBIECTRETURN, 7 is RETURNABIL.
    // Inserting a column before them means changing these numbers.
    LGridAmb->Columns()->Items(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    LGridAmb->Columns()->Items(7)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    LGridAmb->OnEditButtonClick = [this](TObject *)
    {
        TColumn *c = LGridAmb->Columns()->Items(LGridAmb->SelectedIndex());
        if (c && c->FieldName().compare("RETURNABIL", Qt::CaseInsensitive) == 0)
            ComutaReturnabil(Ambalaje());
        else
            DeschideCautare(false, LGridAmb);
    };
    bAdd = ButonAmb(this, "bAdd", "+", 734, 60, 40);
    bAdd->OnClick = [this](TObject *) { DeschideCautare(true, bAdd); };
    bDel = ButonAmb(this, "bDel", "-", 734, 94, 40);
    bDel->OnClick = [this](TObject *) { Sterge(); };
    bOK = ButonAmb(this, "bOK", "O&K", 674, 340, 100);
    bOK->SetModalResult(mrOk);
}

TEAmbalaj::~TEAmbalaj()
{
    // DCArtAmb exists once a search has been opened, and the module was allocated in the same
    // step, so this test pairs the release with the allocation. The connection lets go of the
    // module's view before the module itself is released.
    if (DCArtAmb)
    {
        DCArtAmb->ReleaseDataConnection();
        if (ProiectSecDB)
            TQlvDBModule::ReleaseModule(ProiectSecDB);
    }
}

void TEAmbalaj::DoShow()
{
    TQlvDBEditForm::DoShow();
    // Bound at each showing, after the constructor has added the columns, so the form takes the
    // table the articles module has at that moment.
    DSAmb->SetDataSet(Ambalaje());
    // the packagings change only with the article being added or edited
    const TQlvDBNetState s = ArticoleDB ? ArticoleDB->NArtTable->NetState() : dsNetBrowse;
    const bool editabil = s == dsNetEdit || s == dsNetInsert;
    bAdd->SetEnabled(editabil);
    bDel->SetEnabled(editabil);
    LGridAmb->SetReadOnly(!editabil);
    LGridAmb->InitConfig(Name(), "0", "?");
}

void TEAmbalaj::Resize()
{
    TQlvDBEditForm::Resize();
    if (LGridAmb)
        LGridAmb->SetWidth(std::max(200, Width() - 90));
}

void TEAmbalaj::DeschideCautare(bool DinPlus, TComponent *La)
{
    TDataSet *t = Ambalaje();
    if (!t)
        return;
    MultiSelect = DinPlus;
    CurrentAmb = DinPlus || t->IsEmpty() ? -1 : t->Fields(2)->AsLargeInt();
    // The module and its connection are created at the first search and kept for later ones until
    // the form is destroyed.
    if (!DCArtAmb)
    {
        TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
        DCArtAmb = new TQlvDBDataConnection(this);
        DCArtAmb->SetDataSet(ProiectSecDB->ViewMicArtObjSimplu->GetView(0));
    }
    TQlvDBDataViewProps *p = DCArtAmb->Props();
    if (!p)
        return;
    p->OnChoose = [this](QChar &, TDataSet *d, bool &ok)
    {
        SelecteazaArticol(d);
        // several packagings may be picked after one "+"
        ok = !MultiSelect;
    };
    p->CreateSearch();
    QChar k(13);
    p->ShowSearch(k, La, -1, MultiSelect ? 0 : CurrentAmb, 0);
    if (DinPlus)
        DupaAdaugare();
}

void TEAmbalaj::SelecteazaArticol(TDataSet *Rand)
{
    TDataSet *t = Ambalaje();
    if (!t || !Rand)
        return;
    // A pending row is posted before another is appended or edited, so what the user typed in it
    // is kept.
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
    // An empty table has no row to change, so a choice made from the cell button also appends
    // there.
    if (MultiSelect || t->IsEmpty())
    {
        t->Append();
        // the packagings are those of the article's current object
        TField *obj = t->FindField("CODOBIECT");
        // The object code is filled in when the new row came without one; a code already present
        // is kept.
        if (obj && obj->IsNull() && ArticoleDB && ArticoleDB->NArtObj->Active() && !ArticoleDB->NArtObj->IsEmpty())
            obj->SetAsLargeInt(ArticoleDB->NArtObj->FieldByName("CODOBIECT")->AsLargeInt());
    }
    else
        t->Edit();
    t->FieldByName("CODOBIECTRETURN")->SetAsLargeInt(Rand->FieldByName("CodObiect")->AsLargeInt());
    if (TField *den = t->FindField("DENOBIECTRETURN"))
        den->SetAsString(Rand->FieldByName("Denumire")->AsString());
    t->Post();
}

void TEAmbalaj::DupaAdaugare()
{
    TDataSet *t = Ambalaje();
    if (!t || t->IsEmpty())
        return;
    // Looks at the current row alone. A row still being inserted is cancelled, as it is not yet in
    // the table; a posted one has to be deleted.
    if (t->FieldByName("CODOBIECTRETURN")->AsLargeInt() == 0)
    {
        if (t->State() == dsInsert)
            t->Cancel();
        else
            t->Delete();
    }
}

void TEAmbalaj::Sterge()
{
    TDataSet *t = Ambalaje();
    if (t && !t->IsEmpty())
        t->Delete();
}

bool TEAmbalaj::PoateInchide() { return PoateInchideAmbalaje(Ambalaje()); }

void TEAmbalaj::DoClose(TCloseAction &Action)
{
    if (!PoateInchide())
    {
        // caNone cancels the closing; the base class is left out, so the form stays open on the
        // same rows.
        Action = caNone;
        return;
    }
    TQlvDBEditForm::DoClose(Action);
}
