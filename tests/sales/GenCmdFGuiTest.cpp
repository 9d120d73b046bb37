// The supplier-order generator window offscreen over the sandbox: its two modes as its openers make them, the show
// and close against rights, constants, dates and the saved settings (read back by a new window), the negative
// reservations cleared apart from the session's work, the work tables and the supplier grid, supplier lines made
// from partners, the layout of each working method, the centralisation and the need-document lines written to the
// server and read back on a new connection.
#include "sales/supply/GenCmdF.h"
#include "sales/supply/AnalizaOfStocFrm.h"
#include "sales/supply/CRestCmd.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/CarneteDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "lists/ListUtils.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"

#include <QFile>

#include <algorithm>
#include <deque>
#include <functional>
#include <ostream>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

// Each test makes a real generator window, puts rows into its in-memory work tables or the sandbox
// database, calls the window's handlers directly, then compares tables, server and recorded
// dialogs. The fixture owns the window and swaps its message, question, search and balance
// callbacks for lambdas, so none of those waits for a person. Session subunit, clock, rights,
// constants and Defaults.Ini are shared state read when a window is made or shown, so tests set
// them first. Work rows, method and dates follow, then the handler under test. Helper functions
// write the demand data, and several tests recompute the expected need with separate SQL.
FORMS_TEST_ENVIRONMENT;

// GoogleTest picks this overload up when a comparison of two texts fails and prints them in
// quotes. An empty text or a trailing blank then stays visible in the failure message.
inline void PrintTo(const String &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{
using gencmdf::Cod;
using gencmdf::Nr;

// The numbered rights open the seven working methods one by one, counted from 1 where the methods
// count from 0: GENCMDFURNOPT3 alone leads to method 2, and taking away GENCMDFURNOPT5 blocks
// method 4. The last code is of another kind: it decides whether the accepted quantities of the
// need grids can be typed.
const std::set<String> kToate = {"GENCMDFURNOPT1", "GENCMDFURNOPT2", "GENCMDFURNOPT3", "GENCMDFURNOPT4",
                                 "GENCMDFURNOPT5", "GENCMDFURNOPT6", "GENCMDFURNOPT7", "GENCFNECESAR"};

// Base of every test here, directly or through NecesarProd. The helpers write straight into the
// window's work tables, so a test can stand at a point that would otherwise take a take-over and a
// centralisation to reach. Members outlive the windows of one test: messages and questions pile up
// across them until the test clears them.
class GenCmdF : public doctests::DocTests
{
protected:
    // The order matters: the base fixture comes first because the statements below already need
    // its connection, and rights, subunit and clock are all in place before a test makes its
    // window. A test that wants other values changes them and then makes a new window.
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        InstallQlvMultiLangDlgHooks();
        // Closing a window writes its settings to this file, and the next show reads them back.
        // Without the removal, a method or week saved by an earlier test would become the starting
        // state of this one.
        QFile::remove(IncludeTrailingPathDelimiter(ProgramFolder()) + "Defaults.Ini");
        Drepturi(kToate);
        // the shop, whose number books serve supplier and production orders
        oldSub = g_SubunitateDoc;
        // The subunit is held in three places: the session record, the document global and the
        // server's own setting. They are set to the same 2 here; tests that change the session
        // record later do so on purpose, to see which subunit a query follows.
        a->VS.g_Subunitate = 2;
        g_SubunitateDoc = 2;
        Exec("SELECT pkg_globals_setsubunitate(2)");
        // The fixed day is a Wednesday in the third week of 2024. Expected reference dates,
        // delivery terms and the proposed week 4 further down all count from it, so another day
        // here would change them.
        Azi(EncodeDate(2024, 1, 17));
        // the stock information follows no retail workstation here (the sandbox cannot reach the demo firm's post)
        Exec("DELETE FROM constval WHERE codconstluna IN (SELECT l.codconstluna FROM constluna l JOIN const1 c ON "
             "c.codconst1 = l.codconst1 WHERE upper(c.simbol) IN ('POSTRETINFOSOC', 'POSTRETINFOSOCUSR'))");
        // the demo suppliers (86100 with its registered office also a delivery point, supplied at the shop on
        // Wednesdays, 86101 on Tuesdays) and the coffee's supply duration (5 days, 3 at the shop) are the seed's
    }
    // The window goes first, while the rights table, the clock and the subunit it was made under
    // still stand. The saved document subunit is put back before the base fixture takes down the
    // rest, so the global does not leak into other test classes.
    void TearDown() override
    {
        w.reset();
        CloseDrepturiUser();
        platform::SetClockOverride(false);
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    // Dates the window takes from the clock follow this override until TearDown switches it off,
    // so a test can call it again before making another window.
    void Azi(TDateTime d) { platform::SetClockOverride(true, d); }
    // Replaces the user's whole rights table with one in memory, with a row for each code passed.
    // A code left out is a right not held; there is no row that says no. An empty set or a single
    // code is therefore enough to test a refusal, and calling it twice keeps nothing of the first
    // call.
    void Drepturi(const std::set<String> &Are)
    {
        // The table in use is closed before the global pointer is given a new one. Without this
        // step the old table would be lost when the pointer is overwritten.
        CloseDrepturiUser();
        QLVDB_UserCode = 1;
        DrepturiAccess = new TMemTable(nullptr);
        DrepturiAccess->FieldDefs().Add("CodExternFunctie", ftString, 40);
        DrepturiAccess->FieldDefs().Add("Acces", ftInteger, 0);
        DrepturiAccess->CreateDataSet();
        // The index is defined and selected before the rows come, so that each posted row is
        // already placed by its code and the table can be searched by it.
        DrepturiAccess->IndexDefs().Add("CodExternFunctie", "CodExternFunctie");
        DrepturiAccess->SetIndexName("CodExternFunctie");
        for (const String &d : Are)
        {
            DrepturiAccess->Append();
            DrepturiAccess->Fields(0)->SetAsString(d);
            DrepturiAccess->Fields(1)->SetAsInteger(63);
            DrepturiAccess->Post();
        }
    }
    // Writes a key of the supplier-order section. It has an effect only if called before the
    // window is shown, since the settings are read at that moment. The production window keeps its
    // keys in the section GENCMDINT, which these two helpers do not touch.
    void Ini(const String &Cheie, const String &Valoare) { WriteDefaultValue("GENCMDFURN", Cheie, Valoare, "Defaults.Ini"); }
    String CitesteIni(const String &Cheie) { return ReadDefaultValue("GENCMDFURN", Cheie, "Defaults.Ini"); }
    // Ties the window's dialog callbacks to the fixture's lists. A test that makes its window
    // without Fereastra has to call this itself, before the show if the show may speak. The
    // lambdas hold the fixture's address, which is valid because the fixture outlives the window
    // it owns.
    void Leaga(TGenComFurn *x)
    {
        x->Mesaj = [this](const String &m, TMsgDlgType) { mesaje.push_back(m); };
        x->Intreaba = [this](const String &m)
        {
            // Answers are taken from the front of the queue; an empty queue means Yes. With one
            // prepared No, the first question is refused and a second one would be accepted, so a
            // test that expects silence also checks the list of questions.
            intrebari.push_back(m);
            if (raspunsuri.empty())
                return true;
            const bool r = raspunsuri.front();
            raspunsuri.pop_front();
            return r;
        };
        // Notes how many rows the search was offered, or -1 when it got no data set, and then
        // answers with alege. That answer is false unless a test changes it, which stands for a
        // search closed without a choice.
        x->Cauta = [this](TDataSet *v, TControl *, int64_t)
        {
            cautari.push_back(v ? v->RecordCount() : -1);
            return alege;
        };
        x->ArataSold = [this](int64_t p, int64_t m, TDateTime d) { sold.push_back({p, m, d}); };
    }
    // The window made and shown (supplier-order mode unless Intern).
    TGenComFurn *Fereastra(bool Intern = false)
    {
        // The old window is freed before the new one is made. Without this line make_unique would
        // build the second window while the first still lives, and only then free the first, so
        // two generator windows would overlap on the shared views and globals.
        w.reset();
        w = std::make_unique<TGenComFurn>(nullptr, Intern);
        // Bound before the show because the show itself can speak, for instance when none of the
        // seven method rights is held. Such a message would otherwise miss the list the test looks
        // at.
        Leaga(w.get());
        w->Show();
        h.ProcessMessages();
        return w.get();
    }
    // Closes the window through its close path (query and close handlers) and frees it.
    bool Inchide()
    {
        // The close handler, which saves the settings, runs only when the query allows the
        // closing. The window is freed in both cases, so after this call the pointer is empty and
        // a test needs Fereastra again before it touches the window.
        const bool poate = w->QlvTitleFormCloseQuery();
        if (poate)
            w->QlvTitleFormClose();
        w.reset();
        return poate;
    }
    // Writes one field of the window's single settings record as if a control had changed it, and
    // leaves the record in edit. The window reacts to such changes, and one field can reset
    // others: a new week or kind drops the chosen need document. The order of several calls is
    // therefore part of a test.
    void SeteazaManevra(const char *Camp, const Variant &v)
    {
        TDataSet *m = w->TManevra.get();
        // The record may already be in edit from an earlier call or a handler; calling Edit only
        // from the browsing state avoids asking for it twice.
        if (m->State() == dsBrowse)
            m->Edit();
        m->FieldByName(Camp)->SetValue(v);
        m->Post();
        m->Edit();
    }
    // A need line of the window with its code, article and rest to order.
    void LinieNecesar(int32_t CodU, int64_t Obiect, double Necesar, double Paritate = 1, int64_t Subunit = 2)
    {
        // Appends a need line without going through a take-over. CodU is the key that supplier
        // lines and order rows refer to as CodTArt, so it must differ between the lines of one
        // test. After the post the new line is the current one, on which handlers for a current
        // line will work.
        TDataSet *t = w->TArt.get();
        t->Append();
        t->FieldByName("CodU")->SetAsInteger(CodU);
        t->FieldByName("CodObiect")->SetAsInteger(int32_t(Obiect));
        t->FieldByName("DENOBIECT")->SetAsString("Articol " + IntToStr(CodU));
        t->FieldByName("Necesar")->SetAsFloat(Necesar);
        t->FieldByName("Paritate")->SetAsFloat(Paritate);
        t->FieldByName("Subunitatea")->SetAsInteger(int32_t(Subunit));
        // Marks the line as still without a supplier line. The window turns it to 0 when it adds
        // one, which several tests read back.
        t->FieldByName("TFurnVid")->SetAsInteger(1);
        t->Post();
    }
    // CodUnic is the key of the supplier line and may not be missing, CodTArt names the need line
    // it belongs to and IndexL its place among that line's suppliers. With the defaults the line
    // has no supplier yet, only a quantity that counts as covered need.
    void LinieFurn(int32_t CodUnic, int32_t CodTArt, int32_t IndexL, double Cant, int32_t Furn = 0)
    {
        TDataSet *f = w->TFurn.get();
        f->Append();
        f->FieldByName("CodUnic")->SetAsInteger(CodUnic);
        f->FieldByName("CodTArt")->SetAsInteger(CodTArt);
        f->FieldByName("IndexL")->SetAsInteger(IndexL);
        f->FieldByName("Cant")->SetAsFloat(Cant);
        f->FieldByName("Furn")->SetAsInteger(Furn);
        f->Post();
    }
    // A partner list with one partner, as the partner view gives it (code first, name, currency).
    std::unique_ptr<TMemTable> Partener(int64_t Cod, const String &Den, int64_t Moneda)
    {
        // The caller keeps the list and lends its bare pointer to OnChoosePart, so it has to live
        // until the last call that uses it.
        auto p = std::make_unique<TMemTable>(nullptr);
        p->FieldDefs().Add("CodPart", ftLargeint);
        p->FieldDefs().Add("Den_Part", ftString, 100);
        p->FieldDefs().Add("Codmoneda", ftLargeint);
        p->CreateDataSet();
        p->Append();
        p->Fields(0)->SetAsLargeInt(Cod);
        p->Fields(1)->SetAsString(Den);
        p->Fields(2)->SetAsLargeInt(Moneda);
        p->Post();
        return p;
    }
    // A location of a partner; kind 1 a delivery point, 5 also its registered office.
    void Locatie(int64_t Cod, int64_t Part, const String &Obs, int Sediu = 1)
    {
        Exec("INSERT INTO nagenda (codagenda, codpart, obs, sediusocial, tip) VALUES (" + IntToStr(Cod) + ", " +
             IntToStr(Part) + ", '" + Obs + "', " + IntToStr(Sediu) + ", 0)");
    }

    doctests::Harness h;
    // The single window under test. It is empty before Fereastra, after Inchide and after a reset;
    // tests that need a value set before the show fill it directly with make_unique and Leaga.
    std::unique_ptr<TGenComFurn> w;
    // Both lists grow over the life of the test, not of one window. A check on their size
    // therefore counts what earlier windows said too, unless the list was cleared in between.
    std::vector<String> mesaje, intrebari;
    // Prepared answers for the next questions, used up in order.
    std::deque<bool> raspunsuri;
    // Row counts of the searches that were opened; an empty list proves that the window decided
    // without asking.
    std::vector<int> cautari;
    bool alege = false;
    struct Sold
    {
        int64_t Part, Moneda;
        TDateTime Data;
    };
    // Calls for the supplier's balance, with partner, currency and date as the window passed them.
    std::vector<Sold> sold;
    int64_t oldSub = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// modes and lifecycle

TEST_F(GenCmdF, OpenedModalByTheApplicationAsThePreOrderFormOpensIt)
{
    auto *f = new TGenComFurn(Application);
    // Deleted by hand at the end because the test holds a bare pointer, as a caller of the modal
    // window would.
    Leaga(f);
    bool vazut = false;
    // The expectation is registered before ShowModal, which does not return until the window
    // closes. The cast to a reference throws if some other form turned up, and the click on the
    // exit button ends the modal loop so that the test can go on.
    h.ExpectModal(
        [&](TCustomForm &x)
        {
            vazut = true;
            auto &g = dynamic_cast<TGenComFurn &>(x);
            EXPECT_EQ(g.Caption(), "Generator comenzi catre furnizori");
            EXPECT_EQ(g.Tab->ActivePage(), g.TConfig);
            EXPECT_EQ(g.TConfig->Caption(), "Date de pornire");
            EXPECT_EQ(g.TArt->IndexName(), "DENOBIECT");
            EXPECT_TRUE(g.Tab->Enabled());
            EXPECT_EQ(g.TManevra->RecordCount(), 1);
            h.Click(g.BIesire);
        });
    f->ShowModal();
    // Proves that the lambda ran. Without it, a ShowModal that returned at once would skip all the
    // checks inside and the test would still pass.
    EXPECT_TRUE(vazut);
    delete f;
    EXPECT_TRUE(mesaje.empty());
}

TEST_F(GenCmdF, ProposalsAreNumberedFromTheBooksOfTheModesTemplate)
{
    // The same steps run once for supplier orders and once for production orders. The two expected
    // book codes differ, so a template fixed to one mode would fail in the other pass.
    for (bool intern : {false, true})
    {
        SCOPED_TRACE(intern ? "production orders" : "supplier orders");
        Fereastra(intern);
        EXPECT_EQ(w->IsGenCmdInt, intern);
        // The proposal is left in edit while the book is chosen, since SetCarnetDoc fills a field
        // of the current record. It is then cancelled, so no number of the book is tied to a saved
        // row.
        w->TGen->Append();
        w->TGen->FieldByName("CodU")->SetAsInteger(1);
        w->CarnetComenzi->SetCarnetDoc();
        EXPECT_EQ(w->TGen->FieldByName("CodCarnet")->AsInteger(), intern ? 86532 : 86082);
        w->TGen->Cancel();
        if (intern)
            EXPECT_EQ(w->Caption(), "Generator comenzi de productie");
        w.reset();
    }
}

TEST_F(GenCmdF, StoredPreOrderLayoutAndFatalErrors)
{
    Fereastra();
    w->SetVisualControlsPlanificari();
    EXPECT_EQ(w->Caption(), "Prelucrare date precomanda");
    EXPECT_EQ(w->Tab->ActivePage(), w->TSRezolvare);
    EXPECT_EQ(w->TSRezolvare->Caption(), "Date de preluare/analiza");
    EXPECT_EQ(w->bPrecomenzi->Caption(), "Centralizeaza precomenzi");
    // The first page is switched off and loses its title, because this layout works on the second
    // page alone.
    EXPECT_FALSE(w->TConfig->Enabled());
    EXPECT_EQ(w->TConfig->Caption(), "");
    EXPECT_FALSE(w->PFiltru->Visible());
    EXPECT_TRUE(w->PButoane->Visible());
    EXPECT_EQ(w->OKBtn->ModalResult(), mrOk);
    w.reset();

    w = std::make_unique<TGenComFurn>(nullptr);
    Leaga(w.get());
    // The flag is raised between making and showing the window, which is why Fereastra is not
    // used. The show then hides the pages and the commands instead of preparing them.
    w->ErrorFatale = true;
    w->Show();
    EXPECT_FALSE(w->Tab->Visible());
    EXPECT_FALSE(w->bRezolvareStoc->Visible());
    EXPECT_FALSE(w->BPreluare->Visible());
}

// A saved method is kept when its right is held; otherwise the show moves to one that is allowed.
// With only GENCMDFURNOPT3 and a saved 0, both the settings record and the radio group end on 2.
// With none of the seven rights, the pages are disabled and one message tells why.
TEST_F(GenCmdF, RightsBringTheSavedMethodWithinReach)
{
    struct Caz
    {
        const char *nume;
        std::set<String> drepturi;
        String tipSalvat;
        int64_t tip;
        int radio;
        bool tabActiv;
        int mesaje;
    };
    const Caz cazuri[] = {
        {"only the third method, saved 0", {"GENCMDFURNOPT3"}, "0", 2, 2, true, 0},
        {"the saved method held", {"GENCMDFURNOPT3", "GENCMDFURNOPT5"}, "4", 4, 4, true, 0},
        {"none of the seven", {"GENCFNECESAR"}, "0", 0, 0, false, 1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The lists outlive the windows, and each case counts the messages of its own show.
        mesaje.clear();
        Drepturi(c.drepturi);
        Ini("TIP", c.tipSalvat);
        Fereastra();
        EXPECT_EQ(w->HM("Tip"), c.tip);
        EXPECT_EQ(w->TipNecesar->ItemIndex(), c.radio);
        EXPECT_EQ(w->Tab->Enabled(), c.tabActiv);
        EXPECT_EQ(int(mesaje.size()), c.mesaje);
        if (c.mesaje)
            EXPECT_EQ(mesaje.front(), "Nu ai drept pe nici o optiune de preluare !");
        w.reset();
    }
}

// Two kinds of start values are read at the show: a key of the settings file and a constant of the
// firm. Since a shown window does not read them again here, each value gets its own window.
TEST_F(GenCmdF, ShowReadsStockEffectConstantsAndDates)
{
    // the stock effect counted from 1: 0 or no key reads as "Neafectat"
    for (const char *salvat : {"", "0", "3"})
    {
        SCOPED_TRACE(salvat);
        // The file is removed in each pass, so that the empty case really has no key. Otherwise
        // the close or the write of another pass could leave a value behind.
        QFile::remove(IncludeTrailingPathDelimiter(ProgramFolder()) + "Defaults.Ini");
        if (*salvat)
            Ini("TipNecesar", salvat);
        Fereastra();
        const int asteptat = String(salvat) == "3" ? 3 : 1;
        EXPECT_EQ(w->HM("TipNecesar"), asteptat);
        EXPECT_EQ(w->CTipAfectareStoc->Text(), asteptat == 3 ? "Stoc mediu" : "Neafectat");
        w.reset();
    }
    // the contract-reduction command follows the constant
    for (const auto &[valoare, vizibil] : {std::pair{"0", false}, std::pair{"1", true}, std::pair{"2", true},
                                          std::pair{"3", false}})
    {
        SCOPED_TRACE(valoare);
        Constant(86010, "ValidCantCtrF", valoare);
        // The client keeps constants in memory, so a changed row alone would not reach the next
        // window. Resetting this one makes the show read the new value.
        KConst->ResetOne("ValidCantCtrF");
        Fereastra();
        EXPECT_EQ(w->ValidCantCtrF, StrToInt(valoare));
        // The menu command is visible for 1 and 2 and hidden for 0 and 3, so a simple test for a
        // value above 0 would be wrong.
        EXPECT_EQ(w->ReducContr->Visible(), vizibil);
        w.reset();
    }
}

// The reference date is today if today lies in the working month, otherwise the first day of that
// month. The proposed week is the one after the reference date's: 17 January 2024 is in week 3 and
// gives 4, 1 January gives 2. Week 52 stays 52, since the next week would belong to another year.
TEST_F(GenCmdF, ReferenceDateAndProposedWeek)
{
    struct Caz
    {
        const char *nume;
        TDateTime azi;
        TAnLuna lucru;
        TDateTime dataRef;
        int saptamana;
    };
    const Caz cazuri[] = {
        {"working month is today's", EncodeDate(2024, 1, 17), {2024, 1}, EncodeDate(2024, 1, 17), 4},
        {"another working month", EncodeDate(2024, 3, 5), {2024, 1}, EncodeDate(2024, 1, 1), 2},
        {"last week of the year", EncodeDate(2024, 12, 27), {2024, 12}, EncodeDate(2024, 12, 27), 52},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Azi(c.azi);
        // The working month is a global that can be sent on to the server. The switch is set
        // around the call so that only the client's month changes, and is put back at once for
        // later changes.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru(c.lucru);
        g_AnLuna->SkipPropagarePeServer = false;
        Fereastra();
        EXPECT_EQ(w->TManevra->FieldByName("DataRef")->AsDateTime(), c.dataRef);
        EXPECT_EQ(w->Setimana->Value(), c.saptamana);
        TDateTime start, stop;
        // The expected limits come from the week function with the case's year and week. The check
        // thus ties the two date fields to the week shown, whatever weekday a week starts on.
        IntervalSaptamana(c.lucru.An, c.saptamana, start, stop);
        EXPECT_EQ(w->TManevra->FieldByName("DataStart")->AsDateTime(), start);
        EXPECT_EQ(w->TManevra->FieldByName("DataStop")->AsDateTime(), stop);
        w.reset();
    }
    // a saved week that is no number leaves the proposed one; a number is taken
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 1});
    g_AnLuna->SkipPropagarePeServer = false;
    Azi(EncodeDate(2024, 1, 17));
    // The text cannot be read as a number, so the proposal made from the clock stays. The second
    // half saves 7 and shows that the saved value wins as soon as it is valid.
    Ini("SETIMANA", "abc");
    Fereastra();
    EXPECT_EQ(w->Setimana->Value(), 4);
    w.reset();
    Ini("SETIMANA", "7");
    Fereastra();
    EXPECT_EQ(w->Setimana->Value(), 7);
}

// The values go in through the settings record and the check boxes, leave through the close path
// and come back in a second window. Both the file and the new window are read, so a key written
// under one name and read under another would show.
TEST_F(GenCmdF, SettingsSavedAtCloseAreReadByTheNextShow)
{
    // The class rows must exist before the second show, which checks saved codes against the
    // lists. The end of the test deletes them to prove it.
    Exec("INSERT INTO nclasea (codclasea, den_clasea) VALUES (86201, 'Clasa generator')");
    Exec("INSERT INTO nclaseas (codclaseas, den_claseas, tip) VALUES (86202, 'Clasa statistica', 0)");
    Fereastra();
    SeteazaManevra("Tip", 3);
    SeteazaManevra("Sursa", 4);
    SeteazaManevra("TipNecesar", 4);
    SeteazaManevra("Manual", 1);
    SeteazaManevra("TipListaFurn", 1);
    SeteazaManevra("CodClasa", 86201);
    SeteazaManevra("CodClasaS", 86202);
    SeteazaManevra("CodPart", 86100);
    w->ac4->SetChecked(true);
    w->DetaliatRezervari->SetChecked(true);
    w->Setimana->SetValue(9);
    EXPECT_TRUE(Inchide());
    // written in upper case, found again under the mixed-case names of the show
    EXPECT_EQ(CitesteIni("TIPNECESAR"), "4");
    EXPECT_EQ(CitesteIni("SURSA"), "4");
    EXPECT_EQ(CitesteIni("MANUAL"), "1");
    EXPECT_EQ(CitesteIni("AC4"), "1");
    EXPECT_EQ(CitesteIni("DETALIATREZERVARI"), "1");

    Fereastra();
    EXPECT_EQ(w->HM("Tip"), 3);
    EXPECT_EQ(w->HM("Sursa"), 4);
    EXPECT_EQ(w->HM("TipNecesar"), 4);
    EXPECT_EQ(w->HM("Manual"), 1);
    EXPECT_EQ(w->HM("TipListaFurn"), 1);
    EXPECT_EQ(w->HM("CodClasa"), 86201);
    EXPECT_EQ(w->HM("CodClasaS"), 86202);
    EXPECT_EQ(w->lkbClassSt->KeyValue(), 86202);
    EXPECT_EQ(w->HM("CodPart"), 86100);
    EXPECT_EQ(w->Setimana->Value(), 9);
    EXPECT_TRUE(w->ac4->Checked());
    // A box that was not ticked has to come back unticked; it guards against a restore that sets
    // them all from one key.
    EXPECT_FALSE(w->ac1->Checked());
    EXPECT_TRUE(w->DetaliatRezervari->Checked());
    w.reset();

    // a class or producer that no longer exists reads as 0
    Exec("DELETE FROM nclasea WHERE codclasea = 86201");
    Exec("DELETE FROM nclaseas WHERE codclaseas = 86202");
    // The classes vanish by deletion, the producer by a code that no row has. In all three cases
    // the file still holds the old code and the window falls back to 0, so no later query filters
    // by something that does not exist.
    Ini("CODPART", "86999");
    Fereastra();
    EXPECT_EQ(w->HM("CodClasa"), 0);
    EXPECT_EQ(w->HM("CodClasaS"), 0);
    EXPECT_EQ(w->HM("CodPart"), 0);
}

// The four article filters of the top panel show the settings record's codes through their views; a class chosen
// puts its tree identifier beside its code, so that the need filters take the classes under it.
TEST_F(GenCmdF, ArticleFilterLookupsShowTheChosenClassesAndProducer)
{
    Exec("INSERT INTO nclasea (codclasea, den_clasea, codident) VALUES (86201, 'Clasa generator', '01.02')");
    Exec("INSERT INTO nclaseas (codclaseas, den_claseas, tip, codident) VALUES (86202, 'Clasa statistica', 0, "
         "'03.04'), (86203, 'Clasa web', 1, '05')");
    // The lookups open lists that have rights of their own. The method rights alone would leave
    // these lists closed, so the four list rights are added to them.
    std::set<String> drepturi = kToate;
    drepturi.insert({"CLASEART", "CLASEARTS", "CLASEARTW", "PARTENERI"});
    Drepturi(drepturi);
    Fereastra();
    // One case for each filter. The last one has no identifier field and no comeback, since the
    // producer list is flat while the three class filters also carry their place in the tree.
    struct Caz
    {
        const char *camp;
        TQlvDBLookup *lkb;
        TQlvDBDataConnection *dc;
        int64_t cod;
        const char *den, *camIdent, *ident;
        std::function<void()> revenire;
    };
    const Caz cazuri[] = {
        {"CodClasa", w->lkbClass, w->DCClasa, 86201, "Clasa generator", "CodIdentClsA", "01.02",
         [this] { w->lkbClassComeback(); }},
        {"CodClasaS", w->lkbClassSt, w->DCClasaS, 86202, "Clasa statistica", "CodIdentClsS", "03.04",
         [this] { w->lkbClassStComeback(); }},
        {"CodClasaW", w->lkbClassW, w->DCClasaW, 86203, "Clasa web", "CodIdentClsW", "05",
         [this] { w->lkbClassWComeback(); }},
        {"CodPart", w->lkbProd, w->DCPart, 86100, "FURNIZOR GAMMA SRL", nullptr, nullptr, nullptr}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.camp);
        ASSERT_NE(c.lkb, nullptr);
        EXPECT_EQ(c.lkb->LookupSource(), c.dc);
        SeteazaManevra(c.camp, Variant(qlonglong(c.cod)));
        EXPECT_EQ(c.lkb->KeyValue(), c.cod);
        // The view behind a lookup is connected only when needed. It has to be connected before
        // the key's record is fetched, and the text is refreshed last, because it is built from
        // that record.
        c.dc->EnsureConnected();
        ASSERT_NE(c.dc->DataSet(), nullptr);
        c.lkb->GetKeyValueRecord();
        c.lkb->UpdateText();
        EXPECT_TRUE(c.lkb->Text().contains(c.den)) << c.lkb->Text().toStdString();
        if (c.revenire)
        {
            // the comeback puts a browsing work table into edit itself
            if (w->TManevra->State() != dsBrowse)
                w->TManevra->Post();
            c.revenire();
            // The identifier next to the code is what lets a need filter take in subclasses: a
            // class with 01 also covers an article in class 0102.
            EXPECT_EQ(w->TManevra->FieldByName(c.camIdent)->AsString(), c.ident);
        }
    }
}

// Controls whose work the pictures do not show: the days edit bound to the work table, the information text read-only,
// the need grids' menu with its two commands.
TEST_F(GenCmdF, TheDaysEditTheInformationTextAndTheNeedMenuAreWiredAsLaidOut)
{
    Fereastra();
    auto *zile = dynamic_cast<TQlvDBActiveEdit *>(w->FindComponent("ENrZile"));
    ASSERT_NE(zile, nullptr);
    EXPECT_EQ(zile->DataSource(), w->DSManevra);
    EXPECT_EQ(zile->DataField(), String("NrZile"));
    ASSERT_NE(w->InfoText, nullptr);
    EXPECT_TRUE(w->InfoText->ReadOnly());
    ASSERT_NE(w->Meniu, nullptr);
    // IndexOf gives -1 for an item that is not in the menu, so this proves in which of the two
    // menus the command sits, which its mere existence would not.
    EXPECT_GE(w->Meniu->Items()->IndexOf(w->ReducContr), 0);
    ASSERT_NE(w->PopupAddSpec, nullptr);
    EXPECT_GE(w->PopupAddSpec->Items()->IndexOf(w->PrelArtStocOptim), 0);
}

TEST_F(GenCmdF, ArticleExtensionColumnsJoinTheSalesGrids)
{
    // The seed may hold a configuration for the extension table, so it is removed to get a known
    // start. The columns are built when a window opens, which is why the configured case needs a
    // new window rather than a refresh.
    Exec("DELETE FROM cfgtables WHERE upper(numetabela) = 'NARTOBJEXT'");
    Fereastra();
    EXPECT_FALSE(w->IsObjExt);
    EXPECT_EQ(w->gNecVanz->GetColumnByFieldName("OBJEXT_DISCMAXTPROC"), nullptr);
    w.reset();
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (86801, 'NARTOBJEXT')");
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp) VALUES (86801, 86801, 'DISCMAXTPROC')");
    Fereastra();
    EXPECT_TRUE(w->IsObjExt);
    for (TQlvDBGrid *g : {w->gNecVanz, w->gNecVanzPrev, w->gNecVanzPrevZ})
        EXPECT_NE(g->GetColumnByFieldName("OBJEXT_DISCMAXTPROC"), nullptr) << g->Name().toStdString();
    // The same configured column must also reach the piece of SQL that the need queries append. A
    // column in the grid without its field in the query would stay empty.
    EXPECT_TRUE(w->sFieldsExt.contains("OBJEXT.") && w->sFieldsExt.toUpper().contains("DISCMAXTPROC"))
        << w->sFieldsExt.toStdString();
}

TEST_F(GenCmdF, ProductionModeSavesItsOwnSection)
{
    Fereastra(true);
    w->chkPrelAut->SetChecked(true);
    w->ac4->SetChecked(true);
    // This tick and the source below are set on purpose although the production window does not
    // save them. The two empty reads at the end would prove nothing if the values had never been
    // set.
    w->ac2->SetChecked(true);
    SeteazaManevra("CodPart", 86100);
    SeteazaManevra("Sursa", 3);
    EXPECT_TRUE(Inchide());
    const auto citeste = [](const char *k) { return ReadDefaultValue("GENCMDINT", k, "Defaults.Ini"); };
    EXPECT_EQ(citeste("CHKPRELAUT"), "1");
    EXPECT_EQ(citeste("AC4"), "1");
    // An unticked box is written as 0, while a key that the section does not have reads as an
    // empty text. The two results are different facts in this test.
    EXPECT_EQ(citeste("CHKUNICA"), "0");
    EXPECT_EQ(citeste("CODPART"), "86100");
    // the supplier-order keys are not the production window's
    EXPECT_EQ(citeste("AC2"), "");
    EXPECT_EQ(citeste("SURSA"), "");
    EXPECT_EQ(CitesteIni("CODPART"), "");
}

TEST_F(GenCmdF, ThePreOrderLayoutsButtonClosesWithOk)
{
    auto *f = new TGenComFurn(Application);
    Leaga(f);
    h.ExpectModal(
        [&](TCustomForm &x)
        {
            auto &g = dynamic_cast<TGenComFurn &>(x);
            // The layout is changed while the window is already modal, so the button's result has
            // to close a loop that is running. ShowModal must then return that same result to the
            // opener.
            g.SetVisualControlsPlanificari();
            h.ProcessMessages();
            h.Click(g.OKBtn);
        });
    EXPECT_EQ(f->ShowModal(), mrOk);
    delete f;
}

TEST_F(GenCmdF, CloseQueryAsksOnlyWhenWorkWouldBeLost)
{
    // method 0 with need lines: No keeps the window
    Fereastra();
    LinieNecesar(1, 6, 5);
    // One prepared No: the query refuses, and the window object stays usable, so the same window
    // can be asked a second time with a Yes.
    raspunsuri = {false};
    EXPECT_FALSE(w->QlvTitleFormCloseQuery());
    ASSERT_EQ(intrebari.size(), 1u);
    EXPECT_EQ(intrebari[0], "Renunti la preluari ?");
    raspunsuri = {true};
    EXPECT_TRUE(w->QlvTitleFormCloseQuery());
    w.reset();
    intrebari.clear();

    // method 2 on the first page with a need document: the save is offered, the window closes either way
    for (bool da : {true, false})
    {
        SCOPED_TRACE(da);
        Fereastra();
        // Method 2 asks another question because what would be lost is a document that can be
        // saved. Yes starts the save, whose check finds no detailing document and aborts, so the
        // closing stops as well. No skips the save and lets the window go.
        SeteazaManevra("Tip", 2);
        SeteazaManevra("CodNecesar", 86700);
        LinieNecesar(1, 6, 5);
        raspunsuri = {da};
        if (da)
        {
            // a save its checks refuse stops the closing with it
            EXPECT_THROW(w->QlvTitleFormCloseQuery(), EAbort);
            ASSERT_FALSE(mesaje.empty());
            EXPECT_EQ(mesaje.back(), "Selecteaza cel putin un doc. de detaliere !");
        }
        else
            EXPECT_TRUE(w->QlvTitleFormCloseQuery());
        ASSERT_EQ(intrebari.size(), 1u);
        EXPECT_EQ(intrebari[0], "Salvam documentul de necesar ?");
        intrebari.clear();
        w.reset();
    }

    // restored estimate states: the window closes without a question
    w = std::make_unique<TGenComFurn>(nullptr);
    Leaga(w.get());
    // The states are given before the show, which then chooses the pre-order layout by itself. The
    // need line added below would bring the question of method 0 in an ordinary window, so the
    // silence comes from the states.
    w->StrCodStare1 = "5";
    w->Show();
    EXPECT_EQ(w->Caption(), "Prelucrare date precomanda");
    LinieNecesar(1, 6, 5);
    EXPECT_TRUE(w->QlvTitleFormCloseQuery());
    EXPECT_TRUE(intrebari.empty());
    w.reset();

    // method 0 without need lines, and method 2 on the first page without a need document: no question
    for (int tip : {0, 2})
    {
        SCOPED_TRACE(tip);
        Fereastra();
        SeteazaManevra("Tip", tip);
        EXPECT_TRUE(w->QlvTitleFormCloseQuery());
        EXPECT_TRUE(intrebari.empty());
        w.reset();
    }
}

TEST_F(GenCmdF, NegativeReservationsGoForOtherSessionsAtOnceWhateverTheOpenWork)
{
    // the demo firm's reservations left with a negative rest, and one still open
    Exec("INSERT INTO rezervats (codrezervare, codnirstoc, codcomanda1, codcomanda1f, rest) VALUES "
         "(86302, 0, 0, 0, 5)");
    // A second connection sees only what has been committed. It is the means to tell a change that
    // is already final from one that still hangs in the test session's transaction.
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    ASSERT_EQ(Scalar(b, "SELECT count(*) FROM rezervats WHERE rest < 0 AND codrezervare IN (86001, 86002)"), "2");
    // The session starts a transaction and leaves an insert open in it. If clearing the
    // reservations shared that transaction, the second connection would still see the negative
    // rows; if it committed the transaction, the partner below would survive the rollback.
    a->StartTransaction();
    Exec("INSERT INTO npart (codpart, den_part) VALUES (86302, 'Lucrul sesiunii A')");
    // Making the window is enough for the clearing; it is never shown here. The reservation with a
    // rest of 5 stays, so the condition is the negative rest and not the whole table.
    w = std::make_unique<TGenComFurn>(nullptr);
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM rezervats WHERE rest < 0"), "0");
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM rezervats WHERE codrezervare = 86302"), "1");
    w.reset();
    // After the rollback the partner is gone and the negative reservations are still gone. Both
    // together show that the clearing ran outside the session's work in either direction.
    a->Rollback();
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM rezervats WHERE rest < 0"), "0");
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM npart WHERE codpart = 86302"), "0");
}

// ---------------------------------------------------------------------------------------------------------------
// work tables and the supplier grid

TEST_F(GenCmdF, SupplierLineWithoutUniqueCodeIsRefused)
{
    Fereastra();
    w->TFurn->Append();
    w->TFurn->FieldByName("CodTArt")->SetAsInteger(1);
    // The unique code is required when the line is posted, not when it is appended. The refused
    // record has to be cancelled, or the table would stay in insert state and the count below
    // would not be reliable.
    EXPECT_ANY_THROW(w->TFurn->Post());
    w->TFurn->Cancel();
    EXPECT_TRUE(w->TFurn->IsEmpty());
    EXPECT_EQ(w->GetNextCodUnic(), 1);
}

TEST_F(GenCmdF, SupplierListFollowsTheNeedLineByListKind)
{
    Fereastra();
    LinieNecesar(1, 6, 10);
    LinieNecesar(2, 6, 10);
    // The scroll handlers are held back while the lines are added. Otherwise each post could
    // filter the supplier table or move to another need line before all three lines are in.
    w->FromScroll = true;
    LinieFurn(1, 1, 1, 3);
    LinieFurn(2, 2, 1, 4);
    LinieFurn(3, 2, 2, 1);
    w->FromScroll = false;
    w->TArt->Locate("CodU", Variant(2));
    for (int tip : {0, 1})
    {
        SCOPED_TRACE(tip);
        SeteazaManevra("TipListaFurn", tip);
        w->TArt->Locate("CodU", Variant(2));
        // The handler is called by hand because the Locate above may find the cursor already on
        // that line, in which case no scroll would happen.
        w->TArtAfterScroll();
        EXPECT_EQ(w->TFurn->RecordCount(), tip == 0 ? 2 : 3);
        EXPECT_EQ(Cod(w->TFurn.get(), "CodTArt"), 2);
        EXPECT_EQ(Cod(w->TFurn.get(), "IndexL"), 1);
    }
}

TEST_F(GenCmdF, WorkTeamSearchWithoutWarehouseOpensNothing)
{
    Fereastra();
    TQlvDBSQLTable *v = w->ViewNesosite;
    // Two rows stand for gathered order lines, the first with warehouse 0 and the second with
    // warehouse 4. The search is refused on the first and allowed on the second, so the check
    // looks at the current row and not at the whole set.
    v->SetSQLText("SELECT 1 AS preluat, 0 AS codgest UNION ALL SELECT 1, 4");
    v->Open();
    EXPECT_FALSE(w->DCFormatiiBeforeSearch());
    v->Last();
    EXPECT_TRUE(w->DCFormatiiBeforeSearch());
    // the check sits on the shared work-team view while the window lives, and goes with it
    w->DCFormatiiConnect();
    // The properties belong to a view shared by other windows, so the pointer is still good after
    // the window is gone. The hook must be taken off on destruction, or the next search from
    // elsewhere would call into a freed window.
    TQlvDBDataViewProps *p = GetDataViewProps(w->DCFormatii->DataSet());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(bool(p->BeforeShowSearch));
    w.reset();
    EXPECT_FALSE(p->BeforeShowSearch) << "the shared view keeps no check of a closed window";
}

TEST_F(GenCmdF, SupplierGridColoursLocksAndBalance)
{
    Fereastra();
    LinieNecesar(1, 6, 10);
    LinieNecesar(2, 6, 10);
    w->TArt->Locate("CodU", Variant(1));
    // The current need line is 1 while the supplier line belongs to 2. With the filter on, that
    // line would be hidden and the colours for lines of another need could not be asked.
    w->TFurn->SetFiltered(false);
    LinieFurn(1, 2, 1, 5, 86100);
    // another need line's row, by source
    for (const auto &[tip, culoare] : {std::pair{10, 8441984}, std::pair{51, 13675108}, std::pair{75, 10872058},
                                      std::pair{500, 12171440}})
    {
        SCOPED_TRACE(tip);
        w->TFurn->Edit();
        w->TFurn->FieldByName("TipProvenienta")->SetAsInteger(tip);
        w->TFurn->Post();
        EXPECT_EQ(w->CuloareCelulaFurn("Furn"), culoare);
        EXPECT_EQ(w->CuloareCelulaFurn("CodLocatie"), culoare);
        // Supplier and location carry the colour of the line's source; for the quantity the
        // function gives -1, no colour of its own, as long as the line belongs to another need
        // line.
        EXPECT_EQ(w->CuloareCelulaFurn("Cant"), -1);
    }
    // the minimum quantity of an offer line of type 50 above the quantity
    for (const auto &[tip, min, rosu] : {std::tuple{50, 8.0, true}, std::tuple{51, 8.0, false}, std::tuple{50, 4.0, false}})
    {
        // The supplier line has a quantity of 5. A minimum of 8 is marked for type 50, but not for
        // type 51 with the same numbers, and a minimum of 4 is not marked either. Source and
        // comparison must both hold.
        w->TFurn->Edit();
        w->TFurn->FieldByName("TipProvenienta")->SetAsInteger(tip);
        w->TFurn->FieldByName("CantMin")->SetAsFloat(min);
        w->TFurn->Post();
        EXPECT_EQ(w->CuloareCelulaFurn("CantMin") == 255, rosu) << tip << " " << min;
    }
    // the current need line's rows: the price in force and the price kind white
    w->TArt->Locate("CodU", Variant(2));
    // Price kind 0 puts the ordinary price in force and 1 the expected price. The white cell moves
    // from Pret to PretSperat with it, while the other one falls back to the line's colour.
    w->TFurn->Edit();
    w->TFurn->FieldByName("TipProvenienta")->SetAsInteger(500);
    w->TFurn->FieldByName("TipPret")->SetAsInteger(0);
    w->TFurn->Post();
    EXPECT_EQ(w->CuloareCelulaFurn("Cant"), 8372223);
    EXPECT_EQ(w->CuloareCelulaFurn("Pret"), int32_t(clWhite));
    EXPECT_EQ(w->CuloareCelulaFurn("PretSperat"), 8372223);
    EXPECT_EQ(w->CuloareCelulaFurn("TipPret"), int32_t(clWhite));
    w->TFurn->Edit();
    w->TFurn->FieldByName("TipPret")->SetAsInteger(1);
    w->TFurn->Post();
    EXPECT_EQ(w->CuloareCelulaFurn("Pret"), 8372223);
    EXPECT_EQ(w->CuloareCelulaFurn("PretSperat"), int32_t(clWhite));

    // a line from a stored pre-order: "-" disabled, its cells locked
    const char *const blocate[] = {"CodLocatie", "Pret", "TipPret", "PretSperat", "Cant", "Termen", "DataStart", "Mon",
                                   "ObsOf", "D1", "D2", "D3", "CantUM1"};
    for (int precomanda : {7, 0})
    {
        SCOPED_TRACE(precomanda);
        w->TFurn->Edit();
        w->TFurn->FieldByName("CodPreComanda1")->SetAsInteger(precomanda);
        w->TFurn->Post();
        // Called directly, since editing a field of the same line does not by itself mean that the
        // window has moved to another record.
        w->DSFurnRecordChanged();
        EXPECT_EQ(w->minus->Enabled(), precomanda == 0);
        for (const char *c : blocate)
            if (String(c) != "Pret")
                EXPECT_EQ(w->FurnGrid->GetColumnByFieldName(c)->ReadOnly(), precomanda > 0) << c;
        // The price column is checked in the locked case only. Without a stored pre-order, other
        // rules may decide whether it can be typed, and the test makes no claim about it.
        if (precomanda > 0)
            EXPECT_TRUE(w->FurnGrid->GetColumnByFieldName("Pret")->ReadOnly());
    }

    // the price-kind button switches the price in force
    w->FurnGrid->SetSelectedField(w->TFurn->FieldByName("TipPret"));
    const int64_t tipPret = Cod(w->TFurn.get(), "TipPret");
    // The grid's button acts on the selected field, so the same handler changes the price kind
    // here and shows the balance further down. The kind was left at 1, and one click brings it to
    // 0.
    w->FurnGridEditButtonClick();
    EXPECT_EQ(Cod(w->TFurn.get(), "TipPret"), 1 - tipPret);

    // the balance button at the reference date, and only for a supplier
    w->FurnGrid->SetSelectedField(w->TFurn->FieldByName("Sold"));
    w->FurnGridEditButtonClick();
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0].Part, 86100);
    EXPECT_EQ(sold[0].Data, w->TManevra->FieldByName("DataRef")->AsDateTime());
    w->TFurn->Edit();
    // Without a supplier there is no account to show. The call count stays at 1, which proves that
    // the second click did not reach the callback.
    w->TFurn->FieldByName("Furn")->SetAsInteger(0);
    w->TFurn->Post();
    w->FurnGridEditButtonClick();
    EXPECT_EQ(sold.size(), 1u);
}

// ---------------------------------------------------------------------------------------------------------------
// supplier lines from partners

TEST_F(GenCmdF, PartnerWithOneLocationGivesTheUncoveredRest)
{
    // The partner has exactly one location, which the window takes without a search. The need is
    // 10 and 6 are already on a supplier line, so the new line gets 4, and 4 times the parity of
    // 2.5 gives the 10 in CantUMP.
    Exec("INSERT INTO npart (codpart, den_part, codmoneda) VALUES (86400, 'Furnizor o locatie', 2)");
    Locatie(86401, 86400, "Depozit nord");
    Fereastra();
    LinieNecesar(1, 6, 10, 2.5);
    w->TFurn->SetFiltered(false);
    // A line with no supplier still counts as covered quantity, and its index 1 makes the new line
    // the second.
    LinieFurn(1, 1, 1, 6);
    auto p = Partener(86400, "Furnizor o locatie", 2);
    // The key is Enter. The handler takes the partner itself and sets poate to false, which tells
    // the caller not to go on with its own handling of the key.
    QChar k(13);
    bool poate = true;
    w->OnChoosePart(k, p.get(), poate);
    EXPECT_FALSE(poate);
    EXPECT_TRUE(cautari.empty()) << "one location is taken without a search";
    ASSERT_EQ(w->TFurn->RecordCount(), 2);
    ASSERT_TRUE(w->TFurn->Locate("CodUnic", Variant(2)));
    TDataSet *f = w->TFurn.get();
    EXPECT_DOUBLE_EQ(Nr(f, "Cant"), 4);
    EXPECT_DOUBLE_EQ(Nr(f, "CantUMP"), 10);
    EXPECT_EQ(Cod(f, "IndexL"), 2);
    EXPECT_EQ(Cod(f, "CodLocatie"), 86401);
    EXPECT_EQ(f->FieldByName("Obs")->AsString(), "Depozit nord");
    EXPECT_EQ(Cod(f, "Mon"), 2);
    EXPECT_EQ(Cod(f, "TipProvenienta"), 500);
    EXPECT_EQ(Cod(f, "Furn"), 86400);
    // the subunit's supply duration of the article wins over the article's
    EXPECT_EQ(Cod(f, "ZileL"), 3);
    EXPECT_EQ(f->FieldByName("Termen")->AsDateTime(), w->TManevra->FieldByName("DataRef")->AsDateTime() + 3.0);
    // The final quantity is the sum of the supplier lines, 6 and 4, and no longer the figure of
    // one of them. The marker for a line without suppliers drops to 0 at the same time.
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "CantFinal"), 10);
    EXPECT_EQ(Cod(w->TArt.get(), "TFurnVid"), 0);

    // covered: nothing more
    w->OnChoosePart(k, p.get(), poate);
    EXPECT_EQ(w->TFurn->RecordCount(), 2);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Nu mai exista rest neacoperit !");

    // a line deleted does not renumber; the next takes the greatest index plus one
    ASSERT_TRUE(w->TFurn->Locate("CodUnic", Variant(1)));
    // Deleting the line of 6 leaves 4 of 10 covered, so the next choice gives 6. The unique code
    // and the index both go on to 3: neither the freed code 1 nor the freed place is used again.
    w->TFurn->Delete();
    w->OnChoosePart(k, p.get(), poate);
    ASSERT_TRUE(w->TFurn->Locate("CodUnic", Variant(3)));
    EXPECT_EQ(Cod(w->TFurn.get(), "IndexL"), 3);
    EXPECT_DOUBLE_EQ(Nr(w->TFurn.get(), "Cant"), 6);
}

TEST_F(GenCmdF, ArticleDurationWhenTheSubunitHasNone)
{
    Exec("INSERT INTO npart (codpart, den_part, codmoneda) VALUES (86400, 'Furnizor o locatie', 0)");
    Locatie(86401, 86400, "Depozit nord");
    // The article has a supply duration for the shop and a general one. With the shop's row
    // removed the general 5 days must come, where the test before it found the shop's 3.
    Exec("DELETE FROM nartobjimp WHERE codobiect = 6 AND codsubunit = 2");
    Fereastra();
    LinieNecesar(1, 6, 10);
    auto p = Partener(86400, "Furnizor o locatie", 0);
    QChar k(13);
    bool poate = false;
    w->OnChoosePart(k, p.get(), poate);
    EXPECT_TRUE(cautari.empty());
    EXPECT_TRUE(mesaje.empty()) << (mesaje.empty() ? std::string() : mesaje[0].toStdString());
    ASSERT_EQ(w->TFurn->RecordCount(), 1);
    EXPECT_EQ(Cod(w->TFurn.get(), "ZileL"), 5);
    // On an empty supplier table both counters start at 1.
    EXPECT_EQ(Cod(w->TFurn.get(), "CodUnic"), 1);
    EXPECT_EQ(Cod(w->TFurn.get(), "IndexL"), 1);
}

// A partner with no location cannot be taken silently, so the search opens even though there is
// nothing in it. The fixture answers that the search was closed, and the window must leave without
// a line and without a message.
TEST_F(GenCmdF, PartnerWithoutLocationOpensTheSearchAndAClosedSearchAddsNothing)
{
    Exec("INSERT INTO npart (codpart, den_part, codmoneda) VALUES (86410, 'Furnizor fara locatii', 0)");
    Fereastra();
    LinieNecesar(1, 6, 10);
    auto p = Partener(86410, "Furnizor fara locatii", 0);
    QChar k(13);
    bool poate = false;
    alege = false;
    w->OnChoosePart(k, p.get(), poate);
    ASSERT_EQ(cautari.size(), 1u);
    EXPECT_EQ(cautari[0], 0) << "the search opens on an empty list";
    EXPECT_TRUE(w->TFurn->IsEmpty());
    EXPECT_TRUE(mesaje.empty());
}

// The kind of a location adds up from its roles: 4 for the registered office, 1 for a delivery
// point and 2 for a billing address, so 4, 5, 6 and 7 all contain an office. A partner with kind 1
// alone has none, and its line gets location 0 instead of the delivery point.
TEST_F(GenCmdF, DefaultSupplierLineFromTheNeedLinesSupplier)
{
    Fereastra();
    struct Caz
    {
        const char *nume;
        int64_t furn;
        int64_t locatie;
    };
    // the demo suppliers' registered offices of each kind; a partner with a delivery point alone gets location 0
    Exec("INSERT INTO npart (codpart, den_part) VALUES (86420, 'Furnizor fara sediu')");
    Locatie(86421, 86420, "Punct de lucru", 1);
    const Caz cazuri[] = {{"office alone (4)", 86101, 86002},
                          {"office and delivery point (5)", 86100, 86001},
                          {"office and billing address (6)", 86102, 86003},
                          {"office, delivery point and billing address (7)", 86103, 86004},
                          {"no registered office", 86420, 0}};
    int32_t cod = 0;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Each case adds a need line of 7 with a parity of 2, hence 7 in Cant and 14 in CantUMP.
        // The counter gives each line its own code, so the supplier line is found by it
        // afterwards.
        LinieNecesar(++cod, 6, 7, 2);
        w->TArt->Edit();
        w->TArt->FieldByName("Furn")->SetAsInteger(int32_t(c.furn));
        w->TArt->FieldByName("DFurn")->SetAsString(c.nume);
        w->TArt->Post();
        w->AdaugaLinieFurn1();
        // The method switches these off for its own work. They are checked because a flag left on
        // would silence the window's handlers from then on, with no error to point at the cause.
        EXPECT_FALSE(w->TFurn->Filtered());
        EXPECT_FALSE(w->FromScroll);
        EXPECT_FALSE(w->ksSkipDataChange);
        ASSERT_TRUE(w->TFurn->Locate("CodTArt", Variant(cod)));
        EXPECT_EQ(Cod(w->TFurn.get(), "Furn"), c.furn);
        EXPECT_EQ(Cod(w->TFurn.get(), "CodLocatie"), c.locatie);
        EXPECT_EQ(Cod(w->TFurn.get(), "Mon"), 0);
        EXPECT_DOUBLE_EQ(Nr(w->TFurn.get(), "Cant"), 7);
        EXPECT_DOUBLE_EQ(Nr(w->TFurn.get(), "CantUMP"), 14);
        EXPECT_EQ(Cod(w->TArt.get(), "TFurnVid"), 0);
    }
    // a need line that already has a supplier line gets none beside it
    w->AdaugaLinieFurn1();
    // As many supplier lines as cases: the extra call on the last need line found one there
    // already and added nothing.
    EXPECT_EQ(w->TFurn->RecordCount(), int(std::size(cazuri)));
}

// ---------------------------------------------------------------------------------------------------------------
// settings record and layout

TEST_F(GenCmdF, LayoutOfEachWorkingMethod)
{
    Fereastra();
    // One rule for a control: the methods in which it is on, and whether on means visible or
    // enabled. Any method missing from the set is checked for the opposite, so a new method needs
    // a look at each row.
    struct Regula
    {
        const char *control;
        std::set<int> metode;
        bool vizibil; // false: enabled
    };
    const Regula reguli[] = {
        {"bRezolvareStoc", {0, 1}, false}, {"PSelCmd", {0}, true},      {"PInterval", {2, 3}, true},
        {"chkCumulat", {1, 3}, true},      {"bSaveNec", {2}, true},     {"PViewNesosite", {0}, true},
        {"PStocMed", {1, 3}, true},        {"PNecesar", {2}, true},     {"PNecVanz", {4}, true},
        {"PNecVanzPrev", {5}, true},       {"PNecVanzPrevZ", {6}, true}, {"PPart", {6}, true},
        {"bPart", {0, 1}, true},           {"PLuni", {4, 5}, true},
    };
    for (int tip = 0; tip <= 6; ++tip)
    {
        // The methods run upwards in one window, so each layout is reached from the one before it.
        // A control that a method forgets to hide would still be there from its predecessor and
        // fail the check.
        SCOPED_TRACE(tip);
        SeteazaManevra("Tip", tip);
        for (const Regula &r : reguli)
        {
            auto *c = h.Find<TControl>(w.get(), r.control);
            ASSERT_NE(c, nullptr) << r.control;
            const bool asteptat = r.metode.count(tip) > 0;
            EXPECT_EQ(r.vizibil ? c->Visible() : c->Enabled(), asteptat) << r.control;
        }
        for (const char *col : {"Cant", "AcceptUM1"})
            EXPECT_EQ(w->Gen1Grid->GetColumnByFieldName(col)->ReadOnly(), tip != 6) << col;
        // Methods 1 and 3 share one grid over two tables. Method 3 shows the table with a row for
        // each product, method 1 the detailed one, so the data source has to be switched with the
        // method.
        if (tip == 1 || tip == 3)
            EXPECT_EQ(w->DSStocMed->DataSet(), tip == 3 ? w->tStocMedC : w->tStocMed);
    }
}

TEST_F(GenCmdF, PicturesOfTheMethodsAndOfThePreOrderLayout)
{
    // the pictures hold no extension columns, whatever the demo firm configures
    Exec("DELETE FROM cfgtables WHERE upper(numetabela) = 'NARTOBJEXT'");
    Fereastra();
    // Four methods are enough for the pictures because the controls of the others are covered by
    // the rules above. The page is chosen again in each pass, as a picture of another page would
    // not compare.
    for (int tip : {0, 1, 2, 6})
    {
        SCOPED_TRACE(tip);
        SeteazaManevra("Tip", tip);
        w->Tab->SetActivePage(w->TConfig);
        h.ProcessMessages();
        String why;
        // The comparison fills the text with what differs, and it is printed only on failure.
        EXPECT_TRUE(h.MatchGolden(h.Grab(w.get()),
                                  String(TESTS_FIXTURES) + "/gencmdf_metoda" + IntToStr(tip) + ".png", &why))
            << why.toStdString();
    }
    w->SetVisualControlsPlanificari();
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(w.get()), String(TESTS_FIXTURES) + "/gencmdf_precomanda.png", &why))
        << why.toStdString();
    w->Hide();
}

TEST_F(GenCmdF, MethodZeroSubunitsAndRawMaterials)
{
    // the head office's session cannot order for subunits
    Fereastra();
    // The session's subunit is changed after the window is up, since the layout of method 0 asks
    // for it each time the method is chosen.
    a->VS.g_Subunitate = 1;
    w->ac2->SetChecked(true);
    // The record already holds method 0, so setting 0 again might be no change at all. Going
    // through 1 makes the return to 0 a real change, which runs the layout code.
    SeteazaManevra("Tip", 1);
    SeteazaManevra("Tip", 0);
    EXPECT_FALSE(w->ac2->Checked());
    EXPECT_FALSE(w->ac2->Enabled());
    w.reset();
    a->VS.g_Subunitate = 2;

    // the raw-materials variant: only "Asigurare materii prime", all five fixed
    Constant(86011, "GenCmdFAsigMat", "1");
    KConst->ResetOne("GenCmdFAsigMat");
    Fereastra();
    // Ticked beforehand so that the variant has something to undo. It must clear four boxes, tick
    // the third and disable all five, whatever the user had chosen.
    w->ac1->SetChecked(true);
    SeteazaManevra("Tip", 1);
    SeteazaManevra("Tip", 0);
    EXPECT_EQ(w->AsigMat, 1);
    for (TCheckBox *c : {w->ac1, w->ac2, w->ac4, w->ac5})
        EXPECT_FALSE(c->Checked()) << c->Name().toStdString();
    EXPECT_TRUE(w->ac3->Checked());
    for (TCheckBox *c : {w->ac1, w->ac2, w->ac3, w->ac4, w->ac5})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
}

TEST_F(GenCmdF, AcceptedQuantitiesOfBothNeedGridsFollowTheRight)
{
    for (bool drept : {true, false})
    {
        SCOPED_TRACE(drept);
        std::set<String> d = kToate;
        // Only this right is taken away; the method itself stays allowed. Both grids must lock
        // their accepted column, as they write the same kind of quantity.
        if (!drept)
            d.erase("GENCFNECESAR");
        Drepturi(d);
        Fereastra();
        SeteazaManevra("Tip", 2);
        for (TQlvDBGrid *g : {w->GNecesar, w->gNecesarSupl})
            EXPECT_EQ(g->GetColumnByFieldName("Acceptat")->ReadOnly(), !drept) << g->Name().toStdString();
        w.reset();
    }
}

TEST_F(GenCmdF, SupplierSourceCumulatingSubunitAndUnnamedChanges)
{
    Fereastra();
    LinieNecesar(1, 6, 10);
    LinieNecesar(2, 6, 10);
    for (int32_t l : {1, 2})
    {
        w->TArt->Locate("CodU", Variant(l));
        w->TArt->Edit();
        w->TArt->FieldByName("Furn")->SetAsInteger(86100);
        w->TArt->FieldByName("DFurn")->SetAsString("FURNIZOR GAMMA SRL");
        w->TArt->Post();
    }
    // The filter is lifted so that both supplier lines can be counted. With it on, the table would
    // show the current need line's alone and a loss on the other line would not be seen.
    w->TFurn->SetFiltered(false);
    LinieFurn(1, 1, 1, 10, 86100);
    LinieFurn(2, 2, 1, 10, 86100);

    // any source but manual keeps them; the supplier column is typed only under 0 and 4
    for (int sursa : {3, 4})
    {
        SeteazaManevra("Sursa", sursa);
        EXPECT_EQ(w->TFurn->RecordCount(), 2);
        EXPECT_EQ(w->ArtGridSec->GetColumnByFieldName("DFurn")->ReadOnly(), sursa != 4) << sursa;
    }
    // Manual source is the one that starts over: the supplier lines go, and the supplier's code
    // and name are cleared on all need lines. The filter is lifted again before the emptiness is
    // judged, since a filtered table can look empty.
    SeteazaManevra("Sursa", 0);
    EXPECT_FALSE(w->ArtGridSec->GetColumnByFieldName("DFurn")->ReadOnly());
    w->TFurn->SetFiltered(false);
    EXPECT_TRUE(w->TFurn->IsEmpty());
    for (w->TArt->First(); !w->TArt->Eof(); w->TArt->Next())
    {
        EXPECT_EQ(Cod(w->TArt.get(), "Furn"), 0);
        EXPECT_EQ(w->TArt->FieldByName("DFurn")->AsString(), "");
    }
    EXPECT_FALSE(w->FromScroll);

    // a cumulating subunit locks the generation kind back on its first item
    SeteazaManevra("TipGenSubunit", 1);
    SeteazaManevra("Subunitatea", 3);
    EXPECT_FALSE(w->MTipGenSubunit->Enabled());
    EXPECT_EQ(w->MTipGenSubunit->ItemIndex(), 0);
    SeteazaManevra("Subunitatea", 0);
    EXPECT_TRUE(w->MTipGenSubunit->Enabled());

    // a change without a field changes nothing
    w->PSelCmd->SetVisible(false);
    // The panel belongs to method 0, which is active, so a run of the layout code would show it
    // again. It was hidden by hand and stays hidden, which proves that a change without a field is
    // ignored.
    w->DSManevraDataChange(nullptr);
    EXPECT_FALSE(w->PSelCmd->Visible());
}

// In the per-day method the reference date decides which suppliers come that day. Changing it
// makes everything gathered for the old day invalid, so the need rows and the need lines go and
// both commands are offered again.
TEST_F(GenCmdF, PerDayForecastReloadsTheSuppliersDueOnTheNewDay)
{
    // the demo suppliers come on Tuesdays (86101) and Wednesdays (86100) at the shop; on Tuesdays at the head
    // office another one, which the shop's list leaves out
    Exec("INSERT INTO npartsubunit (codnpartsubunit, codpart, codsubunit, ziaproviz) VALUES (86501, 2, 1, 2)");
    Fereastra();
    SeteazaManevra("Tip", 6);
    SeteazaManevra("DataRef", EncodeDate(2024, 1, 16)); // a Tuesday
    ASSERT_TRUE(w->tPart->Active());
    EXPECT_EQ(w->tPart->RecordCount(), 1);
    EXPECT_EQ(Cod(w->tPart, "CODPART"), 86101);
    w->tNecVanzPrevZ->SetSQLText("SELECT 1 AS codobiect UNION ALL SELECT 2");
    w->tNecVanzPrevZ->Open();
    LinieNecesar(1, 6, 3);
    w->Active1->SetChecked(false);
    w->BCentraliz->SetEnabled(false);
    SeteazaManevra("DataRef", EncodeDate(2024, 1, 17)); // Wednesday
    // The day number sent to the server is 3 for Wednesday; Tuesday is the 2 in the rows above.
    EXPECT_TRUE(w->tPart->SQL().Text().contains("ziaproviz = 3"));
    EXPECT_EQ(w->DSPart->DataSet(), w->tPart);
    ASSERT_EQ(w->tPart->RecordCount(), 1);
    EXPECT_EQ(Cod(w->tPart, "CODPART"), 86100);
    EXPECT_TRUE(!w->tNecVanzPrevZ->Active() || w->tNecVanzPrevZ->IsEmpty());
    EXPECT_TRUE(w->TArt->IsEmpty());
    EXPECT_TRUE(w->Active1->Checked());
    EXPECT_TRUE(w->BCentraliz->Enabled());
    EXPECT_FALSE(w->ksSkipRecordChange);
}

// ---------------------------------------------------------------------------------------------------------------
// centralisation

TEST_F(GenCmdF, RedistributionWhenTheNeedOfASourceChanges)
{
    // When the first row's need changes, the quantities allotted to all rows of the article are
    // pooled and handed out again in row order. In the second case 5, 2 and 0 make 7, which needs
    // of 2, 5 and 5 take as 2, 5 and 0. In the third, 3 and 4 make 7 for needs of 1 and 1: the
    // last row takes the surplus and gets 6.
    struct Linie
    {
        double necesar, disp, stoc;
    };
    struct Caz
    {
        const char *nume;
        std::vector<Linie> linii;
        double necesarNou; // of the first line
        std::vector<double> disp, stoc;
    };
    const Caz cazuri[] = {
        {"A used up on the first line", {{5, 3, 0}, {5, 4, 0}}, 8, {7, 4}, {0, 0}},
        {"A spread over the first two", {{2, 5, 0}, {5, 2, 0}, {5, 0, 0}}, 2, {2, 5, 0}, {0, 0, 0}},
        {"excess of A on the last line", {{1, 3, 0}, {1, 4, 0}}, 1, {1, 6}, {0, 0}},
        {"excess of S on the last line", {{1, 0, 3}, {1, 0, 4}}, 1, {0, 0}, {1, 6}},
    };
    Fereastra();
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Both work tables are emptied between cases, but the window stays. This also tests that
        // no state of one redistribution carries over into the next.
        w->EmptyTables(false, false);
        LinieNecesar(1, 6, 0);
        int32_t cod = 0;
        // With the flag on, the rows are stored as they are given. The redistribution then runs
        // once, on the single edit below, and the numbers it starts from are those of the case.
        w->ksSkipDataChange = true;
        for (const Linie &l : c.linii)
        {
            w->TCom->Append();
            w->TCom->FieldByName("CodTArt")->SetAsInteger(1);
            w->TCom->FieldByName("CodCom")->SetAsInteger(++cod);
            w->TCom->FieldByName("CodComanda1")->SetAsInteger(100 + cod);
            w->TCom->FieldByName("Necesar")->SetAsFloat(l.necesar);
            w->TCom->FieldByName("ComenziDisp")->SetAsFloat(l.disp);
            w->TCom->FieldByName("DinStoc")->SetAsFloat(l.stoc);
            w->TCom->Post();
        }
        w->ksSkipDataChange = false;
        w->TCom->First();
        w->TCom->Edit();
        w->TCom->FieldByName("Necesar")->SetAsFloat(c.necesarNou);
        w->TCom->Post();
        std::vector<double> disp, stoc;
        for (w->TCom->First(); !w->TCom->Eof(); w->TCom->Next())
        {
            disp.push_back(Nr(w->TCom.get(), "ComenziDisp"));
            stoc.push_back(Nr(w->TCom.get(), "DinStoc"));
        }
        EXPECT_EQ(disp, c.disp);
        EXPECT_EQ(stoc, c.stoc);
        // The redistribution edits the rows that trigger it, so it has to block itself meanwhile.
        // The flag must be off again at the end, or the next typed need would change nothing.
        EXPECT_FALSE(w->ksSkipDataChange);
    }
    EXPECT_TRUE(mesaje.empty());
}

TEST_F(GenCmdF, RestOfTheNeedLineAddsTheChosenStockLevel)
{
    Fereastra();
    // The rows need 4 and 6, together 10. Stock effect 1 adds nothing, 3 adds the average 10 and
    // gives 20, and 4 adds the maximum 25 and gives 35.
    for (const auto &[tipNecesar, rest] : {std::pair{3, 20.0}, std::pair{1, 10.0}, std::pair{4, 35.0}})
    {
        SCOPED_TRACE(tipNecesar);
        w->EmptyTables(false, false);
        SeteazaManevra("TipNecesar", tipNecesar);
        LinieNecesar(1, 6, 0);
        w->TArt->Edit();
        w->TArt->FieldByName("StocMin")->SetAsFloat(5);
        w->TArt->FieldByName("StocMed")->SetAsFloat(10);
        w->TArt->FieldByName("StocMax")->SetAsFloat(25);
        w->TArt->Post();
        // Keeps the rows from updating the need line one by one, so the result below is that of
        // one call of UpdateRestArt.
        w->ksSkipDataChange = true;
        for (const auto &[cod, nec] : {std::pair{1, 4.0}, std::pair{2, 6.0}})
        {
            w->TCom->Append();
            w->TCom->FieldByName("CodTArt")->SetAsInteger(1);
            w->TCom->FieldByName("CodCom")->SetAsInteger(cod);
            w->TCom->FieldByName("CodComanda1")->SetAsInteger(cod);
            w->TCom->FieldByName("Necesar")->SetAsFloat(nec);
            w->TCom->Post();
        }
        w->ksSkipDataChange = false;
        w->UpdateRestArt();
        EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "Necesar"), rest);
    }
}

// One window goes through the methods in turn and shows when the command starts, stops or changes
// page. Where lines come out, the command disarms itself so that the same rows are not taken
// twice.
TEST_F(GenCmdF, CentralisationByMethod)
{
    Fereastra();
    // nothing gathered: nothing happens
    SeteazaManevra("Tip", 1);
    w->BCentralizClick();
    EXPECT_TRUE(w->TArt->IsEmpty());

    // method 1 with rows: need lines, the supplier page, the command disarmed; the stock effect's column
    const String stoc = "SELECT 6 AS produs, 6 AS codobiect, %1 AS preluat, 0 AS blocat, 2 AS subunitatea, "
                        "'Magazin' AS den_subunit, 1 AS codum1, 'buc' AS den_um1, 'Cafea' AS denumire, '' AS codextern, "
                        "'' AS codintern, 4 AS stocmed, 0 AS stoc, 0 AS stocf, 0 AS comfurn, 4 AS necesar, 0 AS stocmin, "
                        "1 AS paritate, '' AS producator, 0 AS codproducator";
    w->tStocMed->SetSQLText(stoc.arg(1));
    w->tStocMed->Open();
    // The stock effect is also translated into the name of the column that the need is later
    // raised by; 3 means the average stock.
    SeteazaManevra("TipNecesar", 3);
    w->BCentralizClick();
    EXPECT_EQ(w->TArt->RecordCount(), 1);
    EXPECT_EQ(w->Tab->ActivePage(), w->TSRezolvare);
    // The tick and the button are two views of one state and have to change together. Both are
    // checked, here and in the case where nothing came.
    EXPECT_FALSE(w->Active1->Checked());
    EXPECT_FALSE(w->BCentraliz->Enabled());
    EXPECT_EQ(w->ColAfectareStoc, "StocMed");
    EXPECT_TRUE(w->TFurn->Filtered());
    EXPECT_EQ(w->TFurn->Filter(), "CodTART=1");

    // no line came: the command stays armed
    w->tStocMed->Close();
    // The same row, this time not marked as taken. The centralisation runs, finds nothing to use
    // and leaves the command armed, so that the user can tick rows and try again.
    w->tStocMed->SetSQLText(stoc.arg(0));
    w->tStocMed->Open();
    w->BCentralizClick();
    EXPECT_TRUE(w->TArt->IsEmpty());
    EXPECT_TRUE(w->Active1->Checked());
    EXPECT_TRUE(w->BCentraliz->Enabled());

    // method 3: a taken row without subunit stops it
    SeteazaManevra("Tip", 3);
    w->tStocMedC->SetSQLText("SELECT 6 AS codobiect, 1 AS preluat, 0 AS subunitatea");
    // Method 3 reads two tables, so both hold a taken row with subunit 0. The refusal comes before
    // any need line is made, since a line without a subunit could not be assigned afterwards.
    w->tStocMedC->Open();
    w->tStocMed->Close();
    w->tStocMed->SetSQLText("SELECT 6 AS codobiect, 1 AS preluat, 0 AS subunitatea");
    w->tStocMed->Open();
    w->BCentralizClick();
    EXPECT_TRUE(w->TArt->IsEmpty());
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Subunitati necompletate pe linii de preluare !");

    // method 5 keeps the work tables it had
    SeteazaManevra("Tip", 5);
    // The line for article 6 stands for work done earlier. The gathered row is another article, so
    // the result has two lines; a method that emptied its tables first would leave one.
    LinieNecesar(1, 6, 1);
    w->tNecVanzPrev->SetSQLText("SELECT 7 AS codobiect, 4 AS necesar, 0 AS blocat, 1 AS codum1, 0 AS ultprachiz, "
                                "'buc' AS um, 'Ceai' AS denumire, '' AS codextern, '' AS codintern, 0 AS codultfurn, "
                                "'' AS ultfurn, '' AS producator, 0 AS codproducator");
    w->tNecVanzPrev->Open();
    w->BCentralizClick();
    EXPECT_EQ(w->TArt->RecordCount(), 2);

    // method 0 opens the resolution page
    SeteazaManevra("Tip", 0);
    w->ViewNesosite->SetSQLText("SELECT 6 AS codobiect, 1 AS preluat");
    w->ViewNesosite->Open();
    w->BCentralizClick();
    EXPECT_EQ(w->Tab->ActivePage(), w->TSNecesar);
}

TEST_F(GenCmdF, OrderLinesGridTogglesTheTakenMark)
{
    Fereastra();
    // nothing gathered: the button does nothing
    w->GCmdEditButtonClick();
    w->ViewNesosite->SetSQLText("SELECT 6 AS codobiect, 1 AS preluat, 0 AS codprodcomp, '' AS reteta");
    w->ViewNesosite->Open();
    // The column may be hidden in the method's layout, and the handler asks which field is
    // selected. Showing it first makes sure that the selection can be placed on it.
    w->GCmd->ArataColoana("Preluat");
    w->GCmd->SetSelectedField(w->ViewNesosite->FieldByName("Preluat"));
    w->GCmdEditButtonClick();
    EXPECT_EQ(Cod(w->ViewNesosite, "Preluat"), 0);
    w->GCmdEditButtonClick();
    EXPECT_EQ(Cod(w->ViewNesosite, "Preluat"), 1);
}

// The recipe cell of an order line chooses among its article's recipes; a cancelled search changes nothing.
TEST_F(GenCmdF, TheRecipeOfAnOrderLineIsChosenAmongItsArticlesRecipes)
{
    // The real search form is used here instead of the recorded callback, because the test is
    // about which recipes the list offers and where it opens.
    QlvSearchFormsInstall();
    Drepturi({"ARTCOMPUSE"});
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, obs, data, cant, tipreteta, operat, anulat) VALUES "
         "(86501, 6, 'R-cafea', DATE '2024-01-10', 1, 1, 1, 0), (86502, 6, 'R-cafea 2', DATE '2024-01-11', 1, 1, 1, "
         "0), (86503, 7, 'R-alta', DATE '2024-01-11', 1, 1, 1, 0)");
    Fereastra();
    // The row is typed by hand, so the text column is cast to a wider type. It has to hold the
    // second recipe's longer name, which is written into it after the choice.
    w->ViewNesosite->SetSQLText("SELECT 6 AS codobiect, 1 AS preluat, 86501 AS codprodcomp, "
                                "CAST('R-cafea' AS varchar(200)) AS reteta");
    w->ViewNesosite->Open();
    w->GCmd->ArataColoana("Reteta");
    w->GCmd->SetSelectedField(w->ViewNesosite->FieldByName("Reteta"));
    struct Caz
    {
        const char *nume;
        int64_t alege; // 0: cancelled
        int64_t cod;
        const char *reteta;
    };
    for (const Caz &c : {Caz{"cancelled", 0, 86501, "R-cafea"}, Caz{"the second chosen", 86502, 86502, "R-cafea 2"}})
    {
        std::set<int64_t> oferite;
        int64_t start = 0;
        // If the form is not a search or has no data, it is cancelled at once, and the checks
        // below fail instead of the test hanging in a modal loop. The codes offered are collected
        // before the choice, since choosing moves the cursor.
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                h.ProcessMessages();
                auto *sf = dynamic_cast<IQlvDBSearchForm *>(&form);
                auto *g = sf ? dynamic_cast<TQlvDBCustomGrid *>(sf->SearchGrid()) : nullptr;
                TDataSet *v = g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
                if (!v)
                    return form.SetModalResult(mrCancel);
                // The first record shown is the recipe the line has now. In the second case it is
                // still 86501, because the cancelled search before it changed nothing.
                start = v->Fields(0)->AsLargeInt();
                // Rows with a code of 1 or less are left out of the comparison, which is about the
                // article's own recipes.
                for (v->First(); !v->Eof(); v->Next())
                    if (v->Fields(0)->AsLargeInt() > 1)
                        oferite.insert(v->Fields(0)->AsLargeInt());
                if (c.alege && v->Locate(v->Fields(0)->FieldName(), Variant(static_cast<long long>(c.alege)), {}))
                    form.SetModalResult(mrOk);
                else
                    form.SetModalResult(mrCancel);
            });
        w->GCmdEditButtonClick();
        // Recipe 86503 belongs to another article and must be missing, although it was created in
        // the same statement.
        EXPECT_EQ(oferite, (std::set<int64_t>{86501, 86502})) << c.nume;
        EXPECT_EQ(start, 86501) << c.nume;
        EXPECT_EQ(Cod(w->ViewNesosite, "CodProdComp"), c.cod) << c.nume;
        EXPECT_EQ(w->ViewNesosite->FieldByName("Reteta")->AsString(), String(c.reteta)) << c.nume;
    }
}

TEST_F(GenCmdF, ProductionWindowNeverRestrictsToOneSupplier)
{
    Fereastra(true);
    for (int tip : {0, 1})
    {
        SCOPED_TRACE(tip);
        // The supplier is set while method 3 is active, and the method is changed afterwards. The
        // test is about the change clearing a value that is there, so setting it in the target
        // method would prove less.
        SeteazaManevra("Tip", 3);
        SeteazaManevra("Furnizor", 86100);
        SeteazaManevra("Tip", tip);
        EXPECT_FALSE(w->bPart->Visible());
        EXPECT_EQ(w->HM("Furnizor"), 0);
    }
    // the supplier window keeps it in these methods
    w.reset();
    Fereastra();
    SeteazaManevra("Furnizor", 86100);
    SeteazaManevra("Tip", 1);
    EXPECT_TRUE(w->bPart->Visible());
    EXPECT_EQ(w->HM("Furnizor"), 86100);
}

TEST_F(GenCmdF, SupplierPickedForANeedLineReplacesItsSupplierLines)
{
    Exec("INSERT INTO npart (codpart, den_part, codmoneda) VALUES (86400, 'Furnizor ales', 0)");
    Locatie(86401, 86400, "Depozit nord");
    Fereastra();
    LinieNecesar(1, 6, 10);
    w->TFurn->SetFiltered(false);
    LinieFurn(1, 1, 1, 4, 86100);
    // Doubles as a marker: as long as it is negative, no search has been opened yet, so the first
    // call is recognised as the partner search.
    int64_t initial = -1;
    // Replaces the recorded search. The first call opens the list and moves to the wanted partner,
    // which is how a real choice leaves it; a later call is answered as cancelled. The partner has
    // one location, so no second choice is needed for the line to be complete.
    w->Cauta = [&](TDataSet *v, TControl *, int64_t Initial)
    {
        if (initial < 0)
        {
            // the partner search, opened on the line's supplier
            initial = Initial;
            v->Open();
            return v->Locate(v->Fields(0)->FieldName(), Variant(qlonglong(86400)));
        }
        return false;
    };
    w->TArt->Edit();
    w->TArt->FieldByName("Furn")->SetAsInteger(86100);
    // The price belongs to the need line and is typed before the supplier is picked. It has to
    // survive the change and reach the new supplier line.
    w->TArt->FieldByName("Pret")->SetAsFloat(12.5);
    w->TArt->Post();
    w->ArtGridSec->SetSelectedField(w->TArt->FieldByName("DFurn"));
    w->ArtGridSecEditButtonClick();
    EXPECT_EQ(initial, 86100);
    EXPECT_EQ(Cod(w->TArt.get(), "Furn"), 86400);
    EXPECT_EQ(w->TArt->FieldByName("DFurn")->AsString(), "Furnizor ales");
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "Pret"), 12.5);
    w->TFurn->SetFiltered(false);
    ASSERT_EQ(w->TFurn->RecordCount(), 1) << "the old supplier line goes";
    EXPECT_EQ(Cod(w->TFurn.get(), "Furn"), 86400);
    EXPECT_EQ(Cod(w->TFurn.get(), "CodLocatie"), 86401);
    // The whole need of 10, not the 6 left beside the old line of 4: that line is removed before
    // the rest is worked out.
    EXPECT_DOUBLE_EQ(Nr(w->TFurn.get(), "Cant"), 10);
    EXPECT_DOUBLE_EQ(Nr(w->TFurn.get(), "Pret"), 12.5);
}

TEST_F(GenCmdF, FilterRowsNarrowTheGatheredRows)
{
    Fereastra();
    w->ViewNesosite->SetSQLText("SELECT * FROM (VALUES (6, 1, 'Client A'), (7, 1, 'Client B')) x (codobiect, preluat, "
                                "den_part)");
    w->ViewNesosite->Open();
    w->GCmd->SetColFilterValue("Den_Part", "Client A");
    // The filter row is sent to the server with the view's own query, so the set is opened again
    // and has to be active afterwards. Counting the rows shows that the condition narrowed the set
    // and did not just move the cursor.
    w->GFilterDblClick();
    ASSERT_TRUE(w->ViewNesosite->Active());
    EXPECT_EQ(w->ViewNesosite->RecordCount(), 1);
    EXPECT_EQ(w->ViewNesosite->FieldByName("den_part")->AsString(), "Client A");

    SeteazaManevra("Tip", 1);
    w->tStocMed->SetSQLText("SELECT * FROM (VALUES (6, 'Cafea'), (7, 'Ceai')) x (codobiect, denumire)");
    w->tStocMed->Open();
    w->GStocMed->SetColFilterValue("Denumire", "Ceai");
    w->GFilter1DblClick();
    EXPECT_EQ(w->tStocMed->RecordCount(), 1);
    EXPECT_EQ(w->tStocMed->FieldByName("denumire")->AsString(), "Ceai");
}

TEST_F(GenCmdF, SupplierOfANeedLineWithoutRestIsRefused)
{
    Fereastra();
    // A need of 0 leaves nothing a supplier could be asked for. The refusal comes before the
    // search opens, as the empty list of searches shows.
    LinieNecesar(1, 6, 0);
    w->ArtGridSec->SetSelectedField(w->TArt->FieldByName("DFurn"));
    w->ArtGridSecEditButtonClick();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Nu mai exista rest de acoperit !");
    EXPECT_TRUE(cautari.empty());
    // "Selectat" toggles
    w->ArtGridSec->SetSelectedField(w->TArt->FieldByName("Preluat"));
    w->ArtGridSecEditButtonClick();
    EXPECT_EQ(Cod(w->TArt.get(), "Preluat"), 1);
    w->ArtGridSecEditButtonClick();
    EXPECT_EQ(Cod(w->TArt.get(), "Preluat"), 0);
}

// ---------------------------------------------------------------------------------------------------------------
// need-document lines on the server

TEST_F(GenCmdF, NeedDocumentLinesReadBackOnANewConnection)
{
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (86601, 4, 'Cafea necesar A'), "
         "(86602, 4, 'Cafea necesar B')");
    Fereastra();
    SeteazaManevra("CodNecesar", 86700);
    // A column list with five open places: article, accepted quantity in both units, price and
    // value. The fixed values differ from one another for the most part, so that two swapped
    // columns would show in the comparison with the saved row.
    const String coloane = "CAST(%1 AS numeric) AS codobiect, CAST(%2 AS numeric) AS acceptat, CAST(%3 AS numeric) AS "
                           "acceptatum1, 1.5 AS detper, 0 AS detperprec, 12.125 AS stoc, 2 AS stocmin, 5 AS stocoptim, "
                           "9 AS stocmax, 1 AS rezervat, 3 AS cmdcli, 4 AS cmdfurn, 0 AS dispprod, 1 AS cmdclipanala, "
                           "0 AS dispprodpanala, CAST(%4 AS numeric) AS pmp, CAST(%5 AS numeric) AS valpmp, 0 AS "
                           "cmdfurnper, 7 AS teoretic, 0 AS cmdfurnnext, 2 AS planif, 3.25 AS consum, 1.75 AS consumprec";
    w->tNecesar1->SetSQLText("SELECT " + coloane.arg("86601", "10.333", "2", "3.3333333", "34.44") + " UNION ALL SELECT " +
                             coloane.arg("86602", "0.1", "0", "1.01", "0.11"));
    w->tNecesar1->Open();
    w->SalveazaLiniiNecesar();

    // Only committed rows are seen from here, so this also proves that the save ends its
    // transaction.
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM necesarobj WHERE codnecesar = 86700"), "2");
    EXPECT_EQ(Scalar(b, "SELECT acceptat || '/' || acceptatum1 || '/' || stoc || '/' || pmp || '/' || consumprec FROM "
                        "necesarobj WHERE codnecesar = 86700 AND codobiect = 86601"),
              "10.333/2/12.125/3.3333333/1.75");
    // The two values 34.44 and 0.11 add up to 34.55 exactly. Compared as text, a value that had
    // passed through binary fractions on its way could show further digits.
    EXPECT_EQ(Scalar(b, "SELECT SUM(valpmp)::text FROM necesarobj WHERE codnecesar = 86700"), "34.55");
    // every column of a row equals the gathered row
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM necesarobj o JOIN (SELECT " + coloane.arg("86601", "10.333", "2", "3.3333333", "34.44") +
                        ") r USING (codobiect, acceptat, acceptatum1, detper, detperprec, stoc, stocmin, stocoptim, stocmax, "
                        "rezervat, cmdcli, cmdfurn, dispprod, cmdclipanala, dispprodpanala, pmp, valpmp, cmdfurnper, "
                        "teoretic, cmdfurnnext, planif, consum, consumprec) WHERE o.codnecesar = 86700"),
              "1");

    // saved again: the lines are rewritten, not doubled
    w->SalveazaLiniiNecesar();
    // The document's lines are replaced as a whole. The count from the other connection would be 4
    // if the second save had only added rows.
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM necesarobj WHERE codnecesar = 86700"), "2");
}

TEST_F(GenCmdF, AServerErrorStopsTheSaveAtTheFailingLine)
{
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (86611, 4, 'Cafea A'), (86613, 4, 'Cafea C')");
    Fereastra();
    SeteazaManevra("CodNecesar", 86710);
    // the second article does not exist
    w->tNecesar1->SetSQLText("SELECT 86611 AS codobiect, 1 AS acceptat UNION ALL SELECT 86612, 2 UNION ALL SELECT "
                             "86613, 3 ORDER BY 1");
    w->tNecesar1->Open();
    // The rows come ordered, so the missing article is the second. The error has to leave the
    // method instead of being swallowed line by line.
    EXPECT_ANY_THROW(w->SalveazaLiniiNecesar());
    // After an error PostgreSQL refuses further statements until the transaction is rolled back.
    // Without this the query below would fail for the wrong reason.
    if (a->InTransaction())
        a->Rollback();
    EXPECT_EQ(Val("SELECT count(*) FROM necesarobj WHERE codnecesar = 86710 AND codobiect = 86613"), "0");
}

// Two coffees of one producer with norms at firm level and for the shop (subunit 2), stock at the shop (4) and at the
// depot (6), a supplier order of the working month owing 3 of which 1 is reserved for a customer, and one of the next
// month owing 100.
void NormeStoc(const std::function<void(const String &)> &Exec)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (86150, 'PRODUCATOR DELTA')");
    // The two coffees share their norms but only the first uses the average stock. This makes the
    // average norm leave the ground coffee out, while minimum and maximum take both.
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern, codproducator, stocmin, stocmed, stocmax, "
         "usestocmed) VALUES (86201, 4, 'Cafea boabe', 'CB1', 86150, 5, 20, 40, 1), (86202, 4, 'Cafea macinata', "
         "'CM1', 86150, 5, 20, 40, 0)");
    // Only the beans have norms of the shop's own, 3, 10 and 30, which replace the firm's 5, 20
    // and 40 when the need is worked out for the shop.
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, stocmin, stocmed, stocmax) VALUES "
         "(86201, 86201, 2, 3, 10, 30)");
    Exec("INSERT INTO nir (codnir, gest, datadoc) VALUES (86201, 1, '2024-01-05'), (86202, 2, '2024-01-05')");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, rest, cantitate) VALUES (86201, 86201, 1, "
         "86201, 4, 4), (86202, 86202, 2, 86201, 6, 6)");
    // The working month is January 2024, so the order of February must not count as owed. Its 100
    // would push any need far below 0 and be noticed at once.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, datadoc) VALUES (86201, 8, 2024, "
         "1, 2, 1, '2024-01-10'), (86202, 8, 2024, 2, 2, 1, '2024-02-10')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, restacceptat, cantacceptat) VALUES "
         "(86201, 86201, 1, 86201, 3, 3), (86202, 86202, 1, 86201, 100, 100)");
    // The reserved piece lies on the supplier order and is promised to a customer, so the shop can
    // count on 2 of the 3 owed.
    Exec("INSERT INTO rezervats (codrezervats, codcomanda1f, codobiect, rest) VALUES (86201, 86201, 86201, 1)");
}

TEST_F(GenCmdF, StockNormNeedAtFirmAndSubunitLevel)
{
    NormeStoc([this](const String &q) { Exec(q); });
    const int64_t vecheImplicita = g_SubunitateDefault;
    // The head office does not keep stock norms of its own and works on a default subunit. The
    // global is set for the case that tests it and restored at the end.
    g_SubunitateDefault = 2;
    struct Caz
    {
        const char *nume;
        bool firma;
        int64_t sesiune;
        int32_t norma;
        const char *necesar, *comFurn, *stoc, *subunit;
        int64_t preluat;
        bool cuMacinata;
    };
    // firm: S 10, F 3, norms 5/20/40; shop: S 4, F 3 less the reserved 1, norms 3/10/30
    const Caz cazuri[] = {
        {"firm, no norm", true, 2, 1, "0", "3", "10", "Cumulat firma", 0, true},
        {"firm, minimum under the stock", true, 2, 2, "0", "3", "10", "Cumulat firma", 0, true},
        {"firm, average, only articles using it", true, 2, 3, "7", "3", "10", "Cumulat firma", 1, false},
        {"firm, maximum", true, 2, 4, "27", "3", "10", "Cumulat firma", 1, true},
        {"shop, maximum", false, 2, 4, "24", "2", "4", "Magazin", 1, true},
        {"shop, average", false, 2, 3, "4", "2", "4", "Magazin", 1, false},
        {"head office works on the default subunit", false, 1, 4, "24", "2", "4", "Magazin", 1, true},
    };
    // The need is the norm less stock and orders, not below 0. For the firm that gives 40 - 10 - 3
    // = 27 at the maximum and 20 - 13 = 7 at the average, while the minimum 5 is already covered.
    // For the shop it is 30 - 4 - 2 = 24 and 10 - 4 - 2 = 4.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The window is made under the shop and the session subunit is changed afterwards, so the
        // cases differ in what the take-over reads and not in how the window was opened.
        a->VS.g_Subunitate = 2;
        Fereastra();
        a->VS.g_Subunitate = c.sesiune;
        SeteazaManevra("Tip", 1);
        SeteazaManevra("TipNecesar", c.norma);
        SeteazaManevra("CodPart", 86150);
        w->chkCumulat->SetChecked(c.firma);
        w->bPreluareClick();
        TDataSet *s = w->tStocMed;
        ASSERT_TRUE(s->Active());
        // The found flag itself is compared, because whether the ground coffee appears is part of
        // the result, not a condition for the rest.
        EXPECT_EQ(s->Locate("CodObiect", Variant(qlonglong(86202))), c.cuMacinata);
        ASSERT_TRUE(s->Locate("CodObiect", Variant(qlonglong(86201))));
        EXPECT_EQ(s->FieldByName("Necesar")->AsString(), c.necesar);
        EXPECT_EQ(s->FieldByName("ComFurn")->AsString(), c.comFurn);
        EXPECT_EQ(s->FieldByName("Stoc")->AsString(), c.stoc);
        EXPECT_EQ(s->FieldByName("Den_Subunit")->AsString(), c.subunit);
        // Rows with a need come ticked and rows without one do not, so a centralisation right
        // after the take-over uses the right ones.
        EXPECT_EQ(Cod(s, "Preluat"), c.preluat);
        EXPECT_EQ(Cod(s, "Subunitatea"), c.firma ? 1 : 2);
    }
    a->VS.g_Subunitate = 2;
    g_SubunitateDefault = vecheImplicita;
    // the need equals the norm less what the firm holds and is owed, summed apart from the window's query
    EXPECT_EQ(Val("SELECT (40 - (SELECT SUM(rest) FROM nirstoc WHERE codobiect = 86201) - (SELECT SUM(c1.restacceptat) "
                  "FROM comanda1 c1 JOIN comanda c USING (codcomanda) WHERE c.tipdoc = 8 AND c.an * 12 + c.luna <= "
                  "2024 * 12 + 1 AND c1.codobiect = 86201))::float8::text"),
              "27");
}

TEST_F(GenCmdF, StockNormFiltersKeepTheirQuotes)
{
    NormeStoc([this](const String &q) { Exec(q); });
    Fereastra();
    SeteazaManevra("Tip", 1);
    SeteazaManevra("TipNecesar", 4);
    SeteazaManevra("CodPart", 86150);
    w->chkCumulat->SetChecked(true);
    // The class filter joins the query only when a class code is set, so the identifier below
    // would be ignored without this line.
    SeteazaManevra("CodClasa", 5);
    // An identifier with quotes in it has to reach the server as one literal. If the quotes ended
    // the text early, the condition would be true for all articles and both coffees would come;
    // the query must instead run and find none.
    SeteazaManevra("CodIdentClsA", "01' OR '1'='1");
    w->bPreluareClick();
    ASSERT_TRUE(w->tStocMed->Active());
    EXPECT_TRUE(w->tStocMed->IsEmpty());
    // nothing came: the take-over stays armed and the centralisation opens
    EXPECT_TRUE(w->Activ->Checked());
    EXPECT_TRUE(w->BPreluare->Enabled());
    EXPECT_TRUE(w->Active1->Checked());
    EXPECT_TRUE(w->BCentraliz->Enabled());
}

TEST_F(GenCmdF, StockNormTakeOverCentralisedIntoNeedLines)
{
    NormeStoc([this](const String &q) { Exec(q); });
    Fereastra();
    SeteazaManevra("Tip", 1);
    SeteazaManevra("TipNecesar", 4);
    SeteazaManevra("CodPart", 86150);
    w->chkCumulat->SetChecked(true);
    w->bPreluareClick();
    // After a take-over that brought rows its command is disarmed and the centralisation armed.
    // This is the state the next step starts from.
    EXPECT_FALSE(w->Activ->Checked());
    EXPECT_FALSE(w->BPreluare->Enabled());
    EXPECT_TRUE(w->Active1->Checked());
    EXPECT_TRUE(w->BCentraliz->Enabled());

    // the ground coffee: no stock, nothing owed, the whole maximum; the beans: 40 - 10 - 3
    w->BCentralizClick();
    TDataSet *t = w->TArt.get();
    ASSERT_EQ(t->RecordCount(), 2);
    ASSERT_TRUE(t->Locate("CodObiect", Variant(qlonglong(86201))));
    EXPECT_EQ(t->FieldByName("Necesar")->AsString(), "27");
    // The accepted quantity is the norm less the stock, 40 - 10 = 30, and the 3 owed by suppliers
    // are taken off afterwards to give the need of 27. Stock and orders are kept apart on the line
    // so that both steps can be seen.
    EXPECT_EQ(t->FieldByName("Acceptat")->AsString(), "30");
    EXPECT_EQ(t->FieldByName("DinStoc")->AsString(), "10");
    EXPECT_EQ(t->FieldByName("DinComenzi")->AsString(), "3");
    EXPECT_EQ(t->FieldByName("NecesarUMP")->AsString(), "27");
    EXPECT_EQ(t->FieldByName("DENOBIECT")->AsString(), "Cafea boabe");
    EXPECT_EQ(t->FieldByName("DenProducator")->AsString(), "PRODUCATOR DELTA");
    // A need from stock norms does not propose a supplier.
    EXPECT_EQ(Cod(t, "Furn"), 0);
    ASSERT_TRUE(t->Locate("CodObiect", Variant(qlonglong(86202))));
    EXPECT_EQ(t->FieldByName("Necesar")->AsString(), "40");
}

TEST_F(GenCmdF, TakeOverChecksBeforeItGathers)
{
    Fereastra();
    // method 2: the detail documents first, then the saved need document, both before the period
    SeteazaManevra("Tip", 2);
    // The period is reversed from the start. It must not be what the first two refusals name, so
    // the order of the checks is fixed by this one wrong value.
    SeteazaManevra("DataStart", EncodeDate(2024, 1, 10));
    SeteazaManevra("DataStop", EncodeDate(2024, 1, 9));
    w->bPreluareClick();
    // The name alone satisfies the check for a detailing document, and the next refusal moves on
    // to the need document.
    w->lstDetalieri->Items()->Add("Detaliere");
    w->bPreluareClick();
    ASSERT_EQ(mesaje.size(), 2u);
    EXPECT_EQ(mesaje[0], "Selecteaza cel putin un doc. de detaliere !");
    EXPECT_EQ(mesaje[1], "Selecteaza/salveaza documentul de necesar !");
    mesaje.clear();
    // method 3: a day early refused, equal dates pass; method 1 never checks
    SeteazaManevra("Tip", 3);
    // Method 3 wants a warehouse and an accounting type as well. They are ticked here so that the
    // period is the sole thing left to refuse.
    w->chkGest->SetChecked(true);
    w->chkIOArt->SetChecked(true);
    w->bPreluareClick();
    SeteazaManevra("DataStop", EncodeDate(2024, 1, 10));
    w->bPreluareClick();
    SeteazaManevra("Tip", 1);
    SeteazaManevra("DataStop", EncodeDate(2024, 1, 9));
    // Method 1 does not use the period at all, so the reversed dates pass and rows are gathered.
    // The single message left is the one from method 3.
    SeteazaManevra("CodPart", 86100);
    w->bPreluareClick();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Perioada invalida !");
    EXPECT_TRUE(w->tStocMed->Active());
}

TEST_F(GenCmdF, OrderTakeOverWithoutAnOrderKind)
{
    Fereastra(true);
    SeteazaManevra("Tip", 0);
    // The second order kind is ticked, but in the production window it does not count as a choice,
    // so the message still comes. The take-over stays armed, and the centralisation is opened even
    // though nothing was gathered.
    w->ac2->SetChecked(true);
    w->Activ->SetChecked(true);
    w->Active1->SetChecked(false);
    w->BCentraliz->SetEnabled(false);
    w->bPreluareClick();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Nu ai selectat nici un tip de comanda pe care doresti sa il prelucrezi !!");
    EXPECT_TRUE(w->Activ->Checked());
    EXPECT_TRUE(w->BPreluare->Enabled());
    EXPECT_TRUE(w->Active1->Checked());
    EXPECT_TRUE(w->BCentraliz->Enabled());
}

TEST_F(GenCmdF, AFailingGatheringStillClosesTheTakeOver)
{
    Fereastra();
    SeteazaManevra("Tip", 1);
    // A class filter makes the query use the class table, which is the one taken away below.
    // Without it the query could succeed.
    SeteazaManevra("CodClasa", 5);
    w->Active1->SetChecked(false);
    w->BCentraliz->SetEnabled(false);
    // the class tables gone: the server refuses the query
    Superuser("ALTER TABLE demo.nclasea RENAME TO nclasea_x");
    // The error reaches the caller, and still the commands have to be put in order. The checks
    // further down find the centralisation armed, which it was not before the call.
    EXPECT_ANY_THROW(w->bPreluareClick());
    if (a->InTransaction())
        a->Rollback();
    // Renamed back before the checks. The table belongs to the whole sandbox, and the tests that
    // follow would fail without it.
    Superuser("ALTER TABLE demo.nclasea_x RENAME TO nclasea");
    EXPECT_TRUE(w->Active1->Checked());
    EXPECT_TRUE(w->BCentraliz->Enabled());
}

TEST_F(GenCmdF, AKindWithoutItsRightIsNotChosen)
{
    std::set<String> fara5 = kToate;
    fara5.erase("GENCMDFURNOPT5");
    Drepturi(fara5);
    Fereastra();
    SeteazaManevra("Tip", 1);
    w->TipNecesar->SetItemIndex(1);
    // the refusal is the rights' own message
    h.ExpectModalResult("TMessageForm", mrOk);
    // The button at place 4 stands for method 4, whose right was taken away. The radio group has
    // to jump back to 1, and the settings record must not have followed it in between.
    w->TipNecesar->Buttons()[4]->PerformClick();
    EXPECT_EQ(w->TipNecesar->ItemIndex(), 1);
    EXPECT_EQ(Cod(w->TManevra.get(), "Tip"), 1);
    // A method whose right is held is accepted the same way, so the refusal above is not a group
    // that no longer reacts.
    w->TipNecesar->Buttons()[5]->PerformClick();
    EXPECT_EQ(w->TipNecesar->ItemIndex(), 5);
}

// A customer's two orders at the shop for one coffee: the first's line asks 8 (3 reserved on stock, 2 dedicated from a
// supplier order) due on the 10th, with a second line entirely reserved; the second's line asks 4 due on the 1st. A
// supplier line due on the 5th still owes 6, 2 of them dedicated. The shop holds 10 of the coffee, 3 reserved.
void ComenziRamase(const std::function<void(const String &)> &Exec)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (86160, 'CLIENT ALFA')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern) VALUES (86301, 4, 'Cafea boabe', 'CB1'), "
         "(86302, 4, 'Cafea macinata', 'CM1')");
    // The norms are used by one of the tests on these orders: the average 10 is added to the need
    // when the stock effect asks for it.
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, stocmin, stocmed, stocmax) VALUES "
         "(86301, 86301, 2, 1, 10, 20)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, prefixdoc, nrdoc, an, luna, subunitatea, operat, partener, datadoc) "
         "VALUES (86301, 18, 'CC', 11, 2024, 1, 2, 1, 86160, '2024-01-03'), (86302, 18, 'CC', 12, 2024, 1, 2, 1, 86160, "
         "'2024-01-04'), (86303, 8, 'CF', 13, 2024, 1, 2, 1, 86160, '2024-01-02')");
    // The second line of the first order is needed as the counter-example: its 5 are all reserved,
    // so nothing of it may appear in the take-over. The last line is the supplier's, due between
    // the two customer dates.
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, restacceptat, cantacceptat, termen) "
         "VALUES (86301, 86301, 1, 86301, 8, 8, '2024-01-10'), (86302, 86301, 2, 86302, 5, 5, '2024-01-10'), "
         "(86303, 86302, 1, 86301, 4, 4, '2024-01-01'), (86304, 86303, 1, 86301, 6, 6, '2024-01-05')");
    Exec("INSERT INTO nir (codnir, gest, datadoc) VALUES (86301, 1, '2024-01-02')");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, rest, cantitate) VALUES (86301, 86301, 1, 86301, "
         "10, 10), (86302, 86301, 1, 86302, 5, 5)");
    // A reservation points either to stock or to a supplier-order line. The first and third take
    // customer quantities from stock, the second ties 2 pieces of the supplier's 6 to the first
    // customer line and leaves 4 free.
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codcomanda1, codcomanda1f, codobiect, rest) VALUES "
         "(86301, 86301, 86301, NULL, 86301, 3), (86302, NULL, 86301, 86304, 86301, 2), (86303, 86302, 86302, NULL, "
         "86302, 5)");
}

TEST_F(GenCmdF, RemainingOrdersTakenOverAndCentralised)
{
    ComenziRamase([this](const String &q) { Exec(q); });
    Fereastra();
    SeteazaManevra("Tip", 0);
    SeteazaManevra("TipNecesar", 1);
    w->ac1->SetChecked(true);
    w->bPreluareClick();
    EXPECT_FALSE(w->Activ->Checked());

    // the fully reserved line is out; of the supplier's free 4, the line due on the 10th lacks 8 - 2 - 3 = 3, the
    // line due on the 1st comes before the supplier's date
    ASSERT_TRUE(w->ViewNesosite->Active());
    // Two orders remain although three customer lines exist, since the second line of the first
    // order has no open rest.
    EXPECT_EQ(w->ViewNesosite->RecordCount(), 2);
    EXPECT_EQ(w->ViewNesosite->FieldByName("Den_Part")->AsString(), "CLIENT ALFA");

    w->BCentralizClick();
    TDataSet *t = w->TArt.get();
    ASSERT_EQ(t->RecordCount(), 1);
    t->First();
    EXPECT_EQ(Cod(t, "CodObiect"), 86301);
    // Accepted is what is not yet reserved, 8 - 3 = 5 from the first order and 4 from the second.
    // Two are already dedicated from the supplier order, which leaves the need of 7. The free
    // stock is 10 - 3 = 7 and is shown, not deducted, under this stock effect.
    EXPECT_DOUBLE_EQ(Nr(t, "Acceptat"), 9);
    EXPECT_DOUBLE_EQ(Nr(t, "DinComenzi"), 2);
    EXPECT_DOUBLE_EQ(Nr(t, "Necesar"), 7);
    EXPECT_DOUBLE_EQ(Nr(t, "Stoc"), 7);
    EXPECT_DOUBLE_EQ(Nr(t, "StocMed"), 10);
    TDataSet *c = w->TCom.get();
    // The order rows are normally limited to the current need line. Lifting the range and choosing
    // the primary index makes the count and the searches below see all of them.
    c->CancelRange();
    c->SetIndexName("Primar");
    ASSERT_EQ(c->RecordCount(), 2);
    ASSERT_TRUE(c->Locate("CodCom", Variant(qlonglong(86301))));
    // Read as accepted, reserved, dedicated, need and available: 8 - 3 - 2 = 3, and the 3 can be
    // met by the supplier's free quantity, which is due on the 5th and thus before the 10th.
    EXPECT_EQ(String("%1/%2/%3/%4/%5")
                  .arg(Nr(c, "Acceptat"))
                  .arg(Nr(c, "Rezervat"))
                  .arg(Nr(c, "DinComenzi"))
                  .arg(Nr(c, "Necesar"))
                  .arg(Nr(c, "ComenziDisp")),
              "8/3/2/3/3");
    EXPECT_EQ(c->FieldByName("Document")->AsString(), "11");
    ASSERT_TRUE(c->Locate("CodCom", Variant(qlonglong(86302))));
    // Due on the 1st, this line cannot wait for a delivery on the 5th. Its whole 4 stay needed,
    // and nothing is shown as available although one piece of the supplier order is still free.
    EXPECT_EQ(String("%1/%2/%3/%4/%5")
                  .arg(Nr(c, "Acceptat"))
                  .arg(Nr(c, "Rezervat"))
                  .arg(Nr(c, "DinComenzi"))
                  .arg(Nr(c, "Necesar"))
                  .arg(Nr(c, "ComenziDisp")),
              "4/0/0/4/0");
}

TEST_F(GenCmdF, RemainingOrdersUntickedOrderAndStockNorm)
{
    ComenziRamase([this](const String &q) { Exec(q); });
    Fereastra();
    SeteazaManevra("Tip", 0);
    SeteazaManevra("TipNecesar", 3);
    w->ac1->SetChecked(true);
    w->bPreluareClick();
    // The untick is posted like a click in the grid, and the order's lines must then be left out
    // of both the need line and the order rows.
    ASSERT_TRUE(w->ViewNesosite->Locate("CodComanda", Variant(qlonglong(86302))));
    w->ViewNesosite->Edit();
    w->ViewNesosite->FieldByName("Preluat")->SetAsInteger(0);
    w->ViewNesosite->Post();
    w->BCentralizClick();
    // only the first order: 8 - 3 = 5 accepted, 2 dedicated, 3 needed, then the shop's average stock 10 on top
    TDataSet *t = w->TArt.get();
    ASSERT_EQ(t->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(Nr(t, "Acceptat"), 5);
    // The need holds the average stock on top of the 3 from the order, while NecesarUMP keeps the
    // order's part alone. A change to one of the two must not be copied to the other.
    EXPECT_DOUBLE_EQ(Nr(t, "Necesar"), 13);
    EXPECT_DOUBLE_EQ(Nr(t, "NecesarUMP"), 3);
    w->TCom->CancelRange();
    EXPECT_EQ(w->TCom->RecordCount(), 1);
}

TEST_F(GenCmdF, SupplierRestsSpreadByDueDateWithoutOverfilling)
{
    // one line asking 10 on the 10th, then one asking 5 on the 12th; supplier rests 4 (on the 2nd) and 8 (on the 3rd)
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (86401, 4, 'Ceai')");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, datadoc) VALUES (86401, 18, 2024, 1, "
         "2, 1, '2024-01-03'), (86402, 8, 2024, 1, 2, 1, '2024-01-02')");
    // The first customer line takes 4 from the first supplier line and 6 from the second and is
    // then full. Only the 2 left of the second may go to the later line, although it would take 5.
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, restacceptat, termen) VALUES (86401, "
         "86401, 1, 86401, 10, '2024-01-10'), (86402, 86401, 2, 86401, 5, '2024-01-12'), (86403, 86402, 1, 86401, 4, "
         "'2024-01-02'), (86404, 86402, 2, 86401, 8, '2024-01-03')");
    Fereastra();
    SeteazaManevra("Tip", 0);
    w->ac1->SetChecked(true);
    w->bPreluareClick();
    // The figures are read from the take-over's own table of customer rows, before any
    // centralisation sums them up.
    TDataSet *cl = ERestCmd->Clienti;
    ASSERT_TRUE(cl->Locate("CodComanda1", Variant(qlonglong(86401))));
    EXPECT_DOUBLE_EQ(Nr(cl, "ComenziDisp"), 10);
    ASSERT_TRUE(cl->Locate("CodComanda1", Variant(qlonglong(86402))));
    EXPECT_DOUBLE_EQ(Nr(cl, "ComenziDisp"), 2);
}

TEST_F(GenCmdF, StockRowsBecomeNeedLinesInTheLinesUnit)
{
    Fereastra();
    // One stock row as the take-over would give it, with six open places. The unit is a box, so
    // the parity decides how pieces turn into the quantities of the need line.
    const String rand = "SELECT %1 AS produs, 6 AS codobiect, 1 AS preluat, %2 AS blocat, 2 AS subunitatea, "
                        "'Magazin' AS den_subunit, 1 AS codum1, 'bax' AS den_um1, 'Cafea' AS denumire, '' AS codextern, "
                        "'' AS codintern, %3 AS stocmed, 0 AS stoc, 0 AS stocf, %4 AS comfurn, %5 AS necesar, 0 AS "
                        "stocmin, %6 AS paritate, '' AS producator, 0 AS codproducator";
    struct Caz
    {
        const char *nume;
        int tip;
        int64_t produs, blocat;
        double stocMed, comFurn, necesar, paritate;
        int linii, randuri;
        double acceptat, acceptatUMP, nec, necUMP;
    };
    // The need line is kept in boxes, with the piece quantities beside it. For method 1, 10 pieces
    // at a parity of 2 become 5 boxes. A blocked article gives no line, though its source row
    // stays.
    const Caz cazuri[] = {
        {"method 1 in boxes of 2", 1, 6, 0, 10, 0, 10, 2, 1, 1, 5, 10, 5, 10},
        {"method 1, a blocked article", 1, 6, 1, 10, 0, 10, 2, 0, 1, 0, 0, 0, 0},
        // 100 pieces are 10 boxes; 50 pieces owed are 5 boxes
        {"method 3 lowers the need by what is owed, in the line's unit", 3, 6, 0, 100, 50, 100, 10, 1, 1, 10, 100, 5, 50},
        {"method 3, need covered by what is owed: the source row goes", 3, 6, 0, 100, 100, 100, 10, 1, 0, 10, 100, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        w->EmptyTables(true, false);
        SeteazaManevra("Tip", c.tip);
        w->tStocMed->SetSQLText(rand.arg(c.produs).arg(c.blocat).arg(c.stocMed).arg(c.comFurn).arg(c.necesar).arg(c.paritate));
        w->tStocMed->Open();
        // Method 3 reads the taken products from the second table and their details from the
        // first. Both get the same product code, or the detail row would not be found.
        if (c.tip == 3)
        {
            w->tStocMedC->Close();
            w->tStocMedC->SetSQLText("SELECT 6 AS produs, 1 AS preluat, 2 AS subunitatea, 'Magazin' AS den_subunit, "
                                     "100 AS necesar, 100 AS stocmed");
            w->tStocMedC->Open();
        }
        // The counter of need line codes is set back as the centralisation does it, so the tables
        // filled here do not depend on earlier cases.
        w->CodU = 0;
        w->UmpleTabeleNecesar();
        TDataSet *t = w->TArt.get();
        ASSERT_EQ(t->RecordCount(), c.linii);
        // In the last case the row disappears from the source once the 100 pieces owed cover the
        // need. The need line is still made, with 10 accepted boxes and a need of 0.
        EXPECT_EQ(w->tStocMed->RecordCount(), c.randuri);
        if (!c.linii)
            continue;
        t->First();
        EXPECT_DOUBLE_EQ(Nr(t, "Acceptat"), c.acceptat);
        EXPECT_DOUBLE_EQ(Nr(t, "AcceptatUMP"), c.acceptatUMP);
        EXPECT_DOUBLE_EQ(Nr(t, "Necesar"), c.nec);
        EXPECT_DOUBLE_EQ(Nr(t, "NecesarUMP"), c.necUMP);
        EXPECT_EQ(t->FieldByName("DUM")->AsString(), "bax");
    }
}

TEST_F(GenCmdF, ListAndSalesRowsTakeOnlyWholeUnblockedNeeds)
{
    Fereastra();
    // With this box ticked, the producer would be proposed as supplier. It is switched off for the
    // first part, so that a supplier on the line can only come from the sales need.
    w->chkProdFurn->SetChecked(false);
    const String lista = "SELECT 6 AS codobiect, %1 AS necesar, %2 AS blocat, 1 AS codum1, 'buc' AS den_um1, "
                         "'Cafea' AS denumire, 'C6' AS codextern, '' AS codintern, 'PROD' AS producator, 86100 AS "
                         "codproducator";
    const String vanzari = "SELECT 6 AS codobiect, %1 AS necesar, %2 AS blocat, 1 AS codum1, 'buc' AS um, 'Cafea' AS "
                           "articol, 'C6' AS codextern, '' AS codintern, 86100 AS codultfurn, 'FURNIZOR GAMMA SRL' AS "
                           "ultfurn, '' AS producator, 0 AS codproducator";
    struct Caz
    {
        int tip;
        const char *necesar;
        int blocat;
        bool luat;
    };
    // Each method gets the same three rows: a plain need of 4, a need of 0.3, which is too small
    // to be taken, and a need of 4 on a blocked article. Only the first may become a line.
    for (const Caz &c : {Caz{2, "4", 0, true}, Caz{2, "0.3", 0, false}, Caz{2, "4", 1, false}, Caz{4, "4", 0, true},
                         Caz{4, "0.3", 0, false}, Caz{4, "4", 1, false}})
    {
        SCOPED_TRACE(String("%1 %2 %3").arg(c.tip).arg(c.necesar).arg(c.blocat).toStdString());
        w->EmptyTables(true, false);
        SeteazaManevra("Tip", c.tip);
        TQlvDBSQLTable *s = c.tip == 2 ? w->tNecesar1 : w->tNecVanz;
        s->Close();
        s->SetSQLText((c.tip == 2 ? lista : vanzari).arg(c.necesar).arg(c.blocat));
        s->Open();
        w->CodU = 0;
        w->UmpleTabeleNecesar();
        ASSERT_EQ(w->TArt->RecordCount(), c.luat ? 1 : 0);
        if (!c.luat)
            continue;
        TDataSet *t = w->TArt.get();
        EXPECT_DOUBLE_EQ(Nr(t, "Necesar"), 4);
        EXPECT_DOUBLE_EQ(Nr(t, "Paritate"), 1);
        // the sales need proposes the last supplier and leaves the line without supplier lines
        EXPECT_EQ(Cod(t, "Furn"), c.tip == 4 ? 86100 : 0);
        EXPECT_EQ(Cod(t, "TFurnVid"), c.tip == 4 ? 0 : 1);
    }
    // the producer as supplier: the list's line gets it and its first supplier line
    w->chkProdFurn->SetChecked(true);
    w->EmptyTables(true, false);
    SeteazaManevra("Tip", 2);
    w->tNecesar1->Close();
    // The same list row as before, now with the producer box ticked. What changes is the supplier
    // on the line and the supplier line that comes with it.
    w->tNecesar1->SetSQLText(lista.arg(4).arg(0));
    w->tNecesar1->Open();
    w->CodU = 0;
    w->UmpleTabeleNecesar();
    ASSERT_EQ(w->TArt->RecordCount(), 1);
    EXPECT_EQ(Cod(w->TArt.get(), "Furn"), 86100);
    EXPECT_EQ(w->TArt->FieldByName("DFurn")->AsString(), "PROD");
    w->TFurn->SetFiltered(false);
    EXPECT_EQ(w->TFurn->RecordCount(), 1);
}

TEST_F(GenCmdF, UnreservedStockBySessionSubunit)
{
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (86501, 4, 'Ceai verde'), (86502, 4, 'Ceai')");
    Exec("INSERT INTO nir (codnir, gest, datadoc) VALUES (86501, 1, '2024-01-02'), (86502, 2, '2024-01-02')");
    // 10 at the shop with 3 reserved, 6 at the depot; a reservation on another article's stock does not count
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, rest, cantitate) VALUES (86501, 86501, 1, 86501, "
         "10, 10), (86502, 86502, 2, 86501, 6, 6), (86503, 86501, 1, 86502, 4, 4)");
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codobiect, rest) VALUES (86501, 86501, 86501, 3), (86502, "
         "86503, 86502, 4)");
    Fereastra();
    struct Caz
    {
        int64_t sesiune, obiect;
        double stoc;
    };
    // The shop has 10 - 3 = 7, the depot 6, and the head office sees both, 13. The reservation of
    // 4 on the other article would make the last one 9 if it were counted by mistake. An unknown
    // article gives 0 and no error.
    for (const Caz &c : {Caz{2, 86501, 7}, Caz{3, 86501, 6}, Caz{1, 86501, 13}, Caz{2, 6999, 0}})
    {
        SCOPED_TRACE(String("%1 %2").arg(c.sesiune).arg(c.obiect).toStdString());
        a->VS.g_Subunitate = c.sesiune;
        EXPECT_DOUBLE_EQ(w->GetStocNerezervat(c.obiect), c.stoc);
    }
    a->VS.g_Subunitate = 2;
}

TEST_F(GenCmdF, ForecastNeedsOntoExistingLinesAndPerDaySupplierLines)
{
    Fereastra();
    SeteazaManevra("DataRef", EncodeDate(2024, 1, 17));
    // A forecast row with three open places: article, need and last supplier. It carries the
    // columns of both forecast methods, so that one text serves the two tables.
    const String rand = "SELECT %1 AS codobiect, %2 AS necesar, 0 AS blocat, 1 AS codum1, 2.5 AS ultprachiz, 'buc' AS "
                        "um, 'Cafea' AS denumire, '' AS codextern, '' AS codintern, %3 AS codultfurn, 'FURNIZOR GAMMA "
                        "SRL' AS ultfurn, '' AS producator, 0 AS codproducator, 0 AS codmoneda, 0 AS codlocatie, 86100 "
                        "AS codpart";
    // method 5: the coffee's line gets the forecast instead of its need, a new tea line goes above every code and,
    // with its last supplier, gets its supplier line; a need of 0.3 is not taken
    SeteazaManevra("Tip", 5);
    LinieNecesar(7, 6, 1);
    // Four articles: the coffee that has a line already, a tea with a last supplier, a tea with a
    // need too small, and one without a last supplier. Three lines are expected, because the third
    // row is dropped.
    w->tNecVanzPrev->SetSQLText(rand.arg(6).arg(9).arg(86100) + " UNION ALL " + rand.arg(86701).arg(3).arg(86100) +
                                " UNION ALL " + rand.arg(86702).arg(0.3).arg(86100) + " UNION ALL " +
                                rand.arg(86703).arg(2).arg(0));
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (86701, 4, 'Ceai'), (86702, 4, 'Ceai B'), "
         "(86703, 4, 'Ceai C')");
    w->tNecVanzPrev->Open();
    w->CodU = 0;
    w->UmpleTabeleNecesar();
    TDataSet *t = w->TArt.get();
    ASSERT_EQ(t->RecordCount(), 3);
    ASSERT_TRUE(t->Locate("CodObiect", Variant(qlonglong(6))));
    EXPECT_DOUBLE_EQ(Nr(t, "Necesar"), 9);
    EXPECT_DOUBLE_EQ(Nr(t, "Acceptat"), 9);
    ASSERT_TRUE(t->Locate("CodObiect", Variant(qlonglong(86701))));
    // The counter starts at 0, but a line with code 7 exists. A code given from the counter alone
    // could meet it later and tie supplier lines to the wrong article.
    EXPECT_GT(Cod(t, "CodU"), 7);
    EXPECT_DOUBLE_EQ(Nr(t, "CantFinal"), 3);
    EXPECT_EQ(Cod(t, "TFurnVid"), 0);
    EXPECT_DOUBLE_EQ(Nr(t, "Pret"), 2.5);
    ASSERT_TRUE(t->Locate("CodObiect", Variant(qlonglong(86703))));
    EXPECT_EQ(Cod(t, "TFurnVid"), 1);
    w->TFurn->SetFiltered(false);
    // One supplier line only: the new tea has a last supplier, the new tea without one gets none,
    // and the coffee's existing line is updated without adding a supplier.
    ASSERT_EQ(w->TFurn->RecordCount(), 1);
    EXPECT_EQ(Cod(w->TFurn.get(), "Furn"), 86100);
    EXPECT_DOUBLE_EQ(Nr(w->TFurn.get(), "Cant"), 3);

    // method 6: three days of one article make one line with the third day's quantities and three supplier lines
    SeteazaManevra("Tip", 6);
    // The same article three times with needs of 2, 5 and 4. The need line is written over by each
    // day and ends on 4, while each day leaves a supplier line of its own.
    w->tNecVanzPrevZ->SetSQLText(rand.arg(86701).arg(2).arg(0) + " UNION ALL " + rand.arg(86701).arg(5).arg(0) +
                                 " UNION ALL " + rand.arg(86701).arg(4).arg(0));
    w->tNecVanzPrevZ->Open();
    w->CodU = 0;
    w->UmpleTabeleNecesar();
    ASSERT_EQ(t->RecordCount(), 1);
    t->First();
    EXPECT_DOUBLE_EQ(Nr(t, "Acceptat"), 4);
    EXPECT_DOUBLE_EQ(Nr(t, "CantFinal"), 4);
    TDataSet *f = w->TFurn.get();
    f->SetFiltered(false);
    ASSERT_EQ(f->RecordCount(), 3);
    std::vector<String> linii;
    for (f->First(); !f->Eof(); f->Next())
        linii.push_back(String("%1:%2:%3").arg(Cod(f, "CodUnic")).arg(Nr(f, "Cant")).arg(Cod(f, "IndexL")));
    // Sorted because the order in which the table gives its lines is not what is tested. Each text
    // holds unique code, quantity and index.
    std::sort(linii.begin(), linii.end());
    EXPECT_EQ(linii, (std::vector<String>{"1:2:1", "2:5:1", "3:4:1"}));
    EXPECT_DOUBLE_EQ(Nr(f, "Pret"), 2.5);
}

TEST_F(GenCmdF, ProposalNumbersComeFromTheBookAndFreedOnesAreReused)
{
    Fereastra();
    TDataSet *g = w->TGen.get();
    // Appends a proposal and gives back the number it got. The number is assigned by the window
    // while the record is posted, so it can be read only after that.
    const auto adauga = [g](int32_t CodU)
    {
        g->Append();
        g->FieldByName("CodU")->SetAsInteger(CodU);
        g->Post();
        return g->FieldByName("NrDoc")->AsString();
    };
    const String n1 = adauga(1), n2 = adauga(2);
    EXPECT_EQ(Cod(g, "CodCarnet"), 86082);
    EXPECT_FALSE(n1.isEmpty());
    EXPECT_NE(n1, n2);
    // an abandoned proposal hands its number to the next one
    ASSERT_TRUE(g->Locate("CodU", Variant(2)));
    // Deleting a proposal that was not generated puts its number back. The next one has to take
    // that number before a new one is drawn from the book, so that no gap is left.
    g->Delete();
    EXPECT_EQ(adauga(3), n2);
    // a generated one keeps it
    ASSERT_TRUE(g->Locate("CodU", Variant(3)));
    g->Edit();
    // The mark says that a real order now carries this number. Deleting the proposal then must not
    // free it, or two orders could end up with the same one.
    g->FieldByName("Generat")->SetAsInteger(1);
    g->Post();
    g->Delete();
    const String n4 = adauga(4);
    EXPECT_NE(n4, n2);
    EXPECT_NE(n4, n1);
}

TEST_F(GenCmdF, DeletingANeedLineTakesItsRowsAndAPriceReachesItsOnlySupplierLine)
{
    Fereastra();
    // The primary index keeps the lines in the order of their codes, while the window's usual
    // order is by name. Locating and deleting then move in a predictable order.
    w->TArt->SetIndexName("Primar");
    LinieNecesar(1, 6, 4);
    LinieNecesar(2, 7, 3);
    LinieFurn(1, 1, 1, 4, 86100);
    LinieFurn(2, 2, 1, 1, 86100);
    LinieFurn(3, 2, 2, 2, 86100);
    for (int32_t cod : {1, 2})
    {
        w->TCom->Append();
        w->TCom->FieldByName("CodTArt")->SetAsInteger(cod);
        w->TCom->FieldByName("CodCom")->SetAsInteger(86000 + cod);
        w->TCom->FieldByName("Necesar")->SetAsFloat(1);
        w->TCom->Post();
    }
    // a price typed on a line with one supplier line reaches it; with two it reaches neither
    TDataSet *a = w->TArt.get();
    TDataSet *f = w->TFurn.get();
    for (int32_t cod : {1, 2})
    {
        ASSERT_TRUE(a->Locate("CodU", Variant(cod)));
        a->Edit();
        a->FieldByName("Pret")->SetAsFloat(7.5);
        a->Post();
    }
    f->SetFiltered(false);
    std::vector<double> preturi;
    for (f->First(); !f->Eof(); f->Next())
        preturi.push_back(Nr(f, "Pret"));
    EXPECT_EQ(preturi, (std::vector<double>{7.5, 0, 0}));

    // the first line goes with its order row and supplier line; the second keeps its own
    ASSERT_TRUE(a->Locate("CodU", Variant(1)));
    w->bMinusClick();
    EXPECT_EQ(a->RecordCount(), 1);
    f->SetFiltered(false);
    EXPECT_EQ(f->RecordCount(), 2);
    w->TCom->CancelRange();
    ASSERT_EQ(w->TCom->RecordCount(), 1);
    w->TCom->First();
    EXPECT_EQ(Cod(w->TCom.get(), "CodTArt"), 2);
}

TEST_F(GenCmdF, SupplierLineEditsKeepTheNeedLineInStep)
{
    Fereastra();
    w->TArt->SetIndexName("Primar");
    LinieNecesar(1, 6, 10);
    LinieFurn(1, 1, 1, 4, 86100);
    TDataSet *f = w->TFurn.get();
    TDataSet *a = w->TArt.get();
    // Sets one field and posts. The window may post the record itself while it reacts to the
    // change, and a second post from browsing would fail, so the state is asked first.
    const auto pune = [f](const char *Camp, const Variant &v)
    {
        f->Edit();
        f->FieldByName(Camp)->SetValue(v);
        if (f->State() == dsEdit)
            f->Post();
    };
    // the expected price last chosen as kind: the need line follows the price of its only supplier line
    pune("TipPret", 1);
    // The last chosen price kind is remembered on the window, not on the line.
    EXPECT_TRUE(w->PretSperatChecked);
    // the price limit caps a typed price; without a limit any price stays
    pune("PretL", 10);
    // The limit is 10 and 12 is typed, so 10 is stored, and the need line with this single
    // supplier takes it over. A limit of 0 means no limit, and 12 then stays.
    pune("Pret", 12);
    EXPECT_DOUBLE_EQ(Nr(f, "Pret"), 10);
    EXPECT_DOUBLE_EQ(Nr(a, "Pret"), 10);
    pune("PretL", 0);
    pune("Pret", 12);
    EXPECT_DOUBLE_EQ(Nr(f, "Pret"), 12);

    // quantities: the need line's final quantity is the sum of its supplier lines; over the need, one warning
    w->GenCmdFCantLimitat = true;
    LinieFurn(2, 1, 2, 5, 86100);
    // The line just added is current and goes from 5 to 8. With the first line's 4 the sum is 12
    // over a need of 10, which brings one warning, not one for each handler that ran.
    pune("Cant", 8);
    EXPECT_DOUBLE_EQ(Nr(a, "CantFinal"), 12);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Necesar depasit !``");
    mesaje.clear();

    // the delivery window of March
    w->TermenI = EncodeDate(2025, 3, 1);
    w->TermenF = EncodeDate(2025, 3, 31);
    // A date after the window becomes its last day, and one before it its first day. Both times
    // the user is told, because what was typed is not what is stored.
    pune("Termen", EncodeDate(2025, 4, 5));
    EXPECT_EQ(f->FieldByName("Termen")->AsDateTime(), EncodeDate(2025, 3, 31));
    pune("Termen", EncodeDate(2025, 2, 20));
    EXPECT_EQ(f->FieldByName("Termen")->AsDateTime(), EncodeDate(2025, 3, 1));
    EXPECT_EQ(mesaje, (std::vector<String>{"Termen invalid !``", "Termen invalid !``"}));
}

TEST_F(GenCmdF, MinusDeletesTheSupplierLineAndTheFinalQuantityFollows)
{
    Fereastra();
    w->TArt->SetIndexName("Primar");
    LinieNecesar(1, 6, 20);
    LinieFurn(1, 1, 1, 4, 86100);
    LinieFurn(2, 1, 2, 5, 86100);
    LinieFurn(3, 1, 3, 6, 86100);
    EXPECT_EQ(w->GetLastTFurnIndexLocal(1), 3);
    // A need line without suppliers gives 0, so that the next index becomes 1.
    EXPECT_EQ(w->GetLastTFurnIndexLocal(2), 0);
    ASSERT_TRUE(w->TFurn->Locate("CodUnic", Variant(2)));
    // The middle line goes, 4 and 6 remain and make 10. The sum is taken from the lines left, both
    // in the need line and in the function that adds them up.
    w->minusClick();
    EXPECT_DOUBLE_EQ(Nr(w->TArt.get(), "CantFinal"), 10);
    EXPECT_DOUBLE_EQ(w->GetCantPeTFurn(1), 10);
}

TEST_F(GenCmdF, SupplierGridDownKeyAndStockInfoBoxes)
{
    Fereastra();
    w->TArt->SetIndexName("Primar");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (87802, 4, 'Ceai info')");
    LinieNecesar(1, 87802, 9);
    LinieFurn(1, 1, 1, 4, 86100);
    LinieFurn(2, 1, 2, 5, 86100);
    TDataSet *f = w->TFurn.get();
    // the grid hands its keys to the window
    ASSERT_TRUE(w->FurnGrid->OnKeyDown);
    f->First();
    uint16_t jos = VK_DOWN;
    // The handler moves the cursor itself and sets the key to 0, so that the grid does not move a
    // second time.
    w->FurnGrid->OnKeyDown(w->FurnGrid, jos, TShiftState());
    EXPECT_EQ(jos, 0);
    EXPECT_EQ(Cod(f, "CodUnic"), 2);
    // on the last line it stays there and appends none
    jos = VK_DOWN;
    // On the last line a grid would usually append an empty one on this key. The key is swallowed,
    // and state and count prove that no line was started.
    w->FurnGrid->OnKeyDown(w->FurnGrid, jos, TShiftState());
    EXPECT_EQ(jos, 0);
    EXPECT_EQ(f->State(), dsBrowse);
    EXPECT_EQ(f->RecordCount(), 2);
    EXPECT_EQ(Cod(f, "CodUnic"), 2);
    uint16_t sus = VK_UP;
    w->FurnGrid->OnKeyDown(w->FurnGrid, sus, TShiftState());
    // Other keys pass through unchanged; a handler that cleared them would stop the grid from
    // moving up.
    EXPECT_EQ(sus, VK_UP);

    // each box shows its own list and reloads the stock information of the current article
    for (auto [bifa, lista, alta] : {std::tuple{w->CDoarContul, w->CmbDoarContul, w->CmbDoarGestiunea},
                                     std::tuple{w->CDoarGestiunea, w->CmbDoarGestiunea, w->CmbDoarContul}})
    {
        SCOPED_TRACE(bifa->Name().toStdString());
        bifa->SetChecked(false);
        const bool altaVizibila = alta->Visible();
        for (bool bifat : {true, false})
        {
            // The text is cleared before each click, so any text found afterwards has been loaded
            // by that click.
            w->InfoText->Lines()->Clear();
            bifa->SetChecked(bifat);
            EXPECT_EQ(lista->Visible(), bifat);
            EXPECT_EQ(alta->Visible(), altaVizibila);
            EXPECT_FALSE(w->InfoText->Lines()->Text().isEmpty());
        }
    }
}

TEST_F(GenCmdF, AllotmentsLowerAndGiveBackTheOrderRowsNeed)
{
    Fereastra();
    w->TArt->SetIndexName("Primar");
    LinieNecesar(1, 6, 9);
    // Two order rows accept 5 and 4, which make the need of 9. The accepted quantity is also the
    // limit up to which a row can get its need back.
    for (auto [cod, nec] : {std::pair{86001, 5.0}, std::pair{86002, 4.0}})
    {
        w->TCom->Append();
        w->TCom->FieldByName("CodTArt")->SetAsInteger(1);
        w->TCom->FieldByName("CodCom")->SetAsInteger(cod);
        w->TCom->FieldByName("Acceptat")->SetAsFloat(nec);
        w->TCom->FieldByName("DinStoc")->SetAsFloat(0);
        w->TCom->FieldByName("Necesar")->SetAsFloat(nec);
        w->TCom->Post();
    }
    w->TArt->First();
    const auto stare = [this]
    {
        // One line of text for the whole state: the need left on each order row, then order and
        // quantity of each allotment, then the need of the article line. It moves the cursors of
        // both tables, so it must not be called in the middle of a walk through them.
        String r;
        for (w->TCom->First(); !w->TCom->Eof(); w->TCom->Next())
            r += String("%1 ").arg(Nr(w->TCom.get(), "Necesar"));
        TDataSet *t1 = w->TFurn1.get();
        for (t1->First(); !t1->Eof(); t1->Next())
            r += String("%1:%2 ").arg(Cod(t1, "CodCom")).arg(Nr(t1, "Cant"));
        return r + String::number(Nr(w->TArt.get(), "Necesar"));
    };
    // The first row gives all its 5 and the second 2 of 4, so needs of 0 and 2 remain. The
    // allotments remember who gave how much, which is what the giving back needs.
    w->ScadeNecesar(1, 7);
    EXPECT_EQ(stare(), "0 2 86001:5 86002:2 2");
    w->AddNecesar(1, 7);
    // The quantities return and the allotment rows stay with 0. They are kept as empty rows rather
    // than deleted.
    EXPECT_EQ(stare(), "5 4 86001:0 86002:0 9");

    // the published before-delete handler gives the deleted line's quantity back and drops its allotments and
    // the offer conditions; the supplier table is made without it
    EXPECT_FALSE(w->TFurn->BeforeDelete);
    LinieFurn(1, 1, 1, 7, 86100);
    LinieFurn(2, 1, 2, 1, 86100);
    w->ScadeNecesar(1, 7);
    w->ScadeNecesar(2, 1);
    EXPECT_EQ(stare(), "0 1 86001:5 86002:2 86001:0 86002:1 1");
    w->TOferta->Append();
    w->TOferta->FieldByName("CodTArt")->SetAsInteger(1);
    w->TOferta->FieldByName("CodTFurn")->SetAsInteger(1);
    w->TOferta->Post();
    ASSERT_TRUE(w->TFurn->Locate("CodUnic", Variant(1)));
    w->TFurnBeforeDelete();
    EXPECT_TRUE(w->TOferta->IsEmpty());
    // given back from the last order row: 3 to it (up to what it accepts), 4 to the first
    EXPECT_EQ(stare(), "4 4 86001:0 86002:1 8");
}

TEST_F(GenCmdF, TheNeedLineFollowsTheSupplierLineShown)
{
    Fereastra();
    // In this list kind the suppliers of all need lines are shown together. The current need line
    // then has to follow the supplier line, the reverse of the usual direction.
    SeteazaManevra("TipListaFurn", 1);
    w->TArt->SetIndexName("Primar");
    LinieNecesar(1, 6, 4);
    LinieNecesar(2, 7, 3);
    LinieFurn(1, 1, 1, 4, 86100);
    LinieFurn(2, 2, 1, 3, 86100);
    w->TFurn->SetFiltered(false);
    ASSERT_TRUE(w->TFurn->Locate("CodUnic", Variant(2)));
    EXPECT_EQ(Cod(w->TArt.get(), "CodU"), 2);
    // The quantity before any change is remembered when the line becomes current, so that an edit
    // can later be compared with it.
    EXPECT_DOUBLE_EQ(w->OldCantF, 3);
    // no dimensional unit relation: the dimensions cannot be typed
    ASSERT_NE(w->FurnGrid->GetColumnByFieldName("D1"), nullptr);
    EXPECT_TRUE(w->FurnGrid->GetColumnByFieldName("D1")->ReadOnly());
    ASSERT_TRUE(w->TFurn->Locate("CodUnic", Variant(1)));
    EXPECT_EQ(Cod(w->TArt.get(), "CodU"), 1);
}

TEST_F(GenCmdF, RemainingOrdersByKindAndSubunit)
{
    // one open line of each order kind at the shop (the orders between subunits sent from it), a customer order
    // of the depot, an exceptional line and an order of a later month
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (86801, 4, 'Cafea')");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, subunitsursa, operat, datadoc) VALUES "
         "(86801, 18, 2024, 1, 2, NULL, 1, '2024-01-03'), (86802, 44, 2024, 1, 3, 2, 1, '2024-01-03'), "
         "(86803, 43, 2024, 1, 2, NULL, 1, '2024-01-03'), (86804, 92, 2024, 1, 2, NULL, 1, '2024-01-03'), "
         "(86805, 18, 2024, 1, 3, NULL, 1, '2024-01-03'), (86806, 18, 2024, 2, 2, NULL, 1, '2024-02-03')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, restacceptat, termen, exceptional) "
         "VALUES (86801, 86801, 1, 86801, 1, '2024-01-10', 0), (86802, 86802, 1, 86801, 2, '2024-01-10', 0), "
         "(86803, 86803, 1, 86801, 3, '2024-01-10', 0), (86804, 86804, 1, 86801, 4, '2024-01-10', 0), "
         "(86805, 86805, 1, 86801, 5, '2024-01-10', 0), (86806, 86801, 2, 86801, 6, '2024-01-10', 1), "
         "(86807, 86806, 1, 86801, 7, '2024-01-10', 0)");
    Fereastra();
    // Ticks the four order kinds, runs the take-over and gives back the customer lines it found,
    // sorted so that the order of the query does not matter. Each call sets all four boxes, so
    // nothing is left ticked from the call before.
    const auto comenzi = [this](bool c1, bool c2, bool c4, bool c5)
    {
        w->ac1->SetChecked(c1);
        w->ac2->SetChecked(c2);
        w->ac4->SetChecked(c4);
        w->ac5->SetChecked(c5);
        w->bPreluareClick();
        std::vector<int64_t> r;
        TDataSet *cl = ERestCmd->Clienti;
        for (cl->First(); !cl->Eof(); cl->Next())
            r.push_back(Cod(cl, "CodComanda1"));
        std::sort(r.begin(), r.end());
        return r;
    };
    SeteazaManevra("Tip", 0);
    // The first kind finds one line. The depot's order, the exceptional line and the order of the
    // later month are all customer orders too and must stay out.
    EXPECT_EQ(comenzi(true, false, false, false), (std::vector<int64_t>{86801}));
    // The order between subunits belongs to subunit 3 but names 2 as its source. It is found
    // because the shop is the one that has to deliver.
    EXPECT_EQ(comenzi(false, true, false, false), (std::vector<int64_t>{86802}));
    EXPECT_EQ(comenzi(false, false, true, false), (std::vector<int64_t>{86803}));
    EXPECT_EQ(comenzi(false, false, false, true), (std::vector<int64_t>{86804}));
    EXPECT_EQ(comenzi(true, true, true, true), (std::vector<int64_t>{86801, 86802, 86803, 86804}));
    // the depot's session sees its own customer order; the head office those of the subunits it serves
    a->VS.g_Subunitate = 3;
    EXPECT_EQ(comenzi(true, false, false, false), (std::vector<int64_t>{86805}));
    a->VS.g_Subunitate = 1;
    // The head office does not take all subunits by itself; the served ones are listed in this
    // table of the session. With 2 and 3 in it, the customer orders of both come.
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2), (3)");
    EXPECT_EQ(comenzi(true, false, false, false), (std::vector<int64_t>{86801, 86805}));
    a->VS.g_Subunitate = 2;
    // the order list of the rows, each ticked
    comenzi(true, false, true, false);
    TDataSet *v = w->ViewNesosite;
    // Two kinds are ticked, each with one order, so the list has one row for each order and not
    // for each line.
    EXPECT_EQ(v->RecordCount(), 2);
    for (v->First(); !v->Eof(); v->Next())
        EXPECT_EQ(Cod(v, "Preluat"), 1);
}

TEST_F(GenCmdF, ArticleObjectInformationForTheShop)
{
    ComenziRamase([this](const String &q) { Exec(q); });
    Fereastra();
    TQlvDBSQLTable info(nullptr), nefolosit(nullptr);
    // The function answers whether the article was found and fills the table only then. The second
    // call with an unknown code has to say false instead of giving an empty record.
    ASSERT_TRUE(GetInfoDateObiect(86301, &info, &nefolosit));
    EXPECT_EQ(info.FieldByName("Denumire")->AsString(), "Cafea boabe");
    // what the supplier order dedicates to the customer, and the shop's norms
    EXPECT_DOUBLE_EQ(Nr(&info, "DinComenzi"), 2);
    EXPECT_DOUBLE_EQ(Nr(&info, "StocMed"), 10);
    TQlvDBSQLTable lipsa(nullptr);
    EXPECT_FALSE(GetInfoDateObiect(86999, &lipsa, &nefolosit));
}

TEST_F(GenCmdF, RemainingOrdersOfALaunchedProjectGiveItsMaterials)
{
    // a customer order of 4 tables launched into a project made for 2 of them, whose nodes use 6 boards (stage 1,
    // cut); the material's open reservation is 5 and 2 boards are already reserved on stock
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (86901, 4, 'Masa'), (86902, 4, 'Placa')");
    Exec("INSERT INTO noper (codop, denumire) VALUES (86901, 'Taiere')");
    Exec("INSERT INTO prodman (codman, codop) VALUES (86901, 86901)");
    // The recipe line links the material to its operation. The project node refers to it, and
    // stage and operation on the result come from there.
    Exec("INSERT INTO prodmat (codprodmat, codobiect, cant, etapa, codman) VALUES (86901, 86902, 3, 1, 86901)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, cant) VALUES (86901, 86900, "
         "86901, 0, 2)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, cant, codprodmat) VALUES (86902, "
         "86900, 86902, 1, 6, 86901)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, datadoc) VALUES (86901, 18, 2024, 1, "
         "2, 1, '2024-01-03')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, restacceptat, cantacceptat, termen, "
         "codproiect, culansare) VALUES (86901, 86901, 1, 86901, 4, 4, '2024-01-10', 86900, 1)");
    Exec("INSERT INTO nir (codnir, gest, datadoc) VALUES (86901, 1, '2024-01-02')");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, rest, cantitate) VALUES (86901, 86901, 1, 86902, "
         "2, 2)");
    // The material has two reservations for the same customer line: one without stock, which is
    // what is still to be supplied, and one on stock, which is done.
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codcomanda1, codobiect, rest) VALUES (86901, NULL, 86901, "
         "86902, 5), (86902, 86901, 86901, 86902, 2)");
    Fereastra();
    SeteazaManevra("Tip", 0);
    w->ac3->SetChecked(true);
    w->bPreluareClick();
    TDataSet *cl = ERestCmd->Clienti;
    ASSERT_EQ(cl->RecordCount(), 1);
    // The row is of the kind that comes from a project. Other tests find kind 3 for the materials
    // of internal orders.
    EXPECT_EQ(Cod(cl, "Tip"), 2);
    EXPECT_EQ(Cod(cl, "CodObiect"), 86902);
    EXPECT_DOUBLE_EQ(Nr(cl, "Cerere"), 5);
    // 6 boards of the project scaled from its 2 tables to the order's 4
    EXPECT_DOUBLE_EQ(Nr(cl, "RestAcceptat"), 12);
    EXPECT_DOUBLE_EQ(Nr(cl, "Rezervat"), 2);
    EXPECT_EQ(cl->FieldByName("Etapa")->AsString(), "1");
    EXPECT_EQ(cl->FieldByName("Operatie")->AsString(), "Taiere");

    // centralised: the open reservation is the need, the order row holds it whole
    w->BCentralizClick();
    TDataSet *t = w->TArt.get();
    ASSERT_EQ(t->RecordCount(), 1);
    // The need is the open reservation of 5, not the 12 of the recipe less the 2 reserved. The
    // reservation already says what is missing, so nothing more is taken off in the order row.
    EXPECT_DOUBLE_EQ(Nr(t, "Necesar"), 5);
    EXPECT_EQ(t->FieldByName("Operatie")->AsString(), "Taiere");
    w->TCom->CancelRange();
    ASSERT_EQ(w->TCom->RecordCount(), 1);
    EXPECT_EQ(String("%1/%2/%3/%4").arg(Nr(w->TCom.get(), "Acceptat")).arg(Nr(w->TCom.get(), "Rezervat"))
                  .arg(Nr(w->TCom.get(), "DinComenzi")).arg(Nr(w->TCom.get(), "Necesar")),
              "5/0/0/5");
}

TEST_F(GenCmdF, ANeedDocumentWithOrdersAndPreOrdersCutToTheContract)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, datadoc) VALUES (86951, 8, 2024, 1, "
         "2, 1, '2024-01-03')");
    // The second link points to an order that has no row, as when the order was deleted later. The
    // link alone must not count as an order, so the test has both cases and a document with no
    // link.
    Exec("INSERT INTO necesarcmd (codnecesarcmd, codnecesar, codcomanda) VALUES (86951, 86950, 86951), (86952, 86960, "
         "86999)");
    Fereastra();
    EXPECT_TRUE(w->ExistaCmdFInNecesar(86950));
    // an order that no longer exists does not count
    EXPECT_FALSE(w->ExistaCmdFInNecesar(86960));
    EXPECT_FALSE(w->ExistaCmdFInNecesar(86970));

    // pre-order lines above their contracted quantity come down to it; the others stay
    TDataSet *g = w->TGen1.get();
    // One line above the contract, one equal to it and one below. Only the 12 is cut, to 10; the
    // others would change if the command simply copied the contracted quantity.
    for (auto [idx, cant, contr] : {std::tuple{1, 12.0, 10.0}, std::tuple{2, 10.0, 10.0}, std::tuple{3, 4.0, 10.0}})
    {
        g->Append();
        g->FieldByName("CodU")->SetAsInteger(1);
        g->FieldByName("Index")->SetAsInteger(idx);
        g->FieldByName("Cant")->SetAsFloat(cant);
        g->FieldByName("CantContr")->SetAsFloat(contr);
        g->Post();
    }
    w->ReducContrClick();
    // The command walks through all lines and must bring the cursor back to where the user was.
    EXPECT_EQ(Cod(g, "Index"), 1);
    std::vector<double> c;
    for (g->First(); !g->Eof(); g->Next())
        c.push_back(Nr(g, "Cant"));
    EXPECT_EQ(c, (std::vector<double>{10, 10, 4}));
}

// ---------------------------------------------------------------------------------------------------------------
// need from sales and forecasts (methods 4, 5, 6)

// A green tea of its own producer: 4 in stock at the shop's shelf (its last receipt from FURNIZOR GAMMA), suppliers
// owing 3 due on 20 January and 5 due on 15 February; sold in January 30 on an invoice, 6 on a fiscal receipt and 8
// on a delivery note, 100 on an invoice never operated; 50 invoiced in December. Norms 2, 5, 9.
void VanzariCeai(const std::function<void(const String &)> &Exec)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (87300, 'PRODUCATOR CEAI')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern, codproducator, stocmin, stocmed, stocmax) "
         "VALUES (87301, 4, 'Ceai verde', 'CV1', 87300, 2, 5, 9)");
    // The receipt gives the partner that is later shown as the last supplier and its line the last
    // purchase price.
    Exec("INSERT INTO nir (codnir, gest, datadoc, operat, anulat, codpart) VALUES (87301, 1, '2024-01-02', 1, 0, 86100)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, rest, cantitate, pretachiz) VALUES "
         "(87301, 87301, 1, 87301, 1, 4, 4, 7.5)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, datadoc) VALUES (87301, 8, 2024, 1, "
         "2, 1, '2024-01-05')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, restacceptat, cantacceptat, termen) "
         "VALUES (87301, 87301, 1, 87301, 3, 3, '2024-01-20'), (87302, 87301, 2, 87301, 5, 5, '2024-02-15')");
    // Five documents, each with one line of the tea. The fourth is not operated and the fifth lies
    // before January; both have large quantities so that a missing condition would be obvious.
    for (auto [cod, tip, operat, data, cant] :
         {std::tuple{87301, 19, 1, "2024-01-10", 30}, std::tuple{87302, 21, 1, "2024-01-12", 6},
          std::tuple{87303, 20, 1, "2024-01-15", 8}, std::tuple{87304, 19, 0, "2024-01-16", 100},
          std::tuple{87305, 19, 1, "2023-12-20", 50}})
    {
        Exec("INSERT INTO iesiri (codies, tipdoc, operat, anulat, datadoc, subunitatea) VALUES (" + IntToStr(cod) + ", " +
             IntToStr(tip) + ", " + IntToStr(operat) + ", 0, '" + data + "', 2)");
        Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (" + IntToStr(cod) + ", " + IntToStr(cod) +
             ", 87301, " + IntToStr(cant) + ")");
    }
}

TEST_F(GenCmdF, SalesNeedByDocumentKindTermNormAndDays)
{
    VanzariCeai([this](const String &q) { Exec(q); });
    struct Caz
    {
        const char *nume;
        // Pointers to members let a case name the boxes to tick although the window does not exist
        // yet when the cases are written. They are applied to the new window in the loop.
        std::vector<TCheckBox *TGenComFurn::*> bife;
        bool toate, termen;
        int norma;
        int zile;
        const char *tipuri, *dePeZile;
    };
    // With 4 in stock and 8 owed, the cases give 30 - 12 = 18 for invoices, 36 - 12 = 24 with
    // receipts and 44 - 12 = 32 for all documents. The term leaves 3 owed and gives 23, the
    // maximum norm 9 gives 27, and 62 days at January's average give 60 - 12 = 48.
    const Caz cazuri[] = {
        {"invoices", {&TGenComFurn::ckFactIes}, false, false, 0, 0, "19", nullptr},
        {"invoices and receipts", {&TGenComFurn::ckFactIes, &TGenComFurn::ckChitIes}, false, false, 0, 0, "19,21",
         nullptr},
        {"every document", {}, true, false, 0, 0, "19,21,16,20,23,24,12", nullptr},
        {"supplier orders due by the term", {&TGenComFurn::ckFactIes}, false, true, 0, 0, "19", nullptr},
        {"maximum norm", {&TGenComFurn::ckFactIes}, false, false, 3, 0, "19", nullptr},
        {"daily average over 62 days", {&TGenComFurn::ckFactIes}, false, false, 0, 62, "19", "62"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra();
        SeteazaManevra("Tip", 4);
        SeteazaManevra("CodPart", 87300);
        // A warehouse and an accounting type are required before the server is asked. The dates
        // after them are typed as text, the way a user enters them.
        w->chkGest->SetChecked(true);
        w->chkIOArt->SetChecked(true);
        w->txtDataVIni->SetText("01.01.2024");
        w->txtDataVScad->SetText("31.01.2024");
        w->txtDataCIni->SetText("01.12.2023");
        w->txtDataCScad->SetText("31.12.2023");
        w->chkToateVanz->SetChecked(c.toate);
        for (auto b : c.bife)
            (w.get()->*b)->SetChecked(true);
        w->chkTermen->SetChecked(c.termen);
        w->txtTermen->SetText("31.01.2024");
        w->cTipAfectareStoc1->SetItemIndex(c.norma);
        w->chkPeZile->SetChecked(c.zile > 0);
        SeteazaManevra("NrZile", c.zile);
        w->bPreluareClick();
        ASSERT_TRUE(mesaje.empty()) << mesaje.front().toStdString();
        TDataSet *t = w->tNecVanz;
        ASSERT_TRUE(t->Active());
        ASSERT_EQ(t->RecordCount(), 1);
        EXPECT_EQ(w->lbNrLinii->Caption(), "1 inreg.");
        // the need apart from the list: what was sold, the norm, less the stock and what suppliers owe
        const String vandut = "(SELECT SUM(i1.cant) FROM iesiri i JOIN iesiri1 i1 USING (codies) WHERE i1.codobiect = "
                              "87301 AND i.operat = 1 AND i.datadoc BETWEEN '2024-01-01' AND '2024-01-31' AND "
                              "i.tipdoc IN (" +
                              String(c.tipuri) + "))";
        // January has 31 days, so 30 sold are 30 / 31 a day, and 62 days need 60. Rounding to
        // seven places is done here as well, so that both sides end on the same digits.
        const String baza = c.dePeZile ? "round(" + vandut + " / 31.0 * " + c.dePeZile + ", 7)" : vandut;
        const String norma = c.norma == 3 ? "(SELECT stocmax FROM nartobj WHERE codobiect = 87301)" : String("0");
        const String datorat = "(SELECT SUM(restacceptat) FROM comanda1 WHERE codobiect = 87301" +
                               String(c.termen ? " AND termen <= '2024-01-31'" : "") + ")";
        const double asteptat = Val("SELECT (" + baza + " + " + norma +
                                    " - (SELECT SUM(rest) FROM nirstoc WHERE codobiect = 87301) - " + datorat +
                                    ")::float8::text")
                                    .toDouble();
        EXPECT_DOUBLE_EQ(Nr(t, "Necesar"), asteptat);
        EXPECT_EQ(t->FieldByName("ARTICOL")->AsString(), "Ceai verde");
        EXPECT_EQ(t->FieldByName("PRODUCATOR")->AsString(), "PRODUCATOR CEAI");
        EXPECT_EQ(t->FieldByName("ULTFURN")->AsString(), "FURNIZOR GAMMA SRL");
    }
    // the need becomes a line of the last supplier
    w->BCentralizClick();
    // Uses the window of the last case. The rows carry the last supplier, and the centralisation
    // has to put it on the need line.
    TDataSet *a = w->TArt.get();
    ASSERT_EQ(a->RecordCount(), 1);
    EXPECT_EQ(Cod(a, "CodObiect"), 87301);
    EXPECT_EQ(Cod(a, "Furn"), 86100);
}

TEST_F(GenCmdF, SalesNeedPositionsAndChecksBeforeTheServer)
{
    // The query's parameters are left on the server as session settings, one for each position. A
    // position that was not set reads as a dash here, which makes it possible to prove that a
    // refused take-over sent nothing.
    const auto setare = [this](int n)
    { return Val("SELECT COALESCE(current_setting('PKG_LIST_BASE_NAPROVIZ2.P" + IntToStr(n) + "', true), '-')"); };
    Fereastra();
    // method 5: every document box, the transfers hidden
    SeteazaManevra("Tip", 5);
    w->txtDataVIni->SetText("01.01.2024");
    w->txtDataVScad->SetText("31.01.2024");
    w->txtDataCIni->SetText("01.12.2023");
    w->txtDataCScad->SetText("31.12.2023");
    // Three attempts follow, each with one more condition met. Each message names the next missing
    // choice, so the order is document kind, warehouse, accounting type.
    w->bPreluareClick();
    w->ckFactIes->SetChecked(true);
    w->bPreluareClick();
    w->chkGest->SetChecked(true);
    w->bPreluareClick();
    ASSERT_EQ(mesaje.size(), 3u);
    EXPECT_EQ(mesaje[0], "Alege cel putin un tip de document");
    EXPECT_EQ(mesaje[1], "Selectati cel putin o gestiune !");
    EXPECT_EQ(mesaje[2], "Selectati cel putin un tip contabil!");
    // nothing reached the server
    EXPECT_EQ(setare(4), "-");
    mesaje.clear();

    w->chkIOArt->SetChecked(true);
    for (TCheckBox *b : {w->ckFactIes, w->ckChitIes, w->ckMonetare, w->ckAvizIes, w->ckSubunitIes, w->ckBonuriIes})
        b->SetChecked(true);
    w->chkPeZile->SetChecked(true);
    SeteazaManevra("NrZile", 12);
    w->cTipAfectareStoc1->SetItemIndex(2);
    SeteazaManevra("CodClasa", 0);
    SeteazaManevra("CodPart", 87300);
    w->bPreluareClick();
    ASSERT_TRUE(mesaje.empty());
    // The expected positions, counted from 0. Among them are the compared period in 2 and 3, the
    // ticked document kinds in 4, the sales period in 6 and 7, the number of days in 12 and the
    // producer in 16. A shifted position would move values into the wrong condition without an
    // error.
    const char *const asteptat[26] = {"1", "1", "01.12.2023", "31.12.2023", "19,21,16,20,23,24", "0", "01.01.2024",
                                      "31.01.2024", "0", "0", "", "1", "12", "2", "0", "0", "87300", "0", "0", "0",
                                      "0", "", "0", "0", "0", "0"};
    for (int i = 0; i < 26; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(setare(i), asteptat[i]);
    }
    EXPECT_TRUE(w->tNecVanzPrev->Active());
    // the empty term mask is no date: position 10 stays unset on PostgreSQL
    TDateTime d;
    EXPECT_FALSE(TryStrToDate(Trim(w->txtTermen->Text()), d));
}

TEST_F(GenCmdF, ForecastNeedOfTheCurrentAndPreviousPeriods)
{
    VanzariCeai([this](const String &q) { Exec(q); });
    Fereastra();
    SeteazaManevra("Tip", 5);
    SeteazaManevra("CodPart", 87300);
    w->chkGest->SetChecked(true);
    w->chkIOArt->SetChecked(true);
    w->ckFactIes->SetChecked(true);
    w->txtDataVIni->SetText("01.01.2024");
    w->txtDataVScad->SetText("31.01.2024");
    w->txtDataCIni->SetText("01.12.2023");
    w->txtDataCScad->SetText("31.12.2023");
    w->bPreluareClick();
    TDataSet *t = w->tNecVanzPrev;
    ASSERT_EQ(t->RecordCount(), 1);
    // January's 30 invoiced and December's 50, each less the stock 4 and the 8 owed
    EXPECT_EQ(Nr(t, "Ies3"), 30);
    EXPECT_EQ(Nr(t, "Ies12"), 50);
    EXPECT_EQ(Nr(t, "Necesar"), 18);
    EXPECT_EQ(Nr(t, "Necesar2"), 38);
    // Needs are shown as whole numbers and sold quantities with up to two decimals. The fields
    // keep their full value; only the display differs.
    EXPECT_EQ(t->FieldByName("Necesar2")->DisplayFormat(), "#,##0");
    EXPECT_EQ(t->FieldByName("Ies3")->DisplayFormat(), "#,##0.##");
    EXPECT_EQ(w->lbSuplNrLinii->Caption(), "1 inreg.");
}

TEST_F(GenCmdF, EarlierFilterRowsAreNotCountedAgain)
{
    VanzariCeai([this](const String &q) { Exec(q); });
    // 6 more at the shop's reserve
    Exec("INSERT INTO nir (codnir, gest, datadoc, operat, anulat) VALUES (87302, 3, '2024-01-03', 1, 0)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, rest, cantitate) VALUES (87302, "
         "87302, 3, 87301, 1, 6, 6)");
    Fereastra();
    SeteazaManevra("Tip", 4);
    SeteazaManevra("CodPart", 87300);
    w->chkIOArt->SetChecked(true);
    w->ckFactIes->SetChecked(true);
    w->txtDataVIni->SetText("01.01.2024");
    w->txtDataVScad->SetText("31.01.2024");
    w->txtDataCIni->SetText("01.12.2023");
    w->txtDataCScad->SetText("31.12.2023");
    // The warehouse is added to the list of chosen ones instead of ticking all of them, because
    // the test is about how this list reaches the server.
    w->objGest->AddItem("1", "Magazin - raft");
    w->bPreluareClick();
    EXPECT_EQ(Nr(w->tNecVanz, "STOC"), 4);
    // the second take-over counts the reserve alone, not the shelf of the first
    w->lstSelGest->Items()->Clear();
    w->objGest->AddItem("3", "Magazin - rezerva");
    // The first take-over has disarmed its command. It is armed by hand so that the second runs in
    // the same window and the same server session, where the old filter rows could still be.
    w->Activ->SetChecked(true);
    w->bPreluareClick();
    EXPECT_EQ(Nr(w->tNecVanz, "STOC"), 6);
    // The figures alone could be right by chance, so the filter table itself is read: warehouse 3
    // stands there alone.
    EXPECT_EQ(Val("SELECT string_agg(valoare, ',') FROM tmp_manevra_liste WHERE filtru = 'CODGEST'"), "3");
}

TEST_F(GenCmdF, EmptySalesDatesTakeTheWorkingMonth)
{
    Fereastra();
    // February is used because its last day depends on the year: 28 in 2025 and 29 in 2024. A
    // fixed number of days would fail in one of the two.
    for (auto [luna, sfarsit] : {std::pair{TAnLuna{2025, 2}, "28.02.2025"}, std::pair{TAnLuna{2024, 2}, "29.02.2024"}})
    {
        SCOPED_TRACE(sfarsit);
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru(luna);
        g_AnLuna->SkipPropagarePeServer = false;
        w->txtDataVIni->SetText("");
        w->txtDataVScad->SetText("");
        // Only the empty fields are filled. The dates come from the working month and not from the
        // clock, which still stands in January 2024.
        w->SetParamsCaz5();
        EXPECT_EQ(w->txtDataVIni->Text(), "01.02." + IntToStr(luna.An));
        EXPECT_EQ(w->txtDataVScad->Text(), sfarsit);
    }
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 1});
    g_AnLuna->SkipPropagarePeServer = false;
}

TEST_F(GenCmdF, PerDayForecastOfTheDaysSuppliers)
{
    VanzariCeai([this](const String &q) { Exec(q); });
    // The link between article and supplier is what brings the tea into the per-day list; without
    // it the supplier of the day would have nothing to deliver.
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart) VALUES (87301, 87301, 86100)");
    Fereastra();
    SeteazaManevra("Tip", 6);
    // no supplier comes on a Monday: nothing is asked of the server
    SeteazaManevra("DataRef", EncodeDate(2024, 1, 15));
    ASSERT_TRUE(w->tPart->IsEmpty());
    // With no supplier due, the query would have an empty list to ask about. The take-over returns
    // before it, and the table is not even opened.
    w->bPreluareClick();
    EXPECT_FALSE(w->tNecVanzPrevZ->Active());

    // Wednesday: FURNIZOR GAMMA, the week's sales before the day over 28 days, 7 days to its next supply day
    SeteazaManevra("DataRef", EncodeDate(2024, 1, 17));
    ASSERT_FALSE(w->tPart->IsEmpty());
    w->bPreluareClick();
    TDataSet *t = w->tNecVanzPrevZ;
    ASSERT_TRUE(t->Active());
    ASSERT_EQ(t->RecordCount(), 1);
    EXPECT_EQ(Cod(t, "CodPart"), 86100);
    EXPECT_EQ(Nr(t, "Zile"), 7);
    // From 20 December to 16 January are 28 days, with 50 and 30 on invoices and 6 on a receipt.
    // 86 / 28 * 7 = 21.5 for the week, less 4 in stock and 8 owed leaves 9.5. The delivery note is
    // not of the counted kinds.
    EXPECT_DOUBLE_EQ(Nr(t, "Necesar"),
                     Val("SELECT (round((SELECT SUM(i1.cant) FROM iesiri i JOIN iesiri1 i1 USING (codies) WHERE "
                         "i1.codobiect = 87301 AND i.operat = 1 AND i.tipdoc IN (19, 21, 26) AND i.datadoc BETWEEN "
                         "'2023-12-20' AND '2024-01-16') / 28.0 * 7, 7) - 4 - 8)::float8::text")
                         .toDouble());
    EXPECT_EQ(Nr(t, "ULTPRACHIZ"), 7.5);
    EXPECT_EQ(w->lbNrLinii6->Caption(), "1 inreg.");

    // the list failing: a beep, and the table opens on what the working table holds
    const int bipuri = platform::BeepCount();
    // Taking the link table away makes the server refuse the list. Unlike in method 1, the error
    // does not leave the handler, so the call needs no guard here.
    Superuser("ALTER TABLE demo.nartcli RENAME TO nartcli_x");
    w->bPreluareClick();
    // Put back before the checks, as the table is shared with all other tests.
    Superuser("ALTER TABLE demo.nartcli_x RENAME TO nartcli");
    EXPECT_EQ(platform::BeepCount(), bipuri + 1);
    EXPECT_TRUE(w->tNecVanzPrevZ->Active());
}

// ---------------------------------------------------------------------------------------------------------------
// need from the average daily demand (method 3)

// One customer sale to cover: sugar of its own producer (supplier terms: 14 days of stock, 3 days' delivery), 80
// invoiced at the shop between 1 and 10 January, 50 in stock on its shelf, a customer order of 16 in the period; a
// brown sugar of the same producer with nothing. The 6th and the 7th are days off (the 7th listed twice).
void MedieZilnica(const std::function<void(const String &)> &Exec)
{
    // the session's working month, as the login sets it, and the month's accounting type of the stock
    Exec("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    Exec("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, mg) VALUES (87401, 1, 0, 0, "
         "2024, 1, 0) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (87400, 'PRODUCATOR ZAHAR')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern, codproducator) VALUES (87401, 4, 'Zahar', "
         "'Z1', 87400), (87402, 4, 'Zahar brun', 'Z2', 87400)");
    // The supplier's terms are what turn a daily average into a need: stock for 14 days, and 3
    // days until a delivery arrives.
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, zilestoc, duratatr) VALUES (87401, 87401, 87400, 14, 3)");
    // The day listed twice tests the count of working days. From 1 to 10 January there are 10
    // days, and 8 remain when the two days off are counted once each.
    Exec("INSERT INTO zineluc1 (data) VALUES ('2024-01-06'), ('2024-01-07'), ('2024-01-07')");
    Exec("INSERT INTO iesiri (codies, tipdoc, operat, anulat, datadoc, subunitatea) VALUES (87401, 19, 1, 0, "
         "'2024-01-05', 2)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (87401, 87401, 87401, 80)");
    Exec("INSERT INTO nir (codnir, gest, datadoc, operat, anulat) VALUES (87401, 1, '2024-01-02', 1, 0)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, rest, cantitate) VALUES (87401, "
         "87401, 1, 87401, 1, 50, 50)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, datadoc) VALUES (87401, 18, 2024, 1, "
         "2, 1, '2024-01-03')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantcomandat, cantacceptat, "
         "restacceptat) VALUES (87401, 87401, 1, 87401, 16, 16, 16)");
}

TEST_F(GenCmdF, DailyDemandNeedOverTheWorkingDays)
{
    MedieZilnica([this](const String &q) { Exec(q); });
    const int64_t vecheImplicita = g_SubunitateDefault;
    g_SubunitateDefault = 2;
    // The statement of a case stays in force for the ones after it. That is why the third case
    // puts the stock back to 50 and the last one can remove the supplier's terms for good.
    struct Caz
    {
        const char *nume;
        const char *sql;
        int64_t sesiune;
        double necesar;
        int64_t preluat;
    };
    // r = 80 / 8 = 10 a day; P = S - r * T
    const Caz cazuri[] = {
        {"stock above the delivery time's sales", nullptr, 2, 120, 1},
        {"stock under the delivery time's sales", "UPDATE nirstoc SET rest = 20 WHERE codnirstoc = 87401", 2, 140, 1},
        {"head office works on the default subunit", "UPDATE nirstoc SET rest = 50 WHERE codnirstoc = 87401", 1, 120,
         1},
        {"a blocked invoice of the period is not sold",
         "WITH i AS (INSERT INTO iesiri (codies, tipdoc, operat, anulat, blocat, datadoc, subunitatea) VALUES (87402, "
         "19, 1, 0, 1, '2024-01-05', 2)) INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (87402, 87402, "
         "87401, 40)",
         2, 120, 1},
        {"no supplier terms", "DELETE FROM nartcli WHERE codnartcli = 87401", 2, 0, 0},
    };
    // At 10 a day, 14 days need 140. A stock of 50 loses 30 during the 3 days of delivery, and the
    // 20 left are taken off: 120. With a stock of 20 nothing would be left by then, so the full
    // 140 are needed. Without terms the need would be -50 and ends at 0.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        if (c.sql)
            Exec(c.sql);
        // The window opens under the shop in all cases. The head office is set only for the
        // take-over and taken back right after it, before the results are read.
        a->VS.g_Subunitate = 2;
        Fereastra();
        a->VS.g_Subunitate = c.sesiune;
        SeteazaManevra("Tip", 3);
        SeteazaManevra("CodPart", 87400);
        SeteazaManevra("DataStart", EncodeDate(2024, 1, 1));
        SeteazaManevra("DataStop", EncodeDate(2024, 1, 10));
        w->chkGest->SetChecked(true);
        w->chkIOArt->SetChecked(true);
        w->bPreluareClick();
        a->VS.g_Subunitate = 2;
        ASSERT_TRUE(mesaje.empty()) << mesaje.front().toStdString();
        EXPECT_EQ(w->NrZile, 8);
        TDataSet *t = w->tStocMed;
        ASSERT_TRUE(t->Locate("CodObiect", Variant(qlonglong(87401))));
        // the same need worked out apart from the window's query
        const double asteptat =
            Val("SELECT (CASE WHEN s - r * t < 0 THEN r * z ELSE r * z - (s - r * t) END)::float8::text FROM (SELECT "
                "(SELECT SUM(rest) FROM nirstoc WHERE codobiect = 87401) AS s, (SELECT SUM(l.cant) FROM iesiri1 l JOIN "
                "iesiri i USING (codies) WHERE l.codobiect = 87401 AND COALESCE(i.blocat,0) = 0) / 8.0 AS r, COALESCE((SELECT zilestoc FROM nartcli WHERE codobiect = 87401), 0) "
                "AS z, COALESCE((SELECT duratatr FROM nartcli WHERE codobiect = 87401), 0) AS t) x")
                .toDouble();
        // Compared twice: with the figure computed by separate SQL from the data as it now stands,
        // and with the fixed number of the case. A mistake made in both formulas would still miss
        // the fixed one.
        EXPECT_DOUBLE_EQ(Nr(t, "Necesar"), std::max(0.0, asteptat));
        EXPECT_DOUBLE_EQ(Nr(t, "Necesar"), c.necesar);
        EXPECT_EQ(Cod(t, "Preluat"), c.preluat);
        EXPECT_EQ(Cod(t, "Subunitatea"), 2);
        EXPECT_EQ(t->FieldByName("Den_Subunit")->AsString(), "Magazin");
        EXPECT_EQ(Nr(t, "TotalVandut"), 80);
        EXPECT_EQ(Nr(t, "Zile"), 8);
        // the customers' daily average: over the stock days here, over the working days in the order table
        EXPECT_EQ(Nr(t, "TotalComandat"), 16);
        // The 16 ordered are spread over the 14 stock days, which gives 1.1428571. Without terms
        // there are no stock days, and the 8 working days take their place: 2.
        EXPECT_DOUBLE_EQ(Nr(t, "STOCMED"), c.preluat ? 1.1428571 : 2);
        TDataSet *tc = w->tStocMedC;
        ASSERT_TRUE(tc->Locate("CodObiect", Variant(qlonglong(87401))));
        EXPECT_EQ(Nr(tc, "STOCMED"), 2);
        EXPECT_EQ(Cod(tc, "Preluat"), c.preluat);
        // an article without sales or stock needs nothing
        ASSERT_TRUE(t->Locate("CodObiect", Variant(qlonglong(87402))));
        // The article is listed all the same, with 0 and unticked, so that the user can see that
        // it was looked at.
        EXPECT_EQ(Nr(t, "Necesar"), 0);
        EXPECT_EQ(Cod(t, "Preluat"), 0);
    }
    g_SubunitateDefault = vecheImplicita;
}

TEST_F(GenCmdF, DailyDemandOfAPeriodOfDaysOffChangesNothing)
{
    MedieZilnica([this](const String &q) { Exec(q); });
    Fereastra();
    SeteazaManevra("Tip", 3);
    SeteazaManevra("CodPart", 87400);
    SeteazaManevra("DataStart", EncodeDate(2024, 1, 1));
    SeteazaManevra("DataStop", EncodeDate(2024, 1, 10));
    w->chkGest->SetChecked(true);
    w->bPreluareClick();
    // the accounting types first
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Selectati cel putin un tip contabil!");
    mesaje.clear();
    w->chkIOArt->SetChecked(true);
    w->bPreluareClick();
    ASSERT_TRUE(mesaje.empty());
    // The count from a good take-over is kept as a reference. It has to be above 0, or the
    // comparison at the end would hold for an empty table too.
    const int n = w->tStocMed->RecordCount();
    ASSERT_GT(n, 0);
    SeteazaManevra("DataStart", EncodeDate(2024, 1, 6));
    SeteazaManevra("DataStop", EncodeDate(2024, 1, 7));
    // The gathering is called directly, past the command's own checks, for two days that are both
    // off. Dividing by no working days is impossible, so it says so and leaves the rows of the
    // earlier take-over as they were.
    w->PreiaDateStocMediu1();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Perioada cu toate zilele libere !``");
    EXPECT_EQ(w->NrZile, 0);
    EXPECT_TRUE(w->tStocMed->Active());
    EXPECT_EQ(w->tStocMed->RecordCount(), n);
}

TEST_F(GenCmdF, DailyDemandOpensLaunchedOrdersIntoTheGenericRecipe)
{
    MedieZilnica([this](const String &q) { Exec(q); });
    // a cake of the same producer launched to production: 4 ordered, its generic recipe makes 2 of 3 sugar; an
    // exceptional line and a launched line of a project count nowhere
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codproducator) VALUES (87403, 4, 'Prajitura', 87400)");
    // Two recipes for the cake, one generic. The other would need 50 of sugar for one cake, so
    // using it would give a very different figure.
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant, generic) VALUES (87401, 87403, 2, 1), (87402, 87403, 1, "
         "0)");
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (87401, 87401, 87401, 3), (87402, "
         "87402, 87401, 50)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantcomandat, culansare, codproiect, "
         "exceptional) VALUES (87402, 87401, 2, 87403, 4, 1, 0, 0), (87403, 87401, 3, 87401, 7, 0, 0, 1), (87404, "
         "87401, 4, 87403, 9, 1, 5, 0)");
    Fereastra();
    SeteazaManevra("Tip", 3);
    SeteazaManevra("CodPart", 87400);
    SeteazaManevra("DataStart", EncodeDate(2024, 1, 1));
    SeteazaManevra("DataStop", EncodeDate(2024, 1, 10));
    w->chkGest->SetChecked(true);
    w->chkIOArt->SetChecked(true);
    w->bPreluareClick();
    TDataSet *t = w->tStocMed;
    // The same sugar appears once for each product it is needed for, so the rows are collected by
    // product and not by article.
    std::map<int64_t, double> comandat;
    for (t->First(); !t->Eof(); t->Next())
        if (Cod(t, "CodObiect") == 87401)
            comandat[Cod(t, "Produs")] = Nr(t, "TotalComandat");
    // the sugar on its own and under the cake, 4 / 2 * 3
    EXPECT_EQ(comandat, (std::map<int64_t, double>{{87401, 16}, {87403, 6}}));
    TDataSet *tc = w->tStocMedC;
    ASSERT_TRUE(tc->Locate("CodObiect", Variant(qlonglong(87403))));
    // The order table keeps the cake as it was ordered, 4 pieces, while the detail table shows its
    // sugar. The two must not be mixed, as both are read by the centralisation.
    EXPECT_EQ(Nr(tc, "TotalComandat"), 4);
    ASSERT_TRUE(tc->Locate("CodObiect", Variant(qlonglong(87401))));
    EXPECT_EQ(Nr(tc, "TotalComandat"), 16);
}

// Flour with the customer orders of three subunits (head office 1, shop 2, depot 3) in the period; with 14 days of
// stock and no delivery time each subunit needs 14 / 8 of its sales less its stock: 30, -10 and 5.
void MedieZilnicaFirma(const std::function<void(const String &)> &Exec)
{
    // the session's working month, as the login sets it, and the month's accounting type of the stock
    Exec("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    Exec("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, mg) VALUES (87401, 1, 0, 0, "
         "2024, 1, 0) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (87500, 'PRODUCATOR FAINA')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern, codproducator, stocmed) VALUES (87501, 4, "
         "'Faina', 'F1', 87500, 7), (87502, 4, 'Faina integrala', 'F2', 87500, 0)");
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, stocmed) VALUES (87501, 87501, 2, 3)");
    // A delivery time of 0 keeps the formula simple: nothing is sold while waiting, so the whole
    // stock counts against the need.
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, zilestoc, duratatr) VALUES (87501, 87501, 87500, 14, 0)");
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit, tip) VALUES (87501, 'Sediu - magazie', 1, 0)");
    Exec("INSERT INTO zineluc1 (data) VALUES ('2024-01-06'), ('2024-01-07')");
    int cod = 87500;
    // One round for each subunit with its warehouse, sales, stock and orders. Over 8 days the shop
    // sells 5 a day and needs 70 - 40 = 30, the depot sells nothing and has 10 too many, and the
    // head office needs 14 - 9 = 5.
    for (auto [sub, gest, vandut, stoc, comandat] :
         {std::tuple{2, 1, 40, 40, 10}, std::tuple{3, 2, 0, 10, 5}, std::tuple{1, 87501, 8, 9, 1}})
    {
        ++cod;
        const String c = IntToStr(cod);
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, datadoc) VALUES (" + c +
             ", 18, 2024, 1, " + IntToStr(sub) + ", 1, '2024-01-03')");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantcomandat) VALUES (" + c + ", " +
             c + ", 1, 87501, " + IntToStr(comandat) + ")");
        Exec("INSERT INTO nir (codnir, gest, datadoc, operat, anulat) VALUES (" + c + ", " + IntToStr(gest) +
             ", '2024-01-02', 1, 0)");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, rest, cantitate) VALUES (" + c +
             ", " + c + ", " + IntToStr(gest) + ", 87501, 1, " + IntToStr(stoc) + ", " + IntToStr(stoc) + ")");
        // A subunit without sales gets no invoice at all, which is the case the query has to bear:
        // stock and orders without any sales row to join.
        if (vandut > 0)
        {
            Exec("INSERT INTO iesiri (codies, tipdoc, operat, anulat, datadoc, subunitatea) VALUES (" + c +
                 ", 19, 1, 0, '2024-01-05', " + IntToStr(sub) + ")");
            Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (" + c + ", " + c + ", 87501, " +
                 IntToStr(vandut) + ")");
        }
    }
}

TEST_F(GenCmdF, DailyDemandAtFirmLevelSummedOrSplitBySubunit)
{
    MedieZilnicaFirma([this](const String &q) { Exec(q); });
    // The same take-over in a new window, once summed for the firm and once split by subunit.
    const auto preia = [this](bool Defalcat)
    {
        Fereastra();
        SeteazaManevra("Tip", 3);
        SeteazaManevra("CodPart", 87500);
        SeteazaManevra("DataStart", EncodeDate(2024, 1, 1));
        SeteazaManevra("DataStop", EncodeDate(2024, 1, 10));
        w->chkGest->SetChecked(true);
        w->chkIOArt->SetChecked(true);
        w->chkCumulat->SetChecked(true);
        w->chkDefalcat->SetChecked(Defalcat);
        w->bPreluareClick();
        ASSERT_TRUE(mesaje.empty()) << mesaje.front().toStdString();
    };
    // the firm's free stock of the article, apart from the window
    const double stocFirma = Val("SELECT SUM(rest)::float8::text FROM nirstoc WHERE codobiect = 87501").toDouble();

    preia(false);
    TDataSet *t = w->tStocMed;
    ASSERT_TRUE(t->Locate("CodObiect", Variant(qlonglong(87501))));
    // The needs are summed with their signs, 30 - 10 + 5 = 25, so the depot's surplus covers part
    // of the shop's need. In the split list below there is no such exchange.
    EXPECT_EQ(Nr(t, "Necesar"), 25);
    EXPECT_EQ(Nr(t, "Stoc"), 59);
    EXPECT_EQ(Nr(t, "TotalVandut"), 48);
    EXPECT_EQ(Nr(t, "TotalComandat"), 16);
    EXPECT_EQ(Nr(t, "StocF"), stocFirma);
    // met in more than one subunit: the article's own norm
    EXPECT_EQ(Nr(t, "StocMedNom"), 7);
    EXPECT_EQ(t->FieldByName("Den_Subunit")->AsString(), "Cumulat Firma");
    EXPECT_EQ(Cod(t, "Subunitatea"), 1);
    EXPECT_EQ(Cod(t, "Preluat"), 1);
    EXPECT_FALSE(w->ksSkipDataChange);
    int randuri = 0;
    // Counted by hand because the Locate above would be satisfied by the first of several rows. At
    // firm level the three subunits have to be one row.
    for (t->First(); !t->Eof(); t->Next())
        randuri += Cod(t, "CodObiect") == 87501;
    EXPECT_EQ(randuri, 1);
    ASSERT_TRUE(w->tStocMedC->Locate("CodObiect", Variant(qlonglong(87501))));
    EXPECT_EQ(Nr(w->tStocMedC, "Necesar"), 25);

    preia(true);
    t = w->tStocMed;
    // Keys join article and subunit in one number: 87501 and subunit 2 give 875012. The comparison
    // of the whole map then also catches a row too many.
    std::map<int64_t, double> peSubunitati;
    std::map<int64_t, int64_t> alegere;
    for (t->First(); !t->Eof(); t->Next())
    {
        peSubunitati[Cod(t, "CodObiect") * 10 + Cod(t, "Subunitatea")] = Nr(t, "Necesar");
        alegere[Cod(t, "CodObiect") * 10 + Cod(t, "Subunitatea")] = Cod(t, "CanSelectSubunit");
        if (Cod(t, "CodObiect") == 87501)
            EXPECT_EQ(Nr(t, "StocF"), stocFirma);
    }
    // the depot's stock above its need ends at 0; the article without orders has no subunit and may be given one
    EXPECT_EQ(peSubunitati,
              (std::map<int64_t, double>{{875011, 5}, {875012, 30}, {875013, 0}, {875020, 0}}));
    EXPECT_EQ(alegere, (std::map<int64_t, int64_t>{{875011, 0}, {875012, 0}, {875013, 0}, {875020, 1}}));
}

// ---------------------------------------------------------------------------------------------------------------
// need from the production requirements and from need documents (method 2)

// Need document 87601 of week 2 of 2024 takes in a detailing of the shop asking 100 of a flour (10 taken off, 60
// still open); an earlier week's detailing still holds 40 of it. The shop holds 30 of it, 4 reserved; suppliers owe
// 7 overdue, 3 in the week and 50 later; customers want 6 in the week and 2 overdue. Its average norm at the shop is
// 10. Another need document of the week plans 8 of it and needs 9. Offers price it at 2.5; the article's second unit
// holds 2 of the first (relation 1).
void NecesarProductie(const std::function<void(const String &)> &Exec)
{
    Exec("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    Exec("INSERT INTO nart (codarticol, den_articol, codum, d1, d2, d3, relatieum1) VALUES (87600, 'Faina alba', 1, 2, "
         "5, 10, 1)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern) VALUES (87601, 87600, 'Faina alba', 'FA1'), "
         "(87602, 87600, 'Paine proprie', 'PP1')");
    Exec("UPDATE nartobj SET produspropriu = 1 WHERE codobiect = 87602");
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, stocmin, stocmed, stocmax) VALUES "
         "(87601, 87601, 2, 5, 10, 20)");
    Exec("INSERT INTO necesar (codnecesar, nrdoc, an, saptamana, subunitatea, supliment) VALUES (87601, 1, 2024, 2, 2, 0), "
         "(87602, 2, 2024, 2, 2, 0)");
    // This belongs to another need document of the same week. Its planned 8 and its needed 9 are
    // both taken into account when the first document's need is worked out.
    Exec("INSERT INTO necesarobj (codnecesar, codobiect, detper, teoretic) VALUES (87602, 87601, 8, 9)");
    Exec("INSERT INTO planifprod (codplanifprod, nrdoc, saptamana, subunitatea) VALUES (87601, 'D1', 2, 2), (87602, "
         "'D0', 1, 2)");
    Exec("INSERT INTO necesardoc (codnecesardoc, codnecesar, codplanifprod) VALUES (87601, 87601, 87601)");
    // Of the first line's 100, 10 were cancelled and 60 are still open, so 90 are planned and 30
    // used. The second line is an earlier week's, and the third is a product of the firm's own,
    // which is not bought.
    Exec("INSERT INTO planifprod1 (codplanifprod1, codplanifprod, codobiect, cant, cantanulat, rest) VALUES (87601, "
         "87601, 87601, 100, 10, 60), (87602, 87602, 87601, 50, 0, 40), (87603, 87601, 87602, 12, 0, 12)");
    Exec("INSERT INTO nir (codnir, gest, datadoc, operat, anulat) VALUES (87601, 1, '2024-01-02', 1, 0)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, rest, cantitate) VALUES (87601, 87601, "
         "1, 87601, 1, 30, 30)");
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codcomanda1, codobiect, rest) VALUES (87601, 87601, 0, "
         "87601, 4)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, datadoc) VALUES (87601, 8, 2024, 1, "
         "2, 1, '2024-01-02'), (87602, 18, 2024, 1, 2, 1, '2024-01-02')");
    int l = 87600;
    // Three supplier lines and two customer lines, placed before, inside and after the week from 8
    // to 14 January. The 50 due later must be shown, but may not lower the need.
    for (auto [cmd, rest, termen] : {std::tuple{87601, 7, "2024-01-05"}, std::tuple{87601, 3, "2024-01-10"},
                                     std::tuple{87601, 50, "2024-01-20"}, std::tuple{87602, 6, "2024-01-12"},
                                     std::tuple{87602, 2, "2024-01-03"}})
    {
        ++l;
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, restacceptat, termen) "
             "VALUES (" +
             IntToStr(l) + ", " + IntToStr(cmd) + ", " + IntToStr(l - 87600) + ", 87601, " + IntToStr(rest) + ", " +
             IntToStr(rest) + ", '" + termen + "')");
    }
    Exec("INSERT INTO oferta (codoferta, tipdoc, operat, anulat, datastart, dataend) VALUES (87601, 17, 1, 0, '2024-01-01', "
         "'2024-12-31')");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret) VALUES (87601, 87601, 87601, 2.5)");
}

// The need of the flour worked out apart from the window, from the documents themselves.
String NecesarFainaSql(const String &Norma, bool CuDetaliereaProprie)
{
    // What will be free at the end of the week: stock, less the norm, less reservations, plus what
    // suppliers owe up to its last day, less what customers want. With a norm of 10 this is 30 -
    // 10 - 4 + 10 - 8 = 18.
    const String s = "(SELECT SUM(rest) FROM nirstoc WHERE codobiect = 87601) - " + Norma +
                     " - (SELECT SUM(rest) FROM rezervats WHERE codobiect = 87601) + (SELECT SUM(restacceptat) FROM "
                     "comanda1 WHERE codcomanda = 87601 AND termen <= '2024-01-14') - (SELECT SUM(restacceptat) FROM "
                     "comanda1 WHERE codcomanda = 87602)";
    // The earlier detailing of 40 and the planned 8 are taken off: 18 - 48 = -30. With the
    // document's own open 60 it is -90.
    const String b = "(" + s + " - (SELECT rest FROM planifprod1 WHERE codplanifprod1 = 87602)" +
                     (CuDetaliereaProprie ? " - (SELECT rest FROM planifprod1 WHERE codplanifprod1 = 87601)" : "") +
                     " - (SELECT SUM(o.detper) FROM necesarobj o JOIN necesar n USING (codnecesar) WHERE n.an = 2024 AND "
                     "n.saptamana = 2 AND o.codobiect = 87601))";
    // A surplus counts as 0, a shortage turns positive. The 9 needed by the week's other document
    // are then taken off, giving 21 and 81. The result can fall below 0, and callers cut it there.
    return "SELECT (CASE WHEN " + b + " > 0 THEN 0 ELSE -" + b +
           " END - (SELECT SUM(o.teoretic) FROM necesarobj o JOIN necesar n USING (codnecesar) WHERE n.an = 2024 AND "
           "n.saptamana = 2 AND n.codnecesar <> 87601 AND o.codobiect = 87601))::float8::text";
}

TDataSet *SursaTip(TGenComFurn *w, int Tip) { return w->SursaTip(Tip); }

// A fixture for the need documents. Each of its tests starts with a shown window in method 2, with
// week, document, norm and one detailing chosen, so that the take-over can be called at once.
class NecesarProd : public GenCmdF
{
protected:
    // The data is written after the base has set subunit and clock and before the window opens.
    void SetUp() override
    {
        GenCmdF::SetUp();
        NecesarProductie([this](const String &q) { Exec(q); });
        Fereastra();
        Pregateste();
    }
    // Kept apart from SetUp so that a test can open a second window and bring it to the same
    // state. A new window knows nothing of the document chosen in the old one.
    void Pregateste()
    {
        SeteazaManevra("Tip", 2);
        SeteazaManevra("DataStart", EncodeDate(2024, 1, 8));
        SeteazaManevra("DataStop", EncodeDate(2024, 1, 14));
        SeteazaManevra("DataRef", EncodeDate(2024, 1, 10));
        // a change of week starts a new document: the saved one is chosen after it
        w->Setimana->SetValue(2);
        SeteazaManevra("CodNecesar", 87601);
        // The dates are written again because choosing the week sets them from the week itself.
        // The second time they are sure to be those of the data.
        SeteazaManevra("DataStart", EncodeDate(2024, 1, 8));
        SeteazaManevra("DataStop", EncodeDate(2024, 1, 14));
        SeteazaManevra("TipNecesar", 3);
        // The list counts from 0 and the settings record from 1, so place 2 and value 3 are both
        // the average stock.
        w->CTipAfectareStoc->SetItemIndex(2);
        w->lstDetalieri->Items()->Add("D1");
    }
    // Answers whether the flour is among the rows and moves the cursor to it. Checks of single
    // fields after this call therefore read the flour's row.
    bool Faina()
    {
        return w->tNecesar1->Active() && w->tNecesar1->Locate("CodObiect", Variant(qlonglong(87601)));
    }
};

TEST_F(NecesarProd, NeedOfTheDetailedMaterialAsIndependentSums)
{
    struct Caz
    {
        const char *nume;
        const char *sql;
        int tipNecesar;
        bool cuPreluareDate;
        const char *norma;
        double teoretic;
    };
    // S = 30 - N - 4 + 7 + 3 - 6 - 2; B = S - 40 (earlier detailing) - 8 (planned by the week's documents); the need
    // -B less the 9 the week's other document needs
    const Caz cazuri[] = {
        {"average norm", nullptr, 3, false, "10", 21},
        {"no norm", nullptr, 1, false, "0", 11},
        {"maximum norm", nullptr, 4, false, "20", 31},
        {"the first save's inner run also takes this need's open detailing", nullptr, 3, true, "10", 81},
        {"covered by stock: the other documents' need makes it negative, shown as 0", "UPDATE nirstoc SET rest = 200 "
                                                                                       "WHERE codnirstoc = 87601",
         3, false, "10", 0},
    };
    // All cases share one window, and a statement of a case stays in force. The raised stock comes
    // last for that reason.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        if (c.sql)
            Exec(c.sql);
        // each case gathers a document whose lines were never saved (the gathering's own save writes them)
        Exec("DELETE FROM necesarobj WHERE codnecesar = 87601");
        // Computed before the take-over, because the gathering saves lines of this document, and
        // the separate SQL reads that same table.
        const double calculat = Val(NecesarFainaSql(c.norma, c.cuPreluareDate)).toDouble();
        SeteazaManevra("TipNecesar", c.tipNecesar);
        w->CTipAfectareStoc->SetItemIndex(c.tipNecesar - 1);
        // Switched on for the one call and off right after it. In the case that uses it, the open
        // 60 of the document's own detailing are needed as well, and 21 becomes 81.
        w->CuPreluareDate = c.cuPreluareDate;
        w->Activ->SetChecked(true);
        w->bPreluareClick();
        w->CuPreluareDate = false;
        ASSERT_TRUE(mesaje.empty()) << mesaje.front().toStdString();
        ASSERT_TRUE(Faina());
        TDataSet *t = w->tNecesar1;
        // With 200 in stock the surplus makes the document's part 0, and the other document's 9
        // would give -9. The grid shows 0 instead.
        EXPECT_DOUBLE_EQ(Nr(t, "Teoretic"), std::max(0.0, calculat));
        EXPECT_DOUBLE_EQ(Nr(t, "Teoretic"), c.teoretic);
        // Relation 1 with a factor of 2 halves the quantity for the second unit.
        EXPECT_DOUBLE_EQ(Nr(t, "TeoreticUM1"), std::max(0.0, calculat) / 2);
        EXPECT_DOUBLE_EQ(Nr(t, "PMP"), 2.5);
        EXPECT_DOUBLE_EQ(Nr(t, "ValPMP"), std::max(0.0, calculat) * 2.5);
        EXPECT_EQ(Nr(t, "Stoc"), 30 + (c.sql ? 170 : 0));
        EXPECT_EQ(Nr(t, "Rezervat"), 4);
        EXPECT_EQ(Nr(t, "CMDFURN"), 7);
        EXPECT_EQ(Nr(t, "CMDFURNPER"), 3);
        EXPECT_EQ(Nr(t, "CMDFURNNEXT"), 50);
        EXPECT_EQ(Nr(t, "CMDCLI"), 6);
        EXPECT_EQ(Nr(t, "CMDCLIPANALA"), 2);
        EXPECT_EQ(Nr(t, "DETPER"), 60);
        EXPECT_EQ(Nr(t, "DETPERPREC"), 40);
        // Planned is 100 less the 10 cancelled, used is that less the 60 still open. Both come
        // from the document's own detailing, not from the earlier week's.
        EXPECT_EQ(Nr(t, "Planif"), 90);
        EXPECT_EQ(Nr(t, "Consum"), 30);
        EXPECT_EQ(Nr(t, "StocOptim"), 10);
        EXPECT_EQ(Cod(t, "NRCRT"), 1);
        EXPECT_EQ(Nr(t, "CMDFURNN"), 0);
        EXPECT_EQ(Cod(t, "Blocat"), 0);
        EXPECT_EQ(w->lbNrLinii->Caption(), IntToStr(t->RecordCount()) + " inreg.");
    }
}

TEST_F(NecesarProd, SupplementRowsAreTheDetailedQuantitiesOfBoughtArticles)
{
    // a change of kind starts a new document: the saved supplement is chosen after it
    SeteazaManevra("Supliment", 1);
    SeteazaManevra("CodNecesar", 87601);
    w->lstDetalieri->Items()->Add("D1");
    // A supplement asks for exactly what was detailed. Stock, norms, orders and earlier weeks do
    // not lower it, which is why those columns have to be 0 although the data for them exists.
    w->bPreluareClick();
    TDataSet *t = w->tNecesar1;
    ASSERT_TRUE(t->Active());
    // the own bread never comes
    EXPECT_EQ(t->RecordCount(), 1);
    ASSERT_TRUE(Faina());
    EXPECT_EQ(Nr(t, "Teoretic"), 100);
    // Here the cancelled 10 are not taken off: planned is the full 100, and used is 100 less the
    // open 60.
    EXPECT_EQ(Nr(t, "Planif"), 100);
    EXPECT_EQ(Nr(t, "DETPER"), 60);
    EXPECT_EQ(Nr(t, "Consum"), 40);
    for (const char *c : {"Stoc", "StocMin", "Rezervat", "CMDFURN", "CMDCLI", "DETPERPREC"})
    {
        SCOPED_TRACE(c);
        EXPECT_EQ(Nr(t, c), 0);
    }
}

TEST_F(NecesarProd, SecondUnitByTheArticlesRelation)
{
    // need 21; factors 2, 5, 10
    const double gol = -1;
    const std::pair<int, double> cazuri[] = {
        {1, 10.5}, {7, 10.5}, {2, 2.1},  {8, 2.1},   {3, 0.21},  {9, 0.21}, {4, 42},
        {10, 42},  {5, 210},  {11, 210}, {6, 2100},  {12, 2100}, {0, gol},  {13, gol},
    };
    // Relations 1 to 3 divide by the first factor, the first two or all three: 21 / 2 = 10.5, 21 /
    // 10 = 2.1 and 21 / 100 = 0.21. Relations 4 to 6 multiply in the same way. Numbers 7 to 12
    // repeat the six, and 0 and 13 give no second unit at all.
    for (const auto &[relatie, asteptat] : cazuri)
    {
        SCOPED_TRACE(relatie);
        Exec("UPDATE nart SET relatieum1 = " + IntToStr(relatie) + " WHERE codarticol = 87600");
        // The lines saved by the pass before would count as this document's own and change the
        // need. They are removed so that each relation starts from the same 21.
        Exec("DELETE FROM necesarobj WHERE codnecesar = 87601");
        w->PreiaDateNecesar4();
        ASSERT_TRUE(Faina());
        ASSERT_EQ(Nr(w->tNecesar1, "Teoretic"), 21);
        TField *f = w->tNecesar1->FieldByName("TEORETICUM1");
        // An empty field would read as 0, which is also a possible quantity. The value -1 stands
        // for empty, so the two cannot be confused.
        EXPECT_DOUBLE_EQ(f->IsNull() ? gol : f->AsFloat(), asteptat);
    }
    // a zero factor for a dividing relation: empty
    Exec("UPDATE nart SET relatieum1 = 2, d2 = 0 WHERE codarticol = 87600");
    Exec("DELETE FROM necesarobj WHERE codnecesar = 87601");
    // Dividing by a factor of 0 must leave the field empty. The whole query would fail for one
    // such article otherwise.
    w->PreiaDateNecesar4();
    ASSERT_TRUE(Faina());
    EXPECT_TRUE(w->tNecesar1->FieldByName("TEORETICUM1")->IsNull());
}

TEST_F(NecesarProd, SavedDocumentReadBackKeepsItsValuesButTheNeedsLiveOrders)
{
    w->bPreluareClick();
    ASSERT_TRUE(Faina());
    TDataSet *t = w->tNecesar1;
    t->Edit();
    // the second unit follows the accepted quantity
    t->FieldByName("Acceptat")->SetAsFloat(25.125);
    t->Post();
    // Half of 25.125 with all its digits: the second unit is worked out again when the accepted
    // quantity is stored, without rounding to the grid's decimals.
    EXPECT_DOUBLE_EQ(Nr(t, "AcceptatUM1"), 12.5625);
    w->SalveazaLiniiNecesar();
    // read on another connection: the saved line
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    ASSERT_EQ(Scalar(b, "SELECT acceptat::float8 || '/' || teoretic::float8 || '/' || stoc::float8 || '/' || "
                        "pmp::float8 FROM necesarobj WHERE codnecesar = 87601 AND codobiect = 87601"),
              "25.125/21/30/2.5");

    // since then: more stock, a supplier order made from this need still owing 7, the article blocked
    Exec("UPDATE nirstoc SET rest = 200 WHERE codnirstoc = 87601");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, datadoc) VALUES (87603, 8, 2024, 1, "
         "2, 1, '2024-01-09')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, restacceptat, termen) "
         "VALUES (87610, 87603, 1, 87601, 9, 7, '2024-01-12')");
    Exec("INSERT INTO necesarcmd (codnecesarcmd, codnecesar, codcomanda) VALUES (87601, 87601, 87603)");
    Exec("UPDATE nartobj SET blocat = 1 WHERE codobiect = 87601");
    Exec("UPDATE oferta1 SET pret = 4 WHERE codoferta1 = 87601");

    Fereastra();
    Pregateste();
    // Reads the document instead of gathering again. Stock 30, price 2.5 and the need of 21 are
    // those of the saving, although the database now says 200 and 4.
    w->PreiaDateDinDocNecesar();
    ASSERT_TRUE(Faina());
    t = w->tNecesar1;
    EXPECT_EQ(Nr(t, "Stoc"), 30);
    EXPECT_EQ(Nr(t, "Teoretic"), 21);
    EXPECT_EQ(Nr(t, "Acceptat"), 25.125);
    EXPECT_EQ(Nr(t, "PMP"), 2.5);
    // Orders made from this document are read live, so 7 are already on their way and 25.125 - 7 =
    // 18.125 remain to be ordered. The blocked mark is live too, as it decides what may still be
    // ordered.
    EXPECT_EQ(Nr(t, "CMDFURNN"), 7);
    EXPECT_EQ(Nr(t, "Necesar"), 18.125);
    EXPECT_EQ(Cod(t, "Blocat"), 1);
    // the values equal the server's exact products, to the cent
    EXPECT_DOUBLE_EQ(Nr(t, "ValAcceptat"), Val("SELECT (acceptat * pmp)::float8::text FROM necesarobj WHERE codnecesar = "
                                               "87601 AND codobiect = 87601")
                                               .toDouble());
    EXPECT_DOUBLE_EQ(Nr(t, "ValPMP"), Val("SELECT (teoretic * pmp)::float8::text FROM necesarobj WHERE codnecesar = "
                                          "87601 AND codobiect = 87601")
                                          .toDouble());
}

// ---------------------------------------------------------------------------------------------------------------
// production orders: materials of internal orders made for customers, and launched lines with their recipes

// A cake ordered by FURNIZOR GAMMA at the shop: 8 still accepted, 12 launched into production, due on the 15th.
// Internal order 87711 makes it for that customer line (no project) and still needs 5 of a cream; internal order
// 87712 makes it for a project's customer line and needs 7 of the cream.
void ComenziProductie(const std::function<void(const String &)> &Exec)
{
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (87701, 4, 'Tort'), (87702, 4, 'Tort mare'), "
         "(87703, 4, 'Crema')");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, datadoc, partener) VALUES (87701, 18, "
         "2024, 1, 2, 1, '2024-01-10', 86100), (87702, 18, 2024, 1, 2, 1, '2024-01-10', 86100), (87711, 53, 2024, 1, 2, "
         "1, '2024-01-11', NULL), (87712, 53, 2024, 1, 2, 1, '2024-01-11', NULL)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, cantacceptat, restacceptat, "
         "restlansat, culansare, termen, codproiect) VALUES "
         "(87701, 87701, 1, 87701, (SELECT MIN(codum1) FROM num1 WHERE codum = 1), 8, 8, 12, 1, '2024-01-15', 0), "
         "(87702, 87702, 1, 87702, (SELECT MIN(codum1) FROM num1 WHERE codum = 1), 3, 3, 3, 1, '2024-01-15', 5), "
         "(87711, 87711, 1, 87701, NULL, 8, 8, 0, 0, '2024-01-14', 0), "
         "(87712, 87712, 1, 87702, NULL, 3, 3, 0, 0, '2024-01-14', 0)");
    // The link leads from the internal order's line to the customer's line it is made for. The
    // second customer line belongs to a project, and that is found only by following this link.
    Exec("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda) VALUES (87711, 87711, 87701), (87712, 87712, "
         "87702)");
    // The first two rows are materials of the needed kind. The third belongs to the order that
    // qualifies but is of another kind, so it tests that condition alone.
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, rest, indexlocal) VALUES (87711, 87711, "
         "87703, 1, 5, 2), (87712, 87712, 87703, 1, 7, 1), (87713, 87711, 87703, 0, 9, 3)");
}

TEST_F(GenCmdF, MaterialsOfInternalOrdersMadeForCustomersWithoutAProject)
{
    ComenziProductie([this](const String &q) { Exec(q); });
    Fereastra();
    SeteazaManevra("Tip", 0);
    w->ac1->SetChecked(false);
    // Materials are asked for without the customer orders themselves, so the rows found cannot
    // come from the cake's own order line.
    w->ac3->SetChecked(true);
    w->bPreluareClick();
    TDataSet *cl = ERestCmd->Clienti;
    std::vector<std::tuple<int64_t, int64_t, double, int64_t>> r;
    // The table holds rows of several kinds, and only those of internal orders are compared. Line,
    // article, quantity and index are taken together, so that a match on one of them is not
    // enough.
    for (cl->First(); !cl->Eof(); cl->Next())
        if (Cod(cl, "Tip") == 3)
            r.emplace_back(Cod(cl, "CodComanda1"), Cod(cl, "CodObiect"), Nr(cl, "RestAcceptat"), Cod(cl, "IndexLocal"));
    // the project's internal order and the cream not of the material kind stay out
    EXPECT_EQ(r, (std::vector<std::tuple<int64_t, int64_t, double, int64_t>>{{87711, 87703, 5, 2}}));
    ASSERT_TRUE(cl->Locate("CodCmdProdMat", Variant(qlonglong(87711))));
    EXPECT_EQ(Nr(cl, "PECOMANDA"), 0);
}

TEST_F(GenCmdF, LaunchedCustomerLinesGetTheirRecipeByTheChosenRules)
{
    ComenziProductie([this](const String &q) { Exec(q); });
    // the cake: a default recipe and two generic ones; the big cake: a default recipe using a hidden one
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, obs, implicit, generic, ascuns, codutilizare) VALUES "
         "(87701, 87701, 'Implicita', 1, 0, 0, 0), (87702, 87701, 'Generica 1', 0, 1, 0, 0), (87703, 87701, "
         "'Generica 2', 0, 1, 0, 0), (87704, 87702, 'Tort mare', 1, 0, 0, 87705), (87705, 87702, 'Ascunsa', 0, 0, 1, 0)");
    // The hidden recipe has two warehouses, and the one with the lowest index, 4, is expected. The
    // index decides, not the warehouse code.
    Exec("INSERT INTO prodgest (codprodgest, codprodcomp, codgest, indexlocal) VALUES (87701, 87701, 3, 1), (87702, "
         "87705, 4, 1), (87703, 87705, 1, 2)");
    // The project is taken off so that both lines are ordinary launched ones and can be compared
    // under the same rules.
    Exec("UPDATE comanda1 SET codproiect = 0 WHERE codcomanda1 = 87702");
    struct Caz
    {
        const char *nume;
        bool implicit, generic, unica;
        int64_t tort, tortMare, gestTortMare;
        const char *notaTortMare;
    };
    // A recipe is proposed only when the rule leaves one. The default rule gives both cakes
    // theirs. Two generic recipes fit the cake, so that rule gives none. The cake has three
    // recipes, but the big cake has one visible, which refers to the hidden 87705. The code is
    // then the hidden one's and the name that of the recipe pointing to it.
    const Caz cazuri[] = {
        {"default recipes", true, false, false, 87701, 87705, 4, "Tort mare"},
        {"generic alone: two fit the cake", false, true, false, 0, 0, 0, ""},
        {"the only recipe: the big cake's hidden one", false, false, true, 0, 87705, 4, "Tort mare"},
        {"no rule", false, false, false, 0, 0, 0, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(true);
        TQlvDBSQLTable *v = w->ViewNesosite;
        ERestCmd->MakeViewProd(v, true, false, true, "01.01.2024", "31.01.2024", c.implicit, c.generic, c.unica);
        ASSERT_EQ(v->RecordCount(), 2);
        ASSERT_TRUE(v->Locate("CodComanda1", Variant(qlonglong(87701))));
        EXPECT_EQ(Cod(v, "CodProdComp"), c.tort);
        // the launched rest, no more than what is still accepted
        EXPECT_EQ(Nr(v, "RestLansat"), 8);
        EXPECT_EQ(v->FieldByName("Den_Part")->AsString(), "FURNIZOR GAMMA SRL");
        ASSERT_TRUE(v->Locate("CodComanda1", Variant(qlonglong(87702))));
        EXPECT_EQ(Cod(v, "CodProdComp"), c.tortMare);
        EXPECT_EQ(Cod(v, "CodGest"), c.gestTortMare);
        EXPECT_EQ(v->FieldByName("Reteta")->AsString(), c.notaTortMare);
    }
    // the due dates as the period: the lines are due on the 15th
    ERestCmd->MakeViewProd(w->ViewNesosite, true, false, false, "16.01.2024", "31.01.2024", false, false, false);
    EXPECT_TRUE(w->ViewNesosite->IsEmpty());
}

TEST_F(GenCmdF, ContractedPreOrderQuantitiesStayAndTheGridKeys)
{
    Fereastra();
    // The quantity column can be typed in method 6 only, so another method would lock it for both
    // lines and hide the effect of the contract.
    SeteazaManevra("Tip", 6);
    w->ValidCantCtrF = 1;
    TDataSet *g = w->TGen1.get();
    // Two pre-order lines that differ in the contract alone: the first has none and the second has
    // one.
    for (auto [idx, contract] : {std::pair{1, 0}, std::pair{2, 87801}})
    {
        g->Append();
        g->FieldByName("CodU")->SetAsInteger(1);
        g->FieldByName("Index")->SetAsInteger(idx);
        g->FieldByName("Cant")->SetAsFloat(5);
        g->FieldByName("CodContract1")->SetAsInteger(contract);
        g->Post();
    }
    TColumn *cant = w->Gen1Grid->GetColumnByFieldName("Cant");
    ASSERT_TRUE(cant);
    g->First();
    // The lock is set as the cursor moves. The first line is free, the contracted one locked, and
    // the column is shared, so it must be unlocked again on the way back.
    EXPECT_FALSE(cant->ReadOnly());
    g->Next();
    EXPECT_TRUE(cant->ReadOnly());
    // checked at delivery only: a contracted line stays editable
    w->ValidCantCtrF = 3;
    // Leaving the line and coming back makes the window judge it again under the new setting.
    g->First();
    g->Next();
    EXPECT_FALSE(cant->ReadOnly());

    // F3 shows the stock information of the need line and hides it again
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (87801, 4, 'Cafea info')");
    LinieNecesar(1, 87801, 3);
    EXPECT_FALSE(w->PInfo->Visible());
    uint16_t f3 = VK_F3;
    // The handler gets the grid the key was pressed in, and the same key in another grid does
    // something else. A second press hides the panel again.
    w->ArtGridKeyDown(w->ArtGrid, f3);
    EXPECT_TRUE(w->PInfo->Visible());
    EXPECT_FALSE(w->InfoText->Lines()->Text().isEmpty());
    w->ArtGridKeyDown(w->ArtGrid, f3);
    EXPECT_FALSE(w->PInfo->Visible());

    // the down arrow on the last gathered row stays there
    w->tNecesar1->SetSQLText("SELECT 1 AS codobiect UNION ALL SELECT 2 ORDER BY 1");
    w->tNecesar1->Open();
    w->tNecesar1->Last();
    uint16_t jos = VK_DOWN;
    // Here the sender is the grid of the gathered needs, and the handler has to look at that
    // grid's table. The key is cleared, no row is added and the cursor stays on the last one.
    w->ArtGridKeyDown(w->GNecesar, jos);
    EXPECT_EQ(jos, 0);
    EXPECT_EQ(w->tNecesar1->RecordCount(), 2);
    EXPECT_EQ(Cod(w->tNecesar1, "codobiect"), 2);
}

TEST_F(NecesarProd, ConfiguredMaterialsWithoutDetailingsNeedTheirNormAlone)
{
    // a yeast of account 371 (its own accounting type at the shop), average norm 10 there, nothing detailed; the
    // flour, detailed, is of that account too and still comes once
    Exec("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, mg, cont) VALUES (87601, 1, 0, "
         "0, 2024, 1, 0, 371)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (87604, 87600, 'Drojdie')");
    // The yeast has no stock and no orders, so its need is just the average norm of the shop, 10.
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, stocmed) VALUES (87604, 87604, 2, 10)");
    // The article group's default points to another accounting type. The entries of the two
    // articles below override it, which is how they reach the type with account 371 while the
    // bread does not.
    Exec("INSERT INTO nartimplicite (codnartimplicite, codarticol, codsubunit, contimplicit) VALUES (87601, 87600, 2, "
         "2)");
    Exec("INSERT INTO nartobjimp (codobiect, codsubunit, contimplicit) VALUES (87604, 2, 1), (87601, 2, 1)");
    // The account is stored with blanks around it, as a typed constant may be. It has to be found
    // all the same.
    Exec("UPDATE constval SET valoare = ' 371 ' WHERE codconstluna = (SELECT codconstluna FROM constluna l JOIN const1 "
         "k USING (codconst1) WHERE upper(k.simbol) = 'GENCMDFCONTURI')");
    // The server keeps a table of accounts for the working month. It was built before these rows
    // were added and has to be made again, or the new type would not be known.
    a->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    w->bPreluareClick();
    TDataSet *t = w->tNecesar1;
    ASSERT_TRUE(t->Active());
    // the flour and the bread detailed, the yeast configured
    EXPECT_EQ(t->RecordCount(), 3);
    ASSERT_TRUE(t->Locate("CodObiect", Variant(qlonglong(87604))));
    EXPECT_EQ(Nr(t, "Teoretic"), 10);
    EXPECT_EQ(Nr(t, "DETPER"), 0);
    EXPECT_EQ(Nr(t, "Planif"), 0);
    EXPECT_EQ(Nr(t, "StocOptim"), 10);
    ASSERT_TRUE(Faina());
    // The flour is found on both ways, by its detailing and by its account. It must come once and
    // with the need of the detailing.
    EXPECT_EQ(Nr(t, "Teoretic"), 21);
    // rows numbered as they come
    std::vector<int64_t> nr;
    for (t->First(); !t->Eof(); t->Next())
        nr.push_back(Cod(t, "NRCRT"));
    EXPECT_EQ(nr, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(GenCmdF, ClassCodesWithAnApostropheCannotChangeTheNeedQueries)
{
    MedieZilnica([this](const String &q) { Exec(q); });
    // the need document the method-2 gathering saves again
    Exec("INSERT INTO necesar (codnecesar, nrdoc, an, saptamana, subunitatea) VALUES (87601, 1, 2024, 1, 2)");
    // The two methods build their queries separately, so each has to treat the identifier as a
    // text of its own. Both must run and come back empty rather than with all articles.
    for (int tip : {3, 2})
    {
        SCOPED_TRACE(tip);
        Fereastra();
        SeteazaManevra("Tip", tip);
        SeteazaManevra("CodClasa", 5);
        SeteazaManevra("CodIdentClsA", "01' OR '1'='1");
        SeteazaManevra("CodNecesar", 87601);
        SeteazaManevra("DataStart", EncodeDate(2024, 1, 1));
        SeteazaManevra("DataStop", EncodeDate(2024, 1, 10));
        // Method 2 refuses to start without a detailing, method 3 without warehouse and accounting
        // type. All are set in both passes, so a refusal cannot pass for an empty result.
        w->lstDetalieri->Items()->Add("D1");
        w->chkGest->SetChecked(true);
        w->chkIOArt->SetChecked(true);
        w->bPreluareClick();
        TDataSet *t = SursaTip(w.get(), tip);
        ASSERT_TRUE(t->Active());
        EXPECT_TRUE(t->IsEmpty());
    }
}

TEST_F(NecesarProd, TheArticleClassFilterLeavesOtherClassesOut)
{
    // the flour's article in class 0102
    Exec("INSERT INTO nclasea (codclasea, den_clasea, codident) VALUES (87601, 'Faina', '0102'), (87602, 'Paine', '02')");
    Exec("UPDATE nart SET clasa = 87601 WHERE codarticol = 87600");
    struct Caz
    {
        const char *nume;
        int clasa;
        const char *ident;
        bool faina;
    };
    // The flour is in class 0102. The first case carries a wrong identifier with class code 0,
    // which must switch the filter off. The identifier 01 covers the flour as the start of 0102,
    // and 02 does not.
    const Caz cazuri[] = {
        {"no class filter", 0, "02", true},
        {"a parent of the flour's class", 87601, "01", true},
        {"another class", 87602, "02", false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        SeteazaManevra("CodClasa", c.clasa);
        SeteazaManevra("CodIdentClsA", c.ident);
        w->Activ->SetChecked(true);
        w->bPreluareClick();
        ASSERT_TRUE(mesaje.empty()) << mesaje.front().toStdString();
        ASSERT_TRUE(w->tNecesar1->Active());
        EXPECT_EQ(Faina(), c.faina);
    }
}

TEST_F(NecesarProd, AcceptedRestsBecomeNeedLinesOfTheProducer)
{
    // Set before the take-over, because the producer's code and name travel from the gathered row
    // to the need line.
    Exec("UPDATE nartobj SET codproducator = 86100 WHERE codobiect = 87601");
    w->bPreluareClick();
    ASSERT_TRUE(Faina());
    // the accepted 25 less 7 ordered from the need
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, datadoc) VALUES (87603, 8, 2024, 1, "
         "2, 1, '2024-01-09')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, restacceptat, termen) "
         "VALUES (87610, 87603, 1, 87601, 9, 7, '2024-01-12')");
    Exec("INSERT INTO necesarcmd (codnecesarcmd, codnecesar, codcomanda) VALUES (87601, 87601, 87603)");
    TDataSet *t = w->tNecesar1;
    t->Edit();
    t->FieldByName("Acceptat")->SetAsFloat(25);
    t->Post();
    // The accepted 25 have to be in the document before it is read back, since reading replaces
    // the gathered rows.
    w->SalveazaLiniiNecesar();
    w->PreiaDateDinDocNecesar();
    ASSERT_TRUE(Faina());
    // 25 accepted less the 7 still owed on the order made from this document. The centralisation
    // takes this rest and not the accepted quantity.
    ASSERT_EQ(Nr(w->tNecesar1, "Necesar"), 18);
    w->chkProdFurn->SetChecked(true);
    w->BCentralizClick();
    TDataSet *a = w->TArt.get();
    ASSERT_TRUE(a->Locate("CodObiect", Variant(qlonglong(87601))));
    EXPECT_EQ(Nr(a, "Necesar"), 18);
    EXPECT_EQ(Nr(a, "Acceptat"), 18);
    EXPECT_EQ(a->FieldByName("DENOBIECT")->AsString(), "Faina alba");
    EXPECT_EQ(a->FieldByName("DenProducator")->AsString(), "FURNIZOR GAMMA SRL");
    EXPECT_EQ(Cod(a, "Furn"), 86100);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// customer orders behind supplier-order quantities

TEST_F(GenCmdF, ASupplierOrderQuantityIsReservedForTheCustomerOrderLinesBehindIt)
{
    // a supplier-order line of 10 awaited; customer orders 88103 (a line already covered, need 0), 88101 (two
    // lines, needs 4 and 8) and 88102 (need 5)
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, datadoc) VALUES (88100, 8, 2024, 1, "
         "2, 1, '2024-01-17'), (88101, 18, 2024, 1, 2, 1, '2024-01-03'), (88102, 18, 2024, 1, 2, 1, '2024-01-04'), "
         "(88103, 18, 2024, 1, 2, 1, '2024-01-02')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, restacceptat) VALUES "
         "(88100, 88100, 1, 6, 10, 10), (88111, 88101, 1, 6, 4, 4), (88112, 88101, 2, 6, 8, 8), "
         "(88121, 88102, 1, 6, 5, 5), (88131, 88103, 1, 6, 3, 3)");
    // One order row as the centralisation leaves it. The first has a need of 0 and comes first on
    // purpose: it has to be passed over without taking anything and without ending the
    // distribution.
    struct Sursa
    {
        int64_t linie, com;
        double necesar;
        const char *doc;
        TDateTime data;
    };
    const Sursa surse[] = {{88131, 88103, 0, "13", EncodeDate(2024, 1, 2)},
                           {88111, 88101, 4, "11", EncodeDate(2024, 1, 3)},
                           {88112, 88101, 8, "11", EncodeDate(2024, 1, 3)},
                           {88121, 88102, 5, "12", EncodeDate(2024, 1, 4)}};
    // Opens a new window and fills its order rows, so that both halves of the test start from the
    // same needs although the first one changes them.
    const auto pregateste = [&]
    {
        Fereastra();
        LinieNecesar(1, 6, 17);
        TDataSet *c = w->TCom.get();
        // the rows as the centralisation leaves them, without the redistribution of an edited need
        w->ksSkipDataChange = true;
        for (const Sursa &s : surse)
        {
            c->Append();
            c->FieldByName("CodTArt")->SetAsInteger(1);
            c->FieldByName("CodCom")->SetAsLargeInt(s.com);
            c->FieldByName("CodComanda1")->SetAsLargeInt(s.linie);
            c->FieldByName("Necesar")->SetAsFloat(s.necesar);
            c->FieldByName("Tip")->SetAsString("CC");
            c->FieldByName("Document")->SetAsString(s.doc);
            c->FieldByName("DataDoc")->SetAsDateTime(s.data);
            c->Post();
        }
        // a line of another article line is not touched
        c->Append();
        c->FieldByName("CodTArt")->SetAsInteger(2);
        c->FieldByName("CodCom")->SetAsLargeInt(88102);
        c->FieldByName("CodComanda1")->SetAsLargeInt(88121);
        c->FieldByName("Necesar")->SetAsFloat(9);
        c->Post();
        w->ksSkipDataChange = false;
        w->TArt->Locate("CodU", Variant(1));
    };
    // Reads through a second cursor on the same data. The window's own cursor and its range stay
    // where they are, which matters because the next hand-out starts from them. A row that is
    // missing gives -1, which no need can have.
    const auto necesar = [&](int64_t Linie, int CodTArt = 1)
    {
        TMemTable c(nullptr);
        c.CloneCursor(*w->TCom);
        for (c.First(); !c.Eof(); c.Next())
            if (Cod(&c, "CodComanda1") == Linie && Cod(&c, "CodTArt") == CodTArt)
                return std::pair{Nr(&c, "Necesar"), Nr(&c, "DinComenzi")};
        return std::pair{-1.0, -1.0};
    };

    pregateste();
    TStringList comenzi;
    // 10 pieces go down the rows: 0 for the covered one, 4 for the next, 6 of the 8 after it, and
    // nothing for the last. What a row gets moves from its need to its covered quantity, so the
    // two add up to the same as before.
    w->UpdateComenzi(10, 88100, &comenzi);
    EXPECT_EQ(necesar(88111), std::pair(0.0, 4.0));
    EXPECT_EQ(necesar(88112), std::pair(2.0, 6.0));
    EXPECT_EQ(necesar(88121), std::pair(5.0, 0.0)) << "nothing left for the last";
    EXPECT_EQ(necesar(88121, 2), std::pair(9.0, 0.0));
    EXPECT_EQ(necesar(88131), std::pair(0.0, 0.0)) << "a covered line stepped over";
    ASSERT_EQ(comenzi.Count(), 1) << "an order of two lines once, a covered line's order not at all";
    EXPECT_EQ(comenzi[0], "88101");
    // read back on a new connection: the reservations on the awaited line, their rests an exact sum
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // One reservation for each row that got something, none with a quantity of 0. They point to
    // the awaited supplier line, so the goods are tied to the customers before they arrive.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codcomanda1 || ':' || rest::float8, ' ' ORDER BY codcomanda1) FROM "
                        "rezervats WHERE codcomanda1f = 88100"),
              "88111:4 88112:6");
    EXPECT_EQ(Scalar(b, "SELECT SUM(rest)::text FROM rezervats WHERE codcomanda1f = 88100"), "10");
    // The document is named once for each covered line, so it stands here twice, while the list of
    // orders above has it once.
    EXPECT_EQ(Scalar(b, "SELECT obs FROM comanda1 WHERE codcomanda1 = 88100"), "CC 11/03.01.2024; CC 11/03.01.2024");

    // a second hand-out of 0 changes nothing and writes no observation
    w->UpdateComenzi(0, 88100, &comenzi);
    EXPECT_EQ(necesar(88112), std::pair(2.0, 6.0));
    EXPECT_EQ(Scalar(b, "SELECT obs FROM comanda1 WHERE codcomanda1 = 88100"), "CC 11/03.01.2024; CC 11/03.01.2024");

    // "GenApObs" 2: the reservations still made, no observation
    Exec("DELETE FROM rezervats WHERE codcomanda1f = 88100");
    Exec("UPDATE comanda1 SET obs = NULL WHERE codcomanda1 = 88100");
    Constant(88100, "GenApObs", "2");
    KConst->ResetOne("GenApObs");
    pregateste();
    // 4 pieces cover just the first open row. The constant 2 switches off the note on the order
    // line and has to leave the reservations alone.
    w->UpdateComenzi(4, 88100, &comenzi);
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codcomanda1 || ':' || rest::float8, ' ') FROM rezervats WHERE "
                        "codcomanda1f = 88100"),
              "88111:4");
    EXPECT_EQ(Scalar(b, "SELECT COALESCE(obs, '-') FROM comanda1 WHERE codcomanda1 = 88100"), "-");
}

// The hand-out stays on the article line's own client-order rows, in the rows' order rather than their orders'
// codes; what is left past their needs is not handed out; an article the firm's cache does not know changes the
// quantities without a reservation.
TEST_F(GenCmdF, TheHandOutStaysOnTheArticleLinesRowsInTheirOrderAndReservesOnlyKnownArticles)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, datadoc) VALUES (88100, 8, 2024, 1, "
         "2, 1, '2024-01-17'), (88101, 18, 2024, 1, 2, 1, '2024-01-03'), (88102, 18, 2024, 1, 2, 1, '2024-01-04')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, restacceptat) VALUES "
         "(88100, 88100, 1, 6, 30, 30), (88111, 88101, 1, 6, 4, 4), (88112, 88101, 2, 6, 9, 9), "
         "(88121, 88102, 1, 6, 5, 5)");
    struct Caz
    {
        const char *ce;
        int64_t obiect;
        double cant;
        // need and covered of the rows 88121 and 88111 of the article line, 88112 of another line
        std::pair<double, double> r121, r111, r112;
        const char *rezervari;
    };
    // Rows are served as they stand in the table: the later order's row is first and takes the 5.
    // Of 20 pieces, 5 and 4 are used and the other 11 go nowhere. The unknown article still gets
    // its quantities, 5 and 1, but no reservation is written for it.
    const Caz cazuri[] = {
        {"the later order's row first, as the rows stand", 6, 5, {0, 5}, {4, 0}, {9, 0}, "88121:5"},
        {"more than the article line needs", 6, 20, {0, 5}, {0, 4}, {9, 0}, "88111:4 88121:5"},
        {"an article the firm's cache does not know", 88199, 6, {0, 5}, {3, 1}, {9, 0}, "-"},
    };
    for (const Caz &k : cazuri)
    {
        SCOPED_TRACE(k.ce);
        Exec("DELETE FROM rezervats WHERE codcomanda1f = 88100");
        Fereastra();
        LinieNecesar(1, k.obiect, 9);
        TDataSet *c = w->TCom.get();
        w->ksSkipDataChange = true;
        for (auto [art, com, linie, nec] : {std::tuple{1, 88102, 88121, 5.0}, std::tuple{2, 88101, 88112, 9.0},
                                            std::tuple{1, 88101, 88111, 4.0}})
        {
            c->Append();
            c->FieldByName("CodTArt")->SetAsInteger(art);
            c->FieldByName("CodCom")->SetAsLargeInt(com);
            c->FieldByName("CodComanda1")->SetAsLargeInt(linie);
            c->FieldByName("Necesar")->SetAsFloat(nec);
            c->FieldByName("Tip")->SetAsString("CC");
            c->FieldByName("Document")->SetAsString(IntToStr(com));
            c->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 3));
            c->Post();
        }
        w->ksSkipDataChange = false;
        w->TArt->Locate("CodU", Variant(1));
        TStringList comenzi;
        w->UpdateComenzi(k.cant, 88100, &comenzi);
        std::map<int64_t, std::pair<double, double>> randuri;
        // A copy of the cursor sees the rows of all article lines, while the window's own is
        // limited to the current one.
        TMemTable r(nullptr);
        r.CloneCursor(*w->TCom);
        for (r.First(); !r.Eof(); r.Next())
            randuri[Cod(&r, "CodComanda1")] = {Nr(&r, "Necesar"), Nr(&r, "DinComenzi")};
        EXPECT_EQ(randuri[88121], k.r121);
        EXPECT_EQ(randuri[88111], k.r111);
        EXPECT_EQ(randuri[88112], k.r112) << "another article line's row";
        EXPECT_EQ(Scalar(a, "SELECT COALESCE(string_agg(codcomanda1 || ':' || rest::float8, ' ' ORDER BY codcomanda1), "
                            "'-') FROM rezervats WHERE codcomanda1f = 88100"),
                  k.rezervari);
    }
}

// The supplier-order line's observations take the covered documents after what they hold, cut at the column's
// length rather than refuse the generation.
TEST_F(GenCmdF, TheCoveredDocumentsAreCutAtTheObservationsLength)
{
    // the firm's table, whichever schema holds it
    const int lung = Scalar(a, "SELECT max(character_maximum_length) FROM information_schema.columns WHERE "
                               "table_name = 'comanda1' AND column_name = 'obs'")
                         .toInt();
    // The text below is built from this length less 4 and read back by its last 6 characters, so a
    // very short or unlimited column would make the test meaningless.
    ASSERT_GT(lung, 10);
    Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, operat, datadoc) VALUES (88100, 8, 2024, 1, "
         "2, 1, '2024-01-17'), (88101, 18, 2024, 1, 2, 1, '2024-01-03')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, restacceptat, obs) VALUES "
         "(88100, 88100, 1, 6, 10, 10, repeat('x', " +
         IntToStr(lung - 4) + ")), (88111, 88101, 1, 6, 4, 4, NULL)");
    Fereastra();
    LinieNecesar(1, 6, 4);
    TDataSet *c = w->TCom.get();
    w->ksSkipDataChange = true;
    c->Append();
    c->FieldByName("CodTArt")->SetAsInteger(1);
    c->FieldByName("CodCom")->SetAsLargeInt(88101);
    c->FieldByName("CodComanda1")->SetAsLargeInt(88111);
    c->FieldByName("Necesar")->SetAsFloat(4);
    c->FieldByName("Tip")->SetAsString("CC");
    c->FieldByName("Document")->SetAsString("11");
    c->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 3));
    c->Post();
    w->ksSkipDataChange = false;
    w->TArt->Locate("CodU", Variant(1));
    TStringList comenzi;
    w->UpdateComenzi(4, 88100, &comenzi);
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // The old text leaves room for 4 characters, so of the appended document only the separator
    // and the first two letters fit. The length is the column's full one, which means it was cut
    // and not refused.
    EXPECT_EQ(Scalar(b, "SELECT length(obs) || ' ' || right(obs, 6) FROM comanda1 WHERE codcomanda1 = 88100"),
              IntToStr(lung) + " xx; CC");
    // Cutting the note must not touch the quantity; the reservation of 4 is complete.
    EXPECT_EQ(Scalar(b, "SELECT rest::float8 FROM rezervats WHERE codcomanda1f = 88100"), "4");
}

// ---------------------------------------------------------------------------------------------------------------
// a supplier line through the supply-source analysis

TEST_F(GenCmdF, ASupplierLineFromAnOfferIsTheRestRoundedUpToTheOptimalQuantity)
{
    // The first constant turns rounding on and the second turns the question about it off, so the
    // result does not depend on an answer.
    Constant(88200, "RotCantOptim", "1");
    Constant(88201, "WarnRoundApr", "0");
    // the article is counted in kilograms as well, at 4 pieces a kilogram
    Exec("UPDATE nart SET um1 = 2, relatieum1 = 1, d1 = 4, d2 = 0, d3 = 0 WHERE codarticol = (SELECT codarticol FROM "
         "nartobj WHERE codobiect = 6)");
    // The articles' units are kept in memory on the client. Without this refresh the window would
    // still see the coffee without its second unit.
    KConst->ActualizareNArturi(6);
    Fereastra();
    SeteazaManevra("DataRef", EncodeDate(2024, 1, 15));
    LinieNecesar(1, 6, 23);
    w->TArt->First();
    int analize = 0;
    // Stands for the choice of the kind of source.
    w->AlegeFelSursa = [] { return 0; };
    // Takes the place of the analysis window. It writes the row a user would have chosen and
    // answers that it was confirmed, so the test is about what the generator makes of that row.
    w->RuleazaAnaliza = [&](TFrmAnalizaOfStoc *a)
    {
        ++analize;
        EXPECT_DOUBLE_EQ(a->Necesar, 23) << "the rest to order";
        TDataSet *r = a->Analiza.get();
        r->Append();
        for (auto [c, v] : {std::pair{"NRORD", 2}, std::pair{"TipDoc", 51}, std::pair{"CodDoc", 881},
                            std::pair{"CodDoc1", 882}, std::pair{"CodPart", 86100}, std::pair{"ZileL", 2}})
            r->FieldByName(c)->SetAsInteger(v);
        r->FieldByName("Pret")->SetAsFloat(4);
        r->FieldByName("PretFinal")->SetAsFloat(3.8);
        // The source is offered the full rest of 23. Rounding is done afterwards by the generator,
        // not by the analysis.
        r->FieldByName("CantFinal")->SetAsFloat(a->Necesar);
        r->FieldByName("CantMin")->SetAsFloat(0);
        r->FieldByName("CantOptim")->SetAsFloat(10);
        r->FieldByName("Paritate")->SetAsFloat(1);
        r->FieldByName("Zecimale")->SetAsFloat(2);
        r->FieldByName("NrDoc")->SetAsString("17");
        r->FieldByName("DataMax")->SetAsDateTime(EncodeDate(2024, 2, 14));
        r->Post();
        return true;
    };
    w->plusClick();
    ASSERT_EQ(analize, 1);
    ASSERT_TRUE(mesaje.empty()) << mesaje.front().toStdString();
    TDataSet *f = w->TFurn.get();
    // 23 is not a multiple of 10, so it goes to 20 and then up to 30. The value is 30 times the
    // list price of 4 and not the final price of 3.8. In kilograms, 30 pieces at 4 each are 7.5.
    // From 15 January to 14 February are the 30 days of payment.
    ASSERT_TRUE(f->Locate("CodTArt", Variant(1), {}));
    EXPECT_DOUBLE_EQ(f->FieldByName("Cant")->AsFloat(), 30) << "23 truncated to 20, then up to 30";
    EXPECT_DOUBLE_EQ(f->FieldByName("Valoare")->AsFloat(), 120) << "the quantity at the list price";
    EXPECT_EQ(f->FieldByName("UM1")->AsInteger(), 2);
    EXPECT_DOUBLE_EQ(f->FieldByName("D1")->AsFloat(), 4);
    EXPECT_DOUBLE_EQ(f->FieldByName("CantUM1")->AsFloat(), 7.5) << "the final 30 pieces in kilograms";
    EXPECT_EQ(f->FieldByName("Furn")->AsInteger(), 86100);
    EXPECT_EQ(f->FieldByName("ZileC")->AsInteger(), 30);
    EXPECT_TRUE(f->FieldByName("Oferta")->AsString().startsWith("17/"));
    // After rounding, the line covers more than the need of 23. The next click finds no rest and
    // does not open the analysis again.
    EXPECT_DOUBLE_EQ(w->TArt->FieldByName("CantFinal")->AsFloat(), 30);

    // nothing left to order
    w->plusClick();
    EXPECT_EQ(mesaje, std::vector<String>{"Nu mai exista rest neacoperit !"});
    EXPECT_EQ(analize, 1);
}

// The "+" asks for a source only while the current article line has a rest to order, or when the window works on
// need states; otherwise it says why.
TEST_F(GenCmdF, ThePlusAsksForASourceOnlyForAnArticleLineWithARest)
{
    struct Caz
    {
        const char *ce;
        bool linie;
        double furn;
        const char *stari;
        std::vector<String> mesaje;
        int alegeri;
    };
    // A need of 10 with 10 on a supplier line is refused, with 9.5 it is not. When the window
    // works on need states, the rest is not asked at all, and a covered line can still get another
    // source.
    const Caz cazuri[] = {
        {"no article line", false, 0, "", {"Nu ai selectat nici un articol pentru a face comenzi !"}, 0},
        {"the need exactly covered", true, 10, "", {"Nu mai exista rest neacoperit !"}, 0},
        {"covered, the window on need states", true, 10, "100", {}, 1},
        {"a rest left", true, 9.5, "", {}, 1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        Fereastra();
        // Set after the show, so the window keeps its ordinary layout and only the check of the
        // rest is changed by it.
        w->StrCodStare1 = c.stari;
        if (c.linie)
        {
            LinieNecesar(1, 6, 10);
            LinieFurn(1, 1, 1, c.furn);
            w->TArt->First();
        }
        int alegeri = 0;
        // Answers -1, a choice that was cancelled. The count alone matters here, and no analysis
        // window has to be prepared.
        w->AlegeFelSursa = [&alegeri]
        {
            ++alegeri;
            return -1;
        };
        mesaje.clear();
        w->plusClick();
        EXPECT_EQ(mesaje, c.mesaje);
        EXPECT_EQ(alegeri, c.alegeri);
    }
}

// A source chosen in the analysis becomes a supplier line with the source's keys, prices, limits and terms; its
// quantity the rest still to order; a value below the supplier's minimum is said.
TEST_F(GenCmdF, AChosenSourceBecomesASupplierLineWithItsKeysPricesLimitsAndTerms)
{
    Fereastra();
    SeteazaManevra("DataRef", EncodeDate(2024, 1, 15));
    LinieNecesar(1, 6, 23, 2);
    // An existing line with index 3 and unique code 7, so that neither the count of lines nor 1
    // would give the right next index.
    LinieFurn(7, 1, 3, 5);
    w->TArt->First();
    w->AlegeFelSursa = [] { return 0; };
    w->RuleazaAnaliza = [&](TFrmAnalizaOfStoc *a)
    {
        EXPECT_DOUBLE_EQ(a->Necesar, 18) << "the rest after the line there";
        TDataSet *r = a->Analiza.get();
        r->Append();
        for (auto [c, v] : {std::pair{"NRORD", 1}, std::pair{"TipDoc", 10}, std::pair{"CodDoc", 501},
                            std::pair{"CodDoc1", 502}, std::pair{"CodPart", 86100}, std::pair{"CodLocatie", 86001},
                            std::pair{"Moneda", 2}, std::pair{"ZileL", 4}})
            r->FieldByName(c)->SetAsInteger(v);
        for (auto [c, v] : {std::pair{"Pret", 5.0}, std::pair{"PretFinal", 4.5}, std::pair{"AdDim", 10.0},
                            std::pair{"ProcDisc", -10.0}, std::pair{"CantMin", 4.0}, std::pair{"xCantMin", 3.0},
                            std::pair{"CantOptim", 7.0}, std::pair{"Paritate", 1.0}, std::pair{"Zecimale", 2.0},
                            std::pair{"ValMin", 200.0}})
            r->FieldByName(c)->SetAsFloat(v);
        r->FieldByName("CantFinal")->SetAsFloat(a->Necesar);
        r->FieldByName("Obs")->SetAsString("din contract");
        r->FieldByName("Partener")->SetAsString("Furnizor SA");
        r->FieldByName("DataMax")->SetAsDateTime(EncodeDate(2024, 2, 14));
        r->Post();
        return true;
    };
    mesaje.clear();
    // The rest is 23 - 5 = 18. At the price of 5 the line is worth 90, below the supplier's
    // minimum of 200, so a message comes and the line is made all the same.
    w->plusClick();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_TRUE(mesaje[0].startsWith("Valoare minima acceptata=")) << "18 x 5 below 200";
    TDataSet *f = w->TFurn.get();
    ASSERT_TRUE(f->Locate("IndexL", Variant(4), {})) << "after the article line's highest";
    const auto nr = [f](const char *c) { return f->FieldByName(c)->AsFloat(); };
    std::vector<std::pair<const char *, double>> numere;
    for (const char *c : {"CodTArt", "CodProvenienta", "TipProvenienta", "CodDoc1", "Furn", "CodLocatie", "CantContr",
                          "Pret", "PretSperat", "PretL", "ProcDisc", "CantMin", "CantOptim", "CantMinUMP", "Mon",
                          "ZileL", "ZileC", "Subunitatea", "Curs", "Cant", "CantUMP", "Valoare"})
        numere.emplace_back(c, nr(c));
    // The source has two minimum quantities: one becomes the contract quantity 4, the other the
    // line's minimum 3, which is 6 in the second measure at a parity of 2. By the same parity 18
    // becomes 36.
    EXPECT_EQ(numere, (std::vector<std::pair<const char *, double>>{
                          {"CodTArt", 1},      {"CodProvenienta", 501}, {"TipProvenienta", 10}, {"CodDoc1", 502},
                          {"Furn", 86100},     {"CodLocatie", 86001},   {"CantContr", 4},       {"Pret", 5},
                          {"PretSperat", 4.5}, {"PretL", 5},            {"ProcDisc", 0},        {"CantMin", 3},
                          {"CantOptim", 7},    {"CantMinUMP", 6},       {"Mon", 2},             {"ZileL", 4},
                          {"ZileC", 30},       {"Subunitatea", 2},      {"Curs", 1},            {"Cant", 18},
                          {"CantUMP", 36},     {"Valoare", 90}}));
    // The two percentages are joined by multiplying, 1.10 * 0.90 = 0.99, which is -1 % and not 0.
    // The discount field is cleared, since it is now part of the joined one.
    EXPECT_NEAR(nr("AdDim"), -1, 1e-9) << "+10 % and -10 % in one";
    EXPECT_EQ(f->FieldByName("DataStart")->AsDateTime(), EncodeDate(2024, 1, 15));
    EXPECT_EQ(f->FieldByName("Termen")->AsDateTime(), EncodeDate(2024, 1, 19)) << "the reference date + 4 days";
    EXPECT_EQ(f->FieldByName("Obs")->AsString(), "din contract");
    EXPECT_EQ(f->FieldByName("DFurn")->AsString(), "Furnizor SA");
    EXPECT_EQ(f->FieldByName("Articol")->AsString(), "Articol 1");
    EXPECT_EQ(f->FieldByName("Sold")->AsString(), "...");
    EXPECT_EQ(w->TArt->FieldByName("TFurnVid")->AsInteger(), 0);
    // The 5 of the old line and the 18 of the new one cover the need exactly.
    EXPECT_DOUBLE_EQ(w->TArt->FieldByName("CantFinal")->AsFloat(), 23);
}

// An offer's quantity rounded as "RotCantOptim" says: one condition varied a case.
TEST_F(GenCmdF, AnOffersQuantityIsRoundedToItsOptimalOrMinimumAsTheFirmSays)
{
    Constant(88201, "WarnRoundApr", "0");
    Constant(88200, "RotCantOptim", "1");
    struct Caz
    {
        const char *ce;
        const char *mod;
        double rest, optim, minim, cant, paritate = 1;
    };
    // With setting 1 the quantity goes up to a multiple of the optimal quantity, or of the minimum
    // if there is no optimal: 23 becomes 30 or 24. Setting 3 uses the optimal alone and 0 changes
    // nothing. A quantity of 20 is already a multiple of 10 and must not become 30.
    const Caz cazuri[] = {
        {"up to the optimal quantity", "1", 23, 10, 0, 30},
        {"a supplier unit of 0 counts as 1", "0", 23, 10, 0, 23, 0},
        {"a rest already a multiple stays", "1", 20, 10, 0, 20},
        {"no optimal: to the minimum", "1", 23, 0, 4, 24},
        {"no optimal nor minimum: as it is", "1", 23, 0, 0, 23},
        {"3 rounds to the optimal only", "3", 23, 0, 4, 23},
        {"3 with an optimal", "3", 23, 10, 4, 30},
        {"0 leaves it", "0", 23, 10, 0, 23},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        // The constant was created once above and gets a new value in each case. A new window
        // follows, so that the value is read again.
        SetConstant(88200, "RotCantOptim", c.mod);
        Fereastra();
        SeteazaManevra("DataRef", EncodeDate(2024, 1, 15));
        LinieNecesar(1, 6, c.rest);
        w->TArt->First();
        w->AlegeFelSursa = [] { return 0; };
        w->RuleazaAnaliza = [&](TFrmAnalizaOfStoc *a)
        {
            TDataSet *r = a->Analiza.get();
            r->Append();
            for (auto [k, v] : {std::pair{"NRORD", 2}, std::pair{"TipDoc", 51}, std::pair{"CodPart", 86100}})
                r->FieldByName(k)->SetAsInteger(v);
            r->FieldByName("Pret")->SetAsFloat(1);
            r->FieldByName("CantFinal")->SetAsFloat(a->Necesar);
            r->FieldByName("CantOptim")->SetAsFloat(c.optim);
            r->FieldByName("CantMin")->SetAsFloat(c.minim);
            // A parity of 0 may come from a source without a unit. Using it as a factor would make
            // the quantity 0, so it has to act as 1.
            r->FieldByName("Paritate")->SetAsFloat(c.paritate);
            r->FieldByName("Zecimale")->SetAsFloat(2);
            r->FieldByName("DataMax")->SetAsDateTime(EncodeDate(2024, 2, 14));
            r->Post();
            return true;
        };
        w->plusClick();
        ASSERT_TRUE(w->TFurn->Locate("CodTArt", Variant(1), {}));
        EXPECT_DOUBLE_EQ(w->TFurn->FieldByName("Cant")->AsFloat(), c.cant);
    }
}

// The rounding question of an offer's quantity: Yes rounds up this time, No keeps the truncated multiple (the unit
// step then adds one), the answers for all are kept for the window's next line and asked no more.
TEST_F(GenCmdF, TheRoundingAnswersForAllAreKeptForTheWindowsNextLine)
{
    Constant(88200, "RotCantOptim", "1");
    Constant(88201, "WarnRoundApr", "1");
    struct Caz
    {
        const char *ce;
        int raspuns;
        double prima, aDoua;
        int intrebari;
    };
    // No leaves 23 cut down to 20, and the unit step adds one: 21. After a plain Yes or No the
    // second line is asked again and gets Yes, so it ends on 30. The answers for all are kept, and
    // the second line follows the first without a question.
    const Caz cazuri[] = {
        {"Yes", mrYes, 30, 30, 2},
        {"No", mrNo, 21, 30, 2},
        {"Yes to all", mrYesToAll, 30, 30, 1},
        {"No to all", mrNoToAll, 21, 21, 1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        Fereastra();
        SeteazaManevra("DataRef", EncodeDate(2024, 1, 15));
        LinieNecesar(1, 6, 23);
        LinieNecesar(2, 6, 23);
        w->AlegeFelSursa = [] { return 0; };
        w->RuleazaAnaliza = [](TFrmAnalizaOfStoc *a)
        {
            TDataSet *r = a->Analiza.get();
            r->Append();
            for (auto [k, v] : {std::pair{"NRORD", 2}, std::pair{"TipDoc", 51}, std::pair{"CodPart", 86100}})
                r->FieldByName(k)->SetAsInteger(v);
            r->FieldByName("Pret")->SetAsFloat(1);
            r->FieldByName("CantFinal")->SetAsFloat(a->Necesar);
            r->FieldByName("CantOptim")->SetAsFloat(10);
            r->FieldByName("Paritate")->SetAsFloat(1);
            r->FieldByName("Zecimale")->SetAsFloat(2);
            r->FieldByName("DataMax")->SetAsDateTime(EncodeDate(2024, 2, 14));
            r->Post();
            return true;
        };
        int intrebari = 0;
        // The first question gets the answer of the case and any later one gets Yes. With No to
        // all, a second question would therefore change 21 to 30 and be noticed.
        w->IntrebareRotunjire = [&](const String &) { return ++intrebari == 1 ? c.raspuns : int(mrYes); };
        std::vector<double> cant;
        // Two need lines in one window: the kept answer lives as long as the window and not
        // longer, as each case starts with a new one.
        for (int u : {1, 2})
        {
            ASSERT_TRUE(w->TArt->Locate("CodU", Variant(u)));
            w->plusClick();
            ASSERT_TRUE(w->TFurn->Locate("CodTArt", Variant(u), {}));
            cant.push_back(w->TFurn->FieldByName("Cant")->AsFloat());
        }
        EXPECT_EQ(cant, (std::vector<double>{c.prima, c.aDoua}));
        EXPECT_EQ(intrebari, c.intrebari);
    }
}

// The supplier's minimum quantity (of an offer) and minimum value are said when the line falls below them.
TEST_F(GenCmdF, AQuantityOrValueBelowTheSuppliersMinimumIsSaid)
{
    Constant(88200, "RotCantOptim", "0");
    struct Caz
    {
        const char *ce;
        int tip;
        double minim, valMin;
        const char *mesaj;
    };
    // With a price of 1 the value equals the quantity, 23, so both limits can be tested around the
    // same number. Equal to the minimum is enough. The quantity limit counts for the offer, type
    // 51, but not for the contract, type 10.
    const Caz cazuri[] = {
        {"an offer's minimum above the quantity", 51, 25, 0, "Cantitate minima acceptata="},
        {"a contract's minimum is not the offer's", 10, 25, 0, ""},
        {"a minimum equal to the quantity", 51, 23, 0, ""},
        {"a minimum value above the line's", 10, 0, 24, "Valoare minima acceptata="},
        {"a minimum value equal to the line's", 10, 0, 23, ""},
        {"a minimum value below the line's", 10, 0, 5, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        Fereastra();
        SeteazaManevra("DataRef", EncodeDate(2024, 1, 15));
        LinieNecesar(1, 6, 23);
        w->TArt->First();
        w->AlegeFelSursa = [] { return 0; };
        w->RuleazaAnaliza = [&](TFrmAnalizaOfStoc *a)
        {
            TDataSet *r = a->Analiza.get();
            r->Append();
            for (auto [k, v] : {std::pair{"NRORD", 2}, std::pair{"TipDoc", c.tip}, std::pair{"CodPart", 86100}})
                r->FieldByName(k)->SetAsInteger(v);
            r->FieldByName("Pret")->SetAsFloat(1);
            r->FieldByName("CantFinal")->SetAsFloat(a->Necesar);
            r->FieldByName("xCantMin")->SetAsFloat(c.minim);
            r->FieldByName("ValMin")->SetAsFloat(c.valMin);
            r->FieldByName("Paritate")->SetAsFloat(1);
            r->FieldByName("Zecimale")->SetAsFloat(2);
            r->FieldByName("DataMax")->SetAsDateTime(EncodeDate(2024, 2, 14));
            r->Post();
            return true;
        };
        mesaje.clear();
        w->plusClick();
        ASSERT_TRUE(w->TFurn->Locate("CodTArt", Variant(1), {}));
        // The message does not change the line. The user is told, and the quantity stays at the
        // rest.
        EXPECT_DOUBLE_EQ(w->TFurn->FieldByName("Cant")->AsFloat(), 23);
        if (*c.mesaj)
        {
            ASSERT_EQ(mesaje.size(), 1u);
            EXPECT_TRUE(mesaje[0].startsWith(c.mesaj)) << mesaje[0].toStdString();
        }
        else
            EXPECT_TRUE(mesaje.empty()) << mesaje.front().toStdString();
    }
}

TEST_F(GenCmdF, TheSupplySourcesOfAnArticleAreItsValidOffersAndItsLatestReceipts)
{
    EXPECT_EQ(TFrmAnalizaOfStoc::CantitateSql(12.3456789), "12.34568");
    // Quantities are written into SQL with a point and at most five decimals. Zero gets a decimal
    // as well, so the server reads a number with decimals and not an integer.
    EXPECT_EQ(TFrmAnalizaOfStoc::CantitateSql(0), "0.0");
    // an offer in force and one that ended before the reference date; two receipts
    Exec("INSERT INTO oferta (codoferta, tipdoc, partener, operat, anulat, toatesubunit, datastart, dataend, nrdoc) "
         "VALUES (88301, 51, 86100, 1, 0, 1, '2024-01-01', '2024-02-28', 31), (88302, 51, 86100, 1, 0, 1, "
         "'2023-01-01', '2024-01-10', 32)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, cantoptim, procadaos, procdiscount) VALUES "
         "(88311, 88301, 6, 4, 10, 0, -5), (88321, 88302, 6, 3, 10, 0, 0)");
    Exec("INSERT INTO intrari (codintr, tipdoc, partener, datadoc, nrdoc, subunitatea) VALUES (88331, 1, 86100, "
         "'2023-11-02', 41, 2), (88332, 1, 86100, '2023-12-05', 42, 2)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, pretorig, coefdiscmaj, addim, cant) VALUES (88331, "
         "88331, 6, 5, 1, 0, 8), (88332, 88332, 6, 6, 0.9, 0, 4)");
    // Collects the sources as order number, document, final price and quantity. Lower document
    // codes belong to the seed and are left out, so a change there does not break the test.
    const auto randuri = [](TFrmAnalizaOfStoc &a)
    {
        std::vector<String> r;
        TDataSet *t = a.Analiza.get();
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName("CODDOC")->AsLargeInt() >= 88301)
                r.push_back(t->FieldByName("NRORD")->AsString() + ":" + t->FieldByName("CODDOC")->AsString() + ":" +
                            FormatFloat("0.##", t->FieldByName("PRETFINAL")->AsFloat()) + ":" +
                            FormatFloat("0.#####", t->FieldByName("CANTFINAL")->AsFloat()));
        return r;
    };
    {
        TFrmAnalizaOfStoc a(nullptr, 6, 12.3456789, EncodeDate(2024, 1, 15), 2, false, 1, false, false);
        EXPECT_EQ(randuri(a), (std::vector<String>{"2:88301:3,8:12,34568", "3:88332:5,4:12,34568"}))
            << "the ended offer left out, the newest receipt alone, at its own discount";
    }
    {
        // The number after the first flag is how many receipts are wanted: 1 above, 0 here and 5
        // below. The offer is priced at 4 less 5 %, the newer receipt at 6 times its own factor
        // 0.9, which is 5.4.
        TFrmAnalizaOfStoc a(nullptr, 6, 12, EncodeDate(2024, 1, 15), 2, false, 0, false, false);
        EXPECT_EQ(randuri(a), std::vector<String>{"2:88301:3,8:12"}) << "no receipts";
    }
    TFrmAnalizaOfStoc a(nullptr, 6, 5, EncodeDate(2024, 1, 15), 2, false, 5, true, false);
    EXPECT_EQ(randuri(a), (std::vector<String>{"3:88332:5,4:5", "3:88331:5:5"})) << "receipts only, newest first";
}

TEST_F(GenCmdF, AContractsQuantityAndTermDiscountsChooseTheThresholdBelowTheNeedAndTheEarlierPaymentDate)
{
    Exec("INSERT INTO contract (codcontract, tipdoc, partener, subunitatea, operat, activ, anulat, datastart, datastop, "
         "nrdoc) VALUES (88401, 10, 86100, 2, 1, 1, 0, '2024-01-01', '2024-12-31', 51)");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, pret, zilec, tipdiscountc, tipdiscountt1) "
         "VALUES (88411, 88401, 6, 10, 30, 0, 0)");
    // Two quantity thresholds of the contract line. The need of 12 reaches the one at 5 with 4 %
    // but not the one at 20 with 8 %.
    Exec("INSERT INTO contractc (codcontractc, codcontract1, cantmin, discount) VALUES (88421, 88411, 5, -4), (88422, "
         "88411, 20, -8)");
    Exec("INSERT INTO contractt (codcontractt, codcontract1, zile, discount) VALUES (88431, 88411, 10, -2)");
    TFrmAnalizaOfStoc a(nullptr, 6, 12, EncodeDate(2024, 1, 15), 2, false, 0, false, false);
    TDataSet *r = a.Analiza.get();
    ASSERT_TRUE(r->Locate("CODDOC", Variant(qlonglong(88401)), {}));
    EXPECT_EQ(r->FieldByName("NRORD")->AsInteger(), 1);
    // 5 of the two thresholds lies below the need of 12; the payment term is its own group
    EXPECT_NEAR(r->FieldByName("DISCOUNT")->AsFloat(), 10 * (1 - 0.96 * 0.98), 0.005);
    // The two groups apply one after the other: 0.96 * 0.98 = 0.9408, so 10 becomes about 9.41.
    // Adding 4 % and 2 % would give 9.40, which the tolerance still tells apart.
    EXPECT_NEAR(r->FieldByName("PRETFINAL")->AsFloat(), 10 - 0.59, 0.005);
    EXPECT_EQ(r->FieldByName("DATAMAX")->AsDateTime(), EncodeDate(2024, 1, 25))
        << "the term's 10 days before the line's 30";
    TDataSet *v = a.Avantaje.get();
    int alese = 0;
    for (v->First(); !v->Eof(); v->Next())
        if (v->FieldByName("CODDOC")->AsLargeInt() == 88401 && v->FieldByName("SELECTAT")->AsInteger() == 2)
            ++alese;
    // One chosen advantage from each group, the threshold of 5 and the payment term. The mark 2
    // means chosen, and the threshold that was not reached keeps 1.
    EXPECT_EQ(alese, 2);
    ASSERT_TRUE(v->Locate("CODX", Variant(qlonglong(400088422)), {}));
    EXPECT_EQ(v->FieldByName("SELECTAT")->AsInteger(), 1) << "the threshold of 20 above the need";
}

TEST_F(GenCmdF, APromotionsQuantityConditionBelowTheNeedGivesItsPercent)
{
    Exec("INSERT INTO promo (codpromo, denumire, tipdoc, operat, anulat, partener, datastart, dataend, demana, "
         "tippromotie, tipconditie, praguri, nrdoc) VALUES (88501, 'Promotie furnizor', 75, 1, 0, 86100, "
         "'2024-01-01', '2024-03-31', 0, 2, 1, 0, 61)");
    Exec("INSERT INTO promo1 (codpromo1, codpromo, codobiect, pret, cant, procdisc) VALUES (88511, 88501, 6, 8, 5, "
         "-10)");
    TFrmAnalizaOfStoc a(nullptr, 6, 12, EncodeDate(2024, 1, 15), 2, false, 0, false, false);
    TDataSet *r = a.Analiza.get();
    ASSERT_TRUE(r->Locate("CODDOC", Variant(qlonglong(88501)), {}));
    EXPECT_EQ(r->FieldByName("NRORD")->AsInteger(), 0);
    EXPECT_EQ(r->FieldByName("PARTENER")->AsString(), "FURNIZOR GAMMA SRL");
    // 8 less 10 % is 7.2. The condition of 5 pieces is met by the need of 12, so the percentage
    // applies to the whole price.
    EXPECT_NEAR(r->FieldByName("PRETFINAL")->AsFloat(), 7.2, 1e-9) << "its threshold of 5 below the need";
    ASSERT_TRUE(a.Avantaje->Locate("CODX", Variant(qlonglong(88511)), {}));
    EXPECT_EQ(a.Avantaje->FieldByName("XOBS")->AsString(), "P0210");
    // a discount; the quantity condition is named only for a promotion on each or on all articles (demana 1, 2)
    EXPECT_EQ(a.Avantaje->FieldByName("OBSAVANTAJE")->AsString(), "%");
    EXPECT_EQ(a.Avantaje->FieldByName("OBS")->AsString(), " discount ");
}

TEST_F(GenCmdF, OkMovesTheDeliveryDateIntoTheGenerationWeekAndAnInvalidCertificateKeepsTheWindowOpen)
{
    SetConstant(86017, "GenCmdFPeTermen", "1");
    TFrmAnalizaOfStoc a(nullptr);
    a.DataRef = EncodeDate(2024, 1, 15);
    a.TermenI = EncodeDate(2024, 1, 15);
    a.TermenF = EncodeDate(2024, 1, 21);
    TDataSet *r = a.Analiza.get();
    r->Append();
    r->FieldByName("CodPart")->SetAsInteger(86100);
    r->FieldByName("CodLocatie")->SetAsInteger(1);
    r->FieldByName("Pret")->SetAsFloat(4);
    r->Post();
    // The first answer lies after the generation week of 15 to 21 January, the second inside it.
    // The list holds just two answers, so a third question would read past its end.
    std::vector<TDateTime> raspunsuri = {EncodeDate(2024, 1, 25), EncodeDate(2024, 1, 18)};
    int intrebari = 0;
    a.CereTermen = [&](TDataSet *Rand)
    {
        Rand->Edit();
        Rand->FieldByName("Termen")->SetAsDateTime(raspunsuri[size_t(intrebari++)]);
        Rand->Post();
        return true;
    };
    std::vector<String> spuse;
    a.Mesaj = [&](const String &m, bool) { spuse.push_back(m); };
    // OK asks for the date, finds it outside the week, corrects it with a message and asks again.
    // The second date is accepted as typed, and the window closes with it.
    a.BOkClick();
    EXPECT_EQ(intrebari, 2) << "asked again after the correction";
    EXPECT_EQ(spuse, std::vector<String>{"Atentie!# Termen modificat ca sa se incadreze in saptamana de generare!"});
    EXPECT_EQ(r->FieldByName("Termen")->AsDateTime(), EncodeDate(2024, 1, 18));
    EXPECT_EQ(a.ModalResult(), mrOk);

    // a certificate that starts after the reference date
    r->Edit();
    r->FieldByName("DataCertifI")->SetAsDateTime(EncodeDate(2024, 1, 20));
    r->Post();
    spuse.clear();
    // The result of the first OK has to be taken back, or the check below would find it and say
    // nothing about the second attempt.
    a.SetModalResult(mrNone);
    a.BOkClick();
    EXPECT_EQ(spuse, std::vector<String>{"Data de referinta invalida fata de valabilitatea certificatului!"});
    EXPECT_EQ(a.ModalResult(), mrNone) << "the window stays open";
    // one that ended before it: OK does nothing
    r->Edit();
    r->FieldByName("DataCertifI")->Clear();
    r->FieldByName("DataCertifF")->SetAsDateTime(EncodeDate(2024, 1, 10));
    r->Post();
    spuse.clear();
    intrebari = 0;
    a.BOkClick();
    // The expired certificate stops the closing without a word, unlike the one that has not
    // started yet. No date is asked either, since the certificate is checked first.
    EXPECT_TRUE(spuse.empty());
    EXPECT_EQ(a.ModalResult(), mrNone);
}

TEST_F(GenCmdF, OkOnASourceWithoutLocationTakesTheSuppliersOnlyLocation)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (88600, 'Furnizor cu un sediu')");
    Locatie(88601, 88600, "Depozit Nord");
    TFrmAnalizaOfStoc a(nullptr);
    a.DataRef = EncodeDate(2024, 1, 15);
    TDataSet *r = a.Analiza.get();
    r->Append();
    r->FieldByName("CodPart")->SetAsInteger(88600);
    // A location of 0 means that the source does not say where the goods come from. The order
    // needs one, so OK looks for it before closing. With a single location no choice is asked, and
    // its note comes along with its code.
    r->FieldByName("CodLocatie")->SetAsInteger(0);
    r->FieldByName("Pret")->SetAsFloat(4);
    r->Post();
    a.BOkClick();
    EXPECT_EQ(a.ModalResult(), mrOk);
    EXPECT_EQ(r->FieldByName("CodLocatie")->AsInteger(), 88601);
    EXPECT_EQ(r->FieldByName("Obs")->AsString(), "Depozit Nord");
}

TEST_F(GenCmdF, TheSupplierChoiceOverAllArticlesReadsTheArticlesAnalysisFromTheDatabase)
{
    // one offer in force for the coffee: the offers strategy takes it without asking
    Exec("INSERT INTO oferta (codoferta, tipdoc, partener, operat, anulat, toatesubunit, datastart, dataend, nrdoc) "
         "VALUES (88701, 51, 86100, 1, 0, 1, '2024-01-01', '2024-02-28', 71)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, cantoptim, procadaos, procdiscount) VALUES "
         "(88711, 88701, 6, 4, 0, 0, -5)");
    Fereastra();
    SeteazaManevra("DataRef", EncodeDate(2024, 1, 15));
    // Source 2 is the strategy that looks at offers, and with the manual flag at 0 it takes the
    // best one by itself. This is why no dialog callback is prepared here.
    SeteazaManevra("Sursa", 2);
    SeteazaManevra("Manual", 0);
    LinieNecesar(1, 6, 12);
    w->bOfAllClick(false);
    ASSERT_TRUE(mesaje.empty()) << mesaje.front().toStdString();
    TDataSet *f = w->TFurn.get();
    // The command works on all need lines, so the filter is lifted before the lines are counted.
    f->SetFiltered(false);
    ASSERT_EQ(f->RecordCount(), 1);
    f->First();
    EXPECT_EQ(f->FieldByName("Furn")->AsInteger(), 86100);
    EXPECT_EQ(f->FieldByName("TipProvenienta")->AsInteger(), 51);
    EXPECT_EQ(f->FieldByName("CodProvenienta")->AsInteger(), 88701);
    // The final price goes into the price of the line and the offer's list price into the expected
    // one: 4 less 5 % is 3.8. A source chosen by hand with the plus command puts them the other
    // way round.
    EXPECT_NEAR(f->FieldByName("Pret")->AsFloat(), 3.8, 1e-9) << "the offer's 5 % off";
    EXPECT_DOUBLE_EQ(f->FieldByName("PretSperat")->AsFloat(), 4);
}

TEST_F(GenCmdF, AQuantityAskedOnASourceWithAUnitRelationIsTakenInBothUnits)
{
    // the coffee counted in kilograms too, 4 pieces a kilogram; its offer and the supplier's only location
    Exec("UPDATE nart SET um1 = 2, relatieum1 = 1, d1 = 4, d2 = 0, d3 = 0 WHERE codarticol = (SELECT codarticol FROM "
         "nartobj WHERE codobiect = 6)");
    // Refreshes the units kept on the client, so that the source is treated as one with two units.
    // The question for the quantity then goes to the unit dialog.
    KConst->ActualizareNArturi(6);
    Exec("INSERT INTO oferta (codoferta, tipdoc, partener, operat, anulat, toatesubunit, datastart, dataend, nrdoc) "
         "VALUES (88801, 51, 86100, 1, 0, 1, '2024-01-01', '2024-02-28', 81)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, cantoptim, procadaos, procdiscount) VALUES "
         "(88811, 88801, 6, 4, 0, 0, 0)");
    Fereastra();
    SeteazaManevra("DataRef", EncodeDate(2024, 1, 15));
    LinieNecesar(1, 6, 10);
    w->TArt->First();
    w->AlegeFelSursa = [] { return 0; };
    std::vector<String> dialog;
    w->RuleazaAnaliza = [&](TFrmAnalizaOfStoc *a)
    {
        TDataSet *r = a->Analiza.get();
        if (!r->Locate("CODDOC", Variant(qlonglong(88801)), {}))
            return false;
        // Asks for the quantity on OK, which is what the two callbacks below compete for.
        a->CereCant = true;
        a->AlegeLocatie = [](int64_t, int64_t &Loc, String &Obs)
        {
            Loc = 86100;
            Obs = "Sediu";
            return true;
        };
        // Must not be called: the plain quantity panel knows one unit only. It leaves a word in
        // the list, so that its use would show in the comparison below.
        a->CereCantitate = [&](TDataSet *) { dialog.push_back("panel"); return true; };
        // Plays the unit dialog: its own start handler fills the record, the two quantities are
        // typed, and its save handler takes them back. Without the start handler the record would
        // be empty, and without the save handler the typed 24 would be lost.
        a->RuleazaRelatiiUM = [&](TFrmRelatieUMSpec *d)
        {
            d->FOnInitData(d);
            TMemTable *m = d->Manevra.get();
            dialog.push_back(FormatFloat("0.##", m->FieldByName("Cant")->AsFloat()) + " rel " +
                             m->FieldByName("RelatieUM1")->AsString() + " par " + m->FieldByName("Par")->AsString() +
                             " " + d->Den_UM1);
            m->Edit();
            m->FieldByName("Cant")->SetAsFloat(24);
            m->FieldByName("CantUM1")->SetAsFloat(6);
            m->Post();
            d->FOnSaveData(d);
            return true;
        };
        a->BOkClick();
        return a->ModalResult() == mrOk;
    };
    w->plusClick();
    EXPECT_EQ(dialog, std::vector<String>{"10 rel 1 par 1 kilogram"}) << "the dialog, not the data panel";
    TDataSet *f = w->TFurn.get();
    ASSERT_TRUE(f->Locate("CodTArt", Variant(1), {}));
    // 24 pieces are 6 kilograms at 4 a piece count. The typed quantity replaces the need of 10 the
    // dialog was opened with, so a user may order more than the rest.
    EXPECT_DOUBLE_EQ(f->FieldByName("Cant")->AsFloat(), 24) << "the quantity typed in the dialog";
    EXPECT_DOUBLE_EQ(f->FieldByName("CantUM1")->AsFloat(), 6);
}
