#pragma once
// Pop-up menus: items with caption ("-" is a separator), Tag, Visible, Enabled, Checked and OnClick.
// A right-button release on a control with a PopupMenu (AutoPopup) opens it at the mouse.

#include "platform/rtl/Classes.h"
#include "platform/vcl/Types.h"

#include <functional>
#include <vector>

class TBasicAction;

class TMenuItem : public TComponent
{
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;
    const String& Caption() const { return caption_; }
    void SetCaption(const String& v) { caption_ = v; }
    bool IsLine() const { return caption_ == QLatin1String("-"); }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    bool Checked() const { return checked_; }
    void SetChecked(bool v) { checked_ = v; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v) { imageIndex_ = v; }
    // Sub-items; the item frees them
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(std::size_t(i)); }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    void Clear();
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Parent() const { return parent_; }
    TMenuItem* Find(const String& caption) const; // by caption without "&"
    // The command the item stands for (not owned; forgotten when it is freed)
    TBasicAction* Action() const { return action_; }
    void SetAction(TBasicAction* v);
    // OnClick, or else the action
    virtual void Click();
    TNotifyEvent OnClick;
protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
private:
    TBasicAction* action_ = nullptr;
    String caption_;
    bool visible_ = true, enabled_ = true, checked_ = false;
    int imageIndex_ = -1;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
};

class TPopupMenu : public TComponent
{
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;
    TMenuItem* Items() { return items_; }
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool v) { autoPopup_ = v; }
    // The control it was opened for
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* c) { popupComponent_ = c; }
    TPoint PopupPoint() const { return popupPoint_; }
    // Shows the menu at (x, y) of the screen and runs the chosen item's Click
    virtual void Popup(int x, int y);
    TNotifyEvent OnPopup;
private:
    TMenuItem* items_;
    bool autoPopup_ = true;
    TComponent* popupComponent_ = nullptr;
    TPoint popupPoint_;
};

namespace platform {
// Tests choose the item instead of a shown menu (null: the menu is dismissed)
void SetPopupHook(std::function<TMenuItem*(TPopupMenu*)> hook);
}
