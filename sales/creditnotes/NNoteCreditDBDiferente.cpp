// The differences still to invoice per discount article and VAT rate, rebuilt from a page; the pages' totals; the
// provisions per criterion and their spreading over the lines; the saved difference of a note.
#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace
{
using namespace notecredit;

// A field that the dataset does not have counts as null, so Conteaza can ask for ValDif on pages
// without that column.
bool Nul(TDataSet *d, const char *camp)
{
    TField *f = d->FindField(camp);
    return !f || f->IsNull();
}

// Amounts written to the centralisation pass through here. The removal of empty rows compares with
// exactly 0, so a floating-point residue such as 0.0000001 would otherwise keep a settled row
// alive.
double R2(double x)
{
    return QlvRound(x, 2);
}

// Used for the running sums of RefaTotaluri, finer than the two decimals of the stored amounts, so
// that adding many lines loses no cents yet still reaches an exact 0.
double R5(double x)
{
    return QlvRound(x, 5);
}

// Works on the current row, so the caller must have positioned the dataset first. Each call edits
// and posts by itself; code that sets several fields together opens its own edit instead.
void Pune(TDataSet *d, const char *camp, double v)
{
    TryToEdit(d);
    d->FieldByName(camp)->SetAsFloat(v);
    TryToPost(d);
}

// Switches off the bound controls of the given tables for the length of a scope and switches them
// on again in the destructor, so an exception in a loop cannot leave a grid frozen. The tables are
// not owned and must outlive the object.
class TFaraControale
{
public:
    explicit TFaraControale(std::initializer_list<TDataSet *> t) : FTabele(t)
    {
        for (TDataSet *d : FTabele)
            d->DisableControls();
    }
    ~TFaraControale()
    {
        for (TDataSet *d : FTabele)
            d->EnableControls();
    }
    // A copy would call EnableControls a second time for a single DisableControls, so copying is
    // forbidden.
    TFaraControale(const TFaraControale &) = delete;
    TFaraControale &operator=(const TFaraControale &) = delete;

private:
    std::vector<TDataSet *> FTabele;
};

// A line's part of the differences: credited now less before, plus its own difference column.
double Delta(TDataSet *l)
{
    // With Valoare 120, ValoareOld 100 and ValDif 5 the line brings 120 - 100 + 5 = 25.
    return Val(l, "Valoare") - Val(l, "ValoareOld") + Val(l, "ValDif");
}

// Whether a line counts towards the differences: both values known, and something changed.
bool Conteaza(TDataSet *l)
{
    if (Nul(l, "Valoare") || Nul(l, "ValoareOld"))
        return false;
    // The line's own difference is enough: Valoare 100 against ValoareOld 100 with ValDif 5 still
    // counts. An absent or null ValDif is no difference.
    const bool dif = !Nul(l, "ValDif") && Val(l, "ValDif") != 0;
    return Val(l, "Valoare") - Val(l, "ValoareOld") != 0 || dif;
}

// Positions the centralisation on the row of the key; the parts left out (null) match any value.
bool Gaseste(TDataSet *c, int64_t Obiect, const int64_t *Asoc, const double *Proc)
{
    // On success the cursor stays on the row found, and the callers edit that row at once, so
    // nothing may move the table in between. The rate is compared exactly, without a tolerance.
    for (c->First(); !c->Eof(); c->Next())
        if (Cod(c, "CodObiect") == Obiect && (!Asoc || Cod(c, "CodObiectAsoc") == *Asoc) &&
            (!Proc || Val(c, "ProcTVA") == *Proc))
            return true;
    return false;
}
} // namespace

// Tells whether a row belongs to the articles of kind 11, which has one article per VAT rate in
// TObjAcTer. Code 0 belongs too, because RefaLinieCuLinie uses 0 for a line whose rate has no
// article there. The search moves the cursor of TObjAcTer.
bool TNoteCreditDB::ObiectAcTer(int64_t Cod)
{
    if (Cod == 0)
        return true;
    if (!TObjAcTer || !TObjAcTer->Active())
        return false;
    for (TObjAcTer->First(); !TObjAcTer->Eof(); TObjAcTer->Next())
        if (TObjAcTer->Fields(0)->AsLargeInt() == Cod)
            return true;
    return false;
}

// Appends a row with nothing invoiced yet and leaves the centralisation on it, which lets
// RefaLinieCuLinie fill in Cant afterwards. Returns false, with no row added, when InfoObiect does
// not find the article. Callers look for an existing row with Gaseste first, as duplicates are not
// checked here.
bool TNoteCreditDB::RandNou(int64_t CodObiect, int64_t CodObiectAsoc, double ProcTVA, double Diferente,
                            const String &DenumireAsoc)
{
    int64_t articol = 0;
    String denumire;
    // The lookup comes before Append, so a failure leaves no half-filled row behind.
    if (!InfoObiect(CodObiect, articol, denumire))
        return false;
    int64_t um = 0;
    String denUm;
    GetCodDenUMSec(CodObiect, um, denUm);
    TDataSet *c = Centralizare;
    c->Append();
    c->FieldByName("CodArticol")->SetAsLargeInt(articol);
    c->FieldByName("CodObiect")->SetAsLargeInt(CodObiect);
    c->FieldByName("Denumire")->SetAsString(denumire);
    c->FieldByName("UMSec")->SetAsLargeInt(um);
    c->FieldByName("Den_UM1")->SetAsString(denUm);
    c->FieldByName("Facturat")->SetAsFloat(0);
    c->FieldByName("CodObiectAsoc")->SetAsLargeInt(CodObiectAsoc);
    c->FieldByName("ProcTVA")->SetAsFloat(ProcTVA);
    c->FieldByName("DenumireAsoc")->SetAsString(DenumireAsoc);
    c->FieldByName("Diferente")->SetAsFloat(R2(Diferente));
    c->FieldByName("TipArticol")->SetAsLargeInt(1);
    c->Post();
    return true;
}

// Rebuilds the article's rows in three steps: reset the old ones, recompute them from the page by
// the method of the kind, then remove the empty rows and refresh the header's totals. TipDisc
// selects the method in RefaDupaTip.
void TNoteCreditDB::ActualizeazaDiferente(int64_t CodObiect, TDataSet *aDataSet, int32_t TipDisc)
{
    // Kind 11 finds its articles by VAT rate further on, so it may come without one, and kind 12
    // is let through as well. Other kinds need a positive article, or nothing is touched.
    if (!(TipDisc == 11 || TipDisc == 12 || CodObiect > 0))
        return;
    // The line still being edited has to be posted first, otherwise the rebuild would work with
    // its former values.
    TryToPost(aDataSet);
    TDataSet *c = Centralizare;
    const bool clientModul = Client();
    const bool areRanduri = !aDataSet->IsEmpty();
    {
        TFaraControale fc({c});
        // Delete brings the following row under the cursor, so Next is called just for the rows
        // that stay; calling it after a deletion would skip one.
        for (c->First(); !c->Eof();)
        {
            if (Cod(c, "CodObiect") != CodObiect)
            {
                c->Next();
                continue;
            }
            if (clientModul)
                c->Delete();
            else
            {
                // Rows are kept here because Facturat must survive the rebuild. On an emptied page
                // a row with 80 invoiced gets -80, that is, 80 too much invoiced; with lines on
                // the page it starts from 0.
                Pune(c, "Diferente", areRanduri ? 0.0 : -Val(c, "Facturat"));
                c->Next();
            }
        }
    }
    // the closing step runs also when the rebuild fails, and the failure then goes on
    try
    {
        RefaDupaTip(CodObiect, aDataSet, TipDisc);
    }
    catch (...)
    {
        StergeRanduriGoale();
        throw;
    }
    StergeRanduriGoale();
}

// A row goes when both amounts are 0. One with Diferente 0 but something invoiced stays, since its
// Facturat is what UpdateDiferente lowers when the invoice is detached. The totals are taken after
// the deletions.
void TNoteCreditDB::StergeRanduriGoale()
{
    TDataSet *c = Centralizare;
    {
        TFaraControale fc({c});
        for (c->First(); !c->Eof();)
            if (Val(c, "Diferente") == 0 && Val(c, "Facturat") == 0)
                c->Delete();
            else
                c->Next();
    }
    SetTotalC();
}

// Three ways of rebuilding: line by line, through totals per associated article and rate, or from
// the single current penalty line. An unknown kind changes nothing, so the rows keep the values of
// the reset.
void TNoteCreditDB::RefaDupaTip(int64_t CodObiect, TDataSet *aDataSet, int32_t TipDisc)
{
    switch (TipDisc)
    {
    case 11:
    case 12:
    case 31:
    case 32:
        RefaLinieCuLinie(CodObiect, aDataSet, TipDisc);
        break;
    case 21:
    case 22:
    case 41:
    case 42:
        RefaTotaluri(CodObiect, aDataSet, TipDisc);
        break;
    case 51:
        RefaPenalitate(CodObiect, aDataSet);
        break;
    default:
        break;
    }
}

// Works in three passes: the kind's rows are set to 0, the changed lines are added to them, and
// what is already invoiced is subtracted at the end. On a client note, lines bringing 20 and 15 on
// a row with 10 invoiced give 0 + 20 + 15 - 10 = 25. Facturat must not be subtracted earlier, or
// it would count twice.
void TNoteCreditDB::RefaLinieCuLinie(int64_t CodObiect, TDataSet *aDataSet, int32_t TipDisc)
{
    TDataSet *c = Centralizare;
    const bool clientNota = Cod(NoteCredit, "TIPDOC") == tipnc::Client;
    TFaraControale fc({aDataSet, c});
    for (c->First(); !c->Eof(); c->Next())
    {
        const int64_t o = Cod(c, "CodObiect");
        // Kind 11 spreads over several articles, so its rows are recognised through ObiectAcTer
        // and not by CodObiect. The last pass must use the same test, so that the rows zeroed here
        // are the ones reduced there.
        if (TipDisc == 11 ? ObiectAcTer(o) : o == CodObiect)
        {
            TryToEdit(c);
            c->FieldByName("Diferente")->SetAsFloat(0);
            // The quantity is summed again from the lines for kind 11, so it has to start from 0
            // like the amount.
            if (TipDisc == 11)
                c->FieldByName("Cant")->SetAsFloat(0);
            TryToPost(c);
        }
    }
    const TBookmark semn = aDataSet->GetBookmark();
    // Puts the page back on the line the user was on, also when an exception ends the method. It
    // is declared after fc and therefore destroyed before it, so the jump back happens while the
    // controls are still off.
    struct TRevenire
    {
        TDataSet *d;
        TBookmark b;
        ~TRevenire()
        {
            if (!d->IsEmpty())
            {
                try
                {
                    d->GotoBookmark(b);
                }
                catch (const EDatabaseError &)
                {
                    d->First(); // the remembered line is gone: the first stands in
                }
            }
        }
    } revenire{aDataSet, semn};
    // Looked up once, before the loop, because not all pages have to carry the column.
    const bool areObs = aDataSet->FindField("ObsNav") != nullptr;
    for (aDataSet->First(); !aDataSet->Eof(); aDataSet->Next())
    {
        if (!Conteaza(aDataSet))
            continue;
        int64_t obiect = CodObiect;
        if (TipDisc == 11)
        {
            // The article is the first one in TObjAcTer with exactly the line's rate. If none
            // matches, or the table is closed, it stays 0.
            obiect = 0;
            const double proc = Val(aDataSet, "ProcTVA");
            if (TObjAcTer && TObjAcTer->Active())
                for (TObjAcTer->First(); !TObjAcTer->Eof(); TObjAcTer->Next())
                    if (TObjAcTer->Fields(1)->AsFloat() == proc)
                    {
                        obiect = TObjAcTer->Fields(0)->AsLargeInt();
                        break;
                    }
        }
        const int64_t asoc = Cod(aDataSet, "CodObiect");
        const double proc = Val(aDataSet, "ProcTVA");
        const double delta = Delta(aDataSet);
        // adaugat is added to a row that exists, nou opens a row that does not. They differ just
        // for kinds 12 and 31 on notes that are not client notes.
        double adaugat = delta, nou = delta;
        if (!clientNota)
        {
            if (TipDisc == 11)
                adaugat = nou = Val(aDataSet, "Discount");
            else if (TipDisc == 32)
                adaugat = nou = Val(aDataSet, "Valoare") - Val(aDataSet, "ValoareOld");
            else
            {
                adaugat = Val(aDataSet, "Valoare");
                nou = Val(aDataSet, "Discount");
            }
        }
        // Kind 32 leaves the associated article out of the search, so its lines with the same rate
        // share one row, which carries the associated article of the line that opened it.
        const bool cuAsoc = TipDisc != 32;
        if (Gaseste(c, obiect, cuAsoc ? &asoc : nullptr, &proc))
        {
            TryToEdit(c);
            c->FieldByName("Diferente")->SetAsFloat(R2(Val(c, "Diferente") + adaugat));
            if (TipDisc == 11)
                c->FieldByName("Cant")->SetAsFloat(Val(c, "Cant") + Val(aDataSet, "Cant"));
            // The notes of the lines are gathered in one text, separated by semicolons and cut at
            // 450 characters: "A" followed by "B" gives "A;B", and a second "B" adds nothing.
            if (TipDisc == 31 && areObs)
            {
                const String obs = c->FieldByName("Obs")->AsString();
                const String nav = aDataSet->FieldByName("ObsNav")->AsString();
                // an empty text never counts as already there
                if (nav.isEmpty() || Pos(nav, obs) == 0)
                    c->FieldByName("Obs")->SetAsString(Copy(obs + ";" + nav, 1, 450));
            }
            TryToPost(c);
        }
        else
        {
            int64_t a = 0;
            String denAsoc;
            // An associated article that is not found leaves the name empty, but the row is still
            // made.
            if (!InfoObiect(asoc, a, denAsoc))
                denAsoc = String();
            // RandNou does not fill in Cant, so it is set on the row just added, and just when
            // there is one.
            if (RandNou(obiect, asoc, proc, nou, denAsoc) && TipDisc == 11)
                Pune(c, "Cant", Val(aDataSet, "Cant"));
        }
    }
    // from the last row to the first: empty rows go, the kind's rows keep what is left after the invoices
    for (int i = c->RecordCount(); i >= 1; --i)
    {
        // Record numbers start at 1, and a deletion renumbers only the rows behind it. Going
        // backwards those are already done; going forwards the row after a deleted one would be
        // missed.
        c->SetRecNo(i);
        if (Val(c, "Facturat") == 0 && Val(c, "Diferente") == 0)
        {
            c->Delete();
            continue;
        }
        const int64_t o = Cod(c, "CodObiect");
        if (TipDisc == 11 ? ObiectAcTer(o) : o == CodObiect)
            Pune(c, "Diferente", R2(Val(c, "Diferente") - Val(c, "Facturat")));
    }
}

// Adds up the lines per associated article and VAT rate, then sets each row to the total less what
// is invoiced. An empty page changes nothing here, as the reset in ActualizeazaDiferente has
// already given the rows their values.
void TNoteCreditDB::RefaTotaluri(int64_t CodObiect, TDataSet *aDataSet, int32_t TipDisc)
{
    const bool provizion = TipDisc == 41 || TipDisc == 42;
    std::map<std::pair<int64_t, double>, double> totaluri;
    // Keeps the keys in the order they first appear on the page, so new rows are appended in that
    // order and not in the sorted order of the map.
    std::vector<std::pair<int64_t, double>> ordine;
    if (!aDataSet->IsEmpty())
    {
        TMemTable l;
        // A cloned cursor reads the same records without moving the page away from the user's
        // line.
        l.CloneCursor(*aDataSet);
        for (l.First(); !l.Eof(); l.Next())
        {
            // Provisions are not split by article: the key's article is 0 for all their lines,
            // which leaves one total per rate.
            const std::pair<int64_t, double> k{provizion ? 0 : Cod(&l, "CodObiect"), Val(&l, "ProcTVA")};
            auto it = totaluri.find(k);
            if (it == totaluri.end())
            {
                it = totaluri.emplace(k, 0.0).first;
                ordine.push_back(k);
            }
            // Rounding at each step lets amounts that cancel out, such as 0.1 + 0.2 - 0.3, end in
            // exactly 0, which the choice between the branches below depends on.
            it->second = R5(it->second + Delta(&l));
        }
    }
    TDataSet *c = Centralizare;
    for (const auto &k : ordine)
    {
        const double v = totaluri[k];
        const int64_t asoc = k.first;
        const double proc = k.second;
        if (v != 0)
        {
            // A total of 100 with 30 invoiced leaves 70. A new row has nothing invoiced and takes
            // the whole total.
            if (Gaseste(c, CodObiect, &asoc, &proc))
                Pune(c, "Diferente", R2(v - Val(c, "Facturat")));
            else
            {
                int64_t a = 0;
                String denAsoc;
                if (asoc == 0 || !InfoObiect(asoc, a, denAsoc))
                    denAsoc = String();
                RandNou(CodObiect, asoc, proc, v, denAsoc);
            }
        }
        else if (Gaseste(c, CodObiect, provizion ? nullptr : &asoc, &proc))
        {
            // The lines cancel out, but an invoice may already exist: with 30 invoiced the row
            // stays at -30, while a row without invoices has no reason to remain.
            if (Val(c, "Facturat") != 0)
                Pune(c, "Diferente", R2(0 - Val(c, "Facturat")));
            else
                c->Delete();
        }
    }
}

// Takes the page's current line and not the whole page, so the caller must leave the cursor on the
// penalty that changed. The settled obligation stands in CodObiectAsoc, the same key
// UpdateDiferente uses for penalty lines, and the rate plays no part in the search.
void TNoteCreditDB::RefaPenalitate(int64_t CodObiect, TDataSet *aDataSet)
{
    if (aDataSet->IsEmpty())
        return;
    TDataSet *c = Centralizare;
    const int64_t stins = Cod(aDataSet, "CodObligStins");
    if (Gaseste(c, CodObiect, &stins, nullptr))
        Pune(c, "Diferente", R2(Val(aDataSet, "Discount") - Val(c, "Facturat")));
    else
    {
        const bool clientNota = Cod(NoteCredit, "TIPDOC") == tipnc::Client;
        RandNou(CodObiect, stins, Val(aDataSet, "ProcTVA"),
                clientNota ? Val(aDataSet, "Valoare") - Val(aDataSet, "ValoareOld") : Val(aDataSet, "Discount"),
                aDataSet->FieldByName("Doc")->AsString());
    }
}

// Sums through a cloned cursor, so Centralizare keeps its current row. The header is put in edit
// and not posted here; that remains with the caller.
void TNoteCreditDB::SetTotalC()
{
    double fact = 0, dif = 0;
    {
        TFaraControale fc({Centralizare});
        TMemTable c;
        c.CloneCursor(*Centralizare);
        for (c.First(); !c.Eof(); c.Next())
        {
            fact += Val(&c, "Facturat");
            dif += Val(&c, "Diferente");
        }
    }
    TryToEdit(NoteCredit);
    NoteCredit->FieldByName("TotalFact")->SetAsFloat(fact);
    NoteCredit->FieldByName("TotalDif")->SetAsFloat(dif);
}

void TNoteCreditDB::GetCodTipContract(int64_t &CodContract, int32_t &TipArticol)
{
    // Both results are cleared first, so a note without a contract gives 0 and 0 and not what the
    // caller's variables held.
    CodContract = 0;
    TipArticol = 0;
    auto q = qlvtools::OpenSql("  select COALESCE(C.codcontract, 0) codcontract, COALESCE(c.tiparticol,0) tiparticol "
                               "  from <OWNER>.contract C   where c.codcontract = " +
                               I(Cod(NoteCredit, "CODCONTRACT")));
    if (!q->Eof())
    {
        CodContract = q->Fields(0)->AsLargeInt();
        TipArticol = q->Fields(1)->AsInteger();
    }
}

// Deletes from the end until the table is empty. An already empty table does not enter the loop.
void TNoteCreditDB::ClearTemp(TQlvDBDetailTable *Temp)
{
    Temp->Last();
    while (!Temp->IsEmpty())
        Temp->Delete();
}

namespace
{
double DiscVol(const char *Functie, double Vol, int64_t CodContract)
{
    TFormatSettings fs = FormatSettings();
    // The number becomes part of the SQL text, where a decimal comma would split it into two
    // arguments: 1234,5 has to be written 1234.5. A query without rows gives 0.
    const String v = FloatToStr(Vol, fs).replace(",", ".");
    auto q = qlvtools::OpenSql("SELECT " + SQL_GET(Functie, v + ", " + I(CodContract)) + " " + SQL_FromDual());
    return q->Eof() ? 0.0 : q->Fields(0)->AsFloat();
}
} // namespace

double TNoteCreditDB::GetValDiscVol(double Vol, int64_t CodContract)
{
    return DiscVol("pkg_notecredit.GetValDiscContractVolum", Vol, CodContract);
}

double TNoteCreditDB::GetProcDiscVol(double Vol, int64_t CodContract)
{
    return DiscVol("pkg_notecredit.GetProcContractVolum", Vol, CodContract);
}

// Reads the saved state from the database and not the tables in memory, so changes not yet saved
// do not show. A note without a positive code has no saved rows and gives 0 without a query.
double TNoteCreditDB::GetDiferenteNota()
{
    const int64_t nota = Cod(NoteCredit, "CODNCREDIT");
    if (nota <= 0)
        return 0;
    // Lines and invoices are each summed per note before they are joined. Joined directly, 3 lines
    // and 2 invoices would make 6 rows, doubling the lines and tripling the invoices.
    auto q =
        qlvtools::OpenSql("SELECT ROUND(COALESCE(REP.VALOARE, 0) - COALESCE(FACTURAT.VALOARE, 0), 2) FROM "
                          "<OWNER>.NOTECREDIT NC LEFT JOIN (SELECT CODNCREDIT, SUM(VALOARE) VALOARE FROM "
                          "<OWNER>.NOTECREDIT1 GROUP BY CODNCREDIT) REP ON REP.CODNCREDIT = NC.CODNCREDIT LEFT JOIN "
                          "(SELECT CODNCREDIT, SUM(VALDOC) VALOARE FROM <OWNER>.NOTECREDITFACT GROUP BY CODNCREDIT) "
                          "FACTURAT ON FACTURAT.CODNCREDIT = NC.CODNCREDIT WHERE NC.CODNCREDIT = " +
                          I(nota));
    return q->Eof() ? 0.0 : q->Fields(0)->AsFloat();
}

// ---- page totals and the provisions per criterion

void TNoteCreditDB::SetTotaluri(TQlvDBDetailTable *oTabla, int fValDoc, int fTValDoc, int fValLei, int fTValLei,
                                int fDiscount, int fTDiscount)
{
    // The columns come as field positions, where a negative one means that the page or the header
    // lacks it; null values add 0.
    auto camp = [](TDataSet *d, int i) { return d->Fields(i)->IsNull() ? 0.0 : d->Fields(i)->AsFloat(); };
    double valDoc = 0, valLei = 0, discount = 0;
    TMemTable c;
    c.CloneCursor(*oTabla);
    if (oTabla == NoteCreditZ)
    {
        // a document's values once, a line typed by hand (no document) each time
        std::map<int64_t, std::pair<double, double>> documente;
        for (c.First(); !c.Eof(); c.Next())
        {
            const int64_t doc = Cod(&c, "CodObligStins");
            const double vd = fValDoc >= 0 ? camp(&c, fValDoc) : 0, vl = fValLei >= 0 ? camp(&c, fValLei) : 0;
            if (doc == 0)
            {
                valDoc += vd;
                valLei += vl;
            }
            else if (documente.emplace(doc, std::make_pair(vd, vl)).second)
            {
                // Reached at a document's first line, since emplace refuses a code it already
                // holds. A document of 100 spread over three lines thus adds 100 and not 300.
                valDoc += vd;
                valLei += vl;
            }
            // The discount belongs to the line and not to the document, so it is added on repeated
            // documents too.
            if (fDiscount >= 0)
                discount += camp(&c, fDiscount);
        }
    }
    else
        for (c.First(); !c.Eof(); c.Next())
        {
            if (fValDoc >= 0)
                valDoc += camp(&c, fValDoc);
            if (fValLei >= 0)
                valLei += camp(&c, fValLei);
            if (fDiscount >= 0)
                discount += camp(&c, fDiscount);
        }
    TryToEdit(NoteCredit);
    // A total is written just when both the page's column and the header's field exist, so a
    // header field without a source keeps its value.
    if (fValDoc >= 0 && fTValDoc >= 0)
        NoteCredit->Fields(fTValDoc)->SetAsFloat(R2(valDoc));
    if (fValLei >= 0 && fTValLei >= 0)
        NoteCredit->Fields(fTValLei)->SetAsFloat(R2(valLei));
    if (fDiscount >= 0 && fTDiscount >= 0)
        NoteCredit->Fields(fTDiscount)->SetAsFloat(R2(discount));
    if (oTabla == NoteCreditV)
    {
        double v = 0;
        // This page has one more total, always on Valoare, whichever columns the caller passed.
        for (c.First(); !c.Eof(); c.Next())
            v += Val(&c, "Valoare");
        NoteCredit->FieldByName("TotalDiscV")->SetAsFloat(R2(v));
    }
}

void TNoteCreditDB::ResetVolum()
{
    ClearTemp(NoteCreditV);
    const int64_t art = Client() ? KArtDiscAcVol : KArtDiscPrimVol;
    TDataSet *c = Centralizare;
    for (c->First(); !c->Eof();)
    {
        // An invoiced row of 40 turns to -40 and stays, because that amount now has to be taken
        // back. One without invoices gets 0 and is removed by the next test.
        if (Cod(c, "CodObiect") == art)
            Pune(c, "Diferente", -Val(c, "Facturat"));
        // every row left without a difference goes, whatever its article
        if (Val(c, "Diferente") == 0)
            c->Delete();
        else
            c->Next();
    }
    TryToEdit(NoteCredit);
    NoteCredit->FieldByName("TotalV")->SetAsFloat(0);
    NoteCredit->FieldByName("TotalLeiV")->SetAsFloat(0);
}

// Unlike ResetVolum, this removes the article's rows even when something was invoiced on them, and
// leaves the rows of other articles alone.
void TNoteCreditDB::ResetTermen()
{
    ClearTemp(NoteCreditT);
    const int64_t art = Client() ? KArtDiscAcTer : KArtDiscPrimTer;
    TDataSet *c = Centralizare;
    for (c->First(); !c->Eof();)
        if (Cod(c, "CodObiect") == art)
            c->Delete();
        else
            c->Next();
    TryToEdit(NoteCredit);
    NoteCredit->FieldByName("TotalT")->SetAsFloat(0);
    NoteCredit->FieldByName("TotalLeiT")->SetAsFloat(0);
}

// Carries the sum of the detail lines up to the row of the same criterion and rate;
// RepartizeazaPeCriteriu goes the other way. Without such a row nothing is written. The details
// are read through a clone, so their page does not move.
void TNoteCreditDB::CentralizeazaPeCriteriu(const String &DenCriteriu, double ProcTVA)
{
    TDataSet *zc = NoteCreditZC;
    bool gasit = false;
    for (zc->First(); !zc->Eof(); zc->Next())
        if (zc->FieldByName("DenCriteriu")->AsString() == DenCriteriu && Val(zc, "ProcTVA") == ProcTVA)
        {
            gasit = true;
            break;
        }
    if (!gasit)
        return;
    double s = 0;
    TMemTable c;
    c.CloneCursor(*NoteCreditZ);
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("DenCriteriu")->AsString() == DenCriteriu && Val(&c, "ProcTVA") == ProcTVA)
            s += Val(&c, "Valoare");
    Pune(zc, "Valoare", s);
}

void TNoteCreditDB::RepartizeazaPeCriteriu(const String &DenCriteriu, double Valoare, double ProcTVA)
{
    // the lines of the criterion at the rate's whole part, in the order of their documents' dates
    const double rata = std::trunc(ProcTVA);
    // Lines are remembered by record number, which holds as long as rows are neither added nor
    // removed; the loops below change just Valoare.
    std::vector<std::pair<TDateTime, int>> linii;
    TDataSet *z = NoteCreditZ;
    for (z->First(); !z->Eof(); z->Next())
        if (z->FieldByName("DenCriteriu")->AsString() == DenCriteriu && Val(z, "ProcTVA") == rata)
            linii.emplace_back(z->FieldByName("DataDoc")->AsDateTime(), z->RecNo());
    // A stable sort keeps lines of the same date in page order, so the same amount is spread the
    // same way each time.
    std::stable_sort(linii.begin(), linii.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &l : linii)
    {
        // All lines are cleared first, because the spreading stops once the amount is used up and
        // later lines would otherwise keep their old share.
        z->SetRecNo(l.second);
        Pune(z, "Valoare", 0);
    }
    // r is what is still to be placed. With room for 100 and 50, an amount of 120 gives 100 and
    // 20.
    double r = Valoare;
    for (size_t i = 0; i < linii.size() && r != 0; ++i)
    {
        z->SetRecNo(linii[i].second);
        const double discount = Val(z, "Discount");
        // The room on a line is its discount less what was credited before. If the rest does not
        // fit, or has the opposite sign, the line takes its full room: for -20 over 100 and -150
        // the first takes 100, leaving -120, and the second takes that -120.
        const double cap = discount - Val(z, "Creditat");
        double ia;
        if (discount > 0)
            ia = r > 0 && r <= cap ? r : cap;
        else
            ia = r < 0 && r > cap ? r : cap;
        Pune(z, "Valoare", ia);
        r -= ia;
    }
    // What exceeds the room of all lines goes on the last one, so the lines still add up to
    // Valoare: 170 over 100 and 50 ends as 100 and 70.
    if (r != 0 && !linii.empty())
    {
        z->SetRecNo(linii.back().second);
        Pune(z, "Valoare", Val(z, "Valoare") + r);
    }
    // The differences are rebuilt last, as they are computed from the amounts just written on the
    // lines.
    if (Client())
        ActualizeazaDiferente(KArtDiscOffInvoiceC, NoteCreditZ, 41);
    else
        ActualizeazaDiferente(KArtDiscOffInvoiceF, NoteCreditZ, 42);
}
