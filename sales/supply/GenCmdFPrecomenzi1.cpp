// The plain build of the order proposals, for callers that hold the window: the supplier lines as the supplier
// grid shows them, grouped by supplier, order date, location and currency (and term, approval flag and subunit as
// the firm's settings say), each line at its own maximum price, with no checks and no re-cut.
#include "sales/supply/GenCmdF.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/text/TextModules.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <cmath>
#include <vector>

using gencmdf::Cod;
using gencmdf::Nr;
using gencmdf::Zero;

namespace
{
// The value goes across as a Variant with no arithmetic or text formatting on the way; the
// destination must already be in insert or edit state, so callers wrap it in Append or Edit and
// Post.
void Copiaza(TDataSet *Sursa, const char *CampSursa, TDataSet *Dest, const char *CampDest)
{
    Dest->FieldByName(CampDest)->SetValue(Sursa->FieldByName(CampSursa)->Value());
}
void Pune(TDataSet *d, const char *Camp, const Variant &v)
{
    d->FieldByName(Camp)->SetValue(v);
}
// A null date gives an empty string, so lines without a date share one key text instead of a
// made-up day.
String TextData(TField *f)
{
    return f->IsNull() ? String() : FormatDateTime("dd.mm.yyyy", f->AsDateTime());
}
} // namespace

// One pass over the supplier lines does both jobs: it finds or opens the order header in TGen,
// then appends the article line to TGen1 and adds its value to the header. AdaugaInGen2 then fills
// the third level for that line. The three levels are tied together by the order key, and TGen1
// and TGen2 also by the line index.
void TGenComFurn::ConstruiestePreComenzi1()
{
    TDataSet *f = TFurn.get();
    TDataSet *a = TArt.get();
    TDataSet *g = TGen.get();
    TDataSet *g1 = TGen1.get();
    g1->DisableControls();
    TGen2->DisableControls();
    // The flags are kept as found rather than assumed false, so a caller that had already raised
    // them gets them back raised.
    const bool skipData = ksSkipDataChange, skipRecord = ksSkipRecordChange, scroll = FromScroll;
    ksSkipDataChange = true;
    ksSkipRecordChange = true;
    struct Reface
    {
        TGenComFurn *w;
        bool skipData, skipRecord, scroll;
        ~Reface()
        {
            // The destructor covers each way out, including an exception outside the two try
            // blocks. The flags are put back before the controls are enabled and before TGen moves
            // to its first order, so that last move runs with the caller's flags in force.
            w->TGen2->CancelRange();
            w->ksSkipRecordChange = skipRecord;
            w->ksSkipDataChange = skipData;
            w->FromScroll = scroll;
            w->TGen1->EnableControls();
            w->TGen2->EnableControls();
            w->TGen->First();
        }
    } reface{this, skipData, skipRecord, scroll};

    g1->CancelRange();
    EmptyTable(g);
    EmptyTable(g1);
    EmptyTable(TGen2.get());
    FromScroll = true;

    // Without the constants object approvals count as off, and Facturabil stays out of the
    // grouping.
    const bool aprobari = KConst && KConst->GetConstObj("AprobariCmdFurn", true)->AsInteger() == 1;
    const bool cumulat = HM("Subunitatea") > 0;
    // Locate pairs these names with the values of chei by position. A field added here under a
    // condition needs its value pushed under the same condition and in the same order, or lines
    // land in the wrong order.
    String campuri = "Furn;DataDoc;CodLocatie;Mon";
    if (KGenCmdFPeTermen)
        campuri += ";TermenS";
    if (aprobari)
        campuri += ";Facturabil";
    if (!cumulat)
        campuri += ";Subunitatea";

    // Raised before use, and only when a new header opens: the first order gets key 24, the second
    // 25.
    int32_t contor = 23;
    // Turns false when a header, a line or the third level fails; it then keeps
    // SubunitatiPrecomenzi from running on half-built orders.
    bool complet = true;
    // the walk follows the grid: its filter and its order stay as they are
    for (f->First(); !f->Eof(); f->Next())
    {
        // The result isn't tested here. A miss can leave another article current, which is why
        // CodU is compared with CodTArt before any article field is copied to the order line.
        a->Locate("CodU", Variant(qlonglong(Cod(f, "CodTArt"))));
        // Skipped before the header search, so a group made up of zero quantities opens no order.
        if (Zero(Nr(f, "Cant")))
            continue;
        TField *start = f->FieldByName("DataStart");
        const String dataS = TextData(start), termenS = TextData(f->FieldByName("Termen"));
        // The time of day is cut off, so lines of one day meet in one order: 45000.25 and 45000.75
        // both become 45000. A missing start date becomes 0, which makes a group of its own.
        const TDateTime dataDoc = start->IsNull() ? TDateTime(0) : TDateTime(std::floor(double(start->AsDateTime())));
        std::vector<Variant> chei = {Variant(qlonglong(Cod(f, "Furn"))), Variant(dataDoc),
                                     Variant(qlonglong(Cod(f, "CodLocatie"))), Variant(qlonglong(Cod(f, "Mon")))};
        // The key is the formatted text, the same string written to TermenS when the header is
        // opened. Changing the format in one place alone would stop the search from matching.
        if (KGenCmdFPeTermen)
            chei.push_back(Variant(termenS));
        if (aprobari)
            chei.push_back(Variant(qlonglong(Cod(f, "Facturabil"))));
        if (!cumulat)
            chei.push_back(Variant(qlonglong(Cod(f, "Subunitatea"))));
        int32_t cheie = 0;
        // A hit leaves TGen on the found header, and a new header is current after its Post. The
        // total added further down relies on that position.
        if (!g->IsEmpty() && g->Locate(campuri, Variant::Array(chei)))
            cheie = int32_t(Cod(g, "CodU"));
        else
        {
            // AdaugaInGen
            cheie = ++contor;
            try
            {
                g->Append();
                Pune(g, "CodU", Variant(cheie));
                // These come from the line that opened the order. Where term, approval flag or
                // subunit aren't part of the key, later lines with other values still join, and
                // the header keeps the first line's.
                for (const char *c : {"Furn", "Mon", "CodLocatie", "Subunitatea", "Facturabil", "DFurn", "Termen"})
                    Copiaza(f, c, g, c);
                // Starts at zero and grows by each article line's value.
                Pune(g, "Val", Variant(0.0));
                Pune(g, "Obs", Variant(TextModul("Ml4", "mlAutomat", "Automat")));
                Pune(g, "DCarnet", Variant(String("???")));
                for (const char *c : {"Generat", "CodComanda", "Print", "eMail"})
                    Pune(g, c, Variant(0));
                // the proposals open as supplier orders, their location named as the supplier line names it
                Pune(g, "TipDoc", Variant(8));
                Copiaza(f, "Obs", g, "DenLocatie");
                g->FieldByName("DataDoc")->SetAsDateTime(dataDoc);
                const int64_t mon = Cod(f, "Mon");
                // A line without a currency gets rate 1; otherwise the rate is asked for the order
                // date, as an empty text when the line has no start date.
                Pune(g, "Curs", Variant(mon != 0 ? GetCursMoneda(int32_t(mon), int32_t(KBancaCursPUV), dataS) : 1.0));
                Pune(g, "TermenS", Variant(termenS));
                g->Post();
            }
            catch (const Exception &)
            {
                // The half-written header is dropped before the walk stops; orders posted earlier
                // stay in the tables.
                if (g->State() == dsInsert || g->State() == dsEdit)
                    g->Cancel();
                complet = false;
                break;
            }
        }
        // AdaugaInGen1
        if (Cod(a, "CodU") != Cod(f, "CodTArt"))
            continue;
        try
        {
            g1->SetRange({Variant(qlonglong(cheie))}, {Variant(qlonglong(cheie))});
            int32_t index = 1;
            if (!g1->IsEmpty())
            {
                g1->Last();
                index = int32_t(Cod(g1, "Index")) + 1;
            }
            g1->Append();
            Pune(g1, "CodU", Variant(cheie));
            Pune(g1, "Index", Variant(index));
            for (const char *c : {"CodObiect", "UM", "DENOBIECT", "DUM"})
                Copiaza(a, c, g1, c);
            Copiaza(f, "Cant", g1, "CantInit");
            for (const char *c :
                 {"Cant", "Pret", "PretUM1", "Paritate", "Termen", "D1", "D2", "D3", "CantUM1", "UM1", "RelatieUM1"})
                Copiaza(f, c, g1, c);
            Copiaza(f, "AdDim", g1, "Ad");
            Copiaza(f, "ProcDisc", g1, "Proc");
            // the second-unit quantity accepted starts as the one ordered, as the first builder's does
            Copiaza(f, "CantUM1", g1, "AcceptUM1");
            // Computed from the fields just copied, so it must follow the copying: price 2.5 and
            // quantity 4 give 10, and the header total rises by the same 10.
            const double valoare = Nr(g1, "Pret") * Nr(g1, "Cant");
            Pune(g1, "Valoare", Variant(valoare));
            Copiaza(f, "ObsOf", g1, "Obs");
            g1->Post();
            g->Edit();
            Pune(g, "Val", Variant(Nr(g, "Val") + valoare));
            g->Post();
            // Called after the line is posted, with the key and index that identify it; a refusal
            // ends the whole walk.
            if (!AdaugaInGen2(cheie, index, false))
            {
                complet = false;
                break;
            }
        }
        catch (const Exception &)
        {
            // The failure may have come while either table was being written, so both are checked,
            // and only one in insert or edit state is cancelled.
            for (TDataSet *d : {g1, g})
                if (d->State() == dsInsert || d->State() == dsEdit)
                    d->Cancel();
            complet = false;
            break;
        }
    }
    // Otherwise TGen1 would still show just the last order's lines to whatever runs next.
    g1->CancelRange();
    if (complet)
        SubunitatiPrecomenzi();
}
