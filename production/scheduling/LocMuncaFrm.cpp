// The work place card.
#include "production/scheduling/LocMuncaFrm.h"

#include "documents/DeschideDoc.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "production/recipes/NLocMuncaDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

// Stand-in: production scheduling (TFrmLocMunca): the weeks page over ORETbl, the set-up programme of a generic work
// place, the planning mode of the load chart, the lines' colour band and their machines, assets and sections
TFrmLocMunca::TFrmLocMunca(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmLocMunca");
    CreateTitleBar();
    SetCaption("Loc munca");
    SetBounds(80, 60, 700, 480);
    // The module is allocated before anything else is wired, because the main dataset, the lookup
    // and the lines' source below all read LocMuncaDB. The destructor gives it back with
    // ReleaseModule.
    TQlvDBModule::AllocModule(LocMuncaDB, &TLocMuncaDB::Make, Qlv32_MainSQLConnection);
    SetMainDataSet(LocMuncaDB->LocMunca);
    TDataSource *m = MainSource();
    auto *sus = CardPanel(this, this, "PSus", 0, 32, 700, 170);
    sus->SetAlign(alTop);
    edSimbol = CardEdit(this, sus, m, "edSimbol", "Simbol", "Simbol", 10, 8, 120, 90);
    edDenumire = CardEdit(this, sus, m, "edDenumire", "&Denumire", "Denumire", 10, 36, 360, 90);
    rgTip = new TRadioGroup(this);
    rgTip->SetName("rgTip");
    rgTip->SetParent(sus);
    rgTip->SetBounds(480, 4, 200, 84);
    // The order of these captions is the stored code: Manual is 0, Mifix 1 and Utilaj 2.
    // Reordering them would change the meaning of the values already in Tip.
    for (const char *t : {"Manual", "Mifix", "Utilaj"})
        rgTip->Items()->Add(t);
    // Each handler captures its own copy of i, so the button keeps its code after the loop has
    // ended.
    for (int i = 0; i < 3; ++i)
        rgTip->Buttons(i)->OnClick = [this, i](TObject *)
        {
            TDataSet *d = LocMuncaDB ? static_cast<TDataSet *>(LocMuncaDB->LocMunca) : nullptr;
            // A click is written only while the record is being edited or inserted, and not while
            // FAfisare says that the form itself is moving the selection to show a record.
            if (!FAfisare && d && (d->State() == dsEdit || d->State() == dsInsert))
                d->FieldByName("Tip")->SetAsInteger(i);
        };
    chkSpecial = CardCheck(this, sus, m, "chkSpecial", "Generic (reglaje speciale, montaj dispozitive)", "Special", 10,
                           64, 360);
    // Created before bLocDef, which receives it as the source of its list. It works over the same
    // module type and takes its rows from ViewMicLM.
    DCLocMunca = new TCardLookup<TLocMuncaDB>(this, "DCLocMunca", LocMuncaDB, &TLocMuncaDB::Make,
                                              [] { return Qlv32_MainSQLConnection; },
                                              [](TLocMuncaDB *x) { return x->ViewMicLM; });
    bLocDef = CardLookupButton(this, sus, m, "bLocDef", "Reglaje/montaj pentru:", "CODLOCDEF", DCLocMunca, "CODLOC",
                               "DENUMIRE", 10, 90, 360);
    edMinuteOn = CardEdit(this, sus, m, "edMinuteOn", "Minute ON - reglare/montaj", "MinuteOn", 10, 116, 80, 180);
    edMinuteOff = CardEdit(this, sus, m, "edMinuteOff", "Minute OFF - reset/demontare", "MinuteOff", 300, 116, 80, 180);
    chkFaraGant = CardCheck(this, sus, m, "chkFaraGant", "Fara GANT", "FARA_GANT", 480, 96, 120);
    DSLocMunca1 = new TDataSource(this);
    DSLocMunca1->SetName("DSLocMunca1");
    DSLocMunca1->SetDataSet(LocMuncaDB->LocMunca1);
    auto *butoane = CardPanel(this, this, "P1", 0, 0, 700, 28);
    butoane->SetAlign(alTop);
    bDelDetalii = CardButton(this, butoane, "bDelDetalii", "&-", 4, 2, 30, 24);
    bDelDetalii->OnClick = [this](TObject *) { bDelDetaliiClick(); };
    grdDetalii = CardGrid(this, this, DSLocMunca1, "grdDetalii",
                          {{"NickName", "Identificator"}, {"Den_Gest", "Sectia"}, {"Ore", "Implicit ore/zi"},
                           {"Denumire", "Utilaj/Mifix"}},
                          0, 0, 700, 200);
    grdDetalii->SetAlign(alClient);
    // The grid takes its rows from DSLocMunca1 but its state from the main record's source, so the
    // lines follow the state of the card and not only their own.
    grdDetalii->SetStateDataSource(m);
    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("Navigator");
    Navigator->SetParent(this);
    Navigator->SetAlign(alBottom);
    Navigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Navigator->SetDataSource(m);
    // Two notifications keep the card in step: this one when another record becomes current, the
    // next one when a single field of the same record changes.
    MainSource()->SetOnRecordChanged([this](TObject *) { AfterMasterTableRecordChanged(); });
    MainSource()->SetOnDataChange(
        [this](TObject *, TField *f)
        {
            // f is null when the notification is not about one field, and such calls are ignored
            // here. A change of Special only affects visibility; a change of Tip also has to move
            // the radio group, so it takes the full refresh.
            if (f && UpperCase(f->FieldName()) == "SPECIAL")
                DisplaySpecial();
            else if (f && UpperCase(f->FieldName()) == "TIP")
                AfterMasterTableRecordChanged();
        });
}

TFrmLocMunca::~TFrmLocMunca()
{
    // Set before the module is released, so a notification that arrives during the teardown makes
    // both refresh methods return before they touch the dataset.
    FInchis = true;
    TQlvDBModule::ReleaseModule(LocMuncaDB);
}

void TFrmLocMunca::DoShow()
{
    TQlvDBEditForm::DoShow();
    // Shows the record that is already current when the window opens, without waiting for a change
    // notification.
    AfterMasterTableRecordChanged();
    if (edDenumire->CanFocus())
        edDenumire->SetFocus();
}

void TFrmLocMunca::AfterMasterTableRecordChanged()
{
    TDataSet *d = LocMuncaDB ? static_cast<TDataSet *>(LocMuncaDB->LocMunca) : nullptr;
    if (FInchis || !d || !d->Active())
        return;
    TField *tip = d->FindField("Tip");
    // showing the kind writes nothing back
    FAfisare = true;
    // A missing or null Tip clears the selection with -1; using 0 instead would show such a record
    // as Manual.
    rgTip->SetItemIndex(tip && !tip->IsNull() ? tip->AsInteger() : -1);
    FAfisare = false;
    DisplaySpecial();
}

void TFrmLocMunca::DisplaySpecial()
{
    TDataSet *d = LocMuncaDB ? static_cast<TDataSet *>(LocMuncaDB->LocMunca) : nullptr;
    if (FInchis || !d || !d->Active())
        return;
    TField *s = d->FindField("Special");
    // Only the value 1 means generic; a missing field, a null and any other number hide the three
    // controls. Hiding them does not clear the values stored in their fields.
    const bool generic = s && !s->IsNull() && s->AsInteger() == 1;
    for (TControl *c : {static_cast<TControl *>(bLocDef), static_cast<TControl *>(edMinuteOn),
                        static_cast<TControl *>(edMinuteOff)})
        c->SetVisible(generic);
}

void TFrmLocMunca::bDelDetaliiClick()
{
    TDataSet *l = LocMuncaDB ? static_cast<TDataSet *>(LocMuncaDB->LocMunca1) : nullptr;
    // The lines must be open and not empty before the grid is asked to delete; otherwise the click
    // does nothing.
    if (l && l->Active() && !l->IsEmpty())
        grdDetalii->DeleteSelectedRecords();
}

void InregistreazaLocMunca()
{
    // One factory serves both registrations, so the card opens as the same window whether it is
    // asked for by class name or by document type.
    const auto fereastra = [](TComponent *o) -> TComponent * { return new TFrmLocMunca(o); };
    RegisterEditFormClass("TFrmLocMunca", fereastra);
    // The document type is registered only if it has no card yet, so a second call leaves the
    // existing entry in place.
    if (!AreEditForm(TLocMuncaDB::TipDoc))
        InregistreazaEditForm(TLocMuncaDB::TipDoc,
                              RandEditForm(LocMuncaDB, &TLocMuncaDB::Make, &TLocMuncaDB::V_Lista_LM, fereastra));
}
