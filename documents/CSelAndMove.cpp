/*
 * Shows a list of options that the user can tick and reorder by dragging, and returns the ticked
 * texts in their final order. A drag passes its state through members: the start handler saves the
 * row, the drop handler moves it and the end handler restores its tick. DoSelAndMoveOptions fills
 * the form, runs it and reads the result; the caller's own list is not changed.
 */
#include "documents/CSelAndMove.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"

#include "platform/rtl/Classes.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <memory>

TESelAndMove *ESelAndMove = nullptr;

TESelAndMove::TESelAndMove(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("ESelAndMove");
    SetPosition(poMainFormCenter);
    SetKeyPreview(true);
    SetClientSize(284, 284);
    Constraints()->SetMinWidth(284);
    Constraints()->SetMinHeight(284);
    PTop = new TPanel(this);
    PTop->SetName("PTop");
    PTop->SetParent(this);
    PTop->SetAlign(alTop);
    PTop->SetHeight(40);
    PTop->SetCaption(String());
    CToate = new TCheckBox(this);
    CToate->SetName("CToate");
    CToate->SetParent(PTop);
    CToate->SetCaption("Toate");
    CToate->SetBounds(8, 12, 70, 18);
    CToate->OnClick = [this](TObject *s) { CToateClick(s); };
    BRefacere = new TQlvGlassButton(this);
    BRefacere->SetName("BRefacere");
    BRefacere->SetParent(PTop);
    BRefacere->SetAlign(alRight);
    BRefacere->SetWidth(40);
    BRefacere->SetKind(mkClose);
    BRefacere->SetCaptionVisible(false);
    BRefacere->SetModalResult(mrCancel);
    BRefacere->SetCancel(true);
    btOK = new TQlvGlassButton(this);
    btOK->SetName("btOK");
    btOK->SetParent(PTop);
    btOK->SetAlign(alRight);
    btOK->SetWidth(80);
    btOK->SetCaption("O&K");
    btOK->SetKind(mkOK);
    btOK->SetModalResult(mrOk);
    ListaOptiuni = new TCheckListBox(this);
    ListaOptiuni->SetName("ListaOptiuni");
    ListaOptiuni->SetParent(this);
    ListaOptiuni->SetAlign(alClient);
    ListaOptiuni->SetDragMode(dmAutomatic);
    ListaOptiuni->OnStartDrag = [this](TObject *s, TDragObject *&) { ListaOptiuniStartDrag(s); };
    ListaOptiuni->OnDragOver = [this](TObject *s, TObject *, int X, int Y, TDragState, bool &a)
    { ListaOptiuniDragOver(s, X, Y, a); };
    ListaOptiuni->OnDragDrop = [this](TObject *s, TObject *src, int X, int Y) { ListaOptiuniDragDrop(s, src, X, Y); };
    ListaOptiuni->OnEndDrag = [this](TObject *s, TObject *, int, int) { ListaOptiuniEndDrag(s); };
}

void TESelAndMove::CToateClick(TObject *)
{
    for (int i = 0; i < ListaOptiuni->Items()->Count(); ++i)
        ListaOptiuni->SetChecked(i, CToate->Checked());
}

// Turns a mouse height into a row: with top row 3, row height 16 and Y = 40 the result is 3 + 2 =
// 5. The inner max calls prevent a division by zero and keep the clamp bounds in order for an
// empty list; a point below the last row gives Limit.
int TESelAndMove::RowAt(int Y, int Limit) const
{
    return std::clamp(ListaOptiuni->TopIndex() + Y / std::max(ListaOptiuni->ItemHeight(), 1), 0, std::max(Limit, 0));
}

void TESelAndMove::ListaOptiuniStartDrag(TObject *)
{
    // Cleared first, so when no row is selected the empty DragItem makes the drop handler do
    // nothing.
    DropIndex = -1;
    DragItem.clear();
    DragObj = nullptr;
    if (ListaOptiuni->Items()->Count() == 0 || ListaOptiuni->ItemIndex() < 0)
        return;
    DragIndex = ListaOptiuni->ItemIndex();
    DragItem = ListaOptiuni->Items()->Strings(DragIndex);
    DragObj = ListaOptiuni->Items()->Objects(DragIndex);
    DragChecked = ListaOptiuni->Checked(DragIndex);
}

void TESelAndMove::ListaOptiuniDragOver(TObject *, int, int Y, bool &Accept)
{
    Accept = true;
    // The selection follows the mouse as a drop marker, which is why the source row had to be
    // saved at the start.
    if (ListaOptiuni->Items()->Count() > 0)
        ListaOptiuni->SetItemIndex(RowAt(Y, ListaOptiuni->Items()->Count() - 1));
}

void TESelAndMove::ListaOptiuniDragDrop(TObject *, TObject *, int, int Y)
{
    if (DragItem.isEmpty() || DragIndex < 0 || DragIndex >= ListaOptiuni->Items()->Count())
        return;
    ListaOptiuni->Items()->Delete(DragIndex);
    // Count is now one lower, and using it as the limit allows an append. Dragging the first of
    // four rows below the last leaves three, so the row goes in at 3, the new end.
    const int at = RowAt(Y, ListaOptiuni->Items()->Count());
    ListaOptiuni->Items()->InsertObject(at, DragItem, DragObj);
    DropIndex = at;
}

void TESelAndMove::ListaOptiuniEndDrag(TObject *)
{
    DragItem.clear();
    // The moved row was inserted anew, so its saved tick is put back here. After a drag without a
    // drop DropIndex is still -1 and nothing changes.
    if (DropIndex >= 0 && DropIndex < ListaOptiuni->Items()->Count())
        ListaOptiuni->SetChecked(DropIndex, DragChecked);
    DropIndex = -1;
}

bool DoSelAndMoveOptions(TStringList *Optiuni, const String &Caption, String &Selectate)
{
    std::unique_ptr<TESelAndMove> f(new TESelAndMove(nullptr));
    ESelAndMove = f.get();
    // Clears the global pointer on every way out; declared after the form, it runs before the form
    // is destroyed.
    struct Reset
    {
        ~Reset() { ESelAndMove = nullptr; }
    } reset;
    f->SetCaption(Caption);
    if (Optiuni)
        for (int i = 0; i < Optiuni->Count(); ++i)
        {
            f->ListaOptiuni->Items()->AddObject(Optiuni->Strings(i), Optiuni->Objects(i));
            // Each object slot is read as the address of a bool holding the initial tick; null
            // means unticked. The user's choice is not written back to it.
            const auto *ticked = reinterpret_cast<const bool *>(Optiuni->Objects(i));
            f->ListaOptiuni->SetChecked(i, ticked && *ticked);
        }
    // Emptied before the dialog runs, so a cancel returns false with an empty string, not the
    // caller's old value.
    Selectate.clear();
    if (f->ShowModal() != mrOk)
        return false;
    for (int i = 0; i < f->ListaOptiuni->Items()->Count(); ++i)
        if (f->ListaOptiuni->Checked(i))
            Selectate += f->ListaOptiuni->Items()->Strings(i) + ";";
    // Drops the last separator: ticked rows C and A give "C;A;" and then "C;A". OK with nothing
    // ticked still returns true, with an empty string.
    if (!Selectate.isEmpty())
        Selectate.chop(1);
    return true;
}
