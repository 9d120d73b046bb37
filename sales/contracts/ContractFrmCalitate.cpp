// The quality correction thresholds of a contract line: a rule of a quality parameter turned into one threshold per
// step with its price correction and percentage, their deletion and the mark of the rules that have thresholds.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Graphics.h"

#include <cmath>

namespace
{
double Val(TDataSet *d, const char *c)
{
    TField *f = d->FindField(c);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
} // namespace

void TFrmContract::CheckGenerare()
{
    TContractDB *m = Modul();
    TDataSet *r = m->ContractXX, *x = m->ContractX;
    if (!r->Active() || r->IsEmpty())
        return;
    if (r->State() != dsEdit && r->State() != dsInsert)
        r->Edit();
    r->FieldByName("GENERARE")->SetAsInteger(x->Active() && !x->IsEmpty() ? 1 : 0);
    if (r->State() == dsEdit || r->State() == dsInsert)
        r->Post();
}

void TFrmContract::GContrXXEditButtonClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *r = m->ContractXX, *x = m->ContractX;
    if (!r->Active() || r->IsEmpty() || !x->Active())
        return;
    const double v1 = Val(r, "ValStart"), v2 = Val(r, "ValStop"), a = Val(r, "Abatere"), c = Val(r, "Corectie"),
                 p = Val(r, "Proc"), sc = Val(r, "StartCorectie"), sp = Val(r, "StartProc");
    if (v1 == 0 || v2 == 0 || a == 0 || (c == 0 && p == 0))
        return;
    if (r->State() == dsEdit || r->State() == dsInsert)
        r->Post();
    // the thresholds shown are the current rule's
    if (r->AfterScroll)
        r->AfterScroll(r);
    for (x->Last(); !x->IsEmpty(); x->Last())
        x->Delete();
    int j = 0, k = 0;
    auto prag = [&](double valMin)
    {
        x->Append();
        x->FieldByName("ValMin")->SetAsFloat(valMin);
        if (valMin >= sc)
            x->FieldByName("CorectiePU")->SetAsFloat(++j * c);
        if (valMin >= sp)
            x->FieldByName("ProcPU")->SetAsFloat(++k * p);
        x->Post();
    };
    // the number of steps rounded to the nearest whole, halves to the even one
    if (v2 > v1)
    {
        const int n = int(std::nearbyint((v2 - v1) / a));
        for (int i = 0; i <= n; ++i)
            prag(QlvRound(v1 + i * a, 6));
    }
    else
    {
        const int n = int(std::nearbyint((v1 - v2) / a));
        for (int i = n; i >= 0; --i)
            prag(QlvRound(v2 + i * a, 6));
    }
    CheckGenerare();
}

void TFrmContract::BDelAllClick(TObject *)
{
    TDataSet *x = Modul()->ContractX;
    if (!x->Active())
        return;
    if (x->State() == dsEdit || x->State() == dsInsert)
        x->Post();
    while (!x->IsEmpty())
        x->Delete();
    CheckGenerare();
}

TColor TFrmContract::CuloareRegulaCalitate(TDataSet *Regula)
{
    // a rule with thresholds stands out
    return Regula && Regula->Active() && !Regula->IsEmpty() && Val(Regula, "GENERARE") == 1 ? TColor(RGB(96, 163, 185))
                                                                                          : clNone;
}

// ---- the term columns and the lines' colours

void TFrmContract::RefaDimColTermen()
{
    TQlvDBColumn *proc = Col(GTermen, "ProcValDoc"), *disc = Col(GTermen, "Discount"),
                 *val = Col(GTermen, "ValDiscount");
    // a third for the percentage, the rest for the value
    if (proc && proc->Visible())
    {
        vSizeTPj = int(std::lround(proc->Width() / 3.0));
        vSizeTVal = proc->Width() - vSizeTPj;
        return;
    }
    if (!disc || !val)
        return;
    const int w = disc->Width() + val->Width();
    vSizeTPj = int(std::lround(w / 3.0));
    vSizeTVal = w - vSizeTPj;
    disc->SetWidth(vSizeTPj);
    val->SetWidth(vSizeTVal);
}

TColor TFrmContract::CuloareLinie(int64_t IndexLocal)
{
    // every row of one contract line shares its colour
    const int64_t i = IndexLocal % CuloriCmdLen;
    return CuloriCmd[i < 0 ? i + CuloriCmdLen : i];
}
