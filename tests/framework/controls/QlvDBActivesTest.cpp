/*
 * Binds the data-aware edit, memo, check box, combo and radio group to a small table in memory and
 * checks both directions, from record to screen and from user input to field. An edit or memo puts
 * the table into edit mode when typed in and writes the field when the focus leaves, so those
 * tests move the focus to a second edit and let the messages run. Check boxes, combos and radio
 * groups write at once. Nothing is stored in the record until the test calls Post. Dialogs and
 * touch keyboards are replaced by global hooks.
 */
#include "framework/controls/QlvDBActives.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvLabels.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/testing/Harness.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"

#include <set>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

// Keeps two records, so that moving between them shows whether a control follows. Fields left out
// stay null on purpose: tests rely on the first record having no BIFA, DATA, SUMA or OBS.
struct DBActiveTest : ::testing::Test
{
    void SetUp() override
    {
        t.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        t.FieldDefs().Add(QStringLiteral("NAME"), ftString, 20);
        t.FieldDefs().Add(QStringLiteral("OBS"), ftString, 200);
        t.FieldDefs().Add(QStringLiteral("ACTIV"), ftString, 10);
        t.FieldDefs().Add(QStringLiteral("BIFA"), ftBoolean);
        t.FieldDefs().Add(QStringLiteral("DATA"), ftDate);
        t.FieldDefs().Add(QStringLiteral("SUMA"), ftFMTBcd, 4);
        t.CreateDataSet();
        t.Append();
        t.FieldByName("ID")->SetAsInteger(1);
        t.FieldByName("NAME")->SetAsString("Popescu");
        t.FieldByName("ACTIV")->SetAsString("yes");
        t.Post();
        t.Append();
        t.FieldByName("ID")->SetAsInteger(2);
        t.FieldByName("NAME")->SetAsString("Ionescu");
        t.FieldByName("ACTIV")->SetAsString("maybe");
        t.FieldByName("BIFA")->SetAsBoolean(true);
        t.Post();
        t.First();
        form = NewForm<TForm>(nullptr);
        form->SetName("FTest");
        // Owned by the form and deleted with it. The table is a member of the fixture, so it is
        // still there while the form's controls let go of it.
        ds = new TDataSource(form);
        ds->SetDataSet(&t);
        // Somewhere for the focus to go, placed low enough not to cover the controls under test.
        other = new TEdit(form);
        other->SetParent(form);
        other->SetTop(200);
    }
    void TearDown() override
    {
        delete form;
        // The hook may hold a pointer to this fixture, so it must not outlive the test.
        Qlv_MsgDlgHook() = nullptr;
        Qlv_WizzStarted = false;
        Qlv_Memo = nullptr;
        TouchScreenMode = false;
        QlvExecuteDBAlphaKeys = nullptr;
        Qlv_NoticePath.clear();
    }
    TQlvDBActiveEdit* DateEdit()
    {
        auto* e = new TQlvDBActiveEdit(form);
        e->SetParent(form);
        // The 1 in the mask keeps the dots as part of the text, so an empty date reads "  .  .
        // " and not "".
        e->SetEditMask("!99.99.0000;1;_");
        e->SetDataSource(ds);
        e->SetDataField("DATA");
        return e;
    }
    TQlvDBActiveEdit* AmountEdit()
    {
        auto* e = new TQlvDBActiveEdit(form);
        e->SetParent(form);
        e->SetDataSource(ds);
        e->SetDataField("SUMA");
        return e;
    }
    // Counts the message dialogs and remembers the last text.
    void CatchMessages()
    {
        // Answers OK at once, so no real dialog can hold up the test.
        Qlv_MsgDlgHook() = [this](const String& text, const String&, int, uint32_t, int, int) {
            ++messages;
            lastMessage = text;
            return int(mrOk);
        };
    }
    int messages = 0;
    String lastMessage;
    TMemTable t;
    TForm* form = nullptr;
    TDataSource* ds = nullptr;
    TEdit* other = nullptr;
    Harness h;
};

TEST_F(DBActiveTest, EditShowsTheFieldAndFollowsTheRecord)
{
    auto* e = new TQlvDBActiveEdit(form);
    e->SetParent(form);
    e->SetDataSource(ds);
    e->SetDataField("NAME");
    EXPECT_EQ(e->Text(), "Popescu");
    t.Next();
    EXPECT_EQ(e->Text(), "Ionescu");
    // Without a field name the edit has nothing to show and empties itself.
    e->SetDataField("");
    EXPECT_EQ(e->Text(), "");
}

TEST_F(DBActiveTest, TypedTextIsWrittenOnExitAndPosted)
{
    auto* e = new TQlvDBActiveEdit(form);
    e->SetParent(form);
    e->SetDataSource(ds);
    e->SetDataField("NAME");
    String before;
    // The handler gets the typed text by reference just before it is written. What it leaves there
    // goes into the field and is then shown in the edit.
    e->OnBeforeUpdateData = [&](TObject*, String& s) { before = s; s = s.toUpper(); };
    form->Show();
    e->SetFocus();
    h.ProcessMessages();
    h.SetText(e, "Vasilescu");
    // Typing alone opens the record for editing; the field gets its value only on exit.
    EXPECT_EQ(t.State(), dsEdit);
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(before, "Vasilescu");
    EXPECT_EQ(t.FieldByName("NAME")->AsString(), "VASILESCU");
    EXPECT_EQ(e->Text(), "VASILESCU");
    t.Post();
    // Leaving the record and coming back shows that the value was stored and not just held in the
    // edit buffer.
    t.Next();
    t.First();
    EXPECT_EQ(t.FieldByName("NAME")->AsString(), "VASILESCU");
}

TEST_F(DBActiveTest, ReadOnlyTableIsNotChanged)
{
    auto* e = new TQlvDBActiveEdit(form);
    e->SetParent(form);
    e->SetDataSource(ds);
    e->SetDataField("NAME");
    // With automatic editing off typing can't open the record, so the exit has nothing to write.
    ds->SetAutoEdit(false);
    form->Show();
    e->SetFocus();
    h.SetText(e, "Altul");
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(t.FieldByName("NAME")->AsString(), "Popescu");
}

TEST_F(DBActiveTest, MemoWritesItsText)
{
    auto* m = new TQlvDBActiveMemo(form);
    m->SetParent(form);
    m->SetDataSource(ds);
    m->SetDataField("OBS");
    EXPECT_EQ(m->Text(), "");
    form->Show();
    m->SetFocus();
    h.SetText(m, "nota");
    other->SetFocus();
    h.ProcessMessages();
    // Only the start is compared, so a line break added after the text would not matter.
    EXPECT_TRUE(t.FieldByName("OBS")->AsString().startsWith("nota"));
}

TEST_F(DBActiveTest, FreedDataSourceUnbinds)
{
    auto* e = new TQlvDBActiveEdit(form);
    e->SetParent(form);
    e->SetDataSource(ds);
    e->SetDataField("NAME");
    // The edit must drop its pointer when the source goes first, or it would be left with a
    // dangling one.
    delete ds;
    EXPECT_EQ(e->DataSource(), nullptr);
}
TEST_F(DBActiveTest, CheckBoxReadsValueListsAndWritesTheFirstEntry)
{
    auto* c = new TQlvDBActiveCheckBox(form);
    c->SetParent(form);
    // Any entry of the list counts as checked, in any case, so "yes" matches. "maybe" is in
    // neither list and shows as grayed.
    c->SetValueChecked("Y;Yes");
    c->SetDataSource(ds);
    c->SetDataField("ACTIV");
    EXPECT_EQ(c->State(), cbChecked);
    t.Next();
    EXPECT_EQ(c->State(), cbGrayed);
    t.First();
    form->Show();
    h.Click(c);
    EXPECT_EQ(c->State(), cbUnchecked);
    // No unchecked value was set, so the default "False" is written. Checking writes "Y", the
    // first entry, even though the field held "yes" before.
    EXPECT_EQ(t.FieldByName("ACTIV")->AsString(), "False");
    h.Click(c);
    EXPECT_EQ(t.FieldByName("ACTIV")->AsString(), "Y");

    auto* b = new TQlvDBActiveCheckBox(form);
    b->SetParent(form);
    b->SetTop(40);
    b->SetDataSource(ds);
    b->SetDataField("BIFA");
    EXPECT_EQ(b->State(), cbGrayed); // null
    t.Next();
    EXPECT_EQ(b->State(), cbChecked);
}

// A 0 in a 1/0 field (as the documents' check boxes bind) paints an empty box, a 1 a tick: the check picture's
// cells are the check box's states, not a button's normal, disabled and hot looks.
TEST_F(DBActiveTest, CheckBoxOverAZeroPaintsNoTick)
{
    TMemTable z;
    z.FieldDefs().Add(QStringLiteral("FACT"), ftInteger);
    z.CreateDataSet();
    for (int v : {0, 1}) {
        z.Append();
        z.FieldByName("FACT")->SetAsInteger(v);
        z.Post();
    }
    z.First();
    auto* zs = new TDataSource(form);
    zs->SetDataSet(&z);
    TBitmap* g = GetImageSource()->GlifeGetImage(glCheck);
    ASSERT_NE(g, nullptr);
    // The picture holds three cells side by side, one for each state.
    const int sliceW = g->Width() / 3, glyphH = g->Height();
    auto* c = new TQlvDBActiveCheckBox(form);
    c->SetParent(form);
    c->SetBounds(0, 0, 120, glyphH);
    c->SetColor(clWhite);
    c->Font()->SetHeight(-8); // shorter than the glyph: the glyph stays at the top left
    c->SetCaption("F");
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    c->SetDataSource(zs);
    c->SetDataField("FACT");
    form->Show();
    // The colours inside the glyph's cell, its frame left out
    auto inside = [&] {
        const QImage img = h.Grab(c);
        std::set<unsigned> colours;
        // Three pixels are left out on each side to skip the frame. Counting distinct colours
        // works whatever colours the picture uses: an empty box has one and a tick adds more.
        for (int y = 3; y < glyphH - 3; ++y)
            for (int x = 3; x < sliceW - 3; ++x)
                colours.insert(unsigned(h.Pixel(img, x, y)));
        return colours.size();
    };
    // An ASSERT, because the pixels mean nothing if the box is in the wrong state.
    ASSERT_EQ(c->State(), cbUnchecked);
    EXPECT_EQ(inside(), 1u);
    z.Next();
    ASSERT_EQ(c->State(), cbChecked);
    EXPECT_GT(inside(), 1u);
}

TEST_F(DBActiveTest, CheckBoxOverATableThatCannotEditStays)
{
    auto* c = new TQlvDBActiveCheckBox(form);
    c->SetParent(form);
    c->SetDataSource(ds);
    c->SetDataField("ACTIV");
    c->SetValueChecked("yes");
    // The click must change neither side, or the box would show a value that the field doesn't
    // have.
    ds->SetAutoEdit(false);
    form->Show();
    h.Click(c);
    EXPECT_EQ(c->State(), cbChecked);
    EXPECT_EQ(t.FieldByName("ACTIV")->AsString(), "yes");
}
TEST_F(DBActiveTest, RadioGroupButtonsStandForValuesOrCaptions)
{
    auto* g = new TQlvDBActiveRadioGroup(form);
    g->SetParent(form);
    g->SetBounds(0, 0, 200, 60);
    g->Items()->Add("A");
    g->Items()->Add("B");
    TStringList vals;
    // An empty value makes the button stand for its caption, so the first means "A" while the
    // second means "2" and not "B".
    vals.Add("");
    vals.Add("2");
    g->SetValues(&vals);
    EXPECT_EQ(g->GetButtonValue(0), "A");
    EXPECT_EQ(g->GetButtonValue(1), "2");
    EXPECT_EQ(g->RadioByValue(2), g->Buttons()[1]);
    EXPECT_EQ(g->RadioByIndex(5), nullptr);
    g->SetDataSource(ds);
    g->SetDataField("ACTIV");
    EXPECT_EQ(g->ItemIndex(), -1); // "yes" is no button's value
    form->Show();
    int changes = 0;
    g->OnChange = [&](TObject*) { ++changes; };
    h.Click(g->Buttons()[1]);
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(g->Value(), "2");
    // Written by the click itself, without leaving the group.
    EXPECT_EQ(t.FieldByName("ACTIV")->AsString(), "2");
    EXPECT_EQ(changes, 1);
    // Cancelling brings "yes" back into the field, and the group follows to no choice.
    t.Cancel();
    EXPECT_EQ(g->ItemIndex(), -1);
    ds->SetAutoEdit(false);
    h.Click(g->Buttons()[0]);
    EXPECT_EQ(g->ItemIndex(), -1);
    EXPECT_EQ(t.FieldByName("ACTIV")->AsString(), "yes");
    // a caption added later may be the one the field names
    g->Items()->Add("yes");
    // The third button has no entry in the value list, so its caption "yes" counts and now matches
    // the field.
    EXPECT_EQ(g->ItemIndex(), 2);
}
TEST_F(DBActiveTest, RadioGroupKeysWriteAndEscapeResets)
{
    auto* g = new TQlvDBActiveRadioGroup(form);
    g->SetParent(form);
    g->SetBounds(0, 0, 200, 60);
    g->Items()->Add("A");
    g->Items()->Add("B");
    g->SetDataSource(ds);
    g->SetDataField("ACTIV");
    form->Show();
    g->Buttons()[1]->SetFocus();
    h.Key(g->Buttons()[1], VK_SPACE);
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(t.FieldByName("ACTIV")->AsString(), "B");
    // Marks the link as changed by hand, so that Escape has something to reset. The key is sent to
    // the button and has to reach the group.
    g->GetDataLink()->Modify();
    h.Key(g->Buttons()[1], VK_ESCAPE);
    EXPECT_FALSE(g->GetDataLink()->Modified());
}

TEST_F(DBActiveTest, TranslatedComboShowsTextsAndWritesValues)
{
    t.Edit();
    t.FieldByName("ACTIV")->SetAsString("D");
    t.Post();
    auto* c = new TQlvDBActiveCombo(form);
    c->SetParent(form);
    c->SetStyle(csDropDownList);
    // Each entry is the stored value and the shown text with == between them.
    c->Items()->Add("D==Da");
    c->Items()->Add("N==Nu");
    c->SetTranslateValue(true);
    EXPECT_EQ(c->Items()->Strings(0), "Da");
    // The original entries are kept beside the shown ones, which is how the list gets its raw form
    // back when translation is switched off below.
    EXPECT_EQ(c->OrigItems()->Count(), 2);
    c->SetDataSource(ds);
    c->SetDataField("ACTIV");
    EXPECT_EQ(c->GetComboText(), "Da");
    form->Show();
    c->SetFocus();
    h.Type(c, "x"); // typing chooses nothing
    EXPECT_EQ(c->GetComboText(), "Da");
    h.Key(c, VK_DOWN);
    EXPECT_EQ(c->GetComboText(), "Nu");
    // The field receives the value "N" and never the shown text, and it does so at the key press.
    EXPECT_EQ(t.FieldByName("ACTIV")->AsString(), "N");
    t.Post();
    // Moving away and back makes the combo translate the stored "N" again.
    t.Next();
    t.First();
    EXPECT_EQ(c->GetComboText(), "Nu");
    c->SetTranslateValue(false);
    EXPECT_EQ(c->Items()->Strings(1), "N==Nu");
}

TEST_F(DBActiveTest, DateWithBlankMonthAndYearTakesTheWorkingOnes)
{
    struct { int month; const char* expected; } cases[] = {{3, "12.03.2024"}, {11, "12.11.2024"}};
    const int oldMonth = QLVDB_DEFAULT_MONTH, oldYear = QLVDB_DEFAULT_YEAR;
    for (const auto& c : cases) {
        QLVDB_DEFAULT_MONTH = c.month;
        QLVDB_DEFAULT_YEAR = 2024;
        auto* e = DateEdit();
        e->DefaultMonthYear = true;
        form->Show();
        e->SetFocus();
        e->SetSelStart(0);
        // The two digits complete the day, and month and year are filled in right away, before the
        // exit: 12 with working month 3 gives 12.03.2024, the month padded to two digits.
        h.Type(e, "12");
        EXPECT_EQ(e->Text(), c.expected) << c.month;
        other->SetFocus();
        h.ProcessMessages();
        EXPECT_EQ(DateToStr(t.FieldByName("DATA")->AsDateTime()), c.expected) << c.month;
        // Drops the date, so the next case starts again from an empty field.
        t.Cancel();
        delete e;
    }
    QLVDB_DEFAULT_MONTH = oldMonth;
    QLVDB_DEFAULT_YEAR = oldYear;
}

TEST_F(DBActiveTest, MonthAndYearReadOnlyTakeNoTyping)
{
    t.Edit();
    t.FieldByName("DATA")->SetAsDateTime(StrToDate("15.03.2024"));
    auto* e = DateEdit();
    e->MonthYearReadOnly = true;
    form->Show();
    e->SetFocus();
    // Position 3 is the first digit of the month. Typing and Backspace are both refused there,
    // while the day at position 0 still takes a digit: 15 becomes 25.
    e->SetSelStart(3);
    h.Type(e, "9");
    h.Key(e, VK_BACK);
    EXPECT_EQ(e->Text(), "15.03.2024");
    e->SetSelStart(0);
    h.Type(e, "2");
    EXPECT_EQ(e->Text(), "25.03.2024");
}

TEST_F(DBActiveTest, DeletingInADateClearsTheWholeDate)
{
    t.Edit();
    t.FieldByName("DATA")->SetAsDateTime(StrToDate("15.03.2024"));
    t.Post();
    auto* e = DateEdit();
    form->Show();
    e->SetFocus();
    e->SetSelStart(4);
    // One Delete anywhere empties the whole date, since a date with a digit missing can't be
    // stored. The field turns null at once and the record stays open for editing.
    h.Key(e, VK_DELETE);
    EXPECT_TRUE(t.FieldByName("DATA")->IsNull());
    EXPECT_EQ(e->Text(), "  .  .    ");
    EXPECT_EQ(t.State(), dsEdit);
}

TEST_F(DBActiveTest, BadDateIsReportedButABlankOneIsNot)
{
    CatchMessages();
    String errorText;
    auto* e = DateEdit();
    e->OnErrorUpdateData = [&](TObject*, String& s) { errorText = s; };
    form->Show();
    e->SetFocus();
    // Neither the day nor the month exists, so the conversion fails on exit: one message, then the
    // error event with the text as typed.
    h.SetText(e, "45.13.2024");
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(lastMessage, "Data este eronata !!");
    EXPECT_EQ(errorText, "45.13.2024");
    EXPECT_TRUE(t.FieldByName("DATA")->IsNull());
    EXPECT_EQ(e->Text(), "  .  .    "); // the field's value is shown again

    // a date typed and wiped again is no error
    e->SetFocus();
    h.SetText(e, "1");
    // The edit has been changed but holds only the blank mask, which counts as no date and not as
    // a bad one.
    h.SetText(e, "");
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(messages, 1);

    // a failure of another kind only raises the error event
    auto* n = AmountEdit();
    // Thrown from the handler that runs before the write, so the field is never reached. The error
    // event still gets the typed "7", and the edit goes back to the field's empty value.
    n->OnBeforeUpdateData = [](TObject*, String&) { throw Exception("refused"); };
    errorText.clear();
    n->OnErrorUpdateData = [&](TObject*, String& s) { errorText = s; };
    n->SetFocus();
    h.SetText(n, "7");
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(errorText, "7");
    EXPECT_EQ(n->Text(), "");
}

TEST_F(DBActiveTest, AmountTypedAsAnExpression)
{
    const int oldDecimals = Qlv_ZecimaleCalc;
    // Results are rounded to this many decimals, so 10/3 gives 3,33.
    Qlv_ZecimaleCalc = 2;
    // Enter and = work the sum out on the spot. The case with key 0 presses neither: the edit
    // keeps "2+0,5", with the point turned into a comma, until the exit makes it 2,5.
    struct { const char* typed; std::uint16_t key; const char* shown; } cases[] = {
        {"12*3", VK_RETURN, "36"}, {"10/3", VK_RETURN, "3,33"}, {"2+0.5", 0, "2,5"}, {"7-2", '=', "5"}};
    auto* e = AmountEdit();
    form->Show();
    for (const auto& c : cases) {
        e->SetFocus();
        // The new expression has to replace the last result and not be added to it.
        e->SelectAll();
        h.Type(e, c.typed);
        if (c.key == '=')
            h.Type(e, "=");
        else if (c.key)
            h.Key(e, c.key);
        EXPECT_EQ(e->Text(), c.key ? c.shown : String(c.typed).replace('.', ',')) << c.typed;
        other->SetFocus(); // an expression still standing is worked out when the record takes it
        h.ProcessMessages();
        EXPECT_EQ(t.FieldByName("SUMA")->Text(), c.shown) << c.typed;
    }
    // an empty amount leaves the field null
    e->SetFocus();
    h.SetText(e, "");
    other->SetFocus();
    h.ProcessMessages();
    // An emptied amount is stored as null and not as zero.
    EXPECT_TRUE(t.FieldByName("SUMA")->IsNull());
    Qlv_ZecimaleCalc = oldDecimals;
}

TEST_F(DBActiveTest, FirstLetterIsCapitalisedUnlessSkipped)
{
    auto* e = new TQlvDBActiveEdit(form);
    e->SetParent(form);
    e->SetDataSource(ds);
    e->SetDataField("OBS");
    form->Show();
    e->SetFocus();
    h.Type(e, "ab");
    EXPECT_EQ(e->Text(), "Ab");
    // With everything selected the next letter is again the first one, so only the flag can
    // explain why it stays small.
    e->SelectAll();
    e->SkipCapitalFirst = true;
    h.Type(e, "cd");
    EXPECT_EQ(e->Text(), "cd");
}

TEST_F(DBActiveTest, ScriptLinesOnlyWhileEditing)
{
    TMemo script(nullptr);
    Qlv_Memo = &script;
    Qlv_WizzStarted = true;
    auto* l = new TQlvActiveLabel(form);
    l->SetParent(form);
    l->SetCaption("&Nume#client");
    auto* e = new TQlvDBActiveEdit(form);
    e->SetName("EdNume");
    e->SetParent(form);
    e->SetLabel(l);
    e->SetDataSource(ds);
    e->SetDataField("NAME");
    form->Show();
    e->SetFocus();
    // The table is still browsing, so this exit writes no line.
    other->SetFocus(); // browsing: nothing recorded
    h.ProcessMessages();
    EXPECT_EQ(script.Lines()->Count(), 0);
    e->SetFocus();
    h.SetText(e, "Radu");
    e->AddWiz(true);
    ASSERT_EQ(script.Lines()->Count(), 2);
    // The label's caption is recorded without its & and # signs: "&Nume#client" becomes
    // Numeclient. Passing true to AddWiz adds the second line, for Enter.
    EXPECT_TRUE(script.Lines()->Strings(0).endsWith("EdNume', 'Radu', 'Numeclient');")) << script.Lines()->Strings(0).toStdString();
    EXPECT_TRUE(script.Lines()->Strings(1).endsWith("EdNume', '[Enter]', 'Numeclient');"));

    // the combo records each change, not its exit
    script.Lines()->Clear();
    auto* c = new TQlvDBActiveCombo(form);
    c->SetName("CbActiv");
    c->SetParent(form);
    c->SetStyle(csDropDownList);
    c->Items()->Add("yes");
    c->Items()->Add("no");
    c->SetDataSource(ds);
    c->SetDataField("ACTIV");
    c->SetFocus();
    h.ProcessMessages();
    // Moving the focus here left the edit while the table was being edited, which may have written
    // lines of its own.
    script.Lines()->Clear();
    int changes = 0;
    c->OnChange = [&](TObject*) { ++changes; };
    h.Key(c, VK_DOWN);
    other->SetFocus();
    h.ProcessMessages();
    ASSERT_GE(changes, 1);
    // As many lines as change events, so leaving the combo added none. The recorded 1 is the
    // zero-based index of "no".
    ASSERT_EQ(script.Lines()->Count(), changes) << script.Lines()->Text().toStdString();
    EXPECT_TRUE(script.Lines()->Strings(0).endsWith("CbActiv', '1', 'no');")) << script.Lines()->Strings(0).toStdString();
}

TEST_F(DBActiveTest, TranslatedComboKeepsEntriesAddedLater)
{
    auto* c = new TQlvDBActiveCombo(form);
    c->SetParent(form);
    c->SetStyle(csDropDownList);
    // Translation is on before the list has any entries, so each one is split as it arrives. An
    // insert must land at the same index in both lists, or a stored value would be paired with the
    // wrong text.
    c->SetTranslateValue(true);
    c->Items()->Add("D==Da");
    c->Items()->Insert(0, "N==Nu");
    ASSERT_EQ(c->Items()->Count(), 2);
    EXPECT_EQ(c->Items()->Strings(0), "Nu");
    EXPECT_EQ(c->Items()->Strings(1), "Da");
    EXPECT_EQ(c->OrigItems()->Strings(0), "N==Nu");
    EXPECT_EQ(c->OrigItems()->Strings(1), "D==Da");
    t.Edit();
    t.FieldByName("ACTIV")->SetAsString("D");
    c->SetDataSource(ds);
    c->SetDataField("ACTIV");
    EXPECT_EQ(c->GetComboText(), "Da");
}

TEST_F(DBActiveTest, ControlsAnswerWithTheirFieldLink)
{
    auto* e = new TQlvDBActiveEdit(form);
    auto* m = new TQlvDBActiveMemo(form);
    auto* c = new TQlvDBActiveCombo(form);
    auto* k = new TQlvDBActiveCheckBox(form);
    auto* g = new TQlvDBActiveRadioGroup(form);
    // The message returns the address of the control's own link, so a caller can get it without
    // knowing the class. It works with no data source set.
    EXPECT_EQ(e->Perform(CM_GETDATALINK, 0, 0), LRESULT(e->GetDataLink()));
    EXPECT_EQ(m->Perform(CM_GETDATALINK, 0, 0), LRESULT(m->GetDataLink()));
    EXPECT_EQ(c->Perform(CM_GETDATALINK, 0, 0), LRESULT(c->GetDataLink()));
    EXPECT_EQ(k->Perform(CM_GETDATALINK, 0, 0), LRESULT(k->GetDataLink()));
    EXPECT_EQ(g->Perform(CM_GETDATALINK, 0, 0), LRESULT(g->GetDataLink()));
}

TEST_F(DBActiveTest, TouchScreenKeyboardWritesTheField)
{
    TouchScreenMode = true;
    TColor colourWhileOpen = 0;
    int answer = 1;
    QlvExecuteDBAlphaKeys = [&](bool, bool, TWinControl* c, TDataSource* src, const String& field, String& text) {
        colourWhileOpen = c->Color();
        EXPECT_EQ(src, ds);
        EXPECT_EQ(field, "NAME");
        // The text is filled in for both answers, so the unchanged field after answer 2 shows that
        // the return value decides.
        text = "Tastat";
        return answer;
    };
    auto* e = new TQlvDBActiveEdit(form);
    e->SetParent(form);
    e->SetDataSource(ds);
    e->SetDataField("NAME");
    form->Show();
    h.Click(e); // browsing: no keyboard
    // Still zero because the hook has not run.
    EXPECT_EQ(colourWhileOpen, 0);
    t.Edit();
    answer = 2;
    h.Click(e);
    // The edit wears the touch colour only while the keyboard is open and takes its own back
    // afterwards.
    EXPECT_EQ(colourWhileOpen, QlvTouchEditColor);
    EXPECT_EQ(t.FieldByName("NAME")->AsString(), "Popescu");
    EXPECT_NE(e->Color(), QlvTouchEditColor);
    answer = 1;
    h.Click(e);
    EXPECT_EQ(t.FieldByName("NAME")->AsString(), "Tastat");
}

TEST_F(DBActiveTest, TouchScreenComboShowsThePlainKeyboardInPlaceOfTheList)
{
    TouchScreenMode = true;
    int plain = 0, dataAware = 0;
    TColor colourWhileOpen = 0;
    QlvAlphaKeysExecute = [&](const String&, bool, bool, TControl* c, String& text) {
        ++plain;
        colourWhileOpen = c->Color();
        // The keyboard starts from the text the combo is showing.
        EXPECT_EQ(text, "yes");
        return 1;
    };
    QlvExecuteDBAlphaKeys = [&](bool, bool, TWinControl*, TDataSource*, const String&, String&) { return ++dataAware; };
    auto* c = new TQlvDBActiveCombo(form);
    c->SetParent(form);
    c->SetStyle(csDropDownList);
    c->Items()->Add("yes");
    c->SetDataSource(ds);
    c->SetDataField("ACTIV");
    form->Show();
    h.MouseDown(c, mbLeft, 5, 5);
    h.MouseUp(c, mbLeft, 5, 5);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(colourWhileOpen, QlvTouchEditColor);
    EXPECT_NE(c->Color(), QlvTouchEditColor);
    // a data-aware edit opens only its own keyboard, not the plain one of the unbound edit too
    t.Edit();
    auto* e = new TQlvDBActiveEdit(form);
    e->SetParent(form);
    e->SetTop(60);
    e->SetDataSource(ds);
    e->SetDataField("NAME");
    h.Click(e);
    // Unchanged since the combo: the click on the edit raised only the data-aware count.
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(dataAware, 1);
    // TearDown doesn't clear this hook, and it refers to locals of this test.
    QlvAlphaKeysExecute = nullptr;
}

TEST_F(DBActiveTest, MemoNoticeIsSavedOnYes)
{
    const String folder = ProgramFolder() + "notice/";
    ForceDirectories(folder);
    Qlv_NoticePath = folder;
    int answer = mrNo;
    CatchMessages();
    // A copy of the counting hook, taken before the global is replaced. Calling through the global
    // inside the new hook would call itself without end.
    auto hook = Qlv_MsgDlgHook();
    Qlv_MsgDlgHook() = [&](const String& text, const String& cap, int type, uint32_t b, int d, int hc) {
        hook(text, cap, type, b, d, hc);
        return answer;
    };
    auto* m = new TQlvDBActiveMemo(form);
    m->SetParent(form);
    m->Lines()->Add("de trimis");
    form->Show();
    h.DblClick(m);
    EXPECT_EQ(lastMessage, "Send to QuelvarGroup Notice?");
    TStringList found;
    FindFiles(folder, "Notice*.txt", found);
    // Answering No asks the question but leaves no file.
    EXPECT_EQ(found.Count(), 0);
    answer = mrYes;
    h.DblClick(m);
    FindFiles(folder, "Notice*.txt", found);
    ASSERT_EQ(found.Count(), 1);
    // A colon, as in a time of day, is not allowed in Windows file names.
    EXPECT_FALSE(found.Strings(0).contains(':'));
    TStringList saved;
    saved.LoadFromFile(folder + found.Strings(0));
    EXPECT_EQ(saved.Strings(0), "de trimis");
}
} // namespace
