// The sales window's couriers, marketplace, delegate and vehicle: the document handed to the couriers' and the
// marketplace's consignment notes, the firm's vehicle for the firm's own delegate, the warning-only credit check of
// a location chosen where balances are held per location, and the lookups of persons, contacts, vehicles and
// carriers.
#include "documents/outputs/IesiriFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "documents/outputs/NIesiriDB.h"

#include "assets/ParcAutoDB.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvAccel.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "integrations/couriers/AWBEMag.h"
#include "integrations/couriers/AWBFanCourier.h"
#include "integrations/couriers/AWBInnoship.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/DelegatiFrm.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/PersContactFrm.h"
#include "nomenclatures/PersFrm.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Menus.h"

using iesirifrm::In;

void TFrmIesiri::CreeazaComenziCurierat()
{
    const std::pair<const char *, std::function<void(TObject *)>> meniuri[] = {
        {"FanCurier1", [this](TObject *s) { FanCurier1Click(s); }},
        {"Innoship1", [this](TObject *s) { Innoship1Click(s); }},
        {"eMAG1", [this](TObject *s) { eMAG1Click(s); }},
    };
    for (const auto &[nume, fn] : meniuri)
        MeniuComanda(PopupToate, nume, String(), 0, fn);

    // the person who consumes under the consumption kind, the firm's vehicle beside the delegate
    BPers = iesirifrm::Selector(this, PConsum, "BPers", "Persoana care consuma:", "CodPers", 2, 30, 318);
    BAutoExped = iesirifrm::Selector(this, PTopDoc1, "BAutoExped", "Auto", "CodAuto", 270, 148, 56);
    BAuto = BAutoExped;

    DCAllPers = new TCardLookup<TDBPers>(
        this, "DCAllPers", DBPers, &TDBPers::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBPers *m) { return m->ViewMare; }, [](TComponent *o) -> TComponent * { return new TFrmPers(o); });
    BPers->SetLookupSource(DCAllPers);
    BPers->SetLookupField("CODPERS");
    BPers->SetLookupDisplay("NUME;PRENUME");
    // Stand-in: fleet (TParcAutoFrm): the vehicle's edit form is not built; the vehicle search opens no card
    DCMasini = new TCardLookup<TParcAutoDB>(
        this, "DCMasini", ParcAutoDB, &TParcAutoDB::Make, [] { return Qlv32_MainSQLConnection; },
        [](TParcAutoDB *m) { return m->ViewMicMasini; });
    // the vehicle comes from the button's own search, never from the lookup's
    BAutoExped->OnClick = [this](TObject *s) { BAutoExpedClick(s); };
    DCTransportator = new TCardLookup<TDBPart>(
        this, "DCTransportator", DBPart, &TDBPart::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBPart *m) { return m->ViewMare; }, [](TComponent *o) -> TComponent * { return new TFrmPart(o); });
    if (BTransportator)
    {
        BTransportator->SetLookupSource(DCTransportator);
        BTransportator->SetLookupField("CODPART");
    }
    if (DSPersC && !DSPersC->OnConnect)
        DSPersC->OnConnect = [this](TObject *s) { DSPersCConnect(s); };

    // the location's credit check runs after the window's own work on the location
    if (BSediu)
    {
        auto anterior = BSediu->OnComeback;
        BSediu->OnComeback = [this, anterior](TObject *s)
        {
            if (anterior)
                anterior(s);
            BSediuComeback(s);
        };
    }
}

// ---- couriers and the marketplace ----

void TFrmIesiri::FanCurier1Click(TObject *)
{
    DoAWBFanCourier(Antet()->Fields(fIESIRI_Codies)->AsLargeInt(), TipDoc());
}

void TFrmIesiri::Innoship1Click(TObject *)
{
    DoAWBInnoship(Antet()->Fields(fIESIRI_Codies)->AsLargeInt(), TipDoc());
}

void TFrmIesiri::eMAG1Click(TObject *)
{
    DoAWBEmag(Antet()->Fields(fIESIRI_Codies)->AsLargeInt(), TipDoc(), Antet()->Fields(fIESIRI_Nri)->AsString());
}

// ---- location, delegate and vehicle ----

void TFrmIesiri::BSediuComeback(TObject *)
{
    TIesiriDB *m = Modul();
    if (!m || !In(TipDoc(), {19, 20, 21, 26}) || !m->SoldPeSediu)
        return;
    TDataSet *h = Antet();
    if (h->Fields(fIESIRI_Datadoc)->IsNull())
        AskForData(RData, "Data", nullptr);
    if (h->Fields(fIESIRI_Partener)->AsLargeInt() == 0)
        AskForData(BPart, "Partener", nullptr);
    int64_t deblocare = 0;
    ValidareCreditClient(false, h, deblocare, h->Fields(fIESIRI_Curs)->AsFloat(), m->ValoareInitiala,
                         h->Fields(fIESIRI_Valdoc)->AsFloat(), h->Fields(fIESIRI_Tvadoc)->AsFloat(), true, false,
                         int32_t(Constanta("LimitaCredCMD")), 0, 0);
}

void TFrmIesiri::BAutoExpedClick(TObject *)
{
    TDataSet *h = Antet();
    if (TipDoc() != 23)
    {
        // only the firm's own delegate drives the firm's vehicle
        const int64_t delegat = h->Fields(fIESIRI_Delegat)->AsLargeInt();
        if (delegat == 0 || !EsteDelegatulMEU(delegat))
            return;
    }
    DCMasiniConnect(DCMasini);
    TDataSet *ales = nullptr;
    if (AlegeDinCautare)
        ales = AlegeDinCautare(DCMasini);
    else if (AlegeInVedere(DCMasini->DataSet(), BAutoExped, h->Fields(fIESIRI_Codauto)->AsLargeInt()))
        ales = DCMasini->DataSet();
    if (!ales)
        return;
    intrarifrm::Edit(h);
    h->Fields(fIESIRI_Codauto)->SetAsLargeInt(ales->FieldByName("CodNParcAut")->AsLargeInt());
    h->Fields(fIESIRI_Nrtransp)->SetAsString(ales->FieldByName("NrInreg")->AsString());
}

// ---- lookups bound on first use ----

void TFrmIesiri::DCAllPersConnect(TObject *)
{
    DCAllPers->EnsureConnected();
}

void TFrmIesiri::DSPersCConnect(TObject *)
{
    // the window's partner choice binds the contacts of the partner; alone, they are bound here the same way
    if (DSPersC->DataSet())
        return;
    TQlvDBModule::AllocModule(DBPersContact, &TDBPersContact::Make, Qlv32_MainSQLConnection);
    DBPersContact->ViewMicContactPart->SetEditClass(FindEditFormClass("TFrmPersContact"));
    DSPersC->SetDataSet(DBPersContact->ViewMicContactPart->GetView(intptr_t(this) & 0x3FFFFFFF));
}

void TFrmIesiri::DCMasiniConnect(TObject *)
{
    DCMasini->EnsureConnected();
}

void TFrmIesiri::DCTransportatorConnect(TObject *)
{
    DCTransportator->EnsureConnected();
}
