/*
 * Runs one shared search dialog against the target a caller hands over, and repeats the search
 * without showing it. The static openers set a target pointer, place the dialog, fill the box and
 * normally run it modally; its buttons go through Search and StartSearch to the routine for that
 * target. The repeat calls take the text from the same box and go on after the current position.
 * Position and result stay in the instance between calls, while the target pointers are dropped at
 * the end of each completed call.
 */
#include "framework/grids/FindText.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvTitle.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

TFrmFindText* FrmFindText = nullptr;

namespace
{
// Candidates are compared upper-cased on ASCII letters only, as the box upper-cases what is typed
String AsciiUpper(const String& s)
{
    String r = s;
    // Subtracting 32 turns 'a' (97) into 'A' (65). Letters outside a to z keep their case and so
    // match only in that same case.
    for (auto& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

// Text must already be upper-cased, as StartSearch leaves it; the candidate alone is converted
// here. An empty candidate does not match, because StartSearch lets no empty text through.
bool Contains(const String& Text, const String& Candidate) { return AsciiUpper(Candidate).contains(Text); }

// The openers come through here and may create the dialog. The repeat calls read FrmFindText
// directly, so they do nothing until some opener has run. The instance has no owner and lives
// until it is deleted explicitly.
TFrmFindText* Dialog()
{
    if (!FrmFindText)
        FrmFindText = new TFrmFindText(nullptr);
    return FrmFindText;
}

// The frame of every call: a call made while another runs (or while a host embeds the panel) ends at once and
// switches the mode off; otherwise the mode is on for the call and off after it, also on an exception
template <class F>
void Guarded(TFrmFindText* f, F&& body)
{
    if (f->SearchTextMode)
    {
        f->SearchTextMode = false;
        return;
    }
    // The mode must be on before the body starts, because ShowModal inside it runs a message loop
    // from which a host can call in again.
    f->SearchTextMode = true;
    try
    {
        body();
    }
    catch (...)
    {
        f->SearchTextMode = false;
        throw;
    }
    f->SearchTextMode = false;
}

// Screen coordinates are needed because the dialog is a top-level window, while the target's own
// position is relative to its parent.
TPoint Origin(TControl* c) { return c->ClientToScreen(TPoint(0, 0)); }

int MainFormHeight()
{
    if (Application && Application->MainForm())
        return Application->MainForm()->Height();
    return Screen->Height();
}

// Puts the dialog 30 pixels above the target, or over its lower edge when there is no room above.
// A 90 high dialog over a target at Y 100 would get 100 - 90 - 30 = -20, so with a target height
// of 200 it goes to 100 + 200 - 30 = 270.
void PlaceOverText(TFrmFindText* f, TControl* target)
{
    const TPoint o = Origin(target);
    int top = o.Y - f->Height() - 30;
    int left = o.X;
    if (top < 0)
        top = o.Y + target->Height() - 30;
    // The lower limit here is the main form's height, not the screen's. When it is passed, the
    // dialog ends at that height and moves to the left of the target, so as not to cover the text.
    if (top + f->Height() > MainFormHeight())
    {
        top = MainFormHeight() - f->Height();
        left = o.X - f->Width();
        if (left + f->Width() > Screen->Width())
            left -= target->Width();
    }
    f->SetTop(top);
    f->SetLeft(left);
}

// Starts like PlaceOverText but is limited by the screen. A dialog passing the lower edge takes
// the grid's top instead, and one passing the right edge is moved left until it fits: 280 wide at
// X 900 on a 1024 wide screen goes to 744.
void PlaceOverGrid(TFrmFindText* f, TControl* target)
{
    const TPoint o = Origin(target);
    int top = o.Y - f->Height() - 30;
    int left = o.X;
    if (top < 0)
        top = o.Y + target->Height() - 30;
    if (top + f->Height() > Screen->Height())
        top = o.Y;
    if (left + f->Width() > Screen->Width())
        left = Screen->Width() - f->Width();
    f->SetTop(top);
    f->SetLeft(left);
}

// Stands at the right of the tree's client area so that the nodes stay readable, and changes to
// the left side when the screen ends first.
void PlaceBesideTree(TFrmFindText* f, TCustomTreeView* tree)
{
    const TPoint o = Origin(tree);
    int top = o.Y - tree->Height() - 30;
    int left = o.X + tree->ClientWidth();
    if (top < 0)
        top = o.Y - 30;
    if (left + f->Width() > Screen->Width())
        left = o.X - f->Width();
    f->SetTop(top);
    f->SetLeft(left);
}

// The pending preset of a module wins over an empty DefText; it is used once
void Preset(TFrmFindText* f, const String& DefText)
{
    String text = DefText;
    if (text.isEmpty() && !sLastFind.isEmpty())
        text = sLastFind;
    // Cleared even when DefText was used, so a pending preset cannot turn up in a later, unrelated
    // call. With no text from either source the box keeps what it held before.
    sLastFind.clear();
    if (!text.isEmpty())
        f->Combo->SetText(AsciiUpper(text));
}

// Gives the focus back to the searched control after the dialog. A null or unfocusable control is
// passed over, since focusing a hidden or disabled window raises an exception in the VCL.
void FocusTarget(TWinControl* c)
{
    if (c && c->CanFocus())
        c->SetFocus();
}

void AfterShow(TComponent* ParentFrm)
{
    // A null parent or one of another class fails the cast and is left alone.
    if (auto* q = dynamic_cast<TQlvForm*>(ParentFrm))
        q->SetBackgroundMoveEnabled(false);
}

// Every button gets the form as owner, which frees it; the parent only decides where it is shown.
TQlvGlassButton* Glass(TFrmFindText* f, TWinControl* parent, const char* name, TQlvButtonKind kind, const char* hint,
                       int width)
{
    auto* b = new TQlvGlassButton(f);
    b->SetName(name);
    b->SetParent(parent);
    b->SetKind(kind);
    b->SetHint(hint);
    b->SetShowHint(true);
    b->SetCaptionVisible(false);
    b->SetWidth(width);
    b->SetHeight(25);
    return b;
}

TPanel* MakePanel(TFrmFindText* f, TWinControl* parent, const char* name, TAlign align)
{
    auto* p = new TPanel(f);
    p->SetName(name);
    p->SetParent(parent);
    p->SetAlign(align);
    p->SetCaption(String());
    p->SetBevelOuter(bvNone);
    p->SetParentColor(true);
    return p;
}
} // namespace

TFrmFindText::TFrmFindText(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    BeginLoading();
    SetName("FrmFindText");
    SetBorderStyle(bsSingle);
    SetBorderIcons({});
    SetClientWidth(269);
    SetClientHeight(87);
    SetColor(clGray);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    Font()->SetStyle({fsBold});
    // With key preview the form's KeyPress gets a key before the focused control does, which is
    // how Enter reaches the repeated search from any control.
    SetKeyPreview(true);

    PAll = MakePanel(this, this, "PAll", alClient);
    PAll->SetBorderWidth(5);
    PAll->OnClick = [this](TObject* s) { PTextClick(s); };
    PText = MakePanel(this, PAll, "PText", alTop);
    PText->SetHeight(21);
    PText->OnClick = [this](TObject* s) { PTextClick(s); };
    Combo = new TQlvActiveCombo(this);
    Combo->SetName("Combo");
    Combo->SetParent(PText);
    Combo->SetAlign(alClient);
    Combo->SetColor(clInfoBk);
    Combo->SetDropDownCount(10);
    // Upper-cases while typing, so the box shows the text as it will be compared. Setting Key to 0
    // swallows Enter after it has started the search.
    Combo->OnKeyPress = [this](TObject*, char16_t& Key)
    {
        if (Key >= u'a' && Key <= u'z')
            Key = char16_t(Key - 32);
        else if (Key == VK_RETURN)
        {
            Key = 0;
            bFindNextAllClick(Combo);
        }
    };
    PButt = MakePanel(this, PAll, "PButt", alClient);
    PButt->SetBorderWidth(3);
    PButt->OnClick = [this](TObject* s) { PTextClick(s); };

    bFind = Glass(this, PButt, "bFind", mkLupa, "Prima aparitie#F4", 36);
    bFind->SetAlign(alLeft);
    // A modal result makes the click close the dialog, so this button and BFindNext search once
    // and leave.
    bFind->SetModalResult(mrOk);
    bFind->OnClick = [this](TObject* s) { bFindClick(s); };
    BFindNext = Glass(this, PButt, "BFindNext", mkFindNext, "Urmatoarea#F5", 36);
    BFindNext->SetAlign(alLeft);
    // Controls aligned to the left are ordered by their Left value, so 40 and later 80 put the
    // buttons in sequence after bFind; the exact positions come from the alignment.
    BFindNext->SetLeft(40);
    BFindNext->SetModalResult(mrOk);
    BFindNext->OnClick = [this](TObject* s) { bFindNextAllClick(s); };
    // It has no modal result, unlike the two before it: the dialog stays open and further clicks
    // walk from match to match.
    bFindNextAll = Glass(this, PButt, "bFindNextAll", mkFindNext, "Cautare#repetata", 36);
    bFindNextAll->SetAlign(alLeft);
    bFindNextAll->SetLeft(80);
    bFindNextAll->OnClick = [this](TObject* s) { bFindNextAllClick(s); };
    bHome = Glass(this, PButt, "bHome", mkFirstPag, "Home", 38);
    bHome->SetAlign(alRight);
    bHome->OnClick = [this](TObject* s) { bHomeClick(s); };
    PEOF = MakePanel(this, PButt, "PEOF", alRight);
    PEOF->SetWidth(64);
    // Hidden until a search runs out of candidates; ShowEOF switches the whole panel and the label
    // with it.
    PEOF->SetVisible(false);
    LEOF = new TQlvActiveLabel(this);
    LEOF->SetName("LEOF");
    LEOF->SetParent(PEOF);
    LEOF->SetAlign(alClient);
    LEOF->SetIsFormated(true);
    LEOF->SetCaption("~Sfarsit !");
    LEOF->Font()->SetColor(clWhite);
    LEOF->Font()->SetStyle({fsBold});
    LEOF->SetAccelColor(clRed);
    LEOF->SetBlinkingInterval(400);
    LEOF->SetBlinkingEnabled(true);

    bclose = new TQlvGlassButton(this);
    bclose->SetName("bclose");
    bclose->SetKind(mkXRosu);
    bclose->SetCaptionVisible(false);
    bclose->SetModalResult(mrCancel);
    // over the right end of the title bar
    bclose->SetParent(this);
    bclose->SetBounds(ClientWidth() - 22, 2, 20, 20);
    bclose->SetAnchors({akTop, akRight});
    // outside the visible area: Escape closes through it
    Button1 = new TButton(this);
    Button1->SetName("Button1");
    Button1->SetParent(this);
    Button1->SetCaption("Cancel");
    Button1->SetCancel(true);
    Button1->SetModalResult(mrCancel);
    Button1->SetBounds(-200, -200, 75, 25);
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(-300, -300, 20, 20);

    SetCaption("Cauta text");
    if (TitleBar())
    {
        TitleBar()->SetStartColor(clGray);
        TitleBar()->SetEndColor(clGray);
    }
    FSuplimentare = new TStringList();
    ClearTargets();
    EndLoading();
}

TFrmFindText::~TFrmFindText()
{
    // The list is not a component, so no owner frees it.
    delete FSuplimentare;
    // Without this reset, Dialog and the repeat calls would go on using a deleted form.
    if (FrmFindText == this)
        FrmFindText = nullptr;
}

// Drops what belongs to one call. FCurrentCol, FCurrentPos, FSuplimGrid and the texts are kept on
// purpose: FindRichNext continues from FCurrentPos, and FindNext has to know whether the last
// match was in an extra field.
void TFrmFindText::ClearTargets()
{
    FGrid = nullptr;
    FColGrid = nullptr;
    FSGrid = nullptr;
    FTree = nullptr;
    FRich = nullptr;
    FDataSet = nullptr;
    FCursorCloned = false;
}

void TFrmFindText::AddSuplimentare(const String& FldName) { FSuplimentare->Add(FldName); }

void TFrmFindText::DoShow()
{
    TQlvTitleForm::DoShow();
    if (Combo->CanFocus())
        Combo->SetFocus();
    // Makes the box the form's active control as well, so typing can start at once whichever
    // button was used last.
    SetActiveControl(Combo);
}

void TFrmFindText::KeyPress(char16_t& Key)
{
    if (Key == VK_RETURN)
    {
        Key = 0;
        // Enter searches through the button without a modal result, so the dialog remains open for
        // the next Enter.
        bFindNextAll->Click();
        return;
    }
    TQlvTitleForm::KeyPress(Key);
}

void TFrmFindText::ShowEOF(bool v) { PEOF->SetVisible(v); }

void TFrmFindText::PTextClick(TObject*) { Combo->DoTouchScreen(); }

void TFrmFindText::BCloseClick(TObject*) { Close(); }

// ---- Opening

void TFrmFindText::Execute(TComponent* ParentFrm, TQlvDBCustomGrid* aGrid, const String& DefText)
{
    ExecuteOnGrid(ParentFrm, aGrid, DefText, false);
}

void TFrmFindText::ExecuteCol(TComponent* ParentFrm, TQlvDBCustomGrid* aGrid, const String& DefText)
{
    ExecuteOnGrid(ParentFrm, aGrid, DefText, true);
}

// The grid's records from its search column, or its column names from the selected column
void TFrmFindText::ExecuteOnGrid(TComponent* ParentFrm, TQlvDBCustomGrid* aGrid, const String& DefText,
                                 bool ColumnNames)
{
    TFrmFindText* f = Dialog();
    Guarded(f, [&] {
        // The extra fields belong to one grid, so the names of the previous one must go before
        // this grid adds its own.
        f->FSuplimentare->Clear();
        if (aGrid)
            aGrid->AddSuplimentare(f->FSuplimentare);
        (ColumnNames ? f->FColGrid : f->FGrid) = aGrid;
        if (aGrid)
            PlaceOverGrid(f, aGrid);
        Preset(f, DefText);
        f->ShowEOF(false);
        // The starting point is the last found column for records and the selected column for
        // names; without a grid it is 0.
        f->FCurrentCol = !aGrid ? 0 : ColumnNames ? aGrid->SelectedIndex() : aGrid->FindedColumn();
        // Set again on each opening, because ExecuteRich hides both buttons on this same shared
        // instance.
        f->BFindNext->SetVisible(true);
        f->bFindNextAll->SetVisible(true);
        // The searches happen inside this call, from the button clicks, so the target must be set
        // before it and cleared only after it.
        f->ShowModal();
        FocusTarget(aGrid);
        f->ClearTargets();
        AfterShow(ParentFrm);
    });
}

void TFrmFindText::ExecuteString(TComponent* ParentFrm, TStringGrid* aSGrid, const String& DefText)
{
    TFrmFindText* f = Dialog();
    Guarded(f, [&] {
        f->FSGrid = aSGrid;
        if (aSGrid)
            PlaceOverText(f, aSGrid);
        Preset(f, DefText);
        f->ShowEOF(false);
        // For a string grid FCurrentCol holds a row number, despite its name.
        f->FCurrentCol = aSGrid ? aSGrid->Row() : 0;
        f->BFindNext->SetVisible(true);
        f->bFindNextAll->SetVisible(true);
        f->ShowModal();
        FocusTarget(aSGrid);
        f->ClearTargets();
        AfterShow(ParentFrm);
    });
}

void TFrmFindText::ExecuteTree(TComponent* ParentFrm, TCustomTreeView* aTree, const String& DefText)
{
    TFrmFindText* f = Dialog();
    Guarded(f, [&] {
        f->FTree = aTree;
        if (aTree)
            PlaceBesideTree(f, aTree);
        // Must be worked out before Preset runs, because Preset empties sLastFind.
        const bool preset = !DefText.isEmpty() || !sLastFind.isEmpty();
        Preset(f, DefText);
        f->ShowEOF(false);
        // For a tree FCurrentCol holds the node's absolute index, counted over all nodes and
        // levels; 0 stands in when nothing is selected.
        f->FCurrentCol = aTree && aTree->Selected() ? aTree->Selected()->AbsoluteIndex() : 0;
        f->BFindNext->SetVisible(true);
        f->bFindNextAll->SetVisible(true);
        // a preset text is searched at once, from the first node, without the dialog
        if (preset)
            f->bFindClick(f);
        else
            f->ShowModal();
        FocusTarget(aTree);
        f->ClearTargets();
        AfterShow(ParentFrm);
    });
}

bool TFrmFindText::ExecuteRich(TComponent* ParentFrm, TCustomRichEdit* aREdit, const String& DefText)
{
    TFrmFindText* f = Dialog();
    bool found = false;
    Guarded(f, [&] {
        f->FRich = aREdit;
        // Reset first, so that closing the dialog without a search returns false and not the
        // result of an earlier call.
        f->FTextFound = false;
        if (aREdit)
            PlaceOverText(f, aREdit);
        Preset(f, DefText);
        f->ShowEOF(false);
        // Each opening starts from the beginning of the text, wherever the caret is.
        f->FCurrentPos = 0;
        f->BFindNext->SetVisible(false);
        f->bFindNextAll->SetVisible(false);
        f->ShowModal();
        // Copied inside the guarded body; when Guarded turns the call away, the result stays
        // false.
        found = f->FTextFound;
        FocusTarget(aREdit);
        f->ClearTargets();
        AfterShow(ParentFrm);
    });
    return found;
}

// ---- Repeating

void TFrmFindText::FindNext(TComponent*, TQlvDBCustomGrid* aGrid)
{
    TFrmFindText* f = FrmFindText;
    if (!f || !aGrid)
        return;
    TDataSet* ds = aGrid->DataSource() ? aGrid->DataSource()->DataSet() : nullptr;
    // At the end of the data there is no record left to step to, so the call ends before it
    // touches the search mode.
    if (ds && ds->Eof())
        return;
    Guarded(f, [&] {
        f->FGrid = aGrid;
        // after a match in an extra field the repeat goes on with the next record
        f->FCurrentCol = aGrid == f->FSuplimGrid ? -1 : aGrid->FindedColumn();
        f->bFindNextAllClick(f);
        FocusTarget(aGrid);
        f->ClearTargets();
    });
}

void TFrmFindText::FindNextCol(TComponent*, TQlvDBCustomGrid* aGrid)
{
    TFrmFindText* f = FrmFindText;
    // With the last column already selected no name is left to test: for 5 columns, index 4 ends
    // the call here.
    if (!f || !aGrid || aGrid->SelectedIndex() >= aGrid->Columns()->Count() - 1)
        return;
    Guarded(f, [&] {
        f->FColGrid = aGrid;
        f->FCurrentCol = aGrid->SelectedIndex();
        f->bFindNextAllClick(f);
        FocusTarget(aGrid);
        f->ClearTargets();
    });
}

void TFrmFindText::FindStringNext(TComponent*, TStringGrid* aSGrid)
{
    TFrmFindText* f = FrmFindText;
    if (!f || !aSGrid)
        return;
    Guarded(f, [&] {
        f->FSGrid = aSGrid;
        // The row is read anew on each repeat, so the search goes on from where the user has
        // moved, not from the last match.
        f->FCurrentCol = aSGrid->Row();
        f->bFindNextAllClick(f);
        FocusTarget(aSGrid);
        f->ClearTargets();
    });
}

void TFrmFindText::FindTreeNext(TComponent*, TCustomTreeView* aTree)
{
    TFrmFindText* f = FrmFindText;
    if (!f || !aTree)
        return;
    Guarded(f, [&] {
        f->FTree = aTree;
        f->FCurrentCol = aTree->Selected() ? aTree->Selected()->AbsoluteIndex() : 0;
        f->bFindNextAllClick(f);
        FocusTarget(aTree);
        f->ClearTargets();
    });
}

// Unlike the other repeats it sets no position: FCurrentPos still points just behind the start of
// the last match, and moving the caret does not change it.
bool TFrmFindText::FindRichNext(TComponent*, TCustomRichEdit* aREdit)
{
    TFrmFindText* f = FrmFindText;
    if (!f || !aREdit)
        return false;
    bool found = false;
    Guarded(f, [&] {
        f->FRich = aREdit;
        f->FTextFound = false;
        f->bFindNextAllClick(f);
        found = f->FTextFound;
        FocusTarget(aREdit);
        f->ClearTargets();
    });
    return found;
}

// ---- Buttons

void TFrmFindText::bFindClick(TObject*) { Search(true); }

// Serves both "next" buttons, Enter and the repeat calls; they differ only in whether the dialog
// is shown or stays open.
void TFrmFindText::bFindNextAllClick(TObject*) { Search(false); }

// Takes the first target that is set, in this fixed order. The routines called here use their
// pointer without testing it, so they must be reached through this check.
void TFrmFindText::Search(bool FromStart)
{
    if (!StartSearch())
        return;
    if (FGrid)
        FindText(FromStart);
    else if (FTree)
        FindNode(FromStart);
    else if (FSGrid)
        FindString(FromStart);
    else if (FColGrid)
        FindCol(FromStart);
    else if (FRich)
        FindRich(FromStart);
}

bool TFrmFindText::StartSearch()
{
    // the box upper-cases what is typed; a text set from outside is taken the same way
    const String typed = AsciiUpper(Combo->Text());
    // An empty box ends the search before anything changes: the old text, the history and the last
    // result remain.
    if (typed.isEmpty())
        return false;
    FText = typed;
    // The history changes only for a new text, so repeating a search does not reorder the list.
    // With "B", "A" in the list and "a" typed, the old "A" is removed and the list becomes "A",
    // "B".
    if (FText != FLastText)
    {
        TStrings* items = Combo->Items();
        // Runs backwards because a deletion moves the later items down by one.
        for (int i = items->Count() - 1; i >= 0; --i)
            if (items->Strings(i) == FText)
                items->Delete(i);
        items->Insert(0, FText);
        FLastText = FText;
        Combo->SetText(FText);
    }
    return true;
}

void TFrmFindText::bHomeClick(TObject*)
{
    FCurrentCol = 0;
    FCurrentPos = 0;
    if (FGrid)
    {
        TDataSet* ds = FGrid->DataSource() ? FGrid->DataSource()->DataSet() : nullptr;
        if (ds && ds->Active())
        {
            ds->First();
            // The end label shows at once for an empty data set and is hidden otherwise.
            ShowEOF(ds->IsEmpty());
        }
        FGrid->SetSelectedIndex(0);
        // -1 means no found column, so the mark of an earlier match goes away.
        FGrid->SetFindedColumn(-1);
    }
    else if (FColGrid)
    {
        ShowEOF(false);
        FColGrid->SetSelectedIndex(0);
        FColGrid->SetFindedColumn(-1);
    }
    else if (FTree)
    {
        if (TTreeNode* n = FTree->Items()->GetFirstNode())
            FTree->SetSelected(n);
    }
    else if (FSGrid)
    {
        if (FSGrid->RowCount() > 0)
            FSGrid->SetRow(0);
    }
}

// ---- Data grid

bool TFrmFindText::CheckCursorIsCloned()
{
    TDataSet* ds = FGrid && FGrid->DataSource() ? FGrid->DataSource()->DataSet() : nullptr;
    if (!ds || !ds->Active())
        return false;
    FDataSet = ds;
    FCursorCloned = true;
    return true;
}

// Moves one cell on, row by row. With 3 columns, column 1 goes to 2, and 2 goes to column 0 of the
// next record. A negative column also means the next record, which is how a match in an extra
// field is left.
void TFrmFindText::NextStep()
{
    const int last = FGrid->Columns()->Count() - 1;
    if (FCurrentCol >= last || FCurrentCol < 0)
    {
        FCurrentCol = 0;
        FDataSet->Next();
    }
    else
        ++FCurrentCol;
}

bool TFrmFindText::TextFoundInCol(int Col)
{
    if (Col < 0 || Col >= FGrid->Columns()->Count())
        return false;
    TQlvDBColumn* c = FGrid->Column(Col);
    // Columns the user cannot see are skipped, since a match there could not be shown.
    if (!c || c->IsSelector() || c->Hidden() || !c->Visible())
        return false;
    TField* fld = FDataSet->FindField(c->FieldName());
    if (!fld)
        return false;
    String text;
    // The compared text depends on how the column presents its value: decoded with its pick list,
    // looked up by key, or the field's display text.
    if (c->TranslateValue())
    {
        text = fld->AsString();
        DecodeField(fld, text, c->PickList());
    }
    else if (c->IsLookupBtn())
        text = fld->IsNull() ? String() : c->GetLookupText(fld->AsLargeInt());
    else
        text = fld->Text();
    return Contains(FText, text);
}

bool TFrmFindText::TextFoundInSuplim()
{
    for (int i = 0; i < FSuplimentare->Count(); ++i)
    {
        TField* fld = FDataSet->FindField(FSuplimentare->Strings(i));
        if (fld && Contains(FText, fld->Text()))
        {
            // Marks the record as finished, so the next step goes to the following record and not
            // to its remaining cells.
            FCurrentCol = -1;
            return true;
        }
    }
    return false;
}

void TFrmFindText::FindText(bool FromStart)
{
    if (!CheckCursorIsCloned())
        return;
    TDataSet* ds = FDataSet;
    // Stops the grid from repainting for each record passed. The calls are counted, so each needs
    // its EnableControls, also on the exception path below.
    ds->DisableControls();
    bool found = false, inSuplim = false;
    try
    {
        if (FromStart)
        {
            ds->First();
            FCurrentCol = 0;
        }
        else
            NextStep();
        const int last = FGrid->Columns()->Count() - 1;
        while (!ds->Eof())
        {
            if (TextFoundInCol(FCurrentCol))
            {
                found = true;
                break;
            }
            // The extra fields are tested once per record, after its last column. With 4 columns
            // this happens when FCurrentCol is 3.
            if (FCurrentCol == last && TextFoundInSuplim())
            {
                found = inSuplim = true;
                break;
            }
            NextStep();
        }
    }
    catch (...)
    {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
    FTextFound = found;
    // Remembers the grid for FindNext, and forgets an earlier one when this match is in a column
    // or there is none.
    FSuplimGrid = found && inSuplim ? FGrid : nullptr;
    if (found)
    {
        // An extra field has no column of its own, so column 0 of the matching record is selected
        // in its place.
        const int col = inSuplim ? 0 : FCurrentCol;
        FGrid->SetFindedColumn(col);
        FGrid->SetSelectedIndex(col);
    }
    else
        ShowEOF(ds->Eof());
}

// ---- Column search

namespace
{
// COD: equal; COD%: begins with; %COD: its first COD ends the name; %COD%: contains
bool Corespunde(const String& Name, const String& Pattern, bool Leading, bool Trailing)
{
    if (!Leading && !Trailing)
        return Name == Pattern;
    if (!Leading)
        return Name.startsWith(Pattern);
    if (!Trailing)
    {
        // the first occurrence ends the name; an empty pattern matches an empty name
        const int at = Pos(Pattern, Name);
        // Pos counts from 1. For pattern COD, the name XCOD gives 2 - 1 + 3 = 4, its length, and
        // matches; CODCOD gives 1 - 1 + 3 = 3 against 6 and does not.
        return at > 0 ? at - 1 + Length(Pattern) == Length(Name) : Pattern.isEmpty() && Name.isEmpty();
    }
    return Name.contains(Pattern);
}
} // namespace

void TFrmFindText::FindCol(bool FromStart)
{
    // Full upper-casing here and on the field name makes this comparison ignore case for accented
    // letters too, unlike Contains.
    String pattern = FText.toUpper();
    bool leading = false, trailing = false;
    if (pattern.startsWith('%'))
    {
        leading = true;
        pattern.remove(0, 1);
    }
    // A closing percent sign counts only when it is the first one left: %COD% becomes COD with
    // both ends open, while A%B% is compared as it stands. A text of %% leaves an empty pattern
    // that every name contains.
    const int pct = Pos("%", pattern);
    if (pct > 0 && pct == Length(pattern))
    {
        trailing = true;
        pattern.chop(1);
    }
    // Continues from the selected column, not from FCurrentCol, so a column chosen by the user
    // moves the starting point.
    const int start = FromStart ? 0 : FColGrid->SelectedIndex() + 1;
    ShowEOF(false);
    TDBGridColumns* cols = FColGrid->Columns();
    for (int i = std::max(0, start); i < cols->Count(); ++i)
    {
        if (Corespunde(cols->Items(i)->FieldName().toUpper(), pattern, leading, trailing))
        {
            FTextFound = true;
            FCurrentCol = i;
            FColGrid->SetFindedColumn(i);
            FColGrid->SetSelectedIndex(i);
            // Scrolls the found column to the left edge. The index is converted to the grid's raw
            // numbering first, and the lower bound keeps the fixed columns out of the scrolled
            // area.
            FColGrid->SetLeftCol(std::max(FColGrid->FixedCols(), FColGrid->DataToRawColumn(i)));
            return;
        }
    }
    FTextFound = false;
    ShowEOF(true);
}

// ---- String grid, tree, rich text

void TFrmFindText::FindString(bool FromStart)
{
    const int start = FromStart ? 0 : FCurrentCol + 1;
    for (int r = std::max(0, start); r < FSGrid->RowCount(); ++r)
    {
        // Cells are counted from 0, so column 1 is the second one; a grid with a single column has
        // no match.
        if (FSGrid->ColCount() > 1 && Contains(FText, FSGrid->Cells(1, r)))
        {
            FTextFound = true;
            FCurrentCol = r;
            FSGrid->SetRow(r);
            return;
        }
    }
    FTextFound = false;
    ShowEOF(true);
}

void TFrmFindText::FindNode(bool FromStart)
{
    const int start = FromStart ? 0 : FCurrentCol + 1;
    int i = 0;
    // GetNext passes through children as well as siblings, so i follows the same numbering as
    // AbsoluteIndex. With node 4 selected, a repeat only counts nodes 0 to 4 and tests from 5.
    for (TTreeNode* n = FTree->Items()->GetFirstNode(); n; n = n->GetNext(), ++i)
    {
        if (i < start || !Contains(FText, n->Text()))
            continue;
        // A node inside a collapsed branch is brought into view by opening its parents.
        if (!n->IsVisible())
            n->MakeVisible();
        FTree->SetSelected(n);
        FCurrentCol = i;
        FTextFound = true;
        return;
    }
    FTextFound = false;
    ShowEOF(true);
}

void TFrmFindText::FindRich(bool FromStart)
{
    if (FromStart)
        FCurrentPos = 0;
    const int len = FRich->GetTextLen();
    // The kept position may lie beyond the end if the text has become shorter since, and this then
    // counts as no match. The empty option set leaves case matching off, so the upper-cased text
    // also finds lower-case words.
    const int at = FCurrentPos <= len ? FRich->FindText(FText, FCurrentPos, len - FCurrentPos, {}) : -1;
    if (at < 0)
    {
        FTextFound = false;
        ShowEOF(true);
        return;
    }
    FRich->SetSelStart(at);
    FRich->SetSelLength(int(FText.size()));
    FRich->Perform(EM_SCROLLCARET, 0, 0);
    if (FRich->CanFocus())
        FRich->SetFocus();
    // Goes on one character after the start of the match, not after its end, so overlapping
    // matches are found: AA in AAAA is found at 0, 1 and 2.
    FCurrentPos = at + 1;
    FTextFound = true;
}

// ---- Installation

void FindTextInstall()
{
    // The tree control reaches the dialog through these hooks. The opener passes an empty text, so
    // only a pending sLastFind makes it search without showing the dialog.
    auto& tree = QlvTreeSearchHooks();
    tree.ExecuteTree = [](TComponent* Parent, TQlvTreeView* Tree) { TFrmFindText::ExecuteTree(Parent, Tree, String()); };
    tree.FindTreeNext = [](TComponent* Parent, TQlvTreeView* Tree) { TFrmFindText::FindTreeNext(Parent, Tree); };
}
