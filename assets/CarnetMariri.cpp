// The number books of a stock increase made for deliveries without stock.
#include "assets/CarnetMariri.h"

#include "documents/CarneteDoc.h"
#include "nomenclatures/CardControls.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"

TECarneteMarireStoc *ECarneteMarireStoc = nullptr;

namespace
{
// Carnet is a reference to the form's own pointer, not a copy of it: the constructor calls this
// while both books are still null, and the handler reads the pointer only when the connection
// opens, after Leaga has set it. A local variable or a temporary passed here would dangle by then.
TQlvDBDataConnection *ViewCarnet(TECarneteMarireStoc *f, const char *Name, TCarnetDoc *const &Carnet)
{
    auto *c = new TQlvDBDataConnection(f);
    c->SetName(Name);
    c->AutoConnect = false;
    // The view is asked for once: a data set already attached is kept, and without a book the
    // connection stays empty.
    c->OnConnect = [c, &Carnet](TObject *) {
        if (!c->DataSet() && Carnet)
            c->SetDataSet(Carnet->ViewCarnet());
    };
    return c;
}
} // namespace

TECarneteMarireStoc::TECarneteMarireStoc(TComponent *aOwner) : TQlvTitleForm(aOwner)
{
    SetName("ECarneteMarireStoc");
    SetCaption("Carnete pentru marire de stoc");
    SetPosition(poMainFormCenter);
    SetClientWidth(360);
    Ds = new TDataSource(this);
    Ds->SetName("Ds");
    Ds->OnDataChange = [this](TObject *, TField *f) { DsDataChange(f); };
    DCCarnetDoc = ViewCarnet(this, "DCCarnetDoc", aCarnetMariri);
    DCCarnetLivr = ViewCarnet(this, "DCCarnetLivr", aCarnetLivrMariri);

    TPanel *butoane = CardPanel(this, this, "PButoane", 0, 0, 360, 40);
    butoane->SetAlign(alBottom);
    BStart = CardButton(this, butoane, "BStart", "Start generare ", 140, 8, 104);
    BStart->SetModalResult(mrOk);
    BRenunt = CardButton(this, butoane, "BRenunt", "&Renunt", 252, 8, 96);
    BRenunt->SetModalResult(mrCancel);

    TPanel *p = CardPanel(this, this, "PDate", 0, 0, 360, 76);
    p->SetAlign(alClient);
    BCarnetDoc = CardLookupButton(this, p, Ds, "BCarnetDoc", "Facturi", "CarnetDoc", DCCarnetDoc, "CODCARNET",
                                  "DENUMIRE", 8, 8, 200);
    ENrDoc = CardEdit(this, p, Ds, "ENrDoc", "NrDoc", "NrDoc", 216, 8, 136, 48);
    BCarnetLivr = CardLookupButton(this, p, Ds, "BCarnetLivr", "Livrari", "CarnetLivr", DCCarnetLivr, "CODCARNET",
                                   "DENUMIRE", 8, 42, 200);
    ENrLivr = CardEdit(this, p, Ds, "ENrLivr", "NrLivr", "NrLivr", 216, 42, 136, 48);
    for (TQlvDBLookup *b : {BCarnetDoc, BCarnetLivr})
    {
        // books are chosen here, never edited
        b->SetEditMode({});
        b->SetHint("Din ce carnet dai numar?");
        b->SetShowHint(true);
    }
    // 40 for the button panel and 76 for the fields make 116; a title bar adds its own height, so
    // the client-aligned panel keeps its 76.
    int h = 40 + 76;
    if (TitleBar())
        h += TitleBar()->Height();
    SetClientHeight(h);
}

// Only the instance the global points to clears it; destroying another one leaves the global
// alone.
TECarneteMarireStoc::~TECarneteMarireStoc()
{
    if (ECarneteMarireStoc == this)
        ECarneteMarireStoc = nullptr;
}

// The books are stored before the data set is attached, so a change reported from then on already
// finds them. The form keeps plain pointers and does not free them.
void TECarneteMarireStoc::Leaga(TDataSet *Tabela, TCarnetDoc *CarnetMariri, TCarnetDoc *CarnetLivrMariri)
{
    aCarnetMariri = CarnetMariri;
    aCarnetLivrMariri = CarnetLivrMariri;
    Ds->SetDataSet(Tabela);
}

// A change that names no single field is ignored. The name is compared in capitals, so "NrDoc"
// matches "NRDOC"; choosing another book matches neither branch.
void TECarneteMarireStoc::DsDataChange(TField *Field)
{
    if (!Field)
        return;
    const String n = UpperCase(Field->FieldName());
    if (n == "NRDOC" && aCarnetMariri)
        aCarnetMariri->TryChangeNrDoc();
    else if (n == "NRLIVR" && aCarnetLivrMariri)
        aCarnetLivrMariri->TryChangeNrDoc();
}
