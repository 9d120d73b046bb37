// The tree search form: the query of the hierarchy with its root row and parent correction, the embedded search
// bar, placement at the asking control, the text extension of long captions, choosing and the saved size.
#include "framework/grids/QlvTreeView.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTitle.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvPersistent.h"
#include "framework/grids/FindText.h"
#include "framework/utils/ToolTip.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

namespace
{
// Makes a flat, captionless panel that AOwner-style ownership frees. Size is the width for alLeft
// and the height for alTop; with any other alignment it is ignored, which is why the alClient
// panel passes 0.
TPanel *NewPanel(TComponent *Owner, TWinControl *Parent, const char *Name, TAlign Align, int Size)
{
    auto *p = new TPanel(Owner);
    p->SetName(Name);
    p->SetParent(Parent);
    // Cleared after SetName, because naming a VCL control can also put the name in its caption.
    p->SetCaption(String());
    p->SetBevelOuter(bvNone);
    if (Align == alLeft)
        p->SetWidth(Size);
    else if (Align == alTop)
        p->SetHeight(Size);
    p->SetAlign(Align);
    return p;
}

const TColor FormFace = RGB(0x92, 0xB8, 0xBC);
} // namespace

// Builds the whole window in code. The alTop children stack in creation order (title, search
// panel, TitleBar1) and Pdesk takes the rest, so moving a block here moves it on screen. No query
// runs yet: the tree stays empty until MakeTree.
TQlvTreeSForm::TQlvTreeSForm(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    BeginLoading();
    SetName("QlvTreeSForm");
    SetBorderStyle(bsNone);
    SetClientWidth(292);
    SetClientHeight(411);
    SetBorderWidth(5);
    SetColor(FormFace);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    Font()->SetStyle({fsBold});
    SetKeyPreview(true);
    SetDoubleBuffered(true);
    Constraints()->SetMinWidth(8);
    Constraints()->SetMinHeight(8);
    Constraints()->SetMaxWidth(832);
    Constraints()->SetMaxHeight(832);
    SetDynamicWidth(true);

    PTitlu = new TQlvTitleMovePanel(this);
    PTitlu->SetName("PTitlu");
    PTitlu->SetParent(this);
    PTitlu->SetCaption(String());
    PTitlu->SetHeight(25);
    PTitlu->SetAlign(alTop);
    PTitlu->SetColor(RGB(0x81, 0xAC, 0xB1));
    // A click on the title dismisses the floating caption, which lies over the tree as a window of
    // its own.
    PTitlu->OnClick = [this](TObject *) { HideTextExtension(); };
    BClose = new TQlvTouchButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(PTitlu);
    BClose->SetKind(mkExit);
    BClose->SetCaption("O&K");
    BClose->SetCaptionVisible(false);
    BClose->SetBounds(0, 0, 29, 23);
    BClose->SetAlign(alRight);
    // Escape acts as this button. The resulting mrCancel ends the modal loop, and DoClose then
    // resets Cod to -1.
    BClose->SetCancel(true);
    BClose->SetModalResult(mrCancel);

    PFind = NewPanel(this, this, "PFind", alTop, 29);
    Panel1 = NewPanel(this, PFind, "Panel1", alLeft, 81);
    // Left-aligned in creation order.
    BExpand = new TQlvTouchButton(this);
    BExpand->SetName("BExpand");
    BExpand->SetParent(Panel1);
    BExpand->SetKind(mkAnalitic);
    BExpand->SetCaptionVisible(false);
    BExpand->SetHint("Expand");
    BExpand->SetShowHint(true);
    BExpand->SetTipBulina(1);
    BExpand->SetBounds(0, 0, 37, 29);
    BExpand->SetAlign(alLeft);
    BExpand->OnClick = [this](TObject *s) { BExpandClick(s); };
    BCollapseExpand = new TQlvTouchButton(this);
    BCollapseExpand->SetName("BCollapseExpand");
    BCollapseExpand->SetParent(Panel1);
    BCollapseExpand->SetKind(mkAnalitic);
    BCollapseExpand->SetCaptionVisible(false);
    BCollapseExpand->SetHint("Colaps");
    BCollapseExpand->SetShowHint(true);
    BCollapseExpand->SetTipBulina(4);
    BCollapseExpand->SetBounds(37, 0, 36, 29);
    BCollapseExpand->SetAlign(alLeft);
    // Both buttons share one handler, which tells them apart by Sender.
    BCollapseExpand->OnClick = [this](TObject *s) { BExpandClick(s); };

    TitleBar1 = new TQlvTitleBar(this);
    TitleBar1->SetName("TitleBar1");
    TitleBar1->SetParent(this);
    TitleBar1->SetHeight(0);
    TitleBar1->SetAlign(alTop);

    Pdesk = NewPanel(this, this, "Pdesk", alClient, 0);
    Pdesk->SetColor(FormFace);
    PDist = NewPanel(this, Pdesk, "PDist", alTop, 4);
    ViewTree = new TQlvTreeView(this);
    ViewTree->SetName("ViewTree");
    ViewTree->SetParent(Pdesk);
    ViewTree->SetAlign(alClient);
    ViewTree->SetColor(RGB(0xD5, 0xDD, 0xDD));
    ViewTree->SetBorderStyle(bsNone);
    ViewTree->SetReadOnly(true);
    // The chosen node stays marked while the focus is in the search bar.
    ViewTree->SetHideSelection(false);
    ViewTree->SetShowButtons(false);
    ViewTree->SetHasButton(false);
    ViewTree->SetIndent(19);
    ViewTree->SetExpandButtonSize(7);
    ViewTree->SetLeftMargin(0);
    ViewTree->SetSortType(stText);
    ViewTree->OnChange = [this](TObject *s, TTreeNode *n) { ViewTreeChange(s, n); };
    ViewTree->OnCustomDrawItem = [this](TCustomTreeView *, TTreeNode *n, TCustomDrawState, bool &d)
    { ViewTreeCustomDrawItem(n, d); };
    ViewTree->OnDblClick = [this](TObject *s) { ViewTreeDblClick(s); };
    ViewTree->OnKeyPress = [this](TObject *s, char16_t &k) { ViewTreeKeyPress(s, k); };
    EndLoading();
    SetVisibleTitleBar(true);
    SetVisibleLabelInfo(true);

    // The query keeps its local root row and corrections in its cache; nothing goes back to the server.
    View = std::make_unique<TQlvDBSQLTable>(nullptr);
    View->SetCachedUpdates(true);
    WTXT = new TToolTipFrm(this);
    WTXT->Master = ViewTree;
    MsgLabel = WTXT->MsgLabel;
    // With the label moved to top 1, the two extra pixels leave one free above and one below: a
    // label 13 high gives a window of 15.
    WTXT->SetHeight(MsgLabel->Height() + 2);
    MsgLabel->SetTop(1);
    WTXT->SetVisible(false);
    // The extension covers the node it belongs to, so a double click landing on it or on its label
    // has to choose the node just as one on the tree does.
    WTXT->OnDblClick = [this](TObject *s) { ViewTreeDblClick(s); };
    MsgLabel->OnDblClick = [this](TObject *s) { ViewTreeDblClick(s); };
    FindText = new TFrmFindText(this);
}

// Callbacks go first so that nothing calls out during teardown. DataTree goes before View, since
// it was built on that dataset, and both go while ViewTree still exists.
TQlvTreeSForm::~TQlvTreeSForm()
{
    FOnMakeTree = nullptr;
    FOnChoose = nullptr;
    FAfterChoose = nullptr;
    if (WTXT)
    {
        WTXT->OnDblClick = nullptr;
        MsgLabel->OnDblClick = nullptr;
        WTXT->Master = nullptr;
        delete WTXT;
        WTXT = nullptr;
    }
    DataTree.reset();
    View.reset();
    // EmbedSearchBar moved this panel into PFind; it returns to its own form before that form is
    // deleted.
    if (FindText && FindText->PAll && FindText->PAll->Parent() != FindText)
        FindText->PAll->SetParent(FindText);
    delete FindText;
    FindText = nullptr;
}

// Only stores the names; MakeTree turns them into a query later, so call this before the first
// ShowSearch. A tree that already has nodes is not reloaded by ShowSearch. Suplim is a column list
// without a leading comma and WhereFilter a condition without the word WHERE; either may be empty.
void TQlvTreeSForm::InitTree(const String &Root, const String &aTblName, const String &aCodUnicName,
                             const String &aCodParinteName, const String &aSimbolName, const String &aSortIndexName,
                             const String &aSuplim, const String &aWhereFilter)
{
    PTitlu->SetCaption(Root);
    TblName = aTblName;
    CodUnicName = aCodUnicName;
    CodParinteName = aCodParinteName;
    SimbolName = aSimbolName;
    SortIndexName = aSortIndexName;
    Suplim = aSuplim;
    WhereFilter = aWhereFilter;
}

// Fills the tree on first use, selects the node whose key is aVal and waits until the window
// closes; the result is then in Cod. If no node has that key, the selection stays as it was. A
// null aControl centres the window.
void TQlvTreeSForm::ShowSearch(TControl *aControl, int64_t aVal)
{
    AlignControl = aControl;
    if (ViewTree->Items()->Count() == 0)
        MakeTree();
    TTreeNodes *items = ViewTree->Items();
    // Node data holds the key itself, not an address, so it is compared as a number.
    for (int i = 0; i < items->Count(); ++i)
        if (reinterpret_cast<intptr_t>(items->Item(i)->Data()) == aVal)
        {
            ViewTree->SetSelected(items->Item(i));
            ViewTree->SetTopItem(items->Item(i));
        }
    ShowModal();
}

void TQlvTreeSForm::MakeTree()
{
    // A handler fills the nodes itself and the query is skipped. It should store each key in the
    // node's data, because ShowSearch and ViewTreeDblClick read it there.
    if (FOnMakeTree)
        FOnMakeTree(ViewTree);
    else
    {
        View->Close();
        DataTree.reset();
        View->SetConnection(Qlv32_MainSQLConnection);
        auto *sql = &View->SQL();
        sql->Clear();
        // The key must stay the first column, as AllocItemData reads it by position. A null or 0
        // parent becomes -1, the key of the root row appended below: a row with key 7 and no
        // parent comes back as 7, -1.
        sql->Add("SELECT  " + CodUnicName + ", Case when coalesce(" + CodParinteName + ",0)=0 then -1 else " +
                 CodParinteName + " end " + CodParinteName + "," + SimbolName);
        if (!Suplim.isEmpty())
            sql->Add("," + Suplim);
        sql->Add("  FROM <OWNER>." + TblName);
        if (!WhereFilter.isEmpty())
            sql->Add("  WHERE " + WhereFilter);
        View->Open();
        // The root row exists only locally. Its parent -2 differs from the -1 of the top rows, so
        // it does not become its own child.
        View->Append();
        View->FieldByName(CodUnicName)->SetAsInteger(-1);
        View->FieldByName(CodParinteName)->SetAsInteger(-2);
        View->FieldByName(SimbolName)->SetAsString("Alege:");
        View->Post();
        // Runs after the root row exists, since orphans are attached to it, and before the tree is
        // built from the parents.
        CorectieParinte();
        // "?" asks for ordering by parent, then key. The replacement is kept in the field, so a
        // later MakeTree uses it directly.
        if (SortIndexName == "?")
            SortIndexName = CodParinteName + ";" + CodUnicName;
        DataTree = std::make_unique<TDBTree>(View.get(), ViewTree, CodUnicName, CodParinteName, SimbolName,
                                             SortIndexName);
        // Both callbacks are set before MakeTree(-1), which creates the nodes starting from the
        // root key.
        DataTree->SetOnAllocItemData([this](TDataSet *ds, void *&p, String &den) { AllocItemData(ds, p, den); });
        DataTree->SetOnReleaseItemData([this](void *p) { ReleaseItemData(p); });
        DataTree->MakeTree(-1);
    }
    EmbedSearchBar();
}

// Hangs rows whose parent is not in the result under the root, so that they are not lost from the
// tree. If WhereFilter drops group 5, its child 12 with parent 5 gets parent -1. Parents of -1 and
// -2 are skipped, which leaves the root row alone.
void TQlvTreeSForm::CorectieParinte()
{
    // The lookup filters a clone, so the walk through View keeps its position.
    TMemTable *clone = View->Clone();
    View->First();
    while (!View->Eof())
    {
        const int parent = View->FieldByName(CodParinteName)->AsInteger();
        if (parent > 0)
        {
            clone->SetFilter(CodUnicName + " = " + IntToStr(parent));
            clone->SetFiltered(true);
            const bool missing = clone->IsEmpty();
            clone->SetFiltered(false);
            if (missing)
            {
                View->Edit();
                View->FieldByName(CodParinteName)->SetAsInteger(-1);
                View->Post();
            }
        }
        View->Next();
    }
}

// Moves the search panel out of its own form into PFind and points it at this tree. It runs on
// every MakeTree and can be repeated.
void TQlvTreeSForm::EmbedSearchBar()
{
    FindText->SearchTextMode = true;
    FindText->SetSearchTree(ViewTree);
    FindText->ClearLastText();
    TPanel *all = FindText->PAll;
    all->SetParentColor(true);
    FindText->Combo->SetParentColor(true);
    // The panel's border is removed next, so its height is taken off here: 33 with a border of 2
    // gives 29. On a repeat the border is already 0.
    PFind->SetHeight(all->Height() - 2 * all->BorderWidth());
    all->SetBorderWidth(0);
    all->SetParent(PFind);
    all->SetAlign(alClient);
    all->SetVisible(true);
    BClose->SetWidth(FindText->bHome->Width());
    // Inside this modal form a button's modal result would close it, so searching must carry none.
    FindText->BFindNext->SetModalResult(mrNone);
    FindText->bFind->SetModalResult(mrNone);
}

// Packs the key into the node's data pointer; nothing is allocated and the pointer must never be
// dereferenced.
void TQlvTreeSForm::AllocItemData(TDataSet *DataSet, void *&P, String &NewDen)
{
    P = reinterpret_cast<void *>(intptr_t(DataSet->Fields(0)->AsLargeInt()));
    NewDen = DataSet->FieldByName(SimbolName)->AsString();
}

// Depends on SaveName, which DoShow sets from the table name, so each table keeps its own window
// size.
String TQlvTreeSForm::SettingsFile() const { return Qlv_ApplicationDataPath + SaveName; }

// The saved size is read before ArangeForm, because the placement is worked out from the current
// width and height.
void TQlvTreeSForm::DoShow()
{
    SaveName = TblName;
    try
    {
        TQlvXMLControlReader reader;
        reader.SetFileName(SettingsFile());
        ReadObj(&reader);
    }
    catch (...)
    {
        // a size that cannot be read leaves the form as designed
    }
    CurrentReader = nullptr;
    ArangeForm();
    TQlvTitleForm::DoShow();
    if (ViewTree->CanFocus())
        ViewTree->SetFocus();
    SetActiveControl(ViewTree);
}

// Restores width and height, each falling back to its current value when nothing is stored. If
// only the height is malformed, the width already read stays.
void TQlvTreeSForm::ReadObj(IQlvReader *Reader)
{
    if (SaveName.isEmpty())
        return;
    KeySaveName = "Form@" + SaveName;
    // Set only for the duration of the read, as the reader is a local of DoShow.
    CurrentReader = Reader;
    try
    {
        SetWidth(LoadInteger("Width", Width()));
        SetHeight(LoadInteger("Height", Height()));
    }
    catch (...)
    {
        // a stored value that is not a number stops the reading there
    }
    CurrentReader = nullptr;
}

// Stores the size the window has now, including any shrinking or widening done by ArangeForm.
void TQlvTreeSForm::WriteObj(IQlvWriter *Writer)
{
    CurrentWriter = Writer;
    KeySaveName = "Form@" + SaveName;
    SaveInteger("Width", Width());
    SaveInteger("Height", Height());
    Writer->Flush();
    CurrentWriter = nullptr;
}

// Returns Default without a reader or a stored value. Text that is not a number makes StrToInt
// throw, and ReadObj catches it.
int TQlvTreeSForm::LoadInteger(const String &Name, int Default)
{
    if (!CurrentReader)
        return Default;
    String v;
    CurrentReader->ReadProperty(KeySaveName, Name, v);
    if (v.isEmpty())
        return Default;
    return StrToInt(v);
}

void TQlvTreeSForm::SaveInteger(const String &Name, int Value)
{
    if (CurrentWriter)
        CurrentWriter->WriteProperty(KeySaveName, Name, IntToStr(Value));
}

// Places the window under AlignControl, or above it if it does not fit, and resizes it only when
// neither side has room. Horizontally it starts at the control's left edge, or else ends at its
// right edge.
void TQlvTreeSForm::ArangeForm()
{
    if (!AlignControl)
    {
        SetTop((Screen->Height() - Height()) / 2);
        SetLeft((Screen->Width() - Width()) / 2);
        return;
    }
    const double scale = PixelsPerInch() / 96.0;
    const TPoint p = AlignControl->ClientToScreen(TPoint(0, 0));
    int y = p.Y + AlignControl->Height(), h = Height();
    // Keeps 28 pixels free at the bottom and 5 at the right, scaled by DPI: at 96 a screen 1080
    // high ends at 1052, at 120 the margin is 35.
    const int bottom = Screen->Height() - int(std::lround(28 * scale));
    const int right = Screen->Width() - int(std::lround(5 * scale));
    if (y + h > bottom)
    {
        // With the control at 800, 25 high, and a window of 411, the bottom would be 1236, past
        // 1052; 800 - 411 = 389 is still on screen, so the window goes there.
        if (p.Y - h > 0)
            y = p.Y - h;
        else
        {
            // Neither side fits, so the larger one is filled. On a screen 600 high with the
            // control at 300, above is 300 and below is 572 - 325 = 247: the window gets top 0 and
            // height 300.
            const int above = p.Y, below = bottom - y;
            if (above < below)
                h = below;
            else
            {
                y = 0;
                h = above;
            }
        }
    }
    int x = p.X, w = Width();
    if (x + w > right)
    {
        // Aligns the right edges: a control at 1700, 150 wide, and a window of 292 give 1558.
        if (p.X + AlignControl->Width() - w > 0)
            x = p.X + AlignControl->Width() - w;
        else
        {
            // Compares the room left of the control's right edge with the room right of its left
            // edge, and fits the width to the larger.
            const int a = p.X + AlignControl->Width(), b = right - p.X;
            if (a < b)
                w = b;
            else
            {
                x = 0;
                w = a;
            }
        }
    }
    SetBounds(x, y, w, h);
}

void TQlvTreeSForm::ViewTreeCustomDrawItem(TTreeNode *Node, bool &DefaultDraw)
{
    // The item is painted entirely here: lines, image and text.
    DefaultDraw = false;
    TCanvas *c = ViewTree->Canvas();
    const String text = Node->Text() + "  ";
    TRect r = Node->DisplayRect(false);
    // Each level shifts the row by the indent of 19, so level 2 moves 38 pixels; the button size
    // and one more indent then add 7 + 19 = 26 before the image.
    r.Left += Node->Level() * ViewTree->Indent();
    TRect button;
    ViewTree->DrawLines(r, Node, button);
    r.Left += ViewTree->ExpandButtonSize() + ViewTree->Indent();
    ViewTree->DrawImage(r, Node->Selected() ? Node->SelectedIndex() : Node->ImageIndex());
    if (ViewTree->Images())
        r.Left += ViewTree->Images()->Width();
    c->TextOut(r.Left, r.Top, text);
}

void TQlvTreeSForm::ViewTreeChange(TObject *, TTreeNode *) { ShowFullText(); }

// Shows the floating caption when the selected node's text would run past the window, and hides it
// otherwise. Without a selection it changes nothing.
void TQlvTreeSForm::ShowFullText()
{
    TTreeNode *n = ViewTree->Selected();
    if (!n)
        return;
    const TRect r = n->DisplayRect(true);
    const String s = n->Text();
    MsgLabel->Font()->Assign(ViewTree->Font());
    WTXT->SetColor(ViewTree->Color());
    Canvas()->Font()->Assign(Font());
    int widest = 0;
    // A caption may hold several lines separated by character 13; the longest decides.
    for (const String &line : s.split(QChar(13)))
        widest = std::max(widest, Canvas()->TextWidth(line));
    // For a window 292 wide with a border of 5 the limit is 286: text starting at 64 and 223 wide
    // reaches 287 and gets the extension.
    if (widest + r.Left > Width() - BorderWidth() - 1)
        ShowTextExtension(s + "  ", r);
    else
        HideTextExtension();
}

void TQlvTreeSForm::ShowTextExtension(const String &Txt, const TRect &R)
{
    if (WTXT->Visible())
        WTXT->Hide();
    MsgLabel->SetCaption(Txt);
    // Centres the extension on the node's row: a row from 100 to 116 and a height of 15 give 100 +
    // 8 - 7 = 101.
    const int y = R.Top + (R.Bottom - R.Top) / 2 - WTXT->Height() / 2;
    const TPoint p = ViewTree->ClientToScreen(TPoint(R.Left, y));
    const int width = 2 * MsgLabel->Left() + MsgLabel->Width();
    // Moves the window left by the label's inset, so that its text lies over the node's text. Near
    // the right screen edge it is pushed back to fit.
    int left = p.X - MsgLabel->Left() - 1;
    if (left + width > Screen->Width())
        left = Screen->Width() - width;
    WTXT->SetBounds(left, p.Y, width, WTXT->Height());
    WTXT->Show();
    WTXT->BringToFront();
}

void TQlvTreeSForm::HideTextExtension()
{
    if (!WTXT || !WTXT->Visible())
        return;
    WTXT->Hide();
    // Lets the uncovered area repaint at once. Other handlers can run inside this call, so callers
    // should read the selection after it, as ViewTreeDblClick does.
    Application->ProcessMessages();
}

// Chooses the selected leaf; a node with children is never chosen. Cod is set before the handlers
// run, and DoClose keeps it only when the window ends with mrOk.
void TQlvTreeSForm::ViewTreeDblClick(TObject *)
{
    HideTextExtension();
    TTreeNode *n = ViewTree->Selected();
    if (!n || n->HasChildren())
        return;
    bool CanChoose = true;
    Cod = int64_t(reinterpret_cast<intptr_t>(n->Data()));
    if (FOnChoose)
    {
        QChar Key(13);
        // The handler gets View positioned on the chosen row and can refuse by clearing CanChoose,
        // which keeps the window open. If the row is not found, it is not called and the choice
        // stands.
        if (View->Locate(CodUnicName, Variant(Cod)))
            FOnChoose(Key, View.get(), CanChoose);
    }
    // Located again, because FOnChoose may have moved View. This handler runs even after a
    // refusal.
    if (FAfterChoose && View->Locate(CodUnicName, Variant(Cod)))
        FAfterChoose(View.get());
    if (CanChoose)
        SetModalResult(mrOk);
}

// Enter opens a group and chooses a leaf; with no selection ViewTreeDblClick simply returns.
void TQlvTreeSForm::ViewTreeKeyPress(TObject *, char16_t &Key)
{
    if (Key != 13)
        return;
    TTreeNode *n = ViewTree->Selected();
    if (n && n->HasChildren())
        n->Expand(false);
    else
        ViewTreeDblClick(ViewTree);
    // Marks the key as handled, so the tree does not process Enter as well.
    Key = 0;
}

void TQlvTreeSForm::BExpandClick(TObject *Sender)
{
    if (ViewTree->CanFocus())
        ViewTree->SetFocus();
    if (Sender == BExpand)
        ViewTree->FullExpand();
    else
    {
        ViewTree->FullCollapse();
        // After collapsing everything, the selected node is opened by one level, so its direct
        // children stay in view.
        if (TTreeNode *n = ViewTree->Selected())
            n->Expand(false);
    }
    if (TTreeNode *n = ViewTree->Selected())
        ViewTree->SetTopItem(n);
}

// Saves the size on every close, chosen or cancelled; a failed save does not stop the closing.
void TQlvTreeSForm::DoClose(TCloseAction &Action)
{
    HideTextExtension();
    try
    {
        TQlvXMLControlWriter writer;
        writer.SetFileName(SettingsFile());
        WriteObj(&writer);
    }
    catch (...)
    {
        // the size is written again at the next close
    }
    // If writing threw, WriteObj did not reach its own reset, and the pointer would still refer to
    // the local writer.
    CurrentWriter = nullptr;
    // Cod may hold a key that FOnChoose refused, so every ending other than mrOk reports -1.
    if (ModalResult() != mrOk)
        Cod = -1;
    TQlvTitleForm::DoClose(Action);
}
