// The date type-ahead of masked date edits, typed through the headless driver.
#include "tools/Preturi.h"

#include "session/ConstGlobals.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(EditDataAutocomplete, ALoneDayDigitGetsASelectedZeroAndTheWorkingMonth)
{
    platform::testing::Harness h;
    g_AnLuna = new TAnLunaObj;
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 3});
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto *e = new TMaskEdit(f.get());
    e->SetParent(f.get());
    e->SetEditMask("!99.99.0000;1; ");
    e->OnChange = [](TObject *s) { EditDataAutocomplete(s, false); };
    f->Show();
    e->SetFocus();
    e->SetSelStart(0);
    h.Type(e, "1");
    EXPECT_EQ(e->Text(), "10.03.2024");
    EXPECT_EQ(e->SelStart(), 1);
    EXPECT_EQ(e->SelLength(), 1);
    h.Type(e, "5");
    EXPECT_EQ(e->Text(), "15.03.2024");
    e->SetText("  .  .    ");
    EXPECT_EQ(e->Text(), "  .  .    ");
    f.reset();
    delete g_AnLuna;
    g_AnLuna = nullptr;
}
} // namespace
