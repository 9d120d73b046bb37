// "Centralizare necesar" fills the need lines: one line per article from the gathered rows of the method (the
// stock levels, the average daily demand, the need list and the sales), the producer as supplier on request.
#include "sales/supply/GenCmdF.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "nomenclatures/NAgendaDB.h"
#include "session/cContCon.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <limits>

using gencmdf::Cod;
using gencmdf::Nr;

namespace
{
// Controls of a source detached while it is walked, whichever way the walk ends.
struct FaraControale
{
    TDataSet *d;
    explicit FaraControale(TDataSet *x) : d(x) { d->DisableControls(); }
    ~FaraControale() { d->EnableControls(); }
};

// Raises a flag for the lifetime of the guard and lowers it on every exit, exceptions included. It
// writes false and not the earlier value, so with two nested guards on one flag the inner one
// would already lower it for the outer.
struct Steag
{
    bool &b;
    explicit Steag(bool &x) : b(x) { b = true; }
    ~Steag() { b = false; }
};

// The Pune helpers write into the current record, so the dataset must already be in insert or edit
// state; posting is left to the caller.
void Pune(TDataSet *d, const char *Camp, double v)
{
    d->FieldByName(Camp)->SetAsFloat(v);
}
void PuneI(TDataSet *d, const char *Camp, int64_t v)
{
    d->FieldByName(Camp)->SetAsLargeInt(v);
}
void PuneS(TDataSet *d, const char *Camp, const String &v)
{
    d->FieldByName(Camp)->SetAsString(v);
}
// A column the source does not have gives an empty text instead of an error, which lets the same
// copying code serve sources with different columns.
String Sir(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsString() : String();
}
// A need read as the platform's integer conversion reads it: only its comparison with 0 matters.
bool NecesarIntreg(TDataSet *d, const char *Camp)
{
    // The test is made on the converted integer: a need of 0.2 becomes 0 and its row is passed
    // over. For the rows that pass, the callers copy the unconverted value.
    return d->FieldByName(Camp)->AsInteger() > 0;
}
} // namespace

// Opens a TArt line under the next CodU and leaves it unposted; the caller fills the rest and
// posts. The counter belongs to the form, so the numbering goes on from one fill to the next.
void TGenComFurn::LinieNouaTArt()
{
    // Tested before the increment, because overflow of a signed integer is undefined in C++ and
    // could not be detected afterwards.
    if (CodU == std::numeric_limits<int32_t>::max())
        throw EIntOverflow("Integer overflow");
    ++CodU;
    TArt->Append();
    TArt->FieldByName("CodU")->SetAsInteger(CodU);
}

// Writes into the TArt line the caller still has open, so it must come before that line's Post.
// Where a last supplier was already written, as in PreiaNecVanz, calling it afterwards makes the
// producer win.
void TGenComFurn::ProducatorCaFurnizor(TDataSet *Sursa)
{
    if (chkProdFurn && chkProdFurn->Checked())
    {
        PuneS(TArt.get(), "DFurn", Sir(Sursa, "Producator"));
        PuneI(TArt.get(), "Furn", Cod(Sursa, "CodProducator"));
    }
}

void TGenComFurn::UmpleTabeleNecesar()
{
    // Methods 1 and 3 share one reader, which asks for Tip again where the two differ. Values
    // without a case of their own fall to the orders' need.
    switch (HM("Tip"))
    {
    case 1:
    case 3:
        PreiaDateStocMed();
        break;
    case 2:
        PreiaNecesar1();
        break;
    case 4:
        PreiaNecVanz();
        break;
    case 5:
        PreiaNecVanzPrev();
        break;
    case 6:
        // Method 6 starts from empty tables. TFurn is emptied before TArt, and the filters are
        // dropped first because IsEmpty sees only the filtered rows: hidden lines would otherwise
        // survive.
        for (TDataSet *t : {static_cast<TDataSet *>(TFurn.get()), static_cast<TDataSet *>(TArt.get())})
        {
            t->SetFiltered(false);
            t->SetFilter(String());
            while (!t->IsEmpty())
            {
                t->Last();
                // The supplier lines are looked up by the article's CodU, so this has to run while
                // the article row still exists.
                if (t == TArt.get())
                    CurataTFurnPeArticol(int32_t(Cod(t, "CodU")));
                t->Delete();
            }
        }
        PreiaNecVanzPrevZ();
        break;
    default:
        PreiaComenziInNecesar();
        break;
    }
    if (chkProdFurn && chkProdFurn->Checked())
    {
        // Runs after the fill, when the lines are posted. TArt itself is walked, so each supplier
        // line is added while TArt stands on its article; lines without a supplier code are passed
        // over.
        for (TArt->First(); !TArt->Eof(); TArt->Next())
            if (Cod(TArt.get(), "Furn") > 0)
                AdaugaLinieFurn1();
        TArt->First();
    }
}

// Copies the take-over mark of each tStocMedC row onto the tStocMed rows of the same product.
// PreiaDateStocMed reads the mark from tStocMed alone, so marks set in the other table count only
// after this has run.
void TGenComFurn::SincronStocMedC()
{
    if (!tStocMedC || !tStocMedC->Active())
        return;
    if (GStocMed)
    {
        try
        {
            GStocMed->ClearFilterCells(0);
            GStocMed->DoFiltrate();
        }
        catch (const Exception &)
        {
            // a filter row that cannot be cleared leaves the rows as they are; the take-over marks still count
            qlvdata::TraceIgnoredError("GenCmdF: the stock-need grid's filter row");
        }
    }
    FaraControale fc(tStocMedC);
    // The subunit narrows the match only when both tables have the column; otherwise one product's
    // mark goes to its rows in every subunit.
    const bool cuSubunit = tStocMed->FindField("Den_Subunit") && tStocMedC->FindField("Den_Subunit");
    for (tStocMedC->First(); !tStocMedC->Eof(); tStocMedC->Next())
    {
        // Product 12 in subunit Nord gives: Produs = 12 and Den_Subunit = 'Nord'. QuotedStr
        // doubles an apostrophe inside the name, which would otherwise break the expression.
        String filtru = "Produs = " + IntToStr(Cod(tStocMedC, "Produs"));
        if (cuSubunit)
            filtru += " and Den_Subunit = " + QuotedStr(Sir(tStocMedC, "Den_Subunit"));
        tStocMed->SetFilter(filtru);
        tStocMed->SetFiltered(true);
        const int64_t preluat = Cod(tStocMedC, "Preluat");
        // Posting during a filtered walk is possible here because Preluat is not part of the
        // filter: the changed row stays in the set and Next goes to the following one.
        for (tStocMed->First(); !tStocMed->Eof(); tStocMed->Next())
        {
            tStocMed->Edit();
            tStocMed->FieldByName("Preluat")->SetAsLargeInt(preluat);
            tStocMed->Post();
        }
        // Dropped after each product, so that the take-over which follows walks the full table and
        // not the last product's rows.
        tStocMed->SetFiltered(false);
        tStocMed->SetFilter(String());
    }
}

void TGenComFurn::PreiaDateStocMed()
{
    SincronStocMedC();
    const int64_t tip = HM("Tip");
    const bool dornale = tip == 3 && GetFlagOk("DORNALE.DAT", false);
    TDataSet *s = tStocMed;
    TDataSet *a = TArt.get();
    FaraControale fc(s);
    s->First();
    // A while loop, because one branch deletes the current row and must not step again: the cursor
    // then already stands on the next row.
    while (!s->Eof())
    {
        if (Cod(s, "Preluat") != 1 || Cod(s, "Blocat") != 0)
        {
            s->Next();
            continue;
        }
        // Paritate is the number of main units in one unit of the line. The UMP columns keep the
        // main unit, the others are divided: a stock of 24 with ratio 12 gives DinStocUMP 24 and
        // DinStoc 2.
        const double p = Nr(s, "Paritate");
        const double stocMed = Nr(s, "StocMed"), stoc = Nr(s, "Stoc"), stocF = Nr(s, "StocF"),
                     comFurn = Nr(s, "ComFurn"), necesar = Nr(s, "Necesar");
        // A row whose CodObiect equals Produs is the product itself and brings its own need. The
        // other rows of method 3 are components, whose need is derived further down from the
        // product's.
        const bool produs = tip == 1 || Cod(s, "Produs") == Cod(s, "CodObiect");
        LinieNouaTArt();
        PuneI(a, "CodObiect", Cod(s, "CodObiect"));
        PuneI(a, "UM", Cod(s, "CodUM1"));
        Pune(a, "DinStoc", stoc / p);
        Pune(a, "StocF", stocF / p);
        Pune(a, "DinComenzi", comFurn / p);
        PuneI(a, "TFurnVid", 1);
        PuneS(a, "DUM", Sir(s, "Den_Um1"));
        PuneS(a, "DENOBIECT", Sir(s, "Denumire"));
        PuneS(a, "CodExt", Sir(s, "CodExtern"));
        Pune(a, "Paritate", p);
        Pune(a, "DinStocUMP", stoc);
        Pune(a, "StocFUMP", stocF);
        Pune(a, "DinComenziUMP", comFurn);
        PuneS(a, "Den_Subunit", Sir(s, "Den_Subunit"));
        PuneI(a, "Subunitatea", Cod(s, "Subunitatea"));
        PuneS(a, "CodInt", Sir(s, "CodIntern"));
        PuneS(a, "DenProducator", Sir(s, "Producator"));
        ProducatorCaFurnizor(s);
        if (produs)
        {
            Pune(a, "Acceptat", stocMed / p);
            double n = necesar / p;
            double nUMP = necesar;
            if (tip == 3)
            {
                if (dornale)
                {
                    const double stocMin = Nr(s, "StocMin");
                    // Rounds the number of StocMin lots, not the quantity, so the result is a
                    // multiple of StocMin. A need of 48 with StocMin 12 and ratio 2 makes 2 lots,
                    // that is 24. Without a StocMin the quantity itself is rounded, which also
                    // avoids a division by 0.
                    n = stocMin != 0 ? QlvRound(necesar / stocMin / p, 0) * stocMin : QlvRound(necesar / p, 0);
                }
                // what suppliers owe is in the main unit: the line's unit gets it divided by the ratio
                if (comFurn > 0)
                {
                    // A need of 100 with 30 owed and ratio 10 gives 10 - 3 = 7 here and 70 in the
                    // main unit. If 130 were owed, both would stop at 0 instead of turning
                    // negative.
                    n = std::max(0.0, n - comFurn / p);
                    nUMP = std::max(0.0, nUMP - comFurn);
                }
            }
            Pune(a, "Necesar", n);
            Pune(a, "AcceptatUMP", stocMed);
            Pune(a, "NecesarUMP", nUMP);
            a->Post();
            if (tip == 3 && Nr(a, "Necesar") == 0)
            {
                // the cached row goes; the walk goes on with the row that followed it
                s->Delete();
                continue;
            }
        }
        else
        {
            double r = 0;
            // Locate moves the cursor of tStocMedC onto the product, and the ratio below is read
            // from that row. A product that is not found leaves the ratio, and with it the
            // accepted quantity, at 0.
            const bool gasit = tStocMedC && tStocMedC->Active() &&
                               tStocMedC->Locate("Produs", Variant(qlonglong(Cod(s, "Produs"))));
            if (gasit)
                r = Nr(tStocMedC, "Necesar") / Nr(tStocMedC, "StocMed");
            const double acceptatUMP = gasit ? r * stocMed : 0;
            const double acceptat = acceptatUMP / p;
            double n = acceptat - stoc / p - comFurn / p;
            // Only the need in the line's unit is rounded; NecesarUMP below is computed from the
            // unrounded quantity.
            if (dornale)
                n = QlvRound(n, 0);
            Pune(a, "Acceptat", acceptat);
            Pune(a, "Necesar", n);
            Pune(a, "AcceptatUMP", acceptatUMP);
            Pune(a, "NecesarUMP", acceptatUMP - stoc - comFurn);
            a->Post();
        }
        s->Next();
    }
}

// Opens a line that accepts the whole need, with no stock or orders set against it and ratio 1, so
// each quantity equals its UMP twin. It does not post: the callers still add the name, unit and
// supplier, whose source columns differ.
void TGenComFurn::LinieNecesarSimpla(TDataSet *s, double Necesar)
{
    TDataSet *a = TArt.get();
    LinieNouaTArt();
    PuneI(a, "CodObiect", Cod(s, "CodObiect"));
    PuneI(a, "UM", Cod(s, "CodUM1"));
    Pune(a, "Acceptat", Necesar);
    Pune(a, "DinStoc", 0);
    Pune(a, "DinComenzi", 0);
    Pune(a, "Necesar", Necesar);
    PuneI(a, "TFurnVid", 1);
    PuneS(a, "CodExt", Sir(s, "CodExtern"));
    Pune(a, "Paritate", 1);
    Pune(a, "AcceptatUMP", Necesar);
    Pune(a, "DinStocUMP", 0);
    Pune(a, "DinComenziUMP", 0);
    // Read back from the line just appended, so it takes whatever the new record starts with; the
    // same holds for CantFinal below.
    Pune(a, "ConditionariUMP", Nr(a, "Conditionari"));
    Pune(a, "NecesarUMP", Necesar);
    Pune(a, "CantFinalUMP", Nr(a, "CantFinal"));
    PuneS(a, "CodInt", Sir(s, "CodIntern"));
    PuneI(a, "UMSEC", Cod(s, "CodUM1"));
    PuneS(a, "DenProducator", Sir(s, "Producator"));
}

// This method copies no last supplier: the lines get one only through ProducatorCaFurnizor, when
// the producer box is ticked.
void TGenComFurn::PreiaNecesar1()
{
    TDataSet *s = tNecesar1;
    FaraControale fc(s);
    for (s->First(); !s->Eof(); s->Next())
    {
        if (!NecesarIntreg(s, "Necesar") || Cod(s, "Blocat") != 0)
            continue;
        LinieNecesarSimpla(s, Nr(s, "Necesar"));
        PuneS(TArt.get(), "DUM", Sir(s, "Den_Um1"));
        PuneS(TArt.get(), "DENOBIECT", Sir(s, "Denumire"));
        ProducatorCaFurnizor(s);
        TArt->Post();
    }
}

void TGenComFurn::PreiaNecVanz()
{
    // Raised for the whole walk, since each Append and Post changes the current record of TArt.
    Steag st(ksSkipRecordChange);
    TDataSet *s = tNecVanz;
    FaraControale fc(s);
    for (s->First(); !s->Eof(); s->Next())
    {
        if (!NecesarIntreg(s, "Necesar") || Cod(s, "Blocat") != 0)
            continue;
        LinieNecesarSimpla(s, Nr(s, "Necesar"));
        TDataSet *a = TArt.get();
        // Replaces the 1 that LinieNecesarSimpla has just put in the same column.
        PuneI(a, "TFurnVid", 0);
        PuneS(a, "DUM", Sir(s, "UM"));
        PuneS(a, "DENOBIECT", Sir(s, "Articol"));
        PuneI(a, "Furn", Cod(s, "CodUltFurn"));
        PuneS(a, "DFurn", Sir(s, "UltFurn"));
        ProducatorCaFurnizor(s);
        a->Post();
    }
}

// Adds a TFurn line for the TArt line the cursor stands on, with its Acceptat as quantity. With
// PeZi the supplier is the CodPart of the source row; without it, the one already on the article
// line.
void TGenComFurn::AdaugaLinieFurnPrev(TDataSet *Sursa, bool PeZi)
{
    Steag skip(ksSkipDataChange);
    TDataSet *a = TArt.get();
    TDataSet *f = TFurn.get();
    f->Append();
    // Comes right after Append and before the writes below, so supplier, currency and location set
    // here have the last word.
    CompleteazaLinieFurn(0, Nr(a, "Acceptat"));
    const int64_t furn = PeZi ? Cod(Sursa, "CodPart") : Cod(a, "Furn");
    f->FieldByName("CodProvenienta")->SetAsLargeInt(furn);
    f->FieldByName("Furn")->SetAsLargeInt(furn);
    // Without a positive last purchase price, the two price fields stay as the common fill left
    // them.
    if (PeZi && Nr(Sursa, "ULTPRACHIZ") > 0)
    {
        f->FieldByName("Pret")->SetAsFloat(Nr(Sursa, "ULTPRACHIZ"));
        f->FieldByName("PretL")->SetAsFloat(Nr(Sursa, "ULTPRACHIZ"));
    }
    f->FieldByName("Mon")->SetAsLargeInt(Cod(Sursa, "Codmoneda"));
    f->FieldByName("DFurn")->SetAsString(Sir(a, "DFurn"));
    const int64_t locatie = Cod(Sursa, "CodLocatie");
    f->FieldByName("CodLocatie")->SetAsLargeInt(locatie);
    f->FieldByName("Obs")->SetAsString(locatie > 0 ? GetObsAgenda(locatie) : String());
    f->Post();
}

// Shared by both forecast methods. It posts the line, so a caller that adds more has to call Edit
// again; the cursor is expected to stay on that line.
void TGenComFurn::LinieNecesarPrev(TDataSet *s, double Nec)
{
    LinieNecesarSimpla(s, Nec);
    TDataSet *a = TArt.get();
    Pune(a, "Pret", Nr(s, "ULTPRACHIZ"));
    PuneS(a, "DUM", Sir(s, "UM"));
    PuneS(a, "DENOBIECT", Sir(s, "Denumire"));
    PuneI(a, "Furn", Cod(s, "CodUltFurn"));
    PuneS(a, "DFurn", Sir(s, "UltFurn"));
    ProducatorCaFurnizor(s);
    a->Post();
}

void TGenComFurn::PreiaNecVanzPrev()
{
    // The constant chooses the column, which then serves both the test and the quantity, so a row
    // is never admitted on one figure and copied with the other. Without KConst the plain Necesar
    // is used.
    const bool necesar2 = KConst && KConst->GetConstObj("GenCmdFNecVanzPrev", true)->AsInteger() == 2;
    const char *coloana = necesar2 ? "Necesar2" : "Necesar";
    // new lines go above every line already in the table
    {
        // The highest number is sought on a cloned cursor with its filter off, so hidden lines
        // count too and the position in TArt does not move.
        TMemTable c(nullptr);
        c.CloneCursor(*TArt, true, false);
        c.SetFiltered(false);
        int32_t m = 0;
        for (c.First(); !c.Eof(); c.Next())
            m = std::max<int32_t>(m, int32_t(c.FieldByName("CodU")->AsInteger()));
        // LinieNouaTArt adds 1 more before use: with 7 as the highest number, CodU becomes 8 and
        // the first new line gets 9.
        CodU = m + 1;
    }
    Steag st(ksSkipRecordChange);
    TDataSet *s = tNecVanzPrev;
    TDataSet *a = TArt.get();
    FaraControale fc(s);
    for (s->First(); !s->Eof(); s->Next())
    {
        if (!NecesarIntreg(s, coloana) || Cod(s, "Blocat") != 0)
            continue;
        const double nec = Nr(s, coloana);
        // An article already in the table has its need replaced, not added to, and gets no second
        // supplier line: the continue skips the rest.
        if (a->Locate("CodObiect", Variant(qlonglong(Cod(s, "CodObiect")))))
        {
            a->Edit();
            Pune(a, "Acceptat", nec);
            Pune(a, "Necesar", nec);
            a->Post();
            continue;
        }
        LinieNecesarPrev(s, nec);
        // Only a row with a last supplier gets a final quantity and a supplier line. The edit is
        // posted first, as AdaugaLinieFurnPrev reads the article line.
        if (Cod(s, "CodUltFurn") > 0)
        {
            a->Edit();
            Pune(a, "CantFinal", nec);
            PuneI(a, "TFurnVid", 0);
            a->Post();
            AdaugaLinieFurnPrev(s, false);
        }
    }
}

// Here the source rows carry the supplier. Two rows of one article with different CodPart share a
// single TArt line but add two TFurn lines.
void TGenComFurn::PreiaNecVanzPrevZ()
{
    Steag st(ksSkipRecordChange);
    TDataSet *s = tNecVanzPrevZ;
    TDataSet *a = TArt.get();
    FaraControale fc(s);
    for (s->First(); !s->Eof(); s->Next())
    {
        if (!NecesarIntreg(s, "Necesar") || Cod(s, "Blocat") != 0)
            continue;
        const double nec = Nr(s, "Necesar");
        if (a->Locate("CodObiect", Variant(qlonglong(Cod(s, "CodObiect")))))
        {
            a->Edit();
            Pune(a, "Acceptat", nec);
            Pune(a, "Necesar", nec);
            a->Post();
        }
        else
            LinieNecesarPrev(s, nec);
        // Both branches above leave the article line current and posted, so one Edit serves the
        // found and the new line alike.
        a->Edit();
        Pune(a, "CantFinal", nec);
        PuneI(a, "TFurnVid", 0);
        a->Post();
        AdaugaLinieFurnPrev(s, true);
    }
}
