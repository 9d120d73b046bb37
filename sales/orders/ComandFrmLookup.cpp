// The lists the order window picks its values from: each connection takes its nomenclature module's view the first
// time a lookup needs it, some with a filter or a hook of their own.
#include "sales/orders/ComandFrm.h"
#include "sales/LookupConexiuni.h"

#include "sales/orders/NComandDB.h"

#include "documents/outputs/NIesiriDB.h"
#include "documents/transfers/NTransfDB.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "assets/ParcAutoDB.h"
#include "crm/MarketingDB.h"
#include "documents/CarneteDoc.h"
#include "nomenclatures/DelegatiFrm.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NFormatiiDB.h"
#include "nomenclatures/NTraseuDB.h"
#include "nomenclatures/PersContactFrm.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

namespace
{
using lookupconexiuni::Conexiune;
using lookupconexiuni::Leaga;

// A connection filled on first use by Umple.
TConnection *Main()
{
    return Qlv32_MainSQLConnection;
}
// The kinds whose line cost centres follow the article's service account.
bool CentreDupaCont(int32_t Tip)
{
    // For the other kinds BeforeShowCC stops once the account is cleared, so their cost centre
    // search opens with CodCont 0.
    return Tip == 8 || Tip == 18 || Tip == 43;
}
} // namespace

// Turns a comma-separated list of unit codes into a data set filter: "3,7" becomes "codsubunit in
// (0,3,7)". Code 0 is put in each time, so rows with unit 0 stay in the list. A blank list gives
// an empty string, which the caller reads as no filter. The text goes in as it stands, so it must
// already be a valid list of numbers.
String TFrmComenzi::FiltruSubunitati(const String &Lista)
{
    const String l = Trim(Lista);
    return l.isEmpty() ? String() : "codsubunit in (0," + l + ")";
}

// Works in two stages: Conexiune registers each connection with the function that will fill it,
// then Leaga and the column settings tie the editors to those connections. Keep the bindings below
// the connections they use. The filling functions run later, so what they read of the order, such
// as TipDoc(), has its value of that moment and not of this call.
void TFrmComenzi::CreeazaConexiuni()
{
    Conexiune(this, DCPart, "DCPart", [](TQlvDBDataConnection *c)
              {
                  // The module must exist before its view is reached through DBPart on the next
                  // line. The same call stands in each partner connection because no one can tell
                  // which of these lookups will be opened first.
                  TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Main());
                  c->SetDataSet(DBPart->ViewMic->GetView(0));
              });
    // the partners' view of locations carries what the header reads of a location (its fiscal code, its
    // correspondent, its payment days)
    Conexiune(this, DsLocatii, "DsLocatii", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Main());
                  // The location view is set to allow adding, viewing and editing before its data
                  // set is taken. The mode belongs to the DBPart view and not to this connection.
                  DBPart->ViewMicLocatiiPart->SetEditMode({eoAdd, eoView, eoEdit});
                  c->SetDataSet(DBPart->ViewMicLocatiiPart->GetView(0));
              });
    Conexiune(this, DSCodFiscal, "DSCodFiscal", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Main());
                  c->SetDataSet(DBPart->ViewMicCodFisc->GetView(0));
              });
    Conexiune(this, DCPers, "DCPers", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, Main());
                  // Agent is a setting of the shared DBPers module, so it is put in place before
                  // the agents' view is taken. This method doesn't set it back afterwards.
                  DBPers->Agent = 1;
                  c->SetDataSet(DBPers->ViewMic_Agenti->GetView(0));
              });
    // custody is handed to the company's own people; every other kind to the delegates' nomenclature
    Conexiune(this, DCDelegati, "DCDelegati", [this](TQlvDBDataConnection *c)
              {
                  // Just one of the two modules is allocated, by the kind the order has when the
                  // list is filled. Both branches have to give a view that the same delegate
                  // lookup can read.
                  if (TipDoc() == 57)
                  {
                      TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, Main());
                      c->SetDataSet(DBPers->ViewMic_Delegati->GetView(0));
                  }
                  else
                  {
                      TQlvDBModule::AllocModule(DelegatiDB, &TDelegatiDB::Make, Main());
                      c->SetDataSet(DelegatiDB->ViewMic->GetView(0));
                  }
              });
    Conexiune(this, DCComisionar, "DCComisionar", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Main());
                  // The view is tested first; without it the connection is left with no data set
                  // and the lookup has nothing to list.
                  if (TQlvDBDataViewInfo *v = DBPart->ViewMicComisionari)
                      c->SetDataSet(v->GetView(0));
              });
    Conexiune(this, DCMonede, "DCMonede", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBMonede, &TDBMonede::Make, Main());
                  c->SetDataSet(DBMonede->ViewMic->GetView(0));
              });
    Conexiune(this, DCGest, "DCGest", [this](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Main());
                  // Kind 53 takes its warehouses from the production view, with Tip set on the
                  // shared DBGest beforehand. BGestCmd, BSectie and the GestAct column all read
                  // this connection, so the choice made here holds for all three.
                  if (TipDoc() == 53)
                  {
                      DBGest->Tip = 2;
                      c->SetDataSet(DBGest->ViewMicProductie->GetView(0));
                  }
                  else
                      c->SetDataSet(DBGest->ViewMic->GetView(0));
              });
    // Stays on the general warehouse view whatever the kind, even where DCGest has gone over to
    // the production view for kind 53.
    Conexiune(this, DCGestRezStoc, "DCGestRezStoc", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Main());
                  c->SetDataSet(DBGest->ViewMic->GetView(0));
              });
    Conexiune(this, DCAllGest, "DCAllGest", [this](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Main());
                  c->SetDataSet(DBGest->ViewMicAllGest->GetView(0));
                  // The properties are asked for after the data set is in place and are tested for
                  // null; without them the hook is not set and the search opens on whatever record
                  // is current.
                  if (TQlvDBDataViewProps *p = c->Props())
                      p->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowGestAll(s, d); };
              });
    Conexiune(this, DCSubunit, "DCSubunit", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBSubunit, &TDBSubunit::Make, Main());
                  c->SetDataSet(DBSubunit->ViewMic->GetView(0));
                  // The allowed units come from a constant; when it is blank no filter is set and
                  // all the units of the view are offered. The filter sits on view instance 0, so
                  // it reaches BSubunit and bSubunitRezerv, which both use this connection.
                  const String filtru = FiltruSubunitati(ConstantaText("SubunitatiRezervari"));
                  if (TDataSet *d = c->DataSet(); d && !filtru.isEmpty())
                  {
                      d->SetFilter(filtru);
                      d->SetFiltered(true);
                  }
              });
    Conexiune(this, DcSubCareComanda, "DcSubCareComanda", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBSubunit, &TDBSubunit::Make, Main());
                  // Instance 1 of the same view is a data set apart from the one DCSubunit
                  // filters, so the unit filter does not narrow this list. Taking instance 0 here
                  // would bring that filter along.
                  c->SetDataSet(DBSubunit->ViewMic->GetView(1));
              });
    Conexiune(this, DCIesiri, "DCIesiri", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(IesiriDB, &TIesiriDB::Make, Main());
                  c->SetDataSet(IesiriDB->ViewMicPtAmbCustDeleg->GetView(0));
              });
    Conexiune(this, DCTransf, "DCTransf", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(TransfDB, &TTransfDB::Make, Main());
                  c->SetDataSet(TransfDB->ViewMicPtAmbCustDeleg->GetView(0));
              });
    Conexiune(this, DCCentreCost, "DCCentreCost", [this](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(CentreCostDB, &TCentreCostDB::Make, Main());
                  c->SetDataSet(CentreCostDB->ViewMic->GetView(0));
                  // The hook is needed because the list can depend on the current order line:
                  // BeforeShowCC sets the account and reads the cost centres again before each
                  // search is shown.
                  if (TQlvDBDataViewProps *p = c->Props())
                      p->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowCC(s, d); };
              });
    Conexiune(this, DCBank, "DCBank", [this](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBNBanci, &TDBNBanci::Make, Main());
                  c->SetDataSet(DBNBanci->ViewMicBanci->GetView(0));
                  // This hook narrows nothing; BeforeShowBanci just moves the cursor to a
                  // preferred bank.
                  if (TQlvDBDataViewProps *p = c->Props())
                      p->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowBanci(s, d); };
              });
    Conexiune(this, DSPersC, "DSPersC", [this](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBPersContact, &TDBPersContact::Make, Main());
                  // The partner's code from the header is handed to the module as variable 100
                  // before the contact view is taken. The order of these two calls matters if the
                  // view is to start from this partner.
                  DBPersContact->SetIntVar(100, HI("Partener"));
                  c->SetDataSet(DBPersContact->ViewMicContactPart->GetView(0));
              });
    Conexiune(this, DCTraseeLivr, "DCTraseeLivr", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(TraseeDB, &TTraseeDB::Make, Main());
                  c->SetDataSet(TraseeDB->ViewMicTrasee->GetView(0));
              });
    Conexiune(this, DCAnaliza, "DCAnaliza", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Main());
                  c->SetDataSet(AnalizaDB->ViewMic->GetView(0));
              });
    Conexiune(this, DCAnalizaNod, "DCAnalizaNod", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Main());
                  // Constant DenNodCompleta chooses between two node views. The CodAnalizaNod
                  // column further down reads CODANALIZANOD and DENUMIRE whichever one is taken,
                  // so both views must carry these two fields.
                  TQlvDBDataViewInfo *v =
                      Constanta("DenNodCompleta") == 1 ? AnalizaDB->ViewAnalizaNodExt : AnalizaDB->ViewAnalizaNod;
                  c->SetDataSet(v->GetView(0));
              });
    Conexiune(this, DCFormatii, "DCFormatii", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(FormatiiDB, &TFormatiiDB::Make, Main());
                  c->SetDataSet(FormatiiDB->ViewMic->GetView(0));
              });
    // the order's number book keeps its own list of books
    Conexiune(this, DCCarnetDoc, "DCCarnetDoc", [this](TQlvDBDataConnection *c)
              {
                  // No nomenclature module is allocated here: the view belongs to the order's own
                  // data module and is shared with the connection. Each link of the chain is
                  // tested, and if one is null the connection stays empty.
                  if (Modul() && Modul()->CarnetComenzi() && Modul()->CarnetComenzi()->ViewCarnet())
                      c->ShareDataSet(Modul()->CarnetComenzi()->ViewCarnet());
              });
    // the vehicles of the delivery and of the car-service order are second instances of their views
    Conexiune(this, DCMasini, "DCMasini", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(ParcAutoDB, &TParcAutoDB::Make, Main());
                  c->SetDataSet(ParcAutoDB->ViewMicMasini->GetView(1));
              });
    Conexiune(this, DCAuto, "DCAuto", [this](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(ParcAutoDB, &TParcAutoDB::Make, Main());
                  c->SetDataSet(ParcAutoDB->ViewMic->GetView(1));
                  // AfterAutoSelectat runs once a vehicle has been chosen for the car-service
                  // order. DCMasini and DCParcAuto have no such hook, so a choice made through
                  // them does not reach it.
                  if (TQlvDBDataViewProps *p = c->Props())
                      p->AfterChoose = [this](TObject *s) { AfterAutoSelectat(s); };
              });
    Conexiune(this, DCParcAuto, "DCParcAuto", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(ParcAutoDB, &TParcAutoDB::Make, Main());
                  // Instance 0 of the view that DCAuto takes as instance 1, so the two lists do
                  // not share a data set.
                  c->SetDataSet(ParcAutoDB->ViewMic->GetView(0));
              });
    Conexiune(this, CampanieDC, "CampanieDC", [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBMarketing, &TDBMarketing::Make, Main());
                  c->SetDataSet(DBMarketing->ViewMic->GetView(0));
              });
    // the lookups of optional items, recipes, projects and advance articles are made by the shares that use them
    // (optional items: ComandFrmTerminale; recipes and projects: ComandFrmProductie; advance articles: ComandFrmAvans;
    // contract lines: ComandFrmCompletari; fixed assets, extra services and calls: ComandFrmAlte)
    Leaga(BContact, DSPersC, "CODPERSC", "NUME;PRENUME");
    // In these calls the third argument is the key field and the last one the text shown; two
    // shown fields are separated by a semicolon, as in "NUME;PRENUME". The names must match fields
    // of the view given to the connection above.
    Leaga(BTraseu, DCTraseeLivr, "CODTRASEULIVR", "DENTRASEU");
    Leaga(BAnaliza, DCAnaliza, "CODANALIZA", "DEN_ANALIZA");
    Leaga(BFormatii, DCFormatii, "CODFORMATIE", "DEN_FORMATIE");
    Leaga(BCarnetDoc, DCCarnetDoc, "CODCARNET", "DENUMIRE");
    // The expedition vehicle and the serviced car have the same key and shown field but different
    // connections. They must not be swapped, because DCAuto alone carries the AfterAutoSelectat
    // hook.
    Leaga(BAutoExped, DCMasini, "CODNPARCAUT", "NRINREG");
    Leaga(bServAuto, DCAuto, "CODNPARCAUT", "NRINREG");
    // Col may find no such column in the grid, so each column is tested before its lookup is set;
    // a missing one is passed over.
    if (TQlvDBColumn *c = Col("CodAnalizaNod"))
    {
        c->SetLookupSource(DCAnalizaNod);
        c->SetLookupField("CODANALIZANOD");
        c->SetLookupDisplay("DENUMIRE");
    }
    Leaga(BPart, DCPart, "CODPART", "DEN_PART");
    Leaga(BSediu, DsLocatii, "CODAGENDA", "OBS");
    Leaga(BCodFiscal, DSCodFiscal, "COD_CODFISCAL", "CODFISCAL");
    // The agent, the operator and the reception editors share DCPers, so all three choose from the
    // agents' view.
    Leaga(BAgent, DCPers, "CODPERS", "NUME;PRENUME");
    Leaga(BoperatorAplExt, DCPers, "CODPERS", "NUME;PRENUME");
    Leaga(bRecept, DCPers, "CODPERS", "NUME;PRENUME");
    Leaga(BComisionar, DCComisionar, "CODPART", "DEN_PART");
    Leaga(BMoneda, DCMonede, "CODMONEDA", "DEN_MONEDA");
    Leaga(BGestCmd, DCGest, "CODGEST", "DEN_GEST");
    Leaga(BSectie, DCGest, "CODGEST", "DEN_GEST");
    Leaga(BSubunit, DCSubunit, "CODSUBUNIT", "DEN_SUBUNIT");
    Leaga(bSubunitRezerv, DCSubunit, "CODSUBUNIT", "DEN_SUBUNIT");
    Leaga(BSubcareComanda, DcSubCareComanda, "CODSUBUNIT", "DEN_SUBUNIT");
    Leaga(BSursa, DCIesiri, "CODIES", "DOC");
    if (TQlvDBColumn *c = Col("GestAct"))
    {
        c->SetLookupSource(DCGest);
        c->SetLookupField("CODGEST");
        c->SetLookupDisplay("DEN_GEST");
    }
    // Cost centres are shown on the line by their SIMBOL while the column keeps CODCENTRU. This is
    // the lookup whose search goes through BeforeShowCC.
    if (TQlvDBColumn *c = Col("CodCentru"))
    {
        c->SetLookupSource(DCCentreCost);
        c->SetLookupField("CODCENTRU");
        c->SetLookupDisplay("SIMBOL");
    }
}

// GetClasaGest prepares the data set first, then the cursor is moved to the main warehouse if it
// stands on a record whose first field is 0. With g_GestPrincipala 12, a cursor on code 0 goes to
// 12, while one already on code 5 stays there. This relies on the warehouse code being the view's
// first field.
void TFrmComenzi::BeforeShowGestAll(TObject *, TDataSet *DataSet)
{
    GetClasaGest(nullptr, DataSet);
    // The tests run from left to right: a null, closed or fieldless data set is turned away before
    // Fields(0) is read.
    if (DataSet && DataSet->Active() && DataSet->FieldCount() > 0 && DataSet->Fields(0)->AsLargeInt() == 0)
        DataSet->Locate("CodGest", Variant(static_cast<long long>(g_GestPrincipala)));
}

// Opens the list with no account first, then tries to find the service account of the current
// line's article and opens it again with that. Each early return therefore leaves a usable list,
// read with CodCont 0.
void TFrmComenzi::BeforeShowCC(TObject *, TDataSet *DataSet)
{
    if (!CentreCostDB)
        return;
    // Cleared at the start so that the account of a line searched earlier does not carry over to
    // this one.
    CentreCostDB->CodCont = 0;
    // Closing and opening makes the data set read its rows again after CodCont has changed. A null
    // data set is let through without an error.
    auto redeschide = [DataSet]
    {
        if (!DataSet)
            return;
        DataSet->Close();
        DataSet->Open();
    };
    redeschide();
    if (!CentreDupaCont(TipDoc()) || !Linii() || !Linii()->Active() || Linii()->IsEmpty() || !KConst)
        return;
    TField *obiect = Linii()->FindField("CodObiect");
    // Moves the session's object record to the line's object; the ContServiciu read below belongs
    // to this object only if the move succeeded.
    if (!obiect || !KConst->SetRecordNartObj(obiect->AsLargeInt()))
        return;
    // the service account is the article's, the object names its article
    TField *cont = KConst->GetNArtObj()->FindField("ContServiciu");
    // The article is consulted when the object's data set has no ContServiciu field at all, not
    // when the field is there with value 0.
    if (!cont)
    {
        TField *articol = KConst->GetNArtObj()->FindField("CodArticol");
        if (!articol || !KConst->SetRecordNart(articol->AsLargeInt()))
            return;
        cont = KConst->GetNArt()->FindField("ContServiciu");
    }
    if (!cont)
        return;
    // An account of 0 gives the same list as the first opening, so articles without a service
    // account need no special case.
    CentreCostDB->CodCont = cont->AsLargeInt();
    redeschide();
}

// Places the cursor on the bank named by constant BancaCursPUV and leaves the rest of the list as
// it is. The result of Locate is not looked at, so an unknown code raises nothing here.
void TFrmComenzi::BeforeShowBanci(TObject *, TDataSet *DataSet)
{
    if (DataSet && DataSet->Active())
        DataSet->Locate("CODBANK", Variant(static_cast<long long>(Constanta("BancaCursPUV"))));
}
