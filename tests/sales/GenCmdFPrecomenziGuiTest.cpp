// The order proposals of the supplier-order generator offscreen over the sandbox: the supplier lines grouped by the
// firm's keys, their prices, sources and links, the minimum-quantity stop, the re-cut along client-order terms, the
// command's checks and its grids, the proposals' locations and their numbers given back by a rebuild.
#include "sales/orders/NComandDB.h"
#include "sales/supply/CRestCmd.h"
#include "sales/supply/GenCmdF.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/CarneteDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QFile>

#include <deque>
#include <map>
#include <ostream>
#include <set>
#include <vector>

// Drives the supplier-order generator window without a display and checks both its in-memory
// tables and the orders it writes to the database. The Precomenzi fixture prepares the session and
// opens the window. Helpers then fill need lines, supplier lines, client-order rows and settings,
// and a build turns them into proposals (TGen), their lines (TGen1) and links (TGen2), which the
// generation posts as orders. Stored results are mostly read back through a separate session. The
// window must be opened before any helper that fills it, and the two line counters must be zeroed
// when one test opens several windows. Stari opens the window on stored estimate states, and
// Analizor answers in place of the supply-source analysis.
FORMS_TEST_ENVIRONMENT;

// GoogleTest finds this overload through the argument's type, so it stands outside the anonymous
// namespace below. With it a failed comparison of texts, or of vectors of texts, prints readable
// quoted strings.
inline void PrintTo(const String &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{
using gencmdf::Cod;
using gencmdf::Nr;

// The clock override and the window's reference date both use this day, and the dates in the cases
// are chosen around it: a term of 16 January is already too early, and a rate dated 18 January is
// not yet in force.
const TDateTime kAzi = EncodeDate(2024, 1, 17);

// One supplier line as the choice leaves it; what a case does not name stays as here.
struct Furn
{
    int32_t CodTArt = 1;
    int32_t Furn = 86100;
    double Cant = 10, Pret = 2;
    TDateTime Termen = EncodeDate(2024, 1, 25);
    // Becomes the date of the proposal the line goes to, so lines of different dates are split
    // into different proposals unless the window was opened on restored estimates.
    TDateTime DataStart = kAzi;
    // The defaults keep a line on the plain path: national currency 0, a location already known,
    // and the same subunit 2 that SetUp gives the session. A case that changes one of them tests
    // that one alone.
    int32_t Mon = 0, CodLocatie = 86001, Subunitatea = 2, Facturabil = 0;
    // The kind of source decides where CodDoc1 ends up on the proposal line: kind 10 writes it as
    // the contract line, kind 51 as the offer line, and kind 75 (a promotion) writes neither.
    int32_t TipProvenienta = 0, CodDoc1 = 0;
    // The minimum in CantMin stops a build for offer lines only, not for contract lines.
    // PretSperat is the hoped-for price and counts when TipPret is 1.
    double CantMin = 0, CantContr = 0, AdDim = 0, ProcDisc = 0, PretSperat = 0;
    int32_t TipPret = 0;
    // When it is not 0, the generated order line gets a precmdlink row to this pre-order line,
    // with the accepted quantity.
    int32_t CodPreComanda1 = 0;
    // the second unit of the line, as the choice writes it from the offer
    int32_t UM1 = 0, RelatieUM1 = 0;
    // D1 is the factor of the unit relation. With relation 4 and D1 = 0.25, 4 pieces make 1 of the
    // second unit, which is the pair of values the unit test starts from.
    double D1 = 0, CantUM1 = 0;
};

// Owns the window under test and replaces its dialogs with recorded or scripted answers, so a test
// runs unattended. The table helpers write straight through w and need an open window. Several of
// them also move cursors or cancel the line range, so a test should position a table again after
// calling them.
class Precomenzi : public doctests::DocTests
{
protected:
    // Puts the session into one known state before a window exists: rights, subunit 2, the fixed
    // date, and no stored value for two settings. What it changes outside the database, such as
    // the clock and the global subunit, is put back by TearDown.
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        InstallQlvMultiLangDlgHooks();
        // A defaults file that an earlier run may have left in the program folder would otherwise
        // be there for the window of this test, and the results could then depend on the order in
        // which tests run.
        QFile::remove(IncludeTrailingPathDelimiter(ProgramFolder()) + "Defaults.Ini");
        CloseDrepturiUser();
        QLVDB_UserCode = 1;
        // The rights are a table in memory and not read from the server. The fields are defined
        // before CreateDataSet, and the index on the function code is made and selected before the
        // rows go in.
        DrepturiAccess = new TMemTable(nullptr);
        DrepturiAccess->FieldDefs().Add("CodExternFunctie", ftString, 40);
        DrepturiAccess->FieldDefs().Add("Acces", ftInteger, 0);
        DrepturiAccess->CreateDataSet();
        DrepturiAccess->IndexDefs().Add("CodExternFunctie", "CodExternFunctie");
        DrepturiAccess->SetIndexName("CodExternFunctie");
        // These functions all get the same access value. A test that needs a further right appends
        // it to the same table later, as the double-click test does with CMDFURN for the orders
        // window.
        for (const char *d : {"GENCMDFURNOPT1", "GENCMDFURNOPT2", "GENCMDFURNOPT3", "GENCMDFURNOPT4", "GENCMDFURNOPT5",
                              "GENCMDFURNOPT6", "GENCMDFURNOPT7", "GENCFNECESAR"})
        {
            DrepturiAccess->Append();
            DrepturiAccess->Fields(0)->SetAsString(d);
            DrepturiAccess->Fields(1)->SetAsInteger(63);
            DrepturiAccess->Post();
        }
        // The working subunit is kept in three places: on the connection, in this global and in
        // the server's package state. The next lines set all three to 2, so that window code and
        // server code agree. The old global is saved because it outlives the fixture.
        oldSub = g_SubunitateDoc;
        a->VS.g_Subunitate = 2;
        g_SubunitateDoc = 2;
        Exec("SELECT pkg_globals_setsubunitate(2)");
        // Freezes the program's date for the whole test. The server's own CURRENT_DATE is not
        // affected, a difference the test of days to the server's date makes use of.
        platform::SetClockOverride(true, kAzi);
        // Removes any stored values of these two settings, for the firm and for its users, so that
        // what the sandbox database happens to hold does not decide how a test behaves.
        Exec("DELETE FROM constval WHERE codconstluna IN (SELECT l.codconstluna FROM constluna l JOIN const1 c ON "
             "c.codconst1 = l.codconst1 WHERE upper(c.simbol) IN ('POSTRETINFOSOC', 'POSTRETINFOSOCUSR'))");
    }
    // Destroys the window first, while the rights, the clock, the subunit and the session it
    // worked with are still there, and only then undoes those and lets the base fixture close
    // down.
    void TearDown() override
    {
        w.reset();
        CloseDrepturiUser();
        platform::SetClockOverride(false);
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    // Opens a fresh window with empty tables and returns a pointer that stays valid until w is
    // reset or replaced. The hooks are set before Show, so that a message or search raised while
    // opening is already caught. It does not clear mesaje, cautari, alegeri or the line counters;
    // a test that opens several windows resets those it relies on.
    TGenComFurn *Fereastra(bool Intern = false)
    {
        // Without this the old window would still exist while the new one is constructed, because
        // the assignment destroys the old object only after make_unique has returned.
        w.reset();
        w = std::make_unique<TGenComFurn>(nullptr, Intern);
        w->Mesaj = [this](const String &m, TMsgDlgType) { mesaje.push_back(m); };
        w->Intreaba = [](const String &) { return true; };
        // Stands for the search dialog. It notes how many rows were offered, or -1 without a
        // dataset, and takes the next scripted answer. With no answer left it reports a cancelled
        // search. On true it leaves the dataset on its current row, which then counts as the row
        // chosen.
        w->Cauta = [this](TDataSet *v, TControl *, int64_t)
        {
            cautari.push_back(v ? v->RecordCount() : -1);
            if (alegeri.empty())
                return false;
            const bool r = alegeri.front();
            alegeri.pop_front();
            return r;
        };
        w->Show();
        h.ProcessMessages();
        // The reference date is written with the window's change handlers live, as if it were
        // typed in. Manevra, by contrast, raises SkipChanges around its writes.
        w->TManevra->Edit();
        w->TManevra->FieldByName("DataRef")->SetAsDateTime(kAzi);
        w->TManevra->Post();
        return w.get();
    }
    // Adds one need line for article Obiect under the code CodU, which supplier lines and
    // client-order rows refer to as CodTArt. CantFinal is the quantity already covered; the
    // need-limit check compares it with Necesar.
    void LinieNecesar(int32_t CodU, int64_t Obiect, double Necesar, double CantFinal = 0)
    {
        // as the centralisation writes it, its handlers quiet
        const bool skip = w->ksSkipDataChange;
        w->ksSkipDataChange = true;
        // Puts the flag back on every way out of the function, also when Post throws. Restoring
        // the saved value and not plain false lets the helper be used where the handlers are
        // already quiet.
        struct R
        {
            bool &f;
            bool v;
            ~R() { f = v; }
        } r{w->ksSkipDataChange, skip};
        TDataSet *t = w->TArt.get();
        t->Append();
        t->FieldByName("CodU")->SetAsInteger(CodU);
        t->FieldByName("CodObiect")->SetAsInteger(int32_t(Obiect));
        t->FieldByName("DENOBIECT")->SetAsString("Articol " + IntToStr(CodU));
        t->FieldByName("DUM")->SetAsString("buc");
        t->FieldByName("Necesar")->SetAsFloat(Necesar);
        t->FieldByName("CantFinal")->SetAsFloat(CantFinal);
        t->FieldByName("Paritate")->SetAsFloat(1);
        t->FieldByName("Subunitatea")->SetAsInteger(2);
        t->FieldByName("CodStare1")->SetAsInteger(CodU * 100);
        t->Post();
    }
    void LinieFurn(const Furn &x)
    {
        TDataSet *f = w->TFurn.get();
        f->Append();
        f->FieldByName("CodUnic")->SetAsInteger(++codUnic);
        f->FieldByName("CodTArt")->SetAsInteger(x.CodTArt);
        f->FieldByName("IndexL")->SetAsInteger(++indexL[x.CodTArt]);
        f->FieldByName("Furn")->SetAsInteger(x.Furn);
        f->FieldByName("Cant")->SetAsFloat(x.Cant);
        f->FieldByName("Pret")->SetAsFloat(x.Pret);
        f->FieldByName("Termen")->SetAsDateTime(x.Termen);
        f->FieldByName("DataStart")->SetAsDateTime(x.DataStart);
        f->FieldByName("Mon")->SetAsInteger(x.Mon);
        f->FieldByName("CodLocatie")->SetAsInteger(x.CodLocatie);
        // The text of the location travels with the line and becomes the DenLocatie of its
        // proposal. Without a location it stays empty.
        f->FieldByName("Obs")->SetAsString(x.CodLocatie ? "Sediu " + IntToStr(x.CodLocatie) : String());
        f->FieldByName("Subunitatea")->SetAsInteger(x.Subunitatea);
        f->FieldByName("Facturabil")->SetAsInteger(x.Facturabil);
        f->FieldByName("TipProvenienta")->SetAsInteger(x.TipProvenienta);
        f->FieldByName("CodDoc1")->SetAsInteger(x.CodDoc1);
        f->FieldByName("CantMin")->SetAsFloat(x.CantMin);
        f->FieldByName("CantContr")->SetAsFloat(x.CantContr);
        f->FieldByName("AdDim")->SetAsFloat(x.AdDim);
        f->FieldByName("ProcDisc")->SetAsFloat(x.ProcDisc);
        f->FieldByName("PretSperat")->SetAsFloat(x.PretSperat);
        f->FieldByName("TipPret")->SetAsInteger(x.TipPret);
        f->FieldByName("Paritate")->SetAsFloat(1);
        // Carries the line's running code, so a test can tell from the remark of a proposal line
        // which supplier line it came from.
        f->FieldByName("ObsOf")->SetAsString("of " + IntToStr(codUnic));
        f->FieldByName("CodPreComanda1")->SetAsInteger(x.CodPreComanda1);
        // For a line without a second unit the four fields are not written at all, so they stay as
        // a new record has them and do not become explicit zeros.
        if (x.UM1 != 0 || x.CantUM1 != 0)
        {
            f->FieldByName("UM1")->SetAsInteger(x.UM1);
            f->FieldByName("RelatieUM1")->SetAsInteger(x.RelatieUM1);
            f->FieldByName("D1")->SetAsFloat(x.D1);
            f->FieldByName("CantUM1")->SetAsFloat(x.CantUM1);
        }
        f->Post();
    }
    // A field of the settings record, its change handlers quiet.
    void Manevra(const char *Camp, const Variant &v)
    {
        // Keeps the window from reacting to the write, so a test can set one option without the
        // side effects of a user changing it. The record is put back into edit mode before the
        // flag is lowered, so that step is quiet as well.
        w->SkipChanges = true;
        w->TManevra->Edit();
        w->TManevra->FieldByName(Camp)->SetValue(v);
        w->TManevra->Post();
        w->TManevra->Edit();
        w->SkipChanges = false;
    }
    // A client-order row of a need line, written as the centralisation leaves it (its handlers quiet).
    void LinieComanda(int32_t CodTArt, int32_t CodCom, double Necesar, TDateTime Termen)
    {
        // The flag is saved and restored by value, so the call also works inside a stretch where
        // the handlers are already quiet.
        const bool skip = w->ksSkipDataChange;
        w->ksSkipDataChange = true;
        TDataSet *c = w->TCom.get();
        c->Append();
        c->FieldByName("CodTArt")->SetAsInteger(CodTArt);
        c->FieldByName("CodCom")->SetAsInteger(CodCom);
        c->FieldByName("Termen")->SetAsDateTime(Termen);
        c->FieldByName("Necesar")->SetAsFloat(Necesar);
        c->Post();
        w->ksSkipDataChange = skip;
    }
    // Proposal keys with their line counts, in key order.
    std::map<int64_t, int> Precomenzile()
    {
        // Proposals are entered with 0 first and their lines counted afterwards. A proposal
        // without lines therefore shows up as 0, and a line whose proposal does not exist shows up
        // as an extra key; either makes the comparison fail.
        std::map<int64_t, int> r;
        TDataSet *g = w->TGen.get();
        for (g->First(); !g->Eof(); g->Next())
            r[Cod(g, "CodU")] = 0;
        TDataSet *g1 = w->TGen1.get();
        // The line table is normally limited to the current proposal. Without cancelling that
        // range the count would cover one proposal only. The range stays cancelled afterwards, and
        // both tables are left at their end.
        g1->CancelRange();
        for (g1->First(); !g1->Eof(); g1->Next())
            ++r[Cod(g1, "CodU")];
        return r;
    }
    // Supplier orders on the server, read on a new session.
    std::string Comenzi() { return CitireSql(nullptr, "SELECT count(*) FROM comanda WHERE tipdoc = 8"); }
    // The proposals built and generated by the two commands; the generation's messages kept.
    void Genereaza()
    {
        // Build first, then generate: bStartClick posts nothing unless the build left PreOK set.
        // The ASSERT below ends only this helper, not the calling test, so callers go on to check
        // the result themselves. Messages of the build are dropped to leave just those of the
        // generation.
        w->bPrecomenziClick();
        ASSERT_TRUE(w->PreOK);
        mesaje.clear();
        w->bStartClick();
    }
    int64_t ComandaPrecomenzii(int64_t CodU)
    {
        // Three outcomes are kept apart: -1 when the proposal does not exist, 0 when it exists but
        // has no order code, and a positive order code once it was posted. The call also leaves
        // TGen on that proposal when it is found.
        return w->TGen->Locate("CodU", Variant(qlonglong(CodU))) ? Cod(w->TGen.get(), "CodComanda") : -1;
    }
    bool Linie(int64_t CodU, int64_t Index)
    {
        // A line of another proposal lies outside the current range and Locate would not find it,
        // so the range goes first. On success TGen1 stays on the line, and the callers read or
        // edit it there.
        w->TGen1->CancelRange();
        return w->TGen1->Locate("CodU;Index",
                                Variant(VarArrayOf({Variant(qlonglong(CodU)), Variant(qlonglong(Index))})));
    }

    doctests::Harness h;
    // TearDown resets the window explicitly and does not leave it to the destructor: the hooks
    // write into mesaje and cautari, which are declared after it and so would be destroyed before
    // it.
    std::unique_ptr<TGenComFurn> w;
    std::vector<String> mesaje;
    // One entry for each search the window asked for, holding the number of rows offered, so a
    // test can check both how often the user was asked and among how many choices.
    std::vector<int> cautari;
    // Answers for the coming searches, used up from the front. An empty queue means that the next
    // search is cancelled.
    std::deque<bool> alegeri;
    int32_t codUnic = 0;
    // The last IndexL given out for each need line. It has to be cleared together with codUnic
    // when a test opens a new window, since the new tables start empty and the expected indexes
    // start again from 1.
    std::map<int32_t, int32_t> indexL;
    int64_t oldSub = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// grouping

TEST_F(Precomenzi, GroupingKeysFollowTheTermApprovalAndSubunitSettings)
{
    // four lines of one supplier, date, location and currency: the second differs from the first by its term only,
    // the third by its approval flag only, the fourth by its subunit only
    struct Caz
    {
        bool peTermen, aprobari, cumulat;
        int precomenzi;
    };
    // With all keys in force the four lines make four proposals. Each key switched off lets one
    // line rejoin the first: cumulating takes in the line of subunit 3, no approvals the flagged
    // line, no terms the line of 1 February. So {true, false, true} leaves only the term as a key
    // and gives 2, and the last case puts everything into 1.
    const Caz cazuri[] = {{true, true, false, 4},   {true, true, true, 3},   {true, false, false, 3},
                          {true, false, true, 2},   {false, true, false, 3}, {false, true, true, 2},
                          {false, false, false, 2}, {false, false, true, 1}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(testing::Message() << "term " << c.peTermen << " approvals " << c.aprobari << " cumulated "
                                        << c.cumulat);
        // The approval setting is stored before the window is opened, whereas the term option is
        // set on the open window and the cumulating subunit in its settings record.
        Seteaza(86020, "AprobariCmdFurn", c.aprobari ? "1" : "0");
        Fereastra();
        w->KGenCmdFPeTermen = c.peTermen;
        // A subunit chosen here cumulates the proposals on it; 0 leaves the lines grouped by their
        // own subunits.
        Manevra("Subunitatea", c.cumulat ? 3 : 0);
        codUnic = 0;
        indexL.clear();
        LinieNecesar(1, 6, 100);
        LinieFurn({});
        Furn t;
        t.Termen = EncodeDate(2024, 2, 1);
        LinieFurn(t);
        Furn f;
        f.Facturabil = 1;
        LinieFurn(f);
        Furn s;
        s.Subunitatea = 3;
        LinieFurn(s);
        ASSERT_TRUE(w->ConstruiestePreComenzi());
        const auto p = Precomenzile();
        ASSERT_EQ(int(p.size()), c.precomenzi);
        // keys from 24 in the order the proposals were made; every line went somewhere
        int64_t cheie = 24, linii = 0;
        // The map runs in key order, so comparing with a counter from 24 also proves that the keys
        // have no gaps.
        for (const auto &[k, n] : p)
        {
            EXPECT_EQ(k, cheie++);
            linii += n;
        }
        EXPECT_EQ(linii, 4);
        TDataSet *g = w->TGen.get();
        for (g->First(); !g->Eof(); g->Next())
        {
            // When cumulating, the chosen subunit replaces the one on the lines, so even the
            // proposals made from lines of subunit 2 carry 3.
            if (c.cumulat)
                EXPECT_EQ(Cod(g, "Subunitatea"), 3);
            EXPECT_EQ(Cod(g, "TipDoc"), 8);
            EXPECT_EQ(g->FieldByName("Obs")->AsString(), "Automat");
            EXPECT_EQ(g->FieldByName("DFurn")->AsString(), "FURNIZOR GAMMA SRL");
            EXPECT_EQ(Cod(g, "CodCarnet"), 86082);
        }
        EXPECT_TRUE(mesaje.empty());
    }
}

// Three need lines served by one supplier on the same date, location and currency end up in one
// proposal of three lines. Its value is the sum of quantity times price: 7.5 + 5 + 4 = 16.5.
TEST_F(Precomenzi, OneProposalSumsItsLinesAndTakesTheirSourcesAndPrices)
{
    Fereastra();
    LinieNecesar(1, 6, 100);
    LinieNecesar(2, 7, 100);
    LinieNecesar(3, 8, 100);
    Furn contract;
    contract.Cant = 3;
    contract.Pret = 2.5;
    contract.TipProvenienta = 10;
    contract.CodDoc1 = 501;
    contract.CantContr = 40;
    contract.AdDim = 4;
    contract.ProcDisc = -2;
    LinieFurn(contract);
    Furn oferta;
    oferta.CodTArt = 2;
    oferta.Cant = 4;
    oferta.Pret = 1.25;
    oferta.TipProvenienta = 51;
    oferta.CodDoc1 = 601;
    oferta.CantMin = 4; // at its minimum: accepted
    LinieFurn(oferta);
    Furn partener;
    partener.CodTArt = 3;
    partener.Cant = 2;
    partener.TipProvenienta = 75;
    partener.CodDoc1 = 701;
    LinieFurn(partener);
    Furn zero; // a line of no quantity makes nothing
    zero.CodTArt = 3;
    zero.Cant = 0;
    // A different supplier makes the check sharper: if the line of quantity 0 were not skipped, a
    // second proposal 25 would appear in the result.
    zero.Furn = 86101;
    LinieFurn(zero);

    ASSERT_TRUE(w->ConstruiestePreComenzi());
    ASSERT_EQ(Precomenzile(), (std::map<int64_t, int>{{24, 3}}));
    ASSERT_TRUE(w->TGen->Locate("CodU", Variant(24)));
    EXPECT_DOUBLE_EQ(Nr(w->TGen.get(), "Val"), 3 * 2.5 + 4 * 1.25 + 2 * 2);
    EXPECT_EQ(Cod(w->TGen.get(), "CodLocatie"), 86001);
    EXPECT_EQ(w->TGen->FieldByName("DenLocatie")->AsString(), "Sediu 86001");
    EXPECT_DOUBLE_EQ(Nr(w->TGen.get(), "Curs"), 1);
    EXPECT_EQ(Cod(w->TGen.get(), "Generat"), 0);

    TDataSet *g1 = w->TGen1.get();
    ASSERT_TRUE(Linie(24, 1));
    EXPECT_EQ(Cod(g1, "CodObiect"), 6);
    EXPECT_DOUBLE_EQ(Nr(g1, "CantInit"), 3);
    EXPECT_DOUBLE_EQ(Nr(g1, "Cant"), 3);
    // With TipPret 0 the markup and the discount of the supplier line are carried over as they
    // are. The hoped-price test covers the other path, where they are worked out anew.
    EXPECT_DOUBLE_EQ(Nr(g1, "Ad"), 4);
    EXPECT_DOUBLE_EQ(Nr(g1, "Proc"), -2);
    EXPECT_EQ(Cod(g1, "CodContract1"), 501);
    EXPECT_EQ(Cod(g1, "TipSursa"), 10);
    EXPECT_DOUBLE_EQ(Nr(g1, "CantContr"), 40);
    EXPECT_EQ(Cod(g1, "CodOferta1"), 0);
    EXPECT_EQ(Cod(g1, "CodStare1"), 100);
    EXPECT_EQ(g1->FieldByName("DENOBIECT")->AsString(), "Articol 1");
    EXPECT_EQ(g1->FieldByName("Obs")->AsString(), "of 1");
    ASSERT_TRUE(Linie(24, 2));
    EXPECT_EQ(Cod(g1, "CodOferta1"), 601);
    EXPECT_EQ(Cod(g1, "TipSursa"), 51);
    EXPECT_EQ(Cod(g1, "CodContract1"), 0);
    EXPECT_DOUBLE_EQ(Nr(g1, "CantContr"), 0);
    ASSERT_TRUE(Linie(24, 3));
    EXPECT_EQ(Cod(g1, "CodContract1") + Cod(g1, "CodOferta1") + Cod(g1, "TipSursa"), 0);
}

TEST_F(Precomenzi, HopedPriceGivesItsMarkupOverTheBasePrice)
{
    struct Caz
    {
        const char *nume;
        double pret, adDim, sperat, ad;
    };
    // 105 / (110 / 1.1) = 1.05; 105.4 / 100 = 1.054 rounds to 1.05; a gift of price 0 and a markup of -100 have no
    // base price to measure against
    const Caz cazuri[] = {{"105", 110, 10, 105, 5},
                          {"105.4", 110, 10, 105.4, 5},
                          {"price 0", 0, 10, 3, 0},
                          {"markup -100", 110, -100, 105, 0}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra();
        codUnic = 0;
        indexL.clear();
        LinieNecesar(1, 6, 100);
        Furn f;
        f.Pret = c.pret;
        f.AdDim = c.adDim;
        f.PretSperat = c.sperat;
        // Switches the line from its own price to the hoped one. The proposal then carries
        // PretSperat as its price, and its markup is computed from the two prices and not copied
        // from AdDim.
        f.TipPret = 1;
        f.Cant = 2;
        LinieFurn(f);
        LinieFurn({}); // a later line is still proposed
        ASSERT_TRUE(w->ConstruiestePreComenzi());
        ASSERT_TRUE(Linie(24, 1));
        EXPECT_DOUBLE_EQ(Nr(w->TGen1.get(), "Pret"), c.sperat);
        // The markup is a percentage measured from the price without markup. For 105.4 the base is
        // 110 / 1.1 = 100, the ratio 1.054 is rounded to 1.05, and the result is 5 and not 5.4.
        // Where the base would be 0 or would need a division by 0, the markup stays 0.
        EXPECT_NEAR(Nr(w->TGen1.get(), "Ad"), c.ad, 1e-9);
        EXPECT_DOUBLE_EQ(Nr(w->TGen1.get(), "Proc"), 0);
        EXPECT_DOUBLE_EQ(Nr(w->TGen1.get(), "Valoare"), 2 * c.sperat);
        EXPECT_TRUE(Linie(24, 2));
    }
}

TEST_F(Precomenzi, DatesSupplierFilterAndRestoredEstimates)
{
    Fereastra();
    LinieNecesar(1, 6, 100);
    Furn a;
    LinieFurn(a);
    Furn b;
    b.DataStart = EncodeDate(2024, 1, 18);
    LinieFurn(b);
    Furn c;
    c.Furn = 86101;
    c.CodLocatie = 86002;
    LinieFurn(c);
    ASSERT_TRUE(w->ConstruiestePreComenzi());
    // lines of another date go to a proposal of their own, dated with their lines' date
    ASSERT_EQ(Precomenzile().size(), 3u);
    // A set is enough here: the first and third proposals share 17 January, so three proposals
    // give two different dates.
    std::set<String> date;
    for (w->TGen->First(); !w->TGen->Eof(); w->TGen->Next())
        date.insert(FormatDateTime("dd.mm.yyyy", w->TGen->FieldByName("DataDoc")->AsDateTime()));
    EXPECT_EQ(date, (std::set<String>{"17.01.2024", "18.01.2024"}));

    // only the supplier asked for; the other supplier's lines stay as they were
    w->TManevra->Edit();
    w->TManevra->FieldByName("Furnizor")->SetAsInteger(86101);
    w->TManevra->Post();
    ASSERT_TRUE(w->ConstruiestePreComenzi());
    // The keys start again from 24 at each build, so the single remaining proposal is 24 although
    // its supplier had another key before.
    ASSERT_EQ(Precomenzile(), (std::map<int64_t, int>{{24, 1}}));
    EXPECT_EQ(Cod(w->TGen.get(), "Furn"), 86101);
    // The build must leave the supplier lines under their usual index. The filter is then lifted
    // before counting, since the grid's filter would hide the lines of other need lines.
    EXPECT_EQ(w->TFurn->IndexName(), "Primar");
    w->TFurn->SetFiltered(false);
    EXPECT_EQ(w->TFurn->RecordCount(), 3);

    // after a restored estimate every proposal carries the reference date
    w->TManevra->Edit();
    w->TManevra->FieldByName("Furnizor")->SetAsInteger(0);
    w->TManevra->Post();
    // A list of estimate states marks the need as restored from stored estimates. In that mode the
    // date of a line no longer separates proposals: the two lines of 86100, dated 17 and 18
    // January, merge, and two proposals remain in place of three.
    w->StrCodStare1 = "1,2";
    ASSERT_TRUE(w->ConstruiestePreComenzi());
    ASSERT_EQ(Precomenzile().size(), 2u);
    for (w->TGen->First(); !w->TGen->Eof(); w->TGen->Next())
        EXPECT_EQ(w->TGen->FieldByName("DataDoc")->AsDateTime(), kAzi);
}

TEST_F(Precomenzi, ForeignCurrencyIsPricedAtTheBanksRateOfTheProposalsDate)
{
    Exec("INSERT INTO nmonede (codmoneda, den_moneda, simbol) VALUES (86900, 'Moneda test', 'MTS')");
    // The rates are stored by day number counted from 30 December 1899, the zero day of TDateTime,
    // which is why that date is subtracted. The two rates lie on either side of 17 January, so the
    // result shows which one is taken: the latest not after the proposal's date, 4.9, and not the
    // nearest one, 5.1.
    Exec("INSERT INTO nmonede1 (codmoneda1, codmoneda, codbank, zile, valoare) VALUES "
         "(86901, 86900, 1, DATE '2024-01-10' - DATE '1899-12-30', 4.9),"
         "(86902, 86900, 1, DATE '2024-01-18' - DATE '1899-12-30', 5.1)");
    Fereastra();
    // Selects the bank whose rates count; it has to match the codbank of the rows inserted above.
    w->KBancaCursPUV = 1;
    LinieNecesar(1, 6, 100);
    Furn f;
    f.Mon = 86900;
    LinieFurn(f);
    ASSERT_TRUE(w->ConstruiestePreComenzi());
    ASSERT_EQ(w->TGen->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(Nr(w->TGen.get(), "Curs"), 4.9);
    EXPECT_EQ(Cod(w->TGen.get(), "Mon"), 86900);
}

TEST_F(Precomenzi, SubunitPassGivesTheSessionsSubunitAndItsName)
{
    Fereastra();
    LinieNecesar(1, 6, 100);
    Furn f;
    // The pass after the build replaces subunit 1 with the session's own subunit 2, while subunit
    // 3 is kept. The expected map therefore holds 2 and 3, each with its name.
    f.Subunitatea = 1;
    LinieFurn(f);
    Furn g;
    g.Subunitatea = 3;
    LinieFurn(g);
    ASSERT_TRUE(w->ConstruiestePreComenzi());
    std::map<int64_t, String> r;
    for (w->TGen->First(); !w->TGen->Eof(); w->TGen->Next())
        r[Cod(w->TGen.get(), "Subunitatea")] = w->TGen->FieldByName("Den_Subunit")->AsString();
    EXPECT_EQ(r, (std::map<int64_t, String>{{2, "Magazin"}, {3, "Depozit"}}));
}

// ---------------------------------------------------------------------------------------------------------------
// the plain build for callers that hold the window

TEST_F(Precomenzi, PlainBuildPricesAtTheLinesPriceAndDatesByTheLinesOrderDate)
{
    Fereastra();
    // In the full build a list of states makes the proposals carry the reference date. Here it is
    // set to show that the plain build does not follow that rule: proposal 25 keeps the 19 January
    // of its line.
    w->StrCodStare1 = "100";
    LinieNecesar(1, 6, 100);
    LinieNecesar(2, 4, 100);
    Furn sperat;
    // The line is set up so that the full build would price it at the hoped 105. The plain build
    // has to ignore that and take 110 with the markup 10 and discount 2 found on the line.
    sperat.TipPret = 1;
    sperat.Pret = 110;
    sperat.PretSperat = 105;
    sperat.AdDim = 10;
    sperat.ProcDisc = 2;
    // an offer line below its minimum and a supplier outside "Doar pentru furnizorul": built all the same
    sperat.TipProvenienta = 51;
    sperat.CodDoc1 = 601;
    sperat.CantMin = 50;
    LinieFurn(sperat);
    Furn alta = sperat;
    alta.CodTArt = 2;
    alta.Furn = 86101;
    alta.DataStart = EncodeDate(2024, 1, 19);
    LinieFurn(alta);
    Furn zero;
    zero.Cant = 0;
    LinieFurn(zero);
    Manevra("Furnizor", Variant(86100));
    // a client-order link of the first supplier line
    w->TFurn1->Append();
    // A link names its supplier line by two values: the need line in CodTArt and the IndexL of the
    // supplier line within it in CodTFurn. The build translates that pair into the proposal key
    // and the line index.
    w->TFurn1->FieldByName("CodTArt")->SetAsInteger(1);
    w->TFurn1->FieldByName("CodTFurn")->SetAsInteger(1);
    w->TFurn1->FieldByName("CodCom")->SetAsInteger(7);
    w->TFurn1->FieldByName("Cant")->SetAsFloat(4);
    w->TFurn1->Post();
    w->TFurn->First();
    w->TFurn->Edit();
    // The supplier's name is altered on the line itself, so that the check below can tell whether
    // the plain build takes the name from the line or looks it up.
    w->TFurn->FieldByName("DFurn")->SetAsString("Furnizorul liniei");
    w->TFurn->Post();
    w->ConstruiestePreComenzi1();
    EXPECT_EQ(Precomenzile(), (std::map<int64_t, int>{{24, 1}, {25, 1}}));
    ASSERT_TRUE(w->TGen->Locate("CodU", Variant(24)));
    EXPECT_EQ(w->TGen->FieldByName("DFurn")->AsString(), "Furnizorul liniei");
    EXPECT_EQ(w->TGen->FieldByName("DataDoc")->AsDateTime(), kAzi);
    EXPECT_EQ(Cod(w->TGen.get(), "TipDoc"), 8);
    EXPECT_EQ(w->TGen->FieldByName("Den_Subunit")->AsString(), "Magazin");
    ASSERT_TRUE(w->TGen->Locate("CodU", Variant(25)));
    EXPECT_EQ(w->TGen->FieldByName("DataDoc")->AsDateTime(), EncodeDate(2024, 1, 19)) << "the line's date, restored";
    ASSERT_TRUE(Linie(24, 1));
    EXPECT_DOUBLE_EQ(Nr(w->TGen1.get(), "Pret"), 110);
    EXPECT_DOUBLE_EQ(Nr(w->TGen1.get(), "Ad"), 10);
    EXPECT_DOUBLE_EQ(Nr(w->TGen1.get(), "Proc"), 2);
    EXPECT_EQ(Cod(w->TGen1.get(), "CodOferta1"), 0) << "no source line is recorded";
    EXPECT_EQ(Cod(w->TGen1.get(), "CodStare1"), 0);
    // The plain build does not release its proposals for generation; PreOK is raised by the
    // proposal command.
    EXPECT_FALSE(w->PreOK);
    ASSERT_EQ(w->TGen2->RecordCount(), 1) << "the line's client-order link goes with it";
    w->TGen2->First();
    EXPECT_EQ(Cod(w->TGen2.get(), "CodU") * 1000 + Cod(w->TGen2.get(), "Index") * 100 + Cod(w->TGen2.get(), "CodCom"),
              24107);
    EXPECT_DOUBLE_EQ(Nr(w->TGen2.get(), "Cant"), 4);

    // the grid on the current need line's supplier lines only: that need line alone
    Manevra("TipListaFurn", Variant(0));
    w->TFurn->SetFilter("CodTART=2");
    w->TFurn->SetFiltered(true);
    w->ConstruiestePreComenzi1();
    EXPECT_EQ(Precomenzile(), (std::map<int64_t, int>{{24, 1}}));
    EXPECT_EQ(Cod(w->TGen.get(), "Furn"), 86101);
}

// The suppliers come in the order 86100, 86101, 86102, 86103 and the third has the currency whose
// rate call fails. Both builds must stop right there: proposals 24 and 25 stay with one line each,
// the third is not left half made, and the fourth is not reached.
TEST_F(Precomenzi, FailingRateCallStopsEitherBuildAtItsThirdProposal)
{
    Exec("INSERT INTO nmonede (codmoneda, den_moneda, simbol) VALUES (86999, 'Fara curs', 'FCS')");
    // Replaces the server's rate function for this test. PostgreSQL lets CREATE OR REPLACE succeed
    // only when the parameters and the result type match the existing function, so the signature
    // must follow the real one. Currencies other than 86999 get the rate 1.
    Superuser("CREATE OR REPLACE FUNCTION demo.pkg_monede_getcursmoneda(quelvar_result INOUT numeric, pcodmoneda "
              "INOUT numeric, pcodbank INOUT numeric, pdata INOUT varchar) LANGUAGE plpgsql AS $$ BEGIN "
              "IF pcodmoneda = 86999 THEN RAISE EXCEPTION 'Curs indisponibil'; END IF; quelvar_result := 1; END $$");
    for (bool simplu : {true, false})
    {
        SCOPED_TRACE(simplu ? "plain build" : "proposal command");
        Fereastra();
        codUnic = 0;
        indexL.clear();
        LinieNecesar(1, 6, 100);
        for (int32_t furn : {86100, 86101, 86102, 86103})
        {
            Furn f;
            f.Furn = furn;
            f.Mon = furn == 86102 ? 86999 : 0;
            LinieFurn(f);
        }
        mesaje.clear();
        // The two builds report differently: the plain one ends without a message, while the
        // command shows the server's text and leaves PreOK false.
        if (simplu)
        {
            w->ConstruiestePreComenzi1();
            EXPECT_TRUE(mesaje.empty());
        }
        else
        {
            w->bPrecomenziClick();
            EXPECT_FALSE(w->PreOK) << "a stopped build cannot be generated";
            ASSERT_EQ(mesaje.size(), 1u);
            EXPECT_TRUE(mesaje[0].contains("Curs indisponibil")) << mesaje[0].toStdString();
        }
        EXPECT_EQ(Precomenzile(), (std::map<int64_t, int>{{24, 1}, {25, 1}}));
        // The names of the subunits are filled in by a pass that follows the lines. Empty names on
        // the two finished proposals prove that the failure skipped it.
        for (w->TGen->First(); !w->TGen->Eof(); w->TGen->Next())
            EXPECT_EQ(w->TGen->FieldByName("Den_Subunit")->AsString(), "") << "the subunit pass does not run";
    }
}

// ---------------------------------------------------------------------------------------------------------------
// the window opened on stored estimate states

// Pre-order lines of the user and of another user for states 100 (article 6) and 200 (article 4, in a box of 12),
// and the states' remaining needs, as an opener leaves them.
class Stari : public Precomenzi
{
protected:
    // Adds stored data on top of the base fixture and leaves the window unopened: Deschide has to
    // be called after it, because the window reads the states while it is being shown.
    void SetUp() override
    {
        Precomenzi::SetUp();
        // Looks up the main unit of article 6 in the sandbox data, so the pre-order lines below
        // are in that unit with parity 1, whatever its code is.
        const String um6 = Val("SELECT u.codum1 FROM num1 u JOIN nart a ON a.codum = u.codum AND "
                               "COALESCE(u.secundara, 0) = 0 JOIN nartobj o ON o.codarticol = a.codarticol "
                               "WHERE o.codobiect = 6");
        // Gives article 4 a second unit of 12 pieces. The pre-order of 2 such units must then
        // appear in the need as 24, which shows that quantities are turned into main units.
        Exec("INSERT INTO num1 (codum1, codum, den_um1, secundara, paritate, zecimale) SELECT 86601, a.codum, 'bax', 1, "
             "12, 0 FROM nart a JOIN nartobj o ON o.codarticol = a.codarticol WHERE o.codobiect = 4");
        Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, partener, operat, anulat) VALUES (86511, 10, 5, 86100, "
             "1, 0)");
        Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant) VALUES (86512, 86511, 6, 100)");
        Exec("INSERT INTO oferta (codoferta, tipdoc, nrdoc, dataoferta, codpart, operat, anulat) VALUES "
             "(86611, 51, 77, '2024-01-05', 86100, 1, 0)");
        Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, cantmin, cantoptim, zilel) VALUES "
             "(86612, 86611, 6, 4, 10, 3)");
        // Two pre-orders with different users. Only the first belongs to user 1, the user of the
        // session.
        Exec("INSERT INTO precomanda (codprecomanda, userid, nrdoc) VALUES (86701, 1, 1), (86702, 2, 2)");
        // Each row tests one rule: 87001 has a markup and a discount to be merged, 87002 both a
        // contract and an offer, 87003 nothing left to order, 87004 belongs to the other user, and
        // 87005 is measured in the unit of 12.
        Exec("INSERT INTO precomanda1 (codprecomanda1, codprecomanda, codobiect, umsec, pret, cant, rest, addim, "
             "procdisc, codpart, codlocatie, moneda, codstare1, codcontract1, codoferta1) VALUES "
             "(87001, 86701, 6, " + um6 + ", 10, 3, 3, 10, -5, 86100, 86001, 0, 100, NULL, NULL), "
             "(87002, 86701, 6, " + um6 + ", 12, 5, 5, 0, 0, 86100, 86001, 0, 100, 86512, 86612), "
             "(87003, 86701, 6, " + um6 + ", 12, 5, 0, 0, 0, 86100, 86001, 0, 100, NULL, NULL), "
             "(87004, 86702, 6, " + um6 + ", 12, 7, 7, 0, 0, 86100, 86001, 0, 100, NULL, NULL), "
             "(87005, 86701, 4, 86601, 30, 2, 2, 0, 0, 86101, 86002, 0, 200, NULL, NULL)");
        // The remaining needs cover a negative rest, a positive one and two of zero, because the
        // template kinds differ in which of them they take over.
        Exec("INSERT INTO tmp_stareestimari1 (codstare1, codobiect, restnecesar) VALUES (100, 6, -2), (200, 4, 0), "
             "(300, 1, 4), (400, 2, 0)");
    }
    // Opens the window on a list of state codes. Fereastra cannot be used, because the list and
    // the template kind have to be set between construction and Show, where the loading takes
    // place. The reference date is not written either, so it is the one the window gives itself.
    void Deschide(int32_t FromMaketaTL, const String &Stari = "100,200,300,400")
    {
        w.reset();
        w = std::make_unique<TGenComFurn>(nullptr, false);
        w->Mesaj = [this](const String &m, TMsgDlgType) { mesaje.push_back(m); };
        w->Intreaba = [](const String &) { return true; };
        // Answers the question about the kind of source with no choice made, so no dialog holds up
        // the opening.
        w->AlegeFelSursa = [] { return -1; };
        // Stands for the panel of needs. It keeps the field and position it was asked for, and
        // also whether a progress window was open at that moment, since that window is gone again
        // by the time Deschide returns.
        w->PanouNecesar = [this](TDataSource *, const String &Camp, int X, int Y)
        {
            panouri.push_back(Camp.toStdString() + "@" + std::to_string(X) + "," + std::to_string(Y));
            progresLaPanou = AllreadyProgress();
        };
        w->StrCodStare1 = Stari;
        w->FromMaketaTL = FromMaketaTL;
        w->Show();
        h.ProcessMessages();
    }
    // Need lines as article:Acceptat:Necesar:CantFinal ("-" for empty), in article order.
    std::string Necesar()
    {
        // Collected in a map first, so the text comes out in article order whatever index the need
        // table has at the time.
        std::map<int64_t, std::string> r;
        TDataSet *a = w->TArt.get();
        const auto camp = [a](const char *c)
        {
            // Keeps empty apart from zero: an accepted quantity of 0 and one that was not set mean
            // different things for the template kinds, and AsFloat alone would not show the
            // difference.
            TField *f = a->FieldByName(c);
            return f->IsNull() ? std::string("-") : String::number(f->AsFloat()).toStdString();
        };
        for (a->First(); !a->Eof(); a->Next())
            r[Cod(a, "CodObiect")] = camp("Acceptat") + ":" + camp("Necesar") + ":" + camp("CantFinal");
        std::string s;
        for (const auto &[o, v] : r)
            s += (s.empty() ? "" : " ") + std::to_string(o) + "=" + v;
        return s;
    }
    std::vector<std::string> panouri;
    bool progresLaPanou = false;
};

// The need of article 6 is 3 + 5 = 8, from the two open pre-order lines of the user, and that of
// article 4 is 2 units of 12, so 24. Each pre-order line also becomes a supplier line that keeps
// its origin in CodPreComanda1 and cannot be altered or deleted.
TEST_F(Stari, PreOrderLinesOfTheUserBecomeLockedSupplierLinesOfTheirArticlesNeed)
{
    Deschide(0);
    EXPECT_EQ(w->Caption(), "Prelucrare date precomanda");
    EXPECT_EQ(Necesar(), "4=-:24:24 6=-:8:8") << "another user's line and a spent one add nothing";
    // the supplier grid stands on a pre-order's line: locked
    EXPECT_GT(Cod(w->TFurn.get(), "CodPreComanda1"), 0);
    EXPECT_FALSE(w->minus->Enabled());
    ASSERT_NE(w->FurnGrid->GetColumnByFieldName("Cant"), nullptr);
    EXPECT_TRUE(w->FurnGrid->GetColumnByFieldName("Cant")->ReadOnly());
    ASSERT_TRUE(w->TArt->Locate("CodObiect", Variant(6)));
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "CantFinalUMP"), 8);
    EXPECT_EQ(Cod(w->TArt.get(), "CodStare1"), 100);
    const int64_t codU6 = Cod(w->TArt.get(), "CodU");
    TMemTable f(nullptr);
    // A clone is a second cursor over the same rows. The walk and the lifted filter below stay on
    // the clone, so the window's own table does not move and its grids do not react.
    f.CloneCursor(*w->TFurn, true, false);
    f.SetFiltered(false);
    // Each text reads article, index, quantity, parity, price, markup, source kind, source line,
    // offer and, appended at the end, the minimum quantity.
    std::map<int64_t, std::string> linii;
    for (f.First(); !f.Eof(); f.Next())
        linii[Cod(&f, "CodPreComanda1")] =
            String("%1:%2:%3:%4:%5:%6:%7:%8:%9")
                .arg(Cod(&f, "CodTArt") == codU6 ? "6" : "4")
                .arg(Cod(&f, "IndexL"))
                .arg(Nr(&f, "Cant"))
                .arg(Nr(&f, "Paritate"))
                .arg(Nr(&f, "Pret"))
                .arg(Nr(&f, "AdDim"))
                .arg(Cod(&f, "TipProvenienta"))
                .arg(Cod(&f, "CodDoc1"))
                .arg(f.FieldByName("Oferta")->AsString())
                .toStdString() +
            ":" + String::number(Nr(&f, "CantMin")).toStdString();
    EXPECT_EQ(linii, (std::map<int64_t, std::string>{{87001, "6:1:3:1:10:4.5:0:0:/:0"},
                                                     {87002, "6:2:5:1:12:0:10:86512:77/05.01.2024:4"},
                                                     {87005, "4:1:2:12:30:0:0:0:/:0"}}));
    ASSERT_TRUE(f.Locate("CodPreComanda1", Variant(87002)));
    EXPECT_EQ(Cod(&f, "CodProvenienta"), 86511) << "the contract's, before the offer's";
    EXPECT_DOUBLE_EQ(Nr(&f, "PretL"), 12);
    EXPECT_EQ(f.FieldByName("Sold")->AsString(), "...");
    EXPECT_DOUBLE_EQ(Nr(&f, "Valoare"), 60);
    EXPECT_TRUE(panouri.empty());
}

// Compares the drawn window with a stored picture, so a change in layout, captions or the sandbox
// rows behind it needs a new picture. On a mismatch the reason is printed with the failure.
TEST_F(Stari, PictureOfTheRestoredStates)
{
    Deschide(0);
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(w.get()), String(TESTS_FIXTURES) + "/gencmdf_stari_precomanda.png", &why))
        << why.toStdString();
    w->Hide();
}

TEST_F(Stari, RemainingNeedOfTheStatesFollowsTheTemplateKind)
{
    struct Caz
    {
        int32_t fromMaketaTL;
        std::string necesar;
        size_t panouri;
    };
    // Kind 0 takes the pre-orders alone. Kind 1 adds the states that still need something, here
    // only article 1 with 4. Kind 2 takes the rest of each state, zero and negative ones too,
    // records it as Acceptat and adds it to the need: article 6 becomes 8 - 2 = 6. Kind 2 is also
    // the one that opens the panel.
    for (const Caz &c : {Caz{0, "4=-:24:24 6=-:8:8", 0}, Caz{1, "1=4:4:- 4=-:24:24 6=-:8:8", 0},
                         Caz{2, "1=4:4:- 2=0:0:- 4=0:24:24 6=-2:6:6", 1}})
    {
        SCOPED_TRACE(c.fromMaketaTL);
        panouri.clear();
        Deschide(c.fromMaketaTL);
        EXPECT_EQ(Necesar(), c.necesar);
        ASSERT_EQ(panouri.size(), c.panouri);
        if (c.panouri)
            EXPECT_EQ(panouri[0], "Necesar@" + std::to_string(w->ArtGridSec->Left() + 400) + "," +
                                      std::to_string(w->ArtGridSec->Top() + 25));
    }
}

// The progress window of a phase opens above a thousand rows only.
TEST_F(Stari, ProgressWindowOpensAboveAThousandRows)
{
    // The two sizes stand on either side of the limit: 1000 rows must not open the progress window
    // and 1001 must.
    for (int n : {1000, 1001})
    {
        SCOPED_TRACE(n);
        Exec("DELETE FROM tmp_stareestimari1");
        // Creates n - 1 states numbered from 1001, and the next statement adds state 5000, which
        // makes exactly n. The list built below has to name the same codes, since the window loads
        // only the states it is given.
        Exec("INSERT INTO tmp_stareestimari1 (codstare1, codobiect, restnecesar) SELECT 1000 + g, 1, 1 FROM "
             "generate_series(1, " + IntToStr(n - 1) + ") g");
        Exec("INSERT INTO tmp_stareestimari1 (codstare1, codobiect, restnecesar) VALUES (5000, 2, 0)");
        String lista = "5000";
        for (int i = 1; i < n; ++i)
            lista += "," + IntToStr(1000 + i);
        panouri.clear();
        Deschide(2, lista);
        ASSERT_EQ(panouri.size(), 1u);
        // Checked with the value noted while the panel opened. Asking now would give false for
        // both sizes, as the progress window is closed when the phase ends.
        EXPECT_EQ(progresLaPanou, n > 1000);
        EXPECT_FALSE(AllreadyProgress()) << "closed at the end of the phase";
    }
}

TEST_F(Stari, DaysToTheServersDateAndAListThatIsNoListOfCodes)
{
    // three days before the server's date, in that date's working month
    const TDateTime azi = StrToDate(Val("SELECT to_char(CURRENT_DATE - 3, 'DD.MM.YYYY')"));
    int an = 0, luna = 0, zi = 0;
    DecodeDate(azi, an, luna, zi);
    // The program's date goes three days behind the server's, whose date cannot be moved. ZileC
    // counts the days from the reference date to the server's date, so it has to be 3 on each
    // line.
    platform::SetClockOverride(true, azi);
    g_AnLuna->SkipPropagarePeServer = true;
    // The working month must contain the frozen date, which may lie in any month as it depends on
    // the day of the run. The flag keeps this change of month from being passed on to the server.
    g_AnLuna->SetLucru({an, luna});
    g_AnLuna->SkipPropagarePeServer = false;
    Deschide(0);
    EXPECT_EQ(w->TManevra->FieldByName("DataRef")->AsDateTime(), azi);
    TMemTable f(nullptr);
    f.CloneCursor(*w->TFurn, true, false);
    f.SetFiltered(false);
    ASSERT_FALSE(f.IsEmpty());
    for (f.First(); !f.Eof(); f.Next())
        EXPECT_EQ(Cod(&f, "ZileC"), 3);

    w.reset();
    // Built by hand and without the Mesaj hook, so the error takes its normal way to a dialog.
    w = std::make_unique<TGenComFurn>(nullptr, false);
    w->AlegeFelSursa = [] { return -1; };
    // the list reaches the statement only as codes: anything else is refused before a query runs
    w->StrCodStare1 = "100) or (1=1";
    bool aratat = false;
    // Registered before Show because the dialog appears during it. The handler notes that it was
    // called and closes the dialog, without which Show would not return.
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            aratat = true;
            m.SetModalResult(mrOk);
        });
    w->Show();
    h.ProcessMessages();
    EXPECT_TRUE(aratat) << "the error reaches whoever showed the window";
    EXPECT_TRUE(w->TArt->IsEmpty());
    EXPECT_TRUE(w->TFurn->IsEmpty());
}

TEST_F(Precomenzi, LinksOfTheSupplierLineGoWithItsProposalLine)
{
    Fereastra();
    LinieNecesar(1, 6, 100);
    LinieFurn({});
    for (auto [com, cant] : {std::pair{11, 4.0}, std::pair{12, 6.0}})
    {
        w->TFurn1->Append();
        w->TFurn1->FieldByName("CodTArt")->SetAsInteger(1);
        w->TFurn1->FieldByName("CodTFurn")->SetAsInteger(1);
        w->TFurn1->FieldByName("CodCom")->SetAsInteger(com);
        w->TFurn1->FieldByName("Cant")->SetAsFloat(cant);
        w->TFurn1->Post();
    }
    // The second round runs the same build over the same data. The links must not pile up next to
    // those of the first build, and the links of the supplier line must survive both rounds, since
    // the next build reads them again.
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i ? "rebuilt" : "built");
        ASSERT_TRUE(w->ConstruiestePreComenzi());
        TDataSet *g2 = w->TGen2.get();
        std::map<int64_t, double> r;
        for (g2->First(); !g2->Eof(); g2->Next())
        {
            EXPECT_EQ(Cod(g2, "CodU"), 24);
            EXPECT_EQ(Cod(g2, "Index"), 1);
            r[Cod(g2, "CodCom")] = Nr(g2, "Cant");
        }
        EXPECT_EQ(r, (std::map<int64_t, double>{{11, 4}, {12, 6}}));
        EXPECT_EQ(w->TFurn1->RecordCount(), 2);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// minimum quantity and client-order terms

TEST_F(Precomenzi, OfferLineBelowItsMinimumStopsTheBuildOnThatLine)
{
    // The limit is tested from both sides: an offer line of exactly 5 with a minimum of 5 passes,
    // and the same line lowered to 4 stops the build. The contract line of 1 under a minimum of 5
    // is there to show that the check looks at the kind of source.
    Fereastra();
    LinieNecesar(1, 6, 100);
    LinieNecesar(2, 7, 100);
    LinieFurn({});
    Furn contract; // a contract's minimum is no offer's
    contract.CodTArt = 2;
    contract.Cant = 1;
    contract.CantMin = 5;
    contract.TipProvenienta = 10;
    LinieFurn(contract);
    Furn oferta;
    oferta.CodTArt = 2;
    oferta.Cant = 5;
    oferta.CantMin = 5;
    oferta.TipProvenienta = 51;
    LinieFurn(oferta);
    ASSERT_TRUE(w->ConstruiestePreComenzi());
    ASSERT_EQ(w->TGen->RecordCount(), 1);
    const int64_t nr = Cod(w->TGen.get(), "NrDoc");
    mesaje.clear();

    // the offer line lowered to 4, short of its 5
    w->TFurn->SetFiltered(false);
    // Code 3 is the offer line, the third one added. It has index 2 within its need line, and that
    // is the index the window is expected to stand on after the stop.
    ASSERT_TRUE(w->TFurn->Locate("CodUnic", Variant(3)));
    w->TFurn->Edit();
    w->TFurn->FieldByName("Cant")->SetAsFloat(4);
    w->TFurn->Post();
    // The proposals page is opened on purpose, so that the check below proves the command itself
    // brings the user back to the page with the faulty line.
    w->Tab->SetActivePage(w->TSPrecomenzi);
    w->bPrecomenziClick();
    EXPECT_EQ(mesaje, (std::vector<String>{"Cantitate comandata < minim acceptat !"}));
    EXPECT_EQ(w->Tab->ActivePage(), w->TSRezolvare);
    EXPECT_EQ(Cod(w->TArt.get(), "CodU"), 2);
    EXPECT_EQ(Cod(w->TFurn.get(), "IndexL"), 2);
    EXPECT_FALSE(w->FromScroll);
    // nothing changed, and nothing is generable until a build goes through
    EXPECT_EQ(w->TGen->RecordCount(), 1);
    // The unchanged number shows that the minimum is checked before the former proposals are
    // cleared and their numbers given back. A failed check therefore costs nothing but PreOK.
    EXPECT_EQ(Cod(w->TGen.get(), "NrDoc"), nr);
    EXPECT_FALSE(w->PreOK);
}

// Client orders are served in order of term from the supplier lines in order of term. The 80 due
// on 22 January come from the first line of 100. Its remaining 20 and 40 of the second line's 50
// make up the 60 due on 29 January, and the last 10 have no client and disappear. Each piece takes
// the client's term and keeps the index of its source line.
TEST_F(Precomenzi, ClientOrderTermsRecutTheSupplierLines)
{
    Fereastra();
    w->PTerCmdCli->SetVisible(true);
    w->chkTerCmdCli->SetChecked(true);
    LinieNecesar(1, 6, 140);
    LinieNecesar(2, 7, 10);
    const TDateTime t1 = EncodeDate(2024, 1, 20), t2 = EncodeDate(2024, 1, 27), d1 = EncodeDate(2024, 1, 22),
                    d2 = EncodeDate(2024, 1, 29);
    Furn s1;
    s1.Cant = 100;
    s1.Termen = t1;
    LinieFurn(s1);
    Furn s2; // another price: its pieces are its own
    s2.Cant = 50;
    s2.Pret = 2.2;
    s2.Termen = t2;
    LinieFurn(s2);
    Furn fara; // an article without client-order lines loses its supplier lines
    fara.CodTArt = 2;
    LinieFurn(fara);
    LinieComanda(1, 1, 80, d1);
    LinieComanda(1, 2, 60, d2);
    ASSERT_TRUE(w->ConstruiestePreComenzi());
    struct Bucata
    {
        int32_t cod;
        String termen;
        double cant;
        bool operator<(const Bucata &o) const
        {
            return std::tie(cod, termen, cant) < std::tie(o.cod, o.termen, o.cant);
        }
        bool operator==(const Bucata &o) const { return cod == o.cod && termen == o.termen && cant == o.cant; }
    };
    std::vector<Bucata> r;
    std::set<int64_t> coduri;
    TDataSet *f = w->TFurn.get();
    // The filter is lifted so that the lines of the other need line would be seen, too, if they
    // had survived.
    f->SetFiltered(false);
    for (f->First(); !f->Eof(); f->Next())
    {
        r.push_back({int32_t(Cod(f, "IndexL")), FormatDateTime("dd.mm.yyyy", f->FieldByName("Termen")->AsDateTime()),
                     Nr(f, "Cant")});
        // Splitting one line gives two records with the same IndexL, so CodUnic is what tells them
        // apart. The set has three members only if the new piece received a new code.
        coduri.insert(Cod(f, "CodUnic"));
    }
    std::sort(r.begin(), r.end());
    // S1 80 for D1 and 20 for D2, S2 40 for D2; S2's other 10 and the other article's line are gone
    EXPECT_EQ(r, (std::vector<Bucata>{{1, "22.01.2024", 80}, {1, "29.01.2024", 20}, {2, "29.01.2024", 40}}));
    EXPECT_EQ(coduri.size(), 3u) << "every piece keeps a code of its own";
    // the proposals carry the pieces (one term per proposal when the firm orders per term)
    int linii = 0;
    for (const auto &[k, n] : Precomenzile())
        linii += n;
    EXPECT_EQ(linii, 3);
}

// Two client orders with the same term, 10 and 15, both draw on one supplier line of 30. The
// pieces agree in source and term and are joined into one line of 25, and the 5 that nobody asked
// for are dropped.
TEST_F(Precomenzi, ClientOrderTermsPiecesOfOneSourceAndTermAreOneLine)
{
    Fereastra();
    w->PTerCmdCli->SetVisible(true);
    w->chkTerCmdCli->SetChecked(true);
    LinieNecesar(1, 6, 100);
    Furn s1;
    s1.Cant = 30;
    LinieFurn(s1);
    const TDateTime d = EncodeDate(2024, 1, 22);
    LinieComanda(1, 1, 10, d);
    LinieComanda(1, 2, 15, d);
    ASSERT_TRUE(w->ConstruiestePreComenzi());
    w->TFurn->SetFiltered(false);
    ASSERT_EQ(w->TFurn->RecordCount(), 1);
    w->TFurn->First();
    EXPECT_DOUBLE_EQ(Nr(w->TFurn.get(), "Cant"), 25);
    EXPECT_EQ(w->TFurn->FieldByName("Termen")->AsDateTime(), d);
}

// ---------------------------------------------------------------------------------------------------------------
// the command

TEST_F(Precomenzi, CommandChecksSuppliersAndNeedBeforeBuilding)
{
    Fereastra();
    // The need of 10 is covered by exactly 10, which must pass even when the firm limits
    // quantities to the need. Raising it to 10.5 later is what goes beyond the limit.
    LinieNecesar(1, 6, 10, 10);
    LinieFurn({});
    Furn fara;
    // Supplier 0 stands for a line where none was chosen yet. One such line is enough to stop the
    // command before it makes anything.
    fara.Furn = 0;
    LinieFurn(fara);
    w->bPrecomenziClick();
    EXPECT_EQ(mesaje, (std::vector<String>{"Furnizori neselectati !"}));
    EXPECT_EQ(w->TGen->RecordCount(), 0);
    EXPECT_FALSE(w->PreOK);
    // The check for missing suppliers works on this clone with a filter. It has to be switched off
    // again, or later users of the clone would see only part of the lines.
    EXPECT_FALSE(w->TFurnClone->Filtered());

    // every line with a supplier; the need reached exactly passes, beyond it stops when the firm limits it
    mesaje.clear();
    w->TFurn->SetFiltered(false);
    ASSERT_TRUE(w->TFurn->Locate("CodUnic", Variant(2)));
    w->TFurn->Delete();
    // The limit is a setting of the firm. While it is off, the same excess of 10.5 over 10 goes
    // through without a message, as the last part of this test shows.
    w->GenCmdFCantLimitat = true;
    w->bPrecomenziClick();
    EXPECT_TRUE(mesaje.empty());
    EXPECT_TRUE(w->PreOK);
    EXPECT_EQ(w->TGen->RecordCount(), 1);

    w->TArt->Edit();
    w->TArt->FieldByName("CantFinal")->SetAsFloat(10.5);
    w->TArt->Post();
    w->bPrecomenziClick();
    EXPECT_EQ(mesaje, (std::vector<String>{"Necesar depasit !"}));
    // A refused command withdraws the permission to generate even though the former proposals are
    // still in the table, so outdated proposals cannot be posted.
    EXPECT_FALSE(w->PreOK);
    EXPECT_EQ(w->TGen->RecordCount(), 1) << "the former proposals stay";

    mesaje.clear();
    w->GenCmdFCantLimitat = false;
    w->bPrecomenziClick();
    EXPECT_TRUE(mesaje.empty());
    EXPECT_TRUE(w->PreOK);
}

// A line of quantity 0 produces no proposal, yet the build counts as done: PreOK is set and the
// button's caption changes to the one for a rebuild. The grids are disabled while there is nothing
// in them and have to come back with the next build that makes a proposal.
TEST_F(Precomenzi, EmptyBuildDisablesTheGridsAndCountsAsBuilt)
{
    Fereastra();
    EXPECT_EQ(w->bPrecomenzi->Caption(), "Construieste precomenzile");
    LinieNecesar(1, 6, 10);
    Furn zero;
    zero.Cant = 0;
    LinieFurn(zero);
    w->bPrecomenziClick();
    EXPECT_EQ(w->TGen->RecordCount(), 0);
    EXPECT_FALSE(w->GenGrid->Enabled());
    EXPECT_FALSE(w->Gen1Grid->Enabled());
    EXPECT_TRUE(w->PreOK);
    EXPECT_EQ(w->bPrecomenzi->Caption(), "Refacere precomenzi");
    EXPECT_TRUE(mesaje.empty());

    w->TFurn->First();
    w->TFurn->Edit();
    w->TFurn->FieldByName("Cant")->SetAsFloat(5);
    w->TFurn->Post();
    // Goes through the button and not the method, so the wiring between the two is covered as
    // well.
    h.Click(w->bPrecomenzi);
    EXPECT_EQ(w->TGen->RecordCount(), 1);
    EXPECT_TRUE(w->GenGrid->Enabled());
    EXPECT_TRUE(w->Gen1Grid->Enabled());
    EXPECT_TRUE(w->PreOK);
}

// A build reserves document numbers for its proposals. A rebuild gives them back before it takes
// new ones, so the same two numbers return and the book gets no gaps. The comparison uses sets,
// since which proposal gets which number is not the point here.
TEST_F(Precomenzi, RebuildGivesTheNumbersBackAndTakesThemAgain)
{
    Fereastra();
    LinieNecesar(1, 6, 10);
    LinieFurn({});
    Furn b;
    b.Furn = 86101;
    b.CodLocatie = 86002;
    LinieFurn(b);
    ASSERT_TRUE(w->ConstruiestePreComenzi());
    std::set<int64_t> intai;
    for (w->TGen->First(); !w->TGen->Eof(); w->TGen->Next())
        intai.insert(Cod(w->TGen.get(), "NrDoc"));
    ASSERT_EQ(intai.size(), 2u);
    ASSERT_TRUE(w->ConstruiestePreComenzi());
    std::set<int64_t> apoi;
    for (w->TGen->First(); !w->TGen->Eof(); w->TGen->Next())
        apoi.insert(Cod(w->TGen.get(), "NrDoc"));
    EXPECT_EQ(apoi, intai);
}

// Two sessions, each with its generator window open on the firm's template-8 book at once: distinct numbers, a
// rebuild taking its own freed number first, and each set of orders posted with its own numbers.
TEST_F(Precomenzi, TwoSessionsOnOneNumberBookTakeDistinctNumbersAndPostTheirOwn)
{
    // Reads through w at the time of the call, so after the windows are exchanged the same lambda
    // reports the number of the other one.
    const auto numar = [this] { return w->TGen->Locate("CodU", Variant(24)) ? Cod(w->TGen.get(), "NrDoc") : -1; };
    Fereastra();
    LinieNecesar(1, 6, 10);
    LinieFurn({});
    w->bPrecomenziClick();
    ASSERT_TRUE(w->PreOK);
    const int64_t nrA = numar();
    // The first window has to leave w before Fereastra runs again, because that call destroys
    // whatever w holds, and here both windows must be open at once.
    std::unique_ptr<TGenComFurn> fereastraA = std::move(w);

    // A new connection starts without the working state that SetUp gave the first one, so user,
    // month and subunit are set again, both on the connection object and in the server's package
    // state.
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->VS.g_UserID = 1;
    b->VS.g_Subunitate = 2;
    b->ExecSQL("SELECT pkg_globals_setuserid(1)");
    b->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    b->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
    TQlvSQLConnection *sesiuneA = Qlv32_MainSQLConnection;
    // Windows are opened on the main connection, so switching it here makes the next window belong
    // to the second session.
    Qlv32_MainSQLConnection = b;
    // Restores the first session as the main one also when an ASSERT leaves the test early. It is
    // declared after fereastraA and thus destroyed before it, so the parked window closes under
    // its own session.
    struct Revine
    {
        TQlvSQLConnection *c;
        ~Revine() { Qlv32_MainSQLConnection = c; }
    } revine{sesiuneA};
    codUnic = 0;
    indexL.clear();
    Fereastra();
    LinieNecesar(1, 6, 10);
    LinieFurn({});
    w->bPrecomenziClick();
    ASSERT_TRUE(w->PreOK);
    const int64_t nrB = numar();
    EXPECT_NE(nrA, nrB);
    w->bPrecomenziClick();
    // Holds even though the first window has a number reserved in the same book: the number freed
    // by this session is the one it takes again.
    EXPECT_EQ(numar(), nrB) << "the rebuild takes its own freed number first";
    w->bStartClick();
    EXPECT_GT(ComandaPrecomenzii(24), 0);
    w.reset();
    EXPECT_NE(ERestCmd, nullptr) << "the window still open keeps the remaining orders it shares";

    // The first window has to post on the session that reserved its number, so the main connection
    // is switched back before its command runs.
    Qlv32_MainSQLConnection = sesiuneA;
    w = std::move(fereastraA);
    w->bStartClick();
    EXPECT_GT(ComandaPrecomenzii(24), 0);
    // The query sorts the numbers, so the expected text has to be in ascending order, whichever
    // session happened to get the lower number.
    const std::string asteptat = std::to_string(std::min(nrA, nrB)) + "," + std::to_string(std::max(nrA, nrB));
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(nrdoc::text, ',' ORDER BY nrdoc) FROM comanda WHERE tipdoc = 8"),
              asteptat);
}

TEST_F(Precomenzi, LocationsAreAskedForProposalsWithoutOne)
{
    // the first supplier has one delivery point, the other two two each
    Exec("INSERT INTO nagenda (codagenda, codpart, obs, sediusocial, tip) VALUES "
         "(86911, 86101, 'Depozit Nord', 1, 0), (86912, 86101, 'Depozit Vest', 1, 0), "
         "(86913, 86102, 'Depozit Sud', 1, 0), (86914, 86102, 'Depozit Est', 1, 0)");
    Fereastra();
    LinieNecesar(1, 6, 30);
    for (int32_t p : {86100, 86101, 86102})
    {
        Furn f;
        f.Furn = p;
        f.CodLocatie = 0;
        LinieFurn(f);
    }
    ASSERT_TRUE(w->ConstruiestePreComenzi());
    ASSERT_EQ(w->TGen->RecordCount(), 3);
    // A single cancelled answer has to end the whole pass: the third supplier is not asked about,
    // and both stay at 0, while the location already found for the first is kept.
    alegeri = {false};
    w->DoSedii();
    std::map<int64_t, int64_t> loc;
    for (w->TGen->First(); !w->TGen->Eof(); w->TGen->Next())
        loc[Cod(w->TGen.get(), "Furn")] = Cod(w->TGen.get(), "CodLocatie");
    EXPECT_EQ(loc, (std::map<int64_t, int64_t>{{86100, 86001}, {86101, 0}, {86102, 0}}));
    EXPECT_EQ(cautari, (std::vector<int>{2})) << "one search, for the second, cancelled";

    // a location taken once is not asked again
    cautari.clear();
    // Only the two proposals still without a location are asked about in the second pass, so two
    // confirmations are enough.
    alegeri = {true, true};
    w->DoSedii();
    EXPECT_EQ(cautari.size(), 2u);
    for (w->TGen->First(); !w->TGen->Eof(); w->TGen->Next())
        EXPECT_GT(Cod(w->TGen.get(), "CodLocatie"), 0);
    cautari.clear();
    w->DoSedii();
    EXPECT_TRUE(cautari.empty());
}

// ---------------------------------------------------------------------------------------------------------------
// generation

TEST_F(Precomenzi, GeneratedOrdersReadBackOnANewSession)
{
    // Marked as the supplier's main fiscal code, so the generated order is expected to carry 86921
    // in codfiscal.
    Exec(
        "INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal) VALUES (86921, 86100, 'RO86100', 1)");
    Fereastra();
    LinieNecesar(1, 6, 100);
    LinieNecesar(2, 4, 100);
    Furn contract;
    contract.Cant = 3;
    // A price of 125 with a markup of 25 means an original price of 125 / 1.25 = 100, which is
    // what pretorig must hold in the order line.
    contract.Pret = 125;
    contract.AdDim = 25;
    contract.TipProvenienta = 10;
    contract.CodDoc1 = 501;
    contract.CodPreComanda1 = 7001;
    LinieFurn(contract);
    Furn oferta;
    oferta.CodTArt = 2;
    oferta.Cant = 4;
    oferta.Pret = 1.3333;
    // A markup of -100 would mean a division by zero when the original price is worked out. The
    // expected pretorig for this line is 0.
    oferta.AdDim = -100;
    oferta.TipProvenienta = 51;
    oferta.CodDoc1 = 601;
    LinieFurn(oferta);
    Furn alt;
    alt.Furn = 86101;
    alt.CodLocatie = 86002;
    alt.Pret = 3;
    alt.Cant = 2;
    LinieFurn(alt);
    w->bPrecomenziClick();
    ASSERT_TRUE(w->PreOK);
    ASSERT_EQ(w->TGen->RecordCount(), 2);
    // the accepted quantity of a line changed on the proposal: the order's value follows its lines
    ASSERT_TRUE(Linie(24, 1));
    w->TGen1->Edit();
    // Lowers the accepted quantity below the 3 ordered. The order has to keep both, and value,
    // pre-order link and totals must follow the accepted one: 2.5 x 125 + 4 x 1.3333 = 317.8332,
    // stored as 317.83.
    w->TGen1->FieldByName("Cant")->SetAsFloat(2.5);
    w->TGen1->Post();
    // Number, book and series are noted before the generation, since the order must be posted with
    // what its proposal had reserved and not with a number drawn at posting time.
    std::map<int64_t, std::string> numere;
    for (w->TGen->First(); !w->TGen->Eof(); w->TGen->Next())
        numere[Cod(w->TGen.get(), "CodU")] = IntToStr(Cod(w->TGen.get(), "NrDoc")).toStdString() + "|" +
                                             IntToStr(Cod(w->TGen.get(), "CodCarnet")).toStdString() + "|" +
                                             w->TGen->FieldByName("SeriaDoc")->AsString().toStdString();
    mesaje.clear();
    w->bStartClick();
    EXPECT_EQ(mesaje, (std::vector<String>{"Procedura s-a incheiat cu succes"}));
    const int64_t c24 = ComandaPrecomenzii(24), c25 = ComandaPrecomenzii(25);
    ASSERT_GT(c24, 0);
    ASSERT_GT(c25, 0);
    for (int64_t u : {24, 25})
    {
        ASSERT_TRUE(w->TGen->Locate("CodU", Variant(qlonglong(u))));
        EXPECT_EQ(Cod(w->TGen.get(), "Generat"), 1);
    }
    w->TGen1->CancelRange();
    EXPECT_EQ(w->TGen1->RecordCount(), 0) << "the generated proposals' lines are emptied";

    const String c = IntToStr(c24);
    // The last group, 1000, is four flags in a row: operat 1, then anulat, blocat and inchisa all
    // 0. The order is thus posted, not cancelled, not blocked and still open.
    EXPECT_EQ(CitireSql(nullptr, "SELECT tipdoc || '|' || prefixdoc || '|' || nrdoc || '|' || carnetdoc || '|' || "
                                 "COALESCE(seriadoc, '') || '|' || partener || '|' || codlocatie || '|' || "
                                 "codfiscal || '|' || moneda || '|' || operat || anulat || blocat || inchisa "
                                 "FROM comanda WHERE codcomanda = " +
                                     c),
              "8|Cf|" + numere[24] + "|86100|86001|86921|0|1000");
    // Each group reads index, article, ordered, accepted, price, original price, contract line,
    // offer line and source kind. The first line shows ordered 3 next to accepted 2.5.
    EXPECT_EQ(
        CitireSql(nullptr, "SELECT string_agg(indexlocal || ':' || codobiect || ':' || cantcomandat::float8 || "
                           "':' || cantacceptat::float8 || ':' || pu::float8 || ':' || pretorig::float8 || ':' || "
                           "COALESCE(codcontract1, 0) || ':' || COALESCE(codoferta1, 0) || ':' || "
                           "COALESCE(tipsursa, 0), ' ' ORDER BY indexlocal) FROM comanda1 WHERE codcomanda = " +
                               c),
        "1:6:3:2.5:125:100:501:0:10 2:4:4:4:1.3333:0:0:601:51");
    EXPECT_EQ(CitireSql(nullptr, "SELECT (c.valoare = round(SUM(l.pu * l.cantacceptat), 2))::text || ' ' || c.valoare "
                                 "FROM comanda c JOIN comanda1 l ON l.codcomanda = c.codcomanda WHERE c.codcomanda = " +
                                     c + " GROUP BY c.valoare"),
              "true 317.83");
    // Links each order line to the estimate state of its need line, the code that LinieNecesar
    // derives from CodU.
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(l.indexlocal || ':' || p.codstare1, ' ' ORDER BY l.indexlocal) "
                                 "FROM planiflink p JOIN comanda1 l ON l.codcomanda1 = p.codcomanda1 "
                                 "WHERE l.codcomanda = " +
                                     c),
              "1:100 2:200");
    // Only the first supplier line came from a pre-order, so there is one link, and it carries the
    // accepted 2.5 and not the ordered 3.
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(l.indexlocal || ':' || p.codprecomanda1 || ':' || p.cant::float8, "
                                 "' ') FROM precmdlink p JOIN comanda1 l ON l.codcomanda1 = p.codcomanda1 "
                                 "WHERE l.codcomanda = " +
                                     c),
              "1:7001:2.5");
    EXPECT_EQ(CitireSql(nullptr, "SELECT partener || '|' || codlocatie || '|' || nrdoc || '|' || carnetdoc || '|' || "
                                 "COALESCE(seriadoc, '') FROM comanda WHERE codcomanda = " +
                                     IntToStr(c25)),
              "86101|86002|" + numere[25]);

    // a second press generates nothing again
    w->bStartClick();
    // Proposals marked as generated are passed over, so pressing the button again leaves the two
    // orders as they are.
    EXPECT_EQ(Comenzi(), "2");
}

TEST_F(Precomenzi, ChecksStopTheGenerationBeforeAnythingIsWritten)
{
    struct Caz
    {
        const char *nume;
        bool construit;
        TDateTime data, termen;
        std::vector<String> mesaje;
    };
    // The first case is the valid one the others differ from by one thing each. A window that was
    // not built stops without a message. A date in December lies outside the working month of
    // January, and a term of 16 January comes before the reference date of the 17th.
    const Caz cazuri[] = {
        {"built", true, kAzi, EncodeDate(2024, 1, 25), {"Procedura s-a incheiat cu succes"}},
        {"not built", false, kAzi, EncodeDate(2024, 1, 25), {}},
        {"dated in the month before",
         true,
         EncodeDate(2023, 12, 29),
         EncodeDate(2024, 1, 25),
         {"Data precomenzii invalida !"}},
        {"a term before the reference date",
         true,
         kAzi,
         EncodeDate(2024, 1, 16),
         {"Termen comanda mai mic decat data de referinta!"}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Empties both tables, lines before their orders, so the count at the end of a case covers
        // that case alone.
        Exec("DELETE FROM comanda1");
        Exec("DELETE FROM comanda");
        Fereastra();
        codUnic = 0;
        indexL.clear();
        LinieNecesar(1, 6, 100);
        Furn f;
        f.DataStart = c.data;
        f.Termen = c.termen;
        LinieFurn(f);
        if (c.construit)
            w->bPrecomenziClick();
        mesaje.clear();
        w->bStartClick();
        EXPECT_EQ(mesaje, c.mesaje);
        // The refused cases also give one message each, so the number of messages does not tell
        // success from refusal. Date and term are therefore tested as well to single out the case
        // that must have posted an order.
        EXPECT_EQ(Comenzi(), c.mesaje.size() == 1 && c.construit && c.data == kAzi && c.termen > kAzi ? "1" : "0");
    }
}

TEST_F(Precomenzi, ContractQuantitiesAreCheckedByTheFirmsSetting)
{
    // The contract line allows 5. The open order inserted next holds 1 of it, so 4 are left for
    // the proposals below.
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant) VALUES (86951, 86950, 6, 5)");
    // already taken: 1 open on an order line of the contract line
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (86950, 8)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, restacceptat, codcontract1) VALUES "
         "(86950, 86950, 6, 1, 86951)");
    struct Caz
    {
        const char *nume;
        int valid;
        double a, b, paritate;
        bool avertizare, generat;
    };
    // Against the 4 still free, 3 + 2 is too much: setting 0 does not look, 1 warns and goes on, 2
    // warns and stops. 2 + 2.001 exceeds by 0.001, which is tolerated. In the last case 1 + 1
    // looks small, but with parity 2.5 it is 5 in main units.
    const Caz cazuri[] = {
        {"off", 0, 3, 2, 1, false, true},
        {"warned, generated", 1, 3, 2, 1, true, true},
        {"warned, stopped", 2, 3, 2, 1, true, false},
        {"within 0.001", 2, 2, 2.001, 1, false, true},
        {"in main units", 2, 1, 1, 2.5, true, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Keeps order 86950, which holds the quantity already taken. It is also why the count at
        // the end of a case is 2 when an order was generated and 1 when not.
        Exec("DELETE FROM comanda1 WHERE codcomanda <> 86950");
        Exec("DELETE FROM comanda WHERE codcomanda <> 86950");
        Fereastra();
        w->ValidCantCtrF = c.valid;
        codUnic = 0;
        indexL.clear();
        LinieNecesar(1, 6, 100);
        for (double q : {c.a, c.b})
        {
            Furn f;
            f.Cant = q;
            f.TipProvenienta = 10;
            f.CodDoc1 = 86951;
            LinieFurn(f);
        }
        w->TFurn->SetFiltered(false);
        // LinieFurn writes a parity of 1, so the parity of the case is put on the lines
        // afterwards, with the filter off to reach all of them.
        for (w->TFurn->First(); !w->TFurn->Eof(); w->TFurn->Next())
        {
            w->TFurn->Edit();
            w->TFurn->FieldByName("Paritate")->SetAsFloat(c.paritate);
            w->TFurn->Post();
        }
        Genereaza();
        // The warning comes before the closing message when both appear, so looking at the first
        // message is enough.
        const bool avertizat = !mesaje.empty() && mesaje.front().startsWith("Depasire cantitate contractata");
        EXPECT_EQ(avertizat, c.avertizare);
        if (avertizat)
            EXPECT_EQ(mesaje.front(), "Depasire cantitate contractata la articolul \r\rCafea 250g decofeinizata");
        EXPECT_EQ(Comenzi(), c.generat ? "2" : "1");
    }
}

TEST_F(Precomenzi, NeedDocumentAndTemplateLinksOfTheOrder)
{
    struct Caz
    {
        const char *nume;
        int64_t necesar;
        int32_t maketa;
        // Name of a field in the order's extension table comandf, as the firm enters it in the
        // setting GenCmdFCampAut.
        const char *camp;
        std::string necesarcmd, ext, wms;
    };
    // The blanks in the field name are removed, so " cod agenda " means codagenda and receives the
    // document 77. A template without a document writes its period as 2024/3-2024/5. A text that
    // is no field of the table writes nothing there, while the order and its link to the need
    // document are still made. Only the first template kind sets aprobatwms.
    const Caz cazuri[] = {
        {"need document, blanks only", 77, 0, "   ", "77", "", "0"},
        {"need document into its field", 77, 1, " cod agenda ", "77", "77|", "1"},
        {"template without document", 0, 1, "comandaclient", "", "|2024/3-2024/5", "1"},
        {"template of the second kind", 0, 2, "comandaclient", "", "|2024/3-2024/5", "0"},
        {"a field the extension has not", 77, 0, "obs = 1; drop table comanda; --", "77", "", "0"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The tables that refer to an order are emptied before the orders themselves.
        for (const char *t : {"comandf", "necesarcmd", "comanda1", "comanda"})
            Exec(String("DELETE FROM ") + t);
        // Stored before the window is opened, like the other firm settings in these tests.
        Seteaza(86022, "GenCmdFCampAut", c.camp);
        Fereastra();
        w->FromMaketaTL = c.maketa;
        // The two year and number pairs are the ends of the template's period, from 2024/3 to
        // 2024/5. The cases without a template show that they are not written unless FromMaketaTL
        // is set.
        w->AnC = 2024;
        w->SetC = 3;
        w->AnG = 2024;
        w->SetG = 5;
        w->SkipChanges = true;
        w->TManevra->Edit();
        w->TManevra->FieldByName("Tip")->SetAsInteger(2);
        w->TManevra->FieldByName("CodNecesar")->SetAsLargeInt(c.necesar);
        w->TManevra->Post();
        w->SkipChanges = false;
        codUnic = 0;
        indexL.clear();
        LinieNecesar(1, 6, 100);
        LinieFurn({});
        Genereaza();
        EXPECT_EQ(mesaje, (std::vector<String>{"Procedura s-a incheiat cu succes"}));
        const int64_t cmd = ComandaPrecomenzii(24);
        ASSERT_GT(cmd, 0);
        const String k = IntToStr(cmd);
        // string_agg gives NULL when no row matches. COALESCE turns that into an empty text, so a
        // case without links can be compared like the others.
        EXPECT_EQ(CitireSql(nullptr, "SELECT COALESCE(string_agg(codnecesar::text, ','), '') FROM necesarcmd "
                                     "WHERE codcomanda = " +
                                         k),
                  c.necesarcmd);
        EXPECT_EQ(CitireSql(nullptr, "SELECT COALESCE(string_agg(COALESCE(codagenda::text, '') || '|' || "
                                     "COALESCE(comandaclient, ''), ','), '') FROM comandf WHERE codcomanda = " +
                                         k),
                  c.ext);
        EXPECT_EQ(CitireSql(nullptr, "SELECT aprobatwms FROM comanda WHERE codcomanda = " + k), c.wms);
    }
}

TEST_F(Precomenzi, OrderedQuantitiesAreReservedForTheClientOrdersBehindTheNeed)
{
    struct Caz
    {
        const char *nume;
        // Value of the setting GenApObs. With 0 the client orders are listed in the remarks of the
        // supplier order, with 2 they are left out; the reservations are made in both cases.
        int64_t obs;
        bool faraRezVizibil, faraRez;
        bool rezervat;
    };
    // The box for generating without reservations counts only while it is visible. The third case
    // ticks it while hidden and must still reserve.
    const Caz cazuri[] = {
        {"client orders in the remarks", 0, false, false, true},
        {"client orders kept out of the remarks", 2, false, false, true},
        {"without reservations, but the box hidden", 0, false, true, true},
        {"without reservations", 0, true, true, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        const int64_t obs = c.obs;
        Seteaza(86021, "GenApObs", IntToStr(obs));
        Exec("DELETE FROM rezervats WHERE codcomanda1f > 0");
        Exec("DELETE FROM comanda1");
        Exec("DELETE FROM comanda");
        Fereastra();
        codUnic = 0;
        indexL.clear();
        LinieNecesar(1, 6, 100);
        {
            const bool skip = w->ksSkipDataChange;
            w->ksSkipDataChange = true;
            for (auto [com, linie, nec] : {std::tuple{5001, 99901, 3.0}, std::tuple{5002, 99902, 10.0}})
            {
                TDataSet *t = w->TCom.get();
                t->Append();
                t->FieldByName("CodTArt")->SetAsInteger(1);
                t->FieldByName("CodCom")->SetAsInteger(com);
                t->FieldByName("CodComanda1")->SetAsInteger(linie);
                t->FieldByName("Tip")->SetAsString("CC");
                t->FieldByName("Document")->SetAsString(IntToStr(com));
                t->FieldByName("DataDoc")->SetAsDateTime(kAzi);
                t->FieldByName("Necesar")->SetAsFloat(nec);
                t->Post();
            }
            w->ksSkipDataChange = skip;
        }
        Furn a;
        a.Cant = 2;
        LinieFurn(a);
        Furn b; // a later term: the proposal's second line
        b.Cant = 4;
        b.Termen = EncodeDate(2024, 1, 26);
        LinieFurn(b);
        w->bPrecomenziClick();
        ASSERT_TRUE(Linie(24, 1));
        // ordered 2.5 on a line that accepted 2: 2 of it on the first order line, 0.5 on the second
        w->TGen1->Edit();
        w->TGen1->FieldByName("CantInit")->SetAsFloat(2.5);
        w->TGen1->Post();
        w->chkFaraRez->SetVisible(c.faraRezVizibil);
        w->chkFaraRez->SetChecked(c.faraRez);
        mesaje.clear();
        w->bStartClick();
        const int64_t cmd = ComandaPrecomenzii(24);
        ASSERT_GT(cmd, 0);
        const String k = IntToStr(cmd);
        // Without reservations the client orders are not mentioned in the remarks either, which
        // stay at Automat.
        if (!c.rezervat)
        {
            EXPECT_EQ(CitireSql(nullptr, "SELECT count(*) FROM rezervats r JOIN comanda1 l ON l.codcomanda1 = "
                                         "r.codcomanda1f WHERE l.codcomanda = " +
                                             k),
                      "0");
            EXPECT_EQ(CitireSql(nullptr, "SELECT COALESCE(obs, '') FROM comanda WHERE codcomanda = " + k), "Automat");
            continue;
        }
        // the first line's 2.5 over the order lines' rests 2 and 4, then the second line's 4 over the 3.5 left:
        // the client lines' needs 3 and 10 in their order
        EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(r.codcomanda1 || ':' || l.indexlocal || ':' || "
                                     "r.rezervatini::float8, ' ' ORDER BY r.codrezervare) FROM rezervats r JOIN "
                                     "comanda1 l ON l.codcomanda1 = r.codcomanda1f WHERE l.codcomanda = " +
                                         k),
                  "99901:1:2 99901:2:0.5 99901:2:0.5 99902:2:3");
        // The list of client orders is appended to the standard remark, with their numbers
        // separated by commas.
        EXPECT_EQ(CitireSql(nullptr, "SELECT COALESCE(obs, '') FROM comanda WHERE codcomanda = " + k),
                  obs == 2 ? "Automat" : "Automat; Cmd. clienti: 5001,5002");
    }
}

// The reservations a generated supplier order makes for the client-order line behind its need hold in the orders
// module of a later session: with "ValidCantRezF" the line's accepted quantity is not saved below them.
TEST_F(Precomenzi, AClientOrderOfALaterSessionIsNotSavedBelowWhatTheGeneratedSupplierOrderReservedForIt)
{
    Seteaza(86031, "ValidCantRezF", "1");
    // Opens a further session with the same user, month and subunit as the fixture's. The
    // connection variables are set along with the server's package state, because a new connection
    // has neither.
    const auto sesiune = [this]
    {
        TQlvSQLConnection *s = NewConnection("DEMO", "admin");
        s->Open();
        s->VS.g_UserID = 1;
        s->VS.g_Subunitate = 2;
        s->ExecSQL("SELECT pkg_globals_setuserid(1)");
        s->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        s->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
        return s;
    };
    TQlvSQLConnection *sesiuneA = Qlv32_MainSQLConnection;
    // On every exit puts the main connection back and releases the orders module. The module is
    // shared and handed out by count, so it is released until the global pointer is null.
    struct Revine
    {
        TQlvSQLConnection *c;
        ~Revine()
        {
            Qlv32_MainSQLConnection = c;
            while (ComandDB)
                TQlvDBModule::ReleaseModule(ComandDB);
        }
    } revine{sesiuneA};
    std::vector<String> refuzuri;
    // the orders module of a session on client orders, its messages kept
    const auto comenzi = [&](TQlvSQLConnection *s, BrowseList &list)
    {
        // Drops the module of the previous session first. A module that was still allocated would
        // remain bound to the old connection.
        while (ComandDB)
            TQlvDBModule::ReleaseModule(ComandDB);
        Qlv32_MainSQLConnection = s;
        TQlvDBModule::AllocModule(ComandDB, &TComandDB::Make, s);
        TComandDB *m = ComandDB;
        // The tag selects the kind of document the module works with: 18 for client orders here, 8
        // for supplier orders in the test that opens a generated order.
        m->SetTag(18);
        // Records what the module would have shown and answers yes, so a question does not stop
        // the save and a refusal can be compared word for word.
        m->Mesaj = [&refuzuri](const String &t, int32_t)
        {
            refuzuri.push_back(t);
            return int32_t(qmrYes);
        };
        m->ComandTable->SetConnection(s);
        m->ComandTable->SetCurrentView(&list);
        return m;
    };

    // a client order of 8 saved in a session of its own
    TQlvSQLConnection *b = sesiune();
    BrowseList listaB(b, "SELECT codcomanda FROM comanda ORDER BY codcomanda", "PKG_COMANDA");
    TComandDB *m = comenzi(b, listaB);
    TQlvDBMasterTable *t = m->ComandTable;
    t->Open();
    t->NetAppend();
    t->FieldByName("NrDoc")->SetAsInteger(1);
    t->FieldByName("Partener")->SetAsInteger(1);
    t->FieldByName("CodLocatie")->SetAsInteger(3);
    t->FieldByName("CodFiscal")->SetAsInteger(1);
    t->FieldByName("DataDoc")->SetAsDateTime(kAzi);
    TDataSet *l = m->Comand1;
    l->Append();
    l->FieldByName("CodObiect")->SetAsInteger(6);
    l->FieldByName("PU")->SetAsFloat(10);
    l->FieldByName("CantComandat")->SetAsFloat(8);
    l->FieldByName("CantAcceptat")->SetAsFloat(8);
    l->FieldByName("Termen")->SetAsDateTime(kAzi + 5);
    l->Post();
    t->NetPost();
    // The first save must pass without a word. Otherwise a refusal later on could have another
    // cause than the reservation.
    ASSERT_EQ(refuzuri, std::vector<String>{});
    const int64_t client = Cod(t, "CodComanda");
    ASSERT_GT(client, 0);
    // Read through a separate session, so a code found here also proves that the client order was
    // committed.
    const std::string codLinie =
        CitireSql(nullptr, "SELECT codcomanda1 FROM comanda1 WHERE codcomanda = " + IntToStr(client));

    // the generator of this session: a supplier line of 6 for the need the client line makes
    Qlv32_MainSQLConnection = sesiuneA;
    Fereastra();
    LinieNecesar(1, 6, 8);
    {
        const bool skip = w->ksSkipDataChange;
        w->ksSkipDataChange = true;
        TDataSet *c = w->TCom.get();
        c->Append();
        c->FieldByName("CodTArt")->SetAsInteger(1);
        // The row names the real client order and its real line, unlike the invented codes in the
        // test before, because the reservation made from it is checked against that line later.
        c->FieldByName("CodCom")->SetAsLargeInt(client);
        c->FieldByName("CodComanda1")->SetAsLargeInt(std::stoll(codLinie));
        c->FieldByName("Tip")->SetAsString("CC");
        c->FieldByName("Document")->SetAsString("1");
        c->FieldByName("DataDoc")->SetAsDateTime(kAzi);
        c->FieldByName("Necesar")->SetAsFloat(8);
        c->Post();
        w->ksSkipDataChange = skip;
    }
    Furn f;
    // Less than the 8 the client wants, so the reservation is 6 and there is room between the two
    // for a change that is allowed and one that is not.
    f.Cant = 6;
    LinieFurn(f);
    Genereaza();
    ASSERT_EQ(mesaje, std::vector<String>{"Procedura s-a incheiat cu succes"});
    const int64_t furnizor = ComandaPrecomenzii(24);
    ASSERT_GT(furnizor, 0);
    w.reset();
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(r.codcomanda1 || ':' || r.rest::float8, ' ') FROM rezervats r JOIN "
                                 "comanda1 l ON l.codcomanda1 = r.codcomanda1f WHERE l.codcomanda = " +
                                     IntToStr(furnizor)),
              codLinie + ":6");

    // a later session's orders module: below the 6 reserved the save is refused and nothing changes; down to them
    // it is saved
    TQlvSQLConnection *c = sesiune();
    BrowseList listaC(c, "SELECT codcomanda FROM comanda ORDER BY codcomanda", "PKG_COMANDA");
    struct Caz
    {
        double acceptat;
        std::vector<String> mesaje;
        const char *citit;
    };
    // The reserved 6 is the lowest quantity the client line may be saved with. 5.999 is refused
    // and the stored 8 stays, while exactly 6 is saved.
    const Caz cazuri[] = {
        {5.999, {"Acceptatul nu poate fi mai mic decat cantitatile dedicate#din comenzile furnizor``"}, "8"},
        {6, {}, "6"},
    };
    for (const Caz &k : cazuri)
    {
        SCOPED_TRACE(k.acceptat);
        refuzuri.clear();
        // Each case gets a new module, so nothing of the refused edit is carried over into the
        // next one.
        m = comenzi(c, listaC);
        listaC.Reload();
        ASSERT_TRUE(listaC.Go(client));
        m->ComandTable->Open();
        m->ComandTable->NetEdit();
        m->Comand1->First();
        m->Comand1->Edit();
        m->Comand1->FieldByName("CantAcceptat")->SetAsFloat(k.acceptat);
        m->Comand1->Post();
        // A refused save ends in EAbort after its message. The edit is still open at that point,
        // so it is cancelled before the table is closed.
        try
        {
            m->ComandTable->NetPost();
        }
        catch (const EAbort &)
        {
            m->ComandTable->NetCancel();
        }
        EXPECT_EQ(refuzuri, k.mesaje);
        EXPECT_EQ(CitireSql(nullptr, "SELECT cantacceptat::float8 FROM comanda1 WHERE codcomanda1 = " +
                                         String::fromStdString(codLinie)),
                  k.citit);
        m->ComandTable->Close();
        // The list is a local object, while the module is released later by the guard. Detaching
        // the view keeps the table from pointing at a list that no longer exists.
        m->ComandTable->SetCurrentView(nullptr);
    }
    EXPECT_EQ(CitireSql(nullptr, "SELECT SUM(rest)::float8 FROM rezervats WHERE codcomanda1 = " +
                                     String::fromStdString(codLinie)),
              "6")
        << "the reservations stay as the generation made them";
}

TEST_F(Precomenzi, ProposalWhosePostingFailedKeepsItsLinesForTheNextRun)
{
    Fereastra();
    LinieNecesar(1, 6, 100);
    LinieFurn({});
    Furn b;
    b.Furn = 86101;
    b.CodLocatie = 86002;
    LinieFurn(b);
    w->bPrecomenziClick();
    ASSERT_TRUE(w->PreOK);
    // a price the order's lines cannot hold: the server refuses that order alone
    ASSERT_TRUE(Linie(25, 1));
    w->TGen1->Edit();
    // Makes the database refuse just one of two orders. Each proposal is posted on its own, so the
    // other one has to stay stored, and the command still closes with its usual message.
    w->TGen1->FieldByName("Pret")->SetAsFloat(1e12);
    w->TGen1->Post();
    mesaje.clear();
    w->bStartClick();
    EXPECT_EQ(mesaje, (std::vector<String>{"Procedura s-a incheiat cu succes"}));
    EXPECT_EQ(Comenzi(), "1");
    ASSERT_TRUE(w->TGen->Locate("CodU", Variant(25)));
    // Both marks stay at 0, and that is what the next run goes by: the proposal counts as open and
    // its line is still there to be posted.
    EXPECT_EQ(Cod(w->TGen.get(), "Generat"), 0);
    EXPECT_EQ(Cod(w->TGen.get(), "CodComanda"), 0);
    w->TGen1->CancelRange();
    ASSERT_EQ(w->TGen1->RecordCount(), 1) << "the open proposal's line stays, the generated one's go";
    EXPECT_EQ(Cod(w->TGen1.get(), "CodU"), 25);

    // put right, the next press generates it whole
    w->TGen1->Edit();
    w->TGen1->FieldByName("Pret")->SetAsFloat(2);
    w->TGen1->FieldByName("Cant")->SetAsFloat(5);
    w->TGen1->Post();
    // The proposal generated earlier is not posted a second time: the total goes from 1 to 2, and
    // the new order has the corrected 5 at price 2, so 10.00.
    w->bStartClick();
    EXPECT_EQ(Comenzi(), "2");
    const int64_t cmd = ComandaPrecomenzii(25);
    ASSERT_GT(cmd, 0);
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(cantacceptat::float8::text, ',') || ' ' || MAX(c.valoare) FROM "
                                 "comanda1 l JOIN comanda c ON c.codcomanda = l.codcomanda WHERE l.codcomanda = " +
                                     IntToStr(cmd)),
              "5 10.00");
}

// ---------------------------------------------------------------------------------------------------------------
// the proposal grids

TEST_F(Precomenzi, ProposalGridsFollowTheProposalAndLockWhatItsStateFixes)
{
    Exec("INSERT INTO nmonede (codmoneda, den_moneda, simbol) VALUES (86900, 'Moneda test', 'MTS')");
    Fereastra();
    std::vector<std::pair<int64_t, int32_t>> deschise;
    // Replaces the opening of a document by a note of its order code and kind, so the double click
    // can be checked without another window.
    w->DeschideDocument = [&](int64_t c, int32_t t) { deschise.push_back({c, t}); };
    LinieNecesar(1, 6, 100);
    LinieNecesar(2, 4, 100);
    LinieFurn({});
    Furn b;
    b.CodTArt = 2;
    LinieFurn(b);
    Furn c;
    c.Furn = 86101;
    c.CodLocatie = 86002;
    c.Mon = 86900;
    LinieFurn(c);
    w->bPrecomenziClick();
    ASSERT_EQ(w->TGen->RecordCount(), 2);
    // each proposal shows its own lines
    ASSERT_TRUE(w->TGen->Locate("CodU", Variant(24)));
    // Moving to a proposal limits the line table to its lines. The helpers that cancel the range
    // switch this off until the proposal changes again, so they are not called before these
    // counts.
    EXPECT_EQ(w->TGen1->RecordCount(), 2);
    ASSERT_TRUE(w->TGen->Locate("CodU", Variant(25)));
    EXPECT_EQ(w->TGen1->RecordCount(), 1);
    EXPECT_EQ(Cod(w->TGen1.get(), "CodU"), 25);
    // a foreign currency's rate is editable; back to the national currency it is 1 and locked
    EXPECT_FALSE(w->GenGrid->GetColumnByFieldName("Curs")->ReadOnly());
    // Edited with the handlers live, since it is the reaction to the new currency that sets the
    // rate to 1 and locks the column.
    w->TGen->Edit();
    w->TGen->FieldByName("Mon")->SetAsInteger(0);
    w->TGen->Post();
    EXPECT_DOUBLE_EQ(Nr(w->TGen.get(), "Curs"), 1);
    EXPECT_TRUE(w->GenGrid->GetColumnByFieldName("Curs")->ReadOnly());
    // a proposal not yet generated opens nothing, and its book, date and note stay editable
    w->GenGridDblClick();
    EXPECT_TRUE(deschise.empty());
    EXPECT_FALSE(w->GenGrid->GetColumnByFieldName("CodCarnet")->ReadOnly());

    // the down arrow stays on the last proposal
    uint16_t k = VK_DOWN;
    w->TGen->Last();
    // The key is passed by reference, and 0 means that it was used up. Letting it through on the
    // last row could make the grid append an empty proposal, which the count below rules out.
    w->GenGridKeyDown(w->TGen.get(), k);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(w->TGen->RecordCount(), 2);

    mesaje.clear();
    w->bStartClick();
    ASSERT_TRUE(w->TGen->Locate("CodU", Variant(24)));
    const int64_t cmd = Cod(w->TGen.get(), "CodComanda");
    ASSERT_GT(cmd, 0);
    w->GenGridDblClick();
    EXPECT_EQ(deschise, (std::vector<std::pair<int64_t, int32_t>>{{cmd, 8}}));
    // After the generation these values belong to a stored order. Changing them in the grid would
    // leave the proposal out of step with it, so the columns must be locked.
    for (const char *c : {"CodCarnet", "DataDoc", "Obs"})
        EXPECT_TRUE(w->GenGrid->GetColumnByFieldName(c)->ReadOnly()) << c;
}

// The accepted quantity and "Accept UMs" of a proposal line follow each other through the line's unit relation,
// each rounded to its unit's decimals; without a second unit or a relation of a known kind they go their own ways.
TEST_F(Precomenzi, AcceptedQuantityAndItsSecondUnitFollowEachOther)
{
    Fereastra();
    KConst->ResetNUM1(); // the units' decimals, as the session's start reads them
    // pieces (no decimals) weighed in kilograms (three decimals), 0.25 kg a piece
    for (int32_t c : {1, 2, 3})
    {
        // The third need line uses article 4 and the others the article with their own number. The
        // same mapping appears in the lambda linia, which finds the proposal line by its article.
        LinieNecesar(c, c == 3 ? 4 : c, 100);
        w->TArt->Edit();
        w->TArt->FieldByName("UM")->SetAsInteger(1);
        w->TArt->Post();
    }
    struct Caz
    {
        int32_t CodTArt, UM1, RelatieUM1;
        // What is expected after each of two edits: first the accepted quantity after 7.3 is typed
        // into the second unit, then the second unit after 10 is typed into the quantity.
        double CantDupaUM1, UM1DupaCant;
    };
    // With relation 4 the quantity is the second unit divided by D1: 7.3 / 0.25 = 29.2, rounded to
    // 29 because pieces have no decimals. Back again, 10 x 0.25 = 2.5. In the other two cases
    // nothing is converted, so the quantity stays at its original 4 and the second unit at the 7.3
    // typed in.
    const std::vector<Caz> cazuri = {
        {1, 2, 4, 29, 2.5},  // relation: 7.3 kg are 29.2 pieces, rounded to 29; 10 pieces weigh 2.5 kg
        {2, 0, 4, 4, 7.3},   // no second unit
        {3, 2, 13, 4, 7.3}}; // a relation of no known kind
    for (const Caz &c : cazuri)
    {
        Furn x;
        x.CodTArt = c.CodTArt;
        x.Cant = 4;
        x.UM1 = c.UM1;
        x.RelatieUM1 = c.RelatieUM1;
        x.D1 = 0.25;
        x.CantUM1 = 1;
        LinieFurn(x);
    }
    w->bPrecomenziClick();
    ASSERT_TRUE(w->PreOK);
    const auto linia = [&](int32_t CodTArt)
    {
        w->TGen1->CancelRange();
        return w->TGen1->Locate("CodObiect", Variant(CodTArt == 3 ? 4 : CodTArt));
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.CodTArt);
        ASSERT_TRUE(linia(c.CodTArt));
        EXPECT_DOUBLE_EQ(Nr(w->TGen1.get(), "AcceptUM1"), 1);
        w->TGen1->Edit();
        w->TGen1->FieldByName("AcceptUM1")->SetAsFloat(7.3);
        w->TGen1->Post();
        // The line is located again before each check, so the result does not depend on where
        // posting and its handlers left the cursor.
        ASSERT_TRUE(linia(c.CodTArt));
        EXPECT_DOUBLE_EQ(Nr(w->TGen1.get(), "Cant"), c.CantDupaUM1);
        w->TGen1->Edit();
        w->TGen1->FieldByName("Cant")->SetAsFloat(10);
        w->TGen1->Post();
        ASSERT_TRUE(linia(c.CodTArt));
        EXPECT_DOUBLE_EQ(Nr(w->TGen1.get(), "AcceptUM1"), c.UM1DupaCant);
        // The two fields set each other, so this makes sure that the second unit just computed
        // does not come back and change the quantity that was typed in.
        EXPECT_DOUBLE_EQ(Nr(w->TGen1.get(), "Cant"), 10);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// orders for subunits

TEST_F(Precomenzi, FirmLevelNeedGivesTheSubunitsTheirShares)
{
    struct Caz
    {
        const char *nume;
        int64_t cumulat;
        std::string comenzi;
    };
    // firm need 10 of the article; subunit 1 needs 4, 2 needs 4, 3 none
    const Caz cazuri[] = {
        {"cumulated on the head office", 1, "8:2:0:25|44:2:1:10"},
        {"cumulated on the session's subunit", 0, "8:2:0:25|44:1:2:10"},
    };
    // A subunit's share is the ordered quantity times its part of the firm's need: 25 x 4 / 10 =
    // 10. The cumulating subunit gets no order from itself and subunit 3 needs nothing, so one
    // order of kind 44 remains. Only its direction changes with the cumulating subunit: from 2 for
    // 1, or from 1 for 2.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Exec("DELETE FROM comanda1");
        Exec("DELETE FROM comanda");
        Fereastra();
        codUnic = 0;
        indexL.clear();
        w->chkCumulat->SetChecked(true);
        // With 0 the subunits' shares become orders of kind 44 beside the supplier order. The next
        // test uses 1, where the supplier order is made at the subunit itself.
        Manevra("TipGenSubunit", 0);
        LinieNecesar(1, 6, 100);
        Furn f;
        f.Cant = 25;
        f.Pret = 2;
        f.AdDim = -100;
        f.CodPreComanda1 = 7002;
        LinieFurn(f);
        w->bPrecomenziClick();
        ASSERT_TRUE(w->PreOK);
        // the proposal stays on the session's subunit whatever the cumulating subunit chosen afterwards
        Manevra("Subunitatea", c.cumulat);
        // The two stock queries are replaced by fixed rows, which gives the needs of the firm and
        // of its subunits without preparing any stock. They have to be open before the generation,
        // where the shares are taken from them.
        w->tStocMed->SetSQLText("SELECT 6::numeric AS codobiect, 10::numeric AS necesar");
        w->tStocMed->Open();
        w->tStocMedSubunit->SetSQLText("SELECT * FROM (VALUES (6::numeric, 1::numeric, 4::numeric), (6, 2, 4), "
                                       "(6, 3, 0)) v (codobiect, subunitatea, necesar)");
        w->tStocMedSubunit->Open();
        mesaje.clear();
        w->bStartClick();
        EXPECT_EQ(mesaje, (std::vector<String>{"Procedura s-a incheiat cu succes"}));
        // Each group reads document kind, subunit, destination subunit and accepted quantity. The
        // supplier order has no destination and shows 0 there.
        EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(c.tipdoc || ':' || c.subunitatea || ':' || "
                                     "COALESCE(c.subunitdest, 0) || ':' || l.cantacceptat::float8, '|' ORDER BY "
                                     "c.tipdoc, c.subunitatea) FROM comanda c JOIN comanda1 l ON "
                                     "l.codcomanda = c.codcomanda"),
                  c.comenzi);
        // the subunit order: its base price of a markup of -100, its prefix, its pre-order link, no contract source
        EXPECT_EQ(CitireSql(nullptr, "SELECT c.prefixdoc || ':' || l.pretorig::float8 || ':' || c.valoare || ':' || "
                                     "COALESCE(p.codprecomanda1, 0) || ':' || p.cant::float8 FROM comanda c JOIN "
                                     "comanda1 l ON l.codcomanda = c.codcomanda LEFT JOIN precmdlink p ON "
                                     "p.codcomanda1 = l.codcomanda1 WHERE c.tipdoc = 44"),
                  "Cs:0:20.00:7002:10");
    }
}

// With supplier orders made at the subunits, one order of kind 8 is posted directly at subunit 3,
// with the whole quantity of 7. No order of kind 44 goes along with it.
TEST_F(Precomenzi, SupplierOrdersAtTheSubunitsGoToTheProposalsSubunitOnly)
{
    Fereastra();
    w->chkCumulat->SetChecked(true);
    Manevra("TipGenSubunit", 1);
    LinieNecesar(1, 6, 100);
    Furn f;
    f.Subunitatea = 3;
    f.Cant = 7;
    LinieFurn(f);
    w->bPrecomenziClick();
    ASSERT_TRUE(w->PreOK);
    mesaje.clear();
    w->bStartClick();
    EXPECT_EQ(mesaje, (std::vector<String>{"Procedura s-a incheiat cu succes"}));
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(c.tipdoc || ':' || c.prefixdoc || ':' || c.subunitatea || ':' || "
                                 "l.cantacceptat::float8, '|') FROM comanda c JOIN comanda1 l ON "
                                 "l.codcomanda = c.codcomanda"),
              "8:Cf:3:7");
    ASSERT_TRUE(w->TGen->Locate("CodU", Variant(24)));
    EXPECT_EQ(Cod(w->TGen.get(), "Generat"), 1);
    // The proposal counts as generated although it keeps no order code. ComandaPrecomenzii would
    // return 0 here, so it is not a sign of failure in this mode.
    EXPECT_EQ(Cod(w->TGen.get(), "CodComanda"), 0);
}

TEST_F(Precomenzi, TheOrdersModuleOfANewSessionOpensTheGeneratedOrder)
{
    Exec(
        "INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal) VALUES (86921, 86100, 'RO86100', 1)");
    Fereastra();
    LinieNecesar(1, 6, 100);
    LinieNecesar(2, 4, 100);
    Furn oferta;
    oferta.Cant = 3;
    oferta.Pret = 1.5;
    oferta.TipProvenienta = 51;
    oferta.CodDoc1 = 601;
    LinieFurn(oferta);
    Furn contract;
    contract.CodTArt = 2;
    contract.Cant = 2;
    contract.Pret = 4;
    contract.TipProvenienta = 10;
    contract.CodDoc1 = 501;
    // The later term puts the contract line second on the order. The term does not split the
    // proposal here: both lines belong to 24.
    contract.Termen = EncodeDate(2024, 1, 30);
    LinieFurn(contract);
    Genereaza();
    ASSERT_TRUE(w->TGen->Locate("CodU", Variant(24)));
    const int64_t cmd = Cod(w->TGen.get(), "CodComanda");
    const int64_t nr = Cod(w->TGen.get(), "NrDoc"), carnet = Cod(w->TGen.get(), "CodCarnet");
    ASSERT_GT(cmd, 0);
    // The window is closed and its values noted before, so what follows is read from the database
    // alone, as a user would find it on another day.
    w.reset();

    TQlvSQLConnection *s = NewConnection("DEMO", "admin");
    s->Open();
    s->VS.g_UserID = 1;
    s->VS.g_Subunitate = 2;
    BrowseList list(s, "SELECT codcomanda FROM comanda ORDER BY codcomanda", "PKG_COMANDA");
    list.SetName("ViewMareCf");
    TQlvDBModule::AllocModule(ComandDB, &TComandDB::Make, s);
    TComandDB *m = ComandDB;
    m->SetTag(8);
    m->ComandTable->SetConnection(s);
    m->ComandTable->SetCurrentView(&list);
    // The list is placed on the order before the table is opened, because the table shows the
    // order its current view stands on.
    ASSERT_TRUE(list.Go(cmd));
    m->ComandTable->Open();
    // Hides the fixture's member h, the test harness, for the rest of this test.
    TDataSet *h = m->ComandTable;
    EXPECT_EQ(Cod(h, "TipDoc"), 8);
    EXPECT_EQ(h->FieldByName("PrefixDoc")->AsString(), "Cf");
    EXPECT_EQ(Cod(h, "NrDoc"), nr);
    EXPECT_EQ(Cod(h, "CarnetDoc"), carnet);
    EXPECT_EQ(Cod(h, "Partener"), 86100);
    EXPECT_EQ(Cod(h, "CodLocatie"), 86001);
    EXPECT_EQ(Cod(h, "CodFiscal"), 86921);
    EXPECT_EQ(Cod(h, "Subunitatea"), 2);
    // The header value must equal the sum over the lines: 4.5 + 8 = 12.5.
    EXPECT_DOUBLE_EQ(Nr(h, "Valoare"), 3 * 1.5 + 2 * 4);
    std::vector<String> linii;
    TDataSet *l = m->Comand1;
    for (l->First(); !l->Eof(); l->Next())
        linii.push_back(String("%1:%2:%3:%4:%5")
                            .arg(Cod(l, "IndexLocal"))
                            .arg(Cod(l, "CodObiect"))
                            .arg(Nr(l, "CantAcceptat"))
                            .arg(Cod(l, "CodOferta1"))
                            .arg(Cod(l, "CodContract1")));
    EXPECT_EQ(linii, (std::vector<String>{"1:6:3:601:0", "2:4:2:0:501"}));
    m->ComandTable->Close();
    // The list is destroyed at the end of the test, so the table lets go of it before the module
    // is released.
    m->ComandTable->SetCurrentView(nullptr);
    while (ComandDB)
        TQlvDBModule::ReleaseModule(ComandDB);
}

// The double click on a generated proposal opens its order in the orders window, on that order.
TEST_F(Precomenzi, DoubleClickOnAGeneratedProposalOpensItsOrderInTheOrdersWindow)
{
    Fereastra();
    LinieNecesar(1, 6, 100);
    Furn x;
    x.Cant = 3;
    LinieFurn(x);
    Genereaza();
    ASSERT_TRUE(w->TGen->Locate("CodU", Variant(24)));
    const int64_t cmd = Cod(w->TGen.get(), "CodComanda");
    ASSERT_GT(cmd, 0);
    // Adds the right for supplier orders, which the fixture does not grant, as this test opens the
    // real orders window.
    DrepturiAccess->Append();
    DrepturiAccess->Fields(0)->SetAsString("CMDFURN");
    DrepturiAccess->Fields(1)->SetAsInteger(63);
    DrepturiAccess->Post();
    // Registers the orders document, so the double click can find the window for it. The
    // DeschideDocument hook is left alone here, unlike in the grid test.
    InregistreazaComenziDoc();
    String clasa;
    int64_t deschisa = 0, partener = 0;
    double cant = 0;
    // Runs while the orders window is open as a modal. The values are copied out there because the
    // module behind the window may be gone once it closes, and the checks are made afterwards on
    // the copies.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            h.ProcessMessages();
            clasa = f.ClassName();
            if (ComandDB)
            {
                deschisa = Cod(ComandDB->ComandTable, "CodComanda");
                partener = Cod(ComandDB->ComandTable, "Partener");
                cant = Nr(ComandDB->Comand1, "CantAcceptat");
            }
            f.SetModalResult(mrCancel);
        });
    w->GenGridDblClick();
    EXPECT_EQ(clasa, "TFrmComenzi");
    EXPECT_EQ(deschisa, cmd);
    EXPECT_EQ(partener, 86100);
    EXPECT_DOUBLE_EQ(cant, 3);
}

// ---------------------------------------------------------------------------------------------------------------
// the chosen supplier line

// One candidate of the supply-source analysis, as the analysis lists it.
struct Candidat
{
    // Kind and rank go together in these tests: promotion 75 has rank 0, contract 10 rank 1, offer
    // 51 rank 2 and purchase 1 rank 3. A case that changes the kind changes the rank with it.
    int32_t NrOrd = 2, TipDoc = 51, CodPart = 86100;
    double Pret = 10, PretFinal = 9, AdDim = 0, ProcDisc = 0;
    // The proposed quantity of 23 is deliberately no multiple of the optimal 10, so any rounding
    // is visible: up it gives 30.
    double CantFinal = 23, CantOptim = 10, CantMin = 0, ValMin = 0, Paritate = 1;
    int32_t Zecimale = 0;
};

// Builds the analysis table from a list of candidates. The caller owns the result and has to keep
// it alive while a context points at it. What a candidate does not name, such as location,
// document number, delivery days and dates, is the same on each row.
std::unique_ptr<TMemTable> Analize(const std::vector<Candidat> &Lista)
{
    auto t = std::make_unique<TMemTable>(nullptr);
    TFieldDefs &d = t->FieldDefs();
    for (const char *n :
         {"CodDoc", "CodDoc1", "TipDoc", "NrOrd", "CodPart", "CodLocatie", "Zecimale", "Moneda", "ZileL"})
        d.Add(n, ftLargeint);
    for (const char *n : {"AdDim", "ProcDisc", "Pret", "PretFinal", "PretUM1", "CantMinUM1", "CantOptimUM1", "CantMin",
                          "CantOptim", "ValMin", "CantFinal", "Paritate", "D1", "D2", "D3"})
        d.Add(n, ftFloat);
    for (const char *n : {"Partener", "Obs", "NrDoc", "DataDoc"})
        d.Add(n, ftString, 60);
    for (const char *n : {"Termen", "DataMax"})
        d.Add(n, ftDateTime);
    t->CreateDataSet();
    int64_t doc = 900;
    for (const Candidat &c : Lista)
    {
        t->Append();
        const auto pune = [&t](const char *n, const Variant &v) { t->FieldByName(n)->SetValue(v); };
        pune("CodDoc", Variant(qlonglong(++doc)));
        pune("CodDoc1", Variant(qlonglong(doc * 10 + 1)));
        pune("TipDoc", Variant(qlonglong(c.TipDoc)));
        pune("NrOrd", Variant(qlonglong(c.NrOrd)));
        pune("CodPart", Variant(qlonglong(c.CodPart)));
        pune("Partener", Variant(String("FURNIZOR ") + IntToStr(c.CodPart)));
        pune("CodLocatie", Variant(qlonglong(86001)));
        pune("Obs", Variant(String("Str. Furnizorilor")));
        pune("NrDoc", Variant(String("OF7")));
        pune("DataDoc", Variant(String("10.01.2024")));
        for (auto [n, v] : {std::pair{"AdDim", c.AdDim},
                            {"ProcDisc", c.ProcDisc},
                            {"Pret", c.Pret},
                            {"PretFinal", c.PretFinal},
                            {"CantFinal", c.CantFinal},
                            {"CantOptim", c.CantOptim},
                            {"CantMin", c.CantMin},
                            {"ValMin", c.ValMin},
                            {"Paritate", c.Paritate}})
            pune(n, Variant(v));
        pune("Zecimale", Variant(qlonglong(c.Zecimale)));
        pune("Moneda", Variant(qlonglong(0)));
        // The chosen line takes its term from these days, 17 January plus 4, and not from the
        // Termen column below, which is set to 30 January so that the two can be told apart.
        pune("ZileL", Variant(qlonglong(4)));
        pune("Termen", Variant(EncodeDate(2024, 1, 30)));
        // Thirty days after the reference date, which is the ZileC expected on the chosen line.
        pune("DataMax", Variant(EncodeDate(2024, 2, 16)));
        t->Post();
    }
    // Sorts the candidates by rank, so contracts come before offers however the list was written.
    // The strategy cases rely on this when they name the offer first.
    t->SetIndexFieldNames("NrOrd");
    return t;
}

std::unique_ptr<TMemTable> Analiza(const Candidat &c)
{
    return Analize({c});
}

TEST_F(Precomenzi, ChosenQuantityIsRoundedToTheOffersOptimalAndToItsUnit)
{
    struct Caz
    {
        const char *nume;
        Candidat c;
        // The two firm settings: how to round to the optimal quantity, and whether to ask before
        // doing so.
        const char *rot, *warn;
        std::vector<int> raspunsuri;
        double cant;
        int intrebari;
    };
    Candidat minim;
    minim.CantOptim = 0;
    minim.CantMin = 6;
    minim.CantFinal = 20;
    Candidat contract;
    contract.TipDoc = 10;
    contract.NrOrd = 1;
    Candidat promo;
    promo.TipDoc = 75;
    promo.NrOrd = 0;
    Candidat achizitie;
    achizitie.TipDoc = 1;
    achizitie.NrOrd = 3;
    Candidat unitate;
    unitate.Paritate = 0;
    unitate.CantOptim = 0;
    Candidat cutie; // boxes of 4: 23 pieces are 6 boxes
    cutie.Paritate = 4;
    cutie.CantOptim = 0;
    // 23 goes up to the next multiple of the optimal 10, so 30; without an optimal quantity the
    // minimum 6 is the step and 20 becomes 24. Answering no gives 21 in mode 1, the lower multiple
    // 20 and one unit more, while mode 3 leaves 23. The unit counts even with rounding off: in
    // boxes of 4, 23 becomes 6 boxes or 24.
    const Caz cazuri[] = {
        {"up to the optimal", {}, "1", "0", {}, 30, 0},
        {"asked, no: cut, then the unit's step", {}, "1", "1", {mrNo}, 21, 1},
        {"asked, yes", {}, "1", "1", {mrYes}, 30, 1},
        {"mode 3 asked, no: untouched", {}, "3", "1", {mrNo}, 23, 1},
        {"mode 3 not asked", {}, "3", "0", {}, 30, 0},
        {"no optimal: the minimum is the step", minim, "1", "0", {}, 24, 0},
        {"a contract is never rounded", contract, "1", "0", {}, 23, 0},
        {"nor a promotion", promo, "1", "0", {}, 23, 0},
        {"nor a purchase", achizitie, "1", "0", {}, 23, 0},
        {"rounding off", {}, "0", "1", {}, 23, 0},
        {"parity 0 is 1", unitate, "1", "0", {}, 23, 0},
        {"parity 4", cutie, "0", "0", {}, 24, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza(86023, "RotCantOptim", c.rot);
        Seteaza(86024, "WarnRoundApr", c.warn);
        Fereastra();
        std::deque<int> r(c.raspunsuri.begin(), c.raspunsuri.end());
        int intrebari = 0;
        // Counts the questions and plays back the answers of the case. If more are asked than
        // planned it says no, and the count then reveals the surplus.
        w->IntrebareRotunjire = [&](const String &m)
        {
            ++intrebari;
            EXPECT_EQ(m, "Rotunjesc #Articol 1#la cantitatea optima ?");
            const int x = r.empty() ? mrNo : r.front();
            if (!r.empty())
                r.pop_front();
            return x;
        };
        LinieNecesar(1, 6, 100);
        auto an = Analiza(c.c);
        // The context holds a plain pointer to the analysis, and BagaUna takes the row the
        // analysis stands on. The table in an must therefore outlive the call.
        TGenComFurn::TContextAlegere ctx;
        ctx.Analiza = an.get();
        w->BagaUna(ctx);
        EXPECT_EQ(intrebari, c.intrebari);
        w->TFurn->SetFiltered(false);
        ASSERT_EQ(w->TFurn->RecordCount(), 1);
        w->TFurn->First();
        EXPECT_DOUBLE_EQ(Nr(w->TFurn.get(), "Cant"), c.cant);
        // A parity of 0 in the analysis is taken as 1, so later conversions to main units do not
        // multiply or divide by 0.
        EXPECT_DOUBLE_EQ(Nr(w->TFurn.get(), "Paritate"), c.c.Paritate == 0 ? 1 : c.c.Paritate);
        EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "CantFinal"), c.cant);
    }
}

// The same context is passed twice. A yes or no for all is remembered in its UltimRaspuns, so the
// second offer is rounded the same way without a question: 30 and 30, or 21 and 21. Each call adds
// a line of its own and raises IndexL.
TEST_F(Precomenzi, AnswersForAllAreKeptForTheLaterOffersOfTheWindow)
{
    Seteaza(86023, "RotCantOptim", "1");
    Seteaza(86024, "WarnRoundApr", "1");
    for (int raspuns : {int(mrYesToAll), int(mrNoToAll)})
    {
        SCOPED_TRACE(raspuns == mrYesToAll ? "yes to all" : "no to all");
        Fereastra();
        int intrebari = 0;
        w->IntrebareRotunjire = [&](const String &)
        {
            ++intrebari;
            return raspuns;
        };
        LinieNecesar(1, 6, 100);
        auto an = Analiza({});
        TGenComFurn::TContextAlegere ctx;
        ctx.Analiza = an.get();
        w->BagaUna(ctx);
        w->BagaUna(ctx);
        EXPECT_EQ(intrebari, 1);
        EXPECT_EQ(ctx.UltimRaspuns, raspuns);
        w->TFurn->SetFiltered(false);
        std::vector<double> cant;
        for (w->TFurn->First(); !w->TFurn->Eof(); w->TFurn->Next())
            cant.push_back(Nr(w->TFurn.get(), "Cant"));
        const double asteptat = raspuns == mrYesToAll ? 30 : 21;
        EXPECT_EQ(cant, (std::vector<double>{asteptat, asteptat}));
        // the need line's final quantity is its supplier lines'
        EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "CantFinal"), cant[0] + cant[1]);
        EXPECT_EQ(ctx.IndexL, 2);
    }
}

TEST_F(Precomenzi, ChosenLineTakesTheCandidatesPricesTermsAndAdvantages)
{
    Seteaza(86023, "RotCantOptim", "0");
    Fereastra();
    LinieNecesar(1, 6, 100);
    Candidat c;
    // Markup and discount are merged into one markup: 1.10 x 0.95 = 1.045, so AdDim becomes 4.5
    // and the discount 0. The line's price is 12.3456 x 1.045 = 12.901152, and the price before
    // that is kept as the hoped one.
    c.AdDim = 10;
    c.ProcDisc = -5;
    c.Pret = 12.3456;
    // Above the chosen 23, so a notice with the minimum appears. It is a notice only: the quantity
    // stays, and the minimum is kept in CantContr.
    c.CantMin = 30;
    auto an = Analiza(c);
    // three advantages, the second not selected; the first with a visible and a hidden condition
    TMemTable av(nullptr);
    av.FieldDefs().Add("CodX", ftLargeint);
    av.FieldDefs().Add("Selectat", ftLargeint);
    av.FieldDefs().Add("ObsAvantaje", ftString, 40);
    av.CreateDataSet();
    for (auto [x, sel, t] : {std::tuple{1, 2, "A1"}, std::tuple{2, 0, "A2"}, std::tuple{3, 2, "A3"}})
    {
        av.Append();
        av.FieldByName("CodX")->SetAsLargeInt(x);
        av.FieldByName("Selectat")->SetAsLargeInt(sel);
        av.FieldByName("ObsAvantaje")->SetAsString(t);
        av.Post();
    }
    TMemTable co(nullptr);
    for (const char *n : {"TipDoc", "CodDoc", "CodX", "Vizibil"})
        co.FieldDefs().Add(n, ftLargeint);
    co.FieldDefs().Add("ObsConditii", ftString, 40);
    co.CreateDataSet();
    // Only the first condition may appear in the remark. The second is hidden, and the third
    // belongs to document 902 while the chosen candidate is 901.
    for (auto [doc, x, viz, t] :
         {std::tuple{901, 1, 2, "(C1)"}, std::tuple{901, 1, 0, "(ascunsa)"}, std::tuple{902, 3, 2, "(alt document)"}})
    {
        co.Append();
        co.FieldByName("TipDoc")->SetAsLargeInt(51);
        co.FieldByName("CodDoc")->SetAsLargeInt(doc);
        co.FieldByName("CodX")->SetAsLargeInt(x);
        co.FieldByName("Vizibil")->SetAsLargeInt(viz);
        co.FieldByName("ObsConditii")->SetAsString(t);
        co.Post();
    }
    TGenComFurn::TContextAlegere ctx;
    ctx.Analiza = an.get();
    ctx.Avantaje = &av;
    ctx.Conditii = &co;
    w->BagaUna(ctx);
    EXPECT_EQ(mesaje, (std::vector<String>{"Cantitate minima acceptata=30"})) << "the quantity is kept";
    TDataSet *f = w->TFurn.get();
    f->SetFiltered(false);
    f->First();
    EXPECT_DOUBLE_EQ(Nr(f, "Cant"), 23);
    EXPECT_NEAR(Nr(f, "AdDim"), 4.5, 1e-9);
    EXPECT_DOUBLE_EQ(Nr(f, "ProcDisc"), 0);
    EXPECT_NEAR(Nr(f, "Pret"), 12.901152, 1e-9);
    EXPECT_NEAR(Nr(f, "PretSperat"), 12.3456, 1e-9);
    // Each advantage ends with a separator, also the one not selected, whose text is left out.
    // That is why there are two slashes in a row between A1 and A3.
    EXPECT_EQ(f->FieldByName("ObsOf")->AsString(), "A1(C1) /  / A3 / ");
    EXPECT_EQ(f->FieldByName("Oferta")->AsString(), "OF7/10.01.2024");
    EXPECT_EQ(Cod(f, "Furn"), 86100);
    EXPECT_EQ(Cod(f, "CodLocatie"), 86001);
    EXPECT_EQ(Cod(f, "TipProvenienta"), 51);
    EXPECT_EQ(Cod(f, "CodProvenienta"), 901);
    EXPECT_EQ(Cod(f, "CodDoc1"), 9011);
    EXPECT_DOUBLE_EQ(Nr(f, "CantContr"), 30);
    EXPECT_EQ(f->FieldByName("Sold")->AsString(), "...");
    EXPECT_EQ(Cod(f, "ZileC"), 30);
    EXPECT_EQ(f->FieldByName("Termen")->AsDateTime(), kAzi + 4.0) << "the reference date and the delivery days";
    EXPECT_DOUBLE_EQ(Nr(f, "Valoare"), 23 * Nr(f, "Pret"));
    EXPECT_EQ(Cod(w->TArt.get(), "Furn"), 86100);
    // The need line mirrors its supplier lines: it takes the supplier and price of the choice, and
    // the mark for a line without suppliers is cleared.
    EXPECT_EQ(Cod(w->TArt.get(), "TFurnVid"), 0);
    EXPECT_NEAR(Nr(w->TArt.get(), "Pret"), Nr(f, "Pret"), 1e-9);

    // a promotion hopes for its final price
    Candidat p;
    p.TipDoc = 75;
    p.NrOrd = 0;
    auto ap = Analiza(p);
    ctx.Analiza = ap.get();
    // The context is used again for the promotion, so the tables of the first candidate are taken
    // out, or their texts and articles would be applied to this one as well.
    ctx.Avantaje = ctx.Conditii = nullptr;
    w->BagaUna(ctx);
    ASSERT_TRUE(f->Locate("IndexL", Variant(2)));
    EXPECT_DOUBLE_EQ(Nr(f, "PretSperat"), 9);
    EXPECT_EQ(f->FieldByName("Oferta")->AsString(), "");
}

// ---------------------------------------------------------------------------------------------------------------
// supplier choice by strategy

// The analyses the window asks for, by article, and the user's answers to the shown ones.
struct Analizor
{
    // The candidates the analysis will list, by article. An article missing here gets an empty
    // analysis.
    std::map<int64_t, std::vector<Candidat>> candidati;
    // a confirmed showing takes the row of this partner (the first row when 0); false cancels
    std::deque<std::pair<bool, int64_t>> raspunsuri;
    // Asking for an analysis and showing it to the user are recorded separately, because most
    // strategies look at the candidates silently and show them only when they cannot decide.
    std::vector<int64_t> cerute, aratate;
    std::vector<std::string> steaguri;
    std::vector<double> cantitati;
    // Installs the replacement in the window. The hook keeps a pointer to this object, so the
    // object must live as long as commands are run on that window.
    void Leaga(TGenComFurn *w)
    {
        w->CreeazaAnaliza = [this](int64_t obiect, double cant, TDateTime, int64_t sub, bool oferte, int32_t ultime,
                                   bool stoc, bool implicit)
        {
            cerute.push_back(obiect);
            cantitati.push_back(cant);
            steaguri.push_back(std::to_string(sub) + (oferte ? "O" : "") + (stoc ? "S" : "") + (implicit ? "I" : "") +
                               std::to_string(ultime));
            auto s = std::make_unique<TGenComFurn::TAnalizaSurse>();
            // The analysis is handed over twice: Analiza is the plain pointer the window reads,
            // and Fereastra shares ownership and keeps the table alive as long as the window holds
            // the result.
            std::shared_ptr<TMemTable> t(Analize(candidati[obiect]).release());
            s->Analiza = t.get();
            s->Fereastra = t;
            TMemTable *an = t.get();
            // Stands for showing the analysis to the user. With no answer left it acts as
            // cancelled. A confirmed answer with a partner moves the table to that partner's row,
            // and the row it stands on is the choice.
            s->Arata = [this, an, obiect](bool, const String &, const String &)
            {
                aratate.push_back(obiect);
                if (raspunsuri.empty())
                    return false;
                const auto [ok, part] = raspunsuri.front();
                raspunsuri.pop_front();
                if (ok && part)
                    an->Locate("CodPart", Variant(qlonglong(part)));
                return ok;
            };
            return s;
        };
    }
};

// Each case gives three need lines, for articles 6, 4 and 5, their candidates and one strategy. It
// then checks which supplier lines were made and which articles the user had to decide on. A
// strategy decides alone when one candidate fits and asks when it cannot; a cancelled question
// ends the walk.
TEST_F(Precomenzi, StrategiesChooseTheSuppliersOfTheNeedLines)
{
    Candidat contract, contract2, oferta, oferta2, ieftin, achizitie;
    contract.TipDoc = 10;
    contract.NrOrd = 1;
    contract.Pret = 5;
    contract2 = contract;
    contract2.CodPart = 86101;
    oferta.Pret = 8;
    oferta2 = oferta;
    oferta2.CodPart = 86101;
    oferta2.Pret = 7;
    achizitie.TipDoc = 1;
    achizitie.NrOrd = 3;
    achizitie.CodPart = 86102;
    struct Caz
    {
        const char *nume;
        int sursa;
        std::map<int64_t, std::vector<Candidat>> candidati;
        std::deque<std::pair<bool, int64_t>> raspunsuri;
        bool peTermen;
        std::string linii; // need line:source kind:supplier
        std::vector<int64_t> aratate;
    };
    const Caz cazuri[] = {
        {"1: the one contract, then two asked and cancelled: the walk stops there",
         1,
         {{6, {contract, oferta}}, {4, {contract, contract2}}, {5, {contract}}},
         {{false, 0}},
         false,
         "1:10:86100",
         {4}},
        {"1: no candidate skips",
         1,
         {{6, {}}, {4, {contract2}}, {5, {oferta}}},
         {{true, 0}},
         false,
         "2:10:86101 3:51:86100",
         {5}},
        {"2: one offer each", 2, {{6, {oferta}}, {4, {oferta2}}, {5, {}}}, {}, false, "1:51:86100 2:51:86101", {}},
        {"2 by term: every line with a candidate asks",
         2,
         {{6, {oferta}}, {4, {oferta2}}, {5, {}}},
         {{true, 0}, {true, 0}},
         true,
         "1:51:86100 2:51:86101",
         {6, 4}},
        {"3: the contract before the offer",
         3,
         {{6, {oferta, contract}}, {4, {oferta2}}, {5, {}}},
         {},
         false,
         "1:10:86100 2:51:86101",
         {}},
        {"4: every line asks",
         4,
         {{6, {oferta}}, {4, {}}, {5, {contract}}},
         {{true, 0}, {false, 0}, {true, 0}},
         false,
         "1:51:86100",
         {6, 4}},
        {"8: the newest purchase", 8, {{6, {achizitie, achizitie}}, {4, {}}, {5, {}}}, {}, false, "1:1:86102", {}},
        {"9: the cheapest offer, a contract cheaper still",
         9,
         {{6, {contract, oferta, oferta2}}, {4, {}}, {5, {}}},
         {},
         false,
         "1:51:86101",
         {}},
        {"10: one offer of the default supplier",
         10,
         {{6, {oferta}}, {4, {oferta, oferta2}}, {5, {}}},
         {},
         false,
         "1:51:86100",
         {}},
        {"0: nothing", 0, {{6, {contract}}, {4, {oferta}}, {5, {}}}, {}, false, "", {}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra();
        Analizor an;
        an.candidati = c.candidati;
        an.raspunsuri = c.raspunsuri;
        an.Leaga(w.get());
        w->KGenCmdFPeTermen = c.peTermen;
        Manevra("Sursa", c.sursa);
        // The walk follows the current index, so the need lines are put in the order of their
        // codes, on which the expected results depend.
        w->TArt->SetIndexName("Primar");
        LinieNecesar(1, 6, 10);
        LinieNecesar(2, 4, 10);
        LinieNecesar(3, 5, 10);
        w->TArt->Last();
        h.Click(w->bOfAll);
        // (the supplier lines walked below move the need lines with them)
        EXPECT_EQ(Cod(w->TArt.get(), "CodU"), 1) << "the grid back on the first line";
        std::vector<std::string> r;
        w->TFurn->SetFiltered(false);
        for (w->TFurn->First(); !w->TFurn->Eof(); w->TFurn->Next())
            r.push_back(std::to_string(Cod(w->TFurn.get(), "CodTArt")) + ":" +
                        std::to_string(Cod(w->TFurn.get(), "TipProvenienta")) + ":" +
                        std::to_string(Cod(w->TFurn.get(), "Furn")));
        // Sorted so that the comparison depends on which lines were made and not on the order in
        // which the table returns them.
        std::sort(r.begin(), r.end());
        std::string linii;
        for (const std::string &x : r)
            linii += (linii.empty() ? "" : " ") + x;
        EXPECT_EQ(linii, c.linii);
        EXPECT_EQ(an.aratate, c.aratate);
    }
}

TEST_F(Precomenzi, PartnerStrategiesTakeThatPartnersOneContractOrOffer)
{
    Candidat contract, oferta, altContract;
    contract.TipDoc = 10;
    contract.NrOrd = 1;
    contract.CodPart = 86101;
    oferta.CodPart = 86101;
    altContract = contract;
    altContract.CodPart = 86100;
    Fereastra();
    Analizor an;
    // Both articles also have a contract of another partner, 86100, which must not be taken. For
    // article 6 the chosen partner has a contract and an offer, and the contract wins; for article
    // 4 there is only the offer.
    an.candidati = {{6, {contract, oferta, altContract}}, {4, {oferta, altContract}}};
    an.Leaga(w.get());
    // the partner search stands on 86101 when confirmed
    bool confirma = false;
    // Takes the place of the fixture's scripted search, as a confirmed search here has to stand on
    // a certain partner. The dataset may arrive closed, so it is opened before the row is located
    // by its first field.
    w->Cauta = [&](TDataSet *v, TControl *, int64_t)
    {
        if (!confirma)
            return false;
        if (!v->Active())
            v->Open();
        return v->Locate(v->Fields(0)->FieldName(), Variant(qlonglong(86101)));
    };
    LinieNecesar(1, 6, 10);
    LinieNecesar(2, 4, 10);
    // the partner's search cancelled: nothing asked, nothing chosen
    Manevra("Sursa", 7);
    w->bOfAllClick(false);
    // The partner is asked for once, before the walk, so cancelling there means that not even an
    // analysis is requested.
    EXPECT_TRUE(an.cerute.empty());
    w->TFurn->SetFiltered(false);
    EXPECT_EQ(w->TFurn->RecordCount(), 0);

    confirma = true;
    w->bOfAllClick(false);
    std::map<int64_t, std::string> r;
    w->TFurn->SetFiltered(false);
    for (w->TFurn->First(); !w->TFurn->Eof(); w->TFurn->Next())
        r[Cod(w->TFurn.get(), "CodTArt")] =
            std::to_string(Cod(w->TFurn.get(), "TipProvenienta")) + ":" + std::to_string(Cod(w->TFurn.get(), "Furn"));
    EXPECT_EQ(r, (std::map<int64_t, std::string>{{1, "10:86101"}, {2, "51:86101"}}));
}

TEST_F(Precomenzi, WalkStartAndWhatTheAnalysisIsAskedFor)
{
    Candidat contract;
    contract.TipDoc = 10;
    contract.NrOrd = 1;
    Fereastra();
    Analizor an;
    an.candidati = {{6, {contract}}, {4, {contract}}, {5, {contract}}};
    an.Leaga(w.get());
    w->TArt->SetIndexName("Primar");
    LinieNecesar(1, 6, 10);
    LinieNecesar(2, 4, 10);
    LinieNecesar(3, 5, 10);
    // the second line of subunit 1 (analysed for the session's subunit), the third already covered
    ASSERT_TRUE(w->TArt->Locate("CodU", Variant(2)));
    w->TArt->Edit();
    w->TArt->FieldByName("Subunitatea")->SetAsInteger(1);
    w->TArt->Post();
    LinieFurn({3, 86100, 10});
    Manevra("Sursa", 8);
    Manevra("Tip", 5);
    Manevra("Manual", 1);
    ASSERT_TRUE(w->TArt->Locate("CodU", Variant(2)));
    w->bOfAllClick(false);
    // the lines above the current one stay unvisited; the covered one is passed over
    EXPECT_EQ(an.cerute, (std::vector<int64_t>{4}));
    // Subunit 0 in the request stands for the session's own, used because the need line belongs to
    // subunit 1. The re-choice further down is for a line of subunit 2 and asks for 2.
    EXPECT_EQ(an.steaguri, (std::vector<std::string>{"0S5"}));
    EXPECT_EQ(an.cantitati, (std::vector<double>{10}));

    // the covered line re-chosen by hand: its whole need is offered, its lines replaced when confirmed
    an.cerute.clear();
    an.cantitati.clear();
    an.steaguri.clear();
    ASSERT_TRUE(w->TArt->Locate("CodU", Variant(3)));
    an.raspunsuri = {{true, 0}};
    h.Click(w->BEdit);
    EXPECT_EQ(an.cerute, (std::vector<int64_t>{5}));
    // For a re-choice the line's present supplier lines are not deducted: the full 10 are offered,
    // not the 0 that are still uncovered.
    EXPECT_EQ(an.cantitati, (std::vector<double>{10}));
    EXPECT_EQ(an.steaguri, (std::vector<std::string>{"2S5"}));
    w->TFurn->SetFiltered(false);
    std::vector<int64_t> tipuri;
    for (w->TFurn->First(); !w->TFurn->Eof(); w->TFurn->Next())
        if (Cod(w->TFurn.get(), "CodTArt") == 3)
            tipuri.push_back(Cod(w->TFurn.get(), "TipProvenienta"));
    EXPECT_EQ(tipuri, (std::vector<int64_t>{10}));
    // a cancelled re-choice keeps the line's supplier lines
    an.raspunsuri = {{false, 0}};
    ASSERT_TRUE(w->TArt->Locate("CodU", Variant(3)));
    w->bOfAllClick(true);
    w->TFurn->SetFiltered(false);
    int n = 0;
    for (w->TFurn->First(); !w->TFurn->Eof(); w->TFurn->Next())
        n += Cod(w->TFurn.get(), "CodTArt") == 3;
    EXPECT_EQ(n, 1);
}

// With this method the analysis is shown again as long as part of the need is open. The first
// choice covers 60 of 100, the second is asked for 40 and covers it, and a third is not shown.
TEST_F(Precomenzi, NeedListMethodSplitsTheNeedOverSeveralConfirmations)
{
    Candidat a, b;
    a.CantFinal = 60;
    a.CantOptim = 0;
    b = a;
    b.CodPart = 86101;
    b.CantFinal = 40;
    Fereastra();
    Analizor an;
    an.candidati = {{6, {a}}};
    an.Leaga(w.get());
    Manevra("Tip", 2);
    Manevra("Sursa", 4);
    LinieNecesar(1, 6, 100);
    // Its quantity of 5 does not count against the need, since the first request is for the full
    // 100, and the line is gone from the result.
    LinieFurn({1, 86102, 5}); // replaced when the line is re-chosen
    // the second showing's analysis offers B's 40
    an.raspunsuri = {{true, 0}, {true, 0}};
    // Wraps the hook installed by Leaga. The old function is copied into the capture before the
    // member is overwritten. Candidates are exchanged before the call, while cerute still tells
    // whether this is the first request.
    w->CreeazaAnaliza =
        [&, f = w->CreeazaAnaliza](int64_t o, double c, TDateTime d, int64_t s, bool x, int32_t u, bool st, bool im)
    {
        an.candidati[6] = an.cerute.empty() ? std::vector<Candidat>{a} : std::vector<Candidat>{b};
        return f(o, c, d, s, x, u, st, im);
    };
    h.Click(w->BEdit);
    EXPECT_EQ(an.aratate.size(), 2u) << "nothing left after the second: no third showing";
    EXPECT_EQ(an.cantitati, (std::vector<double>{100, 40}));
    std::map<int64_t, double> r;
    w->TFurn->SetFiltered(false);
    for (w->TFurn->First(); !w->TFurn->Eof(); w->TFurn->Next())
        r[Cod(w->TFurn.get(), "Furn")] = Nr(w->TFurn.get(), "Cant");
    EXPECT_EQ(r, (std::map<int64_t, double>{{86100, 60}, {86101, 40}}));

    // re-chosen and cancelled at once: the line is left without supplier lines
    an.raspunsuri = {{false, 0}};
    w->bOfAllClick(true);
    w->TFurn->SetFiltered(false);
    // Differs from the re-choice in the test before, where cancelling kept the old lines. With
    // this method they are removed before the first showing, so a cancel leaves the need line
    // empty.
    EXPECT_EQ(w->TFurn->RecordCount(), 0);
}

// ---------------------------------------------------------------------------------------------------------------
// conditioned and gift articles

// The conditions of a candidate (document 901 of kind 75): required article, quantity, visibility, price.
std::unique_ptr<TMemTable> Conditii(std::initializer_list<std::tuple<int64_t, double, int, double>> Randuri,
                                    int64_t CodDoc = 901)
{
    // The rows share one document and one advantage code, 1, and have the kind 75 of a promotion,
    // so they apply to a candidate only if its kind and document match.
    auto t = std::make_unique<TMemTable>(nullptr);
    for (const char *n : {"TipDoc", "CodDoc", "CodX", "Vizibil", "CodObiect"})
        t->FieldDefs().Add(n, ftLargeint);
    for (const char *n : {"CantMin", "Pret", "AdDim"})
        t->FieldDefs().Add(n, ftFloat);
    t->FieldDefs().Add("ObsConditii", ftString, 40);
    t->CreateDataSet();
    for (const auto &[obiect, cant, viz, pret] : Randuri)
    {
        t->Append();
        t->FieldByName("TipDoc")->SetAsLargeInt(75);
        t->FieldByName("CodDoc")->SetAsLargeInt(CodDoc);
        t->FieldByName("CodX")->SetAsLargeInt(1);
        t->FieldByName("Vizibil")->SetAsLargeInt(viz);
        t->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        t->FieldByName("CantMin")->SetAsFloat(cant);
        t->FieldByName("Pret")->SetAsFloat(pret);
        t->FieldByName("AdDim")->SetAsFloat(10);
        t->Post();
    }
    return t;
}

TEST_F(Precomenzi, ConditionsOfAChosenPromotionOrderTheRequiredArticlesFromItsSupplier)
{
    Fereastra();
    w->TArt->SetIndexName("Primar");
    LinieNecesar(1, 6, 10);
    LinieNecesar(2, 1, 10);
    // Highest code given to a need line so far. LinieNecesar writes its codes directly and does
    // not move this counter, so it is set by hand; the required article then gets 3 and does not
    // collide with a line already there.
    w->CodU = 2;
    Candidat promo;
    promo.TipDoc = 75;
    promo.NrOrd = 0;
    promo.CantOptim = 0;
    promo.CantFinal = 10;
    // The first and only candidate has document 901, the default document of Conditii, which is
    // what ties the conditions to it.
    auto an = Analiza(promo);
    // article 4 required (5 of it at 3.5), the line's own article and an invisible condition ignored
    auto co = Conditii({{4, 5, 2, 3.5}, {6, 7, 2, 1}, {5, 9, 0, 1}});
    TGenComFurn::TContextAlegere ctx;
    ctx.Analiza = an.get();
    ctx.Conditii = co.get();
    ASSERT_TRUE(w->TArt->Locate("CodU", Variant(1)));
    w->BagaUna(ctx);
    EXPECT_EQ(Cod(w->TArt.get(), "CodU"), 1) << "back on the chosen line";
    ASSERT_TRUE(w->TArt->Locate("CodObiect", Variant(qlonglong(4))));
    const int64_t y = Cod(w->TArt.get(), "CodU");
    EXPECT_EQ(y, 3);
    // Nobody asked for this article, so its need is 0. The quantity is there only because of the
    // condition and is kept apart in Conditionari.
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "Necesar"), 0);
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "Conditionari"), 5);
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "CantFinal"), 5);
    EXPECT_EQ(Cod(w->TArt.get(), "Furn"), 86100);
    EXPECT_EQ(w->TArt->FieldByName("DENOBIECT")->AsString(), "Cafea 250g");
    EXPECT_FALSE(w->TArt->Locate("CodObiect", Variant(qlonglong(5)))) << "an invisible condition adds nothing";
    TDataSet *f = w->TFurn.get();
    f->SetFiltered(false);
    std::vector<std::string> linii;
    for (f->First(); !f->Eof(); f->Next())
        if (Cod(f, "CodTArt") == y)
            linii.push_back(std::to_string(Nr(f, "Cant")) + "|" + std::to_string(Cod(f, "Furn")) + "|" +
                            f->FieldByName("ObsOf")->AsString().toStdString() + "|" + std::to_string(Nr(f, "Pret")) +
                            "|" + std::to_string(Nr(f, "CantMin")));
    // The quantity, price and minimum come from the condition, and the supplier from the
    // promotion. The remark names the article that caused the line.
    EXPECT_EQ(linii, (std::vector<std::string>{"5.000000|86100|Coditionat de Articol 1 / |3.500000|5.000000"}));
    w->TArt1->SetFiltered(false);
    // Records which need line requires which article and how much. This is what allows the
    // quantity to be taken back when that need line is later given another supplier.
    ASSERT_EQ(w->TArt1->RecordCount(), 1);
    w->TArt1->First();
    EXPECT_EQ(Cod(w->TArt1.get(), "CodU"), y);
    EXPECT_EQ(Cod(w->TArt1.get(), "CodUSursa"), 1);
    EXPECT_DOUBLE_EQ(Nr(w->TArt1.get(), "Cant"), 5);

    // the second need line's candidate carries the same condition document: the quantity grows, the condition
    // counts once
    ASSERT_TRUE(w->TArt->Locate("CodU", Variant(2)));
    // The article is now required from two sides. The ordered quantity grows to 5 + 5 = 10, while
    // Conditionari stays at 5 because both come from the same condition document.
    w->BagaUna(ctx);
    ASSERT_TRUE(w->TArt->Locate("CodU", Variant(qlonglong(y))));
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "Conditionari"), 5);
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "CantFinal"), 10);

    // the first line re-chosen without conditions: its 5 go; the second's stay
    ASSERT_TRUE(w->TArt->Locate("CodU", Variant(1)));
    ctx.Conditii = nullptr;
    // Choosing again first withdraws what the former choice of the same need line had brought in.
    // The required article goes from 10 to 5, and when the second line is re-chosen as well its
    // need line, supplier lines and source rows all disappear.
    w->BagaUna(ctx);
    ASSERT_TRUE(w->TArt->Locate("CodU", Variant(qlonglong(y)))) << "the second line still requires the article";
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "CantFinal"), 5);
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "Conditionari"), 5);
    // and the second's too: nothing requires the article any more
    ASSERT_TRUE(w->TArt->Locate("CodU", Variant(2)));
    w->BagaUna(ctx);
    EXPECT_FALSE(w->TArt->Locate("CodU", Variant(qlonglong(y))));
    f->SetFiltered(false);
    int ramase = 0;
    for (f->First(); !f->Eof(); f->Next())
        ramase += Cod(f, "CodTArt") == y;
    EXPECT_EQ(ramase, 0);
    w->TArt1->SetFiltered(false);
    EXPECT_EQ(w->TArt1->RecordCount(), 0);
}

TEST_F(Precomenzi, GiftsOfTheSelectedAdvantagesComeFreeFromTheSameSupplier)
{
    Fereastra();
    w->TArt->SetIndexName("Primar");
    LinieNecesar(1, 6, 10);
    LinieNecesar(2, 5, 10);
    // Tells the window the highest need code in use, as in the test of conditions, since the
    // helper writes the codes past the counter.
    w->CodU = 2;
    Candidat promo;
    promo.TipDoc = 75;
    promo.NrOrd = 0;
    promo.CantOptim = 0;
    promo.CantFinal = 10;
    auto an = Analiza(promo);
    // an existing supplier line of the gift's article from the same supplier, one from another
    LinieFurn({2, 86100, 3});
    LinieFurn({2, 86101, 4});
    TMemTable av(nullptr);
    for (const char *n : {"CodX", "Selectat", "CodObiect", "CodDoc", "TipDoc"})
        av.FieldDefs().Add(n, ftLargeint);
    av.FieldDefs().Add("CantCadou", ftFloat);
    av.FieldDefs().Add("ObsAvantaje", ftString, 40);
    av.CreateDataSet();
    // Only the first advantage may have an effect: 2 pieces of article 5. The second is not
    // selected, and the third would give article 6, the very article being ordered.
    for (auto [sel, obiect, cant] : {std::tuple{2, 5, 2.0}, std::tuple{0, 4, 3.0}, std::tuple{2, 6, 1.0}})
    {
        av.Append();
        av.FieldByName("CodX")->SetAsLargeInt(1);
        av.FieldByName("Selectat")->SetAsLargeInt(sel);
        av.FieldByName("CodObiect")->SetAsLargeInt(obiect);
        av.FieldByName("CodDoc")->SetAsLargeInt(901);
        av.FieldByName("TipDoc")->SetAsLargeInt(75);
        av.FieldByName("CantCadou")->SetAsFloat(cant);
        av.Post();
    }
    TGenComFurn::TContextAlegere ctx;
    ctx.Analiza = an.get();
    ctx.Avantaje = &av;
    ASSERT_TRUE(w->TArt->Locate("CodU", Variant(1)));
    w->BagaUna(ctx);
    EXPECT_EQ(w->TArt->RecordCount(), 2) << "an unselected advantage and the line's own article add nothing";
    TDataSet *f = w->TFurn.get();
    f->SetFiltered(false);
    std::map<int64_t, std::string> r;
    for (f->First(); !f->Eof(); f->Next())
        if (Cod(f, "CodTArt") == 2)
            r[Cod(f, "Furn")] = std::to_string(Nr(f, "Cant")) + "|" +
                                f->FieldByName("ObsOf")->AsString().toStdString() + "|" +
                                std::to_string(Nr(f, "CantMin"));
    // The gift joins the line of the same supplier: 3 + 2 = 5, with its remark appended directly
    // to the old one. The line of supplier 86101 keeps its 4, since a gift comes from the supplier
    // who promises it.
    EXPECT_EQ(r, (std::map<int64_t, std::string>{{86100, "5.000000|of 1Cadou pentru Articol 1 / |0.000000"},
                                                 {86101, "4.000000|of 2|0.000000"}}));
    ASSERT_TRUE(w->TArt->Locate("CodU", Variant(2)));
    // The gift is noted on the need line as a quantity that depends on another choice, like the
    // conditions.
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "Conditionari"), 2);
}

// ---------------------------------------------------------------------------------------------------------------
// offer take-over

TEST_F(Precomenzi, OfferArticlesNewToTheNeedBecomeNeedLinesWithCodesAboveTheHighest)
{
    Fereastra();
    // The code 5 is written past the window's own counter. The new lines must still start at 6, so
    // the take-over has to look at the highest code in the table.
    LinieNecesar(5, 6, 10);
    TMemTable linii(nullptr);
    for (const char *n : {"CodObiect", "UMSec"})
        linii.FieldDefs().Add(n, ftLargeint);
    for (const char *n : {"CantAcceptat", "Paritate"})
        linii.FieldDefs().Add(n, ftFloat);
    for (const char *n : {"DenUm", "Denumire", "CodExtern", "CodIntern"})
        linii.FieldDefs().Add(n, ftString, 60);
    linii.CreateDataSet();
    // Article 6 is already in the need, so its offered 99 must not touch the existing 10. The
    // other three are new and are added in the order of the rows.
    for (auto [obiect, cant, den] : {std::tuple{6, 99.0, "Cafea decofeinizata"}, std::tuple{1, 3.0, "Paine"},
                                     std::tuple{2, 4.0, "Lapte"}, std::tuple{4, 5.0, "Cafea"}})
    {
        linii.Append();
        linii.FieldByName("CodObiect")->SetAsLargeInt(obiect);
        linii.FieldByName("CantAcceptat")->SetAsFloat(cant);
        // With a parity of 2 the need in main units is twice the offered quantity, for example 3
        // becomes 6.
        linii.FieldByName("Paritate")->SetAsFloat(2);
        linii.FieldByName("Denumire")->SetAsString(den);
        linii.Post();
    }
    w->PreiaArticole(&linii);
    std::map<int64_t, std::string> r;
    TMemTable c(nullptr);
    c.CloneCursor(*w->TArt, true, false);
    for (c.First(); !c.Eof(); c.Next())
        r[Cod(&c, "CodU")] = std::to_string(Cod(&c, "CodObiect")) + "|" + std::to_string(Nr(&c, "Necesar")) + "|" +
                             std::to_string(Nr(&c, "NecesarUMP")) + "|" + std::to_string(Cod(&c, "TFurnVid"));
    EXPECT_EQ(r, (std::map<int64_t, std::string>{{5, "6|10.000000|0.000000|0"},
                                                 {6, "1|3.000000|6.000000|1"},
                                                 {7, "2|4.000000|8.000000|1"},
                                                 {8, "4|5.000000|10.000000|1"}}));
    // The counter has to follow the codes given out, as the next line added by the window takes
    // the one after it.
    EXPECT_EQ(w->CodU, 8);
}

TEST_F(Precomenzi, OfferTakeOverAsksALocationOnlyWhenTheSupplierHasSeveral)
{
    Exec("INSERT INTO nagenda (codagenda, codpart, obs, sediusocial, tip) VALUES "
         "(86911, 86101, 'Depozit Nord', 1, 0), (86912, 86101, 'Depozit Vest', 1, 0)");
    Fereastra();
    LinieNecesar(1, 6, 10);
    int64_t partener = 86100;
    std::vector<int> cereri;
    bool alegeLocatia = false;
    // The first search is for the supplier and is answered by his code; a later one is for his
    // location and is answered by alegeLocatia, so false cancels it. The recorded counts show how
    // many searches there were and how many locations were offered.
    w->Cauta = [&](TDataSet *v, TControl *, int64_t)
    {
        if (!v->Active())
            v->Open();
        cereri.push_back(v->RecordCount());
        if (cereri.size() == 1)
            return v->Locate(v->Fields(0)->FieldName(), Variant(qlonglong(partener)));
        return alegeLocatia;
    };
    // one delivery point: taken without asking; the supplier has no valid offers, so nothing is added
    w->PrelOfFurnClick();
    EXPECT_EQ(cereri.size(), 1u);
    EXPECT_EQ(Cod(w->TManevra.get(), "CodFurn"), 86100);
    EXPECT_EQ(Cod(w->TManevra.get(), "CodLocatie"), 86001);
    EXPECT_EQ(w->TArt->RecordCount(), 1);

    // two: the search is shown, and cancelling it adds nothing
    cereri.clear();
    partener = 86101;
    // Clears the location taken for the first supplier, so that the second part starts without
    // one.
    w->TManevra->FieldByName("CodLocatie")->SetAsLargeInt(0);
    w->PrelOfFurnClick();
    // How many partners the first search offers depends on the sandbox, so that value is compared
    // with itself. What matters is that a second search took place and offered 2 locations.
    EXPECT_EQ(cereri, (std::vector<int>{cereri.front(), 2}));
    // The supplier stays chosen even though the location was cancelled; only the location remains
    // 0 and no articles are added.
    EXPECT_EQ(Cod(w->TManevra.get(), "CodFurn"), 86101);
    EXPECT_EQ(Cod(w->TManevra.get(), "CodLocatie"), 0);
    EXPECT_EQ(w->TArt->RecordCount(), 1);
}

// The take-over over a supplier's saved offer: its valid offer's articles come through the offer selector with the
// quantities still owed to the clients; the article already in the need keeps its line and quantity, an expired
// offer of the same supplier brings nothing.
TEST_F(Precomenzi, OfferTakeOverBringsTheArticlesOfTheSuppliersValidOffers)
{
    // the supplier's offers as their save leaves them: one in force today, one expired
    Exec("INSERT INTO oferta (codoferta, tipdoc, partener, codlocatie, subunitatea, toatesubunit, operat, anulat, "
         "datastart, dataend, moneda, nrdoc) VALUES "
         "(86951, 51, 86100, 0, 2, 0, 1, 0, DATE '2024-01-01', DATE '2024-01-31', 0, '51'), "
         "(86952, 51, 86100, 0, 2, 0, 1, 0, DATE '2023-12-01', DATE '2023-12-31', 0, '52')");
    // Articles 1, 2, 4 and 6 are in the valid offer and article 5 only in the expired one. Clients
    // wait for all five, so article 5 staying away can only be due to the date of its offer.
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, cantmin, umsec) VALUES "
         "(869511, 86951, 1, 2, 0, 1), (869512, 86951, 2, 3, 0, 3), (869513, 86951, 4, 5, 0, 1), "
         "(869514, 86951, 6, 7, 0, 1), (869521, 86952, 5, 1, 0, 3)");
    // Stock on hand would reduce what has to be ordered for the clients. Without it the quantities
    // taken over equal the open client quantities 3, 4 and 5.
    Exec("DELETE FROM nirstoc WHERE codobiect IN (1, 2, 4, 5, 6)");
    // what the shop's clients still wait for
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, inchisa, partener, subunitatea) VALUES "
         "(86961, 18, 1, 0, 0, 1, 2)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, restacceptat, cantacceptat) VALUES "
         "(869611, 86961, 1, 3, 3), (869612, 86961, 2, 4, 4), (869613, 86961, 4, 5, 5), (869614, 86961, 6, 9, 9), "
         "(869615, 86961, 5, 6, 6)");
    Fereastra();
    LinieNecesar(5, 6, 10);
    w->Cauta = [&](TDataSet *v, TControl *, int64_t)
    {
        if (!v->Active())
            v->Open();
        return v->Locate(v->Fields(0)->FieldName(), Variant(86100));
    };
    // Runs the whole way: supplier search, his only location, the offer selector and the take-over
    // into the need. The selector leaves its lines in the working table tmp_comanda1, which is why
    // the last check reads it through the window's own session and not through a new one.
    w->PrelOfFurnClick();
    EXPECT_EQ(Cod(w->TManevra.get(), "CodLocatie"), 86001);
    std::map<int64_t, std::string> r;
    TMemTable c(nullptr);
    // Read through a clone, so the walk does not move the need table of the window.
    c.CloneCursor(*w->TArt, true, false);
    for (c.First(); !c.Eof(); c.Next())
        r[Cod(&c, "CodU")] = std::to_string(Cod(&c, "CodObiect")) + "|" + std::to_string(Nr(&c, "Necesar")) + "|" +
                             std::to_string(Nr(&c, "CantFinal")) + "|" + std::to_string(Cod(&c, "TFurnVid"));
    EXPECT_EQ(r, (std::map<int64_t, std::string>{{5, "6|10.000000|0.000000|0"},
                                                 {6, "1|3.000000|3.000000|1"},
                                                 {7, "2|4.000000|4.000000|1"},
                                                 {8, "4|5.000000|5.000000|1"}}));
    // the order lines' table keeps no names: the article's and its unit's are taken
    ASSERT_TRUE(w->TArt->Locate("CodObiect", Variant(2)));
    EXPECT_EQ(w->TArt->FieldByName("DENOBIECT")->AsString(), "Lapte 1L");
    EXPECT_EQ(w->TArt->FieldByName("CodInt")->AsString(), "L001");
    EXPECT_EQ(w->TArt->FieldByName("CodExt")->AsString(), "5940000000028");
    EXPECT_EQ(Cod(w->TArt.get(), "UMSEC"), 3);
    EXPECT_EQ(w->TArt->FieldByName("DUM")->AsString(), "l");
    // the selector's lines stay in the session's working table
    EXPECT_EQ(CitireSql(Qlv32_MainSQLConnection,
                        "SELECT count(*) || '/' || COALESCE(string_agg(codobiect || ':' || "
                        "COALESCE(cantacceptat::float8::text, '-'), ' ' ORDER BY codobiect), '') "
                        "FROM tmp_comanda1"),
              "4/1:3 2:4 4:5 6:9");
}

// ---------------------------------------------------------------------------------------------------------------
// the production window's proposal command

TEST_F(Precomenzi, ProductionNeedRowsNeedRecipeSectionAndByTheFirmWorkTeamAndShift)
{
    struct Caz
    {
        const char *nume;
        // The firm's setting for work team and shift. The cases show that 0 asks for neither, that
        // 1 makes a missing work team give a warning, and that 3 also refuses a missing shift.
        const char *schimbFormatie;
        const char *randuri; // recipe, section, work team, shift
        std::vector<String> mesaje;
        bool construit;
    };
    // Recipe and section are required whatever the setting is, and a missing one stops the build.
    // A missing work team only warns, once for three such rows, and the build goes on. Without
    // rows nothing is built and nothing is said.
    const Caz cazuri[] = {
        {"complete", "3", "(1, 1, 1, 1), (1, 1, 1, 1)", {}, true},
        {"three without work team, warned once",
         "1",
         "(1, 1, 0, 1), (1, 1, 0, 1), (1, 1, 0, 1)",
         {"Formatie neselectata !"},
         true},
        {"a shift required", "3", "(1, 1, 1, 1), (1, 1, 1, 0)", {"Schimbul nu a fost introdus !"}, false},
        {"work team and shift not asked", "0", "(1, 1, 0, 0)", {}, true},
        {"no recipe", "0", "(1, 1, 1, 1), (0, 1, 1, 1)", {"Reteta neselectata !"}, false},
        {"no section", "0", "(1, 0, 1, 1)", {"Sectie neselectata !"}, false},
        {"no rows", "0", "", {}, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza(79524, "SchimbFormatie", c.schimbFormatie);
        // Opens the window in its internal mode, where the proposal command checks the production
        // rows and not suppliers and needs.
        Fereastra(true);
        const String inainte = w->bPrecomenzi->Caption();
        w->ViewNesosite->Close();
        // The rows are given as fixed values. The case without rows still needs one row in VALUES,
        // as SQL allows no empty list there; the condition WHERE false then removes it and keeps
        // the columns.
        w->ViewNesosite->SetSQLText(String("SELECT * FROM (VALUES ") + (*c.randuri ? c.randuri : "(1, 1, 1, 1)") +
                                    ") v (codprodcomp, codgest, codformatie, schimb)" +
                                    (*c.randuri ? "" : " WHERE false"));
        w->ViewNesosite->Open();
        mesaje.clear();
        w->bPrecomenziClick();
        EXPECT_EQ(mesaje, c.mesaje);
        // PreOK cannot show the outcome in this mode, so the changed caption of the button is
        // taken as the sign that the build went through. The caption from before is printed on a
        // failure.
        EXPECT_EQ(w->bPrecomenzi->Caption() == "Refacere precomenzi", c.construit) << inainte.toStdString();
        EXPECT_FALSE(w->PreOK) << "never set in the production window";
    }
}

TEST_F(Precomenzi, GenerationCompletesAMissingLocationOrStopsWhenItsSearchIsCancelled)
{
    // Gives supplier 86101 two delivery points, so the generation has to ask for him, while for
    // 86100 the single one is filled in without a question.
    Exec("INSERT INTO nagenda (codagenda, codpart, obs, sediusocial, tip) VALUES "
         "(86911, 86101, 'Depozit Nord', 1, 0), (86912, 86101, 'Depozit Vest', 1, 0)");
    for (int64_t furn : {86100, 86101})
    {
        SCOPED_TRACE(furn);
        Exec("DELETE FROM comanda");
        Fereastra();
        codUnic = 0;
        indexL.clear();
        LinieNecesar(1, 6, 100);
        Furn f;
        f.Furn = int32_t(furn);
        LinieFurn(f);
        w->bPrecomenziClick();
        ASSERT_TRUE(w->PreOK);
        // the location taken off after the build
        w->TGen->First();
        w->TGen->Edit();
        // The build already had a location from the supplier line. Taking it off here makes the
        // generation itself complete it, which shows that it does not rely on the earlier step.
        w->TGen->FieldByName("CodLocatie")->SetAsInteger(0);
        w->TGen->Post();
        cautari.clear();
        // One cancelled search is prepared. For the first supplier it must remain unused, and for
        // the second it has to stop the command before an order is written.
        alegeri = {false};
        mesaje.clear();
        w->bStartClick();
        if (furn == 86100)
        {
            // its one delivery point, without a search
            EXPECT_TRUE(cautari.empty());
            EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(codlocatie::text, ',') FROM comanda"), "86001");
        }
        else
        {
            EXPECT_EQ(cautari, (std::vector<int>{2}));
            EXPECT_TRUE(mesaje.empty()) << "a cancelled search stops the command without a word";
            EXPECT_EQ(Comenzi(), "0");
        }
    }
}
} // namespace
