// Production programmes over the sandbox: a new programme's week, hours and number, the save checks, the number
// told to the server before an append and an edit, the views by subunit, state, date and section, and two sessions
// numbering and editing programmes of one book.
#include "production/programmes/NProgramFDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "session/ConstGlobals.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Both sessions' browse lists run this one query, so A and B walk the same rows in key order.
const char *const Programe = "SELECT codprogramf FROM programf ORDER BY codprogramf";

// Each test starts with the programme module allocated on connection a, the clock stopped, subunit
// 2 current and a numbering book of its own. The helpers then open the dataset, fill a valid
// programme, save it and read the result back.
class Programf : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        // 6 March 2024 is a Wednesday, so the following Monday is the 11th. The single-digit hour,
        // minute and second show whether the hour fields are padded.
        platform::SetClockOverride(true, EncodeDateTime(2024, 3, 6, 9, 5, 3, 0));
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        // The global outlives the fixture, so its value is kept here and put back in TearDown.
        oldSub = g_SubunitateDoc;
        a->VS.g_Subunitate = 2;
        g_SubunitateDoc = 2;
        // The subunit is set in three places: the connection's VS, the client global and the
        // server session. They have to agree, since new records and views are checked against
        // subunit 2.
        Exec("SELECT pkg_globals_setsubunitate(2)");
        // Messages are collected instead of shown, and 1 is returned as the answer. The lambda
        // captures this, so TearDown must clear the hook before the fixture goes away.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            mesaje.push_back(m);
            return 1;
        };
        // The book, its link and its free range 1 to 500 go in before the module is allocated;
        // NRDOC and CARNETDOC of a new programme are expected to come from them.
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (5610, 'PF', 'Programe', 'PF', 1, 500, 0, NULL)");
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (561068, 5610, 68)");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 5610, 1, "
             "500)");
        TQlvDBModule::AllocModule(ProgramfDB, &TProgramfDB::Make, a);
        // An alias of the global ProgramfDB, not an owner: it is of no use once TearDown has
        // released the module.
        m = ProgramfDB;
        list = std::make_unique<BrowseList>(a, Programe, "PKG_PROGRAMF");
    }
    void TearDown() override
    {
        // A test that stopped halfway may leave a programme in edit, so that is cancelled before
        // the view is detached and the module released.
        if (ProgramfDB && ProgramfDB->Programf->Active() && ProgramfDB->Programf->NetState() != dsNetBrowse)
            ProgramfDB->Programf->NetCancel();
        if (ProgramfDB)
            ProgramfDB->Programf->SetCurrentView(nullptr);
        // Repeats until ProgramfDB is null, so every allocation of the module is given back and
        // not just the last.
        while (ProgramfDB)
            TQlvDBModule::ReleaseModule(ProgramfDB);
        // Destroyed only after the dataset has let go of it as its current view.
        list.reset();
        qlvdata::Hooks().ShowMessage = nullptr;
        platform::SetClockOverride(false);
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    // Reloads the list first, so that rows saved since the last call are in it, then binds
    // connection and view and reopens. Closing an active dataset lets one test call this
    // repeatedly, and the parameters let it serve the second session too.
    void Deschide(TProgramfDB *x, TQlvSQLConnection *c, BrowseList *l)
    {
        l->Reload();
        x->Programf->SetConnection(c);
        x->Programf->SetCurrentView(l);
        if (x->Programf->Active())
            x->Programf->Close();
        x->Programf->Open();
    }
    // A new programme of 26.02 to 03.03.2024 from 8:00:00 to 16:00:00, which the checks accept.
    void Nou()
    {
        Deschide(m, a, list.get());
        m->Programf->NetAppend();
        TDataSet *h = m->Programf;
        h->FieldByName("VDELA")->SetAsDateTime(EncodeDate(2024, 2, 26));
        h->FieldByName("VPANALA")->SetAsDateTime(EncodeDate(2024, 3, 3));
        h->FieldByName("DELAORA")->SetAsString("8:00:00");
        h->FieldByName("PANALAORA")->SetAsString("16:00:00");
    }
    // The save; the message that stopped it, empty when saved.
    String Salveaza()
    {
        // Emptied first, so that the message returned belongs to this save and not to an earlier
        // one.
        mesaje.clear();
        try
        {
            m->Programf->NetPost();
        }
        catch (const EAbort &)
        {
            // The placeholder keeps an abort without a message apart from a successful save, which
            // returns an empty string.
            return mesaje.empty() ? String("<abort>") : mesaje.back();
        }
        // NetPost can also return normally with the record still in edit; that counts as a refusal
        // as well.
        if (m->Programf->NetState() != dsNetBrowse)
            return mesaje.empty() ? String("<nesalvat>") : mesaje.back();
        return String();
    }
    String Citit(const String &sql)
    {
        // Reads go through a second connection, opened at the first call and then reused. It sees
        // only committed rows, so a match proves the save reached the database and not just the
        // dataset.
        if (!citire)
        {
            citire = NewConnection("DEMO", "admin");
            citire->Open();
        }
        return Scalar(citire, sql);
    }
    void Constanta(const char *Simbol, int Valoare)
    {
        TConstObj *o = KConst->GetConstObj(Simbol, true);
        // ASSERT_NE leaves only this helper; the calling test goes on after the failure.
        ASSERT_NE(o, nullptr) << Simbol;
        o->Valoare = IntToStr(Valoare);
        o->Virgina = false;
    }
    // The programmes a view lists, among those the test made.
    std::vector<int64_t> Coduri(TQlvDBDataViewInfo *v)
    {
        // Each call asks for the view under a fresh number, starting at 11, and owns the dataset
        // it gets back.
        std::unique_ptr<TDataSet> d(v->GetView(++vedere));
        // Only an SQLFiltered view takes the filter on the server. The loop below tests the code
        // again, so the other views are limited to the test's rows too.
        if (auto *p = GetDataViewProps(d.get()); p && v->SQLFiltered)
            p->SetSQLFilterText("P.CODPROGRAMF >= 56100");
        d->Open();
        std::vector<int64_t> c;
        for (d->First(); !d->Eof(); d->Next())
            if (d->FieldByName("CODPROGRAMF")->AsLargeInt() >= 56100)
                c.push_back(d->FieldByName("CODPROGRAMF")->AsLargeInt());
        // Sorted so that the comparisons don't depend on the order a view returns its rows in.
        std::sort(c.begin(), c.end());
        return c;
    }
    TProgramfDB *m = nullptr;
    std::unique_ptr<BrowseList> list;
    std::vector<String> mesaje;
    TQlvSQLConnection *citire = nullptr;
    int64_t oldSub = 0;
    int vedere = 10;
};
} // namespace

TEST_F(Programf, ANewProgrammeCoversNextWeekFromTheCurrentHourWithItsBooksNumber)
{
    // From Wednesday the 6th and from Sunday the 10th the next Monday is the 11th; from Monday the
    // 11th it is the 18th, not the same day. The hours are expected without padding, down to
    // 0:0:59 just after midnight.
    const struct
    {
        TDateTime Azi;
        TDateTime Luni;
        const char *Ora;
    } cazuri[] = {{EncodeDateTime(2024, 3, 6, 9, 5, 3, 0), EncodeDate(2024, 3, 11), "9:5:3"},
                  {EncodeDateTime(2024, 3, 10, 14, 30, 0, 0), EncodeDate(2024, 3, 11), "14:30:0"},
                  {EncodeDateTime(2024, 3, 11, 0, 0, 59, 0), EncodeDate(2024, 3, 18), "0:0:59"}};
    for (const auto &c : cazuri)
    {
        platform::SetClockOverride(true, c.Azi);
        Deschide(m, a, list.get());
        m->Programf->NetAppend();
        TDataSet *h = m->Programf;
        const String caz = FormatDateTime("dd.mm.yyyy", c.Azi);
        // The floor drops the time of day: the registration date is a plain date although the
        // clock holds 9:05:03.
        EXPECT_EQ(h->FieldByName("DATAINREG")->AsDateTime(), TDateTime(std::floor(c.Azi.Value()))) << caz.toStdString();
        EXPECT_EQ(h->FieldByName("VDELA")->AsDateTime(), c.Luni) << caz.toStdString();
        // Six days after Monday is Sunday, for example 11.03 to 17.03.
        EXPECT_EQ(h->FieldByName("VPANALA")->AsDateTime(), TDateTime(c.Luni.Value() + 6)) << caz.toStdString();
        EXPECT_EQ(h->FieldByName("DELAORA")->AsString(), c.Ora);
        EXPECT_EQ(h->FieldByName("PANALAORA")->AsString(), c.Ora);
        EXPECT_EQ(h->FieldByName("AN")->AsInteger() * 100 + h->FieldByName("LUNA")->AsInteger(), 202403);
        EXPECT_EQ(h->FieldByName("SUBUNITATEA")->AsInteger(), 2);
        EXPECT_EQ(h->Fields(TProgramfDB::pNou)->AsInteger(), 1);
        // Two flags in one number: 11 means both are 1.
        EXPECT_EQ(h->FieldByName("TOATEGEST")->AsInteger() * 10 + h->FieldByName("TOATETIPC")->AsInteger(), 11);
        // Checked apart from the value, because a null field could also read as 0.
        EXPECT_FALSE(h->FieldByName("MODPRELUARE")->IsNull());
        EXPECT_EQ(h->FieldByName("MODPRELUARE")->AsInteger(), 0);
        EXPECT_FALSE(m->SkipChanges);
        EXPECT_EQ(h->FieldByName("CARNETDOC")->AsLargeInt(), 5610);
        EXPECT_GT(h->FieldByName("NRDOC")->AsLargeInt(), 0);
        m->Programf->NetCancel();
    }
}

TEST_F(Programf, TheSaveRefusesEachFaultAndKeepsTheProgrammeInEdit)
{
    // Each case spoils one field of a valid programme. Hour 24 and minute 60 are just past the
    // limits. An end on 26.02 equals the start day and is refused as a period; an end on 29.02
    // follows the start but falls outside the working month, March.
    const struct
    {
        const char *Camp;
        Variant Valoare;
        const char *Mesaj;
    } cazuri[] = {
        {"NRDOC", Variant(0), "Introdu numarul programului de fabricatie !"},
        {"DATAINREG", Variant(), "Introdu data !"},
        {"PANALAORA", Variant(String("24:00:00")), "Ora este eronata !"},
        {"DELAORA", Variant(String("12:60:00")), "Ora este eronata !"},
        {"DELAORA", Variant(String("")), "Ora este eronata !"},
        {"VPANALA", Variant(EncodeDate(2024, 2, 26)), "Perioada de valabilitate invalida !"},
        {"VPANALA", Variant(EncodeDate(2024, 2, 29)), "Perioada in afara lunii de lucru !"},
    };
    for (const auto &c : cazuri)
    {
        Nou();
        if (c.Valoare.IsNull())
            m->Programf->FieldByName(c.Camp)->Clear();
        else
            m->Programf->FieldByName(c.Camp)->SetValue(c.Valoare);
        EXPECT_EQ(Salveaza(), c.Mesaj) << c.Camp;
        EXPECT_NE(m->Programf->NetState(), dsNetBrowse) << c.Camp;
        m->Programf->NetCancel();
    }
    // None of the refused saves left a row behind.
    EXPECT_EQ(Citit("SELECT count(*) FROM programf"), "0");
    // the period from the previous month's last days into the working month is saved, with the line still in edit
    Nou();
    // Both hours sit at accepted edges, minute and second 59 and hour 23, and the second is
    // written without padding.
    m->Programf->FieldByName("DELAORA")->SetAsString("0:59:59");
    m->Programf->FieldByName("PANALAORA")->SetAsString("23:0:0");
    const int64_t nr = m->Programf->FieldByName("NRDOC")->AsLargeInt();
    // The line is deliberately not posted: saving the programme has to post it too, or the row
    // 77:4 would be missing.
    m->Programf1->Append();
    m->Programf1->FieldByName("CODCOMANDA1")->SetAsLargeInt(77);
    m->Programf1->FieldByName("CANTPROGRAMAT")->SetAsFloat(4);
    ASSERT_EQ(Salveaza(), String());
    // The cast to float8 prints the quantity as 4 whatever scale the column has.
    EXPECT_EQ(Citit("SELECT codcomanda1 || ':' || cantprogramat::float8 FROM programf1"), "77:4");
    EXPECT_EQ(Citit("SELECT nrdoc || '/' || to_char(vdela, 'DD.MM.YYYY') || '/' || to_char(vpanala, 'DD.MM.YYYY') || "
                    "'/' || delaora || '/' || subunitatea || '/' || an || '/' || luna FROM programf"),
              IntToStr(nr) + "/26.02.2024/03.03.2024/0:59:59/2/2024/3");
}

TEST_F(Programf, TheServerIsToldNoNumberBeforeAnAppendAndTheProgrammesBeforeAnEdit)
{
    // These settings belong to one server session, so they are read with Val and not through
    // Citit's separate connection. The true argument gives null instead of an error for a setting
    // never made.
    const auto spus = [this]
    {
        return Val("SELECT current_setting('pkg_globals.nrdoc_programf', true) || '/' || "
                   "current_setting('pkg_globals.carnet_programf', true)");
    };
    // Plants a value that is neither 0 nor the programme's own, so 0/0 can only come from the
    // append.
    Exec("SELECT pkg_programf_setnrdoc_i(7, 7)");
    Nou();
    EXPECT_EQ(spus(), "0/0");
    const int64_t nr = m->Programf->FieldByName("NRDOC")->AsLargeInt();
    ASSERT_EQ(Salveaza(), String());
    // Planted again after the save, so the number and book 5610 read below must have been sent by
    // NetEdit.
    Exec("SELECT pkg_programf_setnrdoc_i(7, 7)");
    m->Programf->NetEdit();
    EXPECT_EQ(spus(), IntToStr(nr) + "/5610");
}

TEST_F(Programf, TheViewsListBySubunitStateDateAndSection)
{
    // 56101 of subunit 2 in the week of 11.03, 56102 of subunit 3, 56103 cancelled, 56104 not operated, 56105 of
    // the week of 18.03 with a line of an order of section 7
    Exec("INSERT INTO programf (codprogramf, nrdoc, datainreg, vdela, vpanala, subunitatea, operat, anulat) VALUES "
         "(56101, 1, DATE '2024-03-06', TIMESTAMP '2024-03-11 08:00', TIMESTAMP '2024-03-17 16:00', 2, 1, 0), "
         "(56102, 2, DATE '2024-03-06', TIMESTAMP '2024-03-11 08:00', TIMESTAMP '2024-03-17 16:00', 3, 1, 0), "
         "(56103, 3, DATE '2024-03-06', TIMESTAMP '2024-03-11 08:00', TIMESTAMP '2024-03-17 16:00', 2, 1, 1), "
         "(56104, 4, DATE '2024-03-06', TIMESTAMP '2024-03-11 08:00', TIMESTAMP '2024-03-17 16:00', 2, 0, 0), "
         "(56105, 5, DATE '2024-03-06', TIMESTAMP '2024-03-18 08:00', TIMESTAMP '2024-03-24 16:00', 2, 1, NULL)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, codgest) VALUES (56190, 53, 0, 1, 7)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (56191, 56190, 1)");
    Exec("INSERT INTO programf1 (codprogramf1, codprogramf, codcomanda1, cantprogramat) VALUES (561051, 56105, 56191, "
         "3)");
    // Subunit 1 sees the programmes of all subunits, while subunit 2 sees its own and loses 56102.
    a->VS.g_Subunitate = 1;
    EXPECT_EQ(Coduri(m->ViewMare), (std::vector<int64_t>{56101, 56102, 56103, 56104, 56105})) << "subunit 1";
    a->VS.g_Subunitate = 2;
    EXPECT_EQ(Coduri(m->ViewMare), (std::vector<int64_t>{56101, 56103, 56104, 56105}));
    // 56105 has a null anulat and is still listed, so null counts as not cancelled.
    EXPECT_EQ(Coduri(m->ViewMic), (std::vector<int64_t>{56101, 56105})) << "operated, not cancelled";
    m->DataRef = EncodeDate(2024, 3, 17);
    EXPECT_EQ(Coduri(m->ViewMic), (std::vector<int64_t>{56101})) << "the 17th, its last day";
    // DataRef is still the 17th, so the return of 56105, which starts on the 18th, is due to the
    // constant alone.
    Constanta("PlajaPF", 2);
    EXPECT_EQ(Coduri(m->ViewMic), (std::vector<int64_t>{56101, 56105})) << "PlajaPF 2 ignores the date";
    // Constant and date are both reset, leaving the section as the only added condition.
    Constanta("PlajaPF", 0);
    m->DataRef = TDateTime();
    m->CodGest = 7;
    EXPECT_EQ(Coduri(m->ViewMic), (std::vector<int64_t>{56105})) << "section 7";
    m->CodGest = 0;
    m->DataRef = EncodeDate(2024, 3, 17);
    // 56105 starts on the 18th at 08:00, later than this midnight value, yet it is listed: the
    // range is compared by whole days.
    m->DataRef2 = EncodeDate(2024, 3, 18);
    EXPECT_EQ(Coduri(m->ViewMicLuna), (std::vector<int64_t>{56101, 56105})) << "one ends, the other starts";
    m->DataRef2 = EncodeDate(2024, 3, 17);
    EXPECT_EQ(Coduri(m->ViewMicLuna), (std::vector<int64_t>{56101}));
    // the listing's view: the programme being listed, whatever its subunit or state
    Exec("SELECT pkg_globals_set_recid_doc_listare(56103)");
    EXPECT_EQ(Coduri(m->V_LISTA_PROGRAMF), (std::vector<int64_t>{56103}));
}

TEST_F(Programf, TwoSessionsGetDistinctNumbersAndAProgrammeInEditIsRefusedToTheOther)
{
    Nou();
    // A's programme is still unsaved here, so its number is held without any row in programf.
    const int64_t nrA = m->Programf->FieldByName("NRDOC")->AsLargeInt();
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // B needs its own user, subunit and working month, on the client side and in its server
    // session, since nothing set for A's connection carries over.
    b->VS.g_UserID = 1;
    b->VS.g_Subunitate = 2;
    b->ExecSQL("SELECT pkg_globals_setuserid(1)");
    b->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
    // The main connection is a global, so it is switched to B while B's module works and put back
    // before A saves or edits.
    TQlvSQLConnection *vechi = Qlv32_MainSQLConnection;
    Qlv32_MainSQLConnection = b;
    // Made directly and not with AllocModule, so ProgramfDB and m go on pointing to A's module.
    std::unique_ptr<TQlvDBModule> mb(TProgramfDB::Make(nullptr, b));
    auto *pb = static_cast<TProgramfDB *>(mb.get());
    BrowseList lb(b, Programe, "PKG_PROGRAMF");
    Deschide(pb, b, &lb);
    pb->Programf->NetAppend();
    const int64_t nrB = pb->Programf->FieldByName("NRDOC")->AsLargeInt();
    pb->Programf->NetCancel();
    Qlv32_MainSQLConnection = vechi;
    EXPECT_GT(nrB, 0);
    EXPECT_NE(nrA, nrB) << "the number A holds is not offered to B";
    ASSERT_EQ(Salveaza(), String());
    // A edits the saved programme; B's edit of it is refused
    m->Programf->NetEdit();
    Qlv32_MainSQLConnection = b;
    // Opened again so that B's list includes the programme A has just saved.
    Deschide(pb, b, &lb);
    bool refuzat = false;
    try
    {
        pb->Programf->NetEdit();
    }
    catch (const Exception &)
    {
        refuzat = true;
    }
    EXPECT_TRUE(refuzat);
    EXPECT_EQ(pb->Programf->NetState(), dsNetBrowse);
    // Reached only if the expectation above failed; it keeps B from ending the test with a
    // programme in edit.
    if (pb->Programf->NetState() != dsNetBrowse)
        pb->Programf->NetCancel();
    // lb is declared after mb and so destroyed before it; the dataset must drop the pointer first.
    pb->Programf->SetCurrentView(nullptr);
    Qlv32_MainSQLConnection = vechi;
}

// The external hand-overs a user holds for order lines are freed by the release of that user; another user's holds
// and a hold of a hand-over already held by another stay.
TEST_F(Programf, ReleasingFreesTheUsersHandOverHoldsOnly)
{
    Exec("INSERT INTO predariplus (idinreg, codextern, sectie, cantitate, datadoc) VALUES (1, 'P', 'S1', 5, "
         "DATE '2024-03-06'), (2, 'P', 'S1', 3, DATE '2024-03-06'), (3, 'P', 'S1', 2, DATE '2024-03-06')");
    Exec("SELECT pkg_predariplus_pp_lock(101, 1, 1, 5)");
    Exec("SELECT pkg_predariplus_pp_lock(102, 1, 2, 3)");
    Exec("SELECT pkg_predariplus_pp_lock(103, 2, 3, 2)");
    // User 2 asks for hand-over 1, which user 1 holds. The row must stay 1:1/101 and not become
    // 1:2/104.
    Exec("SELECT pkg_predariplus_pp_lock(104, 2, 1, 5)");
    EXPECT_EQ(Citit("SELECT string_agg(idinreg || ':' || useridblocaj || '/' || codcomanda1, ',' ORDER BY idinreg) "
                    "FROM predariplus"),
              "1:1/101,2:1/102,3:2/103")
        << "a hand-over user 1 holds is not taken by user 2";
    Exec("SELECT pkg_predariplus_pp_release(1)");
    // Without COALESCE a null holder would make the whole piece null, and string_agg would skip
    // that row instead of showing it as freed.
    EXPECT_EQ(Citit("SELECT string_agg(idinreg || ':' || COALESCE(useridblocaj, 0), ',' ORDER BY idinreg) FROM "
                    "predariplus"),
              "1:0,2:0,3:2");
}
