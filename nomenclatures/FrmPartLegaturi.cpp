// The partner card's lookups and commands that reach other modules: the bank row's currency, the frame contract,
// the price category, campaigns and opportunities, the partner's history and balances, the transaction volumes
// with their currencies, the saved grid layouts and the F3 key of the validity intervals.
#include "nomenclatures/FrmPart.h"

#include "accounting/treasury/CSitDatorii.h"
#include "crm/MarketingDB.h"
#include "navigator/EDocPart.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmCategPret.h"
#include "nomenclatures/FrmPartCommon.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/IOPartDB.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NCategPretDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"

using namespace partcard;

namespace
{
// Connects the card's buttons, grids and lookups to other modules and writes what the user picks
// back into the card's current rows. LeagaLegaturi creates the lookups, the volume boxes and their
// labels, so it has to run before BContractClick, CaptiiMonede or AfiseazaVolume. Searches started
// from a grid go through CautaIn, whose callback hands a code and its text to a Choose method,
// which writes both and posts. The partner's key for history, balances and volumes comes from
// CodPart, which gives 0 when the module, an open table or a row is lacking.
int64_t CodPart()
{
    return P() && P()->Active() && !P()->IsEmpty() ? P()->FieldByName("CODPART")->AsLargeInt() : 0;
}
} // namespace

void TFrmPart::LeagaLegaturi()
{
    // With key preview the form gets keys before the focused control, so KeyDown can catch F3 even
    // while a grid or an edit box has the focus.
    SetKeyPreview(true);
    TDataSource *m = MainSource();

    // page 1: the current location's locality (its county follows) and the accounting configuration
    auto *dcLocalit = new TCardLookup<TDBLocalit>(
        this, "DCLocalit", DBLocalit, &TDBLocalit::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBLocalit *l) { return l->DBVLocalit1; }, [](TComponent *o) -> TComponent * { return new TFrmLocalit(o); });
    bLoc->SetLookupSource(dcLocalit);
    bLoc->SetLookupDisplay("DEN_LOCALIT");
    bLoc->OnChange = [this, dcLocalit](TObject *)
    {
        TDataSet *a = DSAgendaSS->DataSet(), *v = dcLocalit->DataSet();
        // The county can be copied only when there is a location row to write to and the lookup's
        // view has a DEN_JUDET column; otherwise JUDET stays as it was. The location row is not
        // posted here.
        if (!a || !a->Active() || a->IsEmpty() || !v || !v->FindField("DEN_JUDET"))
            return;
        TryToEdit(a);
        a->FieldByName("JUDET")->SetAsString(v->FieldByName("DEN_JUDET")->AsString());
    };
    auto *dcContab = new TCardLookup<TDBIOPart>(
        this, "DCContab", DBIOPart, &TDBIOPart::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBIOPart *c) { return c->ViewMic; }, [](TComponent *o) -> TComponent * { return new TFrmIOPart(o); });
    lkContab->SetLookupSource(dcContab);
    lkContab->OnValidate = [this, dcContab](TObject *, bool &CanPost)
    {
        TDataSet *d = dcContab->DataSet();
        // The first field is read by position, so the view's first column has to stay the value
        // ContabValid expects. Without a lookup dataset there is nothing to check and the post is
        // allowed.
        CanPost = !d || ContabValid(d->Fields(0)->AsLargeInt());
    };

    // page 2: frame contract and price category
    DcContract = new TCardLookup<TProiectSecDB>(
        this, "DcContract", ProiectSecDB, &TProiectSecDB::Make, [] { return Qlv32_MainSQLConnection; },
        [](TProiectSecDB *p)
        {
            p->ViewMicContractF->SetCaption("Contracte");
            return p->ViewMicContractF;
        });
    lkContract = CardLookupButton(this, Tab2, m, "lkContract", "Contract cadru client", "CODCONTRACTCADRU", DcContract,
                                  "CODCONTRACT", "NRDOC", 8, 360, 340);
    lkContract->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&)
    {
        // The contract filter is set and the view reopened before the search is created, so that
        // the search works over the frame contracts and not over rows read earlier.
        BContractClick();
        if (DcContract->Props())
            DcContract->Props()->CreateSearch();
    };
    DCCatPret = new TCardLookup<TNCategPretDB>(
        this, "DCCatPret", NCategPretDB, &TNCategPretDB::Make, [] { return Qlv32_MainSQLConnection; },
        [](TNCategPretDB *c) { return c->ViewMicCatPret; },
        [](TComponent *o) -> TComponent * { return new TFrmCategPret(o); });
    lkCatPret->SetLookupSource(DCCatPret);
    lkCatPret->SetLookupDisplay("DEN_CATPRET");
    lkCatPret->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Source)
    {
        if (!lkCatPretClick())
        {
            // Source is a reference to the caller's pointer, so a user without the right leaves
            // the lookup with no source and no search is created.
            Source = nullptr;
            return;
        }
        if (Source && Source->Props())
            Source->Props()->CreateSearch();
    };

    // page 3: balances of the partner and of the current location
    soldPartenerBtn = Buton(this, Tab3, "soldPartenerBtn", "Sold partener", 270, 330, 110);
    soldPartenerBtn->OnClick = [this](TObject *) { SoldClick(false); };
    soldSediuBtn = Buton(this, Tab3, "soldSediuBtn", "Sold sediu", 384, 330, 110);
    soldSediuBtn->OnClick = [this](TObject *) { SoldClick(true); };

    // page 4: the bank row's currency, beside the other edit buttons of the grid
    auto vechi = grdBank->OnEditButtonClick;
    // The grid's earlier handler is captured and still serves the columns other than SIMBOL. It
    // has to be assigned before this point; one assigned later would replace this handler and the
    // currency search with it.
    grdBank->OnEditButtonClick = [this, vechi](TObject *s)
    {
        TField *f = grdBank->SelectedField();
        if (f && f->FieldName().compare("SIMBOL", Qt::CaseInsensitive) == 0)
            BancaMonedaClick();
        else if (vechi)
            vechi(s);
    };

    // page 5: the transaction volumes, under the monthly block
    LVolTranzC = Eticheta(this, Tab5, "LVolTranzC", "Volumul tranzactiilor - Client", 330, 450, 200);
    EVolTranzC = new TEdit(this);
    EVolTranzC->SetName("EVolTranzC");
    EVolTranzC->SetParent(Tab5);
    EVolTranzC->SetBounds(530, 450, 120, 22);
    // Both volume boxes are read-only because AfiseazaVolume fills them with computed totals;
    // nothing typed here would be stored.
    EVolTranzC->SetReadOnly(true);
    LVolTranzF = Eticheta(this, Tab5, "LVolTranzF", "Volumul tranzactiilor - Furnizor", 330, 476, 200);
    EVolTranzF = new TEdit(this);
    EVolTranzF->SetName("EVolTranzF");
    EVolTranzF->SetParent(Tab5);
    EVolTranzF->SetBounds(530, 476, 120, 22);
    EVolTranzF->SetReadOnly(true);

    // page 6: history, the lead's campaign, the opportunity behind a row
    bIstoric->OnClick = [this](TObject *) { bIstoricClick(); };
    DCCampanii = new TCardLookup<TDBMarketing>(this, "DCCampanii", DBMarketing, &TDBMarketing::Make,
                                               [] { return Qlv32_MainSQLConnection; },
                                               [](TDBMarketing *c) { return c->ViewMic; });
    lkSursaLead = CardLookupButton(this, Tab6, DSPart1CRM, "lkSursaLead", "Sursa lead", "SURSALEAD", DCCampanii,
                                   "CODCAMPANIE", "DENUMIRE", 270, 158, 360);
    // Coloana gives null when no column shows the field, so gOportunitati must already have its
    // DENUMIRE column when this runs.
    Coloana(gOportunitati, "DENUMIRE")->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    gOportunitati->OnEditButtonClick = [this](TObject *)
    {
        TDataSet *o = DSOportunitati->DataSet();
        if (!o || !o->Active() || o->IsEmpty())
            return;
        // Pending edits of the row are stored before the search opens; ChooseOportunitate then
        // puts the row in edit again only for the chosen values.
        PostDaca(o);
        // The search is placed at the cell's editor when the grid has one, otherwise at the grid
        // itself. The casts give both branches the same type.
        TComponent *la = gOportunitati->InplaceEditor() ? static_cast<TComponent *>(gOportunitati->InplaceEditor())
                                                        : static_cast<TComponent *>(gOportunitati);
        CautaIn<TDBOportunitati>(
            la, DBOportunitati, &TDBOportunitati::Make, [](TDBOportunitati *d) { return d->ViewMic; },
            [this](TDataSet *d)
            {
                // The values are copied out of the search's row inside the callback, because
                // CautaIn drops its connection and releases the module once the search ends.
                ChooseOportunitate(d->FieldByName("CODOPORTUNITATE")->AsLargeInt(),
                                   d->FieldByName("DENUMIRE")->AsString());
                return true;
            },
            Qlv32_MainSQLConnection);
    };
}

// Works only on an existing bank row: without one the search is not opened, since ChooseMoneda
// would have nowhere to put the currency. Pending edits are posted first, and the chosen code and
// symbol then reach the row through ChooseMoneda.
void TFrmPart::BancaMonedaClick()
{
    TDataSet *b = DSPartB->DataSet();
    if (!b || !b->Active() || b->IsEmpty())
        return;
    PostDaca(b);
    TComponent *la = grdBank->InplaceEditor() ? static_cast<TComponent *>(grdBank->InplaceEditor())
                                              : static_cast<TComponent *>(grdBank);
    CautaIn<TDBMonede>(
        la, DBMonede, &TDBMonede::Make, [](TDBMonede *d) { return d->ViewMic; },
        [this](TDataSet *d)
        {
            ChooseMoneda(d->FieldByName("CODMONEDA")->AsLargeInt(), d->FieldByName("SIMBOL")->AsString());
            return true;
        },
        Qlv32_MainSQLConnection);
}

void TFrmPart::ChooseMoneda(int64_t CodMoneda, const String &Simbol)
{
    TDataSet *b = DSPartB->DataSet();
    // The row is checked again here, so the method also holds when called without
    // BancaMonedaClick.
    if (!b || !b->Active() || b->IsEmpty())
        return;
    TryToEdit(b);
    // Code and symbol are written together and posted at once; setting only one would leave the
    // row showing one currency and holding another.
    b->FieldByName("CODMONEDA")->SetAsLargeInt(CodMoneda);
    b->FieldByName("SIMBOL")->SetAsString(Simbol);
    b->Post();
}

void TFrmPart::BContractClick()
{
    // frame contracts that belong to no partner
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    // The module is allocated around these two calls so that ProiectSecDB is valid when they run,
    // and the allocation is paired with the release below.
    ProiectSecDB->SetTipDoc(500);
    ProiectSecDB->SetCodPart(0);
    TQlvDBModule::ReleaseModule(ProiectSecDB);
    // An open view is closed and opened again so that its rows are read with the values set above.
    // A view that is still closed is left closed.
    if (TDataSet *v = DcContract->DataSet(); v && v->Active())
    {
        v->Close();
        v->Open();
    }
}

// The denial message is shown here, so the caller only has to act on the false result by
// withdrawing the lookup's source.
bool TFrmPart::lkCatPretClick()
{
    if (AccesGranted("NPARTCATPRET"))
        return true;
    MessageAccesDenied("NPARTCATPRET");
    return false;
}

void TFrmPart::ChooseOportunitate(int64_t Cod, const String &Denumire)
{
    TDataSet *o = DSOportunitati->DataSet();
    if (!o || !o->Active() || o->IsEmpty())
        return;
    TryToEdit(o);
    // As with the bank currency, the key and the text shown for it change in the same post, so the
    // grid's name always matches the code written with it.
    o->FieldByName("CODOPORTUNITATE")->SetAsLargeInt(Cod);
    o->FieldByName("DENUMIRE")->SetAsString(Denumire);
    o->Post();
}

void TFrmPart::InitConfigGrile()
{
    // The form's name is passed along with each grid, so it is part of what InitConfig works from.
    // Grids that were not created are null and are skipped.
    for (TQlvDBGrid *g : {gRAgendaSS, gRPersCont, gRDelegat, gRBank, grdPersCont, grdDelegat, GrDelegatFirma, gAgendaSS})
        if (g)
            g->InitConfig(Name(), "0", "?");
    // These grids get no InitConfig call here; their columns are only stretched to the grid's
    // width.
    for (TQlvDBGrid *g : {gOportunitati, gConcurenti, gPartActivit, GCriteriiDisc1, grdBank, GridCodFisc, gridDisc})
        if (g)
            g->ExpandToGridWidth();
}

void TFrmPart::CaptiiMonede()
{
    // The volumes carry the currency named by the MonedaSitV constant, the credit limits the one
    // with code 0. KI gives 0 without the firm's constants, and then both groups show the same
    // symbol.
    const String v = " (" + GetSimbolMoneda(KI("MonedaSitV")) + ")", lei = " (" + GetSimbolMoneda(0) + ")";
    LVolTranzC->SetCaption("Volumul tranzactiilor - Client" + v);
    LVolTranzF->SetCaption("Volumul tranzactiilor - Furnizor" + v);
    // The credit labels are looked up by component name, so after a rename, or if the component is
    // not a TLabel, the caption silently stays without its currency.
    if (auto *l = dynamic_cast<TLabel *>(FindComponent("LCreditClient")))
        l->SetCaption("Credit acordat la vanzare" + lei);
    if (auto *l = dynamic_cast<TLabel *>(FindComponent("LCreditFurn")))
        l->SetCaption("Credit acordat la cumparare" + lei);
}

void TFrmPart::AfiseazaVolume()
{
    const int64_t p = CodPart();
    // Without a partner, p is 0 and the box shows a zero amount without asking for a volume. The
    // code is narrowed to 32 bits for the call, so it has to fit in that range. A volume of 1234.5
    // appears as 1,234.50 where comma and point are the separators.
    EVolTranzC->SetText(FormatFloat("#,##0.00", p ? GetVolumTranzC(int32_t(p)) : 0.0));
    EVolTranzF->SetText(FormatFloat("#,##0.00", p ? GetVolumTranzF(int32_t(p)) : 0.0));
}

bool TFrmPart::IntervalF3()
{
    if (!DBPart || !DBPart->NPart1_DetailObj)
        return false;
    // Pages 1 and 5 each have their own flag, so hiding the intervals on one does not change the
    // other's. The flag is flipped before ShowHideInterval, which takes no argument. A false
    // result means that nothing was changed.
    if (tabPart->ActivePage() == Tab1)
        Last0Hide = !Last0Hide;
    else if (tabPart->ActivePage() == Tab5)
        Last1Hide = !Last1Hide;
    else
        return false;
    DBPart->NPart1_DetailObj->ShowHideInterval();
    return true;
}

void TFrmPart::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    // IntervalF3 stands last in the condition because it changes the flag: it runs only for F3
    // without Shift, Ctrl or Alt. When it returns false, the key goes on to the base form.
    if (Key == VK_F3 && Shift.Empty() && IntervalF3())
    {
        // Zero marks the key as used, so the focused control does not handle F3 as well.
        Key = 0;
        return;
    }
    TQlvDBEditForm::KeyDown(Key, Shift);
}

void TFrmPart::bIstoricClick()
{
    TEDocPart f(nullptr);
    // The partner has to be set before ShowModal, which returns only when the window closes. With
    // no current partner the form still opens, with code 0.
    f.CodPart = CodPart();
    f.ShowModal();
}

void TFrmPart::SoldClick(bool DoarSediul)
{
    // Zero means that no single location is chosen, which is what the partner's balance passes on.
    // For the location's balance, a missing location row ends the method, so that the whole
    // partner's figures are not given in its place.
    int64_t sediu = 0;
    if (DoarSediul)
    {
        TDataSet *a = DSAgendaSS->DataSet();
        if (!a || !a->Active() || a->IsEmpty())
            return;
        sediu = a->FieldByName("CODAGENDA")->AsLargeInt();
    }
    // Nothing reads these locals after the call, so the card keeps no balance from it.
    double sold = 0, soldComercial = 0;
    int32_t depasite = 0, facturi = 0, zile = 0;
    bool blocare = false;
    // Only the value 1 switches ExcludObligFurnizor on. Without the firm's constants both KI calls
    // give 0, which passes false and a LimitaCredCMD of 0.
    GetDatoriiPartener(tdClient, CodPart(), 0, Date(), sold, soldComercial, depasite, facturi, zile, true, sediu,
                       KI("ExcludObligFurnizor") == 1, int32_t(KI("LimitaCredCMD")), blocare, 0, false);
}
