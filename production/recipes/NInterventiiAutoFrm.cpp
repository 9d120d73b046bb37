// The intervention card.
#include "production/recipes/NInterventiiAutoFrm.h"
#include "production/recipes/NClaseIntDB.h"
#include "production/recipes/NClaseIntFrm.h"
#include "production/recipes/NInterventiiAutoDB.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "production/data/NProdCompDB.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Edits one intervention, with its controls bound through MainSource to the table of
// InterventiiAutoDB. The constructor builds the card, DoShow fits it to a vehicle or an equipment
// intervention, and RecordChange refreshes it when another record comes up. Between those,
// DataChange follows the accidental mark and ServiciuAles follows the choice of a service, which
// narrows the recipes on offer. Tabela returns null while there is no module, so the methods using
// it test for that first.
TDataSet *Tabela()
{
    return InterventiiAutoDB ? static_cast<TDataSet *>(InterventiiAutoDB->InterventiiTable) : nullptr;
}

// The label starts without a caption of its own; DoShow deals with the texts. Owner frees it.
TLabel *Eticheta(TComponent *Owner, TWinControl *Parent, const char *Nume, int L, int T)
{
    auto *l = new TLabel(Owner);
    l->SetName(Nume);
    l->SetParent(Parent);
    l->SetBounds(L, T, 40, 16);
    return l;
}
} // namespace

TInterventiiAutoFrm::TInterventiiAutoFrm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("InterventiiAutoFrm");
    CreateTitleBar();
    SetCaption("Interventii auto");
    SetBounds(80, 60, 620, 420);
    TDataSource *m = MainSource();
    // A function and not a value, so Qlv32_MainSQLConnection is read at each call instead of once
    // while the card is built.
    const auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    auto *sus = CardPanel(this, this, "PSus", 0, 32, 620, 150);
    sus->SetAlign(alTop);
    edDen = CardEdit(this, sus, m, "edDen", "&Denumire interventie", "DENUMIRE", 10, 8, 420, 140);
    // The edit form is looked up by class name, here and for the recipes, so their form headers
    // are not needed; the class lookup names TFrmClaseInt directly and includes its header.
    DCServicii = new TCardLookup<TArticoleDB>(this, "DCServicii", ArticoleDB, &TArticoleDB::Make, principala,
                                              [](TArticoleDB *x) { return x->ViewMicServicii; },
                                              FindEditFormClass("TFrmArticole"));
    bServiciu = CardLookupButton(this, sus, m, "bServiciu", "Serviciu interventie", "SERVICIU", DCServicii,
                                 "CODSERVICIU", "DENUMIRE", 10, 36, 420);
    bServiciu->OnChange = [this](TObject *) { ServiciuAles(); };
    DCReteta = new TCardLookup<TProdCompDB>(this, "DCReteta", ProdCompDB, &TProdCompDB::Make, principala,
                                            [](TProdCompDB *x) { return x->ViewMicNefiltrat; },
                                            FindEditFormClass("TFrmProdComp"));
    bReteta = CardLookupButton(this, sus, m, "bReteta", "Reteta serviciu", "CODRETETA", DCReteta, "CODPRODCOMP", "OBS",
                               10, 66, 420);
    DCClasa = new TCardLookup<TClaseIntDB>(this, "DCClasa", ClaseIntDB, &TClaseIntDB::Make, principala,
                                           [](TClaseIntDB *x) { return x->ViewMic; },
                                           [](TComponent *o) -> TComponent * { return new TFrmClaseInt(o); });
    bClasa = CardLookupButton(this, sus, m, "bClasa", "Clasa", "CLASA", DCClasa, "CODCLASEINT", "DEN_CLASEINT", 10, 96,
                              420);
    chkAccidentala = CardCheck(this, sus, m, "chkAccidentala", "Interventie accidentala", "ACCIDENTALA", 10, 126, 200);

    // The panels stack under one another: PSus starts at 32 and is 150 high, so this one starts at
    // 182, and with its 70 the next starts at 252. Change a height and the tops below it must
    // follow.
    PPeriodicitate = CardPanel(this, this, "PPeriodicitate", 0, 182, 620, 70);
    PPeriodicitate->SetAlign(alTop);
    cbPerTip = new TQlvDBActiveCombo(this);
    cbPerTip->SetName("cbPerTip");
    cbPerTip->SetParent(PPeriodicitate);
    cbPerTip->SetBounds(10, 8, 120, 22);
    cbPerTip->SetTranslateValue(true);
    // The number before "==" is the value kept in PERTIP, the rest is the text shown. New
    // interventions start with 1, so with "zile".
    for (const char *i : {"1==zile", "2==luni", "3==ani "})
        cbPerTip->Items()->Add(i);
    cbPerTip->SetDataSource(m);
    cbPerTip->SetDataField("PERTIP");
    edPerDurata = CardEdit(this, PPeriodicitate, m, "edPerDurata", "la cate zile", "PERDURATA", 140, 8, 80, 90);
    edPerKm = CardEdit(this, PPeriodicitate, m, "edPerKm", "sau la", "PERKM", 140, 38, 80, 90);
    LContor = Eticheta(this, PPeriodicitate, "LContor", 320, 42);
    PAtentionare = CardPanel(this, this, "PAtentionare", 0, 252, 620, 70);
    PAtentionare->SetAlign(alTop);
    edAtZile = CardEdit(this, PAtentionare, m, "edAtZile", "Atentionare la", "ATENTIONAREZILE", 10, 8, 80, 130);
    edAtKm = CardEdit(this, PAtentionare, m, "edAtKm", "sau la", "ATENTIONAREKM", 10, 38, 80, 130);
    LContorAt = Eticheta(this, PAtentionare, "LContorAt", 230, 42);

    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("Navigator");
    Navigator->SetParent(this);
    Navigator->SetAlign(alBottom);
    Navigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Navigator->SetDataSource(m);
    // Moving to another record reaches the data change handler below without a field and is
    // ignored there, so the refresh has to be asked for here. CanFocus is tested because focusing
    // a hidden or disabled control raises an exception.
    Navigator->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        if (op == nopAppend && edDen->CanFocus())
            edDen->SetFocus();
        if (op == nopAppend || op == nopCancel || op == nopNext || op == nopPrev)
            RecordChange();
    };
    // The field is null when the whole record changed, not one value; only single field changes go
    // on to DataChange.
    MainSource()->SetOnDataChange(
        [this](TObject *, TField *f)
        {
            if (!FInchis && f)
                DataChange(f);
        });
}

// Raised before the base class frees the controls, so events fired during that time return early.
TInterventiiAutoFrm::~TInterventiiAutoFrm()
{
    FInchis = true;
}

// A missing or closed table reads as a vehicle intervention.
bool TInterventiiAutoFrm::Utilaj() const
{
    TDataSet *d = Tabela();
    return d && d->Active() && d->FieldByName("TIP")->AsInteger() == 1;
}

void TInterventiiAutoFrm::DoShow()
{
    TQlvDBEditForm::DoShow();
    const bool utilaj = Utilaj();
    bClasa->SetVisible(utilaj);
    if (utilaj)
        SetCaption("Interventii utilaje");
    else
        LContor->SetCaption("km");
    // Copied after the branch above, so both counter labels show the same unit, "km" for vehicles.
    LContorAt->SetCaption(LContor->Caption());
    RecordChange();
}

void TInterventiiAutoFrm::RecordChange()
{
    TDataSet *d = Tabela();
    if (FInchis || !d || !d->Active())
        return;
    // The lookup is connected before its recipes are filtered. The cast holds because the
    // constructor creates DCReteta as exactly this type, though the member is declared as the base
    // class.
    static_cast<TCardLookup<TProdCompDB> *>(DCReteta)->Conecteaza();
    NProdCompDB::FiltreazaRetete(DCReteta, d->FieldByName("SERVICIU")->AsLargeInt(), false, false);
    // Only the value 1 hides the panels; a null reads as 0 and leaves them visible.
    const bool periodica = d->FieldByName("ACCIDENTALA")->AsInteger() != 1;
    PPeriodicitate->SetVisible(periodica);
    PAtentionare->SetVisible(periodica);
}

// Makes the panels follow the check box while the record is still being edited. The name is
// compared in upper case, so the spelling of the field in the table does not matter.
void TInterventiiAutoFrm::DataChange(TField *Field)
{
    if (UpperCase(Field->FieldName()) != "ACCIDENTALA")
        return;
    const bool periodica = Field->AsInteger() != 1;
    PPeriodicitate->SetVisible(periodica);
    PAtentionare->SetVisible(periodica);
}

// Works only in edit or insert state, since it writes to the record. The recipe is cleared because
// it was picked for the previous service; for equipment, InterventiiValidatePost then insists on a
// new one.
void TInterventiiAutoFrm::ServiciuAles()
{
    TDataSet *d = Tabela();
    if (FInchis || !d || !d->Active() || (d->State() != dsEdit && d->State() != dsInsert))
        return;
    NProdCompDB::FiltreazaRetete(DCReteta, d->FieldByName("SERVICIU")->AsLargeInt(), false, false);
    d->FieldByName("CODRETETA")->Clear();
    // A name already typed is kept; only a blank one is taken from the row the service lookup
    // stands on.
    if (Trim(d->FieldByName("DENUMIRE")->AsString()).isEmpty())
        if (TDataSet *s = DCServicii->DataSet(); s && s->Active() && !s->IsEmpty())
            d->FieldByName("DENUMIRE")->SetAsString(s->FieldByName("DENUMIRE")->AsString());
    bReteta->SetCaption("?");
}
