// The chosen supply source written as a supplier line of the need line: supplier, location, currency, the price
// with its combined markup, the terms, the quantity rounded to the offer's optimal quantity and to the candidate's
// unit, the quantity in the article's specific unit, the minimum checks and the text of the offer's advantages.
#include "sales/supply/GenCmdF.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NUmDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "sales/offers/SelArtOferta.h"
#include "sales/supply/CRestCmd.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

using gencmdf::Cod;
using gencmdf::Editeaza;
using gencmdf::Nr;
using gencmdf::Zero;

namespace
{
// Scope guard: the flag goes up for the life of the object and returns to the value it had before,
// not to false, so a guard opened inside another one leaves the outer flag raised. It also
// restores the flag on an early return or an exception.
struct Steag
{
    bool &f;
    bool vechi;
    explicit Steag(bool &F) : f(F), vechi(F) { f = true; }
    ~Steag() { f = vechi; }
};

void Pune(TDataSet *d, const char *Camp, const Variant &v)
{
    d->FieldByName(Camp)->SetValue(v);
}

// The column is optional for this reader: a missing column and a null value both come back as an
// empty string.
String TextCamp(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsString() : String();
}

// Without the constants object the result is 0, which in BagaUna means no rounding to the optimal
// quantity and no question about it.
int64_t Constanta(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}
} // namespace

// Works on two current rows at once: the need line in TArt and the candidate in Ctx.Analiza, so
// the caller has to position both first. It appends and posts the supplier line, copies price,
// supplier and total back to the need line, then adds the articles tied to the candidate. It
// returns with both tables on the chosen line.
void TGenComFurn::BagaUna(TContextAlegere &Ctx)
{
    TDataSet *an = Ctx.Analiza;
    TDataSet *a = TArt.get();
    TDataSet *f = TFurn.get();
    if (!an || an->IsEmpty())
        return;
    Steag skip(ksSkipDataChange);
    TArtClone->SetFiltered(false);
    // What an earlier choice for this line added to other articles is taken back first.
    // AdaugaArticolLegat adds to quantities already there, so without this a second choice would
    // count the old extras together with the new ones.
    AnuleazaAdaosuri(int32_t(Cod(a, "CodU")));

    const int32_t codU = int32_t(Cod(a, "CodU"));
    const int64_t obiect = Cod(a, "CodObiect");
    const int64_t tipDoc = Cod(an, "TipDoc");
    const bool oferta = Cod(an, "NrOrd") == 2;
    const TDateTime dataRef = TManevra->FieldByName("DataRef")->AsDateTime();
    // The new line gets the last index plus one, and the context keeps that number because the end
    // of the method needs it to find this row again.
    Ctx.IndexL = GetLastTFurnIndexLocal(codU);
    f->Append();
    Pune(f, "CodUnic", Variant(GetNextCodUnic()));
    Pune(f, "CodTArt", Variant(codU));
    Pune(f, "IndexL", Variant(++Ctx.IndexL));
    Pune(f, "CodObiect", Variant(qlonglong(obiect)));
    Pune(f, "Articol", Variant(a->FieldByName("DENOBIECT")->AsString()));
    Pune(f, "UMSec", Variant(qlonglong(Cod(a, "UMSEC"))));
    // A true result means the constants object now stands on this article; obj stays null
    // otherwise, and both the column below and the specific unit block depend on it.
    const bool areObiect = KConst && KConst->SetRecordNartObj(obiect);
    TMemTable *obj = areObiect ? KConst->GetNArtObj() : nullptr;
    if (obj && obj->FindField("FARANIVELAPROB"))
        Pune(f, "Facturabil", Variant(qlonglong(Cod(obj, "FARANIVELAPROB"))));
    Pune(f, "CodProvenienta", Variant(qlonglong(Cod(an, "CodDoc"))));
    Pune(f, "TipProvenienta", Variant(qlonglong(tipDoc)));
    Pune(f, "CodDoc1", Variant(qlonglong(Cod(an, "CodDoc1"))));
    const int64_t part = Cod(an, "CodPart");
    Pune(f, "Furn", Variant(qlonglong(part)));
    Pune(f, "DFurn", Variant(TextCamp(an, "Partener")));
    Pune(f, "CantContr", Variant(Nr(an, "CantMin")));
    // The candidate's own location wins; without one the supplier's default seat is used, and
    // without that the location is 0 with an empty note.
    if (Cod(an, "CodLocatie") != 0)
    {
        Pune(f, "CodLocatie", Variant(qlonglong(Cod(an, "CodLocatie"))));
        Pune(f, "Obs", Variant(TextCamp(an, "Obs")));
    }
    else
    {
        const int64_t sediu = GetSediuImplicit(part);
        Pune(f, "CodLocatie", Variant(qlonglong(sediu)));
        Pune(f, "Obs", Variant(sediu ? GetDenLocatie(sediu) : String()));
    }
    // markup and discount in one
    const double adDim = ((1 + Nr(an, "AdDim") / 100) * (1 + Nr(an, "ProcDisc") / 100) - 1) * 100;
    // The two percentages are multiplied, not added, and both are taken as increases, so a
    // discount must be negative: AdDim 10 with ProcDisc -5 gives 1.10 * 0.95 = 1.045, stored as
    // 4.5.
    Pune(f, "AdDim", Variant(adDim));
    // The discount is already inside AdDim, so it is zeroed here to keep it from being counted a
    // second time.
    Pune(f, "ProcDisc", Variant(0.0));
    if (oferta)
    {
        Pune(f, "Oferta", Variant(TextCamp(an, "NrDoc") + "/" + TextCamp(an, "DataDoc")));
        for (const char *c : {"PretUM1", "CantMinUM1", "CantOptimUM1"})
            Pune(f, c, Variant(Nr(an, c)));
    }
    Pune(f, "CantOptim", Variant(Nr(an, "CantOptim")));
    // The price carries the combined markup and keeps seven decimals: 200 with 4.5 percent becomes
    // 209.
    const double pret = QlvRound(Nr(an, "Pret") * (1 + adDim / 100), 7);
    Pune(f, "Pret", Variant(pret));
    // The price per principal unit is written only when the need line is already in that unit; no
    // conversion is made here.
    if (esteUMPrincipala(Cod(a, "UM")))
        Pune(f, "PretUMP", Variant(pret));
    Pune(f, "PretL", Variant(pret));
    // The hoped-for price leaves out the combined markup: it is the candidate's PretFinal for
    // document type 75 and its plain Pret for the others.
    const double sperat = tipDoc == 75 ? Nr(an, "PretFinal") : Nr(an, "Pret");
    Pune(f, "PretSperat", Variant(sperat));
    Pune(f, "PretSperatL", Variant(sperat));
    Pune(f, "TipPret", Variant(PretSperatChecked ? 1 : 0));
    f->FieldByName("DataStart")->SetAsDateTime(dataRef);
    Pune(f, "Mon", Variant(qlonglong(Cod(an, "Moneda"))));
    const int64_t zileL = Cod(an, "ZileL");
    Pune(f, "ZileL", Variant(qlonglong(zileL)));
    // The product is positive only when both ends of the term interval are set. In that case, or
    // when working by term, the candidate's own term is kept; otherwise it is the reference date
    // plus the delivery days, so 5 days from the 10th gives the 15th.
    if (double(TermenI) * double(TermenF) > 0 || KGenCmdFPeTermen)
        Pune(f, "Termen", an->FieldByName("Termen")->Value());
    else
        f->FieldByName("Termen")->SetAsDateTime(dataRef + double(zileL));
    // Dates are day counts, so the difference is rounded to whole days from the reference date; a
    // candidate without DataMax leaves the field unset.
    if (TField *m = an->FindField("DataMax"); m && !m->IsNull())
        Pune(f, "ZileC", Variant(qlonglong(std::llround(double(m->AsDateTime()) - double(dataRef)))));
    Pune(f, "Curs", Variant(1.0));
    Pune(f, "Sold", Variant(String("...")));

    // the quantity: the offer's optimal quantity, then the candidate's unit
    const double final_ = Nr(an, "CantFinal");
    double q = final_;
    Zec = int32_t(Cod(an, "Zecimale"));
    // Only document type 51 is rounded to a step. For 23 wanted and a step of 10, mode 1 first
    // cuts to 20 and then may go up to 30, so a refusal leaves 20 at this point. Mode 3 asks
    // before it touches anything, so a refusal leaves 23.
    if (tipDoc == 51)
    {
        const int64_t rot = Constanta("RotCantOptim");
        const bool intreaba = Constanta("WarnRoundApr") == 1;
        double pas = 0;
        // Cuts down to a whole number of steps; it divides by the step, so the step must not be
        // zero when this runs.
        const auto taie = [&]() { q = QlvRound(pas * std::trunc(q / pas), Zec); };
        // The shortage is compared at the unit's own decimals, so a tiny floating-point remainder
        // does not trigger one more step.
        const auto scurt = [&]() { return QlvRound(final_ - q, Zec) > 0; };
        const auto urca = [&]() { q = QlvRound(q + pas, Zec); };
        // the question's answer: true to round this time
        const auto raspuns = [&]() -> bool
        {
            const String msg = "Rotunjesc #" + f->FieldByName("Articol")->AsString() + "#la cantitatea optima ?";
            // A handler set in IntrebareRotunjire answers in place of the dialog, and must return
            // the same mr codes.
            const int r = IntrebareRotunjire ? IntrebareRotunjire(msg)
                                             : MultiLangMsgDlg(msg, String(), mtWarning, taCenter,
                                                               {mbYes, mbNo, mbNoToAll, mbYesToAll}, mbNo, 0);
            Ctx.UltimRaspuns = r;
            // The two answers for all are remembered in FlgWarnRot, 1 for yes and 2 for no, so the
            // following lines are settled without asking. A single yes or no leaves it alone and
            // the question comes again.
            if (r == mrYesToAll)
                FlgWarnRot = 1;
            else if (r == mrNoToAll)
                FlgWarnRot = 2;
            return r == mrYesToAll || r == mrYes;
        };
        if (rot == 1)
        {
            // The step falls back from the optimal quantity to the minimum one and then to 1, so
            // the division in the cut always has a usable divisor.
            pas = Nr(an, "CantOptim");
            if (Zero(pas))
                pas = Nr(an, "CantMin");
            if (Zero(pas))
                pas = 1;
            Parit = pas;
            taie();
            if (scurt())
            {
                // With the warning constant off the quantity goes up silently; with it on, the
                // remembered answer decides, and the question is asked only while FlgWarnRot is 0.
                if (!intreaba)
                    urca();
                else if (FlgWarnRot == 1 || (FlgWarnRot == 0 && raspuns()))
                    urca();
            }
        }
        else if (rot == 3)
        {
            // This mode has no fallback for the step: an offer without an optimal quantity keeps
            // the quantity as it was.
            pas = Nr(an, "CantOptim");
            Parit = pas;
            const auto calculeaza = [&]()
            {
                if (Zero(pas))
                    return;
                taie();
                if (scurt())
                    urca();
            };
            if (!intreaba || FlgWarnRot == 1 || (FlgWarnRot == 0 && raspuns()))
                calculeaza();
        }
    }
    // A missing parity counts as 1, which keeps the divisions below defined and leaves the
    // quantity unconverted.
    double p = Nr(an, "Paritate");
    if (Zero(p))
        p = 1;
    Pune(f, "Paritate", Variant(p));
    q = p * QlvRound(q / p, Zec);
    // Rounding to the unit's decimals must not fall below what was asked for. With a parity of 1
    // and no decimals, 20.4 rounds to 20, which is less than 20.4, so the quantity becomes 21.
    if (final_ > q)
        q = QlvRound(q + 1 / p, Zec);
    Pune(f, "Cant", Variant(q));

    // the article's specific unit, when both its records are there
    if (areObiect)
        if (TField *art = obj->FindField("CODARTICOL"); art && KConst->SetRecordNart(art->AsLargeInt()))
        {
            TMemTable *n = KConst->GetNArt();
            // For document type 51 the dimensions come from the candidate, which may differ from
            // the article's own; for other types they are the article's.
            for (const char *d : {"D1", "D2", "D3"})
                Pune(f, d, Variant(tipDoc == 51 ? Nr(an, d) : Nr(n, d)));
            const int64_t rel = Cod(n, "RelatieUM1"), um1 = Cod(n, "UM1");
            Pune(f, "RelatieUM1", Variant(qlonglong(rel)));
            Pune(f, "UM1", Variant(qlonglong(um1)));
            // One factor for the three dimension parities; a zero in one of them makes the whole
            // factor zero.
            const double k = Nr(n, "ParitateD1") * Nr(n, "ParitateD2") * Nr(n, "ParitateD3");
            const double um = GetSpecificCantUM1(Cod(a, "UMSEC"), um1, false, true, int(rel), Nr(f, "D1"), Nr(f, "D2"),
                                                 Nr(f, "D3"), q, k);
            // The result is rounded to the decimals of the specific unit, not to those of the need
            // line's unit.
            Pune(f, "CantUM1", Variant(QlvRoundZecimale(um, um1, false, KConst)));
        }
    Pune(f, "CantUMP", Variant(q * p));
    Pune(f, "CantMin", Variant(Nr(an, "CantMin")));
    Pune(f, "CantMinUMP", Variant(Nr(an, "CantMin") * p));
    Pune(f, "ValMin", Variant(Nr(an, "ValMin")));

    // the minimums only warn
    const double cantMin = Nr(an, "CantMin"), valMin = Nr(an, "ValMin");
    // A minimum of zero means there is none. The quantity check applies only to type 51, while the
    // value check below runs for every type and uses the price with markup.
    if (tipDoc == 51 && cantMin > 0 && cantMin > q)
        ArataMesaj(Format(TextModul("Ml4", "mlCantitateMinimaAcceptatas", "Cantitate minima acceptata=%s"),
                          {FormatFloat("#.###,#", cantMin)}),
                   mtWarning);
    if (valMin > 0 && valMin > q * pret)
        ArataMesaj(Format(TextModul("Ml4", "mlValoareMinimaAcceptatas", "Valoare minima acceptata=%s"),
                          {FormatFloat("#.###,#", valMin)}),
                   mtWarning);
    Pune(f, "Valoare", Variant(q * pret));
    // The row has to be in the table before GetCantTFurn is asked for the total, since the need
    // line's final quantity is taken from that total.
    f->Post();

    // the need line: its price, supplier and final quantity from all its supplier lines
    const double totalFurn = GetCantTFurn(codU);
    Editeaza(a);
    Pune(a, "Pret", Variant(pret));
    if (esteUMPrincipala(Cod(a, "UM")))
        Pune(a, "PretUMP", Variant(pret));
    Pune(a, "DFurn", Variant(f->FieldByName("DFurn")->AsString()));
    Pune(a, "Furn", Variant(qlonglong(part)));
    Pune(a, "TFurnVid", Variant(0));
    Pune(a, "CantFinal", Variant(totalFurn));
    a->Post();

    // the advantages of the candidate, each with its visible conditions
    String obs;
    if (TDataSet *av = Ctx.Avantaje)
        for (av->First(); !av->Eof(); av->Next())
        {
            // In these tables the value 2 marks a row as ticked; the same test is used for Vizibil
            // on the conditions.
            if (Cod(av, "Selectat") == 2)
            {
                obs += TextCamp(av, "ObsAvantaje");
                if (TDataSet *co = Ctx.Conditii)
                {
                    // Conditions are tied to an advantage by the candidate's document type and
                    // code together with CodX, so the filter is rebuilt for each selected
                    // advantage.
                    co->SetFilter("TipDoc = " + IntToStr(tipDoc) + " AND CodDoc = " + IntToStr(Cod(an, "CodDoc")) +
                                  " AND CodX   = " + IntToStr(Cod(av, "CodX")));
                    co->SetFiltered(true);
                    for (co->First(); !co->Eof(); co->Next())
                        if (Cod(co, "Vizibil") == 2)
                            obs += TextCamp(co, "ObsConditii");
                }
            }
            obs += " / ";
        }
    // The line was already posted above, so it is opened again just to receive the collected text.
    Editeaza(f);
    Pune(f, "ObsOf", Variant(obs));
    f->Post();

    // the articles the candidate's conditions require and its advantages give
    if (TDataSet *co = Ctx.Conditii)
        for (co->First(); !co->Eof(); co->Next())
            if (Cod(co, "Vizibil") == 2 && Cod(co, "CodObiect") != obiect && Nr(co, "CantMin") > 0)
                AdaugaArticolLegat(Ctx, Cod(co, "CodObiect"), Nr(co, "CantMin"), Cod(co, "CodDoc"), Cod(co, "TipDoc"),
                                   false, Nr(co, "Pret"), Nr(co, "AdDim"));
    // The advantages may lack a CodObiect column, which is why it is looked up before it is read.
    // A gift of the chosen article itself is passed over, and the others go in at price 0.
    if (TDataSet *av = Ctx.Avantaje)
        for (av->First(); !av->Eof(); av->Next())
            if (Cod(av, "Selectat") == 2 && av->FindField("CodObiect") && Cod(av, "CodObiect") != obiect &&
                Nr(av, "CantCadou") > 0)
                AdaugaArticolLegat(Ctx, Cod(av, "CodObiect"), Nr(av, "CantCadou"), Cod(av, "CodDoc"), Cod(av, "TipDoc"),
                                   true, 0, 0);
    // back on the chosen line and its supplier line
    TArt->Locate("CodU", Variant(codU));
    // AdaugaArticolLegat moves TFurn to the lines of other articles, and a filter could hide the
    // wanted row, so the filter is dropped before searching by need line and index.
    f->SetFiltered(false);
    f->Locate("CodTArt;IndexL", Variant(VarArrayOf({Variant(codU), Variant(Ctx.IndexL)})));
}

// Takes back everything the choice made for one need line added to others. TArt1 holds one row per
// link: CodU is the line that received the quantity, CodUSursa the line whose choice caused it.
// Each link is deleted and its quantity subtracted from the receiving need line and its supplier
// line; a need line left with no reason to exist is removed. The TFurn filter and the TArt
// position are put back at the end.
void TGenComFurn::AnuleazaAdaosuri(int32_t CodU)
{
    TDataSet *l = TArt1.get();
    TDataSet *a = TArt.get();
    TDataSet *f = TFurn.get();
    if (!l || !l->Active())
        return;
    Steag s(FromScroll);
    const int64_t curenta = Cod(a, "CodU");
    // The filter text and its on or off state are saved separately, because the loop below
    // replaces both.
    const String filtruFurn = f->Filter();
    const bool filtrat = f->Filtered();
    l->SetFilter("CodUSursa=" + IntToStr(CodU));
    l->SetFiltered(true);
    // Each pass deletes one link, so the loop ends even when a link points to a need line that is
    // no longer there.
    while (!l->IsEmpty())
    {
        l->Last();
        // Target and quantity are read now, because the row is gone after the delete.
        const int64_t linie = Cod(l, "CodU");
        const double cant = Nr(l, "Cant");
        // the link goes first: deleting its need line takes that line's own links, under a filter of its own
        l->Delete();
        if (a->Locate("CodU", Variant(qlonglong(linie))))
        {
            const double paritate = Nr(a, "Paritate");
            // what the line's other links still require, each source document once: a document two need lines
            // share keeps requiring its quantity when one of them is re-chosen
            l->SetFiltered(false);
            double ramase = 0;
            std::set<std::pair<int64_t, int64_t>> documente;
            // The remainder is counted again, not obtained by subtraction. Two links of 10 from
            // the same document count as 10, and after one of them is deleted the other still
            // gives 10.
            for (l->First(); !l->Eof(); l->Next())
                if (Cod(l, "CodU") == linie && documente.insert({Cod(l, "CodDoc"), Cod(l, "TipDoc")}).second)
                    ramase += Nr(l, "Cant");
            // The loop condition relies on seeing only the links of this source, so the filter is
            // switched back on after the full walk.
            l->SetFiltered(true);
            Editeaza(a);
            Pune(a, "Conditionari", Variant(ramase));
            Pune(a, "CantFinal", Variant(Nr(a, "CantFinal") - cant));
            Pune(a, "CantFinalUMP", Variant(Nr(a, "CantFinalUMP") - cant * paritate));
            a->Post();
            f->SetFiltered(false);
            f->SetFilter("CodTART=" + IntToStr(linie) + " and Furn = " + IntToStr(Cod(a, "Furn")));
            f->SetFiltered(true);
            // The quantity is taken off only when the supplier has exactly one line for the
            // article; with several there is no telling which one received it, so they stay as
            // they are.
            if (f->RecordCount() == 1)
            {
                f->First();
                f->Edit();
                Pune(f, "Cant", Variant(Nr(f, "Cant") - cant));
                Pune(f, "CantUMP", Variant(Nr(f, "CantUMP") - cant * paritate));
                f->Post();
                // A supplier line with nothing left on it is removed, but only after the reduced
                // quantity has been posted.
                if (Zero(Nr(f, "Cant")))
                    f->Delete();
            }
            f->SetFiltered(false);
            // A need line stays while something still requires it: a condition from another choice
            // or a need of its own. When both are zero its supplier lines go first and then the
            // line itself.
            if (Zero(Nr(a, "Conditionari")) && Zero(Nr(a, "Necesar")))
            {
                CurataTFurnPeArticol(int32_t(linie));
                a->Delete();
                // Deleting the need line leaves another filter on the links, so the one for this
                // source is set again before the next pass.
                l->SetFilter("CodUSursa=" + IntToStr(CodU));
                l->SetFiltered(true);
            }
        }
    }
    l->SetFiltered(false);
    // The caller's view of TFurn comes back as it was: first the text, then whether it was active.
    f->SetFilter(filtruFurn);
    f->SetFiltered(filtrat);
    a->Locate("CodU", Variant(qlonglong(curenta)));
}

// Puts an article required or given by the candidate into the order in four steps: its need line,
// the link to the source line, the recounted conditions, and a supplier line whose quantity grows
// by Cant. TArt must stand on the source line at the call, and it is brought back there before
// returning. The link written here is what AnuleazaAdaosuri later uses to undo the addition.
void TGenComFurn::AdaugaArticolLegat(TContextAlegere &Ctx, int64_t Obiect, double Cant, int64_t CodDoc, int64_t TipDoc,
                                     bool Cadou, double Pret, double AdDim)
{
    TDataSet *a = TArt.get();
    TDataSet *f = TFurn.get();
    TDataSet *an = Ctx.Analiza;
    TDataSet *l = TArt1.get();
    Steag s(FromScroll);
    // Code and name of the source line are read before the search below moves TArt away from it.
    const int64_t sursa = Cod(a, "CodU");
    const String denSursa = a->FieldByName("DENOBIECT")->AsString();
    const int64_t part = Cod(an, "CodPart");
    const String denPart = TextCamp(an, "Partener");
    const TDateTime dataRef = TManevra->FieldByName("DataRef")->AsDateTime();

    // the article's need line, made when the need has none
    int64_t linie = 0;
    // An article already in the need is not added twice; its line only takes over the candidate's
    // supplier.
    if (a->Locate("CodObiect", Variant(qlonglong(Obiect))))
    {
        linie = Cod(a, "CodU");
        Editeaza(a);
        Pune(a, "Furn", Variant(qlonglong(part)));
        Pune(a, "DFurn", Variant(denPart));
        a->Post();
    }
    else
    {
        // the counter never hands out a code a need line already has
        int32_t maxim = CodU;
        TMemTable c(nullptr);
        // A clone has a cursor of its own, so the search for the highest code does not move TArt.
        // With the counter at 4 and a highest code of 7, the new line gets 8.
        c.CloneCursor(*TArt, true, false);
        for (c.First(); !c.Eof(); c.Next())
            maxim = std::max<int32_t>(maxim, int32_t(Cod(&c, "CodU")));
        CodU = maxim + 1;
        linie = CodU;
        a->Append();
        Pune(a, "CodU", Variant(CodU));
        Pune(a, "CodObiect", Variant(qlonglong(Obiect)));
        // Unit and name start as placeholders, and stay so when the article's records are not
        // found below.
        Pune(a, "UM", Variant(0));
        for (const char *k : {"Acceptat", "DinStoc", "DinComenzi", "Necesar"})
            Pune(a, k, Variant(0.0));
        Pune(a, "TFurnVid", Variant(0));
        Pune(a, "DUM", Variant(String("?")));
        Pune(a, "DENOBIECT", Variant(String("?")));
        Pune(a, "CodExt", Variant(String()));
        Pune(a, "Furn", Variant(qlonglong(part)));
        Pune(a, "DFurn", Variant(denPart));
        if (KConst && KConst->SetRecordNartObj(Obiect))
        {
            TMemTable *o = KConst->GetNArtObj();
            if (TField *art = o->FindField("CODARTICOL"); art && KConst->SetRecordNart(art->AsLargeInt()))
            {
                TMemTable *n = KConst->GetNArt();
                int64_t um1 = 0;
                String den;
                // The article record may carry its unit under either of two column names, so the
                // one present is used.
                GetInfoUMImplicita(Cod(n, n->FindField("UM") ? "UM" : "CODUM"), um1, den);
                Pune(a, "UM", Variant(qlonglong(um1)));
                Pune(a, "DUM", Variant(den));
            }
            Pune(a, "DENOBIECT", Variant(TextCamp(o, "DENUMIRE")));
        }
        a->Post();
    }

    // the link, and the conditions counted once per source document
    l->SetFiltered(false);
    // A new link row is added even when the same document already required this article, because
    // each source line must be able to take back its own part.
    l->Append();
    Pune(l, "CodU", Variant(qlonglong(linie)));
    Pune(l, "CodUSursa", Variant(qlonglong(sursa)));
    Pune(l, "Cant", Variant(Cant));
    Pune(l, "CodDoc", Variant(qlonglong(CodDoc)));
    Pune(l, "TipDoc", Variant(qlonglong(TipDoc)));
    l->Post();
    double conditionari = 0;
    std::set<std::pair<int64_t, int64_t>> documente;
    // The insert succeeds only for the first link of a document. Links of 10 and 10 from one
    // document and 5 from another therefore give 15, not 25.
    for (l->First(); !l->Eof(); l->Next())
        if (Cod(l, "CodU") == linie && documente.insert({Cod(l, "CodDoc"), Cod(l, "TipDoc")}).second)
            conditionari += Nr(l, "Cant");
    Editeaza(a);
    Pune(a, "Conditionari", Variant(conditionari));
    a->Post();

    // its supplier line from the candidate's supplier
    f->SetFiltered(false);
    bool gasit = false;
    for (f->First(); !f->Eof(); f->Next())
        if (Cod(f, "CodTArt") == linie && Cod(f, "Furn") == part)
        {
            gasit = true;
            break;
        }
    // An existing line from this supplier keeps its price, term and location and only gains
    // quantity; the block below fills those fields for a new line alone.
    if (gasit)
        f->Edit();
    else
    {
        const int32_t index = GetLastTFurnIndexLocal(int32_t(linie));
        f->Append();
        Pune(f, "CodUnic", Variant(GetNextCodUnic()));
        Pune(f, "CodTArt", Variant(qlonglong(linie)));
        Pune(f, "CodObiect", Variant(qlonglong(Obiect)));
        Pune(f, "IndexL", Variant(index + 1));
        // A need line created above has UM but no UMSEC, so the unit falls back to UM when the
        // second is zero.
        Pune(f, "UMSec", Variant(qlonglong(Cod(a, "UMSEC") ? Cod(a, "UMSEC") : Cod(a, "UM"))));
        Pune(f, "Articol", Variant(a->FieldByName("DENOBIECT")->AsString()));
        if (KConst && KConst->SetRecordNartObj(Obiect))
            if (TMemTable *o = KConst->GetNArtObj(); o->FindField("FARANIVELAPROB"))
                Pune(f, "Facturabil", Variant(qlonglong(Cod(o, "FARANIVELAPROB"))));
        Pune(f, "CodProvenienta", Variant(qlonglong(Cod(an, "CodDoc"))));
        Pune(f, "TipProvenienta", Variant(qlonglong(Cod(an, "TipDoc"))));
        Pune(f, "CodDoc1", Variant(qlonglong(Cod(an, "CodDoc1"))));
        Pune(f, "Furn", Variant(qlonglong(part)));
        Pune(f, "DFurn", Variant(denPart));
        if (Cod(an, "CodLocatie") != 0)
        {
            Pune(f, "CodLocatie", Variant(qlonglong(Cod(an, "CodLocatie"))));
            Pune(f, "Obs", Variant(TextCamp(an, "Obs")));
        }
        else
        {
            const int64_t sediu = GetSediuImplicit(part);
            Pune(f, "CodLocatie", Variant(qlonglong(sediu)));
            Pune(f, "Obs", Variant(sediu ? GetDenLocatie(sediu) : String()));
        }
        Pune(f, "Mon", Variant(qlonglong(Cod(an, "Moneda"))));
        const int64_t zileL = Cod(an, "ZileL");
        Pune(f, "ZileL", Variant(qlonglong(zileL)));
        f->FieldByName("DataStart")->SetAsDateTime(dataRef);
        if (TField *m = an->FindField("DataMax"); m && !m->IsNull())
            Pune(f, "ZileC", Variant(qlonglong(std::llround(double(m->AsDateTime()) - double(dataRef)))));
        Pune(f, "Curs", Variant(1.0));
        Pune(f, "Sold", Variant(String("...")));
        Pune(f, "AdDim", Variant(0.0));
        Pune(f, "ProcDisc", Variant(0.0));
        Pune(f, "Pret", Variant(Pret));
        if (!Cadou)
            Pune(f, "PretL", Variant(Pret));
        // A gift is hoped for at 0; a required article gets its price with the markup, so 100 with
        // 4.5 percent gives 104.5.
        const double sperat = Cadou ? 0 : Pret * (1 + AdDim / 100);
        Pune(f, "PretSperat", Variant(sperat));
        Pune(f, "PretSperatL", Variant(sperat));
        Pune(f, "TipPret", Variant(PretSperatChecked ? 1 : 0));
        f->FieldByName("Termen")->SetAsDateTime(dataRef + double(zileL));
        // Starting from zero lets the addition below serve a new line and an existing one alike.
        Pune(f, "Cant", Variant(0.0));
    }
    Pune(f, "Cant", Variant(Nr(f, "Cant") + Cant));
    // The specific quantity is computed from the row's Cant, so this call has to come after the
    // addition.
    DimensiuniArticol(f, Obiect);
    const String text = (Cadou ? "Cadou pentru " : "Coditionat de ") + denSursa;
    const String obs = f->FieldByName("ObsOf")->AsString();
    // The note goes in only when it is not there yet, so repeated additions from the same source
    // do not pile up the same text.
    if (Pos(text, obs) == 0)
        Pune(f, "ObsOf", Variant(obs + text + " / "));
    if (Cadou)
        Pune(f, "CantMin", Variant(0.0));
    else if (Cant > Nr(f, "CantMin"))
        Pune(f, "CantMin", Variant(Cant));
    f->Post();
    // Price and supplier name are read while TFurn still stands on this line, then carried to the
    // need line once the total is known.
    const double pret = Nr(f, "Pret");
    const String den = f->FieldByName("DFurn")->AsString();
    const double total = GetCantTFurn(int32_t(linie));
    a->Locate("CodU", Variant(qlonglong(linie)));
    Editeaza(a);
    Pune(a, "Pret", Variant(pret));
    Pune(a, "DFurn", Variant(den));
    Pune(a, "CantFinal", Variant(total));
    a->Post();
    // back on the chosen line
    a->Locate("CodU", Variant(qlonglong(sursa)));
}

// Fills dimensions, relation and quantity in the specific unit on the current supplier line. The
// row must already be in edit mode with UMSec and Cant set, and posting is left to the caller.
// When either article record is missing nothing is changed.
void TGenComFurn::DimensiuniArticol(TDataSet *f, int64_t Obiect)
{
    if (!KConst || !KConst->SetRecordNartObj(Obiect))
        return;
    TField *art = KConst->GetNArtObj()->FindField("CODARTICOL");
    if (!art || !KConst->SetRecordNart(art->AsLargeInt()))
        return;
    TMemTable *n = KConst->GetNArt();
    for (const char *d : {"D1", "D2", "D3"})
        Pune(f, d, Variant(Nr(n, d)));
    const int64_t rel = Cod(n, "RelatieUM1"), um1 = Cod(n, "UM1");
    Pune(f, "RelatieUM1", Variant(qlonglong(rel)));
    Pune(f, "UM1", Variant(qlonglong(um1)));
    const double k = Nr(n, "ParitateD1") * Nr(n, "ParitateD2") * Nr(n, "ParitateD3");
    const double um = GetSpecificCantUM1(Cod(f, "UMSec"), um1, false, true, int(rel), Nr(f, "D1"), Nr(f, "D2"),
                                         Nr(f, "D3"), Nr(f, "Cant"), k);
    Pune(f, "CantUM1", Variant(QlvRoundZecimale(um, um1, false, KConst)));
}

// Lets the user pick the source and hands the choice to BagaUna. False means the user backed out,
// which bOfAllClick takes as the signal to stop its walk. In split mode one confirmation is enough
// for true, so cancelling a later round only ends the split for this article.
bool TGenComFurn::SelectieManuala(TContextAlegere &Ctx, bool Realegere)
{
    TDataSet *a = TArt.get();
    // Built at each call, so in split mode the caption shows the quantity still uncovered and not
    // the first one.
    const auto info = [&]()
    {
        return " " + FormatFloat("#.###,#", Ctx.Cantitate) + " " + a->FieldByName("DUM")->AsString() + " " +
               a->FieldByName("DENOBIECT")->AsString();
    };
    const auto alege = [&](TAnalizaSurse &s, bool CereCant) -> bool
    {
        // A missing display handler counts as a cancel. The context receives the datasets only
        // after a confirmation.
        if (!s.Arata || !s.Arata(CereCant, info(), a->FieldByName("DUM")->AsString()))
            return false;
        Ctx.Analiza = s.Analiza;
        Ctx.Avantaje = s.Avantaje;
        Ctx.Conditii = s.Conditii;
        return true;
    };
    bool confirmat = false;
    if (HM("Tip") == 2)
    {
        // the need split over several suppliers, one confirmation after another, until it is covered
        if (Realegere)
            ClearFurn();
        const int64_t sursa = HM("Sursa");
        bool ok = false;
        do
        {
            // The first round can use the analysis the caller already made; later rounds find
            // none, because it is dropped below, and ask for a new one for the remaining quantity.
            if (!Ctx.Surse)
                Ctx.Surse =
                    AnalizaSurse(Cod(a, "CodObiect"), Ctx.Cantitate, TManevra->FieldByName("DataRef")->AsDateTime(),
                                 Ctx.Subunitate, sursa == 2, Ctx.LastInregStoc, false, false);
            ok = Ctx.Surse && alege(*Ctx.Surse, true);
            if (ok)
            {
                confirmat = true;
                // A partner that is not admitted adds no line, so the remaining quantity does not
                // change and the selection is shown again.
                if (SelectieFurnValida(Cod(Ctx.Analiza, "CodPart"), 500, true) && !Zero(Nr(a, "Necesar")))
                    BagaUna(Ctx);
            }
            // BagaUna has just refreshed CantFinal: a need of 100 with 60 taken leaves 40 for the
            // next round, and zero or less ends the loop.
            Ctx.Cantitate = Nr(a, "Necesar") - Nr(a, "CantFinal");
            Ctx.Surse.reset();
            // These pointers came from the analysis just released, so they are cleared along with
            // it.
            Ctx.Analiza = Ctx.Avantaje = Ctx.Conditii = nullptr;
        } while (ok && Ctx.Cantitate > 0);
        return confirmat;
    }
    // In this mode the old supplier lines are cleared only after the confirmation, so cancelling a
    // new choice keeps them; split mode clears them before its first question.
    if (!Ctx.Surse || !alege(*Ctx.Surse, false))
        return false;
    if (Realegere)
        ClearFurn();
    if (SelectieFurnValida(Cod(Ctx.Analiza, "CodPart"), 500, true) && !Zero(Nr(a, "Necesar")))
        BagaUna(Ctx);
    return true;
}

// Applies the source strategy held in Sursa to the need lines, one analysis per line. When
// choosing again it handles the current line only, by hand. Otherwise it walks to the end of the
// table and passes over lines with nothing left to order.
void TGenComFurn::bOfAllClick(bool Realegere)
{
    TDataSet *a = TArt.get();
    if (!a->Active() || a->IsEmpty())
        return;
    const int64_t sursa = HM("Sursa");
    TContextAlegere ctx;
    ctx.Realegere = Realegere;
    ctx.LastInregStoc = HM("Tip") == 5 ? 5 : 1;
    const TDateTime dataRef = TManevra->FieldByName("DataRef")->AsDateTime();
    const auto subunitate = [&]()
    {
        const int64_t s = Cod(a, "Subunitatea");
        // Subunit 1 is handed to the analysis as 0; other codes pass unchanged.
        return s == 1 ? 0 : s;
    };
    const auto analiza = [&](bool DoarOfPartImp)
    {
        ctx.Surse = AnalizaSurse(Cod(a, "CodObiect"), ctx.Cantitate, dataRef, ctx.Subunitate, sursa == 2,
                                 ctx.LastInregStoc, sursa == 8, DoarOfPartImp);
        ctx.Analiza = ctx.Surse ? ctx.Surse->Analiza : nullptr;
        ctx.Avantaje = ctx.Surse ? ctx.Surse->Avantaje : nullptr;
        ctx.Conditii = ctx.Surse ? ctx.Surse->Conditii : nullptr;
    };
    const auto elibereaza = [&]()
    {
        ctx.Surse.reset();
        ctx.Analiza = ctx.Avantaje = ctx.Conditii = nullptr;
    };
    // the supplier column follows the strategy; the choices made stay
    const auto refa = [&]()
    {
        a->First();
        // The supplier can be typed in the grid only under strategies 0 and 4.
        if (TColumn *c = ArtGridSec->GetColumnByFieldName("DFurn"))
            c->SetReadOnly(!(sursa == 0 || sursa == 4));
    };
    ctx.Subunitate = subunitate();
    if (Realegere)
    {
        // The whole need is offered again, not just what is left, because the lines already chosen
        // are about to be replaced.
        ctx.Cantitate = Nr(a, "Necesar");
        analiza(false);
        // Releases the analysis even when the selection throws. It is also called by hand below so
        // the release comes before the grid refresh; running it twice does no harm, as the second
        // time there is nothing left to reset.
        struct R
        {
            std::function<void()> f;
            ~R() { f(); }
        } r{elibereaza};
        SelectieManuala(ctx, true);
        r.f();
        refa();
        return;
    }

    // With Manual set the walk starts from the current line and leaves the ones above it alone.
    if (HM("Manual") == 0)
        a->First();
    // Strategies 5 to 7 work with one partner, asked for once before the walk; a cancel or a zero
    // code ends the method before a line is touched.
    if (sursa >= 5 && sursa <= 7)
    {
        DCPartConnect();
        TDataSet *v = DCPart->DataSet();
        bool ales = false;
        if (Cauta)
            ales = Cauta(v, bOfAll, 0);
        else if (TQlvDBDataViewProps *p = GetDataViewProps(v))
        {
            QChar k = QChar(13);
            ales = p->ShowSearch(k, bOfAll, -1, 0, -1) == 1;
        }
        if (!ales || !v || !v->Active() || v->IsEmpty() || v->Fields(0)->AsLargeInt() == 0)
            return;
        ctx.Partener = v->Fields(0)->AsLargeInt();
    }
    // the one candidate of a kind: exactly one row under the filter whose partner is admitted
    const auto unic = [&](const String &Filtru) -> bool
    {
        TDataSet *an = ctx.Analiza;
        an->SetFilter(Filtru);
        an->SetFiltered(true);
        // Only rows with an admitted partner are counted: three rows of which two are refused
        // still make a single candidate. Two admitted rows are a tie, and nothing is chosen.
        int n = 0;
        int64_t rand = 0;
        for (an->First(); !an->Eof(); an->Next())
            if (SelectieFurnValida(Cod(an, "CodPart"), 500, false))
            {
                ++n;
                rand = an->RecNo();
            }
        if (n == 1)
        {
            // The remembered row number is valid under this filter only, so the line is written
            // before the filter is removed.
            an->SetRecNo(int(rand));
            BagaUna(ctx);
        }
        an->SetFiltered(false);
        return n == 1;
    };
    const String partener = "CodPart=" + IntToStr(ctx.Partener) + " and ";
    // false: the user cancelled, the walk stops
    const auto manual = [&]() -> bool
    {
        TDataSet *an = ctx.Analiza;
        an->SetFiltered(false);
        // With no candidates there is nothing to show, and the walk goes on as if the line had
        // been dealt with.
        if (an->IsEmpty())
            return true;
        return SelectieManuala(ctx, false);
    };
    struct R
    {
        std::function<void()> f;
        ~R() { f(); }
    } r{elibereaza};
    for (; !a->Eof(); a->Next())
    {
        ctx.Subunitate = subunitate();
        // The quantity is what is still to be ordered for this line, so running the command again
        // does not order covered lines twice.
        ctx.Cantitate = RestDeComandat();
        if (ctx.Cantitate <= 0)
            continue;
        analiza(sursa == 10);
        if (!ctx.Analiza)
        {
            elibereaza();
            continue;
        }
        TDataSet *an = ctx.Analiza;
        bool continua = true;
        // Strategies 1 to 3 try for a single candidate and fall back to the manual choice; 5 to 7
        // leave the line alone when there is none. 8 takes the first row, 9 the cheapest offer,
        // and 10 a candidate only when it is the sole row.
        switch (sursa)
        {
        case 1:
            if (!unic("TipDoc = 10"))
                continua = manual();
            break;
        case 2:
            // When working by term the automatic pick is skipped entirely and the user chooses.
            if (KGenCmdFPeTermen || !unic("TipDoc = 51"))
                continua = manual();
            break;
        case 3:
            // Type 51 is tried only when type 10 has no single candidate, and the user is asked
            // only when both fail.
            if (!unic("TipDoc = 10") && !unic("TipDoc = 51"))
                continua = manual();
            break;
        case 4:
            an->SetFiltered(false);
            continua = SelectieManuala(ctx, false);
            break;
        case 5:
            unic(partener + "TipDoc = 10");
            break;
        case 6:
            unic(partener + "TipDoc = 51");
            break;
        case 7:
            if (!unic(partener + "TipDoc = 10"))
                unic(partener + "TipDoc = 51");
            break;
        case 8:
            if (!an->IsEmpty())
            {
                an->First();
                BagaUna(ctx);
            }
            break;
        case 9:
        {
            // the cheapest offer, whatever a contract or a purchase costs
            const String index = an->IndexFieldNames();
            // Puts the filter and sort order back when the block is left, which happens before the
            // analysis is released further down, so the dataset is still there.
            struct Ordine
            {
                TDataSet *d;
                String index;
                ~Ordine()
                {
                    d->SetFiltered(false);
                    d->SetIndexFieldNames(index);
                }
            } ordine{an, index};
            an->SetFilter("NrOrd = 2");
            an->SetFiltered(true);
            // Sorting by price under the offer filter makes the first row the cheapest.
            an->SetIndexFieldNames("Pret");
            if (!an->IsEmpty())
            {
                an->First();
                BagaUna(ctx);
            }
            break;
        }
        case 10:
            if (an->RecordCount() == 1)
            {
                an->First();
                BagaUna(ctx);
            }
            break;
        default:
            break;
        }
        // Each line needs its own analysis, so this one is dropped before moving on. A cancel
        // stops the walk only after that, and the choices already made for earlier lines remain.
        elibereaza();
        if (!continua)
            break;
    }
    refa();
}

// Asks for a supplier and then a location, stores both in TManevra and takes over the articles
// from that supplier's offers. The supplier is stored before the location is asked, so a cancel at
// the second step keeps the new supplier but brings in no articles.
void TGenComFurn::PrelOfFurnClick()
{
    DCPartConnect();
    TDataSet *v = DCPart->DataSet();
    const int64_t initial = HM("CodFurn");
    bool ales = false;
    if (Cauta)
        ales = Cauta(v, BAddSpec, initial);
    else if (TQlvDBDataViewProps *p = GetDataViewProps(v))
    {
        QChar k = QChar(13);
        ales = p->ShowSearch(k, BAddSpec, -1, initial, -1) == 1;
    }
    if (!ales || !v || !v->Active() || v->IsEmpty())
        return;
    const int64_t furn = v->Fields(0)->AsLargeInt();
    Editeaza(TManevra.get());
    TManevra->FieldByName("CodFurn")->SetAsLargeInt(furn);
    // The current partner has to be set before the location list is read, and the list is closed
    // and reopened below so it does not show the previous supplier's places.
    SetPartenerCurent_Locatii(furn);
    if (!DSLocatii->DataSet())
        DsLocatiiConnect();
    TDataSet *loc = DSLocatii->DataSet();
    loc->Close();
    loc->Open();
    int64_t locatie = 0;
    // A single location is taken without asking; with none or several the user gets the search.
    if (loc->RecordCount() == 1)
        locatie = loc->Fields(0)->AsLargeInt();
    else
    {
        bool alesLoc = false;
        if (Cauta)
            alesLoc = Cauta(loc, BAddSpec, 0);
        else if (TQlvDBDataViewProps *p = GetDataViewProps(loc))
        {
            QChar k = QChar(13);
            alesLoc = p->ShowSearch(k, BAddSpec, -1, 0, -1) == 1;
        }
        if (alesLoc && !loc->IsEmpty())
            locatie = loc->Fields(0)->AsLargeInt();
    }
    if (locatie <= 0)
        return;
    Editeaza(TManevra.get());
    TManevra->FieldByName("CodLocatie")->SetAsLargeInt(locatie);
    PreiaArtDinOferte();
}

// Uses TMP_COMANDA1 as a go-between: the offer selector fills it through the query, its pending
// rows are written back, and PreiaArticole turns them into need lines.
void TGenComFurn::PreiaArtDinOferte()
{
    // Emptied before the query is opened, otherwise lines from an earlier take-over would be read
    // again as new ones.
    CurataTabla("TMP_COMANDA1", Qlv32_MainSQLConnection);
    auto linii = std::make_unique<TQlvDBSQLTable>(nullptr);
    linii->SetConnection(Qlv32_MainSQLConnection);
    linii->SetSQLText("SELECT * FROM TMP_COMANDA1");
    linii->Open();
    const int64_t furn = HM("CodFurn");
    if (furn == 0)
        return;
    TESelArtOferta sel(8, furn, TManevra->FieldByName("DataRef")->AsDateTime(), TManevra.get(), linii.get(), 0, 0);
    sel.PreiaAutomatArt();
    // the selector's lines are kept by the query: written to the session's table, as the take-over leaves them
    if (linii->UpdatesPending())
    {
        // Zero errors means all rows were written and the pending changes can be marked as done.
        // On a failure they stay pending, a message is shown, and the take-over still goes on from
        // the rows held by the query.
        if (linii->ApplyUpdates(0) == 0)
            linii->CommitUpdates();
        else
            ArataMesaj("Liniile preluate din oferta nu au putut fi scrise in TMP_COMANDA1: " + linii->RowError(),
                       mtError);
    }
    PreiaArticole(linii.get());
}

// Sets the counter to the highest code in use, counting filtered-out lines as well; an empty table
// gives 0, so the first new line gets 1.
void TGenComFurn::GetMaxCodU()
{
    int32_t maxim = 0;
    TMemTable c(nullptr);
    c.CloneCursor(*TArt, true, false);
    // Hidden lines must be counted too, or a new line could receive a code that one of them
    // already has.
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next())
        maxim = std::max<int32_t>(maxim, int32_t(Cod(&c, "CodU")));
    CodU = maxim;
}

// Appends one need line for each article not yet in the need. The counter is refreshed first, so
// the codes given by increment are free, and both flags stay raised for the whole walk.
void TGenComFurn::PreiaArticole(TDataSet *Linii)
{
    GetMaxCodU();
    TDataSet *a = TArt.get();
    Steag s(ksSkipDataChange);
    Steag r(FromScroll);
    for (Linii->First(); !Linii->Eof(); Linii->Next())
    {
        const int64_t obiect = Cod(Linii, "CodObiect");
        {
            TMemTable c(nullptr);
            // The clone is made anew for each row, so it also sees the lines appended earlier in
            // this walk, and an article listed twice among the rows enters once.
            c.CloneCursor(*TArt, true, false);
            c.SetFiltered(false);
            if (c.Locate("CodObiect", Variant(qlonglong(obiect))))
                continue; // the need's own line and quantity stay
        }
        TQlvDBSQLTable info(nullptr);
        const bool areInfo = GetInfoDateObiect(obiect, &info, nullptr);
        const auto din = [&](const char *Camp) -> Variant
        {
            // An article without details, or a column missing from them, gives an empty variant,
            // so the field is left without a value.
            TField *f = areInfo ? info.FindField(Camp) : nullptr;
            return f ? f->Value() : Variant();
        };
        // the order lines' working table keeps no names: what the row lacks comes from the article and its unit
        const auto text = [&](const char *Rand, const char *Articol)
        {
            const String v = TextCamp(Linii, Rand);
            return !v.isEmpty() || !areInfo ? v : TextCamp(&info, Articol);
        };
        const int64_t umSec = Cod(Linii, "UMSec");
        String denUm = TextCamp(Linii, "DenUm");
        // The unit's name is read from the database only when the row has no name and does have a
        // unit.
        if (denUm.isEmpty() && umSec != 0)
        {
            TQlvDBSQLTable um(nullptr);
            um.SetConnection(Qlv32_MainSQLConnection);
            um.SetSQLText("SELECT DEN_UM1 FROM <OWNER>.NUM1 WHERE CODUM1 = " + IntToStr(umSec));
            um.Open();
            if (!um.Eof())
                denUm = um.Fields(0)->AsString();
        }
        // The quantity accepted becomes both the need and the final quantity, and the UMP fields
        // hold it times the parity: 5 with a parity of 12 gives 60.
        const double acceptat = Nr(Linii, "CantAcceptat"), paritate = Nr(Linii, "Paritate");
        a->Append();
        Pune(a, "CodU", Variant(++CodU));
        Pune(a, "CodObiect", Variant(qlonglong(obiect)));
        Pune(a, "UM", Variant(qlonglong(umSec)));
        Pune(a, "UMSEC", Variant(qlonglong(umSec)));
        Pune(a, "DUM", Variant(denUm));
        Pune(a, "DENOBIECT", Variant(text("Denumire", "DENUMIRE")));
        Pune(a, "CodExt", Variant(text("CodExtern", "CODEXTERN")));
        Pune(a, "CodInt", Variant(text("CodIntern", "CODINTERN")));
        // Set to 1 because no supplier line is written here; BagaUna puts it to 0 when it adds
        // one.
        Pune(a, "TFurnVid", Variant(1));
        Pune(a, "StocMin", din("StocMin"));
        Pune(a, "StocMed", din("StocMed"));
        Pune(a, "StocMax", din("StocMax"));
        Pune(a, "Den_UMSEC", din("Den_UMSec"));
        Pune(a, "Den_UM1", din("Den_UM11"));
        Pune(a, "Den_UM2", din("Den_UM2"));
        Pune(a, "DenProducator", din("Producator"));
        Pune(a, "Stoc", Variant(GetStocNerezervat(obiect)));
        Pune(a, "Acceptat", Variant(acceptat));
        Pune(a, "CantFinal", Variant(acceptat));
        Pune(a, "DinComenzi", Variant(0.0));
        Pune(a, "Necesar", Variant(acceptat));
        Pune(a, "Paritate", Variant(paritate));
        Pune(a, "AcceptatUMP", Variant(acceptat * paritate));
        Pune(a, "DinStocUMP", Variant(Nr(a, "DinStoc") * paritate));
        Pune(a, "DinComenziUMP", Variant(0.0));
        Pune(a, "ConditionariUMP", Variant(0.0));
        Pune(a, "NecesarUMP", Variant(acceptat * paritate));
        Pune(a, "CantFinalUMP", Variant(acceptat * paritate));
        a->Post();
    }
}
