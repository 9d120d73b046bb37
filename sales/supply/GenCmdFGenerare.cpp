// Supplier orders from the proposals: the generation command's checks of dates, locations, terms and contract
// quantities, one order per open proposal through the order generator with its estimate-state and pre-order links
// and its link to the need document or production-plan template, the ordered quantities reserved for the client
// orders behind the need, and the covered client orders noted in the order.
#include "sales/supply/GenCmdF.h"

#include "documents/generator/DocGenerator.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "nomenclatures/CRelatieUM.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>

using gencmdf::Cod;
using gencmdf::Editeaza;
using gencmdf::Nr;
using gencmdf::Zero;

namespace
{
// Raises a flag for the length of a scope and then restores the value found, not false, so nested
// uses on one flag leave it raised until the outermost one ends, also when an exception leaves the
// scope.
struct Steag
{
    bool &f;
    bool vechi;
    explicit Steag(bool &F) : f(F), vechi(F) { f = true; }
    ~Steag() { f = vechi; }
};

// Writes the field only if the dataset has it; a missing column is passed over silently, so a
// misspelt field name here shows up as an unset value and not as an error.
void Scrie(TDataSet *d, const char *Camp, const Variant &v)
{
    if (TField *f = d->FindField(Camp))
        f->SetValue(v);
}
Variant N(int64_t v)
{
    return Variant(qlonglong(v));
}
Variant D(double v)
{
    return Variant(v);
}
Variant S(const String &v)
{
    return Variant(v);
}

// Without the constants object the answer is 0, so callers that compare with a particular value
// take their default branch.
int64_t Constanta(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}
String ConstantaText(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsString() : String();
}

// The document type indexes QlvMachete, so it is checked against NrMachete first; a type out of
// range or an entry with an empty prefix gives Implicit.
String Prefix(int32_t Tip, const char *Implicit)
{
    const String p = Tip >= 0 && Tip < NrMachete ? QlvMachete[Tip].Prefix : String();
    return p.isEmpty() ? String(Implicit) : p;
}

// The lines of one proposal, whatever range the grid had.
void LiniiPrecomanda(TDataSet *Gen1, int64_t CodU)
{
    // A filter left on the lines would still hide rows inside the new range, so it is switched off
    // before the range is set. Both ends of the range are the same code, which keeps just that
    // proposal's rows.
    Gen1->SetFiltered(false);
    Gen1->SetRange({Variant(qlonglong(CodU))}, {Variant(qlonglong(CodU))});
    Gen1->First();
}

// The order line Linie's links to the estimate state and the pre-order line its proposal line came from, on
// temporary codes of their own, as the lines have: the server replaces them.
void LegaturiLinie(TGenerareComenzi &Gen, TDataSet *Propunere, int64_t Linie, double Cant)
{
    // Each link row is added only when the proposal line has a source code above 0. Linie serves
    // both as the link's own key and as CodComanda1, so it must be the same temporary code the
    // caller gave the order line.
    if (Cod(Propunere, "CodStare1") > 0)
    {
        TDataSet *p = Gen.TmpPlanifLink;
        p->Append();
        Scrie(p, "CodPlanifLink", N(Linie));
        Scrie(p, "CodComanda1", N(Linie));
        Scrie(p, "CodStare1", N(Cod(Propunere, "CodStare1")));
        p->Post();
    }
    if (Cod(Propunere, "CodPreComanda1") > 0)
    {
        TDataSet *p = Gen.TmpPreCmdLink;
        p->Append();
        Scrie(p, "CodPreCmdLink", N(Linie));
        Scrie(p, "CodComanda1", N(Linie));
        Scrie(p, "CodPreComanda1", N(Cod(Propunere, "CodPreComanda1")));
        Scrie(p, "Cant", D(Cant));
        p->Post();
    }
}
} // namespace

// Refuses the run at the first proposal dated in a month before the working month; a later month
// passes. The cursor stays on the refused proposal, so the user sees which one it is.
bool TGenComFurn::DateOK()
{
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // Year and month become one running number that compares across years: March 2024 is 2024 * 12
    // + 3 = 24291, and a document of 29 February 2024 gives 24290 and is refused.
    const int32_t luna = lucru.An * 12 + lucru.Luna;
    TDataSet *g = TGen.get();
    for (g->First(); !g->Eof(); g->Next())
    {
        int an = 0, l = 0, z = 0;
        DecodeDate(g->FieldByName("DataDoc")->AsDateTime(), an, l, z);
        if (an * 12 + l < luna)
        {
            ArataMesaj("Data precomenzii invalida !", mtError);
            return false;
        }
    }
    return true;
}

// Does two things for each proposal: fills in a missing supplier location, asking the user if need
// be, and then compares the lines' terms with the reference date. It changes TGen, so locations
// settled before a refusal stay in the proposals.
bool TGenComFurn::TermeneOK()
{
    TDataSet *g = TGen.get();
    const TDateTime dataRef = TManevra->FieldByName("DataRef")->AsDateTime();
    for (g->First(); !g->Eof(); g->Next())
    {
        if (Cod(g, "CodLocatie") == 0)
        {
            if (!DSLocatii->DataSet())
                DsLocatiiConnect();
            TDataSet *loc = DSLocatii->DataSet();
            // The current partner is set before the reopening, so that the locations are read
            // again for this proposal's supplier and not for the one before.
            SetPartenerCurent_Locatii(Cod(g, "Furn"));
            loc->Close();
            loc->Open();
            // A single location is taken without asking. With none or several the user has to
            // choose, and giving up the search stops the whole generation.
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
                if (!ales)
                    return false;
            }
            g->Edit();
            // The code comes from the first field of the row the locations dataset stands on,
            // which is either the only one or the one the search stopped at.
            Scrie(g, "CodLocatie", N(loc->Fields(0)->AsLargeInt()));
            Scrie(g, "DenLocatie", S(loc->FindField("Obs") ? loc->FieldByName("Obs")->AsString() : String()));
            g->Post();
        }
        TDataSet *g1 = TGen1.get();
        g1->DisableControls();
        // Turns the grid's controls back on at every way out of this pass, including the refusal
        // inside the loop below.
        struct R
        {
            TDataSet *d;
            ~R() { d->EnableControls(); }
        } r{g1};
        for (LiniiPrecomanda(g1, Cod(g, "CodU")); !g1->Eof(); g1->Next())
        {
            TField *t = g1->FieldByName("Termen");
            // A line without a term passes, and so does a term equal to the reference date; only
            // an earlier one is refused.
            if (!t->IsNull() && t->AsDateTime() < dataRef)
            {
                ArataMesaj(TextModul("Ml2", "mlTermenInvalid", "Termen comanda mai mic decat data de referinta!"),
                           mtError);
                return false;
            }
        }
    }
    return true;
}

// Adds the proposals' quantities to what each contract line has already given and compares the sum
// with the contracted quantity. Every line over its contract is announced, but only ValidCantCtrF
// 2 turns that into a refusal; with 1 the remaining lines are still checked and the run goes on.
bool TGenComFurn::TestCantContract()
{
    // every open proposal's contract lines: those are the quantities about to be ordered
    TDataSet *g1 = TGen1.get();
    g1->DisableControls();
    // The range may still hold one proposal's lines from TermeneOK; it is dropped so that the
    // filter sees the lines of all proposals.
    g1->CancelRange();
    g1->SetFilter("CODCONTRACT1 > 0 and TipSursa = 10");
    g1->SetFiltered(true);
    struct R
    {
        TDataSet *d;
        ~R()
        {
            d->SetFiltered(false);
            d->EnableControls();
        }
    } r{g1};
    if (g1->IsEmpty())
        return true;
    // The query below keeps only the contract lines whose codes stand in TMP_MANEVRA, so the codes
    // must be in place before it is opened.
    SetCoduriFiltru(g1, "CodContract1", tfAll, false);
    // PRELUAT is the quantity still to come on existing order lines plus the quantity on operated,
    // not cancelled entry documents of types 1, 2 and 3. Using RESTACCEPTAT rather than the
    // accepted quantity keeps goods already received from being counted on both sides.
    auto q = qlvtools::OpenSql(
        "SELECT CON1.CODCONTRACT1, O.DENUMIRE, CON1.CANT, "
        "(SELECT COALESCE(SUM(C1.RESTACCEPTAT), 0) FROM <OWNER>.COMANDA1 C1 WHERE C1.CODCONTRACT1 = CON1.CODCONTRACT1) "
        "+ "
        "(SELECT COALESCE(SUM(I1.CANT), 0) FROM <OWNER>.INTRARI1 I1 JOIN <OWNER>.INTRARI I ON I.CODINTR = I1.CODINTR "
        "WHERE I1.CODCONTRACT1 = CON1.CODCONTRACT1 AND I.OPERAT = 1 AND I.ANULAT = 0 AND I.TIPDOC IN (1, 2, 3)) "
        "PRELUAT FROM <OWNER>.CONTRACT1 CON1 JOIN <OWNER>.NARTOBJ O ON CON1.CODOBIECT = O.CODOBIECT "
        "WHERE EXISTS (SELECT CODUNIC FROM TMP_MANEVRA WHERE CODUNIC = CON1.CODCONTRACT1) ORDER BY CON1.CODCONTRACT1",
        Qlv32_MainSQLConnection);
    // the lines' quantities, each in main units, added to what the contract lines already gave
    std::map<int64_t, double> preluat;
    for (g1->First(); !g1->Eof(); g1->Next())
    {
        // Several proposal lines may draw on one contract line, so they are summed by its code.
        // Three units of parity 12 count as 36 main units.
        preluat[Cod(g1, "CodContract1")] += Nr(g1, "Cant") * Nr(g1, "Paritate");
    }
    for (q->First(); !q->Eof(); q->Next())
    {
        const double luat = Nr(q.get(), "PRELUAT") + preluat[Cod(q.get(), "CODCONTRACT1")];
        // The margin of 0.001 absorbs rounding in the sums. With 100 contracted, 70 already taken
        // and 36 proposed, 106 - 100 = 6 is over and the article is announced.
        if (luat - Nr(q.get(), "CANT") > 0.001)
        {
            ArataMesaj("Depasire cantitate contractata la articolul \r\r" + q->FieldByName("DENUMIRE")->AsString(),
                       mtWarning);
            if (ValidCantCtrF == 2)
                return false;
        }
    }
    return true;
}

// Ties the order to its need document. The COMMIT ends the transaction open on the main
// connection, so whatever else is pending there is made permanent along with this row.
void TGenComFurn::BagaCmdInNecesar(int64_t CodNecesar, int64_t CodComanda)
{
    Qlv32_MainSQLConnection->ExecuteDirect("insert into necesarcmd(codnecesar, codcomanda) values (" +
                                           IntToStr(CodNecesar) + ", " + IntToStr(CodComanda) + ")");
    Qlv32_MainSQLConnection->ExecuteDirect("COMMIT");
}

void TGenComFurn::UpdateExtCmdDinNec(const String &Camp, int64_t CodComanda)
{
    qlvtools::CallProc("PKG_NECESAR.UPDATECMDEXT", {HM("CodNecesar"), Camp, CodComanda}, Qlv32_MainSQLConnection);
}

// The counterpart of UpdateExtCmdDinNec for orders that come from the production-plan template:
// the source is named by the two year and set pairs instead of a need document's code.
void TGenComFurn::UpdateExtCmdDinTL(const String &Camp, int64_t CodComanda)
{
    qlvtools::CallProc("PKG_PLANIFCMD.UPDATECMDEXTTL",
                       {int64_t(AnC), int64_t(SetC), int64_t(AnG), int64_t(SetG), Camp, CodComanda},
                       Qlv32_MainSQLConnection);
}

// Builds the order for the proposal TGen stands on in the generator's in-memory tables, posts it
// through DoPostRecord and then writes the result back to the proposal. The caller learns of
// success only from Generat being 1, since a failed post or an exception simply returns.
void TGenComFurn::DoGenerareComanda()
{
    TDataSet *g = TGen.get();
    TDataSet *g1 = TGen1.get();
    LiniiPrecomanda(g1, Cod(g, "CodU"));
    // a proposal without lines is never an order
    if (g1->IsEmpty())
        return;
    TGenerareComenzi gen(true, 0, nullptr);
    gen.EmptyDataSets();
    TDataSet *h = gen.TmpComanda;
    const int64_t furn = Cod(g, "Furn");
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    h->Append();
    // The header gets the temporary code -1 and every line below refers to it by the same value;
    // the real code is known only after posting, from RecID.
    Scrie(h, "CodComanda", N(-1));
    Scrie(h, "TipDoc", N(8));
    Scrie(h, "PrefixDoc", S("Cf"));
    Scrie(h, "NrDoc", D(Nr(g, "NrDoc")));
    Scrie(h, "SeriaDoc", S(g->FieldByName("SeriaDoc")->AsString()));
    Scrie(h, "CarnetDoc", N(Cod(g, "CodCarnet")));
    Scrie(h, "DataDoc", g->FieldByName("DataDoc")->Value());
    Scrie(h, "Partener", N(furn));
    Scrie(h, "CodLocatie", N(Cod(g, "CodLocatie")));
    Scrie(h, "CodFiscal", N(GetCodFiscalPrincipal(furn)));
    Scrie(h, "An", N(lucru.An));
    Scrie(h, "Luna", N(lucru.Luna));
    Scrie(h, "Subunitatea", N(Cod(g, "Subunitatea")));
    Scrie(h, "Obs", S(g->FieldByName("Obs")->AsString()));
    Scrie(h, "Moneda", N(Cod(g, "Mon")));
    Scrie(h, "Curs", D(Nr(g, "Curs")));
    Scrie(h, "Operat", N(1));
    Scrie(h, "Anulat", N(0));
    Scrie(h, "Blocat", N(0));
    Scrie(h, "Inchisa", N(0));
    if (Constanta("AprobariCmdFurn") == 1)
        Scrie(h, "FaraNivelAprob", N(Cod(g, "Facturabil")));
    if (FromMaketaTL == 1)
        Scrie(h, "AprobatWMS", N(1));
    h->Post();

    // the value the written lines make, at the precision the order's lines keep
    long double valoare = 0;
    int64_t contor = 0;
    TDataSet *l = gen.TmpComanda1;
    for (; !g1->Eof(); g1->Next())
    {
        // Lines take the temporary codes -1, -2, -3 and so on, while IndexLocal is the same number
        // with its sign changed: 1, 2, 3. RezervaPeComanda later reads the order's lines in that
        // order.
        --contor;
        const double pret = Nr(g1, "Pret"), ad = Nr(g1, "Ad"), cant = Nr(g1, "Cant");
        l->Append();
        Scrie(l, "CodComanda1", N(contor));
        Scrie(l, "CodComanda", N(-1));
        Scrie(l, "IndexLocal", N(-contor));
        Scrie(l, "CodObiect", N(Cod(g1, "CodObiect")));
        Scrie(l, "UMSec", N(Cod(g1, "UM")));
        Scrie(l, "CantComandat", D(Nr(g1, "CantInit")));
        Scrie(l, "CantAcceptat", D(cant));
        // nothing of the new line received yet: all of it is still to come
        Scrie(l, "RestAcceptat", D(cant));
        Scrie(l, "Paritate", D(Nr(g1, "Paritate")));
        Scrie(l, "PU", D(pret));
        Scrie(l, "AdDim", D(ad));
        // Takes the addition back out of the price: a price of 120 with Ad 20 gives 120 / 1.2 =
        // 100. At Ad -100 the divisor would be zero, so 0 is written instead.
        Scrie(l, "PretOrig", D(!Zero(ad + 100) ? QlvRound(pret / (ad / 100 + 1), 2) : 0));
        Scrie(l, "ProcDisc", D(Nr(g1, "Proc")));
        Scrie(l, "AcceptUM1", D(Nr(g1, "AcceptUM1")));
        Scrie(l, "CantUM1", D(Nr(g1, "CantUM1")));
        Scrie(l, "PretUM1", D(Nr(g1, "PretUM1")));
        Scrie(l, "Termen", g1->FieldByName("Termen")->Value());
        Scrie(l, "Obs", S(g1->FieldByName("Obs")->AsString()));
        for (const char *d : {"D1", "D2", "D3"})
            Scrie(l, d, D(Nr(g1, d)));
        // These fields are written only when they hold something, so a line without an offer, a
        // contract or a source leaves them unset rather than 0.
        for (const char *c : {"CodOferta1", "CodContract1", "TipSursa"})
            if (Cod(g1, c) != 0)
                Scrie(l, c, N(Cod(g1, c)));
        LegaturiLinie(gen, g1, contor, cant);
        l->Post();
        // Price is rounded to 6 decimals and quantity to 5 before multiplying, and only the total
        // is rounded to 2. A price of 0.3333333 for 3 pieces counts as 0.333333 * 3 = 0.999999 and
        // ends as 1.00.
        valoare += (long double)(std::round(pret * 1e6) / 1e6) * (long double)(std::round(cant * 1e5) / 1e5);
    }
    // The header was posted before the lines, when its value was not yet known, so it is opened
    // again to receive the total.
    h->Edit();
    Scrie(h, "Valoare", D(QlvRound(double(valoare), 2)));
    h->Post();

    try
    {
        // When posting is refused, Generat stays 0 and bStartClick makes no reservations for this
        // proposal.
        if (!gen.DoPostRecord())
            return;
        const int64_t cod = gen.RecID;
        g->Edit();
        g->FieldByName("Generat")->SetAsInteger(1);
        // The real code is kept in the proposal because RezervaPeComanda and UpdateObsCmd find the
        // order through it.
        g->FieldByName("CodComanda")->SetAsLargeInt(cod);
        g->Post();
        // The constant names the field to be updated at the source, with blanks removed; left
        // empty, it turns that update off, while the link to the need document is still written.
        const String camp = StringReplace(ConstantaText("GenCmdFCampAut"), " ", "", {rfReplaceAll});
        if (HM("Tip") == 2 && HM("CodNecesar") > 0)
        {
            BagaCmdInNecesar(HM("CodNecesar"), cod);
            if (!camp.isEmpty())
                UpdateExtCmdDinNec(camp, cod);
        }
        else if (FromMaketaTL > 0 && !camp.isEmpty())
            UpdateExtCmdDinTL(camp, cod);
    }
    catch (const Exception &)
    {
        // the proposal keeps what it reached: unposted it stays open for the next run
        if (g->State() == dsEdit)
            g->Post();
    }
}

// Spreads each proposal line's initial quantity over the order lines of the same article, in
// IndexLocal order, and reserves each part for the client orders through UpdateComenzi. It needs
// CodComanda already set in the proposal.
void TGenComFurn::RezervaPeComanda(TStringList *Lista)
{
    TDataSet *g = TGen.get();
    TDataSet *g1 = TGen1.get();
    auto com = std::make_unique<TQlvDBSQLTable>(nullptr);
    com->SetConnection(Qlv32_MainSQLConnection);
    // what is left of each order line is counted here alone
    com->SetCachedUpdates(true);
    com->SetSQLText("select CodComanda1, CodObiect, cantacceptat rest from comanda1 where codcomanda = " +
                    IntToStr(Cod(g, "CodComanda")) + " order by indexlocal");
    com->Open();
    for (LiniiPrecomanda(g1, Cod(g, "CodU")); !g1->Eof(); g1->Next())
    {
        const int64_t obiect = Cod(g1, "CodObiect");
        com->SetFilter("CodObiect = " + IntToStr(obiect));
        com->SetFiltered(true);
        double q = Nr(g1, "CantInit");
        // the client orders behind the quantity are those of the article's need line; without one nothing is
        // reserved, rather than reserving for the orders of whatever line the need stands on
        const bool areLinie = TArt->Locate("CodObiect", Variant(qlonglong(obiect)));
        for (com->First(); !com->Eof() && q > 0; com->Next())
        {
            const double r = Nr(com.get(), "rest");
            if (r <= 0)
                continue;
            // Takes the smaller of what the line has left and what is still to be placed. For q =
            // 10 and lines with 6 and 8 left, the first gives 6 and the second 4, and the
            // remaining 4 serve a later proposal line of the same article.
            const double dat = r < q ? r : q;
            if (areLinie)
            {
                // Keeps the change handlers that look at this flag quiet while DinComenzi is
                // raised and the client orders are updated; the former state returns at the end of
                // the block.
                Steag s(ksSkipDataChange);
                Editeaza(TArt.get());
                TArt->FieldByName("DinComenzi")->SetAsFloat(Nr(TArt.get(), "DinComenzi") + dat);
                TArt->Post();
                UpdateComenzi(dat, Cod(com.get(), "CodComanda1"), Lista);
            }
            // The balance is lowered even when the article has no need line, so that the next
            // proposal line of the article does not count the same quantity again.
            com->Edit();
            com->FieldByName("rest")->SetAsFloat(r - dat);
            com->Post();
            q -= dat;
        }
        com->SetFiltered(false);
    }
}

// Joins the list with commas, for example 12,15, and hands it over in a single call for the order
// of the current proposal.
void TGenComFurn::UpdateObsCmd(TStringList *Lista)
{
    String text;
    for (int i = 0; i < Lista->Count(); ++i)
        text += (i ? "," : "") + Lista->Get(i);
    qlvtools::CallProc("PKG_COMANDA.ADAUGAINOBSCMD", {Cod(TGen.get(), "CodComanda"), text}, Qlv32_MainSQLConnection);
}

// For internal orders everything is done by BagaComenzi and the need rows are emptied. Otherwise
// the checks come first and then, proposal by proposal, the order, the reservations and the note.
// The called methods work on the row TGen stands on, so they must leave it there.
void TGenComFurn::bStartClick()
{
    if (IsGenCmdInt)
    {
        BagaComenzi();
        // the production need is spent: every row goes, those the filter hid too
        if (GCmd)
        {
            GCmd->ClearFilterCells(0);
            GCmd->ClearFilterList();
            GCmd->DoFiltrate();
        }
        if (ViewNesosite && ViewNesosite->Active())
            while (!ViewNesosite->IsEmpty())
            {
                ViewNesosite->Last();
                ViewNesosite->Delete();
            }
        return;
    }
    if (!PreOK)
        return;
    // TermeneOK has to precede the generation because it also fills in the locations that the
    // order headers copy.
    if (!DateOK() || !TermeneOK())
        return;
    // Values of ValidCantCtrF other than 1 and 2 skip the contract check entirely.
    if ((ValidCantCtrF == 1 || ValidCantCtrF == 2) && !TestCantContract())
        return;
    TStringList lista;
    TDataSet *g = TGen.get();
    for (g->First(); !g->Eof(); g->Next())
    {
        lista.Clear();
        if (Cod(g, "Generat") == 0)
        {
            if (!chkCumulat->Checked())
                DoGenerareComanda();
            else
            {
                // With TipGenSubunit 0 the cumulated order to the supplier is made first and the
                // subunits' orders follow; with other values only the second step runs.
                if (HM("TipGenSubunit") == 0)
                    DoGenerareComanda();
                BagaComenziSubunitati();
            }
            // The no-reservation box counts only while it is visible. Generat is read again here
            // because the calls above may just have set it.
            if (!(chkFaraRez->Visible() && chkFaraRez->Checked()) && Cod(g, "Generat") == 1)
                RezervaPeComanda(&lista);
        }
        if (lista.Count() > 0 && Constanta("GenApObs") != 2)
            UpdateObsCmd(&lista);
    }
    ArataMesaj(TextModul("Ml2", "mlProceduraSaIncheiatCuSucces", "Procedura s-a incheiat cu succes"), mtInformation);
    EmptyTables(true, true);
}

// Makes orders by subunit from the current proposal. With TipGenSubunit 1 they are supplier orders
// of type 8 for the proposal's own subunit; otherwise they are orders of type 44 from each other
// subunit towards the cumulating one, each with its share of the quantities.
void TGenComFurn::BagaComenziSubunitati()
{
    TDataSet *g = TGen.get();
    TDataSet *g1 = TGen1.get();
    const bool laSubunitati = HM("TipGenSubunit") == 1;
    const int64_t cumulat = HM("Subunitatea") >= 1 ? HM("Subunitatea") : g_SubunitateDoc;
    // The cumulating subunit is left out of the second list, so it never places an order with
    // itself.
    auto subunitati =
        qlvtools::OpenSql(laSubunitati ? String("select codsubunit from nsubunit")
                                       : "select codsubunit from nsubunit where codsubunit <> " + IntToStr(cumulat),
                          Qlv32_MainSQLConnection);
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const String camp = StringReplace(ConstantaText("GenCmdFCampAut"), " ", "", {rfReplaceAll});
    for (subunitati->First(); !subunitati->Eof(); subunitati->Next())
    {
        const int64_t sub = subunitati->Fields(0)->AsLargeInt();
        // A new generator for each subunit starts with its own empty tables, so the temporary
        // codes can begin again at -1.
        TGenerareComenzi gen(true, 0, nullptr);
        gen.EmptyDataSets();
        TDataSet *h = gen.TmpComanda;
        h->Append();
        Scrie(h, "CodComanda", N(-1));
        Scrie(h, "TipDoc", N(laSubunitati ? 8 : 44));
        Scrie(h, "PrefixDoc", S(laSubunitati ? Prefix(8, "Cf") : Prefix(44, "Cs")));
        Scrie(h, "Subunitatea", N(sub));
        if (!laSubunitati)
            Scrie(h, "SubunitDest", N(cumulat));
        Scrie(h, "NrDoc", D(Nr(g, "NrDoc")));
        Scrie(h, "SeriaDoc", S(g->FieldByName("SeriaDoc")->AsString()));
        Scrie(h, "CarnetDoc", N(Cod(g, "CodCarnet")));
        Scrie(h, "Partener", N(Cod(g, "Furn")));
        Scrie(h, "CodLocatie", N(Cod(g, "CodLocatie")));
        Scrie(h, "DataDoc", g->FieldByName("DataDoc")->Value());
        Scrie(h, "Obs", S(g->FieldByName("Obs")->AsString()));
        Scrie(h, "An", N(lucru.An));
        Scrie(h, "Luna", N(lucru.Luna));
        Scrie(h, "Moneda", N(Cod(g, "Mon")));
        Scrie(h, "Curs", D(Nr(g, "Curs")));
        Scrie(h, "Operat", N(1));
        Scrie(h, "Anulat", N(0));
        Scrie(h, "Blocat", N(0));
        Scrie(h, "Inchisa", N(0));
        if (Constanta("AprobariCmdFurn") == 1)
            Scrie(h, "FaraNivelAprob", N(Cod(g, "Facturabil")));
        h->Post();

        long double valoare = 0;
        int64_t contor = 0;
        TDataSet *l = gen.TmpComanda1;
        for (LiniiPrecomanda(g1, Cod(g, "CodU")); !g1->Eof(); g1->Next())
        {
            double k = 1;
            if (laSubunitati)
            {
                // The proposal belongs to one subunit; for the others the loop ends before its
                // first line, contor stays 0 and no order is posted.
                if (Cod(g, "Subunitatea") != sub)
                    break;
            }
            else
            {
                // the subunit's share of the firm's need of the article
                const int64_t obiect = Cod(g1, "CodObiect");
                double nSub = 0, nFirma = 0;
                if (tStocMedSubunit && tStocMedSubunit->Active() &&
                    tStocMedSubunit->Locate("CodObiect;Subunitatea",
                                            Variant(VarArrayOf({Variant(qlonglong(obiect)), Variant(qlonglong(sub))}))))
                {
                    nSub = Nr(tStocMedSubunit, "Necesar");
                    if (tStocMed && tStocMed->Active() && tStocMed->Locate("CodObiect", Variant(qlonglong(obiect))))
                        nFirma = Nr(tStocMed, "Necesar");
                }
                // Both needs must be above 0: a missing row or an unopened table leaves a 0, and
                // the article is left out of this subunit's order instead of being divided by
                // zero.
                if (!(nSub > 0 && nFirma > 0))
                    continue;
                // A subunit needing 30 of the firm's 120 gets k = 0.25, so a proposed 200 becomes
                // 50. Prices are not scaled, only quantities.
                k = nSub / nFirma;
            }
            --contor;
            const double pret = Nr(g1, "Pret"), ad = Nr(g1, "Ad"), cant = Nr(g1, "Cant") * k;
            l->Append();
            Scrie(l, "CodComanda1", N(contor));
            Scrie(l, "CodComanda", N(-1));
            Scrie(l, "IndexLocal", N(-contor));
            Scrie(l, "CodObiect", N(Cod(g1, "CodObiect")));
            Scrie(l, "UMSec", N(Cod(g1, "UM")));
            Scrie(l, "Paritate", D(Nr(g1, "Paritate")));
            Scrie(l, "PU", D(pret));
            Scrie(l, "PretUM1", D(Nr(g1, "PretUM1")));
            Scrie(l, "CantComandat", D(Nr(g1, "CantInit") * k));
            Scrie(l, "CantAcceptat", D(cant));
            Scrie(l, "RestAcceptat", D(cant));
            Scrie(l, "CantUM1", D(Nr(g1, "CantUM1") * k));
            Scrie(l, "AdDim", D(ad));
            Scrie(l, "ProcDisc", D(Nr(g1, "Proc")));
            Scrie(l, "PretOrig", D(!Zero(ad + 100) ? QlvRound(pret / (ad / 100 + 1), 2) : 0));
            Scrie(l, "Termen", g1->FieldByName("Termen")->Value());
            Scrie(l, "Obs", S(g1->FieldByName("Obs")->AsString()));
            for (const char *d : {"D1", "D2", "D3"})
                Scrie(l, d, D(Nr(g1, d)));
            if (laSubunitati)
            {
                double paritate = 1;
                if (KConst && KConst->SetRecordNartObj(Cod(g1, "CodObiect")))
                    if (TField *a = KConst->GetNArtObj()->FindField("CODARTICOL"))
                        if (KConst->SetRecordNart(a->AsLargeInt()))
                        {
                            TMemTable *n = KConst->GetNArt();
                            paritate = Nr(n, "ParitateD1") * Nr(n, "ParitateD2") * Nr(n, "ParitateD3");
                        }
                // Here the second-unit quantity is worked out afresh from the units, the
                // dimensions and the article's parity; in the other mode the proposal's own figure
                // is scaled by k.
                Scrie(l, "AcceptUM1",
                      D(GetSpecificCantUM1(Cod(g1, "UM"), Cod(g1, "UM1"), false, false, int(Cod(g1, "RelatieUM1")),
                                           Nr(g1, "D1"), Nr(g1, "D2"), Nr(g1, "D3"), cant, paritate)));
            }
            else
                Scrie(l, "AcceptUM1", D(Nr(g1, "AcceptUM1") * k));
            LegaturiLinie(gen, g1, contor, cant);
            l->Post();
            valoare += (long double)(std::round(pret * 1e6) / 1e6) * (long double)(std::round(cant * 1e5) / 1e5);
        }
        h->Edit();
        Scrie(h, "Valoare", D(QlvRound(double(valoare), 2)));
        h->Post();
        // A header without lines is dropped here, before anything reaches the server.
        if (contor == 0)
            continue;
        try
        {
            if (!gen.DoPostRecord())
                continue;
            const int64_t cod = gen.RecID;
            Editeaza(g);
            // One posted subunit order is enough to mark the proposal. With TipGenSubunit 0,
            // CodComanda still holds the code DoGenerareComanda wrote, not that of a subunit's
            // order.
            g->FieldByName("Generat")->SetAsInteger(1);
            g->Post();
            if (HM("Tip") == 2 && HM("CodNecesar") > 0)
            {
                BagaCmdInNecesar(HM("CodNecesar"), cod);
                if (!camp.isEmpty())
                    UpdateExtCmdDinNec(camp, cod);
            }
        }
        catch (const Exception &)
        {
            // that subunit has no order; the others follow
            if (g->State() == dsEdit)
                g->Post();
        }
    }
}
