// The redistribution of January balances to equivalent accounts over a sandbox firm in January 2024: the January
// rule, the refused account choices, the shares and remainders of the new accounts, the subunit check, and the
// save that leaves the server holding exactly the distribution in memory; with the dialog's picture.
#include "accounting/closing/ContEchiv.h"

#include "nomenclatures/CardLookup.h"
#include "nomenclatures/ContSoldSub.h"
#include "nomenclatures/NContDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/Permissions.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace
{
using platform::testing::Harness;

// Old accounts 4011 (balance 1000 split 600 / 400 over subunits 2 and 3) and 4012 (no balance row); new
// accounts 401 and 4019; all valid from January 2024, the working month.
class ContEchiv : public LunaLucru
{
protected:
    // The base fixture is set up first because the rest adds rows to its database and changes its
    // working month. The account codes inserted here (94010, 94011, 94012, 94019) are the ones the
    // tests later pass to Ales, so both sides must be changed together.
    void SetUp() override
    {
        LunaLucru::SetUp();
        // The month is set twice, here for the program and in the next statement for the database
        // session. Both must name the same month, or the dialog and its SQL would work on
        // different ones.
        g_AnLuna->SetLucru({2024, 1});
        Exec("SELECT PKG_GLOBALS_SETLUNALUCRU(2024, 1)");
        for (const auto &[c, s] : std::initializer_list<std::pair<int64_t, const char *>>{
                 {94011, "4011"}, {94012, "4012"}, {94010, "401"}, {94019, "4019"}})
            ContNou(c, s);
        // Only 94011 gets a balance row. The two split rows that follow hang on its key 51 and add
        // up to it, 600 + 400 = 1000, so a distribution copied from them starts without
        // differences.
        Exec("INSERT INTO ncontsold (codcontsold, codcont, soldid, soldic, soldi_ifrs, an, luna) VALUES "
             "(51, 94011, 1000, 0, 0, 2024, 1)");
        Exec("INSERT INTO ncontsoldsub (codcontsoldsub, codcontsold, subunitatea, soldid) VALUES "
             "(511, 51, 2, 600), (512, 51, 3, 400)");
        // the save drops the constants' cached values: what is read again must exist
        ConstantaNoua(97519, "SitValuta", "0");
        ConstantaNoua(97520, "MonedaSitV", "0");
        ConstantaNoua(97521, "BancaSitV", "0");
        Constante();
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        // Message boxes have to come up as real modal forms here, since Mesaj reads their text and
        // clicks their button. TearDown switches unattended mode back on for the tests that
        // follow.
        MsgDlgUnattended = false;
    }
    void TearDown() override
    {
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }
    // The result is compared as text, so expected values are written the way the server's value
    // prints: "0" for a count, "200.50" with its trailing zero, "True" for a boolean.
    std::string Val(const String &sql) { return Scalar(conn, sql).toStdString(); }
    // The dialog shown modally; Lucru runs while it is up, then it is closed without saving unless Lucru did.
    void Dialog(const std::function<void(TEContEchiv &)> &Lucru)
    {
        // The form lives on the stack of this call, so nothing taken from it may be kept after
        // Dialog returns.
        TEContEchiv f(nullptr);
        bool vazut = false;
        // The expectation is registered before ShowModal because that call blocks until the form
        // closes; the callback is the only place where a test can act on the open dialog.
        h.ExpectModal(
            [&](TCustomForm &)
            {
                vazut = true;
                Lucru(f);
                // Without a result the modal loop would not end. A failed ASSERT inside Lucru
                // leaves only that lambda, so this line still closes the form; a result already
                // set by a successful OK is kept.
                if (f.ModalResult() == mrNone)
                    f.SetModalResult(mrCancel);
            });
        f.ShowModal();
        // If the dialog never came up, none of the checks inside Lucru would have run and the test
        // would pass empty.
        EXPECT_TRUE(vazut);
    }
    // The next box's text into shown, closed with OK.
    void Mesaj()
    {
        // This only queues the answer, so Mesaj has to be called before the action that opens the
        // box.
        h.ExpectModal(
            [this](TCustomForm &f)
            {
                // The cast to a reference throws when the modal form is something other than a
                // message box, so an unexpected dialog is not answered by mistake.
                auto &m = dynamic_cast<TMessageForm &>(f);
                shown.push_back(m.MsgLAbel->Caption());
                h.Click(m.BtnOk);
            });
    }
    // A row of the chart's lookup as the choose handlers see it.
    std::unique_ptr<TMemTable> Ales(int64_t Cod, const char *Simbol, int Activ = 1, int Copil = 0, int CopiiActivi = 0)
    {
        // The caller owns the table. In calls such as Alege(f, true, Ales(...).get()) the
        // temporary lives until the end of the full expression, which is long enough for the
        // handler but no longer.
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("CodCont", ftLargeint, 0);
        t->FieldDefs().Add("Simbol", ftString, 30);
        for (const char *c : {"Activ", "Copil", "CopiiActivi"})
            t->FieldDefs().Add(c, ftInteger, 0);
        t->CreateDataSet();
        // The values are matched to the fields by position, so their order must stay that of the
        // FieldDefs above: CodCont, Simbol, Activ, Copil, CopiiActivi.
        t->AppendRecord({Variant(static_cast<long long>(Cod)), Variant(String(Simbol)), Variant(Activ), Variant(Copil),
                         Variant(CopiiActivi)});
        return t;
    }
    bool Alege(TEContEchiv &f, bool Vechi, TDataSet *d)
    {
        // Character 13 is Enter, the key that confirms a choice in the lookup.
        QChar k(13);
        // Starting from false means that a handler which leaves the flag alone counts as a
        // refusal.
        bool ok = false;
        if (Vechi)
            f.OnChooseContVechi(k, d, ok);
        else
            f.OnChooseContNou(k, d, ok);
        return ok;
    }
    // Writes to the row the dataset currently stands on, so the caller must position it first.
    // Going through Edit and Post, as a user's edit does, is what makes the dialog update its
    // remainders and flags.
    static void Pune(TDataSet *t, const char *Camp, double v)
    {
        t->Edit();
        t->FieldByName(Camp)->SetAsFloat(v);
        t->Post();
    }
    bool oldDesk_ = false;
    Harness h;
    // The captions gather in the order the boxes appear and are not cleared by themselves; a test
    // that loops over cases empties the list before each one.
    std::vector<String> shown;
};

TEST_F(ContEchiv, OutsideJanuaryNothingOpens)
{
    // Only the program's month moves to February; the database session setting made in SetUp is
    // not repeated.
    g_AnLuna->SetLucru({2024, 2});
    Mesaj();
    DoEchivalariSolduri();
    // Nothing pending means the box really appeared and was answered.
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(shown.size(), size_t(1)) << "the message and no dialog";
    EXPECT_EQ(shown[0].toStdString(), "Aceasta operatie este posibila doar in luna ianuarie");
}

TEST_F(ContEchiv, ARefusedChoiceSaysWhyAndChangesNothing)
{
    Dialog(
        [&](TEContEchiv &f)
        {
            // One accepted old account and one accepted new one form the state that the duplicate
            // and cross-list cases below collide with.
            ASSERT_TRUE(Alege(f, true, Ales(94011, "4011").get()));
            ASSERT_TRUE(Alege(f, false, Ales(94010, "401").get()));
            struct Caz
            {
                const char *Nume;
                bool Vechi;
                int64_t Cod;
                // CopiiActivi holds a month as year * 12 + month. January 2024 is 2024 * 12 + 1 =
                // 24289 and is refused for an account with analytics; February, 24290, is accepted
                // at the end of this test.
                int Activ, Copil, CopiiActivi;
                const char *Mesaj;
            } const cazuri[] = {
                {"not valid this month", true, 94012, 0, 0, 0, "Acest cont nu este valabil in aceasta luna !"},
                {"analytics active in January", true, 94012, 1, 2, 2024 * 12 + 1,
                 "Aceasta alegere nu este permisa ! \r Contul selectat ARE ANALITICE"},
                {"old account chosen twice", true, 94011, 1, 0, 0, "Ai mai selectat acest cont"},
                {"an old account that is a new one", true, 94010, 1, 0, 0,
                 "Acest cont a fost selectat si in lista conturilor noi."},
                {"a new account that is an old one", false, 94011, 1, 0, 0,
                 "Acest cont a fost selectat si in lista conturilor echivalate"},
                {"new account chosen twice", false, 94010, 1, 0, 0, "Ai mai selectat acest cont"},
            };
            for (const Caz &c : cazuri)
            {
                SCOPED_TRACE(c.Nume);
                shown.clear();
                Mesaj();
                // The symbol is "x" in each case, yet 4011 and 401 are still recognised as already
                // chosen, so the comparison goes by account code and not by symbol.
                EXPECT_FALSE(Alege(f, c.Vechi, Ales(c.Cod, "x", c.Activ, c.Copil, c.CopiiActivi).get()));
                ASSERT_EQ(shown.size(), size_t(1));
                EXPECT_EQ(shown[0].toStdString(), c.Mesaj);
                // Both lists must still hold just the one row added before the loop. Counting on a
                // clone leaves the dialog's own cursor where it was.
                EXPECT_EQ(f.ContVechi->Clone()->RecordCount(), 1);
                EXPECT_EQ(f.ContNou->Clone()->RecordCount(), 1);
            }
            // analytics that start after January leave the account choosable
            EXPECT_TRUE(Alege(f, true, Ales(94012, "4012", 1, 2, 2024 * 12 + 2).get()));
        });
}

TEST_F(ContEchiv, TheFirstNewAccountTakesTheBalanceAndLaterOnesWhatIsLeft)
{
    Dialog(
        [&](TEContEchiv &f)
        {
            ASSERT_TRUE(Alege(f, true, Ales(94011, "4011").get()));
            // The heading follows the current old account, the one that new accounts are attached
            // to.
            EXPECT_EQ(f.PsoldnouHeader->Caption(), String("Conturi echivalente pentru 4011"));
            ASSERT_TRUE(Alege(f, false, Ales(94010, "401").get()));
            EXPECT_DOUBLE_EQ(f.ContNou->FieldByName("SoldD")->AsFloat(), 1000);
            EXPECT_EQ(f.ContVechi->FieldByName("DifSoldD")->AsInteger(), 0);
            // the only new account takes the old account's split
            EXPECT_EQ(f.ContNouSub->RecordCount(), 2);
            f.ContNouSub->First();
            EXPECT_DOUBLE_EQ(f.ContNouSub->FieldByName("SoldD")->AsFloat(), 600);

            // Lowering 401 from 1000 to 600 leaves 1000 - 600 = 400 undistributed, which raises
            // the difference flag and becomes the starting value of the next new account.
            Pune(f.ContNou, "SoldD", 600);
            EXPECT_DOUBLE_EQ(f.ContVechi->FieldByName("RestSoldD")->AsFloat(), 400);
            EXPECT_EQ(f.ContVechi->FieldByName("DifSoldD")->AsInteger(), 1);
            ASSERT_TRUE(Alege(f, false, Ales(94019, "4019").get()));
            EXPECT_DOUBLE_EQ(f.ContNou->FieldByName("SoldD")->AsFloat(), 400) << "what is still undistributed";
            EXPECT_EQ(f.ContNouSub->RecordCount(), 2);
            EXPECT_TRUE(f.ContNouSub->FieldByName("SoldD")->IsNull()) << "later accounts start with empty splits";
            struct Caz
            {
                double Share;
                int Dif;
            } const cazuri[] = {{399.9991, 0}, {399.998, 1}, {400, 0}};
            // Together with the 600 on 401, 399.9991 leaves 0.0009 and is not flagged, while
            // 399.998 leaves 0.002 and is. The last case, an exact 400, shows that the flag clears
            // again once the shares fit.
            for (const Caz &c : cazuri)
            {
                SCOPED_TRACE(c.Share);
                // The row edited is 4019, which became the current one when it was added.
                Pune(f.ContNou, "SoldD", c.Share);
                EXPECT_EQ(f.ContVechi->FieldByName("DifSoldD")->AsInteger(), c.Dif);
            }
        });
}

TEST_F(ContEchiv, TheSubunitSplitMayDifferByACentAtMost)
{
    Dialog(
        [&](TEContEchiv &f)
        {
            ASSERT_TRUE(Alege(f, true, Ales(94011, "4011").get()));
            ASSERT_TRUE(Alege(f, false, Ales(94010, "401").get()));
            // An empty string means there is nothing to refuse. It holds straight after the choice
            // because the only new account has taken over both the balance and its split.
            EXPECT_EQ(f.Refuz(), String());
            ASSERT_TRUE(f.ContNouSub->Locate("CodSubunit", Variant(2)));
            Pune(f.ContNouSub, "SoldD", 600.005);
            EXPECT_EQ(f.Refuz(), String()) << "0.005 is accepted";
            // Subunit 2 now holds 600.02 in the new accounts against 600 in the old one. The
            // difference of 0.02 is over the limit, and the refusal names the old account and the
            // subunit.
            Pune(f.ContNouSub, "SoldD", 600.02);
            const String r = f.Refuz();
            EXPECT_EQ(r.toStdString(),
                      "Exista diferente in distribuirea soldurilor pe subunitati  la \r\r4011 subunitatea Magazin");
            // OK shows the refusal and writes nothing
            Mesaj();
            h.Click(f.BOk);
            EXPECT_EQ(f.ModalResult(), mrNone) << "the dialog stays open";
            EXPECT_EQ(Val("SELECT count(*) FROM ncontechiv"), "0");
            // The split is put right first, so that the next refusal can only come from the
            // account total, 999 against 1000.
            Pune(f.ContNouSub, "SoldD", 600);
            Pune(f.ContNou, "SoldD", 999);
            EXPECT_EQ(f.Refuz().toStdString(),
                      "Exista diferente in distribuirea soldurilor pe conturile noi la \r\r4011");
        });
}

TEST_F(ContEchiv, OKStoresExactlyTheDistributionInMemory)
{
    // a stored distribution of 4011 to 4019, deleted in the dialog, and a new one to 401
    Exec("INSERT INTO ncontechiv (codncontechiv, an, luna, contvechi, contnou, soldid) VALUES "
         "(5, 2024, 1, 94011, 94019, 1000)");
    Exec("INSERT INTO ncontechivsub (codncontechivsub, codcontechiv, codsubunit, soldid) VALUES (6, 5, 2, 600)");
    Dialog(
        [&](TEContEchiv &f)
        {
            ASSERT_EQ(f.ContNou->RecordCount(), 1);
            // Deleting the new account leaves 4011 as the current old one, so the next choices
            // attach to it without choosing it again. It also frees 4019, which is added once more
            // below without being refused as a duplicate.
            h.Click(f.BDelContNou);
            ASSERT_TRUE(Alege(f, false, Ales(94010, "401").get()));
            Pune(f.ContNou, "SoldD", 700.25);
            ASSERT_TRUE(Alege(f, false, Ales(94019, "4019").get()));
            // What is left after the first share: 1000 - 700.25 = 299.75.
            EXPECT_DOUBLE_EQ(f.ContNou->FieldByName("SoldD")->AsFloat(), 299.75);
            // The splits have to fit in both directions for OK to pass. Per account, 100.25 +
            // 199.50 = 299.75 and 499.75 + 200.50 = 700.25; per subunit, 499.75 + 100.25 = 600 and
            // 200.50 + 199.50 = 400.
            ASSERT_TRUE(f.ContNouSub->Locate("CodSubunit", Variant(2)));
            Pune(f.ContNouSub, "SoldD", 100.25);
            ASSERT_TRUE(f.ContNouSub->Locate("CodSubunit", Variant(3)));
            Pune(f.ContNouSub, "SoldD", 199.50);
            // Moving back to 401 also switches ContNouSub to that account's split, so the edits
            // below no longer touch 4019.
            f.ContNou->First();
            f.ContNouSub->Locate("CodSubunit", Variant(2));
            Pune(f.ContNouSub, "SoldD", 499.75);
            f.ContNouSub->Locate("CodSubunit", Variant(3));
            Pune(f.ContNouSub, "SoldD", 200.50);
            h.Click(f.BOk);
            EXPECT_EQ(f.ModalResult(), mrOk);
        });
    // The rows are joined into one ordered string, so an extra, missing or doubled row fails the
    // test just as a wrong value does.
    EXPECT_EQ(Val("SELECT string_agg(v.simbol || '>' || n.simbol || '=' || e.soldid, ';' ORDER BY n.simbol) FROM "
                  "ncontechiv e JOIN ncont v ON v.codcont = e.contvechi JOIN ncont n ON n.codcont = e.contnou "
                  "WHERE e.an = 2024 AND e.luna = 1"),
              "4011>401=700.25;4011>4019=299.75");
    EXPECT_EQ(Val("SELECT string_agg(n.simbol || '@' || s.codsubunit || '=' || s.soldid, ';' ORDER BY n.simbol, "
                  "s.codsubunit) FROM ncontechivsub s JOIN ncontechiv e ON e.codncontechiv = s.codcontechiv JOIN "
                  "ncont n ON n.codcont = e.contnou"),
              "401@2=499.75;401@3=200.50;4019@2=100.25;4019@3=199.50");
    EXPECT_EQ(Val("SELECT count(*) FROM ncontechiv WHERE codncontechiv = 5"), "0") << "the deleted row is gone";
    // the shares of each value add up to the old balance, at the column's scale
    EXPECT_EQ(Val("SELECT (SELECT sum(soldid) FROM ncontechiv WHERE contvechi = 94011) = (SELECT soldid FROM ncontsold "
                  "WHERE codcontsold = 51)"),
              "True");
}

TEST_F(ContEchiv, AChangedJanuaryBalanceIsFlaggedOnLoad)
{
    // The stored share of 4011 is 900, split 500 + 400, while its balance is now 1000. 4012 has a
    // stored distribution of 0 and no balance row at all.
    Exec("INSERT INTO ncontechiv (codncontechiv, an, luna, contvechi, contnou, soldid) VALUES "
         "(5, 2024, 1, 94011, 94010, 900), (7, 2024, 1, 94012, 94019, 0)");
    Exec("INSERT INTO ncontechivsub (codncontechivsub, codcontechiv, codsubunit, soldid) VALUES "
         "(6, 5, 2, 500), (8, 5, 3, 400)");
    Dialog(
        [&](TEContEchiv &f)
        {
            EXPECT_EQ(f.ContVechi->Clone()->RecordCount(), 2);
            f.ContVechi->First();
            EXPECT_EQ(f.ContVechi->FieldByName("Simbol")->AsString(), String("4011"));
            EXPECT_DOUBLE_EQ(f.ContVechi->FieldByName("SoldD")->AsFloat(), 1000) << "the current balance";
            EXPECT_DOUBLE_EQ(f.ContNou->FieldByName("SoldD")->AsFloat(), 900) << "the stored share";
            EXPECT_EQ(f.ContVechi->FieldByName("DifSoldD")->AsInteger(), 1);
            // The remainder is taken from the current balance and not from the stored total: 1000
            // - 900 = 100.
            EXPECT_DOUBLE_EQ(f.ContVechi->FieldByName("RestSoldD")->AsFloat(), 100);
            auto *b = dynamic_cast<TQlvDBColumn *>(f.GContNou->Columns()->Items(1));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->QlvButtonStyle(), cbsLookupOnly) << "two subunits: the split is typed in its dialog";
            // The size is fixed before the grab so that the picture can be compared with the
            // stored one.
            f.SetBounds(0, 0, 900, 600);
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/ContEchiv.png", &why))
                << why.toStdString();
            f.ContVechi->Next();
            // A missing balance against a stored share of 0 counts as no difference.
            EXPECT_EQ(f.ContVechi->FieldByName("DifSoldD")->AsInteger(), 0)
                << "no balance row: empty values, nothing flagged";
            EXPECT_EQ(f.PsoldnouHeader->Caption(), String("Conturi echivalente pentru 4012"));
        });
}

TEST_F(ContEchiv, WithOneSubunitTheNewAccountsValueGoesStraightToItsSplit)
{
    // The rows that refer to subunit 3 are removed or moved to subunit 2 before the subunit itself
    // is deleted.
    Exec("DELETE FROM ncontsoldsub WHERE subunitatea = 3");
    Exec("UPDATE ngest SET codsubunit = 2 WHERE codsubunit = 3");
    Exec("DELETE FROM nsubunit WHERE codsubunit = 3");
    Dialog(
        [&](TEContEchiv &f)
        {
            EXPECT_EQ(f.NrSubunitati, 1);
            auto *b = dynamic_cast<TQlvDBColumn *>(f.GContNou->Columns()->Items(1));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->QlvButtonStyle(), cbsNone);
            ASSERT_TRUE(Alege(f, true, Ales(94011, "4011").get()));
            ASSERT_TRUE(Alege(f, false, Ales(94010, "401").get()));
            ASSERT_EQ(f.ContNouSub->RecordCount(), 1);
            // Only the new account is edited; the single split row receives the 750 without being
            // touched by the test. With two subunits the dialog could not know how to divide the
            // value.
            Pune(f.ContNou, "SoldD", 750);
            EXPECT_DOUBLE_EQ(f.ContNouSub->FieldByName("SoldD")->AsFloat(), 750);
        });
}
} // namespace

namespace
{
TEST_F(ContEchiv, TheSubunitDialogSetsANewAccountsValueOnlyWhenSomethingWasTyped)
{
    Dialog(
        [&](TEContEchiv &f)
        {
            ASSERT_TRUE(Alege(f, true, Ales(94011, "4011").get()));
            ASSERT_TRUE(Alege(f, false, Ales(94010, "401").get()));
            ASSERT_TRUE(Alege(f, false, Ales(94019, "4019").get()));
            // 401 already holds the whole 1000, so 4019 is put at 0 as a known starting value for
            // both cases.
            Pune(f.ContNou, "SoldD", 0);
            // EditSubunitati works on the selected column of the grid it is given, so the value
            // column has to be selected before the call.
            f.GContNou->SetSelectedIndex(1);
            ASSERT_EQ(f.GContNou->SelectedField()->FieldName(), String("SoldD"));
            struct Caz
            {
                const char *Nume;
                // Goes into the dialog's Modificari. Both cases write the same 300.5 and 50 and
                // close with OK, so this count alone decides whether the total of 350.5 reaches
                // the new account or its 0 stays.
                int Taste;
                double Valoare;
            } const cazuri[] = {{"nothing typed: unchanged", 0, 0}, {"typed: the dialog's total", 1, 350.5}};
            for (const Caz &c : cazuri)
            {
                SCOPED_TRACE(c.Nume);
                h.ExpectModal(
                    [&](TCustomForm &d)
                    {
                        auto &s = dynamic_cast<TEContSOldSub &>(d);
                        EXPECT_FALSE(s.Grid->ReadOnly());
                        EXPECT_EQ(s.ColoanaValoare(), String("SoldD"));
                        TDataSet *r = s.DsSoldSub->DataSet();
                        EXPECT_EQ(r->RecordCount(), 2) << "one row per subunit above 1";
                        r->First();
                        Pune(r, "SoldD", 300.5);
                        r->Next();
                        Pune(r, "SoldD", 50);
                        s.Modificari = c.Taste;
                        d.SetModalResult(mrOk);
                    });
                f.EditSubunitati(f.GContNou);
                EXPECT_EQ(h.PendingExpectations(), 0);
                EXPECT_DOUBLE_EQ(f.ContNou->FieldByName("SoldD")->AsFloat(), c.Valoare);
            }
            // The remainder may go below zero: 1000 - 1000 - 350.5 = -350.5.
            EXPECT_DOUBLE_EQ(f.ContVechi->FieldByName("RestSoldD")->AsFloat(), -350.5)
                << "401 holds the whole 1000: the remainders follow the value the dialog set on 4019";
            // an old account's split is shown read-only
            f.GContVechi->SetSelectedIndex(1);
            h.ExpectModal(
                [&](TCustomForm &d)
                {
                    EXPECT_TRUE(dynamic_cast<TEContSOldSub &>(d).Grid->ReadOnly());
                    d.SetModalResult(mrOk);
                });
            f.EditSubunitati(f.GContVechi);
            // Closing the read-only dialog with OK must not change the old account's balance.
            EXPECT_DOUBLE_EQ(f.ContVechi->FieldByName("SoldD")->AsFloat(), 1000);
        });
}
} // namespace

namespace
{
TEST_F(ContEchiv, ANewOldAccountGoesOnToTheNewAccountSearchAndACancelledOneToNothing)
{
    // the program's search forms
    GetDrepturiUser(1);
    // The add buttons open their search through the framework, so the hooks have to be in place
    // before the first click.
    InstallFrameworkHooks();
    Dialog(
        [&](TEContEchiv &f)
        {
            // Counts the searches opened over both clicks: one for the cancelled attempt, then two
            // more for the old account and its first new one.
            int cautari = 0;
            h.ExpectModal(
                [&](TCustomForm &s)
                {
                    ++cautari;
                    s.SetModalResult(mrCancel);
                });
            h.Click(f.bAddContVechi);
            EXPECT_EQ(h.PendingExpectations(), 0);
            EXPECT_EQ(cautari, 1) << "cancelled: nothing added, nothing more opened";
            EXPECT_TRUE(f.ContVechi->IsEmpty());

            // the user picks 4011 in the search: the search for its first new account follows
            h.ExpectModal(
                [&](TCustomForm &s)
                {
                    ++cautari;
                    // The pick is simulated by calling the choose handler while the search is
                    // still open; mrOk then tells the dialog that an account was chosen.
                    EXPECT_TRUE(Alege(f, true, Ales(94011, "4011").get()));
                    s.SetModalResult(mrOk);
                });
            // Queued before the click as well, because the second search opens within the same
            // click, right after the first one closes.
            h.ExpectModal(
                [&](TCustomForm &s)
                {
                    ++cautari;
                    s.SetModalResult(mrCancel);
                });
            h.Click(f.bAddContVechi);
            EXPECT_EQ(h.PendingExpectations(), 0);
            EXPECT_EQ(cautari, 3);
            EXPECT_EQ(f.ContVechi->RecordCount(), 1);
            // Cancelling the second search keeps the old account that was just added; it simply
            // has no new accounts yet.
            EXPECT_TRUE(f.ContNou->IsEmpty());
        });
}
} // namespace
