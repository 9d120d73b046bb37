// The month's rebuild of unfinished production over a sandbox firm: per line the unfinished-production entry,
// labour by the firm's setting, the split journal's subunit, the class-9 pair of the line's cost centre, and the
// documents that post nothing or fail; the journal equals the server's own sum of the lines and balances.
#include "accounting/closing/CBaseNET.h"

#include "documents/posting/JurnRefac.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <string>
#include <vector>

namespace
{
using platform::testing::Harness;

// Drives the production rebuild through the real posting class and reads back only what it leaves
// in the working tables. A test first calls Setari, then adds lines with Linie, then calls Reface
// and compares Jurnal or tmp_rulaj. That order matters, because the settings and lines must be
// stored before the rebuild runs.
class ProdNet : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        // These accounts go in before the units, since the ngest1 rows below point at them by
        // code. Jurnal later turns the same codes back into the symbols the tests compare.
        for (const auto &[c, s] : std::initializer_list<std::pair<int64_t, const char *>>{
                 {93310, "331"}, {97110, "711"}, {99210, "921"}, {99330, "933"}, {99211, "9212"}})
            ContNou(c, s);
        // management unit 1 on subunit 2, unit 2 on subunit 3: expenses (column 3) and unfinished work (column 9)
        Exec("INSERT INTO ngest1 (codngest1, codgest, cheltuieli, veniturik, anstart, lunastart) VALUES "
             "(98101, 1, 99210, 99330, 2024, 1), (98102, 2, 99211, 99330, 2024, 1)");
        // Centre 603 has expense type 0 and serves the failing document; 601, with type 1, is the
        // centre that posts.
        Exec("INSERT INTO centrecost (codcentru, denumire, tipchelt) VALUES (601, 'Sectia 1', 1), "
             "(603, 'Nedefinit', 0)");
        // The header's unit is 0, so for document 801 the unit comes from each line. Document 802,
        // added in the last test, has the opposite arrangement.
        Exec("INSERT INTO prodnet (codprodnet, nrdoc, obs, datadoc, subunitatea, codgest, an, luna) VALUES "
             "(801, 'PN1', 'Neterminata iunie', '2024-06-30', 2, 0, 2024, 6)");
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        // Message boxes must really open here, because Reface answers them as modal forms and
        // records their text. TearDown sets the flag back to true.
        MsgDlgUnattended = false;
        InitProgress(nullptr, nullptr, nullptr, "Refacere", false);
    }
    void TearDown() override
    {
        CloseProgress();
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }
    std::string Val(const String &sql) { return Scalar(conn, sql).toStdString(); }
    // The codes restart at 98201 on each call and the list order is fixed, so a setting keeps the
    // same code in every case of a loop.
    void Setari(const char *Manopera, const char *Clasa9, const char *Split)
    {
        int cod = 98201;
        for (const auto &[s, v] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"CNeterm", "93310"}, {"CVenitNeterm", "97110"}, {"ManoperaNeterm", Manopera},
                 {"DoClasa9Prod", Clasa9}, {"SplitJurnal", Split}, {"SitValuta", "0"}, {"CPartidaSimpla", "0"}})
            ConstantaNoua(cod++, s, v);
    }
    // The month's unfinished production rebuilt; answers the documents found in error, shown gets the boxes.
    int Reface(int Mesaje = 0)
    {
        // Without this a second rebuild in the same test would be compared together with the
        // entries and turnovers of the one before.
        for (const char *t : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj"})
            Exec(String("DELETE FROM ") + t);
        Constante();
        k->QuietMode = true;
        k->ResetNCENTRE();
        // The answers are queued before the rebuild starts, because a modal box holds up the code
        // that opened it until something clicks it away. With Mesaje at 0 no box is expected.
        for (int i = 0; i < Mesaje; ++i)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    // A cast to a reference throws std::bad_cast if the form is of another kind,
                    // so only a message form passes.
                    auto &m = dynamic_cast<TMessageForm &>(f);
                    shown.push_back(m.Caption() + "|" + m.MsgLAbel->Caption());
                    h.Click(m.BtnOk);
                });
        TRefacereJurnal r(trjAll);
        r.InitErrJurn();
        r.RefacereProdNet();
        EXPECT_EQ(h.PendingExpectations(), 0) << "fewer messages were shown";
        // The count is read while r is still alive, since the error table belongs to it.
        return r.JurnErr->RecordCount();
    }
    // The working journal as "debit/credit=value@subunit/unit;..." in symbols, in entry order.
    std::string Jurnal()
    {
        // With no entries string_agg gives null, which COALESCE turns into the empty text that the
        // no-posting test expects. The inner joins leave out an entry whose account is not in
        // ncont. Sorting by abs(codjurnal) keeps entry order even where the codes are negative.
        return Val("SELECT COALESCE(string_agg(d.simbol || '/' || c.simbol || '=' || j.valoare || '@' || j.subunitatea "
                   "|| '/' || j.gest, ';' ORDER BY abs(j.codjurnal)), '') FROM tmp_jurnal j JOIN ncont d ON "
                   "d.codcont = j.contd JOIN ncont c ON c.codcont = j.contc");
    }
    void Linie(int64_t Cod, const char *Mat, const char *Man, int64_t Centru, int64_t Gest, int64_t Doc = 801)
    {
        // The amounts arrive as text and go into the statement as written, so 1000.25 reaches the
        // server as an exact decimal and never passes through a double.
        Exec(Format("INSERT INTO prodnet1 (codprodnet1, codprodnet, codcmdint, valmat, valman, codcentru, codgest) "
                    "VALUES (%d, %d, 5001, %s, %s, %d, %d)",
                    {Cod, Doc, Mat, Man, Centru, Gest}));
    }
    bool oldDesk_ = false;
    Harness h;
    std::vector<String> shown;
};

TEST_F(ProdNet, EachLineDebitsUnfinishedProductionAsTheFirmSettingsSay)
{
    struct Caz
    {
        const char *Nume, *Manopera, *Clasa9, *Split;
        int64_t Centru, Gest;
        // For a line of 1000.25 materials and 300.10 labour, the entry is 1000.25, or 1000.25 +
        // 300.10 = 1300.35 when labour is included. Unit 2 shows the split: @3/2 with it, @2/2
        // without.
        const char *Jurnal;
    } const cazuri[] = {
        {"materials only", "0", "0", "0", 601, 1, "331/711=1000.25@2/1"},
        {"labour included", "1", "0", "0", 601, 1, "331/711=1300.35@2/1"},
        {"a labour setting other than 1 leaves labour out", "2", "0", "0", 601, 1, "331/711=1000.25@2/1"},
        // unit 2 belongs to subunit 3: with the split journal the entry moves there, without it stays on 2
        {"split journal: the unit's subunit", "0", "0", "1", 601, 2, "331/711=1000.25@3/2"},
        {"no split journal: the document's subunit", "0", "0", "0", 601, 2, "331/711=1000.25@2/2"},
        {"class 9: the centre's pair on the line's unit", "0", "1", "0", 601, 1,
         "331/711=1000.25@2/1;933/921=1000.25@2/1"},
        {"class 9 without cost centre: no class-9 entry", "0", "1", "0", 0, 1, "331/711=1000.25@2/1"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Each case reuses line code 8011, so the earlier line has to go first.
        Exec("DELETE FROM prodnet1");
        Setari(c.Manopera, c.Clasa9, c.Split);
        Linie(8011, "1000.25", "300.10", c.Centru, c.Gest);
        EXPECT_EQ(Reface(), 0);
        EXPECT_EQ(Jurnal(), c.Jurnal);
        // The server compares the two sums itself, so no rounding enters. COALESCE makes a side
        // without rows 0, because a null sum would make the comparison null instead of true.
        EXPECT_EQ(Val("SELECT (SELECT COALESCE(sum(valoare), 0) FROM tmp_rulaj WHERE dc = 'D') = "
                      "(SELECT COALESCE(sum(valoare), 0) FROM tmp_rulaj WHERE dc = 'C')"),
                  "True")
            << "the turnovers balance";
    }
}

// Labour is on and class 9 off, so the lines give 1300.35 + 0.03 + 77.77 = 1378.15. The one-cent
// amounts would expose a value rounded or dropped on the way.
TEST_F(ProdNet, TheJournalOfSeveralLinesEqualsTheServersSumOfTheLines)
{
    Setari("1", "0", "0");
    Linie(8011, "1000.25", "300.10", 0, 1);
    Linie(8012, "0.01", "0.02", 0, 1);
    Linie(8013, "77.77", "0", 0, 3);
    EXPECT_EQ(Reface(), 0);
    EXPECT_EQ(Val("SELECT (SELECT sum(valoare) FROM tmp_jurnal WHERE contd = 93310 AND contc = 97110) = "
                  "(SELECT sum(valmat + valman) FROM prodnet1 WHERE codprodnet = 801)"),
              "True");
    EXPECT_EQ(Val("SELECT sum(valoare)::text FROM tmp_rulaj WHERE cont = 93310 AND dc = 'D'"), "1378.15");
}

// Labour and class 9 are both on and the line has a valid centre, so the empty journal can only
// come from faraconta being 1 on subunit 2.
TEST_F(ProdNet, ASubunitWithoutAccountingPostsNothingAndCountsAsPosted)
{
    Setari("1", "1", "0");
    Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, codiofilial, anstart, lunastart, codtva, faraconta) VALUES "
         "(902, 2, 20, 2024, 1, 0, 1)");
    Linie(8011, "1000.25", "300.10", 601, 1);
    EXPECT_EQ(Reface(), 0) << "not in error";
    EXPECT_EQ(Jurnal(), "");
}

TEST_F(ProdNet, ACentreWithoutExpenseTypeFailsItsDocumentAndTheRebuildGoesOn)
{
    Setari("0", "1", "0");
    // This header carries unit 1 while its line carries 0, so the expected @2/1 proves that a line
    // without a unit takes the header's.
    Exec("INSERT INTO prodnet (codprodnet, nrdoc, obs, datadoc, subunitatea, codgest, an, luna) VALUES "
         "(802, 'PN2', 'A doua', '2024-06-30', 2, 1, 2024, 6)");
    Linie(8011, "10", "0", 603, 1);
    Linie(8021, "20", "0", 601, 0, 802);
    // the centre's box, then the abandon message of the posting
    EXPECT_EQ(Reface(2), 1) << "the first document is in error";
    // An ASSERT, because the next line indexes shown[0] and must not run on an empty vector.
    ASSERT_EQ(shown.size(), size_t(2));
    EXPECT_EQ(shown[0], String("Atentie !|Centru de cost cu tip cheltuiala nedefinit"));
    EXPECT_EQ(Jurnal(), "331/711=20.00@2/1;933/921=20.00@2/1") << "the second document, on the header's unit";
}
} // namespace
