/*
 * Drives an edit form through its design step: a stored table of rows adds controls to the form or
 * changes existing ones when the form is first shown. The fixture writes such a table for a firm,
 * shows a small form and then compares its components, its two registers and the collected
 * messages with what the rows asked for. The later tests use the same form to choose, reset and
 * export its settings files. Files go to a temporary folder, but the firm, the message hook and
 * the palette are program-wide, so TearDown has to put them back.
 */
#include "framework/controls/QlvDBEditForm.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvPersistent.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvChoose.h"
#include "framework/grids/QlvDBGrids.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <memory>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

FORMS_TEST_ENVIRONMENT;

namespace {

// A small form resource: a panel with an edit, a hidden label, a tab control with one sheet, two grids. The
// design step's rules are the form's, so the form applies them with the tool of the form layer unless a test
// gives its own; the designer's tool is driven by the designer's tests.
class TFrmDesign : public TQlvDBEditForm
{
public:
    explicit TFrmDesign(TComponent* AOwner) : TQlvDBEditForm(AOwner)
    {
        // The name and the tag together give the stem "FrmDesign_3" of the settings and design
        // files, which the tests spell out literally. Changing either one breaks those
        // expectations.
        SetName("FrmDesign");
        SetTag(3);
        SetBounds(40, 40, 500, 320);
        // This is the colour ResetColors is expected to return to, so it must differ from the
        // colours the tests store or set.
        SetColor(TColor(0x808080));
        PnlTop = new TQlvPaintedPanel(this);
        PnlTop->SetName("PnlTop");
        PnlTop->SetParent(this);
        PnlTop->SetBounds(0, 30, 500, 80);
        // The form owns the edit while the panel is its parent: FindComponent on the form reaches
        // it, and a design row can find its name already taken.
        EdCod = new TQlvActiveEdit(this);
        EdCod->SetName("EdCod");
        EdCod->SetParent(PnlTop);
        auto* hidden = new TQlvActiveLabel(this);
        hidden->SetName("LblAscuns");
        hidden->SetParent(this);
        // A hidden control is expected to drop out of the controls register and to be passed over
        // by a change row.
        hidden->SetVisible(false);
        TabMain = new TQlvTabCtrl32(this);
        TabMain->SetName("TabMain");
        TabMain->SetParent(this);
        TabMain->SetBounds(0, 120, 500, 150);
        TsUnu = new TQlvTabSheet(this);
        TsUnu->SetName("TsUnu");
        TsUnu->SetPageControl(TabMain);
        for (const char* g : {"GrdA", "GrdB"})
        {
            auto* p = new TQlvDBGrid(this);
            p->SetName(g);
            p->SetParent(this);
            // The name becomes "Grid_GrdA" or "Grid_GrdB", the file names that getDesignFileList
            // is expected to return for the two grids.
            p->SaveName = "Grid_" + p->Name();
        }
    }
    std::unique_ptr<IQlvDesignTool> CreateDesignTool() override
    {
        // The choice is made when the form asks for its tool, so MakeTool has to be set before
        // Show.
        return MakeTool ? MakeTool(this) : std::make_unique<TQlvDefaultDesignTool>(this);
    }
    // The test's chooser; none: the program's.
    IQlvChooseDialog* ChooseDialog() override { return Chooser ? Chooser : TQlvDBEditForm::ChooseDialog(); }
    std::function<std::unique_ptr<IQlvDesignTool>(TFrmDesign*)> MakeTool;
    // Not owned. The fixture's chooser outlives the form because each test deletes its form before
    // it ends.
    IQlvChooseDialog* Chooser = nullptr;
    TQlvPaintedPanel* PnlTop;
    TQlvActiveEdit* EdCod;
    TQlvTabCtrl32* TabMain;
    TQlvTabSheet* TsUnu;
};

// The five fields of a design row that the tests vary. Custom 1 adds a control and 0 changes an
// existing one. Tip is the kind; the tests below expect 1 to give a painted panel, 2 a label, 4 an
// edit, 9 a button, 16 a check box, 22 a tab control, 24 a grid and 25 a sheet.
struct Row
{
    int Custom;
    int Tip;
    // Sort key of the rows: within one pass they are applied in the order of this text, not in the
    // order they were written.
    const char* Tree;
    const char* Name;
    const char* ParentName;
};

// One call of the message hook, kept so that a test can check the text, the caption and the type
// of what the user would have seen.
struct Message
{
    String Text, Caption;
    int Type;
};

// Answers the check-list dialog: confirms or not, and unchecks the lines that begin with one of Uncheck.
struct FakeChooser : IQlvChooseDialog
{
    // By default the dialog is confirmed with the ticks left as offered, so a test that sets
    // nothing chooses each offered file.
    bool Confirm = true;
    std::vector<String> Uncheck;
    String Title;
    // ExecChoose changes the ticks in place, so after the call this holds what was offered
    // together with the final choice.
    std::vector<std::pair<String, bool>> Lines;
    // Counts the closings, which are expected to come once per ChooseConfig, after a cancelled
    // dialog too.
    int Closed = 0;

    void InitChoose(const String& T) override
    {
        Title = T;
        // Starting afresh lets one chooser serve several dialogs in the same test.
        Lines.clear();
    }
    void NewLine(const String& Text, bool Checked) override { Lines.emplace_back(Text, Checked); }
    bool ExecChoose(TComponent*) override
    {
        // The match is on the beginning of the line: "Design" unticks "Design (
        // FrmDesign_3_ALFA.fds )" but leaves "General ( FrmDesign_3 )" alone, although that line
        // contains the word as well.
        for (auto& [text, checked] : Lines)
            for (const String& u : Uncheck)
                if (text.startsWith(u))
                    checked = false;
        // The ticks are already changed when this answers false, so the caller has to go by the
        // result and not by the lines.
        return Confirm;
    }
    int Count() override { return int(Lines.size()); }
    // The index is not checked; callers must stay within 0 and Count() - 1.
    bool Selectat(int i) override { return Lines[size_t(i)].second; }
    String Denumirea(int i) override { return Lines[size_t(i)].first; }
    void CloseChoose() override { ++Closed; }
};

// Records what the design step asks of the tool, with the design row current at each call.
struct RecordingTool : TQlvDefaultDesignTool
{
    // The table pointer and the log reference are only borrowed: the form's design table and the
    // test's vector must outlive the tool.
    RecordingTool(TQlvDBEditForm* Form, TMemTable* Design, std::vector<String>& Log, bool AddGhost)
        : TQlvDefaultDesignTool(Form), FDesign(Design), FLog(Log), FAddGhost(AddGhost)
    {
    }
    void FillRegisters() override
    {
        // The registers are filled first, so that the extra row joins a complete register and is
        // met by the check of the rows that follows.
        TQlvDefaultDesignTool::FillRegisters();
        // A row whose control is no longer there.
        if (FAddGhost)
            FForm->ControlsTbl->Append({intptr_t(0x10), "Fantoma", 0, 1, 0, String()});
    }
    // Replaces the inherited work, so no property of the control changes. The entry reads kind,
    // control, then current row, as in "4:EdCod@EdCod"; two different names around the @ would
    // show that the table was not standing on the row being applied.
    void InitControl(int Tip, TControl* Control) override
    {
        FLog.push_back(IntToStr(Tip) + ":" + Control->Name() + "@" + FDesign->FieldByName("Name")->AsString());
    }
    void CreateGridColums(TControl* Grid) override { FLog.push_back("columns:" + Grid->Name()); }
    TMemTable* FDesign;
    std::vector<String>& FLog;
    bool FAddGhost;
};

// Common ground of the design tests: a main form, a connection that supplies the firm, a hook in
// place of message boxes and a temporary data folder.
struct EditFormDesignTest : ::testing::Test
{
    void SetUp() override
    {
        // These globals keep their values from one test to the next, so they are set here rather
        // than relied upon.
        Qlv_Testare = false;
        Qlv_DesignStarted = false;
        // The closing slash is needed because file names are appended directly, as in DesignFile.
        Qlv_ApplicationDataPath = dir.path() + "/";
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 800, 600);
        Application->SetMainForm(main);
        conn = new TQlvSQLConnection(nullptr);
        // The firm's name is the last part of the design file name, so this selects
        // "FrmDesign_3_ALFA.fds".
        conn->VS.g_DenFirmaPresc = "ALFA";
        Qlv32_MainSQLConnection = conn;
        // Collects the message and answers at once. The lambda holds the fixture, so it must not
        // stay installed after the test.
        Qlv_MsgDlgHook() = [this](const String& text, const String& caption, int type, uint32_t, int, int) {
            messages.push_back({text, caption, type});
            return 1;
        };
    }
    void TearDown() override
    {
        // The test's lambda captures locals that are gone by now; dropping it here keeps later
        // code from calling into them.
        QlvDBTablesHooks().Get_Design_CFGTable = nullptr;
        Qlv_MsgDlgHook() = nullptr;
        // The global is cleared before the connection is deleted, so it does not point to a freed
        // object in between.
        Qlv32_MainSQLConnection = nullptr;
        delete conn;
        Application->SetMainForm(nullptr);
        delete main;
        // This file is written to the program's folder, not to the temporary one, so it has to be
        // removed by hand.
        QFile::remove(ProgramFolder() + "Design.ini");
        // The palette is indexed from 1 to 3 both ways. Some tests overwrite entries, and the next
        // test must find the defaults.
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                FormColor[i][j] = DefFormColor[i][j];
    }
    // For the firm "ALFA" this gives "FrmDesign_3_ALFA.fds" in the data folder, where 3 is the
    // form's tag.
    String DesignFile(const String& Firm) const { return Qlv_ApplicationDataPath + "FrmDesign_3_" + Firm + ".fds"; }
    // Needs an open table of the design shape. Only the five fields of Row are set; the others
    // stay as Append leaves them.
    static void AddRow(TMemTable* t, const Row& r)
    {
        t->Append();
        t->FieldByName("Custom")->SetAsInteger(r.Custom);
        t->FieldByName("Tip")->SetAsInteger(r.Tip);
        t->FieldByName("Tree")->SetAsString(r.Tree);
        t->FieldByName("Name")->SetAsString(r.Name);
        t->FieldByName("ParentName")->SetAsString(r.ParentName);
        t->Post();
    }
    // Builds and saves a firm's design file. An empty list still writes a file, one with the right
    // shape and no rows, which is enough for the file to be offered in ChooseConfig.
    void WriteDesign(const String& Firm, std::initializer_list<Row> Rows)
    {
        TMemTable* t = nullptr;
        // A null pointer makes the call create the table and hand it back through the argument;
        // the unique_ptr can take it over only afterwards.
        TQlvDBEditForm::MakeTblDesign(t);
        std::unique_ptr<TMemTable> own(t);
        for (const Row& r : Rows)
            AddRow(t, r);
        t->SaveToFile(DesignFile(Firm));
    }
    // Makes the form and shows it, which applies the design of the current firm. The firm, the
    // tool and the chooser switch must be set before the call; the caller deletes the form.
    TFrmDesign* ShowForm()
    {
        auto* f = NewForm<TFrmDesign>(Application);
        f->MakeTool = tool;
        // Null makes the form fall back to the inherited dialog.
        f->Chooser = programsChooser ? nullptr : &chooser;
        f->Show();
        return f;
    }
    // The "Color" entry of the form's settings file.
    String StoredColor() const
    {
        TQlvXMLControlReader r;
        // The file has no extension, and its entries are grouped under "Form@" plus the same stem.
        r.SetFileName(Qlv_ApplicationDataPath + "FrmDesign_3");
        String color;
        r.ReadProperty("Form@FrmDesign_3", "Color", color);
        return color;
    }
    // Makes a file exist with one byte in it, overwriting earlier content. It serves tests that
    // care about the file's presence, not about its entries.
    static void Touch(const String& File)
    {
        QFile f(File);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QTemporaryDir dir;
    TForm* main = nullptr;
    TQlvSQLConnection* conn = nullptr;
    std::vector<Message> messages;
    FakeChooser chooser;
    // Read by ShowForm, so it must be set before the form is made.
    bool programsChooser = false;
    // The tool the next shown form applies its design with (none: the form layer's).
    std::function<std::unique_ptr<IQlvDesignTool>(TFrmDesign*)> tool;
    platform::testing::Harness h;
};

// Seven rows build a nest of new controls. Read purely by Tree, EdNou ("A") would come before its
// parent PnlNou ("B"), so the test passes only if the containers are made in a pass of their own.
TEST_F(EditFormDesignTest, AddedControlsGoUnderContainersAddedBeforeThem)
{
    // Tree order puts the controls before their containers: the containers must still come first.
    WriteDesign("ALFA", {{1, 4, "A", "EdNou", "PnlNou"},
                         {1, 16, "A1", "ChkNou", "TsNou"},
                         {1, 2, "A2", "LblNou", "TsUnu"},
                         {1, 1, "B", "PnlNou", "FrmDesign"},
                         {1, 22, "C", "TabNou", "PnlNou"},
                         {1, 25, "D", "TsNou", "TabNou"},
                         {1, 25, "E", "TsDoi", "TabNou"}});
    // The empty message list checked next means that each of the seven rows found its parent.
    TFrmDesign* f = ShowForm();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(f->Customizable);
    auto* pnl = dynamic_cast<TQlvPaintedPanel*>(f->FindComponent("PnlNou"));
    auto* ed = dynamic_cast<TQlvActiveEdit*>(f->FindComponent("EdNou"));
    auto* tab = dynamic_cast<TQlvTabCtrl32*>(f->FindComponent("TabNou"));
    auto* sheet = dynamic_cast<TQlvTabSheet*>(f->FindComponent("TsNou"));
    auto* chk = dynamic_cast<TQlvActiveCheckBox*>(f->FindComponent("ChkNou"));
    auto* lbl = dynamic_cast<TQlvActiveLabel*>(f->FindComponent("LblNou"));
    // The pointers are dereferenced below, so a control that was not made has to stop the test
    // here.
    ASSERT_TRUE(pnl && ed && tab && sheet && chk && lbl);
    EXPECT_EQ(pnl->Parent(), f);
    EXPECT_EQ(ed->Parent(), pnl);
    EXPECT_EQ(tab->Parent(), pnl);
    EXPECT_EQ(sheet->PageControl(), tab);
    // TsNou and TsDoi both name TabNou as parent, hence two pages, and the first of them is the
    // active one.
    EXPECT_EQ(tab->PageCount(), 2);
    EXPECT_EQ(tab->ActivePageIndex(), 0);
    EXPECT_EQ(chk->Parent(), sheet);
    // The parent may also be a sheet the form already had, not just a container added by the
    // design.
    EXPECT_EQ(lbl->Parent(), f->TsUnu);
    // Added containers are parents from now on; a painted panel is also a control the designer can pick.
    const TQlvDesignRow* p = f->ParentsTbl->FindByName("PnlNou");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Custom, 1);
    EXPECT_EQ(p->ParentName, "FrmDesign");
    EXPECT_NE(f->ControlsTbl->FindByName("PnlNou"), nullptr);
    EXPECT_NE(f->ParentsTbl->FindByName("TsNou"), nullptr);
    // A sheet can hold controls but is not something to pick, so it is in the parents' register
    // alone.
    EXPECT_EQ(f->ControlsTbl->FindByName("TsNou"), nullptr);
    delete f;
}

// Mixes rows that cannot be carried out with two that can, and checks that each failure gives one
// message and does not stop the rest.
TEST_F(EditFormDesignTest, AddedRowsWithoutAControlOrParentAreReportedOnePerRow)
{
    // Kinds that cannot be added, a name taken, parents missing; an added grid is made.
    WriteDesign("ALFA", {{1, 12, "A", "BtnDBNice", "PnlTop"},
                         {1, 23, "B", "NavBar", "PnlTop"},
                         {1, 24, "C", "GrdNou", "PnlTop"},
                         {1, 4, "D", "EdCod", "PnlTop"},
                         {1, 4, "E", "EdOrfan", "PnlLipsa"},
                         {1, 1, "F", "PnlOrfan", "PnlLipsa"},
                         {1, 9, "G", "BtnNou", "PnlTop"}});
    TFrmDesign* f = ShowForm();
    // The container pass runs first, so the message for PnlOrfan leads although its Tree is "F".
    // It names the missing parent, while a failed plain control such as EdOrfan is reported by its
    // own name.
    const std::vector<String> expected = {"Parent not found!#[PnlLipsa]", "Control not found!#[BtnDBNice]",
                                          "Control not found!#[NavBar]",  "Control not found!#[EdCod]",
                                          "Control not found!#[EdOrfan]"};
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(messages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(messages[i].Text, expected[i]);
        EXPECT_EQ(messages[i].Caption, "Interface design");
        EXPECT_EQ(messages[i].Type, int(mtError));
    }
    // EdCod is not in this list because the form has its own edit of that name.
    for (const char* n : {"BtnDBNice", "NavBar", "EdOrfan", "PnlOrfan"})
        EXPECT_EQ(f->FindComponent(n), nullptr) << n;
    auto* grid = dynamic_cast<TQlvDBGrid*>(f->FindComponent("GrdNou"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Parent(), f->PnlTop);
    // The existing edit of that name is left alone, and the rows after the failures still apply.
    EXPECT_EQ(f->EdCod->Parent(), f->PnlTop);
    // The button's Tree "G" sorts after the failing rows, so its presence shows that they did not
    // end the pass.
    EXPECT_NE(dynamic_cast<TQlvButton*>(f->FindComponent("BtnNou")), nullptr);
    delete f;
}

// Uses the recording tool to see which rows reach InitControl, in what order and with which
// current row. EdSters does not exist and LblAscuns is hidden; neither appears in the log or
// causes a message.
TEST_F(EditFormDesignTest, ChangedRowsReachTheToolAndMissingControlsAreSkippedSilently)
{
    WriteDesign("ALFA", {{0, 1, "A", "PnlTop", "FrmDesign"},
                         {0, 0, "B", "FrmDesign", ""},
                         {0, 4, "C", "EdCod", "PnlTop"},
                         {0, 4, "D", "EdSters", "PnlTop"},
                         {0, 2, "E", "LblAscuns", "FrmDesign"},
                         {0, 25, "F", "TsUnu", "TabMain"},
                         {1, 24, "G", "GrdNou", "PnlTop"}});
    // Declared before the form is made because the tool keeps a reference to it.
    std::vector<String> log;
    int made = 0;
    tool = [&](TFrmDesign* Form) -> std::unique_ptr<IQlvDesignTool> {
        ++made;
        TMemTable* orig = Form->OrigDesignData.get();
        // When the form asks for its tool, the table for the original values is already open but
        // still has no rows.
        EXPECT_TRUE(orig && orig->Active() && orig->IsEmpty());
        return std::make_unique<RecordingTool>(Form, Form->DesignData.get(), log, true);
    };
    // The beep counter runs on across tests, so only the difference counts.
    const int beeps = platform::BeepCount();
    TFrmDesign* f = ShowForm();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(messages.empty());
    // Containers in the first pass, the rest in tree order; each call sees its own row as the current one.
    const std::vector<String> expected = {"1:PnlTop@PnlTop",   "25:TsUnu@TsUnu", "0:FrmDesign@FrmDesign",
                                          "4:EdCod@EdCod",     "24:GrdNou@GrdNou", "columns:GrdNou"};
    // PnlTop and TsUnu lead as containers although TsUnu has Tree "F"; then "B", "C" and "G"
    // follow. The added grid goes through InitControl as well, and its columns are asked for after
    // that.
    EXPECT_EQ(log, expected);
    ASSERT_NE(dynamic_cast<TQlvDBGrid*>(f->FindComponent("GrdNou")), nullptr);
    EXPECT_EQ(dynamic_cast<TControl*>(f->FindComponent("GrdNou"))->Parent(), f->PnlTop);

    // The controls register keeps the visible controls the designer may pick; a row it cannot check goes with a beep.
    EXPECT_EQ(platform::BeepCount(), beeps + 1);
    // Each name drops out for its own reason: a row without a control, a hidden label, a sheet,
    // and two controls the form has beyond those the test made.
    for (const char* gone : {"Fantoma", "LblAscuns", "TsUnu", "QlvTitleBar1", "FmtLabelInfo1"})
        EXPECT_EQ(f->ControlsTbl->FindByName(gone), nullptr) << gone;
    const TQlvDesignRow* ed = f->ControlsTbl->FindByName("EdCod");
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->Visible, 1);
    // The form itself counts as a parent, beside the panel, the tab control and its sheet.
    for (const char* parent : {"FrmDesign", "PnlTop", "TabMain", "TsUnu"})
        EXPECT_NE(f->ParentsTbl->FindByName(parent), nullptr) << parent;
    delete f;
}

// Fills a table with distinct values, saves it and checks that the form loads it field by field
// without rewriting the file; then another firm's file is used for the next form.
TEST_F(EditFormDesignTest, DesignFileIsPerFirmAndLoadsUnchanged)
{
    // Every field of the shape set, as the designer writes them.
    TMemTable* t = nullptr;
    TQlvDBEditForm::MakeTblDesign(t);
    std::unique_ptr<TMemTable> written(t);
    for (int r = 0; r < 2; ++r)
    {
        t->Append();
        // The values depend on both field and row, so a swapped field or row would show. An
        // integer field at position 5 gets 5 in row 0 and 15 in row 1; a string field called Name
        // would get "Nam0" and "Nam1".
        for (int i = 0; i < t->FieldCount(); ++i)
        {
            TField* fl = t->Fields(i);
            if (fl->DataType() == ftString)
                fl->SetAsString(fl->FieldName().left(3) + IntToStr(r));
            else if (fl->DataType() == ftBoolean)
                fl->SetAsBoolean((i + r) % 2 == 0);
            else
                fl->SetAsInteger(i + 10 * r);
        }
        // Overrides the generated numbers to make these plain change rows for edits. Their names
        // match no control, so they are loaded without altering the form.
        t->FieldByName("Custom")->SetAsInteger(0);
        t->FieldByName("Tip")->SetAsInteger(4);
        t->Post();
    }
    t->SaveToFile(DesignFile("ALFA"));
    QFile alfa(DesignFile("ALFA"));
    ASSERT_TRUE(alfa.open(QIODevice::ReadOnly));
    // Kept to prove further down that showing the form left the file as it was.
    const QByteArray bytes = alfa.readAll();
    alfa.close();
    // A second firm's file lies beside the first, so a form that ignored the firm could pick up
    // PnlBeta.
    WriteDesign("BETA", {{1, 1, "A", "PnlBeta", "FrmDesign"}});

    TFrmDesign* f = ShowForm();
    EXPECT_EQ(f->DesignTblName, DesignFile("ALFA"));
    EXPECT_EQ(f->FindComponent("PnlBeta"), nullptr);
    TMemTable* d = f->DesignData.get();
    ASSERT_TRUE(d && d->Active());
    EXPECT_EQ(d->IndexName(), "TreeTip");
    EXPECT_GE(d->IndexDefs().IndexOf("NameTip"), 0);
    ASSERT_EQ(d->FieldCount(), 30);
    ASSERT_EQ(d->RecordCount(), 2);
    // The loaded table is ordered by this index, so the written one must be too before the two are
    // walked side by side.
    written->SetIndexName("TreeTip");
    d->First();
    // Both tables advance in the loop header; the record count checked above guarantees that they
    // end together.
    for (written->First(); !written->Eof(); written->Next(), d->Next())
        for (int i = 0; i < 30; ++i)
        {
            EXPECT_EQ(d->Fields(i)->FieldName(), written->Fields(i)->FieldName());
            EXPECT_EQ(d->Fields(i)->DataType(), written->Fields(i)->DataType());
            EXPECT_EQ(d->Fields(i)->AsString(), written->Fields(i)->AsString()) << d->Fields(i)->FieldName().toStdString();
        }
    ASSERT_TRUE(alfa.open(QIODevice::ReadOnly));
    EXPECT_EQ(alfa.readAll(), bytes);
    alfa.close();
    delete f;

    // The firm is looked up anew for each form, so changing it is enough for the next one.
    conn->VS.g_DenFirmaPresc = "BETA";
    f = ShowForm();
    EXPECT_EQ(f->DesignTblName, DesignFile("BETA"));
    EXPECT_NE(f->FindComponent("PnlBeta"), nullptr);
    delete f;
}

// Tries two bad files, one that is no dataset and one that is a dataset of another shape. Both
// must give a single message, an empty design and an untouched file.
TEST_F(EditFormDesignTest, UnreadableDesignFileIsReportedKeptAndLeavesTheFormAsDesigned)
{
    {
        // The inner block closes the file, so its content is on disk before a form tries to load
        // it.
        QFile bad(DesignFile("ALFA"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not a design table");
    }
    // A dataset file of another shape is no design table either.
    TMemTable other;
    other.FieldDefs().Add("Cod", ftInteger);
    other.CreateDataSet();
    other.SaveToFile(DesignFile("BETA"));
    for (const char* firm : {"ALFA", "BETA"})
    {
        // Cleared in each round so that the count of one refers to this firm alone.
        messages.clear();
        conn->VS.g_DenFirmaPresc = firm;
        // Measured before the form opens; the same size afterwards shows that the empty design was
        // not saved over the file.
        const qint64 size = QFileInfo(DesignFile(firm)).size();
        TFrmDesign* f = ShowForm();
        ASSERT_EQ(messages.size(), 1u) << firm;
        EXPECT_EQ(messages[0].Text, "Nu pot incarca # " + DesignFile(firm) + " #Format necunoscut");
        EXPECT_EQ(messages[0].Type, int(mtError));
        ASSERT_TRUE(f->DesignData && f->DesignData->Active());
        // The form falls back to a usable table of the full 30 fields instead of being left
        // without one.
        EXPECT_EQ(f->DesignData->FieldCount(), 30);
        EXPECT_TRUE(f->DesignData->IsEmpty());
        EXPECT_EQ(QFileInfo(DesignFile(firm)).size(), size);
        EXPECT_TRUE(f->Visible());
        delete f;
    }
}

TEST_F(EditFormDesignTest, ChooseConfigOffersTheFilesThatExistAndReturnsTheChecked)
{
    // The empty design exists only so that there is a file to offer.
    WriteDesign("ALFA", {});
    TFrmDesign* f = ShowForm();
    // Made after the form is shown, so the form does not try to read this one byte as settings.
    Touch(Qlv_ApplicationDataPath + "FrmDesign_3");
    Touch(Qlv_ApplicationDataPath + "Grid_GrdB");

    // The full list names a file whether it exists or not: Grid_GrdA has none here. The design
    // entry carries its path, the others are bare names.
    const std::vector<String> files = {"FrmDesign_3", DesignFile("ALFA"), "Grid_GrdB", "Grid_GrdA"};
    // The caller owns the returned list, here and with ChooseConfig.
    std::unique_ptr<TStringList> all(f->getDesignFileList());
    ASSERT_EQ(all->Count(), int(files.size()));
    for (int i = 0; i < all->Count(); ++i)
        EXPECT_EQ(all->Strings(i), files[size_t(i)]);

    chooser.Uncheck = {"Design"};
    std::unique_ptr<TStringList> chosen(f->ChooseConfig());
    EXPECT_EQ(chooser.Title, "Configurari macheta");
    // Three of the four names have a file, so three lines are offered. The design line shows the
    // file name without its folder.
    const std::vector<std::pair<String, bool>> lines = {
        {"General ( FrmDesign_3 )", true}, {"Design ( FrmDesign_3_ALFA.fds )", false}, {"Grila ( Grid_GrdB )", true}};
    EXPECT_EQ(chooser.Lines, lines);
    // What comes back are the names from the file list, not the texts of the lines.
    ASSERT_EQ(chosen->Count(), 2);
    EXPECT_EQ(chosen->Strings(0), "FrmDesign_3");
    EXPECT_EQ(chosen->Strings(1), "Grid_GrdB");
    EXPECT_EQ(chooser.Closed, 1);

    chooser.Confirm = false;
    chosen.reset(f->ChooseConfig());
    // A cancelled dialog gives an empty list rather than null, so callers may use the result
    // without a check.
    EXPECT_EQ(chosen->Count(), 0);
    EXPECT_EQ(chooser.Closed, 2);
    delete f;
}

// The program's own chooser: its lines sorted, "Design" first, and the lines left ticked returned.
TEST_F(EditFormDesignTest, ChooseConfigThroughTheOptionChooser)
{
    programsChooser = true;
    WriteDesign("ALFA", {});
    TFrmDesign* f = ShowForm();
    Touch(Qlv_ApplicationDataPath + "FrmDesign_3");
    Touch(Qlv_ApplicationDataPath + "Grid_GrdB");
    // Registered beforehand because ChooseConfig does not return until the dialog is closed; the
    // handler acts while it is open.
    h.ExpectModal([this](TCustomForm& m) {
        ASSERT_EQ(&m, ChooseFrm);
        ASSERT_EQ(ChooseFrm->Count(), 3);
        EXPECT_EQ(ChooseFrm->Caption(), "Configurari macheta");
        EXPECT_EQ(ChooseFrm->Denumirea(0), "Design ( FrmDesign_3_ALFA.fds )");
        EXPECT_EQ(ChooseFrm->Denumirea(2), "Grila ( Grid_GrdB )");
        ChooseFrm->Optiuni->SetChecked(0, false);
        h.Click(ChooseFrm->BOK);
    });
    std::unique_ptr<TStringList> chosen(f->ChooseConfig());
    // The program's dialog is gone once ChooseConfig returns, so its state can be read only inside
    // the handler above.
    EXPECT_EQ(ChooseFrm, nullptr);
    ASSERT_EQ(chosen->Count(), 2);
    EXPECT_EQ(chosen->Strings(0), "FrmDesign_3");
    EXPECT_EQ(chosen->Strings(1), "Grid_GrdB");
    delete f;
}

// Reaches "nothing chosen" in two ways: the dialog is cancelled, or it is confirmed with its lines
// unticked. Both must leave files, colours, width and hooks alone.
TEST_F(EditFormDesignTest, ResetColorsWithNothingChosenChangesNothing)
{
    WriteDesign("ALFA", {});
    for (bool confirm : {false, true})
    {
        TFrmDesign* f = ShowForm();
        Touch(Qlv_ApplicationDataPath + "FrmDesign_3");
        // The palette entry and the form's colour are moved off their usual values first;
        // otherwise a reset could go unnoticed.
        FormColor[2][2] = TColor(0x123456);
        f->SetColor(TColor(0x445566));
        const TColor old = f->OldFrmColor();
        const int width = f->Width();
        int resets = 0;
        QlvDBTablesHooks().Get_Design_CFGTable = [&](bool) -> TDataSet* {
            ++resets;
            return nullptr;
        };
        chooser.Confirm = confirm;
        // No grid file exists in this test, so these two beginnings cover the offered lines.
        chooser.Uncheck = {"General", "Design"};
        messages.clear();
        f->ResetColors();
        EXPECT_EQ(FormColor[2][2], TColor(0x123456)) << confirm;
        EXPECT_FALSE(FileExists(ProgramFolder() + "Design.ini"));
        EXPECT_TRUE(FileExists(Qlv_ApplicationDataPath + "FrmDesign_3"));
        EXPECT_TRUE(FileExists(DesignFile("ALFA")));
        EXPECT_EQ(f->Color(), TColor(0x445566));
        EXPECT_EQ(f->OldFrmColor(), old);
        EXPECT_EQ(f->Width(), width);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(resets, 0);
        delete f;
    }
}

// Confirms the dialog with its lines ticked, then checks the deleted files, the restored palette
// and form colour, the message and what the next Close stores.
TEST_F(EditFormDesignTest, ResetColorsDeletesTheChosenFilesAndTheNextCloseWritesTheColour)
{
    WriteDesign("ALFA", {});
    {
        // The user's colour, applied on first show.
        TQlvXMLControlWriter w;
        w.SetFileName(Qlv_ApplicationDataPath + "FrmDesign_3");
        // 4473924 is 0x444444, which the check after ShowForm expects as the form's colour.
        w.WriteProperty("Form@FrmDesign_3", "Color", "4473924");
        w.Flush();
    }
    Touch(Qlv_ApplicationDataPath + "Grid_GrdA");
    // Belongs to neither the form nor its grids, so it must survive the reset.
    Touch(Qlv_ApplicationDataPath + "Other_7");
    TFrmDesign* f = ShowForm();
    ASSERT_EQ(f->Color(), TColor(4473924));
    // Two entries are changed so that the comparison with the defaults below has something to
    // prove.
    FormColor[1][1] = TColor(0x010203);
    FormColor[3][2] = TColor(0x040506);
    // Records the argument of each hook call; the expected list holds a single true.
    std::vector<bool> resets;
    QlvDBTablesHooks().Get_Design_CFGTable = [&](bool Reset) -> TDataSet* {
        resets.push_back(Reset);
        return nullptr;
    };
    const int width = f->Width();
    f->ResetColors();

    for (const char* gone : {"FrmDesign_3", "FrmDesign_3_ALFA.fds", "Grid_GrdA"})
        EXPECT_FALSE(FileExists(Qlv_ApplicationDataPath + gone)) << gone;
    EXPECT_TRUE(FileExists(Qlv_ApplicationDataPath + "Other_7"));
    TMemIniFile ini(ProgramFolder() + "Design.ini");
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
        {
            EXPECT_EQ(FormColor[i][j], DefFormColor[i][j]);
            // The keys run from "1.1" to "3.3". A missing key would read as -1 and show up as a
            // difference from the default colour.
            EXPECT_EQ(ini.ReadInteger("Quelvar_FORMS_PALETTE", IntToStr(i) + "." + IntToStr(j), -1),
                      int(DefFormColor[i][j]));
        }
    EXPECT_EQ(f->Color(), TColor(0x808080));
    // The form comes out one pixel wider than before the reset.
    EXPECT_EQ(f->Width(), width + 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "``##Reincarca macheta pentru a vedea modificarile!##");
    EXPECT_EQ(messages[0].Caption, "Interface design");
    EXPECT_EQ(messages[0].Type, int(mtInformation));
    EXPECT_EQ(resets, std::vector<bool>{true});

    // The settings file was deleted above, so the colour read next can only come from this Close.
    f->Close();
    EXPECT_EQ(StoredColor(), IntToStr(0x808080));
    delete f;
}

TEST_F(EditFormDesignTest, ExportConfigWritesTheSettingsFirst)
{
    TFrmDesign* f = ShowForm();
    // Changed after the show and not yet stored, so the file can hold this value only if the
    // export saves the form's settings.
    f->SetColor(TColor(0x224466));
    auto* list = new TStringList();
    list->Add("FrmDesign_3");
    f->ExportConfig(list);
    // The form was never closed, which leaves ExportConfig as the writer of this entry.
    EXPECT_EQ(StoredColor(), IntToStr(0x224466));
    delete f;
}

} // namespace
