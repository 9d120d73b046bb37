#include "framework/controls/QlvActionMainMenu.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/translation/QlvTranslate.h"

namespace
{
TDesignObj *Theme(TQlvModuleKind kind)
{
    InitQlvImageSource();
    const int k = int(kind);
    return DesignObj[k >= 0 && k < 6 ? k : 0];
}

bool Designing(const TComponent *c)
{
    return c->ComponentState().Contains(csDesigning);
}

// Selected and enabled, or selected by the keyboard, outside the designer
bool SelectedLook(const TCustomMenuItem *item)
{
    const TCustomActionBar *bar = item->ActionBar();
    return ((item->Selected() && item->IsEnabled()) || item->KeyboardSelected()) && !(bar && bar->DesignMode());
}
} // namespace

// ---- bar

TQlvActionMainMenuBar::TQlvActionMainMenuBar(TComponent *AOwner) : TActionMainMenuBar(AOwner)
{
    Kind = QlvOwnerModuleKind(AOwner);
    SetColor(0x727272);
}

void TQlvActionMainMenuBar::WndProc(TMessage &Message)
{
    TActionMainMenuBar::WndProc(Message);
}

TCustomPopupClass TQlvActionMainMenuBar::GetPopupClass()
{
    return [](TComponent *o) -> TCustomActionPopupMenu * { return new TQlvCustomActionPopupMenu(o); };
}

TCustomActionControlClass TQlvActionMainMenuBar::GetControlClass(TActionClientItem *)
{
    return [](TComponent *o) -> TCustomActionControl * { return new TQlvCustomMenuButton(o); };
}

void TQlvActionMainMenuBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbRight && Qlv_TradControls)
    {
        QlvExecTraducere(this);
        return;
    }
    TActionMainMenuBar::MouseDown(Button, Shift, X, Y);
}

// ---- top-level buttons

TQlvCustomMenuButton::TQlvCustomMenuButton(TComponent *AOwner)
    : TCustomMenuButton(AOwner), FMenuTrackingColor(MColors[idxMenuTracking].Value)
{
    if (auto *bar = dynamic_cast<TQlvActionMainMenuBar *>(AOwner))
        Kind = bar->Kind;
    SetColor(9);
}

void TQlvCustomMenuButton::DrawText(TRect &ARect, unsigned &Flags, String Text)
{
    const TColor old = Canvas()->Font()->Color();
    if ((State() == bsUp && MouseInControl()) || State() == bsDown)
        Canvas()->Font()->SetColor(Qlv32_NewDesign ? Theme(Kind)->MainMenuSelFontColor : FMenuTrackingColor);
    TCustomMenuButton::DrawText(ARect, Flags, Text);
    Canvas()->Font()->SetColor(old);
}

void TQlvCustomMenuButton::DrawFrame(const TRect &ARect, bool Down)
{
    if (!Qlv32_NewDesign)
    {
        TCustomMenuButton::DrawFrame(ARect, Down);
        return;
    }
    if (IsEnabled() && (Down || State() == bsDown || !Flat() || MouseInControl() || Checked()))
    {
        Canvas()->Pen()->SetColor(Theme(Kind)->MainMenuFontColor);
        Canvas()->MoveTo(ARect.Left + 1, ARect.Top);
        Canvas()->LineTo(ARect.Left + 1, ARect.Bottom);
    }
}

// ---- drop-downs

TQlvCustomActionPopupMenu::TQlvCustomActionPopupMenu(TComponent *AOwner) : TCustomActionPopupMenu(AOwner)
{
    if (auto *bar = dynamic_cast<TQlvActionMainMenuBar *>(AOwner))
        Kind = bar->Kind;
    SetColor(Theme(Kind)->SubMenuColor);
}

void TQlvCustomActionPopupMenu::NCPaint(TCanvas *Canvas)
{
    SetColor(Theme(Kind)->SubMenuSelColor);
    TCustomActionPopupMenu::NCPaint(Canvas);
}

TCustomActionControlClass TQlvCustomActionPopupMenu::GetControlClass(TActionClientItem *)
{
    return [](TComponent *o) -> TCustomActionControl * { return new TQlvMenuItem(o); };
}

// ---- items

TQlvMenuItem::TQlvMenuItem(TComponent *AOwner) : TStandardMenuItem(AOwner)
{
    if (auto *menu = dynamic_cast<TQlvCustomActionPopupMenu *>(AOwner))
        Kind = menu->Kind;
}

void TQlvMenuItem::Paint()
{
    SetColor(Theme(Kind)->SubMenuColor);
    fSepColor = ProperContrastColor(Color(), 10, 2);
    if (TCustomActionBar *bar = ActionBar())
    {
        bar->ColorMap()->SetDisabledFontColor(fSepColor);
        bar->ColorMap()->SetDisabledFontShadow(Color());
    }
    TStandardMenuItem::Paint();
}

void TQlvMenuItem::DrawBackground(TRect &PaintRect)
{
    TActionClientItem *client = ActionClient();
    if (!client)
        return;
    TDesignObj *d = Theme(Kind);
    TCanvas *c = Canvas();
    const bool selected = SelectedLook(this);
    if (selected)
    {
        c->Brush()->SetColor(Qlv32_NewDesign ? d->SubMenuSelColor : TColor(0x800000));
        PaintRect.Right -= 1;
    }
    else
    {
        bool tint = client->Unused();
        // a separator inside a block of unused items belongs to the block
        if (!tint && client->Separator() && client->Collection())
        {
            TActionClients *items = client->Collection();
            const int i = client->Index();
            tint = i > 0 && items->Items(i - 1)->Unused() && (i + 1 >= items->Count() || items->Items(i + 1)->Unused());
        }
        c->Brush()->SetColor(tint ? GetHighLightColor(Color(), 19) : Color());
    }
    const bool clear = Transparent() && (!Selected() || Designing(this));
    c->Brush()->SetStyle(clear ? bsClear : bsSolid);
    const TActionClientItem *parent = client->ParentItem();
    if (!parent || !parent->HasBackground())
        c->FillRect(PaintRect);
    if (selected)
    {
        c->Pen()->SetColor(0x808080);
        c->MoveTo(PaintRect.Left, PaintRect.Top);
        c->LineTo(PaintRect.Right, PaintRect.Top);
        c->MoveTo(PaintRect.Left, PaintRect.Bottom - 1);
        c->LineTo(PaintRect.Right, PaintRect.Bottom - 1);
    }
    if (IsChecked())
    {
        const int left = PaintRect.Right - 10;
        const int top = (PaintRect.Top + PaintRect.Bottom) / 2 - 2;
        const TBrushStyle style = c->Brush()->Style();
        const TColor color = c->Brush()->Color();
        c->Brush()->SetColor(selected ? d->SubMenuColor : d->SubMenuSelColor);
        c->FrameRect(TRect(left, top, left + 4, top + 4));
        c->Brush()->SetColor(color);
        c->Brush()->SetStyle(style);
    }
}

void TQlvMenuItem::DrawGlyph(const TPoint &Location)
{
    // icons are not drawn in this look
    TDesignObj *d = Theme(Kind);
    TCanvas *c = Canvas();
    const int x = Location.X;
    const TRect frame(x - 1, 1, x + 18, Height() - 1);
    const int mid = (frame.Top + frame.Bottom) / 2;
    const bool selected = SelectedLook(this);
    const bool glyph = ActionClient() && ActionClient()->HasGlyph();
    if ((glyph || IsChecked()) && !Transparent() && (selected || IsChecked()))
    {
        if (IsChecked() && !selected)
            c->Pen()->SetColor(d->SubMenuSelColor);
        else if (ActionClient() && ActionClient()->Unused())
            c->Brush()->SetColor(TColor(255));
        else
        {
            c->FillRect(TRect(frame.Left - 1, frame.Top - 1, frame.Right + 1, frame.Bottom + 1));
            c->Pen()->SetColor(d->SubMenuColor);
        }
    }
    if (selected)
    {
        c->Pen()->SetColor(d->MainMenuSelFontColor);
        c->MoveTo(frame.Right - 8, mid - 6);
        c->LineTo(frame.Right - 2, mid);
        c->LineTo(frame.Right - 8, mid + 6);
    }
}

void TQlvMenuItem::DrawText(TRect &ARect, unsigned &Flags, String Text)
{
    TCustomActionBar *bar = ActionBar();
    if (bar && !bar->PersistentHotKeys() && Text.compare(Caption(), Qt::CaseInsensitive) == 0)
    {
        const int amp = Pos("&", Text);
        if (amp > 0)
            Delete(Text, amp, 1);
    }
    TDesignObj *d = Theme(Kind);
    TCanvas *c = Canvas();
    if (IsEnabled() || Designing(this))
        c->Font()->SetColor(Selected() ? d->SubMenuSelFontColor : d->SubMenuFontColor);
    else
        c->Font()->SetColor(Selected() ? d->SubMenuSelColor : d->SubMenuColor);
    c->Brush()->SetStyle(bsClear);
    c->DrawText(Text, ARect, Flags);
}

void TQlvMenuItem::DrawSeparator(const TColor, const TColor)
{
    TCanvas *c = Canvas();
    if (Selected() && Designing(this))
        c->FillRect(ClientRect());
    c->Pen()->SetColor(fSepColor);
    TCustomActionBar *bar = ActionBar();
    if (bar && bar->Horizontal())
    {
        c->MoveTo(ClientWidth() / 2, 0);
        c->LineTo(ClientWidth() / 2, ClientHeight());
    }
    else
    {
        c->MoveTo(1, ClientHeight() / 2);
        c->LineTo(ClientWidth() - 1, ClientHeight() / 2);
    }
}

void TQlvMenuItem::DrawEdge(TEdgeBorders) {}
