// The edit forms' calculator strip: amounts added with the chosen operator, the value beside the expression, an
// expression that fails shown in red with the last good value, and the strip reached through AddOperand.
#include "framework/utils/SmarComp.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvPanels.h"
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

class StripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = FormatSettings();
        FormatSettings().DecimalSeparator = u',';
        FormatSettings().ThousandSeparator = u'.';
        host.reset(NewForm<TForm>(nullptr));
        host->SetBounds(0, 0, 900, 200);
        s = NewForm<TFrmSmartComp>(host.get());
        s->CompPanel()->SetParent(host.get());
        s->SetCompPanelHidden(false);
        host->Show();
    }
    void TearDown() override
    {
        host.reset();
        FormatSettings() = saved_;
    }
    String Expr() const { return s->SComp->Text(); }
    String Value() const { return s->SmartResult->Caption(); }

    TFormatSettings saved_;
    std::unique_ptr<TForm> host;
    TFrmSmartComp* s = nullptr;
    Harness h;
};

TEST_F(StripTest, AmountsJoinTheExpressionWithTheChosenOperator)
{
    // the placeholder gives way to the first amount alone
    EXPECT_EQ(Expr(), SmarComp::Placeholder);
    s->SCAdd(10);
    EXPECT_EQ(Expr(), "10");
    s->SCAdd(-2.5);
    EXPECT_EQ(Expr(), "10+(-2,5)");
    EXPECT_EQ(Value(), "7,5");
    // an expression ending in an operator takes the amount as its operand
    h.SetText(s->SComp, "3*");
    s->SCAdd(5);
    EXPECT_EQ(Expr(), "3*5");
    EXPECT_EQ(Value(), "15");
    h.Click(s->BOri);
    s->SCAdd(2);
    EXPECT_EQ(Expr(), "3*5*2");
    EXPECT_EQ(Value(), "30");
    h.Click(s->BPe);
    s->SCAdd(4);
    EXPECT_EQ(Value(), "7,5");
}

TEST_F(StripTest, EqualsTakesTheValueAndAFailureIsRedWithTheLastValue)
{
    h.Click(s->SComp); // entering clears the placeholder
    h.Type(s->SComp, "12.5*2");
    EXPECT_EQ(Expr(), "12,5*2"); // a full stop types the decimal comma
    h.Click(s->BEgal);
    EXPECT_EQ(Expr(), "25");
    EXPECT_EQ(Value(), "25");
    EXPECT_EQ(s->SmartResult->Color(), SmarComp::ResultColor);
    h.SetText(s->SComp, "");
    h.Type(s->SComp, "1/0");
    EXPECT_TRUE(SmarComp::Err);
    EXPECT_EQ(s->SmartResult->Color(), clRed);
    EXPECT_EQ(Value(), "1");
    h.Click(s->BBack);
    EXPECT_EQ(Expr(), "1/");
    h.Click(s->BClear);
    EXPECT_EQ(Expr(), "");
    EXPECT_EQ(s->SmartResult->Color(), SmarComp::ResultColor);
}

TEST(StripFactory, ASizeableEditFormGetsTheStripAndAddOperandReachesIt)
{
    std::unique_ptr<TQlvDBEditForm> f(NewForm<TQlvDBEditForm>(nullptr));
    f->SetDynamicWidth(true);
    f->SetBorderStyle(bsSizeable);
    f->SetBounds(0, 0, 900, 500);
    f->Show();
    auto* strip = dynamic_cast<TFrmSmartComp*>(f->SmartComp());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->CompPanel()->Parent(), f.get());
    EXPECT_TRUE(strip->CompPanelHidden());
    f->AddOperand(4);
    f->AddOperand(3);
    EXPECT_EQ(strip->SComp->Text(), "4+3");
    EXPECT_EQ(strip->SmartResult->Caption(), "7");
}
} // namespace
