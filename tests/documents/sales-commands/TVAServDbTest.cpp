// The OSS VAT rates over the sandbox: a new rate is standard with one interval from the working month and is saved
// with its interval's month codes, the save's refusals, the lookup by the location's country with the account of
// the working month's interval, the sales header taking another rate, and the interval commands by working month.
#include "documents/sales-commands/NTVAServDB.h"
#include "documents/sales-commands/TVAServFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"
#include "tests/framework/data/BrowseList.h"

#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/controls/QlvButtons.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Each test drives the rate module behind the global DBTVAServ, which the windows and lookups
// under test share with it. Stocat puts rows in the tables directly, Modul opens the module over a
// browse list, and Salveaza ends an edit started with NetAppend. The list is the module's current
// view, so the two are set up and dropped together.
class TVAServDb : public iesiritests::IesiriFrmDbBase
{
protected:
    TVAServDb() : IesiriFrmDbBase(94970) {}
    // The countries may already be present and are left as they are, while the account row is
    // inserted plainly and must not exist yet. Its own start, January 2020, lies before the
    // intervals that refer to it.
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        Exec("INSERT INTO ntari (codtara, den_tara) VALUES (94971, 'Germania'), (94972, 'Austria') "
             "ON CONFLICT DO NOTHING");
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (94973, '4427.DE', 0)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (94973, 94973, 2020, 1)");
    }
    // The order matters: the rate form and the document window go while the module still exists,
    // and the module lets go of the list before the list is destroyed.
    void TearDown() override
    {
        form.reset();
        // the window gives back its lookup's use of the module first
        Inchide();
        if (DBTVAServ)
            DBTVAServ->TVAServ->SetCurrentView(nullptr);
        lista.reset();
        // Each call of Modul allocates the module once more, so a test may hold several uses. The
        // loop releases until the global pointer is null, otherwise the next test would start on
        // this one's module.
        while (DBTVAServ)
            TQlvDBModule::ReleaseModule(DBTVAServ);
        IesiriFrmDbBase::TearDown();
    }
    // May be called repeatedly in a test. The list is attached only when it is created, so whoever
    // releases the module must also reset lista, or a new module would be opened without a current
    // view.
    TTVAServDB *Modul()
    {
        TQlvDBModule::AllocModule(DBTVAServ, &TTVAServDB::Make, Qlv32_MainSQLConnection);
        if (!lista)
        {
            lista = std::make_unique<BrowseList>(Qlv32_MainSQLConnection, "SELECT codtvaserv FROM tvaserv ORDER BY 1",
                                                 "PKG_TVASERV");
            DBTVAServ->TVAServ->SetCurrentView(lista.get());
        }
        if (!DBTVAServ->TVAServ->Active())
            DBTVAServ->TVAServ->Open();
        return DBTVAServ;
    }
    // The save of the rate being edited; the first message when it was refused.
    String Salveaza(Mesaj *m = nullptr)
    {
        try
        {
            // A refusal arrives here as EAbort; any other exception passes through and fails the
            // test.
            DBTVAServ->TVAServ->NetPost();
        }
        catch (const EAbort &)
        {
            // The refused edit is dropped so that the next case can append again on the same
            // module.
            DBTVAServ->TVAServ->NetCancel();
            return m ? m->text : String("refused");
        }
        // The list was read before the save and has to be read again to contain the new code. The
        // empty string returned below means saved.
        lista->Reload();
        return String();
    }
    // A stored rate with its intervals (start month codes, account 0 for none).
    void Stocat(int64_t Cod, int64_t Tara, double Procent, std::vector<std::pair<int64_t, int64_t>> Intervale)
    {
        Exec("INSERT INTO tvaserv (codtvaserv, denumire, codtara, tipcota, procent) VALUES (" + IntToStr(Cod) +
             ", 'Cota " + IntToStr(Cod) + "', " + IntToStr(Tara) + ", 0, " + FloatToStr(Procent) + ")");
        // The intervals must come in ascending order, as each one ends the month before the next
        // starts and the last stays open at 999999. For {24280, 24289} the first runs 24280 to
        // 24288 and the second 24289 to 999999.
        for (size_t i = 0; i < Intervale.size(); ++i)
        {
            const int64_t start = Intervale[i].first,
                          stop = i + 1 < Intervale.size() ? Intervale[i + 1].first - 1 : 999999;
            // A month code is year * 12 + month. Taking 1 off before dividing keeps December in
            // its own year: 24300 gives 24299 / 12 = 2024 and 24299 % 12 + 1 = 12. The interval's
            // key is the rate's code times ten plus its position, so a rate can have ten intervals
            // before keys collide with those of the next code.
            Exec("INSERT INTO tvaserv1 (codtvaserv1, codtvaserv, codcont, anstart, lunastart, alstart, alstop) VALUES (" +
                 IntToStr(Cod * 10 + int64_t(i)) + ", " + IntToStr(Cod) + ", " +
                 (Intervale[i].second ? IntToStr(Intervale[i].second) : String("NULL")) + ", " +
                 IntToStr((start - 1) / 12) + ", " + IntToStr((start - 1) % 12 + 1) + ", " + IntToStr(start) + ", " +
                 IntToStr(stop) + ")");
        }
    }
    std::unique_ptr<BrowseList> lista;
    // Held by the fixture so that TearDown can destroy it before the module even when an assertion
    // leaves the test early.
    std::unique_ptr<TFrmTVAServ> form;
};

TEST_F(TVAServDb, NewRateIsStandardWithOneIntervalFromTheWorkingMonthAndReadsBackSaved)
{
    TTVAServDB *m = Modul();
    m->TVAServ->NetAppend();
    EXPECT_EQ(m->TVAServ->FieldByName("TipCota")->AsInteger(), 0);
    // The append alone must have created the interval; the test adds none and only fills in its
    // account.
    ASSERT_EQ(m->TVAServ1->RecordCount(), 1);
    EXPECT_EQ(m->TVAServ1->FieldByName("AnStart")->AsInteger(), 2024);
    EXPECT_EQ(m->TVAServ1->FieldByName("LunaStart")->AsInteger(), 1);
    m->TVAServ->FieldByName("Denumire")->SetAsString("DE standard");
    m->TVAServ->FieldByName("CodTara")->SetAsLargeInt(94971);
    m->TVAServ->FieldByName("Procent")->SetAsFloat(19);
    // The interval is edited and posted on its own dataset before the save of the rate, which then
    // stores both.
    m->TVAServ1->Edit();
    m->TVAServ1->FieldByName("CodCont")->SetAsLargeInt(94973);
    m->TVAServ1->Post();
    EXPECT_EQ(Salveaza(), "");
    // what another session reads
    EXPECT_EQ(Val("SELECT t.denumire || '/' || t.codtara || '/' || t.tipcota || '/' || t.procent::float8 || '/' || "
                  "t1.codcont || '/' || t1.alstart || '/' || t1.alstop FROM tvaserv t JOIN tvaserv1 t1 USING "
                  "(codtvaserv) WHERE t.denumire = 'DE standard'"),
              "DE standard/94971/0/19/94973/24289/999999");
}

TEST_F(TVAServDb, SaveNeedsCountryAndPercentage)
{
    struct Caz
    {
        const char *nume;
        int64_t tara;
        double procent;
        const char *mesaj;
    };
    // Each case breaks one rule and keeps the other, so the message can come only from the field
    // under test.
    for (const Caz &c : {Caz{"no country", 0, 19, "Selecteaza tara !"}, Caz{"percentage 0", 94971, 0, "Introdu cota de TVA !"}})
    {
        SCOPED_TRACE(c.nume);
        TTVAServDB *m = Modul();
        m->TVAServ->NetAppend();
        // For the first case the field is left untouched after the append, not written as 0.
        if (c.tara)
            m->TVAServ->FieldByName("CodTara")->SetAsLargeInt(c.tara);
        m->TVAServ->FieldByName("Procent")->SetAsFloat(c.procent);
        Mesaj msg;
        ExpectMessage(msg);
        EXPECT_EQ(Salveaza(&msg), c.mesaj);
        // Counts the whole table, so the test relies on starting without rates.
        EXPECT_EQ(Val("SELECT count(*) FROM tvaserv"), "0");
    }
}

// Rate 94982 starts in 24300, December 2024, so it is listed but without an account. Rate 94981
// has two intervals and must appear once, with the account of the later one, since its first ends
// in 24288.
TEST_F(TVAServDb, LookupListsTheCountrysRatesWithTheWorkingMonthsAccount)
{
    // 24289 is January 2024, the working month
    Stocat(94981, 94971, 19, {{24280, 0}, {24289, 94973}});
    Stocat(94982, 94971, 7, {{24300, 94973}});
    Stocat(94983, 94972, 20, {{24280, 94973}});
    struct Caz
    {
        const char *nume;
        int64_t tara;
        std::vector<String> randuri;
    };
    for (const Caz &c : {Caz{"one country", 94971, {"94981/4427.DE", "94982/"}},
                         Caz{"every country", 0, {"94981/4427.DE", "94982/", "94983/4427.DE"}}})
    {
        SCOPED_TRACE(c.nume);
        TTVAServDB *m = Modul();
        // Country 0 means no filter. The value has to be set before the view is reopened below, as
        // the module and its view serve both cases.
        m->CodTara = c.tara;
        TDataSet *v = m->ViewMic->GetView(1);
        v->Close();
        v->Open();
        std::vector<String> r;
        for (v->First(); !v->Eof(); v->Next())
            r.push_back(v->FieldByName("CodTVAServ")->AsString() + "/" + v->FieldByName("Simbol")->AsString());
        // The order of the lookup is not part of the check, so the rows are sorted before
        // comparing.
        std::sort(r.begin(), r.end());
        EXPECT_EQ(r, c.randuri);
        m->ViewMic->ReleaseView(1);
    }
}

// The percentage belongs to the rate and the account to its interval. Rate 94992 has no interval
// covering January 2024, so choosing it must bring 7 and also clear the account left by 94991.
TEST_F(TVAServDb, AnotherRateSetsTheHeadersPercentageAndAccountTheSameRateNothing)
{
    Stocat(94991, 94971, 19, {{24280, 94973}});
    Stocat(94992, 94971, 7, {{24300, 94973}});
    Fereastra(19);
    // The view is prepared first because the data source is asked for its dataset right after.
    f->BTvaServPrepareView(nullptr);
    TDataSet *v = f->DcTVAServ->DataSet();
    ASSERT_NE(v, nullptr);
    v->Close();
    v->Open();
    TDataSet *h = T();
    struct Caz
    {
        const char *nume;
        int64_t cod;
        double procent;
        const char *cont;
    };
    for (const Caz &c : {Caz{"another rate", 94991, 19, "94973"}, Caz{"the same rate again", 94991, 19, "94973"},
                         Caz{"no interval in the month", 94992, 7, ""}})
    {
        SCOPED_TRACE(c.nume);
        // The steps of a choice in the lookup: the click comes before the change, then the row is
        // made current and its code written in the header, and the comeback compares and copies.
        // Without the located row the comeback would have no proper source.
        f->BTvaServClick(nullptr);
        ASSERT_TRUE(v->Locate("CodTVAServ", Variant(static_cast<long long>(c.cod))));
        h->FieldByName("CodTVAServ")->SetAsLargeInt(c.cod);
        f->BTvaServComeback(nullptr);
        EXPECT_DOUBLE_EQ(h->FieldByName("ProcTVAOSS")->AsFloat(), c.procent);
        EXPECT_EQ(h->FieldByName("CodContTVAOSS")->AsString(), c.cont);
    }
}

TEST_F(TVAServDb, IntervalCommandsFollowTheWorkingMonth)
{
    const TAnLuna initial = g_AnLuna->Initial();
    struct Caz
    {
        const char *nume;
        int luna;
        TAnLuna initiala;
        bool butoane, cont;
    };
    // The two buttons and the account follow different rules: in May all are disabled, but when
    // May 2024 is also the firm's first month the account alone is enabled.
    const Caz cazuri[] = {
        {"May: disabled", 5, {2020, 1}, false, false},
        {"April: left", 4, {2020, 1}, true, true},
        {"May as the firm's first month: the account again", 5, {2024, 5}, false, true},
    };
    // Called for its effect only: the form needs the module open behind DBTVAServ.
    Modul();
    const bool skip = g_AnLuna->SkipPropagarePeServer;
    // Set before the month changes and put back only after the month is January again, so both
    // changes run under the flag.
    g_AnLuna->SkipPropagarePeServer = true;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        g_AnLuna->SetLucru({2024, c.luna});
        g_AnLuna->SetInitial(c.initiala);
        // A new form for each case, so that no control keeps the state of the previous one.
        form = std::make_unique<TFrmTVAServ>(nullptr);
        form->DisableEnablePeriod(true);
        form->QlvDBDefNavigatorToolbar1AfterOperation(nopPost);
        EXPECT_EQ(form->btAddAtrib->Enabled(), c.butoane);
        EXPECT_EQ(form->btDelAtrib->Enabled(), c.butoane);
        EXPECT_EQ(form->contTVALkp->Enabled(), c.cont);
        form.reset();
    }
    g_AnLuna->SetLucru({2024, 1});
    g_AnLuna->SetInitial(initial);
    g_AnLuna->SkipPropagarePeServer = skip;
}
TEST_F(TVAServDb, NewIntervalCopiesThePreviousAccountOnlyWhileActive)
{
    struct Caz
    {
        const char *nume;
        int inactiv;
        const char *cont;
    };
    for (const Caz &c : {Caz{"active account", 0, "94973"}, Caz{"inactive account", 1, ""}})
    {
        SCOPED_TRACE(c.nume);
        // Intervals go before their rates. The second case stores code 94995 again, which would
        // collide with the row of the first.
        Exec("DELETE FROM tvaserv1");
        Exec("DELETE FROM tvaserv");
        Exec("UPDATE ncont SET inactiv = " + IntToStr(c.inactiv) + " WHERE codcont = 94973");
        Stocat(94995, 94971, 19, {{24289, 94973}});
        // February 2024: the interval of January is the previous one
        Exec("SELECT pkg_globals_setlunalucru(2024, 2, 0)");
        const bool skip = g_AnLuna->SkipPropagarePeServer;
        g_AnLuna->SkipPropagarePeServer = true;
        // The working month is kept in two places, the database session and g_AnLuna. Both are
        // moved to February here and back to January at the end of the case.
        g_AnLuna->SetLucru({2024, 2});
        TTVAServDB *m = Modul();
        // The row was stored behind the list's back, so the list is read again before going to it;
        // the refresh then loads the rate and the edit opens it for the new interval.
        lista->Reload();
        ASSERT_TRUE(lista->Go(94995));
        m->TVAServ->NetRefresh();
        m->TVAServ->NetEdit();
        form = std::make_unique<TFrmTVAServ>(nullptr);
        form->btAddAtribClick();
        std::vector<String> r;
        for (m->TVAServ1->First(); !m->TVAServ1->Eof(); m->TVAServ1->Next())
            r.push_back(m->TVAServ1->FieldByName("LunaStart")->AsString() + "/" +
                        m->TVAServ1->FieldByName("CodCont")->AsString());
        // January keeps its account even when that account is inactive; only the copy into
        // February is left empty.
        EXPECT_EQ(r, (std::vector<String>{"1/94973", String("2/") + c.cont}));
        // The new interval is never saved, the check being on the rows in memory.
        m->TVAServ->NetCancel();
        form.reset();
        // each case on a module of its own
        DBTVAServ->TVAServ->SetCurrentView(nullptr);
        lista.reset();
        while (DBTVAServ)
            TQlvDBModule::ReleaseModule(DBTVAServ);
        g_AnLuna->SetLucru({2024, 1});
        g_AnLuna->SkipPropagarePeServer = skip;
        Exec("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    }
}
TEST_F(TVAServDb, SecondSessionCannotEditARateTheFirstHasLocked)
{
    Stocat(94996, 94971, 19, {{24289, 94973}});
    TQlvSQLConnection *b = Sesiune();
    for (const bool primaEditeaza : {true, false})
    {
        SCOPED_TRACE(primaEditeaza ? "the first session edits it" : "nobody edits it");
        TTVAServDB *m = Modul();
        lista->Reload();
        ASSERT_TRUE(lista->Go(94996));
        m->TVAServ->NetRefresh();
        if (primaEditeaza)
        {
            m->TVAServ->NetEdit();
            ASSERT_EQ(m->TVAServ->NetState(), dsNetEdit);
        }
        // Made directly on the second connection and owned here, because the shared pointer
        // DBTVAServ already holds the first session's module.
        std::unique_ptr<TTVAServDB> alt(static_cast<TTVAServDB *>(TTVAServDB::Make(nullptr, b)));
        BrowseList lb(b, "SELECT codtvaserv FROM tvaserv ORDER BY 1", "PKG_TVASERV");
        alt->TVAServ->SetCurrentView(&lb);
        alt->TVAServ->Open();
        ASSERT_TRUE(lb.Go(94996));
        alt->TVAServ->NetRefresh();
        bool editeaza = false;
        // A refusal may show as an exception or as a state other than dsNetEdit; both count as not
        // editing.
        try
        {
            alt->TVAServ->NetEdit();
            editeaza = alt->TVAServ->NetState() == dsNetEdit;
        }
        catch (const std::exception &)
        {
            editeaza = false;
        }
        // The pass in which nobody edits proves that the refusal comes from the first session's
        // edit and not from the second module's setup.
        EXPECT_EQ(editeaza, !primaEditeaza);
        if (alt->TVAServ->NetState() == dsNetEdit)
            alt->TVAServ->NetCancel();
        // lb is declared after alt and is destroyed first, so the module must let go of it here.
        // The cancels around this line end both edits, leaving the rate free for the next pass.
        alt->TVAServ->SetCurrentView(nullptr);
        if (m->TVAServ->NetState() == dsNetEdit)
            m->TVAServ->NetCancel();
    }
}
} // namespace
