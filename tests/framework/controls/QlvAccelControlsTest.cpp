/*
 * Exercises the recorder and player of form steps: a control becomes a step with a kind, a name, a
 * label and a value, and a stored step is later matched to a control on another form. The fixture
 * replaces the choice list and the message box with global hooks, so no dialog waits for a user.
 * The single record tests run TRecordObj directly, first InitForRec and then ExecuteRec. The last
 * fixture drives the same work through the F7 and F8 keys of an edit form and the step file
 * written between two forms. The hooks and Qlv_UserData are shared by the whole binary, so what a
 * test sets has to be put back.
 */
#include "framework/controls/QlvAccelControls.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvAccel.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Variant.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

// Registered during static initialisation, because googletest sets environments up before the
// first test. The temporary program folder lasts for the whole binary, so a step file saved by one
// test stays on disk for the later ones.
FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

// Stand-ins for the classes of the grids layer, known to the controls by class name only.
class TLookupProba : public TButton
{
public:
    using TButton::TButton;
    String ClassName() const override { return "TQlvDBLookup"; }
    int64_t KeyValue = 0;

protected:
    // Publishes KeyValue beside the button's own properties, which the base call adds first. The
    // recorder does not know this class, so the key has to be reachable by property name; 4711 set
    // here comes back as the step value "4711".
    void DefineProperties(std::vector<TPropInfo>& list) const override
    {
        TButton::DefineProperties(list);
        list.push_back({"KeyValue", [](const TComponent* c) { return Variant(static_cast<const TLookupProba*>(c)->KeyValue); }, {}});
    }
};
class TGridProba : public TCustomGrid
{
public:
    using TCustomGrid::TCustomGrid;
    String ClassName() const override { return "TQlvDBGrid"; }
};
class TDefNavProba : public TPanel
{
public:
    using TPanel::TPanel;
    String ClassName() const override { return "TQlvDBDefNavigatorToolbar"; }
};
class TNavProba : public TPanel
{
public:
    using TPanel::TPanel;
    String ClassName() const override { return "TQlvDBNavigatorToolbar"; }
};

// A form with one control of free text and one of fixed choices, built the same way each time.
// Recording and playing use two separate instances, so the control names must stay equal between
// them.
class TFrmProba : public TQlvDBEditForm
{
public:
    explicit TFrmProba(TComponent* AOwner) : TQlvDBEditForm(AOwner)
    {
        SetName("FrmProba");
        // The bracketed part is left out of the wizard folder: with the name above, this caption
        // gives FrmProba_Intrari.
        SetCaption("Intrari (2024)");
        SetBounds(40, 40, 420, 300);
        Ed = new TMaskEdit(this);
        Ed->SetName("EdCant");
        Ed->SetParent(this);
        Ed->SetBounds(10, 60, 120, 22);
        Grp = new TQlvRadioGroup(this);
        Grp->SetName("RgSens");
        Grp->SetCaption("Sens");
        Grp->SetParent(this);
        Grp->SetBounds(10, 100, 150, 90);
        Grp->Items()->Add("Intrare");
        Grp->Items()->Add("Iesire");
    }
    TMaskEdit* Ed;
    TQlvRadioGroup* Grp;
};

// Base fixture: one form, one table with a single posted row, and hooks that answer in place of
// the user. Tests steer the choice list through answer and read back offered and shown.
struct AccelControlsTest : ::testing::Test
{
    void SetUp() override
    {
        // Comes before the assignments below, so that the test's own ChooseAction is the one left
        // in place.
        QlvInstallAccelHooks();
        Qlv_Testare = false;
        Qlv_DesignStarted = false;
        Qlv_WizzStarted = false;
        // The returned number is an index into the offered list: 0 is the cancel entry, 1 the
        // first real action. The list is overwritten at each call, so offered holds the latest
        // one.
        AccelHooks().ChooseAction = [this](TComponent*, const String&, const std::vector<String>& Items) {
            offered = Items;
            return answer;
        };
        // Each message box must be an information box with OK as its sole button. The buttons
        // arrive as a bit mask, hence the shift.
        Qlv_MsgDlgHook() = [this](const String& Text, const String&, int Type, uint32_t Buttons, int, int) {
            shown.push_back(Text);
            EXPECT_EQ(Type, int(mtInformation));
            EXPECT_EQ(Buttons, 1u << mbOK);
            return int(mrOk);
        };
        form = NewForm<TForm>(nullptr);
        form->SetName("FTest");
        form->SetBounds(0, 0, 600, 400);
        t.FieldDefs().Add("CANT", ftString, 20);
        t.FieldDefs().Add("OBS", ftString, 100);
        t.FieldDefs().Add("TIP", ftString, 10);
        t.FieldDefs().Add("STARE", ftString, 10);
        t.CreateDataSet();
        // The posted row stays the current one, so the data-bound controls of the tests read their
        // values from it.
        t.Append();
        t.FieldByName("CANT")->SetAsString("3");
        t.FieldByName("OBS")->SetAsString("marfa sosita");
        t.FieldByName("TIP")->SetAsString("FACT");
        t.FieldByName("STARE")->SetAsString("B");
        t.Post();
        // Owned by the form, which TearDown deletes while the member table still exists; the data
        // source therefore does not outlive its dataset.
        ds = new TDataSource(form);
        ds->SetDataSet(&t);
    }
    // The hooks hold lambdas that capture this fixture, and googletest builds a new fixture for
    // each test, so they are cleared here. PlayStep and EditFile are set only by the derived
    // fixture and its test, but are cleared in the same place.
    void TearDown() override
    {
        delete form;
        AccelHooks().ChooseAction = nullptr;
        AccelHooks().PlayStep = nullptr;
        AccelHooks().EditFile = nullptr;
        Qlv_MsgDlgHook() = nullptr;
    }
    template <class T>
    T* Add(const char* Name, TWinControl* Parent = nullptr)
    {
        // The form is the owner even when another parent is given, so FindComponent on the form
        // finds the control and deleting the form frees it.
        auto* c = new T(form);
        c->SetName(Name);
        c->SetParent(Parent ? Parent : form);
        return c;
    }
    TQlvActiveLabel* Label(const char* Caption)
    {
        auto* l = new TQlvActiveLabel(form);
        l->SetParent(form);
        l->SetCaption(Caption);
        return l;
    }
    // Records the control as "default value" (answer 2) and reports what the step took.
    struct Rec
    {
        recType Kind;
        String CtrlName, Label, Value;
    };
    // The kind reported is the one ExecuteRec returns, not the one InitForRec found: a cancelled
    // step would give recNone even for a known control.
    Rec Record(TComponent* c)
    {
        TRecordObj r;
        r.InitForRec(c);
        const recType k = r.ExecuteRec();
        return {k, r.CtrlName, r.sLabel, r.Value};
    }
    int answer = 2;
    std::vector<String> offered;
    std::vector<String> shown;
    TMemTable t;
    TDataSource* ds = nullptr;
    TForm* form = nullptr;
    Harness h;
};

// Puts one control of each kind on the form and records them in turn through one table of expected
// results.
TEST_F(AccelControlsTest, EachControlRecordsItsKindLabelAndValue)
{
    auto* act = new TAction(form);
    act->SetName("ActSalv");
    act->SetCaption("Salveaza");
    auto* lk = Add<TLookupProba>("LkPart");
    lk->SetCaption("Partener");
    // Differs from anything the caption could give, so the value in the step must come from the
    // KeyValue property.
    lk->KeyValue = 4711;
    Add<TButton>("BtnSalv")->SetCaption("&Salveaza");
    auto* touch = Add<TQlvTouchButton>("BtnIes");
    touch->SetCaption("Iesire");
    touch->SetHint("Inchide fereastra");
    Add<TGridProba>("GrdLinii");
    Add<TMaskEdit>("EdPret")->SetText("12,50");
    auto* dbEd = Add<TQlvDBActiveEdit>("EdCant");
    dbEd->SetLabel(Label("Cantitate"));
    dbEd->SetDataSource(ds);
    dbEd->SetDataField("CANT");
    auto* memo = Add<TQlvDBActiveMemo>("MObs");
    memo->SetLabel(Label("Observatii"));
    memo->SetDataSource(ds);
    memo->SetDataField("OBS");
    auto* cb = Add<TQlvActiveCheckBox>("CbActiv");
    cb->SetCaption("Activ");
    cb->SetChecked(true);
    // Left without a data source and unticked, so it must record "0" and not an empty value.
    Add<TQlvDBActiveCheckBox>("CbBifa")->SetCaption("Bifa");
    auto* combo = Add<TComboBox>("CmbMoneda");
    combo->Items()->Add("RON");
    combo->Items()->Add("EUR");
    combo->SetItemIndex(1);
    // The two combos record different things: the plain one above gives its item index, "1" for
    // EUR, while this one gives the text of its field, "FACT". The two radio groups below differ
    // in the same way, with "1" against "B".
    auto* dbCombo = Add<TQlvDBActiveCombo>("CmbTip");
    dbCombo->SetLabel(Label("Tip doc"));
    dbCombo->SetDataSource(ds);
    dbCombo->SetDataField("TIP");
    auto* rg = Add<TQlvRadioGroup>("RgSens");
    rg->SetCaption("Sens");
    rg->Items()->Add("Intrare");
    rg->Items()->Add("Iesire");
    rg->SetItemIndex(1);
    auto* dbRg = Add<TQlvDBActiveRadioGroup>("RgStare");
    dbRg->SetCaption("Stare");
    dbRg->SetDataSource(ds);
    dbRg->SetDataField("STARE");
    auto* tabs = Add<TQlvTabCtrl32>("PcDate");
    for (const char* n : {"TsGen", "TsAlte"})
    {
        auto* s = new TQlvTabSheet(form);
        s->SetName(n);
        s->SetPageControl(tabs);
    }
    // The second page is made active so that the current page can be told from the first. The
    // recorded value is the sheet's name, TsAlte.
    tabs->SetActivePageIndex(1);
    Add<TEdit>("EdLiber");
    Add<TPanel>("PnlJos");
    Add<TQlvRadioButton>("RbSingur");
    form->Show();
    h.ProcessMessages();

    const struct
    {
        const char* Name;
        recType Kind;
        String Label, Value;
    } cases[] = {
        {"ActSalv", recAction, "", ""},
        {"LkPart", recLookup, "Partener", "4711"}, // the lookup is a button too: its own test comes first
        {"BtnSalv", recButton, "&Salveaza", ""},
        {"BtnIes", recButton, "Inchide fereastra", ""}, // a hint replaces the text
        {"GrdLinii", recGrid, "GrdLinii", ""},
        {"EdPret", recEdit, "", "12,50"},
        {"EdCant", recEdit, "Cantitate", "3"},
        {"MObs", recEdit, "Observatii", "marfa sosita\r\n"}, // a memo's text ends its lines
        {"CbActiv", recCheckbox, "Activ", "1"},
        {"CbBifa", recCheckbox, "Bifa", "0"},
        {"CmbMoneda", recCombobox, "", "1"},
        {"CmbTip", recCombobox, "Tip doc", "FACT"},
        {"RgSens", recRadio, "Sens", "1"},
        {"RgStare", recRadio, "Stare", "B"},
        {"PcDate", recTab, "PcDate", ""}, // answer 2 is past "Pagina curenta": no page
        {"EdLiber", recNone, "", ""},     // a plain edit has no mask-edit base
        {"PnlJos", recNone, "", ""},
        {"RbSingur", recNone, "", ""}, // a radio button outside a group stands for nothing
    };
    for (const auto& c : cases)
    {
        // The lookup by name works for the action as well as the controls, since the form owns
        // them all.
        const Rec r = Record(form->FindComponent(c.Name));
        EXPECT_EQ(r.Kind, c.Kind) << c.Name;
        EXPECT_EQ(r.Label, c.Label) << c.Name;
        EXPECT_EQ(r.Value, c.Value) << c.Name;
    }
    // Adds one more recorded step: 18 rows, less the three that give recNone, plus this one make
    // 16 messages. The tab row counts among them although its value is empty.
    answer = 1; // "Pagina curenta"
    EXPECT_EQ(Record(tabs).Value, "TsAlte");
    // The recorder answered once per recorded step, never for the controls it does not know.
    EXPECT_EQ(shown.size(), std::size(cases) - 3 + 1);
    EXPECT_EQ(shown.front(), "Inregistrat!");
}

// Starting from a single radio button, the step must name the whole group. Button 0 is passed
// while item 1 is selected, so the value "1" shows that the group's selection is recorded and not
// the button handed in.
TEST_F(AccelControlsTest, AButtonOfARadioGroupRecordsTheGroup)
{
    auto* rg = Add<TQlvRadioGroup>("RgSens");
    rg->SetCaption("Sens");
    rg->SetHint("Sensul miscarii");
    rg->Items()->Add("Intrare");
    rg->Items()->Add("Iesire");
    rg->SetItemIndex(1);
    ASSERT_EQ(rg->Buttons().size(), 2u);
    TRecordObj r;
    EXPECT_EQ(r.InitForRec(rg->Buttons()[0]), recRadio);
    EXPECT_EQ(r.Ctrl, rg);
    EXPECT_EQ(r.CtrlName, "RgSens");
    EXPECT_EQ(r.ExecuteRec(), recRadio);
    EXPECT_EQ(r.sLabel, "Sensul miscarii");
    EXPECT_EQ(r.Value, "1");
    // Cancelling the action list records nothing and shows nothing.
    answer = 0;
    // The same object is run again without a new InitForRec, so the recNone comes from the cancel
    // and not from an unknown control.
    EXPECT_EQ(r.ExecuteRec(), recNone);
    EXPECT_TRUE(r.AbortRec);
    EXPECT_EQ(shown.size(), 1u);
}

// Buttons inside a navigator toolbar get a shorter action list, and playing must find them
// although the form does not own them.
TEST_F(AccelControlsTest, NavigatorButtonsOfferOneClickAndAreFoundForPlay)
{
    auto* def = Add<TDefNavProba>("NavDef");
    // Owned by the toolbar and not by the form, so a lookup among the form's own components would
    // miss it.
    auto* add = new TButton(def);
    add->SetName("BtnAdd");
    add->SetParent(def);
    auto* plain = Add<TButton>("BtnPlain");
    // Just the offered list matters here. Answer 2 lies past the end of the two entries and the
    // returned step is ignored.
    Record(add);
    EXPECT_EQ(offered, (std::vector<String>{"...cancel...", "Click"}));
    Record(plain);
    EXPECT_EQ(offered, (std::vector<String>{"...cancel...", "Click", "Click; Urmeaza alegere"}));

    // The button sits in the first of two toolbars; the second, without it, must not hide it.
    auto* nav = Add<TNavProba>("NavAlt");
    (void)nav;
    TRecordObj r;
    // The form is searched by the button's name, and the step must end up pointing at the very
    // button inside the first toolbar.
    EXPECT_EQ(r.InitForPlay(form, "BtnAdd", "Adauga", "", recButton, true, true), recButton);
    EXPECT_EQ(r.Ctrl, add);
    // Only buttons are looked for in the toolbars.
    EXPECT_EQ(r.InitForPlay(form, "BtnAdd", "", "", recEdit, true, true), recNone);
    // A button name that exists nowhere gives recNone, so a missing control is reported through
    // the kind.
    EXPECT_EQ(r.InitForPlay(form, "BtnLipsa", "", "", recButton, true, true), recNone);
}

TEST_F(AccelControlsTest, TheWizardFolderStaysUnderTheFormsFolderOfTheUser)
{
    // Qlv_UserData is global and is put back at the end. The checks in the loop are EXPECT ones,
    // so a failing row does not skip that.
    const String saved = Qlv_UserData;
    form->SetName("FrmArt");
    form->SetCaption("Articole (2024)");
    // In the third row each ".." becomes "_", in the fourth the slash does, so "A/B" stays one
    // folder. An empty user folder puts the form's folder directly under Accel.
    const struct
    {
        const char* UserData;
        const char* Folder;
    } cases[] = {
        {"ALFA\\ion\\", "ALFA\\ion\\"},
        {"", ""},
        {"..\\..\\", "_\\_\\"},     // a name cannot climb out of the folder
        {"A/B\\ion\\", "A_B\\ion\\"}, // nor open a folder of its own
    };
    for (const auto& c : cases)
    {
        Qlv_UserData = c.UserData;
        // A new object for each row, built once Qlv_UserData holds that row's value, as the path
        // is checked right after construction.
        TAccellObj a(form);
        EXPECT_EQ(a.TablePath, ProgramFolder() + "Accel\\" + c.Folder + "FrmArt_Articole\\") << c.UserData;
        EXPECT_EQ(a.TableName, "Default");
    }
    Qlv_UserData = saved;
}

// Adds what the key-driven wizard needs: a main form, a fixed user folder and an EditFile answer
// that accepts the proposed file.
struct WizardFlowTest : AccelControlsTest
{
    void SetUp() override
    {
        AccelControlsTest::SetUp();
        savedUser = Qlv_UserData;
        Qlv_UserData = "ALFA\\ion\\";
        main = NewForm<TForm>(nullptr);
        Application->SetMainForm(main);
        // The file editor keeps the form's folder and the wizard's name; confirms the start, saves at the end.
        AccelHooks().EditFile = [](String&, String&, bool Before) { return Before ? 1 : 2; };
    }
    void TearDown() override
    {
        // The main form is detached before it is deleted, so Application is not left pointing at
        // freed memory. The base TearDown runs last and clears EditFile.
        Application->SetMainForm(nullptr);
        delete main;
        Qlv_UserData = savedUser;
        AccelControlsTest::TearDown();
    }
    // Calls the form's key handler directly with no shift keys, so the result does not depend on
    // which window has the keyboard focus.
    static void Press(TQlvDBEditForm* f, std::uint16_t key) { f->WizardKeyDown(key, {}); }
    String savedUser;
    TForm* main = nullptr;
};

// F7 opens and closes a recording. F8 depends on the mode: during a recording it takes the focused
// control as a step, outside one it plays the saved steps.
TEST_F(WizardFlowTest, F7AndF8RecordTwoControlsThatF8PlaysIntoAFreshForm)
{
    auto* f = NewForm<TFrmProba>(Application);
    f->Show();
    h.ProcessMessages();
    Press(f, VK_F7);
    ASSERT_TRUE(f->Qlv_RecordMODE);
    f->Ed->SetText("12,50");
    // F8 records the active control, so the focus must be set before the key is pressed.
    f->SetActiveControl(f->Ed);
    Press(f, VK_F8);
    f->Grp->SetItemIndex(1);
    f->SetActiveControl(f->Grp->Buttons()[1]); // the focused radio button stands for its group
    Press(f, VK_F8);
    Press(f, VK_F7);
    EXPECT_FALSE(f->Qlv_RecordMODE);
    EXPECT_EQ(shown, (std::vector<String>{"Inregistrat!", "Inregistrat!"}));
    // The path is built from the user folder, the form's name and its shortened caption. The
    // second form has the same name and caption, and so plays this file.
    const String file = f->GetAccelObj()->StepFile();
    EXPECT_EQ(file, ProgramFolder() + "Accel\\ALFA\\ion\\FrmProba_Intrari\\Default.FDS");
    // The stored path uses backslashes and is turned into the host's form before the disk is
    // asked.
    EXPECT_TRUE(FileExists(platform::ToNativePath(file)));
    // The recording form is gone before the next one is made, so the steps can reach it only
    // through the file.
    delete f;

    auto* g = NewForm<TFrmProba>(Application);
    g->Show();
    h.ProcessMessages();
    // Both controls must start blank, otherwise the values checked after playing would prove
    // nothing.
    ASSERT_EQ(g->Ed->Text(), "");
    ASSERT_EQ(g->Grp->ItemIndex(), -1);
    std::vector<String> played;
    // Stands in for the accelerator panel: puts the recorded value into the control.
    AccelHooks().PlayStep = [&](TRecordObj* s) {
        // Logs name, label and value. The edit has no label, which leaves the middle part empty:
        // "EdCant||12,50".
        played.push_back(s->CtrlName + "|" + s->sLabel + "|" + s->Value);
        if (auto* e = dynamic_cast<TCustomEdit*>(s->Ctrl))
            e->SetText(s->Value);
        else if (auto* rg = dynamic_cast<TQlvCustomRadioGroup*>(s->Ctrl))
            rg->SetItemIndex(StrToInt(s->Value));
        // After a 1 for the first step, the player goes on to the second.
        return 1;
    };
    // The play is over when the key handler returns, so the results are checked without running
    // the event loop.
    Press(g, VK_F8);
    EXPECT_EQ(played, (std::vector<String>{"EdCant||12,50", "RgSens|Sens|1"}));
    EXPECT_EQ(g->Ed->Text(), "12,50");
    EXPECT_EQ(g->Grp->ItemIndex(), 1);
    EXPECT_FALSE(g->Qlv_PlayMODE);
    delete g;
}
} // namespace
