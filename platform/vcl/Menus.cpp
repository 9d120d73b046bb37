/*
 * Holds menus as trees of items and shows them through a temporary QMenu. Popup lets OnPopup
 * adjust the tree, has Fill copy it into Qt actions, and maps the action the user picked back to
 * its item, whose Click then runs. A parent item owns its sub-items, and both sides of that link
 * are changed together. When a popup hook is set, it picks the item and no QMenu is built.
 */
#include "platform/vcl/Menus.h"

#include "platform/vcl/ActnMenus.h"

#include "platform/vcl/Graphics.h"
#include "platform/vcl/backend/Backend.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <map>

namespace {
std::function<TMenuItem*(TPopupMenu*)> popupHook;
}

namespace platform {
void SetPopupHook(std::function<TMenuItem*(TPopupMenu*)> hook) { popupHook = std::move(hook); }
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem()
{
    // Sub-items go first; then the item leaves its parent, so the parent keeps no dangling
    // pointer.
    Clear();
    if (parent_)
        parent_->Remove(this);
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item)
{
    // One parent at a time: an item must be removed from its old parent before it is inserted
    // elsewhere, or two parents would free it.
    if (!item || item->parent_)
        throw EInvalidOperation(QStringLiteral("Menu inserted twice"));
    // Out-of-range positions are moved to the nearest end: -1 inserts at the front, a too large
    // index appends.
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
}

// Only unlinks; the item is not freed, and the caller has to deal with it. An item that is not a
// direct child is ignored.
void TMenuItem::Remove(TMenuItem* item)
{
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    items_.erase(it);
    item->parent_ = nullptr;
}

void TMenuItem::Clear()
{
    while (!items_.empty()) {
        TMenuItem* i = items_.back();
        items_.pop_back();
        // With the parent link cut, the item's destructor does not call Remove on this list while
        // it is being emptied.
        i->parent_ = nullptr;
        delete i;
    }
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

// Searches the direct sub-items only, ignoring case, and returns the first match.
TMenuItem* TMenuItem::Find(const String& caption) const
{
    for (TMenuItem* i : items_)
        if (StripHotkey(i->caption_).compare(StripHotkey(caption), Qt::CaseInsensitive) == 0)
            return i;
    return nullptr;
}

void TMenuItem::SetAction(TBasicAction* v)
{
    if (action_ == v)
        return;
    // The free notification is what lets Notification reset action_ when the action is destroyed,
    // so it has to move along with the pointer.
    if (action_)
        action_->RemoveFreeNotification(this);
    action_ = v;
    if (action_)
        action_->FreeNotification(this);
}

void TMenuItem::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == action_)
        action_ = nullptr;
}

// OnClick replaces the action rather than adding to it; a disabled item does neither.
void TMenuItem::Click()
{
    if (!enabled_)
        return;
    if (OnClick)
        OnClick(this);
    else if (action_)
        action_->Execute();
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(nullptr)) {}

TPopupMenu::~TPopupMenu()
{
    delete items_;
}

namespace {
// Only items without sub-items enter the map, since separators and submenu titles are not choices.
// Hidden items are left out together with everything below them.
void Fill(QMenu* menu, TMenuItem* item, std::map<QAction*, TMenuItem*>& map)
{
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* sub = item->Items(i);
        if (!sub->Visible())
            continue;
        if (sub->IsLine()) {
            menu->addSeparator();
            continue;
        }
        String text = sub->Caption();
        if (sub->Count() > 0) {
            QMenu* child = menu->addMenu(text);
            child->setEnabled(sub->Enabled());
            Fill(child, sub, map);
            continue;
        }
        QAction* a = menu->addAction(text);
        a->setEnabled(sub->Enabled());
        // Checkable only when checked: the mark is shown, while Checked itself stays for the
        // program to change.
        a->setCheckable(sub->Checked());
        a->setChecked(sub->Checked());
        map[a] = sub;
    }
}
}

void TPopupMenu::Popup(int x, int y)
{
    popupPoint_ = TPoint(x, y);
    // Runs before the tree is copied, so changes the handler makes to the items show in this very
    // menu; it can already read PopupPoint.
    if (OnPopup)
        OnPopup(this);
    TMenuItem* chosen = nullptr;
    if (popupHook)
        chosen = popupHook(this);
    else {
        QMenu menu;
        std::map<QAction*, TMenuItem*> map;
        Fill(&menu, items_, map);
        // Blocks until the menu closes; null means it was dismissed.
        if (QAction* a = menu.exec(QPoint(x, y))) {
            auto it = map.find(a);
            if (it != map.end())
                chosen = it->second;
        }
    }
    // Checked again because a hook may return any item. The QMenu is already destroyed when Click
    // runs.
    if (chosen && chosen->Enabled() && chosen->Visible())
        platform::Guarded([&] { chosen->Click(); });
}
