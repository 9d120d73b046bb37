// The OSS VAT rate's edit form.
#include "documents/sales-commands/TVAServFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "documents/sales-commands/NTVAServDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/ATableView.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NContFrm.h"
#include "nomenclatures/NLocalitDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Returns a default TAnLuna when the working-period object does not exist, so callers can read
// Luna and An without a null test.
TAnLuna Lucru()
{
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna();
}
} // namespace

// Builds the whole form in code. The order counts: DCTari and DCCont are passed by value to the
// lookup helper, so they must be created before BTara, BCont and contTVALkp, which would otherwise
// get a null source.
TFrmTVAServ::TFrmTVAServ(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmTVAServ");
    CreateTitleBar();
    SetCaption("TVA regim special - OSS");
    SetClientSize(620, 420);
    BaseDS = MainSource();
    // Both data sources accept a missing data module: the form is then built with no data behind
    // it, and the handlers below test DBTVAServ again before they use it.
    BaseDS->SetDataSet(DBTVAServ ? DBTVAServ->TVAServ : nullptr);
    BaseDS->OnDataChange = [this](TObject *, TField *f) { BaseDSDataChange(f); };
    DSTVAServ1 = new TDataSource(this);
    DSTVAServ1->SetDataSet(DBTVAServ ? DBTVAServ->TVAServ1 : nullptr);
    DSTVAServ1->OnDataChange = [this](TObject *, TField *) { DSTVAServ1RecordChanged(); };

    auto camp = [this](const char *Nume, const char *Titlu, const char *Field, int T)
    {
        auto *l = new TLabel(this);
        l->SetParent(this);
        l->SetCaption(Titlu);
        l->SetBounds(8, T, 120, 18);
        auto *e = new TQlvDBActiveEdit(this);
        e->SetName(Nume);
        e->SetParent(this);
        e->SetBounds(130, T, 300, 22);
        e->SetDataSource(BaseDS);
        e->SetDataField(Field);
        return e;
    };
    denumire = camp("denumire", "Denumire", "DENUMIRE", 40);
    procent = camp("procent", "Cota TVA", "PROCENT", 68);
    tipcota = new TQlvDBActiveRadioGroup(this);
    tipcota->SetName("tipcota");
    tipcota->SetParent(this);
    tipcota->SetCaption("Tip cota TVA");
    tipcota->SetBounds(440, 40, 160, 60);
    tipcota->Items()->Add("standard");
    tipcota->Items()->Add("redus");
    // Values pair with Items by position, so "standard" stores 0 in TIPCOTA and "redus" stores 1.
    // Adding or moving an entry means changing both lists in the same way.
    tipcota->Values()->Add("0");
    tipcota->Values()->Add("1");
    tipcota->SetDataSource(BaseDS);
    tipcota->SetDataField("TIPCOTA");

    DCTari = new TCardLookup<TDBTari>(
        this, "DCTari", DBTari, &TDBTari::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBTari *m) { return m->ViewMic; }, [](TComponent *o) -> TComponent * { return new TFrmTari(o); });
    // The local pointer keeps the concrete lookup type, which is needed to set DupaConectare; the
    // member DCCont holds the same object through its base type.
    auto *cont = new TCardLookup<TDBNCont>(
        this, "DCCont", DBNCont, &TDBNCont::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBNCont *m) { return m->ViewMic; }, [](TComponent *o) -> TComponent * { return new TFrmNCont(o); });
    // The validator is made on the first run of this callback, from the data set handed over then.
    // Later runs keep the existing one.
    cont->DupaConectare = [this](TDataSet *v)
    {
        if (!ValidareCont)
            ValidareCont = std::make_unique<TValidareCont>(v);
    };
    DCCont = cont;
    // One field name serves both as the bound field and as the key in the source, so the column
    // must have the same name on both sides, as CODTARA has for the countries.
    auto lookup = [this](const char *Nume, const char *Titlu, TDataSource *DS, const char *Field,
                         TQlvDBDataConnection *Sursa, const char *Afisat, int T)
    {
        auto *b = new TQlvDBLookup(this);
        b->SetName(Nume);
        b->SetParent(this);
        b->SetCaption(Titlu);
        b->SetBounds(8, T, 300, 24);
        b->SetDataSource(DS);
        b->SetDataField(Field);
        b->SetLookupSource(Sursa);
        b->SetLookupField(Field);
        b->SetLookupDisplay(Afisat);
        return b;
    };
    BTara = lookup("BTara", "Tara din UE", BaseDS, "CODTARA", DCTari, "DEN_TARA", 100);
    BCont = lookup("BCont", "", BaseDS, "CODCONT", DCCont, "SIMBOL", 100);
    // BCont has the same bounds as BTara and would overlap it if shown. It binds CODCONT of the
    // rate itself, while contTVALkp binds CODCONT of the interval.
    BCont->SetVisible(false);
    BMaketa = intrarifrm::Buton(this, this, "BMaketa", "Analiti&c", 520, 110, 80);

    auto *titlu = new TLabel(this);
    titlu->SetParent(this);
    titlu->SetCaption("Intervale de valabilitate a descrierii");
    titlu->SetBounds(8, 140, 300, 18);
    BViewInterval = intrarifrm::Buton(this, this, "BViewInterval", "&Detalii", 320, 136, 80);
    btAddAtrib = intrarifrm::Buton(this, this, "btAddAtrib", "+", 410, 136, 26);
    btDelAtrib = intrarifrm::Buton(this, this, "btDelAtrib", "-", 440, 136, 26);
    grdAtrObj = iesirifrm::Grila(this, this, "grdAtrObj", DSTVAServ1, alNone);
    grdAtrObj->SetBounds(8, 164, 460, 140);
    iesirifrm::Coloane(grdAtrObj,
                       {{"LunaStart", "Interval ="}, {"AnStart", "De la:"}, {"LunaSfarsit", "Pana la"}, {"AnSfarsit", ":"}});
    LPerioada = new TLabel(this);
    LPerioada->SetName("LPerioada");
    LPerioada->SetParent(this);
    LPerioada->SetBounds(8, 310, 400, 18);
    contTVALkp = lookup("contTVALkp", "Cont colectare TVA", DSTVAServ1, "CODCONT", DCCont, "SIMBOL", 334);

    Nav = new TQlvDBDefNavigatorToolbar(this);
    Nav->SetName("QlvDBDefNavigatorToolbar1");
    Nav->SetParent(this);
    Nav->SetBounds(8, 366, 600, 50);
    Nav->SetDataSource(BaseDS);
    Nav->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { QlvDBDefNavigatorToolbar1AfterOperation(op); };

    btAddAtrib->OnClick = [this](TObject *) { btAddAtribClick(); };
    btDelAtrib->OnClick = [this](TObject *) { btDelAtribClick(); };
    BViewInterval->OnClick = [this](TObject *) { BViewIntervalClick(); };
    BMaketa->OnClick = [this](TObject *) { BMaketaClick(); };
    // The data module calls back into this form to check an account. The lambda holds this, so it
    // must not outlive the form; the destructor clears it.
    if (DBTVAServ)
        DBTVAServ->ContValid = [this](int64_t c) { return ContValid(c); };
}

TFrmTVAServ::~TFrmTVAServ()
{
    // Without this reset the module would keep a callback to a destroyed form and call into freed
    // memory at its next account check.
    if (DBTVAServ)
        DBTVAServ->ContValid = nullptr;
}

void TFrmTVAServ::DoShow()
{
    TQlvDBEditForm::DoShow();
    // Fills the interval label at once, so that it does not depend on a record change arriving
    // after the form is shown.
    DSTVAServ1RecordChanged();
}

// Covers adding, deleting and the account choice. The details button is left out, so the intervals
// can still be viewed while editing is blocked.
void TFrmTVAServ::DisableEnablePeriod(bool Enabled)
{
    btAddAtrib->SetEnabled(Enabled);
    btDelAtrib->SetEnabled(Enabled);
    contTVALkp->SetEnabled(Enabled);
}

void TFrmTVAServ::QlvDBDefNavigatorToolbar1AfterOperation(TQlvDBNavigatorOperation)
{
    const TAnLuna l = Lucru();
    // Quarters start in months 1, 4, 7 and 10. With working month 5 the interval controls are
    // disabled here; with month 4 this test leaves them in the state they had. The account lookup
    // may be enabled again just below, so that exception has to come after this test.
    if (l.Luna != 1 && l.Luna != 4 && l.Luna != 7 && l.Luna != 10)
        DisableEnablePeriod(false);
    // the firm's first month may still set its accounts
    if (g_AnLuna && l.An == g_AnLuna->Initial().An && l.Luna == g_AnLuna->Initial().Luna)
        contTVALkp->SetEnabled(true);
}

// The three interval buttons hand their work to TVA_DetailObj; when the module or that object is
// missing, a click does nothing.
void TFrmTVAServ::btAddAtribClick()
{
    if (DBTVAServ && DBTVAServ->TVA_DetailObj)
        DBTVAServ->TVA_DetailObj->AddNewRecord();
}

void TFrmTVAServ::btDelAtribClick()
{
    if (DBTVAServ && DBTVAServ->TVA_DetailObj)
        DBTVAServ->TVA_DetailObj->DeleteRecord();
}

void TFrmTVAServ::BViewIntervalClick()
{
    if (DBTVAServ && DBTVAServ->TVA_DetailObj)
        DBTVAServ->TVA_DetailObj->ShowHideInterval();
}

void TFrmTVAServ::BMaketaClick()
{
    ViewModuleTables(DBTVAServ);
}

// Runs on each data change of the interval source and from DoShow. If the detail object is
// missing, the label keeps its former text.
void TFrmTVAServ::DSTVAServ1RecordChanged()
{
    if (DBTVAServ && DBTVAServ->TVA_DetailObj)
        LPerioada->SetCaption(DBTVAServ->TVA_DetailObj->LabelInterval());
}

void TFrmTVAServ::BaseDSDataChange(TField *Field)
{
    // A null Field means that no single field changed, for example after a move to another record,
    // and is ignored. The name is compared in upper case, so the spelling in the data set does not
    // matter.
    if (!Field || UpperCase(Field->FieldName()) != "CODCONT" || !DBTVAServ)
        return;
    TDataSet *m = DBTVAServ->TVAServ;
    // Keeps the displayed symbol in step with the account code. If this write raises another
    // change event, the name test above ends it, so the handler does not loop.
    if (TField *s = m->FindField("Simbol"))
        s->SetAsString(GetDenumire(Field->AsLargeInt(), "CODCONT", "SIMBOL", "NCONT"));
}

void TFrmTVAServ::DCContConnect()
{
    DCCont->EnsureConnected();
}

// Reached through the callback set in the constructor. The lookup is connected first because its
// data set is only asked for afterwards; with no data set the account counts as invalid. The
// search moves the cursor of the data set that the account lookups share.
bool TFrmTVAServ::ContValid(int64_t CodCont)
{
    DCContConnect();
    TDataSet *v = DCCont->DataSet();
    if (!v)
        return false;
    if (!v->Active())
        v->Open();
    // The order matters: Locate places the cursor on the account before Activ is read, and
    // FindField tests that the column exists before FieldByName, which raises an error for a
    // missing one. An unknown account, or one with Activ at 0, gives false.
    return v->Locate("CodCont", Variant(static_cast<long long>(CodCont))) && v->FindField("Activ") &&
           v->FieldByName("Activ")->AsInteger() > 0;
}
