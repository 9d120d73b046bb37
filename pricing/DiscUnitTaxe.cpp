// The customs taxes engine: charge lines on the group above them and transport spread as surcharges.
#include "pricing/DiscUnit.h"

#include "nomenclatures/NContDB.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "tools/QlvToolsStari.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Graphics.h"

namespace
{
// Passes over FClone must start from posted values, so a row still being edited is written first.
void PostDacaEditat(TDataSet *d)
{
    if (d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

// SelectTipDiscount relies on this order: 0 is duty (X), 1 excise (A), 2 commission (C).
const char *const kDenumiri[3] = {"Taxa vamala", "Accize in vama", "Comision vamal"};
} // namespace

TTaxeAccizeObj::TTaxeAccizeObj(TDataSource *aSursa, TDataChange DataChangeEvent)
    : TDiscountObj(aSursa, std::move(DataChangeEvent))
{
    // the base read its own discount account; charge lines never use it
    FContDiscount = 0;
    // A call made by the base constructor cannot reach this class's version, so the accounts are
    // read here.
    TTaxeAccizeObj::InitConstante();
}

// An empty or non-numeric constant gives account 0, which SelectTipDiscount passes on with an
// empty symbol.
void TTaxeAccizeObj::InitConstante()
{
    const TAnLuna l = fg_AnLuna_Lucru();
    auto cont = [&](const char *simbol) { return StrToIntDef(GetValConstanta(simbol, l.An, l.Luna).trimmed(), 0); };
    FContTaxaVama = cont("CTaxaVama");
    FContComisionVama = cont("CComisionVama");
    FContAccizeVama = cont("CAccizeVama");
}

void TTaxeAccizeObj::SetDenDiscount()
{
    TField *den = T(fld_DenDiscount);
    TField *tip = T(fld_TipLinie);
    if (!den || !tip)
        return;
    const String t = tip->AsString();
    String s;
    if (t == "A")
        s = "Accize";
    else if (t == "C")
        s = "Comision vamal";
    else if (t == "X")
        s = "Taxa vamala";
    else
        return;
    // The table goes into edit only after the type is recognised, so lines of other types stay
    // untouched.
    TryToEdit(FTable);
    den->SetAsString(s);
}

// Writes the chosen kind through SetLinieDiscount, then opens a panel on the quantity field, which
// holds the percent on a charge line. Returns false, with nothing written, when the dialog gives
// no valid index.
bool TTaxeAccizeObj::SelectTipDiscount(TControl *AlignControl, TValidareCont *, bool Adaugare, int)
{
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption("Taxe/Accize/Comisioane");
    dlg.SetSorted(false);
    dlg.GridFont()->SetStyle({fsBold});
    for (const char *d : kDenumiri)
        dlg.Add(d, nullptr);
    int sel = 0;
    if (!Adaugare && T(fld_TipLinie))
    {
        const String t = T(fld_TipLinie)->AsString();
        sel = t == "A" ? 1 : t == "C" ? 2 : 0;
    }
    dlg.SetSelectedIndex(sel);
    const int tip = dlg.Execute(AlignControl);
    if (tip < 0 || tip > 2)
        return false;
    const QChar kind = DiscTipuri[tip + 2];
    int32_t cont = kind == 'X' ? FContTaxaVama : kind == 'A' ? FContAccizeVama : FContComisionVama;
    // An edited line keeps the account it already has, even if another kind is picked; the
    // configured one serves new lines and lines with account 0.
    if (!Adaugare && T(fld_Cont) && T(fld_Cont)->AsInteger() != 0)
        cont = T(fld_Cont)->AsInteger();
    const String simbol = cont != 0 ? GetSimbolCont(cont) : String();
    SetLinieDiscount(String(kind), cont, simbol, Adaugare, 0);
    if (fld_Cant >= 0)
        TQlvDataPanelFrm::Execute(nullptr, FSursa, FTable->Fields(fld_Cant)->FieldName(), String(kDenumiri[tip]) + "|%",
                                  nullptr, -1, -1, kDenumiri[tip], nullptr, false, false, false, kDenumiri[tip],
                                  nullptr, true);
    return true;
}

double TTaxeAccizeObj::ValoareArticol() const
{
    return CV(fld_Cant) * CV(fld_PretOrig) * GetUnitar(CV(fld_AdDim));
}

// Weight of a line when transport is split by mass or volume. Every type but tDistribMasa reads
// the volume column, so callers rule out tDistribValoric first.
double TTaxeAccizeObj::ValoareCheie() const
{
    const int32_t col = FTipDistribuire == tDistribMasa ? fld_Masa : fld_Volum;
    // without a conversion column every line is in its main unit
    const double paritate = fld_Paritate >= 0 ? CV(fld_Paritate) : 1.0;
    return CV(col) * CV(fld_Cant) * paritate;
}

void TTaxeAccizeObj::DistribTranspAsigVal()
{
    const double total = FValTransport + FValAsigurare;
    if (QlvRound(total, 4) != 0)
    {
        if (QlvRound(FValDoc, 4) == 0)
            return;
        PostDacaEditat(FTable);
        double k = 0;
        const int n = FClone->RecordCount();
        if (FTipDistribuire != tDistribValoric)
        {
            // The keys are all checked before the first surcharge is written, so a missing mass or
            // volume aborts with the old surcharges intact.
            for (int i = 1; i <= n; ++i)
            {
                FClone->SetRecNo(i);
                if (CloneLinieDiscount())
                    continue;
                const double v = ValoareCheie();
                if (v == 0)
                {
                    MultiLangMsgDlg(
                        Format("Atentie ! ## Sunt articole la care nu s-a introdus %s !!!",
                               {String(FTipDistribuire == tDistribMasa ? "@20 ~masa~ @11 " : "@20 ~volumul~ @11")}),
                        "Atentie", mtWarning, taCenter, {mbOK}, mbOK, 0);
                    Abort();
                }
                k += v;
            }
        }
        const double p = total * 100 / FValDoc, q = FValAsigurare * 100 / FValDoc;
        FForceCalculDiscount = true;
        for (int i = n; i >= 1; --i)
        {
            FClone->SetRecNo(i);
            if (CloneLinieDiscount() || !C(fld_AdDim))
                continue;
            double adDim = p;
            if (FTipDistribuire != tDistribValoric)
            {
                const double cota = QlvRound(k, 5) != 0 ? ValoareCheie() / k : 0;
                const double baza = CV(fld_PretOrig) * CV(fld_Cant);
                // Insurance follows value whatever the split; only transport follows the key. A
                // line worth nothing gets 0, as no percent of it could carry a share.
                adDim = QlvRound(baza, 4) != 0 ? q + cota * 100 * FValTransport / baza : 0;
            }
            TryToEdit(FClone);
            C(fld_AdDim)->SetAsFloat(adDim);
            FClone->Post();
        }
        return;
    }
    if (FAdDimRecords && FAdDimRecords->RecordCount() > 0 && C(fld_AdDim))
    {
        FForceCalculDiscount = true;
        PostDacaEditat(FTable);
        for (int i = 1; i <= FClone->RecordCount(); ++i)
        {
            FClone->SetRecNo(i);
            TryToEdit(FClone);
            C(fld_AdDim)->SetAsFloat(0);
            FClone->Post();
        }
    }
}

// Computes charge lines group by group, a group being articles followed by their charges. Duty and
// commission take their percent of the articles alone (g), excise of the articles plus the charges
// already passed (e). With articles of 1000, duty 10 gives 100, commission 0.5 gives 5 and excise
// 20 gives 20% of 1105, that is 221.
void TTaxeAccizeObj::ModificaValoriLiniiDisc()
{
    PostDacaEditat(FTable);
    const int n = FClone->RecordCount();
    int i = 1;
    while (i <= n)
    {
        double g = 0, e = 0, gv = 0, ev = 0;
        for (; i <= n; ++i)
        {
            FClone->SetRecNo(i);
            if (CloneLinieDiscount())
                break;
            const double v = ValoareArticol();
            g += v;
            e += v;
            gv += CV(fld_TVA);
            ev += CV(fld_TVA);
        }
        for (; i <= n; ++i)
        {
            FClone->SetRecNo(i);
            if (!CloneLinieDiscount())
                break;
            PozitioneazaTabela();
            const String tip = CloneTip();
            // G and T lines keep their values and do not enter the excise base.
            if (tip == "G" || tip == "T")
                continue;
            const double f = CV(fld_Cant) / 100;
            const bool acciza = tip == "A";
            if (C(fld_Valoare))
            {
                TryToEdit(FClone);
                C(fld_Valoare)->SetAsFloat((acciza ? e : g) * f);
                FClone->Post();
                PozitioneazaTabela();
                DoDataChange(fld_Valoare);
                TryToPost(FTable);
            }
            if (C(fld_TVA))
            {
                TryToEdit(FClone);
                C(fld_TVA)->SetAsFloat(FTaxeIncluse ? 0 : (acciza ? ev : gv) * f);
                FClone->Post();
                PozitioneazaTabela();
                DoDataChange(fld_TVA);
                TryToPost(FTable);
            }
            // The clone is put back on line i before its new values are added to the excise base,
            // in case the notifications moved it.
            FClone->SetRecNo(i);
            e += CV(fld_Valoare);
            ev += CV(fld_TVA);
        }
    }
}

// Walks upwards, because the charges that set a price stand below the articles. The factor c
// matches ModificaValoriLiniiDisc: duty 10, commission 0.5 and excise 20 take it from 1 to 1.1,
// 1.105 and 1.326.
void TTaxeAccizeObj::ModificaPreturi()
{
    PostDacaEditat(FTable);
    int i = FClone->RecordCount();
    while (i >= 1)
    {
        double c = 1;
        FClone->SetRecNo(i);
        if (CloneLinieDiscount())
        {
            int j = i;
            while (j >= 1 && (FClone->SetRecNo(j), CloneLinieDiscount()))
                --j;
            // charge lines at the top of the document act on nothing
            if (j < 1)
                break;
            // The run is read top to bottom because excise multiplies what the charges above it
            // have built up.
            for (int k = j + 1; k <= i; ++k)
            {
                FClone->SetRecNo(k);
                const double p = CV(fld_Cant) / 100;
                if (CloneTip() == "A")
                    c *= 1 + p;
                else
                    c += p;
            }
            i = j;
        }
        for (; i >= 1; --i)
        {
            FClone->SetRecNo(i);
            if (CloneLinieDiscount())
                break;
            const double pret = (FTaxeIncluse ? c : 1.0) * CV(fld_PretOrig) * GetUnitar(CV(fld_AdDim));
            // Only a changed price is written, which spares needless posts and notifications.
            if (C(fld_PU) && CV(fld_PU) != pret)
            {
                TryToEdit(FClone);
                C(fld_PU)->SetAsFloat(pret);
                FClone->Post();
                NotificaPret();
            }
        }
    }
}

// Sums the lines above the current one, which is itself left out. From excise on row 7, with duty
// on 6, articles on 4 and 5 and another charge on 3, the sum covers rows 4 to 6. On an article
// line it starts at row 1.
double TTaxeAccizeObj::ValGrup(bool CuLiniiTaxe)
{
    PostDacaEditat(FTable);
    const int cur = FTable->RecNo();
    if (cur < 1)
        return 0;
    FClone->SetRecNo(cur);
    int start = 1;
    if (CloneLinieDiscount())
    {
        int j = cur;
        while (j >= 1 && (FClone->SetRecNo(j), CloneLinieDiscount()))
            --j;
        while (j >= 1 && (FClone->SetRecNo(j), !CloneLinieDiscount()))
            --j;
        start = j + 1;
    }
    double total = 0;
    for (int j = start; j < cur; ++j)
    {
        FClone->SetRecNo(j);
        if (!CloneLinieDiscount())
            total += ValoareArticol();
        else if (CuLiniiTaxe)
            total += CV(fld_Valoare);
    }
    // The walk moved the clone, so it goes back to the current row.
    FClone->SetRecNo(cur);
    return total;
}

// Base for duty and commission: articles only, like g in ModificaValoriLiniiDisc.
double TTaxeAccizeObj::GetValTotGrup()
{
    return ValGrup(false);
}

// Base for excise: the charges between the articles and the current line count too.
double TTaxeAccizeObj::GetValTotGrupPtrAccize()
{
    return ValGrup(true);
}
