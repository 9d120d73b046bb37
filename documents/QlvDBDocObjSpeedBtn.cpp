// The speed-button strip of the document forms.
#include "documents/QlvDBDocObj.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDataEnv.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Menus.h"

namespace
{
// Depth-first search in menu order. An item with children is only descended into and never
// returned, even when its own tag matches, so a command has to be a leaf. With duplicate tags the
// first leaf met wins.
TMenuItem *CautaInMeniu(TMenuItem *Radacina, intptr_t Tag)
{
    for (int i = 0; i < Radacina->Count(); ++i)
    {
        TMenuItem *m = Radacina->Items(i);
        if (m->Count() > 0)
        {
            if (TMenuItem *gasit = CautaInMeniu(m, Tag))
                return gasit;
        }
        else if (m->Tag() == Tag)
            return m;
    }
    return nullptr;
}

const char *const FaraComanda = "...?...";
} // namespace

TSpeedBtnObj::TSpeedBtnObj(TQlvNetscapeToolbar *aPBtn, TPopupMenu *aPopupAdd, TButton *aSenderBtn,
                           TPopupMenu *aPopupAdd1)
    : PBtn(aPBtn), PopupAdd1(aPopupAdd1), PopupAdd(aPopupAdd), SenderBtn(aSenderBtn)
{
    // The resize and mouse handlers capture this object by pointer, so it has to live as long as
    // the panel can raise those events.
    PBtn->OnResize = [this](TObject *) { PBtnResize(); };
    // The order of the panel's controls fixes each button's index, and ReadChild and WriteChild
    // build the setting names from that index. Buttons tagged -999 stay out of the strip, as does
    // whatever follows the tenth accepted one.
    for (int i = 0; i < PBtn->ControlCount() && Count < 10; ++i)
    {
        auto *b = dynamic_cast<TQlvTouchButton *>(PBtn->Controls(i));
        if (!b || b->Tag() == -999)
            continue;
        b->SkipAutoDisableParent();
        SpeedButtons[Count++] = b;
        b->OnMouseDown = [this](TObject *Sender, TMouseButton Button, TShiftState, int, int)
        {
            if (Button != mbRight)
                return;
            // a right click that cannot assign leaves the strip as it was; the failure goes to the trace
            try
            {
                BtnAssign(Sender);
            }
            catch (const Exception &)
            {
                qlvdata::TraceIgnoredError("TSpeedBtnObj.BtnAssign");
            }
        };
    }
}

TMenuItem *TSpeedBtnObj::CautaComanda(intptr_t Tag) const
{
    TMenuItem *m = PopupAdd ? CautaInMeniu(PopupAdd->Items(), Tag) : nullptr;
    if (!m && PopupAdd1)
        m = CautaInMeniu(PopupAdd1->Items(), Tag);
    return m;
}

void TSpeedBtnObj::BtnAssign(TObject *Sender)
{
    auto *b = dynamic_cast<TQlvTouchButton *>(Sender);
    if (!b)
        return;
    // A pending command is used up by one assignment, so a second right click without a new menu
    // command clears the button it hits. An item captioned "&Factura" gives the caption " Factura"
    // and the hint "Factura ".
    if (SpeedBTN_LastMenuItem)
    {
        const String text = StringReplace(SpeedBTN_LastMenuItem->Caption(), "&", "", {rfReplaceAll});
        b->SetTag(SpeedBTN_LastMenuItem->Tag());
        b->OnClick = [this](TObject *s) { BtnClick(s); };
        b->SetCaption(" " + text);
        b->SetHint(text + " ");
        SpeedBTN_LastMenuItem = nullptr;
    }
    else
    {
        b->OnClick = nullptr;
        b->SetTag(0);
        b->SetHint(String());
        b->SetCaption(FaraComanda);
    }
}

void TSpeedBtnObj::BtnClick(TObject *Sender)
{
    auto *b = dynamic_cast<TControl *>(Sender);
    if (!b)
        return;
    const intptr_t tag = b->Tag();
    // With a SenderBtn, hiding it stops every command, while disabling it stops only the positive
    // tags: -5 still runs, 5 does not. Without one, only the empty tag 0 is refused.
    if (SenderBtn ? !SenderBtn->Visible() || tag == 0 || (!SenderBtn->Enabled() && tag >= 0) : tag == 0)
        return;
    // The item is looked up again at each click, so its present visibility, enabled state and
    // handler decide.
    TMenuItem *m = CautaComanda(tag);
    if (m && m->Visible() && m->Enabled() && m->OnClick)
        m->OnClick(m);
}

// Run after ReadChild, which restores only the tags. BtnAssign is reused by staging each button's
// item as the pending command; a tag no menu knows any longer is thereby reset to 0, and
// WriteChild would then store that 0.
void TSpeedBtnObj::BtnsInit()
{
    for (int i = 0; i < Count; ++i)
    {
        SpeedBTN_LastMenuItem = nullptr;
        if (SpeedButtons[i]->Tag() != 0)
            SpeedBTN_LastMenuItem = CautaComanda(SpeedButtons[i]->Tag());
        BtnAssign(SpeedButtons[i]);
    }
}

void TSpeedBtnObj::ReadChild(TQlvDBEditForm *Form)
{
    if (Form->LoadInteger("ShowBtn", 0) == 1)
        PBtn->Hide();
    for (int i = 0; i < Count; ++i)
        SpeedButtons[i]->SetTag(Form->LoadInteger(PBtn->Name() + "Tag" + IntToStr(i + 1), 0));
}

void TSpeedBtnObj::WriteChild(TQlvDBEditForm *Form)
{
    Form->SaveInteger("ShowBtn", PBtn->Hidden() ? 1 : 0, -1);
    for (int i = 0; i < Count; ++i)
        Form->SaveInteger(PBtn->Name() + "Tag" + IntToStr(i + 1), int(SpeedButtons[i]->Tag()), -1);
}

void TSpeedBtnObj::PBtnResize()
{
    if (Count == 0)
        return;
    // Buttons are placed from the right edge leftwards, 1 pixel apart. For a width of 320 and ten
    // buttons, w is 30, the last button starts at 286, the one before at 255 and the first at 7.
    // The early return above keeps the division from meeting a zero Count.
    const int W = PBtn->Width(), w = (W - 20) / Count;
    int x = W - 3;
    for (int i = Count - 1; i >= 0; --i)
    {
        x = x - w - 1;
        SpeedButtons[i]->SetTop(4);
        SpeedButtons[i]->SetWidth(w);
        SpeedButtons[i]->SetLeft(x);
    }
}
