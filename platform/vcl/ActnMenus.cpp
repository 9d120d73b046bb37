/*
 * Keeps trees of menu items and shows them as a bar of buttons with drop-down menus that are drawn
 * and driven here. A change climbs from an action to its items and through their collections to a
 * bar's root item, whose OnChange realigns or rebuilds the controls. The main bar holds the open
 * menus as a stack, from the first drop-down to the deepest, and an application-wide event filter
 * feeds it the keys meanwhile. Closed menus are freed, and the chosen item is run, from a posted
 * message, after the handlers of the old controls have returned.
 */
#include "platform/vcl/ActnMenus.h"

#include "platform/vcl/ImgList.h"
#include "platform/vcl/backend/Backend.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace
{
// Posted to the main bar: free the closed drop-downs, then run the chosen item
constexpr UINT CM_MENUIDLE = CM_BASE + 0x180;
// Posted to a drop-down by its expander, which the expansion frees
constexpr UINT CM_MENUEXPAND = CM_BASE + 0x181;

// Removes the first match and keeps the order of the rest. A pointer that is not in the list is
// ignored, so callers need not check first.
template <class T> void EraseOne(std::vector<T *> &v, const T *x)
{
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end())
        v.erase(it);
}

// Each of the two edges gives at most one bit; esNone gives none. A raised outer edge without an
// inner one, as the drop-downs have, becomes BDR_RAISEDOUTER alone.
unsigned EdgeFlags(TEdgeStyle inner, TEdgeStyle outer)
{
    unsigned edge = 0;
    if (outer == esRaised)
        edge |= BDR_RAISEDOUTER;
    if (outer == esLowered)
        edge |= BDR_SUNKENOUTER;
    if (inner == esRaised)
        edge |= BDR_RAISEDINNER;
    if (inner == esLowered)
        edge |= BDR_SUNKENINNER;
    return edge;
}

unsigned BorderFlags(TEdgeBorders b)
{
    unsigned flags = 0;
    if (b.Contains(ebLeft))
        flags |= BF_LEFT;
    if (b.Contains(ebTop))
        flags |= BF_TOP;
    if (b.Contains(ebRight))
        flags |= BF_RIGHT;
    if (b.Contains(ebBottom))
        flags |= BF_BOTTOM;
    return flags;
}

// Disabled text is embossed: its shadow one pixel down and right; the caller draws the text over it
void DrawDisabledShadow(TCanvas *c, const TCustomActionBarColorMap *map, const String &text, const TRect &r,
                        unsigned flags)
{
    TRect s(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
    c->Font()->SetColor(map->DisabledFontShadow());
    c->DrawText(text, s, flags);
    // Left set on return, so that the caller's own draw at the unshifted rectangle comes out in
    // this colour.
    c->Font()->SetColor(map->DisabledFontColor());
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Actions

TBasicAction::TBasicAction(TComponent *AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction()
{
    // The list is emptied before the items are told, and the loop runs on a copy, so an item that
    // unregisters in answer does not disturb the walk.
    const auto copy = clients_;
    clients_.clear();
    for (TActionClientItem *c : copy)
        c->ActionGone();
}

// The result tells whether a handler was there to run, not whether its work succeeded.
bool TBasicAction::Execute()
{
    if (!OnExecute)
        return false;
    OnExecute(this);
    return true;
}

// Null and repeated registrations are ignored, so a client is told once for each change.
void TBasicAction::RegisterClient(TActionClientItem *c)
{
    if (c && std::find(clients_.begin(), clients_.end(), c) == clients_.end())
        clients_.push_back(c);
}

void TBasicAction::UnRegisterClient(TActionClientItem *c)
{
    EraseOne(clients_, c);
}

void TBasicAction::Change()
{
    // A client's reaction may register or unregister clients, which would shift the list under the
    // loop; hence the copy.
    const auto copy = clients_;
    for (TActionClientItem *c : copy)
        c->ActionChanged();
}

TCustomAction::TCustomAction(TComponent *AOwner) : TBasicAction(AOwner) {}

// A changed property tells the action's clients; an unchanged one does not.
template <class T>
void TCustomAction::Update(T &field, const T &v)
{
    if (v == field)
        return;
    // Stored before the clients are told, because they read the new value back from the action.
    field = v;
    Change();
}

TCustomAction::~TCustomAction()
{
    SetActionList(nullptr);
}

void TCustomAction::SetCaption(const String &v)
{
    Update(caption_, v);
}

void TCustomAction::SetChecked(bool v)
{
    Update(checked_, v);
}

void TCustomAction::SetEnabled(bool v)
{
    Update(enabled_, v);
}

void TCustomAction::SetVisible(bool v)
{
    Update(visible_, v);
}

void TCustomAction::SetImageIndex(int v)
{
    Update(imageIndex_, v);
}

// Keeps both sides in step: the action leaves its old list before it joins the new one. Null only
// leaves; both destructors use it that way.
void TCustomAction::SetActionList(TCustomActionList *list)
{
    if (list == actionList_)
        return;
    if (actionList_)
        actionList_->Leave(this);
    actionList_ = list;
    if (actionList_)
        actionList_->Join(this);
}

// A disabled action gives false without calling the handler, the same answer as an action that has
// no handler.
bool TCustomAction::Execute()
{
    if (!enabled_)
        return false;
    return TBasicAction::Execute();
}

TCustomActionList::TCustomActionList(TComponent *AOwner) : TComponent(AOwner) {}

TCustomActionList::~TCustomActionList()
{
    // Each action takes itself out of actions_ through Leave, so the loop needs a copy.
    const auto copy = actions_;
    for (TCustomAction *a : copy)
        a->SetActionList(nullptr);
}

// Ignores case and returns the first match in the order of joining, or null.
TCustomAction *TCustomActionList::FindAction(const String &name) const
{
    for (TCustomAction *a : actions_)
        if (a->Name().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

void TCustomActionList::SetImages(TImageList *v)
{
    // The notification is moved along with the pointer: the old image list no longer reports its
    // end here, and the new one does, which lets Notification clear images_.
    if (images_)
        images_->RemoveFreeNotification(this);
    images_ = v;
    if (images_)
        images_->FreeNotification(this);
}

void TCustomActionList::Join(TCustomAction *a)
{
    actions_.push_back(a);
}
void TCustomActionList::Leave(TCustomAction *a)
{
    EraseOne(actions_, a);
}

void TCustomActionList::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == images_)
        images_ = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Client items

TActionClients::TActionClients(TActionClientItem *parentItem) : parentItem_(parentItem) {}

TActionClients::~TActionClients()
{
    // The link back is cut before an item is freed, so nothing the dying item does can climb into
    // a collection that is itself being destroyed. No change is reported here, unlike in Clear.
    while (!items_.empty())
    {
        TActionClientItem *i = items_.back();
        items_.pop_back();
        i->collection_ = nullptr;
        delete i;
    }
}

// The collection owns the new item. The change goes up while the item is still blank, and each
// property set afterwards reports again.
TActionClientItem *TActionClients::Add()
{
    auto *item = new TActionClientItem(this);
    items_.push_back(item);
    Changed();
    return item;
}

// An index out of range raises EListError. The item leaves the list before it is freed, and the
// change is reported last, so whoever rebuilds then sees only the remaining items.
void TActionClients::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    TActionClientItem *i = items_[std::size_t(index)];
    items_.erase(items_.begin() + index);
    i->collection_ = nullptr;
    delete i;
    Changed();
}

void TActionClients::Clear()
{
    // An empty collection reports nothing; a filled one reports once for all its items.
    if (items_.empty())
        return;
    while (!items_.empty())
    {
        TActionClientItem *i = items_.back();
        items_.pop_back();
        i->collection_ = nullptr;
        delete i;
    }
    Changed();
}

int TActionClients::IndexOf(const TActionClientItem *item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

void TActionClients::SetHideUnused(bool v)
{
    if (v == hideUnused_)
        return;
    hideUnused_ = v;
    Changed();
}

void TActionClients::Changed()
{
    // The chain ends at a bar's root collection, which has no parent item.
    if (parentItem_)
        parentItem_->Changed();
}

TActionClientItem::TActionClientItem(TActionClients *collection) : collection_(collection) {}

TActionClientItem::~TActionClientItem()
{
    // Otherwise the action would go on telling an item that no longer exists.
    if (action_)
        action_->UnRegisterClient(this);
    if (auto *c = dynamic_cast<TCustomActionControl *>(control_))
    {
        // Cleared first, so that the control, when it lets go of the item, finds no link to itself
        // and does not call back.
        control_ = nullptr;
        c->SetActionClient(nullptr);
    }
    // The children are freed here while the other members of this item still exist.
    items_.reset();
}

// The item's own caption wins and an empty one falls back to the action's, so an item cannot show
// a blank text over an action that has a caption.
String TActionClientItem::Caption() const
{
    if (!caption_.isEmpty())
        return caption_;
    if (auto *a = dynamic_cast<TCustomAction *>(action_))
        return a->Caption();
    return caption_;
}

void TActionClientItem::SetCaption(const String &v)
{
    // Compares with the item's own text, not with the one that Caption may take from the action.
    if (v == caption_)
        return;
    caption_ = v;
    Changed();
}

// Registration is what brings the action's later changes to this item, so it follows the pointer.
// The one report at the end covers everything the item derives from its action.
void TActionClientItem::SetAction(TBasicAction *a)
{
    if (a == action_)
        return;
    if (action_)
        action_->UnRegisterClient(this);
    action_ = a;
    if (action_)
        action_->RegisterClient(this);
    Changed();
}

// Both the item and its action must be visible; without an action the item's own flag decides.
bool TActionClientItem::Visible() const
{
    if (!visible_)
        return false;
    auto *a = dynamic_cast<TCustomAction *>(action_);
    return !a || a->Visible();
}

void TActionClientItem::SetVisible(bool v)
{
    if (v == visible_)
        return;
    visible_ = v;
    Changed();
}

bool TActionClientItem::Enabled() const
{
    // The item has no flag of its own. Without an action it counts as enabled, which lets an item
    // that merely holds a submenu open it.
    auto *a = dynamic_cast<TCustomAction *>(action_);
    return !a || a->Enabled();
}

bool TActionClientItem::Checked() const
{
    auto *a = dynamic_cast<TCustomAction *>(action_);
    return a && a->Checked();
}

int TActionClientItem::ImageIndex() const
{
    // An index set on the item wins over the action's; -1 means no picture.
    if (imageIndex_ >= 0)
        return imageIndex_;
    auto *a = dynamic_cast<TCustomAction *>(action_);
    return a ? a->ImageIndex() : -1;
}

TCustomActionList *TActionClientItem::ActionList() const
{
    auto *a = dynamic_cast<TCustomAction *>(action_);
    return a ? a->ActionList() : nullptr;
}

// Checks all that drawing the picture needs. The image list is reached through the action's list,
// so an item without an action has no glyph even when it has an index of its own.
bool TActionClientItem::HasGlyph() const
{
    if (!showGlyph_ || ImageIndex() < 0)
        return false;
    TCustomActionList *l = ActionList();
    return l && l->Images() && ImageIndex() < l->Images()->Count();
}

// Only a collection that hides unused items can make one unused, and one run is enough to end
// that.
bool TActionClientItem::Unused() const
{
    return collection_ && collection_->HideUnused() && usageCount_ <= 0;
}

TActionClients *TActionClientItem::Items()
{
    // Made on first use with this item as its parent, so that changes of the children climb
    // through it.
    if (!items_)
        items_ = std::make_unique<TActionClients>(this);
    return items_.get();
}

TPicture *TActionClientItem::Background()
{
    if (!background_)
        background_ = std::make_unique<TPicture>();
    return background_.get();
}

bool TActionClientItem::Execute()
{
    // Counted even when there is no action or the action refuses to run. The report goes out
    // before the action starts, while the item is sure to exist.
    ++usageCount_;
    Changed();
    // the action may free this item with its bar: nothing of it is touched afterwards
    return action_ ? action_->Execute() : false;
}

// The item's own listener is told before the levels above. For a top-level item the path is its
// collection, then the bar's root item, whose OnChange leads to ItemsChanged.
void TActionClientItem::Changed()
{
    if (OnChange)
        OnChange();
    if (collection_)
        collection_->Changed();
}

// ---------------------------------------------------------------------------------------------------------
// Colours

TCustomActionBarColorMap::TCustomActionBarColorMap(TComponent *AOwner)
    : TComponent(AOwner), color_(clBtnFace), fontColor_(clMenuText), disabledFontColor_(clGrayText),
      disabledFontShadow_(clBtnHighlight), highlightColor_(GetHighLightColor(clMenu)), selectedColor_(clHighlight),
      selectedFontColor_(clHighlightText), menuColor_(clMenu), frameColor_(clBtnShadow)
{
}

namespace
{
// Hue, lightness and saturation on the 0..240 scale of the desktop's colour dialog
void RGBToHLS(TColor c, int &h, int &l, int &s)
{
    const double r = GetRValue(c) / 255.0, g = GetGValue(c) / 255.0, b = GetBValue(c) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double L = (mx + mn) / 2;
    double H = 0, S = 0;
    // A grey has equal channels: hue and saturation stay 0, and the divisions by the difference
    // are avoided.
    if (mx != mn)
    {
        const double d = mx - mn;
        S = L <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
        // The hue is counted in sixths of the circle from the strongest channel: red at 0, green
        // at 2, blue at 4. The added 6 keeps a red that leans to blue from going negative. Pure
        // red gives hue 0, lightness 120 and saturation 240.
        if (mx == r)
            H = (g - b) / d + (g < b ? 6 : 0);
        else if (mx == g)
            H = (b - r) / d + 2;
        else
            H = (r - g) / d + 4;
        H /= 6;
    }
    // A hue that rounds up to 240 is the same as 0.
    h = int(std::lround(H * 240)) % 240;
    l = int(std::lround(L * 240));
    s = int(std::lround(S * 240));
}

double HueToRGB(double p, double q, double t)
{
    // The callers pass a hue shifted by at most a third of the circle, so one step brings it back
    // into range. The result then rises from p to q, stays at q and falls back to p.
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

TColor HLSToRGB(int h, int l, int s)
{
    const double H = h / 240.0, L = l / 240.0, S = s / 240.0;
    double r = L, g = L, b = L;
    // Without saturation the three channels keep the lightness, which gives a grey.
    if (S > 0)
    {
        // q is the highest channel and p the lowest, with the lightness midway between them. Red,
        // green and blue read the same curve a third of the circle apart.
        const double q = L < 0.5 ? L * (1 + S) : L + S - L * S;
        const double p = 2 * L - q;
        r = HueToRGB(p, q, H + 1.0 / 3);
        g = HueToRGB(p, q, H);
        b = HueToRGB(p, q, H - 1.0 / 3);
    }
    // Rounding could step just outside a byte, hence the clamp.
    auto byte = [](double v) { return std::clamp(int(std::lround(v * 255)), 0, 255); };
    return RGB(byte(r), byte(g), byte(b));
}
} // namespace

TColor GetHighLightColor(TColor Color, int Luminance)
{
    // These two stand for the absence of a colour and have no lightness to change.
    if (Color == clNone || Color == clDefault)
        return Color;
    // With a Luminance of 20, a lightness of 120 becomes 140, while 230 would pass 240 and becomes
    // 210 instead. Hue and saturation are kept.
    int h, l, s;
    RGBToHLS(ColorToRGB(Color), h, l, s);
    // near white a lighter tint would not show: go darker instead
    l = l + Luminance > 240 ? std::max(0, l - Luminance) : l + Luminance;
    return HLSToRGB(h, l, s);
}

// ---------------------------------------------------------------------------------------------------------
// Action controls

TCustomActionControl::TCustomActionControl(TComponent *AOwner) : TGraphicControl(AOwner)
{
    SetControlStyle({csCaptureMouse, csClickEvents, csActionClient});
    // The derived buttons and items take their colour from the bar's colour map, not from the
    // parent.
    SetParentColor(false);
}

TCustomActionControl::~TCustomActionControl()
{
    // The item may by now be linked to a newer control, and that link must stay; only one that
    // still names this control is cleared.
    if (client_ && client_->Control() == this)
        client_->SetControl(nullptr);
    client_ = nullptr;
    // Takes the control out of the bar's list, which would otherwise keep a pointer to freed
    // memory.
    if (auto *bar = dynamic_cast<TCustomActionBar *>(Parent()))
        bar->ControlGone(this);
}

// The link runs both ways: the old item lets go only if it still names this control, and the new
// one is made to name it. With null the control stays but shows nothing, which is how discarded
// menus are cut off from their items.
void TCustomActionControl::SetActionClient(TActionClientItem *v)
{
    if (v == client_)
        return;
    if (client_ && client_->Control() == this)
        client_->SetControl(nullptr);
    client_ = v;
    if (client_)
        client_->SetControl(this);
    // A control on its way out needs no repaint.
    if (!ComponentState().Contains(csDestroying))
        Invalidate();
}

TCustomActionBar *TCustomActionControl::ActionBar() const
{
    // The parent counts first. The owner answers while the control is being made, since
    // CreateControl sets the parent only after the constructor has run.
    if (auto *b = dynamic_cast<TCustomActionBar *>(Parent()))
        return b;
    return dynamic_cast<TCustomActionBar *>(Owner());
}

void TCustomActionControl::SetSelected(bool v)
{
    if (v == selected_)
        return;
    selected_ = v;
    Invalidate();
}

bool TCustomActionControl::IsEnabled() const
{
    // The control's own flag and the item's must both allow it.
    return Enabled() && (!client_ || client_->Enabled());
}
bool TCustomActionControl::IsChecked() const
{
    return client_ && client_->Checked();
}
String TCustomActionControl::Caption() const
{
    return client_ ? client_->Caption() : String();
}

TSize TCustomActionControl::CalcSize()
{
    // The canvas may still hold the font of the last painting. The text is measured without its
    // hot-key mark, and the 8 and 6 pixels are margins: a text of 40 by 13 needs 48 by 19.
    Canvas()->Font()->Assign(Font());
    const TSize t = Canvas()->TextExtent(StripHotkey(Caption()));
    return TSize(t.cx + 8, t.cy + 6);
}

unsigned TCustomActionControl::TextFlags() const
{
    unsigned f = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    TCustomActionBar *bar = ActionBar();
    if (bar && !bar->PersistentHotKeys())
    {
        // hot keys show while the keyboard drives the menu
        auto *root = dynamic_cast<TCustomActionMainMenuBar *>(bar);
        if (auto *p = dynamic_cast<TCustomActionPopupMenu *>(bar))
            root = p->RootMenu();
        // The deepest open menu decides, because that is where the keyboard acts.
        const TCustomActionPopupMenu *last =
            root && root->PopupCount() ? root->Popups(root->PopupCount() - 1) : nullptr;
        const TCustomMenuItem *sel = last ? last->SelectedItem() : nullptr;
        // With no selection, or one made by the mouse, the underlines stay hidden.
        if (!sel || !sel->KeyboardSelected())
            f |= DT_HIDEPREFIX;
    }
    return f;
}

void TCustomActionControl::Paint()
{
    // A control whose item was taken away can still receive a paint, for example in a discarded
    // menu.
    if (!client_)
        return;
    TRect r = ClientRect();
    Canvas()->Brush()->SetColor(Color());
    DrawBackground(r);
    DrawGlyph(glyphPos_);
    // Rectangle and flags are local copies passed by reference, so an override of DrawText may
    // change them for its own drawing.
    unsigned flags = TextFlags();
    TRect tr = r;
    DrawText(tr, flags, Caption());
}

void TCustomActionControl::DrawBackground(TRect &PaintRect)
{
    if (!transparent_)
        Canvas()->FillRect(PaintRect);
}

void TCustomActionControl::DrawGlyph(const TPoint &Location)
{
    if (!client_ || !client_->HasGlyph())
        return;
    // HasGlyph has already checked the action list, its images and the index, so this chain needs
    // no tests of its own.
    client_->ActionList()->Images()->Draw(Canvas(), Location.X, Location.Y, client_->ImageIndex(), IsEnabled());
}

void TCustomActionControl::DrawText(TRect &ARect, unsigned &Flags, String Text)
{
    // With a clear brush the text leaves the background that was painted before it.
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->DrawText(Text, ARect, Flags);
}

void TCustomActionControl::DefaultHandler(TMessage &m)
{
    switch (m.Msg)
    {
    case CM_MOUSEENTER:
        mouseInControl_ = true;
        Invalidate();
        break;
    case CM_MOUSELEAVE:
        mouseInControl_ = false;
        Invalidate();
        break;
    default:
        break;
    }
    // Passed on in each case: the hover flag is only an addition to the normal handling.
    TGraphicControl::DefaultHandler(m);
}

// ---- top-level buttons

TCustomMenuButton::TCustomMenuButton(TComponent *AOwner) : TCustomActionControl(AOwner)
{
    // Asks the owner directly, as there is no parent yet at this point.
    if (auto *bar = dynamic_cast<TCustomActionBar *>(AOwner))
        SetColor(bar->ColorMap()->Color());
}

void TCustomMenuButton::SetState(TButtonState v)
{
    if (v == state_)
        return;
    state_ = v;
    Invalidate();
}

TSize TCustomMenuButton::CalcSize()
{
    Canvas()->Font()->Assign(Font());
    const TSize t = Canvas()->TextExtent(StripHotkey(Caption()));
    // Wider margins than the base class: 7 pixels on either side of the centred text and 4 above
    // and below.
    return TSize(t.cx + 14, t.cy + 8);
}

unsigned TCustomMenuButton::TextFlags() const
{
    unsigned f = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    TCustomActionBar *bar = ActionBar();
    auto *root = dynamic_cast<TCustomActionMainMenuBar *>(bar);
    if (bar && !bar->PersistentHotKeys())
    {
        // The buttons look at the first drop-down, not the deepest: their underlines show while
        // its selected item was chosen with the keyboard.
        const TCustomActionPopupMenu *first = root && root->PopupCount() ? root->Popups(0) : nullptr;
        const TCustomMenuItem *sel = first ? first->SelectedItem() : nullptr;
        if (!sel || !sel->KeyboardSelected())
            f |= DT_HIDEPREFIX;
    }
    return f;
}

void TCustomMenuButton::Paint()
{
    if (!ActionClient())
        return;
    TCustomActionBarColorMap *map = ActionBar() ? ActionBar()->ColorMap() : nullptr;
    TRect r = ClientRect();
    const bool down = state_ == bsDown;
    // Only a pressed button, or a flat one under the mouse, fills its area; in the other states
    // the bar's own colour stays visible behind the text.
    if (map && (down || (flat_ && mouseInControl_ && IsEnabled())))
    {
        Canvas()->Brush()->SetColor(down ? map->SelectedColor() : map->HighlightColor());
        Canvas()->FillRect(r);
    }
    DrawFrame(r, down);
    if (map)
        Canvas()->Font()->SetColor(down ? map->SelectedFontColor() : map->FontColor());
    unsigned flags = TextFlags();
    TRect tr = r;
    DrawText(tr, flags, Caption());
}

// A pressed button is sunken. An enabled one is raised when it is not flat, is under the mouse or
// is checked, and a disabled one at rest has no frame.
void TCustomMenuButton::DrawFrame(const TRect &ARect, bool Down)
{
    TRect r = ARect;
    if (Down)
        ::DrawEdge(Canvas(), r, BDR_SUNKENOUTER, BF_RECT);
    else if (IsEnabled() && (!flat_ || mouseInControl_ || IsChecked()))
        ::DrawEdge(Canvas(), r, BDR_RAISEDINNER, BF_RECT);
}

void TCustomMenuButton::DrawText(TRect &ARect, unsigned &Flags, String Text)
{
    Canvas()->Brush()->SetStyle(bsClear);
    if (!IsEnabled())
    {
        // The shadow is drawn here and leaves the font in the disabled colour for the draw at the
        // end.
        TCustomActionBarColorMap *map = ActionBar() ? ActionBar()->ColorMap() : nullptr;
        if (map)
            DrawDisabledShadow(Canvas(), map, Text, ARect, Flags);
    }
    Canvas()->DrawText(Text, ARect, Flags);
}

// Acts on the press, not the release. A press on the button whose menu is open closes it;
// otherwise a button with children opens its menu and one without runs its item.
void TCustomMenuButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomActionControl::MouseDown(Button, Shift, X, Y);
    auto *bar = dynamic_cast<TCustomActionMainMenuBar *>(ActionBar());
    if (Button != mbLeft || !bar || !ActionClient() || !IsEnabled() || bar->DesignMode())
        return;
    if (bar->ActiveButton() == this)
        bar->CloseMenus();
    else if (ActionClient()->HasItems())
        bar->OpenMenu(this, false);
    else
        bar->ExecuteItem(ActionClient());
}

void TCustomMenuButton::DefaultHandler(TMessage &m)
{
    if (m.Msg == CM_MOUSEENTER)
    {
        // moving along the bar while a menu is open opens the menu under the mouse
        auto *bar = dynamic_cast<TCustomActionMainMenuBar *>(ActionBar());
        if (bar && bar->InMenuLoop() && bar->ActiveButton() != this && ActionClient() && ActionClient()->HasItems() &&
            IsEnabled())
            bar->OpenMenu(this, false);
    }
    TCustomActionControl::DefaultHandler(m);
}

// ---- drop-down items

TCustomMenuItem::TCustomMenuItem(TComponent *AOwner) : TCustomActionControl(AOwner)
{
    if (auto *bar = dynamic_cast<TCustomActionBar *>(AOwner))
        SetColor(bar->ColorMap()->MenuColor());
}

bool TCustomMenuItem::Separator() const
{
    return ActionClient() && ActionClient()->Separator();
}

// Null when the item sits on a bar that is not a drop-down.
TCustomActionPopupMenu *TCustomMenuItem::Menu() const
{
    return dynamic_cast<TCustomActionPopupMenu *>(ActionBar());
}

TSize TCustomMenuItem::CalcSize()
{
    // A separator has a fixed size, so it never widens the menu beyond what its glyph and arrow
    // columns need.
    if (Separator())
        return TSize(TextLeft + SubMenuWidth, SeparatorHeight);
    Canvas()->Font()->Assign(Font());
    const int w = Canvas()->TextWidth(StripHotkey(Caption()));
    // The columns for glyph and arrow are reserved for each item, used or not, so captions start
    // at the same place and do not run under an arrow.
    return TSize(TextLeft + w + SubMenuWidth + 8, ItemHeight);
}

unsigned TCustomMenuItem::TextFlags() const
{
    return TCustomActionControl::TextFlags() | DT_LEFT;
}

namespace
{
bool SelectedLook(const TCustomMenuItem *i)
{
    // A disabled item looks selected only when the keyboard chose it, so the user can follow the
    // arrow keys over it; under the mouse it stays plain.
    const TCustomActionBar *bar = i->ActionBar();
    return i->Selected() && (i->IsEnabled() || i->KeyboardSelected()) && !(bar && bar->DesignMode());
}

// Edges of an unused item in an expanded menu: it and its unused neighbours form one framed block
TEdgeBorders UnusedEdges(const TCustomMenuItem *item)
{
    TEdgeBorders e;
    const TCustomActionPopupMenu *menu = dynamic_cast<TCustomActionPopupMenu *>(item->ActionBar());
    // Without expansion the unused items are not shown, so there is no block to frame.
    if (!menu || !menu->Expanded() || !item->ActionClient() || !item->ActionClient()->Unused())
        return e;
    e.Include(ebLeft).Include(ebRight);
    // Only visible controls with an item count as neighbours. With used, unused, unused, used in a
    // row, the second gets left, top and right, and the third left, right and bottom, which closes
    // one box around both.
    int idx = -1;
    std::vector<const TCustomMenuItem *> shown;
    for (int i = 0; i < menu->ActionControlCount(); ++i)
        if (auto *m = dynamic_cast<const TCustomMenuItem *>(menu->ActionControls(i));
            m && m->Visible() && m->ActionClient())
        {
            if (m == item)
                idx = int(shown.size());
            shown.push_back(m);
        }
    // A place before the first or after the last item counts as used, so a block at the end of the
    // menu is closed as well.
    auto used = [&](int k)
    { return k < 0 || k >= int(shown.size()) || !shown[std::size_t(k)]->ActionClient()->Unused(); };
    if (used(idx - 1))
        e.Include(ebTop);
    if (used(idx + 1))
        e.Include(ebBottom);
    return e;
}
} // namespace

void TCustomMenuItem::Paint()
{
    if (!ActionClient())
        return;
    TCustomActionBarColorMap *map = ActionBar() ? ActionBar()->ColorMap() : nullptr;
    TRect r = ClientRect();
    Canvas()->Brush()->SetColor(Color());
    Canvas()->Brush()->SetStyle(bsSolid);
    DrawBackground(r);
    // A separator has no text or glyph but still carries its part of the frame when it lies among
    // unused items.
    if (Separator())
    {
        DrawSeparator(map ? map->FrameColor() : clBtnShadow, clBtnHighlight);
        DrawEdge(UnusedEdges(this));
        return;
    }
    DrawGlyph(GlyphPos());
    if (map)
        Canvas()->Font()->SetColor(SelectedLook(this) ? map->SelectedFontColor() : map->FontColor());
    // The text lies between the glyph column and the arrow column and is centred over the full
    // height by its flags.
    TRect tr(TextLeft, 0, Width() - SubMenuWidth, Height());
    unsigned flags = TextFlags();
    DrawText(tr, flags, Caption());
    if (ActionClient() && ActionClient()->HasItems())
        DrawSubMenuGlyph();
    // Last, so that neither the background nor the text covers the frame.
    DrawEdge(UnusedEdges(this));
}

void TCustomMenuItem::DrawSeparator(const TColor ShadowColor, const TColor HighlightColor)
{
    // A dark line with a light one just below reads as a groove. At a height of 8 they lie at 4
    // and 5; they start one pixel in, which leaves the left edge to a frame.
    const int y = Height() / 2;
    Canvas()->Pen()->SetColor(ShadowColor);
    Canvas()->MoveTo(1, y);
    Canvas()->LineTo(Width() - 1, y);
    Canvas()->Pen()->SetColor(HighlightColor);
    Canvas()->MoveTo(1, y + 1);
    Canvas()->LineTo(Width() - 1, y + 1);
}

// The base item draws no frame; Paint calls this so that a derived look can add one.
void TCustomMenuItem::DrawEdge(TEdgeBorders) {}

void TCustomMenuItem::DrawSubMenuGlyph()
{
    // A solid triangle pointing right, 4 pixels wide and 8 high. In an item 100 wide it starts at
    // 89 and its tip is at 93. It takes the font's present colour, so it follows the text into the
    // selected and disabled looks and must be drawn after it.
    const int x = Width() - 11, y = Height() / 2;
    const TColor c = Canvas()->Font()->Color();
    Canvas()->Pen()->SetColor(c);
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(c);
    Canvas()->Polygon({TPoint(x, y - 4), TPoint(x + 4, y), TPoint(x, y + 4)});
}

// The item acts on the release of the left button. One with children opens its submenu and is not
// run itself; separators and disabled items do nothing.
void TCustomMenuItem::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomActionControl::MouseUp(Button, Shift, X, Y);
    TCustomActionPopupMenu *menu = Menu();
    TCustomActionMainMenuBar *root = menu ? menu->RootMenu() : nullptr;
    if (Button != mbLeft || !root || !ActionClient() || Separator() || menu->DesignMode())
        return;
    if (ActionClient()->HasItems())
    {
        if (IsEnabled())
            root->OpenSubMenu(menu, this, false);
        return;
    }
    if (IsEnabled())
        root->ExecuteItem(ActionClient());
}

void TCustomMenuItem::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomActionControl::MouseMove(Shift, X, Y);
    // a mouse moving over the item takes the selection back from the keyboard
    if (TCustomActionPopupMenu *menu = Menu(); menu && (!Selected() || keyboardSelected_) && !Separator())
        menu->SelectItem(this, false);
}

void TCustomMenuItem::DefaultHandler(TMessage &m)
{
    if (m.Msg == CM_MOUSEENTER && !Separator())
    {
        if (TCustomActionPopupMenu *menu = Menu())
        {
            // Selecting comes first: it closes a deeper menu that hangs from another item, and
            // then this item's own submenu may open.
            menu->SelectItem(this, false);
            if (ActionClient() && ActionClient()->HasItems() && IsEnabled() && menu->RootMenu())
                menu->RootMenu()->OpenSubMenu(menu, this, false);
        }
    }
    TCustomActionControl::DefaultHandler(m);
}

// ---- the platform's look of an item

void TStandardMenuItem::DrawBackground(TRect &PaintRect)
{
    TCustomActionBarColorMap *map = ActionBar() ? ActionBar()->ColorMap() : nullptr;
    if (!map)
        return;
    // The selection colour has priority over the tint for unused items, and that over the item's
    // plain colour.
    const bool sel = SelectedLook(this);
    if (sel)
        Canvas()->Brush()->SetColor(map->SelectedColor());
    else if (ActionClient() && ActionClient()->Unused())
        Canvas()->Brush()->SetColor(GetHighLightColor(Color()));
    else
        Canvas()->Brush()->SetColor(Color());
    // A transparent item is filled only to show the selection.
    if (Transparent() && !sel)
        return;
    // Where the item that owns the menu has a background picture, nothing is filled, the selection
    // included, as it would cover the picture.
    const TActionClientItem *parent = ActionClient() ? ActionClient()->ParentItem() : nullptr;
    if (!parent || !parent->HasBackground())
        Canvas()->FillRect(PaintRect);
}

void TStandardMenuItem::DrawGlyph(const TPoint &Location)
{
    // The tick stands in for a missing picture; a checked item that has a glyph shows the glyph.
    if (IsChecked() && !(ActionClient() && ActionClient()->HasGlyph()))
    {
        // a tick in the glyph box
        const int x = Location.X + 4, y = Height() / 2;
        Canvas()->Pen()->SetColor(Canvas()->Font()->Color());
        // The same stroke twice, the second one pixel lower, makes the tick two pixels thick. At a
        // height of 20 the first runs through the heights 9, 12 and 6.
        for (int d = 0; d < 2; ++d)
        {
            Canvas()->MoveTo(x, y - 1 + d);
            Canvas()->LineTo(x + 3, y + 2 + d);
            Canvas()->LineTo(x + 9, y - 4 + d);
        }
        return;
    }
    TCustomMenuItem::DrawGlyph(Location);
}

void TStandardMenuItem::DrawText(TRect &ARect, unsigned &Flags, String Text)
{
    Canvas()->Brush()->SetStyle(bsClear);
    TCustomActionBarColorMap *map = ActionBar() ? ActionBar()->ColorMap() : nullptr;
    // A disabled item gets the shadow only in its plain look. When the keyboard has selected it,
    // just the grey text is drawn, without the shadow on the selection colour. An enabled item
    // keeps the colour that Paint chose.
    if (!IsEnabled() && map && !SelectedLook(this))
        DrawDisabledShadow(Canvas(), map, Text, ARect, Flags);
    else if (!IsEnabled() && map)
        Canvas()->Font()->SetColor(map->DisabledFontColor());
    Canvas()->DrawText(Text, ARect, Flags);
}

void TStandardMenuItem::DrawEdge(TEdgeBorders Edges)
{
    // Most calls come for items outside an unused block and bring an empty set.
    if (Edges.Empty())
        return;
    TCustomActionBarColorMap *map = ActionBar() ? ActionBar()->ColorMap() : nullptr;
    Canvas()->Pen()->SetColor(map ? map->FrameColor() : clBtnShadow);
    // The lines use the outermost pixels. The items are stacked without gaps, so the left and
    // right lines of neighbours join into one.
    const int w = Width(), h = Height();
    if (Edges.Contains(ebLeft))
    {
        Canvas()->MoveTo(0, 0);
        Canvas()->LineTo(0, h);
    }
    if (Edges.Contains(ebRight))
    {
        Canvas()->MoveTo(w - 1, 0);
        Canvas()->LineTo(w - 1, h);
    }
    if (Edges.Contains(ebTop))
    {
        Canvas()->MoveTo(0, 0);
        Canvas()->LineTo(w, 0);
    }
    if (Edges.Contains(ebBottom))
    {
        Canvas()->MoveTo(0, h - 1);
        Canvas()->LineTo(w, h - 1);
    }
}

// ---- the expander

TCustomMenuExpandBtn::TCustomMenuExpandBtn(TComponent *AOwner) : TCustomMenuItem(AOwner) {}

TSize TCustomMenuExpandBtn::CalcSize()
{
    // A fixed low strip, since the button has no caption to measure.
    return TSize(TextLeft + SubMenuWidth, 12);
}

void TCustomMenuExpandBtn::Paint()
{
    TRect r = ClientRect();
    TCustomActionBarColorMap *map = ActionBar() ? ActionBar()->ColorMap() : nullptr;
    Canvas()->Brush()->SetColor(Selected() && map ? map->SelectedColor() : Color());
    Canvas()->FillRect(r);
    // a double chevron pointing down
    const int x = Width() / 2, y = 2;
    Canvas()->Pen()->SetColor(map ? (Selected() ? map->SelectedFontColor() : map->FontColor()) : clBlack);
    // Two equal strokes, the second 4 pixels below the first.
    for (int k = 0; k < 2; ++k)
    {
        Canvas()->MoveTo(x - 3, y + k * 4);
        Canvas()->LineTo(x, y + 3 + k * 4);
        Canvas()->LineTo(x + 4, y - 1 + k * 4);
    }
}

void TCustomMenuExpandBtn::MouseUp(TMouseButton Button, TShiftState, int, int)
{
    if (Button != mbLeft)
        return;
    if (TCustomActionPopupMenu *menu = Menu())
        PostMessage(menu->Handle(), CM_MENUEXPAND, 0, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Bars

TCustomActionBar::TCustomActionBar(TComponent *AOwner)
    : TCustomControl(AOwner), rootCollection_(nullptr), ownColorMap_(std::make_unique<TStandardColorMap>(nullptr)),
      edgeBorders_({ebLeft, ebTop, ebRight, ebBottom})
{
    // The bar's items are the children of this one root item, which is itself never shown; that
    // gives their changes a single place to arrive.
    client_ = rootCollection_.Add();
    // Set after the root was added, so that building the tree does not call into a bar still under
    // construction.
    client_->OnChange = [this] { ItemsChanged(); };
    colorMap_ = ownColorMap_.get();
    colorMap_->OnColorChange = [this](TObject *) { Invalidate(); };
    SetColor(colorMap_->Color());
}

TCustomActionBar::~TCustomActionBar()
{
    // Freeing the items would otherwise report changes to a bar that is being destroyed.
    client_->OnChange = nullptr;
    // the controls go first, while the items they show still exist
    const auto copy = controls_;
    // Emptied before the deletes, because each control reports its end through ControlGone, which
    // edits this list.
    controls_.clear();
    for (TCustomActionControl *c : copy)
        delete c;
}

void TCustomActionBar::SetActionManager(TActionManager *v)
{
    if (manager_)
        manager_->RemoveFreeNotification(this);
    manager_ = v;
    if (manager_)
        manager_->FreeNotification(this);
}

void TCustomActionBar::SetOrientation(TBarOrientation v)
{
    if (v == orientation_)
        return;
    orientation_ = v;
    AlignActionControls();
    Invalidate();
}

TCustomActionBarColorMap *TCustomActionBar::ColorMap() const
{
    return colorMap_;
}

void TCustomActionBar::SetColorMap(TCustomActionBarColorMap *v)
{
    // The bar's own map lives as long as the bar, so only a foreign map needs the notice of its
    // end.
    if (colorMap_ && colorMap_ != ownColorMap_.get())
        colorMap_->RemoveFreeNotification(this);
    // Null brings back the bar's own map, so colorMap_ always points to one.
    colorMap_ = v ? v : ownColorMap_.get();
    if (colorMap_ != ownColorMap_.get())
        colorMap_->FreeNotification(this);
    Invalidate();
}

// Null when the item has no control at present, for instance because it is hidden.
TCustomActionControl *TCustomActionBar::FindControlOf(const TActionClientItem *item) const
{
    for (TCustomActionControl *c : controls_)
        if (c->ActionClient() == item)
            return c;
    return nullptr;
}

TCustomActionControlClass TCustomActionBar::GetControlClass(TActionClientItem *)
{
    // A class is a function that makes a control for a given owner; derived bars return one for
    // their own kind.
    return [](TComponent *o) -> TCustomActionControl * { return new TCustomActionControl(o); };
}

TCustomActionControl *TCustomActionBar::CreateControl(TActionClientItem *Item)
{
    TCustomActionControlClass cls = GetControlClass(Item);
    // A missing class leaves the item without a control, and the callers skip it.
    if (!cls)
        return nullptr;
    TCustomActionControl *c = cls(this);
    c->SetParent(this);
    c->SetActionClient(Item);
    return c;
}

void TCustomActionBar::RecreateControls()
{
    // Making and freeing controls may report changes, which would start a second rebuild inside
    // this one; ItemsChanged tests the same flag.
    if (rebuilding_)
        return;
    rebuilding_ = true;
    const auto old = controls_;
    // The list is emptied before the deletes, so that ControlGone finds nothing to remove and the
    // loop keeps its copy.
    controls_.clear();
    for (TCustomActionControl *c : old)
        delete c;
    TActionClients *items = ShownItems();
    for (int i = 0; i < items->Count(); ++i)
        if (ShowsItem(items->Items(i)))
            if (TCustomActionControl *c = CreateControl(items->Items(i)))
                controls_.push_back(c);
    // Cleared before the layout, so that changes reported from here on are followed again.
    rebuilding_ = false;
    AlignActionControls();
    Invalidate();
}

void TCustomActionBar::ControlGone(TCustomActionControl *c)
{
    EraseOne(controls_, c);
}

// One pixel for each of the two edges in use, so 0 to 2; without any side to draw the edges take
// no room.
int TCustomActionBar::EdgeWidth() const
{
    if (edgeBorders_.Empty())
        return 0;
    return (edgeInner_ != esNone ? 1 : 0) + (edgeOuter_ != esNone ? 1 : 0);
}

void TCustomActionBar::AlignActionControls()
{
    const int e = EdgeWidth();
    int pos = e;
    int thick = 0;
    // The first pass finds the greatest thickness, and the second lays the controls end to end
    // with it. Sizes of 50 by 19 and 40 by 21 on a horizontal bar without edges give both a height
    // of 21, at 0 and 50.
    for (TCustomActionControl *c : controls_)
    {
        const TSize s = c->CalcSize();
        thick = std::max(thick, Horizontal() ? s.cy : s.cx);
    }
    for (TCustomActionControl *c : controls_)
    {
        const TSize s = c->CalcSize();
        if (Horizontal())
        {
            c->SetBounds(pos, e, s.cx, thick);
            pos += s.cx;
        }
        else
        {
            c->SetBounds(e, pos, thick, s.cy);
            pos += s.cy;
        }
    }
}

void TCustomActionBar::Paint()
{
    TRect r = ClientRect();
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(r);
    if (EdgeWidth() > 0)
    {
        ::DrawEdge(Canvas(), r, EdgeFlags(edgeInner_, edgeOuter_), BorderFlags(edgeBorders_));
    }
}

void TCustomActionBar::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == manager_)
        manager_ = nullptr;
    // When a foreign colour map is freed, the bar falls back to its own.
    if (AComponent == colorMap_ && colorMap_ != ownColorMap_.get())
    {
        colorMap_ = ownColorMap_.get();
        Invalidate();
    }
}

void TCustomActionBar::Loaded()
{
    TCustomControl::Loaded();
    RecreateControls();
}

void TCustomActionBar::FontChanged()
{
    TCustomControl::FontChanged();
    AlignActionControls();
}

void TCustomActionBar::ItemsChanged()
{
    // During a rebuild the list of controls is incomplete and would not match the items.
    if (rebuilding_)
        return;
    // the same items shown: only sizes and looks changed
    if (!ControlsMatch())
    {
        RecreateControls();
        return;
    }
    // A new caption or picture can change the sizes, so the layout is redone even though the
    // controls stay.
    AlignActionControls();
    Invalidate();
    for (TCustomActionControl *c : controls_)
        c->Invalidate();
}

// Compares the visible items with the items of the controls, in order. Hiding the second of three
// leaves two against three and calls for a rebuild, while a new caption leaves both lists equal.
bool TCustomActionBar::ControlsMatch() const
{
    std::vector<TActionClientItem *> shown, have;
    TActionClients *items = ShownItems();
    for (int i = 0; i < items->Count(); ++i)
        if (ShowsItem(items->Items(i)))
            shown.push_back(items->Items(i));
    for (TCustomActionControl *c : controls_)
        if (!dynamic_cast<TCustomMenuExpandBtn *>(c))
            have.push_back(c->ActionClient());
    return shown == have;
}

void TCustomActionBar::EdgesChanged()
{
    AlignActionControls();
    Invalidate();
}

// ---- menu bars

TCustomActionMenuBar::TCustomActionMenuBar(TComponent *AOwner) : TCustomActionBar(AOwner) {}
TCustomActionMenuBar::~TCustomActionMenuBar() = default;
bool TCustomActionMenuBar::InMenuLoop() const
{
    return false;
}

// While a menu is open, every key belongs to it and a press outside the bar and its menus closes it.
struct TCustomActionMainMenuBar::LoopFilter : QObject
{
    explicit LoopFilter(TCustomActionMainMenuBar *b) : bar(b) {}
    TCustomActionMainMenuBar *bar;
    bool swallowRelease = false;

    // Climbs from the widget under the mouse to the nearest one that hosts a control of the layer;
    // null when there is none, as in a foreign window.
    static TWinControl *ControlOf(QObject *o)
    {
        for (auto *w = qobject_cast<QWidget *>(o); w; w = w->parentWidget())
            if (auto *h = dynamic_cast<platform::WinHost *>(w))
                return h->Control();
        return nullptr;
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Qt shows an input event to an application-wide filter for the window object first and
        // then for the widget. Only the second counts, or one key press would act twice.
        if (!o->isWidgetType())
            return false;
        switch (e->type())
        {
        case QEvent::KeyPress:
        {
            auto *k = static_cast<QKeyEvent *>(e);
            const std::uint16_t vk = platform::VirtualKeyOf(k);
            const TShiftState shift = platform::ShiftOf(k->modifiers());
            platform::Guarded([&] { bar->MenuKey(vk, shift); });
            // Eaten whatever MenuKey made of it, so that no typing reaches the focused control
            // behind the menu.
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            // Eaten like the presses, so the focused control does not see half of a keystroke.
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        {
            TWinControl *c = ControlOf(o);
            // A press on the bar or one of its open menus goes on to the control, whose own
            // handler decides.
            if (c && bar->OwnsWidgetOf(c))
                return false;
            swallowRelease = true;
            // the filter is gone once the menus close
            auto *self = this;
            platform::Guarded([&] { self->bar->CloseMenus(); });
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (swallowRelease)
            {
                swallowRelease = false;
                return true;
            }
            return false;
        default:
            return false;
        }
    }
};

TCustomActionMainMenuBar::TCustomActionMainMenuBar(TComponent *AOwner) : TCustomActionMenuBar(AOwner)
{
    SetAlign(alTop);
    // Without edges EdgeWidth is 0, and the buttons reach the border of the bar.
    SetEdgeBorders({});
    SetColor(ColorMap()->Color());
}

TCustomActionMainMenuBar::~TCustomActionMainMenuBar()
{
    // The application object may already be gone when the bar is destroyed late.
    if (filter_ && qApp)
        qApp->removeEventFilter(filter_.get());
    // discarded ones may be freed already by their form
    for (TCustomActionPopupMenu *p : popups_)
        discarded_.push_back(p);
    popups_.clear();
    FreeDiscarded();
}

TCustomPopupClass TCustomActionMainMenuBar::GetPopupClass()
{
    // Derived bars return their own kind of drop-down from here.
    return [](TComponent *o) -> TCustomActionPopupMenu * { return new TCustomActionPopupMenu(o); };
}

TCustomActionControlClass TCustomActionMainMenuBar::GetControlClass(TActionClientItem *)
{
    return [](TComponent *o) -> TCustomActionControl * { return new TCustomMenuButton(o); };
}

// The bar's height follows its tallest button. An empty bar takes the height of a line of text
// plus the 8 pixels a button adds, so it does not collapse.
void TCustomActionMainMenuBar::AlignActionControls()
{
    TCustomActionBar::AlignActionControls();
    int h = 0;
    for (TCustomActionControl *c : controls_)
        h = std::max(h, c->Height());
    if (h == 0)
    {
        Canvas()->Font()->Assign(Font());
        h = Canvas()->TextHeight(QStringLiteral("Wg")) + 8;
    }
    const int want = h + 2 * EdgeWidth();
    // Set only when it differs, so that a resize that leads back here comes to an end.
    if (Height() != want)
        SetHeight(want);
}

void TCustomActionMainMenuBar::ItemsChanged()
{
    // The change may have freed the chosen item, so the pointer is dropped and not run later.
    pending_ = nullptr;
    // an open menu whose items changed is rebuilt from its item
    if (!ControlsMatch())
        CloseMenus();
    // This may delete the buttons, which is why the menus hanging from them were closed
    // beforehand.
    TCustomActionBar::ItemsChanged();
    for (std::size_t i = 0; i < popups_.size(); ++i)
    {
        TCustomActionPopupMenu *p = popups_[i];
        // the item it hangs from is gone
        auto *from = dynamic_cast<TCustomActionControl *>(p->ParentControl());
        // A menu stays only while the control it hangs from still shows the item it was opened
        // for. If that fails at one level the whole stack is closed, because the deeper menus
        // depend on it.
        if (!from || !p->ShownClient() || from->ActionClient() != p->ShownClient())
        {
            CloseMenus();
            return;
        }
        if (!p->ControlsMatch())
        {
            // The deeper menus hang from controls that the rebuild deletes, so they go first. The
            // new size then needs a new place; levels after the first open to the side.
            CloseSubMenus(p);
            p->RecreateControls();
            Place(p, p->ParentControl(), i > 0);
            // The deeper levels are closed and the ones before were handled, so nothing is left to
            // visit.
            return;
        }
        for (int k = 0; k < p->ActionControlCount(); ++k)
            p->ActionControls(k)->Invalidate();
    }
}

bool TCustomActionMainMenuBar::OwnsWidgetOf(const TWinControl *c) const
{
    // The drop-downs are children of the form and not of the bar, so each step up is compared with
    // the bar and with the open menus.
    for (const TWinControl *w = c; w; w = w->Parent())
    {
        if (w == this)
            return true;
        for (TCustomActionPopupMenu *p : popups_)
            if (w == p)
                return true;
    }
    return false;
}

TCustomActionPopupMenu *TCustomActionMainMenuBar::CreatePopup(TActionClientItem *Item, TControl *ParentControl)
{
    TCustomPopupClass cls = GetPopupClass();
    TCustomActionPopupMenu *p = cls ? cls(this) : new TCustomActionPopupMenu(this);
    p->SetRootMenu(this);
    p->SetParentControl(ParentControl);
    // Hidden until it has its items and its place, so it does not appear elsewhere first.
    p->SetVisible(false);
    // The form as parent lets the menu reach beyond the narrow bar. Without a form the topmost
    // parent serves.
    TWinControl *host = GetParentForm();
    if (!host)
    {
        host = this;
        while (host->Parent())
            host = host->Parent();
    }
    p->SetParent(host);
    // Last, since this creates the controls and with them the menu's size, which Place needs next.
    p->SetActionClientItem(Item);
    return p;
}

void TCustomActionMainMenuBar::Place(TCustomActionPopupMenu *p, TControl *under, bool right)
{
    TWinControl *host = p->Parent();
    if (!host || !under || !under->Parent())
        return;
    // A drop-down starts under its button. A submenu starts at the right side of its item, raised
    // by the border so that its first item is level with the one it hangs from. The way over
    // screen coordinates is needed because the two have different parents.
    const TPoint screen =
        under->Parent()->ClientToScreen(right ? TPoint(under->Left() + under->Width(), under->Top() - p->BorderWidth())
                                              : TPoint(under->Left(), under->Top() + under->Height()));
    TPoint at = host->ScreenToClient(screen);
    // keep the menu inside its window where it fits
    const int room = host->ClientWidth();
    // A submenu that does not fit flips to the left side of its item. A drop-down is pushed back
    // instead: 100 wide under a button at 250 in a window of 300, it lands at 200.
    if (at.X + p->Width() > room)
        at.X = right ? std::max(0, host->ScreenToClient(under->Parent()->ClientToScreen(TPoint(under->Left(), 0))).X -
                                       p->Width())
                     : std::max(0, room - p->Width());
    // Only a submenu is moved up; a drop-down moved that way would cover its own button.
    if (at.Y + p->Height() > host->ClientHeight() && right)
        at.Y = std::max(0, host->ClientHeight() - p->Height());
    p->SetBounds(at.X, at.Y, p->Width(), p->Height());
}

void TCustomActionMainMenuBar::OpenMenu(TCustomMenuButton *Button, bool ByKeyboard)
{
    if (!Button || !Button->ActionClient())
        return;
    // Whatever was open goes first, so the stack holds the menus of one button at a time. A button
    // without children therefore just closes the others.
    CloseMenus();
    if (!Button->ActionClient()->HasItems())
        return;
    activeButton_ = Button;
    Button->SetState(bsDown);
    TCustomActionPopupMenu *p = CreatePopup(Button->ActionClient(), Button);
    popups_.push_back(p);
    // Placed before it is shown, which is possible because CreatePopup has already given it its
    // size.
    Place(p, Button, false);
    p->SetVisible(true);
    p->BringToFront();
    // One filter object is kept for later menus. It is installed only while a menu is open;
    // CloseMenus takes it out.
    if (!filter_)
        filter_ = std::make_unique<LoopFilter>(this);
    qApp->installEventFilter(filter_.get());
    // From the keyboard the first item is selected at once, which gives the arrow keys a start and
    // turns on the underlines. The mouse leaves the menu without a selection.
    if (ByKeyboard)
        p->SelectItem(p->NextItem(nullptr, true), true);
    Invalidate();
}

void TCustomActionMainMenuBar::OpenSubMenu(TCustomActionPopupMenu *Parent, TCustomMenuItem *Item, bool ByKeyboard)
{
    if (!Parent || !Item || !Item->ActionClient() || !Item->ActionClient()->HasItems())
        return;
    // Only a menu that is still in the stack may open another; a late event from one already
    // closed is refused here.
    auto it = std::find(popups_.begin(), popups_.end(), Parent);
    if (it == popups_.end())
        return;
    // already open from this item
    if (it + 1 != popups_.end() && (*(it + 1))->ParentControl() == Item)
    {
        // The open submenu is kept as it is; only the keyboard moves into it.
        if (ByKeyboard)
            (*(it + 1))->SelectItem((*(it + 1))->NextItem(nullptr, true), true);
        return;
    }
    // A sibling's submenu goes first, so the stack stays one path from the bar to the deepest
    // menu.
    CloseSubMenus(Parent);
    TCustomActionPopupMenu *p = CreatePopup(Item->ActionClient(), Item);
    popups_.push_back(p);
    Place(p, Item, true);
    p->SetVisible(true);
    p->BringToFront();
    if (ByKeyboard)
        p->SelectItem(p->NextItem(nullptr, true), true);
}

// Closes from the deepest level up to, but not including, Above. It must be in the stack, as
// otherwise the loop empties it.
void TCustomActionMainMenuBar::CloseSubMenus(TCustomActionPopupMenu *Above)
{
    while (!popups_.empty() && popups_.back() != Above)
    {
        TCustomActionPopupMenu *p = popups_.back();
        popups_.pop_back();
        DiscardPopup(p);
    }
}

// May be called with nothing open: it then only makes sure that the button is up and the filter is
// out.
void TCustomActionMainMenuBar::CloseMenus()
{
    const bool wasOpen = !popups_.empty();
    while (!popups_.empty())
    {
        TCustomActionPopupMenu *p = popups_.back();
        // Out of the stack before it is discarded, so code that runs in between no longer counts
        // it as open.
        popups_.pop_back();
        DiscardPopup(p);
    }
    if (activeButton_)
    {
        activeButton_->SetState(bsUp);
        activeButton_ = nullptr;
    }
    if (filter_ && qApp)
        qApp->removeEventFilter(filter_.get());
    if (wasOpen)
        Invalidate();
}

void TCustomActionMainMenuBar::DiscardPopup(TCustomActionPopupMenu *p)
{
    // hidden now, freed after the current message: a handler of one of its items may still run
    p->SetVisible(false);
    // The controls let go of their items now, because the items may be freed before the posted
    // message arrives.
    for (int i = 0; i < p->ActionControlCount(); ++i)
        p->ActionControls(i)->SetActionClient(nullptr);
    p->SetParentControl(nullptr);
    // The form is the menu's parent and may free it first; Notification then drops it from the
    // list.
    p->FreeNotification(this);
    discarded_.push_back(p);
    // One message is posted for each menu. The first frees all that are waiting and the others
    // find an empty list.
    PostMessage(Handle(), CM_MENUIDLE, 0, 0);
}

void TCustomActionMainMenuBar::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomActionMenuBar::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // a drop-down freed with its window
    auto same = [&](TCustomActionPopupMenu *p) { return static_cast<TComponent *>(p) == AComponent; };
    discarded_.erase(std::remove_if(discarded_.begin(), discarded_.end(), same), discarded_.end());
    popups_.erase(std::remove_if(popups_.begin(), popups_.end(), same), popups_.end());
    // The button can go while its menu is open, and CloseMenus would otherwise still set its
    // state.
    if (activeButton_ && static_cast<TComponent *>(activeButton_) == AComponent)
        activeButton_ = nullptr;
}

void TCustomActionMainMenuBar::FreeDiscarded()
{
    // Each delete comes back through Notification, which edits discarded_; so the loop walks a
    // copy of a list already emptied.
    const auto copy = discarded_;
    discarded_.clear();
    for (TCustomActionPopupMenu *p : copy)
        delete p;
}

void TCustomActionMainMenuBar::ExecuteItem(TActionClientItem *Item)
{
    if (!Item || DesignMode())
        return;
    CloseMenus();
    // Run from the message, when the handler of the clicked control has returned and the closed
    // menus are freed. Until then a change of the items withdraws it.
    pending_ = Item;
    PostMessage(Handle(), CM_MENUIDLE, 0, 0);
}

// Opens the menu of the next button in the direction of step, 1 or -1, and goes round at the ends.
void TCustomActionMainMenuBar::MoveToTopLevel(int step)
{
    const int n = ActionControlCount();
    if (n == 0)
        return;
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (ActionControls(i) == activeButton_)
            at = i;
    // From button 0 of 4 with step -1 the first try is 3. The last try comes back to the start, so
    // if no other button has a usable menu, the present one opens anew.
    for (int k = 1; k <= n; ++k)
    {
        auto *b = dynamic_cast<TCustomMenuButton *>(ActionControls(((at + step * k) % n + n) % n));
        if (b && b->Visible() && b->IsEnabled() && b->ActionClient() && b->ActionClient()->HasItems())
        {
            OpenMenu(b, true);
            return;
        }
    }
}

bool TCustomActionMainMenuBar::MenuKey(std::uint16_t Key, TShiftState Shift)
{
    // False only while no menu is open; otherwise each key counts as used, even one that does
    // nothing.
    if (popups_.empty())
        return false;
    // Keys act on the deepest open menu.
    TCustomActionPopupMenu *p = popups_.back();
    // What Return and a hot key do with an item: unfold the menu, open the submenu or run it.
    // Separators and disabled items are ignored.
    auto activate = [&](TCustomMenuItem *item)
    {
        if (!item)
            return;
        if (auto *x = dynamic_cast<TCustomMenuExpandBtn *>(item))
        {
            (void)x;
            // Called directly and not by message: the key came through the event filter, so no
            // handler of the expander is running.
            p->Expand();
            return;
        }
        if (!item->ActionClient() || item->Separator() || !item->IsEnabled())
            return;
        if (item->ActionClient()->HasItems())
            OpenSubMenu(p, item, true);
        else
            ExecuteItem(item->ActionClient());
    };
    switch (Key)
    {
    case VK_ESCAPE:
        // The last but one is the parent of the deepest menu, so Escape closes one level at a time
        // and the whole menu at the end.
        if (popups_.size() > 1)
            CloseSubMenus(popups_[popups_.size() - 2]);
        else
            CloseMenus();
        return true;
    case VK_UP:
    case VK_DOWN:
        if (TCustomMenuItem *n = p->NextItem(p->SelectedItem(), Key == VK_DOWN))
            p->SelectItem(n, true);
        return true;
    case VK_RIGHT:
    {
        TCustomMenuItem *s = p->SelectedItem();
        // Right enters the submenu of the selected item; where there is none to enter, it goes on
        // to the next button of the bar.
        if (s && s->ActionClient() && s->ActionClient()->HasItems() && s->IsEnabled())
            OpenSubMenu(p, s, true);
        else
            MoveToTopLevel(1);
        return true;
    }
    case VK_LEFT:
        // Left goes back one level, and from the first level to the previous button.
        if (popups_.size() > 1)
            CloseSubMenus(popups_[popups_.size() - 2]);
        else
            MoveToTopLevel(-1);
        return true;
    case VK_RETURN:
        activate(p->SelectedItem());
        return true;
    default:
        break;
    }
    // The key codes of letters and digits equal their capital letters and digits as characters, so
    // the code can be compared with a hot key directly.
    const bool letter = (Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9');
    if (letter && !Shift.Contains(ssCtrl))
    {
        if (TCustomMenuItem *item = p->FindAccelItem(char16_t(Key)))
        {
            // Selected first, so the choice shows when it only opens a submenu.
            p->SelectItem(item, true);
            activate(item);
        }
    }
    return true;
}

void TCustomActionMainMenuBar::DefaultHandler(TMessage &m)
{
    switch (m.Msg)
    {
    case CM_MENUIDLE:
    {
        // The old menus go before the action starts, so it does not run with their remains around.
        FreeDiscarded();
        TActionClientItem *item = pending_;
        // Cleared before the run: closing several menus posts several of these messages, and only
        // the first may run the item. After Execute nothing of the bar is touched, as the action
        // may have freed it.
        pending_ = nullptr;
        if (item)
            item->Execute();
        return;
    }
    case CM_DIALOGCHAR:
    {
        // Alt + the hot key of a top-level item
        if (!KeyboardStateToShiftState().Contains(ssAlt) || DesignMode())
            break;
        // The first visible and enabled button with this hot key wins; it opens its menu with the
        // keyboard selection or, without children, runs its item.
        const auto ch = char16_t(m.WParam);
        for (TCustomActionControl *c : controls_)
        {
            auto *b = dynamic_cast<TCustomMenuButton *>(c);
            if (!b || !b->Visible() || !b->IsEnabled() || !IsAccel(ch, b->Caption()))
                continue;
            if (b->ActionClient()->HasItems())
                OpenMenu(b, true);
            else
                ExecuteItem(b->ActionClient());
            // Tells the sender that the character was used.
            m.Result = 1;
            return;
        }
        break;
    }
    case WM_LBUTTONDOWN:
        // a press on the bar beside the buttons
        if (InMenuLoop())
            CloseMenus();
        break;
    default:
        break;
    }
    TCustomActionMenuBar::DefaultHandler(m);
}

// ---- drop-down menus

TCustomActionPopupMenu::TCustomActionPopupMenu(TComponent *AOwner) : TCustomActionMenuBar(AOwner)
{
    // Set first, since ColorMap below asks the main bar for the colours.
    root_ = dynamic_cast<TCustomActionMainMenuBar *>(AOwner);
    SetOrientation(boTopToBottom);
    SetEdgeOuter(esRaised);
    SetEdgeInner(esNone);
    SetColor(ColorMap()->MenuColor());
    // The edge lies in the border and not in the client area. A raised outer edge is 1 pixel wide,
    // so the border is 2: the line and one pixel of space.
    SetBorderWidth(EdgeWidth() + 1);
}

TCustomActionPopupMenu::~TCustomActionPopupMenu()
{
    // the controls forget the items before the bar's own root goes
    for (int i = 0; i < ActionControlCount(); ++i)
        ActionControls(i)->SetActionClient(nullptr);
}

TCustomActionBarColorMap *TCustomActionPopupMenu::ColorMap() const
{
    // Taken from the main bar, so that the bar and its menus share one look; a menu without a main
    // bar uses its own map.
    return root_ ? root_->ColorMap() : TCustomActionMenuBar::ColorMap();
}

bool TCustomActionPopupMenu::PersistentHotKeys() const
{
    return root_ ? root_->PersistentHotKeys() : TCustomActionMenuBar::PersistentHotKeys();
}

bool TCustomActionPopupMenu::InMenuLoop() const
{
    return root_ && root_->InMenuLoop();
}

void TCustomActionPopupMenu::SetActionClientItem(TActionClientItem *item)
{
    shown_ = item;
    RecreateControls();
}

TActionClients *TCustomActionPopupMenu::ShownItems() const
{
    // A menu opened from an item shows that item's children, and one without shows the items of
    // its own root.
    return shown_ ? shown_->Items() : Items();
}

bool TCustomActionPopupMenu::ShowsItem(const TActionClientItem *item) const
{
    // Unused items are held back until the menu is expanded.
    return item->Visible() && (expanded_ || !item->Unused());
}

// Tells whether the expander is worth showing: at least one visible item must be held back. It
// does not look at the expansion itself, so the caller tests that.
bool TCustomActionPopupMenu::HidesUnused() const
{
    TActionClients *items = ShownItems();
    if (!items->HideUnused())
        return false;
    for (int i = 0; i < items->Count(); ++i)
        if (items->Items(i)->Visible() && items->Items(i)->Unused())
            return true;
    return false;
}

void TCustomActionPopupMenu::Expand()
{
    // Expansion goes one way; a menu opened anew starts folded again, as it is a new object.
    if (expanded_)
        return;
    expanded_ = true;
    TCustomMenuItem *sel = SelectedItem();
    // The controls are about to be deleted, so the selection is remembered by its item. If the
    // expander was selected there is no item, and the menu ends up without a selection.
    TActionClientItem *keep = sel ? sel->ActionClient() : nullptr;
    const bool kb = sel && sel->KeyboardSelected();
    // Deeper menus hang from the controls that are deleted next.
    if (root_)
        root_->CloseSubMenus(this);
    RecreateControls();
    if (root_)
    {
        // The menu has grown, so it is placed again. Its level in the stack tells whether it hangs
        // under a button or beside an item.
        const int n = root_->PopupCount();
        for (int i = 0; i < n; ++i)
            if (root_->Popups(i) == this)
                root_->Place(this, ParentControl(), i > 0);
    }
    if (TCustomActionControl *c = keep ? FindControlOf(keep) : nullptr)
        SelectItem(dynamic_cast<TCustomMenuItem *>(c), kb);
}

void TCustomActionPopupMenu::RecreateControls()
{
    // The expander is one of the controls deleted below, so its pointer must not outlive them.
    expandBtn_ = nullptr;
    const auto old = controls_;
    controls_.clear();
    for (TCustomActionControl *c : old)
    {
        // The item is released before the delete, so the control has no link left to clear in its
        // destructor.
        c->SetActionClient(nullptr);
        delete c;
    }
    TActionClients *items = ShownItems();
    for (int i = 0; i < items->Count(); ++i)
        if (ShowsItem(items->Items(i)))
            if (TCustomActionControl *c = CreateControl(items->Items(i)))
                controls_.push_back(c);
    if (!expanded_ && HidesUnused())
    {
        // The expander goes after the last item. It is a control without an item, which is why
        // loops over the controls test for an item before they use it.
        expandBtn_ = new TCustomMenuExpandBtn(this);
        expandBtn_->SetParent(this);
        controls_.push_back(expandBtn_);
    }
    AlignActionControls();
    Invalidate();
}

TCustomActionControlClass TCustomActionPopupMenu::GetControlClass(TActionClientItem *)
{
    return [](TComponent *o) -> TCustomActionControl * { return new TStandardMenuItem(o); };
}

void TCustomActionPopupMenu::AlignActionControls()
{
    // A menu is at least 100 pixels wide, and its widest item sets the width for all, so a
    // selection spans the whole row.
    int w = 100;
    for (TCustomActionControl *c : controls_)
        w = std::max(w, c->CalcSize().cx);
    int y = 0;
    for (TCustomActionControl *c : controls_)
    {
        const int h = c->CalcSize().cy;
        c->SetBounds(0, y, w, h);
        y += h;
    }
    // The items start at 0 in the client area and the border is added around them. A widest item
    // of 140 and three rows of 20 with a border of 2 give 144 by 64.
    const int b = BorderWidth();
    SetBounds(Left(), Top(), w + 2 * b, y + 2 * b);
}

TCustomMenuItem *TCustomActionPopupMenu::SelectedItem() const
{
    // The selection is kept on the controls themselves. SelectItem clears the others first, so the
    // first hit is the only one.
    for (TCustomActionControl *c : controls_)
        if (c->Selected())
            return dynamic_cast<TCustomMenuItem *>(c);
    return nullptr;
}

void TCustomActionPopupMenu::SelectItem(TCustomMenuItem *item, bool byKeyboard)
{
    // A separator cannot be selected and leaves the present selection alone; null clears it.
    if (item && item->Separator())
        return;
    for (TCustomActionControl *c : controls_)
        if (c != item && c->Selected())
        {
            c->SetSelected(false);
            if (auto *m = dynamic_cast<TCustomMenuItem *>(c))
                m->SetKeyboardSelected(false);
        }
    if (!item)
        return;
    // Noted for each selection, as the underlines and the look of a disabled item depend on who
    // made it.
    item->SetKeyboardSelected(byKeyboard);
    item->SetSelected(true);
    item->Invalidate();
    // a deeper menu hangs from another item: it goes
    if (root_)
    {
        const int n = root_->PopupCount();
        for (int i = 0; i + 1 < n; ++i)
            if (root_->Popups(i) == this && root_->Popups(i + 1)->ParentControl() != item)
            {
                root_->CloseSubMenus(this);
                break;
            }
    }
    // the hot-key underline follows the keyboard
    if (root_)
        root_->Invalidate();
    for (TCustomActionControl *c : controls_)
        c->Invalidate();
}

// Steps over separators and goes round at the ends. Disabled items are not skipped, and the
// expander is accepted though it has no item.
TCustomMenuItem *TCustomActionPopupMenu::NextItem(TCustomMenuItem *from, bool forward) const
{
    const int n = int(controls_.size());
    if (n == 0)
        return nullptr;
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (controls_[std::size_t(i)] == from)
            at = i;
    // Without a start the search begins just outside the list: forward it tries 0 first, backward
    // the last. With 5 controls that is (-1 + 1) % 5 = 0 and (5 - 1) % 5 = 4.
    if (at < 0)
        at = forward ? -1 : n;
    // The last round comes back to the start, so a single selectable item is its own neighbour.
    for (int k = 1; k <= n; ++k)
    {
        const int i = ((at + (forward ? k : -k)) % n + n) % n;
        auto *m = dynamic_cast<TCustomMenuItem *>(controls_[std::size_t(i)]);
        if (m && m->Visible() && !m->Separator() && (m->ActionClient() || m == expandBtn_))
            return m;
    }
    return nullptr;
}

// The first item in order wins when two share a hot key. Items held back as unused have no control
// here and are found only after the expansion.
TCustomMenuItem *TCustomActionPopupMenu::FindAccelItem(char16_t ch) const
{
    for (TCustomActionControl *c : controls_)
    {
        auto *m = dynamic_cast<TCustomMenuItem *>(c);
        if (m && m->Visible() && m->ActionClient() && !m->Separator() && IsAccel(ch, m->Caption()))
            return m;
    }
    return nullptr;
}

TCustomMenuItem *TCustomActionPopupMenu::LastVisibleItem() const
{
    // Searched from the foot of the menu; the expander is passed over, as it is not an item.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if (auto *m = dynamic_cast<TCustomMenuItem *>(*it); m && m != expandBtn_ && m->Visible() && m->ActionClient())
            return m;
    return nullptr;
}

void TCustomActionPopupMenu::NCPaint(TCanvas *Canvas)
{
    // The whole window and not just the client area, because the edge lies in the border.
    TRect r(0, 0, Width(), Height());
    TEdgeBorders borders = EdgeBorders();
    if (Expanded() && ShownItems()->HideUnused())
    {
        // the unused block at the foot draws its own bottom line
        TCustomMenuItem *last = LastVisibleItem();
        if (last && last->ActionClient()->Unused())
            borders.Exclude(ebBottom);
    }
    const unsigned flags = BorderFlags(borders);
    // BF_ADJUST shrinks the rectangle to the inside of the edge, so the fill at the end does not
    // paint over it.
    if (Ctl3D())
        ::DrawEdge(Canvas, r, EdgeFlags(EdgeInner(), EdgeOuter()), flags | BF_ADJUST);
    else
    {
        // flat: one line in the frame colour for each edge
        const int n = (EdgeOuter() != esNone ? 1 : 0) + (EdgeInner() != esNone ? 1 : 0);
        Canvas->Pen()->SetColor(ColorMap()->FrameColor());
        // Each line takes its pixel off the rectangle, so a second round draws inside the first
        // and the fill below covers only what is left.
        for (int k = 0; k < n; ++k)
        {
            if (flags & BF_LEFT)
            {
                Canvas->MoveTo(r.Left, r.Top);
                Canvas->LineTo(r.Left, r.Bottom);
                ++r.Left;
            }
            if (flags & BF_TOP)
            {
                Canvas->MoveTo(r.Left, r.Top);
                Canvas->LineTo(r.Right, r.Top);
                ++r.Top;
            }
            if (flags & BF_RIGHT)
            {
                Canvas->MoveTo(r.Right - 1, r.Top);
                Canvas->LineTo(r.Right - 1, r.Bottom);
                --r.Right;
            }
            if (flags & BF_BOTTOM)
            {
                Canvas->MoveTo(r.Left, r.Bottom - 1);
                Canvas->LineTo(r.Right, r.Bottom - 1);
                --r.Bottom;
            }
        }
    }
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color());
    Canvas->FillRect(r);
}

void TCustomActionPopupMenu::DefaultHandler(TMessage &m)
{
    if (m.Msg == CM_MENUEXPAND)
    {
        // The expander's own handler has returned by now, so its button can be deleted.
        Expand();
        return;
    }
    if (m.Msg == WM_ERASEBKGND)
    {
        // The message carries the canvas to draw on. The edge is drawn together with the erase,
        // and the result of 1 reports the background as done, so the inherited handling is left
        // out.
        auto *canvas = reinterpret_cast<TCanvas *>(m.WParam);
        if (canvas && platform::GraphicsAccess::Painter(*canvas))
            NCPaint(canvas);
        m.Result = 1;
        return;
    }
    TCustomActionMenuBar::DefaultHandler(m);
}

void TCustomActionPopupMenu::Paint()
{
    // Fills only the client area; the base class would draw the edge here a second time, inside
    // the one from NCPaint.
    TRect r = ClientRect();
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(r);
}
