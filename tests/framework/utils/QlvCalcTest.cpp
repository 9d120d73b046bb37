// The expression calculator: values and messages of the evaluator, the live result while typing, "=" and the
// one dialog created on first use.
#include "framework/utils/QlvCalc.h"

#include "framework/controls/QlvButtons.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Each test gets a new calculator, destroyed in TearDown before the saved format settings return.
// The settings are global to the process, so the decimal comma set here would otherwise reach
// other tests.
class CalcTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = FormatSettings();
        FormatSettings().DecimalSeparator = u',';
        FormatSettings().ThousandSeparator = u'.';
        Qlv_ZecimaleCalc = 2;
        calc.reset(NewForm<TQlvCalculator>(nullptr));
    }
    void TearDown() override
    {
        calc.reset();
        FormatSettings() = saved_;
    }
    TFormatSettings saved_;
    std::unique_ptr<TQlvCalculator> calc;
    Harness h;
};

TEST_F(CalcTest, ExpressionsGiveTheirValueOrTheFirstMessage)
{
    struct Case
    {
        const char* text;
        double value;
        // A row with a message also expects the value 0, so a failed evaluation hands back no
        // partial result. For example, "5---3" yields 0 together with ".?.".
        const char* message; // empty: no error
    } cases[] = {
        {"2-3*4", -10, ""},
        {"-3*4", -12, ""},
        {"3*-2", -6, ""},
        {"5--3", 8, ""},
        {"5-+3", 2, ""},
        {"5+", 5, ""},
        {"5-3-2", 0, ""},
        {"8/2/2", 2, ""},
        {"(1+2)*3", 9, ""},
        {"2*(3-(1+1))", 2, ""},
        {"()", 0, ""},
        {"", 0, ""},
        {" 1 + 2 ", 3, ""},
        {"2,5*2", 5, ""},
        {"1/3*3", 0.99999999, ""},
        {"5---3", 0, ".?."},
        {"2.5", 0, ".?."},
        {"3**2", 0, "Verifica operatorii !..."},
        {"*3", 0, "Verifica operatorii !..."},
        {"3+*2", 0, "Verifica operatorii !..."},
        {"3*", 0, "...??..."},
        {"(1+2", 0, "Nu ai inchis parantezele !..."},
        {"1+2)", 0, "Ai inchis prea multe paranteze !..."},
        {"1/0", 0, "Impartire la zero !..."},
        {"1/(2-2)", 0, "Impartire la zero !..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One calculator serves the whole table, and both the error flag and the label outlast a
        // call. Clearing them gives each row the same start, whatever the row before it reported.
        QlvCalc::Err = false;
        calc->LabelE->SetCaption(String());
        // The tolerance is far smaller than the 1e-8 by which 1/3*3 falls short of 1. The row
        // therefore proves that the quotient goes on as 0,33333333, which times 3 is 0.99999999.
        EXPECT_NEAR(calc->Expresie(c.text), c.value, 1e-12);
        EXPECT_EQ(QlvCalc::Err, *c.message != 0);
        EXPECT_EQ(calc->LabelE->Caption(), String(c.message));
    }
}

TEST_F(CalcTest, ALongExpressionIsEvaluatedWhole)
{
    // 200 terms, 399 characters: nothing past the 255th character may be lost
    String s = "1";
    for (int i = 1; i < 200; ++i)
        s += "+1";
    QlvCalc::Err = false;
    EXPECT_DOUBLE_EQ(calc->Expresie(s), 200);
    // The second text mixes parentheses and products: 6 + 150 * 2 = 306, over 5 + 150 * 4 = 605
    // characters.
    String p = "(2*3)";
    for (int i = 0; i < 150; ++i)
        p += "+2*1";
    QlvCalc::Err = false;
    EXPECT_DOUBLE_EQ(calc->Expresie(p), 306);
    EXPECT_FALSE(QlvCalc::Err);
}

TEST(CalcGetStr, FixedEightDecimalsWithTheDecimalComma)
{
    // This test has no fixture, so it sets the separators itself and puts the old ones back.
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = u',';
    FormatSettings().ThousandSeparator = u'.';
    EXPECT_EQ(GetStr(2.5), "2,5");
    EXPECT_EQ(GetStr(100), "100");
    // Eight decimals are the upper limit: 1/3 stops there, while 2.5 and 100 carry no trailing
    // zeros.
    EXPECT_EQ(GetStr(1.0 / 3), "0,33333333");
    EXPECT_EQ(GetStr(-12.5), "-12,5");
    FormatSettings() = saved;
}

TEST_F(CalcTest, TypingShowsTheRoundedValueAndAnErrorKeepsTheLastOne)
{
    calc->Show();
    // Expresie gives 0.99999999 for this text, as the table above shows, but the caption reads 1
    // because the display rounds it.
    h.Type(calc->ComboBox1, "1/3*3");
    EXPECT_EQ(calc->Rezultat->Caption(), "1");
    EXPECT_EQ(calc->LabelE->Caption(), "");
    h.SetText(calc->ComboBox1, "");
    h.Type(calc->ComboBox1, "12,5*2");
    EXPECT_EQ(calc->Rezultat->Caption(), "25");
    // Typing appends, so the box now holds 12,5*2/0. On the way it passes through 12,5*2/, which
    // is incomplete in the same way as "3*" in the table, and the caption still keeps the last
    // good 25.
    h.Type(calc->ComboBox1, "/0");
    EXPECT_EQ(calc->Rezultat->Caption(), "25");
    EXPECT_EQ(calc->LabelE->Caption(), "Impartire la zero !...");
    // keys outside the calculator's set are not typed
    h.SetText(calc->ComboBox1, "");
    h.Type(calc->ComboBox1, "2x+a3");
    EXPECT_EQ(calc->CalcText(), "2+3");
}

TEST_F(CalcTest, EqualsReplacesTheExpressionByItsValue)
{
    calc->Show();
    h.Type(calc->ComboBox1, "12,5*2");
    // The "=" key acts as a command and is not added to the text. The drop-down list receives the
    // value 25, not the expression.
    h.Type(calc->ComboBox1, "=");
    EXPECT_EQ(calc->CalcText(), "25");
    EXPECT_EQ(calc->ComboBox1->Items()->Count(), 1);
    EXPECT_EQ(calc->ComboBox1->Items()->Strings(0), "25");
    // with an error pending "=" does nothing
    h.Type(calc->ComboBox1, "/0");
    h.Type(calc->ComboBox1, "=");
    EXPECT_EQ(calc->CalcText(), "25/0");
}

TEST_F(CalcTest, TheOneDialogIsCreatedOnFirstUseAndExecuteAnswers)
{
    // The fixture's calculator has to go first: the test needs the global pointer to be null so
    // that it can see GetCalculator create the dialog and then return the same one again.
    calc.reset();
    ASSERT_EQ(Calculator, nullptr);
    TQlvCalculator* c = GetCalculator();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(GetCalculator(), c);
    c->SetCalcText("1.234,5"); // thousand separators are dropped
    EXPECT_EQ(c->CalcText(), "1234,5");
    // The handler is queued before Execute is called, because Execute comes back only once the
    // dialog has closed.
    h.ExpectModal([&](TCustomForm&) {
        EXPECT_EQ(c->Rezultat->Caption(), "1234,5");
        h.SetText(c->ComboBox1, "");
        h.Type(c->ComboBox1, "7*6");
        h.Click(c->BExit);
    });
    EXPECT_TRUE(c->Execute());
    EXPECT_EQ(c->Rezultat->Caption(), "42");
    h.ExpectModal([&](TCustomForm&) {
        h.SetText(c->ComboBox1, "");
        h.Type(c->ComboBox1, "7*6/0");
        h.Click(c->BExit);
    });
    // The same button closed the dialog as before, so the false answer comes from the division by
    // zero.
    EXPECT_FALSE(c->Execute());
    // an expression left in the box is taken out before the dialog shows and comes back as its result text
    h.ExpectModal([&](TCustomForm&) {
        EXPECT_EQ(c->CalcText(), "");
        h.Click(c->BExit);
    });
    EXPECT_TRUE(c->Execute());
    EXPECT_EQ(c->Rezultat->Caption(), "7*6/0");
    // Deleting the dialog also resets the global pointer. The fixture's own pointer is already
    // empty, so TearDown has nothing left to destroy.
    delete c;
    EXPECT_EQ(Calculator, nullptr);
}
} // namespace
