/*
 * Lets the user arrange a grid's columns in a modal form: which are shown, their order, the set
 * they belong to, and their title, format, note and colours. DoConfigCol builds the form and hands
 * it the grid; on show, the columns are sorted and spread over four check lists whose items point
 * to the column objects. Clicking a list makes one column current, and the editors write to it
 * directly, without waiting for OK. Dragging merely rearranges list items; their order, list and
 * ticks reach the columns in btOKClick.
 */
#include "framework/grids/SelCol.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/Fields.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

// Set for the duration of DoConfigCol, which deletes the form and nulls this again on both its
// normal and its exception path.
TFrmSelCol *FrmSelCol = nullptr;

namespace
{
TLabel *NewLabel(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption, TAlign Align)
{
    auto *l = new TLabel(Owner);
    l->SetName(Name);
    l->SetParent(Parent);
    l->SetCaption(Caption);
    l->SetAlign(Align);
    return l;
}

// Lowers the whole text first, so "PRET UNITAR" is listed as "Pret unitar". The check for an empty
// string guards the access to r[0].
String Capitalised(const String &s)
{
    String r = s.toLower();
    if (!r.isEmpty())
        r[0] = r[0].toUpper();
    return r;
}

// Negative is grey, 1 is ticked, and any other value, 0 as well as 2, is unticked. ValueOf turns
// the states back into -1, 1 and 0.
TCheckBoxState StateOf(int v)
{
    return v < 0 ? cbGrayed : v == 1 ? cbChecked : cbUnchecked;
}

int ValueOf(TCheckBoxState s)
{
    return s == cbGrayed ? -1 : s == cbChecked ? 1 : 0;
}

// Gives null for an index out of range. The cast holds because the items of these lists are added
// with a TQlvDBColumn as their object.
TQlvDBColumn *ColumnOf(TCheckListBox *l, int i)
{
    return i >= 0 && i < l->Items()->Count() ? static_cast<TQlvDBColumn *>(l->Items()->Objects(i)) : nullptr;
}
} // namespace

// The four lists share one set of handlers, which tell them apart by Sender; that is what lets a
// column be dragged from one list to another.
TCheckListBox *TFrmSelCol::NewList(TPanel *Parent, const char *Name, TColor Color)
{
    auto *l = new TCheckListBox(this);
    l->SetName(Name);
    l->SetParent(Parent);
    l->SetAlign(alClient);
    l->SetColor(Color);
    l->Font()->SetName("Tahoma");
    l->Font()->SetHeight(-15);
    l->Font()->SetStyle({fsBold});
    l->SetItemHeight(18);
    l->SetDragMode(dmAutomatic);
    l->OnClick = [this](TObject *s) { BazaClick(s); };
    l->OnStartDrag = [this](TObject *s, TDragObject *&) { BazaStartDrag(s); };
    l->OnDragOver = [this](TObject *s, TObject *, int X, int Y, TDragState, bool &a) { BazaDragOver(s, X, Y, a); };
    l->OnDragDrop = [this](TObject *s, TObject *src, int X, int Y) { BazaDragDrop(s, src, X, Y); };
    l->OnEndDrag = [this](TObject *s, TObject *, int, int) { BazaEndDrag(s); };
    return l;
}

// Returns the panel and hands the list inside it back through List.
TPanel *TFrmSelCol::NewSetPanel(const char *Name, const char *Caption, TCheckListBox *&List, const char *ListName,
                                TColor Color)
{
    auto *p = new TPanel(this);
    p->SetName(Name);
    p->SetParent(PData);
    p->SetAlign(alRight);
    p->SetWidth(203);
    p->SetCaption(String());
    NewLabel(this, p, (String("L") + Name).toUtf8().constData(), Caption, alTop);
    List = NewList(p, ListName, Color);
    return p;
}

TFrmSelCol::TFrmSelCol(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmSelCol");
    SetCaption("Coloane vizibile in grila");
    SetKeyPreview(true);
    SetPosition(poMainFormCenter);
    SetBorderWidth(10);
    SetClientSize(827, 598);
    Font()->SetName("Tahoma");
    Font()->SetStyle({fsBold});
    PTop = new TPanel(this);
    PTop->SetName("PTop");
    PTop->SetParent(this);
    PTop->SetAlign(alTop);
    PTop->SetHeight(55);
    PTop->SetCaption(String());
    NewLabel(this, PTop, "Label6", "Cale spre configurari: ", alNone)->SetBounds(8, 8, 150, 16);
    Cale = new TEdit(this);
    Cale->SetName("Cale");
    Cale->SetParent(PTop);
    Cale->SetBounds(8, 26, 600, 22);
    Cale->SetReadOnly(true);
    LPath = NewLabel(this, PTop, "LPath", String(), alNone);
    LPath->SetVisible(false);
    LName = NewLabel(this, PTop, "LName", String(), alNone);
    LName->SetVisible(false);
    auto *p4 = new TPanel(this);
    p4->SetName("Panel4");
    p4->SetParent(PTop);
    p4->SetAlign(alRight);
    p4->SetWidth(110);
    p4->SetCaption(String());
    btOK = new TQlvGlassButton(this);
    btOK->SetName("btOK");
    btOK->SetParent(p4);
    btOK->SetAlign(alRight);
    btOK->SetWidth(100);
    btOK->SetCaption("O&K");
    btOK->SetKind(mkOK);
    btOK->SetModalResult(mrOk);
    btOK->OnClick = [this](TObject *s) { btOKClick(s); };
    PData = new TPanel(this);
    PData->SetName("PData");
    PData->SetParent(this);
    PData->SetAlign(alClient);
    PData->SetBorderWidth(10);
    PData->SetCaption(String());
    PTertiare = NewSetPanel("PTertiare", "Coloane tertiare", Tertiare, "Tertiare", TColor(0x00B3A45B));
    PSecundare = NewSetPanel("PSecundare", "Coloane secundare", Secundare, "Secundare", TColor(0x00C1B57B));
    PPrincipale = NewSetPanel("PPrincipale", "Coloane principale", Principale, "Principale", TColor(0x00D1C89C));
    // Takes what the three right-aligned panels leave, so it fills the whole width when
    // DoConfigCol hides them.
    PBaza = new TPanel(this);
    PBaza->SetName("PBaza");
    PBaza->SetParent(PData);
    PBaza->SetAlign(alClient);
    PBaza->SetCaption(String());
    NewLabel(this, PBaza, "LBaza", "Coloane de baza", alTop);
    // the editors of the chosen column, bottom up
    PColors = new TPanel(this);
    PColors->SetName("PColors");
    PColors->SetParent(PBaza);
    PColors->SetAlign(alBottom);
    PColors->SetHeight(77);
    PColors->SetCaption(String());
    NewLabel(this, PColors, "Label7", "Culori coloana", alNone)->SetBounds(4, 4, 100, 16);
    auto colourPanel = [this](const char *Name, const char *Caption, int Left)
    {
        auto *p = new TPanel(this);
        p->SetName(Name);
        p->SetParent(PColors);
        p->SetBounds(Left, 24, 70, 24);
        p->SetCaption(Caption);
        return p;
    };
    CTitleColor = colourPanel("CTitleColor", "Titlu", 4);
    CTitleColor->OnClick = [this](TObject *s) { CTitleColorClick(s); };
    CColor = colourPanel("CColor", "Coloana", 110);
    CColor->OnClick = [this](TObject *s) { CColorClick(s); };
    auto oldButton = [this](const char *Name, int Left)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Name);
        b->SetParent(PColors);
        b->SetBounds(Left, 24, 30, 24);
        b->SetKind(mkSagLeft);
        b->SetCaptionVisible(false);
        return b;
    };
    CTitleColorOld = oldButton("CTitleColorOld", 76);
    CTitleColorOld->OnClick = [this](TObject *s) { CTitleColorOldClick(s); };
    CColorOld = oldButton("CColorOld", 182);
    CColorOld->OnClick = [this](TObject *s) { CColorOldClick(s); };
    BReset = new TQlvGlassButton(this);
    BReset->SetName("BReset");
    BReset->SetParent(PColors);
    BReset->SetBounds(220, 20, 90, 50);
    BReset->SetCaption("Reset#culori");
    BReset->SetHint("Reset culori#toate coloanele");
    BReset->SetKind(mkRetry);
    BReset->OnClick = [this](TObject *s) { BResetClick(s); };
    PCBold = new TPanel(this);
    PCBold->SetName("PCBold");
    PCBold->SetParent(PBaza);
    PCBold->SetAlign(alBottom);
    PCBold->SetHeight(26);
    PCBold->SetCaption(String());
    auto box = [this](const char *Name, const char *Caption, int Left)
    {
        auto *c = new TCheckBox(this);
        c->SetName(Name);
        c->SetParent(PCBold);
        c->SetCaption(Caption);
        // Grey is a value of its own here: for the two bold boxes it stands for a stored negative
        // number.
        c->SetAllowGrayed(true);
        c->SetBounds(Left, 4, 100, 18);
        return c;
    };
    TBold = box("TBold", "Titlu bold", 4);
    TBold->OnExit = [this](TObject *s) { TBoldExit(s); };
    CBold = box("CBold", "Text bold", 110);
    CBold->OnExit = [this](TObject *s) { CBoldExit(s); };
    TLeft = box("TLeft", "Titlu left", 216);
    TLeft->OnExit = [this](TObject *s) { TLeftExit(s); };
    eFormat = new TEdit(this);
    eFormat->SetName("eFormat");
    eFormat->SetParent(PBaza);
    eFormat->SetAlign(alBottom);
    eFormat->OnExit = [this](TObject *s) { eFormatExit(s); };
    NewLabel(this, PBaza, "Label4", "Format", alBottom);
    eTit = new TEdit(this);
    eTit->SetName("eTit");
    eTit->SetParent(PBaza);
    eTit->SetAlign(alBottom);
    eTit->OnExit = [this](TObject *s) { eTitExit(s); };
    NewLabel(this, PBaza, "Label1", "Titlu", alBottom);
    MObs = new TMemo(this);
    MObs->SetName("MObs");
    MObs->SetParent(PBaza);
    MObs->SetAlign(alBottom);
    MObs->SetHeight(40);
    MObs->OnExit = [this](TObject *s) { MObsExit(s); };
    NewLabel(this, PBaza, "Label8", "Observatii", alBottom);
    LColoana = NewLabel(this, PBaza, "LColoana", "?", alBottom);
    LColoana->Font()->SetColor(clRed);
    LColoana->Font()->SetStyle({fsBold});
    // The list is client-aligned and fills the space above the bottom-aligned editors.
    Baza = NewList(PBaza, "Baza", TColor(0x00DFD8B9));
    // Grid is still unset during construction; DoConfigCol assigns it before showing the form, so
    // the lists are filled on show.
    OnShow = [this](TObject *s) { QlvDBEditFormShow(s); };
    OnResize = [this](TObject *s) { QlvTitleFormResize(s); };
}

// Numbers the columns through InternalIndex, moves them into that order in the grid, then fills
// the lists from the result. Within a set the visible columns come before the hidden ones, and
// otherwise keep their order.
void TFrmSelCol::QlvDBEditFormShow(TObject *)
{
    LPath->SetCaption(Qlv_ApplicationDataPath);
    LName->SetCaption(Grid->SaveName);
    Cale->SetText(Qlv_ApplicationDataPath + Grid->SaveName);
    const int n = Grid->Columns()->Count();
    const int S = Grid->SeparatorColumn() >= 0 ? Grid->SeparatorColumn() : n;
    int k = 0;
    // k runs on from one call to the next, so successive passes give consecutive numbers. Columns
    // that cannot be selected are passed over and keep the number they had.
    auto number = [&](auto pred)
    {
        for (int i = 0; i < n; ++i)
        {
            TQlvDBColumn *c = Grid->Column(i);
            if (c->CanSelect() && pred(i, c))
                c->InternalIndex = k++;
        }
    };
    // With a separator at 3 after A (shown), B (hidden) and C (shown), the first two passes give A
    // 0, C 1 and B 2. The separator keeps 3 and the columns after it are numbered from 4:
    // principal, then secondary, then tertiary.
    if (Grid->SeparatorMode != smsNone && Grid->SeparatorColumn() >= 0)
    {
        number([&](int i, TQlvDBColumn *c) { return i < S && c->OldVisible(); });
        number([&](int i, TQlvDBColumn *c) { return i < S && !c->OldVisible(); });
        Grid->Column(S)->InternalIndex = S;
        k = S + 1;
        auto set = [](TQlvDBColumn *c) { return c->IsSecondary() ? 1 : c->IsTertiary() ? 2 : 0; };
        for (int s = 0; s < 3; ++s)
            for (bool vis : {true, false})
                number([&](int i, TQlvDBColumn *c) { return i > S && set(c) == s && c->OldVisible() == vis; });
    }
    else
    {
        number([](int, TQlvDBColumn *c) { return c->OldVisible(); });
        number([](int, TQlvDBColumn *c) { return !c->OldVisible(); });
    }
    // Puts the column numbered i at position i by looking from i rightwards; positions to the left
    // are already settled. For A 0, B 2, C 1, step 1 finds C at position 2 and moves it to 1,
    // giving A, C, B. The break matters because the move shifts the columns being searched.
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j)
            if (Grid->Column(j)->InternalIndex == i)
            {
                if (j != i)
                    Grid->Column(j)->SetIndex(i);
                break;
            }
    const int sep = Grid->SeparatorColumn();
    // Found afresh, since the columns may just have moved. Without a separator it is n, so the
    // test i > newS below fails for every column.
    const int newS = [&]
    {
        for (int i = 0; i < n; ++i)
            if (Grid->Column(i)->IsSelector() && Grid->SeparatorMode != smsNone)
                return i;
        return n;
    }();
    (void)sep;
    for (TCheckListBox *l : {Baza, Principale, Secundare, Tertiare})
        l->Items()->Clear();
    for (int i = 0; i < n; ++i)
    {
        TQlvDBColumn *c = Grid->Column(i);
        if (c->IsSelector() || !c->CanSelect())
            continue;
        // The secondary and tertiary flags decide before the position does; the position only
        // separates principal from base columns.
        TCheckListBox *l = c->IsSecondary() ? Secundare : c->IsTertiary() ? Tertiare : i > newS ? Principale : Baza;
        l->Items()->AddObject(Capitalised(c->Title()->Caption()), c);
        l->SetChecked(l->Items()->Count() - 1, c->OldVisible());
    }
    // With no item selected this loads the first base column into the editors.
    BazaClick(Baza);
}

// Gives the three right-hand panels a quarter of the width inside the borders, and the base panel
// takes the rest. At a width of 840 with 40 for borders, (840 - 40) / 4 makes 200 each.
void TFrmSelCol::QlvTitleFormResize(TObject *)
{
    if (Slim)
        return;
    const int w = (Width() - WSuplim) / 4;
    for (TPanel *p : {PPrincipale, PSecundare, PTertiare})
        p->SetWidth(w);
}

// Makes the clicked column current in ObsCol and loads the editors from it.
void TFrmSelCol::BazaClick(TObject *Sender)
{
    auto *l = dynamic_cast<TCheckListBox *>(Sender);
    LColoana->SetCaption("?");
    MObs->Lines()->Clear();
    // Cleared before the early returns, so that with no column to show the exit and colour
    // handlers have nothing to write to.
    ObsCol = nullptr;
    if (!l || l->Items()->Count() == 0)
        return;
    // An item index of -1 falls back to the first item.
    TQlvDBColumn *c = ColumnOf(l, l->ItemIndex() >= 0 ? l->ItemIndex() : 0);
    if (!c)
        return;
    ObsCol = c;
    LColoana->SetCaption(c->Title()->Caption());
    MObs->SetText(c->Observatii());
    eTit->SetText(c->Titlu());
    CColor->SetColor(c->Color());
    CTitleColor->SetColor(c->Title()->Color());
    CColorOld->SetColor(c->OldColColor);
    CTitleColorOld->SetColor(c->OldTitleColor);
    CBold->SetState(StateOf(c->ColBold()));
    TBold->SetState(StateOf(c->TitluBold()));
    TLeft->SetState(StateOf(c->TitluLeft()));
    String fmt = c->DisplayFormat();
    // A column without a format of its own shows its field's format, for the float and BCD types
    // alone.
    if (fmt.isEmpty() && c->Field())
    {
        TFieldType t = c->Field()->DataType();
        if (t == ftFloat || t == ftBCD || t == ftFMTBcd)
            fmt = c->Field()->DisplayFormat();
    }
    eFormat->SetText(fmt);
}

void TFrmSelCol::MObsExit(TObject *)
{
    // Longer notes are cut to their first 250 characters.
    if (ObsCol)
        ObsCol->SetObservatii(LeftStr(MObs->Text(), 250));
}
void TFrmSelCol::eTitExit(TObject *)
{
    if (ObsCol)
        ObsCol->SetTitlu(eTit->Text());
}
// Stores whatever the box shows, so a format that BazaClick took from the field becomes the
// column's own once the box is left.
void TFrmSelCol::eFormatExit(TObject *)
{
    if (ObsCol)
        ObsCol->SetDisplayFormat(eFormat->Text());
}
void TFrmSelCol::CBoldExit(TObject *)
{
    // The comma operator keeps both calls under the one condition, with EndLayoutRead run before
    // the value is set.
    if (ObsCol)
        ObsCol->EndLayoutRead(), ObsCol->SetColBold(ValueOf(CBold->State()));
}
void TFrmSelCol::TBoldExit(TObject *)
{
    if (ObsCol)
        ObsCol->EndLayoutRead(), ObsCol->SetTitluBold(ValueOf(TBold->State()));
}
void TFrmSelCol::TLeftExit(TObject *)
{
    // grey stores a centred title
    if (ObsCol)
        ObsCol->EndLayoutRead(), ObsCol->SetTitluLeft(TLeft->State() == cbChecked ? 1 : 0);
}
void TFrmSelCol::CColorClick(TObject *)
{
    if (!ObsCol)
        return;
    ObsCol->SetColor(QlvChooseColorCtrl(ObsCol->Color()));
    ObsCol->FZebraColor = TColor(0);
    // Read back from the column, so the panel shows the colour the column actually holds.
    CColor->SetColor(ObsCol->Color());
}
void TFrmSelCol::CTitleColorClick(TObject *)
{
    if (!ObsCol)
        return;
    ObsCol->Title()->SetColor(QlvChooseColorCtrl(ObsCol->Title()->Color()));
    CTitleColor->SetColor(ObsCol->Title()->Color());
}
void TFrmSelCol::CColorOldClick(TObject *)
{
    if (!ObsCol)
        return;
    // OldColColor is also the colour BazaClick gives the button, so the button previews what a
    // click restores.
    ObsCol->SetColor(ObsCol->OldColColor);
    ObsCol->FZebraColor = TColor(0);
    CColor->SetColor(ObsCol->Color());
}
void TFrmSelCol::CTitleColorOldClick(TObject *)
{
    if (!ObsCol)
        return;
    ObsCol->Title()->SetColor(ObsCol->OldTitleColor);
    CTitleColor->SetColor(ObsCol->Title()->Color());
}
void TFrmSelCol::BResetClick(TObject *Sender)
{
    // Goes through the grid and not ObsCol, so it does not depend on a current column.
    Grid->AllColorsClick(Sender);
}

void TFrmSelCol::BazaStartDrag(TObject *Sender)
{
    // Reset before the checks: a drag that starts on an empty list or with no item selected leaves
    // DragCol null, and BazaDragDrop then does nothing.
    DropIndex = -1;
    DragCol = nullptr;
    FDropTarget = nullptr;
    auto *l = dynamic_cast<TCheckListBox *>(Sender);
    if (!l || l->Items()->Count() == 0 || l->ItemIndex() < 0)
        return;
    DragIndex = l->ItemIndex();
    DragCol = ColumnOf(l, DragIndex);
    // The tick is remembered because the drop deletes the item and inserts a new one; BazaEndDrag
    // sets it again.
    DragChecked = l->Checked(DragIndex);
}

void TFrmSelCol::BazaDragOver(TObject *Sender, int, int Y, bool &Accept)
{
    auto *l = dynamic_cast<TCheckListBox *>(Sender);
    // Accepted before the check for an empty list, so that a column can be dropped into a list
    // with no items.
    Accept = true;
    if (!l || l->Items()->Count() == 0)
        return;
    // With TopIndex 5, item height 18 and Y 40 this is 5 + 40 / 18 = 7. The max prevents a
    // division by zero, and the clamp keeps the index on an existing item.
    const int i = std::clamp(l->TopIndex() + Y / std::max(l->ItemHeight(), 1), 0, l->Items()->Count() - 1);
    l->SetItemIndex(i);
}

// Moves the dragged item to the row under the mouse, within one list or between two. The columns
// themselves are not touched until OK.
void TFrmSelCol::BazaDragDrop(TObject *Sender, TObject *Source, int, int Y)
{
    auto *to = dynamic_cast<TCheckListBox *>(Sender);
    auto *from = dynamic_cast<TCheckListBox *>(Source);
    if (!to || !from || !DragCol)
        return;
    // Looked up by object, so the right item goes even if its index is no longer the one at the
    // start of the drag.
    const int at = from->Items()->IndexOfObject(DragCol);
    if (at >= 0)
        from->Items()->Delete(at);
    // Computed after the deletion, so for a move within one list Count is already one less. The
    // upper limit is Count and not Count - 1, which lets a drop below the last item append.
    const int pos = std::clamp(to->TopIndex() + Y / std::max(to->ItemHeight(), 1), 0, to->Items()->Count());
    to->Items()->InsertObject(pos, DragCol->Title()->Caption(), DragCol);
    DropIndex = pos;
    FDropTarget = to;
}

// Runs after the drop and ticks the inserted item as it was before. Without a drop DropIndex is
// still -1 and no tick changes.
void TFrmSelCol::BazaEndDrag(TObject *)
{
    DragCol = nullptr;
    if (DropIndex >= 0 && FDropTarget && DropIndex < FDropTarget->Items()->Count())
        FDropTarget->SetChecked(DropIndex, DragChecked);
    FDropTarget = nullptr;
}

// Moves the selected item of From by playing through a drag; without a selection nothing happens.
// Pos counts positions after the item has been taken out.
void TFrmSelCol::MoveItem(TCheckListBox *From, TCheckListBox *To, int Pos)
{
    BazaStartDrag(From);
    if (!DragCol)
        return;
    // Turns Pos into the Y that BazaDragDrop converts back: for Pos 4, TopIndex 1 and height 18, Y
    // is 54 and 1 + 54 / 18 is 4 again.
    BazaDragDrop(To, From, 0, (Pos - To->TopIndex()) * To->ItemHeight());
    BazaEndDrag(From);
}

// Writes one list's ticks, set flags and order to its columns. j holds the last number given and
// is raised before use, so the caller can run it on from list to list; hidden columns get a number
// too.
void TFrmSelCol::ApplyList(TCheckListBox *List, int &j, bool Dynamic, bool Secondary, bool Tertiary, bool ChangeSets)
{
    for (int i = 0; i < List->Items()->Count(); ++i)
    {
        TQlvDBColumn *c = ColumnOf(List, i);
        if (!c)
            continue;
        // The width is saved while the column is still visible, before SetVisible can change it; a
        // column shown again with a width below 1 gets the saved one back.
        if (c->Visible())
            c->InvisibleWidth = c->Width();
        const bool on = List->Checked(i);
        c->SetOldVisible(on);
        c->SetVisible(on);
        if (on && c->Width() < 1)
            c->SetWidth(c->InvisibleWidth);
        if (ChangeSets)
        {
            c->SetDynamicWidth(Dynamic);
            c->SetIsSecondary(Secondary);
            c->SetIsTertiary(Tertiary);
        }
        c->InternalIndex = ++j;
    }
}

// Starting from -1, the first base column gets 0. With three base columns and a separator they
// take 0 to 2, the separator takes 3, and the principal columns go on from 4, followed by the
// secondary and tertiary ones.
void TFrmSelCol::btOKClick(TObject *)
{
    int j = -1;
    const bool sets = Grid->SeparatorMode != smsNone && Grid->SeparatorColumn() >= 0;
    // Base columns get a dynamic width only when there is no separator; the other three sets have
    // it regardless.
    ApplyList(Baza, j, !sets, false, false, true);
    if (sets)
    {
        Grid->Column(Grid->SeparatorColumn())->InternalIndex = Baza->Items()->Count();
        j = Baza->Items()->Count();
        ApplyList(Principale, j, true, false, false, true);
        ApplyList(Secundare, j, true, true, false, true);
        ApplyList(Tertiare, j, true, false, true, true);
    }
    // Called once the lists and the separator have been numbered, so the new order is complete.
    Grid->ReorderColumns();
    if (sets)
        for (int i = 0; i < Grid->Columns()->Count(); ++i)
            if (Grid->Column(i)->IsSelector())
            {
                // The stored separator position may be out of date after the reordering, so it is
                // taken again from the first selector column.
                Grid->SetSeparatorColumn(i);
                break;
            }
}

// Shows the form for aGrid and returns when it is closed. The form has no owner, so it is deleted
// here by hand.
void DoConfigCol(TQlvDBCustomGrid *aGrid, bool HideColors)
{
    FrmSelCol = new TFrmSelCol(nullptr);
    FrmSelCol->Grid = aGrid;
    // Without a separator there is a single set, so the three other panels are hidden and the form
    // shrinks to one list.
    FrmSelCol->Slim = aGrid->SeparatorColumn() == -1;
    FrmSelCol->SetTag(FrmSelCol->Slim ? 0 : 1);
    // Both borders on both sides: with the 10 and 10 set in the constructor this is 40, which
    // makes the slim client width 203 + 40 = 243.
    FrmSelCol->WSuplim = 2 * (FrmSelCol->BorderWidth() + FrmSelCol->PData->BorderWidth());
    if (FrmSelCol->Slim)
    {
        for (TPanel *p : {FrmSelCol->PPrincipale, FrmSelCol->PSecundare, FrmSelCol->PTertiare})
            p->SetVisible(false);
        FrmSelCol->SetClientWidth(203 + FrmSelCol->WSuplim);
    }
    FrmSelCol->PColors->SetVisible(!HideColors);
    FrmSelCol->TLeft->SetVisible(!HideColors);
    try
    {
        FrmSelCol->ShowModal();
    }
    catch (...)
    {
        delete FrmSelCol;
        FrmSelCol = nullptr;
        throw;
    }
    // Repaints the grid however the form was closed, as the editors may have changed columns
    // without OK.
    aGrid->Invalidate();
    delete FrmSelCol;
    FrmSelCol = nullptr;
}
