// The discounts of a cash-register summary.
#include "retail/FrmDiscMon.h"

#include "integrations/EvaluareTVA.h"
#include "nomenclatures/CardControls.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTitle.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"

namespace
{
int64_t Constanta(const char *Simbol)
{
    // Without KConst the constant reads as 0.
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}
} // namespace

TFrmDiscMon::TFrmDiscMon(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmDiscMon");
    SetCaption("Discount monetare");
    SetPosition(poMainFormCenter);
    SetClientWidth(420);
    TVAEval = std::make_unique<TEvaluareTVA>();

    DSDiscMon = new TDataSource(this);
    DSDiscMon->SetName("DSDiscMon");
    // The source has no dataset yet; the opener binds one later. The handler then recomputes the
    // VAT for typed amounts as well as for those written by bPreluareClick.
    DSDiscMon->OnDataChange = [this](TObject *, TField *f) { DiscMonDataChange(f); };

    PButoane = CardPanel(this, this, "PButoane", 0, 0, 420, 44);
    PButoane->SetAlign(alBottom);
    bPreluare = CardButton(this, PButoane, "bPreluare", "Centralizare discount#de pe linii", 8, 6, 200, 32);
    bPreluare->OnClick = [this](TObject *) { bPreluareClick(); };
    bInchide = CardButton(this, PButoane, "bInchide", "Inchide", 320, 6, 90, 32);
    bInchide->SetModalResult(mrOk);
    gDiscMon = CardGrid(this, this, DSDiscMon, "gDiscMon",
                        {{"ProcTVA", "%TVA"}, {"DISCOUNT", "Discount cu TVA"}, {"TVADiscount", "TVA discount"}}, 0, 0,
                        420, 200);
    gDiscMon->SetAlign(alClient);
    // The grid's 200 and the button panel's 44; the title bar lies inside the client area, so its
    // height is added to keep the grid at full size.
    int h = 200 + 44;
    if (TitleBar())
        h += TitleBar()->Height();
    SetClientHeight(h);
}

TFrmDiscMon::~TFrmDiscMon() = default;

void TFrmDiscMon::DoShow()
{
    TQlvTitleForm::DoShow();
    if (TQlvDBColumn *c = gDiscMon->GetColumnByFieldName("ProcTVA"))
        c->SetReadOnly(true);
}

double TFrmDiscMon::TVADinDiscount(double Discount, double ProcTVA)
{
    // The discount already contains the VAT, so the rate is taken out of the gross amount: 119 at
    // 19% gives 119 * 0.19 / 1.19 = 19. A rate of 0 gives 0.
    return Discount * (ProcTVA / 100) / (ProcTVA / 100 + 1);
}

void TFrmDiscMon::DiscMonDataChange(TField *Field)
{
    // Reacting to DISCOUNT alone also keeps the write to TVADiscount below from starting the
    // calculation again.
    if (!Field || UpperCase(Field->FieldName()) != "DISCOUNT")
        return;
    TDataSet *d = Field->DataSet();
    d->FieldByName("TVADiscount")->SetAsFloat(TVADinDiscount(Field->AsFloat(), d->FieldByName("ProcTVA")->AsFloat()));
}

void TFrmDiscMon::bPreluareClick()
{
    TDataSet *d = DSDiscMon->DataSet();
    if (!d || !discMonIesiri1)
        return;
    // The rates are loaded before the loop, because EvaluareProcTVA is called on this object for
    // each discounted line.
    TVAEval->InitProcTVA(Constanta("ProcTVAArt315"), Constanta("ProcTVAMed"), Constanta("ProcTVAMin"),
                         Constanta("ProcTVAMax"), Constanta("ProcTVAReg"), Constanta("ProcTVAReg2"));
    // A row still being edited is posted first, so the deletion starts with no pending change.
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
    // Delete makes the following row current, so the loop has no Next.
    for (d->First(); !d->Eof();)
        d->Delete();
    TDataSet *l = discMonIesiri1;
    for (l->First(); !l->Eof(); l->Next())
    {
        const double disc = l->FieldByName("ValDisc")->AsFloat();
        if (disc == 0)
            continue;
        const int64_t p = TVAEval->EvaluareProcTVA(1, 0, l->FieldByName("Valoare")->AsFloat(),
                                                   l->FieldByName("TVA")->AsFloat(),
                                                   int64_t(l->FieldByName("ProcTVA")->AsFloat()));
        // Lines that evaluate to the same rate share one row: discounts of 5 and 3 at 19 end as a
        // single row with 8.
        if (d->Locate("ProcTVA", Variant(static_cast<long long>(p)), {}))
        {
            d->Edit();
            d->FieldByName("DISCOUNT")->SetAsFloat(d->FieldByName("DISCOUNT")->AsFloat() + disc);
        }
        else
        {
            d->Append();
            // The rate goes in before DISCOUNT, because writing DISCOUNT triggers
            // DiscMonDataChange, which reads the rate of this row. In the opposite order the VAT
            // would be computed without it.
            d->FieldByName("ProcTVA")->SetAsFloat(double(p));
            d->FieldByName("DISCOUNT")->SetAsFloat(disc);
        }
        d->Post();
    }
}

void TFrmDiscMon::DoClose(TCloseAction &Action)
{
    TDataSet *d = DSDiscMon->DataSet();
    // Both totals are reset first, so closing without an open dataset or with a read-only grid
    // returns 0 and not the sums of an earlier closing.
    Discount = 0;
    TVADiscount = 0;
    if (d && d->Active() && !gDiscMon->ReadOnly())
    {
        // Posts the amount typed last, so that it enters the totals.
        if (d->State() == dsEdit || d->State() == dsInsert)
            d->Post();
        for (d->First(); !d->Eof();)
        {
            // Rows without a discount are dropped. Only the other branch calls Next, since a Next
            // after Delete would skip a row.
            if (d->FieldByName("DISCOUNT")->AsFloat() == 0)
                d->Delete();
            else
            {
                Discount += d->FieldByName("DISCOUNT")->AsFloat();
                TVADiscount += d->FieldByName("TVADiscount")->AsFloat();
                d->Next();
            }
        }
    }
    TQlvTitleForm::DoClose(Action);
}
