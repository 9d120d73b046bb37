/*
 * Checks the life of an edit form outside its design step: how it names, reads and writes its
 * settings, where it places itself, and how it deals with wizards, search windows and the message
 * window. Settings tests follow one path: Store or a closing form fills the file, a new form reads
 * it on its first show, and Stored looks at single entries. EditFormTest gives them a temporary
 * folder and a main form; WizardTest and OutlineTest add hooks and test-run globals on top. Those
 * globals outlive a test, so whatever sets them must also reset them.
 */
#include "framework/utils/QlvHolder.h"
#include "framework/controls/QlvDBEditForm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvAccel.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvPersistent.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/utils/QlvAccelPanel.h"
#include "framework/utils/SmarComp.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvTitle.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/controls/QlvLabels.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Messages.h"

#include <QDir>
#include <QTemporaryDir>

#include <QImage>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

// A minimal descendant whose one extra value shows when the form calls ReadChild and WriteChild.
class TFrmIntrari : public TQlvDBEditForm
{
public:
    // The name and the tag decide the settings file, "FrmIntrari_7" by default. The bounds and the
    // colour are the starting values that the tests compare with.
    explicit TFrmIntrari(TComponent* AOwner, const char* name = "FrmIntrari", int tag = 7) : TQlvDBEditForm(AOwner)
    {
        SetName(name);
        SetTag(tag);
        SetBounds(50, 40, 420, 260);
        SetColor(TColor(0x808080));
    }
    // A value of the descendant, stored beside the base entries.
    int PanelHeight = 30;
    // Stays -1 until ReadChild runs, which lets a test tell "not read" from "read the default".
    int ReadPanel = -1;

protected:
    // PanelHeight is the fallback, so an absent entry gives 30.
    void ReadChild() override { ReadPanel = LoadInteger("PTop_Height", PanelHeight); }
    // The last argument is the old value, and SaveInteger skips a value equal to it. With -1 the
    // height of 30 counts as changed and is written each time.
    void WriteChild() override { SaveInteger("PTop_Height", PanelHeight, -1); }
};

// Reads one stored entry of a settings file ("" when absent).
String Stored(const String& File, const String& Key, const String& Prop)
{
    TQlvXMLControlReader r;
    r.SetFileName(File);
    String v;
    r.ReadProperty(Key, Prop, v);
    return v;
}

// Writes several entries under one key, as a form would have left them.
void Store(const String& File, const String& Key, std::initializer_list<std::pair<const char*, const char*>> kv)
{
    TQlvXMLControlWriter w;
    w.SetFileName(File);
    for (const auto& [p, v] : kv)
        w.WriteProperty(Key, String(p), String(v));
    // Brings the entries to the file before a form opens it.
    w.Flush();
}

// Common ground of the edit form tests: a data folder of their own and a main form of known size.
struct EditFormTest : ::testing::Test
{
    void SetUp() override
    {
        Qlv_Testare = false;
        Qlv_DesignStarted = false;
        Qlv_WizzStarted = false;
        // File names are appended directly, so the closing slash is required.
        Qlv_ApplicationDataPath = dir.path() + "/";
        main = NewForm<TForm>(nullptr);
        // The width of 700 enters the position checks, where forms are centred in this form or
        // pushed back inside it.
        main->SetBounds(0, 0, 700, 500);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        // Cleared first, so the application does not keep a pointer to a deleted form.
        Application->SetMainForm(nullptr);
        delete main;
    }
    String File(const String& SaveName) const { return Qlv_ApplicationDataPath + SaveName; }
    QTemporaryDir dir;
    TForm* main = nullptr;
    Harness h;
};

// The suffix "_2" of a second instance is dropped before the tag is added, so "FrmIntrari" and
// "FrmIntrari_2" with tag 7 share the settings file "FrmIntrari_7".
TEST_F(EditFormTest, SettingsNameFromComponentNameAndTag)
{
    for (const char* name : {"FrmIntrari", "FrmIntrari_2"})
    {
        auto* f = NewForm<TFrmIntrari>(Application, name, 7);
        f->Show();
        EXPECT_EQ(f->SelfName, "FrmIntrari") << name;
        EXPECT_EQ(f->SaveName, "FrmIntrari_7") << name;
        EXPECT_EQ(f->KeySaveName, "Form@FrmIntrari_7") << name;
        // The global follows the shown form and must be null again once that form is deleted.
        EXPECT_EQ(Qlv_EditForm, f);
        f->Hide();
        delete f;
        EXPECT_EQ(Qlv_EditForm, nullptr);
    }
}

// Looks at the data source and the event proxy that each form brings along, before any dataset or
// search window is connected.
TEST_F(EditFormTest, MainSourceIsOwnedAndDoesNotAutoEdit)
{
    auto* f = NewForm<TFrmIntrari>(Application);
    ASSERT_NE(f->MainSource(), nullptr);
    EXPECT_EQ(f->MainSource()->Name(), "BaseDS");
    EXPECT_EQ(f->EventProxy()->Name(), "TMP_EventProxy");
    // Typing into a bound control must not by itself put the dataset into edit state.
    EXPECT_FALSE(f->MainSource()->AutoEdit());
    EXPECT_EQ(f->MainDataSet(), nullptr);
    EXPECT_EQ(f->NetState(), dsNetInactive);
    // Field changes reach the stub of the opening view through the proxy.
    TQlvDBEventStub stub(nullptr);
    int calls = 0;
    stub.OnFieldChanged = [&](TObject*, TField*) { ++calls; };
    f->SetEventStub(&stub);
    f->EventProxy()->FieldChanged(f, nullptr);
    EXPECT_EQ(calls, 1);
    // Detached while the stub still exists, so the form does not go away holding a pointer to it.
    f->SetEventStub(nullptr);
    delete f;
}

// The first part runs once without stored entries and once with a position of -1000; both must
// give the centred place. The second part covers forms without dynamic width.
TEST_F(EditFormTest, FirstUseOfADynamicFormIsCentredBelowTheTop)
{
    for (bool stored : {false, true})
    {
        if (stored)
            Store(File("FrmIntrari_7"), "Form@FrmIntrari_7", {{"Top", "-1000"}, {"Left", "-1000"}});
        auto* f = NewForm<TFrmIntrari>(Application);
        f->SetDynamicWidth(true);
        f->Show();
        EXPECT_FALSE(f->FixedPosition);
        // The main form starts at 0 and is 700 wide, so a form 420 wide lands at (700 - 420) / 2 =
        // 140.
        EXPECT_EQ(f->Left(), (0 + 700 - f->Width()) / 2) << stored;
        EXPECT_EQ(f->Top(), 120) << stored;
        f->Hide();
        delete f;
    }
    // Without dynamic width the design position stays, only brought back within the main form and the screen.
    auto* g = NewForm<TFrmIntrari>(Application);
    g->Show();
    EXPECT_EQ(g->Left(), 50);
    EXPECT_EQ(g->Top(), 40);
    delete g;
    auto* k = NewForm<TFrmIntrari>(Application);
    // 600 + 420 would reach 1020, past the main form's 700, so Left becomes 280. The bottom would
    // lie 160 below the screen, so Top moves up to the screen height minus 260.
    k->SetBounds(600, Screen->Height() - 100, 420, 260);
    k->Show();
    EXPECT_EQ(k->Left(), 700 - 420);
    EXPECT_EQ(k->Top(), Screen->Height() - 260);
    delete k;
}

// Closes the same form in several styles one after another, each adding to the same file, and
// finally reads the result back.
TEST_F(EditFormTest, NonModalSizeableFormStoresSizeOnlyAndChangedColours)
{
    auto* f = NewForm<TFrmIntrari>(Application);
    f->SetDynamicWidth(true);
    f->Show();
    // The new size is what Close is expected to store; the new position is not.
    f->SetBounds(60, 70, 450, 280);
    f->Close();
    delete f;
    const String file = File("FrmIntrari_7");
    EXPECT_EQ(Stored(file, "Form@FrmIntrari_7", "Width"), "450");
    EXPECT_EQ(Stored(file, "Form@FrmIntrari_7", "Height"), "280");
    EXPECT_EQ(Stored(file, "Form@FrmIntrari_7", "Top"), "");
    EXPECT_EQ(Stored(file, "Form@FrmIntrari_7", "Left"), "");
    // A non-modal sizeable form stops after its size: neither colour nor descendant values.
    EXPECT_EQ(Stored(file, "Form@FrmIntrari_7", "Color"), "");

    // A dialog border: colour written only when changed, descendant values always.
    auto* g = NewForm<TFrmIntrari>(Application);
    // With a dialog border the form goes on past its size and reaches the colour and the
    // descendant's value.
    g->SetBorderStyle(bsDialog);
    g->Show();
    g->Close();
    delete g;
    EXPECT_EQ(Stored(file, "Form@FrmIntrari_7", "Color"), "");
    EXPECT_EQ(Stored(file, "Form@FrmIntrari_7", "PTop_Height"), "30");

    auto* k = NewForm<TFrmIntrari>(Application);
    k->SetBorderStyle(bsDialog);
    k->Show();
    // The colour must be changed after Show, since what the form had when shown counts as
    // unchanged.
    k->SetColor(TColor(0x00AA00));
    k->Close();
    delete k;
    EXPECT_EQ(Stored(file, "Form@FrmIntrari_7", "Color"), String::number(0x00AA00));

    // Sizeable again: it stores only its size but reads the colour and the panel height as well.
    // The size from the first close is still there, so the two dialogs did not overwrite it.
    auto* m = NewForm<TFrmIntrari>(Application);
    m->SetDynamicWidth(true);
    m->Show();
    EXPECT_EQ(m->Color(), TColor(0x00AA00));
    EXPECT_EQ(m->Width(), 450);
    EXPECT_EQ(m->Height(), 280);
    EXPECT_EQ(m->ReadPanel, 30);
    delete m;
}

TEST_F(EditFormTest, ChangedTabColourIsStoredAndReapplied)
{
    // The tab control has to be on the form before Show, because that is when stored colours are
    // applied to the controls.
    auto open = [&] {
        auto* f = NewForm<TFrmIntrari>(Application);
        f->SetBorderStyle(bsDialog);
        auto* t = new TQlvTabCtrl32(f);
        t->SetName("PagDoc");
        t->SetParent(f);
        f->Show();
        return std::make_pair(f, t);
    };
    auto [f, t] = open();
    t->SetMiddleColor(TColor(0x336699));
    f->Close();
    delete f;
    // The entry name is the control's name plus a suffix, so renaming a control loses its stored
    // colour. 0x336699 is written in decimal, as 3368601.
    EXPECT_EQ(Stored(File("FrmIntrari_7"), "Form@FrmIntrari_7", "PagDoc_MiddleCol"), String::number(0x336699));
    // A second form with a control of the same name must take over the stored colour without
    // setting it itself.
    auto [g, u] = open();
    EXPECT_EQ(u->MiddleColor(), TColor(0x336699));
    delete g;
}

// With this tag the stored width of 600 and the colour 255 are passed over, while ReadChild still
// gets its 44.
TEST_F(EditFormTest, Tag991IgnoresBaseEntriesButReadsTheDescendants)
{
    Store(File("FrmIntrari_991"), "Form@FrmIntrari_991",
          {{"Width", "600"}, {"Color", "255"}, {"PTop_Height", "44"}});
    auto* f = NewForm<TFrmIntrari>(Application, "FrmIntrari", 991);
    f->SetDynamicWidth(true);
    f->Show();
    EXPECT_EQ(f->Width(), 420);
    EXPECT_EQ(f->Color(), TColor(0x808080));
    EXPECT_EQ(f->ReadPanel, 44);
    // The smallest allowed size, 400 by 200, lies below the form's 420 by 260 and so does not
    // alter it.
    EXPECT_EQ(f->Constraints()->MinWidth(), 400);
    EXPECT_EQ(f->Constraints()->MinHeight(), 200);
    delete f;
}

// "abc" is no number, and the reading stops there: the valid colour 255 in the same file is not
// applied either, and the form opens with its starting values.
TEST_F(EditFormTest, MalformedNumberEndsTheReadingWithoutFailingTheForm)
{
    Store(File("FrmIntrari_7"), "Form@FrmIntrari_7", {{"Width", "abc"}, {"Color", "255"}});
    auto* f = NewForm<TFrmIntrari>(Application);
    f->SetDynamicWidth(true);
    EXPECT_NO_THROW(f->Show());
    EXPECT_EQ(f->Width(), 420);
    EXPECT_EQ(f->Color(), TColor(0x808080));
    delete f;
}

// Calls the load and save helpers directly, with a reader and a writer supplied by the test in
// place of those of a show or a close.
TEST_F(EditFormTest, LoadAndSaveIntegerRules)
{
    Store(File("FrmIntrari_7"), "Form@FrmIntrari_7", {{"X", "12"}});
    auto* f = NewForm<TFrmIntrari>(Application);
    // The form is never shown here, so the key is set by hand.
    f->KeySaveName = "Form@FrmIntrari_7";
    TQlvXMLControlReader r;
    r.SetFileName(File("FrmIntrari_7"));
    // The form only borrows the reader, a local of this test, and the pointer is cleared again
    // after use.
    f->CurrentReader = &r;
    const int before = f->LoadedCount;
    EXPECT_EQ(f->LoadInteger("Missing", 5), 5);
    // A fallback value is not counted; only an entry that was found raises LoadedCount.
    EXPECT_EQ(f->LoadedCount, before);
    EXPECT_EQ(f->LoadInteger("X", 5), 12);
    EXPECT_EQ(f->LoadedCount, before + 1);
    EXPECT_EQ(f->LoadString("Missing", "d"), "d");
    EXPECT_TRUE(f->LoadBoolean("Missing", true));
    f->CurrentReader = nullptr;

    TQlvXMLControlWriter w;
    w.SetFileName(File("Other"));
    f->CurrentWriter = &w;
    // The third argument is the previous value: A (3 against -1) and C (4 against 3) are written,
    // B (3 against 3) is left out.
    f->SaveInteger("A", 3, -1);
    f->SaveInteger("B", 3, 3);
    f->SaveInteger("C", 4, 3);
    f->SaveBoolean("D", true);
    // The entries must be in the file before Stored and the second reader open it.
    w.Flush();
    f->CurrentWriter = nullptr;
    EXPECT_EQ(Stored(File("Other"), "Form@FrmIntrari_7", "A"), "3");
    EXPECT_EQ(Stored(File("Other"), "Form@FrmIntrari_7", "B"), "");
    EXPECT_EQ(Stored(File("Other"), "Form@FrmIntrari_7", "C"), "4");
    f->KeySaveName = "Form@FrmIntrari_7";
    TQlvXMLControlReader r2;
    r2.SetFileName(File("Other"));
    f->CurrentReader = &r2;
    // The fallback is false, so the true can only come from the file.
    EXPECT_TRUE(f->LoadBoolean("D", false));
    f->CurrentReader = nullptr;
    delete f;
}

// The search window of side-by-side documents, counting the closed-form messages it gets.
class TSearchStub : public TForm
{
public:
    using TForm::TForm;
    int Closed = 0;
    TComponent* Last = nullptr;

protected:
    // Counts the notice and then passes the message on, so the window behaves as usual otherwise.
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == WM_QLV_MULTIFORMCLOSED)
        {
            ++Closed;
            // The message carries the closed form's address; it is kept for comparison only and is
            // not used to reach the form.
            Last = reinterpret_cast<TComponent*>(Message.WParam);
        }
        TForm::WndProc(Message);
    }
};

// Closes one document that is not modal and one that is modal, both tied to the same search
// window, and expects a notice for the first alone.
TEST_F(EditFormTest, ClosingASideBySideDocumentNotifiesItsSearchFormOnce)
{
    auto* sf = NewForm<TSearchStub>(nullptr);
    sf->Show();
    // The registry links the entry to the search window, which is how a form that knows just its
    // entry reaches the window.
    TMultiFormsObj reg(nullptr, sf);
    TMultiFormsItem item(&reg);
    auto* f = NewForm<TFrmIntrari>(Application);
    f->SetMultiFormItem(&item);
    // Keeps the activation from selecting the entry, which has no button here.
    f->SkipActivate = true;
    f->Show();
    f->Close();
    // The notice is posted, so it arrives only when the message queue is worked off.
    h.ProcessMessages();
    EXPECT_EQ(sf->Closed, 1);
    EXPECT_EQ(sf->Last, f);
    delete f;

    // A modal form posts nothing, and a sizeable one also keeps its position.
    auto* g = NewForm<TFrmIntrari>(Application);
    g->SetDynamicWidth(true);
    g->SetMultiFormItem(&item);
    g->SkipActivate = true;
    // Must be set up before ShowModal, which does not return until the form has a modal result.
    h.ExpectModal([](TCustomForm& m) { m.SetModalResult(mrOk); });
    g->ShowModal();
    h.ProcessMessages();
    EXPECT_EQ(sf->Closed, 1);
    EXPECT_EQ(Stored(File("FrmIntrari_7"), "Form@FrmIntrari_7", "Left"), String::number(g->Left()));
    EXPECT_EQ(Stored(File("FrmIntrari_7"), "Form@FrmIntrari_7", "Top"), String::number(g->Top()));
    delete g;
    delete sf;
}
// Checks the table that design files are made of and the way a firm's name is turned into a file
// name.
TEST_F(EditFormTest, DesignTableShapeAndPerFirmFileName)
{
    TMemTable* t = nullptr;
    TQlvDBEditForm::MakeTblDesign(t);
    std::unique_ptr<TMemTable> own(t);
    ASSERT_TRUE(t->Active());
    EXPECT_EQ(t->FieldCount(), 30);
    EXPECT_EQ(t->Fields(0)->FieldName(), "Custom");
    EXPECT_EQ(t->Fields(29)->FieldName(), "InvertDSState");
    EXPECT_EQ(t->IndexName(), "TreeTip");
    EXPECT_GE(t->IndexDefs().IndexOf("NameTip"), 0);
    // Re-shaping an open table with rows leaves it empty.
    t->Append();
    t->FieldByName("Name")->SetAsString("PnlX");
    t->Post();
    // The unique_ptr still holds the old pointer, so this call has to reshape the same table
    // rather than put another in its place.
    TQlvDBEditForm::MakeTblDesign(t);
    EXPECT_TRUE(t->IsEmpty());

    auto* f = NewForm<TFrmIntrari>(Application);
    EXPECT_EQ(f->DesignFileFor("ALFA"), Qlv_ApplicationDataPath + "FrmIntrari_7_ALFA.fds");
    EXPECT_NE(f->DesignFileFor("ALFA"), f->DesignFileFor("BETA"));
    // A separator in the firm's name stays inside the file name.
    EXPECT_EQ(f->DesignFileFor("../A\\B"), Qlv_ApplicationDataPath + "FrmIntrari_7_.._A_B.fds");
    delete f;
}

// Adds a hook that stands in for the dialog asking for a wizard's file, with answers the tests can
// change.
struct WizardTest : EditFormTest
{
    void SetUp() override
    {
        EditFormTest::SetUp();
        // Before is true when a recording starts and false when it is saved. The path and the name
        // go back through the reference arguments, and the wizard is called "Wiz1" either way.
        AccelHooks().EditFile = [this](String& Path, String& Name, bool Before) {
            ++(Before ? starts : saves);
            Path = dir.path() + "/Accel/";
            Name = "Wiz1";
            return Before ? startAnswer : saveAnswer;
        };
    }
    void TearDown() override
    {
        // The hook holds the fixture, so it must be gone before the fixture is.
        AccelHooks().EditFile = nullptr;
        EditFormTest::TearDown();
    }
    // Sends one key to the form and returns what is left of it: 0 means the form consumed the key,
    // the unchanged code means it was ignored.
    static std::uint16_t Press(TQlvDBEditForm* f, std::uint16_t key)
    {
        f->WizardKeyDown(key, {});
        return key;
    }
    // With these answers a recording starts when asked for and ends at the first save.
    int starts = 0, saves = 0, startAnswer = 1, saveAnswer = 2;
};

// Follows a recording from F7 to its end, checking the mode flag and the bar at each stage.
TEST_F(WizardTest, F7StartsAndTheStopButtonEndsRecording)
{
    auto* f = NewForm<TFrmIntrari>(Application);
    f->Show();
    EXPECT_EQ(Press(f, VK_F7), 0);
    EXPECT_TRUE(f->Qlv_RecordMODE);
    ASSERT_NE(f->RecPanel, nullptr);
    EXPECT_TRUE(f->RecPanel->Visible());
    EXPECT_EQ(f->RecPanel->Color(), TColor(0x7C7CFC));
    EXPECT_EQ(f->RecPanel->Caption(), "RecordMode: WIZZARD = Wiz1;   Inregistreaza controlul cu < F8 >");
    EXPECT_TRUE(f->BRecord->Visible());
    // A save answered with "Start#RECORD" (1) keeps recording; any other answer ends it.
    saveAnswer = 1;
    f->BRecordClick(nullptr);
    EXPECT_TRUE(f->Qlv_RecordMODE);
    saveAnswer = 2;
    f->BRecordClick(nullptr);
    EXPECT_FALSE(f->Qlv_RecordMODE);
    EXPECT_FALSE(f->RecPanel->Visible());
    // One dialog at the start and two at the stop button, one for each click.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(saves, 2);
    delete f;
}

TEST_F(WizardTest, KeysIgnoredWhilePlayingOrWithTheOptOutTag)
{
    auto* f = NewForm<TFrmIntrari>(Application);
    f->Show();
    // Set by hand to look like a running wizard; both keys must then come back unchanged.
    f->Qlv_PlayMODE = true;
    EXPECT_EQ(Press(f, VK_F7), VK_F7);
    EXPECT_EQ(Press(f, VK_F8), VK_F8);
    EXPECT_FALSE(f->Qlv_RecordMODE);
    f->RestoreCaption();
    // This tag switches the wizard keys off for a form, so no dialog is asked for either.
    f->SetTag(-999999);
    EXPECT_EQ(Press(f, VK_F7), VK_F7);
    EXPECT_EQ(Press(f, VK_F8), VK_F8);
    EXPECT_EQ(starts, 0);
    delete f;
}

// No table named "Nimic" exists. F8 must still be consumed, but leaves neither the play mode nor
// the bar behind.
TEST_F(WizardTest, F8WithoutAStoredWizardIsConsumedQuietly)
{
    auto* f = NewForm<TFrmIntrari>(Application);
    f->Show();
    f->GetAccelObj()->TablePath = dir.path() + "/Accel/";
    f->GetAccelObj()->TableName = "Nimic";
    EXPECT_EQ(Press(f, VK_F8), 0);
    EXPECT_FALSE(f->Qlv_PlayMODE);
    EXPECT_FALSE(f->RecPanel->Visible());
    // Called directly because there is nothing to play: the bar takes another colour than in
    // recording and hides the record button.
    f->ShowPlayMode();
    EXPECT_TRUE(f->Qlv_PlayMODE);
    EXPECT_EQ(f->RecPanel->Color(), TColor(0x80C27C));
    EXPECT_FALSE(f->BRecord->Visible());
    f->KillWizard();
    EXPECT_FALSE(f->Qlv_PlayMODE);
    EXPECT_FALSE(f->RecPanel->Visible());
    delete f;
}

TEST_F(WizardTest, HidingARecordingFormEndsRecording)
{
    auto* f = NewForm<TFrmIntrari>(Application);
    f->Show();
    Press(f, VK_F7);
    ASSERT_TRUE(f->Qlv_RecordMODE);
    // The recording must not outlast the visible form; hiding ends it without a click on the stop
    // button.
    f->Hide();
    EXPECT_FALSE(f->Qlv_RecordMODE);
    delete f;
}
} // namespace

namespace {
// Stand-ins for the classes of the grids library, known to the form base by class name only.
class TNavProba : public TPanel
{
public:
    using TPanel::TPanel;
    // The form goes by this name, so a plain panel is enough to be treated as a navigator toolbar.
    String ClassName() const override { return "TQlvDBDefNavigatorToolbar"; }
};
// Puts the program into its test run, in which the first show of a form writes an outline of its
// controls into a memo.
struct OutlineTest : EditFormTest
{
    void SetUp() override
    {
        EditFormTest::SetUp();
        memoForm = NewForm<TForm>(nullptr);
        // Owned by memoForm, which frees it at the end of the test.
        Qlv_Memo = new TMemo(memoForm);
        Qlv_Memo->Lines()->Clear();
        Qlv_Testare = Qlv_TestareProc = true;
        // Both lists and the counter gather entries across forms, so each test starts them empty.
        QlvTestForms()->Clear();
        QlvTestClassNames()->Clear();
        Qlv_ReForm = 0;
        Qlv_SplashListe = false;
        Qlv_SkipListe = true; // only the outline, not the form base's line per show
        // This option text reappears in the line written for a form with a toolbar.
        Qlv_LastOption = "Intrari";
    }
    void TearDown() override
    {
        Qlv_Testare = Qlv_TestareProc = Qlv_SplashListe = Qlv_SkipListe = false;
        // The global goes first, because deleting memoForm takes the memo with it.
        Qlv_Memo = nullptr;
        delete memoForm;
        EditFormTest::TearDown();
    }
    // A form with a button, an edit, a check box, a plain panel and, when asked, a navigator toolbar in a panel.
    TFrmIntrari* Build(const char* name, bool toolbar)
    {
        auto* f = NewForm<TFrmIntrari>(Application, name, 7);
        auto* ok = new TButton(f);
        ok->SetName("BtnOK");
        ok->SetParent(f);
        auto* ed = new TEdit(f);
        ed->SetName("EdNume");
        ed->SetParent(f);
        auto* pnl = new TPanel(f);
        pnl->SetName("PnlJos");
        pnl->SetParent(f);
        auto* cb = new TQlvActiveCheckBox(f);
        cb->SetName("ChkActiv");
        // Placed inside the panel, so the outline finds it only if it looks below the form's
        // direct children.
        cb->SetParent(pnl);
        auto* tv = new TQlvTreeView(f);
        tv->SetName("TvArbore");
        tv->SetParent(f);
        if (toolbar)
        {
            auto* nav = new TNavProba(f);
            nav->SetName("NavBar");
            // The nesting shows up in the toolbar's path, "FrmIntrari.PnlJos.NavBar".
            nav->SetParent(pnl);
        }
        return f;
    }
    QStringList Lines() const
    {
        QStringList out;
        for (int i = 0; i < Qlv_Memo->Lines()->Count(); ++i)
            out << Qlv_Memo->Lines()->Strings(i);
        return out;
    }
    TForm* memoForm = nullptr;
};

// Shows three forms in turn: one not seen before, the same one again, and another in splash-list
// mode.
TEST_F(OutlineTest, FirstShowWritesTheProcedureOnceWithTheControlsSorted)
{
    auto* f = Build("FrmIntrari", false);
    f->Show();
    const QStringList l = Lines();
    ASSERT_GE(l.size(), 12);
    // The twelve lines are five of heading, four controls and three of ending. The controls are
    // sorted by their names in capitals, so CHKACTIV stands between BTNOK and EDNUME although it
    // lies inside the panel.
    EXPECT_EQ(l.mid(0, 5), QStringList({" ", "Procedure FrmIntrari(ObjName, Valoare, Obs : String);",
                                        "Var Obj: OBjects;", "begin ", "  Case ObjName of "}));
    // Button, edit, check box and tree in name order; the panel is not addressed.
    ASSERT_EQ(l.size(), 12);
    EXPECT_TRUE(l[5].startsWith("      'BTNOK' :")) << l[5].toStdString();
    EXPECT_TRUE(l[6].startsWith("      'CHKACTIV' :")) << l[6].toStdString();
    EXPECT_TRUE(l[7].startsWith("      'EDNUME' :")) << l[7].toStdString();
    EXPECT_TRUE(l[8].startsWith("      'TVARBORE' :")) << l[8].toStdString();
    EXPECT_EQ(l.mid(9), QStringList({"  end;", "  SolveObj(Obj, Obj.ClassName, Valoare, Obs);", "end; "}));
    EXPECT_TRUE(f->GetCaption().endsWith("**ReadyToGo"));
    EXPECT_TRUE(f->HasBeenShown);
    // This list is for forms with a toolbar, so it stays empty here.
    EXPECT_EQ(QlvTestClassNames()->Count(), 0);
    delete f;

    // The same form again: only counted.
    auto* g = Build("FrmIntrari", false);
    g->Show();
    // Still twelve lines: the name is already known, so only the counter goes up.
    EXPECT_EQ(Lines().size(), 12);
    EXPECT_EQ(Qlv_ReForm, 1);
    delete g;

    // Splash-list mode only names the form.
    Qlv_SplashListe = true;
    auto* k = Build("FrmIesiri", false);
    k->Show();
    EXPECT_EQ(Lines().last(), "= FrmIesiri");
    // The form is named in the memo but not remembered as outlined.
    EXPECT_EQ(QlvTestForms()->IndexOf("FrmIesiri"), -1);
    delete k;
}

// The file holds 44 for the panel, yet ReadPanel stays -1, and closing a sizeable form stores no
// width.
TEST_F(OutlineTest, TestRunsNeitherReadNorWriteTheSettings)
{
    Store(File("FrmIntrari_7"), "Form@FrmIntrari_7", {{"PTop_Height", "44"}});
    auto* f = Build("FrmIntrari", false);
    f->SetDynamicWidth(true);
    f->Show();
    EXPECT_EQ(f->ReadPanel, -1);
    f->Close();
    delete f;
    EXPECT_EQ(Stored(File("FrmIntrari_7"), "Form@FrmIntrari_7", "Width"), "");
}

TEST_F(OutlineTest, NavigatorToolbarIsListedAndNamedForTheMenuOption)
{
    auto* f = Build("FrmIntrari", true);
    f->Show();
    EXPECT_TRUE(Lines().filter("'NAVBAR' :").size() == 1);
    ASSERT_EQ(QlvTestClassNames()->Count(), 1);
    // The line is made up of the last menu option, the form's name and the toolbar's parents down
    // to the toolbar.
    EXPECT_EQ((*QlvTestClassNames())[0], "    'Intrari': MyBtn := Aliases.Quelvar.FrmIntrari.PnlJos.NavBar;");
    // A form with a toolbar leaves the first show there; the toolbar's own show finishes it.
    EXPECT_FALSE(f->GetCaption().endsWith("**ReadyToGo"));
    EXPECT_FALSE(f->HasBeenShown);
    delete f;
    // Also when it is only counted or only named.
    const int lines = Lines().size();
    // The first round meets a known form and only counts it. The second runs in splash-list mode
    // and adds a single line with the name, which gives the one extra line checked at the end.
    for (bool splash : {false, true})
    {
        Qlv_SplashListe = splash;
        auto* g = Build("FrmIntrari", true);
        g->Show();
        EXPECT_FALSE(g->HasBeenShown) << splash;
        EXPECT_FALSE(g->GetCaption().endsWith("**ReadyToGo")) << splash;
        delete g;
    }
    EXPECT_EQ(Qlv_ReForm, 1);
    EXPECT_EQ(Lines().size(), lines + 1);
    // The toolbar's line was written on the first show and must not be repeated by the later ones.
    EXPECT_EQ(QlvTestClassNames()->Count(), 1);
}

// A class known only by name can be given a test by the library that owns it; QlvIsClass then also
// recognises descendants that report another name.
TEST_F(OutlineTest, ClassTestOfTheOwningLibraryCoversDescendants)
{
    QlvRegisterClassTest("TQlvDBDefNavigatorToolbar",
                         [](const TComponent* c) { return dynamic_cast<const TNavProba*>(c) != nullptr; });
    // It reports its own name, so a comparison of names alone would not link it to the toolbar
    // class.
    struct TNavDerived : TNavProba
    {
        using TNavProba::TNavProba;
        String ClassName() const override { return "TNavDocument"; }
    };
    TForm* host = NewForm<TForm>(nullptr);
    auto* d = new TNavDerived(host);
    EXPECT_TRUE(QlvIsClass(d, "TQlvDBDefNavigatorToolbar"));
    // The control's own name matches without regard to capitals and needs no registered test.
    EXPECT_TRUE(QlvIsClass(d, "tnavdocument"));
    EXPECT_FALSE(QlvIsClass(d, "TQlvDBGrid"));
    // Null is accepted and belongs to no class.
    EXPECT_FALSE(QlvIsClass(nullptr, "TQlvDBGrid"));
    // Passing null removes the test again. The registry is shared, so without this the lambda
    // would stay in force for later tests.
    QlvRegisterClassTest("TQlvDBDefNavigatorToolbar", nullptr);
    EXPECT_FALSE(QlvIsClass(d, "TQlvDBDefNavigatorToolbar"));
    delete host;
}

// Opens the same form three times: left unchanged, with some colours changed, and finally to see
// those colours come back.
TEST_F(EditFormTest, ControlColoursAreStoredWhenChangedAndReapplied)
{
    // The colours are set before Show, so they count as the starting values against which a change
    // is judged.
    auto open = [&] {
        auto* f = NewForm<TFrmIntrari>(Application);
        f->SetBorderStyle(bsDialog);
        auto* g = new TStringGrid(f);
        g->SetName("GrdLinii");
        g->SetParent(f);
        g->SetColor(TColor(0xFFFFFF));
        g->SetFixedColor(TColor(0xC0C0C0));
        auto* t = new TQlvTreeView(f);
        t->SetName("TvArbore");
        t->SetParent(f);
        t->SetColor(TColor(0xEEEEEE));
        auto* nice = new TQlvNiceButton(f);
        nice->SetName("BtnSalveaza");
        nice->SetParent(f);
        nice->SetColor(TColor(0xE0E0E0));
        nice->SetGlyph_MaskColor(TColor(0x00FF00));
        auto* plain = new TQlvButton(f);
        plain->SetName("BtnRenunt");
        plain->SetParent(f);
        plain->SetColor(TColor(0xD0D0D0));
        f->Show();
        return std::make_tuple(f, g, t, nice, plain);
    };
    const String file = File("FrmIntrari_7");
    auto [f, g, t, n, p] = open();
    f->Close();
    delete f;
    // Nothing was changed on the first form, so none of the colours may have reached the file.
    for (const char* e : {"GrdLinii_Color", "GrdLinii_FixColor", "TvArbore_TColor", "BtnSalveaza_Color",
                          "BtnSalveaza_MaskColor", "BtnRenunt_Color"})
        EXPECT_EQ(Stored(file, "Form@FrmIntrari_7", e), "") << e;

    auto [f2, g2, t2, n2, p2] = open();
    // For the grid and the nice button just one of two colours is changed, to show that each is
    // stored on its own.
    g2->SetFixedColor(TColor(0x00FFFF));
    t2->SetColor(TColor(0x123456));
    n2->SetGlyph_MaskColor(TColor(0xFF00FF));
    p2->SetColor(TColor(0x4080C0));
    f2->Close();
    delete f2;
    // The unchanged colour of a control stays out of the file even when its other colour is
    // written. The values are decimal: 0x00FFFF is stored as 65535.
    const std::pair<const char*, String> stored[] = {{"GrdLinii_Color", ""},
                                                     {"GrdLinii_FixColor", String::number(0x00FFFF)},
                                                     {"TvArbore_TColor", String::number(0x123456)},
                                                     {"BtnSalveaza_Color", ""},
                                                     {"BtnSalveaza_MaskColor", String::number(0xFF00FF)},
                                                     {"BtnRenunt_Color", String::number(0x4080C0)}};
    for (const auto& [e, v] : stored)
        EXPECT_EQ(Stored(file, "Form@FrmIntrari_7", e), v) << e;

    // Re-applied on the next first show; a button takes it through its own colour, the one it paints with.
    auto [f3, g3, t3, n3, p3] = open();
    EXPECT_EQ(g3->FixedColor(), TColor(0x00FFFF));
    // Not stored, so it remains what the lambda set.
    EXPECT_EQ(g3->Color(), TColor(0xFFFFFF));
    EXPECT_EQ(t3->Color(), TColor(0x123456));
    EXPECT_EQ(n3->Glyph_MaskColor(), TColor(0xFF00FF));
    EXPECT_EQ(n3->Color(), TColor(0xE0E0E0));
    EXPECT_EQ(p3->Color(), TColor(0x4080C0));
    delete f3;
}

// Griduri may also hold grids that are no data grids; the plain one must be passed over without
// harm, and a data grid outside the list keeps its selection.
TEST_F(EditFormTest, GridsSelectionsClearedOnlyForDataGridsOfTheList)
{
    auto* f = NewForm<TFrmIntrari>(Application);
    auto* listed = new TQlvDBGrid(f);
    auto* unlisted = new TQlvDBGrid(f);
    auto* plain = new TStringGrid(f);
    listed->MultiSelectColl = {3, 5};
    unlisted->MultiSelectColl = {7};
    f->Griduri->AddObject("GrdDate", listed);
    f->Griduri->AddObject("GrdAlt", plain);
    f->ClearGridsSelections();
    EXPECT_TRUE(listed->MultiSelectColl.empty());
    EXPECT_EQ(unlisted->MultiSelectColl, std::vector<int64_t>{7}) << "only the grids of the list";
    delete f;
}

// Tries several tags with and without dynamic width to see which forms get a pad, then checks that
// the pad's visibility survives into the next form.
TEST_F(EditFormTest, CalculatorPadOfSizeableFormsKeepsItsHiddenState)
{
    struct Case
    {
        int tag;
        bool dynamic;
        // Expected in the first case alone: tags 990, 991 and -5 go without a pad, and so does tag
        // 7 without dynamic width.
        bool pad;
    } cases[] = {{7, true, true}, {990, true, false}, {991, true, false}, {-5, true, false}, {7, false, false}};
    for (const Case& c : cases)
    {
        auto* f = NewForm<TFrmIntrari>(Application, "FrmIntrari", c.tag);
        f->SetDynamicWidth(c.dynamic);
        // Modal, so that the sizeable form writes more than its size.
        h.ExpectModal([&](TCustomForm& m) {
            EXPECT_EQ(f->SmartComp() != nullptr, c.pad) << c.tag;
            EXPECT_EQ(f->SComp != nullptr, c.pad) << c.tag;
            if (IQlvSmartComp* p = f->SmartComp())
            {
                auto* pad = dynamic_cast<TFrmSmartComp*>(p);
                ASSERT_NE(pad, nullptr);
                EXPECT_EQ(pad->Owner(), f);
                ASSERT_NE(p->CompPanel(), nullptr);
                EXPECT_EQ(p->CompPanel()->Parent(), f); // the pad's own toolbar places itself when hidden
                // Nothing is stored yet when the first case runs, and the pad starts hidden.
                EXPECT_TRUE(p->CompPanelHidden());
                // the form's amounts go to the pad's expression
                ASSERT_TRUE(f->SCompAdd);
                // The one change made to the pad; closing the form is expected to store it as "0".
                p->SetCompPanelHidden(false); // the user shows it
            }
            m.SetModalResult(mrOk);
        });
        f->ShowModal();
        delete f;
    }
    EXPECT_EQ(Stored(File("FrmIntrari_7"), "Form@FrmIntrari_7", "SComp_Hidden"), "0");
    auto* g = NewForm<TFrmIntrari>(Application);
    g->SetDynamicWidth(true);
    g->Show();
    ASSERT_NE(g->SmartComp(), nullptr);
    // A new form with the same name and tag reads the "0" and shows the pad from the start.
    EXPECT_FALSE(g->SmartComp()->CompPanelHidden());
    delete g;
}

// Follows the panel from "not made" through "made but hidden" and "visible" to "deleted".
TEST_F(EditFormTest, AccelPanelIsMadeOnDemandAndForgottenWhenFreed)
{
    auto* f = NewForm<TFrmIntrari>(Application);
    // Counts the panels among the form's components, so a second one made by mistake would show
    // too.
    auto made = [f] {
        int n = 0;
        for (int i = 0; i < f->ComponentCount(); ++i)
            n += dynamic_cast<TQlvAccelPanelFrm*>(f->Components(i)) != nullptr;
        return n;
    };
    EXPECT_FALSE(f->IsAccelPanel());
    EXPECT_EQ(made(), 0) << "none before it is asked for";
    TControl* p = f->GetAccelPanel();
    ASSERT_NE(dynamic_cast<TQlvAccelPanelFrm*>(p), nullptr);
    EXPECT_EQ(f->AccelPanel(), p);
    EXPECT_EQ(made(), 1);
    // Making the panel is not enough: the answer is true only while it is visible.
    EXPECT_FALSE(f->IsAccelPanel());
    p->SetVisible(true);
    EXPECT_TRUE(f->IsAccelPanel());
    // Deleted from outside; the form has to drop its own pointer for the next call to be valid.
    delete p;
    EXPECT_FALSE(f->IsAccelPanel());
    delete f;
}

// The first half sets one handler on the data source and calls it through the form, then does the
// reverse. The second half checks the count of visible screen forms.
TEST_F(EditFormTest, MainSourceEventsAreTheFormsAndReleasedScreenFormsAreCounted)
{
    auto* f = NewForm<TFrmIntrari>(Application);
    int changes = 0;
    f->MainSource()->SetOnStateChange([&](TObject*) { ++changes; });
    ASSERT_TRUE(bool(f->OnStateChange));
    f->OnStateChange(nullptr);
    EXPECT_EQ(changes, 1);
    f->OnDataChange = [&](TObject*, TField*) { changes += 10; };
    f->MainSource()->GetOnDataChange()(nullptr, nullptr);
    // 1 from the state handler and 10 from the data handler; the different steps show which of
    // them ran.
    EXPECT_EQ(changes, 11);

    // Counts the screen form made below by hand; hiding the edit form must release it and bring
    // the count back to 0.
    ParavaneVizibile = 1;
    f->Show();
    f->ParavanFrm = NewForm<TForm>(nullptr);
    f->ParavanFrm->Show();
    f->Hide();
    EXPECT_EQ(f->ParavanFrm, nullptr);
    EXPECT_EQ(ParavaneVizibile, 0);
    h.ProcessMessages();
    delete f;
}
} // namespace

namespace {
// A record card as a module shows it: title bar, labels, bound edits on two pages of a tab control.
TEST_F(EditFormTest, PictureOfARecordCard)
{
    InitQlvImageSource();
    Init_PPI_Int();
    // The picture is compared with a stored one, so the palette must hold its defaults whatever
    // ran before.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            FormColor[i][j] = DefFormColor[i][j];
    // A local table that the form is bound to, so the form has to be deleted before the test ends.
    TMemTable t;
    t.FieldDefs().Add("NRDOC", ftString, 20);
    t.FieldDefs().Add("OBS", ftString, 200);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("NRDOC")->SetAsString("D001");
    t.FieldByName("OBS")->SetAsString("Marfa receptionata");
    t.Post();

    auto* f = NewForm<TFrmIntrari>(Application, "FrmCard", 3);
    f->SetBounds(0, 0, 420, 260);
    f->SetColor(TColor(0xC0C0C0));
    f->SetBorderStyle(bsDialog);
    f->SetCaption("Intrare marfa");
    auto* tabs = new TQlvTabCtrl32(f);
    tabs->SetName("PagCard");
    tabs->SetParent(f);
    tabs->SetBounds(8, 40, 404, 200);
    TQlvTabSheet* pages[2];
    int i = 0;
    for (const char* cap : {"&General", "Note"})
    {
        pages[i] = new TQlvTabSheet(f);
        pages[i]->SetPageControl(tabs);
        pages[i]->SetCaption(cap);
        ++i;
    }
    // The labels and edits are on the first page, so that page must be the visible one in the
    // picture.
    tabs->SetActivePageIndex(0);
    struct Row
    {
        const char* label;
        const char* name;
        const char* field;
        int top;
    } rows[] = {{"Numar", "EdNrDoc", "NRDOC", 20}, {"Observatii", "EdObs", "OBS", 52}};
    for (const Row& r : rows)
    {
        auto* l = new TQlvActiveLabel(f);
        l->SetParent(pages[0]);
        // Three pixels lower than its edit, which lines up the texts: 23 beside 20, and 55 beside
        // 52.
        l->SetBounds(12, r.top + 3, 80, 16);
        l->SetCaption(r.label);
        auto* e = new TQlvDBActiveEdit(f);
        e->SetName(r.name);
        e->SetParent(pages[0]);
        e->SetBounds(100, r.top, 260, 22);
        e->SetDataSource(f->MainSource());
        e->SetDataField(r.field);
    }
    // The edits are already bound to the form's source, so connecting the table here is what gives
    // them their values.
    f->SetMainDataSet(&t);
    f->Show();
    // Lets the pending paint work finish before the picture is taken.
    h.ProcessMessages();
    String msg;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/editform.png", &msg)) << msg.toStdString();
    delete f;
}
} // namespace

namespace {
// Uses a marker line to tell a rebuilt message window from an untouched one, first at the form's
// first activation and then at a later one.
TEST_F(EditFormTest, MessageWindowReloadsOnceUnlessTheTagOptsOut)
{
    // A reload builds the message window anew: a line written before it is gone after it.
    const String marker = "before the edit form";
    // Looks through the global pointer each time, since a reload puts another window behind it.
    auto markerKept = [&] { return MsgHolder && MsgHolder->MsgMemo->Lines()->IndexOf(marker) >= 0; };
    struct Case
    {
        int tag;
        bool open;
        bool reloads;
    } cases[] = {{7, false, false}, {7, true, true}, {-555, true, false}};
    for (const Case& c : cases)
    {
        if (c.open)
        {
            ShowMsgHolder();
            MsgHolder->MsgMemo->Lines()->Add(marker);
        }
        auto* f = NewForm<TFrmIntrari>(Application, "FrmIntrari", c.tag);
        f->Show();
        h.ProcessMessages();
        // Another form has to take the focus first, so that focusing the edit form counts as an
        // activation.
        TForm* other = NewForm<TForm>(nullptr);
        other->Show();
        h.ProcessMessages();
        f->SetFocus();
        h.ProcessMessages();
        EXPECT_EQ(f->MsgHolderActivated, c.reloads) << c.tag << " " << c.open;
        if (c.open)
        {
            EXPECT_EQ(markerKept(), !c.reloads) << c.tag;
            // only the first activation reloads
            MsgHolder->MsgMemo->Lines()->Add(marker);
            other->SetFocus();
            h.ProcessMessages();
            f->SetFocus();
            h.ProcessMessages();
            EXPECT_TRUE(markerKept()) << c.tag;
        }
        delete other;
        delete f;
        // The window does not exist in the first case.
        if (MsgHolder)
        {
            MsgHolder->AutoSalvare->SetChecked(false);
            delete MsgHolder;
        }
        // Reset by hand so that the next case starts as if no window had been opened.
        MsgHolderActive = false;
    }
}
} // namespace

namespace {
// Sends the form a screen point and reads from its active control what was picked, first without
// and then with a recording.
TEST_F(WizardTest, PointingRecordsTheGroupOfARadioAndTheButtonOfAToolbar)
{
    auto* f = NewForm<TFrmIntrari>(Application);
    auto* grp = new TQlvRadioGroup(f);
    grp->SetName("RgTip");
    grp->SetParent(f);
    grp->SetBounds(10, 60, 150, 80);
    grp->Items()->Add("Intrare");
    grp->Items()->Add("Iesire");
    auto* nav = new TNavProba(f);
    nav->SetName("NavBar");
    nav->SetParent(f);
    nav->SetBounds(200, 60, 150, 40);
    auto* add = new TButton(nav);
    add->SetName("BtnAdd");
    add->SetParent(nav);
    add->SetBounds(5, 5, 60, 30);
    auto* ed = new TEdit(f);
    ed->SetName("EdX");
    ed->SetParent(f);
    ed->SetBounds(10, 160, 100, 22);
    f->Show();
    h.ProcessMessages();
    // The message carries screen coordinates, so the control's own point has to be converted
    // first.
    auto point = [&](TControl* c, int x, int y) {
        const TPoint p = c->ClientToScreen(TPoint(x, y));
        f->Perform(WM_QLV_RECORDCONTROL, WPARAM(p.X), LPARAM(p.Y));
        return f->ActiveControl();
    };
    // Not recording: pointing does nothing.
    f->SetActiveControl(ed);
    ASSERT_FALSE(grp->Buttons().empty());
    // The edit stays active, since no recording is running yet.
    EXPECT_EQ(point(grp->Buttons()[1], 3, 3), ed);
    Press(f, VK_F7);
    ASSERT_TRUE(f->Qlv_RecordMODE);
    // The radio button belongs to the group, so the group as a whole is picked.
    EXPECT_EQ(point(grp->Buttons()[1], 3, 3), grp);
    // A toolbar's button is picked itself, not the toolbar around it.
    EXPECT_EQ(point(add, 3, 3), add);
    // The button ends 65 pixels from the toolbar's left edge, so x = 140 meets the bare toolbar.
    EXPECT_EQ(point(nav, 140, 35), nav);
    // Made active again so that a wrongly picked control would show up in the next line.
    f->SetActiveControl(ed);
    // The point lies right of the toolbar's end at 350 and below the edit's end at 182, so only
    // the form itself is there.
    EXPECT_EQ(point(f, 390, 240), ed) << "a point on no control records nothing";
    delete f;
}
} // namespace

namespace {
// The net state of a search window's view is tested over the sandbox (grids_QlvSearchFormsDb).
TEST_F(EditFormTest, NetStateIsInactiveWithoutASearchWindowAndAFreedSearchWindowIsForgotten)
{
    // First the form goes before its window, then the window before its form; both orders must
    // work.
    auto* f = NewForm<TFrmIntrari>(Application);
    EXPECT_EQ(f->NetState(), dsNetInactive);
    // a window that is no search window has no view whose table the form edits
    auto* sf = NewForm<TForm>(nullptr);
    f->SetSearchForm(sf);
    EXPECT_EQ(f->NetState(), dsNetInactive);
    delete f;

    // The search window goes first: the form no longer reaches it.
    auto* g = NewForm<TFrmIntrari>(Application);
    g->SetSearchForm(sf);
    delete sf;
    // The form has to clear its pointer when the window is freed, because NetState goes through
    // it.
    EXPECT_EQ(g->SearchForm, nullptr);
    EXPECT_EQ(g->NetState(), dsNetInactive);
    delete g;
}

// Selecting the entry depends on how the form became active: by WA_ACTIVE it is selected, by a
// mouse click or with SkipActivate it is not.
TEST_F(EditFormTest, OnlyAPlainActivationSelectsTheSideBySideEntry)
{
    TMultiFormsObj reg(nullptr, nullptr);
    TMultiFormsItem item(&reg);
    auto* f = NewForm<TFrmIntrari>(Application);
    auto* button = new TPanel(f);
    item.Button = button;
    f->SetMultiFormItem(&item);
    f->Show();
    h.ProcessMessages();
    // The real activation at the first show has already selected the entry.
    EXPECT_EQ(reg.CurrentItem, &item);
    // Clears the selection, announces the kind of activation and then activates the form. Both
    // messages are needed, in this order, because the second one is judged by the kind the first
    // one brought.
    auto activate = [&](WPARAM kind) {
        reg.CurrentItem = nullptr;
        f->Perform(WM_ACTIVATE, kind, 0);
        f->Perform(CM_ACTIVATE, 0, 0);
        return reg.CurrentItem;
    };
    EXPECT_EQ(activate(WA_CLICKACTIVE), nullptr);
    EXPECT_EQ(activate(WA_ACTIVE), &item);
    f->SkipActivate = true;
    EXPECT_EQ(activate(WA_ACTIVE), nullptr);
    // Unlinked before the form is deleted, so the form does not reach for the entry while it goes.
    f->SetMultiFormItem(nullptr);
    delete f;
}

// Stores a wizard of one step, then plays it in three ways and counts the steps that reach the
// hook.
TEST_F(WizardTest, StoredWizardPlaysOnF8OnTheStopButtonAndOnTheFirstActivation)
{
    // The path and the name are set directly, so no dialog is needed. The edit gives the stored
    // step a control to refer to.
    auto make = [&] {
        auto* f = NewForm<TFrmIntrari>(Application);
        auto* ed = new TEdit(f);
        ed->SetName("EdCant");
        ed->SetParent(f);
        f->GetAccelObj()->TablePath = dir.path() + "/Accel/";
        f->GetAccelObj()->TableName = "Wiz1";
        return f;
    };
    // One step stored, as the recorder leaves it.
    {
        auto* f = make();
        // The structure must exist before the step can be saved into it.
        ASSERT_TRUE(f->GetAccelObj()->MakeStruct());
        auto* step = new TRecordObj();
        step->CtrlName = "EdCant";
        step->CtrlType = recEdit;
        step->Value = "12";
        f->GetAccelObj()->AccelColl.push_back(step);
        f->GetAccelObj()->Save();
        delete f;
    }
    std::vector<String> played;
    // The hook reads the form through this variable, so it must be set before anything can play.
    TQlvDBEditForm* current = nullptr;
    AccelHooks().PlayStep = [&](TRecordObj* s) {
        // The bar names the wizard while it plays.
        EXPECT_TRUE(current->Qlv_PlayMODE);
        EXPECT_TRUE(current->RecPanel->Visible());
        EXPECT_EQ(current->RecPanel->Caption(), "PlayMode: WIZZARD = Wiz1");
        played.push_back(s->CtrlName + "=" + s->Value);
        return 1;
    };
    auto* f = make();
    current = f;
    f->Show();
    // Showing the form does not start the stored wizard by itself; the play mode has to be on for
    // that.
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(Press(f, VK_F8), 0);
    f->BWizzardClick(nullptr);
    // One entry for F8 and one for the button, each playing the single step from the beginning.
    EXPECT_EQ(played, (std::vector<String>{"EdCant=12", "EdCant=12"}));
    EXPECT_FALSE(f->Qlv_PlayMODE);
    EXPECT_FALSE(f->RecPanel->Visible());
    delete f;

    // A form opened while a wizard plays replays it on its first activation only.
    played.clear();
    auto* g = make();
    current = g;
    // Set before Show, so the first activation finds a wizard in progress.
    g->Qlv_PlayMODE = true;
    g->Show();
    h.ProcessMessages();
    EXPECT_EQ(played, std::vector<String>{"EdCant=12"});
    EXPECT_FALSE(g->Qlv_PlayMODE);
    EXPECT_FALSE(g->RecPanel->Visible());
    // Takes the activation away, so that the focus below activates the form a second time.
    TForm* other = NewForm<TForm>(nullptr);
    other->Show();
    h.ProcessMessages();
    g->Qlv_PlayMODE = true;
    g->SetFocus();
    h.ProcessMessages();
    // The play mode is on again, yet the count stays at one: a later activation does not replay.
    EXPECT_EQ(played.size(), 1u);
    g->RestoreCaption();
    delete other;
    delete g;
    // The hook refers to locals of this test, and TearDown clears only the EditFile hook, so this
    // one has to be removed here.
    AccelHooks().PlayStep = nullptr;
}
} // namespace
