// The colour chooser: its palette files, the colour it returns, pasting, resets, the shades and the
// rotation of the palette file on close.
#include "framework/controls/SelColor.h"
#include "framework/controls/QlvColors.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/controls/QlvTitle.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"

#include <QDir>
#include <QFile>

#include <memory>

// Drives the colour chooser through its real form and the palette files in the program folder,
// checking cells, returned colours and saved files. The fixture first removes those files, so a
// chooser starts from the default palette unless the test writes one. A test then either makes the
// form directly and calls its handlers, or queues a modal expectation and calls the blocking
// choose function to see what it returns. Cells are addressed by zero-based column and record, and
// colours are kept in blue-green-red order, so 0x0000FF is red.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

String InFolder(const char *name)
{
    return ProgramFolder() + name;
}

// Files and hooks outlive a test, so SetUp resets them instead of relying on how the previous test
// ended. The harness is a member and therefore outlives the forms that test bodies hold as locals.
struct ChooserTest : ::testing::Test
{
    void SetUp() override
    {
        // A missing file is no problem for QFile::remove, but it cannot remove a directory. A test
        // that creates a directory under one of these names has to delete it itself.
        for (const char *f :
             {"Colors.dat", "Colors.dat$$", "LastColors.dat", "Palette.dat", "DefaultColors.dat", "MyColors.dat"})
            QFile::remove(InFolder(f));
        // While this is true, a right click on a control does not open the chooser. Tests of that
        // path switch it off themselves.
        SkipColors = true;
        Qlv_MsgDlgHook() = nullptr;
        Qlv_ApplicationDataPath = ProgramFolder(); // the form's own settings file
    }
    // The hooks capture locals of the test body by reference. Those are gone by now, so a hook
    // left in place would be called with dangling references.
    void TearDown() override { Qlv_MsgDlgHook() = nullptr; }
    // The form has no owner, so the returned pointer alone frees it. It is not shown yet: tests
    // that need focus or the mouse call Show first.
    std::unique_ptr<TESelColor> Make() { return std::unique_ptr<TESelColor>(NewForm<TESelColor>(nullptr)); }
    // Puts the palette's current cell at a column and record
    static void Goto(TESelColor &f, int col, int rec)
    {
        // Record numbers count from 1 while the tests count from 0, so column 4, record 2 means
        // field C5 of the third record.
        f.CDCulori->SetRecNo(rec + 1);
        f.GCulori->SetSelectedIndex(col);
    }
    static int Cell(TESelColor &f, int col, int rec) { return f.GCulori->Value(col, rec); }
    // A palette file written by the memory table
    static void WriteTable(const String &file, bool withCod, int c1)
    {
        TMemTable t;
        for (int i = 1; i <= 20; ++i)
            t.FieldDefs().Add("C" + IntToStr(i), ftInteger);
        if (withCod)
            t.FieldDefs().Add("Cod", ftInteger);
        // The fields, including the optional Cod, must be defined before the data set is created
        // from them.
        t.CreateDataSet();
        for (int r = 0; r < 12; ++r)
        {
            t.Append();
            // Row r holds 100 + r in its fields, except C1 of the first row, which takes c1. A
            // value read back therefore tells which written row it came from.
            for (int i = 1; i <= 20; ++i)
                t.FieldByName("C" + IntToStr(i))->SetAsInteger(r == 0 && i == 1 ? c1 : 100 + r);
            if (withCod)
                t.FieldByName("Cod")->SetAsInteger(11 - r); // stored out of order: the index sorts
            t.Post();
        }
        t.SaveToFile(file);
    }
    Harness h;
};

// The third case is a readable table that lacks the Cod field. It must be refused as a whole: its
// C1 value 5 may not show up in the palette.
TEST_F(ChooserTest, MissingOrUnusablePaletteFilesGiveTheDefaultPalette)
{
    struct Case
    {
        const char *what;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"missing", [] {}},
        {"corrupt",
         []
         {
             QFile f(InFolder("Colors.dat"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("not a table at all");
         }},
        {"no Cod", [] { WriteTable(InFolder("Colors.dat"), false, 5); }},
    };
    for (const Case &c : cases)
    {
        // Called again by hand so that a palette file left by one case cannot decide the next.
        SetUp();
        c.prepare();
        auto f = Make();
        ASSERT_EQ(f->GCulori->RecordCount(), 12) << c.what;
        EXPECT_EQ(Cell(*f, 0, 0), 0x282C28) << c.what;
        EXPECT_EQ(Cell(*f, 19, 11), 0xD8E7F6) << c.what;
        EXPECT_EQ(Cell(*f, 18, 10), 0x000001) << c.what;
        EXPECT_EQ(f->CDCulori->FieldByName("Cod")->AsInteger(), 0) << c.what;
    }
}

TEST_F(ChooserTest, ALoadedPaletteIsSortedByRowAndStoresBlackAsOne)
{
    WriteTable(InFolder("Colors.dat"), true, 0);
    auto f = Make();
    // the row written first has Cod 11: it comes last
    EXPECT_EQ(Cell(*f, 0, 11), 1);
    EXPECT_EQ(Cell(*f, 1, 11), 100);
    // The row written last has r = 11 and so Cod 0, which sorts it to the top with 100 + 11.
    EXPECT_EQ(Cell(*f, 0, 0), 111);
    // the shades have a structure of their own from the start
    EXPECT_EQ(f->gPaleta->RecordCount(), TESelColor::ShadeRows);
    EXPECT_EQ(f->gPaleta->Value(2, 0), 0x4456EF);
    EXPECT_EQ(f->gPaleta->Value(2, 1), GetLighter(0x4456EF, 30));
}

TEST_F(ChooserTest, ChoosingBlackReturnsZeroAndCancelReturnsTheGivenColour)
{
    // The expectation has to be queued before the call, because QlvChooseColor returns only once
    // the form has closed. The lambda runs while the form is open.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TESelColor &>(form);
            EXPECT_EQ(ESelColor, &f);
            // black is looked up as the stored 1: row 10, column 19
            EXPECT_EQ(f.GCulori->SelectedIndex(), 18);
            EXPECT_EQ(f.GCulori->SelectedRecord(), 10);
            EXPECT_EQ(f.Color(), 1);
            EXPECT_EQ(f.Hex->Text(), "000001");
            EXPECT_EQ(f.Caption(), "Culoare buton - Alege culoare din paleta cu dublu click de mouse:");
            h.Click(f.BColor);
        });
    // The cell holds 1 in place of black, and the result is turned back into 0 so that the caller
    // gets true black.
    EXPECT_EQ(QlvChooseColor(0, "Culoare buton"), 0);
    EXPECT_EQ(ESelColor, nullptr);

    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TESelColor &>(form);
            // not in the palette: the first column of the last row
            EXPECT_EQ(f.GCulori->SelectedIndex(), 0);
            EXPECT_EQ(f.GCulori->SelectedRecord(), 11);
            // Moves to another cell before closing, to show that Close ignores the current cell
            // and returns the colour passed in.
            Goto(f, 4, 2);
            h.Click(f.BClose);
        });
    EXPECT_EQ(QlvChooseColor(0x123456, ""), 0x123456);

    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TESelColor &>(form);
            // With an empty prefix the caption also loses the dash that separated the two parts.
            EXPECT_EQ(f.Caption(), "Alege culoare din paleta cu dublu click de mouse:");
            Goto(f, 4, 2);
            EXPECT_EQ(f.Color(), TColor(0xCCDFCE));
            h.Click(f.BColor);
        });
    EXPECT_EQ(QlvChooseColor(0x282C28, ""), 0xCCDFCE);
}

TEST_F(ChooserTest, TheCurrentCellColoursTheFormTitleAndEdits)
{
    auto f = Make();
    f->Show();
    Goto(*f, 3, 5);
    const TColor c = 0xA1D6D5;
    EXPECT_EQ(f->Color(), c);
    EXPECT_EQ(f->BColor->Glyph_MaskColor(), c);
    EXPECT_EQ(f->TitleBar()->StartColor(), c);
    EXPECT_EQ(f->TitleBar()->EndColor(), c);
    EXPECT_EQ(f->Hex->Text(), "A1D6D5");
    // Fields count from 1, so grid column 3 is bound to C4, and moving to another column rebinds
    // the edit.
    EXPECT_EQ(f->eCuloare->DataField(), "C4");
    EXPECT_EQ(f->eCuloare->Text(), IntToStr(c));
    // a light colour takes black text, a dark one white
    EXPECT_EQ(f->Hex->Font()->Color(), clBlack);
    EXPECT_EQ(f->TitleBar()->TitleColor(), clBlack);
    Goto(*f, 0, 0);
    EXPECT_EQ(f->Hex->Font()->Color(), TColor(0xFFFFFF));
    EXPECT_EQ(f->TitleBar()->TitleColor(), TColor(0xFFFFFF));
    // the white text stands on the dark colour, not on a white edit
    EXPECT_EQ(f->Hex->Color(), TColor(0x282C28));
    EXPECT_EQ(f->eCuloare->Color(), TColor(0x282C28));
    // the columns share the grid's width, also after a resize
    f->SetWidth(600);
    int used = 0;
    // Each column takes its own width plus one grid line. The sum must come to exactly the client
    // width less 4, so a remainder from dividing the width cannot be left as a gap.
    for (int i = 0; i < TQlvPaletteGrid::DataCols; ++i)
        used += f->GCulori->ColWidths(i) + f->GCulori->GridLineWidth();
    EXPECT_EQ(used, f->GCulori->ClientWidth() - 4);
}

TEST_F(ChooserTest, TypingIntoEitherEditStoresTheCellAndBadHexIsIgnored)
{
    auto f = Make();
    f->Show();
    Goto(*f, 2, 1);
    // This edit uses the stored byte order with no swap: "ff" becomes 0xFF, which is red. A pasted
    // "#0000FF" is swapped and becomes 0xFF0000.
    h.SetText(f->Hex, "ff");
    EXPECT_EQ(Cell(*f, 2, 1), 0xFF);
    EXPECT_EQ(f->CDCulori->State(), dsBrowse);
    EXPECT_EQ(f->Hex->Text(), "ff"); // the cell's change does not rewrite what is typed
    h.SetText(f->Hex, "zz");
    EXPECT_EQ(Cell(*f, 2, 1), 0xFF);
    // the decimal edit is bound to the current column
    f->eCuloare->SetFocus();
    h.Type(f->eCuloare, "2551"); // entering selects the whole text
    // Taking the focus away makes the bound edit hand its text to the field, so the cell can be
    // read afterwards.
    f->GCulori->SetFocus();
    EXPECT_EQ(Cell(*f, 2, 1), 2551);
    EXPECT_EQ(f->Color(), 2551);
    Goto(*f, 2, 3); // moving on posts the row
    EXPECT_EQ(f->CDCulori->State(), dsBrowse);
    EXPECT_EQ(Cell(*f, 2, 1), 2551);
}

TEST_F(ChooserTest, PastedLinesFillDownwardsWrapAndStopAfterTheLastColumn)
{
    auto f = Make();
    f->Show();
    // Starting at record 10 leaves two cells in column 0, so of the four readable lines the third
    // already has to wrap to column 1.
    Goto(*f, 0, 10);
    // Mixes both kinds of line end with a blank line and a line of words.
    Clipboard()->SetAsText("#0000FF\r\n  \r\nnu e culoare\r\n$00FF00\r\n255\n#FFF\n");
    f->PasteClick(nullptr);
    EXPECT_EQ(Cell(*f, 0, 10), 0xFF0000); // HTML blue in blue-green-red order
    EXPECT_EQ(Cell(*f, 0, 11), 0x00FF00);
    EXPECT_EQ(Cell(*f, 1, 0), 255);      // on at the top of the next column
    // Short HTML values are padded on the left, not doubled: red 00, green 0F and blue FF give
    // 0xFF0F00.
    EXPECT_EQ(Cell(*f, 1, 1), 0xFF0F00); // "#FFF" is 000FFF
    EXPECT_EQ(Cell(*f, 1, 2), 0x3C3C41); // unreadable lines take no cell
    // Undo gives the last overwritten cell its colour back
    f->UndoClick(nullptr);
    EXPECT_EQ(Cell(*f, 1, 1), 0x343439);

    // This is the last cell of the palette, so only the first of the three lines has a place. The
    // others are dropped, not wrapped round to the first cell.
    Goto(*f, 19, 11);
    const int before = Cell(*f, 0, 0);
    Clipboard()->SetAsText("1\n2\n3\n");
    f->PasteClick(nullptr);
    EXPECT_EQ(Cell(*f, 19, 11), 1);
    EXPECT_EQ(Cell(*f, 0, 0), before); // nothing past column 20
}

// The parser is static and needs no form. After trimming, "#" takes up to six hex digits, padded
// on the left and with red and blue swapped, so "#F" is 00000F and gives 0x0F0000. Without "#" the
// line is a plain integer, decimal or hex after "$", taken unswapped; negative numbers pass too.
TEST(ChooserLines, ClipboardLinesReadAsColours)
{
    struct Case
    {
        const char *line;
        bool ok;
        int colour;
    };
    const Case cases[] = {
        {"#0000FF", true, 0xFF0000},
        {" #ff8000 ", true, 0x0080FF},
        {"#F", true, 0x0F0000},
        {"#1234567", false, 0},
        {"#0x12", false, 0},
        {"#", false, 0},
        {"12345", true, 12345},
        {"$FF", true, 255},
        {"-16777201", true, -16777201},
        {"rosu", false, 0},
        {"", false, 0},
    };
    for (const Case &c : cases)
    {
        int v = 0;
        EXPECT_EQ(TESelColor::ParseColorLine(c.line, v), c.ok) << c.line;
        // The output value counts only when the line was accepted; for a refused line the
        // comparison is 0 with 0.
        EXPECT_EQ(c.ok ? v : 0, c.colour) << c.line;
    }
}

TEST_F(ChooserTest, CopyAndTheColourDialogWorkOnTheCurrentCell)
{
    auto f = Make();
    f->Show();
    Goto(*f, 5, 3);
    h.ExpectPopup(
        [](TPopupMenu &m)
        {
            EXPECT_EQ(m.Name(), "Menu");
            return m.Items()->Find("Copy");
        });
    // Rows of this grid's CellRect run one ahead of the records, so row 4 is record 3. The copied
    // text is the decimal number, here 7558459.
    h.RightClick(f->GCulori, f->GCulori->CellRect(5, 4).Left + 3, f->GCulori->CellRect(5, 4).Top + 3);
    EXPECT_EQ(Clipboard()->AsText(), IntToStr(0x73553B));
    h.ExpectCommonDialog(
        [](TCommonDialog &d)
        {
            auto &c = dynamic_cast<TColorDialog &>(d);
            EXPECT_EQ(c.Color(), 0x73553B);
            c.SetColor(0x010203);
            return true;
        });
    h.DblClick(f->GCulori, f->GCulori->CellRect(5, 4).Left + 3, f->GCulori->CellRect(5, 4).Top + 3);
    EXPECT_EQ(Cell(*f, 5, 3), 0x010203);
    // The change made through the colour dialog can be undone just as a paste can.
    f->UndoClick(nullptr);
    EXPECT_EQ(Cell(*f, 5, 3), 0x73553B);
    // BEdit changes the form's colour only
    h.ExpectCommonDialog(
        [](TCommonDialog &d)
        {
            dynamic_cast<TColorDialog &>(d).SetColor(0x445566);
            return true;
        });
    h.Click(f->BEdit);
    EXPECT_EQ(f->Color(), 0x445566);
    EXPECT_EQ(f->TitleBar()->StartColor(), 0x445566);
    EXPECT_EQ(Cell(*f, 5, 3), 0x73553B);
    // picking from images is the utilities' hook; unset it does nothing
    h.Click(f->BPick);
    int picked = 0;
    TESelColor::PickColorsToClipboard = [&] { ++picked; };
    h.Click(f->BPick);
    // The hook is static and captures a local of this test, so it must be cleared before the test
    // returns.
    TESelColor::PickColorsToClipboard = nullptr;
    EXPECT_EQ(picked, 1);
}

TEST_F(ChooserTest, ResetAsksThenKeepsThePaletteForUndoReset)
{
    std::vector<String> asked;
    int answer = mrNo;
    Qlv_MsgDlgHook() = [&](const String &text, const String &, int, uint32_t buttons, int, int)
    {
        asked.push_back(text);
        // The buttons arrive as a bit set, one bit per button number, so exactly Yes and No must
        // be offered.
        EXPECT_EQ(buttons, (1u << mbYes) | (1u << mbNo));
        return answer;
    };
    auto f = Make();
    f->Show();
    f->SetCell(0, 0, 7);
    // Answering No must change nothing: the cell stays 7 and no saved palette is written.
    f->ResetPaletaClick(nullptr);
    EXPECT_EQ(Cell(*f, 0, 0), 7);
    EXPECT_FALSE(FileExists(InFolder("LastColors.dat")));
    answer = mrYes;
    // Yes first saves the current palette to LastColors.dat and then loads the defaults, which is
    // what lets UndoReset bring the 7 back.
    f->ResetPaletaClick(nullptr);
    EXPECT_EQ(Cell(*f, 0, 0), 0x282C28);
    EXPECT_TRUE(FileExists(InFolder("LastColors.dat")));
    f->UndoResetClick(nullptr);
    EXPECT_EQ(Cell(*f, 0, 0), 7);
    EXPECT_EQ(Cell(*f, 1, 0), 0x2B2B2F);
    // an unreadable saved palette leaves the current one alone
    {
        QFile bad(InFolder("LastColors.dat"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("xx");
    }
    f->UndoResetClick(nullptr);
    EXPECT_EQ(Cell(*f, 0, 0), 7);
    // Two questions for two resets: UndoReset does not ask, neither when it succeeds nor when the
    // file is unreadable.
    EXPECT_EQ(asked, (std::vector<String>{"Resetez paleta?", "Resetez paleta?"}));
}

TEST_F(ChooserTest, DoubleClickOnTheButtonPanelExportsThePalette)
{
    auto f = Make();
    f->Show();
    h.DblClick(f->PButt, 200, 2);
    QFile file(InFolder("DefaultColors.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const QList<QByteArray> lines = text.split('\n');
    // Values are written in decimal with a comma after each one, the last included, so a row of 20
    // values has 20 commas.
    const QByteArray first = QByteArray::number(0x282C28) + "," + QByteArray::number(0x2B2B2F) + ",";
    EXPECT_TRUE(text.startsWith(first)) << text.left(40).toStdString();
    EXPECT_TRUE(lines[0].endsWith(QByteArray::number(0x716D62) + ",\r"));
    EXPECT_EQ(lines[1], "\r"); // the row's own line end, then the file's
    EXPECT_EQ(text.count(",\r\n\r\n"), 12);
    EXPECT_EQ(lines[0].count(','), 20);
}

TEST_F(ChooserTest, ShadesArePaintedLighterDownTheColumn)
{
    int answer = mrYes;
    Qlv_MsgDlgHook() = [&](const String &text, const String &, int, uint32_t, int, int)
    {
        EXPECT_EQ(text, "Resetez nuantele?");
        return answer;
    };
    auto f = Make();
    f->Show();
    // Deliberately not the first record: the shades must still fill the column from row 0,
    // wherever the current row is.
    f->CDPaleta->SetRecNo(3);
    f->gPaleta->SetSelectedIndex(6);
    h.ExpectCommonDialog(
        [](TCommonDialog &d)
        {
            dynamic_cast<TColorDialog &>(d).SetColor(0x204060);
            return true;
        });
    f->ShadeCuloareClick(nullptr);
    // Each row is computed from the one above, not from the base colour, so the lightening by 30
    // builds up down the column.
    TColor c = 0x204060;
    for (int r = 0; r < TESelColor::ShadeRows; ++r, c = GetLighter(c, 30))
        EXPECT_EQ(f->gPaleta->Value(6, r), c) << r;
    f->ShadeUndoClick(nullptr);
    EXPECT_EQ(f->gPaleta->Value(6, 0), 0x1C9EB0);
    // Unlike a paste into the palette, only the first readable line is used: "x" is skipped, red
    // becomes the base, and row 1 is a lighter red instead of the green from the last line.
    Clipboard()->SetAsText("x\n#FF0000\n#00FF00\n");
    f->ShadePasteClick(nullptr);
    EXPECT_EQ(f->gPaleta->Value(6, 0), 0x0000FF);
    EXPECT_EQ(f->gPaleta->Value(6, 1), GetLighter(0x0000FF, 30));
    f->ResetCuloriClick(nullptr);
    EXPECT_EQ(f->gPaleta->Value(6, 0), 0x1C9EB0);
    // a double click on a shade copies it into the current palette cell
    Goto(*f, 1, 1);
    // Rows of this grid match the records with no offset, so row 2 is the base colour lightened
    // twice.
    const TRect r = f->gPaleta->CellRect(6, 2);
    h.DblClick(f->gPaleta, r.Left + 2, r.Top + 2);
    EXPECT_EQ(Cell(*f, 1, 1), GetLighter(GetLighter(0x1C9EB0, 30), 30));
}

TEST_F(ChooserTest, EveryCloseKeepsThePreviousPaletteFile)
{
    // Runs one whole chooser session: it opens, changes the first cell and closes by the Close
    // button. The palette is saved even though no colour was chosen.
    auto session = [&](int value)
    {
        h.ExpectModal(
            [&, value](TCustomForm &form)
            {
                auto &f = dynamic_cast<TESelColor &>(form);
                f.SetCell(0, 0, value);
                h.Click(f.BClose);
            });
        QlvChooseColor(clBlack, "");
    };
    session(11);
    EXPECT_TRUE(FileExists(InFolder("Colors.dat")));
    // There was no earlier palette file, so there is nothing to keep as a backup yet.
    EXPECT_FALSE(FileExists(InFolder("Colors.dat$$")));
    EXPECT_TRUE(FileExists(InFolder("Palette.dat")));
    session(22);
    auto first = [](const char *name)
    {
        TMemTable t;
        t.LoadFromFile(InFolder(name));
        // The rows are put in Cod order before First, so C1 is read from the palette's top row and
        // not from whichever row was stored first.
        t.SetIndexFieldNames("Cod");
        t.First();
        return t.FieldByName("C1")->AsInteger();
    };
    // The second close moved the file of the first session, with 11, to the backup name before
    // writing 22.
    EXPECT_EQ(first("Colors.dat$$"), 11);
    EXPECT_EQ(first("Colors.dat"), 22);
    // the next chooser starts from the saved palette
    EXPECT_EQ(Cell(*Make(), 0, 0), 22);
    // a backup that cannot be removed stays; the palette is still written
    QFile::remove(InFolder("Colors.dat$$"));
    // A directory with something in it stands where the backup belongs, so neither removing it nor
    // renaming over it can succeed.
    ASSERT_TRUE(QDir().mkpath(InFolder("Colors.dat$$") + "/keep"));
    session(33);
    EXPECT_EQ(first("Colors.dat"), 33);
    EXPECT_TRUE(QDir(InFolder("Colors.dat$$")).exists());
    // SetUp removes plain files only, so this directory would otherwise stay behind for later
    // tests.
    QDir(InFolder("Colors.dat$$")).removeRecursively();
}

TEST_F(ChooserTest, ARightClickInsideTheChooserOpensNoSecondOne)
{
    // Colour choosing is switched on, so only the chooser's own guard can stop the right click on
    // its button from opening another chooser.
    SkipColors = false;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TESelColor &>(form);
            const TColor before = f.BEdit->Color();
            h.RightClick(f.BEdit);
            EXPECT_EQ(ESelColor, &f);
            EXPECT_EQ(f.BEdit->Color(), before);
            Goto(f, 2, 0);
            h.Click(f.BColor);
        });
    EXPECT_EQ(QlvChooseColorCtrl(0x123456), 0x2C2828);
    // One modal form in the history is the proof: a nested chooser would have been a second entry.
    EXPECT_EQ(h.ModalHistory().size(), 1u);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(ChooserTest, ControlsAskOnlyWhileColourChoosingIsOn)
{
    // While choosing is off, the control function returns the given colour at once and shows no
    // form.
    SkipColors = true;
    EXPECT_EQ(QlvChooseColorCtrl(0x123456), 0x123456);
    EXPECT_TRUE(h.ModalHistory().empty());
    SkipColors = false;
    h.ExpectModal([&](TCustomForm &form) { h.Click(dynamic_cast<TESelColor &>(form).BClose); });
    EXPECT_EQ(QlvChooseColorCtrl(0x123456), 0x123456);
    // The call must leave the switch as it found it, or later right clicks on controls would do
    // nothing.
    EXPECT_FALSE(SkipColors);
    // a right release on a tab control recolours it through the chooser
    std::unique_ptr<TForm> host(NewForm<TForm>(nullptr));
    host->SetBounds(0, 0, 300, 200);
    auto *tabs = new TQlvTabCtrl32(host.get());
    tabs->SetParent(host.get());
    tabs->SetBounds(0, 0, 300, 200);
    host->Show();
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TESelColor &>(form);
            Goto(f, 2, 0);
            h.Click(f.BColor);
        });
    h.RightClick(tabs, 150, 100);
    EXPECT_EQ(tabs->MisterColor(), 0x2C2828);
    // The harness counts over the whole test: one chooser from the direct call and one from the
    // tab control.
    EXPECT_EQ(h.ModalHistory().size(), 2u);
}
} // namespace
