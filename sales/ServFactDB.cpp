#include "sales/ServFactDB.h"

#include "framework/data/QlvDBDataView.h"

TDBServFact *DBServFact = nullptr;

TDBServFact::TDBServFact(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBServFact");
    ViewMic = new TQlvDBDataViewInfo(this);
    ViewMic->SetName("ViewMic");
    ViewMic->SetCaption("Servicii suplimentare facturate");
    ViewMic->ViewMode = vmQuery;
    ViewMic->SQL()->SetText("SELECT CODSERVFACT, DENUMIRE, MODCALCUL FROM <OWNER>.SERVFACT ORDER BY DENUMIRE");
    ViewMic->SetEditMode({});
    ViewMic->Columns = {{"DENUMIRE", "Serviciu"}};
    // Stand-in: batch invoice generator: TEServFactFrm (the services' card) is not built; the list has no edit form
}

TQlvDBModule *TDBServFact::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBServFact(AOwner, UseSQLConnection);
}

TServFact::TServFact(int64_t aModCalcul, int64_t aCodServFact, int64_t aCodLocatie, TDataSet *aLines,
                     int32_t aTipDoc)
    : ModCalcul(aModCalcul), CodServFact(aCodServFact), CodLocatie(aCodLocatie), Lines(aLines), TipDoc(aTipDoc)
{
}

void TServFact::Execute()
{
    // Stand-in: batch invoice generator: the values of a service (start fee, per distance, per quantity) are not
    // computed; no lines are appended
}
