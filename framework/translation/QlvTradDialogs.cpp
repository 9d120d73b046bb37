/*
 * Runs three modal dialogs for editing translations: a single text, the titles and pick lists of a
 * grid, and the texts of a form or text module. The single-text dialog only fills its memos. The
 * other two load the "RO" and the Qlv_Lang texts into memory tables when shown, let the user edit
 * them or fill them from the lexicon, and on mrOk write them through the shared
 * TQlvPersistenceTrad writer. GridOrig or FormOwner must be set before showing, because without it
 * nothing is loaded.
 */
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/translation/QlvTradDialogs.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/translation/QlvPersistentTrad.h"
#include "framework/translation/QlvTranslate.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvProgres.h"
#include "framework/utils/QlvWindows.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
TPanel* NewPanel(TComponent* Owner, TWinControl* Parent, const char* Name, TAlign Align, int Size)
{
    auto* p = new TPanel(Owner);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetAlign(Align);
    // Size means height for a top or bottom panel and width for a left or right one; other
    // alignments, such as alClient, ignore it.
    if (Align == alTop || Align == alBottom)
        p->SetHeight(Size);
    else if (Align == alLeft || Align == alRight)
        p->SetWidth(Size);
    // Cleared after SetName because in the VCL a control's caption follows its name while the two
    // are equal.
    p->SetCaption(String());
    p->SetBevelOuter(bvNone);
    return p;
}

TQlvGlassButton* NewButton(TComponent* Owner, TWinControl* Parent, const char* Name, TQlvButtonKind Kind,
                           const String& Caption, TModalResult Result, int Left)
{
    auto* b = new TQlvGlassButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->Kind = Kind;
    b->SetCaption(Caption);
    b->SetModalResult(Result);
    b->SetBounds(Left, 4, 100, 32);
    return b;
}

// The OK/cancel/look-up row at the bottom of each dialog.
void ButtonRow(TQlvTitleForm* f, TQlvGlassButton*& ok, TQlvGlassButton*& cancel, TQlvGlassButton*& trad,
               TQlvGlassButton** lexicon)
{
    // A null lexicon pointer, as the single-text dialog passes, means no rebuild button; where one
    // is made it starts hidden.
    TPanel* row = NewPanel(f, f, "PButoane", alBottom, 40);
    trad = NewButton(f, row, "BTrad", mkCustom, "Lexicon", mrNone, 8);
    if (lexicon)
    {
        *lexicon = NewButton(f, row, "BLexicon", mkCustom, "Refa lexicon", mrNone, 116);
        (*lexicon)->SetVisible(false);
        (*lexicon)->OnClick = [](TObject*) { GenerateLexicon(); };
    }
    // Positions come from the client width at this moment, so the form must be sized before the
    // row is built. At a width of 560, OK covers 344 to 444 and cancel 452 to 552. The right
    // anchors keep that distance when the form is resized.
    ok = NewButton(f, row, "BOk", mkOK, "OK", mrOk, f->ClientWidth() - 216);
    ok->SetAnchors({akRight, akTop});
    cancel = NewButton(f, row, "BCancel", mkCancel, "Renunt", mrCancel, f->ClientWidth() - 108);
    cancel->SetAnchors({akRight, akTop});
    // Lets the Escape key press this button.
    cancel->SetCancel(true);
}

TMemo* NewMemo(TComponent* Owner, TWinControl* Parent, const char* Name, bool ReadOnly)
{
    auto* m = new TMemo(Owner);
    m->SetName(Name);
    m->SetParent(Parent);
    m->SetAlign(alClient);
    m->SetReadOnly(ReadOnly);
    return m;
}

// Found separates an entry with an empty text from no entry at all; both return an empty string.
// The text goes through PrepareTradKey first, and an empty key or a null or empty lexicon counts
// as not found. A match leaves the lexicon standing on that row.
String LexiconText(TMemTable* Lexicon, const String& Romanian, bool& Found)
{
    Found = false;
    const String k = PrepareTradKey(Romanian);
    if (k.isEmpty() || !Lexicon || Lexicon->IsEmpty())
        return String();
    if (!Lexicon->Locate("Key", Variant(k), TLocateOptions{loCaseInsensitive}))
        return String();
    Found = true;
    return Lexicon->FieldByName("Text")->AsString();
}

// Uses the writer's own rule, so a text that WriteProperty would refuse is not offered for
// translation.
bool OfferedText(const String& Text)
{
    return !QlvTradSkippedValue(Text);
}

// Reads with Qlv_Lang set for the moment; the store of FormaName in that language.
String ReadIn(const String& Lang, const String& Owner, const String& Key, int Prop, const String& Default)
{
    return QlvReadTrad(Lang, Owner, Key, Prop, Default);
}

// The cast is unchecked: it relies on the grid's columns having titles of this type.
TQlvDBColumnTitle* TitleOf(TQlvDBColumn* c)
{
    return static_cast<TQlvDBColumnTitle*>(c->Title());
}

bool TitleButtonActive(TQlvDBColumn* c)
{
    return TitleOf(c)->ButtonProps().Active();
}

// Prefers the caption of the live control in the title and falls back to the column title while
// there is no such control.
String TitleButtonCaption(TQlvDBColumn* c)
{
    TControl* ctl = TitleOf(c)->FCtrl ? TitleOf(c)->FCtrl->Control() : nullptr;
    return ctl ? ctl->Caption() : TitleOf(c)->Caption();
}

void SetTitleButtonCaption(TQlvDBColumn* c, const String& v)
{
    // the settings hold it, so the control's next update keeps it
    TitleOf(c)->ButtonProps().SetCaption(v);
    if (TControl* ctl = TitleOf(c)->FCtrl ? TitleOf(c)->FCtrl->Control() : nullptr)
        ctl->SetCaption(v);
}

// A selector column gets the fixed name "Selector", so it too has a field in the dialog's tables
// and a matching column in its grid.
String ColumnField(TQlvDBColumn* c)
{
    return c->IsSelector() ? String("Selector") : c->FieldName();
}
} // namespace

// Removes one closing line break at most, so "a", break, "b", break becomes "a", break, "b", and
// an intended blank line before it survives. The dialogs compare and store memo texts through
// this, so that a closing break does not count as a change. A null memo gives an empty text.
String QlvMemoText(TMemo* M)
{
    String t = M ? M->Text() : String();
    if (t.endsWith("\r\n"))
        t.chop(2);
    else if (t.endsWith('\n') || t.endsWith('\r'))
        t.chop(1);
    return t;
}

// ---------------------------------------------------------------------------------------------------------------

TFrmQlvTrad::TFrmQlvTrad(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmQlvTrad");
    SetCaption("Object translation");
    SetBorderWidth(5);
    SetClientSize(560, 320);
    SetPosition(poScreenCenter);
    ButtonRow(this, BOk, BCancel, BTrad, nullptr);
    // The heading goes inside the client panel, which keeps clear of the title bar.
    TPanel* body = NewPanel(this, this, "PMemo", alClient, 0);
    PName = NewPanel(this, body, "PName", alTop, 28);
    TPanel* left = NewPanel(this, body, "PRomana", alLeft, 270);
    Memo = NewMemo(this, left, "Memo", true);
    MemoT = NewMemo(this, body, "MemoT", false);
    BTrad->OnClick = [this](TObject* s) { BTradClick(s); };
    // A control can take the focus only once its form is showing, so this cannot be done in the
    // constructor.
    OnShow = [this](TObject*) {
        if (MemoT->CanFocus())
            MemoT->SetFocus();
    };
}

void TFrmQlvTrad::BTradClick(TObject*)
{
    // The work is done in the callback, which receives the lexicon table. Without a match the
    // translation already typed stays as it is.
    ExecTranslation([this](TMemTable* lex) {
        bool found = false;
        const String t = LexiconText(lex, QlvMemoText(Memo), found);
        if (found)
            MemoT->SetText(t);
    });
}

// ---------------------------------------------------------------------------------------------------------------

TFrmTradGrid::TFrmTradGrid(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmTradGrid");
    SetCaption("Grid translate");
    SetBorderWidth(5);
    SetClientSize(640, 360);
    SetPosition(poScreenCenter);
    ButtonRow(this, BOk, BCancel, BTrad, &BLexicon);
    TPanel* memos = NewPanel(this, this, "PMemo", alBottom, 120);
    LPick = new TLabel(this);
    LPick->SetName("LPick");
    LPick->SetParent(memos);
    LPick->SetAlign(alTop);
    LPick->SetCaption("Lista de alegere valori din coloana curenta");
    TPanel* left = NewPanel(this, memos, "PRomana", alLeft, 310);
    Memo = NewMemo(this, left, "Memo", true);
    MemoT = NewMemo(this, memos, "MemoT", false);
    MemoT->OnExit = [this](TObject* s) { MemoTExit(s); };
    DS = new TDataSource(this);
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->UseFilter = false;
    Grid->SetDataSource(DS);
    BTrad->OnClick = [this](TObject* s) { BTradClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

TFrmTradGrid::~TFrmTradGrid()
{
    // CD is deleted here, but the grid and the data source belong to the form and go later, in the
    // base destructor. Both are detached first so that neither refers to a deleted table.
    if (Grid)
        Grid->SetDataSource(nullptr);
    if (DS)
        DS->SetDataSet(nullptr);
    delete CD;
    delete CDP;
}

// Answers positions in GridOrig, not in the dialog's own grid. Selector and numbering columns are
// left out, so loading, lexicon look-up and saving all pass over them. Without GridOrig the list
// is empty.
std::vector<int> TFrmTradGrid::TranslatedColumns() const
{
    std::vector<int> out;
    if (!GridOrig)
        return out;
    for (int i = 0; i < GridOrig->Columns()->Count(); ++i)
    {
        TQlvDBColumn* c = GridOrig->Column(i);
        if (c->IsSelector() || c->IsAutonumbering() || UpperCase(c->FieldName()) == "AUTONUMBERING")
            continue;
        out.push_back(i);
    }
    return out;
}

// Row is a record number starting at 1. Reading moves the table's cursor to that row and leaves it
// there, so callers that care about the visible row go back to the first one. A missing table or
// field reads as empty.
String TFrmTradGrid::Cell(TMemTable* t, int Row, const String& Field)
{
    if (!t || !t->FindField(Field))
        return String();
    t->SetRecNo(Row);
    return t->FieldByName(Field)->AsString();
}

// Moves the cursor as Cell does; a missing table or field is passed over silently.
void TFrmTradGrid::SetCell(TMemTable* t, int Row, const String& Field, const String& Value)
{
    if (!t || !t->FindField(Field))
        return;
    t->SetRecNo(Row);
    t->Edit();
    t->FieldByName(Field)->SetAsString(Value);
    t->Post();
}

void TFrmTradGrid::FormShow(TObject*)
{
    if (!GridOrig)
        return;
    TComponent* owner = GridOrig->Owner();
    // The store and the key prefix depend on who owns the grid. On a form, the store is the form's
    // and keys start with the grid's name, as in "Grid1.Title.NUME". With another owner, the store
    // bears the owner's name and the prefix is empty, giving ".Title.NUME". A search form replaces
    // the prefix with its own TradGridName.
    const bool ownerIsForm = dynamic_cast<TCustomForm*>(owner) != nullptr;
    FormaName = ownerIsForm ? QlvTradOwnerName(owner) : (owner ? owner->Name() : String());
    GridOrigName = ownerIsForm ? GridOrig->Name() : String();
    if (auto* sf = dynamic_cast<TQlvDBSearchBaseForm*>(owner))
        GridOrigName = sf->TradGridName();
    // Both tables have one field per grid column, and the record number gives the meaning. In CD,
    // row 1 holds the "RO" titles and row 2 the translated ones. In CDP, rows 1 and 2 hold the
    // pick lists in the same order, while rows 3 and 4 keep the translated title and pick list as
    // loaded, for Save to compare with.
    CD = new TMemTable(nullptr);
    CDP = new TMemTable(nullptr);
    for (int i = 0; i < GridOrig->Columns()->Count(); ++i)
    {
        const String f = ColumnField(GridOrig->Column(i));
        // Columns that share a field name share one table field, and a column without a name gets
        // none.
        if (f.isEmpty() || CD->FieldDefs().IndexOf(f) >= 0)
            continue;
        CD->FieldDefs().Add(f, ftWideString, 500);
        CDP->FieldDefs().Add(f, ftWideString, 500);
    }
    CD->CreateDataSet();
    CDP->CreateDataSet();
    CD->SetLogChanges(false);
    CDP->SetLogChanges(false);
    // Repeats the columns of the original grid, with widths, visibility and title buttons, so the
    // user edits titles in a familiar layout.
    for (int i = 0; i < GridOrig->Columns()->Count(); ++i)
    {
        TQlvDBColumn* o = GridOrig->Column(i);
        auto* c = static_cast<TQlvDBColumn*>(Grid->Columns()->Add());
        c->SetFieldName(ColumnField(o));
        c->SetSortable(o->Sortable());
        c->SetIsSelector(o->IsSelector());
        c->SetWidth(o->Width());
        c->SetVisible(o->Visible());
        c->Title()->SetCaption(o->Title()->Caption());
        TitleOf(c)->SetButtonProps(TitleOf(o)->ButtonProps());
        // Numbering columns are not among the translated ones, so an edit there would not be
        // saved.
        c->SetReadOnly(o->IsAutonumbering() || UpperCase(o->FieldName()) == "AUTONUMBERING");
    }
    SetWidth(GridOrig->Width() + 2 * BorderWidth());
    // SetCell only edits existing records, so the rows must be there before the first text is
    // loaded.
    for (int r = 0; r < 2; ++r)
    {
        CD->Append();
        CD->Post();
    }
    for (int r = 0; r < 4; ++r)
    {
        CDP->Append();
        CDP->Post();
    }
    const String cur = Qlv_Lang;
    // Pass 0 fills row 1 with "RO", pass 1 fills row 2 with the current language. The live caption
    // or pick list is the default in both, so an untranslated column shows the same text twice.
    for (int pass = 0; pass < 2; ++pass)
    {
        const String lang = pass == 0 ? String("RO") : cur;
        const int row = pass + 1;
        for (int i : TranslatedColumns())
        {
            TQlvDBColumn* o = GridOrig->Column(i);
            const String f = ColumnField(o);
            String title;
            // Titles with an active button are kept under ".Button." and the others under
            // ".Title.", each with kind 1.
            if (TitleButtonActive(o))
                title = ReadIn(lang, FormaName, GridOrigName + ".Button." + f, 1, TitleButtonCaption(o));
            else
                title = ReadIn(lang, FormaName, GridOrigName + ".Title." + f, 1, o->Title()->Caption());
            SetCell(CD, row, f, title);
            // Only the current language is remembered for comparison, since row 1 is merely the
            // source text.
            if (pass == 1)
                SetCell(CDP, 3, f, title);
            if (o->HasPickList())
            {
                const String pick = ReadIn(lang, FormaName, GridOrigName + ".PickList." + f, 3, o->PickList()->Text());
                SetCell(CDP, row, f, pick);
                if (pass == 1)
                    SetCell(CDP, 4, f, pick);
            }
        }
    }
    // Attached after loading, so the grid does not follow the many cursor moves made by SetCell.
    DS->SetDataSet(CD);
    CD->First();
}

void TFrmTradGrid::GridCellSelected(int Row, const String& Field)
{
    // Cleared first and set again only at the end. For a row other than 1 or 2, or an unknown
    // field, the memos stay empty and MemoTExit has nothing to store. Both rows show the same pair
    // of pick lists.
    LastField.clear();
    Memo->SetText(String());
    MemoT->SetText(String());
    if (!CD || !CD->Active() || CD->IsEmpty() || (Row != 1 && Row != 2) || !CDP->FindField(Field))
        return;
    Memo->SetText(Cell(CDP, 1, Field));
    MemoT->SetText(Cell(CDP, 2, Field));
    LastField = Field;
}

void TFrmTradGrid::MemoTExit(TObject*)
{
    // An empty LastField means the memos belong to no column. Selecting another cell clears it
    // without storing, so the edited list is kept only if the memo's exit event comes before the
    // selection.
    if (LastField.isEmpty())
        return;
    SetCell(CDP, 1, LastField, QlvMemoText(Memo));
    SetCell(CDP, 2, LastField, QlvMemoText(MemoT));
    LastField.clear();
}

void TFrmTradGrid::BTradClick(TObject*)
{
    ExecTranslation([this](TMemTable* lex) {
        // Takes the source from row 1 and writes row 2, for titles and then for pick lists. A pick
        // list is looked up as one whole text, not line by line. Texts the lexicon does not know
        // keep their present translation.
        for (int i : TranslatedColumns())
        {
            const String f = ColumnField(GridOrig->Column(i));
            bool found = false;
            String t = LexiconText(lex, Cell(CD, 1, f), found);
            if (found)
                SetCell(CD, 2, f, t);
            t = LexiconText(lex, Cell(CDP, 1, f), found);
            if (found)
                SetCell(CDP, 2, f, t);
        }
        // SetCell left the cursor on row 1 or 2 depending on the last hit, so it is put back to
        // the top.
        CD->First();
    });
}

void TFrmTradGrid::Save()
{
    if (!GridOrig || !CD)
        return;
    // LastField still set means the memo's contents have not been stored since the cell was
    // selected, so they are taken over now.
    if (!LastField.isEmpty())
        MemoTExit(nullptr);
    // GetWriter returns an existing writer with its old file, so any such writer is dropped before
    // the path is set. The path must be set before GetWriter, which reads it just once.
    TQlvPersistenceTrad::ReleaseWriter();
    TQlvPersistenceTrad::SetPersistencePath(FormaName);
    IQlvWriter* w = TQlvPersistenceTrad::GetWriter();
    for (int i : TranslatedColumns())
    {
        TQlvDBColumn* o = GridOrig->Column(i);
        const String f = ColumnField(o);
        const String ro = Cell(CD, 1, f), tr = Cell(CD, 2, f);
        // A column with a button is stored twice, here under ".Button." and below under ".Title.";
        // FormShow reads back the one that fits the column's state.
        if (TitleButtonActive(o))
        {
            w->WriteProperty(GridOrigName + ".Button." + f, 1, tr);
            SetTitleButtonCaption(o, tr);
        }
        // Only changed titles reach the local lexicon: loaded as "Name" and saved as "Name" writes
        // nothing, saved as "Full name" writes the "RO" text with "Full name".
        if (Qlv_LocalLexicon && tr != Cell(CDP, 3, f))
            Qlv_LocalLexicon->Write(ro, tr);
        w->WriteProperty(GridOrigName + ".Title." + f, 1, tr);
        // Keeps the live title in step with the store, where WriteProperty ignores the same
        // values.
        if (!QlvTradSkippedValue(tr))
            o->Title()->SetCaption(tr);
        if (o->HasPickList())
        {
            const String pick = Cell(CDP, 2, f);
            w->WriteProperty(GridOrigName + ".PickList." + f, 3, pick);
            // An empty translation leaves the live pick list unchanged rather than clearing it.
            if (!pick.isEmpty())
                o->PickList()->SetText(pick);
            if (Qlv_LocalLexicon && pick != Cell(CDP, 4, f))
                Qlv_LocalLexicon->Write(Cell(CDP, 1, f), pick);
        }
    }
    // Releasing does not save, so Flush comes first. The release then keeps a later GetWriter from
    // returning this grid's store.
    w->Flush();
    TQlvPersistenceTrad::ReleaseWriter();
}

// Any result other than mrOk discards the tables, leaving the store and the original grid as they
// were.
void TFrmTradGrid::DoClose(TCloseAction& Action)
{
    if (ModalResult() == mrOk)
        Save();
    TQlvTitleForm::DoClose(Action);
}

// ---------------------------------------------------------------------------------------------------------------

TQlvTradTextFrm::TQlvTradTextFrm(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("QlvTradTextFrm");
    SetCaption("Traducere texte");
    SetBorderWidth(5);
    SetClientSize(760, 480);
    SetPosition(poScreenCenter);
    CD = new TMemTable(nullptr);
    // One row per text. Obj is a position in FObjects, and Type is the kind used in the store key.
    // Text and Trad are what the user sees, TextOrig is the live text, and TradOrig is the
    // translation as loaded, for Save to compare with.
    CD->FieldDefs().Add("Name", ftString, 100);
    CD->FieldDefs().Add("Obj", ftInteger);
    CD->FieldDefs().Add("Text", ftWideString, 3000);
    CD->FieldDefs().Add("Trad", ftWideString, 3000);
    CD->FieldDefs().Add("Type", ftInteger);
    CD->FieldDefs().Add("TextOrig", ftWideString, 3000);
    CD->FieldDefs().Add("TradOrig", ftWideString, 3000);
    CD->IndexDefs().Add("Name", "Name");
    CD->CreateDataSet();
    CD->SetLogChanges(false);
    CD->SetIndexName("Name");
    ButtonRow(this, BOk, BCancel, BTrad, &BLexicon);
    TPanel* memos = NewPanel(this, this, "PMemo", alBottom, 140);
    TPanel* left = NewPanel(this, memos, "PRomana", alLeft, 375);
    Memo = NewMemo(this, left, "Memo", true);
    MemoT = NewMemo(this, memos, "MemoT", false);
    // Writes each change straight into the current row. The comparison breaks a circle: posting
    // triggers OnDataChange, which calls SyncMemos, which sets this memo and would come back here.
    MemoT->OnChange = [this](TObject*) {
        if (CD->Active() && !CD->IsEmpty() && CD->FieldByName("Trad")->AsString() != QlvMemoText(MemoT))
        {
            CD->Edit();
            CD->FieldByName("Trad")->SetAsString(QlvMemoText(MemoT));
            CD->Post();
        }
    };
    DS = new TDataSource(this);
    DS->OnDataChange = [this](TObject*, TField*) { SyncMemos(); };
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    struct TCol
    {
        const char *Field, *Title;
        int Width;
        bool ReadOnly;
    };
    for (const TCol& d : {TCol{"Autonumbering", "NrCrt", 40, true}, TCol{"Name", "Nume obiect", 160, true},
                          TCol{"Type", "Tip", 40, true}, TCol{"Text", "Text", 240, true},
                          TCol{"Trad", "Traducere", 240, false}})
    {
        auto* c = static_cast<TQlvDBColumn*>(Grid->Columns()->Add());
        c->SetFieldName(d.Field);
        c->Title()->SetCaption(d.Title);
        c->SetWidth(d.Width);
        c->SetReadOnly(d.ReadOnly);
        if (String(d.Field) == "Autonumbering")
            c->SetIsAutonumbering(true);
        // The button in this column is what fires OnEditButtonClick and so opens the row.
        if (String(d.Field) == "Type")
            c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    }
    Grid->OnEditButtonClick = [this](TObject*) { OpenRow(); };
    BTrad->OnClick = [this](TObject* s) { BTradClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

TQlvTradTextFrm::~TQlvTradTextFrm()
{
    // Detached before the delete because the grid and the data source outlive CD until the base
    // destructor runs.
    if (Grid)
        Grid->SetDataSource(nullptr);
    if (DS)
        DS->SetDataSet(nullptr);
    delete CD;
}

void TQlvTradTextFrm::SyncMemos()
{
    if (!CD->Active() || CD->IsEmpty())
        return;
    Memo->SetText(CD->FieldByName("Text")->AsString());
    // Sets the memo only when the text differs, so typing does not reset the memo, and the caret
    // in it, at each keystroke.
    if (QlvMemoText(MemoT) != CD->FieldByName("Trad")->AsString())
        MemoT->SetText(CD->FieldByName("Trad")->AsString());
}

void TQlvTradTextFrm::Add(TComponent* C, const String& Name, int Kind, const String& Text)
{
    // A row without a name would have no store key, and the writer would refuse the skipped texts.
    if (Name.isEmpty() || !OfferedText(Text))
        return;
    CD->Append();
    CD->FieldByName("Name")->SetAsString(Name);
    // The size before the push is the position C is about to take: 0 for the first row, 1 for the
    // second. C may be null, and the row is still added.
    CD->FieldByName("Obj")->SetAsInteger(int(FObjects.size()));
    FObjects.push_back(C);
    CD->FieldByName("Type")->SetAsInteger(Kind);
    CD->FieldByName("TextOrig")->SetAsString(Text);
    CD->Post();
}

void TQlvTradTextFrm::FormShow(TObject*)
{
    if (!FormOwner)
        return;
    FormaName = QlvTradOwnerName(FormOwner);
    InitProgress(this, nullptr, nullptr, "Pregatesc forma pentru traducere texte", false);
    // Closes the progress display on every way out of the method, exceptions included.
    struct TClose
    {
        ~TClose() { CloseProgress(); }
    } closeProgress;
    FObjects.clear();
    CD->EmptyDataSet();
    if (auto* f = dynamic_cast<TCustomForm*>(FormOwner))
        Add(f, f->Name(), 1, f->Caption());
    SetProgressMsg("Parcurgere componente", 0, FormOwner->ComponentCount(), Caption());
    for (int i = 0; i < FormOwner->ComponentCount(); ++i)
    {
        TComponent* c = FormOwner->Components(i);
        RunProgress(String());
        const String n = c->Name();
        // The first matching type decides and the rest are not tried, so a derived type has to be
        // tested before its base when both are listed. Kinds 1, 2 and 3 stand for caption, hint,
        // and text or item list; 4 marks a grid, whose row carries only its name and opens a
        // dialog of its own.
        if (auto* t = dynamic_cast<TmlText*>(c))
            Add(c, n, 3, t->Text());
        else if (auto* cb = dynamic_cast<TCustomComboBox*>(c))
            Add(c, n + ".PickList", 3, cb->Items()->Text());
        else if (auto* ch = dynamic_cast<TQlvCustomCheckBox*>(c))
            Add(c, n, 1, ch->Caption());
        else if (auto* rg = dynamic_cast<TQlvCustomRadioGroup*>(c))
            Add(c, n, 3, rg->Items()->Text());
        else if (auto* mi = dynamic_cast<TMenuItem*>(c))
            Add(c, n, 1, mi->Caption());
        else if (auto* l = dynamic_cast<TCustomLabel*>(c))
            Add(c, n, 1, l->Caption());
        else if (dynamic_cast<TQlvDBGrid*>(c))
            Add(c, n, 4, n);
        else if (auto* b = dynamic_cast<TButton*>(c))
        {
            // Both rows bear the same name; the kind keeps caption and hint apart in the store.
            Add(c, n, 1, b->Caption());
            Add(c, n, 2, b->Hint());
        }
        else if (auto* ts = dynamic_cast<TQlvTabSheet*>(c))
            Add(c, n, 1, ts->Caption());
        else if (auto* a = dynamic_cast<TCustomAction*>(c))
            Add(c, n, 1, a->Caption());
    }
    // The main window also lists the text modules, as kind 6. "Mess" merely gets the row past the
    // filter in Add and is replaced below. A module that does not exist yet still gets a row, but
    // with a null component.
    if (dynamic_cast<TQlvMainWnd*>(FormOwner) && !UpperCase(FormOwner->Name()).startsWith("ML"))
        for (const char* m : {"MLCtrl32", "Ml", "Ml0", "Ml1", "Ml2", "Ml3", "Ml4", "Ml5", "Ml6"})
            Add(FindTextModule(m), m, 6, "Mess");
    const String cur = Qlv_Lang;
    CD->First();
    // CD is ordered by Name, and this loop changes other fields only, so posting does not move a
    // row and the walk meets each one once.
    while (!CD->Eof())
    {
        const int kind = CD->FieldByName("Type")->AsInteger();
        const String name = CD->FieldByName("Name")->AsString();
        String text, trad;
        if (kind == 4 || kind == 6)
            text = "Press to translate";
        else
        {
            const String orig = CD->FieldByName("TextOrig")->AsString();
            text = ReadIn("RO", FormaName, name, kind, orig);
            // A stored but empty "RO" text would leave nothing to translate from, so the live text
            // is used.
            if (text.isEmpty())
                text = orig;
            // Without a stored translation this is the live text, which Save then writes to the
            // store even if the user did not change it.
            trad = ReadIn(cur, FormaName, name, kind, orig);
        }
        CD->Edit();
        CD->FieldByName("Text")->SetAsString(text);
        CD->FieldByName("Trad")->SetAsString(trad);
        CD->FieldByName("TradOrig")->SetAsString(trad);
        CD->Post();
        CD->Next();
    }
    CD->First();
    // Attached once the rows are complete, so the memos need not follow every record of the loop
    // above.
    DS->SetDataSet(CD);
    Grid->SetDataSource(DS);
    SyncMemos();
}

void TQlvTradTextFrm::OpenRow()
{
    if (!CD->Active() || CD->IsEmpty())
        return;
    const int kind = CD->FieldByName("Type")->AsInteger();
    const int obj = CD->FieldByName("Obj")->AsInteger();
    // The range check guards against a row whose Obj value does not fit the list.
    TComponent* c = obj >= 0 && obj < int(FObjects.size()) ? FObjects[size_t(obj)] : nullptr;
    // A grid is handed to QlvExecTraducere; its row here holds no text of its own.
    if (kind == 4 && c)
    {
        QlvExecTraducere(c);
        return;
    }
    if (kind == 6 && c)
    {
        // Opens this same dialog for one module, whose TmlText components then become rows of kind
        // 3. The nested dialog saves into the module's own store when closed with OK, whatever
        // happens to the outer one.
        std::unique_ptr<TQlvTradTextFrm> f(new TQlvTradTextFrm(this));
        f->FormOwner = c;
        f->ShowModal();
        return;
    }
    if (MemoT->CanFocus())
        MemoT->SetFocus();
}

void TQlvTradTextFrm::BTradClick(TObject*)
{
    ExecTranslation([this](TMemTable* lex) {
        // Goes over all rows, not just the selected one, and overwrites Trad wherever the lexicon
        // has an entry. The edits stay in CD until Save, so cancelling drops them.
        CD->First();
        while (!CD->Eof())
        {
            bool found = false;
            const String t = LexiconText(lex, CD->FieldByName("Text")->AsString(), found);
            if (found)
            {
                CD->Edit();
                CD->FieldByName("Trad")->SetAsString(t);
                CD->Post();
            }
            CD->Next();
        }
        CD->First();
    });
}

void TQlvTradTextFrm::Save()
{
    // Starts from a fresh writer, as TFrmTradGrid::Save does, so the rows go to this owner's file.
    TQlvPersistenceTrad::ReleaseWriter();
    TQlvPersistenceTrad::SetPersistencePath(FormaName);
    IQlvWriter* w = TQlvPersistenceTrad::GetWriter();
    CD->First();
    while (!CD->Eof())
    {
        // Grid and module rows were loaded with an empty Trad, which WriteProperty skips, so they
        // leave no entry unless the user typed one.
        const String trad = CD->FieldByName("Trad")->AsString();
        w->WriteProperty(CD->FieldByName("Name")->AsString(), CD->FieldByName("Type")->AsInteger(), trad);
        // Only a translation that differs from the loaded one is added to the local lexicon.
        if (Qlv_LocalLexicon && trad != CD->FieldByName("TradOrig")->AsString())
            Qlv_LocalLexicon->Write(CD->FieldByName("Text")->AsString(), trad);
        CD->Next();
    }
    w->Flush();
    TQlvPersistenceTrad::ReleaseWriter();
    // Runs after the flush and release, so TraduTexte finds the new texts already on disk. It is
    // called for a text module only; the controls of a form are not changed here.
    auto* module = dynamic_cast<TTextModule*>(FormOwner);
    if (module && UpperCase(module->ModuleName()).startsWith("ML"))
        TraduTexte(module);
}

void TQlvTradTextFrm::DoClose(TCloseAction& Action)
{
    if (ModalResult() == mrOk)
        Save();
    TQlvTitleForm::DoClose(Action);
}
