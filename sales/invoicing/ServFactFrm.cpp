// The card of an extra billed service.
#include "sales/invoicing/ServFactFrm.h"
#include "sales/invoicing/ServFactDB.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

// Builds the card in code and keeps its layout in step with the calculation mode. The definition's
// fields are bound to the form's main source, the tier grid to the detail table of DBServFact.
// Showing the form, moving to another record and changing the mode all lead to PrepareControls,
// which shows or hides the tier controls. The add and delete buttons work straight on the detail
// table and check no values: that is left to the data module when the definition is posted.
TEServFactFrm::TEServFactFrm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EServFactFrm");
    CreateTitleBar();
    SetCaption("Servicii suplimentare pentru facturare");
    SetBounds(80, 60, 640, 470);
    TDataSource *ds = MainSource();
    edDenumire = CardEdit(this, this, ds, "edDenumire", "Denumire", "DENUMIRE", 10, 44, 380);
    edCod = CardEdit(this, this, ds, "edCod", "Cod", "COD", 10, 72, 120);
    DSServicii = new TCardLookup<TArticoleDB>(
        this, "DSServicii", ArticoleDB, &TArticoleDB::Make, [] { return Qlv32_MainSQLConnection; },
        [](TArticoleDB *m) { return m->ViewMicServicii; }, FindEditFormClass("TFrmArticol"));
    // Connects the lookup on demand, when it asks for it, not while the card is being built.
    DSServicii->OnConnect = [this](TObject *) { DSServiciiConnect(); };
    // The name column of the article list differs between the two databases.
    BServiciu = CardLookupButton(this, this, ds, "BServiciu", "Serviciu facturat", "CODOBIECT", DSServicii,
                                 "CODOBIECT", Quelvar_POSTGRES ? "DenObiect" : "DENUMIRE", 10, 100, 490);
    rgModCalcul = new TQlvDBActiveRadioGroup(this);
    rgModCalcul->SetName("rgModCalcul");
    rgModCalcul->SetParent(this);
    rgModCalcul->SetCaption("Reevaluare");
    rgModCalcul->SetBounds(10, 132, 290, 170);
    {
        TStringList items, values;
        // The position of a caption is the number stored in MODCALCUL and the case chosen in
        // TServFact: "Lei / kg" is 4, where mass alone gives the units. A caption inserted in the
        // middle would change the meaning of stored definitions.
        const char *const moduri[] = {"Lei/km ",
                                      "Lei/km pentru 1 m3  transportat",
                                      "Lei/m3 transportat",
                                      "Lei/km pentru 1 kg transportat",
                                      "Lei / kg",
                                      "Voucher"};
        // The bound has to match the number of captions above.
        for (int i = 0; i < 6; ++i)
        {
            items.Add(moduri[i]);
            values.Add(IntToStr(i));
        }
        rgModCalcul->SetItems(&items);
        rgModCalcul->SetValues(&values);
    }
    rgModCalcul->SetDataSource(ds);
    rgModCalcul->SetDataField("MODCALCUL");
    // The label is handed back through the last argument because PrepareControls changes its
    // caption later; the labels of the next three edits are kept so that they can be hidden.
    edSumaPornireKm = CardEdit(this, this, ds, "edSumaPornireKm", "Suma pornire km", "SUMAPORNIREKM", 310, 140, 100,
                               200, &LSumaPornireKm);
    edSumaPornireCant = CardEdit(this, this, ds, "edSumaPornireCant", "Suma pornire m3 sau kg", "SUMAPORNIRECANT", 310,
                                 168, 100, 200, &LSumaPornireCant);
    edProcPornireKm = CardEdit(this, this, ds, "edProcPornireKm", "%(val.cu tva) pornire km", "PROCPORNIREKM", 310,
                               196, 100, 200, &LProcPornireKm);
    edProcPornireCant = CardEdit(this, this, ds, "edProcPornireCant", "%(val.cu tva) pornire m3 sau kg",
                                 "PROCPORNIRECANT", 310, 224, 100, 200, &LProcPornireCant);
    DSServFact1 = new TQlvDBDataSource(this);
    DSServFact1->SetName("DSServFact1");
    // Without the data module the grid simply has no data.
    if (DBServFact)
        DSServFact1->SetDataSet(DBServFact->ServFact1);
    // the source once the designed columns are there: an open table would give a column per field
    GTrepte = CardGrid(this, this, nullptr, "GTrepte",
                       {{"Autonumbering", "Nr."}, {"PANALA", "Pana la ..."}, {"VALOARE", "Valoare unitara"}}, 10, 310,
                       560, 150);
    GTrepte->SetDataSource(DSServFact1);
    bAddArt = CardButton(this, this, "bAddArt", "&+", 580, 310, 40, 28);
    bAddArt->OnClick = [this](TObject *) { bAddArtClick(); };
    BDelArt = CardButton(this, this, "BDelArt", "&-", 580, 344, 40, 28);
    BDelArt->OnClick = [this](TObject *) { BDelArtClick(); };
    // Attached last: both handlers reach PrepareControls, which uses the labels, grid and buttons
    // without testing them for null.
    OnRecordChanged = [this](TObject *) { BaseDSRecordChanged(); };
    OnDataChange = [this](TObject *, TField *f) { BaseDSDataChange(f); };
}

// Detaches the handlers first, so that an event raised while the base form is being destroyed does
// not call into an object already partly gone.
TEServFactFrm::~TEServFactFrm()
{
    OnRecordChanged = nullptr;
    OnDataChange = nullptr;
}

void TEServFactFrm::DoShow()
{
    // The base goes first; the layout is then fitted to the record on display, before any change
    // event is needed.
    TQlvDBEditForm::DoShow();
    PrepareControls();
}

void TEServFactFrm::DSServiciiConnect() { DSServicii->Conecteaza(); }

void TEServFactFrm::PrepareControls()
{
    TDataSet *t = DBServFact ? DBServFact->ServFactTbl : nullptr;
    // A missing or closed table counts as not a voucher, so all controls are shown.
    const bool voucher = t && t->Active() && t->FieldByName("MODCALCUL")->AsInteger() == 5;
    // The same field serves both meanings: in mode 5 the charge query bills SUMAPORNIREKM alone,
    // as a fixed sum.
    LSumaPornireKm->SetCaption(voucher ? "Suma fixa" : "Suma pornire km");
    // Hiding leaves the values in the record, so switching back from voucher shows them again.
    for (TControl *c : std::initializer_list<TControl *>{edSumaPornireCant, LSumaPornireCant, edProcPornireKm,
                                                         LProcPornireKm, edProcPornireCant, LProcPornireCant, GTrepte,
                                                         bAddArt, BDelArt})
        c->SetVisible(!voucher);
}

void TEServFactFrm::BaseDSRecordChanged() { PrepareControls(); }

void TEServFactFrm::BaseDSDataChange(TField *Field)
{
    // A null field names no particular column and is ignored here; a change of record arrives
    // through the other handler.
    if (Field && Field->FieldName().compare("MODCALCUL", Qt::CaseInsensitive) == 0)
        PrepareControls();
}

void TEServFactFrm::bAddArtClick()
{
    TDataSet *d = DBServFact ? DBServFact->ServFact1 : nullptr;
    if (!d || !d->Active())
        return;
    d->Append();
    // Column 1 is PANALA, just after the automatic number, so typing starts with the limit of the
    // new tier.
    GTrepte->SetSelectedIndex(1);
    // Focus is set only when the grid can take it, since asking otherwise raises an error.
    if (GTrepte->CanFocus())
        GTrepte->SetFocus();
}

void TEServFactFrm::BDelArtClick()
{
    TDataSet *d = DBServFact ? DBServFact->ServFact1 : nullptr;
    // Deleting from an empty table would raise an error. The tier goes without a question being
    // asked here.
    if (d && d->Active() && !d->IsEmpty())
        d->Delete();
}
