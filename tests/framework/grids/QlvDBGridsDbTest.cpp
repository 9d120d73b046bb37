// The suite's data grid over the sandbox's generic documents: texts typed into cells are completed and
// evaluated before they reach the server, refused texts give the field's text back and leave the row as it
// was, and auto-completion of a column asks first and then fills every row.
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
using platform::testing::Harness;

// Drives a TQlvDBGrid bound to a live query over three docgen rows, 101 to 103. Text goes from the
// keyboard harness to the cell editor, then to the query's edit buffer and, once posted, to the
// server, where Server reads it back with plain SQL. SetUp builds the chain from connection to
// query, data source, form and grid, and TearDown frees the form before closing the query and
// leaves the base fixture for last. Message boxes are modal, so the answer to each one is queued
// before the action that raises it.
class GridDbTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // These switches are globals shared by the whole program, so every test sets them again
        // instead of inheriting what another left.
        Quelvar_DeskTopApp = true;
        SkipAllMessages = false;
        MessagesTimerEnabled = false;
        MsgDlgUnattended = false;
        MessageDone->Clear();
        conn = NewConnection();
        conn->Open();
        conn->ExecSQL("insert into docgen (coddoc, nrdoc, datadoc, valoare, obs) values "
                      "(101, 'G101', '2024-05-10', 10, 'prima'), (102, 'G102', '2024-06-11', 20, 'a doua'), "
                      "(103, 'G103', '2024-07-12', 30, 'a treia')");
        q.SetConnection(conn);
        // The condition keeps any other docgen rows out of the grid, and the order makes 101 the
        // current row after Open.
        q.SQL().SetText("select coddoc, nrdoc, datadoc, valoare, obs from docgen where coddoc > 100 order by coddoc");
        q.Open();
        ds.SetDataSet(&q);
        form.reset(NewForm<TForm>(nullptr));
        form->SetBounds(0, 0, 600, 300);
        g = new TQlvDBGrid(form.get());
        g->SetParent(form.get());
        g->SetBounds(0, 0, 560, 200);
        // The order fixes the column numbers used by the tests: 2 is DATADOC, 3 is VALOARE and 4
        // is OBS.
        for (const char *f : {"CODDOC", "NRDOC", "DATADOC", "VALOARE", "OBS"})
        {
            auto *c = static_cast<TQlvDBColumn *>(g->Columns()->Add());
            c->SetFieldName(f);
            c->SetWidth(90);
        }
        g->Column(2)->DefaultMonthYear = true;
        g->SetDataSource(&ds);
        form->Show();
        h.ProcessMessages();
    }
    void TearDown() override
    {
        form.reset();
        q.Close();
        DataFixture::TearDown();
    }
    // Types the text into the current row's cell of the column and leaves the row.
    void TypeInto(int col, const String &text)
    {
        g->SetFocus();
        g->SetSelectedIndex(col);
        h.Type(g, text);
        ASSERT_TRUE(g->EditorMode());
        // Return hands the text to the field but does not post the row, so the caller still has to
        // Post or Cancel.
        h.Key(g->InplaceEditor(), VK_RETURN);
    }
    // The error text shown while Action runs (answered with OK); empty when none is shown.
    String ErrorShownBy(const std::function<void()> &Action)
    {
        String shown;
        // If Action shows no message, this handler stays queued and the result is empty; the
        // caller checks PendingExpectations for that.
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                // The cast to a reference throws if some other kind of form opens, so an
                // unexpected dialog cannot pass as a message.
                auto &m = dynamic_cast<TMessageForm &>(f);
                shown = m.MsgLAbel->Caption();
                h.Click(m.BtnOk);
            });
        Action();
        return shown;
    }
    String Server(const String &sql) { return Scalar(conn, sql); }

    TQlvSQLConnection *conn = nullptr;
    Harness h;
    TQuery q;
    TDataSource ds;
    std::unique_ptr<TForm> form;
    TQlvDBGrid *g = nullptr;
};

TEST_F(GridDbTest, BareDayAndArithmeticReachTheServerCompleted)
{
    QLVDB_DEFAULT_MONTH = 2;
    QLVDB_DEFAULT_YEAR = 2026;
    Qlv_ZecimaleCalc = 2;
    // With month 2 and year 2026 as defaults, the bare day 7 becomes 2026-02-07, and 12*3 becomes
    // 36.
    TypeInto(2, "7");
    TypeInto(3, "12*3");
    // Both cells belong to row 101, so a single Post sends the date and the amount together.
    q.Post();
    EXPECT_EQ(Server("select to_char(datadoc, 'YYYY-MM-DD') from docgen where coddoc = 101"), "2026-02-07");
    // Comparing on the server keeps the check clear of how the amount is written, such as 36 or
    // 36.00.
    EXPECT_EQ(Server("select (valoare = 36)::int from docgen where coddoc = 101"), "1");
}

TEST_F(GridDbTest, RefusedTextsSayWhyAndLeaveTheRowUnchanged)
{
    // February 2024 has 29 days, so the first text is no date; the second is a number of seventeen
    // digits. Each is refused with its own message.
    struct Case
    {
        int col;
        const char *typed, *message, *column;
    } cases[] = {
        {2, "31.02.2024", "Data este eronata !!", "to_char(datadoc, 'YYYY-MM-DD')"},
        {3, "12345678901234567", "Valoarea depaseste precizia coloanei", "valoare"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.typed);
        const String before = Server(String("select ") + c.column + " from docgen where coddoc = 101");
        const String fieldText = g->Column(c.col)->Field()->Text();
        EXPECT_EQ(ErrorShownBy([&] { TypeInto(c.col, c.typed); }), c.message);
        EXPECT_EQ(h.PendingExpectations(), 0);
        ASSERT_NE(g->InplaceEditor(), nullptr);
        EXPECT_EQ(g->InplaceEditor()->Text(), fieldText); // the cell shows the field's text again
        // The refused text may have left the row in edit; cancelling lets the next case start from
        // a browsing query.
        if (q.State() != dsBrowse)
            q.Cancel();
        EXPECT_EQ(Server(String("select ") + c.column + " from docgen where coddoc = 101"), before);
    }
}

TEST_F(GridDbTest, AutoCompletionAsksThenFillsEveryRowFromTheLast)
{
    TQlvDBColumn *obs = g->Column(4);
    obs->SetIsAutoComplete(true);
    // Turning auto-completion on is what gives the title its click handler, which the test calls
    // directly below.
    ASSERT_TRUE(obs->OnTitleButtonClick);
    std::vector<int> completed;
    g->AfterLineCompleted = [&](TQlvDBColumn *) { completed.push_back(q.FieldByName("coddoc")->AsInteger()); };

    auto answer = [&](TModalResult result, String *text)
    {
        // The handler runs after answer has returned, so result and text are captured by value; a
        // reference to either parameter would dangle.
        h.ExpectModal(
            [&, result, text](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                *text = m.MsgLAbel->Caption();
                h.Click(result == mrYes ? m.BtnDa : m.BtnNu);
            });
    };
    String asked;
    answer(mrNo, &asked);
    obs->OnTitleButtonClick(obs);
    // The offered value is the current row's own text, here the one of row 101.
    EXPECT_EQ(asked, String("Completez automat inregistrarile cu:") + QChar(13) + "prima" + QChar(13) + "Continui?");
    EXPECT_TRUE(completed.empty());
    // After a No the count stays at 1, the row that held the text from the start.
    EXPECT_EQ(Server("select count(*) from docgen where coddoc > 100 and obs = 'prima'"), "1");

    MessageDone->Clear();
    answer(mrYes, &asked);
    obs->OnTitleButtonClick(obs);
    // Rows are filled from the last to the first, and the callback sees the query standing on each
    // one.
    EXPECT_EQ(completed, (std::vector<int>{103, 102, 101}));
    EXPECT_EQ(Server("select count(*) from docgen where coddoc > 100 and obs = 'prima'"), "3");

    // a row the owner keeps out is left as it was
    conn->ExecSQL("update docgen set obs = 'alta' where coddoc = 102");
    // The update went round the query, so it is reopened to see 'alta' in row 102; it then stands
    // on 101 again.
    q.Close();
    q.Open();
    // The handler is asked with the query on the row about to be filled, so it can decide by that
    // row's code.
    g->OnCheckAutoCompleteCol = [&](TObject *, bool &can) { can = q.FieldByName("coddoc")->AsInteger() != 102; };
    MessageDone->Clear();
    answer(mrYes, &asked);
    q.Locate("coddoc", Variant(103));
    q.Edit();
    // The value is still unposted when the title is clicked; completion takes it from the edit
    // buffer and carries it to row 101, passing over 102.
    q.FieldByName("obs")->SetAsString("ultima");
    obs->OnTitleButtonClick(obs);
    EXPECT_EQ(Server("select obs from docgen where coddoc = 101"), "ultima");
    EXPECT_EQ(Server("select obs from docgen where coddoc = 102"), "alta");
}
} // namespace
