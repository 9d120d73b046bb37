/*
 * Exercises the message window and the routines that write to it: traces, messages, headers,
 * one-time entries, timing marks, placement, saving, searching and clearing. The window is a
 * single global object that takes its size and position from global settings when it is shown, so
 * those must be set before ShowMsgHolder. Ordinary lines go to MsgMemo, while the K and P entries
 * have memos of their own, saved to separate files. Tests that need a fresh window delete the
 * current one and show it again.
 */
#include "framework/utils/QlvHolder.h"

#include "framework/controls/QlvConst.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QFile>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

struct HolderTest : ::testing::Test
{
    void SetUp() override
    {
        // The globals are set before the window is created, and each test starts from the same
        // values whatever the previous one changed.
        MsgHolderTraceM = true;
        MsgHolderSQL = false;
        MsgHolderSave = false;
        MsgHolderBeep = false;
        MsgHolderW = 600;
        MsgHolderH = 200;
        MsgHolderT = 500;
        MsgHolderL = 300;
        Qlv_Testare = false;
        ShowMsgHolder();
        ASSERT_TRUE(MsgHolder);
    }
    void TearDown() override
    {
        // TearDown also runs when the assertion in SetUp fails, and then there may be no window to
        // delete.
        if (MsgHolder) {
            // Switched off first so that taking the window down saves no message file.
            MsgHolder->AutoSalvare->SetChecked(false);
            delete MsgHolder;
        }
        MsgHolderActive = false;
        MHElapsedTimeStart = 0;
    }
    QStringList Lines() const { return MsgHolder->MsgMemo->Lines()->ToStringList(); }
    Harness h;
};

TEST(ClearWMLabel, LabelCodesRemoved)
{
    // A code is removed together with its digits: "n@12m" and "n@1m" both become "nm". "$3" is a
    // code but "$7" is not, and a marker at the very end, as in "fin&", stays.
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"a&b", "ab"},        {"x$3y", "xy"},      {"x$7y", "x$7y"},   {"n@12m", "nm"},
        {"n@1m", "nm"},       {"c^45d", "cd"},     {"fin&", "fin&"},   {"%~t", "t"},
        {"@", "@"},           {"", ""},
    };
    for (const auto& c : cases) {
        String s = c.in;
        // The cleaned text is returned and is also written back into s, so both are checked.
        EXPECT_EQ(ClearWMLabel(s), String(c.in == nullptr ? "" : c.out)) << c.in;
        EXPECT_EQ(s, String(c.out));
    }
}

TEST(MsgHolderDuration, MinutesSecondsMillisecondsWithoutHours)
{
    // Times are fractions of a day, hence the division by 86400. The full hour is dropped, and the
    // half second appears as 500 after the last colon.
    const double t = (1 * 3600 + 2 * 60 + 3.5) / 86400.0;
    EXPECT_EQ(MsgHolderDuration(t), "02:03:500");
}

TEST_F(HolderTest, TraceLineIsSPlusCleanedSS)
{
    String got;
    MsgHolder->OnTraceMessage = [&](const String& l) { got = l; };
    // Only the second argument is cleaned: "&" and "$2" disappear from it, while the time stamp in
    // the first is kept as it is.
    MsgHolderTrace("[19.12.2026 03:00:00] ", "Preturi&noi $2gata");
    EXPECT_EQ(Lines().last(), "[19.12.2026 03:00:00] Preturinoi gata");
    EXPECT_EQ(got, Lines().last());
    MsgHolderTraceM = false;
    // With the global switch and the check box both off, an ordinary trace writes nothing, but a
    // forced one still gets through.
    MsgHolder->BTrace->SetChecked(false);
    MsgHolderTrace("ascuns", "");
    EXPECT_NE(Lines().last(), "ascuns");
    MsgHolderTraceForced("fortat", "");
    EXPECT_EQ(Lines().last(), "fortat");
}

TEST_F(HolderTest, MessageGetsASeparatorWithDateAndTime)
{
    // A fixed clock makes the separator line predictable. It is released before the checks, since
    // a failed ASSERT would leave the test early.
    platform::SetClockOverride(true, EncodeDateTime(2026, 12, 19, 3, 4, 5, 0));
    AddToMsgHolder("Eroare", "linia 1\rlinia 2");
    platform::SetClockOverride(false);
    const QStringList l = Lines();
    // One call adds four lines: separator, title and two text lines, as the carriage return splits
    // the second argument.
    ASSERT_GE(l.size(), 4);
    EXPECT_EQ(l[l.size() - 4], String(23, QChar(0xAF)) + "19.12.2026 03:04:05");
    EXPECT_EQ(l[l.size() - 3], "Eroare");
    EXPECT_EQ(l[l.size() - 2], "linia 1");
    EXPECT_EQ(l[l.size() - 1], "linia 2");
    MsgHolder_KeepItSimple = true;
    AddToMsgHolder("simplu", "");
    MsgHolder_KeepItSimple = false;
    EXPECT_EQ(Lines().last(), "simplu");
    EXPECT_EQ(Lines()[Lines().size() - 2], "linia 2");
}

TEST_F(HolderTest, HeaderOnceUntilAnotherLine)
{
    // The old line count is also the index of the first new line. Two equal headers add two lines
    // in total, so the second call wrote nothing.
    const int before = Lines().size();
    MsgHolderTraceHeader("FIRMA SRL", "Martie 2026");
    MsgHolderTraceHeader("FIRMA SRL", "Martie 2026");
    EXPECT_EQ(Lines().size(), before + 2);
    EXPECT_EQ(Lines()[before], "Firma: FIRMA SRL, Martie 2026");
    // Any other line in between allows the header to be written again; with empty arguments it
    // shows the general title.
    MsgHolderTrace("pas", "");
    MsgHolderTraceHeader("", "");
    EXPECT_EQ(Lines()[Lines().size() - 2], "Administrare Quelvar ");
}

TEST_F(HolderTest, KEntryWrittenOnce)
{
    MsgHolderTraceK("FLAG:NoThread.dat=", "False");
    MsgHolderTraceK("FLAG:NoThread.dat=", "False");
    MsgHolderTraceK("CondDelimiter=", "2");
    const QStringList k = MsgHolder->KMemo->Lines()->ToStringList();
    // The repeated FLAG entry appears once, between two rule lines.
    EXPECT_EQ(k, QStringList({String(24, '_'), "<FLAG:NoThread.dat=False>", String(24, QChar(0xAF)), "<CondDelimiter=2>"}));
    MsgHolderTraceP("Denied:", "LISTE");
    EXPECT_EQ(MsgHolder->PMemo->Lines()->ToStringList(), QStringList({"Denied:LISTE", String(13, QChar(0xAF))}));
}

TEST_F(HolderTest, TimingMarks)
{
    EXPECT_NE(MHElapsedTimeStart, 0); // showing a titled window (this one) steps the timing
    // A zero start makes the next mark begin a new timing. The one after it reports the total and
    // the last step, and stopping sets the start back to zero.
    MHElapsedTimeStart = 0;
    MsgHolderElapsedTime("Pas1", "x");
    EXPECT_TRUE(Lines().last().startsWith("Start CRONO: ")) << Lines().last().toStdString();
    EXPECT_TRUE(Lines().last().endsWith("->Pas1 x"));
    MsgHolderElapsedTime("Pas2", "");
    EXPECT_TRUE(Lines().last().startsWith("__ Total=")) << Lines().last().toStdString();
    EXPECT_TRUE(Lines().last().contains("(Last step="));
    MsgHolderStopTime("Gata");
    EXPECT_TRUE(Lines().last().startsWith("Stop CRONO GataTotal="));
    EXPECT_EQ(MHElapsedTimeStart, 0);
}

TEST_F(HolderTest, PlacementIsPulledOntoTheScreen)
{
    delete MsgHolder;
    MsgHolderActive = false;
    MsgHolderT = 5000;
    MsgHolderL = 9000;
    MsgHolderW = 100;
    MsgHolderH = 50;
    ShowMsgHolder();
    // A position beyond the screen is pulled back until 50 pixels remain on it. The size has lower
    // limits: 100 by 50 becomes 300 by 100.
    EXPECT_EQ(MsgHolder->Top(), Screen->Height() - 50);
    EXPECT_EQ(MsgHolder->Left(), Screen->DesktopWidth() - 50);
    EXPECT_EQ(MsgHolder->Width(), 300);
    EXPECT_EQ(MsgHolder->Height(), 100);
    EXPECT_EQ(MsgHolder->AlphaBlendValue(), MsgHolderAB);
    EXPECT_EQ(MsgHolder->FormStyle(), fsStayOnTop);
    // in test mode the fixed test geometry
    delete MsgHolder;
    MsgHolderActive = false;
    Qlv_Testare = true;
    ShowMsgHolder();
    // 600 by 180 at a fixed place: the global position and size are ignored.
    EXPECT_EQ(MsgHolder->BoundsRect(), Rect(55, 825, 655, 1005));
    Qlv_Testare = false;
}

TEST_F(HolderTest, ClosingSavesOnlyWhatThereIs)
{
    MsgHolder->MsgMemo->Clear();
    MsgHolder->AutoSalvare->SetChecked(true);
    // A marker value: if it is still there after closing, nothing was saved, although automatic
    // saving is on.
    LastSaveName = "neschimbat";
    MsgHolder->HideMsgHolder();
    EXPECT_EQ(LastSaveName, "neschimbat");
    EXPECT_FALSE(MsgHolderActive);

    delete MsgHolder;
    ShowMsgHolder();
    MsgHolder->AutoSalvare->SetChecked(true);
    // The file name comes from this caption: the dots are dropped, and the space and colons become
    // underscores.
    MsgHolder->PDate->SetCaption("19.12.2026 03:04:05");
    MsgHolderTrace("de salvat", "");
    MsgHolderTraceK("K=", "1");
    MsgHolder->HideMsgHolder();
    EXPECT_EQ(LastSaveName.toStdString(), (ProgramFolder() + "Mesaje/M19122026_03_04_05.txt").toStdString());
    EXPECT_TRUE(QFile::exists(LastSaveName));
    // The "K" file exists because one K entry was written; no P entry was, so there is no "P"
    // file.
    EXPECT_TRUE(QFile::exists(LastSaveName + "K"));
    EXPECT_FALSE(QFile::exists(LastSaveName + "P"));
    // rebuilding brings the contents back
    MsgHolderActive = true;
    // Closing had cleared the active flag, so it is set again before the reload.
    ReloadMsgHolder();
    EXPECT_TRUE(MsgHolder->MsgMemo->Text().contains("de salvat"));
    EXPECT_TRUE(MsgHolder->KMemo->Text().contains("<K=1>"));
    LastSaveName.clear();
}

TEST_F(HolderTest, FindNextLooksOnly255CharactersAhead)
{
    MsgHolder->MsgMemo->Clear();
    MsgHolder->MsgMemo->Lines()->Add("cauta aici");
    MsgHolder->MsgMemo->Lines()->Add(String(300, 'x'));
    MsgHolder->MsgMemo->Lines()->Add("CAUTA departe");
    EXPECT_TRUE(MsgHolder->FindText("cauta", false));
    EXPECT_EQ(MsgHolder->MsgMemo->SelStart(), 0);
    // The next match lies beyond position 310, past the 255 characters searched from the first
    // one. Starting at 300 brings it within reach, and the search ignores case.
    EXPECT_FALSE(MsgHolder->FindText("cauta", true));
    MsgHolder->SelIndex = 300;
    EXPECT_TRUE(MsgHolder->FindText("cauta", true));
}

TEST_F(HolderTest, ClearKeepsMatchingLines)
{
    MsgHolder->MsgMemo->Clear();
    for (const char* l : {"INFO: start", "eroare grava", "INFO: gata", "altceva"})
        MsgHolder->MsgMemo->Lines()->Add(l);
    // Lines containing this text survive the clearing, in any case: "info" keeps both "INFO:"
    // lines. The K entry does not match and goes.
    MsgHolder->Keep->Lines()->Add("info");
    MsgHolderTraceK("K=", "1");
    MsgHolder->BClearClick(nullptr);
    EXPECT_EQ(Lines(), QStringList({"INFO: start", "INFO: gata"}));
    EXPECT_EQ(MsgHolder->KMemo->Lines()->Count(), 0);
}

} // namespace
