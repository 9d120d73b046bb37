// The partner location type card.
#include "nomenclatures/TipSediiFrm.h"

#include "nomenclatures/NTipSediiDB.h"

#include "tools/SelectArtObj.h"
#include "tools/SelectClaseArt.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Owned by the form, parented to the tab sheet. The fixed left edge of 470 clears the grid built
// by Grila, which ends at 4 + 460 = 464; tops of 4 and 38 with a height of 28 leave 6 pixels
// between the two buttons.
TQlvGlassButton *Buton(TETipSediiFrm *f, TWinControl *p, const char *Name, const char *Caption, int T)
{
    auto *b = new TQlvGlassButton(f);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(470, T, 40, 28);
    return b;
}

TQlvDBGrid *Grila(TETipSediiFrm *f, TWinControl *p, const char *Name, TDataSource *ds, const char *Field,
                  const char *Title)
{
    auto *g = new TQlvDBGrid(f);
    g->SetName(Name);
    g->SetParent(p);
    g->SetBounds(4, 4, 460, 220);
    g->SetDataSource(ds);
    g->SetReadOnly(true);
    TColumn *c = g->Columns()->Add();
    c->SetFieldName(Field);
    c->Title()->SetCaption(Title);
    c->SetWidth(440);
    return g;
}

// The box writes "1" or "0" into its field of the card's main record. Both boxes share the same
// OnChanging handler, so clearing one also reaches SchimbaBifa, with false.
TQlvDBActiveCheckBox *Bifa(TETipSediiFrm *f, const char *Name, const char *Caption, const char *Field, int T)
{
    auto *c = new TQlvDBActiveCheckBox(f);
    c->SetName(Name);
    c->SetParent(f);
    c->SetCaption(Caption);
    c->SetBounds(16, T, 500, 22);
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    c->SetDataSource(f->MainSource());
    c->SetDataField(Field);
    // about to change: a box becoming checked empties both lists
    c->OnChanging = [f](TObject *, TCheckBoxState, TCheckBoxState Nou, bool &) { f->SchimbaBifa(Nou == cbChecked); };
    return c;
}
} // namespace

TETipSediiFrm::TETipSediiFrm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("ETipSediiFrm");
    SetCaption("Nomenclator TIPURI SEDII");
    SetBounds(80, 60, 560, 460);
    auto *l = new TLabel(this);
    l->SetName("LDen");
    l->SetParent(this);
    l->SetCaption("&Denumire");
    l->SetBounds(16, 47, 80, 16);
    oEdDen = new TQlvDBActiveEdit(this);
    oEdDen->SetName("oEdDen");
    oEdDen->SetParent(this);
    oEdDen->SetBounds(100, 44, 420, 22);
    oEdDen->SetDataSource(MainSource());
    oEdDen->SetDataField("DENUMIRE");
    PCRestrictii = new TPageControl(this);
    PCRestrictii->SetName("PCRestrictii");
    PCRestrictii->SetParent(this);
    PCRestrictii->SetBounds(16, 76, 524, 260);
    TSClase = new TTabSheet(this);
    TSClase->SetName("TSClase");
    TSClase->SetPageControl(PCRestrictii);
    TSClase->SetCaption("Clase articole");
    TSArticole = new TTabSheet(this);
    TSArticole->SetName("TSArticole");
    TSArticole->SetPageControl(PCRestrictii);
    TSArticole->SetCaption("Articole");
    DSClase = new TDataSource(this);
    DSObiecte = new TDataSource(this);
    grdClaseA = Grila(this, TSClase, "grdClaseA", DSClase, "DenClaseA", "Clase de articole selectate pentru vanzare :");
    // Only the class list gets an edit button, and its handler passes false to mean "replace this
    // line". The article list has none, so its lines are only added or deleted.
    grdClaseA->Columns()->Items(0)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    grdClaseA->OnEditButtonClick = [this](TObject *) { AlegeClasa(false); };
    GObiecte = Grila(this, TSArticole, "GObiecte", DSObiecte, "DenObiect", "Articole selectate pentru vanzare :");
    btCArtAdd = Buton(this, TSClase, "btCArtAdd", "&+", 4);
    btCArtAdd->OnClick = [this](TObject *) { AlegeClasa(true); };
    btCArtDel = Buton(this, TSClase, "btCArtDel", "&-", 38);
    btCArtDel->OnClick = [this](TObject *) { StergeClasa(); };
    bAdd = Buton(this, TSArticole, "bAdd", "&+", 4);
    bAdd->OnClick = [this](TObject *) { AlegeArticole(); };
    bDel = Buton(this, TSArticole, "bDel", "&-", 38);
    bDel->OnClick = [this](TObject *) { StergeArticol(); };
    chkIClasa = Bifa(this, "chkIClasa", "  Vanzare fara restrictie pe articole sau clase de articolelor", "ICLASA", 350);
    chkContrOnly = Bifa(this, "chkContrOnly", "  Comanda articole permisa numai in baza contractului", "CONTRONLY", 378);
}

// Defined here rather than in the header because the unique_ptr members need the complete selector
// types, which the header only forward declares.
TETipSediiFrm::~TETipSediiFrm() = default;

void TETipSediiFrm::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (TipSediiDB)
    {
        // The two sources were created without a dataset in the constructor, so the grids have
        // nothing to show until this point, and stay empty when the module is absent.
        DSClase->SetDataSet(TipSediiDB->NTipSedii1);
        DSObiecte->SetDataSet(TipSediiDB->NTipSedii2);
    }
    TDataSet *d = MainSource()->DataSet();
    // The class list starts enabled only for an open record whose ICLASA is 0. The tests run left
    // to right, so no field is read from a null or closed dataset.
    ActiveazaClase(d && d->Active() && d->FieldByName("ICLASA")->AsInteger() == 0);
}

void TETipSediiFrm::ActiveazaClase(bool Activ)
{
    grdClaseA->SetEnabled(Activ);
    btCArtAdd->SetEnabled(Activ);
    btCArtDel->SetEnabled(Activ);
}

void TETipSediiFrm::SchimbaBifa(bool Bifat)
{
    // This runs before the box has changed, so the new state comes in as the parameter and is not
    // read from the field. The module decides whether the class list stays enabled; without it,
    // ticking (Bifat true) gives activ false.
    const bool activ = TipSediiDB ? TipSediiDB->SchimbaRestrictie(Bifat) : !Bifat;
    ActiveazaClase(activ);
    // The focus may be on one of the controls just disabled, so it moves to the name.
    if (!activ && oEdDen->CanFocus())
        oEdDen->SetFocus();
}

void TETipSediiFrm::ClasaAleasa(TDataSet *Clasa, bool DinPlus)
{
    if (!TipSediiDB || !Clasa)
        return;
    // The symbol is optional: a class list without that column gives an empty string, while
    // CODCLASEA has to exist. DinPlus is inverted in the call because the module's last argument
    // asks for replacement.
    TField *s = Clasa->FindField("Simbol");
    TipSediiDB->AlegeClasa(Clasa->FieldByName("CODCLASEA")->AsLargeInt(), s ? s->AsString() : String(), !DinPlus);
}

void TETipSediiFrm::AlegeClasa(bool DinPlus)
{
    if (!TipSediiDB)
        return;
    // The selector is created at first use and kept for the life of the form. The choice comes
    // back through the callback, not as a result of Execute.
    if (!SelClasaArt)
        SelClasaArt = std::make_unique<TSelectClaseArt>();
    TDataSet *l = TipSediiDB->NTipSedii1;
    // When replacing, the selector is told the class of the current line. It is read by position,
    // as the third field, so the column order of NTipSedii1 matters here.
    if (!DinPlus && !l->IsEmpty())
        SelClasaArt->CurrentClasa = int32_t(l->Fields(2)->AsLargeInt());
    SelClasaArt->Execute(u'\r', DinPlus ? static_cast<TControl *>(btCArtAdd) : grdClaseA,
                         [this, DinPlus](TDataSet *c) { ClasaAleasa(c, DinPlus); });
}

void TETipSediiFrm::AlegeArticole()
{
    if (!TipSediiDB)
        return;
    TDataSet *c = TipSediiDB->NTipSedii1;
    // A class line still being entered is stored before any article is picked.
    if (c->State() == dsEdit || c->State() == dsInsert)
        c->Post();
    if (!SelArtObj)
        SelArtObj = std::make_unique<TSelectArtObj>(tavJoined);
    // The selector is reused between calls, so the current article is reset to keep an earlier one
    // from carrying over.
    SelArtObj->FCurrentObj = 0;
    SelArtObj->Execute(u'\r', bAdd, false, false,
                       [](TDataSet *a)
                       {
                           if (TipSediiDB && a)
                               TipSediiDB->AlegeArticol(a->FieldByName("CodObiect")->AsLargeInt(),
                                                        a->FieldByName("DenObiect")->AsString());
                       });
}

void TETipSediiFrm::StergeClasa()
{
    TDataSet *l = TipSediiDB ? TipSediiDB->NTipSedii1 : nullptr;
    if (l && !l->IsEmpty())
        l->Delete();
}

void TETipSediiFrm::StergeArticol()
{
    TDataSet *l = TipSediiDB ? TipSediiDB->NTipSedii2 : nullptr;
    if (!l)
        return;
    // A line still being entered is posted first, so the delete acts on a stored line; emptiness
    // is tested only afterwards, when the list has settled.
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    if (!l->IsEmpty())
        l->Delete();
}
