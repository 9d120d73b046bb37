/*
 * Shows a modal list of check boxes from which the user picks rows, using one chooser for the
 * whole program. The order of calls is InitChoose, NewLine for each row, ExecChoose, reading the
 * rows by index, and CloseChoose. ChooseFrm holds the form between these steps, and each row
 * carries a record of codes that is freed with the rows. The adapter at the end offers the same
 * steps through an interface and works on the same form.
 */
#include "framework/grids/QlvChoose.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvTitle.h"

#include "platform/vcl/CheckLst.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <cmath>

TChooseFrm *ChooseFrm = nullptr;

namespace
{
// Size is a width for a left-aligned panel and a height for any other; with alClient the alignment
// replaces it, so 0 will do.
TPanel *NewPanel(TComponent *Owner, TWinControl *Parent, const char *Name, TAlign Align, int Size)
{
    auto *p = new TPanel(Owner);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetCaption(String());
    p->SetBevelOuter(bvNone);
    if (Align == alLeft)
        p->SetWidth(Size);
    else
        p->SetHeight(Size);
    p->SetAlign(Align);
    return p;
}
} // namespace

TChooseFrm::TChooseFrm(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    BeginLoading();
    SetName("ChooseFrm");
    SetBorderStyle(bsNone);
    SetClientWidth(357);
    SetClientHeight(354);
    Constraints()->SetMinWidth(350);
    Constraints()->SetMinHeight(350);
    SetBorderWidth(5);
    const TColor c2 = ColorByName("cl2"), c3 = ColorByName("cl3");
    SetColor(c2);
    SetKeyPreview(true);
    auto *bar = new TQlvTitleBar(this);
    bar->SetName("QlvTitleBar1");
    bar->SetParent(this);
    bar->SetHeight(25);
    bar->SetAlign(alTop);

    Panel1 = NewPanel(this, this, "Panel1", alTop, 43);
    Panel2 = NewPanel(this, Panel1, "Panel2", alLeft, 108);
    xToate = new TQlvActiveCheckBox(this);
    xToate->SetName("xToate");
    xToate->SetParent(Panel2);
    xToate->SetCaption(" Toate");
    xToate->SetIsBold(true);
    xToate->Font()->SetStyle({fsBold});
    xToate->SetBounds(6, 12, 96, 19);
    // Set before the handler is attached, because xToateAfterChange uses Optiuni, which is created
    // further down.
    xToate->SetChecked(true);
    xToate->AfterChange = [this](TObject *s) { xToateAfterChange(s); };
    // Right-aligned in creation order: the close button is the rightmost.
    BClose = new TQlvGlassButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(Panel1);
    BClose->SetKind(mkXRosu);
    BClose->SetCaptionVisible(false);
    BClose->SetBounds(0, 0, 28, 43);
    BClose->SetAlign(alRight);
    BClose->SetModalResult(mrCancel);
    BClose->SetCancel(true);
    BOK = new TQlvGlassButton(this);
    BOK->SetName("BOK");
    BOK->SetParent(Panel1);
    BOK->SetKind(mkOK);
    BOK->SetBounds(0, 0, 80, 39);
    BOK->SetAlign(alRight);
    BOK->SetModalResult(mrOk);

    PClona = NewPanel(this, this, "PClona", alClient, 0);
    PClona->SetColor(c3);
    PClona->SetBorderWidth(10);
    Optiuni = new TCheckListBox(this);
    Optiuni->SetName("Optiuni");
    Optiuni->SetParent(PClona);
    Optiuni->SetAlign(alClient);
    Optiuni->SetColor(c3);
    Optiuni->Font()->SetName("Tahoma");
    Optiuni->Font()->SetSize(8);
    Optiuni->Font()->SetStyle({fsBold});
    Optiuni->SetItemHeight(21);
    Optiuni->SetBorderStyle(bsNone);
    // Sorting means that a row's index follows its text, not the order of the NewLine calls, and
    // may change as rows are added. Read the codes through Optiunea with the same index as the
    // text.
    Optiuni->SetSorted(true);
    EndLoading();
    SetVisibleTitleBar(true);
    SetVisibleLabelInfo(true);
    if (TitleBar())
    {
        TitleBar()->SetStartColor(c2);
        TitleBar()->SetEndColor(c2);
    }
    SetCaption("Selecteaza inregistrarile dorite");
    FCustomCheckbox = false;
    // Kept so that SetCustomCheckbox can restore it after a caller has put its own caption on the
    // box.
    XToateCaption = xToate->Caption();
}

void TChooseFrm::NewLine(const String &Den, bool Chk, int64_t Cod1, int64_t Cod2, int64_t Cod3, int64_t Cod4,
                         int64_t Cod5)
{
    // The list stores the bare pointer and does not own it; FreeLines deletes the record.
    auto *r = new TChooseRec;
    r->Cod1 = Cod1;
    r->Cod2 = Cod2;
    r->Cod3 = Cod3;
    r->Cod4 = Cod4;
    r->Cod5 = Cod5;
    // Returns the sorted position: adding "B" and then "A" gives 0 both times, and "B" moves to 1.
    const int i = Optiuni->Items()->AddObject(Den, r);
    if (Chk)
    {
        Optiuni->SetChecked(i, true);
        // Scrolls to the checked row, so after filling the list the last one added as checked
        // decides the view.
        Optiuni->SetTopIndex(i);
    }
}

int TChooseFrm::Count() const { return Optiuni->Items()->Count(); }

// The record still belongs to the list, so the pointer is good only until FreeLines or
// CloseChoose.
PChooseRec TChooseFrm::Optiunea(int i) const { return static_cast<PChooseRec>(Optiuni->Items()->Objects(i)); }

String TChooseFrm::Denumirea(int i) const { return Optiuni->Items()->Strings(i); }

bool TChooseFrm::Selectat(int i) const { return Optiuni->Checked(i); }

void TChooseFrm::SetCustomCheckbox(bool Value)
{
    // Tests the old value: the standard caption comes back when custom mode was on before this
    // call, and a caption set by the caller is not touched on entering it.
    if (FCustomCheckbox)
        xToate->SetCaption(XToateCaption);
    FCustomCheckbox = Value;
}

void TChooseFrm::xToateAfterChange(TObject *)
{
    // In custom mode the box has a meaning given by the caller and must not change the rows.
    if (FCustomCheckbox)
        return;
    const bool on = xToate->Checked();
    for (int i = 0; i < Optiuni->Items()->Count(); ++i)
        Optiuni->SetChecked(i, on);
}

// Has to run before the form is deleted, since the list would drop the pointers without freeing
// the records. Each slot is emptied after its deletion, so no item points to a freed record while
// the list is cleared.
void TChooseFrm::FreeLines()
{
    TStrings *items = Optiuni->Items();
    for (int i = 0; i < items->Count(); ++i)
    {
        delete items->Objects(i);
        items->SetObjects(i, nullptr);
    }
    items->Clear();
}

// Opens the form below the control like a drop-down, or centred on the screen without one. If it
// does not fit below it goes above, and if it fits on neither side it takes the larger one and is
// cut to that height.
void TChooseFrm::ArangeForm(TControl *AlignControl)
{
    if (!AlignControl)
    {
        SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
        return;
    }
    const double scale = PixelsPerInch() / 96.0;
    const TPoint o = AlignControl->ClientToScreen(TPoint(0, 0));
    // The margin of 28 pixels grows with the resolution: at 120 dots per inch the scale is 1.25
    // and it becomes 35.
    const int bottom = Screen->Height() - int(std::lround(28 * scale));
    const int right = Screen->Width() - int(std::lround(5 * scale));
    int top = o.Y + AlignControl->Height(), h = Height();
    if (top + h > bottom)
    {
        // With a bottom limit of 1052, a 364 high form for a control at Y 900 goes above, at 536.
        // A 700 high form for a 25 high control at Y 500 fits nowhere; 527 pixels below beat 500
        // above, so it stays below with height 527.
        if (o.Y - h < 1)
        {
            const int below = bottom - top;
            if (o.Y >= below)
            {
                top = 0;
                h = o.Y;
            }
            else
                h = below;
        }
        else
            top = o.Y - h;
    }
    int left = o.X, w = Width();
    // The same choice sideways: left edges are aligned first, then right edges, and last the wider
    // side with a reduced width. With a limit of 1915, a 400 wide form for a 150 wide control at X
    // 1700 starts at 1850 - 400 = 1450.
    if (left + w > right)
    {
        const int toRight = o.X + AlignControl->Width();
        if (toRight - w < 1)
        {
            const int room = right - o.X;
            if (toRight >= room)
            {
                left = 0;
                w = toRight;
            }
            else
                w = room;
        }
        else
            left = toRight - w;
    }
    SetBounds(left, top, w, h);
}

void InitChoose(const String &Titlu)
{
    // Ends any earlier chooser first, so its rows are freed and pointers taken from it become
    // invalid.
    CloseChoose();
    ChooseFrm = new TChooseFrm(Application);
    if (!Titlu.isEmpty())
        ChooseFrm->SetCaption(Titlu);
}

bool ExecChoose(TControl *AlignControl)
{
    if (!ChooseFrm)
        return false;
    ChooseFrm->ArangeForm(AlignControl);
    // The form is only hidden when this returns, so the caller can still read the choices and must
    // then call CloseChoose.
    return ChooseFrm->ShowModal() == mrOk;
}

void CloseChoose()
{
    if (!ChooseFrm)
        return;
    TChooseFrm *f = ChooseFrm;
    // Cleared before the deletion, so code that runs meanwhile sees no chooser instead of a
    // half-destroyed one. A second call returns at the check above.
    ChooseFrm = nullptr;
    f->FreeLines();
    delete f;
}

namespace
{
// The edit form's configuration-file chooser over the one chooser of the program.
class TChooseAdapter final : public IQlvChooseDialog
{
public:
    // The leading colons are needed: without them the name would mean this method itself and the
    // call would recurse without end.
    void InitChoose(const String &Title) override { ::InitChoose(Title); }
    void NewLine(const String &Text, bool Checked) override
    {
        if (ChooseFrm)
            ChooseFrm->NewLine(Text, Checked);
    }
    // A parent that is null or not a control gives a null pointer here, and the form is then
    // centred.
    bool ExecChoose(TComponent *Parent) override { return ::ExecChoose(dynamic_cast<TControl *>(Parent)); }
    int Count() override { return ChooseFrm ? ChooseFrm->Count() : 0; }
    bool Selectat(int Index) override { return ChooseFrm && ChooseFrm->Selectat(Index); }
    String Denumirea(int Index) override { return ChooseFrm ? ChooseFrm->Denumirea(Index) : String(); }
    void CloseChoose() override { ::CloseChoose(); }
};
} // namespace

IQlvChooseDialog *QlvChooseDialog()
{
    // One instance, made on first use and kept until the program ends; callers must not delete it.
    // It has no state of its own, so all users share the one chooser.
    static TChooseAdapter adapter;
    return &adapter;
}
