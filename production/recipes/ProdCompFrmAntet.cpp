// The recipe header's change rules.
#include "production/recipes/ProdCompFrm.h"
#include "production/recipes/RetetaLinii.h"

#include "nomenclatures/CRelatieUM.h"
#include "production/data/NProdCompDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

using retete_linii::Cod;
using retete_linii::ParitateArticol;
using retete_linii::Real;
using retete_linii::TRevineLa;

namespace
{
// Skips a column the dataset doesn't have, so each rule below can name its fields without checking
// them first. The dataset must already be in edit or insert state.
void Scrie(TDataSet *d, const char *c, double v)
{
    if (TField *f = d->FindField(c))
        f->SetAsFloat(v);
}

int64_t Constanta(const String &Simbol)
{
    // Yields 0 when there is no data module or no lookup is set on it, so the tests below for 1 or
    // 2 then simply fail.
    return ProdCompDB && ProdCompDB->Constanta ? ProdCompDB->Constanta(Simbol) : 0;
}
} // namespace

bool TFrmProdComp::AreMoneda() const
{
    TDataSet *h = ProdCompDB ? static_cast<TDataSet *>(ProdCompDB->ProdComp) : nullptr;
    return h && Cod(h, "CodMoneda") > 0;
}

// The rate is a multiplier from the currency to the base price: the caller divides by it to get a
// currency value and multiplies to come back.
double TFrmProdComp::Curs() const
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !AreMoneda())
        return 1;
    const int64_t moneda = Cod(m->ProdComp, "CodMoneda");
    // A lookup set on the data module takes precedence; otherwise the rate is the one for today's
    // date.
    const double c = m->Curs ? m->Curs(moneda)
                             : GetCursMoneda(moneda, GetBancaProdV(), FormatDateTime("dd.mm.yyyy", Date()));
    // A missing rate counts as 1, which keeps the divisions in inValuta from dividing by zero.
    return c == 0 ? 1 : c;
}

// Each branch writes only the values directly derived from the changed field. Those writes can
// come back here as changes of their own, so Pret leads to TotPretFix, which leads to ValProfit
// and PretFinal. SkipRelatieUM cuts the chain where two fields derive from each other.
void TFrmProdComp::BaseDSDataChange(TField *Field)
{
    TProdCompDB *m = ProdCompDB;
    if (!Field || SkipRelatieUM || FInchis || !m)
        return;
    TDataSet *h = m->ProdComp;
    const String camp = UpperCase(Field->FieldName());
    const int32_t rel = int32_t(Cod(h, "RelatieUM1"));
    // Outside 1 to 12 the two quantities are not tied to each other, and neither is computed from
    // the other.
    const bool relatie = rel >= 1 && rel <= 12;
    const bool moneda = AreMoneda();
    const auto inValuta = [&](double v) { return moneda ? v / Curs() : v; };
    const auto bcs = [&]
    {
        if (Constanta("BCSISLOTO") == 1)
            m->ActualizeazaBCS();
    };
    if (camp == "CANT" || camp == "D1" || camp == "D2" || camp == "D3")
    {
        if (relatie)
        {
            const double cant = Real(h, "Cant");
            double spec = 0;
            // A quantity of 0 skips the conversion and gives a CantUM1 of 0.
            if (cant != 0)
                spec = GetSpecificCantUM1(Cod(h, "UM"), Cod(h, "UM1"), true, true, rel, Real(h, "D1"),
                                          Real(h, "D2"), Real(h, "D3"), cant, ParitateArticol(Cod(h, "CodObiect")));
            {
                // The flag covers only this write. Without it the CANTUM1 branch would compute
                // Cant back from the rounded value. The block ends before the calls below, which
                // run with the flag restored.
                TRevineLa g(SkipRelatieUM, true);
                Scrie(h, "CantUM1", QlvRoundZecimale(spec, Cod(h, "UM1"), true, NVLKConst(nullptr)));
            }
            if (camp == "CANT")
                m->ActualizareValoriRef();
            bcs();
        }
        else if (camp == "CANT")
            bcs();
    }
    else if (camp == "TIPRETETA")
    {
        ShowForComp();
        if (Cod(h, "TipReteta") == 2)
        {
            // The price is written to the header, which takes writes only in edit or insert state.
            if (h->State() != dsEdit && h->State() != dsInsert)
                h->Edit();
            Scrie(h, "Pret", 0);
        }
    }
    else if (camp == "CANTUM1")
    {
        // The reverse of the CANT branch: Cant follows from CantUM1, with the same guard. Without
        // a relation Cant stays as it is, but the BCS step below still runs.
        if (relatie)
        {
            const double spec = Real(h, "CantUM1");
            double cant = 0;
            if (spec != 0)
                cant = GetSpecificCantUM(Cod(h, "UM"), Cod(h, "UM1"), true, true, rel, Real(h, "D1"),
                                         Real(h, "D2"), Real(h, "D3"), spec, ParitateArticol(Cod(h, "CodObiect")));
            {
                TRevineLa g(SkipRelatieUM, true);
                Scrie(h, "Cant", QlvRoundZecimale(cant, Cod(h, "UM"), true, NVLKConst(nullptr)));
            }
            m->ActualizareValoriRef();
        }
        bcs();
    }
    else if (camp == "PRET" || camp == "COEFINDIRECTE" || camp == "VALAG")
    {
        const double pret = Real(h, "Pret"), coef = Real(h, "CoefIndirecte");
        // With Pret 100, CoefIndirecte 0.2 and ValAG 10, TotPretFix becomes 110.2 and TotPretCoef
        // 120.
        Scrie(h, "TotPretFix", pret + coef + Real(h, "ValAG"));
        Scrie(h, "TotPretCoef", pret * (coef + 1));
        // Raised only after the totals, whose own changes must still be handled. It stops
        // PretValuta from writing Pret back, which would start this branch again.
        TRevineLa g(SkipRelatieUM, true);
        Scrie(h, "PretValuta", inValuta(Real(h, "Pret")));
    }
    else if (camp == "VALREGIE" || camp == "AG" || camp == "VALREGIEMAN")
        Scrie(h, "ValAG", Real(h, "AG") / 100 * (Real(h, "valman") + Real(h, "valregieman")));
    else if (camp == "CODMONEDA")
    {
        // With the currency cleared, inValuta returns its argument, so the currency fields then
        // equal the base ones.
        Scrie(h, "PretValuta", inValuta(Real(h, "Pret")));
        Scrie(h, "TotPretFixV", inValuta(Real(h, "TotPretFix")));
        Scrie(h, "TotPretCoefV", inValuta(Real(h, "TotPretCoef")));
        Scrie(h, "PretFinalV", inValuta(Real(h, "PretFinal")));
        Scrie(h, "ValProfitV", inValuta(Real(h, "ValProfit")));
        // The clone has its own cursor over the same lines, so the user's place in the materials
        // doesn't move. Its filter is lifted so that hidden lines are repriced too.
        TMemTable *c = m->ProdMat->Active() ? m->ProdMat->Clone() : nullptr;
        if (c)
        {
            if (c->Filtered())
                c->SetFiltered(false);
            const char *intrebare = "Actualizez pretul in valuta a materialelor ?``";
            // An empty table asks nothing. Intreaba, when set, answers in place of the dialog.
            const bool da = !c->IsEmpty() &&
                            (Intreaba ? Intreaba(intrebare)
                                      : MultiLangMsgDlg(intrebare, "Confirmare", mtConfirmation, taCenter,
                                                        {mbYes, mbNo}, mbNo, 0) == mrYes);
            if (da)
                for (c->First(); !c->Eof(); c->Next())
                {
                    c->Edit();
                    c->FieldByName("PretV")->SetAsFloat(inValuta(Real(c, "Pret")));
                    c->Post();
                }
        }
    }
    else if (camp == "PRETVALUTA")
        Scrie(h, "Pret", moneda ? Real(h, "PretValuta") * Curs() : Real(h, "PretValuta"));
    else if (camp == "PROFIT")
        Scrie(h, "ValProfit", Real(h, "profit") / 100 * Real(h, "TotPretFix"));
    else if (camp == "VALPROFIT")
    {
        Scrie(h, "ValProfitV", inValuta(Real(h, "ValProfit")));
        // A changed profit value reaches the final price only under this setting, while the
        // TOTPRETFIX branch updates it regardless.
        if (Constanta("TipCoefIndirecte") == 1)
            Scrie(h, "PretFinal", Real(h, "ValProfit") + Real(h, "TotPretFix"));
    }
    else if (camp == "PRETFINAL")
        Scrie(h, "PretFinalV", inValuta(Real(h, "PretFinal")));
    else if (camp == "TOTPRETCOEF")
        Scrie(h, "TotPretCoefV", inValuta(Real(h, "TotPretCoef")));
    else if (camp == "TOTPRETFIX")
    {
        Scrie(h, "TotPretFixV", inValuta(Real(h, "TotPretFix")));
        // ValProfit must be written before PretFinal, which reads it: a profit of 10 on a
        // TotPretFix of 200 gives 20, then 220.
        Scrie(h, "ValProfit", Real(h, "profit") / 100 * Real(h, "TotPretFix"));
        Scrie(h, "PretFinal", Real(h, "ValProfit") + Real(h, "TotPretFix"));
    }
    else if (camp == "TOTALMAT" || camp == "TOTALMAN" || camp == "TOTALREZ")
        Scrie(h, "totalprod", Real(h, "totalmat") + Real(h, "totalman") - Real(h, "totalrez"));
    else if (camp == "DURATAAFIS")
    {
        // With the setting at 2 the displayed duration is multiplied by 60, so 1.5 is stored as
        // 90.
        if (!m->SkipChange)
            Scrie(h, "Durata", Constanta("AfisareDurata") == 2 ? Real(h, "durataafis") * 60 : Real(h, "durataafis"));
    }
}
