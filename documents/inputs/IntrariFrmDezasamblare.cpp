// The dismantling panel of a production input: the stock line whose dismantling the note receives, chosen from the
// lines still to close (the shared lookup views), replaced, or removed through the list's row of key -1.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NProiectSecDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"

using namespace intrarifrm;

// Wires the lookup and button through which a production input picks the stock line it dismantles.
// The first method only builds the controls and attaches handlers; the lookup's data module is
// connected later, through OnConnect. A click passes the input's code to that module, rereads the
// view and lets the user choose. The choice then deletes, overwrites or creates the row in
// Dezasamblari, depending on the chosen key and on whether a row already exists.
void TFrmIntrari::CreeazaComenziDezasamblare()
{
    auto *dez = new TCardLookup<TProiectSecDB>(
        this, "DCDezasamblare", ProiectSecDB, &TProiectSecDB::Make,
        [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
        [](TProiectSecDB *m) { return m->ViewMicDezasamblari; });
    // only a production input dismantles
    dez->OnConnect = [this, dez](TObject *)
    {
        if (TipDoc() != 7)
            return;
        dez->Conecteaza();
        // Variable 19 starts at 0, so no input is selected until a click stores a real code.
        if (ProiectSecDB)
            ProiectSecDB->SetIntVar(19, 0);
    };
    DCDezasamblare = dez;
    BDezasamblare = Buton(this, PDezasamblare, "BDezasamblare", "Stoc dezagregare utilizat", 4, 3, 170);
    BDezasamblare->OnClick = [this](TObject *s) { BDezasamblareClick(s); };
}

void TFrmIntrari::BDezasamblareClick(TObject *)
{
    TIntrariDB *m = Modul();
    TDataSet *d = m->Dezasamblari, *h = m->IntrTable;
    // The order matters: the type test keeps other documents from connecting the lookup, and
    // ProiectSecDB is tested last because connecting may be what fills it.
    if (TipDoc() != 7 || !DCDezasamblare->EnsureConnected() || !ProiectSecDB)
        return;
    // Set before the close and reopen below, so that the view is read afresh with the current
    // input's code in place.
    ProiectSecDB->SetIntVar(19, h->Fields(fINTRARI_CodIntr)->AsLargeInt());
    TDataSet *v = DCDezasamblare->DataSet();
    v->Close();
    v->Open();
    if (!d->Active())
        d->Open();
    // Decides the rest of the method: an existing row with CODLIVR1 52 passes 52 to the search, no
    // row passes 0.
    const bool are = !d->IsEmpty();
    if (!AlegeDinCautare(DCDezasamblare, BDezasamblare, are ? d->FieldByName("CODLIVR1")->AsLargeInt() : 0))
        return;
    if (v->FieldByName("CODLIVR1")->AsLargeInt() == -1)
    {
        if (!are)
            return;
        // a closed dismantling is reopened first, so that its supplement is taken back
        if (d->FieldByName("INCHISA")->AsInteger() == 1)
        {
            Edit(d);
            d->FieldByName("INCHISA")->SetAsInteger(0);
            TryToPost(d);
        }
        d->Delete();
        return;
    }
    // A replacement overwrites the current row, so choosing again does not add a second one.
    if (are)
        Edit(d);
    else
        d->Append();
    d->FieldByName("CODLIVR1")->SetAsLargeInt(v->FieldByName("CODLIVR1")->AsLargeInt());
    d->FieldByName("CODNIRSTOC")->SetAsLargeInt(v->FieldByName("CODNIRSTOC")->AsLargeInt());
    d->FieldByName("DEN_OBIECT")->SetAsString(v->FieldByName("DEN_OBIECT")->AsString());
    // From here some names differ between the two sides: DEN_PART takes DEN_GEST, DOCINTR takes
    // DOCBC and DATADOCINTR takes DATABC.
    d->FieldByName("DEN_PART")->SetAsString(v->FieldByName("DEN_GEST")->AsString());
    d->FieldByName("DOCINTR")->SetAsString(v->FieldByName("DOCBC")->AsString());
    d->FieldByName("DATADOCINTR")->SetValue(v->FieldByName("DATABC")->Value());
    d->FieldByName("VALOARE")->SetAsFloat(v->FieldByName("VALOARE")->AsFloat());
    d->FieldByName("REST")->SetAsFloat(v->FieldByName("REST")->AsFloat());
    // The closed flag comes from the chosen line too, so a replaced row does not keep its former
    // state.
    d->FieldByName("INCHISA")->SetAsInteger(v->FieldByName("INCHISA")->AsInteger());
    d->Post();
}
