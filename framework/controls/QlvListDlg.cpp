// The pick list's items, its pop-up and the pop-up's layout, painting, keys and typed search.
#include "framework/controls/QlvListDlg.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTitle.h"
#include "framework/grids/FindText.h"
#include "framework/text/TexteCtrl32.h"

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

TQlvListDlgItem::~TQlvListDlgItem()
{
    if (FreeObjOnDestroy)
        delete FObj;
}

void TQlvListDlgItem::SetObj(TObject *Value)
{
    if (Value == FObj)
        return;
    if (FreeObjOnDestroy)
        delete FObj;
    FObj = Value;
}

// ------------------------------------------------------------------------------------------------------------

TQlvListDlg::TQlvListDlg(TComponent *AOwner) : TComponent(AOwner), FGridFont(std::make_unique<TFont>())
{
    FCaption = MLCtrl32 && MLCtrl32->mlAlege ? MLCtrl32->mlAlege->Text() : String("Alege");
}

TQlvListDlg::~TQlvListDlg()
{
    if (FDlgForm)
    {
        FDlgForm->Hide();
        FDlgForm->Dlg = nullptr;
    }
    Clear();
}

void TQlvListDlg::Relayout()
{
    if (FDlgForm)
        AdjustDialog(FLastWidth, FLastRowHeight);
}

void TQlvListDlg::SetLeft(int Value) { FLeft = Value; Relayout(); }
void TQlvListDlg::SetTop(int Value) { FTop = Value; Relayout(); }
void TQlvListDlg::SetWidth(int Value) { FWidth = Value; Relayout(); }
void TQlvListDlg::SetSelectedIndex(int Value) { FSelectedIndex = Value; Relayout(); }
void TQlvListDlg::SetVisibleItems(int Value) { FVisibleItems = Value; Relayout(); }
void TQlvListDlg::SetSorted(bool Value) { FSorted = Value; Relayout(); }
void TQlvListDlg::SetGridFont(const TFont &Value) { FGridFont->Assign(&Value); Relayout(); }

int TQlvListDlg::Add(const String &Text, TObject *Obj)
{
    auto *item = new TQlvListDlgItem;
    item->Display = Text;
    item->SetObj(Obj);
    return Add(item);
}

int TQlvListDlg::Add(TQlvListDlgItem *Item)
{
    if (!FSorted)
    {
        FItems.push_back(Item);
        Relayout();
        return int(FItems.size()) - 1;
    }
    InsertItem(Item, false);
    return -1;
}

void TQlvListDlg::InsertItem(TQlvListDlgItem *Item, bool Append)
{
    auto at = FItems.end();
    if (!Append)
        at = std::find_if(FItems.begin(), FItems.end(),
                          [Item](const TQlvListDlgItem *i) { return CompareStr(i->Display, Item->Display) >= 0; });
    FItems.insert(at, Item);
    Relayout();
}

void TQlvListDlg::Del(const String &Text)
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems[size_t(i)]->Display, Text))
        {
            RemoveItem(i);
            return;
        }
}

void TQlvListDlg::Del(int Index) { RemoveItem(Index); }

int TQlvListDlg::Contains(const String &Text) const
{
    for (const TQlvListDlgItem *i : FItems)
        if (SameText(i->Display, Text))
            return 1;
    return -1;
}

TQlvListDlgItem *TQlvListDlg::GetItem(int Index) const
{
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)] : nullptr;
}

void TQlvListDlg::SetItem(int Index, TQlvListDlgItem *Item)
{
    if (Index >= 0 && Index < Count())
        FItems[size_t(Index)] = Item;
}

void TQlvListDlg::Clear()
{
    for (TQlvListDlgItem *i : FItems)
        delete i;
    FItems.clear();
    FItemsSorted = false;
    Relayout();
}

void TQlvListDlg::RemoveItem(int Index)
{
    if (Index == -1)
        Index = Count() - 1;
    if (Index < 0 || Index >= Count())
        return;
    delete FItems[size_t(Index)];
    FItems.erase(FItems.begin() + Index);
    if (!FDlgForm)
        return;
    if (FItems.empty() && AutoCloseIfEmpty)
        FDlgForm->SetModalResult(mrCancel);
    else
        Relayout();
}

void TQlvListDlg::SortItems()
{
    bool swapped = true;
    while (swapped)
    {
        swapped = false;
        for (size_t i = 1; i < FItems.size(); ++i)
            if (CompareStr(FItems[i - 1]->Display, FItems[i]->Display) > 0)
            {
                std::swap(FItems[i - 1], FItems[i]);
                swapped = true;
            }
    }
    FItemsSorted = true;
}

TBitmap *TQlvListDlg::GlifeBitmap()
{
    if (!FGlife)
    {
        FGlife = std::make_unique<TBitmap>();
        FGlife->SetSize(12, 12);
    }
    return FGlife.get();
}

void TQlvListDlg::AdjustDialog(int aWidth, int aDefaultRowHeight)
{
    TQlvListDialogFrm *f = FDlgForm;
    if (!f)
        return;
    FLastWidth = aWidth;
    FLastRowHeight = aDefaultRowHeight;
    if (FSorted && !FItemsSorted)
        SortItems();
    TStringGrid *g = f->Grid;
    f->SetWidth(aWidth != 0 ? aWidth : FWidth);
    if (aDefaultRowHeight != 0)
        g->SetDefaultRowHeight(aDefaultRowHeight);
    f->SetLeft(FLeft);
    f->SetTop(FTop);
    const int r = g->DefaultRowHeight();
    const int screenH = Screen->Height(), screenW = Screen->Width();
    const int full = std::max((r + 2) * (FVisibleItems + 1) + 38, (r + 2) * 3 + 38);
    int h = (r + 2) * (FVisibleItems + 1) + 38;
    if (h > screenH - FTop - 20)
        h = screenH - FTop - 20;
    if (h < (r + 2) * 2 + 38)
        h = (r + 2) * 2 + 38;
    if (FVisibleItems != 0)
        f->SetHeight(h);
    if (f->Height() < (r + 2) * 3 + 38)
        f->SetHeight((r + 2) * 3 + 38);
    if (f->Top() + f->Height() > screenH)
    {
        // above the control the list has the room the cut took away below it
        if (FVisibleItems != 0 && f->Top() - full - xHeight >= 1)
            f->SetHeight(full);
        const int above = f->Top() - f->Height() - xHeight;
        if (above < 1)
        {
            f->SetLeft((screenW - f->Width()) / 2);
            f->SetTop((screenH - f->Height()) / 2);
        }
        else
            f->SetTop(above);
    }
    g->SetRowCount(std::max(1, Count()));
    for (int i = 0; i < Count(); ++i)
        g->SetCells(1, i, FItems[size_t(i)]->Display);
    if (Count() == 0)
        g->SetCells(1, 0, String());
    if (Count() > 0)
        g->SetRow(0);
    if (FSelectedIndex >= g->RowCount())
        FSelectedIndex = 0;
    if (FSelectedIndex >= 0 && FSelectedIndex < Count())
    {
        g->SetRow(FSelectedIndex);
        g->SetTopRow(FSelectedIndex);
    }
    int w = aWidth != 0 ? aWidth : FWidth;
    f->Canvas()->SetFont(*f->Font());
    for (const TQlvListDlgItem *i : FItems)
        w = std::max(w, f->Canvas()->TextWidth(i->Display));
    if (w > FWidth)
        f->SetWidth(w + 50);
    g->SetColWidths(1, f->ClientWidth());
    TCustomForm *main = Application->MainForm();
    if (main && f->Left() + f->Width() > main->Left() + main->Width())
    {
        const int left = f->Left() - f->Width() - xWidth;
        if (left < 1)
        {
            f->SetLeft((screenW - f->Width()) / 2);
            f->SetTop((screenH - f->Height()) / 2);
        }
        else
            f->SetLeft(left);
    }
}

void TQlvListDlg::DoOnItemSelect(int Index)
{
    if (OnItemSelect)
        OnItemSelect(this, Index);
    if (AutoRemoveOnSelect)
        RemoveItem(Index);
}

int TQlvListDlg::Show(TQlvListDialogFrm *Form)
{
    std::unique_ptr<TQlvListDialogFrm> owned(Form);
    int result = -1;
    try
    {
        if (Form->ShowModal() == mrOk && Form->Selection >= 0)
        {
            result = Form->Selection;
            FSelectedIndex = result;
        }
    }
    catch (...)
    {
        FDlgForm = nullptr;
        throw;
    }
    FDlgForm = nullptr;
    return result;
}

int TQlvListDlg::Execute(TControl *AControl, int aWidth, int aDefaultRowHeight)
{
    auto *f = new TQlvListDialogFrm(Owner());
    FDlgForm = f;
    f->Dlg = this;
    xHeight = xWidth = 0;
    if (AControl && AControl->Parent())
    {
        xHeight = AControl->Height();
        xWidth = AControl->Width();
        const TPoint p = AControl->ClientToScreen(TPoint(0, AControl->Height()));
        FLeft = p.X;
        FTop = p.Y;
    }
    else
    {
        FLeft = (Screen->Width() - (aWidth ? aWidth : FWidth)) / 2;
        FTop = (Screen->Height() - FHeight) / 2;
    }
    AdjustDialog(aWidth, aDefaultRowHeight);
    f->SetCaption(FCaption);
    f->Grid->Font()->Assign(FGridFont.get());
    if (OnBeforeShowDlg)
        OnBeforeShowDlg(this);
    return Show(f);
}

int TQlvListDlg::ExecutePoint(TPoint APoint)
{
    auto *f = new TQlvListDialogFrm(Application);
    FDlgForm = f;
    f->Dlg = this;
    FLeft = APoint.X;
    FTop = APoint.Y;
    AdjustDialog(0, 0);
    return Show(f);
}

// ------------------------------------------------------------------------------------------------------------

TQlvListDialogFrm::TQlvListDialogFrm(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    BeginLoading();
    SetName("QlvListDialogFrm");
    SetBorderStyle(bsNone);
    SetClientWidth(327);
    SetClientHeight(166);
    SetBorderWidth(5);
    SetColor(RGB(146, 184, 188));
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    Font()->SetStyle({fsBold});
    SetKeyPreview(true);
    PTit = new TQlvTitleMovePanel(this);
    PTit->SetName("PTit");
    PTit->SetParent(this);
    PTit->SetHeight(28);
    PTit->SetAlign(alTop);
    BClose = new TQlvGlassButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(PTit);
    BClose->SetKind(mkXRosu);
    BClose->SetCaption("Iesire");
    BClose->SetCaptionVisible(false);
    BClose->SetBounds(0, 0, 28, 28);
    BClose->SetAlign(alRight);
    BClose->SetModalResult(mrCancel);
    BClose->SetCancel(true);
    BSearchNext = new TQlvGlassButton(this);
    BSearchNext->SetName("BSearchNext");
    BSearchNext->SetParent(PTit);
    BSearchNext->SetKind(mkFindNext);
    BSearchNext->SetHint("Repeta cautare#<F5>");
    BSearchNext->SetBounds(0, 0, 30, 28);
    BSearchNext->SetAlign(alRight);
    BSearchNext->OnClick = [this](TObject *s) { BSearchNextClick(s); };
    BSearch = new TQlvGlassButton(this);
    BSearch->SetName("BSearch");
    BSearch->SetParent(PTit);
    BSearch->SetKind(mkLupa);
    BSearch->SetHint("Cautare#<F4>");
    BSearch->SetBounds(0, 0, 30, 28);
    BSearch->SetAlign(alRight);
    BSearch->OnClick = [this](TObject *s) { BSearchClick(s); };
    BTouchScreen = new TButton(this);
    BTouchScreen->SetName("BTouchScreen");
    BTouchScreen->SetParent(this);
    BTouchScreen->SetVisible(false);
    Grid = new TStringGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetColCount(2);
    Grid->SetFixedCols(1);
    Grid->SetFixedRows(0);
    Grid->SetColWidths(0, 0);
    Grid->SetDefaultRowHeight(19);
    Grid->SetColor(RGB(191, 202, 201));
    Grid->SetFixedColor(RGB(177, 190, 189));
    Grid->Font()->SetName("Tahoma");
    Grid->Font()->SetSize(8);
    Grid->Font()->SetStyle({fsBold});
    Grid->Font()->SetColor(clBlack);
    Grid->SetOptions({goVertLine, goThumbTracking, goRowSelect});
    Grid->SetScrollBars(ssVertical);
    Grid->SetBorderStyle(bsNone);
    Grid->OnDblClick = [this](TObject *s) { GridDblClick(s); };
    Grid->OnKeyDown = [this](TObject *s, std::uint16_t &k, TShiftState sh) { GridKeyDown(s, k, sh); };
    Grid->OnKeyPress = [this](TObject *s, char16_t &k) { GridKeyPress(s, k); };
    Grid->OnDrawCell = [this](TObject *s, int c, int r, TRect rc, TGridDrawState st) { GridDrawCell(s, c, r, rc, st); };
    EndLoading();
    SetVisibleTitleBar(true);
    SetVisibleLabelInfo(true);
}

void TQlvListDialogFrm::DoShow()
{
    TQlvTitleForm::DoShow();
    if (TitleBar())
        TitleBar()->AllowGrayed = false;
    if (Grid->CanFocus())
        Grid->SetFocus();
    SetActiveControl(Grid);
}

void TQlvListDialogFrm::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    AddVKToWizBuffer(Key, int(Shift.Bits()), KeysBuffer);
    if (Key == 'E' && Shift.Contains(ssAlt))
    {
        SetModalResult(mrCancel);
        Key = 0;
        return;
    }
    TQlvTitleForm::KeyDown(Key, Shift);
}

void TQlvListDialogFrm::AddWiz()
{
    if (!KeysBuffer.isEmpty() && Qlv_WizzStarted && !DBEditFormName(Grid).isEmpty() && Qlv_Memo)
    {
        const String chosen = Dlg && Dlg->GetItem(Selection) ? Dlg->GetItem(Selection)->Display : String();
        Qlv_Memo->Lines()->Add(GetNumeTestare(Grid) + Grid->Name() + "', '" + QlvWizQuote(KeysBuffer) + "', '" +
                               QlvWizQuote(chosen) + "');");
    }
    KeysBuffer.clear();
}

void TQlvListDialogFrm::GridDblClick(TObject *)
{
    if (Grid->Row() < 0 || !Dlg)
        return;
    // an empty list shows one empty row: there is nothing to choose
    if (Dlg->Count() == 0)
        return;
    Selection = Grid->Row();
    AddWiz();
    Dlg->DoOnItemSelect(Selection);
    if (!Dlg->MultiSelect && ModalResult() == mrNone)
        SetModalResult(mrOk);
}

void TQlvListDialogFrm::GridKeyDown(TObject *Sender, std::uint16_t &Key, TShiftState)
{
    switch (Key)
    {
    case VK_RETURN:
        Key = 0;
        GridDblClick(Sender);
        break;
    case VK_ESCAPE:
        Key = 0;
        SetModalResult(mrCancel);
        break;
    case VK_UP:
    case VK_DOWN:
        FSearch.clear();
        Grid->Invalidate();
        break;
    case VK_DELETE:
        if (Dlg && Dlg->CanDelete)
            if (TQlvListDlgItem *i = Dlg->GetItem(Grid->Row()))
            {
                i->Deleted = !i->Deleted;
                Grid->Invalidate();
            }
        break;
    case VK_F4:
        BSearchClick(Sender);
        break;
    case VK_F5:
        BSearchNextClick(Sender);
        break;
    default:
        break;
    }
}

void TQlvListDialogFrm::GridKeyPress(TObject *, char16_t &Key)
{
    if (!Dlg || !Dlg->Sorted())
        return;
    AddCHARToWizBuffer(QChar(Key), 0, KeysBuffer);
    if (Key == 8)
        FSearch.chop(1);
    else if (Key >= 32 && Key <= 127)
    {
        QChar c(Key);
        if (FSearch.isEmpty() && c >= 'a' && c <= 'z')
            c = c.toUpper();
        FSearch += c;
    }
    Key = 0;
    DoFind();
    Grid->Invalidate();
}

void TQlvListDialogFrm::DoFind()
{
    if (!Dlg || !Dlg->Sorted() || FSearch.isEmpty())
        return;
    const String wanted = AnsiUpperCase(FSearch);
    for (int i = 0; i < Dlg->Count(); ++i)
    {
        const String text = Dlg->GetItem(i)->Display;
        if (CompareStr(UpperCase(text), UpperCase(wanted)) < 0)
            continue;
        if (!text.isEmpty() && text.at(0).toUpper() == wanted.at(0))
        {
            Grid->SetRow(i);
            FExact = text.startsWith(FSearch);
        }
        return;
    }
}

void TQlvListDialogFrm::GridDrawCell(TObject *, int ACol, int ARow, const TRect &Rect, TGridDrawState State)
{
    if (ACol != 1 || !Dlg || ARow >= Dlg->Count())
        return;
    TQlvListDlgItem *item = Dlg->GetItem(ARow);
    TCanvas *c = Grid->Canvas();
    TRect text = Rect;
    if (Dlg->UseColors)
    {
        TColor back = item->BkColor;
        if (ARow % 2 == 1 && back != clWhite)
            back = GetDarker(back, 15);
        if (ARow == Grid->Row())
            back = GetDarker(back, 5);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(back);
        c->Pen()->SetColor(back);
        c->Font()->SetColor(item->FntColor);
        c->Font()->SetStyle(item->FntStyle);
        c->FillRect(Rect);
        if (Dlg->UseGlife)
            if (TQlvImageSource *is = GetImageSource())
                if (TBitmap *g = is->GlifeGetImage(item->GlifeKind))
                {
                    TBitmap *b = Dlg->GlifeBitmap();
                    b->SetSize(g->Width(), g->Height());
                    b->Canvas()->Brush()->SetColor(back);
                    b->Canvas()->FillRect(::Rect(0, 0, g->Width(), g->Height()));
                    b->Canvas()->Draw(0, 0, g);
                    b->SetTransparent(true);
                    b->SetTransparentColor(g->Canvas()->Pixels(0, 0));
                    const int x = Rect.Left + 2 * g->Width() - 1;
                    c->Pen()->SetColor(ColorByName("cl1"));
                    c->MoveTo(x, Rect.Top);
                    c->LineTo(x, Rect.Bottom);
                    c->Draw(Rect.Left + g->Width() / 2, Rect.Top + (Rect.Height() - g->Height()) / 2, b);
                    text.Left += 2 * g->Width();
                }
    }
    if (item->Deleted)
    {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clBlack);
        c->FillRect(text);
        c->Font()->SetColor(RGB(128, 128, 128));
        c->Font()->SetStyle({});
        c->TextOut(text.Left + 10, text.Top + 1, "Deteled...");
        return;
    }
    if (!Dlg->UseColors)
    {
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(text);
    }
    c->TextOut(text.Left + 10, text.Top + 1, item->Display);
}

// The search buttons run the find-text dialog over the string grid.
void TQlvListDialogFrm::BSearchClick(TObject *) { TFrmFindText::ExecuteString(Grid->Parent(), Grid, String()); }

void TQlvListDialogFrm::BSearchNextClick(TObject *) { TFrmFindText::FindStringNext(Grid->Parent(), Grid); }
