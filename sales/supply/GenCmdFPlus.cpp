// The "+" of the supplier lines: one supplier line for the current article line, chosen through the article's
// supply-source analysis or from the partners, its quantity the rest still to order rounded to the supplier's
// optimal quantity and unit parity.
#include "sales/supply/GenCmdF.h"
#include "sales/supply/AnalizaOfStocFrm.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"

#include <cmath>
#include <memory>

namespace
{
// A missing data set, a missing field and a null value all come back as 0, so callers can't tell
// them from a stored zero. The tests against 0 further down rely on this.
double Real(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Same rule as Real for codes: 0 stands for no data set, no field or null, which is why callers
// test a code with "< 1" or against one exact value.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// A target field that doesn't exist is skipped without notice, so a misspelt name here loses the
// value silently. The data set itself must not be null.
void Pune(TDataSet *d, const char *Camp, const Variant &V)
{
    if (TField *f = d->FindField(Camp))
        f->SetValue(V);
}

int32_t Constanta(const char *Simbol)
{
    return KConst ? int32_t(KConst->GetConstObj(Simbol, true)->AsInteger()) : 0;
}
} // namespace

// Decides how the supplier is found. An article line that already carries a supplier goes straight
// to OnChoosePart; otherwise the user picks between the analysis and the partner list. Each
// refusal leaves before anything is added.
void TGenComFurn::plusClick()
{
    if (!TArt->Active() || TArt->IsEmpty())
    {
        ArataMesaj("Nu ai selectat nici un articol pentru a face comenzi !", mtError);
        return;
    }
    // The uncovered rest is tested only while StrCodStare1 is empty; with a state set, a line can
    // be added even when nothing is left to order.
    if (StrCodStare1.isEmpty() && RestDeComandat() <= 0)
    {
        ArataMesaj("Nu mai exista rest neacoperit !", mtError);
        return;
    }
    if (Cod(TArt.get(), "Furn") < 1)
    {
        // The answer is an index: 0 opens the analysis, 1 the partner list, and any other value,
        // such as a cancelled choice, does nothing.
        const int ales = AlegeFelSursa ? AlegeFelSursa() : AlegeFelSursaDinLista();
        if (ales == 0)
            DoAnaliza();
        else if (ales == 1)
            DoSelectFromNomenclator();
        return;
    }
    // The partner view is connected on first use, so the data set has to be read again afterwards
    // and may still be null.
    if (!DCPart->DataSet())
        DCPartConnect();
    TDataSet *v = DCPart->DataSet();
    if (!v)
        return;
    if (!v->Active())
        v->Open();
    // OnChoosePart works on the current partner row, so a supplier that can't be found in the view
    // ends the command without a message.
    if (!v->Locate("CodPart", Variant(qlonglong(Cod(TArt.get(), "Furn"))), {}))
        return;
    // Character 13 is Enter: the choice is passed on as if the user had confirmed the located row,
    // the same way DoSelectFromNomenclator does it.
    QChar key(13);
    bool ok = true;
    OnChoosePart(key, v, ok);
}

int TGenComFurn::AlegeFelSursaDinLista()
{
    TQlvListDlg dlg(nullptr);
    // plusClick reads the result by position, so the two texts must keep this order; sorting them
    // would swap the meaning of 0 and 1.
    dlg.SetSorted(false);
    dlg.SetCaption("Furnizori pentru articolul curent");
    for (const char *t : {"Analiza Contract/Oferta/Stoc...", "Selectie din Nomenclator  ..."})
    {
        auto *item = new TQlvDBListDlgItem;
        item->Display = t;
        dlg.Add(item);
    }
    return dlg.Execute(plus);
}

void TGenComFurn::DoSelectFromNomenclator()
{
    if (!DCPart->DataSet())
        DCPartConnect();
    TDataSet *v = DCPart->DataSet();
    if (!v)
        return;
    // Cauta, when set, replaces the search window. Otherwise the view's own search is created and
    // shown, and a view without properties counts as not chosen.
    const bool ales = Cauta ? Cauta(v, plus, 0) : [&]
    {
        TQlvDBDataViewProps *p = DCPart->Props();
        if (!p)
            return false;
        p->CreateSearch();
        QChar key(13);
        return p->ShowSearch(key, plus, 0, 0, 0) == mrOk;
    }();
    if (!ales)
        return;
    QChar key(13);
    bool ok = true;
    OnChoosePart(key, v, ok);
}

// Returns the analysis tables together with a function that shows the window. CreeazaAnaliza, when
// set, supplies the whole result and no window is built here.
std::unique_ptr<TGenComFurn::TAnalizaSurse> TGenComFurn::AnalizaSurse(int64_t CodObiect, double Cant, TDateTime DataRef,
                                                                     int64_t Subunitate, bool DoarOferte,
                                                                     int32_t LastInregStoc, bool DoarStoc,
                                                                     bool DoarOfPartImp)
{
    if (CreeazaAnaliza)
        return CreeazaAnaliza(CodObiect, Cant, DataRef, Subunitate, DoarOferte, LastInregStoc, DoarStoc,
                              DoarOfPartImp);
    auto w = std::make_shared<TFrmAnalizaOfStoc>(nullptr, CodObiect, Cant, DataRef, Subunitate, DoarOferte,
                                                 LastInregStoc, DoarStoc, DoarOfPartImp);
    auto s = std::make_unique<TAnalizaSurse>();
    // These are plain pointers into the window's own tables; they stay valid only because
    // Fereastra, set at the end, keeps the window alive as long as the result.
    s->Analiza = w->Analiza.get();
    s->Avantaje = w->Avantaje.get();
    s->Conditii = w->Conditii.get();
    // The function holds this form and the window by plain pointer, so it must not be called after
    // either is gone.
    s->Arata = [this, f = w.get()](bool CereCant, const String &Info, const String &DUM)
    {
        f->DSArt->SetDataSet(TArtClone.get());
        f->LInfo->SetCaption(Info);
        f->DUM = DUM;
        f->CereCant = CereCant;
        // the conditions' article filter lasts as long as the window
        struct Garda
        {
            TDataSet *d;
            ~Garda()
            {
                // Done in a destructor so that the filter also goes when the window ends by an
                // exception.
                if (d)
                    d->SetFiltered(false);
            }
        } garda{TArtClone.get()};
        return RuleazaAnaliza ? RuleazaAnaliza(f) : f->ShowModal() == mrOk;
    };
    s->Fereastra = w;
    return s;
}

// Opens the analysis for the current article line and turns the chosen source row into a new
// supplier line. Nothing is written until the window is accepted, the supplier passes
// SelectieFurnValida and the line still has a need.
void TGenComFurn::DoAnaliza()
{
    TDataSet *a = TArt.get();
    int64_t sub = Cod(a, "Subunitatea");
    // Subunit 1 is passed to the analysis as 0, the same as a line with no subunit.
    if (sub == 1)
        sub = 0;
    const double rest = RestDeComandat();
    ksSkipDataChange = true;
    TFrmAnalizaOfStoc w(this, Cod(a, "CodObiect"), rest, TManevra->FieldByName("DataRef")->AsDateTime(), sub,
                        Cod(TManevra.get(), "Sursa") == 2, Cod(TManevra.get(), "Tip") == 5 ? 5 : 1, false, false);
    w.DSArt->SetDataSet(TArtClone.get());
    w.LInfo->SetCaption(" " + FormatFloat("#.###,#", rest) + " " + a->FieldByName("DUM")->AsString() + " " +
                        a->FieldByName("DENOBIECT")->AsString());
    w.DUM = a->FieldByName("DUM")->AsString();
    if (!StrCodStare1.isEmpty())
    {
        w.FaraBottom = true;
        w.CereCant = true;
    }
    // The product is 0 as soon as one of the two dates is unset, so the interval is handed over
    // only when both ends are there.
    if (double(TermenI) * double(TermenF) > 0)
    {
        w.TermenI = TermenI;
        w.TermenF = TermenF;
    }
    struct Gata
    {
        TGenComFurn *f;
        // Lowers the flag on every return below, cancelled window included. It sets false rather
        // than the earlier value, so a caller that had raised the flag finds it down.
        ~Gata() { f->ksSkipDataChange = false; }
    } gata{this};
    const bool ok = RuleazaAnaliza ? RuleazaAnaliza(&w) : w.ShowModal() == mrOk;
    if (!ok)
        return;
    TDataSet *r = w.Analiza.get();
    if (!SelectieFurnValida(Cod(r, "CodPart"), 500, true))
        return;
    if (Real(a, "Necesar") == 0)
    {
        ArataMesaj("Restul de stins este 0## Nu se mai pot adauga cantitati !", mtError);
        return;
    }
    const int32_t codU = int32_t(Cod(a, "CodU"));
    // Supplier lines are numbered within their article line: the new one follows the last index in
    // use for codU.
    const int32_t index = GetLastTFurnIndexLocal(codU) + 1;
    const TDateTime dataRef = TManevra->FieldByName("DataRef")->AsDateTime();
    TDataSet *f = TFurn.get();
    f->Append();
    Pune(f, "CodUnic", Variant(GetNextCodUnic()));
    Pune(f, "CodTArt", Variant(codU));
    for (const char *c : {"CodObiect", "CodStare1", "UMSec"})
        Pune(f, c, a->FieldByName(c)->Value());
    Pune(f, "Articol", a->FieldByName("DENOBIECT")->Value());
    Pune(f, "CodExtern", a->FieldByName("CodExt")->Value());
    if (KConst && KConst->SetRecordNartObj(Cod(a, "CodObiect")))
        if (TField *fn = KConst->GetNArtObj()->FindField("FARANIVELAPROB"))
            Pune(f, "Facturabil", fn->Value());
    Pune(f, "IndexL", Variant(index));
    Pune(f, "CodProvenienta", r->FieldByName("CodDoc")->Value());
    Pune(f, "TipProvenienta", r->FieldByName("TipDoc")->Value());
    Pune(f, "CodDoc1", r->FieldByName("CodDoc1")->Value());
    Pune(f, "Furn", r->FieldByName("CodPart")->Value());
    Pune(f, "CodLocatie", r->FieldByName("CodLocatie")->Value());
    Pune(f, "Paritate", r->FieldByName("Paritate")->Value());
    Pune(f, "CantContr", r->FieldByName("CantMin")->Value());
    Pune(f, "Obs", r->FieldByName("Obs")->Value());
    if (Cod(r, "NrOrd") == 2)
    {
        Pune(f, "Oferta", Variant(r->FieldByName("NrDoc")->AsString() + "/" + r->FieldByName("DataDoc")->AsString()));
        for (const char *c : {"PretUM1", "CantMinUM1", "CantOptimUM1"})
            Pune(f, c, r->FieldByName(c)->Value());
    }
    const double pret = Real(r, "Pret");
    Pune(f, "Pret", Variant(pret));
    Pune(f, "PretSperat", Variant(Real(r, "PretFinal")));
    if (esteUMPrincipala(Cod(a, "UM")))
        Pune(f, "PretUMP", Variant(pret));
    // Markup and discount are folded into one percentage, which is why ProcDisc is then stored as
    // 0. With AdDim 10 and ProcDisc -5: 1.10 * 0.95 = 1.045, so 4.5 is stored.
    Pune(f, "AdDim", Variant(((1 + Real(r, "AdDim") / 100) * (1 + Real(r, "ProcDisc") / 100) - 1) * 100));
    Pune(f, "ProcDisc", Variant(0.0));
    Pune(f, "PretL", Variant(pret));
    Pune(f, "CantMin", Variant(Real(r, "xCantMin")));
    Pune(f, "CantOptim", Variant(Real(r, "CantOptim")));
    Pune(f, "CantMinUMP", Variant(Real(r, "xCantMin") * Real(a, "Paritate")));
    Pune(f, "Mon", r->FieldByName("Moneda")->Value());
    Pune(f, "ZileL", r->FieldByName("ZileL")->Value());
    Pune(f, "DataStart", Variant(dataRef));
    const bool interval = double(TermenI) * double(TermenF) > 0;
    // With an interval, or when the firm orders by term, the source row's own term is kept.
    // Otherwise it is the reference date plus ZileL days, so ZileL 7 gives a term one week later.
    Pune(f, "Termen", interval || KGenCmdFPeTermen ? r->FieldByName("Termen")->Value()
                                                  : Variant(dataRef + Real(r, "ZileL")));
    Pune(f, "ZileC", Variant(std::nearbyint(r->FieldByName("DataMax")->AsDateTime() - dataRef)));
    Pune(f, "Zecimale", a->FieldByName("Zecimale")->Value());
    Pune(f, "Subunitatea", a->FieldByName("Subunitatea")->Value());
    Pune(f, "Curs", Variant(1.0));
    Pune(f, "DFurn", r->FieldByName("Partener")->Value());
    Pune(f, "Sold", Variant(String("...")));

    // the rest to order, rounded to the supplier's optimal quantity
    double cant = Real(r, "CantFinal");
    const int zec = int(Real(r, "Zecimale"));
    if (Cod(r, "TipDoc") == 51)
    {
        const int32_t mod = Constanta("RotCantOptim");
        const bool intreaba = Constanta("WarnRoundApr") == 1;
        // Cuts cant down to a multiple of Parit and tells whether anything was cut. With cant 23,
        // Parit 10 and no decimals, cant becomes 20 and the result is true; sus then makes it 30.
        // Parit is a divisor and must not be 0.
        const auto rotunjeste = [&](double Parit)
        {
            const double inainte = cant;
            cant = QlvRound(Parit * std::trunc(cant / Parit), zec);
            return QlvRound(inainte - cant, zec) > 0;
        };
        const auto sus = [&](double Parit) { cant = QlvRound(cant + Parit, zec); };
        // the answer asked or remembered: true rounds
        const auto raspuns = [&]
        {
            // FlgWarnRot keeps a "to all" answer beyond this call: 1 rounds and 2 refuses without
            // asking again.
            if (FlgWarnRot == 1)
                return true;
            if (FlgWarnRot == 2)
                return false;
            const int r = IntrebareRotunjire ? IntrebareRotunjire(f->FieldByName("Articol")->AsString())
                                             : MultiLangMsgDlg("Rotunjesc #" + f->FieldByName("Articol")->AsString() +
                                                                   "#la cantitatea optima ?",
                                                               String(), mtWarning, taCenter,
                                                               {mbYes, mbNo, mbNoToAll, mbYesToAll}, mbNo, 0);
            if (r == mrYesToAll)
                FlgWarnRot = 1;
            else if (r == mrNoToAll)
                FlgWarnRot = 2;
            return r == mrYes || r == mrYesToAll;
        };
        if (mod == 1)
        {
            // The step falls back from the optimal quantity to the minimum one and then to 1, so
            // the division in rotunjeste never meets a 0.
            double parit = Real(r, "CantOptim");
            if (parit == 0)
                parit = Real(r, "CantMin");
            if (parit == 0)
                parit = 1;
            // The cut comes before the question, so a "no" leaves the lower multiple: 23 with a
            // step of 10 stays at 20. The question appears only if something was cut.
            if (rotunjeste(parit) && (!intreaba || raspuns()))
                sus(parit);
        }
        else if (mod == 3)
        {
            const double parit = Real(r, "CantOptim");
            // Here the question comes first, so a "no" keeps the quantity uncut (23 stays 23), and
            // it is asked even when the quantity already fits. The zero test must stand before
            // rotunjeste.
            if ((!intreaba || raspuns()) && parit != 0 && rotunjeste(parit))
                sus(parit);
        }
    }
    // to whole units of the supplier's unit
    double parit = Real(r, "Paritate");
    // A missing parity counts as 1, since it divides below. With parity 12, no decimals and cant
    // 35, 35 / 12 = 2.92 rounds to 3 and gives 36.
    if (parit == 0)
        parit = 1;
    cant = parit * QlvRound(cant / parit, zec);
    if (Real(r, "CantFinal") > cant)
        cant = QlvRound(cant + 1 / parit, zec);
    Pune(f, "Cant", Variant(cant));
    // This uses the article line's Paritate, not the supplier row's one that cant was just rounded
    // with.
    Pune(f, "CantUMP", Variant(cant * Real(a, "Paritate")));
    Pune(f, "ValMin", r->FieldByName("ValMin")->Value());
    // Both minimum checks only warn; the line is still posted with the quantity as it is.
    if (Cod(r, "TipDoc") == 51 && Real(f, "CantMin") > 0 && Real(f, "CantMin") > cant)
        ArataMesaj(Format("Cantitate minima acceptata=%s", {FormatFloat("#.###,#", Real(f, "CantMin"))}), mtWarning);
    if (Real(f, "ValMin") > 0 && Real(f, "ValMin") > cant * pret)
        ArataMesaj(Format("Valoare minima acceptata=%s", {FormatFloat("#.###,#", Real(f, "ValMin"))}), mtWarning);
    DimensiuniArticol(f, Cod(a, "CodObiect"));
    Pune(f, "Valoare", Variant(cant * pret));
    // Posted before GetCantTFurn is asked for the article's ordered quantity, so that the new line
    // is already stored at that moment.
    f->Post();
    a->Edit();
    a->FieldByName("TFurnVid")->SetAsInteger(0);
    a->FieldByName("CantFinal")->SetAsFloat(GetCantTFurn(codU));
    a->Post();
}
