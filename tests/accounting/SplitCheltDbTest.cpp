// Cost-distribution templates over the sandbox: the checks before the save (a table, one condition per case), the
// percentages' rest, the line defaults, a saved template read back in another session, the default cost centres
// following a kind-2 save, and the edit window's percentage commands and choices, shown headless.
#include "accounting/closing/NSplitCheltDB.h"
#include "accounting/closing/SplitCheltFrm.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// One template line in the order of the braces used below: unit, centre, vehicle, node,
// percentage, points. On kind-2 templates Procent does not hold a percentage but a type number,
// and such lines are not expected to reach 100.
struct LinieSablon
{
    int64_t Gest = 0, Centru = 0, Auto = 0, Nod = 0;
    double Procent = 0;
    double Puncte = 0;
};

// Gives each test empty template tables and a module opened for one kind of template. Sablon()
// types a template and leaves it in insert, Salveaza() tries to store it, and the messages raised
// on the way are collected in mesaje for Arata(). Modul() begins by releasing the former module,
// so a test may call it again to change kind, template or session.
class SplitChelt : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        // The working subunit, year and month end up in new templates, and the read-back test
        // expects these values.
        conn->VS.g_Subunitate = 2;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 6;
        // The lines are deleted before their headers. Starting from empty tables also lets the
        // tests find their own template as max(codsplitchelt).
        Exec("DELETE FROM splitchelt1");
        Exec("DELETE FROM splitchelt");
        Constante();
        k->QuietMode = true;
        // Drops the default centres held so far, so that an earlier test cannot supply the
        // answers.
        k->ResetCentreDef();
        // Messages go to the list and, with the unattended flag on, do not wait for an answer.
        // Raspunde() switches the flag off for the one question it wants shown.
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        MsgDlgUnattended = true;
        desk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
    }
    void TearDown() override
    {
        Elibereaza();
        Quelvar_DeskTopApp = desk_;
        // The listener holds a pointer to this fixture and must not outlive it.
        MsgHolderLineListener = nullptr;
        MsgDlgUnattended = true;
        LunaLucru::TearDown();
    }
    // Without a connection the fixture's own is used. With a Cod the list is moved to that
    // template before the table opens on it; without one the caller normally appends.
    TQlvDBMasterTable *Modul(int Kind, int64_t Cod = 0, TQlvSQLConnection *c = nullptr)
    {
        Elibereaza();
        c = c ? c : conn;
        TQlvDBModule::AllocModule(SplitCheltDB, &TSplitCheltDB::Make, c);
        // The kind travels in the module's tag, so it is set before the table opens and before a
        // template is appended.
        SplitCheltDB->SetTag(Kind);
        list = std::make_unique<BrowseList>(c, "SELECT codsplitchelt FROM splitchelt ORDER BY 1", "PKG_SPLITCHELT");
        if (Cod)
        {
            EXPECT_TRUE(list->Go(Cod));
        }
        TQlvDBMasterTable *t = SplitCheltDB->SCTable;
        t->SetConnection(c);
        t->SetCurrentView(list.get());
        t->Open();
        return t;
    }
    // The order matters: the window goes before the module it works on, the view is detached while
    // the table still exists, and the list goes last because the table points to it until then.
    void Elibereaza()
    {
        frm.reset();
        if (SplitCheltDB)
            SplitCheltDB->SCTable->SetCurrentView(nullptr);
        while (SplitCheltDB)
            TQlvDBModule::ReleaseModule(SplitCheltDB);
        list.reset();
    }
    // A new template of that kind with its description and lines, in insert.
    TQlvDBMasterTable *Sablon(int Kind, const std::vector<LinieSablon> &Linii, const String &Obs = "Sablon",
                              const std::function<void()> &Inainte = {})
    {
        TQlvDBMasterTable *t = Modul(Kind);
        t->NetAppend();
        // Runs when the record is already in insert but has no fields or lines yet, so a window
        // opened here is present while the lines are typed.
        if (Inainte)
            Inainte();
        t->Fields(fSC_Obs)->SetAsString(Obs);
        if (Kind == 0)
            t->Fields(fSC_CodObiect)->SetAsLargeInt(1);
        // Unit, phase and centre are each required for kind 1, so they are filled here and the
        // refusal cases clear them one at a time.
        if (Kind == 1)
        {
            t->Fields(fSC_CodGest)->SetAsLargeInt(1);
            t->Fields(fSC_Faza)->SetAsInteger(4);
            t->Fields(fSC_CodCentru)->SetAsLargeInt(7);
        }
        if (Kind == 2)
            t->Fields(fSC_CodCont)->SetAsLargeInt(96022);
        for (const LinieSablon &l : Linii)
            Linie(l);
        return t;
    }
    // The fields are set after Append, so they replace the values that a new line proposes by
    // itself.
    void Linie(const LinieSablon &l)
    {
        TDataSet *d = SplitCheltDB->SC1;
        d->Append();
        d->Fields(fSC1_CodGest)->SetAsLargeInt(l.Gest);
        d->Fields(fSC1_CodCentru)->SetAsLargeInt(l.Centru);
        d->Fields(fSC1_CodAuto)->SetAsLargeInt(l.Auto);
        d->Fields(fSC1_CodAnalizaNod)->SetAsLargeInt(l.Nod);
        d->Fields(fSC1_Procent)->SetAsFloat(l.Procent);
        d->Fields(fSC1_Puncte)->SetAsFloat(l.Puncte);
        d->Post();
    }
    // Clears the messages first, so Arata() afterwards speaks of this save only. A refused save
    // arrives as EAbort and becomes false; other exceptions pass through and fail the test.
    bool Salveaza()
    {
        mesaje.clear();
        try
        {
            SplitCheltDB->SCTable->NetPost();
            return true;
        }
        catch (const EAbort &)
        {
            return false;
        }
    }
    // Looks for a part of the message, so text added around it does not matter.
    bool Arata(const String &text) const
    {
        for (const String &m : mesaje)
            if (m.contains(text))
                return true;
        return false;
    }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // Runs f answering its question with Yes or No.
    void Raspunde(bool Da, const std::function<void()> &f)
    {
        // The flag must be off for the window to open, and the answer must be queued before f
        // runs, because f does not return until the question is closed.
        MsgDlgUnattended = false;
        h.ExpectModal(
            [this, Da](TCustomForm &w)
            {
                auto &m = dynamic_cast<TMessageForm &>(w);
                h.Click(Da ? m.BtnDa : m.BtnNu);
            });
        f();
        MsgDlgUnattended = true;
    }
    // Walks the lines and leaves the cursor at the end, so a caller that needs a certain line has
    // to move to it again.
    std::vector<double> Procente()
    {
        std::vector<double> r;
        TDataSet *d = SplitCheltDB->SC1;
        for (d->First(); !d->Eof(); d->Next())
            r.push_back(d->Fields(fSC1_Procent)->AsFloat());
        return r;
    }

    std::vector<String> mesaje;
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TFrmSplitChelt> frm;
    platform::testing::Harness h;
    // The former value of the global desktop flag, put back in TearDown.
    bool desk_ = false;
};

TEST_F(SplitChelt, TheSaveChecksRefuseOnOneConditionEach)
{
    struct Caz
    {
        const char *Nume;
        int Kind;
        std::vector<LinieSablon> Linii;
        std::function<void(TDataSet *)> Schimba;
        bool Salvat;
        const char *Mesaj;
    };
    // Two lines that pass together: 50 and 50 make 100 and the units differ. Cases that test
    // something else start from them.
    const LinieSablon a{1, 1, 0, 0, 50}, b{2, 1, 0, 0, 50};
    // Three times 33.33332 is 99.99996 and is accepted, while three times 33.3333 is 99.9999 and
    // is refused. Kind 1 only warns about the sum, and kind 2 does not check it. In the 0 % case
    // the other lines still add up to 100, so the sum is not what stops it.
    const std::vector<Caz> cazuri = {
        {"kind 0 at 99.99996", 0, {{1, 1, 0, 0, 33.33332}, {2, 1, 0, 0, 33.33332}, {3, 1, 0, 0, 33.33332}}, {}, true,
         ""},
        {"kind 0 at 99.9999", 0, {{1, 1, 0, 0, 33.3333}, {2, 1, 0, 0, 33.3333}, {3, 1, 0, 0, 33.3333}}, {}, false,
         "Suma procentelor nu este 100."},
        {"kind 0 at 99.9", 0, {{1, 1, 0, 0, 33.3}, {2, 1, 0, 0, 33.3}, {3, 1, 0, 0, 33.3}}, {}, false,
         "Suma procentelor nu este 100."},
        {"kind 1 at 99.9 warns", 1, {{1, 1, 0, 0, 33.3}, {2, 1, 0, 0, 33.3}, {3, 1, 0, 0, 33.3}}, {}, true,
         "Suma procentelor nu este 100."},
        {"no description", 0, {a, b}, [](TDataSet *t) { t->Fields(fSC_Obs)->SetAsString("  "); }, false,
         "Introdu descriere"},
        {"kind 1 without unit", 1, {a, b}, [](TDataSet *t) { t->Fields(fSC_CodGest)->SetAsLargeInt(0); }, false,
         "Introdu gestiunea"},
        {"kind 1 without phase", 1, {a, b}, [](TDataSet *t) { t->Fields(fSC_Faza)->SetAsInteger(0); }, false,
         "Alege faza"},
        {"kind 1 without centre", 1, {a, b}, [](TDataSet *t) { t->Fields(fSC_CodCentru)->SetAsLargeInt(0); }, false,
         "Introdu centru cost"},
        {"a line of 0 %", 0, {a, {2, 1, 0, 0, 0}, {3, 1, 0, 0, 50}}, {}, false, "Introdu procent"},
        {"a repeated line", 0, {a, {1, 1, 0, 0, 50}}, {}, false, "Mai exista aceasta descriere."},
        {"a repeated line on another vehicle", 0, {a, {1, 1, 5, 0, 50}}, {}, true, ""},
        {"kind 2 repeated with another type", 2, {{1, 1, 0, 0, 2}, {1, 1, 0, 0, 3}}, {}, true, ""},
        {"kind 2 repeated with the same type", 2, {{1, 1, 0, 0, 2}, {1, 1, 0, 0, 2}}, {}, false,
         "Mai exista aceasta descriere."},
    };
    for (const Caz &c : cazuri)
    {
        TQlvDBMasterTable *t = Sablon(c.Kind, c.Linii);
        // The change comes after the lines are typed, on a template that would otherwise be
        // accepted.
        if (c.Schimba)
            c.Schimba(t);
        // Earlier cases leave their saved templates in the table, so the count is compared with
        // the one before the save and not with a fixed number.
        const String inainte = Val("SELECT count(*) FROM splitchelt");
        EXPECT_EQ(Salveaza(), c.Salvat) << c.Nume;
        if (*c.Mesaj)
        {
            EXPECT_TRUE(Arata(c.Mesaj)) << c.Nume;
        }
        else
        {
            EXPECT_TRUE(mesaje.empty()) << c.Nume << ": " << (mesaje.empty() ? "" : mesaje[0].toStdString());
        }
        if (c.Salvat)
        {
            EXPECT_EQ(Val("SELECT count(*) FROM splitchelt").toInt(), inainte.toInt() + 1) << c.Nume;
        }
        else
        {
            // refused: still in edit with every line, nothing stored
            EXPECT_EQ(Val("SELECT count(*) FROM splitchelt"), inainte) << c.Nume;
            EXPECT_NE(t->NetState(), dsNetBrowse) << c.Nume;
            EXPECT_EQ(SplitCheltDB->SC1->RecordCount(), int(c.Linii.size())) << c.Nume;
            // Closes the refused insert, so the next case does not release a module with an open
            // edit.
            t->NetCancel();
        }
    }
}

TEST_F(SplitChelt, ASavedTemplateReadsBackEqualInAnotherSession)
{
    TQlvDBMasterTable *t = Sablon(0, {{1, 11, 21, 0, 60, 3}, {2, 12, 0, 31, 40, 2}}, "Chirie impartita");
    // The test did not set these four fields: kind, active flag, year and month come from the
    // append, the last two from the session's working period.
    EXPECT_EQ(t->Fields(fSC_TipDoc)->AsInteger(), 0);
    EXPECT_EQ(t->Fields(fSC_Activ)->AsInteger(), 1);
    EXPECT_EQ(t->Fields(fSC_An)->AsInteger(), 2024);
    EXPECT_EQ(t->Fields(fSC_Luna)->AsInteger(), 6);
    t->Fields(fSC_Faza)->SetAsInteger(1);
    ASSERT_TRUE(Salveaza()) << (mesaje.empty() ? "" : mesaje[0].toStdString());
    const int64_t cod = Val("SELECT max(codsplitchelt) FROM splitchelt").toLongLong();
    // The module is released first, so what is read below comes from the database and not from the
    // rows still in memory.
    Elibereaza();

    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    alta->ExecSQL("CALL create_qlv_temps()");
    TQlvDBMasterTable *u = Modul(0, cod, alta);
    ASSERT_EQ(u->Fields(fSC_CodSplitChelt)->AsLargeInt(), cod);
    EXPECT_EQ(u->Fields(fSC_Obs)->AsString(), "Chirie impartita");
    EXPECT_EQ(u->Fields(fSC_Faza)->AsInteger(), 1);
    EXPECT_EQ(u->Fields(fSC_CodObiect)->AsLargeInt(), 1);
    EXPECT_EQ(u->Fields(fSC_Subunitate)->AsInteger(), 2);
    TDataSet *l = SplitCheltDB->SC1;
    ASSERT_EQ(l->RecordCount(), 2);
    l->First();
    // The lines must come back in the order they were typed, since the loop steps through both
    // together.
    for (const LinieSablon &e : {LinieSablon{1, 11, 21, 0, 60, 3}, LinieSablon{2, 12, 0, 31, 40, 2}})
    {
        EXPECT_EQ(l->Fields(fSC1_CodGest)->AsLargeInt(), e.Gest);
        EXPECT_EQ(l->Fields(fSC1_CodCentru)->AsLargeInt(), e.Centru);
        EXPECT_EQ(l->Fields(fSC1_CodAuto)->AsLargeInt(), e.Auto);
        EXPECT_EQ(l->Fields(fSC1_CodAnalizaNod)->AsLargeInt(), e.Nod);
        EXPECT_DOUBLE_EQ(l->Fields(fSC1_Procent)->AsFloat(), e.Procent);
        EXPECT_DOUBLE_EQ(l->Fields(fSC1_Puncte)->AsFloat(), e.Puncte);
        l->Next();
    }
    // a stored template's new lines number after its highest line, and start from no undistributed rest
    u->NetEdit();
    // The highest line number is picked up when editing starts. With two stored lines it is 2, and
    // the appended line gets 3.
    EXPECT_EQ(SplitCheltDB->LastNC1IndexLocal, 2);
    EXPECT_DOUBLE_EQ(SplitCheltDB->RestProcent, 0);
    l->Append();
    EXPECT_EQ(l->Fields(fSC1_IndexLocal)->AsInteger(), 3);
    // and repeats the last line's unit, centre and vehicle
    EXPECT_EQ(l->Fields(fSC1_CodGest)->AsLargeInt(), 2);
    EXPECT_EQ(l->Fields(fSC1_CodCentru)->AsLargeInt(), 12);
    l->Cancel();
    u->NetCancel();
    Elibereaza();
}

TEST_F(SplitChelt, ANewLineProposesTheRestAndTheViewsListByKind)
{
    Sablon(0, {{4, 9, 3, 0, 30}});
    TDataSet *l = SplitCheltDB->SC1;
    // The rest is set by hand to 100 - 30, which tests the proposal apart from the window that
    // shows the rest.
    SplitCheltDB->RestProcent = 70;
    l->Append();
    EXPECT_DOUBLE_EQ(l->Fields(fSC1_Procent)->AsFloat(), 70);
    EXPECT_EQ(l->Fields(fSC1_CodGest)->AsLargeInt(), 4);
    EXPECT_EQ(l->Fields(fSC1_CodCentru)->AsLargeInt(), 9);
    EXPECT_EQ(l->Fields(fSC1_CodAuto)->AsLargeInt(), 3);
    EXPECT_EQ(l->Fields(fSC1_IndexLocal)->AsInteger(), 2);
    // The new line copied unit 4, centre 9 and vehicle 3 from the first. Without another centre
    // the save would refuse it as a repeated line.
    l->Fields(fSC1_CodCentru)->SetAsLargeInt(10);
    l->Post();
    ASSERT_TRUE(Salveaza());
    const String cod = Val("SELECT max(codsplitchelt) FROM splitchelt");
    Exec("UPDATE splitchelt SET activ = 0 WHERE codsplitchelt <> " + cod);
    // the choosing view lists the active templates of kind 0 only
    Exec("INSERT INTO splitchelt (codsplitchelt, tipdoc, obs, activ) VALUES (9001, 0, 'Inactiv', 0), "
         "(9002, 2, 'Cont', 1)");
    SplitCheltDB->Make_Sql_Views(SplitCheltDB->ViewMic);
    // This view keeps a filter mark in its text that is not SQL, so it is taken out before the
    // query runs. The per-account view must come without the mark.
    const String sql = StringReplace(SplitCheltDB->ViewMic->SQL()->Text(), "<WHERE_filter>", "", {rfReplaceAll});
    // The codes are joined into one value, so the comparison also fails if the inactive 9001 or
    // the kind-2 template 9002 appears in the list.
    EXPECT_EQ(Val("SELECT string_agg(codsplitchelt::text, ',') FROM (" + GetSqlWithOwner(sql, false, String()) +
                  ") v"),
              cod);
    // The account is set before the view is built, because this list is restricted to one account.
    SplitCheltDB->CodCont = 96022;
    SplitCheltDB->Make_Sql_Views(SplitCheltDB->ViewMicC);
    EXPECT_FALSE(SplitCheltDB->ViewMicC->SQL()->Text().contains("WHERE_filter"));
    Exec("UPDATE splitchelt SET codcont = 96022 WHERE codsplitchelt = 9002");
    EXPECT_EQ(Val("SELECT string_agg(codsplitchelt::text, ',') FROM (" +
                  GetSqlWithOwner(SplitCheltDB->ViewMicC->SQL()->Text(), false, String()) + ") v"),
              "9002");
}

TEST_F(SplitChelt, SavingAKind2TemplateChangesTheDefaultCostCentreAtOnce)
{
    // Asking before the save matters: 0 means no default, and if that answer were kept, the later
    // 77 would not appear.
    EXPECT_EQ(k->GetCodCentru(96022, 5, 0, 2), 0);
    Sablon(2, {{5, 77, 0, 0, 2}});
    ASSERT_TRUE(Salveaza());
    EXPECT_EQ(k->GetCodCentru(96022, 5, 0, 2), 77);
    // and its deletion takes it away
    const int64_t cod = Val("SELECT max(codsplitchelt) FROM splitchelt").toLongLong();
    // The template is opened again by its code, with the list standing on it, so NetDelete removes
    // that one.
    TQlvDBMasterTable *t = Modul(2, cod);
    t->NetDelete();
    // Deleting the header takes its lines along, and the default centre falls back to 0.
    EXPECT_EQ(Val("SELECT count(*) FROM splitchelt1"), "0");
    EXPECT_EQ(k->GetCodCentru(96022, 5, 0, 2), 0);
}

class SplitCheltFrm : public SplitChelt
{
protected:
    // The window over a new kind-0 template whose lines are typed in it.
    TFrmSplitChelt *Fereastra(const std::vector<LinieSablon> &Linii)
    {
        // The window is created through Inainte, after the append and before the lines, so the
        // rest it keeps already counts them. The fixture owns it, and Elibereaza() closes it
        // before the module.
        Sablon(0, Linii, "Sablon",
               [this]
               {
                   frm = std::make_unique<TFrmSplitChelt>(nullptr);
                   frm->Show();
               });
        return frm.get();
    }
};

TEST_F(SplitCheltFrm, EqualPercentagesAndPercentagesFromPoints)
{
    TFrmSplitChelt *f = Fereastra({{1, 1, 0, 0, 10, 1}, {2, 1, 0, 0, 10, 1}, {3, 1, 0, 0, 10, 1}});
    // Three lines of 10 leave 70 undistributed.
    EXPECT_NEAR(SplitCheltDB->RestProcent, 70, 1e-9);
    Raspunde(true, [f] { f->EgalizeazaProcente(); });
    // 100/3 rounds to 33.3333, which makes 99.9999 over three lines; the missing 0.0001 goes to
    // the first line.
    EXPECT_EQ(Procente(), (std::vector<double>{33.3334, 33.3333, 33.3333}));
    EXPECT_NEAR(SplitCheltDB->RestProcent, 0, 1e-9);
    Raspunde(true, [f] { f->ProcenteDinPuncte(); });
    // With one point each the shares are again 33.3333, but here the remainder is not given to a
    // line. The rest stays 0.0001, and the save is refused as in the 99.9999 case.
    EXPECT_EQ(Procente(), (std::vector<double>{33.3333, 33.3333, 33.3333}));
    EXPECT_NEAR(SplitCheltDB->RestProcent, 0.0001, 1e-9);
    EXPECT_EQ(f->LblTotal->Caption(), FormatFloat("#,##0.#####", 0.0001));
    EXPECT_FALSE(Salveaza());
    EXPECT_TRUE(Arata("Suma procentelor nu este 100."));
    // No leaves the percentages
    Raspunde(false, [f] { f->EgalizeazaProcente(); });
    EXPECT_EQ(Procente(), (std::vector<double>{33.3333, 33.3333, 33.3333}));
}

TEST_F(SplitCheltFrm, DeletingALineReturnsItsPercentage)
{
    TFrmSplitChelt *f = Fereastra({{1, 1, 0, 0, 75}, {2, 1, 0, 0, 25}});
    EXPECT_NEAR(SplitCheltDB->RestProcent, 0, 1e-9);
    // The button deletes the current line, so the cursor goes to the 25 % one, and its 25 must
    // return to the rest.
    SplitCheltDB->SC1->Last();
    f->BDelArtClick();
    EXPECT_EQ(SplitCheltDB->SC1->RecordCount(), 1);
    EXPECT_NEAR(SplitCheltDB->RestProcent, 25, 1e-9);
    EXPECT_EQ(f->LblTotal->Caption(), "25");
}

TEST_F(SplitCheltFrm, TheArticleButtonWhileBrowsingOnlyFlashesTheStopMark)
{
    TFrmSplitChelt *f = Fereastra({{1, 1, 0, 0, 100}});
    // A successful save puts the table in browse, the state in which the button must change
    // nothing.
    ASSERT_TRUE(Salveaza());
    TDataSet *a = SplitCheltDB->SCTable;
    const int64_t obiect = a->Fields(fSC_CodObiect)->AsLargeInt();
    f->BArtClick();
    EXPECT_EQ(a->State(), dsBrowse);
    EXPECT_EQ(a->Fields(fSC_CodObiect)->AsLargeInt(), obiect);
    ASSERT_NE(W, nullptr);
    EXPECT_TRUE(W->Visible());
}

TEST_F(SplitCheltFrm, AUnitChosenInTheAddSearchThatRepeatsALineAddsNothingAndKeepsTheSearchOpen)
{
    TFrmSplitChelt *f = Fereastra({{1, 1, 0, 0, 50}});
    // Stands in for the search window's result: a table whose current record holds the chosen unit
    // in CODGEST.
    TMemTable ales(nullptr);
    ales.FieldDefs().Add("CODGEST", ftLargeint);
    ales.CreateDataSet();
    ales.Append();
    ales.Fields(0)->SetAsLargeInt(1);
    ales.Post();
    f->AdaugareMultipla = true;
    // Character 13 is Enter, the key with which a row is chosen.
    QChar key(13);
    // Starts as true, so false after the call proves that the handler asked for the search to stay
    // open.
    bool inchide = true;
    f->OnChooseGest(key, &ales, inchide);
    EXPECT_FALSE(inchide);
    // Unit 1 would inherit centre 1 and no vehicle from the existing line and so repeat it; the
    // attempt leaves no half-made line behind.
    EXPECT_EQ(SplitCheltDB->SC1->RecordCount(), 1);
    EXPECT_TRUE(Arata("Mai exista aceasta descriere."));
    // another unit adds its line, and the search still stays open
    ales.Edit();
    ales.Fields(0)->SetAsLargeInt(2);
    ales.Post();
    inchide = true;
    f->OnChooseGest(key, &ales, inchide);
    EXPECT_FALSE(inchide);
    ASSERT_EQ(SplitCheltDB->SC1->RecordCount(), 2);
    SplitCheltDB->SC1->Last();
    EXPECT_EQ(SplitCheltDB->SC1->Fields(fSC1_CodGest)->AsLargeInt(), 2);
    // Only the unit was chosen; the centre comes from the previous line, as with other new lines.
    EXPECT_EQ(SplitCheltDB->SC1->Fields(fSC1_CodCentru)->AsLargeInt(), 1);
    // outside the add command the choice changes the current line and closes the search
    f->AdaugareMultipla = false;
    ales.Edit();
    ales.Fields(0)->SetAsLargeInt(3);
    ales.Post();
    // The flag is still false from the call before, so true afterwards is set by the handler.
    f->OnChooseGest(key, &ales, inchide);
    EXPECT_TRUE(inchide);
    EXPECT_EQ(SplitCheltDB->SC1->RecordCount(), 2);
    // The current line was the one with unit 2; it now holds 3 and the number of lines is
    // unchanged.
    EXPECT_EQ(SplitCheltDB->SC1->Fields(fSC1_CodGest)->AsLargeInt(), 3);
}
} // namespace
