// Order proposals: the supplier lines grouped per supplier, date, location, currency (and, by the firm's settings,
// term, approval flag and subunit) into proposals with their lines, optionally re-cut first along the terms of the
// client orders they serve; the command that checks what was prepared, builds and lays out the proposal grids.
#include "sales/supply/GenCmdF.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NPartDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "production/data/NProdCompDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

using gencmdf::Cod;
using gencmdf::Editeaza;
using gencmdf::Nr;
using gencmdf::Zero;

namespace
{
// Raises a flag for a scope and puts back the value it found, so nested uses don't lower the flag
// of an outer one. It holds a reference, so the flag must outlive it.
struct Steag
{
    bool &f;
    bool vechi;
    explicit Steag(bool &F) : f(F), vechi(F) { f = true; }
    ~Steag() { f = vechi; }
};

// Keeps the day and drops the hour, so two moments of one day give the same text. The grouping of
// proposals depends on this.
String TextData(TDateTime d)
{
    return FormatDateTime("dd.mm.yyyy", d);
}

// A missing field or a null gives date 0, so lines without a term compare equal to each other.
TDateTime Data(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsDateTime() : TDateTime(0);
}

// Unlike CopiazaCamp's source side, the target is taken by FieldByName: the field is required
// here, not optional.
void Pune(TDataSet *d, const char *Camp, const Variant &v)
{
    d->FieldByName(Camp)->SetValue(v);
}

// A field the source lacks is skipped and leaves the target as it was; the target field must
// exist.
void CopiazaCamp(TDataSet *Sursa, const char *CampSursa, TDataSet *Dest, const char *CampDest)
{
    TField *s = Sursa->FindField(CampSursa);
    if (s)
        Dest->FieldByName(CampDest)->SetValue(s->Value());
}

// The firm constant's value; 0 when the firm has none.
int64_t Constanta(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}
} // namespace

// Looks for the first offer line (TipProvenienta 51) ordered below its minimum; a quantity equal
// to the minimum passes. It scans the clone, so the user's place in TFurn moves only when there is
// a line to show.
bool TGenComFurn::TestCantitati()
{
    TDataSet *c = TFurnClone.get();
    // The clone is shared with TestFurnizoriSelectati, so a range or filter left on it would hide
    // lines from this check.
    c->CancelRange();
    c->SetFiltered(false);
    for (c->First(); !c->Eof(); c->Next())
    {
        if (!(Nr(c, "Cant") < Nr(c, "CantMin") && Cod(c, "TipProvenienta") == 51))
            continue;
        const int64_t codTArt = Cod(c, "CodTArt"), indexL = Cod(c, "IndexL");
        Tab->SetActivePage(TSRezolvare);
        // The article line is found first, then its supplier line by article code and index, so
        // that the user sees the faulty pair on the page when the message appears.
        TArt->Locate("CodU", Variant(qlonglong(codTArt)));
        {
            // FromScroll is up only for this move, and is restored before the message shows.
            Steag s(FromScroll);
            TFurn->Locate("CodTArt;IndexL",
                          Variant(VarArrayOf({Variant(qlonglong(codTArt)), Variant(qlonglong(indexL))})));
        }
        ArataMesaj(TextModul("Ml3", "mlCantitateComandataMinimAcceptat", "Cantitate comandata < minim acceptat !"),
                   mtError);
        return false;
    }
    return true;
}

// Moves the supplier lines to a memory table, empties TFurn and deals the quantities out again,
// client order by client order, each piece taking that order's term. The caller must have removed
// filters and ranges on TFurn and TCom first, or hidden rows would be left out.
void TGenComFurn::ProceseazaTerCmdCli()
{
    TMemTable copii(nullptr);
    copii.CopyFieldDefs(*TFurn);
    // Within an article the copies are used up in the order of their terms, earliest first.
    copii.IndexDefs().Add("Primar", "CodTArt;Termen");
    copii.CreateDataSet();
    copii.SetIndexName("Primar");
    TDataSet *f = TFurn.get();
    const auto copiaza = [](TDataSet *Sursa, TDataSet *Dest)
    {
        Dest->Append();
        MoveRecord(Sursa, Dest);
        Dest->Post();
    };
    for (f->First(); !f->Eof(); f->Next())
        copiaza(f, &copii);

    f->DisableControls();
    struct R
    {
        TDataSet *d;
        ~R() { d->EnableControls(); }
    } r{f};
    // The copies are complete by now, so TFurn can be emptied; it is refilled below through
    // adaugaCuCant.
    while (!f->IsEmpty())
    {
        f->Last();
        f->Delete();
    }

    TDataSet *c = TCom.get();
    for (c->First(); !c->Eof(); c->Next())
    {
        const int64_t codTArt = Cod(c, "CodTArt");
        const TDateTime termen = Data(c, "Termen");
        // What this client order still needs; it falls as copies are used and ends the inner loop
        // at 0.
        double rest = Nr(c, "Necesar");
        // the piece of the current copy for this client order's term, one per source, supplier and price
        const auto adaugaCuCant = [&](double q)
        {
            bool gasit = false;
            for (f->First(); !f->Eof(); f->Next())
                if (Cod(f, "CodTArt") == codTArt && Cod(f, "CodProvenienta") == Cod(&copii, "CodProvenienta") &&
                    Cod(f, "TipProvenienta") == Cod(&copii, "TipProvenienta") &&
                    Cod(f, "Furn") == Cod(&copii, "Furn") && Zero(Nr(f, "Pret") - Nr(&copii, "Pret")) &&
                    Data(f, "Termen") == termen)
                {
                    gasit = true;
                    break;
                }
            if (!gasit)
            {
                const int32_t cod = GetNextCodUnic();
                f->Append();
                // The whole copy is taken over, so the unique code, term and quantity have to be
                // overwritten after this line, not before it.
                MoveRecord(&copii, f);
                // every piece keeps a code of its own: the supplier lines are keyed by it
                Pune(f, "CodUnic", Variant(cod));
                Pune(f, "Termen", c->FieldByName("Termen")->Value());
                Pune(f, "Cant", Variant(0.0));
                f->Post();
            }
            f->Edit();
            Pune(f, "Cant", Variant(Nr(f, "Cant") + q));
            f->Post();
        };
        copii.SetFilter("CodTArt = " + IntToStr(codTArt));
        copii.SetFiltered(true);
        // Suppose copies of 6 and 8 and a need of 10: the first gives 6 and becomes 0, the second
        // gives 4 and keeps 4 for the article's next client order.
        for (copii.First(); !copii.Eof() && rest > 0; copii.Next())
        {
            const double cant = Nr(&copii, "Cant");
            if (cant > rest)
            {
                adaugaCuCant(rest);
                copii.Edit();
                // The remainder goes back into the copy at once, because the next client order
                // reads it from there. Cant is in neither the index nor the filter, so the edit
                // doesn't move the row during the scan.
                Pune(&copii, "Cant", Variant(cant - rest));
                copii.Post();
                rest = 0;
            }
            else if (cant > 0)
            {
                adaugaCuCant(cant);
                rest -= cant;
                copii.Edit();
                // A used copy is set to 0 rather than deleted; later passes meet it again and skip
                // it, as both branches need a positive quantity.
                Pune(&copii, "Cant", Variant(0.0));
                copii.Post();
            }
        }
        copii.SetFiltered(false);
    }
}

// Opens a proposal under the key Cheie from the current supplier line, which must therefore stay
// where it is. On an exception the unfinished record is cancelled, the user is told the supplier,
// and false makes the caller stop.
bool TGenComFurn::AdaugaInGen(int32_t Cheie, TDateTime DataDoc, const String &TermenS)
{
    TDataSet *g = TGen.get();
    TDataSet *f = TFurn.get();
    try
    {
        g->Append();
        Pune(g, "CodU", Variant(Cheie));
        for (const char *c : {"Furn", "Mon", "CodLocatie", "Subunitatea", "Facturabil"})
            CopiazaCamp(f, c, g, c);
        // Starts at 0 because AdaugaInGen1 adds the value of each line as it posts it.
        Pune(g, "Val", Variant(0.0));
        Pune(g, "Obs", Variant(TextModul("Ml4", "mlAutomat", "Automat")));
        Pune(g, "DCarnet", Variant(String("???")));
        Pune(g, "DFurn", Variant(GetDenPart(Cod(f, "Furn"))));
        for (const char *c : {"Generat", "CodComanda", "Print", "eMail"})
            Pune(g, c, Variant(0));
        Pune(g, "TipDoc", Variant(8));
        g->FieldByName("DataDoc")->SetAsDateTime(DataDoc);
        const int64_t mon = Cod(f, "Mon");
        // Without a currency the rate is 1; otherwise it is asked for the proposal's own day,
        // given as text.
        const double curs = mon != 0 ? GetCursMoneda(int32_t(mon), int32_t(KBancaCursPUV), TextData(DataDoc)) : 1.0;
        Pune(g, "Curs", Variant(curs));
        CopiazaCamp(f, "Termen", g, "Termen");
        Pune(g, "TermenS", Variant(TermenS));
        // The supplier line's Obs serves as the location's name here, just as DoSedii fills
        // DenLocatie from the Obs field of the location list.
        CopiazaCamp(f, "Obs", g, "DenLocatie");
        g->Post();
        return true;
    }
    catch (const Exception &e)
    {
        // The failure may come before Append or after Post, when there is nothing to cancel.
        if (g->State() == dsInsert || g->State() == dsEdit)
            g->Cancel();
        ArataMesaj("Construirea precomenzilor s-a oprit la furnizorul " + GetDenPart(Cod(f, "Furn")) + ": " +
                       e.Message(),
                   mtError);
        return false;
    }
}

// Adds the current supplier line to proposal Cheie and raises the proposal's value. TFurn, TArt
// and TGen must already stand on the matching records; the caller sees to that. Index returns the
// line's number for its links.
bool TGenComFurn::AdaugaInGen1(int32_t Cheie, int32_t &Index)
{
    TDataSet *g1 = TGen1.get();
    TDataSet *f = TFurn.get();
    TDataSet *a = TArt.get();
    TDataSet *g = TGen.get();
    try
    {
        // If the need line isn't the one of this supplier line, nothing is added, yet the result
        // is true: the build goes on.
        if (Cod(a, "CodU") != Cod(f, "CodTArt"))
            return true;
        // The range limits Last to this proposal's lines, so numbering starts at 1 in each
        // proposal and goes on from its highest index. The range is left on; the caller cancels it
        // after its loop.
        g1->SetRange({Variant(qlonglong(Cheie))}, {Variant(qlonglong(Cheie))});
        Index = 1;
        if (!g1->IsEmpty())
        {
            g1->Last();
            Index = int32_t(Cod(g1, "Index")) + 1;
        }
        g1->Append();
        Pune(g1, "CodU", Variant(Cheie));
        Pune(g1, "Index", Variant(Index));
        CopiazaCamp(a, "CodObiect", g1, "CodObiect");
        CopiazaCamp(a, "UM", g1, "UM");
        // Both quantities start equal; CantInit keeps the figure the line was built with.
        CopiazaCamp(f, "Cant", g1, "CantInit");
        CopiazaCamp(f, "Cant", g1, "Cant");
        if (Cod(f, "TipPret") != 0)
        {
            // the hoped price in force: the markup it makes over the line's base price, the price before its markup
            const double sperat = Nr(f, "PretSperat"), adDim = Nr(f, "AdDim");
            // Takes the markup back out of the price. With Pret 110 and AdDim 10 the base is 100;
            // a hoped price of 105 then gives a ratio of 1.05 and a markup of 5. A markup of -100
            // would divide by 0, so the base becomes 0 and the markup too.
            const double baza = !Zero(adDim + 100) ? Nr(f, "Pret") / (adDim / 100 + 1) : 0;
            // The ratio is rounded to two decimals before the percentage is taken, so the markup
            // comes out in whole percents: 1.046 becomes 1.05, hence 5.
            const double ad = !Zero(baza) ? (QlvRound(sperat / baza, 2) - 1) * 100 : 0;
            Pune(g1, "Pret", Variant(sperat));
            Pune(g1, "Ad", Variant(QlvRound(ad, 2)));
            Pune(g1, "Proc", Variant(0.0));
            CopiazaCamp(f, "PretSperatUM1", g1, "PretUM1");
        }
        else
        {
            CopiazaCamp(f, "Pret", g1, "Pret");
            CopiazaCamp(f, "AdDim", g1, "Ad");
            CopiazaCamp(f, "ProcDisc", g1, "Proc");
            CopiazaCamp(f, "PretUM1", g1, "PretUM1");
        }
        CopiazaCamp(f, "Paritate", g1, "Paritate");
        // Read back from the new line, so that it uses whichever price the branches above stored.
        const double valoare = Nr(g1, "Pret") * Nr(g1, "Cant");
        Pune(g1, "Valoare", Variant(valoare));
        CopiazaCamp(f, "Termen", g1, "Termen");
        CopiazaCamp(a, "DENOBIECT", g1, "DENOBIECT");
        CopiazaCamp(a, "DUM", g1, "DUM");
        CopiazaCamp(f, "ObsOf", g1, "Obs");
        for (const char *c : {"D1", "D2", "D3", "CantUM1", "UM1", "RelatieUM1", "CodPreComanda1"})
            CopiazaCamp(f, c, g1, c);
        CopiazaCamp(f, "CantUM1", g1, "AcceptUM1");
        CopiazaCamp(a, "CodStare1", g1, "CodStare1");
        // Contract lines (10) and offer lines (51) keep their source document in different fields;
        // for other sources neither field nor TipSursa is set here.
        const int64_t tip = Cod(f, "TipProvenienta");
        if (tip == 10)
        {
            CopiazaCamp(f, "CodDoc1", g1, "CodContract1");
            Pune(g1, "TipSursa", Variant(10));
            CopiazaCamp(f, "CantContr", g1, "CantContr");
        }
        else if (tip == 51)
        {
            CopiazaCamp(f, "CodDoc1", g1, "CodOferta1");
            Pune(g1, "TipSursa", Variant(51));
        }
        g1->Post();
        g->Edit();
        // Adds to whatever proposal TGen stands on, without checking it against Cheie.
        Pune(g, "Val", Variant(Nr(g, "Val") + valoare));
        g->Post();
        // The links come last, since they refer to the index just posted.
        return AdaugaInGen2(Cheie, Index);
    }
    catch (const Exception &e)
    {
        // Either record may be the one left open, so both are checked. A line already posted stays
        // in TGen1, and the false result is what keeps the set from being taken as complete.
        for (TDataSet *d : {g1, g})
            if (d->State() == dsInsert || d->State() == dsEdit)
                d->Cancel();
        ArataMesaj("Construirea precomenzilor s-a oprit la articolul " + a->FieldByName("DENOBIECT")->AsString() +
                       ": " + e.Message(),
                   mtError);
        return false;
    }
}

// Copies the links of the current supplier line to line Index of proposal Cheie, adding up
// quantities that meet on the same key. Mesaj only silences the message; a failure still returns
// false.
bool TGenComFurn::AdaugaInGen2(int32_t Cheie, int32_t Index, bool Mesaj)
{
    TDataSet *t1 = TFurn1.get();
    TDataSet *g2 = TGen2.get();
    TDataSet *f = TFurn.get();
    try
    {
        // the supplier line's client-order links go with its proposal line; they stay on the supplier line too, so
        // that a rebuild and the later need changes still find them
        const std::vector<Variant> cheie{Variant(qlonglong(Cod(f, "CodTArt"))), Variant(qlonglong(Cod(f, "IndexL")))};
        t1->SetRange(cheie, cheie);
        struct R
        {
            TDataSet *t;
            // The range goes on every way out, exceptions included, so other readers of TFurn1
            // find all the links again.
            ~R() { t->CancelRange(); }
        } r{t1};
        for (t1->First(); !t1->Eof(); t1->Next())
        {
            const Variant k = Variant(VarArrayOf(
                {Variant(qlonglong(Cheie)), Variant(qlonglong(Index)), Variant(qlonglong(Cod(t1, "CodTArt"))),
                 Variant(qlonglong(Cod(t1, "CodTFurn"))), Variant(qlonglong(Cod(t1, "CodCom")))}));
            // The full five-part key decides between a new link and a sum: two links of 3 and 2
            // for the same client order end as one of 5.
            if (g2->Locate("CodU;Index;CodTArt;CodTFurn;CodCom", k))
                g2->Edit();
            else
            {
                g2->Append();
                Pune(g2, "CodU", Variant(Cheie));
                Pune(g2, "Index", Variant(Index));
                for (const char *c : {"CodTArt", "CodTFurn", "CodCom"})
                    CopiazaCamp(t1, c, g2, c);
                // Set to 0 so that the addition below works for a new link as well as for an
                // existing one.
                Pune(g2, "Cant", Variant(0.0));
            }
            Pune(g2, "Cant", Variant(Nr(g2, "Cant") + Nr(t1, "Cant")));
            g2->Post();
        }
        return true;
    }
    catch (const Exception &e)
    {
        if (g2->State() == dsInsert || g2->State() == dsEdit)
            g2->Cancel();
        if (Mesaj)
            ArataMesaj("Construirea precomenzilor s-a oprit la legaturile liniei: " + e.Message(), mtError);
        return false;
    }
}

// Rebuilds the three proposal tables from nothing, one pass over the supplier lines. A false
// result means the check refused the lines or an insertion failed; in the second case the
// proposals made so far stay in the tables, and the caller must not treat them as complete.
bool TGenComFurn::ConstruiestePreComenzi()
{
    if (!TestCantitati())
        return false;
    std::vector<TDataSet *> tabele{TArt.get(), TFurn.get(), TGen.get(), TGen1.get(), TCom.get()};
    for (TDataSet *t : tabele)
        t->DisableControls();
    // A copy, because the index is changed below and Refacere needs the old name.
    const String indexArt = TArt->IndexName();
    bool complet = false;
    {
        // Declared before refacere, so they are lowered after it: the change handlers that test
        // them are still quiet while indexes are restored and controls enabled.
        Steag s1(ksSkipDataChange), s2(ksSkipRecordChange), s3(FromScroll);
        struct Refacere
        {
            TGenComFurn *w;
            const String &index;
            std::vector<TDataSet *> &tabele;
            ~Refacere()
            {
                w->TArt->SetIndexName(index);
                w->TFurn->SetFiltered(false);
                w->TFurn->SetIndexName("Primar");
                w->TGen2->CancelRange();
                for (TDataSet *t : tabele)
                    t->EnableControls();
            }
        } refacere{this, indexArt, tabele};

        // Ranges are dropped before the emptying and the scans, so that these don't work on the
        // part of a table last shown.
        TGen1->CancelRange();
        EmptyTable(TGen.get());
        EmptyTable(TGen1.get());
        EmptyTable(TGen2.get());
        TCom->CancelRange();
        TOferta->CancelRange();
        TArt->SetIndexName("Primar");
        TFurn->SetFiltered(false);
        // Has to come before the filter and index of TFurn are set below, as it empties and
        // refills that table.
        if (PTerCmdCli->Visible() && chkTerCmdCli->Checked())
            ProceseazaTerCmdCli();
        TFurn->SetFiltered(false);
        TFurn->SetIndexName("FurnT");
        const int64_t doarFurn = HM("Furnizor");
        if (doarFurn > 0)
        {
            // With a supplier chosen, only that supplier's lines enter the build; Refacere removes
            // the filter at the end.
            TFurn->SetFilter("Furn = " + IntToStr(doarFurn));
            TFurn->SetFiltered(true);
        }

        // Three settings that widen or narrow the grouping key. One that is off puts a constant in
        // its place in the key, so that field no longer separates lines.
        const bool peTermen = KGenCmdFPeTermen, aprobari = Constanta("AprobariCmdFurn") == 1,
                   cumulat = HM("Subunitatea") > 0;
        const TDateTime dataRef = Data(TManevra.get(), "DataRef");
        using Cheie = std::tuple<int64_t, String, int64_t, int64_t, String, int64_t, int64_t>;
        std::map<Cheie, int32_t> precomenzi;
        // Raised before use, so the first proposal gets 24. These keys only tie the proposal
        // tables together during and after this build.
        int32_t contor = 23;
        complet = true;
        TDataSet *f = TFurn.get();
        for (f->First(); !f->Eof(); f->Next())
        {
            // Besides the check, this puts TArt on the article that AdaugaInGen1 reads.
            if (!TArt->Locate("CodU", Variant(qlonglong(Cod(f, "CodTArt")))))
                continue; // a supplier line without its need line makes nothing
            if (Zero(Nr(f, "Cant")))
                continue;
            // With a state set, every proposal bears the reference date; otherwise each line
            // brings its own start date.
            const TDateTime dataDoc = !StrCodStare1.isEmpty() ? dataRef : Data(f, "DataStart");
            const String dataS = TextData(dataDoc), termenS = TextData(Data(f, "Termen"));
            // Two lines of one supplier with terms a week apart make two proposals when peTermen
            // is on. When it is off they share one, and the header keeps the term of the line that
            // opened it.
            const Cheie k{Cod(f, "Furn"),
                          dataS,
                          Cod(f, "CodLocatie"),
                          Cod(f, "Mon"),
                          peTermen ? termenS : String(),
                          aprobari ? Cod(f, "Facturabil") : 0,
                          cumulat ? 0 : Cod(f, "Subunitatea")};
            int32_t curenta = 0;
            if (auto it = precomenzi.find(k); it != precomenzi.end())
            {
                curenta = it->second;
                // AdaugaInGen1 adds the value to the current TGen record, so an existing proposal
                // must be made current again; a new one already is.
                TGen->Locate("CodU", Variant(curenta));
            }
            else
            {
                curenta = ++contor;
                // floor removes the hour, in step with the key, which compares days only.
                if (!AdaugaInGen(curenta, TDateTime(std::floor(double(dataDoc))), termenS))
                {
                    complet = false;
                    break;
                }
                // Entered only after the header was posted, so the map holds no key without a
                // proposal.
                precomenzi[k] = curenta;
            }
            int32_t index = 0;
            if (!AdaugaInGen1(curenta, index))
            {
                complet = false;
                break;
            }
        }
        // Lifts the range that AdaugaInGen1 left on the last proposal.
        TGen1->CancelRange();
        if (complet)
            SubunitatiPrecomenzi();
    }
    // Outside the block on purpose: the flags are back to their earlier values and the controls
    // enabled, so moving in TGen lets DSGenRecordChanged narrow TGen1 to the first proposal.
    TArt->First();
    TGen->First();
    return complet;
}

// Gives each proposal its final subunit. Values below 2 become the document's subunit, and a
// chosen cumulative subunit overrides both. Grouping is already done, so changing the field no
// longer splits or joins proposals.
void TGenComFurn::SubunitatiPrecomenzi()
{
    TDataSet *g = TGen.get();
    for (g->First(); !g->Eof(); g->Next())
    {
        g->Edit();
        int64_t sub = Cod(g, "Subunitatea");
        if (sub < 2)
            sub = g_SubunitateDoc;
        // "Cumulat pe subunitatea": every proposal on the chosen subunit
        if (HM("Subunitatea") > 0)
            sub = HM("Subunitatea");
        Pune(g, "Subunitatea", Variant(qlonglong(sub)));
        Pune(g, "Den_Subunit", Variant(GetDenSubunit(sub)));
        g->Post();
    }
}

// Counts the supplier lines without a supplier by filtering the clone, leaving TFurn as the user
// sees it. One such line is enough to refuse.
bool TGenComFurn::TestFurnizoriSelectati()
{
    TDataSet *c = TFurnClone.get();
    c->CancelRange();
    c->SetFiltered(false);
    c->SetFilter("Furn = 0");
    c->SetFiltered(true);
    int n = 0;
    try
    {
        n = c->RecordCount();
    }
    catch (...)
    {
        // The clone serves other checks too, so the filter has to go even when counting fails.
        c->SetFiltered(false);
        throw;
    }
    c->SetFiltered(false);
    if (n > 0)
    {
        ArataMesaj(TextModul("Ml4", "mlFurnizoriNeselectati", "Furnizori neselectati !"), mtWarning);
        return false;
    }
    return true;
}

// Refuses when an article line has more ordered than needed; equal amounts pass. It stops on the
// first such line and leaves TArt there, so the user sees which one it is.
bool TGenComFurn::TestDepasiri()
{
    TDataSet *a = TArt.get();
    a->DisableControls();
    struct R
    {
        TDataSet *d;
        ~R() { d->EnableControls(); }
    } r{a};
    for (a->First(); !a->Eof(); a->Next())
        if (Nr(a, "CantFinal") > Nr(a, "Necesar"))
        {
            ArataMesaj("Necesar depasit !", mtError);
            return false;
        }
    return true;
}

// A recipe and a section are required on each row. Team and shift depend on SchimbFormatie: 1
// warns, 3 refuses, other values don't look at them. On refusal the view stays on the faulty row.
bool TGenComFurn::CheckRetSectie()
{
    const int64_t schimb = Constanta("SchimbFormatie");
    TDataSet *v = ViewNesosite;
    bool avertizatFormatie = false, avertizatSchimb = false;
    for (v->First(); !v->Eof(); v->Next())
    {
        if (Cod(v, "CodProdComp") == 0)
        {
            ArataMesaj("Reteta neselectata !", mtError);
            return false;
        }
        if (Cod(v, "CodGest") == 0)
        {
            ArataMesaj("Sectie neselectata !", mtError);
            return false;
        }
        if (schimb != 1 && schimb != 3)
            continue;
        if (Cod(v, "CodFormatie") == 0)
        {
            // With value 1 the scan goes on after a missing team, so the flag keeps it to one
            // message however many rows lack it; the shift below works alike.
            if (!avertizatFormatie)
                ArataMesaj(TextModul("Ml3", "mlFormatieNeselectata", "Formatie neselectata !"), mtWarning);
            avertizatFormatie = true;
            if (schimb == 3)
                return false;
        }
        if (Cod(v, "Schimb") == 0)
        {
            if (!avertizatSchimb)
                ArataMesaj(TextModul("Ml3", "mlSchimbulNuAFostIntrodus", "Schimbul nu a fost introdus !"), mtWarning);
            avertizatSchimb = true;
            if (schimb == 3)
                return false;
        }
    }
    return true;
}

void TGenComFurn::bPrecomenziClick()
{
    // Cleared first, so that each early return below leaves the proposals marked as not ready.
    PreOK = false;
    bool construit = false;
    if (!IsGenCmdInt)
    {
        if (!TestFurnizoriSelectati())
            return;
        // Exceeding the need is refused only when the firm limits the quantities.
        if (GenCmdFCantLimitat && !TestDepasiri())
            return;
        construit = ConstruiestePreComenzi();
        // Runs even after an incomplete build and asks for locations of the proposals that exist.
        DoSedii();
    }
    else
    {
        if (!ViewNesosite || !ViewNesosite->Active() || ViewNesosite->IsEmpty())
            return;
        // every production-need row in view, the ones the filter hid too
        if (GCmd)
        {
            GCmd->ClearFilterCells(0);
            GCmd->ClearFilterList();
            GCmd->DoFiltrate();
        }
        if (!CheckRetSectie())
            return;
        ConstruiesteCmdInt();
    }
    bPrecomenzi->SetCaption(TextModul("Ml1", "mlRefacerePrecomenzi", "Refacere precomenzi"));
    const bool are = TGen->RecordCount() > 0;
    GenGrid->SetEnabled(are);
    Gen1Grid->SetEnabled(are);
    TGen->First();
    // a build refused or stopped before its end leaves the proposals ungenerable until built again
    PreOK = !IsGenCmdInt && construit;
}

// Fills in the location of proposals that have none. A supplier with exactly one location gets it
// without a question; with none or several the user chooses.
void TGenComFurn::DoSedii()
{
    TDataSet *g = TGen.get();
    if (!g->Active())
        return;
    if (!DSLocatii->DataSet())
        DsLocatiiConnect();
    TDataSet *loc = DSLocatii->DataSet();
    for (g->First(); !g->Eof(); g->Next())
    {
        if (Cod(g, "CodLocatie") != 0)
            continue;
        // The list depends on the current supplier, so it is set first and the query reopened for
        // each proposal.
        SetPartenerCurent_Locatii(Cod(g, "Furn"));
        loc->Close();
        loc->Open();
        if (loc->RecordCount() != 1)
        {
            bool ales = false;
            if (Cauta)
                ales = Cauta(loc, GenGrid, 0);
            else if (TQlvDBDataViewProps *p = GetDataViewProps(loc))
            {
                QChar k = QChar(13);
                ales = p->ShowSearch(k, GenGrid, -1, 0, -1) == 1;
            }
            // Giving up once ends the whole round: this proposal and those after it stay without a
            // location, and can get one through GenGridEditButtonClick.
            if (!ales)
                return;
        }
        g->Edit();
        Pune(g, "CodLocatie", Variant(qlonglong(loc->Fields(0)->AsLargeInt())));
        Pune(g, "DenLocatie", Variant(loc->FindField("Obs") ? loc->FieldByName("Obs")->AsString() : String()));
        g->Post();
    }
}

// Sets the button text by whether proposals exist; a table not yet created or opened counts as
// none.
void TGenComFurn::DaPagina()
{
    const bool are = TGen && TGen->Active() && TGen->RecordCount() > 0;
    bPrecomenzi->SetCaption(are ? TextModul("Ml1", "mlRefacerePrecomenzi", "Refacere precomenzi")
                                : TextModul("Ml1", "mlConstruiestePrecomenzile", "Construieste precomenzile"));
}

// Adapts the grid to the current proposal: its own fields are locked once it has been generated,
// and the lines shown are limited to it.
void TGenComFurn::DSGenRecordChanged()
{
    TDataSet *g = TGen.get();
    if (!g || !g->Active() || !GenGrid)
        return;
    const bool generat = Cod(g, "Generat") == 1;
    for (const char *c : {"CodCarnet", "DataDoc", "Obs"})
        if (TColumn *k = GenGrid->GetColumnByFieldName(c))
            k->SetReadOnly(generat);
    if (TColumn *k = GenGrid->GetColumnByFieldName("Mon"))
        k->SetReadOnly(FromMaketaTL > 0);
    // Skipped while ksSkipRecordChange is up, because the build moves through TGen and sets ranges
    // on TGen1 itself.
    if (!ksSkipRecordChange && !g->IsEmpty() && TGen1->Active())
    {
        const int64_t cod = Cod(g, "CodU");
        TGen1->SetRange({Variant(qlonglong(cod))}, {Variant(qlonglong(cod))});
        TGen1->First();
    }
    // Without a currency the rate is held at 1, so it isn't open to editing.
    if (TColumn *k = GenGrid->GetColumnByFieldName("Curs"))
        k->SetReadOnly(Cod(g, "Mon") == 0);
}

// Reacts to the user's edits of the currency and the document number; other fields pass through.
void TGenComFurn::DSGenDataChange(TField *Field)
{
    TDataSet *g = TGen.get();
    // a new proposal takes its number from the book: only the user's changes are the book's to check
    if (ksSkipDataChange || g->State() == dsInsert)
        return;
    const String camp = Field->FieldName().toUpper();
    if (camp == "MON")
    {
        if (Cod(g, "Mon") == 0)
        {
            Editeaza(g);
            // This write may call the handler again, but with field Curs, which matches neither
            // branch, so it goes no further.
            g->FieldByName("Curs")->SetAsFloat(1);
            g->Post();
        }
        if (TColumn *k = GenGrid->GetColumnByFieldName("Curs"))
            k->SetReadOnly(Cod(g, "Mon") == 0);
    }
    else if (camp == "NRDOC" && CarnetComenzi)
        CarnetComenzi->TryChangeNrDoc();
}

void TGenComFurn::DSGen1DataChange(TField *Field)
{
    // the relation's own write of the other quantity must not start the way back
    if (!UMSpecObjGen || UMSpecObjGen->SkipRelatieUM)
        return;
    const String camp = Field->FieldName().toUpper();
    TDataSet *g1 = TGen1.get();
    const int64_t rel = Cod(g1, "RelatieUM1");
    // without a second unit, or a relation of none of the twelve kinds, the two quantities go their own ways
    if (Cod(g1, "UM1") == 0 || rel < 1 || rel > 12)
        return;
    // Each quantity recalculates the other one: Cant drives the second unit's figure, AcceptUM1
    // the first unit's.
    if (camp == "CANT")
        UMSpecObjGen->CalcPreluatUM1(Cod(g1, "UM"), Cod(g1, "UM1"));
    else if (camp == "ACCEPTUM1")
        UMSpecObjGen->CalcPreluatUM(Cod(g1, "UM"), Cod(g1, "UM1"));
}

// Opens the location list for DenLocatie, and switches the eMail and Print marks.
void TGenComFurn::GenGridEditButtonClick()
{
    TField *f = GenGrid->SelectedField();
    TDataSet *g = TGen.get();
    if (!f || g->IsEmpty())
        return;
    const String camp = f->FieldName().toUpper();
    if (camp == "DENLOCATIE")
    {
        if (!DSLocatii->DataSet())
            DsLocatiiConnect();
        TDataSet *loc = DSLocatii->DataSet();
        // Same steps as in DoSedii, but the list is shown even for a single location and receives
        // the current one, since here the user asked to change it.
        SetPartenerCurent_Locatii(Cod(g, "Furn"));
        loc->Close();
        loc->Open();
        bool ales = false;
        if (Cauta)
            ales = Cauta(loc, GenGrid, Cod(g, "CodLocatie"));
        else if (TQlvDBDataViewProps *p = GetDataViewProps(loc))
        {
            QChar k = QChar(13);
            ales = p->ShowSearch(k, GenGrid, -1, Cod(g, "CodLocatie"), -1) == 1;
        }
        if (!ales)
            return;
        Editeaza(g);
        Pune(g, "CodLocatie", Variant(qlonglong(loc->Fields(0)->AsLargeInt())));
        Pune(g, "DenLocatie", Variant(loc->FindField("Obs") ? loc->FieldByName("Obs")->AsString() : String()));
        g->Post();
    }
    else if (camp == "EMAIL" || camp == "PRINT")
    {
        Editeaza(g);
        // A 1 becomes 0, and anything else, null included, becomes 1.
        f->SetAsInteger(f->AsInteger() == 1 ? 0 : 1);
        g->Post();
    }
}

// Opens the order made from the proposal. Before generation CodComanda is still 0, so other rows
// are ignored.
void TGenComFurn::GenGridDblClick()
{
    TDataSet *g = TGen.get();
    if (g->IsEmpty() || Cod(g, "Generat") != 1)
        return;
    const int64_t cod = Cod(g, "CodComanda");
    const int32_t tip = int32_t(Cod(g, "TipDoc"));
    if (DeschideDocument)
        DeschideDocument(cod, tip);
    else
        DeschideEditForm(nullptr, cod, tip);
}

// Takes over the Down key: it moves one row and stays on the last one at the end. Key is then
// cleared, so the grid doesn't act on it too, which at the last row could append an empty record.
void TGenComFurn::GenGridKeyDown(TDataSet *Tabel, uint16_t &Key)
{
    if (Key != VK_DOWN)
        return;
    if (Tabel && Tabel->Active())
    {
        Tabel->Next();
        if (Tabel->Eof())
            Tabel->Last();
    }
    Key = 0;
}

namespace gencmdf
{
// Compares with a tolerance, because sums and differences of quantities rarely come out as an
// exact 0: 0.1 + 0.2 - 0.3 leaves about 5.6e-17, which counts as zero here.
bool Zero(double x)
{
    return std::fabs(x) < 1e-9;
}
} // namespace gencmdf
