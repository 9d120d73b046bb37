// The date type-ahead of masked date edits, typed through the headless driver.
#include "tools/Preturi.h"

#include "session/ConstGlobals.h"

#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"

#include <gtest/gtest.h>

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
// The filter row holds a fixed cell, then one cell per visible column: a hidden column takes none.
TEST(EsteFiltruPeColoana, TheCellAboveTheNamedVisibleColumnIncludingTheLast)
{
    InitTextModules();
    platform::testing::Harness h;
    TMemTable t(nullptr);
    TDataSource ds(nullptr);
    for (const char *f : {"CODDOC", "NRDOC", "VALOARE", "OBS"})
        t.FieldDefs().Add(f, ftString, 20);
    t.CreateDataSet();
    ds.SetDataSet(&t);
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto *g = new TQlvDBGrid(f.get());
    g->SetParent(f.get());
    g->SetBounds(0, 0, 400, 200);
    String text = "x";
    EXPECT_FALSE(EsteFiltruPeColoana(g, "NRDOC", text)) << "no filter row";
    EXPECT_EQ(text, "");
    for (const char *name : {"CODDOC", "NRDOC", "VALOARE", "OBS"})
    {
        auto *c = static_cast<TQlvDBColumn *>(g->Columns()->Add());
        c->SetFieldName(name);
        c->SetWidth(60);
    }
    g->SetDataSource(&ds);
    g->InitForLoaded();
    auto *filter = new TQlvStringGrid(f.get());
    filter->SetParent(f.get());
    filter->SetRowCount(1);
    filter->SetFixedRows(0);
    filter->SetFixedCols(1);
    g->SetFilterGrid(filter);
    f->Show();
    g->AscundeColoana("CODDOC");
    g->ResizeFilterColumns();
    ASSERT_EQ(filter->ColCount(), 4);
    filter->SetCells(1, 0, "12");
    filter->SetCells(3, 0, "rest");
    EXPECT_TRUE(EsteFiltruPeColoana(g, "NRDOC", text));
    EXPECT_EQ(text, "12");
    EXPECT_TRUE(EsteFiltruPeColoana(g, "OBS", text)) << "the last cell is read too";
    EXPECT_EQ(text, "rest");
    EXPECT_FALSE(EsteFiltruPeColoana(g, "VALOARE", text));
    EXPECT_FALSE(EsteFiltruPeColoana(g, "CODDOC", text)) << "a hidden column has no cell";
}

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
