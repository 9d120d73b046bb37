/*
 * Drives the translation dialogs the way a user would: a test queues a handler for the next modal
 * dialog, opens it with a right press or QlvExecTraducere, and the handler edits and closes it.
 * Afterwards the live controls, the EN store file and the local lexicon are compared with what was
 * typed. The fixture writes the settings files, then makes the options object, then the form. The
 * handler must be queued before the dialog opens, because the opening call does not return until
 * the dialog is closed.
 */
#include "framework/translation/QlvPersistentTrad.h"
#include "framework/translation/QlvTradDialogs.h"
#include "framework/translation/QlvTranslate.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvTitle.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte6.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/utils/MainWndFixture.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Variant.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

String Multilang()
{
    return ProgramFolder() + "Multilang/";
}

// Entries are key, kind and text. In these tests kind 1 goes with captions and column titles, 2
// with hints, 3 with pick lists and module texts.
void WriteStore(const String& File, std::initializer_list<std::tuple<const char*, int, const char*>> Entries)
{
    TQlvXMLControlWriterT w;
    w.SetFileName(File);
    for (const auto& [k, p, v] : Entries)
        w.WriteProperty(k, p, v);
    w.Flush();
}

// Gives "?" when the key and kind have no entry, which lets a test tell a missing entry from a
// stored text.
String ReadStore(const String& File, const String& Key, int Kind)
{
    TQlvXMLControlReaderT r;
    r.SetFileName(File);
    return r.ReadValue(Key, Kind, "?");
}

// A small titled form: a button, a label and a grid with a pick-list column and a numbering column.
class TFrmTest : public TQlvTitleForm
{
public:
    explicit TFrmTest(TComponent* AOwner) : TQlvTitleForm(AOwner)
    {
        SetName("FrmTest");
        SetCaption("Test");
        SetBounds(0, 0, 520, 320);
        CreateTitleBar();
        BSave = new TQlvGlassButton(this);
        BSave->SetName("BSave");
        BSave->SetParent(this);
        BSave->SetBounds(10, 40, 100, 30);
        BSave->SetCaption("Salveaza");
        LInfo = new TLabel(this);
        LInfo->SetName("LInfo");
        LInfo->SetParent(this);
        LInfo->SetBounds(120, 40, 120, 20);
        LInfo->SetCaption("Informatii");
        Numbers = new TLabel(this);
        Numbers->SetName("LNumar");
        Numbers->SetParent(this);
        Numbers->SetCaption("125");
        // The field definitions must be complete before CreateDataSet, which builds the table from
        // them. No rows are added: the tests need the columns, not data.
        data.FieldDefs().Add("NR", ftInteger);
        data.FieldDefs().Add("TIP", ftInteger);
        data.FieldDefs().Add("DEN", ftString, 20);
        data.CreateDataSet();
        ds.SetDataSet(&data);
        Grid = new TQlvDBGrid(this);
        Grid->SetName("GridDoc");
        Grid->SetParent(this);
        Grid->SetBounds(10, 80, 480, 200);
        // Returns the new column so the caller can go on setting it up. The static_cast is
        // unchecked and relies on the grid making TQlvDBColumn items.
        auto add = [this](const char* f, const char* title) {
            auto* c = static_cast<TQlvDBColumn*>(Grid->Columns()->Add());
            c->SetFieldName(f);
            c->Title()->SetCaption(title);
            return c;
        };
        add("NR", "Nr.")->SetIsAutonumbering(true);
        TQlvDBColumn* tip = add("TIP", "Tip document");
        tip->SetTranslateValue(true);
        // Each line is a code, == and its text, so code 1 reads Intrare. A translation replaces
        // the texts and has to keep the codes.
        tip->PickList()->SetText("1==Intrare\r\n2==Iesire");
        add("DEN", "Denumire");
        Grid->SetDataSource(&ds);
    }
    TQlvGlassButton* BSave = nullptr;
    TLabel* LInfo = nullptr;
    TLabel* Numbers = nullptr;
    TQlvDBGrid* Grid = nullptr;
    TMemTable data;
    TDataSource ds;
};

// Makes the matching row current and returns false when there is none. The name alone would not
// do, since a control can have a caption row (kind 1) and a hint row (kind 2).
bool LocateRow(TMemTable* CD, const String& Name, int Kind)
{
    return CD->Locate("Name;Type", VarArrayOf({Variant(Name), Variant(Kind)}));
}

// Leaves the edited row current. If the row is missing, ASSERT_TRUE returns from this helper only,
// and the caller runs on.
void SetTrad(TMemTable* CD, const String& Name, int Kind, const String& Value)
{
    ASSERT_TRUE(LocateRow(CD, Name, Kind)) << Name.toStdString();
    CD->Edit();
    CD->FieldByName("Trad")->SetAsString(Value);
    CD->Post();
}

struct TranslationDialogsTest : ::testing::Test
{
    void SetUp() override
    {
        InitQlvImageSource();
        RemoveFolderTree(Multilang());
        // Both files must be in place before TOptObj is made. The assertions after it check that
        // translation of controls is then on and that a local lexicon is open.
        WriteFileBytes(ProgramFolder() + "Defaults.Ini", "[Quelvar]\nLANG=en\n");
        WriteFileBytes(ProgramFolder() + "Traducere.dat", "");
        options = std::make_unique<TOptObj>();
        ASSERT_TRUE(Qlv_TradControls);
        ASSERT_NE(Qlv_LocalLexicon, nullptr);
        // Only the Romanian store exists at this point, so the form comes up with its Romanian
        // captions, the starting texts that the tests expect.
        WriteStore(Multilang() + "RO/FrmTest.FDS", {{"BSave", 1, "Salveaza"}, {"LInfo", 1, "Informatii"}});
        form.reset(NewForm<TFrmTest>(nullptr));
        form->Show();
        h.ProcessMessages();
    }
    // The form goes before the options, whose end saves the local lexicon and clears its global
    // pointer. A test that has already dropped the options is fine, as a second reset does
    // nothing. The language globals outlive the fixture, so they are put back last.
    void TearDown() override
    {
        form.reset();
        options.reset();
        Qlv_TradControls = false;
        Qlv_AltaLimba = false;
        Qlv_Lang = "RO";
    }
    TQlvLexicon Local() { return TQlvLexicon(String(), "LexiconLocal_EN", false, false); }
    // Compares a picture of the form with the one in the fixtures folder and reports the reason
    // for a difference. The failure is not fatal, so the handler that called it still goes on to
    // close its dialog.
    bool Golden(TCustomForm& f, const char* name)
    {
        String why;
        const bool ok = h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/" + name, &why);
        EXPECT_TRUE(ok) << why.toStdString();
        return ok;
    }
    Harness h;
    std::unique_ptr<TOptObj> options;
    std::unique_ptr<TFrmTest> form;
};

TEST_F(TranslationDialogsTest, OptionsKeepTheLocalLexiconForTheSession)
{
    Qlv_LocalLexicon->Write("Salveaza", "Save");
    // Destroying the options object ends the session: the lexicon is written to its file and the
    // global pointer becomes null. The checks below therefore read through a new lexicon.
    options.reset();
    EXPECT_EQ(Qlv_LocalLexicon, nullptr);
    EXPECT_TRUE(FileExists(Multilang() + "LexiconLocal_EN.FDS"));
    TQlvLexicon back(String(), "LexiconLocal_EN", false, false);
    EXPECT_EQ(back.Find("Salveaza", "?"), "Save");
    // SetUp wrote LANG=en in small letters, so finding LANG=EN shows that the options wrote the
    // file again.
    EXPECT_NE(ReadFileBytes(ProgramFolder() + "Defaults.Ini").indexOf("LANG=EN"), -1);
}

TEST_F(TranslationDialogsTest, RightPressOnAButtonTranslatesItsCaption)
{
    h.ExpectModal([&](TCustomForm& f) {
        auto& d = dynamic_cast<TFrmQlvTrad&>(f);
        EXPECT_EQ(d.Caption(), "Object translation");
        EXPECT_EQ(d.PName->Caption(), "BSave.Caption");
        EXPECT_EQ(QlvMemoText(d.Memo), "Salveaza");
        EXPECT_TRUE(d.Memo->ReadOnly());
        // With no stored translation, the editable memo starts from the current caption.
        EXPECT_EQ(QlvMemoText(d.MemoT), "Salveaza");
        Golden(d, "ObjectTranslation.png");
        h.SetText(d.MemoT, "Save");
        h.Click(d.BOk);
    });
    // The hint is empty: only the caption is offered.
    h.MouseDown(form->BSave, mbRight, 5, 5);
    h.ProcessMessages();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(form->BSave->Caption(), "Save");
    EXPECT_EQ(ReadStore(Multilang() + "EN/FrmTest.FDS", "BSave", 1), "Save");
    // No entry was made for the hint, so the reader falls back to "?".
    EXPECT_EQ(ReadStore(Multilang() + "EN/FrmTest.FDS", "BSave", 2), "?");
    EXPECT_EQ(Qlv_LocalLexicon->Find("Salveaza", "?"), "Save");

    // Cancel keeps the caption and the store.
    h.ExpectModal([&](TCustomForm& f) {
        auto& d = dynamic_cast<TFrmQlvTrad&>(f);
        h.SetText(d.MemoT, "Store");
        h.Click(d.BCancel);
    });
    h.MouseDown(form->BSave, mbRight, 5, 5);
    EXPECT_EQ(form->BSave->Caption(), "Save");
    EXPECT_EQ(ReadStore(Multilang() + "EN/FrmTest.FDS", "BSave", 1), "Save");
}

TEST_F(TranslationDialogsTest, LookUpTakesTheLexiconTranslation)
{
    {
        // Goes to the shared lexicon, not the local one, which has no entry for this text. The
        // inner block ends the lexicon's life after Flush, so the dialog has to get the text from
        // the file.
        TQlvLexicon lex("RO", "Lexicon_EN", true, true);
        lex.Write("Salveaza", "Save it");
        lex.Flush(true);
    }
    h.ExpectModal([&](TCustomForm& f) {
        auto& d = dynamic_cast<TFrmQlvTrad&>(f);
        // The look-up fills the memo and leaves the dialog open, so it can be read before Cancel.
        h.Click(d.BTrad);
        EXPECT_EQ(QlvMemoText(d.MemoT), "Save it");
        h.Click(d.BCancel);
    });
    QlvExecTraducere(form->BSave);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(TranslationDialogsTest, TitleBarOpensTheFormTextsAndTheFormRetranslates)
{
    h.ExpectModal([&](TCustomForm& f) {
        auto& d = dynamic_cast<TQlvTradTextFrm&>(f);
        EXPECT_EQ(d.Caption(), "Traducere texte");
        EXPECT_EQ(d.FormOwner, form.get());
        EXPECT_TRUE(LocateRow(d.CD, "FrmTest", 1));
        EXPECT_TRUE(LocateRow(d.CD, "BSave", 1));
        EXPECT_FALSE(LocateRow(d.CD, "BSave", 2)); // no hint
        EXPECT_FALSE(LocateRow(d.CD, "LNumar", 1)); // a number is not offered
        // Kind 4 is the row of a whole grid. It carries a prompt instead of a text, as the titles
        // and pick lists have a dialog of their own.
        ASSERT_TRUE(LocateRow(d.CD, "GridDoc", 4));
        EXPECT_EQ(d.CD->FieldByName("Text")->AsString(), "Press to translate");
        ASSERT_TRUE(LocateRow(d.CD, "LInfo", 1));
        EXPECT_EQ(d.CD->FieldByName("Text")->AsString(), "Informatii");
        // Without a stored translation, the translation field starts as a copy of the source text.
        EXPECT_EQ(d.CD->FieldByName("Trad")->AsString(), "Informatii");
        Golden(d, "TextTranslation.png");
        SetTrad(d.CD, "LInfo", 1, "Information");
        // Emptying a translation must not blank the control: after OK the button still reads
        // Salveaza.
        SetTrad(d.CD, "BSave", 1, "");
        h.Click(d.BOk);
    });
    ASSERT_NE(form->TitleBar(), nullptr);
    QlvExecTraducere(form->TitleBar());
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(form->LInfo->Caption(), "Information");
    EXPECT_EQ(form->BSave->Caption(), "Salveaza");
    EXPECT_EQ(ReadStore(Multilang() + "EN/FrmTest.FDS", "LInfo", 1), "Information");
    EXPECT_EQ(ReadStore(Multilang() + "EN/FrmTest.FDS", "BSave", 1), "?"); // an empty translation is not written
    EXPECT_EQ(Qlv_LocalLexicon->Find("Informatii", "?"), "Information");
}

TEST_F(TranslationDialogsTest, GridDialogSetsTitlesAndPickLists)
{
    // Written after the form was shown, so the live title is still Denumire. The dialog takes that
    // as the source title and Name, from the file, as its translation.
    WriteStore(Multilang() + "EN/FrmTest.FDS", {{"GridDoc.Title.DEN", 1, "Name"}});
    h.ExpectModal([&](TCustomForm& f) {
        auto& d = dynamic_cast<TFrmTradGrid&>(f);
        EXPECT_EQ(d.Caption(), "Grid translate");
        EXPECT_EQ(d.FormaName, "FrmTest");
        EXPECT_EQ(d.GridOrigName, "GridDoc");
        // One row of source titles and one of translations, with a field per grid column.
        EXPECT_EQ(d.CD->RecordCount(), 2);
        EXPECT_EQ(d.CDP->RecordCount(), 4);
        d.CD->SetRecNo(1);
        EXPECT_EQ(d.CD->FieldByName("DEN")->AsString(), "Denumire");
        EXPECT_TRUE(d.CD->FieldByName("NR")->AsString().isEmpty()); // the numbering column is never read
        d.CD->SetRecNo(2);
        EXPECT_EQ(d.CD->FieldByName("DEN")->AsString(), "Name");
        // A column without pick list leaves the memos empty; the pick-list column shows its lists.
        d.GridCellSelected(1, "DEN");
        EXPECT_TRUE(QlvMemoText(d.Memo).isEmpty());
        d.GridCellSelected(2, "TIP");
        EXPECT_EQ(d.LastField, "TIP");
        EXPECT_EQ(QlvMemoText(d.Memo), "1==Intrare\r\n2==Iesire");
        Golden(d, "GridTranslation.png");
        d.MemoT->SetText("1==Entry\r\n2==Exit");
        // Setting the text from code does not move the focus, so the exit handler is called by
        // hand to take the edited list over before OK.
        d.MemoTExit(nullptr);
        // Row 2 holds the translations; an edit in row 1 would change the source titles instead.
        d.CD->SetRecNo(2);
        d.CD->Edit();
        d.CD->FieldByName("TIP")->SetAsString("Document type");
        d.CD->Post();
        h.Click(d.BOk);
    });
    QlvExecTraducere(form->Grid);
    EXPECT_EQ(h.PendingExpectations(), 0);
    const String store = Multilang() + "EN/FrmTest.FDS";
    // Columns count from 0: NR is 0, TIP is 1 and DEN is 2.
    EXPECT_EQ(form->Grid->Column(1)->Title()->Caption(), "Document type");
    // A string list ends its last line with a line break too, so trimmed() is needed for the
    // comparison.
    EXPECT_EQ(form->Grid->Column(1)->PickList()->Text().trimmed(), "1==Entry\r\n2==Exit");
    EXPECT_EQ(ReadStore(store, "GridDoc.Title.TIP", 1), "Document type");
    EXPECT_EQ(ReadStore(store, "GridDoc.PickList.TIP", 3).trimmed(), "1==Entry\r\n2==Exit");
    // The title stored before the dialog opened must survive the save, though it was not edited.
    EXPECT_EQ(ReadStore(store, "GridDoc.Title.DEN", 1), "Name");
    EXPECT_EQ(ReadStore(store, "GridDoc.Title.NR", 1), "?");
    EXPECT_EQ(Qlv_LocalLexicon->Find("Tip document", "?"), "Document type");
    EXPECT_EQ(Qlv_LocalLexicon->Find("1==Intrare\r\n2==Iesire", "?").trimmed(), "1==Entry\r\n2==Exit");
    EXPECT_EQ(Qlv_LocalLexicon->Find("Denumire", "?"), "?"); // unchanged titles are not entered
}

TEST_F(TranslationDialogsTest, MainWindowListsTheTextModulesAndSavingMl6RetranslatesIt)
{
    InitTextModules();
    ASSERT_TRUE(Ml6);
    ASSERT_GT(Ml6->TemplateCount(), 0);
    // The first template that holds words (an empty one is not offered).
    TmlText* first = nullptr;
    // Stops at the first template whose text is not skipped; the dialog has no row for a skipped
    // one, and SetTrad would fail on it.
    for (int i = 0; i < Ml6->TemplateCount() && !first; ++i)
        if (!QlvTradSkippedValue(Ml6->Templates(i)->Text()))
            first = Ml6->Templates(i);
    ASSERT_NE(first, nullptr);
    const String name = first->Name();
    ResetMainWndLayout();
    // Owned like the program's main window.
    std::unique_ptr<TDataWnd> w(NewForm<TDataWnd>(Application));
    w->Show();
    h.ProcessMessages();
    int modules = 0;
    // The outer handler counts the module rows, then opens the Ml6 row, which brings up a second
    // dialog of the same class.
    h.ExpectModal([&](TCustomForm& f) {
        auto& d = dynamic_cast<TQlvTradTextFrm&>(f);
        d.CD->First();
        while (!d.CD->Eof())
        {
            // Kind 6 is the row of a text module. Like a grid, it shows a prompt in place of a
            // text.
            if (d.CD->FieldByName("Type")->AsInteger() == 6)
            {
                ++modules;
                EXPECT_EQ(d.CD->FieldByName("Text")->AsString(), "Press to translate");
            }
            d.CD->Next();
        }
        ASSERT_TRUE(LocateRow(d.CD, "Ml6", 6));
        // Queued inside the outer handler, just before OpenRow, so that it meets the inner dialog
        // and not the outer one.
        h.ExpectModal([&](TCustomForm& inner) {
            auto& m = dynamic_cast<TQlvTradTextFrm&>(inner);
            EXPECT_EQ(m.FormOwner, Ml6);
            SetTrad(m.CD, name, 3, "Translated text");
            h.Click(m.BOk);
        });
        // Works on the current row. The loop above left the cursor at the end, so LocateRow has to
        // come first.
        d.OpenRow();
        // Cancelling here does not undo the module's translation: OK in the inner dialog has
        // already stored it and changed the text of Ml6.
        h.Click(d.BCancel);
    });
    QlvExecTraducere(w.get());
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(modules, 9);
    EXPECT_EQ(first->Text(), "Translated text");
    EXPECT_EQ(ReadStore(Multilang() + "EN/Ml6.FDS", name, 3), "Translated text");
    // The window is freed while the modules still exist. The checks on first come earlier for the
    // same reason, as it points to a template of Ml6.
    w.reset();
    DoneTextModules();
}

TEST_F(TranslationDialogsTest, ComponentWithoutOwnerIsRefused)
{
    TLabel orphan(nullptr);
    orphan.SetCaption("Fara");
    // A message with an OK button is expected here, not a translation dialog; the handler just
    // dismisses it.
    h.ExpectModal([&](TCustomForm& f) { h.Click(h.Find<TButton>(&f, "BtnOk")); });
    QlvExecTraducere(&orphan);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(orphan.Caption(), "Fara");
}
} // namespace
