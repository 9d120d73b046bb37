// The supplier-order generator covering its need from what exists, offscreen over the sandbox: free stock of the
// wanted warehouses spread over the need sources, reservations on open supplier-order lines (two sessions at once
// included), need documents saved through their server package and read back by a new session, need-line editing,
// stock-level rows, filters and saved lists, title-button commands, articles by hand and from a spreadsheet.
#include "production/data/StocLinkInvFrm.h"
#include "sales/supply/GenCmdF.h"
#include "sales/supply/CRestCmd.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/CarneteDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "lists/ListUtils.h"
#include "platform/db/Fields.h"
#include "tests/support/Drepturi.h"
#include "platform/db/MemTable.h"
#include "framework/controls/QlvListDlg.h"
#include "lists/ListaExport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

// Opens the generator window over sandbox rows, fills its need tables directly, calls the handler
// a click would run, then compares the window's tables with worked-out figures and, where the
// server is involved, with the database. A need line in TArt has its sources in TCom, joined by
// CodTArt, and most checks follow a quantity moving between the two. Dialogs are replaced by hooks
// that record messages, answer questions and choose lookup rows. The window must be opened before
// a helper writes to it, because the helpers work through the member w. Data that must be
// committed is read through a second connection.
FORMS_TEST_ENVIRONMENT;

namespace
{
using gencmdf::Cod;
using gencmdf::Nr;

// Holds one current window and the record of its dialogs. Messages and questions pile up over the
// whole test, across windows too, so a test clears them before it checks a later step.
class Necesar : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        InstallQlvMultiLangDlgHooks();
        // a program folder of this test: its settings files are not another test's
        programVechi = ProgramFolder();
        // The old folder is already stored at this point, so TearDown can restore it even when
        // this assertion ends the setup.
        ASSERT_TRUE(program.isValid());
        platform::SetProgramFolder(program.path() + "/");
        // The full set of rights; tests about a missing right grant a smaller set later, after the
        // window is open.
        Drepturi({"GENCMDFURNOPT1", "GENCMDFURNOPT2", "GENCMDFURNOPT3", "GENCMDFURNOPT4", "GENCMDFURNOPT5",
                  "GENCMDFURNOPT6", "GENCMDFURNOPT7", "GENCFNECESAR"});
        oldSub = g_SubunitateDoc;
        // The connection, the program's global and the server session each hold the subunit, and
        // all three are set to 2 so that rows written here and rows the window looks for belong
        // together.
        a->VS.g_Subunitate = 2;
        g_SubunitateDoc = 2;
        Exec("SELECT pkg_globals_setsubunitate(2)");
        // January 2024 is the month the stock and order dates are chosen around: a receipt of 5
        // January counts, one of 1 February comes too late.
        platform::SetClockOverride(true, EncodeDate(2024, 1, 17));
        Exec("DELETE FROM constval WHERE codconstluna IN (SELECT l.codconstluna FROM constluna l JOIN const1 c ON "
             "c.codconst1 = l.codconst1 WHERE upper(c.simbol) IN ('POSTRETINFOSOC', 'POSTRETINFOSOCUSR'))");
        // two warehouses of the shop the user works with: 86901 wanted, 86902 not
        Exec("INSERT INTO ngest (codgest, den_gest, codsubunit, tip) VALUES (86901, 'Magazie dorita', 2, 0), (86902, "
             "'Magazie nedorita', 2, 1)");
        Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (86901), (86902)");
    }
    void TearDown() override
    {
        // The window is destroyed first, while the rights, the clock, the subunit and the program
        // folder it was opened with are still in force.
        w.reset();
        CloseDrepturiUser();
        platform::SetClockOverride(false);
        g_SubunitateDoc = oldSub;
        platform::SetProgramFolder(programVechi);
        DocTests::TearDown();
    }
    QTemporaryDir program;
    String programVechi;
    void Drepturi(const std::set<String> &Are) { AcordaDrepturi(Are); }
    // Ties a window's dialogs to this fixture. The hooks capture the fixture by pointer, so a
    // window linked here must be destroyed before the fixture is.
    void Leaga(TGenComFurn *x)
    {
        x->Mesaj = [this](const String &m, TMsgDlgType) { mesaje.push_back(m); };
        // Answers are taken from the front of the queue, and an empty queue means yes. With
        // {false} queued, the first question gets No and the next one Yes.
        x->Intreaba = [this](const String &m)
        {
            intrebari.push_back(m);
            if (raspunsuri.empty())
                return true;
            const bool r = raspunsuri.front();
            raspunsuri.pop_front();
            return r;
        };
        // The member is looked up at the moment of the call, so a test may set alege after the
        // window is open. Without it the lookup reports false, as if the user had chosen nothing.
        x->Cauta = [this](TDataSet *v, TControl *, int64_t) { return alege ? alege(v) : false; };
    }
    // Replaces the current window by a fresh one. The explicit reset destroys the old window
    // before the new one is built; a plain assignment would have both alive for a moment. The
    // returned pointer stays owned by w.
    TGenComFurn *Fereastra()
    {
        w.reset();
        w = std::make_unique<TGenComFurn>(nullptr);
        Leaga(w.get());
        w->Show();
        h.ProcessMessages();
        return w.get();
    }
    // Writes one field of the window's settings row and posts it, so that the change handlers run.
    // The row is left in edit state, which is why Edit is called first only when the row is in
    // browse state.
    void SeteazaManevra(const char *Camp, const Variant &v)
    {
        TDataSet *m = w->TManevra.get();
        if (m->State() == dsBrowse)
            m->Edit();
        m->FieldByName(Camp)->SetValue(v);
        m->Post();
        m->Edit();
    }
    // A need line and its sources (order line, need), as the centralisation leaves them.
    void LinieNecesar(int32_t CodU, int64_t Obiect, std::initializer_list<std::pair<int64_t, double>> Surse)
    {
        // The line's need is the sum of its sources, so 5, 8 and 4 give 17. An empty list gives a
        // line of need 0 without sources, which some tests want.
        double total = 0;
        for (const auto &s : Surse)
            total += s.second;
        TDataSet *t = w->TArt.get();
        t->Append();
        t->FieldByName("CodU")->SetAsInteger(CodU);
        t->FieldByName("CodObiect")->SetAsLargeInt(Obiect);
        t->FieldByName("DENOBIECT")->SetAsString("Articol " + IntToStr(CodU));
        t->FieldByName("Necesar")->SetAsFloat(total);
        t->FieldByName("Acceptat")->SetAsFloat(total);
        t->FieldByName("Paritate")->SetAsFloat(1);
        t->FieldByName("Subunitatea")->SetAsInteger(2);
        t->Post();
        TDataSet *c = w->TCom.get();
        // Held while the sources are written, because the line already has its totals and the
        // field handlers must not work them out again from half-filled sources.
        w->ksSkipDataChange = true;
        // Restarts at 1 for each need line, so a source is identified by CodTArt and CodCom
        // together, not by CodCom alone.
        int64_t com = 0;
        for (const auto &[linie, nec] : Surse)
        {
            c->Append();
            c->FieldByName("CodTArt")->SetAsInteger(CodU);
            c->FieldByName("CodCom")->SetAsLargeInt(++com);
            c->FieldByName("CodComanda1")->SetAsLargeInt(linie);
            c->FieldByName("Necesar")->SetAsFloat(nec);
            c->FieldByName("Acceptat")->SetAsFloat(nec);
            c->Post();
        }
        w->ksSkipDataChange = false;
    }
    // The sources of a need line in their order: field values.
    std::vector<double> Surse(int32_t CodU, const char *Camp)
    {
        std::vector<double> r;
        // A clone has its own cursor, range and filter, so reading does not move the window's
        // current source. The range is dropped because TCom is normally narrowed to the current
        // need line.
        TMemTable c(nullptr);
        c.CloneCursor(*w->TCom, true, false);
        c.CancelRange();
        c.SetFiltered(false);
        // The index fixes the order of the returned values, which the tests compare position by
        // position.
        c.SetIndexName("Primar");
        for (c.First(); !c.Eof(); c.Next())
            if (Cod(&c, "CodTArt") == CodU)
                r.push_back(Nr(&c, Camp));
        return r;
    }
    // Returns the field of one need line, or -1 when no such line exists. A test may take a
    // negative result as proof of deletion only for a field that cannot be negative itself.
    double Linie(int32_t CodU, const char *Camp)
    {
        TMemTable c(nullptr);
        c.CloneCursor(*w->TArt, true, false);
        c.SetFiltered(false);
        for (c.First(); !c.Eof(); c.Next())
            if (Cod(&c, "CodU") == CodU)
                return Nr(&c, Camp);
        return -1;
    }
    // Stock of an article in a warehouse, received on a date, of an accounting type.
    void Stoc(int64_t Cod, int64_t Obiect, int64_t Gest, double Rest, const char *Data = "2024-01-05", int Cont = 1)
    {
        // The same key serves the receipt and its stock row, so a reservation can name the stock
        // by the number passed here. Inside this method the parameter Cod hides the helper
        // function of that name.
        const String c = IntToStr(Cod);
        Exec("INSERT INTO nir (codnir, gest, datadoc, datanir) VALUES (" + c + ", " + IntToStr(Gest) + ", '" + Data +
             "', '" + Data + "')");
        // Quantities are written with a decimal point whatever the session's separator is; a comma
        // inside the VALUES list would be read as one more column.
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, rest, cantitate) VALUES (" + c +
             ", " + c + ", " + IntToStr(Gest) + ", " + IntToStr(Obiect) + ", " + IntToStr(Cont) + ", " +
             platform::FloatToSqlText(Rest) + ", " + platform::FloatToSqlText(Rest) + ")");
    }
    void Articole(std::initializer_list<int64_t> Coduri)
    {
        for (int64_t c : Coduri)
            Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (" + IntToStr(c) + ", 4, 'Articol " +
                 IntToStr(c) + "')");
    }

    doctests::Harness h;
    std::unique_ptr<TGenComFurn> w;
    std::vector<String> mesaje, intrebari;
    // Consumed from the front, one per question; what is left over answers the questions of later
    // steps.
    std::deque<bool> raspunsuri;
    // Plays the user in a lookup: it must place the view on the chosen row and return true, or
    // return false to give up.
    std::function<bool(TDataSet *)> alege;
    int64_t oldSub = 0;
};

// The need-document lines as the gathering leaves them (lower-case names, as the server gives them): an article
// whose second unit holds 2 of the first (relation 1, factors 2, 5, 10), 3 already ordered, priced 2.5.
void LiniiNecesar(TGenComFurn *w, int Relatie = 1)
{
    // Keeps the field and record handlers quiet while the query is exchanged; it is lowered at the
    // end so that later edits by a test do trigger them.
    w->SkipChanges = true;
    w->tNecesar1->Close();
    // The row comes from a select without a table, so its figures depend on nothing in the
    // sandbox. The second-unit figures are half of the main ones: 12 and 6, 9 and 4.5.
    w->tNecesar1->SetSQLText("SELECT 6::numeric codobiect, 1::numeric codum, " + IntToStr(Relatie) +
                             "::numeric relatieum1, 2::numeric d1, 5::numeric d2, 10::numeric d3, 12::numeric "
                             "teoretic, 6::numeric teoreticum1, 9::numeric planif, 4.5::numeric planifum1, "
                             "0::numeric acceptat, 0::numeric acceptatum1, 3::numeric cmdfurnn, 0::numeric necesar, "
                             "0::numeric necesarum1, 2.5::numeric pmp, 0::numeric valacceptat, 0::numeric accmodif, "
                             "0::numeric preluat");
    w->tNecesar1->Open();
    w->SkipChanges = false;
}

// ---------------------------------------------------------------------------------------------------------------
// the need covered from stock

TEST_F(Necesar, FreeStockOfTheWantedWarehousesCoversTheNeedAndIsSpreadOverTheSourcesInTheirOrder)
{
    Articole({86911, 86912, 86913, 86914, 86915, 86916, 86917, 86918});
    // 86911: 6 wanted, 4 elsewhere; 86912: only elsewhere; 86913: 9 for a need of 5; 86914: 7 for 5+8+4;
    // 86915: 5 for 1+2; 86916: 4 received in the month, 10 received in February, 1 reserved; 86917 on two lines;
    // 86918: 3 of accounting type 1, 8 of type 2
    Stoc(86911, 86911, 86901, 6);
    // From here on the first argument is the receipt key and the second the article, and they
    // drift apart after the first article, which has two receipts.
    Stoc(86912, 86911, 86902, 4);
    Stoc(86913, 86912, 86902, 4);
    Stoc(86914, 86913, 86901, 9);
    Stoc(86915, 86914, 86901, 7);
    Stoc(86916, 86915, 86901, 5);
    Stoc(86917, 86916, 86901, 4);
    Stoc(86918, 86916, 86901, 10, "2024-02-01");
    Stoc(86919, 86917, 86901, 3);
    Stoc(86920, 86918, 86901, 3, "2024-01-05", 1);
    Stoc(86921, 86918, 86901, 8, "2024-01-05", 2);
    // Held against receipt 86917, the January one, so article 86916 has 4 - 1 = 3 free; counting
    // the February receipt as well would give 13.
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codobiect, rest) VALUES (86911, 86917, 86916, 1)");

    // One run of the stock cover: the warehouse and accounting-type choice, the article with its
    // sources, then the expected line figures and the expected share of each source in order.
    struct Caz
    {
        const char *nume;
        bool indiferent;
        int64_t cont;
        int64_t obiect;
        std::initializer_list<std::pair<int64_t, double>> surse;
        double dinStoc, dinStocA;
        std::vector<double> peSurse;
    };
    // With 7 in stock for sources of 5, 8 and 4, the first takes 5, the second the remaining 2 and
    // the third 0. With 9 for sources of 2 and 3, the line stops at 5 and the other 4 stay
    // unassigned.
    const Caz cazuri[] = {
        {"any warehouse counts as wanted and nothing is elsewhere", true, 0, 86911, {{1, 20}}, 10, 0, {10}},
        {"the wanted warehouse's stock, the other's only told", false, 0, 86911, {{1, 20}}, 6, 4, {6}},
        {"stock only elsewhere covers nothing", false, 0, 86912, {{1, 20}}, 0, 4, {0}},
        {"stock over the need: each source its own need", false, 0, 86913, {{1, 2}, {2, 3}}, 5, 0, {2, 3}},
        {"stock under the need: the sources in their order", false, 0, 86914, {{1, 5}, {2, 8}, {3, 4}}, 7, 0,
         {5, 2, 0}},
        {"stock left after the last source goes nowhere", false, 0, 86915, {{1, 1}, {2, 2}}, 3, 0, {1, 2}},
        {"receptions after the month do not count, reservations do", false, 0, 86916, {{1, 20}}, 3, 0, {3}},
        {"the accounting type restricts the stock", false, 1, 86918, {{1, 20}}, 3, 0, {3}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // A new window for each case, so that no line or stock figure of the previous case is
        // carried over.
        Fereastra();
        LinieNecesar(1, c.obiect, c.surse);
        // the same article on a second need line gets no stock
        LinieNecesar(2, 86917, {{9, 5}});
        LinieNecesar(3, 86917, {{10, 5}});
        w->lstSelGestS->Items()->Clear();
        if (!c.indiferent)
            w->lstSelGestS->Items()->AddObject("Magazie dorita", NewCodItem("86901"));
        w->chkGestStoc->SetChecked(c.indiferent);
        // The button's tag carries the accounting type. The cases with 0 are not restricted; the
        // last one, with 1, sees 3 of the article's 3 + 8.
        w->BTipCont->SetTag(int(c.cont));
        w->bRezolvareStocClick();
        EXPECT_TRUE(w->StocPreluat);
        EXPECT_DOUBLE_EQ(Linie(1, "DinStoc"), c.dinStoc);
        EXPECT_DOUBLE_EQ(Linie(1, "DinStocA"), c.dinStocA);
        EXPECT_EQ(Surse(1, "DinStoc"), c.peSurse);
        // Article 86917 has 3 in stock and two lines of 5 want it; giving each line the stock
        // separately would add up to 6.
        EXPECT_DOUBLE_EQ(Linie(2, "DinStoc") + Linie(3, "DinStoc"), 3);
        EXPECT_DOUBLE_EQ(Linie(3, "DinStoc"), 0) << "only the first line of an article receives stock";
    }
}

TEST_F(Necesar, TheStockCoversEveryNeedLineWhateverTheLinesGridShows)
{
    Articole({86911, 86913});
    Stoc(86911, 86911, 86901, 6);
    Stoc(86914, 86913, 86901, 9);
    Fereastra();
    LinieNecesar(1, 86911, {{1, 20}});
    LinieNecesar(2, 86913, {{2, 5}});
    w->lstSelGestS->Items()->Clear();
    w->lstSelGestS->Items()->AddObject("Magazie dorita", NewCodItem("86901"));
    w->chkGestStoc->SetChecked(false);
    // the lines' cursor left filtered on the second line
    w->TArtClone->SetFilter("CodU = 2");
    w->TArtClone->SetFiltered(true);
    // A handler that walked the filtered cursor would reach the second line only and leave the
    // first at 0.
    w->bRezolvareStocClick();
    EXPECT_DOUBLE_EQ(Linie(1, "DinStoc"), 6);
    // The 9 in stock are cut to the line's need of 5.
    EXPECT_DOUBLE_EQ(Linie(2, "DinStoc"), 5);
}

TEST_F(Necesar, StockCoverEqualsTheServersExactFreeStockOfTheWantedWarehouses)
{
    Articole({86931});
    // The free quantity of the wanted warehouse is 2.125 + 1.5 - 0.375 = 3.25, far below the need
    // of 50, so the need does not cap it. The 7 of the other warehouse must not appear.
    Stoc(86931, 86931, 86901, 2.125);
    Stoc(86932, 86931, 86901, 1.5);
    Stoc(86933, 86931, 86902, 7);
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codobiect, rest) VALUES (86931, 86932, 86931, 0.375)");
    Fereastra();
    LinieNecesar(1, 86931, {{1, 50}});
    w->lstSelGestS->Items()->AddObject("Magazie dorita", NewCodItem("86901"));
    w->chkGestStoc->SetChecked(false);
    w->bRezolvareStocClick();
    // The same quantity worked out by the server alone: received less reserved in warehouse 86901,
    // capped at the need. It gives an expectation that owes nothing to the window's arithmetic.
    const String liber = Val("SELECT LEAST(50, (SELECT SUM(ns.rest) FROM nirstoc ns JOIN nir n ON n.codnir = ns.codnir "
                             "WHERE n.gest = 86901 AND ns.codobiect = 86931) - (SELECT SUM(r.rest) FROM rezervats r "
                             "JOIN nirstoc ns ON ns.codnirstoc = r.codnirstoc JOIN nir n ON n.codnir = ns.codnir WHERE "
                             "n.gest = 86901 AND ns.codobiect = 86931))::text");
    EXPECT_EQ(liber, "3.250");
    EXPECT_DOUBLE_EQ(Linie(1, "DinStoc"), liber.toDouble());
}

TEST_F(Necesar, MethodsOfDemandAveragesAndSalesNeverShowTheCoverPage)
{
    Fereastra();
    // Tip 0 comes last as the counter-check: it proves that the page can be shown at all, so the
    // refusals before it mean something.
    for (int tip : {3, 4, 5, 0})
    {
        SCOPED_TRACE(tip);
        SeteazaManevra("Tip", tip);
        w->Tab->SetActivePage(w->TConfig);
        // The handler goes back to the remembered page when it refuses the new one, so each round
        // starts with both the tab and the memory on the configuration page.
        w->OldTab = w->TConfig;
        w->Tab->SetActivePage(w->TSNecesar);
        w->TabChange();
        EXPECT_EQ(w->Tab->ActivePage(), tip == 0 ? w->TSNecesar : w->TConfig);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// reservations on open supplier orders

class Rezervari : public Necesar
{
protected:
    // Adds one article, a supplier order with two lines and a client's order with one line. The
    // tests then set up different reservations between the client's line and the two supplier
    // lines.
    void SetUp() override
    {
        Necesar::SetUp();
        Articole({86951});
        // supplier orders of the shop: March line 86951 (5 accepted) and May line 86952 (11); the client's order
        // line 86960 is the source
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, anulat, datadoc) VALUES (86951, "
             "8, 2024, 1, 2, 1, 0, '2024-01-03'), (86960, 18, 2024, 1, 2, 1, 0, '2024-01-03')");
        // The delivery dates decide the order of use: 86951 is due in March and comes before
        // 86952, due in May.
        Linie1(86951, 86951, 5, "2024-03-10");
        Linie1(86952, 86951, 11, "2024-05-10");
        Linie1(86960, 86960, 6, "2024-01-20");
    }
    void Linie1(int64_t Cod, int64_t Comanda, double Rest, const char *Termen)
    {
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, restacceptat, termen) "
             "VALUES (" +
             IntToStr(Cod) + ", " + IntToStr(Comanda) + ", 1, 86951, " + FloatToSqlText(Rest) + ", " +
             FloatToSqlText(Rest) + ", '" + Termen + "')");
    }
    // A reservation of the client's line on a supplier-order line.
    void Rezervare(int64_t Cod, int64_t LinieF, double Cant, int64_t LinieClient = 86960)
    {
        // codcomanda1 names the client's line and codcomanda1f the supplier-order line; codnirstoc
        // is 0 because no stock is involved. Both quantity columns start equal.
        Exec("INSERT INTO rezervats (codrezervats, codcomanda1, codcomanda1f, codnirstoc, codobiect, rest, rezervatini) "
             "VALUES (" +
             IntToStr(Cod) + ", " + IntToStr(LinieClient) + ", " + IntToStr(LinieF) + ", 0, 86951, " +
             FloatToSqlText(Cant) + ", " + FloatToSqlText(Cant) + ")");
    }
    String Rez(int64_t LinieF)
    {
        return Val("SELECT COALESCE(SUM(rest), 0)::float8::text FROM rezervats WHERE codcomanda1f = " + IntToStr(LinieF) +
                   " AND codcomanda1 = 86960");
    }
    static String FloatToSqlText(double v) { return platform::FloatToSqlText(v); }
    // Opens the window with one need line of 6 coming from the client's line, and makes it
    // current. The record handler is called directly so that TCom stands on that line's source
    // before a test edits it.
    void Pregateste()
    {
        Fereastra();
        LinieNecesar(1, 86951, {{86960, 6}});
        w->TArt->First();
        w->DSArtRecordChanged();
    }
};

TEST_F(Rezervari, TheNeedGoesOnTheEarliestLinesWithExistingReservationsUpToTheirFreeQuantity)
{
    Rezervare(86951, 86951, 1);
    Rezervare(86952, 86952, 1);
    Pregateste();
    // The March line has 5 - 1 = 4 free and takes 4. The remaining 2 go to the May line, which has
    // 11 - 1 = 10 free. The reservations end at 1 + 4 = 5 and 1 + 2 = 3.
    EXPECT_DOUBLE_EQ(w->AlocaRezervariComDisp(6), 6);
    EXPECT_EQ(Rez(86951), "5");
    EXPECT_EQ(Rez(86952), "3");
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT SUM(rest)::float8::text FROM rezervats WHERE codcomanda1 = 86960"), "8")
        << "the reservations are committed: another session sees them";
}

// Nothing is reserved on the March line, so its whole 5 are free. One new reservation of 5 is made
// and the call returns 5; the last 1 of the 6 asked for stays unplaced.
TEST_F(Rezervari, WithoutAReservationOnTheEarliestLineOneIsMadeThereOfWhatTheLineHasFree)
{
    Rezervare(86952, 86952, 1);
    Pregateste();
    // the server takes at most the 4 the line has free, and the window records what it took
    EXPECT_DOUBLE_EQ(w->AlocaRezervariComDisp(6), 5);
    EXPECT_EQ(Rez(86951), "5");
    EXPECT_EQ(Rez(86952), "1") << "the May line is not touched";
}

TEST_F(Rezervari, OrdersCancelledOfALaterMonthOfAnotherSubunitOrFullyReservedAreNeverUsed)
{
    struct Caz
    {
        const char *nume, *sql;
    };
    // Each statement puts both supplier lines out of use through their common order 86951, so no
    // other line could take the quantity and hide a wrong choice.
    const Caz cazuri[] = {
        {"cancelled", "UPDATE comanda SET anulat = 1 WHERE codcomanda = 86951"},
        {"a later month", "UPDATE comanda SET luna = 2 WHERE codcomanda = 86951"},
        {"another subunit", "UPDATE comanda SET subunitatea = 3 WHERE codcomanda = 86951"},
        {"nothing left to receive", "UPDATE comanda1 SET restacceptat = 0 WHERE codcomanda = 86951"},
        {"fully reserved", "INSERT INTO rezervats (codrezervats, codcomanda1, codcomanda1f, codnirstoc, codobiect, rest, "
                           "rezervatini) SELECT 86990 + codcomanda1, 1, codcomanda1, 0, 86951, restacceptat, "
                           "restacceptat FROM comanda1 WHERE codcomanda = 86951"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The change of each case lives in a transaction that is rolled back at the end, so every
        // case starts from the same two usable lines.
        Exec("BEGIN");
        Exec(c.sql);
        Pregateste();
        EXPECT_DOUBLE_EQ(w->AlocaRezervariComDisp(6), 0);
        EXPECT_EQ(Val("SELECT count(*)::text FROM rezervats WHERE codcomanda1 = 86960"), "0");
        // The window is closed before the rows it was working on are rolled back.
        w.reset();
        Exec("ROLLBACK");
    }
}

TEST_F(Rezervari, ADecimalQuantityReachesTheServerWithAPointWhateverTheSeparator)
{
    // A precondition of the test: with a point as the session's separator, the check below would
    // pass without proving anything.
    ASSERT_EQ(FormatSettings().DecimalSeparator, QChar(u','));
    Rezervare(86951, 86951, 1);
    Pregateste();
    // 2.5 more on top of the 1 already reserved gives 3.5; the March line has 4 free, so the May
    // line is not needed.
    EXPECT_DOUBLE_EQ(w->AlocaRezervariComDisp(2.5), 2.5);
    EXPECT_EQ(Rez(86951), "3.5");
}

TEST_F(Rezervari, TwoSessionsAllocatingOneLinesFreeQuantityPromiseItOnce)
{
    // With 5 on this line, 1 of them reserved, and the May line deleted next, exactly 4 are free
    // and there is nowhere else to go.
    Exec("UPDATE comanda1 SET restacceptat = 5 WHERE codcomanda1 = 86951");
    Exec("DELETE FROM comanda1 WHERE codcomanda1 = 86952");
    Rezervare(86951, 86951, 1);
    // another client's line already reserved on the line too
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, restacceptat) VALUES (86961, 86960, 2, "
         "86951, 4)");
    // The other client's reservation exists with quantity 0, so the second session needs to change
    // only this row to take the free quantity.
    Exec("INSERT INTO rezervats (codrezervats, codcomanda1, codcomanda1f, codnirstoc, codobiect, rest, rezervatini) "
         "VALUES (86953, 86961, 86951, 0, 86951, 0, 0)");
    // Without the commit the second connection would not see the rows it is about to update.
    Exec("COMMIT");
    Pregateste();
    // between this window's read of the 4 free and its reservation, another session takes them and commits
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // The hook runs after the window has read the free quantity and before it reserves, which is
    // exactly the gap in which two sessions could promise the same goods.
    w->DupaCitireComenziDisp = [b]
    {
        b->ExecSQL("UPDATE rezervats SET rest = rest + 4, rezervatini = rezervatini + 4 WHERE codrezervats = 86953");
        b->ExecSQL("COMMIT");
    };
    EXPECT_DOUBLE_EQ(w->AlocaRezervariComDisp(4), 0);
    // The sum is the first 1 plus the other session's 4. If this window had also reserved on its
    // outdated reading, the line would stand at 9.
    EXPECT_EQ(Scalar(b, "SELECT SUM(rezervatini)::float8::text FROM rezervats WHERE codcomanda1f = 86951"), "5")
        << "the line's 5 are promised once";
}

TEST_F(Rezervari, RemovingTheSourcesSupplierOrderReservationsGivesTheirQuantityBack)
{
    // Together these make 3 reserved on supplier orders, the figure DinComenzi is given below.
    Rezervare(86951, 86951, 2);
    Rezervare(86952, 86952, 1);
    // a stock reservation of the line stays
    Exec("INSERT INTO rezervats (codrezervats, codcomanda1, codcomanda1f, codnirstoc, codobiect, rest) VALUES (86954, "
         "86960, 0, 5, 86951, 1)");
    Pregateste();
    TDataSet *c = w->TCom.get();
    // The window's figures are set to agree with the reservations on the server. The handlers are
    // held off so that each field keeps the value it is given.
    w->ksSkipDataChange = true;
    c->Edit();
    c->FieldByName("DinComenzi")->SetAsFloat(3);
    c->FieldByName("ComenziDisp")->SetAsFloat(1);
    c->FieldByName("Necesar")->SetAsFloat(3);
    c->Post();
    w->TArt->Edit();
    w->TArt->FieldByName("DinComenzi")->SetAsFloat(3);
    w->TArt->FieldByName("Necesar")->SetAsFloat(3);
    w->TArt->Post();
    w->ksSkipDataChange = false;

    // One No is queued; the second click finds the queue empty and gets the default Yes.
    raspunsuri = {false};
    w->ComGridEditButtonClick("DinComenzi");
    EXPECT_EQ(intrebari, std::vector<String>{"Sterg rezervarile existente cu comenzile furnizor ?"});
    EXPECT_DOUBLE_EQ(Nr(c, "DinComenzi"), 3) << "No keeps them";

    w->ComGridEditButtonClick("DinComenzi");
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    // Read from another session, so the deletion must be committed; only the stock reservation
    // 86954 is left.
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codrezervats::text, ',') FROM rezervats WHERE codcomanda1 = 86960"),
              "86954");
    EXPECT_DOUBLE_EQ(Nr(c, "DinComenzi"), 0);
    // The 3 released go back to both places: available on orders 1 + 3 = 4, still needed 3 + 3 =
    // 6.
    EXPECT_DOUBLE_EQ(Nr(c, "ComenziDisp"), 4);
    EXPECT_DOUBLE_EQ(Nr(c, "Necesar"), 6);
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "DinComenzi"), 0);
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "Necesar"), 6);

    // nothing reserved: no question
    intrebari.clear();
    // DinComenzi is now 0, so there is nothing to give back.
    w->ComGridEditButtonClick("DinComenzi");
    EXPECT_TRUE(intrebari.empty());
}

TEST_F(Rezervari, ARemovalTheServerRefusesLeavesTheWindowsQuantities)
{
    Rezervare(86951, 86951, 2);
    // Committed so that the reservation outlives the failed deletion and can be counted from
    // another session at the end.
    Exec("COMMIT");
    Superuser("CREATE FUNCTION demo.test_refuz() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
              "'blocat'; END $$");
    Superuser("CREATE TRIGGER test_refuz BEFORE DELETE ON demo.rezervats FOR EACH ROW WHEN (OLD.codcomanda1 = 86960) "
              "EXECUTE FUNCTION demo.test_refuz()");
    Pregateste();
    TDataSet *c = w->TCom.get();
    w->ksSkipDataChange = true;
    c->Edit();
    c->FieldByName("DinComenzi")->SetAsFloat(2);
    c->FieldByName("Necesar")->SetAsFloat(4);
    c->Post();
    w->ksSkipDataChange = false;
    // The confirmation is answered Yes by default, the delete then fails on the server and the
    // exception reaches the caller. The quantities must therefore change only after the server has
    // accepted.
    EXPECT_ANY_THROW(w->ComGridEditButtonClick("DinComenzi"));
    EXPECT_DOUBLE_EQ(Nr(c, "DinComenzi"), 2) << "the reservation is still on the server";
    EXPECT_DOUBLE_EQ(Nr(c, "Necesar"), 4);
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT count(*)::text FROM rezervats WHERE codcomanda1 = 86960"), "1");
}

TEST_F(Rezervari, TheSourcesNeedReservedOnOpenOrdersLeavesItsRest)
{
    Rezervare(86951, 86951, 1);
    Rezervare(86952, 86952, 1);
    Pregateste();
    TDataSet *c = w->TCom.get();
    w->ksSkipDataChange = true;
    c->Edit();
    // 14 is what the two supplier lines have free, 4 on the March line and 10 on the May line.
    // Reserving the need of 6 leaves 8 available and nothing needed.
    c->FieldByName("ComenziDisp")->SetAsFloat(14);
    c->Post();
    w->ksSkipDataChange = false;
    w->ComGridEditButtonClick("ComenziDisp");
    EXPECT_DOUBLE_EQ(Nr(c, "DinComenzi"), 6);
    EXPECT_DOUBLE_EQ(Nr(c, "ComenziDisp"), 8);
    EXPECT_DOUBLE_EQ(Nr(c, "Necesar"), 0);
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "DinComenzi"), 6);
}

TEST_F(Rezervari, StockReservedThroughTheDialogLeavesTheSourceAndTheLineTheUncoveredRest)
{
    // The client line's rest to launch also goes down with a stock reservation; starting from 10
    // makes the change visible at the end.
    Exec("UPDATE comanda1 SET restlansat = 10 WHERE codcomanda1 = 86960");
    Pregateste();
    TDataSet *c = w->TCom.get();
    TDataSet *a = w->TArt.get();
    w->ksSkipDataChange = true;
    c->Edit();
    c->FieldByName("DinStoc")->SetAsFloat(3);
    c->FieldByName("Necesar")->SetAsFloat(5);
    c->FieldByName("Rezervat")->SetAsFloat(1);
    c->Post();
    a->Edit();
    a->FieldByName("DinStoc")->SetAsFloat(10);
    a->FieldByName("Acceptat")->SetAsFloat(8);
    a->FieldByName("Stoc")->SetAsFloat(12);
    a->FieldByName("DinComenzi")->SetAsFloat(1);
    a->Post();
    w->ksSkipDataChange = false;
    // Set directly, as the stock button sets it once the available stock has been taken over.
    w->StocPreluat = true;
    // closed without OK: nothing changes
    w->RezolvaStocDialog = [](TDataSet *, double, double &) { return false; };
    w->ComGridEditButtonClick("Rezervat");
    EXPECT_DOUBLE_EQ(Nr(c, "Rezervat"), 1);
    double ceruta = 0;
    w->RezolvaStocDialog = [&](TDataSet *Luate, double Cant, double &DeStins)
    {
        EXPECT_TRUE(Luate->Active());
        ceruta = Cant;
        // Reports 1 as still uncovered out of the 6 asked for, 1 reserved before and 5 needed. So
        // 5 are reserved, 4 more than before, and the source's DinStoc and the line's stock
        // figures each go down by those 4.
        DeStins = 1;
        return true;
    };
    w->ComGridEditButtonClick("Rezervat");
    EXPECT_DOUBLE_EQ(ceruta, 6);
    EXPECT_DOUBLE_EQ(Nr(c, "Rezervat"), 5);
    EXPECT_DOUBLE_EQ(Nr(c, "DinStoc"), -1);
    EXPECT_DOUBLE_EQ(Nr(a, "DinStoc"), 6);
    EXPECT_DOUBLE_EQ(Nr(a, "Acceptat"), 4);
    EXPECT_DOUBLE_EQ(Nr(a, "Stoc"), 8);
    // Accepted falls from 8 to 4, and supplier orders already cover 1, which leaves 3.
    EXPECT_DOUBLE_EQ(Nr(a, "Necesar"), 3) << "the new accepted less what supplier orders cover";
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // 10 less the 4 newly reserved, read from another session to show that the change is
    // committed.
    EXPECT_EQ(Scalar(b, "SELECT restlansat::float8::text FROM comanda1 WHERE codcomanda1 = 86960"), "6");
}

TEST_F(Rezervari, AutomaticReservationNeedsTheStockFirst)
{
    Pregateste();
    // StocPreluat is still false in a new window, so the command stops with a message; after the
    // stock button the same click runs to its end.
    w->bRezervAllClick();
    EXPECT_EQ(mesaje, std::vector<String>{"Nu ai completat stocul disponibil !"});
    mesaje.clear();
    w->bRezolvareStocClick();
    w->bRezervAllClick();
    EXPECT_EQ(mesaje, std::vector<String>{"Gata !"});
}

TEST_F(Rezervari, AutomaticStockReservationOfASourceMovesItsQuantitiesAsTheServerHasThem)
{
    // DinStoc 3, Necesar 5, 1 already reserved; everything placed
    Exec("UPDATE comanda1 SET restlansat = 10 WHERE codcomanda1 = 86960");
    Pregateste();
    TDataSet *c = w->TCom.get();
    w->ksSkipDataChange = true;
    c->Edit();
    c->FieldByName("DinStoc")->SetAsFloat(3);
    c->FieldByName("Necesar")->SetAsFloat(5);
    c->FieldByName("Rezervat")->SetAsFloat(1);
    // The automatic way has no dialog to ask in, so the source itself must name the warehouse and
    // the accounting type of the stock. They match the two receipts added below.
    c->FieldByName("CodGest")->SetAsInteger(86901);
    c->FieldByName("CodIOArt")->SetAsInteger(1);
    c->Post();
    TDataSet *a = w->TArt.get();
    a->Edit();
    a->FieldByName("DinStoc")->SetAsFloat(10);
    a->FieldByName("Acceptat")->SetAsFloat(8);
    a->FieldByName("Stoc")->SetAsFloat(12);
    a->Post();
    w->ksSkipDataChange = false;
    // the 6 asked for (1 reserved and 5 needed) placed on the earlier receipt first, of an accounting type whose
    // description holds from January 2024
    Exec("UPDATE ioart1 SET anstart = 2024, lunastart = 1 WHERE codioart1 = 1");
    Stoc(86990, 86951, 86901, 4, "2024-01-05");
    Stoc(86991, 86951, 86901, 8, "2024-01-06");
    w->ComGridColumns6TitleButtonClick(true);
    EXPECT_DOUBLE_EQ(Nr(c, "Rezervat"), 4);
    EXPECT_DOUBLE_EQ(Nr(c, "DinStoc"), 0);
    EXPECT_DOUBLE_EQ(Nr(c, "Necesar"), 1);
    EXPECT_DOUBLE_EQ(Nr(a, "DinStoc"), 6);
    EXPECT_DOUBLE_EQ(Nr(a, "Acceptat"), 5);
    EXPECT_DOUBLE_EQ(Nr(a, "Stoc"), 9);
    EXPECT_DOUBLE_EQ(Nr(a, "Necesar"), 5);
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // Moves by 3, from 10 to 7, in step with Rezervat going from 1 to 4, the accepted from 8 to 5
    // and the stock from 12 to 9.
    EXPECT_EQ(Scalar(b, "SELECT restlansat::float8::text FROM comanda1 WHERE codcomanda1 = 86960"), "7");
    // Each entry is receipt, quantity and article. The receipt of 5 January is used up with 4, and
    // the one of 6 January gives the other 2.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codnirstoc || ':' || rest::float8 || ':' || codobiect, ' ' ORDER BY "
                        "codnirstoc) FROM rezervats WHERE codcomanda1 = 86960"),
              "86990:4:86951 86991:2:86951");
}

TEST_F(Rezervari, WithoutAHookTheShownResolverReservesWhatTheUserTakes)
{
    Exec("UPDATE comanda1 SET restlansat = 10 WHERE codcomanda1 = 86960");
    Pregateste();
    TDataSet *c = w->TCom.get();
    w->ksSkipDataChange = true;
    c->Edit();
    c->FieldByName("DinStoc")->SetAsFloat(3);
    c->FieldByName("Necesar")->SetAsFloat(5);
    c->FieldByName("Rezervat")->SetAsFloat(1);
    c->Post();
    w->ksSkipDataChange = false;
    Exec("UPDATE ioart1 SET anstart = 2024, lunastart = 1 WHERE codioart1 = 1");
    Stoc(86990, 86951, 86901, 4, "2024-01-05");
    Stoc(86991, 86951, 86901, 8, "2024-01-06");
    // Opens a new connection at each call, so it sees only committed rows, and keeps to stock
    // reservations by asking for codnirstoc above 0. No rows read as an empty text.
    auto rezervari = [this]
    {
        TQlvSQLConnection *b = NewConnection("DEMO", "admin");
        b->Open();
        return Scalar(b, "SELECT COALESCE(string_agg(codnirstoc || ':' || rest::float8, ' ' ORDER BY codnirstoc), '') "
                         "FROM rezervats WHERE codcomanda1 = 86960 AND codnirstoc > 0");
    };
    // Cancel comes first because it must leave everything as it was; the OK round then starts from
    // the same figures.
    for (TModalResult r : {mrCancel, mrOk})
    {
        SCOPED_TRACE(int(r));
        String fereastra;
        // Registered before the click, because the click does not return until the dialog is
        // closed. The callback runs while the dialog is open, takes the stock and then sets the
        // result it closes with.
        h.ExpectModal(
            [&fereastra, r](TCustomForm &q)
            {
                fereastra = q.ClassName();
                // the 6 asked for (1 reserved and 5 needed) taken from the top
                static_cast<TStocLinkInventar &>(q).BselectClick();
                q.SetModalResult(r);
            });
        w->ComGridEditButtonClick("Rezervat");
        EXPECT_EQ(fereastra, "TStocLinkInventar");
        EXPECT_EQ(rezervari(), r == mrOk ? "86990:4 86991:2" : "");
        // With OK all 6 are placed, so the reserved rises from 1 to 6 and the need falls to 0;
        // with Cancel both keep their values although the stock had been selected in the dialog.
        EXPECT_DOUBLE_EQ(Nr(c, "Rezervat"), r == mrOk ? 6 : 1);
        EXPECT_DOUBLE_EQ(Nr(c, "NECESAR"), r == mrOk ? 0 : 5);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// need documents

class DocNecesar : public Necesar
{
protected:
    // Prepares four detailings of week 6 that differ in one respect each, plus an existing need
    // document 86979 that already holds detailing 86974. Counts over the documents must therefore
    // leave 86979 out.
    void SetUp() override
    {
        Necesar::SetUp();
        Articole({86971, 86972});
        // the week's detailings of the shop: 12 and 15, and 16 already launched into production; 17 of another
        // document of the week
        Exec("INSERT INTO planifprod (codplanifprod, nrdoc, datadoc, saptamana, subunitatea, codlansprod) VALUES "
             "(86971, '12', '2025-02-03', 6, 2, 0), (86972, '15', '2025-02-04', 6, 2, 0), (86973, '16', '2025-02-05', "
             "6, 2, 5), (86974, '17', '2025-02-05', 6, 2, 0)");
        Exec("INSERT INTO necesar (codnecesar, nrdoc, an, saptamana, subunitatea, datadoc, supliment) VALUES (86979, "
             "99, 2024, 6, 2, '2025-02-01', 0)");
        Exec("INSERT INTO necesardoc (codnecesardoc, codnecesar, codplanifprod) VALUES (86979, 86979, 86974)");
        // the materials the detailing 12 needs
        Exec("INSERT INTO planifprod1 (codplanifprod1, codplanifprod, codobiect, cant, cantanulat, rest) VALUES "
             "(86971, 86971, 86971, 7, 0, 7), (86972, 86971, 86972, 3, 0, 3)");
    }
    // Switches a fresh window to method 2 and to the week of the sandbox detailings. The method is
    // set first, since the need document and its book belong to it, and the week's handler is then
    // called directly.
    void Metoda2()
    {
        Fereastra();
        SeteazaManevra("Tip", 2);
        w->Setimana->SetValue(6);
        w->SetimanaChange();
    }
    // The detailings the selector of the mode offers.
    std::set<String> Oferite(bool Supliment)
    {
        // Collects the texts the selector lists, as a set, because their order does not matter
        // here.
        std::set<String> r;
        SeteazaManevra("Supliment", Supliment ? 1 : 0);
        // The dialog only has to open so that its list is filled; it is cancelled at once and the
        // list is read from the selector afterwards.
        h.ExpectModalResult("TQlvListDialogFrm", mrCancel);
        w->bAddDetClick();
        // The base need and the supplement have separate selectors, so the one matching the mode
        // must be read. A selector without a dialog gives an empty set.
        TSelListBoxObj *o = Supliment ? w->objDetalieriSupliment.get() : w->objDetalieriBaza.get();
        if (TQlvListDlg *d = o->Dialog())
            for (int i = 0; i < d->Count(); ++i)
                r.insert(d->GetItem(i)->Display);
        return r;
    }
    // Puts a detailing on the window's list as the selector would, the text for showing and the
    // code on the item for saving.
    void Alege(const String &Cod, const String &Text)
    {
        w->lstDetalieri->Items()->AddObject(Text, NewCodItem(Cod));
    }
};

TEST_F(DocNecesar, ASaveIsRefusedWithoutDetailingsBookOrNumber)
{
    Metoda2();
    // The later steps remove the book and put it back, so the window must have found one by itself
    // at the start.
    ASSERT_GT(w->HM("CarnetNecesar"), 0) << "the shop's book of template 84";
    EXPECT_THROW(w->SalveazaNecesar(), EAbort);
    EXPECT_EQ(mesaje, std::vector<String>{"Selecteaza cel putin un doc. de detaliere !"});
    Alege("86971", "12/03.02.2025");
    const int64_t carnet = w->HM("CarnetNecesar");
    // Keeps the change handlers out while the book and the number are cleared, since a handler
    // reacting to the book could fill the number again and spoil the third case.
    w->SkipChanges = true;
    SeteazaManevra("CarnetNecesar", 0);
    mesaje.clear();
    EXPECT_THROW(w->SalveazaNecesar(), EAbort);
    EXPECT_EQ(mesaje, std::vector<String>{"Selecteaza un carnet de documente !"});
    SeteazaManevra("CarnetNecesar", carnet);
    SeteazaManevra("NrNecesar", 0);
    mesaje.clear();
    // The checks run in the order detailings, book, number, and each stops the save with EAbort
    // after one message, so fixing one condition reveals the next.
    EXPECT_THROW(w->SalveazaNecesar(), EAbort);
    EXPECT_EQ(mesaje, std::vector<String>{"Introdu numarul de document !"});
    w->SkipChanges = false;
    EXPECT_EQ(Val("SELECT count(*)::text FROM necesar WHERE codnecesar <> 86979"), "0") << "nothing posted";
    EXPECT_FALSE(w->tNecesar1->Active()) << "nothing gathered";
}

TEST_F(DocNecesar, TheWeeksDetailingsOfAnotherDocumentAndLaunchedOnesForASupplementAreNotOffered)
{
    Metoda2();
    EXPECT_EQ(Oferite(false), (std::set<String>{"12/03.02.2025", "15/04.02.2025", "16/05.02.2025"}));
    // 16 carries a production launch and drops out for a supplement. 17 is missing from both lists
    // because document 86979 of the same week already holds it.
    EXPECT_EQ(Oferite(true), (std::set<String>{"12/03.02.2025", "15/04.02.2025"}));
}

TEST_F(DocNecesar, AFirstSaveNamesItsDetailingsGathersAndWritesTheLinesASecondRewritesThem)
{
    Metoda2();
    Alege("86971", "12/03.02.2025");
    Alege("86972", "15/04.02.2025");
    w->SalveazaNecesar();
    ASSERT_TRUE(mesaje.empty()) << mesaje.front().toStdString();
    const int64_t cod = w->HM("CodNecesar");
    ASSERT_GT(cod, 0);
    EXPECT_TRUE(w->tNecesar1->Active()) << "the first save gathers the need";
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    const String c = IntToStr(cod);
    // All header fields are compared in one text, read from another session. The remarks are built
    // from the detailings' texts joined by semicolons, in the order of the list.
    EXPECT_EQ(Scalar(b, "SELECT obs || '|' || saptamana || '|' || subunitatea || '|' || an || '|' || nrdoc || '|' || "
                        "to_char(datadoc, 'DD.MM.YYYY') FROM necesar WHERE codnecesar = " + c),
              "Detalieri: 12/03.02.2025;15/04.02.2025|6|2|2024|" + IntToStr(w->HM("NrNecesar")) + "|" +
                  FormatDateTime("dd.mm.yyyy", w->TManevra->FieldByName("DataNecesar")->AsDateTime()));
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codplanifprod::text, ',' ORDER BY codplanifprod) FROM necesardoc WHERE "
                        "codnecesar = " + c),
              "86971,86972");
    EXPECT_EQ(w->TManevra->FieldByName("ObsNecesar")->AsString(), "Detalieri: 12/03.02.2025;15/04.02.2025");
    // Once the document exists, its book, its kind and its detailings can no longer be changed,
    // because the gathered lines depend on them.
    EXPECT_FALSE(w->bCarnetNecesar->Enabled());
    EXPECT_FALSE(w->rgSupliment->Enabled());
    EXPECT_FALSE(w->bAddDetalieri->Enabled());
    EXPECT_EQ(w->bNecesar->KeyValue(), cod);

    // a second save keeps the key and the typed remarks, does not gather again and rewrites the lines
    LiniiNecesar(w.get());
    TDataSet *n = w->tNecesar1;
    // A hand edit on the row just loaded; a second gathering would replace the row and lose the
    // 7.25.
    n->Edit();
    n->FieldByName("ACCEPTAT")->SetAsFloat(7.25);
    n->Post();
    SeteazaManevra("ObsNecesar", "scris de mana");
    w->SalveazaNecesar();
    EXPECT_EQ(w->HM("CodNecesar"), cod);
    EXPECT_DOUBLE_EQ(Nr(n, "ACCEPTAT"), 7.25) << "not gathered again";
    EXPECT_EQ(Scalar(b, "SELECT acceptat::text FROM necesarobj WHERE codobiect = 6 AND codnecesar = " + c), "7.25");
    // The window count gives the number of documents next to the remarks, so a second save that
    // inserted another document would show as 2.
    EXPECT_EQ(Scalar(b, "SELECT obs || '|' || count(*) OVER () FROM necesar WHERE codnecesar <> 86979"),
              "scris de mana|1");
}

TEST_F(DocNecesar, ASavedDocumentIsReadBackByANewSessionWithItsDetailingsAndLines)
{
    Exec("INSERT INTO oferta (codoferta, tipdoc, operat, anulat, datastart, dataend) VALUES (86971, 17, 1, 0, "
         "'2024-01-01', '2025-12-31')");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret) VALUES (86971, 86971, 86971, 1.333)");
    Metoda2();
    Alege("86971", "12/03.02.2025");
    w->SalveazaNecesar();
    ASSERT_TRUE(mesaje.empty()) << mesaje.front().toStdString();
    const int64_t cod = w->HM("CodNecesar");
    // lines of the document, as the gathering left them, given accepted quantities by hand
    TDataSet *n = w->tNecesar1;
    ASSERT_TRUE(n->Active());
    int linii = 0;
    double valoare = 0;
    // Counts the gathered lines and adds up their values on the window's side, to be compared with
    // the server's total and with the reopened document.
    for (n->First(); !n->Eof(); n->Next())
    {
        ++linii;
        valoare += Nr(n, "ValPMP");
    }
    w->SalveazaNecesar();

    // session B: the window of a new connection picks the document of the week
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // the document's value is its lines' values summed on the server, and equals A's lines summed apart
    const String suma = Scalar(b, "SELECT round(COALESCE(SUM(valpmp), 0), 2)::text FROM necesarobj WHERE codnecesar = " +
                                      IntToStr(cod));
    EXPECT_EQ(Scalar(b, "SELECT valpmp::text FROM necesar WHERE codnecesar = " + IntToStr(cod)), suma);
    // FormatFloat writes the session's decimal comma, so it is changed to a point to match the
    // server's text.
    EXPECT_EQ(suma, FormatFloat("0.00", valoare).replace(u',', u'.'));
    EXPECT_GT(linii, 0);
    w.reset();
    Metoda2();
    // Stands for picking the saved document in the lookup; if Locate does not find it, the false
    // result counts as no choice and the checks below fail.
    alege = [cod](TDataSet *v) { return v->Locate("CodNecesar", Variant(qlonglong(cod))); };
    w->bNecesarClick();
    EXPECT_EQ(w->HM("CodNecesar"), cod);
    ASSERT_EQ(w->lstDetalieri->Items()->Count(), 1);
    EXPECT_EQ(w->lstDetalieri->Items()->Strings(0), "12/03.02.2025");
    // The item must carry the detailing's code as well as its text, because a later save works
    // from the code.
    EXPECT_EQ(CodOfItem(w->lstDetalieri->Items()->Objects(0)), "86971");
    // A base document shows the base panel and hides the one for supplements.
    EXPECT_TRUE(w->PNecesar->Visible());
    EXPECT_FALSE(w->PNecesarSupl->Visible());
    EXPECT_EQ(w->TManevra->FieldByName("ObsNecesar")->AsString(), "Detalieri: 12/03.02.2025");
    ASSERT_TRUE(w->tNecesar1->Active());
    EXPECT_EQ(w->tNecesar1->RecordCount(), linii);
}

TEST_F(DocNecesar, TwoSessionsStartingDocumentsOnOneBookGetDistinctNumbers)
{
    Metoda2();
    const int64_t carnet = w->HM("CarnetNecesar"), nrA = w->HM("NrNecesar");
    // Moved out of w so that opening the second window does not destroy it; the first document
    // stays started and unsaved while the second one asks for a number.
    auto primul = std::move(w);
    // Two windows of the same class are alive at once, so the first one is given a name of its
    // own.
    primul->SetName("GenComFurnA");
    // session B: a window on a connection of its own
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // The user, the month and the subunit belong to each connection and to its server session, so
    // the new one has to be given the same working place as the first.
    b->VS.g_UserID = 1;
    b->VS.g_Subunitate = 2;
    for (const char *q : {"SELECT pkg_globals_setuserid(1)", "SELECT pkg_globals_setlunalucru(2024, 1, 0)",
                          "SELECT pkg_globals_setsubunitate(2)"})
        b->ExecSQL(q);
    Qlv32_MainSQLConnection = b;
    // Puts the main connection back at the end of the test, even when an assertion leaves it
    // early.
    struct R
    {
        TQlvSQLConnection *a;
        ~R() { Qlv32_MainSQLConnection = a; }
    } r{a};
    Metoda2();
    EXPECT_EQ(w->HM("CarnetNecesar"), carnet);
    EXPECT_NE(w->HM("NrNecesar"), nrA);
    // Both windows are closed here, while the connection of the second one is still the main one.
    w.reset();
    primul.reset();
}

TEST_F(DocNecesar, ADocumentWithGeneratedOrdersIsNotDeletedAndADeletedOneStartsANewDocument)
{
    Metoda2();
    Alege("86971", "12/03.02.2025");
    w->SalveazaNecesar();
    const int64_t cod = w->HM("CodNecesar");
    const TDateTime data = w->TManevra->FieldByName("DataNecesar")->AsDateTime();
    const int64_t nr = w->HM("NrNecesar");
    // An order linked to the document through necesarcmd is enough to block the deletion, and the
    // refusal comes before the question is asked.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, datadoc) VALUES (86978, 8, 2024, 1, "
         "2, 1, '2024-01-03')");
    Exec("INSERT INTO necesarcmd (codnecesarcmd, codnecesar, codcomanda) VALUES (86978, " + IntToStr(cod) + ", 86978)");
    mesaje.clear();
    w->bDelNecesarClick();
    EXPECT_EQ(mesaje, std::vector<String>{"Exista comenzi furnizor generate ## Stergere imposibila !"});
    EXPECT_TRUE(intrebari.empty());
    // Only the link is removed; the order itself stays, which shows that the link is what counts.
    Exec("DELETE FROM necesarcmd WHERE codnecesarcmd = 86978");

    w->bDelNecesarClick();
    EXPECT_EQ(intrebari, std::vector<String>{"Sterg documentul de necesar ?"});
    EXPECT_EQ(Val("SELECT count(*)::text FROM necesar WHERE codnecesar = " + IntToStr(cod)), "0");
    EXPECT_EQ(w->HM("CodNecesar"), 0);
    EXPECT_GT(w->HM("NrNecesar"), nr) << "the book's next number";
    // The new document keeps the date of the deleted one, while the number moves on and the
    // detailings and lines are emptied.
    EXPECT_EQ(w->TManevra->FieldByName("DataNecesar")->AsDateTime(), data);
    EXPECT_EQ(w->lstDetalieri->Items()->Count(), 0);
    EXPECT_TRUE(w->tNecesar1->IsEmpty());
    EXPECT_EQ(w->lbNrLinii->Caption(), "0 inreg.");
    EXPECT_EQ(w->lbSuplNrLinii->Caption(), "0 inreg.");
    EXPECT_TRUE(w->bCarnetNecesar->Enabled());
}

TEST_F(DocNecesar, TheHandChangedLinesAreMarkedForThePlanningOnce)
{
    Metoda2();
    Alege("86971", "12/03.02.2025");
    w->SalveazaNecesar();
    const int64_t cod = w->HM("CodNecesar");
    ASSERT_GT(cod, 0);
    // The replaced row has ACCMODIF 0, so it counts as not changed by hand.
    LiniiNecesar(w.get());
    // nothing changed by hand: saved, told, nothing marked
    w->bPropagTLClick();
    EXPECT_EQ(mesaje, std::vector<String>{"Gata !"});
    EXPECT_EQ(Val("SELECT count(*)::text FROM planifcmddirty"), "0");
    // The list of filters handed to the server holds only the document here; below, the changed
    // article is added to it as a second entry.
    EXPECT_EQ(Val("SELECT string_agg(filtru || '=' || valoare, ',') FROM tmp_manevra_liste"),
              "CODNECESAR=" + IntToStr(cod));

    TDataSet *n = w->tNecesar1;
    n->Edit();
    n->FieldByName("ACCEPTAT")->SetAsFloat(7);
    // Posting the accepted quantity sets the row's ACCMODIF mark, and that mark is what the
    // command collects.
    n->Post();
    w->bPropagTLClick();
    EXPECT_EQ(Val("SELECT string_agg(filtru || '=' || valoare, ',' ORDER BY filtru) FROM tmp_manevra_liste"),
              "CODNECESAR=" + IntToStr(cod) + ",CODOBIECT=6");
    EXPECT_EQ(Val("SELECT string_agg(codnecesar || '/' || codobiect, ',') FROM planifcmddirty"),
              IntToStr(cod) + "/6");
    // With the mark gone, another press finds no changed line to pass on again.
    EXPECT_EQ(Cod(n, "ACCMODIF"), 0) << "the mark is cleared";
}

TEST_F(DocNecesar, PictureOfTheNeedDocumentWithItsDetailings)
{
    Exec("DELETE FROM cfgtables WHERE upper(numetabela) = 'NARTOBJEXT'");
    Metoda2();
    Alege("86971", "12/03.02.2025");
    Alege("86972", "15/04.02.2025");
    w->Tab->SetActivePage(w->TConfig);
    h.ProcessMessages();
    String why;
    // Compares the whole window with a stored picture, so a change in layout, captions or list
    // order fails here; why then holds the reason.
    EXPECT_TRUE(h.MatchGolden(h.Grab(w.get()), String(TESTS_FIXTURES) + "/gencmdf_necesar_metoda2.png", &why))
        << why.toStdString();
}

TEST_F(DocNecesar, AReopenedSupplementShowsItsOwnGrid)
{
    // A supplement of the same week, holding detailing 86972. Its kind must come from the stored
    // document, since the window has been opened in base mode.
    Exec("INSERT INTO necesar (codnecesar, nrdoc, an, saptamana, subunitatea, datadoc, supliment) VALUES (86980, "
         "98, 2024, 6, 2, '2025-02-02', 1)");
    Exec("INSERT INTO necesardoc (codnecesardoc, codnecesar, codplanifprod) VALUES (86980, 86980, 86972)");
    Metoda2();
    alege = [](TDataSet *v) { return v->Locate("CodNecesar", Variant(qlonglong(86980))); };
    w->bNecesarClick();
    EXPECT_EQ(w->HM("Supliment"), 1);
    EXPECT_FALSE(w->PNecesar->Visible());
    EXPECT_TRUE(w->PNecesarSupl->Visible());
}

// ---------------------------------------------------------------------------------------------------------------
// propagation and need-line editing

TEST_F(Necesar, AWarehouseGoesOnEverySourceWithItsOwnLocationAndType)
{
    Fereastra();
    LinieNecesar(1, 6, {{1, 2}, {2, 3}});
    LinieNecesar(2, 7, {{3, 4}});
    TDataSet *c = w->TCom.get();
    // Drops the narrowing to the current need line, so that First reaches the first source of the
    // whole table.
    w->TCom->CancelRange();
    c->First();
    c->Edit();
    // One source gets an accounting type and the others do not, so the expected text differs from
    // source to source.
    c->FieldByName("CodIOArt")->SetAsInteger(1);
    c->Post();
    w->TArt->First();
    // The current line is 1 and has two of the three sources. A propagation limited to the current
    // line would miss the third.
    w->DSArtRecordChanged();
    w->PropagaGestPeCom(86901, "Magazie dorita");
    TMemTable t(nullptr);
    t.CloneCursor(*w->TCom, true, false);
    t.CancelRange();
    int n = 0;
    for (t.First(); !t.Eof(); t.Next(), ++n)
    {
        EXPECT_EQ(Cod(&t, "CodGest"), 86901);
        // Each expected text is put together from that source's own location and type codes; only
        // the warehouse name is common to them.
        EXPECT_EQ(t.FieldByName("GestLocCont")->AsString(),
                  "Magazie dorita, " + GetDenLocatie(Cod(&t, "CodLocatie")) + "\n" + GetDenIoArt(Cod(&t, "CodIOArt")));
    }
    EXPECT_EQ(n, 3) << "every need line's sources";
}

TEST_F(Necesar, ResettingTheNeedDocumentTwiceMakesOneBook)
{
    Fereastra();
    SeteazaManevra("Tip", 2);
    TCarnetDoc *carnet = w->CarnetNecesar.get();
    ASSERT_NE(carnet, nullptr);
    // Choosing method 2 has already made the book, so this reset must reuse the same object
    // instead of creating a second one.
    w->ResetDateNecesar();
    EXPECT_EQ(w->CarnetNecesar.get(), carnet);
    EXPECT_EQ(w->HM("CodNecesar"), 0);
    EXPECT_EQ(w->bNecesar->Text(), "?");
}

TEST_F(Necesar, MarkingTheHandChangedLinesForThePlanning)
{
    Fereastra();
    // no document: nothing, no message
    w->bPropagTLClick();
    EXPECT_TRUE(mesaje.empty());
}

TEST_F(Necesar, AllocatingTheStockToTheRestOnceOnly)
{
    Fereastra();
    LinieNecesar(1, 6, {{1, 4}});
    LinieNecesar(2, 7, {{2, 10}});
    for (auto [codU, stoc] : {std::pair{1, 10.0}, std::pair{2, 4.0}})
    {
        // Moving to the line also moves TCom to its source, which is why the source can be edited
        // right after it.
        w->TArt->Locate("CodU", Variant(codU));
        w->TArt->Edit();
        w->TArt->FieldByName("DinStoc")->SetAsFloat(stoc);
        w->TArt->Post();
        w->TCom->Edit();
        w->TCom->FieldByName("DinStoc")->SetAsFloat(stoc);
        w->TCom->Post();
    }
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        w->bScadeStocClick();
        EXPECT_DOUBLE_EQ(Linie(1, "DinStoc"), 6);
        EXPECT_DOUBLE_EQ(Linie(1, "Necesar"), 0);
        EXPECT_DOUBLE_EQ(Linie(2, "DinStoc"), 0);
        EXPECT_DOUBLE_EQ(Linie(2, "Necesar"), 6);
        EXPECT_EQ(Surse(1, "Necesar"), std::vector<double>{0});
        EXPECT_EQ(Surse(2, "Necesar"), std::vector<double>{6});
    }
}

TEST_F(Necesar, PromisedAndAwaitedQuantitiesAreDatedByTheConstant)
{
    Fereastra();
    LinieNecesar(1, 6, {{1, 4}});
    std::vector<std::tuple<bool, int64_t, TDateTime>> cereri;
    // Records what would be shown, the kind of request, the article and the date, instead of
    // opening the information window.
    w->ArataInfoComenzi = [&](bool p, int64_t o, TDateTime d, bool) { cereri.emplace_back(p, o, d); };
    w->DetaliuPrevizionat->SetChecked(true);
    dynamic_cast<TEdit *>(w->XD)->SetText("05.02.2024");
    w->BPromiseClick();
    // Changed between the two clicks, so the first request still uses the typed date and the
    // second follows the constant.
    SetConstant(86030, "PrevizionatLaData", "2");
    w->BNesositeClick();
    ASSERT_EQ(cereri.size(), 2u);
    EXPECT_EQ(std::get<2>(cereri[0]), EncodeDate(2024, 2, 5));
    EXPECT_TRUE(std::get<0>(cereri[0]));
    // The last day of year 9999 means no date limit; the date typed for the first request is still
    // in its box but is not used.
    EXPECT_EQ(std::get<2>(cereri[1]), EncodeDate(9999, 12, 31));
    EXPECT_FALSE(std::get<0>(cereri[1]));
}

TEST_F(Necesar, AnAcceptedQuantityKeepsItsSecondUnitRestAndValueInStep)
{
    Fereastra();
    LiniiNecesar(w.get());
    TDataSet *n = w->tNecesar1;
    struct Caz
    {
        const char *nume, *camp;
        double valoare, acceptat, acceptatUM1, necesar, necesarUM1, valAcceptat;
    };
    // 3 are already ordered, the price is 2.5 and the second unit is half of the main one.
    // Accepting 10 gives 5 in the second unit, 10 - 3 = 7 still needed and a value of 25.
    // Accepting 2 would leave -1, which is cut to 0.
    const Caz cazuri[] = {
        {"accepted above the ordered", "ACCEPTAT", 10, 10, 5, 7, 3.5, 25},
        {"accepted below the ordered: no rest, never negative", "ACCEPTAT", 2, 2, 1, 0, 0, 5},
        {"nothing accepted", "ACCEPTAT", 0, 0, 0, 0, 0, 0},
        {"the second unit gives the main one", "ACCEPTATUM1", 4, 8, 4, 5, 2.5, 20},
    };
    // All cases edit the same row one after another, so each must overwrite the figures of the
    // previous one, including the case of 0 that follows an accepted 2.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        n->Edit();
        n->FieldByName(c.camp)->SetAsFloat(c.valoare);
        n->Post();
        EXPECT_DOUBLE_EQ(Nr(n, "ACCEPTAT"), c.acceptat);
        EXPECT_DOUBLE_EQ(Nr(n, "ACCEPTATUM1"), c.acceptatUM1);
        EXPECT_DOUBLE_EQ(Nr(n, "NECESAR"), c.necesar);
        EXPECT_DOUBLE_EQ(Nr(n, "NECESARUM1"), c.necesarUM1);
        EXPECT_DOUBLE_EQ(Nr(n, "VALACCEPTAT"), c.valAcceptat);
        EXPECT_EQ(Cod(n, "ACCMODIF"), 1) << "marked by the first change and kept";
    }
}

TEST_F(Necesar, TheSecondUnitIsEditableOnlyWithARelationAndTheRight)
{
    Fereastra();
    // The two conditions are tried separately: no relation with the right, both together, and a
    // relation without the right. Only the second leaves the column editable.
    for (auto [relatie, drept, citire] : {std::tuple{0, true, true}, std::tuple{1, true, false},
                                          std::tuple{1, false, true}})
    {
        SCOPED_TRACE(String("%1 %2").arg(relatie).arg(drept).toStdString());
        // The smaller set is not widened again within the test, so the case without the right has
        // to stay last.
        if (!drept)
            Drepturi({"GENCMDFURNOPT3"});
        LiniiNecesar(w.get(), relatie);
        w->DSNecesar1RecordChanged();
        EXPECT_EQ(w->GNecesar->GetColumnByFieldName("AcceptatUM1")->ReadOnly(), citire);
    }
}

TEST_F(Necesar, AProposedQuantityIsTakenByADoubleClickOnlyInItsGridAndWithTheRight)
{
    Fereastra();
    LiniiNecesar(w.get());
    TDataSet *n = w->tNecesar1;
    // Which of the two panels is visible tells the handler whether it works for a base need or for
    // a supplement.
    w->PNecesar->SetVisible(true);
    w->PNecesarSupl->SetVisible(false);
    w->GNecesarDblClick(w->GNecesar, "PLANIF");
    EXPECT_DOUBLE_EQ(Nr(n, "ACCEPTAT"), 0) << "the base grid has no current detailing to take";
    w->GNecesarDblClick(w->GNecesar, "TEORETIC");
    EXPECT_DOUBLE_EQ(Nr(n, "ACCEPTAT"), 12);
    w->PNecesar->SetVisible(false);
    w->PNecesarSupl->SetVisible(true);
    // The click falls on the second-unit column, which holds 4.5, yet the accepted quantity
    // becomes the main-unit 9.
    w->GNecesarDblClick(w->gNecesarSupl, "PLANIFUM1");
    EXPECT_DOUBLE_EQ(Nr(n, "ACCEPTAT"), 9);
    Drepturi({"GENCMDFURNOPT3"});
    w->GNecesarDblClick(w->gNecesarSupl, "PLANIF");
    EXPECT_DOUBLE_EQ(Nr(n, "ACCEPTAT"), 9) << "without the right nothing happens";
    // The taken mark switches between 0 and 1 at each click, and it still does so with the reduced
    // rights granted above.
    w->GNecesarEditButtonClick("Preluat");
    EXPECT_EQ(Cod(n, "PRELUAT"), 1);
    w->GNecesarEditButtonClick("Preluat");
    EXPECT_EQ(Cod(n, "PRELUAT"), 0);
}

// ---------------------------------------------------------------------------------------------------------------
// stock-level rows

// The rows of method 3: a product (2.5 a day, 10 held) of one article, with the article's subunit rows.
void RanduriMedie(TGenComFurn *w)
{
    // Closes the query before its text is replaced and opened again, so the helper can be called
    // repeatedly on the same window.
    const auto q = [](TQlvDBSQLTable *t, const String &Sql)
    {
        t->Close();
        t->SetSQLText(Sql);
        t->Open();
    };
    // The columns shared by the two article tables: an average of 2.5 a day, 10 held, 40 in stock,
    // 5 days of transport and 10 days of stock. The days, the need and the mark start at 0.
    const String rand = "2.5::numeric stocmed, 10::numeric existent, 0::numeric necesar, 0::numeric preluat, "
                        "0::numeric zile, 40::numeric stoc, 5::numeric duratatr, 10::numeric zilestoc, "
                        "0::numeric totalvandut, ";
    q(w->tStocMedC, "SELECT 7::numeric produs, 6::numeric codobiect, " + rand + "1::numeric canselectsubunit");
    q(w->tStocMed, "SELECT 7::numeric produs, 6::numeric codobiect, " + rand + "0::numeric subunitatea");
    q(w->tStocMedSubunit, "SELECT 7::numeric produs, 6::numeric codobiect, 2.5::numeric stocmed, 10::numeric existent, "
                          "0::numeric necesar, 1::numeric preluat, 2::numeric subunitatea");
    q(w->tStocMedSubunitC, "SELECT 7::numeric produs, 6::numeric codobiect, 2.5::numeric stocmed, 10::numeric "
                           "existent, 0::numeric necesar, 1::numeric preluat, 2::numeric subunitatea");
    // The tests edit tStocMedC, so the data source must stand on that table for the handlers to
    // take it as current.
    w->DSStocMed->SetDataSet(w->tStocMedC);
}

TEST_F(Necesar, TheDaysOfSupplyGiveTheNeedWithTheCutAndTheSubunitRowsPlain)
{
    Fereastra();
    SeteazaManevra("Tip", 3);
    struct Caz
    {
        int zile;
        bool cumulat;
        double necesar;
        int preluat;
        double subunit;
    };
    // The need is days times 2.5 less the 10 held: 4 days give 0, 6 days give 5, and 3 days give
    // -2.5, which is cut to 0 and leaves the row unmarked. The subunit rows, filled only when
    // cumulated, keep the -2.5.
    for (const Caz &c : {Caz{4, false, 0, 1, 0}, Caz{3, false, 0, 0, 0}, Caz{6, false, 5, 1, 0}, Caz{3, true, 0, 0, -2.5},
                         Caz{6, true, 5, 1, 5}})
    {
        SCOPED_TRACE(String("%1 %2").arg(c.zile).arg(c.cumulat).toStdString());
        // The rows are loaded anew for each case, so the mark and the need start from 0 again.
        RanduriMedie(w.get());
        w->chkCumulat->SetChecked(c.cumulat);
        TDataSet *p = w->tStocMedC;
        p->Edit();
        p->FieldByName("ZILE")->SetAsInteger(c.zile);
        p->Post();
        // The edit is made in one of the two article tables, and both must end with the same need
        // and mark.
        for (TDataSet *d : {static_cast<TDataSet *>(w->tStocMedC), static_cast<TDataSet *>(w->tStocMed)})
        {
            d->First();
            EXPECT_DOUBLE_EQ(Nr(d, "Necesar"), c.necesar);
            EXPECT_EQ(Cod(d, "Preluat"), c.preluat);
        }
        for (TDataSet *d : {static_cast<TDataSet *>(w->tStocMedSubunit), static_cast<TDataSet *>(w->tStocMedSubunitC)})
        {
            d->First();
            EXPECT_DOUBLE_EQ(Nr(d, "Necesar"), c.subunit);
            EXPECT_EQ(Cod(d, "Preluat"), 1) << "the plain need leaves the flag";
        }
    }
}

TEST_F(Necesar, TheSalesTotalGivesTheNeedOfTheStockDaysAfterTheTransport)
{
    Fereastra();
    SeteazaManevra("Tip", 3);
    w->NrZile = 30;
    // 300 sold in 30 days is 10 a day, so the 5 transport days use 50 and 10 stock days ask for
    // 100. A stock of 40 is gone by then, giving 100; a stock of 80 leaves 30, giving 70.
    for (auto [stoc, necesar] : {std::pair{40.0, 100.0}, std::pair{80.0, 70.0}})
    {
        SCOPED_TRACE(stoc);
        RanduriMedie(w.get());
        TDataSet *p = w->tStocMedC;
        p->Edit();
        p->FieldByName("Stoc")->SetAsFloat(stoc);
        // Posted before the sales total, so the stock is already in place when the total triggers
        // the calculation.
        p->Post();
        p->Edit();
        p->FieldByName("TOTALVANDUT")->SetAsFloat(300);
        p->Post();
        EXPECT_DOUBLE_EQ(Nr(p, "Necesar"), necesar);
    }
}

TEST_F(Necesar, DaysCopiedDownFromTheLastRowChangeNothingAndRowsWithoutStockDaysAreMarked)
{
    Fereastra();
    SeteazaManevra("Tip", 3);
    RanduriMedie(w.get());
    TDataSet *p = w->tStocMedC;
    // The single row is also the last one, so there is no row below it to receive the days.
    p->Last();
    w->GStocMedColumns8TitleButtonClick();
    EXPECT_DOUBLE_EQ(Nr(p, "Necesar"), 0);
    EXPECT_EQ(Cod(p, "Zile"), 0);
    EXPECT_EQ(w->CuloareCelulaStocMed(), -1);
    p->Edit();
    p->FieldByName("ZileStoc")->SetAsInteger(0);
    p->Post();
    // The colour changes only through ZileStoc being 0; before that edit the same call returned
    // -1.
    EXPECT_EQ(w->CuloareCelulaStocMed(), 8158460);
}

TEST_F(Necesar, PictureOfTheStockLevelRowsWithoutStockDays)
{
    Fereastra();
    SeteazaManevra("Tip", 3);
    RanduriMedie(w.get());
    TDataSet *p = w->tStocMedC;
    p->Edit();
    p->FieldByName("ZileStoc")->SetAsInteger(0);
    p->Post();
    w->Tab->SetActivePage(w->TConfig);
    h.ProcessMessages();
    String why;
    // Only the grid is compared, so the rest of the page can change without affecting this
    // picture.
    EXPECT_TRUE(h.MatchGolden(h.Grab(w->GStocMed), String(TESTS_FIXTURES) + "/gencmdf_stocmed_zilestoc0.png", &why))
        << why.toStdString();
}

TEST_F(Necesar, ArticlesWithoutTheirOptimalStockJoinTheNeedAndZeroNeedLinesGo)
{
    // norms of the shop: 86945 without a warehouse (maximum 30), with a warehouse (maximum 90, not read); the firm's
    // maximum 40; 4 held at the shop
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern, stocmin, stocmed, stocmax) VALUES (86945, 4, "
         "'Cafea', 'C45', 5, 20, 40), (86946, 4, 'Ceai', 'C46', 5, 20, 40)");
    // Three maximum levels compete for the coffee, 40, 30 and 90, all different, so the value
    // found in the line shows which row was read.
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, codgest, stocmin, stocmed, stocmax) "
         "VALUES (86945, 86945, 2, NULL, 3, 10, 30), (86946, 86945, 2, 86901, 9, 9, 90)");
    Stoc(86945, 86945, 86901, 4);
    Fereastra();
    SeteazaManevra("TipNecesar", 4);
    // a hand-made line of no need goes; the tea is a need line already
    LinieNecesar(1, 6, {});
    LinieNecesar(2, 86946, {{1, 5}});
    w->CodU = 2;
    w->PrelArtStocOptimClick();
    EXPECT_FALSE(w->chkCumulat->Checked());
    // The lookup helper returns -1 for a line that no longer exists.
    EXPECT_LT(Linie(1, "Necesar"), 0) << "the line of no need is deleted";
    TMemTable c(nullptr);
    c.CloneCursor(*w->TArt, true, false);
    ASSERT_TRUE(c.Locate("CodObiect", Variant(qlonglong(86945))));
    EXPECT_GT(Cod(&c, "CodU"), 2) << "keys above the window's counter";
    EXPECT_DOUBLE_EQ(Nr(&c, "StocMax"), 30) << "the shop's level without a warehouse";
    EXPECT_DOUBLE_EQ(Nr(&c, "DinStoc"), 4);
    EXPECT_GT(Nr(&c, "Necesar"), 0);
    EXPECT_DOUBLE_EQ(Nr(&c, "Necesar"), Nr(&c, "NecesarUMP"));
    EXPECT_EQ(Cod(&c, "TFurnVid"), 1);
    int ceai = 0;
    for (c.First(); !c.Eof(); c.Next())
    {
        // Counts the tea's lines over the whole table, so a second line added by the command would
        // show as 2.
        ceai += Cod(&c, "CodObiect") == 86946;
        EXPECT_NE(Nr(&c, "Necesar"), 0) << Cod(&c, "CodObiect");
    }
    EXPECT_EQ(ceai, 1) << "an article already in the need is skipped";
}

TEST_F(Necesar, AtTheHeadOfficeTheTakenArticlesGetTheFirmsStockLevels)
{
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern, stocmin, stocmed, stocmax) VALUES (86945, 4, "
         "'Cafea', 'C45', 5, 20, 40)");
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, codgest, stocmin, stocmed, stocmax) "
         "VALUES (86945, 86945, 2, NULL, 3, 10, 30)");
    Stoc(86945, 86945, 86901, 4);
    Fereastra();
    SeteazaManevra("TipNecesar", 4);
    // the head office gathers on its default subunit
    const int64_t implicita = g_SubunitateDefault;
    // The document subunit stays 2 while the connection is moved to subunit 1, so the window sees
    // the head office and still has a subunit to gather for.
    g_SubunitateDefault = 2;
    a->VS.g_Subunitate = 1;
    // Restores both values even when the assertion further down ends the test, since later tests
    // share this connection and the global.
    struct R
    {
        TQlvSQLConnection *a;
        int64_t implicita;
        ~R()
        {
            a->VS.g_Subunitate = 2;
            g_SubunitateDefault = implicita;
        }
    } r{a, implicita};
    w->PrelArtStocOptimClick();
    TMemTable c(nullptr);
    c.CloneCursor(*w->TArt, true, false);
    ASSERT_TRUE(c.Locate("CodObiect", Variant(qlonglong(86945))));
    EXPECT_DOUBLE_EQ(Nr(&c, "StocMax"), 40) << "the firm's article-object level";
    // The shop's own row says 3 and 30; reading 5 and 40 shows that it was passed over.
    EXPECT_DOUBLE_EQ(Nr(&c, "StocMin"), 5);
}

// ---------------------------------------------------------------------------------------------------------------
// title-button commands

TEST_F(Necesar, OneSupplierForTheSelectedLinesWithItsOnlyLocationAndTheWholeNeed)
{
    Exec("INSERT INTO npart (codpart, den_part, codmoneda) VALUES (86940, 'Furnizor unic', 0)");
    // The supplier has exactly one location, which is what lets the command take it without a
    // second lookup.
    Exec("INSERT INTO nagenda (codagenda, codpart, obs, sediusocial, tip) VALUES (86941, 86940, 'Depozit sud', 1, 0)");
    Fereastra();
    LinieNecesar(1, 6, {{1, 5}});
    LinieNecesar(2, 7, {});
    LinieNecesar(3, 8, {{2, 4}});
    for (int cod : {1, 2})
    {
        w->TArt->Locate("CodU", Variant(cod));
        w->TArt->Edit();
        w->TArt->FieldByName("Preluat")->SetAsInteger(1);
        w->TArt->Post();
    }
    SeteazaManevra("Sursa", 0);
    SeteazaManevra("TipListaFurn", 1);
    int cautari = 0;
    alege = [&](TDataSet *v)
    {
        ++cautari;
        return v->Locate("CodPart", Variant(qlonglong(86940)));
    };
    w->ArtGridSecColumns10TitleButtonClick();
    EXPECT_EQ(cautari, 1) << "one location is taken without asking";
    // The list was set to kind 1 before the command, so the 0 shows that the command itself
    // switched it back.
    EXPECT_EQ(w->HM("TipListaFurn"), 0);
    TMemTable f(nullptr);
    f.CloneCursor(*w->TFurn, true, false);
    f.SetFiltered(false);
    std::map<int64_t, double> cant;
    for (f.First(); !f.Eof(); f.Next())
    {
        cant[Cod(&f, "CodTArt")] = Nr(&f, "Cant");
        EXPECT_EQ(Cod(&f, "CodLocatie"), 86941);
        EXPECT_EQ(Cod(&f, "TipProvenienta"), 500);
        EXPECT_EQ(f.FieldByName("Obs")->AsString(), "Depozit sud");
    }
    EXPECT_EQ(cant, (std::map<int64_t, double>{{1, 5}, {2, 0}})) << "a selected line of no need gets a line of 0";
    EXPECT_DOUBLE_EQ(Linie(1, "CantFinal"), 5);
    EXPECT_EQ(Linie(3, "Furn"), 0);
}

TEST_F(Necesar, RatesAreRefreshedOnlyForProposalsInForeignCurrency)
{
    Fereastra();
    TDataSet *g = w->TGen.get();
    // Both proposals start at the rate 7, so a refresh shows as a change: currency 0 must keep it
    // and currency 2 must get the rate of the document's day.
    for (auto [cod, mon] : {std::pair{1, 0}, std::pair{2, 2}})
    {
        g->Append();
        g->FieldByName("CodU")->SetAsInteger(cod);
        g->FieldByName("Mon")->SetAsInteger(mon);
        g->FieldByName("Curs")->SetAsFloat(7);
        g->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 17));
        g->Post();
    }
    w->GenGridColumns3TitleButtonClick();
    g->Locate("CodU", Variant(1));
    EXPECT_DOUBLE_EQ(Nr(g, "Curs"), 7) << "the local currency keeps its rate";
    g->Locate("CodU", Variant(2));
    EXPECT_DOUBLE_EQ(Nr(g, "Curs"), GetCursMoneda(2, int32_t(w->KBancaCursPUV), "17.01.2024"));
}

// ---------------------------------------------------------------------------------------------------------------
// filters and saved settings

TEST_F(Necesar, AFirstOpeningHasEveryBoxUncheckedAndNoLists)
{
    Fereastra();
    // The boxes are checked beforehand so that the reading has to clear them; boxes left as they
    // were would fail.
    for (TCheckBox *c : {w->chkToateVanz, w->chkTermen, w->chkGest, w->chk2, w->ckFactIes, w->chkPeZile})
        c->SetChecked(true);
    w->ReadChild();
    for (TCheckBox *c : {w->chkToateVanz, w->chkTermen, w->chkGest, w->chk2, w->ckFactIes, w->chkPeZile})
        EXPECT_FALSE(c->Checked()) << c->Name().toStdString();
    EXPECT_EQ(w->lstSelGest->Items()->Count(), 0);
    EXPECT_EQ(w->lstSelIOART->Items()->Count(), 0);
}

TEST_F(Necesar, TheChoicesSavedAtCloseAreReadByTheNextOpening)
{
    Fereastra();
    // The files are removed before the test and again at the end, so neither an earlier run nor
    // this one can supply the choices of another test.
    const String layout = QlvAppDataPath() + w->SaveName;
    QFile::remove(layout);
    QFile::remove(w->FisierLista(w->lstSelGest));
    w->lstSelGest->Items()->AddObject("Magazie dorita", NewCodItem("86901"));
    for (TCheckBox *c : {w->chkTermen, w->ckAvizIes, w->chkCentr})
        c->SetChecked(true);
    dynamic_cast<TCustomEdit *>(w->txtTermen)->SetText("20.01.2024");
    // The saving belongs to closing the window, so it is closed properly before the object is
    // destroyed.
    w->Close();
    h.ProcessMessages();
    w.reset();
    Fereastra();
    for (TCheckBox *c : {w->chkTermen, w->ckAvizIes, w->chkCentr})
        EXPECT_TRUE(c->Checked()) << c->Name().toStdString();
    // A box left unchecked must come back unchecked, which rules out a reading that checks them
    // all.
    EXPECT_FALSE(w->chkToateVanz->Checked());
    EXPECT_EQ(dynamic_cast<TCustomEdit *>(w->txtTermen)->Text(), "20.01.2024");
    ASSERT_EQ(w->lstSelGest->Items()->Count(), 1);
    EXPECT_EQ(CodOfItem(w->lstSelGest->Items()->Objects(0)), "86901");
    QFile::remove(layout);
    QFile::remove(w->FisierLista(w->lstSelGest));
}

TEST_F(Necesar, AListEmptiedBeforeClosingComesBackAndEachFirmHasItsOwn)
{
    Fereastra();
    const String fisier = w->FisierLista(w->lstSelGest);
    QFile::remove(fisier);
    // The file name ends with the firm's code and the list's name, which keeps the lists of two
    // firms apart.
    EXPECT_TRUE(fisier.endsWith("_" + IntToStr(a->VS.g_FirmaCurenta) + "_lstSelGest"));
    w->lstSelGest->Items()->AddObject("Magazie dorita", NewCodItem("86901"));
    w->SaveSelListItems(w->lstSelGest);
    ClearCodItems(w->lstSelGest);
    // Saving the emptied list leaves the file with its earlier item, so the next loading brings
    // the warehouse back.
    w->SaveSelListItems(w->lstSelGest);
    w->LoadSelListItems(w->lstSelGest);
    ASSERT_EQ(w->lstSelGest->Items()->Count(), 1);
    EXPECT_EQ(w->lstSelGest->Items()->Strings(0), "Magazie dorita");
    EXPECT_EQ(CodOfItem(w->lstSelGest->Items()->Objects(0)), "86901");
    // another firm reads its own file
    const int64_t firma = a->VS.g_FirmaCurenta;
    // The file name is worked out from the current firm at each call, so from here on the removal
    // and the loading concern the other firm's file.
    a->VS.g_FirmaCurenta = firma + 1000;
    ClearCodItems(w->lstSelGest);
    QFile::remove(w->FisierLista(w->lstSelGest));
    w->LoadSelListItems(w->lstSelGest);
    EXPECT_EQ(w->lstSelGest->Items()->Count(), 0);
    // Put back before the last check of the day's work ends, as the connection is shared with the
    // tests that follow.
    a->VS.g_FirmaCurenta = firma;
    QFile::remove(fisier);
}

TEST_F(Necesar, WarehouseTypesAddTheirWarehousesOnceAndTheAllBoxLocksThem)
{
    Fereastra();
    // Counts by name and not by presence, so an item listed twice is noticed.
    const auto numara = [this](const String &Den)
    {
        int n = 0;
        for (int i = 0; i < w->lstSelGest->Items()->Count(); ++i)
            n += w->lstSelGest->Items()->Strings(i) == Den;
        return n;
    };
    // This box adds the warehouses of type 1, so 86902 comes in and 86901, of type 0, stays out.
    // Unchecking it takes them out again.
    w->chk2->SetChecked(true);
    EXPECT_EQ(numara("Magazie nedorita"), 1);
    EXPECT_EQ(numara("Magazie dorita"), 0) << "a warehouse of another type";
    w->chk2->SetChecked(false);
    EXPECT_EQ(numara("Magazie nedorita"), 0);
    w->chk2->SetChecked(true);
    EXPECT_EQ(numara("Magazie nedorita"), 1) << "checked twice, listed once";
    const int n = w->lstSelGest->Items()->Count();

    // Checking the box for all warehouses clears and disables the four type boxes and disables the
    // list, but does not empty it, so the earlier choice is still there afterwards.
    w->chkGest->SetChecked(true);
    for (TCheckBox *c : {w->chk1, w->chk2, w->chk3, w->chk4})
    {
        EXPECT_FALSE(c->Checked());
        EXPECT_FALSE(c->Enabled());
    }
    EXPECT_FALSE(w->lstSelGest->Enabled());
    EXPECT_EQ(w->lstSelGest->Items()->Count(), n) << "the list keeps its items";
    // Unchecking the box for all while the list is empty opens the selector. It is expected
    // beforehand and cancelled, and the controls must still be enabled again.
    ClearCodItems(w->lstSelGest);
    h.ExpectModalResult("TQlvListDialogFrm", mrCancel);
    w->chkGest->SetChecked(false);
    EXPECT_TRUE(w->chk2->Enabled());
    EXPECT_TRUE(w->lstSelGest->Enabled());
}

TEST_F(Necesar, ASupplierListedTwiceIsRefusedAndARemovedOneTakesItsForecastRows)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (86940, 'Furnizor unu'), (86941, 'Furnizor doi')");
    Fereastra();
    // Both tables are filled from selects without stored rows: two suppliers, and three forecast
    // rows of which two belong to 86940.
    w->tPart->SetSQLText("SELECT 86940::numeric codpart UNION ALL SELECT 86941");
    w->tPart->Open();
    w->tNecVanzPrevZ->SetSQLText("SELECT 86940::numeric codpart, 6::numeric codobiect UNION ALL SELECT 86940, 7 UNION "
                                 "ALL SELECT 86941, 8");
    w->tNecVanzPrevZ->Open();
    // Picks a supplier that is already listed, so the command must answer with the message and
    // leave the count at 2.
    alege = [](TDataSet *v) { return v->Locate("CodPart", Variant(qlonglong(86940))); };
    w->bAddPartClick();
    EXPECT_EQ(mesaje, std::vector<String>{"Furnizor selectat deja !"});
    EXPECT_EQ(w->tPart->RecordCount(), 2);
    w->tPart->First();
    // Called directly after the move so that the forecast rows are narrowed to the current
    // supplier, 2 of the 3.
    w->DSPartRecordChanged();
    EXPECT_EQ(w->tNecVanzPrevZ->RecordCount(), 2) << "the current supplier's rows";
    w->bDelPartClick();
    EXPECT_EQ(w->tPart->RecordCount(), 1);
    // With the filter off, the count covers all suppliers; a deletion that had removed only the
    // supplier would leave 3.
    w->tNecVanzPrevZ->SetFiltered(false);
    EXPECT_EQ(w->tNecVanzPrevZ->RecordCount(), 1);
    EXPECT_EQ(Cod(w->tNecVanzPrevZ, "CodPart"), 86941);
}

// ---------------------------------------------------------------------------------------------------------------
// articles, units, rounding

TEST_F(Necesar, RoundingTruncationAndRoundingUpOfProposalQuantities)
{
    struct Caz
    {
        int tip;
        double cant, rezultat;
    };
    // Type 1 truncates and adds one when there is a fraction: 2.3 gives 3, 2 stays 2, and -2.5
    // gives -1, not -2. Type -1 cuts the fraction towards zero, and type 0 rounds halves away from
    // zero.
    for (const Caz &c : {Caz{1, 2.3, 3}, Caz{1, 2, 2}, Caz{1, -2.5, -1}, Caz{-1, 2.9, 2}, Caz{-1, -2.9, -2},
                         Caz{0, 2.5, 3}, Caz{0, -2.5, -3}})
    {
        SCOPED_TRACE(String("%1 %2").arg(c.tip).arg(c.cant).toStdString());
        EXPECT_DOUBLE_EQ(gencmdf::RotunjesteCantitate(c.cant, c.tip), c.rezultat);
    }
}

TEST_F(Necesar, AnotherUnitConvertsTheLineAndItsSupplierLines)
{
    Fereastra();
    LinieNecesar(1, 6, {{1, 30}});
    TDataSet *a = w->TArt.get();
    a->Edit();
    a->FieldByName("NecesarUMP")->SetAsFloat(30);
    a->FieldByName("PretUMP")->SetAsFloat(1.5);
    a->Post();
    TMemTable u(nullptr);
    u.FieldDefs().Add("CodUM1", ftInteger);
    u.FieldDefs().Add("Zecimale", ftInteger);
    u.FieldDefs().Add("Den_UM1", ftString, 15);
    u.FieldDefs().Add("Paritate", ftFloat);
    u.CreateDataSet();
    u.Append();
    u.FieldByName("CodUM1")->SetAsInteger(9);
    u.FieldByName("Zecimale")->SetAsInteger(0);
    // No decimals for this unit, so the converted quantity is rounded to whole units.
    u.FieldByName("Den_UM1")->SetAsString("bax");
    u.FieldByName("Paritate")->SetAsFloat(12);
    u.Post();
    // The need is divided by the 12 main units in one box and the price is multiplied by it, 1.5 x
    // 12 = 18.
    w->OnSelectUMSec(&u);
    EXPECT_DOUBLE_EQ(Nr(a, "Necesar"), 3) << "30/12 = 2.5, rounded half up";
    EXPECT_DOUBLE_EQ(Nr(a, "Pret"), 18);
    EXPECT_EQ(a->FieldByName("DUM")->AsString(), "bax");
}

TEST_F(Necesar, AnArticleAlreadyInTheNeedCannotBeChosenAgain)
{
    Fereastra();
    LinieNecesar(1, 6, {{1, 3}});
    TMemTable v(nullptr);
    v.FieldDefs().Add("CodObiect", ftInteger);
    v.CreateDataSet();
    v.Append();
    v.FieldByName("CodObiect")->SetAsInteger(6);
    v.Post();
    // 13 is the Enter key, by which a row is chosen; the flag starts as true, so only the handler
    // can have refused it.
    QChar k(13);
    bool poate = true;
    w->OnChooseArt(k, &v, poate);
    EXPECT_FALSE(poate);
    EXPECT_EQ(mesaje, std::vector<String>{"Articol deja selectat !"});
}

TEST_F(Necesar, AChosenArticleWithoutTakenPendingOrdersIsAHandMadeLineOfZeros)
{
    Fereastra();
    TMemTable v(nullptr);
    v.FieldDefs().Add("CodObiect", ftInteger);
    v.FieldDefs().Add("CodUM1", ftInteger);
    v.FieldDefs().Add("DENOBIECT", ftString, 50);
    v.CreateDataSet();
    v.Append();
    v.FieldByName("CodObiect")->SetAsInteger(86999);
    v.FieldByName("CodUM1")->SetAsInteger(1);
    v.FieldByName("DENOBIECT")->SetAsString("Fara comenzi");
    v.Post();
    // No order asks for article 86999, so the line comes from the chosen row alone and has no
    // sources under it.
    w->AfterChooseArt(&v);
    ASSERT_EQ(w->TArt->RecordCount(), 1);
    TDataSet *a = w->TArt.get();
    EXPECT_EQ(Cod(a, "CodU"), 1);
    EXPECT_EQ(Cod(a, "Manual"), 1);
    for (const char *c : {"Acceptat", "DinStoc", "DinComenzi", "Necesar"})
        EXPECT_DOUBLE_EQ(Nr(a, c), 0) << c;
    // The parity is left empty rather than 0, so code reading it must expect a null on such a
    // line.
    EXPECT_TRUE(a->FieldByName("Paritate")->IsNull());
    EXPECT_TRUE(w->TCom->IsEmpty());
}

TEST_F(Necesar, DeletingTheOnlyLineOfAProposalDeletesTheProposal)
{
    Fereastra();
    TDataSet *g = w->TGen.get();
    g->Append();
    g->FieldByName("CodU")->SetAsInteger(1);
    g->Post();
    TDataSet *l = w->TGen1.get();
    l->Append();
    // The same CodU ties this line to the proposal above, and it is its only line.
    l->FieldByName("CodU")->SetAsInteger(1);
    l->FieldByName("Index")->SetAsInteger(1);
    l->Post();
    // Deletes the current line and then, because none is left, the proposal too; an empty proposal
    // is not kept.
    w->QlvButton2Click();
    EXPECT_TRUE(l->IsEmpty());
    EXPECT_TRUE(g->IsEmpty());
}

// ---------------------------------------------------------------------------------------------------------------
// spreadsheet import

class Import : public Necesar
{
protected:
    void SetUp() override
    {
        Necesar::SetUp();
        // Without the file the import uses its built-in layout, which is the one Foaie writes.
        QFile::remove(ProgramFolder() + "ImportXLS.ini");
        // The second external code contains an apostrophe, doubled here for SQL; the import has to
        // find it from the plain text O'Neil in the sheet.
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern) VALUES (86991, 4, 'Faina', 'F-1'), "
             "(86992, 4, 'Zahar', 'O''Neil')");
        // The process number in the name keeps test runs that share the temporary folder from
        // overwriting each other's sheet.
        fisier = QDir::tempPath() + "/necesar_import_" + IntToStr(QCoreApplication::applicationPid()) + ".xlsx";
    }
    void TearDown() override
    {
        QFile::remove(fisier);
        Necesar::TearDown();
    }
    // A sheet whose first used column is B: rows from the eleventh on hold the end mark in B, the identifier in C
    // and the quantity in E.
    void Foaie(const std::vector<std::vector<String>> &Randuri)
    {
        auto x = ListaExport::NewXlsxWriter(fisier);
        x->AddSheet("Foaie");
        // Columns and rows are counted from 0, so this heading in column 1 makes B the first used
        // column; column A stays empty.
        x->WriteString(0, 1, 0, -1, "antet");
        // Row 10 counted from 0 is the eleventh row of the sheet.
        int r = 10;
        for (const auto &rand : Randuri)
        {
            // Empty texts are skipped, so such a cell does not exist in the sheet; a row without
            // its first cell is how a test marks the end.
            for (size_t c = 0; c < rand.size(); ++c)
                if (!rand[c].isEmpty())
                    x->WriteString(0, 1 + int(c), r, -1, rand[c]);
            ++r;
        }
        x->Save();
    }
    std::vector<String> neidentificate;
    String fisier;
    void Importa()
    {
        // The file choice and the list of unidentified articles are answered here, so the import
        // runs without opening a dialog. The collected texts add up over repeated imports.
        w->AlegeFisierImport = [this] { return fisier; };
        w->ArataNeidentificate = [this](TStringList *l)
        {
            for (int i = 0; i < l->Count(); ++i)
                neidentificate.push_back((*l)[i]);
        };
        w->ImportArtXLS();
    }
};

TEST_F(Import, IdentifiedArticlesAddTheirQuantitiesAndTheUnknownAreListed)
{
    Fereastra();
    // The first two rows are the same article, once with a point and once with a comma, and add up
    // to 25. The last row has no mark in B, so reading stops before its 100.
    Foaie({{"1", "F-1", "", "12.5"},
           {"2", "F-1", "", "12,5"},
           {"3", "O'Neil", "", "1"},
           {"5", "necunoscut", "", "3"},
           {"", "F-1", "", "100"}});
    Importa();
    TMemTable c(nullptr);
    c.CloneCursor(*w->TArt, true, false);
    std::map<int64_t, double> cant;
    for (c.First(); !c.Eof(); c.Next())
        cant[Cod(&c, "CodObiect")] = Nr(&c, "Acceptat");
    EXPECT_EQ(cant, (std::map<int64_t, double>{{86991, 25}, {86992, 1}}));
    for (c.First(); !c.Eof(); c.Next())
    {
        // new lines of the session's subunit, with no supplier chosen yet
        EXPECT_EQ(Cod(&c, "Subunitatea"), 2) << Cod(&c, "CodObiect");
        EXPECT_EQ(Cod(&c, "TFurnVid"), 1) << Cod(&c, "CodObiect");
    }
    const String m = "Identificatorul CodExtern : necunoscut nu se regaseste in baza de date !";
    // The unknown identifier is reported twice on purpose of the check, once in the list and once
    // as a message, with the same words.
    EXPECT_EQ(neidentificate, std::vector<String>{m});
    EXPECT_EQ(mesaje, std::vector<String>{m});
}

TEST_F(Import, AQuantityThatIsNoNumberStopsAfterListingTheUnidentified)
{
    Fereastra();
    // A quantity with both a point and a comma is not accepted. The unknown article of the first
    // row is still listed before the exception, and the valid third row is not taken either.
    Foaie({{"1", "necunoscut", "", "3"}, {"2", "F-1", "", "1.234,5"}, {"3", "F-1", "", "1"}});
    EXPECT_THROW(Importa(), Exception);
    EXPECT_EQ(neidentificate.size(), 1u);
    EXPECT_TRUE(w->TArt->IsEmpty());
}

TEST_F(Import, TheLayoutFileChoosesTheKeyColumnTheColumnsAndTheFirstRow)
{
    const String ini = ProgramFolder() + "ImportXLS.ini";
    // Removes the layout file at the end of the test, even when an assertion ends it early.
    struct R
    {
        String f;
        ~R() { QFile::remove(f); }
    } r{ini};
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Articles are found by name in column 0, quantities are in column 1 and reading starts at
        // row 1, all counted from 0, so the heading in row 0 is skipped.
        f.write("[APROVIZIONARE]\nIDENTIF_NAME=Denumire\nIDENTIF_COL=0\nCANT_COL=1\nLINIE_START=1\nNR_COL=0\n");
    }
    Fereastra();
    auto x = ListaExport::NewXlsxWriter(fisier);
    x->AddSheet("Foaie");
    x->WriteString(0, 0, 0, -1, "Denumire");
    x->WriteString(0, 0, 1, -1, "Zahar");
    x->WriteString(0, 1, 1, -1, "4");
    x->Save();
    Importa();
    ASSERT_EQ(w->TArt->RecordCount(), 1);
    EXPECT_EQ(Cod(w->TArt.get(), "CodObiect"), 86992);
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "Acceptat"), 4);

    // a key column that is not a plain name never reaches the statement
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[APROVIZIONARE]\nIDENTIF_NAME=codextern = codextern OR 1\n");
    f.close();
    // The sheet on disk is still the one that imported well, so only the changed key column can be
    // the cause of the refusal.
    Importa();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Coloana de identificare codextern = codextern OR 1 nu este valida !");
    EXPECT_EQ(w->TArt->RecordCount(), 1);
}

TEST_F(Import, AnUnreadableFileIsTold)
{
    Fereastra();
    QFile f(fisier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain text under a spreadsheet's name: the reader's failure has to end in a message and not
    // in an exception that leaves the import.
    f.write("nu este o foaie");
    f.close();
    Importa();
    EXPECT_EQ(mesaje, std::vector<String>{"Nu pot citi fisierul selectat"});
    EXPECT_TRUE(neidentificate.empty());
}
} // namespace
