/*
 * Edits the extra columns and joins that extend a view, and keeps them in a tagged text file. Two
 * memory tables hold the work: one row for each new column and one for each join, bound to the
 * grids and SQL editors. On show, the design file is decoded into them first, then the database is
 * asked which columns the view and its joins offer, and these fill the tree. OK posts pending
 * edits, checks the aliases and writes both tables back in the format the decoders expect, so
 * writer and decoders must change together. The view name and connection must be set before the
 * form is shown.
 */
#include "framework/grids/ViewColsFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/ParsareUtils.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

// Hands the alias scan to the handler instead of running the base class scan. Without a handler
// nothing is scanned.
void TSQLEditorX::CheckAliases()
{
    if (FOnCheckAliases)
        FOnCheckAliases(this);
}

namespace
{
// Stands for a line break while the design text is taken apart. readDesignFromFile puts it in, and
// Marks or NoMarks takes it out again.
const String CrMark = QStringLiteral("/*cr*/");
// These marks are the grammar of the design file. The two save methods write the join mark and the
// column separator as literals with blanks around them, so a change here must be repeated there or
// saved files no longer split.
const String JoinMark = QStringLiteral("/*lj*/ left join");
const String SubMarkOpen = QStringLiteral("/*clj*/(");
const String SubMarkClose = QStringLiteral(")/*clj*/");
const String ColSep = QStringLiteral("/*lc*/,");

// Marks restores the line breaks, for texts that may span several lines. NoMarks drops them, for
// names and titles that must stay on one line.
String Marks(String s) { return s.replace(CrMark, QLatin1String("\r\n")); }
String NoMarks(String s) { return s.remove(CrMark); }

// Size means the width for a left or right panel and the height for the others. Passing 0 leaves
// the height alone, as for a panel that fills its parent.
TPanel *NewPanel(TComponent *Owner, TWinControl *Parent, const char *Name, TAlign Align, int Size)
{
    auto *p = new TPanel(Owner);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetCaption(String());
    p->SetBevelOuter(bvNone);
    if (Align == alLeft || Align == alRight)
        p->SetWidth(Size);
    else if (Size > 0)
        p->SetHeight(Size);
    p->SetAlign(Align);
    return p;
}

TLabel *NewLabel(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption)
{
    auto *l = new TLabel(Owner);
    l->SetName(Name);
    l->SetParent(Parent);
    l->SetCaption(Caption);
    l->SetAlign(alTop);
    return l;
}

// A button without a caption becomes a 26 by 26 icon button; with one it is 90 wide. An empty hint
// turns hints off for that button.
TQlvGlassButton *NewButton(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption,
                           const String &Hint, TQlvButtonKind Kind, TAlign Align)
{
    auto *b = new TQlvGlassButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetCaptionVisible(!Caption.isEmpty());
    b->SetHint(Hint);
    b->SetShowHint(!Hint.isEmpty());
    b->Kind = Kind;
    b->SetBounds(0, 0, Caption.isEmpty() ? 26 : 90, 26);
    b->SetAlign(Align);
    return b;
}

TQlvDBSqlEdit *NewSqlEdit(TComponent *Owner, TWinControl *Parent, const char *Name, TDataSource *Source,
                          const char *Field)
{
    auto *e = new TQlvDBSqlEdit(Owner);
    e->SetName(Name);
    e->SetParent(Parent);
    e->SetAlign(alClient);
    e->SetDataSource(Source);
    e->SetDataField(Field);
    return e;
}

TCompletionProposal *NewProposal(TComponent *Owner, TSqlEdit *Editor)
{
    auto *p = new TCompletionProposal(Owner);
    p->SetEditor(Editor);
    p->SetShortCut(VK_SPACE, {ssCtrl});
    p->SetTriggerChars("/?.");
    p->SetTimerInterval(100);
    p->SetEndOfTokenChr("()[]. ");
    return p;
}

void AddColumn(TQlvDBGrid *Grid, const char *Field, const String &Title, int Width)
{
    auto *c = static_cast<TQlvDBColumn *>(Grid->Columns()->Add());
    c->SetFieldName(Field);
    c->Title()->SetCaption(Title);
    c->SetWidth(Width);
}

// Stores a row that is still being typed, so that code which moves the cursor or reads the rows
// works on finished data. A null dataset or one that is only browsing is left alone.
void PostIfEditing(TDataSet *d)
{
    if (d && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

String Field(TDataSet *d, const char *Name) { return d->FieldByName(Name)->AsString(); }

// Gives subquery columns the same kind of type names that the server reports for table columns.
// Field types not listed here count as VARCHAR2.
String TipCol(TFieldType t)
{
    switch (t)
    {
    case ftSmallint:
    case ftInteger:
    case ftFloat:
    case ftBCD:
    case ftFMTBcd:
        return "NUMBER";
    case ftDate:
    case ftDateTime:
    case ftTimeStamp:
        return "DATE";
    case ftBlob:
        return "BLOB";
    case ftWideMemo:
        return "NCLOB";
    default:
        return "VARCHAR2";
    }
}

// Uses the built-in text when the translated one is not there, so callers pass null if the
// language object is missing.
String Msg(TmlText *Text, const char *Fallback) { return Text ? Text->Text() : String(Fallback); }
} // namespace

// Builds the tables first, because the data sources, grids and editors below bind to them by field
// name. Those names are also the keys used by the decoders, the writers and SwapJoin.
TFrmViewCols::TFrmViewCols(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmViewCols");
    SaveName = "FrmViewCols";
    SetCaption("Coloane suplimentare VIEW");
    SetPosition(poMainFormCenter);
    SetClientSize(980, 640);
    Font()->SetName("Tahoma");

    // QlvDBEditFormCreate: the two memory tables
    FDataSet = new TMemTable(this);
    FDataSet->SetName("FDataSet");
    FDataSet->FieldDefs().Add("coloana", ftString, 3000);
    FDataSet->FieldDefs().Add("Alias", ftString, 50);
    FDataSet->FieldDefs().Add("Display", ftString, 50);
    FDataSet->CreateDataSet();
    FDataSetJoin = new TMemTable(this);
    FDataSetJoin->SetName("FDataSetJoin");
    FDataSetJoin->FieldDefs().Add("Alias", ftString, 50);
    FDataSetJoin->FieldDefs().Add("TableName", ftString, 100);
    FDataSetJoin->FieldDefs().Add("JoinCond", ftString, 1000);
    FDataSetJoin->FieldDefs().Add("SQL", ftMemo);
    FDataSetJoin->CreateDataSet();
    // Holds the available columns only: GetColsFromDB refills it and BuildTree reads it. Nothing
    // from it is saved.
    tabCols = new TMemTable(this);
    tabCols->SetName("tabCols");
    tabCols->FieldDefs().Add("TABLA", ftString, 100);
    tabCols->FieldDefs().Add("COLOANA", ftString, 201);
    tabCols->FieldDefs().Add("TIPCOL", ftString, 30);
    tabCols->FieldDefs().Add("LUNGIME", ftInteger);
    tabCols->CreateDataSet();
    DSCols = new TDataSource(this);
    DSCols->SetDataSet(FDataSet);
    DSJoin = new TDataSource(this);
    DSJoin->SetDataSet(FDataSetJoin);

    PBottom = NewPanel(this, this, "PBottom", alBottom, 36);
    BClose = NewButton(this, PBottom, "BClose", "Renunt", String(), mkXRosu, alRight);
    BClose->OnClick = [this](TObject *s) { BCloseClick(s); };
    BtnOK = NewButton(this, PBottom, "BtnOK", "O&K", String(), mkOK, alRight);
    BtnOK->OnClick = [this](TObject *s) { BtnOKClick(s); };
    ChkProposal = new TCheckBox(this);
    ChkProposal->SetName("ChkProposal");
    ChkProposal->SetParent(PBottom);
    ChkProposal->SetCaption("Autocomplete enabled");
    ChkProposal->SetVisible(false);

    PS2 = NewPanel(this, this, "PS2", alLeft, 260);
    BCols = NewButton(this, PS2, "BCols", String(), "Reincarca coloanele", mkSagLeft, alTop);
    BCols->OnClick = [this](TObject *s) { BColsClick(s); };
    tree = new TQlvTreeView(this);
    tree->SetName("tree");
    tree->SetParent(PS2);
    tree->SetAlign(alClient);
    tree->SetReadOnly(true);
    tree->OnDblClick = [this](TObject *s) { treeDblClick(s); };

    PRight = NewPanel(this, this, "PRight", alClient, 0);
    PTop = NewPanel(this, PRight, "PTop", alTop, 300);
    PJoinuri = NewPanel(this, PTop, "PJoinuri", alTop, 200);
    NewLabel(this, PJoinuri, "LJoin", "Descriere tabele pentru JOIN");
    auto *pJoinBtns = NewPanel(this, PJoinuri, "PJoinBtns", alRight, 30);
    joinTableAddBtn = NewButton(this, pJoinBtns, "joinTableAddBtn", String(), "Adauga", mkPlusAdd, alTop);
    joinTableAddBtn->OnClick = [this](TObject *s) { joinTableAddBtnClick(s); };
    joinTableDelBtn = NewButton(this, pJoinBtns, "joinTableDelBtn", String(), "Sterge", mkMinusDel, alTop);
    joinTableDelBtn->OnClick = [this](TObject *s) { joinTableDelBtnClick(s); };
    BUp = NewButton(this, pJoinBtns, "BUp", String(), "Muta coloana in sus", mkPrev, alTop);
    BUp->OnClick = [this](TObject *) { SwapJoin(false); };
    BDown = NewButton(this, pJoinBtns, "BDown", String(), "Muta coloana in jos", mkNext, alTop);
    BDown->OnClick = [this](TObject *) { SwapJoin(true); };
    GJoin = new TQlvDBGrid(this);
    GJoin->SetName("GJoin");
    GJoin->SetParent(PJoinuri);
    GJoin->SetAlign(alClient);
    AddColumn(GJoin, "TableName", "Tabela de JOIN", 200);
    AddColumn(GJoin, "Alias", "Alias", 100);
    GJoin->SetDataSource(DSJoin);
    auto *pCond = NewPanel(this, PTop, "PCond", alLeft, 330);
    NewLabel(this, pCond, "LCond", "Descriere conditii de JOIN");
    MemoS = NewSqlEdit(this, pCond, "MemoS", DSJoin, "JoinCond");
    auto *pSql = NewPanel(this, PTop, "PSql", alClient, 0);
    NewLabel(this, pSql, "LSql", "SQL care inlocuieste tabela de JOIN");
    MSQL = NewSqlEdit(this, pSql, "MSQL", DSJoin, "SQL");
    MSQL->OnDblClick = [this](TObject *s) { MSQLDblClick(s); };

    PCols = NewPanel(this, PRight, "PCols", alClient, 0);
    PExp = NewPanel(this, PCols, "PExp", alBottom, 150);
    LExpresie = NewLabel(this, PExp, "LExpresie", "Descriere expresie pentru coloana: ");
    MExpresie = NewSqlEdit(this, PExp, "MExpresie", DSCols, "coloana");
    MExpresie->OnDblClick = [this](TObject *s) { MExpresieDblClick(s); };
    NewLabel(this, PCols, "LCols", "Coloane noi");
    auto *pColBtns = NewPanel(this, PCols, "PColBtns", alRight, 30);
    bAdd = NewButton(this, pColBtns, "bAdd", String(), "Adauga coloana", mkPlusAdd, alTop);
    bAdd->OnClick = [this](TObject *s) { bAddClick(s); };
    bDel = NewButton(this, pColBtns, "bDel", String(), "Sterge coloana", mkMinusDel, alTop);
    bDel->OnClick = [this](TObject *s) { bDelClick(s); };
    oGrid = new TQlvDBGrid(this);
    oGrid->SetName("oGrid");
    oGrid->SetParent(PCols);
    oGrid->SetAlign(alClient);
    AddColumn(oGrid, "Alias", "Alias", 150);
    AddColumn(oGrid, "Display", "Display", 200);
    oGrid->SetDataSource(DSCols);
    // Keeps the label above the expression editor in step with the current column row.
    DSCols->OnDataChange = [this](TObject *, TField *)
    { LExpresie->SetCaption("Descriere expresie pentru coloana: " + Field(FDataSet, "Alias")); };

    // completion stays off in this form; the editors still collect aliases
    Quelvar_SkipSQLProposal = true;
    ChkProposal->SetChecked(false);
    PropE = NewProposal(this, MExpresie);
    PropS = NewProposal(this, MSQL);
    SQLEditorE = std::make_unique<TSQLEditorX>(MExpresie, PropE, FDataSet, "?");
    SQLEditorS = std::make_unique<TSQLEditorX>(MSQL, PropS, FDataSetJoin, "?");
    // The base class scan runs only while the hidden box is ticked. The qualified call matters: a
    // plain CheckAliases would come back to this handler and never end.
    auto rescan = [this](TObject *Sender)
    {
        if (ChkProposal->Checked())
            if (auto *e = dynamic_cast<TSQLEditorX *>(Sender))
                e->TSQLEditor::CheckAliases();
    };
    SQLEditorE->SetOnCheckAliases(rescan);
    SQLEditorS->SetOnCheckAliases(rescan);

    OnShow = [this](TObject *s) { QlvDBEditFormShow(s); };
    OnResize = [this](TObject *s) { QlvDBEditFormResize(s); };
}

// Detaches the handlers before the objects they use go away. The editors are released while the
// memory tables and SQL edits they were given still exist, since those belong to the form and are
// freed after this body.
TFrmViewCols::~TFrmViewCols()
{
    FreeNodeData();
    if (SQLEditorE)
        SQLEditorE->SetOnCheckAliases(nullptr);
    if (SQLEditorS)
        SQLEditorS->SetOnCheckAliases(nullptr);
    SQLEditorE.reset();
    SQLEditorS.reset();
    DSCols->OnDataChange = nullptr;
}

// The tree does not own what its nodes point to, so this must run before the nodes are cleared or
// destroyed. Table nodes hold null, which delete accepts, and resetting the pointer makes a second
// call harmless.
void TFrmViewCols::FreeNodeData()
{
    if (!tree)
        return;
    for (int i = 0; i < tree->Items()->Count(); ++i)
    {
        TTreeNode *n = tree->Items()->Item(i);
        delete static_cast<TColNode *>(n->Data());
        n->SetData(nullptr);
    }
}

void TFrmViewCols::QlvDBEditFormShow(TObject *)
{
    // The design comes first because GetColsFromDB walks the join rows that it loads.
    readDesignFromFile();
    GetColsFromDB();
    oGrid->ExpandToGridWidth();
}

void TFrmViewCols::QlvDBEditFormResize(TObject *)
{
    if (GJoin)
        GJoin->ExpandToGridWidth();
}

// ---- design file

String TFrmViewCols::DesignFileName() const
{
    // where the data view looks for it
    String f = IncludeTrailingPathDelimiter(QlvAppDataPath()) + FViewName + "_Design";
    // For a view called V1 the name ends in V1_Design on a custom form, and otherwise in
    // V1_Design_ followed by the text obtained for the connection. Reading and writing both use
    // this method, so they meet at the same file.
    if (!IscustomForm)
        f += "_" + g_DenFirmaPresc(FConnection);
    return f;
}

// Appends the decoded rows to the tables without emptying them, so it is meant to run once for
// each form. A missing or empty file leaves existaFisier false, and BtnOKClick relies on that
// flag.
void TFrmViewCols::readDesignFromFile()
{
    existaFisier = false;
    if (FViewName.isEmpty())
        return;
    const String file = DesignFileName();
    if (!FileExists(file))
        return;
    String text = TEncoding::Default()->GetString(ReadFileBytes(file));
    if (text.isEmpty())
        return;
    existaFisier = true;
    // Turns line breaks into marks before decoding, so the blanks around words such as on and as
    // are the only separators the decoders look for.
    text.replace(QLatin1String("\r\n"), CrMark);
    decodeGeneratedSQLJoins(ExtractTxtFromBoundary(text, "<SuplimJoins", "SuplimJoins>"));
    // This tag is also the beginning of the display and alias tags. The writer puts the plain
    // block before those two, so a search from the start meets it first.
    const String cols = ExtractTxtFromBoundary(text, "<SuplimCols", "SuplimCols>");
    const String display = ExtractTxtFromBoundary(text, "<SuplimColsDisplay", "SuplimColsDisplay>");
    decodeSuplimCols(cols, display);
}

// Cuts the text at each join mark and turns every piece into one row. What stands before the first
// mark is dropped, which disposes of the line break after the opening tag. After a piece is taken,
// the rest starts at the next mark again, or the position becomes 0 and the loop ends.
void TFrmViewCols::decodeGeneratedSQLJoins(String sSQL)
{
    int p = Pos(JoinMark, sSQL);
    while (p > 0)
    {
        sSQL = Copy(sSQL, p + Length(JoinMark));
        p = Pos(JoinMark, sSQL);
        String one = (p == 0 ? sSQL : Copy(sSQL, 1, p - 1)).trimmed();
        if (p > 0)
            sSQL = Copy(sSQL, p);
        p = Pos(JoinMark, sSQL);
        String table, sql, rest;
        // Takes the first opening and the last closing mark, so brackets inside the subquery do
        // not cut it short.
        const int a = Pos(SubMarkOpen, one), b = LastPos(SubMarkClose, one);
        if (a > 0 && b > a)
        {
            sql = Copy(one, a + Length(SubMarkOpen), b - a - Length(SubMarkOpen));
            rest = Copy(one, b + Length(SubMarkClose));
        }
        else
        {
            // A plain table name ends at the first blank. CLIENTI c on c.ID = x gives the table
            // CLIENTI, and the rest keeps its leading blank.
            const int blank = Pos(" ", one);
            table = blank == 0 ? one : Copy(one, 1, blank - 1);
            rest = blank == 0 ? String() : Copy(one, blank);
        }
        // Splits at the first on, so a later one stays in the condition. With the rest " c on c.ID
        // = x" the match is at 3: the alias is the 2 characters before it, and the condition
        // starts 4 further on, at 7.
        const int on = Pos(" on ", rest);
        const String alias = on == 0 ? rest : Copy(rest, 1, on - 1);
        const String cond = on == 0 ? String() : Copy(rest, on + 4);
        FDataSetJoin->Append();
        // Alias and table name lose their marks, while condition and subquery get their line
        // breaks back as the user typed them.
        FDataSetJoin->FieldByName("Alias")->SetAsString(NoMarks(alias).trimmed());
        FDataSetJoin->FieldByName("TableName")->SetAsString(NoMarks(table).trimmed());
        FDataSetJoin->FieldByName("JoinCond")->SetAsString(Marks(cond).trimmed());
        FDataSetJoin->FieldByName("SQL")->SetAsString(Marks(sql).trimmed());
        FDataSetJoin->Post();
    }
}

// Rebuilds one row from each column item and looks up its title by alias in the display block. For
// a.PRET*2 as DUBLU and <DUBLU Pret dublu DUBLU> the row gets the expression a.PRET*2, the alias
// DUBLU and the title Pret dublu.
void TFrmViewCols::decodeSuplimCols(const String &sSQL, const String &displayCols)
{
    // A part that is nothing but a line break mark counts as empty.
    auto bare = [](const String &s) { return s.trimmed() == CrMark ? String() : s; };
    for (const String &raw : sSQL.split(ColSep))
    {
        const String item = raw.trimmed();
        if (item.isEmpty() || item == CrMark)
            continue;
        // the writer puts the alias last, and an alias has no blank
        const int as = LastPos(" as ", item);
        // The separator takes 4 characters. Searching from the end keeps cast(a.VAL as number) as
        // VALOARE whole up to the second as. An item without one becomes an expression with no
        // alias.
        String expr = bare(as == 0 ? item : Copy(item, 1, as - 1));
        String alias = bare(as == 0 ? String() : Copy(item, as + 4));
        const String aliasKey = NoMarks(alias).trimmed();
        String title;
        if (!aliasKey.isEmpty())
        {
            const String open = "<" + aliasKey + " ", close = " " + aliasKey + ">";
            const int a = Pos(open, displayCols);
            // The closing tag is searched only behind the opening one. If either is missing, the
            // title stays empty and the column is still loaded.
            const int b = a == 0 ? 0 : PosEx(close, displayCols, a + Length(open));
            if (b > 0)
                title = bare(Copy(displayCols, a + Length(open), b - a - Length(open)));
        }
        // The first item carries the mark of the line break after the block's opening tag. It
        // turns into a real break here, and trimmed() then removes it.
        expr = Marks(expr).trimmed();
        alias = aliasKey;
        title = NoMarks(title).trimmed();
        if (expr.isEmpty() && alias.isEmpty() && title.isEmpty())
            continue;
        FDataSet->Append();
        FDataSet->FieldByName("coloana")->SetAsString(expr);
        FDataSet->FieldByName("Alias")->SetAsString(alias);
        FDataSet->FieldByName("Display")->SetAsString(title);
        FDataSet->Post();
    }
}

// Writes the joins in row order, which matters because a condition may refer to a table joined
// earlier. Rows without an alias, a condition or a source are left out. Like the writers below, it
// leaves the cursor behind the last row.
String TFrmViewCols::getStringForSQLJoins()
{
    String s;
    for (FDataSetJoin->First(); !FDataSetJoin->Eof(); FDataSetJoin->Next())
    {
        const String alias = Field(FDataSetJoin, "Alias").trimmed(), cond = Field(FDataSetJoin, "JoinCond").trimmed(),
                     table = Field(FDataSetJoin, "TableName").trimmed(), sql = Field(FDataSetJoin, "SQL").trimmed();
        if (alias.isEmpty() || cond.isEmpty() || (table.isEmpty() && sql.isEmpty()))
            continue;
        // A table name wins over a subquery when both are filled in. The subquery is wrapped in
        // marks so that the decoder can find its ends.
        const String source = !table.isEmpty() ? table : SubMarkOpen + sql + SubMarkClose;
        s += " /*lj*/ left join " + source + " " + alias + " on " + cond + " ";
    }
    return s;
}

// Rows without an expression or an alias are not saved. The commented separator is needed because
// an expression can hold commas itself, as in nvl(a.PRET, 0).
String TFrmViewCols::getStringForSuplimCols()
{
    QStringList items;
    for (FDataSet->First(); !FDataSet->Eof(); FDataSet->Next())
    {
        const String expr = Field(FDataSet, "coloana").trimmed(), alias = Field(FDataSet, "Alias").trimmed();
        if (!expr.isEmpty() && !alias.isEmpty())
            items << expr + " as " + alias;
    }
    return items.join(" /*lc*/, ");
}

// The alias is repeated at both ends of each title so that the title may contain blanks and
// commas. Columns without a title are skipped; the decoder then finds none and leaves the field
// empty.
String TFrmViewCols::getStringForSuplimColsDisplay()
{
    QStringList items;
    for (FDataSet->First(); !FDataSet->Eof(); FDataSet->Next())
    {
        const String alias = Field(FDataSet, "Alias").trimmed(), title = Field(FDataSet, "Display").trimmed();
        if (!alias.isEmpty() && !title.isEmpty())
            items << "<" + alias + " " + title + " " + alias + ">";
    }
    return items.join(", ");
}

// A plain list of the aliases. readDesignFromFile does not use this block; it takes the aliases
// from the column items.
String TFrmViewCols::getStringForSuplimColsAlias()
{
    QStringList items;
    for (FDataSet->First(); !FDataSet->Eof(); FDataSet->Next())
    {
        const String alias = Field(FDataSet, "Alias").trimmed();
        if (!alias.isEmpty())
            items << alias;
    }
    return items.join(", ");
}

// Posts both tables first, otherwise a row still being typed could be missing from the result. The
// order of the blocks matters to the reader, because the column tag is a prefix of the two that
// follow it.
std::vector<String> TFrmViewCols::getStringForDesignFile()
{
    PostIfEditing(FDataSet);
    PostIfEditing(FDataSetJoin);
    return {"<SuplimJoins \r\n" + getStringForSQLJoins() + "   SuplimJoins> ",
            "<SuplimCols \r\n" + getStringForSuplimCols() + "   SuplimCols> ",
            "<SuplimColsDisplay \r\n" + getStringForSuplimColsDisplay() + "   SuplimColsDisplay> ",
            "<SuplimColsAlias \r\n" + getStringForSuplimColsAlias() + "   SuplimColsAlias> "};
}

void TFrmViewCols::writeDesignToFile()
{
    if (FViewName.isEmpty())
        return;
    String text;
    for (const String &item : getStringForDesignFile())
        text += item + "\r\n";
    // Uses the same default encoding as the reader. All four blocks are rebuilt from the tables
    // each time, not merged with what the file held.
    WriteFileBytes(DesignFileName(), TEncoding::Default()->GetBytes(text));
}

// ---- available columns

int TFrmViewCols::GetColsFromDB()
{
    // Puts the normal cursor back on every way out, also when a procedure or query throws.
    struct CursorBack
    {
        CursorBack() { Screen->SetCursor(crSQLWait); }
        ~CursorBack() { Screen->SetCursor(crDefault); }
    } cursor;
    PostIfEditing(FDataSetJoin);
    tabCols->EmptyDataSet();
    // The procedures leave their result in this table, and copyRows adds it to tabCols. Sorting by
    // table is required: BuildTree starts a new heading whenever the table name changes.
    const String select = "SELECT TABLA, COLOANA, TIPCOL, LUNGIME FROM TMP_LIST_COLS order by TABLA, COLOANA";
    auto copyRows = [this, &select]
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(FConnection);
        q.SetSQLText(select);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            tabCols->AppendRecord({q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString(),
                                   q.Fields(3)->AsInteger()});
        q.Close();
    };
    // Runs a procedure on the form's connection. A null Arg means that it takes no parameter.
    auto call = [this](const char *Proc, const String *Arg)
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(FConnection);
        sp.SetProcName(Proc);
        if (Arg)
            sp.Params()[0].SetAsString(*Arg);
        sp.ExecProc();
    };
    // 1. the view's own columns; what cannot be read is left out
    try
    {
        call("PKG_LIST_STRUCT.ADUNACOLOANELEXVIEW", &FViewName);
        copyRows();
    }
    catch (...)
    {
        // what cannot be read is left out (above)
    }
    // 2. the joined tables (names as typed go to the server as a parameter, never into the statement)
    QStringList specs;
    // Remembers the current join row, since the loops below move the cursor.
    TBookmark here = FDataSetJoin->GetBookmark();
    // Collects pairs of table and alias in upper case, so that two joins give a list such as
    // CLIENTI C,ARTICOLE A. Rows that use a subquery are left for step 3.
    for (FDataSetJoin->First(); !FDataSetJoin->Eof(); FDataSetJoin->Next())
        if (!Field(FDataSetJoin, "TableName").trimmed().isEmpty())
            specs << Field(FDataSetJoin, "TableName").trimmed().toUpper() + " " +
                         Field(FDataSetJoin, "Alias").trimmed().toUpper();
    if (!specs.isEmpty())
    {
        const String list = specs.join(",");
        // The order counts: the list is handed over before the columns are collected, and the last
        // call comes before the rows are read. Unlike in step 1, an error here goes up to the
        // caller.
        call("PKG_LIST_STRUCT.SETTABLESPECREZERVA", &list);
        call("PKG_LIST_STRUCT.ADUNACOLOANELE", nullptr);
        call("PKG_LIST_STRUCT.SETTABLESPECFROMREZERVA", nullptr);
        copyRows();
    }
    // 3. the joined subqueries, by the shape of their result
    for (FDataSetJoin->First(); !FDataSetJoin->Eof(); FDataSetJoin->Next())
    {
        const String sql = Field(FDataSetJoin, "SQL").trimmed();
        if (!Field(FDataSetJoin, "TableName").trimmed().isEmpty() || sql.isEmpty())
            continue;
        const String alias = Field(FDataSetJoin, "Alias").trimmed().toUpper();
        try
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(FConnection);
            // The condition is never true, so the server returns the column descriptions without
            // any rows.
            q.SetSQLText("select * from (" + sql + ") aPG  where 1 = 0");
            q.Open();
            for (int i = 0; i < q.FieldCount(); ++i)
            {
                TField *f = q.Fields(i);
                // The alias serves as the table name. A numeric column ID of a subquery s is
                // stored as S, S.ID and NUMBER, with the length capped at 4000.
                tabCols->AppendRecord({alias, alias + "." + f->FieldName(), TipCol(f->DataType()),
                                       std::min(f->Size(), 4000)});
            }
            q.Close();
        }
        catch (...)
        {
            // After a click on the reload button the user sees the error. While the form opens, a
            // subquery that fails is passed over and the other joins are still listed.
            if (FromButon)
                throw;
        }
    }
    if (FDataSetJoin->BookmarkValid(here))
        FDataSetJoin->GotoBookmark(here);
    // Runs after all three steps, so the tree shows their columns together.
    BuildTree();
    return tabCols->RecordCount();
}

// Turns the flat list into two levels, tables above and columns below. The node data is freed
// before Clear, because the pointers would be lost with the nodes.
void TFrmViewCols::BuildTree()
{
    FreeNodeData();
    tree->Items()->BeginUpdate();
    tree->Items()->Clear();
    TTreeNode *top = nullptr;
    String last;
    for (tabCols->First(); !tabCols->Eof(); tabCols->Next())
    {
        const String tabla = Field(tabCols, "TABLA"), col = Field(tabCols, "COLOANA");
        // Compares with the previous row only, so the rows of one table must stand together.
        if (!top || tabla != last)
        {
            top = tree->Items()->Add(nullptr, tabla);
            last = tabla;
        }
        // The node carries a ready alias, as a dot cannot be part of one: C.PRET becomes C_PRET.
        // FreeNodeData deletes this object.
        auto *d = new TColNode{String(col).replace(u'.', u'_'), Field(tabCols, "TIPCOL").toUpper(),
                               tabCols->FieldByName("LUNGIME")->AsInteger()};
        tree->Items()->AddChildObject(top, col, d);
    }
    tree->Items()->EndUpdate();
}

// The flag makes subquery errors visible for this call only, so it is reset on both ways out
// before an exception travels on.
void TFrmViewCols::BColsClick(TObject *)
{
    FromButon = true;
    try
    {
        GetColsFromDB();
    }
    catch (...)
    {
        FromButon = false;
        throw;
    }
    FromButon = false;
}

// ---- editing

void TFrmViewCols::treeDblClick(TObject *)
{
    TTreeNode *n = tree->Selected();
    // Only column nodes add a row; a double click on a table heading does nothing.
    if (!n || n->HasChildren() || n->Level() == 0)
        return;
    const String caption = n->Text();
    // A node C.PRET gives the expression C.PRET, the alias C_PRET and the title PRET. A caption
    // without a dot is used whole as the title.
    const int dot = Pos(".", caption);
    const auto *d = static_cast<const TColNode *>(n->Data());
    PostIfEditing(FDataSet);
    FDataSet->Append();
    FDataSet->FieldByName("coloana")->SetAsString(caption);
    FDataSet->FieldByName("Alias")->SetAsString(d ? d->DefaultAlias : String(caption).replace(u'.', u'_'));
    FDataSet->FieldByName("Display")->SetAsString(dot == 0 ? caption : LeftStr(Copy(caption, dot + 1), 255));
    FDataSet->Post();
}

// Posts the blank row at once, so it is in the table before anything is typed. If it is left
// without an alias but other fields are filled or not, CheckAlias objects when OK is pressed.
void TFrmViewCols::bAddClick(TObject *)
{
    PostIfEditing(FDataSet);
    FDataSet->Append();
    FDataSet->Post();
}

void TFrmViewCols::bDelClick(TObject *)
{
    if (!FDataSet->IsEmpty())
        FDataSet->Delete();
}

// The new join row stays in insert state until something posts it, unlike a new column row. The
// delete button depends on this.
void TFrmViewCols::joinTableAddBtnClick(TObject *)
{
    PostIfEditing(FDataSetJoin);
    FDataSetJoin->Append();
}

void TFrmViewCols::joinTableDelBtnClick(TObject *)
{
    // A row that was never posted is dropped by cancelling the insert; a stored row is deleted.
    if (FDataSetJoin->State() == dsInsert)
        FDataSetJoin->Cancel();
    else if (!FDataSetJoin->IsEmpty())
        FDataSetJoin->Delete();
}

void TFrmViewCols::BUpClick(TObject *Sender) { SwapJoin(Sender == BDown); }

// Moves a join by exchanging the contents of two neighbouring rows, as the row order is the order
// of the joins in the SQL. With rows A, B, C and the cursor on B, moving down reads C, writes B
// into row 3 and C into row 2, and ends on row 3.
void TFrmViewCols::SwapJoin(bool Down)
{
    PostIfEditing(FDataSetJoin);
    if (FDataSetJoin->IsEmpty())
        return;
    const char *names[] = {"Alias", "TableName", "JoinCond", "SQL"};
    std::vector<String> mine;
    for (const char *n : names)
        mine.push_back(Field(FDataSetJoin, n));
    const int here = FDataSetJoin->RecNo();
    if (Down)
        FDataSetJoin->Next();
    else
        FDataSetJoin->Prior();
    // On the first or last row the cursor cannot move that way, so there is no neighbour and
    // nothing changes.
    if (FDataSetJoin->RecNo() == here)
        return;
    std::vector<String> other;
    for (const char *n : names)
        other.push_back(Field(FDataSetJoin, n));
    FDataSetJoin->Edit();
    for (int i = 0; i < 4; ++i)
        FDataSetJoin->FieldByName(names[i])->SetAsString(mine[i]);
    FDataSetJoin->Post();
    const int there = FDataSetJoin->RecNo();
    // Goes back by record number to fill the row that was left. Both sets of values were copied
    // beforehand, so neither is overwritten unread.
    FDataSetJoin->SetRecNo(here);
    FDataSetJoin->Edit();
    for (int i = 0; i < 4; ++i)
        FDataSetJoin->FieldByName(names[i])->SetAsString(other[i]);
    FDataSetJoin->Post();
    // The cursor follows the moved join, so repeated clicks carry the same one further.
    FDataSetJoin->SetRecNo(there);
}

// Selects the whole subquery and copies it to the clipboard; the expression editor below does the
// same.
void TFrmViewCols::MSQLDblClick(TObject *)
{
    MSQL->SelectAll();
    Clipboard()->SetAsText(MSQL->Text());
}

void TFrmViewCols::MExpresieDblClick(TObject *)
{
    MExpresie->SelectAll();
    Clipboard()->SetAsText(MExpresie->Text());
}

// ---- saving

void TFrmViewCols::MesajErr(const String &S)
{
    MultiLangMsgDlg(S, String(), mtError, taCenter, TMsgDlgButtons{mbOK}, mbOK, 0);
    Err = true;
}

// Checks every alias before saving. A reserved or repeated name stops at once with the cursor on
// that row, while the other faults are reported and the check goes on, so one pass can show
// several messages.
void TFrmViewCols::CheckAlias()
{
    FDataSet->DisableControls();
    // Switches the bound controls on again on every way out, including the early returns.
    struct Enable
    {
        TDataSet *d;
        ~Enable() { d->EnableControls(); }
    } enable{FDataSet};
    QStringList seen;
    auto isLetter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    for (FDataSet->First(); !FDataSet->Eof(); FDataSet->Next())
    {
        const String alias = Field(FDataSet, "Alias").trimmed(), expr = Field(FDataSet, "coloana");
        // Names are compared in upper case, so Pret1 and PRET1 count as the same alias.
        const String upper = alias.toUpper();
        if (upper == "UNITAR")
        {
            MesajErr(Msg(Ml1 ? Ml1->mlUnitarEsteUnNumeRezervatGasesteAltNume : nullptr,
                         "UNITAR este un nume rezervat. Gaseste alt nume!"));
            return;
        }
        if (seen.contains(upper))
        {
            MesajErr(MlFormat(Msg(Ml1 ? Ml1->mlAliasurileTrebuieSaFieUniceColoanaS : nullptr,
                                  "Aliasurile trebuie sa fie unice (coloana %s)"),
                              {expr}));
            return;
        }
        seen << upper;
        if (alias.isEmpty())
        {
            MesajErr(MlFormat(Msg(Ml1 ? Ml1->mlAlegeUnAliasColoanaS : nullptr, "Alege un alias (coloana %s)"), {expr}));
            continue;
        }
        if (alias.size() < 5)
            MesajErr(MlFormat(Msg(Ml1 ? Ml1->mlAliasulTrebuieSaAibaMinim5CaractereColoanaS : nullptr,
                                  "Aliasul trebuie sa aiba minim 5 caractere##'%s'"),
                              {alias}));
        // Only the plain letters A to Z in either case pass, so a letter with a diacritic is
        // refused here and in the loop below.
        if (!isLetter(alias[0]))
            MesajErr(MlFormat(Msg(Ml1 ? Ml1->mlAliasulTrebuieSaInceapaCuOLiteraColoanaS : nullptr,
                                  "Aliasul trebuie sa inceapa cu o litera##'%s'"),
                              {alias}));
        // Starts at 1 because the first character was tested above. Each bad character has its own
        // message: PRET-A B gives two, for the dash and for the blank.
        for (int i = 1; i < int(alias.size()); ++i)
        {
            const QChar c = alias[i];
            if (!isLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_')
                MesajErr(MlFormat(Msg(Ml1 ? Ml1->mlAliasulNuPoateContineCaractereSpecialeColoanaS : nullptr,
                                      "Aliasul nu poate contine caracterul special: '%s' ##Alias: %s"),
                                  {String(c), alias}));
        }
    }
}

// Asks, checks and only then writes. A failed check keeps the form open for correction, while
// answering no closes it as a cancel without touching the file.
void TFrmViewCols::BtnOKClick(TObject *)
{
    PostIfEditing(FDataSet);
    PostIfEditing(FDataSetJoin);
    // Empty tables are refused only when no design was loaded. If there was one, saving goes on
    // and writes empty blocks, which is how a user removes the last extra column.
    if (!existaFisier && FDataSet->IsEmpty() && FDataSetJoin->IsEmpty())
    {
        MultiLangMsgDlg("Nu exista coloane suplimentare definite!", String(), mtInformation, taCenter,
                        TMsgDlgButtons{mbOK}, mbOK, 0);
        SetModalResult(mrCancel);
        return;
    }
    if (MultiLangMsgDlg(Msg(Ml ? Ml->mlSalvezColoaneleSuplimentareInAcestFormat : nullptr,
                            "Salvez coloanele suplimentare in acest format ?"),
                        String(), mtInformation, taCenter, TMsgDlgButtons{mbYes, mbNo}, mbYes, 0) != mrYes)
    {
        SetModalResult(mrCancel);
        return;
    }
    Err = false;
    if (!FDataSet->IsEmpty())
        CheckAlias();
    if (Err)
        return;
    writeDesignToFile();
    SetModalResult(mrOk);
}

void TFrmViewCols::BCloseClick(TObject *) { SetModalResult(mrCancel); }

// ---- layout

void TFrmViewCols::ReadChild()
{
    // Loads the saved sizes, then forces them into limits that leave each area usable. The limits
    // on the top panel come after its saved height, or that height would undo them.
    TQlvDBEditForm::ReadChild();
    PTop->SetHeight(LoadInteger("PTop_Height", PTop->Height()));
    PJoinuri->SetHeight(std::max(200, LoadInteger("PJoinuri_Height", PJoinuri->Height())));
    PExp->SetHeight(LoadInteger("PExp_Height", PExp->Height()));
    PS2->SetWidth(LoadInteger("PS2_Width", PS2->Width()));
    PTop->SetHeight(std::max(100, PTop->Height()));
    // Leaves at least 200 pixels for the columns area: with 600 in all and a top panel of 450,
    // only 150 remain, so the top shrinks to 400.
    if (PRight->Height() - PTop->Height() < 200)
        PTop->SetHeight(PRight->Height() - 200);
    // When the expression panel is too low, the top panel gives up its space down to the minimum.
    if (PExp->Height() < 100)
        PTop->SetHeight(100);
}

// Uses the same keys as ReadChild; a renamed key would lose the stored size.
void TFrmViewCols::WriteChild()
{
    SaveInteger("PTop_Height", PTop->Height(), -1);
    SaveInteger("PJoinuri_Height", PJoinuri->Height(), -1);
    SaveInteger("PExp_Height", PExp->Height(), -1);
    SaveInteger("PS2_Width", PS2->Width(), -1);
    TQlvDBEditForm::WriteChild();
}

// ---- opening

void EditViewColumns(const String &SaveName, bool IsCustomForm, TComponent *Connection)
{
    std::unique_ptr<TFrmViewCols> f(new TFrmViewCols(nullptr));
    // These fields must be set before ShowModal, because the show handler reads the design file
    // and queries the server with them. The cast gives null for any component that is not a
    // TQlvSQLConnection.
    f->FViewName = SaveName;
    f->IscustomForm = IsCustomForm;
    f->FConnection = dynamic_cast<TQlvSQLConnection *>(Connection);
    f->ShowModal();
}

// Sets the static hook of the search form, through which this dialog can then be opened.
void ViewColsInstall()
{
    TQlvDBSearchBaseForm::EditViewColumns = [](const String &SaveName, bool IsCustomForm, TComponent *Connection)
    { EditViewColumns(SaveName, IsCustomForm, Connection); };
}
