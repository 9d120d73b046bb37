// The parcel components of an article object.
#include "nomenclatures/CColetObj.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/DocsBackUp.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
// Accepts null and does nothing for a table that is merely browsing, so callers need no state
// check of their own.
void PostPending(TDataSet *d)
{
    if (d && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

// The result is 0 when the module is absent or its object table is closed or empty.
int64_t ObiectulCurent()
{
    TDataSet *o = ArticoleDB ? ArticoleDB->NArtObj : nullptr;
    return o && o->Active() && !o->IsEmpty() ? o->FieldByName("CodObiect")->AsLargeInt() : 0;
}
} // namespace

TEColet::TEColet(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EColet");
    SetCaption("Componenta colet");
    SetClientSize(560, 300);
    bAdd = CardButton(this, this, "bAdd", "+", 4, 4, 30, 26);
    bAdd->OnClick = [this](TObject *) { bAddClick(); };
    bDel = CardButton(this, this, "bDel", "-", 38, 4, 30, 26);
    bDel->OnClick = [this](TObject *) { bDelClick(); };
    BB = CardButton(this, this, "BB", "Sablon", 80, 4, 80, 26);
    PopupSablon = new TPopupMenu(this);
    SalvareSablon = new TMenuItem(PopupSablon);
    SalvareSablon->SetCaption("Salvare SABLON");
    SalvareSablon->OnClick = [this](TObject *) { SalvareSablonClick(); };
    ImportSablon = new TMenuItem(PopupSablon);
    ImportSablon->SetCaption("Import din SABLON");
    ImportSablon->OnClick = [this](TObject *) { ImportSablonClick(); };
    PopupSablon->Items()->Add(SalvareSablon);
    PopupSablon->Items()->Add(ImportSablon);
    BB->OnClick = [this](TObject *)
    {
        const TPoint p = BB->ClientToScreen(TPoint(0, BB->Height()));
        PopupSablon->Popup(p.X, p.Y);
    };
    bClose = CardButton(this, this, "bClose", "Inchide", 470, 4, 86, 26);
    bClose->SetModalResult(mrOk);
    DSColet = new TDataSource(this);
    Grid = CardGrid(this, this, DSColet, "Grid",
                    {{"Autonumbering", "Nr.Crt."},
                     {"Continut", "Continut colet"},
                     {"IDColet", "ID Colet"},
                     {"D1", "D1"},
                     {"D2", "D2"},
                     {"D3", "D3"}},
                    4, 34, 552, 260);
    Grid->Columns()->Items(0)->SetReadOnly(true);
    if (ArticoleDB)
        DSColet->SetDataSet(ArticoleDB->NartObjColet);
}

// The other methods reach the parcels through this one, so a closed table looks to them the same
// as no table and they do nothing.
TDataSet *TEColet::Date() const
{
    TDataSet *d = DSColet->DataSet();
    return d && d->Active() ? d : nullptr;
}

void TEColet::DoShow()
{
    TQlvDBEditForm::DoShow();
    Grid->InitConfig(Name(), "0", "?");
    Grid->ExpandToGridWidth();
}

void TEColet::DoClose(TCloseAction &Action)
{
    // A parcel still being typed is posted before the form goes, so closing does not leave the
    // shared table in edit state.
    PostPending(Date());
    TQlvDBEditForm::DoClose(Action);
}

void TEColet::Resize()
{
    TQlvDBEditForm::Resize();
    // Grid is null while the constructor sets the size and adds the buttons. The one test covers
    // bClose too, which is created just before it.
    if (!Grid)
        return;
    Grid->SetBounds(4, 34, std::max(100, ClientWidth() - 8), std::max(60, ClientHeight() - 38));
    // The lower bound of 170 keeps the button to the right of "Sablon", which ends at 80 + 80 =
    // 160. At the initial width of 560 the result is 470, as in the constructor.
    bClose->SetLeft(std::max(170, ClientWidth() - 90));
    Grid->ExpandToGridWidth();
}

void TEColet::bAddClick()
{
    if (TDataSet *d = Date(); d && bAdd->Enabled())
        d->Append();
}

void TEColet::bDelClick()
{
    TDataSet *d = Date();
    if (!d || !bDel->Enabled())
        return;
    // The pending row is posted first, and emptiness is then tested on what the table really
    // holds.
    PostPending(d);
    if (d->IsEmpty())
        return;
    d->Delete();
    // bookmarks first: a changed local index moves the row within the table's order
    std::vector<TBookmark> randuri;
    for (d->First(); !d->Eof(); d->Next())
        randuri.push_back(d->GetBookmark());
    TField *index = d->FieldByName("IndexLocal");
    // The rows are renumbered from the last to the first. With indexes 1, 2, 3, 4 and the second
    // deleted, the list holds 1, 3, 4: the last becomes 3, the middle one 2, and the first already
    // matches and is skipped without an edit.
    for (size_t i = randuri.size(); i-- > 0;)
    {
        d->GotoBookmark(randuri[i]);
        if (index->AsInteger() == int(i) + 1)
            continue;
        d->Edit();
        index->SetAsInteger(int(i) + 1);
        d->Post();
    }
    d->First();
}

void TEColet::SalvareSablonClick()
{
    TDataSet *d = Date();
    if (!d || !ArticoleDB)
        return;
    PostPending(d);
    const int64_t obiect = ObiectulCurent();
    const String den = ArticoleDB->NArtObj->FieldByName("Denumire")->AsString();
    // Filter and its switch are remembered before the template work and put back after it. The
    // catch below shows the error without raising it again, so the restore runs after a failed
    // save as well.
    const String filtru = d->Filter();
    const bool filtrat = d->Filtered();
    try
    {
        TDocBackUp b(ArticoleDB, 0, 0, "Colet_" + den, true);
        b.OnFilterClona = [obiect](TDataSet *t)
        {
            // Narrows the table handed to the handler to the current object, so the template gets
            // this object's parcels and not those of its neighbours.
            t->SetFilter("CODOBIECT = " + IntToStr(obiect));
            t->SetFiltered(true);
        };
        TStringList lista;
        lista.Add("NARTOBJCOLET;");
        b.SaveToTemplate(&lista, BB);
    }
    catch (const std::exception &e)
    {
        qlvdata::ShowMessage(String::fromUtf8(e.what()), "Eroare", qlvdata::TMsgDlgKind::Error);
    }
    // the module's own filter on the current object comes back
    d->SetFilter(filtru);
    d->SetFiltered(filtrat);
}

void TEColet::ImportSablonClick()
{
    TDataSet *d = Date();
    if (!d || !ArticoleDB || !bAdd->Enabled())
        return;
    PostPending(d);
    // Read before the load, because the handler below needs the object that was current when the
    // import began.
    const int64_t obiect = ObiectulCurent();
    const String filtru = d->Filter();
    const bool filtrat = d->Filtered();
    TDocBackUp b(ArticoleDB, 0, 0, String(), true);
    b.SkipEmptyDatasets = true;
    b.OnRecordRestored = [d, obiect](TDataSet *t)
    {
        if (t != d)
            return;
        TField *id = t->Fields(0);
        // The key is forced negative whatever its sign in the template: 57 becomes -57 and -57
        // stays -57. The next line moves the row from the template's object to the current one.
        id->SetAsLargeInt(-std::llabs(id->AsLargeInt()));
        t->FieldByName("CodObiect")->SetAsLargeInt(obiect);
    };
    b.LoadFromTemplate(d->Name(), BB, nullptr);
    d->SetFilter(filtru);
    d->SetFiltered(filtrat);
    d->First();
}
