// The voucher card.
#include "pricing/VoucherFrm.h"

#include "lists/ListUtils.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "pricing/NVoucherDB.h"
#include "sales/offers/ListOferta.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvDBAlphaKeys.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"

namespace
{
// Shows one voucher with its partner, currency, store, dates and amounts, above a read-only grid
// fed from VoucherDB->Voucher1. The constructor builds the controls, and DoShow binds the grid
// and, for a voucher being added, copies in the values its creator left in VoucherDB. Those values
// must therefore be set before the form is shown. The date buttons open a key pad on their field,
// and printing asks for a list version first.
TConnection *Conexiune()
{
    return Qlv32_MainSQLConnection;
}

// Accepts null, and is true for both editing and inserting.
bool InEditare(TDataSet *d)
{
    return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert);
}
} // namespace

TFrmVoucher::TFrmVoucher(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmVoucher");
    SetCaption("Voucher");
    SetBounds(80, 60, 620, 480);
    TDataSource *m = MainSource();
    DCPart = new TCardLookup<TDBPart>(this, "DCPart", DBPart, &TDBPart::Make, Conexiune,
                                      [](TDBPart *x) { return x->ViewMic; });
    // Of the three lookups, this is the only one given a function that creates an edit form.
    DCMonede = new TCardLookup<TDBMonede>(
        this, "DCMonede", DBMonede, &TDBMonede::Make, Conexiune, [](TDBMonede *x) { return x->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmMonede(o); });
    DCGest = new TCardLookup<TDBGest>(this, "DCGest", DBGest, &TDBGest::Make, Conexiune,
                                      [](TDBGest *x) { return x->ViewMic; });
    dblkPart = CardLookupButton(this, this, m, "dblkPart", "Partener", "CODPARTENER", DCPart, "CODPART", "DEN_PART", 12,
                                12, 560);
    edObs = CardEdit(this, this, m, "edObs", "Identificator", "OBS", 12, 42, 300);
    edDataStart = CardEdit(this, this, m, "edDataStart", "Data start", "DATASTART", 12, 72, 120);
    edDataStop = CardEdit(this, this, m, "edDataStop", "Data stop", "DATASTOP", 12, 102, 120);
    BDatastart = new TQlvGlassButton(this);
    BDatastop = new TQlvGlassButton(this);
    // Starts on the row of the start date and moves 30 down for the stop date, so the buttons sit
    // at 72 and 102, level with their edits.
    int t = 72;
    for (TQlvGlassButton *b : {BDatastart, BDatastop})
    {
        b->SetParent(this);
        b->SetCaption("...");
        b->SetBounds(250, t, 28, 22);
        t += 30;
    }
    BDatastart->SetName("BDatastart");
    BDatastop->SetName("BDatastop");
    BDatastart->OnClick = [this](TObject *) { BDatastartClick(); };
    BDatastop->OnClick = [this](TObject *) { BDatastopClick(); };
    dblkMoneda = CardLookupButton(this, this, m, "dblkMoneda", "Moneda", "MONEDA", DCMonede, "CODMONEDA", "SIMBOL", 12,
                                  132, 300);
    dblkGest =
        CardLookupButton(this, this, m, "dblkGest", "Gestiune", "CODGEST", DCGest, "CODGEST", "DEN_GEST", 12, 162, 560);
    edValoare = CardEdit(this, this, m, "edValoare", "Valoare", "VALOARE", 12, 192, 120);
    edRest = CardEdit(this, this, m, "edRest", "Rest", "REST", 300, 192, 120);
    // Has no data set yet; QlvDBEditFormShow assigns it each time the form is shown.
    DSVoucher1 = new TDataSource(this);
    GUtilizari = new TQlvDBGrid(this);
    GUtilizari->SetName("GUtilizari");
    GUtilizari->SetParent(this);
    GUtilizari->SetBounds(12, 226, 580, 200);
    GUtilizari->SetDataSource(DSVoucher1);
    GUtilizari->SetReadOnly(true);
    BPrint = new TQlvGlassButton(this);
    BPrint->SetName("BPrint");
    BPrint->SetParent(this);
    BPrint->SetCaption("&Tiparire");
    BPrint->SetBounds(480, 436, 110, 28);
    BPrint->OnClick = [this](TObject *) { BPrintClick(); };
}

// The version is asked for only when there is a voucher to print, and a refusal there ends the
// method. The first field of VOUCHER identifies the voucher to the list.
void TFrmVoucher::BPrintClick()
{
    TDataSet *v = VoucherDB ? VoucherDB->VOUCHER : nullptr;
    if (!v || !v->Active() || v->IsEmpty() || !CereVerLista(420, BPrint, true, "Versiuni posibile", false))
        return;
    TListVoucherRAC l(v->Fields(0)->AsLargeInt(), BPrint, 420);
    l.DoListare("Voucher");
}

void TFrmVoucher::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvDBEditFormShow();
}

// Fills in a new voucher, remembers its value and spreads the grid columns. Without VoucherDB it
// does nothing.
void TFrmVoucher::QlvDBEditFormShow()
{
    TVoucherDB *db = VoucherDB;
    if (!db)
        return;
    DSVoucher1->SetDataSet(db->Voucher1);
    TDataSet *v = db->VOUCHER;
    // a voucher being added: inserted here, or the blank row the package made
    if (v->Active() && (v->State() == dsInsert || (InEditare(v) && v->Fields(0)->AsLargeInt() <= 0)))
    {
        v->FieldByName("CODPARTENER")->SetAsLargeInt(db->CodPart);
        v->FieldByName("CODCOMANDA")->SetAsLargeInt(db->CodCmd);
        v->FieldByName("CODIES")->SetAsLargeInt(db->CodIes);
        v->FieldByName("MONEDA")->SetAsLargeInt(db->Moneda);
        v->FieldByName("CODGEST")->SetAsLargeInt(db->CodGest);
        v->FieldByName("OBS")->SetAsString(db->Obs);
        v->FieldByName("VALOARE")->SetAsFloat(db->Valoare);
        // The remainder starts equal to the full value, so a voucher of 100 begins with 100 left.
        v->FieldByName("REST")->SetAsFloat(db->Valoare);
        // the empty date of the creator ("30.12.1899") leaves both dates empty
        if (db->DataStart.Value() == 0)
        {
            v->FieldByName("DATASTART")->Clear();
            v->FieldByName("DATASTOP")->Clear();
        }
        else
        {
            v->FieldByName("DATASTART")->SetAsDateTime(db->DataStart);
            // Date values count days, so adding ZileVoucher() moves the stop that many days on:
            // start 45000 with 30 days gives 45030.
            v->FieldByName("DATASTOP")->SetAsDateTime(TDateTime(db->DataStart.Value() + ZileVoucher()));
        }
    }
    // Read after the defaults are filled in, so for a new voucher it already holds the creator's
    // value.
    OldVal = v->Active() ? v->FieldByName("VALOARE")->AsFloat() : 0;
    // Also keeps the division below from dividing by zero when the grid has no columns.
    if (GUtilizari->Columns()->Count() > 0)
    {
        // Equal shares of the width less 40: at 580 wide, four columns get 135 each. Integer
        // division drops any remainder.
        const int w = (GUtilizari->Width() - 40) / GUtilizari->Columns()->Count();
        for (int i = 0; i < GUtilizari->Columns()->Count(); ++i)
            GUtilizari->Columns()->Items(i)->SetWidth(w);
    }
}

// Changes only the start date; a stop date left earlier than it is corrected when the stop button
// is pressed.
void TFrmVoucher::BDatastartClick()
{
    String text;
    TFrmDBAlphaKeys::ExecuteDB(false, 0, edDataStart, nullptr, MainSource(), "DATASTART", text, this, false,
                               "dd.mm.yyyy");
}

// While the voucher is being edited, proposes a stop date before the key pad opens, so the pad
// starts from a usable value.
void TFrmVoucher::BDatastopClick()
{
    TDataSet *v = VoucherDB ? VoucherDB->VOUCHER : nullptr;
    if (v && InEditare(v))
    {
        TField *start = v->FieldByName("DATASTART"), *stop = v->FieldByName("DATASTOP");
        // Replaces the stop only if it is empty or before the start: with start 45010, a stop of
        // 45000 is recalculated, while one of 45010 is kept. Without a start date there is nothing
        // to count from.
        if (!start->IsNull() && (stop->IsNull() || stop->AsDateTime().Value() < start->AsDateTime().Value()))
            stop->SetAsDateTime(TDateTime(start->AsDateTime().Value() + ZileVoucher()));
    }
    String text;
    TFrmDBAlphaKeys::ExecuteDB(false, 0, edDataStop, nullptr, MainSource(), "DATASTOP", text, this, false,
                               "dd.mm.yyyy");
}
