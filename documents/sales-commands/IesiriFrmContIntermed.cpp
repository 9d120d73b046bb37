// Goods sold from an intermediate accounting type: products made to order are produced on the spot (internal
// order, consumption note, hand-over note) and the sale delivered from what was produced; goods held in another
// accounting type are moved into the intermediate one by a transfer whose receipts the sale then delivers from.
#include "documents/outputs/IesiriFrm.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "documents/GenMiscariInterne.h"
#include "documents/generator/CampuriLucru.h"
#include "documents/generator/DocGenerator.h"
#include "documents/generator/ProdMonetar.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/QlvAccel.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvClock.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using namespace docgen::camp;

// Li and Lf go through FieldByName, so the column has to exist in the table they are given; Lp
// below looks the column up first and tolerates its absence.
int64_t Li(TDataSet *t, const char *Camp) { return t->FieldByName(Camp)->AsLargeInt(); }
double Lf(TDataSet *t, const char *Camp) { return t->FieldByName(Camp)->AsFloat(); }
void Lp(TDataSet *t, const char *Camp, const Variant &v)
{
    // A table without this column is passed over silently, so a misspelled name in a call to Lp
    // shows up as an unset value and not as an error.
    if (TField *f = t->FindField(Camp))
        f->SetValue(v);
}

// A quantity as the server reads it: at most seven decimals, a dot.
String CantSql(double v) { return StringReplace(FormatFloat("0.#######", v), ",", ".", rfReplaceAll); }

TQlvSQLConnection *Conexiune() { return dynamic_cast<TQlvSQLConnection *>(Qlv32_MainSQLConnection); }

void Executa(const String &Sql) { Conexiune()->ExecuteDirect(Sql); }

std::unique_ptr<TMemTable> Deschide(const String &Sql)
{
    // The result is copied into a memory table because the query ends with this function. Callers
    // can then rescan and Locate freely, but the rows are a snapshot and do not show updates sent
    // afterwards.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conexiune());
    q.SetSQLText(Sql);
    q.Open();
    auto m = std::make_unique<TMemTable>(nullptr);
    m->CopyDataSet(q, true);
    return m;
}

// The working month of the document is not earlier than the firm's current month.
bool LunaDeschisa(TDataSet *h)
{
    const TAnLuna c = g_AnLuna ? g_AnLuna->Curent() : TAnLuna{};
    // Year and month are folded into one count of months so that a year boundary compares
    // correctly: January 2024 gives 2024 * 12 + 1 = 24289, one more than December 2023 with 24288.
    return h->Fields(fIESIRI_An)->AsLargeInt() * 12 + h->Fields(fIESIRI_Luna)->AsLargeInt() >= c.An * 12 + c.Luna;
}

// The warehouse is known to the cache (and, with Subunitate > 0, belongs to it).
bool GestCunoscuta(int64_t Gest, int64_t *Subunitate = nullptr)
{
    TDataSet *g = KConst ? KConst->GetNGest() : nullptr;
    // FindKey also moves the cache's cursor onto the warehouse found, which is why the sub-unit
    // can be read from g just below.
    if (Gest <= 0 || !g || !g->FindKey({Variant(static_cast<long long>(Gest))}))
        return false;
    // Subunitate is an output: it receives the warehouse's sub-unit, and the comparison with
    // g_SubunitateDoc is left to the caller. It is not written when the function returns false.
    if (Subunitate)
        *Subunitate = g->FieldByName("CodSubunit")->AsLargeInt();
    return true;
}

// The number-book table of a run: the fields by kind, in the order the books point at them.
std::unique_ptr<TMemTable> TabelCarnete(const std::vector<std::pair<const char *, TFieldType>> &Campuri)
{
    auto t = std::make_unique<TMemTable>(nullptr);
    // Column order matters, since the TCarnetDoc objects address their fields in this table by
    // position. Strings are created 30 characters wide; the other kinds take no size.
    for (const auto &[nume, tip] : Campuri)
        t->FieldDefs().Add(nume, tip, tip == ftString ? 30 : 0);
    t->CreateDataSet();
    // One blank row is posted at once, because the books write their values into the current row
    // and the callers put it in edit before choosing a book.
    t->Append();
    t->Post();
    return t;
}

// The book's next number into its field of the table (a missing book leaves book 0 and number 0).
void NumarDinCarnet(TCarnetDoc *c, TDataSet *t)
{
    if (!c)
        return;
    // The number can only be written to a row in edit or insert, so the row is put in edit here
    // and posted again after SetNrDoc, leaving the value readable by the code that fills the
    // documents.
    if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
    c->SetNrDoc();
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
}
} // namespace

// ---- production through an intermediate account ----

void TFrmIesiri::CulegeLiniiContIntermed(TMemTable *Copie, bool Productie)
{
    // Fills Copie with the delivery lines that need production or a transfer. Copie is rebuilt
    // with the columns of Livr1, so later steps can change quantities and stock keys there without
    // touching the form's own rows.
    TIesiriDB *m = Modul();
    const int64_t implicit = m->IesTable->Fields(fIESIRI_Codioartintermed)->AsLargeInt();
    Copie->Close();
    Copie->FieldDefs().Clear();
    Copie->CopyFieldDefs(*m->Livr1);
    Copie->CreateDataSet();
    // the table keeps its clone
    TDataSet *l = m->Livr1->Clone();
    // The filter is lifted on the clone so that delivery lines hidden by the current view are
    // collected too.
    l->SetFiltered(false);
    TDataSet *tot = m->LivrTot->Clone();
    tot->SetFiltered(false);
    for (l->First(); !l->Eof(); l->Next())
    {
        // A delivery line is judged through its total row, which carries MG and the total
        // quantity; without one it is skipped.
        if (!tot->Locate("CODLIVRTOT", l->FieldByName("CODLIVRTOT")->Value()))
            continue;
        // A total of zero or less is left out in both modes, while the test on MG applies to
        // transfers alone.
        if ((!Productie && Li(tot, "MG") == 5) || Lf(tot, "CANT") <= 0)
            continue;
        if (Productie && Li(l, "CODPRODCOMP") <= 0)
            continue;
        if (m->MarfaNesosita(Li(l, "CODIES1")))
            continue;
        // The line's own intermediate type wins and 0 means "use the header's": with 0 on the line
        // and 12 on the header the result is 12. If the header has none either, the line is
        // dropped below.
        int64_t intermed = Li(l, "CONTINTERMED");
        if (intermed == 0)
            intermed = implicit;
        const int64_t propriu = Li(l, "CODIOART");
        if (intermed <= 0)
            continue;
        // a type the firm forbids an intermediate type for is never moved
        if (!Productie && KConst && KConst->ECevaCod(18, propriu))
            continue;
        // The goods are already in the intermediate type, so a move would change nothing.
        if (propriu == intermed)
            continue;
        // A line already tied to a stock position needs no production. UpdateLivr1Prod sets that
        // tie, so a second run does not produce the same line again.
        if (Productie && Li(l, "CODNIRSTOC") != 0)
            continue;
        Copie->Append();
        MoveRecord(l, Copie);
        // The copy holds the resolved type, while Livr1 keeps its 0. BagaLinieComanda relies on
        // this difference and goes back to Livr1 for the line's own value.
        Copie->FieldByName("CONTINTERMED")->SetAsLargeInt(intermed);
        if (Productie)
        {
            // Production works in converted units: 3 with a PARITATE of 12 becomes 36. PMP
            // receives the same figure and serves as the key by which UpdateLivr1Prod pairs a line
            // with what was received.
            const double par = Lf(l, "PARITATE");
            const double cant = Lf(l, "CANT") * par;
            Copie->FieldByName("CANT")->SetAsFloat(cant);
            Copie->FieldByName("PMP")->SetAsFloat(cant);
        }
        Copie->Post();
    }
}

// Runs the production from start to end: collect the lines, choose the order's number book, ask
// for the section, generate the documents, then point the sale's deliveries at the produced stock.
// A document from a month before the firm's current one is left alone without a message.
void TFrmIesiri::ProdContIntermedClick(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    if (!LunaDeschisa(h))
        return;
    auto copie = std::make_unique<TMemTable>(nullptr);
    // Clears the form's members on every way out, exceptions included. It is declared after copie
    // and so runs before copie is destroyed, and it deletes the book before the table the book
    // writes into.
    struct TFinal
    {
        TFrmIesiri *f;
        ~TFinal()
        {
            delete f->CarnetCmd;
            f->CarnetCmd = nullptr;
            delete f->TmpCarneteCI;
            f->TmpCarneteCI = nullptr;
            f->ManLivrNP1 = nullptr;
        }
    } final{this};
    CulegeLiniiContIntermed(copie.get(), true);
    ManLivrNP1 = copie.get();
    if (copie->IsEmpty())
        return;
    // The positions of these three columns are the 0, 1 and 2 given to TCarnetDoc on the next
    // line; reorder them together.
    TmpCarneteCI = TabelCarnete({{"CarnetCmd", ftInteger}, {"NrCmd", ftFMTBcd}, {"SeriaCmd", ftString}}).release();
    CarnetCmd = new TCarnetDoc(53, TmpCarneteCI, 0, 1, 2, -1, true, false, false);
    // Set before SetCarnetDoc, which makes the choice of book. The number itself is taken later,
    // in InitializeazaComanda.
    CarnetCmd->SkipLockNrOnChooseCarnet = true;
    TmpCarneteCI->Edit();
    CarnetCmd->SetCarnetDoc();
    if (TmpCarneteCI->State() == dsEdit)
        TmpCarneteCI->Post();
    // Reset so that a key left by an earlier run cannot send UpdateLivr1Prod to an old note.
    CodNP = 0;
    if (!GestProdValida())
        return;
    if (!GenereazaProductie())
        return;
    if (CodNP > 0)
    {
        UpdateLivr1Prod(CodNP);
        // With the constant at 1 the sale is marked BLOCAT once its deliveries have been
        // rewritten, and the header is then reread so that the form shows it.
        if (Constanta("BlockIesProd") == 1)
        {
            Executa("UPDATE IESIRI SET BLOCAT = 1 WHERE CODIES = " + IntToStr(h->Fields(fIESIRI_Codies)->AsLargeInt()));
            Executa("COMMIT");
            m->IesTable->NetRefresh();
        }
    }
    MultiLangMsgDlg("Gata !", "", mtInformation, taCenter, {mbOK}, mbOK, 0);
}

// Picks the producing section. The configured warehouse is merely a proposal: the user is asked
// even when it is valid, and the answer replaces it.
bool TFrmIesiri::GestProdValida()
{
    CodGestProd = Constanta("GestNP");
    int64_t sub = 0;
    // A proposal that is unknown or belongs to another sub-unit is dropped. If GestNP points to a
    // warehouse of sub-unit 2 and the document is in sub-unit 1, the question opens with nothing
    // selected.
    if (CodGestProd > 0 && (!GestCunoscuta(CodGestProd, &sub) || sub != g_SubunitateDoc))
        CodGestProd = 0;
    std::unique_ptr<TQlvDBLookup> b(MakeLookUpButtonProd());
    AskForData(b.get(), "Sectia de productie", nullptr);
    const int64_t cheie = b->KeyValue();
    // A key below 1 means that no section was chosen, and the run ends before a document is
    // created.
    if (cheie < 1)
        return false;
    CodGestProd = cheie;
    return true;
}

// Builds the selector used by GestProdValida. The caller takes ownership and deletes it after the
// question, although the form is passed as its owner.
TQlvDBLookup *TFrmIesiri::MakeLookUpButtonProd()
{
    auto *b = new TQlvDBLookup(this);
    b->SetCaption("Sectie");
    b->SetBounds(0, 0, 300, 30);
    b->SetLookupDisplay("Den_Gest");
    b->SetLookupField("CodGest");
    b->SetTextToRightWidth(200);
    // The list of warehouses is attached when the view is being prepared, not at creation.
    b->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Sursa) { Sursa = DCGest; };
    b->SetKeyValue(0);
    if (CodGestProd > 0)
    {
        b->SetKeyValue(CodGestProd);
        TDataSet *g = KConst ? KConst->GetNGest() : nullptr;
        // Setting the key is paired with setting the text, whose value comes from the warehouse
        // cache.
        if (g && g->FindKey({Variant(static_cast<long long>(CodGestProd))}))
            b->SetText(g->FieldByName("Den_Gest")->AsString());
    }
    return b;
}

void TFrmIesiri::RestaureazaComutatoareComanda()
{
    // Both switches live in the server session and outlast this form. The first is turned off by
    // InitializeazaComanda; the second is turned on by BagaLinieComanda when a line is linked to a
    // customer order.
    SetCommitOnServer("PKG_COMANDA.Set_Do_Commit", true);
    SetCommitOnServer("PKG_COMANDA.Set_PrelRezAut", false);
}

// Creates the three documents in the order they depend on each other: the internal order, the
// consumption, then the hand-over note, whose key goes into CodNP. The caller checks CodNP itself
// before using it.
bool TFrmIesiri::GenereazaProductie()
{
    // Zero stands for "no order saved" and is tested after the order step.
    CodCmdInt = 0;
    // Just the lines whose warehouse is the chosen section are produced. The filter stays on
    // during the order loop, and UpdateLivr1Prod lifts it later.
    ManLivrNP1->SetFilter("Gest = " + IntToStr(CodGestProd));
    ManLivrNP1->SetFiltered(true);
    if (ManLivrNP1->IsEmpty())
    {
        ManLivrNP1->SetFiltered(false);
        Info("Nu exista date pt. productie ##(Gestiunea de pe linie trebuie sa coincida cu Sectia productiei)");
        return false;
    }
    {
        std::unique_ptr<TGenerareComenzi> g;
        // the order package's switches come back whatever the order step does, or the session's later orders
        // stay uncommitted
        try
        {
            g = InitializeazaComanda();
            // Order lines get temporary negative keys, so three lines are numbered -1, -2 and -3.
            // The link rows to customer orders use the same values to refer to them.
            int64_t cheie = 0;
            for (ManLivrNP1->First(); !ManLivrNP1->Eof(); ManLivrNP1->Next())
                BagaLinieComanda(*g, --cheie);
            FinalizeazaComanda(*g);
        }
        catch (...)
        {
            // The rollback comes before the switches are restored, so the unfinished order is
            // already gone when the server is told to commit again.
            if (Conexiune()->InTransaction())
                Conexiune()->Rollback();
            RestaureazaComutatoareComanda();
            throw;
        }
        RestaureazaComutatoareComanda();
    }
    if (CodCmdInt == 0)
        return false;
    // The clone must outlive both GenereazaConsum and GenNP and is released when this function is
    // left, whichever way that happens.
    struct TElibereaza
    {
        TFrmIesiri *f;
        ~TElibereaza() { f->ManevraConsClone.reset(); }
    } elibereaza{this};
    if (!GenereazaConsum())
        return false;
    // The header is reread between the consumption and the hand-over note, so GenNP starts from
    // its current state.
    Modul()->IesTable->NetRefresh();
    CodNP = GenNP();
    return true;
}

std::unique_ptr<TGenerareComenzi> TFrmIesiri::InitializeazaComanda()
{
    // With server commits off, the order remains one open transaction until FinalizeazaComanda
    // commits it or the caller rolls it back.
    SetCommitOnServer("PKG_COMANDA.Set_Do_Commit", false);
    auto g = std::make_unique<TGenerareComenzi>(false, 0, nullptr);
    // BagaLinieComanda adds each line's value to this total, so it has to start from zero for a
    // new order.
    ValoareCmdInt = 0;
    TDataSet *h = Antet();
    TDataSet *c = g->TmpComanda;
    c->Append();
    Executa("BEGIN <PERFORM> PKG_COMANDA.SETNRDOC_I(0, 0); END;");
    NumarDinCarnet(CarnetCmd, TmpCarneteCI);
    // Pune needs a row in edit or insert; the state is checked again because the server call and
    // the numbering lie between the Append and the first write.
    if (c->State() != dsInsert && c->State() != dsEdit)
        c->Edit();
    // the order's columns by position, as the order generator lays them out
    Pune(c, 0, N(-1));
    Pune(c, 1, N(53));
    Pune(c, 2, N(0));
    Pune(c, 4, N(1));
    Pune(c, 5, Variant(String("CIC")));
    Pune(c, 6, Variant(FloatToStr(TmpCarneteCI->FieldByName("NrCmd")->AsFloat())));
    Pune(c, 7, N(TmpCarneteCI->FieldByName("CarnetCmd")->AsLargeInt()));
    c->Fields(8)->SetAsDateTime(h->Fields(fIESIRI_Datadoc)->AsDateTime());
    Pune(c, 11, N(h->Fields(fIESIRI_An)->AsLargeInt()));
    Pune(c, 12, N(h->Fields(fIESIRI_Luna)->AsLargeInt()));
    Pune(c, 14, N(0));
    Pune(c, 21, N(h->Fields(fIESIRI_Subunitatea)->AsLargeInt()));
    Pune(c, 25, N(CodGestProd));
    Pune(c, 26, N(0));
    Pune(c, 29, Variant(TmpCarneteCI->FieldByName("SeriaCmd")->AsString()));
    Pune(c, 73, N(1));
    c->Post();
    return g;
}

// Adds one order line from the current working row and, where the sale line came from a customer
// order, a link to that order's line. Cheie is the line's temporary key and must be unique within
// the order.
void TFrmIesiri::BagaLinieComanda(TGenerareComenzi &g, int64_t Cheie)
{
    TIesiriDB *m = Modul();
    TDataSet *h = Antet(), *r = ManLivrNP1;
    const int64_t codIes1 = Li(r, "CODIES1"), codLivr1 = Li(r, "CODLIVR1");
    TDataSet *lin = m->Iesiri1->Clone();
    lin->SetFiltered(false);
    // The price is the sale line's own; 0 is used when that line cannot be found.
    const double pu = lin->Locate("CODIES1", Variant(static_cast<long long>(codIes1))) ? Lf(lin, "PU") : 0;
    TDataSet *livr = m->Livr1->Clone();
    livr->SetFiltered(false);
    // the delivery line's own intermediate type (0 when it takes the header's) goes with the order line
    const int64_t intermed =
        livr->Locate("CODLIVR1", Variant(static_cast<long long>(codLivr1))) ? Li(livr, "CONTINTERMED") : 0;
    // This quantity is already converted, since CulegeLiniiContIntermed multiplied it by PARITATE.
    const double cant = Lf(r, "CANT");
    const TDateTime data = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    // The call both adds the line to the generator's tables and returns its value, which is summed
    // for the order header.
    ValoareCmdInt += docgen::BagaLinieCmdProd(
        g, {Cheie, Li(r, "CODOBIECT"), Li(r, "CODPRODCOMP"), intermed, cant, pu, data,
            static_cast<int32_t>(h->Fields(fIESIRI_An)->AsLargeInt()),
            static_cast<int32_t>(h->Fields(fIESIRI_Luna)->AsLargeInt()), Constanta("GestNP"), Constanta("PretCmdInt")});
    TDataSet *link = m->IesLink->Clone();
    link->SetFiltered(false);
    if (link->Locate("CODIES1", Variant(static_cast<long long>(codIes1))) &&
        Li(link, "CODLINIECOMANDA") > 0)
    {
        // The same temporary key identifies the link and the order line it belongs to, while
        // CODLINIECOMANDA names the customer's order line.
        TDataSet *cl = g.TmpCmdLink;
        cl->Append();
        Lp(cl, "CODCMDLINK", N(Cheie));
        Lp(cl, "CODCOMANDA1", N(Cheie));
        Lp(cl, "CODLINIECOMANDA", N(Li(link, "CODLINIECOMANDA")));
        Lp(cl, "CANT", D(cant));
        cl->Post();
        // Turned on once a linked line is met, so an order without links is posted with it off.
        // RestaureazaComutatoareComanda turns it off again.
        SetCommitOnServer("PKG_COMANDA.Set_PrelRezAut", true);
    }
}

void TFrmIesiri::FinalizeazaComanda(TGenerareComenzi &g)
{
    TDataSet *c = g.TmpComanda;
    c->Edit();
    // The total is known only after the last line has been added, so the header is reopened here;
    // it is rounded to six decimals.
    Pune(c, 10, D(QlvRound(ValoareCmdInt, 6)));
    c->Post();
    g.DoPostRecord();
    // Read after the post: the header went in with -1, and RecID now gives the key the later steps
    // look for.
    CodCmdInt = g.RecID;
    // The server was told not to commit, so the order becomes permanent here. The switches are put
    // back by the caller afterwards.
    if (Conexiune()->InTransaction())
        Conexiune()->Commit();
}

// Ties the sale's deliveries to the stock received through the hand-over note CodIntr. A first
// pass pairs received lines with working rows in memory; a second writes the pairs to the
// database. PMP changes meaning on the way: produced quantity, then customer order line, then 0.
void TFrmIesiri::UpdateLivr1Prod(int64_t CodIntr)
{
    TDataSet *h = Antet();
    const int64_t codIes = h->Fields(fIESIRI_Codies)->AsLargeInt();
    const int32_t tip = TipDoc();
    // Gives the stock positions of the note with price, accounting type and serial. The outer
    // joins keep positions without a serial or a customer order, and COALESCE turns those missing
    // keys into 0.
    std::unique_ptr<TMemTable> q = Deschide(
        "SELECT I1.CODOBIECT, NS.CODNIRSTOC, NS.CANTNIR AS CANT, NIR.GEST, NS.CODIOART, I1.CODCMDINT1, "
        "COALESCE(L.CODLINIECOMANDA, 0) AS CODCOMANDA1, NS.PRET, COALESCE(S.CODNIRSER, 0) AS CODNIRSER "
        "FROM <OWNER>.INTRARI I JOIN <OWNER>.INTRARI1 I1 ON I1.CODINTR = I.CODINTR "
        "JOIN <OWNER>.NIR NIR ON NIR.CODINTR = I.CODINTR "
        "JOIN <OWNER>.NIRSTOC NS ON NS.CODNIR = NIR.CODNIR AND NS.CODINTR1 = I1.CODINTR1 "
        "LEFT JOIN <OWNER>.NIRSER S ON S.CODNIRSTOC = NS.CODNIRSTOC "
        "LEFT JOIN <OWNER>.CMDLINK L ON L.CODCOMANDA1 = I1.CODCMDINT1 WHERE I.CODINTR = " +
        IntToStr(CodIntr) + " ORDER BY I1.INDEXLOCAL, NS.CODNIRSTOC");
    TDataSet *w = ManLivrNP1;
    // Lifts the section filter set by GenereazaProductie; the comparison on GEST below keeps the
    // rows of other warehouses out.
    w->SetFiltered(false);
    // which working rows a received line matched; the others keep no stock position
    std::vector<int64_t> potrivite;
    for (q->First(); !q->Eof(); q->Next())
    {
        for (w->First(); !w->Eof(); w->Next())
        {
            if (Li(w, "CODOBIECT") != Li(q.get(), "CODOBIECT") || Li(w, "GEST") != Li(q.get(), "GEST"))
                continue;
            // Quantities are compared with a small tolerance because they are products of
            // floating-point numbers. A row is used once: with two rows of 5 of the same product,
            // the first receipt takes the first row and the second receipt the other.
            if (std::fabs(Lf(w, "PMP") - Lf(q.get(), "CANT")) > 1e-9 ||
                std::find(potrivite.begin(), potrivite.end(), Li(w, "CODLIVR1")) != potrivite.end())
                continue;
            w->Edit();
            // The quantity in PMP has done its work, so the field now carries the customer order
            // line needed to delete the reservation in the second pass.
            w->FieldByName("PMP")->SetAsFloat(Lf(q.get(), "CODCOMANDA1"));
            w->FieldByName("CODNIRSTOC")->SetAsFloat(Lf(q.get(), "CODNIRSTOC"));
            w->FieldByName("CODNIRSER")->SetAsFloat(Lf(q.get(), "CODNIRSER"));
            w->FieldByName("CODIOART")->SetAsFloat(Lf(q.get(), "CODIOART"));
            // PUMAXIMAL is borrowed to carry the received price to the second pass, where it may
            // become the sale line's price.
            w->FieldByName("PUMAXIMAL")->SetAsFloat(Lf(q.get(), "PRET"));
            w->Post();
            potrivite.push_back(Li(w, "CODLIVR1"));
            // One received line serves one delivery row, so the search stops at the first match.
            break;
        }
        Executa(" UPDATE COMANDA1 SET CODMIFIX = NULL WHERE CODCOMANDA1 = " +
                IntToStr(Li(q.get(), "CODCMDINT1")));
    }
    for (w->First(); !w->Eof(); w->Next())
    {
        const int64_t livr1 = Li(w, "CODLIVR1");
        // Rows without a received line keep their delivery as it is in the database.
        if (std::find(potrivite.begin(), potrivite.end(), livr1) == potrivite.end())
            continue;
        const String stoc = IntToStr(Li(w, "CODNIRSTOC"));
        const int64_t ser = Li(w, "CODNIRSER");
        // CANT is written in converted units, the units in which the stock was received; a missing
        // serial is stored as NULL and not as 0.
        Executa(" UPDATE LIVR1 SET CODNIRSTOC = " + stoc + ", CODNIRSER = " + (ser > 0 ? IntToStr(ser) : String("NULL")) +
                ", CANT = " + CantSql(Lf(w, "CANT")) + " WHERE CODLIVR1 = " + IntToStr(livr1));
        // The sale delivers the whole produced quantity, so nothing remains on the position or its
        // serials.
        Executa(" UPDATE NIRSTOC SET REST = 0 WHERE CODNIRSTOC = " + stoc);
        Executa(" UPDATE NIRSER SET REST = 0 WHERE CODNIRSTOC = " + stoc);
        Executa(" DELETE FROM LIVRVAL WHERE CODLIVR1 = " + IntToStr(livr1));
        // The goods reserved for the customer order line have now been delivered to it, so the
        // reservation is removed. PMP holds that line's key at this point.
        Executa(" DELETE FROM REZERVATS WHERE CODNIRSTOC = " + stoc + " AND CODCOMANDA1 = " + IntToStr(Li(w, "PMP")));
        // For this document type the sale price follows the price at which the goods were
        // received, and the document's value is recomputed further down for the same reason.
        if (tip == 14)
            Executa(" UPDATE IESIRI1 SET PU = " + CantSql(Lf(w, "PUMAXIMAL")) + " WHERE CODIES1 = " +
                    IntToStr(Li(w, "CODIES1")));
        w->Edit();
        w->FieldByName("PMP")->SetAsFloat(0);
        w->Post();
    }
    Executa("begin <perform> pkg_iesiri.setjurnaldirty(" + IntToStr(codIes) + "," + IntToStr(tip) + "); end;");
    // Since PU may have changed, the value is summed again from the lines: 2 at 10 and 3 at 5 give
    // 35. This block carries its own commit; the other branch sends one separately.
    if (tip == 14)
        Executa("begin update iesiri i set valdoc = (select sum(i1.cant*i1.pu) from iesiri1 i1 where i1.codies = "
                "i.codies) where i.codies = " +
                IntToStr(codIes) + "; commit; end;");
    else
        Executa("COMMIT");
}

// ---- transfer through an intermediate account ----

void TFrmIesiri::TransferContIntermedClick(TObject *Sender)
{
    TDataSet *h = Antet();
    if (!LunaDeschisa(h))
        return;
    auto copie = std::make_unique<TMemTable>(nullptr);
    // As in the production run, this frees the books before their shared table and clears the
    // pointer to copie while copie still exists.
    struct TFinal
    {
        TFrmIesiri *f;
        ~TFinal()
        {
            for (TCarnetDoc **c : {&f->CarnetTransf, &f->CarnetLivrari, &f->CarnetReceptii})
            {
                delete *c;
                *c = nullptr;
            }
            delete f->TmpCarneteCI;
            f->TmpCarneteCI = nullptr;
            f->ManLivrT1 = nullptr;
        }
    } final{this};
    const bool manual = Sender != nullptr;
    // The three books share one row, each with its own columns: 0 to 2 for the transfer, 3 and 4
    // for the delivery, 5 and 6 for the receipts. The constructors below repeat these positions,
    // with -1 where there is no series.
    TmpCarneteCI = TabelCarnete({{"CarnetDoc", ftInteger},
                                 {"NrDoc", ftFMTBcd},
                                 {"SeriaDoc", ftString},
                                 {"CarnetLivr", ftInteger},
                                 {"NrLivr", ftFMTBcd},
                                 {"CarnetNir", ftInteger},
                                 {"NrNir", ftFMTBcd}})
                       .release();
    TMemTable *t = TmpCarneteCI;
    CarnetTransf = new TCarnetDoc(12, t, 0, 1, 2, -1, true, false, false);
    CarnetLivrari = new TCarnetDoc(40, t, 3, 4, -1, -1, true, false, false);
    CarnetReceptii = new TCarnetDoc(41, t, 5, 6, -1, -1, true, false, false);
    t->Edit();
    // The books are chosen here, and the numbers are taken in GenereazaTransfer as its documents
    // are created.
    for (TCarnetDoc *c : {CarnetTransf, CarnetLivrari, CarnetReceptii})
    {
        c->SkipLockNrOnChooseCarnet = true;
        c->SetCarnetDoc();
    }
    if (t->State() == dsEdit)
        t->Post();
    CulegeLiniiContIntermed(copie.get(), false);
    ManLivrT1 = copie.get();
    if (copie->IsEmpty())
    {
        Info("Nu exista articole cu schimbare de tip contabil");
        return;
    }
    if (!GestDestValida())
        return;
    GenereazaTransfer(manual);
    Modul()->IesTable->NetRefresh();
}

// Refuses just a known destination from another sub-unit. One that is unset or unknown passes,
// because GenereazaTransfer then receives the goods in each line's own warehouse.
bool TFrmIesiri::GestDestValida()
{
    const int64_t g = Constanta("GestAutoNT");
    int64_t sub = 0;
    if (g > 0 && GestCunoscuta(g, &sub) && sub != g_SubunitateDoc)
    {
        Info("Nu poti transfera intr-o gestiune destinatie care nu apartine subunitatii curente.##Vezi constanta "
             "\"Gestiune implicita sursa la transfer cont intermediar\"");
        return false;
    }
    return true;
}

// Works out the unit price at which goods enter accounting type Tip, using the sale line CodIes1.
// P is the fallback when that line is missing, and PA is the answer for a type without DifPret.
double TFrmIesiri::GetPretContIntermed(int64_t Tip, int64_t CodIes1, double P, double PA)
{
    TDataSet *lin = Modul()->Iesiri1->Clone();
    lin->SetFiltered(false);
    if (!lin->Locate("CODIES1", Variant(static_cast<long long>(CodIes1))))
        return P;
    const double pu = Lf(lin, "PU");
    TDataSet *io = KConst ? KConst->GetNIOArtLuna() : nullptr;
    if (!io || !io->Locate("CODIOART", Variant(static_cast<long long>(Tip))))
        return pu;
    if (io->FieldByName("DifPret")->AsInteger() != 1)
        return PA;
    // The sale price is taken without adding TVA when the type does not carry it or the document
    // is of type 16.
    if (io->FieldByName("AreTVANeex")->AsInteger() != 1 || TipDoc() == 16)
        return pu;
    const double cant = Lf(lin, "CANT");
    // The line's TVA is spread over its quantity: price 100, TVA 95 and quantity 5 give 100 + 19 =
    // 119. A zero quantity returns the plain price and avoids the division.
    return cant == 0 ? pu : QlvRound(pu + Lf(lin, "TVA") / cant, 7);
}

// Builds the whole transfer in the generator's memory tables first, and only then opens a
// transaction that releases the sale's stock, posts the transfer and commits. The sale is pointed
// at the new receipts after that, by UpdateLivr1Transf.
void TFrmIesiri::GenereazaTransfer(bool Manual)
{
    TIesiriDB *m = Modul();
    TDataSet *h = Antet();
    TDataSet *w = ManLivrT1, *nr = TmpCarneteCI;
    const int64_t implicit = h->Fields(fIESIRI_Codioartintermed)->AsLargeInt();
    const TDateTime data = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    const TAnLuna lu = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    int64_t gestAuto = Constanta("GestAutoNT");
    // An unknown destination counts as none, and each line is then received back in the warehouse
    // it came from.
    if (!GestCunoscuta(gestAuto))
        gestAuto = 0;
    TGenerareMiscariInterne g(12, 0, Conexiune(), nullptr);
    ShowClock(nullptr, nullptr, nullptr, "", nullptr);
    // Takes the clock down on every exit, including a rethrown error.
    struct TCeas
    {
        ~TCeas() { HideClock(); }
    } ceas;
    // header
    TDataSet *t = g.TMP_TRANSF;
    t->Append();
    Executa("BEGIN <PERFORM> PKG_MISCARI_INTERNE.SETNRDOC_I(0, " + IntToStr(nr->FieldByName("CarnetDoc")->AsLargeInt()) +
            "); END;");
    NumarDinCarnet(CarnetTransf, nr);
    if (t->State() != dsInsert && t->State() != dsEdit)
        t->Edit();
    Pune(t, 0, N(-1));
    Pune(t, 1, N(12));
    Pune(t, 2, N(0));
    Pune(t, 4, N(1));
    Pune(t, 5, Variant(String("NT")));
    Pune(t, 6, N(nr->FieldByName("CarnetDoc")->AsLargeInt()));
    Pune(t, 7, Variant(FloatToStr(nr->FieldByName("NrDoc")->AsFloat())));
    t->Fields(8)->SetAsDateTime(data);
    // Year and month come from the working month in g_AnLuna, whereas the date is that of the
    // sale.
    Pune(t, 13, N(lu.An));
    Pune(t, 14, N(lu.Luna));
    Pune(t, 19, N(GetSubunitateDoc(h->Fields(fIESIRI_Subunitatea)->AsLargeInt(), false)));
    Pune(t, 22, N(0));
    Pune(t, 24, N(g_UserID()));
    Pune(t, 31, Variant(nr->FieldByName("SeriaDoc")->AsString()));
    Lp(t, "CODGESTTR", N(0));
    // The note refers back to the sale: document number 123 gives "F 123".
    Lp(t, "OBS", Variant("F " + h->Fields(fIESIRI_Nrdoc)->AsString()));
    t->Post();

    // lines: the transfer line, its delivery out of the sale's own position and its receipt in the destination
    TDataSet *tl = g.TMP_TRANSF1, *lv = g.TMP_LIVR, *lt = g.TMP_LIVRTOT, *l1 = g.TMP_LIVR1, *nir = g.TMP_NIR,
             *ns = g.TMP_NIRSTOC, *ser = g.TMP_NIRSER;
    int32_t index = 0;
    // What the sale holds for one delivery line: the line, its stock position, its serial if there
    // is one, and the quantity to give back before the transfer is posted.
    struct TZero
    {
        int64_t Livr1, Stoc, Ser;
        double Cant;
    };
    std::vector<TZero> zero;
    for (w->First(); !w->Eof(); w->Next())
    {
        // Both stay 0 when the object is not found, so the line is then transferred without TVA.
        int64_t codTva = 0;
        double procent = 0;
        if (KConst && KConst->SetInfoObiectLuna(Li(w, "CODOBIECT")))
        {
            TDataSet *o = KConst->GetNArtObjLuna();
            codTva = Li(o, "CODTVA");
            procent = Lf(o, "PROCENT");
        }
        // This key joins the transfer line to its delivery rows and to its receipt row; the price
        // calculation after the loop matches on it.
        const int64_t linie = g.IdNou(tl);
        const double cant = Lf(w, "CANT"), pretInreg = Lf(w, "PRETINREG");
        tl->Append();
        Pune(tl, 0, N(linie));
        Pune(tl, 1, N(0));
        Pune(tl, 2, N(++index));
        Pune(tl, 3, Variant(String("=")));
        Pune(tl, 5, N(Li(w, "CODOBIECT")));
        // A provisional price, replaced after the loop by the one the receipt rows give.
        Pune(tl, 6, D(pretInreg));
        Pune(tl, 7, D(cant));
        Pune(tl, 8, D(0));
        Lp(tl, "GEST", N(Li(w, "GEST")));
        Pune(tl, 32, D(Lf(w, "PARITATE") == 0 ? 1 : Lf(w, "PARITATE")));
        Pune(tl, 33, D(procent));
        Pune(tl, 37, N(codTva));
        tl->Post();
        // One delivery header serves the entire transfer. It is created with the first line, under
        // key -1, which is the value the delivery rows below refer to.
        if (lv->IsEmpty())
        {
            NumarDinCarnet(CarnetLivrari, nr);
            lv->Append();
            Pune(lv, 0, N(-1));
            Pune(lv, 2, N(0));
            Pune(lv, 4, N(nr->FieldByName("CarnetLivr")->AsLargeInt()));
            Pune(lv, 5, D(nr->FieldByName("NrLivr")->AsFloat()));
            lv->Fields(6)->SetAsDateTime(data);
            Pune(lv, 8, N(12));
            Pune(lv, 9, N(0));
            Pune(lv, 10, N(0));
            Pune(lv, 11, N(1));
            lv->Post();
        }
        const int64_t tot = g.IdNou(lt);
        lt->Append();
        Pune(lt, 0, N(tot));
        Pune(lt, 1, N(-1));
        Pune(lt, 2, N(linie));
        Pune(lt, 3, N(Li(w, "CODOBIECT")));
        for (const char *c : {"CODIOART", "PRETACHIZ", "PROCTVA", "DIFPRET", "ARETVANEEX"})
            Lp(lt, c, w->FieldByName(c)->Value());
        Lp(lt, "PRETINREG", D(pretInreg));
        Lp(lt, "CANT", D(cant));
        Lp(lt, "GEST", N(Li(w, "GEST")));
        lt->Post();
        const int64_t livr1 = g.IdNou(l1);
        l1->Append();
        Pune(l1, 0, N(livr1));
        Pune(l1, 1, N(-1));
        Pune(l1, 2, N(linie));
        for (const char *c : {"CODNIRSTOC", "CANT", "CANTUM1", "D1", "D2", "D3", "PARITATE", "CODIOART", "CODNIRSER",
                              "CODOBIECT", "FURN", "PRETACHIZ", "PRETINREG", "DATAACHIZ", "TIPSERIE", "CODSERIE",
                              "ARETVANEEX", "ADAOS", "TVANEEX", "PROCTVA", "DIFPRET", "TG"})
            if (!w->FieldByName(c)->IsNull())
                Lp(l1, c, w->FieldByName(c)->Value());
        Lp(l1, "GEST", N(Li(w, "GEST")));
        Lp(l1, "CODLIVRTOT", N(tot));
        // Remembers which delivery line of the sale this row stands for. UpdateLivr1Transf finds
        // its way back through this column.
        Lp(l1, "CODLIVR1PARINTE", N(Li(w, "CODLIVR1")));
        l1->Post();

        // one receipt per destination warehouse, in order of first use
        CodGestDest = gestAuto > 0 ? gestAuto : Li(w, "GEST");
        int64_t codNir = 0;
        for (nir->First(); !nir->Eof(); nir->Next())
            if (Li(nir, "GEST") == CodGestDest)
            {
                codNir = nir->Fields(0)->AsLargeInt();
                break;
            }
        if (codNir == 0)
        {
            // A number is drawn from the book only when a new receipt is needed: five lines for
            // two warehouses use two numbers.
            NumarDinCarnet(CarnetReceptii, nr);
            codNir = g.IdNou(nir);
            nir->Append();
            Pune(nir, 0, N(codNir));
            Pune(nir, 4, N(nr->FieldByName("CarnetNir")->AsLargeInt()));
            Pune(nir, 5, D(nr->FieldByName("NrNir")->AsFloat()));
            nir->Fields(6)->SetAsDateTime(data);
            Pune(nir, 7, N(CodGestDest));
            Pune(nir, 9, N(12));
            Pune(nir, 10, N(1));
            Pune(nir, 11, N(0));
            Pune(nir, 12, N(0));
            nir->Post();
        }
        CodIoArtDest = Li(w, "CONTINTERMED");
        if (CodIoArtDest == 0)
            CodIoArtDest = implicit;
        const double pa = Lf(w, "PRETACHIZ");
        // The receipt price depends on the destination type. An unknown type keeps the registered
        // price, a known one takes the purchase price, and one with both DifPret and AreTVANeex
        // takes the price from GetPretContIntermed.
        double pret = pretInreg, adaos = 0, fractie = 0;
        int32_t difPret = 0, cuTva = 0;
        TDataSet *io = KConst ? KConst->GetNIOArtLuna() : nullptr;
        if (io && io->Locate("CODIOART", Variant(static_cast<long long>(CodIoArtDest))))
        {
            pret = pa;
            if (io->FieldByName("DifPret")->AsInteger() == 1)
            {
                difPret = 1;
                if (io->FieldByName("AreTVANeex")->AsInteger() == 1)
                {
                    cuTva = 1;
                    pret = GetPretContIntermed(Li(w, "CONTINTERMED"), Li(w, "CODIES1"), pretInreg, pa);
                    // TVA is kept as a fraction and the markup as a difference: with purchase
                    // price 80, a receipt price of 119 and a rate of 19, fractie is 0.19 and adaos
                    // is 39.
                    fractie = procent / 100;
                    adaos = pret - pa;
                }
            }
        }
        const int64_t poz = g.IdNou(ns);
        const int64_t tipSerie = Li(w, "TIPSERIE");
        ns->Append();
        Pune(ns, 0, N(poz));
        Pune(ns, 1, N(codNir));
        Pune(ns, 3, N(linie));
        Lp(ns, "CODNIRSTOCPARINTE", N(Li(w, "CODNIRSTOC")));
        // The receipt points at the transfer's own delivery row, and the query in
        // UpdateLivr1Transf joins on this to find the new stock position.
        Lp(ns, "CODLIVR1", N(livr1));
        for (const char *c : {"CANTUM1", "D1", "D2", "D3", "DATAACHIZ", "FURN", "TG", "TIPSERIE", "PARITATE"})
            if (!w->FieldByName(c)->IsNull())
                Lp(ns, c, w->FieldByName(c)->Value());
        Lp(ns, "CANTNIR", D(Lf(w, "CANT")));
        // The received quantity is fully available until UpdateLivr1Transf gives it to the sale
        // and sets REST to 0.
        Lp(ns, "REST", D(Lf(w, "CANT")));
        Lp(ns, "CODOBIECT", N(Li(w, "CODOBIECT")));
        Lp(ns, "CODIOART", N(CodIoArtDest));
        Lp(ns, "TIPDOCACHIZ", N(12));
        Lp(ns, "CODTVA", N(codTva));
        Lp(ns, "PROCTVA", D(procent));
        Lp(ns, "PRET", D(pret));
        Lp(ns, "PRETACHIZ", D(pa));
        Lp(ns, "ADAOS", D(adaos));
        Lp(ns, "TVA", D(fractie));
        Lp(ns, "DIFPRET", N(difPret));
        Lp(ns, "ARETVANEEX", N(cuTva));
        ns->Post();
        if (tipSerie != 0)
        {
            ser->Append();
            Pune(ser, 0, N(g.IdNou(ser)));
            Pune(ser, 1, N(poz));
            if (!w->FieldByName("CODSERIE")->IsNull())
                Lp(ser, "CODSERIE", w->FieldByName("CODSERIE")->Value());
            // With TIPSERIE 1 the serial row stands for a single piece; otherwise it takes the
            // line's full quantity.
            Lp(ser, "CANTNIR", D(tipSerie == 1 ? 1 : Lf(w, "CANT")));
            Lp(ser, "PARITATE", D(Lf(w, "PARITATE")));
            Lp(ser, "CANTUM1", D(Lf(w, "CANTUM1")));
            if (!w->FieldByName("TG")->IsNull())
                Lp(ser, "TG", w->FieldByName("TG")->Value());
            ser->Post();
        }
        zero.push_back({Li(w, "CODLIVR1"), Li(w, "CODNIRSTOC"), Li(w, "CODNIRSER"), Lf(w, "CANT")});
    }
    // the transfer line's price: what its receipt lines cost, weighted by quantity
    double valoare = 0;
    for (tl->First(); !tl->Eof(); tl->Next())
    {
        const double cant = tl->Fields(7)->AsFloat();
        // The test protects the division below. A receipt of 4 at 119 gives v = 476, a line price
        // of 119 and 476 added to the document's value.
        if (cant != 0)
        {
            double v = 0;
            for (ns->First(); !ns->Eof(); ns->Next())
                if (ns->Fields(3)->AsLargeInt() == tl->Fields(0)->AsLargeInt())
                    v += Lf(ns, "CANTNIR") * Lf(ns, "PRET");
            tl->Edit();
            tl->Fields(6)->SetAsFloat(v / cant);
            tl->Post();
        }
        valoare += cant * tl->Fields(6)->AsFloat();
    }
    t->Edit();
    Pune(t, 11, D(QlvRound(valoare, 2)));
    t->Post();
    if (t->Fields(4)->AsInteger() == 0 || t->Fields(22)->AsInteger() == 1)
        for (TDataSet *d : {l1, ser, ns})
            while (!d->IsEmpty())
            {
                d->First();
                d->Delete();
            }
    // the sale stops holding the stock the transfer takes in the transfer's own transaction: a refused post
    // leaves the sale's quantities as they were
    TQlvSQLConnection *c = Conexiune();
    bool ok = false;
    c->StartTransaction();
    try
    {
        for (const TZero &z : zero)
        {
            // The sale line drops to 0 and its quantity returns to the position: a REST of 0 with
            // 5 sold becomes 5, which the transfer can then deliver. UpdateLivr1Transf puts the
            // sale's quantity back.
            Executa(" UPDATE LIVR1 SET CANT = 0 WHERE CODLIVR1 = " + IntToStr(z.Livr1));
            Executa(" UPDATE NIRSTOC SET REST = COALESCE(REST, 0) + " + CantSql(z.Cant) + " WHERE CODNIRSTOC = " +
                    IntToStr(z.Stoc));
            if (z.Ser > 0)
                Executa(" UPDATE NIRSER SET REST = COALESCE(REST, 0) + " + CantSql(z.Cant) + " WHERE CODNIRSER = " +
                        IntToStr(z.Ser));
        }
        // Posted after the stock has been given back and in the same transaction; a false result
        // leads to the rollback below.
        ok = g.DoPostRecord();
    }
    catch (...)
    {
        // The transaction is undone before the stock locks are released, and the error then
        // travels on to the caller.
        if (c->InTransaction())
            c->Rollback();
        ReleaseAllStocLock(c);
        throw;
    }
    if (ok)
    {
        // The transfer is made permanent before it is opened or its rows are read back.
        c->Commit();
        const int64_t autoNT = Constanta("AutoNTContInt");
        // A manual run opens the new transfer for the user; an automatic one does so when the
        // constant is 2, 4 or 6.
        if (Manual || autoNT == 2 || autoNT == 4 || autoNT == 6)
            DeschideEditForm(this, g.RecID, 12, false, false, false, 0, {}, 0, false);
        UpdateLivr1Transf(g.RecID);
        m->ExistaIntermed = false;
    }
    else
    {
        if (c->InTransaction())
            c->Rollback();
        MultiLangMsgDlg("Eroare la salvare transfer", "", mtError, taCenter, {mbOK}, mbOK, 0);
    }
    ReleaseAllStocLock(c);
}

// Points the sale's delivery lines at the stock received by transfer CodTr and restores their
// quantities, which GenereazaTransfer had set to 0 in the database.
void TFrmIesiri::UpdateLivr1Transf(int64_t CodTr)
{
    TDataSet *h = Antet();
    // Each row pairs a delivery line of the sale, in CODLIVR1PARINTE, with the position and serial
    // created for it; GEST is the warehouse of the position the goods left.
    std::unique_ptr<TMemTable> q = Deschide(
        "SELECT L1.CODNIRSTOC, L1.CODNIRSER, NS.CODNIRSTOC AS NEWCODNIRSTOC, COALESCE(S.CODNIRSER, 0) AS "
        "NEWCODNIRSER, OLD_N.GEST, L1.CODLIVR1PARINTE FROM <OWNER>.LIVR L JOIN <OWNER>.LIVR1 L1 ON L1.CODLIVR = "
        "L.CODLIVR JOIN <OWNER>.NIRSTOC NS ON NS.CODLIVR1 = L1.CODLIVR1 "
        "LEFT JOIN <OWNER>.NIRSER S ON S.CODNIRSTOC = NS.CODNIRSTOC "
        "LEFT JOIN <OWNER>.NIRSTOC OLD_S ON OLD_S.CODNIRSTOC = L1.CODNIRSTOC "
        "LEFT JOIN <OWNER>.NIR OLD_N ON OLD_N.CODNIR = OLD_S.CODNIR WHERE L.CODTRANSF = " +
        IntToStr(CodTr));
    TDataSet *w = ManLivrT1;
    for (w->First(); !w->Eof(); w->Next())
    {
        // The quantity comes from the working copy, because the stored one is 0 by now. It is
        // converted by PARITATE, with 0 treated as 1: 2 at 12 gives 24.
        const String cant = CantSql(Lf(w, "CANT") * (Lf(w, "PARITATE") == 0 ? 1 : Lf(w, "PARITATE")));
        if (!q->Locate("CODLIVR1PARINTE", Variant(static_cast<long long>(Li(w, "CODLIVR1")))))
            continue;
        const int64_t ser = Li(q.get(), "NEWCODNIRSER");
        const String stoc = IntToStr(Li(q.get(), "NEWCODNIRSTOC"));
        // CODGESTORIG keeps the warehouse the goods came from, which the new position no longer
        // tells when the destination is a different one.
        Executa(" UPDATE LIVR1 SET CODNIRSTOC = " + stoc + ", CODNIRSER = " + (ser > 0 ? IntToStr(ser) : String("NULL")) +
                ", CODGESTORIG = " + IntToStr(Li(q.get(), "GEST")) + ", CANT = " + cant +
                " WHERE CODLIVR1 = " + IntToStr(Li(w, "CODLIVR1")));
        // The sale takes the whole receipt, so nothing is left on the new position or its serial.
        Executa(" UPDATE NIRSTOC SET REST = 0 WHERE CODNIRSTOC = " + stoc);
        if (ser > 0)
            Executa(" UPDATE NIRSER  SET REST = 0 WHERE CODNIRSER =  " + IntToStr(ser));
    }
    Executa(" UPDATE jurnal1 set dirty = 1 where coddoc = " + IntToStr(h->Fields(fIESIRI_Codies)->AsLargeInt()) +
            " and TipDoc = " + IntToStr(TipDoc()));
    Executa("COMMIT");
}

void TFrmIesiri::CreeazaComenziContIntermed()
{
    // The menu item's sender is passed on, and it is what makes TransferContIntermedClick treat
    // the run as manual. A form without this menu item is left unchanged.
    if (TMenuItem *i = Meniu("TransferContIntermed"))
        i->OnClick = [this](TObject *s) { TransferContIntermedClick(s); };
}
