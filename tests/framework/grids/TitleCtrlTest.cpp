// Column title controls (placement, check boxes, enabled state, captions) and the grid's right click that
// opens the record behind a cell, over a memory table.
#include "framework/grids/QlvGridTitleCtrl.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDBCtrl32Global.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/translation/QlvTradDialogs.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include <memory>

// Builds a grid with four columns over a two-row memory table and checks the controls in its title
// cells, then its mouse handling and its width. Settings are changed on a title's ButtonProps, and
// the Control helper repaints the grid and hands back the resulting control. Right clicks are sent
// as a press and a release at a cell's coordinates, and a probe installed in Qlv_ArtModule records
// what the grid asks to open. That pointer and Qlv_TradControls are globals shared with the
// framework, so the fixture resets them after each test.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Records which record the grid asked to open.
class TOpenedRecordProbe : public TQlvDBModule
{
public:
    using TQlvDBModule::TQlvDBModule;
    // Requests are kept in the order received, with key and key field, and no window appears.
    void ShowRecord(int64_t Cod, const String &FldName) override
    {
        Opened.push_back({Cod, FldName});
    }
    std::vector<std::pair<int64_t, String>> Opened;
};

struct TitleCtrlTest : ::testing::Test
{
    void SetUp() override
    {
        t.FieldDefs().Add("CODPART", ftInteger);
        t.FieldDefs().Add("CODOBIECT", ftBCD);
        t.FieldDefs().Add("DEN_OBIECT", ftString, 40);
        t.FieldDefs().Add("VALOARE", ftFloat);
        t.CreateDataSet();
        // 4294967497 is 2 to the 32nd plus 201, so a key cut to 32 bits on its way to ShowRecord
        // would arrive as 201.
        t.AppendRecord({7, 4294967497LL, "Surub", 1.5});
        t.AppendRecord({8, 12LL, "Piulita", 2.5});
        t.First();
        ds.SetDataSet(&t);
        form.reset(NewForm<TForm>(nullptr));
        form->SetBounds(0, 0, 560, 300);
        g = new TQlvDBGrid(form.get());
        g->SetName("Grid");
        g->SetParent(form.get());
        g->SetBounds(0, 0, 520, 200);
        part = Add("CODPART");
        obiect = Add("CODOBIECT");
        den = Add("DEN_OBIECT");
        valoare = Add("VALOARE");
        g->SetDataSource(&ds);
        form->Show();
        h.ProcessMessages();
    }
    void TearDown() override
    {
        // The grid refers to the data source and the table, so the form that owns it goes before
        // them. The article module pointer names a local of the test body and must not survive
        // into the next test.
        form.reset();
        Qlv_ArtModule = nullptr;
        Qlv_TradControls = false;
    }
    TQlvDBColumn *Add(const String &field)
    {
        auto *c = static_cast<TQlvDBColumn *>(g->Columns()->Add());
        c->SetFieldName(field);
        c->SetWidth(110);
        return c;
    }
    static TQlvDBColumnTitle *Title(TQlvDBColumn *c) { return static_cast<TQlvDBColumnTitle *>(c->Title()); }
    // Repaints and drains the message queue first, so that changed settings have reached the
    // control before a test looks at it. Returns null when the title has no control holder.
    TControl *Control(TQlvDBColumn *c)
    {
        g->Repaint();
        h.ProcessMessages();
        return Title(c)->FCtrl ? Title(c)->FCtrl->Control() : nullptr;
    }
    // The index counts data columns and has to be converted to the grid's raw one. Row 0 is the
    // title row and row 1 the first record.
    TRect Cell(TQlvDBColumn *c, int row) { return g->CellRect(g->DataToRawColumn(c->Index()), row); }

    Harness h;
    TMemTable t;
    TDataSource ds;
    std::unique_ptr<TForm> form;
    TQlvDBGrid *g = nullptr;
    TQlvDBColumn *part = nullptr, *obiect = nullptr, *den = nullptr, *valoare = nullptr;
};

TEST_F(TitleCtrlTest, ClientPlacementShowsTheTitleCaptionAndLeavesTheRemarkMarkerFree)
{
    valoare->SetObservatii("Valoare fara TVA");
    valoare->Title()->SetCaption("Valoare");
    TQlvDBColumnTitleCtrlProps &p = Title(valoare)->ButtonProps();
    p.SetAlign(alClient);
    p.SetActive(true);
    auto *b = dynamic_cast<TQlvDBColumnTitleButton *>(Control(valoare));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->Visible());
    EXPECT_EQ(b->Caption(), "Valoare");
    const TRect title = Cell(valoare, 0);
    // the cell less one pixel at the right, and eight more for the remark
    EXPECT_EQ(b->Left(), title.Left);
    // The limit works out as Right - 8: in a cell ending at 200 the button stops at 192, and
    // without a remark it runs to 200.
    EXPECT_EQ(b->Left() + b->Width(), title.Right - 1 - 8 + 1);

    valoare->SetObservatii(String());
    g->Repaint();
    h.ProcessMessages();
    EXPECT_EQ(b->Left() + b->Width(), title.Right - 1 + 1);
}

TEST_F(TitleCtrlTest, PlacementsInsideTheTitleCell)
{
    TQlvDBColumnTitleCtrlProps &p = Title(valoare)->ButtonProps();
    p.SetLeft(3);
    p.SetTop(2);
    p.SetWidth(12);
    p.SetHeight(6);
    p.SetActive(true);
    ASSERT_TRUE(Control(valoare));
    // The holder is fetched after Control has painted the title. AlignRect is then asked directly,
    // so the loop needs no repaint.
    TQlvDBColumnTitleCtrl *hold = Title(valoare)->FCtrl;
    const TRect P = hold->ParentRect();
    // Width 12 and height 6 are applied differently by side: left, none and custom add the full
    // size, while top, bottom and right count the edge itself, giving spans of 5 and 11. The left
    // offset of 3 also matters for top and bottom, the top offset of 2 just for none and custom.
    struct Case
    {
        TAlign align;
        TRect expected;
    } cases[] = {
        {alNone, TRect(P.Left + 3, P.Top + 2, P.Left + 15, P.Top + 8)},
        {alCustom, TRect(P.Left + 3, P.Top + 2, P.Left + 15, P.Top + 8)},
        {alTop, TRect(P.Left + 3, P.Top, P.Right, P.Top + 5)},
        {alBottom, TRect(P.Left + 3, P.Bottom - 5, P.Right, P.Bottom)},
        {alLeft, TRect(P.Left, P.Top, P.Left + 12, P.Bottom)},
        {alRight, TRect(P.Right - 11, P.Top, P.Right, P.Bottom)},
    };
    for (const Case &c : cases)
    {
        p.SetAlign(c.align);
        const TRect r = hold->AlignRect();
        EXPECT_EQ(r.Left, c.expected.Left) << int(c.align);
        EXPECT_EQ(r.Top, c.expected.Top) << int(c.align);
        EXPECT_EQ(r.Right, c.expected.Right) << int(c.align);
        EXPECT_EQ(r.Bottom, c.expected.Bottom) << int(c.align);
    }
}

TEST_F(TitleCtrlTest, ACheckBoxReplacesTheButtonAndItsToggleReachesTheTitle)
{
    TQlvDBColumnTitleCtrlProps &p = Title(part)->ButtonProps();
    p.SetActive(true);
    ASSERT_TRUE(dynamic_cast<TQlvDBColumnTitleButton *>(Control(part)));
    p.SetCtrlType(ctctCheckbox);
    auto *k = dynamic_cast<TQlvDBColumnTitleCheckbox *>(Control(part));
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->Visible());
    EXPECT_FALSE(p.Checked());
    int clicks = 0;
    part->OnTitleButtonClick = [&](TObject *) { ++clicks; };
    h.Click(k);
    EXPECT_TRUE(k->Checked());
    EXPECT_TRUE(p.Checked());
    EXPECT_EQ(clicks, 1);
    // the title's own setting follows without an update that would move the control
    h.Click(k);
    EXPECT_FALSE(p.Checked());
}

TEST_F(TitleCtrlTest, AReadOnlyColumnsControlIsDisabledUnlessSelectorOrAskedToStayOn)
{
    // The last value is the expected result: enabledSetting and (not readOnly or
    // buttonNotReadOnly). On a read-only column the second flag therefore decides.
    struct Case
    {
        bool readOnly, buttonNotReadOnly, enabledSetting, enabled;
    } cases[] = {
        {false, false, true, true},
        {true, false, true, false},
        {true, true, true, true},
        {false, false, false, false},
    };
    TQlvDBColumnTitleCtrlProps &p = Title(valoare)->ButtonProps();
    p.SetActive(true);
    for (const Case &c : cases)
    {
        valoare->SetReadOnly(c.readOnly);
        valoare->ButtonNotReadOnly = c.buttonNotReadOnly;
        p.SetEnabled(c.enabledSetting);
        TControl *b = Control(valoare);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->Enabled(), c.enabled) << c.readOnly << c.buttonNotReadOnly << c.enabledSetting;
    }
}

TEST_F(TitleCtrlTest, InactiveOrHiddenControlsAreNotShown)
{
    TQlvDBColumnTitleCtrlProps &p = Title(valoare)->ButtonProps();
    p.SetActive(true);
    // The pointer is kept across the changes: deactivating hides this same object at once, with no
    // repaint, whereas hiding the whole column is checked after a repaint.
    TControl *b = Control(valoare);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->Visible());
    p.SetActive(false);
    EXPECT_FALSE(b->Visible());
    p.SetActive(true);
    EXPECT_TRUE(Control(valoare)->Visible());
    valoare->SetVisible(false);
    g->Repaint();
    h.ProcessMessages();
    EXPECT_FALSE(b->Visible());
}

TEST_F(TitleCtrlTest, TheDesignTimeLetterCaseOfAFieldNameIsKept)
{
    // The caption is chosen in steps: an explicit title caption wins, then the field's display
    // label, here Valoare lei over Valoare, and last the name in the letter case of
    // FOriginalFieldName.
    part->FOriginalFieldName = "CodPart";
    EXPECT_EQ(Title(part)->GetPatchCaption(), "CodPart");
    t.FieldByName("VALOARE")->SetDisplayLabel("Valoare lei");
    valoare->FOriginalFieldName = "Valoare";
    EXPECT_EQ(Title(valoare)->GetPatchCaption(), "Valoare lei");
    valoare->Title()->SetCaption("Explicit");
    EXPECT_EQ(Title(valoare)->GetPatchCaption(), "Explicit");
}

TEST_F(TitleCtrlTest, ARightClickOnAnArticleNameOpensTheArticleWithoutTheMenu)
{
    TOpenedRecordProbe articles(nullptr);
    Qlv_ArtModule = &articles;
    TPopupMenu menu(form.get());
    // a menu shown without an expectation fails the test
    g->SetPopupMenu(&menu);
    // The click lands on the name in the first record, and the grid has to take the key from
    // CODOBIECT of that same record.
    const TRect r = Cell(den, 1);
    h.MouseDown(g, mbRight, r.Left + 5, r.Top + 3);
    h.MouseUp(g, mbRight, r.Left + 5, r.Top + 3);
    h.ProcessMessages();
    ASSERT_EQ(articles.Opened.size(), 1u);
    EXPECT_EQ(articles.Opened[0].first, 4294967497LL);
    EXPECT_EQ(UpperCase(articles.Opened[0].second), "CODOBIECT");
    // The menu is held back for this click but must still be assigned to the grid afterwards.
    EXPECT_EQ(g->PopupMenu(), &menu);

    // a lookup column whose key is empty and without a pick list only does a plain right click
    bool menuShown = false;
    h.ExpectPopup([&](TPopupMenu &) -> TMenuItem * { menuShown = true; return nullptr; });
    part->SetQlvButtonStyle(cbsLookupOnly);
    // With CODPART emptied there is no key to open, so the count stays at the one record from the
    // first click.
    t.Edit();
    t.FieldByName("CODPART")->Clear();
    t.Post();
    const TRect p = Cell(part, 1);
    h.MouseDown(g, mbRight, p.Left + 5, p.Top + 3);
    h.MouseUp(g, mbRight, p.Left + 5, p.Top + 3);
    h.ProcessMessages();
    EXPECT_EQ(articles.Opened.size(), 1u);
    EXPECT_TRUE(menuShown);
}

TEST_F(TitleCtrlTest, PressesAreIgnoredWhileTheDatasetsControlsAreDisabledAndTranslationTakesTheRightButton)
{
    TOpenedRecordProbe articles(nullptr);
    Qlv_ArtModule = &articles;
    const TRect r = Cell(den, 1);
    t.DisableControls();
    h.MouseDown(g, mbRight, r.Left + 5, r.Top + 3);
    h.MouseUp(g, mbRight, r.Left + 5, r.Top + 3);
    t.EnableControls();
    EXPECT_TRUE(articles.Opened.empty());

    std::vector<TComponent *> translated; // the grids whose column titles the translation window opened on
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto *w = dynamic_cast<TFrmTradGrid *>(&f);
            ASSERT_NE(w, nullptr) << f.ClassName().toStdString();
            translated.push_back(w->GridOrig);
            f.SetModalResult(mrCancel);
        });
    // Translation mode takes precedence: the article module is still installed and the same cell
    // is clicked, yet the translation window opens and no record is requested.
    Qlv_TradControls = true;
    h.MouseDown(g, mbRight, r.Left + 5, r.Top + 3);
    h.MouseUp(g, mbRight, r.Left + 5, r.Top + 3);
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(translated.size(), 1u);
    EXPECT_EQ(translated[0], g);
    EXPECT_TRUE(articles.Opened.empty());
}

TEST_F(TitleCtrlTest, AGridThatFollowsItsColumnsTakesTheirWidthAfterADatasetChange)
{
    const int before = g->Width();
    auto mods = g->GridWorkingMods();
    mods.Include(gwmAutoResizeOnColChange);
    g->SetGridWorkingMods(mods);
    valoare->SetWidth(60);
    t.Refresh();
    h.ProcessMessages();
    EXPECT_NE(g->Width(), before);
    EXPECT_EQ(g->Width(), g->CalcGridWidth());
    int sum = 0;
    for (int i = 0; i < g->ColCount(); ++i)
        sum += g->ColWidths(i) + g->ColLineWidth;
    // Taking Width from both sides leaves ClientWidth equal to sum: the cells and their lines fill
    // the client area exactly, and the rest of Width lies outside it.
    EXPECT_EQ(g->Width(), sum + g->Width() - g->ClientWidth());
}
} // namespace
