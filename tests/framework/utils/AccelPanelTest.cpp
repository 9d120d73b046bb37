// The wizard's step panel and records editor: steps played on the panel, the panel's sizes, going back, and the
// templates the editor lists, saves and deletes.
#include "framework/utils/QlvAccelPanel.h"
#include "framework/utils/QlvMemoEdit.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvAccel.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvMessage.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QImage>

// Plays recorded steps on a live form and edits the template files that hold them. WizardTest
// builds a shown form with two edits, a button and a lookup, wraps them in TRecordObj steps and
// plays these singly with PlayRec or in a row through TAccellObj; EditorTest writes template files
// and runs TQlvMemoEditFrm::Execute on them. Windows are answered by callbacks queued with
// ExpectModal before the call that opens them, in the order in which they will open. The two
// halves meet in the F7/F8 test, where a recording is saved to a template and played back from it.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

struct WizardTest : ::testing::Test
{
    void SetUp() override
    {
        InstallFrameworkHooks();
        t.FieldDefs().Add("CodPart", ftInteger);
        t.FieldDefs().Add("Den", ftString, 50);
        t.CreateDataSet();
        t.Open();
        t.Append();
        // Neither 0 nor 7, so a lookup step that writes one of these can be told from one that
        // leaves the row alone.
        t.FieldByName("CodPart")->SetAsInteger(5);
        t.Post();
        ds.SetDataSet(&t);
        form = NewForm<TQlvDBEditForm>(nullptr);
        form->SetName("FrmTest");
        form->SetBounds(10, 10, 800, 500);
        wide = Edit("EWide", 20, 40, 600, 24);
        small = Edit("ESmall", 20, 80, 100, 20);
        button = new TQlvGlassButton(form);
        button->SetName("BAdauga");
        button->SetParent(form);
        button->SetBounds(20, 120, 100, 30);
        button->OnClick = [this](TObject*) { ++clicks; };
        lookup = new TQlvDBLookup(form);
        lookup->SetName("LPart");
        lookup->SetParent(form);
        lookup->SetBounds(20, 160, 200, 30);
        lookup->SetDataSource(&ds);
        lookup->SetDataField("CodPart");
        form->Show();
    }
    // Deleting the form takes its controls with it while the table and the data source, members of
    // the fixture, are still there for the lookup.
    void TearDown() override { delete form; }
    TMaskEdit* Edit(const char* name, int l, int top, int w, int hgt)
    {
        auto* e = new TMaskEdit(form);
        e->SetName(name);
        e->SetParent(form);
        e->SetBounds(l, top, w, hgt);
        return e;
    }
    // isDefault has the value filled into the control, waits opens the panel for the user; with
    // both false a button step is simply clicked.
    static TRecordObj Step(TComponent* c, recType kind, const String& value, bool isDefault, bool waits)
    {
        TRecordObj s;
        s.Ctrl = c;
        s.CtrlName = c->Name();
        s.CtrlType = kind;
        s.Value = value;
        s.IsValueDefault = isDefault;
        s.IsValueModify = waits;
        return s;
    }
    // Answers the step panel with a button once it is shown; the control it shows goes to shown.
    void Answer(std::function<TControl*(TQlvAccelPanelFrm&)> pick)
    {
        // pick is captured by copy because the callback runs only after Answer has returned.
        h.ExpectModal([this, pick](TCustomForm& f) {
            auto& p = dynamic_cast<TQlvAccelPanelFrm&>(f);
            shown.push_back(p.RecObj ? p.RecObj->CtrlName : String());
            // With no button to click, the panel is cancelled unless pick already gave it a
            // result; otherwise its modal loop would not end.
            if (TControl* b = pick(p))
                h.Click(b);
            else if (p.ModalResult() == mrNone)
                p.SetModalResult(mrCancel);
        });
    }
    Harness h;
    TMemTable t{nullptr};
    TDataSource ds{nullptr};
    TQlvDBEditForm* form = nullptr;
    TMaskEdit *wide = nullptr, *small = nullptr;
    TQlvGlassButton* button = nullptr;
    TQlvDBLookup* lookup = nullptr;
    int clicks = 0;
    std::vector<String> shown;
};

TEST_F(WizardTest, AButtonStepThatDoesNotWaitIsClickedWithNoPanel)
{
    TRecordObj s = Step(button, recButton, String(), false, false);
    EXPECT_EQ(s.PlayRec(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(h.ModalHistory().empty());
}

TEST_F(WizardTest, ALookupValueThatIsNoNumberSetsZeroAndLeavesThePanelBeige)
{
    struct Case
    {
        const char* value;
        int64_t code;
        // A text that is no number is written as 0 over the row's 5 and leaves the panel beige;
        // "7" is written as 7 and the panel is green.
        TColor panel;
    } cases[] = {{"abc", 0, TQlvAccelPanelFrm::clPasBej}, {"7", 7, TQlvAccelPanelFrm::clPasVerde}};
    for (const Case& c : cases)
    {
        TRecordObj s = Step(lookup, recLookup, c.value, true, true);
        TColor seen = clNone;
        h.ExpectModal([&](TCustomForm& f) {
            auto& p = dynamic_cast<TQlvAccelPanelFrm&>(f);
            seen = p.PData->Color();
            // While the step is shown the control itself sits on the panel, not a copy of it;
            // afterwards it must be back on the form at its old place.
            EXPECT_EQ(lookup->Parent(), p.PData);
            p.SetModalResult(mrOk);
        });
        EXPECT_EQ(s.PlayRec(), 1);
        EXPECT_EQ(t.FieldByName("CodPart")->AsInteger(), c.code) << c.value;
        EXPECT_EQ(seen, c.panel) << c.value;
        EXPECT_EQ(lookup->Parent(), form);
        EXPECT_EQ(lookup->Top(), 160);
        // Drops an edit still open on the row, so the next case starts from the posted 5 again.
        t.Cancel();
    }
}

TEST_F(WizardTest, ThePanelGrowsWithTheControlDownToItsMinimum)
{
    // The expected width is the control's plus 30 and the height the control's plus 120, but at
    // least 500 x 200. The edit of 600 x 24 gives 630 and, since 144 is too low, 200; the one of
    // 100 x 20 gets both minimums.
    struct Case
    {
        TMaskEdit* edit;
        int width, height;
    } cases[] = {{wide, 630, 200}, {small, 500, 200}};
    for (const Case& c : cases)
    {
        TRecordObj s = Step(c.edit, recEdit, "text", true, true);
        int w = 0, hg = 0;
        String text;
        h.ExpectModal([&](TCustomForm& f) {
            w = f.Width();
            hg = f.Height();
            text = c.edit->Text();
            h.Click(dynamic_cast<TQlvAccelPanelFrm&>(f).BNext);
        });
        EXPECT_EQ(s.PlayRec(), 1);
        EXPECT_EQ(w, c.width) << c.edit->Name().toStdString();
        EXPECT_EQ(hg, c.height);
        EXPECT_EQ(text, "text"); // the recorded value filled in
        EXPECT_EQ(c.edit->Parent(), form);
    }
    // a control 100 x 20 with a taller one: 100 + 120
    small->SetHeight(100);
    TRecordObj s = Step(small, recEdit, String(), false, true);
    int hg = 0;
    h.ExpectModal([&](TCustomForm& f) {
        hg = f.Height();
        f.SetModalResult(mrOk);
    });
    s.PlayRec();
    EXPECT_EQ(hg, 220);
}

TEST_F(WizardTest, InapoiGoesBackAndOnTheFirstStepShowsItAgain)
{
    TAccellObj player(form);
    auto* s1 = new TRecordObj(Step(wide, recEdit, String(), false, true));
    auto* s2 = new TRecordObj(Step(small, recEdit, String(), false, true));
    player.AccelColl = {s1, s2};
    // Five answers for two steps: next leaves EWide, back on ESmall returns to EWide, back on
    // EWide has nothing before it and shows EWide again, then next twice runs through ESmall to
    // the end.
    Answer([](TQlvAccelPanelFrm& p) { return p.BNext; });
    Answer([](TQlvAccelPanelFrm& p) { return p.BBack; }); // second -> first
    Answer([](TQlvAccelPanelFrm& p) { return p.BBack; }); // first -> first again
    Answer([](TQlvAccelPanelFrm& p) { return p.BNext; });
    Answer([](TQlvAccelPanelFrm& p) { return p.BNext; });
    bool playing = true;
    player.Execute(playing);
    EXPECT_EQ(shown, (std::vector<String>{"EWide", "ESmall", "EWide", "EWide", "ESmall"}));
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(WizardTest, StopEndsThePlayAfterThisStep)
{
    TAccellObj player(form);
    player.AccelColl = {new TRecordObj(Step(wide, recEdit, String(), false, true)),
                        new TRecordObj(Step(small, recEdit, String(), false, true))};
    // The form's own flag is handed to Execute, so the test can see that Stop switches it off.
    form->Qlv_PlayMODE = true;
    // Only one answer is queued though there are two steps: Stop must keep the second panel from
    // opening.
    Answer([](TQlvAccelPanelFrm& p) { return p.BStop; });
    player.Execute(form->Qlv_PlayMODE);
    EXPECT_EQ(shown, (std::vector<String>{"EWide"}));
    EXPECT_FALSE(form->Qlv_PlayMODE);
}

TEST_F(WizardTest, ASingleValueIsAskedOnAPanelOfItsOwn)
{
    int before = 0;
    h.ExpectModal([&](TCustomForm& f) {
        auto& p = dynamic_cast<TQlvAccelPanelFrm&>(f);
        // A single question must not take over the panel the form keeps for playing steps; with no
        // sequence behind it, back and stop are hidden.
        EXPECT_NE(&p, form->GetAccelPanel());
        EXPECT_FALSE(p.BBack->Visible());
        EXPECT_FALSE(p.BStop->Visible());
        EXPECT_EQ(p.BLabel->Caption(), "Denumire");
        EXPECT_EQ(small->Parent(), p.PData);
        h.Click(p.BNext);
    });
    // Adds one only when the callback is given the very control asked for, so 1 means one call
    // with the right argument.
    AskForData(small, "Denumire", [&](TObject* c) { before += c == small; });
    EXPECT_EQ(before, 1);
    EXPECT_EQ(small->Parent(), form);
}

TEST_F(WizardTest, ThePanelFadesInBySteps)
{
    auto* p = dynamic_cast<TQlvAccelPanelFrm*>(form->GetAccelPanel());
    ASSERT_NE(p, nullptr);
    // The fade starts from fully transparent, and the timer's handler is called by hand below, so
    // no real time has to pass.
    p->SetAlphaBlendValue(0);
    p->MsgTimer->SetEnabled(true);
    std::vector<int> seen;
    // The handler switches the timer off when the fade is done; the limit of ten keeps a handler
    // that never does so from hanging the test.
    while (p->MsgTimer->Enabled() && seen.size() < 10)
    {
        p->MsgTimerTimer(p->MsgTimer);
        seen.push_back(p->AlphaBlendValue());
    }
    // Steps of 50 capped at the top: the sixth call would reach 300, is held at 255 and stops the
    // timer.
    EXPECT_EQ(seen, (std::vector<int>{50, 100, 150, 200, 250, 255}));
}

TEST_F(WizardTest, PictureOfTheStepPanel)
{
    TRecordObj s = Step(small, recEdit, "abc", true, true);
    s.sLabel = "Cod client";
    String msg;
    bool same = false;
    h.ExpectModal([&](TCustomForm& f) {
        auto& p = dynamic_cast<TQlvAccelPanelFrm&>(f);
        // Stops the fade, so that the picture does not change while it is being taken.
        p.MsgTimer->SetEnabled(false);
        h.ProcessMessages();
        same = h.MatchGolden(h.Grab(&p), String(TESTS_FIXTURES) + "/wizard_pas.png", &msg);
        h.Click(p.BNext);
    });
    s.PlayRec();
    EXPECT_TRUE(same) << msg.toStdString();
}

TEST_F(WizardTest, RecordedWithF7AndF8SavedUnderANameAndPlayedBack)
{
    // The folder name is made from the form's name and its caption without the number: FrmTest and
    // "Test 1" give FrmTest_Test.
    form->SetCaption("Test 1");
    const String folder = ProgramFolder() + "Accel/FrmTest_Test/";
    // Templates are kept on disk between runs; an old one would be offered or played in place of
    // the one recorded here.
    QDir(folder).removeRecursively();
    auto key = [&](std::uint16_t k) { form->WizardKeyDown(k, {}); };
    // F7: the records editor before the recording offers Start only
    h.ExpectModal([&](TCustomForm& f) {
        auto& e = dynamic_cast<TQlvMemoEditFrm&>(f);
        EXPECT_FALSE(e.BSave->Visible());
        h.Click(e.BStart);
    });
    key(VK_F7);
    ASSERT_TRUE(form->Qlv_RecordMODE);
    // F8 on the edit: the value is recorded as a default that waits for the user
    small->SetFocus();
    small->SetText("abc");
    h.ExpectModal([&](TCustomForm& l) {
        auto& d = dynamic_cast<TQlvListDialogFrm&>(l);
        // Four ways to record a value; the last, at index 3, is the one that stores the text as a
        // default and still stops for the user.
        ASSERT_EQ(d.Dlg->Count(), 4);
        EXPECT_EQ(d.Dlg->GetItem(3)->Display, "Valoare implicita; Urmeaza editare");
        d.Grid->SetRow(3);
        h.Key(d.Grid, VK_RETURN);
    });
    // The single F8 below opens the list and then this message, so both answers are queued before
    // the key is sent.
    h.ExpectModal([&](TCustomForm& m) { h.Click(dynamic_cast<TMessageForm&>(m).BtnOk); }); // "recorded"
    key(VK_F8);
    // F7 again: saved, then the editor after the recording; saved under a name of its own
    h.ExpectModal([&](TCustomForm& f) {
        auto& e = dynamic_cast<TQlvMemoEditFrm&>(f);
        EXPECT_FALSE(e.BStart->Visible());
        ASSERT_EQ(e.CD->RecordCount(), 1);
        EXPECT_EQ(e.CD->FieldByName("Name")->AsString(), "ESmall");
        EXPECT_EQ(e.CD->FieldByName("Value")->AsString(), "abc");
        EXPECT_EQ(e.CD->FieldByName("IsDefault")->AsInteger(), 1);
        // Save As asks for the name in a dialog above the editor; its answer is queued from inside
        // the editor's callback, just before the click.
        h.ExpectModal([&](TCustomForm& q) {
            h.SetText(h.Find<TEdit>(&q, "MsgEdit"), "Sablon1");
            h.Click(h.Find<TButton>(&q, "BtnOK"));
        });
        h.Click(e.BSaveAs);
        h.Click(e.BSave);
    });
    key(VK_F7);
    EXPECT_FALSE(form->Qlv_RecordMODE);
    EXPECT_TRUE(FileExists(folder + "Sablon1.FDS"));
    // The ini file remembers the template last chosen, which is how F8 finds Sablon1 without
    // asking.
    EXPECT_EQ(TIniFile(folder + "Wizzard.ini").ReadString("TEMPLATE", "NAME", "?"), "Sablon1");
    // F8 outside recording plays the template: the edit on the panel with the value filled in
    small->SetText(String());
    String seen;
    h.ExpectModal([&](TCustomForm& f) {
        auto& p = dynamic_cast<TQlvAccelPanelFrm&>(f);
        EXPECT_EQ(small->Parent(), p.PData);
        seen = small->Text();
        h.Click(p.BNext);
    });
    key(VK_F8);
    EXPECT_EQ(seen, "abc");
    EXPECT_EQ(small->Parent(), form);
    EXPECT_FALSE(form->Qlv_PlayMODE);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// ---------------------------------------------------------------- records editor

struct EditorTest : ::testing::Test
{
    void SetUp() override
    {
        InstallFrameworkHooks();
        path = ProgramFolder() + "Accel/FrmTest_Test/";
        // Tests look for files that must not exist, so each one starts from an empty folder; it is
        // made again because Template saves straight into it.
        QDir(path).removeRecursively();
        ForceDirectories(path);
    }
    // A template file with the steps' labels.
    void Template(const String& file, std::vector<String> labels)
    {
        TMemTable m(nullptr);
        m.FieldDefs().Add("Order", ftInteger);
        m.FieldDefs().Add("Name", ftString, 100);
        m.FieldDefs().Add("Type", ftInteger);
        m.FieldDefs().Add("Label", ftString, 50);
        m.FieldDefs().Add("Value", ftString, 100);
        m.FieldDefs().Add("IsDefault", ftInteger);
        m.FieldDefs().Add("IsModify", ftInteger);
        m.CreateDataSet();
        m.Open();
        // Steps are numbered 10, 20, 30 in the order of the labels.
        int order = 10;
        for (const String& l : labels)
        {
            m.Append();
            m.FieldByName("Order")->SetAsInteger(order);
            // A label "x" gives a step named "Ex". Value is not set at all and reads back as an
            // empty text.
            m.FieldByName("Name")->SetAsString("E" + l);
            m.FieldByName("Type")->SetAsInteger(recEdit);
            m.FieldByName("Label")->SetAsString(l);
            m.FieldByName("IsDefault")->SetAsInteger(0);
            m.FieldByName("IsModify")->SetAsInteger(1);
            m.Post();
            order += 10;
        }
        m.SaveToFile(path + file);
    }
    String IniName() const
    {
        // The answer "?" means that the file or the key is missing, which no template name used
        // here can be confused with.
        TIniFile ini(path + "Wizzard.ini");
        return ini.ReadString("TEMPLATE", "NAME", "?");
    }
    Harness h;
    String path;
};

TEST_F(EditorTest, TemplatesOfAnyExtensionCaseAreOfferedByNameWithFourRows)
{
    Template("A.FDS", {"x"});
    Template("b.fds", {"y", "z"});
    Template("Default.FDS", {"w"});
    ForceDirectories(path + "Dosar.FDS"); // a folder is no template
    // Execute writes the chosen template back into name; p is a copy, so path stays as it was for
    // the checks afterwards.
    String p = path, name = "Default";
    h.ExpectModal([&](TCustomForm& f) {
        auto& e = dynamic_cast<TQlvMemoEditFrm&>(f);
        // Names come without their extension and in an order that ignores case: by plain character
        // codes Default would stand before b.
        EXPECT_EQ(e.Templates(), (std::vector<String>{"A", "b", "Default"}));
        EXPECT_EQ(e.BOpen->Caption(), "Wizzard=Default");
        EXPECT_TRUE(e.BStart->Visible());
        EXPECT_FALSE(e.BSave->Visible());
        h.ExpectModal([&](TCustomForm& l) {
            auto& d = dynamic_cast<TQlvListDialogFrm&>(l);
            EXPECT_EQ(d.Dlg->Count(), 3);
            EXPECT_EQ(d.Dlg->VisibleItems(), 4);
            EXPECT_EQ(d.Dlg->GetItem(d.Dlg->SelectedIndex())->Display, "Default");
            // Rows count from 0, so this picks b, whose two records y and z show that the file
            // with the small-letter extension was really loaded.
            d.Grid->SetRow(1);
            h.Key(d.Grid, VK_RETURN);
        });
        h.Click(e.BOpen);
        EXPECT_EQ(e.FNAme, "b");
        EXPECT_EQ(e.CD->RecordCount(), 2);
        EXPECT_EQ(e.BOpen->Caption(), "Wizzard=b");
        h.Click(e.BStart);
    });
    // Start ends the editor with mrOk, and by then the choice has reached both the caller's
    // variable and the ini file.
    EXPECT_EQ(TQlvMemoEditFrm::Execute(true, p, name), mrOk);
    EXPECT_EQ(name, "b");
    EXPECT_EQ(IniName(), "b");
}

TEST_F(EditorTest, SavingAnEmptiedTemplateDeletesItsFile)
{
    Template("Default.FDS", {"x", "y"});
    String p = path, name = "Default";
    h.ExpectModal([&](TCustomForm& f) {
        auto& e = dynamic_cast<TQlvMemoEditFrm&>(f);
        EXPECT_FALSE(e.BStart->Visible());
        EXPECT_EQ(e.CD->RecordCount(), 2);
        h.Click(e.BDelAll);
        EXPECT_TRUE(e.CD->IsEmpty());
        h.Click(e.BSave);
    });
    // Saving with no rows left removes the file and ends the editor with mrCancel.
    EXPECT_EQ(TQlvMemoEditFrm::Execute(false, p, name), mrCancel);
    EXPECT_FALSE(FileExists(path + "Default.FDS"));
}

TEST_F(EditorTest, TheEditButtonsOfImplicitAndModificFlipTheirValue)
{
    Template("Default.FDS", {"x"});
    String p = path, name = "Default";
    h.ExpectModal([&](TCustomForm& f) {
        auto& e = dynamic_cast<TQlvMemoEditFrm&>(f);
        for (const char* field : {"IsDefault", "IsModify"})
        {
            const int before = e.CD->FieldByName(field)->AsInteger();
            // The handler goes by the column selected in the grid, so the field is selected before
            // it is called.
            e.Grid->SetSelectedField(e.CD->FieldByName(field));
            e.GridEditButtonClick(e.Grid);
            EXPECT_EQ(e.CD->FieldByName(field)->AsInteger(), 1 - before) << field;
            // The flipped value is already posted; the row is not left in edit. From the template,
            // IsDefault goes from 0 to 1 and IsModify from 1 to 0.
            EXPECT_EQ(e.CD->State(), dsBrowse) << field;
        }
        // another column's button changes nothing
        e.Grid->SetSelectedField(e.CD->FieldByName("Value"));
        e.GridEditButtonClick(e.Grid);
        EXPECT_EQ(e.CD->FieldByName("Value")->AsString(), "");
        // The flips count as changes; without this, closing would ask whether to give them up and
        // no answer is queued for that.
        e.Modificat = false;
        h.Click(e.BClose);
    });
    TQlvMemoEditFrm::Execute(true, p, name);
}

TEST_F(EditorTest, SaveAsTakesAPlainNameOnlyAndAnEmptyOneIsDefault)
{
    Template("Vechi.FDS", {"x"});
    String p = path, name = "Vechi";
    auto answer = [&](const String& typed) {
        // typed is copied because the dialog opens only after answer has returned.
        h.ExpectModal([&, typed](TCustomForm& q) {
            h.SetText(h.Find<TEdit>(&q, "MsgEdit"), typed);
            h.Click(h.Find<TButton>(&q, "BtnOK"));
        });
    };
    h.ExpectModal([&](TCustomForm& f) {
        auto& e = dynamic_cast<TQlvMemoEditFrm&>(f);
        // A separator of either kind or a ".." is refused, since the name becomes a file name
        // inside the template folder.
        for (const char* bad : {"../Altul", "sub/Nume", "sub\\Nume", ".."})
        {
            answer(bad);
            // The refusal comes after the name dialog has closed, so its answer is queued second;
            // the editor then keeps the old name.
            h.ExpectModal([&](TCustomForm& m) { h.Click(dynamic_cast<TMessageForm&>(m).BtnOk); });
            h.Click(e.BSaveAs);
            EXPECT_EQ(e.FNAme, "Vechi") << bad;
        }
        answer("");
        h.Click(e.BSaveAs);
        EXPECT_EQ(e.FNAme, "Default");
        EXPECT_FALSE(e.Modificat);
        EXPECT_EQ(e.BOpen->Caption(), "Wizzard=Default");
        h.Click(e.BClose); // nothing unsaved: no question
    });
    TQlvMemoEditFrm::Execute(false, p, name);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(FileExists(path + "Default.FDS"));
    EXPECT_EQ(IniName(), "Default");
    // The place where "../Altul" would have landed, one level above the template folder; the next
    // line does the same for "sub/Nume".
    EXPECT_FALSE(FileExists(ProgramFolder() + "Accel/Altul.FDS"));
    EXPECT_FALSE(QDir(path + "sub").exists());
}

TEST_F(EditorTest, ClosingWithUnsavedChangesAsksAndStaysOnNo)
{
    Template("Default.FDS", {"x"});
    String p = path, name = "Default";
    h.ExpectModal([&](TCustomForm& f) {
        auto& e = dynamic_cast<TQlvMemoEditFrm&>(f);
        EXPECT_TRUE(e.Modificat); // after a recording the contents count as modified
        // CloseQuery looks at the modal result: with mrCancel it asks about unsaved changes, with
        // mrOk it lets the window go.
        e.SetModalResult(mrCancel);
        h.ExpectModal([&](TCustomForm& m) {
            EXPECT_EQ(dynamic_cast<TMessageForm&>(m).CurrentMess,
                      "Obiectul a fost modificat !\rRenunti la modificarile facute ?");
            h.Click(dynamic_cast<TMessageForm&>(m).BtnNu);
        });
        // Called directly instead of closing the window, so the editor stays open and both answers
        // can be tried in one run.
        EXPECT_FALSE(e.CloseQuery());
        h.ExpectModal([&](TCustomForm& m) { h.Click(dynamic_cast<TMessageForm&>(m).BtnDa); });
        EXPECT_TRUE(e.CloseQuery());
        // closing with OK asks nothing
        e.SetModalResult(mrOk);
        EXPECT_TRUE(e.CloseQuery());
        EXPECT_EQ(h.PendingExpectations(), 0);
        e.Modificat = false;
        h.Click(e.BClose);
    });
    EXPECT_EQ(TQlvMemoEditFrm::Execute(false, p, name), mrCancel);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(EditorTest, PictureOfTheRecordsEditor)
{
    Template("Default.FDS", {"Cod client", "Denumire"});
    String p = path, name = "Default";
    String msg;
    bool same = false;
    h.ExpectModal([&](TCustomForm& f) {
        auto& e = dynamic_cast<TQlvMemoEditFrm&>(f);
        e.MsgTimer->SetEnabled(false);
        // Full opacity, whatever step the fade had reached when its timer was stopped.
        e.SetAlphaBlendValue(255);
        h.ProcessMessages();
        same = h.MatchGolden(h.Grab(&e), String(TESTS_FIXTURES) + "/wizard_editor.png", &msg);
        // mrOk closes the editor without the question about changes.
        e.SetModalResult(mrOk);
    });
    TQlvMemoEditFrm::Execute(true, p, name);
    EXPECT_TRUE(same) << msg.toStdString();
}
} // namespace
