// The tables viewer: the INSERT of a row (nulls left out, texts quoted with their quotes doubled, line breaks as
// blanks, decimal points, dates), the settings file made when missing and written on close, the one-table mode,
// the eight slots, narrowed and re-sized columns, a "....Clear...." remembered, and the refused right.
#include "framework/utils/ATableView.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>

#include <QImage>
#include <memory>

// Drives the viewer form TFormViewTables as a user would, with in-memory tables behind it. A test
// hands datasets or a module to the form, queues with ExpectModal what is to happen while a window
// is open, and only then calls ShowModal or Click, which return once that callback has closed the
// window. The settings file is the state shared by form and tests: a test writes into it what an
// earlier session would have left and reads back what the form stored.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

struct ViewerTest : ::testing::Test
{
    void SetUp() override
    {
        // The form takes table names and sizes from this file, so one left by the previous test
        // would change what the next one sees.
        QFile::remove(TFormViewTables::IniName());
        QLVDB_UserCode = 0;
        t.SetName("Linii");
        t.FieldDefs().Add("ID", ftInteger);
        t.FieldDefs().Add("TXT", ftString, 40);
        t.FieldDefs().Add("NUM", ftFloat);
        t.FieldDefs().Add("DT", ftDateTime);
        t.CreateDataSet();
        // One row with a case for each rule of the statement: a null ID, a text with a comma, a CR
        // LF pair and an apostrophe, a fraction, and a date with a time.
        t.AppendRecord({Variant(), "a, b\r\nc'd", 12.5, EncodeDateTime(2024, 3, 5, 14, 30, 0, 0)});
    }
    void TearDown() override
    {
        QLVDB_UserCode = 0;
        f.reset();
    }
    Harness h;
    TMemTable t;
    std::unique_ptr<TFormViewTables> f;
};

TEST_F(ViewerTest, InsertLeavesNullsOutQuotesTextsAndKeepsCommasInThem)
{
    String cols, vals;
    InsertStatement(&t, cols, vals);
    EXPECT_EQ(cols, "(TXT,NUM,DT)");
    // The date text comes from the field itself, so the expectation follows the way the field
    // formats dates; only the mask around it is fixed.
    const String date = t.FieldByName("DT")->AsString();
    EXPECT_EQ(vals, "('a, b c''d',12.5,To_Date('" + date + "', 'DD.MM.YYYY HH:MI'));") << vals.toStdString();
}

TEST_F(ViewerTest, OneTableFillsTheWindowAndTheSettingsFileIsMadeAndWritten)
{
    f.reset(new TFormViewTables(nullptr));
    ASSERT_TRUE(f->InitATable(&t));
    EXPECT_FALSE(f->BInsert->Visible()) << "no module: no statements to make";
    // With neither a module nor aFormName set, the settings go under Lista; further down, FrmTest
    // comes from aFormName and ModTest from the module's name.
    EXPECT_EQ(f->Section(), "Lista");
    t.First();
    bool made = false;
    h.ExpectModal([&](TCustomForm &) {
        // Looked up while the window is still open, because closing writes the file too and would
        // hide whether it was made at the start.
        made = FileExists(TFormViewTables::IniName());
        EXPECT_TRUE(f->X[1].Panel->Visible());
        EXPECT_FALSE(f->X[2].Panel->Visible());
        EXPECT_EQ(f->X[1].Source->DataSet(), &t);
        f->Close();
    });
    f->ShowModal();
    EXPECT_TRUE(made) << "made empty before it is read";
    TIniFile ini(TFormViewTables::IniName());
    EXPECT_EQ(ini.ReadInteger("Lista", "Form_Width", -1), f->Width());
    // The default -1 stands for a missing key, so another number proves the height was stored.
    EXPECT_NE(ini.ReadInteger("Lista", "QlvDBGrid_Height", -1), -1);
}

TEST_F(ViewerTest, ColumnsAreNarrowedOnShowAndTheWidthCommandAppliesToAll)
{
    f.reset(new TFormViewTables(nullptr));
    f->aFormName = "FrmTest";
    ASSERT_TRUE(f->InitATable(&t));
    {
        TIniFile ini(TFormViewTables::IniName());
        ini.WriteString("FrmTest", "G1_Table", "Linii");
    }
    TQlvDBGrid *g = f->X[1].Grid;
    g->Columns()->Clear();
    for (const char *n : {"ID", "TXT"})
    {
        auto *c = g->Columns()->Add();
        c->SetFieldName(n);
        // Wider than the 100 expected once the form is shown, so the narrowing can be seen.
        c->SetWidth(180);
    }
    std::vector<int> shown, after;
    h.ExpectModal([&](TCustomForm &) {
        for (int i = 0; i < g->Columns()->Count(); ++i)
            shown.push_back(g->Columns()->Items(i)->Width());
        // The width button opens a dialog inside the running one, so its answer has to be queued
        // before the click.
        h.ExpectModal([&](TCustomForm &d) {
            h.SetText(h.Find<TEdit>(&d, "MsgEdit"), "70");
            h.Click(h.Find<TButton>(&d, "BtnOK"));
        });
        h.Click(f->X[1].BWidth);
        for (int i = 0; i < g->Columns()->Count(); ++i)
            after.push_back(g->Columns()->Items(i)->Width());
        f->Close();
    });
    f->ShowModal();
    EXPECT_EQ(shown, (std::vector<int>{100, 100}));
    EXPECT_EQ(after, (std::vector<int>{70, 70}));
    EXPECT_EQ(f->LatimeCol, 70);
}

TEST_F(ViewerTest, TwoTablesShowOneAboveTheOtherAtTheirRememberedHeights)
{
    TMemTable antet;
    antet.SetName("Antet");
    antet.FieldDefs().Add("CODDOC", ftInteger);
    antet.FieldDefs().Add("NRDOC", ftString, 20);
    antet.CreateDataSet();
    antet.AppendRecord({7, "F-0007"});
    f.reset(new TFormViewTables(nullptr));
    f->aFormName = "FrmTest";
    ASSERT_TRUE(f->InitATable(&antet));
    ASSERT_TRUE(f->InitATable(&t));
    {
        // the grids' tables and heights as an earlier session left them
        TIniFile ini(TFormViewTables::IniName());
        ini.WriteString("FrmTest", "G1_Table", "Antet");
        ini.WriteString("FrmTest", "g2_Table", "Linii");
        ini.WriteInteger("FrmTest", "G1_Height", 120);
        ini.WriteInteger("FrmTest", "g2_Height", 150);
        ini.WriteInteger("FrmTest", "Form_Width", 640);
        ini.WriteInteger("FrmTest", "Form_Height", 420);
    }
    bool same = false;
    String msg;
    h.ExpectModal([&](TCustomForm &) {
        EXPECT_EQ(f->X[1].Source->DataSet(), &antet);
        EXPECT_EQ(f->X[2].Source->DataSet(), &t);
        h.ProcessMessages();
        // one above the other, in slot order
        EXPECT_EQ(f->X[1].Panel->Height(), 120);
        EXPECT_EQ(f->X[2].Panel->Height(), 150);
        // Together with the next line: the second panel starts 120 to 129 pixels below the top of
        // the first, which leaves at most nine pixels between them.
        EXPECT_GT(f->X[2].Panel->Top(), f->X[1].Panel->Top() + 120 - 1);
        EXPECT_LT(f->X[2].Panel->Top(), f->X[1].Panel->Top() + 120 + 10);
        same = h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/tables_viewer.png", &msg);
        f->Close();
    });
    f->ShowModal();
    EXPECT_TRUE(same) << msg.toStdString();
}

TEST_F(ViewerTest, ANinthDatasetIsRefused)
{
    f.reset(new TFormViewTables(nullptr));
    // The same table fills all eight slots: calls are counted, not distinct datasets.
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(f->InitATable(&t)) << i;
    EXPECT_FALSE(f->InitATable(&t));
    EXPECT_EQ(f->NrT, 8);
}

TEST_F(ViewerTest, ModuleModeRemembersAClearedGridEmptyAndTheRightIsChecked)
{
    TQlvDBModule module(nullptr);
    module.SetName("ModTest");
    auto *head = new TQlvDBMasterTable(&module);
    head->SetName("Antet");
    f.reset(new TFormViewTables(nullptr));
    f->InitTables(&module);
    ASSERT_EQ(f->DBModule, &module);
    TMenuItem *items = f->TablesMenu->Items();
    ASSERT_EQ(items->Count(), 3);
    EXPECT_EQ(items->Items(0)->Caption(), "....Clear....");
    EXPECT_EQ(items->Items(1)->Caption(), "*** SALVEAZA-in-STIVA *****");
    EXPECT_EQ(items->Items(2)->Caption(), "Antet");
    {
        TIniFile ini(TFormViewTables::IniName());
        // A height that the cleared grid must ignore: it still opens 30 high.
        ini.WriteString("ModTest", "G1_Height", "200");
    }
    // The menu acts on CurrentGrid, so the grid is chosen before the click; Clear then stores an
    // empty G1_Table.
    f->CurrentGrid = f->X[1].Grid;
    items->Items(0)->Click();
    TIniFile ini(TFormViewTables::IniName());
    EXPECT_EQ(ini.ReadString("ModTest", "G1_Table", "?"), "");
    h.ExpectModal([&](TCustomForm &) {
        EXPECT_EQ(f->X[1].Source->DataSet(), nullptr);
        EXPECT_EQ(f->X[1].Panel->Height(), 30) << "whatever height was stored";
        f->Close();
    });
    f->ShowModal();

    // a user without the right: the check's message, and no tables
    InstallQlvMultiLangDlgHooks();
    QLVDB_UserCode = 5;
    TMemTable rights;
    rights.FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
    rights.FieldDefs().Add("ACCES", ftInteger);
    rights.CreateDataSet();
    // The only row names another function, so user 5 finds no right to the viewer; with user code
    // 0 the same module was accepted above.
    rights.AppendRecord({"ALTCEVA", 63});
    rights.SetIndexFieldNames("CODEXTERNFUNCTIE");
    // DrepturiAccess is global and is about to point to a local table, so the old pointer is kept
    // and put back before that table goes out of scope.
    TMemTable *old = DrepturiAccess;
    DrepturiAccess = &rights;
    String msg;
    h.ExpectModal([&](TCustomForm &m) {
        auto &mf = dynamic_cast<TMessageForm &>(m);
        msg = mf.MsgLAbel->Caption();
        h.Click(mf.BtnOk);
    });
    f.reset();
    TFormViewTables refused(nullptr);
    refused.InitTables(&module);
    DrepturiAccess = old;
    EXPECT_EQ(refused.DBModule, nullptr);
    EXPECT_TRUE(msg.contains("ACCES INTERZIS")) << msg.toStdString();
}
} // namespace
