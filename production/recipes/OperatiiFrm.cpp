// The operation card and the operation class card.
#include "production/recipes/OperatiiFrm.h"
#include "production/recipes/NLocMuncaDB.h"
#include "production/recipes/NMarciAutoDB.h"
#include "production/recipes/NMarciAutoFrm.h"
#include "production/recipes/NModeleAutoDB.h"
#include "production/recipes/NModeleAutoFrm.h"
#include "production/recipes/NOperatiiDB.h"
#include "production/recipes/NTarifeManDB.h"
#include "production/recipes/NTipLucrariDB.h"
#include "production/recipes/TarifeManFrm.h"
#include "production/recipes/TipLucrariFrm.h"

#include "documents/DeschideDoc.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NProiectSecDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/SelectLimbaUMSec.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

namespace
{
// Builds the operation card and the small operation class card, and registers both with their
// modules. Each lookup pairs a data connection, which reaches its module through the main
// connection returned here, with a button that stores the chosen key in the operation. Edits come
// back through the main source's change event, which keeps minutes and hours in step, while
// materials go straight into the detail table of OperatiiDB. The flags FInchis and FDerivat
// silence the handlers during closing and during derived writes.
TConnection *Principala()
{
    return Qlv32_MainSQLConnection;
}

// The global is read on each call, so the result is null while the module does not exist and
// callers have to test it.
TDataSet *Operatie()
{
    return OperatiiDB ? static_cast<TDataSet *>(OperatiiDB->NOper) : nullptr;
}

TDataSet *Materiale()
{
    return OperatiiDB ? static_cast<TDataSet *>(OperatiiDB->NOper1) : nullptr;
}

// Accepts null and closed tables, so callers can use it as the one test before writing to a field
// or posting.
bool Editabil(TDataSet *d)
{
    return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert);
}

// Shared by both cards. The form owns the bar, while Parent decides where it docks, which on the
// operation card is the top panel.
TQlvDBDefNavigatorToolbar *Navigator(TQlvDBEditForm *Form, TWinControl *Parent)
{
    auto *n = new TQlvDBDefNavigatorToolbar(Form);
    n->SetName("Navigator");
    n->SetParent(Parent);
    n->SetAlign(alBottom);
    n->SetNavigateOptions({noEdit, noNavigate, noInsert});
    n->SetDataSource(Form->MainSource());
    return n;
}
} // namespace

TFrmOperatii::TFrmOperatii(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmOperatii");
    CreateTitleBar();
    SetCaption("Operatie tehnologica");
    SetBounds(80, 60, 640, 560);
    TDataSource *m = MainSource();
    PSus = CardPanel(this, this, "PSus", 0, 32, 640, 250);
    PSus->SetAlign(alTop);
    edCod = CardEdit(this, PSus, m, "edCod", "&Cod", "CODEXTERN", 10, 8, 160, 100);
    edDen = CardEdit(this, PSus, m, "edDen", "&Denumire", "DENUMIRE", 10, 36, 420, 100);
    chkActiv = CardCheck(this, PSus, m, "chkActiv", "Activa", "ACTIV", 300, 8, 100);
    DCClasa = new TCardLookup<TClaseOpDB>(this, "DCClasa", ClaseOpDB, &TClaseOpDB::Make, Principala,
                                          [](TClaseOpDB *x) { return x->ViewMic; },
                                          [](TComponent *o) -> TComponent * { return new TFrmClaseOp(o); });
    bClasa = CardLookupButton(this, PSus, m, "bClasa", "Clasa", "CLASAOP", DCClasa, "CODCLASEOP", "DEN_CLASEOP", 10,
                              66, 420);
    DCServiciu = new TCardLookup<TArticoleDB>(this, "DCServiciu", ArticoleDB, &TArticoleDB::Make, Principala,
                                              [](TArticoleDB *x) { return x->ViewMicServicii; },
                                              FindEditFormClass("TFrmArticole"));
    bServiciu = CardLookupButton(this, PSus, m, "bServiciu", "Serviciu", "CODSERVICIU", DCServiciu, "CODSERVICIU",
                                 "DENUMIRE", 10, 96, 420);
    // The billing service is shown but cannot be changed from this card.
    bServiciu->SetEnabled(false);
    // ViewMicAll is used because ViewMic is narrowed to the currency last set in CodMoneda, which
    // would hide tariffs valid for an operation.
    DCTarif = new TCardLookup<TTarifeManDB>(this, "DCTarif", TarifeManDB, &TTarifeManDB::Make, Principala,
                                            [](TTarifeManDB *x) { return x->ViewMicAll; },
                                            [](TComponent *o) -> TComponent * { return new TFrmTarifeMan(o); });
    bTarif = CardLookupButton(this, PSus, m, "bTarif", "&Tarif implicit", "CODTARIF", DCTarif, "CODTARIF", "DENUMIRE",
                              10, 126, 420);
    DCTipLucrare = new TCardLookup<TTipLucrariDB>(this, "DCTipLucrare", TipLucrariDB, &TTipLucrariDB::Make, Principala,
                                                  [](TTipLucrariDB *x) { return x->ViewMic; },
                                                  [](TComponent *o) -> TComponent * { return new TFrmTipLucrari(o); });
    bTipLucrare = CardLookupButton(this, PSus, m, "bTipLucrare", "Tip lucrare", "CODTIPLUCRARE", DCTipLucrare,
                                   "CODTIPLUCRARE", "DENUMIRE", 10, 156, 420);
    LSubunit = new TLabel(this);
    LSubunit->SetName("LSubunit");
    LSubunit->SetParent(PSus);
    LSubunit->SetBounds(420, 12, 180, 16);
    bTabele = CardButton(this, PSus, "bTabele", String(), 600, 8, 28, 24);
    bTabele->OnClick = [this](TObject *)
    {
        auto *f = new TFormViewTables(this);
        f->InitTables(OperatiiDB);
        f->ShowModal();
        delete f;
    };
    Navigator = ::Navigator(this, PSus);
    // The subunit label is plain text, not bound to the field, so it has to be rewritten after the
    // operations that can put another record or other values on the card.
    Navigator->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        if (op == nopCancel || op == nopAppend || op == nopNext || op == nopPrev)
            ArataSubunitate();
    };

    // ---- car service
    PAuto = CardPanel(this, this, "PAuto", 0, 282, 640, 120);
    PAuto->SetAlign(alTop);
    DCMarca = new TCardLookup<TDBMarciAuto>(this, "DCMarca", DBMarciAuto, &TDBMarciAuto::Make, Principala,
                                            [](TDBMarciAuto *x) { return x->ViewMic; },
                                            [](TComponent *o) -> TComponent * { return new TFrmMarciAuto(o); });
    bMarca = CardLookupButton(this, PAuto, m, "bMarca", "Marca", "MARCAAUTO", DCMarca, "CODMARCIAUTO", "MARCA", 10, 4,
                              300);
    DCModel = new TCardLookup<TDBModeleAuto>(this, "DCModel", DBModeleAuto, &TDBModeleAuto::Make, Principala,
                                             [](TDBModeleAuto *x) { return x->ViewMic; },
                                             [](TComponent *o) -> TComponent * { return new TFrmModeleAuto(o); });
    bModel = CardLookupButton(this, PAuto, m, "bModel", "Model", "MODELAUTO", DCModel, "CODMODELEAUTO", "MODEL", 320, 4,
                              300);
    // The models depend on the make, so they are reloaded before each search and the search is
    // created over the fresh rows. When the make is missing, the connection is set to null,
    // leaving nothing to search in.
    bModel->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Sursa)
    {
        if (!PregatesteModele())
            Sursa = nullptr;
        else if (Sursa && Sursa->Props())
            Sursa->Props()->CreateSearch();
    };
    DCLocMunca = new TCardLookup<TLocMuncaDB>(this, "DCLocMunca", LocMuncaDB, &TLocMuncaDB::Make, Principala,
                                              [](TLocMuncaDB *x) { return x->ViewMic; }, FindEditFormClass("TFrmLocMunca"));
    bLocMunca = CardLookupButton(this, PAuto, m, "bLocMunca", "Loc de munca", "LOCMUNCA", DCLocMunca, "CODLOC",
                                 "DENUMIRE", 10, 34, 300);
    chkFacturabil = CardCheck(this, PAuto, m, "chkFacturabil", "Facturabil", "FACTURABIL", 320, 38, 120);
    edMinute = CardEdit(this, PAuto, m, "edMinute", "Durata minute", "DURATA", 10, 68, 80, 100);
    edOre = CardEdit(this, PAuto, m, "edOre", "Durata ore", "ORE", 220, 68, 80, 90);

    // ---- materials
    PMateriale = CardPanel(this, this, "PMateriale", 0, 402, 640, 150);
    PMateriale->SetAlign(alClient);
    auto *butoane = CardPanel(this, PMateriale, "PButMat", 0, 0, 640, 28);
    butoane->SetAlign(alTop);
    bAddMat = CardButton(this, butoane, "bAddMat", "&+", 4, 2, 30, 24);
    bAddMat->OnClick = [this](TObject *) { bAddMatClick(); };
    bDelMat = CardButton(this, butoane, "bDelMat", "&-", 38, 2, 30, 24);
    bDelMat->OnClick = [this](TObject *) { bDelMatClick(); };
    DSMateriale = new TDataSource(this);
    DSMateriale->SetName("DSMateriale");
    gMateriale = CardGrid(this, PMateriale, DSMateriale, "gMateriale",
                          {{"AutoNumbering", "Nr"}, {"DenObiect", "Material"}, {"DENUM", "UM"}, {"Cant", "Cantitate"},
                           {"Pret", "Pret"}},
                          0, 28, 640, 120);
    gMateriale->SetAlign(alClient);
    // The rows come from DSMateriale, but the grid takes its state from the operation, the record
    // the materials belong to.
    gMateriale->SetStateDataSource(m);
    // This connection has no lookup button of its own; bAddMatClick opens its search.
    DCArticole = new TCardLookup<TProiectSecDB>(this, "DCArticole", ProiectSecDB, &TProiectSecDB::Make, Principala,
                                                [](TProiectSecDB *x) { return x->ViewMicArtObjSimplu; });
    // 1
    if (OperatiiDB)
        DSMateriale->SetDataSet(OperatiiDB->NOper1);
    // A null field means that the whole record changed, not one value. Skipping it keeps mere
    // scrolling from recalculating and altering stored durations.
    MainSource()->SetOnDataChange(
        [this](TObject *, TField *f)
        {
            if (!FInchis && f)
                DataChange(f);
        });
}

// Set before the base class takes the controls down, because a late data change would otherwise
// reach a form that is half destroyed.
TFrmOperatii::~TFrmOperatii()
{
    FInchis = true;
}

void TFrmOperatii::DoShow()
{
    TQlvDBEditForm::DoShow();
    gMateriale->InitConfig(Name(), "0", "?");
    // The hidden controls still exist and stay bound, so the other methods can use them without
    // null tests.
    bTipLucrare->SetVisible(false);
    PAuto->SetVisible(false);
    PMateriale->SetVisible(false);
    // The form shrinks to the only visible panel: with its top at 32 and a height of 250, the
    // result is 324 instead of the designed 560.
    SetHeight(PSus->Top() + PSus->Height() + 32 + 10);
    ArataSubunitate();
}

void TFrmOperatii::ArataSubunitate()
{
    TDataSet *d = Operatie();
    if (FInchis || !d || !d->Active())
        return;
    // Zero, null and negative values all fall back to subunit 1.
    const int64_t sub = d->FieldByName("Subunitatea")->AsLargeInt();
    LSubunit->SetCaption("Subunitate: " + GetDenSubunit(sub > 0 ? sub : 1));
}

// Writing one duration raises a change for the other, and FDerivat stops that second round. Typing
// 0.33 hours gives 19.8, rounded to 20 minutes; without the flag, those 20 minutes would come back
// as 0.3333 hours and replace what the user typed.
void TFrmOperatii::DataChange(TField *Field)
{
    if (FDerivat)
        return;
    const String camp = UpperCase(Field->FieldName());
    TDataSet *d = Operatie();
    if (!d || (camp != "DURATA" && camp != "ORE"))
        return;
    FDerivat = true;
    // The destructor clears the flag on every way out, including an exception from the field
    // write. A flag left set would stop the conversion for the rest of the form's life.
    struct TGata
    {
        bool &f;
        ~TGata() { f = false; }
    } gata{FDerivat};
    // Hours keep four decimals and minutes are whole: 50 minutes become 0.8333 hours, and 0.8333
    // hours become 49.998, rounded back to 50.
    if (camp == "DURATA")
        d->FieldByName("ORE")->SetAsFloat(QlvRound(Field->AsFloat() / 60, 4));
    else
        d->FieldByName("DURATA")->SetAsFloat(std::round(Field->AsFloat() * 60));
}

bool TFrmOperatii::PregatesteModele()
{
    TDataSet *d = Operatie();
    if (!d || !d->Active())
        return false;
    // A model means nothing without its make, so an earlier choice is cleared as the search is
    // refused. Clearing needs the record in edit or insert state; in browse state the field is
    // left alone.
    if (!TestAsInteger(d->FieldByName("MARCAAUTO"), 0, "Introdu marca``", nullptr))
    {
        if (Editabil(d))
            d->FieldByName("MODELAUTO")->Clear();
        return false;
    }
    // The connection has to be made first, since DBModeleAuto is used below without a null test.
    static_cast<TCardLookup<TDBModeleAuto> *>(DCModel)->Conecteaza();
    if (TDataSet *v = DCModel->DataSet())
    {
        // The order matters: the view is closed, the make set, the text rebuilt from it, and only
        // then is the view opened. Opening before the rebuild would list the models of the
        // previous make.
        v->Close();
        DBModeleAuto->CodMarca = d->FieldByName("MARCAAUTO")->AsLargeInt();
        if (DBModeleAuto->ViewMic->OnCustomizeSqlText)
            DBModeleAuto->ViewMic->OnCustomizeSqlText(DBModeleAuto->ViewMic);
        v->Open();
    }
    return true;
}

// Only opens the article search; the row is added later by MaterialAles, when the user chooses. A
// closed materials table or a connection without view properties ends the click silently.
void TFrmOperatii::bAddMatClick()
{
    TDataSet *l = Materiale();
    if (!l || !l->Active())
        return;
    static_cast<TCardLookup<TProiectSecDB> *>(DCArticole)->Conecteaza();
    TQlvDBDataViewProps *p = DCArticole->Props();
    if (!p)
        return;
    // The result of MaterialAles becomes CanChoose, so an article already in the list is turned
    // down by the search itself.
    p->OnChoose = [this](QChar &, TDataSet *a, bool &CanChoose) { CanChoose = MaterialAles(a); };
    if (p->Info())
        p->Info()->SetCaption("Selecteaza articolul");
    QChar tasta(13);
    // The search receives the article of the current material row, or 0 when the list is empty and
    // there is no row to read.
    p->ShowSearch(tasta, bAddMat, 0, l->IsEmpty() ? 0 : l->FieldByName("CodObiect")->AsLargeInt(), 0);
}

bool TFrmOperatii::MaterialAles(TDataSet *Articol)
{
    TDataSet *l = Materiale();
    if (!l || !l->Active() || !Articol || Articol->IsEmpty())
        return false;
    const int64_t cod = Articol->FieldByName("CodObiect")->AsLargeInt();
    // A row still being edited is posted first, so the walk below compares its final article and
    // does not leave it half entered.
    if (Editabil(l))
        l->Post();
    // The walk moves the cursor of the real table, so after a refusal the grid stands on the row
    // that already holds the article.
    for (l->First(); !l->Eof(); l->Next())
        if (l->FieldByName("CodObiect")->AsLargeInt() == cod)
        {
            qlvdata::ShowMessage("Ai mai selectat acest articol !", String(), qlvdata::TMsgDlgKind::Error);
            return false;
        }
    l->Append();
    l->FieldByName("CodObiect")->SetAsLargeInt(cod);
    // The unit key may come under either name, CodUM being preferred. If the article has neither,
    // the row is still added, with its unit fields unset.
    TField *um = Articol->FindField("CodUM");
    if (!um)
        um = Articol->FindField("UM");
    if (um)
    {
        l->FieldByName("UMSEC")->SetAsLargeInt(um->AsLargeInt());
        l->FieldByName("DENUM")->SetAsString(GetDenUMPrincipala(um->AsLargeInt()));
    }
    // The name is copied into the row beside the key because the grid shows DenObiect from the
    // materials table itself.
    l->FieldByName("DenObiect")->SetAsString(Articol->FieldByName("Denumire")->AsString());
    l->Post();
    return true;
}

void TFrmOperatii::bDelMatClick()
{
    TDataSet *l = Materiale();
    if (!l || !l->Active())
        return;
    // A pending row is posted first, so the delete acts on a stored row and not on an unfinished
    // edit. With an empty list nothing happens.
    if (Editabil(l))
        l->Post();
    if (!l->IsEmpty())
        l->Delete();
}

TFrmClaseOp::TFrmClaseOp(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmClaseOp");
    CreateTitleBar();
    SetCaption("Clasa de operatii tehnologice");
    SetBounds(100, 80, 440, 180);
    edDen = CardEdit(this, this, MainSource(), "edDen", "&Denumire", "den_claseop", 10, 44, 300, 80);
    // The leading colons are needed: inside the class, the plain name means the member being
    // assigned, not the helper function.
    Navigator = ::Navigator(this, this);
}

void InregistreazaOperatii()
{
    const auto operatii = [](TComponent *o) -> TComponent * { return new TFrmOperatii(o); };
    RegisterModuleClass("TOperatiiDB", OperatiiDB, &TOperatiiDB::Make);
    RegisterEditFormClass("TFrmOperatii", operatii);
    RegisterModuleClass("TClaseOpDB", ClaseOpDB, &TClaseOpDB::Make);
    RegisterEditFormClass("TFrmClaseOp", [](TComponent *o) -> TComponent * { return new TFrmClaseOp(o); });
    // The modules and cards are registered on each call, but the document type only if it has no
    // entry yet, so a repeated call does not add a second one.
    if (!AreEditForm(TOperatiiDB::TipDoc))
    {
        TRandEditForm r = RandEditForm(OperatiiDB, &TOperatiiDB::Make, &TOperatiiDB::V_Lista_Oper, operatii);
        // the document layer reads the listing view's right
        r.Inainte = [](TQlvDBModule *m, const TDeschideEditFormArgs &)
        { g_TemporaryPermission = static_cast<TOperatiiDB *>(m)->V_Lista_Oper->PermissionName; };
        // The permission is a global, so it is emptied after the opening; otherwise the listing
        // view's right would still apply to whatever is opened next.
        r.Dupa = [] { g_TemporaryPermission = String(); };
        InregistreazaEditForm(TOperatiiDB::TipDoc, std::move(r));
    }
}
