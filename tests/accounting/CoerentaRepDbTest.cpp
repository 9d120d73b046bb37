// The coherence report of analytic distributions over a sandbox firm: which accounts it lists, and the closing's
// check that repairs one at once, shows the list for several and asks again until none remain or the user stops.
#include "accounting/closing/CoerentaRep.h"
#include "accounting/closing/Inchideri.h"

#include "nomenclatures/ContRepFrm.h"
#include "nomenclatures/NContRepDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace
{
using platform::testing::Harness;

// Parents 4111 and 5121 distributed in June over one analytic each; both coherent until a test breaks one.
class CoerRep : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        // Each row holds an account's code, symbol and parent code, with 0 for no parent; the code
        // also serves as the key of its ncont1 row. Account 401 has no analytic under it, to show
        // that lack of shares alone does not list an account.
        for (const auto &[c, s, p] : std::initializer_list<std::tuple<int64_t, const char *, int64_t>>{
                 {4111, "4111", 0}, {411101, "411101", 4111}, {5121, "5121", 0}, {512101, "512101", 5121},
                 {401, "401", 0}})
        {
            Exec(Format("INSERT INTO ncont (codcont, simbol, codparinte, tipcont) VALUES (%d, '%s', %d, 0)", {c, s, p}));
            Exec(Format("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (%d, %d, 2024, 1)", {c, c}));
        }
        // The parents' own figures, which the shares below must equal: 4111 has balance 70, IFRS
        // balance 1.5 and June turnover 12, carried by its one analytic 411101 as 70, 1.5 and 12.
        // Account 5121 has 20, 0 and 0 likewise.
        Exec("INSERT INTO ncontsold (codcontsold, codcont, soldid, soldi_ifrs, an, luna) VALUES "
             "(50, 4111, 70, 1.5, 2024, 1), (51, 5121, 20, 0, 2024, 1), (52, 401, 9, 0, 2024, 1)");
        Exec("INSERT INTO ncontrul (codcontrul, codcont, rulajpd, an, luna) VALUES (70, 4111, 12, 2024, 6), "
             "(71, 5121, 0, 2024, 6)");
        // Distribution 62 of 401 and 63 of 4111 for May get no share rows below. Were either
        // compared with its missing shares, it would differ, so the empty list in the first test
        // depends on both being passed over.
        Exec("INSERT INTO ncontrep (codcontrep, codcont, an, luna) VALUES (60, 4111, 2024, 6), (61, 5121, 2024, 6), "
             "(62, 401, 2024, 6), (63, 4111, 2024, 5)");
        Exec("INSERT INTO ncontrepsold (codcontrepsold, codcontrep, codcont, codparinte, soldid, soldi_ifrs) VALUES "
             "(601, 60, 411101, 4111, 70, 1.5), (611, 61, 512101, 5121, 20, 0)");
        Exec("INSERT INTO ncontreprul (codcontreprul, codcontrep, codcont, codparinte, rulajpd) VALUES "
             "(701, 60, 411101, 4111, 12), (711, 61, 512101, 5121, 0)");
        Constante();
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        // With unattended mode off, message boxes come up as forms that the expectations set by
        // Raspunde can answer. This flag and the desktop flag are globals, so TearDown puts them
        // back for the tests that follow.
        MsgDlgUnattended = false;
    }
    void TearDown() override
    {
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }
    std::vector<std::string> Listate()
    {
        TECoerRepSold f(nullptr);
        std::vector<std::string> r;
        if (f.ExistaIncoerente())
            for (f.Incoerente->First(); !f.Incoerente->Eof(); f.Incoerente->Next())
                r.push_back(f.Incoerente->FieldByName("Simbol")->AsString().toStdString());
        return r;
    }
    // The next box: its text into shown, answered Yes or No (OK for a warning).
    void Raspunde(bool Da)
    {
        // The expectation is queued before the code that opens the box, so calls to Raspunde and
        // Editor must stand in the order in which the windows will appear. The lambda copies Da,
        // since it runs after this method has returned.
        h.ExpectModal(
            [this, Da](TCustomForm &f)
            {
                // A cast to a reference throws when another kind of form comes up, so a window out
                // of order stops the test here instead of being clicked.
                auto &m = dynamic_cast<TMessageForm &>(f);
                shown.push_back(m.MsgLAbel->Caption());
                // A visible Yes button marks a question. On a box without one OK is pressed, and
                // Da has no effect.
                if (m.BtnDa && m.BtnDa->Visible())
                    h.Click(Da ? m.BtnDa : m.BtnNu);
                else
                    h.Click(m.BtnOk);
            });
    }
    // The distribution editor comes up for Cont; Repara runs while it is up.
    void Editor(int64_t Cont, const std::function<void()> &Repara)
    {
        h.ExpectModal(
            [this, Cont, Repara](TCustomForm &f)
            {
                EXPECT_NE(dynamic_cast<TFrmContRep *>(&f), nullptr);
                EXPECT_EQ(DBContRep->CodContParinte, Cont);
                Repara();
                // The repair goes straight to the tables by SQL, so an edit left open in the
                // editor is cancelled, not posted, before the form closes.
                if (DBContRep->NContRepTable->NetState() != dsNetBrowse)
                    DBContRep->NContRepTable->NetCancel();
                f.SetModalResult(mrOk);
            });
    }
    bool oldDesk_ = false;
    Harness h;
    std::vector<String> shown;
};

TEST_F(CoerRep, AnAccountIsListedWhenAnyOwnFigureDiffersFromItsSharesAtAll)
{
    EXPECT_EQ(Listate(), std::vector<std::string>{}) << "401 has no shares: not listed; May's 4111 not looked at";
    struct Caz
    {
        const char *Nume, *Sql;
    } const cazuri[] = {
        {"0.001 in the IFRS balance", "UPDATE ncontrepsold SET soldi_ifrs = 1.501 WHERE codcontrepsold = 601"},
        {"a cent in the debit balance", "UPDATE ncontrepsold SET soldid = 69.99 WHERE codcontrepsold = 601"},
        {"a cent in the previous turnover", "UPDATE ncontreprul SET rulajpd = 12.01 WHERE codcontreprul = 701"},
        {"a previous turnover with no row of the month", "UPDATE ncontrul SET luna = 5 WHERE codcontrul = 70"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Each case changes one figure inside a transaction and takes it back, so the cases do not
        // add up: the second compares 69.99 with 70 while the IFRS share is again 1.5. The list
        // must read through the same session to see the uncommitted change.
        Exec("BEGIN");
        Exec(c.Sql);
        EXPECT_EQ(Listate(), std::vector<std::string>{"4111"});
        Exec("ROLLBACK");
    }
}

TEST_F(CoerRep, OneIncoherenceOpensTheEditorAtOnceAndTheCheckEndsWhenItIsRepaired)
{
    Exec("UPDATE ncontrepsold SET soldid = 69 WHERE codcontrepsold = 601");
    Raspunde(true);
    Editor(4111, [this] { Exec("UPDATE ncontrepsold SET soldid = 70 WHERE codcontrepsold = 601"); });
    TInchideri().Check_Coerenta_Sold_Analitice();
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(shown.size(), size_t(1)) << "asked once: nothing remains after the repair";
    EXPECT_EQ(shown[0].toStdString(), "Exista incoerente in repartizarile soldurilor/rulajelor pe analiticile nou "
                                      "create in aceasta luna !\r Corectezi repartizarile ?");
    EXPECT_EQ(ECoerRepSold, nullptr) << "the form is freed";
}

TEST_F(CoerRep, SeveralIncoherencesShowTheListAndTheQuestionRepeatsUntilNo)
{
    // Two parents now differ, 4111 with 69 against 70 and 5121 with 19 against 20, which is what
    // brings up the list in place of the direct editor.
    Exec("UPDATE ncontrepsold SET soldid = 69 WHERE codcontrepsold = 601");
    Exec("UPDATE ncontrepsold SET soldid = 19 WHERE codcontrepsold = 611");
    Raspunde(true);
    h.ExpectModal(
        [this](TCustomForm &f)
        {
            auto *r = dynamic_cast<TECoerRepSold *>(&f);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(f.Caption(), String("Incoerente la repartizarea soldurilor/rulajelor pe analitice"));
            f.SetBounds(0, 0, 440, 300);
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/CoerRepSold.png", &why))
                << why.toStdString();
            // the editor opens on the current row; its repair leaves the other account
            ASSERT_TRUE(r->Incoerente->Locate("Simbol", Variant(String("5121"))));
            // The click opens the editor while the list is still up, so the Editor expectation
            // queued below is met inside this handler, before the list closes with mrCancel.
            h.Click(r->BRezolva);
            f.SetModalResult(mrCancel);
        });
    Editor(5121, [this] { Exec("UPDATE ncontrepsold SET soldid = 20 WHERE codcontrepsold = 611"); });
    // one left: asked again, declined, warned
    Raspunde(false);
    // This answers the warning, which has just OK; true carries no meaning here. The three
    // Raspunde calls fill shown as question, question, warning.
    Raspunde(true);
    TInchideri().Check_Coerenta_Sold_Analitice();
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(shown.size(), size_t(3));
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(shown[2].toStdString(), "Incoerentele vor crea solduri eronate in balantele contabile !!");
    EXPECT_EQ(Scalar(conn, "SELECT soldid::text FROM ncontrepsold WHERE codcontrepsold = 601").toStdString(), "69.00");
}
} // namespace
