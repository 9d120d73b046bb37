// The work team card.
#include "nomenclatures/FormatiiFrm.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NFormatiiDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "production/recipes/NLocMuncaDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"

namespace
{
// Handed to the lookups as a function, so the global connection is read when it is called, not
// copied when the card is built.
TConnection *Main()
{
    return Qlv32_MainSQLConnection;
}

// True while the row has unposted changes; the search and the delete post such a row before going
// on.
bool InEditare(TDataSet *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}
} // namespace

TFrmFormatii::TFrmFormatii(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmFormatii");
    CreateTitleBar();
    SetCaption("Formatie");
    SetBounds(80, 60, 560, 440);
    TDataSource *m = MainSource();
    auto *pden = new TPanel(this);
    pden->SetName("PDen");
    pden->SetParent(this);
    pden->SetAlign(alTop);
    pden->SetHeight(100);
    pden->SetCaption(String());
    pden->SetBevelOuter(bvNone);
    edDen = CardEdit(this, pden, m, "edDen", "Denumire", "DEN_FORMATIE", 10, 8, 380, 80);
    edSimbol = CardEdit(this, pden, m, "edSimbol", "Simbol", "SIMBOL", 10, 36, 120, 80);
    DCSectia = new TCardLookup<TDBGest>(this, "DCSectia", DBGest, &TDBGest::Make, Main,
                                        [](TDBGest *x) { return x->ViewMic; },
                                        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    dblkSectia = CardLookupButton(this, pden, m, "dblkSectia", "Sectia:", "CODGEST", DCSectia, "CODGEST", "DEN_GEST",
                                  10, 64, 460);

    auto *ploc = new TPanel(this);
    ploc->SetName("PLocM");
    ploc->SetParent(this);
    ploc->SetAlign(alClient);
    ploc->SetCaption(String());
    ploc->SetBevelOuter(bvNone);
    DSLocuri = new TQlvDBDataSource(this);
    DSLocuri->SetName("DSLocuri");
    grdDetalii = new TQlvDBGrid(this);
    grdDetalii->SetName("grdDetalii");
    grdDetalii->SetParent(ploc);
    grdDetalii->SetBounds(10, 4, 460, 280);
    grdDetalii->SetDataSource(DSLocuri);
    for (auto [f, t, w] :
         {std::tuple<const char *, const char *, int>{"IndexLocal", "Nr", 50}, {"Den_LocMunca", "Loc de munca", 380}})
    {
        TColumn *c = grdDetalii->Columns()->Add();
        c->SetFieldName(f);
        c->Title()->SetCaption(t);
        c->SetWidth(w);
        // Both columns are read-only, so a name cannot be typed without its code; work places
        // change through the search only.
        c->SetReadOnly(true);
    }
    // Index 1 is the work place name, by the order of the list above; reordering that list moves
    // the button to the wrong column.
    grdDetalii->Columns()->Items(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    // The cell's button replaces the current row's work place, while BAdd opens the same search to
    // append several.
    grdDetalii->OnEditButtonClick = [this](TObject *) { Cauta(false); };
    BAdd = new TQlvGlassButton(this);
    BAdd->SetName("BAdd");
    BAdd->SetParent(ploc);
    BAdd->SetCaption("&+");
    BAdd->SetBounds(480, 4, 40, 28);
    BAdd->OnClick = [this](TObject *) { Cauta(true); };
    BDel = new TQlvGlassButton(this);
    BDel->SetName("BDel");
    BDel->SetParent(ploc);
    BDel->SetCaption("&-");
    BDel->SetBounds(480, 38, 40, 28);
    BDel->OnClick = [this](TObject *) { StergeLocMunca(); };
    DCLocMunca = new TCardLookup<TLocMuncaDB>(this, "DCLocMunca", LocMuncaDB, &TLocMuncaDB::Make, Main,
                                              [](TLocMuncaDB *x) { return x->ViewMic; },
                                              FindEditFormClass("TFrmLocMunca"));
    // Without the module the grid has no dataset, and the add, replace, delete and search methods
    // test for that themselves.
    if (FormatiiDB)
        DSLocuri->SetDataSet(FormatiiDB->Formatii1);
    OnRecordChanged = [this](TObject *) { ActiveazaSectia(); };
}

TFrmFormatii::~TFrmFormatii()
{
    // The handler captures this form, so it is detached before the base destructor runs, when this
    // class's members are already gone.
    OnRecordChanged = nullptr;
}

void TFrmFormatii::DoShow()
{
    TQlvDBEditForm::DoShow();
    grdDetalii->InitConfig(Name(), "0", "?");
    ActiveazaSectia();
}

void TFrmFormatii::ActiveazaSectia()
{
    // With FCodGest 0, or without the module, the section can be chosen; with 7, for example, it
    // is locked.
    dblkSectia->SetEnabled(!FormatiiDB || FormatiiDB->FCodGest < 1);
}

// Needs FormatiiDB, which the callers have checked. It searches under the LocMunca index and then
// restores the former one, but not the former row: after a hit the cursor may stand on another
// row.
bool TFrmFormatii::Are(int64_t Cod)
{
    TDataSet *l = FormatiiDB->Formatii1;
    const String index = l->IndexName();
    l->SetIndexName("LocMunca");
    const bool are = l->Locate("LOCMUNCA", Variant(static_cast<long long>(Cod)));
    // the rows stay in their running order
    l->SetIndexName(index.isEmpty() ? String("IndexLocal") : index);
    return are;
}

// Code 0 and a code already in the list add nothing. The duplicate test comes before Append, since
// it moves the cursor.
bool TFrmFormatii::AdaugaLocMunca(int64_t Cod, const String &Denumire)
{
    TDataSet *l = FormatiiDB ? FormatiiDB->Formatii1 : nullptr;
    if (!l || Cod == 0 || Are(Cod))
        return false;
    l->Append();
    // Field 2 is the work place code and field 4 its displayed name; both are written together so
    // that they keep matching.
    l->Fields(2)->SetAsLargeInt(Cod);
    l->Fields(4)->SetAsString(Denumire);
    l->Post();
    return true;
}

// On an empty list the choice becomes an append. Choosing the code the row already has returns
// true without an edit, so the search may close.
bool TFrmFormatii::InlocuiesteLocMunca(int64_t Cod, const String &Denumire)
{
    TDataSet *l = FormatiiDB ? FormatiiDB->Formatii1 : nullptr;
    if (!l || l->IsEmpty())
        return AdaugaLocMunca(Cod, Denumire);
    if (l->Fields(2)->AsLargeInt() == Cod)
        return true;
    // Are moves the cursor, so field 0 is kept as the row's key and located again before the edit.
    // Example: the row has 12 and 15 is chosen, which another row holds; the cursor returns to the
    // row with 12 and the result is false.
    const Variant rand = l->Fields(0)->Value();
    const bool are = Are(Cod);
    l->Locate(l->Fields(0)->FieldName(), rand);
    if (are)
        return false;
    l->Edit();
    l->Fields(2)->SetAsLargeInt(Cod);
    l->Fields(4)->SetAsString(Denumire);
    l->Post();
    return true;
}

void TFrmFormatii::StergeLocMunca()
{
    TDataSet *l = FormatiiDB ? FormatiiDB->Formatii1 : nullptr;
    if (!l || !l->Active())
        return;
    // Posting first means the delete works on a stored row. Emptiness is tested only afterwards,
    // because the post may have added the only row.
    if (InEditare(l))
        l->Post();
    if (!l->IsEmpty())
        l->Delete();
}

void TFrmFormatii::Cauta(bool Multipla)
{
    TDataSet *l = FormatiiDB ? FormatiiDB->Formatii1 : nullptr;
    if (!l)
        return;
    // The choice handler starts its own Append or Edit, so pending changes on the current row are
    // stored before the search opens.
    if (InEditare(l))
        l->Post();
    // The lookup is connected before its properties are asked for; if there are still none, no
    // search opens.
    DCLocMunca->Conecteaza();
    TQlvDBDataViewProps *p = DCLocMunca->Props();
    if (!p)
        return;
    // The handler is set anew on every call, because BAdd and the grid share one lookup and it
    // must carry the present mode. In single mode a refused duplicate leaves CanChoose false.
    p->OnChoose = [this, Multipla](QChar &, TDataSet *d, bool &CanChoose)
    {
        const int64_t cod = d->Fields(0)->AsLargeInt();
        const String den = d->FieldByName("DENUMIRE")->AsString();
        if (Multipla)
        {
            // every chosen row is taken here; the search stays open for the next one
            AdaugaLocMunca(cod, den);
            CanChoose = false;
        }
        else
            CanChoose = InlocuiesteLocMunca(cod, den);
    };
    QChar k(13);
    // The cast gives both branches the common type TControl; a button pointer and a grid pointer
    // have none of their own.
    p->ShowSearch(k, Multipla ? static_cast<TControl *>(BAdd) : grdDetalii, -1, -1, -1);
}
