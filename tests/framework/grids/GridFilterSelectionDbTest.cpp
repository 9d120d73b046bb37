// The grid's filter row and multi-selection over the sandbox's generic documents: each filter text keeps the
// same rows in memory as its composed condition selects on the server, the mini-filter appends its term to the
// cell, and the marked rows (codes beyond 32 bits among them) are the ones deleted and copied.
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvEditMiniFilter.h"
#include "framework/text/TextModules.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace
{
using platform::testing::Harness;

// Each test starts from the same six docgen rows, a query over them, a data grid and a one-row
// filter grid. The grid hands its composed condition to where through OnCreateFiltered. Shown()
// walks the filtered query and OnServer(where) runs the condition in a query of its own, so a test
// can hold the two results against each other.
class GridRowsDbTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        // The format settings and the delimiter are process-wide, so the old values are kept here
        // and put back in TearDown.
        saved = FormatSettings();
        FormatSettings().DateSeparator = u'.';
        FormatSettings().ShortDateFormat = "dd.mm.yyyy";
        FormatSettings().DecimalSeparator = u',';
        oldDelim = Quelvar_Cond_Delimiter;
        conn = NewConnection();
        conn->Open();
        // The rows sit on the edges the filters must get right. 31 May is the last day of its
        // month, with 30 April and 1 June on either side; 31 December 2023 and 1 January 2024 part
        // two years. IONESCU begins with ION without being equal to it, and 10, 100, 110 and 2310
        // share the digits "10".
        conn->ExecSQL("insert into docgen (coddoc, nrdoc, datadoc, codpart, valoare, obs) values "
                      "(201, 'G1', '2024-05-10', 1, 10, 'ION VASILE'), (202, 'G2', '2024-05-31', 0, 20, 'ION'), "
                      "(203, 'G3', '2024-04-30', 1, 100, 'VASILE POP'), (204, 'G4', '2024-06-01', 0, 110, 'ION POP'), "
                      "(205, 'G5', '2023-12-31', 1, 5, 'MARIA'), "
                      "(206, 'G6', '2024-01-01', 0, 2310, 'IONESCU VASILE POP')");
        q.SetConnection(conn);
        q.SQL().SetText("select coddoc, nrdoc, datadoc, codpart, valoare, obs from docgen "
                        "where coddoc between 201 and 206 order by coddoc");
        q.Open();
        ds.SetDataSet(&q);
        form.reset(NewForm<TForm>(nullptr));
        form->SetBounds(0, 0, 640, 320);
        filter = new TQlvStringGrid(form.get());
        filter->SetName("GFilter");
        filter->SetParent(form.get());
        filter->SetBounds(0, 0, 600, 24);
        // One row and one fixed column: cell 0 holds no filter and the first field's cell is 1,
        // which is why CellOf adds one to the column index.
        filter->SetRowCount(1);
        filter->SetFixedRows(0);
        filter->SetFixedCols(1);
        filter->SetOptions(filter->Options().Include(goEditing).Include(goAlwaysShowEditor));
        g = new TQlvDBGrid(form.get());
        g->SetName("Grid");
        g->SetParent(form.get());
        g->SetBounds(0, 26, 600, 240);
        // The type decides how a cell's text is read: 0 as text, 1 as a number, 2 as a date and 3
        // as yes or no, so that DA on CODPART keeps the rows holding 1.
        const struct
        {
            const char *field;
            int type;
        } cols[] = {{"CODDOC", 1}, {"NRDOC", 0}, {"DATADOC", 2}, {"CODPART", 3}, {"VALOARE", 1}, {"OBS", 0}};
        for (const auto &c : cols)
        {
            auto *col = static_cast<TQlvDBColumn *>(g->Columns()->Add());
            col->SetFieldName(c.field);
            col->Title()->SetCaption(c.field);
            col->DataType = c.type;
            col->SetWidth(90);
        }
        g->SetDataSource(&ds);
        g->OnCreateFiltered = [this](const String &w) { where = w; };
        form->Show();
        g->SetFilterGrid(filter);
        h.ProcessMessages();
    }
    void TearDown() override
    {
        form.reset();
        q.Close();
        FormatSettings() = saved;
        Quelvar_Cond_Delimiter = oldDelim;
        DataFixture::TearDown();
    }
    // Lists the codes the in-memory filter lets through, such as "201,206", or an empty string
    // when no row passes. The walk leaves the grid's own query at its end, so a test that needs a
    // current row has to position it again.
    String Shown()
    {
        String r;
        q.First();
        while (!q.Eof())
        {
            r += (r.isEmpty() ? "" : ",") + q.FieldByName("CODDOC")->AsString();
            q.Next();
        }
        return r;
    }
    // Lists the codes a condition selects on the server. The brackets round cond keep an "or"
    // inside it from escaping the code range. An empty cond would give "and ()", which is not
    // valid SQL.
    String OnServer(const String &cond)
    {
        TQuery s;
        s.SetConnection(conn);
        s.SQL().SetText("select coddoc from docgen where coddoc between 201 and 206 and (" + cond +
                        ") order by coddoc");
        s.Open();
        String r;
        while (!s.Eof())
        {
            r += (r.isEmpty() ? "" : ",") + s.Fields()[0]->AsString();
            s.Next();
        }
        return r;
    }
    // The filter cell of a field (filter column of its visible column)
    int CellOf(const String &field) { return g->GetColumnByFieldName(field)->Index() + 1; }

    TFormatSettings saved;
    String oldDelim, where;
    TQlvSQLConnection *conn = nullptr;
    Harness h;
    TQuery q;
    TDataSource ds;
    std::unique_ptr<TForm> form;
    TQlvStringGrid *filter = nullptr;
    TQlvDBGrid *g = nullptr;
};

TEST_F(GridRowsDbTest, FilterTextsKeepTheRowsTheirConditionSelectsOnTheServer)
{
    const struct
    {
        // In "ION;VASILE&POP" the terms are taken from left to right: 202 (ION) passes the first
        // two but fails POP, so it is left out, though it would stay if & bound tighter. "ION/"
        // means begins with ION. "10|20" is an interval under the "|" delimiter and takes in both
        // its ends.
        const char *field, *text, *delim, *rows;
    } cases[] = {
        {"OBS", "ION;VASILE", "/", "201,202,203,204,206"},
        {"OBS", "ION&VASILE", "/", "201,206"},
        {"OBS", "ION;VASILE&POP", "/", "203,204,206"}, // ((ION or VASILE) and POP)
        {"OBS", "=ION", "/", "202"},
        {"OBS", "ION/", "/", "201,202,204,206"},
        {"CODPART", "DA", "/", "201,203,205"},
        {"CODPART", "!DA", "/", "202,204,206"},
        {"DATADOC", "05.2024", "/", "201,202"},
        {"DATADOC", "2024", "/", "201,202,203,204,206"},
        {"DATADOC", ">05.2024", "/", "201,202"}, // a month, not "after May"
        {"DATADOC", "01.05.2024/", "/", "201,202,204"},
        {"VALOARE", "10|20", "|", "201,202"},
        {"VALOARE", ">=100", "/", "203,204,206"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        Quelvar_Cond_Delimiter = c.delim;
        g->ClearFilterCells(0);
        filter->SetCells(CellOf(c.field), 0, c.text);
        // The row keeps an editor open over its current cell. Copying the cell into it makes the
        // two texts agree before the filter is read.
        if (filter->InplaceEditor())
            filter->InplaceEditor()->SetText(filter->Cells(filter->Col(), 0));
        where.clear();
        g->DoFiltrate();
        EXPECT_EQ(Shown(), c.rows);
        // Stops the test here, since OnServer cannot run with an empty condition.
        ASSERT_FALSE(where.isEmpty());
        EXPECT_EQ(OnServer(where), c.rows) << where.toStdString();
    }
    // an interval whose start is above its end restricts nothing, in memory and in the composed condition
    g->ClearFilterCells(0);
    // The last case left the delimiter at "/", so this cell reads as from 10 to 5. where still
    // holds that case's condition and ends up empty only because the grid hands over an empty one.
    filter->SetCells(CellOf("VALOARE"), 0, "10/5");
    g->DoFiltrate();
    EXPECT_EQ(Shown(), "201,202,203,204,205,206");
    EXPECT_TRUE(where.isEmpty());
    // two cells: "(A)and(B)", the same rows in memory and on the server
    Quelvar_Cond_Delimiter = "/";
    g->ClearFilterCells(0);
    filter->SetCells(CellOf("OBS"), 0, "POP");
    filter->SetCells(CellOf("DATADOC"), 0, "2024");
    g->DoFiltrate();
    EXPECT_TRUE(where.startsWith("(") && where.contains(")and(")) << where.toStdString();
    EXPECT_EQ(Shown(), "203,204,206");
    EXPECT_EQ(OnServer(where), "203,204,206");
    EXPECT_FALSE(g->FilterCaption.isEmpty());
    EXPECT_TRUE(g->IsFieldInFilterList("obs"));
    EXPECT_FALSE(g->IsFieldInFilterList("NRDOC"));
    // one column's filter set by its field name, the others emptied
    g->SetFilterByFieldName("obs", "=ION", false);
    // No DoFiltrate call comes before this check: setting a filter by field name applies it at
    // once.
    EXPECT_EQ(Shown(), "202");
    EXPECT_TRUE(filter->Cells(CellOf("DATADOC"), 0).isEmpty());
    EXPECT_EQ(g->GetColumnFromFilter(), g->GetColumnByFieldName("OBS")->Index());
    // an emptied row shows every row again
    g->CalcelAllFilters();
    EXPECT_EQ(Shown(), "201,202,203,204,205,206");
    EXPECT_TRUE(where.isEmpty());
}

// Alone, DATADOC "05.2024" selects 201 and 202 and OBS "POP" selects 203, 204 and 206. Joined by
// and they leave nothing; joined by or they leave all but 205.
TEST_F(GridRowsDbTest, CellsJoinByAndOrByALeadingSemicolonAndOnlyFilterableVisibleColumnsCount)
{
    // each case changes one thing against two cells, DATADOC "05.2024" and, after it, OBS "POP": they share no row
    Quelvar_Cond_Delimiter = "/";
    const struct
    {
        const char *name, *obs, *data;
        const char *hidden, *notFiltered;
        const char *rows, *join;
    } cases[] = {
        {"two cells: and", "POP", "05.2024", nullptr, nullptr, "", " si "},
        {"a leading semicolon: or", ";POP", "05.2024", nullptr, nullptr, "201,202,203,204,206", " sau "},
        {"a semicolon on the first cell joins nothing", "POP", ";05.2024", nullptr, nullptr, "", " si "},
        {"a column that does not filter: its cell emptied", "POP", "05.2024", nullptr, "DATADOC", "203,204,206",
         nullptr},
        {"a hidden column: the cells follow the visible ones", ";POP", "05.2024", "NRDOC", nullptr,
         "201,202,203,204,206", " sau "},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < g->Columns()->Count(); ++i)
        {
            g->Column(i)->SetVisible(!c.hidden || g->Column(i)->FieldName() != c.hidden);
            g->Column(i)->IsFiltered = !c.notFiltered || g->Column(i)->FieldName() != c.notFiltered;
        }
        g->ClearFilterCells(0);
        // the filter cell of a column is its place among the visible ones
        auto cell = [&](const char *field)
        {
            // Hiding NRDOC moves the later cells one to the left: DATADOC goes from 3 to 2 and OBS
            // from 6 to 5. A field that is not visible gives -1.
            int k = 0;
            for (int i = 0; i < g->Columns()->Count(); ++i)
                if (g->Column(i)->Visible())
                {
                    ++k;
                    if (g->Column(i)->FieldName() == field)
                        return k;
                }
            return -1;
        };
        filter->SetCells(cell("OBS"), 0, c.obs);
        filter->SetCells(cell("DATADOC"), 0, c.data);
        const String cond = g->ComposeFilter();
        // An empty condition is replaced by "1=1" to keep the query valid. It then selects all six
        // rows, which no case expects, so it shows up as a failure.
        EXPECT_EQ(OnServer(cond.isEmpty() ? String("1=1") : cond), c.rows) << cond.toStdString();
        if (c.join)
        {
            EXPECT_TRUE(cond.startsWith("(") && cond.endsWith(")")) << cond.toStdString();
            EXPECT_TRUE(g->FilterCaption.contains(c.join)) << g->FilterCaption.toStdString();
            EXPECT_FALSE(g->FilterCaption.startsWith(" ")) << "its first character goes";
        }
        else
        {
            // ComposeFilter itself emptied the cell of the column that does not filter, which
            // leaves OBS as the only term and no joining word in the caption.
            EXPECT_TRUE(filter->Cells(cell("DATADOC"), 0).isEmpty());
            EXPECT_FALSE(g->FilterCaption.contains(" si ") || g->FilterCaption.contains(" sau "));
        }
    }
    for (int i = 0; i < g->Columns()->Count(); ++i)
        g->Column(i)->SetVisible(true);
}

TEST_F(GridRowsDbTest, TypedTextFiltersOnEnterAndTheMiniFilterAppendsItsTerm)
{
    // typed into the cell: "=" only at the start of a number cell; Enter filters
    filter->SetFocus();
    filter->SetCol(CellOf("VALOARE"));
    h.Type(filter->InplaceEditor(), "1=0");
    EXPECT_EQ(filter->InplaceEditor()->Text(), "10");
    h.Key(filter->InplaceEditor(), VK_RETURN);
    // 100, 110 and 2310 contain "10" as well as 10 itself; 20 and 5 do not.
    EXPECT_EQ(Shown(), "201,203,204,206"); // a plain number is found inside the value's text
    EXPECT_TRUE(g->Focused());
    // Down in the filter row goes back to the grid
    filter->SetFocus();
    h.Key(filter->InplaceEditor(), VK_DOWN);
    EXPECT_TRUE(g->Focused());

    // the mini-filter of a number cell: row 3 ("at least") with 100 replaces nothing, it is appended
    auto answer = [this](int row, const String &value)
    {
        // Queues an answer for the next mini-filter dialog, so it has to be called before the
        // action that opens the dialog. The inner lambda runs after answer has returned and
        // therefore holds copies of row and value.
        h.ExpectModal(
            [=, this](TCustomForm &f)
            {
                auto &m = dynamic_cast<TEditMiniFilterForm &>(f);
                m.Pozitie->SetItemIndex(row);
                m.PozitieChange(m.Pozitie);
                // Each relation row has its own edit, so the array follows the order of the rows
                // and row must lie between 0 and 4.
                TQlvActiveEdit *edits[] = {m.EEgal, m.EDiferit, m.EMaiMare, m.EMaiMic, m.EStart};
                h.SetText(edits[row], value);
                h.Click(m.QlvTouchButton3);
            });
    };
    g->ClearFilterCells(0);
    filter->SetCol(CellOf("VALOARE"));
    answer(2, "100");
    filter->SetFocus();
    h.Key(filter, VK_F1, {ssAlt});
    EXPECT_EQ(filter->Cells(CellOf("VALOARE"), 0), "100/");
    filter->SetCol(CellOf("OBS"));
    filter->SetCells(CellOf("OBS"), 0, "ION");
    filter->InplaceEditor()->SetText("ION");
    answer(0, "VASILE");
    g->FilterPopupPopup(nullptr);
    EXPECT_EQ(filter->Cells(CellOf("OBS"), 0), "ION;VASILE");
    // a right click on a cell opens it once
    filter->SetCol(CellOf("NRDOC"));
    answer(0, "G2");
    const TRect nr = filter->CellRect(CellOf("NRDOC"), 0);
    h.ExpectPopup([](TPopupMenu &) -> TMenuItem * { return nullptr; }); // the filter popup has no items
    h.RightClick(filter, nr.Left + 5, nr.Top + 5);
    EXPECT_EQ(filter->Cells(CellOf("NRDOC"), 0), "G2");
    EXPECT_EQ(h.PendingExpectations(), 0);
    filter->SetCol(CellOf("OBS"));
    // cancelled: the cell stays as it was
    h.ExpectModal([this](TCustomForm &f) { h.Click(dynamic_cast<TEditMiniFilterForm &>(f).QlvTouchButton2); });
    g->FilterPopupPopup(nullptr);
    EXPECT_EQ(filter->Cells(CellOf("OBS"), 0), "ION;VASILE");
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// Without a fixture the delimiter is saved and restored by hand. The EXPECT checks do not leave
// the function when they fail, so the restoring line is reached.
TEST(EditMiniFilter, TermsByTypeAndRelation)
{
    const String old = Quelvar_Cond_Delimiter;
    Quelvar_Cond_Delimiter = "/";
    const struct
    {
        // type is the column's data type and row the chosen relation; s and e are the start and
        // end values. A number from 10 to 20 (1, 4) gives "10/20", and a date with no end gives
        // "01.01.2024/", open upwards. Type 3 needs no value, since its row alone picks "d" or
        // "n".
        int type, row;
        const char *s, *e, *term;
    } cases[] = {
        {0, 0, "VASILE", "", "VASILE"},
        {0, 1, "ION", "", "ION/"},
        {0, 2, "POP", "", "!POP"},
        {1, 0, "10", "", "=10"},
        {1, 1, "10", "", "!=10"},
        {1, 2, "100", "", "100/"},
        {1, 3, "100", "", "/100"},
        {1, 4, "10", "20", "10/20"},
        {2, 4, "01.01.2024", "", "01.01.2024/"},
        {2, 1, "01.01.2024", "", "!01.01.2024"},
        {3, 0, "", "", "d"},
        {3, 1, "", "", "n"},
        {1, 2, "", "", ""}, // no value: nothing to add
    };
    for (const auto &c : cases)
        EXPECT_EQ(TEditMiniFilterForm::Compose(c.type, c.row, c.s, c.e), c.term) << c.type << "/" << c.row;
    EXPECT_EQ(TEditMiniFilterForm::Rows(1).size(), 5);
    EXPECT_TRUE(TEditMiniFilterForm::Rows(7).isEmpty());
    Quelvar_Cond_Delimiter = old;
}

TEST_F(GridRowsDbTest, MarkedRowsAreTheOnesDeletedAndCopied)
{
    // a code beyond 32 bits next to one that its lower 32 bits would read as
    conn->ExecSQL("insert into docgen (coddoc, nrdoc, obs) values (4294967497, 'BIG', 'mare')");
    q.Close();
    // 4294967497 is 2^32 + 201, so cut to 32 bits it would be taken for 201, which is also in the
    // grid. Being the highest code, it comes last, on grid row 7.
    q.SQL().SetText("select coddoc, nrdoc, datadoc, codpart, valoare, obs from docgen "
                    "where coddoc between 201 and 206 or coddoc = 4294967497 order by coddoc");
    q.Open();
    ASSERT_EQ(g->MultiSelectField(), 0); // the first field is a numeric code: on by itself
    std::vector<String> deleted;
    // The handler deletes the row the query stands on, so the grid has to move the query to each
    // marked record before it calls. The vector records the order of the calls.
    g->OnDeleteSelected = [&](TDataSource *)
    {
        const String code = q.FieldByName("CODDOC")->AsString();
        deleted.push_back(code);
        conn->ExecSQL("delete from docgen where coddoc = " + code);
    };
    g->SetFocus();
    auto rowY = [this](int dataRow) { return g->CellRect(1, dataRow).Top + 4; };
    h.Click(g, 20, rowY(3));
    h.Click(g, 20, rowY(7), {ssShift}); // rows 7 back to 3, the big code first
    EXPECT_EQ(g->MultiSelectColl, (std::vector<int64_t>{4294967497LL, 206, 205, 204, 203}));
    h.Click(g, 20, rowY(4), {ssCtrl}); // 204 unmarked again
    h.Click(g, 20, rowY(6), {ssCtrl}); // and 206
    EXPECT_EQ(g->MultiSelectColl, (std::vector<int64_t>{4294967497LL, 205, 203}));

    // copied to a second grid through the file of copied rows
    QTemporaryDir dir;
    const String oldPath = Qlv_ApplicationDataPath;
    Qlv_ApplicationDataPath = dir.path() + "/";
    g->SaveSelectedToDataset();
    TMemTable copy;
    copy.FieldDefs().Add("CODDOC", ftLargeint);
    copy.FieldDefs().Add("OBS", ftString, 200);
    // ALTUL does not exist in the source and NRDOC does not exist here, so the copy has to go by
    // the field names the two share.
    copy.FieldDefs().Add("ALTUL", ftString, 10);
    copy.CreateDataSet();
    copy.AppendRecord({1, "exista", "x"});
    TDataSource copySource;
    copySource.SetDataSet(&copy);
    auto *g2 = new TQlvDBGrid(form.get());
    g2->SetParent(form.get());
    g2->SetDataSource(&copySource);
    g2->LoadSelectedFromDataset();
    // Put back before the ASSERT below, which could leave the function with the path set to a
    // folder about to be deleted.
    Qlv_ApplicationDataPath = oldPath;
    ASSERT_EQ(copy.RecordCount(), 4);
    copy.First();
    String codes;
    while (!copy.Eof())
    {
        codes += copy.FieldByName("CODDOC")->AsString() + ":" + copy.FieldByName("OBS")->AsString() + ";";
        copy.Next();
    }
    // The copies come in the order of the source rows, 203 before 205, not in the order of
    // marking, and follow the record that was already there.
    EXPECT_EQ(codes, "1:exista;203:VASILE POP;205:MARIA;4294967497:mare;");

    g->DeleteSelectedRecords();
    EXPECT_EQ(deleted, (std::vector<String>{"4294967497", "205", "203"}));
    // 201 must still be there: it is the row that would go if the big code lost its upper bits.
    EXPECT_EQ(Scalar(conn, "select string_agg(coddoc::text, ',' order by coddoc) from docgen "
                           "where coddoc between 201 and 206 or coddoc > 4294967296"),
              "201,202,204,206");
    EXPECT_EQ(g->MultiSelectCount(), 0);
    // nothing marked: only the current row goes
    deleted.clear();
    // With the marks gone, the row the query stands on decides, so it is set to 201 first.
    q.First();
    g->DeleteSelectedRecords();
    EXPECT_EQ(deleted, (std::vector<String>{"201"}));
}
} // namespace
