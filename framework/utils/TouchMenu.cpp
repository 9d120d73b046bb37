#include "framework/utils/TouchMenu.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTitle.h"
#include "framework/utils/QlvCtrl32Tools.h"

#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include <algorithm>

TFrmTouchMenu* FrmTouchMenu = nullptr;

namespace
{
constexpr int InnerBorder = 10;
constexpr TColor TouchItemColor = 0xB1925C; // RGB(92, 146, 177)

// The first item, in menu order and depth first, without sub-items, named Name.
TMenuItem* FindItem(TMenuItem* Level, const String& Name)
{
    for (int i = 0; i < Level->Count(); ++i) {
        TMenuItem* it = Level->Items(i);
        if (it->IsLine())
            continue;
        if (it->Count() > 0) {
            if (TMenuItem* f = FindItem(it, Name))
                return f;
        } else if (it->Name() == Name)
            return it;
    }
    return nullptr;
}
} // namespace

TFrmTouchMenu::TFrmTouchMenu(TComponent* AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmTouchMenu");
    SetCaption("Alege:");
    SetClientSize(260, 300);
    Constraints()->SetMinWidth(163);
    Constraints()->SetMinHeight(163);
    FixedPosition = true;
    PBut = new TPanel(this);
    PBut->SetName("PBut");
    PBut->SetParent(this);
    PBut->SetAlign(alClient);
    PBut->SetBevelOuter(bvNone);
    PBut->SetBorderWidth(InnerBorder);
    PBut->SetCaption(String());
    PBut->OnResize = [this](TObject*) { PButResize(); };
    BClose = new TPanel(this);
    BClose->SetName("BClose");
    BClose->SetParent(this);
    BClose->SetBounds(ClientWidth() - 22, 2, 20, 20);
    BClose->SetAnchors({akTop, akRight});
    BClose->SetCaption("x");
    BClose->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
    BCancel = new TQlvGlassButton(this);
    BCancel->SetName("BCancel");
    BCancel->SetParent(this);
    BCancel->SetCaption("Cancel");
    BCancel->SetModalResult(mrCancel);
    BCancel->SetCancel(true);
    BCancel->SetBounds(0, 0, 1, 1);
    BCancel->SetVisible(false);
}

int TFrmTouchMenu::ButtonCount() const
{
    int n = 0;
    for (int i = 0; i < PBut->ControlCount(); ++i)
        n += dynamic_cast<TQlvTouchButton*>(PBut->Controls(i)) != nullptr;
    return n;
}

void TFrmTouchMenu::MakeButtons(TMenuItem* aMenu, const String& aParentCaption)
{
    for (int i = 0; i < aMenu->Count(); ++i) {
        TMenuItem* it = aMenu->Items(i);
        if (!it->Visible() || !it->Enabled() || it->IsLine())
            continue;
        if (it->Count() > 0) {
            MakeButtons(it, it->Caption() + " - ");
            continue;
        }
        auto* b = new TQlvTouchButton(this);
        b->SetName("Touch" + IntToStr(++TIndex));
        b->SetParent(PBut);
        b->SetHeight(50);
        b->SetAlign(alTop);
        b->SetTop(100000); // below the buttons made before
        b->SetTabOrder(i);
        String caption = aParentCaption + it->Caption();
        caption.remove(u'&');
        b->SetCaption(caption);
        b->Font()->SetStyle({fsBold});
        b->SetModalResult(mrOk);
        b->SetColor(TouchItemColor);
        b->SetForcedDown(false);
        b->SetButtonLayout(blGlyphRight);
        b->SetMargin(15);
        b->SetShowHint(false);
        b->SetUseBorderColor(true);
        b->SetUsedBorderColor(PBut->Color());
        b->SkipAutoDisableParent();
        b->SetAction(it->Action());
        if (TBasicAction* a = it->Action()) {
            b->OnClick = [a](TObject*) { a->Execute(); };
        } else {
            b->SetHint(it->Name());
            b->OnClick = [this, b](TObject*) { ClickName = b->Hint(); };
        }
    }
    const int n = ButtonCount();
    if (n > 0) {
        const int per = std::max(40, (PBut->Height() - 2 * InnerBorder) / n);
        if (PBut->Height() < per * n)
            SetHeight(Height() + per * n - PBut->Height());
    }
}

void TFrmTouchMenu::PButResize()
{
    const int n = ButtonCount();
    if (!n)
        return;
    const int h = (PBut->Height() - 2 * InnerBorder) / n;
    for (int i = 0; i < PBut->ControlCount(); ++i)
        if (auto* b = dynamic_cast<TQlvTouchButton*>(PBut->Controls(i)))
            b->SetHeight(h);
}

void TFrmTouchMenu::DoShow()
{
    TQlvDBEditForm::DoShow();
    const int sh = Screen ? Screen->Height() : 1024;
    if (Height() > sh)
        SetHeight(sh);
    int top = std::max(0, xTop);
    if (top + Height() > sh)
        top = 0;
    int left = xLeft;
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    const int right = main ? main->Left() + main->Width() : (Screen ? Screen->Width() : 1280);
    if (left + Width() > right)
        left = right - Width();
    SetBounds(left, top, Width(), Height());
}

void TFrmTouchMenu::ExecuteMenu(int X, int Y, TPopupMenu* aMenu)
{
    if (!aMenu)
        return;
    FrmTouchMenu = NewForm<TFrmTouchMenu>(nullptr);
    TFrmTouchMenu* f = FrmTouchMenu;
    f->xTop = Y;
    f->xLeft = X;
    f->ClickName = String();
    f->TIndex = 0;
    int result = mrNone;
    String name;
    try {
        f->MakeButtons(aMenu->Items(), String());
        f->SaveName = aMenu->Name();
        result = f->ShowModal();
        name = f->ClickName;
    } catch (...) {
        FrmTouchMenu = nullptr;
        delete f;
        throw;
    }
    FrmTouchMenu = nullptr;
    delete f;
    if (result != mrOk || name.isEmpty())
        return;
    if (TMenuItem* it = FindItem(aMenu->Items(), name))
        it->Click();
}

void InstallTouchMenuHooks()
{
    TouchMenuPopup = [](int X, int Y, TPopupMenu* Menu) { TFrmTouchMenu::ExecuteMenu(X, Y, Menu); };
}
