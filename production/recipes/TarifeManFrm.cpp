// The labour tariff card.
#include "production/recipes/TarifeManFrm.h"
#include "production/recipes/NTarifeManDB.h"
#include "production/recipes/listSelProdCompFrm.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/PanouLunar.h"
#include "production/data/NProdCompDB.h"
#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvClock.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

// Builds the labour tariff card and starts the update of recipe labour values from a tariff. The
// header fields are bound to the form's main source, while the hourly tariff sits in the monthly
// panel and is bound to DSTarife1, which gets its dataset only in DoShow. A record change makes
// the panel follow the new tariff. The update button asks for a recipe selection through
// AlegeRetete and passes it, with the current tariff row's code, to NProdCompDB.
TFrmTarifeMan::TFrmTarifeMan(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmTarifeMan");
    CreateTitleBar();
    SetCaption("Tarife manopera pe ora");
    SetBounds(80, 60, 660, 460);
    TDataSource *m = MainSource();
    auto *sus = CardPanel(this, this, "PSus", 0, 32, 660, 100);
    sus->SetAlign(alTop);
    edDen = CardEdit(this, sus, m, "edDen", "&Denumire ", "DENUMIRE", 10, 8, 320, 90);
    edCod = CardEdit(this, sus, m, "edCod", "&Cod", "CODEXTERN", 10, 36, 120, 90);
    DCMonede = new TCardLookup<TDBMonede>(
        this, "DCMonede", DBMonede, &TDBMonede::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBMonede *x) { return x->ViewMic; }, FindEditFormClass("TFrmMonede"));
    edMoneda = CardLookupButton(this, sus, m, "edMoneda", "Moneda", "CODMONEDA", DCMonede, "CODMONEDA", "DEN_MONEDA",
                                10, 64, 200);
    DSTarife1 = new TDataSource(this);
    DSTarife1->SetName("DSTarife1");
    // The detail object is fetched through a function at the time of use, because TarifeManDB may
    // be absent when the card is built.
    Lunar = std::make_unique<TPanouLunar>(this, this, 640, []
                                          { return TarifeManDB ? TarifeManDB->NTarifeMan1_DetailObj.get() : nullptr; });
    edTarif = CardEdit(this, Lunar->PDetalii, DSTarife1, "edTarif", "&Tarif pe ora", "TARIF", 12, 40, 120, 110);
    BActualizare = CardButton(this, Lunar->PDetalii, "BActualizare", "Actualizeaza valori manopera din retete", 12, 80,
                              300, 28);
    BActualizare->OnClick = [this](TObject *) { BActualizareClick(); };
    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("Navigator");
    Navigator->SetParent(this);
    Navigator->SetAlign(alBottom);
    Navigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Navigator->SetDataSource(m);
    // Kept as a replaceable function so the update doesn't depend on the dialog itself. It returns
    // false on anything but OK and then leaves the three arguments unchanged.
    AlegeRetete = [this](int32_t &Tip, String &Start, String &Stop)
    {
        std::unique_ptr<TFrmListSelProdComp> f(new TFrmListSelProdComp(this));
        if (f->ShowModal() != mrOk)
            return false;
        Tip = f->TipFiltru;
        Start = f->sDataStart;
        Stop = f->sDataStop;
        return true;
    };
    OnRecordChanged = [this](TObject *)
    {
        if (!FInchis)
            Lunar->RecordNou();
    };
}

TFrmTarifeMan::~TFrmTarifeMan()
{
    // Both steps stop a late record change from reaching Lunar while the form is being taken
    // apart.
    FInchis = true;
    OnRecordChanged = nullptr;
}

void TFrmTarifeMan::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    // The panel's interval is toggled first, and the base form still receives the key.
    if (Key == 114)
        Lunar->ArataAscundeInterval();
    TQlvDBEditForm::KeyDown(Key, Shift);
}

void TFrmTarifeMan::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (TarifeManDB)
    {
        // Source and panel get their table before InitPanels sets the panel up.
        DSTarife1->SetDataSet(TarifeManDB->TarifeMan1);
        Lunar->Leaga(TarifeManDB->TarifeMan1);
    }
    Lunar->InitPanels();
    BActualizare->SetVisible(true);
    if (edDen->CanFocus())
        edDen->SetFocus();
}

void TFrmTarifeMan::BActualizareClick()
{
    TDataSet *d = TarifeManDB ? TarifeManDB->TarifeMan1 : nullptr;
    if (!d || !d->Active() || d->IsEmpty())
        return;
    int32_t tip = 0;
    String start, stop;
    // An unset chooser and a cancelled one end alike, before the clock is shown or any value
    // updated.
    if (!AlegeRetete || !AlegeRetete(tip, start, stop))
        return;
    // Hides the clock when the update fails with an error, so it doesn't stay on screen.
    struct TAscunde
    {
        ~TAscunde() { HideClock(); }
    } ascunde;
    ShowClock(nullptr, nullptr, nullptr, "Actualizare valori manopera", this);
    NProdCompDB::UpdateValManDinTarif(d->FieldByName("CodTarif1")->AsLargeInt(), tip, start, stop);
    // Hidden here already so that the clock doesn't run behind the closing message; the guard's
    // second call comes on leaving.
    HideClock();
    qlvdata::ShowMessage("Procedura de actualizare s-a incheiat cu succes !", String(), qlvdata::TMsgDlgKind::Information);
}
