// The suite's data grid over a memory table: cell texts (formats, masks, decoded codes, unreadable values),
// the picture of a small grid, the incremental search typed over a sortable column, sorting by title clicks,
// copying a cell, the read-only mode of an empty dataset, column settings and the grid's installers.
#include "framework/grids/QlvDBGrids.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <memory>

// Most tests share a six-row memory table shown in a five-column grid, and drive it by simulated
// keys and clicks or by direct calls. Results are read from three places: the grid's own state,
// the table's current record, and pixels or stored pictures of the painted grid. Grid and table
// move together through the data source, so a step on either side shows on the other, and the
// order of steps within a test matters. The tests at the end build a bare grid of their own for
// column settings and the installers. Several settings are program-wide globals, which tests set
// before use or put back afterwards.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

struct GridTest : ::testing::Test
{
    void SetUp() override
    {
        MessageDone->Clear();
        t.FieldDefs().Add("CODDOC", ftInteger);
        t.FieldDefs().Add("NRDOC", ftString, 30);
        t.FieldDefs().Add("DATADOC", ftDate);
        TFieldDef &v = t.FieldDefs().Add("VALOARE", ftFMTBcd);
        v.Precision = 15;
        // The scale is 2, yet the rows keep a third decimal: 1234.567 is rounded in the cell text
        // and read in full by the calculator test.
        v.Scale = 2;
        t.FieldDefs().Add("PAROLA", ftString, 10);
        t.FieldDefs().Add("TIP", ftInteger);
        t.FieldDefs().Add("PRET", ftFloat);
        t.CreateDataSet();
        // Unsorted, in mixed case and with one three-word value, for the sorting, case-blind
        // search and word-by-word tests. Two names begin with "ab", so that prefix alone does not
        // settle on one row.
        const char *names[] = {"gama", "alfa unu doi", "beta", "Abur", "abac", "delta"};
        // Row i gets code i + 1, amount 1234.567 times i + 1, TIP 1 or 2 in turn, PRET 1.5 and no
        // date.
        for (int i = 0; i < 6; ++i)
            t.AppendRecord({i + 1, String(names[i]), Variant(), 1234.567 * (i + 1), "secret", 1 + i % 2, 1.5});
        t.First();
        ds.SetDataSet(&t);
        form.reset(NewForm<TForm>(nullptr));
        form->SetBounds(0, 0, 520, 300);
        g = new TQlvDBGrid(form.get());
        g->SetName("Grid");
        g->SetParent(form.get());
        g->SetBounds(0, 0, 480, 200);
        // These take data columns 0 to 4, so a column added later by a test is number 5, and the
        // next one 6.
        AddColumn("CODDOC", 50);
        nr = AddColumn("NRDOC", 110);
        nr->SetSortable(true);
        val = AddColumn("VALOARE", 90);
        val->SetDisplayFormat("#,##0.00");
        val->SetObservatii("Valoarea fara TVA");
        pass = AddColumn("PAROLA", 70);
        pass->SetHidden(true);
        tip = AddColumn("TIP", 70);
        tip->SetTranslateValue(true);
        // Each entry is code==text, so a cell holding 1 shows Intrare.
        tip->PickList()->Add("1==Intrare");
        tip->PickList()->Add("2==Iesire");
        g->SetDataSource(&ds);
        form->Show();
        h.ProcessMessages();
    }
    void TearDown() override
    {
        form.reset();
        MsgDlgUnattended = false;
    }
    TQlvDBColumn *AddColumn(const String &field, int width)
    {
        // The cast relies on this grid creating its own column class for Add, which is declared as
        // returning the base one.
        auto *c = static_cast<TQlvDBColumn *>(g->Columns()->Add());
        c->SetFieldName(field);
        c->SetWidth(width);
        return c;
    }
    void FocusColumn(int dataCol)
    {
        g->SetFocus();
        g->SetSelectedIndex(dataCol);
        h.ProcessMessages();
    }
    String Nr() { return t.FieldByName("NRDOC")->AsString(); }
    // Data columns are numbered apart from the drawn ones, which begin with the indicator, so the
    // index is converted first. Row 0 is the title row and the data starts at row 1.
    TRect Title(int dataCol) { return g->CellRect(g->DataToRawColumn(dataCol), 0); }

    Harness h;
    TMemTable t;
    TDataSource ds;
    std::unique_ptr<TForm> form;
    TQlvDBGrid *g = nullptr;
    TQlvDBColumn *nr = nullptr, *val = nullptr, *pass = nullptr, *tip = nullptr;
};

TEST_F(GridTest, CellTextsFormatsDecodesAndUnreadableValues)
{
    // Taken from the current settings, so the expected text holds under any regional format.
    const QChar th = FormatSettings().ThousandSeparator, dec = FormatSettings().DecimalSeparator;
    EXPECT_EQ(g->CellText(val), String("1") + th + "234" + dec + "57"); // rounded to the two decimals
    EXPECT_EQ(g->CellText(tip), "Intrare");
    EXPECT_EQ(g->CellText(nr), "gama");
    val->SetDisplayFormat("");
    EXPECT_EQ(g->CellText(val), t.FieldByName("VALOARE")->DisplayText()); // no format anywhere: the field's own
    // The field's format comes second, after the column's: with "0.0", 1234.567 reads 1234.6.
    t.FieldByName("VALOARE")->SetDisplayFormat("0.0");
    EXPECT_EQ(g->CellText(val), String("1234") + dec + "6");
    // An exception while reading the text must not escape into painting; the cell shows an error
    // word instead.
    t.FieldByName("VALOARE")->OnGetText = [](TField *, String &, bool) { throw Exception("bad value"); };
    EXPECT_EQ(g->CellText(val), "BCDErr");
}

TEST_F(GridTest, LooksAsDesigned)
{
    // the picture: indicator glyph, red "R" corner, zebra rows fixed to screen rows, the lighter current row,
    // sort arrows, the remark triangle, the masked column, the formatted amount and the decoded code
    g->SetBounds(0, 0, 480, 110);
    g->SetSortedColumn(nr);
    // The handler fails only when the table stands on code 3, so a single amount in the picture is
    // unreadable. It reads another field of the same record, which works because the grid moves to
    // each row while drawing it.
    TField *code = t.FieldByName("CODDOC");
    t.FieldByName("VALOARE")->OnGetText = [code](TField *f, String &text, bool)
    {
        if (code->AsInteger() == 3)
            throw Exception("unreadable");
        text = f->AsString();
    };
    t.First();
    t.SetRecNo(3);
    h.ProcessMessages();
    QImage img = h.Grab(g);
    String msg;
    EXPECT_TRUE(h.MatchGolden(img, String(TESTS_FIXTURES) + "/grid_docgen.png", &msg)) << msg.toStdString();

    // With all six rows visible the later scroll would move nothing and the stripe check would
    // prove nothing.
    ASSERT_LT(g->DataLink()->RecordCount(), 6); // the window is smaller than the data
    auto at = [&](const QImage &im, int dataRow)
    {
        const TRect r = g->CellRect(g->DataToRawColumn(1), 1 + dataRow);
        // A point three pixels inside the top right corner stands for the cell's background.
        return h.Pixel(im, r.Right - 3, r.Top + 3);
    };
    // This is the row's place in the visible window, not its record number, so it can be used as a
    // screen row.
    const int cur = g->DataLink()->ActiveRecord();
    ASSERT_GE(cur, 2);
    const TColor c0 = at(img, 0), c1 = at(img, 1), current = at(img, cur);
    EXPECT_NE(c0, c1);      // the first row is striped, the second is not
    EXPECT_NE(current, c0); // the current row, on a striped row, is lighter than the stripe
    const TRect t2 = Title(2);
    EXPECT_EQ(h.Pixel(img, t2.Right - 3, t2.Bottom - 4), clWhite); // remark marker
    // scrolling the data keeps the stripes on the same screen rows
    t.Last();
    h.ProcessMessages();
    img = h.Grab(g);
    EXPECT_EQ(at(img, 0), c0);
    EXPECT_EQ(at(img, 1), c1);
}

TEST_F(GridTest, FlagColumnsShowACheckMarkAndAChosenValueShowsEmpty)
{
    // TIP alternates 1 and 2: only 1 is a check mark; PRET's 1.5 stands for "none" here
    tip->SetTranslateValue(false);
    // With decoding off, the colour turns the column into a flag: 1 gives the mark U+2714 and 2
    // gives an empty text.
    tip->CheckMarkColor = int(clRed);
    TQlvDBColumn *pret = AddColumn("PRET", 50);
    pret->EmptyValue = "1.5";
    t.Last(); // the current row out of the rows looked at
    t.First();
    EXPECT_EQ(g->CellText(tip), String(QChar(0x2714)));
    EXPECT_EQ(g->CellText(pret), String());
    t.Next();
    EXPECT_EQ(g->CellText(tip), String());
    t.Edit();
    // Only the second row changes to 2.5; the first keeps 1.5, so both kinds of value are at hand
    // below.
    t.FieldByName("PRET")->SetAsFloat(2.5);
    t.Post();
    EXPECT_NE(g->CellText(pret), String()) << "any other value keeps its text";
    pret->ValueTexts = {{"2.5", "X"}, {"1.5", "-"}};
    EXPECT_EQ(g->CellText(pret), String("X")) << "a value of its own text, compared as a number";
    // In this row 1.5 matches both EmptyValue and an entry of ValueTexts. The empty text wins, and
    // the "-" appears only once EmptyValue is cleared.
    t.First();
    EXPECT_EQ(g->CellText(pret), String()) << "the empty value goes first";
    pret->EmptyValue.clear();
    EXPECT_EQ(g->CellText(pret), String("-"));
    // Puts the settings back to a plain empty value before the picture is taken.
    pret->ValueTexts.clear();
    pret->EmptyValue = "1.5";
    t.Last();
    h.ProcessMessages();
    const QImage img = h.Grab(g);
    auto red = [&](int dataRow)
    {
        const TRect r = g->CellRect(g->DataToRawColumn(tip->Index()), 1 + dataRow);
        int n = 0;
        for (int x = r.Left; x < r.Right; ++x)
            for (int y = r.Top; y < r.Bottom; ++y)
            {
                const QColor c = img.pixelColor(x, y);
                // Limits instead of an exact red let the blended pixels at the edges of the mark
                // count too; each match adds 1.
                n += c.red() > 160 && c.green() < 90 && c.blue() < 90;
            }
        return n;
    };
    EXPECT_GT(red(0), 4) << "a red mark for 1";
    EXPECT_EQ(red(1), 0) << "nothing for 2";
    String msg;
    EXPECT_TRUE(h.MatchGolden(img, String(TESTS_FIXTURES) + "/grid_flags.png", &msg)) << msg.toStdString();
}

TEST_F(GridTest, TheNumberingColumnNumbersEachRowNotTheCurrentRecord)
{
    // The table has no field of this name; the numbers are made by the grid itself.
    TQlvDBColumn *nrCol = AddColumn("AutoNumbering", 40);
    // the text drawn in a row's numbering cell: the pixels that differ from the cell's background
    auto glyph = [&](const QImage &img, int dataRow)
    {
        const TRect r = g->CellRect(g->DataToRawColumn(nrCol->Index()), 1 + dataRow);
        // The background is sampled in each cell, so stripes and the current row's colour do not
        // count as part of the number.
        const TColor back = h.Pixel(img, r.Left + 1, r.Top + 1);
        std::vector<std::pair<int, int>> p;
        for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
            for (int x = r.Left + 1; x < r.Right - 1; ++x)
                if (h.Pixel(img, x, y) != back)
                    p.emplace_back(x - r.Left, y - r.Top);
        // Points are relative to the cell, so the same number drawn in two rows would give equal
        // lists.
        return p;
    };
    t.First();
    h.ProcessMessages();
    const QImage img = h.Grab(g);
    ASSERT_GE(g->DataLink()->RecordCount(), 3);
    const auto first = glyph(img, 0), second = glyph(img, 1), third = glyph(img, 2);
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    // All three pairs are compared, since drawing the current record's number everywhere would
    // make them equal.
    EXPECT_NE(first, third);
    // moving the current record within the window leaves every row its number
    t.SetRecNo(3);
    h.ProcessMessages();
    const QImage moved = h.Grab(g);
    // If the window had scrolled, the same screen rows would stand for other records and the
    // comparison would mean nothing.
    ASSERT_EQ(g->DataLink()->FirstRecord(), 0);
    // Row 0 was current in the first picture and is not in this one, yet its number has to be
    // drawn alike.
    EXPECT_EQ(glyph(moved, 0), first);
    EXPECT_EQ(glyph(moved, 1), second);
}

TEST_F(GridTest, CornerShowsTheRefreshLetterOnlyWhenItIsOn)
{
    auto redPixels = [&]
    {
        QImage img = h.Grab(g);
        const TRect c = g->CellRect(0, 0);
        int n = 0;
        // Colours are held as blue, green, red, so 0x0000FF is pure red; the corner is the cell
        // where the title row meets the indicator column.
        for (int y = c.Top; y < c.Bottom; ++y)
            for (int x = c.Left; x < c.Right; ++x)
                n += h.Pixel(img, x, y) == TColor(0x0000FF);
        return n;
    };
    EXPECT_GT(redPixels(), 0);
    // The pressed state may draw the button differently but has to keep the letter.
    g->RefreshButtonState = rbsDown;
    EXPECT_GT(redPixels(), 0);
    g->SetHasRefreshButton(false);
    EXPECT_EQ(redPixels(), 0);
}

TEST_F(GridTest, TypingOverASortableColumnSortsAndSearches)
{
    FocusColumn(1);
    ASSERT_EQ(g->SortedColumn(), nullptr);
    h.Type(g, "ab");
    EXPECT_EQ(g->SortedColumn(), nr);
    EXPECT_EQ(nr->SortedWay(), 1);
    EXPECT_TRUE(g->SearchMode());
    EXPECT_EQ(g->SearchColumn(), 1);
    // The first letter is put in upper case, while the match with the data ignores case.
    EXPECT_EQ(g->SearchText(), "Ab");
    EXPECT_TRUE(Nr().startsWith("ab", Qt::CaseInsensitive)) << Nr().toStdString();
    EXPECT_FALSE(g->EditorMode()); // characters went to the search, not to an editor

    // the title shows the typed text: red while the value differs, blue once it matches
    const TRect tr = Title(1);
    // Grabs a new picture on each call, because the title's colour changes with every key typed.
    auto titleColour = [&] { return h.Pixel(h.Grab(g), tr.Right - 4, tr.Top + 4); };
    EXPECT_EQ(titleColour(), TColor(0x0000FF));
    // Added to "Ab" these make "Abur", a whole value, so the title turns from red to blue, written
    // 0xFF0000 in this colour order.
    h.Type(g, "ur");
    EXPECT_EQ(Nr(), "Abur");
    EXPECT_EQ(titleColour(), TColor(0xFF0000));

    // Three steps back take "Abur" to "A".
    h.Key(g, VK_BACK);
    h.Key(g, VK_BACK);
    h.Key(g, VK_BACK);
    EXPECT_EQ(g->SearchText(), "A");

    // a navigation key ends the search and gives the editing option back
    h.Key(g, VK_DOWN);
    EXPECT_FALSE(g->SearchMode());
    EXPECT_TRUE(g->SearchText().isEmpty());
    // Searching had switched editing off, so leaving it has to bring the option back.
    EXPECT_TRUE(g->Options().Contains(dgEditing));
}

// While searching, the searched column's title follows the current record: a move of it repaints the title too
TEST_F(GridTest, TheSearchTitleFollowsARecordMovedWithoutAKey)
{
    FocusColumn(1);
    h.Type(g, "ab");
    ASSERT_TRUE(g->SearchMode());
    // Set directly, so the text changes without any key reaching the grid.
    g->SetSearchText("Beta");
    const TRect tr = Title(1);
    // Locate moves the record through the table, not the grid. On "beta" the title must be blue,
    // as it equals "Beta" apart from case; on "gama" it must go back to red.
    for (const char *nrdoc : {"beta", "gama"})
    {
        ASSERT_TRUE(t.Locate("NRDOC", Variant(String(nrdoc)), {})) << nrdoc;
        const QImage shown = h.Shown(g);
        EXPECT_TRUE(shown == h.Grab(g)) << nrdoc;
        EXPECT_EQ(h.Pixel(shown, tr.Right - 4, tr.Top + 4), String(nrdoc) == "beta" ? TColor(0xFF0000) : TColor(0x0000FF))
            << nrdoc;
    }
}

TEST_F(GridTest, CtrlRightAndCtrlLeftMoveByWords)
{
    FocusColumn(1);
    g->SetSortedColumn(nr);
    // Search mode is entered by its setters instead of typing, so that the search text starts out
    // empty.
    g->SetSearchMode(true);
    g->SetSearchColumn(1);
    // with an empty text Ctrl+Right types the first character of the current value
    h.Key(g, VK_RIGHT, {ssCtrl});
    EXPECT_EQ(g->SearchText(), "A");
    EXPECT_TRUE(Nr().startsWith("a", Qt::CaseInsensitive));
    // the first word and a space over a three-word value: the next word, and back
    t.Locate("NRDOC", Variant("alfa unu doi"));
    g->SetSearchText("Alfa ");
    h.Key(g, VK_RIGHT, {ssCtrl});
    // The next word, "unu", is added from the current value together with a space, and the typed
    // capital is kept. Ctrl+Left then takes off that word and its space.
    EXPECT_EQ(g->SearchText(), "Alfa unu ");
    h.Key(g, VK_LEFT, {ssCtrl});
    EXPECT_EQ(g->SearchText(), "Alfa ");
    // Left without Ctrl leaves the search
    h.Key(g, VK_LEFT);
    EXPECT_FALSE(g->SearchMode());
}

TEST_F(GridTest, TitleClicksCycleTheSortAndTheThirdKeepsAscendingOrder)
{
    int changed = 0;
    g->OnSortedOrderChanged = [&](TObject *) { ++changed; };
    const TRect tr = Title(1);
    auto click = [&] { h.Click(g, (tr.Left + tr.Right) / 2, (tr.Top + tr.Bottom) / 2); };
    // Walks the whole table and leaves it at the end, so every call starts again with First.
    auto order = [&]
    {
        std::vector<String> v;
        for (t.First(); !t.Eof(); t.Next())
            v.push_back(Nr());
        return v;
    };
    click();
    EXPECT_EQ(nr->SortedWay(), 1);
    const std::vector<String> asc = order();
    click();
    EXPECT_EQ(nr->SortedWay(), 2);
    std::vector<String> desc = order();
    // The reversed list can be compared exactly because no two names are equal, so ties cannot
    // change the order.
    EXPECT_EQ(std::vector<String>(desc.rbegin(), desc.rend()), asc);
    click();
    // The third click clears the sort mark to 0 but leaves the rows in ascending order; it still
    // counts as a change.
    EXPECT_EQ(nr->SortedWay(), 0);
    EXPECT_EQ(order(), asc);
    EXPECT_EQ(changed, 3);
    // a column that is not sortable does not sort
    const TRect t0 = Title(0);
    h.Click(g, (t0.Left + t0.Right) / 2, (t0.Top + t0.Bottom) / 2);
    // The column stays remembered as the sorted one even though its sort way is now 0.
    EXPECT_EQ(g->SortedColumn(), nr);
}

TEST_F(GridTest, CtrlCCopiesThePickListTextNotTheCode)
{
    FocusColumn(4);
    h.Key(g, 'C', {ssCtrl});
    EXPECT_EQ(Clipboard()->AsText(), "Intrare");
    FocusColumn(1);
    // Ctrl+Insert does the same as Ctrl+C, and a column without a pick list gives its plain text.
    h.Key(g, VK_INSERT, {ssCtrl});
    EXPECT_EQ(Clipboard()->AsText(), "gama");
}

TEST_F(GridTest, KeysRefusedByAllowedOpsAndNoAppendOnDown)
{
    // With deleting as the only operation allowed, Insert must neither open a new record nor
    // change the count.
    g->SetAllowedOps({aoDelete});
    FocusColumn(1);
    h.Key(g, VK_INSERT);
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(t.RecordCount(), 6);
    // On the last row Down would otherwise append a record.
    g->AutoAppendOnMove = false;
    t.Last();
    h.Key(g, VK_DOWN);
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(t.RecordCount(), 6);
    EXPECT_FALSE(g->ReadOnly()); // the read-only spell lasts only for the key
}

TEST_F(GridTest, EmptyDatasetMakesTheGridReadOnlyAndRestoresIt)
{
    g->SetGridWorkingMods({gwmROOnEmptyDS});
    // Codes run from 1 to 6, so this filter leaves the dataset empty.
    t.SetFilter("CODDOC > 100");
    t.SetFiltered(true);
    EXPECT_TRUE(g->ReadOnly());
    t.SetFiltered(false);
    EXPECT_FALSE(g->ReadOnly());
    // a grid that was read-only before stays so
    g->SetReadOnly(true);
    t.SetFiltered(true);
    t.SetFiltered(false);
    EXPECT_TRUE(g->ReadOnly());
}

TEST_F(GridTest, EditedTextIsCompletedEvaluatedOrRefused)
{
    // Typing opens a cell editor only while this option is on.
    g->SetOptions(g->Options().Include(dgEditing));
    auto *date = AddColumn("DATADOC", 80);
    date->DefaultMonthYear = true;
    AddColumn("PRET", 60);
    QLVDB_DEFAULT_MONTH = 3;
    QLVDB_DEFAULT_YEAR = 2025;
    // The number of decimals kept for a calculated result: 10/3 is stored as 3.33.
    Qlv_ZecimaleCalc = 2;
    auto edit = [&](int col, const String &text)
    {
        FocusColumn(col);
        h.Type(g, text);
        ASSERT_TRUE(g->EditorMode());
        h.Key(g->InplaceEditor(), VK_RETURN);
        // Return moves the value into the field and may leave the record in edit; it is posted so
        // each entry starts from a browsing table.
        if (t.State() != dsBrowse)
            t.Post();
    };
    edit(6, "12*3");
    EXPECT_DOUBLE_EQ(t.FieldByName("PRET")->AsFloat(), 36);
    edit(6, "10/3");
    EXPECT_DOUBLE_EQ(t.FieldByName("PRET")->AsFloat(), 3.33);
    // The bare day 14 takes month 3 and year 2025 from the defaults and becomes 14 March 2025, in
    // a row that had no date.
    edit(5, "14");
    EXPECT_EQ(t.FieldByName("DATADOC")->AsDateTime(), EncodeDate(2025, 3, 14));
}

TEST_F(GridTest, ALockCheckThatFailsKeepsTheCellClosed)
{
    g->SetOptions(g->Options().Include(dgEditing));
    auto *pret = AddColumn("PRET", 60);
    // Both settings are needed: a lockable column without the check is locked everywhere, and only
    // the second one hands the decision to LockCheck.
    pret->SetLockable(true);
    pret->SetLockableCheck(true);
    bool fails = false;
    // The flag is captured by reference, so the test can make the same handler fail later.
    pret->LockCheck = [&fails](TObject *, int, int, bool &Lock)
    {
        if (fails)
            throw Exception("the lock cannot be read");
        Lock = false;
    };
    FocusColumn(5);
    h.Type(g, "7");
    EXPECT_TRUE(g->EditorMode()) << "a free cell opens";
    // Drops the typed 7 and closes the editor, so an open editor after the next key could only
    // come from that key.
    h.Key(g->InplaceEditor(), VK_ESCAPE);
    g->SetEditorMode(false);
    fails = true;
    FocusColumn(5);
    h.Type(g, "8");
    EXPECT_FALSE(g->EditorMode()) << "the failed check was taken as a free cell";
    // Neither the abandoned 7 nor the refused 8 reached the field.
    EXPECT_DOUBLE_EQ(t.FieldByName("PRET")->AsFloat(), 1.5);
}

TEST_F(GridTest, ErrorsOfTheBeforeHandlerGiveTheFieldTextBack)
{
    g->SetOptions(g->Options().Include(dgEditing));
    // The handler refuses a text by throwing, which stops it before it reaches the field.
    g->OnBeforeUpdateData = [](TObject *, String &text)
    {
        if (text == "77")
            throw Exception("refused");
    };
    String errorText;
    // Receives the rejected text, before the editor is set back to the field's own.
    g->OnErrorUpdateData = [&](TObject *, String &text) { errorText = text; };
    FocusColumn(0); // not sortable: typing edits
    h.Type(g, "77");
    h.Key(g->InplaceEditor(), VK_RETURN);
    EXPECT_EQ(errorText, "77");
    EXPECT_EQ(g->InplaceEditor()->Text(), "1"); // the field's text is back in the cell
    // The editor takes its name from the grid's, which SetUp set to "Grid".
    EXPECT_EQ(g->InplaceEditor()->Name(), "Inplace_Grid");
    if (t.State() != dsBrowse)
        t.Cancel();
    EXPECT_EQ(t.FieldByName("CODDOC")->AsInteger(), 1);
}

TEST_F(GridTest, TreeColumnIndentsItsIconsByLevel)
{
    // The width of 6 is also the indent step per level, which the probe below counts on.
    TBitmap leaf(6, 6), node(6, 6);
    leaf.Canvas()->Brush()->SetColor(clRed);
    leaf.Canvas()->FillRect(TRect(0, 0, 6, 6));
    leaf.Canvas()->SetPixel(0, 0, clWhite); // the transparent colour
    node.Canvas()->Brush()->SetColor(clBlue);
    node.Canvas()->FillRect(TRect(0, 0, 6, 6));
    node.Canvas()->SetPixel(0, 0, clWhite);
    nr->SetTreeColumn(true);
    nr->SetTreeIconLeaf(&leaf);
    nr->SetTreeIconNode(&node);
    // The row number doubles as the level: row 0 is a node at level 0, rows 1 and 2 are leaves at
    // levels 1 and 2.
    g->OnCheckNodeType = [](TObject *, TColumn *, int, int ARow, bool &IsLeaf, int &Level)
    {
        IsLeaf = ARow != 0;
        Level = ARow;
    };
    const QImage img = h.Grab(g);
    auto iconAt = [&](int dataRow)
    {
        const TRect r = g->CellRect(g->DataToRawColumn(1), 1 + dataRow);
        // The icon starts 2 pixels in from its indent, and 3 more reach its middle: for row 2 that
        // is 12 + 2 + 3 = 17 pixels from the cell's left edge.
        const int x = r.Left + dataRow * 6 + 2 + 3, y = (r.Top + r.Bottom) / 2;
        return h.Pixel(img, x, y);
    };
    EXPECT_EQ(iconAt(0), clBlue); // a node at level 0
    EXPECT_EQ(iconAt(1), clRed);  // leaves, one icon width further right per level
    EXPECT_EQ(iconAt(2), clRed);
}

TEST_F(GridTest, TypingOverASortableDateColumn)
{
    auto *date = AddColumn("DATADOC", 80);
    date->SetSortable(true);
    // Every date in the table is null, so the typed character matches no row, yet the search has
    // to start.
    FocusColumn(5);
    // the character handler sorts and starts the search whatever the field's type
    h.Type(g, "1");
    EXPECT_EQ(g->SortedColumn(), date);
    EXPECT_TRUE(g->SearchMode());
    EXPECT_EQ(g->SearchColumn(), 5);
    EXPECT_EQ(g->SearchText(), "1");
}

TEST_F(GridTest, UpOnTheFirstRowGoesToTheFilterRow)
{
    auto *filter = new TEdit(form.get());
    filter->SetParent(form.get());
    filter->SetBounds(0, 210, 100, 20);
    // Any control that takes the focus will do here, so a plain edit box plays the filter row.
    g->FilterGrid = filter;
    FocusColumn(1);
    h.Key(g, VK_DOWN);
    // This Up only returns from the second row to the first and must keep the focus; the next one
    // has nowhere to go and passes it on.
    h.Key(g, VK_UP);
    EXPECT_TRUE(g->Focused());
    h.Key(g, VK_UP);
    EXPECT_TRUE(filter->Focused());
}

TEST_F(GridTest, MultiSelectionKeys)
{
    // The selection is kept as values of this field, not as row numbers.
    g->SetMultiSelectField(0); // CODDOC
    FocusColumn(1);
    h.Key(g, VK_DOWN);
    // Shift+Return inverts the current row, code 2, and stays on it, so Ctrl+Return can invert it
    // back.
    h.Key(g, VK_RETURN, {ssShift});
    EXPECT_EQ(g->MultiSelectColl, (std::vector<int64_t>{2}));
    h.Key(g, VK_RETURN, {ssCtrl}); // inverts again
    EXPECT_TRUE(g->MultiSelectColl.empty());
    h.Key(g, VK_END, {ssShift}); // from the current row to the last
    // The range includes both the row it starts from and the last one.
    EXPECT_EQ(g->MultiSelectColl, (std::vector<int64_t>{2, 3, 4, 5, 6}));
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(g->DataSource(), &ds);
    // Outside a search this key clears the whole selection; during one it goes back a word.
    h.Key(g, VK_LEFT, {ssCtrl});
    EXPECT_TRUE(g->MultiSelectColl.empty());
}

TEST_F(GridTest, DoubleClickedAmountGoesToTheCalculatorPad)
{
    std::unique_ptr<TQlvForm> pad(NewForm<TQlvForm>(nullptr));
    std::vector<double> operands;
    TObject padObject;
    pad->SComp = &padObject;
    // Collects each amount sent to the pad, so a double click that sends nothing shows as an
    // unchanged count.
    pad->SCompAdd = [&](double v) { operands.push_back(v); };
    g->EditForm = pad.get();
    g->DataDblClick(2, 0);
    ASSERT_EQ(operands.size(), 1u);
    EXPECT_DOUBLE_EQ(operands[0], 1234.567); // the edit text: all the decimals
    // not an amount: copied, not counted
    g->DataDblClick(1, 0);
    EXPECT_EQ(operands.size(), 1u);
    // without a pad the cell is copied
    g->EditForm = nullptr;
    g->DataDblClick(4, 0);
    EXPECT_EQ(Clipboard()->AsText(), "Intrare");
}

TEST_F(GridTest, LoadingRemembersColoursAndDestroyingDropsTheRecordFilter)
{
    nr->SetColor(clBlack);
    val->SetColor(clYellow);
    g->SetColor(clAqua);
    // The colours are remembered at this call, so they have to be set before it.
    g->InitForLoaded();
    EXPECT_EQ(nr->OldColColor, clAqua); // a black column remembers the grid's colour
    EXPECT_EQ(val->OldColColor, clYellow);
    // Equals the number of columns present at loading.
    EXPECT_EQ(g->PrincipalCount, 5);
    EXPECT_EQ(g->SeparatorMode, smsNone);

    const int before = g->Logo()->Width();
    // An unknown name has to leave the present logo in place; its width is the witness.
    g->SetSiglaName("nu_exista");
    EXPECT_EQ(g->Logo()->Width(), before);

    // The filter handler is set here by the test itself, and destroying the grid still has to
    // remove it from the table.
    t.OnFilterRecord = [](TDataSet *, bool &Accept) { Accept = true; };
    // Frees the grid and its columns with the form, so g, nr and val must not be used from here
    // on.
    form.reset();
    EXPECT_FALSE(t.OnFilterRecord);
}

TEST_F(GridTest, OnScreenKeyboardEditsTheCurrentCell)
{
    struct Call
    {
        bool password;
        String field, text;
        TColor colour;
    };
    std::vector<Call> calls;
    int answer = 1;
    // A global hook takes the keyboard's place. It records the control's colour during the call,
    // since the grid changes it only while the keyboard is open.
    QlvExecuteDBAlphaKeys = [&](bool Password, bool, TWinControl *Control, TDataSource *Source, const String &Field,
                                String &Text) -> int
    {
        EXPECT_EQ(Source, &ds);
        calls.push_back({Password, Field, Text, Control->Color()});
        // The text is replaced on both calls, so the answer alone decides whether the field takes
        // it: 1 stores it and 2 leaves the field as it was.
        Text = "tastat";
        return answer;
    };
    const TColor colour = g->Color();
    FocusColumn(3); // the masked column: the keyboard masks too
    g->DoLikeTouchScreen();
    FocusColumn(1);
    answer = 2; // cancelled: the field keeps its value
    g->DoLikeTouchScreen();
    // The hook refers to locals of this test, so it must be removed before they go out of scope.
    QlvExecuteDBAlphaKeys = nullptr;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].password);
    EXPECT_EQ(calls[0].field, "PAROLA");
    EXPECT_EQ(calls[0].text, "secret");
    EXPECT_EQ(calls[0].colour, QlvTouchEditColor);
    EXPECT_FALSE(calls[1].password);
    EXPECT_EQ(t.FieldByName("PAROLA")->AsString(), "tastat");
    EXPECT_EQ(Nr(), "gama");
    EXPECT_EQ(g->Color(), colour);
    // The accepted text is in the field but not posted.
    EXPECT_EQ(t.State(), dsEdit);
}

TEST(QlvDBColumn, SettingsBeforeAndAfterTheLayoutIsRead)
{
    TForm f(nullptr);
    // Declared after the form, so it is destroyed first and leaves its owner; in the other order
    // the form would try to delete a local object.
    TQlvDBGrid g(&f);
    auto *c = static_cast<TQlvDBColumn *>(g.Columns()->Add());
    auto *other = static_cast<TQlvDBColumn *>(g.Columns()->Add());
    c->SetColBold(1);
    EXPECT_EQ(c->ColBold(), -100); // inert until the saved layout is read
    EXPECT_FALSE(c->Font()->Style().Contains(fsBold));
    // From here on the setter takes effect, so the same call that was ignored above now makes the
    // font bold.
    c->EndLayoutRead();
    c->SetColBold(1);
    EXPECT_TRUE(c->Font()->Style().Contains(fsBold));
    c->SetColBold(-1); // back to the designed boldness
    EXPECT_EQ(c->ColBold(), -1);

    // While this global is on, the button style is ignored. It is switched off at once, as it
    // would affect every other grid.
    Qlv_Testare = true;
    c->SetQlvButtonStyle(cbsLookupEdit);
    Qlv_Testare = false;
    EXPECT_EQ(c->QlvButtonStyle(), cbsNone);
    c->SetQlvButtonStyle(cbsLookupEdit);
    EXPECT_EQ(c->QlvButtonStyle(), cbsLookupEdit);

    g.SetSelectedIndex(0);
    c->SetCanSelect(false);
    EXPECT_TRUE(c->CanSelect()); // the current column stays selectable
    other->SetCanSelect(false);
    EXPECT_FALSE(other->CanSelect());

    c->SetLockable(true);
    EXPECT_TRUE(c->DoLockCheck(1, 1)); // lockable without a check: locked everywhere
    c->SetLockableCheck(true);
    // Once the check is on, the callback decides cell by cell: column 1 is free and column 2 is
    // locked.
    c->LockCheck = [](TObject *, int ACol, int, bool &Lock) { Lock = ACol == 2; };
    EXPECT_FALSE(c->DoLockCheck(1, 1));
    EXPECT_TRUE(c->DoLockCheck(2, 1));

    // Hiding is decided by this callback for each column; neither was hidden by its own setting.
    g.OnCheckColumnIsHidden = [](TQlvDBColumn *col, bool &hidden) { hidden = col->Index() == 1; };
    EXPECT_FALSE(c->Hidden());
    EXPECT_TRUE(other->Hidden());
}

TEST(QlvDBColumn, SortedWayOnAFieldTheDatasetLacksKeepsTheOrder)
{
    TMemTable t;
    t.FieldDefs().Add("A", ftString, 5);
    t.CreateDataSet();
    t.AppendRecord({"b"});
    t.AppendRecord({"a"});
    TDataSource ds;
    ds.SetDataSet(&t);
    TForm f(nullptr);
    TQlvDBGrid g(&f);
    g.SetDataSource(&ds);
    auto *c = static_cast<TQlvDBColumn *>(g.Columns()->Add());
    // No such field exists in the table. Asking for a sort on it must not throw, and the column
    // still keeps the way it was given.
    c->SetFieldName("LIPSA");
    c->SetSortedWay(2);
    EXPECT_EQ(c->SortedWay(), 2);
    t.First();
    EXPECT_EQ(t.Fields()[0]->AsString(), "b");
}

TEST(QlvDBGridsInstall, ClassTestsDesignerKindAndStateLink)
{
    // Comes first because the class names, the designer kind and the state hook checked below are
    // registered by it.
    QlvDBGridsInstall();
    TForm f(nullptr);
    TQlvDBGrid g(&f);
    TButton b(&f);
    EXPECT_TRUE(QlvIsClass(&g, "TQlvDBCustomGrid"));
    EXPECT_TRUE(QlvIsClass(&g, "TQlvDBGrid"));
    EXPECT_FALSE(QlvIsClass(&b, "TQlvDBCustomGrid"));

    TQlvDBEditForm card(nullptr);
    // The designer creates controls by number, and 24 gives this grid. The card owns it and frees
    // it, so the test does not.
    TControl *made = card.NewDesignKind(24, &card);
    EXPECT_NE(dynamic_cast<TQlvDBGrid *>(made), nullptr);
    EXPECT_EQ(made->Owner(), &card);

    auto &hook = QlvDBStateLinkHooks().SetGridState;
    ASSERT_TRUE(hook);
    // The first flag enables the grid and the second allows editing. With both on, the editor is
    // always shown and row selection is off; without editing, whole rows are selected.
    hook(&g, true, true);
    EXPECT_TRUE(g.Options().Contains(dgEditing));
    EXPECT_TRUE(g.Options().Contains(dgAlwaysShowEditor));
    EXPECT_FALSE(g.Options().Contains(dgRowSelect));
    hook(&g, true, false);
    EXPECT_FALSE(g.Options().Contains(dgEditing));
    EXPECT_TRUE(g.Options().Contains(dgRowSelect));
    hook(&g, false, false);
    EXPECT_FALSE(g.Enabled());
    // A control that is not such a grid is refused with an exception instead of being ignored.
    EXPECT_THROW(hook(&b, true, false), EInvalidCast);
}
} // namespace
