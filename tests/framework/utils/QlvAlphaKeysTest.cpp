// The on-screen keyboards: keys reach the target as messages (case, Shift pairs, the decimal key), the search
// strip, the hour and minute strip, the pad chosen by the field's type, the bound date pad's commit under the
// month lock and with the touch time, the search mode's two targets, and the moved target put back.
#include "framework/utils/QlvDBAlphaKeys.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/DateCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <cmath>
#include <map>
#include <memory>

// Each test here queues a callback with h.ExpectModal and only then makes the call that opens a
// pad, because that call does not return until the callback has closed the form. Inside the
// callback the test presses keys and reads the pad while it is open; after it, the test checks the
// modal result, the returned text, and the edit or field. KeysTest supplies a host form with a
// plain edit, and BoundKeysTest adds an in-memory table and a bound edit. Globals such as the
// format settings, touch mode, working month and clock override pass between tests unless they are
// set or restored.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Owns the host form and lends its edit to the tests as the usual target. The edit is created with
// host as its owner, so the raw pointer is good only until host is reset.
class KeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The whole settings object is kept so that TearDown can put it back. The comma set next
        // is what lets the numeric test expect "0,2" whatever the machine's locale.
        saved_ = FormatSettings();
        FormatSettings().DecimalSeparator = u',';
        FormatSettings().ThousandSeparator = u'.';
        Quelvar_DeskTopApp = true;
        SkipAllMessages = false;
        MessagesTimerEnabled = false;
        MsgDlgUnattended = false;
        host.reset(NewForm<TForm>(nullptr));
        host->SetBounds(100, 100, 500, 300);
        edit = new TQlvActiveEdit(host.get());
        edit->SetName("Edit1");
        edit->SetParent(host.get());
        // These bounds, the left and top anchors and font size 9 are the exact values the
        // moved-target test expects to find again, so change them together.
        edit->SetBounds(20, 30, 150, 24);
        edit->SetAnchors({akLeft, akTop});
        edit->Font()->SetSize(9);
        host->Show();
    }
    void TearDown() override
    {
        // The form goes first and takes the edit with it. Touch mode is cleared here because one
        // of the bound tests switches it on and leaves it on.
        host.reset();
        TouchScreenMode = false;
        FormatSettings() = saved_;
    }
    // A key of the letters pad by its lower-case caption
    static TQlvGlassButton* Letter(TFrmAlphaKeys& pad, const String& lower)
    {
        // Finds a key by its unshifted caption, not by what it shows now, so "7" still finds its
        // key while Shift has it showing something else. The address difference gives the row's
        // index, which matches the row of stored captions. A caption that no key has gives
        // nullptr.
        for (auto& row : pad.Row)
            for (std::size_t i = 0; i < row.size(); ++i)
                if (LowerCaptions(pad)[&row - pad.Row][i] == lower)
                    return row[i];
        return nullptr;
    }
    static const std::vector<std::vector<String>>& LowerCaptions(TFrmAlphaKeys& pad)
    {
        // Captions are stored per pad address and read once. Later calls with the same address
        // return the stored list and leave the pad's case alone.
        static std::map<TFrmAlphaKeys*, std::vector<std::vector<String>>> names;
        auto& n = names[&pad];
        if (n.empty()) {
            // Captions can only be read as lower case after this switch, so the first lookup on a
            // pad also resets its case. A test that presses Shift must therefore have called this
            // before.
            pad.SetUpper(false);
            for (auto& row : pad.Row) {
                n.emplace_back();
                for (TQlvGlassButton* b : row)
                    n.back().push_back(b->Caption());
            }
        }
        return n;
    }
    // Runs the letters pad on the edit; Answer presses the keys
    int Letters(const std::function<void(TFrmAlphaKeys&)>& Answer)
    {
        // The callback must be queued before Execute, which blocks until the pad closes. Holding
        // Answer by reference is enough because it runs within this same call. The cast to a
        // reference throws if some other form opens.
        h.ExpectModal([&](TCustomForm& f) { Answer(dynamic_cast<TFrmAlphaKeys&>(f)); });
        String text;
        return TFrmAlphaKeys::Execute("Nume", false, false, edit, nullptr, text, nullptr, String());
    }

    TFormatSettings saved_;
    std::unique_ptr<TForm> host;
    TQlvActiveEdit* edit = nullptr;
    Harness h;
};

// Runs each key sequence on a freshly emptied edit and compares the text typed and the state of
// Caps. In the "shift pair" case Shift, 7, 7 gives "&7": the first 7 uses up the Shift and the
// second is plain again.
TEST_F(KeysTest, KeysTypeCaseAndShiftPairsIntoTheTarget)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> keys; // lower-case captions; "Shift" and "Caps" toggle
        const char* typed;
        bool upperAfter;
    } cases[] = {
        {"shift is one-shot", {"Shift", "a", "a"}, "Aa", false},
        {"caps stays", {"Caps", "a", "b"}, "AB", true},
        {"shift pair", {"Shift", "7", "7"}, "&7", false},
        {"shift pairs of punctuation", {"Shift", "[", "Shift", "/", "Shift", "'"}, "{?\"", false},
        {"back and space", {"a", "b", "Back", "Space", "c"}, "a c", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetText(String());
        bool upper = false;
        String seven;
        EXPECT_EQ(Letters([&](TFrmAlphaKeys& pad) {
                      // Fills the caption list before any key is pressed. Otherwise the first
                      // lookup after Shift would fill it, call SetUpper(false) and undo the Shift
                      // being tested.
                      LowerCaptions(pad);
                      // Needed as well as the line above, which leaves the case alone when
                      // captions for this address are already stored.
                      pad.SetUpper(false);
                      for (const char* k : c.keys) {
                          const String key = k;
                          // Shift, Caps, Back and Space are taken from the pad directly; every
                          // other name in the table goes through the caption lookup.
                          TQlvGlassButton* b = key == "Shift" ? pad.BShift : key == "Caps" ? pad.BCaps
                                               : key == "Back" ? pad.Row[0][13] : key == "Space" ? pad.BSpace
                                                                                                 : Letter(pad, key);
                          ASSERT_NE(b, nullptr) << k;
                          h.Click(b);
                          // Read straight after Shift, since the next typed key turns the captions
                          // back.
                          if (key == "Shift")
                              seven = Letter(pad, "7")->Caption();
                      }
                      // Taken while the pad is still open and before Enter, so it shows the state
                      // the typed keys left: false after a one-shot Shift, true after Caps.
                      upper = pad.CapsOn;
                      h.Click(pad.BEnter);
                  }),
                  mrOk);
        EXPECT_EQ(edit->Text(), c.typed);
        EXPECT_EQ(upper, c.upperAfter);
        if (String(c.name) == "shift pair")
        {
            // In a VCL caption a single ampersand marks the accelerator letter, so a literal one
            // has to be written twice.
            EXPECT_EQ(seven, "&&"); // shown doubled, typed once
        }
    }
}

// Keys act on the target at once, so cancelling does not bring back earlier text: "abc" is cleared
// by Del, "x" is typed, and "x" is still there after Esc.
TEST_F(KeysTest, EscSendsEscapeAndCancelsAndDelClearsTheTarget)
{
    edit->SetText("abc");
    EXPECT_EQ(Letters([&](TFrmAlphaKeys& pad) {
                  h.Click(pad.Row[0][0]); // Del
                  EXPECT_EQ(edit->Text(), "");
                  h.Click(Letter(pad, "x"));
                  h.Click(pad.BEsc);
              }),
              mrCancel);
    EXPECT_EQ(edit->Text(), "x");
}

// The pad borrows the edit itself, not a copy: while open, the edit has another parent, all four
// anchors and a larger font. The values are captured in the callback because they are undone by
// the time Letters returns.
TEST_F(KeysTest, AMovedTargetGetsBackParentBoundsAnchorsAndFontSize)
{
    TWinControl* parentWhileOpen = nullptr;
    int fontWhileOpen = 0;
    Letters([&](TFrmAlphaKeys& pad) {
        parentWhileOpen = edit->Parent();
        fontWhileOpen = edit->Font()->Size();
        EXPECT_EQ(edit->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
        EXPECT_EQ(edit->Width(), pad.PBuffer->Width() - 40);
        h.Click(pad.BEnter);
    });
    EXPECT_NE(parentWhileOpen, host.get());
    EXPECT_EQ(fontWhileOpen, 19);
    EXPECT_EQ(edit->Parent(), host.get());
    EXPECT_EQ(edit->Left(), 20);
    EXPECT_EQ(edit->Top(), 30);
    EXPECT_EQ(edit->Width(), 150);
    EXPECT_EQ(edit->Height(), 24);
    EXPECT_EQ(edit->Anchors(), (TAnchors{akLeft, akTop}));
    EXPECT_EQ(edit->Font()->Size(), 9);
}

TEST_F(KeysTest, TheNumericPadTypesTheDecimalSeparatorIntoATemporaryEdit)
{
    String text;
    h.ExpectModal([&](TCustomForm& f) {
        auto& pad = dynamic_cast<TFrmAlphaKeys&>(f);
        EXPECT_EQ(pad.Tag(), 1);
        EXPECT_TRUE(pad.PNumPad->Visible());
        // The numeric pad's width follows its height: a height of 400 would give 280.
        EXPECT_EQ(pad.Width(), int(std::lround(pad.Height() * 0.7)));
        ASSERT_NE(NumPadActiveEdit, nullptr);
        EXPECT_EQ(NumPadActiveEdit->Color(), AlphaKeysHighlight);
        // NumKeys is indexed by position, not by digit. The indexes used in these tests are 0 for
        // "7", 7 for Esc, 8 to 10 for "1" to "3", 11 for Enter and 12 for "0".
        h.Click(pad.NumKeys[12]); // "0"
        h.Click(pad.NDecimal);
        h.Click(pad.NumKeys[9]); // "2"
        h.Click(pad.NEnter);
    });
    // With no target given, the pad types into an edit of its own, reached through
    // NumPadActiveEdit, and hands its content back through text when the result is mrOk. The
    // pointer is null again once the call ends.
    EXPECT_EQ(TFrmAlphaKeys::Execute("Cantitate", false, true, nullptr, nullptr, text, nullptr, String()), mrOk);
    EXPECT_EQ(text, "0,2");
    EXPECT_EQ(NumPadActiveEdit, nullptr);
    // cancelled: the text stays
    h.ExpectModal([&](TCustomForm& f) {
        auto& pad = dynamic_cast<TFrmAlphaKeys&>(f);
        // A digit is typed before Esc so that the temporary edit differs from text; the old "0,2"
        // must survive.
        h.Click(pad.NumKeys[0]);
        h.Click(pad.NumKeys[7]); // Esc
    });
    EXPECT_EQ(TFrmAlphaKeys::Execute("Cantitate", false, true, nullptr, nullptr, text, nullptr, String()), mrCancel);
    EXPECT_EQ(text, "0,2");
    // Enter on a physical keyboard presses the pad's Enter; the pad stands below the client form (a temporary
    // edit centres it on the screen)
    auto client = std::unique_ptr<TQlvForm>(NewForm<TQlvForm>(nullptr));
    client->SetBounds(100, 100, 500, 300);
    int left = 0, top = 0;
    h.ExpectModal([&](TCustomForm& f) {
        left = f.Left();
        top = f.Top();
        h.Type(NumPadActiveEdit, "5");
        h.Key(NumPadActiveEdit, VK_RETURN);
    });
    EXPECT_EQ(TFrmAlphaKeys::Execute("Cantitate", false, true, nullptr, nullptr, text, client.get(), String()), mrOk);
    EXPECT_EQ(text, "5");
    // The client form starts at 100 and is 300 high, so its bottom is at 400 and the pad stands 5
    // below it. The horizontal check takes the screen as 1280 wide.
    EXPECT_EQ(top, 405);
    EXPECT_EQ(left, (1280 - FrmNumPad->Width()) / 2);
}

TEST_F(KeysTest, SearchTextGivesTheSixKeyStrip)
{
    // This value of text, passed in with the letters arguments, is what brings up the strip
    // instead of the letters.
    String text = "%SEARCH%";
    h.ExpectModal([&](TCustomForm& f) {
        auto& pad = dynamic_cast<TFrmAlphaKeys&>(f);
        EXPECT_EQ(pad.Tag(), 3);
        EXPECT_TRUE(pad.PButt->Visible());
        EXPECT_FALSE(pad.PAlphaPad->Visible());
        for (TControl* b : {pad.BFiltru, pad.BGrila, pad.BSort, pad.BAdaug, pad.BDetalii})
            EXPECT_FALSE(b->Visible());
        EXPECT_EQ(pad.StripKeys.size(), 6u);
        // Six square keys plus 20 of margin: keys 50 high would make the pad 320 wide. The loop
        // below shares the client width out the same way, with integer division.
        EXPECT_EQ(pad.Width(), 6 * pad.BStripEsc->Height() + 20);
        for (TControl* b : pad.StripKeys)
            EXPECT_EQ(b->Width(), (pad.PButt->ClientWidth() - 20) / 6);
        h.Click(pad.BStripEsc);
    });
    EXPECT_EQ(TFrmAlphaKeys::Execute("Cauta", false, false, edit, nullptr, text, nullptr, String()), mrCancel);
}

TEST_F(KeysTest, HourAndMinuteStepsStayInTheirRanges)
{
    TFrmDBAlphaKeys pad(nullptr);
    struct Case
    {
        bool ora;
        // Minutes move by whole quarters and stop at 0 and 45: 50 div 15 is 3, and one up would be
        // 60, so it stays at 45; 14 div 15 is 0, and one up is 15. Hours move by one and stop at 0
        // and 24, with 24 itself allowed.
        int from, delta, to;
    } cases[] = {
        {false, 50, 1, 45}, {false, 10, -1, 0}, {false, 14, 1, 15}, {false, 0, -1, 0},
        {true, 24, 1, 24},  {true, 0, -1, 0},   {true, 13, 1, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.ora ? "hour " : "minute ") << c.from << " " << c.delta);
        if (c.ora) {
            pad.Ora = c.from;
            pad.StepOra(c.delta);
            EXPECT_EQ(pad.Ora, c.to);
            EXPECT_EQ(pad.POrax->Caption(), IntToStr(c.to));
        } else {
            pad.Minut = c.from;
            pad.StepMinut(c.delta);
            EXPECT_EQ(pad.Minut, c.to);
        }
    }
}

TEST_F(KeysTest, TheNestedHourPadKeepsTheValueWhenCancelledAndRefusesTooLarge)
{
    TFrmDBAlphaKeys pad(nullptr);
    // The pad is never shown here, so the value and its caption are both set by hand before the
    // nested pad is asked for.
    pad.Ora = 9;
    pad.POrax->SetCaption("9");
    auto answer = [&](std::vector<int> keys) {
        // The keys are copied into the callback because the parameter is gone by the time the
        // nested pad opens. The test object and pad outlive it, so they can stay references.
        h.ExpectModal([&, keys](TCustomForm& f) {
            auto& num = dynamic_cast<TFrmAlphaKeys&>(f);
            EXPECT_EQ(num.Caption(), "Ora");
            for (int k : keys)
                h.Click(num.NumKeys[k]);
        });
    };
    answer({7}); // Esc
    pad.AskOraMinut(true);
    EXPECT_EQ(pad.Ora, 9);
    answer({9, 0, 11}); // "2" "7" Enter: above 24
    pad.AskOraMinut(true);
    // A value that is too large does not keep the old hour: 27 is above 24, so 9 becomes 0. Only
    // Esc leaves the 9 in place.
    EXPECT_EQ(pad.Ora, 0);
    answer({8, 10, 11}); // "1" "3" Enter
    pad.AskOraMinut(true);
    EXPECT_EQ(pad.Ora, 13);
    EXPECT_EQ(pad.POrax->Caption(), "13");
}

// Adds a one-record table with a field for each kind of pad, and an edit bound to it. The record
// is posted, so a test has to call Edit before ExecuteDB will show anything.
class BoundKeysTest : public KeysTest
{
protected:
    void SetUp() override
    {
        KeysTest::SetUp();
        t.FieldDefs().Add("CANT", ftInteger);
        t.FieldDefs().Add("MOMENT", ftTimeStamp);
        t.FieldDefs().Add("DATA", ftDate);
        t.FieldDefs().Add("OBS", ftString, 40);
        t.CreateDataSet();
        t.Append();
        // Only CANT and DATA get values. MOMENT and OBS stay empty, which the grid test relies on
        // for its starting date, and the letters test for its text.
        t.FieldByName("CANT")->SetAsInteger(1);
        t.FieldByName("DATA")->SetAsDateTime(EncodeDate(2026, 2, 10));
        t.Post();
        ds = new TDataSource(host.get());
        ds->SetDataSet(&t);
        dbEdit = new TQlvDBActiveEdit(host.get());
        dbEdit->SetParent(host.get());
        dbEdit->SetBounds(20, 80, 150, 24);
        dbEdit->SetDataSource(ds);
        dbEdit->SetDataField("DATA");
        // The working month is February 2026, the same month as the DATA value above; the
        // month-lock test builds its limits on it.
        QLVDB_DEFAULT_YEAR = 2026;
        QLVDB_DEFAULT_MONTH = 2;
    }
    void TearDown() override
    {
        // The data source and bound edit belong to the form and refer to the table, so the form
        // goes before the table is closed. The base TearDown then resets an already empty pointer,
        // which does nothing.
        host.reset();
        t.Close();
        KeysTest::TearDown();
    }
    TMemTable t;
    TDataSource* ds = nullptr;
    TQlvDBActiveEdit* dbEdit = nullptr;
};

TEST_F(BoundKeysTest, TheFieldTypeChoosesThePadAndABrowsingTableShowsNothing)
{
    String text;
    // The record is posted and the table is only browsing, so the call returns mrNone without
    // opening a form; the empty modal history confirms it.
    EXPECT_EQ(TFrmDBAlphaKeys::ExecuteDB(false, 0, dbEdit, nullptr, ds, "CANT", text, nullptr, false, ""), mrNone);
    EXPECT_EQ(h.ModalHistory().size(), 0u);
    t.Edit();
    const std::pair<const char*, int> cases[] = {{"CANT", 1}, {"MOMENT", 2}, {"DATA", 2}, {"OBS", 0}};
    for (const auto& [field, tag] : cases) {
        SCOPED_TRACE(field);
        // Starts at a value no pad uses as its Tag, so a pad that never opens fails the comparison
        // instead of passing as the letters pad, whose Tag is 0.
        int shown = -1;
        String caption;
        h.ExpectModal([&](TCustomForm& f) {
            shown = f.Tag();
            caption = f.Caption();
            f.SetModalResult(mrCancel);
        });
        TFrmDBAlphaKeys::ExecuteDB(false, 0, dbEdit, nullptr, ds, field, text, nullptr, false, "");
        EXPECT_EQ(shown, tag);
        EXPECT_EQ(caption, field); // the temporary copy has no hint: the field's name
    }
    t.Cancel();
}

TEST_F(BoundKeysTest, LettersTypedThroughTheCopyComeBackAsTheText)
{
    t.Edit();
    dbEdit->SetDataField("OBS");
    String text;
    h.ExpectModal([&](TCustomForm& f) {
        auto& pad = dynamic_cast<TFrmAlphaKeys&>(f);
        EXPECT_EQ(dbEdit->Parent(), host.get()); // the copy moves, the edit stays
        h.Click(Letter(pad, "o"));
        h.Click(Letter(pad, "k"));
        h.Click(pad.BEnter);
    });
    EXPECT_EQ(TFrmDBAlphaKeys::ExecuteDB(false, 0, dbEdit, nullptr, ds, "OBS", text, nullptr, false, "Obs"), mrOk);
    EXPECT_EQ(text, "Ok"); // the data-aware copy capitalises a first letter as it does when typed
    t.Cancel();
}

TEST_F(BoundKeysTest, UnderTheMonthLockAnotherMonthIsRefusedAndNothingWritten)
{
    t.Edit();
    dbEdit->MonthYearReadOnly = true;
    String text, shown;
    h.ExpectModal([&](TCustomForm& f) {
        auto& pad = dynamic_cast<TFrmAlphaKeys&>(f);
        // the calendar is held to the working month
        EXPECT_EQ(double(pad.DatePad->MinDate()), double(EncodeDate(2026, 2, 1)));
        EXPECT_EQ(double(pad.DatePad->MaxDate()), double(EncodeDate(2026, 2, 28)));
        // Lifts the calendar's own upper limit so that 5 March can be chosen at all. Without this
        // the check made when OK is pressed would not be reached.
        pad.DatePad->SetMaxDate(0);
        pad.DatePad->SetDate(EncodeDate(2026, 3, 5));
        // Queued from inside the outer callback because the message opens during the click on BOk,
        // and that click does not return until the message is answered.
        h.ExpectModal([&](TCustomForm& m) {
            shown = dynamic_cast<TMessageForm&>(m).MsgLAbel->Caption();
            h.Click(dynamic_cast<TMessageForm&>(m).BtnOk);
        });
        h.Click(pad.BOk);
    });
    // A refused date still ends in mrOk, so the result alone does not say whether the field was
    // written; the field has to be compared.
    EXPECT_EQ(TFrmDBAlphaKeys::ExecuteDB(false, 0, dbEdit, nullptr, ds, "DATA", text, nullptr, false, ""), mrOk);
    EXPECT_EQ(shown, "Nu poti seta o data ce nu apartine lunii de lucru");
    EXPECT_EQ(double(t.FieldByName("DATA")->AsDateTime()), double(EncodeDate(2026, 2, 10)));
    // a day of the working month is written
    h.ExpectModal([&](TCustomForm& f) {
        auto& pad = dynamic_cast<TFrmAlphaKeys&>(f);
        pad.DatePad->SetDate(EncodeDate(2026, 2, 20));
        h.Click(pad.BOk);
    });
    EXPECT_EQ(TFrmDBAlphaKeys::ExecuteDB(false, 0, dbEdit, nullptr, ds, "DATA", text, nullptr, false, ""), mrOk);
    EXPECT_EQ(double(t.FieldByName("DATA")->AsDateTime()), double(EncodeDate(2026, 2, 20)));
    t.Cancel();
}

TEST_F(BoundKeysTest, TouchTimeIsAddedToTheCalendarsDay)
{
    t.Edit();
    TouchScreenMode = true;
    dbEdit->SetDataField("MOMENT");
    String text;
    h.ExpectModal([&](TCustomForm& f) {
        auto& pad = dynamic_cast<TFrmAlphaKeys&>(f);
        EXPECT_TRUE(pad.PTime->Visible());
        EXPECT_FALSE(pad.XT->Enabled());
        pad.DatePad->SetDate(EncodeDate(2026, 3, 5));
        // The hour is set directly and then stepped by the button, so the captions checked below
        // come from the step and not from this assignment.
        pad.Ora = 13;
        h.Click(pad.BCO);  // 14
        pad.Minut = 20;
        h.Click(pad.BCM); // 20 div 15 = 1, up: 30
        EXPECT_EQ(pad.POrax->Caption(), "14");
        EXPECT_EQ(pad.PMinx->Caption(), "30");
        h.Click(pad.BOk);
    });
    EXPECT_EQ(TFrmDBAlphaKeys::ExecuteDB(false, 0, dbEdit, nullptr, ds, "MOMENT", text, nullptr, true, ""), mrOk);
    // A date-time counts in days, so 14:30 is 870 minutes out of 1440. The tolerance of 1e-9 of a
    // day is under a tenth of a millisecond.
    EXPECT_NEAR(double(t.FieldByName("MOMENT")->AsDateTime()), double(EncodeDate(2026, 3, 5)) + 870.0 / 1440, 1e-9);
    EXPECT_TRUE(TouchScreenMode); // as it was before the call
    // the next call reads hour and minute back from the field
    h.ExpectModal([&](TCustomForm& f) {
        auto& pad = dynamic_cast<TFrmAlphaKeys&>(f);
        EXPECT_EQ(pad.Ora, 14);
        EXPECT_EQ(pad.Minut, 30);
        EXPECT_EQ(double(pad.DatePad->Date()), double(EncodeDate(2026, 3, 5)));
        h.Click(pad.BDateEsc);
    });
    TFrmDBAlphaKeys::ExecuteDB(false, 0, dbEdit, nullptr, ds, "MOMENT", text, nullptr, true, "");
    t.Cancel();
}

TEST_F(BoundKeysTest, AGridsEmptyDateStartsInTheWorkingMonthAtTheTimeOfDay)
{
    auto* g = new TQlvDBGrid(host.get());
    g->SetParent(host.get());
    g->SetBounds(200, 10, 280, 120);
    auto* c = static_cast<TQlvDBColumn*>(g->Columns()->Add());
    c->SetFieldName("MOMENT");
    g->SetDataSource(ds);
    g->SetSelectedIndex(0);
    // The clock stands in March while the working month is February, so the test can tell the
    // sources apart: the day must come from the arguments of PushAlphaDate, the time from the
    // clock.
    platform::SetClockOverride(true, EncodeDateTime(2026, 3, 15, 10, 20, 0, 0));
    String caption;
    bool time = false;
    h.ExpectModal([&](TCustomForm& f) {
        auto& pad = dynamic_cast<TFrmAlphaKeys&>(f);
        caption = pad.Caption();
        time = pad.TimeVisible;
        h.Click(pad.BDateEsc);
    });
    // The table is still browsing here, unlike in the other bound tests. The pad is closed with
    // its Esc key and the field holds the starting value all the same: 1 February plus 620
    // minutes.
    PushAlphaDate(g, "Data", 2026, 2, String());
    platform::SetClockOverride(false);
    EXPECT_EQ(caption, "Data");
    EXPECT_TRUE(time);
    EXPECT_NEAR(double(t.FieldByName("MOMENT")->AsDateTime()),
                double(EncodeDate(2026, 2, 1)) + (10 * 60 + 20) / 1440.0, 1e-6);
    t.Cancel();
}

// Two plain edits play the grid and its filter row. Typing starts in the filter, so "p" lands
// there; the first Enter moves the highlight and the typing to the grid, so "q" lands there, and
// the second Enter closes the pad.
TEST_F(KeysTest, SearchStartsInTheFilterRowAndEnterThereSwitchesToTheGrid)
{
    auto* grid = new TEdit(host.get());
    grid->SetParent(host.get());
    grid->SetBounds(20, 120, 200, 24);
    auto* filter = new TEdit(host.get());
    filter->SetParent(host.get());
    filter->SetBounds(20, 150, 200, 24);
    const TColor gridColor = grid->Color();
    int filterEnters = 0;
    // Counts the Enter characters that reach the filter row, to prove the first Enter is delivered
    // there and not just used to switch targets.
    filter->OnKeyPress = [&](TObject*, char16_t& k) { filterEnters += k == 13; };
    String allowed = "AD";
    h.ExpectModal([&](TCustomForm& f) {
        auto& pad = dynamic_cast<TFrmDBAlphaKeys&>(f);
        EXPECT_EQ(filter->Color(), AlphaKeysHighlight);
        EXPECT_TRUE(pad.BAdaug->Enabled());
        h.Click(Letter(pad, "p"));
        h.Click(pad.BEnter); // to the filter row, pad stays open
        EXPECT_EQ(filterEnters, 1);
        EXPECT_EQ(f.ModalResult(), mrNone);
        EXPECT_EQ(grid->Color(), AlphaKeysHighlight);
        h.Click(Letter(pad, "q"));
        h.Click(pad.BEnter);
    });
    EXPECT_EQ(TFrmDBAlphaKeys::ExecuteDB(false, 1, grid, filter, nullptr, "", allowed, nullptr, false, "Cauta"), mrOk);
    EXPECT_EQ(filter->Text(), "p");
    EXPECT_EQ(grid->Text(), "q");
    EXPECT_EQ(grid->Color(), gridColor);
    h.ExpectModal([&](TCustomForm& f) { h.Click(dynamic_cast<TFrmDBAlphaKeys&>(f).BAdaug); });
    // BAdaug closes the pad with a result of its own, 6, so a caller can tell it from Enter's
    // mrOk.
    EXPECT_EQ(TFrmDBAlphaKeys::ExecuteDB(false, 0, grid, filter, nullptr, "", allowed, nullptr, false, "Cauta"), 6);
}

TEST_F(BoundKeysTest, PicturesOfTheLettersNumericAndDatePads)
{
    t.Edit();
    platform::SetClockOverride(true, EncodeDateTime(2026, 2, 15, 9, 0, 0, 0)); // the calendar marks today
    const String dir = TESTS_FIXTURES;
    struct Pic
    {
        const char* field;
        const char* file;
    } pics[] = {{"OBS", "/alphakeys_letters.png"}, {"CANT", "/alphakeys_numeric.png"},
                {"DATA", "/alphakeys_date.png"}};
    for (const Pic& p : pics) {
        SCOPED_TRACE(p.file);
        String text;
        String msg;
        // Stays false unless the callback runs and the picture matches, so a pad that does not
        // open also fails. The comparison is made while the pad is open, the check after it has
        // closed.
        bool same = false;
        h.ExpectModal([&](TCustomForm& f) {
            auto& pad = dynamic_cast<TFrmAlphaKeys&>(f);
            pad.SetUpper(false);
            // the keys only: the typing strip's caret and the pickers' focus depend on the tests before
            TControl* keys = pad.Tag() == 1 ? static_cast<TControl*>(pad.PNumPad)
                             : pad.Tag() == 2 ? static_cast<TControl*>(pad.DatePad)
                                              : static_cast<TControl*>(pad.PAlphaPad);
            same = h.MatchGolden(h.Grab(keys), dir + p.file, &msg);
            f.SetModalResult(mrCancel);
        });
        TFrmDBAlphaKeys::ExecuteDB(false, 0, dbEdit, nullptr, ds, p.field, text, nullptr, false, "Tastatura");
        EXPECT_TRUE(same) << msg.toStdString();
    }
    // The override is global, so it is lifted before the test ends; otherwise later tests would
    // run at the fixed time.
    platform::SetClockOverride(false);
    t.Cancel();
}
} // namespace
