// The work-type card.
#include "production/recipes/TipLucrariFrm.h"
#include "production/recipes/NInterventiiAutoDB.h"
#include "production/recipes/NInterventiiAutoFrm.h"
#include "production/recipes/NMarciAutoDB.h"
#include "production/recipes/NMarciAutoFrm.h"
#include "production/recipes/NModeleAutoDB.h"
#include "production/recipes/NModeleAutoFrm.h"
#include "production/recipes/NTipLucrariDB.h"

#include "documents/DeschideDoc.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NPersDB.h"
#include "session/ConstGlobals.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Runs the card of a work type over the module TipLucrariDB, whose TipLucrari table holds the work
// type and whose TipLucrari1 holds the persons qualified for it. The TOTI field steers the list: a
// change reaches TotiSchimbat through the main data source, which sets the buttons and then
// empties the list or, if it is empty, opens the search. The search passes a chosen row to
// PersoanaAleasa, which copies it into the list. The module pointer may be null, so Persoane can
// return null and its users test for that. The registration at the end makes the cards and modules
// available by class name.
TDataSet *Persoane()
{
    return TipLucrariDB ? static_cast<TDataSet *>(TipLucrariDB->TipLucrari1) : nullptr;
}

// True while the dataset has an insert or edit not yet posted. Null and closed datasets give
// false.
bool Editabil(TDataSet *d)
{
    return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert);
}
} // namespace

TFrmTipLucrari::TFrmTipLucrari(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmTipLucrari");
    CreateTitleBar();
    SetCaption("Tip lucrare");
    SetBounds(80, 60, 640, 520);
    TDataSource *m = MainSource();
    // Reads the global connection when a lookup calls it, not when the card is built. The three
    // lookups below share it.
    const auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    auto *sus = CardPanel(this, this, "PSus", 0, 32, 640, 190);
    sus->SetAlign(alTop);
    edDen = CardEdit(this, sus, m, "edDen", "&Denumire", "DENUMIRE", 10, 8, 420, 100);
    DCGest = new TCardLookup<TDBGest>(this, "DCGest", DBGest, &TDBGest::Make, principala,
                                      [](TDBGest *x) { return x->ViewMic; }, FindEditFormClass("TFrmGest"));
    bSectia = CardLookupButton(this, sus, m, "bSectia", "Sectia", "CODGEST", DCGest, "CODGEST", "DEN_GEST", 10, 36, 420);
    DCInterventii = new TCardLookup<TInterventiiAutoDB>(
        this, "DCInterventii", InterventiiAutoDB, &TInterventiiAutoDB::Make, principala,
        [](TInterventiiAutoDB *x) { return x->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TInterventiiAutoFrm(o); });
    bInterventie = CardLookupButton(this, sus, m, "bInterventie", "Tip interventie", "CODINTERVENTIE", DCInterventii,
                                    "CODINTERVENTIIAUTO", "DENUMIRE", 10, 66, 420);
    auto *lObs = new TLabel(this);
    lObs->SetName("LObs");
    lObs->SetParent(sus);
    lObs->SetBounds(10, 100, 90, 16);
    lObs->SetCaption("Observatii");
    mObs = new TQlvDBActiveMemo(this);
    mObs->SetName("mObs");
    mObs->SetParent(sus);
    mObs->SetBounds(110, 98, 420, 56);
    mObs->SetDataSource(m);
    // The remarks are kept in the field Clasalucrari, whatever the label says.
    mObs->SetDataField("Clasalucrari");
    chkToti = CardCheck(this, sus, m, "chkToti", "Toti angajatii", "TOTI", 10, 160, 200);

    PPersoane = CardPanel(this, this, "PPersoane", 0, 222, 640, 240);
    PPersoane->SetAlign(alClient);
    PPersoane->SetCaption("Persoane calificate pentru lucrare");
    auto *butoane = CardPanel(this, PPersoane, "PButPers", 0, 0, 640, 28);
    butoane->SetAlign(alTop);
    auto *lPers = new TLabel(this);
    lPers->SetName("LPersoane");
    lPers->SetParent(butoane);
    lPers->SetBounds(80, 6, 300, 16);
    lPers->SetCaption(PPersoane->Caption());
    bAdd = CardButton(this, butoane, "bAdd", "&+", 4, 2, 30, 24);
    bAdd->OnClick = [this](TObject *) { bAddClick(); };
    bDel = CardButton(this, butoane, "bDel", "&-", 38, 2, 30, 24);
    bDel->OnClick = [this](TObject *) { bDelClick(); };
    bTabele = CardButton(this, butoane, "bTabele", "Tabele", 560, 2, 70, 24);
    bTabele->OnClick = [this](TObject *)
    {
        auto *f = new TFormViewTables(this);
        f->InitTables(TipLucrariDB);
        f->ShowModal();
        // The card owns the viewer, so without this delete each click would leave one more closed
        // viewer in memory until the card itself is destroyed.
        delete f;
    };
    // Starts without a dataset; DoShow attaches the persons' table if the module exists by then.
    DSPers = new TDataSource(this);
    DSPers->SetName("DSPers");
    gPers = CardGrid(this, PPersoane, DSPers, "gPers", {{"AutoNumbering", "Nr"}, {"nume", "Nume"}, {"prenume", "Prenume"}},
                     0, 28, 640, 200);
    gPers->SetAlign(alClient);
    gPers->SetStateDataSource(m);
    DCPers = new TCardLookup<TDBPers>(this, "DCPers", DBPers, &TDBPers::Make, principala,
                                      [](TDBPers *x) { return x->ViewMic; }, FindEditFormClass("TFrmPers"));

    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("Navigator");
    Navigator->SetParent(this);
    Navigator->SetAlign(alBottom);
    Navigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Navigator->SetDataSource(m);
    Navigator->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        // Another work type may have another TOTI, so the buttons follow the move. Only the
        // buttons are set here: calling TotiSchimbat instead would empty a list or open the search
        // while the user is just browsing.
        if (op == nopNext || op == nopPrev)
            ButoaneDupaToti();
    };
    MainSource()->SetOnDataChange(
        [this](TObject *, TField *f)
        {
            // A null field means that the record as a whole changed, for instance by a move, and
            // must not touch the list. The name is compared in capitals, so the spelling used by
            // the dataset does not matter.
            if (!FInchis && f && UpperCase(f->FieldName()) == "TOTI")
                TotiSchimbat(f);
        });
}

TFrmTipLucrari::~TFrmTipLucrari()
{
    // Makes the data change handler set in the constructor ignore changes that arrive once the
    // card is being destroyed.
    FInchis = true;
}

void TFrmTipLucrari::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (TipLucrariDB)
        DSPers->SetDataSet(TipLucrariDB->TipLucrari1);
    gPers->InitConfig(Name(), "TipLucrari", "TipLucrari1");
    // Applies the TOTI of the record the card opens on, without the clearing or the search that a
    // change of the field would start.
    ButoaneDupaToti();
}

// Allows adding and deleting unless TOTI is 1. With no module or a closed table the buttons stay
// enabled, which does no harm because both click handlers test the persons' table themselves.
void TFrmTipLucrari::ButoaneDupaToti()
{
    TDataSet *d = TipLucrariDB ? static_cast<TDataSet *>(TipLucrariDB->TipLucrari) : nullptr;
    const bool toti = d && d->Active() && d->FieldByName("TOTI")->AsInteger() == 1;
    bAdd->SetEnabled(!toti);
    bDel->SetEnabled(!toti);
}

// With TOTI at 1 the list is emptied; with another value an empty list opens the search at once,
// while a list that has rows is left as it is. The buttons are set first, even when the persons'
// table is not open.
void TFrmTipLucrari::TotiSchimbat(TField *Field)
{
    ButoaneDupaToti();
    TDataSet *p = Persoane();
    if (!p || !p->Active())
        return;
    if (Field->AsInteger() == 1)
    {
        // Ends a pending insert or edit, so that the loop below meets posted rows only.
        if (Editabil(p))
            p->Post();
        // Deletes from the top until the table reports empty: three persons take three passes.
        while (!p->IsEmpty())
        {
            p->First();
            p->Delete();
        }
    }
    else if (p->IsEmpty())
        bAddClick();
}

void TFrmTipLucrari::bAddClick()
{
    TDataSet *p = Persoane();
    if (!p || !p->Active())
        return;
    if (Editabil(p))
        p->Post();
    // A current row with code 0 names no person and is dropped before the search opens. The other
    // rows are not examined.
    if (!p->IsEmpty() && p->FieldByName("CodPers")->AsLargeInt() == 0)
        p->Delete();
    // The member has the base type, while Conecteaza is called on the lookup type that the
    // constructor created, hence the cast. Props is asked for after this call, and a null answer
    // ends the click without a search.
    static_cast<TCardLookup<TDBPers> *>(DCPers)->Conecteaza();
    TQlvDBDataViewProps *v = DCPers->Props();
    if (!v)
        return;
    // The answer of PersoanaAleasa becomes CanChoose, so a person already listed is refused by the
    // search itself.
    v->OnChoose = [this](QChar &, TDataSet *d, bool &CanChoose) { CanChoose = PersoanaAleasa(d); };
    QChar tasta(13);
    v->ShowSearch(tasta, bAdd, 0, 0, 0);
}

bool TFrmTipLucrari::PersoanaAleasa(TDataSet *Persoana)
{
    TDataSet *p = Persoane();
    if (!p || !p->Active() || !Persoana || Persoana->IsEmpty())
        return false;
    const int64_t cod = Persoana->FieldByName("CodPers")->AsLargeInt();
    // The scan moves the list's cursor. With codes 5, 8 and 9 listed, choosing 8 stops on the
    // second row and returns false; choosing 12 runs to the end and goes on to the append.
    for (p->First(); !p->Eof(); p->Next())
        if (p->FieldByName("CodPers")->AsLargeInt() == cod)
            return false;
    p->Append();
    p->FieldByName("CodPers")->SetAsLargeInt(cod);
    // The names are copied along with the code because the grid shows them from this table.
    p->FieldByName("Nume")->SetAsString(Persoana->FieldByName("Nume")->AsString());
    p->FieldByName("Prenume")->SetAsString(Persoana->FieldByName("Prenume")->AsString());
    p->Post();
    return true;
}

void TFrmTipLucrari::bDelClick()
{
    TDataSet *p = Persoane();
    if (p && p->Active() && !p->IsEmpty())
        p->Delete();
}

void InregistreazaLucrariAuto()
{
    // One factory serves both the form class and the document type, so both open the same card.
    const auto lucrari = [](TComponent *o) -> TComponent * { return new TFrmTipLucrari(o); };
    RegisterModuleClass("TTipLucrariDB", TipLucrariDB, &TTipLucrariDB::Make);
    RegisterEditFormClass("TFrmTipLucrari", lucrari);
    RegisterModuleClass("TInterventiiAutoDB", InterventiiAutoDB, &TInterventiiAutoDB::Make);
    RegisterEditFormClass("TInterventiiAutoFrm", [](TComponent *o) -> TComponent * { return new TInterventiiAutoFrm(o); });
    RegisterModuleClass("TDBMarciAuto", DBMarciAuto, &TDBMarciAuto::Make);
    RegisterEditFormClass("TFrmMarciAuto", [](TComponent *o) -> TComponent * { return new TFrmMarciAuto(o); });
    RegisterModuleClass("TDBModeleAuto", DBModeleAuto, &TDBModeleAuto::Make);
    RegisterEditFormClass("TFrmModeleAuto", [](TComponent *o) -> TComponent * { return new TFrmModeleAuto(o); });
    // A repeated call finds the document type already registered and leaves that entry alone.
    if (!AreEditForm(TTipLucrariDB::TipDoc))
    {
        TRandEditForm r = RandEditForm(TipLucrariDB, &TTipLucrariDB::Make, &TTipLucrariDB::V_Lista_Lucr, lucrari);
        r.VariantaFixa = true;
        r.Varianta = 0;
        // the document layer reads the listing view's right
        r.Inainte = [](TQlvDBModule *m, const TDeschideEditFormArgs &)
        { g_TemporaryPermission = static_cast<TTipLucrariDB *>(m)->V_Lista_Lucr->PermissionName; };
        // Clears the global that Inainte filled, so the permission does not carry over to the next
        // thing opened.
        r.Dupa = [] { g_TemporaryPermission = String(); };
        InregistreazaEditForm(TTipLucrariDB::TipDoc, std::move(r));
    }
}
