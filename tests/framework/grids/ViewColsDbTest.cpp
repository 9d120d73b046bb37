// The SQL editor's completion and alias collection on the sandbox firm, and the editor of a view's
// supplementary columns: the columns it offers, the design file it writes and reads, its alias checks.
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/ViewColsFrm.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

// Feeds text to a memo by typing, pasting or setting it and checks which aliases TSQLEditor
// collects and which list it offers; then calls the view-columns form's own handlers and compares
// its datasets, its tree and the design file on disk. Both groups share a fixture that opens the
// sandbox connection before an editor is created, because tables and columns are read from the
// database. Message boxes are answered by scripts queued before the call that shows them. PrintTo
// makes string mismatches readable in the test output.
void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace
{
using platform::testing::Harness;

// Upper case makes the comparisons independent of how the server or the editor writes names; the
// order of the list is kept.
std::vector<String> Items(TStrings *s)
{
    std::vector<String> r;
    for (int i = 0; i < s->Count(); ++i)
        r.push_back(s->Get(i).toUpper());
    return r;
}


// Provides a memo with a completion pop-up attached, but no TSQLEditor yet: a test can set the
// switch or create a working table first and then call Make, since the editor picks these up when
// it is built.
class EditorDbTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        SkipAllMessages = false;
        MsgDlgUnattended = false;
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        Quelvar_SkipSQLProposal = false;
        form = NewForm<TForm>(nullptr);
        form->SetBounds(0, 0, 800, 500);
        form->Show();
        memo = new TQlvDBSqlEdit(form);
        memo->SetParent(form);
        memo->SetBounds(10, 10, 700, 300);
        prop = new TCompletionProposal(form);
        prop->SetEditor(memo);
        // These two words are the whole list offered when neither tables nor columns fit the text
        // before the caret.
        prop->InsertList()->Add("SELECT");
        prop->InsertList()->Add("WHERE");
    }
    void TearDown() override
    {
        // The editor works on the memo and the pop-up, which the form owns and deletes, so it has
        // to go first.
        ed.reset();
        delete form;
        Quelvar_SkipSQLProposal = false;
        DataFixture::TearDown();
    }
    void Make(const String &TmpTableName = "?") { ed = std::make_unique<TSQLEditor>(memo, prop, nullptr, TmpTableName); }
    // The list the pop-up shows for Text with the caret at its end
    std::vector<String> Complete(const String &Text)
    {
        // Setting the text leaves the aliases collected earlier in place, so a case can use one
        // typed before. The handler is called directly, and the values it may leave in its other
        // arguments are ignored.
        memo->Lines()->SetText(Text);
        memo->SetSelStart(int(Text.size()));
        String in;
        int x = 0, y = 0;
        bool can = true;
        ed->SynCompletionProposalExecute(ctCode, prop, in, x, y, can);
        return Items(prop->ItemList());
    }
    // The columns of a firm table, from the catalogue, in their order
    std::vector<String> CatalogueCols(const char *Table)
    {
        // The expected columns come from the server, so a column added to a sandbox table does not
        // break the tests. The table name is pasted into the statement and has to be a plain
        // lower-case literal.
        const String all = Scalar(conn, String("select string_agg(upper(column_name), ',' order by ordinal_position) "
                                               "from information_schema.columns where table_schema = 'demo' and "
                                               "table_name = '") + Table + "'");
        std::vector<String> r;
        for (const String &c : all.split(u','))
            r.push_back(c);
        return r;
    }
    String AliasOf(const String &Name) const
    {
        const int i = ed->Alias->IndexOfName(Name);
        return i < 0 ? String("<none>") : ed->Alias->ValueFromIndex(i).toUpper();
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    TForm *form = nullptr;
    TQlvDBSqlEdit *memo = nullptr;
    TCompletionProposal *prop = nullptr;
    std::unique_ptr<TSQLEditor> ed;
    Harness h;
};

TEST(SqlEditorText, TableListStatementOfEachServer)
{
    // The schema name is folded to the case used in the statement: DEMO becomes demo in the first
    // form, and demo becomes DEMO in the second. The excluded name patterns differ in the same
    // way, j_ and tmp_ against J_ and TMP_.
    EXPECT_EQ(TSQLEditor::TablesSQL(true, "DEMO"),
              "select Upper(TABLE_NAME) from information_schema.tables where table_type = 'BASE TABLE' and "
              "table_schema = 'demo' and not TABLE_NAME like 'j_%' and not TABLE_NAME like 'tmp_%' ORDER BY "
              "TABLE_NAME");
    EXPECT_EQ(TSQLEditor::TablesSQL(false, "demo"),
              "select Upper(TABLE_NAME) from all_tables where TEMPORARY = 'N'  AND OWNER = 'DEMO' AND "
              "SEGMENT_CREATED = 'YES' and not TABLE_NAME like 'J_%' and not TABLE_NAME like 'TMP_%' ORDER BY "
              "TABLE_NAME");
}

TEST_F(EditorDbTest, CompletionOffersTablesColumnsOrWords)
{
    Make();
    const std::vector<String> tables = Items(ed->Tbls.get());
    ASSERT_FALSE(tables.empty());
    EXPECT_NE(std::find(tables.begin(), tables.end(), "NART"), tables.end());
    EXPECT_NE(std::find(tables.begin(), tables.end(), "NOMGEN"), tables.end());
    for (const String &t : tables)
        EXPECT_FALSE(t.startsWith("J") || t.startsWith("TMP")) << t.toStdString();
    EXPECT_EQ(std::find(tables.begin(), tables.end(), "TMP_TOTALPUNCTE"), tables.end()); // a base table
    EXPECT_EQ(ed->Tbls->IndexOf("Lista"), -1);

    // typed before the completion: registers A for NART
    h.Type(memo, "SELECT * FROM NART A ");
    ASSERT_EQ(AliasOf("A"), "NART");
    const std::vector<String> words = {"SELECT", "WHERE"}, NartCols = CatalogueCols("nart");
    // The text before the caret decides: a blank or tab after FROM, or after a word ending in
    // JOIN, offers tables, a name with a dot offers the columns of that alias or table, and the
    // other texts here get the plain words. An unknown name before the dot gives an empty list,
    // and LISTA is unknown because Make was called without a working table.
    struct Case
    {
        const char *text;
        std::vector<String> expected;
    } cases[] = {
        {"SELECT * FROM ", tables},
        {"select * from\t", tables},
        {"SELECT * FROM NART A\r\nLEFTJOIN ", tables},
        {"SELECT ", words},
        {"SELECT * FROM NART A WHERE A", words},
        {"SELECT A.", NartCols},
        {"SELECT a.", NartCols},
        {"SELECT X=NART.", NartCols},
        {"SELECT B.", {}},
        {"SELECT LISTA.", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Complete(c.text), c.expected) << c.text;
}

TEST_F(EditorDbTest, AliasesAreCollectedAsTheUserTypes)
{
    Make();
    // A subquery is stored as LOCAL followed by its column names, each with a comma after it, so
    // two columns give LOCALCODNOM,DENNOM, with the closing comma. A table without an alias and a
    // subquery with an unknown column store nothing. In a loop, lower-case for and in are not
    // recognised, while lower-case loop is.
    struct Case
    {
        const char *typed, *alias, *value;
    } cases[] = {
        {"SELECT * FROM NART A ", "A", "NART"},
        {"SELECT * FROM NART ", "NART", "<none>"},
        {"SELECT * FROM NOMGEN N,NART B ", "B", "NART"},
        {"SELECT * FROM (SELECT CODNOM, DENNOM FROM NOMGEN) Q,", "Q", "LOCALCODNOM,DENNOM,"},
        {"SELECT * FROM (SELECT NU_EXISTA FROM NOMGEN) W ", "W", "<none>"},
        {"FOR R IN (SELECT CODNOM FROM NOMGEN) LOOP ", "R", "LOCALCODNOM,"},
        {"for s in (SELECT CODNOM FROM NOMGEN) loop ", "s", "<none>"},
        {"FOR T IN (SELECT CODNOM FROM NOMGEN) loop ", "T", "LOCALCODNOM,"},
    };
    for (const Case &c : cases)
    {
        // Without this an alias from the previous case could satisfy the next one.
        ed->Alias->Clear();
        memo->Clear();
        h.Type(memo, c.typed);
        EXPECT_EQ(AliasOf(c.alias), c.value) << c.typed;
    }
    EXPECT_EQ(AliasOf("LOOP"), "<none>");
    memo->Clear();
    h.Type(memo, "SELECT * FROM (SELECT CODNOM, DENNOM FROM NOMGEN) Q,");
    EXPECT_EQ(Complete("SELECT Q."), (std::vector<String>{"CODNOM", "DENNOM"}));
}

TEST_F(EditorDbTest, AliasSubqueriesAreOnlyReadNeverRun)
{
    Make();
    // Two rows are added so that a delete that did run would show in the count.
    conn->ExecSQL("insert into nomgen (codnom, dennom) values (90001, 'unu'), (90002, 'doi')");
    const String before = Scalar(conn, "select count(*) from nomgen");
    // Each text has a delete where a plain subquery is expected: inside a WITH, as the statement
    // itself, and after a semicolon. No columns may be taken from them, so Q stays unknown.
    for (const char *typed : {"SELECT * FROM (WITH d AS (DELETE FROM NOMGEN RETURNING *) SELECT * FROM d) Q,",
                              "SELECT * FROM (DELETE FROM NOMGEN RETURNING CODNOM) Q,",
                              "SELECT * FROM (SELECT 1; DELETE FROM NOMGEN) Q,"})
    {
        memo->Clear();
        h.Type(memo, typed);
        EXPECT_EQ(AliasOf("Q"), "<none>") << typed;
    }
    EXPECT_EQ(Scalar(conn, "select count(*) from nomgen"), before);
}

TEST_F(EditorDbTest, APasteRebuildsEveryAlias)
{
    Make();
    // A tab stands before NOMGEN and a line break between it and N, so aliases have to be found
    // across both kinds of white space.
    const String query = "SELECT A.DEN_ARTICOL, Q.CODNOM\r\nFROM NART A, (SELECT CODNOM FROM NOMGEN) Q,\tNOMGEN\r\n"
                         "N WHERE A.CODARTICOL = Q.CODNOM";
    // Both paste keys are tried. The key handler comes before the paste, as it would for a user,
    // and AfterInsert has to be false again once the pasted text has been dealt with.
    for (auto [key, shift] : {std::pair<std::uint16_t, TShiftState>{'V', {ssCtrl}}, {VK_INSERT, {ssShift}}})
    {
        memo->Clear();
        ed->Alias->Clear();
        // This planted entry does not occur in the pasted text, so its absence afterwards shows
        // that the list is rebuilt and not just added to.
        ed->Alias->Add("OLD=NART");
        Clipboard()->SetAsText(query);
        ed->MemoSKeyDown(memo, key, shift);
        memo->PasteFromClipboard();
        EXPECT_FALSE(ed->AfterInsert);
        EXPECT_EQ(AliasOf("A"), "NART");
        EXPECT_EQ(AliasOf("Q"), "LOCALCODNOM,");
        EXPECT_EQ(AliasOf("N"), "NOMGEN");
        EXPECT_EQ(AliasOf("A,"), "<none>");
        EXPECT_EQ(AliasOf("OLD"), "<none>");
    }
    // a change that is not a paste keeps the aliases
    h.Type(memo, " ");
    EXPECT_EQ(AliasOf("A"), "NART");
}

TEST_F(EditorDbTest, AWorkingTableStandsBehindLista)
{
    // A temporary table is visible only to the session that made it, so it is created on the
    // editor's own connection, and before Make, which reads the table list.
    conn->ExecSQL("create temporary table tmp_lista_test (codx numeric, deny varchar(10))");
    Make("tmp_lista_test");
    EXPECT_GE(ed->Tbls->IndexOf("LISTA"), 0);
    EXPECT_EQ(Complete("SELECT Lista."), (std::vector<String>{"CODX", "DENY"}));
}

TEST_F(EditorDbTest, WithTheSwitchSetThePopupNeverOpensButAliasesAreCollected)
{
    // Has to be set before Make: the editor then detaches the pop-up from the memo, yet goes on
    // following what is typed.
    Quelvar_SkipSQLProposal = true;
    Make();
    EXPECT_EQ(prop->Editor(), nullptr);
    memo->SetFocus();
    h.Type(memo, "SELECT * FROM NART A ");
    h.Key(memo, VK_SPACE, {ssCtrl});
    EXPECT_FALSE(prop->Active());
    EXPECT_EQ(AliasOf("A"), "NART");
}

// ---- the view-columns editor

class ViewColsDbTest : public EditorDbTest
{
protected:
    void SetUp() override
    {
        EditorDbTest::SetUp();
        // The view consists of the one table docgen under alias d; this entry is where the editor
        // learns which columns to offer.
        conn->ExecSQL("insert into list_view_tables (viewname, ordine, tabla, alias) values "
                      "('SearchModule_ViewDocs', 0, 'docgen', 'd')");
    }
    std::unique_ptr<TFrmViewCols> NewEditor()
    {
        auto f = std::make_unique<TFrmViewCols>(nullptr);
        f->FViewName = "SearchModule_ViewDocs";
        f->FConnection = conn;
        return f;
    }
    static void AddCol(TFrmViewCols &f, const String &Expr, const String &Alias, const String &Title)
    {
        f.FDataSet->AppendRecord({Expr, Alias, Title});
    }
    static void AddJoin(TFrmViewCols &f, const String &Alias, const String &Table, const String &Cond,
                        const String &Sql = String())
    {
        f.FDataSetJoin->AppendRecord({Alias, Table, Cond, Sql});
    }
    // Fields are joined with bars, so an empty last field leaves a bar at the end, as in
    // B|T2|B.COD = A.COD|. The walk moves the dataset to its end, so a test that needs another row
    // has to position it again.
    static std::vector<String> Rows(TDataSet *d)
    {
        std::vector<String> r;
        for (d->First(); !d->Eof(); d->Next())
        {
            String row;
            for (int i = 0; i < d->FieldCount(); ++i)
                row += (i ? "|" : "") + d->Fields(i)->AsString();
            r.push_back(row);
        }
        return r;
    }
    // Answers the next message box and keeps its text
    void Answer(String &Shown, bool Yes = true)
    {
        h.ExpectModal(
            [&Shown, Yes, this](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                Shown = m.MsgLAbel->Caption();
                if (m.BtnDa && m.BtnDa->Visible())
                    h.Click(Yes ? m.BtnDa : m.BtnNu);
                else if (m.BtnOk && m.BtnOk->Visible())
                    h.Click(m.BtnOk);
                else
                    f.SetModalResult(mrCancel);
            });
    }
    // The file name combines the view's name with a text derived from the connection, and the
    // tests use it to check that a file was or was not written.
    String DesignFile() const { return Qlv_ApplicationDataPath + "SearchModule_ViewDocs_Design_" + g_DenFirmaPresc(conn); }
    String FileText() const { return TEncoding::Default()->GetString(ReadFileBytes(DesignFile())); }
    static std::vector<String> TreeTexts(TTreeNodes *n)
    {
        std::vector<String> r;
        for (int i = 0; i < n->Count(); ++i)
            r.push_back(String(n->Item(i)->Level(), u' ') + n->Item(i)->Text());
        return r;
    }
};

TEST_F(ViewColsDbTest, TheTreeListsTheViewsThenTheJoinedTablesAndSubqueriesColumns)
{
    auto f = NewEditor();
    AddJoin(*f, "ART", "nart", "ART.CODARTICOL = d.coddoc");
    AddJoin(*f, "q", String(), "Q.CODNOM = d.coddoc", "select codnom, dennom from nomgen");
    AddJoin(*f, "BAD", String(), "1=1", "select nimic from nomgen");
    const int docgen = int(CatalogueCols("docgen").size()), nart = int(CatalogueCols("nart").size());
    // BAD selects a column that does not exist; it is passed over without an error and adds
    // nothing to the count, which leaves the two columns of q.
    EXPECT_EQ(f->GetColsFromDB(), docgen + nart + 2);
    const std::vector<String> tree = TreeTexts(f->tree->Items());
    ASSERT_EQ(int(tree.size()), 3 + docgen + nart + 2);
    EXPECT_EQ(tree[0], "DOCGEN");
    EXPECT_EQ(tree[1], " D.ANULAT"); // by the column's name
    EXPECT_EQ(tree[2], " D.CODDOC");
    // Index 0 is the view's table and 1 to docgen are its columns, followed by NART with its
    // columns and Q with two. If docgen had 3 columns and nart 4, NART would stand at 4 and Q at
    // 9.
    const int n = docgen + 1, q = n + nart + 1;
    EXPECT_EQ(tree[n], "NART");
    const std::vector<String> colsNart = CatalogueCols("nart");
    EXPECT_EQ(tree[n + 1], " ART." + *std::min_element(colsNart.begin(), colsNart.end())); // by the column's name
    EXPECT_EQ(tree[q], "Q");
    EXPECT_EQ(tree[q + 1].toUpper(), " Q.CODNOM");
    TTreeNode *den = f->tree->Items()->Item(q + 2);
    auto *d = static_cast<TFrmViewCols::TColNode *>(den->Data());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DefaultAlias.toUpper(), "Q_DENNOM");
    EXPECT_EQ(d->Tip, "VARCHAR2");
    EXPECT_EQ(d->Lungime, 100);
    auto *cod = static_cast<TFrmViewCols::TColNode *>(f->tree->Items()->Item(2)->Data());
    EXPECT_EQ(cod->Tip, "NUMBER");

    // the reload button reports the subquery that cannot be read
    EXPECT_ANY_THROW(f->BColsClick(f->BCols));

    // a double click on a column adds it; on a table it does nothing
    f->tree->Items()->Item(n)->SetSelected(true);
    f->treeDblClick(f->tree);
    EXPECT_TRUE(f->FDataSet->IsEmpty());
    for (int i = 0; i < f->tree->Items()->Count(); ++i)
        if (f->tree->Items()->Item(i)->Text() == "ART.DEN_ARTICOL")
            f->tree->Items()->Item(i)->SetSelected(true);
    f->treeDblClick(f->tree);
    EXPECT_EQ(Rows(f->FDataSet), (std::vector<String>{"ART.DEN_ARTICOL|ART_DEN_ARTICOL|DEN_ARTICOL"}));
}

TEST_F(ViewColsDbTest, NamesTypedOrStoredReachTheServerOnlyAsValues)
{
    auto f = NewEditor();
    // The quote would end a text literal if the name were pasted into the statement. Sent as a
    // value, the name matches no view and gives 0 columns, while an unknown table in a join raises
    // an error.
    f->FViewName = "SearchModule_ViewDocs'); drop table nomgen; --";
    EXPECT_EQ(f->GetColsFromDB(), 0); // no such view: nothing to show, nothing run
    AddJoin(*f, "X", "nart'); drop table nomgen; --", "1=1");
    EXPECT_ANY_THROW(f->GetColsFromDB());
    EXPECT_EQ(Scalar(conn, "select count(*) from information_schema.tables where table_name = 'nomgen'"), "1");
}

TEST_F(ViewColsDbTest, SavesThePriceExampleAndReopensWithTheSameRows)
{
    {
        auto f = NewEditor();
        AddCol(*f, "A.PRET*2", "PRET_DUBLU", "Pret dublu");
        AddJoin(*f, "B", "T2", "B.COD = A.COD");
        String question;
        Answer(question);
        f->BtnOKClick(f->BtnOK);
        EXPECT_EQ(question, "Salvez coloanele suplimentare in acest format ?");
        EXPECT_EQ(f->ModalResult(), mrOk);
    }
    EXPECT_EQ(FileText(), "<SuplimJoins \r\n /*lj*/ left join T2 B on B.COD = A.COD    SuplimJoins> \r\n"
                          "<SuplimCols \r\nA.PRET*2 as PRET_DUBLU   SuplimCols> \r\n"
                          "<SuplimColsDisplay \r\n<PRET_DUBLU Pret dublu PRET_DUBLU>   SuplimColsDisplay> \r\n"
                          "<SuplimColsAlias \r\nPRET_DUBLU   SuplimColsAlias> \r\n");
    auto g = NewEditor();
    g->readDesignFromFile();
    EXPECT_TRUE(g->existaFisier);
    EXPECT_EQ(Rows(g->FDataSet), (std::vector<String>{"A.PRET*2|PRET_DUBLU|Pret dublu"}));
    EXPECT_EQ(Rows(g->FDataSetJoin), (std::vector<String>{"B|T2|B.COD = A.COD|"}));
}

TEST_F(ViewColsDbTest, IncompleteRowsAreLeftOutAndTheRestSurvivesARoundTrip)
{
    {
        auto f = NewEditor();
        // The rows cover what may be missing: without an expression or a join condition a row is
        // left out, without a title it is kept.
        AddCol(*f, "CASE WHEN A.PRET > 0\r\nTHEN 1 END", "POZITIV", "Pozitiv");
        AddCol(*f, String(), "FARA_EXPR", "Fara");
        AddCol(*f, "cast(A.PRET as integer)", "PRET_INTREG", String());
        AddJoin(*f, "S", String(), "S.COD = A.COD", "select cod,\r\n den from t3");
        AddJoin(*f, "C", "T4", String());
        AddJoin(*f, "E", "T5", "E.COD = A.COD");
        String question;
        Answer(question);
        f->BtnOKClick(f->BtnOK);
        ASSERT_EQ(f->ModalResult(), mrOk);
    }
    const String text = FileText();
    EXPECT_TRUE(text.contains(" /*lj*/ left join /*clj*/(select cod,\r\n den from t3)/*clj*/ S on S.COD = A.COD "
                              " /*lj*/ left join T5 E on E.COD = A.COD    SuplimJoins>"));
    EXPECT_TRUE(text.contains("\r\nCASE WHEN A.PRET > 0\r\nTHEN 1 END as POZITIV /*lc*/, cast(A.PRET as integer) "
                              "as PRET_INTREG   SuplimCols>"));
    EXPECT_TRUE(text.contains("\r\nPOZITIV, FARA_EXPR, PRET_INTREG   SuplimColsAlias>"));
    auto g = NewEditor();
    g->readDesignFromFile();
    // The inner as of cast(A.PRET as integer) must not be mistaken for the one that introduces the
    // alias.
    EXPECT_EQ(Rows(g->FDataSet), (std::vector<String>{"CASE WHEN A.PRET > 0\r\nTHEN 1 END|POZITIV|Pozitiv",
                                                      "cast(A.PRET as integer)|PRET_INTREG|"}));
    EXPECT_EQ(Rows(g->FDataSetJoin),
              (std::vector<String>{"S||S.COD = A.COD|select cod,\r\n den from t3", "E|T5|E.COD = A.COD|"}));

    // the data view reads what was written
    g->FDataSet->First();
    EXPECT_EQ(g->MExpresie->Text(), "CASE WHEN A.PRET > 0\r\nTHEN 1 END");
}

TEST_F(ViewColsDbTest, AliasChecksRefuseWithTheirMessageAndWriteNothing)
{
    // Expressions are numbered from A.X0, so the message for a repeated alias names the second
    // row, A.X1. Upper and lower case count as equal both for repeats and for the reserved word.
    // PRE fails with 3 characters where 5 are needed.
    struct Case
    {
        std::vector<const char *> aliases;
        const char *message;
    } cases[] = {
        {{"PRE"}, "Aliasul trebuie sa aiba minim 5 caractere"},
        {{"1PRET"}, "Aliasul trebuie sa inceapa cu o litera"},
        {{"PRET-DUBLU"}, "Aliasul nu poate contine caracterul special: '-'"},
        {{"unitar"}, "UNITAR este un nume rezervat. Gaseste alt nume!"},
        {{"Unitar"}, "UNITAR este un nume rezervat. Gaseste alt nume!"},
        {{"PRET_DUBLU", "pret_dublu"}, "Aliasurile trebuie sa fie unice (coloana A.X1)"},
        {{""}, "Alege un alias (coloana A.X0)"},
    };
    for (const Case &c : cases)
    {
        auto f = NewEditor();
        int i = 0;
        for (const char *a : c.aliases)
            AddCol(*f, "A.X" + String::number(i++), a, "Titlu");
        String question, error;
        // The save question comes first and the refusal after it, so the answers are queued in
        // that order, and none may be left over at the end.
        Answer(question);
        Answer(error);
        f->BtnOKClick(f->BtnOK);
        EXPECT_TRUE(error.contains(c.message)) << c.message << " / " << error.toStdString();
        EXPECT_TRUE(f->Err);
        EXPECT_EQ(f->ModalResult(), mrNone);
        EXPECT_FALSE(FileExists(DesignFile()));
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
    auto f = NewEditor();
    // Seven characters, a letter first, then letters, a digit and an underscore in mixed case:
    // this one is accepted.
    AddCol(*f, "A.X", "Pret_0x", "Titlu");
    String question;
    Answer(question);
    f->BtnOKClick(f->BtnOK);
    EXPECT_FALSE(f->Err);
    EXPECT_TRUE(FileExists(DesignFile()));
}

TEST_F(ViewColsDbTest, NothingDefinedOrNoWritesNothing)
{
    {
        auto f = NewEditor();
        String shown;
        Answer(shown);
        f->BtnOKClick(f->BtnOK);
        EXPECT_EQ(shown, "Nu exista coloane suplimentare definite!");
        EXPECT_EQ(f->ModalResult(), mrCancel);
    }
    auto f = NewEditor();
    AddCol(*f, "A.PRET*2", "PRET_DUBLU", "Pret dublu");
    String question;
    Answer(question, false);
    f->BtnOKClick(f->BtnOK);
    EXPECT_EQ(f->ModalResult(), mrCancel);
    EXPECT_FALSE(FileExists(DesignFile()));
}

TEST_F(ViewColsDbTest, UpAndDownMoveTheCurrentJoinAndStopAtTheEnds)
{
    auto f = NewEditor();
    AddJoin(*f, "A1", "T1", "c1");
    AddJoin(*f, "A2", String(), "c2", "select 1");
    AddJoin(*f, "A3", "T3", "c3");
    const std::vector<String> start = Rows(f->FDataSetJoin);
    f->FDataSetJoin->First();
    // One handler serves both buttons and tells them apart by the sender. Up on the first row
    // changes nothing.
    f->BUpClick(f->BUp);
    EXPECT_EQ(Rows(f->FDataSetJoin), start);
    f->FDataSetJoin->First();
    f->BUpClick(f->BDown);
    // The dataset follows the moved row: A1 went from place 1 to 2 and is still current.
    EXPECT_EQ(f->FDataSetJoin->RecNo(), 2);
    EXPECT_EQ(Rows(f->FDataSetJoin), (std::vector<String>{"A2||c2|select 1", "A1|T1|c1|", "A3|T3|c3|"}));
    f->FDataSetJoin->Last();
    f->BUpClick(f->BDown);
    // Down on the last row has changed nothing, so A3 is still current and this moves it above A1.
    f->BUpClick(f->BUp);
    EXPECT_EQ(Rows(f->FDataSetJoin), (std::vector<String>{"A2||c2|select 1", "A3|T3|c3|", "A1|T1|c1|"}));
    // Rows has left the dataset on its last row, A1, so that is the join deleted, and no answer is
    // queued because no question is expected.
    f->joinTableDelBtnClick(f->joinTableDelBtn);
    EXPECT_EQ(f->FDataSetJoin->RecordCount(), 2);
}

TEST_F(ViewColsDbTest, TheSearchFormsButtonOpensTheEditorOnItsViewAndItIsPictured)
{
    // This file is written by hand without the alias section, and the rows are still expected to
    // be read from it.
    WriteFileBytes(DesignFile(), TEncoding::Default()->GetBytes(
                                     "<SuplimJoins \r\n /*lj*/ left join nart ART on ART.CODARTICOL = d.coddoc "
                                     "   SuplimJoins> \r\n<SuplimCols \r\nART.DEN_ARTICOL as ART_DEN   SuplimCols> "
                                     "\r\n<SuplimColsDisplay \r\n<ART_DEN Articol ART_DEN>   SuplimColsDisplay> \r\n"));
    // Installing fills the hook through which the search form opens the editor, so the test can
    // call it without creating a search form.
    ViewColsInstall();
    ASSERT_TRUE(bool(TQlvDBSearchBaseForm::EditViewColumns));
    bool shown = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &f = dynamic_cast<TFrmViewCols &>(m);
            h.ProcessMessages();
            shown = true;
            EXPECT_EQ(f.Caption(), "Coloane suplimentare VIEW");
            ASSERT_EQ(f.GJoin->Columns()->Count(), 2);
            EXPECT_EQ(static_cast<TQlvDBColumn *>(f.GJoin->Columns()->Items(0))->Title()->Caption(), "Tabela de JOIN");
            for (int i = 0; i < f.tree->Items()->Count(); ++i)
                f.tree->Items()->Item(i)->Expand(false);
            EXPECT_EQ(Rows(f.FDataSet), (std::vector<String>{"ART.DEN_ARTICOL|ART_DEN|Articol"}));
            EXPECT_EQ(f.tree->Items()->Item(0)->Text(), "DOCGEN");
            const std::vector<String> tree = TreeTexts(f.tree->Items());
            EXPECT_NE(std::find(tree.begin(), tree.end(), "NART"), tree.end());
            // SetUp left this switch false, so opening the form must have set it; TearDown puts it
            // back.
            EXPECT_TRUE(Quelvar_SkipSQLProposal);
            const QImage img = h.Grab(&f);
            EXPECT_FALSE(img.isNull());
            h.SavePng(img, String(TARVOLIN_PICTURES) + "/view_columns.png");
            h.Click(f.BClose);
        });
    TQlvDBSearchBaseForm::EditViewColumns("SearchModule_ViewDocs", false, conn);
    // The checks sit in the script, so this flag is what shows that the hook really opened the
    // form.
    EXPECT_TRUE(shown);
}
} // namespace
