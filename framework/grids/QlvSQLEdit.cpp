/*
 * Two parts work over one SQL text editor. The first keeps the editor and a dataset field in step
 * in both directions, with FLoading stopping each direction from setting off the other. The second
 * hooks the editor's key and change events and the completion list's execute event. A blank, a
 * comma or a paste leads to alias detection, which fills Alias. A completion request then looks at
 * the word before the caret and loads table names, column names or the SQL words into the list.
 * Column names come from queries opened with a condition that returns no rows.
 */
#include "framework/grids/QlvSQLEdit.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Messages.h"

bool Quelvar_SkipSQLProposal = false;

// ---- the editor over a field

TQlvDBSqlEdit::TQlvDBSqlEdit(TComponent *AOwner) : TSqlEdit(AOwner), FDataLink(std::make_unique<TFieldDataLink>())
{
    // Both events lead to DataChange: one when the record or field value changes, the other when
    // the dataset opens or closes, so a closed dataset empties the editor.
    FDataLink->Control = this;
    FDataLink->OnDataChange = [this](TObject *) { DataChange(); };
    FDataLink->OnActiveChange = [this](TObject *) { DataChange(); };
}

TQlvDBSqlEdit::~TQlvDBSqlEdit()
{
    // The notification is withdrawn while the link still knows its source; after
    // SetDataSource(nullptr) there would be nothing left to call it on.
    if (FDataLink->DataSource())
        FDataLink->DataSource()->RemoveFreeNotification(this);
    FDataLink->SetDataSource(nullptr);
}

TDataSource *TQlvDBSqlEdit::DataSource() const { return FDataLink->DataSource(); }

void TQlvDBSqlEdit::SetDataSource(TDataSource *v)
{
    // The old source must be released before the link is switched, because from the next statement
    // on DataSource() returns the new one.
    if (FDataLink->DataSource())
        FDataLink->DataSource()->RemoveFreeNotification(this);
    FDataLink->SetDataSource(v);
    // Asks the new source to announce its destruction, which Notification uses to drop the link.
    if (v)
        v->FreeNotification(this);
    DataChange();
}

String TQlvDBSqlEdit::DataField() const { return FDataLink->FieldName(); }
void TQlvDBSqlEdit::SetDataField(const String &v)
{
    FDataLink->SetFieldName(v);
    DataChange();
}
TField *TQlvDBSqlEdit::Field() const { return FDataLink->Field(); }

void TQlvDBSqlEdit::Notification(TComponent *AComponent, TOperation Operation)
{
    TSqlEdit::Notification(AComponent, Operation);
    // The data source can be freed before the editor, for instance when it belongs to another
    // owner; without this the link would keep a pointer to a destroyed object.
    if (Operation == opRemove && FDataLink && AComponent == FDataLink->DataSource())
        FDataLink->SetDataSource(nullptr);
}

void TQlvDBSqlEdit::DataChange()
{
    // Change is writing the typed text to the field. The data change this raises comes back here
    // and must not reload the editor, or the caret would be lost.
    if (FLoading)
        return;
    // A closed dataset, or a field name that finds no field, gives an empty text.
    TField *f = FDataLink->Active() ? Field() : nullptr;
    const String value = f ? f->AsString() : String();
    // the record's text as the editor holds it: only a different record (or a reverted one) replaces it
    if (value != Text())
    {
        // SetText raises Change; the flag stops it from writing the loaded text back and putting
        // the dataset in edit state just because a record was shown.
        FLoading = true;
        Lines()->SetText(value);
        FLoading = false;
    }
}

void TQlvDBSqlEdit::Change()
{
    // Text set by DataChange, an editor with no field and a read-only editor leave the dataset
    // alone.
    if (!FLoading && Field() && !ReadOnly())
    {
        TDataSet *ds = Field()->DataSet();
        const String typed = Text();
        // Set before Edit and the assignment, since both can raise data changes that would
        // otherwise put the old field value over what was typed. It is lowered on the exception
        // path too; left set, it would stop loading and saving for good.
        FLoading = true;
        try
        {
            if (ds->State() == dsBrowse)
                ds->Edit();
            // The state is read again after Edit. In states other than edit and insert nothing is
            // written.
            if (ds->State() == dsEdit || ds->State() == dsInsert)
                Field()->SetAsString(typed);
        }
        catch (...)
        {
            FLoading = false;
            throw;
        }
        FLoading = false;
    }
    // Runs for loaded text as well as typed text, and after the field has been given the new
    // value.
    TSqlEdit::Change();
}

// ---- the completion object

namespace
{
// Cuts blanks only. Tabs and line breaks stay, so the callers turn those into blanks first.
String CutTrailingBlanks(String s)
{
    int n = int(s.size());
    while (n > 0 && s[n - 1] == u' ')
        --n;
    s.truncate(n);
    return s;
}

// The run of characters back to the nearest of Stops (not included).
String LastWord(const String &s, const String &Stops)
{
    // Stops at the first stop character from the right: "from CLIENTI c" with blank as a stop
    // gives "c". A text that ends in a stop gives an empty word. Copy counts from 1, hence i + 1.
    int i = int(s.size());
    while (i > 0 && !Stops.contains(s[i - 1]))
        --i;
    return Copy(s, i + 1);
}

// The text inside the parentheses that close at the end of s ("" when they do not match); Open gets the
// position of the opening one (0 when none).
String InsideClosing(const String &s, int &Open)
{
    Open = 0;
    if (!s.endsWith(u')'))
        return String();
    // Walks back counting parentheses. For "in (f(1))" the depth goes 1, 2 at the two closing
    // ones, back to 1 at position 6 and to 0 at position 4, so Open is 4 and the result is "f(1)".
    int depth = 0;
    for (int i = Length(s); i >= 1; --i)
    {
        if (s[i - 1] == u')')
            ++depth;
        else if (s[i - 1] == u'(' && --depth == 0)
        {
            Open = i;
            return Copy(s, i + 1, Length(s) - i - 1);
        }
    }
    return String();
}

// PostgreSQL wants a name for a subquery in FROM
String SubqueryAlias() { return Quelvar_POSTGRES ? String(" aPG") : String(); }

// The SQL words break on these when the user asks for completion.
const String CompletionStops = QStringLiteral("\r *+,/=");
// An alias and the name before it are separated by blanks; a list of sources also by commas.
const String DetectionStops = QStringLiteral(" ,");
} // namespace

// Hooks the editor and the list first, then reads the table names, so an error in the query leaves
// the constructor with the handlers already assigned. Either MemoS or the list may be null.
TSQLEditor::TSQLEditor(TSqlEdit *aMemoS, TCompletionProposal *aSynCompletionProposal, TDataSet *aTable,
                       const String &aTmpTableName)
    : Alias(std::make_unique<TStringList>()), Tbls(std::make_unique<TStringList>()), MemoS(aMemoS),
      SynCompletionProposal(aSynCompletionProposal), FTmpTableName(aTmpTableName), FTable(aTable)
{
    if (Quelvar_SkipSQLProposal && SynCompletionProposal)
        SynCompletionProposal->SetEditor(nullptr);
    if (auto *db = dynamic_cast<TQlvDBSqlEdit *>(MemoS))
        FSQLField = db->DataField();
    if (SynCompletionProposal)
        SynCompletionProposal->OnExecute = [this](TCompletionKind k, TObject *s, String &in, int &x, int &y, bool &can)
        { SynCompletionProposalExecute(k, s, in, x, y, can); };
    if (MemoS)
    {
        MemoS->OnKeyPress = [this](TObject *s, char16_t &k) { MemoSKeyPress(s, k); };
        MemoS->OnKeyDown = [this](TObject *s, std::uint16_t &k, TShiftState sh) { MemoSKeyDown(s, k, sh); };
        MemoS->OnChange = [this](TObject *s) { MemoSChange(s); };
    }
    // Users type names in any case while TablesSQL returns them in capitals, so both lists must
    // compare without regard to case for IndexOf and IndexOfName to find them.
    Alias->SetCaseSensitive(false);
    Tbls->SetCaseSensitive(false);

    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(TablesSQL(Quelvar_POSTGRES, Qlv32_MainSQLConnection ? Qlv32_MainSQLConnection->Admin() : String()));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        Tbls->Add(q.Fields(0)->AsString());
    q.Close();
    // "?" stands for no temporary table. Otherwise the name "Lista" is offered, and LoadFields
    // puts the real table name in its place.
    if (FTmpTableName != "?")
        Tbls->Add("Lista");
}

TSQLEditor::~TSQLEditor()
{
    // The handlers hold a pointer to this object, while the editor and the list belong to the form
    // and can outlive it; they are taken off so that no later event reaches a destroyed object.
    if (SynCompletionProposal)
        SynCompletionProposal->OnExecute = nullptr;
    if (MemoS)
    {
        MemoS->OnKeyPress = nullptr;
        MemoS->OnKeyDown = nullptr;
        MemoS->OnChange = nullptr;
    }
}

String TSQLEditor::TablesSQL(bool Postgres, const String &Schema)
{
    // The catalogues store unquoted names differently: PostgreSQL in lower case, Oracle in upper
    // case. The schema is converted to match, and the names come back in capitals from both.
    if (Postgres)
        return "select Upper(TABLE_NAME) from information_schema.tables where table_type = 'BASE TABLE' and "
               "table_schema = '" +
               Schema.toLower() +
               "' and not TABLE_NAME like 'j_%' and not TABLE_NAME like 'tmp_%' ORDER BY TABLE_NAME";
    return "select Upper(TABLE_NAME) from all_tables where TEMPORARY = 'N'  AND OWNER = '" + Schema.toUpper() +
           "' AND SEGMENT_CREATED = 'YES' and not TABLE_NAME like 'J_%' and not TABLE_NAME like 'TMP_%' ORDER BY "
           "TABLE_NAME";
}

String TSQLEditor::TextBeforeCaret() const
{
    if (!MemoS)
        return String();
    // the caret counts a line break as one character
    String plain = MemoS->Text();
    // With the text "a\r\nb" and the caret at 3, cutting the raw text would lose the "b"; after
    // the replacement the first 3 characters are "a\nb", and the breaks are then restored.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return LeftStr(plain, MemoS->SelStart()).replace(u'\n', QLatin1String("\r\n"));
}

// Entries have the form "name=table" or "name=Local" followed by columns; the part before "=" is
// compared, ignoring case.
bool TSQLEditor::HasAlias(const String &Name) const { return Alias->IndexOfName(Name) >= 0; }

void TSQLEditor::SynCompletionProposalExecute(TCompletionKind, TObject *, String &, int &, int &, bool &)
{
    if (!SynCompletionProposal)
        return;
    try
    {
        String s = TextBeforeCaret();
        s.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\t', u' ');
        // Cut so that a request made just after "from " still sees FROM as the last word and not
        // an empty one.
        s = CutTrailingBlanks(s);
        String word = LastWord(s, CompletionStops);
        auto showWords = [this]
        {
            // LastList tells what the list holds: 0 tables, 1 columns, 2 SQL words. The words and
            // the tables are copied again only when something else is in the list.
            if (LastList != 2)
            {
                SynCompletionProposal->ItemList()->Assign(SynCompletionProposal->InsertList());
                LastList = 2;
            }
        };
        if (word.size() < 2)
        {
            showWords();
            return;
        }
        word = word.toUpper().remove(u' ');
        // Columns are loaded on each request, since the list may hold those of another table.
        // After "select c." the word is "C." and LoadFields gets "C".
        if (word.endsWith(u'.'))
            LoadFields(LeftStr(word, Length(word) - 1));
        else if (word == "FROM" || word == "INNERJOIN" || word == "OUTERJOIN" || word == "LEFTJOIN")
        {
            if (LastList != 0)
            {
                SynCompletionProposal->ItemList()->Assign(Tbls.get());
                LastList = 0;
            }
        }
        else
            showWords();
    }
    catch (...)
    {
        // the list shows what it holds
    }
}

void TSQLEditor::LoadFields(String Name)
{
    TStrings *items = SynCompletionProposal->ItemList();
    // The list is emptied and marked as columns before anything can fail. If the query throws, the
    // next request for tables or words still refills the list.
    items->Clear();
    LastList = 1;
    // A table name wins over an alias of the same name. A name that is neither leaves the list
    // empty.
    if (Tbls->IndexOf(Name) < 0)
    {
        const int i = Alias->IndexOfName(Name);
        Name = i < 0 ? String() : Alias->ValueFromIndex(i);
    }
    if (Name.isEmpty())
        return;
    if (Name.startsWith("Local"))
    {
        const String rest = Copy(Name, 6);
        int from = 1;
        // Each stored name ends with a comma, so the last one needs no special case. For
        // "ID,NAME," the commas are found at 3 and 8, giving "ID" and then "NAME".
        for (int p = Pos(",", rest); p > 0; from = p + 1, p = PosEx(",", rest, from))
            items->Add(Copy(rest, from, p - from));
        return;
    }
    String sql;
    if (!Name.contains("SELECT", Qt::CaseInsensitive))
    {
        if (Name.startsWith("LISTA", Qt::CaseInsensitive) && FTmpTableName != "?")
            Name = FTmpTableName;
        // The condition 1=0 makes the server return the field definitions and no rows, so the size
        // of the table does not matter.
        sql = "select * from <OWNER>." + Name + " WHERE 1=0";
    }
    else
        sql = "Select * from (" + FillOwner(Name.toUpper()) + ")" + SubqueryAlias() + " where 1=0";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(sql);
    q.Open();
    for (int i = 0; i < q.FieldCount(); ++i)
        items->Add(q.Fields(i)->FieldName());
    q.Close();
}

bool TSQLEditor::SubqueryColumns(const String &Sql, String &Cols)
{
    Cols.clear();
    // only a query is read, and only its shape: the text is never run on its own while the user types
    const String text = Sql.trimmed();
    // A semicolon would end the statement inside the wrapping parentheses, so such a text is
    // refused before it gets to the server.
    if (!text.contains("SELECT", Qt::CaseInsensitive) || text.contains(u';'))
        return false;
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("Select * from (" + FillOwner(text.toUpper()) + ")" + SubqueryAlias() + " where 1=0");
        q.Open();
        for (int i = 0; i < q.FieldCount(); ++i)
            Cols += q.Fields(i)->FieldName() + ",";
        q.Close();
        return true;
    }
    catch (...)
    {
        // A half-typed subquery fails here as a matter of course. Cols may then hold nothing or a
        // part, so callers use it only after true.
        return false;
    }
}

// Takes the last word as a possible alias and judges it by what stands before it. "from CLIENTI c"
// registers "c=CLIENTI" when CLIENTI is a known table. A closing parenthesis before the word means
// a subquery, whose columns are read and stored after "Local". The word LOOP is no alias itself
// but leads to the record of a FOR.
void TSQLEditor::DetectAlias(const String &TextBefore)
{
    String s = TextBefore;
    s.replace(QLatin1String("\r\n"), QLatin1String("  ")).replace(u'\n', u' ').replace(u'\t', u' ');
    s = CutTrailingBlanks(s);
    const String cand = LastWord(s, DetectionStops);
    // A table name in last place is the source itself; its alias, if there is one, comes with the
    // next word.
    if (cand.isEmpty() || Tbls->IndexOf(cand) >= 0)
        return;
    s = CutTrailingBlanks(LeftStr(s, Length(s) - Length(cand)));
    const bool loop = cand.toUpper() == "LOOP";
    int open = 0;
    const String inner = InsideClosing(s, open);
    if (open > 0)
    {
        String cols;
        // SubqueryColumns stands last because it opens a query; the cheap tests before it spare
        // the server when the alias is already known.
        if (!loop && Tbls->IndexOf(inner.trimmed()) < 0 && !HasAlias(cand) && SubqueryColumns(inner, cols))
            Alias->Add(cand + "=Local" + cols);
    }
    else
    {
        const String word = LastWord(s, DetectionStops);
        if (!word.isEmpty() && Tbls->IndexOf(word) >= 0 && !HasAlias(cand))
            Alias->Add(cand + "=" + word);
    }
    if (loop && open > 0)
    {
        // For "FOR R IN (SELECT ...) LOOP" the text before the parenthesis is "FOR R IN". Cutting
        // IN leaves "FOR R", the last word R is the record, and what remains must end with FOR.
        String before = CutTrailingBlanks(Copy(s, 1, open - 1));
        if (!before.endsWith("IN"))
            return;
        before = CutTrailingBlanks(LeftStr(before, Length(before) - 2));
        const String record = LastWord(before, DetectionStops);
        if (record.isEmpty())
            return;
        before = CutTrailingBlanks(LeftStr(before, Length(before) - Length(record)));
        String cols;
        if (before.endsWith("FOR") && !HasAlias(record) && SubqueryColumns(inner, cols))
            Alias->Add(record + "=Local" + cols);
    }
}

void TSQLEditor::MemoSKeyPress(TObject *, char16_t &Key)
{
    // The pressed key is not in the text yet, so the text before the caret ends with the word just
    // finished. Other keys are passed over because detection may query the server.
    if (Key != u' ' && Key != u',')
        return;
    try
    {
        DetectAlias(TextBeforeCaret());
    }
    catch (...)
    {
        // an alias that cannot be read stays unregistered
    }
}

void TSQLEditor::MemoSKeyDown(TObject *, std::uint16_t &Key, TShiftState Shift)
{
    // At this moment the pasted text has not arrived. The flag makes the change event that follows
    // do the work.
    if ((Key == 'V' && Shift.Contains(ssCtrl)) || (Key == VK_INSERT && Shift.Contains(ssShift)))
        AfterInsert = true;
}

void TSQLEditor::MemoSChange(TObject *)
{
    if (!AfterInsert)
        return;
    // Lowered before the work, so a failure is not repeated at each later change.
    AfterInsert = false;
    try
    {
        CheckAliases();
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("CheckAliases");
    }
}

// Replays the typing: it stops at each blank and comma of the text and runs DetectAlias on what
// stands before. HasAlias keeps a subquery already registered from being queried again at later
// stops.
void TSQLEditor::CheckAliases()
{
    if (!MemoS || MemoS->ReadOnly())
        return;
    Alias->Clear();
    String all = MemoS->Text();
    all.replace(QLatin1String("\r\n"), QLatin1String("  ")).replace(u'\n', u' ').replace(u'\t', u' ');
    // The added blank gives the last word its stop. "from CLIENTI c" is then examined at positions
    // 5, 13 and 15, the last of which finds the alias c.
    all += u' ';
    for (int i = 1; i <= Length(all); ++i)
        if (all[i - 1] == u' ' || all[i - 1] == u',')
            DetectAlias(Copy(all, 1, i - 1));
}
