#include "framework/controls/QlvDBEditForm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvAccel.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvPersistent.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Messages.h"

#include <QDir>
#include <QTemporaryDir>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

class TFrmIntrari : public TQlvDBEditForm
{
public:
    explicit TFrmIntrari(TComponent* AOwner, const char* name = "FrmIntrari", int tag = 7) : TQlvDBEditForm(AOwner)
    {
        SetName(name);
        SetTag(tag);
        SetBounds(50, 40, 420, 260);
        SetColor(TColor(0x808080));
    }
    // A value of the descendant, stored beside the base entries.
    int PanelHeight = 30;
    int ReadPanel = -1;

protected:
    void ReadChild() override { ReadPanel = LoadInteger("PTop_Height", PanelHeight); }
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

void Store(const String& File, const String& Key, std::initializer_list<std::pair<const char*, const char*>> kv)
{
    TQlvXMLControlWriter w;
    w.SetFileName(File);
    for (const auto& [p, v] : kv)
        w.WriteProperty(Key, String(p), String(v));
    w.Flush();
}

struct EditFormTest : ::testing::Test
{
    void SetUp() override
    {
        Qlv_Testare = false;
        Qlv_DesignStarted = false;
        Qlv_WizzStarted = false;
        Qlv_ApplicationDataPath = dir.path() + "/";
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 700, 500);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        delete main;
    }
    String File(const String& SaveName) const { return Qlv_ApplicationDataPath + SaveName; }
    QTemporaryDir dir;
    TForm* main = nullptr;
    Harness h;
};

TEST_F(EditFormTest, SettingsNameFromComponentNameAndTag)
{
    for (const char* name : {"FrmIntrari", "FrmIntrari_2"})
    {
        auto* f = NewForm<TFrmIntrari>(Application, name, 7);
        f->Show();
        EXPECT_EQ(f->SelfName, "FrmIntrari") << name;
        EXPECT_EQ(f->SaveName, "FrmIntrari_7") << name;
        EXPECT_EQ(f->KeySaveName, "Form@FrmIntrari_7") << name;
        EXPECT_EQ(Qlv_EditForm, f);
        f->Hide();
        delete f;
        EXPECT_EQ(Qlv_EditForm, nullptr);
    }
}

TEST_F(EditFormTest, MainSourceIsOwnedAndDoesNotAutoEdit)
{
    auto* f = NewForm<TFrmIntrari>(Application);
    ASSERT_NE(f->MainSource(), nullptr);
    EXPECT_EQ(f->MainSource()->Name(), "BaseDS");
    EXPECT_EQ(f->EventProxy()->Name(), "TMP_EventProxy");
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
    f->SetEventStub(nullptr);
    delete f;
}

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
        EXPECT_EQ(f->Left(), (0 + 700 - f->Width()) / 2) << stored;
        EXPECT_EQ(f->Top(), 120) << stored;
        f->Hide();
        delete f;
    }
    // Without dynamic width the design position stays.
    auto* g = NewForm<TFrmIntrari>(Application);
    g->Show();
    EXPECT_EQ(g->Left(), 50);
    EXPECT_EQ(g->Top(), 40);
    delete g;
}

TEST_F(EditFormTest, NonModalSizeableFormStoresSizeOnlyAndChangedColours)
{
    auto* f = NewForm<TFrmIntrari>(Application);
    f->SetDynamicWidth(true);
    f->Show();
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
    g->SetBorderStyle(bsDialog);
    g->Show();
    g->Close();
    delete g;
    EXPECT_EQ(Stored(file, "Form@FrmIntrari_7", "Color"), "");
    EXPECT_EQ(Stored(file, "Form@FrmIntrari_7", "PTop_Height"), "30");

    auto* k = NewForm<TFrmIntrari>(Application);
    k->SetBorderStyle(bsDialog);
    k->Show();
    k->SetColor(TColor(0x00AA00));
    k->Close();
    delete k;
    EXPECT_EQ(Stored(file, "Form@FrmIntrari_7", "Color"), String::number(0x00AA00));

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
    EXPECT_EQ(Stored(File("FrmIntrari_7"), "Form@FrmIntrari_7", "PagDoc_MiddleCol"), String::number(0x336699));
    auto [g, u] = open();
    EXPECT_EQ(u->MiddleColor(), TColor(0x336699));
    delete g;
}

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
    EXPECT_EQ(f->Constraints()->MinWidth(), 400);
    EXPECT_EQ(f->Constraints()->MinHeight(), 200);
    delete f;
}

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

TEST_F(EditFormTest, LoadAndSaveIntegerRules)
{
    Store(File("FrmIntrari_7"), "Form@FrmIntrari_7", {{"X", "12"}});
    auto* f = NewForm<TFrmIntrari>(Application);
    f->KeySaveName = "Form@FrmIntrari_7";
    TQlvXMLControlReader r;
    r.SetFileName(File("FrmIntrari_7"));
    f->CurrentReader = &r;
    const int before = f->LoadedCount;
    EXPECT_EQ(f->LoadInteger("Missing", 5), 5);
    EXPECT_EQ(f->LoadedCount, before);
    EXPECT_EQ(f->LoadInteger("X", 5), 12);
    EXPECT_EQ(f->LoadedCount, before + 1);
    EXPECT_EQ(f->LoadString("Missing", "d"), "d");
    EXPECT_TRUE(f->LoadBoolean("Missing", true));
    f->CurrentReader = nullptr;

    TQlvXMLControlWriter w;
    w.SetFileName(File("Other"));
    f->CurrentWriter = &w;
    f->SaveInteger("A", 3, -1);
    f->SaveInteger("B", 3, 3);
    f->SaveInteger("C", 4, 3);
    f->SaveBoolean("D", true);
    w.Flush();
    f->CurrentWriter = nullptr;
    EXPECT_EQ(Stored(File("Other"), "Form@FrmIntrari_7", "A"), "3");
    EXPECT_EQ(Stored(File("Other"), "Form@FrmIntrari_7", "B"), "");
    EXPECT_EQ(Stored(File("Other"), "Form@FrmIntrari_7", "C"), "4");
    f->KeySaveName = "Form@FrmIntrari_7";
    TQlvXMLControlReader r2;
    r2.SetFileName(File("Other"));
    f->CurrentReader = &r2;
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
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == WM_QLV_MULTIFORMCLOSED)
        {
            ++Closed;
            Last = reinterpret_cast<TComponent*>(Message.WParam);
        }
        TForm::WndProc(Message);
    }
};

TEST_F(EditFormTest, ClosingASideBySideDocumentNotifiesItsSearchFormOnce)
{
    auto* sf = NewForm<TSearchStub>(nullptr);
    sf->Show();
    TMultiFormsObj reg(nullptr, sf);
    TMultiFormsItem item(&reg);
    auto* f = NewForm<TFrmIntrari>(Application);
    f->SetMultiFormItem(&item);
    f->SkipActivate = true;
    f->Show();
    f->Close();
    h.ProcessMessages();
    EXPECT_EQ(sf->Closed, 1);
    EXPECT_EQ(sf->Last, f);
    delete f;

    // A modal form posts nothing, and a sizeable one also keeps its position.
    auto* g = NewForm<TFrmIntrari>(Application);
    g->SetDynamicWidth(true);
    g->SetMultiFormItem(&item);
    g->SkipActivate = true;
    h.ExpectModal([](TCustomForm& m) { m.SetModalResult(mrOk); });
    g->ShowModal();
    h.ProcessMessages();
    EXPECT_EQ(sf->Closed, 1);
    EXPECT_EQ(Stored(File("FrmIntrari_7"), "Form@FrmIntrari_7", "Left"), String::number(g->Left()));
    EXPECT_EQ(Stored(File("FrmIntrari_7"), "Form@FrmIntrari_7", "Top"), String::number(g->Top()));
    delete g;
    delete sf;
}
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
    TQlvDBEditForm::MakeTblDesign(t);
    EXPECT_TRUE(t->IsEmpty());

    auto* f = NewForm<TFrmIntrari>(Application);
    EXPECT_EQ(f->DesignFileFor("ALFA"), Qlv_ApplicationDataPath + "FrmIntrari_7_ALFA.fds");
    EXPECT_NE(f->DesignFileFor("ALFA"), f->DesignFileFor("BETA"));
    delete f;
}

struct WizardTest : EditFormTest
{
    void SetUp() override
    {
        EditFormTest::SetUp();
        AccelHooks().EditFile = [this](String& Path, String& Name, bool Before) {
            ++(Before ? starts : saves);
            Path = dir.path() + "/Accel/";
            Name = "Wiz1";
            return Before ? startAnswer : saveAnswer;
        };
    }
    void TearDown() override
    {
        AccelHooks().EditFile = nullptr;
        EditFormTest::TearDown();
    }
    static std::uint16_t Press(TQlvDBEditForm* f, std::uint16_t key)
    {
        f->WizardKeyDown(key, {});
        return key;
    }
    int starts = 0, saves = 0, startAnswer = 1, saveAnswer = 2;
};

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
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(saves, 2);
    delete f;
}

TEST_F(WizardTest, KeysIgnoredWhilePlayingOrWithTheOptOutTag)
{
    auto* f = NewForm<TFrmIntrari>(Application);
    f->Show();
    f->Qlv_PlayMODE = true;
    EXPECT_EQ(Press(f, VK_F7), VK_F7);
    EXPECT_EQ(Press(f, VK_F8), VK_F8);
    EXPECT_FALSE(f->Qlv_RecordMODE);
    f->RestoreCaption();
    f->SetTag(-999999);
    EXPECT_EQ(Press(f, VK_F7), VK_F7);
    EXPECT_EQ(Press(f, VK_F8), VK_F8);
    EXPECT_EQ(starts, 0);
    delete f;
}

TEST_F(WizardTest, F8WithoutAStoredWizardIsConsumedQuietly)
{
    auto* f = NewForm<TFrmIntrari>(Application);
    f->Show();
    f->GetAccelObj()->TablePath = dir.path() + "/Accel/";
    f->GetAccelObj()->TableName = "Nimic";
    EXPECT_EQ(Press(f, VK_F8), 0);
    EXPECT_FALSE(f->Qlv_PlayMODE);
    EXPECT_FALSE(f->RecPanel->Visible());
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
    f->Hide();
    EXPECT_FALSE(f->Qlv_RecordMODE);
    delete f;
}
} // namespace
