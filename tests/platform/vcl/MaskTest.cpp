// The masked edit: the blank template, typing over the places and past the literals, backspace, and the
// check when the focus leaves.
#include "platform/testing/Harness.h"
#include "platform/vcl/Mask.h"

#include <gtest/gtest.h>

#include <memory>

TEST(MaskEdit, DateMaskTypingAndText)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* e = new TMaskEdit(f.get());
    e->SetParent(f.get());
    auto* other = new TEdit(f.get());
    other->SetParent(f.get());
    e->SetEditMask("!99/99/0000;1;_");
    f->Show();
    e->SetFocus();
    EXPECT_EQ(e->EditText(), "__/__/____");
    EXPECT_EQ(e->Text(), "  /  /    ");
    e->SetSelStart(0);
    int changes = 0;
    e->OnChange = [&](TObject*) { ++changes; };
    h.Type(e, "1703x2026");
    EXPECT_EQ(e->EditText(), "17/03/2026"); // literals skipped, the letter refused
    EXPECT_EQ(e->Text(), "17/03/2026");
    EXPECT_EQ(changes, 8);
    EXPECT_EQ(e->SelStart(), 10);
    h.Key(e, VK_BACK);
    EXPECT_EQ(e->EditText(), "17/03/202_");
    e->SetSelStart(6);
    h.Key(e, VK_BACK); // over the "/" to the month
    EXPECT_EQ(e->EditText(), "17/0_/202_");
    EXPECT_EQ(e->SelStart(), 4);
    e->SetText("01/12/1999");
    EXPECT_EQ(e->EditText(), "01/12/1999");
    // the focus cannot leave with a required place empty
    e->SetText("01/12/19");
    e->SetModified(true);
    EXPECT_THROW(other->SetFocus(), EDBEditError);
    EXPECT_EQ(f->ActiveControl(), e);
    e->SetText("01/12/1998");
    other->SetFocus();
    EXPECT_EQ(f->ActiveControl(), other);
}

TEST(MaskEdit, LiteralsNotSavedAndCase)
{
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* e = new TMaskEdit(f.get());
    e->SetParent(f.get());
    e->SetEditMask(">LL-000;0;*");
    EXPECT_EQ(e->EditText(), "**-***");
    e->SetText("ab123");
    EXPECT_EQ(e->EditText(), "AB-123");
    EXPECT_EQ(e->Text(), "AB123");
    e->SetEditMask("");
    EXPECT_FALSE(e->IsMasked());
}
