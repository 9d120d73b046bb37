// The find-text dialog over a data grid (visible columns, then the grid's extra fields), the field names of a
// grid's columns, a string grid and a tree; the history of texts, the end mark, the guard against a second call
// and the dialog's picture.
#include "framework/grids/FindText.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"

#include <QImage>

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// A grid that names one extra field for the search, as descendant grids do
class TGridWithRemarks : public TQlvDBGrid
{
public:
    using TQlvDBGrid::TQlvDBGrid;
    void AddSuplimentare(TStrings *List) override
    {
        TQlvDBGrid::AddSuplimentare(List);
        List->Add("OBS");
    }
};

struct FindTextTest : ::testing::Test
{
    void SetUp() override
    {
        MsgDlgUnattended = true;
        form.reset(new TForm(nullptr));
        form->SetBounds(100, 200, 600, 400);
        form->Show();
        h.ProcessMessages();
    }
    void TearDown() override
    {
        form.reset();
        MsgDlgUnattended = false;
    }
    // Types Text into the box and presses the button, inside the modal dialog
    void Answer(const String &Text, TQlvGlassButton *TFrmFindText::*Button)
    {
        h.ExpectModal([=, this](TCustomForm &f) {
            auto &d = dynamic_cast<TFrmFindText &>(f);
            h.SetText(d.Combo, Text);
            h.Click(d.*Button);
        });
    }

    Harness h;
    std::unique_ptr<TForm> form;
};

struct GridFind : FindTextTest
{
    void SetUp() override
    {
        FindTextTest::SetUp();
        t.FieldDefs().Add("CODDOC", ftLargeint);
        t.FieldDefs().Add("DEN", ftString, 30);
        t.FieldDefs().Add("NOTA", ftString, 30);
        t.FieldDefs().Add("PAROLA", ftString, 30);
        t.FieldDefs().Add("OBS", ftString, 30);
        t.CreateDataSet();
        t.AppendRecord({1, "alfa", "n1", "x", "y"});
        t.AppendRecord({2, "beta", "n2", "abc", "y"}); // only in a hidden column
        t.AppendRecord({3, "xABCx", "zabc", "x", "y"});
        t.AppendRecord({4, "d", "e", "f", "ABC obs"}); // only in the extra field
        t.AppendRecord({5, "g", "abcd", "f", "abc"});  // in a column and the extra field
        t.First();
        ds.SetDataSet(&t);
        g = new TGridWithRemarks(form.get());
        g->SetName("Grid");
        g->SetParent(form.get());
        g->SetBounds(0, 100, 500, 200);
        for (const char *f : {"CODDOC", "DEN", "NOTA", "PAROLA"})
        {
            auto *c = static_cast<TQlvDBColumn *>(g->Columns()->Add());
            c->SetFieldName(f);
            c->SetWidth(80);
        }
        g->Column(3)->SetHidden(true);
        g->SetDataSource(&ds);
        h.ProcessMessages();
    }
    int Code() { return int(t.FieldByName("CODDOC")->AsLargeInt()); }

    TMemTable t;
    TDataSource ds;
    TQlvDBGrid *g = nullptr;
};

TEST_F(GridFind, FindsInColumnsThenGoesOnFromTheNextColumnAndPastTheExtraField)
{
    g->SetFocus();
    Answer("abc", &TFrmFindText::bFind);
    h.Key(g, VK_F4);
    EXPECT_EQ(Code(), 3) << "xABCx matches abc; the hidden column of record 2 is passed";
    EXPECT_EQ(g->FindedColumn(), 1);
    EXPECT_EQ(g->SelectedIndex(), 1);

    // each repeat: record, found column, selected column
    struct Step
    {
        int code, found, selected;
        const char *why;
    } steps[] = {
        {3, 2, 2, "the next column of the same record"},
        {4, 0, 0, "only the extra field holds it: column 0"},
        {5, 2, 2, "after an extra field the search starts on the next record"},
        {5, 0, 0, "the extra field of the same record, after its last column"},
    };
    for (const Step &s : steps)
    {
        h.Key(g, VK_F5);
        EXPECT_EQ(Code(), s.code) << s.why;
        EXPECT_EQ(g->FindedColumn(), s.found) << s.why;
        EXPECT_EQ(g->SelectedIndex(), s.selected) << s.why;
        EXPECT_TRUE(FrmFindText->TextFound()) << s.why;
    }
    EXPECT_FALSE(FrmFindText->PEOF->Visible());
    h.Key(g, VK_F5);
    EXPECT_FALSE(FrmFindText->TextFound());
    EXPECT_TRUE(FrmFindText->PEOF->Visible()) << "nothing left: the end mark";
    EXPECT_EQ(FrmFindText->LEOF->Caption(), "~Sfarsit !");
    EXPECT_TRUE(t.Eof());
    h.Key(g, VK_F5); // at the end nothing runs
    EXPECT_TRUE(t.ControlsDisabled() == false) << "the dataset's controls are enabled again";
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(GridFind, ColumnSearchByFieldNamePatterns)
{
    g->Columns()->Clear();
    for (const char *f : {"DENUMIRE", "CODPART", "XCOD", "CODCOD", "COD", "ACODB"})
        static_cast<TQlvDBColumn *>(g->Columns()->Add())->SetFieldName(f);
    struct Case
    {
        const char *pattern;
        int after; // -1: from the first column, else on from after this selected column
        int found; // -1: none, the end mark shows
    } cases[] = {
        {"COD%", -1, 1},  // begins with
        {"%COD", -1, 2},  // its first COD ends the name (not CODCOD)
        {"%COD%", -1, 1}, // contains
        {"cod", -1, 4},   // equal, typed in lower case
        {"%COD", 2, 4},   // on from after XCOD
        {"COD%", 2, 3},
        {"ZZZ", -1, -1},
    };
    for (const Case &c : cases)
    {
        const String name = String(c.pattern) + " after " + String::number(c.after);
        if (c.after >= 0)
            g->SetSelectedIndex(c.after);
        Answer(c.pattern, c.after < 0 ? &TFrmFindText::bFind : &TFrmFindText::BFindNext);
        TFrmFindText::ExecuteCol(form.get(), g, String());
        EXPECT_EQ(FrmFindText->PEOF->Visible(), c.found < 0) << name.toStdString();
        if (c.found < 0)
            continue;
        EXPECT_EQ(g->FindedColumn(), c.found) << name.toStdString();
        EXPECT_EQ(g->SelectedIndex(), c.found) << name.toStdString();
    }
}

TEST_F(FindTextTest, HistoryKeepsOneEntryPerTextAtTheTopAndTypingIsUpperCase)
{
    auto *sg = new TStringGrid(form.get());
    sg->SetParent(form.get());
    sg->SetBounds(0, 150, 300, 200);
    sg->SetColCount(2);
    sg->SetRowCount(4);
    const char *rows[] = {"Alfa", "Beta", "Gama", "Alfa doi"};
    for (int r = 0; r < 4; ++r)
        sg->SetCells(1, r, rows[r]);
    auto search = [&](const String &text) {
        h.ExpectModal([&](TCustomForm &f) {
            auto &d = dynamic_cast<TFrmFindText &>(f);
            d.Combo->SetText(String());
            h.Type(d.Combo, text);
            EXPECT_EQ(d.Combo->Text(), text.toUpper()) << "the box upper-cases what is typed";
            h.Click(d.bFind);
        });
        TFrmFindText::ExecuteString(form.get(), sg, String());
    };
    search("gama");
    EXPECT_EQ(sg->Row(), 2);
    search("alfa");
    EXPECT_EQ(sg->Row(), 0);
    search("gama");
    TStrings *items = FrmFindText->Combo->Items();
    ASSERT_EQ(items->Count(), 2);
    EXPECT_EQ(items->Strings(0), "GAMA") << "searched again: moved to the top, once";
    EXPECT_EQ(items->Strings(1), "ALFA");
    // the repeat goes on from the row after the current one
    search("alfa");
    TFrmFindText::FindStringNext(form.get(), sg);
    EXPECT_EQ(sg->Row(), 3);
    TFrmFindText::FindStringNext(form.get(), sg);
    EXPECT_EQ(sg->Row(), 3);
    EXPECT_TRUE(FrmFindText->PEOF->Visible());
}

TEST_F(FindTextTest, TreeWithAPresetSearchesWithoutTheDialog)
{
    FindTextInstall();
    auto *tree = new TQlvTreeView(form.get());
    tree->SetParent(form.get());
    tree->SetBounds(0, 150, 250, 200);
    TTreeNode *clients = tree->Items()->AddChild(nullptr, "Clienti");
    tree->Items()->AddChild(clients, "Alfa SRL");
    TTreeNode *beta = tree->Items()->AddChild(clients, "Beta SA");
    TTreeNode *suppliers = tree->Items()->AddChild(nullptr, "Furnizori");
    TTreeNode *trans = tree->Items()->AddChild(suppliers, "Beta Trans");
    clients->Collapse(false);
    suppliers->Collapse(false);
    h.ProcessMessages();

    TFrmFindText::ExecuteTree(form.get(), tree, "beta");
    EXPECT_TRUE(h.ModalHistory().empty()) << "a preset searches at once";
    EXPECT_EQ(tree->Selected(), beta);
    EXPECT_TRUE(beta->IsVisible()) << "a hidden match is made visible";
    tree->SetFocus();
    h.Key(tree, VK_F5);
    EXPECT_EQ(tree->Selected(), trans);

    // a module's pending text presets the next search, once
    sLastFind = "furn";
    h.Key(tree, VK_F4);
    EXPECT_EQ(tree->Selected(), suppliers);
    EXPECT_TRUE(sLastFind.isEmpty());
    EXPECT_TRUE(h.ModalHistory().empty());
}

TEST_F(FindTextTest, ASecondCallWhileOneRunsEndsAtOnceAndSwitchesTheModeOff)
{
    auto *sg = new TStringGrid(form.get());
    sg->SetParent(form.get());
    sg->SetColCount(2);
    h.ExpectModalResult("TFrmFindText", mrCancel);
    TFrmFindText::ExecuteString(form.get(), sg, String());
    ASSERT_NE(FrmFindText, nullptr);
    ASSERT_FALSE(FrmFindText->SearchTextMode) << "off once the call ends";
    const auto shown = h.ModalHistory().size();
    FrmFindText->SearchTextMode = true;
    TFrmFindText::ExecuteString(form.get(), sg, "x");
    EXPECT_EQ(h.ModalHistory().size(), shown) << "no second dialog";
    EXPECT_FALSE(FrmFindText->SearchTextMode);
}

TEST_F(GridFind, LooksAsDesignedWithTheEndMark)
{
    String msg;
    bool matched = false;
    h.ExpectModal([&](TCustomForm &f) {
        auto &d = dynamic_cast<TFrmFindText &>(f);
        EXPECT_FALSE(d.PEOF->Visible()) << "opening hides the end mark";
        EXPECT_EQ(d.ClientWidth(), 269);
        EXPECT_EQ(d.ClientHeight(), 87);
        h.SetText(d.Combo, "NIMIC");
        h.Click(d.bFindNextAll); // stays open
        EXPECT_TRUE(d.PEOF->Visible());
        matched = h.MatchGolden(h.Grab(&d), String(TESTS_FIXTURES) + "/find_text.png", &msg);
        h.Click(d.bclose);
    });
    TFrmFindText::Execute(form.get(), g, String());
    EXPECT_TRUE(matched) << msg.toStdString();
}
} // namespace
