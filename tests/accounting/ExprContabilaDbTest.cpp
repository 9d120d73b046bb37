// The accounting-expression editor over the sandbox, shown headless: what it writes back, where it inserts, the
// accounts it refuses and the check that keeps it open.
#include "accounting/charts/ExprContabilaFrm.h"
#include "accounting/charts/NSitFinDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <memory>
#include <utility>

namespace
{
using doctests::DocTests;
using doctests::Shown;

// Holds one editor at a time in f, owned by the fixture, over six accounts coded 9601 to 9606. A
// test opens it with Editor(), registers answers with Raspunde() before the call that may open a
// box, then reads MExpresie for the text on screen or FExpresie for the checked result.
class ExprContabila : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        main = NewForm<TForm>(nullptr);
        Application->SetMainForm(main);
        Exec("INSERT INTO ncont (codcont, simbol, denumire) VALUES (9601, '4011', 'Furnizori'), (9602, '401', "
             "'Furnizori grup'), (9603, '5121', 'Banca')");
        // Both accounts are equivalated to 9601, one from 2023/12 and the other from 2024/2; the
        // insertion test expects the first to count as inactive and the second as still usable.
        Exec("INSERT INTO ncont (codcont, simbol, denumire, codcontechiv, anechiv, lunaechiv) VALUES "
             "(9604, '4091', 'Echivalat', 9601, 2023, 12), (9605, '4092', 'Echivalat mai tarziu', 9601, 2024, 2)");
        Exec("INSERT INTO ncont (codcont, simbol, denumire, aninactiv, lunainactiv) VALUES "
             "(9606, '4093', 'Inchis', 2024, 1)");
        // Each account also needs a description row: an account without one gets the glSurub
        // glyph, as '602' shows in the tree test.
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) SELECT codcont, codcont, 2020, 1 FROM ncont "
             "WHERE codcont BETWEEN 9601 AND 9606");
    }
    void TearDown() override
    {
        // The editor is deleted before SitFinDB is released, and the release is repeated until the
        // pointer is null, so no module stays for the next test.
        delete f;
        f = nullptr;
        while (SitFinDB)
            TQlvDBModule::ReleaseModule(SitFinDB);
        Application->SetMainForm(nullptr);
        delete main;
        DocTests::TearDown();
    }
    void Editor(const String &Expr, int TipPlan = 0)
    {
        // A second call in the same test replaces the editor, so pointers to the earlier form or
        // its controls are no longer valid.
        delete f;
        f = new TFrmExprContabila(Expr, TipPlan, 0);
        f->Show();
        h.ProcessMessages();
    }
    // Every question and message answered (Yes when asked), their texts kept.
    void Raspunde(std::vector<String> &Texte, bool Da)
    {
        // Texte is captured by reference and filled when the box opens, so the caller's vector
        // must outlive the call under test.
        h.ExpectModal(
            [&Texte, Da, this](TCustomForm &m)
            {
                auto &d = dynamic_cast<TMessageForm &>(m);
                Texte.push_back(d.MsgLAbel->Caption());
                // A visible Yes button marks a question, answered by Da; a box without one is
                // closed with OK and Da has no effect.
                h.Click(d.BtnDa && d.BtnDa->Visible() ? (Da ? d.BtnDa : d.BtnNu) : d.BtnOk);
            });
    }
    TForm *main = nullptr;
    TFrmExprContabila *f = nullptr;
};
} // namespace

TEST_F(ExprContabila, AnExpressionConfirmedUnchangedComesBackIdentical)
{
    const String e = "<4011>D-(<5121>C+[F.3R.12C.2])*2.5";
    Editor(e);
    EXPECT_EQ(f->MExpresie->Text(), e);
    EXPECT_TRUE(f->ExprValida());
    EXPECT_EQ(f->FExpresie, e);
}

TEST_F(ExprContabila, AccountOperandsAreReadBetweenTheirFirstAndLastTwoCharacters)
{
    struct Caz
    {
        const char *text;
        bool da;
        const char *intrebare; // empty: none
        bool valid;
        // The first character and the last two are cut off whatever they are: '401D' loses '4' and
        // '1D', leaving account '0', and after Yes it is rebuilt as '<0>D'. With a leading blank,
        // ' <5121>D' leaves '<5121'. '<401>d' finds account 401, so nothing is asked and the small
        // d stays.
        const char *rezultat;
    } cazuri[] = {{"401D", true, "0 nu se regaseste in planul de conturi ## Continuam ?", true, "<0>D"},
                  {"401D", false, "0 nu se regaseste in planul de conturi ## Continuam ?", false, "401D"},
                  {"<401>d", true, "", true, "<401>d"},
                  {" <5121>D", true, "<5121 nu se regaseste in planul de conturi ## Continuam ?", true, "<<5121>D"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.text) + (c.da ? " yes" : " no"));
        Editor(c.text);
        std::vector<String> texte;
        if (*c.intrebare)
            Raspunde(texte, c.da);
        EXPECT_EQ(f->ExprValida(), c.valid);
        EXPECT_EQ(h.PendingExpectations(), 0);
        if (*c.intrebare)
        {
            ASSERT_EQ(texte.size(), 1u);
            EXPECT_EQ(texte[0], Shown(c.intrebare));
        }
        // For the refused row the last column of the table is not compared.
        if (c.valid)
        {
            EXPECT_EQ(f->FExpresie, c.rezultat);
        }
    }
}

TEST_F(ExprContabila, AReferenceTakesTheJoiningOperatorOnlyAfterADigitOrAClosingBracket)
{
    struct Caz
    {
        const char *text;
        int caret;
        // The operator depends on the character just before the caret: '12' at 2 follows a digit
        // and gives '12-<5121>D', while at 0 nothing precedes and none is added. In '1+2' at 1 it
        // goes before the reference only, leaving '+2' as it was.
        const char *rezultat;
    } cazuri[] = {{"", 0, "<5121>D"},           {"(", 1, "(<5121>D"},       {"1+", 2, "1+<5121>D"},
                  {"1/", 2, "1/<5121>D"},       {"12", 2, "12-<5121>D"},    {"(1)", 3, "(1)-<5121>D"},
                  {"12", 0, "<5121>D12"},       {"1+2", 1, "1-<5121>D+2"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.text + std::string(" @") + std::to_string(c.caret));
        Editor(c.text);
        f->SeteazaOperator("-");
        f->CursorPos = c.caret;
        ASSERT_TRUE(f->PlanConturi->Locate("SIMBOL", Variant(String("5121"))));
        EXPECT_TRUE(f->InsereazaCont());
        EXPECT_EQ(f->MExpresie->Text(), c.rezultat);
        // Pos counts from 1 and the caret from 0; the reference has 7 characters, so the caret
        // ends at Pos + 6. For '12-<5121>D' that is 4 + 6 = 10, the end of the text.
        EXPECT_EQ(f->CursorPos, int(Pos("<5121>D", c.rezultat)) + 6);
    }
    // "Credit" changes only what is inserted afterwards; "<--" at the start removes nothing
    Editor("<4011>D");
    h.Click(f->rCredit);
    f->CursorPos = 0;
    f->PlanConturi->Locate("SIMBOL", Variant(String("5121")));
    f->InsereazaCont();
    EXPECT_EQ(f->MExpresie->Text(), "<5121>C<4011>D");
    f->CursorPos = 0;
    f->StergeCaracter();
    EXPECT_EQ(f->MExpresie->Text(), "<5121>C<4011>D");
    // Position 7 lies just after the 'C', and a single character is removed, not the whole
    // reference.
    f->CursorPos = 7;
    f->StergeCaracter();
    EXPECT_EQ(f->MExpresie->Text(), "<5121><4011>D");
}

TEST_F(ExprContabila, AnAccountInactiveByEquivalenceOrByItsClosingMonthIsNotInserted)
{
    struct Caz
    {
        const char *simbol;
        bool inactiv;
    } cazuri[] = {{"4091", true}, {"4092", false}, {"4093", true}, {"4011", false}};
    Editor("");
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.simbol);
        // One editor serves all the cases, so the text of the previous one is cleared before
        // emptiness can mean a refusal.
        f->MExpresie->Lines()->SetText(String());
        f->CursorPos = 0;
        ASSERT_TRUE(f->PlanConturi->Locate("SIMBOL", Variant(String(c.simbol))));
        std::vector<String> texte;
        if (c.inactiv)
            Raspunde(texte, true);
        EXPECT_EQ(f->InsereazaCont(), !c.inactiv);
        EXPECT_EQ(f->MExpresie->Text().isEmpty(), c.inactiv);
        EXPECT_EQ(texte, c.inactiv ? std::vector<String>{Shown("Cont inactiv !")} : std::vector<String>{});
    }
}

TEST_F(ExprContabila, TheTreeMarksAccountsWithLaterAnalyticsAndInactiveOnes)
{
    Exec("INSERT INTO ncont (codcont, simbol, denumire) VALUES (9607, '60', 'Cheltuieli')");
    Exec("INSERT INTO ncont (codcont, simbol, denumire, codparinte) VALUES (9608, '601', 'Materiale', 9607)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (9607, 9607, 2020, 1), "
         "(9608, 9608, 2024, 5)");
    // This account gets no ncont1 row, and that alone is enough for glSurub.
    Exec("INSERT INTO ncont (codcont, simbol, denumire) VALUES (9609, '602', 'Fara descriere')");
    struct Caz
    {
        const char *simbol;
        int glifa;
    } cazuri[] = {{"60", glPermis}, {"4091", glSurub}, {"4093", glSurub}, {"602", glSurub}, {"4011", -1}};
    Editor("");
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.simbol);
        ASSERT_TRUE(f->PlanConturi->Locate("SIMBOL", Variant(String(c.simbol))));
        EXPECT_EQ(f->GlifaCont(f->PlanConturi), c.glifa);
    }
    // the grid's flag marks the account with analytics, as in every chart view
    for (const auto &[simbol, analitice] : {std::pair{"60", true}, std::pair{"601", false}})
    {
        SCOPED_TRACE(simbol);
        ASSERT_TRUE(f->PlanConturi->Locate("SIMBOL", Variant(String(simbol))));
        // Starts as the opposite of the expected value, so the check fails if the handler leaves
        // the flag alone.
        bool flag = !analitice;
        int level = -1;
        f->grdPlan->OnCheckNodeType(f->grdPlan, nullptr, 0, 0, flag, level);
        EXPECT_EQ(flag, analitice);
    }
}

TEST_F(ExprContabila, AStatementChosenClearsTheRowAndColumnAndSelectsItsRowsOnTheServer)
{
    Exec("INSERT INTO sitfin (codsitfin, codf, denumire, tip) VALUES (601, '3', 'Bilant', 0), (602, '4', 'Cont', 0)");
    Exec("INSERT INTO sitfinlin (codsitfinlin, codsitfin, rnd, denumire, total) VALUES (6011, 601, 12, 'A', 0), "
         "(6012, 601, 13, 'B', 0), (6021, 602, 1, 'C', 0)");
    Editor("1");
    f->AlegeFormular(601, "3");
    EXPECT_EQ(Val("SELECT count(*) FROM v_sitfin_linii"), "2");
    f->AlegeRnd(12);
    f->AdaugaIdentificator();
    EXPECT_EQ(f->MExpresie->Text(), "1") << "no column chosen";
    f->AlegeCol(2);
    f->AlegeFormular(602, "4");
    EXPECT_EQ(Val("SELECT count(*) FROM v_sitfin_linii"), "1");
    // Row 12 and column 2 were both set, and choosing 602 dropped them, so there is no complete
    // reference left.
    EXPECT_FALSE(f->TestIdentificator());
    f->AlegeFormular(601, "3");
    f->AlegeRnd(12);
    f->AlegeCol(2);
    f->CursorPos = 1;
    f->SeteazaOperator("*");
    f->AdaugaIdentificator();
    // The reference is built from the statement's code, the row and the column; the '*' joins it
    // because the caret stands after the digit 1.
    EXPECT_EQ(f->MExpresie->Text(), "1*[F.3R.12C.2]");
}

TEST_F(ExprContabila, AFailedCheckOnOkKeepsTheDialogOpenAndCancelChecksNothing)
{
    Editor("1+*2");
    std::vector<String> texte;
    Raspunde(texte, true);
    bool inchide = true;
    f->SetModalResult(mrOk);
    f->OnCloseQuery(f, inchide);
    EXPECT_FALSE(inchide);
    EXPECT_EQ(texte, std::vector<String>{Shown("Expresie matematica invalida !")});
    EXPECT_EQ(f->MExpresie->Text(), "1+*2");
    inchide = true;
    f->SetModalResult(mrCancel);
    f->OnCloseQuery(f, inchide);
    EXPECT_TRUE(inchide);
    EXPECT_EQ(h.PendingExpectations(), 0);
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/ExprContabila.png", &why)) << why.toStdString();
}
